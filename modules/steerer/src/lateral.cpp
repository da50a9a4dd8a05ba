// The lateral column of the FMA: the active mode cLatMode, the armed mode
// cLatArmed and lLatManaged, from the FCU heading knob and the approach and
// localizer push-buttons, the phase, the localizer and the guidance distances
// of the previous cycle; PLANNER's intercept point is kept while navigation
// is armed. Also the DIR TO PLANNER orders and the go-around modes.
#include <cmath>
#include <cstring>

#include "fmgs/codes.h"
#include "edition.h"
#include "guidance.h"
#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;

// The A320 has no back-course modes: their codes here are ones no state holds.
constexpr uint8_t kNoCode = 0xFF;
enum : uint8_t {
  kLatNone = 0, kLatRunway = tr::kLatRwy, kLatRunwayTrack = tr::kLatRwyTrk, kLatHdg = tr::kLatHdg,
  kLatTrk = tr::kLatTrk, kLatNav = tr::kLatNav, kLatApprPath = tr::kLatApprPath,
  kLatLocCapture = tr::kLatLocCapture, kLatLocTrack = tr::kLatLocTrack,
  kLatBcCapture = tr::kA320 ? kNoCode : 9, kLatBcTrack = tr::kA320 ? kNoCode - 1 : 10,
  kLatGoAround = tr::kLatGaTrack
};
enum : uint8_t {
  kArmNone = 0, kArmLoc = tr::kLatArmedLoc, kArmBackCourse = tr::kLatArmedBackCourse,
  kArmApprPath = tr::kLatArmedApprPath, kArmNav = tr::kLatArmedNav
};
constexpr uint8_t kLastLoc = tr::kA320 ? kLatLocTrack : kLatBcTrack;
// Vertical modes below the glide-slope track's successor (A330/A340 16).
constexpr uint8_t kVertBelowLand = tr::kVertGsTrack + 1;
bool AltHoldMode(uint8_t v) { return v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt; }

constexpr int32_t kMaxIlsApprType = 2;
constexpr int32_t kBackCourseApprType = 6;
constexpr double kApprArmRaFt = 400.0;
constexpr double kRunwayTrackRaFt = 30.0;
constexpr double kDirToMinRaFt = 700.0;
constexpr double kEngageXtkNm = 1.0;
constexpr double kIntcptRefreshS = 1.5;
constexpr double kKtToNmPerAnticip = 576.0;  // ground speed / 576: NM of roll-in
constexpr int32_t kGuidDirTo = 30, kGuidRadialIn = 31, kGuidRadialOut = 32;
// A localizer is captured only on an intercept toward the runway: the track
// within this angle of the localizer course, or beyond it on a turn that
// meets the beam ahead.
constexpr double kLocTowardRunwayDeg = 90.0, kLocTurnLag = 1.5;

struct In {
  int32_t phase, ev, apprType;
  double ra;
  bool posValid, pb0, pb5, ils, stateByte, ground;
};

In Read(Steerer& st) {
  In in{};
  in.phase = st.rec.lPhase;
  in.ev = Event(st);
  in.apprType = Primary(st).lTypeAppr[0];
  in.ra = Av(st).dRadioAlt;
  in.posValid = Plan(st).Fields.Pages.lIrsAligned == 1;
  in.pb0 = Pb(st, FCU_PB_LOC);
  in.pb5 = Pb(st, FCU_PB_APPR);
  in.ils = st.links.pRadioNav->lIlsTuned != 0;
  in.stateByte = Fcu(st).cFcuState[0] != 0;
  in.ground = in.ra <= 0.0;
  return in;
}

void SetLat(Steerer& st, uint8_t mode) { SetMode(st, st.rec.cLatMode, st.rec.cLatBox, st.rec.lLatTime, mode); }
void HdgDot(Steerer& st, int32_t on) { WindowMode(st, FCU_WIN_HDG, on); }
void DelIntcpt(Steerer& st) {
  SPlanner& p = Plan(st);
  if (p.Services.DelIntcptWpt) p.Services.DelIntcptWpt(&p.PrimaryFPLN);
}
const EleFpln* Elt(Steerer& st, int32_t i) {
  const FPLN& pl = Primary(st);
  return (i >= 0 && i < pl.lNbL) ? pl.L[i] : nullptr;
}
bool FromIsPpos(Steerer& st) {
  const EleFpln* e = Elt(st, 0);
  return e && std::strncmp(e->szIdent, "PPOS", sizeof e->szIdent) == 0;
}
bool Localizer(uint8_t m) { return m >= kLatLocCapture && m <= kLastLoc; }

