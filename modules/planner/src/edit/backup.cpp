// The back-up flight plan of each MCDU side (NAV B/UP): a copy of the
// primary plan made of plain points, its revisions (CLR, insertion, DIR TO)
// and the B/UP F-PLN point entry. The primary plan is never changed here.
//
// Every element creation is checked: a failed one sends news 1037 naming its
// site and the back-up plan keeps what was built.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kNdBackUpPlan = 63;      // ND's message number for a back-up plan
constexpr double kMaxLatMin = 90.0 * 60.0;
constexpr double kMaxLongMin = 180.0 * 60.0;
constexpr size_t kMaxIdentLen = 7;
constexpr char kBupIcaoLl[] = "99";      // ICAO code of a point given by coordinates
constexpr int32_t kClrDone = 9;

int32_t Count(const BackUpFpln& b) {
  if (b.lNbL < 0) return 0;
  return b.lNbL > pt::kBackUpSlots ? pt::kBackUpSlots : b.lNbL;
}

int32_t TypeAt(const BackUpFpln& b, int32_t i) {
  return (i >= 0 && i < Count(b) && b.L[i]) ? b.L[i]->lType : 0;
}

bool IdentIs(const EleFpln* e, const char* sz) {
  return e && std::strncmp(e->szIdent, sz, sizeof e->szIdent) == 0;
}

void SetIdent(EleFpln* e, const char* sz) {
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::memcpy(e->szIdent, sz, strnlen(sz, sizeof e->szIdent - 1));
}

bool IsPoint(int32_t t) { return t == pt::kAirport || t == pt::kWaypoint || t == pt::kAbeam || (t >= pt::kVor && t <= pt::kNdb); }

bool SamePoint(const EleFpln* a, const EleFpln* b) {
  return a && b && a->lType == b->lType && std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0 &&
         std::strncmp(a->szIcao, b->szIcao, sizeof a->szIcao) == 0;
}

// Leg kinds that do not end at a fixed point (CA, CI, CR, FA, HF, PI, VA, VI,
// VM, VR): the point after such a leg is not flown to.
bool OpenEnded(int32_t lLegKind) {
  using namespace planner_traits;
  switch (lLegKind) {
    case kLegCA: case kLegCI: case kLegCR: case kLegFA: case kLegHF: case kLegPI:
    case kLegVA: case kLegVI: case kLegVM: case kLegVR:
      return true;
    default:
      return false;
  }
}

// Leg kinds to a fix that the back-up plan cannot join without a break (CD, CF, VD).
bool BreakBefore(int32_t lLegKind) {
  return lLegKind == pt::kLegCD || lLegKind == pt::kLegCF || lLegKind == pt::kLegVD;
}

EleFpln* Create(BackUpFpln& b, int32_t lType, int32_t i, const char* szSite) {
  if (InsEleFpln(&b.lNbL, b.L, lType, i) == 0) return b.L[i];
  InsertFailed(szSite);
  return nullptr;
}

EleFpln* CreateDisco(BackUpFpln& b, int32_t i, double dLat, double dLong, const char* szSite) {
  EleFpln* d = Create(b, pt::kDisco, i, szSite);
  if (d) {
    d->dLat = dLat;
    d->dLong = dLong;
  }
  return d;
}

// A point of the main route made from the chosen database entry.
void FromEntry(EleFpln& e, const BddWptEntry& w) {
  std::memset(e.szIdent, 0, sizeof e.szIdent);
  std::memcpy(e.szIdent, w.szIdent, strnlen(w.szIdent, sizeof e.szIdent));
  std::memset(e.szIcao, 0, sizeof e.szIcao);
  std::memcpy(e.szIcao, w.szIcao, strnlen(w.szIcao, sizeof e.szIcao));
  e.dLat = w.dLat;
  e.dLong = w.dLong;
  e.dMagVar = w.dMagVar;
  e.lTypeRte = 2;
}

bool EmptyBUp(BackUpFpln& b) {
  if (b.lNbL < 0 || b.lNbL > pt::kBackUpSlots) b.lNbL = 0;  // a count that cannot be walked
  while (b.lNbL > 0)
    if (DelEleFpln(&b.lNbL, b.L, b.lNbL - 1) != 0) return false;
  return true;
}

