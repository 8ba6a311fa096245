// A settings write stopped at each of its system calls in turn, and each of its file calls failing
// in turn with a full disk, a refused permission and a read-only file system: Vorta.Ini is always
// whole, as before or as after; a killed write's temporary file is removed at the next start; a
// failure names the file and leaves nothing behind; a success is never claimed for a write that did
// not happen; and the program goes on writing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/FileSafety.h"
#include "settings/IniProfile.h"
#include "support/CaseName.h"
#include "support/FaultRounds.h"
#include "support/NamedCasePrinter.h"
#include "support/SyscallTracer.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

using test::BytesIfAny;
using test::EntriesOf;
using test::TempDir;
using test::TracedRun;
using test::WriteBytes;

struct Start : test::NamedCase<Start> {
  std::optional<std::string> before;  // nothing: no settings file yet
};

const Start kStarts[] = {
    {"ExistingFile",
     "[OPZIONI]\r\nSpazioX=0,04\r\nSpazioY=0,04\r\n[FUNZIONI]\r\nFunMemForm=X*Y\r\n"},
    {"NoFileYet", std::nullopt},
};

class SettingsWriteInjection : public ::testing::TestWithParam<Start> {
 protected:
  std::string File() const { return dir_->File("Vorta.Ini"); }
  const std::optional<std::string>& Before() const { return GetParam().before; }

  // A folder of its own with the starting state.
  void Fresh() {
    dir_ = std::make_unique<TempDir>();
    if (Before()) WriteBytes(File(), *Before());
  }
  // The write under test; the text of what it threw, or "ok".
  std::string Write() const {
    IniProfile(File()).WriteString("OPZIONI", "SpazioX", "0,5");
    return "ok";
  }
  // Another write after it, as the program goes on.
  std::string WriteNext() const {
    IniProfile(File()).WriteString("OPZIONI", "SpazioY", "0,7");
    return "ok";
  }
  // The file after the write under test (and, with next, after the one that follows it), made
  // without injection in a folder of its own.
  std::string Expected(bool written, bool next) {
    Fresh();
    if (written) Write();
    if (next) WriteNext();
    return *BytesIfAny(File());
  }

  std::unique_ptr<TempDir> dir_;
};

TEST_P(SettingsWriteInjection, KilledAtEachSystemCallLeavesTheFileWhole) {
  const std::string after = Expected(true, false);
  int left_temporary = 0;
  const auto check = [&](const TracedRun&) {
    const std::optional<std::string> now = BytesIfAny(File());
    EXPECT_TRUE(now == Before() || now == after) << now.value_or("(no file)");
    // The next start removes what the killed write left beside the file, reads one value or the
    // other, and its own write succeeds.
    left_temporary += RemoveStaleTemporaries(File());
    EXPECT_EQ(EntriesOf(dir_->Path()).size(), now ? 1u : 0u);
    EXPECT_THAT(IniProfile(File()).ReadString("OPZIONI", "SpazioX", "0,04"),
                ::testing::AnyOf("0,04", "0,5"));
    EXPECT_EQ(Write(), "ok");
    EXPECT_EQ(BytesIfAny(File()), after);
  };
  const int points =
      test::KillAtEachCallInTurn({[&] { Fresh(); }, [&] { return Write(); },
                                  [&] { EXPECT_EQ(BytesIfAny(File()), after); }, check});
  std::printf("%d crash points; the next start removed %d temporary files left by them\n", points,
              left_temporary);
}

TEST_P(SettingsWriteInjection, EachFailingFileCallIsNamedAndHarmless) {
  const std::string failed_then_next = Expected(false, true);
  const std::string written_then_next = Expected(true, true);
  const std::string after = Expected(true, false);
  // Nothing left beside the file, and the program's next write works on what is there.
  const auto check = [&](const TracedRun& run) {
    EXPECT_EQ(EntriesOf(dir_->Path()).size(), BytesIfAny(File()) ? 1u : 0u);
    EXPECT_EQ(WriteNext(), "ok");
    const std::optional<std::string> now = BytesIfAny(File());
    EXPECT_TRUE(now == failed_then_next || now == written_then_next) << now.value_or("(no file)");
    if (run.report == "ok") {
      EXPECT_EQ(now, written_then_next);
    }
  };
  test::FailEachFileCallInTurn({[&] { Fresh(); }, [&] { return Write(); },
                                [&] { return BytesIfAny(File()) == after ? "after" : "before"; },
                                [&] { return "Unable to write to " + File(); }, check});
}

INSTANTIATE_TEST_SUITE_P(Starts, SettingsWriteInjection, ::testing::ValuesIn(kStarts),
                         test::CaseName());

}  // namespace
}  // namespace vorta
