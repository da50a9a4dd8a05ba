// Element list operations: create, delete and relink elements of a list (a
// count word and its pointer array), empty, copy and move plans.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "planner/core.h"

namespace pt = planner_traits;
namespace pl = planner_layout;

namespace planner {

size_t ElementFormSize(int32_t lType) {
  if (lType == pt::kAbeam || lType == pt::kHold || (lType >= pt::kDisco && lType <= pt::kNoAltn))
    return pl::kLongForm;
  return pl::kShortForm;
}

size_t ElementCopySize(int32_t lType) {
  if (lType == pt::kAbeam) return pl::kLongForm;
  if (lType == pt::kHold) return pl::kHoldPart;
  if (lType >= pt::kDisco && lType <= pt::kNoAltn) return pl::kMarkerPart;
  return pl::kShortForm;
}

namespace {

// A count that can index its array: 0..slots.
bool CountValid(const int32_t* plNb, int32_t lSlots) {
  return plNb && *plNb >= 0 && *plNb <= lSlots;
}

bool IsEosList(EleFpln* const* L) {
  if (const SPlanner* rec = Ctx().pRec)
    for (const FPLN* p : {&rec->PrimaryFPLN, &rec->SecondaryFPLN, &rec->TmpyFPLN})
      for (const EosList& e : p->EOS)
        if (L == e.L) return true;
  return false;
}

// Pointer slots of a list: 30 for an engine-out list of the record's plans,
// 150 for every other. A count is checked against its own list's slots.
int32_t SlotsOf(EleFpln* const* L) { return IsEosList(L) ? pt::kEosSlots : pt::kListSlots; }

// Elements a list can hold: every slot of an engine-out list, one slot fewer
// for every other list (one kept free).
int32_t CapacityOf(EleFpln* const* L) { return IsEosList(L) ? pt::kEosSlots : pt::kMaxElements; }

void InitElement(EleFpln* e, int32_t lType, int32_t lId) {
  // the record comes zeroed; set what differs from zero
  e->lType = lType;
  e->lLegKind = 6;
  e->lLegWord = 1;
  e->lId = lId;
  if (lType == pt::kHold || (lType >= pt::kDisco && lType <= pt::kNoAltn)) return;  // leading part only
  // the A330/A340 cruise wind levels; the A320 element holds one leg wind
  [](auto& el) {
    if constexpr (requires { el.Wind; })
      for (WindLevel& w : el.Wind) w.lState = 0;
  }(*e);
  e->dTimeCstr = -1.0;
  if (lType == pt::kAbeam) return;  // winds and the two words stay unset, the tail zero
  [](auto& el) {
    if constexpr (requires { el.Wind; }) {
      for (WindLevel& w : el.Wind) w.lDir = w.lSpd = w.lAlt = -1;
    } else {
      el.lWindDir = el.lWindSpd = -1;
      el.lLegWindEntered = 0;
    }
  }(*e);
  e->lSat = -1;
  e->lSatAlt = -1;
}

void SetLeg(EleFpln* from, const EleFpln* to) {
  const Links& lk = Ctx().links;
  if (!lk.CalcDistance || !lk.CalcBearing) return;
  from->dLegCrs = lk.CalcBearing(from->dLat, from->dLong, to->dLat, to->dLong);
  from->dLegDist = lk.CalcDistance(from->dLat, from->dLong, to->dLat, to->dLong);
}

// Deletes every element of a list and clears its slots.
int32_t EmptyList(int32_t* plNb, EleFpln** L, int32_t lSlots) {
  if (*plNb < 0 || *plNb > lSlots) *plNb = 0;  // a count that cannot be walked
  while (*plNb > 0)
    if (DelEleFpln(plNb, L, *plNb - 1) != 0) return kPlannerListError;
  for (int32_t i = 0; i < lSlots; ++i) L[i] = nullptr;
  return 0;
}

// Creates in dst a copy of each element of src at the same index.
int32_t CopyList(int32_t lSrcNb, EleFpln* const* srcL, int32_t* plDstNb, EleFpln** dstL,
                 int32_t lSlots, bool bEos) {
  if (lSrcNb < 0 || lSrcNb > lSlots) return kPlannerListError;
  for (int32_t i = 0; i < lSrcNb; ++i) {
    const EleFpln* s = srcL[i];
    if (!s) return kPlannerListError;
    if (InsEleFpln(plDstNb, dstL, s->lType, i) != 0) return kPlannerListError;
    if (bEos && s->lType == pt::kAbeam) {
      if (Ctx().links.News) Ctx().links.News(1037, "(uConsPln)Error in EOSID Waypoint type.\n");
      continue;
    }
    std::memcpy(dstL[i], s, ElementCopySize(s->lType));
  }
  return 0;
}

}  // namespace

void FreePlannerElements(SPlanner& rec) {
  for (FPLN* p : {&rec.PrimaryFPLN, &rec.SecondaryFPLN, &rec.TmpyFPLN}) {
    EmptyList(&p->lNbL, p->L, pt::kListSlots);
    for (EosList& e : p->EOS) EmptyList(&e.lNbL, e.L, pt::kEosSlots);
  }
#ifndef FMGS_EDITION_A320  // the A320 has no back-up plans
  for (BackUpFpln& b : rec.BackUpFPLN) EmptyList(&b.lNbL, b.L, pt::kBackUpSlots);
#endif
  FreeProcLists(rec);
}

}  // namespace planner

