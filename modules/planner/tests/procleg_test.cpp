// The procedure leg builder on PLANNER's record in process: COMPUTE's own
// sphere (one minute of arc is one NM, so a plan on the meridian 0 reads
// distances in its latitudes) and a DATABASE record answering from a few
// fixes written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fixture.h"
#include "planner/fake_modules.h"
#include "planner/procleg.h"

namespace {

namespace pt = planner_traits;
using planner::BuildProcLegs;
using planner::kProcLegBuilt;
using planner::kProcLegFailed;
using planner::kProcLegNone;

// Positions are in minutes of arc. lClass also decides which lookup can see an entry: a navaid
// needs a non-zero class, or Find treats it as a waypoint.
struct Fix {
  const char* szIdent;
  int32_t lClass;  // 0 waypoint
  double dLat, dLong;
};
// A waypoint every 60 NM north of the origin, a VOR 30 NM north, a DME
// 100 NM north and 10 NM east (an ident of two letters), a waypoint off
// the meridian.
constexpr Fix kFixes[] = {
    {"WPA", 0, 60.0, 0.0},  {"WPB", 0, 120.0, 0.0}, {"WPC", 0, 180.0, 0.0},
    {"VOA", BDD_CLASS_VOR, 30.0, 0.0}, {"DM", BDD_CLASS_DME, 100.0, 10.0},
    {"WPE", 0, 0.0, 30.0}, {"WPW", 0, 0.0, -30.0},
};
// Both the ident and the kind must match, so asking for the navaid "WPA" or the waypoint "DM"
// finds nothing. The pointer returned refers to the constant table, and null means not found.
const Fix* Find(const char* id, bool navaid) {
  for (const Fix& f : kFixes)
    if (std::strcmp(f.szIdent, id) == 0 && (f.lClass != 0) == navaid) return &f;
  return nullptr;
}

// The region and the reference position are ignored, because each ident occurs once in kFixes. As
// in the other lookups here, 0 means found and 1 not found, and the output is left untouched when
// nothing is found.
int32_t NavaidNear(const char* id, const char*, double, double, BddNavaidPos* p) {
  const Fix* f = Find(id, true);
  if (!f) return 1;
  *p = BddNavaidPos{f->dLat, f->dLong, 0.0, f->lClass};
  return 0;
}
int32_t WptNear(const char* id, const char*, const char*, double, double, BddMapPoint* p) {
  const Fix* f = Find(id, false);
  if (!f) return 1;
  *p = BddMapPoint{};
  std::snprintf(p->szIdent, sizeof p->szIdent, "%s", id);
  p->dLat = f->dLat;
  p->dLong = f->dLong;
  return 0;
}
// These two lookups find nothing whatever the ident, so a test fix has to come from kFixes or Rwy.
int32_t VorIdent(const char*, const char*, BddNavaid*, int32_t*) { return 1; }
int32_t AptNear(const char*, const char*, double, double, BddAirport*) { return 1; }
// RW36 of any airport, 200 NM north
int32_t Rwy(const char*, const char*, const char* rwy, BddRunway* r) {
  if (std::strcmp(rwy, "RW36") != 0) return 1;
  *r = BddRunway{};
  // Only the latitude is filled in. The longitude stays 0, which keeps the runway on the meridian
  // and lets leg lengths be read as differences of latitude.
  r->dLat = 200.0;
  return 0;
}

// A leg: path, fix, description, course, DIST/TIME; the rest none.
BddProcLeg Leg(const char* path, const char* fix = "", const char* desc = "    ", double crs = 0.0,
               double dist = 0.0) {
  // The fields start at zero, then those for which a default other than zero is wanted get it
  // below. A test overrides only the fields it is about, after this call.
  BddProcLeg g{};
  std::snprintf(g.szIdent, sizeof g.szIdent, "XSID1");
  std::snprintf(g.szIcao, sizeof g.szIcao, "XX");
  std::snprintf(g.szPath, sizeof g.szPath, "%s", path);
  std::snprintf(g.szFix, sizeof g.szFix, "%s", fix);
  std::snprintf(g.szIcaoFix, sizeof g.szIcaoFix, "XX");
  std::snprintf(g.szDesc, sizeof g.szDesc, "%s", desc);
  g.dCrs = crs;
  g.dDistTime = dist;
  g.dTheta = g.dRho = -1.0;
  g.lAltDesc = -1;
  g.lAlt1 = g.lAlt2 = g.lTransAlt = g.lSpeedLimit = -1;
  g.dAngle = 90.0;
  g.lType = 8;
  return g;
}

class ProcLegTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    pxtest::FillComputeServices(compute_);
    db_ = SDatabase{};
    db_.GetNavaidNear = NavaidNear;
    db_.GetWptNear = WptNear;
    db_.SelVorIdent = VorIdent;
    db_.GetAptNear = AptNear;
    db_.GetRwy = Rwy;
    planner::Ctx().pCompute = &compute_;
    planner::Ctx().pDatabase = &db_;
    // The builder keeps state between calls, such as an intercept still waiting for the fix that
    // closes it. Without this reset a waiting intercept from one test could be closed by a leg of
    // the next.
    planner::Ctx().procLeg = planner::ProcLegState{};
    Empty(primary());
    std::snprintf(primary().szFrom, sizeof primary().szFrom, "XORG");
    // With no cruise level the climb estimates are capped at 45000 ft. EstimatesRiseToTheCeiling
    // sets other values to move that cap.
    primary().lCrzFl = -1;
  }
  void TearDown() override {
    // compute_ and db_ are members of the fixture and die with it, so the context must let go of
    // them before the fixture is destroyed.
    planner::Ctx().pCompute = nullptr;
    planner::Ctx().pDatabase = nullptr;
    PlannerTest::TearDown();
  }
  // Adds an element of the meridian plan with its estimated altitude.
  EleFpln* Put(int32_t lType, const char* id, double lat, double alt = 0.0, double lng = 0.0) {
    EleFpln* e = Add(primary(), lType, id, lat, lng);
    e->dPredAlt = alt;
    std::snprintf(e->szIcao, sizeof e->szIcao, "XX");
    return e;
  }
  // Builds a leg at the end of the primary (or at lIndex), climbing.
  int32_t Build(const BddProcLeg& g, int32_t lClimb = 1, int32_t lIndex = -1, int32_t lClose = 0) {
    // idx_ goes in as the insertion index and comes back as the index the builder ended on. It
    // grows when a leg needs several elements (2 becomes 4 for a hold at another fix) and shrinks
    // when none is kept (2 becomes 1 for a procedure turn on the previous fix).
    idx_ = lIndex < 0 ? primary().lNbL : lIndex;
    return BuildProcLegs(&g, &primary().lNbL, primary().L, &idx_, 0, lClimb, 2, lClose);
  }
  EleFpln& E(int32_t i) { return *primary().L[i]; }
  std::string Idents() {
    std::string s;
    // Every ident is followed by a blank, so the expected strings end in one, and an element
    // without an ident shows up as two blanks in a row.
    for (int32_t i = 0; i < primary().lNbL; ++i) s += std::string(E(i).szIdent) + (E(i).lType == pt::kDisco ? "(D)" : "") + " ";
    return s;
  }

  SCompute compute_{};
  SDatabase db_{};
  int32_t idx_ = 0;
};

