#include "archive/UserArchive.h"

#include <cerrno>

#include "archive/ArchiveText.h"
#include "settings/FileError.h"

namespace vorta {
namespace {

constexpr std::string_view kNotRegular = "not a regular file";

std::string Joined(const std::string& directory, std::string_view name) {
  return directory + "/" + std::string(name);
}

void Check(int error, std::string_view action, const std::string& file_name) {
  if (error != 0) throw FileStepError(action, file_name, error);
}

}  // namespace

UserArchive::UserArchive(const std::string& program_dir, ArchiveFiles& files)
    : dat_name_(Joined(program_dir, kArchiveFileName)), files_(files) {}

std::vector<std::string> UserArchive::ReadFormulas() const {
  std::string bytes;
  int error = 0;
  const RegularRead outcome = files_.Read(dat_name_, kMaxArchiveBytes, bytes, error);
  if (outcome == RegularRead::kFailed) throw FileStepError("Unable to read", dat_name_, error);
  // A folder or a device under the name is a fault to report, not an empty archive.
  if (outcome == RegularRead::kNotRegular) {
    throw FileStepError("Unable to read", dat_name_, kNotRegular);
  }
  std::vector<std::string> formulas;
  for (std::string_view line : SplitLines(bytes).lines) formulas.emplace_back(AsRead(line));
  return formulas;
}

bool UserArchive::AppendFormula(const std::string& text) const {
  const Paths paths = PathsNow();
  FolderLock lock;
  LockFor(paths, lock);
  std::string bytes;
  const bool exists = ReadForChange(paths, true, bytes);
  const ArchiveLines archive = SplitLines(bytes);
  for (std::string_view line : archive.lines) {
    if (AsRead(line) == text) return false;
  }
  std::string line;
  if (archive.last_line_open) line += kLineEnd;
  line += text;
  line += kLineEnd;
  if (exists && archive.readable_end == bytes.size()) {
    // At the end, in one write: an append of another copy meanwhile lands as well.
    Check(files_.Append(paths.dat, line), "Unable to write to", paths.dat);
    return true;
  }
  // A new archive, or a line that must go before a Ctrl-Z: the archive is written anew.
  const std::string next =
      bytes.substr(0, archive.readable_end) + line + bytes.substr(archive.readable_end);
  WriteNext(paths, next);
  try {
    PutNextInPlace(paths);
  } catch (const FileError&) {
    files_.Remove(paths.next);  // an append leaves nothing of its own behind
    throw;
  }
  return true;
}

void UserArchive::RemoveFormula(const std::string& formula) const {
  const std::string_view target = AsRead(formula);
  const Paths paths = PathsNow();
  FolderLock lock;
  LockFor(paths, lock);
  std::string bytes;
  ReadForChange(paths, false, bytes);
  const ArchiveLines archive = SplitLines(bytes);
  std::string next;
  for (std::string_view line : archive.lines) {
    if (AsRead(line) == target) continue;
    next += line;
    next += kLineEnd;
  }
  // What follows a Ctrl-Z is never read, but it is the user's: it stays.
  next += bytes.substr(archive.readable_end);
  const int refused = files_.WriteNew(paths.next, next, paths.dat);
  if (refused == EACCES) {
    RemoveInPlace(paths, bytes, next);
    return;
  }
  Check(refused, "Unable to write to", paths.next);
  // A backup that cannot be deleted makes KeepPrevious fail, before anything is lost.
  files_.Remove(paths.old);
  KeepPrevious(paths, bytes);
  PutNextInPlace(paths);
}

UserArchive::Paths UserArchive::PathsNow() const {
  // Through a link, the archive is the file the link names; its companions live beside it.
  Paths paths;
  paths.dat = FinalTarget(dat_name_).value_or(dat_name_);
  paths.directory = DirectoryOf(paths.dat);
  paths.next = Joined(paths.directory, kArchiveNewName);
  paths.old = Joined(paths.directory, kArchiveOldName);
  return paths;
}

void UserArchive::LockFor(const Paths& paths, FolderLock& lock) const {
  Check(files_.Lock(paths.directory, lock), "Unable to write to", paths.dat);
}

bool UserArchive::ReadForChange(const Paths& paths, bool missing_allowed,
                                std::string& bytes) const {
  int error = 0;
  switch (files_.Read(paths.dat, kMaxArchiveBytes, bytes, error)) {
    case RegularRead::kRead:
      break;
    case RegularRead::kMissing:
      if (!missing_allowed) throw FileStepError("Unable to read", paths.dat, ENOENT);
      return false;
    case RegularRead::kNotRegular:
      throw FileStepError("Unable to write to", paths.dat, kNotRegular);
    case RegularRead::kFailed:
      throw FileStepError("Unable to read", paths.dat, error);
  }
  // A file the user may not write is left alone, as the settings file is.
  Check(WritableRegularFile(paths.dat), "Unable to write to", paths.dat);
  return true;
}

void UserArchive::WriteNext(const Paths& paths, std::string_view bytes) const {
  Check(files_.WriteNew(paths.next, bytes, paths.dat), "Unable to write to", paths.next);
}

void UserArchive::RemoveInPlace(const Paths& paths, std::string_view bytes,
                                std::string_view next) const {
  std::string old_bytes;
  int error = 0;
  if (files_.Read(paths.old, kMaxArchiveBytes, old_bytes, error) == RegularRead::kRead &&
      WritableRegularFile(paths.old) == 0) {
    Check(files_.Overwrite(paths.old, bytes, old_bytes), "Unable to write to", paths.old);
  }
  Check(files_.Overwrite(paths.dat, next, bytes), "Unable to write to", paths.dat);
}

void UserArchive::KeepPrevious(const Paths& paths, std::string_view bytes) const {
  const int linked = files_.Link(paths.dat, paths.old);
  if (linked == 0) return;
  // EEXIST: the old backup is still there; anything else: try a copy, which fails in its turn
  // when the directory cannot take it.
  if (linked == EEXIST) throw FileStepError("Unable to write to", paths.old, linked);
  Check(files_.WriteNew(paths.old, bytes, paths.dat), "Unable to write to", paths.old);
}

void UserArchive::PutNextInPlace(const Paths& paths) const {
  Check(files_.Rename(paths.next, paths.dat), "Unable to rename " + paths.next + " to", paths.dat);
  Check(files_.SyncDirectory(paths.directory), "Unable to sync", paths.directory);
}

}  // namespace vorta
