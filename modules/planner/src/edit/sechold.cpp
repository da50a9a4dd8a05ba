// The HOLD page of the secondary plan: the hold at the revised element set
// up in place (a hold element after the fix, or an element carrying a
// procedure's HF hold), its reference values, the four field handlers and
// REVERT TO. The secondary plan has no temporary copy: every change is made
// in SecondaryFPLN at once.
//
// The current and reference values are the secondary page values; the
// fields' lEntered words give the font (1 large: a database value or one the
// pilot changed; 0 small: a computed value). A handler whose lRevWpt names
// neither a hold element nor an HF element answers NOT ALLOWED.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/revisions.h"
#include "hold_codes.h"

namespace pt = planner_traits;
namespace ov = planner_overlay;

namespace planner {
namespace {

using namespace hold_codes;

// One tolerance serves degrees, minutes and distances alike. It also decides when a folded angle
// is close enough to 360 to become 0.
constexpr double kSame = 1e-6;
constexpr int32_t kNoElement = -1;
constexpr int32_t kLeftSide = 1, kRightSide = 2;

constexpr PlannerField kCrs = PF_SecHoldInbCrs, kTurn = PF_SecHoldTurn, kTime = PF_SecHoldTime,
                       kDist = PF_SecHoldDist;

// Clamps the stored count to 0..kListSlots, so that a wrong lNbL cannot lead a caller outside the
// list.
int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}
// Gives null for an index outside the list as well as for an empty slot. That lets callers probe
// neighbours such as k - 1 or h + 2 without a range check of their own.
EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

bool IsHold(const EleFpln* e) { return e && e->lType == pt::kHold; }
// An HF element holds at its own fix and has no separate hold element after it. The type test
// keeps IsHf and IsHold from both being true for one element.
bool IsHf(const EleFpln* e) { return e && e->lType < pt::kHold && e->lLegKind == pt::kLegHF; }

// Folds into 0 up to, but not including, 360: -10 becomes 350, and 359.9999999 becomes 0 so that
// north has one value. A NaN or infinite angle gives 0.
double Fold360(double d) {
  if (!std::isfinite(d)) return 0.0;
  d = std::fmod(d, 360.0);
  if (d < 0.0) d += 360.0;
  return d >= 360.0 - kSame ? 0.0 : d;
}
// The remainder takes the short way round the circle, so 359.9999999 and 0 count as equal although
// their plain difference is almost 360.
bool SameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < kSame; }
bool Same(double a, double b) { return std::fabs(a - b) < kSame; }

SPlanner& Rec() { return *Ctx().pRec; }
FPLN& Sec() { return Rec().SecondaryFPLN; }
PlanPageValues& Pv() { return Rec().Fields.Pages.Plan[1]; }
DataField& Df(PlannerField f) { return Rec().Fields.df[f]; }

// Without a model the speed is 0, which TimeOf, DistOf and TurnRadius each turn into a result of 0
// instead of a division by zero.
double HoldSpd(double dAltFt) {
  const SModelAv* m = Ctx().pModelAv;
  return m && m->GetHoldSpd ? m->GetHoldSpd(dAltFt) : 0.0;
}

// Time and distance at a hold speed; a speed that is not positive gives 0.
double TimeOf(double dDist, double dSpd) { return dSpd > 0.0 ? dDist / dSpd * 60.0 : 0.0; }
// Minutes and knots give nautical miles: 1.5 min at 240 kt is 6 NM, and TimeOf leads from 6 NM
// back to 1.5 min.
double DistOf(double dTime, double dSpd) { return dSpd > 0.0 ? dTime / 60.0 * dSpd : 0.0; }

// The speed is divided by the knots per Mach at this altitude and then scaled to true airspeed,
// which CalcTurnRadius takes with the bank angle. The negated comparisons also catch NaN; a radius
// that cannot be computed is 0.
double TurnRadius(double dSpd, double dAltFt) {
  const SCompute* k = Ctx().pCompute;
  if (!k || !k->GetKtPerMach || !k->CalcTurnRadius || !(dSpd > 0.0)) return 0.0;
  const double ktPerMach = k->GetKtPerMach(dAltFt);
  if (!(ktPerMach > 0.0)) return 0.0;
  const double r = k->CalcTurnRadius(dSpd / ktPerMach * kMachToKtTas, kBankDeg);
  return std::isfinite(r) ? r : 0.0;
}

