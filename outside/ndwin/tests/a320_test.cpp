// The driver built over the A320 record: its primitives (messages, states,
// ILS scale colours, the offset leg, receiver texts, annotation lines, the
// record's capacities), its dump ("NDDUMP 1 A320") and ndsnap_a320, and the
// driver files on the A320 ND rig beside the A320 MCDU window drivers.
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fmgs/modules.h"
#include "ndrig/rig.h"
#include "ndwin/dump.h"
#include "ndwin/prims.h"
#include "ndwin/render.h"
#include "ndwin/window.h"
#include "px/loader.h"
#include "pxhub/hub.h"
#include "pxtest/test_host.h"
#include "records/mcdu_driver.h"

#include "driver_fixture.h"
#include "golden.h"
#include "prims_fixture.h"

// Eight receiver texts of 16 bytes each: a build against a record with another layout stops here
// instead of failing in the tests. The null pointer is not read, because sizeof does not evaluate
// its operand.
static_assert(sizeof(((SNdDisplay*)nullptr)->RadioText) == 8 * 16, "the A320 record");

namespace {

namespace fs = std::filesystem;
using ndwin::Prim;
using ndwin::PrimKind;
using ndwintest::FindText;
using ndwintest::Of;
using ndwintest::SetText;

// Gives each test a zeroed record in the normal display state, so counts such as nRoutePt start at
// 0 and a test sets only what it checks. The whole block is cleared, not just the members, because
// later tests compare records with memcmp, which takes in any padding bytes too.
std::unique_ptr<SNdDisplay> Record(int32_t kind = NDK_ARC) {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->lDispState = 1;  // normal on the A320
  d->lMapKind = kind;
  for (NdPoint& m : d->RwyMark) m.y = -1000.0f;
  d->fWindAngle = -1.0f;
  d->fLatDev = -1000.0f;
  d->fGsDev = -120.0f;
  return d;
}

// A file that cannot be opened gives an empty string rather than an error, so callers notice it
// only through what they do with the text. Binary mode keeps the bytes as they are on disk.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- primitives -----------------------------------------------------------

TEST(NdA320Prims, MessageCodesOneToFiveAndNoOthers) {
  struct Case {
    int32_t code;
    const char* text;
    int32_t colour;
  };
  const Case cases[] = {
      {1, "GPS PRIMARY LOST", 218},     {2, "NAV ACCUR DOWNGRAD", 218},
      {3, "NAV ACCUR UPGRAD", 222},     {4, "SPECIF VOR-D UNAVAIL", 218},
      {5, "GPS PRIMARY", 222},          {0, "", 0},
      {6, "", 0},                       {8, "", 0},  // A330/A340 codes only
      {-1, "", 0},
  };
  // The last three texts belong to no case above, so they must be missing under each code tried.
  const char* all[] = {"GPS PRIMARY LOST",     "NAV ACCUR DOWNGRAD", "NAV ACCUR UPGRAD",
                       "SPECIF VOR-D UNAVAIL", "GPS PRIMARY",        "BACK UP PLAN",
                       "CHECK NORTH REF",      "SELECT TRUE"};
  for (const Case& c : cases) {
    auto d = Record();
    d->lMsgCode = c.code;
    const ndwin::Picture p = ndwin::Build(*d);
    // The whole list is searched for each code, so a second, stray message fails just as a missing
    // one does. An empty expected text equals no entry of the list, which makes the codes without
    // a message demand that all the texts are absent.
    for (const char* t : all) {
      const Prim* q = FindText(p, t);
      if (std::string(t) == c.text) {
        ASSERT_NE(q, nullptr) << c.code;
        EXPECT_EQ(q->colour, c.colour) << c.code;
      } else {
        EXPECT_EQ(q, nullptr) << c.code << " " << t;
      }
    }
  }
}

TEST(NdA320Prims, DisplayStatesOneNormalTwoModeThreeRange) {
  struct Case {
    int32_t state;
    const char* text;  // "" none
    bool map;
  };
  const Case cases[] = {
      {0, "MAP NOT AVAIL", false}, {1, "", true},       {2, "MODE CHANGE", false},
      {3, "RANGE CHANGE", false},  {4, "", false},  // the A330/A340's RANGE CHANGE
  };
  // NAV B/UP is expected in no case, so it must not appear in any of the five states.
  const char* all[] = {"MAP NOT AVAIL", "MODE CHANGE", "RANGE CHANGE", "NAV B/UP"};
  for (const Case& c : cases) {
    auto d = Record();
    d->lDispState = c.state;
    // One route segment is enough to tell whether the map is drawn: it gives one kSegment
    // primitive in state 1 and none in the other states, even in state 4, which shows no text
    // either.
    d->nRoutePt = 1;
    const ndwin::Picture p = ndwin::Build(*d);
    for (const char* t : all)
      EXPECT_EQ(FindText(p, t) != nullptr, std::string(t) == c.text) << c.state << " " << t;
    EXPECT_EQ(Of(p, PrimKind::kSegment).size(), c.map ? 1u : 0u) << c.state;
  }
}

// ROSE ILS: four dots of the lateral scale, four of the glide-slope scale
// (two fGsScale values, each with its half).
TEST(NdA320Prims, IlsScalesInTheColourOfTheirWords) {
  struct Case {
    int32_t lat, gs;      // lScaleColour[2], [3]
    int32_t wantLat, wantGs;
  };
  // The two mixed rows catch a mix-up of the words: with 244 for the lateral scale and 222 for the
  // glide slope, swapped indexes would colour both sets of dots wrongly. The last row uses two
  // different unknown codes, and both must fall back to 222.
  const Case cases[] = {
      {244, 244, 244, 244}, {222, 222, 222, 222}, {244, 222, 244, 222},
      {222, 244, 222, 244}, {0, 7, 222, 222},  // unknown codes: white
  };
  for (const Case& c : cases) {
    auto d = Record(NDK_ROSE);
    d->lSubKind = NDR_ILS;
    d->lDevBits = 4;
    d->fGsScale[0] = 80.0f, d->fGsScale[1] = -80.0f;
    d->lScaleColour[2] = c.lat, d->lScaleColour[3] = c.gs;
    // Dots are counted per scale when they have the wanted colour, and a dot in a wrong colour
    // goes to other. Expecting 4, 4 and 0 therefore checks both the number of dots and their
    // colours.
    int32_t lat = 0, gs = 0, other = 0;
    for (const Prim& q : Of(ndwin::Build(*d), PrimKind::kSymbol)) {
      if (q.code != ndwin::kSymDevDot) continue;
      // The glide-slope dots stand at the right (x 333.3 display px).
      if (q.x0 > 250.0f)
        gs += q.colour == c.wantGs, other += q.colour != c.wantGs;
      else
        lat += q.colour == c.wantLat, other += q.colour != c.wantLat;
    }
    EXPECT_EQ(lat, 4) << c.lat;
    EXPECT_EQ(gs, 4) << c.gs;
    EXPECT_EQ(other, 0);
  }
  // A VOR's scale stays white whatever the words hold.
  auto d = Record(NDK_ROSE);
  d->lSubKind = NDR_VOR;
  d->lDevBits = 8;
  // Both words hold the highlight code here, so a VOR scale that took its colour from them would
  // come out as 244 and fail.
  d->lScaleColour[2] = d->lScaleColour[3] = 244;
  int32_t dots = 0;
  for (const Prim& q : Of(ndwin::Build(*d), PrimKind::kSymbol))
    if (q.code == ndwin::kSymDevDot) {
      ++dots;
      EXPECT_EQ(q.colour, 222);
    }
  EXPECT_EQ(dots, 4);
  // These two ARGB values are the ones the painting test further down looks for in the pixels, so
  // the link from colour code to pixel value is pinned here first.
  EXPECT_EQ(ndwin::ArgbOf(244), 0xFFFFFF30u);
  EXPECT_EQ(ndwin::ArgbOf(222), 0xFFFFFFFFu);
}

TEST(NdA320Prims, OffsetLegIsOneLineFromTheCentreToTheArcEnd) {
  // An earlier fly-by left its points in the block; the offset leg keeps them.
  for (bool cur : {true, false}) {
    auto d = Record();
    d->fWinX = -580.0f, d->fWinY = -330.0f;  // absolute = relative + (218, 61)
    d->lNavColour[0] = 219;                  // managed: solid green
    // The same data goes into CurLeg and then into NextLeg, each time in a fresh record, so the
    // other leg stays zeroed and adds no line of its own.
    NdActiveLeg& l = cur ? d->CurLeg : d->NextLeg;
    l.lKind = 8;
    l.fCx = 218.0f, l.fCy = 61.0f;       // relative (0, 0)
    l.ArcEnd = {278.0f, 181.0f};         // relative (60, 120)
    // From here on the values are leftovers of the earlier arc. If any of them were used, the line
    // would start or end elsewhere, or there would be more than one stroke.
    l.StraightIn = {118.0f, 11.0f};
    l.ArcStart = {150.0f, 30.0f};
    l.StraightOut = {400.0f, 300.0f};
    l.dRadiusPx = 40.0;
    l.dArcFrom = 0.0, l.dArcTo = -2.0, l.lRightTurn = 1;
    const ndwin::Picture p = ndwin::Build(*d);
    std::vector<Prim> legs;
    // Width 3 together with map 1 picks out the leg strokes from the rest of the picture, whatever
    // their kind, so an arc drawn by mistake would be counted as well.
    for (const Prim& q : p.prims)
      if (q.width == 3.0f && q.map == 1) legs.push_back(q);
    ASSERT_EQ(legs.size(), 1u) << cur;
    EXPECT_EQ(legs[0].kind, PrimKind::kLine);
    EXPECT_FLOAT_EQ(legs[0].x0, 0.0f);
    EXPECT_FLOAT_EQ(legs[0].y0, 0.0f);
    EXPECT_FLOAT_EQ(legs[0].x1, 60.0f);
    EXPECT_FLOAT_EQ(legs[0].y1, 120.0f);
    // The code in lNavColour is not passed straight through: 219 in the record comes out as colour
    // 217 with a solid stroke.
    EXPECT_EQ(legs[0].colour, 217);
    EXPECT_EQ(legs[0].dashed, 0);
  }
}

TEST(NdA320Prims, CountsAndIndexesStayWithinTheA320Capacities) {
  auto d = Record();
  for (int32_t& s : d->lRouteStyle) s = 0;
  // A count of n draws n segments over the points 0 to n, so the 200 points of the array hold at
  // most 199 segments. 5000 and 200 are both cut to 199, 199 is the limit itself, and 198 shows
  // that a smaller count passes unchanged.
  d->nRoutePt = 5000;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 199u);
  d->nRoutePt = 200;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 199u);
  d->nRoutePt = 199;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 199u);
  d->nRoutePt = 198;
  EXPECT_EQ(Of(ndwin::Build(*d), PrimKind::kSegment).size(), 198u);
  // The last symbol (199) is drawn; nothing past the array is read (the
  // sanitizer would tell).
  auto s = Record();
  s->NdSymbols[199].lSymbol = 8;
  s->NdSymbols[199].x = 10.0f, s->NdSymbols[199].y = 50.0f;
  SetText(s->NdSymbols[199].Text[0], 217, "LAST");
  EXPECT_NE(FindText(ndwin::Build(*s), "LAST"), nullptr);
}