using planner::Ctx;

int32_t InsEleFpln(int32_t* plNb, EleFpln** L, int32_t lType, int32_t lIndex) {
  if (!L || !planner::CountValid(plNb, planner::SlotsOf(L)) || *plNb >= planner::CapacityOf(L) ||
      lIndex < 0 || lIndex > *plNb)
    return kPlannerListError;
  if (lType < 1 || lType > pt::kLastType) return kPlannerBadType;
  // The whole record is allocated for every type, so that no reader of a
  // short element can reach past its block; the form size still decides
  // what copies and the state file take.
  auto* e = static_cast<EleFpln*>(std::calloc(1, sizeof(EleFpln)));
  if (!e) return kPlannerListError;
  for (int32_t i = *plNb; i > lIndex; --i) L[i] = L[i - 1];
  L[lIndex] = e;
  ++*plNb;
  planner::InitElement(e, lType, ++Ctx().lEltCounter);
  return 0;
}

int32_t DelEleFpln(int32_t* plNb, EleFpln** L, int32_t lIndex) {
  if (!L || !planner::CountValid(plNb, planner::SlotsOf(L)) || lIndex < 0 || lIndex >= *plNb)
    return kPlannerListError;
  std::free(L[lIndex]);
  int32_t n = *plNb;
  for (int32_t i = lIndex; i < n - 1; ++i) L[i] = L[i + 1];
  L[n - 1] = nullptr;
  n = --*plNb;
  if (lIndex == 0) return 0;

  EleFpln* from = L[lIndex - 1];
  if (!from || from->lType == pt::kHold) return 0;
  if (lIndex == n) {  // the last element was deleted
    from->dLegCrs = 0.0;
    from->dLegDist = 0.0;
    return 0;
  }
  const EleFpln* to = L[lIndex];
  if (to && to->lType == pt::kDisco) to = (lIndex + 1 < n) ? L[lIndex + 1] : nullptr;
  if (from->lType == pt::kDisco && lIndex > 1) {
    from->dLegDist = 0.0;
    from = L[lIndex - 2];
    // a hold keeps its inbound course and leg length in these members
    if (!from || from->lType == pt::kHold) return 0;
  }
  if (to) planner::SetLeg(from, to);
  return 0;
}

