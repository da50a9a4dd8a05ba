// The trainer's windows as this edition builds them (MCDU 1, the FCU with
// both EFIS panels, THR LEVERS, the PFD and ND 1), laid out by the hub's plan
// on the screens trainees have, each window with the frame a window manager
// adds (a 1-pixel border, a 20-pixel title bar): every window whole on the
// screen and none covering another, so that no control is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcduv/screen.h"
#include "mcduv/window.h"
#include "ndwin/window.h"
#include "panels/windows.h"
#include "pxhub/hub.h"
#include "pxhub/layout.h"
#include "records/steerer_traits.h"

namespace {

using pxhub::Box;

constexpr int32_t kFrameW = 2, kFrameH = 21;
// The ND window's side as the sample FMGS.INI leaves it; the trainer lets it
// shrink to a third.
constexpr int32_t kNdSide = 768;

struct Shown {
  std::string name;
  pxhub::Piece piece;
};

pxhub::Piece Framed(int32_t w, int32_t h, int32_t leastW, int32_t leastH) {
  return {{0, 0, w + kFrameW, h + kFrameH}, {0, 0, leastW + kFrameW, leastH + kFrameH}};
}

pxhub::Piece Fixed(const QWidget& w) {
  return Framed(w.width(), w.height(), w.width(), w.height());
}

class TrainerLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pxhub::Start(nullptr)); }
  static void TearDownTestSuite() { pxhub::Stop(); }
};

TEST_F(TrainerLayout, EveryWindowOpensWholeAndUncoveredFrom1600By1000Up) {
  mcduv::Screen screen;
  mcduv::Window mcdu(screen, 1, steerer_traits::kA320 ? mcduv::Pad::kA320 : mcduv::Pad::kA330);
  panels::FcuWindow fcu([](std::vector<PanelInput>) {});
  panels::LeverWindow levers([](std::vector<PanelInput>) {});
  panels::PfdWindow pfd;
  ndwin::Window nd(0, kNdSide);
  // In the order the trainer opens them.
  const std::vector<Shown> windows = {
      {"MCDU 1", Fixed(mcdu)},
      {"FCU", Fixed(fcu)},
      {"THR LEVERS", Fixed(levers)},
      {"PFD", Fixed(pfd)},
      {"ND 1", Framed(kNdSide, kNdSide, kNdSide / 3, kNdSide / 3)},
  };
  std::vector<pxhub::Piece> pieces;
  for (const Shown& s : windows) pieces.push_back(s.piece);

  for (const Box& scr : {Box{0, 0, 1600, 1000}, Box{0, 0, 1680, 1050}, Box{0, 0, 1920, 1080},
                         Box{0, 0, 1920, 1200}, Box{0, 0, 2560, 1440}}) {
    const std::string on = std::to_string(scr.w) + "x" + std::to_string(scr.h) + ": ";
    const std::vector<pxhub::Spot> spots = pxhub::Plan(scr, {}, pieces);
    ASSERT_EQ(spots.size(), windows.size());
    for (size_t i = 0; i < spots.size(); ++i) {
      const Box& r = spots[i].rect;
      const std::string at = on + windows[i].name + " at " + std::to_string(r.x) + "," +
                             std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
      EXPECT_TRUE(spots[i].free) << at;
      EXPECT_TRUE(r.x >= scr.x && r.y >= scr.y && r.Right() <= scr.Right() && r.Bottom() <= scr.Bottom())
          << at;
      for (size_t j = i + 1; j < spots.size(); ++j)
        EXPECT_EQ(pxhub::Overlap(r, spots[j].rect), 0) << at << " / " << windows[j].name;
    }
    // The ND keeps a useful size: at least half its own.
    EXPECT_GE(spots.back().rect.w, kNdSide / 2 + kFrameW) << on;
  }
}

}  // namespace
