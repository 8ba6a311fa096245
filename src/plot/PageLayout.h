// The page target: where the surface and the title lie on a printed page.
#pragma once

#include <cstdint>

#include "plot/Canvas.h"
#include "plot/PlotTarget.h"

namespace vorta {

// PageAspect: the page's width divided by its height (device pixels), rounded to float. A page of
// no height throws ArithmeticError, as any zero divisor does.
float PageAspectOf(int32_t page_width, int32_t page_height);

// The page target of a page_width x page_height canvas: the origin at page width / PosizioneX and
// page height / PosizioneY, PageAspect across, one unit PageScale x 2 device pixels, no tilt.
PlotTarget PageTarget(int32_t page_width, int32_t page_height, float page_aspect, float page_scale,
                      HorizonTables& tables, Canvas& canvas);

// The left edge of a title text_width pixels wide centred on the page: (page width - text width)
// / 2, truncated towards zero.
int32_t TitleLeft(int32_t page_width, int32_t text_width);

}  // namespace vorta
