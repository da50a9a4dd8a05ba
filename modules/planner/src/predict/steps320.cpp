// The A320 step climb and step descent: one of each per plan, attached to a
// leg. STEP PRED enters the step altitude (and a wind at the step), the MCDU
// asks CheckStep and InsertStep through the services, the prediction run
// places the pending step into the profile, DelStep removes it. Also the
// level ceiling of steps and cruise, the distance to a leg from the start of
// cruise, the descent gradient and the step points of the short-term
// vertical predictions.
//
// No division here lets a NaN or an infinity into a plan: a climb gradient
// that is not a positive finite angle makes a step infeasible, a ground
// speed of 0 takes the 3-degree path, a speed of 0 adds no leg time.
#include <cmath>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/a320.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace a320 {

bool IdentIs(const EleFpln& e, const char* s) { return FieldIs(e.szIdent, s); }

// C++ keeps the sign of the dividend in %, so a negative remainder is lifted by 360: -10 gives
// 350, 360 gives 0. The result is always 0 to 359.
int32_t Wrap360(int32_t lDeg) {
  int32_t d = lDeg % 360;
  return d < 0 ? d + 360 : d;
}

// The fmod comes before the rounding so that a large angle still fits in int32_t. Rounding can
// give 360 again, as 359.7 does, and the integer overload turns that into 0. NaN and infinity read
// as 0.
int32_t Wrap360(double dDeg) {
  if (!std::isfinite(dDeg)) return 0;
  return Wrap360(static_cast<int32_t>(std::lround(std::fmod(dDeg, 360.0))));
}

// Without the compute module's CalcWindDir, a linear blend is used, where f = 0 gives d1 and f = 1
// gives d2. A result that is not finite falls back to d1.
double WindDirBetween(double d1, double d2, double f) {
  const SCompute* k = Ctx().pCompute;
  double d = k && k->CalcWindDir ? k->CalcWindDir(d1, d2, f) : d1 + (d2 - d1) * f;
  return std::isfinite(d) ? d : d1;
}

// The plan is recognised by its address inside the record, not by its contents, so a working copy
// of either plan gets -1.
int32_t PlanNumber(const FPLN* pPlan) {
  const SPlanner* rec = Ctx().pRec;
  if (!rec || !pPlan) return -1;
  if (pPlan == &rec->PrimaryFPLN) return 0;
  if (pPlan == &rec->SecondaryFPLN) return 1;
  return -1;
}

}  // namespace a320

