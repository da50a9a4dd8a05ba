// PERF fields of a plan (TAKE OFF, CLB, CRZ, DES, APPR, GO AROUND), the
// take-off and approach resets after a new origin or destination, and the
// clearing of the take-off speeds. Each handler works over a plan context;
// the primary's names, and the secondary twins that behave the same, bind
// it at the end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"
#include "planner/perfinit.h"

namespace planner {
namespace {

namespace pt = planner_traits;

constexpr int32_t kAltMax = pt::kAltBoundFt;  // ft: every altitude bound
// ReadAlt serves THR RED, ACC and ENG OUT ACC alike, so this minimum height holds for all three
// fields, not for THR RED alone.
constexpr int32_t kThrRedMinAbove = 400;    // ft above the airport
constexpr int32_t kDefaultAbove = 1500;     // ft above the airport
// The extra 5 turns the cut to 10 ft in DefaultAlt into a rounding: a runway at 433 ft gives 1938,
// cut to 1930, and one at 437 ft gives 1942, cut to 1940.
constexpr int32_t kRwyDefaultAbove = 1505;  // ft above the runway, before the cut to 10 ft
constexpr int32_t kVSpeedMin = 100, kVSpeedMax = 330;  // kt
constexpr int32_t kFlapsMax = 3;
constexpr double kThsMin = -5.0, kThsMax = 7.0;
constexpr double kFtPerM = 3.280839895013123;
constexpr double kMPerFt = 0.3048;
constexpr int32_t kTempMax = 99;            // deg C, either way
[[maybe_unused]] constexpr int32_t kDerateLevels = 8;
constexpr int32_t kDerateRefusedLoad = 4;   // from this level an unknown derate is out of range
constexpr double kSelSpdMin = 100.0, kClbSelSpdMax = pt::kClbSelSpdMax, kCrzSelSpdMax = 330.0, kDesSpdMax = 340.0;
constexpr double kCrzMachMin = 0.15, kCrzMachMax = 0.86;
constexpr double kDesMachMin = 0.15, kDesMachMax = 0.8;
constexpr int32_t kCabinRateMin = -999, kCabinRateMax = pt::kCabinRateMax, kCabinRateDefault = pt::kCabinRateDefault;
// The two ranges do not overlap, so the number itself tells the unit and no unit flag is needed:
// 1013 falls in the first, 29.92 in the second.
constexpr double kQnhHpaMin = 950.0, kQnhHpaMax = 1050.0, kQnhInHgMin = 28.06, kQnhInHgMax = 49.9;
constexpr int32_t kMdaAbove = 5000;         // ft above the destination
constexpr int32_t kDhMax = 700;
constexpr int32_t kDhDigitsMax = 3;
// Both markers lie below 0, and a typed DH is digits within 0 to 700, so no entered height can be
// mistaken for them. kDhNo goes with the typed text NO, kDhCleared with a DH erased by CLR or by
// an MDA entry.
constexpr int32_t kDhNo = -1, kDhCleared = -2;
[[maybe_unused]] constexpr int32_t kWindDirMax = 360;
constexpr int32_t kWindSpdMax = 200;
constexpr double kVappMin = 100.0, kVappMax = 350.0;
constexpr int32_t kWindLevelsScanned = 5;   // the APPR wind lies in the first five descent levels
[[maybe_unused]] constexpr int32_t kDesLevels = 6;
constexpr char kDhNoText[] = "NO";

// Phase 0 is reported while no STEERER is bound.
int32_t Phase() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->lPhase : 0;
}

// Tests the display state alone and ignores lEntered, so a computed or database default counts as
// shown just like a pilot's entry.
bool Shown(const DataField& f) { return f.lState == FIELD_VALUE; }

// The secondary plan is not flown: its take-off data stays open in the
// take-off phase, nothing of it reaches STEERER, and it posts neither CHECK
// TAKE OFF DATA nor takes ENTER DEST DATA away.
bool Secondary(const PlanContext& ctx) { return ctx.lPlan == 1; }
// FLEX TEMP, FLAPS and TO SHIFT ask this before they look at the operation, so in the take-off
// phase the primary refuses CLR and CHECK as well as an entry.
bool TakeOffLocked(const PlanContext& ctx) { return !Secondary(ctx) && Phase() == PHASE_TAKE_OFF; }
// Integer arithmetic that rounds halves up for v of 0 or more: 1234 becomes 1239 / 10 * 10 = 1230,
// and 1235 becomes 1240.
int32_t Round10(int32_t v) { return (v + 5) / 10 * 10; }
// Two different markers stand for no elevation, so both have to be tested; 0 is a known elevation
// at sea level.
bool ElevKnown(int32_t e) { return e != -1 && e != kElevNone; }

// The text is read in the field's own format. Use v only when the result is true.
bool ReadInt(const PlanContext& ctx, PlannerField id, void* pValue, int32_t& v) {
  return EntryValue(pValue, ctx.Field(id).lFormat).Int(v);
}
bool ReadDbl(const PlanContext& ctx, PlannerField id, void* pValue, double& v) {
  return EntryValue(pValue, ctx.Field(id).lFormat).Double(v);
}

// ---- THR RED / ACC / ENG OUT ACC, take-off and go-around alike ----

struct AltSet {
  // These are references into the plan, so assigning through a const AltSet& still writes the
  // plan. A set is built for one call from the context and must not outlive that context's plan.
  int32_t& thrRed;
  int32_t& acc;
  int32_t& engOutAcc;
  PlannerField thrRedId, accId, engOutId;
  int32_t lElev;       // airport elevation, ft (-1 or kElevNone: none)
  int32_t lRwyElev;    // runway elevation when a runway is chosen
  bool bRwy;
};

// ProcRwy[0] is the departure side, and a runway counts as chosen when its name is not empty.
// GoAroundSet binds the same shape to the destination with ProcRwy[1], which lets ThrRed, Acc and
// EngOutAcc serve both pages.
AltSet TakeOffSet(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  return AltSet{p.lThrRed, p.lAcc, p.lEngOutAcc, PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc,
                PF_PerfTakeOffEngOutAcc, p.lFromElev, p.ProcRwy[0].lThreshElev, p.ProcRwy[0].szRwy[0] != 0};
}

AltSet GoAroundSet(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  return AltSet{p.lGaThrRed, p.lGaAcc, p.lGaEngOutAcc, PF_PerfGoAroundThrRed, PF_PerfGoAroundAcc,
                PF_PerfGoAroundEngOutAcc, p.lDestElev, p.ProcRwy[1].lThreshElev, p.ProcRwy[1].szRwy[0] != 0};
}

// The default altitude (-1 with no elevation known) and the state it shows in.
int32_t DefaultAlt(const AltSet& s, int32_t& lState) {
  lState = FIELD_VALUE;
  // The runway's threshold goes before the airport's elevation. A runway at 364 ft gives 1869 cut
  // to 1860, while an airport at 364 ft with no runway chosen gives 1864, which is not cut to 10
  // ft.
  if (s.bRwy) return (s.lRwyElev + kRwyDefaultAbove) / 10 * 10;
  if (ElevKnown(s.lElev)) return s.lElev + kDefaultAbove;
  lState = FIELD_BRACKETS;
  return -1;
}

// An unknown elevation counts as sea level here, so that the lowest accepted altitude is then 400
// ft.
int32_t ElevFloor(const AltSet& s) { return ElevKnown(s.lElev) ? s.lElev : 0; }

// Writes the altitude through the reference and the matching state through DefaultAlt's out
// parameter. With lEntered at 0 the value counts as computed, which is what lets ThrRed and Acc
// move it later to fit an entry.
void SetDefault(PlanContext& ctx, int32_t& value, PlannerField id, const AltSet& s) {
  DataField& f = ctx.Field(id);
  value = DefaultAlt(s, f.lState);
  f.lEntered = 0;
}

// Drops the pilot's entries as well as the old defaults. The elevation and runway of the new
// airport must be in the plan before the set is built.
void ResetAltSet(PlanContext& ctx, const AltSet& s) {
  SetDefault(ctx, s.thrRed, s.thrRedId, s);
  SetDefault(ctx, s.acc, s.accId, s);
  SetDefault(ctx, s.engOutAcc, s.engOutId, s);
}

// The entry within elevation + 400 .. 41000, cut to 10 ft: FIELD_REDRAW or 3.
int32_t ReadAlt(PlanContext& ctx, PlannerField id, void* pValue, const AltSet& s, int32_t& v) {
  if (!ReadInt(ctx, id, pValue, v)) return FIELD_FORMAT_ERROR;
  // The typed number is tested before the rounding. With an airport at 364 ft the minimum is 764:
  // 763 is refused, while 764 passes and is stored as 760.
  if (v < ElevFloor(s) + kThrRedMinAbove || v > kAltMax) return FIELD_OUT_OF_RANGE;
  v = Round10(v);
  return FIELD_REDRAW;
}

// lEntered marks the value as the pilot's. Several CLR branches test it to see whether there is
// something to undo, and ThrRed and Acc test it before they overwrite each other's altitude.
void Entered(DataField& f) {
  f.lEntered = 1;
  f.lState = FIELD_VALUE;
}

// Keeps THR RED at or below ACC. When both are typed as one entry, the CHECK calls run first and
// pass word through ctx.vars: this CHECK leaves a positive mark and the altitude, Acc's CHECK
// compares the two and turns the mark negative if they agree, and this ENTER reads the negative
// mark. For a lone entry the stored ACC is the bound.
int32_t ThrRed(PlanContext& ctx, int32_t lOp, void* pValue, const AltSet& s) {
  DataField& thr = ctx.Field(s.thrRedId);
  DataField& acc = ctx.Field(s.accId);
  if (lOp == FIELD_OP_CLEAR) {
    // THR RED and ACC are cleared together: an entry in either one is enough, and both return to
    // their defaults. Acc has no CLR branch of its own.
    if (thr.lEntered != 1 && acc.lEntered != 1) return FIELD_NOT_ALLOWED;
    SetDefault(ctx, s.thrRed, s.thrRedId, s);
    SetDefault(ctx, s.acc, s.accId, s);
    return FIELD_REDRAW_NEXT;
  }
  int32_t v = 0;
  if (lOp == FIELD_OP_CHECK) {
    const int32_t r = ReadAlt(ctx, s.thrRedId, pValue, s, v);
    // The mark is the field id plus 1, so that 0 can mean no checked THR RED whatever the id, and
    // so that a THR RED of the take-off page does not pair with an ACC of the go-around page. A
    // failed check leaves 0.
    ctx.vars.lThrRedChecked = r == FIELD_REDRAW ? s.thrRedId + 1 : 0;
    ctx.vars.lThrRedPending = v;
    return PartTried(r);
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  // an ACC checked beside it in the same entry is stored next: the entered
  // ACC it replaces does not bound this THR RED
  const bool bAccFollows = ctx.vars.lThrRedChecked == -(s.thrRedId + 1);
  // The mark serves one entry. It is erased before the text is read, so that a refused entry does
  // not leave it behind to lift the ACC bound for a later THR RED typed alone.
  ctx.vars.lThrRedChecked = 0;
  if (const int32_t r = ReadAlt(ctx, s.thrRedId, pValue, s, v); r != FIELD_REDRAW) return r;
  // An entered ACC refuses a higher THR RED, but a default one is raised to it: with ACC at its
  // default 1500, THR RED 2000 sets both to 2000. The ACC keeps lEntered at 0, so it can still be
  // moved. With no ACC known it holds -1, so any accepted THR RED of 0 or more fills it in too.
  if (v > s.acc && !bAccFollows) {
    if (acc.lEntered == 1) return FIELD_OUT_OF_RANGE;
    s.acc = v;
    acc.lState = FIELD_VALUE;
  }
  s.thrRed = v;
  Entered(thr);
  return FIELD_REDRAW_NEXT;
}

// The other half of the THR RED/ACC pair. CHECK settles whether the two typed altitudes agree,
// while ENTER works against the THR RED in the plan, which may have to follow the new ACC.
int32_t Acc(PlanContext& ctx, int32_t lOp, void* pValue, const AltSet& s) {
  DataField& thr = ctx.Field(s.thrRedId);
  int32_t v = 0;
  if (lOp == FIELD_OP_CHECK) {
    // With the THR RED typed in the same entry, that THR RED is the one
    // the ACC must not lie below: once entered, it is not lowered.
    const bool bPair = ctx.vars.lThrRedChecked == s.thrRedId + 1;
    // Taken off before the ACC is read, so that a refused pair leaves no mark; it is set again,
    // negative, when the pair holds.
    ctx.vars.lThrRedChecked = 0;
    int32_t r = ReadAlt(ctx, s.accId, pValue, s, v);
    // Both altitudes are already rounded to 10 ft here. 1504 with 1500 passes as 1500 and 1500,
    // while 2000 with 1800 is refused before either part is stored.
    if (r == FIELD_REDRAW && bPair && v < ctx.vars.lThrRedPending) r = FIELD_OUT_OF_RANGE;
    // the pair holds together: its THR RED is stored against this ACC
    if (r == FIELD_REDRAW && bPair) ctx.vars.lThrRedChecked = -(s.thrRedId + 1);
    return PartTried(r);
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (const int32_t r = ReadAlt(ctx, s.accId, pValue, s, v); r != FIELD_REDRAW) return r;
  // An unknown THR RED holds -1 and is not below any ACC of 0 or more, so it stays as it is. An
  // entered THR RED above the new ACC refuses it; a default one is lowered instead.
  if (v < s.thrRed) {
    if (thr.lEntered == 1) return FIELD_OUT_OF_RANGE;
    // the lowered THR RED stays at or below the default height above the airport
    const int32_t lCap = ElevFloor(s) + kDefaultAbove;
    // With the airport at 364 ft the cap is 1864. If the runway at 400 ft gave a default THR RED
    // of 1900, an ACC of 1870 lowers it to 1864 and an ACC of 1800 lowers it to 1800.
    s.thrRed = v < lCap ? v : lCap;
    thr.lState = FIELD_VALUE;
  }
  s.acc = v;
  Entered(ctx.Field(s.accId));
  return FIELD_REDRAW_PAGE;
}

// Bounded by ReadAlt alone: this altitude is not compared with THR RED or ACC, and its CLR leaves
// those two as they are.
int32_t EngOutAcc(PlanContext& ctx, int32_t lOp, void* pValue, const AltSet& s) {
  DataField& f = ctx.Field(s.engOutId);
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
    SetDefault(ctx, s.engOutAcc, s.engOutId, s);
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (const int32_t r = ReadAlt(ctx, s.engOutId, pValue, s, v); r != FIELD_REDRAW) return r;
  s.engOutAcc = v;
  Entered(f);
  return FIELD_REDRAW;
}

// ---- TAKE OFF ----

bool SpeedsShown(const PlanContext& ctx) {
  return Shown(ctx.Field(PF_PerfTakeOffV1)) || Shown(ctx.Field(PF_PerfTakeOffVr)) ||
         Shown(ctx.Field(PF_PerfTakeOffV2));
}

// Asks for a check when other take-off data changes under V speeds that are already displayed.
// With no speed shown there is nothing to recheck, so no message is posted.
void CheckTakeOffData(const PlanContext& ctx) {
  if (!Secondary(ctx) && SpeedsShown(ctx)) RepostMessage(MCDU_MSG_CHECK_TAKE_OFF_DATA);
}

// Shared by V1, VR and V2. The two ends of the range are refused differently: 340 is out of range,
// but 95 is a format error. CLR is not allowed here; ClrTakeOffSpeeds is what erases the speeds.
int32_t VSpeed(PlanContext& ctx, int32_t lOp, void* pValue, PlannerField id, int32_t& speed) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, id, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v > kVSpeedMax) return FIELD_OUT_OF_RANGE;
  if (v < kVSpeedMin) return FIELD_FORMAT_ERROR;
  speed = v;
  Entered(ctx.Field(id));
  return FIELD_REDRAW;
}

// CLR can work in two steps. The first takes back the pilot's entry and restores the database
// altitude lDb, where -1 means none and gives brackets. If bClearShown is set, a further CLR on a
// shown altitude erases that one as well.
int32_t TransAlt(PlanContext& ctx, int32_t lOp, void* pValue, PlannerField id, int32_t& alt, int32_t lDb,
                 bool bClearShown) {
  DataField& f = ctx.Field(id);
  if (lOp == FIELD_OP_ENTER) {
    int32_t v = 0;
    if (!ReadInt(ctx, id, pValue, v)) return FIELD_FORMAT_ERROR;
    if (v < 0 || v > kAltMax) return FIELD_OUT_OF_RANGE;
    alt = Round10(v);
    Entered(f);
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  if (f.lEntered == 1) {
    alt = lDb;
    f.lEntered = 0;
    f.lState = lDb == -1 ? FIELD_BRACKETS : FIELD_VALUE;
    return FIELD_REDRAW;
  }
  if (bClearShown && Shown(f)) {
    alt = -1;
    f.lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

// 1 when every character of s is a digit or a sign, and s is not empty.
bool DigitsOrSigns(const char* s) {
  // A first filter that also keeps out the leading blanks strtol would skip. It looks at
  // characters, not at their order, so 1-2 and +-5 pass here and are refused by WholeNumber.
  if (!*s) return false;
  for (; *s; ++s)
    if (!((*s >= '0' && *s <= '9') || *s == '+' || *s == '-')) return false;
  return true;
}

// A whole number made of the full text, or false.
bool WholeNumber(const char* s, int32_t& v) {
  char* end = nullptr;
  const long n = std::strtol(s, &end, 10);
  // The range is tested on the long before the cast to 32 bits. It also catches overflow, as
  // strtol then returns the largest or smallest long. The end pointer refuses text with no number
  // (+-5) or with something after it (1-2).
  if (end == s || *end != '\0' || n < -100000 || n > 100000) return false;
  v = static_cast<int32_t>(n);
  return true;
}

// 1 when lLevel is one of the host's derated take-off levels (the list ends at the first 0).
bool IsDerateLevel(int32_t lLevel) {
#ifndef FMGS_EDITION_A320
  const HostRecord* h = Ctx().pHost;
  if (!h) return false;
  // The 0 that ends the list is not itself compared, so level 0 does not match and an entry such
  // as D00 is refused. The index bound covers a list with no 0 in it.
  for (int32_t i = 0; i < kDerateLevels && h->sDeratedLevel[i] != 0; ++i)
    if (h->sDeratedLevel[i] == lLevel) return true;
#else
  (void)lLevel;
#endif
  return false;
}

// Chooses which syntax PerfTakeOffFlexTemp takes: 0 means a bare temperature, anything else
// demands an F or D prefix. In the A320 edition it is 0, so the prefixed forms are not reached
// there.
int32_t DeratedTo() {
#ifndef FMGS_EDITION_A320
  return Ctx().pHost ? Ctx().pHost->lDeratedTo : 0;
#else
  return 0;
#endif
}

// ---- APPR ----

#ifndef FMGS_EDITION_A320  // the DESCENT WIND levels: A330/A340 fields
constexpr PlannerField kDesDir[kDesLevels] = {PF_DesWindDir1, PF_DesWindDir2, PF_DesWindDir3,
                                              PF_DesWindDir4, PF_DesWindDir5, PF_DesWindDir6};
constexpr PlannerField kDesSpd[kDesLevels] = {PF_DesWindSpd1, PF_DesWindSpd2, PF_DesWindSpd3,
                                              PF_DesWindSpd4, PF_DesWindSpd5, PF_DesWindSpd6};
constexpr PlannerField kDesAlt[kDesLevels] = {PF_DesWindAlt1, PF_DesWindAlt2, PF_DesWindAlt3,
                                              PF_DesWindAlt4, PF_DesWindAlt5, PF_DesWindAlt6};

// Altitude -1 marks a free level. Altitude 0 counts as used: it is the level that carries the
// approach wind.
bool LevelUsed(const WindLevel& w) { return w.lAlt != -1; }

// Descent level `from` moves into level `to`, with its page descriptors.
void MoveLevel(PlanContext& ctx, int32_t from, int32_t to) {
  // The wind and its three page descriptors must move together, or the page would show the old
  // state for the new level. The source is left as it was, so the caller has to empty or overwrite
  // it, and a shift towards higher levels has to start with the highest one.
  ctx.plan.DesWind[to] = ctx.plan.DesWind[from];
  for (const PlannerField* ids : {kDesDir, kDesSpd, kDesAlt}) {
    DataField& t = ctx.Field(ids[to]);
    const DataField& f = ctx.Field(ids[from]);
    t.lEntered = f.lEntered;
    t.lState = f.lState;
  }
}

#endif
[[maybe_unused]] void EmptyLevel(WindLevel& w) { w = WindLevel{-1, -1, -1, 0}; }

// An alternate field that reads NONE counts as no alternate, just like an empty one.
[[maybe_unused]] bool HasAlternate(const FPLN& p) { return p.szAltn[0] != '\0' && !FieldIs(p.szAltn, "NONE"); }

// ENTER DEST DATA goes once QNH, TEMP and wind direction all show values.
void DestDataComplete(const PlanContext& ctx) {
  if (Secondary(ctx)) return;
  if (Shown(ctx.Field(PF_PerfApproachQnh)) && Shown(ctx.Field(PF_PerfApproachTemp)) &&
      Shown(ctx.Field(PF_PerfApproachWindDir)))
    RemoveMessageRedraw(MCDU_MSG_ENTER_DEST_DATA, 1);
}

}  // namespace

// ---- TAKE OFF ----

int32_t PerfTakeOffV1(PlanContext& ctx, int32_t lOp, void* pValue) {
  return VSpeed(ctx, lOp, pValue, PF_PerfTakeOffV1, ctx.plan.lV1);
}

int32_t PerfTakeOffVr(PlanContext& ctx, int32_t lOp, void* pValue) {
  return VSpeed(ctx, lOp, pValue, PF_PerfTakeOffVr, ctx.plan.lVr);
}

int32_t PerfTakeOffV2(PlanContext& ctx, int32_t lOp, void* pValue) {
  // VSpeed has to run first: it writes lV2, and only an accepted entry goes on to call the STEERER
  // service.
  const int32_t r = VSpeed(ctx, lOp, pValue, PF_PerfTakeOffV2, ctx.plan.lV2);
  // STEERER reads the speed from the plan's lV2
  if (r == FIELD_REDRAW && !Secondary(ctx))
    if (SSteerer* s = Ctx().pSteerer; s && s->Services.SetManagedSpeed) s->Services.SetManagedSpeed();
  return r;
}

// The last argument lets a CLR erase a database altitude too. An entered 5000 over a database 6000
// goes to 6000 on the first CLR and to brackets on the second.
int32_t PerfTakeOffTransAlt(PlanContext& ctx, int32_t lOp, void* pValue) {
  return TransAlt(ctx, lOp, pValue, PF_PerfTakeOffTransAlt, ctx.plan.lTransAlt, ctx.plan.lTransAltDb, true);
}

int32_t PerfTakeOffThrRed(PlanContext& ctx, int32_t lOp, void* pValue) {
  return ThrRed(ctx, lOp, pValue, TakeOffSet(ctx));
}
int32_t PerfTakeOffAcc(PlanContext& ctx, int32_t lOp, void* pValue) { return Acc(ctx, lOp, pValue, TakeOffSet(ctx)); }
int32_t PerfTakeOffEngOutAcc(PlanContext& ctx, int32_t lOp, void* pValue) {
  return EngOutAcc(ctx, lOp, pValue, TakeOffSet(ctx));
}

// Takes either a flex temperature or a derated level. lFlexTemp holds the number in both cases and
// lDeratedTo tells which it is, so the two must be read together. The entry is worked out in
// locals and stored once every test has passed, so a refusal leaves the plan and the display text
// alone.
int32_t PerfTakeOffFlexTemp(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (TakeOffLocked(ctx)) return FIELD_NOT_ALLOWED;
  FPLN& p = ctx.plan;
  DataField& f = ctx.Field(PF_PerfTakeOffFlexTemp);
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
    f.lEntered = 0;
    p.lDeratedTo = 0;
    f.lState = FIELD_BRACKETS;
    CopyField(ctx.pv.szFlexTemp, "");
    CheckTakeOffData(ctx);
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, f.lFormat).Text(sz)) return FIELD_FORMAT_ERROR;

  int32_t v = 0;
  int32_t lDerate = 0;
  const char* szFormat = "%d";
  if (DeratedTo() == 0) {
    if (!DigitsOrSigns(sz) || !WholeNumber(sz, v)) return FIELD_FORMAT_ERROR;
    if (v < -kTempMax || v > kTempMax) return FIELD_OUT_OF_RANGE;
  } else if (sz[0] == 'F') {
    // The prefix is skipped before the number is read. F5 gives 5 and is shown as F05.
    if (!DigitsOrSigns(sz + 1) || !WholeNumber(sz + 1, v)) return FIELD_FORMAT_ERROR;
    if (v < -kTempMax || v > kTempMax) return FIELD_OUT_OF_RANGE;
    szFormat = "F%02d";
  } else if (sz[0] == 'D') {
    // Three digits at most and digits alone, so atoi below can neither overflow nor meet a sign.
    const size_t n = std::strlen(sz + 1);
    if (n == 0 || n > 3) return FIELD_FORMAT_ERROR;
    for (size_t i = 1; i <= n; ++i)
      if (sz[i] < '0' || sz[i] > '9') return FIELD_FORMAT_ERROR;
    v = std::atoi(sz + 1);
    if (!IsDerateLevel(v))
      return Ctx().host.lFmgsLoad < kDerateRefusedLoad ? FIELD_NOT_IN_DATABASE : FIELD_OUT_OF_RANGE;
    lDerate = 1;
    szFormat = "D%02d";
  } else {
    return FIELD_FORMAT_ERROR;
  }
  p.lFlexTemp = v;
  p.lDeratedTo = lDerate;
  Entered(f);
  // The shown text is built again from the number instead of copying what was typed: +5 appears as
  // 5, and D4 as D04 if 4 is a listed level.
  std::snprintf(ctx.pv.szFlexTemp, sizeof ctx.pv.szFlexTemp, szFormat, v);
  return FIELD_REDRAW;
}

int32_t PerfTakeOffFlaps(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (TakeOffLocked(ctx)) return FIELD_NOT_ALLOWED;
  DataField& flaps = ctx.Field(PF_PerfTakeOffFlaps);
  DataField& ths = ctx.Field(PF_PerfTakeOffThs);
  if (lOp == FIELD_OP_CLEAR) {
    // FLAPS and THS are cleared as a pair, and an entry in either is enough. PerfTakeOffThs
    // refuses CLR itself.
    if (flaps.lEntered != 1 && ths.lEntered != 1) return FIELD_NOT_ALLOWED;
    flaps.lEntered = ths.lEntered = 0;
    flaps.lState = ths.lState = FIELD_BRACKETS;
    return FIELD_REDRAW_NEXT;
  }
  int32_t v = 0;
  // CHECK and ENTER share this one result, so a part that passes the check of a combined entry is
  // judged by the same limits when it is stored.
  const int32_t lRefusal = !ReadInt(ctx, PF_PerfTakeOffFlaps, pValue, v) ? FIELD_FORMAT_ERROR
                           : v < 0 || v > kFlapsMax                      ? FIELD_OUT_OF_RANGE
                                                                         : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  ctx.plan.lFlaps = v;
  Entered(flaps);
  return FIELD_REDRAW;
}

int32_t PerfTakeOffThs(PlanContext& ctx, int32_t lOp, void* pValue) {
  double v = 0.0;
  // Written as a negated range so that a NaN, for which every comparison is false, is refused as
  // well.
  const int32_t lRefusal = !ReadDbl(ctx, PF_PerfTakeOffThs, pValue, v) ? FIELD_FORMAT_ERROR
                           : !(v >= kThsMin && v <= kThsMax)            ? FIELD_OUT_OF_RANGE
                                                                        : 0;
  if (Phase() == PHASE_TAKE_OFF) return FIELD_NOT_ALLOWED;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  ctx.plan.dThs = v;
  Entered(ctx.Field(PF_PerfTakeOffThs));
  return FIELD_REDRAW;
}

int32_t PerfTakeOffToShift(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (TakeOffLocked(ctx)) return FIELD_NOT_ALLOWED;
  FPLN& p = ctx.plan;
  DataField& f = ctx.Field(PF_PerfTakeOffToShift);
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
    p.lToShift = 0;
    p.lToShiftM = 0;
    f.lEntered = 0;
    f.lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, PF_PerfTakeOffToShift, pValue, v)) return FIELD_FORMAT_ERROR;
  const double dLenM = p.ProcRwy[0].lLength;
  const bool bFeet = Ctx().host.lUnitLb != 0;
  // The runway length is in metres and is converted when the entry is in feet. A 3000 m runway is
  // 9842.5 ft, so 9842 is accepted and 9843 is not; a length of 0 leaves 0 as the single accepted
  // entry.
  if (v < 0 || v > (bFeet ? dLenM * kFtPerM : dLenM)) return FIELD_OUT_OF_RANGE;
  // lToShift keeps the number in the pilot's unit, beside the metres. The conversion is cut, not
  // rounded: 1000 ft is 304.8 m and is stored as 304.
  p.lToShift = v;
  // the plan's shift in whole metres
  p.lToShiftM = bFeet ? static_cast<int32_t>(v * kMPerFt) : v;
  Entered(f);
  CheckTakeOffData(ctx);
  return FIELD_REDRAW;
}

