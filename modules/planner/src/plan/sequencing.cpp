// Sequencing of the active plan as the aircraft flies, the on-request shift
// of STEERER, the last-passed waypoint and the altitude-terminated legs.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "planner/core.h"
#include "planner/handlers.h"
#include "records/steerer_traits.h"

namespace pt = planner_traits;
using planner::Ctx;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Norm360(double d) {
  d = std::fmod(d, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

bool IsAltitudeLeg(int32_t k) { return k == 1 || k == 7 || k == 17; }

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL);
}

const char* Ident(const EleFpln* e) { return e ? e->szIdent : ""; }

bool SameIdent(const EleFpln* a, const EleFpln* b) {
  return std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0;
}

void SetIdent(EleFpln* e, const char* s) {
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::strncpy(e->szIdent, s, sizeof e->szIdent - 1);
}

// The first element from `from` that is a point to fly to: no pseudo
// waypoint, no marker beyond the discontinuity, no intercept.
int32_t FindTo(const FPLN& p, int32_t from) {
  const int32_t n = Count(p);
  for (int32_t i = from; i < n; ++i) {
    const int32_t t = p.L[i]->lType;
    if (t != pt::kPseudo && t <= pt::kDisco && t != pt::kIntercept) return i;
  }
  return -1;
}

double AircraftDistanceTo(double dLat, double dLong) {
  const Context& c = Ctx();
  const SModelAv* a = c.pModelAv;
  // Sequencing runs only with COMPUTE bound, which sets the distance link: no
  // stand-in answer (a distance of 0 would sequence a reference-point TO at once).
  return c.links.CalcDistance(a->dLatitude, a->dLongitude, dLat, dLong);
}

// The distance to a TO element: to its reference point when it has one,
// else STEERER's distance to go.
double DistanceTo(const EleFpln* to) {
  if (to->lRefFlag == 1) return AircraftDistanceTo(to->dRefLat, to->dRefLong);
  return Ctx().pSteerer->dDistToGo;
}

// The TO lies ahead of the aircraft's abeam line: the bearing to it within
// a right angle of the track.
bool Ahead(double dBearing, double dTrack) { return std::fabs(std::remainder(dBearing - dTrack, 360.0)) < 90.0; }

// The aircraft lands: the approach phase with a landing mode engaged (LAND,
// FLARE, ROLL OUT), or on the ground. The runway stays the TO through the
// flare and the roll-out: the missed approach after it is flown only from a
// go-around (sequenced at the threshold, its first fix, miles behind, was
// the TO on the runway).
bool Landing() {
  namespace tr = steerer_traits;
  const SSteerer& st = *Ctx().pSteerer;
  if (st.lPhase != PHASE_APPROACH) return false;
  return Ctx().pModelAv->lAcState != MODELAV_STATE_AIRBORNE || st.cVertMode == tr::kVertLand ||
         st.cVertMode == tr::kVertFlare || st.cVertMode == tr::kVertRollOut;
}

bool InSector(double a, double lo, double hi) {
  const SCompute* cmp = Ctx().pCompute;
  return cmp->IsAngleInSector(Norm360(a), Norm360(lo), Norm360(hi)) != 0;
}

void DeleteAt0(FPLN& p) { DelEleFpln(&p.lNbL, p.L, 0); }

// A pseudo waypoint, or an A320 step element: what each prediction run
// places again, never a FROM.
bool IsPseudo(int32_t t) {
  return t == pt::kPseudo || (pt::kA320 && (t == pt::kStepClimb || t == pt::kStepDescent));
}

// The first element from `from` that is no pseudo waypoint (the count when
// none is): the predictions' points lie on the legs and are never flown to,
// so a discontinuity or the end of the plan behind them is what comes next.
int32_t NextPoint(const FPLN& p, int32_t from) {
  const int32_t n = Count(p);
  int32_t i = from < 0 ? 0 : from;
  while (i < n && IsPseudo(p.L[i]->lType)) ++i;
  return i;
}

// Deletes the FROM, the pseudo waypoints that come to index 0, and a
// discontinuity that comes there with the pseudo waypoints after it.
void DropFrom(FPLN& p) {
  DeleteAt0(p);
  while (p.lNbL > 0 && IsPseudo(p.L[0]->lType)) DeleteAt0(p);
  if (p.lNbL > 0 && p.L[0]->lType == pt::kDisco) {
    DeleteAt0(p);
    while (p.lNbL > 0 && IsPseudo(p.L[0]->lType)) DeleteAt0(p);
  }
}