// On the ARC square (origin 340, 618; 1.74 square px per display px) the
// receivers' first line stands at square y 618: display y 0; the lines
// below at 20 and 40 square px: display y -11.494 and -22.989. The left
// texts start 14 px from the side (x -187.356), the right ones end there
// (x 187.356); the distance's unit 50 px right of the left edge (-158.621),
// the right distance 30 px left of the right edge (170.115).
TEST(NdA320Prims, FourReceiverTextsASideOneUnderTheOther) {
  auto d = Record();
  const char* texts[8] = {"VOR1", "XOR", "12.5", "NM", "ADF2", "BOR", "7.0", "NM"};
  const uint8_t colours[8] = {222, 220, 217, 220, 222, 217, 217, 220};
  for (int i = 0; i < 8; ++i) SetText(d->RadioText[i], colours[i], texts[i]);
  const ndwin::Picture p = ndwin::Build(*d);
  struct Want {
    const char* text;
    int32_t nth;  // among equal texts, in drawing order
    float x, y;
    int32_t anchor, colour;
  };
  // An x is the square position less 340, divided by 1.74: the left edge at 14 gives -326 / 1.74 =
  // -187.356, and the unit at 14 + 50 = 64 gives -276 / 1.74 = -158.621. A y is 618 less the
  // square position, so the second line at 638 gives -20 / 1.74 = -11.494.
  const Want want[] = {
      {"VOR1", 0, -187.356f, 0.0f, ndwin::kAnchorLeft, 222},
      {"XOR", 0, -187.356f, -11.494f, ndwin::kAnchorLeft, 220},
      {"12.5", 0, -187.356f, -22.989f, ndwin::kAnchorLeft, 217},
      {"NM", 0, -158.621f, -22.989f, ndwin::kAnchorLeft, 220},
      {"ADF2", 0, 187.356f, 0.0f, ndwin::kAnchorRight, 222},
      {"BOR", 0, 187.356f, -11.494f, ndwin::kAnchorRight, 217},
      {"7.0", 0, 170.115f, -22.989f, ndwin::kAnchorRight, 217},
      {"NM", 1, 187.356f, -22.989f, ndwin::kAnchorRight, 220},
  };
  for (const Want& w : want) {
    int32_t seen = 0;
    const Prim* q = nullptr;
    // The counter moves only on a text that matches, because the && chain stops before seen++
    // otherwise. For the second NM, nth is 1: the first match compares 0 with 1 and is passed
    // over, the next compares 1 with 1 and is taken. This relies on the left side being drawn
    // before the right.
    for (const Prim& r : p.prims)
      if (r.kind == PrimKind::kText && r.text == w.text && seen++ == w.nth) {
        q = &r;
        break;
      }
    ASSERT_NE(q, nullptr) << w.text;
    EXPECT_NEAR(q->x0, w.x, 1e-3) << w.text;
    EXPECT_NEAR(q->y0, w.y, 1e-3) << w.text;
    EXPECT_EQ(q->anchor, w.anchor) << w.text;
    EXPECT_EQ(q->colour, w.colour) << w.text;
  }
}

