// BuildNdFrame: one side's frame, in its fixed order. It decides the display
// state and the north reference, writes the header texts, picks the plan
// drawn and calls the other builders.
#include <cmath>
#include <cstring>

#include "edition.h"
#include "nd/core.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

constexpr double kApprTextNm = 200.0;     // approach text within this distance to destination
constexpr double kWindShownKt = 100.0;    // wind shown above this ground speed
constexpr int32_t kLatManagedEngaged = 2, kLatManagedArmed = 1;
constexpr uint8_t kLatModeNav = 9;        // A320: STEERER's lateral mode byte of NAV

// Null stands for a negative index, an index past the plan's count or the list's slots, and an
// empty slot, so callers test the pointer and need no range check of their own.
const EleFpln* Elt(const FPLN& p, int32_t i) {
  return i >= 0 && i < p.lNbL && i < pt::kListSlots ? p.L[i] : nullptr;
}

// An empty plan does not count as PPOS. Because the compare takes in the zero byte, an ident such
// as PPOS1 does not match.
bool IsPpos(const FPLN& p) {
  const EleFpln* e = Elt(p, 0);
  return e && std::memcmp(e->szIdent, "PPOS", sizeof "PPOS") == 0;  // "PPOS" and its zero byte
}

// A TO candidate: neither a pseudo waypoint nor a discontinuity or marker.
bool IsToCandidate(const EleFpln* e) { return e && e->lType != pt::kPseudo && e->lType < pt::kDisco; }

// The state lives in the side, since a mode or range change lasts several frames. Loss of
// alignment overrides such a change, and the state then returns to normal, not to the change, once
// alignment is back.
void DisplayState(Nd& n, SideState& s, int32_t keyState) {
  const Links& l = n.links;
  if (l.pPlanner->Fields.Pages.lIrsAligned == 1) {
    // Back-up state needs both the NAV back-up key state and PLAN. When either ends, the next
    // branch puts the state back to normal in the same frame; a running mode or range change is
    // left to the timer below.
    if (!nd_traits::kA320 && keyState == kKeyBackUp && s.lKind == NDK_PLAN)
      s.lDispState = nd_traits::kDispBackUp;
    else if (s.lDispState == NDD_NO_POSITION || s.lDispState == nd_traits::kDispBackUp)
      s.lDispState = NDD_NORMAL;
  } else {
    s.lDispState = NDD_NO_POSITION;
  }
  if (s.lDispState == NDD_MODE_CHANGE || s.lDispState == NDD_RANGE_CHANGE) {
    s.dDispTimer -= l.pHost->dDt;
    if (s.dDispTimer <= 0.0) s.lDispState = NDD_NORMAL;
  }
  n.disp.lDispState = s.lDispState;
}

// A plan number outside 0 to 2 keeps the pointer of an earlier frame, and the primary plan is
// drawn while no pointer has been set.
void ShownPlan(Nd& n, int32_t keyState, int32_t curFpln) {
  const SPlanner& p = *n.links.pPlanner;
  // This is not a template, so the discarded branch is still compiled: DrawBackUpPlan must be
  // declared in both editions, though the A320 needs no definition of it.
  if constexpr (!nd_traits::kA320) {
    if (keyState == kKeyBackUp) {
      DrawBackUpPlan(n);
      return;
    }
  }
  switch (curFpln) {
    case 0: n.st.pShownPlan = &p.PrimaryFPLN; break;
    case 1: n.st.pShownPlan = &p.SecondaryFPLN; break;
    case 2: n.st.pShownPlan = &p.TmpyFPLN; break;
    default: break;
  }
  NdWaypoint(n, n.st.pShownPlan ? *n.st.pShownPlan : p.PrimaryFPLN);
}

void CrossTrack(Nd& n) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const FPLN& prim = l.pPlanner->PrimaryFPLN;
  const EleFpln* second = Elt(prim, 1);  // a hold there: no cross-track
  const int32_t mode = l.pFcu->ModeND[n.lSide];
  // The negated compare also blanks the text when the cross-track is not a number. The sign plays
  // no part: 0.05 is blanked, while -0.3 passes this test. DIR TO blanks it only with the
  // autopilot word set.
  if (g.lPhase < 3 || (g.lGuidMode == kGuidDirTo && g.cApEngaged != 0) ||
      !(std::fabs(g.dXtk) >= 0.1) || (second && second->lType == pt::kHold) || IsPpos(prim) ||
      mode == 0 || mode == 1) {
    EmptyText(n.disp.txtXtk);
    return;
  }
  FormatXtk(n.disp.txtXtk, g.dXtk);
}

