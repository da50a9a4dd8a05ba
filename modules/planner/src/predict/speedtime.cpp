// Predicted speeds, ground speeds and times of a plan's elements; the
// destination and alternate times; "TIME ERROR AT "; the constant-Mach
// segment's marking; the time markers placed as pseudo waypoints.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSpdCap = 330.0;        // kt: the running descent cap, the segment's limit
constexpr double kSegSpd = 325.0;        // kt: a segment too fast is flown at this
constexpr double kNoV2 = 100.0;          // kt
constexpr double kV2Margin = 10.0;       // kt
constexpr double kVlsMargin = 5.0;       // kt
constexpr double kAltnCas = 210.0;       // kt
constexpr double kAltnFar = 200.0;       // NM
constexpr double kAltnHighFt = 31000.0, kAltnLowFt = 22000.0;
constexpr double kNoSpdCstr = 999.9;     // kt
constexpr double kTimeTolerance = 2.0;   // minutes
constexpr double kMachTolerance = 0.005;
constexpr char kTimeErr[] = "TIME ERROR AT ";
constexpr double kHoldHalfTurnMin = 1.0;  // a hold's 180 degree turn at 3 degrees a second
constexpr int32_t kRteFinal = 6;          // lTypeRte of the approach's final part
constexpr double kClimbingFtMin = 100.0;  // ft/min: an aircraft climbing faster goes up to the path

// Phase states of the walk.
enum SpdState : int32_t { ST_CLIMB, ST_CRUISE, ST_DESCENT, ST_APPROACH };
// Time-constraint kinds.
enum TimeKind : int32_t { TC_AT = 1, TC_AT_OR_BEFORE = 2, TC_AT_OR_AFTER = 3 };

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
bool IsDisco(const EleFpln* e) { return e->lType == pt::kDisco; }
bool IsHold(const EleFpln* e) { return e->lType == pt::kHold; }
bool IsPseudo(const EleFpln* e) { return e->lType == pt::kPseudo; }
bool IsDest(const EleFpln* e) { return e->lType == pt::kDest; }
bool Positive(double d) { return std::isfinite(d) && d > 0.0; }
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

bool Ready() {
  const Context& c = Ctx();
  const SCompute* k = c.pCompute;
  return c.pRec && c.pModelAv && c.pSteerer && c.pHost && k && k->CalcTasFromCas && k->GetKtPerMach &&
         k->CalcCrossoverAlt && k->CalcDistance && k->CalcPointAtBrgDist;
}

int32_t SideOf(const FPLN& p) {
  const SPlanner& r = *Ctx().pRec;
  return &p == &r.PrimaryFPLN ? 0 : (&p == &r.SecondaryFPLN ? 1 : -1);
}

// A signed difference of two times of the day, -720..720 minutes.
double TimeDiff(double t, double c) { return FoldMinutes(t - c + 720.0) - 720.0; }

void RemoveTimeErr() {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->EffMessage) m->EffMessage(MCDU_MSG_OWN_TEXT, kTimeErr, 1);
}

bool TimeMet(int32_t kind, double t, double c) {
  const double d = TimeDiff(t, c);
  switch (kind) {
    case TC_AT_OR_BEFORE: return d <= kTimeTolerance;
    case TC_AT_OR_AFTER: return d >= -kTimeTolerance;
    default: return std::fabs(d) <= kTimeTolerance;
  }
}

// Tells the pilot whether the time constraint of e is met.
void TimeErrorMessage(const EleFpln* e, bool bMet, int32_t lColour) {
  RemoveTimeErr();
  if (bMet) return;
  char sz[sizeof kTimeErr + sizeof e->szIdent + 1];
  std::snprintf(sz, sizeof sz, "%s%.*s", kTimeErr, static_cast<int>(sizeof e->szIdent), e->szIdent);
  PostText(sz, lColour);
}

}  // namespace