// The calling side's back-up plan (an unknown side works on side 0).
BackUpFpln& SidePlan(int32_t* plSide = nullptr) {
  const int32_t s = CallSide();
  if (plSide) *plSide = s;
  return Ctx().pRec->BackUpFPLN[s];
}

void TellNd(bool bPosted) {
  SNd* nd = Ctx().pNd;
  if (!nd) return;
  if (bPosted && nd->NdMsgPosted) nd->NdMsgPosted(kNdBackUpPlan);
  if (!bPosted && nd->NdMsgRemoved) nd->NdMsgRemoved(kNdBackUpPlan);
}

// The entry's value: the MCDU's value area need not be aligned for a double.
double ValueOf(const void* pValue) {
  double d;
  std::memcpy(&d, pValue, sizeof d);
  return d;
}

int32_t PhaseNow() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->lPhase : 0;
}

// The back-up plan's copy of a primary element (entered as lEntered): false
// when no element could be created.
bool CopyInto(BackUpFpln& b, int32_t i, const EleFpln& src, int32_t lEntered) {
  if (InsEleFpln(&b.lNbL, b.L, lEntered, i) != 0) {
    InsertFailed("InitBUpFpln");
    return false;
  }
  EleFpln* e = b.L[i];
  const int32_t lId = e->lId;
  const int32_t t = src.lType;
  if (t == pt::kAirport || t == pt::kWaypoint || (t >= pt::kVor && t <= pt::kDest)) {
    std::memcpy(e, &src, planner_layout::kShortForm);
    if (src.lTurnDir != 0) {
      e->lTurnDir = 0;
      e->lFlyOver = 1;
    }
  } else if (t == pt::kAbeam) {
    // an abeam point left by DIR TO becomes a waypoint at its projected position
    std::memcpy(e, &src, planner_layout::kShortForm);
    if (lEntered == pt::kAbeam) lEntered = pt::kWaypoint;
  } else if (t == pt::kHold || (t >= pt::kDisco && t <= pt::kNoAltn)) {
    std::memcpy(e, &src, planner_layout::kMarkerPart);
    // the leading part ends inside the ident: a hold's would be cut short
    std::memset(e->szIdent, 0, sizeof e->szIdent);
  } else {
    if (Ctx().links.News) Ctx().links.News(1037, "(uGesBkUp)Error in Waypoint type.\n");
    e->lId = lId;
    return true;
  }
  e->lType = lEntered;
  return true;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

void InitBUpFpln() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  BackUpFpln& b = SidePlan();
  if (!EmptyBUp(b)) return;
  const FPLN& p = c.pRec->PrimaryFPLN;
  const int32_t n = p.lNbL < 0 ? 0 : (p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL);

  int32_t lLeg = pt::kLegDF;  // leg kind of the last copied element's leg
  int32_t i = 0;
  for (int32_t k = 0; k < n; ++k) {
    const EleFpln* e = p.L[k];
    if (!e) break;
    const int32_t t = e->lType;
    if (t == pt::kIntercept || t == pt::kPseudo) {
      if (i > 0) b.L[i - 1]->dLegDist += e->dLegDist;
      continue;
    }
    if (t == pt::kDisco && TypeAt(b, i - 1) == pt::kDisco) continue;
    int32_t lEntered = t;
    if (OpenEnded(lLeg)) lEntered = pt::kDisco;
    if (t == pt::kHold) {
      lEntered = pt::kDisco;
      ++k;  // the hold's second element
    }
    if (lEntered == pt::kDisco && TypeAt(b, i - 1) == pt::kDisco) {
      lLeg = e->lLegKind;
      continue;
    }
    if (!CopyInto(b, i, *e, lEntered)) break;
    if (BreakBefore(lLeg) && b.L[i]->lType != pt::kDisco && i > 0 && TypeAt(b, i - 1) != pt::kDisco) {
      const EleFpln* before = b.L[i - 1];
      if (!CreateDisco(b, i, before->dLat, before->dLong, "InitBUpFpln")) break;
      ++i;
    }
    lLeg = b.L[i]->lLegKind;
    ++i;
    if (t == pt::kDest) {
      Create(b, pt::kEndFpln, i, "InitBUpFpln");
      break;
    }
    if (t == pt::kEndFpln) break;
  }

  std::memcpy(b.szIdent, p.szTo, sizeof b.szIdent);
  std::memcpy(b.szIcao, p.szToIcao, sizeof b.szIcao);
  b.dValue[0] = p.dDestLat;
  b.dValue[1] = p.dDestLong;
  static_assert(sizeof b.dValue[3] <= sizeof p.szDestText);
  std::memcpy(&b.dValue[3], p.szDestText, sizeof b.dValue[3]);
  ComputeDistBUp(&b);
  TellNd(true);
}

