// Fonts and text: scaling, advances, composed characters, text pages with
// wrap, cut and justification, invalid characters, named fonts, bad files.
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace gtt {
namespace {

using gt::tools::Ascii;

std::vector<std::string> E() { return {"........", "..####..", ".#....#.", ".######.", ".#......", "..####..", "........", "........", "........", "........"}; }
std::vector<std::string> Grave() { return {".#......", "..#.....", "........", "........", "........", "........", "........", "........", "........", "........"}; }

class Fonts : public GtTest {
 protected:
  TerminalRecord* Board(int w = 80, int h = 40) {
    Start("[BOARD01]\nplanes=1\nvirtdx=" + std::to_string(w) + "\nvirtdy=" + std::to_string(h) + "\n");
    SmallFont();
    gt::tools::FontDesc f;
    f.w = 8;
    f.h = 10;
    f.accentBase = 3;
    f.glyphs = {{'B', BlockGlyph(8, 10)}, {'e', E()}, {96, Grave()}};
    File("NAMED.FNT", gt::tools::FontFile(f));
    return Open(1);
  }
  std::vector<uint8_t> Pascal(const std::string& s) { return tovrun::MakeRtString(s); }
  // Text primitive: font 1001 (or a named font), pitch 8, line spacing 12.
  void Page(TerminalRecord* t, int16_t sub, const std::string& text, int16_t just, int16_t box,
            float x, float y, int16_t font = 1, const std::string& name = "") {
    tovrun::Prim p(963, sub);
    p.I16(1, 0).I16(2, just).I16(3, 3).I16(7, box).I16(8, 0, 0).I16(8, 12, 1).I16(9, font).I16(12, 8);
    if (sub >= 13)
      p.Pt(10, x, y);
    else
      p.I16(10, static_cast<int16_t>(x), 0).I16(10, static_cast<int16_t>(y), 1);
    p.Str(11, text);
    if (!name.empty()) p.Name(name);
    Exec(p, t);
  }
};

// The font files the build converts from Debian's Terminus console fonts:
// a start finds every shared font, and text draws in them. The expected
// glyphs are Terminus' own bitmaps (8x16 and 12x6 'A'), written out here.
TEST(ShippedFonts, AStartLoadsEverySharedFontAndTextDrawsInThem) {
  gt::tools::ResetLibrary();
  const auto dir = std::filesystem::path(PX_BINARY_DIR) / "tests" / "glyphterm_shipped";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "board.ini") << "[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=40\n";
  RuntimeRecord* rt = tovrun::Create((dir / "board.ini").string(), dir.string());
  tovrun::AddSearchDir(rt, PX_BINARY_DIR "/data/glyphterm");
  Ov01Init(1001, 0, rt, nullptr);
  TerminalRecord* t = tovrun::NewTerminal(rt, 1, 0);
  ASSERT_EQ(Ov01Init(1, 0, rt, t), 0);
  tovrun::SetDefaultClip(t);
  EXPECT_EQ(tovrun::CountNews(rt, 2200), 0);  // no "File not found"
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t->aFont[0].acDescriptor)), "OPTI09NN");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t->aFont[2].acDescriptor)), "DIGI09NN");

  auto a = tovrun::MakeRtString("A");
  // OPTI09NN (1011), 8 x 16, bottom row at y 19.
  gt::DrawText(a.data(), 2, 19, 8, 0, 8, 16, 1011, 3, t);
  const char* opti[16] = {"........", "........", "..####..", ".#....#.", ".#....#.", ".#....#.",
                          ".#....#.", ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.",
                          "........", "........", "........", "........"};
  // Font 1001 (PO0), 8 x 11: Terminus 12x6's rows from the dot of 'i' (row
  // 1) to the descenders' foot (row 11), one column in.
  gt::DrawText(a.data(), 20, 19, 8, 0, 8, 16, 1001, 3, t);
  const char* small[11] = {"........", "..###...", ".#...#..", ".#...#..", ".#...#..", ".#####..",
                           ".#...#..", ".#...#..", ".#...#..", "........", "........"};
  std::string expectOpti, expectSmall;
  for (const char* r : opti) expectOpti += std::string(r) + "\n";
  for (const char* r : small) expectSmall += std::string(r) + "\n";
  for (char& c : expectOpti) c = c == '#' ? '3' : c;
  for (char& c : expectSmall) c = c == '#' ? '3' : c;
  EXPECT_EQ(gt::tools::Ascii(t, 2, 4, 8, 16, 1, 0), expectOpti);
  EXPECT_EQ(gt::tools::Ascii(t, 20, 9, 8, 11, 1, 0), expectSmall);

  Ov01Init(0, 0, rt, t);
  tovrun::FreeTerminal(t);
  Ov01Init(1000, 0, rt, nullptr);
  tovrun::Destroy(rt);
  gt::tools::ResetLibrary();
}

