/*
 * Finds the program's folder from the text of its executable path alone, without asking the file
 * system.
 */
#include "settings/ProgramFolder.h"

#include "formula/Characters.h"

namespace vorta {

std::string ProgramDir(std::string_view expected_name, std::string_view executable_path) {
  const size_t slash = executable_path.rfind('/');
  const size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  if (!EqualsNoCase(executable_path.substr(name_start), expected_name)) return std::string();
  if (slash == std::string_view::npos) return std::string();
  // For "/opt/x/app" this is "/opt/x"; a file directly under "/" gives an empty text, just as a
  // mismatch does.
  return std::string(executable_path.substr(0, slash));
}

}  // namespace vorta
