// FPLN, A320 layout: one flight plan (primary, secondary or temporary), the
// A320 form of the plan record: 100 pointer slots of L (at most 99 elements),
// the four procedure runways of the A320 BddRunway, the plan members the
// shared flight-plan code reads, then the A320 members of the HISTORY WIND
// and PERF DES FORECAST lines, the climb and cruise winds and the step block.
// The state file holds the plan members in the order and widths of its plan
// block, kPlanBlock320 below (the members keep the shared declaration order
// in memory; the file moves them one by one).
// Units: weights and fuel in tonnes, altitudes in ft, speeds in kt, times in
// minutes of the day, distances in NM, positions in minutes of arc.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/database_types.h"
#include "records/planner_common.h"
#include "records/planner_element_a320.h"
#include "records/planner_traits.h"

struct FPLN {
#include "records/planner_fpln_members.h"  // the members both editions share

  // A320 plan words and values the state file's plan block holds at their
  // places (kPlanBlock320 below): the company-route flag word (1 when the
  // route name is absent), an approach value and word after the approach
  // transition altitude, a word and two values after the cruise wind, the
  // prediction results' value and two words after the RTA time, and a copy
  // of the destination distance after the alternate's
  int32_t lCoRteWord;
  double dApprPlanValue;
  int32_t lApprPlanWord;
  int32_t lWindPlanWord;
  double dWindPlanValue[2];
  double dPredPlanValue;     // -1.0 none
  int32_t lPredPlanWord[2];
  double dDistDestRef;

  // A320: the HISTORY WIND lines ({direction, speed, flight level}) and the
  // word after them, the PERF DES FORECAST lines ({direction, speed,
  // altitude}), the climb and cruise winds
  int32_t lHistWind[5][3];
  int32_t lHistWindWord;
  int32_t lDesForecast[4][3];
  int32_t lClbWindEntered;   // 1 when climb winds were entered
  double dClbWindDir, dClbWindSpd;
  int32_t lCrzWindEntered;
  // the step block: the step-descent group (flag, word, two doubles), the
  // pending step climb and step descent, the step altitude of the defined step
  int32_t lStepDesFlag;
  int32_t lStepDesWord;
  double dStepDes[2];
  int32_t lStepClbPending;
  int32_t lStepDesPending;
  int32_t lStepDefinedAlt;   // ft
  // the cruise wind (degrees, kt) of the cruise-wind flag lCrzWindEntered;
  // 1 while the PERF DES FORECAST lines are in use; the step-climb group
  // (flag, the STEP PRED wind-speed field's lEntered, wind direction and
  // speed); 1 when a STEP PRED step entry also refreshes its wind fields
  double dCrzWindDir, dCrzWindSpd;
  int32_t lDesForecastOn;
  int32_t lStepClbFlag;
  int32_t lStepClbWord;
  double dStepClb[2];
  int32_t lStepWindWord;
};

static_assert(sizeof(BddRunway) == 72);

// The plan block of the A320 state file: the plan members after the element
// lists, 1728 bytes in the file, each member at its place and width (no
// padding between them in the file). A gate says how files of older versions
// hold the member (the state file's transfer reads it).
enum PlanGate320 : uint8_t {
  PG_ALL,             // in every version
  PG_FROM_2_1_ONE,    // absent below 2.1: set to 1
  PG_TEXT8_BELOW_2_1, // stored on 8 bytes below 2.1
  PG_FROM_2_1_NONE,   // absent below 2.1: -1.0 (a double) or 0 (an int)
  PG_POS_BELOW_2_02,  // a position group: its double alone below 2.02
  PG_FROM_2_02,       // absent below 2.02: kept
  PG_ZERO_2_02,       // absent below 2.02: 0
  PG_NARROW_2_02,     // stored on 4 bytes below 2.02
  PG_SKIP4_2_02,      // an int read and ignored before it below 2.02
  PG_DIST_COPY_2_02,  // absent below 2.02: the destination distance
  PG_TYPE_2_02,       // below 2.02 each of the two ints one more when positive
  PG_TEXT5_2_02,      // stored on 5 bytes below 2.02, terminated after 5
  PG_EMPTY_2_02,      // absent below 2.02: empty
  PG_STEP_CLIMB,      // the step-climb group from 3.206; up to 3.205 a second
                      // copy of the step-descent group, read and dropped
};

struct PlanItem320 {
  uint32_t lOffset;   // in FPLN
  uint16_t lWidth;    // bytes in the file
  uint16_t lSize;     // bytes of the member
  PlanGate320 gate;
};

