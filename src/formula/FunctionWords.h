// The language's function words, one table: each word's text beside its computation by the rules
// (long double) and by the fast drawing (double with a bound). The checker, the evaluator, the
// compiled program and the reading for --explain all read it, and so can any help text.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "formula/Arithmetic.h"
#include "formula/BoundedDouble.h"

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
  for (std::size_t i = 1; i < spelling.size(); ++i) {
    spelling[i] = static_cast<char>(spelling[i] - 'A' + 'a');
  }
  return spelling;
}

// The word's value at a float argument by the rules, stored; throws ArithmeticError.
inline float EvaluateWord(const FunctionWord& word, long double argument) {
  return StoreFloat(word.exact(argument));
}

// The rule's float by exact, false where the rule fails: the compiled program's last resort.
bool StoresExactly(long double (*exact)(long double), float argument, float& stored);

// The word at place I of the table without the exception, as the compiled program needs it: the
// correctly rounded float function, or double where its bound settles the float (almost always),
// else long double. False where the rules fail. The place is a constant so that the word's
// functions are called directly: this runs at every point of a drawing.
template <std::size_t I>
bool ComputesWordAt(float argument, float& stored) {
  constexpr const FunctionWord& word = kFunctionWords[I];
  if (word.rounded != nullptr) {  // a constant: the compiler keeps one branch
    stored = word.rounded(argument);
    return !std::isnan(stored);
  } else {
    if (RoundsToOneFloat(word.fast(BoundedDouble(argument)), stored)) return true;
    return StoresExactly(word.exact, argument, stored);
  }
}

// Calls visit(std::integral_constant<std::size_t, I>{}) for each place I of the table in order
// until one call returns true; true when one did. The walks take the words this way, each word a
// constant in its own call.
template <typename Visit, std::size_t... I>
bool UntilOneOfTheWords(Visit&& visit, std::index_sequence<I...> /*places*/) {
  return (visit(std::integral_constant<std::size_t, I>{}) || ...);
}
template <typename Visit>
bool UntilOneOfTheWords(Visit&& visit) {
  return UntilOneOfTheWords(visit, std::make_index_sequence<kFunctionWords.size()>{});
}

// ComputesWordAt for the word of that kind.
inline bool ComputesWord(FunctionKind kind, float argument, float& stored) {
  bool computes = false;
  UntilOneOfTheWords([&](auto place) {
    if (static_cast<std::size_t>(kind) != place) return false;
    computes = ComputesWordAt<place>(argument, stored);
    return true;
  });
  return computes;
}

}  // namespace vorta