// What a sequenced FROM records of the aircraft.
void FillFrom(EleFpln* e) {
  const SModelAv* a = Ctx().pModelAv;
  e->dPredAlt = a->dAltitude;
  e->dPredTime = NowMinutes();
  e->dPredSpd = a->dCas;
  e->dEfob = a->dFob;
  e->lWindDir = static_cast<int32_t>(std::lround(a->dWindDir));
  e->lWindSpd = static_cast<int32_t>(std::lround(a->dWindSpd));
  e->dSpdCstr = 0.0;
  e->lAltCstr1 = e->lAltCstr2 = 0;
  e->lTypeCAlt = 0;
}

// The last-passed waypoint record shown on PROG.
void MemoLastWpt(const FPLN& p, double dTime, bool bAtmosphere = true) {
  Context& c = Ctx();
  if (!c.pRec || Count(p) == 0) return;
  const EleFpln* e = p.L[0];
  LastWptValues& w = c.pRec->Fields.Pages.LastWpt;
  std::memcpy(w.szIdent, e->szIdent, sizeof w.szIdent);
  w.szIdent[sizeof w.szIdent - 1] = '\0';
  w.dUtc = dTime;
  w.lAlt = static_cast<int32_t>(std::lround(e->dPredAlt));
  w.dFob = e->dEfob;
  w.lWindDir = e->lWindDir;
  w.lWindSpd = e->lWindSpd;
  if (bAtmosphere)
    w.lSat = AtmosphereTemp(c.pCompute, static_cast<int32_t>(std::lround(e->dPredAlt / 100.0)), p.lTropo);
}

[[maybe_unused]] void RemoveFirstStep(FPLN& p) {
  StepList& s = p.Steps;
  if (s.lStepCount <= 0) return;
  if (s.lStepCount > 4) s.lStepCount = 4;
  for (int32_t m = 0; m < 3; ++m) s.Step[m] = s.Step[m + 1];
  s.Step[3] = StepAlt{};
  --s.lStepCount;
  s.lOptStepFirst = 0;
}

// The sequenced FROM is the destination: it becomes a waypoint and the plan
// loses its TO.
void PassDestination(FPLN& p, int32_t lPlan) {
  Context& c = Ctx();
  EleFpln* from = p.L[0];
  from->lType = pt::kWaypoint;
  if (c.pRec) {
    static const PlannerField kLast[2][4] = {
        {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob},
        {PF_SecFplnDestIdent, PF_SecFplnDestUtc, PF_SecFplnDestDist, PF_SecFplnDestEfob}};
    for (PlannerField f : kLast[lPlan]) c.pRec->Fields.df[f].lState = FIELD_DASHES_SMALL;
  }
  std::memset(p.szTo, 0, sizeof p.szTo);
  const int32_t n = Count(p);
  int32_t k = 1;
  while (k < n && p.L[k]->lType == pt::kPseudo) ++k;
  if (k < n && p.L[k]->lType == pt::kEndFpln) {
    SetIdent(from, "PPOS");
    InsEleFpln(&p.lNbL, p.L, pt::kDisco, 1);
    return;
  }
  for (int32_t i = 0; i < n && p.L[i]->lType != pt::kEndFpln; ++i)
    if (p.L[i]->lTypeRte == 7) p.L[i]->lTypeRte = 2;
}

void EngageNav() {
  SSteerer* st = Ctx().pSteerer;
  if (st && st->Services.SelectHdgTrk) st->Services.SelectHdgTrk();
}

void LowerFirstLine(int32_t lBy) {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s)) {
      m->lFirstLine -= lBy;
      if (m->lFirstLine < 0) m->lFirstLine = 0;
    }
}

void SequenceSecondary() {
  SPlanner& rec = *Ctx().pRec;
  FPLN& s = rec.SecondaryFPLN;
  DropFrom(s);
  if (Count(s) == 0) return;
  EleFpln* from = s.L[0];
  FillFrom(from);
  if (from->lType == pt::kDest) PassDestination(s, 1);
  from = s.L[0];
#ifdef FMGS_EDITION_A320
  // the step of the passed leg goes, without a message for the secondary
  if (from->lStepFlag == 1) {
    const int32_t lMuted = Ctx().lMuted;
    Ctx().lMuted = 1;
    DelStep(&s, 0);
    Ctx().lMuted = lMuted;
  }
#else
  if (from->lStepFlag) {
    from->lStepFlag = 0;
    from->lStepWord = 0;
    RemoveFirstStep(s);
  }
  if (s.MachSeg.lMachSegOn && from->lId == rec.PrimaryFPLN.MachSeg.lMachSegEndId) ClearMachSeg(&s);
#endif
}

