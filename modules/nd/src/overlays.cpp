// The overlays built after the navaids: FIX INFO reference fixes, the DIR TO
// radial line and preview, and the MORA of the map option "MORA".
#include <algorithm>
#include <cmath>

#include "nd/core.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

constexpr int32_t kLatManagedEngaged = 2;
constexpr int32_t kAffMora = 5;
constexpr double kMoraMinRange = 40.0;       // NM
constexpr double kMoraFetchNow = 61.0;       // timer value that fetches at the next chance
constexpr int32_t kNoMora = -1;
constexpr double kArcPx = 301.0, kRosePx = 302.0;

// The first element from index 1 on that is not a pseudo waypoint: an intercept
// there means the radial is not flown yet.
bool RadialFlown(const FPLN& p) {
  // The count is clamped to the slots of L, so a negative or oversized lNbL cannot index outside
  // it.
  const int32_t nb = std::clamp(p.lNbL, 0, pt::kListSlots);
  for (int32_t i = 1; i < nb; ++i) {
    const EleFpln* e = p.L[i];
    if (!e || e->lType == pt::kPseudo) continue;
    return e->lType != pt::kIntercept;
  }
  // A plan with only pseudo waypoints or empty slots after index 0 counts as flown.
  return true;
}

}  // namespace

void DispFixInfo(Nd& n) {
  const Links& l = n.links;
  if (!l.pPlanner) return;
  SNdDisplay& d = n.disp;
  for (int32_t k = 0; k < 2; ++k) {
    const FixInfoRef& f = l.pPlanner->Fields.Pages.FixInfo[k];
    // An empty fix clears only its flag; the item and its points keep their old values and count
    // only while lFixShown is 1.
    if (f.szFix[0] == 0) {
      d.lFixShown[k] = 0;
      continue;
    }
    d.lFixShown[k] = 1;
    NdNavItem& it = d.FixItems[k];
    const NdPoint fix = ProjNdPoint(n, f.dLat, f.dLong, nullptr);
    it.x = fix.x;
    it.y = fix.y;
    SetText(it.Text, "%.*s", static_cast<int>(sizeof f.szFix), f.szFix);
    for (int32_t j = 0; j < 4; ++j) {
      const FixInfoXing& x = f.Xing[j];
      // A crossing that is not valid falls on the fix itself, so all four points are rewritten on
      // each call.
      d.FixPt[k][j] = x.lValid == 1 ? ProjNdPoint(n, x.dLat, x.dLong, nullptr) : fix;
    }
  }
}

// Two independent items are filled: the radial follows the steerer's guidance mode, the preview
// follows the page record of the MCDU side. Without planner or steerer both stay as they were.
void DispDirToOverlay(Nd& n) {
  const Links& l = n.links;
  if (!l.pPlanner || !l.pSteerer) return;
  const SPlanner& p = *l.pPlanner;
  const SSteerer& g = *l.pSteerer;
  const PlannerPageValues& pg = p.Fields.Pages;
  const int32_t m = n.lMcduSide;
  SNdDisplay& d = n.disp;

  NdDirToItem& rad = d.DirToRadial;
  if (g.lGuidMode == kGuidRadialIn || g.lGuidMode == kGuidRadialOut) {
    const DirToRadialRec& r = pg.DirToRadial[m];
    // The engaged state hides the line whatever the plan holds; its ends are projected all the
    // same.
    rad.lShown = g.lLatManaged == kLatManagedEngaged ? 0 : RadialFlown(p.PrimaryFPLN) ? 1 : 0;
    rad.lColour = NDC_217;
    rad.A = ProjNdPoint(n, r.dLat1, r.dLong1, nullptr);
    rad.B = ProjNdPoint(n, r.dLat2, r.dLong2, nullptr);
    if (g.lGuidMode == kGuidRadialIn) {
      rad.lLabelShown = 0;
    } else {
      rad.lLabelShown = 1;
      SetText(rad.txtLabel, "%.*s", static_cast<int>(sizeof r.szIdent), r.szIdent);
      rad.Label = rad.A;
    }
  } else {
    rad.lShown = 0;
    rad.lLabelShown = 0;
  }

  NdDirToItem& tgt = d.DirToTarget;
  const DirToPreviewRec& v = pg.DirToPreview[m];
  if (v.lShow != 1) {
    tgt.lShown = 0;
    tgt.lLabelShown = 0;
    return;
  }
  tgt.lShown = tgt.lLabelShown = 1;
  tgt.lColour = NDC_DIRTO;
  tgt.A = ProjNdPoint(n, v.dLat, v.dLong, nullptr);
  // an entered RADIAL IN or RADIAL OUT of the side makes the preview straight
  const DataField* df = l.pPlanner->Fields.df;
  const bool bRadial = df[m == 0 ? PF_DirToRadialIn : PF_DirToRadialIn2].lEntered == 1 ||
                       df[m == 0 ? PF_DirToRadialOut : PF_DirToRadialOut2].lEntered == 1;
  if (bRadial) {
    tgt.B = ProjNdPoint(n, v.dEndLat, v.dEndLong, nullptr);
    // A zero radius goes with a straight line from A to B.
    tgt.dRadiusPx = 0.0;
  } else {
    // For a curved preview B becomes the centre of the turn circle, not the end of a line.
    NdDirToTurn(n);
  }
  SetText(tgt.txtLabel, "%.*s", static_cast<int>(sizeof v.szIdent), v.szIdent);
  tgt.Label = tgt.A;
}

