// The fast forms of the formulas against the rules they stand for: a bounded double's bound must
// hold, the float it settles must be the one the long double computation stores, and a formula's
// steps must give EvalFormula's value, failure, CurZ and FormulaPos.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FormulaTestSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaProgram.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"
#include "support/NamedCasePrinter.h"

namespace vorta {
namespace {

using test::FaultOf;

// Arguments that stress the sine and cosine: ordinary ones, floats next to multiples of pi/2
// (where the result nearly vanishes), large and tiny ones.
std::vector<double> TrigArguments() {
  std::vector<double> arguments = {0.0,  -0.0,  1e-30, -3e-8, 0.5,  1.0,  2.0,    3.0,
                                   -4.0, 100.0, 1e6,   -1e9,  1e15, 4e18, 0x1p62, -0x1p62};
  for (int k = -40; k <= 40; ++k) {
    const long double multiple = k * 1.5707963267948966192L;
    const float near = static_cast<float>(multiple);
    arguments.push_back(near);
    arguments.push_back(std::nextafter(near, 1e30f));
    arguments.push_back(std::nextafter(near, -1e30f));
    arguments.push_back(static_cast<double>(multiple));
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> wide(-30.0, 30.0);
  for (int i = 0; i < 20000; ++i) arguments.push_back(wide(random));
  return arguments;
}

TEST(BoundedDouble, SineAndCosineStayWithinTheirBoundOfLongDouble) {
  for (const double a : TrigArguments()) {
    const BoundedDouble bounded(a, 0.0);
    const BoundedDouble sine = Sine(bounded);
    const BoundedDouble cosine = Cosine(bounded);
    if (std::fabs(a) >= kTrigArgumentLimit) {
      EXPECT_EQ(sine.error, kUnknown) << a;
      continue;
    }
    const long double exact_sine = Sine(static_cast<long double>(a));
    const long double exact_cosine = Cosine(static_cast<long double>(a));
    EXPECT_LE(std::fabs(sine.value - exact_sine), sine.error) << "sin " << a;
    EXPECT_LE(std::fabs(cosine.value - exact_cosine), cosine.error) << "cos " << a;
  }
}

// An operand as the fast drawing holds it: a long double value, and a double within a known
// distance of it.
struct Operand {
  long double reference;
  BoundedDouble fast;
};

Operand RandomOperand(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  const long double reference =
      std::ldexp(static_cast<long double>(unit(random)), exponent(random)) +
      std::ldexp(static_cast<long double>(unit(random)), -70);
  // Some operands exact, others off by up to a relative 2^-40 (the bound says by how much).
  const double error =
      random() % 3 == 0 ? 0.0 : std::fabs(static_cast<double>(reference)) * 0x1p-40;
  const double off = static_cast<double>(reference) + error * unit(random) * 0.999;
  const double distance = static_cast<double>(std::fabs(off - reference));
  return {reference, BoundedDouble(off, std::max(error, distance))};
}

template <typename Exact, typename Fast>
void ExpectKeepsBound(const char* name, Exact exact, Fast fast) {
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    const Operand a = RandomOperand(random);
    const Operand b = RandomOperand(random);
    const BoundedDouble result = fast(a.fast, b.fast);
    if (result.error == kUnknown) continue;
    const long double reference = exact(a.reference, b.reference);
    ASSERT_LE(std::fabs(result.value - reference), result.error)
        << name << " of " << static_cast<double>(a.reference) << " and "
        << static_cast<double>(b.reference);
  }
}

TEST(BoundedDouble, EachOperationKeepsItsBound) {
  using L = long double;
  using B = const BoundedDouble&;
  ExpectKeepsBound(
      "sum", [](L a, L b) { return a + b; }, [](B a, B b) { return a + b; });
  ExpectKeepsBound(
      "difference", [](L a, L b) { return a - b; }, [](B a, B b) { return a - b; });
  ExpectKeepsBound(
      "product", [](L a, L b) { return a * b; }, [](B a, B b) { return a * b; });
  ExpectKeepsBound(
      "quotient", [](L a, L b) { return Divide(a, b); }, [](B a, B b) { return Divide(a, b); });
  ExpectKeepsBound(
      "root", [](L a, L) { return SquareRoot(std::fabs(a)); },
      [](B a, B) { return SquareRoot(BoundedDouble(std::fabs(a.value), a.error)); });
  ExpectKeepsBound(
      "sine", [](L a, L) { return Sine(a); }, [](B a, B) { return Sine(a); });
  ExpectKeepsBound(
      "cosine", [](L a, L) { return Cosine(a); }, [](B a, B) { return Cosine(a); });
  // An extended constant is off by its own rounding to double only.
  const BoundedDouble constant(0.0125L);
  EXPECT_LE(std::fabs(constant.value - 0.0125L), constant.error);
  EXPECT_GT(constant.error, 0.0);
}

// Divisions and roots are known only where the reference cannot fail.
TEST(BoundedDouble, UnknownWhereTheReferenceMightFail) {
  EXPECT_EQ(Divide(BoundedDouble(1.0, 0.0), BoundedDouble(0.0, 0.0)).error, kUnknown);
  EXPECT_EQ(Divide(BoundedDouble(1.0, 0.0), BoundedDouble(1e-20, 2e-20)).error, kUnknown);
  EXPECT_EQ(SquareRoot(BoundedDouble(-1e-300, 0.0)).error, kUnknown);
  EXPECT_EQ(SquareRoot(BoundedDouble(1e-20, 2e-20)).error, kUnknown);
  EXPECT_EQ(SquareRoot(BoundedDouble(0.0, 0.0)).error, 0.0);
}

struct RoundingCase : test::NamedCase<RoundingCase> {
  double value;
  double error;
  std::optional<float> stored;  // nothing: the bound leaves the float open
};

class RoundsToOneFloatTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundsToOneFloatTest, SettlesOnlyWhatTheWholeIntervalAgreesOn) {
  const RoundingCase& c = GetParam();
  float stored = -123.0f;
  const bool settled = RoundsToOneFloat(BoundedDouble(c.value, c.error), stored);
  ASSERT_EQ(settled, c.stored.has_value());
  if (settled) {
    EXPECT_EQ(BitsOf(stored), BitsOf(*c.stored));
  }
}

const double kMidpointAfterOne = 1.0 + 0x1p-24;  // halfway between 1 and the next float

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundsToOneFloatTest,
    ::testing::Values(
        RoundingCase{"Exact", 1.5, 0.0, 1.5f},
        RoundingCase{"WellInside", 1.0 + 0x1p-30, 0x1p-40, 1.0f},
        RoundingCase{"ExactMidpoint", kMidpointAfterOne, 0.0, std::nullopt},
        RoundingCase{"JustBelowMidpointWithinBound", kMidpointAfterOne - 0x1p-50, 0x1p-49,
                     std::nullopt},
        RoundingCase{"JustBelowMidpointBeyondBound", kMidpointAfterOne - 0x1p-40, 0x1p-48, 1.0f},
        RoundingCase{"UnknownBound", 2.0, kUnknown, std::nullopt},
        RoundingCase{"NaNBound", 2.0, std::nan(""), std::nullopt},
        RoundingCase{"NaNValue", std::nan(""), 0.0, std::nullopt},
        RoundingCase{"Overflow", 3.5e38, 0.0, std::nullopt},
        RoundingCase{"LargestFloat", 3.4028234663852886e38, 0.0, 3.4028234663852886e38f},
        // Zero could be +0 or -0 in long double: never settled.
        RoundingCase{"Zero", 0.0, 0.0, std::nullopt},
        RoundingCase{"Subnormal", 0x1p-140, 0x1p-170, 0x1p-140f}),
    [](const auto& info) { return std::string(info.param.name); });

