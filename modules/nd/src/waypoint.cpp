// The flight-plan layer of a side: NdWaypoint walks the primary plan and the
// shown temporary or secondary plan, then builds the active-leg blocks, the
// vertical-profile markers and the equi-time point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw.h"
#include "fmgs/fmgsrun.h"

namespace nd {

namespace draw {

// Answers Count(p), not -1, when no real element follows, so the index may lie past the list.
int32_t FirstReal(const FPLN& p, int32_t from) {
  const int32_t nb = Count(p);
  for (int32_t i = std::max(from, 0); i < nb; ++i)
    if (Type(p, i) != pt::kPseudo) return i;
  return nb;
}

// Only items below lSymbolsUsed are cleared, and that count is lowered, never raised. The clamp
// keeps a count past the table from reaching the array.
void ClearSymbolsFrom(Nd& n, int32_t from) {
  from = std::clamp(from, 0, kMaxItems);
  for (int32_t k = from; k < n.lSymbolsUsed; ++k) n.disp.NdSymbols[k].lSymbol = 0;
  n.lSymbolsUsed = std::min(n.lSymbolsUsed, from);
}

// PointAt, PairCall, Xing, LegGeom and DmeXing call through pCompute without a test of their own
// and rely on this one, made at the head of NdWaypoint. A function newly used from COMPUTE has to
// be added here.
bool ComputeReady(const Nd& n) {
  const SCompute* c = n.links.pCompute;
  return c && c->CalcBearing && c->CalcDistance && c->CalcPointAtBrgDist && c->CalcBrgBrgXing &&
         c->CalcBrgDmeXing && c->CalcNdLegGeom && c->CalcAngleDiff && c->IsAngleInSector && n.links.pModelAv &&
         n.links.pSteerer && n.links.pPlanner && n.links.pFcu;
}
namespace {

// The memo's entry for a call of `fn` on `in` (the rest of the key 0); `hit`
// when it holds that call's answer, else the caller fills it. A function
// always takes the same number of inputs: the words past them are not looked at.
template <size_t N>
CallMemo::Entry& Recall(const Nd& n, const void* fn, const double (&in)[N], bool& hit) {
  static_assert(N <= CallMemo::kInputs);
  // The inputs are compared as bit patterns, so an answer is reused only for exactly the same
  // call; 0.0 and -0.0 are two keys, and a NaN matches its own pattern.
  uint64_t key[N];
  std::memcpy(key, in, sizeof key);
  uint64_t h = reinterpret_cast<uintptr_t>(fn);
  for (uint64_t v : key) h = (h ^ v ^ (v >> 29)) * 0x9E3779B97F4A7C15ull;
  // The top eight bits pick one of 256 entries, which the assertion below ties to kSize. Two calls
  // that fall on one entry replace each other.
  CallMemo::Entry& e = n.calls.e[h >> 56];
  static_assert(CallMemo::kSize == 256);
  hit = e.bUsed && e.pfn == fn && std::memcmp(e.in, key, sizeof key) == 0;
  // On a miss the new key is stored at once, while the outputs are still those of the old call.
  // The caller must fill them before anything asks for this entry again.
  if (!hit) {
    e.pfn = fn;
    std::memcpy(e.in, key, sizeof key);
    std::memset(e.in + N, 0, sizeof e.in - sizeof key);
  }
  return e;
}

}  // namespace

Pos PointAt(const Nd& n, Pos p, double brg, double dist) {
  const SCompute& c = *n.links.pCompute;
  // Wrapped before the lookup, so bearings of 370 and 10 share one entry.
  const double b = To360(brg);
  bool hit = false;
  CallMemo::Entry& e = Recall(n, reinterpret_cast<const void*>(c.CalcPointAtBrgDist), {p.lat, p.lng, b, dist}, hit);
  if (hit) return {e.out[0], e.out[1]};
  Pos r = p;
  c.CalcPointAtBrgDist(p.lat, p.lng, b, dist, &r.lat, &r.lng);
  e.out[0] = r.lat;
  e.out[1] = r.lng;
  e.bUsed = true;
  return r;
}
// COMPUTE's bearing or distance between two points, kept by the function
// and its exact inputs.
template <class Fn>
double PairCall(const Nd& n, Fn fn, Pos p, Pos q) {
  bool hit = false;
  CallMemo::Entry& e = Recall(n, reinterpret_cast<const void*>(fn), {p.lat, p.lng, q.lat, q.lng}, hit);
  if (!hit) {
    e.out[0] = fn(p.lat, p.lng, q.lat, q.lng);
    e.bUsed = true;
  }
  return e.out[0];
}
double Brg(const Nd& n, Pos p, Pos q) { return PairCall(n, n.links.pCompute->CalcBearing, p, q); }
double Dist(const Nd& n, Pos p, Pos q) { return PairCall(n, n.links.pCompute->CalcDistance, p, q); }
int32_t Xing(const Nd& n, Pos p, double b1, Pos q, double b2, Pos* out) {
  const SCompute& c = *n.links.pCompute;
  const double a1 = To360(b1), a2 = To360(b2);
  // The call works on a copy. On a nonzero status or a non-finite point *out keeps what the caller
  // had; failures are remembered too, through lResult.
  Pos r = *out;
  bool hit = false;
  // (the answer written over the caller's point: that point is part of the call)
  CallMemo::Entry& e =
      Recall(n, reinterpret_cast<const void*>(c.CalcBrgBrgXing), {p.lat, p.lng, a1, q.lat, q.lng, a2, r.lat, r.lng}, hit);
  int32_t st = 0;
  if (hit) {
    st = e.lResult;
    r = {e.out[0], e.out[1]};
  } else {
    st = c.CalcBrgBrgXing(p.lat, p.lng, a1, q.lat, q.lng, a2, &r.lat, &r.lng);
    e.lResult = st;
    e.out[0] = r.lat;
    e.out[1] = r.lng;
    e.bUsed = true;
  }
  if (st == 0 && std::isfinite(r.lat) && std::isfinite(r.lng)) {
    *out = r;
    return 0;
  }
  return COMPUTE_NO_XING;
}
// COMPUTE's two-point answers whose output point starts as `*out`: kept by
// the function and its inputs, that start point among them.
template <class Fn>
int32_t PointCall(const Nd& n, Fn fn, Pos p, double a, Pos q, double d, Pos* out) {
  bool hit = false;
  CallMemo::Entry& e =
      Recall(n, reinterpret_cast<const void*>(fn), {p.lat, p.lng, a, q.lat, q.lng, d, out->lat, out->lng}, hit);
  if (!hit) {
    // Unlike in Xing, the point is handed back whatever the status, so a caller that needs its old
    // one after a failure must keep a copy.
    Pos r = *out;
    e.lResult = fn(p.lat, p.lng, a, q.lat, q.lng, d, &r.lat, &r.lng);
    e.out[0] = r.lat;
    e.out[1] = r.lng;
    e.bUsed = true;
  }
  *out = {e.out[0], e.out[1]};
  return e.lResult;
}
int32_t LegGeom(const Nd& n, Pos fix, double out, Pos centre, double radius, Pos* q) {
  return PointCall(n, n.links.pCompute->CalcNdLegGeom, fix, out, centre, radius, q);
}
int32_t DmeXing(const Nd& n, Pos p, double brg, Pos dme, double dist, Pos* x) {
  return PointCall(n, n.links.pCompute->CalcBrgDmeXing, p, brg, dme, dist, x);
}
double To360(double a) {
  if (a >= 0.0 && a < 360.0) return a;  // what the remainder below gives it
  // One turn out on either side (a course plus or minus 90 or 180), without
  // the library's remainder: from 360 to 720 the remainder is a - 360, which
  // the subtraction gives exactly; from -360 (excluded: its remainder is
  // -0) to 0 the remainder is a itself.
  if (a >= 360.0 && a < 720.0) return a - 360.0;
  // -90 gives 270. A tiny negative such as -1e-20 rounds to exactly 360.0 in the sum, and the test
  // turns that into 0 to hold the range from 0 to below 360.
  if (a < 0.0 && a > -360.0) {
    a += 360.0;
    return a >= 360.0 ? 0.0 : a;
  }
  // fmod of an infinity is a NaN, and a NaN would slip through both comparisons below, so such
  // inputs end here as 0. Past this line, 725 gives 5, and -730 gives -10 and then 350.
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, 360.0);
  if (a < 0.0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;
}

}  // namespace draw

using namespace draw;

int32_t NdOnOffset(const Nd& n, int32_t lPlan, int32_t lId) {
  if (lPlan < 0 || lPlan > 1) return 0;
  const OffsetMarks& t = n.st.draw.Offset[lPlan];
  for (int32_t k = 0; k < t.lCount && k < pt::kListSlots; ++k)
    if (t.Mark[k].lId == lId) return t.Mark[k].lOnOffset;
  return 0;
}

namespace {

constexpr double kAcYOffset = 150.0;
constexpr int32_t kGuidHoldExitKind = pt::kLegHF;
constexpr float kNoRwy = -1000.0f;
constexpr int32_t kDebugNd = fmgs::kModNd;

constexpr bool kA320 = nd_traits::kA320;

// A320 step-climb and step-descent markers (S/C), (S/D).
bool IsStep(int32_t t) { return t == nd_traits::kEltStepClimb || t == nd_traits::kEltStepDescent; }
// The type of the first element after i that the primary plan draws: the
// A320 primary plan passes over its step markers.
int32_t NextDrawnType(const FPLN& p, int32_t i) {
  // An element before a step marker that is itself followed by a discontinuity must see the
  // discontinuity, or PrimaryLoop would draw a segment toward it.
  int32_t j = i + 1;
  if (kA320)
    while (IsStep(Type(p, j))) ++j;
  return Type(p, j);
}
// iNext: the A320 search passes over the step markers too.
int32_t FirstNext(const FPLN& p, int32_t from) {
  const int32_t nb = Count(p);
  for (int32_t i = std::max(from, 0); i < nb; ++i) {
    const int32_t t = Type(p, i);
    if (t != pt::kPseudo && !(kA320 && IsStep(t))) return i;
  }
  return nb;
}

// The element's ident is the literal s: s's characters and the zero byte
// after them, compared as bytes (no library call; s is shorter than the field).
template <size_t N>
bool IdentIs(const EleFpln& e, const char (&s)[N]) {
  static_assert(N <= sizeof e.szIdent, "the literal fits the ident's field");
  return std::memcmp(e.szIdent, s, N) == 0;
}

// The MCDU's F-PLN first line, within the plan's list: the word is another
// module's, and the lines after it are counted from it.
int32_t FirstLineIn(int32_t line) { return line >= 0 && line < pt::kListSlots ? line : 0; }
int32_t McduFirstLine(const Nd& n) { return FirstLineIn(n.links.pMcdu[n.lMcduSide]->lFirstLine); }

// The missed-approach flags of the plan the MCDU shows from first line k:
// bit 0 missed approach of the main route, bit 1 of the alternate route.
int32_t MissedBits(const Nd& n, const FPLN& shown, int32_t k, bool plan) {
  // In PLAN or up to phase 5 one element is asked, the one after the first line; later the window
  // is the five from k on. The first missed-approach element found decides, so the answer is 1 or
  // 2, not both bits.
  const bool one = plan || n.links.pSteerer->lPhase <= 5;
  const int32_t last = one ? k + 1 : k + 4;
  for (int32_t i = one ? k + 1 : k; i <= last; ++i) {
    const EleFpln* e = Elt(shown, i);
    if (!e) continue;
    if (e->lTypeRte == kRteMissed) return 1;
    if (e->lTypeRte == kRteAltnMissed) return 2;
  }
  return 0;
}

void MissedFlags(Nd& n, const FPLN& shown) {
  // The shift turns an answer of 2 into lShowAltnMissed 1. Airport reads these flags to decide
  // whether the route goes on past a destination, so they are set before the loops.
  const int32_t bits = MissedBits(n, shown, McduFirstLine(n), IsPlan(n));
  n.st.lShowMissed = bits & 1;
  n.st.lShowAltnMissed = bits >> 1;
}

int32_t ShowAltnAt(const FPLN& p, int32_t k) {
  for (int32_t i = k; i <= k + 4; ++i) {
    const EleFpln* e = Elt(p, i);
    if (e && e->lTypeRte > kRteLastMain) return 1;
  }
  return 0;
}
int32_t ShowAltn(const Nd& n, const FPLN& p) { return ShowAltnAt(p, McduFirstLine(n)); }

// From element i (a destination), the alternate route's origin: the index
// the loop goes on with, or -1 when the loop ends.
int32_t ToAlternate(Nd& n, const FPLN& p, int32_t i) {
  const int32_t nb = Count(p);
  // The bound leaves j + 1 inside the list for the test on the discontinuity. The search starts at
  // i itself, so it can answer i, which the callers treat as the end.
  for (int32_t j = std::max(i, 0); j <= nb - 2; ++j) {
    const int32_t t = Type(p, j);
    if (t >= pt::kEndAltn) return -1;
    if (t != pt::kOrigin) continue;
    if (Type(p, j + 1) == pt::kDisco) {
      ++n.st.draw.nPRoute;
      PutStyle(n, n.st.draw.nPRoute, kPenUp);
      return j + 2;
    }
    return j;
  }
  return -1;
}

void AircraftAndBug(Nd& n) {
  const Links& l = n.links;
  const SModelAv& av = *l.pModelAv;
  const SFcu& f = *l.pFcu;
  const SSteerer& g = *l.pSteerer;
  SNdDisplay& d = n.disp;
  if constexpr (kA320) {
    if (IsPlan(n)) {
      PlanAircraftFaded(n);
      return;
    }
  }
  if (IsPlan(n)) {
    const NdPoint p = ProjNdPoint(n, av.dLatitude, av.dLongitude, nullptr);
    d.fAcX = p.x;
    d.fAcY = static_cast<float>(p.y - kAcYOffset);
    d.fHdgBug = static_cast<float>(av.dHeading);
    return;
  }
  d.fAcX = 0.0f;
  d.fAcY = static_cast<float>(-kAcYOffset);
  // The bug shows the FCU's selected heading or track in these three cases, else the steerer's
  // target. It is relative to the aircraft's heading: selected 90, heading 80 and dNdMagVar 0 give
  // 10.
  if (f.cFcuState[0] == 1 || g.lLatManaged == 0 || g.lNoApFd == 1)
    d.fHdgBug = static_cast<float>((f.lHdgTrkSel == 0 ? f.dSelHdg : f.dSelTrk) - av.dHeading + n.st.dNdMagVar);
  else
    d.fHdgBug = static_cast<float>(g.dLatTarget - av.dHeading);
}

// Walks the plan with two counters that move apart: iNbBal steps for items on the scale, nPRoute
// for real elements. The style goes on the point its segment leaves, before NdPlanElt, which may
// replace it.
void PrimaryLoop(Nd& n, const FPLN& p, int32_t iTo) {
  DrawState& ds = n.st.draw;
  const SSteerer& g = *n.links.pSteerer;
  const int32_t nb = Count(p);
  const bool icptTo = Type(p, iTo) == pt::kIntercept;
  const EleFpln* e0 = Elt(p, 0);
  int32_t i = e0 && IdentIs(*e0, "PPOS") ? 1 : 0;
  while (ds.iNbBal < kLoopItems && i + 1 < nb) {
    const EleFpln* e = Elt(p, i);
    if (!e) break;
    ds.bOnScale = false;
    int32_t style;
    if (kA320 && IsStep(e->lType)) {
      // not drawn, and the segment to the next drawn element keeps the
      // style the element before gave it
      ++i;
      continue;
    }
    // The pen is lifted before a discontinuity or end, on everything up to and including an
    // intercept TO, and on the element after that intercept once managed guidance is engaged.
    if (NextDrawnType(p, i) >= pt::kDisco || (icptTo && i <= iTo) ||
        (icptTo && i == iTo + 1 && g.lLatManaged == kLatEngaged)) {
      style = kPenUp;
    } else if (!kA320 && i == 0 && (IdentIs(*e, "IN-BND") || IdentIs(*e, "OUT-BND"))) {
      style = kPenUp;
    } else if (i == 0 && p.lOffsetActive == 1) {
      style = kStyleSelected;
    } else {
      style = FplnEltColour(n, *e, NdOnOffset(n, kOffsetPrimary, e->lId), p.lOffsetActive == 1 ? 1 : 0);
      if (style == kStyleSelected && icptTo) style = kStyleManaged;
    }
    PutStyle(n, ds.nPRoute, style);
    if (e->lType >= pt::kDisco) {
      ++i;
      continue;
    }
    if (NdPlanElt(n, i, p) == 0) {
      if (ds.bOnScale) ++ds.iNbBal;
      PutStyle(n, ds.nPRoute, kPenUp);
      if (ds.lShowAltn == 0) break;
      // The alternate route's origin lies behind element i; an element that
      // is itself that origin (an A320 alternate element not shown answers
      // 0 at once) would be taken again and again: the loop ends there.
      const int32_t j = ToAlternate(n, p, i);
      if (j <= i) break;
      i = j;
      continue;
    }
    if (ds.bOnScale) ++ds.iNbBal;
    if (e->lType != pt::kPseudo) ++ds.nPRoute;
    if (Type(p, i + 1) == pt::kHold) {
      // With the fix at 4 and its hold at 5, i becomes 6 and the step at the loop's end continues
      // at 7. Where 7 is a discontinuity or an end, the pen is lifted on the fix's own point, by
      // now nPRoute - 1, and the walk continues at 8.
      i += 2;
      const int32_t t = Type(p, i + 1);
      if (t == pt::kDisco || t >= pt::kEndFpln) {
        PutStyle(n, ds.nPRoute - 1, kPenUp);
        PutStyle(n, ds.nPRoute, kPenUp);
        ++i;
      }
    }
    ++i;
  }
}

// The temporary (style 4) or secondary (style 1) plan over the primary one.
void ShownLoop(Nd& n, const FPLN& p, int32_t style) {
  DrawState& ds = n.st.draw;
  const bool secondary = style == kStyleSecondary;
  const FlightServices& svc = n.links.pPlanner->Services;
  const int32_t nb = Count(p);
  // The A320 temporary plan draws its step markers as ordinary elements.
  auto drawn = [&](int32_t t) { return t >= 0 && (t < pt::kDisco || (kA320 && !secondary && IsStep(t))); };
  ++ds.nPRoute;
  PutStyle(n, ds.nPRoute, kPenUp);
  int32_t i = 0;
  while (ds.iNbBal < kLoopItems && i + 1 < nb) {
    const EleFpln* e = Elt(p, i);
    if (!e) break;
    ds.bOnScale = false;
    PutStyle(n, ds.nPRoute, drawn(Type(p, i + 1)) ? style : kPenUp);
    if (!drawn(e->lType)) {
      ++i;
      continue;
    }
    if (NdPlanElt(n, i, p) == 0) {
      if (ds.bOnScale) ++ds.iNbBal;
      PutStyle(n, ds.nPRoute, kPenUp);
      // The temporary plan does not stop here: it looks for the alternate's origin whatever
      // lShowAltn says.
      if (secondary && ds.lShowAltn == 0) break;
      // The alternate route's origin lies behind element i; an element that
      // is itself that origin (an A320 alternate element not shown answers
      // 0 at once) would be taken again and again: the loop ends there.
      const int32_t j = ToAlternate(n, p, i);
      if (j <= i) break;
      i = j;
      continue;
    }
    // Without the service no leg counts as shared, and the plan is drawn in full over the primary
    // one.
    const bool shared =
        svc.IsLegInActive && svc.IsLegInActive(const_cast<FPLN*>(&p), i) == 1;
    const bool holdNext = Type(p, i + 1) == pt::kHold;
    if (secondary) {
      // The secondary plan keeps the line of a shared leg but does not repeat its symbol.
      if (!shared && ds.bOnScale) ++ds.iNbBal;
      if (e->lType != pt::kPseudo) ++ds.nPRoute;
      if (holdNext) {
        i += 2;
        const int32_t t = Type(p, i + 1);
        if (t == pt::kDisco || t >= pt::kEndFpln) {
          PutStyle(n, ds.nPRoute - 1, kPenUp);
          PutStyle(n, ds.nPRoute, kPenUp);
          ++i;
        }
      }
    } else {
      if (shared) {
        // The temporary plan lifts the pen on a shared leg, which leaves the primary plan's line
        // to be seen, and repeats the symbol only beside a hold, before or after.
        PutStyle(n, ds.nPRoute, kPenUp);
        if (ds.bOnScale && i > 0 && (Type(p, i - 1) == pt::kHold || holdNext)) ++ds.iNbBal;
      } else {
        if (ds.bOnScale) ++ds.iNbBal;
        if (holdNext) PutStyle(n, ds.nPRoute, kPenUp);
      }
      if (holdNext) i += 2;
      if (e->lType != pt::kPseudo) ++ds.nPRoute;
    }
    ++i;
  }
}

void LeftoverRunways(Nd& n, const FPLN& p, int32_t firstSlot) {
  DrawState& ds = n.st.draw;
  struct Slot {
    int32_t lRwy;          // ProcRwy index
    bool bDep;             // condition on szDepRwy, else on szAppr
    int32_t lPart;         // 0 main route, 1 alternate route
    const char* szIdent;
    double dMagVar;
  };
  // The rows follow the slot order Airport uses, firstSlot plus k. The alternate route leaves from
  // the destination, hence szTo in the third row.
  const Slot slots[4] = {{0, true, 0, p.szFrom, p.dFromMagVar},
                         {1, false, 0, p.szTo, p.dDestMagVar},
                         {2, true, 1, p.szTo, p.dAltnOrigMagVar},
                         {3, false, 1, p.szAltn, p.dAltnMagVar}};
  for (int32_t k = 0; k < 4 && ds.iNbBal < kMaxItems; ++k) {
    const Slot& s = slots[k];
    // A slot still at kNoRwy was not reached by the loops, or Airport passed it over because of
    // approach type 3 or 5.
    if (n.disp.RwyMark[firstSlot + k].y != kNoRwy) continue;
    if ((s.bDep ? p.szDepRwy[s.lPart][0] : p.szAppr[s.lPart][0]) == 0) continue;
    NdRwyMark(n, firstSlot + k, p.ProcRwy[s.lRwy], ds.iNbBal, s.dMagVar);
    SetIdent(Item(n, ds.iNbBal).Text[0], s.szIdent, 4);
    ++ds.iNbBal;
  }
}

void TrackLine(Nd& n, int32_t iCur) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const FPLN& p = l.pPlanner->PrimaryFPLN;
  SNdDisplay& d = n.disp;
  const bool fcuAlone = l.pFcu->cFcuState[0] == 1;
  // The track line is used with lNoApFd set, when managed guidance is not engaged, or in phase 3
  // with the FCU alone unless the lateral mode is 5. An intercept as the current element with
  // cLatArmed 4 rules out the last two cases, but not the first.
  const bool selected =
      g.lNoApFd == 1 || ((g.lLatManaged != kLatEngaged || (g.lPhase == 3 && fcuAlone && g.cLatMode != 5)) &&
                         (Type(p, iCur) != pt::kIntercept || g.cLatArmed != 4));
  if (selected) {
    const double drift = Rad(l.pModelAv->dDrift);
    const float x0 = d.fWinX + kOriginX;
    float y0, len = 0.0f;
    // The line leaves the aircraft along the drift: 301 pixels in ARC, 151 in ROSE, and no length
    // on other maps. With drift 0 in ARC it runs along y, from y0 to y0 + 301.
    if (d.lMapKind == NDK_ARC) {
      y0 = d.fWinY + kOriginY;
      len = 301.0f;
    } else {
      y0 = d.fWinY + 541.0f;
      if (d.lMapKind == NDK_ROSE) len = 151.0f;
    }
    d.fTrkLine[0] = x0;
    d.fTrkLine[1] = y0;
    d.fTrkLine[2] = x0 + len * static_cast<float>(std::sin(drift));
    d.fTrkLine[3] = y0 + len * static_cast<float>(std::cos(drift));
    // BlockKinds copies this word to the next leg, so TrackLine has to run first.
    d.CurLeg.lTrkLine = 1;
  } else {
    const NdPoint r0 = RoutePt(n, 0);
    d.fTrkLine[0] = d.fTrkLine[2] = r0.x;
    d.fTrkLine[1] = d.fTrkLine[3] = r0.y;
    d.CurLeg.lTrkLine = 0;
  }
}

// Kinds of the two blocks, step by step.
void BlockKinds(Nd& n, int32_t iCur) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const FPLN& p = l.pPlanner->PrimaryFPLN;
  SNdDisplay& d = n.disp;
  int32_t& cur = d.CurLeg.lKind;
  int32_t& next = d.NextLeg.lKind;
  const EleFpln* c = Elt(p, iCur);
  const EleFpln* e0 = Elt(p, 0);
  const int32_t tc = c ? c->lType : -1;
  // From here the tests run in rising priority: a later one may replace what earlier ones chose,
  // so their order is part of the rule. CurLeg's kind is not reset and keeps its earlier value
  // unless a line below sets it.
  next = kLegFlyBy;
  if (tc == pt::kHold) cur = kLegNone;
  if (g.lGuidMode == kGuidDirTo) cur = kLegToFix;
  if ((GuidMode(g) == kGuidRadialIn || GuidMode(g) == kGuidRadialOut) && tc != pt::kIntercept &&
      g.lLatManaged != kLatEngaged)
    cur = next = kLegNone;
  if (c && tc < pt::kHold && c->lFlyOver == 1 && n.st.lFirstLegIcpt == 0) next = kLegFlyOver;
  if (g.lHoldExit == 1 || (e0 && e0->lLegKind == kGuidHoldExitKind)) next = kLegFlyOver;
  if (e0 && (e0->lLegKind == pt::kLegCA || e0->lLegKind == pt::kLegFA || e0->lLegKind == pt::kLegVA))
    next = kLegToFix;
  // A DF leg with a turn direction turns to the fix; other legs with one intercept, except TF and
  // AF legs, which keep the kind chosen above.
  if (c && tc != pt::kHold && tc != pt::kDisco && c->lLegKind == pt::kLegDF && c->lTurnDir != 0)
    next = kLegToFix;
  else if (c && tc < pt::kHold && c->lTurnDir != 0 && n.st.lFirstLegIcpt != 1 && c->lLegKind != pt::kLegTF &&
           c->lLegKind != pt::kLegAF)
    next = kLegIntercept;
  if (c && c->lLegKind == pt::kLegPI) next = kLegReversal;
  // Placed last, so it wins: with a destination, hold, reversal or discontinuity in the way there
  // is no next block.
  if (Type(p, 1) == pt::kDest || Type(p, iCur + 1) == pt::kHold || cur == kLegReversal ||
      (c && c->lLegKind == pt::kLegHF) || tc == pt::kDisco)
    next = kLegNone;
  // Comes after the tests that read the latch, so this pass still uses the value Blocks left.
  if (g.lLatManaged == 0) n.st.lFirstLegIcpt = 0;
  d.NextLeg.lTrkLine = d.CurLeg.lTrkLine;
}

