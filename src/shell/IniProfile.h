// The settings file in INI form: read a key with a default, write a key in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorta {

// Section and key names match without case; values are trimmed and read up to 1023 characters.
// The file is never held open: each call reads it (or rewrites it) whole. Text is bytes.
class IniProfile {
 public:
  explicit IniProfile(std::string file_name);

  const std::string& FileName() const { return file_name_; }

  // The value of key in section, or default_value when the file, section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // Decimal, "0x"/"0X" hex (value longer than two characters) or "$" hex; else default_value.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  // Read as an integer with 1 or 0 as the default; any non-zero integer is true.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Replaces the key's value where it stands, or adds the key (and its section); every other line
  // stays byte for byte. The file is replaced atomically. Throws FileError "Unable to write to
  // <file name>" when it cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::string file_name_;
};

}  // namespace vorta
