// File steps that never leave a half-written file: whole-file reads and atomic replacement,
// with POSIX calls (not buffered streams, whose late failures can go unreported).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vorta {

// The largest file read whole: far beyond any settings file or archive, and a bound on the
// memory a read may take.
inline constexpr std::size_t kMaxWholeFileSize = std::size_t{128} << 20;

enum class ReadOutcome {
  kRead,        // text holds the whole file
  kMissing,     // no file of that name
  kNotRegular,  // a directory, FIFO, device or socket (also through a link): never read
  kFailed,      // a regular file that cannot be read, or one larger than kMaxWholeFileSize
};

// Tells one state of a file from another: which file it is, its size and its last change.
struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileVersion& other) const;
  bool operator!=(const FileVersion& other) const { return !(*this == other); }
};

// The version of the regular file that file_name names now (links followed); nothing when it is
// missing or not a regular file. Opens nothing.
std::optional<FileVersion> CurrentVersion(const std::string& file_name);

// Reads the whole file into text (bytes as they are), never blocking on a FIFO or a device and
// never taking more than kMaxWholeFileSize bytes. version, when given, receives the version of
// what was read. On any outcome but kRead, text is empty.
ReadOutcome ReadWholeFile(const std::string& file_name, std::string& text,
                          FileVersion* version = nullptr);

// Writes all of data to fd, going on after interruptions; false on any failure.
bool WriteAll(int fd, std::string_view data);

// The directory part of file_name ("." when it has none).
std::string DirectoryOf(const std::string& file_name);

// Makes the directory's entries (a rename, a new link) reach the disk; false on failure.
bool SyncDirectory(const std::string& directory);

// Replaces file_name by content so that a crash leaves either the old or the new file: the new
// text goes to a temporary file "<name>.<pid>.<n>.tmp" beside it, reaches the disk, is renamed
// over the file, and the directory entry is synced too. A symbolic link is written through: the
// file it finally names is replaced, in that file's own directory. Refuses a target that is not
// a regular file, or one the user may not write (for root: one without any write permission).
// Throws FileError "Unable to write to <file_name>"; on failure the file is as it was and no
// temporary file is left. Returns the version of the new file.
FileVersion ReplaceFile(const std::string& file_name, std::string_view content);

// Removes the temporary files that ReplaceFile of file_name (or of the file its links name) left
// behind in a process that no longer runs, after a crash or a kill. This process's own temporary
// files live only inside ReplaceFile, so outside it one with its own process id is stale too
// (a reused id). Other files, and those of live processes, stay. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& file_name);

}  // namespace vorta
