// File steps that never leave a half-written file: whole-file reads and atomic replacement,
// with POSIX calls (not buffered streams, whose late failures can go unreported).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorta {

enum class ReadOutcome { kRead, kMissing, kFailed };

// Reads the whole file into text (bytes as they are). kMissing when it does not exist, kFailed
// when it cannot be read; text is then empty.
ReadOutcome ReadWholeFile(const std::string& file_name, std::string& text);

// How a bounded read of a regular file went.
enum class RegularRead { kRead, kMissing, kNotRegular, kFailed };

// Reads the whole of file_name into bytes when it is a regular file, without ever blocking on or
// opening anything else (a FIFO, a device, a directory: kNotRegular). kMissing when there is no
// such file; kFailed when it cannot be read or holds more than max_bytes, with the errno value in
// error (EFBIG for the size). bytes is empty unless kRead.
RegularRead ReadRegularFile(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                            int& error);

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

// Replaces file_name by content so that a crash leaves either the old or the new file: the new
// text goes to a temporary file in the same directory, reaches the disk, is renamed over the
// target, and the directory entry is synced too. Throws FileError "Unable to write to
// <file_name>"; on failure the file is as it was and no temporary file is left.
void ReplaceFile(const std::string& file_name, std::string_view content);

}  // namespace vorta