void SequencePrimary() {
  Context& c = Ctx();
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  if (rec.Services.DelIntcptWpt) rec.Services.DelIntcptWpt(&p);
  DropFrom(p);
  if (TmpyShown() && rec.TmpyFPLN.lNbL > 0) DeleteAt0(rec.TmpyFPLN);
  LowerFirstLine(1);
  if (Count(p) == 0) return;
  EleFpln* from = p.L[0];
  FillFrom(from);
  MemoLastWpt(p, from->dPredTime);
  // the destination's own ident, before a following end marker renames the FROM
  char szPassed[sizeof from->szIdent];
  std::memcpy(szPassed, from->szIdent, sizeof szPassed);

  const int32_t n = Count(p);
  const int32_t next = NextPoint(p, 1);
  if (next < n && p.L[next]->lType == pt::kDisco) {
    EngageNav();
    RemoveMessage(MCDU_MSG_LAT_DISCONT_AHEAD);
    SetIdent(from, "PPOS");
    from->lLegKind = 6;
  } else if (next < n && p.L[next]->lType == pt::kEndFpln) {
    EngageNav();
    SetIdent(from, "PPOS");
    from->lLegKind = 6;
    InsEleFpln(&p.lNbL, p.L, pt::kDisco, 1);
  }
  c.pSteerer->lGuidMode = from->lLegKind;

  if (from->lType == pt::kDest) {
    GaDestRecord& g = c.seq.GaDest;
    g.dLat = from->dLat;
    g.dLong = from->dLong;
    g.dMagVar = from->dMagVar;
    g.dAlt = from->dPredAlt;
    g.lTypeRte = from->lTypeRte;
    g.lWord[0] = from->lAngleValid;
    g.lWord[1] = from->lRefFlag;
    std::memcpy(g.szIdent, szPassed, sizeof g.szIdent);
    std::memset(g.szIcao, 0, sizeof g.szIcao);
    std::memcpy(g.szIcao, from->szIcao, sizeof from->szIcao);
    std::memcpy(g.szTo, p.szTo, sizeof g.szTo);
    PassDestination(p, 0);
  }

  const int32_t m = Count(p);
  for (int32_t k = 1; k < m - 1; ++k)
    if (p.L[k]->lType <= pt::kHold) {
      const SModelAv* a = c.pModelAv;
      if (c.links.CalcBearing)
        c.pSteerer->dGuidCourse = c.links.CalcBearing(a->dLatitude, a->dLongitude, p.L[k]->dLat, p.L[k]->dLong);
      break;
    }

#ifdef FMGS_EDITION_A320
  // the step of the passed leg goes (STEP DELETED); no RTA, no constant-Mach segment
  if (from->lStepFlag == 1) DelStep(&p, 0);
#else
  if (from->lStepFlag) {
    from->lStepFlag = 0;
    from->lStepWord = 0;
    RemoveFirstStep(p);
    PostMessage(MCDU_MSG_STEP_DELETED, 7);
  }
  if (p.MachSeg.lMachSegOn && p.MachSeg.lMachSegEndId == from->lId) ClearMachSeg(&p);
  if (p.lTimeCstrSet && from->lType < pt::kHold && from->dTimeCstr >= 0.0) {
    ClrTimeCstr(&p);
    PostMessage(MCDU_MSG_RTA_DELETED, 7);
  }
#endif
  if (c.pRadioNav && c.pRadioNav->RadNavFplnChanged) c.pRadioNav->RadNavFplnChanged();
  McduPage(-2);
  if (c.pNd && c.pNd->TakeNdNextLeg) c.pNd->TakeNdNextLeg();
}

// One sequencing step: the secondary first while linked, then the primary.
void SequencePlans() {
  if (Ctx().pRec->lSecLinked == 1) SequenceSecondary();
  SequencePrimary();
}