TEST_F(ProcLegTest, AltitudeLegIdentRoundsToTenFeet) {
  // A tie rounds down: 1505 gives 1500 while 1506 gives 1510. Idents shorter than five characters
  // are padded with a blank, and 99999 rounds up into a sixth digit.
  struct Case {
    int32_t lAlt1;
    const char* szIdent;
  } cases[] = {{1505, "1500 "}, {1506, "1510 "}, {1500, "1500 "}, {99999, "100000"}, {123456, "123460"}};
  for (const Case& c : cases) {
    Empty(primary());
    Put(pt::kOrigin, "XORG", 0.0);
    BddProcLeg g = Leg("CA");
    g.lAlt1 = c.lAlt1;
    ASSERT_EQ(Build(g), kProcLegBuilt) << c.lAlt1;
    EXPECT_STREQ(E(1).szIdent, c.szIdent) << c.lAlt1;
    // The kind, course, length and airway text of a leg sit on the element it starts from, here
    // the origin. Its altitude estimate and constraints sit on the element it ends at. The checks
    // in the other tests follow this split.
    EXPECT_EQ(E(0).lLegKind, pt::kLegCA);
  }
}

TEST_F(ProcLegTest, CourseToAltitudeEndsAtFiveHundredFeetPerNm) {
  // The climb from 1000 ft to 3000 ft at 500 ft per NM takes 2000 / 500 = 4 NM, so a course of 000
  // from latitude 0 ends at latitude 4.
  Put(pt::kOrigin, "XORG", 0.0, 1000.0);
  BddProcLeg g = Leg("CA", "", "    ", 0.0);
  g.lAlt1 = 3000;
  g.lSpeedLimit = 220;
  ASSERT_EQ(Build(g), kProcLegBuilt);
  EXPECT_EQ(idx_, 1);
  EXPECT_NEAR(E(1).dLat, 4.0, 1e-9);
  EXPECT_NEAR(E(1).dLong, 0.0, 1e-9);
  EXPECT_NEAR(E(0).dLegDist, 4.0, 1e-9);
  EXPECT_EQ(E(1).dPredAlt, 3000.0);
  // The text is a letter, the course in three digits, the byte 0x17 and a blank. Course legs use
  // C; the VI leg further down uses H.
  EXPECT_STREQ(E(0).szAirway, "C000\x17 ");
  // an altitude leg sets the speed constraint only
  EXPECT_EQ(E(1).dSpdCstr, 220.0);
  EXPECT_EQ(E(1).lTypeCAlt, 0);
  EXPECT_EQ(E(1).lLegWord, 0);
  EXPECT_EQ(E(1).lTypeRte, 2);
}

TEST_F(ProcLegTest, AltitudeAlreadyReachedEndsTheLegAtOnce) {
  // The origin is already at 2000 ft, above the 1500 ft that ends the leg, so the new element
  // falls on the origin with a length of 0. The course is preset to 0 so that the check for 90
  // proves it was written: two coincident points give no bearing to derive it from.
  Put(pt::kOrigin, "XORG", 0.0, 2000.0)->dLegCrs = 0.0;
  Put(pt::kWaypoint, "WPA", 60.0, 2000.0);
  BddProcLeg g = Leg("CA", "", "    ", 90.0);
  g.lAlt1 = 1500;
  ASSERT_EQ(Build(g, 1, 1), kProcLegBuilt);
  EXPECT_EQ(E(0).dLegDist, 0.0);
  EXPECT_EQ(E(1).dLat, 0.0);
  EXPECT_EQ(E(1).dLong, 0.0);
  EXPECT_EQ(E(0).dLegCrs, 90.0);  // the course stays that of the leg
}

