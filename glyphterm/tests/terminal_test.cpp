// Terminal lifecycle: slots, profile sections and keys, rotation, shut-down.
#include "fixture.h"
#include "px/loader.h"

namespace gtt {
namespace {

using gt::tools::Front;

class Terminal : public GtTest {};

// The physical size equals the virtual size here. Device maxima are one less than the sizes, so
// this board would report 39 and 29.
const char* kSmall = "[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n";

TEST_F(Terminal, SixtyFirstOpenIsRefusedAndTheLowestFreedSlotIsReused) {
  Start(kSmall);
  std::vector<TerminalRecord*> open;
  // Slots are handed out from 0 upwards, so the sixtieth open gets slot 59 and the table is full.
  for (int i = 0; i < 60; ++i) open.push_back(Open(1));
  EXPECT_EQ(open[59]->sSlot, 59);
  TerminalRecord* extra = Open(1, 4402);
  EXPECT_EQ(extra->pWindow, nullptr);
  EXPECT_EQ(extra->pfnReadPixel, nullptr);  // not bound
  EXPECT_EQ(News(4401), 1);
  EXPECT_EQ(LastNews(4401), "Max number of windows is use \n");
  // Slot 7 is freed before slot 3, so getting 3 back shows that the lowest free slot wins, not the
  // one that was freed first.
  Close(open[7]);
  Close(open[3]);
  TerminalRecord* again = Open(1);
  EXPECT_EQ(again->sSlot, 3);
  EXPECT_NE(again->pWindow, nullptr);
}

TEST_F(Terminal, SectionNameCarriesTheWindowNumber) {
  // Window numbers are padded to two digits in section names. The unpadded [BOARD7] is a decoy: if
  // window 7 read it, the maximum x would be 0 instead of 70 - 1 = 69.
  Start("[BOARD07]\nvirtdx=70\nvirtdy=7\n[BOARD12]\nvirtdx=120\nvirtdy=12\n[BOARD7]\nvirtdx=1\n");
  struct {
    int16_t window;
    int32_t maxX, maxY;
  } cases[] = {{7, 69, 6}, {12, 119, 11}};
  for (const auto& c : cases) {
    TerminalRecord* t = Open(c.window);
    EXPECT_EQ(t->lDevMaxX, c.maxX) << c.window;
    EXPECT_EQ(t->lDevMaxY, c.maxY) << c.window;
  }
}

TEST_F(Terminal, PlaneAndSubplaneCountsAreCapped) {
  Start("[BOARD01]\nplanes=5\nsubplanes_01=3\nsubplanes_02=2\nvirtdx=20\nvirtdy=10\n");
  TerminalRecord* t = Open(1);
  gt::BoardWindow* w = Win(t);
  // Five planes are cut to 3, and the three subplanes asked for on plane 1 are cut to 2. Plane 3
  // has no key and gets the default of one subplane.
  EXPECT_EQ(w->planes, 3);
  EXPECT_EQ(w->sub[1], 2);
  EXPECT_EQ(w->sub[2], 2);
  EXPECT_EQ(w->sub[3], 1);
  EXPECT_EQ(w->buf[0].size(), 1u);  // composition buffer
  EXPECT_EQ(w->buf[1].size(), 2u);
}

TEST_F(Terminal, RotatedWindowKeepsDeviceMaximaAndTurnsItsBuffers) {
  Start("[BOARD01]\nrotate=1\nvirtdx=800\nvirtdy=600\nphysdx=800\nphysdy=600\nplanes=1\n");
  TerminalRecord* t = Open(1);
  EXPECT_EQ(t->lDevMaxX, 799);
  EXPECT_EQ(t->lDevMaxY, 599);
  EXPECT_EQ(t->lUserMaxX, 799);  // user size 0: the virtual size
  gt::BoardWindow* w = Win(t);
  // Only the window's own sizes are swapped. The record above keeps the profile's orientation, so
  // callers go on using 800 x 600 coordinates while the drawing buffers are 600 wide and 800 high.
  EXPECT_EQ(w->virtdx, 600);
  EXPECT_EQ(w->virtdy, 800);
  EXPECT_EQ(w->physdx, 600);
  EXPECT_EQ(w->physdy, 800);
  EXPECT_FALSE(w->scaled);
  EXPECT_EQ(w->rotated.w, 800);
  EXPECT_EQ(w->rotated.h, 600);
  EXPECT_EQ(Buf(t, 1, 0)->w, 600);
}

TEST_F(Terminal, BindingFillsTheRecord) {
  Start("[BOARD01]\nvirtdx=64\nvirtdy=48\nuserdx=640\nuserdy=480\nplanes=2\n");
  TerminalRecord* t = tovrun::NewTerminal(rt, 1, 100);
  terms.push_back(t);
  ASSERT_EQ(Ov01Init(1, 0, rt, t), 0);
  // The user maximum counts from the 100 given to NewTerminal: with userdx=640 it is 100 + 640 - 1
  // = 739.
  EXPECT_EQ(t->lUserMaxX, 100 + 639);
  EXPECT_EQ(t->lUserMaxY, 100 + 479);
  EXPECT_EQ(t->lResolution, 96);
  EXPECT_EQ(t->sLineWidth, 1);
  EXPECT_EQ(t->lDashPattern, 0xFFFF);
  EXPECT_EQ(t->sReserved7484, 3);
  // The per-plane defaults are set for planes 1 to 5, although the profile asks for only two.
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(t->aPlane[p].sDrawSub, 1);
    EXPECT_EQ(t->aPlane[p].sDisplay, 1);
  }
  EXPECT_NE(t->pPaletteAnim, nullptr);
  EXPECT_NE(t->pfnLoadPaletteFile, nullptr);
  EXPECT_NE(t->pfnApplyClipZones, nullptr);
  gt::BoardWindow* w = Win(t);
  EXPECT_TRUE(w->scaled);
  // The scale is a fixed-point factor with 14 fraction bits, cut to an integer: 64 * 16384 / 640
  // gives 1638, about one tenth.
  EXPECT_EQ(w->scaleX, 64 * 16384 / 640);
  EXPECT_EQ(tovgeom::GetCounts().init > 0, true);
}

TEST_F(Terminal, WindowStyleAndSizeFollowTheProfile) {
  struct {
    const char* keys;
    uint32_t style;
    int32_t w, h;
  } cases[] = {
      {"windowing=0\nphysdx=100\nphysdy=50\n", 0x90800000u, 102, 52},
      {"windowing=2\nphysdx=100\nphysdy=50\ntitle=Board\n", 0x90840000u | 0x00CA0000u, 100 + 10, 50 + 10 + 18},
      {"windowing=4\nphysdx=100\nphysdy=50\n", 0x90800000u, 102, 52},
  };
  std::string ini;
  // All three sections go into one profile, so case i is opened as window i + 1. The literal 0 in
  // the name pads single-digit numbers only.
  for (int i = 0; i < 3; ++i)
    ini += "[BOARD0" + std::to_string(i + 1) + "]\nvirtdx=100\nvirtdy=50\n" + cases[i].keys;
  Start(ini);
  for (int i = 0; i < 3; ++i) {
    // Forgets the calls of the previous case, so that exactly one create remains to be checked.
    Front().calls.clear();
    Open(static_cast<int16_t>(i + 1));
    auto creates = Front().Calls("create");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].style, cases[i].style) << i;
    EXPECT_EQ(creates[0].c, cases[i].w) << i;
    EXPECT_EQ(creates[0].d, cases[i].h) << i;
  }
}

