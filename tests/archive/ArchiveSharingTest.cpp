// The archive as users keep it: two copies of the program changing it at once, an archive shared
// through a link, and one the user may not write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/UserArchive.h"
#include "settings/FileError.h"
#include "support/AsOrdinaryUser.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Runs each operation in a process of its own, all released at once; true when every one of them
// finished without an error.
bool RunTogether(const std::vector<std::function<void()>>& operations) {
  int release[2];
  if (pipe(release) != 0) return false;
  std::vector<pid_t> children;
  for (const std::function<void()>& operation : operations) {
    const pid_t child = fork();
    if (child == 0) {
      close(release[1]);
      char go = 0;
      const bool released = read(release[0], &go, 1) == 0;  // the parent's close
      int status = released ? 0 : 2;
      try {
        if (released) operation();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
      }
      _exit(status);
    }
    children.push_back(child);
  }
  close(release[0]);
  close(release[1]);  // every child starts now
  bool all_done = true;
  for (const pid_t child : children) {
    int status = 0;
    all_done = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0 && all_done;
  }
  return all_done;
}

std::string Formula(int copy, int round) {
  return "X+" + std::to_string(copy) + "*" + std::to_string(round);
}

TEST(ArchiveSharing, AppendsOfCopiesAtOnceAllLand) {
  const TempDir dir;
  WriteBytes(dir.File("Vorta.Dat"), "SIN(X)\r\n");
  constexpr int kCopies = 4;
  constexpr int kRounds = 25;
  std::vector<std::function<void()>> copies;
  for (int copy = 1; copy <= kCopies; ++copy) {
    copies.emplace_back([&dir, copy] {
      const UserArchive archive(dir.Path().string());
      for (int round = 1; round <= kRounds; ++round) archive.AppendFormula(Formula(copy, round));
    });
  }
  ASSERT_TRUE(RunTogether(copies));
  const std::vector<std::string> formulas = UserArchive(dir.Path().string()).ReadFormulas();
  EXPECT_EQ(formulas.size(), 1u + kCopies * kRounds);
  for (int copy = 1; copy <= kCopies; ++copy) {
    for (int round = 1; round <= kRounds; ++round) {
      EXPECT_EQ(std::count(formulas.begin(), formulas.end(), Formula(copy, round)), 1)
          << Formula(copy, round);
    }
  }
  EXPECT_FALSE(fs::exists(dir.File("Vorta.New")));
}

TEST(ArchiveSharing, RemovalRacingAnAppendKeepsTheAppendedFormula) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const TempDir dir;
    WriteBytes(dir.File("Vorta.Dat"), "SIN(X)\r\nCOS(Y)\r\n");
    const std::string program_dir = dir.Path().string();
    ASSERT_TRUE(RunTogether({[&] { UserArchive(program_dir).RemoveFormula("SIN(X)"); },
                             [&] { UserArchive(program_dir).AppendFormula("X*Y"); }}));
    EXPECT_EQ(UserArchive(program_dir).ReadFormulas(), (std::vector<std::string>{"COS(Y)", "X*Y"}));
  }
}

// A copy that never lets go of the folder: the other gives up after its wait, says so, and
// changes nothing.
TEST(ArchiveSharing, ACopyThatCannotTakeTheLockChangesNothing) {
  const TempDir dir;
  WriteBytes(dir.File("Vorta.Dat"), "SIN(X)\r\n");
  FolderLock other_copy;
  ASSERT_EQ(other_copy.Take(dir.Path().string()), 0);
  const UserArchive archive(dir.Path().string());
  try {
    archive.AppendFormula("X*Y");
    ADD_FAILURE() << "appended while another copy held the folder";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Unable to write to " + dir.File("Vorta.Dat")));
    EXPECT_THAT(error.what(), HasSubstr(std::strerror(EWOULDBLOCK)));
  }
  EXPECT_EQ(ReadBytes(dir.File("Vorta.Dat")), "SIN(X)\r\n");
}

