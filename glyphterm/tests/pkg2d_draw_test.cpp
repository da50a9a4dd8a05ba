// The 2D package's drawing calls: shapes through the transform, patterns,
// anti-aliased lines, point generators, bitmap text and sprites.
#include <cmath>
#include <limits>

#include "fixture.h"
#include "pkg2d.h"

namespace gtt {
namespace {

// Virtual and physical sizes agree, so one user unit is one pixel. User y counts up from the
// bottom: device row = 249 - y.
const char* kView = "[BOARD01]\nplanes=1\nvirtdx=300\nvirtdy=250\nphysdx=300\nphysdy=250\n";

// Fixture that binds the package to plane 1 of a fresh terminal. The package keeps its state in
// one shared object, gt::Pkg(), so each test sets the colours and patterns it relies on.
class Pkg2dDraw : public GtTest {
 protected:
  void SetUp() override {
    GtTest::SetUp();
    // The order matters: the profile must be started before board 1 can open, and the terminal
    // must exist before its index can be looked up.
    Start(kView);
    t = Open(1);
    // PKG2D_init takes the index of a terminal in this table, not a pointer to it.
    auto** table = static_cast<TerminalRecord**>(Ov00GetPointers(100));
    int32_t index = 0;
    while (table[index] != t) ++index;
    ASSERT_NE(PKG2D_init(index), nullptr);
    plane = Buf(t, 1, 0);
    // Taken before anything is drawn; Row and the background checks compare with this value.
    bg = plane->Get(0, 0);
  }
  uint8_t At(int x, int y) { return plane->Get(x, y); }
  // Plain calls write the palette entry that the logical colour maps to, while the anti-aliased
  // ones write the colour number as it is. Hence some tests expect Ix(3) and others a bare 63.
  uint8_t Ix(int logical) { return Win(t)->Index(logical); }
  // Set columns x0 .. x1 - 1 of a row.
  std::string Row(int y, int x0, int x1) {
    std::string s;
    // Marks whatever differs from the background, so a row shows the extent of a line but not its
    // colour.
    for (int x = x0; x < x1; ++x) s += At(x, y) == bg ? '.' : '#';
    return s;
  }