namespace {

using a320::At;
using a320::Count;

constexpr double kFtPerNm = 6076.12;
constexpr double kNmPerFt = 0.00016457871141452112;
constexpr double kDegToRad = 0.017453292519943295;
// In radians and negative, so altitude differences of a descent divided by its sine or tangent
// come out as positive distances.
constexpr double kDesPathRad = -0.0523598776;  // 3 degrees down
constexpr int32_t kVertPoints = 6;

int32_t CrzAltFt(const FPLN& p) { return p.lCrzFl * 100; }

// Reads 0 when there is no steerer, which ComputeStepTime treats like any other phase below 5.
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// The sine of the climb angle MODELAV gives at CRZ FL for this weight; 0
// when the angle is not a positive finite one (the climb cannot be flown).
double ClimbSine(const FPLN& p, double dWeight) {
  const SModelAv* m = Ctx().pModelAv;
  if (!m || !m->GetClbGradient || !std::isfinite(dWeight)) return 0.0;
  // MODELAV receives the weight cut to a whole number, so fractions of a unit never change the
  // gradient.
  const double w = static_cast<double>(static_cast<int32_t>(dWeight));
  const double g = m->GetClbGradient(static_cast<double>(CrzAltFt(p)), w);
  if (!std::isfinite(g) || g <= 0.0) return 0.0;
  const double s = std::sin(g * kDegToRad);
  return s > 0.0 && std::isfinite(s) ? s : 0.0;
}

// The STEP PRED page values and wind-speed field of plan lPlan.
struct StepPage {
  int32_t* plAlt;
  int32_t* plWindDir;
  int32_t* plWindSpd;
  DataField* pAlt;
  DataField* pDir;
  DataField* pSpd;
};

// Only lPlan 1 selects the secondary page; every other value gets the primary one, so callers must
// have checked the plan number first.
StepPage PageOf(SPlanner& rec, int32_t lPlan) {
  PlannerFieldValues& v = rec.Fields.Values;
  DataField* df = rec.Fields.df;
  if (lPlan == 1)
    return {&v.SecStepPredStepAlt, &v.SecStepPredWindDir, &v.SecStepPredWindSpd,
            &df[PF_SecStepPredStepAlt], &df[PF_SecStepPredWindDir], &df[PF_SecStepPredWindSpd]};
  return {&v.StepPredStepAlt, &v.StepPredWindDir, &v.StepPredWindSpd,
          &df[PF_StepPredStepAlt], &df[PF_StepPredWindDir], &df[PF_StepPredWindSpd]};
}

void ClearLegStep(EleFpln& e) {
  e.lStepFlag = 0;
  e.lStepAlt = 0;
  // -1 means that no step wind was entered for the leg. 0 cannot serve, because it is a valid wind
  // direction; StepAltEntry tests for a negative value.
  e.lStepWord = -1;
  e.lStepWord2 = 0;
}

// An insertion the profile cannot take, or a step that cannot be flown:
// the step goes with STEP DELETED.
void UndoStep(FPLN& p, EleFpln& leg, bool bClimb) {
  leg.lStepFlag = 0;
  leg.lStepAlt = 0;
  p.lStepDefinedAlt = 0;
  if (bClimb) p.lStepClbPending = 0;
  else p.lStepDesPending = 0;
  PostMessage(MCDU_MSG_STEP_DELETED, kMsgWhite);
}

// The first leg (from 0, before the destination) of type 9 or below that
// carries a step above (climb) or below CRZ FL.
int32_t FindStepLeg(const FPLN& p, bool bClimb) {
  const int32_t crz = CrzAltFt(p);
  for (int32_t i = 0; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if (!e || e->lType == pt::kDest) break;
    // The flag must be set as well as the altitude, because StepAltEntry stores an altitude on the
    // leg before InsertStep accepts the step.
    if (e->lType >= pt::kOrigin || e->lStepFlag != 1) continue;
    if (bClimb ? e->lStepAlt > crz : (e->lStepAlt > 0 && e->lStepAlt < crz)) return i;
  }
  return -1;
}

// The step element after leg m with the leg's position, course, distance
// and altitude; the leg's own distance becomes 0. Null when the plan is full.
EleFpln* InsertStepElement(FPLN& p, int32_t m, int32_t lType) {
  if (InsEleFpln(&p.lNbL, p.L, lType, m + 1) != 0) return nullptr;
  EleFpln& leg = *p.L[m];
  EleFpln& s = *p.L[m + 1];
  CopyField(s.szIdent, lType == pt::kStepClimb ? "(S/C)" : "(S/D)");
  s.dLat = leg.dLat;
  s.dLong = leg.dLong;
  s.dMagVar = leg.dMagVar;
  s.dLegCrs = leg.dLegCrs;
  s.dLegDist = leg.dLegDist;
  s.dPredAlt = leg.dPredAlt;
  s.lTypeRte = leg.lTypeRte;
  // CheckStep adds up distances only across elements whose word is 1, so the new element has to
  // carry it to count as flyable.
  s.lLegWord = 1;
  leg.dLegDist = 0.0;
  return &s;
}

void RemoveAt(FPLN& p, int32_t i) { DelEleFpln(&p.lNbL, p.L, i); }

void PlaceStepClimb(FPLN& p) {
  const int32_t m = FindStepLeg(p, true);
  if (m < 0) return;
  EleFpln& leg = *p.L[m];
  const int32_t A = leg.lStepAlt;
  // The step was accepted earlier, perhaps with another CRZ FL, weight or route, so its
  // feasibility is tested again before the profile is changed.
  if (leg.lLegWord <= 0 || CheckStep(1, &p, m, A) != 1) {
    UndoStep(p, leg, true);
    return;
  }
  const SModelAv* mav = Ctx().pModelAv;
  const double s = ClimbSine(p, mav ? mav->dGrossWeight : 0.0);
  if (s <= 0.0 || !InsertStepElement(p, m, pt::kStepClimb)) {
    UndoStep(p, leg, true);
    return;
  }
  // the climb from the (S/C) element on: each leg it spans raises the next
  // element by the climb over it
  double G = (A - CrzAltFt(p)) / s / kFtPerNm;
  int32_t k = m + 1;
  // Uses up whole legs until the rest of the climb fits in one. With G = 37.7, an (S/C) leg of 20
  // and a next leg of 30, G drops to 17.7 and k stops at m + 2.
  while (k + 1 < Count(p) && p.L[k]->lType != pt::kDest && G > p.L[k]->dLegDist) {
    G -= p.L[k]->dLegDist;
    ++k;
  }
  // a climb longer than the legs before the destination (MODELAV's weight
  // now may differ from the leg's), or no room for the (T/C): no step
  if (p.L[k]->lType == pt::kDest || G > p.L[k]->dLegDist || InsEleFpln(&p.lNbL, p.L, pt::kPseudo, k + 1) != 0) {
    // Gives the leg its distance back before the (S/C) element that holds it is removed; the other
    // way round the distance would be lost.
    p.L[m]->dLegDist = p.L[m + 1]->dLegDist;
    RemoveAt(p, m + 1);
    UndoStep(p, *p.L[m], true);
    return;
  }
  // Each altitude builds on the one before it, so the loop must run forwards. A leg of 20 nm at a
  // sine of 0.01745 raises the next element by about 2121 ft.
  for (int32_t i = m + 1; i < k; ++i) p.L[i + 1]->dPredAlt = p.L[i]->dPredAlt + p.L[i]->dLegDist * kFtPerNm * s;
  EleFpln& at = *p.L[k];
  EleFpln& tc = *p.L[k + 1];
  CopyField(tc.szIdent, "(T/C)");
  // The leg's own position is the fallback when the compute module cannot supply a point at
  // distance G along the course.
  double lat = at.dLat, lng = at.dLong;
  if (const SCompute* c = Ctx().pCompute; c && c->CalcPointAtBrgDist)
    c->CalcPointAtBrgDist(at.dLat, at.dLong, at.dLegCrs, G, &lat, &lng);
  tc.dLat = lat;
  tc.dLong = lng;
  tc.dMagVar = at.dMagVar;
  tc.dLegCrs = at.dLegCrs;
  // Leg k is split at the (T/C) and keeps its total: 30 nm with G = 17.7 becomes 17.7 before and
  // 12.3 after. The remainder must be taken before at.dLegDist is overwritten.
  tc.dLegDist = at.dLegDist > G ? at.dLegDist - G : 0.0;
  at.dLegDist = G;
  tc.lLegKind = 2;
  tc.lLegWord = 1;
  tc.lTypeRte = at.lTypeRte;
  tc.dPredAlt = A;
  tc.lWindDir = static_cast<int32_t>(std::lround(p.dStepClb[0]));
  tc.lWindSpd = static_cast<int32_t>(std::lround(p.dStepClb[1]));
  // Carries whether the step wind was typed in by the crew, as InsertStep copied it from the
  // page's entered mark.
  tc.lLegWindEntered = p.lStepClbWord;
  // From the element after the (T/C), cruise is at the new altitude up to the (T/D), which keeps
  // its own prediction.
  for (int32_t i = k + 2; i < Count(p); ++i) {
    EleFpln* e = p.L[i];
    if (!e || (e->lType == pt::kPseudo && a320::IdentIs(*e, "(T/D)"))) break;
    e->dPredAlt = A;
  }
}

// Unlike the climb, no end point is inserted: the (S/D) element keeps the old altitude, and the
// elements after it take the new one directly.
void PlaceStepDescent(FPLN& p) {
  const int32_t l = FindStepLeg(p, false);
  if (l < 0) return;
  EleFpln& leg = *p.L[l];
  const int32_t A = leg.lStepAlt;
  // The insertion is the last operand, so the plan is altered only after the checks have passed. A
  // leg word of 0 or less is refused too, because CheckStep then finds no distance available.
  if (leg.lLegWord > 1 || CheckStep(0, &p, l, A) != 1 || !InsertStepElement(p, l, pt::kStepDescent)) {
    UndoStep(p, leg, false);
    return;
  }
  // Starts at l + 2 to leave the (S/D) element itself at the altitude it took from the leg.
  for (int32_t i = l + 2; i < Count(p); ++i) {
    EleFpln* e = p.L[i];
    if (!e || (e->lType == pt::kPseudo && a320::IdentIs(*e, "(T/D)"))) break;
    e->dPredAlt = A;
    // Only types below kDisco receive the step wind; the altitude is set on all elements up to the
    // (T/D).
    if (e->lType < pt::kDisco) {
      e->lWindDir = static_cast<int32_t>(std::lround(p.dStepDes[0]));
      e->lWindSpd = static_cast<int32_t>(std::lround(p.dStepDes[1]));
    }
  }
}

// The level tables: {columns, rows, 0, column axis, row axis, 0, values, 0};
// a null axis reads 0, 1, 2, ...
constexpr int32_t kLvl1010[29 * 3] = {
    4,   30,  55,  79,  101, 120, 139, 158, 177, 196, 215, 234, 253, 272, 291,
    310, 329, 348, 367, 384, 390, 392, 392, 392, 392, 392, 392, 392, 392,
    0,   20,  45,  69,  91,  110, 129, 148, 167, 186, 205, 224, 243, 262, 281,
    300, 319, 338, 357, 374, 380, 382, 382, 382, 382, 382, 382, 382, 382,
    0,   10,  35,  59,  81,  100, 119, 138, 157, 176, 195, 214, 233, 252, 271,
    290, 309, 328, 347, 364, 370, 372, 372, 372, 372, 372, 372, 372, 372};
// Each row is the one above lowered by 10 but not below 0, as in the table before: the second
// column reads 28, 18, 8.
constexpr int32_t kLvl1001[29 * 3] = {
    0,   28,  52,  76,  101, 115, 129, 143, 157, 171, 185, 199, 213, 227, 241,
    255, 269, 283, 297, 311, 325, 339, 353, 367, 381, 388, 389, 388, 387,
    0,   18,  42,  66,  91,  105, 119, 133, 147, 161, 175, 189, 203, 217, 231,
    245, 259, 273, 287, 301, 315, 329, 343, 357, 371, 378, 379, 378, 377,
    0,   8,   32,  56,  81,  95,  109, 123, 137, 151, 165, 179, 193, 207, 221,
    235, 249, 263, 277, 291, 305, 319, 333, 347, 361, 368, 369, 368, 367};
// two rows of 21 levels, the rest of each declared row held at its last value
constexpr int32_t kLvl1011[29 * 3] = {
    56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,
    71,  72,  73,  74,  75,  76,  76,  76,  76,  76,  76,  76,  76,  76,
    382, 389, 381, 372, 365, 358, 351, 345, 339, 334, 330, 327, 325, 323, 322,
    321, 320, 319, 318, 318, 311, 311, 311, 311, 311, 311, 311, 311, 311,
    382, 389, 381, 372, 365, 358, 351, 345, 339, 334, 330, 327, 325, 323, 322,
    321, 320, 319, 318, 318, 311, 311, 311, 311, 311, 311, 311, 311, 311};
constexpr int32_t kLvlB1[21] = {382, 378, 375, 371, 367, 363, 359, 355, 351, 347, 343,
                                339, 335, 331, 327, 323, 319, 314, 308, 300, 290};
constexpr int32_t kLvlB2[21] = {390, 390, 390, 385, 382, 379, 376, 373, 370, 367, 364,
                                361, 358, 355, 352, 349, 346, 343, 341, 338, 334};
constexpr int32_t kLvlB3[21] = {386, 384, 382, 379, 376, 373, 370, 367, 364, 361, 358,
                                355, 352, 349, 346, 343, 340, 336, 332, 326, 322};
constexpr int32_t kLvlB4[21] = {388, 386, 384, 381, 378, 375, 372, 369, 366, 363, 360,
                                357, 354, 351, 348, 345, 342, 338, 334, 328, 324};

const LevelTab kTab1010{29, 3, 0, nullptr, nullptr, 0, kLvl1010, 0};
const LevelTab kTab1001{29, 3, 0, nullptr, nullptr, 0, kLvl1001, 0};
const LevelTab kTab1011{29, 3, 0, nullptr, nullptr, 0, kLvl1011, 0};
// These tables are a single line of 21 levels, declared with 0 rows, and are read through
// LookupLevelTabB with one index.
const LevelTab kTabB1{21, 0, 0, nullptr, nullptr, 0, kLvlB1, 0};
const LevelTab kTabB2{21, 0, 0, nullptr, nullptr, 0, kLvlB2, 0};
const LevelTab kTabB3{21, 0, 0, nullptr, nullptr, 0, kLvlB3, 0};
const LevelTab kTabB4{21, 0, 0, nullptr, nullptr, 0, kLvlB4, 0};

// Limits the value before the conversion, because lround followed by a cast gives no dependable
// result outside the int32_t range. NaN and infinity become 0 and so index the start of a table.
int32_t Round(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 2.0e9) return 2000000000;
  if (v < -2.0e9) return -2000000000;
  return static_cast<int32_t>(std::lround(v));
}

