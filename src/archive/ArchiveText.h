// The archive's text: how its bytes split into lines, and the form of the lines it writes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "formula/FormulaState.h"

namespace vorta {

// Byte 26 (Ctrl-Z) ends the file for reading.
inline constexpr char kEndOfText = '\x1A';
// Every line the program writes ends so.
inline constexpr std::string_view kLineEnd = "\r\n";

struct ArchiveLines {
  std::vector<std::string_view> lines;  // each whole, without its line end
  std::size_t readable_end = 0;         // the first Ctrl-Z, or the end of the bytes
  bool last_line_open = false;          // the readable part ends inside a line
};

// Splits bytes by the reading rule: CR, CR LF and a lone LF each end a line, Ctrl-Z ends the
// file, a last line without its end is a line, an empty line is an empty formula.
ArchiveLines SplitLines(std::string_view bytes);

// A line as the program reads it: its first 100 characters. Two formulas are the same when their
// texts as read are equal, byte for byte.
inline std::string_view AsRead(std::string_view line) { return line.substr(0, kFormulaMaxLength); }

}  // namespace vorta
