/*
 * Checks the functions that work on whole flight plans: setting them up and resetting them,
 * summing distances, removing elements and steps, and finding waypoints and airports that are in
 * use. Most tests build a plan by hand, appending elements with Add, then call one function and
 * read the result back from the plan record. Element order matters throughout, since the functions
 * walk the list by index and take discontinuities and end marks as signs of what follows. Some
 * functions are also called through the record's Services table, which must lead to the same
 * result.
 */
#include <cfloat>
#include <cstring>

#include "fixture.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

using PlansTest = PlannerTest;

namespace {
// Needed because a double with all bits set is not a number and compares unequal even to itself,
// so EXPECT_EQ could not confirm this fill.
bool AllBytesSet(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i] != 0xFF) return false;
  return true;
}
}  // namespace

// The plan is first filled with values that differ from the defaults, so each check proves that
// InitFpln wrote the field and did not merely find it right. The result is a list of four
// elements, with the extra waypoint and the one in EOS[1] gone.
TEST_F(PlansTest, InitFplnGivesTheStartPlan) {
  FPLN& p = primary();
  std::strcpy(p.szFrom, "XAAA");
  p.lCrzFl = 350;
  p.lCostIndex = 80;
  p.lTropo = 30000;
  p.lV1 = 140;
  p.lMda = 500;
  p.ClbWind[2] = {270, 40, 20000, 1};
  p.MachSeg.lMachSegStartId = 7;
  Add(p, pt::kWaypoint, "EXTRA", 0, 0);
  ASSERT_EQ(InsEleFpln(&p.EOS[1].lNbL, p.EOS[1].L, pt::kWaypoint, 0), 0);

  ASSERT_EQ(InitFpln(&p, 1, 1), 0);
  ASSERT_EQ(p.lNbL, 4);
  EXPECT_EQ(p.L[0]->lType, pt::kWaypoint);
  EXPECT_STREQ(p.L[0]->szIdent, "PPOS");
  EXPECT_EQ(p.L[1]->lType, pt::kDisco);
  EXPECT_EQ(p.L[2]->lType, pt::kEndFpln);
  EXPECT_EQ(p.L[3]->lType, pt::kNoAltn);
  // The slot behind the last element has to be null as well, not just left out of the count.
  EXPECT_EQ(p.L[4], nullptr);
  EXPECT_EQ(p.EOS[0].lNbL, 0);
  EXPECT_EQ(p.EOS[1].lNbL, 0);
  EXPECT_EQ(p.EOS[1].L[0], nullptr);

  EXPECT_STREQ(p.szFrom, "");
  // Unset values are not uniform: cruise level and cost index use -1, the take-off speeds and MDA
  // use 0, and the times use -1.0. Code that tests for a missing value must know which one
  // applies.
  EXPECT_EQ(p.lCrzFl, -1);
  EXPECT_EQ(p.lCostIndex, -1);
  EXPECT_EQ(p.lTropo, 36090);
  EXPECT_EQ(p.lCrzTemp, 0);
  EXPECT_EQ(p.dTaxi, 0.4);
  EXPECT_EQ(p.dZfwCg, 25.0);
  EXPECT_EQ(p.dRteRsvPct, 5.0);
  EXPECT_EQ(p.dFinal, 2.25);
  EXPECT_EQ(p.dFinalTime, 30.0);
  EXPECT_EQ(p.dFuelPredWeight, -1.0);
  EXPECT_EQ(p.lV1, 0);
  EXPECT_EQ(p.lMda, 0);
  EXPECT_EQ(p.lApprWord1, -1);
  EXPECT_EQ(p.lMdaWord, 1);
  EXPECT_TRUE(AllBytesSet(p.dToComp, sizeof p.dToComp));
  EXPECT_TRUE(AllBytesSet(&p.dGaDouble, sizeof p.dGaDouble));
  for (const WindLevel& w : p.ClbWind) EXPECT_EQ(w.lDir, -1);
  EXPECT_EQ(p.ClbWind[2].lState, 0);
  EXPECT_EQ(p.MachSeg.lMachSegStartId, -1);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
  EXPECT_EQ(p.dTakeOffTime, -1.0);
  EXPECT_EQ(p.dRtaTime, -1.0);
  for (double t : p.dTimeMarker) EXPECT_EQ(t, -1.0);
  for (const BddRunway& r : p.ProcRwy) EXPECT_EQ(r.Bearing.lMagnetic, 1);
}

