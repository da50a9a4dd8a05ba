// The DEPARTURE and ARRIVAL pages played as the MCDU plays them (the page
// driver beside the scenario rig) on the sample database plus a departure
// airport XAPD (runway 27L at 392 ft, SIDs for RW27B and ALL, a transition,
// an engine-out SID), an arrival airport XAPA (approaches I27R, P27R and
// I09L, a STAR for RW27R, two VIAs of I27R) and an arrival airport XAPB (an
// I27R and a STAR ending on its first fix).
#include <algorithm>
#include <cmath>
#include <tuple>

#include "planner/proc_pages.h"
#include "planner/procedures.h"
#include "scenario_fixture.h"

namespace {

using navconv::kAirport;
using navconv::kProc;
using navconv::kRunway;
using navconv::kWaypoint;
using navdb::Field;
using pxtest::DumpPlan;
using pxtest::ProcPages;
using pxtest::ScenarioRig;

constexpr auto NV = std::nullopt;

// One PROC row: the columns a scenario needs.
struct Leg {
  const char* ident;
  const char* apt;
  const char* trans;
  int32_t no;
  const char* fix;
  const char* desc;
  const char* path;
  Field crs = NV;
  Field dist = NV;
  Field altDesc = NV;
  Field alt1 = NV;
  Field speed = NV;
  Field angle = NV;
  int32_t type = 0;
  const char* vhf = nullptr;  // the recommended navaid
};
void AddLeg(navdb::NavDb& db, const Leg& g) {
  auto opt = [](const char* s) -> Field { return s && s[0] ? Field(s) : NV; };
  db.Add(kProc, {g.ident, g.apt, "XA", opt(g.trans), g.no, opt(g.fix), g.fix ? Field("XA") : NV, opt(g.desc),
                 NV, g.path, NV, opt(g.vhf), g.vhf ? Field("XA") : NV, NV, NV, g.crs, g.dist, g.altDesc, g.alt1, NV, 5000, g.speed,
                 g.angle, g.type});
}

navdb::NavDb PagesDb() {
  using namespace navconv;
  navdb::NavDb db = navdb::SampleNavDb();
  // IDENT ICAO LAT LONG ELEV MAGVAR: no variation, so courses are as stored
  db.Add(kAirport, {"XAPD", "XA", 2760.0, 300.0, 392, 0});
  db.Add(kAirport, {"XAPA", "XA", 2850.0, 300.0, 200, 0});
  db.Add(kAirport, {"XAPB", "XA", 2850.0, 300.0, 200, 0});
  // IDENT ICAO LAT LONG LENGTH BEAR THRESHELEV DISPDIST TCH LOCIDENT
  db.Add(kRunway, {"XAPD27L", "XA", 2760.0, 301.0, 9000, 2700, 392, 0, 50, NV});
  db.Add(kRunway, {"XAPD09R", "XA", 2759.5, 299.0, 9000, 900, 380, 0, 50, NV});
  db.Add(kRunway, {"XAPA27R", "XA", 2850.0, 301.0, 9000, 2700, 200, 0, 50, NV});
  db.Add(kRunway, {"XAPA09L", "XA", 2850.5, 299.0, 9000, 900, 210, 0, 50, NV});
  db.Add(kRunway, {"XAPB27R", "XA", 2850.0, 301.0, 9000, 2700, 200, 0, 50, NV});
  for (const auto& [id, lat, lon] : {std::tuple{"XWP09", 2830.0, 300.5}, std::tuple{"XWP10", 2850.0, 302.0},
                                     std::tuple{"XWP11", 2850.0, 298.5}, std::tuple{"XWP12", 2860.0, 298.5},
                                     std::tuple{"XWP13", 2840.0, 302.5}, std::tuple{"XWP14", 2845.0, 303.0}})
    db.Add(kWaypoint, {id, "XA", lat, lon, "ENRT"});
  const Leg legs[] = {
      // departures of XAPD
      {"XDEP1", "XAPD", "RW27B", 10, nullptr, "", "CA", 2700, NV, 1, 2000, NV, NV, kProcSidRunway},
      {"XDEP1", "XAPD", "", 20, "XWA02", "", "DF", NV, NV, NV, NV, NV, NV, kProcSid},
      {"XDEP1", "XAPD", "", 30, "XWA03", "", "TF", NV, NV, 1, 9000, NV, NV, kProcSid},
      {"XDEP2", "XAPD", "ALL", 10, "XWA02", "", "DF", NV, NV, NV, NV, NV, NV, kProcSidRunway},
      {"XDEP1", "XAPD", "XTA1", 10, "XWA03", "", "IF", NV, NV, NV, NV, NV, NV, kProcSidTrans},
      {"XDEP1", "XAPD", "XTA1", 20, "XWP09", "", "TF", NV, NV, NV, NV, NV, NV, kProcSidTrans},
      {"EO27L", "XAPD", "RW27L", 10, "XWA01", "", "DF", NV, NV, NV, NV, NV, NV, kProcEngineOutSid},
      // XAPA has no SID, only an engine-out SID of 09L
      {"EO09L", "XAPA", "RW09L", 10, "XWP11", "", "DF", NV, NV, NV, NV, NV, NV, kProcEngineOutSid},
      // arrivals of XAPA: I27R from XWP10 to the runway, missed approach to XWP11 and XWP12
      {"I27R", "XAPA", "", 10, "XWP10", "", "IF", NV, NV, 1, 3000, 250, NV, kProcIls},
      {"I27R", "XAPA", "", 20, "RW27R", "G M", "CF", 2700, 10, NV, NV, NV, -3.0, kProcIls},
      {"I27R", "XAPA", "", 30, "XWP11", "", "DF", NV, NV, NV, NV, NV, NV, kProcIls},
      {"I27R", "XAPA", "", 40, "XWP12", "", "TF", NV, NV, NV, NV, NV, NV, kProcIls},
      {"P27R", "XAPA", "", 10, "XWP10", "", "IF", NV, NV, NV, NV, NV, NV, kProcApprP},
      {"P27R", "XAPA", "", 20, "RW27R", "G M", "CF", 2700, 10, NV, NV, NV, NV, kProcApprP},
      {"Z27R", "XAPA", "", 10, "XWP10", "", "IF", NV, NV, NV, NV, NV, NV, kProcIls},
      // a VOR approach whose missed-approach point XWP10 is no runway
      {"V27R", "XAPA", "", 10, "XWP13", "", "IF", NV, NV, NV, NV, NV, NV, kProcVor},
      {"V27R", "XAPA", "", 20, "XWP10", "M", "TF", NV, NV, NV, NV, NV, NV, kProcVor, "XOR"},
      {"V27R", "XAPA", "", 30, "XWP11", "", "DF", NV, NV, NV, NV, NV, NV, kProcVor},
      {"I09L", "XAPA", "", 10, "XWP11", "", "IF", NV, NV, NV, NV, NV, NV, kProcIls},
      {"I09L", "XAPA", "", 20, "RW09L", "G M", "CF", 900, 10, NV, NV, NV, NV, kProcIls},
      // a STAR of 27R from the en-route XWA03 to XWP13
      {"XSTA1", "XAPA", "RW27R", 10, "XWA03", "", "IF", NV, NV, NV, NV, NV, NV, kProcStar},
      {"XSTA1", "XAPA", "RW27R", 20, "XWP13", "", "TF", NV, NV, NV, NV, NV, NV, kProcStar},
      // a transition of it from XWA02 to the STAR's first fix
      {"XSTA1", "XAPA", "XTS1", 10, "XWA02", "", "IF", NV, NV, NV, NV, NV, NV, kProcStarTrans},
      {"XSTA1", "XAPA", "XTS1", 20, "XWA03", "", "TF", NV, NV, NV, NV, NV, NV, kProcStarTrans},
      // VIAs of I27R: XWP13 starts on the STAR's last fix, XWP14 is no fix of it
      {"I27R", "XAPA", "XWP13", 10, "XWP13", "", "IF", NV, NV, NV, NV, NV, NV, kProcApprVia},
      {"I27R", "XAPA", "XWP13", 20, "XWP10", "", "TF", NV, NV, NV, NV, 220, NV, kProcApprVia},
      {"I27R", "XAPA", "XWP14", 10, "XWP14", "", "IF", NV, NV, NV, NV, NV, NV, kProcApprVia},
      {"I27R", "XAPA", "XWP14", 20, "XWP10", "", "TF", NV, NV, NV, NV, NV, NV, kProcApprVia},
      // XAPB: a STAR of 27R from XWA03 ending on XWP10, where its I27R begins (no VIA)
      {"I27R", "XAPB", "", 10, "XWP10", "", "IF", NV, NV, 1, 3000, 250, NV, kProcIls},
      {"I27R", "XAPB", "", 20, "RW27R", "G M", "CF", 2700, 10, NV, NV, NV, -3.0, kProcIls},
      {"XSTB1", "XAPB", "RW27R", 10, "XWA03", "", "IF", NV, NV, NV, NV, NV, NV, kProcStar},
      {"XSTB1", "XAPB", "RW27R", 20, "XWP10", "", "TF", NV, NV, NV, NV, NV, NV, kProcStar},
  };
  for (const Leg& g : legs) AddLeg(db, g);
  return db;
}

class ProcPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<ScenarioRig>(PagesDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    pages_ = std::make_unique<ProcPages>(*rig_);
  }
  void TearDown() override {
    pages_.reset();
    rig_.reset();
  }
  SPlanner& rec() { return rig_->Planner(); }
  FPLN& primary() { return rec().PrimaryFPLN; }
  FPLN& tmpy() { return rec().TmpyFPLN; }
  SMcdu& mcdu(int32_t s) { return s == 0 ? pxtest::FakeMcdu::Rec() : pxtest::FakeMcdu2::Rec(); }
  DepPageTexts& depText(int32_t s) { return rec().Fields.Dep.Text[s]; }
  ArrPageTexts& arrText(int32_t s) { return rec().Fields.Arr.Text[s]; }

