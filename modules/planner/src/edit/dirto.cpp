// DIR TO of the primary plan: the turning point "T-P" at the aircraft, the
// target after it in the four DIR TO types, the abeam points that DIR TO
// with ABEAM PTS leaves for the waypoints it skips, and the RADIAL IN and
// RADIAL OUT fields of the DIR TO page.
//
// DIR TO works on the primary plan directly. A creation that fails ends the
// revision with its 1037 line, the plan left as far as it got ("T-P" in place).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/revisions.h"

namespace pt = planner_traits;
namespace pl = planner_layout;

namespace planner {
namespace {

enum DirToType : int32_t { kDirTo = 0, kDirToAbeam = 1, kRadialIn = 2, kRadialOut = 3 };

constexpr int32_t kClassAbeam = 16;        // an abeam point chosen from the plan
constexpr double kRadialEndNm = 380.0;     // the end of a DIR TO radial
constexpr char kDegree = '\x17';           // the MCDU's degree character
constexpr int32_t kLegAbeam = 30;          // the leg flown to an abeam point

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

bool TextIs(const char* field, size_t n, const char* s) {
  return std::strncmp(field, s, n) == 0 && (std::strlen(s) >= n || field[std::strlen(s)] == '\0');
}

// A text into its field: cut to the field, terminated, the rest zero.
void SetText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

bool AltitudeLeg(int32_t lKind) {
  return lKind == pt::kLegCA || lKind == pt::kLegFA || lKind == pt::kLegVA;
}

EleFpln* NewAt(FPLN& p, int32_t lType, int32_t i, const char* szSite) {
  if (InsEleFpln(&p.lNbL, p.L, lType, i) == 0) return p.L[i];
  InsertFailed(szSite);
  return nullptr;
}

double Fold360(double d) {
  d = std::fmod(d, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

double SteererMagVar() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->dMagVar : 0.0;
}

double Bearing(double lat1, double lng1, double lat2, double lng2) {
  const Links& lk = Ctx().links;
  return lk.CalcBearing ? lk.CalcBearing(lat1, lng1, lat2, lng2) : 0.0;
}

double Distance(double lat1, double lng1, double lat2, double lng2) {
  const Links& lk = Ctx().links;
  return lk.CalcDistance ? lk.CalcDistance(lat1, lng1, lat2, lng2) : 0.0;
}

// What the current FROM element was, kept while "T-P" replaces it.
struct SavedFrom {
  int32_t lType = pt::kWaypoint;
  char szIdent[8] = {};
  char szIcao[3] = {};
  double dLat = 0.0, dLong = 0.0, dMagVar = 0.0;
  int32_t lWindDir = 0, lWindSpd = 0;
};

SavedFrom Save(const EleFpln& e) {
  SavedFrom s;
  // The origin flown to again is an airport of the route: an origin element
  // past "T-P" would stand mid-route where nothing may clear it.
  s.lType = e.lType == pt::kOrigin ? pt::kAirport : e.lType;
  std::memcpy(s.szIdent, e.szIdent, sizeof s.szIdent);
  std::memcpy(s.szIcao, e.szIcao, sizeof s.szIcao);
  s.dLat = e.dLat;
  s.dLong = e.dLong;
  s.dMagVar = e.dMagVar;
  s.lWindDir = e.lWindDir;
  s.lWindSpd = e.lWindSpd;
  return s;
}

void FillSaved(EleFpln* e, const SavedFrom& s, const FPLN& p) {
  std::memcpy(e->szIdent, s.szIdent, sizeof e->szIdent);
  e->szIdent[sizeof e->szIdent - 1] = '\0';
  std::memcpy(e->szIcao, s.szIcao, sizeof e->szIcao);
  e->dLat = s.dLat;
  e->dLong = s.dLong;
  e->dMagVar = s.dMagVar;
  e->lTypeRte = 2;
  PutAcStateIfCrz(p, e);
  e->lWindDir = s.lWindDir;
  e->lWindSpd = s.lWindSpd;
}

void FillEntry(EleFpln* e, const BddWptEntry& w, const FPLN& p) {
  SetText(e->szIdent, sizeof e->szIdent, w.szIdent);
  char icao[sizeof w.szIcao + 1] = {};
  std::memcpy(icao, w.szIcao, sizeof w.szIcao);
  SetText(e->szIcao, sizeof e->szIcao, icao);
  e->dLat = w.dLat;
  e->dLong = w.dLong;
  e->dMagVar = w.dMagVar;
  e->lTypeRte = 2;
  PutAcStateIfCrz(p, e);
}

// A discontinuity at i after the element before it, unless one is there.
bool DiscoAt(FPLN& p, int32_t i, const char* szSite) {
  const EleFpln* at = At(p, i);
  if (at && at->lType == pt::kDisco) return true;
  const EleFpln* before = At(p, i - 1);
  EleFpln* d = NewAt(p, pt::kDisco, i, szSite);
  if (!d) return false;
  if (before) {
    d->dLat = before->dLat;
    d->dLong = before->dLong;
    d->dMagVar = before->dMagVar;
    d->dLegCrs = before->dLegCrs;
    d->dLegDist = before->dLegDist;
    d->lTypeRte = before->lTypeRte;
  }
  return true;
}

// The crossing of the track from `from` to the target on course c with the
// perpendicular from (lat, lng); false when the foot is off that track.
bool Project(const EleFpln& from, double tLat, double tLong, double c, double lat, double lng,
             double& xLat, double& xLong) {
  const SCompute* k = Ctx().pCompute;
  if (!k || !k->CalcPathXing) return false;
  return k->CalcPathXing(from.dLat, from.dLong, tLat, tLong, c, lat, lng, &xLat, &xLong) == 0;
}

// The element before i that a leg starts from: a discontinuity is passed.
int32_t LegStart(const FPLN& p, int32_t i) {
  int32_t k = i - 1;
  if (k > 0 && p.L[k] && p.L[k]->lType == pt::kDisco) --k;
  return k;
}

// The abeam form of element i; false when the element is gone.
bool ToAbeam(FPLN& p, int32_t i) {
  EleFpln* e = At(p, i);
  if (!e || e->lType == pt::kHold) return e != nullptr;
  unsigned char saved[pl::kShortForm];
  std::memcpy(saved, e, sizeof saved);
  const int32_t lOldId = e->lId;
  char szOld[sizeof e->szIdent];
  std::memcpy(szOld, e->szIdent, sizeof szOld);
  szOld[sizeof szOld - 1] = '\0';
  if (DelEleFpln(&p.lNbL, p.L, i) != 0) return false;
  EleFpln* a = NewAt(p, pt::kAbeam, i, "ChangeWpt2Abeam");
  if (!a) return false;
  std::memcpy(a, saved, sizeof saved);
  a->lType = pt::kAbeam;
  a->dAltPosLat = a->dLat;
  a->dAltPosLong = a->dLong;
  a->lTypeCAlt = 0;
  a->dSpdCstr = 0.0;
  a->dTimeCstr = -1.0;
  std::memset(a->szAirway, 0, sizeof a->szAirway);
  a->lFlyOver = 0;
  a->lTurnDir = 0;
  if (!AltitudeLeg(a->lLegKind)) a->lLegKind = kLegAbeam;
  MachSegment& m = p.MachSeg;
  char szAb[sizeof m.szStartWpt];
  std::snprintf(szAb, sizeof szAb, "AB%.5s", szOld);
  if (m.lMachSegStartId != -1 && m.lMachSegStartId == lOldId) {
    m.lMachSegStartId = a->lId;
    std::memcpy(m.szStartWpt, szAb, sizeof m.szStartWpt);
  }
  if (m.lMachSegEndId != -1 && m.lMachSegEndId == lOldId) {
    m.lMachSegEndId = a->lId;
    std::memcpy(m.szEndWpt, szAb, sizeof m.szEndWpt);
  }
  return true;
}

// A point i made an abeam point "AB" + five characters at the crossing.
bool MakeAbeam(FPLN& p, int32_t i, double xLat, double xLong) {
  char szOld[8] = {};
  std::memcpy(szOld, p.L[i]->szIdent, sizeof szOld - 1);
  if (!ToAbeam(p, i)) return false;
  EleFpln* a = p.L[i];
  std::snprintf(a->szIdent, sizeof a->szIdent, "AB%.5s", szOld);
  a->dLat = xLat;
  a->dLong = xLong;
  return true;
}

// Course c and the distance to element i on the leg start before it.
void LegTo(FPLN& p, int32_t from, int32_t i, double c) {
  EleFpln* f = At(p, from);
  const EleFpln* e = At(p, i);
  if (!f || !e) return;
  f->dLegCrs = c;
  f->dLegDist = Distance(f->dLat, f->dLong, e->dLat, e->dLong);
}

bool Delete(FPLN& p, int32_t i) { return DelEleFpln(&p.lNbL, p.L, i) == 0; }

const BddWptEntry* Entry(int32_t lSide) {
  const SDatabase* db = Ctx().pDatabase;
  return db ? &db->WptEntry[lSide] : nullptr;
}

int32_t TypeOfEntry(const BddWptEntry& w) {
  return w.lClass == kClassAbeam ? pt::kAbeam : ElementTypeOfClass(w.lClass);
}

// The target in the plan: by element id, else by type, ident and ICAO code;
// the search ends at the destination. Ids start at 1: an id of 0 (an entry
// that no plan line gave) names no element, as -1 does.
int32_t FindTarget(const FPLN& p, const BddWptEntry& w, int32_t lType) {
  for (int32_t i = 0; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if (!e) return -1;
    if (w.lEltId > 0) {
      if (e->lId == w.lEltId) return i;
    } else {
      char icao[sizeof w.szIcao + 1] = {};
      std::memcpy(icao, w.szIcao, sizeof w.szIcao);
      char ident[sizeof w.szIdent + 1] = {};
      std::memcpy(ident, w.szIdent, sizeof w.szIdent);
      // a fix of the same name and code elsewhere (one of a duplicate name) is another fix
      // an airport that is the destination is the destination
      const bool bType = e->lType == lType || (lType == pt::kAirport && e->lType == pt::kDest);
      if (bType && TextIs(e->szIdent, sizeof e->szIdent, ident) &&
          TextIs(e->szIcao, sizeof e->szIcao, icao) && SamePlace(e->dLat, e->dLong, w.dLat, w.dLong))
        return i;
    }
    if (e->lType == pt::kDest) return -1;
  }
  return -1;
}

// The index of the first intercept at or after 1, -1 none.
int32_t InterceptAt(const FPLN& p) {
  for (int32_t i = 1; i < Count(p); ++i)
    if (p.L[i] && p.L[i]->lType == pt::kIntercept) return i;
  return -1;
}

// The other side's radial field is pointed at this side's value and its
// current record made equal to this side's.
void AlignOtherSide(SPlanner& rec, int32_t lSide, bool bIn) {
  PlannerPageValues& pg = rec.Fields.Pages;
  const int32_t lOther = 1 - lSide;
  const PlannerField f = bIn ? (lOther == 0 ? PF_DirToRadialIn : PF_DirToRadialIn2)
                             : (lOther == 0 ? PF_DirToRadialOut : PF_DirToRadialOut2);
  rec.Fields.df[f].pValue = bIn ? static_cast<void*>(&pg.DirToEntered[lSide].RadialIn)
                                : static_cast<void*>(&pg.DirToEntered[lSide].RadialOut);
  pg.DirToCurrent[lOther] = pg.DirToCurrent[lSide];
}

// The radial STEERER flies (both sides, so that either reads the same).
void SetFlownRadial(SPlanner& rec, int32_t lSide, const BddBearing& b, const char* szIdent,
                    double dLat, double dLong) {
  PlannerPageValues& pg = rec.Fields.Pages;
  DirToRadialRec r{};
  SetText(r.szIdent, sizeof r.szIdent, szIdent);
  r.dLat1 = dLat;
  r.dLong1 = dLong;
  r.dLat2 = pg.DirToCurrent[lSide].dEndLat;
  r.dLong2 = pg.DirToCurrent[lSide].dEndLong;
  r.Course = b;
  pg.DirToRadial[0] = pg.DirToRadial[1] = r;
}

// Types 0 to 2 after "T-P": the target at 1 (saved FROM, in the plan, or
// from the entry). False when a creation failed.
bool DirectTo(FPLN& p, int32_t n, bool bFound0, const SavedFrom& from, const BddWptEntry& w,
              int32_t lType, int32_t lDirType, const char* szSiteFrom, const char* szSiteNew) {
  char szLeg[sizeof p.L[0]->szAirway];
  std::memcpy(szLeg, p.L[0]->szAirway, sizeof szLeg);
  szLeg[sizeof szLeg - 1] = '\0';
  if (const EleFpln* e1 = At(p, 1); e1 && TextIs(e1->szIdent, sizeof e1->szIdent, "MANUAL")) {
    if (!Delete(p, 1)) return false;
    if (n > 1) --n;
    else if (n == 1) n = -1;  // the target was that point
  }
  if (bFound0) {
    EleFpln* e = NewAt(p, from.lType, 1, szSiteFrom);
    if (!e) return false;
    FillSaved(e, from, p);
    LinkEleFpln(&p.lNbL, p.L, 6, 1, szLeg);
    return true;
  }
  if (n > 0) {
    DirToFplnWpt(n, lDirType);
    return true;
  }
  if (const EleFpln* e1 = At(p, 1); e1 && e1->lType == pt::kHold) {
    Delete(p, 1);
    Delete(p, 1);
  }
  if (lDirType == kDirToAbeam) {
    Dir2NewWptWithAbeam(lType);
    return true;
  }
  EleFpln* e = NewAt(p, lType, 1, szSiteNew);
  if (!e) return false;
  FillEntry(e, w, p);
  LinkEleFpln(&p.lNbL, p.L, 6, 1, szLeg);
  const EleFpln* e2 = At(p, 2);
  if (!e2 || e2->lType != pt::kDisco) {
    EleFpln* d = NewAt(p, pt::kDisco, 2, szSiteNew);
    if (!d) return false;
    d->dLat = e->dLat;
    d->dLong = e->dLong;
    d->dMagVar = e->dMagVar;
    d->dLegCrs = e->dLegCrs;
    d->lTypeRte = e->lTypeRte;
  }
  return true;
}

// RADIAL OUT after "OUT-BND": element 1 becomes "MANUAL" on the radial.
bool RadialOut(SPlanner& rec, int32_t lSide, int32_t n, bool bFound0, const SavedFrom& from,
               const BddWptEntry& w, int32_t lType) {
  FPLN& p = rec.PrimaryFPLN;
  PlannerPageValues& pg = rec.Fields.Pages;
  char szLeg[sizeof p.L[0]->szAirway];
  std::memcpy(szLeg, p.L[0]->szAirway, sizeof szLeg);
  szLeg[sizeof szLeg - 1] = '\0';
  if (bFound0) {
    EleFpln* e = NewAt(p, from.lType, 1, "DirToWpt#5");
    if (!e) return false;
    FillSaved(e, from, p);
    LinkEleFpln(&p.lNbL, p.L, 6, 1, szLeg);
  } else if (n > 0) {
    DirToFplnWpt(n, kRadialOut);
  } else {
    EleFpln* e = At(p, 1);
    if (!e || !TextIs(e->szIdent, sizeof e->szIdent, "MANUAL")) {
      e = NewAt(p, lType, 1, "DirToWpt#6");
      if (!e) return false;
    }
    FillEntry(e, w, p);
    e->dSpdCstr = 0.0;
    e->lTypeCAlt = 0;
    e->lAltCstr1 = e->lAltCstr2 = 0;
    LinkEleFpln(&p.lNbL, p.L, 6, 1, szLeg);
  }
  EleFpln* e1 = At(p, 1);
  if (!e1) return true;
  SetText(pg.DirToCurrent[lSide].szIdent, sizeof pg.DirToCurrent[lSide].szIdent, e1->szIdent);
  const BddBearing b = pg.DirToCurrent[lSide].RadialOut;
  SetFlownRadial(rec, lSide, b, e1->szIdent, e1->dLat, e1->dLong);
  SetText(e1->szIdent, sizeof e1->szIdent, "MANUAL");
  double crs = b.dDeg + (b.lMagnetic == 1 ? SteererMagVar() : 0.0);
  e1->dLegCrs = crs;
  p.L[0]->dLegCrs = crs;
  return DiscoAt(p, 2, "DirToWpt#6");
}

}  // namespace

}  // namespace planner

using planner::Ctx;

void ChangeWpt2Abeam(int32_t lIndex) {
  if (SPlanner* rec = Ctx().pRec) planner::ToAbeam(rec->PrimaryFPLN, lIndex);
}

void DirToFplnWpt(int32_t n, int32_t lType) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec) return;
  FPLN& p = rec->PrimaryFPLN;
  if (n <= 0 || n >= Count(p) || !p.L[0]) return;
  if (lType != kDirToAbeam) {
    while (n > 1) {
      MachSegOnDirTo(1);
      DelStepAtWpt(&p, 1);
      if (!Delete(p, 1)) return;
      --n;
    }
    char szLeg[sizeof p.L[0]->szAirway];
    std::memcpy(szLeg, p.L[0]->szAirway, sizeof szLeg);
    szLeg[sizeof szLeg - 1] = '\0';
    LinkEleFpln(&p.lNbL, p.L, 6, 0, szLeg);
    return;
  }
  const SModelAv* m = Ctx().pModelAv;
  const double acLat = m ? m->dLatitude : p.L[0]->dLat;
  const double acLong = m ? m->dLongitude : p.L[0]->dLong;
  const double tLat = p.L[n]->dLat, tLong = p.L[n]->dLong;
  const double c = Bearing(acLat, acLong, tLat, tLong);
  int32_t i = 1;
  while (i < n && i < Count(p)) {
    EleFpln* e = p.L[i];
    EleFpln* before = p.L[i - 1];
    const bool bSkip = e->lType == pt::kPseudo || e->lType == pt::kDisco || e->lType == pt::kIntercept ||
                       e->lType == pt::kHold || TextIs(e->szIdent, sizeof e->szIdent, "INTCPT") ||
                       AltitudeLeg(before->lLegKind);
    if (bSkip) {
      const bool bHold = e->lType == pt::kHold;
      if (!Delete(p, i)) return;
      --n;
      // A hold goes with its second element, the held fix once more: the
      // fix stays on the new track once, where it stood before the hold.
      if (bHold && i < n) {
        if (!Delete(p, i)) return;
        --n;
      } else if (bHold && i == n && i >= 2 && p.L[i - 1]->lType == pt::kAbeam &&
                 p.L[i - 1]->dAltPosLat == tLat && p.L[i - 1]->dAltPosLong == tLong) {
        // the hold's second element is the target: the held fix before the
        // hold, already an abeam point of it, goes instead
        if (!Delete(p, i - 1)) return;
        --n;
        --i;
      }
      p.L[i - 1]->dLegCrs = c;
      p.L[i - 1]->lLegKind = kLegAbeam;
      continue;
    }
    double xLat = 0.0, xLong = 0.0;
    if (e->lType == pt::kAbeam) {
      if (Project(*before, tLat, tLong, c, e->dAltPosLat, e->dAltPosLong, xLat, xLong)) {
        e->dLat = xLat;
        e->dLong = xLong;
        LegTo(p, i - 1, i, c);
        MachSegOnDirTo(i);
        ++i;
      } else {
        MachSegOnDirTo(i);
        if (!Delete(p, i)) return;
        --n;
      }
      continue;
    }
    if (!Project(*before, tLat, tLong, c, e->dLat, e->dLong, xLat, xLong)) {
      DelStepAtWpt(&p, i);
      MachSegOnDirTo(i);
      if (!Delete(p, i)) return;
      --n;
      p.L[i - 1]->dLegCrs = c;
      continue;
    }
    MachSegOnDirTo(i);
    if (!MakeAbeam(p, i, xLat, xLong)) {  // the point is gone with its 1037 line
      --n;
      continue;
    }
    LegTo(p, i - 1, i, c);
    ++i;
  }
  if (n >= 1 && n < Count(p)) {
    p.L[n - 1]->dLegCrs = c;
    p.L[n - 1]->dLegDist = Distance(p.L[n - 1]->dLat, p.L[n - 1]->dLong, tLat, tLong);
  }
}

