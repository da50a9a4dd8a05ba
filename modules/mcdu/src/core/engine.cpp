// The page engine: the shadow of the screen (McduScreen), fields, list
// lines and the scratchpad line drawn into it, only what changed sent to the
// driver, page changes through the enter and leave handlers, and the page
// events other modules send (MajCurPage).
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr uint8_t kLarge = MCDU_LARGE_FONT;

void SendText(McduState& s, int32_t colour, int32_t col, int32_t line, const char* text) {
  if (s.drv.Text) s.drv.Text(0, 0, colour, col, line, text);
}
void Show(McduState& s, int32_t code) {
  if (s.drv.Show) s.drv.Show(code);
}

bool PageOk(int32_t p) { return p >= 0 && p < Traits::kPages; }

// Character as drawn in a font: a lower-case letter is an upper-case letter
// in the small font; any other character takes bit 7 in the large font.
uint8_t InFont(uint8_t c, bool large) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  return large ? static_cast<uint8_t>(c | kLarge) : c;
}

// Colour and font of a field by its data field's display kind.
struct KindLook {
  int32_t colour;  // 0: the field's own colour
  int32_t font;    // 0: as the field, 1 small, 2 large
};
constexpr KindLook kKindLook[] = {
    {MCDU_WHITE, 0},   {MCDU_AMBER, 2},   {MCDU_WHITE, 2},  {MCDU_WHITE, 2},
    {MCDU_CYAN, 2},    {MCDU_WHITE, 0},   {MCDU_CYAN, 2},   {MCDU_CYAN, 2},
    {0, 0},            {MCDU_GREEN, 0},   {MCDU_CYAN, 0},   {MCDU_AMBER, 0},
    {MCDU_YELLOW, 0},  {0, 2},            {MCDU_WHITE, 1},  {MCDU_MAGENTA, 0},
};
static_assert(std::size(kKindLook) == FIELD_MAGENTA + 1);

// The format of a raw screen line (24 characters then 24 colours): the
// A320's own fields and descriptors carry its code 12 for it.
#ifdef FMGS_EDITION_A320
constexpr int32_t kRawLineFormat = 12;
#else
constexpr int32_t kRawLineFormat = 15;
#endif

// Raw line: the changed runs of one colour sent.
void DispRawLine(McduState& s, const SMcduField& f, int32_t lSend) {
  const auto* raw = static_cast<const uint8_t*>(f.pDataField->pValue);
  if (!raw) return;
  const int32_t l = f.lLine - 1;
  uint8_t* text = s.Screen.cText[l];
  uint8_t* colour = s.Screen.cColour[l];
  if (!lSend) {
    for (int32_t c = 0; c < kColumns; ++c)
      if (raw[c] || raw[kColumns + c]) {
        text[c] = raw[c];
        colour[c] = raw[kColumns + c];
      }
    return;
  }
  auto changed = [&](int32_t c) {
    return raw[c] && raw[kColumns + c] && (raw[c] != text[c] || raw[kColumns + c] != colour[c]);
  };
  bool sent = false;
  for (int32_t c = 0; c < kColumns;) {
    if (!changed(c)) {
      ++c;
      continue;
    }
    const uint8_t runColour = raw[kColumns + c];
    char run[kColumns + 1];
    int32_t n = 0;
    const int32_t start = c;
    while (c < kColumns && changed(c) && raw[kColumns + c] == runColour) {
      text[c] = raw[c];
      colour[c] = runColour;
      run[n++] = static_cast<char>(raw[c++]);
    }
    run[n] = '\0';
    SendText(s, runColour, start + 1, f.lLine, run);
    sent = true;
  }
  if (sent) Show(s, MCDU_SHOW_PARTIAL);
}

// The text and colour of the scratchpad line, by order of choice.
const char* ScratchLine(const McduState& s, int32_t* colour) {
  *colour = MCDU_WHITE;
  if (s.ScratchMsg[0]) {
#ifdef FMGS_EDITION_A320
    *colour = s.lScratchMsgColour;  // the A320 shows a message in its own colour
#endif
    return s.ScratchMsg;
  }
  if (s.lScratchLen == 0) {
    if (s.lQueueNewest >= 0) {
      *colour = s.Queue[s.lQueueNewest].lColour;
      return s.Queue[s.lQueueNewest].szText;
    }
    return s.bClrArmed ? s.ScratchText : "";
  }
  return s.ScratchText;
}