void SetEntered(int32_t lCrs, int32_t lTurn, int32_t lTime, int32_t lDist) {
  Df(kCrs).lEntered = lCrs;
  Df(kTurn).lEntered = lTurn;
  Df(kTime).lEntered = lTime;
  Df(kDist).lEntered = lDist;
}

// Leaves the course and turn fonts as they are. The value that defines the leg becomes large and
// the other small; with kByRule neither defines it, so both become small.
void TimeDistBy(int32_t lMode) { SetEntered(Df(kCrs).lEntered, Df(kTurn).lEntered, lMode == kByTime, lMode == kByDist); }

// The side is kept in a character of szAirway for an HF element and in the overlay for a hold
// element. An unexpected value reads as right for the former and as left for the latter.
char TurnOf(EleFpln* e) {
  if (IsHf(e)) return e->szAirway[kCarrierTurn] == 'L' ? 'L' : 'R';
  return ov::iHoldTurn(*e) == kRightSide ? 'R' : 'L';
}

int32_t ModeOf(EleFpln* e) {
  return IsHf(e) ? static_cast<int32_t>(e->szAirway[kCarrierMarker]) : ov::iCalTimeDist(*e);
}
// Counterpart of ModeOf. SecHoldDiffers reads the mode back from the element, so a handler must
// call this before it settles the hold.
void SetMode(EleFpln* e, int32_t lMode) {
  if (IsHf(e)) e->szAirway[kCarrierMarker] = static_cast<char>(lMode);
  else ov::iCalTimeDist(*e) = lMode;
}

void HoldIdent(EleFpln* e, char cTurn) {
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::snprintf(e->szIdent, sizeof e->szIdent, "HOLD %c", cTurn);
}

// Overwrites szAirway with the course text. On an HF element those same bytes hold the turn, mode
// and source codes, so this may be called for hold elements only.
void CourseText(EleFpln* e, const BddBearing& b) {
  HoldCourseText(e->szAirway, sizeof e->szAirway, b.dDeg, b.lMagnetic == 1, kDegree);
}

// Leg courses in the plan are true, page courses may be magnetic: 100 magnetic with a variation of
// 5 is stored as 105. InitSecHold subtracts the variation again for display.
double TrueCourse(const EleFpln* e, const BddBearing& b) { return b.dDeg + (b.lMagnetic == 1 ? e->dMagVar : 0.0); }

// The course onto the hold at i: the element's, its fix's and the hold's text.
void PutCourse(FPLN& p, int32_t i, const BddBearing& b) {
  EleFpln* e = At(p, i);
  if (!e) return;
  e->dLegCrs = TrueCourse(e, b);
  if (!IsHold(e)) return;
  CourseText(e, b);
  // The fix before the hold gets the same course, but converted with its own variation.
  if (EleFpln* f = At(p, i - 1)) f->dLegCrs = TrueCourse(f, b);
}

// The ident of a hold element spells out the side, so it changes together with the overlay word.
// An HF element keeps its fix's ident.
void PutTurn(EleFpln* e, char cTurn) {
  if (IsHf(e)) {
    e->szAirway[kCarrierTurn] = cTurn;
    return;
  }
  HoldIdent(e, cTurn);
  ov::iHoldTurn(*e) = cTurn == 'R' ? kRightSide : kLeftSide;
}

// The altitude the hold is flown at: the HF element's, else its fix's.
double HoldAltOf(FPLN& p, int32_t i) {
  EleFpln* e = At(p, i);
  // The hold element's own dPredAlt is the aircraft altitude at the time FillHold ran, so the
  // speed has to come from the predicted altitude of the fix before it.
  if (IsHold(e)) e = At(p, i - 1);
  return e ? e->dPredAlt : 0.0;
}

// The defaults are what ReferenceOf returns when there is no fix before the hold: course 0
// magnetic, right turn, no length, computed.
struct Reference {
  BddBearing crs{0.0, 1};
  char cTurn = 'R';
  double dTime = 0.0, dDist = 0.0;
  int32_t lMode = kByRule;
  int32_t lHoldMode = kHoldComputed;
};

