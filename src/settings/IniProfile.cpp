#include "settings/IniProfile.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "settings/FileError.h"
#include "settings/FileSafety.h"
#include "settings/NumberText.h"
#include "settings/TextCase.h"

namespace vorta {
namespace {

constexpr size_t kMaxValueLength = 1023;
constexpr std::string_view kNewLine = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// One line of the file: where it starts, its text without the line end, and the line end itself
// ("\r\n", "\n", or empty for a last line without one).
struct Line {
  size_t begin;
  std::string_view content;
  std::string_view ending;
  size_t End() const { return begin + content.size() + ending.size(); }
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t feed = text.find('\n', begin);
    if (feed == std::string_view::npos) {
      lines.push_back({begin, text.substr(begin), {}});
      break;
    }
    size_t content_end = feed;
    if (content_end > begin && text[content_end - 1] == '\r') --content_end;
    lines.push_back({begin, text.substr(begin, content_end - begin),
                     text.substr(content_end, feed + 1 - content_end)});
    begin = feed + 1;
  }
  return lines;
}

// The name of a "[section]" line.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view line = Trim(content);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Where a key stands, or would go, in the lines of the file.
struct KeyPlace {
  bool section_found = false;
  // The line after which a new key of the section goes: its last key line, else its header.
  size_t last_line = 0;
  bool key_found = false;
  size_t key_line = 0;
};

KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  KeyPlace place;
  // The first section and the first key of a name are the ones that count.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(lines[i].content);
    if (place.section_found) {
      if (name) break;
      const size_t equals = lines[i].content.find('=');
      if (equals == std::string_view::npos) continue;
      place.last_line = i;
      if (EqualsNoCase(Trim(lines[i].content.substr(0, equals)), key)) {
        place.key_found = true;
        place.key_line = i;
        break;
      }
    } else if (name && EqualsNoCase(*name, section)) {
      place.section_found = true;
      place.last_line = i;
    }
  }
  return place;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // Hexadecimal gives the 32 bits themselves: 8000000F is the negative colour code.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  if (!text.empty() && text[0] == '$') return ParseHex(text.substr(1));
  return ParseInt32(text);
}

}  // namespace

IniProfile::IniProfile(std::string file_name) : file_name_(std::move(file_name)) {}

std::string IniProfile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view default_value) const {
  std::string text;
  // A file that is missing or cannot be read has no keys.
  if (ReadWholeFile(file_name_, text) != ReadOutcome::kRead) return std::string(default_value);
  const std::vector<Line> lines = SplitLines(text);
  const KeyPlace place = FindKey(lines, section, key);
  if (!place.key_found) return std::string(default_value);
  const std::string_view content = lines[place.key_line].content;
  const std::string_view value = Trim(content.substr(content.find('=') + 1));
  return std::string(value.substr(0, kMaxValueLength));
}

int32_t IniProfile::ReadInteger(std::string_view section, std::string_view key,
                                int32_t default_value) const {
  return ParseInteger(ReadString(section, key, "")).value_or(default_value);
}

bool IniProfile::ReadBool(std::string_view section, std::string_view key,
                          bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void IniProfile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  std::string text;
  if (ReadWholeFile(file_name_, text) == ReadOutcome::kFailed) {
    throw FileError("Unable to write to " + file_name_);
  }
  const std::vector<Line> lines = SplitLines(text);
  const KeyPlace place = FindKey(lines, section, key);

  std::string key_line(key);
  key_line += '=';
  key_line.append(value);

  std::string result;
  result.reserve(text.size() + key_line.size() + section.size() + 8);
  if (place.key_found) {
    // The line keeps its own line end; only its text changes.
    const Line& line = lines[place.key_line];
    result.append(text, 0, line.begin);
    result += key_line;
    result.append(line.ending);
    result.append(text, line.End(), std::string::npos);
  } else if (place.section_found) {
    const Line& after = lines[place.last_line];
    result.append(text, 0, after.End());
    if (after.ending.empty()) result.append(kNewLine);
    result += key_line;
    result.append(kNewLine);
    result.append(text, after.End(), std::string::npos);
  } else {
    result = text;
    if (!result.empty() && result.back() != '\n') result.append(kNewLine);
    result += '[';
    result.append(section);
    result += ']';
    result.append(kNewLine);
    result += key_line;
    result.append(kNewLine);
  }
  ReplaceFile(file_name_, result);
}

void IniProfile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  char buffer[16];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, key, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

void IniProfile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace vorta
