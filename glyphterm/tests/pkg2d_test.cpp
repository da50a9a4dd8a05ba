// The 2D package's binding, transform stack, perspective and clip
// rectangle, against hand-worked device points.
#include "pkg2d.h"

#include <cmath>
#include <limits>

#include "fixture.h"

namespace gtt {
namespace {

// Equal virtual and physical sizes keep one user unit to one pixel, and the device row is 479 - y.
const char* kView = "[BOARD01]\nplanes=1\nvirtdx=640\nvirtdy=480\nphysdx=640\nphysdy=480\n";

// Fixture for the matrix side of the package. It does not bind by itself, because some tests need
// the unbound state; the others call Bind first.
class Pkg2dTest : public GtTest {
 protected:
  // The index of a terminal in TovRun's table.
  int32_t IndexOf(TerminalRecord* t) {
    auto** table = static_cast<TerminalRecord**>(Ov00GetPointers(100));
    for (int32_t i = 0; i < tovrun::kTerminals; ++i)
      if (table[i] == t) return i;
    // A terminal not in the table gives -1, which PKG2D_init answers with null, so the check in
    // Bind then fails.
    return -1;
  }
  TerminalRecord* Bind(const char* profile = kView) {
    Start(profile);
    TerminalRecord* t = Open(1);
    // EXPECT and not ASSERT: the fatal form returns without a value, which a function returning a
    // pointer cannot do.
    EXPECT_NE(PKG2D_init(IndexOf(t)), nullptr);
    return t;
  }
  // Device point of a user point through the package.
  std::pair<int32_t, int32_t> At(float x, float y) {
    const float xy[2] = {x, y};
    // The results go into the package's shared point buffer, so they must be read before the next
    // call that transforms points.
    EXPECT_EQ(PKG2D_transform(1, xy), 1);
    return {gt::Pkg().points[0][0], gt::Pkg().points[0][1]};
  }
  using P = std::pair<int32_t, int32_t>;
};

// Without a target the base matrix still turns y over, with 499 as its largest row: 499 - 20 =
// 479.
TEST_F(Pkg2dTest, UnboundBaseCountsFromRow499) {
  PKG2D_init(-1);
  PKG2D_init_transform();
  EXPECT_EQ(gt::Pkg().stack[0][13], 499.0f);
  EXPECT_EQ(At(10, 20), P(10, 479));
}

TEST_F(Pkg2dTest, InitBindsPlaneOneOfTheTerminal) {
  Start(kView);
  TerminalRecord* t = Open(1);
  Pkg2dTarget* target = PKG2D_init(IndexOf(t));
  ASSERT_NE(target, nullptr);
  gt::Raster* r = Buf(t, 1, 0);
  // The target points at the raster's own pixels and not at a copy, so what is written through it
  // appears on plane 1.
  EXPECT_EQ(target->pPixels, r->px.data());
  EXPECT_EQ(target->lRowLength, r->stride);
  EXPECT_EQ(target->lHeight, 480);
  EXPECT_EQ(At(0, 0), P(0, 479));
  // The limits of anti-aliased drawing lie inside the 640 x 480 target: it starts at row 1 and
  // ends at column 638, leaving room for the second pixel of each pair.
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{0, 1, 638, 479}));
}

// A failed bind also drops the earlier one. Otherwise the calls after it would go on changing a
// terminal that the caller believes it has left.
TEST_F(Pkg2dTest, NothingToDrawOnAnswersNullAndLaterCallsDoNothing) {
  Start(std::string(kView) + "[BOARD02]\nvirtdx=40\nvirtdy=30\n");
  TerminalRecord* bare = Open(2);  // no plane 1
  TerminalRecord* good = Open(1);
  int32_t empty = -1;
  auto** table = static_cast<TerminalRecord**>(Ov00GetPointers(100));
  // Looks for a table position without a terminal, an index that is in range and still has nothing
  // to bind.
  for (int32_t i = 0; i < tovrun::kTerminals && empty < 0; ++i)
    if (!table[i]) empty = i;
  for (int32_t index : {-1, int32_t{tovrun::kTerminals}, empty, IndexOf(bare)}) {
    // Bound afresh in each round, so that every bad index has an earlier binding to clear.
    ASSERT_NE(PKG2D_init(IndexOf(good)), nullptr);
    EXPECT_EQ(PKG2D_init(index), nullptr) << index;
    const float a[2] = {10, 10}, b[2] = {20, 20};
    PKG2D_set_clip_rect(a, b);
    PKG2D_InitModif(1, 5, 5, 1);
    EXPECT_EQ(PKG2D_FinImage(), 0);
    // The clip rectangle and the modified area were both sent after the failed bind; neither may
    // reach the good terminal.
    EXPECT_EQ(good->sZoneCount, 0) << index;  // the earlier binding is gone
    EXPECT_FALSE(Buf(good, 1, 0)->showValid) << index;
  }
}

