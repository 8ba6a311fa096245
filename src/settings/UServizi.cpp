/*
 * Independent text helpers without shared state: one groups digits for display, one shortens a
 * decimal text and one takes the folder out of an executable path.
 */
#include "settings/UServizi.h"

#include <cstdint>

#include "formula/Characters.h"
#include "settings/NumberText.h"

namespace vorta {

std::string GroupDigits(std::string_view text) {
  // Past this check the text is a number, which front() below relies on: it must not meet an empty
  // text.
  if (!ParseInt32(text)) return std::string(text);
  std::string_view digits = text;
  std::string sign;
  if (digits.front() == '+' || digits.front() == '-') {
    sign = digits.front();
    digits.remove_prefix(1);
  }
  std::string result;
  result.reserve(text.size() + digits.size() / 3);
  // Built from the right: a point after every third digit that has more digits to its left.
  size_t taken = 0;
  for (size_t i = digits.size(); i > 0; --i) {
    result.insert(result.begin(), digits[i - 1]);
    ++taken;
    // The i > 1 test stops a leading point: "123" stays as it is, while "-1234567" becomes
    // "-1.234.567".
    if (taken % 3 == 0 && i > 1) result.insert(result.begin(), '.');
  }
  return sign + result;
}

std::string CutDecimals(std::string_view text, uint8_t count) {
  const size_t comma = text.find(',');
  // "3,14159" with count 2 has its comma at index 1, so 2 + 2 characters remain: "3,14". Without a
  // comma, count is taken from the start of the text.
  const size_t position = comma == std::string_view::npos ? 0 : comma + 1;
  return std::string(text.substr(0, position + count));
}

std::string ProgramDir(std::string_view expected_name, std::string_view executable_path) {
  const size_t slash = executable_path.rfind('/');
  const size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  if (!EqualsNoCase(executable_path.substr(name_start), expected_name)) return std::string();
  if (slash == std::string_view::npos) return std::string();
  return std::string(executable_path.substr(0, slash));
}

}  // namespace vorta
