// BuildNdFrame on settable fakes: the header texts, the display state, the
// north reference, the energy arc and the MCDU each side reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "ndrig/rig.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace {

class NdFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.Load();
    ASSERT_EQ(rig_.Start(), 0) << rig_.Events();
    ASSERT_EQ(rig_.Bind(), 0) << rig_.Events();
    rig_.SetFlyingDefaults();
    // cruise, managed guidance on a plan FROM XAOR, TO XWP1
    FPLN& p = rig_.Planner().PrimaryFPLN;
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
    ASSERT_NE(Add(p, pt::kOrigin, "XAOR", 2700.0, 0.0), nullptr);
    to_ = Add(p, pt::kWaypoint, "XWP1", 2700.0, 60.0);
    ASSERT_NE(to_, nullptr);
    to_->dPredTime = 605.9;
    p.lPredValid = 1;
    p.dDistDest = 500.0;
    SSteerer& g = rig_.Steerer();
    g.lPhase = 5;
    g.lGuidMode = 6;
    g.dGuidCourse = 95.0;
    g.dDistToGo = 12.0;
  }
  SNdDisplay& Build(int32_t side = 0) {
    nd::BuildNdFrame(rig_.Nd(), side);
    return rig_.Disp();
  }
  ndrig::NdRig rig_;
  EleFpln* to_ = nullptr;
};

TEST_F(NdFrame, CrossTrackText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double xtk;
    const char* text;
    int32_t side;  // -1: byte not looked at
  } cases[] = {
      {0.05, "", -1}, {-0.05, "", -1}, {0.1, "0.1R", 0},      {-0.1, "0.1L", 1},
      {-120.0, "99.9L", 1}, {-99.9, "99.9L", 1}, {99.9, "99.9R", 0}, {99.89, "99.9R", 0},
      {nan, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xtk);
    rig_.Steerer().dXtk = c.xtk;
    const SNdDisplay& d = Build();
    EXPECT_STREQ(d.txtXtk.szText, c.text) << pxtest::DumpPlan(rig_.Planner().PrimaryFPLN);
    if (c.side >= 0) {
      EXPECT_EQ(d.txtXtk.cByte, c.side);
    }
  }
  // the formatter itself writes 0.0 as right with the left byte
  NdText t{};
  nd::FormatXtk(t, 0.0);
  EXPECT_STREQ(t.szText, "0.0R");
  EXPECT_EQ(t.cByte, 1);
}

// The texts ND writes match the C library's formatting byte for byte, cut
// to 14 characters: ties of the decimal rounding, a negative value rounding
// to zero, widths and flags, long strings, a value the library must take.
TEST(NdText, WritesWhatTheLibraryWrites) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,   -0.0,  0.5,    1.5,    2.5,   -0.5,   -2.5,  0.05,  0.15,  0.25, 0.35,
                           1.005, 2.675, -0.04,  0.049,  9.95,  99.95,  359.5, 360.0, 0.125, 1e11, 123456.789,
                           -7.0,  1e13,  4.5e15, 1e-300, 0.0625, 0.0005, 19.95, 20.05, 99.999, nan, inf, -inf};
  const char* formats[] = {"%03.0f", "%-3.0f", "%3.0f", "%2.0f", "%5.1f", "%4.0f ", "%6.2f", "%.1fR",
                           "%.0fNM", ".%2.0f", "%03.0fT", "%4.1f",  "%.3f",  "%-8.2f|", "%f", "%08.1f"};
  for (const char* f : formats)
    for (double v : values) {
      char want[64];
      std::snprintf(want, sizeof want, f, v);
      want[14] = 0;
      NdText t{};
      nd::SetText(t, f, v);
      EXPECT_STREQ(t.szText, want) << f << " of " << v;
    }
  const int ints[] = {0, 7, -7, 59, 123, -2147483647 - 1, 2147483647};
  for (const char* f : {"%d", "%2d:%02d", "%03d", "%-4d|", "%05d"})
    for (int v : ints) {
      char want[64];
      std::snprintf(want, sizeof want, f, v, v);
      want[14] = 0;
      NdText t{};
      nd::SetText(t, f, v, v);
      EXPECT_STREQ(t.szText, want) << f << " of " << v;
    }
  struct Strings {
    const char* f;
    const char* s;
  } strings[] = {{"%7.7s", "XWA03"}, {"%7.7s", "LONGIDENT9"}, {"%.4s", "XAOR"}, {"%.4s", "XA"},
                 {"%s", "A TEXT LONGER THAN FOURTEEN"}, {"%.2s:%.2s", "1234"}, {"%-6s|", "AB"}, {"100%%", ""}};
  for (const Strings& c : strings) {
    char want[64];
    std::snprintf(want, sizeof want, c.f, c.s, c.s + 1);
    want[14] = 0;
    NdText t{};
    nd::SetText(t, c.f, c.s, c.s + 1);
    EXPECT_STREQ(t.szText, want) << c.f << " of " << c.s;
  }
  NdText t{};
  nd::SetText(t, "%cFL%d", '+', 120);
  EXPECT_STREQ(t.szText, "+FL120");
  nd::SetText(t, "%.*s", 3, "XADS36");
  EXPECT_STREQ(t.szText, "XAD");
  nd::SetText(t, "%+.1f", 2.25);  // a flag the library takes
  EXPECT_STREQ(t.szText, "+2.2");
}