void ClearBUpFpln() {
  using namespace planner;
  if (!Ctx().pRec) return;
  if (!EmptyBUp(SidePlan())) return;
  TellNd(false);
}

int32_t ClrBUpWpt(int32_t i) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  BackUpFpln& b = SidePlan();
  const int32_t n = Count(b);
  if (i < 0 || i >= n || !b.L[i]) return FIELD_NOT_ALLOWED;
  const int32_t t = b.L[i]->lType;

  if (t == pt::kDisco && i > 0 && IdentIs(b.L[i - 1], "MANUAL")) return FIELD_NOT_ALLOWED;
  if (IsPoint(t)) {
    if (i == 0) {
      if (PhaseNow() < PHASE_TAKE_OFF && IdentIs(b.L[0], "PPOS")) return FIELD_NOT_ALLOWED;
      if (DelEleFpln(&b.lNbL, b.L, 0) != 0) return FIELD_NOT_ALLOWED;
      EleFpln* first = b.L[0];
      if (first && TypeAt(b, 1) == pt::kDisco) {
        SetIdent(first, "PPOS");
        first->dPredTime = NowMinutes();
      } else if (first && first->lType == pt::kDest) {
        SetIdent(first, "PPOS");
        first->lType = pt::kWaypoint;
        first->dPredTime = NowMinutes();
        CreateDisco(b, 1, first->dLat, first->dLong, "ClrBUpWpt");
        c.pRec->Fields.df[PF_FplnDestIdent].lState = FIELD_DASHES_SMALL;
        c.pRec->Fields.df[PF_FplnDestDist].lState = FIELD_DASHES_SMALL;
        std::memset(b.szIdent, 0, sizeof b.szIdent);
      }
    } else {
      const EleFpln before = *b.L[i - 1];
      if (DelEleFpln(&b.lNbL, b.L, i) != 0) return FIELD_NOT_ALLOWED;
      if (TypeAt(b, i) != pt::kDisco && TypeAt(b, i - 1) != pt::kDisco && i < Count(b))
        CreateDisco(b, i, before.dLat, before.dLong, "ClrBUpWpt");
    }
  } else if (t == pt::kDisco) {
    if (i == 1 && IdentIs(b.L[0], "PPOS")) return FIELD_NOT_ALLOWED;
    if (DelEleFpln(&b.lNbL, b.L, i) != 0) return FIELD_NOT_ALLOWED;
    if (i > 0 && i < Count(b) && SamePoint(b.L[i - 1], b.L[i])) DelEleFpln(&b.lNbL, b.L, i);
  } else {
    return FIELD_NOT_ALLOWED;
  }

  if (i == 0) {
    if (TypeAt(b, 0) == pt::kDisco) DelEleFpln(&b.lNbL, b.L, 0);
  } else if (TypeAt(b, i - 1) == pt::kDisco && TypeAt(b, i) == pt::kDisco) {
    DelEleFpln(&b.lNbL, b.L, i);
  }
  ComputeDistBUp(&b);
  return planner::kClrDone;
}

int32_t InsBUpWpt(int32_t i) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec || !c.pDatabase) return kPlannerListError;
  int32_t lSide = 0;
  BackUpFpln& b = SidePlan(&lSide);
  if (i < 0 || i >= Count(b)) return kPlannerListError;
  const BddWptEntry& w = c.pDatabase->WptEntry[lSide];
  const bool bDiscoAfter = TypeAt(b, i) != pt::kDisco;
  const bool bDiscoBefore = i > 0 && IdentIs(b.L[i - 1], "PPOS");
  // nothing is half inserted: the point and its discontinuities fit, or none goes in
  if (Count(b) + 1 + (bDiscoAfter ? 1 : 0) + (bDiscoBefore ? 1 : 0) > pt::kMaxElements) return kPlannerListError;
  if (const int32_t r = InsEleFpln(&b.lNbL, b.L, w.lClass, i); r != 0) return r;
  EleFpln* e = b.L[i];
  FromEntry(*e, w);
  if (bDiscoAfter)
    if (EleFpln* d = CreateDisco(b, i + 1, w.dLat, w.dLong, "InsBUpWpt")) d->lTypeRte = 2;
  if (bDiscoBefore)
    if (EleFpln* d = CreateDisco(b, i, w.dLat, w.dLong, "InsBUpWpt")) d->lTypeRte = 2;
  ComputeDistBUp(&b);
  return 0;
}

