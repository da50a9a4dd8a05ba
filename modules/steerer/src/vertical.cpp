// The vertical column of the FMA: the active mode cVertMode, the armed
// altitude mode cAltArmed and approach mode cVertArmed, lVertManaged and the
// altitude-window dot, from the FCU knobs, the altitudes, the phase and
// PLANNER's constraints; and the new cruise level from the FCU altitude.
#include <cmath>

#include "edition.h"
#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;

// Vertical modes and armed codes by name (steerer_traits.h); what one
// edition lacks takes a code no state holds, so that the switches keep their
// cases apart.
constexpr uint8_t kNoCode = 0xF0;
constexpr uint8_t kVTo = tr::kVertTakeOff, kVVs = tr::kVertVs, kVClb = tr::kVertClb, kVDes = tr::kVertDes,
                  kVOpenClb = tr::kVertOpenClb, kVOpenDes = tr::kVertOpenDes, kVFpa = tr::kVertFpa,
                  kVAlt = tr::kVertAlt, kVAltCap = tr::kVertAltCapture, kVCrz = tr::kVertCrzAlt,
                  kVCstr = tr::kVertCstrAlt, kVCstrCap = tr::kVertCstrCapture, kVGsCap = tr::kVertGsCapture,
                  kVGsTrk = tr::kVertGsTrack, kVFinal = tr::kVertFinal, kVFlare = tr::kVertFlare,
                  kVRollOut = tr::kVertRollOut, kVLand = tr::kVertLand;
// The cruise-level capture (A320: through the altitude capture).
constexpr uint8_t kVCrzCap = tr::kVertCrzCapture;
constexpr uint8_t kVNeverSet = tr::kVertGsTrack + 1;  // tested, never set
// cAltArmed: climb (A330/A340 also 2), altitude, constraint, cruise level (A330/A340), descent.
constexpr uint8_t kArmClb = 1, kArmClb2 = tr::kA320 ? kNoCode + 1 : 2, kArmAlt = tr::kA320 ? 2 : 3,
                  kArmCstr = tr::kA320 ? 3 : 4, kArmCrz = tr::kA320 ? kNoCode + 2 : 5,
                  kArmDes = tr::kA320 ? 4 : 6;
constexpr uint8_t kArmGs = tr::kVertArmedGs, kArmFinal = tr::kVertArmedFinal;
constexpr uint8_t kLastLocMode = tr::kA320 ? tr::kLatLocTrack : 10;
bool HoldMode(uint8_t m) { return m == kVAlt || m == kVCrz || m == kVCstr; }

constexpr double kFtMinPerKtRad = 101.26866666666666;  // kt to ft/min
constexpr double kCaptureGain = 0.3;                  // capture starts at |V/S| x 0.3 ft
constexpr double kArmBandFt = 50.0;
constexpr double kOpenBandFt = 10.0;
constexpr double kHoldBandFt = 20.0;
constexpr double kCaptureShiftFt = 250.0;
constexpr double kApprArmRaFt = 400.0;
constexpr double kLandRaFt = 405.0;
constexpr double kFlareRaFt = 40.0;
constexpr double kRollOutRaFt = 0.4;
constexpr double kAlertS = 5.0;
constexpr double kVsAlertBandFtMin = 500.0;
constexpr double kNewCrzNm = 200.0;
constexpr int32_t kCstrAtOrAbove = 1;  // climb constraint kind not armed for
constexpr int32_t kCstrAtOrBelow = 5;  // descent constraint kind not armed for

// What one run reads, taken once.
struct In {
  double alt, pressAlt, ra, vs, sel, crzFt, acc, gaAcc;
  int32_t phase, ev, load;
  bool allowed, posValid, clbCstr, desCstr, pb4, pb5, ils, expedite;
  double clbAlt, desAlt;
  int32_t clbKind, desKind;
};

In Read(Steerer& st) {
  const SModelAv& m = Av(st);
  const SFcu& f = Fcu(st);
  const FPLN& pl = Primary(st);
  const SPlanner& p = Plan(st);
  In in{};
  in.alt = m.dAltitude;
  in.pressAlt = m.dPressAlt;
  in.ra = m.dRadioAlt;
  in.vs = m.dVertSpd;
  in.sel = f.dSelAlt;
  in.crzFt = pl.lCrzFl * 100.0;
  in.acc = pl.lAcc;
  in.gaAcc = pl.lGaAcc;
  in.phase = st.rec.lPhase;
  in.ev = f.lLastEvent;
  in.load = Load(st);
  in.allowed = p.Fields.Pages.lEngOut != 1 || pl.lDriftDownFl * 100.0 >= m.dPressAlt;
  in.posValid = p.Fields.Pages.lIrsAligned == 1;
  in.clbKind = pl.lClbAltCstr;
  in.clbCstr = pl.lClbAltCstr != 0;
  in.clbAlt = pl.dClbAltCstr;
  const DescentCstr des = DescentFloor(st);
  in.desKind = des.lKind;
  in.desCstr = des.lKind != 0;
  in.desAlt = des.dAlt;
  // The A320's push-button 4 is the expedite button, no level-off.
  in.pb4 = !tr::kA320 && f.lPbState[FCU_PB_LEVEL_OFF] == 1;
  in.expedite = tr::kA320 && f.lPbState[FCU_PB_LEVEL_OFF] == 1;
  in.pb5 = f.lPbState[FCU_PB_APPR] == 1;
  in.ils = st.links.pRadioNav->lIlsTuned != 0;
  return in;
}