void BuildCurByKind(Nd& n, int32_t a, int32_t c, int32_t nx, bool flyByOther) {
  switch (n.disp.CurLeg.lKind) {
    case kLegFlyBy: NdTurnFlyBy(n, 0, a, c); break;
    case kLegFlyOver: NdTurnFlyOver(n, 0, a, c); break;
    case kLegToFix: NdTurnToFix(n, 0, a, c, nx); break;
    case kLegIntercept: NdTurnIntercept(n, 0, a, c, nx); break;
    case kLegReversal: NdTurnProc(n, 0, a, c, nx); break;
    case kLegOffset:
      if constexpr (kA320) {
        DrawNdLegLine(n, a, c);
        break;
      }
      [[fallthrough]];
    default:
      // With flyByOther false an unlisted kind returns here and route point 0 keeps its style, so
      // the plan's line stays; the handled kinds lift the pen there, because the block draws that
      // piece.
      if (!flyByOther) return;
      NdTurnFlyBy(n, 0, a, c);
      break;
  }
  PutStyle(n, 0, kPenUp);
}

void Blocks(Nd& n, int32_t iFrom, int32_t iCur, int32_t iNext) {
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const FPLN& p = l.pPlanner->PrimaryFPLN;
  DrawState& ds = n.st.draw;
  SNdDisplay& d = n.disp;
  NdState& st = n.st;
  const int32_t a = iFrom, c = iCur, nx = iNext;
  // Every way out of Blocks runs this, after the turns have been built.
  auto finish = [&] {
    NdLegEnds(n, a, c);
    NdNextLegEnds(n, a, c);
  };
  // Armed with an intercept ahead, just the next block is built and the latch is set. A later pass
  // that reaches the latch test below hands that block to TakeNdNextLeg and clears the latch, so
  // the hand-over happens once.
  if (g.lLatManaged == kLatArmedNav && Type(p, c) == pt::kIntercept) {
    d.CurLeg.lKind = kLegNone;
    NdTurnFlyBy(n, 1, a, c);
    st.lFirstLegIcpt = 1;
    finish();
    return;
  }
  // Too few route points, a discontinuity or end at the current or next element, a hold that leads
  // into a discontinuity, or an offset: there is no next block, and the current one is built from
  // its kind alone.
  const bool reduced = ds.nPRoute < (kA320 ? 2 : 3) || Type(p, c) >= pt::kDisco || Type(p, nx) >= pt::kDisco ||
                       (Type(p, 1) == pt::kHold && Type(p, 3) == pt::kDisco) || p.lOffsetActive == 1;
  if (reduced && ds.nPRoute < 1) {
    finish();
    return;
  }
  if (st.lFirstLegIcpt == 1) {
    TakeNdNextLeg(n);
    st.lFirstLegIcpt = 0;
  }
  if (reduced) {
    d.NextLeg.lKind = kLegNone;
    // The A320 draws no fly-by of its own beside an offset.
    if (kA320 && p.lOffsetActive == 1 && d.CurLeg.lKind == kLegFlyBy) d.CurLeg.lKind = kLegNone;
    BuildCurByKind(n, a, c, nx, false);
    finish();
    return;
  }
  const int32_t gm = GuidMode(g);
  // These are references, so the tests after a turn call read the kinds as that call left them.
  int32_t& cur = d.CurLeg.lKind;
  int32_t& next = d.NextLeg.lKind;
  const bool holdAhead = HoldAfterTo(p, c);
  if (gm == kGuidRadialOut && g.lLatManaged == kLatEngaged) {
    NdTurnFlyBy(n, 0, a, c);
    PutStyle(n, 0, kPenUp);
    PutStyle(n, 1, kPenUp);
  } else if (holdAhead) {
    PutStyle(n, 0, kPenUp);
    BuildCurByKind(n, a, c, nx, true);
    NdTurnFlyBy(n, 1, a, c);
  } else if ((cur == kLegNone || cur == kLegFlyBy) && (next == kLegNone || next == kLegFlyBy)) {
    // Neither block needs a special turn here. The radial cases build block 1 first, while the
    // plain case below builds block 0 first and lifts the pen on point 0 in between.
    if (gm == kGuidRadialIn) {
      NdTurnFlyBy(n, 1, a, c);
      NdTurnFlyBy(n, 0, a, c);
      if (!(cur == kLegNone && next == kLegNone)) {
        PutStyle(n, 0, kPenUp);
        PutStyle(n, 1, kPenUp);
      }
      if (g.lLatManaged == kLatEngaged) PutStyle(n, 2, kPenUp);
    } else if (gm == kGuidRadialOut) {
      NdTurnFlyBy(n, 1, a, c);
      if (next != kLegNone) {
        PutStyle(n, 0, kPenUp);
        PutStyle(n, 1, kPenUp);
      }
    } else {
      NdTurnFlyBy(n, 0, a, c);
      PutStyle(n, 0, kPenUp);
      NdTurnFlyBy(n, 1, a, c);
      if (Type(p, 1) != pt::kDest) PutStyle(n, 1, kPenUp);
    }
  } else {
    // At least one block is of a special kind. The current one is built first, and an unlisted
    // kind gets no fly-by in its place; the next block then decides which of points 0 and 1 lose
    // their line.
    BuildCurByKind(n, a, c, nx, false);
    switch (next) {
      case kLegFlyOver:
        NdTurnFlyOver(n, 1, a, c);
        if (gm == kGuidRadialIn && c > 1) NdTurnFlyBy(n, 0, a, c);
        PutStyle(n, 0, kPenUp);
        if (g.lHoldExit != 1) PutStyle(n, 1, kPenUp);
        break;
      case kLegToFix:
        NdTurnToFix(n, 1, a, c, nx);
        PutStyle(n, 0, kPenUp);
        PutStyle(n, 1, kPenUp);
        break;
      case kLegIntercept:
        NdTurnIntercept(n, 1, a, c, nx);
        PutStyle(n, 0, kPenUp);
        PutStyle(n, 1, kPenUp);
        break;
      case kLegReversal:
        NdTurnProc(n, 1, a, c, nx);
        PutStyle(n, 1, kPenUp);
        break;
      case kLegFlyBy:
        NdTurnFlyBy(n, 1, a, c);
        PutStyle(n, 0, kPenUp);
        PutStyle(n, 1, kPenUp);
        break;
      default: break;
    }
  }
  finish();
}

