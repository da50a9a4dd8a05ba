// Flight-plan services of the pages: a plan rebuilt from its FROM and TO
// airports, the alternate route, the item chosen on an MCDU line inserted
// into the plan shown, the temporary plan and its INSERT or ERASE.
//
// Every element creation is checked before the plan changes: a plan without
// room keeps its elements, and the 1037 line names the routine.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "planner/revisions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// lClass of the chosen item -> lType of the new element (any other: waypoint).
struct ClassType {
  int32_t lClass;
  int32_t lType;
};
constexpr ClassType kClassTypes[] = {
    {BDD_CLASS_VOR, pt::kVor},     {BDD_CLASS_VOR_DME, pt::kVorDme}, {BDD_CLASS_VORTAC, pt::kVorTac},
    {BDD_CLASS_DME, pt::kDme},     {BDD_CLASS_TACAN, pt::kTacan},    {BDD_CLASS_NDB, pt::kNdb},
    {BDD_CLASS_AIRPORT, pt::kAirport},
};

constexpr double kDefaultSpdLimit = 250.0;     // kt, an airport without a speed limit
constexpr int32_t kDefaultSpdLimitAlt = 10000;  // ft
constexpr int32_t kElevMargin = 50;            // ft added to a destination's elevation
constexpr int32_t kWptClassPlaceDist = 4;      // lWptClass of a place/distance point

void CopyText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

bool TextIs(const char* field, size_t n, const char* s) {
  return std::strncmp(field, s, n) == 0 && (std::strlen(s) >= n || field[std::strlen(s)] == '\0');
}

// DATABASE leaves -1 or -100000 for an airport without elevation.
bool HasElev(int32_t lElev) { return lElev != -1 && lElev != -100000; }

// Feet to the nearest 10, halves away from zero.
int32_t NearestTen(int64_t ft) {
  const int64_t a = ft < 0 ? -ft : ft;
  const int64_t r = (a + 5) / 10 * 10;
  return static_cast<int32_t>(ft < 0 ? -r : r);
}

// The airport rules: what the plan keeps of a BddAirport.
struct AirportData {
  double dLat = 0.0, dLong = 0.0, dMagVar = 0.0;
  int32_t lElev = -1;       // to the nearest 10 ft, -1 none
  int32_t lElevPlus = -1;   // with the 50 ft margin
  int32_t lTransAlt = -1;
  double dSpdLimit = kDefaultSpdLimit;
  int32_t lSpdLimitAlt = kDefaultSpdLimitAlt;
  int32_t lSideFlag = 0;
};

int32_t SideFlag(double dLat, double dLong) {
  // the A320 COMPUTE has no side-of-track service: ordinary regions
  return [&](const auto* k) {
    if constexpr (requires { k->CalcSideOfTrack; }) {
      if (!k || !k->CalcSideOfTrack) return 0;
      return k->CalcSideOfTrack(dLat, dLong) >= 0 ? 1 : 0;
    } else {
      return 0;
    }
  }(Ctx().pCompute);
}

// SelAirport of ident and ICAO code: false when DATABASE finds nothing.
bool SelectAirport(const char* szIdent, size_t nIdent, const char* szIcao, size_t nIcao, AirportData& out) {
  SDatabase* db = Ctx().pDatabase;
  if (!db || !db->SelAirport) return false;
  char ident[8] = {}, icao[8] = {};
  std::memcpy(ident, szIdent, nIdent < sizeof ident - 1 ? nIdent : sizeof ident - 1);
  std::memcpy(icao, szIcao, nIcao < sizeof icao - 1 ? nIcao : sizeof icao - 1);
  BddAirport a{};
  if (db->SelAirport(ident, icao, &a) != 0) return false;
  out.dLat = a.dLat;
  out.dLong = a.dLong;
  out.dMagVar = a.lMagVar * 0.1;
  if (HasElev(a.lElev)) {
    out.lElev = NearestTen(a.lElev);
    out.lElevPlus = NearestTen(int64_t{a.lElev} + kElevMargin);
  }
  out.lTransAlt = a.lTransAlt == -1 ? -1 : NearestTen(a.lTransAlt);
  if (a.lSpdLimit != -1) {
    out.dSpdLimit = a.lSpdLimit;
    out.lSpdLimitAlt = a.lSpdLimitAlt;
  }
  out.lSideFlag = SideFlag(a.dLat, a.dLong);
  return true;
}

// A destination's elevation in the plan's word and on its element: the
// A320 keeps the elevation itself in the word and adds the margin on the
// element only.
int32_t PlanElev(const AirportData& a) { return pt::kA320 ? a.lElev : a.lElevPlus; }
double ElementElev(const AirportData& a) {
  return pt::kA320 ? a.lElev + static_cast<double>(kElevMargin) : a.lElevPlus;
}

EleFpln* NewElement(FPLN& p, int32_t lType, int32_t lIndex, const char* szRoutine) {
  if (InsEleFpln(&p.lNbL, p.L, lType, lIndex) == 0) return p.L[lIndex];
  InsertFailed(szRoutine);
  return nullptr;
}

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