// A Vorta.New that a failed removal left is the user's copy of the archive: a save leaves it alone.
TEST(ArchiveSharing, ASaveLeavesAFailedRemovalsCopyAlone) {
  const TempDir dir;
  WriteBytes(dir.File("Vorta.Dat"), "SIN(X)\r\n");
  WriteBytes(dir.File("Vorta.New"), "the copy\r\n");
  ASSERT_TRUE(UserArchive(dir.Path().string()).AppendFormula("X*Y"));
  EXPECT_EQ(ReadBytes(dir.File("Vorta.Dat")), "SIN(X)\r\nX*Y\r\n");
  EXPECT_EQ(ReadBytes(dir.File("Vorta.New")), "the copy\r\n");
}

// An archive shared from elsewhere through a link stays shared: both changes go to the file the
// link names, with the backup beside it, and the link stays a link.
TEST(ArchiveSharing, ALinkedArchiveIsWrittenThroughItsLink) {
  const TempDir program;
  const TempDir shared;
  const std::string target = shared.File("formule.dat");
  WriteBytes(target, "SIN(X)\r\n");
  fs::create_symlink(target, program.File("Vorta.Dat"));
  const UserArchive archive(program.Path().string());
  ASSERT_TRUE(archive.AppendFormula("X*Y"));
  archive.RemoveFormula("SIN(X)");
  EXPECT_TRUE(fs::is_symlink(program.File("Vorta.Dat")));
  EXPECT_EQ(ReadBytes(target), "X*Y\r\n");
  EXPECT_EQ(ReadBytes(shared.File("Vorta.Old")), "SIN(X)\r\nX*Y\r\n");
  EXPECT_EQ(archive.ReadFormulas(), std::vector<std::string>{"X*Y"});
}

// A file the user may not write is refused and left as it was, as the settings file is (root,
// whom the permissions do not stop, is held to a file that no one may write).
TEST(ArchiveSharing, AnArchiveTheUserMayNotWriteIsLeftAlone) {
  const TempDir dir;
  const std::string dat = dir.File("Vorta.Dat");
  WriteBytes(dat, "SIN(X)\r\n");
  ASSERT_EQ(chmod(dat.c_str(), 0444), 0);
  const UserArchive archive(dir.Path().string());
  EXPECT_THROW(
      {
        try {
          archive.AppendFormula("X*Y");
        } catch (const FileError& error) {
          EXPECT_THAT(error.what(), HasSubstr("Unable to write to " + dat));
          throw;
        }
      },
      FileError);
  EXPECT_THROW(archive.RemoveFormula("SIN(X)"), FileError);
  EXPECT_EQ(ReadBytes(dat), "SIN(X)\r\n");
  EXPECT_FALSE(fs::exists(dir.File("Vorta.Old")));
  EXPECT_FALSE(fs::exists(dir.File("Vorta.New")));
}

// A folder that refuses new files, holding an archive and a backup the user may write: a save
// appends, and a removal writes the backup and then the archive in place.
TEST(ArchiveSharing, AFolderThatRefusesNewFilesStillSavesAndRemoves) {
  const TempDir dir;
  const std::string dat = dir.File("Vorta.Dat");
  WriteBytes(dat, "SIN(X)\r\nCOS(Y)\r\n");
  WriteBytes(dir.File("Vorta.Old"), "OLDER\r\n");
  for (const std::string& file : {dat, dir.File("Vorta.Old")}) chmod(file.c_str(), 0666);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  std::string error;
  const bool saved = test::RunAsOrdinaryUser(
      [&] {
        const UserArchive archive(dir.Path().string());
        archive.AppendFormula("X*Y");
        archive.RemoveFormula("SIN(X)");
      },
      error);
  chmod(dir.Path().c_str(), 0755);
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(ReadBytes(dat), "COS(Y)\r\nX*Y\r\n");
  EXPECT_EQ(ReadBytes(dir.File("Vorta.Old")), "SIN(X)\r\nCOS(Y)\r\nX*Y\r\n");
  EXPECT_FALSE(fs::exists(dir.File("Vorta.New")));
}

}  // namespace
}  // namespace vorta
