// Palette files and primitives, palette animation on the clock source,
// images and sprites, hostile files.
#include "fixture.h"

namespace gtt {
namespace {

using gt::tools::Colour;
using gt::tools::PaletteRecord;
// One run of an image file. A run of length n paints n + 1 pixels, so Word(4, 3) gives five pixels
// of colour 3 and a single pixel needs length 0.
uint16_t Word(int length, int colour) { return gt::tools::Run(length, colour); }

// Fixture for the palette tests. Every test opens its own board, writes the palette file it needs
// and reads the window's palette back as colours; animation moves only when TickOnce advances the
// test clock and pumps the messages.
class Palettes : public GtTest {
 protected:
  // Opens board 1 with one plane of 16 x 8. Virtual and physical sizes are equal, so one user unit
  // is one pixel and user y lands on row 7 - y. The extra text goes at the end of the [BOARD01]
  // section, so it may only hold further keys of that board.
  TerminalRecord* Board(bool full, const std::string& extra = "") {
    Start(std::string("[BOARD01]\nplanes=1\nvirtdx=16\nvirtdy=8\nphysdx=16\nphysdy=8\n") +
          (full ? "palette=10\n" : "") + extra);
    return Open(1);
  }
  // Record k has first colour (k, 255 - k, 7) and second colour (1, 2, 3).
  std::vector<PaletteRecord> Records(int n) {
    // The vector starts zeroed, so kind and period are 0 and the records do not animate until a
    // test sets them.
    std::vector<PaletteRecord> v(n);
    for (int k = 0; k < n; ++k) {
      v[k].first[0] = static_cast<int16_t>(k);
      // The second component falls as the first rises, so a colour names its record and a swap of
      // components shows. It stays a valid byte for n up to 256.
      v[k].first[1] = static_cast<int16_t>(255 - k);
      v[k].first[2] = 7;
      v[k].second[0] = 1;
      v[k].second[1] = 2;
      v[k].second[2] = 3;
    }
    return v;
  }
  // Reads the palette afresh on each call, so it shows the state after the latest tick or
  // primitive.
  Colour At(TerminalRecord* t, int index) { return gt::tools::Palette(t)[index]; }
  // Sends primitive 701 for one entry. In these tests mode 0 sets the first colour, mode 1 makes
  // the entry blink with the given period, mode -1 sets the second colour, and a lower mode -n
  // draws a gradient over n entries starting at e.
  void Entry(TerminalRecord* t, int16_t e, int16_t mode, int16_t period, int r, int g, int b) {
    tovrun::Prim p(701);
    p.I16(1, e).I16(2, mode).I16(3, period).Colour(4, r, g, b);
    Exec(p, t);
  }
  // One animation tick: the timer period passes and the messages are pumped.
  void TickOnce() {
    // The clock must move before the pump: the tick is delivered by the message call, and without
    // the advance no timer would be due.
    clock.Advance(70);
    Ov01GetMessage(0);
  }
};

// On a normal window a load of all 256 records reaches entries 16 to 245 and the background entry
// 10, and no others.
TEST_F(Palettes, FullRangeLoadOnANormalWindowKeepsTheReservedEntries) {
  TerminalRecord* t = Board(false);
  File("PAL.PAL", gt::tools::PaletteFile(Records(256)));
  auto before = gt::tools::Palette(t);
  // The numbers are first record, last record and first entry to fill. The name carries no
  // extension; the loader adds .PAL.
  EXPECT_EQ(t->pfnLoadPaletteFile("PAL", 0, 255, 0, 0, t), 1);
  auto after = gt::tools::Palette(t);
  // The casts keep the braces free of narrowing from int, which C++ rejects.
  for (int i = 16; i <= 245; ++i) EXPECT_EQ(after[i], (Colour{uint8_t(i), uint8_t(255 - i), 7})) << i;
  EXPECT_EQ(after[10], (Colour{0, 255, 7}));  // background: record 0
  // The samples sit on the edges: both sides of the background entry, the last entry below 16 and
  // the first one from 246.
  for (int i : {0, 9, 11, 15, 246, 255}) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(Palettes, ReservedEntriesKeepTheirColoursInTheAnimationTable) {
  TerminalRecord* t = Board(false);
  std::vector<PaletteRecord> recs = Records(256);
  // Every record asks to blink, so an entry found with kind 0 was held back by the loader and not
  // merely left out of the file.
  for (PaletteRecord& r : recs) {
    r.kind = 1;  // blink
    r.period = 4;
  }
  File("BLINK.PAL", gt::tools::PaletteFile(recs));
  auto before = gt::tools::Palette(t);
  ASSERT_EQ(t->pfnLoadPaletteFile("BLINK", 0, 255, 0, 0, t), 1);
  const auto* anim = static_cast<const gt::PaletteAnimTable*>(t->pPaletteAnim);
  // Checked before the loop, which reads through the pointer for each colour.
  ASSERT_NE(anim, nullptr);
  // Each logical colour by the palette entry it maps to: entries below 16
  // and from 246 keep their creation colour and do not blink.
  const gt::BoardWindow* w = Win(t);
  int reserved = 0;
  for (int L = 0; L < 256; ++L) {
    // Two numberings meet here: the animation table is indexed by logical colour, the saved
    // palette by the entry that colour maps to. Comparing both at the same index would test the
    // wrong pairs.
    const int idx = w->cmap[L];
    SCOPED_TRACE(std::to_string(L) + " -> " + std::to_string(idx));
    if (idx >= 16 && idx <= 245) {
      EXPECT_EQ(anim->entry[L].kind, 1);
      continue;
    }
    if (idx == 10) continue;  // the background takes record 0
    ++reserved;
    EXPECT_EQ(anim->entry[L].kind, 0);
    EXPECT_EQ(anim->first[L][0], before[idx].r);
    EXPECT_EQ(anim->first[L][1], before[idx].g);
    EXPECT_EQ(anim->first[L][2], before[idx].b);
  }
  // Entries 0 to 15 and 246 to 255 make 26, less the background entry 10. The count also proves
  // that the checks above ran and that the colour map reaches each of these entries once.
  EXPECT_EQ(reserved, 25);
}

// With palette=10 on the board no entry is held back, so record i lands in entry i over the whole
// range.
TEST_F(Palettes, FullPaletteWindowLoadsEveryEntryAndStopsAt255) {
  TerminalRecord* t = Board(true);
  File("PAL.PAL", gt::tools::PaletteFile(Records(256)));
  EXPECT_EQ(t->pfnLoadPaletteFile("PAL", 0, 255, 0, 0, t), 1);
  auto after = gt::tools::Palette(t);
  for (int i = 0; i <= 255; ++i) EXPECT_EQ(after[i], (Colour{uint8_t(i), uint8_t(255 - i), 7})) << i;
  // Records 0 to 255 into entries 200 on: only 56 fit.
  EXPECT_EQ(t->pfnLoadPaletteFile("PAL", 0, 255, 200, 0, t), 1);
  after = gt::tools::Palette(t);
  // Entry 255 is the 56th filled from 200 on, so it holds record 55: (55, 255 - 55, 7). Records 56
  // to 255 have no entry left and are dropped, not wrapped round to entry 0.
  EXPECT_EQ(after[255], (Colour{55, 200, 7}));
  // Entry 199 lies just before the start of the second load and keeps record 199 of the first.
  EXPECT_EQ(after[199], (Colour{199, 56, 7}));
}

// A refused load must be all or nothing: the palette is compared after each call, so a load that
// wrote some entries before it failed would show.
TEST_F(Palettes, BadArgumentsAndFilesLeaveThePaletteAlone) {
  TerminalRecord* t = Board(true);
  // Only records 0 to 19 exist, so the range 10 to 30 begins inside the file and runs past its
  // end.
  File("PAL.PAL", gt::tools::PaletteFile(Records(20)));
  auto before = gt::tools::Palette(t);
  // The fields a, b and c are first record, last record and first entry. Each of the first three
  // rows makes one of them negative.
  struct {
    const char* name;
    int a, b, c;
    int result;
  } cases[] = {
      {"PAL", -1, 10, 20, 0}, {"PAL", 0, -5, 20, 0}, {"PAL", 0, 10, -20, 0},
      {"PAL", 10, 30, 20, 0},  // short file
      {"PAL", 0, INT32_MAX, 20, 0},  // a range whose size overflows int32: short file
      {"NONE", 0, 10, 20, 0},  // missing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t->pfnLoadPaletteFile(c.name, c.a, c.b, c.c, 0, t), c.result) << c.a << c.b << c.c;
    EXPECT_EQ(gt::tools::Palette(t), before);
  }
  // Five at open (fonts), the two short files and the missing palette.
  EXPECT_EQ(News(2200), 8);
  // The missing file is the last case of the table, so its message is the latest one. The name in
  // it includes the extension.
  EXPECT_EQ(LastNews(2200), "File not found 'NONE.PAL' \n");
}

// Only record 40 blinks; entry 41 is watched beside it to show that the swap does not spill over.
TEST_F(Palettes, BlinkSwapsColoursEveryPeriodOfTicks) {
  TerminalRecord* t = Board(false);
  std::vector<PaletteRecord> recs = Records(256);
  recs[40].kind = 1;
  recs[40].period = 5;
  File("PAL.PAL", gt::tools::PaletteFile(recs));
  ASSERT_EQ(t->pfnLoadPaletteFile("PAL", 0, 255, 0, 0, t), 1);
  Colour first{40, 215, 7}, second{1, 2, 3};
  for (int tick = 1; tick <= 16; ++tick) {
    TickOnce();
    // With period 5 the colours swap at ticks 5, 10 and 15: ticks 1 to 4 show the first colour, 5
    // to 9 the second, 10 to 14 the first again, 15 and 16 the second. Sixteen ticks therefore
    // cover three swaps.
    bool swapped = (tick / 5) % 2 == 1;
    EXPECT_EQ(At(t, 40), swapped ? second : first) << tick;
    EXPECT_EQ(At(t, 41), (Colour{41, 214, 7})) << tick;
  }
}

// Kind 4 at entry 50 turns the four entries 50 to 53 as a ring. The period of -2 gives a step on
// each second tick, with colours moving towards higher entries.
TEST_F(Palettes, CycleWithNegativePeriodMovesColoursUpEverySecondTick) {
  TerminalRecord* t = Board(false);
  std::vector<PaletteRecord> recs = Records(256);
  recs[50].kind = 4;
  recs[50].period = -2;
  File("PAL.PAL", gt::tools::PaletteFile(recs));
  ASSERT_EQ(t->pfnLoadPaletteFile("PAL", 0, 255, 0, 0, t), 1);
  // The colour that record k put into entry k, so c(53) at entry 50 means that the top colour has
  // come round to the bottom.
  auto c = [](int k) { return Colour{uint8_t(k), uint8_t(255 - k), 7}; };
  TickOnce();
  // The first tick only counts; nothing has moved yet.
  EXPECT_EQ(At(t, 50), c(50));
  TickOnce();
  EXPECT_EQ(At(t, 50), c(53));
  EXPECT_EQ(At(t, 51), c(50));
  EXPECT_EQ(At(t, 53), c(52));
  // Entry 54 is the first one outside the ring and must keep its colour.
  EXPECT_EQ(At(t, 54), c(54));
  TickOnce();
  TickOnce();
  // After four ticks the ring has made two steps, so entry 50 shows the colour that began two
  // places below the wrap, at 52.
  EXPECT_EQ(At(t, 50), c(52));
}

// The timer starts with the first animated entry and is dropped by the tick that finds none left.
TEST_F(Palettes, TimerStopsWhenNothingAnimates) {
  TerminalRecord* t = Board(false, "timer=100\n");
  Entry(t, 60, 1, 3, 0, 0, 0);  // blink entry 60 every 3 ticks
  gt::BoardWindow* w = Win(t);
  EXPECT_TRUE(w->timerRunning);
  // The id is one above the slot, so a window in slot 0 still has a nonzero timer id.
  EXPECT_EQ(w->timerId, w->slot + 1);
  auto* anim = static_cast<gt::PaletteAnimTable*>(t->pPaletteAnim);
  // The entry is switched off directly in the table, so no primitive gets the chance to stop the
  // timer; only the next tick can notice.
  anim->entry[60].kind = 0;
  // 100 is the period set by the timer=100 line given to Board, so exactly one tick falls due.
  clock.Advance(100);
  Ov01GetMessage(0);
  EXPECT_FALSE(w->timerRunning);
}

// A gradient takes its end colours from the palette, so both ends must be set before the call that
// fills the entries between them.
TEST_F(Palettes, GradientRunsBetweenTwoEntries) {
  TerminalRecord* t = Board(false);
  Entry(t, 20, 0, 0, 0, 0, 0);
  Entry(t, 30, 0, 0, 255, 255, 255);
  // Mode -11 covers eleven entries, 20 to 30, which makes ten steps. Entry 25 gets 5 * 255 / 10 =
  // 127.5, cut to 127, and entry 21 gets 25.5, cut to 25.
  Entry(t, 20, -11, 0, 0, 0, 0);
  EXPECT_EQ(At(t, 25), (Colour{127, 127, 127}));
  EXPECT_EQ(At(t, 21), (Colour{25, 25, 25}));
  EXPECT_EQ(At(t, 30), (Colour{255, 255, 255}));
  // Second colour: only the animation table.
  Entry(t, 22, -1, 0, 9, 8, 7);
  auto* anim = static_cast<gt::PaletteAnimTable*>(t->pPaletteAnim);
  EXPECT_EQ(anim->second[22][0], 9);
  // Entry 22 still shows its gradient value, 2 * 255 / 10 = 51: the second colour waits in the
  // table and is not shown at once.
  EXPECT_EQ(At(t, 22), (Colour{51, 51, 51}));
  // Reserved entries refuse first colours.
  auto before = gt::tools::Palette(t);
  // One entry from each reserved block, 0 to 15 and 246 to 255.
  Entry(t, 5, 0, 0, 1, 1, 1);
  Entry(t, 250, 0, 0, 1, 1, 1);
  EXPECT_EQ(gt::tools::Palette(t), before);
}

// Forty entries from 250 would end at 250 + 40 - 1 = 289; the gradient has to stop at 255, the
// last entry there is.
TEST_F(Palettes, FullPaletteGradientEndsAt255) {
  TerminalRecord* t = Board(true);
  Entry(t, 250, -40, 0, 0, 0, 0);  // would reach 289
  auto p = gt::tools::Palette(t);
  EXPECT_EQ(p[255], (Colour{255, 0, 1}));
  // The start entry is not black, so the colour sent along with a gradient is not written to it.
  EXPECT_EQ(p[250], (Colour{250, 0, 6}));
}

// Uses the same board and helpers; the separate name only groups the image and sprite tests.
class Images : public Palettes {};

TEST_F(Images, RunsPaintLPlusOnePixelsAndZeroIsTransparent) {
  TerminalRecord* t = Board(false);
  gt::Raster* b = Buf(t, 1, 0);
  // The plane is filled with 7 first, because on an empty plane a run of colour 0 that was painted
  // would look the same as one that was skipped.
  gt::FillRect(*b, b->Whole(), gt::tools::ColourIndex(t, 7), false);
  // Width 10, two rows: (4, 3), (5, 0); then (9, 8).
  File("IMG.IMG", gt::tools::ImageFile(2, 1, 11, 2, {Word(4, 3), Word(5, 0), Word(9, 8)}));
  EXPECT_EQ(t->pfnLoadImageFile("IMG", 0, t), 1);
  // Row 1 holds runs of 5 and 6 pixels, 11 in all for a width of 10. The surplus pixel is dropped
  // and row 2 begins with its own run at column 2.
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 16, 4, 1, 0),
            "7777777777777777\n"
            "7733333777777777\n"
            "7788888888887777\n"
            "7777777777777777\n");
  // The terminal remembers the corners of the last picture; here they are those stored in the
  // file.
  EXPECT_EQ(t->lImageX1, 2);
  EXPECT_EQ(t->lImageY2, 2);
}

// The result does not say whether anything was painted: the picture that is too large and the one
// a single pixel wide answer 1 and leave the plane empty.
TEST_F(Images, HostileImagesStayInsideTheirRows) {
  TerminalRecord* t = Board(false);
  // Corners are inclusive, so (0, 0) to (3, 1) is 4 x 2. The run of 201 pixels is cut to the four
  // of its row, and the next run still starts the second row.
  struct {
    const char* what;
    std::vector<uint8_t> file;
    int result;
    const char* rows;  // first three rows of the plane
  } cases[] = {
      {"long run", gt::tools::ImageFile(0, 0, 3, 1, {Word(200, 5), Word(3, 6)}), 1,
       "5555............\n6666............\n................\n"},
      {"data ends", gt::tools::ImageFile(0, 0, 3, 2, {Word(3, 5), Word(1, 6)}), 0,
       "................\n................\n................\n"},
      {"too large", gt::tools::ImageFile(0, 0, 4999, 4999, {Word(3, 5)}), 1,
       "................\n................\n................\n"},
      {"one pixel wide", gt::tools::ImageFile(0, 0, 0, 2, {Word(3, 5), Word(3, 5)}), 1,
       "................\n................\n................\n"},
      {"short header", std::vector<uint8_t>(10, 1), 0, "................\n................\n................\n"},
  };
  for (const auto& c : cases) {
    gt::Raster* b = Buf(t, 1, 0);
    // Cleared for each case, so pixels from the case before cannot pass for a result of this one.
    gt::FillRect(*b, b->Whole(), gt::tools::ColourIndex(t, 0), false);
    File("H.IMG", c.file);
    EXPECT_EQ(t->pfnLoadImageFile("H", 0, t), c.result) << c.what;
    EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 16, 3, 1, 0), c.rows) << c.what;
  }
  // Of the five cases just the 5000 x 5000 picture reports 2000, although its call answers 1.
  EXPECT_EQ(News(2000), 1);
  EXPECT_EQ(LastNews(2000), "No enought memory for load bitmap\n");
}

