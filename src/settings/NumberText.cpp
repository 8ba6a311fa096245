#include "settings/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "formula/Arithmetic.h"
#include "formula/Characters.h"

namespace vorta {
namespace {

// Far beyond any exponent long double can reach; keeps the magnitude estimate from overflowing.
constexpr long long kExponentCap = 1000000000LL;

// The standard names of the C0 control bytes.
constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The text with every control byte written out ("<NUL>", "<CR>", "<DEL>", and "<80>" to "<9F>"
// for Latin-1's second set), so that none cuts the message or hides in it.
std::string Visible(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      shown += '<';
      shown += kControlNames[byte];
      shown += '>';
    } else if (byte == 0x7F) {
      shown += "<DEL>";
    } else if (byte >= 0x80 && byte < 0xA0) {
      shown += '<';
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
      shown += '>';
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string ErrorText(std::string_view text) {
  return "'" + Visible(text) + "' is not a valid floating point value";
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(ErrorText(text)) {}

long double ParseNumber(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && IsBlank(text[i])) ++i;

  // The accepted text is rewritten for std::from_chars: no "+" sign, "." for the comma. from_chars
  // always reads the point, whatever the C locale says.
  std::string plain;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }

  bool comma = false;
  size_t integer_digits = 0;
  size_t all_digits = 0;
  // Index among the mantissa digits of the first non-zero one, for the range check below.
  size_t first_significant = std::string::npos;
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (c != '0' && first_significant == std::string::npos) first_significant = all_digits;
      ++all_digits;
      if (!comma) ++integer_digits;
      plain += c;
    } else if (c == ',' && !comma) {
      comma = true;
      plain += '.';
    } else {
      break;
    }
  }
  if (all_digits == 0 && !comma) throw ConversionError(text);

  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    bool negative_exponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      plain += text[i];
      ++i;
    }
    const size_t exponent_start = i;
    for (; i < n && IsDigit(text[i]); ++i) {
      plain += text[i];
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == exponent_start) throw ConversionError(text);
    if (negative_exponent) exponent = -exponent;
  }

  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) throw ConversionError(text);

  // A lone comma, possibly signed or with an exponent, is zero.
  if (all_digits == 0) return 0.0L;

  long double value = 0.0L;
  const char* first = plain.data();
  const char* last = first + plain.size();
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec == std::errc() && result.ptr == last) return value;
  if (result.ec == std::errc::result_out_of_range && first_significant != std::string::npos) {
    // The value lies in [10^(order - 1), 10^order): a non-positive order is an underflow, which
    // passes as zero; anything else is too large for long double.
    const long long order = static_cast<long long>(integer_digits) -
                            static_cast<long long>(first_significant) + exponent;
    if (order <= 0) return plain[0] == '-' ? -0.0L : 0.0L;
  }
  throw ConversionError(text);
}

std::string StoredNumberText(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a stored number must be finite");
  const auto with_comma = [](const char* first, const char* last) {
    std::string text(first, last);
    for (char& c : text) {
      if (c == '.') c = ',';
    }
    return text;
  };
  const auto reads_back = [value](const std::string& text) {
    const float read = StoreFloat(ParseNumber(text));
    return read == value && std::signbit(read) == std::signbit(value);
  };
  // Fixed notation reaches 39 integer digits and 45 decimals at float's extremes.
  char digits[128];
  const std::to_chars_result shortest =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  std::string text = with_comma(digits, shortest.ptr);
  if (reads_back(text)) return text;
  // The reading rounds twice (to long double, then to float): a shortest text that lies right by
  // a rounding boundary may need a digit more. Nine significant digits always do.
  for (int precision = 1; precision <= 9; ++precision) {
    const std::to_chars_result general =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision);
    text = with_comma(digits, general.ptr);
    if (reads_back(text)) return text;
  }
  return text;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::string GroupDigits(std::string_view text) {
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
    if (taken % 3 == 0 && i > 1) result.insert(result.begin(), '.');
  }
  return sign + result;
}

std::string CutDecimals(std::string_view text, uint8_t count) {
  const size_t comma = text.find(',');
  const size_t position = comma == std::string_view::npos ? 0 : comma + 1;
  return std::string(text.substr(0, position + count));
}

}  // namespace vorta
