// The 42 built-in surfaces: their list texts and their computation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formula/PointState.h"

namespace vorta {

constexpr std::size_t kBuiltinCount = 42;

// The list texts in index order, exactly as the Functions dialog shows them.
const std::array<std::string_view, kBuiltinCount>& BuiltinTexts();

// Sets point.CurZ to built-in surface FunMem at (CurX, CurY). Indexes 42..255 leave CurZ as it is.
// Throws ArithmeticError (CurZ untouched) where entries 04, 10 and 11 divide by zero.
void EvalBuiltin(uint8_t FunMem, PointState& point);

}  // namespace vorta