void DirToWptBUp() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec || !c.pDatabase) return;
  int32_t lSide = 0;
  BackUpFpln& b = SidePlan(&lSide);
  const BddWptEntry& w = c.pDatabase->WptEntry[lSide];
  const int32_t lType = ElementTypeOfClass(w.lClass);

  // 1-2. the target in the back-up plan, before its destination
  int32_t n = -1;
  for (int32_t k = 0; k < Count(b); ++k) {
    const EleFpln* e = b.L[k];
    if (!e || e->lType == pt::kDest) break;
    // element ids start at 1: an entry DATABASE filled (id 0) or none (-1) goes by ident
    const bool bFound = w.lEltId > 0 ? e->lId == w.lEltId
                                       : e->lType == lType &&
                                             std::strncmp(e->szIdent, w.szIdent, sizeof e->szIdent) == 0 &&
                                             std::strncmp(e->szIcao, w.szIcao, sizeof e->szIcao) == 0;
    if (bFound) {
      n = k;
      break;
    }
  }
  EleFpln saved{};
  if (n == 0) saved = *b.L[0];

  // 3. "T-P" at the aircraft
  if (Count(b) > 0 && DelEleFpln(&b.lNbL, b.L, 0) != 0) return;
  EleFpln* tp = Create(b, pt::kWaypoint, 0, "DirToWptBUp#1");
  if (!tp) return;
  SetIdent(tp, "T-P");
  if (c.pModelAv) {
    tp->dLat = c.pModelAv->dLatitude;
    tp->dLong = c.pModelAv->dLongitude;
  }
  if (c.pSteerer) tp->dMagVar = c.pSteerer->dMagVar;
  tp->lTypeRte = 2;
  LinkEleFpln(&b.lNbL, b.L, pt::kLegDF, 0, "");
  if (Count(b) > 1 && IdentIs(b.L[1], "MANUAL")) {
    DelEleFpln(&b.lNbL, b.L, 1);
    if (n > 1) --n;
  }

  // 4. the target after it
  if (n > 0) {
    for (int32_t k = n - 1; k > 0; --k)
      if (DelEleFpln(&b.lNbL, b.L, 1) != 0) break;
    LinkEleFpln(&b.lNbL, b.L, pt::kLegDF, 0, "");
  } else if (n == 0) {
    EleFpln* e = Create(b, saved.lType, 1, "DirToWptBUp#2");
    if (!e) return;
    std::memcpy(e->szIdent, saved.szIdent, sizeof e->szIdent);
    std::memcpy(e->szIcao, saved.szIcao, sizeof e->szIcao);
    e->dLat = saved.dLat;
    e->dLong = saved.dLong;
    e->dMagVar = saved.dMagVar;
    e->lTypeRte = 2;
    LinkEleFpln(&b.lNbL, b.L, pt::kLegDF, 1, "");
  } else {
    EleFpln* e = Create(b, lType, 1, "DirToWptBUp#3");
    if (!e) return;
    FromEntry(*e, w);
    LinkEleFpln(&b.lNbL, b.L, pt::kLegDF, 1, "");
    if (TypeAt(b, 2) != pt::kDisco) {
      if (InsEleFpln(&b.lNbL, b.L, pt::kDisco, 2) != 0) {
        if (c.links.News) c.links.News(1037, "(DirToWptBUp#4)Error while inserting FplnDisc in Fpln.\n");
      } else {
        EleFpln* d = b.L[2];
        d->dLat = e->dLat;
        d->dLong = e->dLong;
        d->dMagVar = e->dMagVar;
        d->dLegCrs = e->dLegCrs;
        d->lTypeRte = 2;
      }
    }
  }
  ComputeDistBUp(&b);
}