// ---- CLB, CRZ, DES ----

int32_t PerfClbSelSpd(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!ReadDbl(ctx, PF_PerfClbSelSpd, pValue, v)) return FIELD_FORMAT_ERROR;
  // A number below 1 looks like a Mach and gets its own refusal: 0.78 returns
  // FIELD_ONLY_SPD_ENTRY, 80 is a format error, and a speed above the maximum is out of range.
  if (v < 1.0) return FIELD_ONLY_SPD_ENTRY;
  if (v < kSelSpdMin) return FIELD_FORMAT_ERROR;
  if (v > kClbSelSpdMax) return FIELD_OUT_OF_RANGE;
  FPLN& p = ctx.plan;
  p.dClbSelSpd = v;
  Entered(ctx.Field(PF_PerfClbSelSpd));
  // the speed's Mach where the two meet, shown when the cruise lies above
  const SCompute* c = Ctx().pCompute;
  // The selected speed is stored by now, so a missing compute service does not refuse the entry;
  // it just leaves the climb Mach as it was.
  if (c && c->CalcCrossoverAlt && c->GetKtPerMach) {
    const double dXoverFt = c->CalcCrossoverAlt(v);
    const double dKtPerMach = c->GetKtPerMach(dXoverFt);
    // Guards the division below. As an example, 300 kt with 400 kt per Mach at the crossover gives
    // Mach 0.75.
    if (dKtPerMach > 0.0) {
      p.dClbSelMach = v / dKtPerMach;
      // lCrzFl is in hundreds of feet, so level 350 is compared as 35000 ft. The cruise must lie
      // strictly above the crossover.
      if (ctx.Field(PF_InitACrzFl).lState == FIELD_VALUE && p.lCrzFl * 100.0 > dXoverFt) {
#ifndef FMGS_EDITION_A320  // the climb Mach line: an A330/A340 field
        DataField& mach = ctx.Field(PF_PerfClbSelMach);
        // Shown in green with lEntered at 0, because this Mach is derived from the speed and was
        // not typed.
        mach.lState = FIELD_GREEN;
        mach.lEntered = 0;
#endif
      }
    }
  }
  return FIELD_REDRAW_NEXT;
}

