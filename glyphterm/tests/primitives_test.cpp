// Primitive executor: clip zones, line attributes, plane 3, window moves and
// zoom copies, sprite markers, plane selection.
#include "fixture.h"

namespace gtt {
namespace {

class Primitives : public GtTest {
 protected:
  TerminalRecord* Board(const std::string& extra = "") {
    Start("[BOARD01]\nplanes=1\nvirtdx=80\nvirtdy=40\nphysdx=80\nphysdy=40\n" + extra);
    SmallFont();
    return Open(1);
  }
  // Text "BBBBBBBBBB" of font 1001 (8 x 11 ink blocks, pitch 8) at (0, 5).
  void Text(TerminalRecord* t, const std::string& s, int16_t x = 0, int16_t y = 5, int16_t colour = 3) {
    tovrun::Prim p(963, 1);
    p.I16(1, 0).I16(2, 1).I16(3, colour).I16(8, 0, 0).I16(8, 11, 1).I16(9, 1).I16(10, x, 0).I16(10, y, 1);
    p.I16(12, 8).Str(11, s);
    Exec(p, t);
  }
  void Zone(TerminalRecord* t, int i, int16_t inUse, int32_t l, int32_t top, int32_t r, int32_t b) {
    t->aZone[i] = {inUse, l, top, r, b};
  }
};

TEST_F(Primitives, TextAcrossTwoZonesIsClippedToTheirUnionAndDirtyPerZone) {
  TerminalRecord* t = Board();
  t->sZoneCount = 2;
  Zone(t, 0, 1, 10, 0, 29, 39);
  Zone(t, 1, 1, 40, 8, 59, 39);
  Text(t, "BBBBBBBBBB");  // rows 5..15, columns 0..79
  gt::Raster* b = Buf(t, 1, 0);
  uint8_t ink = gt::tools::ColourIndex(t, 3), bg = gt::tools::ColourIndex(t, 0);
  for (int x = 0; x < 80; ++x) {
    bool inA = x >= 10 && x <= 29, inB = x >= 40 && x <= 59;
    EXPECT_EQ(b->Get(x, 6), inA ? ink : bg) << x;
    EXPECT_EQ(b->Get(x, 10), (inA || inB) ? ink : bg) << x;
  }
  // Dirty parts are cut to the zones: nothing left of zone A or right of zone B.
  EXPECT_FALSE(b->clearEmpty);
  EXPECT_EQ(b->clear.l, 10);
  EXPECT_EQ(b->clear.r, 60);
  EXPECT_FALSE(b->clipOn);  // the region is removed afterwards
  EXPECT_EQ(t->alClip[0], 40);  // last zone used
}

TEST_F(Primitives, ZonesAllOutOfUseDrawNothing) {
  TerminalRecord* t = Board();
  t->sZoneCount = 3;
  Zone(t, 0, 0, 0, 0, 79, 39);
  Text(t, "BBBB");
  gt::Raster* b = Buf(t, 1, 0);
  EXPECT_TRUE(b->clearEmpty);
  EXPECT_FALSE(b->showValid);
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 80, 40, 1, 0).find_first_not_of(".\n"), std::string::npos);
}

TEST_F(Primitives, NoZoneTakesTheDefaultClipRectangle) {
  TerminalRecord* t = Board();
  t->alDefaultClip[2] = 19;  // right edge at 19
  Text(t, "BBBB");
  gt::Raster* b = Buf(t, 1, 0);
  EXPECT_EQ(t->alClip[2], 19);
  EXPECT_NE(b->Get(7, 10), gt::tools::ColourIndex(t, 0));
  EXPECT_NE(b->Get(15, 10), gt::tools::ColourIndex(t, 0));
  EXPECT_NE(b->Get(19, 10), gt::tools::ColourIndex(t, 0));  // glyph 2 cut at 19
  EXPECT_EQ(b->Get(20, 10), gt::tools::ColourIndex(t, 0));
}

