// State file 13: what ND keeps between frames, saved at Init 1003 and
// restored at Init 1004. One Transfer routine serves both directions; a
// restore reads into a staging copy, checks it whole and only then commits.
//
// Version 5.0, 6476 bytes, little-endian, one host call per item:
//   #  bytes  content
//   1     8   version (double 5.0)
//   2     8   side 0's two unread words of the FCU controls
//   3     8   side 1's two unread words
//   4  6080   map items, side 0 then side 1, 95 x 32 bytes (NdMapItem)
//   5     8   map-item count per side
//   6    16   map centre latitude per side      7  16  map centre longitude per side
//   8     8   display-state word per side       9  16  display-state timer per side
//  10     4   tuned-navaid item count
//  11    16   range per side (NM)              12   8  drawing kind per side
//  13     8   ROSE sub-kind per side           14   8  MORA timer
//  15    16   dCourseIn current, next          16  16  dCourseOut current, next
//  17    16   dLatchedRadius current, next     18   8  lXtkLatch current, next
//  19     4   lFirstLegIcpt                    20   8  dIcptPtLat   21  8  dIcptPtLong
//  22     4   previous lFlapsLever             23   4  flap-out time (-1 none)
//  24     4   lGpsLostShown                    25   4  lGpsPrimaryShown
//  26     8   lNdMsg per side                  27 160  current and next NdActiveLeg
//  28     4   lMora
// Older versions leave items out or hold one side only; the gates below
// follow each version's layout.
//
// A320 edition: version 3.205, 6468 bytes, in this order: version (8);
// side 0's and side 1's unread words (8, 8); display-state words (8);
// timers (16); map items of both sides (6080); counts (8); centre latitudes
// (16) and longitudes (16); tuned-navaid count (4); ranges (16); kinds (8);
// sub-kinds (8); lFirstLegIcpt (4); lIcptLatch (8); lXtkLatch (8);
// dCourseIn (16); dCourseOut (16); dIcptPtLat (8); dIcptPtLong (8);
// dLatchedRadius (16); ILS scale highlight flag (4) and timer (8); the
// message word (4); the two NdActiveLeg blocks (160); lGpsLostShown (4).
// Its size is asked first: a file of 3084 bytes has no version and is read
// as 2.01.
#include <bit>
#include <cmath>
#include <initializer_list>
#include <cstring>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "edition.h"
#include "nd/core.h"
#include "statefile_io.h"

namespace nd {

using namespace statefile;

namespace {

// Items 2 to 28 of a file of version v (5.0 when writing).
[[maybe_unused]] void Transfer(Io& io, Staging& s, double v) {
  SideState* sd = s.st.side;
  NdState& st = s.st;
  io.Item(8, [&](Packer& p) { p.Val(sd[0].lUnread[0]); p.Val(sd[0].lUnread[1]); });
  if (v < 3.0) {
    io.Item(kMapBytes, [&](Packer& p) { MapItems(p, sd[0].Map); });
    io.Item(4, [&](Packer& p) { p.Val(sd[0].lMapCount); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].dCentreLat); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].dCentreLong); });
    sd[1].lUnread[0] = sd[0].lUnread[0];
    sd[1].lUnread[1] = sd[0].lUnread[1];
    for (SideState& x : st.side) {
      x.lDispState = s.lRecordDispState;
      x.dDispTimer = 0.0;
    }
  } else {
    io.Item(8, [&](Packer& p) { p.Val(sd[1].lUnread[0]); p.Val(sd[1].lUnread[1]); });
    io.Item(2 * kMapBytes, [&](Packer& p) { MapItems(p, sd[0].Map); MapItems(p, sd[1].Map); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lMapCount); p.Val(sd[1].lMapCount); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dCentreLat); p.Val(sd[1].dCentreLat); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dCentreLong); p.Val(sd[1].dCentreLong); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lDispState); p.Val(sd[1].lDispState); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dDispTimer); p.Val(sd[1].dDispTimer); });
  }
  io.Item(4, [&](Packer& p) { p.Val(st.lTunedCount); });
  if (v < 1.03) io.Item(4, [&](Packer& p) { p.Skip(4); });
  if (v < 4.0) {
    io.Item(4, [&](Packer& p) { p.Val(st.lLabelKind); });
    io.Item(8, [&](Packer& p) { p.Val(st.dLabelRange); });
  } else {
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dRange); p.Val(sd[1].dRange); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lKind); p.Val(sd[1].lKind); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lSubKind); p.Val(sd[1].lSubKind); });
  }
  if (v < 4.1)
    st.dMoraTimer = 0.0;
  else
    io.Item(8, [&](Packer& p) { p.Val(st.dMoraTimer); });
  io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dCourseIn); p.Val(st.leg[1].dCourseIn); });
  io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dCourseOut); p.Val(st.leg[1].dCourseOut); });
  if (v < 3.0) io.Item(8, [&](Packer& p) { p.Skip(8); });
  io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dLatchedRadius); p.Val(st.leg[1].dLatchedRadius); });
  io.Item(8, [&](Packer& p) { p.Val(st.leg[0].lXtkLatch); p.Val(st.leg[1].lXtkLatch); });
  io.Item(4, [&](Packer& p) { p.Val(st.lFirstLegIcpt); });
  io.Item(8, [&](Packer& p) { p.Val(st.dIcptPtLat); });
  io.Item(8, [&](Packer& p) { p.Val(st.dIcptPtLong); });
  io.Item(4, [&](Packer& p) { p.Val(st.lPrevFlaps); });
  io.Item(4, [&](Packer& p) { p.Val(st.lFlapOutTime); });
  if (v < 2.0)
    st.lGpsLostShown = 0;
  else
    io.Item(4, [&](Packer& p) { p.Val(st.lGpsLostShown); });
  if (v < 4.104)
    st.lGpsPrimaryShown = 0;
  else
    io.Item(4, [&](Packer& p) { p.Val(st.lGpsPrimaryShown); });
  if (v < 3.0)
    io.Item(4, [&](Packer& p) { p.Val(sd[0].lNdMsg); });
  else
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lNdMsg); p.Val(sd[1].lNdMsg); });
  io.Item(2 * sizeof(NdActiveLeg), [&](Packer& p) { Leg(p, s.legs[0]); Leg(p, s.legs[1]); });
  if (v > 4.01) io.Item(4, [&](Packer& p) { p.Val(s.lMora); });
}

