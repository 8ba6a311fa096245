// Every short text over the language's characters (and a few foreign ones) ends, and its outcome
// depends on nothing beyond its length.
//
// Two proofs that nothing past FormulaLen is read. In every build, each text is evaluated with
// several different contents of the buffer after its end, chosen to complete a word, a number or a
// group if they were read, and all outcomes must agree. In the AddressSanitizer build the buffer
// after the text is also poisoned, so that any read there, even one that would not change the
// value, stops the test; a death test checks that the poisoning does catch the evaluator's reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/Arithmetic.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaState.h"
#include "formula/PointState.h"
#include "support/FaultOf.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VORTA_FORMULA_ASAN 1
#else
#define VORTA_FORMULA_ASAN 0
#endif

namespace vorta {
namespace {

constexpr std::string_view kAlphabet =
    "XY0123456789()+-*/SINQRTCO"
    "a .^\xE0";

// What follows the text in the buffer: nothing, or the rest of a word, a digit, a group close.
constexpr std::string_view kTails[] = {"",       "(X)",   "N(X)", "IN(X)", "T(X)", "RT(X)",
                                       "QRT(X)", "OS(X)", "S(X)", "9",     ")",    "X"};

constexpr float kX = 1.5f;
constexpr float kY = -0.75f;

// The value's bits, or the fault.
using Outcome = std::variant<uint32_t, ArithmeticFault>;

// Marks the buffer after FormulaLen unreadable for its lifetime (AddressSanitizer build only).
// Shadow memory works in 8-byte granules: the granule that also holds FormulaLen and FormulaPos
// stays readable, so the last 4 characters of the buffer are not covered; a short text's tail is.
class PoisonedTail {
 public:
  explicit PoisonedTail(const FormulaState& formula)
      : begin_(formula.FormulaBuffer.data() + formula.FormulaLen),
        size_(kFormulaMaxLength - formula.FormulaLen) {
#if VORTA_FORMULA_ASAN
    ASAN_POISON_MEMORY_REGION(begin_, size_);
#endif
  }
  ~PoisonedTail() {
#if VORTA_FORMULA_ASAN
    ASAN_UNPOISON_MEMORY_REGION(begin_, size_);
#endif
  }
  PoisonedTail(const PoisonedTail&) = delete;
  PoisonedTail& operator=(const PoisonedTail&) = delete;

 private:
  const char* begin_;
  std::size_t size_;
};

// Evaluates text with tail (repeated) filling the buffer after it.
Outcome Run(FormulaState& formula, std::string_view text, std::string_view tail) {
  std::fill(formula.FormulaBuffer.begin(), formula.FormulaBuffer.end(), '\0');
  for (std::size_t i = text.size(); !tail.empty() && i < kFormulaMaxLength; ++i) {
    formula.FormulaBuffer[i] = tail[(i - text.size()) % tail.size()];
  }
  formula.Load(text);
  PointState point;
  point.CurX = kX;
  point.CurY = kY;
  const PoisonedTail poisoned(formula);
  if (const auto fault = test::FaultOf([&] { EvalFormula(formula, point); })) return *fault;
  uint32_t bits;
  std::memcpy(&bits, &point.CurZ, sizeof bits);
  return bits;
}

// Runs every text of exactly length characters over alphabet; returns how many it ran.
long RunAllTexts(std::string_view alphabet, std::size_t length) {
  // On the heap, so that the poisoned region is a plain allocation in the AddressSanitizer build.
  auto formula = std::make_unique<FormulaState>();
  std::string text(length, ' ');
  std::vector<std::size_t> digits(length, 0);
  long count = 0;
  for (;;) {
    for (std::size_t i = 0; i < length; ++i) text[i] = alphabet[digits[i]];
    const Outcome reference = Run(*formula, text, kTails[0]);
    for (const std::string_view tail : kTails) {
      if (tail.empty()) continue;
      const Outcome outcome = Run(*formula, text, tail);
      if (outcome != reference) {
        ADD_FAILURE() << "'" << text << "' changes with \"" << tail << "\" after it";
        return count;
      }
    }
    ++count;
    std::size_t position = 0;
    while (position < length && ++digits[position] == alphabet.size()) digits[position++] = 0;
    if (position == length) return count;
  }
}

TEST(FormulaExhaustive, EveryTextUpToFourCharactersEndsWithinItsLength) {
  long total = 0;
  for (std::size_t length = 0; length <= 4; ++length) total += RunAllTexts(kAlphabet, length);
  const long n = static_cast<long>(kAlphabet.size());
  EXPECT_EQ(total, 1 + n + n * n + n * n * n + n * n * n * n);
}

TEST(FormulaExhaustive, EveryFiveCharacterTextAroundTheLongestWordEndsWithinItsLength) {
  // Length 4 cannot hold "SQRT(": five characters over the letters around it.
  EXPECT_GT(RunAllTexts("SQRT(X)9-", 5), 0);
}

#if VORTA_FORMULA_ASAN
TEST(FormulaExhaustive, PoisonCoversTheTailOfAShortText) {
  auto formula = std::make_unique<FormulaState>();
  formula->Load("X+");
  const PoisonedTail poisoned(*formula);
  const char* buffer = formula->FormulaBuffer.data();
  EXPECT_FALSE(__asan_address_is_poisoned(buffer + 1));
  EXPECT_TRUE(__asan_address_is_poisoned(buffer + 2));
  EXPECT_TRUE(__asan_address_is_poisoned(buffer + 95));
}

// With the whole buffer poisoned, the evaluator's first read must be reported: the formula code
// itself is instrumented, so the exhaustive run above would have been stopped by a read past the
// end.
TEST(FormulaExhaustiveDeathTest, PoisonStopsTheEvaluatorsReads) {
  auto formula = std::make_unique<FormulaState>();
  formula->Load("X+Y");
  PointState point;
  EXPECT_DEATH(
      {
        ASAN_POISON_MEMORY_REGION(formula->FormulaBuffer.data(), kFormulaMaxLength);
        EvalFormula(*formula, point);
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace vorta
