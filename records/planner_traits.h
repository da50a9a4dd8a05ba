// Edition constants of the flight-plan store: list sizes, element sizes and
// element type codes. Shared code reads these instead of testing the edition.
#pragma once
#include <cstdint>

#include "fmgs/host_record.h"

namespace planner_traits {

#ifdef FMGS_EDITION_A320
inline constexpr bool kA320 = true;          // the A320 edition's records and rules
inline constexpr int32_t kListSlots = 100;   // pointer slots of L
inline constexpr int32_t kMaxElements = 99;  // elements in use at most
inline constexpr int32_t kLastType = 20;
inline constexpr int32_t kServiceSlots = 26;
inline constexpr double kPredPeriod = 1.5;   // seconds between prediction runs
// descent: steepest path angle (degrees), the rate given to the deceleration
// distance, the top-of-descent allowance in NM per kt (0: by aircraft type)
inline constexpr double kDesSteepestDeg = -6.7;
inline constexpr double kDecelDistRate = 0.55;
inline constexpr double kTdAllowanceNmPerKt = 0.0024814815;
// short-term vertical predictions: the EXPEDITE paths (degrees, the descent
// one also the fallback of the descent PRED TO), the steepening of the
// managed recovery path, the armed mode that shows the approach path start,
// the step symbols and the distance to the top of descent on every run
inline constexpr double kVertExpClbDeg = 12.0;
inline constexpr double kVertExpDesDeg = 7.0;
inline constexpr double kVertSteepenDeg = 7.0;
inline constexpr int32_t kVertApprArmedMode = 6;
inline constexpr bool kVertStepPoints = false;
inline constexpr bool kVertTdEveryRun = true;
// element types
inline constexpr int32_t kAirport = 1, kWaypoint = 2, kIntercept = 3, kOrigin = 10,
                         kDest = 11, kHold = 12, kPseudo = 13, kDisco = 14, kTooSteep = 15,
                         kEndFpln = 18, kEndAltn = 19, kNoAltn = 20, kAbeam = -1;
// the step-climb and step-descent elements a prediction run places, removed
// with the pseudo waypoints before the next run
inline constexpr int32_t kStepClimb = 16, kStepDescent = 17;  // "(S/C)" and "(S/D)"
inline constexpr double kProcCeilingFt = 39000.0;  // estimated altitudes without CRZ FL
// procedure legs: the "MANUAL" point of FM and VM legs (NM out, and a
// discontinuity after it), and whether an AF leg takes a turn and fly-over
inline constexpr double kProcManualNm = 350.0;
inline constexpr bool kProcManualDisco = true;
inline constexpr bool kProcArcTurn = false;
// a company route's airway line whose ICAO FIX is "xx" leaves the airway at
// its crossing with the next airway named by the fix; without crossing
// fixes the line is inserted up to its fix as any other
inline constexpr bool kAirwayCrossings = false;
inline constexpr int32_t kVor = 4, kVorDme = 5, kVorTac = 6, kDme = 7, kTacan = 8, kNdb = 9;
// the final-reserve and planning burn (t per minute) of an aircraft code, and
// its reciprocal (minutes per tonne)
inline constexpr double FinalBurnRate(int32_t) { return 0.041; }
inline constexpr double FinalMinPerTonne(int32_t) { return 24.390244; }
// the optimum level's rise in cruise, ft per tonne burnt
inline constexpr double OptFtPerTonne(int32_t) { return 300.0; }
// "(DECEL)" leaves out the approach legs when CRZ FL lies within this many
// ft above the destination's predicted altitude (0: never)
inline constexpr double kDecelNoLegsWithinFt = 2500.0;
// route names of 8 or more characters need the host's lA320Option (0: any)
inline constexpr int32_t kCoRteNameMaxNoOption = 7;
// the intercept point only for a heading or track towards the active leg,
// with no limit on its course difference
inline constexpr bool kIntcptHdgTrkOnly = true;
// the hold speed at a fix with a speed constraint is at most that constraint
inline constexpr bool kHoldSpdCapByCstr = true;
// a hold's inbound course in whole degrees (the computed one rounded)
inline constexpr bool kHoldCrsWholeDeg = true;
// INIT and PROG field limits: CRZ FL; TAXI, ZFW, BLOCK and FUEL PRED GW in
// tonnes and thousands of pounds (min t, max t, min lb, max lb)
inline constexpr int32_t kCrzFlMax = 390;
inline constexpr int32_t kTropoMaxFt = 39000;  // INIT A TROPO
inline constexpr double kTaxiLimits[4] = {0.0, 2.0, 0.0, 4.4};
inline constexpr double kZfwLimits[4] = {35.0, 80.0, 77.1, 176.0};
inline constexpr double kBlockLimits[4] = {0.0, 21.0, 0.0, 46.0};
inline constexpr double kGwLimits[4] = {35.0, 99.9, 77.1, 220.3};
// PERF and VERT REV: the ceiling of every altitude bound (ft), the CLB
// SELECTED speed's top (kt), the cabin rate's top (ft/min)
inline constexpr int32_t kAltBoundFt = 39000;
inline constexpr double kClbSelSpdMax = 350.0;
inline constexpr int32_t kCabinRateMax = 0;
// A/C STATUS IDLE factor: printed with a sign or not, its value at start and
// after CLR, the answer of a taken entry and of a speed-up value, and whether
// a speed-up value tells the other MCDU
inline constexpr bool kIdleSigned = false;
inline constexpr double kIdleDefault = 0.0;
inline constexpr int32_t kIdleTakenAnswer = 0;    // FIELD_REDRAW
inline constexpr int32_t kSpeedUpValueAnswer = 9;  // FIELD_CHECK_PASSED
inline constexpr bool kSpeedUpValueTells = false;
// VERT REV: the speed limit's speed is checked (FIELD_OP_CHECK) and stored
// by the commit of a two-part entry, without new predictions; no change of
// the page is told to the other MCDU
inline constexpr bool kSpdLimTwoPart = true;
inline constexpr bool kVertRevTellsOther = false;
// The plan's destination elevation (lDestElev, SEC LAT REV NEW DEST's too):
// feet it holds above the airport's elevation.
inline constexpr int32_t kDestElevMarginFt = 0;
// SEC LAT REV NEW DEST: whether the destination element takes the
// variation, the ICAO code tells a new destination apart, the company
// route's alternate is loaded ("NONE" when none), and the descent wind
// levels are reset
inline constexpr bool kNewDestEltMagVar = false;
inline constexpr bool kNewDestByIcao = false;
inline constexpr bool kNewDestLoadsAltn = false;
inline constexpr bool kNewDestResetsDesWinds = false;
// INIT A ALTN: the entry makes room for the alternate's descent wind level
inline constexpr bool kAltnTakesDesWind = false;
// INIT B ZFW CG shown from the start whatever the FMGS load
inline constexpr bool kZfwCgAlwaysShown = true;
// a plan reset with defaults takes the weights too (ZFW 0, ZFWCG 25.0)
// whatever the FMGS load: no separate weight-defaults choice
inline constexpr bool kWeightDefaultsAlways = true;
// ALIGN IRS writes the aircraft model's position itself rather than through
// its position service
inline constexpr bool kAlignWritesPos = true;
// short-term predictions: the first flight phase of the descent level-off
// at the FCU altitude (it runs in that phase and the next), the vertical
// mode from which it is left out (0: none), and whether the climb level-off
// beyond a discontinuity moves to the element after it
inline constexpr int32_t kVertLevelOffDesPhase = 6;
inline constexpr int32_t kVertLevelOffDesModeEnd = 15;
inline constexpr bool kVertLevelOffClbDisco = false;
#else
inline constexpr bool kA320 = false;
inline constexpr int32_t kListSlots = 150;
inline constexpr int32_t kMaxElements = 149;
inline constexpr int32_t kLastType = 19;
inline constexpr int32_t kServiceSlots = 36;
inline constexpr double kPredPeriod = 2.0;
inline constexpr double kDesSteepestDeg = -5.0;
inline constexpr double kDecelDistRate = 0.5;
inline constexpr double kTdAllowanceNmPerKt = 0.0;
inline constexpr double kVertExpClbDeg = 10.0;
inline constexpr double kVertExpDesDeg = 6.0;
inline constexpr double kVertSteepenDeg = 6.0;
inline constexpr int32_t kVertApprArmedMode = 8;
inline constexpr bool kVertStepPoints = true;
inline constexpr bool kVertTdEveryRun = false;
inline constexpr int32_t kAirport = 1, kWaypoint = 2, kAbeam = 3, kIntercept = 4, kOrigin = 11,
                         kDest = 12, kHold = 13, kPseudo = 14, kDisco = 15, kTooSteep = 16,
                         kEndFpln = 17, kEndAltn = 18, kNoAltn = 19;
inline constexpr int32_t kStepClimb = 0, kStepDescent = 0;  // no step elements (type 0 is never stored)
inline constexpr double kProcCeilingFt = 45000.0;
inline constexpr double kProcManualNm = 20.0;
inline constexpr bool kProcManualDisco = false;
inline constexpr bool kProcArcTurn = true;
inline constexpr bool kAirwayCrossings = true;
inline constexpr int32_t kVor = 5, kVorDme = 6, kVorTac = 7, kDme = 8, kTacan = 9, kNdb = 10;
inline constexpr double FinalBurnRate(int32_t lAircraftType) { return lAircraftType == fmgs::kAircraftA340 ? 0.088 : 0.075; }
inline constexpr double FinalMinPerTonne(int32_t lAircraftType) {
  return lAircraftType == fmgs::kAircraftA340 ? 11.363636363636365 : 13.333333333333334;
}
inline constexpr double OptFtPerTonne(int32_t lAircraftType) { return lAircraftType == fmgs::kAircraftA330 ? 100.0 : 80.0; }
inline constexpr double kDecelNoLegsWithinFt = 0.0;
inline constexpr int32_t kCoRteNameMaxNoOption = 0;
inline constexpr bool kIntcptHdgTrkOnly = false;
inline constexpr bool kHoldSpdCapByCstr = false;
inline constexpr bool kHoldCrsWholeDeg = false;
inline constexpr int32_t kCrzFlMax = 450;
inline constexpr int32_t kTropoMaxFt = 41000;  // INIT A TROPO
inline constexpr double kTaxiLimits[4] = {0.0, 9.9, 0.0, 21.8};
inline constexpr double kZfwLimits[4] = {35.0, 350.0, 77.1, 771.6};
inline constexpr double kBlockLimits[4] = {0.0, 150.0, 0.0, 330.7};
inline constexpr double kGwLimits[4] = {35.0, 350.0, 77.1, 771.6};
inline constexpr int32_t kAltBoundFt = 41000;
inline constexpr double kClbSelSpdMax = 330.0;
inline constexpr int32_t kCabinRateMax = -100;
inline constexpr bool kIdleSigned = true;
inline constexpr double kIdleDefault = 1.0;
inline constexpr int32_t kIdleTakenAnswer = 1;     // FIELD_REDRAW_NEXT
inline constexpr int32_t kSpeedUpValueAnswer = 1;  // FIELD_REDRAW_NEXT
inline constexpr bool kSpeedUpValueTells = true;
inline constexpr bool kSpdLimTwoPart = false;
inline constexpr bool kVertRevTellsOther = true;
inline constexpr int32_t kDestElevMarginFt = 50;
inline constexpr bool kNewDestEltMagVar = true;
inline constexpr bool kNewDestByIcao = true;
inline constexpr bool kNewDestLoadsAltn = true;
inline constexpr bool kNewDestResetsDesWinds = true;
inline constexpr bool kAltnTakesDesWind = true;
inline constexpr bool kZfwCgAlwaysShown = false;
inline constexpr bool kWeightDefaultsAlways = false;
inline constexpr bool kAlignWritesPos = false;
inline constexpr int32_t kVertLevelOffDesPhase = 5;
inline constexpr int32_t kVertLevelOffDesModeEnd = 0;
inline constexpr bool kVertLevelOffClbDisco = true;
#endif
inline constexpr int32_t kEosSlots = 30;      // pointer slots of an engine-out list
inline constexpr int32_t kBackUpSlots = 150;  // pointer slots of a back-up plan
inline constexpr double kAltLegPeriod = 2.5;  // seconds between altitude-leg updates
// The descent "(LIM)" shows the limit's altitude but stands where the path
// meets the level this much above it, where the slowing to the limit starts.
inline constexpr double kDesLimAboveFt = 1200.0;
// PERF's DES CABIN RATE (ft/min) of a new plan and after CLR of an entry.
inline constexpr int32_t kCabinRateDefault = -350;
// PERF CLB's PRED TO times and distances (dClbPred): none worked out for
// the level the page shows (the climb tops out below it, or the level
// changed since the last vertical predictions).
inline constexpr double kPredToNone = -1.0;

// No speed is gained just before the "(DECEL)": a descent flown more than
// kDecelGainKt under its target, with the point closer than an acceleration
// to that target and the slowing back would take (each at kDecelGainRate
// kt/s, stretched to the ground speed), keeps to the approach's own speed
// instead. STEERER's target and the predicted speeds of the rows up to the
// point take the same choice, so that F-PLN shows what is flown. `decelDist`
// is COMPUTE's CalcDecelDist (NM from one speed to another at a rate).
inline constexpr double kDecelGainKt = 5.0;
inline constexpr double kDecelGainRate = 0.5;
inline bool NoGainBeforeDecel(double (*decelDist)(double, double, double), double cas, double groundSpeed,
                              double target, double toDecelNm) {
  if (!decelDist || !(cas > 0.0) || cas >= target - kDecelGainKt) return false;
  const double overGround = groundSpeed > 0.0 ? groundSpeed / cas : 1.0;
  return toDecelNm < 2.0 * decelDist(cas, target, kDecelGainRate) * overGround;
}

// Leg kinds (lLegKind): one per procedure path terminator, in the
// terminators' alphabetical order. 1, 7 and 17 end at an altitude.
enum LegKind : int32_t {
  kLegAF = 0, kLegCA, kLegCD, kLegCF, kLegCI, kLegCR, kLegDF, kLegFA, kLegFC, kLegFD, kLegFM,
  kLegHA, kLegHF, kLegHM, kLegIF, kLegPI, kLegTF, kLegVA, kLegVD, kLegVI, kLegVM, kLegVR
};

// Actions of the DEPARTURE and ARRIVAL page procedures: build the list,
// take the chosen entry (the A320 MCDU sends 9). Any other answers 1006.
enum ProcAction : int32_t {
  kProcActionList = 4,
#ifdef FMGS_EDITION_A320
  kProcActionTake = 9,
#else
  kProcActionTake = 10,
#endif
};
inline constexpr int32_t kProcUnknownAction = 1006;
// Slot widths of the procedure name lists, bytes.
inline constexpr int32_t kSidSlot = 7, kSidTransSlot = 10, kStarSlot = 9, kStarTransSlot = 10;

}  // namespace planner_traits