TEST_F(Pkg2dTest, TransformsPushTheirMatrices) {
  Bind();  // device maximum y 479
  const float origin[2] = {0, 0}, c10[2] = {10, 10}, c10x[2] = {10, 0}, d[2] = {5, -3};
  // Rows of three, with the shift in the last row: (1, 1) goes to (2 + 1, 3 + 1) = (3, 4), then to
  // row 475. The 0 in the last place has no effect.
  const float affine[9] = {2, 0, 0, 0, 3, 0, 1, 1, 0};
  const float anim[9] = {1, 0, 0, 0, 1, 0, 7, 8, 1};
  struct Step {
    const char* name;
    void (*push)();
    float x, y;
    int32_t dx, dy;
  };
  // A lambda converts to a plain function pointer only if it captures nothing, so the arrays are
  // reached through static pointers.
  static const float* s_origin = origin;
  static const float* s_c10 = c10;
  static const float* s_c10x = c10x;
  static const float* s_d = d;
  static const float* s_affine = affine;
  static const float* s_anim = anim;
  // The user point is transformed first and then turned over by the base. Rotating (1, 0) by 90
  // gives (0, 1), row 478; doubling about (10, 10) takes (11, 10) to (12, 10), row 469. The anim
  // matrices replace the base, so their result is already a device point.
  const Step steps[] = {
      {"rotate 90 about the origin", [] { PKG2D_rotate(s_origin, 90); }, 1, 0, 0, 478},
      {"rotate 180 about (10, 0)", [] { PKG2D_rotate(s_c10x, 180); }, 11, 0, 9, 479},
      {"scale 2 about (10, 10)", [] { PKG2D_scale(s_c10, 2, 2); }, 11, 10, 12, 469},
      {"translate (5, -3)", [] { PKG2D_translate(s_d); }, 0, 0, 5, 482},
      {"2D affine", [] { PKG2D_push_transform(s_affine); }, 1, 1, 3, 475},
      {"anim as given, not multiplied", [] { PKG2D_push_anim(s_anim); }, 1, 1, 8, 9},
      {"null anim: device coordinates", [] { PKG2D_push_null_anim(); }, 3, 4, 3, 4},
      {"anim of null: the base", [] { PKG2D_push_anim(nullptr); }, 3, 4, 3, 475},
      {"anim4 of null: the base", [] { PKG2D_push_anim4(nullptr); }, 3, 4, 3, 475},
      {"rotate_y 90 about x = 10", [] { PKG2D_rotate_y(s_c10, 90); }, 30, 0, 10, 479},
      {"rotate_x 90 about y = 10", [] { PKG2D_rotate_x(s_c10, 90); }, 0, 30, 0, 469},
  };
  for (const Step& s : steps) {
    // Back to the base alone, so each step is judged by itself and the level after it must be 1.
    PKG2D_init_transform();
    s.push();
    EXPECT_EQ(gt::Pkg().top, 1) << s.name;
    EXPECT_EQ(At(s.x, s.y), P(s.dx, s.dy)) << s.name;
  }
}

TEST_F(Pkg2dTest, PushesMultiplyOntoTheTop) {
  Bind();
  const float v[2] = {5, 0}, c[2] = {0, 0};
  PKG2D_translate(v);
  PKG2D_scale(c, 2, 2);  // applies first: (1, 1) -> (2, 2) -> (7, 2)
  EXPECT_EQ(At(1, 1), P(7, 477));
  EXPECT_EQ(PKG2D_pop_transform(), 1);
  // Popping the scale leaves the shift: (1, 1) goes to (6, 1), which is row 478.
  EXPECT_EQ(At(1, 1), P(6, 478));
}

TEST_F(Pkg2dTest, FourByFourPushIgnoresTheLastColumnOfItsMatrix) {
  Bind();  // base: y = 479 - y
  // A translation by (5, 0) whose last column holds (3, 3, 3, 2): taken as
  // (0, 0, 0, 1), (1, 1) goes to (6, 1), then to device row 478.
  const float m[16] = {1, 0, 0, 3, 0, 1, 0, 3, 0, 0, 1, 3, 5, 0, 0, 2};
  PKG2D_push_transform4(m);
  EXPECT_EQ(At(1, 1), P(6, 478));
  // Matrices are stored row by row, so indexes 3 and 15 lie in the last column and 12 and 13 hold
  // the shift in x and y.
  const float* top = gt::Pkg().stack[1];
  EXPECT_EQ(top[3], 0.0f);
  EXPECT_EQ(top[15], 1.0f);
}

