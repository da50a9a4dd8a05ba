// The mode logic of every cycle outside the vertical and lateral columns:
// the A-THR law and the thrust-mode column with its FMA message, approach
// capability and the minimum, and who flies the aircraft (AP, FD, A-THR)
// from the FCU push-buttons and the thrust levers.
#include <algorithm>
#include <cstdio>

#include "edition.h"
#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;

constexpr const char* kApPrompt = "Please engage one AutoPilot now.";
constexpr const char* kApPromptTitle = "FMGS Pilotrix";
constexpr int32_t kPromptModule = 8;
constexpr int32_t kApPromptRepeatTenths = 40;  // 4 s from the prompt's OK
constexpr double kRetardFt = 40.0;
constexpr double kRangeRa1Ft = 8200.0;  // radio altimeter 1 range
constexpr double kRangeRa2Ft = 5000.0;
constexpr double kMinimumNm = 250.0;    // the minimum is shown this close in cruise
constexpr int32_t kMaxIlsApprType = 2;

enum ThrLaw : int32_t { LAW_OFF = 0, LAW_SPEED = 1, LAW_RETARD = 2, LAW_THRUST = 3 };

int32_t SecOfDay(Steerer& st) { return Host(st).lSecOfDay; }
bool EngineOut(Steerer& st) { return Plan(st).Fields.Pages.lEngOut != 0; }
bool ApEngaged(Steerer& st) { return st.rec.cApEngaged != 0; }
int32_t Lever(Steerer& st, int i) { return Levers(st).lLeverPos[i]; }
uint16_t Option(Steerer& st) { return st.links.pIhm ? st.links.pIhm->wIhmOption : 0; }
bool ThrustReductionPassed(Steerer& st) { return Av(st).dAltitude > Primary(st).lThrRed; }
bool IlsTuned(Steerer& st) { return st.links.pRadioNav && st.links.pRadioNav->lIlsTuned != 0; }

[[maybe_unused]] int32_t Law(Steerer& st) {
  const SSteerer& r = st.rec;
  if (r.cAthrState == 0 || !EnginesRun(st)) return LAW_OFF;
  if (r.cAthrState == 2 && r.cApEngaged == 0 && r.cFdEngaged == 0) return LAW_SPEED;
  const uint8_t mode = r.cVertMode;
  // The modes that leave the speed to the A/THR get it only from an active
  // A/THR: armed (levers beyond the climb range) the levers give the
  // thrust, and the column says so (a go-around levelled at TOGA read
  // SPEED).
  if (r.cAthrState == 2 &&
      (mode == tr::kVertVs || (mode >= tr::kVertFpa && mode <= tr::kVertFinal) || mode == tr::kVertLand))
    return LAW_SPEED;
  if (mode == tr::kVertDes) {
    const FPLN& pl = Primary(st);
    const bool idlePath = pl.lNbL > 0 && pl.L[0] && pl.L[0]->lLegWord == 3;
    if (idlePath || r.dVertDev < -30.0) return LAW_SPEED;
  }
  if (ApEngaged(st) && mode > tr::kVertFinal) return Av(st).dRadioAlt > kRetardFt ? LAW_SPEED : LAW_RETARD;
  return LAW_THRUST;
}

// A new thrust mode starts without a detail, framed.
void SetThr(Steerer& st, uint8_t cMode) {
  SSteerer& r = st.rec;
  if (r.cThrMode == cMode) return;
  r.cThrMode = cMode;
  r.cThrDetail = 0;
  r.cThrBox = 1;
  r.lThrTime = SecOfDay(st);
}

// Managed descent holds the speed while it is below the target, else idle.
uint8_t DescentThr(Steerer& st) { return st.rec.dSpdTarget + 5.0 >= Av(st).dCas ? 10 : 9; }

