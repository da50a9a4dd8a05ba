// A whole flight in a closed loop: the preflight entered through PLANNER's
// fields and services, then take-off to landing with the pilot acting on the
// FCU and MANETTES, STEERER guiding the real MODELAV along the plan PLANNER
// sequences; invariants checked every cycle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flight_rig.h"
#include "planner/plan_dump.h"
#include "planner/proc_pages.h"
#include "records/planner_traits.h"

namespace {

using mcdudrv::Value;
using closedloop::FlightRig;

class Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<FlightRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
  FPLN& Pl() { return rig_->Planner().PrimaryFPLN; }
  // FROM/TO, the company route, cruise level, weights and take-off data.
  void Preflight() {
    // the pilot's first MCDU key starts the preflight, as the MCDU does
    rig_->Steerer().Services.StartPreflight();
    FPLN& p = Pl();
    std::snprintf(p.szFrom, sizeof p.szFrom, "XAOR");
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "XADS");
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    p.InitPos[0].dValue = navdb::kRefLat;
    p.InitPos[1].dValue = navdb::kRefLong;
    rig_->Planner().lMcduSide = 0;
    rig_->Planner().Services.InitFplnFromTo(&p);
    pxtest::ProcPages pages([this]() -> SPlanner& { return rig_->Planner(); },
                            [this](int32_t s) { rig_->Planner().lMcduSide = s; rig_->Database().lSide = s; rig_->Drv().SetSide(s); });
    pages.OpenDeparture(0);
    ASSERT_EQ(pages.Rwy("09L"), 0);
    ASSERT_EQ(pages.Sid("XSID1"), 0);
    pages.Insert();
    pages.OpenArrival(0);
    ASSERT_EQ(pages.Appr("ILS36"), 0);
    ASSERT_EQ(pages.Star("XSTR1"), 0);
    pages.Insert();
    // the discontinuities between the STAR and the approach, then after the SID
    for (const char* id : {"XTM01", "XWA03"}) {
      int32_t k = 1;
      while (k < p.lNbL && !(p.L[k]->lType == planner_traits::kDisco &&
                             std::strcmp(p.L[k + 1]->szIdent, id) == 0))
        ++k;
      ASSERT_LT(k, p.lNbL) << id;
      rig_->Planner().Services.ClrFplnWpt(k);
      rig_->Planner().Fields.Procs.InsTmpyFpln(1);
    }
    p.lCrzFl = kCrzFl;
    rig_->Planner().Fields.df[PF_InitACrzFl].lState = FIELD_VALUE;
    p.dZfw = 180.0;
    p.dBlock = 20.0;
    p.lBlockSet = 1;
    p.lV1 = 140;
    p.lVr = 145;
    p.lV2 = 150;
    p.lFlaps = 1;
    p.lThrRed = 1900;
    p.lAcc = 1900;
    rig_->Planner().Fields.Pages.lIrsAligned = 1;
  }
  static constexpr int32_t kCrzFl = 120;
  std::unique_ptr<FlightRig> rig_;
};

// The idents from the origin to the destination, space-separated; a
// discontinuity shows as "--".
std::string Route(const FPLN& p) {
  std::string s;
  for (int32_t i = 0; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    if (!s.empty()) s += ' ';
    std::string id(e.szIdent, strnlen(e.szIdent, 8));
    while (!id.empty() && id.back() == ' ') id.pop_back();  // a leg's name is padded
    s += e.lType == planner_traits::kDisco ? std::string("--")
                                           : id;
    if (e.lType == planner_traits::kDest) break;
  }
  return s;
}

TEST_F(Flight, PreflightThroughPlannerServicesBuildsTheWholeRoute) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  const FPLN& p = Pl();
  EXPECT_EQ(Route(p), "XAOR09L 1500 XWA01 XWA02 XWA03 XTM01 XADS36") << pxtest::DumpPlan(p);
  EXPECT_STREQ(p.szSid[0], "XSID1");
  EXPECT_STREQ(p.szStar[0], "XSTR1");
  EXPECT_STREQ(p.ProcRwy[0].szRwy, "09L");
  EXPECT_EQ(p.lCrzFl, kCrzFl);
  EXPECT_EQ(rig_->Steerer().lPhase, PHASE_PREFLIGHT);
  const std::string ev = rig_->Host().Events();
  EXPECT_EQ(ev.find("PLANNER "), std::string::npos) << ev;
  EXPECT_EQ(ev.find("DATABASE "), std::string::npos) << ev;
}

TEST_F(Flight, TakeOffThrustWithTheFlightDirectorsRollsAndLiftsOff) {
  ASSERT_NO_FATAL_FAILURE(Preflight());
  SManettes& man = rig_->Manettes();
  SModelAv& av = rig_->ModelAv();
  SSteerer& st = rig_->Steerer();
  rig_->Host().Record().Steerer.lApEngAlt = 100;
  rig_->Fcu().dSelAlt = kCrzFl * 100.0;
  man.lEngineRunning[0] = man.lEngineRunning[1] = 1;
  man.lFlapsLever = 1;
  // lined up on 09L's threshold
  av.dLatitude = 2700.0;
  av.dLongitude = 299.5;
  av.dAltitude = av.dPressAlt = 400.0;
  av.dHeading = av.dTrack = 90.0;
  for (int i = 0; i < 20; ++i) rig_->Cycle();
  ASSERT_EQ(st.lPhase, PHASE_PREFLIGHT);
  EXPECT_EQ(st.cFdEngaged, 3) << "both flight directors on once the IRS are aligned";
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  rig_->Cycle();
  EXPECT_EQ(st.lPhase, PHASE_TAKE_OFF);
  // along the roll the ground states rise one by one to lift-off
  std::vector<int32_t> states{av.lAcState};
  for (int n = 0; n < 90 * 10 && av.lAcState != MODELAV_STATE_AIRBORNE; ++n) {
    rig_->Cycle();
    if (av.lAcState != states.back()) states.push_back(av.lAcState);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 4, 5, MODELAV_STATE_AIRBORNE}));
  EXPECT_GE(av.dCas, Pl().lVr);
  EXPECT_NEAR(av.dHeading, 90.0, 1.0);
}

}  // namespace
