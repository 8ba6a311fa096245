// The settings file against what a careless user or a crash leaves in its place: things that
// are not regular files, huge files, read-only files, symbolic links, stale temporary files,
// and changes made by other programs between two reads.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "SettingsFileFixture.h"
#include "settings/FileSafety.h"
#include "settings/IniProfile.h"
#include "support/CaseName.h"
#include "support/NamedCasePrinter.h"

namespace vorta {
namespace {

namespace fs = std::filesystem;
using test::EntriesOf;
using test::FailsToWrite;
using test::ReadBytes;
using test::WriteBytes;
using ::testing::ElementsAre;

using FileSafetyTest = test::SettingsFileTest;

// The names of every temporary file under directory.
std::vector<std::string> TemporariesUnder(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().string());
  }
  return names;
}

// The type of what name is, its links not followed.
fs::file_type TypeOf(const std::string& name) { return fs::symlink_status(name).type(); }

// A process id that no process has: a child's, once it has ended and been reaped.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// ----------------------------------------------------------------------------------------------
// Not a regular file: read as missing, without blocking or reading it; never written over.

struct NotRegularCase : test::NamedCase<NotRegularCase> {
  // Makes the thing at the given file name.
  std::function<void(const std::string&)> make;
};

class NotRegular : public FileSafetyTest, public ::testing::WithParamInterface<NotRegularCase> {};

// Runs action on a thread of its own: still running after five seconds, it has blocked, which is
// a failure; a FIFO at fifo_name is then given writers that come and go until it returns.
template <typename Action>
auto WithoutBlocking(Action action, const std::string& fifo_name) {
  auto done = std::async(std::launch::async, std::move(action));
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "blocked on " << fifo_name;
    while (done.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout) {
      close(open(fifo_name.c_str(), O_WRONLY | O_NONBLOCK));
    }
  }
  return done.get();
}

TEST_P(NotRegular, ReadsAsMissingAndRefusesWrites) {
  GetParam().make(FileName());
  const fs::file_type type = TypeOf(FileName());
  const IniProfile ini = Ini();
  EXPECT_EQ(
      WithoutBlocking([&] { return ini.ReadString("PRINCIPALE", "Width", "default"); }, FileName()),
      "default");
  IniProfile writer = Ini();
  EXPECT_THAT(
      [&] {
        WithoutBlocking([&] { writer.WriteInteger("PRINCIPALE", "Width", 553); }, FileName());
      },
      FailsToWrite(FileName()));
  EXPECT_EQ(TypeOf(FileName()), type);
  EXPECT_THAT(TemporariesUnder(dir_.Path()), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotRegular,
    ::testing::Values(
        NotRegularCase{"Fifo",
                       [](const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0644), 0); }},
        NotRegularCase{"Socket",
                       [](const std::string& name) {
                         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                         sockaddr_un address{};
                         address.sun_family = AF_UNIX;
                         ASSERT_LT(name.size(), sizeof address.sun_path);
                         name.copy(address.sun_path, name.size());
                         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address),
                                   0);
                         close(fd);
                       }},
        // Without a limit, a read of it fills the memory.
        NotRegularCase{"LinkToDevZero",
                       [](const std::string& name) { fs::create_symlink("/dev/zero", name); }},
        NotRegularCase{"LinkToDevNull",
                       [](const std::string& name) { fs::create_symlink("/dev/null", name); }},
        NotRegularCase{"LinkToDirectory",
                       [](const std::string& name) {
                         fs::create_directory(name + ".d");
                         fs::create_symlink(name + ".d", name);
                       }}),
    test::CaseName());

