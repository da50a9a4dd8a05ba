// Projected vector primitives 702, 704 and 718 through the executor and the
// TovGeom stand-in (user y up, device y down: row = 149 - y).
#include "fixture.h"

namespace gtt {
namespace {

const char* kView = "[BOARD01]\nplanes=1\nvirtdx=200\nvirtdy=150\nphysdx=200\nphysdy=150\n";
constexpr int kMaxY = 149;

class VectorShapes : public GtTest {
 protected:
  void SetUp() override {
    GtTest::SetUp();
    Start(kView);
    t = Open(1);
    buf = Win(t)->DrawBuffer();
    ASSERT_NE(buf, nullptr);
    bg = buf->Get(0, 0);
  }
  // Pixel at user point (x, y).
  uint8_t At(int x, int y) { return buf->Get(x, kMaxY - y); }
  uint8_t Ix(int logical) { return Win(t)->Index(logical); }
  void Shape(int16_t k, int16_t b, int16_t type, int16_t c, const std::vector<float>& xy) {
    tovrun::Prim p(702);
    p.I16(1, k).I16(2, b).I16(3, type).I16(4, c).Points(5, 0, xy);
    Exec(p, t, 4);  // state bit 4: the box from the points
  }
  std::vector<float> Square(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y0, x1, y1, x0, y1}; }

  TerminalRecord* t = nullptr;
  gt::Raster* buf = nullptr;
  uint8_t bg = 0;
};

TEST_F(VectorShapes, PolygonFillsInItsColourAndOutlinesInTheLineColour) {
  Shape(1, 3, 1, 5, Square(10, 10, 30, 30));
  EXPECT_EQ(At(20, 20), Ix(5));
  EXPECT_EQ(At(10, 20), Ix(3));
  EXPECT_EQ(At(20, 30), Ix(3));
  EXPECT_EQ(At(35, 20), bg);
}

TEST_F(VectorShapes, GradientKindsWithAndWithoutOutline) {
  Shape(-12, 2, 1, 6, Square(10, 10, 50, 50));
  EXPECT_EQ(At(30, 48), Ix(5));  // top band
  EXPECT_EQ(At(30, 12), Ix(2));  // bottom band
  EXPECT_EQ(At(10, 30), Ix(2));  // outline in the first colour
  Shape(-2, 2, 1, 6, Square(100, 10, 140, 50));
  EXPECT_EQ(At(100, 48), Ix(5));
}

TEST_F(VectorShapes, RoundedOutlineCutsTheCorners) {
  Shape(6, 3, 0, 0, Square(40, 40, 80, 80));
  EXPECT_EQ(At(60, 40), Ix(3));  // middle of an edge
  EXPECT_EQ(At(40, 60), Ix(3));
  EXPECT_EQ(At(80, 40), bg);  // the corner itself is rounded off
  EXPECT_EQ(At(40, 80), bg);
  // A point of the quarter ellipse at 45 degrees: (60, 60) + 20 (cos, -sin).
  bool nearArc = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) nearArc |= At(74 + dx, 46 + dy) == Ix(3);
  EXPECT_TRUE(nearArc);
  EXPECT_EQ(At(60, 60), bg);  // outline only
}

TEST_F(VectorShapes, OpenRoundedOutlineEndsOnItsLastPoint) {
  Shape(7, 3, 0, 0, {10, 10, 50, 10, 50, 50});
  EXPECT_EQ(At(10, 10), Ix(3));  // kind 7 starts with the first point
  EXPECT_EQ(At(50, 50), Ix(3));  // and ends with the last
  EXPECT_EQ(At(50, 10), bg);     // the corner is rounded
  EXPECT_EQ(At(11, 49), bg);     // not closed
}

TEST_F(VectorShapes, ShadedStackShrinksThroughTheColours) {
  Shape(-7, 2, 1, 6, Square(20, 20, 100, 100));
  EXPECT_EQ(At(22, 60), Ix(6));   // the whole shape first, in c
  EXPECT_EQ(At(35, 60), Ix(3));   // three quarters, b + 1
  EXPECT_EQ(At(45, 60), Ix(4));   // half, b + 2
  EXPECT_EQ(At(60, 60), Ix(5));   // a quarter, b + 3
}