[[maybe_unused]] void ThrustColumnByLever(Steerer& st) {
  SSteerer& r = st.rec;
  const uint8_t mode = r.cVertMode;
  switch (Lever(st, tr::kThrColumnLever)) {
    case LEVER_IDLE:
      if (mode == tr::kVertClb || mode == tr::kVertOpenClb) SetThr(st, 6);
      else SetThr(st, mode == tr::kVertDes ? DescentThr(st) : 9);
      break;
    case LEVER_CLB:
      if (mode == tr::kVertOpenDes) SetThr(st, 9);
      else if (mode == tr::kVertDes || mode == tr::kVertFlare) SetThr(st, DescentThr(st));
      else {
        const int32_t derated = Primary(st).lDrtClb;
        SetThr(st, derated == 1 ? 11 : derated == 2 ? 12 : 8);
      }
      break;
    case LEVER_FLX_MCT:
      if (EngineOut(st)) {
        if (mode == tr::kVertOpenDes) SetThr(st, 9);
        else if (mode == tr::kVertClb || mode == tr::kVertOpenClb) SetThr(st, 7);
        else if (mode == tr::kVertDes || mode == tr::kVertFlare) SetThr(st, DescentThr(st));
        else SetThr(st, 8);
      } else if (r.lPhase != PHASE_TAKE_OFF &&
                 !(r.lPhase == PHASE_CLIMB && !ThrustReductionPassed(st))) {
        SetThr(st, 5);
        if (r.cThrDetail == 2) r.szThrDetail[0] = '\0';
        else r.cThrDetail = 4;
      } else if (Field(st, PF_PerfTakeOffFlexTemp).lState < FIELD_VALUE) {
        r.cThrMode = 0;
        r.cThrDetail = 0;
      } else {
        SetThr(st, 5);
        if (Primary(st).lDeratedTo == 1) {
          r.cThrDetail = 5;
        } else {
          r.cThrDetail = 2;
          FormatLong(r.szThrDetail, sizeof r.szThrDetail, "%+2d", Primary(st).lFlexTemp);
        }
      }
      break;
    case LEVER_TOGA:
      SetThr(st, 5);
      r.cThrDetail = 1;
      break;
    default:
      break;
  }
}

void ClearFmaMsg(SSteerer& r, uint8_t a, uint8_t b) {
  if (r.cFmaMsg == a || r.cFmaMsg == b) r.cFmaMsg = 0;
}

[[maybe_unused]] void FmaLeverMsg(Steerer& st, int32_t law) {
  SSteerer& r = st.rec;
  const bool leverAtClb = Lever(st, 0) == LEVER_CLB || Lever(st, 1) == LEVER_CLB;
  // Asked for only while the A/THR has a law; else (the A/THR off, the
  // levers at IDLE after the RETARD, or at the gate) a standing one goes:
  // kept, its tone sounded every 5 s on to the next take-off.
  if (r.lPhase >= PHASE_CRUISE && r.lPhase <= PHASE_APPROACH && law != LAW_OFF) {
    if (Option(st) != 1 && !leverAtClb) {
      r.cFmaMsg = 1;
      return;
    }
    if (Option(st) == 1 && Lever(st, 1) != LEVER_FLX_MCT) {
      r.cFmaMsg = 2;
      return;
    }
  } else if (r.lPhase == PHASE_TAKE_OFF || r.lPhase == PHASE_CLIMB ||
             r.lPhase == PHASE_GO_AROUND) {
    bool due = r.lPhase == PHASE_GO_AROUND
                   ? !(Primary(st).lGaThrRed > Av(st).dAltitude && r.cVertMode == tr::kVertTakeOff)
                   : ThrustReductionPassed(st);
    if (due && !leverAtClb && law != LAW_OFF) {
      r.cFmaMsg = 1;
      return;
    }
  }
  ClearFmaMsg(r, 1, 2);
}

// ---- approach capability and the minimum ----

void Minimum(Steerer& st) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const bool shown = r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH ||
                     (r.lPhase == PHASE_CRUISE && pl.dDistDest <= kMinimumNm);
  const bool dh = Field(st, PF_PerfApproachDh).lEntered == 1;
  const bool mda = Field(st, PF_PerfApproachMda).lEntered == 1;
  if (!shown || (!dh && !mda)) {
    r.cMinimum = 0;
    r.szMinimum[0] = '\0';
    st.in.lDhShown = st.in.lMdaShown = -999;
    return;
  }
  if (dh) {
    const int32_t value = Plan(st).Fields.Pages.Plan[0].lDh;
    st.in.lMdaShown = -999;
    if (value < 0) {
      r.cMinimum = 1;
      r.szMinimum[0] = '\0';
      st.in.lDhShown = value;
    } else if (r.cMinimum != 4 || st.in.lDhShown != value) {
      r.cMinimum = 4;
      FormatLong(r.szMinimum, sizeof r.szMinimum, "%4d", value);
      st.in.lDhShown = value;
    }
    return;
  }
  const uint8_t code = Host(st).lQfe != 0 ? 3 : 2;
  if (r.cMinimum != code || st.in.lMdaShown != pl.lMda) {
    r.cMinimum = code;
    // Wide: an MDA near the word's limit rounds past it.
    const long long rounded = (static_cast<long long>(pl.lMda) + 5) / 10 * 10;
    FormatTo(r.szMinimum, "%4.0f", static_cast<double>(rounded));
    st.in.lMdaShown = pl.lMda;
    st.in.lDhShown = -999;
  }
}