// The database pattern of the fix of a hold at h (the fix at h - 1), else
// the computed one.
Reference ReferenceOf(FPLN& p, int32_t h, double dSpd) {
  Reference r;
  EleFpln* fix = At(p, h - 1);
  if (!fix) return r;
  const Context& c = Ctx();
  BddHold hd{};
  // Each buffer has one byte more than the field it is sized from, because a full ident or icao
  // need not end in a zero byte.
  char ident[sizeof hd.szIdent + 1] = {}, icao[sizeof fix->szIcao + 1] = {};
  std::memcpy(ident, fix->szIdent, std::min(sizeof ident - 1, sizeof fix->szIdent));
  std::memcpy(icao, fix->szIcao, sizeof fix->szIcao);
  ident[sizeof ident - 1] = 0;
  if (c.pDatabase && c.pDatabase->GetHold && c.pDatabase->GetHold(ident, icao, &hd) == 0) {
    r.lHoldMode = kHoldDb;
    r.crs = {Fold360(hd.lInbound), 1};
    r.cTurn = hd.szTurnDir[0] == 'L' ? 'L' : 'R';
    // At 240 kt a time of 1 min gives 4 NM. If the record also has a length of 5, that replaces
    // both values: 5 NM and 1.25 min. With neither, both stay 0 and the mode stays kByRule.
    if (hd.dLegTime > 0.0) {
      r.lMode = kByTime;
      r.dTime = hd.dLegTime;
      r.dDist = DistOf(r.dTime, dSpd);
    }
    if (hd.dLegLength > 0.0) {  // a length wins over a time
      r.lMode = kByDist;
      r.dDist = hd.dLegLength;
      r.dTime = TimeOf(r.dDist, dSpd);
    }
    return r;
  }
  r.lHoldMode = kHoldComputed;
  r.cTurn = 'R';
  r.dTime = fix->dPredAlt <= kLongLegAboveFt ? kShortLegMin : kLongLegMin;
  r.dDist = DistOf(r.dTime, dSpd);
  r.lMode = kByRule;
  const bool bTrue = SteererTrueRef(c.pSteerer);
  double crs = 0.0, var = 0.0;
  if (h == 1 || !At(p, h - 2)) {  // the present position is held: the aircraft's heading
    crs = c.pModelAv ? c.pModelAv->dHeading : 0.0;
    var = c.pSteerer ? c.pSteerer->dMagVar : 0.0;
  } else {
    // An element's leg course leads to the element after it, so the course of the one before the
    // fix is the inbound course of the hold.
    crs = p.L[h - 2]->dLegCrs;
    var = p.L[h - 2]->dMagVar;
  }
  // With a true reference the course is kept as it is; otherwise the variation comes off, so 105
  // true with a variation of 5 becomes 100 magnetic.
  r.crs = bTrue ? BddBearing{Fold360(crs), 0} : BddBearing{Fold360(crs - var), 1};
  if (pt::kHoldCrsWholeDeg) r.crs.dDeg = HoldCourseShown(r.crs.dDeg);
  return r;
}

// The hold mode is not among the page values. It lives on the element, where FillHold puts it for
// a new hold.
void StoreReference(const Reference& r) {
  PlanPageValues& pv = Pv();
  pv.HoldRefCrs = r.crs;
  std::snprintf(pv.szHoldRefTurn, sizeof pv.szHoldRefTurn, "%c", r.cTurn);
  pv.dHoldRefTime = r.dTime;
  pv.dHoldRefDist = r.dDist;
  pv.lHoldRefCalTimeDist = r.lMode;
}

bool Insert(FPLN& p, int32_t lType, int32_t i) {
  if (InsEleFpln(&p.lNbL, p.L, lType, i) == 0) return true;
  InsertFailed("InitSecHold");
  return false;
}