// A regular file too large to be a settings file is never read into memory nor replaced.
TEST_F(FileSafetyTest, OversizedFileIsNeitherReadNorReplaced) {
  Store("[PRINCIPALE]\r\nWidth=600\r\n");
  fs::resize_file(FileName(), kMaxSettingsFileSize + 1);  // sparse: costs no disk
  std::string bytes = "left over";
  int error = 0;
  EXPECT_EQ(ReadRegularFile(FileName(), kMaxSettingsFileSize, bytes, error), RegularRead::kFailed);
  EXPECT_EQ(error, EFBIG);
  EXPECT_TRUE(bytes.empty());
  IniProfile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 553), 553);
  EXPECT_THAT([&] { ini.WriteInteger("PRINCIPALE", "Width", 700); }, FailsToWrite(FileName()));
  EXPECT_EQ(fs::file_size(FileName()), kMaxSettingsFileSize + 1);
}

// ----------------------------------------------------------------------------------------------
// A file the user may not write stays as it is, even in a folder that may be written.

TEST_F(FileSafetyTest, ReadOnlyFileIsNotReplaced) {
  const std::string before = "[PRINCIPALE]\r\nWidth=600\r\n";
  Store(before);
  fs::permissions(FileName(), fs::perms(0444));
  IniProfile ini = Ini();
  EXPECT_THAT([&] { ini.WriteInteger("PRINCIPALE", "Width", 700); }, FailsToWrite(FileName()));
  EXPECT_EQ(ReadBytes(FileName()), before);
  EXPECT_EQ(fs::status(FileName()).permissions(), fs::perms(0444));
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 553), 600);
  EXPECT_THAT(EntriesOf(dir_.Path()), ElementsAre("Vorta.Ini"));
}

