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

// How a bounded read of a regular file went.
enum class RegularRead { kRead, kMissing, kNotRegular, kFailed };

// Reads the whole of file_name into bytes when it is a regular file, without ever blocking on or
// opening anything else (a FIFO, a device, a directory, also through a link: kNotRegular).
// kMissing when there is no such file; kFailed when it cannot be read or holds more than
// max_bytes, with the errno value in error (EFBIG for the size). bytes is empty unless kRead;
// version, when given, then receives the version of what was read.
RegularRead ReadRegularFile(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                            int& error, FileVersion* version = nullptr);

// Creates file_name anew and puts bytes in it, reaching the disk: whatever held the name is
// unlinked first, so nothing is ever written through an old link; the permissions are those of
// mode_source when that file exists. 0, or the errno value of the failing step, after which no
// part of the file is left.
int WriteNewFile(const std::string& file_name, std::string_view bytes,
                 const std::string& mode_source);

// Writes all of data to fd, going on after interruptions; false on any failure.
bool WriteAll(int fd, std::string_view data);

// The directory part of file_name ("." when it has none).
std::string DirectoryOf(const std::string& file_name);

// Makes the directory's entries (a rename, a new link) reach the disk; false on failure, errno
// then telling why.
bool SyncDirectory(const std::string& directory);

// Replaces file_name itself (a symbolic link too, not what it names) by content so that a crash
// leaves either the old or the new file: the content goes to a temporary file
// "<name>.<pid>.<n>.tmp" created anew beside it, with the permissions mode when given, reaches the
// disk, is renamed over file_name, and the directory entry is synced. 0, or the errno value of
// the step that failed: before the rename file_name is as it was and no temporary file is left;
// only a failing sync of the directory comes after the new file is in place. version, when given,
// receives the version of the new file once it is in place, and in_place is set then.
int ReplaceByRename(const std::string& file_name, std::string_view content,
                    std::optional<mode_t> mode, FileVersion* version = nullptr,
                    bool* in_place = nullptr);

// Writes content over the existing regular file file_name in place and makes it reach the disk:
// the last resort where the folder refuses the new file a rename needs but the file itself may be
// written. Unlike a rename, a crash in the middle of it can leave the file half written. On a
// failure the file gets previous back, as far as it can be written. 0, or the errno value;
// version, when given, receives the version of the file written.
int OverwriteInPlace(const std::string& file_name, std::string_view content,
                     std::string_view previous, FileVersion* version = nullptr);

// Replaces file_name by content as ReplaceByRename does, keeping the old file's permissions, but
// a symbolic link is written through: the file it finally names is replaced, in that file's own
// directory. Refuses a target that is not a regular file, or one the user may not write (for
// root: one without any write permission). Where the folder refuses the temporary file but the
// file may be written, and previous (the file's content now) is given, the file is written in
// place instead (OverwriteInPlace). Throws FileError "Unable to write to <file_name>"; on failure
// the file is as it was and no temporary file is left. Returns the version of the new file.
FileVersion ReplaceFile(const std::string& file_name, std::string_view content,
                        std::optional<std::string_view> previous = std::nullopt);

// The path that file_name's chain of symbolic links finally names (file_name itself when it is
// no link); the file there need not exist. Nothing when the chain loops or cannot be read, errno
// then telling why.
std::optional<std::string> FinalTarget(const std::string& file_name);

// Creates an empty temporary file "<name>.<pid>.<n>.tmp" beside the file that file_name's links
// finally name, for a writer that opens the file by its name itself (Qt's PDF writer): a crash
// leaves it where RemoveStaleTemporaries finds it. Its path, or nothing with errno telling why.
std::optional<std::string> CreateTemporaryBeside(const std::string& file_name);

// 0 when the program may change the existing file at path: a regular file that the user may
// write (for root: one with any write permission); else the errno value that says why not.
int WritableRegularFile(const std::string& path);

// Adds bytes at the end of the existing regular file file_name in one write and makes them reach
// the disk, so that appends of two processes both land whole. 0, or the errno value of the step
// that failed, after which the file has its old length again.
int AppendToFile(const std::string& file_name, std::string_view bytes);

// How long a writer waits for another copy of the program to finish its write in the same folder.
inline constexpr int kFolderLockWaitMs = 5000;

// An advisory lock (flock) on a directory, held while it lives. Every change of a file of the
// program takes the lock of the folder that holds the file, from reading the old content to
// putting the new one in place, so that two copies in one folder write one after the other, each
// on what the other wrote. A directory needs no new file for it, so a folder that refuses new
// files can be locked too.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Takes the lock on directory, waiting up to wait_ms while another holds it; 0, or the errno
  // value (EWOULDBLOCK when the wait ran out).
  int Take(const std::string& directory, int wait_ms = kFolderLockWaitMs);

 private:
  int fd_ = -1;
};

// Removes the temporary files that ReplaceFile or CreateTemporaryBeside of file_name (or of the
// file its links name) left behind in a process that no longer runs, after a crash or a kill.
// One with this process's own id is stale too (a reused id): a caller removes them before it
// makes temporary files of its own for that file. Other files, and those of live processes, stay.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& file_name);

// The system's folder for temporary files: TMPDIR when set, else /tmp.
std::string SystemTemporaryFolder();

// A folder of the run's own, "<directory>/<stem>.<pid>.<n>.tmp" (mode 0700), removed with all it
// holds when the object goes. The process id in its name lets a later run tell the folder of a
// killed run from that of a live one (RemoveStaleRunFolders).
class RunFolder {
 public:
  RunFolder(const std::string& directory, const std::string& stem);
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();

  // Its path; empty when it could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Removes the folders of RunFolder(directory, stem) that this user's processes that no longer run
// left, with all they hold; this process's own and those of live processes stay, and so does
// anything else. Returns how many were removed.
int RemoveStaleRunFolders(const std::string& directory, const std::string& stem);

}  // namespace vorta