// Aircraft type and standard change the defaults: final fuel is 2.64 here against 2.25 before, and
// the centre of gravity 0.0 against 25.0. The last argument of InitFpln decides whether the
// weights are reset; final fuel is set either way.
TEST_F(PlansTest, InitFplnDefaultsFollowTheHost) {
  planner::Ctx().host.lAircraftType = 1003;
  planner::Ctx().host.lFmgsLoad = 3;
  FPLN& p = primary();
  p.dZfw = 120.0;
  ASSERT_EQ(InitFpln(&p, 1, 0), 0);
  EXPECT_EQ(p.dFinal, 2.64);
  EXPECT_EQ(p.dZfw, 120.0);  // kept without weight defaults
  ASSERT_EQ(InitFpln(&p, 1, 1), 0);
  EXPECT_EQ(p.dZfw, 0.0);
  EXPECT_EQ(p.dZfwCg, 0.0);
}

// Take-off weight is zero fuel weight plus block fuel less taxi fuel: 150 + 40 - 0.5 = 189.5. The
// function returns the plan it was given.
TEST_F(PlansTest, ComputeTowFromZfwBlockAndTaxi) {
  FPLN& p = primary();
  p.dZfw = 150.0;
  p.dBlock = 40.0;
  p.dTaxi = 0.5;
  EXPECT_EQ(ComputeTOW(&p), &p);
  EXPECT_DOUBLE_EQ(p.dTow, 189.5);
  EXPECT_EQ(rec().Services.ComputeTOW(&p), &p);
}

// A hand-built plan along the equator (60 minutes of longitude = 60 NM) with a
// discontinuity, then an alternate route northward.
class DistTest : public PlannerTest {
 protected:
  // Positions are in minutes of arc, and each leg's length is stored on the element where the leg
  // starts. The plan is emptied first so that the indices noted beside the elements hold; the
  // tests below use them directly.
  void SetUp() override {
    PlannerTest::SetUp();
    FPLN& p = primary();
    Empty(p);
    std::strcpy(p.szTo, "XDST");
    Add(p, pt::kOrigin, "XORG", 0, 0);       // 0
    Add(p, pt::kWaypoint, "W1", 0, 60);      // 1
    Add(p, pt::kDisco, "", 0, 0);            // 2
    Add(p, pt::kWaypoint, "W2", 0, 120);     // 3
    Add(p, pt::kDest, "XDST", 0, 180);       // 4
    Add(p, pt::kEndFpln, "", 0, 0);          // 5
    Add(p, pt::kOrigin, "XDST", 0, 180);     // 6: start of the alternate route
    Add(p, pt::kWaypoint, "A1", 30, 180);    // 7
    Add(p, pt::kDisco, "", 0, 0);            // 8
    Add(p, pt::kWaypoint, "A2", 45, 180);    // 9
    Add(p, pt::kDest, "XALT", 60, 180);      // 10
    Add(p, pt::kEndAltn, "", 0, 0);          // 11
    p.L[0]->dLegDist = 60.0;
    p.L[1]->dLegDist = 0.0;  // before a discontinuity
    p.L[3]->dLegDist = 60.0;
    p.L[6]->dLegDist = 30.0;
    // The stored 5 differs on purpose from the 15 minutes between A1 and A2. The alternate's total
    // of 50 thus shows that stored legs are summed there, as measuring this gap would give 60.
    p.L[7]->dLegDist = 5.0;
    p.L[9]->dLegDist = 15.0;
  }
};

