// The settings' character classes (the digit test is the formula language's own, shared), and
// letter case for names that match without case (settings keys, the executable's name).
#pragma once

#include <cstddef>
#include <string_view>

#include "formula/Characters.h"  // IsDigit

namespace vorta {

// The blanks that values and numbers are trimmed of.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// ASCII folding: the names compared this way are the program's own, all ASCII.
inline char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace vorta
