// The LAT REV fields (offset, NEW DEST, LL XING) and the FIX INFO radials
// through the scenario rig, with InsFixRadial on the crossing table the
// predictions fill (set here by hand).
#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;

// The tests build a route with Route, point lRevWpt at the element to revise, call the page
// handlers and check their numeric answers. Offset, NEW DEST and LL XING revisions are built in
// TmpyFPLN, and lCurFpln turns to 2 when the MCDU shows that plan; a refusal leaves it at 0.
// InsFixRadial works differently: it inserts a stored crossing straight into the primary plan and
// then moves the remaining radials up. Shape turns a plan into one line of text so that order and
// missing elements show at once.
TEST_F(RevisionTest, OffsetIsBoundByFiftyAndTheDistanceToGo) {
  Route({"XWA01", "XWA02"});
  rec().lRevWpt = 1;
  Steerer().dDistToGo = 15.0;
  EXPECT_EQ(Call(OnLatRevOffset, 0, 20.0), 3);  // tan 45 x 15 = 15
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  // The limit applies to the size of the offset, whichever side it is on, and the bound itself is
  // allowed: 15 passes with 15 NM to go.
  EXPECT_EQ(Call(OnLatRevOffset, 0, -15.0), 0);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, -15.0);
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 1);
  EXPECT_EQ(df(PF_LatRevOffset).lState, FIELD_VALUE);
  EXPECT_EQ(mcdu(0).lCurFpln, 2);
  // At 80 NM the distance no longer limits the offset, so 50.5 is refused by the fixed bound of
  // 50.
  Steerer().dDistToGo = 80.0;
  EXPECT_EQ(Call(OnLatRevOffset, 0, 50.5), 3);
  // an offset of 0 entered acts as CLR
  rec().TmpyFPLN.L[1]->lRefFlag = 1;
  EXPECT_EQ(Call(OnLatRevOffset, 0, 0.0), 0);
  EXPECT_EQ(rec().TmpyFPLN.lOffsetActive, 0);
  EXPECT_EQ(rec().TmpyFPLN.dOffsetNm, 0.0);
  // Removing the offset also resets the mark put on element 1 by hand above.
  EXPECT_EQ(rec().TmpyFPLN.L[1]->lRefFlag, 0);
  // Whether CLR is accepted depends on the field's state, not on the stored offset: that is
  // already 0 here, and the clear is refused only once the brackets are back.
  EXPECT_EQ(Call(OnLatRevOffset, 1, 0.0), 0);  // the field still shows the value
  df(PF_LatRevOffset).lState = FIELD_BRACKETS;
  EXPECT_EQ(Call(OnLatRevOffset, 1, 0.0), 4);
}

TEST_F(RevisionTest, NewDestFoundTwiceGoesThroughDuplicateNames) {
  Route({"XWA01", "XWA02", "XWA03"});
  FPLN& p = primary();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XAEQ");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  // The names must be in the plan before this call, which gets nothing but the plan. The alternate
  // is there so that its loss can be seen later.
  InsAltnFpln(&p);
  rec().lRevWpt = 2;
  // Two airports share the ident, so nothing is built yet: the answer is 10 and the count of 2 is
  // left for the page where the pilot chooses.
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XADU")), 10);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  EXPECT_EQ(rig_->Database().lNbDup[0], 2);
  rig_->Database().lDupFirst[0] = 1;  // the nearer, in XA
  EXPECT_EQ(Op(PF_LatRevNewDest, 13), 9);
  // Operation 10 brings the name back after the choice and builds the plan with the entry that
  // lDupFirst points to.
  EXPECT_EQ(Op(PF_LatRevNewDest, 10, Value::Text("XADU")), 0);
  const FPLN& t = rec().TmpyFPLN;
  SCOPED_TRACE(DumpPlan(t, "TMPY"));
  // XWA03 and the old destination, which followed the revised XWA02, are gone, and so is the
  // alternate part.
  EXPECT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / DISCONTINUITY / DEST XADU / END OF F-PLN"
                      " / NO ALTN F-PLN");
  // the discontinuity takes XWA02's leg as it was (north, 20' to XWA03)
  EXPECT_NEAR(t.L[3]->dLegCrs, 0.0, 1e-9);
  EXPECT_NEAR(t.L[3]->dLegDist, 20.0, 1e-6);
  // Latitudes are in minutes: the discontinuity sits at XWA02, 46 x 60 + 20 = 2780.
  EXPECT_EQ(t.L[3]->dLat, 2780.0);
  const EleFpln& d = *t.L[4];
  EXPECT_STREQ(d.szIcao, "XA");
  EXPECT_EQ(d.dLat, 2730.0);
  EXPECT_EQ(d.lTypeRte, 6);
  EXPECT_EQ(d.dPredAlt, 170.0);  // 120 + 50
  EXPECT_EQ(t.lDestElev, 170);
  // The figures that belong to a destination must follow the new one into the temporary plan, not
  // stay those of XADS.
  EXPECT_EQ(t.dDestMagVar, -2.0);
  EXPECT_EQ(t.lApprTransAltDb, 4000);
  EXPECT_EQ(t.dDesSpdLim, 250.0);
  EXPECT_STREQ(t.szTo, "XADU");
  EXPECT_STREQ(t.szAltn, "NONE");  // LoadCoRte found no alternate
  EXPECT_EQ(rec().Fields.Pages.lApprResetPending, 1);
  // the primary keeps its destination until INSERT
  EXPECT_STREQ(p.szTo, "XADS");
  EXPECT_EQ(Op(PF_LatRevNewDest, 14), 11);
  EXPECT_EQ(Op(PF_LatRevNewDest, 11), 10);
  // Both five-character names answer 3, while the four-character XNON, an unknown airport, answers
  // 14.
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XADUX")), 3);
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XNONE")), 3);
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XNON")), 14);
}