void SetVert(Steerer& st, uint8_t mode) {
  SSteerer& r = st.rec;
  if (r.cVertMode == mode) return;
  SetMode(st, r.cVertMode, r.cVertBox, r.lVertTime, mode);
  if (mode == kVVs || mode == kVFpa) st.in.dVsShown = st.in.dFpaShown = 99999.0;
}

void SetLatNav(Steerer& st) { SetMode(st, st.rec.cLatMode, st.rec.cLatBox, st.rec.lLatTime, 5); }

bool ApprMode(uint8_t m) { return m == kVGsCap || m == kVGsTrk || m == kVFinal; }

// The approach given up from the vertical side; the lateral mode returns.
void CancelApproach(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  LampTo(st, FCU_PB_APPR, 0);
  if (in.load > 2 && (r.cLatMode == tr::kLatLocCapture || r.cLatMode == tr::kLatLocTrack)) Lamp(st, FCU_PB_LOC, 1);
  if (r.cVertMode == kVFinal) {
    if (in.load > 2) {
      SetLatNav(st);
      PfdLatMode(st, 1);
    } else {
      SelectHdgTrk(st);
      PfdLatMode(st, 3);
    }
  } else {
    PfdLatMode(st, 1);
  }
}

// A knob or the level-off button that leaves the approach modes: the
// approach given up, and the APPR button read as out for the rest of the
// run (read lit at its start, the arming below took the glide slope again
// in the same run, and the next run reverted it to V/S: an ALT knob pulled
// on the glide slope below the FCU altitude flew on down away from it).
void LeaveApproach(Steerer& st, In& in) {
  CancelApproach(st, in);
  in.pb5 = false;
}

bool ZeroRate(Steerer& st) {
  const uint8_t m = st.rec.cVertMode;
  return m == kVGsTrk || (m == kVVs && Fcu(st).dSelVs == 0.0) || (m == kVFpa && Fcu(st).dSelFpa == 0.0);
}

uint8_t LevelArm(const In& in) {
  return (!tr::kA320 && in.sel == in.crzFt && in.phase < PHASE_APPROACH) ? kArmCrz : kArmAlt;
}

// A constraint at the altitude held (inside the hold band) still lies ahead:
// level at 9000 ft with 9000 ft at the next waypoint, a descent pushed there
// must stay at 9000 ft to it, not give it up as already passed.
bool ClimbCstrBetween(const In& in) {
  return in.clbCstr && in.clbKind != kCstrAtOrAbove && in.clbAlt < in.sel && in.clbAlt >= in.alt - kHoldBandFt;
}
bool DescentCstrBetween(const In& in) {
  return in.desCstr && in.desKind != kCstrAtOrBelow && in.desAlt > in.sel && in.desAlt <= in.alt + kHoldBandFt;
}

bool ClimbArmed(Steerer& st, const In& in) {
  const SSteerer& r = st.rec;
  const uint8_t m = r.cVertMode;
  bool armed = false;
  if ((in.phase == PHASE_PREFLIGHT || in.phase == PHASE_TAKE_OFF || in.phase == PHASE_GO_AROUND) &&
      in.posValid && in.allowed && (m == 0 || m == kVTo)) {
    const double acc = in.phase == PHASE_GO_AROUND ? in.gaAcc : in.acc;
    armed = in.sel > acc || (in.clbCstr && in.clbAlt > acc);
  }
  if ((in.phase == PHASE_TAKE_OFF || in.phase == PHASE_CLIMB || in.phase == PHASE_GO_AROUND) &&
      r.cLatMode == tr::kLatNav && in.allowed && in.alt + 20.0 < in.sel && (m == kVCstr || m == kVCstrCap))
    armed = true;
  return armed;
}

void ManagedEngaged(Steerer& st, uint8_t mode) {
  SetVert(st, mode);
  SpdDot(st, 3);
  AltDot(st, 1);
  st.rec.lVertManaged = kSteererManaged;
  LampTo(st, FCU_PB_LEVEL_OFF, 0);
}

