/*
 * Passes each archive file step on to the system or to the shared file functions, and hands out
 * one shared object that does so. The steps built on a bare system call have success or failure
 * turned into 0 or errno; the others return the result of the function they call.
 */
#include "archive/ArchiveFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vorta {
namespace {

// The argument, system call included, is evaluated before the body runs, so errno is read directly
// after the call that set it.
int ErrorOf(bool worked) { return worked ? 0 : errno; }

class SystemArchiveFiles final : public ArchiveFiles {
 public:
  RegularRead Read(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                   int& error) override {
    return ReadRegularFile(file_name, max_bytes, bytes, error);
  }
  int WriteNew(const std::string& file_name, std::string_view bytes,
               const std::string& mode_source) override {
    return WriteNewFile(file_name, bytes, mode_source);
  }
  int Remove(const std::string& file_name) override {
    return ErrorOf(unlink(file_name.c_str()) == 0);
  }
  int Link(const std::string& existing, const std::string& link_name) override {
    return ErrorOf(link(existing.c_str(), link_name.c_str()) == 0);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return ErrorOf(std::rename(from.c_str(), to.c_str()) == 0);
  }
  int SyncDirectory(const std::string& directory) override {
    // The vorta:: prefix is needed: without it the name would find this member, which would call
    // itself without end.
    return ErrorOf(vorta::SyncDirectory(directory));
  }
  int Append(const std::string& file_name, std::string_view bytes) override {
    return AppendToFile(file_name, bytes);
  }
  int Overwrite(const std::string& file_name, std::string_view content,
                std::string_view previous) override {
    return OverwriteInPlace(file_name, content, previous);
  }
  int Lock(const std::string& directory, FolderLock& lock) override { return lock.Take(directory); }
};

}  // namespace

ArchiveFiles& SystemFiles() {
  // Built at the first call and kept until the program ends, so the reference may be stored.
  static SystemArchiveFiles files;
  return files;
}

}  // namespace vorta
