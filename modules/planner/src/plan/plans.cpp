// Plan reset and the small plan computations other modules call.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {

// Gives the module its shared context and plan record, puts messages on the MCDUs, and resets or
// measures flight plans. The plan and message functions reach their data through Ctx(), whose
// pointers and links may be unset, so a missing one ends the call or yields a neutral value.
// ResetFpln drives InitFpln, which empties a plan's element lists, restores its starting values
// and then builds a minimal list again. The distance and clean-up functions walk L by index up to
// lNbL and rely on element order and type. List changes go through InsEleFpln and DelEleFpln,
// which keep the count in step.
Context& Ctx() {
  static Context c;
  return c;
}

SPlanner& Record() {
  static SPlanner rec;
  return rec;
}

// Side 1 counts as absent while lSecondMcdu is zero, whatever its pointer holds. Callers loop over
// both sides and test the result for null.
SMcdu* BoundMcdu(int32_t lSide) {
  Context& c = Ctx();
  if (lSide < 0 || lSide > 1 || (lSide == 1 && !c.lSecondMcdu)) return nullptr;
  return c.pMcdu[lSide];
}

bool TmpyShown() {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->lCurFpln == 2) return true;
  return false;
}

int32_t CallSide() {
  const Context& c = Ctx();
  const int32_t lSide = c.pRec ? c.pRec->lMcduSide : 0;
  // Side 0 is returned without a check that it is bound, so a caller still has to test what
  // BoundMcdu(0) gives.
  if (lSide == 0 || BoundMcdu(lSide)) return lSide;
  // A call by the module itself has no side. It falls back to side 0 here, ahead of the debug
  // break meant for unexpected side numbers.
  if (lSide == kPlannerNoMcduSide) return 0;
  Fmgs00DebugBreak(fmgs::kModPlanner, "PLANNER service called for MCDU side %d", lSide);
  return 0;
}

// The record's lMcduSide decides whether this is a module's own call, while lSide picks the MCDU
// whose selection is read. An unbound MCDU gives the primary plan. On a null return plSel is left
// unwritten.
FPLN* ShownPlan(int32_t lSide, int32_t* plSel) {
  SPlanner* rec = Ctx().pRec;
  if (!rec) return nullptr;
  // a module's own call (no MCDU side) works on the active plan
  const SMcdu* m = rec->lMcduSide == kPlannerNoMcduSide ? nullptr : BoundMcdu(lSide);
  // The temporary plan is edited where it is shown, never on the secondary.
  const int32_t lSel = !m || m->lCurFpln == 0 ? kShownPrimary : m->lCurFpln == 2 ? kShownTmpy : kShownSecondary;
  if (plSel) *plSel = lSel;
  return lSel == kShownSecondary ? &rec->SecondaryFPLN : lSel == kShownTmpy ? &rec->TmpyFPLN : &rec->PrimaryFPLN;
}

// The request goes through the record's services, set at start, so that the
// store does not call up into the prediction driver.
void PredictShown(int32_t lSel) {
  // A selection of the temporary plan asks for no predictions.
  if (lSel != kShownPrimary && lSel != kShownSecondary) return;
  SPlanner* rec = Ctx().pRec;
  if (rec && rec->Services.ForceNouvellesPreds) rec->Services.ForceNouvellesPreds(lSel);
}

void InsertFailed(const char* szRoutine) {
  char sz[96];
  std::snprintf(sz, sizeof sz, "(%s)Error while inserting Wpt in Fpln.\n", szRoutine);
  if (Ctx().links.News) Ctx().links.News(1037, sz);
}

// Reports the failure itself, so a caller just has to stop on false. Filling the list exactly to
// kMaxElements is allowed, and a negative count is refused.
bool HasRoom(const FPLN& p, int32_t n, const char* szRoutine) {
  if (p.lNbL >= 0 && p.lNbL + n <= pt::kMaxElements) return true;
  InsertFailed(szRoutine);
  return false;
}

// Does not look at lMuted, so a text can still be taken down while PostText and PostMessage are
// silenced.
void RemoveText(const char* szText) {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->EffMessage) m->EffMessage(MCDU_MSG_OWN_TEXT, szText, 1);
}