// A managed mode engaged from the selected one: the turn side the knob
// left (a turn to the selection not yet rolled out of) is not the plan's;
// kept, a command over 45 degrees off turned the long way round on it.
void Engage(Steerer& st, uint8_t mode) {
  SSteerer& r = st.rec;
  SetLat(st, mode);
  r.lLatManaged = kSteererManaged;
  r.cLatArmed = kArmNone;
  r.lTurnDir = 0;
  SpdDot(st, 1);
}

// The limit of |dXtk| within which an armed managed mode engages.
double CaptureLimit(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lGuidMode != kGuidRadialIn && r.lGuidMode != kGuidRadialOut) return kEngageXtkNm;
  // The leg after the pseudo waypoints (the elements PLANNER puts ahead of the target).
  const FPLN& pl = Primary(st);
  bool intercept = false;
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i) {
    if (pl.L[i]->lType == planner_traits::kPseudo) continue;
    intercept = pl.L[i]->lType == planner_traits::kIntercept;
    break;
  }
  if (!intercept) return std::fabs(r.dXtk) - 1.0;
  const SModelAv& m = Av(st);
  const BddBearing& radial = Plan(st).Fields.Pages.DirToRadial[0].Course;
  double course = radial.dDeg;
  if (radial.lMagnetic == 1) course += r.dMagVar;
  if (r.lGuidMode == kGuidRadialIn) course += 180.0;
  return m.dTurnRadius * std::fabs(TanDeg((m.dHeading - course) * 0.5)) + m.dGroundSpeed / kKtToNmPerAnticip;
}

void InterceptRule(Steerer& st, uint8_t mode) {
  SSteerer& r = st.rec;
  if (r.lLatManaged != 1) {
    DelIntcpt(st);
    return;
  }
  if (FromIsPpos(st)) {
    if (r.dDistToGo <= kEngageXtkNm || r.lHoldActive == 1) {
      const EleFpln* to = Elt(st, 1);
      SPlanner& p = Plan(st);
      if (to && to->lType == planner_traits::kDisco && p.Services.ClrFplnWpt) {
        // on the plan flown, whatever plan an MCDU shows (SEC F-PLN shown on
        // MCDU 1 took the secondary's FROM away and left the active's)
        const int32_t side = p.lMcduSide;
        p.lMcduSide = kPlannerNoMcduSide;
        p.Services.ClrFplnWpt(0);
        p.lMcduSide = side;
      }
      Engage(st, mode);
    }
    return;
  }
  const bool radial = r.lGuidMode == kGuidRadialIn || r.lGuidMode == kGuidRadialOut;
  if (std::fabs(r.dXtk) <= CaptureLimit(st) || r.dTurnAnticip > r.dDistToGo || r.lHoldActive == 1) {
    Engage(st, mode);
    if (!radial) DelIntcpt(st);
    return;
  }
  st.in.dIntcptTimer += Host(st).dDt;
  if (st.in.dIntcptTimer >= kIntcptRefreshS) {
    st.in.dIntcptTimer = 0.0;
    SPlanner& p = Plan(st);
    if (p.Services.InsIntcptWpt) p.Services.InsIntcptWpt();
  }
}

// Step 1: the heading knob.
void KnobEvents(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  if (r.lNoApFd == 1) {
    r.lLatManaged = kSteererManaged;
    return;
  }
  if (in.ev == FCU_EVT_HDG_PUSH) {
    if (r.lLatManaged != kSteererManaged) {
      r.lLatManaged = 1;
      st.in.dIntcptTimer = 0.0;
      if (in.pb5 && in.apprType <= kMaxIlsApprType) {
        Lamp(st, FCU_PB_APPR, 0);
        r.cLatArmed = kArmNav;
      }
    } else if (in.phase == PHASE_PREFLIGHT) {
      SpdDot(st, 1);
    }
  } else if (in.ev == FCU_EVT_HDG_PULL && r.cVertMode != tr::kVertLand) {
    HdgDot(st, 0);
    r.lLatManaged = 0;
    if (in.pb5 && r.cLatArmed != kArmLoc) {
      Lamp(st, FCU_PB_APPR, 0);
      if (r.cLatMode >= kLatApprPath && r.cLatMode <= kLatLocTrack) PfdLatMode(st, 2);
      if (r.cVertMode == tr::kVertFinal) {
        RevertToVs(st);
        PfdLatMode(st, 3);
      }
    }
    if (in.pb0 && r.cLatArmed != kArmLoc) Lamp(st, FCU_PB_LOC, 0);
  }
}