TEST(NdA320Prims, SymbolWithIdentAndThreeAnnotationLines) {
  auto d = Record();
  NdSymbol& s = d->NdSymbols[0];
  s.x = 30.0f, s.y = 100.0f, s.lSymbol = 8;
  SetText(s.Text[0], 219, "XAFEN");
  SetText(s.Text[1], 222, "FL120");
  SetText(s.Text[2], 220, "250");
  SetText(s.Text[3], 218, "12:40");
  const ndwin::Picture p = ndwin::Build(*d);
  const char* lines[] = {"XAFEN", "FL120", "250", "12:40"};
  const int32_t colours[] = {219, 222, 220, 218};
  // The ident serves as the reference for the other lines, so the test fixes their spacing and
  // common left edge without depending on where the label stands relative to its symbol.
  const Prim* first = FindText(p, lines[0]);
  ASSERT_NE(first, nullptr);
  for (int k = 0; k < 4; ++k) {
    const Prim* q = FindText(p, lines[k]);
    ASSERT_NE(q, nullptr) << k;
    EXPECT_EQ(q->colour, colours[k]);
    // Each line starts at the ident's x and sits lower by 16 / 1.74 = 9.195 per step, so the third
    // annotation is 27.586 below it. Display y grows upwards, which is why the line's y is
    // subtracted from the ident's.
    EXPECT_FLOAT_EQ(q->x0, first->x0);
    // 16 square px a line: 9.195 display px on the ARC square.
    EXPECT_NEAR(first->y0 - q->y0, 9.1954f * static_cast<float>(k), 1e-3) << k;
  }
}

