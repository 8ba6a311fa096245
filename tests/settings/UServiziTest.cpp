/*
 * Table tests for three text helpers: one groups the digits of an integer with points, one cuts
 * text after its decimal comma, and one gives the program's folder from its path.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/UServizi.h"

namespace vorta {
namespace {

// Only text that reads as a signed 32-bit integer is grouped, so 2147483648 comes back unchanged.
// The sign is not counted as a digit: -100 does not become -.100.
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

// The result keeps as many characters as the first comma's position plus count, with position 0
// when there is no comma: "2,34567" with 3 keeps 2 + 3 = 5, "12345" keeps 3. The sum must not wrap
// in eight bits: 2 + 255 would become 1 and cut "1,5" to "1".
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
    // The count is cast for the message because a stream prints a uint8_t as a character.
    EXPECT_EQ(CutDecimals(c.text, c.count), c.expected)
        << "'" << c.text << "' count " << static_cast<int>(c.count);
  }
}

TEST(ProgramDir, Table) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/opt/vorta/Vorta.Exe", "/opt/vorta"},
      {"/opt/vorta/VORTA.EXE", "/opt/vorta"},
      {"/opt/vorta/vorta.exe", "/opt/vorta"},
      {"/home/u/My Files/vOrTa.eXe", "/home/u/My Files"},
      {"/opt/vorta/MyVorta.Exe", ""},
      {"/opt/vorta/Vorta.Exe.bak", ""},
      {"/opt/vorta/Vorta", ""},
      {"/opt/Vorta.Exe/Vorta", ""},
      {"/opt/vorta/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramDir("Vorta.Exe", c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace vorta