// The approach codes differ by edition: 1 gives ILS only on the A320, and GPS is 6 there but 7 in
// the second table. The two switches cannot be merged.
void Approach(Nd& n, int32_t keyState) {
  const FPLN& prim = n.links.pPlanner->PrimaryFPLN;
  NdText& t = n.disp.txtAppr;
  if (nd_traits::kA320) {
    // The A320 text has no distance or back-up condition.
    switch (prim.lTypeAppr[0]) {
      case 1: case 2: SetLiteral(t, "ILS APP"); break;
      case 3: SetLiteral(t, "VOR APP"); break;
      case 4: SetLiteral(t, "RNV APP"); break;
      case 5: SetLiteral(t, "NDB APP"); break;
      case 6: SetLiteral(t, "GPS APP"); break;
      default: EmptyText(t); break;
    }
    return;
  }
  if (!(prim.dDistDest <= kApprTextNm) || keyState == kKeyBackUp) {
    EmptyText(t);
    return;
  }
  switch (prim.lTypeAppr[0]) {
    case 2: SetLiteral(t, "ILS APP"); break;
    case 3: SetLiteral(t, "VOR APP"); break;
    case 4: SetLiteral(t, "RNV APP"); break;
    case 5: SetLiteral(t, "NDB APP"); break;
    case 7: SetLiteral(t, "GPS APP"); break;
    default: EmptyText(t); break;
  }
}

void SpeedsAndWind(Nd& n) {
  const Links& l = n.links;
  const SModelAv& av = *l.pModelAv;
  SNdDisplay& d = n.disp;
  // Ground speed, not the airspeed itself, decides whether the airspeed is shown or dashed.
  if (av.dGroundSpeed <= nd_traits::kTasMinGs)
    SetLiteral(d.txtTas, "---");
  else
    SetNumText(d.txtTas, "%3.0f", av.dTas);
  if (l.pPlanner->Fields.Pages.lIrsAligned == 1) {
    SetNumText(d.txtGs, "%2.0f", av.dGroundSpeed);
    // Here cByte holds the text's length instead of a colour: 5 is padded to two characters and
    // gives 2, 250 gives 3.
    d.txtGs.cByte = static_cast<uint8_t>(std::strlen(d.txtGs.szText));
  }
  if (av.dGroundSpeed <= kWindShownKt) {
    SetLiteral(d.txtWindDir, "---");
    SetLiteral(d.txtWindSpd, "---");
  } else {
    SetNumText(d.txtWindDir, "%03.0f", av.dWindDir);
    SetNumText(d.txtWindSpd, "%-3.0f", av.dWindSpd);
  }
  if (av.dRadioAlt <= 0.0) {
    d.fWindAngle = -1.0f;
  } else {
    // Adding 360 keeps a left drift positive: -5 becomes 355, while 5 becomes 365.
    d.fDriftAngle = static_cast<float>(av.dDrift + 360.0);
    d.fWindAngle = av.dWindSpd == 0.0 ? -1.0f : static_cast<float>(av.dWindDir - av.dHeading);
  }
}

void ToWaypoint(Nd& n, int32_t keyState) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const SPlanner& p = *l.pPlanner;
  SNdDisplay& d = n.disp;
  NdText* all[5] = {&d.txtToIdent, &d.txtToBrg, &d.txtToEta, &d.txtToDist, &d.txtToUnit};
  // Blanking all five first lets each early return below leave no text from the previous frame.
  for (NdText* t : all) EmptyText(*t);
  if (IsPpos(p.PrimaryFPLN) && g.lPhase < 3) return;
  if (nd_traits::kA320) SetLiteral(d.txtToUnit, "NM");
  if constexpr (!nd_traits::kA320) {
    if (keyState == kKeyBackUp) {
      BackUpToWaypoint(n);
      return;
    }
  }
  if (!nd_traits::kA320 && g.lGuidMode == kGuidRadialOut) {
    SetLiteral(d.txtToIdent, "MANUAL");
    return;
  }
  const FPLN& prim = p.PrimaryFPLN;
  // Element 0 is the FROM side of the leg, so the search starts at 1. If nothing qualifies, i ends
  // at the count and Elt answers null.
  int32_t i = 1;
  while (i < prim.lNbL && !IsToCandidate(Elt(prim, i))) ++i;
  const EleFpln* e = Elt(prim, i);
  if (!e) return;
  // in a hold the fix is shown, timed at its next passage: the hold's end
  // of lap, not the fix's time, which is the passage already flown
  const EleFpln* timed = nullptr;
  if (e->lType == pt::kHold) {
    timed = e;
    e = Elt(prim, 0);
  } else if (e->lType == pt::kIntercept) {
    // An intercept point is not shown itself; the next candidate after it gives the ident and
    // time.
    ++i;
    while (i < prim.lNbL && !IsToCandidate(Elt(prim, i))) ++i;
    e = Elt(prim, i);
  }
  if (!e) return;
  SetText(d.txtToIdent, "%7.7s", e->szIdent);
  // FrameNorthReference must have run in this frame: it sets the variation to 0 under true
  // reference, so the course then stays true. One wrap is enough for a course of 3 less a
  // variation of 5: -2 becomes 358.
  SetNumText(d.txtToBrg, ND_TRAITS_BRG_FORMAT, OneStep360(g.dGuidCourse - n.st.dNdMagVar));
  // no time without valid predictions (the go-around's plan, which F-PLN
  // shows with dashes): the element keeps a time of 0 then
  if (g.lPhase != 2 && prim.lPredValid == 1) FormatEta(d.txtToEta, (timed ? timed : e)->dPredTime);
  FormatDist(d.txtToDist, g.dDistToGo);
  SetLiteral(d.txtToUnit, "NM");
}