// Points inside the drawn square and far beyond it, exact zeros of the divisors included.
std::vector<PointState> BuiltinPoints() {
  std::vector<PointState> points;
  const float specials[] = {0.0f, 1.0f, -1.0f, -0.5f, 2.0f, -2.0f, 1e-30f, 3.0f, 1e6f, -7.25e4f};
  for (const float x : specials) {
    for (const float y : specials) points.push_back({x, y, 0.0f});
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<float> square(-2.5f, 2.5f);
  std::uniform_real_distribution<float> exponent(-40.0f, 40.0f);
  for (int i = 0; i < 4000; ++i) points.push_back({square(random), square(random), 0.0f});
  for (int i = 0; i < 1000; ++i) {
    points.push_back({std::exp2(exponent(random)) * (i % 2 ? 1.0f : -1.0f),
                      std::exp2(exponent(random)) * (i % 3 ? 1.0f : -1.0f), 0.0f});
  }
  return points;
}

class FastBuiltinTest : public ::testing::TestWithParam<int> {};

// Wherever the fast form settles a float it is EvalBuiltin's, and it never settles one where
// EvalBuiltin fails; it settles nearly everywhere in the square.
TEST_P(FastBuiltinTest, SettlesExactlyTheStoredFloat) {
  const auto fun_mem = static_cast<uint8_t>(GetParam());
  const FastSurface surface = FastBuiltin(fun_mem);
  ASSERT_NE(surface, nullptr);
  int settled_in_square = 0;
  int in_square = 0;
  for (const PointState& at : BuiltinPoints()) {
    PointState point = at;
    const std::optional<ArithmeticFault> fault = FaultOf([&] { EvalBuiltin(fun_mem, point); });
    BuiltinColumnCache cache;
    const BuiltinColumn column{BoundedDouble(at.CurX), &cache};
    float stored;
    // Twice: the second time from what the column cache kept.
    for (int pass = 0; pass < 2; ++pass) {
      const bool settled = RoundsToOneFloat(surface(column, BuiltinRow(at.CurY)), stored);
      if (fault) {
        EXPECT_FALSE(settled) << BuiltinTexts()[fun_mem] << " X=" << at.CurX << " Y=" << at.CurY;
      } else if (settled) {
        EXPECT_EQ(BitsOf(stored), BitsOf(point.CurZ))
            << BuiltinTexts()[fun_mem] << " X=" << at.CurX << " Y=" << at.CurY;
      }
      if (pass == 0 && std::fabs(at.CurX) <= 2.5f && std::fabs(at.CurY) <= 2.5f &&
          std::fabs(at.CurX) > 1e-3f && std::fabs(at.CurY) > 1e-3f) {
        ++in_square;
        settled_in_square += settled;
      }
    }
  }
  EXPECT_GE(settled_in_square, in_square * 99 / 100) << BuiltinTexts()[fun_mem];
}

INSTANTIATE_TEST_SUITE_P(AllEntries, FastBuiltinTest,
                         ::testing::Range(0, static_cast<int>(kBuiltinCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Entry" + std::to_string(info.param + 1);
                         });

TEST(FastBuiltin, NothingPastTheCatalogue) {
  for (const int fun_mem : {42, 43, 255})
    EXPECT_EQ(FastBuiltin(static_cast<uint8_t>(fun_mem)), nullptr);
}

// What EvalFormula leaves behind at one point: the value's bits or the fault, CurZ, FormulaPos.
struct Outcome {
  std::optional<ArithmeticFault> fault;
  uint32_t z_bits;
  uint8_t position;
  bool operator==(const Outcome& other) const {
    return fault == other.fault && z_bits == other.z_bits && position == other.position;
  }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (o.fault) return os << "fault " << static_cast<int>(*o.fault) << " pos " << int{o.position};
  return os << "z bits " << o.z_bits << " pos " << int{o.position};
}

Outcome ByTextWalk(FormulaState formula, float x, float y) {
  PointState point{x, y, 123.0f};
  const std::optional<ArithmeticFault> fault = FaultOf([&] { EvalFormula(formula, point); });
  return {fault, BitsOf(point.CurZ), formula.FormulaPos};
}

// The program's outcome as a drawing uses it: where a step fails the text walk is asked.
Outcome BySteps(FormulaProgram& program, FormulaState formula, float x, float y) {
  program.SetRow(y);
  std::vector<float> column(program.ColumnValueCount());
  float z;
  if (program.EvaluateColumn(x, column.data()) && program.Evaluate(x, column.data(), z)) {
    return {std::nullopt, BitsOf(z), program.FinalPosition()};
  }
  Outcome walked = ByTextWalk(formula, x, y);
  EXPECT_TRUE(walked.fault.has_value()) << "a step failed where the text walk does not";
  return walked;
}

constexpr float kXs[] = {2.0f, 0.0f, -1.25f, 0.7f, 1e-3f, 99.0f};
constexpr float kYs[] = {1.0f, 0.0f, -0.3f, 1.9f, -2.0f};

void ExpectSameOutcomes(std::string_view text) {
  FormulaState formula;
  formula.Load(text);
  FormulaProgram program(formula);
  // Rows in turn, as a drawing takes them, each with every X.
  for (const float y : kYs) {
    for (const float x : kXs) {
      ASSERT_EQ(BySteps(program, formula, x, y), ByTextWalk(formula, x, y))
          << "'" << text << "' at X=" << x << " Y=" << y;
    }
  }
}

// Every text of up to three characters over the language, plus longer ones built from its words.
TEST(FormulaProgram, EveryShortTextGivesTheTextWalksOutcome) {
  constexpr std::string_view kAlphabet = "XY019()+-*/Sa";
  std::vector<std::string> texts = {""};
  std::vector<std::string> layer = {""};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> next;
    for (const std::string& prefix : layer) {
      for (const char c : kAlphabet) next.push_back(prefix + c);
    }
    texts.insert(texts.end(), next.begin(), next.end());
    layer = next;
  }
  for (const std::string& text : texts) ExpectSameOutcomes(text);
}

// Random texts of the language's tokens, long ones included (up to past the 100-character limit).
std::vector<std::string> GeneratedTexts(int count, unsigned seed) {
  static const char* const kTokens[] = {"X",  "Y",    "1",    "7",     "42",  "99", "0", "(",
                                        ")",  "SIN(", "COS(", "SQRT(", "+",   "-",  "*", "/",
                                        "((", "))",   "X*X",  "Y-X",   "SIN", "Q",  " "};
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> token(0, static_cast<int>(std::size(kTokens)) - 1);
  std::uniform_int_distribution<int> length(1, 40);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += kTokens[token(random)];
    texts.push_back(text);
  }
  return texts;
}