bool IsItem(const EleFpln* e, int32_t lType, const BddWptEntry& w) {
  return e && e->lType == lType && TextIs(e->szIdent, sizeof e->szIdent, w.szIdent) &&
         TextIs(e->szIcao, sizeof e->szIcao, w.szIcao);
}

bool SamePoint(const EleFpln* a, const EleFpln* b) {
  return a && b && a->lType == b->lType && std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0 &&
         std::strncmp(a->szIcao, b->szIcao, sizeof a->szIcao) == 0;
}

void FillFromItem(EleFpln* e, const BddWptEntry& w, int32_t lFlyOver) {
  CopyText(e->szIdent, sizeof e->szIdent, w.szIdent);
  CopyText(e->szIcao, sizeof e->szIcao, w.szIcao);
  e->dLat = w.dLat;
  e->dLong = w.dLong;
  e->dMagVar = w.dMagVar;
  e->lFlyOver = lFlyOver;
}

void ClearRunway(BddRunway& r) {
  planner::ClearRunwayRecord(r);
}

// The departure and arrival selections of one route part.
void ClearSelections(FPLN& p, int32_t r) {
  p.lSidModified[r] = p.lRwySel[r] = p.lSidSel[r] = p.lDepSpare[r] = p.lSidTransSel[r] = 0;
  std::memset(p.szDepRwy[r], 0, sizeof p.szDepRwy[r]);
  std::memset(p.szSid[r], 0, sizeof p.szSid[r]);
  std::memset(p.szEosid[r], 0, sizeof p.szEosid[r]);
  std::memset(p.szSidTrans[r], 0, sizeof p.szSidTrans[r]);
  p.lArrModified[r] = p.lApprSel[r] = p.lViaSel[r] = p.lStarSel[r] = p.lStarTransSel[r] = 0;
  std::memset(p.szAppr[r], 0, sizeof p.szAppr[r]);
  std::memset(p.szVia[r], 0, sizeof p.szVia[r]);
  std::memset(p.szStar[r], 0, sizeof p.szStar[r]);
  std::memset(p.szStarTrans[r], 0, sizeof p.szStarTrans[r]);
}

int32_t PlanSelector(const FPLN* pPlan) {
  const SPlanner* rec = Ctx().pRec;
  return rec && pPlan == &rec->SecondaryFPLN ? 1 : 0;
}

// Index of the first element of a type at or after `from`, -1 none.
int32_t FindType(const FPLN& p, int32_t lType, int32_t from) {
  for (int32_t i = from; i < Count(p); ++i)
    if (p.L[i] && p.L[i]->lType == lType) return i;
  return -1;
}

// Looks downstream from lIndex for the item, stopping at the destination and
// the end marks; -1 when it is not there.
int32_t FindDownstream(const FPLN& p, int32_t lIndex, int32_t lType, const BddWptEntry& w) {
  for (int32_t k = lIndex; k < Count(p) - 1; ++k) {
    const EleFpln* e = p.L[k];
    if (!e) return -1;
    if (IsItem(e, lType, w)) return k;
    if (e->lType == pt::kDest || e->lType == pt::kEndFpln || e->lType == pt::kEndAltn) return -1;
  }
  return -1;
}

// Route part of an element inserted after `prev`.
int32_t TypeRteAfter(const EleFpln* prev, bool bDestCounts) {
  if (!prev) return 2;
  if (bDestCounts && prev->lType == pt::kDest) return 7;
  if (prev->lTypeRte < 7) return 2;
  return prev->lTypeRte == 7 ? 7 : 11;
}

// Empties the plan's element list and its first engine-out list; false when a
// delete failed (the plan stays as far as it got).
bool EmptyElements(FPLN& p) {
  if (p.lNbL < 0 || p.lNbL > pt::kListSlots) return false;
  while (p.lNbL > 0)
    if (DelEleFpln(&p.lNbL, p.L, p.lNbL - 1) != 0) return false;
  return ClearEOS(&p, 0) == 0;
}

// The temporary plan's elements go and every MCDU returns to the primary.
void DropTmpy(SPlanner& rec) {
  FPLN& t = rec.TmpyFPLN;
  if (t.lNbL >= 0 && t.lNbL <= pt::kListSlots)
    while (t.lNbL > 0)
      if (DelEleFpln(&t.lNbL, t.L, t.lNbL - 1) != 0) break;
  ClearEOS(&t, 0);
  ClearEOS(&t, 1);
}

// ND's A320 offset-return service (the other edition's ND has none).
[[maybe_unused]] void NdOffsetReturn(const SNd* pNd) {
  [](const auto* nd) {
    if constexpr (requires { nd->SetNdActiveLeg8; })
      if (nd && nd->SetNdActiveLeg8) nd->SetNdActiveLeg8();
  }(pNd);
}

void AllMcdusToPrimary() {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s)) m->lCurFpln = 0;
}

const BddWptEntry* ChosenItem(int32_t lSide, int32_t* plWptClass) {
  SDatabase* db = Ctx().pDatabase;
  if (!db) return nullptr;
  if (plWptClass) *plWptClass = db->lWptClass[lSide];
  return &db->WptEntry[lSide];
}

