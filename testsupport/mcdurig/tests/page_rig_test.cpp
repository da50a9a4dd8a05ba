// The page rig itself: both MCDUs start on the real PLANNER and DATABASE, a
// key script opens a page, typed text reaches the scratchpad, and screen
// lines read back in the page notation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "mcdurig/page_rig.h"

namespace {

TEST(PageNotation, GlyphsAsHexAndEmptyCellsAsDots) {
  // "{" and "}" are the driver's stand-ins of the left and right arrows.
  EXPECT_EQ(pxtest::PageNotation("A{}#  ", "BBBB\xB7\xB7"), "A{12}{13}{18}\xC2\xB7\xC2\xB7");
  // A space drawn in a colour is a space, not an empty cell.
  EXPECT_EQ(pxtest::PageNotation(" X", "Bb"), " X");
}

TEST(McduPageRig, InitKeyOpensInitAAndTypedTextReachesTheScratchpad) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  // Before the IRS are aligned the position is invalid; CLR takes the message.
  EXPECT_EQ(rig.Scratchpad(0), "A/C POSITION INVALID");
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  EXPECT_EQ(rig.Scratchpad(0), "");
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 0);
  ASSERT_TRUE(rig.Type(0, "XAOR"));
  EXPECT_EQ(rig.Scratchpad(0), "XAOR");
  EXPECT_FALSE(rig.Keys(0, "<NOKEY>"));
  EXPECT_FALSE(rig.Type(0, "<1L>"));
}

// The catalogue's GPS page variant: GPS MONITOR's merit column moves with a
// GPIRS installed (lGps 1 at the binding).
TEST(McduPageRig, TheGpsOptionChoosesTheGpsPageVariants) {
  constexpr int32_t kGpsMonitor = 115;
  for (int32_t lGps : {1, 0}) {
    SCOPED_TRACE(lGps);
    pxtest::McduPageRig::Options o;
    o.lGps = lGps;
    pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    EXPECT_EQ(rig.Host().Record().lGps, lGps);
    rig.Planner().Fields.Pages.lIrsAligned = 1;  // the GPS position is valid
    ASSERT_EQ(rig.Mcdu(0).MajCurPage(kGpsMonitor), 0);
    const int32_t col = lGps == 1 ? 19 : 15;
    EXPECT_EQ(rig.Cols(0, 7, col, col + 5), "  100M") << rig.Dump(0);
  }
}

// In flight the aircraft keeps what the rig set: MODELAV flies on airborne,
// level, at the speed and heading given, and the pages see the flight phase.
TEST(McduPageRig, FlyKeepsTheAircraftAirborneAsSet) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  pxtest::McduPageRig::Flight f;
  f.lPhase = PHASE_CRUISE;
  f.dAltitudeFt = 33000.0;
  f.dCasKt = 270.0;
  f.dHeadingDeg = 90.0;
  rig.Fly(f);
  const double lng = rig.ModelAv().dLongitude;
  rig.Idle(40);
  const SModelAv& av = rig.ModelAv();
  EXPECT_EQ(av.lAcState, MODELAV_STATE_AIRBORNE);
  EXPECT_NEAR(av.dAltitude, 33000.0, 1.0);
  EXPECT_NEAR(av.dCas, 270.0, 0.5);
  EXPECT_NEAR(av.dHeading, 90.0, 0.5);
  EXPECT_GT(av.dLongitude, lng);  // flying east
  ASSERT_TRUE(rig.Keys(0, "<PROG>"));
  EXPECT_NE(rig.Text(0, 1).find("CRZ"), std::string::npos) << rig.Dump(0);
}

}  // namespace

// A lesson plan as the A330/A340 trainer saves one: a route entered by keys
// (the company route XAODS01 inserted from its list) and every module's state
// saved by the host into a plan folder with its Descript.txt. The folder is
// PX_LESSON_PLAN when set: the lesson-plan checker's tests run this test to
// get a lesson of this edition.
TEST(McduPageRig, SavesALessonPlanFolder) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // INSERT from the route list
  ASSERT_STREQ(rig.Planner().PrimaryFPLN.szCoRte, "XAODS01") << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("MEMO"), 0) << rig.Host().Events();
  pxtest::TempDir tmp;
  const char* out = std::getenv("PX_LESSON_PLAN");
  const std::filesystem::path plan = out && *out ? std::string(out) : tmp / "lesson";
  std::filesystem::create_directories(plan);
  ASSERT_TRUE(pxtest::WriteFile(plan / "Descript.txt", "A330/A340 lesson\r\n"));
  for (const auto& e : std::filesystem::directory_iterator(rig.StateFolder()))
    std::filesystem::copy_file(e.path(), plan / e.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  // PLANNER's file of this edition: version 5.0.
  const std::string b = pxtest::ReadFile(plan / "MEMO18.BIN");
  ASSERT_GE(b.size(), 8u);
  double v = 0;
  std::memcpy(&v, b.data(), 8);
  EXPECT_EQ(v, 5.0);
}
