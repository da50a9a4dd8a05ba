/*
 * Checks inserting, deleting, linking, copying and moving of flight plan elements, in the main
 * plans and in their engine-out lists. A list is a count beside an array of element pointers, and
 * the operations have to keep the two in step. A point stores the distance and course of the leg
 * that leaves it, so a change at one index is also checked on the neighbour before it. The cases
 * work on the four elements the fixture provides, or empty the plan and append points with Add.
 */
#include <cmath>
#include <cstring>

#include "fixture.h"

namespace pt = planner_traits;

using ElementsTest = PlannerTest;

// A full list refuses an insertion at its head as well as at its tail, and slot 149, just past the
// last element, stays null.
TEST_F(ElementsTest, ListHoldsAtMost149Elements) {
  FPLN& p = primary();
  Empty(p);
  for (int32_t i = 0; i < 149; ++i) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, i), 0) << i;
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 0), kPlannerListError);
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 149), kPlannerListError);
  EXPECT_EQ(p.lNbL, 149);
  EXPECT_EQ(p.L[149], nullptr);
}

// Four start elements plus 145 make 149. The insertions go in at 1, so PPOS keeps index 0, while
// the elements once at 1 and 3 end up at 146 and 148.
TEST_F(ElementsTest, StartPlanTakes145MoreElements) {
  FPLN& p = primary();
  ASSERT_EQ(p.lNbL, 4);
  for (int32_t i = 0; i < 145; ++i) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0) << i;
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), kPlannerListError);
  EXPECT_EQ(p.lNbL, 149);
  // the start elements moved up in order
  EXPECT_STREQ(p.L[0]->szIdent, "PPOS");
  EXPECT_EQ(p.L[146]->lType, pt::kDisco);
  EXPECT_EQ(p.L[148]->lType, pt::kNoAltn);
}

// With four elements, insertion accepts indexes 0 to 4 and deletion 0 to 3. A wrong type has its
// own result code, tried at the valid index 1, and a refused call must leave the count as it was.
TEST_F(ElementsTest, BadIndexesAndTypesAreRefused) {
  FPLN& p = primary();
  struct Case {
    int32_t lType, lIndex, lResult;
  } cases[] = {
      {pt::kWaypoint, -1, kPlannerListError},
      {pt::kWaypoint, -1000, kPlannerListError},
      {pt::kWaypoint, 5, kPlannerListError},  // count + 1
      {0, 1, kPlannerBadType},
      {20, 1, kPlannerBadType},
      {-3, 1, kPlannerBadType},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, c.lType, c.lIndex), c.lResult) << c.lType << " at " << c.lIndex;
    EXPECT_EQ(p.lNbL, 4);
  }
  EXPECT_EQ(DelEleFpln(&p.lNbL, p.L, -1), kPlannerListError);
  EXPECT_EQ(DelEleFpln(&p.lNbL, p.L, 4), kPlannerListError);
  EXPECT_EQ(p.lNbL, 4);
  // a count that cannot index the list is refused too
  int32_t lBad = -2;
  EXPECT_EQ(InsEleFpln(&lBad, p.L, pt::kWaypoint, 0), kPlannerListError);
  EXPECT_EQ(DelEleFpln(&lBad, p.L, 0), kPlannerListError);
  // inserting at the count appends
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 4), 0);
  // The waypoint lands behind kNoAltn: InsEleFpln does not keep the closing markers last, so the
  // caller has to choose the index.
  EXPECT_EQ(p.L[3]->lType, pt::kNoAltn);
  EXPECT_EQ(p.L[4]->lType, pt::kWaypoint);
}

TEST_F(ElementsTest, NewElementsGetConsecutiveIdsAndTheirStartValues) {
  FPLN& p = primary();
  EleFpln* a = Add(p, pt::kWaypoint, "A", 0, 0);
  EleFpln* b = Add(p, pt::kWaypoint, "B", 0, 0);
  EXPECT_EQ(b->lId, a->lId + 1);

  // The time constraint, wind lines and both lSat words of a new waypoint start at -1, so an
  // element that was merely zeroed would fail here.
  EXPECT_EQ(a->dTimeCstr, -1.0);
  for (const WindLevel& w : a->Wind) {
    EXPECT_EQ(w.lDir, -1);
    EXPECT_EQ(w.lSpd, -1);
    EXPECT_EQ(w.lAlt, -1);
    EXPECT_EQ(w.lState, 0);
  }
  EXPECT_EQ(a->lLegKind, 6);
  EXPECT_EQ(a->lLegWord, 1);
  EXPECT_EQ(a->lSat, -1);
  EXPECT_EQ(a->lSatAlt, -1);

  // an abeam point: winds only get their state, the two words stay unset
  EleFpln* ab = Add(p, pt::kAbeam, "AB", 0, 0);
  EXPECT_EQ(ab->Wind[0].lDir, 0);
  EXPECT_EQ(ab->lSat, 0);
  EXPECT_EQ(ab->dTimeCstr, -1.0);
  EXPECT_EQ(ab->lLegKind, 6);
  // a marker is set up in its leading part only
  EleFpln* m = Add(p, pt::kDisco, "", 0, 0);
  EXPECT_EQ(m->lLegKind, 6);
  EXPECT_EQ(m->lLegWord, 1);
  EXPECT_EQ(m->dTimeCstr, 0.0);
  EXPECT_EQ(m->Wind[0].lDir, 0);
  // Waypoints, abeam points and markers take their ids from one running sequence.
  EXPECT_EQ(m->lId, ab->lId + 1);
}