// Another user's file that only its owner may write, in a folder everyone may write: the
// user's write fails (root is needed to play the other user).
TEST_F(FileSafetyTest, OtherUsersFileIsNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string before = "[PRINCIPALE]\r\nWidth=600\r\n";
  Store(before);
  fs::permissions(FileName(), fs::perms(0644));
  fs::permissions(dir_.Path(), fs::perms(0777));
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    IniProfile ini = Ini();
    try {
      ini.WriteInteger("PRINCIPALE", "Width", 700);
    } catch (const FileError& error) {
      _exit(std::string(error.what()) == "Unable to write to " + FileName() ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced, 2: another message";
  EXPECT_EQ(ReadBytes(FileName()), before);
  EXPECT_THAT(EntriesOf(dir_.Path()), ElementsAre("Vorta.Ini"));
}

// ----------------------------------------------------------------------------------------------
// A symbolic link is written through: its target is replaced, in the target's own folder.

struct LinkCase : test::NamedCase<LinkCase> {
  const char* link_text;  // what Vorta.Ini points to; "/" starts at the test's directory
  const char* hop;        // a link in between, pointing to the target (nullptr: none)
  const char* target;     // the file finally named, in the test's directory
  bool target_exists;
};

class WriteThroughLink : public FileSafetyTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WriteThroughLink, ReplacesTheTarget) {
  const LinkCase& c = GetParam();
  fs::create_directory(dir_.Path() / "other");
  const std::string target = dir_.File(c.target);
  struct stat before {};
  if (c.target_exists) {
    WriteBytes(target, "; kept\r\n[PRINCIPALE]\r\nWidth=600\r\n");
    fs::permissions(target, fs::perms(0600));
    ASSERT_EQ(stat(target.c_str(), &before), 0);
  }
  const std::string link_text =
      c.link_text[0] == '/' ? dir_.File(c.link_text + 1) : std::string(c.link_text);
  fs::create_symlink(link_text, FileName());
  if (c.hop != nullptr) fs::create_symlink(c.target, dir_.File(c.hop));

  IniProfile ini = Ini();
  ini.WriteInteger("PRINCIPALE", "Width", 700);

  EXPECT_EQ(fs::read_symlink(FileName()).string(), link_text);
  EXPECT_EQ(ReadBytes(target), c.target_exists ? "; kept\r\n[PRINCIPALE]\r\nWidth=700\r\n"
                                               : "[PRINCIPALE]\r\nWidth=700\r\n");
  if (c.target_exists) {
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
  }
  EXPECT_EQ(Ini().ReadInteger("PRINCIPALE", "Width", 0), 700);
  EXPECT_THAT(TemporariesUnder(dir_.Path()), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, WriteThroughLink,
    ::testing::Values(
        LinkCase{"RelativeIntoOtherFolder", "other/real.ini", nullptr, "other/real.ini", true},
        LinkCase{"Absolute", "/other/real.ini", nullptr, "other/real.ini", true},
        LinkCase{"ChainOfTwo", "hop.lnk", "hop.lnk", "real.ini", true},
        LinkCase{"DanglingCreatesTheTarget", "other/new.ini", nullptr, "other/new.ini", false}),
    test::CaseName());

// A target on another file system: a temporary file beside the link could not be renamed
// over it, so the write shows that the temporary file goes beside the target.
TEST_F(FileSafetyTest, LinkToAnotherFileSystemIsWrittenThrough) {
  struct stat here {
  }, shm{};
  if (stat(dir_.Path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 ||
      here.st_dev == shm.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const test::TempDir elsewhere("/dev/shm");
  const std::string target = elsewhere.File("real.ini");
  WriteBytes(target, "[PRINCIPALE]\r\nWidth=600\r\n");
  fs::create_symlink(target, FileName());
  Ini().WriteInteger("PRINCIPALE", "Width", 700);
  EXPECT_EQ(ReadBytes(target), "[PRINCIPALE]\r\nWidth=700\r\n");
  EXPECT_EQ(TypeOf(FileName()), fs::file_type::symlink);
  EXPECT_THAT(TemporariesUnder(elsewhere.Path()), ::testing::IsEmpty());
}

TEST_F(FileSafetyTest, LinkLoopReadsAsMissingAndRefusesWrites) {
  fs::create_symlink("loop.lnk", FileName());
  fs::create_symlink("Vorta.Ini", dir_.File("loop.lnk"));
  IniProfile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 553), 553);
  EXPECT_THAT([&] { ini.WriteInteger("PRINCIPALE", "Width", 700); }, FailsToWrite(FileName()));
  EXPECT_EQ(TypeOf(FileName()), fs::file_type::symlink);
}

// ----------------------------------------------------------------------------------------------
// Temporary files left by a killed process are removed; those of live processes stay.

TEST_F(FileSafetyTest, StaleTemporariesAreRemovedAndNeverRead) {
  const std::string gone = std::to_string(GonePid());
  const std::string own = std::to_string(getpid());
  const std::vector<std::string> stale = {"Vorta.Ini." + gone + ".0.tmp",
                                          "Vorta.Ini." + gone + ".17.tmp",
                                          "Vorta.Ini." + own + ".3.tmp"};
  const std::vector<std::string> kept = {"Vorta.Ini.1.0.tmp",  // process 1 always runs
                                         "Vorta.Ini." + gone + ".x.tmp",
                                         "Vorta.Ini." + gone + ".0.tmp.bak",
                                         "Vorta.Ini." + gone + "..tmp",
                                         "Vorta.Ini.+" + gone + ".0.tmp",
                                         "Vorta.Ini." + gone + ".tmp",
                                         "Vorta.Ini.0.0.tmp",
                                         "vorta.ini." + gone + ".0.tmp",
                                         "Vorta.Dat." + gone + ".0.tmp",
                                         "Vorta.Ini.99999999999.0.tmp",
                                         "Vorta.Ini." + gone + ".0.TMP"};
  for (const std::string& name : stale) WriteBytes(dir_.File(name), "[PRINCIPALE]\r\nWidth=1\r\n");
  for (const std::string& name : kept) WriteBytes(dir_.File(name), "[PRINCIPALE]\r\nWidth=1\r\n");
  // Of the right name but no regular file: left alone, and so is what a link names.
  const std::string directory_name = "Vorta.Ini." + gone + ".5.tmp";
  const std::string link_name = "Vorta.Ini." + gone + ".6.tmp";
  fs::create_directory(dir_.File(directory_name));
  fs::create_directory(dir_.Path() / "elsewhere");
  WriteBytes(dir_.File("elsewhere/precious"), "mine");
  fs::create_symlink(dir_.File("elsewhere/precious"), dir_.File(link_name));

  // Vorta.Ini is missing: the temporary files are not taken for it.
  EXPECT_EQ(Ini().ReadInteger("PRINCIPALE", "Width", 553), 553);
  EXPECT_EQ(RemoveStaleTemporaries(FileName()), static_cast<int>(stale.size()));

  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({directory_name, link_name, "elsewhere"});
  EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>(expected.begin(), expected.end()));
  EXPECT_EQ(ReadBytes(dir_.File("elsewhere/precious")), "mine");
}

TEST_F(FileSafetyTest, StaleTemporariesBesideALinksTargetAreRemoved) {
  fs::create_directory(dir_.Path() / "other");
  WriteBytes(dir_.File("other/real.ini"), "[PRINCIPALE]\r\nWidth=600\r\n");
  fs::create_symlink("other/real.ini", FileName());
  const std::string gone = std::to_string(GonePid());
  WriteBytes(dir_.File("other/real.ini." + gone + ".0.tmp"), "partial");
  WriteBytes(dir_.File("Vorta.Ini." + gone + ".0.tmp"), "partial");
  EXPECT_EQ(RemoveStaleTemporaries(FileName()), 2);
  EXPECT_THAT(EntriesOf(dir_.Path() / "other"), ElementsAre("real.ini"));
  EXPECT_THAT(EntriesOf(dir_.Path()), ElementsAre("Vorta.Ini", "other"));
}

// A file that a writer fills by its name lies beside the file a link names, where the clean-up
// finds it again.
TEST_F(FileSafetyTest, TemporaryMadeBesideALinksTargetIsFoundAgain) {
  fs::create_directory(dir_.Path() / "other");
  fs::create_symlink("other/real.pdf", dir_.File("Vorta.pdf"));
  const std::optional<std::string> part = CreateTemporaryBeside(dir_.File("Vorta.pdf"));
  ASSERT_TRUE(part);
  EXPECT_EQ(*part, dir_.File("other/real.pdf." + std::to_string(getpid()) + ".0.tmp"));
  EXPECT_EQ(fs::file_size(*part), 0u);
  EXPECT_EQ(RemoveStaleTemporaries(dir_.File("Vorta.pdf")), 1);
  EXPECT_TRUE(EntriesOf(dir_.Path() / "other").empty());

  errno = 0;
  EXPECT_FALSE(CreateTemporaryBeside(dir_.File("missing/Vorta.pdf")));
  EXPECT_EQ(errno, ENOENT);
}

// A run's folder goes with the run, and what a killed run left is removed by a later one; the
// folders of live runs, this run's own and anything else stay.
TEST_F(FileSafetyTest, RunFoldersOfEndedRunsAreRemoved) {
  const std::string directory = dir_.Path().string();
  {
    const RunFolder run(directory, "Vorta-qt");
    ASSERT_EQ(run.Path(), dir_.File("Vorta-qt." + std::to_string(getpid()) + ".0.tmp"));
    EXPECT_EQ(fs::status(run.Path()).permissions(), fs::perms::owner_all);
    fs::create_directory(run.Path() + "/QtProject");
    WriteBytes(run.Path() + "/QtProject.conf", "[Qt]\n");
    WriteBytes(dir_.File("precious"), "mine");
    fs::create_symlink(dir_.File("precious"), run.Path() + "/QtProject/link");
  }
  EXPECT_THAT(EntriesOf(dir_.Path()), ElementsAre("precious"));

  const std::string gone = std::to_string(GonePid());
  const std::string own = std::to_string(getpid());
  for (const std::string& name : {"Vorta-qt." + gone + ".0.tmp", "Vorta-qt." + gone + ".4.tmp"}) {
    fs::create_directory(dir_.File(name));
    fs::create_directory(dir_.File(name + "/QtProject"));
    WriteBytes(dir_.File(name + "/QtProject.conf"), "[Qt]\n");
  }
  const std::vector<std::string> kept = {
      "Vorta-qt.1.0.tmp", "Vorta-qt." + own + ".0.tmp", "Vorta-qt." + gone + ".x.tmp",
      "Vorta-Qt." + gone + ".0.tmp", "Vorta.Ini." + gone + ".0.tmp"};
  for (const std::string& name : kept) fs::create_directory(dir_.File(name));
  // Of the right name but no folder: left alone, and so is the folder a link names.
  WriteBytes(dir_.File("Vorta-qt." + gone + ".1.tmp"), "a file");
  fs::create_directory(dir_.File("elsewhere"));
  fs::create_directory_symlink(dir_.File("elsewhere"), dir_.File("Vorta-qt." + gone + ".2.tmp"));

  EXPECT_EQ(RemoveStaleRunFolders(directory, "Vorta-qt"), 2);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert(
      {"precious", "elsewhere", "Vorta-qt." + gone + ".1.tmp", "Vorta-qt." + gone + ".2.tmp"});
  EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>(expected.begin(), expected.end()));
  EXPECT_EQ(ReadBytes(dir_.File("precious")), "mine");
}