TEST_F(Terminal, ScrolledViewShowsBarsForAHiddenDrawing) {
  Start("[BOARD01]\nwindowing=1\nvirtdx=300\nvirtdy=200\nphysdx=100\nphysdy=200\n");
  TerminalRecord* t = Open(1);
  gt::BoardWindow* w = Win(t);
  // The bars depend on each other. A drawing 300 wide does not fit into 100, so a horizontal bar
  // takes 16 rows. The 184 rows left no longer hold the drawing's 200, so a vertical bar follows
  // and takes 16 columns.
  EXPECT_TRUE(w->hbar);
  EXPECT_TRUE(w->vbar);  // the horizontal bar took the view's height
  EXPECT_EQ(w->physdy, 200 - 16);
  EXPECT_EQ(w->physdx, 100 - 16);
  // A scroll range is the part of the drawing that does not fit: 300 - 84 = 216 across and 200 -
  // 184 = 16 down.
  EXPECT_EQ(w->hrange, 300 - 84);
  EXPECT_EQ(w->vrange, 16);
  EXPECT_FALSE(Front().Calls("scroll").empty());
}

TEST_F(Terminal, ShutDownStopsEveryPrimitive) {
  Start(kSmall);
  TerminalRecord* t = Open(1);
  tovrun::Prim p(714);
  EXPECT_EQ(Exec(p, t), 0);
  // Window number 1000 with no record shuts the library down. It also clears the window and
  // palette pointers of terminals still open, and a second shut-down is accepted.
  EXPECT_EQ(Ov01Init(1000, 0, rt, nullptr), 0);
  EXPECT_EQ(t->pWindow, nullptr);
  EXPECT_EQ(t->pPaletteAnim, nullptr);
  EXPECT_EQ(Exec(p, t), 1);
  EXPECT_EQ(Ov01GetMessage(0), 1);
  EXPECT_EQ(Ov01Init(1000, 0, rt, nullptr), 0);
  // The status is 0 as for a successful open, so only the null pWindow shows that nothing was
  // opened.
  EXPECT_EQ(Ov01Init(1, 0, rt, t), 0);  // no window opens any more
  EXPECT_EQ(t->pWindow, nullptr);
}