// A new hold after element i of the secondary plan (i = 0: the present
// position replaces the first element). The hold element's index, or -1
// when the plan has no room for the elements it needs (nothing created).
int32_t CreateHold(FPLN& p, int32_t i) {
  // At index 0 the T-P takes the place of the deleted element, so the plan grows by the hold, the
  // waypoint and the discontinuity. Elsewhere it grows by the hold and the waypoint.
  const int32_t lNeeded = i == 0 ? 3 : 2;
  if (Count(p) + lNeeded > pt::kMaxElements) return kNoElement;
  if (i == 0) {
    // Copied by value, because the element is deleted next and its route type, position and leg
    // are still needed for the discontinuity.
    const EleFpln first = *p.L[0];
    if (DelEleFpln(&p.lNbL, p.L, 0) != 0) return kNoElement;
    InsTPFpln(&p);
    // Success is judged by what now stands at index 0. Comparing 4 characters includes the
    // terminating zero, so a longer ident starting with T-P does not pass.
    if (!At(p, 0) || std::strncmp(p.L[0]->szIdent, "T-P", 4) != 0) {
      InsertFailed("InitSecHold");
      return kNoElement;
    }
    // The plan now reads T-P, hold, waypoint, discontinuity, then the former second element.
    // FillHold later turns the waypoint into a copy of the T-P.
    if (!Insert(p, pt::kHold, 1) || !Insert(p, pt::kWaypoint, 2) || !Insert(p, pt::kDisco, 3)) return kNoElement;
    EleFpln* disco = p.L[3];
    disco->lTypeRte = first.lTypeRte;
    disco->dLat = first.dLat;
    disco->dLong = first.dLong;
    disco->dLegCrs = first.dLegCrs;
    disco->dLegDist = first.dLegDist;
    return 1;
  }
  if (!Insert(p, pt::kHold, i + 1) || !Insert(p, pt::kWaypoint, i + 2)) return kNoElement;
  return i + 1;
}

// The new hold at h filled from its reference, the element after it a copy
// of the fix.
void FillHold(FPLN& p, int32_t h, const Reference& r, double dSpd) {
  // Needs elements at h - 1, h and h + 1; InitSecHold checks this before the call.
  EleFpln* fix = p.L[h - 1];
  EleFpln* e = p.L[h];
  EleFpln* copy = p.L[h + 1];
  const Context& c = Ctx();
  HoldIdent(e, r.cTurn);
  e->lTypeRte = fix->lTypeRte;
  ov::iHoldType(*e) = r.lHoldMode;
  ov::iCalTimeDist(*e) = r.lMode;
  ov::iHoldTurn(*e) = r.cTurn == 'R' ? kRightSide : kLeftSide;
  e->dLat = fix->dLat;
  e->dLong = fix->dLong;
  e->dMagVar = fix->dMagVar;
  e->dLegDist = r.dDist;
  e->dPredSpd = dSpd;
  e->dPredAlt = c.pModelAv ? c.pModelAv->dAltitude : 0.0;
  ov::SetHoldRadius(*e, TurnRadius(dSpd, e->dPredAlt));
  // Must follow the copying of dMagVar, which converts the course to true. It also turns the fix's
  // own leg course into the inbound course, so the copy's onward course is computed afresh below.
  PutCourse(p, h, r.crs);

  // The route leaves the hold from this copy, which therefore takes over the fix's identity, type,
  // position and predictions.
  std::memcpy(copy->szIdent, fix->szIdent, sizeof copy->szIdent);
  std::memcpy(copy->szIcao, fix->szIcao, sizeof copy->szIcao);
  copy->lType = fix->lType;
  copy->lTypeRte = fix->lTypeRte;
  copy->dLat = fix->dLat;
  copy->dLong = fix->dLong;
  copy->dMagVar = fix->dMagVar;
  copy->dPredAlt = fix->dPredAlt;
  copy->dPredSpd = fix->dPredSpd;
  copy->dPredTime = fix->dPredTime;
  copy->dEfob = fix->dEfob;
  copy->lTypeCAlt = 0;
  const Links& lk = c.links;
  if (const EleFpln* n = At(p, h + 2); n && n->lType < pt::kHold && lk.CalcBearing && lk.CalcDistance) {
    copy->dLegCrs = lk.CalcBearing(copy->dLat, copy->dLong, n->dLat, n->dLong);
    copy->dLegDist = lk.CalcDistance(copy->dLat, copy->dLong, n->dLat, n->dLong);
  }
}

// Time and distance fonts of a modified hold by its current mode.
void ModifiedTimeDist(int32_t& lMode) {
  // A mode outside the known range is reported and replaced by kByTime. The caller gets the
  // corrected mode through the reference and stores it on the page.
  if (lMode < kByTime || lMode > kByRule) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "InitSecHold with iCalTimeDist = %d", lMode);
    lMode = kByTime;
  }
  TimeDistBy(lMode);
}