// InsDbWptTmpy and InsDbWptSec: the chosen item after the revised element.
int32_t InsertAfterRevised(FPLN& p, bool bTmpy, int32_t lIndex, int32_t lFlyOver, const char* szRoutine) {
  SPlanner& rec = *Ctx().pRec;
  const int32_t lSide = CallSide();
  if (lIndex < 1 || lIndex >= Count(p)) return kPlannerListError;
  const BddWptEntry* w = ChosenItem(lSide, nullptr);
  if (!w) return kPlannerListError;
  const int32_t lType = ElementTypeOfClass(w->lClass);
  const int32_t k = FindDownstream(p, lIndex, lType, *w);
  if ((k < 0 || k == lIndex) && (IsItem(p.L[lIndex], lType, *w) || IsItem(p.L[lIndex - 1], lType, *w)))
    return 1023;

  FPLN* pWork = &p;
  int32_t i = lIndex, kk = k;
  if (bTmpy) {
    CreateTmpyFpln();
    pWork = &rec.TmpyFPLN;
    i = TmpyIndexOfPrimary(p, lIndex);
    kk = k < 0 ? -1 : TmpyIndexOfPrimary(p, k);
    if (i < 1 || i >= Count(*pWork)) {  // the copy failed
      DropTmpy(rec);
      AllMcdusToPrimary();
      InsertFailed(szRoutine);
      return kPlannerListError;
    }
    std::memset(pWork->L[i - 1]->szAirway, 0, sizeof pWork->L[i - 1]->szAirway);
  }
  FPLN& t = *pWork;

  if (kk >= 0) {
    for (int32_t n = kk - i; n > 0; --n) {
      if (bTmpy) MachSegOnIns(&t, i);
      if (DelEleFpln(&t.lNbL, t.L, i) != 0) break;
    }
    if (i < Count(t) && SamePoint(t.L[i - 1], t.L[i])) {
      if (bTmpy) MachSegOnIns(&t, i);
      DelEleFpln(&t.lNbL, t.L, i);
    }
    if (bTmpy && t.MachSeg.lMachSegStartId != -1 && t.MachSeg.lMachSegStartId == t.MachSeg.lMachSegEndId)
      ClearMachSeg(&t);
    return 0;
  }

  const bool bDiscoAfter = t.L[i]->lType != pt::kDisco;
  if (!HasRoom(t, bDiscoAfter ? 2 : 1, szRoutine)) {
    if (bTmpy) {  // the MCDU shows F-PLN again
      DropTmpy(rec);
      AllMcdusToPrimary();
    }
    return kPlannerListError;
  }
  if (bTmpy) std::memset(t.szCoRte, 0, sizeof t.szCoRte);
  const int32_t lTypeRte = TypeRteAfter(t.L[i - 1], true);
  EleFpln* e = NewElement(t, lType, i, szRoutine);
  if (!e) return kPlannerListError;
  FillFromItem(e, *w, lFlyOver);
  e->lTypeRte = lTypeRte;
  LinkEleFpln(&t.lNbL, t.L, 6, i, "");
  if (bDiscoAfter) {
    if (EleFpln* d = NewElement(t, pt::kDisco, i + 1, szRoutine)) {
      d->dLat = w->dLat;
      d->dLong = w->dLong;
      d->lTypeRte = lTypeRte;
    }
  }
  return 0;
}

// The plan's words of its destination, of its alternate route's origin (the
// destination again) and of its alternate, as the database gives them.
void DestAirportWords(FPLN& p, const AirportData& a) {
  p.dDestMagVar = a.dMagVar;
  p.dDestLat = a.dLat;
  p.dDestLong = a.dLong;
  if constexpr (!pt::kA320) p.lToWord = a.lSideFlag;
  p.lDestElev = PlanElev(a);
  p.lApprTransAltDb = a.lTransAlt;
}
void AltnOrigAirportWords(FPLN& p, const AirportData& a) {
  p.dAltnOrigMagVar = a.dMagVar;
  p.dAltnOrigSpdLimit = a.dSpdLimit;
  p.lAltnOrigSpdLimitAlt = a.lSpdLimitAlt;
  p.lAltnOrigElev = a.lElev;
  p.dAltnOrigLat = a.dLat;
  p.dAltnOrigLong = a.dLong;
}
void AltnAirportWords(FPLN& p, const AirportData& b) {
  p.dAltnMagVar = b.dMagVar;
  p.dAltnSpdLimit = b.dSpdLimit;
  p.lAltnSpdLimitAlt = b.lSpdLimitAlt;
  p.lAltnSpdLimitWord = 1;
  p.dAltnLat = b.dLat;
  p.dAltnLong = b.dLong;
  if constexpr (!pt::kA320) p.lAltnWord1 = b.lSideFlag;
  p.lAltnElev = PlanElev(b);
}

}  // namespace

int32_t ElementTypeOfClass(int32_t lClass) {
  for (const ClassType& c : kClassTypes)
    if (c.lClass == lClass) return c.lType;
  return pt::kWaypoint;
}

