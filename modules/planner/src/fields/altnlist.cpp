// The ALTERNATE page of a plan: the list of the destination's alternates
// with the pilot's own (OTHER ALTN) as its last entry, its four lines, the
// choice into the temporary (or secondary) plan, and the OTHER ALTN fields.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"

namespace planner {
namespace {

constexpr int32_t kLines = 4;
constexpr char kPrompt = 18;                   // the prompt glyph of a line that can be chosen
constexpr double kLbPerKg = 2.204585537918871;  // thousands of pounds per tonne
constexpr double kAltnCas = 210.0;             // kt
constexpr double kNearLimitNm = 200.0;         // below: the near level, from: the far level
constexpr int32_t kNearFl = 220, kFarFl = 310;
constexpr double kNearAltFt = 22000.0, kFarAltFt = 31000.0;
constexpr int32_t kFuelPhaseCruise = 5;        // MODELAV's fuel-rate phase
constexpr int32_t kFuelMachX100 = 80;
constexpr int32_t kDistMin = 1, kDistMax = 999;
constexpr int32_t kAptIdentLen = 4;
constexpr int32_t kRtePartAltn = 2;
constexpr char kNone[] = "NONE";
constexpr char kNoAltn[] = " NO ALTN";
constexpr char kOtherBrackets[] = " [  ]";

// Line descriptors of the ALTERNATE page: route, ident, EFOB, bearing, distance.
constexpr PlannerField kLineFields[kLines][5] = {
    {PF_AltnLineRte1, PF_AltnLineIdent1, PF_AltnLineEfob1, PF_AltnLineBrg1, PF_AltnLineDist1},
    {PF_AltnLineRte2, PF_AltnLineIdent2, PF_AltnLineEfob2, PF_AltnLineBrg2, PF_AltnLineDist2},
    {PF_AltnLineRte3, PF_AltnLineIdent3, PF_AltnLineEfob3, PF_AltnLineBrg3, PF_AltnLineDist3},
    {PF_AltnLineRte4, PF_AltnLineIdent4, PF_AltnLineEfob4, PF_AltnLineBrg4, PF_AltnLineDist4},
};
// These index the second dimension of kLineFields, so both must keep the same column order.
enum : int32_t { kColRte, kColIdent, kColEfob, kColBrg, kColDist };

// Stored fuel values have already passed through here, so dEfob in the table and on the lines is
// in the display unit and must not be converted again.
double Unit(double dTonnes) { return Ctx().host.lUnitLb == 1 ? dTonnes * kLbPerKg : dTonnes; }

double FuelRate(int32_t lFl, const FPLN& p) {
  SModelAv* m = Ctx().pModelAv;
  if (!m || !m->GetFuelRate) return 0.0;
  // Converting a non-finite or oversized double to int32_t is undefined, so a landing weight that
  // is not finite or not below 1.0e6 in size goes to the rate call as 0.
  const double lw = std::isfinite(p.dLw) && std::fabs(p.dLw) < 1.0e6 ? p.dLw : 0.0;
  return m->GetFuelRate(lFl, kFuelPhaseCruise, static_cast<int32_t>(lw), kFuelMachX100);
}

// The fuel on arrival at an alternate of the list: TAS from 210 kt at the
// near or far level.
double ListEfob(const FPLN& p, int32_t lDist) {
  if (p.lPredValid == 0) return 0.0;
  // Exactly 200 NM already counts as far: 199 uses 22000 ft and FL 220, 200 uses 31000 ft and FL
  // 310.
  const bool bFar = lDist >= kNearLimitNm;
  const SCompute* k = Ctx().pCompute;
  const double tas = k && k->CalcTasFromCas ? k->CalcTasFromCas(kAltnCas, bFar ? kFarAltFt : kNearAltFt) : 0.0;
  // Without a usable TAS the time, and so the burn, is zero, which also avoids a division by zero.
  // At a TAS of 300 kt, 100 NM take 20 minutes; the factor 0.001 below then brings the burn to
  // tonnes.
  const double minutes = tas > 0.0 ? lDist / tas * 60.0 : 0.0;
  const double burn = FuelRate(bFar ? kFarFl : kNearFl, p) * minutes * 0.001;
  return Unit(p.dExtraFuel + p.dAltnFuel - burn);
}

// OTHER ALTN's fuel on arrival: 210 kt taken as the ground speed.
double OtherEfob(const FPLN& p, int32_t lDist) {
  // At 210 kt each mile takes 60 / 210 minutes, so 210 NM burn one hour of fuel at the far level's
  // rate.
  const double burn = lDist * (60.0 / kAltnCas) * FuelRate(lDist < kNearLimitNm ? kNearFl : kFarFl, p) * 0.001;
  return Unit(p.dExtraFuel + p.dAltnFuel - burn);
}

double Bearing(double a, double b, double c, double d) {
  const SCompute* k = Ctx().pCompute;
  return k && k->CalcBearing ? k->CalcBearing(a, b, c, d) : 0.0;
}

AltnListEntry* Table(PlanContext& ctx) { return ctx.rec.Fields.Pages.pAltnTab; }
// Entries the list holds (the table's count bounds the plan's own word).
int32_t Count(PlanContext& ctx) {
  // Zero stands for no usable list. A positive result n means that entries 0 to n - 1 can be read
  // and that n - 1 is OTHER ALTN; callers rely on this before they index the table.
  const int32_t n = ctx.vars.lAltnCount;
  const int32_t held = ctx.rec.Fields.Pages.lAltnTabCount;
  return n > 0 && n <= held && Table(ctx) ? n : 0;
}

// All three texts must agree: the same airport reached by another company route is a different
// entry.
bool SameAltn(const BddAltn& e, const FPLN& p) {
  return FieldIs(p.szAltnCoRte, e.szCoRte) && FieldIs(p.szAltn, e.szIdent) && FieldIs(p.szAltnIcao, e.szIcao);
}

// The OTHER ALTN entry from the variables.
void FillOther(PlanContext& ctx, AltnListEntry& e) {
  // The entry is cleared first, so its fuel falls back to zero until a caller computes it again.
  e = AltnListEntry{};
  CopyField(e.Db.szIdent, ctx.pv.szAltnIdent);
  CopyField(e.Db.szIcao, ctx.vars.other.szIcao);
  CopyField(e.Db.szCoRte, ctx.vars.other.szCoRte);
  e.Db.lDist = ctx.pv.lAltnDist;
  e.lBrg = ctx.vars.other.lBrg;
}

// Rebuilds the table in three passes: copy the database's alternates and append OTHER ALTN,
// compute fuel and bearing for each named entry, then find the entry that is the plan's alternate.
// Show and Select work on the result and do not query the alternate list again.
void Build(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  ReleaseAltnTable(ctx.rec);
  // Count and current entry are reset before anything can fail, so an allocation failure below
  // leaves an empty list and not a count for the released table.
  ctx.vars.lAltnCount = 0;
  ctx.vars.lAltnCurrent = -1;
  SDatabase* db = Ctx().pDatabase;
  char to[8] = {}, toIcao[4] = {};
  // The copies stop one byte or more short of the zeroed buffers, so both texts end in a null even
  // when the plan's field is full.
  std::memcpy(to, p.szTo, strnlen(p.szTo, 5));
  std::memcpy(toIcao, p.szToIcao, strnlen(p.szToIcao, 3));
  int32_t n = db && db->CountAltns ? db->CountAltns(to, toIcao) : 0;
  if (n < 0) n = 0;
  std::unique_ptr<BddAltn[]> got(n > 0 ? new (std::nothrow) BddAltn[n]() : nullptr);
  // The extra slot is for OTHER ALTN, so the list has one entry even when the database offers
  // none.
  AltnListEntry* tab = new (std::nothrow) AltnListEntry[n + 1]();
  if (!tab || (n > 0 && !got)) {
    // Only this array needs freeing by hand. Once stored in pAltnTab below, it stays allocated
    // until ReleaseAltnTable is called for the record.
    delete[] tab;
    return;
  }
  // GetAltnList is given no length, so the buffer must have been sized by CountAltns just before.
  // If the list cannot be read, n drops to 0 and OTHER ALTN moves to the first slot.
  if (n > 0 && (!db->GetAltnList || db->GetAltnList(got.get()) != 0)) n = 0;
  for (int32_t i = 0; i < n; ++i) tab[i].Db = got[i];
  FillOther(ctx, tab[n]);
  ctx.rec.Fields.Pages.pAltnTab = tab;
  ctx.rec.Fields.Pages.lAltnTabCount = n + 1;
  ctx.vars.lAltnCount = n + 1;

  BddAirport dest{};
  const bool bDest = LookUpAirport(to, toIcao, dest) == kAptOne;
  for (int32_t i = 0; i <= n; ++i) {
    AltnListEntry& e = tab[i];
    if (!e.Db.szIdent[0]) continue;
    // the secondary list times every alternate at 210 kt, as OTHER ALTN
    e.dEfob = ctx.lPlan == 1 ? OtherEfob(p, e.Db.lDist) : ListEfob(p, e.Db.lDist);
    if (i == n) continue;  // OTHER ALTN keeps the bearing its entry took
    BddAirport a{};
    // The bearing runs from the destination to the alternate and is cut to whole degrees, 123.9
    // becoming 123. If either airport does not resolve to exactly one, it is -1.
    e.lBrg = bDest && LookUpAirport(e.Db.szIdent, e.Db.szIcao, a) == kAptOne
                 ? static_cast<int32_t>(Bearing(dest.dLat, dest.dLong, a.dLat, a.dLong))
                 : -1;
  }
  // The flag decides which part of the list is searched, because OTHER ALTN can hold the same
  // texts as a database entry. Without it the wrong one of the two could be marked; with no match
  // the current entry stays -1.
  if (p.lAltnIsOther == 1) {
    if (SameAltn(tab[n].Db, p)) ctx.vars.lAltnCurrent = n;
  } else {
    for (int32_t i = 0; i < n; ++i)
      if (SameAltn(tab[i].Db, p)) {
        ctx.vars.lAltnCurrent = i;
        break;
      }
  }
}

void SetLine(PlanContext& ctx, int32_t line, int32_t st) {
  for (PlannerField f : kLineFields[line]) {
    ctx.Field(f).lState = st;
    ctx.Field(f).lEntered = 0;
  }
}

void Show(PlanContext& ctx) {
  // the plan the calling side shows: the temporary plan on the primary page
  const int32_t side = CallSide();
  const SMcdu* m = BoundMcdu(side);
  const FPLN& shown = ctx.lPlan == 0 && m && m->lCurFpln == 2 ? ctx.rec.TmpyFPLN : ctx.plan;
  const int32_t n = Count(ctx);
  const int32_t first = ctx.pv.lAltnFirst[side == 1 ? 1 : 0];
  // A first line equal to n is valid: no entry is placed and NO ALTN takes the top line. The test
  // comes before the clearing, so a refused call leaves the lines as they were.
  if (first < 0 || first > n) return;  // a first line outside the list: nothing happens
  AltnLineValues* lines = ctx.pv.AltnLines;
  for (int32_t l = 0; l < kLines; ++l) {
    lines[l] = AltnLineValues{};
    SetLine(ctx, l, FIELD_BLANK);
  }
  int32_t line = 0;
  // With n = 5 and first = 4, OTHER ALTN goes to the second line and NO ALTN to the third. The
  // same layout results when OTHER ALTN is the only entry.
  if (n == 1 || (n == 5 && first == 4)) line = 1;  // the first line stays blank
  const AltnListEntry* tab = Table(ctx);
  int32_t i = first;
  for (; i < n && line < kLines; ++i, ++line) {
    const AltnListEntry& e = tab[i];
    AltnLineValues& v = lines[line];
    const bool bOther = i == n - 1;
    // The current entry was found by Build in the context's own plan, while bPlanAltn below
    // compares with the plan on display. After a choice into the temporary plan, green therefore
    // stays on the old alternate while the chosen one loses its prompt.
    const bool bCurrent = i == ctx.vars.lAltnCurrent;
    const bool bPlanAltn = SameAltn(e.Db, shown) && (shown.lAltnIsOther == 1) == bOther;
    CopyField(v.szCoRte, e.Db.szCoRte);
    // The first character is reserved for the prompt; the ident starts at the second.
    v.szIdent[0] = bPlanAltn ? ' ' : kPrompt;
    CopyField(v.szIdent + 1, sizeof v.szIdent - 1, e.Db.szIdent);
    v.dEfob = e.dEfob;
    v.lBrg = e.lBrg;
    v.lDist = e.Db.lDist;
    auto fld = [&](int32_t col) -> DataField& { return ctx.Field(kLineFields[line][col]); };
    fld(kColRte).lState = fld(kColIdent).lState = bCurrent ? FIELD_GREEN : FIELD_VALUE;
    // the plan's alternate in the large font
    for (int32_t col : {kColEfob, kColBrg, kColDist}) fld(col).lEntered = bPlanAltn ? 1 : 0;
    fld(kColBrg).lState = fld(kColDist).lState = FIELD_VALUE;
    fld(kColEfob).lState = shown.lPredValid ? FIELD_VALUE : FIELD_DASHES_FIXED;
    if (bOther) {
      if (!e.Db.szIdent[0]) {
        // This replaces the whole text, prompt included, so an empty OTHER ALTN line shows none.
        CopyField(v.szIdent, kOtherBrackets);
        fld(kColEfob).lState = fld(kColBrg).lState = fld(kColDist).lState = FIELD_BLANK;
      } else if (e.Db.lDist == -1) {
        // AltnIdent sets the distance to -1 for a new ident. Fuel has no distance to rest on then,
        // so it is dashed even when the predictions are valid.
        fld(kColBrg).lState = FIELD_DASHES_FIXED;
        fld(kColDist).lState = FIELD_BRACKETS;
        fld(kColEfob).lState = FIELD_DASHES_FIXED;
      } else if (!bCurrent) {
        fld(kColDist).lState = FIELD_CYAN;
        fld(kColDist).lEntered = 1;
      }
    }
  }
  // NO ALTN follows the last entry only if a line is left. Three entries from the top put it on
  // the fourth line; four entries fill the page and it appears only after scrolling.
  if (line < kLines && i == n) {
    AltnLineValues& v = lines[line];
    auto fld = [&](int32_t col) -> DataField& { return ctx.Field(kLineFields[line][col]); };
    CopyField(v.szIdent, kNoAltn);
    if (!FieldIs(shown.szAltn, kNone)) v.szIdent[0] = kPrompt;
    fld(kColRte).lState = FIELD_VALUE;
    fld(kColIdent).lState = FieldIs(ctx.plan.szAltn, kNone) ? FIELD_GREEN : FIELD_VALUE;
    fld(kColEfob).lState = shown.lPredValid ? FIELD_VALUE : FIELD_DASHES_FIXED;
    // With no alternate to fly to, nothing is burnt, so the extra and alternate fuel remain whole.
    v.dEfob = Unit(shown.dExtraFuel + shown.dAltnFuel);
  }
}

void Select(PlanContext& ctx, int32_t index) {
  const int32_t n = Count(ctx);
  // Indices below n - 1 are database alternates, n - 1 is OTHER ALTN and n is NO ALTN. Without a
  // built list even NO ALTN cannot be chosen.
  if (index < 0 || index > n || n == 0) return;  // outside the list: nothing happens
  // The primary page chooses into the temporary plan, the secondary page
  // into its plan.
  FPLN* pTarget = &ctx.plan;
  if (ctx.lPlan == 0) {
    const SMcdu* m = BoundMcdu(CallSide());
    // A temporary plan already shown on the calling side is changed further; otherwise one is
    // created before the pointer to it is used.
    if (!m || m->lCurFpln != 2) CreateTmpyFpln();
    pTarget = &ctx.rec.TmpyFPLN;
  }
  FPLN& t = *pTarget;
  if (index == n) {
    CopyField(t.szAltn, kNone);
    CopyField(t.szAltnCoRte, "");
    CopyField(t.szAltnIcao, "");
    CopyField(ctx.pv.szAltnChosen, kNone);
    CopyField(ctx.pv.szAltnChosenRte, "");
    t.lAltnIsOther = 0;
    DelAltnFpln(&t);
  } else {
    AltnListEntry& e = Table(ctx)[index];
    if (!e.Db.szIdent[0]) return;
    CopyField(t.szAltnCoRte, e.Db.szCoRte);
    CopyField(t.szAltn, e.Db.szIdent);
    CopyField(t.szAltnIcao, e.Db.szIcao);
    // InsAltnFpln receives nothing but the plan, so the alternate's texts are written into it
    // first.
    InsAltnFpln(&t);
    if (e.Db.szCoRte[0]) {
      SDatabase* db = Ctx().pDatabase;
      char route[12] = {};
      std::memcpy(route, e.Db.szCoRte, strnlen(e.Db.szCoRte, 11));
      // SelCoRteLegs has to precede GetCoRteLegs: the leg count read after it sizes the buffer
      // that GetCoRteLegs fills.
      if (!db || !db->SelCoRteLegs || db->SelCoRteLegs(route) != 0 || db->lNbCoRteLegs <= 0 || !db->GetCoRteLegs)
        return;
      std::unique_ptr<BddCoRteLeg[]> legs(new (std::nothrow) BddCoRteLeg[db->lNbCoRteLegs]());
      if (!legs || db->GetCoRteLegs(legs.get()) != 0) return;
      if (ctx.rec.Services.DecodeRteFpln)
        ctx.rec.Services.DecodeRteFpln(&t, kRtePartAltn, legs.get(), db->lNbCoRteLegs);
    }
    if (index == n - 1) {
      ComputeDistFpln(&t);
      // The range test keeps the cast to int32_t defined; a distance that fails it leaves the
      // entry's former one. The entry is a reference into the table, so the next Show displays the
      // new distance and fuel.
      if (std::isfinite(t.dDistAltn) && t.dDistAltn >= 0.0 && t.dDistAltn < 1.0e6)
        e.Db.lDist = static_cast<int32_t>(t.dDistAltn);
      e.dEfob = t.lPredValid ? OtherEfob(t, e.Db.lDist) : e.dEfob;
      t.lAltnIsOther = 1;
    } else {
      t.lAltnIsOther = 0;
    }
    CopyField(ctx.pv.szAltnChosen, e.Db.szIdent);
    CopyField(ctx.pv.szAltnChosenRte, e.Db.szCoRte);
  }
  ctx.Field(PF_AltnChosen).lState = FIELD_YELLOW;
  ctx.Field(PF_AltnChosenRte).lState = FIELD_YELLOW;
}

}  // namespace

// Action 0 must run before 1 or 2 have entries to work on. The index matters only to action 2, and
// action -1 reads the primary plan's flag whichever context is passed.
void AltnListFor(PlanContext& ctx, int32_t lAction, int32_t lIndex) {
  switch (lAction) {
    case 0: Build(ctx); break;
    case 1: Show(ctx); break;
    case 2: Select(ctx, lIndex); break;
    case -1: ctx.vars.lAltnOtherCurrent = ctx.rec.PrimaryFPLN.lAltnIsOther; break;
    default: Fmgs00DebugBreak(fmgs::kModPlanner, "InitAltnList with action %d", lAction); break;
  }
}

// An entry is taken in one call when the airport check passes at once. Otherwise the protocol's
// answer is returned, later operations go back to the protocol, and a COMMIT completes the entry.
// Both ways continue in the code after the branches.
int32_t AltnIdent(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (!IsFieldOp(lOp) || lOp == FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_AltnIdent).lFormat).Text(sz);
  // The ICAO code lives in the plan's variables because it must survive from the check to a COMMIT
  // in a later call.
  char(&pending)[4] = ctx.vars.szPendingOtherIcao;
  if (lOp == FIELD_OP_ENTER) {
    if (std::strlen(sz) != static_cast<size_t>(kAptIdentLen)) return FIELD_OUT_OF_RANGE;
    const int32_t r = AirportProtocol(ctx, FIELD_OP_CHECK, sz, pending, {FIELD_OUT_OF_RANGE, false});
    if (r != FIELD_CHECK_PASSED) return r;
  } else if (lOp != FIELD_OP_COMMIT) {
    return AirportProtocol(ctx, lOp, sz, pending, {FIELD_OUT_OF_RANGE, false});
  } else if (ctx.lAptChecked != 1) {
    return FIELD_NOT_ALLOWED;
  }
  FPLN& p = ctx.plan;
  OtherAltn& o = ctx.vars.other;
  CopyField(ctx.pv.szAltnIdent, sz);
  CommittedIcao(sz, pending, o.szIcao, sizeof o.szIcao);
  BddAirport apt{}, dest{};
  if (LookUpAirport(sz, o.szIcao, apt) == kAptOne) {
    o.dLat = apt.dLat;
    o.dLong = apt.dLong;
  }
  CopyField(o.szCoRte, "");
  char toIcao[4] = {};
  std::memcpy(toIcao, p.szToIcao, strnlen(p.szToIcao, 3));
  if (LookUpAirport(p.szTo, toIcao, dest) == kAptOne) {
    o.dDestLat = dest.dLat;
    o.dDestLong = dest.dLong;
  }
  o.lBrg = static_cast<int32_t>(Bearing(o.dDestLat, o.dDestLong, o.dLat, o.dLong));
  // The old distance belonged to the previous airport; -1 makes Show ask for one until AltnDist or
  // Select supplies it.
  ctx.pv.lAltnDist = -1;
  const int32_t n = Count(ctx);
  // The table entry is refreshed after ident, ICAO, route, bearing and distance are set, since
  // FillOther copies them as they stand.
  if (n > 0) FillOther(ctx, Table(ctx)[n - 1]);
  FindCoRtesFor(ctx, kFindDestOther);
  // A newly entered OTHER ALTN is not yet the plan's alternate; Select sets the flag when it is
  // chosen.
  p.lAltnIsOther = 0;
  return FIELD_REDRAW;
}