// A change of the capability warning is heard when airborne.
void CapWarnTo(Steerer& st, uint8_t c) {
  SetMode(st, st.rec.cCapWarn, st.rec.cCapWarnBox, st.rec.lCapWarnTime, c);
  if (Av(st).dRadioAlt > 0.0) Sound("messp5.wav");
}

}  // namespace

void AthrLogic(Steerer& st) {
  SSteerer& r = st.rec;
  int32_t law;
  if constexpr (tr::kA320) law = Law320(st); else law = Law(st);
  r.lAthrCond = law;
  switch (law) {
    case LAW_OFF:
      if (r.cThrMode != 0) {
        r.cThrMode = 0;
        r.cThrDetail = 0;
        r.cThrBox = 0;
      }
      break;
    case LAW_SPEED:
      SetThr(st, Fcu(st).lSpdManaged == 1 ? 2 : 1);
      break;
    case LAW_RETARD:
      SetThr(st, (r.cVertMode == tr::kVertFlare || r.cVertMode == tr::kVertRollOut) ? 9 : 1);
      break;
    default:
      if constexpr (tr::kA320) ThrustColumn320(st); else ThrustColumnByLever(st);
      break;
  }
  if constexpr (tr::kA320) FmaLever320(st, law); else FmaLeverMsg(st, law);
}

void FmaPreselection(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.cFmaMsg == 1) return;
  const FPLN& pl = Primary(st);
  if (r.lPhase == PHASE_TAKE_OFF) {
    if (Field(st, PF_PerfClbSelSpd).lEntered == 1) {
      r.cFmaMsg = 5;
      FormatTo(r.szFmaMsg, "%.0f", pl.dClbSelSpd);
    } else if (r.cFmaMsg == 5) {
      r.cFmaMsg = 0;
    }
    return;
  }
  if (r.lPhase == PHASE_CLIMB && pl.lCrzFl * 100.0 <= Fcu(st).dSelAlt) {
    if (Field(st, PF_PerfCrzSelSpd).lEntered == 1) {
      r.cFmaMsg = 5;
      FormatTo(r.szFmaMsg, "%.0f", pl.dCrzSelSpd);
      return;
    }
    if (const DataField* mach = edition::CrzSelMachField(st); mach && mach->lEntered == 1) {
      r.cFmaMsg = 6;
      FormatTo(r.szFmaMsg, ".%2.0f", pl.dCrzSelMach * 100.0);
      return;
    }
  }
  ClearFmaMsg(r, 5, 6);
}

void ApprCapLogic(Steerer& st) {
  SSteerer& r = st.rec;
  const double ra = Av(st).dRadioAlt;
  const int32_t radioAlti = Host(st).lRadioAlti;
  const bool outOfRange = (radioAlti == 1 && ra > kRangeRa1Ft) || (radioAlti == 2 && ra > kRangeRa2Ft);
  const int32_t type = Primary(st).lTypeAppr[0];
  const bool appr = Pb(st, FCU_PB_APPR);
  const bool lost = type > kMaxIlsApprType || !appr || !IlsTuned(st);
  const bool ap = ApEngaged(st);
  const int32_t load = Load(st);
  uint8_t cap = r.cApprCap;
  switch (r.cApprCap) {
    case 0:
      if (type <= kMaxIlsApprType && appr && IlsTuned(st)) {
        cap = !ap ? 1 : (load < 2 ? 3 : (outOfRange ? 1 : 3));
        LampTo(st, FCU_PB_ILS1, 1);
        if (Host(st).lPilotSide == 2) LampTo(st, FCU_PB_ILS2, 1);
      }
      if (type == 2 && Pb(st, FCU_PB_LOC)) LampTo(st, FCU_PB_ILS1, 1);
      break;
    case 1:
      if (lost) cap = 0;
      else if (ap && (load < 2 || !outOfRange)) cap = 3;
      break;
    case 3:
      if (lost) cap = 0;
      else if (!ap) cap = 1;
      else if (load > 1 && outOfRange) cap = 1;
      break;
    default:
      break;
  }
  SetMode(st, r.cApprCap, r.cApprCapBox, r.lApprCapTime, cap);

  const bool both = r.cApEngaged == 1 && Option(st) != 1;
  switch (r.cCapWarn) {
    case 0:
      if (r.cApprCap == 3) SetMode(st, r.cCapWarn, r.cCapWarnBox, r.lCapWarnTime, both ? 2 : 1);
      break;
    case 1:
      if (r.cApprCap != 3) CapWarnTo(st, 0);
      else if (both) SetMode(st, r.cCapWarn, r.cCapWarnBox, r.lCapWarnTime, 2);
      break;
    case 2:
      if (r.cApprCap != 3) CapWarnTo(st, 0);
      else if (!both) CapWarnTo(st, 1);
      break;
    default:
      break;
  }
  Minimum(st);
}