TEST_F(ProcLegTest, ProcedureTurnOnThePreviousFixAddsNoElement) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0);
  ASSERT_EQ(Build(Leg("PI", "WPA", "    ", 180.0, 10.0)), kProcLegBuilt);
  ASSERT_EQ(primary().lNbL, 2);
  // The fix is already the last element, so the turn is written onto it and the index steps back
  // from 2 to 1. A caller that raises the index before the next leg then inserts right after the
  // fix.
  EXPECT_EQ(idx_, 1);
  // The airway field is compared in pieces because single bytes behind the text carry values of
  // their own, zero among them, and a string comparison would stop at the first zero.
  EXPECT_EQ(std::string(E(1).szAirway, 6), "PROC T");
  EXPECT_EQ(E(1).szAirway[7], 'R');
  EXPECT_EQ(E(1).szAirway[8], 0);
  EXPECT_EQ(E(1).lLegKind, pt::kLegPI);
  EXPECT_NEAR(E(1).dLegDist, 17.1, 1e-9);
  EXPECT_EQ(E(1).dLegCrs, 180.0);
}

TEST_F(ProcLegTest, InitialFixThatDoesNotContinueGetsADiscontinuity) {
  Put(pt::kOrigin, "XORG", 0.0, 500.0);
  Put(pt::kWaypoint, "WPA", 60.0, 700.0);
  // Two elements are added, so the index moves from 2 to 3. The discontinuity takes the position
  // and the 700 ft of WPA, and WPB keeps 700 ft as well: no climb is estimated across the gap.
  ASSERT_EQ(Build(Leg("IF", "WPB")), kProcLegBuilt);
  EXPECT_EQ(Idents(), "XORG WPA (D) WPB ");
  EXPECT_EQ(idx_, 3);
  EXPECT_EQ(E(2).dLat, 60.0);
  EXPECT_EQ(E(2).dPredAlt, 700.0);
  EXPECT_EQ(E(3).dLat, 120.0);
  EXPECT_EQ(E(3).dPredAlt, 700.0);
}

TEST_F(ProcLegTest, InitialFixNotFoundLeavesOnlyTheElementTheCallerDeletes) {
  Put(pt::kOrigin, "XORG", 0.0, 500.0);
  Put(pt::kWaypoint, "WPA", 60.0, 700.0);
  ASSERT_EQ(Build(Leg("IF", "WPZ")), kProcLegNone);
  // no discontinuity with an empty point after it: the caller deletes the
  // element at the index and the list is as it was
  EXPECT_EQ(Idents(), "XORG WPA  ");  // the unbuilt point, no discontinuity
  EXPECT_EQ(idx_, 2);
  // After kProcLegNone the element at the index is still in the list and the caller has to delete
  // it. After kProcLegFailed the list is as it was, and deleting would remove an element that
  // belongs to the plan.
  DelEleFpln(&primary().lNbL, primary().L, idx_);
  EXPECT_EQ(Idents(), "XORG WPA ");
}

TEST_F(ProcLegTest, InitialFixEqualToThePreviousAddsOnlyItsConstraints) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0, 9000.0);
  BddProcLeg g = Leg("IF", "WPA");
  // An altitude description of 2 lowers an estimate that lies above the altitude, so WPA drops
  // from 9000 to 6000 ft. An estimate already below it would stay.
  g.lAltDesc = 2;
  g.lAlt1 = 6000;
  ASSERT_EQ(Build(g), kProcLegNone);
  // the caller deletes the element at the index: the one this call added
  EXPECT_EQ(idx_, 2);
  ASSERT_EQ(primary().lNbL, 3);
  EXPECT_EQ(E(1).lAltCstr1, 6000);
  EXPECT_EQ(E(1).lTypeCAlt, 2);
  EXPECT_EQ(E(1).dPredAlt, 6000.0);
}

TEST_F(ProcLegTest, HoldToAFixTakesItsLegLengthFromTimeOrDistance) {
  // A negative DIST/TIME is a time and a positive one a distance in NM. The time is turned into
  // length at 10/3 NM per unit, so -1.5 gives 5.0 NM, while 4.0 is taken as it is. The marker byte
  // records which of the two it was.
  struct Case {
    double dDistTime;
    double dLen;
    int32_t lMarker;
  } cases[] = {{-1.5, 5.0, 0}, {4.0, 4.0, 1}};
  // The circuit is two straight legs and two half circles, 2 * (length + pi * r). The radius goes
  // with 250, not with the 230 stored as the predicted speed.
  const double r = compute_.CalcTurnRadius(250.0, 25.0);
  for (const Case& c : cases) {
    Empty(primary());
    Put(pt::kOrigin, "XORG", 0.0);
    Put(pt::kWaypoint, "WPA", 60.0, 3000.0);
    BddProcLeg g = Leg("HF", "WPA", "    ", 180.0, c.dDistTime);
    g.lTurn = 1;
    ASSERT_EQ(Build(g), kProcLegBuilt) << c.dDistTime;
    ASSERT_EQ(Idents(), "XORG WPA WPA ");
    const EleFpln& h = E(1);
    EXPECT_NEAR(h.dLegDist, c.dLen, 1e-12) << c.dDistTime;
    EXPECT_EQ(std::string(h.szAirway, 6), "HOLD L");
    EXPECT_EQ(h.szAirway[7], 2);
    EXPECT_EQ(h.szAirway[8], c.lMarker);
    EXPECT_EQ(h.lLegKind, pt::kLegHF);
    EXPECT_EQ(h.dLegCrs, 180.0);
    double circuit = 0.0;
    // The circuit length has no member of its own and lies at a byte offset inside the element.
    // Copying the bytes avoids reading a double through a pointer of another type.
    std::memcpy(&circuit, reinterpret_cast<const char*>(&h) + planner_overlay::kCircuitLen, sizeof circuit);
    EXPECT_NEAR(circuit, 2.0 * (c.dLen + M_PI * r), 1e-9);
    // The speed goes to the element at the index passed in. Here that is 2, the fix after the
    // hold; in the next test it is 1, the element that carries the hold.
    EXPECT_EQ(E(2).dPredSpd, 230.0);
  }
}