PlanSpeeds SpeedsOf(const FPLN& p) {
  const SPlanner& r = *Ctx().pRec;
  const int32_t side = SideOf(p) == 1 ? 1 : 0;
  const PlanPageValues& pv = r.Fields.Pages.Plan[side];
  auto entered = [&](PlannerField f) {
    const PlannerField id = side ? FieldTable(f).twin : f;
    return id != PF_NONE && r.Fields.df[id].lEntered == 1;
  };
  PlanSpeeds s;
  s.dV2 = p.lV2 > 0 ? p.lV2 : 0.0;
  s.dAccAlt = p.lAcc;
  s.dClbCas = p.dClbManSpd;
  s.dClbMach = pv.dPerfShown[3];
  s.bClbSel = entered(PF_PerfClbSelSpd);
  s.dClbSel = p.dClbSelSpd;
  s.dCrzCas = p.dCrzManSpd;
  s.dCrzMach = pv.dPerfShown[5];
  s.bCrzSelCas = entered(PF_PerfCrzSelSpd);
  s.dCrzSelCas = p.dCrzSelSpd;
#ifdef FMGS_EDITION_A320
  s.bCrzSelMach = false;  // the A320 PERF CRZ has no selected Mach field
#else
  s.bCrzSelMach = entered(PF_PerfCrzSelMach);
#endif
  s.dCrzSelMach = p.dCrzSelMach;
  s.dDesCas = pv.dPerfShown[1];
  s.dDesMach = pv.dPerfShown[0];
  s.bDesSelCas = entered(PF_PerfDesSpd);
  s.dDesSelCas = p.dDesSpd;
  s.bDesSelMach = entered(PF_PerfDesMach);
  s.dDesSelMach = p.dDesMach;
  s.bVapp = entered(PF_PerfApproachVapp);
  s.dVapp = p.dVapp;
  s.dVls = p.dApprDouble;
  s.dGreenDot = p.dApprSpd[2];
  return s;
}

double LegMinutes(double dDist, double dGsFrom, double dGsTo) {
  const double gs = Positive(dGsFrom) ? (dGsFrom + dGsTo) / 2.0 : dGsTo;
  return dDist / gs * 60.0;
}

double HoldLapMinutes(const EleFpln& h) {
  if (!Positive(h.dPredGs) || !Positive(h.dLegDist)) return 0.0;
  return 2.0 * h.dLegDist / h.dPredGs * 60.0 + 2.0 * kHoldHalfTurnMin;
}

void FillModelSpeeds(FPLN& p) {
  const Context& c = Ctx();
  const SModelAv* a = c.pModelAv;
  const int32_t side = c.pRec ? SideOf(p) : -1;
  if (side < 0 || !a || !a->GetCharSpeeds || !a->GetEconSpeeds) return;
  if (!Positive(p.dZfw) || !Positive(p.dBlock)) return;
  PlanPageValues& pv = c.pRec->Fields.Pages.Plan[side];
  const double tow = p.dZfw - p.dTaxi + p.dBlock;
  // The landing weight of the last fuel prediction; before one, the take-off weight.
  const double lw = Positive(p.dLw) && p.dLw <= tow ? p.dLw : tow;
  ModelAvCharSpeeds to{}, appr{};
  a->GetCharSpeeds(tow, p.lLdgConf, &to);
  a->GetCharSpeeds(lw, p.lLdgConf, &appr);
  ModelAvEconSpeeds econ{};
  a->GetEconSpeeds(tow, p.lCostIndex < 0 ? 0 : p.lCostIndex, p.lCrzFl, &econ);
  p.dToSpd[0] = to.dF;
  p.dToSpd[1] = to.dS;
  p.dToSpd[2] = to.dGreenDot;
  pv.lToSpdValid = 1;
  // The A330/A340 PERF APPR sets F= from the take-off F=: past a first
  // value for STEERER, the landing weight's F is not put over it.
  if (pt::kA320 || !(p.dApprSpd[0] > 0.0)) p.dApprSpd[0] = appr.dF;
  p.dApprSpd[1] = appr.dS;
  p.dApprSpd[2] = appr.dGreenDot;
  p.dApprDouble = appr.dVls;
  pv.lApprSpdValid = 1;
  // VAPP as computed, VLS + 5, until the pilot enters one
  const PlannerField vapp = side ? FieldTable(PF_PerfApproachVapp).twin : PF_PerfApproachVapp;
  if (vapp == PF_NONE || c.pRec->Fields.df[vapp].lEntered != 1) p.dVapp = appr.dVls + kVlsMargin;
  p.dClbManSpd = pv.dPerfShown[2] = econ.dClbCas;
  pv.dPerfShown[3] = econ.dClbMach;
  p.dCrzManSpd = pv.dPerfShown[4] = econ.dCrzCas;
  pv.dPerfShown[5] = econ.dCrzMach;
  pv.dPerfShown[1] = pv.dPerfShown[6] = econ.dDesCas;
  pv.dPerfShown[0] = pv.dPerfShown[7] = econ.dDesMach;
}