TEST_F(VectorShapes, BlockLineFillsSquaresAlongStraightSegments) {
  Shape(10, 2, 4, 4, {8, 100, 40, 100, 40, 140, 60, 120});
  // Cells of 4 pixels from x = 8: colours 2, 3, 4, 2, 3, ...
  int row = 100;
  EXPECT_EQ(buf->Get(8, kMaxY - row), Ix(2));
  EXPECT_EQ(buf->Get(12, kMaxY - row), Ix(3));
  EXPECT_EQ(buf->Get(16, kMaxY - row), Ix(4));
  EXPECT_EQ(buf->Get(20, kMaxY - row), Ix(2));
  // The vertical segment counts its cells from row 49 (cell 12) down: row 29
  // is cell 7, five cells on, colour 2 + 5 mod 3.
  EXPECT_EQ(buf->Get(40, kMaxY - 120), Ix(4)) << "the vertical segment";
  EXPECT_EQ(At(50, 130), bg) << "the diagonal segment draws nothing";
  buf->px.assign(buf->px.size(), bg);
  Shape(10, 3, 4, 3, {8, 100, 40, 100});  // equal colours: nothing
  EXPECT_EQ(At(10, 100), bg);
}

TEST_F(VectorShapes, TypeFourIsAFilledRectangleOfFourPoints) {
  Shape(1, 3, 4, 5, Square(10, 10, 30, 30));
  EXPECT_EQ(At(20, 20), Ix(5));
  EXPECT_EQ(At(10, 20), Ix(5));
  Shape(1, 3, 4, 5, {100, 10, 120, 10, 120, 30});
  EXPECT_EQ(At(118, 12), bg);
}

TEST_F(VectorShapes, OnePointAndNothingToDraw) {
  Shape(0, 3, 1, 5, {60, 60});  // needs the box: drawn through the executor without bit 4
  tovrun::Prim p(702);
  p.I16(1, 0).I16(2, 3).I16(3, 1).I16(4, 5).Points(5, 0, {60, 60}).Pt(6, 60, 60).Pt(7, 60, 60);
  Exec(p, t);
  EXPECT_EQ(At(60, 60), Ix(5));
  Shape(0, 3, 0, 5, Square(10, 10, 30, 30));  // kind and type 0: nothing
  EXPECT_EQ(At(20, 20), bg);
}

TEST_F(VectorShapes, ShapeWithAnUnprojectableCornerIsSkipped) {
  tovgeom::SetOutBox(25, 25, 35, 35);
  Shape(1, 3, 1, 5, Square(10, 10, 30, 30));
  EXPECT_EQ(At(20, 20), bg);
  Shape(1, 3, 1, 5, Square(40, 10, 60, 30));
  EXPECT_EQ(At(50, 20), Ix(5));
}

TEST_F(VectorShapes, RectanglePrimitivesDrawFourPointShapes) {
  for (uint16_t code : {704, 718}) {
    buf->px.assign(buf->px.size(), bg);
    tovrun::Prim p(code);
    p.I16(1, 1).I16(2, 3).I16(3, 1).I16(4, 5).Pt(5, 30, 10).Pt(6, 10, 30);
    Exec(p, t);
    EXPECT_EQ(At(20, 20), Ix(5)) << code;
    EXPECT_EQ(At(10, 20), Ix(3)) << code;
  }
}

TEST_F(VectorShapes, LongPointListsAreCut) {
  std::vector<float> xy;
  for (int i = 0; i < 1500; ++i) {
    xy.push_back(static_cast<float>(i % 200));
    xy.push_back(static_cast<float>((i * 7) % 150));
  }
  Shape(2, 3, 0, 0, xy);
  Shape(1, 3, 1, 5, xy);
  Shape(6, 3, 0, 0, std::vector<float>(xy.begin(), xy.begin() + 180));
  std::string path = ArtefactDir() + "/vectorshapes.png";
  EXPECT_TRUE(gt::tools::DumpPng(t, path, 1));
}

TEST_F(VectorShapes, SurfaceOfRevolutionPaintsItsFrontFacetsLast) {
  // A profile 20 from the axis (user x = 0), turned in four steps and seen
  // tilted: the front facet of the first ring covers the back one.
  Shape(1, 3, -4, 10, {20, 20, 20, 60, 10, 100});
  EXPECT_EQ(At(10, 40), Ix(11));  // second pair of facets: the front
  EXPECT_EQ(At(20, 40), Ix(3));   // an edge, in the line colour
  EXPECT_EQ(At(40, 40), bg);
  buf->px.assign(buf->px.size(), bg);
  Shape(-21, 3, -4, 10, {20, 20, 20, 60, 10, 100});  // outline only
  EXPECT_EQ(At(10, 40), bg);
  EXPECT_EQ(At(20, 40), Ix(3));
  buf->px.assign(buf->px.size(), bg);
  Shape(1, 3, -4, 10, {20, 20, 20, 60});  // fewer than three profile points
  EXPECT_EQ(At(20, 40), bg);
}