TEST_F(DistTest, DistancesToDestinationAndAlternate) {
  FPLN& p = primary();
  ComputeDistFpln(&p);
  // 60 (XORG-W1) + 60 computed over the discontinuity (W1-W2) + 60 (W2-XDST)
  EXPECT_NEAR(p.dDistDest, 180.0, 1e-9);
  // 30 + 5 + 15: the legs of the alternate route up to its destination
  EXPECT_NEAR(p.dDistAltn, 50.0, 1e-9);

  p.L[6]->lType = pt::kWaypoint;  // no alternate route start: none found
  p.L[11]->lType = pt::kNoAltn;
  ComputeDistFpln(&p);
  EXPECT_EQ(p.dDistAltn, 0.0);

  // Without a destination name the distance is 0, even though the list still holds a destination
  // element.
  p.szTo[0] = '\0';
  ComputeDistFpln(&p);
  EXPECT_EQ(p.dDistDest, 0.0);
}

// With the flight phase at 3 the first leg is replaced by the distance to go: 25 + 60 + 60 = 145.
// That applies to the primary plan, and to the secondary once it is linked.
TEST_F(DistTest, InFlightTheWalkStartsAtTheToElement) {
  planner::Ctx().links.FlightPhase = [] { return int32_t{3}; };
  planner::Ctx().links.DistToGo = [] { return 25.0; };
  FPLN& p = primary();
  ComputeDistFpln(&p);
  // 25 to go to W1, then W1-W2 and W2-XDST
  EXPECT_NEAR(p.dDistDest, 145.0, 1e-9);
  // the secondary plan, not linked, is walked from its first element
  FPLN& s = rec().SecondaryFPLN;
  ASSERT_EQ(CopyEleFpln(&p, &s), 0);
  // The name is needed for the walk: with szTo empty the distance would be 0.
  std::strcpy(s.szTo, "XDST");
  ComputeDistFpln(&s);
  EXPECT_NEAR(s.dDistDest, 180.0, 1e-9);
  rec().lSecLinked = 1;
  ComputeDistFpln(&s);
  EXPECT_NEAR(s.dDistDest, 145.0, 1e-9);
}

// After a leg of kind 10 the walk goes on two elements further, so the 60 NM from W1 to W2 are
// left out and the total falls from 180 to 120.
TEST_F(DistTest, ManualTerminationPassesTheNextTwoElements) {
  FPLN& p = primary();
  p.L[1]->lLegKind = 10;  // W1 is an FM leg: the discontinuity and W2 are passed
  ComputeDistFpln(&p);
  EXPECT_NEAR(p.dDistDest, 60.0 + 60.0, 1e-9);  // XORG-W1, then W2-XDST
}

// The leg kind at the destination belongs to what comes after it. The walk has to stop on reaching
// the destination, before that kind can carry it on into the alternate route, so both distances
// equal those of the plain plan.
TEST_F(DistTest, AMissedApproachHoldAtTheDestinationEndsTheWalkThere) {
  FPLN& p = primary();
  p.L[4]->lLegKind = 13;  // XDST's missed approach begins with an HM leg
  ComputeDistFpln(&p);
  EXPECT_NEAR(p.dDistDest, 180.0, 1e-9);  // not the alternate's 50 NM on top
  EXPECT_NEAR(p.dDistAltn, 50.0, 1e-9);
}

// The total is 40 measured across the discontinuity plus the stored 10, which makes 50. The 99 on
// the destination is not added, as its leg would begin where the route ends.
TEST_F(PlansTest, BackUpDistanceSumsThePoints) {
  BackUpFpln& b = rec().BackUpFPLN[0];
  std::strcpy(b.szIdent, "XDST");
  ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kWaypoint, 0), 0);
  ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kDisco, 1), 0);
  ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kWaypoint, 2), 0);
  ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kDest, 3), 0);
  b.L[0]->dLat = 0;
  b.L[0]->dLong = 0;
  b.L[2]->dLong = 40;
  // This element follows the discontinuity and keeps its stored length; the 40 is written into the
  // element before the gap.
  b.L[2]->dLegDist = 10.0;
  b.L[3]->dLegDist = 99.0;
  ComputeDistBUp(&b);
  // the point before the discontinuity is measured to the point after it
  EXPECT_NEAR(b.L[0]->dLegDist, 40.0, 1e-9);
  EXPECT_NEAR(b.dValue[2], 50.0, 1e-9);
  b.szIdent[0] = '\0';
  ComputeDistBUp(&b);
  EXPECT_EQ(b.dValue[2], 0.0);
}