void PostMessage(int32_t lNumber, int32_t lColour) {
  if (Ctx().lMuted || lNumber == kPlannerNoMessage) return;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->AffMessageTexte) m->AffMessageTexte(2, lColour, lNumber, "", 1);
}

void PostText(const char* szText, int32_t lColour) {
  if (Ctx().lMuted || !szText) return;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->AffMessageTexte)
      m->AffMessageTexte(2, lColour, MCDU_MSG_OWN_TEXT, szText, 1);
}

void RemoveMessage(int32_t lNumber) {
  if (lNumber == kPlannerNoMessage) return;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->EffMessage) m->EffMessage(lNumber, "", 1);
}

void McduPage(int32_t lEvent) {
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->MajCurPage) m->MajCurPage(lEvent);
}

// 45000 seconds give 750.0 minutes, that is 12:30. Without a host record the result is 0.0, which
// can't be told from midnight.
double NowMinutes() {
  const HostRecord* h = Ctx().pHost;
  return h ? h->lSecOfDay / 60.0 : 0.0;
}

// Brings a time into the range from 0 up to but not including 1440: 1500 becomes 60, and -30
// becomes 1410. Infinite or NaN input gives 0.
double FoldMinutes(double dMin) {
  if (!std::isfinite(dMin)) return 0.0;
  double d = std::fmod(dMin, 1440.0);
  if (d < 0.0) d += 1440.0;
  // A tiny negative remainder plus 1440 can round to exactly 1440.0, which would break the upper
  // bound, so it becomes 0.
  return d >= 1440.0 ? 0.0 : d;
}

// From 1430 to 10 the difference of -1420 folds to 20 minutes. Equal times give 0, so an interval
// of a full day can't be expressed.
double MinutesAcrossMidnight(double dFrom, double dTo) { return FoldMinutes(dTo - dFrom); }