TEST_F(VectorShapes, ShapeCallBackDrawsPixelPoints) {
  const int32_t pts[8] = {10, 10, 30, 10, 30, 30, 10, 30};
  GtShapeArgs a{1, 3, 1, 5, 4, pts};
  t->pfnDrawShapeRecord(t, &a);
  EXPECT_EQ(buf->Get(20, 20), Ix(5));
  EXPECT_EQ(buf->Get(10, 20), Ix(3));
  GtShapeArgs none{1, 3, 1, 5, 0, pts};
  EXPECT_EQ(t->pfnDrawShapeRecord(t, &none), 0);
  EXPECT_EQ(t->pfnDrawShapeRecord(t, nullptr), 0);
}

class Arcs : public VectorShapes {
 protected:
  void Arc(int16_t k, int16_t b, int16_t type, int16_t c, float cx, float cy, float r1, float r2, float fromDeg,
           float toDeg) {
    const float rad = 3.141592654f / 180;
    tovrun::Prim p(703);
    p.I16(1, k).I16(2, b).I16(3, type).I16(4, c).Pt(5, cx, cy).F(8, r1).F(9, r2).F(10, fromDeg * rad).F(11, toDeg * rad);
    Exec(p, t);
  }
};

TEST_F(Arcs, SectorFrom350To10SweepsTwentyDegrees) {
  Arc(1, 3, 3, 5, 100, 75, 40, 0, 350, 10);
  EXPECT_EQ(At(120, 75), Ix(5));  // on the sector's axis
  EXPECT_EQ(At(80, 75), bg);      // a sweep of 340 degrees would hold it
  EXPECT_EQ(At(117, 85), bg);     // 30 degrees off the axis
  EXPECT_EQ(At(139, 75), Ix(5));
}

TEST_F(Arcs, RingSectorLeavesTheInnerDisc) {
  Arc(1, 3, 4, 5, 100, 75, 40, 20, 0, 90);
  EXPECT_EQ(At(121, 96), Ix(5));  // radius 30 at 45 degrees
  EXPECT_EQ(At(107, 82), bg);     // radius 10
  EXPECT_EQ(At(79, 54), bg);      // the opposite quarter
}

TEST_F(Arcs, CirclesFastAndAsPolygons) {
  Arc(5, 3, 0, 5, 50, 75, 10, 0, 0, 0);  // fast outline: the ellipse in the line colour
  EXPECT_EQ(At(41, 75), Ix(3));
  EXPECT_EQ(At(50, 75), bg);
  Arc(1, 3, 1, 5, 150, 75, 20, 0, 0, 0);  // a filled 36-point polygon
  EXPECT_EQ(At(150, 75), Ix(5));
  EXPECT_EQ(At(170, 75), Ix(3));
  EXPECT_EQ(At(172, 75), bg);
}

TEST_F(Arcs, ShadedRingsShrinkTowardsTheLastColour) {
  Arc(-7, 2, 1, 5, 100, 75, 40, 0, 0, 0);
  EXPECT_EQ(At(100, 75), Ix(5));   // innermost, radius 40 cos 67.5 = 15.3
  EXPECT_EQ(At(138, 75), Ix(2));   // outermost ring, beyond 40 cos 22.5 = 36.9
  EXPECT_EQ(At(133, 75), Ix(3));   // between 28.3 and 36.9
}

TEST_F(Arcs, CircleWithAnUnprojectableCornerIsSkipped) {
  tovgeom::SetOutBox(59, 84, 61, 86);  // the square of side 2 r about (50, 75) reaches (60, 85)
  Arc(1, 3, 1, 5, 50, 75, 10, 0, 0, 0);
  EXPECT_EQ(At(50, 75), bg);
}

// A symbol procedure of the simulation: a filled square over its frame.
void SquareSymbol(TerminalRecord* t) {
  tovrun::Prim p(702);
  p.I16(1, 1).I16(2, 3).I16(3, 1).I16(4, 5).Points(5, 0, {0, 0, 10, 0, 10, 10, 0, 10}).Pt(6, 0, 0).Pt(7, 10, 10);
  StateRecord st{};
  Ov01ExePrim(&p.rec, t, &st);
}