// The same number against a different north is a different course: 100 magnetic does not equal 100
// true.
bool CrsIsRef() {
  const PlanPageValues& pv = Pv();
  return SameAngle(pv.HoldInbCrs.dDeg, pv.HoldRefCrs.dDeg) && pv.HoldInbCrs.lMagnetic == pv.HoldRefCrs.lMagnetic;
}
bool TurnIsRef() { return Pv().szHoldTurn[0] == Pv().szHoldRefTurn[0]; }
bool TimeIsRef() { return Same(Pv().dHoldTime, Pv().dHoldRefTime); }
bool DistIsRef() { return Same(Pv().dHoldDist, Pv().dHoldRefDist); }

// The element the handlers work on, or null when lRevWpt names neither a
// hold element nor an HF element of the secondary plan.
EleFpln* PageElement() {
  if (!Ctx().pRec) return nullptr;
  EleFpln* e = At(Sec(), Rec().lRevWpt);
  return IsHold(e) || IsHf(e) ? e : nullptr;
}

// A hold that belongs to a procedure refuses CLEAR of its course, turn and time. HF elements are
// not covered by this test.
bool Fixed(EleFpln* e) { return IsHold(e) && ov::iHoldType(*e) == kHoldProc; }

enum Move { kStayed, kForward, kBackFromDb, kBackFromComputed };

// After a change: a plain mode becomes modified when the hold differs from
// its reference; a modified one returns when it equals it again.
Move Settle(EleFpln* e) {
  // The comparison reads the page values and the element's mode, so both must be up to date before
  // Settle is called. The element's course and turn may be written afterwards.
  const bool bDiffers = SecHoldDiffers() == 1;
  if (IsHf(e)) {
    char& m = e->szAirway[kCarrierSource];
    if (bDiffers && m == kCarrierBuilt) {
      m = kCarrierChanged;
      return kForward;
    }
    if (!bDiffers && m == kCarrierChanged) {
      m = kCarrierBuilt;
      // An HF hold has no database variant here, so its return is reported as one from a computed
      // hold and the handlers set the small font.
      return kBackFromComputed;
    }
    return kStayed;
  }
  int32_t& t = ov::iHoldType(*e);
  if (bDiffers) {
    if (t == kHoldDb || t == kHoldComputed) {
      // Relies on each changed code being one above its plain code. A procedure hold matches
      // neither and keeps its code whatever is changed.
      ++t;
      return kForward;
    }
    return kStayed;
  }
  if (t == kHoldDbChanged) {
    t = kHoldDb;
    return kBackFromDb;
  }
  if (t == kHoldComputedChanged) {
    t = kHoldComputed;
    return kBackFromComputed;
  }
  return kStayed;
}

// Time and distance after a change of one of them.
void SettleTimeDist(EleFpln* e) {
  // Back at a database pattern, the value that defines the leg is large again; back at a computed
  // one, both are small. Otherwise the fonts set by the handler stand.
  switch (Settle(e)) {
    case kBackFromDb: TimeDistBy(Pv().lHoldRefCalTimeDist); break;
    case kBackFromComputed: TimeDistBy(kByRule); break;
    default: break;
  }
}

// Must be asked before Settle, which may change the very code that is read here.
bool WasComputedChanged(EleFpln* e) {
  return IsHf(e) ? e->szAirway[kCarrierSource] == kCarrierChanged : ov::iHoldType(*e) == kHoldComputedChanged;
}

void ApplyCourse(EleFpln* e) {
  (void)e;
  PutCourse(Sec(), Rec().lRevWpt, Pv().HoldInbCrs);
}

}  // namespace
}  // namespace planner

using planner::Ctx;

// The mode counts as well as the numbers. If the reference is 4 NM by rule, entering 5 and then 4
// still differs, because the mode is now kByDist; CLEAR or REVERT TO restores the rule.
int32_t SecHoldDiffers() {
  using namespace planner;
  if (!Ctx().pRec) return 0;
  const PlanPageValues& pv = Pv();
  EleFpln* e = PageElement();
  const bool bElementMode = !e || ModeOf(e) == pv.lHoldRefCalTimeDist;
  return CrsIsRef() && TurnIsRef() && DistIsRef() && TimeIsRef() &&
                 pv.lHoldCalTimeDist == pv.lHoldRefCalTimeDist && bElementMode
             ? 0
             : 1;
}

