// The elements that revisions put at the aircraft, in both editions: the
// turning point "T-P" that DIR TO and the holds place at the head of a plan,
// and the intercept point "INTCPT" of a heading towards the active leg.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/revisions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kMaxInterceptDeg = 120.0;  // course change an intercept may ask
constexpr double kMinInterceptXtk = 0.9;    // NM off the leg before an intercept is worth it
constexpr int32_t kModeRadialIn = 31, kModeRadialOut = 32;
constexpr char kIntercept[] = "INTCPT";

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

// A text into its field: cut to the field, terminated, the rest zero.
void SetText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::strncpy(dst, src, n - 1);
}

double Fold360(double d) {
  if (!std::isfinite(d)) return 0.0;
  d = std::fmod(d, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

double SteererMagVar() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->dMagVar : 0.0;
}

// The aircraft state a sequenced FROM element carries.
struct AcState {
  double dSpd = 0.0, dMach = 0.0;
  int32_t lSpdIsMach = 0;
  double dAlt = 0.0, dTime = 0.0;
  int32_t lWindDir = 0, lWindSpd = 0;
};

AcState TakeAcState() {
  const Context& c = Ctx();
  AcState s;
  if (const SModelAv* m = c.pModelAv) {
    s.dSpd = m->dCas;
    s.dMach = m->dMach;
    s.dAlt = m->dAltitude;
    s.lWindDir = static_cast<int32_t>(std::lround(m->dWindDir));
    s.lWindSpd = static_cast<int32_t>(std::lround(m->dWindSpd));
  }
  s.lSpdIsMach = (c.pFcu && c.pFcu->lSpdManaged == 1) ? 1 : 0;
  s.dTime = NowMinutes();
  return s;
}

void PutAcState(EleFpln* e, const AcState& s) {
  e->dPredSpd = s.dSpd;
  e->dPredMach = s.dMach;
  e->lSpdIsMach = s.lSpdIsMach;
  e->dPredAlt = s.dAlt;
  e->dPredTime = s.dTime;
  e->lWindDir = s.lWindDir;
  e->lWindSpd = s.lWindSpd;
}

}  // namespace

// The aircraft state, only once the plan has its cruise level.
void PutAcStateIfCrz(const FPLN& p, EleFpln* e) {
  if (p.lCrzFl > 0) PutAcState(e, TakeAcState());
}

}  // namespace planner

using planner::Ctx;

void InsTPFpln(FPLN* pPlan) {
  const planner::Context& c = Ctx();
  if (!pPlan || InsEleFpln(&pPlan->lNbL, pPlan->L, pt::kWaypoint, 0) != 0) return;
  FPLN& p = *pPlan;
  EleFpln* e = p.L[0];
  planner::SetText(e->szIdent, sizeof e->szIdent, "T-P");
  e->lTypeRte = 2;
  if (const SModelAv* m = c.pModelAv) {
    e->dLat = m->dLatitude;
    e->dLong = m->dLongitude;
    e->dEfob = m->dFob;
  }
  e->dMagVar = planner::SteererMagVar();
  if (const EleFpln* next = planner::At(p, 1); next && next->lType < pt::kHold)
    std::memcpy(e->szRecNavaid, next->szRecNavaid, sizeof e->szRecNavaid);
  planner::PutAcStateIfCrz(p, e);
  LinkEleFpln(&p.lNbL, p.L, 6, 0, "");
}

