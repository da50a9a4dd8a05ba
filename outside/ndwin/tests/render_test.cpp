// The painter offscreen: sampled pixels of rendered records, never whole
// images. Colours are written out as a pilot expects them (green, amber,
// magenta, cyan, white, yellow, blue); places are worked by hand from the
// record's relative coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "ndwin/render.h"
#include "pxhub/hub.h"
#include "pxtest/test_host.h"

#include "golden.h"

namespace {

constexpr QRgb kGreen = 0xFF20E020, kAmber = 0xFFFFA000, kMagenta = 0xFFFF40FF,
               kCyan = 0xFF30D0FF, kWhite = 0xFFFFFFFF, kYellow = 0xFFFFFF30,
               kBlue = 0xFF4080FF, kBlack = 0xFF000000;
// The window of every frame here, and what absolute coordinates add.
constexpr float kWinX = -580.0f, kWinY = -330.0f;
constexpr float kAbsX = kWinX + 798.0f, kAbsY = kWinY + 391.0f;
constexpr int kSide = 680;  // one image pixel per pixel of the drawing square

std::unique_ptr<SNdDisplay> Frame(int32_t kind = NDK_ARC) {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->lDispState = NDD_NORMAL;
  d->lMapKind = kind;
  d->fWinX = kWinX, d->fWinY = kWinY;
  for (NdPoint& m : d->RwyMark) m.y = -1000.0f;
  d->fWindAngle = -1.0f;
  d->lMora = -1;
  d->fLatDev = -1000.0f;
  d->fGsDev = -120.0f;
  return d;
}

class NdRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pxhub::Start(nullptr)); }
  static void TearDownTestSuite() { pxhub::Stop(); }

  void Draw(const SNdDisplay& d) {
    pic_ = ndwin::Build(d);
    img_ = ndwin::Render(pic_, kSide, kSide);
  }
  // The image point of a display point, moved by (dx, dy) image pixels.
  QPoint Img(float x, float y, double dx = 0, double dy = 0) const {
    double px, py;
    ndwin::ToImage(pic_, x, y, img_.width(), img_.height(), &px, &py);
    return {static_cast<int>(std::lround(px + dx)), static_cast<int>(std::lround(py + dy))};
  }
  // Whether `rgb` is within `r` image pixels of the point.
  bool Near(QPoint p, QRgb rgb, int r = 1) const {
    for (int y = p.y() - r; y <= p.y() + r; ++y)
      for (int x = p.x() - r; x <= p.x() + r; ++x)
        if (img_.valid(x, y) && img_.pixel(x, y) == rgb) return true;
    return false;
  }
  bool Blank(QPoint p, int r = 1) const {
    for (int y = p.y() - r; y <= p.y() + r; ++y)
      for (int x = p.x() - r; x <= p.x() + r; ++x)
        if (img_.valid(x, y) && img_.pixel(x, y) != kBlack) return false;
    return true;
  }
  // Pixels of colour `rgb` in a box of display space.
  int Count(float x0, float y0, float x1, float y1, QRgb rgb) const {
    const QPoint a = Img(x0, y1), b = Img(x1, y0);
    int n = 0;
    for (int y = a.y(); y <= b.y(); ++y)
      for (int x = a.x(); x <= b.x(); ++x) n += img_.valid(x, y) && img_.pixel(x, y) == rgb;
    return n;
  }
  ndwin::Picture pic_;
  QImage img_;
};

// An item at relative (60, 120) of an ARC frame, with an empty ident.
NdSymbol& Item(SNdDisplay& d, int32_t code, uint8_t colour) {
  NdSymbol& s = d.NdSymbols[0];
  s.x = 60.0f, s.y = 120.0f;
  s.lSymbol = code;
  s.Text[0].cByte = colour;
  return s;
}

TEST_F(NdRender, EveryColourCodeInTheColourItsUsesGiveIt) {
  const struct {
    uint8_t code;
    QRgb rgb;
  } cases[] = {
      {217, kGreen},  {218, kAmber},  {219, kMagenta}, {220, kCyan},
      {222, kWhite},  {167, kYellow}, {243, kYellow},
  };
  for (const auto& c : cases) {
    auto d = Frame();
    Item(*d, 15, c.code);  // the speed-change dot, filled in its colour
    Draw(*d);
    EXPECT_TRUE(Near(Img(60.0f, 120.0f), c.rgb, 0)) << int(c.code);
  }
  // The constraint ring: amber missed, magenta met, white not considered.
  for (auto [code, rgb] : {std::pair{218, kAmber}, std::pair{219, kMagenta}, std::pair{222, kWhite}}) {
    auto d = Frame();
    Item(*d, 8, 217).lCstrColour = code;
    Draw(*d);
    EXPECT_TRUE(Near(Img(60.0f, 120.0f, 11, 0), rgb)) << code;
    EXPECT_TRUE(Near(Img(60.0f, 120.0f, 0, -7), kGreen)) << code;  // the waypoint itself
  }
}

