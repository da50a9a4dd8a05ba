// Primitives from hand-built records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "ndwin/prims.h"

#include "prims_fixture.h"

namespace {

using ndwin::Prim;
using ndwin::PrimKind;
using ndwintest::FindText;
using ndwintest::Of;
using ndwintest::SetText;

// Builds display records by hand, runs them through ndwin::Build and checks the primitives that
// come out, without painting anything. Each record starts from one base with just the fields under
// test changed; the results are then picked out by kind, code, colour or text, because the base
// gives primitives of its own. Points come in two forms: absolute ones, which lose the window
// position plus (798, 391), and relative ones, which are used as they stand. Expected y values
// grow up the display. The hold tests share a builder and a filter for dashed lines and arcs, and
// the label test works on text boxes in image pixels.
std::unique_ptr<SNdDisplay> Record() {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->lDispState = NDD_NORMAL;
  d->lMapKind = NDK_ARC;
  // Zero is an ordinary coordinate, angle and deviation, so clearing the record does not mark
  // these fields as empty; they get negative values instead. Tests that compare against a plain
  // record rely on this base staying the same from call to call.
  for (NdPoint& m : d->RwyMark) m.y = -1000.0f;
  d->fWindAngle = -1.0f;
  d->lMora = -1;
  d->fLatDev = -1000.0f;
  d->fGsDev = -120.0f;
  return d;
}

TEST(NdPrims, RouteSegmentsFollowStylesUpToTheCountAndSkipMinusOne) {
  auto d = Record();
  // A window away from 0, 0 makes the subtraction count: point 0 is stored at x = -580 + 798 = 218
  // and must come out at 0.
  d->fWinX = -580.0f, d->fWinY = -330.0f;
  d->nRoutePt = 4;
  const int32_t styles[] = {0, 0, -1, 5, -1};
  // Segment i runs from point i to point i + 1, so a count of 4 needs five points. Of the segments
  // 0 to 3, number 2 has style -1 and is left out, which leaves three. The fifth style lies past
  // the count.
  for (int i = 0; i < 5; ++i) {
    d->RoutePt[i] = {d->fWinX + 798.0f + 10.0f * i, d->fWinY + 391.0f + 5.0f * i};
    d->lRouteStyle[i] = styles[i];
  }
  const auto segs = Of(ndwin::Build(*d), PrimKind::kSegment);
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0].style, 0);
  EXPECT_EQ(segs[1].style, 0);
  EXPECT_EQ(segs[2].style, 5);
  // Segment 3 leaves point 3 (below the count) for point 4.
  EXPECT_FLOAT_EQ(segs[2].x0, 30.0f);
  EXPECT_FLOAT_EQ(segs[2].y1, 20.0f);
  EXPECT_EQ(segs[2].colour, ndwin::StyleOf(5).colour);
}

// The count comes from the record and may be anything, so it must be limited before it indexes the
// arrays. 299 segments join 300 points. The points are all zero here, so this also needs segments
// without length to be kept.
TEST(NdPrims, RouteCountIsClampedToTheArray) {
  auto d = Record();
  d->nRoutePt = 5000;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 299u);
  d->nRoutePt = -3;
  EXPECT_TRUE(Of(ndwin::Build(*d), PrimKind::kSegment).empty());
}

// The same offset from the window must give the same place wherever the window is: 808 - 798 = 10
// and 411 - 391 = 20. With w = 1234.5 the window's y is -617.25, so x and y are tried with
// different signs.
TEST(NdPrims, AbsolutePointsLandRelativeForAnyWindowPosition) {
  for (float w : {-580.0f, 0.0f, 1234.5f}) {
    auto d = Record();
    d->fWinX = w, d->fWinY = -w / 2;
    d->nRoutePt = 1;
    d->RoutePt[0] = {d->fWinX + 808.0f, d->fWinY + 411.0f};
    d->RoutePt[1] = d->RoutePt[0];
    const auto segs = Of(ndwin::Build(*d), PrimKind::kSegment);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_FLOAT_EQ(segs[0].x0, 10.0f) << w;
    EXPECT_FLOAT_EQ(segs[0].y0, 20.0f) << w;
  }
}