void Dir2NewWptWithAbeam(int32_t lType) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec) return;
  FPLN& p = rec->PrimaryFPLN;
  const BddWptEntry* w = Entry(CallSide());
  if (!w || Count(p) < 1) return;
  const SModelAv* m = Ctx().pModelAv;
  const double acLat = m ? m->dLatitude : p.L[0]->dLat;
  const double acLong = m ? m->dLongitude : p.L[0]->dLong;
  const double c = Bearing(acLat, acLong, w->dLat, w->dLong);
  int32_t i = 1;
  while (i < Count(p)) {
    EleFpln* e = p.L[i];
    if (!e || (e->lType >= pt::kDest && e->lType != pt::kPseudo && e->lType != pt::kDisco)) break;
    if (e->lType == pt::kDisco) {
      ++i;
      continue;
    }
    if (e->lType == pt::kPseudo) {
      if (!Delete(p, i)) return;
      continue;
    }
    const int32_t b = LegStart(p, i);
    EleFpln* before = p.L[b];
    if (e->lType == pt::kIntercept || TextIs(e->szIdent, sizeof e->szIdent, "INTCPT") ||
        AltitudeLeg(before->lLegKind)) {
      if (!Delete(p, i)) return;
      p.L[b]->lLegKind = kLegAbeam;
      continue;
    }
    double xLat = 0.0, xLong = 0.0;
    const double fLat = e->lType == pt::kAbeam ? e->dAltPosLat : e->dLat;
    const double fLong = e->lType == pt::kAbeam ? e->dAltPosLong : e->dLong;
    if (!Project(*before, w->dLat, w->dLong, c, fLat, fLong, xLat, xLong)) break;
    if (e->lType == pt::kAbeam) {
      e->dLat = xLat;
      e->dLong = xLong;
    } else if (!MakeAbeam(p, i, xLat, xLong)) {
      continue;  // gone with its 1037 line
    }
    LegTo(p, b, i, c);
    ++i;
  }
  EleFpln* t = NewAt(p, lType, i, "Dir2NewWptWithAbeam");
  if (!t) return;
  FillEntry(t, *w, p);
  LinkEleFpln(&p.lNbL, p.L, 6, i, "");
  if (const EleFpln* after = At(p, i + 1); !after || after->lType != pt::kDisco) {
    EleFpln* d = NewAt(p, pt::kDisco, i + 1, "Dir2NewWptWithAbeam");
    if (!d) return;
    d->dLat = t->dLat;
    d->dLong = t->dLong;
    d->dMagVar = t->dMagVar;
    d->dLegCrs = t->dLegCrs;
    d->dLegDist = t->dLegDist;
    d->lTypeRte = t->lTypeRte;
  }
  for (int32_t k = i - 1; k >= 1; --k)
    if (p.L[k] && p.L[k]->lType == pt::kDisco && Delete(p, k)) --i;
  if (i >= 1) p.L[i - 1]->dLegCrs = c;
}

