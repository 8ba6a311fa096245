#include "support/SyscallTracer.h"

#if !defined(__x86_64__) || !defined(__linux__)
#error "The system call tracer reads and sets x86-64 Linux registers."
#endif

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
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

class Tracer {
 public:
  Tracer(pid_t child, int report_fd, Counted counted, const Injection& injection)
      : child_(child),
        report_fd_(report_fd),
        counted_(counted),
        injection_(injection),
        c_library_(CLibraryCode()) {}

  // The child's status when tracing saw it end.
  int EndStatus() const { return end_status_; }

  // Follows the child to the end of the work (or the kill); false when tracing went wrong.
  bool Follow(TracedRun& run) {
    int status = 0;
    if (waitpid(child_, &status, 0) != child_ || !WIFSTOPPED(status)) return false;
    if (ptrace(PTRACE_SETOPTIONS, child_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) !=
        0) {
      return false;
    }
    int signal_to_pass = 0;
    for (;;) {
      if (ptrace(PTRACE_SYSCALL, child_, nullptr, signal_to_pass) != 0) return false;
      signal_to_pass = 0;
      if (waitpid(child_, &status, 0) != child_) return false;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        end_status_ = status;
        return false;
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal_to_pass = WSTOPSIG(status);
        continue;
      }
      __ptrace_syscall_info info{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, child_, sizeof info, &info) <= 0) return false;
      if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        if (failing_ && !SetResult(-injection_.error)) return false;
        failing_ = false;
        continue;
      }
      if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
      const long number = static_cast<long>(info.entry.nr);
      const bool to_report =
          number == SYS_write && static_cast<int>(info.entry.args[0]) == report_fd_;
      if (!working_) {
        working_ = to_report;
        continue;
      }
      if (to_report) {
        // The work is over: the rest runs untraced.
        return ptrace(PTRACE_DETACH, child_, nullptr, 0) == 0;
      }
      if (!InCLibrary(c_library_, info.instruction_pointer)) continue;
      if (counted_ == Counted::kFileCalls && FileCallName(number) == nullptr) continue;
      if (++run.calls != injection_.at) continue;
      run.call = NameOf(number);
      if (injection_.kind == Injection::kKill) {
        kill(child_, SIGKILL);
        run.killed = true;
        return true;
      }
      if (injection_.kind == Injection::kFail) {
        // An invalid call number makes the kernel skip the call; its result is set on the way out.
        if (!SetCallNumber(-1)) return false;
        failing_ = true;
      }
    }
  }

 private:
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
  int report_fd_;
  Counted counted_;
  Injection injection_;
  std::vector<CodeRange> c_library_;
  bool working_ = false;
  bool failing_ = false;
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
  Tracer tracer(child, fds[1], counted, injection);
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

}  // namespace vorta::test