// Moves a marker's reference back over pseudo waypoints; never below 0.
void MarkerBackOverPseudo(const FPLN& p, VertPredRecord& v) {
  const EleFpln* e = Elt(p, v.lElt);
  if (!e || e->lType != pt::kPseudo || v.lElt < 1) return;
  const int32_t first = v.lElt;
  const bool fromZero = v.dDist == 0.0;
  int32_t idx = v.lElt - 1;
  // The way back adds up each leg passed: a marker 2 past pseudo element 3, with a leg of 7 on
  // real element 2, becomes 9 past element 2.
  double d = fromZero ? Elt(p, idx)->dLegDist : v.dDist + Elt(p, idx)->dLegDist;
  while (idx > 0 && Type(p, idx) == pt::kPseudo) {
    --idx;
    d += Elt(p, idx)->dLegDist;
  }
  // A marker at distance 0 that lands on element 0 is measured forward instead: with pseudo
  // waypoints at 1 and 2 and a real element at 3, a start at 1 gives the legs of 1 and 2 together.
  if (fromZero && idx == 0) {
    d = 0.0;
    for (int32_t k = first; Elt(p, k); ++k) {
      d += Elt(p, k)->dLegDist;
      if (Type(p, k + 1) != pt::kPseudo) break;
    }
  }
  v.lElt = idx;
  v.dDist = d;
}