  // FROM and TO into a plan as the company-route load does, then an
  // en-route point after the origin.
  void Route(FPLN& p, const char* szFrom, const char* szTo, const char* szVia) {
    std::snprintf(p.szFrom, sizeof p.szFrom, "%s", szFrom);
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "%s", szTo);
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    p.InitPos[0].dValue = 2760.0;
    p.InitPos[1].dValue = 300.0;
    rig_->Side(0);
    rec().Services.InitFplnFromTo(&p);
    if (!szVia) return;
    ASSERT_TRUE(rig_->Choose(0, szVia));
    if (&p == &primary()) {
      ASSERT_EQ(rig_->Drv().Service(rec().Services.InsDbWptTmpy, 1, 0), 0);
      rec().Fields.Procs.InsTmpyFpln(1);
    } else {
      ASSERT_EQ(rig_->Drv().Service(rec().Services.InsDbWptSec, 1, 0), 0);
    }
  }
  // Lines "TYPE ident rN" of a plan, one per element.
  static std::string Lines(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln& e = *p.L[i];
      char line[64];
      std::snprintf(line, sizeof line, "%s %.8s r%d\n", pxtest::ElementTypeName(e.lType), e.szIdent, e.lTypeRte);
      s += line;
    }
    return s;
  }
  int32_t Find(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, szIdent, 8) == 0) return i;
    return -1;
  }
  double Dist(double la1, double lo1, double la2, double lo2) {
    return planner::Ctx().pCompute->CalcDistance(la1, lo1, la2, lo2);
  }
  double Brg(double la1, double lo1, double la2, double lo2) {
    return planner::Ctx().pCompute->CalcBearing(la1, lo1, la2, lo2);
  }

  std::unique_ptr<ScenarioRig> rig_;
  std::unique_ptr<ProcPages> pages_;
};