void DisarmAndEngage(Steerer& st, const In& in, bool climbArmed) {
  SSteerer& r = st.rec;
  const uint8_t m = r.cVertMode;
  switch (r.cAltArmed) {
    case 0:
      // An ALT push within the arming band of the FCU altitude starts no
      // climb (held at it, the climb engaged, went open and, with nothing
      // armed, climbed on past it in V/S).
      if (in.ev == FCU_EVT_ALT_PUSH && in.allowed && m != kVLand && in.alt + kArmBandFt < in.sel &&
          in.phase != PHASE_GO_AROUND && r.lLatManaged == 2 && r.lNoApFd == 0) {
        // The constraint hold only at the constraint itself: pushed under it
        // (the climb levelled early), the hold would keep the level flown,
        // where no constraint is, and the climb armed beside it waits for
        // the constraint to be passed, which it never is. The climb flies
        // up to the constraint and arms it.
        const bool atCstr = in.clbCstr && in.clbAlt < in.sel && std::fabs(in.alt - in.clbAlt) <= kHoldBandFt;
        SetVert(st, atCstr ? kVCstr : kVClb);
        SpdDot(st, 3);
        AltDot(st, 1);
        if (in.vs != 0.0) UpdateAltArmed(st);
      } else if (in.ev == FCU_EVT_ALT_PUSH && in.allowed && in.alt - kArmBandFt > in.sel &&
                 r.cLatMode >= tr::kLatNav && r.cLatMode <= kLastLocMode && in.phase >= PHASE_CRUISE &&
                 in.phase <= PHASE_APPROACH && m != kVTo && m <= kVGsCap) {
        SetVert(st, kVDes);
        r.lVertManaged = kSteererManaged;
        SpdDot(st, 3);
        AltDot(st, 1);
      } else if (((m >= kVClb && m <= kVOpenDes) || m == tr::kVertExpClb || m == tr::kVertExpDes ||
                  m == kVVs || m == kVFpa) &&
                 r.lNoApFd == 0 &&
                 ((in.alt < in.sel && in.vs > 0.0) || (in.alt > in.sel && in.vs < 0.0))) {
        // Climbing or descending toward the FCU altitude with nothing armed
        // (the climb or descent began level, where nothing could be armed,
        // or a V/S or FPA selection was 0 when pulled): the FCU altitude, or
        // a constraint before it, arms now (V/S and FPA once their rate is
        // not 0), whatever approach mode is armed beside it.
        UpdateAltArmed(st);
      } else if (m == kVTo && Airborne(st) && r.lNoApFd == 0 && in.vs > 0.0 && in.sel - in.alt > kArmBandFt) {
        // The take-off or go-around pitch climbing toward an FCU altitude
        // above it with no climb armed: that altitude arms, to be captured
        // and held. So does one turned up above the aircraft later, as when
        // the FCU altitude was below at the acceleration altitude and the
        // pitch mode flew on into the climb phase. Before, the pitch mode
        // climbed on through it. Begun at its FCU altitude (within the
        // arming band) it climbs on.
        UpdateAltArmed(st);
      }
      break;
    case kArmAlt:
    case kArmCrz:
      if (r.lNoApFd == 1 || in.pb4) {
        r.cAltArmed = 0;
        break;
      }
      if (in.phase < PHASE_APPROACH) r.cAltArmed = LevelArm(in);
      if (in.alt >= in.sel) {
        if (DescentCstrBetween(in) && r.lVertManaged == 2) r.cAltArmed = kArmCstr;
        else if (!(in.vs <= 0.0 && !ZeroRate(st))) r.cAltArmed = 0;
      } else {
        if (ClimbCstrBetween(in) && r.lVertManaged == 2) r.cAltArmed = kArmCstr;
        else if (!(in.vs >= 0.0 && !ZeroRate(st))) r.cAltArmed = 0;
      }
      break;
    case kArmCstr: {
      const bool between = in.alt >= in.sel ? DescentCstrBetween(in) : ClimbCstrBetween(in);
      if (ZeroRate(st) || m == kVGsCap || m == kVGsTrk || in.pb4) r.cAltArmed = 0;
      else if (!between || r.lVertManaged != 2) r.cAltArmed = LevelArm(in);
      break;
    }
    case kArmDes: {
      // Armed at a constraint held; once a descent mode flies instead (DES
      // by an ALT push, OP DES by a pull, V/S or FPA pulled there) it is no
      // longer armed: left so, nothing else could arm, and the descent would
      // pass the constraint or the FCU altitude below.
      const bool descentFlown = m == kVDes || m == kVOpenDes || m == tr::kVertExpDes || m == kVVs || m == kVFpa;
      if (in.alt < in.sel || r.lLatManaged == 0 || in.phase == PHASE_GO_AROUND || descentFlown ||
          (m == kVAltCap && in.desCstr && in.desAlt == in.sel)) {
        r.cAltArmed = 0;
        if (descentFlown) UpdateAltArmed(st);
      }
      break;
    }
    case kArmClb:
    case kArmClb2:
      if (!(in.alt < in.sel && climbArmed && r.lNoApFd == 0 && in.phase != PHASE_DESCENT &&
            in.phase != PHASE_APPROACH && !(m == kVAltCap && in.clbCstr && in.clbAlt == in.sel))) {
        r.cAltArmed = 0;
        // The climb it armed has engaged: the FCU altitude (or a constraint
        // below it) arms in its place, else the climb would never level off.
        if ((m == kVClb || m == kVOpenClb) && r.lNoApFd == 0 && in.alt < in.sel && in.vs > 0.0)
          UpdateAltArmed(st);
      }
      break;
    default:
      break;
  }
}

void ApproachArming(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  const int32_t type = Primary(st).lTypeAppr[0];
  const uint8_t m = r.cVertMode;
  auto dotOff = [&] {
    if (r.lVertManaged != 2 || HoldMode(m)) AltDot(st, 0);
  };
  switch (r.cVertArmed) {
    case 0:
      if (type < 3 && in.pb5 && in.ra > kApprArmRaFt && m < kVGsCap && in.ils) {
        r.cVertArmed = kArmGs;
        AltDot(st, 1);
      } else if (type >= 3 && in.pb5 && in.ra > kApprArmRaFt && m < kVNeverSet &&
                 in.phase != PHASE_GO_AROUND) {
        r.cVertArmed = kArmFinal;
        AltDot(st, 1);
      }
      break;
    case kArmGs:
      if (in.ra > kApprArmRaFt && (!in.pb5 || in.ev == FCU_EVT_HDG_PUSH)) {
        r.cVertArmed = 0;
        dotOff();
      }
      break;
    case kArmFinal:
      if (!in.pb5 || in.phase == PHASE_GO_AROUND) {
        r.cVertArmed = 0;
        dotOff();
      }
      break;
    default:
      break;
  }
}

