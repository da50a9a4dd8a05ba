// Preloaded into fmgshost by the run tests (LD_PRELOAD). At step k of putting
// its files in place (px::FileSet's steps: each state file staged, the
// journal, each rename, the journal removed), as its environment asks:
//   PXTEST_KILL_AT_STEP=k      killed (SIGKILL);
//   PXTEST_EXEC_AT_STEP=k      replaced by another program under the same
//                              process number (`sleep`, its output to
//                              /dev/null), as when a killed save's number is
//                              used again, after writing its number into
//                              PXTEST_MARK;
//   PXTEST_PAUSE_AT_STEP=k     paused, its number in PXTEST_MARK, until the
//                              test removes that file;
//   PXTEST_READONLY_AT_STEP=k  the folder PXTEST_FOLDER made read-only.
// PXTEST_LOCK_WAIT_MS=n sets how long a save waits for another program's.
// PXTEST_STOP_AT_START=1 sends it SIGINT as soon as it has its handler in
// place, before it loads a module (Ctrl-C before the restore begins).
// PXTEST_NO_FLOCK=e makes flock(2) fail with the errno value e, as on a file
// system that refuses it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "px/fileset.h"

namespace {

int g_killAt = 0, g_execAt = 0, g_pauseAt = 0, g_readOnlyAt = 0;

int Step(const char* name) {
  const char* at = std::getenv(name);
  return at ? std::atoi(at) : 0;
}

void Mark() {
  const char* mark = std::getenv("PXTEST_MARK");
  if (!mark) return;
  const std::string tmp = std::string(mark) + ".part";
  if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(::getpid()));
    std::fclose(f);
    std::rename(tmp.c_str(), mark);
  }
}

void OnStep(int step) {
  if (step == g_killAt) ::raise(SIGKILL);
  if (step == g_readOnlyAt) {
    if (const char* folder = std::getenv("PXTEST_FOLDER")) ::chmod(folder, 0555);
  }
  if (step == g_pauseAt) {
    Mark();
    const char* mark = std::getenv("PXTEST_MARK");
    for (int i = 0; mark && i < 6000 && ::access(mark, F_OK) == 0; ++i) ::usleep(10000);
  }
  if (step == g_execAt) {
    Mark();
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    char* const none[] = {nullptr};  // nothing preloaded into it
    ::execle("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr), none);
    ::_exit(127);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation) noexcept {
  static const int refused = std::getenv("PXTEST_NO_FLOCK") ? std::atoi(std::getenv("PXTEST_NO_FLOCK")) : 0;
  if (refused) {
    errno = refused;
    return -1;
  }
  using Flock = int (*)(int, int);
  static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  return real ? real(fd, operation) : -1;
}

extern "C" __attribute__((visibility("default"))) void (*signal(int sig, void (*handler)(int)))(int) {
  using Signal = void (*(*)(int, void (*)(int)))(int);
  static const Signal real = reinterpret_cast<Signal>(::dlsym(RTLD_NEXT, "signal"));
  static const bool stop = std::getenv("PXTEST_STOP_AT_START") != nullptr;
  if (!real) return SIG_ERR;
  void (*before)(int) = real(sig, handler);
  static bool sent = false;
  if (stop && !sent && sig == SIGINT && handler != SIG_DFL && handler != SIG_IGN) {
    sent = true;
    ::raise(SIGINT);
  }
  return before;
}

namespace {

__attribute__((constructor)) void Arm() {
  g_killAt = Step("PXTEST_KILL_AT_STEP");
  g_execAt = Step("PXTEST_EXEC_AT_STEP");
  g_pauseAt = Step("PXTEST_PAUSE_AT_STEP");
  g_readOnlyAt = Step("PXTEST_READONLY_AT_STEP");
  if (const char* wait = std::getenv("PXTEST_LOCK_WAIT_MS")) px::FolderLock::SetWait(std::atoi(wait));
  if (g_killAt || g_execAt || g_pauseAt || g_readOnlyAt) px::FileSet::SetStepHook(OnStep);
}

}  // namespace