namespace {

// Cut down to a whole level: 12390 ft gives 123. With no model bound it gives 0, which becomes the
// lower limit of the climb PRED TO and the upper limit of the descent one.
int32_t PresentFl() {
  const SModelAv* m = Ctx().pModelAv;
  return m ? static_cast<int32_t>(m->dPressAlt / 100.0) : 0;
}
int32_t FcuFl() {
  const SFcu* f = Ctx().pFcu;
  return f ? static_cast<int32_t>(f->dSelAlt / 100.0) : 0;
}

// Shared by the climb and descent PRED TO fields. The caller works out lo and hi afresh at each
// call, so the limits follow the aircraft and the FCU; when hi lies below lo, every number is
// refused.
int32_t PredTo(PlanContext& ctx, int32_t lOp, void* pValue, PlannerField id, int32_t& level, int32_t lo,
               int32_t hi) {
  DataField& f = ctx.Field(id);
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(f)) return FIELD_NOT_ALLOWED;
    // CLR does not blank the field: the level falls back to the one selected on the FCU and the
    // display state stays as it is.
    level = FcuFl();
    f.lEntered = 0;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, id, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < lo || v > hi) return FIELD_OUT_OF_RANGE;
  level = v;
  Entered(f);
  return FIELD_REDRAW;
}

}  // namespace

