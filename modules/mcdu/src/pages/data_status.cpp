// A/C STATUS (pages 3 and 19), DATA INDEX 1/2 and the P/N enter handlers:
// the aircraft title and database lines, the CHG CODE and IDLE/PERF fields
// by flight phase, the database swap, DELETE ALL of every pilot-stored
// element, the GPS MONITOR prompt and the part-number texts.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/data.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Page fields of A/C STATUS that the handlers redraw: IDLE, PERF, "chg
// code" and CHG CODE, on page 3 and on page 19 (the A320 pages: IDLE
// alone); those a CHG CODE entry redraws; the DELETE ALL text of page 19.
#ifdef FMGS_EDITION_A320
constexpr int32_t kStatusFields3 = 5, kStatusFields19 = 9, kNbStatusFields = 1, kNbChgCodeFields = 1;
constexpr int32_t kDeleteAllField = 8;
#else
constexpr int32_t kStatusFields3 = 6, kStatusFields19 = 11, kNbStatusFields = 4, kNbChgCodeFields = 2;
constexpr int32_t kDeleteAllField = 10;
#endif
// The MCDU's own fields of these pages.
constexpr int32_t kTextTitle = 0, kTextDeleteAll = 1;
constexpr int32_t kPromptChgCode = 0, kPromptSoftware = 1, kPromptXload = 2;
constexpr int32_t kPromptGps0 = 0, kPromptGps1 = 1;
// PROG's reference fields cleared by the swap.
constexpr int32_t kValueProgRef = 4, kValueProg0 = 0, kValueProg21 = 21;

constexpr int32_t kModeEnter = 0, kModeRefresh3 = 1, kModeRefresh19 = 2, kModeChgCode = 3;
constexpr int32_t kPhaseTakeOff = 3;
constexpr int32_t kLoadPartNumbers = 4;
constexpr int32_t kCmdDeleteAll = 6;
constexpr int32_t kDbElementsKept = 1023;
constexpr int32_t kResetBothPlans = 3;
constexpr const char* kDeleteAll = " DELETE ALL\x13";
constexpr const char* kConfirmDelete = "CONFIRM DEL*";

// LSK slots of DATA INDEX 1/2: GPS MONITOR (6R on the A320's one DATA
// INDEX, whose right keys 1R to 5R lead to the stored lists and POSITION
// MONITOR), the right keys refused.
#ifdef FMGS_EDITION_A320
constexpr int32_t kSlotGpsMonitor = 11;
constexpr bool kRightKeysRefused = false;
#else
constexpr int32_t kSlotGpsMonitor = 2;
constexpr bool kRightKeysRefused = true;
#endif
constexpr int32_t kSlotFirstRight = 6, kSlotLastRight = 10, kSlotLastLsk = 11;

void SetText(McduState& s, int32_t k, const char* text) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", text);
}

SMcdu* Other(McduState& s) { return s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr; }

bool BeforeTakeOff(const McduState& s) {
  return !s.links.pSteerer || s.links.pSteerer->lPhase < kPhaseTakeOff;
}

// The fields of step 1: the title shown, "chg code" and CHG CODE by phase,
// IDLE and PERF green (not enterable) from take-off on.
void SetPhaseFields(McduState& s) {
  s.Own.Text[kTextTitle].lEntered = 1;
  s.Own.Text[kTextTitle].lState = FIELD_VALUE;
  DataField& chgLabel = s.Own.Prompt[kPromptChgCode];
  chgLabel.lEntered = 0;
  SPlanner* pl = s.links.pPlanner;
  if (BeforeTakeOff(s)) {
    chgLabel.lState = FIELD_VALUE;
#ifndef FMGS_EDITION_A320  // the A320 A/C STATUS has no CHG CODE
    if (pl && pl->Fields.df[PF_AcStatusChgCode].lState == FIELD_BLANK)
      pl->Fields.df[PF_AcStatusChgCode].lState = FIELD_BRACKETS;
#endif
    return;
  }
  chgLabel.lState = FIELD_BLANK;
  if (!pl) return;
  pl->Fields.df[PF_AcStatusIdleFactor].lState = FIELD_GREEN;
#ifndef FMGS_EDITION_A320
  pl->Fields.df[PF_AcStatusChgCode].lState = FIELD_BLANK;
  pl->Fields.df[PF_AcStatusPerfFactor].lState = FIELD_GREEN;
#endif
}

void SendFields(int32_t first, int32_t n) {
  for (int32_t k = first; k < first + n; ++k) DispField(k, 1);
}

