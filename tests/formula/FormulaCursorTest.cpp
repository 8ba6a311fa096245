// The text walk's position rules where no formula of the language reaches them: a length set by
// hand beyond the buffer, a word cut off by the length, and positions near the top of 8 bits.
#include <gtest/gtest.h>

#include <string>

#include "formula/FormulaCursor.h"

namespace vorta {
namespace {

TEST(FormulaCursor, ReadsNothingBeyondTheBufferWhateverTheLength) {
  FormulaState formula;
  formula.Load(std::string(kFormulaMaxLength, 'X'));
  formula.FormulaLen = 200;
  FormulaCursor text(formula);
  EXPECT_EQ(text.CharAt(kFormulaMaxLength), 'X');
  EXPECT_EQ(text.CharAt(kFormulaMaxLength + 1), FormulaCursor::kNoChar);
  EXPECT_EQ(text.CharAt(0), FormulaCursor::kNoChar);
  formula.FormulaPos = kFormulaMaxLength + 1;
  EXPECT_TRUE(text.PastEnd());
}

TEST(FormulaCursor, AWordCutByTheLengthIsNoWord) {
  FormulaState formula;
  formula.Load("XSIN(");
  FormulaCursor text(formula);
  formula.FormulaPos = 2;
  EXPECT_TRUE(text.WordHere("SIN("));
  formula.FormulaLen = 4;
  const FormulaCursor cut(formula);  // a cursor reads the length when it is made
  EXPECT_FALSE(cut.WordHere("SIN("));
  EXPECT_EQ(cut.Current(), 'S');
  formula.FormulaPos = 0;  // before the text
  EXPECT_FALSE(cut.WordHere("XSIN("));
}

TEST(FormulaCursor, PositionStopsAt255InsteadOfWrappingBackIntoTheText) {
  FormulaState formula;
  formula.Load("X");
  FormulaCursor text(formula);
  formula.FormulaPos = 250;
  text.Advance(10);
  EXPECT_EQ(text.Position(), 255);
  text.Advance(1);
  EXPECT_EQ(text.Position(), 255);
  EXPECT_TRUE(text.PastEnd());
  EXPECT_EQ(text.Current(), FormulaCursor::kNoChar);
}

}  // namespace
}  // namespace vorta