namespace {

// Sets every byte from member first up to (not including) member end.
template <typename A, typename B>
void FillRange(FPLN& p, A& first, B& end, int iByte) {
  // The range follows the declaration order of FPLN: first must be declared before end, and
  // whatever lies between them is overwritten. Moving or adding a member there changes what
  // InitFpln resets.
  auto* b = reinterpret_cast<unsigned char*>(&first);
  auto* e = reinterpret_cast<unsigned char*>(&end);
  (void)p;
  std::memset(b, iByte, static_cast<size_t>(e - b));
}

template <typename T>
void SetAllBytes(T& v) {
  // All bits set reads as -1 in a signed integer and as NaN in a double.
  std::memset(&v, 0xFF, sizeof(v));
}

bool IsManualTermination(int32_t lLegKind) { return lLegKind == 10 || lLegKind == 13 || lLegKind == 20; }

// Without the distance link the result is 0, so a measured leg then adds nothing to a total. Both
// elements must be non-null.
double Distance(const EleFpln* a, const EleFpln* b) {
  const Links& lk = Ctx().links;
  return lk.CalcDistance ? lk.CalcDistance(a->dLat, a->dLong, b->dLat, b->dLong) : 0.0;
}

// Keeps the index within the slots of L even when lNbL is out of range. It does not look for null
// entries, which stay the caller's concern.
int32_t WalkCount(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

}  // namespace

// Copies the plan's own time words. The time constraints stored in the elements of L are not
// touched.
void CopyTimeWords(const FPLN& s, FPLN& d) {
  d.dTakeOffTime = s.dTakeOffTime;
  d.dRtaTime = s.dRtaTime;
  d.lTimeCstrSet = s.lTimeCstrSet;
  d.lRtaActive = s.lRtaActive;
  std::memcpy(d.lRtaPair, s.lRtaPair, sizeof d.lRtaPair);
  d.lTimeMarkerCount = s.lTimeMarkerCount;
  std::memcpy(d.dTimeMarker, s.dTimeMarker, sizeof d.dTimeMarker);
}

void CopyAirportSpdLims(const FPLN& s, FPLN& d) {
  d.lClbSpdLimOn = s.lClbSpdLimOn;
  d.dClbSpdLim = s.dClbSpdLim;
  d.lClbSpdLimAlt = s.lClbSpdLimAlt;
  d.lDesSpdLimOn = s.lDesSpdLimOn;
  d.dDesSpdLim = s.dDesSpdLim;
  d.lDesSpdLimAlt = s.lDesSpdLimAlt;
}

// Makes element i the last one before the end mark. Elements 1 to i with a route type from 3 to 6
// become type 2, so they no longer count as part of a procedure; element 0 keeps its type. An
// index outside the list, or an empty slot, changes nothing.
void CutAfterForNewDest(FPLN& p, int32_t i) {
  constexpr int32_t kMainRoute = 2, kFirstProcRoute = 3, kLastProcRoute = 6;
  if (i < 0 || i >= WalkCount(p) || !p.L[i]) return;
  for (int32_t k = 1; k <= i; ++k)
    if (p.L[k] && p.L[k]->lTypeRte >= kFirstProcRoute && p.L[k]->lTypeRte <= kLastProcRoute)
      p.L[k]->lTypeRte = kMainRoute;

  MachSegment& m = p.MachSeg;
  EleFpln* ei = p.L[i];
  // a delete relinks element i to whatever follows (an end mark at the
  // last): its own leg is kept for the discontinuity
  const double dCrs = ei->dLegCrs, dDist = ei->dLegDist;
  // Deletion is always at i + 1, where the next element then moves in, so i does not advance and
  // ei goes on naming the kept element.
  while (i + 1 < WalkCount(p) && p.L[i + 1] && p.L[i + 1]->lType != pt::kEndFpln) {
    const EleFpln* gone = p.L[i + 1];
    // A constant-Mach segment that starts or ends on the element about to go is moved to element
    // i. This has to come before the delete, while the id can still be read; -1 means no end is
    // set and must not match.
    if (m.lMachSegStartId != -1 && gone->lId == m.lMachSegStartId) {
      m.lMachSegStartId = ei->lId;
      std::memcpy(m.szStartWpt, ei->szIdent, sizeof m.szStartWpt);
    }
    if (m.lMachSegEndId != -1 && gone->lId == m.lMachSegEndId) {
      m.lMachSegEndId = ei->lId;
      std::memcpy(m.szEndWpt, ei->szIdent, sizeof m.szEndWpt);
    }
    // A failed delete leaves the list as long as before, so without this break the loop would not
    // end.
    if (DelEleFpln(&p.lNbL, p.L, i + 1) != 0) break;
  }
  // If both ends lay beyond i, both now carry its id and the segment has no length left, so it is
  // dropped with a message.
  if (m.lMachSegStartId != -1 && m.lMachSegStartId == m.lMachSegEndId) {
    ClearMachSeg(&p);
    PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  }
  ei->dLegCrs = dCrs;
  ei->dLegDist = dDist;
}

}  // namespace planner

using planner::Ctx;

#ifdef FMGS_EDITION_A320
namespace planner {
void ResetHistWindLines(SPlanner& rec) {
  constexpr PlannerField kDir[5] = {PF_HistWindDir1_320, PF_HistWindDir2_320, PF_HistWindDir3_320,
                                    PF_HistWindDir4_320, PF_HistWindDir5_320};
  constexpr PlannerField kSpd[5] = {PF_HistWindSpd1_320, PF_HistWindSpd2_320, PF_HistWindSpd3_320,
                                    PF_HistWindSpd4_320, PF_HistWindSpd5_320};
  constexpr PlannerField kFl[5] = {PF_HistoryWindLine1FlightLevel, PF_HistoryWindLine2FlightLevel,
                                   PF_HistoryWindLine3FlightLevel, PF_HistoryWindLine4FlightLevel,
                                   PF_HistoryWindLine5FlightLevel};
  // The first three lines start with a level and the last two with -1, while direction and speed
  // start at 0 on all five.
  const int32_t kStartFl[5] = {50, 150, 250, -1, -1};
  auto set = [&rec](PlannerField f, int32_t v) {
    // A field may have no storage bound to it; it is then skipped. Bound storage is written as a
    // 32-bit integer.
    if (void* pv = rec.Fields.df[f].pValue) std::memcpy(pv, &v, sizeof v);
  };
  for (int32_t i = 0; i < 5; ++i) {
    set(kDir[i], 0);
    set(kSpd[i], 0);
    set(kFl[i], kStartFl[i]);
  }
  rec.Fields.Words.lHistCurLine = -1;
  Ctx().a320.lCrzWindFromHist = 0;
}
}  // namespace planner
#endif

