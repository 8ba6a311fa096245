#include "settings/FileSafety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/FileError.h"

namespace vorta {
namespace {

// Creates a temporary file next to file_name that no one else uses; -1 when none can be created.
int CreateTemporary(const std::string& file_name, std::string& temp_name) {
  const std::string stem = file_name + "." + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = stem + std::to_string(attempt) + ".tmp";
    const int fd = open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& file_name, std::string& text) {
  text.clear();
  const int fd = open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kFailed;
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      close(fd);
      text.clear();
      return ReadOutcome::kFailed;
    }
  }
  close(fd);
  return ReadOutcome::kRead;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = write(fd, data.data(), data.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

std::string DirectoryOf(const std::string& file_name) {
  const size_t slash = file_name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file_name.substr(0, slash);
}

bool SyncDirectory(const std::string& directory) {
  const int dir_fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return false;
  const bool synced = fsync(dir_fd) == 0;
  close(dir_fd);
  return synced;
}

void ReplaceFile(const std::string& file_name, std::string_view content) {
  const FileError failure("Unable to write to " + file_name);
  std::string temp_name;
  const int fd = CreateTemporary(file_name, temp_name);
  if (fd < 0) throw failure;
  struct stat target;
  if (stat(file_name.c_str(), &target) == 0) {
    // Keeping the old file's permissions is a courtesy, not part of the write.
    (void)fchmod(fd, target.st_mode & 07777);
  }
  const bool written = WriteAll(fd, content) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temp_name.c_str(), file_name.c_str()) != 0) {
    unlink(temp_name.c_str());
    throw failure;
  }
  if (!SyncDirectory(DirectoryOf(file_name))) throw failure;
}

}  // namespace vorta
