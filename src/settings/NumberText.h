// Numbers of the settings file: decimal comma, converted as long double; decimal int32 texts;
// the grouped and cut number texts of the drawing's report.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorta {

// A text that is not a number; what() is "'<text>' is not a valid floating point value".
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
};

// Optional blanks, optional sign, digits with at most one comma among them, optional exponent
// (E or e, optional sign, digits), optional blanks (space, tab). A lone comma reads as 0. The
// value is the nearest long double; one too small for long double is 0, one too large throws
// ConversionError, as does any other text. Independent of the C locale.
long double ParseNumber(std::string_view text);

// The text a number key is stored with when the program writes a value of its own: decimal
// comma, no grouping, the fewest digits that ParseNumber, rounded to float, reads back as exactly
// value (fixed notation, "62,5" and "0,0125"). A value that is not finite has no text and throws
// std::invalid_argument.
std::string StoredNumberText(float value);

// An optional sign and one or more decimal digits (leading zeros allowed) whose value fits int32;
// nothing for any other text, blanks included.
std::optional<int32_t> ParseInt32(std::string_view text);

// Groups the digits of a valid int32 text with "." in threes, keeping its sign; any other text
// comes back unchanged.
std::string GroupDigits(std::string_view text);

// The first p + count characters, p being the 1-based position of the first comma (0 if none).
std::string CutDecimals(std::string_view text, uint8_t count);

}  // namespace vorta
