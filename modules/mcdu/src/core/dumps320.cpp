// The A320 record's page dump services: the page shown, or every page the
// walk below reaches, handed to three writers that a component outside the
// MCDU supplies (Fmgs01SetDumpWriters). Unset writers or a file that cannot
// be opened: nothing is written.
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/page_numbers.h"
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
constexpr int32_t kLsk1R = 'G', kLsk2R = 'H', kLsk4R = 'J', kLsk5R = 'K', kLsk6R = 'L';
constexpr int32_t kPerf = 'O', kInit = 'P', kData = 'Q', kRadNav = 'S', kFuelPred = 'T';
constexpr int32_t kProg = 'N', kSecFpln = 'U', kMenu = 'W', kNextPage = 'Z';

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
  int32_t lFplnA, lFplnB, lLatRev, lHold, lVertRev;
};
constexpr PlanPages kPrimaryPages{PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B, PAGE_LATERAL_REVISION,
                                  PAGE_HOLD, PAGE_VERTICAL_REVISION};
constexpr PlanPages kSecondaryPages{PAGE_SEC_FLIGHT_PLAN_A, PAGE_SEC_FLIGHT_PLAN_B,
                                    PAGE_SEC_LAT_REV, PAGE_SEC_HOLD, PAGE_SEC_VER_REV};

