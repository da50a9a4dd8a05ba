// The A320 edition's routines still to come: until then the PREDICTIVE GPS
// handlers answer 4 (not allowed). Compiled into the A320 edition only.
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "planner/revisions.h"
#include "planner/statefile.h"
#include "planner/winds.h"

int32_t OnPredGpsDeselSat1(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat2(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat3(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDeselSat4(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsDestEta(int32_t, void*) { return FIELD_NOT_ALLOWED; }
int32_t OnPredGpsWptEta(int32_t, void*) { return FIELD_NOT_ALLOWED; }

void InitWindTables(int32_t) {}
// the CLOSEST AIRPORTS, ETP and FIX INFO pages are A330/A340 pages
void RefreshClosestApts() {}
void ComputeClosestAptPreds() {}
void ComputeEtp() {}
void ComputeFixInfoXings() {}

namespace planner {
int32_t SetAltnClbWinds(FPLN*) { return 0; }
}  // namespace planner