bool DestSpdLimitFromDb(FPLN& p) {
  AirportData a;
  if (!SelectAirport(p.szTo, sizeof p.szTo, p.szToIcao, sizeof p.szToIcao, a)) return false;
  p.lDesSpdLimOn = 1;
  p.dDesSpdLim = a.dSpdLimit;
  p.lDesSpdLimAlt = a.lSpdLimitAlt;
  return true;
}

// The A320 state file has no words for the airport data the plan keeps
// beside its elements (the destination's elevation and position, the
// alternate route's origin and the alternate's), and its plans are read into
// reset plans: they are taken again from the database by the airports'
// names, which the file holds. A name the database does not know leaves its
// data unknown, as a reset plan has it.
void RestoreAirportData(FPLN& p) {
  AirportData a;
  if (p.szTo[0] != '\0' && SelectAirport(p.szTo, sizeof p.szTo, p.szToIcao, sizeof p.szToIcao, a)) {
    DestAirportWords(p, a);
    AltnOrigAirportWords(p, a);
  }
  AirportData b;
  if (p.szAltn[0] != '\0' && SelectAirport(p.szAltn, sizeof p.szAltn, p.szAltnIcao, sizeof p.szAltnIcao, b))
    AltnAirportWords(p, b);
}

// The climb and descent speed limits have no place in the state files (both
// editions), and the plans are read into reset plans, which have none. A
// "(LIM)" pseudo waypoint of the saved predictions carries its limit's speed
// and altitude, as entered or as the airport gave them; a destination
// without one takes its airport's limit again, and a climb without one the
// origin's.
void RestoreSpdLimits(FPLN& p) {
  bool bDes = false, bDest = false, bClb = false;
  const int32_t n = p.lNbL < pt::kMaxElements ? p.lNbL : pt::kMaxElements;
  for (int32_t i = 0; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (e && e->lType == pt::kDest) bDest = true;
    if (!e || !IsPseudoNamed(e, kIdentLim) || !std::isfinite(e->dPredAlt) || !std::isfinite(e->dSpdCstr)) continue;
    const auto alt = static_cast<int32_t>(std::lround(std::clamp(e->dPredAlt, -1.0e6, 1.0e6)));
    if (e->lTypeRte == PSEUDO_RTE_CLIMB) {
      p.lClbSpdLimOn = 1;
      p.dClbSpdLim = e->dSpdCstr;
      p.lClbSpdLimAlt = alt;
      bClb = true;
    } else {
      p.lDesSpdLimOn = 1;
      p.dDesSpdLim = e->dSpdCstr;
      p.lDesSpdLimAlt = alt;
      bDes = true;
    }
  }
  if (!bDes && bDest) DestSpdLimitFromDb(p);
  // past its "(LIM)" (or before predictions placed it) the climb limit is
  // the origin's, which the file keeps, until the pilot clears it
  if (!bClb && p.lFromSpdLimitWord == 1 && std::isfinite(p.dFromSpdLimit)) {
    p.lClbSpdLimOn = 1;
    p.dClbSpdLim = p.dFromSpdLimit;
    p.lClbSpdLimAlt = p.lFromSpdLimitAlt;
  }
}

// Index in the temporary plan of primary element i (DIR TO and the
// revisions of both editions use it).
int32_t TmpyIndexOfPrimary(const FPLN& p, int32_t i) {
  int32_t lDropped = 0;
  bool bIntercept = false;
  for (int32_t k = 0; k < i && k < Count(p); ++k) {
    if (!p.L[k]) continue;
    const int32_t t = p.L[k]->lType;
    // the copy leaves out the pseudo waypoints and, in the A320, the step elements
    if (t == pt::kPseudo || (pt::kA320 && (t == pt::kStepClimb || t == pt::kStepDescent))) ++lDropped;
    else if (k >= 1 && !bIntercept && p.L[k]->lType == pt::kIntercept) {
      bIntercept = true;
      ++lDropped;
    }
  }
  return i - lDropped;
}

}  // namespace planner

using planner::Ctx;

