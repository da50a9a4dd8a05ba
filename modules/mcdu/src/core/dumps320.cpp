// The A320 record's page dump services: the page shown, or every page the
// walk below reaches, handed to three writers that a component outside the
// MCDU supplies (Fmgs01SetDumpWriters). Unset writers or a file that cannot
// be opened: nothing is written.
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/fpln.h"
#include "pages/revisions.h"
#include "records/planner_traits.h"
#include "records/mcdu_dump_a320.h"

namespace mcdu {

namespace {

McduDumpHeaderFn g_header = nullptr;
McduDumpPageFn g_pageHeader = nullptr;
McduDumpBodyFn g_body = nullptr;

constexpr double kDumpVersion = 3.205;

const char* const kPageNames[Traits::kPages] = {
    "INIT_A", "INIT_B", "WIND", "AIRCRAFT_STATUS", "DATA_INDEX", "MCDU_MENU", "FUEL_PREDICTION",
    "PERF_TAKE_OFF", "PERF_CLIMB", "PERF_CRUISE", "PERF_DES_FORECAST", "PERF_DESCENT",
    "PERF_APPR", "PERF_GO_AROUND", "WAYPOINT", "WAYPOINT", "NEW_WAYPOINT", "NEW_WAYPOINT",
    "STORED_WAYPOINT", "AIRCRAFT_STATUS", "UNKNOWN", "STORED_WAYPOINT", "NEW_WAYPOINT",
    "NEW_WAYPOINT", "NAVAID", "NAVAID", "NAVAID", "NAVAID", "NAVAID", "NAVAID", "NAVAID",
    "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID",
    "NEW_NAVAID", "STORED_NAVAID", "STORED_NAVAID", "STORED_NAVAID", "STORED_NAVAID",
    "STORED_NAVAID", "STORED_NAVAID", "RUNWAY", "RUNWAY", "NEW_RUNWAY", "NEW_RUNWAY",
    "STORED_RUNWAY", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "STORED_RUNWAY",
    "RUNWAY", "NEW_RUNWAY", "NEW_NAVAID", "NEW_NAVAID", "NEW_NAVAID", "DUPLICATE_NAME",
    "DUPLICATE_NAME", "WAYPOINT", "WAYPOINT", "ROUTE_SELECTION", "FLIGHT_PLAN_A",
    "FLIGHT_PLAN_B", "LATERAL_REVISION", "RADIO_NAV", "DEPARTURE", "ARRIVAL",
    "TEMPORARY_FPLN_A", "TEMPORARY_FPLN_B", "APPROACH_VIAS", "POSITION_MONITOR",
    "SELECTED_NAVAIDS", "HOLD", "VERTICAL_REVISION", "PROGRESS", "SEC_INDEX", "SEC_INIT_A",
    "DIR_TO", "OFFSET", "ROUTE", "STORED_ROUTE", "NEW_ROUTE", "SEC_INIT_B", "SEC_FLIGHT_PLAN_A",
    "SEC_FLIGHT_PLAN_B", "SEC_ROUTE_SELECTION", "SEC_LAT_REV", "SEC_VER_REV", "SEC_HOLD",
    "SEC_PERF_TAKE_OFF", "SEC_PERF_CLIMB", "SEC_PERF_CRUISE", "SEC_PERF_DESCENT",
    "SEC_PERF_APPR", "SEC_PERF_GO_AROUND", "ALTERNATE", "STEP_PRED", "ALTN_ROUTE",
    "SEC_ALTERNATE", "SEC_STEP_PRED", "SEC_ALTN_ROUTE", "CLB_DES_FPLN", "SEC_CLB_DES_FPLN",
    "UNKNOWN", "UNKNOWN"};

// Keys of the walk.
constexpr int32_t kLsk1L = 'A', kLsk2L = 'B', kLsk3L = 'C', kLsk4L = 'D';
constexpr int32_t kLsk5L = 'E', kLsk6L = 'F';
constexpr int32_t kLsk1R = 'G', kLsk2R = 'H', kLsk4R = 'J', kLsk5R = 'K', kLsk6R = 'L';
constexpr int32_t kDir = 'M', kPerf = 'O', kInit = 'P', kData = 'Q', kFpln = 'R', kRadNav = 'S';
constexpr int32_t kFuelPred = 'T', kProg = 'N', kSecFpln = 'U', kMenu = 'W';
constexpr int32_t kArrowUp = 'Y', kNextPage = 'Z';
// Element lines of an F-PLN page (LSK 1L to 5L).
constexpr int32_t kFplnLines = 5;

bool PageIn(int32_t p) { return p >= 0 && p < Traits::kPages; }

// The page shown after a page handler answered `to` (a page to show, or -1
// when it redrew the page shown), dumped with the key that ran it.
void DumpAfter(FILE* f, int32_t lKey, int32_t to) {
  McduState& s = State();
  if (PageIn(to) && to != s.Rec.lCurPage) MajCurPage(to);
  s.lLastKey = lKey;
  DumpPageLines(f);
}

// A field of the page shown with this prompt as its mask is shown: the
// page offers what the prompt leads to.
bool Offers(const char* szPrompt) {
  McduState& s = State();
  if (!PageIn(s.Rec.lCurPage)) return false;
  const SMcduPage& p = s.Pages[s.Rec.lCurPage];
  const size_t n = std::strlen(szPrompt);
  for (int32_t k = 0; p.pField && k < p.lNbField; ++k) {
    const SMcduField& fd = p.pField[k];
    if (fd.pDataField && fd.pDataField->lState == FIELD_VALUE && std::strncmp(fd.szMask, szPrompt, n) == 0)
      return true;
  }
  return false;
}

bool WritersSet() {
  if (g_header && g_pageHeader && g_body) return true;
  Fmgs00DebugSend(State().lMcduModule, "Page dump without its writers: nothing written");
  return false;
}

int32_t Phase() {
  const SSteerer* st = State().links.pSteerer;
  return st ? st->lPhase : 0;
}

void WriteHeader(FILE* f) {
  McduState& s = State();
  const int32_t phase = Phase();
  int32_t utc[4] = {};
  const char* ref = "";
  const char* date = "";
  if (s.pHost) {
    static_assert(sizeof(s.pHost->stUtc) == sizeof(utc));
    std::memcpy(utc, &s.pHost->stUtc, sizeof(utc));
    const DatabaseBlock& db = s.pHost->Database;
    const int32_t k = db.lActiveDb == 1 ? 1 : 0;
    ref = db.szDbRef[k];
    date = db.szDbDate[k];
  }
  g_header(f, kDumpVersion, ref, date, utc, phase, GetPhaseName(phase));
}

// The PERF page of a phase (TAKE OFF in preflight and take-off), -1 for a
// phase outside 2..8; the SEC PERF pages have no DES FORECAST page.
int32_t PerfPageOf(int32_t phase, bool sec) {
  const int32_t first = sec ? PAGE_SEC_PERF_TAKE_OFF : PAGE_PERF_TAKE_OFF;
  const int32_t past = sec ? 0 : 1;  // pages after CRZ come one later on the primary
  switch (phase) {
    case PHASE_PREFLIGHT:
    case PHASE_TAKE_OFF: return first;
    case PHASE_CLIMB: return first + 1;
    case PHASE_CRUISE: return first + 2;
    case PHASE_DESCENT: return first + 3 + past;
    case PHASE_APPROACH: return first + 4 + past;
    case PHASE_GO_AROUND: return first + 5 + past;
    default: return -1;
  }
}

void WalkPerf(FILE* f, int32_t phase) {
  const int32_t page = PerfPageOf(phase, false);
  if (page < 0) {
    // No phase to start from: every page 0 to 13 in turn.
    for (int32_t p = PAGE_INIT_A; p <= PAGE_PERF_GO_AROUND; ++p) DumpKeyAndPage(f, kLsk6R, p);
    return;
  }
  DumpKeyAndPage(f, kPerf, page);
  for (int32_t p = page + 1; p <= PAGE_PERF_GO_AROUND; ++p)
    DumpKeyAndPage(f, p == PAGE_PERF_DES_FORECAST ? kLsk2R : kLsk6R, p);
  if (phase == PHASE_GO_AROUND) DumpKeyAndPage(f, kPerf, PAGE_PERF_APPR);
}

// The pages of one plan's element walk (primary or secondary).
struct PlanPages {
  int32_t lFplnA, lFplnB, lLatRev, lHold, lAltn, lVertRev, lStepPred;
  bool bSec;
};
constexpr PlanPages kPrimaryPages{PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B, PAGE_LATERAL_REVISION,
                                  PAGE_HOLD, PAGE_ALTERNATE, PAGE_VERTICAL_REVISION, PAGE_STEP_PRED,
                                  false};
constexpr PlanPages kSecondaryPages{PAGE_SEC_FLIGHT_PLAN_A, PAGE_SEC_FLIGHT_PLAN_B, PAGE_SEC_LAT_REV,
                                    PAGE_SEC_HOLD, PAGE_SEC_ALTERNATE, PAGE_SEC_VER_REV,
                                    PAGE_SEC_STEP_PRED, true};
constexpr int32_t kSlot5L = 4, kSlot4R = 9;

// Each element but the last, from `first`: F-PLN A scrolled to it, its
// lateral revision (with the departures of the origin, the arrivals of the
// destination, HOLD of a hold, ALTERNATE when LAT REV offers it), its
// vertical revision for elements that are not holds and not pseudo
// elements but "(LIM)" (with STEP PRED when VERT REV offers it), then
// F-PLN B. The offered pages are reached through their keys, so that their
// handlers prepare them.
void WalkPlan(FILE* f, SPlanner& pl, const FPLN& plan, int32_t first, const PlanPages& pg,
              int32_t fplnKey) {
  namespace pt = planner_traits;
  McduState& s = State();
  for (int32_t i = first; i < plan.lNbL - 1; ++i) {
    const EleFpln* e = plan.L[i];
    if (!e) continue;
    s.Page.iNoWpt = i;
    s.Page.lRevWptId = e->lId;
    pl.lRevWpt = i;
    s.Rec.lFirstLine = i;
    DumpKeyAndPage(f, fplnKey, pg.lFplnA);
    DumpKeyAndPage(f, kLsk1L, pg.lLatRev);
    const bool altn = LatRevOffersAltn(pg.bSec);
    if (!pg.bSec && e->lType == pt::kOrigin) DumpKeyAndPage(f, kLsk1L, PAGE_DEPARTURE);
    if (!pg.bSec && e->lType == pt::kDest) DumpKeyAndPage(f, kLsk1R, PAGE_ARRIVAL);
    if (e->lType == pt::kHold) DumpKeyAndPage(f, kLsk1L, pg.lHold);
    if (altn) {
      if (s.Rec.lCurPage != pg.lLatRev) MajCurPage(pg.lLatRev);
      TraiteLsk(kSlot5L);
      DumpAfter(f, kLsk5L, pg.lAltn);
    }
    const bool lim = std::strncmp(e->szIdent, "(LIM)", sizeof e->szIdent) == 0;
    if (e->lType != pt::kHold && (e->lType != pt::kPseudo || lim)) {
      DumpKeyAndPage(f, fplnKey, pg.lFplnA);
      DumpKeyAndPage(f, kLsk1R, pg.lVertRev);
      if (Offers("STEP PRED>")) {
        TraiteLsk(kSlot4R);
        DumpAfter(f, kLsk4R, pg.lStepPred);
      }
    }
    DumpKeyAndPage(f, fplnKey, pg.lFplnB);
  }
}

// DIR TO once per element of the primary plan but the first, the list
// starting at it: DIR shows the first, ARROW UP each next.
void WalkDirTo(FILE* f, const FPLN& plan) {
  McduState& s = State();
  for (int32_t i = 1; i < plan.lNbL; ++i) {
    s.Rec.lFirstLine = i;
    DumpKeyAndPage(f, i == 1 ? kDir : kArrowUp, PAGE_DIR_TO);
  }
}

// The temporary plan page by page: TMPY F-PLN A (F-PLN, then NEXT PAGE)
// and TMPY F-PLN B (NEXT PAGE) at each page of five element lines.
void WalkTmpy(FILE* f, const FPLN& plan) {
  McduState& s = State();
  for (int32_t first = 0; first == 0 || first < plan.lNbL - 1; first += kFplnLines) {
    s.lFplnAB = 1;  // TMPY F-PLN A, not the B layout it may have been left on
    s.Rec.lFirstLine = first;
    DumpKeyAndPage(f, first == 0 ? kFpln : kNextPage, PAGE_TEMPORARY_FPLN_A);
    DumpKeyAndPage(f, kNextPage, PAGE_TEMPORARY_FPLN_B);
  }
}

// The navaids RADIONAV tunes and those the pilot deselected, each on the
// NAVAID page SELECTED NAVAIDS opens for it when DATABASE finds it: this
// side's VOR (key code 0); the two further navaid entries (1) once above
// 400 ft or past take-off; the ILS tuned (state neither 0 nor 3) and each
// deselected navaid (2). SELECTED NAVAIDS' key handler refuses a navaid not
// tuned or not found, and then no page is dumped.
void WalkRadioNavaids(FILE* f, int32_t phase) {
  McduState& s = State();
  const SRadioNav* rn = s.links.pRadioNav;
  if (!rn) return;
  const SModelAv* av = s.links.pModelAv;
  const bool past = (av && av->dRadioAlt > 400.0) || phase > PHASE_TAKE_OFF;
  auto show = [f](int32_t slot, int32_t key) {
    if (LskSelNavaids(slot) == 0) DumpAfter(f, key, -1);
  };
  constexpr int32_t kSlotVor = 0, kSlotFirstEntry = 1, kSlotIls = 3, kSlotFirstDesel = 6, kDeselMax = 6;
  show(kSlotVor, 0);
  if (past) {
    show(kSlotFirstEntry, 1);
    show(kSlotFirstEntry + 1, 1);
  }
  if (rn->lIlsTuned != 0 && rn->lIlsTuned != 3) show(kSlotIls, 2);
  const int32_t n = rn->lNbDeselNavaids < 0 ? 0 : rn->lNbDeselNavaids > kDeselMax ? kDeselMax : rn->lNbDeselNavaids;
  for (int32_t d = 0; d < n; ++d) show(kSlotFirstDesel + d, 2);
}

// A DATA page of pilot-stored items: its stored-item pages (the first
// through DATABASE's list, one more per further item with ARROW UP), then
// its NEW page; straight to the NEW page without stored items.
struct StoredKind {
  int32_t lDataKey, lDataPage, lNewPage;
  int32_t SDatabase::*plCount;
  PageFn pfFirst, pfTurn;  // DATABASE shows the first item (0); the next item (1)
};
constexpr StoredKind kStoredKinds[] = {
    {kLsk1L, PAGE_WAYPOINT, PAGE_NEW_WAYPOINT, &SDatabase::lNbStoredWpts, GoDataIndex2ToStoredWptList,
     TurnStoredWptList},
    {kLsk2L, PAGE_NAVAID, PAGE_NEW_NAVAID, &SDatabase::lNbStoredNavaids, GoDataIndex2ToStoredNavaidList,
     TurnStoredNavaidList},
    {kLsk3L, PAGE_RUNWAY, PAGE_NEW_RUNWAY, &SDatabase::lNbStoredRwys, GoDataIndex2ToStoredRwyList,
     TurnStoredRwyList},
};
constexpr int32_t kListNext = 1, kNoMore = -2;

void WalkStored(FILE* f, const StoredKind& k, SDatabase* db) {
  DumpKeyAndPage(f, k.lDataKey, k.lDataPage);
  const int32_t n = db ? db->*k.plCount : 0;
  if (n <= 0) {
    DumpKeyAndPage(f, kLsk1R, k.lNewPage);
    return;
  }
  DumpAfter(f, kLsk1R, k.pfFirst(0));
  for (int32_t i = 1; i < n; ++i) {
    const int32_t to = k.pfTurn(kListNext);
    if (to == kNoMore) break;
    DumpAfter(f, kArrowUp, to);
  }
  DumpKeyAndPage(f, kLsk4R, k.lNewPage);
}

// The stored routes: the first on STORED ROUTE, one more page per further
// route, then NEW ROUTE.
void WalkStoredRoutes(FILE* f, SDatabase* db) {
  McduState& s = State();
  DumpKeyAndPage(f, kLsk4L, PAGE_ROUTE);
  const int32_t n = db ? db->lNbStoredRtes : 0;
  if (n <= 0) {
    DumpKeyAndPage(f, kLsk1R, PAGE_NEW_ROUTE);
    return;
  }
  DumpKeyAndPage(f, kLsk1R, PAGE_STORED_ROUTE);  // its enter handler shows the first route
  const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
  for (int32_t r = 2; r <= n && r <= db->lNbStoredRtes; ++r) {
    db->lSide = side;
    db->lRteIdx[side] = r;
    DumpAfter(f, kArrowUp, TurnStoredRteList(0));  // DATABASE shows route r
  }
  DumpKeyAndPage(f, kLsk4R, PAGE_NEW_ROUTE);
}

bool EnginesRun() {
  const SManettes* m = State().links.pManettes;
  return m && (m->lEngineRunning[0] == 1 || m->lEngineRunning[1] == 1);
}

// A secondary plan exists once its first element is something else than
// the present position a deletion leaves.
bool SecExists(const FPLN& p) {
  return p.lNbL >= 1 && p.L[0] &&
         std::strncmp(p.L[0]->szIdent, "PPOS", sizeof p.L[0]->szIdent) != 0;
}

}  // namespace

void SetDumpWriters(McduDumpHeaderFn header, McduDumpPageFn page, McduDumpBodyFn body) {
  g_header = header;
  g_pageHeader = page;
  g_body = body;
}

const char* GetPageName(int32_t lPage) {
  return lPage >= 0 && lPage < Traits::kPages ? kPageNames[lPage] : "UNKNOWN";
}

const char* GetKeyName(int32_t lKey) {
  static const char* const kLsk[12] = {"LSK 1L", "LSK 2L", "LSK 3L", "LSK 4L", "LSK 5L", "LSK 6L",
                                       "LSK 1R", "LSK 2R", "LSK 3R", "LSK 4R", "LSK 5R", "LSK 6R"};
  static const char* const kFunction[] = {"DIR",  "PROG",    "PERF",      "INIT",     "DATA",
                                          "F-PLN", "RAD NAV", "FUEL PRED", "SEC F-PLN", "",
                                          "MENU MCDU", "AIRPORT", "ARROW UP", "NEXT PAGE",
                                          "ARROW DOWN"};
  if (lKey == '#') return "CLR";
  if (lKey == '@') return "OVERFLY";
  if (lKey >= 'A' && lKey <= 'L') return kLsk[lKey - 'A'];
  if (lKey >= 'M' && lKey <= '[') return kFunction[lKey - 'M'];
  // A lower-case letter names its capital, any other character itself (one
  // text per code).
  if (lKey >= 'a' && lKey <= 'z') lKey -= 'a' - 'A';
  static char own[256][2];
  const uint8_t c = static_cast<uint8_t>(lKey);
  own[c][0] = static_cast<char>(c);
  own[c][1] = 0;
  return own[c];
}

const char* GetPhaseName(int32_t lPhase) {
  static const char* const kNames[] = {"DONE",    "PREFLIGHT", "TAKE OFF", "CLIMB",
                                       "CRUISE",  "DESCENT",   "APPROACH", "GO AROUND"};
  return lPhase >= 1 && lPhase <= 8 ? kNames[lPhase - 1] : "UNKNOWN";
}

void DumpPageLines(FILE* f) {
  McduState& s = State();
  const int32_t key = s.lLastKey;
  g_pageHeader(f, s.Rec.lCurPage, s.Page.iNoWpt, key, GetPageName(s.Rec.lCurPage),
               GetKeyName(key));
  g_body(f, s.Screen.cText, s.Screen.cColour);
}

void DumpKeyAndPage(FILE* f, int32_t lKey, int32_t lPage) {
  State().lLastKey = lKey;
  MajCurPage(lPage);
  DumpPageLines(f);
}

int32_t DumpCurPage(const char* szPath) {
  if (!WritersSet() || !szPath) return 0;
  FILE* f = std::fopen(szPath, "w");
  if (!f) return 0;
  WriteHeader(f);
  DumpPageLines(f);
  std::fclose(f);
  return 0;
}

int32_t DumpAllPages(const char* szPath) {
  if (!WritersSet() || !szPath) return 0;
  FILE* f = std::fopen(szPath, "w");
  if (!f) return 0;
  McduState& s = State();
  const int32_t shown = s.Rec.lCurPage;
  const int32_t lastKey = s.lLastKey;
  const int32_t phase = Phase();
  // What the walk moves, put back after it.
  SPlanner* pl = s.links.pPlanner;
  const int32_t curFpln = s.Rec.lCurFpln, firstLine = s.Rec.lFirstLine;
  const int32_t noWpt = s.Page.iNoWpt, revId = s.Page.lRevWptId, revWpt = pl ? pl->lRevWpt : 0;
  const int32_t fplnAB = s.lFplnAB, secFplnAB = s.lSecFplnAB, remembered = s.lRememberedPage;
  // The MCDU works on the temporary plan.
  const bool tmpy = curFpln == kFplnTemporary || shown == PAGE_TEMPORARY_FPLN_A ||
                    shown == PAGE_TEMPORARY_FPLN_B;
  WriteHeader(f);

  // 1. MCDU MENU, A/C STATUS, the DATA pages.
  DumpKeyAndPage(f, kMenu, PAGE_MCDU_MENU);
  DumpKeyAndPage(f, kLsk1L, PAGE_AIRCRAFT_STATUS);
  DumpKeyAndPage(f, kData, PAGE_DATA_INDEX);
  // 2. and 3. Each DATA page, its pilot-stored items, its NEW page.
  SDatabase* db = s.links.pDatabase;
  for (const StoredKind& k : kStoredKinds) WalkStored(f, k, db);
  WalkStoredRoutes(f, db);
  // 4. Position monitor and selected navaids.
  DumpKeyAndPage(f, kLsk4R, PAGE_POSITION_MONITOR);
  DumpKeyAndPage(f, kLsk5R, PAGE_SELECTED_NAVAIDS);
  // 5. The navaids of RADIONAV on their NAVAID pages.
  WalkRadioNavaids(f, phase);
  // 6. RAD NAV, FUEL PRED, PROG.
  DumpKeyAndPage(f, kRadNav, PAGE_RADIO_NAV);
  DumpKeyAndPage(f, kFuelPred, PAGE_FUEL_PREDICTION);
  DumpKeyAndPage(f, kProg, PAGE_PROGRESS);
  // 7. The temporary plan's pages.
  if (pl && tmpy) WalkTmpy(f, pl->TmpyFPLN);
  // 8. INIT pages in preflight.
  if (phase == PHASE_PREFLIGHT) {
    DumpKeyAndPage(f, kInit, PAGE_INIT_A);
    DumpKeyAndPage(f, kLsk6R, PAGE_WIND);
    if (!EnginesRun()) DumpKeyAndPage(f, kNextPage, PAGE_INIT_B);
  }
  // 9. PERF pages.
  WalkPerf(f, phase);
  // 10. The element walk of the primary plan and DIR TO, unless the
  // temporary plan is shown.
  if (pl && !tmpy) {
    WalkPlan(f, *pl, pl->PrimaryFPLN, 0, kPrimaryPages, kFpln);
    if (pl->Fields.Pages.lIrsAligned == 1) WalkDirTo(f, pl->PrimaryFPLN);
  }
  // 11. SEC INDEX, and SEC INIT A and B without a secondary plan.
  DumpKeyAndPage(f, kSecFpln, PAGE_SEC_INDEX);
  if (!pl || !SecExists(pl->SecondaryFPLN)) {
    DumpKeyAndPage(f, kLsk1R, PAGE_SEC_INIT_A);
    DumpKeyAndPage(f, kNextPage, PAGE_SEC_INIT_B);
  } else {
    // 12. The SEC PERF pages from that of the phase (TAKE OFF unless the
    // secondary plan is flown); in go-around with the secondary plan flown,
    // SEC PERF APPR once more.
    const bool flown = pl->lSecLinked == 1;
    int32_t page = PerfPageOf(phase, true);
    if (page < 0 || !flown) page = PAGE_SEC_PERF_TAKE_OFF;
    DumpKeyAndPage(f, kPerf, page);
    for (int32_t p = page + 1; p <= PAGE_SEC_PERF_GO_AROUND; ++p) DumpKeyAndPage(f, kLsk6R, p);
    if (phase == PHASE_GO_AROUND && flown) DumpKeyAndPage(f, kLsk6L, PAGE_SEC_PERF_APPR);
  }
  // 13. The element walk of the secondary plan from its second element,
  // with lCurFpln 1.
  if (pl && !tmpy && SecExists(pl->SecondaryFPLN)) {
    s.Rec.lCurFpln = kFplnSecondary;
    WalkPlan(f, *pl, pl->SecondaryFPLN, 1, kSecondaryPages, kSecFpln);
  }
  std::fclose(f);

  s.Rec.lCurFpln = curFpln;
  s.Rec.lFirstLine = firstLine;
  s.Page.iNoWpt = noWpt;
  s.Page.lRevWptId = revId;
  if (pl) pl->lRevWpt = revWpt;
  s.lFplnAB = fplnAB;
  s.lSecFplnAB = secFplnAB;
  s.lRememberedPage = remembered;
  // The page shown before the walk, with its last key.
  s.lLastKey = lastKey;
  if (shown >= 0) MajCurPage(shown);
  return 0;
}

}  // namespace mcdu