#define PX_PB(m, width, gate) PlanItem320{offsetof(FPLN, m), width, sizeof(FPLN::m), gate}
#define PX_PBE(m, i, width, gate) PlanItem320{offsetof(FPLN, m) + (i) * sizeof(FPLN::m[0]), width, sizeof(FPLN::m[0]), gate}
inline constexpr PlanItem320 kPlanBlock320[] = {
    PX_PB(ProcRwy, 288, PG_ALL),  // the take-off block: the four procedure runways
    PX_PB(szFrom, 5, PG_ALL), PX_PB(szFromIcao, 3, PG_ALL), PX_PB(szTo, 5, PG_ALL),
    PX_PB(szToIcao, 3, PG_ALL), PX_PB(szAltn, 5, PG_ALL), PX_PB(szAltnIcao, 3, PG_ALL),
    PX_PB(lCoRteWord, 4, PG_FROM_2_1_ONE),
    PX_PB(szCoRte, 11, PG_TEXT8_BELOW_2_1), PX_PB(szAltnCoRte, 11, PG_TEXT8_BELOW_2_1),
    PX_PB(szFltNbr, 9, PG_ALL),  // 9 of its 11 bytes
    PX_PB(lCrzFl, 4, PG_ALL), PX_PB(lCrzTemp, 4, PG_ALL), PX_PB(lCostIndex, 4, PG_ALL),
    PX_PBE(InitPos, 0, 16, PG_POS_BELOW_2_02), PX_PBE(InitPos, 1, 16, PG_POS_BELOW_2_02),
    // 391: the FROM airport's two 16-byte groups
    PX_PB(dFromMagVar, 8, PG_FROM_2_02), PX_PB(lFromElev, 4, PG_FROM_2_02),
    PX_PB(lFromGroupWord, 4, PG_FROM_2_02),
    PX_PB(dFromSpdLimit, 8, PG_FROM_2_02), PX_PB(lFromSpdLimitAlt, 4, PG_FROM_2_02),
    PX_PB(lFromSpdLimitWord, 4, PG_FROM_2_02),
    // 423: INIT B and the fuel values
    PX_PB(dTaxi, 8, PG_ALL), PX_PB(dZfwCg, 8, PG_ALL), PX_PB(dZfw, 8, PG_ALL),
    PX_PB(dTripFuel, 8, PG_ALL), PX_PB(dTripTime, 8, PG_ALL), PX_PB(dBlock, 8, PG_ALL),
    PX_PB(lBlockSet, 4, PG_ALL), PX_PB(dRteRsv, 8, PG_ALL), PX_PB(dRteRsvPct, 8, PG_ALL),
    PX_PB(dAltnFuel, 8, PG_ALL), PX_PB(dAltnTime, 8, PG_ALL), PX_PB(dFinal, 8, PG_ALL),
    PX_PB(dFinalTime, 8, PG_ALL), PX_PB(dExtraFuel, 8, PG_ALL), PX_PB(dExtraTime, 8, PG_ALL),
    PX_PB(dTow, 8, PG_ALL), PX_PB(dLw, 8, PG_ALL),
    // 555: PERF TAKE OFF
    PX_PB(lV1, 4, PG_ALL), PX_PB(lVr, 4, PG_ALL), PX_PB(lV2, 4, PG_ALL),
    PX_PB(lFlexTemp, 4, PG_ALL), PX_PB(lTransAlt, 4, PG_ALL), PX_PB(lTransAltDb, 4, PG_ALL),
    PX_PB(lAcc, 4, PG_ALL), PX_PB(lThrRed, 4, PG_ALL), PX_PB(lEngOutAcc, 4, PG_ALL),
    PX_PB(lToWord1, 4, PG_ALL), PX_PB(dToSpd, 24, PG_ALL), PX_PB(dToComp, 16, PG_ALL),
    PX_PB(lToShiftM, 4, PG_ALL), PX_PB(lFlaps, 4, PG_ALL), PX_PB(dThs, 8, PG_ALL),
    PX_PB(dToComp2, 16, PG_ALL), PX_PB(lThsWord, 4, PG_ALL),
    // 671: PERF CLB, CRZ, DES
    PX_PB(dClbSelSpd, 8, PG_ALL), PX_PB(dClbManSpd, 8, PG_ALL), PX_PB(lClbPredTo, 4, PG_ALL),
    PX_PB(dClbPred, 32, PG_ALL),
    PX_PB(dCrzSelSpd, 8, PG_ALL), PX_PB(dCrzSelMach, 8, PG_ALL), PX_PB(lCrzWord1, 4, PG_ALL),
    PX_PB(dCrzManSpd, 8, PG_ALL), PX_PB(lCabinRate, 4, PG_ALL), PX_PB(dCrzTime, 8, PG_ALL),
    PX_PB(dCrzDist, 8, PG_ALL), PX_PB(dCrzDouble, 8, PG_ALL),
    PX_PB(lDesWord1, 4, PG_ALL), PX_PB(dDesDouble2, 8, PG_ALL), PX_PB(lDesWord2, 4, PG_ALL),
    PX_PB(dDesDouble3, 8, PG_ALL), PX_PB(lDesPredTo, 4, PG_ALL), PX_PB(dDesPred, 32, PG_ALL),
    // 839: PERF APPR and GO AROUND
    PX_PB(lQnhWord, 4, PG_ALL), PX_PB(lApprTemp, 4, PG_ALL), PX_PB(lApprWindDir, 4, PG_ALL),
    PX_PB(lApprWindSpd, 4, PG_ALL),
    PX_PB(lApprTransAlt, 4, PG_ALL), PX_PB(lApprWord1, 4, PG_FROM_2_02),  // 855: 8 bytes, 4 below 2.02
    PX_PB(dApprPlanValue, 8, PG_NARROW_2_02), PX_PB(lApprPlanWord, 4, PG_ALL),
    PX_PB(dVapp, 8, PG_ALL), PX_PB(dApprDouble, 8, PG_ALL), PX_PB(lLdgConf, 4, PG_ALL),
    PX_PB(dApprSpd, 24, PG_ALL), PX_PB(lApprWord4, 12, PG_ALL), PX_PB(lMda, 4, PG_ALL),
    PX_PB(lMdaWord, 4, PG_ALL), PX_PB(lGaAcc, 4, PG_ALL), PX_PB(dGaDouble, 8, PG_ALL),
    PX_PB(lGaThrRed, 4, PG_ALL), PX_PB(lGaEngOutAcc, 4, PG_ALL),
    // 959: the departure selections (90 bytes), 1049: the arrival selections (96)
    PX_PB(lSidModified, 8, PG_ALL), PX_PB(lRwySel, 8, PG_ALL), PX_PB(lSidSel, 8, PG_ALL),
    PX_PB(lDepSpare, 8, PG_ALL), PX_PB(lSidTransSel, 8, PG_ALL), PX_PB(szDepRwy, 8, PG_ALL),
    PX_PB(szSid, 14, PG_ALL), PX_PB(szEosid, 14, PG_ALL), PX_PB(szSidTrans, 14, PG_ALL),
    PX_PB(lArrModified, 8, PG_ALL), PX_PB(lApprSel, 8, PG_ALL), PX_PB(lViaSel, 8, PG_ALL),
    PX_PB(lStarSel, 8, PG_ALL), PX_PB(lStarTransSel, 8, PG_ALL), PX_PB(szAppr, 14, PG_ALL),
    PX_PB(szVia, 14, PG_ALL), PX_PB(szStar, 14, PG_ALL), PX_PB(szStarTrans, 14, PG_ALL),
    // 1145: the descent profile
    PX_PB(dDesProf1, 8, PG_ALL), PX_PB(DesProfGroup1, 16, PG_ALL), PX_PB(dDesProf2, 32, PG_ALL),
    PX_PB(DesProfGroup2, 16, PG_ALL), PX_PB(dDesProf3, 24, PG_ALL),
    // 1241: HISTORY WIND, PERF DES FORECAST, the climb and cruise winds
    PX_PB(lHistWindWord, 4, PG_ALL), PX_PB(lHistWind, 60, PG_ALL),
    PX_PB(lDesForecastOn, 4, PG_ALL), PX_PB(lDesForecast, 48, PG_ALL),
    PX_PB(lClbWindEntered, 4, PG_ALL), PX_PB(dClbWindDir, 8, PG_ALL), PX_PB(dClbWindSpd, 8, PG_ALL),
    PX_PB(lCrzWindEntered, 4, PG_ALL), PX_PB(dCrzWindDir, 8, PG_ALL), PX_PB(dCrzWindSpd, 8, PG_ALL),
    PX_PB(lWindPlanWord, 4, PG_ALL), PX_PB(dWindPlanValue, 16, PG_ALL),
    // 1417: the step block
    PX_PB(lStepDesFlag, 4, PG_ALL), PX_PB(lStepDesWord, 4, PG_ALL), PX_PB(dStepDes, 16, PG_ALL),
    PX_PB(lStepClbFlag, 4, PG_STEP_CLIMB), PX_PB(lStepClbWord, 4, PG_STEP_CLIMB),
    PX_PB(dStepClb, 16, PG_STEP_CLIMB),
    PX_PB(lStepClbPending, 4, PG_ALL), PX_PB(lStepDesPending, 4, PG_ALL),
    PX_PB(lStepDefinedAlt, 4, PG_ALL),
    // 1477: the prediction results
    PX_PB(lPredValid, 4, PG_ALL), PX_PB(dTakeOffTime, 8, PG_ALL), PX_PB(lTimeCstrSet, 4, PG_ALL),
    PX_PB(dRtaTime, 8, PG_ALL), PX_PB(dPredPlanValue, 8, PG_FROM_2_1_NONE),
    PX_PB(lPredPlanWord, 8, PG_FROM_2_1_NONE),
    PX_PB(lClbSpdCstr, 4, PG_ALL), PX_PB(dClbSpdCstr, 8, PG_ALL), PX_PB(dClbSpdCstrAlt, 8, PG_ALL),
    PX_PB(lDesSpdCstr, 4, PG_ALL), PX_PB(dDesSpdCstr, 8, PG_ALL), PX_PB(dDesSpdCstrAlt, 8, PG_ALL),
    PX_PB(dClbAltCstr, 8, PG_SKIP4_2_02), PX_PB(lClbAltCstr, 4, PG_ZERO_2_02),
    PX_PB(dDesAltCstr, 8, PG_SKIP4_2_02), PX_PB(lDesAltCstr, 4, PG_ZERO_2_02),
    PX_PB(dDistDest, 8, PG_ALL), PX_PB(dDistDestDouble, 8, PG_ALL), PX_PB(dDestUtc, 8, PG_ALL),
    PX_PB(szDestText, 16, PG_ALL), PX_PB(dDistAltn, 8, PG_ALL), PX_PB(dAltnUtc, 8, PG_ALL),
    PX_PB(dAltnRes, 8, PG_ALL), PX_PB(dDistDestRef, 8, PG_DIST_COPY_2_02),
    PX_PB(lTypeAppr, 8, PG_TYPE_2_02), PX_PB(szInsText, 5, PG_ALL),
    PX_PBE(szResText, 0, 10, PG_TEXT5_2_02), PX_PBE(szResText, 1, 10, PG_TEXT5_2_02),
    PX_PBE(szResText, 2, 10, PG_EMPTY_2_02), PX_PB(ResGroup, 32, PG_ALL),
};
#undef PX_PB
#undef PX_PBE