TEST_F(NdRender, RouteStylesInTheirColourAndDash) {
  const struct {
    int32_t style;
    QRgb rgb;
    bool dashed;
  } cases[] = {
      {0, kGreen, false}, {1, kWhite, false}, {2, kBlue, true},  {3, kYellow, false},
      {4, kYellow, true}, {5, kGreen, true},  {6, kBlue, true},
  };
  for (const auto& c : cases) {
    auto d = Frame();
    d->nRoutePt = 1;
    d->RoutePt[0] = {kAbsX - 100.0f, kAbsY + 100.0f};
    d->RoutePt[1] = {kAbsX + 100.0f, kAbsY + 100.0f};
    d->lRouteStyle[0] = c.style;
    Draw(*d);
    int on = 0, n = 0;
    for (float x = -80.0f; x <= 80.0f; x += 0.5f, ++n) on += Near(Img(x, 100.0f), c.rgb, 0);
    if (c.dashed) {
      EXPECT_GT(on, n / 5) << c.style;
      EXPECT_LT(on, n * 9 / 10) << c.style;
    } else {
      EXPECT_EQ(on, n) << c.style;
    }
  }
}

// Each symbol code by the pixels that tell its shape from the others, in
// image pixels round the item's point (y down).
TEST_F(NdRender, EverySymbolCodeHasItsShape) {
  struct Px {
    double dx, dy;
  };
  const struct {
    int32_t code;
    std::vector<Px> on, off;
    const char* what;
  } cases[] = {
      {2, {{0, 0}, {5, 5}, {-5, 5}, {0, -8}}, {{3, -8}}, "airport: a star"},
      {3, {{0, 0}, {0, -8}, {3.4, 3.4}, {-3.4, -3.4}}, {{7, 7}}, "VOR-DME: a cross in a circle"},
      {4, {{0, 0}, {0, -8}, {8, 0}}, {{4, 4}, {-4, -4}}, "VOR: a cross"},
      {5, {{6, 0}, {0, -6}}, {{0, 0}, {0, -9}}, "DME: a circle"},
      {6, {{0, -7}, {0, 5.6}}, {{0, 0}, {6, -6}}, "NDB: a triangle"},
      {7, {{7, 0}, {0, -6}}, {{0, 0}, {0, -9}}, "TACAN: a hexagon"},
      {8, {{0, -7}, {7, 0}}, {{0, 0}, {5, -5}}, "waypoint: a diamond"},
      {9, {{-6, -6}, {9.6, 6}}, {{-6, 6}}, "(T/D): level, then down"},
      {10, {{-6, 6}, {9.6, -6}}, {{-6, -6}}, "climb: level, then up"},
      {11, {{6, -6}, {-12, 6}}, {{6, 6}}, "level-off in climb: up, then level"},
      {12, {{6, 6}, {-12, -6}}, {{6, -6}}, "level-off in descent: down, then level"},
      {13, {{6, 8.4}, {-12, -7.2}}, {{6, -6}}, "descent intercept: down onto a bar"},
      {14, {{8, 0}, {0, -8}, {-8, 0}}, {{0, -11}}, "(DECEL): a circled D"},
      {15, {{0, 0}, {2, 2}}, {{0, -8}}, "speed change: a dot"},
      {16, {{7, 0}, {0, -3}}, {{-3, 0}}, "time marker: a clock"},
      {17, {{0, 13}, {14, 13}}, {{-14, 13}}, "hold turning right"},
      {18, {{0, 13}, {-14, 13}}, {{14, 13}}, "hold turning left"},
  };
  for (const auto& c : cases) {
    auto d = Frame();
    Item(*d, c.code, 222);
    Draw(*d);
    for (const Px& p : c.on)
      EXPECT_TRUE(Near(Img(60.0f, 120.0f, p.dx, p.dy), kWhite) ||
                  Near(Img(60.0f, 120.0f, p.dx, p.dy), kGreen))
          << c.what << " at " << p.dx << "," << p.dy;
    for (const Px& p : c.off)
      EXPECT_TRUE(Blank(Img(60.0f, 120.0f, p.dx, p.dy), 0))
          << c.what << " blank at " << p.dx << "," << p.dy;
  }
}