void InitFplnFromTo(FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !c.pRec) return;
  FPLN& p = *pPlan;
  p.Steps = StepList{};
  p.Steps.lOptStepRefId = -1;
  if (!planner::EmptyElements(p)) return;
  static const int32_t kStart[4] = {pt::kOrigin, pt::kDest, pt::kEndFpln, pt::kNoAltn};
  for (int32_t i = 0; i < 4; ++i)
    if (!planner::NewElement(p, kStart[i], i, "InitFplnFromTo")) return;

  EleFpln* from = p.L[0];
  planner::CopyText(from->szIdent, sizeof from->szIdent, p.szFrom);
  planner::CopyText(from->szIcao, sizeof from->szIcao, p.szFromIcao);
  from->dLat = p.InitPos[0].dValue;
  from->dLong = p.InitPos[1].dValue;
  from->dMagVar = p.dFromMagVar;
  from->dPredAlt = planner::HasElev(p.lFromElev) ? p.lFromElev : 0.0;
  from->lTypeRte = 0;
  from->lLegWord = 0;
  if constexpr (!pt::kA320) p.lFromWord = planner::SideFlag(from->dLat, from->dLong);

  EleFpln* to = p.L[1];
  planner::CopyText(to->szIdent, sizeof to->szIdent, p.szTo);
  planner::CopyText(to->szIcao, sizeof to->szIcao, p.szToIcao);
  to->lTypeRte = 6;
  to->lLegWord = 3;
  planner::AirportData a;
  if (planner::SelectAirport(p.szTo, sizeof p.szTo, p.szToIcao, sizeof p.szToIcao, a)) {
    planner::DestAirportWords(p, a);
    to->dMagVar = a.dMagVar;
    to->dLat = a.dLat;
    to->dLong = a.dLong;
    to->dPredAlt = a.lElevPlus == -1 ? 0.0 : planner::ElementElev(a);
    p.lDesSpdLimOn = 1;
    p.dDesSpdLim = a.dSpdLimit;
    p.lDesSpdLimAlt = a.lSpdLimitAlt;
    p.lApprTransAlt = a.lTransAlt;
  }

  LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
  if (EleFpln* d = planner::NewElement(p, pt::kDisco, 1, "InitFplnFromTo")) {
    d->dLat = from->dLat;
    d->dLong = from->dLong;
    d->dMagVar = from->dMagVar;
  }

  SPlanner& rec = *c.pRec;
  const int32_t lSel = planner::PlanSelector(pPlan);
  rec.Fields.df[lSel == 1 ? PF_SecFplnDestIdent : PF_FplnDestIdent].lState = FIELD_VALUE;
  planner::CopyText(p.szDestText, sizeof p.szDestText, p.szTo);
  for (int32_t r = 0; r < 2; ++r) planner::ClearSelections(p, r);
  for (BddRunway& r : p.ProcRwy) planner::ClearRunway(r);
  if (pPlan == &rec.PrimaryFPLN) ClrTakeOffSpeeds();
  std::memset(p.szInsText, 0, sizeof p.szInsText);
  std::memset(p.szResText, 0, sizeof p.szResText);
  const SMcdu* m = planner::BoundMcdu(planner::CallSide());
  if ((!m || m->lCurFpln == 0) && c.pSteerer && c.pSteerer->Services.SetSelectedSpeed)
    c.pSteerer->Services.SetSelectedSpeed();

  p.dTakeOffTime = -1.0;
  p.dRtaTime = -1.0;
  p.lTimeCstrSet = p.lRtaActive = 0;
  p.lTimeMarkerCount = 0;
  for (double& t : p.dTimeMarker) t = -1.0;
  ClearMachSeg(&p);
#ifndef FMGS_EDITION_A320  // the EQUI-TIME POINT airports: an A330/A340 page
  InitWindTables(1);
#endif
}

void DelAltnFpln(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  planner::ClearSelections(p, 1);
  const int32_t k = planner::FindType(p, pt::kEndFpln, 0);
  if (k < 0) return;
  if (k + 1 < planner::Count(p) && p.L[k + 1] && p.L[k + 1]->lType == pt::kNoAltn) return;
  while (p.lNbL > k + 1)
    if (DelEleFpln(&p.lNbL, p.L, p.lNbL - 1) != 0) return;
  planner::NewElement(p, pt::kNoAltn, k + 1, "DelAltnFpln");
  // the descent winds end at the first free level: no wind towards an alternate
  for (WindLevel& w : p.DesWind)
    if (w.lAlt < 0) {
      w.lDir = w.lSpd = -1;
      break;
    }
}

void InsAltnFpln(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  DelAltnFpln(pPlan);
  const int32_t n = planner::Count(p);
  if (n < 1 || !p.L[n - 1] || p.L[n - 1]->lType != pt::kNoAltn) return;
  // NO ALTN F-PLN gives way to origin, discontinuity, destination and end
  if (!planner::HasRoom(p, 3, "InsAltnFpln")) return;
  if (DelEleFpln(&p.lNbL, p.L, n - 1) != 0) return;
  const int32_t o = n - 1;
  EleFpln* origin = planner::NewElement(p, pt::kOrigin, o, "InsAltnFpln");
  EleFpln* dest = origin ? planner::NewElement(p, pt::kDest, o + 1, "InsAltnFpln") : nullptr;
  if (!dest || !planner::NewElement(p, pt::kEndAltn, o + 2, "InsAltnFpln")) return;

  planner::CopyText(origin->szIdent, sizeof origin->szIdent, p.szTo);
  planner::CopyText(origin->szIcao, sizeof origin->szIcao, p.szToIcao);
  origin->lTypeRte = 9;
  planner::AirportData a;
  if (planner::SelectAirport(p.szTo, sizeof p.szTo, p.szToIcao, sizeof p.szToIcao, a)) {
    planner::AltnOrigAirportWords(p, a);
    origin->dMagVar = a.dMagVar;
    origin->dLat = a.dLat;
    origin->dLong = a.dLong;
  }

  planner::CopyText(dest->szIdent, sizeof dest->szIdent, p.szAltn);
  dest->lTypeRte = 15;
  dest->lLegWord = 3;
  planner::AirportData b;
  if (planner::SelectAirport(p.szAltn, sizeof p.szAltn, p.szAltnIcao, sizeof p.szAltnIcao, b)) {
    planner::AltnAirportWords(p, b);
    dest->dMagVar = b.dMagVar;
    dest->dLat = b.dLat;
    dest->dLong = b.dLong;
    dest->dPredAlt = b.lElevPlus == -1 ? 0.0 : planner::ElementElev(b);
  }
  planner::CopyText(dest->szIcao, sizeof dest->szIcao, p.szAltnIcao);
  // The pilot's OTHER ALTN is not touched: a database alternate the plan
  // takes stays on its own line of the ALTERNATE page, not twice.
  LinkEleFpln(&p.lNbL, p.L, 6, o + 1, "");
  if (EleFpln* d = planner::NewElement(p, pt::kDisco, o + 1, "InsAltnFpln")) {
    d->dLat = origin->dLat;
    d->dLong = origin->dLong;
  }
  origin->lTypeRte = 11;
  planner::ClearRunway(p.ProcRwy[2]);
  planner::ClearRunway(p.ProcRwy[3]);
}