TEST_F(Primitives, LineAttributes) {
  struct {
    int16_t width, style, dash;
    int16_t expWidth, expStyle;
    int32_t expDash;
  } cases[] = {
      {9, 0, 0, 1, 0, 0xFFFF},   // width 9 kept, dash 0 kept
      {3, 2, 10, 3, 2, 0x0000},  // dash 10: empty pattern
      {8, 1, 2, 8, 0, 0x00FF},
      {0, 3, 11, 1, 0, 0xFFFF},  // all out of range
      {2, -1, 0x1234, 2, 0, 0x1234},
  };
  TerminalRecord* t = Board();
  for (const auto& c : cases) {
    t->sLineWidth = 1;
    t->sLineStyle = 0;
    t->lDashPattern = 0xFFFF;
    tovrun::Prim p(719);
    p.I16(1, c.width).I16(2, c.style).I16(3, c.dash);
    Exec(p, t);
    EXPECT_EQ(t->sLineWidth, c.expWidth) << c.width;
    EXPECT_EQ(t->sLineStyle, c.expStyle) << c.style;
    EXPECT_EQ(t->lDashPattern, c.expDash) << c.dash;
  }
}

TEST_F(Primitives, PlaneThreeCodes) {
  struct {
    int16_t s1, s2;
    int16_t lastSub;
  } cases[] = {
      {-6, 1, 2},  // -6 -> -4: 3 - draw subplane 1
      {-3, 1, 1},  // -3 -> -1: the displayed subplane
      {4, 1, 2},   // 4 -> 2
      {2, 0, 1},   // slot 2 zero: -1
  };
  Start("[BOARD01]\nplanes=3\nsubplanes_03=2\nvirtdx=20\nvirtdy=10\n");
  TerminalRecord* t = Open(1);
  for (const auto& c : cases) {
    t->aPlane[3].sDrawSub = 1;
    t->sLastPlane = t->sLastSubplane = 0;
    tovrun::Prim p(723);
    p.I16(1, c.s1).I16(2, c.s2);
    Exec(p, t);
    EXPECT_EQ(t->sLastPlane, 3) << c.s1;
    EXPECT_EQ(t->sLastSubplane, c.lastSub) << c.s1;
  }
}

TEST_F(Primitives, ZoomCopiesWithSeparateFactors) {
  TerminalRecord* t = Board();
  // Source: a 2 x 2 checker at (4, 4)..(5, 5) of plane 1.
  gt::tools::Poke(t, 1, 0, 4, 4, 20);
  gt::tools::Poke(t, 1, 0, 5, 4, 21);
  gt::tools::Poke(t, 1, 0, 4, 5, 22);
  gt::tools::Poke(t, 1, 0, 5, 5, 23);
  tovrun::Prim p(726);
  // Source corner: projection of (4, 34) is row 5; less height 2, plus 2: row 5... take the
  // corner at user y 35 so that row 4 is the top: 39 - 35 = 4; 4 - 2 + 2 = 4.
  p.I16(1, 1, 0).I16(1, 1, 1).I16(1, 0x23, 2).Pt(2, 4, 35).Pt(3, 40, 25).Pt(4, 2, 2);
  Exec(p, t);
  // Destination: column 40, row (39 - 25) - 4 + 2 = 12; 6 wide, 4 high.
  gt::Raster* b = Buf(t, 1, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b->Get(40 + x, 12 + y), 20 + (y / 2) * 2 + x / 3) << x << "," << y;
  EXPECT_EQ(b->Get(46, 12), gt::tools::ColourIndex(t, 0));
  EXPECT_EQ(b->Get(40, 16), gt::tools::ColourIndex(t, 0));
  EXPECT_TRUE(b->showValid);
  EXPECT_EQ(b->show, (gt::Rect{40, 12, 45, 15}));
}