void Capture(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  const uint8_t m = r.cVertMode;
  switch (r.cAltArmed) {
    case kArmClb:
    case kArmClb2:
      if (in.phase == PHASE_PREFLIGHT || !Airborne(st)) break;
      if (in.sel > in.alt && in.phase < PHASE_DESCENT && r.cLatMode == tr::kLatNav && m != kVGsTrk) {
        const bool fromTakeOff = in.alt > in.acc && in.phase < PHASE_GO_AROUND && (m == 0 || m == kVTo);
        // The constraint held is passed once the plan names none, or one
        // more than the hold band below or above: a hair over the one held
        // is still holding it (the climb engaged there climbed on through
        // it). One above is the next fix's (an AT OR BELOW 8000 passed, the
        // SID's AT 9000 next): before, the hold kept 8000 ft for good.
        const bool cstrPassed = m == kVCstr && (!in.clbCstr || std::fabs(in.clbAlt - in.alt) > kHoldBandFt);
        if (fromTakeOff || cstrPassed || (m == kVCstrCap && !in.clbCstr)) ManagedEngaged(st, kVClb);
      }
      {
        const double acc = in.phase == PHASE_GO_AROUND ? in.gaAcc : in.acc;
        if ((in.alt >= acc && r.cLatMode != tr::kLatNav) || (in.phase == PHASE_GO_AROUND && in.alt > in.gaAcc)) {
          SetVert(st, kVOpenClb);
          AltDot(st, 0);
          r.lVertManaged = 1;
        }
      }
      break;
    case kArmDes:
      if (m == kVCstr && st.in.dNextDesCstrAlt != in.desAlt) {
        r.cAltArmed = 0;
        ManagedEngaged(st, kVDes);
      }
      break;
    case kArmAlt:
    case kArmCstr:
    case kArmCrz: {
      if (ApprMode(m) || kCaptureGain * std::fabs(in.vs) <= std::fabs(in.alt - r.dAltTarget)) break;
      // In the cycle of an ALT knob push or pull or a V/S pull the altitude
      // target is still the previous one (the vertical targets set the new
      // one later in the cycle): from level flight that is the altitude the
      // aircraft is leaving, which must not be captured.
      if (in.ev == FCU_EVT_ALT_PUSH || in.ev == FCU_EVT_ALT_PULL || in.ev == FCU_EVT_VS_PULL) break;
      if (r.lVertManaged == 0) {
        const double rate = Fcu(st).lHdgTrkSel != 0 ? Fcu(st).dSelFpa : Fcu(st).dSelVs;
        if (rate == 0.0) break;
        r.lVertManaged = 1;
      }
      SpdDot(st, 3);
      st.in.dAltCaptured = r.dAltTarget;
      r.lAltCapture = 1;
      if (r.cAltArmed == kArmCstr) SetVert(st, kVCstrCap);
      else SetVert(st, (!tr::kA320 && in.crzFt == r.dAltTarget) ? kVCrzCap : kVAltCap);
      r.cAltArmed = 0;
      break;
    }
    default:
      break;
  }
}

void ApproachEngage(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  if (in.phase != PHASE_APPROACH) return;
  if (r.cVertArmed == kArmGs && st.links.pRadioNav->lGsValid > 1 &&
      (r.cLatMode == tr::kLatLocCapture || r.cLatMode == tr::kLatLocTrack)) {
    r.cVertArmed = 0;
    ManagedEngaged(st, kVGsCap);
  } else if (r.cVertArmed == kArmFinal && r.cLatMode == tr::kLatApprPath && std::fabs(r.dVertDev) < 100.0) {
    const FPLN& pl = Primary(st);
    const EleFpln* from = pl.lNbL > 0 ? pl.L[0] : nullptr;
    const EleFpln* to = pl.lNbL > 1 ? pl.L[1] : nullptr;
    const bool path = (from && from->cApprFixCode == 'I') ||
                      (to && to->lAngleValid == 1 && to->dPathAngle < 0.0);
    if (!path) return;
    r.cAltArmed = 0;
    r.cVertArmed = 0;
    r.cLatMode = 0;
    r.cLatBox = 0;
    ManagedEngaged(st, kVFinal);
  }
}

// Altitude reached: hold it, the cruise level in cruise.
void Held(Steerer& st, const In& in, bool cstr) {
  SSteerer& r = st.rec;
  if (cstr) SetVert(st, kVCstr);
  else SetVert(st, (r.dAltTarget == in.crzFt && in.phase == PHASE_CRUISE) ? kVCrz : kVAlt);
  AltDotOffOutsideAppr(st);
  r.lAltCapture = 0;
  // The A320's push-button 4 is the expedite button, not a level-off lamp.
  if constexpr (!tr::kA320) LampTo(st, FCU_PB_LEVEL_OFF, 1);
}

void LeaveFinalApproach(Steerer& st) {
  RevertToVs(st);
  SelectHdgTrk(st);
}

