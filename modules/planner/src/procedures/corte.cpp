// Company routes of INIT A: the default alternate of a destination
// (LoadCoRte), the routes of a city pair and the route-list page (FindCoRtes,
// SelCoRte), and the CO RTE, ALTN/CO RTE and ALTN fields.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>

#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"

namespace planner {
namespace {

constexpr int32_t kRteNameMax = 10;
constexpr int32_t kCellsPerLine = 4;
constexpr int32_t kPageLines = 9;
constexpr int32_t kPageCells = 36;
constexpr double kDefaultSpdLimit = 250.0;      // kt, an airport without a speed limit
constexpr int32_t kDefaultSpdLimitAlt = 10000;  // ft
constexpr int32_t kTransAltNone = -1;
[[maybe_unused]] constexpr int32_t kRtePartMain = 1;             // DecodeRteFpln's route parts
constexpr int32_t kRtePartAltn = 2;
constexpr int32_t kOtherAction = 1006;          // SelCoRte: an action it does not know
constexpr char kNone[] = "NONE";

// SelCoRte actions.
enum : int32_t { kNextLines = 2, kPrevLines = 3, kFill = 4, kSelect = 10, kNextRoute = 16, kPrevRoute = 17 };

SDatabase* Db() { return Ctx().pDatabase; }

// Feet to the nearest 10, halves away from zero; a value the database does
// not give (kElevNone, kTransAltNone) stays.
int32_t NearestTen(int32_t ft) {
  if (ft == kElevNone || ft == kTransAltNone) return ft;
  const int64_t a = ft < 0 ? -int64_t{ft} : int64_t{ft};
  const int64_t r = (a + 5) / 10 * 10;
  return static_cast<int32_t>(ft < 0 ? -r : r);
}

// The legs of the route SelCoRteLegs selected, as many as DATABASE counted:
// false when none was counted, the allocation failed or the read failed.
bool ReadSelectedLegs(std::unique_ptr<BddCoRteLeg[]>& legs, int32_t& n) {
  SDatabase* db = Db();
  n = 0;
  if (!db || !db->GetCoRteLegs || db->lNbCoRteLegs <= 0) return false;
  legs.reset(new (std::nothrow) BddCoRteLeg[db->lNbCoRteLegs]());
  if (!legs || db->GetCoRteLegs(legs.get()) != 0) return false;
  n = db->lNbCoRteLegs;
  return true;
}

// Selects a route by name: 0, or DATABASE's refusal.
int32_t SelectRoute(const char* szName) {
  SDatabase* db = Db();
  if (!db || !db->SelCoRteLegs) return FIELD_NOT_IN_DATABASE;
  return db->SelCoRteLegs(szName);
}

// The ends of the selected route, read aside: false when DATABASE refuses.
struct RouteEnds {
  char szFrom[8] = {};
  char szTo[8] = {};
  char szToIcao[4] = {};
};
bool SelectedEnds(RouteEnds& e) {
  SDatabase* db = Db();
  return db && db->GetCoRteEnds && db->GetCoRteEnds(e.szFrom, e.szTo, e.szToIcao) == 0;
}

// Decodes the selected route's legs as the plan's alternate route: false
// when they could not be read.
bool DecodeSelectedAltn(PlanContext& ctx, FPLN& p) {
  std::unique_ptr<BddCoRteLeg[]> legs;
  int32_t n = 0;
  if (!ReadSelectedLegs(legs, n)) return false;
  if (ctx.rec.Services.DecodeRteFpln) ctx.rec.Services.DecodeRteFpln(&p, kRtePartAltn, legs.get(), n);
  return true;
}

// Decodes a named alternate route whose origin is the plan's destination:
// false (nothing decoded) when the route is unknown, starts elsewhere or its
// legs cannot be read.
bool DecodeAltnRoute(PlanContext& ctx, FPLN& p, const char* szRoute) {
  if (SelectRoute(szRoute) != 0) return false;
  RouteEnds e;
  if (!SelectedEnds(e) || !FieldIs(p.szTo, e.szFrom)) return false;
  return DecodeSelectedAltn(ctx, p);
}

double Bearing(double a, double b, double c, double d) {
  const SCompute* k = Ctx().pCompute;
  return k && k->CalcBearing ? k->CalcBearing(a, b, c, d) : 0.0;
}

// The OTHER ALTN texts emptied (ident, ICAO, route).
void ClearOtherAltn(PlanContext& ctx) {
  CopyField(ctx.pv.szAltnIdent, "");
  CopyField(ctx.vars.other.szIcao, "");
  CopyField(ctx.vars.other.szCoRte, "");
  ctx.pv.lAltnDist = -1;
}

// OTHER ALTN takes the plan's alternate: distance from the plan, bearing
// from the destination.
void OtherFromPlanAltn(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  ComputeDistFpln(&p);
  const double d = p.dDistAltn;
  ctx.pv.lAltnDist = std::isfinite(d) && d >= 0.0 && d < 1.0e6 ? static_cast<int32_t>(d) : -1;
  OtherAltn& o = ctx.vars.other;
  o.dDestLat = p.dDestLat;
  o.dDestLong = p.dDestLong;
  BddAirport apt{};
  if (LookUpAirport(p.szAltn, p.szAltnIcao, apt) == kAptOne) {
    o.dLat = apt.dLat;
    o.dLong = apt.dLong;
  }
  o.lBrg = static_cast<int32_t>(Bearing(o.dDestLat, o.dDestLong, o.dLat, o.dLong));
  p.lAltnIsOther = 1;
}

RouteTables& Tables() { return Ctx().routes; }

// The cell k of route r (1-based) of the tables, null when the tables do not
// hold it.
const char* RouteCell(int32_t r, int32_t k) {
  const RouteTables& t = Tables();
  if (r < 1 || r > t.lRoutes || !t.pRoutes || !t.pCells) return nullptr;
  const BddCoRteEntry& e = t.pRoutes[r - 1];
  if (k < 0 || k >= e.lNbTexts) return nullptr;
  const int64_t text = int64_t{e.lFirstText} + k;
  if (e.lFirstText < 0 || text >= int64_t{t.lCells} * 2) return nullptr;
  const BddCoRteTexts& pair = t.pCells[text / 2];
  return text % 2 == 0 ? pair.szVia : pair.szTo;
}

// Cells of the current route that the tables hold.
int32_t RouteCells(int32_t r) {
  const RouteTables& t = Tables();
  if (r < 1 || r > t.lRoutes) return 0;
  const BddCoRteEntry& e = t.pRoutes[r - 1];
  if (e.lNbTexts <= 0 || e.lFirstText < 0 || int64_t{e.lFirstText} + e.lNbTexts > int64_t{t.lCells} * 2)
    return 0;
  return e.lNbTexts;
}

void FillCells(CoRteList& l) {
  for (int32_t i = 0; i < kPageCells; ++i) {
    const int64_t k = int64_t{l.lFirstLine} * kCellsPerLine + i;
    const char* s = k < std::numeric_limits<int32_t>::max() ? RouteCell(l.lRouteShown, static_cast<int32_t>(k)) : nullptr;
    char cell[8] = {};
    if (s) std::memcpy(cell, s, strnlen(s, 7));
    std::memcpy(l.Cells[i], cell, sizeof l.Cells[i]);
  }
}

void ShowRouteName(CoRteList& l) {
  const RouteTables& t = Tables();
  if (l.lRouteShown >= 1 && l.lRouteShown <= t.lRoutes)
    CopyField(l.szName, t.pRoutes[l.lRouteShown - 1].szIdent);
}

}  // namespace

// ---- route lists ----

int32_t FindCoRtesFor(PlanContext& ctx, int32_t lKind) {
  FPLN& p = ctx.plan;
  SDatabase* db = Db();
  RouteTables& t = Tables();
  const char *from = p.szFrom, *fromIcao = p.szFromIcao, *to = p.szTo, *toIcao = p.szToIcao;
  char fromBuf[8] = {}, fromIcaoBuf[4] = {}, toBuf[8] = {}, toIcaoBuf[4] = {};
  t.lServes = 0;
  t.lServesOther = 0;
  if (lKind == kFindDestAltn || lKind == kFindDestAltnShow) {
    from = p.szTo, fromIcao = p.szToIcao, to = p.szAltn, toIcao = p.szAltnIcao;
    t.lServes = 1;
  } else if (lKind == kFindDestOther) {
    from = p.szTo, fromIcao = p.szToIcao, to = ctx.pv.szAltnIdent, toIcao = ctx.vars.other.szIcao;
    t.lServesOther = 1;
  }
  // the plan's texts may fill their fields: terminated copies
  std::memcpy(fromBuf, from, strnlen(from, 5));
  std::memcpy(fromIcaoBuf, fromIcao, strnlen(fromIcao, 3));
  std::memcpy(toBuf, to, strnlen(to, 5));
  std::memcpy(toIcaoBuf, toIcao, strnlen(toIcao, 3));
  t.lPlan = ctx.lPlan;

  ReleaseRouteTables();
  BddAirport origin{};
  origin.dLat = std::numeric_limits<double>::quiet_NaN();
  if (db && db->SelCoRteFromTo &&
      db->SelCoRteFromTo(fromBuf, fromIcaoBuf, toBuf, toIcaoBuf, &origin) == 0 && db->FormatCoRteLegs &&
      db->lNbCoRtes > 0 && db->lNbCoRteRows > 0) {
    t.pRoutes = new (std::nothrow) BddCoRteEntry[db->lNbCoRtes]();
    t.pCells = new (std::nothrow) BddCoRteTexts[db->lNbCoRteRows]();
    if (t.pRoutes && t.pCells && db->FormatCoRteLegs(t.pRoutes, t.pCells) == 0) {
      t.lRoutes = db->lNbCoRtes;
      t.lCells = db->lNbCoRteRows;
    } else {
      ReleaseRouteTables();
    }
  }
  CoRteList& l = ctx.rec.Fields.Pages.CoRte;
  CopyField(l.szFrom, fromBuf);
  CopyField(l.szTo, toBuf);
  std::memcpy(l.szFromIcao, fromIcaoBuf, sizeof l.szFromIcao);
  std::memcpy(l.szToIcao, toIcaoBuf, sizeof l.szToIcao);
  l.lNbRoutes = t.lRoutes;
  l.lRouteShown = 1;

  // what DATABASE read of the origin airport
  if (!std::isnan(origin.dLat)) {
    ctx.vars.dOriginLat = origin.dLat;
    ctx.vars.dOriginLong = origin.dLong;
    const bool bLimit = origin.lSpdLimit != -1;
    if (lKind == kFindFromTo) {
      p.dFromMagVar = origin.lMagVar * 0.1;
      p.dFromSpdLimit = bLimit ? origin.lSpdLimit : kDefaultSpdLimit;
      p.lFromSpdLimitAlt = bLimit ? origin.lSpdLimitAlt : kDefaultSpdLimitAlt;
      p.lFromSpdLimitWord = 1;
      // the main route's climb speed-limit slot, which VERT REV shows and
      // the predictions and guidance fly
      p.lClbSpdLimOn = 1;
      p.dClbSpdLim = p.dFromSpdLimit;
      p.lClbSpdLimAlt = p.lFromSpdLimitAlt;
      p.lSpdLimPilotSpd[0][0] = p.lSpdLimPilotAlt[0][0] = 0;
      p.lTypeAppr[0] = 0;
      p.lFromElev = NearestTen(origin.lElev);
      p.lTransAlt = p.lTransAltDb = NearestTen(origin.lTransAlt);
    } else if (lKind == kFindDestAltn) {
      p.dAltnOrigMagVar = origin.lMagVar * 0.1;
      p.dAltnOrigSpdLimit = bLimit ? origin.lSpdLimit : kDefaultSpdLimit;
      p.lAltnOrigSpdLimitAlt = bLimit ? origin.lSpdLimitAlt : kDefaultSpdLimitAlt;
      p.lAltnOrigSpdLimitWord = 1;  // the alternate route's climb slot
      p.lSpdLimPilotSpd[1][0] = p.lSpdLimPilotAlt[1][0] = 0;
      p.lTypeAppr[1] = 0;
      p.lAltnOrigElev = NearestTen(origin.lElev);
    }
  }

  // the list on the route the field holds; without it route 1 stays
  const char* szWanted = lKind == kFindFromToShow ? p.szCoRte : lKind == kFindDestAltnShow ? p.szAltnCoRte : nullptr;
  if (szWanted && szWanted[0]) {
    char wanted[12] = {};
    std::memcpy(wanted, szWanted, strnlen(szWanted, 11));
    for (int32_t r = 1; r <= t.lRoutes; ++r)
      if (FieldIs(t.pRoutes[r - 1].szIdent, wanted)) {
        l.lRouteShown = r;
        break;
      }
  }
  return 0;
}

int32_t SelCoRteFor(PlanContext& ctx, int32_t lAction) {
  CoRteList& l = ctx.rec.Fields.Pages.CoRte;
  const RouteTables& t = Tables();
  DataField* desc[2] = {&ctx.rec.Fields.df[PF_CoRteCount], &ctx.rec.Fields.df[PF_CoRteNumber]};
  if (l.lRouteShown < 1 || l.lRouteShown > t.lRoutes) l.lRouteShown = t.lRoutes > 0 ? 1 : 0;
  switch (lAction) {
    case kFill:
      if (t.lRoutes > 0) {
        ShowRouteName(l);
        l.lFirstLine = 0;
        l.lLineCount = (RouteCells(l.lRouteShown) + 2) / kCellsPerLine;
        for (DataField* d : desc) d->lState = FIELD_VALUE;
      } else {
        CopyField(l.szName, kNone);
        l.lLineCount = l.lFirstLine = 0;
        for (DataField* d : desc) d->lState = FIELD_BLANK;
      }
      break;
    case kNextLines:  // only while lines follow the page shown: no empty page after a full one
      if (t.lRoutes == 0 || l.lLineCount <= kPageLines || l.lFirstLine + kPageLines >= l.lLineCount)
        return kPlannerListError;
      l.lFirstLine += kPageLines;
      break;
    case kPrevLines:
      if (t.lRoutes == 0 || l.lLineCount <= kPageLines || l.lFirstLine <= 0) return kPlannerListError;
      l.lFirstLine -= kPageLines;
      if (l.lFirstLine < 0) l.lFirstLine = 0;
      break;
    case kNextRoute:
    case kPrevRoute:
      if (t.lRoutes < 2) return kPlannerListError;
      l.lRouteShown = lAction == kNextRoute ? l.lRouteShown % t.lRoutes + 1
                                            : (l.lRouteShown + t.lRoutes - 2) % t.lRoutes + 1;
      ShowRouteName(l);
      l.lFirstLine = 0;
      l.lLineCount = (RouteCells(l.lRouteShown) + 2) / kCellsPerLine;
      break;
    case kSelect: {
      if (t.lRoutes == 0) return kPlannerListError;
      char name[kEntryTextMax + 1] = {};
      std::memcpy(name, t.pRoutes[l.lRouteShown - 1].szIdent, strnlen(t.pRoutes[l.lRouteShown - 1].szIdent, 11));
      const int32_t lServes = t.lServes, lOther = t.lServesOther;
      if (lOther)
        CopyField(ctx.vars.other.szCoRte, name);
      else if (lServes == 1)
        InitAAltnCoRte(ctx, FIELD_OP_ENTER, name);
      else
        InitACoRte(ctx, FIELD_OP_ENTER, name);
      ReleaseRouteTables();
      l.lNbRoutes = 0;
      return 0;
    }
    default:
      return kOtherAction;
  }
  l.lNbRoutes = t.lRoutes;
  FillCells(l);
#ifdef FMGS_EDITION_A320
  // The A320 route lists show the cells on the route-line descriptors: a
  // cell without text is blank.
  static_assert(PF_CoRteLine36 == PF_CoRteLine1 + kPageCells - 1);
  for (int32_t i = 0; i < kPageCells; ++i)
    ctx.rec.Fields.df[PF_CoRteLine1 + i].lState = l.Cells[i][0] ? FIELD_VALUE : FIELD_BLANK;
#endif
  return 0;
}

int32_t LoadCoRteFor(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  SDatabase* db = Db();
  ReleaseAltnTable(ctx.rec);
  char to[8] = {}, toIcao[4] = {};
  std::memcpy(to, p.szTo, strnlen(p.szTo, 5));
  std::memcpy(toIcao, p.szToIcao, strnlen(p.szToIcao, 3));
  const int32_t n = db && db->CountAltns ? db->CountAltns(to, toIcao) : 0;
  if (n <= 0 || !db->GetAltnList) return 0;
  std::unique_ptr<BddAltn[]> got(new (std::nothrow) BddAltn[n]());
  AltnListEntry* tab = new (std::nothrow) AltnListEntry[n]();
  if (!got || !tab || db->GetAltnList(got.get()) != 0) {
    delete[] tab;
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    tab[i].Db = got[i];
    tab[i].lBrg = -1;
  }
  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  pg.pAltnTab = tab;
  pg.lAltnTabCount = n;
  ctx.vars.lAltnCount = n;

  const BddAltn& first = tab[0].Db;
  CopyField(p.szAltnCoRte, first.szCoRte);
  CopyField(p.szAltn, first.szIdent);
  CopyField(p.szAltnIcao, first.szIcao);
  InsAltnFpln(&p);
  // A route that does not start at the destination would rename it: it stays
  // undecoded and the alternate is kept without it.
  if (p.szAltnCoRte[0] && !DecodeAltnRoute(ctx, p, first.szCoRte)) CopyField(p.szAltnCoRte, "");
  p.lAltnIsOther = 0;
  return 1;
}

namespace {
// A company-route name the A320 refuses as out of range: 8 characters or
// more while the host's option word for long names is not 1.
bool NameNeedsOption(const char* name) {
#ifdef FMGS_EDITION_A320
  const HostRecord* h = Ctx().pHost;
  return std::strlen(name) > static_cast<size_t>(planner_traits::kCoRteNameMaxNoOption) && !(h && h->lA320Option == 1);
#else
  (void)name;
  return false;
#endif
}
}  // namespace

// ---- fields ----

int32_t InitACoRte(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char name[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitACoRte).lFormat).Text(name);
  if (std::strlen(name) > static_cast<size_t>(kRteNameMax)) return FIELD_FORMAT_ERROR;
  if (NameNeedsOption(name)) return FIELD_OUT_OF_RANGE;
  if (SelectRoute(name) != 0) return FIELD_NOT_IN_DATABASE;
  FPLN& p = ctx.plan;
  SDatabase* db = Db();
  char oldTo[sizeof p.szTo], oldToIcao[sizeof p.szToIcao];
  std::memcpy(oldTo, p.szTo, sizeof oldTo);
  std::memcpy(oldToIcao, p.szToIcao, sizeof oldToIcao);
  const int32_t lOldCostIndex = p.lCostIndex;
  if (!db->BuildCoRteFpln || db->BuildCoRteFpln(name, &p) != 0) return FIELD_NOT_IN_DATABASE;