inline constexpr int32_t kPlanBlock320Items = sizeof kPlanBlock320 / sizeof kPlanBlock320[0];

// The file offset of item i within the plan block (the end for i = count).
constexpr uint32_t PlanBlock320Offset(int32_t i) {
  uint32_t n = 0;
  for (int32_t k = 0; k < i; ++k) n += kPlanBlock320[k].lWidth;
  return n;
}
constexpr bool PlanBlock320Fits() {
  for (const PlanItem320& it : kPlanBlock320)
    if (it.lWidth > it.lSize) return false;
  return true;
}
constexpr int32_t PlanBlock320Index(uint32_t lOffset) {
  for (int32_t i = 0; i < kPlanBlock320Items; ++i)
    if (kPlanBlock320[i].lOffset == lOffset) return i;
  return -1;
}
static_assert(PlanBlock320Offset(kPlanBlock320Items) == 1728);
static_assert(PlanBlock320Fits());
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, szFrom))) == 288);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lCrzFl))) == 347);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dTaxi))) == 423);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dFinalTime))) == 515);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lV1))) == 555);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dClbSelSpd))) == 671);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lDesPredTo))) == 803);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dVapp))) == 875);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lSidModified))) == 959);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lArrModified))) == 1049);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dDesProf1))) == 1145);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lHistWind))) == 1245);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lClbWindEntered))) == 1357);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lStepDesFlag))) == 1417);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lStepClbFlag))) == 1441);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, lPredValid))) == 1477);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dPredPlanValue))) == 1501);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dClbAltCstr))) == 1557);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dDistDest))) == 1581);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, dDistDestRef))) == 1645);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, szInsText))) == 1661);
static_assert(PlanBlock320Offset(PlanBlock320Index(offsetof(FPLN, ResGroup))) == 1696);