bool ValidRange(double r) {
  return r == 10.0 || r == 20.0 || r == 40.0 || r == 80.0 || r == 160.0 || r == 320.0;
}
bool ValidKind(int32_t k) {
  return k == NDK_ARC || k == NDK_ROSE || k == NDK_PLAN || (!nd_traits::kA320 && k == NDK_SIXTH);
}
bool ValidLegKind(int32_t k) {
  return k == 0 || k == 1 || k == 2 || k == 3 || k == 6 || k == 7 || (nd_traits::kA320 && k == kLegOffset);
}
bool Flag(int32_t f) { return f == 0 || f == 1; }
bool Finite(std::initializer_list<double> v) {
  for (double d : v)
    if (!fmgs::StateNumberOk(d)) return false;
  return true;
}

// The first value out of the state's range, or null when the whole file is good.
const char* Check(Staging& s) {
  const NdState& st = s.st;
  for (SideState& x : s.st.side) {
    if (x.lMapCount < 0 || x.lMapCount > nd_traits::kMapItems) return "map-item count";
    if (!ValidRange(x.dRange)) return "range";
    if (!ValidKind(x.lKind)) return "drawing kind";
    if (x.lSubKind < NDR_NAV || x.lSubKind > NDR_VOR) return "ROSE sub-kind";
    if (x.lDispState < NDD_NO_POSITION || x.lDispState > NDD_RANGE_CHANGE) return "display state";
    if (x.lNdMsg < NDM_NONE || x.lNdMsg > NDM_LAST) return "message code";
    if (!Finite({x.dCentreLat, x.dCentreLong, x.dDispTimer})) return "number";
    const bool noCentre = x.dCentreLat == kNoCentre && x.dCentreLong == kNoCentre;
    if (!noCentre && !fmgs::StatePositionOk(x.dCentreLat, x.dCentreLong)) return "centre position";
    for (NdMapItem& m : x.Map) {
      if (!Finite({m.dLat, m.dLong})) return "number";
      if (!fmgs::StatePositionOk(m.dLat, m.dLong)) return "map-item position";
      m.szIdent[sizeof m.szIdent - 1] = 0;  // an ident filling its field ends there
    }
  }
  if (st.lTunedCount < 0 || st.lTunedCount > nd_traits::kTunedItems) return "tuned-navaid count";
  if (st.lLabelKind != -1 && !ValidKind(st.lLabelKind)) return "drawing kind";
  if (st.dLabelRange != 0.0 && !ValidRange(st.dLabelRange)) return "range";
  for (const LegCompanion& c : st.leg)
    if (!Finite({c.dCourseIn, c.dCourseOut, c.dLatchedRadius})) return "number";
  if (!Finite({st.dMoraTimer, st.dIcptPtLat, st.dIcptPtLong})) return "number";
  if (!fmgs::StatePositionOk(st.dIcptPtLat, st.dIcptPtLong)) return "intercept-point position";
  if (nd_traits::kA320) {
    if (s.lMsgWord < NDM_NONE || s.lMsgWord > NDM_LAST) return "message code";
    if (!Flag(st.lIlsHighlight) || !Flag(st.lGpsLostShown) || !Flag(st.lFirstLegIcpt)) return "flag";
    for (const LegCompanion& c : st.leg)
      if (!Flag(c.lXtkLatch) || !Flag(c.lIcptLatch)) return "flag";
    if (!Finite({st.dIlsHighlightTimer})) return "number";
  }
  for (const NdActiveLeg& l : s.legs) {
    if (!ValidLegKind(l.lKind)) return "leg kind";
    if (!Finite({l.fCx, l.fCy, l.dRadiusPx, l.dArcFrom, l.dArcTo, l.ArcEnd.x, l.ArcEnd.y,
                 l.StraightIn.x, l.StraightIn.y, l.ArcStart.x, l.ArcStart.y, l.StraightOut.x,
                 l.StraightOut.y}))
      return "number";
  }
  return nullptr;
}

