// Pilot-stored routes: a flight plan turned into company-route legs and
// appended to COROUTE under the route's name, the table of five routes
// owning their legs, their removal, and the tests that tell whether a
// point or an airport is used by one.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "database/core.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

namespace pt = planner_traits;

StoredRteData g_rtes;

// Element types met by the walk: the VHF navaids (SEC "D") and the NDB
// ("B") of the edition.
constexpr int32_t kFirstVhf = pt::kVor, kLastVhf = pt::kTacan, kNdb = pt::kNdb;
// Route parts (lTypeRte).
constexpr int32_t kPartSid = 0, kPartSidTrans = 1, kPartStarTrans = 3, kPartStar = 4,
                  kPartVia = 5, kPartAppr = 6;
// INDEX of a leg whose point starts a step.
constexpr int32_t kStepIndex = -10;

// The procedures chosen for the plan's main route (selection index 0; the
// alternate route's are not stored with it).
RteProcNames Procedures(const FPLN& p) {
  RteProcNames n;
  auto copy = [](char (&dst)[7], const char (&src)[7]) {
    std::memcpy(dst, src, sizeof dst);
    dst[sizeof dst - 1] = 0;
  };
  copy(n.szSid, p.szSid[0]);
  copy(n.szStar, p.szStar[0]);
  copy(n.szStarTrans, p.szStarTrans[0]);
  copy(n.szAppr, p.szAppr[0]);
  copy(n.szVia, p.szVia[0]);
  n.bModified = p.lSidModified[0] != 0 || p.lArrModified[0] != 0;
  return n;
}

template <size_t N>
void Set(char (&dst)[N], const char* src) {
  CopyText(dst, N, src ? src : "");
}
template <size_t N, size_t M>
void Copy(char (&dst)[N], const char (&src)[M]) {
  const size_t n = std::min(strnlen(src, M), N - 1);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}
template <size_t N>
bool Is(const char (&s)[N], const char* t) {
  return strnlen(s, N) == std::strlen(t) && std::strncmp(s, t, N) == 0;
}

int32_t& NbRtes() {
  int32_t& n = Rec().lNbStoredRtes;
  if (n < 0) n = 0;
  if (n > kStoredRteMax) n = kStoredRteMax;
  return n;
}

const char* Sec(int32_t type) {
  if (type == pt::kAirport || type == pt::kDest) return "A";
  if (type == pt::kWaypoint) return "E";
  if (type >= kFirstVhf && type <= kLastVhf) return "D";
  if (type == kNdb) return "B";
  return "";
}
bool IsNavaid(int32_t type) { return type >= kFirstVhf && type <= kNdb; }

// The legs of a plan as they are built.
class Encoder {
 public:
  Encoder(const FPLN& p, const RteProcNames& proc) : p_(p), proc_(proc) {
    n_ = std::clamp<int32_t>(p.lNbL, 0, pt::kListSlots);
    for (int32_t i = 0; i < n_; ++i)
      if (!p.L[i]) n_ = i;  // a walk never goes past a missing element
    // The A320 plan has no constant-Mach segment.
    incomplete_ = proc_.bModified || (!pt::kA320 && p.MachSeg.lMachSegOn != 0);
  }

  // Fills `legs` (kRteLegMax entries): their count.
  int32_t Run(BddCoRteLeg* legs) {
    legs_ = legs;
    for (int32_t i = 0; i < kRteLegMax; ++i) {
      legs_[i] = BddCoRteLeg{};
      legs_[i].lIndex = legs_[i].lCruise = -1;
    }
    int32_t i = First();
    if (i >= 0) Walk(i);
    return count_;
  }
  bool Incomplete() const { return incomplete_; }

 private:
  const EleFpln* El(int32_t i) const { return i >= 0 && i < n_ ? p_.L[i] : nullptr; }
  bool Type(int32_t i, int32_t t) const { return El(i) && El(i)->lType == t; }
  bool PassOver(int32_t i) const { return El(i) && El(i)->lType >= pt::kHold; }