TEST_F(Fonts, SmallFontScalesTwoByTwo) {
  TerminalRecord* t = Board();
  auto s = Pascal("A");
  gt::DrawText(s.data(), 4, 30, 16, 0, 16, 32, 1001, 3, t);
  std::string expect;
  for (int j = 0; j < 22; ++j) {
    for (int i = 0; i < 16; ++i) expect += PatternGlyph()[j / 2][i / 2] == '#' ? '3' : '.';
    expect += '\n';
  }
  EXPECT_EQ(Ascii(t, 4, 9, 16, 22, 1, 0), expect);
  EXPECT_EQ(Buf(t, 1, 0)->show, (gt::Rect{3, 8, 20, 31}));  // grown by 1
}

TEST_F(Fonts, AdvanceIsSharedAmongTheCharacters) {
  TerminalRecord* t = Board();
  auto s = Pascal("BBBBB");
  for (int k = 0; k <= 5; ++k) {
    t->lTextCursorIndex = k;
    gt::DrawText(s.data(), 10, 20, 50, 10, 8, 16, 1001, 3, t);
    EXPECT_EQ(t->alTextCursor[0], 10 + 10 * k) << k;
    EXPECT_EQ(t->alTextCursor[1], 20 + 2 * k) << k;
  }
  // Glyph k has its bottom row at 20 + 2k and its left column at 10 + 10k.
  EXPECT_EQ(Ascii(t, 30, 14, 10, 11, 1, 0).substr(0, 11), "33333333..\n");
  EXPECT_EQ(Ascii(t, 30, 25, 10, 1, 1, 0), "..........\n");
}

TEST_F(Fonts, ComposedCharacterDrawsTheAccentAboveTheLetter) {
  TerminalRecord* t = Board();
  tovrun::Prim names(717);
  names.Str(1, "NAMED");
  Exec(names, t);
  auto s = Pascal("\x82");  // 130: e with the accent of code 96, variant 1
  gt::DrawText(s.data(), 0, 19, 8, 0, 8, 10, 1021, 3, t);
  // Letter rows 10..19; the accent glyph lifted by the accent base (3).
  std::string expect;
  for (int j = 7; j < 20; ++j) {
    for (int i = 0; i < 8; ++i) {
      bool ink = (j >= 10 && E()[j - 10][i] == '#') || (j - 7 < 10 && Grave()[j - 7][i] == '#');
      expect += ink ? '3' : '.';
    }
    expect += '\n';
  }
  EXPECT_EQ(Ascii(t, 0, 7, 8, 13, 1, 0), expect);
  // Above 163 a one-sheet font draws nothing.
  auto high = Pascal("\xA4");
  gt::Rect before = Buf(t, 1, 0)->show;
  gt::DrawText(high.data(), 40, 19, 8, 0, 8, 10, 1021, 3, t);
  EXPECT_EQ(Ascii(t, 40, 5, 8, 15, 1, 0).find('3'), std::string::npos);
  EXPECT_EQ(Buf(t, 1, 0)->show, before);
}

TEST_F(Fonts, PageLinesWrapAtTheirLastSpaceOrAreCut) {
  TerminalRecord* t = Board();
  Page(t, 13, "BB BB BB", 1, 40, 0, 39);  // wrap: top at row 0
  EXPECT_EQ(Ascii(t, 0, 5, 48, 1, 1, 0), "3333333333333333........3333333333333333........\n");
  EXPECT_EQ(Ascii(t, 0, 17, 48, 1, 1, 0), "3333333333333333................................\n");
  TerminalRecord* u = t;
  gt::Raster* b = Buf(u, 1, 0);
  gt::FillRect(*b, b->Whole(), gt::tools::ColourIndex(u, 0), false);
  Page(u, 1, "BB BB BB", 1, 40, 0, 0);  // no wrap: cut at the box
  EXPECT_EQ(Ascii(u, 0, 5, 64, 1, 1, 0),
            "3333333333333333........3333333333333333........................\n");
  EXPECT_EQ(Ascii(u, 0, 17, 48, 1, 1, 0).find('3'), std::string::npos);
}