int32_t PerfClbPredTo(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  // Has to be saved before PredTo, which writes the level through a reference. Comparing
  // afterwards covers both an entry and a CLR, and a refusal or the same level typed again keeps
  // the predictions.
  const int32_t lOld = p.lClbPredTo;
  const int32_t r = PredTo(ctx, lOp, pValue, PF_PerfClbPredTo, p.lClbPredTo, PresentFl(), p.lCrzFl);
  // the times and distances were worked out for the old level: none until
  // the next vertical predictions
  if (p.lClbPredTo != lOld)
    for (double& d : p.dClbPred) d = pt::kPredToNone;
  return r;
}

// The level must lie between the FCU selection and the aircraft's present level, the reverse of
// the climb field, which starts at the present level and ends at the cruise level.
int32_t PerfDesPredTo(PlanContext& ctx, int32_t lOp, void* pValue) {
  return PredTo(ctx, lOp, pValue, PF_PerfDesPredTo, ctx.plan.lDesPredTo, FcuFl(), PresentFl());
}

#ifndef FMGS_EDITION_A320  // DERATED CLIMB: an A330/A340 field
// Accepts derate 1 or 2; 0 in the plan means none and is reached through CLR, not by typing it.
int32_t PerfClbDrtClb(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_PerfClbDrtClb);
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(f)) return FIELD_NOT_ALLOWED;
    ctx.plan.lDrtClb = 0;
    f.lEntered = 0;
    f.lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, PF_PerfClbDrtClb, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < 1 || v > 2) return FIELD_OUT_OF_RANGE;
  ctx.plan.lDrtClb = v;
  Entered(f);
  return FIELD_REDRAW;
}
#endif

