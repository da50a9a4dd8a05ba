// The guide program's key report: the record it reads in shared memory and
// the message that asks it whether a key goes on. The guide is an outside
// program; it listens on an AF_UNIX SOCK_SEQPACKET socket whose path the
// host names.
//
//   px::GuideReply r = px::SendGuideKey(path, 1, 'A', "ABC");
//   if (!r.bReached) ...;            // the guide is gone: r.why tells
//   else if (r.lAnswer == 0) ...;    // the guide drops the key
//
// Record "/ExGdPrFileMapObj1", 24 bytes little-endian, created owner-only
// and zeroed when absent: u16 1, u16 1, u16 class, u16 (untouched), u32 key
// code, u32 token of the text that goes with the key (0 without one), u32 0, u32 0.
// Message, one packet: u32 0x401, i32 wParam (2 with a text, else 0), i32
// lParam 1, u16 token, u16 text length, the text. Answer: one i32, read
// without time limit.
#pragma once
#include <cstdint>
#include <string>

#include "px/export.h"

namespace px {

inline constexpr const char* kGuideShmName = "/ExGdPrFileMapObj1";
inline constexpr int32_t kGuideShmBytes = 24;
inline constexpr uint32_t kGuideMessage = 0x401;

struct GuideReply {
  bool bReached = false;  // the guide took the report and answered in full
  int32_t lAnswer = 0;    // its answer (0: drop the key)
  uint16_t uToken = 0;    // the token sent with the text, 0 without one
  std::string why;        // what failed, when not reached
};

// Reports one key: class 1..3, key code, the text that goes with it (null
// for none). Blocks until the guide answers or the exchange fails.
PX_API GuideReply SendGuideKey(const char* szSocketPath, int32_t lClass, int32_t lKey, const char* szText);

}  // namespace px