double FlownAlt(const FPLN& p, const EleFpln& e) {
  const Context& c = Ctx();
  if (!c.pRec || !c.pModelAv || &p != &c.pRec->PrimaryFPLN) return e.dPredAlt;
  const int32_t phase = Phase();
  if (phase != PHASE_DESCENT && phase != PHASE_APPROACH) return e.dPredAlt;
  // a climb (a missed approach's legs, the aircraft climbing) goes up to its points
  if (e.lLegWord == PROF_CLIMB || c.pModelAv->dVertSpd > kClimbingFtMin) return e.dPredAlt;
  return std::min(e.dPredAlt, c.pModelAv->dAltitude);
}

double GroundSpeed(double dTas, double dCourse, int32_t lWindDir, int32_t lWindSpd) {
  const double c = dCourse * kPi / 180.0;
  const double d = (lWindDir + 180.0) * kPi / 180.0;
  return std::hypot(dTas * std::cos(c) + lWindSpd * std::cos(d), dTas * std::sin(c) + lWindSpd * std::sin(d));
}

}  // namespace planner

using planner::Ctx;

void ComputeSpdTimePreds(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !planner::Ready()) return;
  c.pred.lIncomplete = 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 2) {
    if (c.pred.pieces.SpdTimePreds) c.pred.pieces.SpdTimePreds(pPlan);
    return;
  }
  SPlanner& rec = *c.pRec;
  const SCompute& k = *c.pCompute;
  const SModelAv& a = *c.pModelAv;
  const SSteerer& st = *c.pSteerer;
  const SFcu* fcu = c.pFcu;
  const planner::PlanSpeeds sp = planner::SpeedsOf(p);
  const int32_t side = planner::SideOf(p);
  const bool bIndependent = side == 1 && rec.Fields.Pages.lSecFromActive == 0;

  auto incomplete = [&] { c.pred.lIncomplete = 1; };
  auto finish = [&] {
    if (c.pred.pieces.SpdTimePreds) c.pred.pieces.SpdTimePreds(pPlan);
  };

  // 1. setup
  double cap = planner::kSpdCap;
  const double clbX = k.CalcCrossoverAlt(sp.dClbCas);
  const double desX = k.CalcCrossoverAlt(sp.dDesCas);
  const int32_t T = bIndependent ? PHASE_PREFLIGHT : planner::Phase();
  if (T == PHASE_DONE || T == PHASE_GO_AROUND) return finish();
  const double v2 = sp.dV2 > 0.0 ? sp.dV2 : planner::kNoV2;
  int32_t state = planner::ST_CLIMB;
  if (T == PHASE_PREFLIGHT) {
    p.L[0]->dPredSpd = p.L[0]->dPredGs = v2;
    p.L[0]->lSpdIsMach = 0;
  } else if (T == PHASE_CRUISE) {
    state = planner::ST_CRUISE;
  } else if (T == PHASE_DESCENT) {
    state = planner::ST_DESCENT;
  } else if (T == PHASE_APPROACH) {
    state = planner::ST_APPROACH;
  }

  // 2. speed-constraint summaries
  p.lClbSpdCstr = 0;
  p.dClbSpdCstr = planner::kNoSpdCstr;
  p.lDesSpdCstr = 0;
  p.dDesSpdCstr = planner::kNoSpdCstr;
  if (T < PHASE_CRUISE)
    for (int32_t i = 1; i < n && p.L[i]->lLegWord == PROF_CLIMB; ++i) {
      const EleFpln* e = p.L[i];
      if (e->lType <= pt::kHold && e->dSpdCstr > 0.0) {
        p.lClbSpdCstr = 1;
        if (e->dSpdCstr < p.dClbSpdCstr) {
          p.dClbSpdCstr = e->dSpdCstr;
          p.dClbSpdCstrAlt = e->dPredAlt;
        }
      }
    }
  if (T < PHASE_GO_AROUND) {
    int32_t i = 1;
    while (i < n && p.L[i]->lLegWord <= PROF_CRUISE && !planner::IsDest(p.L[i])) ++i;
    for (; i < n && !planner::IsDest(p.L[i]); ++i) {
      const EleFpln* e = p.L[i];
      if (e->lType <= pt::kHold && e->dSpdCstr > 0.0) {
        p.lDesSpdCstr = 1;
        if (e->dSpdCstr < p.dDesSpdCstr) {
          p.dDesSpdCstr = e->dSpdCstr;
          p.dDesSpdCstrAlt = e->dPredAlt;
        }
      }
    }
  }

  // 3. time origin
  const double now = planner::NowMinutes();
  bool bFold = true;
  int32_t firstAhead = 1;
  while (firstAhead < n && planner::IsDisco(p.L[firstAhead])) ++firstAhead;
  // a top of descent flown past before the phase changed (still climbing,
  // or level in the cruise): the points ahead lie on the descent and are
  // flown at its speeds, not at the climb's or the cruise's
  if (T == PHASE_CLIMB || T == PHASE_CRUISE) {
    bool bTopAhead = false, bDescentAhead = false;
    for (int32_t j = firstAhead; j < n && !planner::IsDest(p.L[j]) && p.L[j]->lType < pt::kEndFpln && !bTopAhead; ++j) {
      bTopAhead = planner::IsPseudoNamed(p.L[j], kIdentTd) || planner::IsPseudoNamed(p.L[j], kIdentTc);
      bDescentAhead = bDescentAhead || planner::IsPseudoNamed(p.L[j], kIdentDecel);
    }
    if (!bTopAhead && bDescentAhead) state = planner::ST_DESCENT;
  }
  if (T == PHASE_PREFLIGHT) {
    double t0;
    if (p.dTakeOffTime >= 0.0) t0 = p.dTakeOffTime;
    else if (rec.Fields.Pages.lClockIsTakeOff == 1) t0 = now;
    else if (p.dRtaTime != -1.0) t0 = (p.dRtaTime + 1.0) * 60.0 >= c.pHost->lSecOfDay ? p.dRtaTime : now;
    else {
      t0 = 0.0;
      bFold = false;  // no time of day: elapsed minutes
    }
    p.L[0]->dPredTime = t0;
  } else {
    EleFpln* e0 = p.L[0];
    if (e0->dPredTime == 0.0 || e0->dPredTime == p.dTakeOffTime || e0->dPredTime == p.dRtaTime) {
      e0->dPredTime = now;
      p.dTakeOffTime = p.dRtaTime = -1.0;
    }
  }
  auto fold = [&](double t) { return bFold ? planner::FoldMinutes(t) : t; };

  // 4. the constant-Mach segment
  MarkMachSegLegs(&p);
  double segMach = p.MachSeg.dCstMach, segSpd = 0.0;
  if (p.MachSeg.lMachSegOn == 1) {
    const double ktm = k.GetKtPerMach(p.lCrzFl * 100.0);
    segSpd = segMach * ktm;
    if (segSpd > planner::kSpdCap && planner::Positive(ktm)) {
      segSpd = planner::kSegSpd;
      segMach = planner::kSegSpd / ktm;
    }
  }

  // 5. TIME ERROR checking
  const bool bOnGround = a.dRadioAlt <= 0.0;
  const bool bTimeErr = side == 0 && p.lPredValid == 1 && rec.lTimeErrAck == 0 &&
                        (bOnGround || st.lLatManaged == kSteererManaged);

  auto cas = [](EleFpln* e, double v) {
    e->dPredSpd = v;
    e->lSpdIsMach = 0;
  };
  auto mach = [&](EleFpln* e, double m) {
    e->dPredMach = m;
    e->dPredSpd = m * k.GetKtPerMach(planner::FlownAlt(p, *e));
    e->lSpdIsMach = 1;
  };
  auto fcuSpd = [&](EleFpln* e) {
    if (fcu && fcu->lSpdManaged != 0) mach(e, fcu->dSelMach);
    else cas(e, fcu ? fcu->dSelSpd : 0.0);
  };
  auto groundSpeed = [&](const EleFpln* e) {
    const double tas = k.CalcTasFromCas(e->dPredSpd, planner::FlownAlt(p, *e));
    return p.lTripWindMode == 1 ? tas + p.dTripWind
                                : planner::GroundSpeed(tas, e->dLegCrs, e->lWindDir, e->lWindSpd);
  };
  const bool bFromFcu = st.lSpdMode != kSteererManaged;
  const double vapp = sp.bVapp ? sp.dVapp : sp.dVls + planner::kVlsMargin;
  // the speed of the rows from the (DECEL) to the final: green dot
  const double apprSpd = std::max(sp.dGreenDot, vapp);
  // The primary plan in the descent: the (DECEL) ahead and how far the
  // aircraft is from it, for the rows up to it that gain no speed
  int32_t decelAt = -1;
  double toDecel = 0.0;
  if (side == 0 && T == PHASE_DESCENT)
    for (int32_t j = firstAhead; j < n && !planner::IsDest(p.L[j]) && p.L[j]->lType < pt::kEndFpln; ++j)
      if (planner::IsPseudoNamed(p.L[j], kIdentDecel)) {
        decelAt = j;
        toDecel = k.CalcDistance(a.dLatitude, a.dLongitude, p.L[j]->dLat, p.L[j]->dLong);
        break;
      }

  // 6 to 9. the walk; a plan flown to the alternate (its destination passed,
  // a DIR TO into the alternate route) is walked along that route
  const bool bAltnFlown = firstAhead < n && p.L[firstAhead]->lTypeRte > 6;
  int32_t i = n > 1 && planner::IsDisco(p.L[1]) ? 2 : 1;
  for (; i < n; ++i) {
    EleFpln* e = p.L[i];
    // the end markers stop the walk; the A320 step points (16, 17) lie before them
    if (planner::IsDest(e) || e->lType >= pt::kEndFpln || (e->lTypeRte > 6 && !bAltnFlown)) break;
    const double alt = planner::FlownAlt(p, *e);
    if (!planner::IsHold(e)) {
      switch (state) {
        case planner::ST_CLIMB:
          if ((T == PHASE_TAKE_OFF || T == PHASE_CLIMB) && bFromFcu) fcuSpd(e);
          else if (sp.bClbSel) cas(e, sp.dClbSel);
          else if (p.lClbSpdCstr == 1 && alt <= p.dClbSpdCstrAlt)
            cas(e, p.lClbSpdLimOn == 1 && alt <= p.lClbSpdLimAlt ? std::min(p.dClbSpdLim, p.dClbSpdCstr)
                                                                 : p.dClbSpdCstr);
          else if (alt <= sp.dAccAlt) cas(e, sp.dV2 > 0.0 ? sp.dV2 + planner::kV2Margin : planner::kNoV2);
          else if (p.lClbSpdLimOn == 1 && alt <= p.lClbSpdLimAlt) cas(e, p.dClbSpdLim);
          else if (alt > clbX) mach(e, sp.dClbMach);
          else cas(e, sp.dClbCas);
          break;
        case planner::ST_CRUISE:
          if (T == PHASE_CRUISE && bFromFcu) fcuSpd(e);
          else if (sp.bCrzSelCas) cas(e, sp.dCrzSelCas);
          else if (sp.bCrzSelMach) mach(e, sp.dCrzSelMach);
          // a speed constraint binds the climb up to its waypoint or the
          // descent from it on; the cruise flies past it at cruise speed
          else if (p.lClbSpdLimOn == 1 && alt <= p.lClbSpdLimAlt) cas(e, std::min(p.dClbSpdLim, sp.dCrzCas));
          else if (e->lInMachSeg == 1) {
            e->dPredSpd = segSpd;
            e->dPredMach = segMach;
            e->lSpdIsMach = 1;
          } else if (alt > clbX) mach(e, sp.dCrzMach);
          else cas(e, sp.dCrzCas);
          break;
        case planner::ST_DESCENT:
          if (T == PHASE_DESCENT && bFromFcu) {
            fcuSpd(e);
            break;
          }
          if (e->dSpdCstr > 0.0) cap = std::min(cap, e->dSpdCstr);
          if (p.lDesSpdLimOn == 1 && p.lDesSpdLimAlt >= alt) cas(e, p.dDesSpdLim);
          else if (sp.bDesSelCas) cas(e, sp.dDesSelCas);
          else if (sp.bDesSelMach) mach(e, sp.dDesSelMach);
          else if (alt > desX) mach(e, sp.dDesMach);
          else cas(e, sp.dDesCas);
          e->dPredSpd = std::min(e->dPredSpd, cap);
          // slower than that with the (DECEL) too close to gain it and slow
          // back (a hold left near it): the approach's speed, as flown
          if (i <= decelAt && planner::Positive(apprSpd) && apprSpd < e->dPredSpd &&
              pt::NoGainBeforeDecel(k.CalcDecelDist, a.dCas, a.dGroundSpeed, e->dPredSpd, toDecel))
            cas(e, apprSpd);
          break;
        default:
          if (T == PHASE_APPROACH && bFromFcu) {
            fcuSpd(e);
            break;
          }
          if (e->dSpdCstr > 0.0) cap = std::min(cap, e->dSpdCstr);
          // after (DECEL) the aircraft slows to green dot, the clean
          // configuration's speed, and flies the approach speed on the final
          cas(e, e->lTypeRte == planner::kRteFinal ? vapp : apprSpd);
          e->dPredSpd = std::min(e->dPredSpd, cap);
          break;
      }
      e->dPredGs = groundSpeed(e);
    } else if ((st.lHoldActive == 0 || !planner::Positive(e->dPredGs)) && a.GetHoldSpd) {
      // a hold being flown keeps its speeds, once it has some
      cas(e, a.GetHoldSpd(alt));
      e->dPredGs = k.CalcTasFromCas(e->dPredSpd, alt);
    }
    if (!planner::Positive(e->dPredGs) || !std::isfinite(e->dPredSpd)) {
      incomplete();  // no time can be taken over this element's legs
      return finish();
    }

    // 7. the element's time
    const EleFpln* P = p.L[i - 1];
    double t;
    if (i == firstAhead && T != PHASE_PREFLIGHT) {
      const double gs = T == PHASE_TAKE_OFF ? v2 : a.dGroundSpeed;
      if (planner::IsHold(e) && st.lHoldActive) {
        t = st.dHoldLapEndMin;
      } else {
        // STEERER's distance runs to its TO waypoint, past the pseudo
        // waypoints before it: theirs is that distance less their legs
        double dist = st.dDistToGo;
        for (int32_t j = i; j < n && p.L[j]->lType == pt::kPseudo; ++j) dist -= p.L[j]->dLegDist;
        t = std::max(dist, 0.0) / (planner::Positive(gs) ? gs : e->dPredGs) * 60.0 + now;
      }
    } else if (planner::IsHold(e)) {
      t = i == 1 ? now : P->dPredTime;
    } else if (planner::IsDisco(P) || P->lType >= pt::kEndFpln) {
      if (i == 2 && std::strncmp(p.L[0]->szIdent, "PPOS", sizeof p.L[0]->szIdent) == 0) {
        t = st.dDistToGo / (planner::Positive(a.dGroundSpeed) ? a.dGroundSpeed : e->dPredGs) * 60.0 + now;
      } else {
        const EleFpln* Q = i >= 2 ? p.L[i - 2] : P;
        t = planner::LegMinutes(Q->dLegDist, Q->dPredGs, e->dPredGs) + Q->dPredTime;
      }
    } else if (planner::IsHold(P)) {
      if (!planner::Positive(P->dPredGs)) {
        incomplete();
        return finish();
      }
      // its leg value; a hold the HOLD page made has none: one lap of its legs.
      // The hold being flown and left (IMM EXIT) ends at its fix with the
      // lap STEERER times: no lap after it.
      if (i - 1 == firstAhead && st.lHoldActive == 1 && st.lHoldExit == 1)
        t = P->dPredTime;
      else
        t = (P->dTimeCstr > 0.0 ? P->dTimeCstr / P->dPredGs * 60.0 : planner::HoldLapMinutes(*P)) + P->dPredTime;
    } else {
      if (!planner::Positive(P->dPredGs)) {
        incomplete();
        return finish();
      }
      // the leg at the mean of its ends' ground speeds, as its fuel is burnt
      t = planner::LegMinutes(P->dLegDist, P->dPredGs, e->dPredGs) + P->dPredTime;
    }
    if (!std::isfinite(t)) {
      incomplete();
      return finish();
    }
    e->dPredTime = fold(t);

    // 8. constraint flags
    if (e->dSpdCstr > 0.0) e->lSpdCstrMet = e->dSpdCstr + 10.0 > e->dPredSpd ? 1 : 0;
    else
      e->lSpdCstrMet =
          (e->lInMachSeg == 1 && std::fabs(e->dPredMach - p.MachSeg.dCstMach) >= planner::kMachTolerance) ? 0 : 1;
    // a hold's time words hold its leg value and how the leg is defined,
    // never a required time
    if (!planner::IsHold(e) && e->lTimeCstrKind != 0 && e->dTimeCstr >= 0.0) {
      const bool bMet = planner::TimeMet(e->lTimeCstrKind, e->dPredTime, e->dTimeCstr);
      e->lTimeCstrMet = bMet ? 1 : 0;
      // white, the A320's in amber for every element
      if (bTimeErr && (bOnGround || i == firstAhead)) planner::TimeErrorMessage(e, bMet, pt::kA320 ? 8 : 7);
    }

    // 9. the phase state after a pseudo waypoint
    int32_t next = -1;
    if (planner::IsPseudoNamed(e, kIdentTc)) next = planner::ST_CRUISE;
    else if (planner::IsPseudoNamed(e, kIdentTd)) next = planner::ST_DESCENT;
    else if (planner::IsPseudoNamed(e, kIdentDecel)) next = planner::ST_APPROACH;
    if (next >= 0) {
      state = next;
      if (i + 1 < n && planner::IsDisco(p.L[i + 1])) ++i;
    }
  }

  // 10. the destination
  if (i >= n || !planner::IsDest(p.L[i])) return finish();
  EleFpln* d = p.L[i];
  const EleFpln* P = p.L[i - 1];
  cas(d, sp.bVapp ? sp.dVapp : sp.dVls + planner::kVlsMargin);
  d->dPredGs = groundSpeed(d);
  if (!planner::Positive(d->dPredSpd) || !planner::Positive(d->dPredGs)) {
    incomplete();
    return finish();
  }
  if (i == firstAhead && T != PHASE_PREFLIGHT) {
    // the first point ahead, as every other: from the aircraft, its distance
    // to go at its ground speed (the FROM's whole leg at the approach speed
    // kept a time minutes off the destination a mile ahead)
    const double gs = T == PHASE_TAKE_OFF ? v2 : a.dGroundSpeed;
    d->dPredTime =
        fold(std::max(st.dDistToGo, 0.0) / (planner::Positive(gs) ? gs : d->dPredGs) * 60.0 + now);
  } else {
    d->dPredTime = fold(planner::LegMinutes(P->dLegDist, P->dPredGs, d->dPredGs) + P->dPredTime);
  }
  p.dDestUtc = d->dPredTime;
  p.dTripTime = (T == PHASE_PREFLIGHT && p.dTakeOffTime >= 0.0)
                    ? planner::MinutesAcrossMidnight(p.dTakeOffTime, p.dDestUtc)
                    : p.dDestUtc;
  if (d->lTimeCstrKind != 0 && d->dTimeCstr >= 0.0) {
    const bool bMet = planner::TimeMet(planner::TC_AT, d->dPredTime, d->dTimeCstr);
    d->lTimeCstrMet = bMet ? 1 : 0;
    if (bTimeErr) planner::TimeErrorMessage(d, bMet, 8);
  }

  // 11, 12. the alternate
  p.dDistAltn = 0.0;
  p.dAltnUtc = p.dDestUtc;
  int32_t j = i + 1;
  while (j < n && p.L[j]->lType != pt::kOrigin && p.L[j]->lType != pt::kNoAltn) ++j;
  if (j < n && p.L[j]->lType == pt::kOrigin) {
    EleFpln* o = p.L[j];
    o->dPredTime = p.dDestUtc;
    cas(o, planner::kAltnCas);
    if (j + 2 < n && planner::IsDisco(p.L[j + 1]))
      o->dLegDist = k.CalcDistance(o->dLat, o->dLong, p.L[j + 2]->dLat, p.L[j + 2]->dLong);
    double dist = 0.0;
    for (int32_t m = j; m < n && !planner::IsDest(p.L[m]) && p.L[m]->lType != pt::kEndAltn; ++m)
      dist += p.L[m]->dLegDist;
    const double tas = k.CalcTasFromCas(planner::kAltnCas, dist >= planner::kAltnFar ? planner::kAltnHighFt
                                                                                   : planner::kAltnLowFt);
    if (!planner::Positive(tas) || !std::isfinite(dist)) {
      incomplete();
      return finish();
    }
    p.dDistAltn = dist;
    p.dAltnUtc = fold(dist / tas * 60.0 + p.dDestUtc);
  }
  p.dAltnTime = bFold ? planner::MinutesAcrossMidnight(p.dDestUtc, p.dAltnUtc) : p.dAltnUtc - p.dDestUtc;
  finish();
}