TEST(FormulaProgram, GeneratedTextsGiveTheTextWalksOutcome) {
  for (const std::string& text : GeneratedTexts(3000, 3)) ExpectSameOutcomes(text);
}

struct NamedText : test::NamedCase<NamedText> {
  std::string text;
};

class FormulaProgramCase : public ::testing::TestWithParam<NamedText> {};

TEST_P(FormulaProgramCase, GivesTheTextWalksOutcome) { ExpectSameOutcomes(GetParam().text); }

std::string Factors99(int count) {
  std::string text = "99";
  for (int i = 1; i < count; ++i) text += "*99";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FormulaProgramCase,
    ::testing::Values(NamedText{"SquareRootOfNegative", "SQRT(Y-2)"},
                      NamedText{"DivisionByY", "X/Y"}, NamedText{"ZeroOverZero", "(X-X)/(Y-Y)"},
                      NamedText{"RowStepFailsAfterPointStep", "X/(X-X)+SQRT(Y-3)"},
                      NamedText{"Overflow", Factors99(20)},
                      NamedText{"NineteenFactors", Factors99(19)},
                      NamedText{"FailureInSecondTopLevelTerm", "(X)(SQRT(Y-5))"},
                      NamedText{"TrailingSlash", "X/"},
                      NamedText{"HugeSine", "SIN(" + Factors99(10) + ")"},
                      NamedText{"LongestText", std::string(60, '(') + "X" + std::string(60, ')')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorta
