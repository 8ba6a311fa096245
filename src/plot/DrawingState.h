// The drawing state the main window owns and passes down to each drawing.
#pragma once

#include <cstdint>

#include "formula/FormulaState.h"
#include "formula/PointState.h"

namespace vorta {

// The program-wide drawing state the main window owns and passes down.
struct DrawingState {
  PointState point;
  FormulaState formula;
  int32_t PointCount = 0;
  bool Interrupted = false;
};

}  // namespace vorta