void NewFromAtAircraft() {
  Context& c = Ctx();
  const SModelAv* a = c.pModelAv;
  for (FPLN* p : {&c.pRec->PrimaryFPLN, &c.pRec->SecondaryFPLN}) {
    if (p == &c.pRec->SecondaryFPLN && c.pRec->lSecLinked != 1) continue;
    if (Count(*p) == 0) continue;
    p->L[0]->dLat = a->dLatitude;
    p->L[0]->dLong = a->dLongitude;
  }
}

void NoteActiveLeg() {
  SSteerer* st = Ctx().pSteerer;
  if (st->Services.NoteActiveLeg) st->Services.NoteActiveLeg();
}

void LatDiscontAhead(const FPLN& p) {
  Context& c = Ctx();
  const SSteerer* st = c.pSteerer;
  const int32_t n = Count(p);
  const int32_t after = NextPoint(p, NextPoint(p, 1) + 1);
  bool bShape = (after < n && p.L[after]->lType == pt::kDisco) ||
                (n > 3 && p.L[1]->lType == pt::kHold && p.L[3]->lType == pt::kDisco && st->lHoldExit == 1);
  const double gs = c.pModelAv->dGroundSpeed;
  // no time to the TO without a ground speed
  bool bDue = st->lPhase >= 3 && bShape && gs > 0.0 && st->dDistToGo / gs * 3600.0 < 30.0;
  if (bDue && !c.seq.lLatDiscontPosted) {
    PostMessage(MCDU_MSG_LAT_DISCONT_AHEAD, 8);
    c.seq.lLatDiscontPosted = 1;
  } else if (!bDue) {
    c.seq.lLatDiscontPosted = 0;
  }
}

void HoldExit(FPLN& p) {
  Context& c = Ctx();
  SSteerer* st = c.pSteerer;
  if (st->lHoldActive != 1 || st->lHoldExit != 1) return;
  const int32_t n = Count(p);
  int32_t to = 1;
  while (to < n && IsPseudo(p.L[to]->lType)) ++to;
  if (to >= n || p.L[to]->lType == pt::kHold) return;
  for (int32_t k = 0; k < 2; ++k)
    if (to + 1 < p.lNbL) DelEleFpln(&p.lNbL, p.L, to + 1);
  if (st->Services.ResetHoldGuidance) st->Services.ResetHoldGuidance();
  if (TmpyShown()) {
    FPLN& t = c.pRec->TmpyFPLN;
    for (int32_t k = 0; k < 2; ++k)
      if (t.lNbL > 2) DelEleFpln(&t.lNbL, t.L, 2);
  }
  McduPage(-2);
}

