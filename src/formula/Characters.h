// Character classes and letter case shared by the formula language and the settings' texts: the
// lowest folder holds them so that every reader of text tests a character the same way.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorta {

// An int so that the formula cursor's "no character" (-1) and a char's promotion both pass.
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

constexpr int DigitValue(int c) { return c - '0'; }

constexpr bool IsCapital(int c) { return c >= 'A' && c <= 'Z'; }

// The blanks that values and numbers are trimmed of.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// ASCII folding: the names compared or spelt this way are the program's own, all ASCII.
constexpr char FoldCase(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace vorta
