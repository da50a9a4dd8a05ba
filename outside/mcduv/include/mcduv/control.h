// Control API of the headless MCDU drivers (MCDU_V.so, MCDU_V2.so), for
// tests and scripted runs: exported beside the six driver procedures.
//
//   mcduv::Control c(root + "/MCDU/MCDU_V/MCDU_V.so");   // the driver MCDU loads
//   c.Push("xaaa<1L>");  ...  c.Dump()
#pragma once
#include <cstdint>
#include <string>

#include "mcduv/screen.h"

extern "C" {
// 0, or 1 with "unknown key <NAME>" in `error` (nothing queued).
typedef int32_t (*McduVPushKeysFn)(const char* szScript, char* szError, int32_t lSize);
typedef void (*McduVRaiseFlagFn)();
typedef void (*McduVFailNextInitFn)(int32_t lResult);
// 1 and the two lMcduDrv words seen at the last Mcdu00Init(1001), 0 before any.
typedef int32_t (*McduVInitWordsFn)(int32_t* plWord0, int32_t* plWord1);
// The dump's length; at most lSize - 1 bytes written, terminated.
typedef int32_t (*McduVDumpFn)(char* szOut, int32_t lSize);
typedef void (*McduVCountsFn)(mcduv::Counts* pCounts);
typedef int32_t (*McduVLampFn)(int32_t lLamp);  // 1 on, 0 off, -1 never set or unknown
typedef int32_t (*McduVPendingFn)();
typedef void (*McduVSetTypeFn)(int32_t lType);
typedef void (*McduVResetFn)();
typedef void* (*McduVWindowFn)();  // the window driver's QWidget, null headless
}

namespace mcduv {

// Binds the control API of a driver file (the same file, loaded again, is
// the same instance).
class Control {
 public:
  explicit Control(const std::string& path);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  bool Ok() const { return ok_; }

  // True when queued; false with the refusal in `error`.
  bool Push(const std::string& script, std::string* error = nullptr);
  // The key script that types `text` on the scratchpad (capitals as letter
  // keys): false when a character has no key ('<' and '>' open key names).
  static bool TypingScript(const std::string& text, std::string& script);
  void RaiseFlag() { raise_(); }
  void FailNextInit(int32_t lResult) { fail_(lResult); }
  bool InitWords(int32_t* w0, int32_t* w1) { return words_(w0, w1) != 0; }
  std::string Dump();
  // Screen line n (1..14): its 24 characters and its 24 attribute letters.
  std::string Line(int32_t n);
  std::string Attr(int32_t n);
  Counts GetCounts();
  int32_t Lamp(int32_t lLamp) { return lamp_(lLamp); }
  int32_t Pending() { return pending_(); }
  void SetType(int32_t lType) { if (type_) type_(lType); }
  void Reset() { reset_(); }
  // The window of a window driver (a QWidget), null for the headless one.
  void* Window() { return window_ ? window_() : nullptr; }

 private:
  void* lib_ = nullptr;
  bool ok_ = false;
  McduVPushKeysFn push_ = nullptr;
  McduVRaiseFlagFn raise_ = nullptr;
  McduVFailNextInitFn fail_ = nullptr;
  McduVInitWordsFn words_ = nullptr;
  McduVDumpFn dump_ = nullptr;
  McduVCountsFn counts_ = nullptr;
  McduVLampFn lamp_ = nullptr;
  McduVPendingFn pending_ = nullptr;
  McduVSetTypeFn type_ = nullptr;
  McduVResetFn reset_ = nullptr;
  McduVWindowFn window_ = nullptr;
};

}  // namespace mcduv