// Returns 0, or kPlannerListError when the plan is null or its list can't be emptied or rebuilt,
// in which case the plan may be left partly reset. INIT B values change only when lDefaults is 1.
// The elements are deleted before their pointers are cleared, since the pointers are needed to
// delete them.
int32_t InitFpln(FPLN* pPlan, int32_t lDefaults, int32_t lWeightDefaults) {
  if (!pPlan) return kPlannerListError;
  FPLN& p = *pPlan;
  const planner::HostOptions& host = Ctx().host;

  // 1. the elements of L, then of each engine-out list
  if (p.lNbL < 0 || p.lNbL > pt::kListSlots) p.lNbL = 0;
  // Taking the last element each time means no later ones have to move up. The loop depends on
  // DelEleFpln lowering lNbL on success.
  while (p.lNbL > 0)
    if (DelEleFpln(&p.lNbL, p.L, p.lNbL - 1) != 0) return kPlannerListError;
  for (EleFpln*& e : p.L) e = nullptr;
  for (int32_t k = 0; k < 2; ++k) {
    if (ClearEOS(&p, k) != 0) {
      p.EOS[k].lNbL = 0;  // a count that cannot be walked
    }
    for (EleFpln*& e : p.EOS[k].L) e = nullptr;
  }

  // 2. procedure selections and INIT A
  for (BddRunway& r : p.ProcRwy) planner::ClearRunwayRecord(r);
  p.lPlanWord = 0;
  std::memset(p.szFrom, 0, sizeof p.szFrom);
  std::memset(p.szFromIcao, 0, sizeof p.szFromIcao);
  std::memset(p.szTo, 0, sizeof p.szTo);
  std::memset(p.szToIcao, 0, sizeof p.szToIcao);
  std::memset(p.szAltn, 0, sizeof p.szAltn);
  std::memset(p.szAltnIcao, 0, sizeof p.szAltnIcao);
  std::memset(p.szCoRte, 0, sizeof p.szCoRte);
  std::memset(p.szAltnCoRte, 0, sizeof p.szAltnCoRte);
  std::memset(p.szFltNbr, 0, sizeof p.szFltNbr);
  p.lFromWord = p.lToWord = p.lAltnWord1 = p.lAltnIsOther = 0;
  p.lCrzFl = -1;
  p.lCrzTemp = 0;
  p.lCostIndex = -1;
  p.lTropo = 36090;
  for (PosGroup& g : p.InitPos) g = PosGroup{};
  p.dFromMagVar = p.dFromSpdLimit = 0.0;
  p.lFromElev = p.lFromGroupWord = p.lFromSpdLimitAlt = p.lFromSpdLimitWord = 0;
  p.dDestMagVar = p.dDestLat = p.dDestLong = 0.0;
  p.lDestElev = -1;
  p.lApprTransAltDb = -1;
  p.dAltnOrigMagVar = p.dAltnOrigLat = p.dAltnOrigLong = p.dAltnOrigSpdLimit = 0.0;
  p.lAltnOrigElev = -1;
  p.lAltnOrigSpdLimitAlt = 0;
  p.dAltnMagVar = p.dAltnLat = p.dAltnLong = p.dAltnSpdLimit = 0.0;
  p.lAltnElev = -1;
  p.lAltnSpdLimitAlt = p.lAltnSpdLimitWord = 0;

  // 3. INIT B
  if (lDefaults == 1) {
    p.dTaxi = host.dTaxiFuel;
    if (lWeightDefaults || pt::kWeightDefaultsAlways) {
      // Without the weight defaults the CG and ZFW already in the plan are kept. With them, a load
      // state of 1 gives a CG of 25.0, and a state of 3 gives 0.0 unless the edition always
      // applies the defaults.
      p.dZfwCg = (pt::kWeightDefaultsAlways || host.lFmgsLoad <= 2) ? 25.0 : 0.0;
      p.dZfw = 0.0;
    }
    p.dTripFuel = p.dTripTime = p.dBlock = 0.0;
    p.lBlockSet = 0;
    p.dRteRsv = 0.0;
    p.dRteRsvPct = 5.0;
    p.dAltnFuel = p.dAltnTime = p.dExtraFuel = p.dLw = 0.0;
    // Over the 30 minutes set below, this comes to 0.088 t a minute for the A340 and 0.075 t for
    // the others.
    p.dFinal = host.lAircraftType == fmgs::kAircraftA340 ? 2.64 : 2.25;
    p.dFinalTime = 30.0;
    p.dExtraTime = 0.0;
    p.dFuelPredWeight = -1.0;
    if constexpr (pt::kA320) {
      // the A320 takes RTE RSV % and FINAL TIME from the host record, and
      // burns 0.041 t a minute of final reserve
      p.dRteRsvPct = host.dRteRsvPct;
      p.dFinalTime = host.dFinalTime;
      // Needs dFinalTime from the line above: 30 minutes at 0.041 t give 1.23 t.
      p.dFinal = p.dFinalTime * pt::FinalBurnRate(host.lAircraftType);
    }
  }

  // 4. the rest of the plan
  planner::FillRange(p, p.lV1, p.dDesProf1, 0);  // PERF values and approach texts
  // Starting values other than zero are set after the fill, which would wipe those lying in its
  // range.
  p.lCabinRate = pt::kCabinRateDefault;           // a rate the page shows before any entry
  planner::SetAllBytes(p.dToComp);
  planner::SetAllBytes(p.dGaDouble);
  p.lApprWord1 = -1;
  p.lMdaWord = 1;
  for (WindLevel& w : p.ClbWind) w = {-1, -1, -1, 0};
  for (WindLevel& w : p.DesWind) w = {-1, -1, -1, 0};
#ifdef FMGS_EDITION_A320
  // the A320 HISTORY WIND lines belong to the primary plan
  if (SPlanner* rec = Ctx().pRec; rec && &p == &rec->PrimaryFPLN) planner::ResetHistWindLines(*rec);
#else
  if (SPlanner* rec = Ctx().pRec)
    for (WindLevel& w : rec->Fields.Pages.HistoryWind) w.lDir = w.lSpd = w.lAlt = -1;
#endif
  p.lDesAltnLine = -1;
  p.lCrzEditOldAlt = -1;
  p.lHistWindInserted = 0;
  p.lTripWindMode = 0;
  p.lLastCrzWindSpd = -1;
  p.lLastCrzWindDir = -1;
  p.lCrzPropMode = p.lCrzSpdEntered = 0;
  p.Steps = StepList{};
  p.Steps.lOptStepRefId = -1;
#ifdef FMGS_EDITION_A320
  planner::ResetA320Plan(p);
#endif
  p.lOffsetActive = 0;
  p.dOffsetNm = 0.0;
  std::memset(p.IdentsTable, 0, sizeof p.IdentsTable);
  ClearMachSeg(&p);
  p.lPredValid = 0;
  // -1.0 stands for no time; ClrTimeCstr leaves dRtaTime at the same value.
  p.dTakeOffTime = -1.0;
  p.dRtaTime = -1.0;
  p.lTimeCstrSet = p.lRtaActive = 0;
  p.lRtaPair[0] = p.lRtaPair[1] = 0;
  p.lTimeMarkerCount = 0;
  for (double& t : p.dTimeMarker) t = -1.0;
  planner::FillRange(p, p.lClbSpdCstr, p.szInsText, 0);  // prediction results
  // The fill above stops short of szInsText, its end marker, so the text needs clearing on its
  // own.
  std::memset(p.szInsText, 0, sizeof p.szInsText);
  std::memset(p.szResText, 0, sizeof p.szResText);
  p.lClbSpdLimOn = p.lDesSpdLimOn = 0;
  p.dClbSpdLim = p.dDesSpdLim = 0.0;
  p.lClbSpdLimAlt = p.lDesSpdLimAlt = 0;
  p.lAltnOrigSpdLimitWord = 0;
  std::memset(p.lSpdLimPilotSpd, 0, sizeof p.lSpdLimPilotSpd);
  std::memset(p.lSpdLimPilotAlt, 0, sizeof p.lSpdLimPilotAlt);

  // 5. the start elements
  static const int32_t kStart[4] = {pt::kWaypoint, pt::kDisco, pt::kEndFpln, pt::kNoAltn};
  // Each element is inserted at the current end of the list, giving waypoint, discontinuity, end
  // mark and no-alternate mark, in that order.
  for (int32_t i = 0; i < 4; ++i)
    if (InsEleFpln(&p.lNbL, p.L, kStart[i], i) != 0) return kPlannerListError;
  // The sequencing code compares the first element's ident with this text to choose direct-to
  // sequencing, so the spelling matters.
  std::strcpy(p.L[0]->szIdent, "PPOS");
  return 0;
}