TEST(NdPrims, ItemSymbolWithIdentInItsColourAndCodeZeroAbsent) {
  auto d = Record();
  // Slots 0 to 6 hold code 0, so a scan that stopped at the first empty slot would never reach
  // this one.
  d->NdSymbols[7].lSymbol = 8;
  d->NdSymbols[7].x = 10.0f, d->NdSymbols[7].y = 20.0f;
  SetText(d->NdSymbols[7].Text[0], 222, "ABCDE");
  // An empty slot may still carry a position and a text. The code alone decides, so neither this
  // ident nor the one in NavItems may appear.
  d->NdSymbols[8].x = 50.0f;  // code 0
  SetText(d->NdSymbols[8].Text[0], 219, "ZZZZZ");
  d->NavItems[3].lSymbol = 0;
  SetText(d->NavItems[3].Text, 219, "YYY");
  // The picture is kept in a local because FindText returns a pointer into its primitives, and
  // that pointer is read further down.
  const auto pic = ndwin::Build(*d);
  const auto syms = Of(pic, PrimKind::kSymbol);
  const auto it = std::find_if(syms.begin(), syms.end(), [](const Prim& p) { return p.code == 8; });
  ASSERT_NE(it, syms.end());
  EXPECT_FLOAT_EQ(it->x0, 10.0f);
  EXPECT_FLOAT_EQ(it->y0, 20.0f);
  // The symbol has no colour set for itself here; it takes the colour byte of its first text, 222.
  EXPECT_EQ(it->colour, 222);
  EXPECT_EQ(std::count_if(syms.begin(), syms.end(), [](const Prim& p) { return p.code == 8; }), 1);
  const Prim* t = FindText(pic, "ABCDE");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->colour, 222);
  // The layout chooses the side the label goes on, so the test asks for closeness to the symbol
  // and not for an exact place.
  EXPECT_NEAR(t->x0, 10.0f, 15.0f);
  EXPECT_NEAR(t->y0, 20.0f, 15.0f);
  EXPECT_EQ(FindText(pic, "ZZZZZ"), nullptr);
  EXPECT_EQ(FindText(pic, "YYY"), nullptr);
}

TEST(NdPrims, FlyByBlockGivesLineArcLineAndKindZeroNothing) {
  auto d = Record();
  const float ox = 798.0f, oy = 391.0f;  // window at 0, 0
  // A reference into the record, so the later changes to the radius and the kind reach the next
  // Build without being copied back.
  NdActiveLeg& l = d->CurLeg;
  l.lKind = 1;
  l.StraightIn = {ox + 0, oy + 0};
  l.ArcStart = {ox + 0, oy + 100};
  l.fCx = ox + 40, l.fCy = oy + 100;
  l.dRadiusPx = 40.0;
  // The angles are bearings from the turn centre, clockwise from the top. From (40, 100) with
  // radius 40, bearing 270 is (0, 100), the arc's start, and bearing 0 is (40, 140), its end.
  l.dArcFrom = 270.0, l.dArcTo = 0.0;
  l.lRightTurn = 1;
  l.ArcEnd = {ox + 40, oy + 140};
  l.StraightOut = {ox + 200, oy + 140};
  auto count = [](const ndwin::Picture& p) {
    return std::make_pair(Of(p, PrimKind::kLine).size(), Of(p, PrimKind::kArc).size());
  };
  // An empty record already has lines and arcs of its own, so the leg is measured as the
  // difference from this count.
  const auto base = count(ndwin::Build(*Record()));
  const auto pic = ndwin::Build(*d);
  const auto [lines, arcs] = count(pic);
  EXPECT_EQ(lines, base.first + 2);
  ASSERT_EQ(arcs, base.second + 1);
  const auto arcList = Of(pic, PrimKind::kArc);
  const auto a = std::find_if(arcList.begin(), arcList.end(),
                              [](const Prim& p) { return p.radius == 40.0f; });
  ASSERT_NE(a, arcList.end());
  EXPECT_FLOAT_EQ(a->x0, 40.0f);
  EXPECT_FLOAT_EQ(a->y0, 100.0f);
  EXPECT_FLOAT_EQ(a->from, 270.0f);
  EXPECT_FLOAT_EQ(a->to, 0.0f);
  EXPECT_EQ(a->right, 1);
  const auto ls = Of(pic, PrimKind::kLine);
  EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [](const Prim& p) {
    return p.x0 == 40.0f && p.y0 == 140.0f && p.x1 == 200.0f && p.y1 == 140.0f;
  }));
  // Radius 0: the lines without the arc; kind 0: nothing at all.
  l.dRadiusPx = 0.0;
  EXPECT_EQ(count(ndwin::Build(*d)), std::make_pair(base.first + 2, base.second));
  l.lKind = 0;
  EXPECT_EQ(count(ndwin::Build(*d)), base);
}