#ifndef FMGS_EDITION_A320
// The part-number text at offset lAt of the host's area, at most lLen
// characters: the texts stand back to back with no terminator promised.
void CopyPartNo(McduState& s, size_t lAt, size_t lLen) {
  DataField& t = s.Own.Text[kTextTitle];
  t.lEntered = 0;
  t.lState = FIELD_VALUE;
  char* out = s.Own.szText[kTextTitle];
  out[0] = '\0';
  if (!s.pHost) return;
  const char* area = reinterpret_cast<const char*>(&s.pHost->szPartNo);
  static_assert(sizeof(PartNoTexts) == 54);
  if (lAt + lLen > sizeof(PartNoTexts)) return;
  const size_t n = strnlen(area + lAt, lLen);
  std::memcpy(out, area + lAt, n);
  out[n] = '\0';
}

#endif

}  // namespace

namespace {
// The model named in the A/C STATUS title, by host aircraft code; the last
// row is the edition's model for any other code.
struct ModelName {
  int32_t lAircraftType;
  const char* szModel;
};
#ifdef FMGS_EDITION_A320
constexpr ModelName kModels[] = {{1010, "A319"}, {1011, "A321"}, {0, "A320"}};
#else
constexpr ModelName kModels[] = {{fmgs::kAircraftA330, "A330"}, {0, "A340"}};
#endif
const char* ModelOf(int32_t lAircraftType) {
  for (const ModelName& m : kModels)
    if (m.lAircraftType == lAircraftType) return m.szModel;
  return std::end(kModels)[-1].szModel;
}
}  // namespace

int32_t& DeleteConfirm(McduState& s) { return s.Page.lAcStatus; }

int32_t InitAcStatus(int32_t mode) {
  McduState& s = State();
  SetPhaseFields(s);
  switch (mode) {
    case kModeRefresh3: SendFields(kStatusFields3, kNbStatusFields); return -1;
    case kModeRefresh19: SendFields(kStatusFields19, kNbStatusFields); return -1;
    case kModeChgCode:
      SendFields(s.Rec.lCurPage == PAGE_AIRCRAFT_STATUS_STORED ? kStatusFields19 : kStatusFields3, kNbChgCodeFields);
      return -1;
    case kModeEnter: break;
    default: return -1;
  }
  const HostRecord* h = s.pHost;
  // The model and variant once: the host's version text ("300 TRENT772-60",
  // the engine from its fifth character on, shown on the ENG line) follows
  // the model, and the title's field keeps "A330-300"; a version text that
  // already names the model takes no prefix.
  const char* szModel = ModelOf(h ? h->lAircraftType : 0);
  const int lVersionLen = h ? static_cast<int>(strnlen(h->szAircraftVersion, sizeof h->szAircraftVersion)) : 0;
  const char* szVersion = h ? h->szAircraftVersion : "";
  const bool bNamed = std::strncmp(szVersion, szModel, std::strlen(szModel)) == 0 && lVersionLen >= 4;
  char title[sizeof s.Own.szText[0]];
  std::snprintf(title, sizeof title, "%s%s%.*s", bNamed ? "" : szModel, bNamed ? "" : "-", lVersionLen,
                szVersion);
  SetText(s, kTextTitle, title);
  const int32_t shown = h && h->lFmgsLoad >= kLoadPartNumbers ? FIELD_VALUE : FIELD_EMPTY;
  for (int32_t k : {kPromptSoftware, kPromptXload}) {
    s.Own.Prompt[k].lEntered = 0;
    s.Own.Prompt[k].lState = shown;
  }
  // A waiting entry is abandoned.
  DupPending(s) = 0;
  s.bNewElemPending = 0;
  s.bOverflyPending = 0;
  const SDatabase* db = s.links.pDatabase;
  if (!db || db->lPilotData != 1) return PAGE_AIRCRAFT_STATUS;
  SetText(s, kTextDeleteAll, kDeleteAll);
  s.Own.Text[kTextDeleteAll].lEntered = 1;
  s.Own.Text[kTextDeleteAll].lState = FIELD_VALUE;
  DeleteConfirm(s) = 0;
  return PAGE_AIRCRAFT_STATUS_STORED;
}