TEST_F(VectorShapes, SymbolStringRunsEachCharactersProcedureInItsFrame) {
  const GtSymbolProc procs[1] = {SquareSymbol};
  GtSymbolSet set{{0, 0, 10, 10}, 1, procs};
  tovrun::Prim p(705);
  // Origin (50, 50), 30 to the right per character, 20 units a frame (scale 2);
  // the fill colour overridden by 7, the line colour kept.
  p.Pt(1, 50, 50).Pt(2, 30, 0).F(3, 20).I16(5, -1).I16(6, 7).Str(8, "!A!").Name("SQUARES");
  p.rec.pSymbolProcs = &set;
  t->lTextCursorIndex = 2;
  Exec(p, t);
  EXPECT_EQ(At(60, 60), Ix(7));
  EXPECT_EQ(At(50, 60), Ix(3));
  EXPECT_EQ(At(85, 60), bg);      // 'A' has no procedure in the set
  EXPECT_EQ(At(120, 60), Ix(7));  // the third character
  EXPECT_EQ(tovrun::ProcLog(rt).size(), 2u);
  EXPECT_EQ(t->alTextCursor[0], 110);
  EXPECT_EQ(t->alTextCursor[1], kMaxY - 50);
  EXPECT_FALSE(gt::Lib().symbolActive);
  Shape(1, 3, 1, 5, Square(150, 10, 170, 30));  // overrides are gone afterwards
  EXPECT_EQ(At(160, 20), Ix(5));
}

class Labels : public GtTest {};

TEST_F(Labels, LabelIsDrawnWithItsShadow) {
  SmallFont();
  Start(kView);
  TerminalRecord* t = Open(1);
  auto label = [&](int16_t font, const std::string& set) {
    tovrun::Prim p(705);
    p.Pt(1, 10, 100).Pt(2, 20, 0).F(3, 16).I16(5, 3).I16(6, 5).I16(7, font).Str(8, "B");
    if (!set.empty()) p.Name(set);
    Exec(p, t);
  };
  gt::Raster* b = Win(t)->DrawBuffer();
  uint8_t bg = b->Get(0, 0);
  label(0, "");  // font 0: nothing
  label(1, "SYMBOLS");  // a symbol set: procedures of the simulation, not drawn here
  EXPECT_EQ(b->Get(11, 40), bg);
  label(1, "");
  // The block glyph B (8 x 11) twice as wide: columns 10..25, rows 39..49
  // (its bottom row at the projected origin); the shadow two pixels down-right.
  EXPECT_EQ(b->Get(11, 39), Win(t)->Index(3));
  EXPECT_EQ(b->Get(25, 49), Win(t)->Index(3));
  EXPECT_EQ(b->Get(26, 50), Win(t)->Index(5));
  EXPECT_EQ(b->Get(27, 51), Win(t)->Index(5));
  EXPECT_EQ(b->Get(28, 45), bg);
}

TEST_F(Labels, LabelFontCodesReachTheBuiltInFonts) {
  SmallFont();
  gt::tools::FontDesc f;  // the shared font 1011: an 8 x 8 block B
  f.glyphs = {{'B', BlockGlyph(8, 8)}};
  File("OPTI09NN.FNT", gt::tools::FontFile(f));
  f.h = 4;  // a named font: a 8 x 4 block B
  f.glyphs = {{'B', BlockGlyph(8, 4)}};
  File("WIDE.FNT", gt::tools::FontFile(f));
  Start(kView);
  TerminalRecord* t = Open(1);
  gt::Raster* b = Win(t)->DrawBuffer();
  const uint8_t bg = b->Get(0, 0), ink = Win(t)->Index(3);
  auto label = [&](int16_t font) {
    gt::FillRect(*b, b->Whole(), bg, false);
    tovrun::Prim p(705);
    p.Pt(1, 10, 100).Pt(2, 20, 0).F(3, 16).I16(5, 3).I16(6, 0).I16(7, font).Str(8, "B").Str(9, "WIDE");
    Exec(p, t);
  };
  // Code 11 is code 1 (font 1001): B of 8 x 11 twice as wide, columns 10..25,
  // rows 39..49.
  label(11);
  EXPECT_EQ(b->Get(10, 39), ink);
  EXPECT_EQ(b->Get(25, 49), ink);
  EXPECT_EQ(b->Get(10, 38), bg);
  // Font 1011: the 8 x 8 block at twice its size, rows 34..49.
  label(1011);
  EXPECT_EQ(b->Get(10, 34), ink);
  EXPECT_EQ(b->Get(25, 49), ink);
  EXPECT_EQ(b->Get(10, 33), bg);
  EXPECT_EQ(b->Get(26, 49), bg);
  // Code 5: a named font, the one slot 9 names; 8 x 4 at factor 2 x 4.
  label(5);
  EXPECT_STREQ(t->aszFontName[0], "WIDE");
  EXPECT_EQ(b->Get(10, 34), ink);
  EXPECT_EQ(b->Get(25, 49), ink);
  EXPECT_EQ(b->Get(10, 33), bg);
}

}  // namespace
}  // namespace gtt