void DirToWpt(int32_t lType) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  FPLN& p = rec.PrimaryFPLN;
  PlannerPageValues& pg = rec.Fields.Pages;
  const int32_t lSide = CallSide();
  const BddWptEntry* w = Entry(lSide);
  // an entry without an ident names no point to fly to: nothing changes
  if (!w || Count(p) < 1 || !(static_cast<unsigned char>(w->szIdent[0]) > ' ')) return;
  DelPseudoWpts(&p);
  const int32_t lEltType = TypeOfEntry(*w);
  int32_t n = FindTarget(p, *w, lEltType);
  const bool bFound0 = n == 0;
  SavedFrom from;
  if (bFound0) from = Save(*p.L[0]);

  if (!Delete(p, 0)) return;
  InsTPFpln(&p);
  if (Count(p) < 1 || !TextIs(p.L[0]->szIdent, sizeof p.L[0]->szIdent, "T-P")) {
    InsertFailed("InsTPFpln");
    return;
  }
  if (p.lOffsetActive) {
    p.lOffsetActive = 0;
    p.dOffsetNm = 0.0;
    PostMessage(MCDU_MSG_DELETING_OFFSET, 7);
  }
  if (c.pSteerer && c.pSteerer->Services.ResetHoldGuidance) c.pSteerer->Services.ResetHoldGuidance();
  const int32_t lIntcpt = InterceptAt(p);
  if (DelIntcptWpt(&p) && lIntcpt >= 0 && lIntcpt < n) --n;
  pg.DirToCurrent[lSide] = pg.DirToEntered[lSide];
  pg.DirToEntered[lSide].lPending = 0;

  bool bDone = true;
  switch (lType) {
    case kDirTo:
    case kDirToAbeam:
      bDone = DirectTo(p, n, bFound0, from, *w, lEltType, lType, "DirToWpt#1", "DirToWpt#2");
      break;
    case kRadialIn: {
      SetText(p.L[0]->szIdent, sizeof p.L[0]->szIdent, "IN-BND");
      const BddBearing b = pg.DirToCurrent[lSide].RadialIn;
      const bool bMag = b.lMagnetic == 1;
      const double crs = Fold360(b.dDeg + 180.0 + (bMag ? SteererMagVar() : 0.0));
      char sz[sizeof p.L[0]->szAirway];
      std::snprintf(sz, sizeof sz, "C%03.0f%c%c", crs, kDegree, bMag ? ' ' : 'T');
      SetText(p.L[0]->szAirway, sizeof p.L[0]->szAirway, sz);
      SetFlownRadial(rec, lSide, b, w->szIdent, w->dLat, w->dLong);
      AlignOtherSide(rec, lSide, true);
      bDone = DirectTo(p, n, bFound0, from, *w, lEltType, kRadialIn, "DirToWpt#3", "DirToWpt#4");
      break;
    }
    case kRadialOut: {
      SetText(p.L[0]->szIdent, sizeof p.L[0]->szIdent, "OUT-BND");
      const BddBearing b = pg.DirToCurrent[lSide].RadialOut;
      char ident[sizeof w->szIdent + 1] = {};
      std::memcpy(ident, w->szIdent, sizeof w->szIdent);
      char sz[sizeof p.L[0]->szAirway];
      std::snprintf(sz, sizeof sz, "%.3s%03.0f", ident, b.dDeg);
      SetText(p.L[0]->szAirway, sizeof p.L[0]->szAirway, sz);
      AlignOtherSide(rec, lSide, false);
      bDone = RadialOut(rec, lSide, n, bFound0, from, *w, lEltType);
      break;
    }
    default:
      Fmgs00DebugBreak(fmgs::kModPlanner, "(DirToWpt)Invalid DIR TO Type: %d\n", lType);
      break;
  }
  if (!bDone) return;
  ForceNouvellesPreds(0);
  if (c.pSteerer && c.pSteerer->Services.FMADirToAction) c.pSteerer->Services.FMADirToAction(lType);
  if (c.pRadioNav && c.pRadioNav->RadNavFplnChanged) c.pRadioNav->RadNavFplnChanged();
}

