// The guide program's key report: a 24-byte record in POSIX shared memory
// and one message over an AF_UNIX SOCK_SEQPACKET socket, whose answer says
// whether the key may pass. The guide must run as our user (SO_PEERCRED).
#pragma once
#include <cstdint>

#include "px/export.h"

namespace px::guide {

inline constexpr const char* kShmName = "/ExGdPrFileMapObj1";
inline constexpr int32_t kShmBytes = 24;
inline constexpr uint32_t kMessage = 0x401;
// The shared memory's name: kShmName, or $PX_GUIDE_SHM when set (tests
// that run side by side each take their own).
PX_API const char* ShmName();
// Longest text of a report.
inline constexpr int32_t kMaxText = 64;

// What one report came to.
enum Outcome : int32_t {
  kAnswered = 0,   // *plAnswer holds the guide's answer
  kNoPath = 1,     // no socket path
  kRefused = 2,    // no guide listening (connect failed)
  kWrongPeer = 3,  // the guide runs as another user
  kBroken = 4,     // send failed, connection reset, or a short answer
  kNoShm = 5,      // the shared memory could not be made
};

// Writes the record {1, 1, class, key code, token (only with a text), 0, 0}
// into the shared memory (created owner-only and zeroed when absent), sends
// the packet {0x401, wParam, lParam 1, token, text length, text} and waits,
// without time limit, for the 32-bit answer. wParam is 2 with a text, else
// 0; the token is non-zero with a text. The memory is unmapped after the
// answer.
PX_API int32_t SendKey(const char* szSocketPath, int32_t lClass, int32_t lKey, const char* szText,
                       int32_t* plAnswer);

// The guide's side: the packet's parts (false for a malformed packet).
struct Packet {
  uint32_t uMessage = 0;
  int32_t lWParam = 0;
  int32_t lLParam = 0;
  uint16_t uToken = 0;
  uint16_t uLength = 0;
  char szText[kMaxText + 1] = {};
};
PX_API bool ParsePacket(const uint8_t* pData, int32_t lSize, Packet* pOut);
// The answer bytes as the reporter reads them: false unless exactly four.
PX_API bool ParseAnswer(const uint8_t* pData, int32_t lSize, int32_t* plAnswer);

}  // namespace px::guide
