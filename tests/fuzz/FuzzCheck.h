// What the fuzz targets share: the input as text, a readable form of bytes, and the stop on a
// broken rule (libFuzzer keeps the input that caused it; the corpus replay fails on it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vorta::fuzz {

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Bytes as a C string literal would write them, so that a report shows control bytes too.
inline std::string Visible(std::string_view bytes) {
  std::string shown = "\"";
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      shown += escape;
    }
  }
  return shown + "\"";
}

// Reports a broken rule with what the input was and stops the process.
[[noreturn]] inline void Broken(const std::string& rule, std::string_view input,
                                const std::string& detail) {
  std::fprintf(stderr, "broken: %s\n  input: %s\n  %s\n", rule.c_str(), Visible(input).c_str(),
               detail.c_str());
  std::abort();
}

}  // namespace vorta::fuzz
