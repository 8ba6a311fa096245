// Where the program keeps its files: beside itself when it may write there or already keeps its
// settings there, else in the user's data folder; and that folder made on first need.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/DataFolder.h"
#include "settings/FileError.h"
#include "support/AsOrdinaryUser.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using ::testing::HasSubstr;

constexpr char kProgram[] = "/usr/lib/vorta";

struct FolderCase {
  const char* name;
  bool writable;
  bool holds_settings;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
  const char* folder;  // nullptr: no folder, an error
  const char* error;   // what the error says besides the program's folder
};

const FolderCase kFolderCases[] = {
    {"WritableFolder", true, false, "/home/u/data", "/home/u", kProgram, nullptr},
    {"WritableFolderWithSettings", true, true, std::nullopt, std::nullopt, kProgram, nullptr},
    {"ReadOnlyFolderWithSettings", false, true, "/home/u/data", "/home/u", kProgram, nullptr},
    {"ReadOnlyFolderXdgDataHome", false, false, "/home/u/data", "/home/u", "/home/u/data/vorta",
     nullptr},
    {"ReadOnlyFolderXdgDataHomeWithSlash", false, false, "/home/u/data//", "/home/u",
     "/home/u/data/vorta", nullptr},
    {"ReadOnlyFolderXdgDataHomeRoot", false, false, "/", std::nullopt, "/vorta", nullptr},
    {"ReadOnlyFolderXdgUnset", false, false, std::nullopt, "/home/u", "/home/u/.local/share/vorta",
     nullptr},
    {"ReadOnlyFolderXdgEmpty", false, false, "", "/home/u", "/home/u/.local/share/vorta", nullptr},
    {"ReadOnlyFolderXdgRelative", false, false, "data", "/home/u/", "/home/u/.local/share/vorta",
     nullptr},
    {"ReadOnlyFolderXdgWithoutHome", false, false, "/srv/data", std::nullopt, "/srv/data/vorta",
     nullptr},
    {"ReadOnlyFolderNoHome", false, false, std::nullopt, std::nullopt, nullptr, "HOME is not set"},
    {"ReadOnlyFolderEmptyHome", false, false, "data", "", nullptr, "HOME is not set"},
    {"ReadOnlyFolderRelativeHome", false, false, std::nullopt, "u", nullptr,
     "HOME (u) is not an absolute path"},
};

class ChooseDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChooseDataFolderTest, PicksTheFolder) {
  const FolderCase& c = GetParam();
  const ProgramFolderFacts facts{c.writable, c.holds_settings};
  const UserFolderVariables variables{c.xdg_data_home, c.home};
  if (c.folder != nullptr) {
    EXPECT_EQ(ChooseDataFolder(kProgram, facts, variables), c.folder);
    return;
  }
  try {
    ChooseDataFolder(kProgram, facts, variables);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), HasSubstr(std::string(kProgram) + ":"));
    EXPECT_THAT(error.what(), HasSubstr(c.error));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseDataFolderTest, ::testing::ValuesIn(kFolderCases),
                         test::CaseName());

// Sets the variables for its life and puts back what was there (the ordinary user's part runs
// in this very process when the test is not root).
class ScopedVariables {
 public:
  ScopedVariables(std::optional<std::string> xdg_data_home, std::optional<std::string> home) {
    Set("XDG_DATA_HOME", xdg_data_home);
    Set("HOME", home);
  }
  ~ScopedVariables() {
    for (const auto& [name, value] : saved_) Put(name, value);
  }
  ScopedVariables(const ScopedVariables&) = delete;
  ScopedVariables& operator=(const ScopedVariables&) = delete;

 private:
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  void Set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    Put(name, value);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class DataFolderOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ordinary user reaches into the test's folder; only his home is his to write.
    ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
    std::filesystem::create_directory(program_);
    std::filesystem::create_directory(home_);
    if (geteuid() == 0) {
      ASSERT_EQ(chown(home_.c_str(), test::kNobody, test::kNobody), 0);
    }
  }
  void TearDown() override { chmod(program_.c_str(), 0755); }

  // The folder that the ordinary user gets for the program's folder; error receives the
  // failure's text instead.
  std::string AsOrdinaryUser(const std::function<std::string()>& choose, std::string& error) {
    const std::string answer = dir_.File("answer");
    std::filesystem::create_directory(answer);
    if (geteuid() == 0 && chown(answer.c_str(), test::kNobody, test::kNobody) != 0) return "";
    const bool done = test::RunAsOrdinaryUser(
        [&] {
          const ScopedVariables variables(std::nullopt, home_);
          test::WriteBytes(answer + "/folder", choose());
        },
        error);
    return done ? test::ReadBytes(answer + "/folder") : std::string();
  }

  test::TempDir dir_;
  const std::string program_ = dir_.File("program");
  const std::string home_ = dir_.File("home");
  const std::string user_folder_ = home_ + "/.local/share/vorta";
};

// What the user may write decides, and an existing Vorta.Ini keeps an old setup where it is.
TEST_F(DataFolderOnDiskTest, FollowsWhatTheUserMayWriteAndWhatIsThere) {
  std::string error;
  if (geteuid() == 0) {
    ASSERT_EQ(chown(program_.c_str(), test::kNobody, test::kNobody), 0);
  }
  EXPECT_EQ(AsOrdinaryUser([&] { return DataFolderOf(program_); }, error), program_) << error;

  if (geteuid() == 0) {
    ASSERT_EQ(chown(program_.c_str(), 0, 0), 0);
  }
  ASSERT_EQ(chmod(program_.c_str(), 0555), 0);
  EXPECT_EQ(AsOrdinaryUser([&] { return DataFolderOf(program_); }, error), user_folder_) << error;
  // Only looked for, not made.
  EXPECT_FALSE(std::filesystem::exists(user_folder_));

  ASSERT_EQ(chmod(program_.c_str(), 0755), 0);
  test::WriteBytes(program_ + "/Vorta.Ini", "[PRINCIPALE]\r\nWidth=600\r\n");
  ASSERT_EQ(chmod(program_.c_str(), 0555), 0);
  EXPECT_EQ(AsOrdinaryUser([&] { return DataFolderOf(program_); }, error), program_) << error;
}

TEST_F(DataFolderOnDiskTest, MakesTheUsersFolderAndTheFoldersAboveItForHimAlone) {
  ASSERT_EQ(chmod(program_.c_str(), 0555), 0);
  std::string error;
  EXPECT_EQ(AsOrdinaryUser([&] { return PreparedDataFolder(program_); }, error), user_folder_)
      << error;
  for (const std::string& folder : {home_ + "/.local", home_ + "/.local/share", user_folder_}) {
    struct stat made;
    ASSERT_EQ(stat(folder.c_str(), &made), 0) << folder;
    EXPECT_EQ(made.st_mode & 07777, 0700u) << folder;
  }
  // Made once: the next start finds it.
  EXPECT_EQ(AsOrdinaryUser([&] { return PreparedDataFolder(program_); }, error), user_folder_)
      << error;
}

TEST_F(DataFolderOnDiskTest, AFolderThatCannotBeMadeIsNamedInFull) {
  ASSERT_EQ(chmod(program_.c_str(), 0555), 0);
  // A file where ~/.local should be.
  test::WriteBytes(home_ + "/.local", "");
  std::string error;
  EXPECT_EQ(AsOrdinaryUser([&] { return PreparedDataFolder(program_); }, error), "");
  EXPECT_EQ(error, "Unable to create directory " + user_folder_ + ": Not a directory");
}

}  // namespace
}  // namespace vorta
