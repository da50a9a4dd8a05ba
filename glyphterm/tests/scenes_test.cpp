// Golden scenes: composed planes, a rotated window and a text page are drawn
// through primitives, dumped as palette-indexed PNG files (kept in the test
// build folder) and compared, indices and palette, with pictures built here.
#include "fixture.h"

namespace gtt {
namespace {

using gt::tools::Colour;
using gt::tools::Pixels;

// Palette index of a few logical colours, from the colour-map table.
uint8_t IndexOf(int logical) {
  switch (logical) {
    case 0: return 10;
    case 3: return 249;
    case 5: return 252;
    case 7: return 251;
    default: return static_cast<uint8_t>(logical);  // 15 to 245
  }
}

class Scenes : public GtTest {
 protected:
  void Box(TerminalRecord* t, int16_t x, int16_t y, int16_t w, int16_t h, int16_t c) {
    tovrun::Prim p(963, 1);
    p.I16(1, 4).I16(2, 0).I16(4, h, 0).I16(5, c).I16(7, w).I16(10, x, 0).I16(10, y, 1);
    Exec(p, t);
  }
  void Text(TerminalRecord* t, const std::string& s, int16_t x, int16_t y, int16_t colour, int16_t box) {
    tovrun::Prim p(963, 1);
    p.I16(1, 0).I16(2, 1).I16(3, colour).I16(7, box).I16(8, 1, 0).I16(8, 13, 1).I16(9, 1).I16(12, 8);
    p.I16(10, x, 0).I16(10, y, 1).Str(11, s);
    Exec(p, t);
  }
  static void Paint(Pixels& p, int x0, int y0, int x1, int y1, uint8_t v) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) p.index[y * p.w + x] = v;
  }
  static Pixels Blank(int w, int h) { return Pixels{w, h, std::vector<uint8_t>(w * h, IndexOf(0))}; }
  // Dumps the buffer, reads the file back and compares it with `expect`.
  void Check(TerminalRecord* t, const std::string& file, const Pixels& expect, int plane = -1) {
    std::string path = ArtefactDir() + "/" + file;
    ASSERT_TRUE(gt::tools::DumpPng(t, path, plane));
    Pixels got;
    std::vector<Colour> pal;
    ASSERT_TRUE(gt::tools::ReadPng(path, &got, &pal));
    EXPECT_EQ(got.w, expect.w);
    EXPECT_EQ(got.h, expect.h);
    EXPECT_EQ(got.index, expect.index);
    EXPECT_EQ(pal, gt::tools::Palette(t));
    ASSERT_EQ(pal.size(), 256u);
    EXPECT_EQ(pal[10], (Colour{0, 0, 0}));        // background
    EXPECT_EQ(pal[252], (Colour{0, 0, 255}));     // logical 5
    EXPECT_EQ(pal[100], (Colour{100, 0, 156}));   // ramp (i, 0, 256 - i)
    EXPECT_EQ(pal[249], (Colour{255, 0, 0}));     // logical 3
  }
};

TEST_F(Scenes, ComposedPlanes) {
  Start("[BOARD01]\nplanes=3\nvirtdx=48\nvirtdy=24\nphysdx=48\nphysdy=24\n");
  SmallFont();
  TerminalRecord* t = Open(1);
  t->pfnSelectPlane(t, 1, 1);
  Box(t, 0, 23, 47, 23, 5);  // plane 1: everything colour 5
  t->pfnSelectPlane(t, 2, 1);
  Box(t, 8, 15, 23, 7, 7);   // plane 2: colour 7 at columns 8..31, rows 8..15
  Box(t, 16, 13, 7, 3, 0);   // with a background hole at columns 16..23, rows 10..13
  t->pfnSelectPlane(t, 3, 1);
  Text(t, "BB", 26, 2, 100, 48);  // plane 3: two 8 x 11 blocks, pitch 8 + 1
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  Pixels e = Blank(48, 24);
  Paint(e, 0, 0, 47, 23, IndexOf(5));
  Paint(e, 8, 8, 31, 15, IndexOf(7));
  Paint(e, 16, 10, 23, 13, IndexOf(5));
  Paint(e, 26, 2, 33, 12, IndexOf(100));
  Paint(e, 35, 2, 42, 12, IndexOf(100));
  Check(t, "composed_planes.png", e);
  // Hiding plane 2 recomposes its area from plane 1.
  t->pfnRefreshBoard(t, -1, 0, -1, -1, -1);
  Paint(e, 8, 8, 31, 15, IndexOf(5));
  Paint(e, 26, 8, 31, 12, IndexOf(100));
  Check(t, "composed_planes_hidden.png", e);
}

TEST_F(Scenes, RotatedWindow) {
  Start("[BOARD01]\nplanes=1\nrotate=1\nvirtdx=24\nvirtdy=16\nphysdx=24\nphysdy=16\n");
  TerminalRecord* t = Open(1);  // drawing buffer 16 wide, 24 high
  Box(t, 1, 5, 3, 3, 5);    // columns 1..4, rows 2..5
  Box(t, 10, 20, 5, 0, 7);  // columns 10..15, row 20
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  Pixels d = Blank(16, 24);
  Paint(d, 1, 2, 4, 5, IndexOf(5));
  Paint(d, 10, 20, 15, 20, IndexOf(7));
  Check(t, "rotated_drawing.png", d);
  Pixels r = Blank(24, 16);  // (x, y) -> row x, column 23 - y
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) r.index[x * 24 + (23 - y)] = d.index[y * 16 + x];
  Check(t, "rotated_view.png", r, -2);
}

TEST_F(Scenes, TextPage) {
  Start("[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=32\nphysdx=40\nphysdy=32\n");
  SmallFont();
  TerminalRecord* t = Open(1);
  Text(t, "AB A\rBA", 2, 3, 3, 40);
  auto glyph = [](Pixels& p, int x, int y, const std::vector<std::string>& rows) {
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; i < rows[j].size(); ++i)
        if (rows[j][i] == '#') p.index[(y + j) * p.w + x + i] = IndexOf(3);
  };
  Pixels e = Blank(40, 32);
  glyph(e, 2, 3, PatternGlyph());       // A
  glyph(e, 11, 3, BlockGlyph(8, 11));   // B (pitch 8 + spacing 1)
  glyph(e, 29, 3, PatternGlyph());      // A after the space
  glyph(e, 2, 16, BlockGlyph(8, 11));   // second line, 13 lower
  glyph(e, 11, 16, PatternGlyph());
  Check(t, "text_page.png", e);
}

}  // namespace
}  // namespace gtt