int32_t DepState(SPlanner& r, DepLine l, int32_t s = 0) { return r.Fields.Dep.lState[l][s]; }
int32_t ArrState(SPlanner& r, ArrLine l, int32_t s = 0) { return r.Fields.Arr.lState[l][s]; }
using Names = std::vector<std::string>;

TEST_F(ProcPagesTest, DepartureRunwaySidTransitionAndNoSidThroughTheTemporaryPlan) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenDeparture(0);
  EXPECT_EQ(pages_->Runways(), (Names{"27L", "09R"}));
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_DASHES_FIXED);

  ASSERT_EQ(pages_->Rwy("27L"), 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 2);
  const FPLN& t = tmpy();
  EXPECT_EQ(Lines(t), "ORIGIN XAPD27L r0\nWPT 1890  r0\nDISCONTINUITY  r2\nWPT XWA03 r2\nDISCONTINUITY  r0\n"
                      "DEST XAPA r6\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  // the altitude point: threshold 392 ft + 1500, 3.0 NM out on the runway course 270
  const BddRunway& rwy = t.ProcRwy[0];
  EXPECT_STREQ(rwy.szRwy, "27L");
  EXPECT_NEAR(Dist(rwy.dLat, rwy.dLong, t.L[1]->dLat, t.L[1]->dLong), 3.0, 1e-6);
  EXPECT_NEAR(Brg(rwy.dLat, rwy.dLong, t.L[1]->dLat, t.L[1]->dLong), 270.0, 0.05);
  EXPECT_DOUBLE_EQ(t.L[1]->dPredAlt, 1892.0);
  EXPECT_EQ(t.lAcc, 1890);
  EXPECT_EQ(t.lThrRed, 1890);
  EXPECT_EQ(t.lEngOutAcc, 1890);
  EXPECT_EQ(primary().lAcc, 0);  // the primary waits for INSERT
  EXPECT_STREQ(t.szDepRwy[0], "27L");
  EXPECT_EQ(t.lRwySel[0], 1);
  EXPECT_EQ(t.lSidSel[0], 0);
  // the engine-out SID of 27L: the threshold, then its leg
  EXPECT_STREQ(t.szEosid[0], "EO27L");
  ASSERT_EQ(t.EOS[0].lNbL, 2);
  EXPECT_DOUBLE_EQ(t.EOS[0].L[0]->dLat, rwy.dLat);
  EXPECT_STREQ(t.EOS[0].L[1]->szIdent, "XWA01");
  EXPECT_EQ(t.EOS[0].L[1]->lTypeRte, 8);
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_YELLOW);
  EXPECT_EQ(DepState(rec(), DEP_EOSID), FIELD_YELLOW);
  EXPECT_STREQ(depText(0).szRwy, "27L");
  // the runway's SIDs (RW27B and ALL), its engine-out SID, NO SID
  EXPECT_EQ(pages_->Sids(), (Names{"XDEP1", "XDEP2", "EO27L", "NO SID"}));

  // the SID ends on XWA03, already in the plan: joined without a discontinuity
  ASSERT_EQ(pages_->Sid("XDEP1"), 0);
  EXPECT_EQ(Lines(t), "ORIGIN XAPD27L r0\nWPT 2000  r0\nWPT XWA02 r0\nWPT XWA03 r0\nDISCONTINUITY  r0\n"
                      "DEST XAPA r6\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_STREQ(t.szSid[0], "XDEP1");
  EXPECT_EQ(t.lSidSel[0], 1);
  EXPECT_EQ(t.lSidTransSel[0], 1);
  EXPECT_EQ(DepState(rec(), DEP_SID), FIELD_YELLOW);
  EXPECT_EQ(pages_->DepTrans(), (Names{"XTA1", "NO TRANS"}));

  // the transition starts on the SID's last fix: no repeated XWA03
  ASSERT_EQ(pages_->Trans("XTA1"), 0);
  EXPECT_EQ(Lines(t), "ORIGIN XAPD27L r0\nWPT 2000  r0\nWPT XWA02 r0\nWPT XWA03 r0\nWPT XWP09 r1\n"
                      "DISCONTINUITY  r1\nDEST XAPA r6\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_STREQ(t.szSidTrans[0], "XTA1");
  EXPECT_STREQ(depText(0).szTrans, "XTA1");

  // NO SID: SID and transition go, the runway keeps its altitude point
  pages_->OpenDeparture(0);
  EXPECT_EQ(DepState(rec(), DEP_SID), FIELD_VALUE);  // chosen in the plan shown
  ASSERT_EQ(pages_->Sid("NO SID"), 0);
  EXPECT_EQ(DepState(rec(), DEP_SID), FIELD_YELLOW);
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_YELLOW);
  // (XWA03 went with the SID that had taken it over)
  EXPECT_EQ(Lines(t), "ORIGIN XAPD27L r0\nWPT 1890  r0\nDISCONTINUITY  r2\nDEST XAPA r6\nEND OF F-PLN  r0\n"
                      "NO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_EQ(t.szSid[0][0], '\0');
  EXPECT_EQ(t.szSidTrans[0][0], '\0');
  EXPECT_STREQ(depText(0).szSid, "NONE");
  EXPECT_STREQ(depText(0).szTrans, "NONE");
  EXPECT_EQ(rec().Fields.Dep.Trans.lNbItems[0], 0);
  EXPECT_EQ(rec().Fields.Dep.Trans.pItems[0], nullptr);
  EXPECT_STREQ(t.L[0]->szIdent, "XAPD27L");

  const std::string before = DumpPlan(t, "PLAN");
  pages_->Insert();
  EXPECT_EQ(DumpPlan(primary(), "PLAN"), before);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  EXPECT_EQ(primary().lAcc, 1890);
  EXPECT_STREQ(primary().szDepRwy[0], "27L");
  // shown again from the primary, the runway is chosen in the plan
  pages_->OpenDeparture(0);
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_VALUE);
  EXPECT_EQ(rec().Fields.Dep.Rwy.lPlanItem[0], 0);
  EXPECT_EQ(DepState(rec(), DEP_SID), FIELD_VALUE);
  EXPECT_STREQ(depText(0).szSid, "NONE");
}

