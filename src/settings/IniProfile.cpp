#include "settings/IniProfile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "formula/Characters.h"
#include "settings/FileError.h"
#include "settings/FileSafety.h"
#include "settings/NumberText.h"

namespace vorta {
namespace {

constexpr size_t kMaxValueLength = 1023;
constexpr std::string_view kNewLine = "\r\n";

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// One line of the file: [begin, content_end) is its text, [content_end, end) its line end
// ("\r\n", "\n", or nothing for a last line without one).
struct Line {
  size_t begin = 0;
  size_t content_end = 0;
  size_t end = 0;
};

Line LineAt(std::string_view text, size_t begin) {
  const void* feed = std::memchr(text.data() + begin, '\n', text.size() - begin);
  if (feed == nullptr) return {begin, text.size(), text.size()};
  const size_t feed_at = static_cast<size_t>(static_cast<const char*>(feed) - text.data());
  size_t content_end = feed_at;
  if (content_end > begin && text[content_end - 1] == '\r') --content_end;
  return {begin, content_end, feed_at + 1};
}

std::string_view ContentOf(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.content_end - line.begin);
}

// The name of a "[section]" line.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view line = Trim(content);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The first header line of section. Only a "[" that follows nothing but blanks on its line can
// open a header, so the search leaps from one "[" to the next instead of walking every line.
std::optional<Line> FindSection(std::string_view text, std::string_view section) {
  size_t from = 0;
  while (from < text.size()) {
    const void* found = std::memchr(text.data() + from, '[', text.size() - from);
    if (found == nullptr) break;
    const size_t bracket = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    size_t begin = bracket;
    while (begin > 0 && IsBlank(text[begin - 1])) --begin;
    if (begin > 0 && text[begin - 1] != '\n') {
      from = bracket + 1;
      continue;
    }
    const Line line = LineAt(text, begin);
    const std::optional<std::string_view> name = SectionName(ContentOf(text, line));
    if (name && EqualsNoCase(*name, section)) return line;
    from = line.end;
  }
  return std::nullopt;
}

// Where a key stands, or would go, in the file.
struct KeyPlace {
  bool section_found = false;
  // The line after which a new key of the section goes: its last key line, else its header.
  Line last_line;
  bool key_found = false;
  Line key_line;
};

KeyPlace FindKey(std::string_view text, std::string_view section, std::string_view key) {
  KeyPlace place;
  // The first section and the first key of a name are the ones that count.
  const std::optional<Line> header = FindSection(text, section);
  if (!header) return place;
  place.section_found = true;
  place.last_line = *header;
  for (size_t begin = header->end; begin < text.size();) {
    const Line line = LineAt(text, begin);
    begin = line.end;
    const std::string_view content = ContentOf(text, line);
    if (SectionName(content)) break;
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) continue;
    place.last_line = line;
    if (EqualsNoCase(Trim(content.substr(0, equals)), key)) {
      place.key_found = true;
      place.key_line = line;
      break;
    }
  }
  return place;
}

// The line of key in the section whose body starts at begin, for a read: FindKey's answer,
// found faster. Each line is compared with the key as it is read and left at the first letter
// that differs, without looking for its "=", so that a section of many lines costs little more
// than finding their ends.
std::optional<Line> FindKeyToRead(std::string_view text, size_t begin, std::string_view key) {
  // Such a key never equals the trimmed text before a line's first "=".
  if (key != Trim(key) || key.find_first_of("=\n") != std::string_view::npos) return std::nullopt;
  const char* const data = text.data();
  const size_t size = text.size();
  while (begin < size) {
    size_t at = begin;
    while (at < size && IsBlank(data[at])) ++at;
    if (at < size && data[at] == '[') {
      const Line line = LineAt(text, begin);
      if (SectionName(ContentOf(text, line))) return std::nullopt;
    }
    size_t matched = 0;
    while (matched < key.size() && at < size && FoldCase(data[at]) == FoldCase(key[matched])) {
      ++at;
      ++matched;
    }
    if (matched == key.size()) {
      while (at < size && IsBlank(data[at])) ++at;
      if (at < size && data[at] == '=') return LineAt(text, begin);
    }
    const void* feed = std::memchr(data + at, '\n', size - at);
    if (feed == nullptr) break;
    begin = static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
  }
  return std::nullopt;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : digits) {
    int digit;
    if (IsDigit(c)) {
      digit = DigitValue(c);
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

const IniProfile::Snapshot& IniProfile::Current() const {
  const std::optional<FileVersion> now = CurrentVersion(file_name_);
  if (now && snapshot_.outcome == RegularRead::kRead && snapshot_.version == *now) {
    return snapshot_;
  }
  int error = 0;
  snapshot_.outcome =
      ReadRegularFile(file_name_, kMaxSettingsFileSize, snapshot_.text, error, &snapshot_.version);
  return snapshot_;
}

std::string IniProfile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view default_value) const {
  const Snapshot& file = Current();
  // A file that is missing, cannot be read or is no regular file has no keys.
  if (file.outcome != RegularRead::kRead) return std::string(default_value);
  const std::string_view text = file.text;
  const std::optional<Line> header = FindSection(text, section);
  if (!header) return std::string(default_value);
  const std::optional<Line> line = FindKeyToRead(text, header->end, key);
  if (!line) return std::string(default_value);
  const std::string_view content = ContentOf(text, *line);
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
  // A line end would start lines of its own in the file, keys and sections that no one wrote.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw FileStepError("Unable to write to", file_name_,
                        std::string_view("a value holds a line end or a NUL"));
  }
  // Another copy of the program writing the same file goes first; this write then starts from
  // what it wrote.
  FolderLock lock;
  const std::string target = FinalTarget(file_name_).value_or(file_name_);
  if (const int error = lock.Take(DirectoryOf(target)); error != 0) {
    // Waiting too long for the other copy is said as such; the rest as any failed write.
    if (error == EWOULDBLOCK) throw FileStepError("Unable to write to", file_name_, error);
    throw FileError("Unable to write to " + file_name_);
  }
  const Snapshot& file = Current();
  if (file.outcome != RegularRead::kRead && file.outcome != RegularRead::kMissing) {
    throw FileError("Unable to write to " + file_name_);
  }
  const std::string_view text = file.text;
  const KeyPlace place = FindKey(text, section, key);

  std::string key_line(key);
  key_line += '=';
  key_line.append(value);

  std::string result;
  result.reserve(text.size() + key_line.size() + section.size() + 8);
  if (place.key_found) {
    // The line keeps its own line end; only its text changes.
    const Line& line = place.key_line;
    result.append(text.substr(0, line.begin));
    result += key_line;
    result.append(text.substr(line.content_end));
  } else if (place.section_found) {
    const Line& after = place.last_line;
    result.append(text.substr(0, after.end));
    if (after.content_end == after.end) result.append(kNewLine);
    result += key_line;
    result.append(kNewLine);
    result.append(text.substr(after.end));
  } else {
    result.append(text);
    if (!result.empty() && result.back() != '\n') result.append(kNewLine);
    result += '[';
    result.append(section);
    result += ']';
    result.append(kNewLine);
    result += key_line;
    result.append(kNewLine);
  }
  // In a folder that refuses new files the file may still be written in place: it is what this
  // profile read, under the folder's lock, that it is written over.
  const FileVersion version = ReplaceFile(
      file_name_, result,
      file.outcome == RegularRead::kRead ? std::optional<std::string_view>(text) : std::nullopt);
  snapshot_.outcome = RegularRead::kRead;
  snapshot_.version = version;
  snapshot_.text = std::move(result);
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
