#include "support/SyscallTracer.h"

#if !defined(__x86_64__) || !defined(__linux__)
#error "The system call tracer reads and sets x86-64 Linux registers."
#endif

#include <fcntl.h>
#include <link.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorta::test {
namespace {

struct CodeRange {
  uintptr_t begin;
  uintptr_t end;
};

// Where the C library's code lies. The child is a fork of this process, so it lies there in the
// child too. Calls made from anywhere else (a sanitizer's runtime probing memory with a write of
// its own, for one) are not the program's and are never counted.
std::vector<CodeRange> CLibraryCode() {
  std::vector<CodeRange> ranges;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.find("/libc.so") == std::string_view::npos) return 0;
        auto& found = *static_cast<std::vector<CodeRange>*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
          const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
          found.push_back({begin, begin + segment.p_memsz});
        }
        return 0;
      },
      &ranges);
  return ranges;
}

bool InCLibrary(const std::vector<CodeRange>& ranges, uint64_t address) {
  for (const CodeRange& range : ranges) {
    if (address >= range.begin && address < range.end) return true;
  }
  return false;
}

struct CallName {
  long number;
  const char* name;
};

// The calls on files and folders; the ones a fault is injected into.
constexpr CallName kFileCalls[] = {
    {SYS_open, "open"},
    {SYS_openat, "openat"},
    {SYS_creat, "creat"},
    {SYS_read, "read"},
    {SYS_pread64, "pread64"},
    {SYS_readv, "readv"},
    {SYS_write, "write"},
    {SYS_pwrite64, "pwrite64"},
    {SYS_writev, "writev"},
    {SYS_close, "close"},
    {SYS_fsync, "fsync"},
    {SYS_fdatasync, "fdatasync"},
    {SYS_rename, "rename"},
    {SYS_renameat, "renameat"},
    {SYS_renameat2, "renameat2"},
    {SYS_unlink, "unlink"},
    {SYS_unlinkat, "unlinkat"},
    {SYS_link, "link"},
    {SYS_linkat, "linkat"},
    {SYS_symlink, "symlink"},
    {SYS_readlink, "readlink"},
    {SYS_chmod, "chmod"},
    {SYS_fchmod, "fchmod"},
    {SYS_fchmodat, "fchmodat"},
    {SYS_stat, "stat"},
    {SYS_lstat, "lstat"},
    {SYS_fstat, "fstat"},
    {SYS_newfstatat, "newfstatat"},
    {SYS_statx, "statx"},
    {SYS_access, "access"},
    {SYS_faccessat, "faccessat"},
    {SYS_lseek, "lseek"},
    {SYS_ftruncate, "ftruncate"},
    {SYS_truncate, "truncate"},
    {SYS_mkdir, "mkdir"},
    {SYS_rmdir, "rmdir"},
    {SYS_getdents64, "getdents64"},
};

// A seccomp filter that hands the file calls to the tracer and lets every other call run, so
// that a traced program stops only where the tracer may count.
std::vector<sock_filter> FileCallFilter() {
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  for (const CallName& call : kFileCalls) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call.number), 0, 1));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return filter;
}

const char* FileCallName(long number) {
  for (const CallName& call : kFileCalls) {
    if (call.number == number) return call.name;
  }
  return nullptr;
}

// Other calls met in the writes, named in reports only.
constexpr CallName kOtherCalls[] = {
    {SYS_getpid, "getpid"},
    {SYS_brk, "brk"},
    {SYS_mmap, "mmap"},
    {SYS_munmap, "munmap"},
};

std::string NameOf(long number) {
  if (const char* name = FileCallName(number)) return name;
  for (const CallName& call : kOtherCalls) {
    if (call.number == number) return call.name;
  }
  return "system call " + std::to_string(number);
}

// Each text goes in one write: its length, then its bytes.
void Send(int fd, const std::string& text) {
  std::string message(sizeof(uint64_t), '\0');
  const uint64_t size = text.size();
  std::memcpy(message.data(), &size, sizeof size);
  message += text;
  std::string_view rest = message;
  while (!rest.empty()) {
    const ssize_t put = write(fd, rest.data(), rest.size());
    if (put <= 0) _exit(3);
    rest.remove_prefix(static_cast<std::size_t>(put));
  }
}

std::string Guarded(const std::function<std::string()>& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    return error.what();
  }
}

[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work,
                           const std::function<std::string()>& go_on) {
  if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
  raise(SIGSTOP);
  // This first write tells the tracer that the work begins; the next write to fd, that it ended.
  if (write(fd, "S", 1) != 1) _exit(3);
  const std::string report = Guarded(work);
  Send(fd, report);
  Send(fd, go_on ? Guarded(go_on) : std::string());
  _exit(0);
}

std::string ReadAllOf(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return bytes;
    }
  }
}