TEST_F(ProcPagesTest, SidWithoutARunwayStartsFromTheAirport) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenDeparture(0);
  // every SID of the airport while no runway is chosen
  EXPECT_EQ(pages_->Sids(), (Names{"XDEP1", "XDEP2", "NO SID"}));
  ASSERT_EQ(pages_->Sid("XDEP1"), 0);
  const FPLN& t = tmpy();
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA02 r0\nWPT XWA03 r0\nDISCONTINUITY  r0\nDEST XAPA r6\n"
                      "END OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  // the transition rebuilds the SID from the airport too, not from an empty runway
  ASSERT_EQ(pages_->Trans("XTA1"), 0);
  EXPECT_STREQ(t.L[0]->szIdent, "XAPD");
  EXPECT_DOUBLE_EQ(t.L[0]->dLat, 2760.0);
  EXPECT_DOUBLE_EQ(t.L[0]->dLong, 300.0);
  EXPECT_STREQ(t.L[3]->szIdent, "XWP09") << DumpPlan(t, "TMPY");
}

TEST_F(ProcPagesTest, RunwayWithoutSidsTakesNoSidAndListsItsEngineOutSid) {
  Route(primary(), "XAPA", "XAPD", nullptr);
  pages_->OpenDeparture(0);
  EXPECT_TRUE(pages_->Sids().empty());  // no SID, no engine-out SID yet: nothing to list
  ASSERT_EQ(pages_->Rwy("09L"), 0);
  const FPLN& t = tmpy();
  EXPECT_EQ(t.lSidSel[0], 1);
  EXPECT_EQ(t.lSidTransSel[0], 1);
  EXPECT_STREQ(depText(0).szSid, "NONE");
  EXPECT_STREQ(depText(0).szTrans, "NONE");
  EXPECT_EQ(DepState(rec(), DEP_SID), FIELD_YELLOW);
  EXPECT_EQ(DepState(rec(), DEP_TRANS), FIELD_YELLOW);
  EXPECT_STREQ(t.szEosid[0], "EO09L");
  // the SID list is the plan's engine-out SID and NO SID; no transition list
  EXPECT_EQ(pages_->Sids(), (Names{"EO09L", "NO SID"}));
  EXPECT_EQ(rec().Fields.Dep.Sid.lPlanItem[0], 1);
  EXPECT_TRUE(pages_->DepTrans().empty());
  // the engine-out SID flown as the SID: its own legs
  ASSERT_EQ(pages_->Sid("EO09L"), 0);
  EXPECT_EQ(Lines(t), "ORIGIN XAPA09L r0\nWPT XWP11 r0\nDISCONTINUITY  r6\nDEST XAPD r6\nEND OF F-PLN  r0\n"
                      "NO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  // 27R has no engine-out SID: the list and the name are emptied
  ASSERT_EQ(pages_->Rwy("27R"), 0);
  EXPECT_EQ(t.szEosid[0][0], '\0');
  EXPECT_EQ(t.EOS[0].lNbL, 0);
  EXPECT_STREQ(depText(0).szEosid, "NONE");
}

TEST_F(ProcPagesTest, EraseLeavesThePrimaryAsItWas) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  const std::string before = DumpPlan(primary(), "PLAN");
  pages_->OpenDeparture(0);
  ASSERT_EQ(pages_->Rwy("09R"), 0);
  ASSERT_EQ(pages_->Sid("XDEP2"), 0);
  EXPECT_NE(DumpPlan(tmpy(), "PLAN"), before);
  pages_->Erase();
  EXPECT_EQ(DumpPlan(primary(), "PLAN"), before);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  EXPECT_EQ(primary().szDepRwy[0][0], '\0');
}