  // Constraints the pilot entered, and holds wherever they stand (within a
  // procedure or an airway run too), are not kept by a stored route.
  void LookAt(const EleFpln& e) {
    if (e.lSpdCstrLarge == 1 || e.lAltCstrLarge == 1) incomplete_ = true;
    if (e.lType == pt::kHold) incomplete_ = true;
    // The A320 route keeps no step: a step start is not kept either.
    if (pt::kA320 && e.lStepFlag == 1) incomplete_ = true;
  }

  // Appends a leg, or writes it over a first leg not counted; a route that
  // needs more legs than the work area holds is cut there.
  BddCoRteLeg* Next() {
    if (firstPending_) {
      firstPending_ = false;
      const int32_t index = legs_[0].lIndex, cruise = legs_[0].lCruise;
      legs_[0] = BddCoRteLeg{};
      legs_[0].lIndex = index;
      legs_[0].lCruise = cruise;
      count_ = 1;
      return &legs_[0];
    }
    if (count_ >= kRteLegMax) {
      incomplete_ = true;
      return nullptr;
    }
    return &legs_[count_++];
  }

  void Point(BddCoRteLeg& l, const EleFpln& e, bool procLeg) {
    const bool shortText = e.szRecNavaid[0] &&
                           (IsNavaid(e.lType) || (procLeg && Is(e.szIdent, "INTCPT")));
    if (shortText) Copy(l.szFix, e.szRecNavaid);
    else Copy(l.szFix, e.szIdent);
    Copy(l.szIcaoFix, e.szIcao);
    Set(l.szSec, Sec(e.lType));
  }

  // The first leg: the element index where the walk goes on, -1 when the
  // route ends with it.
  int32_t First() {
    BddCoRteLeg& l = legs_[0];
    count_ = 1;
    l.lIndex = p_.lCostIndex;
    l.lCruise = p_.lCrzFl > 0 ? p_.lCrzFl * 100 : -1;
    Set(l.szVia, "INT");
    const BddRunway& rwy = p_.ProcRwy[0];
    if (rwy.szRwy[0]) {
      char fix[sizeof l.szFix + 4];
      std::snprintf(fix, sizeof fix, "RW%.4s", rwy.szRwy);
      Set(l.szFix, fix);
      Copy(l.szIcaoFix, rwy.szIcao);
      Set(l.szSec, "R");
      return 1;
    }
    for (int32_t i = 1; i < n_; ++i) {
      const EleFpln& e = *El(i);
      LookAt(e);
      if (e.lType == pt::kHold) {
        incomplete_ = true;
        continue;
      }
      if (e.lType == pt::kPseudo || e.lType == pt::kDisco) continue;
      const bool known = e.lType == pt::kAirport || e.lType == pt::kDest ||
                         e.lType == pt::kWaypoint || IsNavaid(e.lType);
      if (!known)
        Fmgs00DebugBreak(fmgs::kModDatabase, "StoreRte with pL[ iNoWpt ].pW->lType = %d",
                         e.lType);
      const bool arrival = e.lTypeRte >= kPartStarTrans && e.lTypeRte <= kPartAppr;
      if (e.lType == pt::kDest) {
        l.szVia[0] = 0;
        Point(l, e, false);
        return -1;
      }
      if (arrival) {
        firstPending_ = true;
        return i + 1;
      }
      // The SID's first point flown from no runway: the SID leg that names
      // the SID takes the first leg's place and brings its points back. A
      // point of its own before the SID would bring the first one twice.
      const bool departure = e.lTypeRte == kPartSid || e.lTypeRte == kPartSidTrans;
      if (departure && proc_.szSid[0]) {
        firstPending_ = true;
        return i;
      }
      if (!Type(i - 1, pt::kDisco)) Set(l.szVia, "DIR");
      Point(l, e, false);
      return i + 1;
    }
    l.szVia[0] = 0;  // nothing between the ends
    return -1;
  }