// Files that open but cannot be used: each is named on the events board,
// draws nothing and changes nothing.
TEST_F(Images, CutShortFilesAreReportedByNameAndChangeNothing) {
  TerminalRecord* t = Board(false);
  gt::Raster* b = Buf(t, 1, 0);
  // A sprite two pixels wide and one high, placed in slot 3 so that a later failed load into that
  // slot has something to destroy.
  File("S.IMG", gt::tools::ImageFile(0, 0, 1, 0, {Word(1, 4)}));
  ASSERT_EQ(gt::LoadSprite("S", 3, t), 1);
  // The size of a 100-record file plus five bytes: the file opens and has data, but ends in the
  // middle of a record and is short of the range asked for.
  File("P.PAL", std::vector<uint8_t>(gt::tools::PaletteFile(Records(100)).size() + 5, 9));
  std::vector<uint8_t> cutImage = gt::tools::ImageFile(0, 0, 3, 2, {Word(3, 5), Word(3, 6)});
  File("C.IMG", cutImage);  // three rows, data for two
  File("H.IMG", std::vector<uint8_t>(10, 1));  // no whole header
  auto before = gt::tools::Palette(t);
  // Counts exact matches of code and text, so the other 2200 events of the session do not disturb
  // the numbers.
  auto refusals = [&](const std::string& file) {
    int n = 0;
    for (const auto& e : tovrun::NewsLog(rt)) n += e.code == 2200 && e.text == "File not valid '" + file + "' \n";
    return n;
  };
  EXPECT_EQ(t->pfnLoadPaletteFile("P", 16, 255, 16, 0, t), 0);
  EXPECT_EQ(refusals("P.PAL"), 1);
  EXPECT_EQ(gt::tools::Palette(t), before);
  EXPECT_EQ(t->pfnLoadImageFile("C", 0, t), 0);
  EXPECT_EQ(refusals("C.IMG"), 1);
  EXPECT_EQ(t->pfnLoadImageFile("H", 0, t), 0);
  EXPECT_EQ(refusals("H.IMG"), 1);
  // The sprite loader refuses the same file again and reports it again, which makes two: image
  // refusals are not remembered.
  EXPECT_EQ(gt::LoadSprite("C", 3, t), 0);
  EXPECT_EQ(refusals("C.IMG"), 2);
  EXPECT_TRUE(b->clearEmpty);  // nothing was drawn
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 8, 4, 1, 0), "........\n........\n........\n........\n");
  // Slot 3 is sprites[2]. The refused picture is 4 wide, so a width of 2 shows that the old sprite
  // was not replaced.
  EXPECT_EQ(Win(t)->sprites[2].w, 2);  // the sprite loaded before stays
  // A named font cut short: reported, and its text draws nothing.
  gt::tools::FontDesc f;
  f.glyphs = {{'B', BlockGlyph(8, 8)}};
  std::vector<uint8_t> font = gt::tools::FontFile(f);
  // One byte is missing, the smallest cut that makes the font file incomplete.
  font.resize(font.size() - 1);
  File("CUT.FNT", font);
  tovrun::Prim p(963, 1);
  p.I16(1, 0).I16(2, 1).I16(3, 3).I16(7, 16).I16(8, 12, 1).I16(9, 5).I16(10, 0, 0).I16(10, 0, 1);
  p.I16(12, 8).Str(11, "B").Name("CUT");
  Exec(p, t);
  Exec(p, t);  // read once: the refused file is not read again for every text
  EXPECT_EQ(refusals("CUT.FNT"), 1);
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 8, 4, 1, 0), "........\n........\n........\n........\n");
  // A whole image then draws.
  cutImage.push_back(Word(3, 7) & 255);
  cutImage.push_back(Word(3, 7) >> 8);
  File("C.IMG", cutImage);
  EXPECT_EQ(t->pfnLoadImageFile("C", 0, t), 1);
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 4, 3, 1, 0), "5555\n6666\n7777\n");
}

