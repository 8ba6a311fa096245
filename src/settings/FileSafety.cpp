#include "settings/FileSafety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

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

// Appends what is left in fd to text, never beyond max_bytes in all; 0 or the errno value
// (EFBIG when there is more).
int ReadAll(int fd, std::size_t max_bytes, std::string& text) {
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      if (static_cast<std::size_t>(got) > max_bytes - text.size()) return EFBIG;
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

}  // namespace

ReadOutcome ReadWholeFile(const std::string& file_name, std::string& text) {
  text.clear();
  const int fd = open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kFailed;
  const bool read_all = ReadAll(fd, text.max_size(), text) == 0;
  close(fd);
  if (read_all) return ReadOutcome::kRead;
  text.clear();
  return ReadOutcome::kFailed;
}

RegularRead ReadRegularFile(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                            int& error) {
  bytes.clear();
  error = 0;
  // Looking first means a device is never opened (opening some has effects of its own); the
  // check on the open file below closes the gap in between.
  struct stat status;
  if (stat(file_name.c_str(), &status) != 0) {
    if (errno == ENOENT) return RegularRead::kMissing;
    error = errno;
    return RegularRead::kFailed;
  }
  if (!S_ISREG(status.st_mode)) return RegularRead::kNotRegular;
  const int fd = open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return RegularRead::kMissing;
    error = errno;
    return RegularRead::kFailed;
  }
  RegularRead outcome = RegularRead::kRead;
  if (fstat(fd, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    outcome = RegularRead::kNotRegular;
  } else if (static_cast<uint64_t>(status.st_size) > max_bytes) {
    error = EFBIG;
  } else {
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    error = ReadAll(fd, max_bytes, bytes);
  }
  close(fd);
  if (error != 0) outcome = RegularRead::kFailed;
  if (outcome != RegularRead::kRead) bytes.clear();
  return outcome;
}

int WriteNewFile(const std::string& file_name, std::string_view bytes,
                 const std::string& mode_source) {
  if (unlink(file_name.c_str()) != 0 && errno != ENOENT) return errno;
  const int fd =
      open(file_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  struct stat source;
  if (stat(mode_source.c_str(), &source) == 0) (void)fchmod(fd, source.st_mode & 07777);
  int error = 0;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlink(file_name.c_str());
  return error;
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
  const int sync_error = errno;
  close(dir_fd);
  errno = sync_error;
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