// The base and 31 pushes make 32 levels. Further pushes of each kind are dropped and leave the top
// matrix as it is.
TEST_F(Pkg2dTest, StackHoldsThirtyOnePushesAndIgnoresMore) {
  Bind();
  const float one[2] = {1, 0};
  for (int i = 0; i < 31; ++i) PKG2D_translate(one);
  EXPECT_EQ(gt::Pkg().top, 31);
  EXPECT_EQ(At(0, 0), P(31, 479));
  const float r9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float m16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float c[2] = {0, 0};
  PKG2D_translate(one);
  PKG2D_push_transform(r9);
  PKG2D_push_transform4(m16);
  PKG2D_push_anim(r9);
  PKG2D_push_anim4(m16);
  PKG2D_push_null_anim();
  PKG2D_rotate(c, 90);
  PKG2D_scale(c, 3, 3);
  EXPECT_EQ(gt::Pkg().top, 31);
  EXPECT_EQ(At(0, 0), P(31, 479));
  // The dropped pushes left no level behind, so 31 pops reach the base. A caller that popped once
  // for every push it tried would take away matrices from before them.
  for (int i = 0; i < 31; ++i) PKG2D_pop_transform();
  EXPECT_EQ(PKG2D_pop_transform(), 0);  // at the base already
  EXPECT_EQ(At(0, 0), P(0, 479));
}

// The answer is the number of points really transformed: longer lists are cut at 2000, and a null
// list or a count below 1 gives 0.
TEST_F(Pkg2dTest, PointBufferHoldsTwoThousandPoints) {
  Bind();
  std::vector<float> xy(2 * 2500, 1.0f);
  EXPECT_EQ(PKG2D_transform(2500, xy.data()), 2000);
  EXPECT_EQ(PKG2D_transform(0, xy.data()), 0);
  EXPECT_EQ(PKG2D_transform(-3, xy.data()), 0);
  EXPECT_EQ(PKG2D_transform(5, nullptr), 0);
}

// Halves go away from zero on both sides, values beyond int32 stop at its limits, and a value that
// is not a number becomes 0.
TEST_F(Pkg2dTest, RoundingIsHalfAwayFromZeroAndStaysInRange) {
  Bind();
  PKG2D_push_null_anim();
  EXPECT_EQ(At(2.5f, -2.5f), P(3, -3));
  EXPECT_EQ(At(-2.5f, 2.5f), P(-3, 3));
  EXPECT_EQ(At(2.4999f, -0.5f), P(2, -1));
  EXPECT_EQ(At(3e9f, -3e9f), P(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(At(std::numeric_limits<float>::infinity(), 0).first, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(At(std::nanf(""), 0), P(0, 0));
}

// Distances from the eye grow by 870 / (870 - depth), so a depth of 435 doubles them: x = 110 is
// 10 from the eye at 100 and lands at 120.
TEST_F(Pkg2dTest, DepthOf435DoublesAboutTheEye) {
  Bind();  // base m[13] = 479
  const float eye[2] = {100, 180};  // device eye (100, 299)
  // Called while the base is on top, so the eye's y of 180 becomes device row 299.
  PKG2D_proj_oeil(eye, 1);
  const float depth[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 435, 1};
  PKG2D_push_anim4(depth);
  EXPECT_EQ(At(110, 299), P(120, 299));
  EXPECT_EQ(At(100, 309), P(100, 319));
  float xy[2] = {110.25f, 299};
  // Works in place and without rounding: 100 + 2 * 10.25 = 120.5.
  EXPECT_EQ(PKG2D_proj(1, xy), 0);
  EXPECT_FLOAT_EQ(xy[0], 120.5f);
  float src[2] = {110.25f, 300}, dst[2];
  PKG2D_proj_mark(src, dst);  // without the perspective
  EXPECT_FLOAT_EQ(dst[0], 110.25f);
  EXPECT_FLOAT_EQ(dst[1], 300.0f);
  PKG2D_proj_oeil(eye, 0);
  EXPECT_EQ(At(110, 299), P(110, 299));
  // A point at the eye's depth lands far away, never on an undefined int.
  const float atEye[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 870, 1};
  PKG2D_proj_oeil(eye, 1);
  PKG2D_push_anim4(atEye);
  EXPECT_EQ(At(110, 299).first, std::numeric_limits<int32_t>::max());
}

TEST_F(Pkg2dTest, ClipRectangleSetsOneZoneAndResetsBeyond1500) {
  TerminalRecord* t = Bind();
  gt::Raster* target = Buf(t, 1, 0);
  PKG2D_push_null_anim();
  const float a[2] = {10, 20}, b[2] = {100, 200};
  PKG2D_set_clip_rect(a, b);
  EXPECT_EQ(t->sZoneCount, 1);
  EXPECT_EQ(t->aZone[0].sInUse, 1);
  EXPECT_EQ(t->aZone[0].lLeft, 10);
  EXPECT_EQ(t->aZone[0].lBottom, 200);
  EXPECT_EQ(t->alClip[2], 100);
  // One pixel is taken off at the top and at the right, 20 + 1 and 100 - 1; left and bottom stay.
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{10, 21, 99, 200}));
  EXPECT_TRUE(target->clipOn);
  EXPECT_FALSE(target->Allowed(9, 50));
  EXPECT_TRUE(target->Allowed(10, 50));

  // Rounded, this would be 1500 and would reset the clip. The zone that remains shows that the
  // limit is tested on the float itself.
  const float justBelow[2] = {1499.9998f, 0};
  PKG2D_set_clip_rect(justBelow, b);
  EXPECT_EQ(t->sZoneCount, 1);

  const float reset[2] = {1500, 0};
  PKG2D_set_clip_rect(reset, b);
  EXPECT_EQ(t->sZoneCount, 0);
  EXPECT_EQ(t->aZone[0].sInUse, 0);
  EXPECT_EQ(t->alClip[0], 0);
  // After a reset the clip is the whole device again, down to row 479, and the raster's own clip
  // is off as well.
  EXPECT_EQ(t->alClip[3], 479);
  EXPECT_FALSE(target->clipOn);
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{0, 1, 638, 479}));
}

