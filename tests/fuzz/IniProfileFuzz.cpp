// The settings file on any content: what the reader finds is what a plain reading of the lines
// finds; a write then reads back as written, changes no other key, keeps every other line, the
// byte-order mark and the file's kinds of line end, and writing the same again changes nothing.
//
// Input: the file's bytes, then NUL, section, NUL, key, NUL, value. With fewer than three NULs the
// whole input is the file and the write is "[OPZIONI] SpazioX=0,1".
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "settings/FileError.h"
#include "settings/IniProfile.h"
#include "support/TempDir.h"

namespace vorta::fuzz {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool StartsWithMark(std::string_view file) {
  return file.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

struct FileLine {
  std::string_view text;
  std::string_view end;  // empty for a last line without one
};

// The lines after a byte-order mark at the start. A line ends at LF, CR LF or a lone CR; all the
// CRs right before an LF belong to its line end.
std::vector<FileLine> LinesOf(std::string_view file) {
  if (StartsWithMark(file)) file.remove_prefix(kByteOrderMark.size());
  std::vector<FileLine> lines;
  while (!file.empty()) {
    const std::size_t stop = file.find_first_of("\r\n");
    if (stop == std::string_view::npos) {
      lines.push_back({file, {}});
      break;
    }
    std::size_t end = stop + 1;
    const std::size_t after_crs = file.find_first_not_of('\r', stop);
    if (file[stop] == '\r' && after_crs != std::string_view::npos && file[after_crs] == '\n') {
      end = after_crs + 1;
    }
    lines.push_back({file.substr(0, stop), file.substr(stop, end - stop)});
    file.remove_prefix(end);
  }
  return lines;
}

std::vector<std::string_view> LineTexts(std::string_view file) {
  std::vector<std::string_view> texts;
  for (const FileLine& line : LinesOf(file)) texts.push_back(line.text);
  return texts;
}

// The kinds of line end the file uses.
std::set<std::string_view> LineEndsOf(std::string_view file) {
  std::set<std::string_view> ends;
  for (const FileLine& line : LinesOf(file)) {
    if (!line.end.empty()) ends.insert(line.end);
  }
  return ends;
}

// "[name]", blanks allowed around it and around the name; what follows the "]" does not count.
std::optional<std::string_view> Header(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trimmed(line.substr(1, close - 1));
}

struct Name {
  std::string section;
  std::string key;
};

// Every section and key name the file uses.
std::vector<Name> NamesIn(const std::vector<std::string_view>& lines) {
  std::vector<Name> names;
  std::optional<std::string_view> section;
  for (const std::string_view line : lines) {
    if (const std::optional<std::string_view> header = Header(line)) {
      section = header;
    } else if (section && line.find('=') != std::string_view::npos) {
      names.push_back(
          {std::string(*section), std::string(Trimmed(line.substr(0, line.find('='))))});
    }
  }
  return names;
}

// The line that holds the key: in the first section of its name, the first line of the key.
std::optional<std::size_t> PlainLine(const std::vector<std::string_view>& lines, const Name& name) {
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> header = Header(lines[i]);
    if (inside) {
      if (header) return std::nullopt;
      const std::size_t equals = lines[i].find('=');
      if (equals != std::string_view::npos &&
          SameNoCase(Trimmed(lines[i].substr(0, equals)), name.key)) {
        return i;
      }
    } else if (header && SameNoCase(*header, name.section)) {
      inside = true;
    }
  }
  return std::nullopt;
}

// The key's value, trimmed and cut to 1023 characters.
std::optional<std::string> PlainValue(const std::vector<std::string_view>& lines,
                                      const Name& name) {
  const std::optional<std::size_t> line = PlainLine(lines, name);
  if (!line) return std::nullopt;
  const std::string_view text = lines[*line];
  return std::string(Trimmed(text.substr(text.find('=') + 1)).substr(0, 1023));
}

// Names that a line of their own holds unchanged: nothing the reader would trim or take for a
// header or an equals sign (a line break is refused before).
bool Writable(const Name& name) {
  const auto plain_name = [](std::string_view text, std::string_view forbidden) {
    return Trimmed(text) == text && text.find_first_of(forbidden) == std::string_view::npos;
  };
  return plain_name(name.section, "]") && plain_name(name.key, "=") &&
         (name.key.empty() || name.key.front() != '[');
}

const std::string& SettingsFile() {
  static const test::TempDir directory;
  static const std::string file_name = directory.File("Vorta.Ini");
  return file_name;
}

constexpr std::string_view kMissing = "\x01(missing)";

std::string ProgramValue(const IniProfile& profile, const Name& name) {
  return profile.ReadString(name.section, name.key, kMissing);
}

void CheckReader(const IniProfile& profile, std::string_view input, const std::string& file,
                 const std::vector<Name>& names) {
  const std::vector<std::string_view> lines = LineTexts(file);
  for (const Name& name : names) {
    const std::string expected = PlainValue(lines, name).value_or(std::string(kMissing));
    const std::string found = ProgramValue(profile, name);
    if (found != expected) {
      Broken("the reader finds what the plain reading finds", input,
             "[" + name.section + "] " + name.key + ": reader " + Visible(found) +
                 ", plain reading " + Visible(expected) + "; file " + Visible(file));
    }
  }
}

}  // namespace
}  // namespace vorta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorta::fuzz;
  using vorta::test::ReadBytes;
  using vorta::test::WriteBytes;
  const std::string_view input = AsText(data, size);

  std::string_view file = input;
  Name target{"OPZIONI", "SpazioX"};
  std::string_view value = "0,1";
  const std::size_t third = input.rfind('\0');
  const std::size_t second = third == 0 || third == std::string_view::npos
                                 ? std::string_view::npos
                                 : input.rfind('\0', third - 1);
  const std::size_t first = second == 0 || second == std::string_view::npos
                                ? std::string_view::npos
                                : input.rfind('\0', second - 1);
  if (first != std::string_view::npos) {
    file = input.substr(0, first);
    target = {std::string(input.substr(first + 1, second - first - 1)),
              std::string(input.substr(second + 1, third - second - 1))};
    value = input.substr(third + 1);
  }

  const std::string& file_name = SettingsFile();
  WriteBytes(file_name, std::string(file));
  vorta::IniProfile profile(file_name);
  const std::string before(file);
  std::vector<Name> names = NamesIn(LineTexts(before));
  if (names.size() > 64) names.resize(64);
  names.push_back(target);
  CheckReader(profile, input, before, names);

  // A line end would start lines of its own: such a value or name is refused and the file left
  // alone.
  const auto breaks = [](std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
  };
  const bool line_end = breaks(value) || breaks(target.section) || breaks(target.key);
  try {
    profile.WriteString(target.section, target.key, value);
    if (line_end) {
      Broken("a value or name with a line end is refused", input,
             Visible(target.section) + " " + Visible(target.key) + " " + Visible(value));
    }
  } catch (const vorta::FileError& error) {
    if (!line_end) {
      Broken("a write to a regular file in a private folder works", input, error.what());
    }
  }
  const std::string after = ReadBytes(file_name);
  if (line_end) {
    if (after != before) Broken("a refused write changes nothing", input, Visible(after));
    return 0;
  }
  CheckReader(profile, input, after, names);
  if (StartsWithMark(after) != StartsWithMark(before)) {
    Broken("a write keeps the byte-order mark, and adds none", input, "file " + Visible(after));
  }
  // Added lines end as lines of the file do; in a file without line ends, in CR LF.
  const std::set<std::string_view> old_ends = LineEndsOf(before);
  for (const std::string_view end : LineEndsOf(after)) {
    if (old_ends.count(end) == 0 && (!old_ends.empty() || end != "\r\n")) {
      Broken("a write ends lines as the file does", input,
             "new line end " + Visible(end) + "; file " + Visible(after));
    }
  }
  if (!Writable(target)) return 0;

  const std::string written = ProgramValue(profile, target);
  if (written != std::string(Trimmed(value).substr(0, 1023))) {
    Broken("a written key reads back as written", input,
           "read back " + Visible(written) + "; file " + Visible(after));
  }
  const std::vector<std::string_view> old_lines = LineTexts(before);
  const std::vector<std::string_view> new_lines = LineTexts(after);
  for (const Name& name : names) {
    if (SameNoCase(name.section, target.section) && SameNoCase(name.key, target.key)) continue;
    if (PlainValue(old_lines, name) != PlainValue(new_lines, name)) {
      Broken("a write changes no other key", input,
             "[" + name.section + "] " + name.key + " changed; file " + Visible(after));
    }
  }
  // The old lines, all but the one replaced, stand in the new file in their order.
  const std::optional<std::size_t> replaced = PlainLine(old_lines, target);
  std::size_t next = 0;
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    if (replaced == i) continue;
    while (next < new_lines.size() && new_lines[next] != old_lines[i]) ++next;
    if (next == new_lines.size()) {
      Broken("a write keeps every other line", input,
             "line " + Visible(old_lines[i]) + " is gone; file " + Visible(after));
    }
    ++next;
  }
  profile.WriteString(target.section, target.key, value);
  if (ReadBytes(file_name) != after) {
    Broken("writing the same again changes nothing", input, "file " + Visible(after));
  }
  return 0;
}