// STEP PRED 1L of plan lPlan.
int32_t StepAltEntry(int32_t lPlan, int32_t lOp, void* pValue) {
  Context& c = Ctx();
  if (!c.pRec || lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  SPlanner& rec = *c.pRec;
  FPLN& p = lPlan == 1 ? rec.SecondaryFPLN : rec.PrimaryFPLN;
  EleFpln* leg = At(p, rec.lRevWpt);
  if (!leg) return FIELD_NOT_ALLOWED;
  StepPage pg = PageOf(rec, lPlan);
  int32_t v = 0;
  if (!EntryValue(pValue, pg.pAlt->lFormat).Int(v)) return FIELD_FORMAT_ERROR;
  if (v < 100 || v > 39000) return FIELD_OUT_OF_RANGE;
  // Typing the altitude of a step that is already inserted on this leg is refused, as it would
  // change nothing.
  if (leg->lStepFlag == 1 && p.lStepDefinedAlt == v) return FIELD_OUT_OF_RANGE;
  *pg.plAlt = v;
  leg->lStepAlt = v;
  pg.pAlt->lState = FIELD_VALUE;
  // A leg without a step wind of its own offers its cruise wind on the page, marked as not
  // entered. A wind entered before is left as it stands.
  if (p.lStepWindWord == 1) {
    pg.pDir->lState = pg.pSpd->lState = FIELD_VALUE;
    if (leg->lStepWord < 0) {
      pg.pDir->lEntered = pg.pSpd->lEntered = 0;
      *pg.plWindDir = leg->lWindDir;
      *pg.plWindSpd = leg->lWindSpd;
    }
  }
  // The secondary page begins with a zero, unentered wind after each new altitude, whatever the
  // block above put there.
  if (lPlan == 1) {
    *pg.plWindDir = *pg.plWindSpd = 0;
    pg.pDir->lEntered = pg.pSpd->lEntered = 0;
  }
  // This is only a warning: the altitude stays entered. PlaceStepClimb makes the binding decision
  // later and deletes a step that cannot be flown.
  if (v > CrzAltFt(p) && CheckStep(1, &p, rec.lRevWpt, v) == 0)
    PostMessage(MCDU_MSG_STEP_ABOVE_MAX_FL, kMsgWhite);
  return FIELD_REDRAW_PAGE;
}

// STEP PRED 3L direction (bDir) or speed of plan lPlan; the primary's wind
// is also the revised leg's step wind.
int32_t StepWindEntry(int32_t lPlan, bool bDir, int32_t lOp, void* pValue) {
  Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  SPlanner& rec = *c.pRec;
  FPLN& p = lPlan == 1 ? rec.SecondaryFPLN : rec.PrimaryFPLN;
  StepPage pg = PageOf(rec, lPlan);
  DataField& f = bDir ? *pg.pDir : *pg.pSpd;
  const int32_t lMax = bDir ? 360 : 200;
  EleFpln* leg = At(p, rec.lRevWpt);
  // Only the primary stores its wind on the leg. With plan 1 a null leg is allowed, and the code
  // below does not touch it in that case.
  if (lPlan == 0 && !leg) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  switch (lOp) {
    // A check tests format and range in the same way as the commit but stores nothing.
    case FIELD_OP_CHECK:
      if (!EntryValue(pValue, f.lFormat).Int(v)) return FIELD_FORMAT_ERROR;
      return v < 0 || v > lMax ? FIELD_OUT_OF_RANGE : FIELD_CHECK_PASSED;
    case FIELD_OP_COMMIT:
      if (!EntryValue(pValue, f.lFormat).Int(v)) return FIELD_FORMAT_ERROR;
      if (v < 0 || v > lMax) return FIELD_OUT_OF_RANGE;
      // North is kept as 0, so a direction of 360 is accepted on entry but never stored.
      if (bDir && v == 360) v = 0;
      (bDir ? *pg.plWindDir : *pg.plWindSpd) = v;
      // Direction and speed count as one wind: entering either marks both, and the other keeps the
      // value shown on the page.
      pg.pDir->lEntered = pg.pSpd->lEntered = 1;
      if (lPlan == 0) (bDir ? leg->lStepWord : leg->lStepWord2) = v;
      return FIELD_REDRAW;
    case FIELD_OP_CLEAR:
      // The pair is cleared through the direction field alone, and only when a wind was entered;
      // the speed field refuses a clear.
      if (!bDir || pg.pSpd->lEntered != 1) return FIELD_NOT_ALLOWED;
      pg.pDir->lEntered = pg.pSpd->lEntered = 0;
      if (lPlan == 1) {
        *pg.plWindDir = *pg.plWindSpd = 0;
      } else {
        *pg.plWindDir = leg->lWindDir;
        *pg.plWindSpd = leg->lWindSpd;
        leg->lStepWord = -1;
        leg->lStepWord2 = 0;
      }
      return FIELD_REDRAW_NEXT;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

}  // namespace
}  // namespace planner

using planner::Ctx;
using planner::a320::At;
using planner::a320::Count;

// Returns 1 when the step altitude can be reached within the legs ahead. It compares the distance
// needed, N, with the distance available, D, starting at leg n. Kind 1 is a climb, any other value
// a descent. It changes nothing in the plan, so it serves both as a page check and as the test
// before placement.
int32_t CheckStep(int32_t lKind, FPLN* pPlan, int32_t n, int32_t lAlt) {
  using namespace planner;
  if (!pPlan || n < 0 || n >= Count(*pPlan)) return 0;
  FPLN& p = *pPlan;
  double D = 0.0;
  for (int32_t i = n; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    // Only an unbroken run of legs counts: the sum ends at the destination or at the first element
    // whose word is not 1.
    if (!e || e->lType == pt::kDest || e->lLegWord != 1) break;
    D += e->dLegDist;
    // A discontinuity is stepped over instead of ending the sum, so the legs behind it still
    // count.
    if (const EleFpln* x = At(p, i + 1); x && x->lType == pt::kDisco) ++i;
  }
  double s = 0.0;
  if (lKind == 1) {
    const EleFpln& e = *p.L[n];
    // Uses the weight predicted at the leg, fuel plus zero fuel weight, and not the present
    // weight, which is higher before the fuel is burnt.
    s = ClimbSine(p, e.dEfob + p.dZfw);
    if (s <= 0.0) return 0;
  } else {
    s = std::tan(kDesPathRad);
  }
  // For a descent both the altitude difference and the tangent are negative, so N is positive:
  // 4000 ft down is -4000 / -0.05241 ft, about 12.6 nm.
  const double N = (lAlt - CrzAltFt(p)) / s * kNmPerFt;
  if (!std::isfinite(N)) return 0;
  return N < D ? 1 : 0;
}

// Action 1 accepts the step on the revised leg, action 2 withdraws it. The altitude must already
// be on the leg from StepAltEntry. Nothing is inserted in the profile here: the pending mark, the
// wind and the altitude are left in the plan for InsStepsInProfile, and new predictions are
// requested.
void InsertStep(int32_t lAction, FPLN* pPlan) {
  using namespace planner;
  Context& c = Ctx();
  const int32_t lPlan = a320::PlanNumber(pPlan);
  if (!c.pRec || lPlan < 0) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = *pPlan;
  EleFpln* leg = At(p, rec.lRevWpt);
  if (lAction != 1 && lAction != 2) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "InsertStep with iArg = %d", lAction);
  } else if (leg) {
    const int32_t A = leg->lStepAlt;
    // An altitude equal to CRZ FL is handled as a descent here.
    const bool bClimb = A > CrzAltFt(p);
    if (lAction == 1) {
      StepPage pg = PageOf(rec, lPlan);
      int32_t& lPending = bClimb ? p.lStepClbPending : p.lStepDesPending;
      // A step of the same kind was already pending, so the new one replaces it: the old leg loses
      // its flag and the message reports it. Otherwise the step becomes the pending one and
      // cancels a pending step of the other kind.
      if (lPending == 1) {
        for (int32_t i = 1; i < Count(p); ++i)
          if (p.L[i] && p.L[i]->lStepFlag == 1) {
            p.L[i]->lStepFlag = 0;
            break;
          }
        PostMessage(MCDU_MSG_STEP_DELETED, kMsgWhite);
      } else {
        lPending = 1;
        (bClimb ? p.lStepDesPending : p.lStepClbPending) = 0;
      }
      // Must follow the loop above, which may have just cleared the flag of this same leg.
      leg->lStepFlag = 1;
      (bClimb ? p.lStepClbFlag : p.lStepDesFlag) = 1;
      double* wind = bClimb ? p.dStepClb : p.dStepDes;
      // The wind is copied into the plan because the page fields can change before the step is
      // placed.
      wind[0] = *pg.plWindDir;
      wind[1] = *pg.plWindSpd;
      (bClimb ? p.lStepClbWord : p.lStepDesWord) = pg.pSpd->lEntered;
      p.lStepDefinedAlt = A;
    } else {
      if (bClimb) {
        p.lStepClbPending = 0;
        p.lStepClbFlag = 0;
      } else {
        p.lStepDesPending = 0;
        p.lStepDesFlag = 0;
      }
      p.lStepDefinedAlt = 0;
      ClearLegStep(*leg);
    }
  }
  // Reached even when no leg was found or the action was unknown; only a missing record or an
  // unrecognised plan returns earlier.
  ForceNouvellesPreds(lPlan);
}