int32_t InitSecHold() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return kNoElement;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.SecondaryFPLN;
  const int32_t k = rec.lRevWpt;
  if (!At(p, k)) return kNoElement;
  PlanPageValues& pv = Pv();

  int32_t i = k;
  // The page may be opened from the fix, from the hold or from the copy after it. Looking at the
  // neighbours first finds the existing hold in each case, so that no second one is created beside
  // it.
  if (IsHf(At(p, k - 1))) i = k - 1;
  else if (IsHf(At(p, k))) i = k;
  else if (IsHold(At(p, k + 1))) i = k + 1;
  else if (IsHold(At(p, k - 1))) i = k - 1;

  double dSpd = 0.0;
  EleFpln* e = p.L[i];
  if (IsHf(e)) {
    dSpd = HoldSpd(e->dPredAlt);
    Reference r;
    r.cTurn = TurnOf(e);
    r.dDist = e->dLegDist;
    r.dTime = TimeOf(r.dDist, dSpd);
    // The reference of an HF hold is read from the element itself, not from the database or the
    // preceding leg.
    r.crs = {Fold360(e->dLegCrs - e->dMagVar), 1};
    r.lMode = ModeOf(e);
    pv.lHoldCalTimeDist = r.lMode;
    StoreReference(r);
    const int32_t lByte = e->szAirway[kCarrierSource];
    if (lByte == kCarrierBuilt) {
      SetEntered(0, 0, 0, 0);
      TimeDistBy(r.lMode);
    } else if (lByte == kCarrierChanged) {
      SetEntered(0, 0, 0, 0);
      int32_t lMode = pv.lHoldCalTimeDist;
      ModifiedTimeDist(lMode);
      pv.lHoldCalTimeDist = lMode;
    } else {
      // An unknown code is reported, and the fonts stay as they were.
      Fmgs00DebugBreak(fmgs::kModPlanner, "InitSecHold with iHoldType = %d", lByte);
    }
  } else if (!IsHold(e)) {
    if (e->lType >= pt::kHold) return kNoElement;  // a hold is made at a point only
    const int32_t h = CreateHold(p, i);
    if (h < 1 || !At(p, h + 1)) return kNoElement;
    // Creating the hold shifts the list, and at index 0 it deletes the element e points to. From
    // here on only h is valid, and e is loaded again below.
    i = h;
    dSpd = HoldSpd(p.L[h - 1]->dPredAlt);
    const Reference r = ReferenceOf(p, h, dSpd);
    StoreReference(r);
    pv.lHoldCalTimeDist = r.lMode;
    FillHold(p, h, r, dSpd);
    // A database course and turn show large, as does either the time or the distance. A record
    // that gave neither length nor time counts as distance here.
    if (r.lHoldMode == kHoldDb) SetEntered(1, 1, r.lMode == kByTime, r.lMode != kByTime);
    else SetEntered(0, 0, 0, 0);
    e = p.L[h];
  } else {
    if (i < 1) return kNoElement;  // a hold element needs its fix before it
    dSpd = HoldSpd(p.L[i - 1]->dPredAlt);
    // The reference is worked out again at each opening, with the hold speed for the fix's present
    // predicted altitude, so it can move when the predictions do.
    StoreReference(ReferenceOf(p, i, dSpd));
    pv.lHoldCalTimeDist = ov::iCalTimeDist(*e);
    const int32_t lHoldMode = ov::iHoldType(*e);
    switch (lHoldMode) {
      case kHoldDb:
      case kHoldDbChanged:
      case kHoldProc:
        SetEntered(1, 1, pv.lHoldCalTimeDist == kByTime, pv.lHoldCalTimeDist != kByTime);
        break;
      case kHoldComputed:
        SetEntered(0, 0, 0, 0);
        break;
      case kHoldComputedChanged: {
        // Only a course or turn that really departs from the reference is shown as changed by the
        // pilot; time and distance follow the mode.
        SetEntered(!SameAngle(Fold360(e->dLegCrs - e->dMagVar), pv.HoldRefCrs.dDeg),
                   TurnOf(e) != pv.szHoldRefTurn[0], 0, 0);
        int32_t lMode = pv.lHoldCalTimeDist;
        ModifiedTimeDist(lMode);
        pv.lHoldCalTimeDist = lMode;
        break;
      }
      default:
        Fmgs00DebugBreak(fmgs::kModPlanner, "InitSecHold with iHoldType = %d", lHoldMode);
        break;
    }
  }

  for (PlannerField f : {kCrs, kTurn, kTime, kDist}) Df(f).lState = FIELD_VALUE;
  pv.HoldInbCrs = {Fold360(e->dLegCrs - e->dMagVar), 1};
  if (pt::kHoldCrsWholeDeg) pv.HoldInbCrs.dDeg = HoldCourseShown(pv.HoldInbCrs.dDeg);
  std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", TurnOf(e));
  pv.dHoldDist = e->dLegDist;
  // The element stores the leg as a distance, so the time is derived each time: 4 NM at 240 kt
  // shows as 1 min.
  pv.dHoldTime = TimeOf(e->dLegDist, dSpd);
  // The handlers find their element through lRevWpt alone, so it must name the hold or HF element,
  // not the fix or copy the page was opened from.
  rec.lRevWpt = i;
  return i;
}

