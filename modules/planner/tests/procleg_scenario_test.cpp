// The procedure leg builder through the scenario rig: the sample's SID,
// STAR and approach fetched with DATABASE's procedure queries and built leg
// by leg into the temporary plan, as the procedure inserters call it.
#include <vector>

#include "planner/procleg.h"
#include "scenario_fixture.h"

namespace {

class ProcLegScenario : public ScenarioTest {
 protected:
  // Builds the legs after element i, the index stepping as the inserters
  // step it.
  int32_t BuildAll(const std::vector<BddProcLeg>& legs, int32_t i, int32_t lClimb, int32_t lTypeRte) {
    FPLN& t = rec().TmpyFPLN;
    for (size_t k = 0; k < legs.size(); ++k) {
      const BddProcLeg& g = legs[k];
      if (g.lType == 0) continue;  // the entry a merged junction left empty
      ++i;
      const int32_t r = planner::BuildProcLegs(&g, &t.lNbL, t.L, &i, 0, lClimb, lTypeRte, 0);
      if (r == planner::kProcLegFailed) return -1;
      if (r == planner::kProcLegNone) DelEleFpln(&t.lNbL, t.L, i--);
    }
    return i;
  }
  std::vector<BddProcLeg> Fetch(int32_t n, int32_t (*get)(BddProcLeg*)) {
    std::vector<BddProcLeg> v(n > 0 ? n : 0);
    if (n > 0) EXPECT_EQ(get(v.data()), 0);
    return v;
  }
  // ident, type, leg kind, leg text, constraint and estimate of each element
  std::string Lines(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln& e = *p.L[i];
      char line[128];
      std::snprintf(line, sizeof line, "%-7.8s %-13s k%-2d %-8.8s c%d/%d/%d alt %.0f\n", e.szIdent,
                    pxtest::ElementTypeName(e.lType), e.lLegKind, e.lType < pt::kHold ? e.szAirway : "",
                    e.lTypeCAlt, e.lAltCstr1, e.lAltCstr2, e.dPredAlt);
      s += line;
    }
    return s;
  }
};

TEST_F(ProcLegScenario, SidStarAndApproachOfTheSample) {
  FromTo("XAOR", "XADS");
  primary().lCrzFl = 350;
  CreateTmpyFpln();
  FPLN& t = rec().TmpyFPLN;
  ASSERT_EQ(t.lNbL, 5);
  SDatabase& db = rig_->Database();
  // departure: runway part of 09L, the common part, transition XTR1
  std::vector<BddProcLeg> sid = Fetch(db.CountSidLegs("XAOR", "XA", "XSID1", "09L"), db.GetSidLegs);
  const std::vector<BddProcLeg> trans =
      Fetch(db.CountSidTransLegs("XAOR", "XA", "XSID1", "XTR1"), db.GetSidTransLegs);
  ASSERT_EQ(sid.size(), 4u);
  sid.insert(sid.end(), trans.begin(), trans.end());
  int32_t i = BuildAll(sid, 0, 1, 0);
  ASSERT_GT(i, 0);
  // arrival: the STAR before the destination, then the approach
  const std::vector<BddProcLeg> star = Fetch(db.CountStarLegs("XADS", "XA", "XSTR1"), db.GetStarLegs);
  i = BuildAll(star, i, -1, 4);
  ASSERT_GT(i, 0);
  const std::vector<BddProcLeg> appr = Fetch(db.CountApprLegs("XADS", "XA", "I36"), db.GetApprLegs);
  ASSERT_EQ(appr.size(), 3u);
  i = BuildAll(appr, i, -1, 5);
  ASSERT_GT(i, 0);
  SCOPED_TRACE(pxtest::DumpPlan(t, "TMPY"));
  // The SID climbs 500 ft per NM from the origin up to FL350; the
  // transition's IF on XWA02 only rewrites its constraints; the STAR's IF
  // on XWA03 likewise, the "between" constraint of the transition having
  // lowered its estimate to 9000 ft; the estimate then falls 500 ft per NM
  // to the STAR's last fix XTM02. The approach's IF on XTM01, which does not
  // continue it, brings a discontinuity and keeps that estimate; its course
  // to the runway fix RW36 (marked as the runway and the missed-approach
  // point) lands there; the missed approach goes on to its hold at XTM01,
  // a left-hand one (its turn word 1 where a point's first altitude is).
  EXPECT_EQ(Lines(t),
            "XAOR    ORIGIN        k1  C090\x17    c0/0/0 alt 0\n"
            "1500    WPT           k6  XSID1    c0/0/0 alt 1500\n"
            "XWA01   WPT           k16 XSID1    c1/5000/0 alt 21556\n"
            "XWA02   WPT           k16 XTR1     c0/-1/0 alt 35000\n"
            "XWA03   WPT           k16 XSTR1    c0/-1/9000 alt 9000\n"
            "XTM02   WPT           k6           c5/8000/0 alt 6079\n"
            "        DISCONTINUITY k14          c0/0/0 alt 6079\n"
            "XTM01   WPT           k3  C360\x17    c6/3000/0 alt 6079\n"
            "RW36    WPT           k6           c6/1500/0 alt 0\n"
            "XTM01   WPT           k13          c0/0/0 alt 0\n"
            "HOLD L  HOLD          k6           c0/1/0 alt 0\n"
            "XTM01   WPT           k6           c4/3000/0 alt 0\n"
            "        DISCONTINUITY k6           c0/0/0 alt 0\n"
            "XADS    DEST          k6           c0/0/0 alt 300\n"
            "        END OF F-PLN  k6           c0/0/0 alt 0\n"
            "        NO ALTN F-PLN k6           c0/0/0 alt 0\n");
  EXPECT_NEAR(t.L[1]->dLat, t.L[0]->dLat, 0.01);           // CA 090: 3.0 NM east
  EXPECT_NEAR(t.L[0]->dLegDist, 3.0, 1e-9);
  // the DF's turn belongs to the end of the CA
  EXPECT_EQ(t.L[1]->lTurnDir, sid[1].lTurn);
  EXPECT_NE(t.L[1]->lTurnDir, 0);
  EXPECT_EQ(t.L[2]->lTurnDir, 0);
  EXPECT_EQ(t.L[8]->dLat, 2819.0);  // the threshold of 36
  // the hold and the fixes around it where the approach's XTM01 lies
  for (int32_t k : {9, 10, 11}) {
    EXPECT_EQ(t.L[k]->dLat, t.L[7]->dLat) << k;
    EXPECT_EQ(t.L[k]->dLong, t.L[7]->dLong) << k;
  }
  EXPECT_EQ(planner_overlay::iHoldType(*t.L[10]), 4);
  EXPECT_NEAR(t.L[10]->dLegDist, 3.3333333333333335, 1e-12);  // one minute at 200 kt
  const std::string ev = rig_->Host().Events();
  EXPECT_EQ(ev.find("not found"), std::string::npos) << ev;
  EXPECT_EQ(ev.find("3010"), std::string::npos) << ev;
}

}  // namespace
