// Planes, buffers and refresh: direct drawing, composition, plane modes,
// swapping, hiding and the invalidated area of each view.
#include "fixture.h"

namespace gtt {
namespace {

using gt::Rect;
using gt::tools::Ascii;
using gt::tools::Front;

class Planes : public GtTest {
 protected:
  // A filled box (963 background box, no text) in logical colour c.
  void Box(TerminalRecord* t, int16_t x, int16_t y, int16_t w, int16_t h, int16_t c) {
    tovrun::Prim p(963, 1);
    p.I16(1, 4).I16(2, 0).I16(4, h, 0).I16(5, c).I16(7, w).I16(10, x, 0).I16(10, y, 1);
    Exec(p, t);
  }
  Rect LastInvalidate() {
    auto v = Front().Calls("invalidate");
    if (v.empty()) return {};
    return {v.back().a, v.back().b, v.back().c, v.back().d};
  }
};

TEST_F(Planes, OnePlaneWithOneSubplaneDrawsIntoWhatItShows) {
  Start("[BOARD01]\nplanes=1\nvirtdx=10\nvirtdy=6\nphysdx=10\nphysdy=6\n");
  TerminalRecord* t = Open(1);
  Box(t, 2, 3, 3, 2, 5);  // rows 1..3, columns 2..5
  EXPECT_TRUE(Win(t)->direct);
  EXPECT_EQ(t->pfnReadPixel(t, 2, 6 - 1 - 1), 5);  // row 1 from the top
  EXPECT_EQ(t->pfnReadPixel(t, 6, 2), 0);
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  EXPECT_EQ(LastInvalidate(), (Rect{2, 1, 5, 3}));
  EXPECT_EQ(t->pfnReadPixel(t, -10000, 3), 0);
  EXPECT_EQ(t->pfnReadPixel(t, 10, 0), 0);
  EXPECT_EQ(t->pfnReadPixel(t, 0, -1), 0);
}

TEST_F(Planes, BackgroundColourOfPlaneTwoShowsPlaneOne) {
  Start("[BOARD01]\nplanes=2\nvirtdx=8\nvirtdy=4\nphysdx=8\nphysdy=4\n");
  TerminalRecord* t = Open(1);
  t->pfnSelectPlane(t, 1, 1);
  Box(t, 0, 3, 7, 3, 5);  // plane 1 all colour 5
  t->pfnSelectPlane(t, 2, 1);
  Box(t, 2, 2, 3, 1, 7);  // plane 2: colour 7 in rows 1..2, columns 2..5
  Box(t, 4, 2, 1, 1, 0);  // and colour 0 over columns 4..5: transparent
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  EXPECT_EQ(Ascii(t, 0, 0, 8, 4), "55555555\n55775555\n55775555\n55555555\n");
  EXPECT_EQ(LastInvalidate(), (Rect{0, 0, 7, 3}));
}

TEST_F(Planes, PlaneModesClearAndSelect) {
  Start("[BOARD01]\nplanes=1\nsubplanes_01=2\nvirtdx=8\nvirtdy=4\n");
  TerminalRecord* t = Open(1);
  t->pfnSelectPlane(t, 1, 1);
  Box(t, 0, 3, 7, 3, 5);
  t->pfnSelectPlane(t, 1, 2);
  Box(t, 0, 3, 7, 3, 6);
  // Mode 3: clears subplane 1 and selects it.
  t->pfnSetPlaneModes(t, 3, 5, 5, 5, 5);
  int32_t plane, sub;
  gt::tools::DrawTarget(t, &plane, &sub);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(Ascii(t, 0, 0, 8, 4, 1, 0), "........\n........\n........\n........\n");
  EXPECT_EQ(Ascii(t, 0, 0, 8, 1, 1, 1), "66666666\n");
  EXPECT_EQ(Buf(t, 1, 0)->show, (Rect{0, 0, 7, 3}));
  // Mode -4: clears the subplane not displayed (2; subplane 1 is shown).
  t->pfnSetPlaneModes(t, -4, 5, 5, 5, 5);
  gt::tools::DrawTarget(t, &plane, &sub);
  EXPECT_EQ(sub, 1);
  EXPECT_EQ(Ascii(t, 0, 0, 8, 1, 1, 1), "........\n");
  // Mode 0 sets the swap flag; 5 leaves a plane as it is.
  t->pfnSetPlaneModes(t, 0, 5, 5, 5, 5);
  EXPECT_EQ(t->aPlane[1].sSwap, 1);
  t->pfnSetPlaneModes(t, 5, 5, 5, 5, 5);
  EXPECT_EQ(t->aPlane[1].sSwap, 1);
}

TEST_F(Planes, EndImageShowsTheNewBufferAndErasesOnlyWhatWasDrawn) {
  Start("[BOARD01]\nplanes=1\nsubplanes_01=2\nvirtdx=12\nvirtdy=6\n");
  TerminalRecord* t = Open(1);
  t->pfnSetPlaneModes(t, 6, 5, 5, 5, 5);  // swap at the end of each image
  t->pfnSelectPlane(t, 1, 1);
  Box(t, 1, 2, 2, 1, 5);  // frame 1 in subplane 1: rows 1..2, columns 1..3
  gt::tools::Poke(t, 1, 0, 11, 5, gt::tools::ColourIndex(t, 9));  // a pixel nobody drew
  t->pfnEndImage(t);
  EXPECT_EQ(t->aPlane[1].sDisplay, 1);
  EXPECT_EQ(t->aPlane[1].sDrawSub, 2);
  EXPECT_EQ(t->pfnReadPixel(t, 1, 4), 5);
  int32_t plane, sub;
  gt::tools::DrawTarget(t, &plane, &sub);
  EXPECT_EQ(sub, 1);
  Box(t, 6, 4, 1, 0, 7);  // frame 2 in subplane 2: row 4, columns 6..7
  t->pfnEndImage(t);
  EXPECT_EQ(t->aPlane[1].sDisplay, 2);
  EXPECT_EQ(t->pfnReadPixel(t, 6, 1), 7);
  EXPECT_EQ(t->pfnReadPixel(t, 1, 4), 0);
  // Subplane 1 lost frame 1 (and one pixel around it), nothing else.
  EXPECT_EQ(Ascii(t, 0, 0, 12, 6, 1, 0), "............\n............\n............\n"
                                          "............\n............\n...........9\n");
  EXPECT_EQ(Ascii(t, 0, 4, 12, 1, 1, 1), "......77....\n");
}

TEST_F(Planes, HidingPlaneOneFillsItsAreaWithTheBackground) {
  Start("[BOARD01]\nplanes=2\nvirtdx=8\nvirtdy=4\n");
  TerminalRecord* t = Open(1);
  t->pfnSelectPlane(t, 1, 1);
  Box(t, 1, 2, 2, 1, 5);
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  EXPECT_EQ(t->pfnReadPixel(t, 1, 2), 5);
  t->pfnRefreshBoard(t, 0, -1, -1, -1, -1);
  EXPECT_EQ(t->aPlane[1].sDisplay, -1);
  EXPECT_EQ(t->pfnReadPixel(t, 1, 2), 0);
  EXPECT_EQ(Ascii(t, 0, 1, 4, 1, 1, 0), ".555\n");  // the plane keeps its drawing
  t->pfnRefreshBoard(t, 1, -1, -1, -1, -1);
  EXPECT_EQ(t->pfnReadPixel(t, 1, 2), 5);
}

TEST_F(Planes, StretchedRefreshInvalidatesTheScaledAreaGrownByOnePixel) {
  Start("[BOARD01]\nplanes=1\nwindowing=2\nvirtdx=200\nvirtdy=200\nphysdx=200\nphysdy=200\n"
        "[BOARD02]\nplanes=1\nwindowing=2\nvirtdx=200\nvirtdy=200\n");
  TerminalRecord* t = Open(1);
  gt::tools::SetClientSize(t, 400, 400);
  Box(t, 100, 109, 9, 9, 5);  // (100, 100) to (109, 109)
  Front().calls.clear();
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  EXPECT_EQ(LastInvalidate(), (Rect{99 * 399 / 200, 99 * 399 / 200, 110 * 399 / 200, 110 * 399 / 200}));
  // Without a view size nothing can be placed and nothing is invalidated.
  TerminalRecord* z = Open(2);
  Box(z, 10, 19, 9, 9, 5);
  Front().calls.clear();
  EXPECT_EQ(z->pfnRefreshBoard(z, -1, -1, -1, -1, -1), 0);
  EXPECT_TRUE(Front().Calls("invalidate").empty());
}

TEST_F(Planes, EffaceRefreshesAfterPlaneModes) {
  Start("[BOARD01]\nplanes=1\nvirtdx=8\nvirtdy=4\nphysdx=8\nphysdy=4\nefface=1\n"
        "[BOARD02]\nplanes=1\nvirtdx=8\nvirtdy=4\nphysdx=8\nphysdy=4\n");
  TerminalRecord* a = Open(1);
  TerminalRecord* b = Open(2);
  for (TerminalRecord* t : {a, b}) {
    Box(t, 1, 2, 2, 1, 5);
    Front().calls.clear();
    t->pfnSetPlaneModes(t, 3, 5, 5, 5, 5);  // clears subplane 1
    EXPECT_EQ(Front().Calls("invalidate").size(), t == a ? 1u : 0u);
    if (t == a) {
      EXPECT_EQ(LastInvalidate(), (Rect{1, 1, 3, 2}));
    }
  }
}

TEST_F(Planes, RotatedRefreshTurnsTheChangedArea) {
  Start("[BOARD01]\nplanes=1\nrotate=1\nvirtdx=8\nvirtdy=6\nphysdx=8\nphysdy=6\n");
  TerminalRecord* t = Open(1);  // buffers 6 wide, 8 high; rotated buffer 8 x 6
  Box(t, 1, 2, 1, 0, 5);        // row 2, columns 1..2
  t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  auto rot = gt::tools::Buffer(t, -2);
  ASSERT_EQ(rot.w, 8);
  uint8_t ink = gt::tools::ColourIndex(t, 5);
  // (x, y) goes to row x, column 8 - 1 - y.
  EXPECT_EQ(rot.At(5, 1), ink);
  EXPECT_EQ(rot.At(5, 2), ink);
  EXPECT_EQ(rot.At(4, 1), gt::tools::ColourIndex(t, 0));
  // The view of a rotated window starts at userdy - physy - physdy = 0.
  EXPECT_EQ(LastInvalidate(), (Rect{5, 1, 5, 2}));
}

}  // namespace
}  // namespace gtt