TEST_F(Pkg2dTest, AntiAliasingLimitsStayInsideTheTarget) {
  Bind();
  PKG2D_push_null_anim();
  const float a[2] = {-50, -50}, b[2] = {5000, 5000};
  PKG2D_set_clip_rect(a, b);
  // A rectangle larger than the target gives the same limits as no clip at all.
  EXPECT_EQ(gt::Pkg().aa, (gt::Rect{0, 1, 638, 479}));
  const float far[2] = {-3e9f, -3e9f};  // wholly off the buffer
  PKG2D_set_clip_rect(far, far);
  EXPECT_TRUE(gt::Pkg().aa.Empty());
}

TEST_F(Pkg2dTest, ModifiedRectangleIsMarkedWithAMargin) {
  TerminalRecord* t = Bind();
  PKG2D_InitModif(10, 20, 30, 5);
  gt::Raster* target = Buf(t, 1, 0);
  ASSERT_TRUE(target->showValid);
  // The arguments are x, x, y, y in either order: columns 10 to 20 and rows 5 to 30, widened by
  // one on each side.
  EXPECT_EQ(target->show, (gt::Rect{9, 4, 21, 31}));
  PKG2D_InitModif(std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max(), 0);
  // The new area is joined to the old one, so the right edge stays at 21, and the result is cut to
  // the plane. The margin must not overflow at the int32 limits.
  EXPECT_EQ(target->show, (gt::Rect{0, 0, 21, 479}));
}

// Needs no target. 300 is stored whole, not cut down to a byte.
TEST_F(Pkg2dTest, ColourSettersAnswerTheColour) {
  EXPECT_EQ(PKG2D_set_draw_color(63), 63);
  EXPECT_EQ(PKG2D_set_fill_color(300), 300);
  EXPECT_EQ(gt::Pkg().drawColour, 63);
  EXPECT_EQ(gt::Pkg().fillColour, 300);
}

}  // namespace
}  // namespace gtt

#include "px/loader.h"

namespace gtt {
namespace {

// Loads the built library and looks names up as a client would, so it depends on the export list
// and not on the code linked into the test.
TEST(Pkg2dLibrary, SharedObjectExportsThePackage) {
  void* h = px::LoadLibrary(std::string(PX_BINARY_DIR) + "/lib/GLYPHTERM.so");
  ASSERT_NE(h, nullptr);
  for (const char* name : {"PKG2D_init", "PKG2D_transform", "PKG2D_push_transform4", "PKG2D_proj_oeil",
                           "PKG2D_set_clip_rect", "PKG2D_pop_transform"})
    EXPECT_NE(px::GetProc(h, name), nullptr) << name;
  // A name outside the exported interface must not be found.
  EXPECT_EQ(px::GetProc(h, "PkgTransform"), nullptr);
  px::FreeLibrary(h);
}

}  // namespace
}  // namespace gtt