void ActiveMode(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  if (r.lNoApFd == 1) {
    r.cVertMode = 0;
    r.cVertBox = 0;
    return;
  }
  if (r.lVertManaged == 0) {
    if (!Airborne(st)) {
      // The roll-out ends at a stop even once the end of the flight has
      // given up the managed modes (it comes 30 s after touchdown, often
      // before the aircraft stops).
      if (r.cVertMode == kVRollOut && Av(st).dCas <= 0.0) {
        r.cVertMode = 0;
        r.cVertBox = 0;
      }
      return;
    }
    const bool fpa = Fcu(st).lHdgTrkSel != 0;
    SetVert(st, fpa ? kVFpa : kVVs);
    if (fpa && Fcu(st).dSelFpa != st.in.dFpaShown) {
      st.in.dFpaShown = Fcu(st).dSelFpa;
      FormatTo(r.szVertText, "%+4.1f'", Fcu(st).dSelFpa);
    } else if (!fpa && Fcu(st).dSelVs != st.in.dVsShown) {
      st.in.dVsShown = Fcu(st).dSelVs;
      FormatTo(r.szVertText, "%+5.0f", Fcu(st).dSelVs);
    }
    return;
  }
  const double captureShift = std::fabs(st.in.dAltCaptured - r.dAltTarget);
  switch (r.cVertMode) {
    case 0: {
      const int32_t lever = Levers(st).lLeverPos[0];
      const bool thrust = lever == LEVER_TOGA ||
                          (lever == LEVER_FLX_MCT && Field(st, PF_PerfTakeOffFlexTemp).lState > 7);
      if (EnginesRun(st) && thrust && Field(st, PF_PerfTakeOffV2).lState > 7 &&
          Levers(st).lFlapsLever > 0)
        SetVert(st, kVTo);
      else if (Airborne(st) && st.in.lTouchdownTime == 0)
        RevertToVs(st);
      break;
    }
    case kVTo:
      if (in.ev == FCU_EVT_ALT_PUSH && r.lLatManaged == 2) {
        SetVert(st, kVClb);
      } else if (r.lSpdMode == 0) {
        SetVert(st, kVOpenClb);
        r.lVertManaged = 1;
        if (in.load > 2) Sound("messp5.wav");
      }
      break;
    case kVVs:
    case kVFpa:
      // At the FCU altitude (an ALT knob pulled there, inside its 10 ft, from
      // a V/S of 0) the altitude is held: a climb or descent begun a hair on
      // the far side of it passes it at once, nothing left to capture.
      if (std::fabs(in.alt - in.sel) <= kHoldBandFt) Held(st, in, false);
      else if (in.alt > in.sel) SetVert(st, kVDes);
      else if (in.alt < in.sel) SetVert(st, kVClb);
      break;
    case kVClb:
      if (r.lVertManaged == 1) SetVert(st, kVOpenClb);
      else if (in.alt > in.sel || !in.allowed) RevertToVs(st);
      break;
    case kVDes:
      if (r.lVertManaged == 1) SetVert(st, kVOpenDes);
      else if (r.lLatManaged == 0 || in.alt < in.sel || !in.allowed) RevertToVs(st);
      break;
    case kVOpenClb:
      if (in.alt > in.sel) {
        RevertToVs(st);
      } else if (r.lVertManaged == 2) {
        SetVert(st, kVClb);
        AltDot(st, 1);
      }
      break;
    case kVOpenDes:
      if (r.lVertManaged == 2) {
        SetVert(st, kVDes);
        AltDot(st, 1);
      }
      break;
    // (A320) The expedited climb with the FCU altitude turned below the
    // aircraft goes to V/S as CLB and OP CLB do: with nothing it could
    // level at, it climbed on to the cruise level and past it. (EXP DES, as
    // OP DES, keeps its descent: an ALT pull then climbs to the altitude.)
    case tr::kVertExpClb:
      if (in.alt > in.sel) RevertToVs(st);
      break;
    case kVAltCap:
    case kVCrzCap:
      if (captureShift > kCaptureShiftFt) {
        RevertToVs(st);
        PfdLatMode(st, 1);
        r.lAltCapture = 0;
        if (in.load > 2) st.in.dVsAlertTimer[1] = kAlertS;
      } else if (std::fabs(in.alt - r.dAltTarget) <= kHoldBandFt) {
        Held(st, in, false);
      } else if (r.cVertMode == kVCrzCap && in.phase > PHASE_DESCENT) {
        SetVert(st, kVAltCap);
      }
      break;
    case kVCrz:
      if (std::fabs(in.alt - in.crzFt) > kHoldBandFt || in.phase != PHASE_CRUISE) SetVert(st, kVAlt);
      break;
    case kVCstr:
      if (std::fabs(in.alt - in.sel) <= kHoldBandFt) {
        SetVert(st, kVAlt);
        AltDotOffOutsideAppr(st);
      }
      [[fallthrough]];
    case kVAlt:
      if (r.cVertMode == kVAlt && std::fabs(in.alt - in.crzFt) <= kHoldBandFt && in.phase == PHASE_CRUISE)
        SetVert(st, kVCrz);
      break;
    case kVCstrCap:
      if (captureShift > kCaptureShiftFt && r.cAltArmed == kArmDes) {
        SetVert(st, kVDes);
        r.lAltCapture = 0;
        r.cAltArmed = 0;
      } else if (captureShift > kCaptureShiftFt) {
        // Its constraint gone (the approach phase activated in the climb
        // takes the climb constraints away, the FCU altitude far above is
        // the target): V/S, as the altitude capture does. Kept, the capture
        // flew on at its frozen path for minutes, slowing under VLS.
        RevertToVs(st);
        PfdLatMode(st, 1);
        r.lAltCapture = 0;
        if (in.load > 2) st.in.dVsAlertTimer[1] = kAlertS;
      } else if (std::fabs(in.alt - r.dAltTarget) <= kHoldBandFt) {
        Held(st, in, r.lAltCstr == 1);
      }
      break;
    case kVGsCap:
    case kVGsTrk:
      if ((in.ra > kApprArmRaFt &&
           (!in.pb5 || in.ev == FCU_EVT_VS_PULL || in.ev == FCU_EVT_HDG_PULL)) ||
          in.phase == PHASE_GO_AROUND || !in.ils) {
        RevertToVs(st);
        PfdLatMode(st, 1);
      } else if (r.cVertMode == kVGsCap && st.links.pRadioNav->lGsValid == 3) {
        SetVert(st, kVGsTrk);
      } else if (r.cVertMode == kVGsTrk && in.ra <= kLandRaFt && r.cLatMode == tr::kLatLocTrack) {
        SetVert(st, kVLand);
        r.cLatMode = 0;
        r.cLatBox = 0;
      }
      break;
    case kVFinal: {
      const FPLN& pl = Primary(st);
      const bool mda = Field(st, PF_PerfApproachMda).lEntered == 1;
      const double elev = pl.lDestElev;
      const double floor = Host(st).lQfe ? std::fmax(elev + 150.0, elev + pl.lMda - 50.0)
                                         : std::fmax(elev + 150.0, pl.lMda - 50.0);
      if ((!mda && in.ra < kApprArmRaFt) || (mda && in.alt < floor)) {
        LeaveFinalApproach(st);
        LampTo(st, FCU_PB_AP1, 0);
        LampTo(st, FCU_PB_AP2, 0);
        LampTo(st, FCU_PB_APPR, 0);
        PfdLatMode(st, 1);
      } else if (!in.pb5) {
        LeaveFinalApproach(st);
        PfdLatMode(st, 3);
      }
      break;
    }
    case kVLand:
      if (in.ra < kFlareRaFt) SetVert(st, kVFlare);
      break;
    case kVFlare:
      if (in.ra <= kRollOutRaFt) SetVert(st, kVRollOut);
      break;
    case kVRollOut:
      if (Av(st).dCas <= 0.0) {
        r.cVertMode = 0;
        r.cVertBox = 0;
      }
      break;
    default:
      break;
  }
}

