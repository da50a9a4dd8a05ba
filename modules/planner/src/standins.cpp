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
  S(OnSecInitBTaxi) \
  S(OnSecInitBZfwCg) \
  S(OnSecInitBZfw) \
  S(OnSecInitBBlock) \
  S(OnSecInitBRteRsv) \
  S(OnSecInitBRteRsvPct) \
  S(OnSecInitBFinal) \
  S(OnSecInitBFinalTime) \
  S(OnSecInitBTripWind) \
  S(OnSecPerfTakeOffV2) \
  S(OnSecPerfTakeOffToShift) \
  S(OnSecPerfTakeOffFlaps) \
  S(OnSecPerfTakeOffFlexTemp) \
  S(OnSecPerfClbPredTo) \
  S(OnSecPerfClbDrtClb) \
  S(OnSecPerfCrzDesCabinRate) \
  S(OnSecPerfDesPredTo) \
  S(OnSecPerfApproachQnh) \
  S(OnSecPerfApproachTemp) \
  S(OnSecPerfApproachWindDir) \
  S(OnSecPerfApproachWindSpd) \
  S(OnSecVerRevSpdLim) \
  S(OnSecVerRevSpdLimAlt) \
  S(OnSecVerRevSpdCstr) \
  S(OnSecVerRevAltCstr) \

#define PX_STANDIN_HANDLER(name) \
  int32_t name(int32_t, void*) { return FIELD_NOT_ALLOWED; }
PLANNER_STANDIN_HANDLERS(PX_STANDIN_HANDLER)
#undef PX_STANDIN_HANDLER

// Page procedures: stay on the page (or, for the list procedures, refuse).


// The later pieces of the prediction chain: each records its call in the
// context's stand-in log and answers what a test set there.
namespace {
planner::PieceStandIns& Pieces() { return planner::Ctx().pred.pieces; }
}  // namespace

void ClrSecTakeOffSpeeds() { planner::StandIn("ClrSecTakeOffSpeeds"); }
void ResetSecPerfApproach() { planner::StandIn("ResetSecPerfApproach"); }
void ResetSecPerfTakeOff() { planner::StandIn("ResetSecPerfTakeOff"); }
