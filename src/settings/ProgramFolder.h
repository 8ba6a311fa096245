// The folder of the running program, known by its executable's name.
#pragma once

#include <string>
#include <string_view>

namespace vorta {

// The directory of executable_path (without the trailing separator) when its file name equals
// expected_name ignoring case; otherwise an empty text.
std::string ProgramDir(std::string_view expected_name, std::string_view executable_path);

}  // namespace vorta