// Builds the turn from the present heading towards the target: the side of the shorter turn, a
// centre one radius abeam, then the arc up to the tangent through the target.
void NdDirToTurn(Nd& n) {
  const Links& l = n.links;
  if (!l.pModelAv || !l.pCompute || !l.pPlanner || !l.pCompute->CalcBearing || !l.pCompute->CalcDistance ||
      !l.pCompute->CalcPointAtBrgDist)
    return;
  const SCompute& c = *l.pCompute;
  const SModelAv& av = *l.pModelAv;
  const SideState& s = n.st.side[n.lSide];
  const DirToPreviewRec& v = l.pPlanner->Fields.Pages.DirToPreview[n.lMcduSide];
  NdDirToItem& t = n.disp.DirToTarget;
  const int32_t kind = n.disp.lMapKind;
  const double range = s.dRange > 0.0 ? s.dRange : kStartRange;
  const double R = av.dTurnRadius;
  // Pixels per NM times the radius: ARC at range 40 with R 2 gives 301 / 40 * 2 = 15.05 px.
  t.dRadiusPx = (kind == NDK_ARC ? kArcPx : kRosePx) / range * R;

  const double cb = c.CalcBearing(av.dLatitude, av.dLongitude, v.dLat, v.dLong);
  double h = av.dHeading;
  bool right = false;
  // Heading 350 and bearing 10 differ by 340, so the turn is right and h becomes -10; heading 10
  // and bearing 350 leave it left.
  if (cb <= h && h - cb > 180.0) {
    right = true;
    h -= 360.0;
  } else if (cb > h && cb - h <= 180.0) {
    right = true;
  }
  double oLat = 0.0, oLong = 0.0;
  c.CalcPointAtBrgDist(av.dLatitude, av.dLongitude, av.dHeading + (right ? 90.0 : 270.0), R, &oLat, &oLong);
  const double dist = c.CalcDistance(oLat, oLong, v.dLat, v.dLong);
  // A target inside the turn circle: the arc ends where the course to it is tangent, alpha 0.
  const double ratio = dist > 0.0 && std::isfinite(R / dist) ? std::clamp(R / dist, -1.0, 1.0) : 1.0;
  // With R 2 and dist 4 the ratio is 0.5 and alpha 60. The clamp keeps acos within its domain.
  const double alpha = Deg(std::acos(ratio));
  const double brg = c.CalcBearing(oLat, oLong, v.dLat, v.dLong);
  if (right) {
    // Arc angles are bearings from the centre: heading 0 starts a right turn at 270, and brg 90
    // with alpha 60 ends it at 30.
    t.dArcTo = brg - alpha;
    t.dArcFrom = h + 270.0;
  } else {
    t.dArcTo = brg + alpha;
    t.dArcFrom = h + 90.0;
    if (t.dArcFrom > 360.0) t.dArcFrom -= 360.0;
  }
  t.B = ProjNdPointAbs(n, oLat, oLong);
  if (kind != NDK_PLAN) {
    // Outside PLAN the angles are made relative to the heading and may turn negative.
    t.dArcFrom -= av.dHeading;
    t.dArcTo -= av.dHeading;
  }
  t.lRightTurn = right ? 1 : 0;
}

void DispNdMora(Nd& n) {
  const Links& l = n.links;
  if (!l.pFcu || !l.pPlanner || !l.pHost || !l.pModelAv) return;
  const SideState& s = n.st.side[n.lSide];
  double& timer = n.st.dMoraTimer;
  if (l.pFcu->lAffND[n.lSide] == kAffMora && s.dRange >= kMoraMinRange &&
      l.pPlanner->Fields.Pages.lIrsAligned == 1) {
    if (timer >= kMoraPeriodS) {
      const SDatabase* db = l.pDatabase;
      // Without a database function the result is kNoMora, and the timer restarts just the same,
      // so the next try waits a full period too.
      n.disp.lMora = db && db->GetMora ? db->GetMora(l.pModelAv->dLatitude, l.pModelAv->dLongitude) : kNoMora;
      timer = 0.0;
    }
    timer += l.pHost->dDt;
  } else {
    n.disp.lMora = kNoMora;
    // Holding the timer here lets the option show a value at once when the conditions return.
    timer = kMoraFetchNow;
  }
}

}  // namespace nd
