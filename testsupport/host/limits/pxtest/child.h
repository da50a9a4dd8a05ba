// Child processes a test waits for, never for ever: one that has not ended
// within its time is killed.
//
//   int code = pxtest::InChild([&] { return Save(folder); });   // -1: killed or signalled
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pxtest {

// The exit code of the child `pid`, or -1 when it ended by a signal or did
// not end within `seconds` (it is then killed).
inline int ExitWithin(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// `fn` run in a child process: its result's low byte as the exit code, or
// -1 as ExitWithin answers.
template <class Fn>
int InChild(Fn fn, int seconds = 20) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(fn() & 0xFF);
  return ExitWithin(pid, seconds);
}

}  // namespace pxtest
