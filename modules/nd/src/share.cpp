// The two sides' frames in ND's cycle. Both sides are built from the same
// records, which no other module changes while ND runs; where the side's own
// inputs are the same too (SideInputs), side 1's frame would write every
// word side 0's frame wrote, with the same value: the record handed to side
// 0's driver already is side 1's frame, and only what the frame keeps of the
// side in ND's state is taken over.
//
// The record words a frame reads before it writes them are in the inputs:
// the block kinds and turn sides of the two active-leg blocks (kept from one
// frame to the next) and the deviation bits. An intercept turn also reads
// the block's radius and arc angles of the frame before, and ROSE VOR the
// side's own VOR: those frames are always built.
//
// Builds without NDEBUG build side 1's frame all the same and check it
// against the frame taken over, every word of the record and of the state:
// on the first frame taken after side 1 built its own, on each whose kinds
// of inputs (the SideInputs words that are counts, codes and bits, not
// positions and times) differ from the last frame checked, and on every
// kCheckEvery-th frame taken in between. A taken frame that should have
// been built is so for as long as its inputs keep their kinds, so the
// sample still meets it within kCheckEvery cycles.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw.h"
#include "edition.h"

namespace nd {

namespace {

constexpr int32_t kModeRoseVor = 1;

int32_t McduSideOf(const Nd& n, int32_t side) { return n.links.lSecondMcdu && n.links.pMcdu[1] ? side : 0; }

// Side 1's state takes what side 0's frame wrote of its own side.
void TakeSide0State(NdState& st) {
  // what a frame writes of its side's state
  const SideState& s0 = st.side[0];
  SideState& s1 = st.side[1];
  s1.lDispState = s0.lDispState;
  s1.dDispTimer = s0.dDispTimer;
  s1.dPlanFade = s0.dPlanFade;
  s1.lMapCount = s0.lMapCount;
}

#ifndef NDEBUG
// The first byte at which two objects differ, or -1.
long FirstDiff(const void* a, const void* b, size_t size) {
  if (std::memcmp(a, b, size) == 0) return -1;
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < size; ++i)
    if (x[i] != y[i]) return static_cast<long>(i);
  return -1;
}

// What the check reads of the inputs: their counts, codes and bits.
struct InputKinds {
  int32_t head[12];  // lMode to lRadialEntered
  int32_t tail[12];  // lKind to lOffsetWrites
  bool operator==(const InputKinds&) const = default;
};
static_assert(offsetof(SideInputs, lRadialEntered) == offsetof(SideInputs, lMode) + 11 * sizeof(int32_t));
static_assert(offsetof(SideInputs, lOffsetWrites) == offsetof(SideInputs, lKind) + 11 * sizeof(int32_t));

InputKinds KindsOf(const SideInputs& in) {
  InputKinds k;
  std::memcpy(k.head, &in.lMode, sizeof k.head);
  std::memcpy(k.tail, &in.lKind, sizeof k.tail);
  return k;
}

constexpr int32_t kCheckEvery = 16;

struct CheckPlan {
  InputKinds last{};
  int32_t lTakenSince = 0;  // frames taken since the last check
  bool bSide1Built = true;  // side 1's last frame was its own
};
CheckPlan g_check;

bool CheckThisFrame(const SideInputs& in) {
  const InputKinds k = KindsOf(in);
  const bool check = g_check.bSide1Built || !(k == g_check.last) || ++g_check.lTakenSince >= kCheckEvery;
  g_check.bSide1Built = false;
  if (check) {
    g_check.last = k;
    g_check.lTakenSince = 0;
  }
  return check;
}

// Side 1's frame built, and checked against side 0's frame taken over.
void BuildAndCheck(Nd& n) {
  static NdState st;
  static SNdDisplay disp;
  st = n.st;
  TakeSide0State(st);
  disp = n.disp;
  const int32_t used = n.lSymbolsUsed, navUsed = n.lNavItemsUsed, writes = n.lOutsideWrites;
  BuildNdFrame(n, 1);
  const char* what = nullptr;
  long at = FirstDiff(&disp, &n.disp, sizeof n.disp);
  if (at >= 0) {
    what = "display record";
  } else if ((at = FirstDiff(&st, &n.st, sizeof n.st)) >= 0) {
    what = "state";
  } else if (used != n.lSymbolsUsed || navUsed != n.lNavItemsUsed || n.lSide != 1 || n.lMcduSide != McduSideOf(n, 1) ||
             writes != n.lOutsideWrites) {
    what = "module";
    at = 0;
  }
  if (!what) return;
  std::fprintf(stderr, "ND: side 1's frame taken from side 0 differs from its own at byte %ld of the %s\n", at, what);
  std::abort();
}
#endif

}  // namespace