// Idents and literal texts written without a format are the library's
// "%.*s" and the literal's own bytes, cut to 14 characters, and the bytes
// after the zero byte stay as they were: an ident filling its field with no
// zero byte, a shorter one, an empty one, one longer than the text's field.
TEST(NdText, IdentsAndLiteralsAreWhatTheLibraryWrites) {
  const char full[7] = {'X', 'W', 'A', '0', '3', 'A', 'B'};  // no zero byte
  struct Case {
    const char* s;
    size_t n;
  } cases[] = {{full, 7},  {full, 4},    {"XWA03", 7}, {"", 7},  {"XWA03", 0},
               {"A TEXT LONGER THAN FOURTEEN", 99}, {"A TEXT LONGER THAN FOURTEEN", 14}};
  for (const Case& c : cases) {
    char want[64];
    std::snprintf(want, sizeof want, "%.*s", static_cast<int>(c.n), c.s);
    want[14] = 0;
    NdText t;
    std::memset(&t, 0x5A, sizeof t);
    nd::SetIdent(t, c.s, c.n);
    EXPECT_STREQ(t.szText, want) << c.n;
    const size_t len = std::strlen(want);
    for (size_t k = len + 1; k < sizeof t.szText; ++k) EXPECT_EQ(t.szText[k], 0x5A) << want << " byte " << k;
  }
  NdText t;
  std::memset(&t, 0x5A, sizeof t);
  nd::SetLiteral(t, "99.9R");
  EXPECT_STREQ(t.szText, "99.9R");
  EXPECT_EQ(t.szText[6], 0x5A);
  nd::SetLiteral(t, "NM");
  EXPECT_STREQ(t.szText, "NM");
  EXPECT_EQ(t.szText[3], '9');  // the longer text's bytes after the zero byte
}

