// Start to the first finished drawing, side by side with a minimal Qt Widgets program's start to
// its first paint: both are started as processes in turn on the offscreen platform, and each is
// timed from its start to its exit at that paint. The minimal program runs twice: with an empty
// window, and with one button of text, whose start also reads the font configuration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace vorta::bench {
namespace {

// Seconds from starting program with arguments to its exit; negative when it failed.
double RunSeconds(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The children's warnings (no runtime directory, no window manager) would only clutter the
  // report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int status = 0;
  const double seconds = SecondsOf([&] {
    pid_t child;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
      status = -1;
      return;
    }
    waitpid(child, &status, 0);
  });
  posix_spawn_file_actions_destroy(&quiet);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void BM_StartToFirstDrawing(benchmark::State& state) {
  char pattern[] = "/tmp/vorta-start-XXXXXX";
  const std::string directory = mkdtemp(pattern);
  const std::vector<std::string> vorta = {VORTA_FIRST_DRAWING, directory};
  std::vector<std::string> minimal = {VORTA_MINIMAL_QT};
  if (state.range(0) == 1) minimal.push_back("--text");
  state.SetLabel(state.range(0) == 1 ? "minimal program with a button" : "minimal empty window");
  RunSeconds(vorta);  // the first start of each fills the caches
  RunSeconds(minimal);
  Interleaved(
      state, 19339.0,
      [&] {
        if (RunSeconds(vorta) < 0) state.SkipWithError("the Vorta start failed");
      },
      [&] {
        if (RunSeconds(minimal) < 0) state.SkipWithError("the minimal program failed");
      });
  std::filesystem::remove_all(directory);
  // ref/fast below 1 here: Vorta takes longer than the minimal program; the goal is 1/1.1.
  state.counters["vorta/minimal"] = 1.0 / state.counters["ref/fast"];
}
BENCHMARK(BM_StartToFirstDrawing)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
