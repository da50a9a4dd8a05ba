// State of the host-services library shared by its source files.
#pragma once
#include <cstdint>
#include <string>

#include "fmgs/fmgsrun.h"

namespace fmgsrun {

// The host record kept at Fmgs00Init 1001 (null before).
extern HostRecord* g_host;

// The sound library bound at Fmgs00Init 1001; each answers non-zero for success.
struct SoundLibrary {
  void* handle = nullptr;
  int32_t (*init)() = nullptr;
  int32_t (*play)(const char* path) = nullptr;
  int32_t (*stop)() = nullptr;
};
extern SoundLibrary g_sound;

// Library version shown in the banner and the debug set-up.
inline constexpr const char* kVersionText = "V3.20";
inline constexpr double kVersionNumber = 3.20;

// Hooks of Fmgs00Init and Fmgs00Exec (exec_hooks.cpp).
void ResetTimers();          // Fmgs00Init 1001: empty the timer table
void UpdateTimers();         // Fmgs00Exec 1002: clock update and timer update
void FlushAllPorts();        // Fmgs00Exec 1002: push the queued port output

}  // namespace fmgsrun

namespace fmgsrun {

// A text held in a fixed field of the host record, up to its terminator or
// the end of the field.
std::string FieldText(const char* field, size_t size);

// The root folder of the host record ("" before Fmgs00Init 1001).
std::string RootDir();

}  // namespace fmgsrun