  TerminalRecord* t = nullptr;
  gt::Raster* plane = nullptr;
  uint8_t bg = 0;
};

// User points are turned upside down on the way to the plane, so each check converts y by 249 - y.
TEST_F(Pkg2dDraw, PlainCallsDrawThroughTheTransform) {
  PKG2D_set_draw_color(3);
  PKG2D_set_fill_color(5);
  const float line[4] = {10, 10, 20, 10};  // user y up: device row 239
  PKG2D_draw_polyline(2, line);
  // Eleven pixels, columns 10 to 20: a plain line includes both of its ends, unlike the
  // anti-aliased lines below.
  EXPECT_EQ(Row(239, 8, 23), "..###########..");
  EXPECT_EQ(At(15, 239), Ix(3));
  const float c1[2] = {50, 50}, c2[2] = {60, 40};
  // The corners are the upper left and the lower right in user space. The probe (55, 45) lies
  // inside them, on device row 204.
  PKG2D_fill_rect(c1, c2);
  EXPECT_EQ(At(55, 249 - 45), Ix(5));
  const float centre[2] = {150, 100};
  PKG2D_fill_circle(centre, 10.9f);  // radius truncated to 10
  EXPECT_EQ(At(150, 149), Ix(5));
  EXPECT_EQ(At(141, 149), Ix(5));
  // The filled disc of radius 10 about column 150 reaches 141 but not 140. With 10.9 rounded up to
  // 11 this pixel could be set.
  EXPECT_EQ(At(140, 149), bg);
  PKG2D_draw_circle(centre, 20);
  EXPECT_EQ(At(131, 149), Ix(3));
  const float pts[4] = {200, 200, 210, 210};
  PKG2D_draw_points(2, pts);
  EXPECT_EQ(At(200, 49), Ix(3));
  EXPECT_EQ(At(210, 39), Ix(3));
  // Half way between the two points: they are separate pixels and are not joined.
  EXPECT_EQ(At(205, 44), bg);
}

// Small codes select a mode; other values are taken as a 32-bit dash pattern. The terminal's own
// pattern has 16 bits and receives the low half, so 0x12345678 leaves 0x5678 there.
TEST_F(Pkg2dDraw, PatternCodesSetTheFlagsAndTheTerminalPattern) {
  PKG2D_set_draw_pattern(0);
  EXPECT_EQ(t->lDashPattern, 0);
  const float line[4] = {10, 10, 20, 10};
  PKG2D_draw_polyline(2, line);  // pattern 0: no line
  EXPECT_EQ(Row(239, 8, 23), "...............");
  PKG2D_set_draw_pattern(-1);
  EXPECT_EQ(t->lDashPattern, 0xFFFF);
  PKG2D_set_draw_pattern(5);
  EXPECT_TRUE(gt::Pkg().overwrite);
  PKG2D_set_draw_pattern(0x12345678);
  EXPECT_TRUE(gt::Pkg().dashes);
  // Choosing a dash pattern also ends the overwrite mode that code 5 switched on.
  EXPECT_FALSE(gt::Pkg().overwrite);
  EXPECT_EQ(gt::Pkg().dashPattern, 0x12345678u);
  EXPECT_EQ(t->lDashPattern, 0x5678);
  // Codes 3 and 4 stand for fixed patterns, so 3 and 4 cannot be given as literal bit patterns.
  PKG2D_set_draw_pattern(3);
  EXPECT_EQ(gt::Pkg().dashPattern, 0xF00FF00Fu);
  PKG2D_set_draw_pattern(4);
  EXPECT_EQ(gt::Pkg().dashPattern, 0xFF00FF00u);
  PKG2D_set_draw_pattern(1);
  EXPECT_TRUE(gt::Pkg().antiAlias);
  PKG2D_set_draw_pattern(2);
  EXPECT_FALSE(gt::Pkg().antiAlias);
}

TEST_F(Pkg2dDraw, AntiAliasedRowLineWritesItsColourAndNothingBelow) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(63);
  // The null matrix takes points as device coordinates, so y = 100 is row 100 with no turning
  // over.
  PKG2D_push_null_anim();
  const float seg[4] = {10, 100, 40, 100};
  PKG2D_draw_aalines(2, seg);
  // The far end is left out: 30 pixels, columns 10 to 39. Chained segments therefore do not paint
  // their shared point twice.
  for (int x = 10; x < 40; ++x) EXPECT_EQ(At(x, 100), 63) << x;
  EXPECT_EQ(At(40, 100), bg);
  EXPECT_EQ(Row(101, 0, 60), std::string(60, '.'));
  EXPECT_EQ(Row(99, 0, 60), std::string(60, '.'));
}

// Colour 63 is 7 + 8 * 7: the low three bits name the ramp and the rest the brightness level. A
// line between two rows shares the seven levels among them, here 3 and 4.
TEST_F(Pkg2dDraw, AntiAliasedSegmentSplitsAcrossTwoRows) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(63);
  PKG2D_push_null_anim();
  const float seg[4] = {10, 100.5f, 40, 100.5f};  // half way between rows 100 and 101
  PKG2D_draw_aalines(2, seg);
  EXPECT_EQ(At(20, 100), 7 + 8 * 3);  // level 3
  EXPECT_EQ(At(20, 101), 7 + 8 * 4);  // level 4
}

// Width and height are both 10, so either axis could lead; the tie goes to y, giving one step per
// row.
TEST_F(Pkg2dDraw, FortyFiveDegreesIsYMajor) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(63);
  PKG2D_push_null_anim();
  const float seg[4] = {10.3f, 10, 20.3f, 20};
  PKG2D_draw_aalines(2, seg);
  // One pair of columns per row 10 .. 19: the line at x = y + 0.3.
  EXPECT_EQ(At(19, 19), 7 + 8 * 5);
  EXPECT_EQ(At(20, 19), 7 + 8 * 2);
  EXPECT_EQ(Row(9, 0, 40), std::string(40, '.'));
  // Row 20 is the far end and stays empty, as the last column does in a line along x.
  EXPECT_EQ(Row(20, 0, 40), std::string(40, '.'));
}

