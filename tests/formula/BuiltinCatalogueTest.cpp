#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FormulaTestSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/Characters.h"
#include "support/NamedCasePrinter.h"

namespace vorta {
namespace {

using test::FaultOf;

// What a computation gives at a point: the stored float's bits, or the failure.
using Outcome = std::variant<uint32_t, ArithmeticFault>;

struct Failure {
  ArithmeticFault fault;
};

// A list text's formula read by the ordinary rules of arithmetic (products and quotients before
// sums, each level from left to right), all in extended precision: what the text says the surface
// is. Sin, Cos and Sqrt are read in any letter case and so are X and Y, as the texts spell them.
// A division by a number is a multiplication by its reciprocal, as the catalogue carries out its
// divisions by 80, 20 and 2; any other division fails where its divisor is zero.
class OrdinaryReading {
 public:
  OrdinaryReading(std::string_view text, long double x, long double y)
      : text_(text), x_(x), y_(y) {}

  long double Value() {
    const long double value = Sum();
    EXPECT_EQ(at_, text_.size()) << "unread rest of '" << text_ << "'";
    return value;
  }

 private:
  // sum = product { ("+" | "-") product }
  long double Sum() {
    long double value = Product();
    while (Next() == '+' || Next() == '-') {
      const bool plus = text_[at_++] == '+';
      const long double term = Product();
      value = plus ? value + term : value - term;
    }
    return value;
  }

  // product = factor { ("*" | "/") factor }
  long double Product() {
    long double value = Factor();
    while (Next() == '*' || Next() == '/') {
      const bool times = text_[at_++] == '*';
      const bool by_number = IsDigit(Next());
      const long double factor = Factor();
      if (times) {
        value *= factor;
      } else if (by_number) {
        value *= 1.0L / factor;
      } else if (factor == 0.0L) {
        throw Failure{value == 0.0L ? ArithmeticFault::kInvalidOperation
                                    : ArithmeticFault::kDivisionByZero};
      } else {
        value /= factor;
      }
    }
    return value;
  }

  // factor = number | "X" | "Y" | "(" sum ")" | name "(" sum ")"
  long double Factor() {
    if (IsDigit(Next())) {
      long double number = 0.0L;
      while (IsDigit(Next())) number = number * 10 + DigitValue(text_[at_++]);
      return number;
    }
    if (Next() == '(') return Group();
    std::string name;
    while (std::isalpha(static_cast<unsigned char>(Next())) != 0) {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++])));
    }
    if (name == "X") return x_;
    if (name == "Y") return y_;
    const long double argument = Group();
    if (name == "SIN") return std::sin(argument);
    if (name == "COS") return std::cos(argument);
    EXPECT_EQ(name, "SQRT") << "in '" << text_ << "'";
    return std::sqrt(argument);
  }

  long double Group() {
    EXPECT_EQ(Next(), '(') << "in '" << text_ << "'";
    ++at_;
    const long double value = Sum();
    EXPECT_EQ(Next(), ')') << "in '" << text_ << "'";
    ++at_;
    return value;
  }

  char Next() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  std::string_view text_;
  long double x_;
  long double y_;
  std::size_t at_ = 0;
};

// The list text read ordinarily, rounded once to float when it is stored.
Outcome ByItsText(std::size_t index, float x, float y) {
  const std::string_view item = BuiltinTexts()[index];
  const std::string_view formula = item.substr(item.find(" Z = ") + 5);
  try {
    return BitsOf(static_cast<float>(OrdinaryReading(formula, x, y).Value()));
  } catch (const Failure& failure) {
    return failure.fault;
  }
}

Outcome ByTheCatalogue(std::size_t index, float x, float y) {
  PointState point;
  point.CurX = x;
  point.CurY = y;
  if (const auto fault = FaultOf([&] { EvalBuiltin(static_cast<uint8_t>(index), point); })) {
    return *fault;
  }
  return BitsOf(point.CurZ);
}

struct Point {
  float x;
  float y;
};

// Points of the drawn square where no entry divides by zero, corners included.
constexpr Point kPoints[] = {{0.3f, 1.1f},  {-1.7f, 0.6f}, {1.9f, -1.3f}, {-0.45f, -1.85f},
                             {-2.0f, 2.0f}, {2.0f, -2.0f}, {2.0f, 2.0f},  {-2.0f, -2.0f}};

// Those, and the square in steps of a quarter, which meets every zero divisor of the catalogue:
// Y = 0 (entries 04 and 10) and X + Y + 1 = 0 (entry 11), the origin and (0, -1) and (-1, 0)
// among them, where the dividend is zero too.
std::vector<Point> Points() {
  std::vector<Point> points(std::begin(kPoints), std::end(kPoints));
  for (int i = 0; i <= 16; ++i) {
    for (int j = 0; j <= 16; ++j)
      points.push_back(
          {-2.0f + 0.25f * static_cast<float>(i), -2.0f + 0.25f * static_cast<float>(j)});
  }
  return points;
}

float Builtin(uint8_t fun_mem, float x, float y) {
  PointState point;
  point.CurX = x;
  point.CurY = y;
  EvalBuiltin(fun_mem, point);
  return point.CurZ;
}

class BuiltinEntry : public ::testing::TestWithParam<int> {};