// A number's text taken back from an earlier formatting is the library's
// text all the same, and the bytes after its zero byte stay as they were:
// values that round to the same digits or to others, the signs of a zero,
// values out of the formatter's range, asked in turn and asked again.
TEST(NdText, NumbersTakenBackAreWhatTheLibraryWrites) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {0.04, -0.04, 0.0,  -0.0, 0.49, 0.51,  0.5,    1.5,  2.5,  2.5000001, 2.4999999,
                           9.95, 9.949, 9.951, 99.95, 359.5, 359.49, 1e13, -1e13, nan,  251.3,     251.4,
                           251.3, 20.05, 19.95, 0.0005, -0.0005};
  const char* formats[] = {"%03.0f", "%-3.0f", "%3.0f", "%2.0f", "%5.1f", "%4.0f ", "%6.2f",
                           "%.1fR", "%.0fNM", ".%2.0f", "%03.0fT", "%4.1f", "%.3f", "%f"};
  for (int pass = 0; pass < 2; ++pass)
    for (const char* f : formats)
      for (double v : values) {
        char want[64];
        std::snprintf(want, sizeof want, f, v);
        want[14] = 0;
        NdText t;
        std::memset(&t, 'x', sizeof t);
        nd::SetNumText(t, f, v);
        EXPECT_STREQ(t.szText, want) << f << " of " << v << " pass " << pass;
        for (size_t k = std::strlen(want) + 1; k < sizeof t.szText; ++k)
          EXPECT_EQ(t.szText[k], 'x') << f << " of " << v << " byte " << k;
      }
  // The same hour with other minutes, in turn and again: the minutes count as much as the hour.
  const int pairs[][2] = {{0, 7},  {1, 7},   {0, 7},  {-7, 59}, {123, 0}, {2147483647, -2147483647 - 1},
                          {1, 7},  {12, 5},  {12, 45}, {12, 5},  {12, 59}, {0, 8}};
  for (int pass = 0; pass < 2; ++pass)
    for (const char* f : {"%2d:%02d", "%02d:%02d"})
      for (const auto& p : pairs) {
        char want[64];
        std::snprintf(want, sizeof want, f, p[0], p[1]);
        want[14] = 0;
        NdText t{};
        nd::SetNumText(t, f, p[0], p[1]);
        EXPECT_STREQ(t.szText, want) << f << " of " << p[0] << ", " << p[1];
      }
}

// An ETA's text from the predicted minutes: hours and minutes, the
// minutes cut (not rounded); nothing for a time before 0, not a number, or
// past what a count of minutes holds.
TEST(NdText, EtaTextsOfPredictedMinutes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double minutes;
    const char* text;
  } kCases[] = {{0.0, " 0:00"},        {0.99, " 0:00"},      {59.99, " 0:59"},   {60.0, " 1:00"},
                {605.9, "10:05"},      {645.0, "10:45"},     {605.0, "10:05"},   {1439.99, "23:59"},
                {1440.0, "24:00"},     {6000.0, "100:00"},   {-0.001, ""},       {-60.0, ""},
                {nan, ""},             {HUGE_VAL, ""},       {2147483647.0, ""}, {2147483646.5, "35791394:06"}};
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.minutes);
      NdText t;
      std::memset(&t, 'x', sizeof t);
      nd::FormatEta(t, c.minutes);
      EXPECT_STREQ(t.szText, c.text);
    }
}

TEST_F(NdFrame, CrossTrackEmptyWhereItMeansNothing) {
  rig_.Steerer().dXtk = 2.0;
  EXPECT_STREQ(Build().txtXtk.szText, "2.0R");
  rig_.Fcu().ModeND[0] = 1;  // ROSE VOR
  EXPECT_STREQ(Build().txtXtk.szText, "");
  rig_.Fcu().ModeND[0] = 3;
  rig_.Steerer().lGuidMode = 30;
  rig_.Steerer().cApEngaged = 1;
  EXPECT_STREQ(Build().txtXtk.szText, "");
  rig_.Steerer().cApEngaged = 0;
  EXPECT_STREQ(Build().txtXtk.szText, "2.0R");
  rig_.Steerer().lPhase = 2;
  EXPECT_STREQ(Build().txtXtk.szText, "");
}