// ---- the dump ---------------------------------------------------------------

TEST(NdA320Dump, FirstLineNamesTheEditionAndOnlyA320MembersAreWritten) {
  auto d = Record();
  d->lMsgCode = 5;
  // One segment needs two points and one style, so the dump may hold RoutePt[0] and RoutePt[1] but
  // not RoutePt[2] or lRouteStyle[1], both of which are on the list of absent names below.
  d->nRoutePt = 1;
  d->RoutePt[0] = {10.0f, 20.5f};
  SetText(d->RadioText[7], 220, "NM");
  // The last symbol and its last text line are filled, to show that the dump reaches the end of
  // both arrays.
  d->NdSymbols[199].lSymbol = 8;
  SetText(d->NdSymbols[199].Text[3], 218, "12:40");
  d->lScaleColour[2] = 244;
  d->CurLeg.lKind = 8;
  const std::string dump = ndwin::WriteDump(*d);
  ASSERT_EQ(dump.substr(0, dump.find('\n')), "NDDUMP 1 A320");
  // Each pattern carries the line breaks on both sides, so it matches a whole line: a value of 50
  // would not pass for the 5 in lMsgCode.
  for (const char* line : {"\nlMsgCode 5\n", "\nRoutePt[0].x 10\n", "\nRoutePt[0].y 20.5\n",
                           "\nRadioText[7] 220 \"NM\"\n", "\nNdSymbols[199].Text[3] 218 \"12:40\"\n",
                           "\nlScaleColour[2] 244\n", "\nCurLeg.lKind 8\n", "\nlDispState 1\n",
                           "\nEND\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  // These are searched as bare substrings, so a name is caught wherever it appears in a line. The
  // indexed ones are just past an array's end, such as RadioText[8], or past the count in use,
  // such as RoutePt[2].
  for (const char* name : {"lMora", "dEnergyPx", "lFixShown", "FixItems", "FixPt", "DirToRadial",
                           "DirToTarget", "lIlsCrsNeg", "lNdTrueRef", "lTrueColour", "lHighLat",
                           "txtGridHdg", "RadioText[8]", ".Text[4]", "NdSymbols[200]",
                           "RoutePt[2]", "lRouteStyle[1]"})
    EXPECT_EQ(dump.find(name), std::string::npos) << name;
  auto back = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(dump, back.get(), &error)) << error;
  // Byte equality holds because the entries the dump leaves out are zero in both records. A test
  // that filled a route point beyond nRoutePt could not expect this.
  EXPECT_EQ(std::memcmp(back.get(), d.get(), sizeof *d), 0);
}

TEST(NdA320Dump, TheOtherEditionsDumpAndMembersAreRefusedTargetUnchanged) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"NDDUMP 1\nlMsgCode 3\nEND\n", "line 1: the dump does not start with NDDUMP 1 A320"},
      {"NDDUMP 1 A330\nEND\n", "line 1: the dump does not start with NDDUMP 1 A320"},
      {"NDDUMP 1 A320\nlMora 45\nEND\n", "line 2: unknown member lMora"},
      {"NDDUMP 1 A320\nlMsgCode 1\nRadioText[8] 220 \"NM\"\nEND\n",
       "line 3: unknown member RadioText[8]"},
      {"NDDUMP 1 A320\nNdSymbols[0].Text[4] 220 \"X\"\nEND\n",
       "line 2: unknown member NdSymbols[0].Text[4]"},
      {"NDDUMP 1 A320\nRoutePt[200].x 1\nEND\n", "line 2: unknown member RoutePt[200].x"},
  };
  for (const auto& c : cases) {
    auto d = Record();
    // 4 differs from the 1 and 3 that the refused texts carry, so a value that slipped through
    // would show in the comparison.
    d->lMsgCode = 4;
    const auto before = std::make_unique<SNdDisplay>(*d);
    std::string error;
    EXPECT_FALSE(ndwin::ReadDump(c.text, d.get(), &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(std::memcmp(before.get(), d.get(), sizeof *d), 0) << c.text;
  }
  // The A330/A340 frame checked in beside the A320 one.
  auto d = Record();
  std::string error;
  EXPECT_FALSE(ndwin::ReadDump(Slurp(PXT_ARC_DUMP), d.get(), &error));
  EXPECT_EQ(error, "line 1: the dump does not start with NDDUMP 1 A320");
}

TEST(NdA320Dump, CheckedInFrameReadsBackToTheSameRecord) {
  // The target does not come from Record(), so the values checked below cannot be presets of the
  // test helper.
  auto d = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(Slurp(PXT_A320_DUMP), d.get(), &error)) << error;
  EXPECT_EQ(d->lMsgCode, 1);
  EXPECT_EQ(d->CurLeg.lKind, 8);
  EXPECT_STREQ(d->RadioText[5].szText, "BOR");
  EXPECT_STREQ(d->NdSymbols[0].Text[3].szText, "12:40");
  // Writing the record and reading it into a second one must lose nothing. The values are compared
  // as bytes, so a float written with too few digits would fail here.
  auto again = std::make_unique<SNdDisplay>();
  ASSERT_TRUE(ndwin::ReadDump(ndwin::WriteDump(*d), again.get(), &error)) << error;
  EXPECT_EQ(std::memcmp(again.get(), d.get(), sizeof *d), 0);
  const ndwin::Picture p = ndwin::Build(*d);
  EXPECT_NE(FindText(p, "GPS PRIMARY LOST"), nullptr);
  EXPECT_NE(FindText(p, "12:40"), nullptr);
  EXPECT_NE(FindText(p, "ADF2"), nullptr);
}

