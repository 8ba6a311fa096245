// Each file step of an append and of a removal failing in turn: the error names the file and the
// reason, Vorta.Dat is there and whole every time, and no formula is lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/UserArchive.h"
#include "settings/FileError.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// The real steps, except that the calls numbered in fail (from 1) do nothing and fail with error.
class FailingFiles final : public ArchiveFiles {
 public:
  FailingFiles(std::set<int> fail, int error) : fail_(std::move(fail)), error_(error) {}

  RegularRead Read(const std::string& file_name, std::size_t max_bytes, std::string& bytes,
                   int& error) override {
    if (Fails("read", file_name)) {
      bytes.clear();
      error = error_;
      return RegularRead::kFailed;
    }
    return real_.Read(file_name, max_bytes, bytes, error);
  }
  int WriteNew(const std::string& file_name, std::string_view bytes,
               const std::string& mode_source) override {
    return Fails("write " + fs::path(file_name).filename().string(), file_name)
               ? error_
               : real_.WriteNew(file_name, bytes, mode_source);
  }
  int Remove(const std::string& file_name) override {
    return Fails("remove", file_name) ? error_ : real_.Remove(file_name);
  }
  int Link(const std::string& existing, const std::string& link_name) override {
    return Fails("link", link_name) ? error_ : real_.Link(existing, link_name);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails("rename", to) ? error_ : real_.Rename(from, to);
  }
  int SyncDirectory(const std::string& directory) override {
    return Fails("sync", directory) ? error_ : real_.SyncDirectory(directory);
  }
  int Append(const std::string& file_name, std::string_view bytes) override {
    return Fails("append", file_name) ? error_ : real_.Append(file_name, bytes);
  }
  int Overwrite(const std::string& file_name, std::string_view content,
                std::string_view previous) override {
    return Fails("overwrite", file_name) ? error_ : real_.Overwrite(file_name, content, previous);
  }
  int Lock(const std::string& directory, FolderLock& lock) override {
    return Fails("lock", directory) ? error_ : real_.Lock(directory, lock);
  }

  int Calls() const { return calls_; }
  // The step that failed last and the file it named.
  const std::string& FailedStep() const { return failed_step_; }
  const std::string& FailedFile() const { return failed_file_; }

 private:
  bool Fails(const std::string& step, const std::string& file_name) {
    if (fail_.count(++calls_) == 0) return false;
    failed_step_ = step;
    failed_file_ = file_name;
    return true;
  }

  ArchiveFiles& real_ = SystemFiles();
  std::set<int> fail_;
  int error_;
  int calls_ = 0;
  std::string failed_step_;
  std::string failed_file_;
};

const std::string kLong = std::string(120, 'L');
const std::string kBefore = "X*Y\r\nSIN(X)\r\n" + kLong + "\r\nSIN(X)\r\nCOS(Y)\r\n";
const std::string kAfterRemoval = "X*Y\r\n" + kLong + "\r\nCOS(Y)\r\n";
const std::string kAfterAppend = kBefore + "X-Y\r\n";
const std::vector<std::string> kKept = {"X*Y", kLong.substr(0, 100), "COS(Y)"};

class ArchiveFaults : public ::testing::Test {
 protected:
  std::string Dat() const { return dir_->File("Vorta.Dat"); }
  std::string New() const { return dir_->File("Vorta.New"); }
  std::string Old() const { return dir_->File("Vorta.Old"); }
  void Fresh() {
    dir_ = std::make_unique<TempDir>();
    WriteBytes(Dat(), kBefore);
    WriteBytes(Old(), "OLDER\r\n");
  }
  // Runs operation with the given calls failing; the text of the file error it threw, or empty.
  template <class Operation>
  std::string Run(const std::set<int>& fail, int error, Operation operation) {
    FailingFiles files(fail, error);
    const UserArchive archive(dir_->Path().string(), files);
    try {
      operation(archive);
    } catch (const FileError& failure) {
      return failure.what();
    }
    calls_ = files.Calls();
    return {};
  }
  // Vorta.Dat there, whole (as before or as after), every kept formula in it.
  void ExpectWhole(const std::string& after) const {
    ASSERT_TRUE(fs::is_regular_file(Dat()));
    const std::string now = ReadBytes(Dat());
    EXPECT_TRUE(now == kBefore || now == after) << now;
    const std::vector<std::string> formulas = UserArchive(dir_->Path().string()).ReadFormulas();
    for (const std::string& kept : kKept) {
      EXPECT_NE(std::find(formulas.begin(), formulas.end(), kept), formulas.end()) << kept;
    }
  }

