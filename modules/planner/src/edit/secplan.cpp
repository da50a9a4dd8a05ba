// Whole-plan revisions: the copy of a plan by flight phase, the SEC INDEX
// commands (COPY ACTIVE, DELETE SEC, ACTIVATE SEC), the go-around revision
// and ENABLE ALTN.
//
// Every element creation is checked: a plan without room stops where it got
// to, with the 1037 line naming the routine.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/procedures.h"
#include "planner/winds.h"
#include "records/steerer_traits.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// highest FCU altitude a cruise level takes; STEERER's vertical mode that
// keeps the aircraft's altitude in the go-around (altitude hold)
constexpr int32_t kMaxCrzAltFt = static_cast<int32_t>(steerer_traits::kMaxCrzAltFt);
constexpr int32_t kVertModeGoAroundAlt = steerer_traits::kVertAlt;
constexpr int32_t kPageEventSecActivated = -5;
constexpr char kNewCrzAlt[] = "NEW CRZ ALT-";

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

int32_t Phase() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->lPhase : 0;
}

bool TextEq(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

void CopyText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

// Copies the members from `first` up to (not including) `end` of one plan
// into the same place of another.
template <typename A, typename B>
void CopyRange(const FPLN& s, FPLN& d, const A& first, const B& end) {
  const auto* b = reinterpret_cast<const unsigned char*>(&first);
  const auto* e = reinterpret_cast<const unsigned char*>(&end);
  const size_t off = static_cast<size_t>(b - reinterpret_cast<const unsigned char*>(&s));
  std::memcpy(reinterpret_cast<unsigned char*>(&d) + off, b, static_cast<size_t>(e - b));
}

bool HasMachSeg(const FPLN& p) { return p.MachSeg.lMachSegStartId != -1 || p.MachSeg.lMachSegOn == 1; }
bool HasRta(const FPLN& p) { return p.lTimeCstrSet == 1; }

// The announcement of a new cruise level on both MCDUs (a plan without one
// has nothing to announce).
void AnnounceCrzFl(int32_t lCrzFl) {
  if (lCrzFl <= 0) return;
  RemoveText(kNewCrzAlt);
  char sz[32];
  std::snprintf(sz, sizeof sz, "%s%05d", kNewCrzAlt, lCrzFl * 100);
  PostText(sz, 7);
}

void CopyFieldState(SPlanner& rec, PlannerField from, PlannerField to) {
  rec.Fields.df[to].lEntered = rec.Fields.df[from].lEntered;
  rec.Fields.df[to].lState = rec.Fields.df[from].lState;
}

#ifdef FMGS_EDITION_A320
// the A320 PERF pages sit in the PAGES group beside the route list and F-PLN
bool InGroups(PlannerFieldGroup g) { return g == FG_INITA || g == FG_INITB || g == FG_PAGES; }
#else
bool InGroups(PlannerFieldGroup g) { return g == FG_INITA || g == FG_INITB || g == FG_PERF || g == FG_WIND; }
#endif

bool IsTakeOffSpeed(PlannerField f) {
  return f == PF_PerfTakeOffV1 || f == PF_PerfTakeOffVr || f == PF_PerfTakeOffV2;
}

// The FCU altitude as a cruise level, at most FL410, truncated.
int32_t FcuCrzFl() {
  const SFcu* f = Ctx().pFcu;
  double d = f ? f->dSelAlt : 0.0;
  if (d > kMaxCrzAltFt) d = kMaxCrzAltFt;
  return static_cast<int32_t>(d * 0.01);
}

double FcuAlt() {
  const SFcu* f = Ctx().pFcu;
  return f ? f->dSelAlt : 0.0;
}

double AircraftAlt() {
  const SModelAv* a = Ctx().pModelAv;
  return a ? a->dAltitude : 0.0;
}

// ACTIVATE SEC, step 10: the cruise level of the plan made active.
void ActivatedCrzFl(SPlanner& rec, int32_t lSavedFl, int32_t lSavedTemp, bool bDestChanged) {
  FPLN& p = rec.PrimaryFPLN;
  DataField& crz = rec.Fields.df[PF_InitACrzFl];
  const bool bSecBrackets = rec.Fields.df[PF_SecInitACrzFl].lState == FIELD_BRACKETS;
  const int32_t lPhase = Phase();
  if (rec.Fields.Pages.lSecFromActive == 1) {
    if (lPhase == PHASE_GO_AROUND && bDestChanged) {
      p.lCrzFl = -1;
      crz.lState = FIELD_BOXES;
    }
    return;
  }
  switch (lPhase) {
    case PHASE_PREFLIGHT:
      if (p.lCrzFl != lSavedFl) AnnounceCrzFl(p.lCrzFl);
      break;
    case PHASE_TAKE_OFF:
    case PHASE_CLIMB:
    case PHASE_CRUISE: {
      // the lower of the two levels; a plan without one takes the other's
      bool bAnnounce = false;
      if (lSavedFl > 0 && p.lCrzFl > 0 && p.lCrzFl < lSavedFl) {
        bAnnounce = true;
      } else if (lSavedFl > 0) {
        p.lCrzFl = lSavedFl;
        p.lCrzTemp = lSavedTemp;
      }
      if (p.lCrzFl * 100.0 < FcuAlt()) {
        p.lCrzFl = FcuCrzFl();
        bAnnounce = true;
      }
      if (bAnnounce) AnnounceCrzFl(p.lCrzFl);
      break;
    }
    case PHASE_DESCENT:
    case PHASE_APPROACH:
      if (!bSecBrackets) AnnounceCrzFl(p.lCrzFl);
      break;
    case PHASE_GO_AROUND:
      if (!bDestChanged) break;
      if (bSecBrackets) {
        p.lCrzFl = -1;
        crz.lState = FIELD_BOXES;
        break;
      }
      if (p.lCrzFl * 100.0 < FcuAlt() && p.lCrzFl * 100.0 > AircraftAlt()) {
        const SSteerer* s = Ctx().pSteerer;
        p.lCrzFl = (s && s->cVertMode == kVertModeGoAroundAlt) ? static_cast<int32_t>(AircraftAlt() * 0.01 + 0.5)
                                                               : FcuCrzFl();
      }
      AnnounceCrzFl(p.lCrzFl);
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace planner

using planner::Ctx;

int32_t CopyFpln(FPLN* pSrc, FPLN* pDst, int32_t lPhase, int32_t lInit) {
  if (!pSrc || !pDst) return kPlannerListError;
  if (pSrc == pDst) return 0;
  if (CopyEleFpln(pSrc, pDst) != 0) return kPlannerListError;
  DelPseudoWpts(pDst);
  const FPLN& s = *pSrc;
  FPLN& d = *pDst;
  using planner::CopyRange;

  // always: procedure selections, INIT A idents and positions, the
  // airports' data, winds, steps, the constant-Mach segment, time markers,
  // RTA, the destination text, approach and result texts
  std::memcpy(d.ProcRwy, s.ProcRwy, sizeof d.ProcRwy);
  CopyRange(s, d, s.szFrom, s.szCoRte);  // FROM, TO, ALTN with their codes and words
  std::memcpy(d.szAltnCoRte, s.szAltnCoRte, sizeof d.szAltnCoRte);
  std::memcpy(d.szFltNbr, s.szFltNbr, sizeof d.szFltNbr);
  d.lCrzTemp = s.lCrzTemp;
  d.lTropo = s.lTropo;
  CopyRange(s, d, s.InitPos, s.dTaxi);   // FROM position and the airports' data
  d.lTransAlt = s.lTransAlt;
  d.lTransAltDb = s.lTransAltDb;
  d.lApprTransAlt = s.lApprTransAlt;
  CopyRange(s, d, s.lDesAltnLine, s.Steps);  // wind tables and their words
  d.Steps = s.Steps;
  d.MachSeg = s.MachSeg;
  planner::CopyTimeWords(s, d);
  // the DEST line's ident goes with TO: without it a copy's DEST line shows
  // no destination, and an activated plan the old one
  std::memcpy(d.szDestText, s.szDestText, sizeof d.szDestText);
  std::memcpy(d.lTypeAppr, s.lTypeAppr, sizeof d.lTypeAppr);
  d.dApprRes = s.dApprRes;
  d.dAltnRes = s.dAltnRes;
  std::memcpy(d.szInsText, s.szInsText, sizeof d.szInsText);
  std::memcpy(d.szResText, s.szResText, sizeof d.szResText);
  std::memcpy(d.ResGroup, s.ResGroup, sizeof d.ResGroup);
  planner::CopyAirportSpdLims(s, d);  // the airports' speed limits go with the airports

  if (lInit == 1) {
    d.lCrzFl = s.lCrzFl;
    d.lCostIndex = s.lCostIndex;
    CopyRange(s, d, s.dTaxi, s.lV1);     // INIT B weights and fuel
  }
  // the pages of the phases still to come
  if (lPhase <= PHASE_TAKE_OFF) {
    CopyRange(s, d, s.lV1, s.dClbSelSpd);                  // PERF TAKE OFF
    CopyRange(s, d, s.lSidModified, s.lArrModified);       // departure selections
  }
  if (lPhase <= PHASE_CLIMB) CopyRange(s, d, s.dClbSelSpd, s.dCrzSelSpd);   // PERF CLB
  if (lPhase <= PHASE_CRUISE) CopyRange(s, d, s.dCrzSelSpd, s.dDesMach);    // PERF CRZ
  if (lPhase <= PHASE_DESCENT) CopyRange(s, d, s.dDesMach, s.lQnhWord);     // PERF DES
  if (lPhase <= PHASE_GO_AROUND) {
    CopyRange(s, d, s.lQnhWord, s.lSidModified);           // PERF APPR and GO AROUND
    CopyRange(s, d, s.lArrModified, s.dDesProf1);          // arrival selections
  }
  return 0;
}

void CopyActiveToSec() {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  FPLN& s = rec.SecondaryFPLN;
  if (planner::HasMachSeg(s) && !planner::HasMachSeg(p)) planner::PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  if (planner::HasRta(s) && !planner::HasRta(p) && c.host.lFmgsLoad > 3)
    planner::PostMessage(MCDU_MSG_RTA_DELETED, 7);
  if (CopyFpln(&p, &s, planner::Phase(), 1) != 0) planner::InsertFailed("CopyActiveToSec");

  // the secondary's pages show what the primary's show; boxes the pilot
  // must fill on the active plan are only brackets on its copy
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto f = static_cast<PlannerField>(i);
    const planner::FieldInfo& info = planner::FieldTable(f);
    if (info.lPlan != 0 || info.twin == PF_NONE || !planner::InGroups(info.group)) continue;
    planner::CopyFieldState(rec, f, info.twin);
    DataField& t = rec.Fields.df[info.twin];
    if (t.lState == FIELD_BOXES) t.lState = FIELD_BRACKETS;
    else if (planner::IsTakeOffSpeed(f)) t.lState = FIELD_VALUE;
  }
  rec.Fields.Pages.Plan[1] = rec.Fields.Pages.Plan[0];
  rec.Fields.Pages.lSecFromActive = 1;
  rec.lSecLinked = 1;

  // an automatic first step is the active plan's own evaluation: not copied
  StepList& st = s.Steps;
  if (st.lOptStepFirst == 1) {
    st.lOptStepFirst = st.lOptStepPending = 0;
    const int32_t n = st.lStepCount < 0 ? 0 : (st.lStepCount > 4 ? 4 : st.lStepCount);
    if (n > 0) {
      for (int32_t i = 0; i < planner::Count(s); ++i)
        if (EleFpln* e = s.L[i]; e && e->lStepFlag &&
                                 planner::TextEq(e->szIdent, st.Step[0].szIdent, sizeof e->szIdent)) {
          e->lStepFlag = e->lStepWord = 0;
          break;
        }
      for (int32_t k = 0; k < 3; ++k) st.Step[k] = st.Step[k + 1];
      st.Step[3] = StepAlt{};
      st.lStepCount = n - 1;
    }
  }
  st.lOptStepRefId = -1;
  st.dOptStepDist = 0.0;
  // the copy's distance to go, as the active plan's, from the moment it is
  // shown (the predictions come with their next run)
  ComputeDistFpln(&s);
}

void DeleteSec() {
  planner::Context& c = Ctx();
  if (!c.pRec) return;
  ResetFpln(2);
  // the plan made next on SEC INIT A is no copy of the active one
  c.pRec->Fields.Pages.lSecFromActive = 0;
  c.pRec->Fields.Pages.Plan[1].dTaxiShown = c.host.dTaxiFuel;
  if constexpr (pt::kA320) {
    // the A320 secondary pages' fields hold module values, not plan members:
    // every one of them starts again
    DataField* df = c.pRec->Fields.df;
    for (int32_t i = 0; i < PF_COUNT; ++i) {
      const auto f = static_cast<PlannerField>(i);
      if (std::strncmp(planner::FieldTable(f).szName, "Sec", 3) == 0)
        planner::FieldStartState(f, c.host, df[i].lEntered, df[i].lState);
    }
  }
}

void ActivateSec() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  FPLN& s = rec.SecondaryFPLN;
  PlannerPageValues& pg = rec.Fields.Pages;
  DataField* df = rec.Fields.df;
  const int32_t lPhase = Phase();

  // 1-4. what the pilot must check again
  if (lPhase == PHASE_PREFLIGHT && Count(p) > 0 && p.L[0] && !TextEq(p.L[0]->szIdent, "PPOS", sizeof p.L[0]->szIdent) &&
      (!TextEq(p.szFrom, s.szFrom, sizeof p.szFrom) || !TextEq(p.szFromIcao, s.szFromIcao, sizeof p.szFromIcao))) {
    // a new origin: the IRS are to be aligned there (INIT A's ALIGN IRS)
    pg.lPosChanged = 1;
    pg.lIrsAligned = 0;
  }
  // the A320 asks for no check of the take-off data and weights here
  if (!pt::kA320 && lPhase < PHASE_TAKE_OFF &&
      (!TextEq(p.ProcRwy[0].szRwy, s.ProcRwy[0].szRwy, sizeof p.ProcRwy[0].szRwy) || p.lV1 != s.lV1 ||
       p.lVr != s.lVr || p.lV2 != s.lV2 || p.lFlexTemp != s.lFlexTemp || p.lFlaps != s.lFlaps)) {
    RemoveMessage(MCDU_MSG_CHECK_TAKE_OFF_DATA);
    PostMessage(MCDU_MSG_CHECK_TAKE_OFF_DATA, 7);
  }
  if (!pt::kA320 && df[PF_InitBZfw].lState == FIELD_VALUE && df[PF_SecInitBZfw].lState == FIELD_VALUE &&
      (p.dZfw != s.dZfw || p.dZfwCg != s.dZfwCg)) {
    RemoveMessage(MCDU_MSG_CHECK_WEIGHT);
    PostMessage(MCDU_MSG_CHECK_WEIGHT, 8);
  }
  if (HasMachSeg(p) && !HasMachSeg(s)) PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  if (HasRta(p) && !HasRta(s) && c.host.lFmgsLoad > 3) PostMessage(MCDU_MSG_RTA_DELETED, 7);

  // 5. the copy
  const int32_t lSavedFl = p.lCrzFl, lSavedTemp = p.lCrzTemp;
  char szSavedTo[sizeof p.szTo];
  std::memcpy(szSavedTo, p.szTo, sizeof szSavedTo);
  if (CopyFpln(&s, &p, lPhase, 0) != 0) InsertFailed("ActivateSec");

  // 6. the INIT values the pilot entered on the secondary
  if (df[PF_SecInitBZfw].lState == FIELD_VALUE) {
    p.dZfw = s.dZfw;
    p.dZfwCg = s.dZfwCg;
    CopyFieldState(rec, PF_SecInitBZfw, PF_InitBZfw);
    CopyFieldState(rec, PF_SecInitBZfwCg, PF_InitBZfwCg);
  }
  if (df[PF_SecInitBBlock].lState == FIELD_VALUE) {
    p.dBlock = s.dBlock;
    p.lBlockSet = s.lBlockSet;
    p.dTow = s.dTow;
    CopyFieldState(rec, PF_SecInitBBlock, PF_InitBBlock);
  }
  if (df[PF_SecInitACostIndex].lState == FIELD_VALUE) {
    p.lCostIndex = s.lCostIndex;
    CopyFieldState(rec, PF_SecInitACostIndex, PF_InitACostIndex);
  }
  if (df[PF_SecInitACrzFl].lState == FIELD_VALUE) {
    p.lCrzFl = s.lCrzFl;
    p.lCrzTemp = s.lCrzTemp;
    CopyFieldState(rec, PF_SecInitACrzFl, PF_InitACrzFl);
    CopyFieldState(rec, PF_SecInitACrzTemp, PF_InitACrzTemp);
  }
  for (PlannerField f : {PF_InitAFrom, PF_InitATo, PF_InitAFltNbr, PF_InitACoRte}) {
    const PlannerField t = FieldTable(f).twin;
    CopyFieldState(rec, t, f);
    if (df[f].lState == FIELD_BRACKETS) df[f].lState = FIELD_BOXES;
  }
  p.dRteRsvPct = s.dRteRsvPct;
  p.dFinalTime = s.dFinalTime;
  p.dRteRsv = s.dRteRsv;
  p.dFinal = s.dFinal;
  PlanPageValues& pv = pg.Plan[0];
  const PlanPageValues& sv = pg.Plan[1];
  pv.dTaxiShown = sv.dTaxiShown;
  pv.dZfwShown = sv.dZfwShown;
  pv.dBlockShown = sv.dBlockShown;
  pv.dRteRsvShown = sv.dRteRsvShown;
  pv.dFinalShown = sv.dFinalShown;
  pv.dTripShown = sv.dTripShown;
  pv.dAltnShown = sv.dAltnShown;
  pv.dExtraShown = sv.dExtraShown;
  pv.dTowShown = sv.dTowShown;
  pv.dLwShown = sv.dLwShown;
  if (lPhase < PHASE_CLIMB)
    for (PlannerField f : {PF_PerfTakeOffV1, PF_PerfTakeOffVr, PF_PerfTakeOffV2})
      df[f].lState = df[FieldTable(f).twin].lState == FIELD_BRACKETS ? FIELD_BOXES : FIELD_VALUE;
#ifndef FMGS_EDITION_A320  // the DESCENT WIND levels: A330/A340 fields
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto f = static_cast<PlannerField>(i);
    const FieldInfo& info = FieldTable(f);
    if (info.lPlan == 0 && info.group == FG_WIND && info.twin != PF_NONE &&
        std::strncmp(info.szName, "DesWind", 7) == 0)
      CopyFieldState(rec, info.twin, f);
  }
#endif

  // 7. FIX INFO starts again, and the winds are applied anew
  for (FixInfoRef& r : pg.FixInfo) {
    std::memset(r.szFix, 0, sizeof r.szFix);
    std::memset(r.szIcao, 0, sizeof r.szIcao);
    for (BddBearing& b : r.Radial) b = {-1.0, 0};
    r.dAbeamDist = 0.0;
  }
#ifndef FMGS_EDITION_A320  // FIX INFO: an A330/A340 page
  for (int32_t i = 0; i < PF_COUNT; ++i)
    if (FieldTable(static_cast<PlannerField>(i)).group == FG_FIXINFO)
      FieldStartState(static_cast<PlannerField>(i), c.host, df[i].lEntered, df[i].lState);
  InitWindTables(1);
#endif

  // 8. in flight the plan starts where the aircraft is
  if (lPhase > PHASE_PREFLIGHT && Count(p) > 0 && p.L[0]) {
    if (c.pModelAv) p.L[0]->dPredAlt = c.pModelAv->dAltitude;
    if (p.L[0]->lType == pt::kOrigin) p.L[0]->lType = pt::kAirport;
  }
  // a plan whose TO is a discontinuity has no active leg: NAV flies from
  // the present position, as after INSERT (the FROM left as it was, the leg
  // beyond it was flown to a fix never sequenced, circled for good)
  EndLegAtDiscontinuity();

  // 9. the radio navigation tunes for the new plan
  if (SRadioNav* rn = c.pRadioNav) {
    if (rn->RadNavInit) rn->RadNavInit(0);
    if (rn->RadNavFplnChanged) rn->RadNavFplnChanged();
  }

  // 10. the cruise level
  ActivatedCrzFl(rec, lSavedFl, lSavedTemp, !TextEq(szSavedTo, p.szTo, sizeof szSavedTo));

  // 11. the neighbours
  if (c.pSteerer && c.pSteerer->Services.SecDestPhase) c.pSteerer->Services.SecDestPhase();
  ForceNouvellesPreds(0);
  if (c.lSecondMcdu)
    if (SMcdu* m = BoundMcdu(1 - CallSide()); m && m->MajCurPage) m->MajCurPage(kPageEventSecActivated);
}

