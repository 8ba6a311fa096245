// The file steps the archive is built of, one call each, so that a test can make any of them
// fail in turn.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/FileSafety.h"

namespace vorta {

// Each step returns 0 or the errno value it failed with; Read reports through error.
class ArchiveFiles {
 public:
  virtual ~ArchiveFiles() = default;
  // ReadRegularFile: regular files only, never more than max_bytes.
  virtual RegularRead Read(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                           int& error) = 0;
  // WriteNewFile: the file created anew with bytes, on the disk, or nothing of it left.
  virtual int WriteNew(const std::string& file_name, std::string_view bytes,
                       const std::string& mode_source) = 0;
  virtual int Remove(const std::string& file_name) = 0;
  // A second name for an existing file (a hard link); fails when link_name exists.
  virtual int Link(const std::string& existing, const std::string& link_name) = 0;
  // Renames from to to, replacing to in one atomic step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int SyncDirectory(const std::string& directory) = 0;
  // AppendToFile: bytes at the end of the existing file in one write, on the disk, or the file
  // as it was.
  virtual int Append(const std::string& file_name, std::string_view bytes) = 0;
  // OverwriteInPlace: content over the existing file, previous back on a failure.
  virtual int Overwrite(const std::string& file_name, std::string_view content,
                        std::string_view previous) = 0;
  // Takes the folder's lock (FolderLock::Take) into lock.
  virtual int Lock(const std::string& directory, FolderLock& lock) = 0;
};

// The steps on the real file system (stateless, shared).
ArchiveFiles& SystemFiles();

}  // namespace vorta