// The entry of a hold still to fly: dashed, in the hold's colour, beside
// its racetrack, by the sector of the entry angle. The fix 100 px ahead,
// the inbound course up the display, radius 20 px, leg 60 px; the points
// worked by hand.
std::unique_ptr<SNdDisplay> HoldAhead(int32_t right, float entryAngle, int32_t entryKind) {
  auto d = Record();
  NdHold& h = d->Hold[0];
  h.lKind = 1;
  h.x = 798.0f, h.y = 391.0f + 100.0f;  // window at 0, 0
  h.fLegPx = 60.0f, h.fRadiusPx = 20.0f, h.fInboundAngle = 0.0f;
  h.lRightTurn = right;
  h.lEntryKind = entryKind;
  h.fEntryAngle = entryAngle;
  return d;
}
// Picks out the entry by its looks: green, dashed and on the map. The hold's racetrack is green
// too but solid, so the dash is what separates them; a change of the entry's colour or dash would
// empty this list.
std::vector<Prim> EntryPrims(const SNdDisplay& d, PrimKind k) {
  std::vector<Prim> out;
  for (const Prim& p : Of(ndwin::Build(d), k))
    if (p.colour == ndwin::kGreen && p.dashed == 1 && p.map == 1) out.push_back(p);
  return out;
}
// The ends may come in either order, since a line looks the same drawn both ways. The tolerance of
// 0.001 leaves room for expected points rounded to four decimals.
bool HasLine(const std::vector<Prim>& ls, NdPoint a, NdPoint b) {
  auto near = [](float u, float v) { return std::fabs(u - v) < 1e-3f; };
  return std::any_of(ls.begin(), ls.end(), [&](const Prim& p) {
    return (near(p.x0, a.x) && near(p.y0, a.y) && near(p.x1, b.x) && near(p.y1, b.y)) ||
           (near(p.x0, b.x) && near(p.y0, b.y) && near(p.x1, a.x) && near(p.y1, a.y));
  });
}

// The cases sit on both sides of each sector limit. Right-hand: teardrop from 110 up to but not
// including 180, parallel from 180 to 290 inclusive, direct elsewhere. Left-hand is the mirror,
// angle a standing for 360 - a, so 70 matches 290 and 250 matches 110. The limit at 180 goes to
// parallel on the right and to teardrop on the left. Angles outside 0 to 360 are folded first:
// -210 + 360 = 150.
TEST(NdPrims, HoldEntryDrawnByTheSectorOfItsAngle) {
  struct Case {
    const char* what;
    int32_t right;
    float angle;
    int32_t kind;
    size_t lines, arcs;  // 0, 0 direct (the racetrack alone); 2, 1 teardrop; 3, 1 parallel
  } cases[] = {
      {"right, 100: direct", 1, 100.0f, 2, 0, 0},
      {"right, 109.9: direct", 1, 109.9f, 2, 0, 0},
      {"right, 110: teardrop", 1, 110.0f, 2, 2, 1},
      {"right, 179.9: teardrop", 1, 179.9f, 2, 2, 1},
      {"right, 180: parallel", 1, 180.0f, 2, 3, 1},
      {"right, 290: parallel", 1, 290.0f, 2, 3, 1},
      {"right, 290.1: direct", 1, 290.1f, 2, 0, 0},
      {"left, 69.9: direct", 0, 69.9f, 2, 0, 0},
      {"left, 70: parallel", 0, 70.0f, 2, 3, 1},
      {"left, 179.9: parallel", 0, 179.9f, 2, 3, 1},
      {"left, 180: teardrop", 0, 180.0f, 2, 2, 1},
      {"left, 250: teardrop", 0, 250.0f, 2, 2, 1},
      {"left, 250.1: direct", 0, 250.1f, 2, 0, 0},
      {"the hold being entered (kind 1): teardrop", 1, 150.0f, 1, 2, 1},
      {"-210 is 150: teardrop", 1, -210.0f, 1, 2, 1},
      {"the entry flown (kind 0): none", 1, 150.0f, 0, 0, 0},
      {"an unknown kind: none", 1, 150.0f, 3, 0, 0},
      {"no angle: none", 1, NAN, 2, 0, 0},
  };
  for (const Case& c : cases) {
    auto d = HoldAhead(c.right, c.angle, c.kind);
    EXPECT_EQ(EntryPrims(*d, PrimKind::kLine).size(), c.lines) << c.what;
    EXPECT_EQ(EntryPrims(*d, PrimKind::kArc).size(), c.arcs) << c.what;
  }
  // The racetrack is there, solid, whatever the entry.
  auto d = HoldAhead(1, 150.0f, 2);
  // Lines and arcs are summed together: four pieces make up the racetrack. The dashed entry of
  // this teardrop is kept out by the test on the dash.
  size_t solid = 0;
  for (const Prim& p : ndwin::Build(*d).prims)
    solid += p.colour == ndwin::kGreen && p.dashed == 0 && p.map == 1 &&
             (p.kind == PrimKind::kLine || p.kind == PrimKind::kArc);
  EXPECT_EQ(solid, 4u);
}