int32_t AltnDist(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !ctx.pv.szAltnIdent[0]) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!EntryValue(pValue, ctx.Field(PF_AltnDist).lFormat).Int(v)) return FIELD_FORMAT_ERROR;
  if (v < kDistMin || v > kDistMax) return FIELD_OUT_OF_RANGE;
  ctx.pv.lAltnDist = v;
  const int32_t n = Count(ctx);
  if (n > 0) {
    AltnListEntry& e = Table(ctx)[n - 1];
    e.Db.lDist = v;
    // Without valid predictions the entry keeps its former fuel, and Show dashes that field.
    if (ctx.plan.lPredValid == 1) e.dEfob = OtherEfob(ctx.plan, v);
  }
  // Redrawing the lines is enough here; a rebuild would query the database again for a change to
  // one entry.
  AltnListFor(ctx, 1, 0);
  return FIELD_REDRAW_PAGE;
}

}  // namespace planner

void InitAltnList(int32_t lAction, int32_t lIndex) {
  planner::PlanContext ctx = planner::PrimaryContext();
  planner::AltnListFor(ctx, lAction, lIndex);
}

void InitSecAltnList(int32_t lAction, int32_t lIndex) {
  planner::PlanContext ctx = planner::SecondaryContext();
  planner::AltnListFor(ctx, lAction, lIndex);
}

// The template argument selects the plan, 0 for the primary and 1 for the secondary, so both pages
// share one handler.
int32_t OnAltnIdent(int32_t lOp, void* pValue) { return planner::OnPlan<planner::AltnIdent, 0>(lOp, pValue); }
int32_t OnAltnDist(int32_t lOp, void* pValue) { return planner::OnPlan<planner::AltnDist, 0>(lOp, pValue); }
int32_t OnSecAltnIdent(int32_t lOp, void* pValue) { return planner::OnPlan<planner::AltnIdent, 1>(lOp, pValue); }
int32_t OnSecAltnDist(int32_t lOp, void* pValue) { return planner::OnPlan<planner::AltnDist, 1>(lOp, pValue); }