// ----------------------------------------------------------------------------------------------
// A profile reads the file once for many keys, yet sees every change another program makes.

struct ChangeCase : test::NamedCase<ChangeCase> {
  // Changes the file from Width=600 to Width=700 in a way of its own.
  std::function<void(const std::string& file_name)> change;
};

class ChangeByOthers : public FileSafetyTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeByOthers, IsSeenByTheNextRead) {
  Store("[PRINCIPALE]\r\nWidth=600\r\n");
  IniProfile ini = Ini();
  ASSERT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 0), 600);
  GetParam().change(FileName());
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 0), 700);
  // The profile's own write builds on the changed file and is read back as the file has it.
  ini.WriteInteger("PRINCIPALE", "Height", 400);
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Height", 0), 400);
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 0), 700);
  EXPECT_EQ(Ini().ReadInteger("PRINCIPALE", "Width", 0), 700);
  EXPECT_EQ(Ini().ReadInteger("PRINCIPALE", "Height", 0), 400);
}

// Sets the file's modification time.
void SetModified(const std::string& file_name, timespec when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, file_name.c_str(), times, 0), 0);
}

timespec ModifiedOf(const std::string& file_name) {
  struct stat status {};
  stat(file_name.c_str(), &status);
  return status.st_mtim;
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangeByOthers,
                         ::testing::Values(
                             // Same size, same file: only the modification time tells.
                             ChangeCase{"InPlaceSameSize",
                                        [](const std::string& name) {
                                          timespec when = ModifiedOf(name);
                                          WriteBytes(name, "[PRINCIPALE]\r\nWidth=700\r\n");
                                          when.tv_sec += 5;
                                          SetModified(name, when);
                                        }},
                             // Same size and time, another file: only the file's identity tells.
                             ChangeCase{"ReplacedKeepingSizeAndTime",
                                        [](const std::string& name) {
                                          const timespec when = ModifiedOf(name);
                                          WriteBytes(name + ".new",
                                                     "[PRINCIPALE]\r\nWidth=700\r\n");
                                          SetModified(name + ".new", when);
                                          fs::rename(name + ".new", name);
                                        }},
                             // Same file and time, another size.
                             ChangeCase{"InPlaceOtherSizeSameTime",
                                        [](const std::string& name) {
                                          const timespec when = ModifiedOf(name);
                                          WriteBytes(name, "[PRINCIPALE]\r\nWidth=700 \r\n");
                                          SetModified(name, when);
                                        }}),
                         test::CaseName());

}  // namespace
}  // namespace vorta