// "Back to F-PLN": the first line reset and F-PLN A or B by the layout flag.
void BackToFpln(McduState& s) {
  s.Rec.lFirstLine = 0;
  ChangePage(s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B);
  RedrawPage();
}
void BackToSecFpln(McduState& s) {
  s.Rec.lFirstLine = 0;
  ChangePage(s.lSecFplnAB == 1 ? PAGE_SEC_FLIGHT_PLAN_A : PAGE_SEC_FLIGHT_PLAN_B);
  RedrawPage();
}
void GoTo(int32_t page) {
  ChangePage(page);
  RedrawPage();
}
// Enters the page shown again (its enter handler runs).
void Reenter(McduState& s) { GoTo(s.Rec.lCurPage); }
// Rebuilds the page shown through its enter handler, then sends its fields.
void Rebuild(McduState& s, int32_t arg) {
  const SMcduPage& p = s.Pages[s.Rec.lCurPage];
  if (p.pfInit) p.pfInit(arg);
  DispAllFields(1);
}

bool TwoMcdus(const McduState& s) { return s.bOtherMcdu == 1; }
bool OtherOnDirTo(const McduState& s) {
  return s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->lCurPage == PAGE_DIR_TO;
}
// In a page list: names of pages that only the A330/A340 catalogue has.
#ifdef FMGS_EDITION_A320
#define A330_ONLY(...)
#else
#define A330_ONLY(...) , __VA_ARGS__
#endif

bool In(int32_t page, std::initializer_list<int32_t> pages) {
  for (int32_t p : pages)
    if (p == page) return true;
  return false;
}
bool InRange(int32_t page, int32_t lo, int32_t hi) { return page >= lo && page <= hi; }

// The NEW element pages (a detour that returns to the remembered page).
bool NewElementPage(int32_t p) {
  return In(p, {PAGE_NEW_WAYPOINT, PAGE_NEW_WAYPOINT_LL, PAGE_NEW_WAYPOINT_PBD, PAGE_NEW_WAYPOINT_PBX,
                PAGE_NEW_RUNWAY, PAGE_NEW_RUNWAY_ILS, PAGE_NEW_RUNWAY_STORE, PAGE_NEW_NAVAID_CLASS4,
                PAGE_NEW_NAVAID_CLASS4_STORE, PAGE_NEW_NAVAID_CLASS14}) ||
         InRange(p, PAGE_NEW_NAVAID, PAGE_NEW_NAVAID_NDB) ||
         InRange(p, PAGE_NEW_NAVAID_CLASS2, PAGE_NEW_NAVAID_CLASS13);
}

// ---- events ----

void EventSequenced(McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  if (FindRevisedLeg()) {
    // The revised element became the first of its plan: its page closes.
    const SPlanner* pl = s.links.pPlanner;
    const bool first = pl && pl->lRevWpt == 0;
    if (In(p, {PAGE_VERTICAL_REVISION A330_ONLY(PAGE_RTA)}) && first) BackToFpln(s);
    if (In(p, {PAGE_SEC_VER_REV A330_ONLY(PAGE_SEC_RTA)}) && first) BackToSecFpln(s);
    return;
  }
  if (In(p, {PAGE_LATERAL_REVISION, PAGE_TEMPORARY_FPLN_A, PAGE_TEMPORARY_FPLN_B,
             PAGE_VERTICAL_REVISION A330_ONLY(PAGE_RTA)}))
    BackToFpln(s);
  if (In(p, {PAGE_SEC_LAT_REV, PAGE_SEC_VER_REV A330_ONLY(PAGE_SEC_RTA)})) BackToSecFpln(s);
}

// A revision page of the active plan (not the secondary's) whose lists,
// choices and element are that plan's or its temporary copy's.
bool WorksInTheActivePlan(const McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  return In(p, {PAGE_HOLD, PAGE_ALTERNATE A330_ONLY(PAGE_AIRWAYS)}) ||
         (In(p, {PAGE_DEPARTURE, PAGE_ARRIVAL, PAGE_APPROACH_VIAS}) && s.Rec.lCurFpln != 1);
}