namespace planner {
namespace {

// The approach of the main route put again before the destination.
void ReloadApproach(FPLN& p) {
  SDatabase* db = Ctx().pDatabase;
  if (!db || !db->CountApprLegs || !db->GetApprLegs) return;
  char szApt[sizeof p.szTo + 1] = {}, szIcao[sizeof p.szToIcao + 1] = {}, szAppr[sizeof p.szAppr[0] + 1] = {};
  std::memcpy(szApt, p.szTo, sizeof p.szTo);
  std::memcpy(szIcao, p.szToIcao, sizeof p.szToIcao);
  std::memcpy(szAppr, p.szAppr[0], sizeof p.szAppr[0]);
  const int32_t n = db->CountApprLegs(szApt, szIcao, szAppr);
  if (n <= 0) {
    InsApprFpln(&p, n < 0 ? -1 : 0, nullptr, 0);
    return;
  }
  // the fetch answers 0 or its refusal, not a count: refused, no approach
  std::vector<BddProcLeg> legs(static_cast<size_t>(n));
  if (db->GetApprLegs(legs.data()) != 0) {
    InsApprFpln(&p, -1, nullptr, 0);
    return;
  }
  InsApprFpln(&p, n, legs.data(), 0);
}

void FillDest(EleFpln& d, int32_t lTypeRte, double dLat, double dLong, double dMagVar, double dAlt,
              const int32_t lWord[2], const char* szIdent, size_t nIdent, const char* szIcao, size_t nIcao) {
  d.lTypeRte = lTypeRte;
  d.dLat = dLat;
  d.dLong = dLong;
  d.dMagVar = dMagVar;
  d.dPredAlt = dAlt;
  d.lAngleValid = lWord[0];
  d.lRefFlag = lWord[1];
  std::memset(d.szIdent, 0, sizeof d.szIdent);
  std::memcpy(d.szIdent, szIdent, nIdent < sizeof d.szIdent ? nIdent : sizeof d.szIdent);
  std::memset(d.szIcao, 0, sizeof d.szIcao);
  std::memcpy(d.szIcao, szIcao, nIcao < sizeof d.szIcao ? nIcao : sizeof d.szIcao);
}

// Route part of an alternate element once the alternate is the route: 9..17
// become 2, 2, 2, 3, 4, 5, 6, 7, 8; -1 for a value outside them.
int32_t MainPartOf(int32_t lAltnPart) {
  constexpr int32_t kMain[] = {2, 2, 2, 3, 4, 5, 6, 7, 8};
  return (lAltnPart >= 9 && lAltnPart <= 17) ? kMain[lAltnPart - 9] : -1;
}

// The element ids that the F-PLN pages of the primary plan show first.
[[maybe_unused]] void NoteFirstLines(const FPLN& p, int32_t lId[2]) {
  for (int32_t s = 0; s < 2; ++s) {
    const SMcdu* m = BoundMcdu(s);
    lId[s] = -1;
    if (m && m->lCurFpln == 0 && m->lFirstLine >= 0 && m->lFirstLine < Count(p) && p.L[m->lFirstLine])
      lId[s] = p.L[m->lFirstLine]->lId;
  }
}

// Each page back on its noted element; one whose element went shows the plan
// from its top.
[[maybe_unused]] void RestoreFirstLines(const FPLN& p, const int32_t lId[2]) {
  for (int32_t s = 0; s < 2; ++s) {
    SMcdu* m = BoundMcdu(s);
    if (!m || m->lCurFpln != 0) continue;
    m->lFirstLine = 0;
    if (lId[s] < 0) continue;
    for (int32_t i = 0; i < Count(p); ++i)
      if (p.L[i] && p.L[i]->lId == lId[s]) {
        m->lFirstLine = i;
        break;
      }
  }
}

// The approach VIA named like szVia inserted before the approach's first
// element, and selected; nothing when DATABASE has no such VIA.
[[maybe_unused]] void ReloadVia(FPLN& p, const char* szVia) {
  SDatabase* db = Ctx().pDatabase;
  if (!db || !db->CountViaLegs || !db->GetViaLegs) return;
  char szApt[sizeof p.szTo + 1] = {}, szIcao[sizeof p.szToIcao + 1] = {}, szAppr[sizeof p.szAppr[0] + 1] = {};
  std::memcpy(szApt, p.szTo, sizeof p.szTo);
  std::memcpy(szIcao, p.szToIcao, sizeof p.szToIcao);
  std::memcpy(szAppr, p.szAppr[0], sizeof p.szAppr[0]);
  const int32_t n = db->CountViaLegs(szApt, szIcao, szAppr, szVia);
  if (n <= 0) return;
  std::vector<BddProcLeg> legs(static_cast<size_t>(n));
  if (db->GetViaLegs(legs.data()) != 0) return;
  // before the approach's first element, or the destination without one
  int32_t lAppr = -1;
  for (int32_t i = 1; i < Count(p) && lAppr < 0; ++i) {
    if (!p.L[i] || p.L[i]->lType == pt::kEndFpln) break;
    if (p.L[i]->lTypeRte == 6 || p.L[i]->lType == pt::kDest) lAppr = i;
  }
  if (lAppr < 0) return;
  InsViaLegs(&p, lAppr, n, legs.data());
  CopyText(p.szVia[0], sizeof p.szVia[0], szVia);
  p.lViaSel[0] = 1;
}

}  // namespace
}  // namespace planner

