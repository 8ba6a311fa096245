// Small helpers shared by the formula tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "formula/Arithmetic.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"

namespace vorta::test {

// Value of a typed formula at (x, y), loaded as a drawing loads it.
inline float Evaluate(std::string_view text, float x, float y) {
  FormulaState formula;
  formula.Load(text);
  PointState point;
  point.CurX = x;
  point.CurY = y;
  EvalFormula(formula, point);
  return point.CurZ;
}

// The fault that action raised, or nothing when it raised no ArithmeticError.
template <typename Action>
std::optional<ArithmeticFault> FaultOf(Action action) {
  try {
    action();
  } catch (const ArithmeticError& error) {
    return error.fault();
  }
  return std::nullopt;
}

// Test-name friendly rendering of a formula text: letters and digits stay, signs get names.
inline std::string NameOfText(std::string_view text) {
  std::string name;
  for (const char c : text) {
    switch (c) {
      case '(':
        name += "Open";
        break;
      case ')':
        name += "Close";
        break;
      case '+':
        name += "Plus";
        break;
      case '-':
        name += "Minus";
        break;
      case '*':
        name += "Times";
        break;
      case '/':
        name += "Over";
        break;
      default:
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
          name += c;
        } else {
          name += '_';
        }
    }
  }
  return name.empty() ? std::string("Empty") : name;
}

}  // namespace vorta::test
