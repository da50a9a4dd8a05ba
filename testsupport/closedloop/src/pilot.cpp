// The routine's pilot of the sample flight (Pilot): the preflight on MCDU
// 1's keys, then each cycle the FCU and the levers by what the aircraft
// and the FMA show, the hold at XWA03, the step climb and the vectors.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "closedloop/flight_rig.h"
#include "fmgs/codes.h"
#include "mcduv/window.h"
#include "modelav/core.h"
#include "planner/planner_bed.h"
#include "records/steerer_traits.h"
#include "rig_edition.h"

namespace closedloop {
namespace {
// A hold the primary plan still flies before its destination (the missed
// approach's, after it, is not one).
bool HoldBeforeDest(const FPLN& pl) {
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i) {
    const int32_t t = pl.L[i]->lType;
    if (t == planner_traits::kDest || t == planner_traits::kEndFpln) break;
    if (t == planner_traits::kHold) return true;
  }
  return false;
}

constexpr int32_t kMcdu1 = 0;
constexpr int32_t kRows = 6;         // line-select rows, on lines 3, 5, .. 13
constexpr int32_t kPadLine = 14;     // the scratchpad
constexpr int32_t kPadCells = 22;    // its text, the list arrows after it
constexpr int32_t kMaxScroll = 60;   // F-PLN elements scrolled before giving up
constexpr int32_t kMaxWaits = 50;    // "PAGE UPDATE IN PROCESS" waited out at most so often
constexpr int32_t kWaitCycles = 10;  // cycles the pilot waits before pressing again
constexpr int32_t kPageRouteSelection = 63, kPageFpln = 64, kPageLatRev = 66, kPageDepartures = 68,
                  kPageArrival = 69, kPageHold = 75, kPageVertRev = 76, kPageStepPred = 99;
constexpr int32_t kStepAfterCruiseCycles = 100;  // the step asked 10 s into the cruise
constexpr double kStepPushNm = 0.3;             // the FCU pushed this close to the step point
constexpr double kSelDescentFpaDeg = -3.0;       // the selected descent's path angle in TRK-FPA
constexpr int32_t kFlapsSettleCycles = 20;      // the speed read at its target 2 s before the next notch
constexpr const char* kDiscontinuity = "---F-PLN DISCONTINUITY--";
constexpr const char* kEndOfPlan = "------END OF F-PLN------";
constexpr const char* kPageUpdate = "PAGE UPDATE IN PROCESS";
// What the pilot enters by edition: the key from INIT A to INIT B, the
// zero-fuel weight and block fuel (t), V1, VR, V2 and the flaps. The A320
// pilot inserts the company route XAODS01 (the SID, airway, STAR and the
// ILS 36), the A330/A340 pilot none (the procedures from LAT REV).
#ifdef FMGS_EDITION_A320
constexpr const char* kInitB = "<INIT><K12>";
// The slew key that brings F-PLN's later elements: the A320's ARROW UP, key
// code 'Y' (its ARROW DOWN goes back, from the top round to the end of the
// plan; the named K13 sends the A330/A340 code, no key on the A320).
constexpr const char* kLaterElements = "<Y>";
constexpr const char *kZfw = "/60.0", *kBlock = "8.0";
constexpr const char* kSpeeds[3] = {"140", "145", "150"};
constexpr bool kCompanyRoute = true;
#else
constexpr const char* kInitB = "<INIT><K13>";
constexpr const char* kLaterElements = "<K14>";
constexpr const char *kZfw = "/180.0", *kBlock = "20.0";
constexpr const char* kSpeeds[3] = {"150", "155", "162"};
constexpr bool kCompanyRoute = false;
#endif

std::string Pad(FlightRig& rig) {
  std::string t = rig.Line(kMcdu1, kPadLine).substr(0, kPadCells);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The row (1..6) of MCDU 1 whose line holds `text` from column `col`, 0 when none does.
int32_t RowAt(FlightRig& rig, const std::string& text, size_t col = 1) {
  for (int32_t k = 1; k <= kRows; ++k)
    if (rig.Line(kMcdu1, 2 * k + 1).compare(col - 1, text.size(), text) == 0) return k;
  return 0;
}

std::string Lsk(int32_t row, char side = 'L') { return "<" + std::to_string(row) + side + ">"; }

// The pilot at MCDU 1: keys pressed, the screen read, and what went wrong
// noted (the page shown with it, for the failure message).
struct Mcdu1 {
  FlightRig& rig;
  std::string failed;

  bool Fail(const std::string& what) {
    failed += what + " (page " + std::to_string(rig.Mcdu(kMcdu1).lCurPage) + ", scratchpad \"" + Pad(rig) +
              "\")\n" + rig.Lines(kMcdu1);
    return false;
  }
  bool Keys(const std::string& keys) { return rig.Keys(kMcdu1, keys) || Fail("keys " + keys); }
  // A line-select key; while PLANNER is computing its predictions the F-PLN
  // page answers "PAGE UPDATE IN PROCESS": the pilot clears it, waits and
  // presses again, the row found again (the predictions add lines).
  bool Press(const std::string& key) {
    return PressFound(key, [&key] { return key; });
  }
  template <class KeyOf>
  bool PressFound(const std::string& what, KeyOf keyOf) {
    for (int32_t n = 0; n < kMaxWaits; ++n) {
      const std::string key = keyOf();
      if (key.empty()) return Fail("no row for " + what);
      if (!Keys(key)) return false;
      if (Pad(rig) != kPageUpdate) return true;
      if (!rig.Keys(kMcdu1, "<CLR>", kWaitCycles)) return Fail("CLR");
    }
    return Fail(what + " still refused while the page updates");
  }
  bool OnPage(int32_t page, const std::string& what) {
    return rig.Mcdu(kMcdu1).lCurPage == page || Fail(what + ": not on page " + std::to_string(page));
  }
  // Text typed and sent to a field: taken when the scratchpad is left empty
  // or shows the `notice` the entry gives, which the pilot reads and clears.
  bool Entry(const std::string& text, const std::string& key, const char* notice = nullptr) {
    if (!rig.Type(kMcdu1, text)) return Fail("typing " + text);
    if (!Keys(key)) return false;
    if (notice && Pad(rig) == notice && !Keys("<CLR>")) return false;
    if (Pad(rig).empty()) return true;
    Fail(text + " on " + key);
    rig.Keys(kMcdu1, "<CLR HELD>");
    return false;
  }
  // The left key of the row beginning `text` from column `col` on the page shown.
  bool Choose(const std::string& text, size_t col = 1) {
    const int32_t row = RowAt(rig, text, col);
    return row > 0 ? Press(Lsk(row)) : Fail("no row " + text);
  }
  // F-PLN from its top, scrolled an element a press until `found` names a
  // row (1..5) or the end of the plan shows: the row, 0 when not found.
  template <class Found>
  int32_t ScrollTo(Found found, const char* slew = "<K14>") {
    if (!Keys("<F-PLN>")) return 0;
    for (int32_t n = 0; n < kMaxScroll; ++n) {
      if (const int32_t row = found()) return row;
      if (RowAt(rig, kEndOfPlan) > 0 || !Keys(slew)) return 0;
    }
    return 0;
  }
  // A discontinuity between the origin and the destination (the lines
  // after the end of the plan belong to the alternate): its row, else 0.
  int32_t NextDiscontinuity() {
    return ScrollTo([this] {
      const int32_t disco = RowAt(rig, kDiscontinuity), end = RowAt(rig, kEndOfPlan);
      return disco > 0 && (end == 0 || disco < end) ? disco : 0;
    });
  }
  // The temporary plan a revision left inserted (INSERT on 6R).
  bool InsertTemporary() {
    if (rig.Line(kMcdu1, 13).find("INSERT") == std::string::npos) return true;
    return Press("<6R>");
  }
};
}  // namespace

std::string Pilot::Preflight(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  // INIT A: the first key starts the preflight; the position message
  // cleared, the city pair without a company route (RETURN on the route
  // list; the A320 pilot's INSERT of XAODS01), the IRS aligned on the
  // origin, the cruise level
  if (!m.Keys("<INIT>") || (!Pad(rig).empty() && !m.Keys("<CLR>"))) return m.failed;
  m.Entry("XAOR/XADS", "<1R>");
  // the company route's INSERT (6R), or RETURN (6L)
  if (rig.Mcdu(kMcdu1).lCurPage == kPageRouteSelection && !m.Keys(kCompanyRoute ? "<6R>" : "<6L>"))
    return m.failed;
  if (RowAt(rig, "ALIGN IRS", 15) > 0) m.Keys("<3R>");
  else m.Fail("no ALIGN IRS");
  m.Entry(std::to_string(crzFl), "<6L>");

  // F-PLN: LAT REV at the origin, DEPARTURES: runway 09L, SID XSID1, INSERT
  if (m.Press("<F-PLN>") && m.Press("<1L>") && m.OnPage(kPageLatRev, "LAT REV at XAOR") && m.Press("<1L>") &&
      m.OnPage(kPageDepartures, "DEPARTURES") && m.Choose("09L", 2) && m.Choose("XSID1", 2) &&
      m.Press("<6R>"))
    m.OnPage(kPageFpln, "DEPARTURE inserted");
  // LAT REV at the destination, ARRIVAL: ILS36, STAR XSTR1, INSERT
  if (!kCompanyRoute && m.Keys("<F-PLN>") && m.Press("<6L>") && m.OnPage(kPageLatRev, "LAT REV at XADS") && m.Press("<1R>") &&
      m.OnPage(kPageArrival, "ARRIVAL") && m.Choose("ILS36", 2) && m.Choose("XSTR1", 2) && m.Press("<6R>"))
    m.OnPage(kPageFpln, "ARRIVAL inserted");
  // the discontinuities the procedures left (after the SID, before the
  // approach), whichever fixes follow them: CLR on each
  for (int32_t n = 0; n < 2 * kRows; ++n) {
    if (m.NextDiscontinuity() == 0) break;
    const auto clear = [&m] {
      const int32_t row = m.NextDiscontinuity();
      return row > 0 && m.Keys("<CLR>") ? Lsk(row) : std::string();
    };
    if (!m.PressFound("the discontinuity", clear) || !m.InsertTemporary()) break;
    if (!Pad(rig).empty()) {
      m.Fail("discontinuity cleared");
      break;
    }
  }

  // INIT B: the zero-fuel weight, the block fuel (no cost index entered:
  // PLANNER says it takes 0)
  if (m.Keys(kInitB)) {
    m.Entry(kZfw, "<1R>");
    m.Entry(kBlock, "<2R>", "USING COST INDEX 000");
  }
  // PERF TAKE OFF: V1, VR, V2, the flaps
  if (m.Keys("<PERF>")) {
    m.Entry(kSpeeds[0], "<1L>");
    m.Entry(kSpeeds[1], "<2L>");
    m.Entry(kSpeeds[2], "<3L>");
    m.Entry("1", "<3R>");
  }

  return m.failed;
}

std::string Pilot::HoldAtXwa03(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  // LAT REV at XWA03, HOLD, INSERT
  const auto xwa03 = [&m] {
    const int32_t row = m.ScrollTo([&m] { return RowAt(m.rig, "XWA03 "); }, kLaterElements);
    return row > 0 ? Lsk(row) : std::string();
  };
  if (m.PressFound("XWA03", xwa03) && m.OnPage(kPageLatRev, "LAT REV at XWA03") && m.Choose("HOLD", 2) &&
      m.OnPage(kPageHold, "HOLD at XWA03")) {
    // the inbound course and the turn asked, on the HOLD page before the insertion
    if (holdInbound >= 0) {
      char crs[16];
      std::snprintf(crs, sizeof crs, "%03d", holdInbound);
      m.Entry(crs, "<1L>");
    }
    if (holdTurn != 0) m.Entry(std::string(1, holdTurn), "<2L>");
    if (m.failed.empty() && m.InsertTemporary()) m.OnPage(kPageFpln, "HOLD inserted");
  }
  return m.failed;
}

Pilot Pilot::A320Sample() {
  Pilot p;
  p.crzFl = kA320CrzFl;
  p.noHold = p.descend = p.approach = true;
  p.apprArmNm = 25.0;
  p.stepAt = "XWA01";
  p.stepAltFt = kA320StepFt;
  return p;
}

std::string Pilot::StepClimb(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  if (!stepAt) return "no step waypoint";
  const std::string at = std::string(stepAt) + " ";
  // the messages the climb left on the scratchpad ("ENTER DEST DATA") read and cleared
  for (int32_t n = 0; n < kMaxWaits && !Pad(rig).empty(); ++n)
    if (!m.Keys("<CLR>")) return m.failed;
  // VERT REV from the waypoint's F-PLN row (its right key), STEP PRED on 4R
  const auto row = [&m, &at] {
    const int32_t r = m.ScrollTo([&m, &at] { return RowAt(m.rig, at); });
    return r > 0 ? Lsk(r, 'R') : std::string();
  };
  if (m.PressFound(stepAt, row) && m.OnPage(kPageVertRev, "VERT REV") && m.Press("<4R>") &&
      m.OnPage(kPageStepPred, "STEP PRED")) {
    // the step altitude, then INSERT* back to F-PLN
    if (m.Entry(std::to_string(stepAltFt), "<1L>") && m.Press("<6R>"))
      m.OnPage(kPageFpln, "STEP inserted");
  }
  return m.failed;
}

void Pilot::LineUp(FlightRig& rig) {
  SManettes& man = rig.Manettes();
  HostRecord& h = rig.Host().Record();
  h.Steerer.lApEngAlt = kApEngAltFt;
  // the cruise level, or, on a route too short to reach it, the top of
  // climb where the predicted climb and descent meet
  double sel = crzFl * 100.0;
  const FPLN& pl = rig.Planner().PrimaryFPLN;
  for (int32_t i = 0; i < pl.lNbL; ++i)
    if (pl.L[i]->lType == planner_traits::kPseudo && std::strncmp(pl.L[i]->szIdent, "(T/C)", 6) == 0 &&
        pl.L[i]->dPredAlt < sel)
      sel = std::ceil(pl.L[i]->dPredAlt / 1000.0) * 1000.0;
  rig.Fcu().dSelAlt = sel;
  man.lEngineRunning[0] = man.lEngineRunning[1] = 1;
  man.lFlapsLever = 1;
  for (int32_t c = kCallout2000; c <= kCallout5; ++c) h.lCallout[c] = 1;
}

void Pilot::Act(FlightRig& rig) {
  SFcu& fcu = rig.Fcu();
  SManettes& man = rig.Manettes();
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  if (st.lPhase == PHASE_PREFLIGHT && man.lLeverPos[0] != LEVER_TOGA)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  // AP 1 once airborne above VminAP, before the AP engagement height
  if (av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt > 30.0 && av.dRadioAlt < kApEngAltFt &&
      av.dCas > av.dVminAp && st.cApEngaged == 0)
    fcu.lPbState[FCU_PB_AP1] = 1;
  // THR RED: levers to the climb detent
  if (st.cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB && st.lPhase <= PHASE_CLIMB)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  // the step climb asked on MCDU 1 once in the cruise, flown from its point
  if (stepAt && stepState >= 0) {
    cruiseCycles = st.lPhase == PHASE_CRUISE ? cruiseCycles + 1 : 0;
    if (stepState == 0 && cruiseCycles >= kStepAfterCruiseCycles) {
      stepFailed = StepClimb(rig);
      stepState = stepFailed.empty() ? 1 : -1;
    }
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    for (int32_t i = 1; stepState == 1 && i < pl.lNbL; ++i)
      if (std::strncmp(pl.L[i]->szIdent, "(S/C)", 6) == 0) {
        stepLat = pl.L[i]->dLat;
        stepLong = pl.L[i]->dLong;
      }
    const SCompute& k = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
    if (stepState == 1 && st.lPhase == PHASE_CRUISE && stepLat != 0.0 &&
        k.CalcDistance(av.dLatitude, av.dLongitude, stepLat, stepLong) < kStepPushNm) {
      fcu.dSelAlt = stepAltFt;
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
      stepState = 2;
      return;
    }
  }
  // near the top of descent (the hold left): the approach altitude set and pushed
  if (descend) {
    fcu.lLastEvent = 0;
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    const bool tdTo = pl.lNbL > 1 && std::strncmp(pl.L[1]->szIdent, "(T/D)", 6) == 0;
    tdWasTo = tdWasTo || tdTo;
    // no (T/D) ahead near the destination in the cruise, the descent (levelled
    // off after a V/S) or high in the climb (a DIR TO left it behind): the
    // descent is due at once, as a trainee starts it
    bool tdAhead = false;
    for (int32_t i = 1; i < pl.lNbL && !tdAhead; ++i) tdAhead = std::strncmp(pl.L[i]->szIdent, "(T/D)", 6) == 0;
    const bool noTd = !tdAhead && pl.dDistDest < kNoTdDescentNm &&
                      (st.lPhase == PHASE_CRUISE || st.lPhase == PHASE_DESCENT ||
                       (st.lPhase == PHASE_CLIMB && av.dAltitude > kApprAltFt + 3000.0));
    noTdCycles = noTd ? noTdCycles + 1 : 0;
    const bool tdBehind = noTdCycles >= kNoTdCycles;
    const bool atTd = pl.lNbL > 1 && ((tdWasTo && !tdTo) || tdBehind || pl.dDistDest < 30.0);
    // the A320 pilot descends at (T/D) even with the hold ahead (the hold is
    // then flown descending): from the hold at XWA03 at FL120 the aircraft
    // cannot lose its height and speed before the glide slope
    const bool tdBeforeHold = (kDescendInHold || descendAtTd) && st.lPhase >= PHASE_CRUISE && atTd;
    const bool due =
        noHold ? st.lPhase >= PHASE_CLIMB && atTd : (exitAsked && st.lHoldingPhase == 0) || tdBeforeHold;
    // (only from clearly above the approach altitude: below it, early in the
    // climb with the destination changed to a near one, a descent selected
    // toward an altitude above would fly on down to the ground, and a V/S
    // pulled at it, inside the capture's 50 ft, arms nothing and flies on)
    if (due && fcu.dSelAlt > kApprAltFt && av.dAltitude > kApprAltFt + 100.0) {
      fcu.dSelAlt = kApprAltFt;
      // managed with NAV flown, else open (a managed descent needs NAV: the
      // push on a heading left a V/S flying away from the new altitude)
      fcu.lLastEvent = st.cLatMode == steerer_traits::kLatNav ? FCU_EVT_ALT_PUSH : FCU_EVT_ALT_PULL;
      // still in the climb phase below a cruise level never reached, where
      // no managed descent is offered: a selected descent, then managed
      // once the descent phase has begun
      if (st.lPhase == PHASE_CLIMB) {
        fcu.dSelVs = kSelDescentFtMin;
        fcu.dSelFpa = kSelDescentFpaDeg;  // flown instead with the switch left at TRK-FPA
        fcu.lLastEvent = FCU_EVT_VS_PULL;
        selDescent = true;
      }
    } else if (selDescent && st.lPhase == PHASE_DESCENT) {
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
      selDescent = false;
    }
  }
  if (vectors) Vector(rig);
  // one engine alone giving thrust: its lever to MCT while the speed lags
  int32_t giving = 0, live = -1;
  for (int e = 0; e < 2; ++e)
    if (man.lEngineRunning[e] == 1 && man.lLeverPos[e] > LEVER_IDLE) {
      ++giving;
      live = e;
    }
  const bool oneEngine = av.lAcState == MODELAV_STATE_AIRBORNE && giving == 1;
  // (MCT and the engine-out ceiling are the pilot's in a go-around too, the
  // trainee's own included: flown on at CLB thrust toward an FCU altitude
  // one engine cannot reach, the climb bleeds its speed away)
  const bool oneEngineFlown =
      oneEngine && st.lPhase >= PHASE_CLIMB && (approach || st.lPhase == PHASE_GO_AROUND);
  char line[96];
  if (mctLever >= 0 && (!oneEngine || live != mctLever || av.dCas > st.dSpdTarget + kMctBackKt)) {
    if (man.lLeverPos[mctLever] == LEVER_FLX_MCT) {
      man.lLeverPos[mctLever] = LEVER_CLB;
      std::snprintf(line, sizeof line, "lever %d back to CLB at %.0f kt", mctLever + 1, av.dCas);
      said += line + std::string("\n");
    }
    mctLever = -1;
  } else if (oneEngineFlown && man.lLeverPos[live] == LEVER_CLB && st.dSpdTarget > 0 &&
             av.dCas < st.dSpdTarget - kMctUnderKt) {
    man.lLeverPos[live] = LEVER_FLX_MCT;
    mctLever = live;
    std::snprintf(line, sizeof line, "one engine: lever %d to MCT at %.0f kt (target %.0f)", live + 1, av.dCas,
                  st.dSpdTarget);
    said += line + std::string("\n");
  }
  // one engine with the speedbrake out and the speed lagging: the speedbrake
  // in, as a crew does (its drag held against the live engine's thrust
  // leaves no level to regain the speed on)
  if (approach && oneEngine && man.lSpdBrkLever != 0 && st.dSpdTarget > 0 &&
      av.dCas < st.dSpdTarget - kMctUnderKt) {
    man.lSpdBrkLever = 0;
    std::snprintf(line, sizeof line, "one engine: speedbrake in at %.0f kt (target %.0f)", av.dCas, st.dSpdTarget);
    said += line + std::string("\n");
  }
  // one engine with the flaps FULL climbing away (a go-around) or still well
  // above the runway: one step up, as a crew does (FULL's drag outweighs the
  // live engine's thrust there)
  if (oneEngine && man.lFlapsLever == 4 &&
      (st.lPhase == PHASE_GO_AROUND || (st.lPhase == PHASE_APPROACH && av.dRadioAlt > kOneEngineFullFt))) {
    man.lFlapsLever = 3;
    said += "one engine: flaps FULL to 3\n";
  }
  // one engine with the FCU altitude above what one engine can hold: the
  // FCU altitude down to the engine-out ceiling (a descent to it pulled
  // from above, the climb levelled there from below)
  const modelav::Perf perf = modelav::PerfFor(kAircraftType, kA320);
  const double ceiling = std::floor(modelav::DriftDownAltitude(perf, av.dGrossWeight) / 1000.0) * 1000.0;
  if (oneEngineFlown && fcu.dSelAlt > ceiling) {
    fcu.dSelAlt = ceiling;
    fcu.lLastEvent = av.dAltitude > ceiling ? FCU_EVT_ALT_PULL : FCU_EVT_ALT_TURN;
    std::snprintf(line, sizeof line, "one engine: ALT %.0f (its ceiling)%s", ceiling,
                  av.dAltitude > ceiling ? " pulled" : "");
    said += line + std::string("\n");
  }
  if (approach && oneEngine && st.lPhase == PHASE_APPROACH && conf3 == 0) {
    const std::string f = LandingConf3(rig);
    conf3 = f.empty() ? 1 : -1;
    said += f.empty() ? "one engine: CONF3 on PERF APPR\n" : "one engine: CONF3 on PERF APPR refused: " + f + "\n";
  }
  if (approach) {
    // (the destination runway's course: 360 for XADS 36)
    double rwyLat = 0, rwyLng = 0, rwyCourse = 0;
    const bool rwyKnown = DestRunway(rig, rwyLat, rwyLng, rwyCourse);
    if (!rwyKnown) rwyCourse = 0.0;
    // (on one engine the approach flaps only this near the runway, whatever
    // the phase: an approach phase activated far out, in the climb even, is
    // flown clean, where the flaps' drag outweighs one engine's thrust)
    const OffsetNm toRwy = NmFrom(av.dLatitude, av.dLongitude, rwyLat, rwyLng);
    const double rwyNm = rwyKnown ? std::hypot(toRwy.north, toRwy.east) : rig.Planner().PrimaryFPLN.dDistDest;
    const bool flapsNear = rwyNm <= kApprFlapsNm;
    const double off = std::fabs(std::remainder(av.dHeading - rwyCourse, 360.0));
    // (never with a hold still to fly: the localizer captured on the way
    // to it would leave it unflown)
    if (st.lPhase >= PHASE_DESCENT && rig.Planner().PrimaryFPLN.dDistDest < apprArmNm && off < 30.0 &&
        fcu.lPbState[FCU_PB_APPR] == 0 && st.lHoldActive == 0 && !HoldBeforeDest(rig.Planner().PrimaryFPLN)) {
      fcu.lPbState[FCU_PB_APPR] = 1;
      apprArmedLat = rwyLat;
      apprArmedLng = rwyLng;
    }
    // APPR armed for a runway the plan no longer lands on (a diversion's
    // arrival chosen since): off until the aircraft heads for the new one,
    // else its localizer is met square on, miles inside a capture
    const bool locMode = st.cLatMode == steerer_traits::kLatLocCapture || st.cLatMode == steerer_traits::kLatLocTrack;
    if (fcu.lPbState[FCU_PB_APPR] != 0 && !std::isnan(apprArmedLat) && !locMode &&
        (rwyLat != apprArmedLat || rwyLng != apprArmedLng)) {
      fcu.lPbState[FCU_PB_APPR] = 0;
      apprArmedLat = apprArmedLng = std::nan("");
      said += "APPR off: armed for another runway\n";
    }
    // the next flaps once the speed has come down to within 5 kt of the
    // target of the present ones (green dot, S, F, F, then the approach
    // speed) and stayed there 2 s: a target that has just changed (the
    // descent speed as the approach phase begins) is not yet the one to read;
    // and never past the next flaps' limit speed (a speed selected above it
    // holds the present flaps)
    const bool near = st.lPhase == PHASE_APPROACH && (flapsNear || !oneEngine) &&
                      man.lFlapsLever < (oneEngine || conf3 == 1 ? 3 : 4) && st.dSpdTarget > 0 &&
                      av.dCas <= st.dSpdTarget + 5.0 &&
                      av.dCas < modelav::VmaxFlaps(av.dAltitude, man.lFlapsLever + 1);
    flapsSettle = near ? flapsSettle + 1 : 0;
    if (flapsSettle >= kFlapsSettleCycles) {
      ++man.lFlapsLever;
      flapsSettle = 0;
    }
    // one engine far from the runway with flaps out (the trainee's, or an
    // approach begun far out): one step in once the speed is clear of the
    // next lever's VLS (the flaps' drag outweighs one engine's thrust)
    if (oneEngine && !flapsNear && man.lFlapsLever > 0 && st.lPhase >= PHASE_CLIMB &&
        st.lPhase <= PHASE_APPROACH &&
        av.dCas >= modelav::VlsFlaps(perf, av.dGrossWeight, man.lFlapsLever - 1) + kOneEngineFlapsInKt) {
      --man.lFlapsLever;
      flapsSettle = 0;
      std::snprintf(line, sizeof line, "one engine far out: flaps in to %d at %.0f kt", man.lFlapsLever, av.dCas);
      said += line + std::string("\n");
    } else if (oneEngine && !flapsNear && man.lFlapsLever >= 2 && st.lPhase >= PHASE_CLIMB &&
               st.lPhase <= PHASE_APPROACH && st.dSpdTarget > 0 && av.dCas < st.dSpdTarget - kMctUnderKt &&
               fcu.dSelAlt > av.dAltitude - kOneEngineDownFt / 2 &&
               av.dAltitude - kOneEngineDownFt > kApprAltFt + kOneEngineDownFt) {
      // (too slow there to take them in, the speed lagging: height traded
      // for it, the FCU altitude 2000 ft down and pulled)
      fcu.dSelAlt = std::floor((av.dAltitude - kOneEngineDownFt) / 1000.0) * 1000.0;
      fcu.lLastEvent = FCU_EVT_ALT_PULL;
      std::snprintf(line, sizeof line, "one engine far out with flaps %d at %.0f kt: ALT %.0f pulled",
                    man.lFlapsLever, av.dCas, fcu.dSelAlt);
      said += line + std::string("\n");
    }
  }
  // flaps up past 200 kt
  if (st.lPhase >= PHASE_TAKE_OFF && st.lPhase <= PHASE_CRUISE && av.dCas > 200 && man.lFlapsLever)
    man.lFlapsLever = 0;
  // the gear: up once climbing away (after the take-off or a go-around),
  // down on the approach with the flaps 2 or below 2000 ft; each once, so
  // that a lever moved meanwhile stays where it was put
  const bool airborne = av.lAcState == MODELAV_STATE_AIRBORNE;
  // (the landing check holds for one descent under kGearCheckFt: back above
  // it, an approach phase flown low far out and left climbing, the lever is
  // taken as it stands and checked again on the way down)
  if (gear == kGearChecked && av.dRadioAlt > kGearCheckFt) gear = man.lGearDown == 1 ? kGearLowered : kGearRaised;
  const bool onApproach =
      st.lPhase == PHASE_APPROACH && ((man.lFlapsLever >= 2 && !oneEngine) || av.dRadioAlt < kGearDownFt);
  // (in a go-around the gear comes up on one engine however it was put down)
  if (airborne && oneEngine && !onApproach &&
      (gear >= kGearLowered || (st.lPhase == PHASE_GO_AROUND && man.lGearDown != 0))) {
    // (one engine's thrust holds no level with the gear down far out)
    man.lGearDown = 0;
    gear = kGearRaised;
    said += "one engine: gear up\n";
  } else if (airborne && onApproach) {
    // (and once more at the landing check: a lever put up meanwhile)
    const int32_t now = av.dRadioAlt < kGearCheckFt ? kGearChecked : std::max(gear, kGearLowered);
    if (gear != now) man.lGearDown = 1;
    gear = now;
  } else if (airborne && av.dRadioAlt > kGearUpFt && av.dVertSpd > 0.0 &&
             (st.lPhase == PHASE_TAKE_OFF || st.lPhase == PHASE_CLIMB || st.lPhase == PHASE_GO_AROUND)) {
    if (gear != kGearRaised) man.lGearDown = 0;
    gear = kGearRaised;
  }
}

std::string Pilot::LandingConf3(FlightRig& rig) {
  Mcdu1 m{rig, {}};
  for (int32_t n = 0; n < 10 && !Pad(rig).empty(); ++n) rig.Keys(kMcdu1, "<CLR>");
  if (!m.Keys("<PERF>")) return m.failed;
  // (NEXT PHASE up to the approach's page)
  for (int32_t n = 0; n < 5 && rig.Line(kMcdu1, 1).find("APPR") == std::string::npos; ++n)
    if (rig.Line(kMcdu1, 2 * kRows + 1).find("PHASE>") == std::string::npos || !m.Keys("<6R>")) break;
  if (rig.Line(kMcdu1, 1).find("APPR") == std::string::npos) {
    m.Fail("PERF APPR not reached");
    return m.failed;
  }
  if (!m.Keys("<4R>")) return m.failed;
  std::string conf = rig.Line(kMcdu1, 9);
  while (!conf.empty() && conf.back() == ' ') conf.pop_back();
  if (!Pad(rig).empty() || conf.size() < 5 || conf.compare(conf.size() - 5, 5, "CONF3") != 0) {
    m.Fail("CONF3 not shown chosen");
    rig.Keys(kMcdu1, "<CLR HELD>");
    return m.failed;
  }
  return "";
}

bool Pilot::DestRunway(FlightRig& rig, double& lat, double& lng, double& course) {
  const BddRunway& r = rig.Planner().PrimaryFPLN.ProcRwy[1];
  if (r.szRwy[0] == '\0' || !std::isfinite(r.dLat) || !std::isfinite(r.dLong)) return false;
  lat = r.dLat;
  lng = r.dLong;
  course = TrueCourse(r, rig.Steerer().dMagVar);
  return std::isfinite(course);
}

bool Pilot::Vectoring(FlightRig& rig) {
  namespace tr = steerer_traits;
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  double lat = 0, lng = 0, course = 0;
  if (!vectors || av.lAcState != MODELAV_STATE_AIRBORNE || !DestRunway(rig, lat, lng, course)) return false;
  const uint8_t l = st.cLatMode, v = st.cVertMode;
  if (l == tr::kLatLocCapture || l == tr::kLatLocTrack || v == tr::kVertGsCapture || v == tr::kVertGsTrack ||
      v == tr::kVertFinal || v == tr::kVertFlare || v == tr::kVertLand || v == tr::kVertRollOut)
    return false;
  // (begun within kVectorNm, given up only well beyond it: a base point
  // near the edge would hand the aircraft back and forth to NAV)
  const OffsetNm at = NmFrom(av.dLatitude, av.dLongitude, lat, lng);
  const double d = std::hypot(at.north, at.east);
  if (d < kVectorNm) vectorsBegun = true;
  else if (d > kVectorNm + kVectorMarginNm) vectorsBegun = false;
  return vectorsAnyRange || vectorsBegun;
}

void Pilot::Vector(FlightRig& rig) {
  namespace tr = steerer_traits;
  if (!Vectoring(rig)) {
    vectorLeg = 0;
    vectorExtraNm = 0;
    return;
  }
  SFcu& fcu = rig.Fcu();
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  double lat = 0, lng = 0, course = 0;
  DestRunway(rig, lat, lng, course);
  const OffsetNm at = NmFrom(av.dLatitude, av.dLongitude, lat, lng);
  const double along = at.Along(course), right = at.Right(course);  // along < 0: short of the threshold
  const double side = right >= 0.0 ? 1.0 : -1.0;
  constexpr double kFtPerNm = 300.0;  // a descent the aircraft makes in any configuration
  constexpr double kInterceptNm = 2.0 * kBaseSideNm;  // base point to the final at 30 degrees
  const double toLose = std::max(0.0, av.dAltitude - kApprAltFt);
  // near the threshold on the vectors, an approach missed: the next one
  // begins farther out (counted once a pass)
  if (along > -kMissedNm && !vectorMissCounted) {
    ++vectorMisses;
    vectorMissCounted = true;
  } else if (along < -kGateNm) {
    vectorMissCounted = false;
  }
  // the localizer missed (or the glide slope from too high): out again
  if (vectorLeg == 1 && (along > -kMissedNm || toLose > kFtPerNm * std::max(0.0, -along - 6.0)))
    vectorLeg = 0;
  double want = course;  // the true heading wanted
  if (vectorLeg == 0) {
    const auto baseAt = [&](double extra, double& n, double& e) {
      const double a = -(kGateNm + kMissStepNm * vectorMisses + extra), r = side * kBaseSideNm;
      const double c = course * OffsetNm::kDegToRad;
      n = a * std::cos(c) - r * std::sin(c);
      e = a * std::sin(c) + r * std::cos(c);
    };
    double n = 0, e = 0;
    baseAt(0.0, n, e);
    // the height to lose by the gate sets how far out the base point lies
    const double path = std::hypot(n - at.north, e - at.east) + kInterceptNm;
    vectorExtraNm = std::max(vectorExtraNm, std::min(30.0, toLose / kFtPerNm - path));
    baseAt(vectorExtraNm, n, e);
    const double toBase = std::hypot(n - at.north, e - at.east);
    want = std::atan2(e - at.east, n - at.north) / OffsetNm::kDegToRad;
    // at the base point, or already placed on the final's side beyond the gate
    const bool placed = along < -(kGateNm + kMissStepNm * vectorMisses - 1.0) && std::fabs(right) < kBaseSideNm + 2.0 &&
                        toLose < kFtPerNm * (-along - 6.0 - kInterceptNm) &&
                        std::fabs(std::remainder(av.dHeading - course, 360.0)) < 100.0;
    if (toBase < 1.5 || placed) {
      vectorLeg = 1;
      vectorExtraNm = 0;
    }
  }
  if (vectorLeg == 1) {
    // 30 degrees onto the final course, less within half a mile of it
    want = course - side * std::min(30.0, 60.0 * std::fabs(right));
    if (fcu.lPbState[FCU_PB_APPR] == 0) fcu.lPbState[FCU_PB_APPR] = 1;
  }
  // the heading set on the knob (the window magnetic) and pulled
  double window = std::fmod(std::round(want - st.dMagVar), 360.0);
  if (window < 0.0) window += 360.0;
  // (HDG flown with LOC or NAV armed too: the window is what is flown)
  const bool inHdg = st.cLatMode == tr::kLatHdg;
  if (!inHdg || std::fabs(std::remainder(window - fcu.dSelHdg, 360.0)) >= 3.0) {
    fcu.lHdgTrkSel = 0;
    fcu.lTurnWord = std::remainder(want - av.dHeading, 360.0) < 0.0 ? 1 : 2;
    fcu.dSelHdg = window;
    if (!inHdg) {
      fcu.lLastEvent = FCU_EVT_HDG_PULL;
      return;
    }
  }
  // the approach altitude: pulled (a V/S down in the climb phase, which
  // offers no descent), or the descent to it begun from a level or a V/S
  if (vectorWait > 0) {
    --vectorWait;
    return;
  }
  const int32_t v = st.cVertMode;
  const bool level = v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt || v == tr::kVertVs ||
                     v == tr::kVertFpa || v == 0;
  const bool away = std::fabs(av.dAltitude - kApprAltFt) > 250.0;
  if (fcu.dSelAlt != kApprAltFt || (level && away)) {
    fcu.dSelAlt = kApprAltFt;
    if (av.dAltitude > kApprAltFt + 250.0 && st.lPhase == PHASE_CLIMB) {
      fcu.lHdgTrkSel = 0;
      fcu.dSelVs = kSelDescentFtMin;
      fcu.lLastEvent = FCU_EVT_VS_PULL;
    } else {
      fcu.lLastEvent = FCU_EVT_ALT_PULL;
    }
    vectorWait = kVectorWaitCycles;
  }
}

// The hold as the pilot counts it: passages over the fix (the entry's
// arrival, then one a lap), and the immediate exit asked after two laps.
bool Pilot::CountHold(FlightRig& rig) {
  const int ph = rig.Steerer().lHoldingPhase;
  if (prevHoldPhase == 5 && ph != 5) ++fixPassages;
  prevHoldPhase = ph;
  if (!exitAsked && fixPassages == 1 + kLapsBeforeExit) {
    exitResult = rig.Planner().Fields.Procs.ImmExitHold(1);
    exitAsked = true;
    return true;
  }
  return false;
}

}  // namespace closedloop