TEST_F(ProcLegTest, HoldToAFixElsewhereInsertsItsCarrier) {
  Put(pt::kOrigin, "XORG", 0.0, 1000.0);
  ASSERT_EQ(Build(Leg("HF", "WPA", "    ", 180.0, 4.0)), kProcLegBuilt);
  ASSERT_EQ(Idents(), "XORG WPA WPA ");
  EXPECT_EQ(idx_, 2);
  // With the origin as the previous element there is no hold fix to write on, so WPA is inserted
  // twice: first as the carrier of the hold, then as the fix where the plan goes on.
  EXPECT_EQ(E(1).lLegKind, pt::kLegHF);
  EXPECT_EQ(std::string(E(1).szAirway, 6), "HOLD R");
  EXPECT_EQ(E(1).dPredSpd, 230.0);  // the element at the insertion index
  EXPECT_EQ(E(2).dPredSpd, 0.0);
  EXPECT_EQ(E(1).dLat, 60.0);
  EXPECT_NEAR(E(0).dLegDist, 60.0, 1e-9);
  EXPECT_EQ(E(0).dLegCrs, 0.0);
  EXPECT_EQ(E(1).dLegDist, 4.0);
}

TEST_F(ProcLegTest, HoldToAManualTerminationInsertsAProcedureHold) {
  Put(pt::kOrigin, "XORG", 0.0);
  // A turn is left on the previous fix on purpose. Afterwards it must be found on the hold only,
  // with 0 on the fixes on both sides. A turn of 1 is left and 2 is right.
  Put(pt::kWaypoint, "WPA", 60.0, 3000.0)->lTurnDir = 2;
  ASSERT_EQ(Build(Leg("HM", "WPA", "    ", 0.0, -1.0)), kProcLegBuilt);
  ASSERT_EQ(Idents(), "XORG WPA HOLD R WPA ");
  EXPECT_EQ(idx_, 3);
  EleFpln& h = E(2);
  EXPECT_EQ(h.lType, pt::kHold);
  EXPECT_EQ(planner_overlay::iHoldType(h), 4);
  EXPECT_EQ(planner_overlay::iCalTimeDist(h), 0);
  EXPECT_EQ(h.lTurnDir, 2);
  EXPECT_EQ(planner_overlay::iHoldTurn(h), 2);
  EXPECT_STREQ(h.szAirway, "C000\x17");
  // A time of -1 gives 1 * 10/3 = 3.33 NM, the same conversion as for a hold to a fix.
  EXPECT_NEAR(h.dLegDist, 3.3333333333333335, 1e-15);
  EXPECT_EQ(h.dPredSpd, 230.0);
  EXPECT_EQ(h.dLat, 60.0);
  EXPECT_EQ(E(3).dLat, 60.0);
  EXPECT_EQ(E(1).lLegKind, pt::kLegHM);
  EXPECT_EQ(E(1).szAirway[0], '\0');
  EXPECT_EQ(E(1).lTurnDir, 0);
  EXPECT_EQ(E(3).lTurnDir, 0);
}

// A missed approach straight from the runway to a hold elsewhere: the hold
// and the fix after it lie at the hold fix, reached from the runway, whose
// own position and turn stay.
TEST_F(ProcLegTest, HoldToAManualTerminationAfterAnotherFixHoldsAtItsOwnFix) {
  Put(pt::kOrigin, "XORG", 0.0);
  // The runway lies 10 NM north of the hold fix, so the leg between them runs on 180 for 10 NM.
  // The hold's own course is 180 too, which is why position and length are checked separately for
  // each element.
  Put(pt::kDest, "XDST36", 70.0, 500.0);
  BddProcLeg g = Leg("HM", "WPA", "    ", 180.0, -1.0);
  g.lTurn = 1;
  g.lTdv = 1;
  ASSERT_EQ(Build(g), kProcLegBuilt);
  ASSERT_EQ(Idents(), "XORG XDST36 WPA HOLD L WPA ");
  EXPECT_EQ(idx_, 4);
  const EleFpln& dest = E(1);
  EXPECT_EQ(dest.dLat, 70.0);
  EXPECT_EQ(dest.lTurnDir, 1);  // the turn at the runway onto the missed approach
  EXPECT_NE(dest.lLegKind, pt::kLegHM);
  EXPECT_NEAR(dest.dLegCrs, 180.0, 1e-9);
  EXPECT_NEAR(dest.dLegDist, 10.0, 1e-9);
  const EleFpln& carrier = E(2);
  EXPECT_EQ(carrier.dLat, 60.0);
  EXPECT_EQ(carrier.lLegKind, pt::kLegHM);
  EXPECT_EQ(carrier.dLegCrs, 180.0);
  EXPECT_NEAR(carrier.dLegDist, 3.3333333333333335, 1e-15);
  EXPECT_NEAR(carrier.dPredAlt, 5500.0, 1e-6);  // 500 ft + 10 NM at 500 ft per NM
  const EleFpln& h = E(3);
  EXPECT_EQ(h.lType, pt::kHold);
  EXPECT_EQ(h.lTurnDir, 1);
  EXPECT_EQ(h.lAltCstr1, 1);  // the turn word: flown, drawn and shown left
  EXPECT_EQ(h.dLat, 60.0);
  EXPECT_EQ(h.dLegCrs, 180.0);
  EXPECT_EQ(E(4).dLat, 60.0);
  EXPECT_EQ(E(4).dPredAlt, carrier.dPredAlt);
  for (int32_t i = 1; i < primary().lNbL; ++i) EXPECT_EQ(E(i).dLong, 0.0) << i;
  // room for two of its three elements: the list is as before
  Empty(primary());
  Put(pt::kOrigin, "XORG", 0.0);
  while (primary().lNbL < pt::kMaxElements - 2) Put(pt::kWaypoint, "WPB", 120.0);
  // The leg needs a carrier, a hold and a fix after it. With two places free none of them may
  // remain, and the last element must not even have been given a leg length.
  EXPECT_EQ(Build(g), kProcLegFailed);
  EXPECT_EQ(primary().lNbL, pt::kMaxElements - 2);
  EXPECT_STREQ(E(primary().lNbL - 1).szIdent, "WPB");
  EXPECT_EQ(E(primary().lNbL - 1).dLegDist, 0.0);
}