void EventTmpy(McduState& s) {
  const SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
  if (!other) return;
  const int32_t p = s.Rec.lCurPage;
  if (other->lCurFpln != 2) {
    if (p == PAGE_TEMPORARY_FPLN_A) {
      GoTo(PAGE_FLIGHT_PLAN_A);
    } else if (s.links.pPlanner && s.links.pPlanner->lMcduSide != s.lMcduIndex &&
               WorksInTheActivePlan(s)) {
      // The other MCDU inserted or erased the temporary plan these pages
      // worked in: their choices, ERASE and INSERT* are gone with it.
      BackToFpln(s);
    }
    return;
  }
  if (In(p, {PAGE_WIND, PAGE_PERF_DES_FORECAST, PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B,
             PAGE_LATERAL_REVISION, PAGE_HOLD, PAGE_VERTICAL_REVISION,
             PAGE_ALTERNATE A330_ONLY(PAGE_CLB_WIND, PAGE_CRZ_WIND)})) {
    GoTo(PAGE_TEMPORARY_FPLN_A);
  } else if (In(p, {PAGE_NEW_WAYPOINT, PAGE_NEW_WAYPOINT_LL, PAGE_NEW_WAYPOINT_PBD, PAGE_NEW_WAYPOINT_PBX})) {
    if (In(s.lRememberedPage, {PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B})) GoTo(PAGE_TEMPORARY_FPLN_A);
  } else if (p == PAGE_ROUTE_SELECTION) {
    GoTo(PAGE_INIT_A);
  } else if (In(p, {PAGE_DEPARTURE, PAGE_ARRIVAL, PAGE_APPROACH_VIAS})) {
    GoTo(s.Rec.lCurFpln == 1 ? PAGE_SEC_FLIGHT_PLAN_A : PAGE_TEMPORARY_FPLN_A);
  } else if (p == PAGE_ALTN_ROUTE) {
    GoTo(s.lFplnAB == 1 ? PAGE_TEMPORARY_FPLN_A : PAGE_TEMPORARY_FPLN_B);
#ifndef FMGS_EDITION_A320
  } else if (p == PAGE_STEP_ALTS) {
    GoTo(s.Pages[p].lRetPage == PAGE_PERF_CRUISE ? PAGE_PERF_CRUISE : PAGE_TEMPORARY_FPLN_A);
#endif
  }
}

bool StoredWptPage(int32_t p) {
  return In(p, {PAGE_STORED_WAYPOINT, PAGE_STORED_WAYPOINT_PBD, PAGE_STORED_WAYPOINT_PBX});
}
bool StoredNavaidPage(int32_t p) { return InRange(p, PAGE_STORED_NAVAID, PAGE_STORED_NAVAID_NDB); }
bool StoredRwyPage(int32_t p) { return In(p, {PAGE_STORED_RUNWAY, PAGE_STORED_RUNWAY_PLAIN}); }

void EventStoredListsChanged(McduState& s) {
  if (!s.pHost || s.pHost->lPilotSide != 2) return;
  SDatabase* db = s.links.pDatabase;
  // DATABASE answers for this MCDU while the pages are rebuilt.
  const int32_t oldSide = db ? db->lSide : 0;
  if (db) db->lSide = s.lMcduIndex;
  const int32_t p = s.Rec.lCurPage;
  if (In(p, {PAGE_AIRCRAFT_STATUS, PAGE_AIRCRAFT_STATUS_STORED, PAGE_STORED_ROUTE})) {
    Reenter(s);
  } else {
    int32_t to = -1;
    if (StoredWptPage(p)) to = GoDataIndex2ToStoredWptList(1);
    if (StoredNavaidPage(p)) to = GoDataIndex2ToStoredNavaidList(1);
    if (StoredRwyPage(p)) to = GoDataIndex2ToStoredRwyList(1);
    if (PageOk(to)) GoTo(to);
  }
  if (db) db->lSide = oldSide;
}

void EventSecActivated(McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  if (In(p, {PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B, PAGE_LATERAL_REVISION, PAGE_VERTICAL_REVISION,
             PAGE_DIR_TO A330_ONLY(PAGE_DIR_TO_2)}))
    BackToFpln(s);
  // The revision pages of the plan that was active: their lists, choices
  // and element were that plan's.
  if (WorksInTheActivePlan(s)) BackToFpln(s);
  if (In(p, {PAGE_SEC_FLIGHT_PLAN_A, PAGE_SEC_FLIGHT_PLAN_B})) BackToSecFpln(s);
}

void EventIrsAligned(McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  if (p == PAGE_POSITION_MONITOR) Rebuild(s, 0);
  if (p == PAGE_GPS_MONITOR) Rebuild(s, 2);
}

void EventDatabaseSwapped(McduState& s) {
  OwnFields& o = s.Own;
  o.Value[4].lEntered = 0;
  o.Value[4].lState = FIELD_BRACKETS;
  o.Value[0].lState = FIELD_DASHES_FIXED;
  o.Value[21].lState = FIELD_DASHES_FIXED;
  const int32_t p = s.Rec.lCurPage;
  if (In(p, {PAGE_AIRCRAFT_STATUS, PAGE_AIRCRAFT_STATUS_STORED})) {
    GoTo(PAGE_AIRCRAFT_STATUS);
  } else if (In(p, {PAGE_PERF_APPR, PAGE_PERF_GO_AROUND}) ||
             InRange(p, PAGE_SEC_PERF_TAKE_OFF, PAGE_SEC_PERF_GO_AROUND)) {
    Reenter(s);
  } else if (StoredWptPage(p) || StoredNavaidPage(p) || StoredRwyPage(p) || p == PAGE_STORED_ROUTE) {
    GoTo(PAGE_FLIGHT_PLAN_A);
  } else if (In(p, {PAGE_POSITION_MONITOR, PAGE_GPS_MONITOR, PAGE_PREDICTIVE_GPS A330_ONLY(
                       PAGE_CLOSEST_AIRPORTS, PAGE_IRS_MONITOR, PAGE_FIX_INFO_1, PAGE_FIX_INFO_2)})) {
    Rebuild(s, 0);
#ifndef FMGS_EDITION_A320
  } else if (p == PAGE_CLOSEST_AIRPORTS_WIND) {
    GoTo(PAGE_CLOSEST_AIRPORTS);
#endif
  }
}

