// Small helpers shared by the formula tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formula/Characters.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"
#include "support/CaseName.h"
#include "support/FaultOf.h"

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

// Names a case of a suite over the catalogue's indices by its entry number, counted from 1.
inline std::string EntryName(const ::testing::TestParamInfo<int>& info) {
  return "Entry" + std::to_string(info.param + 1);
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
        if (IsCapital(c) || (c >= 'a' && c <= 'z') || IsDigit(c)) {
          name += c;
        } else {
          name += '_';
        }
    }
  }
  return name.empty() ? std::string("Empty") : name;
}

}  // namespace vorta::test