// Slots count from 1 to 50 and live at index slot - 1; 51 and -3 are refused without touching the
// array.
TEST_F(Images, SpritesLoadDrawAndFreeTogether) {
  TerminalRecord* t = Board(false);
  File("S.IMG", gt::tools::ImageFile(0, 0, 1, 0, {Word(1, 4)}));
  EXPECT_EQ(gt::LoadSprite("S", 1, t), 1);
  EXPECT_EQ(gt::LoadSprite("S", 50, t), 1);
  EXPECT_EQ(gt::LoadSprite("S", 51, t), 0);
  EXPECT_EQ(gt::LoadSprite("S", -3, t), 0);
  EXPECT_TRUE(Win(t)->sprites[49].Ok());
  // The arguments are column, row and slot, so the two pixels land at columns 3 and 4 of row 2.
  gt::DrawSprite(3, 2, 50, t);
  EXPECT_EQ(gt::tools::Ascii(t, 0, 2, 6, 1, 1, 0), "...44.\n");
  tovrun::Prim p(710);
  // With both numbers 0 the primitive loads nothing and frees all the sprites of the window,
  // whatever slot they are in.
  p.I16(1, 0).I16(2, 0).Name("S");
  Exec(p, t);
  for (const gt::Raster& s : Win(t)->sprites) EXPECT_FALSE(s.Ok());
  EXPECT_EQ(t->pfnLoadImageFile("GONE", 0, t), 0);
  EXPECT_EQ(LastNews(2200), "File not found 'GONE.IMG' \n");
}