void InsDbWptFpln(int32_t lLine, int32_t lFlyOver) {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  const int32_t lSide = planner::CallSide();
  int32_t lSel = 0;
  FPLN& p = *planner::ShownPlan(lSide, &lSel);
  int32_t lWptClass = 0;
  const BddWptEntry* w = planner::ChosenItem(lSide, &lWptClass);
  if (!w) return;

  if (!pt::kA320 && w->lClass == BDD_CLASS_NONE) {  // a time marker (A330/A340): its time is in dLat
    const double t = w->dLat;
    if (c.host.lFmgsLoad < 2) {
      p.dTimeMarker[0] = t;
      p.lTimeMarkerCount = 1;
      return;
    }
    for (double m : p.dTimeMarker)
      if (m == t) return;
    for (double& m : p.dTimeMarker)
      if (m == -1.0) {
        m = t;
        ++p.lTimeMarkerCount;
        return;
      }
    return;
  }

  if (lLine < 1 || lLine >= planner::Count(p)) return;
  const int32_t lType = planner::ElementTypeOfClass(w->lClass);
  const int32_t k = planner::FindDownstream(p, lLine, lType, *w);
  for (EleFpln* e : {p.L[lLine], p.L[lLine - 1]})
    if (planner::IsItem(e, lType, *w)) {
      e->lFlyOver = lFlyOver;
      return;
    }

  if (k < 0) {
    const bool bPlaceDist = lWptClass == planner::kWptClassPlaceDist;
    const bool bDiscoAfter = !bPlaceDist && p.L[lLine]->lType != pt::kDisco;
    const bool bDiscoBefore = !bPlaceDist && planner::TextIs(p.L[lLine - 1]->szIdent, 8, "PPOS");
    if (!planner::HasRoom(p, 1 + (bDiscoAfter ? 1 : 0) + (bDiscoBefore ? 1 : 0), "InsDbWptFpln")) return;
    std::memset(p.szCoRte, 0, sizeof p.szCoRte);
    const int32_t lTypeRte = planner::TypeRteAfter(p.L[lLine - 1], false);
    EleFpln* e = planner::NewElement(p, lType, lLine, "InsDbWptFpln");
    if (!e) return;
    planner::FillFromItem(e, *w, lFlyOver);
    e->lTypeRte = lTypeRte;
    LinkEleFpln(&p.lNbL, p.L, 6, lLine, "");
    int32_t i = lLine;
    if (bDiscoAfter)
      if (EleFpln* d = planner::NewElement(p, pt::kDisco, i + 1, "InsDbWptFpln")) {
        d->dLat = e->dLat;
        d->dLong = e->dLong;
        d->lTypeRte = lTypeRte;
      }
    if (bDiscoBefore)
      if (EleFpln* d = planner::NewElement(p, pt::kDisco, i, "InsDbWptFpln")) {
        d->dLat = e->dLat;
        d->dLong = e->dLong;
        d->lTypeRte = lTypeRte;
      }
  } else {
    std::memset(p.szCoRte, 0, sizeof p.szCoRte);
    for (int32_t n = k - lLine; n > 0; --n)
      if (DelEleFpln(&p.lNbL, p.L, lLine) != 0) break;
    if (lLine < planner::Count(p) && planner::SamePoint(p.L[lLine - 1], p.L[lLine]))
      DelEleFpln(&p.lNbL, p.L, lLine);
  }
  planner::PredictShown(lSel);
}

int32_t InsDbWptTmpy(int32_t lIndex, int32_t lFlyOver) {
  SPlanner* rec = Ctx().pRec;
  if (!rec) return kPlannerListError;
  return planner::InsertAfterRevised(rec->PrimaryFPLN, true, lIndex, lFlyOver, "InsDbWptTmpy");
}

int32_t InsDbWptSec(int32_t lIndex, int32_t lFlyOver) {
  SPlanner* rec = Ctx().pRec;
  if (!rec) return kPlannerListError;
  return planner::InsertAfterRevised(rec->SecondaryFPLN, false, lIndex, lFlyOver, "InsDbWptSec");
}