void MarkMachSegLegs(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  const MachSegment& m = p.MachSeg;
  auto marked = [](const EleFpln* e) { return e->lType == pt::kAbeam || e->lType < pt::kDest; };
  if (m.lMachSegOn != 1) {
    for (int32_t i = 0; i < n && !planner::IsDest(p.L[i]); ++i)
      if (marked(p.L[i])) p.L[i]->lInMachSeg = 0;
    return;
  }
  int32_t on = m.lMachSegBegun == 1 ? 1 : 0;
  for (int32_t i = 0; i < n && !planner::IsDest(p.L[i]); ++i) {
    EleFpln* e = p.L[i];
    if (e->lId == m.lMachSegStartId) on = 1;
    if (marked(e)) e->lInMachSeg = on;
    if (e->lId == m.lMachSegEndId) {
      on = 0;
      if (e->lType == pt::kAbeam) break;
    }
  }
}

void InsTimeMarker(FPLN* pPlan, int32_t k) {
  planner::Context& c = Ctx();
  if (!pPlan || k < 0 || k > 3 || !planner::Ready()) return;
  FPLN& p = *pPlan;
  double& t = p.dTimeMarker[k];
  if (t < 0.0) return;
  auto drop = [&] {
    t = -1.0;
    if (p.lTimeMarkerCount > 0) --p.lTimeMarkerCount;
  };
  const int32_t n = planner::Count(p);
  // the window: after the present minute and before the destination time,
  // measured from now across midnight
  const double now = std::floor(planner::NowMinutes());
  const double toT = planner::MinutesAcrossMidnight(now, t);
  const double toDest = planner::MinutesAcrossMidnight(now, p.dDestUtc);
  if (!(toT > 0.0 && toT < toDest) || n < 2) return drop();

  int32_t i = 1;
  for (; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (planner::IsDest(e) || e->lType >= pt::kEndFpln) break;
    if (planner::IsDisco(e) || planner::IsPseudo(e)) continue;
    if (planner::IsHold(e)) {
      if (i + 1 < n && planner::MinutesAcrossMidnight(now, p.L[i + 1]->dPredTime) <= toT) continue;
      break;
    }
    if (planner::MinutesAcrossMidnight(now, e->dPredTime) > toT) break;
  }
  if (i >= n || planner::IsDest(p.L[i]) || p.L[i]->lType >= pt::kEndFpln) return drop();

  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, i) != 0) return;  // a full list: tried again next run
  EleFpln* e = p.L[i];
  EleFpln* prev = p.L[i - 1];
  const EleFpln* next = p.L[i + 1];
  const uint32_t tm = static_cast<uint32_t>(t);  // whole minutes of the day
  std::snprintf(e->szIdent, sizeof e->szIdent, "(%02u%02u)", (tm / 60u) % 100u, tm % 60u);
  if (prev->lType < pt::kDisco) std::memcpy(e->szAirway, prev->szAirway, sizeof e->szAirway);
  if (i == 1) {
    const SModelAv& a = *c.pModelAv;
    e->dPredSpd = a.dCas;
    e->dPredMach = a.dMach;
    e->dPredGs = a.dGroundSpeed;
    e->lSpdIsMach = c.pFcu && c.pFcu->lSpdManaged == 1 ? 1 : 0;
  } else {
    e->dPredSpd = prev->dPredSpd;
    e->dPredMach = prev->dPredMach;
    e->lSpdIsMach = prev->lSpdIsMach;
    e->dPredGs = prev->dPredGs;
  }
  e->dPredTime = t;
  e->dLegCrs = prev->dLegCrs;
  e->dMagVar = prev->dMagVar;
  e->lTypeRte = prev->lTypeRte;
  e->lLegWord = prev->lLegWord;
  if (planner::IsDisco(prev)) {
    e->dLat = next->dLat;
    e->dLong = next->dLong;
    e->dPredAlt = next->dPredAlt;
    e->dLegDist = 0.0;
    return;
  }
  const double u = planner::MinutesAcrossMidnight(t, next->dPredTime) * e->dPredGs / 60.0;
  const double slope = prev->dLegDist != 0.0 ? (prev->dPredAlt - next->dPredAlt) / prev->dLegDist : 0.0;
  const double rest = prev->dLegDist - u;
  if (!std::isfinite(u) || rest < 0.0) {
    DelEleFpln(&p.lNbL, p.L, i);
    return drop();
  }
  e->dPredAlt = next->dPredAlt + slope * u;
  e->dLegDist = u;
  prev->dLegDist = rest;
  c.pCompute->CalcPointAtBrgDist(prev->dLat, prev->dLong, prev->dLegCrs, rest, &e->dLat, &e->dLong);
}