// Copies the reference to the page first and then to the element, since ApplyCourse and PutTurn
// take their values from the page. A type that is not a changed one keeps its code and fonts.
int32_t RevertSecHold() {
  using namespace planner;
  EleFpln* e = PageElement();
  if (!e) return kNoElement;
  PlanPageValues& pv = Pv();
  pv.HoldInbCrs = pv.HoldRefCrs;
  std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", pv.szHoldRefTurn[0] == 'L' ? 'L' : 'R');
  pv.dHoldDist = pv.dHoldRefDist;
  pv.dHoldTime = pv.dHoldRefTime;
  pv.lHoldCalTimeDist = pv.lHoldRefCalTimeDist;
  const int32_t lRef = pv.lHoldRefCalTimeDist;
  if (IsHf(e)) {
    if (e->szAirway[kCarrierSource] == kCarrierChanged) {
      e->szAirway[kCarrierSource] = kCarrierBuilt;
      SetEntered(0, 0, 0, 0);
    }
  } else {
    int32_t& t = ov::iHoldType(*e);
    if (t == kHoldDbChanged) {
      t = kHoldDb;
      SetEntered(1, 1, lRef == kByTime, lRef != kByTime);
    } else if (t == kHoldComputedChanged) {
      t = kHoldComputed;
      SetEntered(0, 0, 0, 0);
    }
  }
  SetMode(e, lRef);
  ApplyCourse(e);
  e->dLegDist = pv.dHoldRefDist;
  PutTurn(e, pv.szHoldTurn[0]);
  return Ctx().pRec->lRevWpt;
}

int32_t OnSecHoldInbCrs(int32_t lOp, void* pValue) {
  using namespace planner;
  EleFpln* e = PageElement();
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Pv();
  if (lOp == FIELD_OP_ENTER) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    BddBearing b = HoldCourseAt(pValue);
    // Written as a negation so that NaN is refused too. 360 is accepted and then stored as 0.
    if (!(b.dDeg >= 0.0 && b.dDeg <= 360.0)) return FIELD_OUT_OF_RANGE;
    if (b.dDeg == 360.0) b.dDeg = 0.0;
    b.lMagnetic = b.lMagnetic == 1 ? 1 : 0;
    if (HoldCourseShowsAs(b, pv.HoldInbCrs)) return FIELD_REDRAW;
    // An entry that shows like the reference takes the exact reference value. CrsIsRef compares to
    // a millionth of a degree, so a hidden fraction such as 0.4 would otherwise keep the hold
    // marked as changed.
    pv.HoldInbCrs = HoldCourseShowsAs(b, pv.HoldRefCrs) ? pv.HoldRefCrs : b;
    Df(kCrs).lEntered = 1;
    // On return to a computed hold the course is a computed value again and goes small. On return
    // to a database hold it stays large.
    if (Settle(e) == kBackFromComputed) Df(kCrs).lEntered = 0;
  } else if (lOp == FIELD_OP_CLEAR) {
    if (Fixed(e) || CrsIsRef()) return FIELD_NOT_ALLOWED;
    const bool bFromComputed = WasComputedChanged(e);
    pv.HoldInbCrs = pv.HoldRefCrs;
    Settle(e);
    // The cleared course is a computed value even if another field still differs and Settle leaves
    // the hold marked as changed.
    if (bFromComputed) Df(kCrs).lEntered = 0;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  ApplyCourse(e);
  return FIELD_REDRAW;
}