// Pseudo waypoints are removed wherever they stand, including two in a row at the start, where a
// walk that moves on after a deletion would miss the second. The result of 2 matches the elements
// left, while three were removed.
TEST_F(PlansTest, DelPseudoWptsKeepsThePoints) {
  FPLN& p = primary();
  Empty(p);
  Add(p, pt::kPseudo, "(T/C)", 0, 0);
  Add(p, pt::kPseudo, "(T/D)", 0, 0);
  Add(p, pt::kWaypoint, "A", 0, 0);
  Add(p, pt::kPseudo, "(DECEL)", 0, 0);
  Add(p, pt::kEndFpln, "", 0, 0);
  EXPECT_EQ(DelPseudoWpts(&p), 2);
  EXPECT_STREQ(p.L[0]->szIdent, "A");
  EXPECT_EQ(p.L[1]->lType, pt::kEndFpln);
}

// The two ids go to -1 and not to 0 like the other numbers, the same values that InitFpln gives an
// empty segment.
TEST_F(PlansTest, ClearMachSegment) {
  FPLN& p = primary();
  p.MachSeg = {1, 1, 0.82, "WPTA", 12, "WPTB", 20};
  ClearMachSeg(&p);
  EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
  EXPECT_EQ(p.MachSeg.lMachSegBegun, 0);
  EXPECT_EQ(p.MachSeg.dCstMach, 0.0);
  EXPECT_STREQ(p.MachSeg.szStartWpt, "");
  EXPECT_STREQ(p.MachSeg.szEndWpt, "");
  EXPECT_EQ(p.MachSeg.lMachSegStartId, -1);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
}

// The step is found by the waypoint's ident. Later steps move up with their data, so STEP3 keeps
// its 39000 ft in slot 1, and the freed slot is blanked. One message goes to each MCDU side, hence
// two per call.
TEST_F(PlansTest, DelStepAtWptRemovesTheStepOfThatWaypoint) {
  FPLN& p = primary();
  EleFpln* e = Add(p, pt::kWaypoint, "STEP2", 0, 0);
  e->lStepFlag = 1;
  StepList& s = p.Steps;
  std::strcpy(s.Step[0].szIdent, "STEP1");
  std::strcpy(s.Step[1].szIdent, "STEP2");
  std::strcpy(s.Step[2].szIdent, "STEP3");
  s.Step[2].lAlt = 39000;
  s.lStepCount = 3;
  DelStepAtWpt(&p, p.lNbL - 1);
  EXPECT_EQ(s.lStepCount, 2);
  EXPECT_STREQ(s.Step[1].szIdent, "STEP3");
  EXPECT_EQ(s.Step[1].lAlt, 39000);
  EXPECT_STREQ(s.Step[2].szIdent, "");
  ASSERT_EQ(Posted().size(), 2u);
  EXPECT_EQ(Posted()[0].lNumber, 54);
  EXPECT_EQ(Posted()[0].lColour, 7);
  EXPECT_EQ(Posted()[0].lMode, 2);
  EXPECT_EQ(Posted()[1].lSide, 1);

  // with an empty step list the message still comes and the count stays 0
  s.lStepCount = 0;
  DelStepAtWpt(&p, p.lNbL - 1);
  EXPECT_EQ(s.lStepCount, 0);
  EXPECT_EQ(Posted().size(), 4u);
  // an element without the step flag, or beyond the list, does nothing
  e->lStepFlag = 0;
  DelStepAtWpt(&p, p.lNbL - 1);
  DelStepAtWpt(&p, p.lNbL);
  DelStepAtWpt(&p, -1);
  EXPECT_EQ(Posted().size(), 4u);
}

