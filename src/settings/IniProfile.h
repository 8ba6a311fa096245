// The settings file in INI form: read a key with a default, write a key in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/FileSafety.h"

namespace vorta {

// The largest settings file read: far beyond any real one, and a bound on the memory a read
// takes. A larger file reads as one that cannot be read and is never replaced.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{128} << 20;

// Section and key names match without case (ASCII); values are trimmed of blanks (space, tab)
// and read up to 1023 characters. A line ends at CR LF, at a lone LF or at a lone CR, and a run of
// CR before an LF is one line end, so no value holds a CR. A UTF-8 byte-order mark at the start is
// not part of the first line. The first section and the first key of a name count. Text is bytes.
// The file is never held open. Each call looks at the file afresh; its text is read again only when
// the file has changed since it was last read or written (another file, size or modification time),
// so a load of many keys reads it once. Anything that is not a regular file reads as a missing
// file.
class IniProfile {
 public:
  explicit IniProfile(std::string file_name);

  const std::string& FileName() const { return file_name_; }

  // The value of key in section, or default_value when the file, section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // Decimal int32 with optional sign, "0x"/"0X" hex (value longer than two characters) or "$"
  // hex; else default_value. Hex gives the 32 bits as int32 ("0x8000000F" is -2147483633); hex
  // beyond 32 bits, or a sign before it, gives default_value.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  // Read as an integer with 1 or 0 as the default; any non-zero integer is true.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Replaces the key's line where it stands (keeping its line end), or adds the key after the
  // section's last key line, or adds section and key at the end of the file, which is created
  // when missing. An added line ends as the line it follows, else as the file's first line, and
  // in CR LF in a file without line ends. Every other byte stays as it was, a byte-order mark
  // included; the value is written as given. The file is replaced atomically (through a symbolic
  // link, its target). Throws FileError "Unable to write to <file name>" when it cannot be read
  // or written, is not a regular file or may not be written by the user, and for a value, section
  // or key that holds CR, LF or NUL; the file is then as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  // The file as this profile last read or wrote it.
  struct Snapshot {
    RegularRead outcome = RegularRead::kMissing;
    FileVersion version;
    std::string text;
  };
  // The snapshot of the file as it is now, read again when the file has changed.
  const Snapshot& Current() const;

  std::string file_name_;
  mutable Snapshot snapshot_;
};

}  // namespace vorta
