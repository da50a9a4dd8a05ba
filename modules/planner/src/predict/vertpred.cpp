// The short-term vertical predictions of the primary plan, run on the cycle
// after each prediction run: up to six symbols for the ND (level-offs at the
// FCU altitude or at constraints, step points, descent-path intercepts, the
// speed limit and the deceleration), the PRED TO lines of PERF CLB and PERF
// DES, the distance and time to the top of descent, the last exit of the
// hold being flown, and the clock messages CLK IS TAKEOFF TIME and TIME TO
// EXIT. A computation whose divisor is 0 (a speed, a slope, a fuel per
// circuit) is skipped and keeps its last values.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "records/steerer_traits.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = 0.017453292519943295;
constexpr double kFtPerNm = 6076.12;
constexpr int32_t kMaxPoints = 6;
constexpr double kClbVsMin = 100.0;        // ft/min: a slower climb flies the gradient
constexpr double kDesVsMax = -100.0;       // ft/min: a slower descent flies the 3-degree path
constexpr double kLevel1DesVsMax = -1001.0;
constexpr double kDesPathDeg = -3.0;
constexpr double kLevelOffMin = 200.0;     // ft: closer to the FCU altitude, no level-off symbol
constexpr double kCrzMatch = 90.0;         // ft: the FCU altitude is the cruise level
constexpr double kNoTd = -1.0;             // PERF CRZ (T/D) time and distance: none in the plan
constexpr double kSelMargin = 10.0;        // ft
constexpr double kDevMin = 150.0;          // ft off the profile before an intercept shows
constexpr double kRadioMin = 400.0;        // ft
constexpr double kRecoveryVsKt = 7.40604201365345;  // 750 ft/min in kt
constexpr double kDecelRate = 0.5;
constexpr int32_t kWhite = 7, kAmber = 8;
constexpr int32_t kApprIls = 2;
constexpr int32_t kLegHoldKind = 12;       // LegKind of a speed-limited hold leg
constexpr int32_t kMaxRteForIntercept = 6; // lTypeRte beyond: missed approach
constexpr char kIdentSc[] = "(S/C)";
constexpr char kIdentSd[] = "(S/D)";

// The vertical modes of cVertMode the producers test, in the edition's own
// numbering: level (ALT, CRZ ALT, constraint ALT) and their captures, the
// selected rates and the approach modes.
namespace tr = steerer_traits;
// Altitude-constraint types of lTypeCAlt, each kind in two forms (1..3 and 4..6), 7 a window.
enum AltCstr : int32_t { CA_NONE = 0, CA_AT_OR_ABOVE = 1, CA_AT_OR_BELOW = 2, CA_AT = 3, CA_AT_OR_ABOVE_2 = 4,
                         CA_AT_OR_BELOW_2 = 5, CA_AT_2 = 6, CA_WINDOW = 7 };