void DelStep(FPLN* pPlan, int32_t n) {
  using namespace planner;
  EleFpln* e = pPlan ? At(*pPlan, n) : nullptr;
  if (!e || e->lType >= pt::kHold || e->lStepFlag != 1) return;
  FPLN& p = *pPlan;
  e->lStepFlag = 0;
  // The kind of the step is derived from the defined altitude, so this test has to come before
  // that altitude is reset below.
  if (p.lStepDefinedAlt > CrzAltFt(p)) p.lStepClbPending = 0;
  else p.lStepDesPending = 0;
  e->lStepAlt = 0;
  e->lStepWord = -1;
  e->lStepWord2 = 0;
  p.lStepDefinedAlt = 0;
  PostMessage(MCDU_MSG_STEP_DELETED, kMsgWhite);
}

// Only pending steps are placed. The descent looks up its leg afresh through FindStepLeg, so
// elements inserted by the climb do not upset its index.
void InsStepsInProfile(FPLN* pPlan) {
  using namespace planner;
  if (!pPlan) return;
  if (pPlan->lStepClbPending == 1) PlaceStepClimb(*pPlan);
  if (pPlan->lStepDesPending == 1) PlaceStepDescent(*pPlan);
}

// Above 350, a selects the one-line tables, indexed by b, with d choosing between two of them and
// the host option between the pairs. Otherwise the aircraft type picks a table indexed by a times
// 10 and c. The level is always at least 70.
int32_t ComputeMaxLevel(double a, double b, double c, double d) {
  using namespace planner;
  const Context& ctx = Ctx();
  const SCompute* k = ctx.pCompute;
  // Stays in force for an aircraft type without a table. A missing lookup function gives 0
  // instead, which the floor below raises to 70.
  int32_t lvl = 390;
  if (a > 350.0) {
    const bool bSecond = ctx.pHost && ctx.pHost->lLevelTabOption == 1;
    const LevelTab* t = d >= 0.78 ? (bSecond ? &kTabB3 : &kTabB1) : (bSecond ? &kTabB4 : &kTabB2);
    lvl = k && k->LookupLevelTabB ? k->LookupLevelTabB(t, Round(b)) : 0;
  } else {
    const LevelTab* t = nullptr;
    switch (ctx.host.lAircraftType) {
      case 1001: t = &kTab1001; break;
      case 1010: t = &kTab1010; break;
      case 1011: t = &kTab1011; break;
      default: break;
    }
    if (t) lvl = k && k->LookupLevelTabA ? k->LookupLevelTabA(t, Round(a * 10.0), Round(c)) : 0;
  }
  // The ceiling lies 5 levels under the recorded maximum: 390 allows 385. The floor is applied
  // afterwards and therefore wins: a maximum of 60 gives 55, then 70.
  const int32_t lMax = (ctx.pRec ? ctx.pRec->Fields.Pages.lRecMaxFl : 390) - 5;
  if (lvl > lMax) lvl = lMax;
  if (lvl < 70) lvl = 70;
  return lvl;
}

