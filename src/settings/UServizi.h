// Small routines shared by the program (the pure ones; the platform ones live in platform/).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorta {

// Groups the digits of a valid int32 text with "." in threes, keeping its sign; any other text
// comes back unchanged.
std::string GroupDigits(std::string_view text);

// The first p + count characters, p being the 1-based position of the first comma (0 if none).
std::string CutDecimals(std::string_view text, uint8_t count);

// The directory of executable_path (without the trailing separator) when its file name equals
// expected_name ignoring case; otherwise an empty text.
std::string ProgramDir(std::string_view expected_name, std::string_view executable_path);

}  // namespace vorta
