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

}  // namespace
}  // namespace gtt