void GoAroundFpln() {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  // the A320 keeps each F-PLN page of the primary plan on its first element
  int32_t lFirstId[2] = {-1, -1};
  if constexpr (pt::kA320) NoteFirstLines(p, lFirstId);

  // 1. the approach and VIA parts become en route without their constraints
  int32_t lDest = -1, lEnd = -1;
  bool bCstrGone = false;
  char szMissedLast[sizeof p.L[0]->szIdent + 1] = {};
  for (int32_t i = 0; i < Count(p); ++i) {
    EleFpln* e = p.L[i];
    if (!e) return;
    if (e->lType == pt::kEndFpln) {
      lEnd = i;
      break;
    }
    if (e->lTypeRte == 7 && e->lType <= pt::kDest) std::memcpy(szMissedLast, e->szIdent, sizeof e->szIdent);
    if (e->lTypeRte == 5 || e->lTypeRte == 6) {
      e->lTypeRte = 2;
      if (e->lType == pt::kHold) {
        if (e->dSpdCstr != 0.0) {
          e->dSpdCstr = 0.0;
          bCstrGone = true;
        }
      } else if (e->lType <= pt::kDest && (e->lTypeCAlt != 0 || e->dSpdCstr > 0.0)) {
        e->lTypeCAlt = 0;
        e->dSpdCstr = 0.0;
        bCstrGone = true;
      }
    } else if (e->lTypeRte == 7) {
      e->lTypeRte = 2;
    }
    if (e->lType == pt::kDest) lDest = i;
  }

  // 2-3. what went
  if (bCstrGone && lDest >= 0) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%s%.*s", kCstrDelUpTo, static_cast<int>(strnlen(p.L[lDest]->szIdent, 8)),
                  p.L[lDest]->szIdent);
    PostText(sz, 7);
  }
  if (HasRta(p) && c.host.lFmgsLoad > 3) {
    ClrTimeCstr(&p);
    PostMessage(MCDU_MSG_RTA_DELETED, 7);
  }

  // 4. a destination after the missed approach: the one in the plan, or the
  // copy kept when it was sequenced; none when there is neither
  const GaDestRecord& g = c.seq.GaDest;
  const bool bKept = g.szIdent[0] != '\0';
  if (lEnd >= 0 && (lDest >= 0 || bKept)) {
    if (InsEleFpln(&p.lNbL, p.L, pt::kDest, lEnd) != 0) {
      InsertFailed("GoAroundFpln");
      return;
    }
    EleFpln& d = *p.L[lEnd];
    if (lDest >= 0) {
      EleFpln& old = *p.L[lDest];
      const int32_t lWord[2] = {old.lAngleValid, old.lRefFlag};
      FillDest(d, old.lTypeRte, old.dLat, old.dLong, old.dMagVar, old.dPredAlt, lWord, old.szIdent,
               sizeof old.szIdent, old.szIcao, sizeof old.szIcao);
      // the runway is flown over before the missed approach turns off it
      // (a turn anticipated there would reverse short of the runway, never
      // passing it, and the leg would never be sequenced)
      old.lType = pt::kWaypoint;
      old.lFlyOver = 1;
    } else {
      FillDest(d, g.lTypeRte, g.dLat, g.dLong, g.dMagVar, g.dAlt, g.lWord, g.szIdent, sizeof g.szIdent, g.szIcao,
               sizeof g.szIcao);
      std::memcpy(p.szTo, g.szTo, sizeof p.szTo);
      for (PlannerField f : {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob})
        rec.Fields.df[f].lState = FIELD_VALUE;
    }
    d.lLegWord = 3;
  }

  // 5. the arrival is flown again from the approach
  std::memset(p.szVia[0], 0, sizeof p.szVia[0]);
  std::memset(p.szStar[0], 0, sizeof p.szStar[0]);
  std::memset(p.szStarTrans[0], 0, sizeof p.szStarTrans[0]);
  if (p.szAppr[0][0] != '\0') {
    rec.lProcAltn = 0;
    ReloadApproach(p);
    // the A320 flies again the VIA that starts where the missed approach ends
    if constexpr (pt::kA320)
      if (szMissedLast[0] != '\0') ReloadVia(p, szMissedLast);
  }
  if constexpr (pt::kA320) RestoreFirstLines(p, lFirstId);
  ForceNouvellesPreds(0);
}

