// The flight-mode strip of the PFD, display-free: STEERER's annunciation
// words (records/steerer_common.h) as the five FMA columns a trainee reads,
// each an active line, an armed line and a third line, with the box STEERER
// asks for around a new mode.
//
//   panels::Fma fma = panels::FmaOf(steerer);
//   fma.col[1].active  // "CLB", fma.col[1].armed "ALT"
#pragma once
#include <cstdint>
#include <string>

#include "records/steerer.h"

namespace panels {

struct FmaColumn {
  std::string active;  // green: the engaged mode (white: the engagement column)
  std::string armed;   // cyan: the armed mode
  std::string third;   // the third line: a message, DH / MDA, A/THR
  bool box = false;    // a new mode: boxed for 10 s
};

struct Fma {
  // 0 A/THR mode, 1 vertical, 2 lateral, 3 approach capability and
  // minimum, 4 AP / FD / A/THR engagement.
  FmaColumn col[5];
  bool athrArmed = false;  // A/THR shown cyan (armed) rather than white (active)
};

Fma FmaOf(const SSteerer& s);

// The texts of the codes, "" for a code without one.
std::string ThrustModeText(int32_t mode, int32_t detail, const char* szDetail);
std::string VertModeText(int32_t mode, const char* szValue);
std::string LatModeText(int32_t mode);

}  // namespace panels