void NormalSequencing(FPLN& p) {
  constexpr double kFlownTowardDeg = 45.0;
  Context& c = Ctx();
  SPlanner& rec = *c.pRec;
  SSteerer* st = c.pSteerer;
  const SModelAv* a = c.pModelAv;
  const int32_t n = Count(p);
  const int32_t to = FindTo(p, 1);
  if (to < 0) return;
  FPLN& s = rec.SecondaryFPLN;
  const int32_t sto = FindTo(s, 1);
  rec.lSecLinked = (Count(s) > 0 && sto >= 0 && SameIdent(s.L[0], p.L[0]) && s.L[0]->lType == p.L[0]->lType &&
                    SameIdent(s.L[sto], p.L[to]) && s.L[sto]->lType == p.L[to]->lType)
                       ? 1
                       : 0;
  const EleFpln* from = p.L[0];
  const EleFpln* toE = p.L[to];
  if (toE->lType == pt::kDisco) return;
  if (toE->lType == pt::kDest && Landing()) {
    c.seq.lLandedToId = toE->lId;
    return;
  }

  const int32_t after = NextPoint(p, to + 1);
  // No turn after a TO that a discontinuity follows: its sector is the
  // line abeam it, as for a fly-over point.
  double dIn = from->dLegCrs, dOut = toE->dLegCrs;
  if (toE->lFlyOver || toE->lTurnDir != 0 ||
      (after < n && (p.L[after]->lType == pt::kHold || p.L[after]->lType == pt::kDisco)))
    dOut = dIn;
  const BrgDistRec sector = c.pCompute->CalcBrgDistRec(dIn, dOut);
  const double dist = DistanceTo(toE);
  if (toE->lId != c.seq.lLastToId) {
    c.seq.dPrevCourse = st->dGuidCourse;
    c.seq.dPrevTrack = a->dTrack;
    c.seq.lLastToId = toE->lId;
  }
  if (std::fabs(std::remainder(st->dGuidCourse - a->dTrack, 360.0)) <= kFlownTowardDeg) c.seq.lToAheadId = toE->lId;

  switch (from->lLegKind) {
    case 1: case 7: case 17:
      if (a->dAltitude >= toE->dPredAlt - 10.0) {
        SequencePlans();
        NewFromAtAircraft();
        NoteActiveLeg();
      }
      break;
    case 15: {
      const double dRef = SameIdent(toE, from) ? 2.5 * a->dTurnRadius
                                               : AircraftDistanceTo(from->dLat, from->dLong);
      if (dRef >= 2.0 * a->dTurnRadius && InSector(st->dGuidCourse, a->dHeading - 91.0, a->dHeading + 91.0) &&
          InSector(a->dHeading, toE->dLegCrs - 45.0, toE->dLegCrs + 45.0))
        SequencePlans();
      break;
    }
    default: {
      const double dThreshold = st->dTurnAnticip > 7.0 ? st->dTurnAnticip : 7.0;
      if (dist >= dThreshold) break;
      // A direct's TO not yet flown toward is not passed: the direct starts
      // at the aircraft, which a turn back at the TO (its bisector along the
      // leg) puts on the sector's boundary, and a TO abeam when the direct
      // is made slides along the abeam line while NAV rolls toward it. One
      // within two turn radii, which no turn can point at, is passed.
      const bool bFlownToward = c.seq.lToAheadId == toE->lId || dist < 2.0 * a->dTurnRadius;
      const bool bDirectLeg = std::strcmp(Ident(from), "T-P") == 0;
      const bool bPrevIn = InSector(c.seq.dPrevCourse, sector.dLow, sector.dHigh);
      const bool bNowIn = InSector(st->dGuidCourse, sector.dLow, sector.dHigh);
      const bool bPassable = bFlownToward || !bDirectLeg;
      const bool bCrossed = bPrevIn != bNowIn && bPassable;
      // Passed abeam: a turn begun where the leg to the TO is shorter than
      // its anticipation (a short leg flown fast) cuts inside the TO and
      // passes it well before the bisector, which kept a TO behind the
      // aircraft for seconds. A TO behind from the start of its leg (a
      // turn back toward it) is not passed.
      const bool bPassedAbeam =
          bPassable && Ahead(c.seq.dPrevCourse, c.seq.dPrevTrack) && !Ahead(st->dGuidCourse, a->dTrack);
      const bool bDiscoAfter = after < n && p.L[after]->lType == pt::kDisco && dist < 0.1;
      // the runway landed on, behind once the aircraft goes around from it
      const bool bLandedBehind = toE->lId == c.seq.lLandedToId && !Ahead(st->dGuidCourse, a->dTrack);
      if (bCrossed || bPassedAbeam || bDiscoAfter || bLandedBehind) {
        c.seq.lLandedToId = -1;
        // A fly-over point's turn begins as it is passed: STEERER anticipates
        // it by two cycles of flight only, which a point passed abeam never
        // comes within, so in NAV the new leg's coded side is given as after
        // an altitude leg (passed 0.03 NM abeam, a DF coded left back to a
        // fix behind was turned the shorter way, right). A selected heading
        // keeps the knob's side, as STEERER keeps it beside the plan.
        const bool bFlyOverInNav =
            toE->lFlyOver == 1 && st->lLatManaged == 2 && st->cLatMode == steerer_traits::kLatNav;
        SequencePlans();
        if (bFlyOverInNav) NoteActiveLeg();
      }
      break;
    }
  }
}

// STEERER flies a localizer (capture or track, the back course's too).
bool OnLocalizer(const SSteerer& st) {
  namespace tr = steerer_traits;
#ifdef FMGS_EDITION_A320
  constexpr uint8_t kLastLoc = tr::kLatLocTrack;
#else
  constexpr uint8_t kLastLoc = tr::kLatBcTrack;
#endif
  return st.cLatMode >= tr::kLatLocCapture && st.cLatMode <= kLastLoc;
}