TEST_F(Terminal, MessageOffStopsDispatching) {
  struct {
    const char* system;
    bool flag;
  } cases[] = {{"", true}, {"[SYSTEM]\nmessage=OFF\n", false}, {"[SYSTEM]\nmessage=ON\n", true}};
  for (const auto& c : cases) {
    // The message flag belongs to the library and not to a terminal, so each case resets the
    // library and drops the old runtime before starting on a new profile.
    gt::tools::ResetLibrary();
    tovrun::Destroy(rt);
    Start(std::string(kSmall) + c.system);
    EXPECT_EQ(gt::tools::MessageFlag(), c.flag) << c.system;
    Ov01GetMessage(0);
    EXPECT_EQ(Front().Calls("pump").size(), c.flag ? 1u : 0u) << c.system;
  }
}

TEST_F(Terminal, MissingBuiltInFontsAreReportedAndOpeningGoesOn) {
  Start(kSmall);
  TerminalRecord* t = Open(1);
  EXPECT_NE(t->pWindow, nullptr);
  EXPECT_EQ(News(2200), 5);  // PO0, OPTI09NN, ISON09NN, DIGI09NN and ISON09NN again (slot 4)
  // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
  // the message is left open.
  EXPECT_EQ(LastNews(2200).rfind("File not found '", 0), 0u);
}

