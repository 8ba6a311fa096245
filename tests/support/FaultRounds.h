// The fault-injection rounds the file-write tests share: a piece of work killed at each of its
// system calls in turn, or each of its file calls failed in turn, from a fresh start each time.
#pragma once

#include <functional>
#include <string>

#include "support/SyscallTracer.h"

namespace vorta::test {

// Runs the work once with the injection given (a program, say, with RunProgramTraced).
using TracedRunner = std::function<TracedRun(const Injection&)>;

struct FaultRound {
  std::function<void()> fresh;                  // the starting state, made anew for every run
  std::function<std::string()> work;            // "ok", or the text of what it threw
  std::function<std::string()> go_on;           // "after" when the work's change really happened
  std::function<std::string()> named;           // what every refusal's text must hold
  std::function<void(const TracedRun&)> check;  // looks at what a run left behind
  TracedRunner runner;  // when given, runs in place of work and go_on in a child (RunTraced)
};

struct KillRound {
  std::function<void()> fresh;                  // the starting state, made anew for every run
  std::function<std::string()> work;            // "ok", or the text of what it threw
  std::function<void()> finished;               // looks at what the run that was not killed left
  std::function<void(const TracedRun&)> check;  // looks at what a killed run left behind
  TracedRunner runner;  // when given, runs in place of work in a child (RunTraced)
};

// Kills the round's work at each of its system calls in turn (a runner's at each call it counts),
// until a run ends before the call chosen; that run must have succeeded. Returns how many runs
// were killed.
int KillAtEachCallInTurn(const KillRound& round);

// Fails each counted file call of the round's work in turn, with ENOSPC, EACCES and EROFS, until
// a run ends before the call chosen. A run that refused must say round.named(); one that passed
// over its fault must have made its change. Prints how many faults were injected, how many were
// refused and which calls were passed over.
void FailEachFileCallInTurn(const FaultRound& round);

}  // namespace vorta::test
