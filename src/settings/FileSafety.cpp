#include "settings/FileSafety.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "formula/Characters.h"
#include "settings/FileError.h"
#include "settings/NumberText.h"

namespace vorta {
namespace {

// Linux gives up after 40 links in a row; so does the write.
constexpr int kMaxLinkHops = 40;
// Attempts at a temporary name that no one else uses.
constexpr int kTemporaryAttempts = 100;
constexpr std::string_view kTemporarySuffix = ".tmp";

FileVersion VersionOf(const struct stat& status) {
  FileVersion version;
  version.device = status.st_dev;
  version.inode = status.st_ino;
  version.size = status.st_size;
  version.modified = status.st_mtim;
  return version;
}

std::string BaseNameOf(const std::string& file_name) {
  const size_t slash = file_name.rfind('/');
  return slash == std::string::npos ? file_name : file_name.substr(slash + 1);
}

}  // namespace

std::optional<std::string> FinalTarget(const std::string& file_name) {
  std::string path = file_name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    if (static_cast<size_t>(length) >= target.size()) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    target.resize(static_cast<size_t>(length));
    // A relative link is relative to the directory that holds it.
    path = target.front() == '/' ? target : DirectoryOf(path).append("/").append(target);
  }
  errno = ELOOP;
  return std::nullopt;
}