TEST_F(NdFrame, ToWaypointTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double distToGo, predTime;
    const char* dist;
    const char* eta;
  } cases[] = {
      {20.0, 605.9, " 20.0", "10:05"}, {20.1, 59.99, "  20 ", " 0:59"},
      {0.0, 1440.0, "  0.0", "24:00"}, {150.4, -1.0, " 150 ", ""},
      {3.25, nan, "  3.2", ""},          {3.0, 1e300, "  3.0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dist);
    rig_.Steerer().dDistToGo = c.distToGo;
    to_->dPredTime = c.predTime;
    const SNdDisplay& d = Build();
    EXPECT_STREQ(d.txtToDist.szText, c.dist);
    EXPECT_STREQ(d.txtToEta.szText, c.eta);
    EXPECT_STREQ(d.txtToIdent.szText, "   XWP1");
    EXPECT_STREQ(d.txtToBrg.szText, "095");
    EXPECT_STREQ(d.txtToUnit.szText, "NM");
    EXPECT_EQ(d.txtToEta.cByte, 5);  // emptying leaves the field width
  }
}

TEST_F(NdFrame, ToWaypointChoices) {
  rig_.Steerer().dMagVar = 100.0;  // bearing 95 - 100 wraps to 355
  EXPECT_STREQ(Build().txtToBrg.szText, "355");
  // no ETA without valid predictions (a go-around's plan, its times 0), as
  // F-PLN shows none
  const int32_t phase = rig_.Steerer().lPhase;
  rig_.Steerer().lPhase = PHASE_GO_AROUND;
  EXPECT_STREQ(Build().txtToEta.szText, "10:05");
  rig_.Planner().PrimaryFPLN.lPredValid = 0;
  to_->dPredTime = 0.0;
  EXPECT_STREQ(Build().txtToEta.szText, "");
  EXPECT_STREQ(Build().txtToIdent.szText, "   XWP1");
  rig_.Planner().PrimaryFPLN.lPredValid = 1;
  EXPECT_STREQ(Build().txtToEta.szText, " 0:00");
  rig_.Steerer().lPhase = phase;
  to_->dPredTime = 605.9;
  rig_.Steerer().lPhase = 2;
  EXPECT_STREQ(Build().txtToEta.szText, "");  // no ETA in preflight
  EXPECT_STREQ(Build().txtToIdent.szText, "   XWP1");
  rig_.Steerer().lGuidMode = 32;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtToIdent.szText, "MANUAL");
  EXPECT_STREQ(d.txtToDist.szText, "");
  EXPECT_STREQ(d.txtToUnit.szText, "");
  // a hold as the next element shows the FROM element
  rig_.Steerer().lGuidMode = 6;
  FPLN& p = rig_.Planner().PrimaryFPLN;
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 1), 0);
  std::snprintf(p.L[1]->szIdent, sizeof p.L[1]->szIdent, "HOLD");
  EXPECT_STREQ(Build().txtToIdent.szText, "   XAOR") << pxtest::DumpPlan(p);
  // PPOS first and below take-off: nothing at all
  std::snprintf(p.L[0]->szIdent, sizeof p.L[0]->szIdent, "PPOS");
  EXPECT_STREQ(Build().txtToIdent.szText, "");
}

TEST_F(NdFrame, ApproachTextWithin200Nm) {
  FPLN& p = rig_.Planner().PrimaryFPLN;
  p.lTypeAppr[0] = 2;
  p.dDistDest = 200.1;
  EXPECT_STREQ(Build().txtAppr.szText, "");
  p.dDistDest = 200.0;
  EXPECT_STREQ(Build().txtAppr.szText, "ILS APP");
  p.lTypeAppr[0] = 7;
  EXPECT_STREQ(Build().txtAppr.szText, "GPS APP");
  p.lTypeAppr[0] = 6;
  EXPECT_STREQ(Build().txtAppr.szText, "");
  p.lTypeAppr[0] = 3;
  rig_.Mcdu(0).lKeyState = 2;
  EXPECT_STREQ(Build().txtAppr.szText, "");
}