void EventStoredDeleted(McduState& s) {
  SDatabase* db = s.links.pDatabase;
  const int32_t p = s.Rec.lCurPage;
  // The NEW page starts as from its stored list with nothing left: no entry
  // waits and its ident (field 3 of this side's table) shows boxes. NEW
  // ROUTE's enter handler sets its own name field.
  constexpr int32_t kNewIdentField = 3;
  const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
  auto toNew = [&](int32_t page, DataField* table) {
    s.bNewElemPending = 0;
    if (table) table[2 * kNewIdentField + side].lState = FIELD_BOXES;
    GoTo(page);
  };
  if (In(p, {PAGE_AIRCRAFT_STATUS, PAGE_AIRCRAFT_STATUS_STORED})) {
    GoTo(PAGE_AIRCRAFT_STATUS);
  } else if (StoredWptPage(p)) {
    if (db && db->lNbStoredWpts == 0) toNew(PAGE_NEW_WAYPOINT, db->dfWpt);
  } else if (StoredNavaidPage(p)) {
    if (db && db->lNbStoredNavaids == 0) {
      toNew(PAGE_NEW_NAVAID, db->dfNavaid);
    } else {
      const int32_t to = GoDataIndex2ToStoredNavaidList(1);
      if (PageOk(to)) GoTo(to);
    }
  } else if (StoredRwyPage(p)) {
    if (db && db->lNbStoredRwys == 0) toNew(PAGE_NEW_RUNWAY, db->dfRwy);
  } else if (p == PAGE_STORED_ROUTE) {
    if (db && db->lNbStoredRtes == 0) toNew(PAGE_NEW_ROUTE, nullptr);
  }
}

void EventCoRteLoaded(McduState& s, bool secondary) {
  const int32_t p = s.Rec.lCurPage;
  auto back = [&] { secondary ? BackToSecFpln(s) : BackToFpln(s); };
  // The F-PLN pages of the plan loaded.
  const int32_t planA = secondary ? PAGE_SEC_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_A;
  const int32_t planB = secondary ? PAGE_SEC_FLIGHT_PLAN_B : PAGE_FLIGHT_PLAN_B;
  if (NewElementPage(p)) {
    if (In(s.lRememberedPage, {planA, planB})) GoTo(s.lRememberedPage);
  } else if (In(p, {PAGE_DUPLICATE_NAME, PAGE_DUPLICATE_NAME_NAVAID})) {
    if (In(s.Pages[p].lRetPage, {planA, planB})) GoTo(s.Pages[p].lRetPage);
  } else if (In(p, {PAGE_DEPARTURE, PAGE_ARRIVAL, PAGE_APPROACH_VIAS})) {
    if (s.Rec.lCurFpln == (secondary ? 1 : 0)) back();
  } else if (!secondary && In(p, {PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_B, PAGE_LATERAL_REVISION, PAGE_HOLD,
                                  PAGE_VERTICAL_REVISION, PAGE_ALTERNATE})) {
    back();
#ifndef FMGS_EDITION_A320
  } else if (!secondary && p == PAGE_STEP_ALTS) {
    if (s.Pages[p].lRetPage == PAGE_PERF_CRUISE) GoTo(PAGE_PERF_CRUISE); else back();
#endif
  } else if (secondary && In(p, {PAGE_SEC_LAT_REV, PAGE_SEC_VER_REV, PAGE_SEC_HOLD,
                                 PAGE_SEC_ALTERNATE A330_ONLY(PAGE_SEC_STEP_ALTS)})) {
    back();
  }
}

void EventSecCopied(McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  if (In(p, {PAGE_SEC_INIT_A, PAGE_SEC_INIT_B})) {
    GoTo(PAGE_SEC_INDEX);
  } else if (In(p, {PAGE_SEC_FLIGHT_PLAN_A, PAGE_SEC_FLIGHT_PLAN_B})) {
    BackToSecFpln(s);
  } else if (InRange(p, PAGE_SEC_PERF_TAKE_OFF, PAGE_SEC_PERF_GO_AROUND)) {
    s.Rec.lFirstLine = 0;
    GoTo(PAGE_SEC_FLIGHT_PLAN_A);
  }
}

#ifndef FMGS_EDITION_A320
void StepAltsBack(McduState& s) {
  if (s.Pages[PAGE_STEP_ALTS].lRetPage == PAGE_PERF_CRUISE) GoTo(PAGE_PERF_CRUISE); else BackToFpln(s);
}
#endif