// The texts the child sent after its start mark.
void Unpack(const std::string& bytes, TracedRun& run) {
  std::size_t at = 1;
  for (std::string* text : {&run.report, &run.after}) {
    uint64_t size = 0;
    if (at + sizeof size > bytes.size()) return;
    std::memcpy(&size, bytes.data() + at, sizeof size);
    at += sizeof size;
    *text = bytes.substr(at, size);
    at += size;
  }
}

// What the tracer counts. A work in a forked child marks its start and its end with writes to
// its report pipe; a program is followed from its start to its end, on the files under a folder.
struct Scope {
  int report_fd = -1;
  std::string folder;  // a program's; empty for a work
};

// A system call at the tracer's stop: its number, its arguments and where it was made.
struct Call {
  long number;
  const uint64_t* args;
  uint64_t address;
};

class Tracer {
 public:
  Tracer(pid_t child, Scope scope, Counted counted, const Injection& injection)
      : child_(child),
        scope_(std::move(scope)),
        counted_(counted),
        injection_(injection),
        c_library_(CLibraryCode()) {}

  // The child's status when tracing saw it end; -1 when it did not.
  int EndStatus() const { return end_status_; }

  // Follows the child to the end of the work (or the kill); false when tracing went wrong or the
  // child ended.
  bool Follow(TracedRun& run) {
    int status = 0;
    if (waitpid(child_, &status, 0) != child_ || !WIFSTOPPED(status)) return false;
    // A program stops only at the file calls its filter hands over (FileCallFilter), and on the
    // way out of an open that is counted; a work at every call.
    const bool program = !scope_.folder.empty();
    const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL |
                         (program ? PTRACE_O_TRACEEXEC | PTRACE_O_TRACESECCOMP : 0);
    if (ptrace(PTRACE_SETOPTIONS, child_, nullptr, options) != 0) return false;
    int signal_to_pass = 0;
    for (;;) {
      const __ptrace_request resume = program && !opening_ ? PTRACE_CONT : PTRACE_SYSCALL;
      if (ptrace(resume, child_, nullptr, signal_to_pass) != 0) return false;
      signal_to_pass = 0;
      if (waitpid(child_, &status, 0) != child_) return false;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        end_status_ = status;
        return false;
      }
      // The stop that tells of the program's exec is no signal of its own.
      const int event = status >> 16;
      if (event == PTRACE_EVENT_EXEC) continue;
      if (event != PTRACE_EVENT_SECCOMP && WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal_to_pass = WSTOPSIG(status);
        continue;
      }
      __ptrace_syscall_info info{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, child_, sizeof info, &info) <= 0) return false;
      if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        if (failing_ && !SetResult(-injection_.error)) return false;
        if (opening_ && info.exit.is_error == 0) descriptors_.insert(info.exit.rval);
        failing_ = false;
        opening_ = false;
        continue;
      }
      Call call{};
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        call = {static_cast<long>(info.entry.nr), info.entry.args, info.instruction_pointer};
      } else if (info.op == PTRACE_SYSCALL_INFO_SECCOMP) {
        call = {static_cast<long>(info.seccomp.nr), info.seccomp.args, info.instruction_pointer};
      } else {
        continue;
      }
      const Step step = program ? ProgramStep(call) : WorkStep(call);
      if (step == Step::kDetach) return ptrace(PTRACE_DETACH, child_, nullptr, 0) == 0;
      if (step == Step::kPass) continue;
      if (++run.calls != injection_.at) {
        if (program) NoteDescriptor(call);
        continue;
      }
      run.call = NameOf(call.number);
      if (injection_.kind == Injection::kKill) {
        kill(child_, SIGKILL);
        run.killed = true;
        return true;
      }
      if (injection_.kind == Injection::kFail) {
        // An invalid call number makes the kernel skip the call. Its result is set on the way
        // out, or at once at a filter's stop, which has no way out of its own to stop at.
        if (!SetCallNumber(-1)) return false;
        if (program && !SetResult(-injection_.error)) return false;
        failing_ = !program;
      }
    }
  }

 private:
  enum class Step { kPass, kCount, kDetach };

  // A work's call: counted between its two marks, when the C library made it.
  Step WorkStep(const Call& call) {
    const bool to_report =
        call.number == SYS_write && static_cast<int>(call.args[0]) == scope_.report_fd;
    if (!working_) {
      working_ = to_report;
      return Step::kPass;
    }
    // The work is over: the rest runs untraced.
    if (to_report) return Step::kDetach;
    if (!InCLibrary(c_library_, call.address)) return Step::kPass;
    if (counted_ == Counted::kFileCalls && FileCallName(call.number) == nullptr) return Step::kPass;
    return Step::kCount;
  }

  // A program's call: counted when it is on the files under the folder.
  Step ProgramStep(const Call& call) {
    if (FileCallName(call.number) == nullptr) return Step::kPass;
    // A descriptor comes first, in the calls that take one (read, fstat, unlinkat and the like).
    if (call.args[0] < 65536 && descriptors_.count(static_cast<int>(call.args[0])) != 0) {
      return Step::kCount;
    }
    for (int i = 0; i < 4; ++i) {
      if (NamesPathUnderFolder(call.args[i])) return Step::kCount;
    }
    return Step::kPass;
  }

  // Whether the child's memory at address holds a path that is the folder or lies in it.
  bool NamesPathUnderFolder(uint64_t address) const {
    if (address < 4096) return false;
    const std::string& folder = scope_.folder;
    std::string text(folder.size() + 1, '\0');
    iovec local{text.data(), text.size()};
    iovec remote{reinterpret_cast<void*>(address), text.size()};
    if (process_vm_readv(child_, &local, 1, &remote, 1, 0) != static_cast<ssize_t>(text.size())) {
      return false;
    }
    return text.compare(0, folder.size(), folder) == 0 &&
           (text.back() == '/' || text.back() == '\0');
  }

  // Keeps the descriptors that a counted call opens, and lets go of those it closes.
  void NoteDescriptor(const Call& call) {
    if (call.number == SYS_open || call.number == SYS_openat || call.number == SYS_creat) {
      opening_ = true;
    }
    if (call.number == SYS_close) descriptors_.erase(static_cast<int>(call.args[0]));
  }

  bool SetCallNumber(long number) {
    user_regs_struct registers;
    if (ptrace(PTRACE_GETREGS, child_, nullptr, &registers) != 0) return false;
    registers.orig_rax = static_cast<unsigned long long>(number);
    return ptrace(PTRACE_SETREGS, child_, nullptr, &registers) == 0;
  }
  bool SetResult(long result) {
    user_regs_struct registers;
    if (ptrace(PTRACE_GETREGS, child_, nullptr, &registers) != 0) return false;
    registers.rax = static_cast<unsigned long long>(result);
    return ptrace(PTRACE_SETREGS, child_, nullptr, &registers) == 0;
  }

  pid_t child_;
  Scope scope_;
  Counted counted_;
  Injection injection_;
  std::vector<CodeRange> c_library_;
  bool working_ = false;
  bool failing_ = false;
  bool opening_ = false;
  std::set<int> descriptors_;  // a program's open descriptors on the folder's files
  int end_status_ = -1;
};

}  // namespace

