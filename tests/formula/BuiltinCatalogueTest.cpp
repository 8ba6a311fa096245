#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "FormulaTestSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"

namespace vorta {
namespace {

using test::FaultOf;
using Surface = std::function<long double(long double, long double)>;

// Each entry's Z written out again from its description, in plain extended arithmetic.
const Surface kExpected[kBuiltinCount] = {
    [](long double, long double) { return 1.0L; },
    [](long double x, long double y) { return 2 * std::sin(x) + std::sin(y); },
    [](long double x, long double y) { return 2 * std::sin(x) * std::sin(y); },
    [](long double x, long double y) { return std::sin(x) * 0.0125L / std::sin(y); },
    [](long double x, long double y) { return x * y; },
    [](long double x, long double y) { return x * y * std::sin(y); },
    [](long double x, long double y) { return x * y * std::cos(y); },
    [](long double x, long double y) { return std::cos(x * y) * x; },
    [](long double x, long double y) { return std::cos(x * y); },
    [](long double x, long double y) { return (x / y - 2 * x) * 0.05L; },
    [](long double x, long double y) { return x * y / (x + y + 1) * 0.05L; },
    [](long double x, long double y) { return std::sin(y) * std::cos(x); },
    [](long double x, long double y) { return (y + x) * (y - x); },
    [](long double x, long double y) { return (y + x) * std::cos(y + x); },
    [](long double x, long double y) { return (y + x) * std::cos(y - x); },
    [](long double, long double y) { return std::fabs(y); },
    [](long double x, long double y) { return std::sin(2 * x) + std::sin(y); },
    [](long double x, long double y) { return std::sin(2 * x) - std::sin(y); },
    [](long double x, long double y) { return (x + y) * (x - y); },
    [](long double x, long double y) { return (x + y) * (x - y) * std::cos(x); },
    [](long double x, long double y) { return (x + y) * (x - y) * std::sin(x); },
    [](long double x, long double y) { return (x + y) * (x - y) * std::sin(y); },
    [](long double x, long double y) { return (x + y) * (x - y) * std::cos(y); },
    [](long double x, long double y) { return (y - x) * (std::cos(y) - std::cos(x)); },
    [](long double x, long double y) { return (y - x) * (std::sin(y) - std::sin(x)) * 0.5L; },
    [](long double x, long double y) { return (y - x) * (std::sin(y) - std::cos(x)) * 0.5L; },
    [](long double x, long double y) { return (y - x) * (std::cos(y) - std::sin(x)) * 0.5L; },
    [](long double x, long double y) { return y * y + x * x; },
    [](long double x, long double) { return std::cos(x); },
    [](long double x, long double y) { return (x - y) * (std::sin(y) - std::sin(x)) * 0.5L; },
    [](long double x, long double y) { return (y - x) * (std::cos(y) - std::sin(x)); },
    [](long double x, long double y) { return (y - x) * (std::sin(y) - std::cos(x)); },
    [](long double x, long double y) { return (y - x) * (std::cos(y) - std::sin(x)); },
    [](long double x, long double y) { return std::sin(2 * x + std::sin(y)); },
    [](long double x, long double y) { return x * std::cos(y) + y * std::sin(x); },
    [](long double x, long double y) { return x * std::sin(y) + y * std::cos(x); },
    [](long double x, long double y) { return std::cos(x * y) * y; },
    [](long double x, long double y) { return std::cos(x * y) * (y - x); },
    [](long double x, long double y) { return x * y * std::cos(x - y); },
    [](long double x, long double y) { return std::sin(x - y) * (x - y); },
    [](long double x, long double y) { return (std::cos(y) + std::sin(x)) * x; },
    [](long double x, long double y) { return (std::cos(y) + std::sin(x)) * std::cos(y); },
};

struct Point {
  float x;
  float y;
};

// Points of the drawn square where no entry divides by zero, corners included.
constexpr Point kPoints[] = {{0.3f, 1.1f},  {-1.7f, 0.6f}, {1.9f, -1.3f}, {-0.45f, -1.85f},
                             {-2.0f, 2.0f}, {2.0f, -2.0f}, {2.0f, 2.0f},  {-2.0f, -2.0f}};

float Builtin(uint8_t fun_mem, float x, float y) {
  PointState point;
  point.CurX = x;
  point.CurY = y;
  EvalBuiltin(fun_mem, point);
  return point.CurZ;
}

class BuiltinEntry : public ::testing::TestWithParam<int> {};

// Every entry is computed in extended precision and rounded once: the written-out expression,
// rounded once to float, must agree to the bit.
TEST_P(BuiltinEntry, MatchesItsSurfaceRoundedOnce) {
  const int index = GetParam();
  for (const Point& p : kPoints) {
    const float expected = static_cast<float>(kExpected[index](p.x, p.y));
    EXPECT_EQ(Builtin(static_cast<uint8_t>(index), p.x, p.y), expected)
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

struct FailingPoint {
  const char* name;
  uint8_t fun_mem;
  float x;
  float y;
  ArithmeticFault fault;
};

void PrintTo(const FailingPoint& c, std::ostream* os) {
  *os << "entry " << c.fun_mem + 1 << " at X=" << c.x << " Y=" << c.y;
}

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
