// Stand-ins for what later parts of the MCDU supply: the page catalogue, the
// page engine, the scratchpad messages, the keyboard and the page behaviours.
// A page handler stand-in keeps its page (enter -1, check -1, procedure -1)
// or refuses (LSK and CLR 1014); a service does nothing. When a part lands,
// its names leave this file: a name defined twice fails the link.
#include "mcdu/core.h"

namespace mcdu {

// Page catalogue: no page built yet.
int32_t DefPages() { return 0; }

// Page engine: the current page changes, nothing is drawn yet.
int32_t ChangePage(int32_t lPage) {
  if (lPage < 0 || lPage >= Traits::kPages) return kResPageRefused;
  State().Rec.lCurPage = lPage;
  return 0;
}
void RedrawPage() {}
int32_t RefreshPage(int32_t) { return -1; }
int32_t MajCurPage(int32_t) { return 0; }
int32_t CheckProgToWpt(const char*, const char*) { return 0; }

// Scratchpad messages and keys.
void InitScratchpad() {}
void AffMessage(int32_t, int32_t, int32_t) {}
int32_t AffMessageTexte(int32_t, int32_t, int32_t, const char*, int32_t) { return 0; }
int32_t EffMessage(int32_t, const char*, int32_t) { return kResNoMessage; }
int32_t EffAllMessages(int32_t) { return kResNoMessage; }
int32_t TraiteKey(int32_t) { return 0; }

// Page behaviours.
void MajPerf() {}
int32_t EndInitPages() { return 0; }
int32_t StandinEnter(int32_t) { return -1; }
int32_t StandinLsk(int32_t) { return kResEntryRefused; }
int32_t StandinClr(int32_t) { return kResEntryRefused; }
int32_t StandinCheck(int32_t) { return -1; }
int32_t StandinProc(int32_t) { return -1; }

}  // namespace mcdu