void CreateTmpyFpln() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->lCurFpln == 0) m->lCurFpln = 2;
  FPLN& t = rec.TmpyFPLN;
  if (CopyEleFpln(&rec.PrimaryFPLN, &t) != 0) InsertFailed("CreateTmpyFpln");
  DelPseudoWpts(&t);
  DelIntcptWpt(&t);
  CopyFplnData(&rec.PrimaryFPLN, &t);
  for (int32_t i = 0; i < Count(t); ++i) {
    if (!t.L[i] || t.L[i]->lType == pt::kDest) break;
    t.L[i]->lInMachSeg = 0;  // the second prediction word
  }
  if (c.lSecondMcdu) {
    const int32_t lOther = 1 - CallSide();
    if (SMcdu* m = BoundMcdu(lOther); m && m->MajCurPage) m->MajCurPage(-3);
  }
}

void CopyFplnData(const FPLN* pSrc, FPLN* pDst) {
  if (!pSrc || !pDst || pSrc == pDst) return;
  const FPLN& s = *pSrc;
  FPLN& d = *pDst;
  // Copies the bytes from member first up to (not including) member end.
  auto range = [&](const auto& first, const auto& end) {
    const auto* b = reinterpret_cast<const unsigned char*>(&first);
    const auto* e = reinterpret_cast<const unsigned char*>(&end);
    const size_t off = static_cast<size_t>(b - reinterpret_cast<const unsigned char*>(&s));
    std::memcpy(reinterpret_cast<unsigned char*>(&d) + off, b, static_cast<size_t>(e - b));
  };
  std::memcpy(d.ProcRwy, s.ProcRwy, sizeof d.ProcRwy);
  range(s.szFrom, s.szFltNbr);            // airports, their words, both company routes
  d.lCrzFl = s.lCrzFl;
  range(s.InitPos, s.dTaxi);              // FROM position and the airports' data
  d.lTransAlt = s.lTransAlt;
  d.lTransAltDb = s.lTransAltDb;
  d.lAcc = s.lAcc;
  d.lThrRed = s.lThrRed;
  d.lEngOutAcc = s.lEngOutAcc;
  d.lToWord1 = s.lToWord1;
  d.lApprTransAlt = s.lApprTransAlt;
  d.lGaAcc = s.lGaAcc;
  d.lGaThrRed = s.lGaThrRed;
  d.lGaEngOutAcc = s.lGaEngOutAcc;
  range(s.lSidModified, s.dDesProf1);     // departure and arrival selections
  range(s.lDesAltnLine, s.Steps);            // CLB WIND, DES WIND and their words
  d.Steps = s.Steps;
  d.lOffsetActive = s.lOffsetActive;
  d.dOffsetNm = s.dOffsetNm;
  std::memcpy(d.IdentsTable, s.IdentsTable, sizeof d.IdentsTable);
  d.MachSeg = s.MachSeg;
  planner::CopyTimeWords(s, d);
  std::memcpy(d.szDestText, s.szDestText, sizeof d.szDestText);
  std::memcpy(d.lTypeAppr, s.lTypeAppr, sizeof d.lTypeAppr);
  std::memcpy(d.szInsText, s.szInsText, sizeof d.szInsText);
  std::memcpy(d.szResText, s.szResText, sizeof d.szResText);
  planner::CopyAirportSpdLims(s, d);  // the airports' speed limits go with the airports
}

