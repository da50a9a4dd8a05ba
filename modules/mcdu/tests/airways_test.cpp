// AIRWAYS on the page rig over PLANNER's route decoding, on the sample
// database with an airway XB3 (XN01 to XN04, south to north) and XB4 from
// XN03; and the procedure scenario through LAT REV compared with PLANNER's
// own page driver.
#include <cctype>
#include <cstring>
#include <string>

#include "planner/plan_dump.h"
#include "planner/proc_pages.h"
#include "planner/scenario_rig.h"
#include "revision_fixture.h"

namespace {

using namespace revtest;

// The sample database plus two airways that meet at XN03. XN01 to XN04 lie on one meridian at
// rising latitudes and XS01 lies east of XN03, so the idents of a route tell which airway was
// followed and how far.
navdb::NavDb AirwayDb() {
  navdb::NavDb db = navdb::SampleNavDb();
  struct Fix {
    const char* szIdent;
    // Both are minutes of arc: 2720.0 is 45 degrees 20 minutes north, 300.0 is 5 degrees east.
    double dLat, dLong;
  };
  for (const Fix& f : {Fix{"XN01", 2720.0, 300.0}, Fix{"XN02", 2745.0, 300.0}, Fix{"XN03", 2775.0, 300.0},
                       Fix{"XN04", 2790.0, 300.0}, Fix{"XS01", 2775.0, 330.0}})
    db.Add(navconv::kWaypoint, {f.szIdent, "XA", f.dLat, f.dLong, "ENRT"});
  int32_t no = 0;
  // The sequence number grows before each row is added, so XN01 to XN04 get 10, 20, 30 and 40;
  // that puts XN02 between XN01 and XN03.
  for (const char* f : {"XN01", "XN02", "XN03", "XN04"}) db.Add(navconv::kAirways, {"XB3", no += 10, f, "XA", navdb::NV, navdb::NV, "E"});
  db.Add(navconv::kAirways, {"XB4", 10, "XN03", "XA", navdb::NV, navdb::NV, "E"});
  db.Add(navconv::kAirways, {"XB4", 20, "XS01", "XA", navdb::NV, navdb::NV, "E"});
  return db;
}

class AirwaysPage : public RevisionPages {
 protected:
  navdb::NavDb Db() override { return AirwayDb(); }
  // XAOR, XN01, XADS; AIRWAYS of XN01 through LAT REV's 5R.
  void OpenAtXn01() {
    // The plan is built by hand, so XN01 is certain to be element 1, the one Open(1) revises. An
    // ASSERT that fails here ends only this helper; the calling test runs on.
    FPLN& p = Primary();
    Empty(p);
    Elt(p, kOrigin, "XAOR", 2700.0, 300.0);
    Elt(p, kWpt, "XN01", 2720.0, 300.0);
    Elt(p, kDest, "XADS", 2820.0, 300.0);
    Open(1);
    ASSERT_TRUE(rig_->Keys(0, "<5R>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kAirways);
  }
  // The idents joined by single blanks. The tests compare only the start, as more elements may
  // follow: four idents of four letters with three blanks make 19 characters, three idents with
  // two blanks make 14.
  std::string Route(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) s += std::string(i ? " " : "") + p.L[i]->szIdent;
    return s;
  }
  bool Entry(const std::string& text, const std::string& key) { return rig_->Type(0, text) && rig_->Keys(0, key); }
};

TEST_F(AirwaysPage, OnEntryOnlyTheFirstViaTakesAnEntry) {
  OpenAtXn01();
  EXPECT_EQ(Cols(1, 17, 20), "XN01");
  EXPECT_EQ(Cols(3, 1, 1), "[");
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  ASSERT_TRUE(rig_->Type(0, "XN03"));
  EXPECT_EQ(Press("<1R>"), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR><CLR><CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XB4"));
  EXPECT_EQ(Press("<2L>"), "NOT ALLOWED");
  // Neither refused entry may open a temporary plan: lCurFpln stays 0, the primary. The temporary
  // plan is 2 and the secondary 1.
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
}

TEST_F(AirwaysPage, ViaThenToShowTheirLabelsOpenTheNextViaAndOfferErase) {
  OpenAtXn01();
  ASSERT_TRUE(Entry("XB3", "<1L>"));
  EXPECT_EQ(Pad(), "");
  ASSERT_TRUE(Entry("XN03", "<1R>"));
  EXPECT_EQ(Pad(), "");
  // The VIA and its TO together give a stretch of airway, and the page now works on the temporary
  // plan.
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(2, 22, 23), "TO");
  EXPECT_EQ(Cols(4, 2, 4), "VIA");
  EXPECT_EQ(Cols(6, 22, 23), "  ");  // line 2 has no TO yet
  EXPECT_EQ(Cols(5, 1, 1), "[");
  // {12} stands for a single character cell, so it and the five letters of ERASE fill columns 1 to
  // 6.
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  EXPECT_EQ(AttrCols(13, 1, 6), "AAAAAA");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  // XN02 was never typed: it comes from the airway's rows between XN01 (10) and XN03 (30).
  EXPECT_EQ(Route(Pl().TmpyFPLN).substr(0, 19), "XAOR XN01 XN02 XN03");
  // the second VIA takes the next airway
  ASSERT_TRUE(Entry("XB4", "<2L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_STREQ(Pl().Fields.Pages.Airways.szVia[1], "XB4");
}

TEST_F(AirwaysPage, EraseReturnsToLatRevWithThePrimaryUnchanged) {
  OpenAtXn01();
  // Taken once the page is open, so the comparison at the end covers just the two entries and
  // ERASE.
  const std::string before = pxtest::DumpPlan(Primary());
  ASSERT_TRUE(Entry("XB3", "<1L>"));
  ASSERT_TRUE(Entry("XN03", "<1R>"));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(pxtest::DumpPlan(Primary()), before);
}

TEST_F(AirwaysPage, InsertPutsTheAirwayIntoThePrimaryAndInsertWithoutARevisionDoesNothing) {
  OpenAtXn01();
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));  // no temporary plan: nothing
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAirways);
  // The key is ignored without a message, where ALTERNATE answers INSERT before a choice with NOT
  // ALLOWED.
  EXPECT_EQ(Pad(), "");
  ASSERT_TRUE(Entry("XB3", "<1L>"));
  ASSERT_TRUE(Entry("XN03", "<1R>"));
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Route(Primary()).substr(0, 19), "XAOR XN01 XN02 XN03");
}

