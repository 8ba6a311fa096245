/*
 * Runs UserArchive on real files in a temporary folder and compares the exact bytes left behind.
 * Each test gets its own folder and archive from the shared fixture, stores an archive byte for
 * byte, calls a read, an append or a removal, then checks Vorta.Dat, the backup Vorta.Old and
 * often the folder's whole listing. Tables of cases cover line ends, Ctrl-Z, lines over 100
 * characters and duplicates. The rest cover a missing archive, permissions, backups, and files
 * that must be refused without being changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/UserArchive.h"
#include "settings/FileError.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Formulas = std::vector<std::string>;

namespace fs = std::filesystem;

// The letter changes exactly at the cut: a line cut at 99 comes out one X short and one cut at 101
// ends in Y, so either error shows.
const std::string kLong130 = std::string(100, 'X') + std::string(30, 'Y');
const std::string kFirst100 = kLong130.substr(0, 100);

class ArchiveTest : public ::testing::Test {
 protected:
  std::string Dat() const { return dir_.File("Vorta.Dat"); }
  std::string New() const { return dir_.File("Vorta.New"); }
  std::string Old() const { return dir_.File("Vorta.Old"); }
  // Writes past the archive, so a case can hold bytes that AppendFormula would not write itself,
  // such as lone line feeds or an open last line.
  void Store(const std::string& bytes) const { WriteBytes(Dat(), bytes); }
  // Compared as a whole with ElementsAre, so a leftover Vorta.New or an unexpected backup fails
  // the test.
  std::vector<std::string> Entries() const { return test::EntriesOf(dir_.Path()); }

  // Must stay declared before archive_, whose initializer reads the folder's path; members are
  // initialized in the order of declaration.
  TempDir dir_;
  UserArchive archive_{dir_.Path().string()};
};

// The reading rule, one stored file at a time.
struct ReadCase {
  const char* name;
  std::string bytes;
  Formulas formulas;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from ArchiveTest.
class Reading : public ArchiveTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reading, FollowsTheReadingRule) {
  Store(GetParam().bytes);
  EXPECT_EQ(archive_.ReadFormulas(), GetParam().formulas);
}

// In EmptyLinesAreEmptyFormulas, CR LF counts as one end while a lone LF or CR is an end of its
// own, so the bytes after A's line give three empty formulas before B. Ctrl-Z at the start of a
// line adds no formula, but inside a line what precedes it still counts: AB. The literals are
// split after \x1A because a following B or C would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, Reading,
    ::testing::Values(
        ReadCase{"EmptyFile", "", {}}, ReadCase{"CrLf", "X*Y\r\nSIN(X)\r\n", {"X*Y", "SIN(X)"}},
        ReadCase{"LoneCr", "X*Y\rSIN(X)\r", {"X*Y", "SIN(X)"}},
        ReadCase{"LoneLf", "X*Y\nSIN(X)\n", {"X*Y", "SIN(X)"}},
        ReadCase{"EmptyLinesAreEmptyFormulas", "\r\nA\r\n\n\r\rB", {"", "A", "", "", "", "B"}},
        ReadCase{"UnterminatedLastLine", "A\r\nB", {"A", "B"}},
        ReadCase{"LongLineGivesItsFirst100", kLong130 + "\r\nNEXT\r\n", {kFirst100, "NEXT"}},
        ReadCase{"CtrlZEndsTheFile",
                 std::string("A\r\n\x1A"
                             "B\r\n"),
                 {"A"}},
        ReadCase{"CtrlZInsideALine",
                 std::string("AB\x1A"
                             "CD\r\nE"),
                 {"AB"}},
        ReadCase{"BytesKeptAsTheyAre", "X\xE8 \t\r\n", {"X\xE8 \t"}}),
    test::CaseName());

// Reading accepts a missing file, whereas a removal reports ENOENT for it.
TEST_F(ArchiveTest, NoFileIsAnEmptyArchiveAndNothingIsCreated) {
  EXPECT_TRUE(archive_.ReadFormulas().empty());
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ArchiveTest, FirstAppendCreatesTheFile) {
  EXPECT_TRUE(archive_.AppendFormula("X*Y"));
  EXPECT_EQ(ReadBytes(Dat()), "X*Y\r\n");
  EXPECT_THAT(Entries(), ElementsAre("Vorta.Dat"));
}

struct AppendCase {
  const char* name;
  std::string stored;
  std::string text;
  // What AppendFormula returns; in the false cases the file also keeps its bytes, even an
  // unterminated last line.
  bool added;
  std::string result;  // the file afterwards
};

class Appending : public ArchiveTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(Appending, AddsOnlyANewFormulaAndKeepsTheRest) {
  const AppendCase& c = GetParam();
  Store(c.stored);
  EXPECT_EQ(archive_.AppendFormula(c.text), c.added);
  EXPECT_EQ(ReadBytes(Dat()), c.result);
  EXPECT_THAT(Entries(), ElementsAre("Vorta.Dat"));
  if (c.added) {
    // The file holds the whole text but reading cuts it, so LongTextWhole stores 130 characters
    // and reads back 100.
    EXPECT_EQ(archive_.ReadFormulas().back(), c.text.substr(0, 100));
  }
}

// The new line goes before a Ctrl-Z, since anything after it would not be read back. An open last
// line is ended first: A, Ctrl-Z becomes A, CR LF, C, CR LF, Ctrl-Z. Existing LF ends are left as
// they are.
INSTANTIATE_TEST_SUITE_P(
    Files, Appending,
    ::testing::Values(
        AppendCase{"EmptyFile", "", "X*Y", true, "X*Y\r\n"},
        AppendCase{"Duplicate", "A\r\nX*Y\r\nB", "X*Y", false, "A\r\nX*Y\r\nB"},
        AppendCase{"DuplicateOfTheFirst100", kLong130 + "\r\n", kFirst100, false,
                   kLong130 + "\r\n"},
        AppendCase{"OtherCase", "SIN(X)\r\n", "sin(x)", true, "SIN(X)\r\nsin(x)\r\n"},
        AppendCase{"LongTextWhole", "A\r\n", kLong130, true, "A\r\n" + kLong130 + "\r\n"},
        AppendCase{"UnterminatedLastLineIsEndedFirst", "A\r\nB", "C", true, "A\r\nB\r\nC\r\n"},
        AppendCase{"LfOnlyLinesStay", "A\nB\n", "C", true, "A\nB\nC\r\n"},
        AppendCase{"BeforeCtrlZ",
                   std::string("A\r\n\x1A"
                               "TAIL"),
                   "C", true,
                   std::string("A\r\nC\r\n\x1A"
                               "TAIL")},
        AppendCase{"OpenLineBeforeCtrlZ", std::string("A\x1A"), "C", true,
                   std::string("A\r\nC\r\n\x1A")}),
    test::CaseName());

// The duplicate check compares the uncut text with formulas cut to 100 on reading; 130 characters
// never equal 100, so the second append adds the line again.
TEST_F(ArchiveTest, LongTextIsNeverFoundAgain) {
  EXPECT_TRUE(archive_.AppendFormula(kLong130));
  EXPECT_TRUE(archive_.AppendFormula(kLong130));
  EXPECT_EQ(ReadBytes(Dat()), kLong130 + "\r\n" + kLong130 + "\r\n");
}

struct RemoveCase {
  const char* name;
  std::string stored;
  std::string formula;
  std::string result;
};

class Removing : public ArchiveTest, public ::testing::WithParamInterface<RemoveCase> {};

// The backup is written even when nothing matches, as the Absent case shows.
TEST_P(Removing, DropsEveryMatchAndKeepsThePreviousArchive) {
  const RemoveCase& c = GetParam();
  Store(c.stored);
  archive_.RemoveFormula(c.formula);
  EXPECT_EQ(ReadBytes(Dat()), c.result);
  EXPECT_EQ(ReadBytes(Old()), c.stored);
  EXPECT_THAT(Entries(), ElementsAre("Vorta.Dat", "Vorta.Old"));
}

// Unlike an append, a removal rewrites the kept lines: LF becomes CR LF and an open last line gets
// an end, though a long line keeps all 130 characters. The formula to remove is itself cut to 100,
// so kLong130 + "ZZZ" matches. Past a Ctrl-Z nothing is matched, and that B stays.
INSTANTIATE_TEST_SUITE_P(
    Files, Removing,
    ::testing::Values(RemoveCase{"ThreeEqualLines", "X\r\nA\r\nX\r\nB\r\nX\r\n", "X", "A\r\nB\r\n"},
                      RemoveCase{"Absent", "A\r\nB\r\n", "C", "A\r\nB\r\n"},
                      RemoveCase{"OnlyFormula", "A\r\n", "A", ""},
                      RemoveCase{"CaseCounts", "x\r\nX\r\n", "X", "x\r\n"},
                      RemoveCase{"LongKeptLineWholeLineEndsCrLf", kLong130 + "\nB\nC", "B",
                                 kLong130 + "\r\nC\r\n"},
                      RemoveCase{"LongLineByItsFirst100", kLong130 + "\r\nB\r\n", kLong130 + "ZZZ",
                                 "B\r\n"},
                      RemoveCase{"EmptyLines", "\r\nA\r\n\r\n", "", "A\r\n"},
                      RemoveCase{"WhatFollowsCtrlZStays",
                                 std::string("A\r\nB\x1A"
                                             "B\r\n"),
                                 "B",
                                 std::string("A\r\n\x1A"
                                             "B\r\n")}),
    test::CaseName());

TEST_F(ArchiveTest, RemovalReplacesAnOlderBackup) {
  WriteBytes(Old(), "OLDER\r\n");
  Store("A\r\nB\r\n");
  archive_.RemoveFormula("A");
  EXPECT_EQ(ReadBytes(Old()), "A\r\nB\r\n");
  EXPECT_EQ(ReadBytes(Dat()), "B\r\n");
}

// Guards against Vorta.Old and Vorta.Dat remaining two names of one file after a removal: the
// append of C would then show up in the backup too.
TEST_F(ArchiveTest, BackupStaysAsItWasThroughLaterChanges) {
  Store("A\r\nB\r\n");
  archive_.RemoveFormula("A");
  EXPECT_TRUE(archive_.AppendFormula("C"));
  EXPECT_EQ(ReadBytes(Old()), "A\r\nB\r\n");
  EXPECT_EQ(ReadBytes(Dat()), "B\r\nC\r\n");
}

// The stale Vorta.New and the older backup prove the order: the archive has to be read before
// either companion is written or deleted.
TEST_F(ArchiveTest, RemovalWithoutTheArchiveFailsBeforeTouchingAnything) {
  WriteBytes(New(), "STALE");
  WriteBytes(Old(), "OLDER\r\n");
  try {
    archive_.RemoveFormula("A");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), HasSubstr(Dat()));
    EXPECT_THAT(error.what(), HasSubstr(std::strerror(ENOENT)));
  }
  EXPECT_EQ(ReadBytes(New()), "STALE");
  EXPECT_EQ(ReadBytes(Old()), "OLDER\r\n");
  EXPECT_FALSE(fs::exists(Dat()));
}

// A removal puts a new file in the archive's place, so the mode has to be carried over to it; the
// append afterwards must not change it either.
TEST_F(ArchiveTest, KeepsThePermissionsOfTheArchive) {
  Store("A\r\nB\r\n");
  ASSERT_EQ(chmod(Dat().c_str(), 0600), 0);
  archive_.RemoveFormula("A");
  ASSERT_TRUE(archive_.AppendFormula("C"));
  EXPECT_EQ(fs::status(Dat()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Something other than a regular file under the archive's name: reported at once (never opened,
// so a FIFO does not block), and never written over.
class NotARegularFile : public ArchiveTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "Fifo") {
      ASSERT_EQ(mkfifo(Dat().c_str(), 0600), 0);
    } else {
      fs::create_directory(Dat());
    }
  }
  void ExpectRefused(const FileError& error) const {
    EXPECT_THAT(error.what(), HasSubstr(Dat()));
    EXPECT_THAT(error.what(), HasSubstr("not a regular file"));
    EXPECT_FALSE(fs::is_regular_file(Dat()));
    // Vorta.Dat alone in the folder means the refused call left neither a Vorta.New nor a backup.
    EXPECT_THAT(Entries(), ElementsAre("Vorta.Dat"));
  }
};

TEST_P(NotARegularFile, IsReportedWhenRead) {
  try {
    archive_.ReadFormulas();
    ADD_FAILURE() << "read as an archive";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Unable to read " + Dat()));
    ExpectRefused(error);
  }
}

// ADD_FAILURE, unlike FAIL, does not return, so the removal is tried even if the append wrongly
// went on.
TEST_P(NotARegularFile, IsNotWrittenOver) {
  try {
    archive_.AppendFormula("X");
    ADD_FAILURE() << "append went on";
  } catch (const FileError& error) {
    ExpectRefused(error);
  }
  try {
    archive_.RemoveFormula("X");
    ADD_FAILURE() << "removal went on";
  } catch (const FileError& error) {
    ExpectRefused(error);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, ::testing::Values("Fifo", "Directory"),
                         test::CaseName());

// One byte over the limit is the smallest size that must be refused. All three operations run on
// the same file, which works only because each refusal leaves it unchanged.
TEST_F(ArchiveTest, TooLargeAFileIsRefusedUnread) {
  Store("A\r\n");
  // Sparse: no disk space used, and the size alone refuses it.
  fs::resize_file(Dat(), kMaxArchiveBytes + 1);
  // The unary plus turns each lambda into a plain function pointer; without it the three have
  // different types and the list does not compile.
  for (auto operation : {+[](const UserArchive& a) { a.ReadFormulas(); },
                         +[](const UserArchive& a) { a.AppendFormula("B"); },
                         +[](const UserArchive& a) { a.RemoveFormula("A"); }}) {
    try {
      operation(archive_);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(Dat()));
      EXPECT_THAT(error.what(), HasSubstr(std::strerror(EFBIG)));
    }
  }
  EXPECT_EQ(fs::file_size(Dat()), kMaxArchiveBytes + 1);
  EXPECT_THAT(Entries(), ElementsAre("Vorta.Dat"));
}

}  // namespace
}  // namespace vorta
