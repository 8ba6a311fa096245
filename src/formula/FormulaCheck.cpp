#include "formula/FormulaCheck.h"

#include <algorithm>
#include <cstddef>

#include "formula/Characters.h"
#include "formula/FormulaState.h"
#include "formula/FunctionWords.h"

namespace vorta {
namespace {

bool StartsWithAt(std::string_view text, std::size_t index, std::string_view word) {
  return text.substr(index, word.size()) == word;
}

// Length of the unbroken run of digits that begins at index.
std::size_t DigitRunAt(std::string_view text, std::size_t index) {
  std::size_t end = index;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - index;
}

}  // namespace

bool IsFormulaAcceptable(std::string_view text) {
  const std::string_view f = text.substr(0, kFormulaMaxLength);
  // An empty text has no value to draw; it gets the same warning as any other bad text.
  if (f.empty()) return false;

  std::size_t index = 0;
  while (index < f.size()) {
    const char c = f[index];
    switch (c) {
      case 'X':
      case 'Y':
      case '(':
      case ')':
      case '+':
      case '-':
      case '*':
      case '/':
        ++index;
        continue;
      default:
        break;
    }
    // Only the capital words pass; their "(" counts with the others below.
    const auto word =
        std::find_if(kFunctionWords.begin(), kFunctionWords.end(),
                     [&](const FunctionWord& w) { return StartsWithAt(f, index, w.text); });
    if (word != kFunctionWords.end()) {
      index += word->text.size();
    } else if (IsDigit(c) && DigitRunAt(f, index) <= 2) {
      // Each digit of a short run passes on its own; a long run fails at its first digit.
      ++index;
    } else {
      return false;
    }
  }

  return std::count(f.begin(), f.end(), '(') == std::count(f.begin(), f.end(), ')');
}

}  // namespace vorta