// Pixels belong to the same ramp when their low three bits agree: 63, 55 and 47 all end in 7,
// while 60 ends in 4.
TEST_F(Pkg2dDraw, BlendKeepsBrighterLevelsOfTheSameRamp) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(55);  // ramp of family 7, level 7 is 55
  PKG2D_push_null_anim();
  plane->Row(50)[10] = 63;  // brighter, same ramp
  plane->Row(50)[11] = 60;  // another ramp
  plane->Row(50)[12] = 47;  // dimmer, same ramp
  const float seg[4] = {10, 50, 13, 50};
  PKG2D_draw_aalines(2, seg);
  EXPECT_EQ(At(10, 50), 63);
  // 60 is the larger number but of another ramp, so brightness is not compared and the line
  // replaces it.
  EXPECT_EQ(At(11, 50), 55);
  EXPECT_EQ(At(12, 50), 55);
  // In overwrite mode the pixel underneath no longer counts, so the 63 that survived the first
  // pass goes down to 55.
  PKG2D_set_draw_pattern(5);  // overwrite
  PKG2D_draw_aalines(2, seg);
  EXPECT_EQ(At(10, 50), 55);
}

// Pattern 3 is 0xF00FF00F. Its 32 bits read 4 on, 8 off, 8 on, 8 off, 4 on, one bit per pixel, so
// a line of 32 pixels shows it exactly once.
TEST_F(Pkg2dDraw, PatternThreeDashesFourEightEightEightFour) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_pattern(3);
  PKG2D_set_draw_color(63);
  PKG2D_push_null_anim();
  const float seg[4] = {0, 120, 32, 120};
  PKG2D_draw_aalines(2, seg);
  EXPECT_EQ(Row(120, 0, 32), "####........########........####");
}

// Nothing here switches anti-aliasing on, so the call falls back to plain lines and writes the
// mapped colour.
TEST_F(Pkg2dDraw, AntiAliasingOffDrawsThePlainLines) {
  PKG2D_set_draw_color(3);
  PKG2D_push_null_anim();
  const float seg[4] = {10, 60, 20, 60};
  PKG2D_draw_aalines2(2, seg);
  EXPECT_EQ(At(15, 60), Ix(3));
  EXPECT_EQ(At(15, 61), Ix(3));  // width 2 for the call
  // The width is put back afterwards, so later plain lines of the terminal are not thickened.
  EXPECT_EQ(t->sLineWidth, 1);
}

// Infinite and huge ends have to be cut before they become pixel positions, as converting such a
// float to int is undefined in C++.
TEST_F(Pkg2dDraw, AntiAliasedLinesStayInsideTheTarget) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(63);
  PKG2D_push_null_anim();
  const float big = 3e9f, inf = std::numeric_limits<float>::infinity();
  const float segs[] = {-big, -big, big, big, -10, 249.9f, 400, 249.9f, 0, 0, inf, 5, 299, 0, 299, 300};
  // The count is in points: eight of them make four separate segments here, while the polyline
  // call joins them into seven.
  PKG2D_draw_aalines(8, segs);
  PKG2D_draw_aalines2(8, segs);
  PKG2D_draw_aapolyline(8, segs);
  EXPECT_EQ(At(50, 50), 63);  // the diagonal, cut to the limits
}

// The last point repeats the first, so n points make n - 1 steps: five points are 90 degrees
// apart.
TEST_F(Pkg2dDraw, CircleOfFivePointsClosesOnItsStart) {
  float out[10];
  PKG2D_circle(5, out, 10);
  const float want[10] = {10, 0, 0, 10, -10, 0, 0, -10, 10, 0};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], want[i], 1e-5) << i;
  float one[2] = {-1, -1};
  // A single point has no step at all, so the n - 1 = 0 of the step size must not be divided by.
  PKG2D_circle(1, one, 4);  // one point: the start
  EXPECT_FLOAT_EQ(one[0], 4);
  EXPECT_FLOAT_EQ(one[1], 0);
  float none[2] = {-1, -1};
  PKG2D_circle(0, none, 4);
  PKG2D_arc(-3, none, 4, 0, 90);
  // With a count of 0 the control points are not needed, so null is accepted there.
  PKG2D_bezier(0, none, nullptr);
  EXPECT_FLOAT_EQ(none[0], -1);
}