// The refresh of the page shown after an event.
void EventRefresh(McduState& s) {
  const int32_t p = s.Rec.lCurPage;
  const bool two = TwoMcdus(s);
  switch (p) {
    case PAGE_INIT_A:
      if (two) {
        InitInitA(2);
        DispAllFields(1);
      } else {
        InitInitA(1);
        DispField(16, 1);
      }
      break;
    case PAGE_INIT_B: InitInitB(1); DispAllFields(1); break;
#ifdef FMGS_EDITION_A320
    case PAGE_WIND: if (two) { InitHistWind320(1); DispAllFields(1); } break;
#else
    case PAGE_WIND: if (two) { InitHistWind(1); DispAllFields(1); } break;
#endif
    case PAGE_AIRCRAFT_STATUS: InitAcStatus(1); break;
    case PAGE_AIRCRAFT_STATUS_STORED: InitAcStatus(2); break;
    case PAGE_PERF_TAKE_OFF: if (two) { InitPerfTakeOff(2); DispAllFields(1); } break;
    case PAGE_PERF_DES_FORECAST:
      if (OtherOnDirTo(s)) BackToFpln(s);
#ifdef FMGS_EDITION_A320
      else if (two) { InitDesWind320(1); DispAllFields(1); }
#else
      else if (two) { InitDesWind(1); DispAllFields(1); }
#endif
      break;
    case PAGE_PERF_APPR: InitPerfApproach(1); DispAllFields(1); break;
    case PAGE_PERF_GO_AROUND: InitPerfGoAround(1); DispAllFields(1); break;
    case PAGE_FLIGHT_PLAN_A: case PAGE_FLIGHT_PLAN_B: case PAGE_TEMPORARY_FPLN_A: case PAGE_TEMPORARY_FPLN_B: case PAGE_DIR_TO: MajFpln(0); break;
    case PAGE_LATERAL_REVISION: case PAGE_HOLD:
#ifndef FMGS_EDITION_A320
    case PAGE_AIRWAYS:
#endif
      if (OtherOnDirTo(s) || (two && !FindRevisedLeg())) BackToFpln(s);
      break;
    case PAGE_RADIO_NAV: InitRadNav(1); DispAllFields(1); break;
    case PAGE_SELECTED_NAVAIDS: DispSelNavaids(0); DispAllFields(1); break;
    case PAGE_VERTICAL_REVISION:
      if (!OtherOnDirTo(s) && (!two || FindRevisedLeg())) {
        InitVerRev(1);
        DispAllFields(1);
      } else {
        GoTo(s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B);
      }
      break;
    case PAGE_PROGRESS: Traite_Prog(3); break;
    case PAGE_SEC_INIT_A: if (two) { InitSecInitA(1); DispAllFields(1); } break;
    case PAGE_NEW_ROUTE: if (two) { InitNewRte(1); DispAllFields(1); } break;
    case PAGE_SEC_INIT_B: InitSecInitB(1); DispAllFields(1); break;
    case PAGE_SEC_FLIGHT_PLAN_A: case PAGE_SEC_FLIGHT_PLAN_B: MajSecFpln(0); break;
    case PAGE_SEC_LAT_REV: case PAGE_SEC_HOLD: if (two && !FindRevisedLeg()) BackToSecFpln(s); break;
    case PAGE_SEC_VER_REV:
      if (two && !FindRevisedLeg()) {
        BackToSecFpln(s);
        break;
      }
      InitSecVerRev(two ? 2 : 1);
      DispAllFields(1);
      break;
    case PAGE_SEC_PERF_TAKE_OFF: case PAGE_SEC_PERF_CLIMB: case PAGE_SEC_PERF_CRUISE: case PAGE_SEC_PERF_DESCENT: case PAGE_SEC_PERF_APPR: Rebuild(s, 1); break;
#ifndef FMGS_EDITION_A320
    case PAGE_CLB_WIND: case PAGE_CRZ_WIND:
      if (OtherOnDirTo(s)) BackToFpln(s);
      else if (two) { p == PAGE_CLB_WIND ? InitClbWind(1) : InitCrzWind(1); DispAllFields(1); }
      break;
    case PAGE_REPORT: InitReport(1); DispAllFields(1); break;
    case PAGE_STEP_ALTS:
      if (StepAltsUpdated() == 1 || OtherOnDirTo(s)) StepAltsBack(s); else MajStepAlts(0);
      break;
    case PAGE_SEC_STEP_ALTS:
      if (SecStepAltsStale() || (s.links.pSteerer && s.links.pSteerer->lPhase > 5)) BackToSecFpln(s);
      else MajSecStepAlts(0);
      break;
    case PAGE_EQUI_TIME_POINT: InitEquiTime(0); DispAllFields(1); break;
    case PAGE_CLOSEST_AIRPORTS: Traite_ClosestApt(0); DispAllFields(1); break;
    case PAGE_CLOSEST_AIRPORTS_WIND: InitClosestAptWind(1); DispAllFields(1); break;
    case PAGE_FIX_INFO_1: MajFixInfo1(0); DispAllFields(1); break;
    case PAGE_FIX_INFO_2: MajFixInfo2(0); DispAllFields(1); break;
#endif
    case PAGE_PREDICTIVE_GPS:
      if (two) { Traite_PredGps(4); DispAllFields(1); }
      Traite_PredGps(3);
      break;
#ifndef FMGS_EDITION_A320
    case PAGE_SEC_CLB_WIND: case PAGE_SEC_PERF_DES_FORECAST: if (two) Rebuild(s, 1); break;
    case PAGE_BUP_FPLN: InitBupFpln1(2); DispAllFields(1); break;
    case PAGE_BUP_PROG: Traite_BupProg(1); break;
    case PAGE_RTA: InitRta(3); DispAllFields(1); break;
    case PAGE_SEC_RTA: InitSecRta(3); DispAllFields(1); break;
#endif
    default: break;
  }
}

}  // namespace

