// Where a drawing ended at a failing point, and why: the window ends there silently, the command
// line says so.
#pragma once

#include "formula/Arithmetic.h"

namespace vorta {

struct DrawingFailure {
  float x = 0.0f;  // CurX and CurY of the failing point
  float y = 0.0f;
  ArithmeticFault fault = ArithmeticFault::kInvalidOperation;
};

}  // namespace vorta