TracedRun RunTraced(Counted counted, const Injection& injection,
                    const std::function<std::string()>& work,
                    const std::function<std::string()>& go_on) {
  TracedRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    run.report = "no pipe";
    return run;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunChild(fds[1], work, go_on);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    run.report = "no child";
    return run;
  }
  Tracer tracer(child, Scope{fds[1], std::string()}, counted, injection);
  const bool traced = tracer.Follow(run);
  if (!traced && !run.killed) kill(child, SIGKILL);
  const std::string bytes = ReadAllOf(fds[0]);
  close(fds[0]);
  int status = tracer.EndStatus();
  if (status == -1) waitpid(child, &status, 0);
  if (run.killed) return run;
  if (!traced || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.report = "the traced child ended abnormally (status " + std::to_string(status) + ")";
    return run;
  }
  Unpack(bytes, run);
  return run;
}

TracedRun RunProgramTraced(const Injection& injection, const std::vector<std::string>& command,
                           const std::string& folder, const std::function<std::string()>& go_on) {
  TracedRun run;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // LeakSanitizer cannot look at a traced process: a sanitized program skips it.
  std::vector<std::string> variables;
  std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text = *variable;
    if (text.substr(0, 13) == "ASAN_OPTIONS=") {
      sanitizer = std::string(text) + ":detect_leaks=0";
    } else {
      variables.emplace_back(text);
    }
  }
  variables.push_back(sanitizer);
  std::vector<char*> envp;
  for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  std::vector<sock_filter> filter = FileCallFilter();
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  FILE* err = std::tmpfile();
  if (err == nullptr || command.empty()) {
    run.report = "no file for stderr";
    return run;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(fileno(err), STDERR_FILENO) < 0) {
      _exit(125);
    }
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      _exit(126);
    }
    raise(SIGSTOP);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (child < 0) {
    std::fclose(err);
    run.report = "no child";
    return run;
  }
  Tracer tracer(child, Scope{-1, folder}, Counted::kFileCalls, injection);
  tracer.Follow(run);
  int status = tracer.EndStatus();
  if (status == -1) {
    // Killed at the chosen call, or tracing went wrong: it ends here.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  std::rewind(err);
  const std::string said = ReadAllOf(fileno(err));
  std::fclose(err);
  if (!run.killed) {
    if (tracer.EndStatus() == -1) {
      run.report = "tracing the program went wrong";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      run.report = "ok";
    } else {
      run.report = (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status))) +
                   ": " + said;
    }
  }
  if (go_on) run.after = go_on();
  return run;
}

}  // namespace vorta::test
