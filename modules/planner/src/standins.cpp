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
  S(OnInitATropo) \
  S(OnSecInitATropo) \
  S(OnInitAFrom) \
  S(OnSecInitAFrom) \
  S(OnInitATo) \
  S(OnSecInitATo) \
  S(OnInitALat) \
  S(OnInitALong) \
  S(OnInitAFltNbr) \
  S(OnSecInitAFltNbr) \
  S(OnInitAAltnCoRte) \
  S(OnSecInitAAltnCoRte) \
  S(OnInitACoRte) \
  S(OnSecInitACoRte) \
  S(OnInitACostIndex) \
  S(OnSecInitACostIndex) \
  S(OnInitACrzFl) \
  S(OnSecInitACrzFl) \
  S(OnInitACrzTemp) \
  S(OnSecInitACrzTemp) \
  S(OnInitAAltn) \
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
  S(OnLatRevOffset) \
  S(OnLatRevNewDest) \
  S(OnSecLatRevNewDest) \
  S(OnLatRevLlXing) \
  S(OnSecLatRevLlXing) \
  S(OnLatRevIncr) \
  S(OnSecLatRevIncr) \
  S(OnLatRevNo) \
  S(OnSecLatRevNo) \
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
  S(OnStepAltsWpt) \
  S(OnStepAltsAlt) \
  S(OnStepAltsDist) \
  S(OnSecStepAltsDist) \
  S(OnHoldInbCrs) \
  S(OnSecHoldInbCrs) \
  S(OnHoldTurn) \
  S(OnSecHoldTurn) \
  S(OnHoldTime) \
  S(OnSecHoldTime) \
  S(OnHoldDist) \
  S(OnSecHoldDist) \
  S(OnProgCrzFl) \
  S(OnFuelPredGw) \
  S(OnFuelPredCg) \
  S(OnFuelPredRteRsv) \
  S(OnFuelPredRteRsvPct) \
  S(OnFuelPredFinal) \
  S(OnFuelPredFinalTime) \
  S(OnFuelPred3R) \
  S(OnAltnIdent) \
  S(OnSecAltnIdent) \
  S(OnAltnDist) \
  S(OnSecAltnDist) \
  S(OnEquiTimeWindDir1) \
  S(OnEquiTimeWindSpd1) \
  S(OnEquiTimeWindDir2) \
  S(OnEquiTimeWindSpd2) \
  S(OnClosestAptWind1) \
  S(OnClosestAptWind2) \
  S(OnClosestAptWind3) \
  S(OnClosestAptWind4) \
  S(OnClosestAptWind5) \
  S(OnFixInfo1Radial1) \
  S(OnFixInfo1Radial2) \
  S(OnFixInfo1Radial3) \
  S(OnFixInfo2Radial1) \
  S(OnFixInfo2Radial2) \
  S(OnFixInfo2Radial3) \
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
int32_t AlignIrs() { return 0; }
int32_t SelCoRte(int32_t) { return -2; }
int32_t FindCoRtes(int32_t) { return -2; }
int32_t SelSecCoRte(int32_t) { return -2; }
int32_t FindSecCoRtes(int32_t) { return -2; }
int32_t InsCrtFPLN(int32_t, int32_t) { return -2; }
int32_t SelDepRwy(int32_t) { return -2; }
int32_t SelDepSid(int32_t) { return -2; }
int32_t SelDepRwySid(int32_t) { return -2; }
int32_t SelDepTrans(int32_t) { return -2; }
int32_t SelArrAppr(int32_t) { return -2; }
int32_t ListArrStar(int32_t) { return -2; }
int32_t SelArrStar(int32_t) { return -2; }
int32_t SelArrVia(int32_t) { return -2; }
int32_t SelArrTrans(int32_t) { return -2; }
int32_t InitHold() { return 0; }
int32_t RevertHold() { return 0; }
int32_t ImmExitHold(int32_t) { return 0; }
int32_t InitSecHold() { return 0; }
int32_t RevertSecHold() { return 0; }
int32_t InitAltnList(int32_t) { return -2; }
int32_t InitSecAltnList(int32_t) { return -2; }


// The later pieces of the prediction chain: each records its call in the
// context's stand-in log and answers what a test set there.
namespace {
planner::PieceStandIns& Pieces() { return planner::Ctx().pred.pieces; }
}  // namespace
void ComputeDistToRta(FPLN* p) { Pieces().Record("ComputeDistToRta", p); }
void RefreshClosestApts() { Pieces().Record("RefreshClosestApts", nullptr); }
void ComputeEtp() { Pieces().Record("ComputeEtp", nullptr); }
void ComputeClosestAptPreds() { Pieces().Record("ComputeClosestAptPreds", nullptr); }
void ComputeFixInfoXings() { Pieces().Record("ComputeFixInfoXings", nullptr); }

void InsIntcptWpt() {}
double ReqDistToLand() { return 0.0; }
double ComputeRtaSpd(double, FPLN*) { return 0.0; }
void ClrTakeOffSpeeds() { planner::StandIn("ClrTakeOffSpeeds"); }
void ClrSecTakeOffSpeeds() { planner::StandIn("ClrSecTakeOffSpeeds"); }
void InitWindTables(int32_t lMode) { planner::StandIn("InitWindTables", lMode); }
void ResetPerfApproach() { planner::StandIn("ResetPerfApproach"); }
void ResetSecPerfApproach() { planner::StandIn("ResetSecPerfApproach"); }
int32_t LoadCoRte(FPLN*) { return 0; }
int32_t ComputeLLXing(int32_t, FPLN*) { return 1; }

// Arrival inserters not yet written: the plan is left as it is.
namespace planner {
int32_t InsApprFpln(FPLN* p, int32_t, const BddProcLeg*, int32_t) { return p ? p->lNbL : 0; }
void InsViaLegs(FPLN*, int32_t, int32_t, const BddProcLeg*) {}
int32_t InsStarTransLegs(FPLN*, int32_t, const BddProcLeg*) { return 0; }
}  // namespace planner

// Services of the later parts of the store.
void DirToWpt(int32_t) {}
void DecodeRteFpln(FPLN*, int32_t, BddCoRteLeg*, int32_t) {}
void InsFixRadial(int32_t, int32_t) {}