// ---- ndsnap_a320 and the painter ------------------------------------------------

int RunSnap(const std::string& args, std::string* err) {
  // The process id in the name keeps test programs that run at the same time from overwriting each
  // other's log.
  const fs::path log = fs::temp_directory_path() / ("ndsnap_a320_test." + std::to_string(getpid()) + ".err");
  const int r = std::system((std::string(PXT_NDSNAP) + " " + args + " 2>" + log.string()).c_str());
  *err = Slurp(log.string());
  fs::remove(log);
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

fs::path Artefacts() {
  // The pictures go into the build tree and stay there after the run. An existing folder is no
  // error and keeps its files, which is why the test removes its own targets before it starts.
  const fs::path d = fs::path(PX_BINARY_DIR) / "tests/artefacts/ndsnap_a320";
  fs::create_directories(d);
  return d;
}

class NdA320Paint : public ::testing::Test {
 protected:
  // The hub is started once before the first test of this class and stopped after the last one, so
  // the tests share it and none of them may stop it.
  static void SetUpTestSuite() { ASSERT_TRUE(pxhub::Start(nullptr)); }
  static void TearDownTestSuite() { pxhub::Stop(); }
};

TEST_F(NdA320Paint, SnapRendersTheA320DumpAndRefusesTheOtherEditions) {
  const fs::path png = Artefacts() / "a320.png";
  // A picture left by an earlier run could otherwise be loaded below and stand in for one that was
  // not written this time.
  fs::remove(png);
  std::string err;
  ASSERT_EQ(RunSnap(std::string(PXT_A320_DUMP) + " " + png.string() + " 384", &err), 0) << err;
  QImage snap(QString::fromStdString(png.string()));
  ASSERT_EQ(snap.width(), 384);
  auto record = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(Slurp(PXT_A320_DUMP), record.get(), &error)) << error;
  const ndwin::Picture pic = ndwin::Build(*record);
  // The picture rendered here is brought to the format of the loaded file, so that both hold their
  // colours in the same way before pixels are compared.
  const QImage own = ndwin::Render(pic, 384, 384).convertToFormat(snap.format());
  int differ = 0;
  // Every twelfth pixel from 4 on is compared in both directions, 32 by 32 = 1024 samples, and not
  // one may differ.
  for (int y = 4; y < 384; y += 12)
    for (int x = 4; x < 384; x += 12) differ += snap.pixel(x, y) != own.pixel(x, y);
  EXPECT_EQ(differ, 0);
  // The offset leg's midpoint: relative (30, 60), solid green (managed).
  double px, py;
  // ToImage turns map coordinates into image pixels for the given size. The result is rounded to
  // the nearest pixel, which keeps the sample inside the leg's stroke.
  ndwin::ToImage(pic, 30.0f, 60.0f, 384, 384, &px, &py);
  EXPECT_EQ(snap.pixel(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))),
            0xFF20E020u);

  const fs::path other = Artefacts() / "arc.png";
  fs::remove(other);
  // A dump of the other edition must end the program with code 2, with the reader's message on the
  // error output and no picture file, not even an empty one.
  EXPECT_EQ(RunSnap(std::string(PXT_ARC_DUMP) + " " + other.string(), &err), 2);
  EXPECT_NE(err.find("line 1: the dump does not start with NDDUMP 1 A320"), std::string::npos)
      << err;
  // rfind with start 0 can only match at the very beginning, so this checks that the message
  // starts with the program's name.
  EXPECT_EQ(err.rfind("ndsnap_a320: ", 0), 0u) << err;
  EXPECT_FALSE(fs::exists(other));
}

