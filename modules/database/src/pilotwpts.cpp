// Pilot-stored waypoints: the table PilotWpts beside their WAYPOINT tuples
// (REGION "USER"), the store, the STORED WAYPOINT commands and deletions,
// and the handlers of the WAYPOINT, NEW WAYPOINT and STORED WAYPOINT pages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "database/core.h"
#include "records/database_traits.h"

namespace database {

namespace {

// One store serves both sides. Pilot is kept packed: entries 0 to lNbStoredWpts - 1 are filled,
// and the rest are blank. BuildWptPageFields gives the data fields pointers into Page, so this
// object must not move or be replaced by a copy elsewhere.
WptData g_wpt;

// dfWpt field numbers.
enum : int32_t {
  // These numbers also index kRows and values[] in BuildWptPageFields, so a field added or moved
  // here must be added or moved in both. The place/distance pair comes last, at 14 and 15, so that
  // a count of 14 cuts off just those two.
  WF_COUNT = 0, WF_INDEX, WF_IDENT, WF_NEW_IDENT, WF_STORED_IDENT, WF_LAT, WF_LONG,
  WF_PBD_PLACE, WF_PBD_BRG, WF_PBD_DIST, WF_PBX_PLACE1, WF_PBX_BRG1, WF_PBX_PLACE2,
  WF_PBX_BRG2, WF_PD_PLACE, WF_PD_DIST,
};

// The two sides are interleaved: WF_LAT is 5, so side 0 has dfWpt[10] and side 1 has dfWpt[11].
DataField& Field(int32_t i, int32_t s) { return Rec().dfWpt[2 * i + s]; }
// Fields past the edition's count (the A320 has no place/distance) are not shown.
void Show(int32_t i, int32_t s) {
  if (i < kWptFields) Field(i, s).lState = FIELD_VALUE;
}

// Clamps the count in the record itself and returns a reference to it, so loops over Pilot stay in
// range and Remove can decrement it in place.
int32_t& NbStored() {
  int32_t& n = Rec().lNbStoredWpts;
  if (n < 0) n = 0;
  if (n > kPilotWptMax) n = kPilotWptMax;
  return n;
}

// A text member copied into another, cut to the narrower one.
template <size_t N, size_t M>
void Copy(char (&dst)[N], const char (&src)[M]) {
  const size_t n = std::min(strnlen(src, M), N - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// ---- in use ----

bool InUse(const PilotWpt& w) {
  // A point counts as in use when its ident and code together appear in a flight plan or a stored
  // route. Without a planner, only the checks further down decide.
  const SPlanner* p = Ctx().planner;
  if (p && p->Services.IsWptInFpln && p->Services.IsWptInFpln(w.szIdent, w.szCode) != 0)
    return true;
#ifdef FMGS_EDITION_A320
  if (IsIdentOnOtherDupList(w.szIdent, w.szCode)) return true;
#endif
  return IsWptInStoredRte(w.szIdent, w.szCode) != 0;
}

// Blanks entry k (0-based) and moves the following ones down.
void Remove(int32_t k) {
  int32_t& n = NbStored();
  // The tuple is blanked first, because the shift below overwrites entry k and its lTuple with it.
  // With four entries and k = 1, entries 2 and 3 move to 1 and 2, and slot 3 is reset. Callers
  // pass a k below the count and correct lWptIdx themselves.
  BlankWptTuple(g_wpt.Pilot[k].lTuple);
  for (int32_t i = k; i + 1 < n; ++i) g_wpt.Pilot[i] = g_wpt.Pilot[i + 1];
  --n;
  g_wpt.Pilot[n] = PilotWpt{};
}

// ---- showing an entry ----

void ShowEntry(int32_t s, int32_t idx) {
  // idx is 1-based and must lie within 1 to the stored count, since nothing here tests it;
  // StoredListCmd sees to that.
  const PilotWpt& w = g_wpt.Pilot[idx - 1];
  WptPageValues& v = g_wpt.Page[s];
  Rec().lWptClass[s] = w.lKind;
  Copy(v.szWptIdent, w.szIdent);
  v.dWptLat = w.dLat;
  v.dWptLong = w.dLong;
  for (int32_t f : {WF_STORED_IDENT, WF_LAT, WF_LONG}) Show(f, s);
  // The position is shown for every kind. The switch adds the definition the point was built from,
  // as the values of the other kinds in the entry need not mean anything.
  switch (w.lKind) {
    case WPT_KIND_PBD:
      Copy(v.szPbdPlace, w.szPbdPlace);
      v.PbdBrg = w.PbdBrg;
      v.dPbdDist = w.dPbdDist;
      for (int32_t f : {WF_PBD_PLACE, WF_PBD_BRG, WF_PBD_DIST}) Show(f, s);
      break;
    case WPT_KIND_PBX:
      Copy(v.szPbxPlace1, w.szPbxPlace1);
      Copy(v.szPbxPlace2, w.szPbxPlace2);
      v.PbxBrg1 = w.PbxBrg1;
      v.PbxBrg2 = w.PbxBrg2;
      for (int32_t f : {WF_PBX_PLACE1, WF_PBX_BRG1, WF_PBX_PLACE2, WF_PBX_BRG2}) Show(f, s);
      break;
    case WPT_KIND_PD:
      Copy(v.szPdPlace, w.szPdPlace);
      v.dPdDist = w.dPdDist;
      for (int32_t f : {WF_PD_PLACE, WF_PD_DIST}) Show(f, s);
      break;
    default:
      break;
  }
}

// The 1-based entry whose tuple is `row`, 0 when none.
int32_t EntryOfTuple(int32_t row) {
  // -1 stands for "no tuple", as OnWptIdent sets it before a look-up, so negative rows must not be
  // compared with the entries.
  if (row < 0) return 0;
  for (int32_t i = 0; i < NbStored(); ++i)
    if (g_wpt.Pilot[i].lTuple == row) return i + 1;
  return 0;
}

// Does nothing for a waypoint the pilot did not store. The s passed must equal Side(), because
// CmdStoredWpt takes its side from there.
void ShowStoredTuple(int32_t s, int32_t row) {
  if (int32_t k = EntryOfTuple(row)) {
    Rec().lWptIdx[s] = k;
    // Command 5 shows the entry at the index just set; command 4 would move the index back to 1.
    CmdStoredWpt(5);
  }
}

// ---- completion of a NEW WAYPOINT ----

bool Known(const PlacePos& p) { return p.dLat != kPlaceUnknown || p.dLong != kPlaceUnknown; }

// Intersection of the side's two place/bearing lines into its position:
// false when there is none (or no COMPUTE).
bool Intersect(int32_t s, const BddBearing& b1, const BddBearing& b2) {
  const SCompute* c = Ctx().compute;
  if (!c || !c->CalcBrgBrgXing || !Known(g_wpt.Place1Pos) || !Known(g_wpt.Place2Pos))
    return false;
  // The result goes into locals first, so a failed calculation leaves the page position as it was.
  double lat = 0.0, lng = 0.0;
  const PlacePos& p1 = g_wpt.Place1Pos;
  const PlacePos& p2 = g_wpt.Place2Pos;
  // Each bearing is turned into a true one at its own place, since the variation may differ
  // between the two.
  if (c->CalcBrgBrgXing(p1.dLat, p1.dLong, TrueBearingAt(b1, p1), p2.dLat, p2.dLong,
                        TrueBearingAt(b2, p2), &lat, &lng) != COMPUTE_OK)
    return false;
  g_wpt.Page[s].dWptLat = lat;
  g_wpt.Page[s].dWptLong = lng;
  return true;
}

bool At8(int32_t s, std::initializer_list<int32_t> fields) {
  for (int32_t f : fields)
    if (Field(f, s).lState != FIELD_VALUE) return false;
  return true;
}

// Sets lNewEltComplete of the side: false when an intersection fails (the
// point is then left incomplete rather than at a stale position).
bool CheckComplete(int32_t s) {
  // Called after each committed field. A point that still lacks fields is no failure: it returns
  // true with lNewEltComplete at 0, and only a failed intersection returns false.
  SDatabase& r = Rec();
  WptPageValues& v = g_wpt.Page[s];
  r.lNewEltComplete[s] = 0;
  if (!At8(s, {WF_NEW_IDENT})) return true;
  // The first definition whose fields all hold a value decides the class: coordinates, then
  // place/bearing/distance, then the two place/bearing lines.
  if (At8(s, {WF_LAT, WF_LONG})) {
    r.lWptClass[s] = WPT_KIND_LAT_LONG;
  } else if (At8(s, {WF_PBD_PLACE, WF_PBD_BRG, WF_PBD_DIST})) {
    const SCompute* c = Ctx().compute;
    // Without the calculation the point stays incomplete, but the entry itself is still accepted.
    if (!c || !c->CalcPointAtBrgDist) return true;
    r.lWptClass[s] = WPT_KIND_PBD;
    const PlacePos& p = g_wpt.Place1Pos;
    c->CalcPointAtBrgDist(p.dLat, p.dLong, TrueBearingAt(v.PbdBrg, p), v.dPbdDist, &v.dWptLat,
                          &v.dWptLong);
  } else if (At8(s, {WF_PBX_PLACE1, WF_PBX_BRG1, WF_PBX_PLACE2, WF_PBX_BRG2})) {
    // The class is set only after the lines have crossed, so a refused entry does not change it.
    if (!Intersect(s, v.PbxBrg1, v.PbxBrg2)) return false;
    r.lWptClass[s] = WPT_KIND_PBX;
  } else {
    return true;
  }
  // Computed coordinates are shown just like typed ones, so both fields hold a value once the
  // point is complete.
  Show(WF_LAT, s);
  Show(WF_LONG, s);
  r.lNewEltComplete[s] = 1;
  return true;
}

// Commit of a NEW WAYPOINT field: 0, or 3 when the point cannot be placed.
int32_t Committed(int32_t s, int32_t field) {
  // The field must be marked before the check, because CheckComplete judges by field states. The
  // caller must already have stored the value, as the calculation reads it from the page.
  Show(field, s);
  return CheckComplete(s) ? FIELD_REDRAW : FIELD_OUT_OF_RANGE;
}

// ---- handlers ----

int32_t OnWptIdent(int32_t lOp, void* pValue) {
  // ENTER settles an ident with no match or one match by itself. With several it returns
  // FIELD_HOLD_DUPLICATE; DUPLICATE then builds the list, SELECT takes the chosen position and
  // COMMIT writes the ident.
  const int32_t s = Side();
  SDatabase& r = Rec();
  WptPageValues& v = g_wpt.Page[s];
  const EntryText t = ValueText(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (t.len > 7) return FIELD_OUT_OF_RANGE;
      // Cleared so that a match on a navaid or airport does not leave the row of an earlier
      // waypoint for ShowStoredTuple below.
      Cur().Wpt[s].lTuple = -1;
      r.lWptClass[s] = WPT_KIND_LAT_LONG;
      // CountIdent adds to this counter and does not clear it, so it must be zero before the call.
      r.lNbDup[s] = 0;
      IdentMatch m{};
      const int32_t n = CountIdent(t.sz, {STEP_WPT, STEP_NAVAID, STEP_APT, STEP_CF}, &m);
      // An unknown ident is taken as the name of a new waypoint: it is shown in WF_NEW_IDENT, and
      // lIdentFound tells the two cases apart.
      if (n == 0) {
        CopyText(v.szWptIdent, sizeof v.szWptIdent, t.sz);
        r.lIdentFound[s] = 0;
        Show(WF_NEW_IDENT, s);
        return FIELD_REDRAW;
      }
      if (n > 1) return FIELD_HOLD_DUPLICATE;
      v.dWptLat = m.dLat;
      v.dWptLong = m.dLong;
      Show(WF_IDENT, s);
      CopyText(v.szWptIdent, sizeof v.szWptIdent, t.sz);
      r.lIdentFound[s] = 1;
      Show(WF_LAT, s);
      Show(WF_LONG, s);
      // Comes last because showing a stored entry overwrites the ident, position and class set
      // above.
      ShowStoredTuple(s, Cur().Wpt[s].lTuple);
      return FIELD_REDRAW;
    }
    case FIELD_OP_DUPLICATE:
      if (!pValue) return FIELD_NOT_ALLOWED;
      // Uses the same steps as ENTER, so the list holds the kinds of element that were counted
      // there.
      return ListIdentDups(t.sz, {STEP_WPT, STEP_NAVAID, STEP_APT, STEP_CF});
    case FIELD_OP_SELECT: {
      const BddDupName* e = ChosenDup();
      if (!e) return FIELD_NOT_ALLOWED;
      v.dWptLat = e->dLat;
      v.dWptLong = e->dLong;
      r.lIdentFound[s] = 1;
      Show(WF_LAT, s);
      Show(WF_LONG, s);
      // Only a waypoint row may be compared with the pilot entries; the same number in another
      // table means another element.
      if (e->lType == BDD_CLASS_WAYPOINT) ShowStoredTuple(s, e->lRow);
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_COMMIT:
      if (!pValue) return FIELD_NOT_ALLOWED;
      CopyText(v.szWptIdent, sizeof v.szWptIdent, t.sz);
      Show(WF_IDENT, s);
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnNewWptIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (t.len > static_cast<size_t>(database_traits::kPilotWptIdentMax)) return FIELD_OUT_OF_RANGE;
  CopyText(g_wpt.Page[s].szWptIdent, sizeof g_wpt.Page[s].szWptIdent, t.sz);
  return Committed(s, WF_NEW_IDENT);
}

int32_t OnStoredWptIdent(int32_t lOp, void*) {
  // The stored ident cannot be typed over; clearing it deletes the entry the side is showing.
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const int32_t n = NbStored();
  const int32_t k = r.lWptIdx[s];
  // Index 0 means that no entry has been shown yet, so there is nothing to delete.
  if (k < 1 || k > n) return FIELD_NOT_ALLOWED;
  if (InUse(g_wpt.Pilot[k - 1])) return FIELD_ELEMENT_RETAINED;
  Remove(k - 1);
  // Deleting the last of three entries moves the index from 3 to 2, and deleting the only one
  // gives 0. After any other deletion the index stays and names the entry that moved into the gap.
  if (r.lWptIdx[s] > NbStored()) r.lWptIdx[s] = NbStored();
  if (NoPilotData()) r.lPilotData = 0;
  return FIELD_REDRAW;
}

int32_t OnLatLong(int32_t lOp, void* pValue, int32_t field, double& value) {
  if (lOp == FIELD_OP_CHECK) return FIELD_CHECK_PASSED;
  if (lOp != FIELD_OP_COMMIT || !pValue) return FIELD_NOT_ALLOWED;
  // Stored before Committed runs, since this may be the field that completes the point.
  value = ValueDouble(pValue);
  return Committed(Side(), field);
}

int32_t OnWptLat(int32_t lOp, void* pValue) {
  return OnLatLong(lOp, pValue, WF_LAT, g_wpt.Page[Side()].dWptLat);
}
int32_t OnWptLong(int32_t lOp, void* pValue) {
  return OnLatLong(lOp, pValue, WF_LONG, g_wpt.Page[Side()].dWptLong);
}

// A place of a NEW WAYPOINT: the text, the position it writes, whether it
// looks runways up and the longest text with its refusal.
template <size_t N>
int32_t OnPlace(int32_t lOp, void* pValue, int32_t field, char (&text)[N], PlacePos& pos,
                bool pbd) {
  // CHECK or SELECT stores the position and COMMIT only the text, so one of the first two must
  // come before COMMIT for the calculation to use the right place.
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  const PlaceSteps steps = PlaceLookUp(pbd);
  switch (lOp) {
    case FIELD_OP_CHECK: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (pbd && t.len > 7) return FIELD_OUT_OF_RANGE;
      if (!pbd && t.len > 5) return FIELD_NOT_ALLOWED;
      Rec().lNbDup[s] = 0;
      IdentMatch m{};
      const int32_t n = CountIdent(t.sz, steps.steps, steps.n, &m);
      if (n == 0) return FIELD_NOT_IN_DATABASE;
      if (n == 1) {
        pos = PlacePos{m.dLat, m.dLong};
        return FIELD_CHECK_PASSED;
      }
      // While the choice among duplicates is open, the previous place must not take part in the
      // early intersection test of OnBearing. Unknown coordinates switch that test off.
      if (!pbd) pos = PlacePos{kPlaceUnknown, kPlaceUnknown};
      return FIELD_HOLD_DUPLICATE;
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
      CopyText(text, N, t.sz);
      return Committed(s, field);
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnWptPbdPlace(int32_t lOp, void* pValue) {
  return OnPlace(lOp, pValue, WF_PBD_PLACE, g_wpt.Page[Side()].szPbdPlace, g_wpt.Place1Pos, true);
}
// Writes the same Place1Pos as the place of the place/bearing/distance definition; only the second
// place has a position of its own.
int32_t OnWptPbxPlace1(int32_t lOp, void* pValue) {
  return OnPlace(lOp, pValue, WF_PBX_PLACE1, g_wpt.Page[Side()].szPbxPlace1, g_wpt.Place1Pos,
                 false);
}
int32_t OnWptPbxPlace2(int32_t lOp, void* pValue) {
  return OnPlace(lOp, pValue, WF_PBX_PLACE2, g_wpt.Page[Side()].szPbxPlace2, g_wpt.Place2Pos,
                 false);
}

int32_t OnBearing(int32_t lOp, void* pValue, int32_t field, BddBearing& value, bool second) {
  const int32_t s = Side();
  // The bearing was stored at CHECK, so COMMIT needs no value and is handled before the null test.
  if (lOp == FIELD_OP_COMMIT) return Committed(s, field);
  if (lOp != FIELD_OP_CHECK || !pValue) return FIELD_NOT_ALLOWED;
  BddBearing b{};
  if (!BearingEntry(pValue, &b)) return FIELD_OUT_OF_RANGE;
  // Must precede the comparison below, which looks at the magnetic flag as well as the degrees.
  WaypointBearingKind(b, field == WF_PBD_BRG);
  if (second) {
    const BddBearing& b1 = g_wpt.Page[s].PbxBrg1;
    // Two bearings with the same degrees and the same reference are refused as a format error
    // before any calculation.
    if (b.dDeg == b1.dDeg && b.lMagnetic == b1.lMagnetic) return FIELD_FORMAT_ERROR;
    // Refuses the second bearing at once when the lines do not cross. If a place is still unknown,
    // the decision is left to CheckComplete. A successful test already writes the page position.
    if (Known(g_wpt.Place1Pos) && Known(g_wpt.Place2Pos) && !Intersect(s, b1, b))
      return FIELD_OUT_OF_RANGE;
  }
  value = b;
  return FIELD_CHECK_PASSED;
}

int32_t OnWptPbdBrg(int32_t lOp, void* pValue) {
  return OnBearing(lOp, pValue, WF_PBD_BRG, g_wpt.Page[Side()].PbdBrg, false);
}
int32_t OnWptPbxBrg1(int32_t lOp, void* pValue) {
  return OnBearing(lOp, pValue, WF_PBX_BRG1, g_wpt.Page[Side()].PbxBrg1, false);
}
int32_t OnWptPbxBrg2(int32_t lOp, void* pValue) {
  return OnBearing(lOp, pValue, WF_PBX_BRG2, g_wpt.Page[Side()].PbxBrg2, true);
}

int32_t OnWptPbdDist(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  if (!pValue) return FIELD_NOT_ALLOWED;
  const double d = ValueDouble(pValue);
  if (lOp == FIELD_OP_CHECK) {
    // Written as a negated range so that a NaN, for which every comparison is false, is refused
    // too.
    if (!(d >= 0.0 && d <= 999.9)) return FIELD_OUT_OF_RANGE;
    if (!database_traits::kWholeDegBearings && d == 0.0 && g_wpt.Page[s].PbdBrg.dDeg == 0.0)
      return FIELD_FORMAT_ERROR;
    return FIELD_CHECK_PASSED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  // CHECK leaves the page alone; the distance is stored only here, ahead of the completion test
  // that reads it.
  g_wpt.Page[s].dPbdDist = d;
  return Committed(s, WF_PBD_DIST);
}

}  // namespace

WptData& Wpts() { return g_wpt; }

// lPilotData covers routes, runways, waypoints and navaids together, so deletions here may clear
// it only when all four counts are zero.
bool NoPilotData() {
  const SDatabase& r = Rec();
  return r.lNbStoredRtes == 0 && r.lNbStoredRwys == 0 && r.lNbStoredWpts == 0 &&
         r.lNbStoredNavaids == 0;
}

double MagVarAt(double dLat, double dLong) {
  const SCompute* c = Ctx().compute;
  // Without COMPUTE the variation is 0, so a magnetic bearing is then used as if it were true.
  return c && c->CalcMagVar ? c->CalcMagVar(dLat, dLong) : 0.0;
}

double TrueBearingAt(const BddBearing& b, const PlacePos& at) {
  // The sum is not brought back into 0 to 360: a magnetic 350 with a variation of 15 gives 365.
  return b.lMagnetic == 1 ? b.dDeg + MagVarAt(at.dLat, at.dLong) : b.dDeg;
}

bool BearingEntry(const void* pValue, BddBearing* out) {
  BddBearing b = ValueBearing(pValue);
  // A NaN fails this test as well, and *out is written only for an accepted bearing.
  if (!(b.dDeg >= 0.0 && b.dDeg <= 360.0)) return false;
  if (database_traits::kWholeDegBearings) b.dDeg = std::round(b.dDeg);
  // Comes after the rounding because that can produce 360: with whole degrees, 359.7 becomes 360
  // and then 0. Equal directions thus compare equal in OnBearing.
  if (b.dDeg == 360.0) b.dDeg = 0.0;
  *out = b;
  return true;
}

void WaypointBearingKind(BddBearing& b, bool pbd) {
  // Whole-degree editions fix the reference by definition: magnetic for place/bearing/distance,
  // true for place/bearing lines. Elsewhere the flag from the entry stands.
  if (database_traits::kWholeDegBearings) b.lMagnetic = pbd ? 1 : 0;
}

// ---- entry values ----

EntryText ValueText(const void* pValue) {
  EntryText t{};
  // Handlers call this before they test pValue, so null has to give an empty text.
  if (!pValue) return t;
  // The length is limited to the value area, so a text that fills it without a final zero is still
  // read correctly.
  t.len = strnlen(static_cast<const char*>(pValue), kValueArea);
  std::memcpy(t.sz, pValue, t.len);
  t.sz[t.len] = 0;
  return t;
}

int32_t ValueInt(const void* pValue) {
  int32_t v = 0;
  if (pValue) std::memcpy(&v, pValue, sizeof v);
  return v;
}

double ValueDouble(const void* pValue) {
  double v = 0.0;
  // Copied byte by byte because the value area need not be aligned for a double.
  if (pValue) std::memcpy(&v, pValue, sizeof v);
  return v;
}

BddBearing ValueBearing(const void* pValue) {
  BddBearing b{};
  if (!pValue) return b;
  std::memcpy(&b.dDeg, pValue, sizeof b.dDeg);
  // The flag lies directly behind the eight bytes of the double.
  std::memcpy(&b.lMagnetic, static_cast<const char*>(pValue) + sizeof(double), sizeof b.lMagnetic);
  return b;
}

// ---- ident look-ups ----

PlaceSteps PlaceLookUp(bool pbd) {
  // Static because the result only points to these arrays and outlives the call. Runways are
  // looked up for place/bearing/distance only.
  static constexpr IdentStep kPbd[] = {STEP_WPT, STEP_NAVAID, STEP_RWY, STEP_APT, STEP_CF};
  static constexpr IdentStep kPlace[] = {STEP_WPT, STEP_NAVAID, STEP_APT, STEP_CF};
  return pbd ? PlaceSteps{kPbd, std::size(kPbd)} : PlaceSteps{kPlace, std::size(kPlace)};
}

int32_t CountIdent(const char* szIdent, const IdentStep* steps, size_t count, IdentMatch* m) {
  const int32_t s = Side();
  // A reference to the side's counter, which the look-ups below raise. The caller sets it to zero
  // first.
  int32_t& n = Rec().lNbDup[s];
  for (size_t k = 0; k < count; ++k) {
    const IdentStep step = steps[k];
    // Two matches are enough to ask for a choice, so the remaining tables are not searched.
    if (n >= 2) break;
    IdentMatch one{};
    bool single = false;
    switch (step) {
      case STEP_WPT:
        if ((single = SelWptIdent(szIdent, "", -1) == DB_OK)) {
          const CurWptRec& w = Cur().Wpt[s];
          one = IdentMatch{w.dLat, w.dLong, {}, BDD_CLASS_WAYPOINT, MagVarAt(w.dLat, w.dLong)};
          CopyText(one.szIcao, sizeof one.szIcao, w.szIcao);
        }
        break;
      case STEP_NAVAID:
        if ((single = SelNavaidIdent(szIdent, -1) == DB_OK)) {
          const CurNavaidRec& a = Cur().Navaid;
          one = IdentMatch{a.dLat, a.dLong, {}, a.lClass, a.dMagVar};
          CopyText(one.szIcao, sizeof one.szIcao, a.szIcao);
        }
        break;
      case STEP_APT:
        if ((single = SelAptIdent(szIdent, -1) == DB_OK)) {
          const CurAptRec& a = Cur().Apt;
          one = IdentMatch{a.dLat, a.dLong, {}, BDD_CLASS_AIRPORT, MagVarDegrees(a.lMagVar)};
          CopyText(one.szIcao, sizeof one.szIcao, a.szIcao);
        }
        break;
      case STEP_RWY:
        if ((single = SelRwyIdent(szIdent, -1) == DB_OK)) {
          const CurRwyRec& w = Cur().Rwy;
          one = IdentMatch{w.dLat, w.dLong, {}, BDD_CLASS_RUNWAY, MagVarAt(w.dLat, w.dLong)};
          CopyText(one.szIcao, sizeof one.szIcao, w.szIcao);
        }
        break;
      case STEP_CF: {
        if (std::strcmp(szIdent, "CF") != 0) break;
        const int32_t before = n;
        double lat = 0.0, lng = 0.0;
        FindCfWpt(&lat, &lng);
        // FindCfWpt reports through the counter: only a rise of exactly one means that lat and lng
        // belong to a single point.
        if ((single = n == before + 1)) {
          one = IdentMatch{lat, lng, "..", BDD_CLASS_WAYPOINT, MagVarAt(lat, lng)};
        }
        break;
      }
    }
    // A later single match replaces an earlier one, so *m identifies the element only when the
    // returned count is 1.
    if (single && m) *m = one;
  }
  return n;
}

int32_t ListIdentDups(const char* szIdent, const IdentStep* steps, size_t count) {
  const int32_t s = Side();
  SDatabase& r = Rec();
  r.lNbDup[s] = 0;
  r.lDupClass[s] = BDD_CLASS_WAYPOINT;
  for (size_t k = 0; k < count; ++k) {
    switch (steps[k]) {
      // The current count is passed as the start position, so each table adds its matches behind
      // those already listed.
      case STEP_WPT: SelWptIdent(szIdent, "", r.lNbDup[s]); break;
      case STEP_NAVAID: SelNavaidIdent(szIdent, r.lNbDup[s]); break;
      case STEP_APT: SelAptIdent(szIdent, r.lNbDup[s]); break;
      case STEP_RWY: SelRwyIdent(szIdent, r.lNbDup[s]); break;
      case STEP_CF:
        if (std::strcmp(szIdent, "CF") == 0) AddCfDupNames();
        break;
    }
  }
  // One VOR, ILS or NDB anywhere in the list is enough to class the whole list as navaids.
  for (int32_t i = 0; i < r.lNbDup[s] && i < kDupMax; ++i) {
    const int32_t t = DupList(s)[i].lType;
    if (t == BDD_CLASS_VOR || t == BDD_CLASS_ILS || t == BDD_CLASS_NDB)
      r.lDupClass[s] = BDD_CLASS_NAVAID;
  }
  SortDupNames();
  return FIELD_HOLD_DUPLICATE;
}

const BddDupName* ChosenDup() {
  const int32_t s = Side();
  const int32_t k = Rec().lDupFirst[s];
  const int32_t n = Rec().lNbDup[s];
  // The choice is 1-based and is checked against both the count and the list's capacity. The
  // pointer leads into the side's list, so it is good only until that list is filled again.
  if (k < 1 || k > n || k > kDupMax) return nullptr;
  return &DupList(s)[k - 1];
}

// ---- store, commands, deletion ----

int32_t AddPilotWpt() {
  SDatabase& r = Rec();
  const int32_t n = NbStored();
  if (n >= kPilotWptMax) return DB_LIST_FULL;
  const int32_t s = Side();
  const WptPageValues& v = g_wpt.Page[s];
  // The code counter runs 00 to 99 and wraps; it, the count, lPilotData and
  // the index move only once the tuple exists.
  int32_t seq = g_wpt.lWptCodeSeq + 1;
  // The counter starts at -1, so the first point gets code 00; after 99 the sum is 100 and goes
  // back to 0.
  if (seq < 0 || seq > 99) seq = 0;
  PilotWpt w{};
  // The values of all definitions are copied whatever the kind; lKind later tells ShowEntry which
  // of them apply.
  w.lKind = r.lWptClass[s];
  Copy(w.szIdent, v.szWptIdent);
  std::snprintf(w.szCode, sizeof w.szCode, "%02d", seq);
  w.dLat = v.dWptLat;
  w.dLong = v.dWptLong;
  Copy(w.szPbdPlace, v.szPbdPlace);
  w.PbdBrg = v.PbdBrg;
  w.dPbdDist = v.dPbdDist;
  Copy(w.szPbxPlace1, v.szPbxPlace1);
  w.PbxBrg1 = v.PbxBrg1;
  Copy(w.szPbxPlace2, v.szPbxPlace2);
  w.PbxBrg2 = v.PbxBrg2;
  Copy(w.szPdPlace, v.szPdPlace);
  w.dPdDist = v.dPdDist;
  int32_t row = -1;
  if (AddPilotWptTuple(w.szIdent, w.szCode, w.dLat, w.dLong, &row) != DB_OK) {
    if (row >= 0) BlankWptTuple(row);  // a tuple half written is left as a deleted one
    return DB_LIST_FULL;
  }
  w.lTuple = row;
  g_wpt.Pilot[n] = w;
  r.lNbStoredWpts = n + 1;
  r.lPilotData = 1;
  g_wpt.lWptCodeSeq = seq;
  CopyText(g_wpt.Page[s].szWptCode, sizeof g_wpt.Page[s].szWptCode, w.szCode);
  // The index is 1-based, so the new entry in slot n becomes the side's current one.
  r.lWptIdx[s] = n + 1;
  return DB_OK;
}

int32_t DelStoredWpts(int32_t lAll) {
  SDatabase& r = Rec();
  const int32_t s = Side();
  int32_t i = 0;
  while (i < NbStored()) {
    // i does not advance after a removal, because the next entry has moved into slot i. With three
    // entries and the middle one in use, the first goes, the kept one lands in slot 0, and the
    // third is then removed from slot 1.
    if (lAll == 1 || !InUse(g_wpt.Pilot[i])) Remove(i);
    else ++i;
  }
  if (r.lWptIdx[s] > NbStored()) r.lWptIdx[s] = NbStored();
  // lWptCodeSeq is not reset, so new points carry on from the last code instead of starting again
  // beside the entries kept.
  g_wpt.lPilotWptNameSeq = 0;
  if (NoPilotData()) r.lPilotData = 0;
  if (NbStored() == 0) return DB_OK;
  // Some entries are in use, so the index goes to the first of them, which StoredListCmd then
  // shows.
  r.lWptIdx[s] = 1;
  return DB_IN_USE_KEPT;
}

// Works for any stored list: the caller supplies the index array, the deletion and the display. n
// is the count before the command and no longer holds once command 6 has deleted.
int32_t StoredListCmd(int32_t lCmd, int32_t s, int32_t n, int32_t* idxOfSide,
                      int32_t (*delStored)(int32_t), void (*show)(int32_t, int32_t)) {
  int32_t& idx = idxOfSide[s];
  // This first switch answers empty lists and the commands that finish here; 2 to 5 go on to move
  // the index and show the entry.
  switch (lCmd) {
    case 2:
    case 3:
      if (n == 0) return DB_LIST_FULL;
      break;
    case 4:
    case 5:
      if (n == 0) return DB_NOTHING_STORED;
      break;
    case 6:
      // DB_OK from the deletion means the list is now empty. Otherwise the deletion must have left
      // idx on a valid entry, as it is shown without another check.
      if (delStored(0) == DB_OK) return DB_NOTHING_STORED;
      show(s, idx);
      return DB_IN_USE_KEPT;
    case 8:
      // On an empty list this gives 0, the value for no entry. Commands 8 and 9 set the index
      // without showing anything.
      idx = n;
      return DB_OK;
    case 9:
      if (!database_traits::kStoredFirstCmd) return DB_UNKNOWN_CMD;
      idx = 1;
      return DB_OK;
    default:
      return DB_UNKNOWN_CMD;
  }
  // An index outside the list (0 at start) is taken as the first entry.
  if (idx < 1 || idx > n) idx = 1;
  switch (lCmd) {
    case 2:
      if (idx == n && n < 2) return DB_LIST_FULL;
      // The list is a ring: with three entries, next from 3 gives 1, and previous from 1 gives 3.
      idx = idx == n ? 1 : idx + 1;
      break;
    case 3:
      if (idx == 1 && n < 2) return DB_LIST_FULL;
      idx = idx == 1 ? n : idx - 1;
      break;
    case 4:
      idx = 1;
      break;
    default:
      break;
  }
  show(s, idx);
  return DB_OK;
}

int32_t CmdStoredWpt(int32_t lCmd) {
  return StoredListCmd(lCmd, Side(), NbStored(), Rec().lWptIdx, &DelStoredWpts, &ShowEntry);
}

void BuildWptPageFields() {
  // Empties the whole store, entries included, so the fields below start from blank values.
  g_wpt = WptData{};
  g_wpt.lWptCodeSeq = -1;
  g_wpt.Place1Pos = g_wpt.Place2Pos = PlacePos{kPlaceUnknown, kPlaceUnknown};
  SDatabase& r = Rec();
  struct Row {
    int32_t format, state;
    FieldHandler handler;
  };
  // field: format, start state, handler (the value is per side, below)
  // The A320 pages have the first fourteen fields (no place/distance).
  static_assert(kWptFields <= 16);
  // Rows follow the WF_ numbers. Those without a handler, the count, the index and the
  // place/distance pair, are display only.
  static const Row kRows[16] = {
      {FMT_INT, FIELD_VALUE, nullptr},            {FMT_INT, FIELD_VALUE, nullptr},
      {FMT_TEXT, FIELD_BOXES, OnWptIdent},        {FMT_TEXT, FIELD_BOXES, OnNewWptIdent},
      {FMT_TEXT, FIELD_BOXES, OnStoredWptIdent},  {FMT_LATITUDE, FIELD_BOXES, OnWptLat},
      {FMT_LONGITUDE, FIELD_BOXES, OnWptLong},    {FMT_TEXT, FIELD_BOXES, OnWptPbdPlace},
      {FMT_BEARING, FIELD_BOXES, OnWptPbdBrg},    {FMT_DISTANCE, FIELD_BOXES, OnWptPbdDist},
      {FMT_TEXT, FIELD_BOXES, OnWptPbxPlace1},    {FMT_BEARING, FIELD_BOXES, OnWptPbxBrg1},
      {FMT_TEXT, FIELD_BOXES, OnWptPbxPlace2},    {FMT_BEARING, FIELD_BOXES, OnWptPbxBrg2},
      {FMT_TEXT, FIELD_VALUE, nullptr},           {FMT_DISTANCE, FIELD_VALUE, nullptr},
  };
  for (int32_t s = 0; s < 2; ++s) {
    WptPageValues& v = g_wpt.Page[s];
    // The three ident fields point to one buffer, so the WAYPOINT, NEW WAYPOINT and STORED
    // WAYPOINT pages of a side share its text; the field states differ.
    void* values[16] = {
        &r.lNbStoredWpts, &r.lWptIdx[s], v.szWptIdent, v.szWptIdent,   v.szWptIdent,
        &v.dWptLat,       &v.dWptLong,   v.szPbdPlace, &v.PbdBrg,      &v.dPbdDist,
        v.szPbxPlace1,    &v.PbxBrg1,    v.szPbxPlace2, &v.PbxBrg2,    v.szPdPlace,
        &v.dPdDist,
    };
    for (int32_t i = 0; i < kWptFields; ++i)
      Field(i, s) = DataField{0, kRows[i].state, kRows[i].format, values[i], kRows[i].handler};
    r.lWptClass[s] = WPT_KIND_LAT_LONG;
    r.lWptIdx[s] = 0;
  }
}

int32_t ReAddStoredWpts() {
  SDatabase& r = Rec();
  for (int32_t k = 0; k < NbStored(); ++k) {
    PilotWpt& w = g_wpt.Pilot[k];
    int32_t row = -1;
    // Ident and code are kept, so references to the point by that pair still match; only the row
    // number is new.
    if (AddPilotWptTuple(w.szIdent, w.szCode, w.dLat, w.dLong, &row) != DB_OK) {
      if (row >= 0) BlankWptTuple(row);
      // Entries without an n-uplet are dropped: a later delete would blank
      // a number that is not theirs.
      for (int32_t i = k; i < kPilotWptMax; ++i) g_wpt.Pilot[i] = PilotWpt{};
      r.lNbStoredWpts = k;
      // Entries before k survive. With k = 2 an index of 4 becomes 2, and with k = 0 both sides go
      // back to no entry.
      for (int32_t& idx : r.lWptIdx) idx = std::min(idx, k);
      if (NoPilotData()) r.lPilotData = 0;
      return DB_LIST_FULL;
    }
    w.lTuple = row;
  }
  return DB_OK;
}

}  // namespace database
