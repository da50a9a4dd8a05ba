// Stand-ins for the handlers, page procedures and services that later parts
// of PLANNER supply (the predictions and data pages, the revisions, the
// sequencing). A stand-in handler refuses every operation with NOT ALLOWED;
// a procedure stays on its page; a service does nothing. When a part lands,
// its names leave this file: a name defined twice fails the link.
#include <cstdint>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "planner/procedures.h"

// Data-field handlers not yet written.
#define PLANNER_STANDIN_HANDLERS(S) \
  S(OnAcStatusChgCode) \
  S(OnAcStatusIdleFactor) \
  S(OnAcStatusPerfFactor) \
  S(OnInitBTaxi) \
  S(OnSecInitBTaxi) \
  S(OnInitBZfwCg) \
  S(OnSecInitBZfwCg) \
  S(OnInitBZfw) \
  S(OnSecInitBZfw) \
  S(OnInitBBlock) \
  S(OnSecInitBBlock) \
  S(OnInitBRteRsv) \
  S(OnSecInitBRteRsv) \
  S(OnInitBRteRsvPct) \
  S(OnSecInitBRteRsvPct) \
  S(OnInitBFinal) \
  S(OnSecInitBFinal) \
  S(OnInitBFinalTime) \
  S(OnSecInitBFinalTime) \
  S(OnInitBTripWind) \
  S(OnSecInitBTripWind) \
  S(OnClbWindDir1) \
  S(OnSecClbWindDir1) \
  S(OnClbWindSpd) \
  S(OnSecClbWindSpd) \
  S(OnClbWindAlt1) \
  S(OnSecClbWindAlt1) \
  S(OnClbWindDir2) \
  S(OnSecClbWindDir2) \
  S(OnClbWindAlt2) \
  S(OnSecClbWindAlt2) \
  S(OnClbWindDir3) \
  S(OnSecClbWindDir3) \
  S(OnClbWindAlt3) \
  S(OnSecClbWindAlt3) \
  S(OnClbWindDir4) \
  S(OnSecClbWindDir4) \
  S(OnClbWindAlt4) \
  S(OnSecClbWindAlt4) \
  S(OnClbWindDir5) \
  S(OnSecClbWindDir5) \
  S(OnClbWindAlt5) \
  S(OnSecClbWindAlt5) \
  S(OnCrzWindDir1) \
  S(OnSecCrzWindDir1) \
  S(OnCrzWindSpd) \
  S(OnSecCrzWindSpd) \
  S(OnCrzWindAlt1) \
  S(OnSecCrzWindAlt1) \
  S(OnCrzWindDir2) \
  S(OnSecCrzWindDir2) \
  S(OnCrzWindAlt2) \
  S(OnSecCrzWindAlt2) \
  S(OnCrzWindDir3) \
  S(OnSecCrzWindDir3) \
  S(OnCrzWindAlt3) \
  S(OnSecCrzWindAlt3) \
  S(OnCrzWindDir4) \
  S(OnSecCrzWindDir4) \
  S(OnCrzWindAlt4) \
  S(OnSecCrzWindAlt4) \
  S(OnCrzWindSat) \
  S(OnSecCrzWindSat) \
  S(OnCrzWindSatAlt) \
  S(OnSecCrzWindSatAlt) \
  S(OnDesWindDir1) \
  S(OnSecDesWindDir1) \
  S(OnDesWindSpd) \
  S(OnSecDesWindSpd) \
  S(OnDesWindAlt1) \
  S(OnSecDesWindAlt1) \
  S(OnDesWindDir2) \
  S(OnSecDesWindDir2) \
  S(OnDesWindAlt2) \
  S(OnSecDesWindAlt2) \
  S(OnDesWindDir3) \
  S(OnSecDesWindDir3) \
  S(OnDesWindAlt3) \
  S(OnSecDesWindAlt3) \
  S(OnDesWindDir4) \
  S(OnSecDesWindDir4) \
  S(OnDesWindAlt4) \
  S(OnSecDesWindAlt4) \
  S(OnDesWindDir5) \
  S(OnSecDesWindDir5) \
  S(OnDesWindAlt5) \
  S(OnSecDesWindAlt5) \
  S(OnDesWindDir6) \
  S(OnSecDesWindDir6) \
  S(OnDesWindAlt6) \
  S(OnSecDesWindAlt6) \
  S(OnPerfTakeOffV1) \
  S(OnSecPerfTakeOffV1) \
  S(OnPerfTakeOffVr) \
  S(OnSecPerfTakeOffVr) \
  S(OnPerfTakeOffV2) \
  S(OnSecPerfTakeOffV2) \
  S(OnPerfTakeOffToShift) \
  S(OnSecPerfTakeOffToShift) \
  S(OnPerfTakeOffFlaps) \
  S(OnSecPerfTakeOffFlaps) \
  S(OnPerfTakeOffThs) \
  S(OnSecPerfTakeOffThs) \
  S(OnPerfTakeOffTransAlt) \
  S(OnSecPerfTakeOffTransAlt) \
  S(OnPerfTakeOffFlexTemp) \
  S(OnSecPerfTakeOffFlexTemp) \
  S(OnPerfTakeOffThrRed) \
  S(OnSecPerfTakeOffThrRed) \
  S(OnPerfTakeOffAcc) \
  S(OnSecPerfTakeOffAcc) \
  S(OnPerfTakeOffEngOutAcc) \
  S(OnSecPerfTakeOffEngOutAcc) \
  S(OnPerfClbSelSpd) \
  S(OnSecPerfClbSelSpd) \
  S(OnPerfClbPredTo) \
  S(OnSecPerfClbPredTo) \
  S(OnPerfClbDrtClb) \
  S(OnSecPerfClbDrtClb) \
  S(OnPerfCrzSelSpd) \
  S(OnSecPerfCrzSelSpd) \
  S(OnPerfCrzDesCabinRate) \
  S(OnSecPerfCrzDesCabinRate) \
  S(OnPerfDesMach) \
  S(OnSecPerfDesMach) \
  S(OnPerfDesSpd) \
  S(OnSecPerfDesSpd) \
  S(OnPerfDesPredTo) \
  S(OnSecPerfDesPredTo) \
  S(OnPerfApproachQnh) \
  S(OnSecPerfApproachQnh) \
  S(OnPerfApproachMda) \
  S(OnSecPerfApproachMda) \
  S(OnPerfApproachDh) \
  S(OnSecPerfApproachDh) \
  S(OnPerfApproachTemp) \
  S(OnSecPerfApproachTemp) \
  S(OnPerfApproachWindDir) \
  S(OnSecPerfApproachWindDir) \
  S(OnPerfApproachWindSpd) \
  S(OnSecPerfApproachWindSpd) \
  S(OnPerfApproachTransAlt) \
  S(OnSecPerfApproachTransAlt) \
  S(OnPerfApproachVapp) \
  S(OnSecPerfApproachVapp) \
  S(OnPerfGoAroundThrRed) \
  S(OnSecPerfGoAroundThrRed) \
  S(OnPerfGoAroundAcc) \
  S(OnSecPerfGoAroundAcc) \
  S(OnPerfGoAroundEngOutAcc) \
  S(OnSecPerfGoAroundEngOutAcc) \
  S(OnFplnSpdCstr) \
  S(OnFplnAltCstr) \
  S(OnVerRevSpdLim) \
  S(OnSecVerRevSpdLim) \
  S(OnVerRevSpdLimAlt) \
  S(OnSecVerRevSpdLimAlt) \
  S(OnVerRevUtcCstr) \
  S(OnSecVerRevUtcCstr) \
  S(OnVerRevSpdCstr) \
  S(OnSecVerRevSpdCstr) \
  S(OnVerRevAltCstr) \
  S(OnSecVerRevAltCstr) \
  S(OnVerRevQnh) \
  S(OnSecVerRevQnh) \
  S(OnVerRevMach) \
  S(OnSecVerRevMach) \
  S(OnVerRevStartWpt) \
  S(OnSecVerRevStartWpt) \
  S(OnVerRevEndWpt) \
  S(OnSecVerRevEndWpt) \
  S(OnFuelPredGw) \
  S(OnFuelPredCg) \
  S(OnFuelPredRteRsv) \
  S(OnFuelPredRteRsvPct) \
  S(OnFuelPredFinal) \
  S(OnFuelPredFinalTime) \
  S(OnFuelPred3R) \
  S(OnEquiTimeWindDir1) \
  S(OnEquiTimeWindSpd1) \
  S(OnEquiTimeWindDir2) \
  S(OnEquiTimeWindSpd2) \
  S(OnClosestAptWind1) \
  S(OnClosestAptWind2) \
  S(OnClosestAptWind3) \
  S(OnClosestAptWind4) \
  S(OnClosestAptWind5) \
  S(OnPredGpsDestEta) \
  S(OnPredGpsWptEta) \
  S(OnPredGpsDeselSat1) \
  S(OnPredGpsDeselSat2) \
  S(OnPredGpsDeselSat3) \
  S(OnPredGpsDeselSat4) \
  S(OnRtaWpt) \
  S(OnSecRtaWpt) \
  S(OnRtaTime) \
  S(OnSecRtaTime) \
  S(OnRtaTakeOffTime) \
  S(OnSecRtaTakeOffTime) \
  S(OnClosestAptIdent5)