TEST_F(Pkg2dDraw, ArcAndBezierStepEvenly) {
  float arc[6];
  // Three points over 90 degrees stand at 0, 45 and 90. The middle one is (2 cos 45, 2 sin 45), so
  // its x is the square root of 2.
  PKG2D_arc(3, arc, 2, 0, 90);
  EXPECT_NEAR(arc[2], std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(arc[5], 2, 1e-5);
  const float ctrl[8] = {0, 0, 0, 4, 4, 4, 4, 0};
  float bz[6];
  // Parameters 0, 1/2 and 1. At the middle the control points weigh 1, 3, 3 and 1 eighths; the
  // ends are the first and last control points themselves.
  PKG2D_bezier(3, bz, ctrl);
  EXPECT_FLOAT_EQ(bz[0], 0);
  EXPECT_FLOAT_EQ(bz[2], 2);  // (0 + 3 * 0 + 3 * 4 + 4) / 8
  EXPECT_FLOAT_EQ(bz[3], 3);  // (0 + 3 * 4 + 3 * 4 + 0) / 8
  EXPECT_FLOAT_EQ(bz[4], 4);
  EXPECT_FLOAT_EQ(bz[5], 0);
}

TEST_F(Pkg2dDraw, BitmapTextReadsAReadOnlyText) {
  // The literal is split because A and B are hex digits: written as one piece they would be read
  // as part of the escape.
  static const char kText[] = "\x01" "AB";  // lives in read-only storage
  const float pos[2] = {10, 10}, adv[2] = {8, 0}, size[2] = {8, 16};
  PKG2D_bitmap_text(3, 0, pos, adv, size, kText);
  // Here the control byte is the last one, with only the terminator behind it, so the reader must
  // not step past the end for its argument.
  PKG2D_bitmap_text(3, 0, pos, adv, size, "\x01");
  EXPECT_STREQ(kText, "\x01" "AB");
}

// Between begin and end the sprite's own pixels are the target, and the terminal's limits describe
// the sprite. Ending it brings back those of plane 1.
TEST_F(Pkg2dDraw, SpriteRedirectsTheTargetAndIsCopiedBack) {
  PKG2D_set_fill_color(5);
  Pkg2dSprite s{10, 5, 0, nullptr};
  PKG2D_begin_sprite(&s);
  ASSERT_NE(s.pPixels, nullptr);
  // Rows are padded to a multiple of 4, so width 10 takes 12 bytes and the five rows take 60. The
  // fill covers the padding too, up to byte 59.
  EXPECT_EQ(s.lRowLength, 12);
  EXPECT_EQ(s.pPixels[0], Ix(5));
  EXPECT_EQ(s.pPixels[59], Ix(5));
  EXPECT_EQ(t->lDevMaxY, 5);
  // The right limit comes from the padded row length, 12 - 2 = 10, and the bottom from the height,
  // 5 - 1 = 4. The same sums give 298 and 249 for the plane.
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{0, 1, 10, 4}));
  PKG2D_end_sprite(&s);
  EXPECT_EQ(t->lDevMaxY, 249);
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{0, 1, 298, 249}));
  // Rows 0 .. 2, columns 0 .. 3 of the sprite to device (100, 100): user y
  // counts up from the sprite's bottom row.
  const float s1[2] = {0, 5}, s2[2] = {4, 2}, d[2] = {100, 149};
  // Row = 5 - y inside the sprite, so y from 5 to 2 selects rows 0 to 2. The target y of 149 is
  // device row 249 - 149 = 100.
  PKG2D_draw_sprite(s1, s2, d, &s);
  EXPECT_EQ(At(100, 100), Ix(5));
  EXPECT_EQ(At(103, 102), Ix(5));
  EXPECT_EQ(At(104, 100), bg);
  EXPECT_EQ(At(100, 103), bg);
  // A source far beyond the sprite is cut to it.
  const float f1[2] = {-500, 900}, f2[2] = {5000, -900}, fd[2] = {-20, 1000};
  PKG2D_draw_sprite(f1, f2, fd, &s);
  PKG2D_free_sprite(&s);
  EXPECT_EQ(s.pPixels, nullptr);
  PKG2D_draw_sprite(s1, s2, d, &s);  // no pixels: nothing
}

// Zero and negative sizes, a width that overflows when padded and a product beyond 32 bits all end
// in the same way: no pixels, no sprite being drawn, and plane 1 still the target.
TEST_F(Pkg2dDraw, SpriteSizesThatCannotBeMadeFailAsAllocations) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {std::numeric_limits<int32_t>::max(), 2},
                      {70000, 70000}}) {
    Pkg2dSprite s{w, h, 0, nullptr};
    PKG2D_begin_sprite(&s);
    EXPECT_EQ(s.pPixels, nullptr) << w << "x" << h;
    EXPECT_EQ(gt::Pkg().sprite, nullptr);
    EXPECT_EQ(t->lDevMaxY, 249);
  }
}