int32_t OnSecHoldTurn(int32_t lOp, void* pValue) {
  using namespace planner;
  EleFpln* e = PageElement();
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Pv();
  if (lOp == FIELD_OP_ENTER) {
    const char* sz = static_cast<const char*>(pValue);
    // Exactly one letter is accepted, so LR is a format error, and so is a null entry.
    if (!sz || (sz[0] != 'L' && sz[0] != 'R') || sz[1] != '\0') return FIELD_FORMAT_ERROR;
    if (sz[0] == pv.szHoldTurn[0]) return FIELD_REDRAW;
    std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", sz[0]);
    Df(kTurn).lEntered = 1;
    if (Settle(e) == kBackFromComputed) Df(kTurn).lEntered = 0;
  } else if (lOp == FIELD_OP_CLEAR) {
    if (Fixed(e) || TurnIsRef()) return FIELD_NOT_ALLOWED;
    const bool bFromComputed = WasComputedChanged(e);
    std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", pv.szHoldRefTurn[0] == 'L' ? 'L' : 'R');
    Settle(e);
    if (bFromComputed) Df(kTurn).lEntered = 0;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  PutTurn(e, pv.szHoldTurn[0]);
  return FIELD_REDRAW;
}

int32_t OnSecHoldTime(int32_t lOp, void* pValue) {
  using namespace planner;
  EleFpln* e = PageElement();
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Pv();
  if (lOp == FIELD_OP_ENTER) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    const double t = ValueAt<double>(pValue);
    if (!(t >= 0.0 && t <= kMaxTimeMin)) return FIELD_OUT_OF_RANGE;
    // Entering the time already shown changes nothing, not even the mode, so a hold by rule stays
    // by rule.
    if (Same(t, pv.dHoldTime)) return FIELD_REDRAW;
    pv.dHoldTime = t;
    // The distance follows at the speed for the fix's altitude: 2 min at 210 kt gives 7 NM.
    pv.dHoldDist = DistOf(t, HoldSpd(HoldAltOf(Sec(), Rec().lRevWpt)));
    pv.lHoldCalTimeDist = kByTime;
    SetMode(e, kByTime);
    e->dLegDist = pv.dHoldDist;
    Df(kTime).lEntered = 1;
    Df(kDist).lEntered = 0;
    SettleTimeDist(e);
    return FIELD_REDRAW;
  }
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  // CLEAR is still possible when both numbers match the reference but the mode does not. It resets
  // time and distance together.
  if (Fixed(e) || (TimeIsRef() && DistIsRef() && pv.lHoldCalTimeDist == pv.lHoldRefCalTimeDist))
    return FIELD_NOT_ALLOWED;
  pv.dHoldTime = pv.dHoldRefTime;
  pv.dHoldDist = pv.dHoldRefDist;
  pv.lHoldCalTimeDist = pv.lHoldRefCalTimeDist;
  SetMode(e, pv.lHoldRefCalTimeDist);
  e->dLegDist = pv.dHoldRefDist;
  SettleTimeDist(e);
  return FIELD_REDRAW;
}

int32_t OnSecHoldDist(int32_t lOp, void* pValue) {
  using namespace planner;
  EleFpln* e = PageElement();
  // There is no CLEAR for the distance; clearing the time restores both values.
  if (!e || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Pv();
  const double d = ValueAt<double>(pValue);
  if (!(d >= 0.0 && d <= kMaxDistNm)) return FIELD_OUT_OF_RANGE;
  if (Same(d, pv.dHoldDist)) return FIELD_REDRAW;
  pv.dHoldDist = d;
  pv.dHoldTime = TimeOf(d, HoldSpd(HoldAltOf(Sec(), Rec().lRevWpt)));
  pv.lHoldCalTimeDist = kByDist;
  SetMode(e, kByDist);
  e->dLegDist = d;
  Df(kDist).lEntered = 1;
  Df(kTime).lEntered = 0;
  // For a database hold with a length of 5 NM, entering 6 marks it as changed. Entering 5 again,
  // at an unchanged hold speed, matches number and mode and makes it a plain database hold once
  // more.
  SettleTimeDist(e);
  return FIELD_REDRAW;
}