// 1 resets the primary plan, 2 the secondary, and 3 both along with page values that belong to
// neither. Another value, or a missing record, does nothing and also returns 0.
int32_t ResetFpln(int32_t lWhich) {
  planner::Context& c = Ctx();
  SPlanner* rec = c.pRec;
  if (!rec || lWhich < 1 || lWhich > 3) return 0;
  const int32_t lLoad = c.host.lFmgsLoad;
  if (lWhich == 1 || lWhich == 3) {
    bool bTmpyShown = false;
    for (int32_t s = 0; s < 2; ++s)
      if (c.pMcdu[s] && (s == 0 || c.lSecondMcdu) && c.pMcdu[s]->lCurFpln == 2) bTmpyShown = true;
    // A temporary plan on display is handed to InsTmpyFpln before the primary is reset. Setting
    // the selection to 0 afterwards makes ShownPlan answer with the primary again.
    if (bTmpyShown) {
      if (rec->Fields.Procs.InsTmpyFpln) rec->Fields.Procs.InsTmpyFpln(0);
      for (int32_t s = 0; s < 2; ++s)
        if (c.pMcdu[s] && (s == 0 || c.lSecondMcdu)) c.pMcdu[s]->lCurFpln = 0;
    }
    // Resetting this plan alone always asks for the weight defaults. Resetting both does so just
    // while the load state is below 4, so from 4 on the entered weights can survive.
    InitFpln(&rec->PrimaryFPLN, 1, (lWhich == 1 || lLoad < 4) ? 1 : 0);
    // the go-around's message spoke of the approach of the plan now gone
    planner::RemoveText(planner::kCstrDelUpTo);
    for (double& d : rec->Fields.Pages.Plan[0].dPageDouble) d = -32000.0;
    planner::ResetPlanFields(*rec, 0);
  }
  if (lWhich == 2 || lWhich == 3) {
    InitFpln(&rec->SecondaryFPLN, 1, (lWhich == 2 || lLoad < 4) ? 1 : 0);
    for (double& d : rec->Fields.Pages.Plan[1].dPageDouble) d = -32000.0;
    // The reset secondary no longer mirrors the primary; while this is 0, sequencing leaves it
    // alone.
    rec->lSecLinked = 0;
    planner::ResetPlanFields(*rec, 1);
    if (c.pMcdu[0]) c.pMcdu[0]->lCurFpln = 0;
  }
  if (lWhich == 3) {
    PlannerPageValues& pg = rec->Fields.Pages;
#ifndef FMGS_EDITION_A320  // CLOSEST AIRPORTS: A330/A340 fields
    static const PlannerField kWind[5] = {PF_ClosestAptWind1, PF_ClosestAptWind2, PF_ClosestAptWind3,
                                          PF_ClosestAptWind4, PF_ClosestAptWind5};
    for (PlannerField f : kWind) rec->Fields.df[f].lState = FIELD_BRACKETS;
#endif
    for (int32_t& w : pg.Closest.lWindWord) w = 0;
    pg.Closest.lFlag[0] = pg.Closest.lFlag[1] = 1;
    pg.PredGps.lWord = 0;
    pg.PredGps.lCount = 0;
    pg.PredGps.dTime = -1.0;
  }
  return 0;
}

