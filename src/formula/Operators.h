// The language's four operators, one table: each sign beside its rule. The walk of the grammar
// takes them in the table's order; the reading writes their signs from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "formula/Arithmetic.h"

namespace vorta {

// Names an operator; its value is the operator's place in kOperators.
enum class OperatorKind : uint8_t { kTimes, kOver, kPlus, kMinus };

struct FormulaOperator {
  char sign;
  OperatorKind kind;
};

// In the order a term tries them: a term takes each operator at most once, in this order.
inline constexpr std::array<FormulaOperator, 4> kOperators{{
    {'*', OperatorKind::kTimes},
    {'/', OperatorKind::kOver},
    {'+', OperatorKind::kPlus},
    {'-', OperatorKind::kMinus},
}};

constexpr bool OperatorKindsFollowTheTable() {
  for (std::size_t i = 0; i < kOperators.size(); ++i) {
    if (static_cast<std::size_t>(kOperators[i].kind) != i) return false;
  }
  return true;
}
static_assert(OperatorKindsFollowTheTable(), "an operator's kind is its place in kOperators");

constexpr char SignOf(OperatorKind kind) { return kOperators[static_cast<std::size_t>(kind)].sign; }

// The rule: left and right are floats, the operation is computed in long double; a division by
// zero throws ArithmeticError. The caller stores the result (StoreFloat).
inline long double ExactOperation(OperatorKind kind, long double left, long double right) {
  switch (kind) {
    case OperatorKind::kTimes:
      return left * right;
    case OperatorKind::kOver:
      return Divide(left, right);
    case OperatorKind::kPlus:
      return left + right;
    case OperatorKind::kMinus:
      break;
  }
  return left - right;
}

}  // namespace vorta