#define PX_STANDIN_HANDLER(name) \
  int32_t name(int32_t, void*) { return FIELD_NOT_ALLOWED; }
PLANNER_STANDIN_HANDLERS(PX_STANDIN_HANDLER)
#undef PX_STANDIN_HANDLER

// Page procedures: stay on the page (or, for the list procedures, refuse).
int32_t InsCrtFPLN(int32_t, int32_t) { return -2; }


// The later pieces of the prediction chain: each records its call in the
// context's stand-in log and answers what a test set there.
namespace {
planner::PieceStandIns& Pieces() { return planner::Ctx().pred.pieces; }
}  // namespace

void ClrTakeOffSpeeds() { planner::StandIn("ClrTakeOffSpeeds"); }
void ClrSecTakeOffSpeeds() { planner::StandIn("ClrSecTakeOffSpeeds"); }
void InitWindTables(int32_t lMode) { planner::StandIn("InitWindTables", lMode); }
void ResetPerfTakeOff() { planner::StandIn("ResetPerfTakeOff"); }
void ResetPerfApproach() { planner::StandIn("ResetPerfApproach"); }
void ResetSecPerfApproach() { planner::StandIn("ResetSecPerfApproach"); }
void ResetSecPerfTakeOff() { planner::StandIn("ResetSecPerfTakeOff"); }
