// The A320 data-field handlers of the fields the A330/A340 edition lacks or
// treats otherwise: HISTORY WIND (the cruise-level wind lines of INIT A), the
// PERF DES FORECAST lines, the waypoint winds of F-PLN B and VERT REV, the
// FUEL PRED fuel on board, its source and winds, the final-reserve time with
// the A320 fuel factor, FLEX TO TEMP, the approach wind that also goes into
// the destination, and the SEC INIT A wind.
//
// The page lines are read and written through their descriptors' values;
// after each change the plan's own lines (lHistWind, lDesForecast), which the
// leg wind passes read, are made equal to them. An index a caller hands in
// (the revised leg, a forecast line with no current line) is checked: outside
// its plan or list nothing changes and the handler answers 4.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/a320.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/perfinit.h"

namespace pt = planner_traits;

namespace planner {
namespace {

using a320::At;
using a320::Count;

// These counts size the field tables below and bound every line index and shifting loop.
constexpr int32_t kHistLines = 5;
constexpr int32_t kDesLines = 4;
constexpr double kFinalTPerMin = 0.041;  // A320 final reserve burn, t per minute
constexpr double kFinalTimeMax = 90.0;
// The fuel limit in each unit; an entry is compared in the pilot's unit, before any conversion.
constexpr double kFobMaxT = 21.0, kFobMaxKlb = 46.0;

// One scratch value is shared by all such descriptors and set back to 0 at each use, so a write to
// it is lost.
int32_t g_lNoValue = 0;  // what a descriptor without a value reads

// Gives a reference, so callers both read and assign through it. The descriptor's value must be an
// int32_t, as the cast does not look at the format.
int32_t& IntOf(DataField& f) { return f.pValue ? *static_cast<int32_t*>(f.pValue) : (g_lNoValue = 0); }

void Mark(DataField& f, int32_t lEntered, int32_t lState) {
  f.lEntered = lEntered;
  f.lState = lState;
}

bool ReadInt(void* pValue, const DataField& f, int32_t& v) { return EntryValue(pValue, f.lFormat).Int(v); }

// A plain 0..lMax check of action 7 (3 out of range, 9 passed).
int32_t CheckRange(void* pValue, const DataField& f, int32_t lMax) {
  // An entry that is missing or not an integer is a format error, told apart from a number outside
  // the range.
  int32_t v = 0;
  if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
  return v < 0 || v > lMax ? FIELD_OUT_OF_RANGE : FIELD_CHECK_PASSED;
}

// Without a steerer the phase reads as 0, so tests such as "phase 3" or "phase 5 and later" do not
// hold.
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

SPlanner& Rec() { return Ctx().pRec ? *Ctx().pRec : Record(); }

// ---- HISTORY WIND ----

constexpr PlannerField kHistDir[kHistLines] = {PF_HistWindDir1_320, PF_HistWindDir2_320, PF_HistWindDir3_320,
                                                PF_HistWindDir4_320, PF_HistWindDir5_320};
// The direction, speed and level tables must keep the same line order, because Hist uses one index
// for all three.
constexpr PlannerField kHistSpd[kHistLines] = {PF_HistWindSpd1_320, PF_HistWindSpd2_320, PF_HistWindSpd3_320,
                                                PF_HistWindSpd4_320, PF_HistWindSpd5_320};
constexpr PlannerField kHistFl[kHistLines] = {
    PF_HistoryWindLine1FlightLevel, PF_HistoryWindLine2FlightLevel, PF_HistoryWindLine3FlightLevel,
    PF_HistoryWindLine4FlightLevel, PF_HistoryWindLine5FlightLevel};

// A view of one line and not a copy: its members refer to the record's descriptors, so an
// assignment changes the page at once. After lines are shifted, the same view shows whatever now
// stands at that place.
struct HistLine {
  DataField& dir;
  DataField& spd;
  DataField& fl;
  int32_t& Dir() { return IntOf(dir); }
  int32_t& Spd() { return IntOf(spd); }
  int32_t& Fl() { return IntOf(fl); }
  // The commits set both flags together, since a direction and a speed make one wind. A wind
  // derived from neighbours leaves them at 0, which is how it is told from the pilot's.
  bool Entered() const { return dir.lEntered == 1 || spd.lEntered == 1; }
};

// Does not check i; a caller with an index from outside tests it with ValidLine first.
HistLine Hist(int32_t i) {
  DataField* df = Rec().Fields.df;
  return HistLine{df[kHistDir[i]], df[kHistSpd[i]], df[kHistFl[i]]};
}

bool ValidLine(int32_t i, int32_t n) { return i >= 0 && i < n; }

// The plan's copy of the lines; the HISTORY WIND flag tells the passes that
// an entered line exists.
void SyncHist() {
  // Must follow every change to the lines, or the plan keeps the former winds and flag.
  FPLN& p = Rec().PrimaryFPLN;
  bool bAny = false;
  for (int32_t i = 0; i < kHistLines; ++i) {
    HistLine l = Hist(i);
    p.lHistWind[i][0] = l.Dir();
    p.lHistWind[i][1] = l.Spd();
    p.lHistWind[i][2] = l.Fl();
    // The level test leaves out free lines, whose level is -1.
    bAny = bAny || (l.Entered() && l.Fl() > 0);
  }
  p.lHistWindWord = bAny ? 1 : 0;
}

// Holds values where HistLine holds references, so a line can be kept while its place is
// overwritten.
struct LineCopy {
  int32_t dir, spd, fl;
  DataField d, s, f;
};
LineCopy Take(int32_t i) {
  HistLine l = Hist(i);
  return {l.Dir(), l.Spd(), l.Fl(), l.dir, l.spd, l.fl};
}
// Copies only the flag and state of each descriptor. The rest, including the pointer to its value,
// belongs to place i and must stay there, or two lines would share one value.
void Put(int32_t i, const LineCopy& c) {
  HistLine l = Hist(i);
  l.Dir() = c.dir;
  l.Spd() = c.spd;
  l.Fl() = c.fl;
  Mark(l.dir, c.d.lEntered, c.d.lState);
  Mark(l.spd, c.s.lEntered, c.s.lState);
  Mark(l.fl, c.f.lEntered, c.f.lState);
}
// A level of -1 marks a free place; MajHistWind takes the first such line as the end of the list.
void FreeLine(int32_t i) {
  HistLine l = Hist(i);
  l.Dir() = l.Spd() = 0;
  l.Fl() = -1;
  Mark(l.dir, 0, FIELD_BLANK);
  Mark(l.spd, 0, FIELD_BLANK);
  Mark(l.fl, 0, FIELD_BLANK);
}
void RemoveHistLine(int32_t n) {
  for (int32_t i = n; i + 1 < kHistLines; ++i) Put(i, Take(i + 1));
  FreeLine(kHistLines - 1);
}
// A line for flight level fl at n, the lines from n moving down one place
// (the last is lost).
void InsertHistLine(int32_t n, int32_t fl) {
  // Runs from the bottom for the same reason: inserting at 1 moves 3 to 4, 2 to 3 and 1 to 2.
  for (int32_t i = kHistLines - 1; i > n; --i) Put(i, Take(i - 1));
  HistLine l = Hist(n);
  l.Dir() = l.Spd() = 0;
  l.Fl() = fl;
  // The new line's wind is open for entry, while its level is shown as a value.
  Mark(l.dir, 0, FIELD_BRACKETS);
  Mark(l.spd, 0, FIELD_BRACKETS);
  Mark(l.fl, 0, FIELD_VALUE);
}

DataField& Fp5RDir() { return Rec().Fields.df[PF_FuelPredWindDir5R]; }
DataField& Fp5RSpd() { return Rec().Fields.df[PF_FuelPredWindSpd5R]; }

// The cruise wind of the plan (FUEL PRED 5R, the plan's doubles, both flags).
void SetCrzWind(int32_t lDir, int32_t lSpd) {
  // The wind is held as integers for the page and as doubles for the plan; both must be set
  // together.
  SPlanner& rec = Rec();
  FPLN& p = rec.PrimaryFPLN;
  rec.Fields.Values.FuelPredWindDir5R = lDir;
  rec.Fields.Values.FuelPredWindSpd5R = lSpd;
  p.dCrzWindDir = lDir;
  p.dCrzWindSpd = lSpd;
  p.lCrzWindEntered = 1;
  // MajHistWind and the CLEAR of the 5R direction test this flag before they drop the wind.
  Ctx().a320.lCrzWindFromHist = 1;
  Fp5RDir().lState = Fp5RSpd().lState = FIELD_VALUE;
}
// The caller picks the state: dashes when the wind is dropped, or FIELD_VALUE to have 0/0 shown as
// a value.
void ClearCrzWind(int32_t lState) {
  SPlanner& rec = Rec();
  FPLN& p = rec.PrimaryFPLN;
  rec.Fields.Values.FuelPredWindDir5R = rec.Fields.Values.FuelPredWindSpd5R = 0;
  p.dCrzWindDir = p.dCrzWindSpd = 0.0;
  p.lCrzWindEntered = 0;
  Ctx().a320.lCrzWindFromHist = 0;
  Fp5RDir().lState = Fp5RSpd().lState = lState;
}

// The current line's wind found again from its entered neighbours: states
// 8 when found, else 4 (wind 0/0). True when found.
bool RefindCurrent(int32_t cur) {
  // The entered flags are not touched, so a found wind stays a derived one and can be found again
  // when a neighbour changes. Callers run SyncHist afterwards.
  int32_t d = 0, s = 0;
  const bool bFound = FindEnteredWindLevels(cur, &d, &s) == 1;
  HistLine l = Hist(cur);
  l.Dir() = d;
  l.Spd() = s;
  l.dir.lState = l.spd.lState = bFound ? FIELD_VALUE : FIELD_BRACKETS;
  return bFound;
}

int32_t HistWindDir(int32_t n, int32_t lOp, void* pValue) {
  if (!ValidLine(n, kHistLines)) return FIELD_NOT_ALLOWED;
  HistLine l = Hist(n);
  int32_t& cur = Rec().Fields.Words.lHistCurLine;
  switch (lOp) {
    case FIELD_OP_CHECK:
      return CheckRange(pValue, l.dir, 360);
    case FIELD_OP_COMMIT: {
      int32_t v = 0;
      if (!ReadInt(pValue, l.dir, v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > 360) return FIELD_OUT_OF_RANGE;
      // 360 is stored as 0, so the plan never holds both forms of north.
      l.Dir() = v == 360 ? 0 : v;
      // The direction counts as an entered wind at once, with whatever speed the line holds. The
      // cruise wind is left until the speed commit, which passes on both values.
      l.dir.lEntered = l.spd.lEntered = 1;
      l.dir.lState = FIELD_VALUE;
      SyncHist();
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR: {
      if (l.dir.lState == FIELD_BRACKETS) return FIELD_NOT_ALLOWED;
      l.Dir() = l.Spd() = 0;
      Mark(l.dir, 0, FIELD_BRACKETS);
      Mark(l.spd, 0, FIELD_BRACKETS);
      int32_t r = FIELD_REDRAW_NEXT;
      // Clearing the current line takes the cruise wind with it. Clearing another line may remove
      // a source of the current line's derived wind, so that one is found again unless the pilot
      // entered it.
      if (n == cur) {
        ClearCrzWind(FIELD_DASHES_FIXED);
      } else if (ValidLine(cur, kHistLines) && !Hist(cur).Entered()) {
        RefindCurrent(cur);
        r = FIELD_REDRAW_PAGE;
      }
      SyncHist();
      return r;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t HistWindSpd(int32_t n, int32_t lOp, void* pValue) {
  if (!ValidLine(n, kHistLines)) return FIELD_NOT_ALLOWED;
  HistLine l = Hist(n);
  const int32_t cur = Rec().Fields.Words.lHistCurLine;
  switch (lOp) {
    case FIELD_OP_CHECK:
      return CheckRange(pValue, l.spd, 200);
    case FIELD_OP_COMMIT: {
      int32_t v = 0;
      if (!ReadInt(pValue, l.spd, v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > 200) return FIELD_OUT_OF_RANGE;
      l.Spd() = v;
      l.dir.lEntered = l.spd.lEntered = 1;
      l.spd.lState = FIELD_VALUE;
      int32_t r = FIELD_REDRAW;
      if (ValidLine(cur, kHistLines)) {
        // A new wind on another line can change the interpolated wind of the current line, so it
        // is found again before being passed on. A wind the pilot entered at the current level is
        // left alone.
        if (n != cur && !Hist(cur).Entered()) RefindCurrent(cur);
        HistLine c = Hist(cur);
        // When n is the current line this hands on the entry itself, since c then refers to the
        // line just written.
        SetCrzWind(c.Dir(), c.Spd());
        r = FIELD_REDRAW_PAGE;
      }
      // Comes last, so the plan's copy also receives the wind found again above.
      SyncHist();
      return r;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- PERF DES FORECAST ----

constexpr PlannerField kDesDir[kDesLines] = {PF_DesWindDir1_320, PF_DesWindDir2_320, PF_DesWindDir3_320,
                                              PF_DesWindDir4_320};
constexpr PlannerField kDesSpd[kDesLines] = {PF_DesWindSpd320, PF_DesWindSpd320_2, PF_DesWindSpd320_3,
                                              PF_DesWindSpd320_4};
constexpr PlannerField kDesAlt[kDesLines] = {PF_DesWindAlt1_320, PF_DesWindAlt2_320, PF_DesWindAlt3_320,
                                              PF_DesWindAlt4_320};

// The same kind of view as HistLine, but reached through the plan context, so one set of functions
// serves the primary and the secondary plan.
struct DesLine {
  DataField& dir;
  DataField& spd;
  DataField& alt;
  int32_t& Dir() { return IntOf(dir); }
  int32_t& Spd() { return IntOf(spd); }
  int32_t& Alt() { return IntOf(alt); }
  // The state of the altitude alone decides whether a line is in use; its wind fields and stored
  // numbers do not count.
  bool Empty() const { return alt.lState == FIELD_BRACKETS; }
};
DesLine Des(PlanContext& ctx, int32_t i) { return DesLine{ctx.Field(kDesDir[i]), ctx.Field(kDesSpd[i]), ctx.Field(kDesAlt[i])}; }

struct DesCopy {
  int32_t dir, spd, alt;
  DataField d, s, a;
};
DesCopy Take(PlanContext& ctx, int32_t i) {
  DesLine l = Des(ctx, i);
  return {l.Dir(), l.Spd(), l.Alt(), l.dir, l.spd, l.alt};
}
// As with the history lines, only flags and states travel with the values; each descriptor keeps
// its own place.
void Put(PlanContext& ctx, int32_t i, const DesCopy& c) {
  DesLine l = Des(ctx, i);
  l.Dir() = c.dir;
  l.Spd() = c.spd;
  l.Alt() = c.alt;
  Mark(l.dir, c.d.lEntered, c.d.lState);
  Mark(l.spd, c.s.lEntered, c.s.lState);
  Mark(l.alt, c.a.lEntered, c.a.lState);
}
// Unlike a freed history line, an empty forecast line shows brackets, so it can take an entry.
void ClearDesLine(PlanContext& ctx, int32_t i) {
  DesLine l = Des(ctx, i);
  l.Dir() = l.Spd() = l.Alt() = 0;
  Mark(l.dir, 0, FIELD_BRACKETS);
  Mark(l.spd, 0, FIELD_BRACKETS);
  Mark(l.alt, 0, FIELD_BRACKETS);
}
void RemoveDesLine(PlanContext& ctx, int32_t n) {
  for (int32_t i = n; i + 1 < kDesLines; ++i) Put(ctx, i, Take(ctx, i + 1));
  ClearDesLine(ctx, kDesLines - 1);
}
void SwapDes(PlanContext& ctx, int32_t i, int32_t j) {
  // The first line is copied by value before its place is overwritten.
  const DesCopy a = Take(ctx, i);
  Put(ctx, i, Take(ctx, j));
  Put(ctx, j, a);
}
void SyncDes(PlanContext& ctx) {
  for (int32_t i = 0; i < kDesLines; ++i) {
    DesLine l = Des(ctx, i);
    ctx.plan.lDesForecast[i][0] = l.Dir();
    ctx.plan.lDesForecast[i][1] = l.Spd();
    // The plan's copy has no field states, so altitude 0 stands for an empty line; entered
    // altitudes start at 1000.
    ctx.plan.lDesForecast[i][2] = l.Empty() ? 0 : l.Alt();
  }
}

// Each plan has its own current line. It is the link between the check of a direction or altitude
// and the commits that follow.
int32_t& DesCur(const PlanContext& ctx) { return Ctx().a320.lDesCurLine[ctx.lPlan == 1 ? 1 : 0]; }

int32_t DesWindDir(PlanContext& ctx, int32_t n, int32_t lOp, void* pValue) {
  if (!ValidLine(n, kDesLines)) return FIELD_NOT_ALLOWED;
  DesLine l = Des(ctx, n);
  int32_t& cur = DesCur(ctx);
  switch (lOp) {
    case FIELD_OP_CHECK: {
      const int32_t r = CheckRange(pValue, l.dir, 360);
      // A passed check makes line n current. The commit below writes to the current line and not
      // to n, because an altitude check may have moved the entry elsewhere.
      if (r == FIELD_CHECK_PASSED) cur = n;
      return r;
    }
    case FIELD_OP_COMMIT: {
      if (!ValidLine(cur, kDesLines)) return FIELD_NOT_ALLOWED;
      int32_t v = 0;
      if (!ReadInt(pValue, l.dir, v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > 360) return FIELD_OUT_OF_RANGE;
      DesLine c = Des(ctx, cur);
      c.Dir() = v == 360 ? 0 : v;
      c.dir.lState = FIELD_VALUE;
      ctx.plan.lDesForecastOn = 1;
      SyncDes(ctx);
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR:
      // Only a line with a shown direction can be cleared. The whole line goes, altitude included,
      // and those below move up.
      if (l.dir.lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
      RemoveDesLine(ctx, n);
      ctx.plan.lDesForecastOn = 0;
      SyncDes(ctx);
      return FIELD_REDRAW_PAGE;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// Has no line number of its own: the speed goes to the line the preceding check made current. The
// first line's descriptor serves to read the entry's format.
int32_t DesWindSpd(PlanContext& ctx, int32_t lOp, void* pValue) {
  const int32_t cur = DesCur(ctx);
  DataField& f = ctx.Field(PF_DesWindSpd320);
  switch (lOp) {
    case FIELD_OP_CHECK:
      return CheckRange(pValue, f, 200);
    case FIELD_OP_COMMIT: {
      if (!ValidLine(cur, kDesLines)) return FIELD_NOT_ALLOWED;
      int32_t v = 0;
      if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > 200) return FIELD_OUT_OF_RANGE;
      DesLine c = Des(ctx, cur);
      c.Spd() = v;
      c.spd.lState = FIELD_VALUE;
      SyncDes(ctx);
      return FIELD_REDRAW_PAGE;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// The altitude entry takes its place in the descending order of the lines:
// an empty line's entry goes to the first empty line (or the one that has
// the altitude), the line moves until the order holds, and a line of the
// same altitude is merged into the one already there. The MCDU then stores
// the entry into line n: the value is rewritten to what line n now holds.
// The commit that follows finds the entry taken (in the line the check
// made current, which may be another): the page is redrawn, no refusal
// shown.
int32_t DesWindAlt(PlanContext& ctx, int32_t n, int32_t lOp, void* pValue) {
  if (!ValidLine(n, kDesLines)) return FIELD_NOT_ALLOWED;
  if (lOp == FIELD_OP_COMMIT) return ValidLine(DesCur(ctx), kDesLines) ? FIELD_REDRAW_PAGE : FIELD_NOT_ALLOWED;
  if (lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  DesLine ln = Des(ctx, n);
  EntryValue ev(pValue, ln.alt.lFormat);
  int32_t v = 0;
  if (!ev.Int(v)) return FIELD_FORMAT_ERROR;
  if (v < 1000 || v > 39000) return FIELD_OUT_OF_RANGE;
  // t follows the entry while lines are swapped; n stays the line the pilot typed into.
  int32_t t = n;
  if (ln.Empty()) {
    // This search always ends with a line at or above n, since line n is itself empty and stops it
    // at the latest.
    for (int32_t i = 0; i < kDesLines; ++i) {
      DesLine l = Des(ctx, i);
      if (l.Empty() || l.Alt() == v) {
        t = i;
        break;
      }
    }
    DesLine l = Des(ctx, t);
    // A newly used line starts with wind 0/0 shown as values. A line found by its altitude keeps
    // the wind it has.
    if (l.Empty()) {
      l.Dir() = l.Spd() = 0;
      l.dir.lState = l.spd.lState = FIELD_VALUE;
    }
  }
  Des(ctx, t).Alt() = v;
  Des(ctx, t).alt.lState = FIELD_VALUE;
  auto alt = [&](int32_t i) { return Des(ctx, i).Alt(); };
  while (t > 0 && !Des(ctx, t - 1).Empty() && alt(t - 1) < v) {
    SwapDes(ctx, t - 1, t);
    --t;
  }
  // The opposite case, for an altitude lowered in place: changing 30000 to 15000 above 20000 and
  // 10000 moves it down one line.
  while (t + 1 < kDesLines && !Des(ctx, t + 1).Empty() && alt(t + 1) > v) {
    SwapDes(ctx, t, t + 1);
    ++t;
  }
  // Of two neighbours with the same altitude the upper line stays with its wind and the lower one
  // is removed, so no altitude appears twice.
  if (t > 0 && !Des(ctx, t - 1).Empty() && alt(t - 1) == v) {
    RemoveDesLine(ctx, t);
    --t;
  } else if (t + 1 < kDesLines && !Des(ctx, t + 1).Empty() && alt(t + 1) == v) {
    RemoveDesLine(ctx, t + 1);
  }
  // Set only after the moves and the merge, as the commits need the entry's final place.
  DesCur(ctx) = t;
  ev.SetInt(Des(ctx, n).Alt());
  SyncDes(ctx);
  return FIELD_CHECK_PASSED;
}

// ---- reserves, take-off, approach ----

bool Pounds() { return Ctx().host.lUnitLb == 1; }

// Shared by INIT B and FUEL PRED, which pass their own pair of fields. Time and fuel exclude each
// other: entering the time turns the fuel field to dashes and works out the fuel from it.
int32_t FinalTime(PlanContext& ctx, PlannerField time, PlannerField fuel, void* pValue) {
  DataField& ft = ctx.Field(time);
  double v = 0.0;
  if (!EntryValue(pValue, ft.lFormat).Double(v)) return FIELD_FORMAT_ERROR;
  // Written so that a NaN is refused as well.
  if (!(v >= 0.0 && v <= kFinalTimeMax)) return FIELD_OUT_OF_RANGE;
  ctx.plan.dFinalTime = v;
  Mark(ft, 1, FIELD_VALUE);
  Mark(ctx.Field(fuel), 0, FIELD_DASHES);
  // 30 minutes give 30 x 0.041 = 1.23 t. The plan keeps tonnes, and only the shown figure is
  // converted for a pilot using pounds.
  ctx.plan.dFinal = v * kFinalTPerMin;
  ctx.pv.dFinalShown = Pounds() ? ctx.plan.dFinal * kTonnesToLb : ctx.plan.dFinal;
  return FIELD_REDRAW_PAGE;
}

int32_t InitBFinalTime320(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  return FinalTime(ctx, PF_InitBFinalTime, PF_InitBFinal, pValue);
}

int32_t FuelPredFinalTime320(PlanContext& ctx, int32_t lOp, void* pValue) {
  const SManettes* m = Ctx().pManettes;
  // The FUEL PRED entry needs at least one engine running; without throttle data none counts as
  // running and the entry is refused.
  const bool bRunning = m && (m->lEngineRunning[0] != 0 || m->lEngineRunning[1] != 0);
  if (lOp != FIELD_OP_ENTER || !bRunning) return FIELD_NOT_ALLOWED;
  return FinalTime(ctx, PF_FuelPredFinalTime, PF_FuelPredFinal, pValue);
}

int32_t FlexTemp320(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_PerfTakeOffFlexTemp);
  int32_t& value = IntOf(f);
  const bool bSec = ctx.lPlan == 1;
  // The phase belongs to the active flight, so it blocks only the primary plan; the secondary can
  // be prepared at any time.
  if (!bSec && Phase() == 3) return FIELD_NOT_ALLOWED;
  if (lOp == FIELD_OP_ENTER) {
    int32_t v = 0;
    if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
    if (v < -99 || v > 99) return FIELD_OUT_OF_RANGE;
    value = v;
    ctx.plan.lFlexTemp = v;
    Mark(f, 1, FIELD_VALUE);
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR && f.lEntered == 1) {
    // Only the primary plan's temperature goes back to 0. In the secondary plan the stored number
    // stays and just the field state changes.
    if (!bSec) {
      value = 0;
      ctx.plan.lFlexTemp = 0;
    }
    Mark(f, 0, FIELD_BRACKETS);
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

// Gives the first destination leg, skipping empty slots, or -1 when the plan has none. The caller
// tests the leg it gets from At before using it.
int32_t DestIndex(const FPLN& p) {
  for (int32_t i = 0; i < Count(p); ++i)
    if (p.L[i] && p.L[i]->lType == pt::kDest) return i;
  return -1;
}

int32_t ApproachWindDir320(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& fd = ctx.Field(PF_PerfApproachWindDir);
  DataField& fs = ctx.Field(PF_PerfApproachWindSpd);
  FPLN& p = ctx.plan;
  EleFpln* dest = At(p, DestIndex(p));
  if (lOp == FIELD_OP_ENTER) {
    int32_t v = 0;
    if (!ReadInt(pValue, fd, v)) return FIELD_FORMAT_ERROR;
    if (v < 0 || v > 360) return FIELD_OUT_OF_RANGE;
    if (v == 360) v = 0;
    p.lApprWindDir = v;
    Mark(fd, 1, FIELD_VALUE);
    if (dest) {
      // The approach wind is magnetic and the leg wind true, so the variation is added: 120
      // entered with a variation of 5 gives 125 on the leg. VerRevWind does the reverse.
      dest->lWindDir = a320::Wrap360(v + p.dDestMagVar);
      dest->lLegWindEntered = 1;
    }
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR && fd.lState == FIELD_VALUE) {
    // Direction 0 is a real entry, north, so a missing direction needs -1.
    p.lApprWindDir = -1;
    p.lApprWindSpd = 0;
    Mark(fd, 0, FIELD_BRACKETS);
    Mark(fs, 0, FIELD_BRACKETS);
    // The destination leg took its wind from this field, so it loses direction, speed and flag
    // along with it.
    if (dest) {
      dest->lWindDir = dest->lWindSpd = 0;
      dest->lLegWindEntered = 0;
    }
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

// ---- VERT REV wind of the revised leg ----

int32_t VerRevWind(PlanContext& ctx, bool bDir, int32_t lOp, void* pValue) {
  SPlanner& rec = ctx.rec;
  FPLN& p = ctx.plan;
  DataField& fd = rec.Fields.df[ctx.lPlan == 1 ? PF_SecVerRevWindDir : PF_VerRevWindDir];
  DataField& fs = rec.Fields.df[ctx.lPlan == 1 ? PF_SecVerRevWindSpd : PF_VerRevWindSpd];
  EleFpln* leg = At(p, rec.lRevWpt);
  // The revised leg may be gone or its index outside the plan; nothing has been written at this
  // point.
  if (!leg) return FIELD_NOT_ALLOWED;
  const bool bDest = leg->lType == pt::kDest;
  if (lOp == FIELD_OP_ENTER) {
    DataField& f = bDir ? fd : fs;
    int32_t v = 0;
    if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
    // One body serves both fields, so the limit depends on which is entered: 360 for a direction,
    // 200 for a speed.
    if (v < 0 || v > (bDir ? 360 : 200)) return FIELD_OUT_OF_RANGE;
    if (bDir && v == 360) v = 0;
    IntOf(f) = v;
    f.lState = FIELD_VALUE;
    if (bDir) {
      leg->lWindDir = v;
      // The direction marks the leg wind as entered; the speed only adds its value.
      leg->lLegWindEntered = 1;
      // The destination's wind is also the approach wind, so PERF APPR is updated to agree with
      // the leg.
      if (bDest) {
        // the approach wind is magnetic: the destination's variation comes off
        p.lApprWindDir = a320::Wrap360(v - p.dDestMagVar);
        ctx.Field(PF_PerfApproachWindDir).lState = FIELD_VALUE;
      }
    } else {
      leg->lWindSpd = v;
      if (bDest) {
        p.lApprWindSpd = v;
        ctx.Field(PF_PerfApproachWindSpd).lState = FIELD_VALUE;
      }
    }
    return FIELD_REDRAW;
  }
  // The wind is cleared as a whole from the direction field, and only if one was entered. The
  // leg's numbers stay; the flag says whether they count, so the predictions have to be run again.
  if (bDir && lOp == FIELD_OP_CLEAR && leg->lLegWindEntered == 1) {
    leg->lLegWindEntered = 0;
    fd.lState = FIELD_STAR_BRACKETS;
    fs.lState = FIELD_BRACKETS;
    ForceNouvellesPreds(ctx.lPlan);
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

// ---- a module value of a plain range (F-PLN B, SEC INIT A, FUEL PRED 6R) ----

// Action 0 (bEnter) or 7 then 9: 0..lMax, a direction 360 stored as 0.
int32_t PlainValue(PlannerField id, bool bEnter, int32_t lMax, bool bDir, int32_t lState, int32_t lOp,
                   void* pValue) {
  DataField& f = Rec().Fields.df[id];
  // Fields with bEnter set take the value in a single ENTER and refuse a check; the others are
  // checked first and then committed.
  if (!bEnter && lOp == FIELD_OP_CHECK) return CheckRange(pValue, f, lMax);
  if (lOp != (bEnter ? FIELD_OP_ENTER : FIELD_OP_COMMIT)) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
  if (v < 0 || v > lMax) return FIELD_OUT_OF_RANGE;
  IntOf(f) = bDir && v == 360 ? 0 : v;
  // A negative lState leaves the field's state as it was.
  if (lState >= 0) f.lState = lState;
  return FIELD_REDRAW;
}

// ---- FUEL PRED ----

constexpr char kSourceFf[] = "FF";
constexpr char kSourceBoth[] = "FF+FQ";

// An entered fuel quantity becomes the plan's block fuel and the aircraft's fuel on board, both in
// tonnes, and switches the source to FF. CLEAR does not restore a quantity; it only sets the
// source back to FF+FQ.
int32_t FuelPredFob(int32_t lOp, void* pValue) {
  Context& c = Ctx();
  SPlanner& rec = Rec();
  DataField& f = rec.Fields.df[PF_FuelPredFob];
  char* szSource = rec.Fields.Values.FuelPredFobSource;
  constexpr size_t kSource = sizeof rec.Fields.Values.FuelPredFobSource;
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (!EntryValue(pValue, f.lFormat).Double(v)) return FIELD_FORMAT_ERROR;
    if (!(v >= 0.0 && v <= (Pounds() ? kFobMaxKlb : kFobMaxT))) return FIELD_OUT_OF_RANGE;
    FPLN& p = rec.PrimaryFPLN;
    const double t = Pounds() ? v * kLbToTonnes : v;
    p.dBlock = t;
    p.lBlockSet = 1;
    if (c.pModelAv) c.pModelAv->dFob = t;
    DataField& ci = rec.Fields.df[PF_InitACostIndex];
    // When no cost index is shown, the plan's own is used, or 0 if it is -1, and the pilot is
    // told: "USING COST INDEX 000". An index already shown is left alone.
    if (ci.lState != FIELD_VALUE) {
      if (p.lCostIndex == -1) p.lCostIndex = 0;
      ci.lState = FIELD_VALUE;
      // The text is 17 characters before the number, so 32 bytes hold even the longest int32_t.
      char sz[32];
      std::snprintf(sz, sizeof sz, "USING COST INDEX %03d", p.lCostIndex);
      SayToCaller(sz);
    }
    // Kept as typed, in the pilot's unit, unlike the block fuel above.
    rec.Fields.Pages.dFuelPredShown[4] = v;
    Mark(f, 1, FIELD_VALUE);
    CopyField(szSource, kSource, kSourceFf);
    // Called after the fuel and cost index are in place, so the new predictions start from them.
    ForceNouvellesPreds(0);  // which has MODELAV recompute the primary's speeds
    return FIELD_REDRAW_PAGE;
  }
  // Refused when the source is already FF+FQ, as there is nothing to take back.
  if (lOp == FIELD_OP_CLEAR && !FieldIs(szSource, kSource, kSourceBoth)) {
    CopyField(szSource, kSource, kSourceBoth);
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t FuelPredFobSource(int32_t lOp, void* pValue) {
  SPlanner& rec = Rec();
  DataField& f = rec.Fields.df[PF_FuelPredFobSource];
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, f.lFormat).Text(sz)) return FIELD_FORMAT_ERROR;
  // Length is tested before content, so "FF+FQ" is a format error, while "F" or "FX" is out of
  // range.
  if (std::strlen(sz) > 2) return FIELD_FORMAT_ERROR;
  if (std::strcmp(sz, "FF") != 0 && std::strcmp(sz, "FQ") != 0) return FIELD_OUT_OF_RANGE;
  CopyField(rec.Fields.Values.FuelPredFobSource, sz);
  f.lState = FIELD_VALUE;
  return FIELD_REDRAW;
}

int32_t FuelPredWindDir5R(int32_t lOp, void* pValue) {
  SPlanner& rec = Rec();
  FPLN& p = rec.PrimaryFPLN;
  A320State& st = Ctx().a320;
  DataField& f = Fp5RDir();
  switch (lOp) {
    case FIELD_OP_CHECK:
      if (Phase() >= 5) return FIELD_NOT_ALLOWED;
      return CheckRange(pValue, f, 360);
    case FIELD_OP_COMMIT: {
      int32_t v = 0;
      if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > 360) return FIELD_OUT_OF_RANGE;
      if (v == 360) v = 0;
      // The 5R wind and the current history line describe the same cruise wind, so an entry on one
      // page is written to the other. Both flags are set, making it the pilot's wind on that line.
      if (ValidLine(rec.Fields.Words.lHistCurLine, kHistLines)) {
        HistLine l = Hist(rec.Fields.Words.lHistCurLine);
        l.Dir() = v;
        l.dir.lEntered = l.spd.lEntered = 1;
        l.dir.lState = FIELD_VALUE;
        SyncHist();
      }
      rec.Fields.Values.FuelPredWindDir5R = v;
      f.lState = FIELD_VALUE;
      p.dCrzWindDir = v;
      p.lCrzWindEntered = 1;
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR: {
      if (p.lCrzWindEntered != 1 || st.lCrzWindFromHist != 1) return FIELD_NOT_ALLOWED;
      // Read before SyncHist below, which works the flag out again from the lines and may change
      // it.
      const bool bHist = p.lHistWindWord == 1;
      p.lCrzWindEntered = 0;
      st.lCrzWindFromHist = 0;
      int32_t d = 0, s = 0;
      if (ValidLine(rec.Fields.Words.lHistCurLine, kHistLines)) {
        HistLine l = Hist(rec.Fields.Words.lHistCurLine);
        // The flags must drop before the search: FindEnteredWindLevels gives an entered line at
        // the cruise level its own wind, so the cleared entry would otherwise come straight back.
        l.dir.lEntered = l.spd.lEntered = 0;
        RefindCurrent(rec.Fields.Words.lHistCurLine);
        d = l.Dir();
        s = l.Spd();
        SyncHist();
      }
      if (bHist) {
        p.dCrzWindDir = d;
        p.dCrzWindSpd = s;
      } else {
        rec.Fields.Values.FuelPredWindDir5R = rec.Fields.Values.FuelPredWindSpd5R = 0;
      }
      ForceNouvellesPreds(0);
      return FIELD_CHECK_PASSED;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t FuelPredWindSpd5R(int32_t lOp, void* pValue) {
  SPlanner& rec = Rec();
  FPLN& p = rec.PrimaryFPLN;
  A320State& st = Ctx().a320;
  DataField& f = Fp5RSpd();
  if (lOp == FIELD_OP_CHECK) return CheckRange(pValue, f, 200);
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(pValue, f, v)) return FIELD_FORMAT_ERROR;
  if (v < 0 || v > 200) return FIELD_OUT_OF_RANGE;
  if (ValidLine(rec.Fields.Words.lHistCurLine, kHistLines)) {
    HistLine l = Hist(rec.Fields.Words.lHistCurLine);
    l.Spd() = v;
    l.dir.lEntered = l.spd.lEntered = 1;
    l.spd.lState = FIELD_VALUE;
    // The direction was committed to the line before, so the speed commit can hand the plan the
    // complete wind.
    p.dCrzWindDir = l.Dir();
    p.dCrzWindSpd = v;
    p.lCrzWindEntered = 1;
    SyncHist();
  }
  rec.Fields.Values.FuelPredWindSpd5R = v;
  f.lState = FIELD_VALUE;
  st.lCrzWindFromHist = 1;
  return FIELD_REDRAW;
}

}  // namespace

// Order matters: the state and page words are reset first, then the lines, and the plan's copy is
// made last. rec must be the record Rec() gives, since SyncHist works on that one.
void InitHistWind320(SPlanner& rec) {
  Ctx().a320 = A320State{};
  rec.Fields.Words = A320PageWords{};
  rec.Fields.Words.lHistShown = 1;
  ResetHistWindLines(rec);
  SyncHist();
}

}  // namespace planner

using planner::Ctx;

// Finds the wind for line c: its own if entered at the cruise level, else one interpolated between
// the nearest entered lines on either side, else the single entered neighbour's. Returns 1 when a
// wind was found and 0 otherwise.
int32_t FindEnteredWindLevels(int32_t c, int32_t* plDir, int32_t* plSpd) {
  using namespace planner;
  int32_t d = 0, s = 0, r = 0;
  if (ValidLine(c, kHistLines)) {
    const FPLN& p = Rec().PrimaryFPLN;
    HistLine l = Hist(c);
    if (l.Fl() == p.lCrzFl && l.Entered()) {
      d = l.Dir();
      s = l.Spd();
      r = l.dir.lState == FIELD_VALUE ? 1 : 0;
    } else {
      // Each search runs outwards from c and stops at the first entered line, so the closest level
      // on each side is used.
      int32_t lo = -1, hi = -1;
      for (int32_t i = c - 1; i >= 0 && lo < 0; --i)
        if (Hist(i).Entered() && Hist(i).Fl() > 0) lo = i;
      for (int32_t i = c + 1; i < kHistLines && hi < 0; ++i)
        if (Hist(i).Entered() && Hist(i).Fl() > 0) hi = i;
      if (lo >= 0 && hi >= 0) {
        HistLine a = Hist(lo), b = Hist(hi);
        const int32_t span = b.Fl() - a.Fl();
        // For FL300 between FL250 with 45 kt and FL350 with 60 kt, f is 50 / 100 = 0.5 and the
        // speed 52.5, cut to 52. Two lines at the same level would divide by zero, so f is then 0
        // and the first line's wind is used.
        const double f = span != 0 ? static_cast<double>(l.Fl() - a.Fl()) / span : 0.0;
        s = static_cast<int32_t>(a.Spd() + (b.Spd() - a.Spd()) * f);
        d = a320::Wrap360(a320::WindDirBetween(a.Dir(), b.Dir(), f));
        r = 1;
      } else if (lo >= 0 || hi >= 0) {
        // With entered winds on one side only there is no slope to follow, so the nearest one is
        // taken unchanged.
        HistLine a = Hist(lo >= 0 ? lo : hi);
        d = a.Dir();
        s = a.Spd();
        r = 1;
      }
    }
  }
  // Either pointer may be null. When nothing was found the outputs are set to 0, so callers need
  // not prepare them.
  if (plDir) *plDir = d;
  if (plSpd) *plSpd = s;
  return r;
}

// Moves the current line of HISTORY WIND to the plan's cruise level. It drops the former current
// line, finds or inserts the line for the new level, derives its wind and passes that to the
// cruise wind and the plan.
void MajHistWind() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  int32_t& cur = rec.Fields.Words.lHistCurLine;
  if (ValidLine(cur, kHistLines)) {
    HistLine l = Hist(cur);
    const int32_t fl = l.Fl();
    // A line at FL 50, 150 or 250 without an entered wind stays in the list and only loses its
    // derived wind; any other former current line is removed.
    if ((fl == 50 || fl == 150 || fl == 250) && !l.Entered()) {
      l.Dir() = l.Spd() = 0;
      l.dir.lState = l.spd.lState = FIELD_BRACKETS;
    } else {
      RemoveHistLine(cur);
    }
    if (c.a320.lCrzWindFromHist == 1) ClearCrzWind(FIELD_DASHES_FIXED);
  }
  // Set before the early return, so that without a cruise level no old index stays in use.
  cur = -1;
  if (rec.Fields.df[PF_InitACrzFl].lState == FIELD_BOXES || p.lCrzFl <= 0) {
    SyncHist();
    return;
  }
  const int32_t crz = p.lCrzFl;
  // The lines rise in level and end at the first free one. With 50, 150 and 250 listed, a cruise
  // level of 200 goes in at index 2, before 250, and 350 takes the free place at index 3.
  for (int32_t i = 0; i < kHistLines && cur < 0; ++i) {
    HistLine l = Hist(i);
    if (l.Fl() == -1) {
      InsertHistLine(i, crz);
      cur = i;
    } else if (l.Fl() == crz) {
      // A line already at this level is reused, which keeps a wind the pilot entered there.
      cur = i;
    } else if (l.Fl() > crz) {
      InsertHistLine(i, crz);
      cur = i;
    }
  }
  if (cur < 0) {  // above every line of a full list: the last line gives way
    cur = kHistLines - 1;
    // At the last index no line moves down; the line is simply rewritten for the cruise level.
    InsertHistLine(cur, crz);
  }
  HistLine l = Hist(cur);
  int32_t d = 0, s = 0;
  // The search needs the new line in its place, since the neighbours are found by position.
  const bool bFound = FindEnteredWindLevels(cur, &d, &s) == 1;
  l.Dir() = d;
  l.Spd() = s;
  l.dir.lState = l.spd.lState = bFound ? FIELD_VALUE : FIELD_BRACKETS;
  l.fl.lState = FIELD_VALUE;
  if (bFound) {
    SetCrzWind(d, s);
  } else {
    // Unlike the clearing above, this one shows 0/0 as a value, because a cruise level now exists.
    ClearCrzWind(FIELD_VALUE);
  }
  Fp5RDir().lState = Fp5RSpd().lState = FIELD_VALUE;
  SyncHist();
}

// Makes the direction and speed handlers of one history line; n is the number in the name,
// starting at 1, and the index passed on is n - 1.
#define PX_HIST(n)                                                                                 \
  int32_t OnHistWindDir##n##_320(int32_t lOp, void* v) { return planner::HistWindDir(n - 1, lOp, v); } \
  int32_t OnHistWindSpd##n##_320(int32_t lOp, void* v) { return planner::HistWindSpd(n - 1, lOp, v); }
PX_HIST(1)
PX_HIST(2)
PX_HIST(3)
PX_HIST(4)
PX_HIST(5)
#undef PX_HIST

namespace planner {
namespace {
// OnPlan takes a handler with no place for a line number, so the line is fixed as a template
// argument.
template <int32_t n>
int32_t DesDirAt(PlanContext& ctx, int32_t lOp, void* v) { return DesWindDir(ctx, n, lOp, v); }
template <int32_t n>
int32_t DesAltAt(PlanContext& ctx, int32_t lOp, void* v) { return DesWindAlt(ctx, n, lOp, v); }
int32_t VerRevDir(PlanContext& ctx, int32_t lOp, void* v) { return VerRevWind(ctx, true, lOp, v); }
int32_t VerRevSpd(PlanContext& ctx, int32_t lOp, void* v) { return VerRevWind(ctx, false, lOp, v); }
}  // namespace
}  // namespace planner

// Makes four handlers for a forecast line, direction and altitude for each plan. The last argument
// of OnPlan picks the plan: 0 for the primary, 1 for the secondary.
#define PX_DES(n)                                                                                          \
  int32_t OnDesWindDir##n##_320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesDirAt<n - 1>, 0>(lOp, v); } \
  int32_t OnSecDesWindDir##n##_320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesDirAt<n - 1>, 1>(lOp, v); } \
  int32_t OnDesWindAlt##n##_320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesAltAt<n - 1>, 0>(lOp, v); } \
  int32_t OnSecDesWindAlt##n##_320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesAltAt<n - 1>, 1>(lOp, v); }
PX_DES(1)
PX_DES(2)
PX_DES(3)
PX_DES(4)
#undef PX_DES

int32_t OnDesWindSpd320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesWindSpd, 0>(lOp, v); }
int32_t OnSecDesWindSpd320(int32_t lOp, void* v) { return planner::OnPlan<planner::DesWindSpd, 1>(lOp, v); }

int32_t OnInitBFinalTime320(int32_t lOp, void* v) { return planner::OnPlan<planner::InitBFinalTime320, 0>(lOp, v); }
int32_t OnSecInitBFinalTime320(int32_t lOp, void* v) { return planner::OnPlan<planner::InitBFinalTime320, 1>(lOp, v); }
int32_t OnFuelPredFinalTime320(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredFinalTime320, 0>(lOp, v); }
int32_t OnPerfTakeOffFlexTemp320(int32_t lOp, void* v) { return planner::OnPlan<planner::FlexTemp320, 0>(lOp, v); }
int32_t OnSecPerfTakeOffFlexTemp320(int32_t lOp, void* v) { return planner::OnPlan<planner::FlexTemp320, 1>(lOp, v); }
int32_t OnPerfApproachWindDir320(int32_t lOp, void* v) { return planner::OnPlan<planner::ApproachWindDir320, 0>(lOp, v); }
int32_t OnSecPerfApproachWindDir320(int32_t lOp, void* v) { return planner::OnPlan<planner::ApproachWindDir320, 1>(lOp, v); }
int32_t OnVerRevWindDir(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevDir, 0>(lOp, v); }
int32_t OnSecVerRevWindDir(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevDir, 1>(lOp, v); }
int32_t OnVerRevWindSpd(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpd, 0>(lOp, v); }
int32_t OnSecVerRevWindSpd(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpd, 1>(lOp, v); }

// The F-PLN B fields take one ENTER and keep their field state, as the -1 asks.
int32_t OnFplnBWindDir(int32_t lOp, void* v) { return planner::PlainValue(PF_FplnBWindDir, true, 360, true, -1, lOp, v); }
int32_t OnFplnBWindSpd(int32_t lOp, void* v) { return planner::PlainValue(PF_FplnBWindSpd, true, 200, false, -1, lOp, v); }
// The SEC INIT A wind is checked and then committed, again without a change of state.
int32_t OnSecInitAWindDir(int32_t lOp, void* v) { return planner::PlainValue(PF_SecInitAWindDir, false, 360, true, -1, lOp, v); }
int32_t OnSecInitAWindSpd(int32_t lOp, void* v) { return planner::PlainValue(PF_SecInitAWindSpd, false, 200, false, -1, lOp, v); }
// Checked and committed as well, but a commit also sets the field to FIELD_VALUE.
int32_t OnFuelPredWindDir6R(int32_t lOp, void* v) {
  return planner::PlainValue(PF_FuelPredWindDir6R, false, 360, true, FIELD_VALUE, lOp, v);
}
int32_t OnFuelPredWindSpd6R(int32_t lOp, void* v) {
  return planner::PlainValue(PF_FuelPredWindSpd6R, false, 200, false, FIELD_VALUE, lOp, v);
}
// The remaining FUEL PRED handlers work on the primary plan's record directly, so they need no
// plan context.
int32_t OnFuelPredFob(int32_t lOp, void* v) { return planner::FuelPredFob(lOp, v); }
int32_t OnFuelPredFobSource(int32_t lOp, void* v) { return planner::FuelPredFobSource(lOp, v); }
int32_t OnFuelPredWindDir5R(int32_t lOp, void* v) { return planner::FuelPredWindDir5R(lOp, v); }
int32_t OnFuelPredWindSpd5R(int32_t lOp, void* v) { return planner::FuelPredWindSpd5R(lOp, v); }