  const bool bSec = ctx.lPlan == 1;
  const int32_t lEmpty = bSec ? FIELD_BRACKETS : FIELD_BOXES;
  DataField& ci = ctx.Field(PF_InitACostIndex);
  if (p.lCostIndex != -1) {
    ci.lState = FIELD_VALUE;
  } else if (ci.lState == FIELD_VALUE) {
    p.lCostIndex = lOldCostIndex;
  } else {
    ci.lState = lEmpty;
  }

  DataField& fl = ctx.Field(PF_InitACrzFl);
  DataField& temp = ctx.Field(PF_InitACrzTemp);
  if (p.lCrzFl == -1) {
    fl.lState = lEmpty;
  } else {
    const int32_t lMax = ctx.rec.Fields.Pages.lRecMaxFl;
    if (p.lCrzFl > lMax) {
      p.lCrzFl = lMax;
      RepostMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
    }
    p.lCrzTemp = IsaTemp(p.lCrzFl, p.lTropo);
    fl.lState = FIELD_VALUE;
  }
  temp.lState = fl.lState;
  temp.lEntered = 0;
  DelCstrAboveCrzFl(&p);

  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  if (!bSec && (p.InitPos[0].dValue != ctx.vars.dAlignLat || p.InitPos[1].dValue != ctx.vars.dAlignLong)) {
    ctx.vars.dAlignLat = p.InitPos[0].dValue;
    ctx.vars.dAlignLong = p.InitPos[1].dValue;
    pg.lPosChanged = 1;
  }