// The two sizes may differ: a hold has a form of 368 but a copy size of 232, the end marker 368
// and 112, while a waypoint has 360 for both.
TEST_F(ElementsTest, FormSizesFollowTheType) {
  EXPECT_EQ(planner::ElementFormSize(pt::kAbeam), 368u);
  EXPECT_EQ(planner::ElementFormSize(pt::kHold), 368u);
  for (int32_t t = pt::kDisco; t <= pt::kNoAltn; ++t) EXPECT_EQ(planner::ElementFormSize(t), 368u);
  for (int32_t t : {1, 2, 4, 5, 10, 11, 12, 14}) EXPECT_EQ(planner::ElementFormSize(t), 360u) << t;
  EXPECT_EQ(planner::ElementCopySize(pt::kAbeam), 368u);
  EXPECT_EQ(planner::ElementCopySize(pt::kHold), 232u);
  EXPECT_EQ(planner::ElementCopySize(pt::kEndFpln), 112u);
  EXPECT_EQ(planner::ElementCopySize(pt::kWaypoint), 360u);
}

// Points on the equator: 60 minutes of longitude are 60 NM due east.
TEST_F(ElementsTest, DeletingRelinksTheLegAroundTheGap) {
  FPLN& p = primary();
  Empty(p);
  Add(p, pt::kWaypoint, "A", 0, 0);
  Add(p, pt::kWaypoint, "B", 0, 60);
  Add(p, pt::kWaypoint, "C", 0, 120);
  // Linking fills in the leg into a point and the leg out of it, so A carries 60 NM to B. Once B
  // is gone, the leg stored on A must reach C, 120 minutes east: 120 NM.
  for (int32_t i = 0; i < 3; ++i) LinkEleFpln(&p.lNbL, p.L, 6, i, "");
  ASSERT_NEAR(p.L[0]->dLegDist, 60.0, 1e-9);

  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  EXPECT_NEAR(p.L[0]->dLegDist, 120.0, 1e-9);
  EXPECT_NEAR(p.L[0]->dLegCrs, 90.0, 1e-9);

  // deleting the last element clears the leg of the one before it
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  EXPECT_EQ(p.lNbL, 1);
  EXPECT_EQ(p.L[0]->dLegDist, 0.0);
  EXPECT_EQ(p.L[0]->dLegCrs, 0.0);
  EXPECT_EQ(p.L[1], nullptr);
}

TEST_F(ElementsTest, DeletingBesideDiscontinuities) {
  FPLN& p = primary();
  Empty(p);
  // A, X (deleted), DISC, B: the leg from A ends at B, after the discontinuity
  Add(p, pt::kWaypoint, "A", 0, 0);
  Add(p, pt::kWaypoint, "X", 30, 0);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kWaypoint, "B", 60, 0);
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  EXPECT_NEAR(p.L[0]->dLegDist, 60.0, 1e-9);
  EXPECT_NEAR(p.L[0]->dLegCrs, 0.0, 1e-9);

  // A, DISC, X (deleted), B: the discontinuity loses its distance and the leg
  // runs from A to B
  Empty(p);
  Add(p, pt::kWaypoint, "A", 0, 0);
  EleFpln* d = Add(p, pt::kDisco, "", 0, 0);
  d->dLegDist = 99.0;
  Add(p, pt::kWaypoint, "X", 0, 30);
  Add(p, pt::kWaypoint, "B", 0, -45);
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 2), 0);
  EXPECT_EQ(p.L[1]->dLegDist, 0.0);
  EXPECT_NEAR(p.L[0]->dLegDist, 45.0, 1e-9);
  EXPECT_NEAR(p.L[0]->dLegCrs, 270.0, 1e-9);
}