// The ILS scales painted: the highlight yellow (FF FF 30), else white.
// The checked-in A320 frame: the same pixels as the painter gave before it
// spared the range clip where it changes nothing.
TEST_F(NdA320Paint, CheckedInFramePaintsAsBefore) {
  const std::string golden = std::string(PXT_NDWIN_DIR) + "/tests/data/a320_768.png";
  const int differ = ndwintest::DiffersFromGolden(PXT_A320_DUMP, golden);
  // A negative result has to fail as well, and the upper bound alone would let it pass.
  EXPECT_GE(differ, 0);
  EXPECT_LE(differ, ndwintest::GoldenSlack(golden));
}

TEST_F(NdA320Paint, IlsScaleDotsInTheHighlightOrWhite) {
  for (int32_t word : {244, 222}) {
    auto d = Record(NDK_ROSE);
    d->lSubKind = NDR_ILS;
    d->lDevBits = 4;
    d->fCrsPtr = 0.0f;
    d->lScaleColour[2] = d->lScaleColour[3] = word;
    const ndwin::Picture pic = ndwin::Build(*d);
    const QImage img = ndwin::Render(pic, 680, 680);
    // The lateral dot 80 px right of the rose centre (0, 150).
    double px, py;
    ndwin::ToImage(pic, 80.0f, 150.0f, 680, 680, &px, &py);
    // A block of 7 by 7 pixels around the dot is searched, so the test does not hang on the one
    // pixel that the position truncates to. Only exact colours are counted; an edge pixel blended
    // with the background adds to neither sum. Each word must give its own colour and no trace of
    // the other.
    int yellow = 0, white = 0;
    for (int y = static_cast<int>(py) - 3; y <= static_cast<int>(py) + 3; ++y)
      for (int x = static_cast<int>(px) - 3; x <= static_cast<int>(px) + 3; ++x) {
        yellow += img.pixel(x, y) == 0xFFFFFF30u;
        white += img.pixel(x, y) == 0xFFFFFFFFu;
      }
    if (word == 244) {
      EXPECT_GT(yellow, 0);
      EXPECT_EQ(white, 0);
    } else {
      EXPECT_EQ(yellow, 0);
      EXPECT_GT(white, 0);
    }
  }
}