TEST_F(ProcPagesTest, ChoicesOutsideTheListOrUnknownActionsChangeNothing) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenDeparture(0);
  pages_->OpenArrival(0);
  const std::string before = DumpPlan(primary(), "PLAN") + DumpPlan(tmpy(), "PLAN");
  PlannerProcs& pr = rec().Fields.Procs;
  DeparturePage& d = rec().Fields.Dep;
  ArrivalPage& a = rec().Fields.Arr;
  struct Case {
    const char* name;
    int32_t (*proc)(int32_t);
    int32_t* chosen;
    int32_t k;
    int32_t action;
  } kCases[] = {
      {"runway past the list", pr.SelDepRwy, d.Rwy.lChosen, 2, 10},
      {"runway -1", pr.SelDepRwy, d.Rwy.lChosen, -1, 10},
      {"SID past the list", pr.SelDepRwySid, d.Sid.lChosen, d.Sid.lNbItems[0], 10},
      {"transition of an empty list", pr.SelDepTrans, d.Trans.lChosen, 0, 10},
      {"approach past the list", pr.SelArrAppr, a.Appr.lChosen, a.Appr.lNbItems[0], 10},
      {"STAR past the list", pr.SelArrStar, a.Star.lChosen, 99, 10},
      {"VIA past the list", pr.SelArrVia, a.Via.lChosen, a.Via.lNbItems[0], 10},
      {"STAR transition past the list", pr.SelArrTrans, a.Trans.lChosen, 5, 10},
      {"the A320 take action", pr.SelDepRwy, d.Rwy.lChosen, 0, 9},
      {"action 9 on ARRIVAL", pr.SelArrAppr, a.Appr.lChosen, 0, 9},
      {"ListArrStar takes nothing", pr.ListArrStar, a.Star.lChosen, 0, 10},
      {"action 0", pr.SelDepTrans, d.Trans.lChosen, 0, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(pages_->Take(c.proc, c.chosen, c.k, c.action), 1006) << c.name;
    EXPECT_EQ(mcdu(0).lCurFpln, 0) << c.name;
    EXPECT_EQ(DumpPlan(primary(), "PLAN") + DumpPlan(tmpy(), "PLAN"), before) << c.name;
  }
}

TEST_F(ProcPagesTest, AlternateRouteWithoutItsOriginOrDestinationChangesNothing) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenDeparture(0, 1);  // the alternate route departs from XAPA: no alternate route yet
  ASSERT_EQ(pages_->Runways(), (Names{"27R", "09L"}));
  const std::string before = DumpPlan(primary(), "PLAN");
  EXPECT_EQ(pages_->Rwy("27R"), 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // no temporary plan
  EXPECT_EQ(DumpPlan(primary(), "PLAN"), before);
  EXPECT_EQ(primary().szDepRwy[1][0], '\0');
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_DASHES_FIXED);
}

TEST_F(ProcPagesTest, SecondaryRunwayChangeClearsItsTakeOffSpeedsOnlyWhenTheRunwayChanges) {
  FPLN& sec = rec().SecondaryFPLN;
  Route(sec, "XAPD", "XAPA", nullptr);
  mcdu(0).lCurFpln = 1;
  sec.lCrzFl = 10;  // XDEP1's 9000 ft constraint at XWA03 is below FL100 and stays
  rec().Fields.df[PF_SecPerfTakeOffAcc].lEntered = 1;
  DataField& v1 = rec().Fields.df[PF_SecPerfTakeOffV1];
  const auto speedShown = [&] {
    v1.lState = FIELD_VALUE;
    sec.lV1 = 150;
  };
  pages_->OpenDeparture(0);
  speedShown();
  ASSERT_EQ(pages_->Rwy("27L"), 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 1);  // worked on directly
  EXPECT_STREQ(sec.L[0]->szIdent, "XAPD27L");
  EXPECT_EQ(sec.lAcc, 1890);
  EXPECT_EQ(rec().Fields.df[PF_SecPerfTakeOffAcc].lEntered, 0);
  EXPECT_EQ(DepState(rec(), DEP_RWY), FIELD_VALUE);
  // the secondary's take-off speeds cleared into brackets
  EXPECT_EQ(v1.lState, FIELD_BRACKETS);
  EXPECT_EQ(sec.lV1, 0);

  speedShown();
  ASSERT_EQ(pages_->Rwy("09R"), 0);
  EXPECT_EQ(v1.lState, FIELD_BRACKETS);
  EXPECT_EQ(sec.lAcc, 1880);
  speedShown();
  ASSERT_EQ(pages_->Rwy("09R"), 0);
  EXPECT_EQ(v1.lState, FIELD_VALUE);
  EXPECT_EQ(sec.lV1, 150);
  EXPECT_EQ(primary().szDepRwy[0][0], '\0');

  // a SID on the secondary ends with the check of the constraints against CRZ FL
  ASSERT_EQ(pages_->Sid("XDEP2"), 0);
  sec.lCrzFl = 5;
  ASSERT_EQ(pages_->Rwy("27L"), 0);
  ASSERT_EQ(pages_->Sid("XDEP1"), 0);
  const int32_t k = Find(sec, "XWA03");
  ASSERT_GE(k, 0) << DumpPlan(sec, "SEC");
  EXPECT_EQ(sec.L[k]->lTypeCAlt, 0) << DumpPlan(sec, "SEC");
  EXPECT_EQ(rig_->Mcdu(0).Numbers().back(), MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL);
}

TEST_F(ProcPagesTest, TwoSidesKeepTheirOwnListsAndTexts) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  std::snprintf(primary().szAltn, sizeof primary().szAltn, "XADS");
  pages_->OpenDeparture(0);
  ASSERT_EQ(pages_->Rwy("27L"), 0);
  pages_->OpenArrival(1);
  EXPECT_EQ(pages_->Runways(), (Names{"27R", "09L"}));
  EXPECT_STREQ(arrText(1).szApt, "XAPA");
  pages_->Use(0);
  EXPECT_EQ(pages_->Runways(), (Names{"27L", "09R"}));
  EXPECT_EQ(pages_->Sids(), (Names{"XDEP1", "XDEP2", "EO27L", "NO SID"}));
  EXPECT_STREQ(depText(0).szApt, "XAPD");
  EXPECT_STREQ(depText(0).szRwy, "27L");
  EXPECT_EQ(depText(1).szRwy[0], '\0');
  EXPECT_EQ(rec().Fields.Dep.Sid.lNbItems[1], 0);

  // a side the MCDU cannot have works for side 0
  rig_->Side(7);
  rec().Fields.Dep.Rwy.lChosen[0] = 1;
  EXPECT_EQ(rec().Fields.Procs.SelDepRwy(10), 0);
  EXPECT_STREQ(tmpy().szDepRwy[0], "09R");
  EXPECT_STREQ(depText(0).szRwy, "09R");
}

