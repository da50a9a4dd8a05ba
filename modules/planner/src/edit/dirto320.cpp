// A320 DIR TO and the airway entry. DIR TO flies from the aircraft's turning
// point "T-P" to an element of the primary plan, to the former FROM
// waypoint, or to a DATABASE item the calling MCDU side chose; VIA and GO TO
// of LAT REV (and SEC LAT REV) insert the fixes of an airway after the
// revised element, resolving each fix in DATABASE from its kind letter.
//
// A fix DATABASE cannot place is left out after its news line: a made-up
// position at 0N 0E would be drawn and flown toward. A failed insertion in
// DIR TO ends it with the deletions made.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/a320.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/revisions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

using a320::At;
using a320::Count;

constexpr int32_t kNewsInsertFailed = 1037;
constexpr int32_t kNewsFixNotFound = 3001;
constexpr int32_t kNewsRunwayInAirway = 3003;
constexpr int32_t kNewsAirportNotFound = 3004;
constexpr int32_t kNewsNavaidNotFound = 3005;
constexpr size_t kViaGoToMax = 5;

void News(int32_t lCode, const char* szFormat, const char* szName) {
  char sz[96];
  std::snprintf(sz, sizeof sz, szFormat, szName);
  if (Ctx().links.News) Ctx().links.News(lCode, sz);
}

// The A320 element type of a DATABASE class.
int32_t TypeOfClass(int32_t lClass) {
  switch (lClass) {
    case 6: return 4;
    case 7: return 5;
    case 8: return 6;
    case 9: return 7;
    case 10: return 9;
    case 15: return 8;
    case 105: return 1;
    default: return pt::kWaypoint;
  }
}

// A text of a fixed field, terminated.
template <size_t N>
void TextOf(char (&out)[N], const char* src, size_t n) {
  std::memset(out, 0, N);
  std::memcpy(out, src, strnlen(src, n < N - 1 ? n : N - 1));
}

