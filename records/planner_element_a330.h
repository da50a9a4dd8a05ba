// EleFpln, A330/A340 layout: one point of a flight plan and the leg that
// starts at it. The state file writes the record as a block (360 bytes, or
// 368 for the long form), so the members keep their order and widths and the
// record holds no pointer.
//
// Other names in use for the same members (the names here hold):
//   dEltMagVar -> dMagVar          dLegCourse, dCourse -> dLegCrs
//   LegKind -> lLegKind            lProfKind -> lLegWord (climb 0, cruise 1, descent 2+)
//   lFpaShown -> lAngleValid       dFpa -> dPathAngle
//   lEltId -> lId                  szLegName, szLegText of a leg -> szAirway
//   the 5-byte short text -> szRecNavaid
//   lCstrAlt, lAltCstr -> lAltCstr1
//   lCstrMet -> lAltCstrMet        lOverflyElt -> lFlyOver
//   lLegTurnDir -> lTurnDir        lStepMark -> lStepFlag, lEltStepAlt -> lStepWord
//   the second reference point and its flag -> lAltPosValid, dAltPosLat, dAltPosLong
//   on a "(LIM)" pseudo waypoint: dLimSpd -> dSpdCstr, lLimManaged -> lSpdCstrMet
//   CrzWind (the cruise wind levels) -> Wind      lLvlState of a WindLevel -> lState
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/planner_common.h"

struct EleFpln {
  int32_t lType;        // element type (planner_traits)
  double dLat, dLong;   // minutes of arc
  double dMagVar;       // degrees
  double dPredAlt;      // ft; FROM: altitude when sequenced
  double dLegCrs;       // true course of the leg to the next point
  double dLegDist;      // NM; 0 on the last element and before a discontinuity
  int32_t lLegKind;     // path terminator of the leg that starts here (6 DF)
  int32_t lLegWord;     // profile part of the leg, 1 at creation
  int32_t lTypeRte;     // route part
  int32_t lAngleValid;  // 1 when dPathAngle comes from the procedure
  double dPathAngle;    // degrees
  int32_t lRefFlag;     // 1: distances are measured to the reference point
  double dRefLat, dRefLong;
  int32_t lId;          // element id, kept by copies
  char szIdent[8];
  char szAirway[12];    // airway or other leg name of the leg that starts here
  double dPredSpd;      // kt; FROM: speed when sequenced
  double dPredMach;
  int32_t lSpdIsMach;
  int32_t lInMachSeg;   // new in state version 4.101
  double dPredGs;
  double dEfob;         // t; FROM: fuel on board when sequenced
  double dPredTime;     // minutes of the day; FROM: time when sequenced
  double dSpdCstr;      // kt, 0 or less: none
  int32_t lSpdCstrMet;
  int32_t lSpdCstrLarge;  // 1 once a speed constraint was entered
  int32_t lAltCstr1, lAltCstr2;  // ft
  int32_t lTypeCAlt;    // 0 none, 1/4 at or above, 2/5 at or below, 3/6 at, 7 between
  int32_t lAltCstrLarge;  // 1 once an altitude constraint was entered
  int32_t lAltCstrMet;
  double dTimeCstr;     // minutes, -1.0 none
  int32_t lTimeCstrKind;  // 0 none, 1 at, 2 at or before, 3 at or after (non-zero: set)
  int32_t lTimeCstrMet;
  int32_t lIdentMark;
  int32_t lFlyOver;     // 1 fly-over, 0 fly-by
  int32_t lTurnDir;     // 0 none, 1 left, 2 right
  int32_t lWindDir, lWindSpd;  // wind when the element became FROM
  WindLevel Wind[4];    // the element's wind entries
  int32_t lSat, lSatAlt;  // -1 at creation
  int32_t lSatState;
  char szRecNavaid[5];  // the procedure leg's recommended navaid ident
  char szIcao[3];
  int32_t lStepFlag;    // a step of the step list starts here
  int32_t lStepWord;
  // the six end words: the second reference point (the last two words only
  // in the long form)
  uint8_t cApprFixCode;
  uint8_t cEndPad[3];
  int32_t lAltPosValid;
  double dAltPosLat;
  double dAltPosLong;
};

namespace planner_layout {
inline constexpr size_t kLongForm = 368;   // types 3, 13, 15..19
inline constexpr size_t kShortForm = 360;  // every other type
inline constexpr size_t kHoldPart = 232;   // what a copy of a hold takes
inline constexpr size_t kMarkerPart = 112; // what a copy of a marker takes
// a hold carrier's circuit length (a double) and a procedure element's DESC text
inline constexpr size_t kCircuitLenAt = offsetof(EleFpln, cApprFixCode);
inline constexpr size_t kDescAt = offsetof(EleFpln, dAltPosLat);
}  // namespace planner_layout

static_assert(sizeof(EleFpln) == planner_layout::kLongForm);
static_assert(offsetof(EleFpln, dAltPosLong) == planner_layout::kShortForm);
static_assert(offsetof(EleFpln, dLat) == 8);
static_assert(offsetof(EleFpln, lLegKind) == 56);
static_assert(offsetof(EleFpln, lRefFlag) == 80);
static_assert(offsetof(EleFpln, lId) == 104);
static_assert(offsetof(EleFpln, szIdent) == 108);
static_assert(offsetof(EleFpln, szAirway) == 116);
static_assert(offsetof(EleFpln, dPredSpd) == 128);
static_assert(offsetof(EleFpln, dTimeCstr) == 216);
static_assert(offsetof(EleFpln, lTimeCstrKind) == 224);
static_assert(offsetof(EleFpln, Wind) == 252);
static_assert(offsetof(EleFpln, szRecNavaid) == 328);
static_assert(offsetof(EleFpln, szIcao) == 333);
static_assert(offsetof(EleFpln, lStepFlag) == 336);
static_assert(offsetof(EleFpln, cApprFixCode) == 344);
static_assert(offsetof(EleFpln, lId) + sizeof(int32_t) <= planner_layout::kMarkerPart);
static_assert(planner_layout::kHoldPart < planner_layout::kShortForm);

#include "records/planner_overlay.h"

static_assert(planner_overlay::kHoldRadius == 208);
static_assert(planner_overlay::kHoldRadius + sizeof(double) == offsetof(EleFpln, dTimeCstr));
static_assert(planner_overlay::kHoldType + sizeof(int32_t) == offsetof(EleFpln, lAltCstr1));
static_assert(planner_overlay::kHoldType == 188);
static_assert(planner_overlay::kCalTimeDist == 224);
static_assert(planner_overlay::kCircuitLen == 344 && planner_overlay::kDesc == 352);
static_assert(planner_overlay::kDesc + planner_overlay::kDescLen <= planner_layout::kShortForm);
