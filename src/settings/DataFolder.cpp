#include "settings/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "settings/FileError.h"
#include "settings/PlotSettings.h"

namespace vorta {
namespace {

// A variable that names a folder: set, not empty, absolute. Trailing separators are dropped so
// that the messages show the path once, as the user would write it.
std::optional<std::string> AbsoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  std::string folder = *value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? folder + name : folder + "/" + name;
}

}  // namespace

std::string ChooseDataFolder(const std::string& program_dir, const ProgramFolderFacts& facts,
                             const UserFolderVariables& variables) {
  if (facts.writable || facts.holds_settings) return program_dir;
  if (const auto data_home = AbsoluteFolder(variables.xdg_data_home)) {
    return Joined(*data_home, kUserFolderName);
  }
  if (const auto home = AbsoluteFolder(variables.home)) {
    return Joined(*home, std::string(".local/share/") + kUserFolderName);
  }
  const std::string why = !variables.home || variables.home->empty()
                              ? "HOME is not set"
                              : "HOME (" + *variables.home + ") is not an absolute path";
  throw FileStepError("Unable to keep Vorta.Ini and Vorta.Dat in", program_dir,
                      "the folder cannot be written to, and " + why);
}

std::string DataFolderOf(const std::string& program_dir) {
  ProgramFolderFacts facts;
  // Creating, renaming and removing files in a folder takes both rights on it.
  facts.writable = access(program_dir.c_str(), W_OK | X_OK) == 0;
  struct stat ignored;
  facts.holds_settings =
      lstat((program_dir + "/" + std::string(kIniFileName)).c_str(), &ignored) == 0;
  return ChooseDataFolder(program_dir, facts, {Variable("XDG_DATA_HOME"), Variable("HOME")});
}

std::string PreparedDataFolder(const std::string& program_dir) {
  std::string folder = DataFolderOf(program_dir);
  if (folder == program_dir) return folder;
  // Each missing folder on the way, as the base directory rules ask: mode 0700.
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string step = folder.substr(0, end);
    if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
      throw FileStepError("Unable to create directory", folder, errno);
    }
    if (end == std::string::npos) break;
  }
  struct stat made;
  if (stat(folder.c_str(), &made) != 0) {
    throw FileStepError("Unable to create directory", folder, errno);
  }
  if (!S_ISDIR(made.st_mode)) throw FileStepError("Unable to create directory", folder, ENOTDIR);
  return folder;
}

}  // namespace vorta
