/*
 * Pins down which formula texts IsFormulaAcceptable takes and which it refuses. Two tables of
 * texts, one per verdict, run through a single parameterised test, and the text itself supplies
 * both the test name and the failure message. Separate tests build texts around a hundred
 * characters long, to show that the verdict depends on the first hundred alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormulaTestSupport.h"
#include "formula/FormulaCheck.h"

namespace vorta {
namespace {

struct CheckCase {
  std::string text;
  bool accepted;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CheckCase.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class FormulaCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FormulaCheck, Decides) {
  EXPECT_EQ(IsFormulaAcceptable(GetParam().text), GetParam().accepted)
      << "'" << GetParam().text << "'";
}

// Names must be unique within a suite instantiation, and NameOfText turns each foreign character
// into "_": "X^2" and "X,2" would both end in "X_2" and clash.
std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info) {
  return (info.param.accepted ? "Accepts_" : "Rejects_") + test::NameOfText(info.param.text);
}

// Parentheses are counted, not paired, so ")X(" passes with one of each. Digit runs may reach two,
// as in "12X34".
INSTANTIATE_TEST_SUITE_P(Accepted, FormulaCheck,
                         ::testing::Values(CheckCase{"X*Y+X/2", true},
                                           CheckCase{"(X*Y)+(X/2)", true},
                                           CheckCase{"SQRT(X*X+Y*Y)", true},
                                           CheckCase{"99*X", true}, CheckCase{"COS(X)SIN(Y)", true},
                                           CheckCase{")X(", true}, CheckCase{"X**Y", true},
                                           CheckCase{"X+", true}, CheckCase{"()", true},
                                           CheckCase{"X12", true}, CheckCase{"12X34", true},
                                           CheckCase{"SIN(SQRT(COS(X)))", true}),
                         CaseName);

// A function word includes its "(", so "SIN X" and "COSX" hold no word, while "SQRT(" holds one
// but leaves its "(" unmatched.
INSTANTIATE_TEST_SUITE_P(Rejected, FormulaCheck,
                         ::testing::Values(CheckCase{"100*X", false}, CheckCase{"X^2", false},
                                           CheckCase{"SIN X", false}, CheckCase{"SEN(X)", false},
                                           CheckCase{"x*y", false}, CheckCase{"2.5*X", false},
                                           CheckCase{"(X", false}, CheckCase{"SQRT(", false},
                                           CheckCase{"X123", false}, CheckCase{"sin(X)", false},
                                           CheckCase{"Sin(X)", false}, CheckCase{"SI(X)", false},
                                           CheckCase{"SQR(X)", false}, CheckCase{"CO(X)", false},
                                           CheckCase{"COSX", false}, CheckCase{"X,5", false},
                                           CheckCase{"", false}),
                         CaseName);

TEST(FormulaCheckLength, OnlyTheFirstHundredCharactersCount) {
  const std::string head(100, 'X');
  EXPECT_TRUE(IsFormulaAcceptable(head));
  // The tail alone has a small letter, foreign signs, four digits in a row and two unclosed "(".
  EXPECT_TRUE(IsFormulaAcceptable(head + "x^ 1234(("));
  EXPECT_FALSE(IsFormulaAcceptable(std::string(99, 'X') + "x"));
}

TEST(FormulaCheckLength, CountsTheParenthesesOfTheFirstHundredOnly) {
  // The ")" that would balance the "(" lies beyond the hundredth character.
  EXPECT_FALSE(IsFormulaAcceptable("(" + std::string(99, 'X') + ")"));
  // The ")" that would unbalance it does too.
  EXPECT_TRUE(IsFormulaAcceptable("()" + std::string(98, 'Y') + ")"));
}

TEST(FormulaCheckLength, DigitRunsAndWordsEndAtTheHundredthCharacter) {
  // Digits 99 and 100 form a run of two; the third digit of the text's run lies beyond.
  EXPECT_TRUE(IsFormulaAcceptable(std::string(98, 'X') + "999"));
  EXPECT_FALSE(IsFormulaAcceptable(std::string(97, 'X') + "999"));
  // "SIN" ends the hundred characters and its "(" is cut off: no word.
  EXPECT_FALSE(IsFormulaAcceptable(std::string(97, 'X') + "SIN(X)"));
  // "SIN(" fills positions 96 to 99 and ")" is the hundredth, so word and count are both complete.
  EXPECT_TRUE(IsFormulaAcceptable(std::string(95, 'X') + "SIN()"));
}

}  // namespace
}  // namespace vorta
