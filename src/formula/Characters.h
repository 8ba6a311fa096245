// Character classes shared by the formula language and the settings' number texts: the lowest
// folder holds them so that every reader of text tests a character the same way.
#pragma once

namespace vorta {

// An int so that the formula cursor's "no character" (-1) and a char's promotion both pass.
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

constexpr int DigitValue(int c) { return c - '0'; }

}  // namespace vorta