void CountDowns(Steerer& st, const In& in) {
  const double dt = Host(st).dDt;
  const bool clear0 = in.ev == FCU_EVT_ALT_TURN || in.ev == FCU_EVT_VS_PULL ||
                      in.ev == FCU_EVT_VS_PUSH || in.pb4;
  const bool clear1 = in.ev == FCU_EVT_ALT_PULL || in.ev == FCU_EVT_ALT_PUSH ||
                      in.ev == FCU_EVT_VS_PUSH || FcuVsTurned(in.ev) || in.pb4;
  for (int i = 0; i < 2; ++i) {
    double& t = st.in.dVsAlertTimer[i];
    if (t <= 0.0) continue;
    if (i == 0 ? clear0 : clear1) {
      t = 0.0;
      continue;
    }
    t -= dt;
    if (t > 0.0) continue;
    t = 0.0;
    Sound("messp5.wav");
    st.rec.cVertBox = 1;
    st.rec.lVertTime = Host(st).lSecOfDay;
  }
}

void VsAlert(Steerer& st, const In& in) {
  SSteerer& r = st.rec;
  if (in.load <= 2 || in.ev == FCU_EVT_VS_PULL || in.ev == FCU_EVT_VS_PUSH) return;
  double target;
  if (r.cVertMode == kVVs) target = Fcu(st).dSelVs;
  else if (r.cVertMode == kVFpa) target = SinDeg(Fcu(st).dSelFpa) * Av(st).dTas * kFtMinPerKtRad;
  else return;
  const double prev = st.in.dPrevVertSpd;
  const bool off = (target <= 0.0 && in.vs > target + kVsAlertBandFtMin && in.vs > prev) ||
                   (target > 0.0 && in.vs < target - kVsAlertBandFtMin && in.vs < prev);
  if (!off || r.cVertBox == 2) return;  // once per alert
  Sound("messp5.wav");
  r.cVertBox = 2;
  r.lVertTime = Host(st).lSecOfDay;
}

