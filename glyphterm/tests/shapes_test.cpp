// Shape drawing: fills and outlines, pens of every width and style,
// gradients and ellipses, checked pixel by pixel.
#include <limits>

#include "fixture.h"

namespace gtt {
namespace {

const char* kView = "[BOARD01]\nplanes=1\nvirtdx=200\nvirtdy=150\nphysdx=200\nphysdy=150\n";

class Shapes : public GtTest {
 protected:
  void SetUp() override {
    GtTest::SetUp();
    Start(kView);
    t = Open(1);
    w = Win(t);
    buf = w->DrawBuffer();
    ASSERT_NE(buf, nullptr);
  }
  uint8_t At(int x, int y) { return buf->Get(x, y); }
  uint8_t Ix(int logical) { return w->Index(logical); }
  uint8_t Bg() { return w->Index(0); }
  int32_t Draw(int32_t kind, int32_t line, bool fill, int32_t fillColour, std::vector<std::array<int32_t, 2>> p) {
    return gt::DrawShape(t, kind, line, fill, fillColour, reinterpret_cast<const int32_t(*)[2]>(p.data()),
                         static_cast<int32_t>(p.size()));
  }
  // Which of the columns x0 .. x1 - 1 of a row are set.
  std::string Row(int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x < x1; ++x) s += At(x, y) == Bg() ? '.' : '#';
    return s;
  }
  std::vector<std::array<int32_t, 2>> Square() { return {{{10, 10}}, {{20, 10}}, {{20, 20}}, {{10, 20}}}; }

  TerminalRecord* t = nullptr;
  gt::BoardWindow* w = nullptr;
  gt::Raster* buf = nullptr;
};

TEST_F(Shapes, FilledOutlineFillsInsideAndOutlinesInTheLineColour) {
  Draw(1, 3, true, 5, Square());
  EXPECT_EQ(At(15, 15), Ix(5));
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 20}, {10, 15}, {15, 20}}) EXPECT_EQ(At(x, y), Ix(3)) << x << "," << y;
  EXPECT_EQ(At(21, 15), Bg());
  EXPECT_EQ(At(15, 21), Bg());
  EXPECT_TRUE(buf->showValid);
  EXPECT_EQ(buf->show, (gt::Rect{9, 9, 21, 21}));  // grown by the line width
}

TEST_F(Shapes, FillOnlyUsesTheFillColourEverywhere) {
  Draw(0, 3, true, 5, Square());
  EXPECT_EQ(At(10, 10), Ix(5));
  EXPECT_EQ(At(15, 15), Ix(5));
  Draw(0, 3, false, 6, {{{50, 50}}, {{60, 50}}, {{60, 60}}});  // no fill flag: nothing
  EXPECT_EQ(At(55, 52), Bg());
}

TEST_F(Shapes, FillColoursFrom256LoseTwoHundredFiftyFive) {
  Draw(0, 0, true, 260, Square());
  EXPECT_EQ(At(15, 15), Ix(5));
}

TEST_F(Shapes, GradientBandsRunFromOneColourTowardsTheOther) {
  // Type 2, four bands: the top band nearest colour 6, the bottom one colour 2.
  Draw(-12, 2, false, 6, {{{40, 40}}, {{80, 40}}, {{80, 80}}, {{40, 80}}});
  EXPECT_EQ(At(60, 42), Ix(5));
  EXPECT_EQ(At(60, 78), Ix(2));
  EXPECT_EQ(At(40, 60), Ix(2));  // the outline in the first colour
  Draw(-2, 2, false, 6, {{{100, 40}}, {{140, 40}}, {{140, 80}}, {{100, 80}}});
  EXPECT_EQ(At(100, 42), Ix(5));  // no outline: the band reaches the edge
  EXPECT_EQ(At(141, 60), Bg());
}

TEST_F(Shapes, GradientTypesPaintTheirBands) {
  struct Case {
    int32_t type;
    std::pair<int, int> at;
    int32_t colour;
  } cases[] = {
      {1, {41, 60}, 2},   // vertical bands from the left
      {1, {78, 60}, 5},
      {3, {60, 60}, 5},   // circles: the centre in the last band
      {3, {41, 41}, -1},  // corner outside the inner circle: background
      {4, {41, 41}, 3},   // circles reaching the corners
      {6, {79, 61}, 2},   // fan: first quarter from angle 0
      {6, {41, 61}, 3},
  };
  for (const Case& c : cases) {
    buf->px.assign(buf->px.size(), Bg());
    Draw(-c.type, 2, false, 6, {{{40, 40}}, {{80, 40}}, {{80, 80}}, {{40, 80}}});
    EXPECT_EQ(At(c.at.first, c.at.second), c.colour < 0 ? Bg() : Ix(c.colour)) << "type " << c.type;
  }
}

TEST_F(Shapes, ColoursOneApartFillPlainly) {
  Draw(-2, 3, true, 4, Square());
  EXPECT_EQ(At(15, 15), Ix(4));
  EXPECT_EQ(At(10, 10), Ix(4));
}