void InsIntcptWpt() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pSteerer || !c.pModelAv || !c.pCompute) return;
  const SCompute& k = *c.pCompute;
  if (!k.CalcBrgBrgXing || !k.CalcAngleDiff || !k.IsAngleInSector || !c.links.CalcBearing) return;
  FPLN& p = c.pRec->PrimaryFPLN;
  const SSteerer& st = *c.pSteerer;
  const SModelAv& a = *c.pModelAv;
  const int32_t n = planner::Count(p);
  int32_t t = 1;
  while (t < n && p.L[t]->lType == pt::kPseudo) ++t;
  const bool bHave = t < n && p.L[t]->lType == pt::kIntercept;
  const int32_t target = bHave ? t + 1 : t;
  if (target >= n) {
    DelIntcptWpt(&p);
    return;
  }
  const EleFpln* to = p.L[target];
  const PlannerPageValues& pg = c.pRec->Fields.Pages;

  double crs = 0.0, lat = 0.0, lng = 0.0;
  int32_t r = COMPUTE_NO_XING;
  // the A320 intercepts only from a heading or a track
  if (!pt::kIntcptHdgTrkOnly && (st.lGuidMode == planner::kModeRadialIn || st.lGuidMode == planner::kModeRadialOut)) {
    const BddBearing& b = st.lGuidMode == planner::kModeRadialIn ? pg.DirToCurrent[0].RadialIn : pg.DirToCurrent[0].RadialOut;
    const double radial = b.dDeg + (b.lMagnetic == 1 ? st.dMagVar : 0.0);
    if (st.lGuidMode == planner::kModeRadialIn) {
      crs = planner::Fold360(radial + 180.0);
      // the inbound line reaches the intercept before the fix: the crossing
      // is sought along the radial, out from the fix
      r = k.CalcBrgBrgXing(a.dLatitude, a.dLongitude, a.dHeading, to->dLat, to->dLong, planner::Fold360(radial),
                           &lat, &lng);
    } else {
      crs = planner::Fold360(radial);
      r = k.CalcBrgBrgXing(a.dLatitude, a.dLongitude, a.dHeading, to->dLat, to->dLong, crs, &lat, &lng);
    }
  } else if (n > 0) {
    const EleFpln* from = p.L[0];
    const double b0 = c.links.CalcBearing(a.dLatitude, a.dLongitude, from->dLat, from->dLong);
    const double b1 = c.links.CalcBearing(a.dLatitude, a.dLongitude, to->dLat, to->dLong);
    // the sector is the smaller arc between the two bearings
    const bool bClockwise = planner::Fold360(b1 - b0) <= 180.0;
    const double lo = bClockwise ? b0 : b1, hi = bClockwise ? b1 : b0;
    if (k.IsAngleInSector(a.dHeading, lo, hi) == 1) {
      crs = from->dLegCrs;
      r = k.CalcBrgBrgXing(a.dLatitude, a.dLongitude, a.dHeading, from->dLat, from->dLong, crs, &lat, &lng);
    }
  }
  if (r != COMPUTE_OK || (!pt::kIntcptHdgTrkOnly && k.CalcAngleDiff(crs, a.dHeading) > planner::kMaxInterceptDeg) ||
      !(std::fabs(st.dXtk) > planner::kMinInterceptXtk)) {
    DelIntcptWpt(&p);
    return;
  }
  if (!bHave) {
    if (InsEleFpln(&p.lNbL, p.L, pt::kIntercept, t) != 0) return;  // a full list: no intercept
    EleFpln* e = p.L[t];
    std::snprintf(e->szIdent, sizeof e->szIdent, "%s", planner::kIntercept);
    e->dPredSpd = a.dCas;
    e->dPredAlt = a.dPressAlt;
    e->lWindDir = static_cast<int32_t>(std::trunc(a.dWindDir + 0.5));
    e->lWindSpd = static_cast<int32_t>(std::trunc(a.dWindSpd + 0.5));
  }
  EleFpln* e = p.L[t];
  e->dLat = lat;
  e->dLong = lng;
  const int32_t lPrevKind = t > 0 ? p.L[t - 1]->lLegKind : pt::kLegDF;
  LinkEleFpln(&p.lNbL, p.L, lPrevKind, t, nullptr);
  e->dLegCrs = crs;
  e->lLegKind = pt::kLegDF;
  planner::McduPage(-1);
}