void NavColour(Nd& n) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  // The A320 also counts armed managed guidance as lateral once STEERER's mode byte is already
  // NAV.
  const bool lateral = g.lLatManaged == kLatManagedEngaged ||
                       (nd_traits::kA320 && g.lLatManaged == kLatManagedArmed && g.cLatMode == kLatModeNav);
  const bool managed = lateral &&
                       l.pPlanner->Fields.Pages.lIrsAligned == 1 && l.pFcu->cFcuState[0] != 1 &&
                       l.pSteerer->lNoApFd != 1;
  n.disp.lNavColour[0] = n.disp.lNavColour[1] = managed ? NDC_219 : NDC_220;
}

// Map items follow the tuned navaids in the same array, and those that do not fit are dropped.
void MapItems(Nd& n) {
  SideState& s = n.st.side[n.lSide];
  int32_t k = n.st.lTunedCount;
  for (int32_t i = 0; i < s.lMapCount && k < nd_traits::kNavItems; ++i, ++k) {
    const NdMapItem& m = s.Map[i];
    NdNavItem& it = n.disp.NavItems[k];
    it.Text.cByte = NDC_219;
    SetIdent(it.Text, m.szIdent, 7);
    it.lSymbol = m.lSymbol;
    const NdPoint p = ProjNdPoint(n, m.dLat, m.dLong, nullptr);
    it.x = p.x;
    it.y = p.y;
  }
  const int32_t end = k;
  // Only slots filled by the previous build need blanking: with 12 used before and 9 now, slots 9
  // to 11 lose their symbol.
  for (; k < n.lNavItemsUsed; ++k) n.disp.NavItems[k].lSymbol = NDS_NONE;
  n.lNavItemsUsed = end;
}

}  // namespace

// These are the links the frame reads without a test. The levers are needed only outside the A320,
// whose own steps never read them.
bool NdFrameReady(const Nd& n) {
  const Links& l = n.links;
  return n.bBound && l.pHost && l.pMcdu[0] && l.pFcu && (nd_traits::kA320 || l.pManettes) && l.pModelAv &&
         l.pSteerer && l.pPlanner;
}

void BuildNdFrame(Nd& n, int32_t lSide) {
  const Links& l = n.links;
  if (!NdFrameReady(n)) return;
  n.bLeg0OutSet = false;
  n.lLeg0OutEarly = 0;
  // 1. the two indexes every builder reads
  n.lSide = lSide == 1 ? 1 : 0;
  // Without a second MCDU both sides follow MCDU 0, so this index can differ from lSide.
  n.lMcduSide = l.lSecondMcdu && l.pMcdu[1] ? n.lSide : 0;
  const SMcdu& mcdu = *l.pMcdu[n.lMcduSide];
  SideState& side = n.st.side[n.lSide];
  const int32_t keyState = McduKeyState(mcdu);
  DisplayState(n, side, keyState);                         // 2
  FrameNorthReference(n);                                  // 3
  DispNdCompass(n);                                        // 4
  ShownPlan(n, keyState, mcdu.lCurFpln);                   // 5
  CrossTrack(n);                                           // 6
  Approach(n, keyState);                                   // 7
  SpeedsAndWind(n);                                        // 8, 9
  ToWaypoint(n, keyState);                                 // 10
  NavColour(n);                                            // 11
  FrameEnergyArc(n);                                       // 12
  // With both counts at 0, MapItems copies nothing and blanks the slots still in use.
  if (keyState == kKeyBackUp) {                            // 13
    n.st.lTunedCount = 0;
    side.lMapCount = 0;
  } else {
    n.st.lTunedCount = DisplayBalises(n);
  }
  DisplayTuneVORs(n);                                      // 14
  ShowNDDeviations(n);
  MapItems(n);                                             // 15
  // This stays last: the A330/A340 form saves the flaps lever here, and step 3 compares against
  // that value to see the lever leave 0.
  FrameLastSteps(n);                                       // 16 to 19
}

}  // namespace nd
