// The language's function words, one table: each word's text and help name beside its
// computation by the rules (long double) and by the fast drawing (double with a bound). The
// checker, the walk of the grammar (and so the evaluator, the compiled program and the reading for
// --explain) and the New formula dialog's help all read it: a new word is a new row here, its
// functions, and a test.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"
#include "formula/Characters.h"

namespace vorta {

// Names a word; its value is the word's place in kFunctionWords.
enum class FunctionKind : uint8_t { kSine, kSquareRoot, kCosine };

struct FunctionWord {
  // As typed, with its "(": only capitals match.
  std::string_view text;
  FunctionKind kind;
  // The word's name in the help text (Latin-1), e.g. "Seno".
  std::string_view help_name;
  // The rules: the value of the float argument in long double, NaN where the word fails, so that
  // storing it raises the invalid operation as the rules do.
  long double (*exact)(long double argument);
  // The fast drawing: double with a bound on its distance from exact's result; an unknown bound
  // (see BoundedDouble) wherever exact might fail.
  BoundedDouble (*fast)(const BoundedDouble& argument);
  // Where the float function is correctly rounded (the square root), it gives the rule's float
  // itself, as the float operators do, and NaN exactly where the rule fails: the compiled program
  // uses it in place of fast. Null otherwise.
  float (*rounded)(float argument);
};

namespace function_words {
// Below zero sqrtl gives NaN: the invalid operation of the rules.
inline long double ExactSquareRoot(long double a) { return std::sqrt(a); }
inline long double ExactSine(long double a) { return Sine(a); }
inline long double ExactCosine(long double a) { return Cosine(a); }
inline BoundedDouble FastSquareRoot(const BoundedDouble& a) { return SquareRoot(a); }
inline BoundedDouble FastSine(const BoundedDouble& a) { return Sine(a); }
inline BoundedDouble FastCosine(const BoundedDouble& a) { return Cosine(a); }
inline float RoundedSquareRoot(float a) { return std::sqrt(a); }
}  // namespace function_words

// In the order a term tries them: a term takes each word at most once, in this order.
inline constexpr std::array<FunctionWord, 3> kFunctionWords{{
    {"SIN(", FunctionKind::kSine, "Seno", function_words::ExactSine, function_words::FastSine,
     nullptr},
    {"SQRT(", FunctionKind::kSquareRoot, "Rad.quadr.", function_words::ExactSquareRoot,
     function_words::FastSquareRoot, function_words::RoundedSquareRoot},
    {"COS(", FunctionKind::kCosine, "Coseno", function_words::ExactCosine,
     function_words::FastCosine, nullptr},
}};

constexpr bool KindsFollowTheTable() {
  for (std::size_t i = 0; i < kFunctionWords.size(); ++i) {
    if (static_cast<std::size_t>(kFunctionWords[i].kind) != i) return false;
  }
  return true;
}
static_assert(KindsFollowTheTable(), "a word's kind is its place in kFunctionWords");

constexpr const FunctionWord& WordOf(FunctionKind kind) {
  return kFunctionWords[static_cast<std::size_t>(kind)];
}

// The word as the help text spells it: "SQRT(" is "Sqrt".
inline std::string HelpSpelling(const FunctionWord& word) {
  std::string spelling(word.text.substr(0, word.text.size() - 1));
  for (std::size_t i = 1; i < spelling.size(); ++i) spelling[i] = FoldCase(spelling[i]);
  return spelling;
}

// The word's value at a float argument by the rules, stored; throws ArithmeticError.
inline float EvaluateWord(const FunctionWord& word, long double argument) {
  return StoreFloat(word.exact(argument));
}

// The word at place I of the table as the compiled program computes it, without the exception:
// the rule's float, or a value that is not finite (NaN, or infinite on overflow) where the rule
// fails. The correctly rounded float function where there is one, else double where its bound
// settles the float (almost always), else long double. The place is a constant so that the
// word's functions are called directly: this runs at every point of a drawing.
template <std::size_t I>
inline float FastWordAt(float argument) {
  constexpr const FunctionWord& word = kFunctionWords[I];
  if (word.rounded != nullptr) return word.rounded(argument);  // a constant: one branch stays
  float stored;
  if (RoundsToOneFloat(word.fast(BoundedDouble(argument)), stored)) return stored;
  return static_cast<float>(word.exact(argument));
}

// FastWordAt kept out of line for the run loop: inline there, its long double fallback would take
// registers from the drawing's inner loop (FastPlotPoint::Z, built-in surfaces included).
template <std::size_t I>
[[gnu::noinline]] float FastWordCall(float argument) {
  return FastWordAt<I>(argument);
}

// FastWordAt for the word of that kind, as the compiled program's run loop calls it with the kind
// its step holds: a correctly rounded word inline (a square root is a few instructions), any
// other by a direct call of its own function, which keeps the loop small.
template <std::size_t I = 0>
inline float FastWord(FunctionKind kind, float argument) {
  if constexpr (I + 1 < kFunctionWords.size()) {
    if (static_cast<std::size_t>(kind) != I) return FastWord<I + 1>(kind, argument);
  }
  if (kFunctionWords[I].rounded != nullptr) return FastWordAt<I>(argument);
  return FastWordCall<I>(argument);
}

}  // namespace vorta