TEST_F(NdRender, OnlyHoldsTurnByTheItemAngle) {
  // A right hold inbound 090: its outbound leg lies below the fix.
  auto d = Frame();
  Item(*d, 17, 217).fAngle = 90.0f;
  Draw(*d);
  EXPECT_TRUE(Near(Img(60.0f, 120.0f, -13, 14), kGreen));
  EXPECT_TRUE(Blank(Img(60.0f, 120.0f, -13, -14), 0));
  // A stale angle on a waypoint item leaves the diamond upright.
  Item(*d, 8, 217).fAngle = 45.0f;
  Draw(*d);
  EXPECT_TRUE(Near(Img(60.0f, 120.0f, 0, -7), kGreen));
  EXPECT_TRUE(Blank(Img(60.0f, 120.0f, 5, -5), 0));
}

TEST_F(NdRender, RunwayItemIsARectangleAlongItsCourse) {
  // Threshold at (40, 100), between the range rings; course 090, 40 px long.
  auto d = Frame();
  NdSymbol& s = Item(*d, 1, 222);
  s.x = 40.0f, s.y = 100.0f;
  d->RwyMark[1] = {40.0f, 100.0f};
  d->fRwyCourse[1] = 90.0f;
  d->fRwyLen[1] = 40.0f;
  Draw(*d);
  // Two long sides 3.5 px off the centre line, from the threshold east.
  for (float x : {50.0f, 70.0f}) {
    EXPECT_TRUE(Near(Img(x, 100.0f, 0, -3.5), kWhite, 1)) << x;
    EXPECT_TRUE(Near(Img(x, 100.0f, 0, 3.5), kWhite, 1)) << x;
    EXPECT_TRUE(Blank(Img(x, 100.0f), 0)) << x;
  }
  EXPECT_TRUE(Blank(Img(90.0f, 100.0f), 1));          // it ends at 80
  EXPECT_TRUE(Blank(Img(40.0f, 100.0f, 0, -20), 0));  // nothing across the course
}

TEST_F(NdRender, HoldRacetrackLiesOnTheSideOfItsTurns) {
  for (int32_t right : {1, 0}) {
    auto d = Frame();
    NdHold& h = d->Hold[0];
    h.lKind = 1;
    h.x = kAbsX, h.y = kAbsY + 150.0f;  // the fix 150 px ahead
    h.fInboundAngle = 0.0f;             // inbound straight up the display
    h.fRadiusPx = 20.0f;
    h.fLegPx = 60.0f;
    h.lRightTurn = right;
    Draw(*d);
    const float side = right ? 40.0f : -40.0f;
    EXPECT_TRUE(Near(Img(0.0f, 120.0f), kGreen)) << right;   // inbound leg
    EXPECT_TRUE(Near(Img(side, 120.0f), kGreen)) << right;   // outbound leg
    EXPECT_TRUE(Blank(Img(-side, 120.0f), 1)) << right;
  }
  // The temporary plan's hold: yellow.
  auto d = Frame();
  d->Hold[1] = {2, kAbsX, kAbsY + 150.0f, 60.0f, 20.0f, 0.0f, 0, 0.0f, 1};
  Draw(*d);
  int yellow = 0;
  for (float y = 92.0f; y <= 148.0f; y += 0.5f) yellow += Near(Img(0.0f, y), kYellow, 0);
  EXPECT_GT(yellow, 10);
}

TEST_F(NdRender, CrossTrackTextOnTheSideItsByteGives) {
  for (auto [byte, leftSide] : {std::pair{1, true}, std::pair{0, false}}) {
    auto d = Frame();
    d->txtXtk.cByte = static_cast<uint8_t>(byte);
    std::strcpy(d->txtXtk.szText, leftSide ? "1.2L" : "1.2R");
    Draw(*d);
    const int left = Count(-60.0f, 2.0f, -8.0f, 26.0f, kGreen);
    const int right = Count(8.0f, 2.0f, 60.0f, 26.0f, kGreen);
    if (leftSide) {
      EXPECT_GT(left, 20);
      EXPECT_EQ(right, 0);
    } else {
      EXPECT_EQ(left, 0);
      EXPECT_GT(right, 20);
    }
  }
}