void Disarm(Steerer& st) {
  SSteerer& r = st.rec;
  r.cLatArmed = kArmNone;
  DelIntcpt(st);
  if (r.lLatManaged == 1) {
    r.lLatManaged = 0;
    HdgDot(st, 0);
  }
}

// Step 3.
void Arming(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  const uint8_t m = r.cLatMode, v = r.cVertMode;
  const bool above = in.ra > kApprArmRaFt && v < kVertBelowLand;
  switch (r.cLatArmed) {
    case kArmNone: {
      if (!in.posValid || r.lNoApFd != 0 || (in.ground && in.phase == PHASE_APPROACH)) break;
      if (in.ground && !in.stateByte && (m < kLatHdg || m > kLatApprPath) && v != tr::kVertRollOut) r.cLatArmed = kArmNav;
      if (in.ev == FCU_EVT_HDG_PUSH && v != tr::kVertLand && m != kLatNav && m != kLatApprPath && m != kLatLocTrack &&
          m != kLatBcTrack) {
        r.cLatArmed = kArmNav;
        // NAV armed by the push: the dot, as for the other managed modes
        // armed (a disarm puts it out with lLatManaged back to 0).
        if (r.lLatManaged == 1) HdgDot(st, 1);
      }
      if (in.pb5 && in.apprType > kMaxIlsApprType && m != kLatNav && m != kLatApprPath && v != tr::kVertFinal)
        r.cLatArmed = kArmNav;
      if (in.apprType <= kMaxIlsApprType) {
        if ((in.pb5 || in.pb0) && above && m != kLatLocCapture && m != kLatLocTrack && in.ils) {
          r.cLatArmed = kArmLoc;
          HdgDot(st, 1);
        }
      } else if (in.pb5 && above && m != kLatApprPath && in.phase != PHASE_GO_AROUND) {
        r.cLatArmed = kArmApprPath;
        if (r.lLatManaged == 0) {
          r.lLatManaged = 1;
          HdgDot(st, 1);
        }
      }
      if (in.apprType != 2 && in.pb0 && in.ils && above && !Localizer(m)) {
        r.cLatArmed = (!tr::kA320 && in.apprType == kBackCourseApprType) ? kArmBackCourse : kArmLoc;
        HdgDot(st, 1);
      }
      break;
    }
    case kArmApprPath:
      if (!in.pb5 || in.phase == PHASE_GO_AROUND) Disarm(st);
      break;
    case kArmNav:
      if (in.ev == FCU_EVT_HDG_PULL || in.stateByte || in.pb0 || m == kLatLocTrack || m == kLatBcTrack ||
          (in.pb5 && in.apprType <= kMaxIlsApprType) || v == tr::kVertLand ||
          (r.cApEngaged == 0 && r.cFdEngaged == 0))
        Disarm(st);
      break;
    case kArmLoc:
    case kArmBackCourse:
      if (in.ra > kApprArmRaFt && !in.pb5 && !in.pb0) {
        r.cLatArmed = kArmNone;
        if (r.lLatManaged == 0) HdgDot(st, 0);
      }
      break;
    default:
      break;
  }
}