  const bool bNewDest = std::memcmp(oldTo, p.szTo, sizeof oldTo) != 0 ||
                        std::memcmp(oldToIcao, p.szToIcao, sizeof oldToIcao) != 0;
  if (bNewDest) {
    const bool bAltn = LoadCoRte(&p) == 1;
    if (!bAltn) {
      CopyField(p.szAltn, kNone);
      CopyField(p.szAltnIcao, "");
      CopyField(p.szAltnCoRte, "");
    }
    ctx.lAltnNone = bAltn ? 0 : 1;
    ClearOtherAltn(ctx);
  } else if (p.szAltn[0] && !FieldIs(p.szAltn, kNone)) {
    InsAltnFpln(&p);
    if (p.szAltnCoRte[0]) {
      char route[12] = {};
      std::memcpy(route, p.szAltnCoRte, strnlen(p.szAltnCoRte, sizeof p.szAltnCoRte));
      if (!DecodeAltnRoute(ctx, p, route)) CopyField(p.szAltnCoRte, "");
    }
  }

  for (PlannerField f : {PF_InitAAltn, PF_InitACoRte, PF_InitATo, PF_InitAFrom, PF_InitALat, PF_InitALong,
                         PF_InitAAltnCoRte, PF_FplnDestDist})
    ctx.Field(f).lState = FIELD_VALUE;
  p.lTripWindMode = 1;
#ifndef FMGS_EDITION_A320  // INIT B TRIP WIND: an A330/A340 field
  ctx.Field(PF_InitBTripWind).lState = FIELD_VALUE;
  ctx.Field(PF_InitBTripWind).lEntered = 0;
#endif
  p.dTripWind = 0.0;
  if (bSec) {
    ResetSecPerfTakeOff();
    ResetSecPerfApproach();
    TellOtherMcdu(MCDU_EVENT_SEC_REBUILT);
    return FIELD_REDRAW_PAGE;
  }
  ResetPerfTakeOff();
  ResetPerfApproach();
#ifdef FMGS_EDITION_A320
  MajHistWind();  // the route's cruise level
#endif
  RemoveMessage(MCDU_MSG_POSITION_INVALID);
  TellOtherMcdu(MCDU_EVENT_PLAN_REBUILT);
  return FIELD_REDRAW_PAGE;
}