void SetLigText(int32_t lLine, int32_t* plCol, int32_t lColour, int32_t lFont, const char* szText) {
  if (!plCol || !szText || lLine < 0 || lLine >= OwnFields::kLists) return;
  char* line = State().Own.ListBuffer[lLine];
  const int32_t col = *plCol;
  if (col >= kColumns) return;
  const int32_t len = static_cast<int32_t>(std::strlen(szText));
  for (int32_t k = 0; k < len; ++k) {
    const int32_t c = col + k;
    if (c < 0 || c >= kColumns) continue;
    line[c] = static_cast<char>(InFont(static_cast<uint8_t>(szText[k]), lFont == 2));
    line[kColumns + c] = static_cast<char>(lColour);
  }
  *plCol = col + len;
}

void DispField(int32_t lIndex, int32_t lSend) {
  McduState& s = State();
  if (!PageOk(s.Rec.lCurPage)) return;
  const SMcduPage& page = s.Pages[s.Rec.lCurPage];
  if (!page.pField || lIndex < 0 || lIndex >= page.lNbField) return;
  const SMcduField& f = page.pField[lIndex];
  const DataField* df = f.pDataField;
  if (f.lFont == 0 || !df || f.lLine < 1 || f.lLine > kLines) return;
  if (df->lFormat == kRawLineFormat) {
    DispRawLine(s, f, lSend);
    return;
  }
  if (f.lCol < 1 || f.lCol > kColumns) return;

  char text[kFieldMaskBytes];
  std::memcpy(text, f.szMask, sizeof text);
  text[kFieldMaskBytes - 1] = '\0';
  FormatFieldText(text, df->lFormat, df->lState, df->pValue);
  text[kFieldMaskBytes - 1] = '\0';

  KindLook look{MCDU_WHITE, 0};
  if (df->lState >= 0 && df->lState <= FIELD_MAGENTA) look = kKindLook[df->lState];
  const int32_t colour = look.colour ? look.colour : f.lColour;
  int32_t font = df->lEntered == 1 ? 2 : f.lFont;
  if (look.font) font = look.font;

  // Only what falls on columns lCol..24.
  const int32_t room = kColumns - f.lCol + 1;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  if (n > room) n = room;
  uint8_t* scrText = &s.Screen.cText[f.lLine - 1][f.lCol - 1];
  uint8_t* scrColour = &s.Screen.cColour[f.lLine - 1][f.lCol - 1];
  bool same = true;
  for (int32_t k = 0; k < n; ++k) {
    text[k] = static_cast<char>(InFont(static_cast<uint8_t>(text[k]), font == 2));
    same = same && scrText[k] == static_cast<uint8_t>(text[k]) && scrColour[k] == colour;
  }
  text[n] = '\0';
  if (lSend && !same) {
    SendText(s, colour, f.lCol, f.lLine, text);
    Show(s, MCDU_SHOW_PARTIAL);
  }
  for (int32_t k = 0; k < n; ++k) {
    scrText[k] = static_cast<uint8_t>(text[k]);
    scrColour[k] = static_cast<uint8_t>(colour);
  }
}

void DispAllFields(int32_t lSend) {
  McduState& s = State();
  if (!PageOk(s.Rec.lCurPage)) return;
  const SMcduPage& page = s.Pages[s.Rec.lCurPage];
  for (int32_t k = 0; page.pField && k < page.lNbField; ++k)
    if (page.pField[k].pDataField) DispField(k, lSend);
  if (!lSend) DispScratchpad(0);
}