TEST_F(Primitives, ZoomIntoAZoneStaysInsideIt) {
  TerminalRecord* t = Board();
  gt::tools::Poke(t, 1, 0, 4, 4, 20);
  gt::tools::Poke(t, 1, 0, 5, 4, 21);
  gt::tools::Poke(t, 1, 0, 4, 5, 22);
  gt::tools::Poke(t, 1, 0, 5, 5, 23);
  t->sZoneCount = 1;
  Zone(t, 0, 1, 0, 0, 42, 39);  // the destination's first three columns
  tovrun::Prim p(726);
  p.I16(1, 1, 0).I16(1, 1, 1).I16(1, 0x23, 2).Pt(2, 4, 35).Pt(3, 40, 25).Pt(4, 2, 2);
  Exec(p, t);
  // The 6 x 4 stretch at (40, 12): columns 40..42 inside the zone, 43..45 not.
  gt::Raster* b = Buf(t, 1, 0);
  const uint8_t bg = gt::tools::ColourIndex(t, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b->Get(40 + x, 12 + y), x < 3 ? 20 + (y / 2) * 2 : bg) << x << "," << y;
  EXPECT_EQ(b->show, (gt::Rect{40, 12, 43, 15}));  // dirty: cut to the zone (its right plus one)
  // A copy at factor 1 (2 x 2 at (41, 14)) is cut to the zone as well.
  p.I16(1, 1, 2).Pt(3, 41, 25);
  Zone(t, 0, 1, 0, 0, 41, 39);
  Exec(p, t);
  EXPECT_EQ(b->Get(41, 14), 20);
  EXPECT_EQ(b->Get(41, 15), 22);
  EXPECT_EQ(b->Get(42, 14), 22);  // column 42 keeps the stretch's pixels, not the copy's 21, 23
  EXPECT_EQ(b->Get(42, 15), 22);
}

TEST_F(Primitives, MoveAndResizeKeepsTheFarEdgeOfARotatedView) {
  Start("[BOARD01]\nplanes=1\nvirtdx=80\nvirtdy=40\nphysdx=80\nphysdy=40\n"
        "[BOARD02]\nplanes=1\nrotate=1\nvirtdx=80\nvirtdy=40\nphysdx=80\nphysdy=40\n");
  TerminalRecord* a = Open(1);
  TerminalRecord* r = Open(2);
  tovrun::Prim p(726);
  p.Pt(2, 10, 20).Pt(3, 62, 32);
  Exec(p, a);
  EXPECT_EQ(Win(a)->physdx, 60);
  EXPECT_EQ(Win(a)->physdy, 30);
  auto moves = gt::tools::Front().Calls("move");
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().a, 10);
  EXPECT_EQ(moves.back().c, 62);
  gt::BoardWindow* w = Win(r);
  int32_t farEdge = w->physx + w->physdx;
  Exec(p, r);
  EXPECT_EQ(w->physdx, 30);
  EXPECT_EQ(w->physdy, 60);
  EXPECT_EQ(w->physx + w->physdx, farEdge);
  EXPECT_EQ(gt::tools::Front().Calls("move").back().c, 32);
}

TEST_F(Primitives, SpriteMarkerDrawsAtTheProjectionUnlessNotProjectable) {
  TerminalRecord* t = Board();
  File("SPR.IMG", gt::tools::ImageFile(0, 0, 2, 1, {gt::tools::Run(2, 5), gt::tools::Run(2, 6)}));
  tovrun::Prim load(710);
  load.I16(1, 4).I16(2, 0).Name("SPR");
  Exec(load, t);
  tovrun::Prim m(704);
  m.I16(3, -1).I16(4, 4).Pt(5, 10, 29);  // row 39 - 29 = 10: bottom row of the sprite
  tovgeom::SetOutBox(9, 28, 11, 30);
  Exec(m, t);
  EXPECT_TRUE(Buf(t, 1, 0)->clearEmpty);
  tovgeom::ClearOutBox();
  Exec(m, t);
  EXPECT_EQ(gt::tools::Ascii(t, 9, 8, 5, 4, 1, 0), ".....\n.555.\n.666.\n.....\n");
}

TEST_F(Primitives, PlaneSelectionAndStateWord) {
  Start("[BOARD01]\nplanes=2\nsubplanes_02=2\nvirtdx=20\nvirtdy=10\n");
  TerminalRecord* t = Open(1);
  struct {
    int16_t slot;
    int16_t word, current;
  } cases[] = {{2, 1, 2}, {-2, 1, 1}, {0, 0, 1}, {9, 1, 1}};
  for (const auto& c : cases) {
    tovrun::Prim p(707);
    p.I16(1, c.slot);
    Exec(p, t);
    EXPECT_EQ(state.sPlaneWord, c.word) << c.slot;
    EXPECT_EQ(t->sCurrentPlane, c.current) << c.slot;
    int32_t plane, sub;
    gt::tools::DrawTarget(t, &plane, &sub);
    EXPECT_EQ(plane, c.current) << c.slot;
  }
}