// A hold keeps its own inbound course and leg length in the fields other points use for the next
// leg. Treated as a plain point, it would get 60 NM and course 90 towards B when X goes, and lose
// its pattern.
TEST_F(ElementsTest, DeletingAfterAHoldKeepsTheHoldLeg) {
  FPLN& p = primary();
  Empty(p);
  Add(p, pt::kWaypoint, "A", 0, 0);
  EleFpln* h = Add(p, pt::kHold, "HOLD", 0, 0);
  h->dLegCrs = 123.0;  // inbound course
  h->dLegDist = 4.0;   // leg length
  Add(p, pt::kWaypoint, "X", 0, 30);
  Add(p, pt::kWaypoint, "B", 0, 60);
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 2), 0);
  EXPECT_EQ(h->dLegCrs, 123.0);
  EXPECT_EQ(h->dLegDist, 4.0);

  // nor when the hold stands before a discontinuity that precedes the gap
  Empty(p);
  Add(p, pt::kWaypoint, "A", 0, 0);
  h = Add(p, pt::kHold, "HOLD", 0, 0);
  h->dLegCrs = 200.0;
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kWaypoint, "X", 0, 30);
  Add(p, pt::kWaypoint, "B", 0, 60);
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 3), 0);
  EXPECT_EQ(h->dLegCrs, 200.0);
}

TEST_F(ElementsTest, LinkSetsBothLegsAndTheLegName) {
  FPLN& p = primary();
  Empty(p);
  Add(p, pt::kWaypoint, "A", 0, 0);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kWaypoint, "B", 0, 60);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kWaypoint, "C", -30, 60);
  // Index 2 is B, the end of the leg. Kind and airway name are stored on A, where that leg starts,
  // and 11 of the 15 characters fit.
  LinkEleFpln(&p.lNbL, p.L, 3, 2, "AIRWAYNAME12345");
  // the leg into B starts at A, over the discontinuity
  EXPECT_NEAR(p.L[0]->dLegDist, 60.0, 1e-9);
  EXPECT_NEAR(p.L[0]->dLegCrs, 90.0, 1e-9);
  EXPECT_EQ(p.L[0]->lLegKind, 3);
  EXPECT_STREQ(p.L[0]->szAirway, "AIRWAYNAME1");  // cut to its field
  // the leg out of B ends at C, over the next discontinuity
  EXPECT_NEAR(p.L[2]->dLegDist, 30.0, 1e-9);
  EXPECT_NEAR(p.L[2]->dLegCrs, 180.0, 1e-9);
  // out of range: nothing happens
  LinkEleFpln(&p.lNbL, p.L, 3, 5, "X");
  LinkEleFpln(&p.lNbL, p.L, 3, -1, "X");
}

// Ids survive the copy while the pointers must differ: the two plans hold separate elements that
// can still be matched by id.
TEST_F(ElementsTest, CopyKeepsIdsAndMakesNewElements) {
  FPLN& src = primary();
  FPLN& dst = rec().SecondaryFPLN;
  Add(src, pt::kWaypoint, "WPT01", 10, 20)->lAltCstr1 = 5000;
  Add(src, pt::kHold, "HOLD1", 10, 20);
  ASSERT_EQ(InsEleFpln(&src.EOS[0].lNbL, src.EOS[0].L, pt::kWaypoint, 0), 0);
  ASSERT_EQ(CopyEleFpln(&src, &dst), 0);
  ASSERT_EQ(dst.lNbL, src.lNbL);
  for (int32_t i = 0; i < src.lNbL; ++i) {
    EXPECT_NE(dst.L[i], src.L[i]);
    EXPECT_EQ(dst.L[i]->lId, src.L[i]->lId);
    EXPECT_EQ(dst.L[i]->lType, src.L[i]->lType);
  }
  EXPECT_STREQ(dst.L[4]->szIdent, "WPT01");
  EXPECT_EQ(dst.L[4]->lAltCstr1, 5000);
  EXPECT_EQ(dst.EOS[0].lNbL, 1);
  EXPECT_EQ(dst.EOS[0].L[0]->lId, src.EOS[0].L[0]->lId);
  // the copy stands on its own
  Empty(src);
  EXPECT_STREQ(dst.L[0]->szIdent, "PPOS");
  // copying a plan onto itself keeps it
  ASSERT_EQ(CopyEleFpln(&dst, &dst), 0);
  // Emptying the destination before reading the source would lose all six elements here: the four
  // of the start plan, WPT01 and HOLD1.
  EXPECT_EQ(dst.lNbL, 6);
}

