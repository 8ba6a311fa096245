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
// The line end of a file that has none yet.
constexpr std::string_view kNewLine = "\r\n";
// An editor's UTF-8 byte-order mark: not part of the first line, and kept by a write.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF at or after from, or the end of the text. A byte loop rather than a search
// for LF alone: a file with CR line ends may have no LF at all.
size_t BreakAt(std::string_view text, size_t from) {
  while (from < text.size() && !IsLineBreak(text[from])) ++from;
  return from;
}

// The first byte at or after from that is no CR or LF. It always begins a line: a CR that
// anything but CR or LF follows is a line end of its own.
size_t SkipBreaks(std::string_view text, size_t from) {
  while (from < text.size() && IsLineBreak(text[from])) ++from;
  return from;
}

// One line of the file: [begin, content_end) is its text, [content_end, end) its line end. A line
// ends at LF, at CR LF or at a lone CR; a run of CR before an LF is one line end (a CR LF file
// that went through a text-mode copy). A last line may have none.
struct Line {
  size_t begin = 0;
  size_t content_end = 0;
  size_t end = 0;
};

Line LineAt(std::string_view text, size_t begin) {
  const size_t stop = BreakAt(text, begin);
  if (stop == text.size()) return {begin, stop, stop};
  size_t end = stop + 1;
  if (text[stop] == '\r') {
    size_t after_run = end;
    while (after_run < text.size() && text[after_run] == '\r') ++after_run;
    if (after_run < text.size() && text[after_run] == '\n') end = after_run + 1;
  }
  return {begin, stop, end};
}

std::string_view ContentOf(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.content_end - line.begin);
}

std::string_view LineEndOf(std::string_view text, const Line& line) {
  return text.substr(line.content_end, line.end - line.content_end);
}

// The line end the file uses: its first one, or CR LF while it has none.
std::string_view FileLineEnd(std::string_view text) {
  const Line first = LineAt(text, 0);
  return first.end > first.content_end ? LineEndOf(text, first) : kNewLine;
}

// The line end of the text's last line; empty when it has none.
std::string_view LastLineEnd(std::string_view text) {
  if (text.empty() || !IsLineBreak(text.back())) return {};
  size_t begin = text.size() - 1;
  if (text.back() == '\n') {
    while (begin > 0 && text[begin - 1] == '\r') --begin;
  }
  return text.substr(begin);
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
    if (begin > 0 && !IsLineBreak(text[begin - 1])) {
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
  // Empty lines hold no key, and a long run of them is passed over at once.
  for (size_t begin = SkipBreaks(text, header->end); begin < text.size();) {
    const Line line = LineAt(text, begin);
    begin = SkipBreaks(text, line.end);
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
  if (key != Trim(key) || key.find_first_of("=\r\n") != std::string_view::npos) {
    return std::nullopt;
  }
  const char* const data = text.data();
  const size_t size = text.size();
  for (begin = SkipBreaks(text, begin); begin < size;) {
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
    begin = SkipBreaks(text, BreakAt(text, at));
  }
  return std::nullopt;
}

// The file's text without a byte-order mark at its start.
std::string_view Body(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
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
  const std::string_view text = Body(file.text);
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
  constexpr std::string_view kLineEndOrNul("\r\n\0", 3);
  if (value.find_first_of(kLineEndOrNul) != std::string_view::npos) {
    throw FileStepError("Unable to write to", file_name_,
                        std::string_view("a value holds a line end or a NUL"));
  }
  if (section.find_first_of(kLineEndOrNul) != std::string_view::npos ||
      key.find_first_of(kLineEndOrNul) != std::string_view::npos) {
    throw FileStepError("Unable to write to", file_name_,
                        std::string_view("a name holds a line end or a NUL"));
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
  // A byte-order mark stays where it is; the lines are those after it.
  const std::string_view whole = file.text;
  const std::string_view text = Body(whole);
  const KeyPlace place = FindKey(text, section, key);

  std::string key_line(key);
  key_line += '=';
  key_line.append(value);

  // Added lines end as the line they follow; after a last line without one, as the first line.
  const std::string_view file_line_end = FileLineEnd(text);
  std::string result;
  result.reserve(whole.size() + key_line.size() + section.size() + 3 * file_line_end.size() + 2);
  result.append(whole.substr(0, whole.size() - text.size()));
  if (place.key_found) {
    // The line keeps its own line end; only its text changes.
    const Line& line = place.key_line;
    result.append(text.substr(0, line.begin));
    result += key_line;
    result.append(text.substr(line.content_end));
  } else if (place.section_found) {
    const Line& after = place.last_line;
    const std::string_view line_end =
        after.end > after.content_end ? LineEndOf(text, after) : file_line_end;
    result.append(text.substr(0, after.end));
    if (after.end == after.content_end) result.append(line_end);
    result += key_line;
    result.append(line_end);
    result.append(text.substr(after.end));
  } else {
    const std::string_view last_end = LastLineEnd(text);
    const std::string_view line_end = last_end.empty() ? file_line_end : last_end;
    result.append(text);
    if (!text.empty() && last_end.empty()) result.append(line_end);
    result += '[';
    result.append(section);
    result += ']';
    result.append(line_end);
    result += key_line;
    result.append(line_end);
  }
  // In a folder that refuses new files the file may still be written in place: it is what this
  // profile read, under the folder's lock, that it is written over.
  const FileVersion version = ReplaceFile(
      file_name_, result,
      file.outcome == RegularRead::kRead ? std::optional<std::string_view>(whole) : std::nullopt);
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
