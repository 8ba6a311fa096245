#include "cli/OutputFile.h"

#include <sys/stat.h>

#include <optional>

#include "settings/FileSafety.h"

namespace vorta {

int ReplaceOutputFile(const std::string& file_name, std::string_view bytes) {
  // An earlier file's permissions stay.
  struct stat existing;
  const std::optional<mode_t> mode = stat(file_name.c_str(), &existing) == 0
                                         ? std::optional<mode_t>(existing.st_mode & 07777)
                                         : std::nullopt;
  return ReplaceByRename(file_name, bytes, mode);
}

}  // namespace vorta
