// The A320 state file 13, version 3.205, and the gates of its older
// layouts (the layout is written out in statefile.cpp's head).
#include "statefile_io.h"

namespace nd::statefile {

// The items of a 3.205 file, in bytes, as TransferA320 writes them.
constexpr int32_t kA320Items[] = {8,  8,  8,  8, 16, 2 * kMapBytes, 8, 16, 16, 4, 16, 8, 8, 4, 8, 8, 16, 16,
                                  8,  8, 16, 4, 8,  4, 2 * 80, 4};
// The recursion ends with 0 for an n of 0, so {8, 4, 16} gives 28. The assertion below uses it to
// stop the build when the item table and kStateBytes disagree: whoever adds or resizes an item in
// TransferA320 changes the table with it.
constexpr int32_t Sum(const int32_t* v, int32_t n) { return n == 0 ? 0 : v[0] + Sum(v + 1, n - 1); }
static_assert(Sum(kA320Items, sizeof kA320Items / sizeof kA320Items[0]) == nd_traits::kStateBytes);

// The A320 items of a file of version v (3.205 when writing).
void TransferA320(Io& io, Staging& s, double v) {
  SideState* sd = s.st.side;
  NdState& st = s.st;
  // The same lambda serves both directions. Io::Item runs it before the host call when writing and
  // after a successful one when reading, so a failed read leaves these fields alone. The size
  // given must equal the bytes the lambda moves, and the order of the calls is the file's layout.
  io.Item(8, [&](Packer& p) { p.Val(sd[0].lUnread[0]); p.Val(sd[0].lUnread[1]); });
  // A file below 3.0 holds one pair of these words; side 1 takes side 0's.
  if (v < 3.0) {
    sd[1].lUnread[0] = sd[0].lUnread[0];
    sd[1].lUnread[1] = sd[0].lUnread[1];
  } else {
    io.Item(8, [&](Packer& p) { p.Val(sd[1].lUnread[0]); p.Val(sd[1].lUnread[1]); });
  }
  // A file below 3.001 holds no display states: both sides take the record's word and a timer of
  // 0.
  if (v < 3.001) {
    for (SideState& x : st.side) {
      x.lDispState = s.lRecordDispState;
      x.dDispTimer = 0.0;
    }
  } else {
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lDispState); p.Val(sd[1].lDispState); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dDispTimer); p.Val(sd[1].dDispTimer); });
  }
  if (v < 3.0) {
    io.Item(kMapBytes, [&](Packer& p) { MapItems(p, sd[0].Map); });
    io.Item(4, [&](Packer& p) { p.Val(sd[0].lMapCount); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].dCentreLat); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].dCentreLong); });
  } else {
    io.Item(2 * kMapBytes, [&](Packer& p) { MapItems(p, sd[0].Map); MapItems(p, sd[1].Map); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lMapCount); p.Val(sd[1].lMapCount); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dCentreLat); p.Val(sd[1].dCentreLat); });
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dCentreLong); p.Val(sd[1].dCentreLong); });
  }
  io.Item(4, [&](Packer& p) { p.Val(st.lTunedCount); });
  // Below 3.101 the file has one range and kind, which go to the common label fields; from there
  // on each side has its own.
  if (v < 3.101) {
    io.Item(8, [&](Packer& p) { p.Val(st.dLabelRange); });
    io.Item(4, [&](Packer& p) { p.Val(st.lLabelKind); });
  } else {
    io.Item(16, [&](Packer& p) { p.Val(sd[0].dRange); p.Val(sd[1].dRange); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lKind); p.Val(sd[1].lKind); });
    io.Item(8, [&](Packer& p) { p.Val(sd[0].lSubKind); p.Val(sd[1].lSubKind); });
  }
  // This gate includes its bound, because a file without a version item is read as exactly 2.01
  // and ends before the leg items.
  if (v <= 2.01) {
    st.lIlsHighlight = 0;
    st.dIlsHighlightTimer = 0.0;
  } else {
    io.Item(4, [&](Packer& p) { p.Val(st.lFirstLegIcpt); });
    io.Item(8, [&](Packer& p) { p.Val(st.leg[0].lIcptLatch); p.Val(st.leg[1].lIcptLatch); });
    io.Item(8, [&](Packer& p) { p.Val(st.leg[0].lXtkLatch); p.Val(st.leg[1].lXtkLatch); });
    io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dCourseIn); p.Val(st.leg[1].dCourseIn); });
    io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dCourseOut); p.Val(st.leg[1].dCourseOut); });
    io.Item(8, [&](Packer& p) { p.Val(st.dIcptPtLat); });
    io.Item(8, [&](Packer& p) { p.Val(st.dIcptPtLong); });
    io.Item(16, [&](Packer& p) { p.Val(st.leg[0].dLatchedRadius); p.Val(st.leg[1].dLatchedRadius); });
    io.Item(4, [&](Packer& p) { p.Val(st.lIlsHighlight); });
    io.Item(8, [&](Packer& p) { p.Val(st.dIlsHighlightTimer); });
    io.Item(4, [&](Packer& p) { p.Val(s.lMsgWord); });
    io.Item(2 * sizeof(NdActiveLeg), [&](Packer& p) { Leg(p, s.legs[0]); Leg(p, s.legs[1]); });
  }
  if (v < 3.2)
    st.lGpsLostShown = 0;
  else
    io.Item(4, [&](Packer& p) { p.Val(st.lGpsLostShown); });
}

}  // namespace nd::statefile
