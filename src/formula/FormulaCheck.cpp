#include "formula/FormulaCheck.h"

#include <algorithm>
#include <cstddef>

#include "formula/FormulaState.h"

namespace vorta {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    if (StartsWithAt(f, index, "SIN(")) {
      index += 4;
    } else if (StartsWithAt(f, index, "SQRT(")) {
      index += 5;
    } else if (StartsWithAt(f, index, "COS(")) {
      index += 4;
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
