// The user's own formulas: Vorta.Dat in the program directory, one formula a line, with Vorta.New
// (the next archive while it is written) and Vorta.Old (the archive before the latest removal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ArchiveFiles.h"

namespace vorta {

inline constexpr std::string_view kArchiveFileName = "Vorta.Dat";
inline constexpr std::string_view kArchiveNewName = "Vorta.New";
inline constexpr std::string_view kArchiveOldName = "Vorta.Old";
// A larger archive is refused rather than read into memory.
inline constexpr std::size_t kMaxArchiveBytes = std::size_t{64} << 20;

// Each operation reads the file anew; nothing is kept between calls. Bytes are Latin-1 text; the
// archive checks nothing and changes no case. Every failing step throws FileError naming the file
// and the reason, and at every moment, a crash included, Vorta.Dat is whole: as it was or as it
// is meant to become. Anything but a regular file under the archive's name is never opened nor
// written over; nor is a file the user may not write. A symbolic link is written
// through: the archive is the file it names, with Vorta.New and Vorta.Old beside that file. Every
// change holds the folder's lock from reading the archive to putting the new one in place, so
// that two copies of the program in one folder change it one after the other.
class UserArchive {
 public:
  explicit UserArchive(const std::string& program_dir, ArchiveFiles& files = SystemFiles());

  // The formulas in file order, each as read (at most 100 characters); none without the file,
  // which is not created. Something else than a regular file under the name (never opened) is
  // reported with the file error.
  std::vector<std::string> ReadFormulas() const;

  // Adds text, whole, as the archive's last line and returns true; false, writing nothing, when a
  // line as read equals it. A last line without its line end is ended first. The line is
  // appended at the file's end in one write (Vorta.New is not touched); only before a Ctrl-Z,
  // where it must go to be read, is the archive written anew. On failure the file is as it was.
  bool AppendFormula(const std::string& text) const;

  // Drops every line whose text as read equals the first 100 characters of formula; the kept
  // lines are written back whole, in order. Vorta.Old then holds the previous archive, also when
  // nothing matched. A missing Vorta.Dat fails before Vorta.New is touched.
  void RemoveFormula(const std::string& formula) const;

  const std::string& FileName() const { return dat_name_; }

 private:
  // The files of one change: the archive (through its links) and its companions beside it.
  struct Paths {
    std::string directory;
    std::string dat;
    std::string next;
    std::string old;
  };
  Paths PathsNow() const;
  // Takes the folder's lock for a change of the archive.
  void LockFor(const Paths& paths, FolderLock& lock) const;
  // The archive's bytes for a change; false when there is no archive (an error unless
  // missing_allowed). An archive the user may not write is refused.
  bool ReadForChange(const Paths& paths, bool missing_allowed, std::string& bytes) const;
  // Puts the next archive in Vorta.New, on the disk.
  void WriteNext(const Paths& paths, std::string_view bytes) const;
  // A removal in a folder that refuses new files: Vorta.Old, where it is there and may be
  // written, takes the archive as it was, and the next archive is written over Vorta.Dat itself.
  void RemoveInPlace(const Paths& paths, std::string_view bytes, std::string_view next) const;
  // Makes Vorta.Old the current archive: a second name for it, or a copy of its bytes where the
  // file system has no hard links.
  void KeepPrevious(const Paths& paths, std::string_view bytes) const;
  // Vorta.New over Vorta.Dat in one step, then the directory to the disk.
  void PutNextInPlace(const Paths& paths) const;

  std::string dat_name_;
  ArchiveFiles& files_;
};

}  // namespace vorta