void TakeSideInputs(const Nd& n, int32_t lSide, SideInputs& k) {
  std::memset(&k, 0, sizeof k);
  const Links& l = n.links;
  const SFcu& f = *l.pFcu;
  const int32_t side = lSide == 1 ? 1 : 0;
  k.lMode = f.ModeND[side];
  k.lRange = f.RangeND[side];
  k.lAff = f.lAffND[side];
  k.lLsPb = f.lPbState[kLsPb[side]];
  k.lCanal[0] = f.lCanalRadio1[side];
  k.lCanal[1] = f.lCanalRadio2[side];
  const int32_t ms = McduSideOf(n, side);
  const SideState& s = n.st.side[side];
  const SNdDisplay& d = n.disp;
  if (const SMcdu* m = l.pMcdu[ms]) {
    k.lKeyState = McduKeyState(*m);
    k.lCurFpln = m->lCurFpln;
    const SPlanner& p = *l.pPlanner;
    const FPLN* shown = n.st.pShownPlan ? n.st.pShownPlan : &p.PrimaryFPLN;
    switch (m->lCurFpln) {
      case 0: shown = &p.PrimaryFPLN; break;
      case 1: shown = &p.SecondaryFPLN; break;
      case 2: shown = &p.TmpyFPLN; break;
      default: break;
    }
    k.lLineBits = draw::FirstLineBits(n, m->lFirstLine, *shown);
    // PLAN centres the map and labels a course by the line itself
    k.lFirstLine = s.lKind == NDK_PLAN || d.lMapKind == NDK_PLAN ? m->lFirstLine : -1;
  }
  k.lNdMsg = n.st.side[ms].lNdMsg;
#ifndef FMGS_EDITION_A320
  // the DIR TO preview of the side's MCDU is straight with a radial entered there
  const DataField* df = l.pPlanner->Fields.df;
  k.lRadialEntered = (df[ms == 0 ? PF_DirToRadialIn : PF_DirToRadialIn2].lEntered == 1 ? 1 : 0) |
                     (df[ms == 0 ? PF_DirToRadialOut : PF_DirToRadialOut2].lEntered == 1 ? 2 : 0);
#endif
  std::memcpy(&k.Radial, &l.pPlanner->Fields.Pages.DirToRadial[ms], sizeof k.Radial);
  std::memcpy(&k.Preview, &l.pPlanner->Fields.Pages.DirToPreview[ms], sizeof k.Preview);
  k.Pos = n.disp.SidePos[side];
  k.dRange = s.dRange;
  k.dCentreLat = s.dCentreLat;
  k.dCentreLong = s.dCentreLong;
  k.dDispTimer = s.dDispTimer;
  k.dPlanFade = s.dPlanFade;
  k.lKind = s.lKind;
  k.lSubKind = s.lSubKind;
  k.lMapCount = s.lMapCount;
  k.lDispState = s.lDispState;
  k.lMapKind = d.lMapKind;
  k.lRecSubKind = d.lSubKind;
  k.lDevBits = d.lDevBits;
  k.lCurKind = d.CurLeg.lKind;
  k.lNextKind = d.NextLeg.lKind;
  k.lCurRight = d.CurLeg.lRightTurn;
  k.lNextRight = d.NextLeg.lRightTurn;
  k.lOffsetWrites = n.lOffsetWrites;
  std::memcpy(k.Shared, reinterpret_cast<const unsigned char*>(&n.st) + kSharedStateFrom, kSharedStateBytes);
}

bool Side1TakesSide0Frame(const Nd& n, const SideInputs& side1) {
  if (!n.bSide0Shared) return false;
  const SideInputs& side0 = n.side0In;
  if (side1.lKeyState == kKeyBackUp || side1.lMode == kModeRoseVor || side1.lCurKind == draw::kLegIntercept ||
      side1.lNextKind == draw::kLegIntercept)
    return false;
  if (std::memcmp(&side0, &side1, sizeof side1) != 0) return false;
  // the map items the frame draws (side 0's frame leaves its own as they were)
  const SideState& s0 = n.st.side[0];
  const SideState& s1 = n.st.side[1];
  const int32_t count = std::min(std::max(side1.lMapCount, 0), nd_traits::kMapItems);
  return std::memcmp(s0.Map, s1.Map, sizeof s0.Map[0] * count) == 0;
}

void TakeSide0Frame(Nd& n) {
  n.lSide = 1;
  n.lMcduSide = McduSideOf(n, 1);
  TakeSide0State(n.st);
}

// The courses of side 1's inputs a frame writes before it reads them, taken
// as side 0's.
void MaskWrittenCourses(const Nd& n, SideInputs& in) {
  auto same = [&](size_t at) {
    const size_t i = at - kSharedStateFrom;
    std::memcpy(in.Shared + i, n.side0In.Shared + i, sizeof(double));
  };
  constexpr size_t leg0 = offsetof(NdState, leg), leg1 = leg0 + sizeof(LegCompanion);
  same(leg1 + offsetof(LegCompanion, dCourseIn));
  same(leg1 + offsetof(LegCompanion, dCourseOut));
  if (n.bSide0Leg0OutFresh) same(leg0 + offsetof(LegCompanion, dCourseOut));
}

void BuildSideFrame(Nd& n, int32_t lSide) {
  if (!NdFrameReady(n)) {
    n.bSide0Shared = false;
    BuildNdFrame(n, lSide);
    return;
  }
  if (lSide != 1) {
    n.bSide0Shared = false;
    TakeSideInputs(n, 0, n.side0In);
    const int32_t writes = n.lOutsideWrites;
    BuildNdFrame(n, 0);
    // only a frame that left the other modules' records alone is taken over
    n.bSide0Shared = writes == n.lOutsideWrites;
    n.bSide0Leg0OutFresh = n.bLeg0OutSet && n.lLeg0OutEarly == 0;
    return;
  }
  SideInputs in;
  TakeSideInputs(n, 1, in);
  MaskWrittenCourses(n, in);
  const bool take = Side1TakesSide0Frame(n, in);
  n.bSide0Shared = false;
  if (!take) {
#ifndef NDEBUG
    g_check.bSide1Built = true;
#endif
    BuildNdFrame(n, 1);
    return;
  }
#ifdef NDEBUG
  TakeSide0Frame(n);
#else
  if (CheckThisFrame(in))
    BuildAndCheck(n);
  else
    TakeSide0Frame(n);
#endif
}

}  // namespace nd