// ---- the driver files on the A320 ND rig --------------------------------------

class NdA320Driver : public ndwintest::DriverTest {};

TEST_F(NdA320Driver, TwoWindowsOnTheHubEachPaintItsOwnSide) {
  Make("[ND_WIN]\noutput=window\nsize=320\n", true);
  rig->Host().Cycle(4);
  ASSERT_NE(QApplication::instance(), nullptr);
  // Windows are told apart by the start of their titles, and each match adds 1. Two of each kind
  // must exist at the same time in the one application.
  int nd = 0, mcduWins = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    nd += w->windowTitle().startsWith("ND ");
    mcduWins += w->windowTitle().startsWith("MCDU ");
  }
  EXPECT_EQ(nd, 2);
  EXPECT_EQ(mcduWins, 2);
  for (int side = 0; side < 2; ++side) {
    ndwin::Window* w = drv.Win(side);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString("ND %1").arg(side + 1));
    // Four cycles have run, so each side must have had at least four frames before its last one is
    // compared.
    EXPECT_GE(drv.Frames(side), 4);
    // The record holds the position of its own window on the screen. Comparing it for both sides
    // shows that the frames did not change places, and that only proves something because the two
    // positions are required to differ after the loop.
    const SNdDisplay& f = *drv.Frame(side);
    EXPECT_EQ(f.fWinX, static_cast<float>(w->pos().x())) << side;
    EXPECT_EQ(f.fWinY, static_cast<float>(w->pos().y())) << side;
    w->Settle();
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The same frame is rendered afresh outside the window, at the 320 pixels set in the ini text,
    // and has to match what the window shows.
    const QImage own = ndwin::Render(ndwin::Build(f), 320, 320);
    // drawn counts the samples that are not background. Without it, two blank pictures would agree
    // and the test would pass.
    int differ = 0, drawn = 0;
    for (int y = 3; y < 320; y += 9)
      for (int x = 3; x < 320; x += 9) {
        differ += shown.pixel(x, y) != own.pixel(x, y);
        drawn += own.pixel(x, y) != ndwin::kBackground;
      }
    EXPECT_EQ(differ, 0) << side;
    EXPECT_GT(drawn, 0) << side;
  }
  EXPECT_NE(drv.Win(0)->pos(), drv.Win(1)->pos());
}