// Freeing must also end the redirection, or the next line would be written into released memory.
TEST_F(Pkg2dDraw, FreeingTheSpriteBeingDrawnEndsIt) {
  Pkg2dSprite s{8, 8, 0, nullptr};
  PKG2D_begin_sprite(&s);
  ASSERT_NE(s.pPixels, nullptr);
  PKG2D_free_sprite(&s);
  EXPECT_EQ(gt::Pkg().sprite, nullptr);
  EXPECT_EQ(t->lDevMaxY, 249);
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(63);
  PKG2D_push_null_anim();
  const float seg[4] = {1, 2, 6, 2};
  PKG2D_draw_aalines(2, seg);  // into plane 1 again, not the freed pixels
  EXPECT_EQ(At(3, 2), 63);
}

// The outline is a cell of 60 x 120 units standing on y = 0: rows 249 and 129 are its bottom and
// top, and row 189 cuts its sides half way up. The second letter starts at the advance, x = 100.
TEST_F(Pkg2dDraw, LowerCaseLettersDrawTheCellOutline) {
  PKG2D_set_draw_color(3);
  const float advance[2] = {100, 0};
  PKG2D_text(advance, "ab");  // one cell unit is one pixel; row 249 is y = 0
  for (int x0 : {0, 100}) {
    EXPECT_EQ(At(x0 + 30, 249), Ix(3)) << x0;
    EXPECT_EQ(At(x0 + 30, 129), Ix(3)) << x0;
    EXPECT_EQ(At(x0, 189), Ix(3)) << x0;
    EXPECT_EQ(At(x0 + 60, 189), Ix(3)) << x0;
    EXPECT_EQ(At(x0 + 30, 189), bg) << x0;
  }
  EXPECT_EQ(At(80, 249), bg);
  // PKG2D_text pushes a transform for its letters, and the caller must get the stack back at the
  // level it had.
  EXPECT_EQ(gt::Pkg().top, 0);  // every push popped
}

TEST_F(Pkg2dDraw, StrokeGlyphsFollowTheirPolylines) {
  PKG2D_set_draw_color(3);
  const float advance[2] = {100, 0};
  PKG2D_text(advance, ". 1");
  // "." is the closed square (20, 0) (20, 15) (35, 15) (35, 0).
  EXPECT_EQ(At(20, 249), Ix(3));
  EXPECT_EQ(At(35, 234), Ix(3));
  // The square is drawn as strokes, so its inside stays empty.
  EXPECT_EQ(At(27, 241), bg);
  EXPECT_EQ(At(0, 249), bg);
  // The space takes the cell at 100 and leaves it blank, but still advances. The 1 then starts at
  // 200 and its stem at x = 30 gives the only pixel, index 130 of this row.
  EXPECT_EQ(Row(189, 100, 300), std::string(200, '.').replace(130, 1, "#"));  // the space: nothing
}

TEST_F(Pkg2dDraw, TextOnAFullStackKeepsTheCallersTransforms) {
  PKG2D_set_draw_color(3);
  const float none[2] = {0, 0}, shift[2] = {100, 100};
  // Shifts by zero fill the stack without moving anything, so only the last push, by (100, 100),
  // can be seen in the result.
  for (int i = 0; i < 30; ++i) PKG2D_translate(none);
  PKG2D_translate(shift);
  ASSERT_EQ(gt::Pkg().top, 31);  // the stack is full
  const float advance[2] = {70, 0};
  // No level is free for the letters, so the text has to move on without a push and may not pop
  // what it did not push.
  PKG2D_text(advance, "..");
  // Both squares under the caller's shift: (120..135, 149..134), (190..205, 149..134).
  for (int x0 : {100, 170}) {
    EXPECT_EQ(At(x0 + 20, 149), Ix(3)) << x0;
    EXPECT_EQ(At(x0 + 35, 134), Ix(3)) << x0;
  }
  // The second square would touch (70 + 20, 249) if the text had lost the caller's shift.
  EXPECT_EQ(At(90, 249), bg);  // nothing under the transform below the caller's
  EXPECT_EQ(gt::Pkg().top, 31);
  EXPECT_EQ(gt::Pkg().stack[31][12], 100.0f);
  // Base 249 less the shift of 100: the caller's matrix is unchanged, although the text advanced
  // by 70 for its second letter.
  EXPECT_EQ(gt::Pkg().stack[31][13], 149.0f);
}