// On a localizer the aircraft flies the beam, not the plan, and may never
// come near its TO: a TO behind it (the bearing to it more than 90 degrees
// off the track) is sequenced, a hold with its fix as the hold's own exit
// does, until the TO lies ahead (the next leg, at last the runway). True
// when the plan was sequenced.
bool LocalizerSequencing(FPLN& p) {
  constexpr double kBehindDeg = 90.0;
  Context& c = Ctx();
  SSteerer* st = c.pSteerer;
  const SModelAv* a = c.pModelAv;
  if (!OnLocalizer(*st) || !c.links.CalcBearing) return false;
  bool sequenced = false;
  for (int32_t guard = Count(p); guard > 0; --guard) {
    const int32_t to = FindTo(p, 1);
    if (to < 0) break;
    const EleFpln* e = p.L[to];
    if (e->lType == pt::kDisco || e->lType == pt::kDest) break;
    const double brg = c.links.CalcBearing(a->dLatitude, a->dLongitude, e->dLat, e->dLong);
    if (std::fabs(std::remainder(brg - a->dTrack, 360.0)) <= kBehindDeg) break;
    if (e->lType == pt::kHold) {
      SeqFromWpt();
      if (st->Services.ResetHoldGuidance) st->Services.ResetHoldGuidance();
    } else {
      SequencePlans();
    }
    sequenced = true;
  }
  return sequenced;
}

void DirectToSequencing(FPLN& p) {
  Context& c = Ctx();
  const int32_t e = FindTo(p, 2);
  if (e < 0) return;
  const EleFpln* el = p.L[e];
  const double dist = DistanceTo(el);
  if (el->lId != c.seq.lLastToId) {
    c.seq.dPrevCourse = c.pSteerer->dGuidCourse;
    c.seq.dPrevTrack = c.pModelAv->dTrack;
    c.seq.lLastToId = el->lId;
  }
  if (dist < 5.0) {
    SequencePlans();
    NoteActiveLeg();
  }
}

}  // namespace

}  // namespace planner

void ClrTimeCstr(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan) return;
  FPLN& p = *pPlan;
  if (c.pRec) {
    SPlanner& rec = *c.pRec;
    const bool bSecondary = pPlan == &rec.SecondaryFPLN;
    if (bSecondary || pPlan == &rec.PrimaryFPLN) {
#ifndef FMGS_EDITION_A320  // the RTA page: an A330/A340 page
      const PlannerField f = bSecondary ? planner::FieldTable(PF_RtaWpt).twin : PF_RtaWpt;
      if (f != PF_NONE) rec.Fields.df[f].lState = FIELD_BRACKETS;
#endif
      rec.Fields.Pages.Plan[bSecondary ? 1 : 0].szRtaWpt[0] = '\0';
      if (!bSecondary) rec.lTimeErrAck = 0;
    }
  }
  p.lTimeCstrSet = 0;
  // the take-off time the constraint asked for goes with it
  p.dRtaTime = -1.0;
  p.lRtaActive = 0;
  const int32_t n = planner::Count(p);
  for (int32_t i = 0; i < n; ++i) {
    EleFpln* e = p.L[i];
    // the origin's word holds the take-off time, not the constraint
    if (e->lType == pt::kDest || (e->dTimeCstr >= 0.0 && e->lType < pt::kDest && e->lType != pt::kOrigin)) {
      e->dTimeCstr = -1.0;
      e->lTimeCstrKind = 0;
      break;
    }
  }
  planner::RemoveText("TIME ERROR AT ");
  if (c.pModelAv && c.pModelAv->ModelAvRecompute) c.pModelAv->ModelAvRecompute(&p);
}