struct VertCode {
  int32_t lSymbol;
  uint8_t cColour;
};
// Symbol and ident colour by vertical point kind (1..12).
constexpr VertCode kVertCodes[13] = {
    {0, 0},          {11, NDC_219}, {12, NDC_219}, {11, NDC_220}, {12, NDC_220}, {11, NDC_220}, {12, NDC_220},
    {10, NDC_222},   {10, NDC_220}, {9, NDC_222},  {9, NDC_220},  {13, NDC_222}, {13, NDC_220}};

void VertMarkers(Nd& n, int32_t iTo) {
  DrawState& ds = n.st.draw;
  SPlanner& pl = *n.links.pPlanner;
  const FPLN& p = pl.PrimaryFPLN;
  // A reference, because MarkerBackOverPseudo rewrites the planner's own record and because its
  // address gives the index passed to the leg calls.
  for (VertPredRecord& v : pl.VertPred) {
    if (ds.iNbBal >= kMaxItems) break;
    if (v.lKind == VP_NONE) continue;
    NdSymbol& s = Item(n, ds.iNbBal);
    NdPoint at = Proj(n, {v.dLat, v.dLong});
    if (ds.bOnScale) {
      if (v.lElt != -1 && p.lOffsetActive != 1) {
        const int32_t elt = v.lElt;
        MarkerBackOverPseudo(p, v);
        if (v.lElt != elt) ++n.lOutsideWrites;  // PLANNER's record
      }
      // Runs after the move back, so a marker on a pseudo waypoint just behind the TO element is
      // placed along the next-leg block rather than at its projected position.
      if (v.lElt == iTo)
        at = NdMarkOnNextLeg(n, static_cast<int32_t>(&v - pl.VertPred));
      else if (v.lElt == 0)
        at = NdMarkOnCurLeg(n, static_cast<int32_t>(&v - pl.VertPred));
    }
    s.x = at.x;
    s.y = at.y;
    if (v.lKind >= 1 && v.lKind <= 12) {
      // Entry 0 of the table is a filler, so the kind is the index; the test above holds it to 1
      // to 12.
      s.lSymbol = kVertCodes[v.lKind].lSymbol;
      s.Text[0].cByte = kVertCodes[v.lKind].cColour;
    } else if (v.lKind >= VP_SPD_LIMIT && v.lKind <= VP_HOLD_EXIT && n.links.pSteerer->lSpdMode != 0) {
      s.lSymbol = 15;
      s.Text[0].cByte = NDC_219;
    } else {
      s.lSymbol = 0;
    }
    s.lCstrColour = 0;
    EmptyTexts(s, 0);
    ++ds.iNbBal;
  }
}