int32_t InitAAltnCoRte(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char name[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitAAltnCoRte).lFormat).Text(name);
  if (std::strlen(name) > static_cast<size_t>(kRteNameMax)) return FIELD_FORMAT_ERROR;
  if (NameNeedsOption(name)) return FIELD_OUT_OF_RANGE;
  FPLN& p = ctx.plan;
  if (std::strcmp(name, "NO") == 0) {
    CopyField(p.szAltn, kNone);
    CopyField(p.szAltnCoRte, "");
    ClearOtherAltn(ctx);
    ctx.Field(PF_InitAAltn).lState = FIELD_VALUE;
    ctx.Field(PF_InitAAltnCoRte).lState = FIELD_VALUE;
    p.lAltnIsOther = 0;
    ctx.lAltnNone = 1;
    DelAltnFpln(&p);
    return FIELD_REDRAW_PAGE;
  }
  if (SelectRoute(name) != 0) return FIELD_NOT_IN_DATABASE;
  RouteEnds e;
  if (!SelectedEnds(e)) return FIELD_NOT_IN_DATABASE;
  if (!FieldIs(p.szTo, e.szFrom)) return FIELD_DEST_ALTN_MISMATCH;
  // The legs are read before anything changes: a route that cannot be read
  // leaves the plan as it was.
  std::unique_ptr<BddCoRteLeg[]> legs;
  int32_t n = 0;
  if (!ReadSelectedLegs(legs, n)) return FIELD_NO_MEMORY;

  CopyField(p.szAltnCoRte, name);
  CopyField(p.szAltn, e.szTo);
  CopyField(p.szAltnIcao, e.szToIcao);
  CopyField(ctx.vars.other.szCoRte, name);
  CopyField(ctx.pv.szAltnIdent, e.szTo);
  CopyField(ctx.vars.other.szIcao, e.szToIcao);
  ctx.Field(PF_InitAAltnCoRte).lState = FIELD_VALUE;
  ctx.Field(PF_InitAAltn).lState = FIELD_VALUE;
  ctx.lAltnNone = 0;
  InsAltnFpln(&p);
  if (ctx.rec.Services.DecodeRteFpln) ctx.rec.Services.DecodeRteFpln(&p, kRtePartAltn, legs.get(), n);
  OtherFromPlanAltn(ctx);
  return FIELD_REDRAW_PAGE;
}