TEST_F(ProcPagesTest, RunwayAloneGetsTheCfPointAndAThreeDegreePath) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenArrival(0);
  EXPECT_EQ(pages_->Apprs(), (Names{"ILS27R", "ILS09L", "GPS27R", "VOR27R", "XXX27R", "27R", "09L"}));
  ASSERT_EQ(pages_->Appr("27R"), 0);
  const FPLN& t = tmpy();
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r2\nDISCONTINUITY  r0\nWPT CF r6\nDEST XAPA27R r6\n"
                      "END OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  const EleFpln& cf = *t.L[3];
  const EleFpln& dest = *t.L[4];
  const BddRunway& rwy = t.ProcRwy[1];
  EXPECT_STREQ(rwy.szRwy, "27R");
  EXPECT_NEAR(Dist(rwy.dLat, rwy.dLong, cf.dLat, cf.dLong), 5.0, 1e-6);
  EXPECT_NEAR(Brg(rwy.dLat, rwy.dLong, cf.dLat, cf.dLong), 90.0, 0.05);  // on the axis, before the threshold
  EXPECT_STREQ(cf.szIcao, "..");
  EXPECT_EQ(cf.lLegKind, pt::kLegCF);
  EXPECT_DOUBLE_EQ(cf.dLegDist, 5.0);
  EXPECT_DOUBLE_EQ(cf.dLegCrs, 270.0);
  EXPECT_EQ(dest.lAngleValid, 1);
  EXPECT_DOUBLE_EQ(dest.dPathAngle, -3.0);
  EXPECT_DOUBLE_EQ(dest.dLat, rwy.dLat);
  EXPECT_STREQ(t.szAppr[0], "27R");
  EXPECT_STREQ(t.szApprText[0], "XAPA27R");
  EXPECT_EQ(t.lTypeAppr[0], 0);
  EXPECT_EQ(t.lGaAcc, 1700);  // 200 ft + 1500
  EXPECT_EQ(mcdu(0).lFirstLine, 2);
  EXPECT_EQ(ArrState(rec(), ARR_APPR), FIELD_YELLOW);
  EXPECT_STREQ(arrText(0).szApprText, "27R");
  // 27R's STARs: XSTA1
  EXPECT_EQ(pages_->Stars(), (Names{"XSTA1", "NO STAR"}));
}

TEST_F(ProcPagesTest, IlsStarAutomaticViaMergedFixAndMissedApproach) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenArrival(0);
  EXPECT_EQ(pages_->Stars(), (Names{"XSTA1", "NO STAR"}));  // every STAR while no approach is chosen
  ASSERT_EQ(pages_->Appr("ILS27R"), 0);
  FPLN& t = tmpy();
  EXPECT_EQ(t.lTypeAppr[0], 2);
  EXPECT_STREQ(arrText(0).szApprText, "ILS27R");
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r2\nDISCONTINUITY  r0\nWPT XWP10 r6\nDEST XAPA27R r6\n"
                      "WPT XWP11 r7\nWPT XWP12 r7\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_EQ(t.lApprLowAlt[0], 3000);
  EXPECT_EQ(mcdu(0).lFirstLine, 2);
  // the missed approach climbs 500 ft per NM from the threshold
  const EleFpln* e = t.L[4];
  for (int32_t i = 5; i <= 6; ++i) {
    EXPECT_NEAR(t.L[i]->dPredAlt, e->dPredAlt + 500.0 * e->dLegDist, 1e-6) << i;
    e = t.L[i];
  }
  EXPECT_EQ(pages_->Vias(), (Names{"XWP13", "XWP14", "NO VIA"}));

  // the STAR passes XWP13, not XWP14: the VIA XWP13 is the one to fly
  ASSERT_EQ(pages_->Star("XSTA1"), 0);
  EXPECT_STREQ(t.szVia[0], "XWP13");
  EXPECT_EQ(t.lViaSel[0], 1);
  EXPECT_EQ(rec().Fields.Arr.Via.lChosen[0], 0);
  EXPECT_EQ(rec().Fields.Arr.Via.lNbAvail[0], 2);
  EXPECT_EQ(ArrState(rec(), ARR_VIA), FIELD_YELLOW);
  EXPECT_STREQ(arrText(0).szVia, "XWP13");
  // the STAR starts on the en-route XWA03 and ends where the VIA starts;
  // the VIA ends on the approach's first fix: each held once
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r4\nWPT XWP13 r4\nWPT XWP10 r6\nDEST XAPA27R r6\n"
                      "WPT XWP11 r7\nWPT XWP12 r7\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  // the merged XWP10: the VIA's 220 kt and the approach's 3000 ft
  EXPECT_DOUBLE_EQ(t.L[3]->dSpdCstr, 220.0);
  EXPECT_EQ(t.L[3]->lAltCstr1, 3000);

  // an approach whose runway no STAR serves: STAR, VIA, transition none, the STAR gone
  pages_->OpenArrival(0);
  ASSERT_EQ(pages_->Appr("ILS09L"), 0);
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r2\nDISCONTINUITY  r2\nWPT XWP11 r6\nDEST XAPA09L r6\n"
                      "END OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_EQ(t.szStar[0][0], '\0');
  EXPECT_EQ(t.szVia[0][0], '\0');
  EXPECT_EQ(t.szStarTrans[0][0], '\0');
  EXPECT_STREQ(arrText(0).szStar, "NONE");
  EXPECT_STREQ(arrText(0).szVia, "NONE");
  EXPECT_STREQ(arrText(0).szTrans, "NONE");
  EXPECT_EQ(ArrState(rec(), ARR_STAR), FIELD_YELLOW);
  EXPECT_EQ(rec().Fields.Arr.Star.lNbItems[0], 0);

  const std::string before = DumpPlan(t, "PLAN");
  pages_->Insert();
  EXPECT_EQ(DumpPlan(primary(), "PLAN"), before);
  EXPECT_EQ(primary().lTypeAppr[0], 2);
}