TEST_F(NdRender, EnergyArcRoundTheAircraftInEveryKind) {
  // ARC: the aircraft at the origin; ROSE: at the rose's centre, 150 px up.
  for (auto [kind, acY] : {std::pair{NDK_ARC, 0.0f}, std::pair{NDK_ROSE, 150.0f}}) {
    auto d = Frame(kind);
    d->dEnergyPx = 120.0;
    Draw(*d);
    EXPECT_TRUE(Near(Img(0.0f, acY + 120.0f), kGreen)) << kind;
    if (kind == NDK_ROSE) EXPECT_TRUE(Blank(Img(0.0f, 120.0f), 1));
  }
}

TEST_F(NdRender, CompassRingsAndIndexWhereTheRadiiPutThem) {
  // ARC: the compass 301 px round the aircraft, range rings at a half and
  // three quarters of it, the yellow heading index at its top.
  auto d = Frame(NDK_ARC);
  Draw(*d);
  auto along = [&](float r, float cy, float from, float to) {
    int on = 0;
    for (float a = from; a <= to; a += 0.5f) {
      const double t = a * M_PI / 180.0;
      on += Near(Img(static_cast<float>(r * std::sin(t)), static_cast<float>(cy + r * std::cos(t))),
                 kWhite, 0);
    }
    return on;
  };
  EXPECT_GT(along(301.0f, 0.0f, 5.0f, 40.0f), 50);   // solid
  EXPECT_GT(along(225.75f, 0.0f, 5.0f, 40.0f), 15);  // dashed
  EXPECT_GT(along(150.5f, 0.0f, 5.0f, 40.0f), 15);
  EXPECT_EQ(along(188.0f, 0.0f, 5.0f, 40.0f), 0);
  EXPECT_TRUE(Near(Img(0.0f, 301.0f), kYellow));
  // ROSE and PLAN: the rose 302 px round its centre 150 px above the
  // origin, a ring at half the range.
  for (int32_t kind : {NDK_ROSE, NDK_PLAN}) {
    d = Frame(kind);
    Draw(*d);
    EXPECT_GT(along(302.0f, 150.0f, 60.0f, 120.0f), 100) << kind;
    EXPECT_GT(along(302.0f, 150.0f, 150.0f, 210.0f), 100) << kind;
    EXPECT_GT(along(151.0f, 150.0f, 60.0f, 120.0f), 30) << kind;
    EXPECT_EQ(along(226.0f, 150.0f, 60.0f, 120.0f), 0) << kind;
    EXPECT_TRUE(Near(Img(0.0f, 150.0f), kYellow)) << kind;  // the aircraft in the centre
  }
  d = Frame(NDK_ROSE);
  Draw(*d);
  EXPECT_TRUE(Near(Img(0.0f, 452.0f), kYellow));  // the heading index
}

TEST_F(NdRender, MapClippedAtTheRangeCornerTextsNot) {
  auto d = Frame(NDK_ARC);
  d->nRoutePt = 1;
  d->RoutePt[0] = {kAbsX + 50.0f, kAbsY + 200.0f};
  d->RoutePt[1] = {kAbsX + 50.0f, kAbsY + 400.0f};
  d->lRouteStyle[0] = 0;
  std::strcpy(d->txtGs.szText, "412");
  Draw(*d);
  EXPECT_TRUE(Near(Img(50.0f, 250.0f), kGreen, 0));
  EXPECT_TRUE(Blank(Img(50.0f, 320.0f), 1));  // beyond the 301 px arc
  // The ground speed in the top left corner, outside the range.
  const NdPoint gs{(40.0f - pic_.originX) / pic_.scale, (pic_.originY - 14.0f) / pic_.scale};
  EXPECT_GT(Count(gs.x - 5.0f, gs.y - 5.0f, gs.x + 25.0f, gs.y + 5.0f, kGreen), 10);
}