// The argument selects the plans: 1 the primary, 2 the secondary, 3 both. A reset also puts back
// the fields and page values of the chosen plans, breaks the link between them and, for both,
// erases the temporary plan and takes the MCDUs back to plan 0.
TEST_F(PlansTest, ResetBothPlans) {
  SPlanner& r = rec();
  // Level 4 matters for the weights: resetting both plans keeps 150 and 140 here, while the single
  // resets further down set them to 0.
  planner::Ctx().host.lFmgsLoad = 4;
  r.PrimaryFPLN.dZfw = 150.0;
  r.SecondaryFPLN.dZfw = 140.0;
  Add(r.PrimaryFPLN, pt::kWaypoint, "P1", 0, 0);
  Add(r.SecondaryFPLN, pt::kWaypoint, "S1", 0, 0);
  r.lSecLinked = 1;
  r.Fields.df[PF_InitATropo].lState = FIELD_GREEN;
  r.Fields.df[PF_InitATropo].lEntered = 1;
  r.Fields.df[PF_SecInitAFrom].lState = FIELD_VALUE;
  r.Fields.df[PF_ClosestAptWind3].lState = FIELD_VALUE;
  r.Fields.Pages.PredGps.dTime = 12.0;
  mcdu_[1].lCurFpln = 2;  // the second MCDU shows the temporary plan
  Add(r.TmpyFPLN, pt::kWaypoint, "T1", 0, 0);

  EXPECT_EQ(ResetFpln(3), 0);
  EXPECT_EQ(r.PrimaryFPLN.lNbL, 4);
  EXPECT_EQ(r.SecondaryFPLN.lNbL, 4);
  EXPECT_EQ(r.TmpyFPLN.lNbL, 0);  // ERASE deletes every element
  EXPECT_EQ(mcdu_[0].lCurFpln, 0);
  EXPECT_EQ(mcdu_[1].lCurFpln, 0);
  EXPECT_EQ(r.lSecLinked, 0);
  // from standard level 4 a reset of both keeps the weights
  EXPECT_EQ(r.PrimaryFPLN.dZfw, 150.0);
  EXPECT_EQ(r.SecondaryFPLN.dZfw, 140.0);
  EXPECT_EQ(r.Fields.df[PF_InitATropo].lState, FIELD_VALUE);
  EXPECT_EQ(r.Fields.df[PF_InitATropo].lEntered, 0);
  EXPECT_EQ(r.Fields.df[PF_SecInitAFrom].lState, FIELD_BRACKETS);
  EXPECT_EQ(r.Fields.df[PF_ClosestAptWind3].lState, FIELD_BRACKETS);
  EXPECT_EQ(r.Fields.Pages.PredGps.dTime, -1.0);
  EXPECT_EQ(r.Fields.Pages.Plan[0].dPageDouble[0], -32000.0);

  // a reset of the primary alone always takes the weight defaults
  r.Fields.df[PF_SecInitAFrom].lState = FIELD_VALUE;
  EXPECT_EQ(ResetFpln(1), 0);
  EXPECT_EQ(r.PrimaryFPLN.dZfw, 0.0);
  EXPECT_EQ(r.Fields.df[PF_SecInitAFrom].lState, FIELD_VALUE);  // the secondary is untouched
  EXPECT_EQ(r.Services.ResetFpln(2), 0);
  EXPECT_EQ(r.SecondaryFPLN.dZfw, 0.0);
  EXPECT_EQ(r.Fields.df[PF_SecInitAFrom].lState, FIELD_BRACKETS);
}

