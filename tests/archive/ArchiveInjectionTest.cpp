// An append and a removal stopped at each of their system calls in turn, and each of their file
// calls failing in turn with a full disk, a refused permission and a read-only file system:
// Vorta.Dat is always there and whole, as before or as after, no formula that stays is lost,
// Vorta.Old is the older or the latest backup, a failure names the file, and the next operation
// works. (ArchiveFaultTest fails the archive's own steps; here the system calls inside them.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "archive/UserArchive.h"
#include "settings/FileError.h"
#include "support/CaseName.h"
#include "support/FaultRounds.h"
#include "support/NamedCasePrinter.h"
#include "support/SyscallTracer.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using test::BytesIfAny;
using test::ReadBytes;
using test::TempDir;
using test::TracedRun;
using test::WriteBytes;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

const std::string kBefore = "X*Y\r\nSIN(X)\r\nCOS(Y)\r\n";
const std::string kOlder = "OLDER\r\n";
const std::vector<std::string> kStaying = {"X*Y", "COS(Y)"};

struct Operation : test::NamedCase<Operation> {
  std::function<void(const UserArchive&)> run;
  std::string dat_after;
  std::string old_after;
};

const Operation kOperations[] = {
    {"Append", [](const UserArchive& archive) { archive.AppendFormula("X-Y"); },
     kBefore + "X-Y\r\n", kOlder},
    {"Removal", [](const UserArchive& archive) { archive.RemoveFormula("SIN(X)"); },
     "X*Y\r\nCOS(Y)\r\n", kBefore},
};

class ArchiveInjection : public ::testing::TestWithParam<Operation> {
 protected:
  std::string Folder() const { return dir_->Path().string(); }
  std::string Dat() const { return dir_->File("Vorta.Dat"); }
  std::string Old() const { return dir_->File("Vorta.Old"); }

  void Fresh() {
    dir_ = std::make_unique<TempDir>();
    WriteBytes(Dat(), kBefore);
    WriteBytes(Old(), kOlder);
  }
  // The operation under test; the text of what it threw, or "ok".
  std::string Run() const {
    GetParam().run(UserArchive(Folder()));
    return "ok";
  }
  // "before", "after" or the bytes themselves.
  static std::string Named(const std::optional<std::string>& bytes, const std::string& after) {
    if (!bytes) return "(none)";
    if (*bytes == kBefore) return "before";
    if (*bytes == after) return "after";
    return *bytes;
  }
  // Vorta.Dat is a whole archive, as before or as after, that holds every formula that stays;
  // Vorta.Old is the older backup, the latest one, or (between its removal and its new link)
  // not there.
  void ExpectWhole() const {
    ASSERT_TRUE(std::filesystem::is_regular_file(Dat()));
    EXPECT_THAT(Named(BytesIfAny(Dat()), GetParam().dat_after),
                ::testing::AnyOf("before", "after"));
    EXPECT_THAT(UserArchive(Folder()).ReadFormulas(), IsSupersetOf(kStaying));
    if (!std::filesystem::is_regular_file(Old())) return;
    const std::string old = ReadBytes(Old());
    EXPECT_TRUE(old == kOlder || old == kBefore) << old;
  }
  // The next operation works and leaves the archive as the first one meant to.
  void ExpectNextWorks() const {
    EXPECT_EQ(Run(), "ok");
    EXPECT_EQ(BytesIfAny(Dat()), GetParam().dat_after);
    EXPECT_FALSE(std::filesystem::exists(dir_->File("Vorta.New")));
  }

  std::unique_ptr<TempDir> dir_;
};

TEST_P(ArchiveInjection, KilledAtEachSystemCallLeavesTheArchiveWhole) {
  const auto finished = [&] {
    EXPECT_EQ(BytesIfAny(Dat()), GetParam().dat_after);
    EXPECT_EQ(BytesIfAny(Old()), GetParam().old_after);
  };
  const auto check = [&](const TracedRun&) {
    ExpectWhole();
    ExpectNextWorks();
  };
  const int points =
      test::KillAtEachCallInTurn({[&] { Fresh(); }, [&] { return Run(); }, finished, check});
  std::printf("%d crash points\n", points);
}

TEST_P(ArchiveInjection, EachFailingFileCallIsNamedAndHarmless) {
  const auto check = [&](const TracedRun&) {
    ExpectWhole();
    ExpectNextWorks();
  };
  test::FailEachFileCallInTurn({[&] { Fresh(); }, [&] { return Run(); },
                                [&] { return Named(BytesIfAny(Dat()), GetParam().dat_after); },
                                [&] { return Folder(); }, check});
}

// A folder or a FIFO where Vorta.New or Vorta.Old goes: the operation works around it or fails
// naming it, never blocks, and works again once it is gone.
TEST_P(ArchiveInjection, CompanionThatIsNotARegularFile) {
  for (const char* companion : {"Vorta.New", "Vorta.Old"}) {
    for (const bool fifo : {false, true}) {
      SCOPED_TRACE(std::string(companion) + (fifo ? " is a FIFO" : " is a folder"));
      Fresh();
      const std::string obstacle = dir_->File(companion);
      std::filesystem::remove(obstacle);
      if (fifo) {
        ASSERT_EQ(mkfifo(obstacle.c_str(), 0600), 0);
      } else {
        std::filesystem::create_directory(obstacle);
      }
      std::string outcome;
      try {
        outcome = Run();
      } catch (const FileError& error) {
        outcome = error.what();
      }
      if (outcome != "ok") {
        EXPECT_THAT(outcome, HasSubstr(obstacle));
      }
      ExpectWhole();
      std::filesystem::remove(obstacle);
      ExpectNextWorks();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, ArchiveInjection, ::testing::ValuesIn(kOperations),
                         test::CaseName());

}  // namespace
}  // namespace vorta
