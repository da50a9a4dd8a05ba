// A save killed half way, for the tests of what opens a folder after it:
// `save` runs in a child process killed once its file set took effect and
// its first file is renamed (the second step that finds the set's journal),
// so that the folder is left half replaced, its journal beside it.
//
//   ASSERT_TRUE(pxtest::KilledAfterFirstRename(folder, [&] { Save(folder); }));
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "px/fileset.h"

namespace pxtest {

// True when the child was killed so (a save that ended by itself: false).
inline bool KilledAfterFirstRename(const std::string& folder, const std::function<void()>& save) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    static std::string journal;
    journal = folder + "/.px-" + std::to_string(::getpid()) + ".set";
    px::FileSet::SetStepHook([](int) {
      static int withJournal = 0;
      if (::access(journal.c_str(), F_OK) == 0 && ++withJournal == 2) ::raise(SIGKILL);
    });
    save();
    ::_exit(0);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace pxtest