TEST_F(NdFrame, SpeedsWindAndDrift) {
  SModelAv& av = rig_.ModelAv();
  av.dGroundSpeed = 60.0;
  av.dTas = 140.0;
  av.dWindDir = 270.0;
  av.dWindSpd = 5.4;
  av.dDrift = -2.0;
  av.dRadioAlt = 0.0;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtTas.szText, "---");
  EXPECT_STREQ(d.txtGs.szText, "60");
  EXPECT_EQ(d.txtGs.cByte, 2);
  EXPECT_STREQ(d.txtWindDir.szText, "---");
  EXPECT_EQ(d.fWindAngle, -1.0f);
  EXPECT_EQ(d.fDriftAngle, 0.0f);  // on ground the drift stays as it was
  av.dGroundSpeed = 100.5;
  av.dRadioAlt = 10.0;
  Build();
  EXPECT_STREQ(d.txtTas.szText, "140");
  EXPECT_STREQ(d.txtWindDir.szText, "270");
  EXPECT_STREQ(d.txtWindSpd.szText, "5  ");
  EXPECT_EQ(d.fDriftAngle, 358.0f);
  EXPECT_EQ(d.fWindAngle, 180.0f);
  // without position the ground speed is not rewritten
  rig_.Planner().Fields.Pages.lIrsAligned = 0;
  av.dGroundSpeed = 333.0;
  Build();
  EXPECT_STREQ(d.txtGs.szText, "100");
  EXPECT_EQ(d.lDispState, NDD_NO_POSITION);
}

// The true airspeed shows above 60 kt of ground speed and the wind above
// 100 kt, each limit itself still giving dashes.
TEST_F(NdFrame, TasAbove60AndWindAbove100KtOfGroundSpeed) {
  SModelAv& av = rig_.ModelAv();
  av.dTas = 140.0;
  av.dWindDir = 270.0;
  av.dWindSpd = 12.0;
  const struct {
    double gs;
    const char *tas, *windDir, *windSpd;
  } cases[] = {
      {60.0, "---", "---", "---"},   {60.01, "140", "---", "---"}, {99.99, "140", "---", "---"},
      {100.0, "140", "---", "---"},  {100.01, "140", "270", "12 "}, {101.0, "140", "270", "12 "},
  };
  for (const auto& c : cases) {
    av.dGroundSpeed = c.gs;
    const SNdDisplay& d = Build();
    EXPECT_STREQ(d.txtTas.szText, c.tas) << c.gs;
    EXPECT_STREQ(d.txtWindDir.szText, c.windDir) << c.gs;
    EXPECT_STREQ(d.txtWindSpd.szText, c.windSpd) << c.gs;
  }
}

TEST_F(NdFrame, ModeChangeEndsAfterItsTime) {
  nd::SideState& s = rig_.Nd().st.side[0];
  s.lDispState = NDD_MODE_CHANGE;
  s.dDispTimer = 1.5;
  EXPECT_EQ(Build().lDispState, NDD_MODE_CHANGE);
  EXPECT_EQ(Build().lDispState, NDD_MODE_CHANGE);
  EXPECT_EQ(Build().lDispState, NDD_NORMAL);
  // NAV back-up in PLAN
  s.lKind = NDK_PLAN;
  rig_.Mcdu(0).lKeyState = 2;
  EXPECT_EQ(Build().lDispState, NDD_BACKUP_PLAN);
  rig_.Mcdu(0).lKeyState = 1;
  EXPECT_EQ(Build().lDispState, NDD_NORMAL);
}

TEST_F(NdFrame, TrueHighlightLastsTenSecondsAlsoAcrossMidnight) {
  rig_.Steerer().lTrueRef = 1;
  for (int32_t start : {40000, 86395}) {
    SCOPED_TRACE(start);
    rig_.Manettes().lFlapsLever = 0;
    rig_.Hr().lSecOfDay = start - 1;
    EXPECT_EQ(Build().lTrueColour, 220);
    rig_.Manettes().lFlapsLever = 1;
    rig_.Hr().lSecOfDay = start;
    EXPECT_EQ(Build().lTrueColour, 243);
    EXPECT_EQ(rig_.Disp().lNdTrueRef, 1);
    rig_.Hr().lSecOfDay = (start + 10) % 86400;
    EXPECT_EQ(Build().lTrueColour, 243);
    rig_.Hr().lSecOfDay = (start + 11) % 86400;
    EXPECT_EQ(Build().lTrueColour, 220);
    EXPECT_EQ(rig_.Nd().st.lFlapOutTime, -1);
  }
}