  void Walk(int32_t i) {
    bool afterHold = false;
    while (i < n_) {
      const EleFpln& e = *El(i);
      LookAt(e);
      if (e.lType >= pt::kHold) {
        if (e.lType == pt::kHold) {
          incomplete_ = true;
          afterHold = true;
        }
        ++i;
        continue;
      }
      if (afterHold) {
        afterHold = false;
        incomplete_ = true;
        ++i;
        continue;
      }
      if (e.lTypeRte == kPartSid && !proc_.szSid[0]) {
        ++i;
        continue;
      }
      if (Type(i - 1, pt::kDisco) && e.lType == pt::kWaypoint && e.szIdent[0] == 'X' &&
          Is(e.szIcao, "xx")) {
        incomplete_ = true;
        for (++i; PassOver(i); ++i) LookAt(*El(i));
        continue;
      }
      if (e.lType == pt::kDest || Type(i - 1, pt::kDest)) break;
      if (e.lTypeRte == kPartSid || e.lTypeRte == kPartSidTrans) {
        i = SidLeg(i);
      } else if (e.lTypeRte >= kPartStarTrans && e.lTypeRte <= kPartAppr) {
        JoinArrival(i);
        Arrival();
        return;
      } else {
        i = EnRouteLeg(i);
      }
    }
  }

  int32_t SidLeg(int32_t i) {
    int32_t j = i;
    while (El(j + 1) && (El(j + 1)->lTypeRte == kPartSid || PassOver(j + 1))) LookAt(*El(++j));
    int32_t at = j;
    while (at > i && PassOver(at)) --at;
    if (BddCoRteLeg* l = Next()) {
      Set(l->szVia, "SID");
      Set(l->szAwy, proc_.szSid);
      Point(*l, *El(at), true);
    }
    return j + 1;
  }

  int32_t EnRouteLeg(int32_t i) {
    const EleFpln* prev = El(i - 1);
    BddCoRteLeg leg{};
    leg.lIndex = leg.lCruise = -1;
    int32_t j = i;
    // After the SID's last point the route goes on by a direct leg,
    // whatever leg text that point carries: an "INT" leg there would load
    // back as a discontinuity the plan never had. Departure points passed
    // for want of a SID name leave the route broken there, as it is.
    const bool afterSid = prev && prev->lTypeRte == kPartSid;
    if (!prev || prev->lType == pt::kDisco || (afterSid && !proc_.szSid[0])) {
      Set(leg.szVia, "INT");
    } else if (afterSid || prev->lType == pt::kPseudo || !prev->szAirway[0]) {
      Set(leg.szVia, "DIR");
    } else {
      Set(leg.szVia, "AWY");
      Copy(leg.szAwy, prev->szAirway);
      int32_t lastId = prev->lId;
      auto sameAwy = [&](const EleFpln& x) {
        return strnlen(x.szAirway, sizeof x.szAirway) == strnlen(prev->szAirway, sizeof x.szAirway) &&
               std::strncmp(x.szAirway, prev->szAirway, sizeof x.szAirway) == 0;
      };
      // Points inserted into the airway break the run of element ids.
      auto meet = [&](const EleFpln& x) {
        if (x.lType >= pt::kHold) return;
        if (x.lId != lastId + 1) incomplete_ = true;
        lastId = x.lId;
      };
      meet(*El(j));
      while (El(j + 1) && (sameAwy(*El(j)) || PassOver(j))) {
        LookAt(*El(++j));
        meet(*El(j));
      }
    }
    const EleFpln& at = *El(j);
    if (BddCoRteLeg* l = Next()) {
      const int32_t index = l->lIndex, cruise = l->lCruise;
      *l = leg;
      if (l == &legs_[0]) l->lIndex = index, l->lCruise = cruise;
      Point(*l, at, false);
      const bool shortText = IsNavaid(at.lType) && at.szRecNavaid[0];
      if (!pt::kA320 && at.lStepFlag != 0 && !shortText) Step(*l, at);
    }
    return j + 1;
  }

