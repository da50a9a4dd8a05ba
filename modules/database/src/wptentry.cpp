// The hidden waypoint-entry fields: whatever the pilot types as a waypoint on
// a flight-management page becomes one point in WptEntry of the side (an
// ident, a latitude/longitude, a place/bearing/distance, an intersection, a
// place/distance along the plan or a time marker); points made from places
// are named and stored as pilot waypoints. NewPdWpt serves PLANNER.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"

namespace database {

namespace {

namespace pt = planner_traits;

// dfWptEntry field numbers.
enum : int32_t {
  EF_IDENT = 0, EF_LAT, EF_LONG, EF_PBD_PLACE, EF_PBD_BRG, EF_PBD_DIST, EF_PBX_PLACE1,
  EF_PBX_BRG1, EF_PBX_PLACE2, EF_PBX_BRG2, EF_PD_PLACE, EF_PD_DIST,
};
// dfWpt fields the entries set.
enum : int32_t { WF_NEW_IDENT = 3, WF_LAT = 5, WF_LONG = 6 };

// lWptEntryMode values.
enum : int32_t {
  MODE_PLAIN = 0,      // DIR TO, PROG UPDATE AT
  MODE_TIME = 1,       // F-PLN and LAT REV NEXT WPT: time markers too
  MODE_AIRPORTS = 2,   // FIX INFO, PROG, PREDICTIVE GPS: runways too
  MODE_ETP_FIRST = 3,  // EQUI-TIME POINT airports
  MODE_ETP_SECOND = 4,
};

// What STEERER tells of the flight: known false when it is not bound (the
// A320 edition binds no STEERER).
struct Flight {
  bool known = false;
  int32_t lPhase = 0;
  int32_t lLatMode = 0;
  double dDistToGo = 0.0;
};
Flight FlightNow() {
  Flight f;
#ifndef FMGS_EDITION_A320
  if (const SSteerer* st = Ctx().steerer) {
    f.known = true;
    f.lPhase = st->lPhase;
    f.lLatMode = st->cLatMode;
    f.dDistToGo = st->dDistToGo;
  }
#endif
  return f;
}

WptEntryValues& Entry(int32_t s) { return Wpts().Entry[s]; }
WptPageValues& Page(int32_t s) { return Wpts().Page[s]; }

// ---- the plan the side's MCDU shows ----

FPLN* ShownPlan(int32_t s, bool primaryOrSecondary = false) {
  SPlanner* p = Ctx().planner;
  if (!p) return nullptr;
  const int32_t cur = Ctx().mcdu[s] ? Ctx().mcdu[s]->lCurFpln : 0;
  if (primaryOrSecondary) return cur == 0 ? &p->PrimaryFPLN : &p->SecondaryFPLN;
  switch (cur) {
    case 0: return &p->PrimaryFPLN;
    case 1: return &p->SecondaryFPLN;
    case 2: return &p->TmpyFPLN;
    default: return nullptr;  // the back-up plan has no place/distance points
  }
}

int32_t Count(const FPLN& p) {
  return p.lNbL < 0 ? 0 : p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

const EleFpln* At(const FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

// ---- the point handed out ----

void FillFromPage(int32_t s) {
  BddWptEntry& w = Rec().WptEntry[s];
  const WptPageValues& v = Page(s);
  CopyText(w.szIdent, sizeof w.szIdent, v.szWptIdent);
  CopyText(w.szIcao, sizeof w.szIcao, v.szWptCode);
  w.dLat = v.dWptLat;
  w.dLong = v.dWptLong;
  w.dMagVar = MagVarAt(v.dWptLat, v.dWptLong);
  w.lClass = BDD_CLASS_WAYPOINT;
}

// Names the side's point "<prefix>NN" from the name counter and stores it,
// while points of this side are stored: 0, or 16 with the name not used.
int32_t NameAndStore(int32_t s, int32_t kind, const char* prefix) {
  SDatabase& r = Rec();
  WptPageValues& v = Page(s);
  if (r.lStoreWptEntry[s] != 1) {
    v.szWptIdent[0] = 0;
    v.szWptCode[0] = 0;
    return FIELD_REDRAW;
  }
  WptData& d = Wpts();
  const int32_t oldKind = r.lWptClass[s];
  char oldIdent[sizeof v.szWptIdent];
  std::memcpy(oldIdent, v.szWptIdent, sizeof oldIdent);
  // The counter does not wrap; a name too long for the field is cut.
  const int32_t seq = d.lPilotWptNameSeq < 0 ? 1
                      : d.lPilotWptNameSeq < INT32_MAX ? d.lPilotWptNameSeq + 1
                                                       : INT32_MAX;
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", prefix, seq);
  r.lWptClass[s] = kind;
  CopyText(v.szWptIdent, sizeof v.szWptIdent, name);
  if (AddPilotWpt() != DB_OK) {
    r.lWptClass[s] = oldKind;
    std::memcpy(v.szWptIdent, oldIdent, sizeof oldIdent);
    return FIELD_LIST_FULL;
  }
  d.lPilotWptNameSeq = seq;
  return FIELD_REDRAW;
}

// Names, stores and hands out the side's point: 0 or 16.
int32_t MakePoint(int32_t s, int32_t kind, const char* prefix) {
  if (int32_t r = NameAndStore(s, kind, prefix)) return r;
  FillFromPage(s);
  return FIELD_REDRAW;
}

bool IsTime(const EntryText& t) {
  if (t.len != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (t.sz[i] < '0' || t.sz[i] > '9') return false;
  return true;
}

// ---- ident ----

// A four-digit time HHMM on the F-PLN: a time marker.
int32_t TimeMarker(int32_t s, const EntryText& t) {
  const FPLN* plan = ShownPlan(s, true);
  const Flight st = FlightNow();
  if (plan && st.known && st.lPhase == 2 && plan->dTakeOffTime < 0.0 && plan->lRtaActive == 0)
    return FIELD_NOT_ALLOWED;
  const int32_t hh = (t.sz[0] - '0') * 10 + (t.sz[1] - '0');
  const int32_t mm = (t.sz[2] - '0') * 10 + (t.sz[3] - '0');
  if (mm > 59 || hh > 23) return FIELD_FORMAT_ERROR;
  const double minutes = hh * 60.0 + mm;
  if (plan && plan->lTimeMarkerCount > 3) {
    bool known = false;
    for (double m : plan->dTimeMarker) known = known || m == minutes;
    if (!known) return FIELD_TIME_MARKERS_FULL;
  }
  BddWptEntry& w = Rec().WptEntry[s];
  w.szIdent[0] = 0;
  w.szIcao[0] = 0;
  w.dLat = minutes;
  w.dLong = 0.0;
  w.dMagVar = 0.0;
  w.lClass = BDD_CLASS_NONE;
  return FIELD_CHECK_PASSED;
}

int32_t LookUpIdent(int32_t lOp, int32_t s, const EntryText& t) {
  SDatabase& r = Rec();
  const int32_t mode = r.lWptEntryMode[s];
  if (t.len > 7) return FIELD_OUT_OF_RANGE;
  constexpr int32_t kPlainMax = database_traits::kEntryPlainIdentMax;
  if (kPlainMax > 0 && mode == MODE_PLAIN && t.len > static_cast<size_t>(kPlainMax))
    return FIELD_FORMAT_ERROR;
  if (mode == MODE_ETP_FIRST || mode == MODE_ETP_SECOND) {
    const SPlanner* p = Ctx().planner;
    const char* other = p ? p->Fields.Pages.Etp.szIdent[mode == MODE_ETP_FIRST ? 1 : 0] : "";
    if (strncmp(t.sz, other, 8) == 0) return FIELD_NOT_ALLOWED;
  } else if (database_traits::kEntryTimeMarkers && mode == MODE_TIME && IsTime(t)) {
    return TimeMarker(s, t);
  }
  CopyText(Entry(s).szEntryIdent, sizeof Entry(s).szEntryIdent, t.sz);
  Cur().Wpt[s].lTuple = -1;
  r.lNbDup[s] = 0;
  IdentMatch m{};
  int32_t n = CountIdent(t.sz, {STEP_WPT, STEP_NAVAID, STEP_APT}, &m);
  if (mode >= database_traits::kEntryRwyModeFirst && mode <= database_traits::kEntryRwyModeLast) {
    const int32_t before = n;
    n = CountIdent(t.sz, {STEP_RWY}, &m);
    if (n == before) {
      n = CountIdent(t.sz, {STEP_CF}, &m);
      // The EQUI-TIME airports and long idents are not offered as new points.
      if (n == 0 && (mode == MODE_ETP_FIRST || mode == MODE_ETP_SECOND || t.len > 5))
        return FIELD_NOT_IN_DATABASE;
    }
  }
  if (n == 0) return lOp == FIELD_OP_ENTER ? FIELD_NOT_IN_DATABASE : FIELD_HOLD_UNKNOWN;
  if (n > 1) return FIELD_HOLD_DUPLICATE;
  Wpts().Place1Pos = PlacePos{m.dLat, m.dLong};
  r.lWptClass[s] = BDD_CLASS_WAYPOINT;
  BddWptEntry& w = r.WptEntry[s];
  CopyText(w.szIdent, sizeof w.szIdent, t.sz);
  CopyText(w.szIcao, sizeof w.szIcao, m.szIcao);
  w.dLat = m.dLat;
  w.dLong = m.dLong;
  w.dMagVar = m.dMagVar;
  w.lClass = m.lClass;
  return lOp == FIELD_OP_ENTER ? FIELD_REDRAW : FIELD_CHECK_PASSED;
}

int32_t OnWptEntryIdent(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  SDatabase& r = Rec();
  const EntryText t = ValueText(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER:
    case FIELD_OP_CHECK:
      if (!pValue) return FIELD_NOT_ALLOWED;
      return LookUpIdent(lOp, s, t);
    case FIELD_OP_COMMIT:
      return FIELD_REDRAW;
    case FIELD_OP_DUPLICATE: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      // The runways of the one mode that lists them (A330/A340 2, A320 1).
      if (r.lWptEntryMode[s] == database_traits::kEntryRwyModeFirst)
        return ListIdentDups(t.sz, {STEP_WPT, STEP_NAVAID, STEP_APT, STEP_CF, STEP_RWY});
      return ListIdentDups(t.sz, {STEP_WPT, STEP_NAVAID, STEP_APT, STEP_CF});
    }
    case FIELD_OP_SELECT: {
      // The value handed over with the choice is the entry's number on the
      // list, not the typed text: the ident is the chosen line's ("*" and
      // the ident), or the ident typed before the list.
      const BddDupName* e = ChosenDup();
      if (!e) return FIELD_NOT_ALLOWED;
      const char* ident = e->szLine[0] == '*' && e->szLine[1] ? e->szLine + 1 : Entry(s).szEntryIdent;
      if (!ident[0]) return FIELD_NOT_ALLOWED;
      BddWptEntry& w = r.WptEntry[s];
      CopyText(w.szIdent, sizeof w.szIdent, ident);
      CopyText(w.szIcao, sizeof w.szIcao, e->szIcao);
      w.dLat = e->dLat;
      w.dLong = e->dLong;
      w.lClass = e->lClass;
#ifdef FMGS_EDITION_A320
      w.dMagVar = MagVarAt(e->dLat, e->dLong);  // the A320 entry carries none
#else
      w.dMagVar = e->lClass == BDD_CLASS_WAYPOINT || e->lClass == BDD_CLASS_RUNWAY
                      ? MagVarAt(e->dLat, e->dLong)
                      : e->dMagVar;
#endif
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_UNKNOWN:
      return FIELD_OPEN_NEW_WPT;
    case FIELD_OP_RESUME:
      FillFromPage(s);
      return FIELD_CHECK_PASSED;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- latitude / longitude ----

int32_t OnWptEntryLat(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  if (lOp == FIELD_OP_COMMIT) return FIELD_REDRAW;
  if (lOp != FIELD_OP_CHECK || !pValue) return FIELD_NOT_ALLOWED;
  const SPlanner* p = Ctx().planner;
  const Flight st = FlightNow();
  const int32_t cur = Ctx().mcdu[s] ? Ctx().mcdu[s]->lCurFpln : 0;
  // Only a point that goes into the plan (the pages that insert it ask for
  // it to be stored): PROG's TO fix and UPDATE AT position are no element
  // of the plan, whatever element was revised last.
  const bool intoPlan = Rec().lStoreWptEntry[s] == 1;
  if (p && st.known && cur == 0 && intoPlan && st.lLatMode != 3 && st.lLatMode != 4 && st.lPhase > 2) {
    // In flight no point goes before the TO point of the active plan.
    const FPLN& plan = p->PrimaryFPLN;
    int32_t first = 1;
    while (const EleFpln* e = At(plan, first)) {
      if (e->lType != pt::kPseudo && e->lType != pt::kIntercept) break;
      ++first;
    }
    if (p->lRevWpt < first || p->lRevWpt >= Count(plan)) return FIELD_NOT_ALLOWED_IN_NAV;
  }
  Page(s).dWptLat = ValueDouble(pValue);
  return FIELD_CHECK_PASSED;
}

int32_t OnWptEntryLong(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  SDatabase& r = Rec();
  WptPageValues& v = Page(s);
  switch (lOp) {
    case FIELD_OP_CHECK: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      v.dWptLong = ValueDouble(pValue);
      // A320: named and stored at the commit, no NEW WAYPOINT step.
      if (database_traits::kEntryLlStoredAtOnce) return FIELD_CHECK_PASSED;
      if (r.lStoreWptEntry[s] != 1) {
        v.szWptIdent[0] = 0;
        v.szWptCode[0] = 0;
        return FIELD_CHECK_PASSED;
      }
      r.lWptClass[s] = WPT_KIND_LAT_LONG;
      // Whole degrees: 45 N / 3.5 E is N45E003; degrees kept within their digits.
      const int32_t lat = static_cast<int32_t>(std::fmin(std::fabs(v.dWptLat), 5999.0)) / 60;
      const int32_t lng = static_cast<int32_t>(std::fmin(std::fabs(v.dWptLong), 59999.0)) / 60;
      char name[32];
      std::snprintf(name, sizeof name, "%c%02d%c%03d", v.dWptLat < 0.0 ? 'S' : 'N', lat,
                    v.dWptLong < 0.0 ? 'W' : 'E', lng);
      CopyText(v.szWptIdent, sizeof v.szWptIdent, name);
      return FIELD_HOLD_UNKNOWN;
    }
    case FIELD_OP_UNKNOWN:
      for (int32_t f : {WF_LAT, WF_LONG, WF_NEW_IDENT}) r.dfWpt[2 * f + s].lState = FIELD_VALUE;
      return FIELD_OPEN_NEW_WPT_LL;
    case FIELD_OP_RESUME:
      return FIELD_CHECK_PASSED;
    case FIELD_OP_COMMIT:
      if (database_traits::kEntryLlStoredAtOnce) return MakePoint(s, WPT_KIND_LAT_LONG, "LL");
      FillFromPage(s);
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- places ----

template <size_t N, size_t M>
int32_t OnEntryPlace(int32_t lOp, void* pValue, int32_t field, char (&entry)[N], char (&page)[M],
                     PlacePos& pos, bool pbd) {
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  const PlaceSteps steps = PlaceLookUp(pbd);
  switch (lOp) {
    case FIELD_OP_CHECK: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (t.len > (pbd ? 7u : 5u)) return FIELD_OUT_OF_RANGE;
      Rec().lNbDup[s] = 0;
      IdentMatch m{};
      const int32_t n = CountIdent(t.sz, steps.steps, steps.n, &m);
      if (n == 0) return FIELD_NOT_IN_DATABASE;
      if (n > 1) return FIELD_HOLD_DUPLICATE;  // the place position stays as it is
      pos = PlacePos{m.dLat, m.dLong};
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_DUPLICATE:
      if (!pValue) return FIELD_NOT_ALLOWED;
      return ListIdentDups(t.sz, steps.steps, steps.n);
    case FIELD_OP_SELECT: {
      const BddDupName* e = ChosenDup();
      if (!e) return FIELD_NOT_ALLOWED;
      pos = PlacePos{e->dLat, e->dLong};
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_COMMIT:
      if (!pValue) return FIELD_NOT_ALLOWED;
      CopyText(entry, N, t.sz);
      CopyText(page, M, t.sz);
      if (field < kEntryFields) Rec().dfWptEntry[2 * field + s].lState = FIELD_VALUE;
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnWptEntryPbdPlace(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  return OnEntryPlace(lOp, pValue, EF_PBD_PLACE, Entry(s).szEntryPbdPlace, Page(s).szPbdPlace,
                      Wpts().Place1Pos, true);
}
int32_t OnWptEntryPbxPlace1(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  return OnEntryPlace(lOp, pValue, EF_PBX_PLACE1, Entry(s).szEntryPbxPlace1,
                      Page(s).szPbxPlace1, Wpts().Place1Pos, false);
}
int32_t OnWptEntryPbxPlace2(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  return OnEntryPlace(lOp, pValue, EF_PBX_PLACE2, Entry(s).szEntryPbxPlace2,
                      Page(s).szPbxPlace2, Wpts().Place2Pos, false);
}

// ---- bearings and the last fields ----

int32_t OnEntryBearing(int32_t lOp, void* pValue, BddBearing& entry, BddBearing& page, bool pbd) {
  if (lOp == FIELD_OP_COMMIT) {
    page = entry;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_CHECK || !pValue) return FIELD_NOT_ALLOWED;
  BddBearing b{};
  if (!BearingEntry(pValue, &b)) return FIELD_OUT_OF_RANGE;
  WaypointBearingKind(b, pbd);
  entry = b;
  return FIELD_CHECK_PASSED;
}

int32_t OnWptEntryPbdBrg(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  return OnEntryBearing(lOp, pValue, Entry(s).EntryPbdBrg, Page(s).PbdBrg, true);
}
int32_t OnWptEntryPbxBrg1(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  return OnEntryBearing(lOp, pValue, Entry(s).EntryPbxBrg1, Page(s).PbxBrg1, false);
}

int32_t OnWptEntryPbdDist(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  if (!pValue) return FIELD_NOT_ALLOWED;
  const double d = ValueDouble(pValue);
  WptEntryValues& e = Entry(s);
  WptPageValues& v = Page(s);
  if (lOp == FIELD_OP_CHECK) {
    if (!(d >= 0.0 && d <= 999.9)) return FIELD_OUT_OF_RANGE;
    if (!database_traits::kWholeDegBearings && d == 0.0 && e.EntryPbdBrg.dDeg == 0.0)
      return FIELD_FORMAT_ERROR;
    return FIELD_CHECK_PASSED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  const SCompute* c = Ctx().compute;
  if (!c || !c->CalcPointAtBrgDist) return FIELD_NOT_ALLOWED;
  e.dEntryPbdDist = d;
  v.dPbdDist = d;
  const PlacePos& p = Wpts().Place1Pos;
  c->CalcPointAtBrgDist(p.dLat, p.dLong, TrueBearingAt(e.EntryPbdBrg, p), d, &v.dWptLat,
                        &v.dWptLong);
  return MakePoint(s, WPT_KIND_PBD, "PBD");
}

int32_t OnWptEntryPbxBrg2(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  WptEntryValues& e = Entry(s);
  WptPageValues& v = Page(s);
  if (lOp == FIELD_OP_CHECK) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    BddBearing b{};
    if (!BearingEntry(pValue, &b)) return FIELD_OUT_OF_RANGE;
    WaypointBearingKind(b, false);
    if (b.dDeg == e.EntryPbxBrg1.dDeg && b.lMagnetic == e.EntryPbxBrg1.lMagnetic)
      return FIELD_FORMAT_ERROR;
    e.EntryPbxBrg2 = b;
    return FIELD_CHECK_PASSED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  v.PbxBrg2 = e.EntryPbxBrg2;
  const SCompute* c = Ctx().compute;
  const PlacePos& p1 = Wpts().Place1Pos;
  const PlacePos& p2 = Wpts().Place2Pos;
  double lat = 0.0, lng = 0.0;
  if (!c || !c->CalcBrgBrgXing ||
      c->CalcBrgBrgXing(p1.dLat, p1.dLong, TrueBearingAt(e.EntryPbxBrg1, p1), p2.dLat, p2.dLong,
                        TrueBearingAt(e.EntryPbxBrg2, p2), &lat, &lng) != COMPUTE_OK)
    return FIELD_FORMAT_ERROR;
  v.dWptLat = lat;
  v.dWptLong = lng;
  return MakePoint(s, WPT_KIND_PBX, "PBX");
}

// ---- place/distance along the plan ----

int32_t OnWptEntryPdPlace(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (!pValue) return FIELD_NOT_ALLOWED;
  if (lOp == FIELD_OP_COMMIT) {
    CopyText(Entry(s).szEntryPdPlace, sizeof Entry(s).szEntryPdPlace, t.sz);
    CopyText(Page(s).szPdPlace, sizeof Page(s).szPdPlace, t.sz);
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  if (t.len < 1 || t.len > 5) return FIELD_OUT_OF_RANGE;
  const FPLN* plan = ShownPlan(s);
  const SPlanner* p = Ctx().planner;
  const EleFpln* e = plan ? At(*plan, p->lRevWpt) : nullptr;
  if (!e || strncmp(t.sz, e->szIdent, sizeof e->szIdent) != 0) return FIELD_NOT_ALLOWED;
  Wpts().lPdEltIdx = p->lRevWpt;
  return FIELD_CHECK_PASSED;
}

// The distance d (whole NM) from the place, checked against the plan: 9,
// with a negative d rewritten to count forward from the element before.
int32_t CheckPdDist(int32_t s, int32_t d, void* pValue) {
  const FPLN* plan = ShownPlan(s);
  if (!plan) return FIELD_NOT_ALLOWED;
  int32_t idx = Wpts().lPdEltIdx;
  if (!At(*plan, idx)) return FIELD_NOT_ALLOWED;
  const int32_t n = Count(*plan);
  if (d > 0) {
    const EleFpln* next = At(*plan, idx + 1);
    if (!next || next->lType == pt::kDisco) return FIELD_NOT_ALLOWED;  // nothing after the place
    if (next->lType == pt::kHold) idx += 2;
    const EleFpln* from = At(*plan, idx);
    if (!from) return FIELD_NOT_ALLOWED;
    double avail = from->dLegDist;
    for (int32_t i = idx + 1; i < n && plan->L[i] && plan->L[i]->lType > pt::kDest; ++i)
      avail += plan->L[i]->dLegDist;
    if (d >= avail) return FIELD_OUT_OF_RANGE;
    Wpts().lPdEltIdx = idx;
    return FIELD_CHECK_PASSED;
  }
  --idx;
  const EleFpln* e = At(*plan, idx);
  if (!e) return FIELD_OUT_OF_RANGE;  // nothing before the place
  if (e->lType == pt::kDisco) return FIELD_NOT_ALLOWED;
  double added = 0.0;
  while (e->lType > pt::kDest && idx > 0) {
    added += e->dLegDist;
    e = At(*plan, --idx);
    if (!e) return FIELD_NOT_ALLOWED;
  }
  const double avail = added + (idx == 0 ? FlightNow().dDistToGo : e->dLegDist);
  if (-d >= avail) return FIELD_OUT_OF_RANGE;
  const double length = idx == 0 ? added + e->dLegDist : avail;
  const int32_t forward = d + static_cast<int32_t>(std::trunc(length));
  std::memcpy(pValue, &forward, sizeof forward);
  Wpts().lPdEltIdx = idx;
  return FIELD_CHECK_PASSED;
}

int32_t OnWptEntryPdDist(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  if (!pValue) return FIELD_NOT_ALLOWED;
  const int32_t d = ValueInt(pValue);
  if (lOp == FIELD_OP_CHECK) {
    if (d == 0) return FIELD_FORMAT_ERROR;
    Page(s).dPdDist = d;
    return CheckPdDist(s, d, pValue);
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  const FPLN* plan = ShownPlan(s);
  const int32_t idx = Wpts().lPdEltIdx;
  const EleFpln* from = plan ? At(*plan, idx) : nullptr;
  const SCompute* c = Ctx().compute;
  if (!from || !c || !c->CalcPointAtBrgDist) return FIELD_NOT_ALLOWED;
  Entry(s).lEntryPdDist = d;
  WptPageValues& v = Page(s);
  c->CalcPointAtBrgDist(from->dLat, from->dLong, from->dLegCrs, d, &v.dWptLat, &v.dWptLong);
  if (int32_t r = MakePoint(s, WPT_KIND_PD, "PD")) return r;
#ifndef FMGS_EDITION_A320
  Rec().WptEntry[s].lPdEltIdx = idx;
#endif
  return FIELD_REDRAW;
}

}  // namespace

int32_t NewPdWpt(const char* szPlace, int32_t lDist, double dLat, double dLong) {
  const int32_t s = Side();
  WptPageValues& v = Page(s);
  CopyText(v.szPdPlace, sizeof v.szPdPlace, szPlace ? szPlace : "");
  Entry(s).lEntryPdDist = lDist;
  v.dPdDist = lDist;
  v.dWptLat = dLat;
  v.dWptLong = dLong;
  return MakePoint(s, WPT_KIND_PD, "PD");
}

void BuildWptEntryFields() {
  SDatabase& r = Rec();
  // field: format and handler; every field starts at state 8.
  struct Row {
    int32_t format;
    FieldHandler handler;
  };
  // The A320 page has the first ten fields (no place/distance).
  static_assert(kEntryFields <= 12);
  static const Row kRows[12] = {
      {FMT_TEXT, OnWptEntryIdent},      {FMT_LATITUDE, OnWptEntryLat},
      {FMT_LONGITUDE, OnWptEntryLong},  {FMT_TEXT, OnWptEntryPbdPlace},
      {FMT_BEARING, OnWptEntryPbdBrg},  {FMT_DISTANCE, OnWptEntryPbdDist},
      {FMT_TEXT, OnWptEntryPbxPlace1},  {FMT_BEARING, OnWptEntryPbxBrg1},
      {FMT_TEXT, OnWptEntryPbxPlace2},  {FMT_BEARING, OnWptEntryPbxBrg2},
      {FMT_TEXT, OnWptEntryPdPlace},    {FMT_SIGNED, OnWptEntryPdDist},
  };
  for (int32_t s = 0; s < 2; ++s) {
    WptEntryValues& e = Entry(s);
    WptPageValues& v = Page(s);
    void* values[12] = {
        e.szEntryIdent,     &v.dWptLat,       &v.dWptLong,        e.szEntryPbdPlace,
        &e.EntryPbdBrg,     &e.dEntryPbdDist, e.szEntryPbxPlace1, &e.EntryPbxBrg1,
        e.szEntryPbxPlace2, &e.EntryPbxBrg2,  e.szEntryPdPlace,   &e.lEntryPdDist,
    };
    for (int32_t i = 0; i < kEntryFields; ++i)
      r.dfWptEntry[2 * i + s] = DataField{0, FIELD_VALUE, kRows[i].format, values[i],
                                          kRows[i].handler};
    r.WptEntry[s] = BddWptEntry{};
    r.WptEntry[s].lClass = BDD_CLASS_WAYPOINT;
    r.lStoreWptEntry[s] = 1;
    r.lWptEntryMode[s] = MODE_PLAIN;
  }
}

}  // namespace database