TEST(NdPrims, TeardropAndParallelEntriesFollowTheirCourses) {
  {
    // Right-hand teardrop: 150 degrees from the fix for 1.15 x 60 = 69 px to
    // (34.5, 40.244); the right turn round (17.180, 30.244) from 060 to 270
    // ends on the inbound heading at (-2.820, 30.244); then to the fix.
    const auto d = HoldAhead(1, 150.0f, 2);
    // The outbound end is 69 x sin 150 = 34.5 across and 100 + 69 x cos 150 = 40.244 up. The turn
    // centre lies 20 px to the right of course 150, on bearing 240, which moves it by (-17.32,
    // -10) to (17.180, 30.244).
    const auto ls = EntryPrims(*d, PrimKind::kLine);
    EXPECT_TRUE(HasLine(ls, {0.0f, 100.0f}, {34.5f, 40.2443f}));
    EXPECT_TRUE(HasLine(ls, {-2.82051f, 30.2443f}, {0.0f, 100.0f}));
    const auto as = EntryPrims(*d, PrimKind::kArc);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_NEAR(as[0].x0, 17.1795f, 1e-3);
    EXPECT_NEAR(as[0].y0, 30.2443f, 1e-3);
    EXPECT_FLOAT_EQ(as[0].radius, 20.0f);
    EXPECT_NEAR(as[0].from, 60.0f, 1e-3);
    // The angle is folded into 0 to 360 before comparing, so -90 and 270 both pass.
    EXPECT_NEAR(std::fmod(as[0].to + 360.0f, 360.0f), 270.0f, 1e-3);
    EXPECT_EQ(as[0].right, 1);
  }
  {
    // Left-hand teardrop, its mirror: 210 degrees to (-34.5, 40.244), the
    // left turn round (-17.180, 30.244) from 300 to 090, ends at (2.820, 30.244).
    const auto d = HoldAhead(0, 200.0f, 2);
    const auto ls = EntryPrims(*d, PrimKind::kLine);
    EXPECT_TRUE(HasLine(ls, {0.0f, 100.0f}, {-34.5f, 40.2443f}));
    EXPECT_TRUE(HasLine(ls, {2.82051f, 30.2443f}, {0.0f, 100.0f}));
    const auto as = EntryPrims(*d, PrimKind::kArc);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_NEAR(as[0].x0, -17.1795f, 1e-3);
    EXPECT_NEAR(as[0].y0, 30.2443f, 1e-3);
    EXPECT_NEAR(std::fmod(as[0].from + 360.0f, 360.0f), 300.0f, 1e-3);
    EXPECT_NEAR(std::fmod(as[0].to + 360.0f, 360.0f), 90.0f, 1e-3);
    EXPECT_EQ(as[0].right, 0);
  }
  {
    // Right-hand parallel: outbound a radius left of the inbound leg, from
    // the fix to (-20, 40); the left turn round (0, 40) from 270 to 045 ends
    // at (14.142, 54.142) heading 315, which meets the inbound course at
    // (0, 68.284); then up it to the fix.
    const auto d = HoldAhead(1, 200.0f, 2);
    const auto ls = EntryPrims(*d, PrimKind::kLine);
    EXPECT_TRUE(HasLine(ls, {0.0f, 100.0f}, {-20.0f, 40.0f}));
    EXPECT_TRUE(HasLine(ls, {14.1421f, 54.1421f}, {0.0f, 68.2843f}));
    EXPECT_TRUE(HasLine(ls, {0.0f, 68.2843f}, {0.0f, 100.0f}));
    const auto as = EntryPrims(*d, PrimKind::kArc);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_NEAR(as[0].x0, 0.0f, 1e-3);
    EXPECT_NEAR(as[0].y0, 40.0f, 1e-3);
    EXPECT_NEAR(std::fmod(as[0].from + 360.0f, 360.0f), 270.0f, 1e-3);
    EXPECT_NEAR(std::fmod(as[0].to + 360.0f, 360.0f), 45.0f, 1e-3);
    EXPECT_EQ(as[0].right, 0);
  }
}

