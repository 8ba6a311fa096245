#include "support/FaultRounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace vorta::test {
namespace {

// One traced run of a round: its runner's, else its work's in a child of this process.
TracedRun RunOnce(const TracedRunner& runner, Counted counted, const Injection& injection,
                  const std::function<std::string()>& work,
                  const std::function<std::string()>& go_on) {
  return runner ? runner(injection) : RunTraced(counted, injection, work, go_on);
}

// The kill round's loop; void, so that its fatal assertion may end it.
void KillEachCall(const KillRound& round, int& killed) {
  // How many calls a run makes may vary (the allocator's own calls, for one): go on to the next
  // call until a run ends before reaching it.
  for (int call = 1;; ++call) {
    round.fresh();
    const TracedRun run =
        RunOnce(round.runner, Counted::kEveryCall, {Injection::kKill, call}, round.work, nullptr);
    SCOPED_TRACE("killed at call " + std::to_string(call) + ", " + run.call);
    if (!run.killed) {
      ASSERT_EQ(run.report, "ok");
      round.finished();
      return;
    }
    ++killed;
    round.check(run);
  }
}

}  // namespace

int KillAtEachCallInTurn(const KillRound& round) {
  int killed = 0;
  KillEachCall(round, killed);
  EXPECT_GT(killed, 0);
  return killed;
}

void FailEachFileCallInTurn(const FaultRound& round) {
  int faults = 0;
  int refused = 0;
  std::set<std::string> passed_over;
  for (const int error : {ENOSPC, EACCES, EROFS}) {
    for (int call = 1;; ++call) {
      round.fresh();
      const TracedRun run = RunOnce(round.runner, Counted::kFileCalls,
                                    {Injection::kFail, call, error}, round.work, round.go_on);
      SCOPED_TRACE(run.call + " (call " + std::to_string(call) + ") failing with " +
                   std::strerror(error));
      if (run.call.empty()) {
        ASSERT_EQ(run.report, "ok");
        break;
      }
      ++faults;
      if (run.report == "ok") {
        passed_over.insert(run.call);
        // A call whose failure the work may pass over; the change then really happened.
        EXPECT_EQ(run.after, "after");
      } else {
        ++refused;
        EXPECT_THAT(run.report, ::testing::HasSubstr(round.named()));
      }
      round.check(run);
    }
  }
  EXPECT_GT(faults, 0);
  std::string passed;
  for (const std::string& call : passed_over) passed += " " + call;
  std::printf("%d faults injected, %d refused with the file named; passed over:%s\n", faults,
              refused, passed.c_str());
}

}  // namespace vorta::test