int32_t PerfCrzSelSpd(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!ReadDbl(ctx, PF_PerfCrzSelSpd, pValue, v)) return FIELD_FORMAT_ERROR;
  FPLN& p = ctx.plan;
  // One field takes a Mach or a speed, told apart by size. 0.8 is a Mach and 280 a speed; 0.9 fits
  // neither and is a format error, as is anything else below 100, while 340 is out of range.
  if (v >= kCrzMachMin && v <= kCrzMachMax) {
    p.dCrzSelMach = v;     // a Mach: the speed is not selected
  } else {
    if (v < kSelSpdMin) return FIELD_FORMAT_ERROR;
    if (v > kCrzSelSpdMax) return FIELD_OUT_OF_RANGE;
    p.dCrzSelMach = 0.0;
  }
  // Receives the typed number in both cases, so a reader must look at dCrzSelMach first. Entering
  // 0.8 leaves 0.8 in both words, entering 280 leaves 280 here and 0 there.
  p.dCrzSelSpd = v;
  Entered(ctx.Field(PF_PerfCrzSelSpd));
  return FIELD_REDRAW;
}

int32_t PerfCrzDesCabinRate(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_PerfCrzDesCabinRate);
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
    // The default is a real value, so the state is left alone and the field goes on showing a
    // number after CLR.
    ctx.plan.lCabinRate = kCabinRateDefault;
    f.lEntered = 0;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, PF_PerfCrzDesCabinRate, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < kCabinRateMin || v > kCabinRateMax) return FIELD_OUT_OF_RANGE;
  ctx.plan.lCabinRate = v;
  Entered(f);
  return FIELD_REDRAW;
}