// CopyEleFpln still returns 0. The destination slot gets a blank element under a new id, so count
// and pointers agree, and the event message is what reports the abeam point.
TEST_F(ElementsTest, AbeamPointInAnEngineOutListIsReportedNotCopied) {
  FPLN& src = primary();
  FPLN& dst = rec().SecondaryFPLN;
  ASSERT_EQ(InsEleFpln(&src.EOS[1].lNbL, src.EOS[1].L, pt::kAbeam, 0), 0);
  std::strcpy(src.EOS[1].L[0]->szIdent, "ABM");
  ASSERT_EQ(CopyEleFpln(&src, &dst), 0);
  ASSERT_EQ(dst.EOS[1].lNbL, 1);
  EXPECT_STREQ(dst.EOS[1].L[0]->szIdent, "");
  EXPECT_NE(dst.EOS[1].L[0]->lId, src.EOS[1].L[0]->lId);
  ASSERT_EQ(News().size(), 1u);
  EXPECT_EQ(News()[0], "1037 (uConsPln)Error in EOSID Waypoint type.\n");
}

// Unlike a copy, a move hands over the elements themselves. The source must end with a count of
// zero and null slots, otherwise two plans would hold the same elements and clearing one would
// leave dangling pointers in the other.
TEST_F(ElementsTest, MoveTakesOverThePointers) {
  FPLN& src = rec().TmpyFPLN;
  FPLN& dst = primary();
  Add(src, pt::kWaypoint, "NEW", 1, 2);
  ASSERT_EQ(InsEleFpln(&src.EOS[0].lNbL, src.EOS[0].L, pt::kWaypoint, 0), 0);
  EleFpln* moved = src.L[4];
  EleFpln* movedEos = src.EOS[0].L[0];
  ASSERT_EQ(MoveEleFpln(&src, &dst), 0);
  EXPECT_EQ(dst.lNbL, 5);
  EXPECT_EQ(dst.L[4], moved);
  EXPECT_EQ(dst.EOS[0].lNbL, 1);
  EXPECT_EQ(dst.EOS[0].L[0], movedEos);
  EXPECT_EQ(src.lNbL, 0);
  EXPECT_EQ(src.EOS[0].lNbL, 0);
  for (EleFpln* e : src.L) EXPECT_EQ(e, nullptr);
  ASSERT_EQ(MoveEleFpln(&dst, &dst), 0);
  EXPECT_EQ(dst.lNbL, 5);
}

TEST_F(ElementsTest, EngineOutListCountBeyondItsThirtySlotsIsRefused) {
  FPLN& p = primary();
  EosList& e = p.EOS[1];
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(InsEleFpln(&e.lNbL, e.L, pt::kWaypoint, i), 0);
  EleFpln* const first = e.L[0];
  // 31 is the first count past the thirty slots, while 149 is a valid count in a main plan, so the
  // limit has to fit the list passed in.
  for (int32_t bad : {31, 149, 150}) {
    e.lNbL = bad;  // as a damaged file could leave it
    EXPECT_EQ(DelEleFpln(&e.lNbL, e.L, 0), kPlannerListError) << bad;
    EXPECT_EQ(InsEleFpln(&e.lNbL, e.L, pt::kWaypoint, 0), kPlannerListError) << bad;
    LinkEleFpln(&e.lNbL, e.L, 6, 0, "");
    EXPECT_EQ(e.lNbL, bad);
    EXPECT_EQ(e.L[0], first) << bad;
  }
  e.lNbL = 3;
  EXPECT_EQ(ClearEOS(&p, 1), 0);
}

TEST_F(ElementsTest, EngineOutListsHoldThirtyAndClear) {
  FPLN& p = primary();
  EosList& e = p.EOS[0];
  for (int32_t i = 0; i < 30; ++i) ASSERT_EQ(InsEleFpln(&e.lNbL, e.L, pt::kWaypoint, i), 0) << i;
  EXPECT_EQ(InsEleFpln(&e.lNbL, e.L, pt::kWaypoint, 30), kPlannerListError);
  // Filling one engine-out list, and trying one element too many, must not spill into the other.
  EXPECT_EQ(p.EOS[1].lNbL, 0);
  EXPECT_EQ(ClearEOS(&p, 0), 0);
  EXPECT_EQ(e.lNbL, 0);
  for (EleFpln* x : e.L) EXPECT_EQ(x, nullptr);
  EXPECT_EQ(ClearEOS(&p, 2), kPlannerListError);
  EXPECT_EQ(ClearEOS(&p, -1), kPlannerListError);
}