TEST_F(NdA320Driver, PngFilesAndAnA320Dump) {
  pxtest::TempDir out;
  Make("[ND_WIN]\noutput=png\nevery=2\nsize=100\nfolder=" + out.Path() + "\n");
  rig->Host().Cycle(5);
  // With every=2 the even frame numbers are written, so 000000 and 000002 exist and 000003 does
  // not. A file that is missing loads as a null image of width 0, so the width check also proves
  // that it is there.
  for (const char* f : {"ND1_000000.png", "ND1_000002.png", "ND2_000002.png"}) {
    QImage img(QString::fromStdString(out / f));
    EXPECT_EQ(img.width(), 100) << f;
  }
  EXPECT_FALSE(fs::exists(out / "ND1_000003.png"));
  // With output=png there is no window for the side, only files.
  EXPECT_EQ(drv.Win(0), nullptr);
  const std::string dump = out / "side1.ndd";
  // The function is looked up by name in the driver of side 0 and called through a plain pointer,
  // so the type given here must match its real signature. A return value of 0 means the dump was
  // written.
  ASSERT_EQ(drv.Proc<int32_t (*)(const char*)>(0, "NdWinDump")(dump.c_str()), 0);
  const std::string text = pxtest::ReadFile(dump);
  EXPECT_EQ(text.substr(0, text.find('\n')), "NDDUMP 1 A320");
  auto back = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(text, back.get(), &error)) << error;
  // The frame read back is held against the live frame of the same side by the number of
  // primitives it builds, not byte by byte.
  EXPECT_EQ(ndwin::Build(*back).prims.size(), ndwin::Build(*drv.Frame(0)).prims.size());
}

}  // namespace