// Handles the CLR for both DES MACH and DES SPD, since PerfDesSpd refuses it. With valid
// predictions the managed pair comes back; without them both fields show dashes and the numbers in
// the plan are left as they were.
int32_t PerfDesMach(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  DataField& mach = ctx.Field(PF_PerfDesMach);
  DataField& spd = ctx.Field(PF_PerfDesSpd);
  if (lOp == FIELD_OP_CLEAR) {
    if (mach.lEntered != 1 && spd.lEntered != 1) return FIELD_NOT_ALLOWED;
    mach.lEntered = spd.lEntered = 0;
    if (p.lPredValid) {
      // the plan's predicted managed Mach and speed
      p.dDesMach = ctx.pv.dPerfShown[0];
      p.dDesSpd = ctx.pv.dPerfShown[1];
      mach.lState = spd.lState = FIELD_VALUE;
    } else {
      mach.lState = spd.lState = FIELD_DASHES;
    }
    return FIELD_REDRAW_NEXT;
  }
  double v = 0.0;
  // The order of the tests decides the refusal. 300 typed as a Mach is 1 or more and so a format
  // error, while 0.85 is a possible Mach above the limit and so out of range.
  const int32_t lRefusal = !ReadDbl(ctx, PF_PerfDesMach, pValue, v)        ? FIELD_FORMAT_ERROR
                           : v >= 1.0                                      ? FIELD_FORMAT_ERROR
                           : !(v >= kDesMachMin && v <= kDesMachMax)       ? FIELD_OUT_OF_RANGE
                                                                           : 0;
  // MACH/SPEED typed as one entry: each part is checked before either is stored
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  p.dDesMach = v;
  Entered(mach);
  return FIELD_REDRAW;
}

int32_t PerfDesSpd(PlanContext& ctx, int32_t lOp, void* pValue) {
  double v = 0.0;
  // Below 100 is a format error and above 340 is out of range, so a Mach typed in the speed's
  // place, such as 0.78, is refused as a format error.
  const int32_t lRefusal = !ReadDbl(ctx, PF_PerfDesSpd, pValue, v) ? FIELD_FORMAT_ERROR
                           : v < kSelSpdMin                        ? FIELD_FORMAT_ERROR
                           : v > kDesSpdMax                        ? FIELD_OUT_OF_RANGE
                                                                   : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  ctx.plan.dDesSpd = v;
  Entered(ctx.Field(PF_PerfDesSpd));
  return FIELD_REDRAW;
}

// ---- APPR ----

int32_t PerfApproachQnh(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!ReadDbl(ctx, PF_PerfApproachQnh, pValue, v)) return FIELD_FORMAT_ERROR;
  if (!((v >= kQnhHpaMin && v <= kQnhHpaMax) || (v >= kQnhInHgMin && v <= kQnhInHgMax)))
    return FIELD_OUT_OF_RANGE;
  ctx.pv.dQnhShown = v;
  // The plan's word keeps whole units: 1013 stays 1013, but 29.92 becomes 29. The full number
  // lives in the two display-side values around it.
  ctx.plan.lQnhWord = static_cast<int32_t>(v);
  ctx.pv.dVrQnh = v;
  Entered(ctx.Field(PF_PerfApproachQnh));
  DestDataComplete(ctx);
  return FIELD_REDRAW;
}

int32_t PerfApproachTemp(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_PerfApproachTemp);
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(f)) return FIELD_NOT_ALLOWED;
    f.lState = FIELD_BRACKETS;
    f.lEntered = 0;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, PF_PerfApproachTemp, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < -kTempMax || v > kTempMax) return FIELD_OUT_OF_RANGE;
  ctx.plan.lApprTemp = v;
  Entered(f);
  DestDataComplete(ctx);
  return FIELD_REDRAW;
}

#ifndef FMGS_EDITION_A320  // its descent-wind levels: A330/A340 fields; the A320 has its own handler
// Keeps the approach wind in two places: the page's own words in the plan, and one of the descent
// wind levels, marked by altitude 0. An entry reuses that level or picks one among the first five
// and may shift its neighbours. If all five are taken by other altitudes, k stays -1 and the
// plan's words alone are written.
int32_t PerfApproachWindDir(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  WindLevel* L = p.DesWind;
  DataField& dir = ctx.Field(PF_PerfApproachWindDir);
  DataField& spd = ctx.Field(PF_PerfApproachWindSpd);
  const bool bDescent = Phase() >= PHASE_DESCENT;
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(dir)) return FIELD_NOT_ALLOWED;
    // Undoes the shift made by an entry before the descent. With the approach wind at level 2,
    // level 3 free and level 4 used, level 2 is emptied and level 4 moves back to 3. The limit on
    // k keeps k + 2 within the six levels.
    for (int32_t k = 0; k < kDesLevels; ++k) {
      if (L[k].lAlt != 0) continue;
      EmptyLevel(L[k]);
      // a used level two places on closes the gap after the emptied one
      if (k < kWindLevelsScanned - 1 && LevelUsed(L[k + 2])) {
        MoveLevel(ctx, k + 2, k + 1);
        EmptyLevel(L[k + 2]);
      }
      break;
    }
    dir.lState = spd.lState = FIELD_BRACKETS;
    p.lApprWindDir = p.lApprWindSpd = 0;
    return FIELD_REDRAW_NEXT;
  }
  int32_t v = 0;
  const int32_t lRefusal = !ReadInt(ctx, PF_PerfApproachWindDir, pValue, v) ? FIELD_FORMAT_ERROR
                           : v < 0 || v > kWindDirMax                         ? FIELD_OUT_OF_RANGE
                                                                              : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  // North has two spellings; 360 is stored as 0 so that there is one.
  if (v == kWindDirMax) v = 0;

  int32_t k = -1;
  for (int32_t i = 0; i < kWindLevelsScanned && k < 0; ++i) {
    // A level at altitude 0 already carries the approach wind, so a new direction overwrites it
    // instead of taking another level.
    if (L[i].lAlt == 0) {
      k = i;
    } else if (!LevelUsed(L[i])) {
      // Reading level i + 1 stays inside the array, as the scan stops at the fifth of six levels.
      // Before the descent, with no alternate, or with the next level in use, the free level
      // itself is taken.
      if (!bDescent || !HasAlternate(p) || LevelUsed(L[i + 1])) {
        k = i;
      } else if (i == 0) {
        k = 0;  // no level before the first: the first itself
      } else {
        // In the descent with an alternate, the last used level steps back by one and the approach
        // wind takes its place. If level 3 is the first free one, level 2 is copied to 3 and the
        // approach wind goes into 2.
        MoveLevel(ctx, i - 1, i);
        k = i - 1;
      }
    }
  }
  if (k >= 0) {
    // Before the descent, what follows the free level moves on by one, leaving a free level after
    // the approach wind. The farther level has to move first, or it would be overwritten. With k
    // at most 3, k + 2 stays within the six levels.
    if (!LevelUsed(L[k]) && k < kWindLevelsScanned - 1 && !bDescent) {
      MoveLevel(ctx, k + 1, k + 2);
      MoveLevel(ctx, k, k + 1);
    }
    // The level holds the direction with the destination's variation added, cut to whole degrees,
    // while the plan's own word keeps what was typed. 350 with 15 gives 365 and so 5; 5 with -10
    // gives -5, which the next step turns into 355 because % keeps the sign.
    int32_t lTrue = (v + static_cast<int32_t>(p.dDestMagVar)) % 360;
    if (lTrue < 0) lTrue += 360;
    L[k].lDir = lTrue;
    L[k].lAlt = 0;
    Entered(ctx.Field(kDesDir[k]));
  }
  p.lApprWindDir = v;
  Entered(dir);
  // Takes back the mode 1 that a TRIP WIND entry on INIT B sets.
  p.lTripWindMode = 0;
  return FIELD_REDRAW;
}
#endif

