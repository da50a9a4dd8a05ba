// The procedure leg builder: a DATABASE procedure leg into flight-plan
// elements. One call per leg: the element is inserted (or, for a procedure
// turn on the fix before, reused), its fix looked up or its point computed,
// its leg kind, leg text and constraints written; holds, procedure turns and
// intercepts get the extra elements and words they need. Every failure is a
// news line; a failed insertion leaves the list as it was.
#include <cmath>
#include <cstdarg>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/procleg.h"

namespace planner {
namespace {

namespace pt = planner_traits;
namespace ov = planner_overlay;

// Each database call here is compared with this value, and any other answer counts as not found. A
// navaid, runway or waypoint record is therefore read only after its query answered kDbFound.
constexpr int32_t kDbFound = 0;             // what a DATABASE query answers when it found the item
// This is the inverse of kFtPerNm (1 / 500 = 0.002). The altitude-terminated legs turn feet into
// distance with this one and the other estimates turn distance into feet with the other, so both
// must change together or the two kinds of estimate will disagree.
constexpr double kNmPerFt = 0.002;          // 500 ft per NM
constexpr double kFtPerNm = 500.0;
// 200 NM per hour divided by 60 minutes gives 3.33 NM per minute. HoldLen uses it to turn a timed
// hold leg into a length.
constexpr double kHoldNmPerMin = 3.3333333333333335;  // minutes flown at 200 kt
constexpr double kHoldSpd = 230.0;          // kt at a hold fix
constexpr double kTurnSpd = 250.0, kTurnBank = 25.0;
constexpr double kPiDistFactor = 1.71;
constexpr double kIntcptMoveNm = 5.0;
constexpr char kDeg = '\x17';               // the degree glyph of the leg texts
constexpr char kIntcpt[] = "INTCPT";
[[maybe_unused]] constexpr int32_t kNewsInsert = 1037, kNewsFix = 3001, kNewsDme = 3002, kNewsRwy = 3003,
                  kNewsApt = 3004, kNewsXing = 3007, kNewsLegDme = 3008, kNewsPath = 3010;
constexpr int32_t kHoldCarrierSource = 2;   // eighth text byte: hold from the database
constexpr int32_t kHoldOfProcedure = 4;

// One row per path terminator: its leg kind and whether its constraint is
// applied (altitude-terminated legs set the speed only).
struct PathRow {
  char sz[3];
  int32_t lKind;
  bool bApply;
};
// FindPath searches by letter pair, so the order of rows does not matter. A pair without a row
// gives a null row, and step 4 of BuildProcLegs then keeps the element without a leg kind. A new
// row also needs a case in both switches there, and the count in the assertion below.
constexpr PathRow kPaths[] = {
    {"AF", pt::kLegAF, true}, {"CA", pt::kLegCA, false}, {"CD", pt::kLegCD, true},
    {"CF", pt::kLegCF, true}, {"CI", pt::kLegCI, true},  {"CR", pt::kLegCR, true},
    {"DF", pt::kLegDF, true}, {"FA", pt::kLegFA, false}, {"FC", pt::kLegFC, true},
    {"FD", pt::kLegFD, true}, {"FM", pt::kLegFM, true},  {"HA", pt::kLegHA, false},
    {"HF", pt::kLegHF, true}, {"HM", pt::kLegHM, true},  {"IF", pt::kLegIF, true},
    {"PI", pt::kLegPI, true}, {"TF", pt::kLegTF, true},  {"VA", pt::kLegVA, false},
    {"VD", pt::kLegVD, true}, {"VI", pt::kLegVI, true},  {"VM", pt::kLegVM, true},
    {"VR", pt::kLegVR, true},
};
static_assert(sizeof kPaths / sizeof kPaths[0] == 22);

const PathRow* FindPath(char a, char b) {
  for (const PathRow& r : kPaths)
    if (r.sz[0] == a && r.sz[1] == b) return &r;
  return nullptr;
}
// The test of b comes first because strchr also matches the terminating zero of its string;
// without it, an empty second letter would pass as known.
bool KnownSecond(char b) { return b && std::strchr("ACDFIMR", b) != nullptr; }

void News(int32_t lCode, const char* szFmt, ...) __attribute__((format(printf, 2, 3)));
// The text is cut to 159 characters. With no News link installed the line is dropped silently, so
// callers report the failure through their return value as well.
void News(int32_t lCode, const char* szFmt, ...) {
  char sz[160];
  va_list ap;
  va_start(ap, szFmt);
  std::vsnprintf(sz, sizeof sz, szFmt, ap);
  va_end(ap);
  if (Ctx().links.News) Ctx().links.News(lCode, sz);
}

// A text field of a record, bounded by its size (it may fill its field).
template <size_t N>
int Len(const char (&sz)[N]) { return static_cast<int>(strnlen(sz, N)); }

// Clears the whole field before copying, so no bytes of a longer earlier text remain after the
// terminator. The source must not lie inside dst, since it would be wiped before it is read. A
// source that is too long is cut to n - 1 characters.
void SetText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  std::snprintf(dst, n, "%s", src);
}

// The reference airport of a call.
struct RefApt {
  char szIdent[5] = {};
  char szIcao[3] = {};
  double dLat = 0.0, dLong = 0.0, dMagVar = 0.0;
};

// What one call works with.
struct Build {
  const BddProcLeg& leg;
  int32_t* plNb;
  EleFpln** L;
  int32_t lClimb;
  int32_t lTypeRte;
  int32_t lLegWord;
  double dCeiling;
  RefApt apt;
  char szFix[6];   // FIX, terminated
  char szVhf[5];   // VHF, terminated
  char cFirst, cSecond;
  int32_t lFirstInserted = 0;  // index of the first element this call inserted, -1 none
  int32_t lNbInserted = 0;
};

// Identifies the plan by the address of its list: L must be the very array of one of the three
// plans or of one of their EOS lists, not a copy. Any other list gives null, and BuildProcLegs
// then works with the default ceiling and an empty reference airport.
FPLN* PlanOf(EleFpln** L) {
  SPlanner* rec = Ctx().pRec ? Ctx().pRec : &Record();
  for (FPLN* p : {&rec->PrimaryFPLN, &rec->SecondaryFPLN, &rec->TmpyFPLN}) {
    if (L == p->L) return p;
    for (EosList& e : p->EOS)
      if (L == e.L) return p;
  }
  return nullptr;
}

// Chooses the airport near which fixes are searched and whose variation is the default. With
// lProcAltn 0, a climb takes FROM unless lTypeRte is 7, and the rest takes TO. With lProcAltn set,
// a climb takes TO with the alternate-origin position unless lTypeRte is 16, and the rest takes
// ALTN. A null plan gives empty names and zero positions.
RefApt RefAirport(const FPLN* p, int32_t lProcAltn, int32_t lClimb, int32_t lTypeRte) {
  RefApt a;
  if (!p) return a;
  auto take = [&a](const char* id, const char* icao, double lat, double lng, double mv) {
    std::snprintf(a.szIdent, sizeof a.szIdent, "%.4s", id);
    std::snprintf(a.szIcao, sizeof a.szIcao, "%.2s", icao);
    a.dLat = lat;
    a.dLong = lng;
    a.dMagVar = mv;
  };
  if (lProcAltn == 0 && lClimb == 1 && lTypeRte != 7) {
    // the FROM airport's position is that of its element
    double lat = 0.0, lng = 0.0;
    // If the list has no origin element, the position stays at 0/0 while the name and variation
    // still come from the plan.
    for (int32_t i = 0; i < p->lNbL && i < pt::kListSlots; ++i)
      if (p->L[i] && p->L[i]->lType == pt::kOrigin) {
        lat = p->L[i]->dLat;
        lng = p->L[i]->dLong;
        break;
      }
    take(p->szFrom, p->szFromIcao, lat, lng, p->dFromMagVar);
  } else if (lProcAltn == 0 || (lClimb == 1 && lTypeRte != 16)) {
    if (lProcAltn == 0)
      take(p->szTo, p->szToIcao, p->dDestLat, p->dDestLong, p->dDestMagVar);
    else
      take(p->szTo, p->szToIcao, p->dAltnOrigLat, p->dAltnOrigLong, p->dAltnOrigMagVar);
  } else {
    take(p->szAltn, p->szAltnIcao, p->dAltnLat, p->dAltnLong, p->dAltnMagVar);
  }
  return a;
}

double MagVarOfApt(int32_t lStored) {
  // 2000 and 3000 code a true or grid reference: no variation
  return (lStored == 2000 || lStored == 3000) ? 0.0 : static_cast<double>(lStored);
}

SDatabase* Db() { return Ctx().pDatabase; }
SCompute* Cmp() { return Ctx().pCompute; }

double Dist(const EleFpln* a, const EleFpln* b) {
  return Cmp()->CalcDistance(a->dLat, a->dLong, b->dLat, b->dLong);
}

// Compares over the full width of the element's ident. Since SetText pads idents with zeros, a fix
// that is merely the beginning of a longer ident does not match.
bool SameFix(const EleFpln* e, const char* szFix) {
  return e && std::strncmp(e->szIdent, szFix, sizeof e->szIdent) == 0;
}

// Elements go into the list through here so that Fail can take them out again. The lowest index is
// kept because a second insertion may come before or after the first: when HF inserts its carrier
// at i, the step 1 element moves to i + 1 and the run is i to i + 1. After a success, element
// pointers must be fetched again by index.
bool Insert(Build& b, int32_t lType, int32_t lIndex) {
  if (InsEleFpln(b.plNb, b.L, lType, lIndex) != 0) return false;
  if (b.lNbInserted == 0 || lIndex < b.lFirstInserted) b.lFirstInserted = lIndex;
  ++b.lNbInserted;
  return true;
}

// Puts the list back as it was before the call (every element the call
// inserted sits in one run from lFirstInserted) and answers the failure.
int32_t Fail(Build& b) {
  for (int32_t k = 0; k < b.lNbInserted; ++k) {
    EleFpln* e = b.L[b.lFirstInserted];
    std::free(e);
    for (int32_t i = b.lFirstInserted; i < *b.plNb - 1; ++i) b.L[i] = b.L[i + 1];
    b.L[--*b.plNb] = nullptr;
  }
  InsertFailed("BuildProcLegs");
  return kProcLegFailed;
}

// The elements this call added and where a leg text goes.
EleFpln* At(Build& b, int32_t i) { return (i >= 0 && i < *b.plNb) ? b.L[i] : nullptr; }

// The text describes the leg that leaves prev, so it is stored on prev and not on the new element.
// Elements of type kHold and above are skipped, so the hold's own course text is not overwritten.
void LegText(EleFpln* prev, const char* sz) {
  if (prev && prev->lType < pt::kHold) SetText(prev->szAirway, sizeof prev->szAirway, sz);
}

// A course of 90 with lead letter C becomes "C090", the degree glyph and, if bBlank is set, a
// trailing blank.
void CourseText(char* sz, size_t n, char cLead, double dCrs, bool bBlank) {
  std::snprintf(sz, n, "%c%03.0f%c%s", cLead, dCrs, kDeg, bBlank ? " " : "");
}

// The fix look-up: bVorFirst for F terminations and an IF closing an
// intercept. Fills the fix record; false when nothing was found (no news).
enum class Found { kYes, kNo, kNoRwy, kNoApt };
Found LookUpFix(Build& b, bool bVorFirst, bool bAirport) {
  // The result stays in the planner context, not in a local, because TakeFix, CloseIntcpt and the
  // termination cases of step 4 read it from there. It is overwritten only when a query succeeds;
  // after a failed look-up it still holds the earlier fix.
  ProcFix& f = Ctx().procLeg.fix;
  SDatabase* db = Db();
  const BddProcLeg& g = b.leg;
  char icao[3];
  std::snprintf(icao, sizeof icao, "%.2s", g.szIcaoFix);
  if (!db) return Found::kNo;
  const char c = g.szDesc[0];
  // The first description letter selects the source. G is a runway of the reference airport; A is
  // an airport, but only where the caller allows it. Otherwise a VOR by ident is tried if
  // bVorFirst is set, then a navaid near the reference airport, then a waypoint near it. The order
  // matters when one ident exists in more than one table.
  if (c == 'G') {
    BddRunway r{};
    if (!db->GetRwy || db->GetRwy(b.apt.szIdent, b.apt.szIcao, b.szFix, &r) != kDbFound) return Found::kNoRwy;
    f = ProcFix{pt::kWaypoint, r.dLat, r.dLong, b.apt.dMagVar, 0.0};
  } else if (c == 'A' && bAirport) {
    BddAirport a{};
    if (!db->GetAptNear || db->GetAptNear(b.szFix, icao, b.apt.dLat, b.apt.dLong, &a) != kDbFound)
      return Found::kNoApt;
    f = ProcFix{pt::kAirport, a.dLat, a.dLong, MagVarOfApt(a.lMagVar), 0.0};
  } else {
    BddNavaid v{};
    int32_t tuple = 0;
    BddNavaidPos n{};
    BddMapPoint w{};
    if (bVorFirst && db->SelVorIdent && db->SelVorIdent(b.szFix, icao, &v, &tuple) == kDbFound) {
      f = ProcFix{Navaid2Waypoint(v.lClass), v.dLat, v.dLong, static_cast<double>(v.lMagVar), 0.0};
    } else if (db->GetNavaidNear &&
               db->GetNavaidNear(b.szFix, icao, b.apt.dLat, b.apt.dLong, &n) == kDbFound) {
      f = ProcFix{Navaid2Waypoint(n.lClass), n.dLat, n.dLong, n.dMagVar, 0.0};
    } else if (db->GetWptNear &&
               db->GetWptNear(b.szFix, icao, b.apt.szIdent, b.apt.dLat, b.apt.dLong, &w) == kDbFound) {
      f = ProcFix{Desc2Waypoint(c), w.dLat, w.dLong, b.apt.dMagVar, 0.0};
    } else {
      return Found::kNo;
    }
  }
  // The leg's course is magnetic and gets the variation of the fix itself, not that of the
  // airport. A course of 90 at a fix with variation 3 becomes 93.
  f.dTrueCrs = g.dCrs + f.dMagVar;
  return Found::kYes;
}

void TakeFix(EleFpln* e, const Build& b) {
  const ProcFix& f = Ctx().procLeg.fix;
  e->lType = f.lType;
  e->dLat = f.dLat;
  e->dLong = f.dLong;
  e->dMagVar = f.dMagVar;
  SetText(e->szIdent, sizeof e->szIdent, b.szFix);
  std::memset(e->szIcao, 0, sizeof e->szIcao);
  std::snprintf(e->szIcao, sizeof e->szIcao, "%.2s", b.leg.szIcaoFix);
}

// An estimate stays between the ground and the ceiling: 500 ft per NM down
// a long arrival would otherwise run below sea level.
double Capped(const Build& b, double d) { return d > b.dCeiling ? b.dCeiling : d < 0.0 ? 0.0 : d; }

// The index of the "INTCPT" element waiting before element i, or -1.
int32_t PendingIntcpt(Build& b, int32_t i) {
  if (!Ctx().procLeg.lIntcptPending) return -1;
  for (int32_t k = i - 1; k >= 1; --k) {
    EleFpln* e = At(b, k);
    if (e && std::strncmp(e->szIdent, kIntcpt, sizeof e->szIdent) == 0) return k;
    if (e && e->lType < pt::kHold) break;
  }
  return -1;
}

// Closes a pending intercept on the fix of this leg (bFirstF: a leg that
// starts at the fix; else one that ends there).
void CloseIntcpt(Build& b, int32_t i, bool bFirstF) {
  const int32_t k = PendingIntcpt(b, i);
  if (k < 1) return;
  EleFpln* in = b.L[k];
  EleFpln* before = b.L[k - 1];
  const ProcFix& f = Ctx().procLeg.fix;
  SCompute* c = Cmp();
  double lat = 0.0, lng = 0.0;
  bool ok = false;
  if (b.cFirst == 'A' && !bFirstF) {
    BddNavaidPos n{};
    char icao[3];
    std::snprintf(icao, sizeof icao, "%.2s", b.leg.szIcaoVhf);
    ok = Db() && Db()->GetNavaidNear &&
         Db()->GetNavaidNear(b.szVhf, icao, b.apt.dLat, b.apt.dLong, &n) == kDbFound &&
         c->CalcBrgDmeXing(before->dLat, before->dLong, before->dLegCrs, n.dLat, n.dLong, b.leg.dRho,
                           &lat, &lng) == 0;
    if (!ok) News(kNewsLegDme, "(#3) Leg ... to DME <%s> impossible.\n", b.szVhf);
  } else if (bFirstF) {
    ok = c->CalcBrgBrgXing(before->dLat, before->dLong, before->dLegCrs, f.dLat, f.dLong, f.dTrueCrs,
                           &lat, &lng) == 0;
    if (!ok) News(kNewsXing, "(#1)PBX error with %.8s and %s\n", before->szIdent, b.szFix);
  } else {
    // For a CF leg, step 3 has already stored this leg's course on the intercept element, so it
    // can be read here. This must run before the relinking at the end of BuildProcLegs, which
    // replaces it with a computed bearing.
    const double crs = in->dLegCrs;
    auto xing = [&](double b1, double b2) {
      return c->CalcBrgBrgXing(before->dLat, before->dLong, b1, f.dLat, f.dLong, b2, &lat, &lng) == 0;
    };
    // The intercept normally lies before the fix, so the line is drawn back from it: for an
    // inbound course of 90 the first try uses 270 from the fix. The second try looks beyond the
    // fix, and the third reverses the first course instead. A point found by the third try is
    // moved 5 NM along the inbound course.
    ok = xing(before->dLegCrs, crs - 180.0);
    if (!ok) {
      News(kNewsXing, "(#3)PBX error with %.8s and %s. Trying backwise from second wpt...\n",
           before->szIdent, b.szFix);
      ok = xing(before->dLegCrs, crs);
      if (!ok) {
        News(kNewsXing, "Same result. Trying backwise from first wpt...\n");
        ok = xing(before->dLegCrs - 180.0, crs);
        News(kNewsXing, ok ? "The intercept is found.\n" : "Same result again\n");
        if (ok) c->CalcPointAtBrgDist(lat, lng, crs, kIntcptMoveNm, &lat, &lng);
      }
    }
  }
  Ctx().procLeg.lIntcptPending = 0;
  if (!ok) return;  // the element stays where it is
  in->dLat = lat;
  in->dLong = lng;
  in->dMagVar = f.dMagVar;
  before->dLegDist = c->CalcDistance(before->dLat, before->dLong, lat, lng);
  if (bFirstF) in->dPredAlt = Capped(b, before->dPredAlt + b.lClimb * before->dLegDist * kFtPerNm);
}

// A circuit is two straight legs and two half circles, 2 * length + 2 * pi * radius. The radius is
// computed for 250 kt and 25 degrees of bank. The value is copied bytewise to an overlay offset
// inside the element, so that offset must stay within EleFpln.
void SetCircuit(EleFpln* e, double dLen) {
  const double d = 2.0 * (dLen + std::numbers::pi * Cmp()->CalcTurnRadius(kTurnSpd, kTurnBank));
  std::memcpy(reinterpret_cast<char*>(e) + ov::kCircuitLen, &d, sizeof d);
}

void SetDesc(EleFpln* e, const BddProcLeg& g) {
  char d[ov::kDescLen] = {};
  std::snprintf(d, sizeof d, "%.4s", g.szDesc);
  std::memcpy(reinterpret_cast<char*>(e) + ov::kDesc, d, sizeof d);
}

// A value of zero or more is a distance in NM; a negative one is minutes. So 5 stays 5 NM, while
// -1 becomes 3.33 NM. HoldText and the HM case record the same distinction as 1 for distance and 0
// for time.
double HoldLen(const BddProcLeg& g) { return g.dDistTime >= 0.0 ? g.dDistTime : -g.dDistTime * kHoldNmPerMin; }

// The field holds more than text. The first six bytes are the words, byte 6 stays zero and ends
// the string, byte 7 carries the source and byte 8 tells distance from time. Writing this field as
// a plain string would wipe the two flags.
void HoldText(EleFpln* e, const BddProcLeg& g) {
  std::memset(e->szAirway, 0, sizeof e->szAirway);
  std::memcpy(e->szAirway, g.lTurn == 1 ? "HOLD L" : "HOLD R", 6);
  e->szAirway[7] = static_cast<char>(kHoldCarrierSource);
  e->szAirway[8] = g.dDistTime >= 0.0 ? 1 : 0;
}

// Whether element e is the hold fix of the leg (ident and ICAO code).
bool IsHoldFix(const Build& b, const EleFpln* e) {
  char icao[3];
  std::snprintf(icao, sizeof icao, "%.2s", b.leg.szIcaoFix);
  return e && SameFix(e, b.szFix) && std::strncmp(e->szIcao, icao, sizeof icao) == 0;
}

// The hold fix of H legs onto element e: navaid, else waypoint.
bool HoldFix(Build& b, EleFpln* e) {
  if (LookUpFix(b, false, false) != Found::kYes) {
    News(kNewsFix, "(#2) Fix <%s> not found.\n", b.szFix);
    return false;
  }
  TakeFix(e, b);
  return true;
}

}  // namespace