TEST_F(NdRender, PngIsWrittenAndAnUnwritablePathAnswersFalse) {
  const auto dir = std::filesystem::path(PX_BINARY_DIR) / "tests/artefacts";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "ndwin_render.png").string();
  std::filesystem::remove(file);
  auto d = Frame();
  const ndwin::Picture pic = ndwin::Build(*d);
  ASSERT_TRUE(ndwin::SavePng(ndwin::Render(pic, 320, 320), file));
  QImage back(QString::fromStdString(file));
  ASSERT_EQ(back.width(), 320);
  double px, py;
  ndwin::ToImage(pic, 0.0f, 0.0f, 320, 320, &px, &py);
  EXPECT_EQ(back.pixel(static_cast<int>(px), static_cast<int>(py)), kYellow);
  EXPECT_FALSE(ndwin::SavePng(back, "/nonexistent-dir/x.png"));
  // A wide image keeps the square's shape, centred.
  ndwin::ToImage(pic, 0.0f, 0.0f, 500, 400, &px, &py);
  EXPECT_EQ(ndwin::Render(pic, 500, 400).pixel(static_cast<int>(px), static_cast<int>(py)), kYellow);
  EXPECT_EQ(ndwin::ColourOf(12345).rgba(), kWhite);
}

TEST_F(NdRender, NonFiniteAndHugeValuesDrawWithoutFault) {
  auto d = Frame();
  d->nRoutePt = 2;
  d->RoutePt[1] = {NAN, INFINITY};
  d->CurLeg.lKind = 1;
  d->CurLeg.dRadiusPx = 1e300;
  d->CurLeg.dArcFrom = NAN;
  d->fCompassHdg = INFINITY;
  d->Hold[0].lKind = 1;
  d->Hold[0].fRadiusPx = NAN;
  d->NdSymbols[0].lSymbol = -7;
  d->NdSymbols[0].fAngle = NAN;
  d->NdSymbols[1].lSymbol = 17;
  d->NdSymbols[1].x = NAN;
  d->dEnergyPx = 1e9;
  d->lMapKind = NDK_PLAN;
  d->fAcX = INFINITY;
  const ndwin::Picture pic = ndwin::Build(*d);
  const QImage img = ndwin::Render(pic, 200, 200);
  EXPECT_EQ(img.width(), 200);
}


// The text-heavy frame (265 texts, marks across the range's edge on every
// side, route segments beyond it) at the window's size and shrunk to a
// third, and the ARC frame: the same pixels as the painter gave before it
// spared the range clip where it changes nothing.
TEST_F(NdRender, CheckedInFramesPaintAsBefore) {
  const std::string dir = PXT_NDWIN_DIR;
  for (const auto& [dump, golden] :
       {std::pair{"data/spread_frame.ndd", "tests/data/spread_768.png"},
        std::pair{"data/spread_frame.ndd", "tests/data/spread_256.png"},
        std::pair{"data/arc_frame.ndd", "tests/data/arc_300.png"}}) {
    const int differ = ndwintest::DiffersFromGolden(dir + "/" + dump, dir + "/" + golden);
    EXPECT_GE(differ, 0) << golden;
    EXPECT_LE(differ, ndwintest::GoldenSlack(dir + "/" + golden)) << golden;
  }
}

// A cache kept from frame to frame (as the window's thread keeps it) never
// shows an earlier frame's text: the spread frame's idents renamed, and a
// frame with more texts than the cache keeps, paint as without a cache.
TEST_F(NdRender, TextCacheShowsEachFramesOwnTexts) {
  auto d = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(pxtest::ReadFile(std::string(PXT_NDWIN_DIR) +
                                               "/data/spread_frame.ndd"),
                              d.get(), &error))
      << error;
  ndwin::TextCache cache;
  auto paint = [&cache](const SNdDisplay& f) {
    QImage img(400, 400, QImage::Format_ARGB32);
    QPainter p(&img);
    ndwin::Paint(p, ndwin::Build(f), 400, 400, &cache);
    p.end();
    return img;
  };
  auto differing = [](const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  EXPECT_EQ(differing(paint(*d), ndwin::Render(ndwin::Build(*d), 400, 400)), 0);
  // Twenty frames of new idents, past the cache's 4 096 texts.
  for (int round = 0; round < 20; ++round) {
    for (NdSymbol& s : d->NdSymbols)
      for (NdText& t : s.Text)
        if (t.szText[0]) t.szText[0] = static_cast<char>('A' + round);
    const QImage cached = paint(*d);
    if (round % 6 == 0 || round == 19)
      EXPECT_EQ(differing(cached, ndwin::Render(ndwin::Build(*d), 400, 400)), 0) << round;
  }
}

}  // namespace
