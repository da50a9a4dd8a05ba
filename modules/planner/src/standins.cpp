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
  S(OnSecInitATropo) \
  S(OnSecInitAFrom) \
  S(OnSecInitATo) \
  S(OnSecInitAFltNbr) \
  S(OnSecInitAAltnCoRte) \
  S(OnSecInitACoRte) \
  S(OnSecInitACostIndex) \
  S(OnSecInitACrzFl) \
  S(OnSecInitACrzTemp) \
  S(OnSecInitAAltn) \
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
  S(OnSecLatRevNewDest) \
  S(OnSecLatRevLlXing) \
  S(OnSecLatRevIncr) \
  S(OnSecLatRevNo) \
  S(OnSecVerRevSpdLim) \
  S(OnSecVerRevSpdLimAlt) \
  S(OnSecVerRevSpdCstr) \
  S(OnSecVerRevAltCstr) \
  S(OnStepAltsWpt) \
  S(OnStepAltsAlt) \
  S(OnStepAltsDist) \
  S(OnSecStepAltsDist) \
  S(OnSecHoldInbCrs) \
  S(OnSecHoldTurn) \
  S(OnSecHoldTime) \
  S(OnSecHoldDist) \
  S(OnSecAltnIdent) \
  S(OnSecAltnDist)

#define PX_STANDIN_HANDLER(name) \
  int32_t name(int32_t, void*) { return FIELD_NOT_ALLOWED; }
PLANNER_STANDIN_HANDLERS(PX_STANDIN_HANDLER)
#undef PX_STANDIN_HANDLER

// Page procedures: stay on the page (or, for the list procedures, refuse).
int32_t InitSecHold() { return 0; }
int32_t RevertSecHold() { return 0; }


// The later pieces of the prediction chain: each records its call in the
// context's stand-in log and answers what a test set there.
namespace {
planner::PieceStandIns& Pieces() { return planner::Ctx().pred.pieces; }
}  // namespace

void ClrTakeOffSpeeds() { planner::StandIn("ClrTakeOffSpeeds"); }
void ClrSecTakeOffSpeeds() { planner::StandIn("ClrSecTakeOffSpeeds"); }
void ResetPerfTakeOff() { planner::StandIn("ResetPerfTakeOff"); }
void ResetPerfApproach() { planner::StandIn("ResetPerfApproach"); }
void ResetSecPerfApproach() { planner::StandIn("ResetSecPerfApproach"); }
