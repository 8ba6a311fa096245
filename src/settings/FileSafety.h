// File steps that never leave a half-written file: whole-file reads and atomic replacement,
// with POSIX calls (not buffered streams, whose late failures can go unreported).
#pragma once

#include <string>
#include <string_view>

namespace vorta {

enum class ReadOutcome { kRead, kMissing, kFailed };

// Reads the whole file into text (bytes as they are). kMissing when it does not exist, kFailed
// when it cannot be read; text is then empty.
ReadOutcome ReadWholeFile(const std::string& file_name, std::string& text);

// Writes all of data to fd, going on after interruptions; false on any failure.
bool WriteAll(int fd, std::string_view data);

// The directory part of file_name ("." when it has none).
std::string DirectoryOf(const std::string& file_name);

// Makes the directory's entries (a rename, a new link) reach the disk; false on failure.
bool SyncDirectory(const std::string& directory);

// Replaces file_name by content so that a crash leaves either the old or the new file: the new
// text goes to a temporary file in the same directory, reaches the disk, is renamed over the
// target, and the directory entry is synced too. Throws FileError "Unable to write to
// <file_name>"; on failure the file is as it was and no temporary file is left.
void ReplaceFile(const std::string& file_name, std::string_view content);

}  // namespace vorta