int32_t PerfApproachWindSpd(PlanContext& ctx, int32_t lOp, void* pValue) {
  int32_t v = 0;
  const int32_t lRefusal = !ReadInt(ctx, PF_PerfApproachWindSpd, pValue, v) ? FIELD_FORMAT_ERROR
                           : v < 0 || v > kWindSpdMax                         ? FIELD_OUT_OF_RANGE
                                                                              : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  FPLN& p = ctx.plan;
  p.lApprWindSpd = v;
  // The speed goes to the first level that is free or at altitude 0, and makes it the approach
  // level. After a direction entry that level already has altitude 0, so both parts of the wind
  // meet in it. If none of the five qualifies, the speed stays in the plan's word alone.
  for (int32_t i = 0; i < kWindLevelsScanned; ++i) {
    if (p.DesWind[i].lAlt == -1 || p.DesWind[i].lAlt == 0) {
      p.DesWind[i].lSpd = v;
      p.DesWind[i].lAlt = 0;
      break;
    }
  }
  Entered(ctx.Field(PF_PerfApproachWindSpd));
  DestDataComplete(ctx);
  return FIELD_REDRAW;
}

// Unlike the take-off field, CLR here takes back an entry and no more: a database altitude on
// display refuses it.
int32_t PerfApproachTransAlt(PlanContext& ctx, int32_t lOp, void* pValue) {
  return TransAlt(ctx, lOp, pValue, PF_PerfApproachTransAlt, ctx.plan.lApprTransAlt, ctx.plan.lApprTransAltDb,
                  false);
}

// MDA and DH exclude each other: storing one removes the other from the page, and the wider redraw
// is returned when that happens.
int32_t PerfApproachMda(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  DataField& mda = ctx.Field(PF_PerfApproachMda);
  DataField& dh = ctx.Field(PF_PerfApproachDh);
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(mda)) return FIELD_NOT_ALLOWED;
    p.lMda = -1;
    mda.lEntered = 0;
    mda.lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!ReadInt(ctx, PF_PerfApproachMda, pValue, v)) return FIELD_FORMAT_ERROR;
  // With QFE, heights count from the airfield, so the range is 0 to 5000. Otherwise it starts at
  // the airport's elevation: 364 ft allows 364 to 5364. An unknown elevation also gives 0 to 5000.
  const bool bQfe = Ctx().pHost && Ctx().pHost->lQfe == 1;
  // from the airport's elevation, not the plan's word that holds a margin above it
  const int32_t lo = bQfe ? 0 : (ElevKnown(p.lDestElev) ? p.lDestElev - pt::kDestElevMarginFt : 0);
  if (v < lo || v > lo + kMdaAbove) return FIELD_OUT_OF_RANGE;
  p.lMda = v;
  Entered(mda);
  if (!Shown(dh)) return FIELD_REDRAW;
  dh.lState = FIELD_BRACKETS;
  dh.lEntered = 0;
  ctx.pv.lDh = kDhCleared;
  CopyField(ctx.pv.szDh, "");
  return FIELD_REDRAW_PAGE;
}

// Accepts the text NO or one to three digits up to 700. The text is kept for display as typed, so
// 050 stays 050 on the page while lDh holds 50.
int32_t PerfApproachDh(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& mda = ctx.Field(PF_PerfApproachMda);
  DataField& dh = ctx.Field(PF_PerfApproachDh);
  if (lOp == FIELD_OP_CLEAR) {
    if (!Shown(dh)) return FIELD_NOT_ALLOWED;
    ctx.pv.lDh = kDhCleared;
    CopyField(ctx.pv.szDh, "");
    dh.lEntered = 0;
    dh.lState = FIELD_BRACKETS;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, dh.lFormat).Text(sz)) return FIELD_FORMAT_ERROR;
  int32_t v = kDhNo;
  if (std::strcmp(sz, kDhNoText) != 0) {
    const size_t n = std::strlen(sz);
    if (n == 0 || n > static_cast<size_t>(kDhDigitsMax)) return FIELD_FORMAT_ERROR;
    for (size_t i = 0; i < n; ++i)
      if (sz[i] < '0' || sz[i] > '9') return FIELD_FORMAT_ERROR;
    // Reached with one to three digits and nothing else, so atoi cannot overflow or see a sign.
    v = std::atoi(sz);
    if (v > kDhMax) return FIELD_OUT_OF_RANGE;
  }
  ctx.pv.lDh = v;
  CopyField(ctx.pv.szDh, sz);
  Entered(dh);
  if (!Shown(mda)) return FIELD_REDRAW;
  mda.lState = FIELD_BRACKETS;
  mda.lEntered = 0;
  ctx.plan.lMda = 0;
  return FIELD_REDRAW_PAGE;
}

int32_t PerfApproachVapp(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_PerfApproachVapp);
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
    f.lEntered = 0;
    // Without valid predictions there is no computed speed to show, hence the dashes. This handler
    // leaves dVapp itself unchanged on CLR.
    f.lState = ctx.plan.lPredValid ? FIELD_VALUE : FIELD_DASHES;
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!ReadDbl(ctx, PF_PerfApproachVapp, pValue, v)) return FIELD_FORMAT_ERROR;
  if (!(v >= kVappMin && v <= kVappMax)) return FIELD_OUT_OF_RANGE;
  ctx.plan.dVapp = v;
  Entered(f);
  return FIELD_REDRAW;
}

int32_t PerfGoAroundThrRed(PlanContext& ctx, int32_t lOp, void* pValue) {
  return ThrRed(ctx, lOp, pValue, GoAroundSet(ctx));
}
int32_t PerfGoAroundAcc(PlanContext& ctx, int32_t lOp, void* pValue) {
  return Acc(ctx, lOp, pValue, GoAroundSet(ctx));
}
int32_t PerfGoAroundEngOutAcc(PlanContext& ctx, int32_t lOp, void* pValue) {
  return EngOutAcc(ctx, lOp, pValue, GoAroundSet(ctx));
}

// ---- resets ----

void ResetPerfTakeOff(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  DataField& trans = ctx.Field(PF_PerfTakeOffTransAlt);
  trans.lEntered = 0;
  p.lTransAlt = p.lTransAltDb;
  trans.lState = p.lTransAltDb != -1 ? FIELD_VALUE : FIELD_BRACKETS;
  ResetAltSet(ctx, TakeOffSet(ctx));
  if (Secondary(ctx)) ctx.Field(PF_PerfTakeOffToShift).lState = FIELD_BRACKETS_STAR;
}

// The destination's counterpart, with the same need: elevation, runway and database transition
// altitude must be set first. VAPP is left as it is.
void ResetPerfApproach(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  DataField& trans = ctx.Field(PF_PerfApproachTransAlt);
  trans.lEntered = 0;
  p.lApprTransAlt = p.lApprTransAltDb;
  trans.lState = p.lApprTransAltDb != -1 ? FIELD_VALUE : FIELD_BRACKETS;
  ResetAltSet(ctx, GoAroundSet(ctx));
  for (PlannerField id : {PF_PerfApproachTemp, PF_PerfApproachWindDir, PF_PerfApproachWindSpd,
                          PF_PerfApproachMda, PF_PerfApproachDh}) {
    ctx.Field(id).lEntered = 0;
    ctx.Field(id).lState = FIELD_BRACKETS;
  }
  DataField& qnh = ctx.Field(PF_PerfApproachQnh);
  qnh.lEntered = 0;
  // As with the V speeds in ClrTakeOffSpeeds, an empty QNH shows boxes on the primary plan and
  // brackets on the secondary.
  qnh.lState = Secondary(ctx) ? FIELD_BRACKETS : FIELD_BOXES;
  p.lMda = -1;
  ctx.pv.lDh = -1;
  CopyField(ctx.pv.szDh, "");
}