TEST(NdPrims, RoseIlsShowsDeviationScalesAndNoRoute) {
  auto d = Record();
  d->lMapKind = NDK_ROSE;
  d->lSubKind = NDR_ILS;
  d->lDevBits = 4;
  d->fGsScale[0] = -80.0f, d->fGsScale[1] = 80.0f;
  // The record does hold a route and a waypoint, so their absence from the picture comes from the
  // ILS sub-kind. Switching the same record to NAV further down brings the three segments out.
  d->nRoutePt = 3;
  d->NdSymbols[0].lSymbol = 8;
  const auto pic = ndwin::Build(*d);
  EXPECT_TRUE(Of(pic, PrimKind::kSegment).empty());
  const auto syms = Of(pic, PrimKind::kSymbol);
  EXPECT_EQ(std::count_if(syms.begin(), syms.end(), [](const Prim& p) { return p.code == 8; }), 0);
  // Four lateral dots and four glide-slope dots.
  EXPECT_EQ(std::count_if(syms.begin(), syms.end(),
                          [](const Prim& p) { return p.code == ndwin::kSymDevDot; }),
            8);
  // ROSE NAV draws the route.
  d->lSubKind = NDR_NAV;
  d->lDevBits = 0;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 3u);
}

TEST(NdPrims, MessageCodesAndDisplayStatesGiveTheirTexts) {
  const struct {
    int32_t msg, state;
    const char* text;
  } cases[] = {
      {3, NDD_NORMAL, "GPS PRIMARY LOST"}, {2, NDD_NORMAL, "CHECK NORTH REF"},
      {7, NDD_NORMAL, "SPECIF VOR-D UNAVAIL"}, {8, NDD_NORMAL, "GPS PRIMARY"},
      {0, NDD_RANGE_CHANGE, "RANGE CHANGE"}, {0, NDD_MODE_CHANGE, "MODE CHANGE"},
  };
  for (const auto& c : cases) {
    // A fresh record for each case keeps one message or state from carrying over into the next.
    auto d = Record();
    d->lMsgCode = c.msg;
    d->lDispState = c.state;
    EXPECT_NE(FindText(ndwin::Build(*d), c.text), nullptr) << c.text;
  }
  auto d = Record();
  d->lMsgCode = 99;
  // FindText compares whole strings, so code 3's longer text would not pass for code 8's. An
  // unknown code must not fall back to a neighbour's message, and MessageText answers an empty
  // string, not null.
  EXPECT_EQ(FindText(ndwin::Build(*d), "GPS PRIMARY"), nullptr);
  EXPECT_STREQ(ndwin::MessageText(-1), "");
}