int32_t OnBupFplnWpt(int32_t lOp, void* pValue) {
  using namespace planner;
  Context& c = Ctx();
  if (lOp == FIELD_OP_COMMIT) return FIELD_REDRAW;
  if (lOp != FIELD_OP_CHECK || !pValue || !c.pRec || !c.pDatabase) return FIELD_NOT_ALLOWED;
  const char* sz = static_cast<const char*>(pValue);
  if (strnlen(sz, kMaxIdentLen + 1) > kMaxIdentLen) return FIELD_OUT_OF_RANGE;
  int32_t lSide = 0;
  const BackUpFpln& b = SidePlan(&lSide);
  for (int32_t k = 0; k < Count(b); ++k) {
    const EleFpln* e = b.L[k];
    if (!e || e->lType >= pt::kHold || std::strncmp(e->szIdent, sz, sizeof e->szIdent) != 0) continue;
    BddWptEntry& w = c.pDatabase->WptEntry[lSide];
    std::memset(w.szIdent, 0, sizeof w.szIdent);
    std::memcpy(w.szIdent, e->szIdent, strnlen(e->szIdent, sizeof e->szIdent));
    std::memset(w.szIcao, 0, sizeof w.szIcao);
    std::memcpy(w.szIcao, e->szIcao, strnlen(e->szIcao, sizeof e->szIcao));
    w.dLat = e->dLat;
    w.dLong = e->dLong;
    w.dMagVar = e->dMagVar;
    w.lClass = e->lType;
    w.lEltId = e->lId;  // DIR TO finds this very element
    return FIELD_CHECK_PASSED;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t OnBupFplnLat(int32_t lOp, void* pValue) {
  using namespace planner;
  Context& c = Ctx();
  if (lOp == FIELD_OP_COMMIT) return FIELD_REDRAW;
  if (lOp != FIELD_OP_CHECK || !pValue || !c.pRec) return FIELD_NOT_ALLOWED;
  const double d = ValueOf(pValue);
  if (!std::isfinite(d) || std::fabs(d) > kMaxLatMin) return FIELD_OUT_OF_RANGE;
  c.pRec->Fields.Pages.BupEntry[CallSide()].dLat = d;
  return FIELD_CHECK_PASSED;
}

int32_t OnBupFplnLon(int32_t lOp, void* pValue) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return FIELD_NOT_ALLOWED;
  const int32_t lSide = CallSide();
  BupEntryValues& v = c.pRec->Fields.Pages.BupEntry[lSide];
  if (lOp == FIELD_OP_CHECK) {
    if (!pValue) return FIELD_NOT_ALLOWED;
    const double d = ValueOf(pValue);
    if (!std::isfinite(d) || std::fabs(d) > kMaxLongMin) return FIELD_OUT_OF_RANGE;
    v.dLong = d;
    // whole degrees of each, without sign: N48E002
    char sz[32];
    std::snprintf(sz, sizeof sz, "%c%02d%c%03d", v.dLat < 0.0 ? 'S' : 'N', static_cast<int>(std::fabs(v.dLat) / 60.0),
                  v.dLong < 0.0 ? 'W' : 'E', static_cast<int>(std::fabs(v.dLong) / 60.0));
    std::memset(v.szLlIdent, 0, sizeof v.szLlIdent);
    std::memcpy(v.szLlIdent, sz, strnlen(sz, sizeof v.szLlIdent - 1));
    return FIELD_CHECK_PASSED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  if (!c.pDatabase) return FIELD_REDRAW;
  BddWptEntry& w = c.pDatabase->WptEntry[lSide];
  w = BddWptEntry{};
  std::memcpy(w.szIdent, v.szLlIdent, sizeof v.szLlIdent);
  std::memcpy(w.szIcao, kBupIcaoLl, sizeof kBupIcaoLl);
  w.dLat = v.dLat;
  w.dLong = v.dLong;
  const SCompute* k = c.pCompute;
  w.dMagVar = k && k->CalcMagVar ? k->CalcMagVar(v.dLat, v.dLong) : 0.0;
  w.lClass = pt::kWaypoint;
  w.lEltId = -1;
  w.lPdEltIdx = -1;
  return FIELD_REDRAW;
}
