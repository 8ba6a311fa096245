/*
 * Cuts the archive's bytes into lines in one forward pass; the lines are views into bytes, which
 * must outlive them.
 */
#include "archive/ArchiveText.h"

#include <algorithm>

namespace vorta {

ArchiveLines SplitLines(std::string_view bytes) {
  ArchiveLines result;
  // Without a Ctrl-Z, find gives npos, the largest size, and min takes the whole length.
  result.readable_end = std::min(bytes.find(kEndOfText), bytes.size());
  const std::string_view text = bytes.substr(0, result.readable_end);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      result.lines.push_back(text.substr(start));
      result.last_line_open = true;
      break;
    }
    result.lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
    // "A\r\n\nB" gives "A", an empty line and "B", left open.
    if (text[stop] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return result;
}

}  // namespace vorta