// Each element but the last, from `first`: F-PLN A scrolled to it, its
// lateral revision (with the departures of the origin, the arrivals of the
// destination, HOLD of a hold), its vertical revision for elements that are
// not holds and not pseudo elements but "(LIM)", then F-PLN B.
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
    if (pg.lFplnA == PAGE_FLIGHT_PLAN_A && e->lType == pt::kOrigin)
      DumpKeyAndPage(f, kLsk1L, PAGE_DEPARTURE);
    if (pg.lFplnA == PAGE_FLIGHT_PLAN_A && e->lType == pt::kDest)
      DumpKeyAndPage(f, kLsk1R, PAGE_ARRIVAL);
    if (e->lType == pt::kHold) DumpKeyAndPage(f, kLsk1L, pg.lHold);
    const bool lim = std::strncmp(e->szIdent, "(LIM)", sizeof e->szIdent) == 0;
    if (e->lType != pt::kHold && (e->lType != pt::kPseudo || lim)) {
      DumpKeyAndPage(f, fplnKey, pg.lFplnA);
      DumpKeyAndPage(f, kLsk1R, pg.lVertRev);
    }
    DumpKeyAndPage(f, kNextPage, pg.lFplnB);
  }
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
  WriteHeader(f);

  // 1. MCDU MENU, A/C STATUS, the DATA pages.
  DumpKeyAndPage(f, kMenu, PAGE_MCDU_MENU);
  DumpKeyAndPage(f, kLsk1L, PAGE_AIRCRAFT_STATUS);
  DumpKeyAndPage(f, kData, PAGE_DATA_INDEX);
  // 2. and 3. Each DATA page, its stored-items page when DATABASE holds
  // pilot-stored items of the kind, then its NEW page.
  const SDatabase* db = s.links.pDatabase;
  const int32_t stored[4] = {db ? db->lNbStoredWpts : 0, db ? db->lNbStoredNavaids : 0,
                             db ? db->lNbStoredRwys : 0, db ? db->lNbStoredRtes : 0};
  const int32_t dataKey[4] = {kLsk1L, kLsk2L, kLsk3L, kLsk4L};
  const int32_t dataPage[4] = {PAGE_WAYPOINT, PAGE_NAVAID, PAGE_RUNWAY, PAGE_ROUTE};
  const int32_t storedPage[4] = {PAGE_STORED_WAYPOINT, PAGE_STORED_NAVAID, PAGE_STORED_RUNWAY,
                                 PAGE_STORED_ROUTE};
  const int32_t newPage[4] = {PAGE_NEW_WAYPOINT, PAGE_NEW_NAVAID, PAGE_NEW_RUNWAY,
                              PAGE_NEW_ROUTE};
  for (int32_t k = 0; k < 4; ++k) {
    DumpKeyAndPage(f, dataKey[k], dataPage[k]);
    if (stored[k] > 0) {
      DumpKeyAndPage(f, kLsk1R, storedPage[k]);
      DumpKeyAndPage(f, kLsk4R, newPage[k]);
    } else {
      DumpKeyAndPage(f, kLsk1R, newPage[k]);
    }
  }
  // 4. Position monitor and selected navaids.
  DumpKeyAndPage(f, kLsk4R, PAGE_POSITION_MONITOR);
  DumpKeyAndPage(f, kLsk5R, PAGE_SELECTED_NAVAIDS);
  // 6. RAD NAV, FUEL PRED, PROG.
  DumpKeyAndPage(f, kRadNav, PAGE_RADIO_NAV);
  DumpKeyAndPage(f, kFuelPred, PAGE_FUEL_PREDICTION);
  DumpKeyAndPage(f, kProg, PAGE_PROGRESS);
  // 8. INIT pages in preflight.
  if (phase == PHASE_PREFLIGHT) {
    DumpKeyAndPage(f, kInit, PAGE_INIT_A);
    DumpKeyAndPage(f, kLsk6R, PAGE_WIND);
    if (!EnginesRun()) DumpKeyAndPage(f, kNextPage, PAGE_INIT_B);
  }
  // 9. PERF pages.
  WalkPerf(f, phase);
  // 11. SEC INDEX, and SEC INIT A and B without a secondary plan.
  DumpKeyAndPage(f, kSecFpln, PAGE_SEC_INDEX);
  SPlanner* pl = s.links.pPlanner;
  if (!pl || !SecExists(pl->SecondaryFPLN)) {
    DumpKeyAndPage(f, kLsk1R, PAGE_SEC_INIT_A);
    DumpKeyAndPage(f, kNextPage, PAGE_SEC_INIT_B);
  } else {
    // 12. The SEC PERF pages from that of the phase (TAKE OFF unless the
    // secondary plan is flown).
    int32_t page = PerfPageOf(phase, true);
    if (page < 0 || pl->lSecLinked != 1) page = PAGE_SEC_PERF_TAKE_OFF;
    DumpKeyAndPage(f, kPerf, page);
    for (int32_t p = page + 1; p <= PAGE_SEC_PERF_GO_AROUND; ++p) DumpKeyAndPage(f, kLsk6R, p);
  }
  // 10. and 13. The element walks of both plans, unless the temporary plan
  // is shown; the secondary one with lCurFpln 1, from its second element.
  const bool tmpyShown =
      shown == PAGE_TEMPORARY_FPLN_A || shown == PAGE_TEMPORARY_FPLN_B;
  if (pl && !tmpyShown) {
    const int32_t curFpln = s.Rec.lCurFpln;
    const int32_t firstLine = s.Rec.lFirstLine;
    const int32_t noWpt = s.Page.iNoWpt, revId = s.Page.lRevWptId, revWpt = pl->lRevWpt;
    WalkPlan(f, *pl, pl->PrimaryFPLN, 0, kPrimaryPages, 'R');
    if (SecExists(pl->SecondaryFPLN)) {
      s.Rec.lCurFpln = 1;
      WalkPlan(f, *pl, pl->SecondaryFPLN, 1, kSecondaryPages, kSecFpln);
      s.Rec.lCurFpln = curFpln;
    }
    s.Rec.lFirstLine = firstLine;
    s.Page.iNoWpt = noWpt;
    s.Page.lRevWptId = revId;
    pl->lRevWpt = revWpt;
  }
  std::fclose(f);

  // The page shown before the walk, with its last key.
  s.lLastKey = lastKey;
  if (shown >= 0) MajCurPage(shown);
  return 0;
}

}  // namespace mcdu