TEST_F(Shapes, WidePensShiftTheirPoints) {
  struct Case {
    int16_t width;
    int x0, x1, y0, y1;  // footprint of a point drawn at (50, 50)
  } cases[] = {
      {1, 50, 50, 50, 50}, {2, 49, 50, 50, 51}, {3, 49, 51, 49, 51}, {5, 48, 52, 48, 52}, {7, 48, 54, 48, 54},
  };
  for (const Case& c : cases) {
    buf->px.assign(buf->px.size(), Bg());
    t->sLineWidth = c.width;
    Draw(3, 3, false, 0, {{{50, 50}}});
    EXPECT_EQ(At(c.x0, 50 + (c.y0 + c.y1) / 2 - 50), Ix(3)) << c.width;
    EXPECT_EQ(At(c.x1, 50 + (c.y0 + c.y1) / 2 - 50), Ix(3)) << c.width;
    EXPECT_EQ(At(c.x0 - 1, (c.y0 + c.y1) / 2), Bg()) << c.width;
    EXPECT_EQ(At(c.x1 + 1, (c.y0 + c.y1) / 2), Bg()) << c.width;
    EXPECT_EQ(At((c.x0 + c.x1) / 2, c.y0 - 1), Bg()) << c.width;
    EXPECT_EQ(At((c.x0 + c.x1) / 2, c.y1 + 1), Bg()) << c.width;
  }
}

TEST_F(Shapes, DashPatternsChooseThePenStyle) {
  struct Case {
    int32_t pattern;
    const char* row;  // columns 0 .. 29 of a line from (0, 100) to (40, 100)
  } cases[] = {
      {0xFFFF, "##############################"},
      {0x00FF, "##################......######"},
      {0x08FF, "#########......###......######"},
      {0x8888, "###...###...###...###...###..."},
      {0, ".............................."},
      {0x1234, ".............................."},
  };
  for (const Case& c : cases) {
    buf->px.assign(buf->px.size(), Bg());
    t->lDashPattern = c.pattern;
    Draw(2, 3, false, 0, {{{0, 100}}, {{40, 100}}});
    EXPECT_EQ(Row(100, 0, 30), c.row) << std::hex << c.pattern;
  }
}

TEST_F(Shapes, LineKindsDrawTheirOwnPaths) {
  // Open polyline: the last point gets its pixel.
  Draw(2, 3, false, 0, {{{0, 10}}, {{5, 10}}});
  EXPECT_EQ(Row(10, 0, 8), "######..");
  // Segments: pairs; an odd last point is dropped.
  Draw(4, 3, false, 0, {{{0, 20}}, {{2, 20}}, {{5, 20}}, {{7, 20}}, {{0, 30}}});
  EXPECT_EQ(Row(20, 0, 9), "###..###.");
  EXPECT_EQ(At(0, 30), Bg());
  // Fan: from the first point to each of the others.
  Draw(5, 3, false, 0, {{{50, 50}}, {{54, 50}}, {{50, 54}}});
  EXPECT_EQ(Row(50, 50, 56), "#####.");
  EXPECT_EQ(At(50, 54), Ix(3));
  // Closed outline returns to the first point.
  Draw(1, 3, false, 0, {{{100, 100}}, {{104, 100}}, {{104, 104}}});
  EXPECT_EQ(At(102, 102), Ix(3));
  EXPECT_EQ(At(102, 101), Bg());
}

TEST_F(Shapes, FarPointsAreCutToTheBuffer) {
  const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
  Draw(2, 3, false, 0, {{{small, 70}}, {{big, 70}}});
  EXPECT_EQ(Row(70, 0, 200), std::string(200, '#'));
  Draw(0, 0, true, 4, {{{small, small}}, {{big, small}}, {{big, big}}, {{small, big}}});
  EXPECT_EQ(At(199, 149), Ix(4));
  EXPECT_EQ(buf->show, buf->Whole());
}

TEST_F(Shapes, EllipseSpansItsBoxAndMarksItsRectangle) {
  gt::DrawEllipse(t, 0, 3, true, 4, 100, 80, 10);
  EXPECT_EQ(At(100, 80), Ix(4));
  EXPECT_EQ(At(91, 80), Ix(4));  // outline in the fill colour for kind 0
  EXPECT_EQ(At(90, 80), Bg());
  EXPECT_EQ(At(109, 80), Ix(4));
  EXPECT_EQ(At(110, 80), Bg());
  EXPECT_EQ(At(100, 71), Ix(4));
  EXPECT_EQ(At(100, 70), Bg());
  EXPECT_EQ(buf->show, (gt::Rect{90, 70, 111, 91}));
  gt::DrawEllipse(t, 1, 3, false, 4, 40, 40, 10);
  EXPECT_EQ(At(31, 40), Ix(3));  // outline in the line colour, no fill
  EXPECT_EQ(At(40, 40), Bg());
  gt::DrawEllipse(t, 1, 3, false, 4, 40, 40, std::numeric_limits<int32_t>::max());
}

TEST_F(Shapes, SymbolOverridesReplaceTheColours) {
  gt::Lib().symbolActive = true;
  t->cSymFillFlag = 1;
  t->sSymFillColour = 7;
  Draw(1, 3, true, 5, Square());
  EXPECT_EQ(At(15, 15), Ix(7));
  EXPECT_EQ(At(10, 15), Ix(3));
  gt::Lib().symbolActive = false;
}

}  // namespace
}  // namespace gtt