TEST_F(Fonts, JustifiedLinesSpreadTheirSurplusOverTheirSpaces) {
  TerminalRecord* t = Board();
  Page(t, 13, "B B BB BB", 4, 52, 0, 39);
  // Line 1 "B B BB" (48 wide) gets 4 pixels: 2 per space; line 2 stays left.
  std::string row1(52, '.');
  for (int x : {0, 18, 36, 44})
    for (int i = 0; i < 8; ++i) row1[x + i] = '3';
  EXPECT_EQ(Ascii(t, 0, 3, 52, 1, 1, 0), row1 + "\n");
  EXPECT_EQ(Ascii(t, 0, 15, 52, 1, 1, 0), std::string(16, '3') + std::string(36, '.') + "\n");
  // Centred and right-aligned lines.
  struct {
    int16_t just;
    int start;
  } cases[] = {{2, 14}, {3, 28}};
  for (const auto& c : cases) {
    gt::Raster* b = Buf(t, 1, 0);
    gt::FillRect(*b, b->Whole(), gt::tools::ColourIndex(t, 0), false);
    Page(t, 1, "BBB", c.just, 52, 0, 0);
    EXPECT_EQ(Ascii(t, 0, 3, 52, 1, 1, 0),
              std::string(c.start, '.') + std::string(24, '3') + std::string(52 - 24 - c.start, '.') + "\n")
        << c.just;
  }
}

TEST_F(Fonts, InvalidCharacterStopsThePage) {
  TerminalRecord* t = Board();
  Page(t, 1, "B\x05" "B", 1, 80, 0, 0);
  EXPECT_EQ(News(9999), 1);
  EXPECT_EQ(LastNews(9999), "Function PAGE -> Invalide car ASCII(5) \n");
  EXPECT_EQ(Ascii(t, 0, 3, 16, 1, 1, 0), "33333333........\n");
  Page(t, 1, "B\xF0", 1, 80, 0, 20);  // above 163 in a one-sheet font
  EXPECT_EQ(LastNews(9999), "Function PAGE -> Invalide car ASCII(240) \n");
}

TEST_F(Fonts, NamedFontIsReadOnce) {
  TerminalRecord* t = Board();
  Page(t, 1, "B", 1, 80, 0, 0, 5, "NAMED");
  Page(t, 1, "B", 1, 80, 20, 0, 5, "NAMED");
  int opened = 0;
  for (const auto& n : tovrun::OpenLog(rt)) opened += n == "NAMED.FNT";
  EXPECT_EQ(opened, 1);
  EXPECT_STREQ(t->aszFontName[0], "NAMED");
  EXPECT_EQ(Ascii(t, 20, 0, 9, 1, 1, 0), "33333333.\n");  // named font: 8 x 10 block
}

TEST_F(Fonts, LongTextsAndPageFileSections) {
  TerminalRecord* t = Board();
  std::vector<uint8_t> text{255, 'B', ' ', 'B', 0, 'B'};
  gt::PageArgs a;
  a.pitch = 8;
  a.lineSpacing = 12;
  a.boxWidth = 80;
  a.colour = 3;
  gt::DrawTextPage(text.data() + 1, 4, a, t);
  EXPECT_EQ(Ascii(t, 0, 3, 32, 1, 1, 0), "33333333........33333333........\n");
  File("PAGES.PAG", gt::tools::PageFile({{"ONE", "BB\r\n"}, {"TWO", "B\r\nB B\r\n"}, {"THREE", "BBBB\r\n"}}));
  gt::FillRect(*Buf(t, 1, 0), Buf(t, 1, 0)->Whole(), gt::tools::ColourIndex(t, 0), false);
  EXPECT_EQ(gt::LoadTextPage("TWO", "PAGES", a, t), 24);  // two lines
  EXPECT_EQ(Ascii(t, 0, 3, 32, 1, 1, 0), "33333333........................\n");
  EXPECT_EQ(Ascii(t, 0, 15, 32, 1, 1, 0), "33333333........33333333........\n");
  EXPECT_EQ(Ascii(t, 0, 27, 32, 1, 1, 0).find('3'), std::string::npos);
  EXPECT_EQ(gt::LoadTextPage("FOUR", "PAGES", a, t), 0);
  EXPECT_EQ(gt::LoadTextPage("ONE", "MISSING", a, t), 0);
  EXPECT_EQ(LastNews(2200), "File not found 'MISSING.PAG' \n");
}