namespace {

// RADIAL IN and RADIAL OUT of the calling side.
int32_t OnDirToRadial(int32_t lOp, void* pValue, bool bIn) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const BddBearing v = planner::ValueAt<BddBearing>(pValue);
  if (!(v.dDeg >= 0.0 && v.dDeg <= 360.0)) return FIELD_OUT_OF_RANGE;
  SPlanner& rec = *c.pRec;
  const int32_t lSide = CallSide();
  DirToPageRec& d = rec.Fields.Pages.DirToEntered[lSide];
  (bIn ? d.RadialIn : d.RadialOut) = v;
  const PlannerField fIn = lSide == 0 ? PF_DirToRadialIn : PF_DirToRadialIn2;
  const PlannerField fOut = lSide == 0 ? PF_DirToRadialOut : PF_DirToRadialOut2;
  DataField& mine = rec.Fields.df[bIn ? fIn : fOut];
  DataField& other = rec.Fields.df[bIn ? fOut : fIn];
  mine.pValue = bIn ? static_cast<void*>(&d.RadialIn) : static_cast<void*>(&d.RadialOut);
  mine.lEntered = 1;
  mine.lState = FIELD_VALUE;
  other.lEntered = 0;
  other.lState = FIELD_BRACKETS;
  d.lPending = 1;
  if (const BddWptEntry* w = Entry(lSide)) {
    char ident[sizeof w->szIdent + 1] = {};
    std::memcpy(ident, w->szIdent, sizeof w->szIdent);
    SetText(d.szIdent, sizeof d.szIdent, ident);
    const double brg = v.dDeg + (v.lMagnetic == 1 ? SteererMagVar() : 0.0);
    if (c.pCompute && c.pCompute->CalcPointAtBrgDist)
      c.pCompute->CalcPointAtBrgDist(w->dLat, w->dLong, brg, kRadialEndNm, &d.dEndLat, &d.dEndLong);
  }
  return FIELD_REDRAW;
}

}  // namespace

int32_t OnDirToRadialIn(int32_t lOp, void* pValue) { return OnDirToRadial(lOp, pValue, true); }
int32_t OnDirToRadialOut(int32_t lOp, void* pValue) { return OnDirToRadial(lOp, pValue, false); }