int32_t Desc2Waypoint(char cDesc) {
  if (cDesc == 'N') return pt::kNdb;
  if (cDesc == 'V') return pt::kVor;
  return pt::kWaypoint;
}

int32_t Navaid2Waypoint(int32_t lClass) {
  switch (lClass) {
    case BDD_CLASS_ILS_DME:
    case BDD_CLASS_DME: return pt::kDme;
    case BDD_CLASS_VOR: return pt::kVor;
    case BDD_CLASS_VOR_DME: return pt::kVorDme;
    case BDD_CLASS_VORTAC: return pt::kVorTac;
    case BDD_CLASS_NDB: return pt::kNdb;
    case BDD_CLASS_TACAN: return pt::kTacan;
    default:
      Fmgs00DebugBreak(fmgs::kModPlanner, "Navaid2Waypoint with lClass = %d", lClass);
      return pt::kWaypoint;
  }
}

double ProcCeiling(const FPLN& p) { return p.lCrzFl >= 1 ? p.lCrzFl * 100.0 : pt::kProcCeilingFt; }

// Writes the speed limit in each case, and the altitude part only if lApply is set. The type codes
// run 1 to 3 for departures and 4 to 6 for the rest, with 7 for the two-altitude case. An altitude
// of zero or less clears the constraint to -1 and type 0.
void SetProcLegCstr(EleFpln* e, const BddProcLeg* g, int32_t lApply, int32_t lClimb) {
  if (!e || !g) return;
  e->dSpdCstr = static_cast<double>(g->lSpeedLimit);
  if (!lApply) return;
  const bool dep = lClimb == 1;
  if (g->lAlt1 <= 0) {
    e->lAltCstr1 = -1;
    e->lTypeCAlt = 0;
    return;
  }
  e->lAltCstr1 = g->lAlt1;
  switch (g->lAltDesc) {
    case 1: e->lTypeCAlt = dep ? 1 : 4; break;
    case 2:
      e->lTypeCAlt = dep ? 2 : 5;
      // An estimate above this limit is lowered to it. The following legs then continue from the
      // constrained altitude, since their estimates start from that of the previous element.
      if (e->dPredAlt > g->lAlt1) e->dPredAlt = g->lAlt1;
      break;
    case 4:
      e->lTypeCAlt = 7;
      e->lAltCstr2 = g->lAlt2;
      if (e->dPredAlt > g->lAlt2) e->dPredAlt = g->lAlt2;
      break;
    case 5:
      e->lTypeCAlt = 0;
      e->lAltCstr1 = -1;
      break;
    default:
      e->lTypeCAlt = dep ? 3 : 6;
      // If both altitudes are given, the lower positive one is used: 5000 and 3000 give 3000.
      if (g->lAlt2 > 0 && g->lAlt2 < g->lAlt1) e->lAltCstr1 = g->lAlt2;
      break;
  }
}

