#include "cli/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "settings/FileSafety.h"

namespace vorta {

int ReplaceOutputFile(const std::string& file_name, std::string_view bytes) {
  const std::optional<std::string> target = FinalTarget(file_name);
  if (!target) return ELOOP;
  struct stat existing;
  const bool exists = stat(target->c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists) {
    // Whatever else stands there (a device, a FIFO, someone else's file) is not ours to replace.
    if (!S_ISREG(existing.st_mode)) return kNotARegularFile;
    if (const int refused = WritableRegularFile(*target); refused != 0) return refused;
  }
  // An earlier file's permissions stay.
  const std::optional<mode_t> mode =
      exists ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt;
  return ReplaceByRename(*target, bytes, mode);
}

}  // namespace vorta