TEST_F(ProcLegTest, ManualTerminationIsTwentyNmOut) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0);
  ASSERT_EQ(Build(Leg("FM", "WPA", "    ", 0.0)), kProcLegBuilt);
  EXPECT_STREQ(E(2).szIdent, "MANUAL");
  // The leg has no end of its own, so a point is set 20 NM along the course: 60 + 20 = 80. Its
  // airway text is the fix ident followed by the course.
  EXPECT_NEAR(E(2).dLat, 80.0, 1e-9);
  EXPECT_NEAR(E(1).dLegDist, 20.0, 1e-9);
  EXPECT_STREQ(E(1).szAirway, "WPA000");
  EXPECT_EQ(E(1).lLegKind, pt::kLegFM);
}

TEST_F(ProcLegTest, FailuresSendTheirNewsAndBuildNothing) {
  // The number in (#n) differs with the kind of leg: a missing fix reports #4 for TF, #2 for HF
  // and #1 for FA. The text therefore shows which lookup failed, not only that one did.
  struct Case {
    BddProcLeg leg;
    const char* szNews;
  } cases[] = {
      {Leg("RF", "WPB"), "3010 Unknown Path Terminator: RF"},
      {Leg("DA", "WPB"), "3010 Unknown Path Terminator: DA"},
      {Leg("CD", "", "    ", 0.0, 10.0), "3002 (#1) DME <ZZ> not found.\n"},
      {Leg("CR"), "3002 (#2) DME <ZZ> not found.\n"},
      {Leg("TF", "NOPE"), "3001 (#4) Fix <NOPE> not found.\n"},
      {Leg("HF", "NOPE"), "3001 (#2) Fix <NOPE> not found.\n"},
      {Leg("FA", "NOPE"), "3001 (#1) Fix <NOPE> not found.\n"},
  };
  for (Case& c : cases) {
    Empty(primary());
    // Clearing the news for each case makes sure that the last message belongs to this leg.
    News().clear();
    Put(pt::kOrigin, "XORG", 0.0);
    std::snprintf(c.leg.szVhf, sizeof c.leg.szVhf, "ZZ");
    const int32_t r = Build(c.leg);
    ASSERT_FALSE(News().empty()) << c.szNews;
    EXPECT_EQ(News().back(), c.szNews);
    if (std::strcmp(c.leg.szPath, "DA") == 0) {
      // a termination its first letter does not pair with keeps the element
      EXPECT_EQ(r, kProcLegBuilt);
      EXPECT_EQ(E(0).lLegKind, 6);
    } else {
      EXPECT_EQ(r, kProcLegNone) << c.szNews;
    }
  }
}

TEST_F(ProcLegTest, RfIsSkippedAndTheRestIsBuilt) {
  Put(pt::kOrigin, "XORG", 0.0);
  const BddProcLeg legs[] = {Leg("RF", "WPA"), Leg("TF", "WPB")};
  int32_t i = 0;
  for (const BddProcLeg& g : legs) {
    // This is the loop a caller runs: raise the index, build, and on kProcLegNone delete the
    // element and step back. RF is tried at 1 and deleted, which returns i to 0, so TF is also
    // built at 1, directly after the origin.
    ++i;
    const int32_t r = BuildProcLegs(&g, &primary().lNbL, primary().L, &i, 0, 1, 2, 0);
    if (r == kProcLegNone) DelEleFpln(&primary().lNbL, primary().L, i--);
  }
  EXPECT_EQ(Idents(), "XORG WPB ");
  EXPECT_EQ(E(0).lLegKind, pt::kLegTF);
  EXPECT_NEAR(E(1).dPredAlt, 45000.0, 1e-6);  // 120 NM climbing, capped
}

TEST_F(ProcLegTest, EstimatesRiseToTheCeiling) {
  // The uncapped estimate is 20000 + 60 * 500 = 50000 ft. Level 600 allows it, 400 cuts it to
  // 40000, and -1 or 0 uses 45000. Level 100 even brings it below the altitude the leg started
  // from.
  struct Case {
    int32_t lCrzFl;
    double dAlt;
  } cases[] = {{100, 10000.0}, {-1, 45000.0}, {0, 45000.0}, {400, 40000.0}, {600, 50000.0}};
  for (const Case& c : cases) {
    Empty(primary());
    primary().lCrzFl = c.lCrzFl;
    Put(pt::kOrigin, "XORG", 0.0, 20000.0);
    ASSERT_EQ(Build(Leg("TF", "WPA")), kProcLegBuilt);
    EXPECT_NEAR(E(1).dPredAlt, c.dAlt, 1e-6) << c.lCrzFl;
  }
  // on the arrival side the estimate falls 500 ft per NM
  Empty(primary());
  Put(pt::kOrigin, "XORG", 0.0, 35000.0);
  ASSERT_EQ(Build(Leg("TF", "WPA"), -1), kProcLegBuilt);
  // Descending, 35000 - 60 * 500 = 5000 ft. The leg word is 3 on this side, where the climbing leg
  // tested earlier has 0.
  EXPECT_NEAR(E(1).dPredAlt, 5000.0, 1e-6);
  EXPECT_EQ(E(1).lLegWord, 3);
}

