// The HOLD page of the primary plan: the hold at the revised fix (a hold
// element after the fix, or a fix carrying a procedure's hold), its page
// values and reference values, the four field handlers, REVERT TO and the
// immediate exit.
//
// The page works on the element lRevWpt names: in the primary plan until a
// change starts the temporary plan, then in the temporary plan. A handler
// whose lRevWpt names neither a hold element nor a carrier answers NOT
// ALLOWED; InitHold and RevertHold then answer -1 (no element).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "hold_codes.h"

namespace pt = planner_traits;
namespace ov = planner_overlay;

namespace planner {
namespace {

using namespace hold_codes;

constexpr double kSame = 1e-6;
constexpr int32_t kNoElement = -1;

constexpr PlannerField kCrsField = PF_HoldInbCrs, kTurnField = PF_HoldTurn, kTimeField = PF_HoldTime,
                       kDistField = PF_HoldDist;

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

bool IsHold(const EleFpln* e) { return e && e->lType == pt::kHold; }
bool IsCarrier(const EleFpln* e) { return e && e->lType < pt::kHold && e->lLegKind == pt::kLegHF; }

double Fold360(double d) {
  d = std::fmod(d, 360.0);
  if (d < 0.0) d += 360.0;
  return d >= 360.0 - kSame ? 0.0 : d;
}

bool SameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < kSame; }
bool Same(double a, double b) { return std::fabs(a - b) < kSame; }

PlanPageValues& Page() { return Ctx().pRec->Fields.Pages.Plan[0]; }
DataField& Df(PlannerField f) { return Ctx().pRec->Fields.df[f]; }

// The speed that turns the hold's time into distance and back: the hold
// speed at the altitude; on the A320 at most the held fix's speed
// constraint when it has one.
double HoldSpd(double dAlt, const EleFpln* pFix) {
  const SModelAv* m = Ctx().pModelAv;
  const double v = m && m->GetHoldSpd ? m->GetHoldSpd(dAlt) : 0.0;
  if (pt::kHoldSpdCapByCstr && pFix && pFix->dSpdCstr > 0.0 && pFix->dSpdCstr < v) return pFix->dSpdCstr;
  return v;
}

// Time and distance at a hold speed; a speed of 0 or less gives 0.
double TimeOf(double dDist, double dSpd) { return dSpd > 0.0 ? dDist / dSpd * 60.0 : 0.0; }
double DistOf(double dTime, double dSpd) { return dTime / 60.0 * dSpd; }

double TurnRadius(double dSpd, double dAlt) {
  const SCompute* k = Ctx().pCompute;
  if (!k || !k->GetKtPerMach || !k->CalcTurnRadius) return 0.0;
  const double ktPerMach = k->GetKtPerMach(dAlt);
  return ktPerMach > 0.0 ? k->CalcTurnRadius(dSpd / ktPerMach * kMachToKtTas, kBankDeg) : 0.0;
}

void CourseText(char* dst, size_t n, double dCrs, bool bMagnetic) {
  HoldCourseText(dst, n, dCrs, bMagnetic, kDegree);
}

void HoldIdent(EleFpln* e, char cTurn) {
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::snprintf(e->szIdent, sizeof e->szIdent, "HOLD %c", cTurn);
}

// The turn of a hold element: its turn word, else the letter of its ident.
char TurnOf(EleFpln* e) {
  if (IsCarrier(e)) return e->szAirway[kCarrierTurn] == 'R' ? 'R' : 'L';
  const int32_t w = ov::iHoldTurn(*e);
  if (w == 2) return 'R';
  if (w == 1) return 'L';
  return e->szIdent[5] == 'R' ? 'R' : 'L';
}

int32_t MarkerOf(EleFpln* e) {
  return IsCarrier(e) ? static_cast<int32_t>(e->szAirway[kCarrierMarker]) : ov::iCalTimeDist(*e);
}

void SetMarker(EleFpln* e, int32_t lChoice) {
  if (IsCarrier(e)) e->szAirway[kCarrierMarker] = static_cast<char>(lChoice == kByDist ? 1 : 0);
  else ov::iCalTimeDist(*e) = lChoice;
}

// The altitude a hold is flown at: its own when positive, else the aircraft's.
double HoldAlt(const EleFpln* e) {
  if (e->dPredAlt > 0.0) return e->dPredAlt;
  const SModelAv* m = Ctx().pModelAv;
  return m ? m->dAltitude : 0.0;
}

struct HoldValues {
  BddBearing crs{0.0, 1};
  char cTurn = 'R';
  double dTime = 0.0, dDist = 0.0;
  int32_t lChoice = kByRule;
  int32_t lType = kHoldComputed;
};

// The database hold of a fix, or the computed one. `pFix` is the held fix,
// `lFixIdx` its index in `p` (0: the present position).
HoldValues Reference(FPLN& p, int32_t lFixIdx, double dSpd) {
  HoldValues v;
  EleFpln* fix = p.L[lFixIdx];
  const Context& c = Ctx();
  BddHold h{};
  char ident[sizeof h.szIdent + 1] = {}, icao[sizeof fix->szIcao + 1] = {};
  std::memcpy(ident, fix->szIdent, sizeof ident - 1);
  std::memcpy(icao, fix->szIcao, sizeof fix->szIcao);
  const bool bDb = c.pDatabase && c.pDatabase->GetHold && c.pDatabase->GetHold(ident, icao, &h) == 0;
  if (bDb) {
    v.lType = kHoldDb;
    v.crs = {Fold360(h.lInbound), 1};
    v.cTurn = h.szTurnDir[0] == 'L' ? 'L' : 'R';
    if (h.dLegTime > 0.0) {
      v.dTime = h.dLegTime;
      v.dDist = DistOf(v.dTime, dSpd);
      v.lChoice = kByTime;
    }
    if (h.dLegLength > 0.0) {
      v.dDist = h.dLegLength;
      v.dTime = TimeOf(v.dDist, dSpd);
      v.lChoice = kByDist;
    }
    return v;
  }
  v.lType = kHoldComputed;
  v.cTurn = 'R';
  const bool bPredicted = c.pRec->PrimaryFPLN.lPredValid == 1;
  v.dTime = bPredicted && fix->dPredAlt > kLongLegAboveFt ? kLongLegMin : kShortLegMin;
  v.dDist = DistOf(v.dTime, dSpd);
  v.lChoice = kByRule;
  const bool bPpos = lFixIdx == 0;
  double crs = 0.0;
  if (bPpos) crs = c.pModelAv ? c.pModelAv->dHeading : 0.0;
  else if (p.L[lFixIdx - 1]) crs = p.L[lFixIdx - 1]->dLegCrs;
  if (SteererTrueRef(c.pSteerer)) {
    v.crs = {Fold360(crs), 0};
  } else {
    const double var = bPpos ? (c.pSteerer ? c.pSteerer->dMagVar : 0.0) : fix->dMagVar;
    v.crs = {Fold360(crs - var), 1};
  }
  if (pt::kHoldCrsWholeDeg) v.crs.dDeg = HoldCourseShown(v.crs.dDeg);
  return v;
}

void StoreReference(const HoldValues& v) {
  PlanPageValues& pv = Page();
  pv.HoldRefCrs = v.crs;
  std::snprintf(pv.szHoldRefTurn, sizeof pv.szHoldRefTurn, "%c", v.cTurn);
  pv.dHoldRefTime = v.dTime;
  pv.dHoldRefDist = v.dDist;
  pv.lHoldRefCalTimeDist = v.lChoice;
}

void SetEntered(int32_t lCrs, int32_t lTurn, int32_t lTime, int32_t lDist) {
  Df(kCrsField).lEntered = lCrs;
  Df(kTurnField).lEntered = lTurn;
  Df(kTimeField).lEntered = lTime;
  Df(kDistField).lEntered = lDist;
}

void SetStates(int32_t lState) {
  for (PlannerField f : {kCrsField, kTurnField, kTimeField, kDistField}) Df(f).lState = lState;
}

// The page values from the hold element or carrier e (the speed at its altitude).
void ShowValues(EleFpln* e, double dSpd) {
  PlanPageValues& pv = Page();
  pv.HoldInbCrs = {Fold360(e->dLegCrs - e->dMagVar), 1};
  if (pt::kHoldCrsWholeDeg) pv.HoldInbCrs.dDeg = HoldCourseShown(pv.HoldInbCrs.dDeg);
  std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", TurnOf(e));
  pv.dHoldDist = e->dLegDist;
  pv.dHoldTime = TimeOf(e->dLegDist, dSpd);
  pv.lHoldCalTimeDist = MarkerOf(e);
  PlannerPageValues& pg = Ctx().pRec->Fields.Pages;
  pg.dHoldShown[2] = dSpd;
  pg.dHoldShown[3] = IsHold(e) ? ov::HoldRadius(*e) : TurnRadius(dSpd, HoldAlt(e));
}

bool CrsIsRef() {
  const PlanPageValues& pv = Page();
  return SameAngle(pv.HoldInbCrs.dDeg, pv.HoldRefCrs.dDeg) && pv.HoldInbCrs.lMagnetic == pv.HoldRefCrs.lMagnetic;
}
bool TurnIsRef() { return Page().szHoldTurn[0] == Page().szHoldRefTurn[0]; }
bool TimeIsRef() { return Same(Page().dHoldTime, Page().dHoldRefTime); }
bool DistIsRef() { return Same(Page().dHoldDist, Page().dHoldRefDist); }

bool DiffersFromRef(EleFpln* e) {
  const PlanPageValues& pv = Page();
  return !(CrsIsRef() && TurnIsRef() && DistIsRef() && TimeIsRef() &&
           pv.lHoldCalTimeDist == pv.lHoldRefCalTimeDist && MarkerOf(e) == pv.lHoldRefCalTimeDist);
}

// The plan the page works in and the element lRevWpt names there, or null
// when that is neither a hold element nor a carrier.
EleFpln* PageElement(FPLN** ppPlan) {
  SPlanner& rec = *Ctx().pRec;
  const SMcdu* m = BoundMcdu(CallSide());
  FPLN& p = m && m->lCurFpln == 2 ? rec.TmpyFPLN : rec.PrimaryFPLN;
  EleFpln* e = At(p, rec.lRevWpt);
  if (!IsHold(e) && !IsCarrier(e)) return nullptr;
  if (ppPlan) *ppPlan = &p;
  return e;
}

// Starts a change: the temporary plan when the side shows the primary plan,
// lRevWpt moved into it, the four fields yellow. The element to change, or
// null when the temporary plan does not hold it.
EleFpln* StartChange() {
  SPlanner& rec = *Ctx().pRec;
  const SMcdu* m = BoundMcdu(CallSide());
  if (!m || m->lCurFpln != 2) {
    const int32_t lTmpy = TmpyIndexOfPrimary(rec.PrimaryFPLN, rec.lRevWpt);
    CreateTmpyFpln();
    rec.lRevWpt = lTmpy;
  }
  SetStates(FIELD_YELLOW);
  EleFpln* e = At(rec.TmpyFPLN, rec.lRevWpt);
  return IsHold(e) || IsCarrier(e) ? e : nullptr;
}

// The held fix of a hold element at i (the element before it).
EleFpln* FixOf(FPLN& p, int32_t i) { return IsHold(At(p, i)) ? At(p, i - 1) : nullptr; }

// The fix held by the page's element in the temporary plan after a change
// began: the element before a hold, a procedure hold's own element.
const EleFpln* HeldFix(const EleFpln* e) {
  return IsHold(e) ? FixOf(Ctx().pRec->TmpyFPLN, Ctx().pRec->lRevWpt) : e;
}

// The course onto the hold (and its fix), with the hold's leg text.
void PutCourse(FPLN& p, int32_t i, const BddBearing& b) {
  EleFpln* e = At(p, i);
  if (!e) return;
  e->dLegCrs = b.dDeg + (b.lMagnetic == 1 ? e->dMagVar : 0.0);
  if (IsHold(e)) {
    CourseText(e->szAirway, sizeof e->szAirway, b.dDeg, b.lMagnetic == 1);
    if (EleFpln* fix = FixOf(p, i)) fix->dLegCrs = b.dDeg + (b.lMagnetic == 1 ? fix->dMagVar : 0.0);
  }
}

void PutTurn(EleFpln* e, char cTurn) {
  if (IsCarrier(e)) {
    e->szAirway[kCarrierTurn] = cTurn;
    return;
  }
  HoldIdent(e, cTurn);
  ov::iHoldTurn(*e) = cTurn == 'R' ? 2 : 1;
}

// The changed-state bookkeeping after a change of `changed`.
void Bookkeep(EleFpln* e, PlannerField changed) {
  const bool bDiffers = DiffersFromRef(e);
  if (IsCarrier(e)) {
    char& src = e->szAirway[kCarrierSource];
    if (bDiffers && src == kCarrierBuilt) src = kCarrierChanged;
    else if (!bDiffers && src == kCarrierChanged) src = kCarrierBuilt;
    return;
  }
  int32_t& t = ov::iHoldType(*e);
  if (bDiffers) {
    if (t == kHoldDb) t = kHoldDbChanged;
    else if (t == kHoldComputed) t = kHoldComputedChanged;
  } else if (t == kHoldDbChanged) {
    t = kHoldDb;
  } else if (t == kHoldComputedChanged) {
    t = kHoldComputed;
    Df(changed).lEntered = 0;
  }
}

bool IsProcHold(EleFpln* e) { return IsHold(e) && ov::iHoldType(*e) == kHoldProc; }

// The fonts of the four fields as the page shows the hold when it is opened:
// a value put back by CLR leaves the page as the hold opened afresh reads.
void EnteredAsOpened(EleFpln* e) {
  const PlanPageValues& pv = Page();
  const bool bTime = pv.lHoldCalTimeDist == kByTime, bDist = pv.lHoldCalTimeDist == kByDist;
  auto differing = [&] { SetEntered(!CrsIsRef(), !TurnIsRef(), bTime && !TimeIsRef(), bDist && !DistIsRef()); };
  if (IsCarrier(e)) {
    if (e->szAirway[kCarrierSource] == kCarrierChanged) differing();
    else SetEntered(0, 0, 0, 0);
    return;
  }
  switch (ov::iHoldType(*e)) {
    case kHoldComputed: SetEntered(0, 0, 0, 0); break;
    case kHoldComputedChanged: differing(); break;
    case kHoldDb:
    case kHoldDbChanged:
    case kHoldProc: SetEntered(1, 1, bTime, bDist); break;
    default: break;
  }
}

// The hold element at h (fix at h - 1, copy at h + 1) filled from v.
void FillNewHold(FPLN& p, int32_t h, const HoldValues& v, double dSpd) {
  EleFpln* fix = p.L[h - 1];
  EleFpln* e = p.L[h];
  EleFpln* copy = p.L[h + 1];
  HoldIdent(e, v.cTurn);
  ov::iHoldTurn(*e) = v.cTurn == 'R' ? 2 : 1;
  e->dLat = fix->dLat;
  e->dLong = fix->dLong;
  e->dMagVar = fix->dMagVar;
  e->lLegWord = fix->lLegWord;
  e->lTypeRte = fix->lTypeRte;
  ov::iHoldType(*e) = v.lType;
  ov::iCalTimeDist(*e) = v.lChoice;
  e->dLegDist = v.dDist;
  e->dPredSpd = dSpd;
  e->dPredAlt = HoldAlt(fix);
  ov::SetHoldRadius(*e, TurnRadius(dSpd, e->dPredAlt));
  PutCourse(p, h, v.crs);

  std::memcpy(copy->szIdent, fix->szIdent, sizeof copy->szIdent);
  std::memcpy(copy->szIcao, fix->szIcao, sizeof copy->szIcao);
  copy->dLat = fix->dLat;
  copy->dLong = fix->dLong;
  copy->dMagVar = fix->dMagVar;
  copy->lLegWord = fix->lLegWord;
  copy->lTypeRte = fix->lTypeRte;
  copy->dPredAlt = fix->dPredAlt;
  copy->dPredSpd = fix->dPredSpd;
  copy->dEfob = fix->dEfob;
  copy->lTypeCAlt = 0;
  copy->lAltCstr1 = copy->lAltCstr2 = 0;
  // the copy's leg to the next point (a discontinuity passed)
  int32_t k = h + 2;
  if (const EleFpln* n = At(p, k); n && n->lType == pt::kDisco) ++k;
  const Links& lk = Ctx().links;
  if (const EleFpln* n = At(p, k); n && lk.CalcBearing && lk.CalcDistance && n->lType < pt::kHold) {
    copy->dLegCrs = lk.CalcBearing(copy->dLat, copy->dLong, n->dLat, n->dLong);
    copy->dLegDist = lk.CalcDistance(copy->dLat, copy->dLong, n->dLat, n->dLong);
  }
}

bool Insert(FPLN& p, int32_t lType, int32_t i) {
  if (InsEleFpln(&p.lNbL, p.L, lType, i) == 0) return true;
  InsertFailed("InitHold");
  return false;
}

// A new hold at primary element i, built in the temporary plan. The hold
// element's index there, or -1 with the 1037 line.
int32_t NewHold(int32_t i) {
  SPlanner& rec = *Ctx().pRec;
  const int32_t lAt = TmpyIndexOfPrimary(rec.PrimaryFPLN, i);
  CreateTmpyFpln();
  FPLN& t = rec.TmpyFPLN;
  if (lAt < 0 || lAt >= Count(t) || !t.L[lAt]) {
    InsertFailed("InitHold");
    return kNoElement;
  }
  if (lAt == 0) {  // the present position is held
    const EleFpln first = *t.L[0];
    if (DelEleFpln(&t.lNbL, t.L, 0) != 0) return kNoElement;
    InsTPFpln(&t);
    if (Count(t) < 1 || std::strncmp(t.L[0]->szIdent, "T-P", 4) != 0) {
      InsertFailed("InitHold");
      return kNoElement;
    }
    if (!Insert(t, pt::kHold, 1) || !Insert(t, pt::kWaypoint, 2)) return kNoElement;
    if (EleFpln* m = At(t, 3); m && std::strncmp(m->szIdent, "MANUAL", sizeof m->szIdent) == 0)
      DelEleFpln(&t.lNbL, t.L, 3);
    if (const EleFpln* d = At(t, 3); !d || d->lType != pt::kDisco) {
      if (!Insert(t, pt::kDisco, 3)) return kNoElement;
      EleFpln* disco = t.L[3];
      disco->dLat = first.dLat;
      disco->dLong = first.dLong;
      disco->dLegCrs = first.dLegCrs;
      disco->dLegDist = first.dLegDist;
      disco->lTypeRte = first.lTypeRte;
    }
    return 1;
  }
  if (IsHold(At(t, lAt + 1))) return lAt + 1;
  if (!Insert(t, pt::kHold, lAt + 1) || !Insert(t, pt::kWaypoint, lAt + 2)) return kNoElement;
  return lAt + 1;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

int32_t InitHold() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return kNoElement;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  const int32_t i = rec.lRevWpt;
  if (i < 0 || i >= Count(p) || !p.L[i]) return kNoElement;
  PlanPageValues& pv = Page();

  int32_t lCarrier = -1, lHold = -1;
  if (i > 0 && IsCarrier(p.L[i - 1])) lCarrier = i - 1;
  else if (IsCarrier(p.L[i])) lCarrier = i;
  else if (IsHold(At(p, i + 1))) lHold = i + 1;
  else if (i > 0 && IsHold(p.L[i - 1])) lHold = i - 1;

  if (lCarrier >= 0) {
    EleFpln* e = p.L[lCarrier];
    const double dSpd = HoldSpd(e->dPredAlt, e);
    StoreReference(Reference(p, lCarrier, dSpd));
    ShowValues(e, dSpd);
    SetStates(FIELD_VALUE);
    SetEntered(0, 0, 0, 0);
    if (e->szAirway[kCarrierSource] == kCarrierChanged) {
      const bool bTime = pv.lHoldCalTimeDist == kByTime, bDist = pv.lHoldCalTimeDist == kByDist;
      SetEntered(!CrsIsRef(), !TurnIsRef(), bTime && !TimeIsRef(), bDist && !DistIsRef());
    }
    rec.lRevWpt = lCarrier;
    return lCarrier;
  }

  if (lHold >= 0) {
    EleFpln* e = p.L[lHold];
    const double dSpd = HoldSpd(HoldAlt(e), At(p, lHold - 1));
    const int32_t lType = ov::iHoldType(*e);
    const HoldValues ref = Reference(p, lHold - 1, dSpd);
    if (lType == kHoldProc) {
      const int32_t lChoice = pv.lHoldRefCalTimeDist;
      HoldValues proc = ref;
      if (ref.lType == kHoldDb) proc.dDist = DistOf(proc.dTime, dSpd);
      proc.lChoice = lChoice;
      StoreReference(proc);
    } else {
      StoreReference(ref);
    }
    ShowValues(e, dSpd);
    SetStates(FIELD_VALUE);
    const int32_t lMark = ov::iCalTimeDist(*e);
    switch (lType) {
      case kHoldComputed:
        SetEntered(0, 0, 0, 0);
        break;
      case kHoldComputedChanged:
        if (lMark < kByTime || lMark > kByRule)
          Fmgs00DebugBreak(fmgs::kModPlanner, "InitHold with iCalTimeDist = %d", lMark);
        SetEntered(!CrsIsRef(), !TurnIsRef(), lMark == kByTime && !TimeIsRef(), lMark == kByDist && !DistIsRef());
        break;
      case kHoldDb:
      case kHoldDbChanged:
      case kHoldProc:
        SetEntered(1, 1, lMark == kByTime, lMark == kByDist);
        break;
      default:
        if (lType > kHoldProc) Fmgs00DebugBreak(fmgs::kModPlanner, "InitHold with iHoldType = %d", lType);
        break;
    }
    rec.lRevWpt = lHold;
    return lHold;
  }

  // a new hold in the temporary plan, at a point only
  if (p.L[i]->lType >= pt::kHold) return kNoElement;
  const int32_t h = NewHold(i);
  FPLN& t = rec.TmpyFPLN;
  if (h < 1 || h + 1 >= Count(t) || !IsHold(t.L[h])) return kNoElement;
  const double dSpd = HoldSpd(t.L[h - 1]->dPredAlt, t.L[h - 1]);
  const HoldValues v = Reference(t, h - 1, dSpd);
  StoreReference(v);
  FillNewHold(t, h, v, dSpd);
  ShowValues(t.L[h], dSpd);
  pv.lHoldCalTimeDist = v.lChoice;
  SetStates(FIELD_YELLOW);
  if (v.lType == kHoldDb) SetEntered(1, 1, v.lChoice == kByTime, v.lChoice != kByTime);
  else SetEntered(0, 0, 0, 0);
  rec.lRevWpt = h;
  return h;
}

int32_t OnHoldInbCrs(int32_t lOp, void* pValue) {
  using namespace planner;
  if (!Ctx().pRec) return FIELD_NOT_ALLOWED;
  FPLN* p = nullptr;
  EleFpln* e = PageElement(&p);
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Page();
  if (lOp == FIELD_OP_ENTER) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    BddBearing b = planner::HoldCourseAt(pValue);
    if (!(b.dDeg >= 0.0 && b.dDeg <= 360.0)) return FIELD_OUT_OF_RANGE;
    if (b.dDeg == 360.0) b.dDeg = 0.0;
    b.lMagnetic = b.lMagnetic == 1 ? 1 : 0;
    if (HoldCourseShowsAs(b, pv.HoldInbCrs)) return FIELD_REDRAW;
    if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
    pv.HoldInbCrs = HoldCourseShowsAs(b, pv.HoldRefCrs) ? pv.HoldRefCrs : b;
  } else if (lOp == FIELD_OP_CLEAR) {
    if (IsProcHold(e) || CrsIsRef()) return FIELD_NOT_ALLOWED;
    if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
    pv.HoldInbCrs = pv.HoldRefCrs;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  Df(kCrsField).lEntered = 1;
  PutCourse(Ctx().pRec->TmpyFPLN, Ctx().pRec->lRevWpt, pv.HoldInbCrs);
  Bookkeep(e, kCrsField);
  if (lOp == FIELD_OP_CLEAR) EnteredAsOpened(e);
  return FIELD_REDRAW;
}

int32_t OnHoldTurn(int32_t lOp, void* pValue) {
  using namespace planner;
  if (!Ctx().pRec) return FIELD_NOT_ALLOWED;
  EleFpln* e = PageElement(nullptr);
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Page();
  char cTurn = 0;
  if (lOp == FIELD_OP_ENTER) {
    const char* sz = static_cast<const char*>(pValue);
    if (!sz || (sz[0] != 'L' && sz[0] != 'R') || sz[1] != '\0') return FIELD_FORMAT_ERROR;
    if (sz[0] == pv.szHoldTurn[0]) return FIELD_REDRAW;
    cTurn = sz[0];
  } else if (lOp == FIELD_OP_CLEAR) {
    if (IsProcHold(e) || TurnIsRef()) return FIELD_NOT_ALLOWED;
    cTurn = pv.szHoldRefTurn[0] == 'L' ? 'L' : 'R';
  } else {
    return FIELD_NOT_ALLOWED;
  }
  if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
  std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", cTurn);
  Df(kTurnField).lEntered = 1;
  PutTurn(e, cTurn);
  Bookkeep(e, kTurnField);
  if (lOp == FIELD_OP_CLEAR) EnteredAsOpened(e);
  return FIELD_REDRAW;
}

int32_t OnHoldTime(int32_t lOp, void* pValue) {
  using namespace planner;
  if (!Ctx().pRec) return FIELD_NOT_ALLOWED;
  EleFpln* e = PageElement(nullptr);
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Page();
  if (lOp == FIELD_OP_ENTER) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    const double t = planner::ValueAt<double>(pValue);
    if (!(t >= 0.0 && t <= kMaxTimeMin)) return FIELD_OUT_OF_RANGE;
    if (Same(t, pv.dHoldTime) && pv.lHoldCalTimeDist == kByTime) return FIELD_REDRAW;
    if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
    pv.dHoldTime = t;
    pv.dHoldDist = DistOf(t, HoldSpd(HoldAlt(e), HeldFix(e)));
    pv.lHoldCalTimeDist = kByTime;
    Df(kTimeField).lEntered = 1;
    Df(kDistField).lEntered = 0;
  } else if (lOp == FIELD_OP_CLEAR) {
    if (IsProcHold(e) || (TimeIsRef() && DistIsRef() && pv.lHoldCalTimeDist == pv.lHoldRefCalTimeDist))
      return FIELD_NOT_ALLOWED;
    if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
    pv.dHoldTime = pv.dHoldRefTime;
    pv.dHoldDist = pv.dHoldRefDist;
    pv.lHoldCalTimeDist = pv.lHoldRefCalTimeDist;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  e->dLegDist = pv.dHoldDist;
  SetMarker(e, pv.lHoldCalTimeDist);
  Bookkeep(e, kTimeField);
  if (lOp == FIELD_OP_CLEAR) EnteredAsOpened(e);
  return FIELD_REDRAW;
}

int32_t OnHoldDist(int32_t lOp, void* pValue) {
  using namespace planner;
  if (!Ctx().pRec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  EleFpln* e = PageElement(nullptr);
  if (!e) return FIELD_NOT_ALLOWED;
  PlanPageValues& pv = Page();
  const double d = planner::ValueAt<double>(pValue);
  if (!(d >= 0.0 && d <= kMaxDistNm)) return FIELD_OUT_OF_RANGE;
  if (Same(d, pv.dHoldDist) && pv.lHoldCalTimeDist == kByDist) return FIELD_REDRAW;
  if (!(e = StartChange())) return FIELD_NOT_ALLOWED;
  pv.dHoldDist = d;
  pv.dHoldTime = TimeOf(d, HoldSpd(HoldAlt(e), HeldFix(e)));
  pv.lHoldCalTimeDist = kByDist;
  Df(kDistField).lEntered = 1;
  Df(kTimeField).lEntered = 0;
  e->dLegDist = d;
  SetMarker(e, kByDist);
  Bookkeep(e, kDistField);
  return FIELD_REDRAW;
}

int32_t RevertHold() {
  using namespace planner;
  if (!Ctx().pRec) return kNoElement;
  SPlanner& rec = *Ctx().pRec;
  if (!PageElement(nullptr)) return kNoElement;
  PlanPageValues& pv = Page();
  pv.HoldInbCrs = pv.HoldRefCrs;
  std::snprintf(pv.szHoldTurn, sizeof pv.szHoldTurn, "%c", pv.szHoldRefTurn[0] == 'L' ? 'L' : 'R');
  pv.dHoldDist = pv.dHoldRefDist;
  pv.dHoldTime = pv.dHoldRefTime;
  pv.lHoldCalTimeDist = pv.lHoldRefCalTimeDist;
  EleFpln* e = StartChange();
  if (!e) return kNoElement;
  const bool bTime = pv.lHoldRefCalTimeDist == kByTime;
  if (IsCarrier(e)) {
    if (e->szAirway[kCarrierSource] == kCarrierChanged) {
      e->szAirway[kCarrierSource] = kCarrierBuilt;
      SetEntered(0, 0, bTime, !bTime);
    }
  } else {
    int32_t& t = ov::iHoldType(*e);
    if (t == kHoldDbChanged) {
      t = kHoldDb;
      SetEntered(1, 1, bTime, !bTime);
    } else if (t == kHoldComputedChanged) {
      t = kHoldComputed;
      SetEntered(0, 0, 0, 0);
    }
  }
  SetMarker(e, pv.lHoldRefCalTimeDist);
  PutCourse(rec.TmpyFPLN, rec.lRevWpt, pv.HoldRefCrs);
  e->dLegDist = pv.dHoldRefDist;
  PutTurn(e, pv.szHoldTurn[0]);
  return rec.lRevWpt;
}

int32_t ImmExitHold(int32_t lExit) {
  using namespace planner;
  Context& c = Ctx();
  if (c.pSteerer) c.pSteerer->lHoldExit = lExit == 1 ? 1 : 0;
  if (lExit == 1) RemoveMessage(MCDU_MSG_TIME_TO_EXIT);
  return 0;
}