// The capture steers onto the localizer course: from a track far off it
// (flying away from the runway along the beam, or crossing it outbound) it
// would turn the aircraft about, so the localizer stays armed until the
// aircraft heads toward the runway, or, from a track more than a right angle
// off the course, until the turn onto the course (at the turn radius flown)
// meets the beam while heading toward the runway, before its station. A turn
// from a track a degrees off, closing on the beam, shifts the aircraft
// toward it by R x (cos b - cos a) while the track comes to b degrees off:
// it meets the beam at cos b = cos a + d / R (d the distance to the beam),
// heading toward the runway when that is above 0, after R x (sin a - sin b)
// along the course. The deviation is positive right of the course: the beam
// is closed on by a track left of the course there. Captured on a track
// 111 degrees off on the beam's line, the turn crossed the beam outbound and
// the localizer was flown 2.4 NM beside it down to 1300 ft. The turn begins
// only after the roll into it, the same roll the turn anticipation allows
// (ground speed / 576 NM), flown on the track as it is: from beyond a right
// angle that run closes on the beam, and away from the runway, before any
// turn (taken 97 degrees off 0.13 NM from the beam at 145 kt, radius 0.66
// NM, the turn on its widened radius alone met it 89.5 degrees off; the
// roll took 3 s and the beam was crossed 91 degrees off).
bool OnInterceptTowardRunway(Steerer& st) {
  const guide::IlsReceiver ils = guide::Ils(st);
  const SRadioNav& rn = *st.links.pRadioNav;
  const double course = ils.dCrs + (ils.lRecv == 1 ? st.rec.dMagVar : 0.0);
  const double off = guide::Wrap180(Av(st).dTrack - course);
  const double dev = rn.dLocDev;
  if (std::fabs(off) < kLocTowardRunwayDeg) return true;
  const bool closing = (dev > 0.0 && off < 0.0) || (dev < 0.0 && off > 0.0);
  // (the turn flown lags the radius of the bank reached: from 119 degrees
  // off, a turn computed on that radius to meet the beam inbound crossed it
  // at 94 degrees and ran 4.8 dots beyond it)
  const double radius = kLocTurnLag * Av(st).dTurnRadius;
  if (!closing || !(radius > 0.0)) return false;
  const double a = std::fabs(off);
  const double d = std::fabs(ils.dDist * SinDeg(rn.dLocAngle));
  const double roll = Av(st).dGroundSpeed / kKtToNmPerAnticip;
  const double rollCloses = roll * SinDeg(a);
  if (d <= rollCloses) return a <= kLocTowardRunwayDeg;  // met in the roll, on the track flown
  const double cosMeet = CosDeg(a) + (d - rollCloses) / radius;
  if (cosMeet <= 0.0) return false;  // met still outbound
  if (cosMeet >= 1.0) return true;   // the turn ends short of the beam; the intercept goes on
  const double advance = roll * CosDeg(a) + radius * (SinDeg(a) - std::sqrt(1.0 - cosMeet * cosMeet));
  return ils.dDist * CosDeg(rn.dLocAngle) - advance > 0.0;
}

// Step 4.
void Engagement(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  switch (r.cLatArmed) {
    case kArmLoc:
    case kArmBackCourse:
      if (st.links.pRadioNav->lLocValid >= 2 && OnInterceptTowardRunway(st)) {
        SetLat(st, r.cLatArmed == kArmBackCourse ? kLatBcCapture : kLatLocCapture);
        r.cLatArmed = kArmNone;
        if (r.lLatManaged != kSteererManaged) {
          r.lLatManaged = kSteererManaged;
          SpdDot(st, 1);
        }
      }
      break;
    case kArmApprPath:
      if (r.cVertArmed == tr::kVertArmedFinal && std::fabs(r.dXtk) <= kEngageXtkNm) {
        SetLat(st, kLatApprPath);
        r.cLatArmed = kArmNone;
      } else if (in.phase >= PHASE_CLIMB && in.phase <= PHASE_APPROACH && r.lLatManaged == 1) {
        InterceptRule(st, FromIsPpos(st) ? kLatApprPath : kLatNav);
      }
      break;
    case kArmNav:
      if ((in.phase == PHASE_TAKE_OFF && in.ra >= kRunwayTrackRaFt) ||
          (in.phase > PHASE_TAKE_OFF && in.ev == FCU_EVT_HDG_PUSH && std::fabs(r.dXtk) <= kEngageXtkNm)) {
        Engage(st, kLatNav);
      } else if (in.phase > PHASE_TAKE_OFF && r.lLatManaged == 1) {
        InterceptRule(st, kLatNav);
      }
      if (in.apprType > kMaxIlsApprType && in.pb5) r.cLatArmed = kArmApprPath;
      break;
    default:
      break;
  }
}

void LocLost(Steerer& st) {
  SelectHdgTrk(st);
  PfdLatMode(st, 2);
}