// Without a radius both points are relative already; taken as absolute, A would land at (-797,
// -389). A radius changes the meaning of B alone, to an absolute centre: 828 - 798 = 30 and 431 -
// 391 = 40.
TEST(NdPrims, DirToTargetWithoutRadiusIsALineFromAToB) {
  auto d = Record();
  d->DirToTarget.lShown = 1;
  d->DirToTarget.A = {1.0f, 2.0f};
  d->DirToTarget.B = {30.0f, 40.0f};
  d->DirToTarget.lColour = NDC_DIRTO;
  const auto ls = Of(ndwin::Build(*d), PrimKind::kLine);
  EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [](const Prim& p) {
    return p.x0 == 1.0f && p.y0 == 2.0f && p.x1 == 30.0f && p.y1 == 40.0f &&
           p.colour == NDC_DIRTO;
  }));
  // With a radius, B is the absolute turn centre.
  d->DirToTarget.dRadiusPx = 25.0;
  d->DirToTarget.B = {798.0f + 30.0f, 391.0f + 40.0f};
  const auto arcs = Of(ndwin::Build(*d), PrimKind::kArc);
  EXPECT_TRUE(std::any_of(arcs.begin(), arcs.end(), [](const Prim& p) {
    return p.radius == 25.0f && p.x0 == 30.0f && p.y0 == 40.0f;
  }));
}

// The square box a text prim takes, by the layout's metrics (y down).
struct Box {
  float x0, y0, x1, y1;
};
// Turns a text's display position into image pixels, flipping y, and gives every character the
// same width. The anchor sets the left edge: a centred five-letter ident starts two and a half
// characters left of its point, a right-anchored one five. The point is the middle of the line's
// height.
Box BoxOf(const ndwin::Picture& pic, const Prim& t) {
  const float w = static_cast<float>(t.text.size()) * ndwin::kCharPx;
  const float x = pic.originX + t.x0 * pic.scale, y = pic.originY - t.y0 * pic.scale;
  const float l = t.anchor == ndwin::kAnchorCentre ? x - w / 2 : t.anchor == ndwin::kAnchorRight ? x - w : x;
  return {l, y - ndwin::kLinePx / 2, l + w, y + ndwin::kLinePx / 2};
}
// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(NdPrims, LabelsMoveToAFreeSideOrGoButTheToWaypointsStays) {
  auto d = Record();
  d->lMapKind = NDK_ROSE;
  // Three waypoints in a row 8 px apart: the first keeps the right side, the
  // second moves, the middle one finds no side and loses its label unless
  // it is the TO waypoint.
  const char* ids[] = {"ALPHA", "BRAVO", "CHARL"};
  for (int i = 0; i < 3; ++i) {
    NdSymbol& s = d->NdSymbols[i];
    s.lSymbol = 8;
    // The three symbols stand at x -20, -2 and 16 on one level, each with an ident and a second
    // text, so their labels compete for the same space.
    s.x = -20.0f + 18.0f * i, s.y = 200.0f;
    SetText(s.Text[0], 217, ids[i]);
    SetText(s.Text[1], 219, "FL120");
  }
  // The labels are the texts marked as map; those with map 0 are checked against them separately.
  // The result points into the picture passed in, which must outlive it.
  auto texts = [](const ndwin::Picture& p) {
    std::vector<const Prim*> out;
    for (const Prim& q : p.prims)
      if (q.kind == PrimKind::kText && q.map == 1) out.push_back(&q);
    return out;
  };
  const ndwin::Picture pic = ndwin::Build(*d);
  const auto shown = texts(pic);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(BoxOf(pic, *shown[i]), BoxOf(pic, *shown[j])))
          << shown[i]->text << " over " << shown[j]->text;
  // The first one keeps its label, next to its symbol.
  const Prim* a = FindText(pic, "ALPHA");
  ASSERT_NE(a, nullptr);
  EXPECT_LT(std::hypot(a->x0 - -20.0f, a->y0 - 200.0f), 80.0f / pic.scale);
  // No compass label is overprinted.
  for (const Prim& q : pic.prims)
    if (q.kind == PrimKind::kText && q.map == 0)
      for (const Prim* t : shown) EXPECT_FALSE(Overlap(BoxOf(pic, q), BoxOf(pic, *t))) << q.text;
  // Crowd the middle one from every side: it goes, unless it is the TO.
  for (int i = 3; i < 9; ++i) {
    NdSymbol& s = d->NdSymbols[i];
    s.lSymbol = 8;
    // Offsets round the middle symbol at (-2, 200): one neighbour above, one below, and two on
    // each side. The first stands at (-2, 222.2), the third at (42.4, 211.1).
    const float dx[] = {0, 0, 40, -40, 40, -40}, dy[] = {20, -20, 10, 10, -10, -10};
    s.x = -2.0f + dx[i - 3] / 0.9f, s.y = 200.0f + dy[i - 3] / 0.9f;
    SetText(s.Text[0], 217, ("X" + std::to_string(i)).c_str());
  }
  d->NdSymbols[1].x = -2.0f;
  bool dropped = false;
  {
    // Built before the TO ident is set, so the two pictures differ by that field alone and the
    // label's return can be put down to it.
    const auto p = ndwin::Build(*d);
    dropped = FindText(p, "BRAVO") == nullptr;
  }
  // The ident carries two leading blanks and must still be matched to the symbol's BRAVO. FindText
  // wants the exact string, so a text drawn with its blanks would not count.
  SetText(d->txtToIdent, 7, "  BRAVO");
  const auto p = ndwin::Build(*d);
  EXPECT_TRUE(dropped);
  EXPECT_NE(FindText(p, "BRAVO"), nullptr);
}