void SeqActiveFpln() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pSteerer || !c.pModelAv || !c.pCompute) return;
  SSteerer* st = c.pSteerer;
  FPLN& p = c.pRec->PrimaryFPLN;

  // the go-around's message on the approach constraints it took away goes
  // with the go-around: the approach flown again (or a new cruise) has its own
  if (c.seq.lLastPhase == PHASE_GO_AROUND && st->lPhase != PHASE_GO_AROUND) planner::RemoveText(planner::kCstrDelUpTo);
  c.seq.lLastPhase = st->lPhase;

  planner::LatDiscontAhead(p);
  planner::HoldExit(p);

  const int32_t n = planner::Count(p);
  if (st->lPhase >= 3 && n > 1 && !planner::LocalizerSequencing(p)) {
    const EleFpln* from = p.L[0];
    const bool bPpos = std::strcmp(planner::Ident(from), "PPOS") == 0;
    // a hold as the TO is left by its exit alone, a pseudo waypoint the
    // predictions put before it (a descent begun in the hold) or not
    const int32_t next = planner::NextPoint(p, 1);
    const bool bHoldTo = next < n && p.L[next]->lType == pt::kHold;
    // NAV engaged from the present position with a discontinuity as the TO
    // flies the FROM's leg across the gap (HDG pushed on it): the point
    // beyond is passed as after a direct-to, else NAV circled it for good;
    // the destination beyond is left to the approach
    const bool bNavAcrossGap = bPpos && next < n && p.L[next]->lType == pt::kDisco && [&p, next, n] {
      int32_t k = next + 1;
      while (k < n && p.L[k]->lType == pt::kPseudo) ++k;
      return k < n && p.L[k]->lType < pt::kDest;
    }();
    if (!bPpos && !bHoldTo && from->lLegKind != 12 && st->lGuidMode != 32)
      planner::NormalSequencing(p);
    else if (bPpos && !bHoldTo && (st->lLatManaged != 2 || bNavAcrossGap))
      planner::DirectToSequencing(p);
  }

  c.seq.dPrevCourse = st->dGuidCourse;
  c.seq.dPrevTrack = c.pModelAv->dTrack;
  if (st->lPhase > 4 && p.dDistDest < 180.0) {
    const DataField* df = c.pRec->Fields.df;
    if (df[PF_PerfApproachQnh].lState == FIELD_VALUE || df[PF_PerfApproachTemp].lState == FIELD_VALUE ||
        df[PF_PerfApproachWindDir].lState == FIELD_VALUE) {
      c.seq.lEnterDestPosted = 0;
    } else if (!c.seq.lEnterDestPosted) {
      if (!c.seq.lRestored) planner::PostMessage(MCDU_MSG_ENTER_DEST_DATA, 8);
      c.seq.lEnterDestPosted = 1;
    }
  }
  c.seq.lRestored = 0;
}

// A revision put in flight (INSERT) that leaves a discontinuity right after
// the FROM has taken the active leg away: nothing joins the FROM to the
// point beyond. As sequencing onto a discontinuity does, NAV gives way to
// the heading flown and the FROM becomes the present position, so the point
// beyond is reached by a DIR TO or NAV armed (and passed within 5 NM),
// never flown to across the gap by a leg PLANNER cannot sequence.
void EndLegAtDiscontinuity() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pSteerer || !c.pModelAv) return;
  SSteerer* st = c.pSteerer;
  FPLN& p = c.pRec->PrimaryFPLN;
  const int32_t n = planner::Count(p);
  if (st->lPhase < 3 || c.pModelAv->lAcState != MODELAV_STATE_AIRBORNE || n < 2) return;
  EleFpln* from = p.L[0];
  if (std::strcmp(planner::Ident(from), "PPOS") == 0) return;
  const int32_t next = planner::NextPoint(p, 1);
  if (next >= n || p.L[next]->lType != pt::kDisco) return;
  if (st->cLatMode == steerer_traits::kLatNav) planner::EngageNav();
  planner::RemoveMessage(MCDU_MSG_LAT_DISCONT_AHEAD);
  planner::SetIdent(from, "PPOS");
  from->lLegKind = 6;
  st->lGuidMode = from->lLegKind;
}

void SeqFromWpt() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pModelAv) return;
  FPLN& p = c.pRec->PrimaryFPLN;
  if (p.lNbL <= 0) return;
  planner::DeleteAt0(p);
  planner::LowerFirstLine(1);
  if (p.lNbL > 0 && p.L[0]->lType == pt::kHold) {
    planner::DeleteAt0(p);
    planner::LowerFirstLine(1);
  }
  if (planner::TmpyShown()) {
    FPLN& t = c.pRec->TmpyFPLN;
    if (t.lNbL > 0) planner::DeleteAt0(t);
    if (t.lNbL > 0 && t.L[0]->lType == pt::kHold) planner::DeleteAt0(t);
  }
  if (p.lNbL == 0) return;
  EleFpln* from = p.L[0];
  planner::FillFrom(from);
  // the UTC time of the day, as the sequencing step stores it; the A320
  // fills no atmosphere values here
  planner::MemoLastWpt(p, planner::NowMinutes(), !pt::kA320);
  const int32_t n = planner::Count(p);
  const int32_t next = planner::NextPoint(p, 1);
  if (next < n && p.L[next]->lType == pt::kDisco) {
    planner::EngageNav();
    planner::RemoveMessage(MCDU_MSG_LAT_DISCONT_AHEAD);
    planner::SetIdent(from, "PPOS");
  }
  for (int32_t k = 1; k < n; ++k)
    if (p.L[k]->lType <= pt::kHold) {
      if (c.links.CalcBearing && c.links.CalcDistance) {
        from->dLegCrs = c.links.CalcBearing(from->dLat, from->dLong, p.L[k]->dLat, p.L[k]->dLong);
        from->dLegDist = c.links.CalcDistance(from->dLat, from->dLong, p.L[k]->dLat, p.L[k]->dLong);
      }
      break;
    }
  planner::McduPage(-2);
  if (c.pNd && c.pNd->TakeNdNextLeg) c.pNd->TakeNdNextLeg();
}