int32_t InitAAltn(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (!IsFieldOp(lOp) || lOp == FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitAAltn).lFormat).Text(sz);
  char(&pending)[4] = ctx.vars.szPendingAltnIcao;
  if (lOp == FIELD_OP_ENTER) {
    // a one-part entry: the check, and the store at once on a single match
    const int32_t r = AirportProtocol(ctx, FIELD_OP_CHECK, sz, pending, {FIELD_FORMAT_ERROR, false});
    if (r != FIELD_CHECK_PASSED) return r;
  } else if (lOp != FIELD_OP_COMMIT) {
    return AirportProtocol(ctx, lOp, sz, pending, {FIELD_FORMAT_ERROR, false});
  } else if (ctx.lAptChecked != 1) {
    return FIELD_NOT_ALLOWED;
  }

  FPLN& p = ctx.plan;
  CopyField(p.szAltn, sz);
  CommittedIcao(sz, pending, p.szAltnIcao, sizeof p.szAltnIcao);
  ctx.Field(PF_InitAAltn).lState = FIELD_VALUE;
  ctx.Field(PF_InitAAltnCoRte).lState = FIELD_VALUE;
  CopyField(p.szAltnCoRte, "");
  ctx.lAltnNone = 0;

  FindCoRtesFor(ctx, kFindDestAltn);
  InsAltnFpln(&p);
  CopyField(ctx.vars.other.szCoRte, "");
  CopyField(ctx.pv.szAltnIdent, p.szAltn);
  CopyField(ctx.vars.other.szIcao, p.szAltnIcao);
  OtherFromPlanAltn(ctx);

  // The descent winds: the first level in use after an empty one (else the
  // sixth) makes room for the alternate's wind. The secondary's stay, and
  // so do all where the edition keeps no alternate's level.
  if (ctx.lPlan == 1 || !planner_traits::kAltnTakesDesWind) return FIELD_REDRAW;
  int32_t k = 5;
  for (int32_t i = 1; i < 6; ++i)
    if (p.DesWind[i].lAlt != -1 && p.DesWind[i - 1].lAlt == -1) {
      k = i;
      break;
    }
  p.DesWind[k] = WindLevel{-1, -1, -1, 0};
  return FIELD_REDRAW;
}

}  // namespace planner

