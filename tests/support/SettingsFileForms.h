// A settings file as editors and platforms save it: a UTF-8 byte-order mark or none before it,
// and its line ends.
#pragma once

#include <initializer_list>
#include <string>

namespace vorta::test {

struct SettingsFileForm {
  const char* name;
  const char* mark;
  const char* line_end;

  // The lines in this form, each with its line end.
  std::string Of(std::initializer_list<const char*> lines) const {
    std::string text = mark;
    for (const char* line : lines) text.append(line).append(line_end);
    return text;
  }
};

inline constexpr SettingsFileForm kSettingsFileForms[] = {
    {"CrLf", "", "\r\n"},
    {"Lf", "", "\n"},
    {"Cr", "", "\r"},          // classic line ends
    {"CrCrLf", "", "\r\r\n"},  // a CR LF file after a text-mode copy
    {"ByteOrderMarkCrLf", "\xEF\xBB\xBF", "\r\n"},
    {"ByteOrderMarkCr", "\xEF\xBB\xBF", "\r"},
};

}  // namespace vorta::test