TEST(NdPrims, HeadingBugOutsideTheRingNumbersInsideAndTheIndexAtTheTop) {
  for (int32_t kind : {NDK_ARC, NDK_ROSE}) {
    auto d = Record();
    d->lMapKind = kind;
    // With heading 90 and the bug's offset 0, the number 9, the bug, its value and the index all
    // meet at the top, where they are most likely to collide.
    d->fCompassHdg = 90.0f;
    d->fCompassPhase = 0.0f;
    d->fSelHdgOffset = 0.0f;  // the bug right at the top, over the 9
    d->lNavColour[0] = 220;
    SetText(d->txtSelHdg, 3, "090");
    const ndwin::Picture pic = ndwin::Build(*d);
    // The compass centre and radius for each kind. The top of the ring is at y = 301 for ARC and
    // at 150 + 302 = 452 for ROSE.
    const float cy = kind == NDK_ARC ? 0.0f : 150.0f, ring = kind == NDK_ARC ? 301.0f : 302.0f;
    const Prim* nine = FindText(pic, "9");
    ASSERT_NE(nine, nullptr) << kind;
    EXPECT_LT(std::hypot(nine->x0, nine->y0 - cy), ring) << kind;
    const auto syms = Of(pic, PrimKind::kSymbol);
    const auto bug = std::find_if(syms.begin(), syms.end(),
                                  [](const Prim& p) { return p.code == ndwin::kSymHdgBug; });
    ASSERT_NE(bug, syms.end()) << kind;
    EXPECT_GT(std::hypot(bug->x0, bug->y0 - cy), ring) << kind;
    EXPECT_EQ(bug->colour, 220) << kind;
    // The value stands above the bug.
    const Prim* value = FindText(pic, "090");
    ASSERT_NE(value, nullptr);
    // The gap is 7 image pixels, divided by the scale to compare it in display units.
    EXPECT_GT(value->y0, bug->y0 + 7.0f / pic.scale) << kind;
    // The yellow index crosses the ring at the top.
    const auto lines = Of(pic, PrimKind::kLine);
    // The index is a vertical line at x = 0 with one end inside the ring and the other outside;
    // the ends may come in either order.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Prim& p) {
      return p.colour == ndwin::kYellow && p.x0 == 0 && p.x1 == 0 &&
             std::min(p.y0, p.y1) < cy + ring && std::max(p.y0, p.y1) > cy + ring;
    })) << kind;
  }
}

TEST(NdPrims, UnterminatedTextStaysInItsField) {
  auto d = Record();
  // The fill leaves no zero byte in the field, so the length has to come from the field's size.
  // The match is exact, so a sixteenth Q or any byte read from beyond would fail it.
  std::memset(d->txtToIdent.szText, 'Q', sizeof d->txtToIdent.szText);
  const Prim* t = FindText(ndwin::Build(*d), std::string(15, 'Q'));
  EXPECT_NE(t, nullptr);
}

}  // namespace