TEST_F(ProcLegTest, FinalInterceptClosesOnTheNextCourse) {
  Put(pt::kOrigin, "XORG", 0.0);
  EleFpln* n = Put(pt::kWaypoint, "WPE", 0.0, 0.0, 30.0);
  Put(pt::kWaypoint, "WPF", 60.0, 0.0, 30.0);
  n->lLegKind = pt::kLegTF;
  LinkEleFpln(&primary().lNbL, primary().L, pt::kLegTF, 1, "");
  // The leg leaves the origin on 045, and the next course runs north from WPE along longitude 30,
  // so they cross near 30/30. The intercept takes the place of WPE and goes on to WPF; it is
  // closed in this call, so nothing stays pending.
  ASSERT_EQ(Build(Leg("CI", "", " E  ", 45.0), 1, 1), kProcLegBuilt);
  EXPECT_EQ(Idents(), "XORG INTCPT WPF ");
  EXPECT_STREQ(E(1).szAirway, "C000\x17 ");
  EXPECT_EQ(E(1).lLegKind, pt::kLegTF);
  EXPECT_NEAR(E(1).dLong, 30.0, 1e-6);
  EXPECT_GT(E(1).dLat, 29.0);
  EXPECT_LT(E(1).dLat, 31.0);
  EXPECT_EQ(planner::Ctx().procLeg.lIntcptPending, 0);
}

TEST_F(ProcLegTest, FinalInterceptWithoutCrossingIsDropped) {
  Put(pt::kOrigin, "XORG", 0.0);
  // the next course lies on the course flown: no crossing either way
  Put(pt::kWaypoint, "WPA", 60.0);
  Put(pt::kWaypoint, "WPB", 120.0);
  LinkEleFpln(&primary().lNbL, primary().L, pt::kLegTF, 1, "");
  // Both courses lie on the meridian, so neither the first try nor the one in the other direction
  // gives a crossing. The news holds the retry first and the final failure last, and the element
  // is left for the caller to delete.
  ASSERT_EQ(Build(Leg("CI", "", " E  ", 0.0), 1, 1), kProcLegNone);
  EXPECT_EQ(News().back(), "3007 PBX computation impossible.\n");
  EXPECT_EQ(News()[News().size() - 2], "3007 (#4)PBX error with XORG and WPA. Trying backwise from wpt 2...\n");
}

TEST_F(ProcLegTest, InterceptWaitsAtZeroUntilAFixClosesIt) {
  Put(pt::kOrigin, "XORG", 0.0);
  // Nothing after the intercept can close it yet, so it is built at 0/0 as a placeholder. The
  // element must stay in the list, because the next leg with a course to a fix moves it to the
  // crossing.
  ASSERT_EQ(Build(Leg("VI", "", "    ", 45.0), 1, 1, 1), kProcLegBuilt);
  EXPECT_EQ(E(1).dLat, 0.0);
  EXPECT_EQ(E(1).dLong, 0.0);
  EXPECT_EQ(E(0).lLegKind, pt::kLegVI);
  EXPECT_STREQ(E(0).szAirway, "H045\x17 ");
  // a course to WPE (0/30) going north: the intercept lies on it
  ASSERT_EQ(Build(Leg("CF", "WPE", "    ", 180.0)), kProcLegBuilt);
  EXPECT_EQ(planner::Ctx().procLeg.lIntcptPending, 0);
  EXPECT_NEAR(E(1).dLong, 30.0, 1e-6);
}

TEST_F(ProcLegTest, InterceptRetriesWithTheCourseAheadOfTheFix) {
  Put(pt::kOrigin, "XORG", 0.0);
  ASSERT_EQ(Build(Leg("VI", "", "    ", 45.0), 1, 1, 1), kProcLegBuilt);
  // a course of 000 to WPE (0/30): its reverse from WPE misses the heading
  ASSERT_EQ(Build(Leg("CF", "WPE", "    ", 0.0)), kProcLegBuilt);
  EXPECT_EQ(News().back(), "3007 (#3)PBX error with XORG and WPE. Trying backwise from second wpt...\n");
  EXPECT_NEAR(E(1).dLong, 30.0, 1e-6);
  EXPECT_NEAR(E(1).dLat, 30.0, 0.05);
  EXPECT_EQ(planner::Ctx().procLeg.lIntcptPending, 0);
}

TEST_F(ProcLegTest, IdentsTakeAtMostThreeCharacters) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0);
  ASSERT_EQ(Build(Leg("FC", "WPA", "    ", 0.0, 5.0)), kProcLegBuilt);
  // The ident is the fix or navaid, then the distance in at least two digits: 5 becomes 05. A
  // two-letter ident such as DM is not padded.
  EXPECT_STREQ(E(2).szIdent, "WPA05");
  EXPECT_NEAR(E(2).dLat, 65.0, 1e-9);
  BddProcLeg g = Leg("VD", "", "    ", 0.0, 15.0);
  std::snprintf(g.szVhf, sizeof g.szVhf, "DM");
  ASSERT_EQ(Build(g), kProcLegBuilt);
  EXPECT_STREQ(E(3).szIdent, "DM15");
  EXPECT_EQ(E(3).lFlyOver, 1);
}