void InsTmpyFpln(int32_t lInsert) {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& t = rec.TmpyFPLN;
  FPLN& p = rec.PrimaryFPLN;
  PlannerPageValues& pg = rec.Fields.Pages;
  const int32_t lPhase = c.pSteerer ? c.pSteerer->lPhase : 0;
  // An RTA is the plan's time-constraint word; read before the new
  // predictions are asked, which reset the words of a plan without one.
  const bool bRtaGone = p.lTimeCstrSet == 1 && t.lTimeCstrSet != 1;

  // INSERT without a temporary plan would empty the primary plan: nothing to insert.
  if (lInsert == 1 && planner::TmpyShown() && planner::Count(t) > 0) {
    // a hold at present position: the hold and "T-P" take the aircraft position
    if (planner::Count(t) > 2 && t.L[0] && t.L[1] && t.L[2] && t.L[1]->lType == pt::kHold &&
        planner::TextIs(t.L[0]->szIdent, 8, "T-P") &&
        !(planner::Count(p) > 1 && p.L[1] && p.L[1]->lType == pt::kHold) && c.pModelAv) {
      for (EleFpln* e : {t.L[2], t.L[1], t.L[0]}) {
        e->dLat = c.pModelAv->dLatitude;
        e->dLong = c.pModelAv->dLongitude;
      }
    }
    pg.lAltnNone[0] = (t.szAltn[0] == '\0' || planner::TextIs(t.szAltn, sizeof t.szAltn, "NONE")) ? 1 : 0;
    if (lPhase < 3 && std::strncmp(t.ProcRwy[0].szRwy, p.ProcRwy[0].szRwy, sizeof p.ProcRwy[0].szRwy) != 0)
      ClrTakeOffSpeeds();
    if (std::strncmp(t.szTo, p.szTo, sizeof p.szTo) != 0) {
      for (WindLevel& w : t.DesWind) w = {-1, -1, -1, 0};
#ifndef FMGS_EDITION_A320
      InitWindTables(2);
#endif
    }
    struct AltPair {
      int32_t FPLN::*pm;
      PlannerField f;
    };
    static const AltPair kAlts[] = {
        {&FPLN::lAcc, PF_PerfTakeOffAcc},       {&FPLN::lThrRed, PF_PerfTakeOffThrRed},
        {&FPLN::lEngOutAcc, PF_PerfTakeOffEngOutAcc}, {&FPLN::lGaAcc, PF_PerfGoAroundAcc},
        {&FPLN::lGaThrRed, PF_PerfGoAroundThrRed}, {&FPLN::lGaEngOutAcc, PF_PerfGoAroundEngOutAcc},
    };
    for (const AltPair& a : kAlts)
      if (t.*(a.pm) != p.*(a.pm)) rec.Fields.df[a.f].lEntered = 0;
    ForceNouvellesPreds(0);
    if constexpr (pt::kA320) {
      // an offset given up: ND draws the way back with the distance the
      // primary plan still holds, so before the copy
      if (p.lOffsetActive == 1 && t.lOffsetActive != 1) planner::NdOffsetReturn(c.pNd);
    } else {
      if (p.lOffsetActive == 0 && t.lOffsetActive == 1 && c.pSteerer) c.pSteerer->lGuidMode = 6;
      const auto hasMachSeg = [](const FPLN& f) {
        return f.MachSeg.lMachSegStartId != -1 || f.MachSeg.lMachSegOn == 1;
      };
      if (hasMachSeg(p) && !hasMachSeg(t)) planner::PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
      if (bRtaGone && c.host.lFmgsLoad > 3) planner::PostMessage(MCDU_MSG_RTA_DELETED, 7);
    }
    MoveEleFpln(&t, &p);
    CopyFplnData(&t, &p);
    EndLegAtDiscontinuity();
    if (pg.lApprResetPending) ResetPerfApproach();
    if (pg.lCrzFlCheckPending) {
      ComputeDistFpln(&p);
      const int32_t lLevel = p.dDistDest > 200.0 ? 310 : 220;
      // the A320 takes the level past the cruise whatever CRZ FL is
      if (p.lCrzFl < lLevel || (pt::kA320 && lPhase > 5)) {
        static const char kNewCrzAlt[] = "NEW CRZ ALT-";
        planner::RemoveText(kNewCrzAlt);
        char sz[32];
        std::snprintf(sz, sizeof sz, "%s%05d", kNewCrzAlt, lLevel * 100);
        planner::PostText(sz, 7);
        p.lCrzFl = lLevel;
        if (c.pSteerer && c.pSteerer->Services.NewDestPhase) c.pSteerer->Services.NewDestPhase();
      }
      ResetPerfApproach();
    }
  } else if (lInsert != 1) {
    planner::DropTmpy(rec);
  }

  planner::AllMcdusToPrimary();
  pg.lApprResetPending = pg.lCrzFlCheckPending = 0;
  if (const SRadioNav* rn = c.pRadioNav; rn && rn->lIlsTuned >= 2) {
    const bool bMismatch =
        p.szInsText[0] != '\0' && std::strncmp(p.szInsText, rn->szIlsIdent, sizeof rn->szIlsIdent) != 0;
    if (lPhase >= 5 && p.lTypeAppr[0] > 2) {
      planner::PostMessage(MCDU_MSG_CHECK_APPR_SELECTION, 7);
      if (c.pSteerer && c.pSteerer->Services.SetSpdMsgState) c.pSteerer->Services.SetSpdMsgState(7);
    } else if (bMismatch) {
      planner::PostMessage(MCDU_MSG_RWY_LS_MISMATCH, 8);
    }
  }
  DelCstrAboveCrzFl(&p);
  if (c.lSecondMcdu) planner::McduPage(-3);
}

int32_t DelIntcptWpt(FPLN* pPlan) {
  if (!pPlan) return 0;
  const int32_t k = planner::FindType(*pPlan, pt::kIntercept, 1);
  if (k < 0 || DelEleFpln(&pPlan->lNbL, pPlan->L, k) != 0) return 0;
  return 1;
}

void DelCstrAboveCrzFl(FPLN* pPlan) {
  if (!pPlan || pPlan->lCrzFl <= 0) return;
  FPLN& p = *pPlan;
  const int64_t lCrz = int64_t{p.lCrzFl} * 100;
  bool bCleared = false;
  for (int32_t i = 0; i < planner::Count(p); ++i) {
    EleFpln* e = p.L[i];
    if (!e || (e->lType >= pt::kEndFpln && e->lType <= pt::kNoAltn)) break;
    if (e->lType < 1 || e->lType > pt::kDest || e->lType == pt::kIntercept) continue;
    if (e->lTypeCAlt == 0 || e->lAltCstr1 < lCrz) continue;
    e->lTypeCAlt = 0;
    e->lAltCstr1 = e->lAltCstr2 = 0;
    bCleared = true;
  }
  if (!bCleared) return;
  planner::RemoveMessage(MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL);
  planner::PostMessage(MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL, 7);
}
