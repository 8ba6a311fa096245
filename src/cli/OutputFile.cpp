#include "cli/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "settings/FileSafety.h"

namespace vorta {
namespace {

// OutputFileRefusal of the final target, with what stands there now in existing when it exists.
int RefusalOf(const std::string& target, struct stat& existing, bool& exists) {
  exists = stat(target.c_str(), &existing) == 0;
  if (!exists) {
    if (errno != ENOENT) return errno;
    // The new file's folder has to be there: nothing is made on the way to it.
    struct stat folder;
    if (stat(DirectoryOf(target).c_str(), &folder) != 0) return errno;
    return S_ISDIR(folder.st_mode) ? 0 : ENOTDIR;
  }
  // Whatever else stands there (a device, a FIFO, someone else's file) is not ours to replace.
  if (!S_ISREG(existing.st_mode)) return kNotARegularFile;
  return WritableRegularFile(target);
}

}  // namespace

int OutputFileRefusal(const std::string& file_name) {
  const std::optional<std::string> target = FinalTarget(file_name);
  if (!target) return errno;
  struct stat existing;
  bool exists = false;
  return RefusalOf(*target, existing, exists);
}

int ReplaceOutputFile(const std::string& file_name, std::string_view bytes) {
  const std::optional<std::string> target = FinalTarget(file_name);
  if (!target) return errno;
  struct stat existing;
  bool exists = false;
  if (const int refused = RefusalOf(*target, existing, exists); refused != 0) return refused;
  // An earlier file's permissions stay.
  const std::optional<mode_t> mode =
      exists ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt;
  // Once the whole new file is in place, a folder that refuses its sync (one the user may not
  // read, say) is no failed write: the earlier file is gone and the new one can be read.
  bool in_place = false;
  const int error = ReplaceByRename(*target, bytes, mode, nullptr, &in_place);
  return in_place ? 0 : error;
}

}  // namespace vorta