namespace {

void EngageAp(Steerer& st, uint8_t c, bool allOffBefore) {
  SSteerer& r = st.rec;
  SetMode(st, r.cApEngaged, r.cApBox, r.lApTime, c);
  st.in.lApOffWarn = 0;
  r.lApEngagedOnce = 1;
  if (allOffBefore && r.lPhase < PHASE_TAKE_OFF) SpdDot(st, 3);
}

// The warning of an autopilot lost in flight stops at the end of the flight:
// back to phase 1, or the engines stopped on the ground (after a manual
// landing it would sound at the gate, and be saved so).
void ApOffWarningEnds(Steerer& st) {
  if (st.in.lApOffWarn == 1 && (st.rec.lPhase == PHASE_DONE || (!Airborne(st) && !EnginesRun(st))))
    st.in.lApOffWarn = 0;
}

// An autopilot that cannot engage, or cannot stay engaged, tells the
// trainee why on the prompt that asks for the autopilot, as its lit lamp
// goes out (once: only a new push lights it again). With `lowestKt` the reason is the
// speed below the lowest the autopilot holds. The prompt waits for the next
// run (ApOffWhyShown): by then the windows show the lamp out.
void ApOffSaysWhy(Steerer& st, const char* name, const char* why, double kt, double lowestKt) {
  char text[160];
  if (lowestKt > 0.0)
    std::snprintf(text, sizeof text, "%s off: %s, %.0f kt, is below %.0f kt, the lowest the autopilot holds.",
                  name, why, kt, lowestKt);
  else
    std::snprintf(text, sizeof text, "%s off: %s.", name, why);
  st.in.sApOffWhy = text;
}

void ApOffWhyShown(Steerer& st) {
  if (st.in.sApOffWhy.empty()) return;
  const std::string text = std::move(st.in.sApOffWhy);
  st.in.sApOffWhy.clear();
  Fmgs00Prompt(kPromptModule, text.c_str(), kApPromptTitle);
}

void AutopilotStep(Steerer& st) {
  SSteerer& r = st.rec;
  const double ra = Av(st).dRadioAlt;
  const bool pb1 = Pb(st, FCU_PB_AP1), pb2 = Pb(st, FCU_PB_AP2);
  auto set = [&](uint8_t c) { SetMode(st, r.cApEngaged, r.cApBox, r.lApTime, c); };
  switch (r.cApEngaged) {
    case 0: {
      if ((r.lPhase > PHASE_TAKE_OFF || ra > Host(st).Steerer.lApEngAlt) && st.in.lApOffWarn == 0 &&
          r.lApEngagedOnce == 1 && ra > 0.0) {
        st.in.lApOffWarn = 1;
        st.in.dApOffToneTimer = 0.0;
      }
      const bool allOff = r.cFdEngaged == 0;
      if (pb1) EngageAp(st, 2, allOff);
      else if (pb2) EngageAp(st, 3, allOff);
      break;
    }
    case 1: {
      // Both stay on the localizer (A330/A340 also its back course) and below final approach.
      const uint8_t lastLoc = tr::kA320 ? tr::kLatLocTrack : 10;
      const bool keepBoth = r.cLatArmed == tr::kLatArmedLoc || r.cLatArmed == tr::kLatArmedBackCourse ||
                            (r.cLatMode >= tr::kLatLocCapture && r.cLatMode <= lastLoc) ||
                            r.cVertMode > tr::kVertFinal ||
                            (r.cLatMode == tr::kLatGaTrack && r.cVertMode == tr::kVertTakeOff);
      if (!keepBoth) {
        // one autopilot only outside the localizer and the final approach:
        // AP1 stays, and AP2's lamp goes out with the reason
        set(2);
        if (Pb(st, FCU_PB_AP2))
          ApOffSaysWhy(st, "AP2", "one autopilot at a time outside the localizer and the final approach, AP1 stays engaged",
                       0.0, 0.0);
        Lamp(st, FCU_PB_AP2, 0);
      }
      const bool on1 = Pb(st, FCU_PB_AP1), on2 = Pb(st, FCU_PB_AP2);
      if (on1 && on2) break;
      set(on1 ? 2 : 3);
      break;
    }
    case 2:
    case 3: {
      const int32_t own = r.cApEngaged == 2 ? FCU_PB_AP1 : FCU_PB_AP2;
      const int32_t other = r.cApEngaged == 2 ? FCU_PB_AP2 : FCU_PB_AP1;
      const char* name = r.cApEngaged == 2 ? "AP1" : "AP2";
      if (!Airborne(st) && Lever(st, 0) > LEVER_CLB && Lever2(st) > LEVER_CLB) {
        if (Pb(st, own)) ApOffSaysWhy(st, name, "the thrust levers are beyond CL on the ground", 0.0, 0.0);
        Lamp(st, own, 0);
        // Put off on the ground, it has flown nothing: the climb-out still
        // asks for an autopilot, and its loss is no warning there.
        r.lApEngagedOnce = 0;
      }
      if (!Pb(st, own)) set(0);
      else if (Pb(st, other)) set(1);
      if (Airborne(st) && Av(st).dVminAp > Av(st).dCas) {
        if (Pb(st, own)) ApOffSaysWhy(st, name, "the speed", Av(st).dCas, Av(st).dVminAp);
        Lamp(st, own, 0);
      }
      // The lamp put out, the autopilot is off in the same run: the PFD
      // must not show it engaged beside its dark lamp.
      if (!Pb(st, own)) set(0);
      break;
    }
    default:
      break;
  }
}

// The A320 tells of a regained AP or FD once the logic has run (RegainApFd).
void FdEngaged(Steerer& st) {
  if (tr::kA320 || st.rec.lNoApFd != 1) return;
  SpdDot(st, 1);
  if (st.rec.lPhase < PHASE_TAKE_OFF) SpdDot(st, 3);
  PfdLatMode(st, 3);
}

void FlightDirectorStep(Steerer& st) {
  SSteerer& r = st.rec;
  const bool pb7 = Pb(st, FCU_PB_FD1), pb9 = Pb(st, FCU_PB_FD2);
  const int32_t side = Host(st).lPilotSide;
  auto set = [&](uint8_t c) { SetMode(st, r.cFdEngaged, r.cFdBox, r.lFdTime, c); };
  auto lost = [&] {
    set(0);
    if (!ApEngaged(st)) r.lNoApFd = 1;
  };
  switch (r.cFdEngaged) {
    case 0:
      if (!ApEngaged(st)) r.lNoApFd = 1;
      if (Plan(st).Fields.Pages.lIrsAligned == 0) break;
      if (st.in.lFdAutoEngaged == 0) {
        st.in.lFdAutoEngaged = 1;
        set(3);
        LampTo(st, FCU_PB_FD1, 1);
        LampTo(st, FCU_PB_FD2, 1);
      } else if (pb7) {
        set(1);
        FdEngaged(st);
      } else if (pb9) {
        set(2);
        FdEngaged(st);
      }
      break;
    case 1:
      if (side == 2) {
        if (pb9) set(3);
        else if (!pb7) lost();
      } else if (pb7) {
        set(3);
      }
      break;
    case 2:
      if (pb7) set(3);
      else if (!pb9) lost();
      break;
    case 3:
      if (!pb7) set(side == 0 || side == 2 ? 2 : 1);
      else if (!pb9) set(1);
      break;
    default:
      break;
  }
}

// A320: an autopilot or a director regained.
[[maybe_unused]] void RegainApFd320(Steerer& st) {
  SSteerer& r = st.rec;
  SpdDot(st, 1);
  if (r.lPhase < PHASE_TAKE_OFF) SpdDot(st, 3);
  PfdLatMode(st, 3);
  if (r.lPhase >= PHASE_TAKE_OFF) return;
  SpdDot(st, 0);
  const int32_t v2 = Field(st, PF_PerfTakeOffV2).lState;
  if (v2 == 8 || v2 == 9) {
    r.lSpdMode = kSteererManaged;
    WindowMode(st, FCU_WIN_SPD, 1);
  }
}

// Neither an autopilot nor a flight director: the FCU gives up every managed mode.
void AllApFdLost(Steerer& st, int32_t lLatManagedBefore) {
  SSteerer& r = st.rec;
  if (lLatManagedBefore != 0) {
    WindowMode(st, FCU_WIN_HDG, 0);
    HdgDashes(st, 1);
  }
  r.lVertManaged = 0;
  AltDot(st, 0);
  ResetMode(st);
  LampTo(st, FCU_PB_APPR, 0);
  LampTo(st, FCU_PB_LOC, 0);
  LampTo(st, FCU_PB_LEVEL_OFF, 0);
  if (r.lSpdMode == 0) return;
  r.lSpdMode = 0;
  WindowMode(st, FCU_WIN_SPD, 0);
  if constexpr (tr::kA320) {
    // The A320 window takes the speed flown, in knots, and the hold speed goes.
    r.lHoldActive = 0;
    WindowValue(st, FCU_WIN_SPD, std::max(Av(st).dCas, 100.0));
    return;
  }
  if (Fcu(st).lSpdManaged == 1) {
    const SCompute* c = st.links.pCompute;
    const double ktPerMach = c && c->GetKtPerMach ? c->GetKtPerMach(Av(st).dPressAlt) : 0.0;
    const double mach = ktPerMach > 0.0 ? r.dSpdTarget / ktPerMach : 0.0;
    WindowValue(st, 1, std::max(mach, 0.1));
  } else {
    WindowValue(st, 0, std::max(r.dSpdTarget, 100.0));
  }
}

void ApPrompt(Steerer& st) {
  const HostRecord& h = Host(st);
  if (Pb(st, FCU_PB_AP1) || Pb(st, FCU_PB_AP2) || Av(st).dRadioAlt <= h.Steerer.lApEngAlt ||
      st.rec.lApEngagedOnce != 0) {
    st.in.lPromptTime = 0;
    return;
  }
  if (st.in.lPromptTime == 0) {
    Fmgs00Prompt(kPromptModule, kApPrompt, kApPromptTitle);
    // Read after the prompt: a box holds the cycle until its OK, and the 4 s
    // count from there, to the tenth (whole seconds gave 3 to 5 s).
    const int32_t ok = PromptClock();
    st.in.lPromptTime = ok != 0 ? ok : 1;  // 0 means no prompt shown
  } else {
    // Backwards only across the tick's wrap: the prompt comes again.
    const int64_t waited = static_cast<int64_t>(PromptClock()) - st.in.lPromptTime;
    if (waited < 0 || waited >= kApPromptRepeatTenths) st.in.lPromptTime = 0;
  }
}

void AgeBoxes(Steerer& st) {
  SSteerer& r = st.rec;
  AgeBox(st, r.cApBox, r.lApTime);
  AgeBox(st, r.cFdBox, r.lFdTime);
  AgeBox(st, r.cAthrBox, r.lAthrTime);
  AgeBox(st, r.cApprCapBox, r.lApprCapTime);
  AgeBox(st, r.cCapWarnBox, r.lCapWarnTime);
  // The thrust mode stays framed while the lever asks for take-off or flexible thrust.
  if (Lever2(st) < ((!tr::kA320 && EngineOut(st)) ? LEVER_TOGA : LEVER_FLX_MCT)) AgeBox(st, r.cThrBox, r.lThrTime);
}

}  // namespace

void ApFdLogic(Steerer& st) {
  SSteerer& r = st.rec;
  const int32_t before = r.lNoApFd;
  const int32_t latManaged = r.lLatManaged;
  r.lNoApFd = 0;
  ApOffWhyShown(st);
  ApOffWarningEnds(st);
  AutopilotStep(st);
  FlightDirectorStep(st);
  if (before == 0 && r.lNoApFd == 1) AllApFdLost(st, latManaged);
  if constexpr (tr::kA320) {
    if (before == 1 && r.lNoApFd == 0) RegainApFd320(st);
  }
  edition::AthrEngagement(st);
  ApPrompt(st);
}

void ModeLogic(Steerer& st) {
  AthrLogic(st);
  VertModeLogic(st);
  LatModeLogic(st);
  ApprCapLogic(st);
  ApFdLogic(st);
  AgeBoxes(st);
  SpdMsgLogic(st);
}

}  // namespace steerer