// The file's corners are in user space here, where y grows upwards, so y1 = 7 is above y2 = 6 and
// the first run becomes the top row.
TEST_F(Images, ImagePrimitivePlacesThePictureAtItsProjection) {
  TerminalRecord* t = Board(false);
  File("I.IMG", gt::tools::ImageFile(3, 7, 4, 6, {Word(1, 5), Word(1, 6)}));
  tovrun::Prim p(710, 1);
  p.I16(1, -1).I16(2, 1).Str(3, "I");
  Exec(p, t, 1);
  // Corner (3, 7) of user space is column 3, row 8 - 1 - 7 = 0.
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 8, 3, 1, 0), "...55...\n...66...\n........\n");
  EXPECT_EQ(t->lImageX1, 3);
  // The remembered corner is in device rows after the projection, not the 7 of the file.
  EXPECT_EQ(t->lImageY1, 0);
}

TEST_F(Images, PictureWithItsPaletteIsPlacedByItsLowerLeftCorner) {
  TerminalRecord* t = Board(false);
  File("P.PAL", gt::tools::PaletteFile(Records(256)));
  File("I.IMG", gt::tools::ImageFile(0, 0, 1, 1, {Word(1, 5), Word(1, 20)}));
  tovrun::Prim p(710, 6);
  // Text 3 names the picture and text 4 its palette. The point replaces the position in the file,
  // and only the size of the picture is kept.
  p.I16(1, 1).I16(2, 1).Str(3, "I").Str(4, "P").Pt(5, 4, 6);
  Exec(p, t, 4 | 2);
  // Corner (x1, y2) at (4, 6): y1 becomes 5, projected to row 8 - 1 - 5 = 2.
  EXPECT_EQ(gt::tools::Ascii(t, 0, 1, 8, 4, 1, 0), "........\n....55..\n....kk..\n........\n");
  EXPECT_EQ(At(t, 20), (Colour{20, 235, 7}));
  EXPECT_EQ(t->aPlane[1].sDrawSub, 1);
}

// 2147483520 is the largest float below 2^31. Adding the width of 32767 to it passes the int32
// limit, so the position has to be moved back while the size stays whole.
TEST_F(Images, FarOffPicturePositionsStayInRange) {
  TerminalRecord* t = Board(false);
  File("W.IMG", gt::tools::ImageFile(0, 0, 32767, 1, {Word(1, 5)}));
  tovrun::Prim p(710, 6);
  // Lower-left corner near the int32 limits: the far corners would overflow.
  p.I16(1, 1).I16(2, 1).Str(3, "W").Pt(5, 2147483520.0f, -2147483520.0f);
  Exec(p, t, 4);
  EXPECT_EQ(gt::tools::Ascii(t, 0, 0, 16, 3, 1, 0), "................\n................\n................\n");
  // Widened to 64 bits so that the subtraction in the test cannot overflow itself, whatever
  // corners were stored.
  EXPECT_EQ(int64_t{t->lImageX2} - t->lImageX1, 32767);
  EXPECT_EQ(int64_t{t->lImageY2} - t->lImageY1, 1);
}

}  // namespace
}  // namespace gtt
