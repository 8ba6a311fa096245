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
// is meant to become. Anything but a regular file under the archive's name reads as no archive
// and is never written over.
class UserArchive {
 public:
  explicit UserArchive(const std::string& program_dir, ArchiveFiles& files = SystemFiles());

  // The formulas in file order, each as read (at most 100 characters); none without the file,
  // which is not created.
  std::vector<std::string> ReadFormulas() const;

  // Adds text, whole, as the archive's last line and returns true; false, writing nothing, when a
  // line as read equals it. A last line without its line end is ended first. The new line goes
  // before a Ctrl-Z, so that it is read. On failure the file is as it was.
  bool AppendFormula(const std::string& text) const;

  // Drops every line whose text as read equals the first 100 characters of formula; the kept
  // lines are written back whole, in order. Vorta.Old then holds the previous archive, also when
  // nothing matched. A missing Vorta.Dat fails before Vorta.New is touched.
  void RemoveFormula(const std::string& formula) const;

  const std::string& FileName() const { return dat_name_; }

 private:
  // The archive's bytes for a change; an absent file is empty unless must_exist.
  std::string ReadForChange(bool must_exist) const;
  // Puts the next archive in Vorta.New, on the disk.
  void WriteNext(std::string_view bytes) const;
  // Makes Vorta.Old the current archive: a second name for it, or a copy of its bytes where the
  // file system has no hard links.
  void KeepPrevious(std::string_view bytes) const;
  // Vorta.New over Vorta.Dat in one step, then the directory to the disk.
  void PutNextInPlace() const;

  std::string directory_;
  std::string dat_name_;
  std::string new_name_;
  std::string old_name_;
  ArchiveFiles& files_;
};

}  // namespace vorta
