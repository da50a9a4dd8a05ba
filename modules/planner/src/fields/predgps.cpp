// The PREDICTIVE GPS fields of both editions: the destination and waypoint
// times and the deselected satellites.
#include "planner/fields.h"
#include "planner/handlers.h"

namespace planner {
namespace {

constexpr double kDayMinutes = 1440.0;
constexpr int32_t kSatMaxNumber = 32;
constexpr int32_t kDeselLines = 4;
constexpr PlannerField kDeselSat[kDeselLines] = {PF_PredGpsDeselSat1, PF_PredGpsDeselSat2,
                                                 PF_PredGpsDeselSat3, PF_PredGpsDeselSat4};

// Handlers work on the context's record when one is set, otherwise on whatever Record() returns.
SPlanner& Rec() { return Ctx().pRec ? *Ctx().pRec : Record(); }
DataField& Df(PlannerField f) { return Rec().Fields.df[f]; }
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// Shared by both time fields. A refused entry returns before anything is written, so the old value
// and its state survive.
int32_t EnterEta(DataField& f, double& dEta, void* pValue) {
  double v = 0.0;
  // The negated range test also refuses NaN, which fails both comparisons. Both ends count as
  // valid: 0 and 1440 pass, 1440.5 does not.
  if (!EntryValue(pValue, f.lFormat).Double(v) || !(v >= 0.0 && v <= kDayMinutes)) return FIELD_OUT_OF_RANGE;
  dEta = v;
  f.lState = FIELD_VALUE;
  f.lEntered = 1;
  return FIELD_REDRAW;
}

int32_t OnPredGpsDeselSat(int32_t lOp, int32_t n, void* pValue) {
  if (lOp != FIELD_OP_ENTER || n < 0 || n >= kDeselLines) return FIELD_NOT_ALLOWED;
  DataField& f = Df(kDeselSat[n]);
  PredGpsValues& g = Rec().Fields.Pages.PredGps;
  int32_t v = 0;
  if (!EntryValue(pValue, f.lFormat).Int(v) || v < 0 || v > kSatMaxNumber) return FIELD_OUT_OF_RANGE;
  // The stored count is clamped to 0..4 before it bounds the scan, so a bad record cannot push the
  // index outside lDeselSat.
  const int32_t lCount = g.lCount < 0 ? 0 : (g.lCount > kDeselLines ? kDeselLines : g.lCount);
  for (int32_t k = 0; k < lCount; ++k)
    if (g.lDeselSat[k] == v) return FIELD_NOT_ALLOWED;
  if (f.lState != FIELD_VALUE) g.lCount = lCount + 1 > kDeselLines ? kDeselLines : lCount + 1;
  f.lEntered = 1;
  f.lState = FIELD_VALUE;
  g.lDeselSat[n] = v;
  // Filling a line opens the next one for entry, but only if it is still blank, so a value already
  // there is kept.
  if (n + 1 < kDeselLines && Df(kDeselSat[n + 1]).lState == FIELD_BLANK) Df(kDeselSat[n + 1]).lState = FIELD_BRACKETS;
  return FIELD_REDRAW_PAGE;
}

}  // namespace
}  // namespace planner

using planner::Df;
using planner::Rec;

int32_t OnPredGpsDestEta(int32_t lOp, void* pValue) {
  using namespace planner;
  DataField& f = Df(PF_PredGpsDestEta);
  SPlanner& rec = Rec();
  PredGpsValues& g = rec.Fields.Pages.PredGps;
  switch (lOp) {
    case FIELD_OP_ENTER:
      return EnterEta(f, g.dDestEta, pValue);
    case FIELD_OP_CLEAR: {
      // Only a manual entry can be cleared; a predicted time is refused.
      if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
      f.lEntered = 0;
      const FPLN& p = rec.PrimaryFPLN;
      // All three conditions must hold to suppress the prediction. In preflight with dTakeOffTime
      // at -1 and no time constraint, boxes return even if lPredValid is 1.
      const bool bNoTime = Phase() <= PHASE_PREFLIGHT && p.dTakeOffTime < 0.0 && p.lTimeCstrSet != 1;
      if (p.lPredValid == 1 && !bNoTime) {
        g.dDestEta = p.dDestUtc;
        f.lState = FIELD_VALUE;
      } else {
        f.lState = FIELD_BOXES;
      }
      return FIELD_REDRAW;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnPredGpsWptEta(int32_t lOp, void* pValue) {
  using namespace planner;
  DataField& f = Df(PF_PredGpsWptEta);
  switch (lOp) {
    case FIELD_OP_ENTER:
      return EnterEta(f, Rec().Fields.Pages.PredGps.dWptEta, pValue);
    case FIELD_OP_CLEAR:
      if (f.lEntered != 1) return FIELD_NOT_ALLOWED;
      f.lEntered = 0;
      // Unlike the destination, this field has no prediction to fall back on, so clearing goes
      // straight to boxes.
      f.lState = FIELD_BOXES;
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t OnPredGpsDeselSat1(int32_t lOp, void* v) { return planner::OnPredGpsDeselSat(lOp, 0, v); }
int32_t OnPredGpsDeselSat2(int32_t lOp, void* v) { return planner::OnPredGpsDeselSat(lOp, 1, v); }
int32_t OnPredGpsDeselSat3(int32_t lOp, void* v) { return planner::OnPredGpsDeselSat(lOp, 2, v); }
int32_t OnPredGpsDeselSat4(int32_t lOp, void* v) { return planner::OnPredGpsDeselSat(lOp, 3, v); }