// Returns a distance despite its name: the sum of the legs from the start of cruise, or from the
// aircraft, up to leg n. Time is delivered only through pdStart, which may be null and is set to 0
// first, so it is defined on every return.
double ComputeStepTime(FPLN* pPlan, int32_t n, double* pdStart) {
  using namespace planner;
  const Context& c = Ctx();
  if (pdStart) *pdStart = 0.0;
  const EleFpln* leg = pPlan ? At(*pPlan, n) : nullptr;
  if (!c.pRec || !leg || leg->lLegWord <= 0) return 0.0;
  FPLN& p = *pPlan;
  const bool bSec = a320::PlanNumber(pPlan) == 1;
  int32_t i = 0;
  double dist = 0.0;
  // Here the distance starts at the (T/C), since the aircraft's own position is not used: for an
  // unlinked secondary plan, or in a phase below 5.
  if ((bSec && c.pRec->lSecLinked != 1) || Phase() < 5) {
    i = -1;
    // The fourth character tells "(T/C)" from "(T/D)". An "(S/C)" has the same letter there, but
    // its type is not kPseudo.
    for (int32_t k = 0; k < Count(p); ++k)
      if (p.L[k] && p.L[k]->lType == pt::kPseudo && p.L[k]->szIdent[3] == 'C') {
        i = k;
        break;
      }
    if (i < 0) return 0.0;
    if (const EleFpln* b = At(p, i - 1)) {
      double t = b->dPredTime;
      // Time at the element before the (T/C) plus the flight to it: 40 nm at 480 kt adds 5
      // minutes. The total is then multiplied by 60 into seconds.
      if (b->dPredSpd > 0.0) t += b->dLegDist / b->dPredSpd * 60.0;
      if (pdStart && std::isfinite(t)) *pdStart = t * 60.0;
    }
  } else {
    while (i < Count(p) && p.L[i] && (p.L[i]->lType == pt::kIntercept || p.L[i]->lType > pt::kHold)) ++i;
    dist = c.pSteerer ? c.pSteerer->dDistToGo : 0.0;
    ++i;  // the leg from the aircraft is the distance to go
  }
  for (; i < n && i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if (!e || e->lType == pt::kDest || e->lType > pt::kStepDescent) break;
    // Holds and types from kDisco up add no distance but do not end the sum.
    if (e->lType == pt::kHold || e->lType >= pt::kDisco) continue;
    dist += e->dLegDist;
  }
  return std::isfinite(dist) ? dist : 0.0;
}