// The integer part of a value read from another module, kept within int32.
int32_t Trunc(double d) {
  if (!(d > -2147483648.0)) return INT32_MIN;
  if (!(d < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(d);
}

struct Pos {
  double dLat = 0.0, dLong = 0.0;
};

// One run: the neighbours as they stand this cycle and the table being filled.
class Run {
 public:
  explicit Run(Context& c)
      : c_(c), rec_(*c.pRec), p_(c.pRec->PrimaryFPLN), s_(*c.pSteerer), a_(*c.pModelAv), f_(*c.pFcu),
        k_(*c.pCompute), st_(c.pred) {
    n_ = p_.lNbL < 0 ? 0 : (p_.lNbL > pt::kMaxElements ? pt::kMaxElements : p_.lNbL);
    for (int32_t i = 0; i < n_; ++i)
      if (!p_.L[i]) n_ = i;  // a list is never read past its first hole
    now_ = NowMinutes();
  }

  void Exec();

 private:
  // ---- plan terms
  EleFpln& L(int32_t i) { return *p_.L[i]; }
  bool Is(int32_t i, int32_t lType) { return L(i).lType == lType; }
  int32_t ToIndex() {
    for (int32_t i = 1; i < n_; ++i)
      if (!Is(i, pt::kPseudo)) return i;
    return -1;
  }
  Pos Own(int32_t i) { return {L(i).dLat, L(i).dLong}; }
  Pos Symbol(int32_t i) {
    const EleFpln& e = L(i);
    return e.lAltPosValid == 1 ? Pos{e.dAltPosLat, e.dAltPosLong} : Pos{e.dLat, e.dLong};
  }
  int32_t FirstConstrained() {
    for (int32_t i = 1; i < n_; ++i)
      if (L(i).lType < pt::kOrigin && L(i).lTypeCAlt != CA_NONE) return i;
    return -1;
  }
  int32_t FindPseudo(const char* szIdent) {
    for (int32_t i = 1; i < n_; ++i)
      if (IsPseudoNamed(p_.L[i], szIdent)) return i;
    return -1;
  }
  Pos At(Pos from, double dBrg, double dDist) {
    Pos r;
    k_.CalcPointAtBrgDist(from.dLat, from.dLong, dBrg, dDist, &r.dLat, &r.dLong);
    return r;
  }
  // The point rem NM before the TO element on the active leg.
  Pos Back(int32_t to, double rem) { return At(Symbol(to), L(0).dLegCrs + 180.0, rem); }
  Pos Aircraft() { return {a_.dLatitude, a_.dLongitude}; }

  // ---- the table
  bool More() const { return st_.lNbVertPoints < kMaxPoints; }
  int32_t Result() const { return More() ? 1 : 0; }
  void Add(int32_t lKind, Pos at, int32_t lElt, double dDist) {
    if (!More()) return;
    VertPredRecord& v = rec_.VertPred[st_.lNbVertPoints++];
    v.dLat = at.dLat;
    v.dLong = at.dLong;
    v.lKind = lKind;
    v.lElt = lElt;
    v.dDist = dDist;
  }

  // ---- slopes, ft per NM; 0 when they cannot be computed
  double ClbSlope() {
    if (a_.dVertSpd > kClbVsMin && !SteererVertModeIgnoresMeasured(s_.cVertMode))
      return a_.dGroundSpeed > 0.0 ? a_.dVertSpd / a_.dGroundSpeed * 60.0 : 0.0;
    if (!a_.GetClbGradient) return 0.0;
    return std::sin(a_.GetClbGradient(a_.dPressAlt, a_.dGrossWeight) * kRadPerDeg) * kFtPerNm;
  }
  double DesSlope(bool bLevel1) {
    const bool bMeasured = bLevel1 ? a_.dVertSpd <= kLevel1DesVsMax && s_.cVertMode != tr::kVertAltCapture &&
                                         s_.cVertMode != tr::kVertCstrCapture
                                   : a_.dVertSpd < kDesVsMax && !SteererVertModeIgnoresMeasured(s_.cVertMode);
    if (bMeasured) return a_.dGroundSpeed > 0.0 ? a_.dVertSpd / a_.dGroundSpeed * 60.0 : 0.0;
    return std::tan(kDesPathDeg * kRadPerDeg) * kFtPerNm;
  }
  // A level-off distance to dTarget ft, NM; false when the slope cannot give one.
  bool LevelDist(double dTarget, double dSlope, double& d) {
    if (dSlope == 0.0 || !std::isfinite(dSlope)) return false;
    d = (dTarget - a_.dAltitude) / dSlope;
    return std::isfinite(d);
  }

  // ---- producers (1 continue, 0 the table is full)
  int32_t Level1Clb();
  int32_t Level1Des();
  int32_t ClbCstrPoint();
  int32_t DesCstrPoint(bool bLevelOff);
  int32_t LevelOffClb(int32_t lvl);
  int32_t LevelOffDes();
  int32_t LevelOffSel();
  int32_t StepPoints(const char* szIdent, int32_t lKind);
  int32_t DesIntercept(bool bMan);
  int32_t LimPoint();
  int32_t LimPointSel();
  void SpeedChangePoint();
  bool NoLevelOff();
  // A descent the pilot selected (open, V/S, FPA, expedite): the aircraft
  // flies it away from the planned profile.
  bool SelectedDescent() const {
    const uint8_t m = s_.cVertMode;
    return m == tr::kVertOpenDes || m == tr::kVertVs || m == tr::kVertFpa || m == tr::kVertExpDes;
  }
  // ---- the other results
  void DistToTd();
  void PredToClb();
  void PredToDes();
  void HoldExit();
  void TakeOffClock();
  double DistToDesCstr(int32_t from, Pos at);

  Context& c_;
  SPlanner& rec_;
  FPLN& p_;
  const SSteerer& s_;
  const SModelAv& a_;
  const SFcu& f_;
  const SCompute& k_;
  PredState& st_;
  int32_t n_ = 0;
  double now_ = 0.0;
};

void Run::TakeOffClock() {
  const int32_t minute = c_.pHost->lSecOfDay / 60;
  if (p_.dTakeOffTime >= 0.0 && Trunc(p_.dTakeOffTime) == minute) {
    p_.dTakeOffTime = -1.0;
    rec_.Fields.Pages.lClockIsTakeOff = 1;
    PostMessage(MCDU_MSG_CLK_IS_TAKEOFF_TIME, kWhite);
  }
}

// The distance and time to "(T/D)" along the plan: in flight from the
// aircraft, whose distance to go runs to the TO past the pseudo waypoints
// before it, so the way to the first of them is that distance less their
// legs. A plan without "(T/D)" (passed, or none) shows none: -1 in both.
void Run::DistToTd() {
  double dist = 0.0;
  int32_t i = 0;
  if (s_.lPhase > PHASE_PREFLIGHT) {
    i = 1;
    if (n_ > 1 && IsPseudoNamed(p_.L[1], kIdentTd)) {
      p_.dCrzTime = L(1).dPredTime;
      p_.dCrzDist = k_.CalcDistance(a_.dLatitude, a_.dLongitude, L(1).dLat, L(1).dLong);
      return;
    }
    dist = s_.dDistToGo;
    for (int32_t k = 1; k < n_ && Is(k, pt::kPseudo); ++k) dist -= L(k).dLegDist;
    dist = std::fmax(dist, 0.0);
  }
  for (; i < n_; ++i) {
    if (IsPseudoNamed(p_.L[i], kIdentTd)) {
      p_.dCrzTime = L(i).dPredTime;
      p_.dCrzDist = dist;
      return;
    }
    dist += L(i).dLegDist;
  }
  p_.dCrzTime = p_.dCrzDist = kNoTd;
}

// PERF CLB PRED TO: [0] time and [1] distance along the profile, [2] and [3]
// on the EXPEDITE path. The profile is the one F-PLN shows: from the
// aircraft through every element ahead, the climb points before the TO
// included, to the crossing of the level. A climb that tops out below the
// level gives no crossing: [0] and [1] are then kPredToNone and the page
// shows nothing.
void Run::PredToClb() {
  const double target = p_.lClbPredTo * 100.0;
  const double diff = target - a_.dAltitude;
  if (diff <= 0.0 || p_.lCrzFl * 100.0 < target) return;
  const int32_t to = ToIndex();
  if (p_.lPredValid == 1 && to > 0) {
    // the distance to the first element ahead: the TO's less the legs of
    // the climb points between
    double ahead = s_.dDistToGo;
    for (int32_t i = 1; i < to; ++i) ahead -= L(i).dLegDist;
    double leg = std::fmax(ahead, 0.0);  // from the last point to element k
    double dist = leg, alt = a_.dAltitude, time = now_;
    bool bSet = false;
    for (int32_t k = 1; k < n_; ++k) {
      if (Is(k, pt::kDisco)) continue;
      const EleFpln& e = L(k);
      if (e.dPredAlt >= target) {
        // the level lies on the leg that ends at k
        const double r = e.dPredAlt > alt ? (target - alt) / (e.dPredAlt - alt) : 1.0;
        dist += (r - 1.0) * leg;
        time += r * (e.dPredTime - time);
        bSet = true;
        break;
      }
      // past the climb below the level: it tops out short of it
      if (e.lLegWord != PROF_CLIMB) break;
      alt = e.dPredAlt;
      time = e.dPredTime;
      leg = e.dLegDist;
      dist += leg;
    }
    p_.dClbPred[0] = bSet ? time : pt::kPredToNone;
    p_.dClbPred[1] = bSet ? dist : pt::kPredToNone;
  }
  const double exp = diff / std::tan(pt::kVertExpClbDeg * kRadPerDeg) / kFtPerNm;
  const double gd = p_.dToSpd[2];  // green dot
  if (gd > 0.0) {
    p_.dClbPred[3] = exp;
    p_.dClbPred[2] = now_ + exp * 60.0 / gd;
  }
}

// PERF DES PRED TO, the same four values.
void Run::PredToDes() {
  // the destination's elevation: its element's altitude
  double elev = -1.0;
  for (int32_t i = 1; i < n_; ++i)
    if (Is(i, pt::kDest)) {
      elev = L(i).dPredAlt;
      break;
    }
  const double target = std::fmax(p_.lDesPredTo * 100.0, elev);
  const double diff = a_.dAltitude - target;
  if (diff <= 0.0) return;
  const double tanExp = std::tan(-pt::kVertExpDesDeg * kRadPerDeg);
  if (p_.lPredValid == 1 && SelectedDescent()) {
    // off the planned profile: from the aircraft down the descent it flies,
    // as the ND's level-off symbol of a selected descent
    double d = 0.0;
    if (a_.dGroundSpeed > 0.0 && LevelDist(target, DesSlope(false), d) && d >= 0.0) {
      p_.dDesPred[0] = now_ + d / a_.dGroundSpeed * 60.0;
      p_.dDesPred[1] = d;
    }
  } else if (p_.lPredValid == 1) {
    double dist = 0.0, time = 0.0;
    bool bSet = false;
    int32_t k = 1;
    if (n_ > 2 && a_.dGroundSpeed > 0.0) {
      // from the aircraft, as the climb line: the page shows both from it.
      // The walk starts at element 1: STEERER's distance to go runs to the
      // TO, past the pseudo waypoints before it, whose legs the walk adds.
      const int32_t to = ToIndex();
      double ahead = s_.dDistToGo;
      for (int32_t i = 1; i < to; ++i) ahead -= L(i).dLegDist;
      dist = std::fmax(ahead, 0.0);
      time = now_ + dist / a_.dGroundSpeed * 60.0;
      while (k + 1 < n_ && L(k + 1).dPredAlt > target) {
        if (!Is(k, pt::kDisco)) {
          dist += L(k).dLegDist;
          time = L(k + 1).dPredTime;
        }
        ++k;
      }
    }
    if (n_ > 2 && a_.dGroundSpeed > 0.0 && k + 1 < n_) {
      const double angle = L(k + 1).dPathAngle != 0.0 ? -L(k + 1).dPathAngle : -kDesPathDeg;
      const double tanA = std::tan(angle * kRadPerDeg);
      const int32_t sIdx = (L(k + 1).lType >= pt::kDisco && k + 2 < n_) ? k + 2 : k + 1;
      const double spd = L(sIdx).dPredSpd;
      if (tanA > 0.0 && spd > 0.0) {
        const double p = (L(k).dPredAlt - target) / tanA / kFtPerNm;
        dist += p;
        time += p / spd * 60.0;
        bSet = true;
      }
    } else {
      const double man = rec_.Fields.Pages.Plan[0].dPerfShown[1];  // managed descent speed
      if (man > 0.0) {
        dist = std::fabs(diff / tanExp) / kFtPerNm;
        time = now_ + dist * 60.0 / man;
        bSet = true;
      }
    }
    if (bSet) {
      p_.dDesPred[0] = time;
      p_.dDesPred[1] = dist;
    }
  }
  const double gd = p_.dToSpd[2];
  if (gd > 0.0) {
    p_.dDesPred[3] = std::fabs(diff / tanExp) / kFtPerNm;
    p_.dDesPred[2] = now_ + p_.dDesPred[3] * 60.0 / gd;
  }
}

// The last exit of the hold: as many full circuits as the extra fuel allows.
// TIME TO EXIT is due when less than one turn (minutes) separates the exit
// from the end of the circuit being flown, and at the latest when no full
// circuit remains.
void Run::HoldExit() {
  const double v = s_.dSpdTarget;
  if (v <= 0.0 || !a_.GetFuelRate) return;
  const double turnH = 2.0 * kPi * s_.dHoldTurnRadius / v;
  const double circuitH = 2.0 * s_.dHoldLegDist / v + turnH;
  const double ff =
      a_.GetFuelRate(Trunc(a_.dPressAlt * 0.01), s_.lPhase, Trunc(a_.dGrossWeight), Trunc(a_.dMach * 100.0));
  const double f = ff * circuitH * 0.06;  // t per circuit
  if (!(f > 0.0) || !std::isfinite(f)) return;
  const double n = p_.dExtraFuel > 0.0 ? std::floor(p_.dExtraFuel / f) : 0.0;
  const double exitTime = now_ + n * circuitH * 60.0;
  rec_.Fields.Pages.dHoldShown[0] = exitTime;
  rec_.Fields.Pages.dHoldShown[1] = a_.dFob - n * f;
  const bool bDue = n == 0.0 || exitTime - s_.dHoldLapEndMin < turnH * 60.0;
  if (!bDue) {
    st_.lTimeToExitPosted = 0;
  } else if (st_.lTimeToExitPosted == 0) {
    PostMessage(MCDU_MSG_TIME_TO_EXIT, kAmber);
    st_.lTimeToExitPosted = 1;
  }
}

int32_t Run::Level1Clb() {
  int32_t e = -1;
  for (int32_t i = 1; i < n_ && e < 0; ++i) {
    if (Is(i, pt::kDest)) return 1;
    if (L(i).lType < pt::kOrigin && L(i).lTypeCAlt != CA_NONE) e = i;
  }
  if (f_.dSelAlt <= p_.dClbAltCstr || e < 0) return 1;
  EleFpln& w = L(e);
  switch (w.lTypeCAlt) {
    case CA_AT_OR_ABOVE:
    case CA_AT_OR_ABOVE_2:
      return 1;
    case CA_AT_OR_BELOW: case CA_AT: case CA_AT_OR_BELOW_2: case CA_AT_2: case CA_WINDOW:
      if (w.lAltCstr1 > w.dPredAlt) return 1;
      break;
    default:
      Fmgs00DebugBreak(fmgs::kModPlanner, "ComputeLevel1Clb with SPlanner.PrimaryFPLN.L[iInd].pW->lTypeCAlt = %d",
                       w.lTypeCAlt);
      w.lTypeCAlt = CA_NONE;
      return 1;
  }
  if (s_.cVertMode == tr::kVertAlt) return 1;
  if (s_.cVertMode == tr::kVertCstrAlt) {
    st_.lClbLevelOff = 1;
    return 1;
  }
  double d = 0.0;
  const double slope = ClbSlope();
  if (slope <= 0.0 || !LevelDist(p_.dClbAltCstr, slope, d)) return 1;
  const int32_t to = ToIndex();
  if (d < s_.dDistToGo && to > 0) {
    Add(VP_CLB_CSTR_LEVEL, Back(to, s_.dDistToGo - d), 0, d);
  } else if (n_ > 1) {
    double r = d - s_.dDistToGo;
    int32_t j = 1;
    while (j < n_ - 1 && r > L(j).dLegDist) r -= L(j++).dLegDist;
    Add(VP_CLB_CSTR_LEVEL, At(Symbol(j), L(j).dLegCrs, r), j, r);
  }
  st_.lClbLevelOff = 1;
  return Result();
}

int32_t Run::Level1Des() {
  const bool bGo = p_.lDesAltCstr == CA_AT_OR_BELOW_2 ? f_.dSelAlt > p_.dDesAltCstr : f_.dSelAlt < p_.dDesAltCstr;
  if (!bGo || s_.cVertMode == tr::kVertAlt) return 1;
  if (s_.cVertMode == tr::kVertCstrAlt) {
    st_.lDesLevelOff = 1;
    return 1;
  }
  double d = 0.0;
  const double slope = DesSlope(true);
  const int32_t to = ToIndex();
  if (slope >= 0.0 || !LevelDist(p_.dDesAltCstr, slope, d) || to < 0) return 1;
  if (d < s_.dDistToGo) {
    const double rem = s_.dDistToGo - d;
    Add(VP_DES_CSTR_LEVEL, Back(to, rem), 0, rem);
    st_.lDesLevelOff = 1;
  } else {
    double r = d - s_.dDistToGo;
    int32_t j = to;
    while (j < n_ && r > L(j).dLegDist) r -= L(j++).dLegDist;
    if (j < n_ - 1) {
      Add(VP_DES_CSTR_LEVEL, At(Symbol(j), L(j).dLegCrs, r), j, r);
      st_.lDesLevelOff = 1;
    }
  }
  return Result();
}

int32_t Run::ClbCstrPoint() {
  const int32_t e = FirstConstrained();
  if (e < 0) return 1;
  VertPredRecord& v = rec_.VertPred[st_.lNbVertPoints < kMaxPoints ? st_.lNbVertPoints : 0];
  const double keep = v.dDist;  // this symbol's distance is left as it was
  Add(VP_CLB_CSTR_ELT, Symbol(e), -1, keep);
  return Result();
}

int32_t Run::DesCstrPoint(bool bLevelOff) {
  if (bLevelOff) {
    const int32_t e = FirstConstrained();
    if (e >= 0) Add(VP_DES_CSTR_ELT, Symbol(e), e, 0.0);
    return Result();
  }
  int32_t dest = -1;
  for (int32_t i = 1; i < n_; ++i) {
    if (L(i).lType >= pt::kEndFpln) return 1;
    if (Is(i, pt::kDest)) {
      dest = i;
      break;
    }
  }
  if (dest < 0) return 1;
  int32_t e = -1;
  if (p_.lTypeAppr[0] == kApprIls) {
    for (int32_t i = dest - 1; i >= 0; --i) {
      if (L(i).lType >= pt::kOrigin) continue;
      e = i;
      if (L(i).lAngleValid != 1 || L(i).dPathAngle >= 0.0) break;
    }
  } else {
    for (int32_t i = dest - 1; i >= 1 && e < 0; --i)
      if (L(i).lType < pt::kOrigin && L(i).cApprFixCode == 'I') e = i;
  }
  if (e >= 1) Add(f_.lPbState[FCU_PB_APPR] == 1 ? VP_DES_CSTR_ELT : VP_DES_START, Own(e), -1, 0.0);
  return Result();
}

// No level-off symbol close to the FCU altitude or in the modes that do not level off.
bool Run::NoLevelOff() {
  return std::fabs(a_.dAltitude - f_.dSelAlt) < kLevelOffMin || s_.cVertMode == tr::kVertAlt ||
         s_.cVertMode == tr::kVertCrzAlt || (s_.cVertMode == tr::kVertVs && f_.dSelVs == 0.0) ||
         (s_.cVertMode == tr::kVertFpa && f_.dSelFpa == 0.0);
}

int32_t Run::LevelOffClb(int32_t lvl) {
  if (NoLevelOff()) return 1;
  if (std::fabs(p_.lCrzFl * 100.0 - f_.dSelAlt) < kCrzMatch) {
    const int32_t tc = p_.lPredValid == 1 ? FindPseudo(kIdentTc) : -1;
    if (tc >= 1) Add(VP_CLB_FCU_LEVEL, Symbol(tc), tc, 0.0);
    return Result();
  }
  double d = 0.0;
  const double slope = ClbSlope();
  if (slope <= 0.0 || !LevelDist(f_.dSelAlt, slope, d)) return 1;
  int32_t j = -1;
  double r = 0.0;
  if (lvl == 0) {
    const int32_t to = ToIndex();
    if (to < 0) return 1;
    if (d < s_.dDistToGo) {
      if (Is(to, pt::kHold)) {
        Add(VP_CLB_FCU_LEVEL, Symbol(0), -1, 0.0);
      } else {
        const double rem = s_.dDistToGo - d;
        Add(VP_CLB_FCU_LEVEL, Back(to, rem), 0, rem);
      }
      return Result();
    }
    for (j = 1; j < n_ && (Is(j, pt::kPseudo) || Is(j, pt::kIntercept)); ++j) {
    }
    r = d - s_.dDistToGo;
  } else {
    for (j = 1; j < n_ && L(j).lTypeCAlt == CA_NONE; ++j) {
    }
    r = d;
  }
  while (j < n_ && L(j).dLegDist < r) r -= L(j++).dLegDist;
  if (j >= n_) return 1;
  if (pt::kVertLevelOffClbDisco && j > 0 && j + 2 < n_ && Is(j + 1, pt::kDisco)) {
    Add(VP_CLB_FCU_LEVEL, Symbol(j + 2), j + 2, 0.0);
    return Result();
  }
  double brg = L(j).dLegCrs;
  if (Is(j, pt::kHold) && j + 1 < n_) brg = L(j + 1).dLegCrs;
  else if (j + 2 < n_ && Is(j + 1, pt::kHold)) brg = L(j + 2).dLegCrs;
  Add(VP_CLB_FCU_LEVEL, At(Symbol(j), brg, r), j, r);
  return Result();
}

int32_t Run::LevelOffDes() {
  if (NoLevelOff()) return 1;
  double d = 0.0;
  const double slope = DesSlope(false);
  if (slope >= 0.0 || !LevelDist(f_.dSelAlt, slope, d)) return 1;
  if (p_.dDistDest < d) return 1;
  const int32_t to = ToIndex();
  if (to < 0) return 1;
  if (d < s_.dDistToGo) {
    const double rem = s_.dDistToGo - d;
    Add(VP_DES_FCU_LEVEL, Back(to, rem), 0, rem);
    return Result();
  }
  int32_t j = 1;
  while (j < n_ && L(j).lType >= pt::kPseudo) ++j;
  double r = d - s_.dDistToGo;
  while (j < n_ && r > L(j).dLegDist) r -= L(j++).dLegDist;
  if (j >= n_) return 1;
  if (j + 2 < n_ && Is(j + 1, pt::kDisco)) Add(VP_DES_FCU_LEVEL, Symbol(j + 2), j, r);
  else Add(VP_DES_FCU_LEVEL, At(Symbol(j), L(j).dLegCrs, r), j, r);
  return Result();
}

int32_t Run::LevelOffSel() {
  int32_t kind = VP_NONE;
  double slope = 0.0;
  if (s_.lPhase == PHASE_CLIMB && f_.dSelAlt - kSelMargin > a_.dAltitude) {
    kind = VP_CLB_SEL_LEVEL;
    slope = ClbSlope();
    if (slope <= 0.0) return 1;
  } else if (s_.lPhase == PHASE_DESCENT && f_.dSelAlt + kSelMargin < a_.dAltitude) {
    kind = VP_DES_SEL_LEVEL;
    slope = DesSlope(false);
    if (slope >= 0.0) return 1;
  } else {
    return 1;
  }
  double d = 0.0;
  if (!LevelDist(f_.dSelAlt, slope, d)) return 1;
  Add(kind, At(Aircraft(), a_.dTrack, d), -1, d);
  return Result();
}

int32_t Run::StepPoints(const char* szIdent, int32_t lKind) {
  for (int32_t i = 1; i < n_ && !Is(i, pt::kDest); ++i) {
    if (!IsPseudoNamed(p_.L[i], szIdent)) continue;
    Add(lKind, Symbol(i), -1, 0.0);
    if (!More()) return 0;
  }
  return 1;
}

int32_t Run::LimPoint() {
  const int32_t lim = FindPseudo(kIdentLim);
  const bool bClb = p_.lClbSpdLimOn == 1 && s_.lPhase <= PHASE_CRUISE && p_.lClbSpdLimAlt > a_.dAltitude &&
                    f_.dSelAlt >= p_.lClbSpdLimAlt;
  const bool bDes = p_.lDesSpdLimOn == 1 && s_.lPhase >= PHASE_DESCENT && p_.lDesSpdLimAlt < a_.dAltitude &&
                    f_.dSelAlt <= p_.lDesSpdLimAlt;
  if (lim < 0) return 1;
  if (bClb) {
    Add(VP_SPD_LIMIT, Symbol(lim), lim, 0.0);
    if (!More()) return 0;
  }
  if (bDes) Add(VP_SPD_LIMIT, Symbol(lim), lim, 0.0);
  return Result();
}

int32_t Run::LimPointSel() {
  double lim = 0.0, slope = 0.0;
  if (s_.lPhase == PHASE_CLIMB && p_.lClbSpdLimOn == 1 && p_.lClbSpdLimAlt > a_.dAltitude &&
      f_.dSelAlt > p_.lClbSpdLimAlt) {
    lim = p_.lClbSpdLimAlt;
    slope = ClbSlope();
    if (slope <= 0.0) return 1;
  } else if (s_.lPhase == PHASE_DESCENT && p_.lDesSpdLimOn == 1 && p_.lDesSpdLimAlt < a_.dAltitude &&
             f_.dSelAlt < p_.lDesSpdLimAlt) {
    lim = p_.lDesSpdLimAlt;
    slope = DesSlope(false);
    if (slope >= 0.0) return 1;
  } else {
    return 1;
  }
  double d = 0.0;
  if (!LevelDist(lim, slope, d)) return 1;
  Add(VP_SPD_LIMIT, At(Aircraft(), a_.dTrack, d), -1, d);
  return Result();
}

void Run::SpeedChangePoint() {
  int32_t s = -1;
  for (int32_t i = 0; i < n_ && s < 0; ++i)
    if (Is(i, pt::kDest) || Is(i, pt::kHold) || Is(i, pt::kEndFpln) || L(i).lLegKind == kLegHoldKind) s = i;
  if (s < 0) return;
  if (s_.lHoldActive == 0 && (Is(s, pt::kHold) || L(s).lLegKind == kLegHoldKind)) {
    const bool bHold = Is(s, pt::kHold);
    double v = 0.0;
    if (bHold) v = L(s).dPredSpd;
    else if (L(s).dSpdCstr > 0.0) v = L(s).dSpdCstr;
    else if (s + 1 < n_ && L(s + 1).dSpdCstr > 0.0) v = L(s + 1).dSpdCstr;
    else return;
    if (s > 0 && L(s - 1).dPredSpd > v) {
      const double dd = k_.CalcDecelDist(v, L(s - 1).dPredSpd, kDecelRate);
      if (bHold) --s;
      double acc = 0.0;
      int32_t j = s;
      if (dd > 0.0) {
        for (j = s - 1; j > 0 && acc + L(j).dLegDist < dd; --j) acc += L(j).dLegDist;
        if (j < 0) j = 0;
        else acc += L(j).dLegDist;
      }
      double r = acc - dd;
      if (j == 0 && s_.dDistToGo + r < L(0).dLegDist) r = L(0).dLegDist - s_.dDistToGo;
      const int32_t at = st_.lNbVertPoints;
      Add(VP_DECEL, At(Own(j), L(j).dLegCrs, r), j, j == 0 ? acc - r : r);
      if (at < kMaxPoints) rec_.VertPred[at].dSpd = v;
      if (!More()) return;
    }
  }
  if (s_.lHoldExit == 1 && s_.lPhase != PHASE_APPROACH && n_ > 2) {
    const int32_t at = st_.lNbVertPoints;
    Add(VP_HOLD_EXIT, Own(2), 2, 0.0);
    if (at < kMaxPoints) rec_.VertPred[at].dSpd = L(2).dPredSpd;
  }
}

// The distance from a point through the plan from index from on to the first
// at-or-below or at descent constraint, before the destination.
double Run::DistToDesCstr(int32_t from, Pos at) {
  if (from >= n_) return 0.0;
  double sum = k_.CalcDistance(at.dLat, at.dLong, L(from).dLat, L(from).dLong);
  for (int32_t i = from; i < n_ && !Is(i, pt::kDest); ++i) {
    if (L(i).lType >= pt::kHold) continue;
    if (L(i).lTypeCAlt == CA_AT_OR_BELOW_2 || L(i).lTypeCAlt == CA_AT_2) break;
    sum += L(i).dLegDist;
  }
  return sum;
}

int32_t Run::DesIntercept(bool bMan) {
  const uint8_t m = s_.cVertMode;
  if (std::fabs(s_.dVertDev) <= kDevMin || p_.lPredValid == 0 || m == tr::kVertAlt || m == tr::kVertAltCapture ||
      m == tr::kVertGsCapture || m == tr::kVertGsTrack || m == tr::kVertFinal)
    return 1;
  const int32_t k = ToIndex();
  if (k < 0) return 1;
  const int32_t kind = bMan ? VP_DES_INTERCEPT_MAN : VP_DES_INTERCEPT;
  const double D = s_.dDistToGo, A = a_.dAltitude;
  const bool bBelow = s_.dVertDev < 0.0;
  double g = a_.dFpa * kRadPerDeg;
  if (bMan && !bBelow) {
    // a 750 ft/min descent steepened: no angle below that speed
    if (!(a_.dTas >= kRecoveryVsKt)) return 1;
    g = std::asin(-kRecoveryVsKt / a_.dTas) - pt::kVertSteepenDeg * kRadPerDeg;
  }
  auto t = [&](int32_t i) { return L(i).dPathAngle * kRadPerDeg; };
  auto q = [&](int32_t i, double& out) {
    const double tn = std::tan(t(i) - g);
    if (tn == 0.0) return false;
    out = std::cos(g) / tn + std::sin(-g);
    return std::isfinite(out);
  };
  double h = A + std::tan(g) * D * kFtPerNm;
  bool bPlaced = false;
  Pos at;
  int32_t lElt = 0, jAt = k;
  if (bBelow ? h >= L(k).dPredAlt : h <= L(k).dPredAlt) {
    const double p = L(k).dPredAlt + std::tan(-t(k)) * D * kFtPerNm;
    double rem = 0.0;
    if (bBelow) {
      // the crossing of the two straight paths: the gap at the aircraft over
      // the gap it closes by the TO element
      const double closed = (A - p) - (h - L(k).dPredAlt);
      if (closed == 0.0) return 1;
      rem = D - std::fabs((A - p) / closed * D);
    } else {
      double qk = 0.0;
      if (!q(k, qk)) return 1;
      rem = D - std::fabs((A - p) * qk * std::cos(g) / kFtPerNm);
    }
    at = At(Own(k), L(0).dLegCrs + 180.0, rem);
    Add(kind, at, 0, rem);
    bPlaced = true;
  } else {
    int32_t prev = k;
    for (;;) {
      if (prev + 1 >= n_ || Is(prev + 1, pt::kDest)) break;
      int32_t j = prev + 1;
      while (j < n_ && L(j).lType >= pt::kDisco) ++j;
      if (j >= n_ || L(j).lTypeRte > kMaxRteForIntercept) return 1;
      const double leg = L(prev).dLegDist;
      const double angle = (bMan && bBelow && L(j).lLegWord >= PROF_DESCENT) ? t(j) * 0.5 : g;
      const double h2 = h + std::tan(angle) * leg * kFtPerNm;
      if (bBelow ? h2 < L(j).dPredAlt : h2 > L(j).dPredAlt) {
        h = h2;
        prev = j;
        continue;
      }
      double rem = 0.0;
      if (bBelow) {
        const double p = L(j).dPredAlt + std::tan(-t(j)) * leg * kFtPerNm;
        const double closed = (h - p) - (h2 - L(j).dPredAlt);
        if (closed == 0.0) return 1;
        rem = leg - std::fabs((h - p) / closed * leg);
      } else {
        double qj = 0.0;
        if (!q(j, qj)) return 1;
        rem = leg - std::fabs((h - L(prev).dPredAlt) * qj * std::cos(g) / kFtPerNm);
      }
      at = At(Own(j), L(prev).dLegCrs + 180.0, rem);
      lElt = j;
      jAt = j;
      Add(kind, at, j, rem);
      bPlaced = true;
      break;
    }
  }
  if (bPlaced && bMan && !bBelow &&
      (p_.lDesAltCstr == CA_AT_OR_BELOW_2 || p_.lDesAltCstr == CA_AT_2)) {
    if (lElt == 0) rec_.dVertPredDist = DistToDesCstr(k, at);
    else if (L(jAt).lTypeCAlt == p_.lDesAltCstr) rec_.dVertPredDist = 0.0;
    else rec_.dVertPredDist = DistToDesCstr(jAt + 1, at);
  }
  if (!More()) return 0;
  if (!bMan && s_.dVertTarget == 0.0 && (m == tr::kVertVs || m == tr::kVertFpa) && st_.lNbVertPoints > 0) {
    const VertPredRecord& last = rec_.VertPred[st_.lNbVertPoints - 1];
    if (last.lKind == VP_DES_INTERCEPT) Add(VP_DES_START, Pos{last.dLat, last.dLong}, last.lElt, 0.0);
  }
  return Result();
}

void Run::Exec() {
  const int32_t phase = s_.lPhase;
  // 1. the top of descent
  if (pt::kVertTdEveryRun || (p_.lPredValid == 1 && phase <= PHASE_CRUISE)) DistToTd();
  // 2. a new table
  for (VertPredRecord& v : rec_.VertPred) v.lKind = VP_NONE;
  st_.lNbVertPoints = 0;
  st_.lClbLevelOff = st_.lDesLevelOff = 0;
  rec_.dVertPredDist = DBL_MAX;
  // 3. step points
  if (pt::kVertStepPoints && p_.Steps.lStepCount >= 1) {
    if (!StepPoints(kIdentSc, VP_STEP_CLIMB)) return;
    if (!StepPoints(kIdentSd, VP_DES_START)) return;
  }
#ifdef FMGS_EDITION_A320
  // the plan's pending step climb and descent, in managed cruise
  if (phase == PHASE_CRUISE && SteererLatArm(s_) == kSteererManaged) {
    if (p_.lStepClbPending == 1 && !SaveStepClbPoint()) return;
    if (p_.lStepDesPending == 1 && !SaveStepDesPoint()) return;
  }
#endif
  // 4, 5. before take-off only the clock; nothing without predictions
  if (phase <= PHASE_PREFLIGHT) return TakeOffClock();
  if (p_.lPredValid == 0) return;
  // 6, 7. PRED TO and the hold exit
  if (phase == PHASE_TAKE_OFF || phase == PHASE_CLIMB) PredToClb();
  else if (phase == PHASE_DESCENT) PredToDes();
  if (s_.lHoldActive == 1) HoldExit();
  const bool bLatManaged = s_.lLatManaged == kSteererManaged;
  const bool bClbPhase = phase == PHASE_TAKE_OFF || phase == PHASE_CLIMB;
  // 8. level-offs at constraints
  if (s_.lLatManaged != 0 && SteererLatArm(s_) == kSteererManaged) {
    if (bClbPhase && p_.lClbAltCstr != 0) {
      if (!Level1Clb()) return;
    } else if (phase == PHASE_DESCENT && p_.lDesAltCstr != 0) {
      if (!Level1Des()) return;
    }
  }
  // 9, 10. the constrained elements and the approach path start
  if (st_.lClbLevelOff == 1 && !ClbCstrPoint()) return;
  if (st_.lDesLevelOff == 1) {
    if (!DesCstrPoint(true)) return;
  } else if (p_.lTypeAppr[0] == kApprIls) {
    if (phase >= PHASE_DESCENT && !DesCstrPoint(false)) return;
  } else if (s_.cVertArmed == pt::kVertApprArmedMode) {
    if (!DesCstrPoint(false)) return;
  }
  // 11, 12. level-offs at the FCU altitude
  if (bLatManaged) {
    if (bClbPhase) {
      if (!LevelOffClb(st_.lClbLevelOff)) return;
    } else if ((phase == pt::kVertLevelOffDesPhase || phase == pt::kVertLevelOffDesPhase + 1) &&
               st_.lDesLevelOff == 0 && (pt::kVertLevelOffDesModeEnd == 0 || s_.cVertMode < pt::kVertLevelOffDesModeEnd)) {
      if (!LevelOffDes()) return;
    }
  }
  const bool bSelVert = f_.lFcuVertSel == 2 || f_.lFcuVertSel == 3;
  if (s_.lLatManaged == 0 && bSelVert && !LevelOffSel()) return;
  // 13. descent-path intercepts
  if ((phase == PHASE_DESCENT || phase == PHASE_APPROACH) && a_.dRadioAlt > kRadioMin && bLatManaged) {
    if (!DesIntercept(SteererLatArm(s_) == kSteererManaged)) return;
  }
  // 14. the speed limit and the deceleration
  if (bLatManaged) {
    if (LimPoint() == 1) SpeedChangePoint();
  } else if (bSelVert) {
    LimPointSel();
  }
}

bool Ready(const Context& c) {
  return c.pRec && c.pHost && c.pSteerer && c.pModelAv && c.pFcu && c.pCompute && c.pCompute->CalcDistance &&
         c.pCompute->CalcPointAtBrgDist && c.pCompute->CalcDecelDist;
}

}  // namespace
}  // namespace planner

void MajVertPreds() {
  planner::Context& c = planner::Ctx();
  if (!planner::Ready(c)) return;
  planner::Run(c).Exec();
}