// The airway to the revised fix itself walks no leg: the route stays as it
// was, with no discontinuity after the fix, before and after INSERT.
TEST_F(AirwaysPage, ToTheRevisedFixItselfLeavesTheRouteWhole) {
  OpenAtXn01();
  ASSERT_TRUE(Entry("XB3", "<1L>"));
  ASSERT_TRUE(Entry("XN01", "<1R>"));
  EXPECT_EQ(Pad(), "");
  // Whether an airway without a leg opens a temporary plan is left open here; if it does, that
  // plan's route must already be whole.
  if (rig_->Mcdu(0).lCurFpln == 2) EXPECT_EQ(Route(Pl().TmpyFPLN).substr(0, 14), "XAOR XN01 XADS");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Route(Primary()).substr(0, 14), "XAOR XN01 XADS");
  // Goes through the whole plan, since the comparison above says nothing of what follows XADS.
  for (int32_t i = 0; i < Primary().lNbL; ++i) EXPECT_NE(Primary().L[i]->lType, kDisco) << Route(Primary());
}

TEST_F(AirwaysPage, SecAirwaysOpensTheFirstViaOfTheSecondaryPlan) {
  SPlanner& pl = Pl();
  FPLN& p = pl.SecondaryFPLN;
  Empty(p);
  Elt(p, kOrigin, "XAOR", 2700.0, 300.0);
  Elt(p, kWpt, "XN01", 2720.0, 300.0);
  pl.Fields.Pages.lSecAwyLine = 3;
  pl.Fields.Pages.lSecAwyToLine = 2;
  std::snprintf(pl.Fields.Pages.szSecAwyTo[2], 8, "XN04");
  pl.Fields.df[PF_SecAirwaysTo3].lState = FIELD_VALUE;
  rig_->Mcdu(0).lCurFpln = 1;
  Open(1, kSecAirways, 0, &p);
  EXPECT_EQ(pl.Fields.df[PF_SecAirwaysVia1].lState, FIELD_BRACKETS);
  // The loop needs the five TO fields to be numbered consecutively.
  for (int32_t f = PF_SecAirwaysTo1; f <= PF_SecAirwaysTo5; ++f) EXPECT_EQ(pl.Fields.df[f].lState, FIELD_BLANK);
  EXPECT_STREQ(pl.Fields.Pages.szSecAwyTo[2], "");
  EXPECT_EQ(pl.Fields.Pages.lSecAwyLine, 0);
  EXPECT_EQ(pl.Fields.Pages.lSecAwyToLine, -1);
}

// ---- the procedure scenario ----

// PLANNER keeps one revised element for both MCDUs: the other pilot's LAT
// REV opened while this MCDU shows AIRWAYS leaves the airway from this
// page's fix.
class AirwaysOnTwoMcdus : public AirwaysPage {
 protected:
  // Gives the rig its second MCDU, addressed as side 1 in Keys, Pad and Mcdu.
  pxtest::McduPageRig::Options Opts() override {
    pxtest::McduPageRig::Options o;
    o.bSecondMcdu = true;
    return o;
  }
};

TEST_F(AirwaysOnTwoMcdus, TheAirwayStartsAtThisPagesFixAfterTheOtherMcduOpenedLatRev) {
  OpenAtXn01();
  for (int32_t n = 0; n < 5 && !Pad(1).empty(); ++n) ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  // This has to come after side 0 has opened AIRWAYS and before its first entry: only then does
  // the shared revised element differ from the page's own fix when the airway is typed.
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN><3L>"));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, kLatRev) << rig_->Dump(1);
  ASSERT_TRUE(Entry("XB3", "<1L>"));
  EXPECT_EQ(Pad(), "");
  ASSERT_TRUE(Entry("XN03", "<1R>"));
  EXPECT_EQ(Pad(), "");
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Route(Pl().TmpyFPLN).substr(0, 19), "XAOR XN01 XN02 XN03");
}

