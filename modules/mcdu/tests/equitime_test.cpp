// EQUI-TIME POINT on the page rig: the airports of the company route from
// XAOR to XADS, the airports and winds the pilot enters, the bearing and
// distance from the aircraft refreshed each cycle, and the default airports
// CLR restores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "pages/equitime.h"
#include "page_rig_cols.h"
#include "planner/fake_modules.h"

namespace {

// Drives the page with typed text and line-select keys, then checks both the columns drawn and the
// planner fields behind them. The fixture starts one MCDU on the company route in cruise, and
// tests write results and removed airports straight into the planner's records. A value written
// before Open is drawn with the page; one written later shows after Refresh or an idle cycle.
// Scratchpad messages are cleared before the next entry is typed.
constexpr int32_t kEquiTime = 112;

TEST(EquiTimeBearing, BearingsFoldIntoOneTurn) {
  // The range is half open: -5 becomes 355 and 365 becomes 5, while a full turn of 360 reads 0.
  EXPECT_DOUBLE_EQ(mcdu::FoldBearing(-5.0), 355.0);
  EXPECT_DOUBLE_EQ(mcdu::FoldBearing(365.0), 5.0);
  EXPECT_DOUBLE_EQ(mcdu::FoldBearing(360.0), 0.0);
  EXPECT_DOUBLE_EQ(mcdu::FoldBearing(0.0), 0.0);
  EXPECT_DOUBLE_EQ(mcdu::FoldBearing(359.5), 359.5);
}

class EquiTimePage : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
    rig_->FakePredictions(nullptr);
    Steerer().lPhase = PHASE_CRUISE;
    // With no variation, magnetic and true bearings are equal until a test changes these two
    // values.
    Steerer().lTrueRef = 0;
    Steerer().dMagVar = 0.0;
  }
  SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  SPlanner& Pl() { return rig_->Planner(); }
  EtpValues& Etp() { return Pl().Fields.Pages.Etp; }
  DataField& Df(PlannerField f) { return Pl().Fields.df[f]; }
  // Redraws the page and runs one cycle, for tests that changed a field or result without pressing
  // a key.
  void Refresh() {
    rig_->Mcdu(0).MajCurPage(-1);
    rig_->Idle(1);
  }
  // A point PLANNER found: the results the page shows.
  void EtpFound() {
    // Two separate flags: the plan's predictions and the point itself. A test can clear the second
    // and keep the first.
    Plan().lPredValid = 1;
    EtpValues& v = Etp();
    v.lEtpValid = 1;
    std::snprintf(v.szIdent[2], sizeof v.szIdent[2], "XWA01");
    v.dNextWptDist = -12.5;
    v.dDist = 55.0;
    // Times are in minutes: 10:20 at the point plus the 9 minutes to each airport gives the 10:29
    // set in dAptTime.
    v.dTime = 10 * 60 + 20;
    for (int n = 0; n < 2; ++n) {
      // Airport 1 bears 190 and airport 2 bears 010, opposite directions, so the point lies
      // between them.
      v.AptBrg[n] = {n ? 10.0 : 190.0, 1};
      v.dAptDistFromEtp[n] = 60.0;
      v.dAptTimeFromEtp[n] = 9.0;
      v.dAptTime[n] = 10 * 60 + 29;
    }
  }
  std::string Line3() { return Cols(3, 1, 24); }
};

TEST_F(EquiTimePage, ThePlanAirportsShowWithTheirWindBrackets) {
  Open(kEquiTime);
  EXPECT_EQ(Cols(3, 1, 4), "XAOR");
  EXPECT_EQ(Cols(7, 1, 4), "XADS");
  EXPECT_EQ(Cols(4, 1, 8), "TRU WIND");
  // An airport taken from the plan does not count as entered; CLR on the line depends on this
  // difference.
  EXPECT_EQ(Df(PF_EquiTimeIdent1).lEntered, 0);
  // No point computed yet.
  EXPECT_EQ(Cols(13, 1, 6), "NO ETP");
}

TEST_F(EquiTimePage, WithBothAirportsRemovedOnlyTheBracketsShow) {
  Df(PF_EquiTimeIdent1).lState = Df(PF_EquiTimeIdent2).lState = FIELD_BRACKETS;
  EtpFound();
  // Predictions stay valid while the point does not, so the missing NO ETP text below comes from
  // the removed airports alone.
  Etp().lEtpValid = 0;
  Open(kEquiTime);
  EXPECT_NE(Cols(3, 1, 7).find('['), std::string::npos) << Cols(3, 1, 7);
  EXPECT_NE(Cols(7, 1, 7).find('['), std::string::npos) << Cols(7, 1, 7);
  for (int32_t line : {4, 8, 12, 13}) {
    const std::string t = Cols(line, 1, 20);
    EXPECT_EQ(t.find("TRU WIND"), std::string::npos) << line;
    EXPECT_EQ(t.find("ETP TO"), std::string::npos) << line;
    EXPECT_EQ(t.find("NO ETP"), std::string::npos) << line;
    EXPECT_EQ(t.find("A/C TO"), std::string::npos) << line;
  }
}

