// Which configuration program this build serves: Setwide edits the simulator
// INI file of the A330/A340 edition, Setnarrow that of the A320 edition. The
// one edition switch of the configuration core lives here.
#pragma once
#include <cstdint>

namespace px::setup {

// A set of programs (a key or a list may belong to one or both).
enum class Program : uint8_t { Setwide = 1, Setnarrow = 2, Both = 3 };

constexpr bool Includes(Program set, Program p) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(p)) != 0;
}

#ifdef FMGS_EDITION_A320
inline constexpr Program kThisProgram = Program::Setnarrow;
#else
inline constexpr Program kThisProgram = Program::Setwide;
#endif

}  // namespace px::setup