void EquiTimePoint(Nd& n) {
  DrawState& ds = n.st.draw;
  const EtpValues& etp = n.links.pPlanner->Fields.Pages.Etp;
  if (ds.iNbBal >= kMaxItems || etp.lEtpValid != 1 || n.links.pSteerer->lPhase <= 2) return;
  NdSymbol& s = Item(n, ds.iNbBal);
  const NdPoint at = Proj(n, {etp.dLat, etp.dLong});
  s.x = at.x;
  s.y = at.y;
  if (!ds.bOnScale) return;
  s.lSymbol = kSymTime;
  s.lCstrColour = 0;
  EmptyTexts(s, 0);
  s.Text[0].cByte = NDC_217;
  SetLiteral(s.Text[1], " (ETP)");
  s.Text[1].cByte = NDC_217;
  ++ds.iNbBal;
}

}  // namespace

int32_t draw::FirstLineBits(const Nd& n, int32_t line, const FPLN& shown) {
  const int32_t k = FirstLineIn(line);
  const FPLN& prim = n.links.pPlanner->PrimaryFPLN;
  const bool secondary = &shown == &n.links.pPlanner->SecondaryFPLN;
  // Bits 0 and 1 come from MissedBits, bit 2 says the alternate is in the primary plan's window
  // and bit 3 the same for the secondary. A missed approach of the main route with an alternate in
  // the primary plan gives 1 + 4 = 5.
  return MissedBits(n, shown, k, false) | ShowAltnAt(prim, k) << 2 | (secondary ? ShowAltnAt(shown, k) << 3 : 0);
}