using planner::PlanContext;
using planner::PrimaryContext;

namespace {

// The context of a plan the services are given: the secondary's for the
// secondary plan, else the primary's (its temporary copy included).
PlanContext ContextOfPlan(FPLN* pPlan) {
  PlanContext primary = PrimaryContext();
  if (pPlan == &primary.rec.SecondaryFPLN) return planner::SecondaryContext();
  return PlanContext{primary.rec, *pPlan, 0, primary.pv, primary.vars, primary.lAptChecked, primary.lAltnNone};
}

}  // namespace

int32_t LoadCoRte(FPLN* pPlan) {
  if (!pPlan) return 0;
  PlanContext ctx = ContextOfPlan(pPlan);
  return planner::LoadCoRteFor(ctx);
}

int32_t FindCoRtes(int32_t lKind) {
  PlanContext ctx = PrimaryContext();
  return planner::FindCoRtesFor(ctx, lKind);
}

int32_t FindSecCoRtes(int32_t lKind) {
  PlanContext ctx = planner::SecondaryContext();
  return planner::FindCoRtesFor(ctx, lKind);
}

int32_t SelCoRte(int32_t lAction) {
  PlanContext ctx = PrimaryContext();
  return planner::SelCoRteFor(ctx, lAction);
}

int32_t SelSecCoRte(int32_t lAction) {
  PlanContext ctx = planner::SecondaryContext();
  return planner::SelCoRteFor(ctx, lAction);
}

int32_t OnInitACoRte(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACoRte, 0>(lOp, pValue); }
int32_t OnInitAAltnCoRte(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAAltnCoRte, 0>(lOp, pValue); }
int32_t OnInitAAltn(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAAltn, 0>(lOp, pValue); }
int32_t OnSecInitACoRte(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACoRte, 1>(lOp, pValue); }
int32_t OnSecInitAAltnCoRte(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAAltnCoRte, 1>(lOp, pValue); }
int32_t OnSecInitAAltn(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAAltn, 1>(lOp, pValue); }