TEST_F(Terminal, ExtremeProfileIntegersAreHeldInRange) {
  struct Case {
    const char* keys;
    int32_t physdx, physx, virtdx, devMaxX;
  } cases[] = {
      {"virtdx=8\nvirtdy=8\nphysdx=2147483647\n", 32767, 0, 8, 7},
      {"virtdx=8\nvirtdy=8\nwindowing=1\nphysx=-2147483648\n", 1, -32767, 8, 7},
      {"virtdx=8\nvirtdy=8\nphysdx=-2147483648\n", 0, 0, 8, 7},
      {"planes=1\nvirtdx=2147483647\nvirtdy=2\nuserdx=-2147483648\n", 0, 0, 32767, 32766},
      {"planes=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysx=-40000\nwindowx=2147483647\n", 40, -32767, 40, 39},
  };
  // Sizes and positions are held within 32767 either way, so the lowest position is -32767. A
  // negative physdx becomes 0, but the scrolled view of windowing=1 keeps at least one pixel. A
  // virtdx cut to 32767 gives a device maximum of 32766.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    gt::tools::ResetLibrary();
    tovrun::Destroy(rt);
    Start(std::string("[BOARD01]\n") + c.keys);
    TerminalRecord* t = Open(1);
    gt::BoardWindow* w = Win(t);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->physdx, c.physdx);
    EXPECT_EQ(w->physx, c.physx);
    EXPECT_EQ(w->virtdx, c.virtdx);
    EXPECT_EQ(t->lDevMaxX, c.devMaxX);
    Close(t);
  }
}

// A window needs buffers of at least one pixel: with a virtual size missing,
// 0, negative or not a number the record's device maximum would fall below
// its minimum. The value is reported and the terminal left unopened.
TEST_F(Terminal, ABoardWithoutAVirtualSizeIsNotOpened) {
  struct Case {
    const char* keys;
    const char* news;
  } cases[] = {
      {"planes=1\n", "Bad value '' of virtdx in [BOARD01]: a size of 1 to 32767 pixels \n"},
      {"virtdx=0\nvirtdy=30\n", "Bad value '0' of virtdx in [BOARD01]: a size of 1 to 32767 pixels \n"},
      {"virtdx=-2147483648\nvirtdy=30\n",
       "Bad value '-2147483648' of virtdx in [BOARD01]: a size of 1 to 32767 pixels \n"},
      {"virtdx=40\nvirtdy=-1\n", "Bad value '-1' of virtdy in [BOARD01]: a size of 1 to 32767 pixels \n"},
      {"virtdx=40\nvirtdy=abc\n", "Bad value 'abc' of virtdy in [BOARD01]: a size of 1 to 32767 pixels \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    gt::tools::ResetLibrary();
    tovrun::Destroy(rt);
    Start(std::string("[BOARD01]\n") + c.keys + "[BOARD02]\nvirtdx=1\nvirtdy=1\n");
    TerminalRecord* t = Open(1, 4402);
    EXPECT_EQ(t->pWindow, nullptr);
    EXPECT_EQ(t->pfnReadPixel, nullptr);  // not bound
    // One report per refused open: when both sizes are missing, only virtdx is named. The message
    // quotes the value as the profile has it, even if it is empty or no number.
    EXPECT_EQ(News(4402), 1);
    EXPECT_EQ(LastNews(4402), c.news);
    // The smallest window opens, in the slot the refused one did not keep.
    TerminalRecord* good = Open(2);
    EXPECT_EQ(good->sSlot, 0);
    EXPECT_EQ(good->lDevMaxX, 0);
    EXPECT_EQ(good->lDevMaxY, 0);
    Close(good);
  }
}

}  // namespace
}  // namespace gtt

namespace gtt {
namespace {

// The shared object exports the three entry points under their own names.
TEST(TerminalLibrary, SharedObjectExportsTheEntryPoints) {
  void* h = px::LoadLibrary(std::string(PX_BINARY_DIR) + "/lib/GLYPHTERM.so");
  ASSERT_NE(h, nullptr);
  // The lookup is by exact string, so the entry points must be exported without C++ name mangling.
  for (const char* name : {"Ov01Init", "Ov01ExePrim", "Ov01GetMessage"})
    EXPECT_NE(px::GetProc(h, name), nullptr) << name;
  // A function that is not an entry point must not be found by name, so this fails if the library
  // starts to export its internals.
  EXPECT_EQ(px::GetProc(h, "LoadPaletteFile"), nullptr);
  px::FreeLibrary(h);
}

}  // namespace
}  // namespace gtt