  void Step(BddCoRteLeg& l, const EleFpln& at) {
    const StepList& s = p_.Steps;
    const int32_t count = std::clamp<int32_t>(s.lStepCount, 0, 4);
    for (int32_t k = s.lOptStepFirst == 1 ? 1 : 0; k < count; ++k) {
      const StepAlt& st = s.Step[k];
      if (strnlen(st.szIdent, sizeof st.szIdent) == strnlen(at.szIdent, sizeof at.szIdent) &&
          std::strncmp(st.szIdent, at.szIdent, sizeof st.szIdent) == 0) {
        l.lIndex = kStepIndex;
        l.lCruise = st.lAlt;
        return;
      }
    }
  }

  // One arrival leg group: the next run of `part` from *pos, its point the
  // run's last element below the pass-over types (none when the part is
  // absent).
  void ArrivalLeg(int32_t* pos, int32_t part, const char* via, const char* awy,
                  const char* trans, bool point) {
    int32_t i = *pos;
    while (i < n_ && El(i)->lTypeRte != part) ++i;
    int32_t last = -1;
    while (i < n_ && (El(i)->lTypeRte == part || PassOver(i))) {
      LookAt(*El(i));
      if (!PassOver(i)) last = i;
      ++i;
    }
    if (last >= 0) *pos = i;
    BddCoRteLeg* l = Next();
    if (!l) return;
    Set(l->szVia, via);
    Set(l->szAwy, awy);
    Set(l->szTrans, trans);
    if (point && last >= 0) Point(*l, *El(last), true);
  }

  // A STAR joined by the route (no discontinuity before its first point):
  // a direct leg to that point, unless the last leg ends there, so that the
  // STAR loads back joined, as a company route that names its entry point
  // does. Without it the STAR would load after a break.
  void JoinArrival(int32_t i) {
    const EleFpln& e = *El(i);
    if (e.lTypeRte != kPartStar || !El(i - 1) || Type(i - 1, pt::kDisco) || !Sec(e.lType)[0]) return;
    // Only at the STAR's first point: the walk starts further in when the
    // plan's first point was the STAR's own, and a leg to the point it
    // starts at would load back as a point flown before the STAR.
    for (int32_t k = i - 1; k >= 1; --k) {
      const EleFpln* b = El(k);
      if (b && b->lType != pt::kDisco && b->lTypeRte >= kPartStarTrans && b->lTypeRte <= kPartAppr)
        return;
    }
    if (count_ > 0 && !firstPending_) {
      BddCoRteLeg here{};
      Point(here, e, false);
      if (Is(legs_[count_ - 1].szFix, here.szFix)) return;
    }
    if (BddCoRteLeg* l = Next()) {
      Set(l->szVia, "DIR");
      Point(*l, e, false);
    }
  }

  void Arrival() {
    int32_t pos = 0;
    if (proc_.szStar[0] && proc_.szStarTrans[0])
      ArrivalLeg(&pos, kPartStarTrans, "SRT", proc_.szStar, proc_.szStarTrans, true);
    if (proc_.szStar[0]) ArrivalLeg(&pos, kPartStar, "STR", proc_.szStar, "", true);
    if (proc_.szAppr[0] && proc_.szVia[0])
      ArrivalLeg(&pos, kPartVia, "APT", proc_.szAppr, proc_.szVia, true);
    if (proc_.szAppr[0]) {
      if (BddCoRteLeg* l = Next()) {
        Set(l->szVia, "APP");
        Set(l->szAwy, proc_.szAppr);
      }
    }
  }

  const FPLN& p_;
  RteProcNames proc_;
  int32_t n_ = 0;
  BddCoRteLeg* legs_ = nullptr;
  int32_t count_ = 0;
  bool incomplete_ = false;
  bool firstPending_ = false;
};

// A route name either plan uses as its CO RTE or ALTN CO RTE.
bool NameInUse(const char* name) {
  const SPlanner* p = Ctx().planner;
  if (!p) return false;
  for (const FPLN* f : {&p->PrimaryFPLN, &p->SecondaryFPLN})
    for (const char* n : {f->szCoRte, f->szAltnCoRte})
      if (strnlen(n, 11) == strnlen(name, 11) && std::strncmp(n, name, 11) == 0 && name[0])
        return true;
  return false;
}