int32_t BuildProcLegs(const BddProcLeg* pLeg, int32_t* plNb, EleFpln** L, int32_t* plIndex,
                      int32_t lProcAltn, int32_t lClimb, int32_t lTypeRte, int32_t lClose) {
  // All compute functions are checked before anything is changed, so the code below calls them
  // without testing. The database is not checked here, as some legs do not need it; the look-ups
  // test it themselves. An index equal to the count is valid and appends.
  if (!pLeg || !plNb || !L || !plIndex || *plNb < 0 || *plNb > pt::kListSlots || *plIndex < 0 ||
      *plIndex > *plNb || !Cmp() || !Cmp()->CalcDistance || !Cmp()->CalcBearing ||
      !Cmp()->CalcPointAtBrgDist || !Cmp()->CalcBrgBrgXing || !Cmp()->CalcBrgDmeXing ||
      !Cmp()->CalcTurnRadius) {
    InsertFailed("BuildProcLegs");
    return kProcLegFailed;
  }
  const BddProcLeg& g = *pLeg;
  const FPLN* plan = PlanOf(L);
  Build b{g, plNb, L, lClimb, lTypeRte, lClimb == 1 ? 0 : 3,
          plan ? ProcCeiling(*plan) : pt::kProcCeilingFt, RefAirport(plan, lProcAltn, lClimb, lTypeRte),
          {}, {}, 0, 0};
  std::snprintf(b.szFix, sizeof b.szFix, "%.5s", g.szFix);
  std::snprintf(b.szVhf, sizeof b.szVhf, "%.4s", g.szVhf);
  b.cFirst = g.szPath[0];
  b.cSecond = b.cFirst ? g.szPath[1] : '\0';
  const char d0 = g.szDesc[0], d1 = d0 ? g.szDesc[1] : '\0';
  ProcLegState& st = Ctx().procLeg;
  SCompute* c = Cmp();
  const PathRow* row = FindPath(b.cFirst, b.cSecond);
  const bool isPI = row && row->lKind == pt::kLegPI;
  const bool isHF = row && row->lKind == pt::kLegHF;

  // Step 1: the element
  int32_t i = *plIndex;
  bool inserted = true;
  // A procedure turn is a property of its fix. If the element before the insertion index is
  // already that fix, it is reused and nothing is inserted. The PI case later looks at the
  // inserted flag to decide whether a look-up and relinking are needed.
  if (isPI && i > 0 && SameFix(L[i - 1], b.szFix)) {
    --i;
    inserted = false;
  } else {
    if (!Insert(b, pt::kWaypoint, i)) return Fail(b);
    EleFpln* e = L[i];
    e->lTypeRte = lTypeRte;
    e->lLegWord = b.lLegWord;
    SetText(e->szRecNavaid, sizeof e->szRecNavaid, b.szVhf);
    std::memset(e->szIcao, 0, sizeof e->szIcao);
    std::snprintf(e->szIcao, sizeof e->szIcao, "%.2s", b.szVhf[0] ? g.szIcaoVhf : g.szIcao);
    e->lType = Desc2Waypoint(d0);
    SetDesc(e, g);
  }
  EleFpln* e = L[i];
  EleFpln* prev = At(b, i - 1);
  // A leg kind is stored on the element where the leg starts. The kind at i - 2 is therefore that
  // of the leg ending at prev, which decides below where the turn belongs.
  const int32_t lPrevKind2 = (i > 1 && L[i - 2]) ? L[i - 2]->lLegKind : -1;

  // Step 2: turn and fly-over
  const bool isAF = row && row->lKind == pt::kLegAF;
  if (!isHF && !isPI && (pt::kProcArcTurn || !isAF)) {
    // After an altitude-terminated leg, or a CF or FD followed by DF, the turn is made at the end
    // of that leg. The direction is then stored on prev, the element where the turn begins, and
    // not on the new element. Field lTdv set to 1 forces the same.
    const bool kindTurn = lPrevKind2 == pt::kLegCA || lPrevKind2 == pt::kLegFA || lPrevKind2 == pt::kLegVA ||
                          ((lPrevKind2 == pt::kLegCF || lPrevKind2 == pt::kLegFD) && row &&
                           row->lKind == pt::kLegDF);
    if (prev && (g.lTdv == 1 || (g.lTurn != 0 && i > 1 && kindTurn))) {
      prev->lTurnDir = g.lTurn;
      prev->lFlyOver = 0;
    } else {
      e->lTurnDir = g.lTurn;
    }
    // Fly-over and a turn direction exclude each other here: the description letter is used only
    // if the new element has no direction of its own.
    if (e->lTurnDir == 0) e->lFlyOver = (d1 == 'Y' || d1 == 'B') ? 1 : 0;
  }

  // Step 3: by the first letter
  char text[sizeof(EleFpln::szAirway)] = {};
  const double magVar = b.apt.dMagVar;
  bool relink = true;      // the previous leg is relinked to the new element
  bool predAlt = false;    // the estimated altitude follows the previous leg
  bool apply = row ? row->bApply : true;
  switch (b.cFirst) {
    case 'A':
      std::snprintf(text, sizeof text, "%02.0f%s", g.dRho, b.szVhf);
      LegText(prev, text);
      break;
    case 'C':
      // A course leg after a procedure turn must not touch prev, whose course and text fields hold
      // the procedure turn itself.
      if (prev && prev->lLegKind != pt::kLegPI) {
        prev->dLegCrs = g.dCrs + magVar;
        CourseText(text, sizeof text, 'C', g.dCrs, true);
        LegText(prev, text);
      }
      break;
    case 'D':
    case 'T': {
      // The text is the procedure name or the transition name, depending on the leg's route type.
      // For any other type it is empty, which also clears a text left on prev.
      const char* t = "";
      char name[8] = {};
      if (g.lType == 1 || g.lType == 6 || g.lType == 8 || g.lType == 10)
        std::snprintf(name, sizeof name, "%.6s", g.szIdent), t = name;
      else if (g.lType == 7 || g.lType == 9 || g.lType == 11)
        std::snprintf(name, sizeof name, "%.5s", g.szTrans), t = name;
      LegText(prev, t);
      break;
    }
    case 'F': {
      const Found r = LookUpFix(b, false, false);
      if (r == Found::kNoRwy) {
        News(kNewsRwy, "(#1) Runway <%s> from <%s> not found.\n", b.szFix, b.apt.szIdent);
        return kProcLegNone;
      }
      if (r != Found::kYes) {
        News(kNewsFix, "(#1) Fix <%s> not found.\n", b.szFix);
        return kProcLegNone;
      }
      // The course from the fix closes a waiting intercept. This comes before the E case below,
      // which inserts an element at i and shifts the indexes.
      CloseIntcpt(b, i, true);
      // An F leg starts at its fix. If that fix is not yet the previous element, it is put in
      // ahead of the step 1 element, which moves to i + 1 and becomes the termination. Both e and
      // prev are then set again, because the code below works from them.
      if (d0 == 'E' && !SameFix(prev, b.szFix)) {
        if (!Insert(b, pt::kWaypoint, i)) return Fail(b);
        EleFpln* fx = L[i];
        TakeFix(fx, b);
        fx->lTypeRte = lTypeRte;
        fx->lLegWord = b.lLegWord;
        LinkEleFpln(plNb, L, pt::kLegCF, i, "");
        // reached by a course to it: estimated as any fix of a CF leg
        if (prev) fx->dPredAlt = Capped(b, prev->dPredAlt + lClimb * prev->dLegDist * kFtPerNm);
        ++i;
        e = L[i];
        prev = fx;
      }
      if (b.cSecond == 'A' || b.cSecond == 'M')
        std::snprintf(text, sizeof text, "%s%03.0f", d0 == 'G' ? b.apt.szIdent : b.szFix, g.dCrs);
      else
        std::snprintf(text, sizeof text, "C%03.0f", g.dCrs);
      LegText(prev, text);
      break;
    }
    case 'V':
      if (prev) prev->dLegCrs = g.dCrs + magVar;
      CourseText(text, sizeof text, 'H', g.dCrs, true);
      LegText(prev, text);
      break;
    case 'H':
    case 'I':
    case 'P':
      break;  // with the termination below
    default:
      News(kNewsPath, "Unknown Path Terminator: %c%c", b.cFirst ? b.cFirst : ' ', b.cSecond ? b.cSecond : ' ');
      return kProcLegNone;
  }

  // Step 4: by the second letter
  if (!KnownSecond(b.cSecond)) {
    News(kNewsPath, "Unknown Path Terminator: %c%c", b.cFirst, b.cSecond ? b.cSecond : ' ');
    return kProcLegNone;
  }
  if (!row) {
    // a known termination on a first letter it does not pair with: the
    // element stays, without a leg kind
    News(kNewsPath, "Unknown Path Terminator: %c%c", b.cFirst, b.cSecond);
    e->dMagVar = magVar;
    *plIndex = i;
    return kProcLegBuilt;
  }
  const int32_t kind = row->lKind;
  int32_t kindAt = i - 1;   // the element that takes the leg kind
  switch (kind) {
    case pt::kLegHA:
      if (!HoldFix(b, e)) return kProcLegNone;
      e->dPredAlt = g.lAlt1;
      break;
    case pt::kLegCA:
    case pt::kLegFA:
    case pt::kLegVA: {
      const int32_t a = g.lAlt1;
      // Rounds the altitude to tens for the ident, where a last digit of 6 or more goes up: 1235
      // gives 1230 and 1236 gives 1240. Adding 10 before the second remainder keeps the digit
      // positive for altitudes below zero, so -4 gives 0.
      const int32_t u = ((a % 10) + 10) % 10;
      const int32_t r = a - u + (u >= 6 ? 10 : 0);
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      std::snprintf(e->szIdent, sizeof e->szIdent, "%-5d", r);
      e->dPredAlt = a;
      const double prevAlt = prev ? prev->dPredAlt : 0.0;
      // Outside a climb, an element that is already below the target keeps its altitude instead of
      // climbing to it, and the leg length becomes zero.
      if (lClimb != 1 && prev && prevAlt < e->dPredAlt) e->dPredAlt = prevAlt;
      // The leg length follows from the height to gain or lose at 500 ft per NM. A climb from 1000
      // to 4000 ft gives 3000 * 0.002 = 6 NM.
      double dist = (e->dPredAlt - prevAlt) * lClimb * kNmPerFt;
      if (dist < 0.0) dist = 0.0;  // already there: the leg ends at once
      if (kind == pt::kLegFA) {
        const ProcFix& f = st.fix;
        double from = dist;
        // The point is measured from the fix, so the distance already flown between the fix and a
        // different previous element is added.
        if (prev && (prev->dLat != f.dLat || prev->dLong != f.dLong))
          from += c->CalcDistance(f.dLat, f.dLong, prev->dLat, prev->dLong);
        c->CalcPointAtBrgDist(f.dLat, f.dLong, f.dTrueCrs, from, &e->dLat, &e->dLong);
      } else if (prev) {
        c->CalcPointAtBrgDist(prev->dLat, prev->dLong, prev->dLegCrs, dist, &e->dLat, &e->dLong);
      }
      if (prev) prev->dLegDist = dist;
      // With a zero length both elements share one position and a bearing between them would mean
      // nothing; the course set in step 3 is kept.
      if (dist <= 0.0) relink = false;  // a point on the previous one keeps its course
      break;
    }
    case pt::kLegFC: {
      const ProcFix& f = st.fix;
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      std::snprintf(e->szIdent, sizeof e->szIdent, "%.3s%02.0f", b.szFix, g.dDistTime);
      c->CalcPointAtBrgDist(f.dLat, f.dLong, f.dTrueCrs, g.dDistTime, &e->dLat, &e->dLong);
      predAlt = true;
      break;
    }
    case pt::kLegCD:
    case pt::kLegFD:
    case pt::kLegVD: {
      BddNavaidPos n{};
      char icao[3];
      std::snprintf(icao, sizeof icao, "%.2s", g.szIcaoVhf);
      if (!Db() || !Db()->GetNavaidNear ||
          Db()->GetNavaidNear(b.szVhf, icao, b.apt.dLat, b.apt.dLong, &n) != kDbFound) {
        News(kNewsDme, "(#1) DME <%s> not found.\n", b.szVhf);
        return kProcLegNone;
      }
      double lat = 0.0, lng = 0.0;
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      if (kind == pt::kLegFD) {
        const ProcFix& f = st.fix;
        // The crossing of the course from the fix with the DME circle gives the point. Its ident
        // is the start of the fix name, or of the airport name for a runway, plus the distance
        // flown from there: 7 NM from ABCDE gives "ABC07".
        if (c->CalcBrgDmeXing(f.dLat, f.dLong, f.dTrueCrs, n.dLat, n.dLong, g.dDistTime, &lat, &lng) != 0) {
          News(kNewsLegDme, "(#2) Leg ... to DME <%s> impossible.\n", b.szVhf);
          return kProcLegNone;
        }
        std::snprintf(e->szIdent, sizeof e->szIdent, "%.3s%02.0f", d0 == 'G' ? b.apt.szIdent : b.szFix,
                      c->CalcDistance(f.dLat, f.dLong, lat, lng));
      } else {
        const double fLat = prev ? prev->dLat : b.apt.dLat, fLong = prev ? prev->dLong : b.apt.dLong;
        // Step 3 has stored the leg's course on prev, so the line starts at prev with that course.
        // Without a previous element the reference airport and the leg's own course take its
        // place.
        const double crs = prev ? prev->dLegCrs : g.dCrs + magVar;
        if (c->CalcBrgDmeXing(fLat, fLong, crs, n.dLat, n.dLong, g.dDistTime, &lat, &lng) != 0) {
          News(kNewsLegDme, "(#1) Leg ... to DME <%s> impossible.\n", b.szVhf);
          return kProcLegNone;
        }
        std::snprintf(e->szIdent, sizeof e->szIdent, "%.3s%02.0f", b.szVhf, g.dDistTime);
      }
      e->dLat = lat;
      e->dLong = lng;
      e->lFlyOver = 1;
      predAlt = true;
      break;
    }
    case pt::kLegHF: {
      if (!HoldFix(b, e)) return kProcLegNone;
      EleFpln* carrier = prev;
      // The hold needs an element at its fix to carry it. The previous one serves if ident and
      // ICAO code agree; otherwise a carrier is inserted before the step 1 element, and both end
      // up at the same fix.
      if (!IsHoldFix(b, prev)) {
        if (!Insert(b, pt::kWaypoint, i)) return Fail(b);
        carrier = L[i];
        TakeFix(carrier, b);
        carrier->dPredAlt = prev ? prev->dPredAlt : 0.0;
        ++i;
        e = L[i];
        // the previous leg now ends at the carrier
        if (prev && prev->lType < pt::kHold) {
          prev->dLegCrs = c->CalcBearing(prev->dLat, prev->dLong, carrier->dLat, carrier->dLong);
          prev->dLegDist = Dist(prev, carrier);
        }
      }
      // This index was saved before i moved. If a carrier was inserted, it sits here and lacks the
      // route type and leg word that step 1 gave to its own element. If not, this is the step 1
      // element and those two writes just repeat.
      const int32_t at = *plIndex;  // the element at the insertion index
      L[at]->dPredSpd = kHoldSpd;
      L[at]->lTypeRte = lTypeRte;
      L[at]->lLegWord = b.lLegWord;
      HoldText(carrier, g);
      carrier->dLegCrs = g.dCrs + st.fix.dMagVar;
      carrier->dLegDist = HoldLen(g);
      SetCircuit(carrier, carrier->dLegDist);
      e->dPredAlt = carrier->dPredAlt;
      kindAt = i - 1;
      // The carrier's course and length now describe the hold. Relinking would replace them with
      // the bearing and distance between two elements at the same fix.
      relink = false;
      break;
    }
    case pt::kLegHM: {
      if (!HoldFix(b, e)) return kProcLegNone;
      if (!prev) return kProcLegNone;
      // The hold lies at its own fix: a leg that ends elsewhere (a missed
      // approach straight from the runway) first goes on to a carrier there,
      // or the hold and the fix after it would take that other position.
      // Both elements are in before any other element changes.
      const bool carried = !IsHoldFix(b, prev);
      if (carried && !Insert(b, pt::kWaypoint, i)) return Fail(b);
      // The order becomes prev, an optional carrier, the hold element and the step 1 element. The
      // hold goes to i + 1 when a carrier has just taken i, so that it still follows it.
      if (!Insert(b, pt::kHold, carried ? i + 1 : i)) return Fail(b);
      if (carried) {
        EleFpln* carrier = L[i];
        TakeFix(carrier, b);
        carrier->lTypeRte = lTypeRte;
        carrier->lLegWord = b.lLegWord;
        carrier->dPredAlt = prev->dPredAlt;
        if (prev->lType < pt::kHold) {
          prev->dLegCrs = c->CalcBearing(prev->dLat, prev->dLong, carrier->dLat, carrier->dLong);
          prev->dLegDist = Dist(prev, carrier);
          carrier->dPredAlt = Capped(b, prev->dPredAlt + lClimb * prev->dLegDist * kFtPerNm);
        }
        ++i;
        prev = carrier;
      }
      EleFpln* h = L[i];
      ++i;
      e = L[i];
      // From here prev is the element at the hold fix, either the old one or the new carrier. It
      // gets the inbound course and leg length, the hold element copies them, and the leg kind
      // goes on prev too, now two places before e.
      prev->dLegCrs = g.dCrs + st.fix.dMagVar;
      prev->dLegDist = HoldLen(g);
      const bool left = g.lTurn == 1;
      SetText(h->szIdent, sizeof h->szIdent, left ? "HOLD L" : "HOLD R");
      h->lTurnDir = left ? 1 : 2;
      ov::iHoldTurn(*h) = left ? 1 : 2;  // the turn word the guidance, ND and HOLD page read
      CourseText(h->szAirway, sizeof h->szAirway, 'C', g.dCrs, false);
      h->dLat = prev->dLat;
      h->dLong = prev->dLong;
      h->dMagVar = prev->dMagVar;
      h->dLegCrs = prev->dLegCrs;
      h->dLegDist = prev->dLegDist;
      h->dPredAlt = prev->dPredAlt;
      h->dPredSpd = kHoldSpd;
      ov::iCalTimeDist(*h) = g.dDistTime >= 0.0 ? 1 : 0;
      ov::iHoldType(*h) = kHoldOfProcedure;
      h->lTypeRte = lTypeRte;
      h->lLegWord = b.lLegWord;
      e->dLat = prev->dLat;
      e->dLong = prev->dLong;
      e->dPredAlt = prev->dPredAlt;
      std::memset(prev->szAirway, 0, sizeof prev->szAirway);
      prev->lTurnDir = 0;
      e->lTurnDir = 0;
      kindAt = i - 2;
      relink = false;
      break;
    }
    case pt::kLegCI:
    case pt::kLegVI:
      SetText(e->szIdent, sizeof e->szIdent, kIntcpt);
      e->dLat = 0.0;
      e->dLong = 0.0;
      // The flag lives in the planner context and so survives until the call for a later leg,
      // where CloseIntcpt or the IF case supplies the position. The ident "INTCPT" is what
      // PendingIntcpt searches for, so the two must stay the same.
      st.lIntcptPending = 1;
      // The turn onto the intercept course is made where this leg starts, so step 2's direction
      // moves from the new point to prev.
      if (e->lTurnDir != 0 && prev) {
        prev->lTurnDir = e->lTurnDir;
        e->lTurnDir = 0;
      }
      relink = false;  // the point is not known yet
      break;
    case pt::kLegPI:
      if (inserted) {
        if (LookUpFix(b, false, false) != Found::kYes) {
          News(kNewsFix, "(#4) Fix <%s> not found.\n", b.szFix);
          return kProcLegNone;
        }
        TakeFix(e, b);
      }
      e->dLegCrs = g.dCrs + magVar;
      // The stored length is 1.71 times the database distance: 10 gives 17.1.
      e->dLegDist = g.dDistTime * kPiDistFactor;
      std::memset(e->szAirway, 0, sizeof e->szAirway);
      std::memcpy(e->szAirway, "PROC T", 6);
      e->szAirway[7] = g.lTurn == 1 ? 'L' : 'R';
      e->szAirway[8] = 0;
      kindAt = i;
      relink = inserted;
      break;
    case pt::kLegFM:
    case pt::kLegVM:
      if (prev) {
        prev->dLegCrs = g.dCrs + magVar;
        // A manual leg has no end of its own, so its point is set at a fixed distance along the
        // course. If the trait asks for it, a discontinuity at the same position follows, since
        // the route does not continue by itself.
        c->CalcPointAtBrgDist(prev->dLat, prev->dLong, prev->dLegCrs, pt::kProcManualNm, &e->dLat, &e->dLong);
      }
      SetText(e->szIdent, sizeof e->szIdent, "MANUAL");
      if (pt::kProcManualDisco) {
        if (!Insert(b, pt::kDisco, i + 1)) return Fail(b);
        EleFpln* d = L[i + 1];
        d->dLat = e->dLat;
        d->dLong = e->dLong;
        d->dPredAlt = e->dPredAlt;
        d->lTypeRte = lTypeRte;
        d->lLegWord = b.lLegWord;
      }
      break;
    case pt::kLegCR:
    case pt::kLegVR: {
      BddNavaidPos n{};
      char icao[3];
      std::snprintf(icao, sizeof icao, "%.2s", g.szIcaoVhf);
      if (!Db() || !Db()->GetNavaidNear ||
          Db()->GetNavaidNear(b.szVhf, icao, b.apt.dLat, b.apt.dLong, &n) != kDbFound) {
        News(kNewsDme, "(#2) DME <%s> not found.\n", b.szVhf);
        return kProcLegNone;
      }
      const double radial = g.dTheta + n.dMagVar;
      double fLat = prev ? prev->dLat : b.apt.dLat, fLong = prev ? prev->dLong : b.apt.dLong;
      const double crs = prev ? prev->dLegCrs : g.dCrs + magVar;
      const bool turned = kind == pt::kLegVR && prev && prev->lTurnDir != 0 && i > 1 && L[i - 2];
      // Finds the roll-out by way of the turn centre. With an inbound course of 90 and a left turn
      // to 360, the centre lies one radius away on bearing 0, and the roll-out one radius from the
      // centre on bearing 90. For a right turn both offsets change sign.
      if (turned) {
        // the course line starts where the turn from the leg before rolls out
        const double r = c->CalcTurnRadius(kTurnSpd, kTurnBank);
        const double side = prev->lTurnDir == 1 ? -90.0 : 90.0;
        double cLat = 0.0, cLong = 0.0;
        c->CalcPointAtBrgDist(prev->dLat, prev->dLong, L[i - 2]->dLegCrs + side, r, &cLat, &cLong);
        c->CalcPointAtBrgDist(cLat, cLong, crs - side, r, &fLat, &fLong);
      }
      double lat = n.dLat, lng = n.dLong;
      if (c->CalcBrgBrgXing(fLat, fLong, crs, n.dLat, n.dLong, radial, &lat, &lng) != 0) {
        News(kNewsXing, turned ? "(#1)PB-PB error with %s/%.1f\xB0 and %.8s/%.1f\xB0\n"
                               : "(#2)PB-PB error with %s/%.1f\xB0 and %.8s/%.1f\xB0\n",
             b.szVhf, radial, prev ? prev->szIdent : b.apt.szIdent, crs);
        // If the lines do not cross, the point goes on the navaid itself and the leg is still
        // built, unlike the DME terminations, which give up.
        lat = n.dLat;
        lng = n.dLong;
      }
      e->dLat = lat;
      e->dLong = lng;
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      std::snprintf(e->szIdent, sizeof e->szIdent, "%.3s%03.0f", b.szVhf, g.dTheta);
      e->lFlyOver = 1;
      break;
    }
    default: {  // AF, CF, DF, IF, TF
      bool looked = false;
      Found r = Found::kNo;
      if (kind == pt::kLegIF) {
        // The procedure continues from a fix that is already there, so this leg only passes its
        // constraints to that element and reports no element of its own.
        if (SameFix(prev, b.szFix)) {
          SetProcLegCstr(prev, &g, 1, lClimb);
          return kProcLegNone;
        }
        if (d0 == 'G') return kProcLegNone;
        const int32_t k = PendingIntcpt(b, i);
        if (k >= 1) {
          if (LookUpFix(b, true, true) != Found::kYes) {
            if (d0 == 'A')
              News(kNewsApt, "(#1) Airport <%s> not found.\n", b.szFix);
            else
              News(kNewsFix, "(#3) Fix <%s> not found.\n", b.szFix);
            return kProcLegNone;
          }
          // The waiting intercept point becomes the position of this fix. No crossing is computed
          // here, and the pending flag is cleared so that later legs do not move the point again.
          L[k]->dLat = st.fix.dLat;
          L[k]->dLong = st.fix.dLong;
          L[k]->dMagVar = st.fix.dMagVar;
          st.lIntcptPending = 0;
          return kProcLegNone;
        }
        // the fix is looked up first: one not found leaves nothing, not a
        // discontinuity with an empty point after it
        r = LookUpFix(b, true, true);
        looked = true;
        if (r == Found::kYes && prev && prev->lType != pt::kDisco && e->lType != pt::kDisco) {
          // a discontinuity before an IF that does not continue its previous element
          if (!Insert(b, pt::kWaypoint, i + 1)) return Fail(b);
          EleFpln* fx = L[i + 1];
          fx->lTypeRte = lTypeRte;
          fx->lLegWord = b.lLegWord;
          std::memcpy(fx->szRecNavaid, e->szRecNavaid, sizeof fx->szRecNavaid);
          std::memcpy(fx->szIcao, e->szIcao, sizeof fx->szIcao);
          fx->lTurnDir = e->lTurnDir;
          fx->lFlyOver = e->lFlyOver;
          SetDesc(fx, g);
          // The step 1 element is turned into the discontinuity, and the new one after it takes
          // over the navaid, turn, fly-over and description. The copies above must come before the
          // fields are cleared here. Indexes and pointers then move on so that the common code
          // below fills in the new element.
          e->lType = pt::kDisco;
          e->lTurnDir = 0;
          e->lFlyOver = 0;
          std::memset(e->szIcao, 0, sizeof e->szIcao);
          std::memset(e->szRecNavaid, 0, sizeof e->szRecNavaid);
          e->dLat = prev->dLat;
          e->dLong = prev->dLong;
          e->dMagVar = prev->dMagVar;
          e->dPredAlt = prev->dPredAlt;
          prev->dLegDist = 0.0;
          ++i;
          prev = e;
          e = L[i];
          relink = false;
        }
      }
      if (!looked) r = LookUpFix(b, true, true);
      if (r == Found::kNoRwy) {
        News(kNewsRwy, "(#3) Runway <%s> from <%s> not found.\n", b.szFix, b.apt.szIdent);
        return kProcLegNone;
      }
      if (r == Found::kNoApt) {
        News(kNewsApt, "(#2) Airport <%s> not found.\n", b.szFix);
        return kProcLegNone;
      }
      if (r != Found::kYes) {
        News(kNewsFix, "(#4) Fix <%s> not found.\n", b.szFix);
        return kProcLegNone;
      }
      TakeFix(e, b);
      CloseIntcpt(b, i, false);
      // After a procedure turn, prev holds the outbound course and length, which a bearing to the
      // next fix would overwrite.
      if (prev && prev->lLegKind == pt::kLegPI) relink = false;
      predAlt = d0 != 'G';
      if (d0 == 'G' && g.lType != 1) {
        EleFpln* dest = At(b, i + 1);
        if (dest && dest->lType == pt::kDest) {
          // the destination that follows takes the runway
          char id[8] = {};
          // Joins the airport and the runway without its two-letter prefix: "ABCD" and "RW27L"
          // give "ABCD27L". These seven characters and the terminator fill the buffer exactly.
          std::snprintf(id, sizeof id, "%.4s%.3s", dest->szIdent, b.szFix + 2);
          std::memcpy(dest->szIdent, id, sizeof id);
          dest->dLat = st.fix.dLat;
          dest->dLong = st.fix.dLong;
          dest->dMagVar = st.fix.dMagVar;
          if (DelEleFpln(plNb, L, i) != 0) return Fail(b);
          // The step 1 element is gone, so Fail must no longer count it. The pointer now refers to
          // the destination, which receives the relinking and constraints below in its place.
          --b.lNbInserted;
          e = L[i];
        }
      }
      kindAt = i - 1;
      break;
    }
  }
  // For the first element of a list kindAt is -1, and no leg kind is stored.
  if (kindAt >= 0 && kindAt < *plNb && L[kindAt]) L[kindAt]->lLegKind = kind;

  // the new element's variation, the previous leg relinked, the estimate
  if (e->dMagVar == 0.0) e->dMagVar = st.fix.lType ? st.fix.dMagVar : magVar;
  prev = At(b, i - 1);
  // Runs before the estimate below, which needs the new leg length. Elements at the same position
  // are left alone, since no bearing exists between them and the published course would be lost.
  if (relink && prev && prev->lType < pt::kHold && (prev->dLat != e->dLat || prev->dLong != e->dLong)) {
    prev->dLegCrs = c->CalcBearing(prev->dLat, prev->dLong, e->dLat, e->dLong);
    prev->dLegDist = Dist(prev, e);
  }
  // A previous altitude of 2000 ft and a leg of 4 NM give 4000 ft in a climb, before Capped limits
  // the result.
  if (predAlt && prev) e->dPredAlt = Capped(b, prev->dPredAlt + lClimb * prev->dLegDist * kFtPerNm);

  // Skips elements of types beyond the destination, and the element after an HF carrier.
  if (e->lType <= pt::kDest && !(prev && prev->lLegKind == pt::kLegHF))
    SetProcLegCstr(e, &g, apply ? 1 : 0, lClimb);

  // an intercept still open when the procedure ends closes on the next course
  if (st.lIntcptPending && lClose == 0 && (d1 == 'E' || d1 == 'B') &&
      std::strncmp(e->szIdent, kIntcpt, sizeof e->szIdent) == 0) {
    EleFpln* next = At(b, i + 1);
    bool ok = false;
    double lat = 0.0, lng = 0.0;
    if (next && prev) {
      // The element's course is true, while the leg text shows a magnetic one, so the variation is
      // removed here.
      const double mag = next->dLegCrs - next->dMagVar;
      ok = c->CalcBrgBrgXing(prev->dLat, prev->dLong, prev->dLegCrs, next->dLat, next->dLong, next->dLegCrs,
                             &lat, &lng) == 0;
      double shown = mag;
      if (!ok) {
        News(kNewsXing, "(#4)PBX error with %.8s and %.8s. Trying backwise from wpt 2...\n", prev->szIdent,
             next->szIdent);
        ok = c->CalcBrgBrgXing(prev->dLat, prev->dLong, prev->dLegCrs, next->dLat, next->dLong,
                               next->dLegCrs + 180.0, &lat, &lng) == 0;
        shown = mag + 180.0;
      }
      // Brings the shown course into 0 up to 360 for either sign: -10 becomes 350 and 370 becomes
      // 10.
      shown = std::fmod(std::fmod(shown, 360.0) + 360.0, 360.0);
      CourseText(text, sizeof text, 'C', shown, true);
    }
    if (!ok) {
      News(kNewsXing, "PBX computation impossible.\n");
      return kProcLegNone;
    }
    SetText(e->szAirway, sizeof e->szAirway, text);
    e->dLat = lat;
    e->dLong = lng;
    // The intercept takes over the leg that started at next, so its kind must be read before next
    // is deleted below. A destination is kept; any other element is removed and the intercept is
    // linked to whatever follows.
    e->lLegKind = next->lLegKind;
    st.lIntcptPending = 0;
    prev->dLegDist = Dist(prev, e);
    if (next->lType != pt::kDest) DelEleFpln(plNb, L, i + 1);
    if (EleFpln* n2 = At(b, i + 1)) {
      e->dLegCrs = c->CalcBearing(e->dLat, e->dLong, n2->dLat, n2->dLong);
      e->dLegDist = Dist(e, n2);
    }
  }
  *plIndex = i;
  return kProcLegBuilt;
}

}  // namespace planner
