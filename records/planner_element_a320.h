// EleFpln, A320 layout: one point of a flight plan and the leg that starts at
// it. The state file writes the record as a block of 312 bytes for every
// type, so the members keep their order and widths and the record holds no
// pointer. The first 224 bytes are those of the A330/A340 element (the
// state file's loaders copy the same offsets); the rest holds the A320 leg
// wind and the step words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/planner_common.h"

struct EleFpln {
  int32_t lType;        // element type 1..20 (planner_traits)
  double dLat, dLong;   // minutes of arc
  double dMagVar;       // degrees
  double dPredAlt;      // ft, predicted altitude; FROM: altitude when sequenced
  double dLegCrs;       // true course of the leg to the next point
  double dLegDist;      // NM to the next element; 0 on the last and before a discontinuity
  int32_t lLegKind;     // path terminator of the leg that starts here (6 DF)
  int32_t lLegWord;     // profile part of the leg: 1 while it lies between (T/C) and (T/D)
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
  int32_t lInMachSeg;   // always 0: the A320 has no constant-Mach segment
  double dPredGs;
  double dEfob;         // t, predicted fuel on board; FROM: when sequenced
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
  int32_t lAltPosValid; // 1 when the second reference point holds
  int32_t lFlyOver;     // 1 fly-over, 0 fly-by
  int32_t lTurnDir;     // 0 none, 1 left, 2 right
  int32_t lWindDir, lWindSpd;  // the leg wind (degrees, kt; direction -1: none)
  int32_t lLegWindEntered;     // 1 when the pilot entered the leg wind here
  int32_t lSat, lSatAlt;  // -1 at creation
  char szRecNavaid[5];  // the procedure leg's recommended navaid ident
  char szIcao[3];
  int32_t lStepFlag;    // 1 when a step is defined at this leg
  int32_t lStepAlt;     // ft, the step altitude
  int32_t lStepWord;    // -1 when no step
  int32_t lStepWord2;   // 0 when no step
  uint8_t cApprFixCode;
  uint8_t cEndPad[3];
  int32_t lSatState;
  // the second reference point
  double dAltPosLat;
  double dAltPosLong;
};

namespace planner_layout {
inline constexpr size_t kLongForm = 312;   // one size for every type
inline constexpr size_t kShortForm = 312;
inline constexpr size_t kHoldPart = 312;
inline constexpr size_t kMarkerPart = 312;
// a hold carrier's circuit length (a double) and a procedure element's DESC text
inline constexpr size_t kCircuitLenAt = offsetof(EleFpln, dAltPosLong);
inline constexpr size_t kDescAt = offsetof(EleFpln, dAltPosLat);
}  // namespace planner_layout

static_assert(sizeof(EleFpln) == 312);
static_assert(offsetof(EleFpln, dLat) == 8);
static_assert(offsetof(EleFpln, lLegKind) == 56);
static_assert(offsetof(EleFpln, lId) == 104);
static_assert(offsetof(EleFpln, szIdent) == 108);
static_assert(offsetof(EleFpln, szAirway) == 116);
static_assert(offsetof(EleFpln, dPredSpd) == 128);
static_assert(offsetof(EleFpln, dEfob) == 160);
static_assert(offsetof(EleFpln, dTimeCstr) == 216);
static_assert(offsetof(EleFpln, lTimeCstrKind) == 224);
static_assert(offsetof(EleFpln, lWindDir) == 244);
static_assert(offsetof(EleFpln, lStepFlag) == 272);
static_assert(offsetof(EleFpln, lStepWord2) == 284);
static_assert(offsetof(EleFpln, dAltPosLat) == 296);

#include "records/planner_overlay.h"

static_assert(planner_overlay::kHoldRadius == 208);
static_assert(planner_overlay::kHoldRadius + sizeof(double) == offsetof(EleFpln, dTimeCstr));
static_assert(planner_overlay::kHoldType == 188);
static_assert(planner_overlay::kCalTimeDist == 224);
static_assert(planner_overlay::kCircuitLen == 304 && planner_overlay::kDesc == 296);
static_assert(planner_overlay::kCircuitLen + sizeof(double) == sizeof(EleFpln));