bool SameText(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

// The present state from MODELAV into a new element: altitude, speed, fuel
// on board, the time now and the wind.
void PutPresentState(EleFpln& e) {
  if (const SModelAv* m = Ctx().pModelAv) {
    e.dPredAlt = m->dAltitude;
    e.dPredSpd = m->dCas;
    e.dEfob = m->dFob;
    e.lWindDir = static_cast<int32_t>(std::lround(std::isfinite(m->dWindDir) ? m->dWindDir : 0.0));
    e.lWindSpd = static_cast<int32_t>(std::lround(std::isfinite(m->dWindSpd) ? m->dWindSpd : 0.0));
  }
  e.dPredTime = NowMinutes();
}

// The FROM element as DIR TO keeps it while "T-P" takes its place.
struct FromCopy {
  int32_t lType = pt::kWaypoint;
  char szIdent[sizeof(EleFpln::szIdent)] = {};
  char szIcao[sizeof(EleFpln::szIcao)] = {};
  double dLat = 0.0, dLong = 0.0, dMagVar = 0.0;
  double dAlt = 0.0, dSpd = 0.0, dEfob = 0.0, dTime = 0.0;
  int32_t lWindDir = 0, lWindSpd = 0;
};

FromCopy CopyFrom(const EleFpln& f) {
  FromCopy c;
  // The origin flown to again is an airport of the route: an origin element
  // past "T-P" would stand mid-route where nothing may clear it.
  c.lType = f.lType == pt::kOrigin ? pt::kAirport : f.lType;
  std::memcpy(c.szIdent, f.szIdent, sizeof c.szIdent);
  std::memcpy(c.szIcao, f.szIcao, sizeof c.szIcao);
  c.dLat = f.dLat;
  c.dLong = f.dLong;
  c.dMagVar = f.dMagVar;
  EleFpln now{};
  PutPresentState(now);
  c.dAlt = now.dPredAlt;
  c.dSpd = now.dPredSpd;
  c.dEfob = now.dEfob;
  c.dTime = now.dPredTime;
  c.lWindDir = f.lWindDir;
  c.lWindSpd = f.lWindSpd;
  return c;
}

bool Delete(FPLN& p, int32_t i) { return DelEleFpln(&p.lNbL, p.L, i) == 0; }

// A discontinuity at i with the position, course and leg distance of e.
bool DiscoAfter(FPLN& p, int32_t i, const EleFpln& e) {
  const double lat = e.dLat, lng = e.dLong, var = e.dMagVar, crs = e.dLegCrs, dist = e.dLegDist;
  const int32_t rte = e.lTypeRte;
  if (InsEleFpln(&p.lNbL, p.L, pt::kDisco, i) != 0) return false;
  EleFpln& d = *p.L[i];
  d.dLat = lat;
  d.dLong = lng;
  d.dMagVar = var;
  d.dLegCrs = crs;
  d.dLegDist = dist;
  d.lTypeRte = rte;
  return true;
}

// DIR TO a DATABASE item not in the plan: at 1, a discontinuity after it.
// False when an insertion failed (silently: the deletions made stay).
bool DirToNewItem(FPLN& p, const BddWptEntry& w, int32_t lType) {
  if (const EleFpln* e1 = At(p, 1); e1 && e1->lType == pt::kHold) {
    if (!Delete(p, 1) || !Delete(p, 1)) return false;
  }
  if (InsEleFpln(&p.lNbL, p.L, lType, 1) != 0) return false;
  EleFpln& e = *p.L[1];
  TextOf(e.szIdent, w.szIdent, sizeof w.szIdent);
  TextOf(e.szIcao, w.szIcao, sizeof w.szIcao);
  e.dLat = w.dLat;
  e.dLong = w.dLong;
  e.dMagVar = w.dMagVar;
  e.lLegKind = 2;
  e.lTypeRte = 2;
  PutPresentState(e);
  LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
  const EleFpln* e2 = At(p, 2);
  if (!e2 || e2->lType != pt::kDisco) return DiscoAfter(p, 2, *p.L[1]);
  return true;
}

// The element of type lType with the item's ident and ICAO code, from 1 up
// to the destination; -1 none.
int32_t FindItem(const FPLN& p, const BddWptEntry& w, int32_t lType) {
  for (int32_t i = 1; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if (!e) break;
    // a fix of the same name and code elsewhere (one of a duplicate name) is another fix
    // an airport that is the destination is the destination
    const bool bType = e->lType == lType || (lType == pt::kAirport && e->lType == pt::kDest);
    if (bType && SameText(e->szIdent, sizeof e->szIdent, w.szIdent, sizeof w.szIdent) &&
        SameText(e->szIcao, sizeof e->szIcao, w.szIcao, sizeof w.szIcao) &&
        planner::SamePlace(e->dLat, e->dLong, w.dLat, w.dLong))
      return i;
    if (e->lType == pt::kDest) break;
  }
  return -1;
}

// ---- the airway's fixes ----

int32_t FindFix(const char* szIdent, size_t n, const BddAirwayLeg* pLegs, int32_t lCount) {
  for (int32_t k = 0; k < lCount; ++k)
    if (SameText(pLegs[k].szFix, sizeof pLegs[k].szFix, szIdent, n)) return k;
  return -1;
}

double MagVarAt(double dLat, double dLong) {
  const SCompute* k = Ctx().pCompute;
  return k && k->CalcMagVar ? k->CalcMagVar(dLat, dLong) : 0.0;
}

// The position (and element type) of an airway fix by its kind letter,
// looked up near (refLat, refLong); false, after its news line, when
// DATABASE cannot place it.
bool PlaceFix(EleFpln& e, const BddAirwayLeg& g, double refLat, double refLong) {
  SDatabase* db = Ctx().pDatabase;
  char ident[sizeof g.szFix + 1];
  char icao[sizeof g.szIcao + 1];
  TextOf(ident, g.szFix, sizeof g.szFix);
  TextOf(icao, g.szIcao, sizeof g.szIcao);
  auto anyNavaid = [&]() {
    BddNavaidPos n{};
    if (!db || !db->GetNavaidNear || db->GetNavaidNear(ident, icao, refLat, refLong, &n) != 0) return false;
    e.dLat = n.dLat;
    e.dLong = n.dLong;
    e.dMagVar = n.dMagVar;
    e.lType = TypeOfClass(n.lClass);
    return true;
  };
  switch (g.szWptCode[0]) {
    case 'A': {
      BddAirport a{};
      if (db && db->GetAptNear && db->GetAptNear(ident, icao, refLat, refLong, &a) == 0) {
        e.dLat = a.dLat;
        e.dLong = a.dLong;
        e.dMagVar = MagVarAt(a.dLat, a.dLong);
        return true;
      }
      News(kNewsAirportNotFound, "(uGestPln#1) Airport <%s> not found.\n", ident);
      return false;
    }
    case 'G':
      News(kNewsRunwayInAirway, "(uGestPln#1) Runway '%s' used in Airway!.\n", ident);
      return false;
    case 'N': {
      BddNdbNavaid n{};
      if (db && db->SelNdbIdent && db->SelNdbIdent(ident, icao, &n) == 0) {
        e.dLat = n.dLat;
        e.dLong = n.dLong;
        e.dMagVar = n.lMagVar;
        e.lType = TypeOfClass(n.lClass);
        return true;
      }
      if (anyNavaid()) return true;
      News(kNewsNavaidNotFound, "(uGestPln#1) Navaid <%s> not found.\n", ident);
      return false;
    }
    case 'V': {
      BddNavaid v{};
      int32_t lTuple = -1;
      if (db && db->SelVorIdent && db->SelVorIdent(ident, icao, &v, &lTuple) == 0) {
        e.dLat = v.dLat;
        e.dLong = v.dLong;
        e.dMagVar = v.lMagVar;
        e.lType = TypeOfClass(v.lClass);
        return true;
      }
      if (anyNavaid()) return true;
      News(kNewsNavaidNotFound, "(uGestPln#1) Navaid <%s> not found.\n", ident);
      return false;
    }
    default: {
      BddMapPoint w{};
      if (db && db->GetWptNear && db->GetWptNear(ident, icao, "", refLat, refLong, &w) == 0) {
        e.dLat = w.dLat;
        e.dLong = w.dLong;
        e.dMagVar = MagVarAt(w.dLat, w.dLong);
        return true;
      }
      News(kNewsFixNotFound, "(uGestPln#1) Fix <%s> not found. Searching it as NavAid...\n", ident);
      if (anyNavaid()) return true;
      News(kNewsNavaidNotFound, "(uGestPln#2) Navaid <%s> not found.\n", ident);
      return false;
    }
  }
}

// ---- VIA and GO TO ----

int32_t Via(char* szVia, size_t n, int32_t lOp, void* pValue) {
  if (lOp == FIELD_OP_COMMIT) return FIELD_REDRAW;
  if (lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, 3).Text(sz)) return FIELD_FORMAT_ERROR;
  if (std::strlen(sz) > kViaGoToMax) return FIELD_OUT_OF_RANGE;
  CopyField(szVia, n, sz);
  return FIELD_CHECK_PASSED;
}

