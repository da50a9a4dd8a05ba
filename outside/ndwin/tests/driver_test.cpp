// The driver files with ND.so in the test host, beside the MCDU window
// drivers: one QApplication, two ND windows, each painting its own side's
// frame; PNG and dump output; a start with no Qt output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fmgs/modules.h"
#include "ndrig/rig.h"
#include "ndwin/dump.h"
#include "ndwin/render.h"
#include "ndwin/window.h"
#include "px/loader.h"
#include "pxhub/hub.h"
#include "pxtest/test_host.h"
#include "records/mcdu_driver.h"

#include "driver_fixture.h"

namespace {

namespace fs = std::filesystem;

class NdWinDriver : public ndwintest::DriverTest {};

TEST_F(NdWinDriver, TwoWindowsInOneApplicationEachPaintItsOwnSide) {
  Make("[ND_WIN]\noutput=window\nsize=320\n", true);
  rig->Host().Cycle(4);
  ASSERT_NE(QApplication::instance(), nullptr);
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
    EXPECT_EQ(w->width(), 320);
    EXPECT_GE(drv.Frames(side), 4);
    const SNdDisplay& f = *drv.Frame(side);
    // The frame taken is this side's: ND wrote its window position.
    EXPECT_EQ(f.fWinX, static_cast<float>(w->pos().x())) << side;
    EXPECT_EQ(f.fWinY, static_cast<float>(w->pos().y())) << side;
    w->Settle();
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage own = ndwin::Render(ndwin::Build(f), 320, 320);
    int differ = 0;
    for (int y = 3; y < 320; y += 9)
      for (int x = 3; x < 320; x += 9) differ += shown.pixel(x, y) != own.pixel(x, y);
    EXPECT_EQ(differ, 0) << side;
  }
  EXPECT_NE(drv.Win(0)->pos(), drv.Win(1)->pos());
}

// The pixels of an image shown by the window that differ from the painter's
// own image of a frame at the window's size (-1: another size).
int DifferingFrom(const QImage& shown, ndwin::Window& w, const SNdDisplay& frame) {
  const QImage own = ndwin::Render(ndwin::Build(frame), w.width(), w.height());
  if (shown.size() != own.size()) return -1;
  int differ = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) differ += shown.pixel(x, y) != own.pixel(x, y);
  return differ;
}

// Every pixel of the window against the painter's own image of a frame.
int Differing(ndwin::Window& w, const SNdDisplay& frame) {
  w.Settle();
  return DifferingFrom(w.grab().toImage().convertToFormat(QImage::Format_ARGB32), w, frame);
}

// The window's thread paints a frame that changed, not one handed again;
// a resized window shows the frame at its new size.
TEST_F(NdWinDriver, WindowPaintsChangedFramesAtItsSize) {
  Make("[ND_WIN]\noutput=window\nsize=300\n");
  rig->Host().Cycle(3);
  ndwin::Window* w = drv.Win(0);
  ASSERT_NE(w, nullptr);
  auto frame = std::make_unique<SNdDisplay>();
  std::memcpy(frame.get(), drv.Frame(0), sizeof *frame);
  EXPECT_EQ(Differing(*w, *frame), 0);
  const int32_t painted = w->Painted();
  EXPECT_GE(painted, 1);
  w->Show(*frame);  // the same frame again
  w->Settle();
  EXPECT_EQ(w->Painted(), painted);
  frame->fCompassHdg += 45.0f;  // the rose turns
  w->Show(*frame);
  EXPECT_EQ(Differing(*w, *frame), 0);
  EXPECT_EQ(w->Painted(), painted + 1);
  w->resize(220, 260);
  EXPECT_EQ(Differing(*w, *frame), 0);
  EXPECT_EQ(w->Painted(), painted + 2);
}

