/*
 * Checks the conversions between numbers and their decimal-comma text: parsing to long double,
 * refusing bad text with a readable message, grouping digits, cutting decimals and writing a float
 * for storage. Tables of text and result cover the rules one by one. StoredNumberText and
 * ParseNumber are also run against each other over a large sample of floats, because a stored
 * setting must load as the same float.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "formula/Arithmetic.h"
#include "settings/NumberText.h"
#include "support/CaseName.h"
#include "support/ScopedLocale.h"

namespace vorta {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct NumberCase {
  const char* name;
  const char* text;
  long double expected;
};

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The comparison is exact, so the parser must round to the same long double as the compiler does
// for the literal. Zeros compare equal whatever their sign, so the "-," row does not tell 0 from
// -0.
TEST_P(ParseNumberTest, Converts) { EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected); }

// Digits may be missing on either side of the comma, or on both, but a bare exponent is not
// enough. A result too small becomes zero, and mantissa and exponent are judged together:
// 0,0001e-4948 is 1e-4952, below the smallest long double, though 1e-4948 alone is not. A zero
// mantissa stays zero whatever the exponent.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseNumberTest,
    ::testing::Values(
        NumberCase{"Tenth", "0,1", 0.1L}, NumberCase{"Hundredth", "0,01", 0.01L},
        NumberCase{"Integer", "50", 50.0L}, NumberCase{"NoIntegerPart", ",5", 0.5L},
        NumberCase{"NoFraction", "5,", 5.0L}, NumberCase{"LoneComma", ",", 0.0L},
        NumberCase{"SignedLoneComma", "-,", 0.0L}, NumberCase{"LoneCommaExponent", ",e5", 0.0L},
        NumberCase{"Plus", "+2", 2.0L}, NumberCase{"Minus", "-1,9", -1.9L},
        NumberCase{"Blanks", " \t-1,5e2 \t", -150.0L}, NumberCase{"SmallE", "1e+3", 1000.0L},
        NumberCase{"CapitalE", "25E-1", 2.5L}, NumberCase{"ExponentLeadingZeros", "1e0002", 100.0L},
        // Extended precision, not double: 0.1L differs from 0.1 in the last bits.
        NumberCase{"ExtendedPrecision", "1,0000000000000000001", 1.0000000000000000001L},
        NumberCase{"ManyDigits", "123456789012345678901234567890",
                   123456789012345678901234567890.0L},
        NumberCase{"LargestOrder", "1e4932", 1e4932L},
        NumberCase{"UnderflowIsZero", "1e-5000", 0.0L},
        NumberCase{"UnderflowTinyMantissa", "0,0001e-4948", 0.0L},
        NumberCase{"HugeNegativeExponent", "5e-99999999999999999999", 0.0L},
        NumberCase{"ZeroWithHugeExponent", "0e99999", 0.0L}),
    test::CaseName());

struct BadCase {
  const char* name;
  const char* text;
};

class ParseNumberRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseNumberRejects, WithTheText) {
  // The message must quote the text as given, outer blanks included: " - " appears with both of
  // its blanks.
  EXPECT_THAT([this] { ParseNumber(GetParam().text); },
              ThrowsMessage<ConversionError>(StrEq(std::string("'") + GetParam().text +
                                                   "' is not a valid floating point value")));
}

// Overflow is refused, where underflow gives zero. It too depends on the digits: twenty nines
// times 1e4920 is about 1e4940, past the largest long double near 1.19e4932. The last exponent
// does not even fit a 64-bit integer. Hex, inf and nan are forms that strtold would take.
INSTANTIATE_TEST_SUITE_P(
    Refused, ParseNumberRejects,
    ::testing::Values(BadCase{"Empty", ""}, BadCase{"Blanks", "  "}, BadCase{"PlusAlone", "+"},
                      BadCase{"MinusAlone", " - "}, BadCase{"Point", "0.5"},
                      BadCase{"TwoCommas", "1,2,3"}, BadCase{"ExponentAlone", "e5"},
                      BadCase{"SignThenExponent", "-E5"}, BadCase{"NoExponentDigits", "1e"},
                      BadCase{"ExponentSignOnly", "1e+"}, BadCase{"InnerBlank", "1 2"},
                      BadCase{"TwoSigns", "--1"}, BadCase{"TrailingLetter", "1,5x"},
                      BadCase{"Hex", "0x10"}, BadCase{"Infinity", "inf"}, BadCase{"NaN", "nan"},
                      BadCase{"ThousandsPoint", "1.000,5"}, BadCase{"Overflow", "1e5000"},
                      BadCase{"NegativeOverflow", "-1e5000"},
                      BadCase{"OverflowManyDigits", "99999999999999999999e4920"},
                      BadCase{"HugeExponent", "1e99999999999999999999"}),
    test::CaseName());

// A refused text shows whole in the message: its control bytes are written out by name, so that
// none cuts the message short or hides in it; Latin-1 letters stay as they are.
TEST(ConversionMessage, ShowsControlBytesByName) {
  using namespace std::string_literals;
  // The text is a std::string because some rows hold a NUL. An octal escape takes at most three
  // digits, so "1\0332" is 1, ESC, 2. Bytes 0x80 and 0x9f show as hex numbers, while 0xa0 and 0xe9
  // pass unchanged.
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"1\0002"s, "1<NUL>2"}, {"\0"s, "<NUL>"},      {"1\t2", "1<HT>2"}, {"1\n2", "1<LF>2"},
      {"1\r2", "1<CR>2"},     {"1\0332", "1<ESC>2"}, {"1\x1f", "1<US>"}, {"1\x7f", "1<DEL>"},
      {"\2005", "<80>5"},     {"1\x9f", "1<9F>"},    {"1\xe9", "1\xe9"}, {"0,5\xa0", "0,5\xa0"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { ParseNumber(c.text); },
                ThrowsMessage<ConversionError>(
                    StrEq(std::string("'") + c.shown + "' is not a valid floating point value")))
        << c.shown;
  }
}

// The comma stays the separator when the program runs under a locale that uses one, and a point
// is still refused: the conversion never goes through the C locale.
TEST(ParseNumber, IgnoresTheCLocale) {
  const char* const comma_locale = test::FindCommaLocale();
  // The test needs an installed locale to say anything, so without one it is skipped rather than
  // passed.
  if (comma_locale == nullptr) GTEST_SKIP() << "no locale with a decimal comma is available";
  const test::ScopedLocale locale(comma_locale);
  EXPECT_EQ(ParseNumber("0,1"), 0.1L) << comma_locale;
  EXPECT_EQ(ParseNumber("-1,5e2"), -150.0L) << comma_locale;
  EXPECT_THROW(ParseNumber("0.5"), ConversionError) << comma_locale;
}

// Text is grouped only when all of it is an integer within int32_t; otherwise it comes back as it
// was. So 2147483647 gets its points and 2147483648 does not. "1.000" is also returned unchanged,
// so grouping a second time does no more.
TEST(GroupDigits, Table) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1234567", "1.234.567"},
      {"1000", "1.000"},
      {"123", "123"},
      {"0", "0"},
      {"-1234", "-1.234"},
      {"+100000", "+100.000"},
      {"-100", "-100"},
      {"12a", "12a"},
      {"", ""},
      {"+", "+"},
      {"-", "-"},
      {" 12", " 12"},
      {"1.000", "1.000"},
      {"2147483647", "2.147.483.647"},
      {"-2147483648", "-2.147.483.648"},
      {"2147483648", "2147483648"},
      {"-2147483649", "-2147483649"},
      {"0001234", "0.001.234"},  // leading zeros keep the text valid; its characters are grouped
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.text), c.expected) << "'" << c.text << "'";
}

// The count runs from just after the first comma, or from the start when there is none, and the
// rest is dropped without rounding: 2,34567 with 3 gives 2,345. A later comma counts as a
// character, hence "12,3,". With a count of 255 the end is 2 + 255 = 257, which needs more than
// eight bits.
TEST(CutDecimals, Table) {
  const struct {
    const char* text;
    uint8_t count;
    const char* expected;
  } cases[] = {
      {"2,34567", 3, "2,345"}, {"0,5", 3, "0,5"},       {"12345", 3, "123"},
      {"2,34567", 0, "2,"},    {"12,3,45", 2, "12,3,"}, {"", 3, ""},
      {",123", 1, ",1"},       {"12345", 0, ""},        {"1,5", 255, "1,5"},
  };
  for (const auto& c : cases) {
    // The cast is needed because a uint8_t would print as a character.
    EXPECT_EQ(CutDecimals(c.text, c.count), c.expected)
        << "'" << c.text << "' count " << static_cast<int>(c.count);
  }
}

// The text has just the digits needed and no exponent: 1.9f, whose exact value is slightly less,
// gives "1,9", and 0.00001f is written out in full.
TEST(StoredNumberText, Table) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {50.0f, "50"},         {62.5f, "62,5"},       {1.9f, "1,9"},
      {1.8f, "1,8"},         {2.0f, "2"},           {0.0125f, "0,0125"},
      {-3.5f, "-3,5"},       {0.0f, "0"},           {97.65625f, "97,65625"},
      {0.00001f, "0,00001"}, {553000.0f, "553000"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredNumberText(c.value), c.expected) << c.value;
}

// Whatever the value, the text reads back as exactly that float, through the reading the load
// uses (to long double, then to float), and is a plain decimal-comma number.
TEST(StoredNumberText, ReadsBackExactly) {
  std::vector<float> values;
  // Divisors of the kind a drag writes: a window's size over an origin anywhere in it.
  for (const int width : {553, 1600, 65535}) {
    for (int tenth = -40000; tenth <= 40000; tenth += 7) {
      // Steps of 7 from -40000 pass from -2 to 5, so zero is not reached; the guard keeps the
      // division valid if the bounds or the step change.
      if (tenth != 0) values.push_back(static_cast<float>(width / (tenth / 10.0L)));
    }
  }
  // And float's whole range, sampled by its bits.
  uint32_t bits = 12345;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned arithmetic wraps at 32 bits, and the seed is fixed, so each run tests the same
    // values and a failure can be repeated.
    bits = bits * 1664525u + 1013904223u;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs are left out because StoredNumberText throws on them.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const float value : values) {
    const std::string text = StoredNumberText(value);
    // An assertion that ends the test at the first mismatch, instead of reporting thousands of
    // values.
    ASSERT_EQ(StoreFloat(ParseNumber(text)), value) << text;
    ASSERT_EQ(text.find('.'), std::string::npos) << text;
  }
}

// ParseNumber refuses "inf" and "nan", so a stored text for these values could not be loaded
// again; the writer throws instead.
TEST(StoredNumberText, RefusesWhatIsNotFinite) {
  EXPECT_THROW(StoredNumberText(std::numeric_limits<float>::infinity()), std::invalid_argument);
  EXPECT_THROW(StoredNumberText(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
}  // namespace vorta