void ClearMachSeg(FPLN* pPlan) {
  if (!pPlan) return;
  MachSegment& m = pPlan->MachSeg;
  m.lMachSegOn = m.lMachSegBegun = 0;
  m.dCstMach = 0.0;
  std::memset(m.szStartWpt, 0, sizeof m.szStartWpt);
  std::memset(m.szEndWpt, 0, sizeof m.szEndWpt);
  // The ids use -1 for unset, the value CutAfterForNewDest tests before it compares them with an
  // element's id.
  m.lMachSegStartId = -1;
  m.lMachSegEndId = -1;
}

// Take-off weight is ZFW plus block fuel less taxi fuel: 60.0 - 0.2 + 8.0 gives 67.8. The argument
// is returned as it came, null included.
FPLN* ComputeTOW(FPLN* pPlan) {
  if (pPlan) pPlan->dTow = pPlan->dZfw - pPlan->dTaxi + pPlan->dBlock;
  return pPlan;
}

// Adds up the distance to the destination, then separately that of the alternate's part behind it.
// Both totals are zeroed first, so an early return leaves 0 and not an old value. An element's
// dLegDist is the leg that leaves it.
void ComputeDistFpln(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  p.dDistDest = 0.0;
  p.dDistAltn = 0.0;
  if (p.szTo[0] == '\0') return;
  const int32_t n = planner::WalkCount(p);
  for (int32_t i = 0; i < n; ++i)
    if (!p.L[i]) return;  // a plan with a hole is not walked

  planner::Context& c = Ctx();
  int32_t i = 0;
  const bool bActive =
      c.pRec && (pPlan == &c.pRec->PrimaryFPLN || (pPlan == &c.pRec->SecondaryFPLN && c.pRec->lSecLinked == 1));
  // From phase 3 the aircraft is somewhere along a leg, so the total starts with the distance to
  // go and the walk begins at the point ahead, not at element 0.
  if (bActive && c.links.FlightPhase && c.links.FlightPhase() >= 3) {
    p.dDistDest = c.links.DistToGo ? c.links.DistToGo() : 0.0;
    // If no point ahead is found, i stays at n and the walk below is skipped.
    i = n;
    for (int32_t k = 1; k < n; ++k)
      if (p.L[k]->lType <= pt::kHold && p.L[k]->lType != pt::kIntercept) {
        i = k;
        break;
      }
  }

  while (i + 1 < n) {
    const EleFpln* cur = p.L[i];
    const int32_t t = cur->lType;
    if (t == pt::kEndFpln) break;
    if (t == pt::kHold || t == pt::kDisco || t == pt::kTooSteep) {
      ++i;
      continue;
    }
    if (t == pt::kDest || t > pt::kTooSteep) break;
    // j is the next element with a type up to kHold. With a pseudo waypoint at i + 1 and a fix at
    // i + 2, the stored leg of cur may reach just to the pseudo waypoint, so the distance is
    // measured straight to the fix.
    int32_t j = i + 1;
    while (j < n && p.L[j]->lType > pt::kHold) ++j;
    if (j >= n) break;
    // A hold begins at its fix: the fix keeps the leg it had before the
    // hold, which the fix's copy after the hold flies; counted once, there.
    if (p.L[j]->lType == pt::kHold) p.dDistDest += planner::Distance(cur, p.L[j]);
    else p.dDistDest += (j == i + 1) ? cur->dLegDist : planner::Distance(cur, p.L[j]);
    i = j;
    // The destination ends the walk even when its missed approach begins
    // with a manual termination: passing two elements there would carry the
    // walk over the destination into the missed approach and the alternate.
    if (p.L[i]->lType == pt::kDest) break;
    // A leg ended by hand has no fixed end to measure from, so the element after it is passed
    // over: from such an element at 5 the walk resumes at 7.
    if (planner::IsManualTermination(p.L[i]->lLegKind)) i += 2;
  }

  // The search goes on from where the walk stopped, so the departure origin already passed isn't
  // taken for the alternate's.
  int32_t k = i < 0 ? 0 : i;
  while (k < n && p.L[k]->lType != pt::kOrigin && p.L[k]->lType != pt::kNoAltn) ++k;
  if (k >= n || p.L[k]->lType == pt::kNoAltn) return;
  p.dDistAltn = p.L[k]->dLegDist;
  for (int32_t m = k + 1; m < n; ++m) {
    const int32_t t = p.L[m]->lType;
    // The closing element's own leg leads out of the alternate's part and is not added.
    if (t == pt::kEndAltn || t == pt::kDest) break;
    if (t == pt::kDisco) continue;
    p.dDistAltn += p.L[m]->dLegDist;
  }
}