TEST_F(Fonts, PageFilesWithLineFeedLineEndsReadAsWithCarriageReturns) {
  TerminalRecord* t = Board();
  gt::PageArgs a;
  a.pitch = 8;
  a.lineSpacing = 12;
  a.boxWidth = 80;
  a.colour = 3;
  // Written by an editor that ends lines with a line feed alone.
  File("UNIX.PAG", std::string("[ONE]\nBB\n[TWO]\nB\n\nB B\n"));
  EXPECT_EQ(gt::LoadTextPage("TWO", "UNIX", a, t), 36);  // three lines, the second empty
  EXPECT_EQ(Ascii(t, 0, 3, 32, 1, 1, 0), "33333333........................\n");
  EXPECT_EQ(Ascii(t, 0, 15, 32, 1, 1, 0), "................................\n");
  EXPECT_EQ(Ascii(t, 0, 27, 32, 1, 1, 0), "33333333........33333333........\n");
  EXPECT_EQ(News(9999), 0);
}

TEST_F(Fonts, BadFontFilesLeaveTheSlotEmpty) {
  TerminalRecord* t = Board();
  gt::tools::FontDesc good;
  good.glyphs = {{'B', BlockGlyph(8, 8)}};
  std::vector<uint8_t> zeroWidth = gt::tools::FontFile(good);
  zeroWidth[32] = 0;
  std::vector<uint8_t> negative = gt::tools::FontFile(good);
  negative[35] = 0x80;  // height -32768 + ...
  std::vector<uint8_t> huge = gt::tools::FontFile(good);
  huge[32] = 0xFF;
  huge[33] = 0x7F;
  std::vector<uint8_t> truncated = gt::tools::FontFile(good);
  truncated.pop_back();
  std::vector<uint8_t> twoSheetsShort = gt::tools::FontFile(good);
  twoSheetsShort[53] = 0x80 | 127;
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"ZEROW", zeroWidth}, {"NEGH", negative}, {"HUGE", huge}, {"TRUNC", truncated},
               {"TWOSH", twoSheetsShort}, {"TINY", {1, 2, 3}}};
  for (const auto& c : cases) {
    File(std::string(c.name) + ".FNT", c.bytes);
    Page(t, 1, "B", 1, 80, 0, 0, 5, c.name);
    EXPECT_EQ(Ascii(t, 0, 0, 16, 12, 1, 0).find('3'), std::string::npos) << c.name;
  }
  // A good file then draws.
  File("GOOD.FNT", gt::tools::FontFile(good));
  Page(t, 1, "B", 1, 80, 0, 0, 5, "GOOD");
  EXPECT_EQ(Ascii(t, 0, 0, 9, 1, 1, 0), "33333333.\n");
}

TEST_F(Fonts, RefusedFontFileEmptiesTheSlotAndIsNotRecordedAsLoaded) {
  TerminalRecord* t = Board();
  gt::tools::FontDesc good;
  good.glyphs = {{'B', BlockGlyph(8, 8)}};
  File("GOOD.FNT", gt::tools::FontFile(good));
  Page(t, 1, "B", 1, 80, 0, 0, 5, "GOOD");
  EXPECT_STREQ(t->aszFontLoaded[0], "GOOD");
  const FontMetrics metrics = t->aFont[4];
  File("NOTAFONT.FNT", std::string("NOTAFONT"));  // opens, but is no font
  tovrun::Prim p(717, 4);  // the first named font becomes NOTAFONT
  p.Str(1, "NOTAFONT");
  Exec(p, t);
  EXPECT_STREQ(t->aszFontName[0], "NOTAFONT");
  EXPECT_STREQ(t->aszFontLoaded[0], "GOOD");
  EXPECT_EQ(std::memcmp(&t->aFont[4], &metrics, sizeof metrics), 0);
  // The slot now stands for NOTAFONT: its text draws nothing, not GOOD's glyphs.
  const gt::FontSlot& slot = Win(t)->named[0];
  EXPECT_EQ(slot.planes, 0);
  gt::FillRect(*Buf(t, 1, 0), Buf(t, 1, 0)->Whole(), gt::tools::ColourIndex(t, 0), false);
  Page(t, 1, "B", 1, 80, 0, 0, 5, "NOTAFONT");
  EXPECT_EQ(Ascii(t, 0, 0, 16, 12, 1, 0).find('3'), std::string::npos);
}

