// What the PERF APPR pages of both editions share: the approach name shown
// from the approach type, the CONF3 / FULL texts, the QNH mask of the baro
// unit and the entry check of the wind, MDA and DH lines.
#include <cstdio>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/perf.h"
#include "records/fcu.h"

namespace mcdu {
namespace {

struct ApprPrefix {
  int32_t lType;
  const char* szPrefix;
};
#ifdef FMGS_EDITION_A320
constexpr ApprPrefix kApprPrefixes[] = {{1, "LOC"}, {2, "ILS"}, {3, "VOR"}, {4, "RNV"}, {5, "NDB"}, {6, "GPS"}};
#else
// Type 6 reads BAC here but GPS in the A320 table, and type 1 has no entry, so PerfApprName turns
// it into 0.
constexpr ApprPrefix kApprPrefixes[] = {{2, "ILS"}, {3, "VOR"}, {4, "RNV"}, {5, "NDB"}, {6, "BAC"}, {7, "GPS"}};
#endif

constexpr int32_t kTxConf3 = 0, kTxFull = 1;
constexpr int32_t kPrDh = 3, kPrMda = 4;
constexpr int32_t kSlot3L = 2, kSlot2R = 7, kSlot3R = 8;

void Text(McduState& s, int32_t k, const char* sz, int32_t lLarge) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = FIELD_VALUE;
  s.Own.Text[k].lEntered = lLarge;
}
// A negative k means the page has no such prompt; it is tested first so that it never indexes the
// array.
bool Shown(const McduState& s, int32_t k) { return k >= 0 && s.Own.Prompt[k].lState == FIELD_VALUE; }

}  // namespace

// Replaces the first character of the identifier with the prefix of its type: type 2 with "I27L"
// gives "ILS27L". Type 0 keeps the identifier unchanged. lType is a reference because an unlisted
// type is written back as 0 after the debug break.
void PerfApprName(int32_t& lType, const char* szIdent, size_t nIdent, char* szOut, size_t nOut, bool bSec) {
  char ident[16];
  // The precision bounds the read, so szIdent may fill its nIdent bytes without a terminator.
  std::snprintf(ident, sizeof ident, "%.*s", static_cast<int>(nIdent < sizeof ident ? nIdent : sizeof ident - 1),
                szIdent);
  if (lType == 0) {
    std::snprintf(szOut, nOut, "%s", ident);
    return;
  }
  for (const ApprPrefix& a : kApprPrefixes)
    if (a.lType == lType) {
      std::snprintf(szOut, nOut, "%s%.7s", a.szPrefix, ident + 1);
      return;
    }
  const int32_t module = State().lMcduModule;
  if (bSec)
    Fmgs00DebugBreak(module, "InitSecPerfApproach with pSPlanner->SecondaryFPLN.lTypeAppr[ ACTI ] = %d", lType);
  else
    Fmgs00DebugBreak(module, "InitPerfApproach with pSPlanner->PrimaryFPLN.lTypeAppr[ ACTI ] = %d", lType);
  lType = 0;
  std::snprintf(szOut, nOut, "%s", ident);
}

// The star goes to the setting not in force, the large flag to the other: lFull 1 gives "CONF3*"
// and a large "FULL ".
void PerfLdgConf(int32_t lFull) {
  McduState& s = State();
  Text(s, kTxConf3, lFull == 1 ? "CONF3*" : "CONF3 ", lFull == 1 ? 0 : 1);
  Text(s, kTxFull, lFull == 1 ? "FULL " : "FULL*", lFull == 1 ? 1 : 0);
}

void PerfQnhMask(int32_t lPage, int32_t lField) {
  McduState& s = State();
  const SFcu* fcu = s.links.pFcu;
  const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
  // Without an FCU record the four-digit mask is used.
  const bool inHg = fcu && fcu->lBaroInHg[side] != 0;
  SMcduPage& page = s.Pages[lPage];
  if (page.pField && page.lNbField > lField)
    std::snprintf(page.pField[lField].szMask, kFieldMaskBytes, "%s", inHg ? "##.##" : "#### ");
}

// Returns the message that refuses the entry, or -1 to let it through.
int32_t PerfApprCheck(const DataField& windDir, int32_t lPrMdh, int32_t lSlot) {
  const McduState& s = State();
  // A single part is refused only while the wind direction is still in brackets.
  if (lSlot == kSlot3L && windDir.lState == FIELD_BRACKETS && s.lPartsCount == 1) return MCDU_MSG_FORMAT_ERROR;
  // One visible minimum prompt, MDA or MDH, is enough to accept the entry.
  if (lSlot == kSlot2R && !Shown(s, kPrMda) && !Shown(s, lPrMdh)) return MCDU_MSG_NOT_ALLOWED;
  if (lSlot == kSlot3R && !Shown(s, kPrDh)) return MCDU_MSG_NOT_ALLOWED;
  return -1;
}

}  // namespace mcdu