// Step 5.
void ModeChanges(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  if (!in.posValid || r.lNoApFd == 1) {
    SetLat(st, kLatNone);
    return;
  }
  const SRadioNav& rn = *st.links.pRadioNav;
  if (r.lLatManaged != kSteererManaged) {
    // At the gate after the flight the selected lateral flies nothing: the
    // directors still on, HDG engaged on the ground on whatever the window
    // held from the flight (the heading of the last intercept).
    if (in.phase == PHASE_DONE && in.ground) {
      SetLat(st, kLatNone);
      return;
    }
    if (r.cLatMode != kLatRunwayTrack && r.cLatMode != kLatGoAround) {
      const uint8_t mode = Fcu(st).lHdgTrkSel != 0 ? kLatTrk : kLatHdg;
      if (r.cLatMode != mode) r.lTurnDir = 0;
      SetLat(st, mode);
    } else if (in.ev == FCU_EVT_HDG_PULL) {
      if (r.lLatManaged != 0) HdgDot(st, 0);
      SetLat(st, Fcu(st).lHdgTrkSel != 0 ? kLatTrk : kLatHdg);
      r.lLatManaged = 0;
    }
    return;
  }
  switch (r.cLatMode) {
    case kLatNone: {
      const SManettes& lv = Levers(st);
      const int32_t lever = lv.lLeverPos[0];
      const bool thrust = lever == LEVER_TOGA ||
                          (lever == LEVER_FLX_MCT && Field(st, PF_PerfTakeOffFlexTemp).lState > 7);
      const char* rwy = Primary(st).szDepRwy[0];
      if (Av(st).lAcState < 1 && rwy[0] != '\0' &&
          std::strncmp(rwy, rn.szIlsIdent, sizeof Primary(st).szDepRwy[0]) == 0 && rn.lLocValid == 3 &&
          EnginesRun(st) && thrust && Field(st, PF_PerfTakeOffV2).lState > 7 && lv.lFlapsLever > 0) {
        SetLat(st, kLatRunway);
      } else if (in.phase == PHASE_TAKE_OFF && in.ra > kRunwayTrackRaFt && in.stateByte) {
        SetLat(st, kLatRunwayTrack);
        r.lLatManaged = 0;
      } else if (in.phase > PHASE_TAKE_OFF && r.cVertMode < tr::kVertFinal && in.ra > kRunwayTrackRaFt && !in.stateByte) {
        SelectHdgTrk(st);
      }
      break;
    }
    case kLatRunway:
      if (in.phase == PHASE_TAKE_OFF && in.ra > kRunwayTrackRaFt) {
        SetLat(st, kLatRunwayTrack);
        if (in.stateByte) r.lLatManaged = 0;
      }
      break;
    case kLatNav:
      if (r.cLatArmed == kArmApprPath && r.cVertArmed == tr::kVertArmedFinal) SetLat(st, kLatApprPath);
      break;
    case kLatHdg:
    case kLatTrk:
      SetLat(st, kLatNone);
      break;
    case kLatApprPath:
      if (!in.pb5) {
        AltDot(st, 0);
        if (!AltHoldMode(r.cVertMode)) RevertToVs(st);
        SelectHdgTrk(st);
      }
      break;
    default:
      if (Localizer(r.cLatMode)) {
        if ((r.cLatMode == kLatLocCapture || r.cLatMode == kLatBcCapture) && rn.lLocValid == 3 &&
            r.cVertMode < kVertBelowLand) {
          SetLat(st, r.cLatMode + 1);
          SpdDot(st, 1);
        }
        // (a capture whose localizer is lost, past its antenna or tuned
        // away, is lost with it: held, it flew the course on for ever)
        if ((!in.pb5 && !in.pb0) || (in.apprType > kMaxIlsApprType && !in.pb0))
          LocLost(st);
        else if (rn.lLocValid == 0)
          LocLost(st);
      }
      break;
  }
}

}  // namespace

void LatModeLogic(Steerer& st) {
  const In in = Read(st);
  SSteerer& r = st.rec;
  KnobEvents(st, in);
  if (in.stateByte && in.phase == PHASE_PREFLIGHT) HdgDot(st, 0);
  Arming(st, in);
  Engagement(st, in);
  ModeChanges(st, in);
  AgeBox(st, r.cLatBox, r.lLatTime);
}

