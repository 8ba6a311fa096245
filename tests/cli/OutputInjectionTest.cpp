// The output writer of --render as the real program runs it, over a target that holds an earlier
// picture: killed at each of its calls on the target's folder in turn, and each of those calls
// failing in turn with a full disk, a refused permission and a read-only file system. The target is
// always whole, the earlier file or the new one byte for byte; a failure says so and names the
// file, leaving the earlier one; and the next render leaves nothing behind in the folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/FaultRounds.h"
#include "support/SyscallTracer.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

namespace fs = std::filesystem;
using test::BytesIfAny;
using test::EntriesOf;
using test::Injection;
using test::TempDir;
using test::TracedRun;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Output {
  const char* name;
  const char* file;
};

void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }

const Output kOutputs[] = {{"Png", "surface.png"}, {"Pdf", "surface.pdf"}};

// The bytes of a render, but for the moment a PDF says it was made.
std::string Comparable(std::string bytes) {
  const std::string mark = "/CreationDate (D:";
  const std::size_t at = bytes.find(mark);
  if (at == std::string::npos) return bytes;
  const std::size_t end = bytes.find(')', at);
  if (end != std::string::npos) bytes.replace(at, end - at, mark);
  return bytes;
}

class OutputInjection : public ::testing::TestWithParam<Output> {
 protected:
  void SetUp() override {
    // No printer of this machine is ever asked about.
    setenv("CUPS_SERVER", program_dir_.File("no-cups.sock").c_str(), 1);
    fs::copy_file(VORTA_EXE, Exe());
    fs::copy_file(VORTA_PRINT_MODULE,
                  program_dir_.Path() / fs::path(VORTA_PRINT_MODULE).filename());
    // The earlier good file: another surface.
    Fresh();
    ASSERT_EQ(Render({Injection::kNone}, {"--formula", "X+Y"}).report, "ok");
    earlier_ = *BytesIfAny(Target());
    Fresh();
    ASSERT_EQ(Render({Injection::kNone}).report, "ok");
    reference_ = Comparable(*BytesIfAny(Target()));
    ASSERT_NE(Comparable(earlier_), reference_);
  }

  std::string Exe() const { return program_dir_.File("Vorta.Exe"); }
  std::string Folder() const { return output_dir_->Path().string(); }
  std::string Target() const { return output_dir_->File(GetParam().file); }

  // The target's folder anew, with the earlier file in it once there is one.
  void Fresh() {
    output_dir_ = std::make_unique<TempDir>();
    if (!earlier_.empty()) test::WriteBytes(Target(), earlier_);
  }
  // A render of the target under the tracer, counting its calls on the target's folder.
  TracedRun Render(const Injection& injection, const std::vector<std::string>& more = {},
                   const std::function<std::string()>& go_on = nullptr) const {
    std::vector<std::string> command = {Exe(), "--render", Target()};
    command.insert(command.end(), more.begin(), more.end());
    return test::RunProgramTraced(injection, command, Folder(), go_on);
  }
  // "after" when the target is the new render, "before" when it is the earlier file.
  std::string Now() const {
    const std::optional<std::string> bytes = BytesIfAny(Target());
    if (!bytes) return "(no file)";
    if (*bytes == earlier_) return "before";
    return Comparable(*bytes) == reference_ ? "after" : "(another file)";
  }
  // The next render, untraced, works and leaves the new file alone in the folder.
  void ExpectNextRenderCleans() const {
    const std::string command = "'" + Exe() + "' --render '" + Target() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Now(), "after");
    EXPECT_THAT(EntriesOf(Folder()), ElementsAre(GetParam().file));
  }

  TempDir program_dir_;
  std::unique_ptr<TempDir> output_dir_;
  std::string earlier_;
  std::string reference_;
};

TEST_P(OutputInjection, KilledAtEachCallLeavesTheTargetWhole) {
  const auto check = [&](const TracedRun&) {
    EXPECT_THAT(Now(), ::testing::AnyOf("before", "after"));
    ExpectNextRenderCleans();
  };
  const int points = test::KillAtEachCallInTurn(
      {[&] { Fresh(); }, nullptr, [&] { EXPECT_EQ(Now(), "after"); }, check,
       [&](const Injection& injection) { return Render(injection); }});
  std::printf("%d crash points\n", points);
}

TEST_P(OutputInjection, EachFailingCallIsReportedAndKeepsTheEarlierFile) {
  const auto check = [&](const TracedRun& run) {
    if (run.report != "ok") {
      EXPECT_THAT(run.report, HasSubstr("status 1: "));
      EXPECT_EQ(Now(), "before");
    }
    ExpectNextRenderCleans();
  };
  test::FailEachFileCallInTurn(
      {[&] { Fresh(); }, nullptr, [&] { return Now(); }, [&] { return Target(); }, check,
       [&](const Injection& injection) { return Render(injection, {}, [&] { return Now(); }); }});
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputInjection, ::testing::ValuesIn(kOutputs), test::CaseName());

}  // namespace
}  // namespace vorta