TEST_F(EquiTimePage, AFoundPointShowsItsLinesAndAnAirportEntryShowsNoEtpUntilTheNextRun) {
  EtpFound();
  Open(kEquiTime);
  EXPECT_EQ(Cols(4, 11, 16), "ETP TO");
  EXPECT_EQ(Cols(4, 18, 21), "XAOR");
  EXPECT_EQ(Cols(13, 1, 5), "(ETP)");
  EXPECT_NE(Cols(11, 12, 24).find("XWA01"), std::string::npos) << Cols(11, 12, 24);
  EXPECT_NE(Cols(11, 12, 24).find("/ -12.5"), std::string::npos) << Cols(11, 12, 24);
  ASSERT_TRUE(rig_->Type(0, "XAEQ"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "");
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kEquiTime);
  EXPECT_EQ(Cols(7, 1, 4), "XAEQ");
  EXPECT_EQ(Df(PF_EquiTimeIdent2).lEntered, 1);
  // The entry itself drops the old point, so results computed for XADS are never shown against
  // XAEQ.
  EXPECT_EQ(Etp().lEtpValid, 0);
  EXPECT_EQ(Cols(13, 1, 6), "NO ETP");
  EXPECT_EQ(Cols(4, 11, 16), "      ");
  // A wind entry likewise.
  Etp().lEtpValid = 1;
  Refresh();
  EXPECT_EQ(Cols(13, 1, 5), "(ETP)");
  ASSERT_TRUE(rig_->Type(0, "270/40"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Etp().lWindDir[0], 270);
  EXPECT_EQ(Cols(13, 1, 6), "NO ETP");
}

TEST_F(EquiTimePage, BearingsFromTheAircraftFollowAlignmentReferenceAndVariation) {
  Open(kEquiTime);
  // Aircraft 1 degree south of airport 1, 5 degrees left of north.
  rig_->ModelAv().dLatitude = 0.0;
  rig_->ModelAv().dLongitude = 0.0;
  Etp().dAptLat[0] = 60.0;
  // Coordinates are in minutes of arc, so 60 is one degree, or 60 NM. The east offset is 60 x tan
  // 5 = 5.25, which puts the airport on bearing 005 at about 60.2 NM, shown as 60.
  Etp().dAptLong[0] = 60.0 * std::tan(5.0 * M_PI / 180.0);
  // Without alignment both bearing and distance are dashed, even though the positions are set.
  Pl().Fields.Pages.lIrsAligned = 0;
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 10, 12), "---");
  EXPECT_EQ(Cols(3, 16, 19).find_first_not_of('-'), std::string::npos) << Cols(3, 16, 19);
  Pl().Fields.Pages.lIrsAligned = 1;
  Steerer().lTrueRef = 1;
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 10, 14), "005{17}T");
  EXPECT_EQ(Cols(3, 17, 19), " 60");
  Steerer().lTrueRef = 0;
  Steerer().dMagVar = 10.0;
  rig_->Idle(1);
  // True 5 less variation 10 gives -5, which folds to 355. The T suffix belongs to true reference
  // only.
  EXPECT_EQ(Cols(3, 10, 13), "355{17}");  // not -05
  // The refresh works from the stored position and must leave it unchanged.
  EXPECT_EQ(Etp().dAptLat[0], 60.0);
}

