// Pilot-stored navaids: the table PilotNavaids beside their VOR, ILS or NDB
// n-uplets, the store with its link to a pilot runway, the STORED NAVAID
// commands and deletions, the in-use test against the plans, the stored
// routes and RADIONAV, and the handlers of the NAVAID, NEW NAVAID, STORED
// NAVAID pages and of the deselected-navaid fields.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/core.h"
#include "records/database_traits.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// The single copy of the pilot tables, handed to pilotrwys.cpp by PilotNavRwys(). Links between
// navaids and runways count from 1 with 0 for none, while n-uplet numbers use -1 for none.
PilotNavRwyData g_data;

// dfNavaid field numbers.
enum : int32_t {
  // The order matters: ShowEntry shows the run NF_STORED_IDENT to NF_RANGE, ShowCurNavaid the run
  // NF_LAT to NF_RANGE, and kHandlers in NavaidFieldHandler is indexed by these numbers. A field
  // added here needs its entry there.
  NF_COUNT = 0, NF_INDEX, NF_IDENT, NF_NEW_IDENT, NF_STORED_IDENT, NF_LAT, NF_LONG, NF_CLASS,
  NF_BRG, NF_CAT, NF_RWY, NF_MAGVAR, NF_FREQ, NF_ELEV, NF_RANGE_CODE, NF_RANGE,
};

// Definition stages of a pilot ILS (1 to 4) and LOC (11 to 14): frequency
// and elevation, then the course, then the runway; 4 and 14 are the
// localizer of a runway being defined (frequency and elevation only).
constexpr int32_t kLocStages = 10;  // LOC stage = ILS stage + 10

// Range of each range code, NM.
constexpr int32_t kRangeNm[4] = {40, 70, 130, 250};
// Code 2 gives 130 NM. AddPilotNavaid stores it when the range code is still in brackets.
constexpr int32_t kDefaultRangeCode = 2;

// Entries of RADIONAV's tuned list that name navaids in use (0-based).
constexpr int32_t kTunedEntries[] = {0, 1, 4, 5};

// The two sides alternate in dfNavaid: NF_LAT (5) of side 1 is entry 2 * 5 + 1 = 11.
DataField& Field(int32_t i, int32_t s) { return Rec().dfNavaid[2 * i + s]; }
void Show(int32_t i, int32_t s) { Field(i, s).lState = FIELD_VALUE; }
// Boxes, brackets and blanks all count as not entered, whatever value the page buffer still holds
// from earlier.
bool At8(int32_t s, std::initializer_list<int32_t> fields) {
  for (int32_t f : fields)
    if (Field(f, s).lState != FIELD_VALUE) return false;
  return true;
}

// Returns the record's own count after clamping it in place, so Remove can decrement it and
// ReAddStoredNavaids can assign through it. Entry numbers checked against it stay inside
// g_data.Navaid.
int32_t& NbNavaids() {
  int32_t& n = Rec().lNbStoredNavaids;
  if (n < 0) n = 0;
  if (n > kPilotNavaidMax) n = kPilotNavaidMax;
  return n;
}
// Unlike NbNavaids() this clamps a copy and leaves the record as it is; the runway count is
// written in pilotrwys.cpp.
int32_t NbRwys() {
  const int32_t n = Rec().lNbStoredRwys;
  return n < 0 ? 0 : n > kPilotRwyMax ? kPilotRwyMax : n;
}

