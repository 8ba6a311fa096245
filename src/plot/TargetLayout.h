// The two targets: where the surface lies on the screen and on a printed page, and the page's
// title.
#pragma once

#include <cstdint>

#include "plot/Canvas.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// PageAspect: the page's width divided by its height (device pixels), rounded to float. A page of
// no height throws ArithmeticError, as any zero divisor does.
float PageAspectOf(int32_t page_width, int32_t page_height);

// The screen target of a main window whose outer size (frame included) is outer_width x
// outer_height: the origin at outer width / PosizioneX and outer height / PosizioneY,
// AspectDivisor across, one unit Grandezza pixels, X tilted.
PlotTarget ScreenTarget(int32_t outer_width, int32_t outer_height, const PlotSettings& settings,
                        HorizonTables& tables, Canvas& canvas);

// The page target of a page_width x page_height canvas: the origin at page width / PosizioneX and
// page height / PosizioneY, PageAspect across, one unit PageScale x 2 device pixels, no tilt.
PlotTarget PageTarget(int32_t page_width, int32_t page_height, float page_aspect, float page_scale,
                      HorizonTables& tables, Canvas& canvas);

// The left edge of a title text_width pixels wide centred on the page: (page width - text width)
// / 2, truncated towards zero.
int32_t TitleLeft(int32_t page_width, int32_t text_width);

}  // namespace vorta