class ProcedureScenario : public RevisionPages {
 protected:
  // Takes the planner record instead of using the fixture's, so that both rigs of the comparison
  // start from the same plan. The position is in minutes, 46 degrees north and 5 degrees east,
  // halfway between XAOR (2700) and XADS (2820).
  static void FromTo(SPlanner& rec) {
    FPLN& p = rec.PrimaryFPLN;
    std::snprintf(p.szFrom, sizeof p.szFrom, "XAOR");
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "XADS");
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    p.InitPos[0].dValue = 2760.0;
    p.InitPos[1].dValue = 300.0;
    rec.lMcduSide = 0;
    rec.Services.InitFplnFromTo(&p);
  }
  // A plan dump without the element ids, which count every element either
  // rig ever made.
  static std::string WithoutIds(std::string d) {
    // Cuts "id=" with the digits and blanks after it, so "id=12 17 x" becomes "x". The search
    // resumes at k, where the rest of the text has moved up; each pass removes at least three
    // characters, so the loop ends.
    for (size_t k = d.find("id="); k != std::string::npos; k = d.find("id=", k)) {
      size_t e = k + 3;
      while (e < d.size() && (std::isdigit(static_cast<unsigned char>(d[e])) || d[e] == ' ')) ++e;
      d.erase(k, e - k);
    }
    return d;
  }
  // The first element of the type, or -1 when the plan has none.
  static int32_t Index(const FPLN& p, int32_t lType) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType == lType) return i;
    return -1;
  }
  // The item of a list page whose text stands at column 2 of an item line.
  std::string Key(const std::string& text, int32_t first, int32_t n, int32_t firstKey) {
    for (int32_t j = 0; j < n; ++j)
      if (At(first + 2 * j, 2, text)) return "<" + std::to_string(firstKey + j) + "L>";
    // ADD_FAILURE marks the test as failed but does not stop it, so a key must still be returned.
    ADD_FAILURE() << text << " is not on the page";
    return "<K12>";
  }
};

TEST_F(ProcedureScenario, DepartureAndArrivalThroughLatRevBuildThePlanOfThePageDriver) {
  FromTo(Pl());
  Open(0);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_TRUE(rig_->Keys(0, Key("09L", 5, 4, 2)));
  ASSERT_TRUE(rig_->Keys(0, Key("XSID1", 5, 4, 2)));
  // The transitions are listed on the right side; if XTR1 is not on the first line, at 2R, it is
  // taken to be on the next, at 3R.
  ASSERT_TRUE(rig_->Keys(0, At(5, 20, "XTR1") ? "<2R>" : "<3R>"));
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_STREQ(Primary().szSid[0], "XSID1");
  EXPECT_STREQ(Primary().szSidTrans[0], "XTR1");

  // The destination is looked up again after the insert, as its index depends on how many elements
  // now stand before it.
  Open(Index(Primary(), kDest));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  ASSERT_TRUE(rig_->Keys(0, Key("ILS36", 7, 3, 3)));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));  // APPR VIAS
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kVias);
  ASSERT_TRUE(rig_->Keys(0, Key("XVIA1", 7, 3, 3)));
  ASSERT_TRUE(rig_->Keys(0, Key("XSTR1", 7, 3, 3)));
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  // The page lists the approach as ILS36, the plan stores it as I36.
  EXPECT_STREQ(Primary().szAppr[0], "I36");
  EXPECT_STREQ(Primary().szStar[0], "XSTR1");
  // Kept as text, so the first rig can be dropped before the second one starts.
  const std::string viaPages = WithoutIds(pxtest::DumpPlan(Primary()));
  rig_.reset();

  // The same choices through PLANNER's page driver.
  pxtest::ScenarioRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  FromTo(rig.Planner());
  pxtest::ProcPages driver(rig);
  driver.OpenDeparture(0);
  ASSERT_EQ(driver.Rwy("09L"), 0);
  ASSERT_EQ(driver.Sid("XSID1"), 0);
  ASSERT_EQ(driver.Trans("XTR1"), 0);
  driver.Insert();
  driver.OpenArrival(0);
  ASSERT_EQ(driver.Appr("ILS36"), 0);
  ASSERT_EQ(driver.Via("XVIA1"), 0);
  ASSERT_EQ(driver.Star("XSTR1"), 0);
  driver.Insert();
  // Compares everything the dump prints except the ids, so a difference in any printed leg or
  // field fails, not just one in the procedure names checked above.
  EXPECT_EQ(viaPages, WithoutIds(pxtest::DumpPlan(rig.Planner().PrimaryFPLN)));
}

}  // namespace
