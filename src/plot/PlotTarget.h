// A drawing target: what differs between the screen and the page.
#pragma once

#include <cstdint>
#include <vector>

#include "formula/FormulaState.h"
#include "formula/PointState.h"
#include "plot/Canvas.h"

namespace vorta {

enum class DrawTarget { Screen, Page };
enum class FormulaSource { Builtin, Typed };

// The floating horizon: per column the largest ("max") and smallest ("min") row drawn so far.
class HorizonTables {
 public:
  // Columns 0..max_columns-1 and 0..min_columns-1 at least (screen 1501/1001, page 15001/10001).
  HorizonTables(int32_t max_columns, int32_t min_columns);
  // Every max entry to 0, every min entry to 10000; both tables grow to cover canvas_width.
  void Reset(int32_t canvas_width);
  // ... accessors as the plotter needs them
};

struct PlotTarget {
  DrawTarget kind = DrawTarget::Screen;
  int32_t reference_width = 0;   // screen: the main window's outer size; page: the page's
  int32_t reference_height = 0;
  float divisor = 0.0f;          // AspectDivisor, or PageAspect
  float scale = 0.0f;            // Grandezza, or PageScale (doubled by the plotter on the page)
  HorizonTables* tables = nullptr;
  Canvas* canvas = nullptr;
};

// The program-wide drawing state the main window owns and passes down.
struct DrawingState {
  PointState point;
  FormulaState formula;
  int32_t PointCount = 0;
  bool Interrupted = false;
};

}  // namespace vorta