// A320: the expedite button and the ways out of the expedite modes (`m` the
// mode the run began in: the knob steps before may have changed it). Each
// way out puts the button's lamp out. The lamp shows the expedite: lit by
// the button's push, out whenever no expedite mode flies (put out at the
// end of every run), so a lit lamp outside 7 and 8 is the button's push.
[[maybe_unused]] void Expedite(Steerer& st, const In& in, double away, uint8_t m) {
  SSteerer& r = st.rec;
  if (m == tr::kVertExpClb || m == tr::kVertExpDes) {
    const bool climb = m == tr::kVertExpClb;
    if (in.ev == FCU_EVT_SPD_PULL || in.ev == FCU_EVT_ALT_PULL) {
      r.lVertManaged = 1;
      // (an ALT pull flies to the FCU altitude, on whichever side it was
      // turned: the open descent away from an FCU altitude above would
      // fly on to the ground)
      const bool up = in.ev == FCU_EVT_ALT_PULL ? in.sel > in.alt : climb;
      SetVert(st, up ? kVOpenClb : kVOpenDes);
      LampTo(st, FCU_PB_LEVEL_OFF, 0);
    } else if (in.ev == FCU_EVT_ALT_PUSH && (climb || r.lLatManaged == 2)) {
      r.lVertManaged = kSteererManaged;
      SetVert(st, climb ? kVClb : kVDes);
      AltDot(st, 1);
      LampTo(st, FCU_PB_LEVEL_OFF, 0);
    }
    return;
  }
  if (!in.expedite || !Airborne(st) || away <= kArmBandFt || r.cVertMode >= kVFlare) return;
  r.lVertManaged = 1;
  AltDotOffOutsideAppr(st);
  SpdDot(st, 3);
  SetVert(st, in.sel > in.alt ? tr::kVertExpClb : tr::kVertExpDes);
  if (r.lSpdMode != kSteererManaged) {
    r.lSpdMode = kSteererManaged;
    WindowMode(st, FCU_WIN_SPD, 1);
    SpdDot(st, 0);
  }
}

}  // namespace

void RevertToVs(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lVertManaged != 0) {
    r.lVertManaged = 0;
    if (!Pb(st, FCU_PB_APPR)) AltDot(st, 0);
  }
  SetVert(st, Fcu(st).lHdgTrkSel != 0 ? steerer_traits::kVertFpa : steerer_traits::kVertVs);
  ResetMode(st);
}

void UpdateAltArmed(Steerer& st) {
  SSteerer& r = st.rec;
  const uint8_t m = r.cVertMode;
  if (r.lNoApFd == 1 || (m >= kVAlt && m <= kVCstr) || m == kVGsCap || m == kVGsTrk || m > kVNeverSet ||
      (m == kVVs && Fcu(st).dSelVs == 0.0) || (m == kVFpa && Fcu(st).dSelFpa == 0.0))
    return;
  const In in = Read(st);
  if (in.alt < in.sel && in.vs > 0.0) {
    r.cAltArmed = (in.clbCstr && in.clbAlt < in.sel && r.lLatManaged == 2) ? kArmCstr : LevelArm(in);
  } else if (in.alt > in.sel && in.vs < 0.0) {
    const bool cstr = in.desCstr && in.desKind != kCstrAtOrBelow && in.desAlt > in.sel &&
                      r.lLatManaged == 2 && r.lVertManaged == 2;
    r.cAltArmed = cstr ? kArmCstr : LevelArm(in);
  }
}