TEST_F(Fonts, ANamedFontWhoseFileIsMissingDrawsNothingInTheSlotItTakes) {
  TerminalRecord* t = Board();
  // Four named fonts in use: NAMED and three copies of it under other names.
  for (const char* n : {"F2", "F3", "F4"}) File(std::string(n) + ".FNT", gt::tools::FontFile([] {
                                                   gt::tools::FontDesc f;
                                                   f.w = 8;
                                                   f.h = 10;
                                                   f.glyphs = {{'B', BlockGlyph(8, 10)}};
                                                   return f;
                                                 }()));
  Page(t, 1, "B", 1, 80, 0, 0, 5, "NAMED");
  Page(t, 1, "B", 1, 80, 0, 0, 5, "F2");
  Page(t, 1, "B", 1, 80, 0, 0, 5, "F3");
  Page(t, 1, "B", 1, 80, 0, 0, 5, "F4");
  gt::FillRect(*Buf(t, 1, 0), Buf(t, 1, 0)->Whole(), gt::tools::ColourIndex(t, 0), false);
  // A fifth font takes NAMED's slot; its file is not there.
  Page(t, 1, "B", 1, 80, 20, 0, 5, "GONE");
  EXPECT_STREQ(t->aszFontName[0], "GONE");
  int gone = 0;
  for (const auto& n : tovrun::NewsLog(rt)) gone += n.code == 2200 && n.text == "File not found 'GONE.FNT' \n";
  EXPECT_GE(gone, 1);
  EXPECT_EQ(Ascii(t, 0, 0, 40, 12, 1, 0).find('3'), std::string::npos);
  // A font named again by the text primitive reads its own file.
  Page(t, 1, "B", 1, 80, 20, 0, 5, "NAMED");
  EXPECT_EQ(Ascii(t, 20, 0, 9, 1, 1, 0), "33333333.\n");
}

TEST_F(Fonts, ColoursOutsideTheMapDrawNothing) {
  TerminalRecord* t = Board();
  for (int16_t colour : {256, -1, 1000}) {
    tovrun::Prim p(963, 1);
    p.I16(1, 4).I16(2, 1).I16(3, colour).I16(4, 5, 0).I16(5, colour).I16(7, 20).I16(8, 12, 1).I16(9, 1);
    p.I16(10, 0, 0).I16(10, 10, 1).I16(12, 8).Str(11, "BBB");
    Exec(p, t);
  }
  EXPECT_TRUE(Buf(t, 1, 0)->clearEmpty);
  EXPECT_EQ(Ascii(t, 0, 0, 40, 20, 1, 0).find_first_not_of(".\n"), std::string::npos);
}

}  // namespace
}  // namespace gtt

namespace gtt {
namespace {

TEST_F(Fonts, ProportionalNamedFontAndShadow) {
  Start("[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=20\n");
  SmallFont();
  gt::tools::FontDesc f;
  f.glyphs = {{'B', BlockGlyph(8, 8)}};
  f.widths.assign(128, 0);
  f.widths['B'] = 5;
  File("PROP.FNT", gt::tools::FontFile(f));
  TerminalRecord* t = Open(1);
  tovrun::Prim p(963, 1);
  p.I16(1, 128).I16(2, 1).I16(3, 3).I16(7, 40).I16(8, 12, 1).I16(9, 5).I16(10, 10, 0).I16(10, 0, 1);
  p.I16(12, 8).Str(11, "BB").Name("PROP");
  Exec(p, t);
  // Advances of 5; each 8-wide glyph centred on its advance (one pixel to the left).
  EXPECT_EQ(Ascii(t, 0, 0, 24, 1, 1, 0), ".........3333333333333..\n");
  EXPECT_EQ(t->aFont[4].acWidths[2 * 'B'], 5);
  // Shadow first, one pixel right and down, then the text over it.
  gt::FillRect(*Buf(t, 1, 0), Buf(t, 1, 0)->Whole(), gt::tools::ColourIndex(t, 0), false);
  tovrun::Prim s(963, 13);
  s.I16(1, 2).I16(2, 1).I16(3, 3).I16(4, 4, 1).I16(7, 40).I16(8, 12, 1).I16(9, 1).Pt(10, 2, 19).I16(12, 8);
  s.Pt(13, 1, -1).Str(11, "B");
  Exec(s, t);
  EXPECT_EQ(Ascii(t, 0, 0, 12, 1, 1, 0), "..33333333..\n");
  EXPECT_EQ(Ascii(t, 0, 11, 12, 1, 1, 0), "...44444444.\n");
  EXPECT_EQ(Ascii(t, 10, 5, 1, 1, 1, 0), "4\n");
}

TEST_F(Fonts, CursorBarFollowsTheNextCharacter) {
  TerminalRecord* t = Board();
  Page(t, 1, "B\x02" "BB", 1, 80, 0, 0);
  // Bar (3 wide, line spacing high) after the second B, at column 16.
  EXPECT_EQ(Ascii(t, 0, 11, 24, 1, 1, 0), "................333.....\n");
}

}  // namespace
}  // namespace gtt