TEST_F(RevisionTest, NewDestToTheCurrentDestinationKeepsTheAlternate) {
  Route({"XWA01", "XWA02"});
  FPLN& p = primary();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XAEQ");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  InsAltnFpln(&p);
  rec().lRevWpt = 1;
  // XWA02 after the revised point is still deleted, but since the destination is the same its
  // alternate part is carried over whole.
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XADS")), 0);
  const FPLN& t = rec().TmpyFPLN;
  EXPECT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / ORIGIN XADS"
                      " / DISCONTINUITY / DEST XAEQ / END OF ALTN F-PLN");
  EXPECT_STREQ(t.szAltn, "XAEQ");
}

TEST_F(RevisionTest, LlXingNumberAndIncrementRanges) {
  Route({"XWA01", "XWA02"});
  rec().lRevWpt = 1;
  // The handler receives this struct by address, so its members must keep the order and types it
  // reads: the coordinate first, then the latitude flag.
  struct {
    double d;
    int32_t lIsLat;
  } first{2730.0, 1};
  EXPECT_EQ(OnLatRevLlXing(0, &first), 0);
  EXPECT_EQ(rec().Fields.Pages.dLlXingStart, 2730.0);
  EXPECT_EQ(rec().Fields.Pages.lLlXingIsLat, 1);
  EXPECT_EQ(OnLatRevLlXing(1, &first), 4);
  struct Case {
    PlannerField f;
    int32_t n, lResult;
  } cases[] = {
      {PF_LatRevIncr, 0, 3}, {PF_LatRevIncr, 21, 3}, {PF_LatRevIncr, -1, 8}, {PF_LatRevIncr, 20, 0},
      {PF_LatRevNo, 0, 3},   {PF_LatRevNo, 100, 3},  {PF_LatRevNo, -2, 8},
  };
  // The increment runs from 1 to 20 and the number from 1 to 99. Zero and values above the range
  // answer 3, negative ones 8.
  for (const Case& c : cases) EXPECT_EQ(Op(c.f, 0, Value::Int(c.n)), c.lResult) << c.f << " " << c.n;
  EXPECT_EQ(rec().Fields.Pages.lLlXingIncr, 20);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // nothing built yet
}

