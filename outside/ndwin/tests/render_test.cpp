// The painter offscreen: sampled pixels of a rendered record, never whole images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include <QImage>

#include "ndwin/render.h"
#include "pxhub/hub.h"

namespace {

class NdRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pxhub::Start(nullptr)); }
  static void TearDownTestSuite() { pxhub::Stop(); }

  // An ARC frame with one style-0 segment from relative (-200, 100) to (-100, 200).
  static std::unique_ptr<SNdDisplay> Frame() {
    auto d = std::make_unique<SNdDisplay>();
    std::memset(d.get(), 0, sizeof *d);
    d->lDispState = NDD_NORMAL;
    d->fWinX = -580.0f, d->fWinY = -330.0f;
    for (NdPoint& m : d->RwyMark) m.y = -1000.0f;
    d->fWindAngle = -1.0f;
    d->lMora = -1;
    d->nRoutePt = 2;
    d->RoutePt[0] = {-580.0f + 798.0f - 200.0f, -330.0f + 391.0f + 100.0f};
    d->RoutePt[1] = {-580.0f + 798.0f - 100.0f, -330.0f + 391.0f + 200.0f};
    return d;
  }

  static QRgb At(const ndwin::Picture& pic, const QImage& img, float x, float y) {
    double px, py;
    ndwin::ToImage(pic, x, y, img.width(), img.height(), &px, &py);
    return img.pixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
  }
};

TEST_F(NdRender, SampledPixelsShowSegmentBackgroundAndAircraft) {
  for (auto [w, h] : {std::pair{768, 768}, std::pair{500, 400}}) {
    auto d = Frame();
    const ndwin::Picture pic = ndwin::Build(*d);
    const QImage img = ndwin::Render(pic, w, h);
    ASSERT_EQ(img.width(), w);
    ASSERT_EQ(img.height(), h);
    EXPECT_EQ(At(pic, img, -150.0f, 150.0f), ndwin::ColourOf(ndwin::StyleOf(0).colour).rgba())
        << w;
    // Inside the inner ring, away from every mark.
    EXPECT_EQ(At(pic, img, 60.0f, 90.0f), ndwin::kBackground) << w;
    EXPECT_EQ(At(pic, img, 0.0f, 0.0f), ndwin::ColourOf(ndwin::kColourAircraft).rgba()) << w;
  }
  // The palette: style 0 green, unknown codes white.
  EXPECT_EQ(ndwin::ColourOf(ndwin::StyleOf(0).colour).rgba(), 0xFF20E020u);
  EXPECT_EQ(ndwin::ColourOf(12345).rgba(), 0xFFFFFFFFu);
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
  EXPECT_EQ(At(pic, back, 0.0f, 0.0f), ndwin::ColourOf(ndwin::kColourAircraft).rgba());
  EXPECT_FALSE(ndwin::SavePng(back, "/nonexistent-dir/x.png"));
}

TEST_F(NdRender, NonFiniteAndHugeValuesDrawWithoutFault) {
  auto d = Frame();
  d->RoutePt[1] = {NAN, INFINITY};
  d->CurLeg.lKind = 1;
  d->CurLeg.dRadiusPx = 1e300;
  d->CurLeg.dArcFrom = NAN;
  d->fCompassHdg = INFINITY;
  d->Hold[0].lKind = 1;
  d->Hold[0].fRadiusPx = NAN;
  d->NdSymbols[0].lSymbol = -7;
  d->NdSymbols[0].fAngle = NAN;
  const ndwin::Picture pic = ndwin::Build(*d);
  const QImage img = ndwin::Render(pic, 200, 200);
  EXPECT_EQ(img.width(), 200);
}

}  // namespace