TEST_F(NdFrame, GridHeadingFromSixtyFiveNorth) {
  rig_.Steerer().lTrueRef = 1;
  SModelAv& av = rig_.ModelAv();
  av.dHeading = 10.0;
  av.dLongitude = 1200.0;  // 20E: the grid turns by the longitude
  av.dLatitude = 3900.0;
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.lHighLat, 1);
  EXPECT_STREQ(d.txtGridHdg.szText, "350");
  EXPECT_EQ(d.txtGridHdg.cByte, 217);
  av.dLatitude = -3900.0;
  Build();
  EXPECT_EQ(d.lHighLat, 0);
  av.dLatitude = 3899.9;
  Build();
  EXPECT_EQ(d.lHighLat, 0);
}

TEST_F(NdFrame, EnergyArcInArcAndRose) {
  SSteerer& g = rig_.Steerer();
  nd::SideState& s = rig_.Nd().st.side[0];
  g.lPhase = 6;
  g.dDistToLand = 20.0;
  s.lKind = NDK_ARC;
  s.dRange = 40.0;
  EXPECT_DOUBLE_EQ(Build().dEnergyPx, 150.5);
  s.lKind = NDK_ROSE;
  EXPECT_EQ(Build().dEnergyPx, 0.0);  // not below half the range
  g.dDistToLand = 10.0;
  EXPECT_DOUBLE_EQ(Build().dEnergyPx, 75.5);
  g.lLatManaged = 2;
  EXPECT_EQ(Build().dEnergyPx, 0.0);
}

TEST_F(NdFrame, OneMcduServesBothSides) {
  rig_.Nd().st.side[0].lNdMsg = NDM_ACCUR_UP;
  rig_.Nd().st.side[1].lNdMsg = NDM_GPS_LOST;
  EXPECT_EQ(Build(1).lMsgCode, NDM_ACCUR_UP);
  EXPECT_EQ(rig_.Nd().lMcduSide, 0);
  // NAV back-up on MCDU 1 empties side 1's navaid items too
  rig_.Nd().st.side[1].lMapCount = 3;
  rig_.Mcdu(0).lKeyState = 2;
  Build(1);
  EXPECT_EQ(rig_.Nd().st.side[1].lMapCount, 0);
  EXPECT_EQ(rig_.Disp().NavItems[0].lSymbol, 0);
}

TEST_F(NdFrame, NavColourAndMapItems) {
  SSteerer& g = rig_.Steerer();
  g.lLatManaged = 2;
  EXPECT_EQ(Build().lNavColour[1], 219);
  rig_.Fcu().cFcuState[0] = 1;
  EXPECT_EQ(Build().lNavColour[0], 220);
  // a map item 20 NM ahead of an aircraft heading east, in ARC at 40 NM
  nd::SideState& s = rig_.Nd().st.side[0];
  s.lKind = NDK_ARC;
  rig_.Disp().lMapKind = NDK_ARC;
  s.dRange = 40.0;
  s.lMapCount = 1;
  s.Map[0] = nd::NdMapItem{"XMAPWPT", NDS_WAYPOINT, 0, 0.0, 20.0};
  rig_.ModelAv().dLatitude = 0.0;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(d.NavItems[0].Text.szText, "XMAPWPT");
  EXPECT_EQ(d.NavItems[0].Text.cByte, 219);
  EXPECT_EQ(d.NavItems[0].lSymbol, NDS_WAYPOINT);
  EXPECT_NEAR(d.NavItems[0].x, 0.0f, 0.01f);
  EXPECT_NEAR(d.NavItems[0].y, 150.5f, 0.01f);
  EXPECT_EQ(d.NavItems[1].lSymbol, 0);
}

}  // namespace
