// The A320 key steps before dispatch: the remap of hardware type 1 and the
// guide report. A guide that cannot be reached lets the keys pass (one
// events-board line per outage), so that a trainee is never locked out by a
// guide that has gone; a guide that answers holds the cycle until it does.
#include "mcdu/keys320.h"

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "px/guide.h"

namespace mcdu {

int32_t HardwareType(const McduState& s) {
  return s.pHost ? s.pHost->Mcdu.lMcduDrvState[s.lMcduIndex == 1 ? 1 : 0] : 0;
}

int32_t RemapMcduKey(int32_t lKey) {
  switch (lKey) {
    case '+': return ' ';
    case '-': return '/';
    case '/': return '+';
    case '<': return 'Z';  // NEXT PAGE
    case '>': return '[';  // ARROW DOWN
    case '[': return 'Y';  // ARROW UP
    case 'Y': return 0;
    default: return lKey;
  }
}

int32_t GuideKeyClass(int32_t lKey) {
  if (lKey >= 'A' && lKey <= 'L') return 1;
  if (lKey == '@' || (lKey >= 'M' && lKey <= '[')) return 2;
  if (lKey == '#') return 3;
  return 0;
}

int32_t SendKeyToGuide(McduState& s, int32_t lKey) {
  const int32_t cls = GuideKeyClass(lKey);
  if (cls == 0) return 1;
  // The typed text, else "<CLEAR>" while CLR is armed, else no text.
  const char* text = s.lScratchLen > 0 ? s.ScratchText : s.bClrArmed ? "<CLEAR>" : nullptr;
  const char* path = s.pHost ? static_cast<const char*>(s.pHost->hGuideWnd) : nullptr;
  const px::GuideReply r = px::SendGuideKey(path, cls, lKey, text);
  if (!r.bReached) {
    if (!s.bGuideGone)
      Fmgs00NewsSend(s.lMcduModule, ERR_MODULE_MISSING, "Guide window not reached (%s): keys pass.\n", r.why.c_str());
    s.bGuideGone = 1;
    return 1;
  }
  s.bGuideGone = 0;
  return lKey == '#' ? 1 : r.lAnswer;
}

}  // namespace mcdu