TEST_F(PlansTest, PlanDumpIsReadable) {
  FPLN& p = primary();
  std::strcpy(p.szFrom, "XORG");
  std::strcpy(p.szTo, "XDST");
  EleFpln* e = Add(p, pt::kWaypoint, "WPT01", 12.5, -3.25);
  std::strcpy(e->szAirway, "UX1");
  e->lAltCstr1 = 9000;
  e->lTypeCAlt = 1;
  const std::string d = pxtest::DumpPlan(p);
  EXPECT_NE(d.find("F-PLN XORG-XDST"), std::string::npos) << d;
  EXPECT_NE(d.find("PPOS"), std::string::npos) << d;
  EXPECT_NE(d.find("DISCONTINUITY"), std::string::npos) << d;
  EXPECT_NE(d.find("NO ALTN F-PLN"), std::string::npos) << d;
  EXPECT_NE(d.find("WPT01"), std::string::npos) << d;
  EXPECT_NE(d.find("via=UX1"), std::string::npos) << d;
  EXPECT_NE(d.find("alt1=9000"), std::string::npos) << d;
  // an ident that fills its field is printed within the field
  std::memset(e->szIdent, 'Z', sizeof e->szIdent);
  EXPECT_NE(pxtest::DumpPlan(p).find("ZZZZZZZZ "), std::string::npos);
}

// A stored item counts as used if ident and ICAO code both match in full; PILOT does not match
// PILOT1. The search goes beyond the plan's elements to page references, and for runways to the
// airports named in the primary and secondary plans.
TEST_F(PlansTest, InUseTestsForStoredItems) {
  FPLN& p = primary();
  EleFpln* e = Add(p, pt::kWaypoint, "PILOT1", 0, 0);
  std::strcpy(e->szIcao, "XA");
  struct Case {
    const char *szIdent, *szIcao;
    int32_t lUsed;
  } cases[] = {{"PILOT1", "XA", 1}, {"PILOT1", "XB", 0}, {"PILOT", "XA", 0}, {"NOWHERE", "XA", 0}};
  for (const Case& c : cases) EXPECT_EQ(rec().Services.IsWptInFpln(c.szIdent, c.szIcao), c.lUsed) << c.szIdent;
  // a hold or a marker does not count; a FIX INFO reference and the PROG
  // reference of an MCDU do
  std::strcpy(rec().Fields.Pages.FixInfo[1].szFix, "FIXREF");
  std::strcpy(rec().Fields.Pages.FixInfo[1].szIcao, "XC");
  EXPECT_EQ(IsWptInFpln("FIXREF", "XC"), 1);
  mcdu_[1].CheckProgToWpt = [](const char* s, const char*) { return std::strcmp(s, "PROGREF") == 0 ? 1 : 0; };
  EXPECT_EQ(IsWptInFpln("PROGREF", "XD"), 1);
  // With the second MCDU switched off its PROG page is no longer asked, so the same reference
  // stops counting.
  planner::Ctx().lSecondMcdu = 0;
  EXPECT_EQ(IsWptInFpln("PROGREF", "XD"), 0);
  // the EQUI-TIME POINT airports count with their ICAO codes
  std::strcpy(rec().Fields.Pages.Etp.szIdent[1], "XETP");
  std::strcpy(rec().Fields.Pages.Etp.szAptIcao[1], "XE");
  EXPECT_EQ(IsWptInFpln("XETP", "XE"), 1);
  EXPECT_EQ(IsWptInFpln("XETP", "XF"), 0);
  // A runway is given as airport and runway in one string; XETP18 is matched by its airport part
  // XETP, with the ICAO code checked as well.
  EXPECT_EQ(IsRwyInFpln("XETP18", "XE"), 1);
  EXPECT_EQ(IsRwyInFpln("XETP18", "XF"), 0);
  rec().Fields.Pages.Etp.szIdent[1][0] = '\0';

  std::strcpy(p.szTo, "XDST");
  std::strcpy(p.szToIcao, "XA");
  EXPECT_EQ(IsRwyInFpln("XDST27L", "XA"), 1);
  EXPECT_EQ(IsRwyInFpln("XDST27L", "XB"), 0);
  EXPECT_EQ(IsRwyInFpln("XORG09", "XA"), 0);
  // The primary plan does not name XORG, so this match can come from the secondary plan's origin
  // alone.
  std::strcpy(rec().SecondaryFPLN.szFrom, "XORG");
  std::strcpy(rec().SecondaryFPLN.szFromIcao, "XA");
  EXPECT_EQ(IsRwyInFpln("XORG09", "XA"), 1);
}