// What the window itself holds (its backing store, where its paints leave
// their pixels), not a fresh rendering.
QImage OnScreen(ndwin::Window& w) {
  return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

int DifferingOnScreen(ndwin::Window& w, const SNdDisplay& frame) {
  w.Settle();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();  // the thread's update, then the paint
  return DifferingFrom(OnScreen(w), w, frame);
}

// A frame that changes two texts repaints the tiles they changed: the window
// then holds the new frame whole; an expose with no new frame paints the
// same image again.
TEST_F(NdWinDriver, ChangedTextsRepaintTheirTilesAndTheWindowHoldsTheNewFrame) {
  Make("[ND_WIN]\noutput=window\nsize=280\n");
  rig->Host().Cycle(3);
  ndwin::Window* w = drv.Win(0);
  ASSERT_NE(w, nullptr);
  auto frame = std::make_unique<SNdDisplay>();
  std::memcpy(frame.get(), drv.Frame(0), sizeof *frame);
  // The ground speed at the top left, the TO waypoint's distance at the top
  // right, which ends in the last column of tiles (280 pixels: 8 tiles of 32
  // and one of 24).
  std::snprintf(frame->txtGs.szText, sizeof frame->txtGs.szText, "%s", "250");
  frame->txtGs.cByte = 3;
  std::snprintf(frame->txtToDist.szText, sizeof frame->txtToDist.szText, "%s", "12");
  w->Show(*frame);
  EXPECT_EQ(DifferingOnScreen(*w, *frame), 0);
  const QImage before = OnScreen(*w);
  const int32_t painted = w->Painted();
  std::snprintf(frame->txtGs.szText, sizeof frame->txtGs.szText, "%s", "287");
  std::snprintf(frame->txtToDist.szText, sizeof frame->txtToDist.szText, "%s", "9");
  w->Show(*frame);
  EXPECT_EQ(DifferingOnScreen(*w, *frame), 0);
  EXPECT_EQ(w->Painted(), painted + 1);
  EXPECT_NE(OnScreen(*w), before);
  const QImage after = OnScreen(*w);
  w->repaint();
  EXPECT_EQ(OnScreen(*w), after);
  EXPECT_EQ(w->Painted(), painted + 1);
}

// Where the trainee left both ND windows, and at what size: ND 2 shrunk to
// its least (as the layout leaves it on a screen of 1920x1200 with both
// sides) comes back at that size on the next start, not at its full size
// over the windows beside it; ND 1 resized comes back at its own size.
TEST_F(NdWinDriver, EachNdWindowComesBackWhereAndAsLargeAsItWasLeft) {
  pxtest::TempDir places;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(places.Path()));
  pxhub::RememberOffscreen(true);
  const std::string ini = "[ND_WIN]\noutput=window\nsize=600\n";
  Make(ini);
  rig->Host().Cycle(1);
  ndwin::Window* nd[2] = {drv.Win(0), drv.Win(1)};
  ASSERT_TRUE(nd[0] && nd[1]);
  EXPECT_EQ(nd[1]->minimumSize(), QSize(200, 200));
  nd[0]->move(30, 40);
  nd[0]->resize(450, 450);
  nd[1]->move(500, 60);
  nd[1]->resize(200, 200);  // its least
  TearDown();
  drv.lib[0] = drv.lib[1] = nullptr;
  Make(ini);
  rig->Host().Cycle(1);
  for (int side = 0; side < 2; ++side) ASSERT_NE(drv.Win(side), nullptr);
  EXPECT_EQ(drv.Win(0)->pos(), QPoint(30, 40));
  EXPECT_EQ(drv.Win(0)->size(), QSize(450, 450));
  EXPECT_EQ(drv.Win(1)->pos(), QPoint(500, 60));
  EXPECT_EQ(drv.Win(1)->size(), QSize(200, 200));
  pxhub::RememberOffscreen(false);
}

TEST_F(NdWinDriver, PngAndDumpFilesEveryCyclesAsSet) {
  pxtest::TempDir out;
  Make("[ND_WIN]\noutput=png\nevery=2\nsize=100\nfolder=" + out.Path() + "\n");
  rig->Host().Cycle(5);
  // Cycles 0, 2 and 4 give frames 0, 1 and 2 of each side.
  for (const char* f : {"ND1_000000.png", "ND1_000002.png", "ND2_000002.png"}) {
    QImage img(QString::fromStdString(out / f));
    EXPECT_EQ(img.width(), 100) << f;
  }
  EXPECT_FALSE(fs::exists(out / "ND1_000003.png"));
  EXPECT_EQ(drv.Win(0), nullptr);
  // The frame's dump on request reads back to that frame's primitives.
  const std::string dump = out / "side2.ndd";
  ASSERT_EQ(drv.Proc<int32_t (*)(const char*)>(1, "NdWinDump")(dump.c_str()), 0);
  auto back = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(pxtest::ReadFile(dump), back.get(), &error)) << error;
  EXPECT_EQ(ndwin::Build(*back).prims.size(), ndwin::Build(*drv.Frame(1)).prims.size());
  EXPECT_EQ(drv.Proc<int32_t (*)(const char*)>(1, "NdWinDump")("/nonexistent-dir/x.ndd"), 1);
}

TEST_F(NdWinDriver, UnwritableFolderAndBadKeysGiveOneLineEach) {
  Make("[ND_WIN]\noutput=dump\nfolder=/nonexistent-dir\nsize=huge\n");
  rig->Host().Cycle(3);
  const std::string ev = rig->Events();
  auto count = [&ev](const std::string& s) {
    size_t n = 0;
    for (size_t p = ev.find(s); p != std::string::npos; p = ev.find(s, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("cannot write /nonexistent-dir/ND1_"), 1u) << ev;
  EXPECT_EQ(count("cannot write /nonexistent-dir/ND2_"), 1u) << ev;
  EXPECT_EQ(count("[ND_WIN] size=huge cannot be taken, 768 used"), 2u) << ev;
  EXPECT_EQ(drv.Frames(0), 3);
}

}  // namespace
