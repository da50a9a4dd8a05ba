/*
 * Plays a crew's choices on the departure and arrival pages by calling PLANNER's page procedures
 * and reading their lists back from its record. A choice by name is looked up in the list as last
 * built, its index is stored and taken, and the lists that depend on it are rebuilt. The page must
 * therefore be opened for a side before anything is chosen on it. Side and route are remembered
 * here and written again ahead of the page calls.
 */
#include "planner/proc_pages.h"

#include <cstring>

namespace pxtest {

namespace {

constexpr int32_t kList = 4, kTake = 10;

// Names lie in fixed slots of lSlot characters, and strnlen stops at the slot's end when a name
// fills it without a terminator. A null list gives an empty vector.
std::vector<std::string> Names(const char* p, int32_t n, int32_t lSlot) {
  std::vector<std::string> v;
  for (int32_t k = 0; p && k < n; ++k) v.emplace_back(p + k * lSlot, strnlen(p + k * lSlot, lSlot));
  return v;
}
// The first exact match wins, so a later entry with the same text can be reached only by index
// through Take.
int32_t Find(const std::vector<std::string>& v, const char* sz) {
  for (size_t k = 0; k < v.size(); ++k)
    if (v[k] == sz) return static_cast<int32_t>(k);
  return ProcPages::kNoEntry;
}

}  // namespace

// The list readers index their arrays with this side, so it has to be 0 or 1 for them.
void ProcPages::Use(int32_t lSide, int32_t lAltn) {
  side_ = lSide;
  altn_ = lAltn;
  side_fn_(lSide);
  Rec().lProcAltn = lAltn;
}

int32_t ProcPages::Take(int32_t (*proc)(int32_t), int32_t* plChosen, int32_t k, int32_t lAction) {
  Use(side_, altn_);
  // The index must be stored before the procedure runs, since the procedure receives just the
  // action. A side outside 0 and 1 writes to element 0, which lets a test pass such a side on to
  // PLANNER; a null plChosen stores nothing.
  if (plChosen) plChosen[side_ >= 0 && side_ <= 1 ? side_ : 0] = k;
  return proc(lAction);
}

void ProcPages::DepLists() {
  PlannerProcs& pr = Rec().Fields.Procs;
  Use(side_, altn_);
  // A negative index means no runway is chosen, and the SIDs are then listed without one.
  if (Rec().Fields.Dep.Rwy.lChosen[side_] >= 0)
    pr.SelDepRwySid(kList);
  else
    pr.SelDepSid(kList);
  pr.SelDepTrans(kList);
}

// The runway list is built first because DepLists looks at the runway choice to decide how to list
// the SIDs.
void ProcPages::OpenDeparture(int32_t lSide, int32_t lAltn) {
  Use(lSide, lAltn);
  Rec().Fields.Procs.SelDepRwy(kList);
  DepLists();
}

int32_t ProcPages::Rwy(const char* szRwy) {
  const int32_t k = Find(Runways(), szRwy);
  // An unknown name returns before PLANNER is called, so the earlier choice and lists stay as they
  // were.
  if (k == kNoEntry) return k;
  const int32_t r = Take(Rec().Fields.Procs.SelDepRwy, Rec().Fields.Dep.Rwy.lChosen, k, kTake);
  DepLists();
  return r;
}

int32_t ProcPages::Sid(const char* szName) {
  const int32_t k = Find(Sids(), szName);
  if (k == kNoEntry) return k;
  PlannerProcs& pr = Rec().Fields.Procs;
  // Uses the same test as DepLists, so the index goes to the procedure that built the list it was
  // found in.
  const bool bRwy = Rec().Fields.Dep.Rwy.lChosen[side_] >= 0;
  const int32_t r = Take(bRwy ? pr.SelDepRwySid : pr.SelDepSid, Rec().Fields.Dep.Sid.lChosen, k, kTake);
  Use(side_, altn_);
  pr.SelDepTrans(kList);
  return r;
}

int32_t ProcPages::Trans(const char* szName) {
  const int32_t k = Find(DepTrans(), szName);
  if (k == kNoEntry) return k;
  // No other departure list is rebuilt after a transition.
  return Take(Rec().Fields.Procs.SelDepTrans, Rec().Fields.Dep.Trans.lChosen, k, kTake);
}

void ProcPages::ArrLists() {
  PlannerProcs& pr = Rec().Fields.Procs;
  Use(side_, altn_);
  // As with the runway on departure, a negative index means no approach is chosen and the STARs
  // come from ListArrStar.
  if (Rec().Fields.Arr.Appr.lChosen[side_] >= 0)
    pr.SelArrStar(kList);
  else
    pr.ListArrStar(kList);
  pr.SelArrVia(kList);
  pr.SelArrTrans(kList);
}

void ProcPages::OpenArrival(int32_t lSide, int32_t lAltn) {
  Use(lSide, lAltn);
  Rec().Fields.Procs.SelArrAppr(kList);
  ArrLists();
}

int32_t ProcPages::Appr(const char* szText) {
  const int32_t k = Find(Apprs(), szText);
  if (k == kNoEntry) return k;
  const int32_t r = Take(Rec().Fields.Procs.SelArrAppr, Rec().Fields.Arr.Appr.lChosen, k, kTake);
  ArrLists();
  return r;
}

int32_t ProcPages::Star(const char* szName) {
  const int32_t k = Find(Stars(), szName);
  if (k == kNoEntry) return k;
  // The choice goes through SelArrStar whether the list came from there or from ListArrStar.
  const int32_t r = Take(Rec().Fields.Procs.SelArrStar, Rec().Fields.Arr.Star.lChosen, k, kTake);
  Use(side_, altn_);
  Rec().Fields.Procs.SelArrVia(kList);
  Rec().Fields.Procs.SelArrTrans(kList);
  return r;
}

int32_t ProcPages::Via(const char* szName) {
  const int32_t k = Find(Vias(), szName);
  if (k == kNoEntry) return k;
  return Take(Rec().Fields.Procs.SelArrVia, Rec().Fields.Arr.Via.lChosen, k, kTake);
}

int32_t ProcPages::ArrTrans(const char* szName) {
  const int32_t k = Find(ArrTransList(), szName);
  if (k == kNoEntry) return k;
  return Take(Rec().Fields.Procs.SelArrTrans, Rec().Fields.Arr.Trans.lChosen, k, kTake);
}

// Insert and Erase share one procedure: 1 inserts the temporary plan and 0 drops it.
void ProcPages::Insert() {
  Use(side_, altn_);
  Rec().Fields.Procs.InsTmpyFpln(1);
}
void ProcPages::Erase() {
  Use(side_, altn_);
  Rec().Fields.Procs.InsTmpyFpln(0);
}

// Returns copies, so the texts stay valid after PLANNER rebuilds its list. The pointer is tested
// along with the count, and a list not yet built reads as empty.
std::vector<std::string> ProcPages::Runways() const {
  const ProcRwyList& l = Rec().Fields.Dep.Rwy;
  std::vector<std::string> v;
  for (int32_t k = 0; l.pItems[side_] && k < l.lNbItems[side_]; ++k)
    v.emplace_back(l.pItems[side_][k].szRwy, strnlen(l.pItems[side_][k].szRwy, 4));
  return v;
}
std::vector<std::string> ProcPages::Sids() const {
  const ProcNameList& l = Rec().Fields.Dep.Sid;
  return Names(l.pItems[side_], l.lNbItems[side_], planner_traits::kSidSlot);
}
std::vector<std::string> ProcPages::DepTrans() const {
  const ProcNameList& l = Rec().Fields.Dep.Trans;
  return Names(l.pItems[side_], l.lNbItems[side_], planner_traits::kSidTransSlot);
}
// These texts, at most nine characters each, are what Appr compares with, so a test must spell
// them as listed.
std::vector<std::string> ProcPages::Apprs() const {
  const ProcApprList& l = Rec().Fields.Arr.Appr;
  std::vector<std::string> v;
  for (int32_t k = 0; l.pItems[side_] && k < l.lNbItems[side_]; ++k)
    v.emplace_back(l.pItems[side_][k].szText, strnlen(l.pItems[side_][k].szText, 9));
  return v;
}
std::vector<std::string> ProcPages::Stars() const {
  const ProcNameList& l = Rec().Fields.Arr.Star;
  return Names(l.pItems[side_], l.lNbItems[side_], planner_traits::kStarSlot);
}
std::vector<std::string> ProcPages::Vias() const {
  const ProcViaList& l = Rec().Fields.Arr.Via;
  std::vector<std::string> v;
  for (int32_t k = 0; l.pItems[side_] && k < l.lNbItems[side_]; ++k)
    v.emplace_back(l.pItems[side_][k].szName, strnlen(l.pItems[side_][k].szName, 8));
  return v;
}
std::vector<std::string> ProcPages::ArrTransList() const {
  const ProcNameList& l = Rec().Fields.Arr.Trans;
  // Arrival transitions use the same slot width as departure ones; a wrong width would shift each
  // name after the first.
  return Names(l.pItems[side_], l.lNbItems[side_], planner_traits::kSidTransSlot);
}

}  // namespace pxtest