void LinkEleFpln(int32_t* plNb, EleFpln** L, int32_t lLegKind, int32_t lIndex, const char* szLeg) {
  if (!L || !planner::CountValid(plNb, planner::SlotsOf(L)) || lIndex < 0 || lIndex >= *plNb) return;
  const int32_t n = *plNb;
  EleFpln* e = L[lIndex];
  if (!e) return;
  // An end mark has no position: the element before it is the last of its
  // part of the plan, with no leg (never one to the alternate's part).
  auto endMark = [](const EleFpln* x) {
    return x->lType == pt::kEndFpln || x->lType == pt::kEndAltn || x->lType == pt::kNoAltn;
  };
  int32_t j = lIndex + 1;
  if (j < n && L[j] && endMark(L[j])) {
    e->dLegCrs = e->dLegDist = 0.0;
  } else {
    if (j < n && L[j] && L[j]->lType >= pt::kDisco) ++j;
    if (j < n && L[j]) planner::SetLeg(e, L[j]);
  }
  int32_t p = lIndex - 1;
  if (p >= 0 && L[p] && L[p]->lType >= pt::kDisco) --p;
  if (p < 0 || !L[p]) return;
  EleFpln* prev = L[p];
  if (endMark(e)) prev->dLegCrs = prev->dLegDist = 0.0;
  else planner::SetLeg(prev, e);
  prev->lLegKind = lLegKind;
  if (prev->lType <= pt::kDest) {
    std::memset(prev->szAirway, 0, sizeof(prev->szAirway));
    if (szLeg) std::strncpy(prev->szAirway, szLeg, sizeof(prev->szAirway) - 1);
  }
}

int32_t ClearEOS(FPLN* pPlan, int32_t lList) {
  if (!pPlan || lList < 0 || lList > 1) return kPlannerListError;
  EosList& eos = pPlan->EOS[lList];
  if (eos.lNbL < 0 || eos.lNbL > pt::kEosSlots) return kPlannerListError;
  while (eos.lNbL > 0)
    if (DelEleFpln(&eos.lNbL, eos.L, 0) != 0) return kPlannerListError;
  return 0;
}

int32_t CopyEleFpln(FPLN* pSrc, FPLN* pDst) {
  if (!pSrc || !pDst) return kPlannerListError;
  if (pSrc == pDst) return 0;  // copying a plan onto itself would first delete its elements
  if (planner::EmptyList(&pDst->lNbL, pDst->L, pt::kListSlots) != 0) return kPlannerListError;
  if (planner::CopyList(pSrc->lNbL, pSrc->L, &pDst->lNbL, pDst->L, pt::kListSlots, false) != 0)
    return kPlannerListError;
  for (int32_t k = 0; k < 2; ++k)
    if (planner::EmptyList(&pDst->EOS[k].lNbL, pDst->EOS[k].L, pt::kEosSlots) != 0)
      return kPlannerListError;
  for (int32_t k = 0; k < 2; ++k)
    if (planner::CopyList(pSrc->EOS[k].lNbL, pSrc->EOS[k].L, &pDst->EOS[k].lNbL, pDst->EOS[k].L,
                          pt::kEosSlots, true) != 0)
      return kPlannerListError;
  return 0;
}

int32_t MoveEleFpln(FPLN* pSrc, FPLN* pDst) {
  if (!pSrc || !pDst) return kPlannerListError;
  if (pSrc == pDst) return 0;  // moving a plan onto itself would free its elements
  if (pSrc->lNbL < 0 || pSrc->lNbL > pt::kListSlots) return kPlannerListError;
  if (planner::EmptyList(&pDst->lNbL, pDst->L, pt::kListSlots) != 0) return kPlannerListError;
  pDst->lNbL = pSrc->lNbL;
  for (int32_t i = 0; i < pt::kListSlots; ++i) {
    pDst->L[i] = pSrc->L[i];
    pSrc->L[i] = nullptr;
  }
  pSrc->lNbL = 0;
  for (int32_t k = 0; k < 2; ++k) {
    EosList& s = pSrc->EOS[k];
    EosList& d = pDst->EOS[k];
    if (planner::EmptyList(&d.lNbL, d.L, pt::kEosSlots) != 0) return kPlannerListError;
    d.lNbL = (s.lNbL >= 0 && s.lNbL <= pt::kEosSlots) ? s.lNbL : 0;
    for (int32_t i = 0; i < pt::kEosSlots; ++i) {
      d.L[i] = s.L[i];
      s.L[i] = nullptr;
    }
    s.lNbL = 0;
  }
  return 0;
}
