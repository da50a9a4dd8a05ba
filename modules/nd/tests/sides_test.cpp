// Both sides in ND's cycle, two MCDUs: the first officer's frame is the
// captain's, left in the record, only while everything the frame reads of
// its own side is the captain's. Each row gives the first officer's side one
// input of its own, after cycles with both sides alike; the frame handed to
// the second driver must then be that side's own (in builds with checks,
// ND also builds every frame it takes over and stops on a difference).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "ndrig/rig.h"
#include "planner/plan_build.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace {

constexpr int32_t kRoseVor = 1, kRoseNav = 2, kArc = 3, kPlan = 4;
constexpr float kOriginX = 798.0f;  // the display's origin in the window

double Px(NdPoint a, NdPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

class Sides {
 public:
  explicit Sides(float side1X = -580.0f) {
    rig_.Hr().lPilotSide = 2;
    rig_.Driver(1)->State().fStartPos[0] = side1X;
    rig_.Load(-1, true);
  }
  bool Up() {
    if (!rig_.Host().UseScriptedClock(0.1) || rig_.Start() != 0 || rig_.Bind() != 0) return false;
    rig_.SetFlyingDefaults();
    SModelAv& av = rig_.ModelAv();
    av.dLatitude = 0.0;
    av.dLongitude = 0.0;
    av.dHeading = av.dTrack = 90.0;
    av.dTurnRadius = 3.0;
    av.dGroundSpeed = av.dTas = 250.0;
    rig_.Steerer().lPhase = 4;
    // waypoints every 10 NM east along the equator, the last three legs
    // of the missed approach
    FPLN& p = rig_.Planner().PrimaryFPLN;
    FPLN& t = rig_.Planner().TmpyFPLN;
    for (FPLN* f : {&p, &t})
      while (f->lNbL > 0)
        if (DelEleFpln(&f->lNbL, f->L, f->lNbL - 1) != 0) return false;
    for (int32_t i = 0; i < 8; ++i) {
      EleFpln* e = Add(p, pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
      if (!e) return false;
      e->dLegCrs = 90.0;
      e->lLegKind = pt::kLegTF;
      e->lTypeRte = i >= 5 ? 7 : 0;
    }
    // a temporary plan turning north at W2
    for (int32_t i = 0; i < 5; ++i) {
      EleFpln* e = Add(t, pt::kWaypoint, ("T" + std::to_string(i)).c_str(), i < 3 ? 0.0 : 10.0 * (i - 2),
                       i < 3 ? 10.0 * i : 20.0);
      if (!e) return false;
      e->dLegCrs = i < 3 ? 90.0 : 0.0;
      e->lLegKind = pt::kLegTF;
    }
    Both(kArc, 40);
    Cycles(3);
    return true;
  }
  // Both sides' mode and range, as the FCU's all-controls event sets them.
  void Both(int32_t mode, int32_t range) {
    rig_.Fcu().ModeND[0] = rig_.Fcu().ModeND[1] = mode;
    rig_.Fcu().RangeND[0] = rig_.Fcu().RangeND[1] = range;
    Event(FCU_EVT_ND_ALL);
  }
  // The FCU's event word for one cycle.
  void Event(int32_t ev) {
    rig_.Fcu().lLastEvent = ev;
    rig_.Host().Cycle();
    rig_.Fcu().lLastEvent = 0;
  }
  void Cycles(int32_t n) {
    for (int32_t i = 0; i < n; ++i) rig_.Host().Cycle();
  }
  const SNdDisplay& Frame(int32_t side) { return rig_.Driver(side)->State().Last; }
  bool Alike() { return std::memcmp(&Frame(0), &Frame(1), sizeof(SNdDisplay)) == 0; }
  ndrig::NdRig rig_;
};

TEST(NdSides, TheFirstOfficersFrameIsItsOwnWhereItsInputsDiffer) {
  struct Row {
    const char* what;
    float side1X;                                   // the second window's position
    std::function<void(Sides&)> before, side1;      // before the cycles alike; side 1's own input
    std::function<bool(const SNdDisplay&, const SNdDisplay&)> own;  // side 1's frame shows it
  };
  const Row rows[] = {
      {"range 80 NM", -580.0f, nullptr,
       [](Sides& s) {
         s.rig_.Fcu().RangeND[1] = 80;
         s.Event(FCU_EVT_ND2_RANGE);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         // two waypoints 10 NM apart: 75.25 px in ARC at 40 NM, half as far at 80 NM
         return std::fabs(Px(c.RoutePt[1], c.RoutePt[2]) - 75.25) < 0.05 &&
                std::fabs(Px(f.RoutePt[1], f.RoutePt[2]) - 37.625) < 0.05;
       }},
      {"ROSE NAV", -580.0f, nullptr,
       [](Sides& s) {
         s.rig_.Fcu().ModeND[1] = kRoseNav;
         s.Event(FCU_EVT_ND2_MODE);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) { return c.lMapKind == NDK_ARC && f.lMapKind == NDK_ROSE; }},
      {"the range change shown a cycle longer", -580.0f, nullptr,
       [](Sides& s) {
         s.rig_.Fcu().RangeND[0] = 80;
         s.Event(FCU_EVT_ND1_RANGE);
         s.rig_.Fcu().RangeND[1] = 80;
         s.Event(FCU_EVT_ND2_RANGE);
         // to the cycle whose captain's frame ends the indication
         for (int32_t i = 0; i < 30 && s.Frame(0).lDispState != NDD_NORMAL; ++i) s.Cycles(1);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         return c.lDispState == NDD_NORMAL && f.lDispState == NDD_RANGE_CHANGE;
       }},
      {"the LS push-button", -580.0f,
       [](Sides& s) {
         SRadioNav& r = *s.rig_.Nd().links.pRadioNav;
         r.lIlsCrsValid = 1;
         r.lIlsTuned = 1;
         r.dIlsCrs = 93.0;
       },
       [](Sides& s) {
         s.rig_.Fcu().lPbState[FCU_PB_ILS2] = 1;
         s.Cycles(1);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         return std::strncmp(c.txtDevCrs.szText, "---", 3) == 0 && std::strncmp(f.txtDevCrs.szText, "093", 3) == 0;
       }},
      {"MCDU 2 shows the temporary plan", -580.0f, nullptr,
       [](Sides& s) {
         s.rig_.Mcdu(1).lCurFpln = 2;
         s.Cycles(1);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) { return f.nRoutePt > c.nRoutePt; }},
      {"MCDU 2's F-PLN page scrolled, in PLAN", -580.0f,
       [](Sides& s) { s.Both(kPlan, 40); },
       [](Sides& s) {
         s.rig_.Mcdu(1).lFirstLine = 3;
         s.Cycles(1);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         // the map's centre: W1 for the captain, W4 for the first officer
         return c.RoutePt[1].x == c.fWinX + kOriginX && f.RoutePt[4].x == f.fWinX + kOriginX;
       }},
      {"MCDU 2's F-PLN page on the missed approach", -580.0f, nullptr,
       [](Sides& s) {
         s.rig_.Mcdu(1).lFirstLine = 4;
         s.Cycles(1);
       },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         // the missed approach's legs in their own style where MCDU 2 shows them
         return c.lRouteStyle[5] != 2 && f.lRouteStyle[5] == 2;
       }},
      {"the second window elsewhere", -400.0f, nullptr, [](Sides& s) { s.Cycles(1); },
       [](const SNdDisplay& c, const SNdDisplay& f) {
         // the track line starts at the display's origin in each window
         return c.fTrkLine[0] == c.fWinX + kOriginX && f.fTrkLine[0] == f.fWinX + kOriginX && c.fWinX != f.fWinX;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Sides s(row.side1X);
    ASSERT_TRUE(s.Up());
    if (row.before) row.before(s);
    s.Cycles(20);
    if (row.side1X == -580.0f) EXPECT_TRUE(s.Alike());
    row.side1(s);
    EXPECT_FALSE(s.Alike());
    EXPECT_TRUE(row.own(s.Frame(0), s.Frame(1)));
  }
}

// Back to the captain's inputs, the first officer's frame is the captain's
// again, through a range change shown on both sides.
TEST(NdSides, AlikeAgainWhenTheInputsAreAlikeAgain) {
  Sides s;
  ASSERT_TRUE(s.Up());
  s.rig_.Fcu().RangeND[1] = 80;
  s.Event(FCU_EVT_ND2_RANGE);
  s.Cycles(20);
  EXPECT_FALSE(s.Alike());
  s.Both(kArc, 80);
  EXPECT_EQ(s.Frame(1).lDispState, NDD_RANGE_CHANGE);
  s.Cycles(20);
  EXPECT_TRUE(s.Alike());
  EXPECT_EQ(s.Frame(1).lDispState, NDD_NORMAL);
}

// ROSE VOR on both sides, each receiver on its own VOR: each side shows its
// own VOR's ident, frequency and course, also after many cycles alike in
// everything else.
TEST(NdSides, RoseVorOnBothSidesShowsEachSidesOwnVor) {
  Sides s;
  ASSERT_TRUE(s.Up());
  SRadioNav& r = *s.rig_.Nd().links.pRadioNav;
  const struct {
    const char* ident;
    double freq;
    int32_t crs;
  } vors[2] = {{"VOA", 112.3, 45}, {"VOB", 113.7, 200}};
  for (int32_t k = 0; k < 2; ++k) {
    RadNavTuned& v = r.NavAid[k];  // VOR 1, VOR 2
    v = RadNavTuned{};
    std::strncpy(v.szIdent, vors[k].ident, sizeof v.szIdent);
    std::strcpy(v.szIcao, "XA");
    v.lType = RADNAV_VOR_DME;
    v.dFreq = vors[k].freq;
    v.lValid = v.lIdentOk = v.lCrsSet = 1;
    v.lCrs = vors[k].crs;
    v.dBearing = 30.0;
  }
  s.Both(kRoseVor, 40);
  s.Cycles(20);
  EXPECT_STREQ(s.Frame(0).txtDevIdent.szText, "VOA");
  EXPECT_STREQ(s.Frame(1).txtDevIdent.szText, "VOB");
  EXPECT_STREQ(s.Frame(0).txtDevFreq.szText, "112.30");
  EXPECT_STREQ(s.Frame(1).txtDevFreq.szText, "113.70");
  EXPECT_EQ(std::string(s.Frame(0).txtDevCrs.szText).substr(0, 3), "045");
  EXPECT_EQ(std::string(s.Frame(1).txtDevCrs.szText).substr(0, 3), "200");
}

// A frame taken over that should have been built (here a record changed
// between the two sides' frames of a cycle, which no module does): in
// builds with checks ND builds a sample of the frames it takes over, meets
// the wrong one within that sample however long the kinds of the inputs
// stay the same, and stops the run naming the difference.
TEST(NdSidesDeathTest, AWrongTakeStopsTheRun) {
#ifdef NDEBUG
  GTEST_SKIP() << "builds without checks take over unchecked";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Sides s;
        if (!s.Up()) std::exit(3);
        s.Cycles(20);  // taken over, and checked, alike
        // From now on the aircraft turns a tenth of a degree after each
        // captain's frame, before the first officer's: the compass turns,
        // no kind of input changes.
        ndcap::CaptureState& cap = s.rig_.Driver(0)->State();
        cap.pAfterExecArg = &s.rig_.ModelAv();
        cap.pAfterExec = [](void* av) { static_cast<SModelAv*>(av)->dHeading += 0.1; };
        s.Cycles(40);
        cap.pAfterExec = nullptr;
        std::exit(0);
      },
      "side 1's frame taken from side 0 differs from its own");
}

}  // namespace