// The GO TO fix of an airway after element i of plan t (the secondary, or
// the temporary plan of a primary revision).
int32_t GoTo(bool bSec, int32_t lOp, void* pValue) {
  Context& c = Ctx();
  if (lOp == FIELD_OP_COMMIT) return FIELD_REDRAW;
  if (lOp != FIELD_OP_CHECK || !c.pRec) return FIELD_NOT_ALLOWED;
  SPlanner& rec = *c.pRec;
  PlannerFieldValues& v = rec.Fields.Values;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, 3).Text(sz)) return FIELD_FORMAT_ERROR;
  if (std::strlen(sz) > kViaGoToMax) return FIELD_OUT_OF_RANGE;
  char* szGoTo = bSec ? v.SecLatRevGoTo : v.LatRevGoTo;
  const char* szVia = bSec ? v.SecLatRevVia : v.LatRevVia;
  CopyField(szGoTo, sizeof v.LatRevGoTo, sz);

  FPLN& src = bSec ? rec.SecondaryFPLN : rec.PrimaryFPLN;
  const EleFpln* revised = At(src, rec.lRevWpt);
  if (!revised) return FIELD_NOT_ALLOWED;
  AirwayLegs legs = FetchAirwayLegs(szVia);
  if (legs.lResult == FIELD_NO_MEMORY) return FIELD_NO_MEMORY;
  if (legs.n <= 0) return FIELD_NOT_IN_DATABASE;
  if (FindFix(revised->szIdent, sizeof revised->szIdent, legs.a.get(), legs.n) < 0 ||
      FindFix(sz, sizeof sz, legs.a.get(), legs.n) < 0) {
    // A fix of the database by its ident alone (a null ICAO code: an empty
    // one would be compared as text and match nothing) is off the airway;
    // anything else is unknown.
    SDatabase* db = c.pDatabase;
    BddMapPoint w{};
    BddNavaidPos n{};
    const double lat = revised->dLat, lng = revised->dLong;
    if (db && db->GetWptNear && db->GetWptNear(sz, nullptr, "", lat, lng, &w) == 0)
      return FIELD_AWY_WPT_MISMATCH;
    if (db && db->GetNavaidNear && db->GetNavaidNear(sz, nullptr, lat, lng, &n) == 0)
      return FIELD_AWY_WPT_MISMATCH;
    return FIELD_NOT_IN_DATABASE;
  }
  FPLN* pTarget = &rec.SecondaryFPLN;
  int32_t i = rec.lRevWpt;
  if (!bSec) {
    SMcdu* m = BoundMcdu(CallSide());
    if (!m || m->lCurFpln != 2) CreateTmpyFpln();
    pTarget = &rec.TmpyFPLN;
    // without the pseudo waypoints, step elements and intercept of the primary
    i = TmpyIndexOfPrimary(src, rec.lRevWpt);
  }
  FPLN& t = *pTarget;
  if (!At(t, i)) return FIELD_NOT_ALLOWED;
  // the GO TO fix already in the plan after the element: the airway joins it
  bool bJoined = false;
  for (int32_t k = i + 1; k < Count(t); ++k) {
    const EleFpln* e = t.L[k];
    if (!e || e->lType == pt::kDest) break;
    if (SameText(e->szIdent, sizeof e->szIdent, sz, sizeof sz)) {
      for (int32_t j = k - 1; j > i; --j) Delete(t, j);
      bJoined = true;
      break;
    }
  }
  const int32_t last = InsAirwayLegs320(szVia, sz, &t, i, legs.a.get(), legs.n);
  if (bJoined) {
    // the walk brought the exit fix once more: the one in the plan stays,
    // with its constraints, and the airway leads into it
    const EleFpln* dup = At(t, last);
    const EleFpln* kept = At(t, last + 1);
    if (last > i && dup && kept && SameText(dup->szIdent, sizeof dup->szIdent, kept->szIdent, sizeof kept->szIdent) &&
        Delete(t, last)) {
      char szName[sizeof dup->szAirway] = {};
      CopyField(szName, szVia);
      LinkEleFpln(&t.lNbL, t.L, 6, last, szName);
    }
  } else {
    const EleFpln* after = At(t, last + 1);
    if (last > i && after && after->lType != pt::kDisco) DiscoAfter(t, last + 1, *t.L[last]);
  }
  std::memset(t.szCoRte, 0, sizeof t.szCoRte);
  return FIELD_CHECK_PASSED;
}

}  // namespace
}  // namespace planner