TEST_F(ProcLegTest, CourseToARadialEndsWhereTheRadialCrossesIt) {
  Put(pt::kOrigin, "XORG", 0.0);
  BddProcLeg g = Leg("CR", "", "    ", 0.0);
  std::snprintf(g.szVhf, sizeof g.szVhf, "DM");
  // The navaid is at 100/10 and its radial 270 runs west, so it meets the meridian near latitude
  // 100. The tolerance is wider here because a great circle does not follow the parallel exactly.
  g.dTheta = 270.0;
  ASSERT_EQ(Build(g), kProcLegBuilt);
  EXPECT_STREQ(E(1).szIdent, "DM270");
  EXPECT_NEAR(E(1).dLong, 0.0, 1e-9);
  EXPECT_NEAR(E(1).dLat, 100.0, 0.05);
  EXPECT_EQ(E(1).lFlyOver, 1);
  EXPECT_EQ(E(0).lLegKind, pt::kLegCR);
  EXPECT_STREQ(E(1).szRecNavaid, "DM");
}

TEST_F(ProcLegTest, FixOfItsOwnBeforeAnAltitudeLegFromIt) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0, 1000.0);
  // WPB is not the previous element, so it is inserted first and reached by a leg of its own. It
  // arrives at 1000 + 60 * 500 = 31000 ft, which leaves 9000 / 500 = 18 NM to 40000 ft, ending at
  // latitude 120 + 18 = 138.
  BddProcLeg g = Leg("FA", "WPB", "E   ", 0.0);
  g.lAlt1 = 40000;
  ASSERT_EQ(Build(g), kProcLegBuilt);
  EXPECT_EQ(Idents(), "XORG WPA WPB 40000 ");
  EXPECT_EQ(idx_, 3);
  EXPECT_EQ(E(1).lLegKind, pt::kLegCF);
  EXPECT_STREQ(E(1).szAirway, "");
  EXPECT_NEAR(E(1).dLegDist, 60.0, 1e-9);
  EXPECT_NEAR(E(2).dPredAlt, 31000.0, 1e-6);
  EXPECT_STREQ(E(2).szAirway, "WPB000");
  EXPECT_EQ(E(2).lLegKind, pt::kLegFA);
  EXPECT_NEAR(E(2).dLegDist, 18.0, 1e-9);
  EXPECT_NEAR(E(3).dLat, 138.0, 1e-9);
}

TEST_F(ProcLegTest, RunwayFixMovesTheDestinationThere) {
  Put(pt::kOrigin, "XORG", 0.0, 0.0);
  Put(pt::kWaypoint, "WPA", 60.0, 3000.0);
  Put(pt::kDest, "XDST", 300.0);
  BddProcLeg g = Leg("CF", "RW36", "G   ", 0.0);
  g.lType = 2;
  ASSERT_EQ(Build(g, -1, 2), kProcLegBuilt);
  // The list keeps its three elements: the destination itself is moved from 300 to the runway's
  // 200 and named after it. The leg from WPA is then 200 - 60 = 140 NM.
  EXPECT_EQ(Idents(), "XORG WPA XDST36 ");
  EXPECT_EQ(idx_, 2);
  EXPECT_EQ(E(2).dLat, 200.0);
  EXPECT_EQ(E(1).lLegKind, pt::kLegCF);
  EXPECT_NEAR(E(1).dLegDist, 140.0, 1e-9);
  // not found: news 3003 and nothing built
  g = Leg("CF", "RW18", "G   ", 180.0);
  g.lType = 2;
  EXPECT_EQ(Build(g, -1, 2), kProcLegNone);
  EXPECT_EQ(News().back(), "3003 (#3) Runway <RW18> from <> not found.\n");
}

TEST_F(ProcLegTest, ArcLegNamesItsDistanceAndNavaid) {
  Put(pt::kOrigin, "XORG", 0.0);
  Put(pt::kWaypoint, "WPA", 60.0, 2000.0);
  BddProcLeg g = Leg("AF", "WPB", "    ", 0.0);
  std::snprintf(g.szVhf, sizeof g.szVhf, "VOA");
  g.dRho = 12.0;
  ASSERT_EQ(Build(g), kProcLegBuilt);
  EXPECT_STREQ(E(1).szAirway, "12VOA");
  EXPECT_EQ(E(1).lLegKind, pt::kLegAF);
  EXPECT_STREQ(E(2).szIdent, "WPB");
  EXPECT_STREQ(E(2).szRecNavaid, "VOA");
  // The estimate uses the straight 60 NM between the two fixes, not the length along the arc: 2000
  // + 60 * 500 = 32000 ft.
  EXPECT_NEAR(E(2).dPredAlt, 32000.0, 1e-6);
}

