/*
 * Fills the PlotTarget that PlotPoint projects with, once for the window and once for the page,
 * and places the page title. Targets only point to their tables and canvas, so both must outlive
 * them.
 */
#include "plot/TargetLayout.h"

#include "formula/Arithmetic.h"

namespace vorta {

float PageAspectOf(int32_t page_width, int32_t page_height) {
  return StoreFloat(Divide(page_width, page_height));
}

PlotTarget ScreenTarget(int32_t outer_width, int32_t outer_height, const PlotSettings& settings,
                        HorizonTables& tables, Canvas& canvas) {
  PlotTarget target;
  target.kind = DrawTarget::Screen;
  target.reference_width = outer_width;
  target.reference_height = outer_height;
  // Divisor and scale are copied here, whereas PlotPoint reads PosizioneX, PosizioneY and
  // Prospettiva from the settings at each point.
  target.divisor = settings.AspectDivisor;
  target.scale = settings.Grandezza;
  target.tables = &tables;
  target.canvas = &canvas;
  return target;
}

PlotTarget PageTarget(int32_t page_width, int32_t page_height, float page_aspect, float page_scale,
                      HorizonTables& tables, Canvas& canvas) {
  PlotTarget target;
  target.kind = DrawTarget::Page;
  target.reference_width = page_width;
  target.reference_height = page_height;
  target.divisor = page_aspect;
  target.scale = page_scale;  // the plotter doubles it on the page
  target.tables = &tables;
  target.canvas = &canvas;
  return target;
}

// A title wider than the page gets a negative edge: 1000 and 1201 give -100.
int32_t TitleLeft(int32_t page_width, int32_t text_width) {
  // Widened so that no width overflows; C++ division truncates towards zero.
  return static_cast<int32_t>((static_cast<int64_t>(page_width) - text_width) / 2);
}

}  // namespace vorta
