// The capturing ND display driver of tests and scripted runs, built as
// ND_WIN.so and ND_WIN2.so (one instance per file, one per ND side). It
// copies the display record at its start and at each Nd00Exec, keeps the lPilotSide it saw at
// Nd00Init, writes a settable window position, can refuse its start and
// calls a test's function after each Nd00Exec.
// A test binds the state of the very file ND loaded:
//
//   ndcap::Capture cap(root + "/ND/ND_WIN/ND_WIN.so");
//   cap.State().fStartPos[0] = 10.0f;  ...  cap.State().Last.txtGs.szText
#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "records/nd_display.h"

namespace ndcap {

struct CaptureState {
  // set by the test
  float fStartPos[2] = {-580.0f, -330.0f};  // written into the record at 1001
  int32_t lRefuseStart = 0;                 // 1: Nd00Init 1001 answers 1
  // 0: Last is not kept (a flight that never reads the frames spares a copy
  // of the whole record each cycle and side)
  int32_t lKeepLast = 1;
  // called at the end of each Nd00Exec: a test's change to the records
  // between this side's frame and the other side's, in one cycle of ND
  void (*pAfterExec)(void* arg) = nullptr;
  void* pAfterExecArg = nullptr;
  // seen by the driver
  int32_t lStarts = 0, lEnds = 0;
  int32_t lPilotSideAtStart = -1;
  int32_t lExecs = 0;
  uint64_t uLastExecNs = 0;                 // monotonic time of the last Nd00Exec
  SNdDisplay AtStart{};                     // the record handed to Nd00Init 1001
  SNdDisplay Last{};                        // the record at the last Nd00Exec
};

extern "C" using CaptureStateFn = CaptureState* (*)();

// Binds the state of a driver file (the file stays loaded while this lives).
class Capture {
 public:
  explicit Capture(const std::string& path) {
    lib_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib_)
      if (auto fn = reinterpret_cast<CaptureStateFn>(::dlsym(lib_, "NdCap00State"))) state_ = fn();
  }
  ~Capture() {
    if (lib_) ::dlclose(lib_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  bool Ok() const { return state_ != nullptr; }
  CaptureState& State() { return *state_; }
  void Reset() { *state_ = CaptureState{}; }

 private:
  void* lib_ = nullptr;
  CaptureState* state_ = nullptr;
};

}  // namespace ndcap
