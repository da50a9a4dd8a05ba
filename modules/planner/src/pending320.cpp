// The A320 edition's routines that come with the A320 step climbs, leg
// winds, DIR TO, airways, data-field handlers and state file: until then the
// A320 field handlers answer 4 (not allowed), the step services find no
// feasible step, DIR TO and the wind passes change nothing, and the A320
// state file is neither written nor read (a restore keeps the state).
// Compiled into the A320 edition only.
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "planner/revisions.h"
#include "planner/statefile.h"
#include "planner/winds.h"

int32_t OnDesWindAlt1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindAlt2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindAlt3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindAlt4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindDir1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindDir2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindDir3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindDir4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnDesWindSpd320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFplnBWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFplnBWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredFinalTime320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredFob(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredFobSource(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredWindDir5R(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredWindDir6R(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredWindSpd5R(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnFuelPredWindSpd6R(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindDir1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindDir2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindDir3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindDir4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindDir5_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindSpd1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindSpd2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindSpd3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindSpd4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnHistWindSpd5_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnInitBFinalTime320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnLatRevGoTo(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnLatRevVia(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPerfApproachWindDir320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPerfTakeOffFlexTemp320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat1(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat2(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat3(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat4(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDestEta(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsWptEta(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindAlt1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindAlt2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindAlt3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindAlt4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindDir1_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindDir2_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindDir3_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindDir4_320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecDesWindSpd320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecInitAWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecInitAWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecInitBFinalTime320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecLatRevGoTo(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecLatRevOffset(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecLatRevVia(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecPerfApproachWindDir320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecPerfTakeOffFlexTemp320(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecStepPredStepAlt(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecStepPredWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecStepPredWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecVerRevWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnSecVerRevWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnStepPredStepAlt(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnStepPredWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnStepPredWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnVerRevWindDir(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnVerRevWindSpd(int32_t, void*) { return FIELD_NOT_ALLOWED; }

void InsertStep(int32_t, FPLN*) {}
int32_t CheckStep(int32_t, FPLN*, int32_t, int32_t) { return 0; }
void DirToWpt(int32_t) {}
void InitWindTables(int32_t) {}
void ApplyWinds(FPLN*) {}
// the CLOSEST AIRPORTS, ETP and FIX INFO pages are A330/A340 pages
void RefreshClosestApts() {}
void ComputeClosestAptPreds() {}
void ComputeEtp() {}
void ComputeFixInfoXings() {}

namespace planner {
int32_t SetAltnClbWinds(FPLN*) { return 0; }
}  // namespace planner
