// The settings' number reader on any text, against strtold in the C locale on the same number
// written with a point: the same texts are numbers, with the same values, and the same are too
// large. The form is recognised here on its own: blanks, a sign, digits with at most one comma
// (a digit or the comma at least), an exponent (E or e, a sign, digits), blanks.
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "formula/Characters.h"
#include "fuzz/FuzzCheck.h"
#include "settings/NumberText.h"

namespace vorta::fuzz {
namespace {

struct Recognised {
  std::string with_point;  // the number as strtold reads it
  bool has_digit = false;
};

// The number in the comma form, or nothing when text is not of that form.
std::optional<Recognised> Recognise(std::string_view text) {
  Recognised number;
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  const auto take_digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) number.with_point += text[i++];
    return i > start;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.with_point += text[i++];
  number.has_digit = take_digits();
  bool comma = false;
  if (i < text.size() && text[i] == ',') {
    comma = true;
    number.with_point += '.';
    ++i;
    number.has_digit = take_digits() || number.has_digit;
  }
  if (!number.has_digit && !comma) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    number.with_point += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.with_point += text[i++];
    if (!take_digits()) return std::nullopt;
  }
  skip_blanks();
  if (i != text.size()) return std::nullopt;
  return number;
}

std::string Shown(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

}  // namespace
}  // namespace vorta::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // strtold reads the point only in the C locale; the reader under test ignores the locale.
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorta::fuzz;
  const std::string_view text = AsText(data, size);
  std::optional<long double> program;
  try {
    program = vorta::ParseNumber(text);
  } catch (const vorta::ConversionError&) {
  }
  const std::optional<Recognised> number = Recognise(text);
  if (!number) {
    if (program) Broken("a text of another form is refused", text, "read as " + Shown(*program));
    return 0;
  }
  if (!number->has_digit) {
    // A lone comma, with or without a sign and an exponent, reads as 0.
    if (!program || *program != 0.0L) Broken("a lone comma reads as 0", text, "");
    return 0;
  }
  errno = 0;
  const long double expected = std::strtold(number->with_point.c_str(), nullptr);
  const bool out_of_range = errno == ERANGE;
  if (out_of_range && std::isinf(expected)) {
    if (program) Broken("a number too large is refused", text, "read as " + Shown(*program));
    return 0;
  }
  if (!program) Broken("a number is read", text, "strtold reads " + Shown(expected));
  // Below long double's normal range the reader gives 0 of the text's sign where strtold may keep
  // a subnormal value; once stored as a float both are 0.
  const bool underflow = out_of_range && std::fabs(expected) < LDBL_MIN;
  const bool same = *program == expected && std::signbit(*program) == std::signbit(expected);
  const bool zero_instead =
      underflow && *program == 0.0L && std::signbit(*program) == std::signbit(expected);
  if (!same && !zero_instead) {
    Broken("a number has strtold's value", text,
           "reader " + Shown(*program) + ", strtold " + Shown(expected));
  }
  return 0;
}
