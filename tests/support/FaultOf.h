// The kind of arithmetic failure an action raised, for tables that expect one or none.
#pragma once

#include <optional>

#include "formula/Arithmetic.h"

namespace vorta::test {

// The fault that action raised, or nothing when it raised no ArithmeticError.
template <typename Action>
std::optional<ArithmeticFault> FaultOf(Action&& action) {
  try {
    action();
  } catch (const ArithmeticError& error) {
    return error.fault();
  }
  return std::nullopt;
}

}  // namespace vorta::test