void NdWaypoint(Nd& n, const FPLN& shown) {
  const Links& l = n.links;
  if (!ComputeReady(n) || !l.pMcdu[n.lMcduSide] || !l.pHost) return;
  SNdDisplay& d = n.disp;
  DrawState& ds = n.st.draw;
  SPlanner& pl = *l.pPlanner;
  const FPLN& prim = pl.PrimaryFPLN;
  const SSteerer& g = *l.pSteerer;
  // 1
  for (NdPoint& r : d.RwyMark) r.y = kNoRwy;
  ds.nPRoute = 0;
  ds.iNbBal = 0;
  d.Hold[0].lKind = d.Hold[1].lKind = 0;
  AircraftAndBug(n);                                              // 2
  // Outside NDR_NAV the aircraft and bug just set remain, while the plan's symbols, navaid items,
  // route and track line are removed.
  if (n.st.side[n.lSide].lSubKind != NDR_NAV) {                   // 3
    ClearSymbolsFrom(n, 0);
    for (NdNavItem& it : d.NavItems) it.lSymbol = NDS_NONE;
    d.nRoutePt = 0;
    for (float& f : d.fTrkLine) f = 0.0f;
    return;
  }
  d.lDevBits &= 3;
  MissedFlags(n, shown);                                          // 4
  if (prim.lOffsetActive == 1) {                                  // 5
    --ds.nPRoute;
    NdOffsetPath(n, prim, kStyleManaged);
    ++ds.nPRoute;
    PutStyle(n, ds.nPRoute, kPenUp);
  } else {
    d.lOffsetNm = 0;
  }
  // The loops and NdPlanElt read this shared word, so it is set before the primary loop and asked
  // again of the secondary plan before that plan's loop.
  ds.lShowAltn = ShowAltn(n, prim);                               // 6
  const int32_t iTo = FirstReal(prim, 1);                         // 7
  int32_t iNext = Count(prim) > 3 ? FirstNext(prim, iTo + 1) : iTo + 1;
  ds.lPlanCourseLbl = l.pFcu->lAffND[n.lSide] != 5 && IsPlan(n) ? 1 : 0;  // 8
  PrimaryLoop(n, prim, iTo);                                      // 9
  const bool tmpyShown = &shown == &pl.TmpyFPLN;
  if (tmpyShown) {                                                // 10
    if (shown.lOffsetActive == 1) NdOffsetPath(n, shown, kStyleTmpy);
    ShownLoop(n, shown, kStyleTmpy);
  } else if (&shown == &pl.SecondaryFPLN) {                       // 11
    ds.lShowAltn = ShowAltn(n, shown);
    ShownLoop(n, shown, kStyleSecondary);
  }
  if (prim.EOS[0].lNbL > 0 && IsPlan(n) && !tmpyShown &&          // 12
      std::strncmp(prim.szEosid[0], prim.szSid[0], sizeof prim.szSid[0]) != 0)
    NdEosPath(n, prim);
  // Caps the index the display gets and ends the line there; ds.nPRoute keeps the uncapped value
  // for the report at the end.
  d.nRoutePt = std::min(ds.nPRoute, kMaxPts - 1);                 // 13
  PutStyle(n, d.nRoutePt, kPenUp);
  // Has to follow the loops, which mark the slots they reach. The secondary plan's slots start at
  // 5; the temporary plan gets no such pass.
  LeftoverRunways(n, prim, 0);                                    // 14
  if (&shown == &pl.SecondaryFPLN) LeftoverRunways(n, shown, 5);
  int32_t iFrom = 0, iCur = iTo;                                  // 15
  // Once managed guidance is engaged the intercept becomes the FROM element and the real element
  // behind it the current one: an intercept at 1 and a fix at 2 give iFrom 1 and iCur 2.
  if (g.lLatManaged == kLatEngaged && Type(prim, iTo) == pt::kIntercept) {
    iFrom = iTo;
    iCur = FirstReal(prim, iTo + 1);
    iNext = FirstNext(prim, iCur + 1);
  }
  TrackLine(n, iCur);                                             // 16
  BlockKinds(n, iCur);                                            // 17
  Blocks(n, iFrom, iCur, iNext);                                  // 18
  // Follows Blocks, since markers on the current and next legs are placed along the blocks built
  // there.
  VertMarkers(n, FirstReal(prim, 1));                             // 19
  if (!kA320) EquiTimePoint(n);                                   // 20
  // What an earlier pass left above the new count is cleared here, after the last item is placed,
  // so a shorter picture shows no old symbols.
  ClearSymbolsFrom(n, ds.iNbBal);                                 // 21
  if (ds.iNbBal > kMaxItems - 1 || ds.nPRoute > kMaxPts - 1) {   // 22
    ++n.lOutsideWrites;
    Fmgs00DebugBreak(kDebugNd, "NdWaypoint with ( iNbBal = %d ) || ( nPRoute = %d )", ds.iNbBal, ds.nPRoute);
  }
}

}  // namespace nd