#ifndef FMGS_EDITION_A320  // the A320 has no back-up plans
void ComputeDistBUp(BackUpFpln* pBup) {
  if (!pBup) return;
  BackUpFpln& b = *pBup;
  b.dValue[2] = 0.0;
  const int32_t n = (b.lNbL < 0) ? 0 : (b.lNbL > pt::kBackUpSlots ? pt::kBackUpSlots : b.lNbL);
  if (b.szIdent[0] == '\0' || n <= 1) return;
  for (int32_t i = 0; i < n; ++i) {
    EleFpln* e = b.L[i];
    if (!e) return;
    const int32_t t = e->lType;
    if (t == pt::kDest || t > pt::kTooSteep) break;
    if (t == pt::kHold || t >= pt::kDisco) continue;
    // When the next element has a type above kPseudo, the leg is measured to the one after it and
    // stored back in the element, which ComputeDistFpln does not do.
    if (i + 1 < n && b.L[i + 1] && b.L[i + 1]->lType > pt::kPseudo && i + 2 < n && b.L[i + 2])
      e->dLegDist = planner::Distance(e, b.L[i + 2]);
    b.dValue[2] += e->dLegDist;
  }
}
#endif

// Returns the number of elements left, or the non-zero code of a failed delete. With pseudo
// waypoints at 3 and 4, deleting 3 brings the second one to 3, so the index stays put after a
// delete.
int32_t DelPseudoWpts(FPLN* pPlan) {
  if (!pPlan) return kPlannerListError;
  int32_t i = 0;
  while (i < planner::WalkCount(*pPlan)) {
    const int32_t t = pPlan->L[i] ? pPlan->L[i]->lType : 0;
    // the A320 step elements are placed again by every run, as the pseudo waypoints
    const bool bStep = pt::kA320 && (t == pt::kStepClimb || t == pt::kStepDescent);
    if (!pPlan->L[i] || (t != pt::kPseudo && !bStep)) {
      ++i;
      continue;
    }
    if (int32_t r = DelEleFpln(&pPlan->lNbL, pPlan->L, i)) return r;
  }
  return pPlan->lNbL;
}