  std::unique_ptr<TempDir> dir_;
  int calls_ = 0;
};

void RemoveSin(const UserArchive& archive) { archive.RemoveFormula("SIN(X)"); }
void AppendXMinusY(const UserArchive& archive) { archive.AppendFormula("X-Y"); }

// A removal's steps in order: lock the folder, read Vorta.Dat, write Vorta.New, delete Vorta.Old,
// link Vorta.Old to Vorta.Dat, rename Vorta.New over Vorta.Dat, sync the folder.
struct RemovalStep {
  const char* step;
  bool fails;              // the removal reports the error
  const char* named;       // file the message names (empty: the folder)
  bool own_reason;         // the message gives the injected reason (else the one that followed)
  const std::string* dat;  // Vorta.Dat afterwards
  const std::string* old;  // Vorta.Old afterwards
};

TEST_F(ArchiveFaults, EachRemovalStepFailingInTurn) {
  Fresh();
  ASSERT_EQ(Run({}, 0, RemoveSin), "");
  static const std::string kOlder = "OLDER\r\n";
  const RemovalStep steps[] = {
      {"lock", true, "Vorta.Dat", true, &kBefore, &kOlder},
      {"read", true, "Vorta.Dat", true, &kBefore, &kOlder},
      {"write Vorta.New", true, "Vorta.New", true, &kBefore, &kOlder},
      // The old backup stays, so the link cannot take its name.
      {"delete Vorta.Old", true, "Vorta.Old", false, &kBefore, &kOlder},
      // A copy stands in for the link.
      {"link", false, "", true, &kAfterRemoval, &kBefore},
      {"rename", true, "Vorta.Dat", true, &kBefore, &kBefore},
      {"sync", true, "", true, &kAfterRemoval, &kBefore},
  };
  ASSERT_EQ(calls_, static_cast<int>(std::size(steps)));
  for (int error : {EIO, ENOSPC, EPERM}) {
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
      const RemovalStep& s = steps[i];
      SCOPED_TRACE(std::string(s.step) + ", " + std::strerror(error));
      Fresh();
      const std::string message = Run({i + 1}, error, RemoveSin);
      ExpectWhole(kAfterRemoval);
      EXPECT_EQ(ReadBytes(Dat()), *s.dat);
      EXPECT_EQ(ReadBytes(Old()), *s.old);
      EXPECT_EQ(!message.empty(), s.fails) << message;
      if (!s.fails) continue;
      EXPECT_THAT(message, HasSubstr(std::string(s.named).empty() ? dir_->Path().string()
                                                                  : dir_->File(s.named)));
      EXPECT_THAT(message, HasSubstr(std::strerror(s.own_reason ? error : EEXIST)));
    }
  }
}

TEST_F(ArchiveFaults, RenameFailureLeavesTheNewArchiveBeside) {
  Fresh();
  EXPECT_THAT(Run({6}, EIO, RemoveSin), HasSubstr(New()));
  EXPECT_EQ(ReadBytes(New()), kAfterRemoval);
  EXPECT_EQ(ReadBytes(Dat()), kBefore);
}

TEST_F(ArchiveFaults, RemovalThatCannotKeepABackupChangesNothing) {
  // The link and then the copy that stands in for it both fail.
  Fresh();
  EXPECT_THAT(Run({5, 6}, EIO, RemoveSin), HasSubstr(Old()));
  EXPECT_EQ(ReadBytes(Dat()), kBefore);
  EXPECT_FALSE(fs::exists(Old()));
}

TEST_F(ArchiveFaults, EachAppendStepFailingInTurn) {
  Fresh();
  ASSERT_EQ(Run({}, 0, AppendXMinusY), "");
  const int steps = calls_;
  ASSERT_EQ(steps, 3);  // lock the folder, read, append the line in one write
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Fresh();
    WriteBytes(New(), "the user's copy\r\n");
    const std::string message = Run({step}, ENOSPC, AppendXMinusY);
    EXPECT_THAT(message, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(message, HasSubstr(Dat()));
    ExpectWhole(kAfterAppend);
    EXPECT_EQ(ReadBytes(Dat()), kBefore);
    // An append never touches Vorta.New, a failed removal's copy of the archive.
    EXPECT_EQ(ReadBytes(New()), "the user's copy\r\n");
  }
}

}  // namespace
}  // namespace vorta