void DispScratchpad(int32_t lSend) {
  McduState& s = State();
  int32_t colour = MCDU_WHITE;
  const char* line = ScratchLine(s, &colour);
  char text[kScratchMax + 1];
  uint8_t* scrText = s.Screen.cText[kScratchLine - 1];
  uint8_t* scrColour = s.Screen.cColour[kScratchLine - 1];
  int32_t n = 0;
  for (; n < kScratchMax && line[n]; ++n) {
    text[n] = static_cast<char>(static_cast<uint8_t>(line[n]) | kLarge);
    scrText[n] = static_cast<uint8_t>(text[n]);
    scrColour[n] = static_cast<uint8_t>(colour);
  }
  for (int32_t k = n; k < kScratchMax; ++k) {
    text[k] = ' ';
    scrText[k] = 0;
    scrColour[k] = 0;
  }
  text[kScratchMax] = '\0';
  if (lSend) {
    SendText(s, colour, 1, kScratchLine, text);
    Show(s, MCDU_SHOW_PARTIAL);
  }
}

void EffScratchpad() {
  McduState& s = State();
  std::memset(s.Screen.cText[kScratchLine - 1], 0, kScratchMax);
  std::memset(s.Screen.cColour[kScratchLine - 1], 0, kScratchMax);
  char blanks[kScratchMax + 1];
  std::memset(blanks, ' ', kScratchMax);
  blanks[kScratchMax] = '\0';
  SendText(s, 0, 1, kScratchLine, blanks);
  Show(s, MCDU_SHOW_PARTIAL);
}

void RedrawPage() {
  McduState& s = State();
  if (s.drv.Clear) s.drv.Clear(MCDU_CLEAR_SCREEN);
  for (int32_t l = 0; l < kLines; ++l) {
    const uint8_t* text = s.Screen.cText[l];
    const uint8_t* colour = s.Screen.cColour[l];
    for (int32_t c = 0; c < kColumns;) {
      if (!text[c]) {
        ++c;
        continue;
      }
      const int32_t start = c;
      char run[kColumns + 1];
      int32_t n = 0;
      while (c < kColumns && text[c] && colour[c] == colour[start]) run[n++] = static_cast<char>(text[c++]);
      run[n] = '\0';
      SendText(s, colour[start], start + 1, l + 1, run);
    }
  }
  Show(s, MCDU_SHOW_FULL);
}

int32_t ChangePage(int32_t lPage) {
  McduState& s = State();
  if (!PageOk(lPage)) return kResPageRefused;
  const int32_t old = s.Rec.lCurPage, oldPrev = s.lPrevPage;
  if (PageOk(old) && s.Pages[old].pfQuit) s.Pages[old].pfQuit(0);
  s.lPrevPage = old;
  int32_t page = lPage;
  s.Rec.lCurPage = page;
  // Enter loop; a chain longer than the table can only be a cycle of
  // handlers sending each other on, and stops there.
  for (int32_t hops = 0; s.Pages[page].pfInit && hops <= Traits::kPages; ++hops) {
    const int32_t r = s.Pages[page].pfInit(0);
    if (r == -2) {
      // The change is refused: the page shown stays.
      s.Rec.lCurPage = old;
      s.lPrevPage = oldPrev;
      AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_NOT_ALLOWED, 1);
      return kResPageRefused;
    }
    if (!PageOk(r) || r == page) break;
    page = r;
    s.Rec.lCurPage = page;
  }
  SMcduPage& p = s.Pages[page];
  if (page == s.lRememberedPage && s.lRememberedRet != -1) {
    p.lRetPage = s.lRememberedRet;
    s.lRememberedRet = -1;
  } else {
    p.lRetPage = s.lPrevPage;
  }
  std::memcpy(s.Screen.cText, p.cText, sizeof p.cText);
  std::memcpy(s.Screen.cColour, p.cColour, sizeof p.cColour);
  if (s.bKeepMsg == 1) s.bKeepMsg = 0;
  else s.ScratchMsg[0] = '\0';
  DispAllFields(0);
  s.Rec.lCurPage = page;
  return 0;
}