// Takes the step out of the plan's list by matching idents. The element's own lStepFlag is not
// cleared here.
void DelStepAtWpt(FPLN* pPlan, int32_t lIndex) {
  if (!pPlan || lIndex < 0 || lIndex >= planner::WalkCount(*pPlan)) return;
  const EleFpln* e = pPlan->L[lIndex];
  if (!e || e->lType >= pt::kHold || !e->lStepFlag) return;
  planner::PostMessage(MCDU_MSG_STEP_DELETED, 7);
  StepList& s = pPlan->Steps;
  // Step has four entries, so the count is held between 0 and 4 before it bounds the loop.
  if (s.lStepCount < 0) s.lStepCount = 0;
  if (s.lStepCount > 4) s.lStepCount = 4;
  for (int32_t k = 0; k < s.lStepCount; ++k) {
    if (std::strncmp(s.Step[k].szIdent, e->szIdent, sizeof s.Step[k].szIdent) != 0) continue;
    // Closes the gap: removing B from A, B, C, D leaves A, C, D and an empty last entry, with a
    // count of 3.
    for (int32_t m = k; m < 3; ++m) s.Step[m] = s.Step[m + 1];
    s.Step[3] = StepAlt{};
    --s.lStepCount;  // only when an entry was removed
    // lOptStepFirst is reset when the first entry goes; removing a later one leaves it as it was.
    if (k == 0) s.lOptStepFirst = 0;
    break;
  }
}
