#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "FormulaTestSupport.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaCheck.h"
#include "support/NamedCasePrinter.h"

namespace vorta {
namespace {

using test::Evaluate;
using test::FaultOf;

struct ValueCase : test::NamedCase<ValueCase> {
  const char* text;
  float x;
  float y;
  long double expected;  // the value drawn, in plain arithmetic
};

class FormulaValue : public ::testing::TestWithParam<ValueCase> {};

// The evaluator rounds each stored step to float; the plain value differs only by that.
TEST_P(FormulaValue, Evaluates) {
  const ValueCase& c = GetParam();
  const double tolerance = 1e-6 * (1.0 + std::fabs(static_cast<double>(c.expected)));
  EXPECT_NEAR(Evaluate(c.text, c.x, c.y), static_cast<double>(c.expected), tolerance)
      << "'" << c.text << "' at X=" << c.x << " Y=" << c.y;
}

const long double kSin1 = std::sin(1.0L);

INSTANTIATE_TEST_SUITE_P(WorkedExamples, FormulaValue,
                         ::testing::Values(ValueCase{"NoPrecedence", "X*Y+X/2", 2, 1, 4},
                                           ValueCase{"ParenthesesRestore", "(X*Y)+(X/2)", 2, 1, 3},
                                           ValueCase{"CatalogueText02", "2*SIN(X)+SIN(Y)", 0, 1,
                                                     2 * (0 + kSin1)},
                                           ValueCase{"CosTimesGroup", "COS(X*Y)*(X)", 2, 0, 2},
                                           ValueCase{"TimesSum", "X*2+1", 2, 1, 6},
                                           ValueCase{"TimesDifference", "X*Y-2", 2, 1, -2},
                                           ValueCase{"MinusChain", "X-Y-1", 2, 1, 2},
                                           ValueCase{"DivideChain", "X/Y/2", 2, 1, 4},
                                           ValueCase{"LeadingMinus", "-X", 2, 1, -2},
                                           ValueCase{"MinusAfterTimes", "X*-Y", 2, 1, -2}),
                         test::CaseName());

// At X = 3, Y = 5 every operand of these texts has a value of its own.
INSTANTIATE_TEST_SUITE_P(
    Consequences, FormulaValue,
    ::testing::Values(
        ValueCase{"MinusChain", "X-Y-1", 3, 5, 3 - (5 - 1)},
        ValueCase{"DivideChain", "X/Y/2", 3, 5, 3 / (5 / 2.0L)},
        ValueCase{"LeadingPlus", "+X", 3, 5, 3}, ValueCase{"LeadingTimes", "*X", 3, 5, 0},
        ValueCase{"LeadingMinus", "-X", 3, 5, -3}, ValueCase{"MinusAfterTimes", "X*-Y", 3, 5, -15},
        ValueCase{"NumberAfterX", "X2", 3, 5, 2}, ValueCase{"YAfterX", "XY", 3, 5, 5},
        ValueCase{"NumberAfterXInGroup", "(X2)", 3, 5, 2}, ValueCase{"XAfterNumber", "2X", 3, 5, 3},
        ValueCase{"XAfterY", "YX", 3, 5, 3}, ValueCase{"GroupAfterGroup", "(X)(Y)", 3, 5, 5},
        ValueCase{"EmptyGroup", "()", 3, 5, 0}, ValueCase{"EmptySine", "SIN()", 3, 5, 0},
        ValueCase{"SineWithoutClose", "SIN(X", 3, 5, std::sin(3.0L)},
        ValueCase{"GroupWithoutClose", "(X+Y", 3, 5, 8},
        ValueCase{"ThirdDigitStartsANumber", "123", 3, 5, 3},
        ValueCase{"TwoDigitNumber", "X*12", 3, 5, 36},
        ValueCase{"OperandStopSkipsOneCharacter", "X*2X/Y", 3, 5, 6 / 5.0L},
        ValueCase{"SquareRoot", "SQRT(X*X+Y*Y)", 3, 5, std::sqrt(3 * (3 + 25.0L))},
        ValueCase{"Cosine", "COS(Y-X)", 3, 5, std::cos(2.0L)}),
    test::CaseName());

// Where the language leaves the value open: a term that begins past the end has the running
// value, and a top-level term that takes nothing ends the formula with the value so far.
INSTANTIATE_TEST_SUITE_P(
    OpenEnds, FormulaValue,
    ::testing::Values(
        ValueCase{"EmptyText", "", 3, 5, 0}, ValueCase{"LoneOpen", "(", 3, 5, 0},
        ValueCase{"CosineOfNothing", "COS(", 3, 5, 1}, ValueCase{"TrailingTimes", "X*", 3, 5, 0},
        ValueCase{"TrailingPlus", "X+", 3, 5, 3},
        ValueCase{"TrailingTimesTakesRunningValue", "2X*", 3, 5, 6},
        ValueCase{"StrayCloseFirst", ")X(", 3, 5, 0}, ValueCase{"StrayCloseInside", "X)Y", 3, 5, 3},
        ValueCase{"NumberBeforeGroup", "X*2(Y)", 3, 5, 5},
        ValueCase{"GroupInsideGroup", "(X(Y))", 3, 5, 5},
        ValueCase{"ForeignLetter", "Xa+Y", 3, 5, 3}, ValueCase{"Blank", "X +Y", 3, 5, 3},
        ValueCase{"LowerCaseWord", "X+sin(Y)", 3, 5, 3}),
    test::CaseName());

struct FaultCase : test::NamedCase<FaultCase> {
  std::string text;
  float x;
  float y;
  ArithmeticFault fault;
};

class FormulaFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FormulaFault, Raises) {
  const FaultCase& c = GetParam();
  EXPECT_EQ(FaultOf([&] { Evaluate(c.text, c.x, c.y); }), c.fault) << "'" << c.text << "'";
}

// n factors 99 joined by "*".
std::string Factors99(int n) {
  std::string text = "99";
  for (int i = 1; i < n; ++i) text += "*99";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FormulaFault,
    ::testing::Values(
        FaultCase{"SquareRootOfNegative", "SQRT(-1)", 2, 1, ArithmeticFault::kInvalidOperation},
        FaultCase{"DivideByZero", "X/0", 2, 1, ArithmeticFault::kDivisionByZero},
        FaultCase{"ZeroOverZero", "X/0", 0, 1, ArithmeticFault::kInvalidOperation},
        FaultCase{"TrailingSlashDividesByRunningValue", "X/", 2, 1,
                  ArithmeticFault::kDivisionByZero},
        FaultCase{"TwentyFactors99", Factors99(20), 2, 1, ArithmeticFault::kOverflow}),
    test::CaseName());

TEST(FormulaRange, NineteenFactors99StayInSinglePrecision) {
  // Grouping from the right: 99 * (99 * (... * 99)), each product stored as float.
  float expected = 99.0f;
  for (int i = 1; i < 19; ++i) expected = static_cast<float>(99.0L * expected);
  const float value = Evaluate(Factors99(19), 2, 1);
  EXPECT_EQ(value, expected);
  EXPECT_NEAR(value / 8.26e37f, 1.0f, 1e-3f);
}

TEST(FormulaRange, SineAndCosineOfHugeArgumentsAreZero) {
  const std::string power = Factors99(10);  // about 9.04e19, beyond 2^63
  EXPECT_EQ(Evaluate("SIN(" + power + ")", 2, 1), 0.0f);
  EXPECT_EQ(Evaluate("COS(" + power + ")", 2, 1), 0.0f);
  // Nine factors (about 9.1e17) are still reduced normally.
  EXPECT_NE(Evaluate("COS(" + Factors99(9) + ")", 2, 1), 0.0f);
}

TEST(FormulaPrecision, EveryStepIsStoredAsFloat) {
  // 1 + 10^8 is not a float: stored, it becomes 10^8 and the difference vanishes. Kept in
  // extended precision it would be 1.
  EXPECT_EQ(Evaluate("(X+Y)-Y", 1.0f, 1e8f), 0.0f);
  EXPECT_EQ(Evaluate("(Y+X)-Y", 1.0f, 1e8f), 0.0f);
}

TEST(FormulaCatalogue, Entry02TextGroupsFromTheRight) {
  const float typed = Evaluate("2*SIN(X)+SIN(Y)", 0, 1);
  PointState point;
  point.CurY = 1;
  EvalBuiltin(1, point);
  EXPECT_NEAR(typed, 1.683f, 1e-3f);
  EXPECT_NEAR(point.CurZ, 0.841f, 1e-3f);
}

// The formula part of a list text, in capitals, as the formula field would hold it.
std::string TypedFormOf(std::string_view list_text) {
  std::string text(list_text.substr(list_text.find(" Z = ") + 5));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class CatalogueText : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueText, TypedInCapitalsGivesTheBuiltinSurface) {
  const int index = GetParam();
  const std::string text = TypedFormOf(BuiltinTexts()[index]);
  EXPECT_TRUE(IsFormulaAcceptable(text)) << text;
  const float points[][2] = {{0.3f, 1.1f}, {-1.7f, 0.6f}, {1.9f, -1.3f}, {-0.45f, -1.85f}};
  for (const auto& p : points) {
    PointState builtin;
    builtin.CurX = p[0];
    builtin.CurY = p[1];
    EvalBuiltin(static_cast<uint8_t>(index), builtin);
    const float typed = Evaluate(text, p[0], p[1]);
    if (index == 1) {
      // The one text whose grouping changes the surface.
      EXPECT_NEAR(typed, 2 * (std::sin(p[0]) + std::sin(p[1])), 1e-5);
    } else {
      EXPECT_NEAR(typed, builtin.CurZ, 1e-5 * (1 + std::fabs(builtin.CurZ)))
          << text << " at X=" << p[0] << " Y=" << p[1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, CatalogueText,
                         ::testing::Range(0, static_cast<int>(kBuiltinCount)), test::EntryName);

TEST(FormulaBuffer, LoadKeepsTheFirstHundredCharacters) {
  FormulaState formula;
  formula.FormulaPos = 17;
  formula.Load(std::string(100, 'X') + "+Y");
  EXPECT_EQ(formula.FormulaLen, 100);
  EXPECT_EQ(formula.FormulaPos, 1);
  EXPECT_EQ(std::string(formula.FormulaBuffer.data(), 100), std::string(100, 'X'));
}

TEST(FormulaBuffer, ShorterFormulaAfterLongerOneIgnoresTheRest) {
  FormulaState formula;
  PointState point;
  point.CurX = 2;
  point.CurY = 1;
  formula.Load("X*12");
  EvalFormula(formula, point);
  EXPECT_EQ(point.CurZ, 24.0f);
  formula.Load("X*1");  // the buffer still holds the "2" of the earlier text after position 3
  EvalFormula(formula, point);
  EXPECT_EQ(point.CurZ, 2.0f);
}

TEST(FormulaTerm, StopsBeforeTheCloseOfItsGroup) {
  FormulaState formula;
  formula.Load("(X+Y)*2");
  formula.FormulaPos = 2;
  PointState point;
  point.CurX = 3;
  point.CurY = 5;
  point.CurZ = 0.5f;
  EXPECT_EQ(EvalTerm(formula, point), 8.0f);
  EXPECT_EQ(formula.FormulaPos, 5);  // at the ")", which the group step steps over
  EXPECT_EQ(point.CurZ, 0.5f);
}

TEST(FormulaTerm, StartsFromTheRunningValue) {
  FormulaState formula;
  formula.Load("*X");
  PointState point;
  point.CurX = 3;
  point.CurZ = 0.5f;
  EXPECT_EQ(EvalTerm(formula, point), 1.5f);
  EXPECT_EQ(formula.FormulaPos, 4);  // the operator step moves on once more, past the end
  // Past the end a term has the running value and moves nothing.
  EXPECT_EQ(EvalTerm(formula, point), 0.5f);
  EXPECT_EQ(formula.FormulaPos, 4);
}

TEST(FormulaTerm, NeverLooksBeyondALengthSetByHand) {
  FormulaState formula;
  formula.Load("SIN(X)");
  formula.FormulaLen = 3;  // "SIN": no word, and nothing any step takes
  PointState point;
  point.CurX = 1;
  EvalFormula(formula, point);
  EXPECT_EQ(point.CurZ, 0.0f);
  EXPECT_EQ(formula.FormulaPos, 1);
}

}  // namespace
}  // namespace vorta