namespace {

// Whether the program may replace the existing file: the system's answer for the user, except
// that root, whom permissions do not stop, still leaves alone a file that no one may write.
bool MayWrite(const std::string& path, const struct stat& status) {
  if (geteuid() == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Opens the existing regular file file_name for writing (with flags besides), never blocking on
// anything else; the descriptor with status filled in, or -1 with errno telling why (EINVAL for
// something that is not a regular file).
int OpenRegularForWriting(const std::string& file_name, int flags, struct stat& status) {
  const int fd = open(file_name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags);
  if (fd < 0) return -1;
  int error = 0;
  if (fstat(fd, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  } else {
    return fd;
  }
  close(fd);
  errno = error;
  return -1;
}

std::string TemporaryStem(const std::string& file_name) {
  return file_name + "." + std::to_string(getpid()) + ".";
}

// Creates a temporary file next to file_name that no one else uses; -1 when none can be created.
int CreateTemporary(const std::string& file_name, std::string& temp_name) {
  const std::string stem = TemporaryStem(file_name);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temp_name = stem + std::to_string(attempt) + std::string(kTemporarySuffix);
    const int fd = open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Reads a run of at most ten decimal digits (no sign) that fits int; nothing for anything else.
std::optional<int> PlainNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || !IsDigit(digits.front())) return std::nullopt;
  return ParseInt32(digits);
}

// The process id in a name of the form "<base>.<pid>.<n>.tmp"; nothing for any other name.
std::optional<pid_t> TemporaryOwner(std::string_view entry, std::string_view base) {
  if (entry.size() <= base.size() + 1 || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.') {
    return std::nullopt;
  }
  entry.remove_prefix(base.size() + 1);
  if (entry.size() <= kTemporarySuffix.size() ||
      entry.substr(entry.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
    return std::nullopt;
  }
  entry.remove_suffix(kTemporarySuffix.size());
  const size_t dot = entry.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::optional<int> pid = PlainNumber(entry.substr(0, dot));
  if (!pid || *pid <= 0 || !PlainNumber(entry.substr(dot + 1))) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// Removes path and, when it is a folder, all it holds; links are removed, never followed.
void RemoveTree(const std::string& path) {
  nftw(
      path.c_str(),
      [](const char* name, const struct stat*, int, FTW*) {
        (void)remove(name);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

// What a stale entry may be: a temporary file, or a run's folder.
enum class Leftover { kFile, kFolder };

// Removes the entries "<base>.<pid>.<n>.tmp" of directory of the kind given whose process no
// longer runs.
int RemoveStaleIn(const std::string& directory, std::string_view base, Leftover kind) {
  DIR* entries = opendir(directory.c_str());
  if (entries == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(entries)) {
    const std::optional<pid_t> owner = TemporaryOwner(entry->d_name, base);
    if (!owner) continue;
    // A live process may be writing it; EPERM also means that one lives. A file with this
    // process's id is stale (see RemoveStaleTemporaries); a folder with it may be this run's own.
    const bool own = *owner == getpid();
    if (own ? kind == Leftover::kFolder : (kill(*owner, 0) == 0 || errno != ESRCH)) continue;
    struct stat status;
    if (fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (kind == Leftover::kFile) {
      if (S_ISREG(status.st_mode) && unlinkat(dirfd(entries), entry->d_name, 0) == 0) ++removed;
    } else if (S_ISDIR(status.st_mode) && status.st_uid == geteuid()) {
      RemoveTree(directory + "/" + entry->d_name);
      ++removed;
    }
  }
  closedir(entries);
  return removed;
}

// Removes the stale temporary files of file_name in its own directory.
int RemoveStaleBeside(const std::string& file_name) {
  return RemoveStaleIn(DirectoryOf(file_name), BaseNameOf(file_name), Leftover::kFile);
}

// Appends what is left in fd to text, never beyond max_bytes in all; 0 or the errno value
// (EFBIG when there is more).
int ReadAll(int fd, std::size_t max_bytes, std::string& text) {
  char buffer[65536];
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

bool FileVersion::operator==(const FileVersion& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<FileVersion> CurrentVersion(const std::string& file_name) {
  struct stat status;
  if (stat(file_name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return VersionOf(status);
}

RegularRead ReadRegularFile(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                            int& error, FileVersion* version) {
  bytes.clear();
  error = 0;
  // Looking first means a device is never opened (opening some has effects of its own); the
  // check on the open file below closes the gap in between, and O_NONBLOCK keeps a FIFO that
  // took the file's place meanwhile from blocking the open.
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
  if (outcome != RegularRead::kRead) {
    bytes.clear();
    bytes.shrink_to_fit();
  } else if (version != nullptr) {
    *version = VersionOf(status);
  }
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

int ReplaceByRename(const std::string& file_name, std::string_view content,
                    std::optional<mode_t> mode, FileVersion* version, bool* in_place) {
  std::string temp_name;
  const int fd = CreateTemporary(file_name, temp_name);
  if (fd < 0) return errno;
  if (mode) (void)fchmod(fd, *mode);
  struct stat written_status;
  int error = 0;
  if (!WriteAll(fd, content) || fsync(fd) != 0 ||
      (version != nullptr && fstat(fd, &written_status) != 0)) {
    error = errno;
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp_name.c_str(), file_name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp_name.c_str());
    return error;
  }
  if (version != nullptr) *version = VersionOf(written_status);
  if (in_place != nullptr) *in_place = true;
  return SyncDirectory(DirectoryOf(file_name)) ? 0 : errno;
}

int OverwriteInPlace(const std::string& file_name, std::string_view content,
                     std::string_view previous, FileVersion* version) {
  struct stat status;
  const int fd = OpenRegularForWriting(file_name, 0, status);
  if (fd < 0) return errno;
  const auto put = [fd](std::string_view bytes) {
    return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
           ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
  };
  int error = 0;
  if (!put(content)) {
    error = errno;
    (void)put(previous);
  } else if (version != nullptr && fstat(fd, &status) == 0) {
    *version = VersionOf(status);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

FileVersion ReplaceFile(const std::string& file_name, std::string_view content,
                        std::optional<std::string_view> previous) {
  const FileError failure("Unable to write to " + file_name);
  const std::optional<std::string> target = FinalTarget(file_name);
  if (!target) throw failure;
  struct stat existing;
  const bool exists = stat(target->c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) throw failure;
  if (exists && (!S_ISREG(existing.st_mode) || !MayWrite(*target, existing))) throw failure;

  // Keeping the old file's permissions is a courtesy, not part of the write.
  const std::optional<mode_t> mode =
      exists ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt;
  FileVersion version;
  const int error = ReplaceByRename(*target, content, mode, &version);
  if (error == 0) return version;
  if (error == EACCES && exists && previous &&
      OverwriteInPlace(*target, content, *previous, &version) == 0) {
    return version;
  }
  throw failure;
}

int WritableRegularFile(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return EINVAL;
  return MayWrite(path, status) ? 0 : EACCES;
}

int AppendToFile(const std::string& file_name, std::string_view bytes) {
  struct stat status;
  const int fd = OpenRegularForWriting(file_name, O_APPEND, status);
  if (fd < 0) return errno;
  int error = 0;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
    error = errno;
    // Nothing of a failed append stays: the file ends where it ended.
    if (ftruncate(fd, status.st_size) == 0) (void)fsync(fd);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor releases the lock
}

int FolderLock::Take(const std::string& directory, int wait_ms) {
  if (fd_ >= 0) return 0;
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder the user may enter but not list cannot be locked; its files are written unlocked,
  // as they always were.
  if (fd < 0) return errno == EACCES ? 0 : errno;
  constexpr int kPauseMs = 10;
  for (int waited = 0;; waited += kPauseMs) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return 0;
    }
    const int error = errno;
    if ((error != EWOULDBLOCK && error != EINTR) || waited >= wait_ms) {
      close(fd);
      return error;
    }
    const timespec pause{0, kPauseMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

std::optional<std::string> CreateTemporaryBeside(const std::string& file_name) {
  const std::optional<std::string> target = FinalTarget(file_name);
  if (!target) return std::nullopt;
  std::string temp_name;
  const int fd = CreateTemporary(*target, temp_name);
  if (fd < 0) return std::nullopt;
  // Nothing was written: a failing close loses nothing.
  close(fd);
  return temp_name;
}

int RemoveStaleTemporaries(const std::string& file_name) {
  int removed = RemoveStaleBeside(file_name);
  const std::optional<std::string> target = FinalTarget(file_name);
  if (target && *target != file_name) removed += RemoveStaleBeside(*target);
  return removed;
}

std::string SystemTemporaryFolder() {
  const char* folder = getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

RunFolder::RunFolder(const std::string& directory, const std::string& stem) {
  const std::string name_stem = directory + "/" + TemporaryStem(stem);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string name = name_stem + std::to_string(attempt) + std::string(kTemporarySuffix);
    if (mkdir(name.c_str(), 0700) == 0) {
      path_ = std::move(name);
      return;
    }
    if (errno != EEXIST) return;
  }
}

RunFolder::~RunFolder() {
  if (!path_.empty()) RemoveTree(path_);
}

int RemoveStaleRunFolders(const std::string& directory, const std::string& stem) {
  return RemoveStaleIn(directory, stem, Leftover::kFolder);
}

}  // namespace vorta
