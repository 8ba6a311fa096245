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
    : directory_(program_dir),
      dat_name_(Joined(program_dir, kArchiveFileName)),
      new_name_(Joined(program_dir, kArchiveNewName)),
      old_name_(Joined(program_dir, kArchiveOldName)),
      files_(files) {}

std::vector<std::string> UserArchive::ReadFormulas() const {
  std::string bytes;
  int error = 0;
  const RegularRead outcome = files_.Read(dat_name_, kMaxArchiveBytes, bytes, error);
  if (outcome == RegularRead::kFailed) throw FileStepError("Unable to read", dat_name_, error);
  std::vector<std::string> formulas;
  for (std::string_view line : SplitLines(bytes).lines) formulas.emplace_back(AsRead(line));
  return formulas;
}

bool UserArchive::AppendFormula(const std::string& text) const {
  const std::string bytes = ReadForChange(false);
  const ArchiveLines archive = SplitLines(bytes);
  for (std::string_view line : archive.lines) {
    if (AsRead(line) == text) return false;
  }
  std::string next = bytes.substr(0, archive.readable_end);
  if (archive.last_line_open) next += kLineEnd;
  next += text;
  next += kLineEnd;
  next += bytes.substr(archive.readable_end);
  WriteNext(next);
  try {
    PutNextInPlace();
  } catch (const FileError&) {
    files_.Remove(new_name_);  // an append leaves nothing of its own behind
    throw;
  }
  return true;
}

void UserArchive::RemoveFormula(const std::string& formula) const {
  const std::string_view target = AsRead(formula);
  const std::string bytes = ReadForChange(true);
  const ArchiveLines archive = SplitLines(bytes);
  std::string next;
  for (std::string_view line : archive.lines) {
    if (AsRead(line) == target) continue;
    next += line;
    next += kLineEnd;
  }
  // What follows a Ctrl-Z is never read, but it is the user's: it stays.
  next += bytes.substr(archive.readable_end);
  WriteNext(next);
  // A backup that cannot be deleted makes KeepPrevious fail, before anything is lost.
  files_.Remove(old_name_);
  KeepPrevious(bytes);
  PutNextInPlace();
}

std::string UserArchive::ReadForChange(bool must_exist) const {
  std::string bytes;
  int error = 0;
  switch (files_.Read(dat_name_, kMaxArchiveBytes, bytes, error)) {
    case RegularRead::kRead:
      break;
    case RegularRead::kMissing:
      if (must_exist) throw FileStepError("Unable to read", dat_name_, ENOENT);
      break;
    case RegularRead::kNotRegular:
      throw FileStepError("Unable to write to", dat_name_, kNotRegular);
    case RegularRead::kFailed:
      throw FileStepError("Unable to read", dat_name_, error);
  }
  return bytes;
}

void UserArchive::WriteNext(std::string_view bytes) const {
  Check(files_.WriteNew(new_name_, bytes, dat_name_), "Unable to write to", new_name_);
}

void UserArchive::KeepPrevious(std::string_view bytes) const {
  const int linked = files_.Link(dat_name_, old_name_);
  if (linked == 0) return;
  // EEXIST: the old backup is still there; anything else: try a copy, which fails in its turn
  // when the directory cannot take it.
  if (linked == EEXIST) throw FileStepError("Unable to write to", old_name_, linked);
  Check(files_.WriteNew(old_name_, bytes, dat_name_), "Unable to write to", old_name_);
}

void UserArchive::PutNextInPlace() const {
  Check(files_.Rename(new_name_, dat_name_), "Unable to rename " + new_name_ + " to", dat_name_);
  Check(files_.SyncDirectory(directory_), "Unable to sync", directory_);
}

}  // namespace vorta