TEST_F(Primitives, PlaneNumbersOutsideTheRecordDoNothing) {
  Start("[BOARD01]\nplanes=1\nvirtdx=20\nvirtdy=10\n");
  TerminalRecord* t = Open(1);
  TerminalRecord before = *t;
  for (int32_t plane : {-1, 6, 7, 1000, -100}) {
    EXPECT_EQ(t->pfnSelectPlane(t, plane, 2), 0);
    EXPECT_EQ(t->pfnClearPlane(t, plane, 1), 0);
    EXPECT_EQ(t->pfnGetPlaneState(t, plane), 0);
    EXPECT_EQ(t->pfnSelectPlaneKeep(t, plane), 0);
  }
  EXPECT_EQ(std::memcmp(&before, t, sizeof before), 0);
  // Plane 0 has a slot of its own: the dash pattern stays.
  t->pfnSelectPlane(t, 0, 2);
  EXPECT_EQ(t->aPlane[0].sDrawSub, 2);
  EXPECT_EQ(t->lDashPattern, 0xFFFF);
}

TEST_F(Primitives, UnknownCodesAndPaletteEntriesAbove255DoNothing) {
  TerminalRecord* t = Board();
  auto pal = gt::tools::Palette(t);
  for (uint16_t code : {700, 706, 727, 962, 0, 65535}) {
    tovrun::Prim p(code);
    EXPECT_EQ(Exec(p, t), 0);
  }
  tovrun::Prim p(701);
  p.I16(1, 256).I16(2, 0).Colour(4, 1, 2, 3);
  Exec(p, t);
  EXPECT_EQ(gt::tools::Palette(t), pal);
}

}  // namespace
}  // namespace gtt

namespace gtt {
namespace {

// Random words in every parameter (pointer bytes left null) and random clip
// zones, for every primitive code: nothing may read or write out of bounds.
TEST_F(Primitives, RandomParametersStayInBounds) {
  Start("[BOARD01]\nplanes=3\nsubplanes_01=2\nsubplanes_02=2\nvirtdx=64\nvirtdy=48\nphysdx=64\nphysdy=48\n"
        "windowing=2\nuserdx=640\nuserdy=480\npalette=11\nsprite=11\n");
  SmallFont();
  File("S.IMG", gt::tools::ImageFile(0, 0, 3, 3, {gt::tools::Run(3, 5), gt::tools::Run(3, 6)}));
  TerminalRecord* t = Open(1);
  gt::LoadSprite("S", 1, t);
  uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  const uint16_t codes[] = {701, 702, 703, 704, 705, 707, 708, 710, 714, 715, 717, 718, 719, 723, 726, 963};
  for (int n = 0; n < 3000; ++n) {
    tovrun::Prim p(codes[rnd() % 16], static_cast<int16_t>(rnd() % 20));
    for (int k = 1; k <= kGtParamSlots; ++k) {
      p.I16(k, static_cast<int16_t>(rnd() % 3 ? static_cast<int16_t>(rnd() % 600) - 300 : rnd()), 0);
      p.I16(k, static_cast<int16_t>(rnd() % 400) - 200, 1);
      p.I16(k, static_cast<int16_t>(rnd() % 80) - 10, 6);
    }
    p.Name(n % 7 ? "S" : "");
    t->sZoneCount = static_cast<int16_t>(rnd() % 12) - 1;
    for (auto& z : t->aZone)
      z = {static_cast<int16_t>(rnd() % 2), static_cast<int32_t>(rnd() % 100) - 20,
           static_cast<int32_t>(rnd() % 80) - 20, static_cast<int32_t>(rnd() % 100), static_cast<int32_t>(rnd() % 80)};
    t->alDefaultClip[2] = static_cast<int32_t>(rnd() % 100);
    EXPECT_EQ(Exec(p, t, static_cast<int16_t>(rnd() & 0x3C)), 0);
    if (n % 50 == 0) t->pfnEndImage(t);
  }
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
}

}  // namespace
}  // namespace gtt