using planner::Ctx;
using planner::a320::At;
using planner::a320::Count;

void DirToClearSteps(int32_t n) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec) return;
  FPLN& p = rec->PrimaryFPLN;
  for (int32_t k = 1; k < n && Count(p) > 1; ++k) {
    DelStep(&p, 1);
    if (!Delete(p, 1)) break;
  }
  // the leg from "T-P" is the DIR TO leg
  LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
}

void DirToWpt(int32_t lTarget) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  int32_t T = lTarget;
  // a target outside the plan changes nothing
  if (T < -1 || Count(p) < 1 || !p.L[0] || (T > 0 && !At(p, T))) return;
  const BddWptEntry* w = nullptr;
  if (T == -1) {
    const int32_t lSide = CallSide();
    if (!c.pDatabase) return;
    w = &c.pDatabase->WptEntry[lSide];
    // an entry without an ident names no point to fly to: nothing changes
    if (!(static_cast<unsigned char>(w->szIdent[0]) > ' ')) return;
  }
  // the FROM copy is taken whatever the target: a removed intercept can
  // turn a target of 1 into the former FROM waypoint
  const FromCopy from = CopyFrom(*p.L[0]);

  if (!Delete(p, 0)) return;
  InsTPFpln(&p);
  if (p.lOffsetActive) {
    p.lOffsetActive = 0;
    p.dOffsetNm = 0.0;
    PostMessage(MCDU_MSG_DELETING_OFFSET, kMsgWhite);
  }
  if (c.pSteerer && c.pSteerer->Services.ResetHoldGuidance) c.pSteerer->Services.ResetHoldGuidance();
  int32_t lIntcpt = -1;
  for (int32_t i = 1; i < Count(p) && lIntcpt < 0; ++i)
    if (p.L[i] && p.L[i]->lType == pt::kIntercept) lIntcpt = i;
  if (DelIntcptWpt(&p) && T > 0 && lIntcpt >= 0 && lIntcpt <= T) --T;

  if (T == 0) {
    if (InsEleFpln(&p.lNbL, p.L, from.lType, 1) != 0) {
      if (c.links.News) c.links.News(kNewsInsertFailed, "(DirToWpt)Error while inserting Wpt in Fpln.\n");
      return;
    }
    EleFpln& e = *p.L[1];
    std::memcpy(e.szIdent, from.szIdent, sizeof e.szIdent);
    e.szIdent[sizeof e.szIdent - 1] = '\0';
    std::memcpy(e.szIcao, from.szIcao, sizeof e.szIcao);
    e.lLegKind = 2;
    e.lTypeRte = 2;
    e.dLat = from.dLat;
    e.dLong = from.dLong;
    e.dMagVar = from.dMagVar;
    e.dPredAlt = from.dAlt;
    e.dPredSpd = from.dSpd;
    e.dEfob = from.dEfob;
    e.dPredTime = from.dTime;
    e.lWindDir = from.lWindDir;
    e.lWindSpd = from.lWindSpd;
    LinkEleFpln(&p.lNbL, p.L, 6, 1, "");
  } else if (T == -1) {
    const int32_t lType = TypeOfClass(w->lClass);
    const int32_t n = FindItem(p, *w, lType);
    if (n >= 1) {
      DirToClearSteps(n);
    } else if (!DirToNewItem(p, *w, lType)) {
      return;
    }
  } else {
    DirToClearSteps(T);
  }
  ForceNouvellesPreds(0);
  if (c.pSteerer && c.pSteerer->Services.FMADirToAction) c.pSteerer->Services.FMADirToAction(0);
  if (c.pRadioNav && c.pRadioNav->RadNavFplnChanged) c.pRadioNav->RadNavFplnChanged();
}