TEST_F(ProcPagesTest, StarTransitionJoinsTheEnRoutePartAndTheStar) {
  Route(primary(), "XAPD", "XAPA", "XWA01");
  ASSERT_TRUE(rig_->Choose(0, "XWA02"));
  ASSERT_EQ(rig_->Drv().Service(rec().Services.InsDbWptTmpy, 2, 0), 0);
  rec().Fields.Procs.InsTmpyFpln(1);
  pages_->OpenArrival(0);
  ASSERT_EQ(pages_->Appr("ILS27R"), 0);
  ASSERT_EQ(pages_->Star("XSTA1"), 0);
  FPLN& t = tmpy();
  EXPECT_EQ(pages_->ArrTransList(), (Names{"XTS1", "NO TRANS"}));
  ASSERT_EQ(pages_->ArrTrans("XTS1"), 0);
  EXPECT_STREQ(t.szStarTrans[0], "XTS1");
  EXPECT_EQ(ArrState(rec(), ARR_TRANS), FIELD_YELLOW);
  // XWA02 held once where the en-route part ends, XWA03 once where the STAR goes on
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA01 r2\nWPT XWA02 r2\nWPT XWA03 r3\nWPT XWP13 r4\nWPT XWP10 r6\n"
                      "DEST XAPA27R r6\nWPT XWP11 r7\nWPT XWP12 r7\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");

  // NO TRANS takes it out again; the STAR and the VIA stay
  ASSERT_EQ(pages_->ArrTrans("NO TRANS"), 0);
  EXPECT_EQ(t.szStarTrans[0][0], '\0');
  EXPECT_STREQ(arrText(0).szTrans, "NONE");
  EXPECT_EQ(Find(t, "XWA02"), 2);
  EXPECT_EQ(t.L[Find(t, "XWA03")]->lTypeRte, 4) << DumpPlan(t, "TMPY");
  EXPECT_STREQ(t.szVia[0], "XWP13");
}

// A STAR that ends on the approach's first fix, without a VIA: whichever is
// chosen first, the STAR's end and the approach's first fix stay two elements
// with a discontinuity between them (only a VIA joins a STAR to its approach);
// clearing the discontinuity keeps the STAR's fix once.
TEST_F(ProcPagesTest, StarEndingOnTheApproachFixKeepsItsDiscontinuityUntilCleared) {
  const char* kJoined =
      "ORIGIN XAPD r0\nWPT XWA03 r4\nWPT XWP10 r4\nDISCONTINUITY  r4\nWPT XWP10 r6\nDEST XAPB27R r6\n"
      "END OF F-PLN  r0\nNO ALTN F-PLN  r0\n";
  for (const bool bApprFirst : {true, false}) {
    SCOPED_TRACE(bApprFirst);
    Route(primary(), "XAPD", "XAPB", "XWA03");
    pages_->OpenArrival(0);
    if (bApprFirst) {
      ASSERT_EQ(pages_->Appr("ILS27R"), 0);
      EXPECT_EQ(pages_->Vias(), (Names{"NO VIA"}));
      ASSERT_EQ(pages_->Star("XSTB1"), 0);
    } else {
      ASSERT_EQ(pages_->Star("XSTB1"), 0);
      ASSERT_EQ(pages_->Appr("ILS27R"), 0);
    }
    const FPLN& t = tmpy();
    EXPECT_EQ(t.szVia[0][0], '\0');
    EXPECT_EQ(Lines(t), kJoined) << DumpPlan(t, "TMPY");
    pages_->Insert();
    EXPECT_EQ(Lines(primary()), kJoined) << DumpPlan(primary(), "PLAN");
  }
  // CLR on the discontinuity: the approach's copy of XWP10 goes with it
  FPLN& p = primary();
  rig_->Side(0);
  ASSERT_EQ(rec().Services.ClrFplnWpt(Find(p, "XWP10") + 1), 9);
  EXPECT_EQ(Lines(p), "ORIGIN XAPD r0\nWPT XWA03 r4\nWPT XWP10 r4\nDEST XAPB27R r6\n"
                      "END OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(p, "PLAN");
  EXPECT_EQ(p.lArrModified[0], 1);
}

TEST_F(ProcPagesTest, VorMissedApproachPointBecomesTheDestination) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  pages_->OpenArrival(0);
  ASSERT_EQ(pages_->Appr("VOR27R"), 0);
  const FPLN& t = tmpy();
  EXPECT_EQ(t.lTypeAppr[0], 3);
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r2\nDISCONTINUITY  r0\nWPT XWP13 r6\nDEST XWP10 r6\n"
                      "WPT XWP11 r7\nEND OF F-PLN  r0\nNO ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_STREQ(t.szApprVor[0], "XOR");
  EXPECT_EQ(t.szApprNdb[0][0], '\0');
  EXPECT_STREQ(t.szApprText[0], "XAPA");  // the destination's text when the point was reached
  // the destination's altitude taken over; the missed approach climbs from it
  EXPECT_DOUBLE_EQ(t.L[4]->dPredAlt, 250.0);
  EXPECT_NEAR(t.L[5]->dPredAlt, 250.0 + 500.0 * t.L[4]->dLegDist, 1e-6) << DumpPlan(t, "TMPY");
}