// Every entry computes what its list text says, in extended precision, and rounds once: to the
// bit where the text has a value, with the same failure where it divides by zero.
TEST_P(BuiltinEntry, ComputesItsListTextRoundedOnce) {
  const auto index = static_cast<std::size_t>(GetParam());
  for (const Point& p : Points()) {
    EXPECT_EQ(ByTheCatalogue(index, p.x, p.y), ByItsText(index, p.x, p.y))
        << BuiltinTexts()[index] << " at X=" << p.x << " Y=" << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, BuiltinEntry,
                         ::testing::Range(0, static_cast<int>(kBuiltinCount)), test::EntryName);

TEST(Builtin, SpotValues) {
  EXPECT_EQ(Builtin(0, -1.3f, 0.7f), 1.0f);
  EXPECT_EQ(Builtin(15, 0.4f, -1.5f), 1.5f);
  const float sin_one = static_cast<float>(std::sin(1.0L));
  EXPECT_EQ(Builtin(1, 0.0f, 1.0f), sin_one);
  EXPECT_NEAR(sin_one, 0.8415f, 1e-4f);
  EXPECT_EQ(Builtin(16, 0.5f, 0.0f), sin_one);
}

TEST(Builtin, Entries31And33AreTheSameSurface) {
  for (int i = 0; i <= 40; ++i) {
    for (int j = 0; j <= 40; ++j) {
      const float x = -2.0f + 0.1f * static_cast<float>(i);
      const float y = -2.0f + 0.1f * static_cast<float>(j);
      EXPECT_EQ(Builtin(30, x, y), Builtin(32, x, y)) << "X=" << x << " Y=" << y;
    }
  }
}

TEST(Builtin, IndexesPastTheCatalogueLeaveCurZ) {
  for (const int fun_mem : {42, 43, 100, 255}) {
    for (const Point& p : kPoints) {
      PointState point;
      point.CurX = p.x;
      point.CurY = p.y;
      point.CurZ = -3.25f;
      EvalBuiltin(static_cast<uint8_t>(fun_mem), point);
      EXPECT_EQ(point.CurZ, -3.25f) << "FunMem " << fun_mem;
    }
  }
}

struct FailingPoint : test::NamedCase<FailingPoint> {
  uint8_t fun_mem;
  float x;
  float y;
  ArithmeticFault fault;
};

class BuiltinFailure : public ::testing::TestWithParam<FailingPoint> {};

TEST_P(BuiltinFailure, RaisesAndLeavesCurZ) {
  const FailingPoint& c = GetParam();
  PointState point;
  point.CurX = c.x;
  point.CurY = c.y;
  point.CurZ = 7.5f;
  EXPECT_EQ(FaultOf([&] { EvalBuiltin(c.fun_mem, point); }), c.fault);
  EXPECT_EQ(point.CurZ, 7.5f);
}

INSTANTIATE_TEST_SUITE_P(
    DividingEntries, BuiltinFailure,
    ::testing::Values(
        FailingPoint{"Entry04AtY0", 3, 1.0f, 0.0f, ArithmeticFault::kDivisionByZero},
        FailingPoint{"Entry04AtOrigin", 3, 0.0f, 0.0f, ArithmeticFault::kInvalidOperation},
        FailingPoint{"Entry10AtY0", 9, -1.5f, 0.0f, ArithmeticFault::kDivisionByZero},
        FailingPoint{"Entry10AtOrigin", 9, 0.0f, 0.0f, ArithmeticFault::kInvalidOperation},
        FailingPoint{"Entry11AtHalfHalf", 10, -0.5f, -0.5f, ArithmeticFault::kDivisionByZero},
        FailingPoint{"Entry11AtX0", 10, 0.0f, -1.0f, ArithmeticFault::kInvalidOperation},
        FailingPoint{"Entry11AtY0", 10, -1.0f, 0.0f, ArithmeticFault::kInvalidOperation}),
    test::CaseName());

TEST(BuiltinTexts, NumberedInIndexOrder) {
  const auto& texts = BuiltinTexts();
  for (std::size_t i = 0; i < kBuiltinCount; ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string prefix = "[" + std::string(2 - number.size(), '0') + number + "] Z = ";
    EXPECT_EQ(texts[i].substr(0, prefix.size()), prefix);
    EXPECT_GT(texts[i].size(), prefix.size());
  }
  EXPECT_EQ(texts.front(), "[01] Z = 1");
  EXPECT_EQ(texts.back(), "[42] Z = (COS(Y)+SIN(X))*COS(Y)");
}

TEST(BuiltinTexts, KeepTheirMixedCapitals) {
  const auto& texts = BuiltinTexts();
  EXPECT_EQ(texts[1], "[02] Z = 2*Sin(X)+Sin(Y)");
  EXPECT_EQ(texts[5], "[06] Z = (X*Y)*Sin(y)");
  EXPECT_EQ(texts[6], "[07] Z = (X*Y)*Cos(y)");
  EXPECT_EQ(texts[15], "[16] Z = Sqrt(Y*Y)");
  EXPECT_EQ(texts[33], "[34] Z = Sin((X*2)+Sin(Y))");
  EXPECT_EQ(texts[34], "[35] Z = (X*COS(Y))+(Y*SIN(X))");
  EXPECT_EQ(texts[30], "[31] Z = (Y-X)*(Cos(Y)-Sin(X))");
  EXPECT_EQ(texts[30].substr(4), texts[32].substr(4));
  // Entries 01 to 34 spell the functions in mixed case, 35 to 42 in capitals.
  for (std::size_t i = 0; i < kBuiltinCount; ++i) {
    const std::string_view text = texts[i];
    const bool capitals =
        text.find("SIN(") != std::string_view::npos || text.find("COS(") != std::string_view::npos;
    const bool mixed = text.find("Sin(") != std::string_view::npos ||
                       text.find("Cos(") != std::string_view::npos ||
                       text.find("Sqrt(") != std::string_view::npos;
    EXPECT_FALSE(i < 34 ? capitals : mixed) << text;
  }
}

}  // namespace
}  // namespace vorta