void EnableAltn(int32_t lTmpy, int32_t lIndex) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& src = lTmpy == 1 ? rec.PrimaryFPLN : rec.SecondaryFPLN;
  // the revised element must be an element of the route, before END OF F-PLN
  if (lIndex < 0 || lIndex >= Count(src)) return;
  for (int32_t k = 0; k <= lIndex; ++k)
    if (!src.L[k] || src.L[k]->lType == pt::kEndFpln) return;
  int32_t i = lIndex;
  if (lTmpy == 1) {
    // the temporary plan leaves out the pseudo waypoints (and the A320 step
    // elements) and the intercept after the FROM
    i = TmpyIndexOfPrimary(src, lIndex);
    CreateTmpyFpln();
  }
  FPLN& p = lTmpy == 1 ? rec.TmpyFPLN : rec.SecondaryFPLN;
  if (i < 0 || i >= Count(p) || !p.L[i]) return;
  ComputeDistFpln(&p);  // the alternate's distance, for its climb wind

  // 2. the route ends at element i
  int32_t lEnd = -1;
  for (int32_t k = i + 1; k < Count(p); ++k)
    if (p.L[k] && p.L[k]->lType == pt::kEndFpln) {
      lEnd = k;
      break;
    }
  if (lEnd < 0) return;
  for (int32_t k = i + 1; k < lEnd; ++k)
    if (p.L[k] && p.L[k]->lTimeCstrKind != 0 && p.L[k]->lType != pt::kHold) {
      p.lTimeCstrSet = p.lRtaActive = 0;
      p.lRtaPair[0] = p.lRtaPair[1] = 0;
      p.dRtaTime = -1.0;
      break;
    }
  for (int32_t n = lEnd - (i + 1); n > 0; --n)
    if (DelEleFpln(&p.lNbL, p.L, i + 1) != 0) return;
  // the destination revised is flown on to the alternate: a point of the
  // route, no destination beside the alternate's (the predictions end at
  // the first destination, and the DEST line would show its time and fuel
  // under the alternate's name)
  if (p.L[i]->lType == pt::kDest) p.L[i]->lType = pt::kWaypoint;
  EleFpln& disco = *p.L[i + 1];  // END OF F-PLN
  disco.lType = pt::kDisco;
  disco.lTypeRte = 2;
  disco.dLat = p.L[i]->dLat;
  disco.dLong = p.L[i]->dLong;

  // 3. the alternate part joins the route
  int32_t k = i + 2;
  for (; k < Count(p); ++k) {
    EleFpln* e = p.L[k];
    if (!e || e->lType == pt::kEndAltn || e->lType == pt::kNoAltn) break;
    if (e->lType == pt::kOrigin) e->lType = pt::kAirport;
    const int32_t m = MainPartOf(e->lTypeRte);
    if (m < 0) Fmgs00DebugBreak(fmgs::kModPlanner, "EnableAltn with pFP->L[iI].pW->lTypeRte = %d", e->lTypeRte);
    else e->lTypeRte = m;
  }
  // the leg from element i ends past the discontinuity, at the alternate
  // route's first point: the deletions above measured it to END OF F-PLN,
  // which has no position (thousands of NM, a flight of hours predicted)
  if (const EleFpln* next = i + 2 < Count(p) ? p.L[i + 2] : nullptr; next && next->lType < pt::kDisco) {
    const Links& lk = c.links;
    EleFpln& e = *p.L[i];
    if (lk.CalcDistance) e.dLegDist = lk.CalcDistance(e.dLat, e.dLong, next->dLat, next->dLong);
    if (lk.CalcBearing) e.dLegCrs = lk.CalcBearing(e.dLat, e.dLong, next->dLat, next->dLong);
  }

  // 4. END OF F-PLN after it, and no alternate any more
  if (k >= Count(p) || InsEleFpln(&p.lNbL, p.L, pt::kEndFpln, k) != 0) {
    InsertFailed("EnableAltn");
    return;
  }
  p.L[k]->lTypeRte = 2;
  if (k + 1 < Count(p) && p.L[k + 1]) {
    p.L[k + 1]->lType = pt::kNoAltn;
    p.L[k + 1]->lTypeRte = 2;
  }

  // 7. the climb winds of the flight to the alternate (at the old
  // destination's elevation); the A320 keeps its climb winds