namespace {
// PLANNER's revised element, route word and side word, put back when the
// scope ends.
struct KeptPlannerWords {
  explicit KeptPlannerWords(SPlanner* p)
      : pl(p), lRevWpt(p ? p->lRevWpt : 0), lProcAltn(p ? p->lProcAltn : 0), lSide(p ? p->lMcduSide : 0) {}
  ~KeptPlannerWords() {
    if (!pl) return;
    pl->lRevWpt = lRevWpt;
    pl->lProcAltn = lProcAltn;
    pl->lMcduSide = lSide;
  }
  KeptPlannerWords(const KeptPlannerWords&) = delete;
  KeptPlannerWords& operator=(const KeptPlannerWords&) = delete;
  SPlanner* pl;
  int32_t lRevWpt, lProcAltn, lSide;
};

// The other MCDU is the side PLANNER works for and shows a page whose
// entries act on PLANNER's revised element or route word.
bool OtherActsOnARevision(const McduState& s) {
  const SPlanner* pl = s.links.pPlanner;
  const SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
  if (!pl || !other || pl->lMcduSide == s.lMcduIndex) return false;
  return In(other->lCurPage, {PAGE_LATERAL_REVISION, PAGE_DEPARTURE, PAGE_ARRIVAL, PAGE_APPROACH_VIAS, PAGE_HOLD,
                              PAGE_VERTICAL_REVISION, PAGE_ALTERNATE, PAGE_SEC_LAT_REV, PAGE_SEC_VER_REV,
                              PAGE_SEC_HOLD, PAGE_SEC_ALTERNATE A330_ONLY(PAGE_AIRWAYS, PAGE_SEC_AIRWAYS,
                              PAGE_STEP_ALTS, PAGE_SEC_STEP_ALTS, PAGE_CRZ_WIND, PAGE_SEC_CRZ_WIND, PAGE_RTA,
                              PAGE_SEC_RTA)});
}
}  // namespace

int32_t MajCurPage(int32_t lPage) {
  McduState& s = State();
  if (lPage >= 0) {
    ChangePage(lPage);
    RedrawPage();
    return 0;
  }
  if (!PageOk(s.Rec.lCurPage)) return 0;  // no page shown yet
  // PLANNER keeps one revised element, route word and side word for both
  // MCDUs. An event that reaches this side while the other one acts on a
  // revision (new predictions or a VERT REV change between the speed and the
  // altitude of its entry) refreshes this side's page, which looks up its
  // own element: the words go back to the side that acts.
  const KeptPlannerWords kept(OtherActsOnARevision(s) ? s.links.pPlanner : nullptr);
  switch (lPage) {
    case -1: break;
    case -2: EventSequenced(s); return 0;
    case -3: EventTmpy(s); return 0;
    case -4: EventStoredListsChanged(s); return 0;
    case -5: EventSecActivated(s); break;
    case -6: EventIrsAligned(s); break;
    case -7: EventDatabaseSwapped(s); break;
    case -8: EventStoredDeleted(s); break;
    case -9: EventCoRteLoaded(s, false); break;
    case -10: EventCoRteLoaded(s, true); break;
    case -11: EventSecCopied(s); break;
#ifndef FMGS_EDITION_A320
    case -12: if (s.Rec.lCurPage == PAGE_STEP_ALTS) BackToFpln(s); break;
    case -13: if (s.Rec.lCurPage == PAGE_STEP_ALTS) StepAltsBack(s); break;
#endif
    default: break;
  }
#ifdef FMGS_EDITION_A320
  // New predictions rebuild the "(LIM)" points: VERT REV follows the plan's.
  if (lPage == -1 && (s.Rec.lCurPage == PAGE_VERTICAL_REVISION || s.Rec.lCurPage == PAGE_SEC_VER_REV))
    RefreshLimRevision(s);
#endif
  EventRefresh(s);
  return 0;
}

#ifndef FMGS_EDITION_A320
int32_t CheckProgToWpt(const char* szIdent, const char* szIcao) {
  const OwnFields& o = State().Own;
  if (!szIdent || !szIcao) return 0;
  return std::strncmp(szIdent, o.szProgIdent, sizeof o.szProgIdent) == 0 &&
                 std::strncmp(szIcao, o.szProgIcao, sizeof o.szProgIcao) == 0
             ? 1
             : 0;
}
#endif

void CycleRefresh(int32_t lPage) {
  switch (lPage) {
#ifdef FMGS_EDITION_A320
    // The A320 MCDU MENU has no count-down to show; PROG is refreshed as
    // a page event refreshes it, keeping a position update that waits for
    // its confirmation.
    case PAGE_PROGRESS: Traite_Prog(3); break;
#else
    case PAGE_MCDU_MENU: InitMcduMenu(1); break;
#endif
    case PAGE_FUEL_PREDICTION: InitFuelPred(0); DispAllFields(1); break;
    case PAGE_PERF_CLIMB: Traite_PerfClb(3); break;
    case PAGE_PERF_CRUISE: Traite_PerfCrz(3); break;
    case PAGE_PERF_DESCENT: Traite_PerfDes(3); break;
    case PAGE_POSITION_MONITOR: Traite_PosMonitor(3); break;
    case PAGE_SEC_INDEX: MajSecIndex(0); break;
    case PAGE_GPS_MONITOR: MajGpsMonitor(0); break;
#ifndef FMGS_EDITION_A320
    case PAGE_CRZ_WIND: ScrollCrzWind(0); break;
    case PAGE_EQUI_TIME_POINT: Traite_EquiTime(0); break;
    case PAGE_IRS_DETAIL: Traite_IrsDetail(0); break;
#endif
    default: break;
  }
}

}  // namespace mcdu