// Gives feet per nautical mile, negative when descending. A measured descent of -1800 ft/min at
// 450 kt is -1800 / 450 * 60 = -240.
double GetDesGradient() {
  using namespace planner;
  const Context& c = Ctx();
  const SModelAv* m = c.pModelAv;
  const SSteerer* s = c.pSteerer;
  const int32_t lMode = s ? s->cVertMode : 0;
  // The measured rate counts only when clearly downwards, and not in vertical modes 10 to 14; in
  // all other cases the fixed path is used.
  if (m && m->dVertSpd < -100.0 && (lMode < 10 || lMode > 14) && m->dGroundSpeed != 0.0) {
    const double g = m->dVertSpd / m->dGroundSpeed * 60.0;
    if (std::isfinite(g)) return g;
  }
  // The 3-degree path, about -318 ft per nautical mile.
  return std::sin(kDesPathRad) * kFtPerNm;
}

namespace {

// Appends the first flagged step of the primary plan to the list of vertical points, whose count
// is shared through the context. lKind is only the label stored with the point and does not select
// the step. The return value says whether room is left, not whether a point was stored: filling
// the sixth place returns 0.
int32_t SaveStepPoint(int32_t lKind) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return 0;
  int32_t& n = c.pred.lNbVertPoints;
  if (n < 0 || n >= kVertPoints) return 0;
  const FPLN& p = c.pRec->PrimaryFPLN;
  for (int32_t i = 1; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if (!e) break;
    if (e->lType > 9 || e->lStepFlag != 1) continue;
    // where the step begins: at the stepped element, as its "(S/C)" or
    // "(S/D)" (the leg starts there), not at the element before it, a leg
    // behind
    VertPredRecord& v = c.pRec->VertPred[n];
    // The slot is reset first so that nothing from an earlier prediction remains in fields not set
    // here.
    v = VertPredRecord{};
    v.dLat = e->dLat;
    v.dLong = e->dLong;
    v.lKind = lKind;
    v.lElt = -1;
    v.dDist = 0.0;
    ++n;
    break;
  }
  return n < kVertPoints ? 1 : 0;
}

}  // namespace

int32_t SaveStepClbPoint() { return SaveStepPoint(VP_STEP_CLIMB); }
int32_t SaveStepDesPoint() { return SaveStepPoint(VP_DES_START); }

// These handlers only fix the plan number, 0 for primary and 1 for secondary, and the wind field,
// so both pages share the same entry rules.
int32_t OnStepPredStepAlt(int32_t lOp, void* v) { return planner::StepAltEntry(0, lOp, v); }
int32_t OnSecStepPredStepAlt(int32_t lOp, void* v) { return planner::StepAltEntry(1, lOp, v); }
int32_t OnStepPredWindDir(int32_t lOp, void* v) { return planner::StepWindEntry(0, true, lOp, v); }
int32_t OnStepPredWindSpd(int32_t lOp, void* v) { return planner::StepWindEntry(0, false, lOp, v); }
int32_t OnSecStepPredWindDir(int32_t lOp, void* v) { return planner::StepWindEntry(1, true, lOp, v); }
int32_t OnSecStepPredWindSpd(int32_t lOp, void* v) { return planner::StepWindEntry(1, false, lOp, v); }
