// The table of function words: what every walk of the language relies on for each entry, and the
// fast form of each word against its rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "FormulaTestSupport.h"
#include "formula/FormulaCheck.h"
#include "formula/FunctionWords.h"

namespace vorta {
namespace {

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class FunctionWords : public ::testing::TestWithParam<FunctionWord> {};

std::string WordName(const ::testing::TestParamInfo<FunctionWord>& info) {
  return HelpSpelling(info.param);
}

// The walks find a word by its text and count its "(" with the others; a lower-case letter or a
// second "(" would break the checker's rules.
TEST_P(FunctionWords, IsCapitalsThenOneOpeningParenthesis) {
  const std::string_view text = GetParam().text;
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.back(), '(');
  for (const char c : text.substr(0, text.size() - 1)) EXPECT_TRUE(c >= 'A' && c <= 'Z') << c;
  EXPECT_FALSE(GetParam().help_name.empty());
}

TEST_P(FunctionWords, TheCheckerAcceptsItsCapitalsOnly) {
  const std::string text(GetParam().text);
  EXPECT_TRUE(IsFormulaAcceptable(text + "X)"));
  EXPECT_FALSE(IsFormulaAcceptable(HelpSpelling(GetParam()) + "(X)"));
  EXPECT_FALSE(IsFormulaAcceptable(text.substr(1) + "X)"));
}

// A word applies to the value of its argument, which starts from the running value.
TEST_P(FunctionWords, TheEvaluatorAppliesItsRule) {
  const std::string text(GetParam().text);
  EXPECT_EQ(Bits(test::Evaluate(text + "X)", 0.75f, 2.0f)), Bits(EvaluateWord(GetParam(), 0.75f)));
  EXPECT_EQ(Bits(test::Evaluate("Y" + text + "X)", 0.75f, 2.0f)),
            Bits(EvaluateWord(GetParam(), 0.75f)));
}

// Arguments around the places where the rules change: zero of either sign, the smallest floats,
// small integers and quarter turns, huge magnitudes up to and past 2^63, negatives throughout.
std::vector<float> Arguments() {
  std::vector<float> arguments = {0.0f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::min(),
                                  1e-20f,
                                  0.5f,
                                  1.0f,
                                  1.5707964f,
                                  2.0f,
                                  3.1415927f,
                                  99.0f,
                                  9801.0f,
                                  1e10f,
                                  0x1p61f,
                                  0x1p62f,
                                  0x1p63f,
                                  1e30f,
                                  std::numeric_limits<float>::max()};
  for (float a = 0.001f; a < 200.0f; a *= 1.01f) arguments.push_back(a);
  const std::size_t positive = arguments.size();
  for (std::size_t i = 0; i < positive; ++i) arguments.push_back(-arguments[i]);
  return arguments;
}

// The compiled program's form must give the rule's float, or fail exactly where the rule does.
TEST_P(FunctionWords, TheFastFormKeepsToTheRule) {
  for (const float a : Arguments()) {
    const std::optional<ArithmeticFault> fault =
        test::FaultOf([&] { EvaluateWord(GetParam(), a); });
    const float fast = FastWord(GetParam().kind, a);
    const bool computes = std::isfinite(fast);
    ASSERT_EQ(computes, !fault.has_value()) << a;
    if (computes) {
      EXPECT_EQ(Bits(fast), Bits(EvaluateWord(GetParam(), a))) << a;
    }
  }
}

// A bound that settles a float settles the rule's float; one that is unknown settles nothing.
TEST_P(FunctionWords, ASettledBoundIsTheRulesFloat) {
  int settled = 0;
  for (const float a : Arguments()) {
    float stored = 0.0f;
    if (!RoundsToOneFloat(GetParam().fast(BoundedDouble(a)), stored)) continue;
    ++settled;
    EXPECT_EQ(Bits(stored), Bits(EvaluateWord(GetParam(), a))) << a;
  }
  EXPECT_GT(settled, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FunctionWords, ::testing::ValuesIn(kFunctionWords), WordName);

TEST(FunctionWordsHelp, SpellsEachWordAsTheHelpTextDoes) {
  EXPECT_EQ(HelpSpelling(WordOf(FunctionKind::kSine)), "Sin");
  EXPECT_EQ(HelpSpelling(WordOf(FunctionKind::kSquareRoot)), "Sqrt");
  EXPECT_EQ(HelpSpelling(WordOf(FunctionKind::kCosine)), "Cos");
}

}  // namespace
}  // namespace vorta