int32_t Refuse(const char* szWhat) {
  Fmgs00NewsSend(fmgs::kModNd, ERR_STATE_FILE, "ND state file refused: %s out of range.\n", szWhat);
  return ERR_STATE_FILE;
}

}  // namespace

int32_t SaveNdState(Nd& n) {
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModNd, nullptr, 0)) return r;
  Staging s{n.st, {n.disp.CurLeg, n.disp.NextLeg}, MoraOf(n.disp), n.disp.lDispState, n.disp.lMsgCode};
  Io io(true);
  double v = kStateVersion;
  io.Item(8, [&](Packer& p) { p.Val(v); });
  if constexpr (nd_traits::kA320)
    TransferA320(io, s, kStateVersion);
  else
    Transfer(io, s, kStateVersion);
  Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModNd, nullptr, 0);
  return io.Code();
}

int32_t RestoreNdState(Nd& n) {
  // A file that cannot be opened changes nothing; the host service said so.
  if (Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModNd, nullptr, 0) != 0) return 0;
  Staging s{n.st, {n.disp.CurLeg, n.disp.NextLeg}, MoraOf(n.disp), n.disp.lDispState, n.disp.lMsgCode};
  Io io(false);
  double v = 0.0;
  int32_t size = -1;
  const bool sized = Fmgs00SaveLoad(SL_SIZE, fmgs::kModNd, &size, sizeof size) == 0;
  // The A320 file of no version is known by its size alone.
  if (nd_traits::kA320 && sized && size == kOldFileBytes)
    v = kOldFileVersion;
  else
    io.Item(8, [&](Packer& p) { p.Val(v); });
  const bool versionOk = io.Code() == 0 && std::isfinite(v) && v > 0.0;
  if constexpr (nd_traits::kA320) {
    if (versionOk) TransferA320(io, s, v);
  } else if (versionOk) {
    Transfer(io, s, v);
  }
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModNd, nullptr, 0);
  // A short or failed read: the host service has written its line.
  if (io.Code() != 0) return ERR_STATE_FILE;
  if (!versionOk) return Refuse("version");
  // a file is taken only as it was written: nothing after its last item
  if (sized && size > io.Moved()) {
    Fmgs00NewsSend(fmgs::kModNd, ERR_STATE_FILE, "ND state file refused: %d bytes after the last item.\n",
                   static_cast<int>(size - io.Moved()));
    return ERR_STATE_FILE;
  }
  if (const char* what = Check(s)) return Refuse(what);
  const double magVar = n.st.dNdMagVar;
  const FPLN* shown = n.st.pShownPlan;
  n.st = s.st;
  n.st.dNdMagVar = magVar;
  n.st.pShownPlan = shown;
  n.disp.CurLeg = s.legs[0];
  n.disp.NextLeg = s.legs[1];
  SetMora(n.disp, s.lMora);
  if (nd_traits::kA320) {
    n.disp.lMsgCode = s.lMsgWord;
    // The file holds no fade factor: the PLAN symbol fades in again.
    for (SideState& x : n.st.side) x.dPlanFade = 0.0;
  }
  return 0;
}

}  // namespace nd