TEST_F(ProcLegTest, BadCallsAndFullListsDeleteNothing) {
  Put(pt::kOrigin, "XORG", 0.0);
  const BddProcLeg g = Leg("TF", "WPA");
  // With one element in the list an index of 5 lies beyond its end. This, a null leg, a negative
  // index and a negative count all return kProcLegFailed, which tells the caller to delete
  // nothing.
  int32_t i = 5;
  EXPECT_EQ(BuildProcLegs(nullptr, &primary().lNbL, primary().L, &i, 0, 1, 2, 0), kProcLegFailed);
  EXPECT_EQ(BuildProcLegs(&g, &primary().lNbL, primary().L, &i, 0, 1, 2, 0), kProcLegFailed);
  i = -1;
  EXPECT_EQ(BuildProcLegs(&g, &primary().lNbL, primary().L, &i, 0, 1, 2, 0), kProcLegFailed);
  int32_t bad = -2;
  i = 0;
  EXPECT_EQ(BuildProcLegs(&g, &bad, primary().L, &i, 0, 1, 2, 0), kProcLegFailed);
  EXPECT_EQ(News().back(), "1037 (BuildProcLegs)Error while inserting Wpt in Fpln.\n");
  // a full plan
  while (primary().lNbL < pt::kMaxElements) Put(pt::kWaypoint, "WPA", 60.0);
  News().clear();
  EXPECT_EQ(Build(g, 1, 1), kProcLegFailed);
  EXPECT_EQ(primary().lNbL, pt::kMaxElements);
  ASSERT_EQ(News().size(), 1u);
  EXPECT_EQ(News()[0], "1037 (BuildProcLegs)Error while inserting Wpt in Fpln.\n");
  // a leg that adds a second element when only one is left: the list is as before
  Empty(primary());
  Put(pt::kOrigin, "XORG", 0.0);
  while (primary().lNbL < pt::kMaxElements - 1) Put(pt::kWaypoint, "WPA", 60.0);
  // The initial fix does not continue from WPA, so it needs a discontinuity as well as its own
  // element. With one place left neither may stay.
  EXPECT_EQ(Build(Leg("IF", "WPB")), kProcLegFailed);
  EXPECT_EQ(primary().lNbL, pt::kMaxElements - 1);
  EXPECT_STREQ(E(primary().lNbL - 1).szIdent, "WPA");
}

TEST_F(ProcLegTest, EngineOutSidStopsAtThirtyElements) {
  EosList& eos = primary().EOS[0];
  int32_t i = -1;
  int32_t r = kProcLegBuilt;
  int32_t legs = 0;
  const BddProcLeg g = Leg("TF", "WPA");
  // The list takes 30 elements, so the 31st call is the one that fails. The limit of 40 ends the
  // loop if the builder never refuses. The first leg goes into an empty list at index 0, with no
  // element before it.
  while (r == kProcLegBuilt && legs < 40) {
    ++i;
    ++legs;
    r = BuildProcLegs(&g, &eos.lNbL, eos.L, &i, 0, 1, 2, 0);
  }
  EXPECT_EQ(r, kProcLegFailed);
  EXPECT_EQ(legs, 31);
  EXPECT_EQ(eos.lNbL, 30);
  ClearEOS(&primary(), 0);
}

TEST_F(ProcLegTest, ConstraintsByAltDesc) {
  // On the arrival side each type is 3 higher than in climb (1/4, 2/5, 3/6), except for 7, which
  // keeps both altitudes. Description 3 takes its constraint from lAlt2 and 6 from lAlt1.
  // Descriptions 0 and 5 set no altitude constraint and store -1.
  struct Case {
    int32_t lAltDesc, lAlt1, lAlt2, lClimb;
    int32_t lType, lCstr1, lCstr2;
    double dPredAlt;
  } cases[] = {
      {1, 5000, -1, 1, 1, 5000, 0, 8000.0},   {1, 5000, -1, -1, 4, 5000, 0, 8000.0},
      {2, 5000, -1, 1, 2, 5000, 0, 5000.0},   {2, 5000, -1, -1, 5, 5000, 0, 5000.0},
      {2, 9000, -1, 1, 2, 9000, 0, 8000.0},   {4, 9000, 6000, 1, 7, 9000, 6000, 6000.0},
      {4, 9000, 6000, -1, 7, 9000, 6000, 6000.0}, {5, 5000, -1, 1, 0, -1, 0, 8000.0},
      {5, 5000, -1, -1, 0, -1, 0, 8000.0},    {0, 0, -1, 1, 0, -1, 0, 8000.0},
      {3, 7000, 6000, 1, 3, 6000, 0, 8000.0}, {3, 7000, 6000, -1, 6, 6000, 0, 8000.0},
      {6, 7000, -1, 1, 3, 7000, 0, 8000.0},
  };
  for (const Case& c : cases) {
    EleFpln e{};
    // The estimate starts at 8000 ft to show when it is lowered: description 2 with 5000 brings it
    // down, with 9000 it does not, and description 4 lowers it to the smaller of its two
    // altitudes, 6000.
    e.dPredAlt = 8000.0;
    BddProcLeg g = Leg("TF");
    g.lAltDesc = c.lAltDesc;
    g.lAlt1 = c.lAlt1;
    g.lAlt2 = c.lAlt2;
    g.lSpeedLimit = 250;
    planner::SetProcLegCstr(&e, &g, 1, c.lClimb);
    const std::string at = std::to_string(c.lAltDesc) + "/" + std::to_string(c.lClimb);
    EXPECT_EQ(e.lTypeCAlt, c.lType) << at;
    EXPECT_EQ(e.lAltCstr1, c.lCstr1) << at;
    EXPECT_EQ(e.lAltCstr2, c.lCstr2) << at;
    EXPECT_EQ(e.dPredAlt, c.dPredAlt) << at;
    EXPECT_EQ(e.dSpdCstr, 250.0) << at;
  }
}

TEST_F(ProcLegTest, ElementTypesOfDescriptionsAndNavaidClasses) {
  EXPECT_EQ(planner::Desc2Waypoint('N'), 10);
  EXPECT_EQ(planner::Desc2Waypoint('V'), 5);
  EXPECT_EQ(planner::Desc2Waypoint('E'), 2);
  EXPECT_EQ(planner::Desc2Waypoint('\0'), 2);
  // Classes 1 and 101 have no element type of their own and get 2, the same as a description of
  // '\0'.
  const int32_t classes[][2] = {{5, 8}, {9, 8}, {6, 5}, {7, 6}, {8, 7}, {10, 10}, {15, 9}, {1, 2}, {101, 2}};
  for (const auto& c : classes) EXPECT_EQ(planner::Navaid2Waypoint(c[0]), c[1]) << c[0];
}

}  // namespace