TEST_F(RevisionTest, LlXingWithoutACrossingErasesTheTemporaryPlan) {
  Route({"XWA01", "XWA02"});  // 45°40'N and 46°20'N, then XADS at 47°N
  rec().lRevWpt = 1;
  PlannerPageValues& pg = rec().Fields.Pages;
  pg.lLlXingIsLat = 1;
  pg.lLlXingIncr = 1;
  pg.dLlXingStart = 10.0;  // degrees: far south of the route
  // The number is the last entry and starts the build, so all three fields are marked as filled
  // beforehand.
  for (PlannerField f : {PF_LatRevLlXing, PF_LatRevIncr, PF_LatRevNo}) df(f).lState = FIELD_VALUE;
  EXPECT_EQ(Op(PF_LatRevNo, 0, Value::Int(1)), 25);
  // A build that finds no crossing cleans up behind itself: empty temporary plan, MCDU back on the
  // primary, all three fields ready for new entries.
  EXPECT_EQ(rec().TmpyFPLN.lNbL, 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  for (PlannerField f : {PF_LatRevLlXing, PF_LatRevIncr, PF_LatRevNo}) EXPECT_EQ(df(f).lState, FIELD_BRACKETS);

  // 46°N lies between XWA01 and XWA02: the crossing follows the revised point
  pg.dLlXingStart = 46.0;
  // The failed attempt put the fields back to brackets, so they are filled again before the retry.
  for (PlannerField f : {PF_LatRevLlXing, PF_LatRevIncr, PF_LatRevNo}) df(f).lState = FIELD_VALUE;
  EXPECT_EQ(Op(PF_LatRevNo, 0, Value::Int(1)), 2);
  EXPECT_EQ(mcdu(0).lCurFpln, 2);
  const FPLN& t = rec().TmpyFPLN;
  ASSERT_GT(t.lNbL, 3);
  EXPECT_STREQ(t.L[1]->szIdent, "XWA01");
  // 46 x 60 = 2760, between XWA01 at 2740 and XWA02 at 2780.
  EXPECT_DOUBLE_EQ(t.L[2]->dLat, 2760.0);
  EXPECT_DOUBLE_EQ(t.L[2]->dLong, 300.0);
  EXPECT_STREQ(t.L[3]->szIdent, "XWA02");
}

TEST_F(RevisionTest, RevisionsRefuseARevisedIndexOutsideThePlan) {
  Route({"XWA01"});
  // This route has six elements, 0 to 5, so 6 is the first index past the end and -1 the one
  // before the start.
  for (int32_t i : {-1, 6, 7, 500}) {
    rec().lRevWpt = i;
    EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XADU")), 4) << i;
    EXPECT_EQ(Op(PF_LatRevNo, 0, Value::Int(2)), 4) << i;
    EXPECT_EQ(mcdu(0).lCurFpln, 0) << i;
  }
}

TEST_F(RevisionTest, NewDestOnAFullPlanStopsWithItsLine) {
  FromTo("XAOR", "XADS");
  FillPrimary();
  // the revised element is the destination: nothing to delete after it, no room for more
  rec().lRevWpt = primary().lNbL - 3;
  // The destination is followed only by the end and no-alternate lines, hence the index of three
  // from the end.
  ASSERT_EQ(primary().L[rec().lRevWpt]->lType, pt::kDest);
  EXPECT_EQ(Op(PF_LatRevNewDest, 0, Value::Text("XAHI")), 4);
  EXPECT_TRUE(EventsHave("(OnLatRevNewDest)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
  // The failed insertion leaves the count at the maximum, not past it.
  EXPECT_EQ(rec().TmpyFPLN.lNbL, pt::kMaxElements);
}

TEST_F(RevisionTest, FixInfoRadialsAndTheInsertionOfACrossing) {
  Route({"XWA01", "XWA02"});
  FixInfoRef& f = rec().Fields.Pages.FixInfo[0];
  std::snprintf(f.szFix, sizeof f.szFix, "XOR");
  // A bearing of -1.0 marks a radial line that holds nothing.
  for (BddBearing& b : f.Radial) b = {-1.0, 1};
  df(PF_FixInfo1Radial2).lState = FIELD_BLANK;
  df(PF_FixInfo1Radial3).lState = FIELD_BLANK;
  EXPECT_EQ(Op(PF_FixInfo1Radial1, 0, Value::Brg(360.0, 1)), 2);
  EXPECT_EQ(f.Radial[0].dDeg, 0.0);
  EXPECT_EQ(df(PF_FixInfo1Radial1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_FixInfo1Radial1).lEntered, 1);
  EXPECT_EQ(df(PF_FixInfo1Radial2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_FixInfo1Radial3).lState, FIELD_BLANK);
  EXPECT_EQ(Op(PF_FixInfo1Radial2, 0, Value::Brg(90.0, 0)), 2);
  EXPECT_EQ(Op(PF_FixInfo1Radial3, 0, Value::Brg(361.0, 1)), 3);
  EXPECT_EQ(Op(PF_FixInfo1Radial3, 1), 2);
  EXPECT_EQ(Op(PF_FixInfo2Radial1, 7), 4);

  // the crossing of radial 1 lies on the leg from XWA01 (element 1)
  f.Xing[0] = FixInfoXing{1, 1, 2760.0, 300.0, 1, 60.0, 600.0, 12000};
  f.Xing[1] = FixInfoXing{1, 1, 2701.0, 310.0, -1, 0.0, 0.0, 0};
  rig_->Drv().Service(svc().InsFixRadial, 0, 0);
  FPLN& p = primary();
  SCOPED_TRACE(DumpPlan(p));
  // The new ident is the fix followed by the radial in three digits, XOR and 000.
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XOR000 / WPT XWA02 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[2]->dLat, 2760.0);
  EXPECT_EQ(p.L[2]->dPredAlt, 12000.0);
  EXPECT_EQ(p.L[2]->dPredTime, 600.0);
  // The 40 NM leg is split at 46°N: 2760 - 2740 = 20 and 2780 - 2760 = 20.
  EXPECT_NEAR(p.L[1]->dLegDist, 20.0, 1e-6);
  EXPECT_NEAR(p.L[2]->dLegDist, 20.0, 1e-6);
  // radial 2 moves into line 1, line 2 waits for an entry, line 3 blank
  EXPECT_EQ(f.Radial[0].dDeg, 90.0);
  EXPECT_EQ(f.Radial[0].lMagnetic, 0);
  EXPECT_EQ(f.Xing[0].dLong, 310.0);
  EXPECT_EQ(f.Radial[1].dDeg, -1.0);
  EXPECT_EQ(f.Radial[2].dDeg, -1.0);
  EXPECT_EQ(df(PF_FixInfo1Radial1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_FixInfo1Radial2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_FixInfo1Radial3).lState, FIELD_BLANK);
}

TEST_F(RevisionTest, InsFixRadialRefusesWhatNamesNothing) {
  Route({"XWA01", "XWA02"});
  FixInfoRef& f = rec().Fields.Pages.FixInfo[1];
  std::memcpy(f.szFix, "XWDUPLON", sizeof f.szFix);  // fills its field, no terminator
  f.Radial[0] = {10.0, 1};
  f.Radial[1] = f.Radial[2] = {-1.0, 1};
  const int32_t n = primary().lNbL;
  struct Case {
    int32_t lFix, lSlot, lLeg;
  } cases[] = {{2, 0, 1}, {-1, 0, 1}, {1, 4, 1}, {1, -1, 1}, {1, 0, -1}, {1, 0, n - 1}, {1, 0, n + 5},
               {1, 1, 1}};  // radial 2 holds none
  for (const Case& c : cases) {
    // Slots -1 and 4 lie outside Xing, so the test must not write there itself; the service alone
    // receives them.
    if (c.lSlot >= 0 && c.lSlot < 4) f.Xing[c.lSlot].lLeg = c.lLeg;
    rig_->Drv().Service(svc().InsFixRadial, c.lFix, c.lSlot);
    // Bad fix, slot or leg indexes, the plan's last element as a leg and an empty radial all leave
    // the plan as it was.
    EXPECT_EQ(primary().lNbL, n) << c.lFix << " " << c.lSlot << " " << c.lLeg;
  }
  EXPECT_TRUE(EventsHave("(InsFixRadial)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
  // the abeam slot: "AB" and five characters of the fix
  f.lAbeam = 1;
  f.Xing[3] = FixInfoXing{1, 1, 2750.0, 300.0, 1, 0.0, 0.0, 0};
  rig_->Drv().Service(svc().InsFixRadial, 1, 3);
  ASSERT_EQ(primary().lNbL, n + 1);
  EXPECT_STREQ(primary().L[2]->szIdent, "ABXWDUP");
  EXPECT_EQ(f.lAbeam, 0);
  // The abeam line is used up by the insertion: its flag is off and its leg holds -1, one of the
  // values refused above.
  EXPECT_EQ(f.Xing[3].lLeg, -1);
  // a radial of a full fix ident: three characters and the radial
  f.Xing[0].lLeg = 0;
  rig_->Drv().Service(svc().InsFixRadial, 1, 0);
  // Leg 0 puts the point right after the origin, and radial 10.0 is padded to 010.
  EXPECT_STREQ(primary().L[1]->szIdent, "XWD010");
}

TEST_F(RevisionTest, InsFixRadialOnAFullPlanWritesItsLine) {
  FromTo("XAOR", "XADS");
  FillPrimary();
  FixInfoRef& f = rec().Fields.Pages.FixInfo[0];
  std::snprintf(f.szFix, sizeof f.szFix, "XOR");
  f.Radial[0] = {90.0, 1};
  // Fix, radial and leg are all usable here, so the full plan is the only reason for the refusal.
  f.Xing[0].lLeg = 3;
  rig_->Drv().Service(svc().InsFixRadial, 0, 0);
  EXPECT_EQ(primary().lNbL, pt::kMaxElements);
  EXPECT_EQ(f.Radial[0].dDeg, 90.0);  // the line stays
  EXPECT_TRUE(EventsHave("(InsFixRadial)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
}

}  // namespace