#ifndef FMGS_EDITION_A320
  SetAltnClbWinds(&p);
#endif

  // 5. the alternate's data become the destination's
  char szOldTo[sizeof p.szTo], szOldToIcao[sizeof p.szToIcao];
  std::memcpy(szOldTo, p.szTo, sizeof szOldTo);
  std::memcpy(szOldToIcao, p.szToIcao, sizeof szOldToIcao);
  p.ProcRwy[0] = p.ProcRwy[2];
  p.ProcRwy[1] = p.ProcRwy[3];
  p.lSidModified[0] = p.lSidModified[1];
  p.lRwySel[0] = p.lRwySel[1];
  p.lSidSel[0] = p.lSidSel[1];
  p.lDepSpare[0] = p.lDepSpare[1];
  p.lSidTransSel[0] = p.lSidTransSel[1];
  std::memcpy(p.szDepRwy[0], p.szDepRwy[1], sizeof p.szDepRwy[0]);
  std::memcpy(p.szSid[0], p.szSid[1], sizeof p.szSid[0]);
  std::memcpy(p.szEosid[0], p.szEosid[1], sizeof p.szEosid[0]);
  std::memcpy(p.szSidTrans[0], p.szSidTrans[1], sizeof p.szSidTrans[0]);
  p.lArrModified[0] = p.lArrModified[1];
  p.lApprSel[0] = p.lApprSel[1];
  p.lViaSel[0] = p.lViaSel[1];
  p.lStarSel[0] = p.lStarSel[1];
  p.lStarTransSel[0] = p.lStarTransSel[1];
  std::memcpy(p.szAppr[0], p.szAppr[1], sizeof p.szAppr[0]);
  std::memcpy(p.szVia[0], p.szVia[1], sizeof p.szVia[0]);
  std::memcpy(p.szStar[0], p.szStar[1], sizeof p.szStar[0]);
  std::memcpy(p.szStarTrans[0], p.szStarTrans[1], sizeof p.szStarTrans[0]);
  p.lDesSpdLimOn = p.lAltnSpdLimitWord;
  p.dDesSpdLim = p.dAltnSpdLimit;
  p.lDesSpdLimAlt = p.lAltnSpdLimitAlt;
  p.lTypeAppr[0] = p.lTypeAppr[1];
  p.dDestMagVar = p.dAltnMagVar;
  p.dDestLat = p.dAltnLat;
  p.dDestLong = p.dAltnLong;
  p.lToWord = p.lAltnWord1;
  std::memcpy(p.szTo, p.szAltn, sizeof p.szTo);
  std::memcpy(p.szToIcao, p.szAltnIcao, sizeof p.szToIcao);
  CopyText(p.szDestText, sizeof p.szDestText, std::string(p.szTo, strnlen(p.szTo, sizeof p.szTo)).c_str());
  CopyText(p.szAltn, sizeof p.szAltn, "NONE");
  std::memset(p.szAltnIcao, 0, sizeof p.szAltnIcao);
  std::memset(p.szAltnCoRte, 0, sizeof p.szAltnCoRte);
  p.lDestElev = p.lAltnElev;

  // 6. PERF APPR: the word before MDA and the one after it
  p.lApprWord4[2] = 0;
  p.lMdaWord = 1;

  // 8-9. (the A320 has no constant-Mach segment)
  if constexpr (!pt::kA320) ClearMachSeg(&p);
  if (!TextEq(szOldTo, p.szTo, sizeof szOldTo) || !TextEq(szOldToIcao, p.szToIcao, sizeof szOldToIcao)) {
    p.lApprTransAlt = p.lApprTransAltDb = -1;
    SDatabase* db = c.pDatabase;
    char szApt[sizeof p.szTo + 1] = {}, szIcao[sizeof p.szToIcao + 1] = {};
    std::memcpy(szApt, p.szTo, sizeof p.szTo);
    std::memcpy(szIcao, p.szToIcao, sizeof p.szToIcao);
    BddAirport a{};
    if (db && db->SelAirport && db->SelAirport(szApt, szIcao, &a) == 0 && a.lTransAlt != -1) {
      const int32_t t = a.lTransAlt < 0 ? -((-a.lTransAlt + 5) / 10 * 10) : (a.lTransAlt + 5) / 10 * 10;
      p.lApprTransAlt = p.lApprTransAltDb = t;
    }
  }

  // 10. INSERT checks the cruise level; the secondary is done now
  if (lTmpy == 1) {
    rec.Fields.Pages.lCrzFlCheckPending = 1;
  } else {
    ResetSecPerfApproach();
    std::memset(rec.Fields.Pages.Plan[1].szAltnIdent, 0, sizeof rec.Fields.Pages.Plan[1].szAltnIdent);
  }
}
