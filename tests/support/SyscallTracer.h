// Crash and fault injection without hooks in the program: a piece of work runs in a child process
// (or a program runs) traced by ptrace, which kills it at one of its system calls (a crash at that
// step boundary) or makes one of its file calls fail with a chosen errno. x86-64 Linux.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorta::test {

// Which system calls are counted (and so may be chosen): all of them, for crashes; for faults
// only those on files and folders (open, read, write, fsync, close, rename, link, unlink, stat,
// chmod and the like), whose failures the program must handle.
enum class Counted { kEveryCall, kFileCalls };

struct Injection {
  enum Kind { kNone, kKill, kFail };
  Kind kind = kNone;
  int at = 0;     // the counted call it happens at, from 1
  int error = 0;  // for kFail: the errno the call returns, without having been made
};

struct TracedRun {
  int calls = 0;        // counted calls the work made (up to the injection, when killed)
  bool killed = false;  // the child was stopped at the chosen call
  std::string call;     // the name of the call injected at
  std::string report;   // what work returned (its exception's text when it threw)
  std::string after;    // what go_on returned, run untraced after the work
};

// Forks; the child runs work traced, counting calls of the given kind, then go_on untraced, and
// hands both texts back. Returns once the child has ended. Nothing the child does reaches the
// parent except through the files it leaves and the texts.
TracedRun RunTraced(Counted counted, const Injection& injection,
                    const std::function<std::string()>& work,
                    const std::function<std::string()>& go_on = nullptr);

// Runs a program (command: its path, then its arguments) traced, with this process's environment
// and stdout discarded. Only its calls on the files under folder are counted: those that name a
// path in it, and those on a descriptor opened so; its start, its libraries and its fonts never
// are. The report is "ok" when it ends with status 0, else its status and what it wrote on
// stderr. go_on runs here once it has ended, killed or not.
TracedRun RunProgramTraced(const Injection& injection, const std::vector<std::string>& command,
                           const std::string& folder,
                           const std::function<std::string()>& go_on = nullptr);

}  // namespace vorta::test
