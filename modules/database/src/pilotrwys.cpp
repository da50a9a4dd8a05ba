// Pilot-stored runways: the table PilotRwys beside their RUNWAY and AIRPORT
// n-uplets, the store with its link to a pilot ILS or LOC, the STORED
// RUNWAY commands and deletions (a runway takes its linked navaid with it),
// and the handlers of the RUNWAY, NEW RUNWAY and STORED RUNWAY pages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/core.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// dfRwy field numbers.
enum : int32_t {
  // These numbers index kRows and the value list in BuildRwyPageFields, so all three must keep the
  // same order.
  RF_COUNT = 0, RF_INDEX, RF_IDENT, RF_NEW_IDENT, RF_STORED_IDENT, RF_LAT, RF_LONG, RF_BRG,
  RF_LOC, RF_ELEV, RF_LENGTH,
};

constexpr double kFtPerM = 3.280839895013123;
constexpr double kMPerFt = 0.3048;
// Length ranges: feet when the host shows pounds, else metres.
constexpr int32_t kMinLengthFt = 3281, kMaxLengthFt = 26347;
constexpr int32_t kMinLengthM = 1000, kMaxLengthM = 8000;

PilotNavRwyData& D() { return PilotNavRwys(); }
DataField& Field(int32_t i, int32_t s) { return Rec().dfRwy[2 * i + s]; }
void Show(int32_t i, int32_t s) { Field(i, s).lState = FIELD_VALUE; }
RwyPageValues& Page(int32_t s) { return D().RwyPage[s]; }

// The counterpart of the pair in pilotnavaids.cpp: here the runway count is the record's own,
// clamped and writable, and the navaid count below is a clamped copy.
int32_t& NbRwys() {
  int32_t& n = Rec().lNbStoredRwys;
  if (n < 0) n = 0;
  if (n > kPilotRwyMax) n = kPilotRwyMax;
  return n;
}
int32_t NbNavaids() {
  const int32_t n = Rec().lNbStoredNavaids;
  return n < 0 ? 0 : n > kPilotNavaidMax ? kPilotNavaidMax : n;
}

// Without a host record the lengths are in metres.
bool FeetUnits() {
  const HostRecord* h = Ctx().host;
  return h && h->lUnitLb != 0;
}
// Adds a half and cuts, which rounds halves up for values from zero; it is used for lengths only.
int32_t Round(double x) { return static_cast<int32_t>(std::trunc(x + 0.5)); }
// The table keeps metres, and feet appear on the page alone: 3000 m is 9842.52 ft and is shown as
// 9843.
int32_t ShownLength(int32_t m) { return FeetUnits() ? Round(m * kFtPerM) : m; }

int32_t RoundTen(int32_t ft) {
  const int32_t a = ft < 0 ? -ft : ft;
  const int32_t r = (a + 5) / 10 * 10;
  return ft < 0 ? -r : r;
}