// Set while the routes are dropped after a swap: their n-uplets were in the
// other database, and rows of that name here are company routes.
bool g_keepRows = false;

void FreeLegs(StoredRte& r) {
  delete[] r.pLegs;
  r.pLegs = nullptr;
  r.lNbLegs = r.lLegBytes = 0;
}

// Removes route k (1-based): its n-uplets blanked, its legs freed.
void Remove(int32_t k) {
  int32_t& n = NbRtes();
  StoredRte& r = g_rtes.Rte[k - 1];
  if (!g_keepRows) BlankCoRteTuples(r.szName);
  FreeLegs(r);
  for (int32_t i = k - 1; i + 1 < n; ++i) g_rtes.Rte[i] = g_rtes.Rte[i + 1];
  --n;
  g_rtes.Rte[n] = StoredRte{};
}

// The name of a new route: the NEW ROUTE name when entered, else the first
// free "SRTE%d" (5 when all are taken). A name entered that a route stored
// since bears (the other MCDU's, entered alike) is not taken twice: two
// routes of one name would load as one and go together.
void NewName(char (&name)[11], int32_t side) {
  const DataField& f = Rec().dfRte[2 * kRteNewNameField + side];
  if (f.lState == FIELD_VALUE && f.pValue) {
    CopyText(name, sizeof name, static_cast<const char*>(f.pValue));
    bool taken = false;
    for (int32_t i = 0; i < NbRtes(); ++i)
      if (Is(g_rtes.Rte[i].szName, name)) taken = true;
    if (!taken) return;
  }
  for (int32_t k = 1; k <= kStoredRteMax; ++k) {
    std::snprintf(name, sizeof name, "SRTE%c", static_cast<char>('0' + k));
    bool taken = false;
    for (int32_t i = 0; i < NbRtes(); ++i)
      if (Is(g_rtes.Rte[i].szName, name)) taken = true;
    if (!taken) return;
  }
}

}  // namespace

StoredRteData& StoredRtes() { return g_rtes; }

int32_t EncodePlan(const FPLN& plan, const RteProcNames& proc, BddCoRteLeg* legs,
                   bool* incomplete) {
  Encoder enc(plan, proc);
  const int32_t n = enc.Run(legs);
  if (incomplete) *incomplete = enc.Incomplete();
  return n;
}

void ClearStoredRtes() {
  for (StoredRte& r : g_rtes.Rte) FreeLegs(r);
  g_rtes = StoredRteData{};
}

int32_t StoreRte(int32_t lPlan) {
  SDatabase& db = Rec();
  const SPlanner* planner = Ctx().planner;
  if ((lPlan != 1 && lPlan != 2) || !planner) return DB_LIST_FULL;
  const int32_t n = NbRtes();
  if (n >= kStoredRteMax) return DB_LIST_FULL;
  const int32_t s = Side();
  const FPLN& plan = lPlan == 1 ? planner->PrimaryFPLN : planner->SecondaryFPLN;

  StoredRte r{};
  NewName(r.szName, s);
  Copy(r.szFrom, plan.szFrom);
  Copy(r.szFromIcao, plan.szFromIcao);
  Copy(r.szTo, plan.szTo);
  Copy(r.szToIcao, plan.szToIcao);
  std::unique_ptr<BddCoRteLeg[]> work(new (std::nothrow) BddCoRteLeg[kRteLegMax]);
  if (!work) return DB_LIST_FULL;
  bool incomplete = false;
  const int32_t count = EncodePlan(plan, Procedures(plan), work.get(), &incomplete);
  r.pLegs = new (std::nothrow) BddCoRteLeg[count];
  if (!r.pLegs) return DB_LIST_FULL;
  std::copy(work.get(), work.get() + count, r.pLegs);
  r.lNbLegs = count;
  r.lLegBytes = count * static_cast<int32_t>(sizeof(BddCoRteLeg));

  if (AddRteTuples(r.szName, r.szFrom, r.szFromIcao, r.szTo, r.szToIcao, r.pLegs, count) !=
      DB_OK) {
    // What was appended goes as a removed route's n-uplets do.
    BlankCoRteTuples(r.szName);
    FreeLegs(r);
    return DB_LIST_FULL;
  }
  g_rtes.Rte[n] = r;
  // The entered name is used once: a second store names its own route.
  DataField& name = db.dfRte[2 * kRteNewNameField + s];
  if (name.lState == FIELD_VALUE) name.lState = FIELD_BRACKETS;
  db.lNbStoredRtes = n + 1;
  db.lRteIdx[s] = n + 1;
  db.lPilotData = 1;
  return incomplete ? kRteIncomplete : DB_OK;
}

