// Preloaded into fmgshost by the run tests (LD_PRELOAD): with
// PXTEST_KILL_AT_STEP=k in its environment the program is killed (SIGKILL)
// at step k of putting its files in place (px::FileSet's steps: each state
// file staged, the journal, each rename, the journal removed).
#include <signal.h>

#include <cstdlib>

#include "px/fileset.h"

namespace {

int g_killAt = 0;

__attribute__((constructor)) void Arm() {
  const char* at = std::getenv("PXTEST_KILL_AT_STEP");
  if (!at) return;
  g_killAt = std::atoi(at);
  px::FileSet::SetStepHook([](int step) {
    if (step == g_killAt) ::raise(SIGKILL);
  });
}

}  // namespace