void VertModeLogic(Steerer& st) {
  SSteerer& r = st.rec;
  In in = Read(st);
  const uint8_t m = r.cVertMode;
  const double away = std::fabs(in.sel - in.alt);
  // restored without the constraints of the last cycle: as they stand now
  if (st.in.bCstrAltsUnknown) {
    st.in.dNextClbCstrAlt = in.clbAlt;
    st.in.dNextDesCstrAlt = in.desAlt;
    st.in.bCstrAltsUnknown = false;
  }

  // 1. climb arming
  const bool climbArmed = ClimbArmed(st, in);
  // 2. ALT knob pushed
  if (in.ev == FCU_EVT_ALT_PUSH && r.lLatManaged == 2 && r.lNoApFd == 0 && in.allowed &&
      in.phase != PHASE_GO_AROUND && away > kArmBandFt && (in.sel > in.alt || in.phase > PHASE_CLIMB)) {
    r.lVertManaged = kSteererManaged;
    AltDot(st, 1);
    SpdDot(st, 3);
    LampTo(st, FCU_PB_LEVEL_OFF, 0);
  }
  // 3. ALT knob pulled: open climb or descent
  if (in.ev == FCU_EVT_ALT_PULL && r.lNoApFd == 0) {
    r.lVertManaged = 1;
    if (Airborne(st) && r.cVertMode != kVLand && away > kOpenBandFt) {
      SpdDot(st, 3);
      if (in.pb5 && ApprMode(r.cVertMode)) LeaveApproach(st, in);
      LampTo(st, FCU_PB_LEVEL_OFF, 0);
      AltDotOffOutsideAppr(st);
      SetVert(st, in.sel > in.alt ? kVOpenClb : kVOpenDes);
    }
  }
  // 4. V/S knob pushed or pulled
  if (r.cVertMode != kVLand && (in.ev == FCU_EVT_VS_PUSH || in.ev == FCU_EVT_VS_PULL)) {
    r.lVertManaged = 0;
    if (in.pb5 && ApprMode(r.cVertMode)) LeaveApproach(st, in);
    LampTo(st, FCU_PB_LEVEL_OFF, 0);
    AltDotOffOutsideAppr(st);
    if (in.ev == FCU_EVT_VS_PULL && in.load > 2 && (m == kVAltCap || m == kVCrzCap || m == kVCstrCap))
      Sound("messp5.wav");
  }
  // 5. managed vertical needs managed lateral
  if (r.lVertManaged == 2 && r.lLatManaged == 0) {
    r.lVertManaged = 1;
    if (in.load > 2 && r.cVertMode == kVClb && r.cAltArmed == kArmCstr) st.in.dVsAlertTimer[0] = kAlertS;
  }
  // 6. preflight: managed when the acceleration altitude lies below the FCU
  if (in.phase == PHASE_PREFLIGHT && r.lNoApFd == 0) {
    const bool managed = in.acc > 0.0 && in.acc < in.sel;
    r.lVertManaged = managed ? 2 : 1;
    AltDot(st, managed ? 1 : 0);
  }
  // 7. level-off push-button (A320: the expedite button), as the knob steps
  // above left it: an ALT or V/S knob pulled from a level puts out its lamp
  const bool levelOff = !tr::kA320 && Pb(st, FCU_PB_LEVEL_OFF);
  if (levelOff && !HoldMode(r.cVertMode)) {
    r.lVertManaged = 1;
    if (in.pb5 && ApprMode(r.cVertMode)) LeaveApproach(st, in);
    AltDotOffOutsideAppr(st);
    SetVert(st, kVAlt);
  }
  if constexpr (tr::kA320) Expedite(st, in, away, m);
  // 8. climb armed
  if (climbArmed) r.cAltArmed = (tr::kA320 || in.load > 1 || r.cLatMode > tr::kLatTrk) ? kArmClb : kArmClb2;
  // 9. (a V/S knob turned re-arms too: the new rate may head for the FCU altitude)
  if (away > kArmBandFt && (in.ev == FCU_EVT_ALT_PULL || in.ev == FCU_EVT_ALT_PUSH ||
                            in.ev == FCU_EVT_VS_PULL || FcuVsTurned(in.ev)))
    UpdateAltArmed(st);
  // 10. on the ground and at take-off
  if (in.phase == PHASE_PREFLIGHT || in.phase == PHASE_TAKE_OFF) {
    if (in.posValid && !climbArmed) r.cAltArmed = kArmAlt;
    if (in.acc + 10.0 >= in.sel) r.cAltArmed = (!tr::kA320 && in.crzFt <= in.sel) ? kArmCrz : kArmAlt;
  }
  // 11.
  if (in.alt > in.sel && (r.cVertMode == kVCstr || r.cVertMode == kVCstrCap)) r.cAltArmed = kArmDes;
  if (in.phase == PHASE_TAKE_OFF && std::fabs(in.alt - r.dAltTarget) <= kCaptureGain * std::fabs(in.vs) &&
      r.cAltArmed != kArmAlt && r.cAltArmed != kArmCrz)
    r.cAltArmed = kArmAlt;
  // 12. to 15.
  DisarmAndEngage(st, in, climbArmed);
  ApproachArming(st, in);
  Capture(st, in);
  ApproachEngage(st, in);
  // 16.
  ActiveMode(st, in);
  // 17. and 18.
  CountDowns(st, in);
  VsAlert(st, in);
  // The expedite button's lamp shows an expedite mode (a push that did not
  // engage one goes out with it).
  if constexpr (tr::kA320)
    LampTo(st, FCU_PB_LEVEL_OFF, r.cVertMode == tr::kVertExpClb || r.cVertMode == tr::kVertExpDes);
  // 19.
  AgeBox(st, r.cVertBox, r.lVertTime);
  FmaPreselection(st);
  st.in.dNextClbCstrAlt = in.clbAlt;
  st.in.dNextDesCstrAlt = in.desAlt;
  st.in.dPrevVertSpd = in.vs;
}

void NewCrzAltCheck(Steerer& st) {
  const SSteerer& r = st.rec;
  const In in = Read(st);
  const double dist = Primary(st).dDistDest;
  const bool crzState = Field(st, PF_InitACrzFl).lState == FIELD_VALUE;
  const bool farCruise = in.phase == PHASE_CRUISE && dist > kNewCrzNm;
  bool want = false;
  if ((in.ev == FCU_EVT_ALT_PULL || in.ev == FCU_EVT_VS_PULL) && in.alt > in.sel && farCruise)
    want = true;
  if (in.ev == FCU_EVT_ALT_PUSH && r.lLatManaged != 0 && in.allowed &&
      ((in.alt > in.sel && farCruise) || ((in.alt < in.sel || in.phase > PHASE_CRUISE) &&
                                           in.sel > in.crzFt && crzState && in.phase > PHASE_PREFLIGHT)))
    want = true;
  if (in.sel < in.crzFt && farCruise && r.cVertMode < kVAlt && in.alt > in.sel &&
      (in.load <= 1 || in.sel >= DescentLimit(st)))
    want = true;
  if (in.sel > in.crzFt && crzState && in.phase >= PHASE_TAKE_OFF && in.phase <= PHASE_APPROACH &&
      r.cVertMode < kVAlt)
    want = true;
  // Above FL 410 the level stays 410: the same level again is no news.
  const int32_t level = static_cast<int32_t>(NewCrzAltFt(in.sel) * 0.01);
  if (!want || level == Primary(st).lCrzFl) return;
  SetNewCrzLevel(st);
  SPlanner& p = Plan(st);
  if (p.SecondaryFPLN.lPlanWord == 1 && p.lSecLinked == 1) {
    p.SecondaryFPLN.lCrzFl = p.PrimaryFPLN.lCrzFl;
    if (p.Services.ForceNouvellesPreds) p.Services.ForceNouvellesPreds(1);
  }
}

}  // namespace steerer