int32_t InsAirwayLegs320(const char* szAirway, const char* szExit, FPLN* pPlan, int32_t a,
                         const BddAirwayLeg* pLegs, int32_t lCount) {
  using namespace planner;
  if (!pPlan || !pLegs || lCount < 1 || !At(*pPlan, a)) return a;
  FPLN& p = *pPlan;
  const EleFpln& entry = *p.L[a];
  // an entry not on the airway: walked from its first fix
  int32_t b = FindFix(entry.szIdent, sizeof entry.szIdent, pLegs, lCount);
  if (b < 0) b = 0;
  // an exit not on the airway: the walk ends at its last fix
  int32_t e = szExit ? FindFix(szExit, std::strlen(szExit), pLegs, lCount) : -1;
  if (e < 0) e = lCount - 1;
  if (e == b) return a;
  const int32_t d = b < e ? 1 : -1;
  const int32_t lTypeRte = entry.lTypeRte > 8 ? 11 : 2;
  char szName[sizeof entry.szAirway] = {};
  if (szAirway) CopyField(szName, szAirway);
  int32_t last = a;
  for (int32_t k = b + d;; k += d) {
    const BddAirwayLeg& g = pLegs[k];
    const double refLat = p.L[last]->dLat, refLong = p.L[last]->dLong;
    if (InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, last + 1) != 0) return last;
    EleFpln& f = *p.L[last + 1];
    TextOf(f.szIdent, g.szFix, sizeof g.szFix);
    TextOf(f.szIcao, g.szIcao, sizeof g.szIcao);
    f.lTypeRte = lTypeRte;
    if (PlaceFix(f, g, refLat, refLong)) {
      ++last;
      LinkEleFpln(&p.lNbL, p.L, 6, last, szName);
      // the airway is interrupted after this fix
      if (k != e && g.szWptCode[1] == 'E') {
        if (!DiscoAfter(p, last + 1, *p.L[last])) return last;
        ++last;
      }
    } else {
      Delete(p, last + 1);
    }
    if (k == e) break;
  }
  return last;
}

int32_t OnLatRevVia(int32_t lOp, void* v) {
  PlannerFieldValues& f = planner::Record().Fields.Values;
  return planner::Via(f.LatRevVia, sizeof f.LatRevVia, lOp, v);
}
int32_t OnSecLatRevVia(int32_t lOp, void* v) {
  PlannerFieldValues& f = planner::Record().Fields.Values;
  return planner::Via(f.SecLatRevVia, sizeof f.SecLatRevVia, lOp, v);
}
int32_t OnLatRevGoTo(int32_t lOp, void* v) { return planner::GoTo(false, lOp, v); }
int32_t OnSecLatRevGoTo(int32_t lOp, void* v) { return planner::GoTo(true, lOp, v); }
