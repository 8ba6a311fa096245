// Runs a piece of a test as an ordinary user, whom a folder's permissions stop: in a child
// process that takes the identity of "nobody" when the test runs as root, else in the test's own.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace vorta::test {

// The uid and gid the child takes under root.
inline constexpr uid_t kNobody = 65534;

// Runs operation; true when it returned, false when it threw, with the exception's text in error.
inline bool RunAsOrdinaryUser(const std::function<void()>& operation, std::string& error) {
  const auto run = [&operation](std::string& message) {
    try {
      operation();
      return true;
    } catch (const std::exception& failure) {
      message = failure.what();
      return false;
    }
  };
  if (geteuid() != 0) return run(error);
  int channel[2];
  if (pipe(channel) != 0) {
    error = "pipe failed";
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string message;
    bool worked = false;
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0) {
      worked = run(message);
    } else {
      message = "cannot become nobody";
    }
    (void)!write(channel[1], message.data(), message.size());
    _exit(worked ? 0 : 1);
  }
  close(channel[1]);
  error.clear();
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vorta::test