// A text member copied into another, cut to the narrower one.
template <size_t N, size_t M>
void Copy(char (&dst)[N], const char (&src)[M]) {
  // strnlen stops at the end of src even when it has no terminator, and N - 1 leaves room for the
  // one written below.
  const size_t n = std::min(strnlen(src, M), N - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

template <size_t N, size_t M>
bool Same(const char (&a)[N], const char (&b)[M]) {
  // Both lengths are bounded by their arrays, so neither text needs a terminator and bytes after
  // one are not compared.
  const size_t la = strnlen(a, N), lb = strnlen(b, M);
  return la == lb && std::memcmp(a, b, la) == 0;
}
// Here na is the size of the array a, and a null b matches nothing. The length test rejects a
// longer b whose start fills the whole array: a two-character field holding AB does not equal ABC.
bool Same(const char* a, size_t na, const char* b) {
  return b && std::strncmp(a, b, na) == 0 && strnlen(a, na) == std::strlen(b);
}

// Relation of a pilot navaid's n-uplet by its class.
int32_t TupleKind(int32_t cls) {
  // Takes a final class, not a definition stage, which is why AddPilotNavaid converts stages
  // first. DME and TACAN have no relation of their own and fall through to the VOR one.
  if (cls == BDD_CLASS_NDB) return BDD_CLASS_NDB;
  if (cls == BDD_CLASS_ILS || cls == BDD_CLASS_LOC) return BDD_CLASS_ILS;
  return BDD_CLASS_VOR;
}
bool IsLocalizer(int32_t cls) { return cls == BDD_CLASS_ILS || cls == BDD_CLASS_LOC; }

// A whole-foot elevation rounded to 10 ft, away from zero at 5.
int32_t RoundTen(int32_t ft) {
  // Works on the magnitude so that both signs round alike: 124 gives 120, 125 gives 130 and -125
  // gives -130.
  const int32_t a = ft < 0 ? -ft : ft;
  const int32_t r = (a + 5) / 10 * 10;
  return ft < 0 ? -r : r;
}

// The first character has to be a letter only when the trait is set and the host's lFmgsLoad is
// above 1; without a host record the test lets everything pass.
bool LetterTestFails(const EntryText& t) {
  const HostRecord* h = Ctx().host;
  if (!database_traits::kNavaidLetterTest || !h || h->lFmgsLoad <= 1) return false;
  const char c = t.sz[0];
  return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

// ---- showing ----

void ShowEntry(int32_t s, int32_t k) {
  // k counts from 1 and is not checked here, so the caller must pass a number between 1 and the
  // stored count.
  const PilotNavaid& a = g_data.Navaid[k - 1];
  NavaidPageValues& v = NavaidPage(s);
  Rec().lNavaidClass[s] = a.lClass;
  CopyText(v.szNavaidIdent, sizeof v.szNavaidIdent, a.szIdent);
  Copy(v.szNavaidClass, a.szClass);
  Copy(v.szNavaidRwy, a.szRwy);
  v.dNavaidLat = a.dLat;
  v.dNavaidLong = a.dLong;
  v.NavaidBrg = a.Brg;
  v.lNavaidCat = a.lCat;
  v.dNavaidMagVar = a.dMagVar;
  v.dNavaidFreq = a.dFreq;
  v.lNavaidElev = a.lElev;
  v.lNavaidRangeCode = a.lRangeCode;
  v.lNavaidRange = a.lRange;
  // NF_IDENT and NF_NEW_IDENT lie below this run and keep their state, though they belong to the
  // same page.
  for (int32_t f = NF_STORED_IDENT; f <= NF_RANGE; ++f) Show(f, s);
}

// The NAVAID page values from CurNavaid (a database or pilot navaid).
void ShowCurNavaid(int32_t s) {
  const CurNavaidRec& c = Cur().Navaid;
  NavaidPageValues& v = NavaidPage(s);
  SDatabase& r = Rec();
  r.lNavaidHasDme[s] = c.szDmeIdent[0] ? 1 : 0;
  v.dNavaidLat = c.dLat;
  v.dNavaidLong = c.dLong;
  Copy(v.szNavaidClass, c.szClass);
  Copy(v.szNavaidRwy, c.szIlsAirport);
  v.NavaidBrg = c.Bearing;
  v.lNavaidCat = c.lIlsCat;
  v.dNavaidMagVar = c.dMagVar;
  v.dNavaidFreq = c.dFreq;
  v.lNavaidRangeCode = c.lRangeCode;
  v.lNavaidRange = c.lRange;
  // Truncating division: the database elevation is shown rounded upward.
  v.lNavaidElev = (c.lDmeElev + 5) / 10 * 10;
  r.lNavaidClass[s] = c.lClass;
  // The run starts at the latitude because the ident field is left to the caller: OnNavaidIdent
  // shows it before calling here.
  for (int32_t f = NF_LAT; f <= NF_RANGE; ++f) Show(f, s);
}

// ---- completion of a NEW NAVAID ----

void CheckComplete(int32_t s) {
  SDatabase& r = Rec();
  // Cleared first, so the early return below leaves the element incomplete.
  r.lNewEltComplete[s] = 0;
  if (!At8(s, {NF_CLASS, NF_LAT, NF_LONG, NF_NEW_IDENT})) return;
  // A reference on purpose: while an ILS or LOC is being defined, lNavaidClass holds its stage,
  // and the stage reached is written back through it.
  int32_t& c = r.lNavaidClass[s];
  const bool loc = c > kLocStages;
  const int32_t stage = loc ? c - kLocStages : c;
  bool complete = false;
  switch (c) {
    case 1: case 2: case 3: case 11: case 12: case 13: {
      int32_t st = stage;
      // Each stage passed leads to the next within this check.
      if (st == 1 && At8(s, {NF_FREQ, NF_ELEV})) st = 2;
      // Class 11 with frequency, elevation and course entered moves through stages 2 and 3 at once
      // and is written back as 13; it becomes complete when the runway is entered. A complete ILS
      // or LOC therefore stands at 3 or 13, or at 4 or 14, the values AddPilotNavaid turns into
      // the final class.
      if (st == 2 && At8(s, {NF_BRG})) st = 3;
      if (st == 3 && At8(s, {NF_RWY})) complete = true;
      c = loc ? st + kLocStages : st;
      break;
    }
    // These stages do not ask for course or runway. OnRwyBrg and RestoreNavaidIdent put those
    // values on the page from the runway side without touching the field states.
    case 4: case 14: complete = At8(s, {NF_FREQ, NF_ELEV}); break;
    case BDD_CLASS_VOR: complete = At8(s, {NF_MAGVAR, NF_FREQ}); break;
    case BDD_CLASS_VOR_DME:
    case BDD_CLASS_VORTAC: complete = At8(s, {NF_MAGVAR, NF_FREQ, NF_ELEV}); break;
    case BDD_CLASS_DME:
    case BDD_CLASS_TACAN: complete = At8(s, {NF_FREQ, NF_ELEV}); break;
    case BDD_CLASS_NDB: complete = At8(s, {NF_FREQ}); break;
    default: break;
  }
  r.lNewEltComplete[s] = complete ? 1 : 0;
}

// The field must be shown before the check, since CheckComplete judges by field states and would
// otherwise miss the value just entered.
int32_t Committed(int32_t s, int32_t field) {
  Show(field, s);
  CheckComplete(s);
  return FIELD_REDRAW;
}

// ---- handlers ----

// Operations 11 and 13 of the ident fields: list the navaids of the ident,
// or read the one chosen.
int32_t ListOrChoose(int32_t lOp, const EntryText& t) {
  // Shared by the NAVAID ident and the deselected-navaid fields. The duplicate count is reset
  // before the search fills the list and the names are sorted after it. Choosing an entry shows
  // nothing yet: the handlers fill their fields from Cur().Navaid at FIELD_OP_COMMIT.
  const int32_t s = Side();
  SDatabase& r = Rec();
  if (lOp == FIELD_OP_DUPLICATE) {
    r.lNbDup[s] = 0;
    SelNavaidIdent(t.sz, 0);
    r.lDupClass[s] = BDD_CLASS_NAVAID;
    SortDupNames();
    return FIELD_HOLD_DUPLICATE;
  }
  const BddDupName* e = ChosenDup();
  // Nothing chosen and a failed read get the same answer, and lIdentFound is then left as it was.
  if (!e || ReadBddNavaid(e->lType, e->lRow) != DB_OK) return FIELD_NOT_ALLOWED;
  r.lIdentFound[s] = 1;
  return FIELD_CHECK_PASSED;
}

// An entry ends in one of three ways: several matches hold the field for a choice, one match shows
// the navaid, and no match opens the definition of a new one under the typed ident. After a choice
// the commit operation does the showing.
int32_t OnNavaidIdent(int32_t lOp, void* pValue) {
  const int32_t s = Side();
  SDatabase& r = Rec();
  NavaidPageValues& v = NavaidPage(s);
  const EntryText t = ValueText(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (t.len > 4) return FIELD_OUT_OF_RANGE;
      if (LetterTestFails(t)) return FIELD_FORMAT_ERROR;
      r.lNbDup[s] = 0;
      const int32_t found = SelNavaidIdent(t.sz, -1);
      // Returned before the ident is copied, so the page keeps its former ident while the choice
      // is open.
      if (found == DB_SEVERAL) return FIELD_HOLD_DUPLICATE;
      CopyText(v.szNavaidIdent, sizeof v.szNavaidIdent, t.sz);
      // DB_SEVERAL is already dealt with, so every other failure is treated as an unknown ident
      // and the text goes on as the ident of a new navaid.
      if (found != DB_OK) {
        Show(NF_NEW_IDENT, s);
        r.lIdentFound[s] = 0;
        return FIELD_REDRAW;
      }
      Show(NF_IDENT, s);
      r.lIdentFound[s] = 1;
      ShowCurNavaid(s);
      return FIELD_REDRAW;
    }
    case FIELD_OP_COMMIT:
      // Without a value the ident already on the page stays.
      if (pValue) CopyText(v.szNavaidIdent, sizeof v.szNavaidIdent, t.sz);
      Show(NF_IDENT, s);
      ShowCurNavaid(s);
      return FIELD_REDRAW;
    case FIELD_OP_DUPLICATE:
    case FIELD_OP_SELECT:
      if (lOp == FIELD_OP_DUPLICATE && !pValue) return FIELD_NOT_ALLOWED;
      return ListOrChoose(lOp, t);
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// The ident is not looked up, so one that already exists is accepted here; OnNewRwyIdent, by
// contrast, refuses a known runway.
int32_t OnNewNavaidIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (t.len > 4) return FIELD_OUT_OF_RANGE;
  if (LetterTestFails(t)) return FIELD_FORMAT_ERROR;
  CopyText(NavaidPage(s).szNavaidIdent, sizeof NavaidPage(s).szNavaidIdent, t.sz);
  return Committed(s, NF_NEW_IDENT);
}

int32_t OnStoredNavaidIdent(int32_t lOp, void*) {
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const int32_t k = r.lNavaidIdx[s];
  if (k < 1 || k > NbNavaids()) return FIELD_NOT_ALLOWED;
  // Tested before anything changes, so a navaid in use leaves both tables untouched.
  if (PilotNavaidInUse(k)) return FIELD_ELEMENT_RETAINED;
  RemovePilotNavaid(k);
  // After a removal the same number names the entry that moved down into the place. Only when the
  // last one went must it step back: with 3 stored and number 3 cleared it becomes 2, and with
  // none left it becomes 0.
  if (r.lNavaidIdx[s] > NbNavaids()) r.lNavaidIdx[s] = NbNavaids();
  if (NoPilotData()) r.lPilotData = 0;
  return FIELD_REDRAW;
}

int32_t OnLatLong(int32_t lOp, void* pValue, int32_t field) {
  // The check operation accepts without storing; the value arrives with the commit, which applies
  // no range test of its own.
  if (lOp == FIELD_OP_CHECK) return FIELD_CHECK_PASSED;
  if (lOp != FIELD_OP_COMMIT || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  NavaidPageValues& v = NavaidPage(s);
  (field == NF_LAT ? v.dNavaidLat : v.dNavaidLong) = ValueDouble(pValue);
  return Committed(s, field);
}
int32_t OnNavaidLat(int32_t lOp, void* pValue) { return OnLatLong(lOp, pValue, NF_LAT); }
int32_t OnNavaidLong(int32_t lOp, void* pValue) { return OnLatLong(lOp, pValue, NF_LONG); }

// The class texts: the class they give, the NEW NAVAID kinds (lNewNavaidClass)
// that allow them, and the class whose replacement answers 2 (the page of
// the other member of a pair is redrawn).
struct ClassText {
  const char* text;
  int32_t lClass;
  int32_t kinds[2];     // allowed lNewNavaidClass values (0 always listed)
  int32_t lPairClass;   // replacing this class answers 2, 0 none
};
// Texts must match exactly, case included. LOC repeats 0 in its kinds because it can be entered
// only while lNewNavaidClass is 0.
constexpr ClassText kClassTexts[] = {
    {"ILS", BDD_CLASS_ILS, {0, 1}, 0},
    {"VOR", BDD_CLASS_VOR, {0, 6}, 0},
    {"VORDME", BDD_CLASS_VOR_DME, {0, 6}, BDD_CLASS_VORTAC},
    {"VORTAC", BDD_CLASS_VORTAC, {0, 6}, BDD_CLASS_VOR_DME},
    {"DME", BDD_CLASS_DME, {0, 6}, BDD_CLASS_TACAN},
    {"TACAN", BDD_CLASS_TACAN, {0, 6}, BDD_CLASS_DME},
    {"NDB", BDD_CLASS_NDB, {0, 10}, 0},
    {"LOC", BDD_CLASS_LOC, {0, 0}, 0},
};

// Sets the class, or for ILS and LOC the stage, that CheckComplete and OnNavaidFreq work from.
// Switching between ILS and LOC keeps what was entered, while a change to a different kind of
// navaid sends the dependent fields back to their start states.
int32_t OnNavaidClass(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const EntryText t = ValueText(pValue);
  if (t.len > 6) return FIELD_OUT_OF_RANGE;
  // Without this test the text would miss the table and be answered as a format error instead of
  // not allowed.
  if (std::strcmp(t.sz, "ILSDME") == 0) return FIELD_NOT_ALLOWED;
  const ClassText* row = nullptr;
  for (const ClassText& ct : kClassTexts)
    if (std::strcmp(t.sz, ct.text) == 0) row = &ct;
  if (!row) return FIELD_FORMAT_ERROR;
  const int32_t c = r.lNavaidClass[s];
  const int32_t k = r.lNewNavaidClass[s];
  // Refused when the page was opened for another kind of navaid; with kind 0 all listed texts are
  // allowed.
  if (k != row->kinds[0] && k != row->kinds[1]) return FIELD_NOT_ALLOWED;
  const bool localizerOfRwy = c == 4 || c == 4 + kLocStages;
  int32_t cls = row->lClass;
  // ILS and LOC keep the stage reached in the other one; the values entered
  // for it stay.
  bool stageKept = false;
  // A LOC at stage 12, with frequency and elevation entered, becomes an ILS at stage 2 and goes on
  // from there. If neither was being defined, the class from the table is taken.
  if (row->lClass == BDD_CLASS_ILS) {
    if (c >= 1 && c <= 4) cls = c;
    else if (c >= 11 && c <= 13) cls = c - kLocStages, stageKept = true;
    else if (c == 14) cls = 4, stageKept = true;
  } else if (row->lClass == BDD_CLASS_LOC) {
    if (c >= 11 && c <= 14) cls = c;
    else if (c >= 1 && c <= 3) cls = c + kLocStages, stageKept = true;
    else if (c == 4) cls = 14, stageKept = true;
  } else {
    // Stages 4 and 14 belong to a runway being defined, so that navaid may change only between ILS
    // and LOC.
    if (localizerOfRwy) return FIELD_NOT_ALLOWED;
    r.lIdentFound[s] = 0;
  }
  CopyText(NavaidPage(s).szNavaidClass, sizeof NavaidPage(s).szNavaidClass, t.sz);
  Show(NF_CLASS, s);
  // Entering the same class again must not reach the reset below, or the values already entered
  // would be lost.
  if (cls == c) {
    CheckComplete(s);
    return FIELD_REDRAW;
  }
  r.lNewEltComplete[s] = 0;
  r.lNavaidClass[s] = cls;
  if (stageKept) {
    // A LOC has no category.
    if (row->lClass == BDD_CLASS_LOC && c >= 2 && c <= 4) Field(NF_CAT, s).lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  // Boxes mark what may still be required, brackets what is optional, and the range is blank
  // because it follows from its code. Only states change; the old values remain in the page
  // buffer, where At8 ignores them and AddPilotNavaid replaces a bracketed category or range code
  // by its default.
  constexpr struct { int32_t field, state; } kReset[] = {
      {NF_BRG, FIELD_BOXES},   {NF_CAT, FIELD_BRACKETS},        {NF_RWY, FIELD_BOXES},
      {NF_MAGVAR, FIELD_BOXES}, {NF_FREQ, FIELD_BOXES},         {NF_ELEV, FIELD_BOXES},
      {NF_RANGE_CODE, FIELD_BRACKETS}, {NF_RANGE, FIELD_BLANK},
  };
  for (const auto& f : kReset) Field(f.field, s).lState = f.state;
  // Typing VORDME over a VORTAC answers FIELD_REDRAW_PAGE; typing it over a VOR answers
  // FIELD_REDRAW.
  return row->lPairClass != 0 && c == row->lPairClass ? FIELD_REDRAW_PAGE : FIELD_REDRAW;
}

int32_t OnNavaidBrg(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  BddBearing b{};
  // The entry is parsed into a local, so a refused bearing leaves both pages unchanged.
  if (!BearingEntry(pValue, &b)) return FIELD_OUT_OF_RANGE;
  NavaidPage(s).NavaidBrg = b;
  g_data.RwyPage[s].RwyBrg = b;  // an ILS and its runway have one course
  return Committed(s, NF_BRG);
}

int32_t OnNavaidCat(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t v = ValueInt(pValue);
  if (v < 0 || v > 9) return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  NavaidPage(s).lNavaidCat = v;
  return Committed(s, NF_CAT);
}

int32_t OnNavaidElev(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t v = ValueInt(pValue);
  // The bounds apply before rounding but are multiples of ten themselves, so rounding cannot leave
  // them: 20466 is kept as 20470 and 20471 is refused.
  if (v < -2000 || v > 20470) return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  NavaidPage(s).lNavaidElev = RoundTen(v);
  return Committed(s, NF_ELEV);
}

int32_t OnNavaidRangeCode(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t v = ValueInt(pValue);
  if (v < 0 || v > 3) return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  NavaidPage(s).lNavaidRangeCode = v;
  // v was limited to 0 to 3 above, the indexes of kRangeNm. The range has no handler of its own,
  // so an entry changes it only through its code: 3 gives 250 NM.
  NavaidPage(s).lNavaidRange = kRangeNm[v];
  Show(NF_RANGE, s);
  Committed(s, NF_RANGE_CODE);
  // Replaces the answer of Committed because a second field, the range, has changed as well.
  return FIELD_REDRAW_NEXT;
}

int32_t OnNavaidMagVar(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const double v = ValueDouble(pValue);
  // Written as a negated inclusion so that a NaN, which fails every comparison, is refused too.
  if (!(v >= -5940.0 && v <= 5940.0)) return FIELD_OUT_OF_RANGE;
  const int32_t s = Side();
  NavaidPage(s).dNavaidMagVar = v;
  return Committed(s, NF_MAGVAR);
}

// A frequency cut down to its channel grid; the small margin keeps a value
// typed on the grid (113.35 is 2266.99999... twentieths) on it.
double OnGrid(double f, double perUnit) {
  // Values between channels go down, not to the nearest: 113.37 is 2267.4 twentieths, cut to 2267,
  // and becomes 113.35.
  return std::trunc(f * perUnit + 1e-7) / perUnit;
}

// The class decides both band and grid, so it has to be entered before the frequency: an NDB takes
// 190 to 1750 in steps of 0.5, the other listed classes and stages 108 to 117.95 in steps of 0.05.
// The bounds are tested on the value as typed.
int32_t OnNavaidFreq(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const int32_t c = Rec().lNavaidClass[s];
  const double f = ValueDouble(pValue);
  double stored = 0.0;
  if (c == BDD_CLASS_NDB) {
    if (!(f >= 190.0 && f <= 1750.0)) return FIELD_OUT_OF_RANGE;
    stored = OnGrid(f, 2.0);
  } else if ((c >= 1 && c <= 4) || (c >= 6 && c <= 9) || (c >= 11 && c <= 15)) {
    if (!(f >= 108.0 && f <= 117.95)) return FIELD_OUT_OF_RANGE;
    stored = OnGrid(f, 20.0);
  } else {
    return FIELD_NOT_ALLOWED;
  }
  NavaidPage(s).dNavaidFreq = stored;
  return Committed(s, NF_FREQ);
}

// Looks for a pilot runway that can take this ILS or LOC. A stored runway without a localizer is
// linked, a name not known at all is accepted with lIdentFound at 0, and the remaining cases are
// refused.
int32_t OnNavaidRwy(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  SDatabase& r = Rec();
  const EntryText t = ValueText(pValue);
  if (t.len > 7) return FIELD_OUT_OF_RANGE;
  int32_t free = -1;
  bool withLoc = false;
  for (int32_t i = 0; i < NbRwys(); ++i) {
    const PilotRwy& w = g_data.Rwy[i];
    if (!Same(w.szIdent, sizeof w.szIdent, t.sz)) continue;
    // Several stored runways may share the ident. The first without a localizer is used, even when
    // another of that name already has one.
    if (w.szLocIdent[0]) withLoc = true;
    else if (free < 0) free = i;
  }
  if (free >= 0) {
    // Counts from 0, unlike most indexes in the record; AddPilotNavaid adds 1 when it builds the
    // link in mode 2.
    r.lIlsRwyIdx[s] = free;
    r.lIdentFound[s] = 1;
  } else if (withLoc || CountRwyIdent(t.sz) == DB_OK) {
    return FIELD_NOT_ALLOWED;
  } else {
    // lIlsRwyIdx is not touched here and may still hold the runway of an earlier entry.
    r.lIdentFound[s] = 0;
  }
  CopyText(NavaidPage(s).szNavaidRwy, sizeof NavaidPage(s).szNavaidRwy, t.sz);
  return Committed(s, NF_RWY);
}

// The deselected-navaid field the MCDU named, or null.
DataField* DeselField() {
  // The range test also covers Deselect, which uses the same number to index g_data.szDesel.
  const int32_t f = Rec().DeselNavaid.lField;
  return f >= 0 && f < kDeselFields ? &Rec().dfDeselNavaid[f] : nullptr;
}

// Needs a field obtained from DeselField() and the navaid already in Cur().Navaid. The ident goes
// both into the text buffer the field displays and into the record's DeselNavaid.
void Deselect(DataField& field, bool dmePos) {
  SDatabase& r = Rec();
  const CurNavaidRec& c = Cur().Navaid;
  const int32_t f = r.DeselNavaid.lField;
  field.lEntered = 1;
  field.lState = FIELD_VALUE;
  CopyText(g_data.szDesel[f], sizeof g_data.szDesel[f], c.szIdent);
  BddDeselNavaid& d = r.DeselNavaid;
  CopyText(d.szIdent, sizeof d.szIdent, c.szIdent);
  CopyText(d.szIcao, sizeof d.szIcao, c.szIcao);
  d.dLat = dmePos ? c.dDmeLat : c.dLat;
  d.dLong = dmePos ? c.dDmeLong : c.dLong;
  d.lClass = c.lClass;
  r.lIdentFound[Side()] = 1;
}

// When a chosen navaid is committed, these classes give the navaid's own position; the others give
// the position of the DME.
bool VorFamily(int32_t cls) { return (cls >= 6 && cls <= 10) || cls == BDD_CLASS_TACAN; }

int32_t OnDeselNavaid(int32_t lOp, void* pValue) {
  DataField* field = DeselField();
  if (!field) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      if (t.len > 4) return FIELD_OUT_OF_RANGE;
      if (LetterTestFails(t)) return FIELD_FORMAT_ERROR;
      Rec().lNbDup[s] = 0;
      const int32_t found = SelNavaidIdent(t.sz, -1);
      if (found == DB_SEVERAL) return FIELD_HOLD_DUPLICATE;
      // An unknown ident is refused, where OnNavaidIdent would begin a new navaid.
      if (found != DB_OK) return FIELD_NOT_IN_DATABASE;
      Deselect(*field, false);
      return FIELD_REDRAW;
    }
    case FIELD_OP_COMMIT:
      Deselect(*field, !VorFamily(Cur().Navaid.lClass));
      return FIELD_REDRAW;
    case FIELD_OP_DUPLICATE:
    case FIELD_OP_SELECT:
      if (lOp == FIELD_OP_DUPLICATE && !pValue) return FIELD_NOT_ALLOWED;
      return ListOrChoose(lOp, t);
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// Removes entry k and every runway link to it; links above it move down.
void Remove(int32_t k) {
  // Order matters: the runways are unlinked and the n-uplet is blanked while entry k is still in
  // place. Page indexes such as lNavaidIdx are not adjusted, so each caller clamps them itself.
  int32_t& n = NbNavaids();
  PilotNavaid& a = g_data.Navaid[k - 1];
  for (int32_t i = 0; i < NbRwys(); ++i) {
    PilotRwy& w = g_data.Rwy[i];
    if (w.lNavaidLink == k) {
      w.szLocIdent[0] = 0;
      w.lNavaidLink = 0;
      w.lNavaidTuple = -1;  // the blanked n-uplet is no localizer any more
      // The runway's own n-uplet also names its localizer, so it must be cleared together with the
      // table entry.
      SetRwyLocLink(w.lTuple, -1);
    } else if (w.lNavaidLink > k) {
      // With entry 2 removed, a link to 3 becomes 2, where that navaid stands after the shift.
      --w.lNavaidLink;
    }
  }
  // Must come before the shift: a is a reference to the slot, which afterwards holds the next
  // navaid.
  BlankNavaidTuple(TupleKind(a.lClass), a.lTuple);
  for (int32_t i = k - 1; i + 1 < n; ++i) g_data.Navaid[i] = g_data.Navaid[i + 1];
  --n;
  // n is already reduced, so this clears the slot that the shift left as a second copy of the last
  // entry.
  g_data.Navaid[n] = PilotNavaid{};
}

}  // namespace

PilotNavRwyData& PilotNavRwys() { return g_data; }

// The entries follow the field numbers. Count, index and range have no handler because they cannot
// be entered, and a number outside the table gives null as well.
FieldHandler NavaidFieldHandler(int32_t field) {
  static constexpr FieldHandler kHandlers[kNavaidFields] = {
      nullptr,         nullptr,          OnNavaidIdent,    OnNewNavaidIdent,
      OnStoredNavaidIdent, OnNavaidLat,  OnNavaidLong,     OnNavaidClass,
      OnNavaidBrg,     OnNavaidCat,      OnNavaidRwy,      OnNavaidMagVar,
      OnNavaidFreq,    OnNavaidElev,     OnNavaidRangeCode, nullptr,
  };
  return field >= 0 && field < kNavaidFields ? kHandlers[field] : nullptr;
}

// Any side other than 1 is read as side 0. The result is -1 when the index names no stored navaid.
int32_t ShownPilotNavaidTuple(int32_t side) {
  const int32_t k = Rec().lNavaidIdx[side == 1 ? 1 : 0];
  return k >= 1 && k <= NbNavaids() ? g_data.Navaid[k - 1].lTuple : -1;
}

// Entry point for pilotrwys.cpp. A number out of range is ignored, and after a removal higher
// navaid numbers held by the caller are one too large.
void RemovePilotNavaid(int32_t k) {
  if (k >= 1 && k <= NbNavaids()) Remove(k);
}

int32_t IsNavaidTuned(const char* pszIdent, const char* pszIcao) {
  const SRadioNav* rn = Ctx().radionav;
  if (!rn || !pszIdent || !pszIcao) return 0;
  // Ident and code must both match, so a database navaid with the same ident does not count. The
  // arrays are taken by reference to carry their sizes into the comparison.
  auto same = [&](const char (&id)[5], const char (&icao)[3]) {
    return Same(id, sizeof id, pszIdent) && Same(icao, sizeof icao, pszIcao);
  };
  for (int32_t i : kTunedEntries)
    if (rn->NavAid[i].lValid != 0 && same(rn->NavAid[i].szIdent, rn->NavAid[i].szIcao)) return 1;
  if (rn->lIlsTuned != 0 && same(rn->szIlsIdent, rn->szIlsIcao)) return 1;
  // The count is RADIONAV's word: no more than the list holds is read.
  const int32_t desel = std::min<int32_t>(std::max<int32_t>(rn->lNbDeselNavaids, 0), 6);
  for (int32_t i = 0; i < desel; ++i)
    if (same(rn->DeselNavaid[i].szIdent, rn->DeselNavaid[i].szIcao)) return 1;
  return 0;
}

// A pilot navaid is recognised by its ident with its two-digit code, which AddPilotNavaid writes
// where a database navaid has its ICAO code. Without a planner, or without its service, the flight
// plan test is skipped.
bool PilotNavaidInUse(int32_t k) {
  if (k < 1 || k > NbNavaids()) return false;
  const PilotNavaid& a = g_data.Navaid[k - 1];
  const SPlanner* p = Ctx().planner;
  if (p && p->Services.IsWptInFpln && p->Services.IsWptInFpln(a.szIdent, a.szCode) != 0)
    return true;
#ifdef FMGS_EDITION_A320
  if (IsIdentOnOtherDupList(a.szIdent, a.szCode)) return true;
#endif
  return IsWptInStoredRte(a.szIdent, a.szCode) != 0 || IsNavaidTuned(a.szIdent, a.szCode) != 0;
}

// Mode 1 only asks whether there is room. Mode 2 links the navaid to the stored runway chosen in
// OnNavaidRwy, a negative mode -n makes it the localizer of runway n, and other modes store it
// unlinked.
int32_t AddPilotNavaid(int32_t lMode) {
  SDatabase& r = Rec();
  const int32_t n = NbNavaids();
  if (n >= kPilotNavaidMax) return DB_LIST_FULL;
  if (lMode == 1) return DB_OK;
  const int32_t s = Side();
  const NavaidPageValues& v = NavaidPage(s);

  // The runway this navaid is the localizer of (1-based), 0 none.
  int32_t rwyLink = 0;
  if (lMode < 0) {
    rwyLink = -lMode;
    // Compared with the table size and not with the stored count, because the runway is stored
    // after its localizer and does not exist yet.
    if (rwyLink > kPilotRwyMax) {
      Fmgs00DebugSend(fmgs::kModDatabase, "Pilot navaid linked to runway %d: stored unlinked\n",
                      rwyLink);
      rwyLink = 0;
    }
  } else if (lMode == 2) {
    const int32_t i = r.lIlsRwyIdx[s];
    if (i >= 0 && i < NbRwys()) {
      rwyLink = i + 1;
    } else {
      Fmgs00DebugSend(fmgs::kModDatabase, "ILS runway %d not stored: ILS stored unlinked\n", i);
    }
  }

  int32_t cls = r.lNavaidClass[s];
  // Stages 3, 4, 13 and 14 exist only during definition; the table and the n-uplet need the final
  // class.
  if (cls == 3 || cls == 4) cls = BDD_CLASS_ILS;
  if (cls == 13 || cls == 14) cls = BDD_CLASS_LOC;
  // The sequence starts at -1, so the first code is 00, and 99 is followed by 00 again. It is kept
  // in a local until the store has succeeded, so a failure uses up no number.
  int32_t seq = g_data.lNavaidCodeSeq + 1;
  if (seq < 0 || seq > 99) seq = 0;

  PilotNavaid a{};
  a.lClass = cls;
  CopyText(a.szIdent, sizeof a.szIdent, v.szNavaidIdent);
  std::snprintf(a.szCode, sizeof a.szCode, "%02d", seq);
  a.dLat = v.dNavaidLat;
  a.dLong = v.dNavaidLong;
  Copy(a.szClass, v.szNavaidClass);
  a.Brg = v.NavaidBrg;
  // Brackets mean the optional category was not entered, and the page may still hold an older
  // value, so 0 is stored.
  a.lCat = Field(NF_CAT, s).lState == FIELD_BRACKETS ? 0 : v.lNavaidCat;
  Copy(a.szRwy, v.szNavaidRwy);
  a.dFreq = v.dNavaidFreq;
  a.lElev = v.lNavaidElev;
  a.dMagVar = v.dNavaidMagVar;
  if (Field(NF_RANGE_CODE, s).lState == FIELD_BRACKETS) {
    a.lRangeCode = kDefaultRangeCode;
    a.lRange = kRangeNm[kDefaultRangeCode];
  } else {
    a.lRangeCode = v.lNavaidRangeCode;
    a.lRange = v.lNavaidRange;
  }
  a.lRwyLink = rwyLink;

  PilotNavaidTuple t{};
  t.lKind = TupleKind(cls);
  Copy(t.szIdent, a.szIdent);
  // The code stands in the ICAO member, which lets the in-use tests look a pilot navaid up by
  // ident and code like any other navaid.
  Copy(t.szIcao, a.szCode);
  t.dLat = a.dLat;
  t.dLong = a.dLong;
  t.dFreq = a.dFreq;
  t.dMagVar = a.dMagVar;
  t.lClass = cls;
  t.lIlsCat = a.lCat;
  t.lRangeCode = a.lRangeCode;
  t.lDmeElev = a.lElev;
  Copy(t.szRwy, a.szRwy);
  t.dBearing = a.Brg.dDeg;
  t.lMagnetic = a.Brg.lMagnetic;
  int32_t row = -1;
  if (AddPilotNavaidTuple(t, &row) != DB_OK) {
    if (row >= 0) BlankNavaidTuple(t.lKind, row);  // a half-written n-uplet is left deleted
    return DB_LIST_FULL;
  }
  a.lTuple = row;

  // Counted, numbered and linked only once the n-uplet exists.
  g_data.Navaid[n] = a;
  r.lNbStoredNavaids = n + 1;
  r.lPilotData = 1;
  g_data.lNavaidCodeSeq = seq;
  CopyText(NavaidPage(s).szNavaidCode, sizeof NavaidPage(s).szNavaidCode, a.szCode);
  r.lNavaidIdx[s] = n + 1;
  r.lNavaidClass[s] = cls;
  const int32_t nr = NbRwys();
  // In mode 2 the runway already exists, so its half of the link is completed here, in the table
  // and in its n-uplet. In a negative mode AddPilotRwy completes it later.
  if (lMode == 2 && rwyLink > 0) {
    PilotRwy& w = g_data.Rwy[rwyLink - 1];
    CopyText(w.szLocIdent, sizeof w.szLocIdent, a.szIdent);
    w.lNavaidLink = n + 1;
    w.lNavaidTuple = row;
    SetRwyLocLink(w.lTuple, row);
  } else if (nr < kPilotRwyMax) {
    // The runway stored next with mode -n takes this localizer.
    g_data.Rwy[nr].lNavaidTuple = IsLocalizer(cls) ? row : -1;
  }
  return DB_OK;
}

int32_t DelStoredNavaids(int32_t lAll) {
  SDatabase& r = Rec();
  const int32_t s = Side();
  int32_t i = 1;
  // i advances only past a navaid that is kept; after a removal the next one has moved into the
  // same number. With lAll at 1 the in-use test is skipped and the list ends up empty.
  while (i <= NbNavaids()) {
    if (lAll != 1 && PilotNavaidInUse(i)) ++i;
    else Remove(i);
  }
  if (r.lNavaidIdx[s] > NbNavaids()) r.lNavaidIdx[s] = NbNavaids();
  if (NoPilotData()) r.lPilotData = 0;
  if (NbNavaids() == 0) return DB_OK;
  r.lNavaidIdx[s] = 1;
  // Reached only when navaids in use remain; the page then goes back to the first of them.
  return DB_IN_USE_KEPT;
}

int32_t CmdStoredNavaid(int32_t lCmd) {
  return StoredListCmd(lCmd, Side(), NbNavaids(), Rec().lNavaidIdx, &DelStoredNavaids, &ShowEntry);
}

// The reverse of KeepNavaidIdent: the two carry ident and runway name between the NAVAID page and
// the runway page of one side. Only values are copied, so the field states stay as they are.
int32_t RestoreNavaidIdent() {
  const int32_t s = Side();
  const RwyPageValues& w = g_data.RwyPage[s];
  NavaidPageValues& v = NavaidPage(s);
  CopyText(v.szNavaidIdent, sizeof v.szNavaidIdent, w.szRwyLocIdent);
  CopyText(v.szNavaidRwy, sizeof v.szNavaidRwy, w.szRwyIdent);
  return DB_OK;
}

int32_t KeepNavaidIdent() {
  const int32_t s = Side();
  RwyPageValues& w = g_data.RwyPage[s];
  const NavaidPageValues& v = NavaidPage(s);
  Copy(w.szRwyIdent, v.szNavaidRwy);
  Copy(w.szRwyLocIdent, v.szNavaidIdent);
  return DB_OK;
}

void BuildPilotNavRwyFields() {
  SDatabase& r = Rec();
  // Must precede BuildRwyPageFields, which sets the runways' localizer numbers to -1; clearing
  // afterwards would turn them into 0.
  std::memset(static_cast<void*>(&g_data), 0, sizeof g_data);
  g_data.lNavaidCodeSeq = -1;
  g_data.lRwyCodeSeq = -1;
  BuildRwyPageFields();
  for (int32_t i = 0; i < kDeselFields; ++i)
    r.dfDeselNavaid[i] = DataField{0, FIELD_BLANK, FMT_TEXT, g_data.szDesel[i], OnDeselNavaid};
}

// Writes every stored navaid into the relations again and takes over its new n-uplet number,
// keeping ident, code and links. It has to run before ReAddStoredRwys, which copies these numbers
// into the runways.
int32_t ReAddStoredNavaids() {
  SDatabase& r = Rec();
  for (int32_t k = 0; k < NbNavaids(); ++k) {
    PilotNavaid& a = g_data.Navaid[k];
    PilotNavaidTuple t{};
    t.lKind = TupleKind(a.lClass);
    Copy(t.szIdent, a.szIdent);
    Copy(t.szIcao, a.szCode);
    t.dLat = a.dLat;
    t.dLong = a.dLong;
    t.dFreq = a.dFreq;
    t.dMagVar = a.dMagVar;
    t.lClass = a.lClass;
    t.lIlsCat = a.lCat;
    t.lRangeCode = a.lRangeCode;
    t.lDmeElev = a.lElev;
    Copy(t.szRwy, a.szRwy);
    t.dBearing = a.Brg.dDeg;
    t.lMagnetic = a.Brg.lMagnetic;
    int32_t row = -1;
    if (AddPilotNavaidTuple(t, &row) != DB_OK) {
      if (row >= 0) BlankNavaidTuple(t.lKind, row);
      // The first failure drops this navaid and all after it. With k at 4, navaids 1 to 4 survive,
      // so links above 4 are cut below and indexes are lowered to 4.
      for (int32_t i = k; i < kPilotNavaidMax; ++i) g_data.Navaid[i] = PilotNavaid{};
      NbNavaids() = k;
      // Runways linked to a dropped navaid lose their localizer.
      for (PilotRwy& w : g_data.Rwy) {
        if (w.lNavaidLink > k) {
          w.lNavaidLink = 0;
          w.szLocIdent[0] = 0;
          w.lNavaidTuple = -1;
        }
      }
      for (int32_t& idx : r.lNavaidIdx) idx = std::min(idx, k);
      if (NoPilotData()) r.lPilotData = 0;
      return DB_LIST_FULL;
    }
    a.lTuple = row;
  }
  return DB_OK;
}

}  // namespace database