template <size_t N, size_t M>
void Copy(char (&dst)[N], const char (&src)[M]) {
  const size_t n = std::min(strnlen(src, M), N - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// A runway may have no localizer, so an empty ident shows brackets, the mark of an optional field.
void ShowLoc(int32_t s) {
  Field(RF_LOC, s).lState = Page(s).szRwyLocIdent[0] ? FIELD_VALUE : FIELD_BRACKETS;
}

// k counts from 1 and is used unchecked. RF_LOC is missing from the list at the end because
// ShowLoc has already chosen its state.
void ShowEntry(int32_t s, int32_t k) {
  const PilotRwy& w = D().Rwy[k - 1];
  RwyPageValues& v = Page(s);
  Copy(v.szRwyIdent, w.szIdent);
  v.dRwyLat = w.dLat;
  v.dRwyLong = w.dLong;
  v.RwyBrg = w.Brg;
  Copy(v.szRwyLocIdent, w.szLocIdent);
  v.lRwyElev = w.lElev;
  v.lRwyLength = ShownLength(w.lLength);
  ShowLoc(s);
  for (int32_t f : {RF_STORED_IDENT, RF_LAT, RF_LONG, RF_BRG, RF_ELEV, RF_LENGTH}) Show(f, s);
}

// Leaves the ident and its field state to the caller, since Cur().Rwy is shown both on entry and
// after a choice.
void ShowCurRwy(int32_t s) {
  const CurRwyRec& c = Cur().Rwy;
  RwyPageValues& v = Page(s);
  v.dRwyLat = c.dLat;
  v.dRwyLong = c.dLong;
  Copy(v.szRwyLocIdent, c.szLocIdent);
  v.RwyBrg = c.Bearing;
  v.lRwyElev = c.lThreshElev;
  v.lRwyLength = ShownLength(c.lLength);
  ShowLoc(s);
  for (int32_t f : {RF_LAT, RF_LONG, RF_BRG, RF_ELEV, RF_LENGTH}) Show(f, s);
}

// There are no stages as for an ILS: the six fields are all needed at once. RF_LOC is left out
// because a runway is complete without a localizer.
void CheckComplete(int32_t s) {
  bool all = true;
  for (int32_t f : {RF_NEW_IDENT, RF_LAT, RF_LONG, RF_BRG, RF_ELEV, RF_LENGTH})
    all = all && Field(f, s).lState == FIELD_VALUE;
  Rec().lNewEltComplete[s] = all ? 1 : 0;
}

int32_t Committed(int32_t s, int32_t field) {
  Show(field, s);
  CheckComplete(s);
  return FIELD_REDRAW;
}

// ---- in use and removal ----

bool RwyInUse(const PilotRwy& w) {
  // The runway is looked up by its ident and two-digit code together; without a planner or its
  // service the flight plan test is skipped.
  const SPlanner* p = Ctx().planner;
  if (p && p->Services.IsRwyInFpln && p->Services.IsRwyInFpln(w.szIdent, w.szCode) != 0)
    return true;
#ifdef FMGS_EDITION_A320
  if (IsIdentOnOtherDupList(w.szIdent, w.szCode)) return true;
#endif
  return IsAptInStoredRte(w.szIdent, w.szCode) == 1;
}

// Gives 0 for a link outside the stored navaids, so callers can index the navaid table with the
// result minus 1 once it is not 0.
int32_t Link(const PilotRwy& w) {
  return w.lNavaidLink >= 1 && w.lNavaidLink <= NbNavaids() ? w.lNavaidLink : 0;
}

// Runway k or its linked navaid is in use.
bool Kept(int32_t k) {
  // Since Remove takes the linked navaid along, a navaid in use has to protect its runway too.
  const PilotRwy& w = D().Rwy[k - 1];
  return RwyInUse(w) || (Link(w) && PilotNavaidInUse(Link(w)));
}

// Removes runway k with its linked navaid; navaid links above it move down.
void Remove(int32_t k) {
  // The navaid goes first, while the runway is still entry k: its removal clears this runway's
  // link and lowers the links of the others, and it moves no runway.
  if (const int32_t link = Link(D().Rwy[k - 1])) RemovePilotNavaid(link);
  PilotRwy& w = D().Rwy[k - 1];
  // The n-uplet numbers are read here because the shift below overwrites entry k.
  BlankRwyTuples(w.lTuple, w.lAptTuple);
  int32_t& n = NbRwys();
  for (int32_t i = k - 1; i + 1 < n; ++i) D().Rwy[i] = D().Rwy[i + 1];
  --n;
  D().Rwy[n] = PilotRwy{};
  // 0 could be read as an n-uplet number, so an empty slot carries -1 explicitly.
  D().Rwy[n].lNavaidTuple = -1;
  for (int32_t i = 0; i < NbNavaids(); ++i) {
    int32_t& l = D().Navaid[i].lRwyLink;
    // Navaids hold runway numbers as well. With runway 2 removed, a link to 2 becomes none and a
    // link to 3 becomes 2.
    if (l == k) l = 0;
    else if (l > k) --l;
  }
}

// ---- handlers ----

int32_t OnRwyIdent(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  SDatabase& r = Rec();
  RwyPageValues& v = Page(s);
  const EntryText t = ValueText(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (t.len > 7) return FIELD_OUT_OF_RANGE;
      r.lNbDup[s] = 0;
      const int32_t found = SelRwyIdent(t.sz, -1);
      if (found == DB_SEVERAL) return FIELD_HOLD_DUPLICATE;
      CopyText(v.szRwyIdent, sizeof v.szRwyIdent, t.sz);
      if (found != DB_OK) {
        Show(RF_NEW_IDENT, s);
        r.lIdentFound[s] = 0;
        return FIELD_REDRAW;
      }
      Show(RF_IDENT, s);
      r.lIdentFound[s] = 1;
      ShowCurRwy(s);
      return FIELD_REDRAW;
    }
    case FIELD_OP_COMMIT:
      // The value is not used: only the details of the current runway are shown, not its ident.
      ShowCurRwy(s);
      return FIELD_REDRAW;
    case FIELD_OP_DUPLICATE:
      if (!pValue) return FIELD_NOT_ALLOWED;
      r.lDupClass[s] = BDD_CLASS_RUNWAY;
      r.lNbDup[s] = 0;
      SelRwyIdent(t.sz, 0);
      SortDupNames();
      return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT: {
      const BddDupName* e = ChosenDup();
      if (!e || ReadBddRwy(e->lRow) != DB_OK) return FIELD_NOT_ALLOWED;
      r.lIdentFound[s] = 1;
      return FIELD_CHECK_PASSED;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnNewRwyIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (t.len > 7) return FIELD_OUT_OF_RANGE;
  Rec().lNbDup[s] = 0;
  // Only a name that is not found is accepted; one match and several are both refused, as is any
  // other failure of the search.
  if (SelRwyIdent(t.sz, -1) != DB_NOT_FOUND) return FIELD_NOT_ALLOWED;
  CopyText(Page(s).szRwyIdent, sizeof Page(s).szRwyIdent, t.sz);
  return Committed(s, RF_NEW_IDENT);
}

int32_t OnStoredRwyIdent(int32_t lOp, void*) {
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const int32_t k = r.lRwyIdx[s];
  if (k < 1 || k > NbRwys()) return FIELD_NOT_ALLOWED;
  if (Kept(k)) return FIELD_ELEMENT_RETAINED;
  // Read before Remove clears the link. It leaves the navaid page at the place of the navaid that
  // goes with the runway, and the clamp below corrects it if that was the last one.
  if (const int32_t link = Link(D().Rwy[k - 1])) r.lNavaidIdx[s] = link;
  Remove(k);
  if (r.lNavaidIdx[s] > NbNavaids()) r.lNavaidIdx[s] = NbNavaids();
  if (r.lRwyIdx[s] > NbRwys()) r.lRwyIdx[s] = NbRwys();
  if (NoPilotData()) r.lPilotData = 0;
  return FIELD_REDRAW;
}

int32_t OnLatLong(int32_t lOp, void* pValue, int32_t field) {
  if (lOp == FIELD_OP_CHECK) return FIELD_CHECK_PASSED;
  if (lOp != FIELD_OP_COMMIT || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  (field == RF_LAT ? Page(s).dRwyLat : Page(s).dRwyLong) = ValueDouble(pValue);
  return Committed(s, field);
}
int32_t OnRwyLat(int32_t lOp, void* pValue) { return OnLatLong(lOp, pValue, RF_LAT); }
int32_t OnRwyLong(int32_t lOp, void* pValue) { return OnLatLong(lOp, pValue, RF_LONG); }

int32_t OnRwyBrg(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  BddBearing b{};
  if (!BearingEntry(pValue, &b)) return FIELD_OUT_OF_RANGE;
  Page(s).RwyBrg = b;
  // Only the value is written; the state of the navaid's course field is left alone.
  NavaidPage(s).NavaidBrg = b;  // one course for a runway and its ILS
  return Committed(s, RF_BRG);
}

int32_t OnRwyElev(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t v = ValueInt(pValue);
  // The elevation is kept in tens of feet, and the bounds hold for the
  // value kept: 20474 is taken as 20470, 20475 would be kept as 20480 and is
  // refused; likewise -404 is taken as -400 and -405 refused.
  const int32_t kept = RoundTen(v);
  if (kept < -400 || kept > 20470) return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  Page(s).lRwyElev = kept;
  return Committed(s, RF_ELEV);
}

// The page keeps the length in the unit shown, with limits in that same unit; AddPilotRwy converts
// it to metres.
int32_t OnRwyLength(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t v = ValueInt(pValue);
  const bool ft = FeetUnits();
  if (v < (ft ? kMinLengthFt : kMinLengthM) || v > (ft ? kMaxLengthFt : kMaxLengthM))
    return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  Page(s).lRwyLength = v;
  return Committed(s, RF_LENGTH);
}

// The ident is accepted whether or not a localizer of that name is known. lIdentFound becomes 1
// only for a single database match that is an ILS or ILS with DME; it stays 0 when a stored pilot
// ILS has the ident, and no search is made then.
int32_t OnRwyLocIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const EntryText t = ValueText(pValue);
  if (t.len > 4) return FIELD_OUT_OF_RANGE;
  CopyText(Page(s).szRwyLocIdent, sizeof Page(s).szRwyLocIdent, t.sz);
  Show(RF_LOC, s);
  bool pilotIls = false;
  for (int32_t i = 0; i < NbNavaids(); ++i) {
    const PilotNavaid& a = D().Navaid[i];
    // The lengths are compared first, so the byte comparison covers the full text and one ident
    // cannot match as the start of another.
    if (a.lClass == BDD_CLASS_ILS && strnlen(a.szIdent, sizeof a.szIdent) == t.len &&
        std::memcmp(a.szIdent, t.sz, t.len) == 0)
      pilotIls = true;
  }
  r.lIdentFound[s] = 0;
  if (!pilotIls) {
    r.lNbDup[s] = 0;
    if (SelNavaidIdent(t.sz, -1) == DB_OK &&
        (Cur().Navaid.lClass == BDD_CLASS_ILS || Cur().Navaid.lClass == BDD_CLASS_ILS_DME))
      r.lIdentFound[s] = 1;
  }
  CheckComplete(s);
  return FIELD_REDRAW;
}

}  // namespace

// A pilot runway's two-digit code also serves as its airport's ident. The pointer leads into the
// table, so it must not be kept across a removal, which shifts the entries.
const char* PilotRwyOfAirport(const char* szIcao) {
  if (!szIcao) return nullptr;
  for (int32_t i = 0; i < NbRwys(); ++i) {
    const PilotRwy& w = D().Rwy[i];
    if (strnlen(w.szCode, sizeof w.szCode) == std::strlen(szIcao) &&
        std::strncmp(w.szCode, szIcao, sizeof w.szCode) == 0)
      return w.szIdent;
  }
  return nullptr;
}

// Mode 1 only asks whether there is room, a negative mode -n links the runway to navaid n, and
// other modes store it unlinked.
int32_t AddPilotRwy(int32_t lMode) {
  SDatabase& r = Rec();
  const int32_t n = NbRwys();
  if (n >= kPilotRwyMax) return DB_LIST_FULL;
  if (lMode == 1) return DB_OK;
  const int32_t s = Side();
  RwyPageValues& v = Page(s);

  // The pilot navaid this runway is linked to (1-based), 0 none.
  int32_t navLink = 0;
  if (lMode < 0) {
    navLink = -lMode;
    // The navaid has to be stored already, hence the test against the current count, where
    // AddPilotNavaid compares a runway number with the table size.
    if (navLink > NbNavaids()) {
      Fmgs00DebugSend(fmgs::kModDatabase, "Pilot runway linked to navaid %d: stored unlinked\n",
                      navLink);
      navLink = 0;
    }
  }
  // The buffer may still hold an ident from an earlier page, which must not be stored for a field
  // left in brackets.
  if (Field(RF_LOC, s).lState == FIELD_BRACKETS) v.szRwyLocIdent[0] = 0;
  int32_t seq = D().lRwyCodeSeq + 1;
  if (seq < 0 || seq > 99) seq = 0;

  PilotRwy w{};
  Copy(w.szIdent, v.szRwyIdent);
  Copy(w.szLocIdent, v.szRwyLocIdent);
  std::snprintf(w.szCode, sizeof w.szCode, "%02d", seq);
  // Only the navaid stored with it is this runway's localizer n-uplet: a
  // database localizer is named by its ident alone.
  w.lNavaidTuple = -1;
  // The localizer number is taken over only if the page names a localizer and the linked navaid
  // really is an ILS or LOC; the link itself is kept either way.
  if (navLink && w.szLocIdent[0]) {
    const PilotNavaid& a = D().Navaid[navLink - 1];
    if (a.lClass == BDD_CLASS_ILS || a.lClass == BDD_CLASS_LOC) w.lNavaidTuple = a.lTuple;
  }
  w.lNavaidLink = navLink;
  w.dLat = v.dRwyLat;
  w.dLong = v.dRwyLong;
  w.Brg = v.RwyBrg;
  w.lElev = v.lRwyElev;
  // 9843 ft on the page becomes 3000.1, stored as 3000 m, which ShownLength turns back into 9843.
  w.lLength = FeetUnits() ? Round(v.lRwyLength * kMPerFt) : v.lRwyLength;

  PilotRwyTuple t{};
  Copy(t.szIdent, w.szIdent);
  CopyText(t.szIcao, sizeof t.szIcao, w.szCode);
  t.dLat = w.dLat;
  t.dLong = w.dLong;
  // The n-uplet takes feet whatever the display unit, computed from the metres just stored.
  t.lLengthFt = Round(w.lLength * kFtPerM);
  t.dBearing = w.Brg.dDeg;
  t.lMagnetic = w.Brg.lMagnetic;
  t.lThreshElev = w.lElev;
  // The page has no field for the variation, so it is computed from the runway's position.
  t.dMagVar = MagVarAt(w.dLat, w.dLong);
  t.lIlsRow = w.lNavaidTuple;
  int32_t row = -1, aptRow = -1;
  if (AddPilotRwyTuples(t, &row, &aptRow) != DB_OK) {
    if (row >= 0) BlankRwyTuples(row, aptRow);  // half-written n-uplets are left deleted
    // A localizer stored just before with mode -n already points at runway n + 1. That runway will
    // not exist, so the link is withdrawn.
    if (navLink && D().Navaid[navLink - 1].lRwyLink == n + 1) D().Navaid[navLink - 1].lRwyLink = 0;
    return DB_LIST_FULL;
  }
  w.lTuple = row;
  w.lAptTuple = aptRow;

  D().Rwy[n] = w;
  r.lNbStoredRwys = n + 1;
  r.lPilotData = 1;
  // The code number is used up only now, so a failed store leaves the sequence unchanged.
  D().lRwyCodeSeq = seq;
  CopyText(v.szRwyCode, sizeof v.szRwyCode, w.szCode);
  r.lRwyIdx[s] = n + 1;
  if (navLink) D().Navaid[navLink - 1].lRwyLink = n + 1;
  return DB_OK;
}

int32_t DelStoredRwys(int32_t lAll) {
  SDatabase& r = Rec();
  const int32_t s = Side();
  int32_t i = 1;
  while (i <= NbRwys()) {
    // i moves on only past a kept runway, because a removal brings the next one into the same
    // number. lAll at 1 removes runways in use as well.
    if (lAll != 1 && Kept(i)) ++i;
    else Remove(i);
  }
  if (r.lRwyIdx[s] > NbRwys()) r.lRwyIdx[s] = NbRwys();
  // Removing runways can remove their navaids too, so the navaid index needs the same correction.
  if (r.lNavaidIdx[s] > NbNavaids()) r.lNavaidIdx[s] = NbNavaids();
  if (NoPilotData()) r.lPilotData = 0;
  if (NbRwys() == 0) return DB_OK;
  r.lRwyIdx[s] = 1;
  return DB_IN_USE_KEPT;
}

int32_t CmdStoredRwy(int32_t lCmd) {
  return StoredListCmd(lCmd, Side(), NbRwys(), Rec().lRwyIdx, &DelStoredRwys, &ShowEntry);
}

// Called from BuildPilotNavRwyFields after the tables are cleared. Each field receives its format,
// start state and handler from kRows and a pointer to its value, which lies in the record or in
// the page of its side.
void BuildRwyPageFields() {
  SDatabase& r = Rec();
  struct Row {
    int32_t format, state;
    FieldHandler handler;
  };
  // field: format, start state, handler (the value is per side, below)
  static const Row kRows[kRwyFields] = {
      {FMT_INT, FIELD_VALUE, nullptr},           {FMT_INT, FIELD_VALUE, nullptr},
      {FMT_RUNWAY, FIELD_BOXES, OnRwyIdent},     {FMT_RUNWAY, FIELD_BOXES, OnNewRwyIdent},
      {FMT_RUNWAY, FIELD_BOXES, OnStoredRwyIdent}, {FMT_LATITUDE, FIELD_BOXES, OnRwyLat},
      {FMT_LONGITUDE, FIELD_BOXES, OnRwyLong},   {FMT_BEARING, FIELD_BOXES, OnRwyBrg},
      {FMT_TEXT, FIELD_BOXES, OnRwyLocIdent},    {FMT_INT, FIELD_BOXES, OnRwyElev},
      {FMT_INT, FIELD_BOXES, OnRwyLength},
  };
  static_assert(sizeof r.dfRwy / sizeof r.dfRwy[0] == 2 * kRwyFields, "11 RUNWAY fields a side");
  for (int32_t s = 0; s < 2; ++s) {
    RwyPageValues& v = Page(s);
    // The three ident fields share one buffer, so the same name is on the page whichever of them
    // is shown.
    void* values[kRwyFields] = {
        &r.lNbStoredRwys, &r.lRwyIdx[s], v.szRwyIdent,     v.szRwyIdent, v.szRwyIdent,
        &v.dRwyLat,       &v.dRwyLong,   &v.RwyBrg,        v.szRwyLocIdent, &v.lRwyElev,
        &v.lRwyLength,
    };
    for (int32_t i = 0; i < kRwyFields; ++i)
      Field(i, s) = DataField{0, kRows[i].state, kRows[i].format, values[i], kRows[i].handler};
    r.lRwyIdx[s] = 0;
  }
  // The clearing has left zeros here, and 0 could be taken for a real n-uplet number.
  for (PilotRwy& w : D().Rwy) w.lNavaidTuple = -1;
}

// Runs after ReAddStoredNavaids, whose new numbers the linked runways copy. Runways keep their
// codes, and both their runway and airport numbers are renewed.
int32_t ReAddStoredRwys() {
  SDatabase& r = Rec();
  for (int32_t k = 0; k < NbRwys(); ++k) {
    PilotRwy& w = D().Rwy[k];
    // The localizer is the linked pilot navaid, just re-added: its number
    // from before the re-add names nothing now.
    w.lNavaidTuple = -1;
    if (const int32_t link = Link(w)) {
      const PilotNavaid& a = D().Navaid[link - 1];
      if (a.lClass == BDD_CLASS_ILS || a.lClass == BDD_CLASS_LOC) w.lNavaidTuple = a.lTuple;
    } else {
      // A link that no longer names a stored navaid is dropped, so that a navaid stored later
      // under that number is not taken for this runway's.
      w.lNavaidLink = 0;
    }
    PilotRwyTuple t{};
    Copy(t.szIdent, w.szIdent);
    CopyText(t.szIcao, sizeof t.szIcao, w.szCode);
    t.dLat = w.dLat;
    t.dLong = w.dLong;
    t.lLengthFt = Round(w.lLength * kFtPerM);
    t.dBearing = w.Brg.dDeg;
    t.lMagnetic = w.Brg.lMagnetic;
    t.lThreshElev = w.lElev;
    t.dMagVar = MagVarAt(w.dLat, w.dLong);
    t.lIlsRow = w.lNavaidTuple;
    int32_t row = -1, aptRow = -1;
    if (AddPilotRwyTuples(t, &row, &aptRow) != DB_OK) {
      if (row >= 0) BlankRwyTuples(row, aptRow);
      // As with the navaids, the first failure drops this runway and all later ones. With k at 2,
      // runways 1 and 2 remain and navaid links above 2 are cut.
      for (int32_t i = k; i < kPilotRwyMax; ++i) {
        D().Rwy[i] = PilotRwy{};
        D().Rwy[i].lNavaidTuple = -1;
      }
      NbRwys() = k;
      for (PilotNavaid& a : D().Navaid)
        if (a.lRwyLink > k) a.lRwyLink = 0;
      for (int32_t& idx : r.lRwyIdx) idx = std::min(idx, k);
      for (int32_t& idx : r.lIlsRwyIdx) idx = std::min(idx, k);
      if (NoPilotData()) r.lPilotData = 0;
      return DB_LIST_FULL;
    }
    w.lTuple = row;
    w.lAptTuple = aptRow;
  }
  return DB_OK;
}

}  // namespace database
