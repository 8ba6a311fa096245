// Where the program keeps Vorta.Ini, Vorta.Dat and the files made beside them (Vorta.Old,
// Vorta.New, the temporaries): its own folder when the user may write there or already keeps
// his settings there (a portable copy, an install of his own); else, as for a copy installed for
// every user, a folder of the user's, $XDG_DATA_HOME/vorta (~/.local/share/vorta by default).
#pragma once

#include <optional>
#include <string>

namespace vorta {

// What the decision looks at in the program's folder.
struct ProgramFolderFacts {
  bool writable = false;        // the user may create and replace files in it
  bool holds_settings = false;  // Vorta.Ini is there
};

// The variables of the user's environment that name his folders; nothing when unset.
struct UserFolderVariables {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
};

// The name of the user's folder under the data home.
inline constexpr char kUserFolderName[] = "vorta";

// The folder for program_dir (the executable's folder, no trailing separator). XDG_DATA_HOME
// counts only as an absolute path (a relative or empty one is ignored, as the base directory
// rules say); HOME then has to be one. Throws FileError naming program_dir when the program's
// folder is out and neither variable names a folder.
std::string ChooseDataFolder(const std::string& program_dir, const ProgramFolderFacts& facts,
                             const UserFolderVariables& variables);

// The same for this process: the facts from the file system as the real user sees it, the
// variables from the environment. Creates nothing.
std::string DataFolderOf(const std::string& program_dir);

// DataFolderOf, with the user's folder and any missing folder above it created (mode 0700) when
// it is not there yet; throws FileError naming the folder when that fails.
std::string PreparedDataFolder(const std::string& program_dir);

}  // namespace vorta