int32_t DeleteAcStatusStored(int32_t) {
  McduState& s = State();
  if (DeleteConfirm(s) == 0) {
    SetText(s, kTextDeleteAll, kConfirmDelete);
    s.Own.Text[kTextDeleteAll].lState = FIELD_AMBER;
    DeleteConfirm(s) = 1;
    DispField(kDeleteAllField, 1);
    return -1;
  }
  SDatabase* db = s.links.pDatabase;
  bool kept = false;
  if (db) {
    db->lSide = s.lMcduIndex == 1 ? 1 : 0;
    for (auto cmd : {db->CmdStoredRte, db->CmdStoredWpt, db->CmdStoredRwy, db->CmdStoredNavaid})
      if (cmd && cmd(kCmdDeleteAll) == kDbElementsKept) kept = true;
  }
  if (kept) AffMessage(MSG_SHOW_KEEP, MCDU_WHITE, MCDU_MSG_ELEMENT_RETAINED, 1);
  if (SMcdu* o = Other(s); o && o->MajCurPage) o->MajCurPage(-8);
  return PAGE_AIRCRAFT_STATUS;
}

int32_t ToggleAcStatusDatabase(int32_t) {
  McduState& s = State();
  SMcdu* other = Other(s);
  EffAllMessages(1);
  if (other && other->EffAllMessages) other->EffAllMessages(1);
  AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_PLEASE_WAIT, 1);
  if (SPlanner* pl = s.links.pPlanner) {
    if (pl->Services.ResetFpln) pl->Services.ResetFpln(kResetBothPlans);
    pl->Fields.Pages.bDbSwapped = 1;
  }
  if (SDatabase* db = s.links.pDatabase; db && db->SwapBdd) db->SwapBdd();
  if (SRadioNav* rn = s.links.pRadioNav; rn && rn->RadNavDbChanged) rn->RadNavDbChanged();
  OwnFields& o = s.Own;
  o.Value[kValueProgRef].lEntered = 0;
  o.Value[kValueProgRef].lState = FIELD_BRACKETS;
  o.Value[kValueProg0].lState = FIELD_DASHES_FIXED;
  o.Value[kValueProg21].lState = FIELD_DASHES_FIXED;
  if (other && other->MajCurPage) other->MajCurPage(-7);
  EffMessage(MCDU_MSG_PLEASE_WAIT, "", 0);
  AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, 1);
  if (other && other->AffMessageTexte)
    other->AffMessageTexte(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, "", 1);
  return PAGE_AIRCRAFT_STATUS;
}

int32_t InitDataIndex1(int32_t) {
  McduState& s = State();
  const int32_t state = s.pHost && s.pHost->lGps != 0 ? FIELD_VALUE : FIELD_EMPTY;
  s.Own.Prompt[kPromptGps0].lState = state;
  s.Own.Prompt[kPromptGps1].lState = state;
  return -1;
}

int32_t LskDataIndex1(int32_t lSlot) {
  // A refusal: the key dispatcher shows "NOT ALLOWED".
  McduState& s = State();
  if (lSlot > kSlotLastLsk) return kResEntryRefused;
  if (lSlot == kSlotGpsMonitor) {
    if (s.Own.Prompt[kPromptGps1].lState != FIELD_VALUE) return kResEntryRefused;
    if (ChangePage(PAGE_GPS_MONITOR) == 0) RedrawPage();
    return 0;
  }
  if (kRightKeysRefused && lSlot >= kSlotFirstRight && lSlot <= kSlotLastRight) return kResEntryRefused;
  return 0;
}

#ifndef FMGS_EDITION_A320  // the P/N pages
int32_t InitPnXload(int32_t) {
  McduState& s = State();
  DataField& t = s.Own.Text[kTextTitle];
  t.lEntered = 0;
  t.lState = FIELD_VALUE;
  const bool second = (s.pHost && s.pHost->lPilotSide == 1) || s.lMcduIndex == 1;
  SetText(s, kTextTitle, second ? "FMS2" : "FMS1");
  return -1;
}

int32_t InitPnStatus2(int32_t) {
  CopyPartNo(State(), offsetof(PartNoTexts, sz1), sizeof PartNoTexts::sz1);
  return -1;
}
int32_t InitPnStatus4(int32_t) {
  CopyPartNo(State(), offsetof(PartNoTexts, sz2), sizeof PartNoTexts::sz2);
  return -1;
}
int32_t InitPnStatus5(int32_t) {
  CopyPartNo(State(), offsetof(PartNoTexts, sz3), sizeof PartNoTexts::sz3);
  return -1;
}
int32_t InitPnStatus6(int32_t) {
  CopyPartNo(State(), offsetof(PartNoTexts, sz4), sizeof PartNoTexts::sz4);
  return -1;
}

#endif

}  // namespace mcdu
