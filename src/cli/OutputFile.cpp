#include "cli/OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "settings/FileSafety.h"

namespace vorta {

int ReplaceOutputFile(const std::string& file_name, std::string_view bytes) {
  // Beside the target, so that the rename stays within one file system.
  const std::string temporary = file_name + ".vorta-" + std::to_string(getpid()) + ".tmp";
  if (const int error = WriteNewFile(temporary, bytes, file_name); error != 0) return error;
  if (std::rename(temporary.c_str(), file_name.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return error;
  }
  return SyncDirectory(DirectoryOf(file_name)) ? 0 : errno;
}

}  // namespace vorta