TEST_F(ProcPagesTest, AlternateRouteRunwayAloneWorksOnTheSecondDestination) {
  Route(primary(), "XAPD", "XAPA", "XWA03");
  FPLN& p = primary();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XADS");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  InsAltnFpln(&p);
  pages_->OpenArrival(0, 1);
  EXPECT_STREQ(arrText(0).szApt, "XADS");
  ASSERT_EQ(pages_->Appr("36"), 0);
  const FPLN& t = tmpy();
  EXPECT_EQ(Lines(t), "ORIGIN XAPD r0\nWPT XWA03 r2\nDISCONTINUITY  r0\nDEST XAPA r6\nEND OF F-PLN  r0\n"
                      "ORIGIN XAPA r11\nDISCONTINUITY  r0\nWPT CF r15\nDEST XADS36 r15\nEND OF ALTN F-PLN  r0\n")
      << DumpPlan(t, "TMPY");
  EXPECT_STREQ(t.szAppr[1], "36");
  EXPECT_EQ(t.szAppr[0][0], '\0');
  EXPECT_STREQ(t.szApprText[1], "XADS36");
  EXPECT_STREQ(t.ProcRwy[3].szRwy, "36");
  EXPECT_EQ(t.ProcRwy[1].szRwy[0], '\0');
  EXPECT_STREQ(t.szAltnLocIdent, "IDSA");  // the alternate's localizer; the main route's stays empty
  EXPECT_EQ(t.szInsText[0], '\0');
  EXPECT_EQ(t.lGaAcc, 0);  // the go-around altitudes are the main route's
  EXPECT_EQ(mcdu(0).lFirstLine, 6);
}

TEST_F(ProcPagesTest, ApproachTypeAndTextByTheFirstLetter) {
  struct Case {
    const char* name;
    const char* text;
    int32_t type;
  } kCases[] = {{"I27R", "ILS27R", 2}, {"P27R", "GPS27R", 7}, {"L18", "LOC18", 0}, {"V36", "VOR36", 3},
                {"N18", "NDB18", 5},   {"R18", "RNV18", 4},  {"B36", "BAC36", 6}, {"Z27R", "XXX27R", 0}};
  Route(primary(), "XAPD", "XAPA", nullptr);
  FPLN& p = primary();
  for (const Case& c : kCases) {
    std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "%s", c.name);
    ASSERT_GE(planner::InsApprFpln(&p, -1, nullptr, 0), 0);
    EXPECT_EQ(p.lTypeAppr[0], c.type) << c.name;
  }
  // the texts as the APPR list shows them: the sample's XADS approaches
  Route(primary(), "XAPD", "XADS", nullptr);
  pages_->OpenArrival(0);
  const Names shown = pages_->Apprs();
  for (const Case& c : kCases) {
    if (c.name[0] == 'Z' || c.name[0] == 'I' || c.name[0] == 'P') continue;
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.text), shown.end()) << c.text;
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "ILS36"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "GPS18"), shown.end());
}

// The PERF APPR minimum goes with the approach it was set for: a new
// approach clears MDA and DH alike; a change to an ILS clears the MDA; any
// approach but an ILS has no DH.
TEST_F(ProcPagesTest, ANewApproachResetsMdaAndDh) {
  struct Case {
    const char* before;
    const char* after;
    int32_t lFresh;
    bool bMdaKept, bDhKept;
  } kCases[] = {{"I27R", "I27R", 1, false, false}, {"V36", "I27R", 0, false, true},
                {"I27R", "I27R", 0, true, true},   {"I27R", "V36", 0, true, false},
                {"V36", "N18", 1, false, false}};
  Route(primary(), "XAPD", "XAPA", nullptr);
  FPLN& p = primary();
  DataField& dh = rec().Fields.df[PF_PerfApproachDh];
  PlanPageValues& pv = rec().Fields.Pages.Plan[0];
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.before) + " then " + c.after);
    std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "%s", c.before);
    ASSERT_GE(planner::InsApprFpln(&p, -1, nullptr, 0), 0);
    p.lMda = 450;
    pv.lDh = 200;
    std::snprintf(pv.szDh, sizeof pv.szDh, "200");
    dh.lEntered = 1;
    dh.lState = FIELD_VALUE;
    std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "%s", c.after);
    ASSERT_GE(planner::InsApprFpln(&p, -1, nullptr, c.lFresh), 0);
    EXPECT_EQ(p.lMda, c.bMdaKept ? 450 : -1);
    EXPECT_EQ(pv.lDh, c.bDhKept ? 200 : -1);
    EXPECT_STREQ(pv.szDh, c.bDhKept ? "200" : "");
    EXPECT_EQ(dh.lEntered, c.bDhKept ? 1 : 0);
    EXPECT_EQ(dh.lState, c.bDhKept ? FIELD_VALUE : FIELD_BRACKETS);
  }
}

TEST_F(ProcPagesTest, FullPlanStopsTheRunwayAloneWithNews1037) {
  Route(primary(), "XAPD", "XAPA", nullptr);
  FPLN& p = primary();
  while (p.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
  rig_->Database().GetRwy("XAPA", "XA", "RW27R", &p.ProcRwy[1]);
  std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "27R");
  EXPECT_EQ(planner::InsApprFpln(&p, 0, nullptr, 1), -1);
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  const std::string ev = rig_->Host().Events();
  EXPECT_NE(ev.find("1037   ==> (InsApprFpln)Error while inserting Wpt in Fpln."), std::string::npos) << ev;
}

}  // namespace