void FMADirToAction(Steerer& st, int32_t lType) {
  if constexpr (tr::kA320) {
    // The A320 routine takes no type: slot 13 keeps the argument for its callers.
    FMADirToAction320(st);
    return;
  }
  SSteerer& r = st.rec;
  if (r.cVertMode > tr::kVertFinal || r.lNoApFd == 1) return;
  if (Av(st).dRadioAlt < kDirToMinRaFt && (r.cLatMode == kLatLocCapture || r.cLatMode == kLatLocTrack)) return;
  // A type outside 0..3 names no DIR TO: refused, nothing engaged.
  if (lType > 3 || lType < 0) {
    Fmgs00DebugBreak(fmgs::kModSteerer, "(FMADirToAction)Invalid DIR TO Type: %d.\n", lType);
    return;
  }
  SFcu& f = Fcu(st);
  if (lType == 2 || lType == 3) {
    // The target: the first element after the FROM that is a point of the route.
    const FPLN& pl = Primary(st);
    const EleFpln* target = nullptr;
    for (int32_t i = 1; i < pl.lNbL && pl.L[i] && !target; ++i)
      if (pl.L[i]->lType <= planner_traits::kHold) target = pl.L[i];
    const SModelAv& m = Av(st);
    const SCompute* c = st.links.pCompute;
    if (target && c->CalcDistance && c->CalcBearing) {
      r.dDistToGo = c->CalcDistance(m.dLatitude, m.dLongitude, target->dLat, target->dLong);
      r.dGuidCourse = c->CalcBearing(m.dLatitude, m.dLongitude, target->dLat, target->dLong);
    }
    r.lGuidMode = lType == 2 ? kGuidRadialIn : kGuidRadialOut;
    const BddBearing& radial = Plan(st).Fields.Pages.DirToRadial[0].Course;
    double diff = radial.dDeg - r.dGuidCourse;
    if (radial.lMagnetic == 1) diff += r.dMagVar;
    if (lType == 2) diff += 180.0;
    r.lLatManaged = 1;
    r.dXtk = SinDeg(diff) * r.dDistToGo;
    HdgDashes(st, 1);
    HdgDot(st, 1);
    SetLat(st, f.lHdgTrkSel != 0 ? kLatTrk : kLatHdg);
    r.cLatArmed = kArmNav;
    if (r.cVertMode == tr::kVertClb) r.lVertManaged = 1;
    else if (r.cVertMode == tr::kVertDes) r.lVertManaged = 0;
    LampTo(st, FCU_PB_APPR, 0);
    LampTo(st, FCU_PB_LOC, 0);
    st.in.dPrevSelHdg = f.dSelHdg;
    st.in.dPrevSelTrk = f.dSelTrk;
  } else {
    r.lLatManaged = kSteererManaged;
    r.lGuidMode = kGuidDirTo;
    HdgDot(st, 1);
    SpdDot(st, 1);
    const uint8_t m = r.cLatMode;
    if (m == kLatRunwayTrack || m == kLatHdg || m == kLatTrk || m == kLatGoAround) {
      r.cLatArmed = kArmNone;
      SetLat(st, kLatNav);
      f.cFcuState[0] = 0;
    } else if (Localizer(m)) {
      SetLat(st, kLatNav);
      r.cLatArmed = kArmNone;
      LampTo(st, FCU_PB_APPR, 0);
      LampTo(st, FCU_PB_LOC, 0);
    }
    if (r.cVertMode == tr::kVertGsCapture || r.cVertMode == tr::kVertGsTrack) {
      RevertToVs(st);
      LampTo(st, FCU_PB_APPR, 0);
      LampTo(st, FCU_PB_LOC, 0);
    }
    SNd* nd = st.links.pNd;
    if (nd && nd->TakeNdNextLeg) nd->TakeNdNextLeg();
  }
  r.lTurnDir = 0;
}

void GoAroundModes(Steerer& st) {
  SSteerer& r = st.rec;
  SFcu& f = Fcu(st);
  if (f.FcuGoAround) f.FcuGoAround(nullptr);
  LampTo(st, FCU_PB_APPR, 0);
  LampTo(st, FCU_PB_LOC, 0);
  // The go-around is the pitch mode and a climb whatever was lit before it:
  // the level-off lamp a level-off lit (A330/A340) re-engaged ALT in the
  // next run, and the expedite lamp (A320) took the next run for a fresh
  // push and flew the expedited descent again.
  LampTo(st, FCU_PB_LEVEL_OFF, 0);
  HdgDot(st, 1);
  AltDot(st, 1);
  SetMode(st, r.cVertMode, r.cVertBox, r.lVertTime, tr::kVertTakeOff);
  r.lVertManaged = kSteererManaged;
  r.lLatManaged = 1;
  SetLat(st, kLatGoAround);
  if (r.cLatArmed == kArmNav) r.cLatArmed = kArmNone;
  LampTo(st, FCU_PB_FD1, 1);
  LampTo(st, FCU_PB_FD2, 1);
  const int32_t std = Host(st).Fcu.lFcuStd;
  if (std > 1 && f.FcuSetStd) f.FcuSetStd(std);
  GoAroundSpeed(st);
}

}  // namespace steerer
