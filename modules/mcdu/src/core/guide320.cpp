// The type 1 key remap, and the guide program's key report (A320, guided mode): line-select keys,
// function keys with OVERFLY, and CLR go to the guide, which may drop them;
// CLR always passes. A guide that cannot be reached lets every key pass,
// with one events-board line per outage, so the trainee is never locked out.
#include <cstring>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "px/guide.h"

namespace mcdu {

namespace {

int32_t KeyClass(int32_t lKey) {
  if (lKey >= 'A' && lKey <= 'L') return 1;
  if (lKey == '@' || (lKey >= 'M' && lKey <= '[')) return 2;
  if (lKey == '#') return 3;
  return 0;
}

const char* OutcomeText(int32_t lOutcome) {
  switch (lOutcome) {
    case px::guide::kNoPath: return "no socket path";
    case px::guide::kRefused: return "no guide listening";
    case px::guide::kWrongPeer: return "guide of another user";
    case px::guide::kNoShm: return "no shared memory";
    default: return "connection broken or short answer";
  }
}

}  // namespace

int32_t HardwareType(const McduState& s) {
  if (!s.pHost) return 0;
  return s.pHost->Mcdu.lMcduDrvState[s.lMcduIndex == 1 ? 1 : 0];
}

int32_t RemapMcduKey(int32_t lKey) {
  switch (lKey) {
    case '+': return ' ';
    case '-': return '/';
    case '/': return '+';
    case '<':
    case 'Z': return 'Z';  // NEXT PAGE
    case '>': return '[';  // ARROW DOWN
    case '[': return 'Y';  // ARROW UP
    case 'Y': return 0;
    default: return lKey;
  }
}

int32_t SendKeyToGuide(int32_t lKey) {
  McduState& s = State();
  const int32_t cls = KeyClass(lKey);
  if (cls == 0) return 1;
  // The typed text, or "<CLEAR>" while CLR is armed.
  char text[kScratchMax + 1] = {};
  if (s.bClrArmed) {
    std::strcpy(text, "<CLEAR>");
  } else if (s.lScratchLen > 0) {
    const int32_t n = s.lScratchLen < kScratchMax ? s.lScratchLen : kScratchMax;
    std::memcpy(text, s.ScratchText, static_cast<size_t>(n));
  }
  const char* path = s.pHost ? static_cast<const char*>(s.pHost->hGuideWnd) : nullptr;
  int32_t answer = 1;
  const int32_t outcome = px::guide::SendKey(path, cls, lKey, text[0] ? text : nullptr, &answer);
  if (outcome != px::guide::kAnswered) {
    if (!s.bGuideDown)
      Fmgs00NewsSend(s.lMcduModule, ERR_MODULE_MISSING,
                     "Guide program not reachable (%s): MCDU keys pass.\n", OutcomeText(outcome));
    s.bGuideDown = 1;
    return 1;
  }
  s.bGuideDown = 0;
  return lKey == '#' ? 1 : answer;
}

}  // namespace mcdu