TEST_F(EquiTimePage, AWindTakesTwoPartsAndNeedsAnAirport) {
  Open(kEquiTime);
  ASSERT_TRUE(rig_->Type(0, "270"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "FORMAT ERROR");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(Scratch(), "270");
  // The first CLR only removed the message; these three delete the digits of 270 one at a time.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR><CLR>"));
  // The refused text has the right form, so the message changes from FORMAT ERROR to NOT ALLOWED
  // because the airport is missing.
  Df(PF_EquiTimeIdent2).lState = FIELD_BRACKETS;
  Refresh();
  ASSERT_TRUE(rig_->Type(0, "270/40"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  EXPECT_EQ(Df(PF_EquiTimeWindDir2).lState, FIELD_BLANK);
}

TEST_F(EquiTimePage, AnAirportLineTakesNoLatLongOrPlaceForms) {
  Open(kEquiTime);
  // XAOR and XADS are known airports, so the last two entries are refused for their form, not for
  // an unknown ident.
  const char* entries[] = {"4630N/00500E", "4630.0N/00500.0E", "XAOR/090/10", "XAOR-090/XADS-180"};
  for (const char* key : {"<1L>", "<3L>"}) {
    for (const char* entry : entries) {
      SCOPED_TRACE(std::string(key) + " " + entry);
      ASSERT_TRUE(rig_->Type(0, entry));
      ASSERT_TRUE(rig_->Keys(0, key));
      EXPECT_EQ(Scratch(), "FORMAT ERROR");
      ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
      EXPECT_EQ(Scratch(), entry);  // the entry given back
      while (!Scratch().empty()) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
      EXPECT_EQ(Cols(3, 1, 4), "XAOR");
      EXPECT_EQ(Cols(7, 1, 4), "XADS");
      EXPECT_EQ(Df(PF_EquiTimeIdent1).lEntered, 0);
      EXPECT_EQ(Df(PF_EquiTimeIdent2).lEntered, 0);
    }
  }
  // A refused form must not leave a pilot waypoint behind in the database.
  EXPECT_EQ(rig_->Database().lNbStoredWpts, 0);
}

TEST_F(EquiTimePage, ClrIsRefusedOnPlanAirportsAndWinds) {
  Open(kEquiTime);
  for (const char* key : {"<1L>", "<3L>", "<2L>", "<4L>"}) {
    ASSERT_TRUE(rig_->Keys(0, std::string("<CLR>") + key));
    EXPECT_EQ(Scratch(), "NOT ALLOWED") << key;
    // Removes the refusal message so that the next key starts from an empty scratchpad.
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  EXPECT_EQ(Cols(3, 1, 4), "XAOR");
  EXPECT_EQ(Cols(7, 1, 4), "XADS");
}

TEST_F(EquiTimePage, ClrOnAnEnteredAirportRestoresThePlanAirport) {
  Open(kEquiTime);
  ASSERT_TRUE(rig_->Type(0, "XAEQ"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(Cols(3, 1, 4), "XAEQ");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(3, 1, 4), "XAOR");
  EXPECT_EQ(Df(PF_EquiTimeIdent1).lEntered, 0);
  // The wind returns to brackets, not blank, because the restored airport can still take one.
  EXPECT_EQ(Df(PF_EquiTimeWindDir1).lState, FIELD_BRACKETS);
}

TEST_F(EquiTimePage, ClrOnAirportTwoWhosePlanAirportIsAirportOneLeavesBrackets) {
  // Airport 1 was given the destination (as an earlier entry leaves it).
  std::snprintf(Etp().szIdent[0], sizeof Etp().szIdent[0], "XADS");
  // Marked as entered so that XADS stands as the pilot's airport 1 in place of the plan's XAOR.
  Df(PF_EquiTimeIdent1).lEntered = 1;
  Open(kEquiTime);
  ASSERT_EQ(Cols(3, 1, 4), "XADS");
  ASSERT_TRUE(rig_->Type(0, "XAEQ"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_EQ(Cols(7, 1, 4), "XAEQ");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><3L>"));
  EXPECT_EQ(Scratch(), "");
  // The default for airport 2 would be XADS, already held by airport 1. The line is left open
  // instead of naming the same airport twice, and its wind goes blank with it.
  EXPECT_EQ(Df(PF_EquiTimeIdent2).lState, FIELD_BRACKETS);
  EXPECT_NE(Cols(7, 1, 7).find('['), std::string::npos) << Cols(7, 1, 7);
  EXPECT_EQ(Df(PF_EquiTimeWindDir2).lState, FIELD_BLANK);
  Refresh();
  EXPECT_EQ(Cols(8, 1, 8), "        ");
}

TEST_F(EquiTimePage, BelowLoadTwoNoEtpLocationIsDrawn) {
  EtpFound();
  Open(kEquiTime);
  EXPECT_EQ(Cols(10, 12, 23), "ETP LOCATION");
  rig_->Host().Record().lFmgsLoad = 1;
  // The load was lowered with the page already open, so the page is drawn again before its lines
  // are read.
  rig_->Mcdu(0).MajCurPage(kEquiTime);
  rig_->Idle(1);
  EXPECT_EQ(Cols(10, 1, 24).find("ETP LOCATION"), std::string::npos) << Cols(10, 1, 24);
  // The point is still valid here; its ident disappears because of the load alone.
  EXPECT_EQ(Cols(11, 1, 24).find("XWA01"), std::string::npos) << Cols(11, 1, 24);
}

}  // namespace