// Erases V speeds, TO SHIFT and flex temperature, each only where a value is shown, so a second
// call finds nothing to erase and posts no message.
void ClrTakeOffSpeeds(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  bool bCleared = false;
  const PlannerField kSpeeds[] = {PF_PerfTakeOffV1, PF_PerfTakeOffVr, PF_PerfTakeOffV2};
  // Runs parallel to kSpeeds: the same index must name the same speed in both arrays, or one
  // speed's field would be blanked and another's value zeroed.
  int32_t* const speeds[] = {&p.lV1, &p.lVr, &p.lV2};
  for (int32_t i = 0; i < 3; ++i) {
    DataField& f = ctx.Field(kSpeeds[i]);
    if (!Shown(f)) continue;
    f.lState = Secondary(ctx) ? FIELD_BRACKETS : FIELD_BOXES;
    f.lEntered = 0;
    *speeds[i] = 0;
    bCleared = true;
  }
  if (DataField& f = ctx.Field(PF_PerfTakeOffToShift); Shown(f)) {
    f.lState = FIELD_BRACKETS;
    f.lEntered = 0;
    p.lToShift = 0;
    p.lToShiftM = 0;
    bCleared = true;
  }
  if (DataField& f = ctx.Field(PF_PerfTakeOffFlexTemp); Shown(f)) {
    f.lState = FIELD_BRACKETS;
    f.lEntered = 0;
    CopyField(ctx.pv.szFlexTemp, "");
    bCleared = true;
  }
  // Posted once however many fields were erased. CheckTakeOffData would not do here, as it needs a
  // shown V speed and those have just been removed.
  if (bCleared && !Secondary(ctx)) RepostMessage(MCDU_MSG_CHECK_TAKE_OFF_DATA);
}

}  // namespace planner

// The argument list tells this function from the one in the namespace. The context needs a named
// local because the reset takes it by non-const reference, which cannot bind to a temporary.
void ResetPerfTakeOff() {
  planner::PlanContext ctx = planner::PrimaryContext();
  planner::ResetPerfTakeOff(ctx);
}
void ResetPerfApproach() {
  planner::PlanContext ctx = planner::PrimaryContext();
  planner::ResetPerfApproach(ctx);
}
void ClrTakeOffSpeeds() {
  planner::PlanContext ctx = planner::PrimaryContext();
  planner::ClrTakeOffSpeeds(ctx);
}
// Runs the same code as the primary's reset; the secondary context alone makes Secondary() true
// inside it and so selects brackets and the starred TO SHIFT.
void ResetSecPerfTakeOff() {
  planner::PlanContext ctx = planner::SecondaryContext();
  planner::ResetPerfTakeOff(ctx);
}
void ResetSecPerfApproach() {
  planner::PlanContext ctx = planner::SecondaryContext();
  planner::ResetPerfApproach(ctx);
}
void ClrSecTakeOffSpeeds() {
  planner::PlanContext ctx = planner::SecondaryContext();
  planner::ClrTakeOffSpeeds(ctx);
}

// The primary handlers, and the secondary twins that behave the same.
#define PX_PERF_PRIMARY(name) \
  int32_t On##name(int32_t lOp, void* pValue) { return planner::OnPlan<planner::name, 0>(lOp, pValue); }
// The second template argument picks the plan, 0 for the primary and 1 for the secondary.
// PX_PERF_PRIMARY is expanded at each use, so it must stay defined until the last one.
#define PX_PERF_BOTH(name) \
  PX_PERF_PRIMARY(name)    \
  int32_t OnSec##name(int32_t lOp, void* pValue) { return planner::OnPlan<planner::name, 1>(lOp, pValue); }

// A new handler has to be added to this list to get its On name. If the secondary has no such
// field, use PX_PERF_PRIMARY here and PX_PERF_SEC_NONE below, so that the OnSec name is defined
// once and refuses entries.
PX_PERF_BOTH(PerfTakeOffV1)
PX_PERF_BOTH(PerfTakeOffVr)
PX_PERF_BOTH(PerfTakeOffV2)
PX_PERF_BOTH(PerfTakeOffTransAlt)
PX_PERF_BOTH(PerfTakeOffThrRed)
PX_PERF_BOTH(PerfTakeOffAcc)
PX_PERF_BOTH(PerfTakeOffEngOutAcc)
PX_PERF_BOTH(PerfTakeOffFlexTemp)
PX_PERF_BOTH(PerfTakeOffFlaps)
PX_PERF_BOTH(PerfTakeOffThs)
PX_PERF_BOTH(PerfTakeOffToShift)
PX_PERF_BOTH(PerfClbSelSpd)
PX_PERF_PRIMARY(PerfClbPredTo)
#ifndef FMGS_EDITION_A320  // an A330/A340 field
PX_PERF_PRIMARY(PerfClbDrtClb)
#endif
PX_PERF_BOTH(PerfCrzSelSpd)
#ifdef FMGS_EDITION_A320  // the A320 secondary plan keeps a cabin rate of its own
PX_PERF_BOTH(PerfCrzDesCabinRate)
#else
PX_PERF_PRIMARY(PerfCrzDesCabinRate)
#endif
PX_PERF_BOTH(PerfDesMach)
PX_PERF_BOTH(PerfDesSpd)
PX_PERF_PRIMARY(PerfDesPredTo)
PX_PERF_BOTH(PerfApproachQnh)
PX_PERF_BOTH(PerfApproachTemp)
#ifndef FMGS_EDITION_A320  // an A330/A340 field
PX_PERF_BOTH(PerfApproachWindDir)
#endif
PX_PERF_BOTH(PerfApproachWindSpd)
PX_PERF_BOTH(PerfApproachTransAlt)
PX_PERF_BOTH(PerfApproachMda)
PX_PERF_BOTH(PerfApproachDh)
PX_PERF_BOTH(PerfApproachVapp)
PX_PERF_BOTH(PerfGoAroundThrRed)
PX_PERF_BOTH(PerfGoAroundAcc)
PX_PERF_BOTH(PerfGoAroundEngOutAcc)


// The SEC PERF page has no CLB and DES PRED TO, DRT CLB or (A330/A340) cabin
// rate of its own: its rows refuse every entry.
#define PX_PERF_SEC_NONE(name) \
  int32_t OnSec##name(int32_t, void*) { return FIELD_NOT_ALLOWED; }
PX_PERF_SEC_NONE(PerfClbPredTo)
#ifndef FMGS_EDITION_A320  // an A330/A340 field
PX_PERF_SEC_NONE(PerfClbDrtClb)
#endif
#ifndef FMGS_EDITION_A320
PX_PERF_SEC_NONE(PerfCrzDesCabinRate)
#endif
PX_PERF_SEC_NONE(PerfDesPredTo)
#undef PX_PERF_SEC_NONE
#undef PX_PERF_BOTH
#undef PX_PERF_PRIMARY