TEST_F(Pkg2dDraw, AntiAliasedTextReadsItsControls) {
  PKG2D_set_draw_pattern(1);
  PKG2D_set_draw_color(3);
  const float advance[2] = {100, 0};
  // The escape after \x01 ends by itself because the dash is not a hex digit. 0x3F is 63 and is
  // consumed as a colour, not drawn as a letter.
  PKG2D_aatext(advance, "\x01\x3F-");  // colour 63, then a dash at y = 60
  // The colour set inside the text stays in force after the call.
  EXPECT_EQ(gt::Pkg().drawColour, 63);
  EXPECT_EQ(At(30, 189), 63);
  EXPECT_EQ(At(30, 190), bg);
}

// Every call with extreme and random values stays inside its buffers (the
// sanitizers watch) and leaves the stack within its bounds.
TEST_F(Pkg2dDraw, HostileValuesStayInBounds) {
  const float specials[] = {0, 1, -1, 0.5f, 1e9f, -1e9f, 3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 299.999f, 249.5f};
  // A fixed seed makes every run repeat the same calls, so a failure can be reproduced. The
  // arithmetic is unsigned, where wrapping round is well defined.
  uint32_t seed = 777;
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  // Two values in three are ordinary, from -200 to 499, so that many shapes do cross the 300 x 250
  // plane; the others come from the twelve special ones.
  auto val = [&] { return rnd() % 3 ? static_cast<float>(static_cast<int>(rnd() % 700) - 200) : specials[rnd() % 12]; };
  std::vector<float> xy(64);
  Pkg2dSprite sprite{static_cast<int32_t>(rnd() % 40), static_cast<int32_t>(rnd() % 40), 0, nullptr};
  for (int n = 0; n < 1500; ++n) {
    for (float& v : xy) v = val();
    // From -1 to 31 points, at most 62 floats, so a valid count does not read past the 64 in xy.
    int32_t count = static_cast<int32_t>(rnd() % 33) - 1;
    switch (rnd() % 16) {
      case 0: PKG2D_draw_polyline(count, xy.data()); break;
      case 1: PKG2D_fill_polygon(count, xy.data()); break;
      case 2: PKG2D_draw_aalines(count, xy.data()); break;
      case 3: PKG2D_draw_aapolyline2(count, xy.data()); break;
      case 4: PKG2D_set_draw_pattern(static_cast<int32_t>(rnd() % 8) - 1); break;
      case 5: PKG2D_set_draw_color(static_cast<int32_t>(rnd() % 300) - 20); break;
      case 6: PKG2D_fill_circle(xy.data(), val()); break;
      case 7: PKG2D_set_clip_rect(xy.data(), xy.data() + 2); break;
      case 8: PKG2D_push_anim4(xy.data()); break;
      case 9: PKG2D_pop_transform(); break;
      case 10: PKG2D_proj_oeil(xy.data(), static_cast<int32_t>(rnd() % 2)); break;
      case 11: PKG2D_aatext(xy.data(), "A1.\x01\x13" "B\x02\x10\x19"); break;
      case 12:
        // Once a begin has succeeded, later turns here call end, even for a sprite that has
        // already ended; that must be harmless too. A random size of 0 leaves the pixels null and
        // begin is tried again.
        if (!sprite.pPixels) PKG2D_begin_sprite(&sprite);
        else PKG2D_end_sprite(&sprite);
        break;
      case 13: PKG2D_draw_sprite(xy.data(), xy.data() + 2, xy.data() + 4, &sprite); break;
      case 14: PKG2D_rotate(xy.data(), val()); break;
      case 15: PKG2D_fill_rect(xy.data(), xy.data() + 2); break;
    }
    ASSERT_GE(gt::Pkg().top, 0);
    ASSERT_LE(gt::Pkg().top, 31);
  }
  // The loop may stop while the sprite is still the target; freeing it also ends that.
  PKG2D_free_sprite(&sprite);
}

}  // namespace
}  // namespace gtt