int32_t RemoveStoredRte(int32_t k) {
  if (k < 1 || k > NbRtes()) return FIELD_NOT_ALLOWED;
  if (NameInUse(g_rtes.Rte[k - 1].szName)) return FIELD_ELEMENT_RETAINED;
  Remove(k);
  SDatabase& db = Rec();
  const int32_t s = Side();
  if (db.lRteIdx[s] > NbRtes()) db.lRteIdx[s] = NbRtes();
  if (NoPilotData()) db.lPilotData = 0;
  return FIELD_REDRAW;
}

int32_t DelStoredRtes() {
  SDatabase& db = Rec();
  const int32_t s = Side();
  db.lRteIdx[s] = 1;
  int32_t i = 1;
  while (i <= NbRtes()) {
    if (NameInUse(g_rtes.Rte[i - 1].szName)) ++i;
    else Remove(i);
  }
  if (db.lRteIdx[s] > NbRtes()) db.lRteIdx[s] = NbRtes();
  if (NbRtes() == 0) {
    if (NoPilotData()) db.lPilotData = 0;
    return DB_OK;
  }
  db.lRteIdx[s] = 1;
  return DB_IN_USE_KEPT;
}

int32_t IsWptInStoredRte(const char* szIdent, const char* szIcao) {
  if (!szIdent || !szIcao) return 0;
  for (int32_t i = 0; i < NbRtes(); ++i) {
    const StoredRte& r = g_rtes.Rte[i];
    for (int32_t k = 0; k < r.lNbLegs && r.pLegs; ++k)
      if (Is(r.pLegs[k].szFix, szIdent) && Is(r.pLegs[k].szIcaoFix, szIcao)) return 1;
  }
  return 0;
}

int32_t IsAptInStoredRte(const char* szIdent, const char* szIcao) {
  if (!szIdent || !szIcao) return 0;
  char apt[5];
  CopyText(apt, sizeof apt, szIdent);  // the airport of a runway ident
  for (int32_t i = 0; i < NbRtes(); ++i) {
    const StoredRte& r = g_rtes.Rte[i];
    if ((Is(r.szFrom, apt) && Is(r.szFromIcao, szIcao)) ||
        (Is(r.szTo, apt) && Is(r.szToIcao, szIcao)))
      return 1;
  }
  return 0;
}

int32_t ReAddStoredRtes() {
  SDatabase& db = Rec();
  for (int32_t k = 0; k < NbRtes(); ++k) {
    StoredRte& r = g_rtes.Rte[k];
    if (AddRteTuples(r.szName, r.szFrom, r.szFromIcao, r.szTo, r.szToIcao, r.pLegs,
                     r.pLegs ? r.lNbLegs : 0) != DB_OK) {
      BlankCoRteTuples(r.szName);  // what the failed append added
      for (int32_t i = k; i < kStoredRteMax; ++i) {
        FreeLegs(g_rtes.Rte[i]);
        g_rtes.Rte[i] = StoredRte{};
      }
      NbRtes() = k;
      for (int32_t& idx : db.lRteIdx) idx = std::min(idx, k);
      if (NoPilotData()) db.lPilotData = 0;
      return DB_LIST_FULL;
    }
  }
  return DB_OK;
}

int32_t DelStoredRtesKeepRows() {
  g_keepRows = true;
  const int32_t r = DelStoredRtes();
  g_keepRows = false;
  return r;
}

}  // namespace database