void MemoFromWpt() {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  // the UTC time of the day, as the sequencing step stores it
  planner::MemoLastWpt(c.pRec->PrimaryFPLN, planner::NowMinutes());
}

int32_t IsLegInActive(FPLN* pPlan, int32_t lIndex) {
  planner::Context& c = Ctx();
  if (!c.pRec || !pPlan) return 0;
  const int32_t pn = planner::Count(*pPlan);
  if (lIndex < 0 || lIndex >= pn) return 0;
  const FPLN& a = c.pRec->PrimaryFPLN;
  const int32_t an = planner::Count(a);
  const EleFpln* e = pPlan->L[lIndex];
  for (int32_t i = 0; i < an && a.L[i]->lType != pt::kDest; ++i) {
    if (a.L[i]->lType != e->lType || !planner::SameIdent(a.L[i], e)) continue;
    int32_t ia = i + 1, ip = lIndex + 1;
    while (ia < an && planner::IsPseudo(a.L[ia]->lType)) ++ia;
    while (ip < pn && planner::IsPseudo(pPlan->L[ip]->lType)) ++ip;
    if (ia >= an || ip >= pn) return 0;
    return (a.L[ia]->lType == pPlan->L[ip]->lType && planner::SameIdent(a.L[ia], pPlan->L[ip])) ? 1 : 0;
  }
  return 0;
}

void UpdAltLegFpln(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !c.pSteerer || !c.pModelAv || !c.pCompute) return;
  FPLN& p = *pPlan;
  const SSteerer* st = c.pSteerer;
  const SModelAv* a = c.pModelAv;
  const int32_t n = planner::Count(p);
  if ((p.szTo[0] == '\0' && n <= 4) || st->lPhase < 3 || n < 2) return;
  int32_t to = -1;
  for (int32_t i = 1; i < n; ++i) {
    if (p.L[i]->lType > pt::kPseudo) {
      p.L[i]->dPredAlt = p.L[i - 1]->dPredAlt;
      continue;
    }
    to = i;
    break;
  }
  if (to < 0 || p.L[to]->lType == pt::kDest) return;
  const EleFpln* from = p.L[0];
  if (!planner::IsAltitudeLeg(from->lLegKind)) return;
  EleFpln* toE = p.L[to];
  toE->dPredAlt = std::atof(toE->szIdent);

  double g;
  if (a->dVertSpd > 100.0 && SteererLatArm(*st) == 0 && a->dTas > 0.0) {
    g = a->dVertSpd / a->dTas * 60.0;
  } else {
    const double deg = a->GetClbGradient ? a->GetClbGradient(a->dPressAlt, a->dGrossWeight) : 0.0;
    g = std::sin(deg * planner::kPi / 180.0) * 6076.12;
  }
  // without a climb the point cannot be placed; leave it where it is
  if (!(g > 0.0) || !std::isfinite(g)) return;
  const double e = st->dDistToGo * g + a->dAltitude;
  if (e >= toE->dPredAlt) return;
  double d = (toE->dPredAlt - e) / g;
  const double dMin = a->dGroundSpeed / 1440.0 + 0.05;
  if (d < dMin) d = dMin;
  double lat = toE->dLat, lng = toE->dLong;
  c.pCompute->CalcPointAtBrgDist(toE->dLat, toE->dLong, from->dLegCrs, d, &lat, &lng);
  toE->dLat = lat;
  toE->dLong = lng;
  if (to + 1 < n && p.L[to + 1]->lType != pt::kDisco && c.links.CalcBearing)
    toE->dLegCrs = c.links.CalcBearing(lat, lng, p.L[to + 1]->dLat, p.L[to + 1]->dLong);
}
