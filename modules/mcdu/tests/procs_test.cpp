// DEPARTURES, ARRIVAL and VIAS on the page rig over PLANNER's procedure
// lists and the sample navigation database (XAOR's runways and SIDs, XADS's
// approaches, STARs and vias), reached from LAT REV as the pilot does.
#include <cstdio>
#include <cstring>
#include <string>

#include "planner/plan_dump.h"
#include "revision_fixture.h"

namespace {

using namespace revtest;

class ProcPages : public RevisionPages {
 protected:
  // The primary (or secondary) plan XAOR to XADS as INIT A leaves it:
  // origin, discontinuity, destination, the end marks.
  void FromTo(FPLN& p) {
    std::snprintf(p.szFrom, sizeof p.szFrom, "XAOR");
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "XADS");
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    p.InitPos[0].dValue = 2760.0;
    p.InitPos[1].dValue = 300.0;
    Pl().lMcduSide = 0;
    Pl().Services.InitFplnFromTo(&p);
  }
  int32_t Dest(const FPLN& p) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType == kDest) return i;
    return -1;
  }
  int32_t Find(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, szIdent, 8) == 0) return i;
    return -1;
  }
  // LAT REV of the origin (or destination), then its 1L (or 1R).
  void OpenDeparture() {
    FromTo(Primary());
    Open(0);
    ASSERT_TRUE(rig_->Keys(0, "<1L>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kDepartures);
  }
  void OpenArrival(FPLN* plan = nullptr, int32_t page = kLatRev) {
    FPLN& p = plan ? *plan : Primary();
    FromTo(p);
    Open(Dest(p), page, 0, &p);
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  }
  // The key of the list item whose text stands at a column, searched on
  // the item lines (first at line `first`, every second line, `n` lines).
  std::string KeyOf(const std::string& text, int32_t col, int32_t first, int32_t n, int32_t firstKey, char side) {
    for (int32_t j = 0; j < n; ++j)
      if (At(first + 2 * j, col, text)) return "<" + std::to_string(firstKey + j) + side + ">";
    ADD_FAILURE() << text << " is not on the page";
    return "<K12>";
  }
  std::string RwyKey(const char* r) { return KeyOf(r, 2, 5, 4, 2, 'L'); }
  std::string SidKey(const char* s) { return KeyOf(s, 2, 5, 4, 2, 'L'); }
  std::string TransKey(const char* t) {
    const std::string s(t);
    return KeyOf(s, 24 - static_cast<int32_t>(s.size()), 5, 4, 2, 'R');
  }
  std::string ApprKey(const char* a) { return KeyOf(a, 2, 7, 3, 3, 'L'); }
  std::string StarKey(const char* s) { return KeyOf(s, 2, 7, 3, 3, 'L'); }
  std::string ViaKey(const char* v) { return KeyOf(v, 2, 7, 3, 3, 'L'); }
  std::string Blank(int32_t line) { return Cols(line, 1, 24); }
};

// XAOR with five runways: the sample's three and two more.
class FiveRunways : public ProcPages {
 protected:
  navdb::NavDb Db() override {
    navdb::NavDb db = navdb::SampleNavDb();
    db.Add(navconv::kRunway, {"XAOR18", "XA", 2701.0, 300.0, 3000, 1800, 390, 0, 50, navdb::NV});
    db.Add(navconv::kRunway, {"XAOR36", "XA", 2699.0, 300.0, 3000, 3600, 390, 0, 50, navdb::NV});
    return db;
  }
};

TEST_F(FiveRunways, FourRunwaysAPageThenOneAndTheEnd) {
  OpenDeparture();
  EXPECT_EQ(Cols(1, 18, 21), "XAOR");
  EXPECT_EQ(Cols(4, 4, 20), "AVAILABLE RUNWAYS");
  const ProcRwyList& l = Pl().Fields.Dep.Rwy;
  ASSERT_EQ(l.lNbItems[0], 5);
  for (int32_t j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    // no runway in the plan yet: each cyan, behind the arrow glyph
    EXPECT_EQ(Cols(5 + 2 * j, 1, 1), "{12}");
    EXPECT_EQ(Cols(5 + 2 * j, 2, 4), std::string(l.pItems[0][j].szRwy, strnlen(l.pItems[0][j].szRwy, 3)) +
                                         std::string(3 - strnlen(l.pItems[0][j].szRwy, 3), ' '));
    EXPECT_EQ(AttrCols(5 + 2 * j, 2, 4), "CCC");
  }
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");

  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(5, 2, 4), "36 ");
  EXPECT_EQ(Cols(7, 1, 24), "          END           ");
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");
  EXPECT_EQ(Press("<K14>"), "NOT ALLOWED");  // past the end
  ASSERT_TRUE(rig_->Keys(0, "<K15>"));
  EXPECT_EQ(Press("<K15>"), "NOT ALLOWED");  // before the start
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
}

TEST_F(ProcPages, RunwayLengthsInMetresOrInFeetWithTheHostsUnit) {
  OpenDeparture();
  const std::string key = RwyKey("09L");
  const int32_t line = 5 + 2 * (key[1] - '2');
  const int32_t metres = Pl().Fields.Dep.Rwy.pItems[0][key[1] - '2'].lLength;
  char want[16];
  std::snprintf(want, sizeof want, "%5d", metres);
  EXPECT_EQ(Cols(line, 6, 10), want);
  EXPECT_EQ(Cols(line, 11, 11), "M");
  EXPECT_EQ(AttrCols(line, 11, 11), "c");  // the unit small
  EXPECT_EQ(Cols(line + 1, 4, 6), "090");  // the runway's bearing under it
  EXPECT_EQ(Cols(line + 1, 10, 24), "ILS IOAL/109.10");  // and its localizer

  rig_->Host().Record().lUnitLb = 1;
  ASSERT_TRUE(rig_->Keys(0, "<K13><K13>"));  // the list shown again
  std::snprintf(want, sizeof want, "%5.0f", metres * 3.280839895013123);
  EXPECT_EQ(Cols(line, 6, 10), want);
  EXPECT_EQ(Cols(line, 11, 12), "FT");
}

TEST_F(ProcPages, ARunwayChoiceShowsItsSidsAndStartsTheTemporaryPlan) {
  OpenDeparture();
  ASSERT_TRUE(rig_->Keys(0, RwyKey("09L")));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(4, 1, 24), "SIDS   AVAILABLE   TRANS");
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  EXPECT_EQ(AttrCols(13, 1, 6), "AAAAAA");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  EXPECT_EQ(AttrCols(13, 18, 24), "AAAAAAA");
  EXPECT_EQ(Cols(3, 1, 3), "09L");
  EXPECT_EQ(AttrCols(3, 1, 3), "JJJ");  // chosen in the temporary plan
  // back to the runways: the chosen one has no arrow
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));
  const std::string key = RwyKey("09L");
  EXPECT_EQ(Cols(5 + 2 * (key[1] - '2'), 1, 1), " ");
  EXPECT_EQ(Press(key), "NOT ALLOWED");  // chosen already
  EXPECT_EQ(Press("<2R>"), "");          // a transition key in runway mode does nothing
}

TEST_F(ProcPages, SidTransitionThenInsertPutsTheSidIntoThePrimaryPlan) {
  OpenDeparture();
  ASSERT_TRUE(rig_->Keys(0, RwyKey("09L")));
  ASSERT_TRUE(rig_->Keys(0, SidKey("XSID1")));
  EXPECT_EQ(Cols(3, 9, 14), " XSID1");
  ASSERT_TRUE(rig_->Keys(0, TransKey("XTR1")));
  EXPECT_EQ(Cols(3, 19, 24), "  XTR1");
  EXPECT_EQ(Cols(13, 11, 16), "EOS09L");  // the runway's engine-out SID beside its label
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_STREQ(Primary().szSid[0], "XSID1");
  EXPECT_STREQ(Primary().szSidTrans[0], "XTR1");
  EXPECT_STREQ(Primary().szDepRwy[0], "09L");
  EXPECT_GE(Find(Primary(), "XWA03"), 0);
  // shown again, the plan's runway is green and chosen (no arrow)
  Open(0);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  const std::string key = RwyKey("09L");
  const int32_t line = 5 + 2 * (key[1] - '2');
  EXPECT_EQ(Cols(line, 1, 4), " 09L");
  EXPECT_EQ(AttrCols(line, 2, 4), "VVV");
}

TEST_F(ProcPages, EraseDropsTheTemporaryPlanAndReturnsToLatRev) {
  OpenDeparture();
  const std::string before = pxtest::DumpPlan(Primary());
  ASSERT_TRUE(rig_->Keys(0, RwyKey("09R")));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(pxtest::DumpPlan(Primary()), before);
}

TEST_F(ProcPages, ReturnWithoutAChoiceLeavesThePlanAndInsertIsHidden) {
  OpenDeparture();
  EXPECT_EQ(Press("<6R>"), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
}

// ---- ARRIVAL ----

TEST_F(ProcPages, ArrivalListsTheApproachesThreeAPage) {
  OpenArrival();
  EXPECT_EQ(Cols(1, 16, 19), "XADS");
  EXPECT_EQ(Cols(6, 1, 16), "APPR   AVAILABLE");
  const ProcApprList& l = Pl().Fields.Arr.Appr;
  ASSERT_GT(l.lNbItems[0], 3);
  EXPECT_EQ(Cols(7, 2, 7), std::string(l.pItems[0][0].szText) +
                               std::string(6 - std::strlen(l.pItems[0][0].szText), ' '));
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(Cols(7, 2, 7).substr(0, std::strlen(l.pItems[0][3].szText)), l.pItems[0][3].szText);
}

TEST_F(ProcPages, AnApproachThenItsViaAndAStarBuildTheArrival) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(6, 1, 24), "STARS  AVAILABLE   TRANS");
  // every via of the approach is usable before a STAR: the VIAS prompt
  EXPECT_EQ(Cols(5, 1, 5), "<VIAS");
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kVias);
  ASSERT_TRUE(rig_->Keys(0, ViaKey("XVIA1")));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  EXPECT_EQ(Cols(3, 9, 14), " XVIA1");
  EXPECT_EQ(Cols(6, 1, 5), "STARS");  // back in the list it left
}

// The STAR list shows each name whole: "NO STAR" keeps its last letter.
TEST_F(ProcPages, TheStarListShowsNoStarWhole) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_EQ(Cols(6, 1, 5), "STARS") << rig_->Dump(0);
  std::string items;
  for (int32_t line : {7, 9, 11}) items += Cols(line, 1, 9) + "|";
  EXPECT_NE(items.find("NO STAR"), std::string::npos) << rig_->Dump(0);
  EXPECT_EQ(Press(StarKey("NO STAR")), "") << rig_->Dump(0);
}

TEST_F(ProcPages, ScrollingTheApproachesPastEitherEndIsRefused) {
  OpenArrival();
  EXPECT_EQ(Press("<K15>"), "NOT ALLOWED");
  const int32_t n = Pl().Fields.Arr.Appr.lNbItems[0];
  for (int32_t k = 3; k < n; k += 3) ASSERT_EQ(Press("<K14>"), "");
  EXPECT_EQ(Press("<K14>"), "NOT ALLOWED");
}

TEST_F(ProcPages, OnTheSecondaryPlanChoicesApplyInPlaceWithReturnOnly) {
  rig_->Mcdu(0).lCurFpln = 1;
  OpenArrival(&Pl().SecondaryFPLN, kSecLatRev);
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 1);
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  EXPECT_STREQ(Pl().SecondaryFPLN.szAppr[0], "I36");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kSecLatRev);
}

// I36 with three more vias named after the fixes of XSTR1 (XWA03, XTM02) and
// of XSTR2 (XTM01), so XSTR1 leaves three usable vias (with NO VIA) and XSTR2 two.
class ManyVias : public ProcPages {
 protected:
  navdb::NavDb Db() override {
    navdb::NavDb db = navdb::SampleNavDb();
    for (const char* via : {"XWA03", "XTM02", "XTM01"})
      for (int32_t no : {10, 20})
        db.Add(navconv::kProc, {"I36", "XADS", "XA", via, no, no == 10 ? "XWB01" : "XTM01", "XA", navdb::NV,
                                navdb::NV, no == 10 ? "IF" : "TF", navdb::NV, navdb::NV, navdb::NV, navdb::NV,
                                navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV, navdb::NV, 5000,
                                navdb::NV, navdb::NV, navconv::kProcApprVia});
    return db;
  }
};

TEST_F(ManyVias, AStarWithThreeUsableViasOpensTheViasPage) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_TRUE(rig_->Keys(0, StarKey("XSTR1")));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kVias);
  EXPECT_EQ(Cols(7, 2, 6), "XWA03");
  EXPECT_EQ(Cols(9, 2, 6), "XTM02");
  EXPECT_EQ(Cols(11, 2, 7), "NO VIA");
  EXPECT_EQ(Press("<K14>"), "NOT ALLOWED");  // one page
  // the state file keeps the compact list raw: 12 bytes a via, an 8-byte
  // ident then its index in PLANNER's full list
  pxtest::TempDir dir;
  ASSERT_EQ(rig_->Host().Save(dir.Path(), "V"), 0);
  std::FILE* f = std::fopen((dir / "V01.BIN").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char block[4 + 36] = {};
  const bool read = std::fseek(f, 2532, SEEK_SET) == 0 && std::fread(block, 1, sizeof block, f) == sizeof block;
  std::fclose(f);
  ASSERT_TRUE(read);
  int32_t size = 0, index = 0;
  std::memcpy(&size, block, 4);
  EXPECT_EQ(size, 36);
  EXPECT_STREQ(reinterpret_cast<const char*>(block + 4 + 12), "XTM02");
  std::memcpy(&index, block + 4 + 12 + 8, 4);
  const ProcViaList& v = Pl().Fields.Arr.Via;
  ASSERT_LT(index, v.lNbItems[0]);
  EXPECT_STREQ(v.pItems[0][index].szName, "XTM02");
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  EXPECT_STREQ(Pl().TmpyFPLN.szVia[0], "XTM02");
}

TEST_F(ManyVias, AStarWithTwoUsableViasShowsTheViasPrompt) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_TRUE(rig_->Keys(0, StarKey("XSTR2")));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  EXPECT_EQ(Cols(5, 1, 5), "<VIAS");
  EXPECT_EQ(Cols(4, 2, 5), "APPR");
}

TEST_F(ProcPages, AStarWithOneUsableViaHidesTheViasPrompt) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_TRUE(rig_->Keys(0, StarKey("XSTR1")));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kArrival);
  EXPECT_EQ(Cols(5, 1, 5), "     ");
  EXPECT_EQ(Press("<2L>"), "NOT ALLOWED");
}

// A STAR transition: this side's choice written before PLANNER takes it,
// as every other choice.
TEST_F(ProcPages, ATransitionChoiceBecomesThePlansTransition) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_TRUE(rig_->Keys(0, StarKey("XSTR1")));
  ASSERT_TRUE(rig_->Keys(0, TransKey("XTRS1")));
  EXPECT_EQ(Pad(), "");
  const ProcNameList& t = Pl().Fields.Arr.Trans;
  ASSERT_GE(t.lChosen[0], 0);
  EXPECT_STREQ(t.pItems[0] + t.lChosen[0] * planner_traits::kStarTransSlot, "XTRS1");
  EXPECT_STREQ(Pl().TmpyFPLN.szStarTrans[0], "XTRS1");
  EXPECT_EQ(Cols(5, 19, 24), " XTRS1");
}

TEST_F(ProcPages, ATransitionAsTheFirstChoiceStartsTheTemporaryPlan) {
  OpenArrival();
  ASSERT_TRUE(rig_->Keys(0, ApprKey("ILS36")));
  ASSERT_TRUE(rig_->Keys(0, StarKey("XSTR1")));
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));  // the STAR in the primary plan
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  Open(Dest(Primary()));
  ASSERT_TRUE(rig_->Keys(0, "<1R><K13>"));  // ARRIVAL, its STARs and transitions
  ASSERT_TRUE(rig_->Keys(0, TransKey("XTRS1")));
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  EXPECT_STREQ(Pl().TmpyFPLN.szStarTrans[0], "XTRS1");
}

}  // namespace

namespace {

// From FMGS load 4 the titles of DEPARTURES and ARRIVAL show both slew
// arrows; below it, the right one only.
class Load4Titles : public ProcPages {
 protected:
  pxtest::McduPageRig::Options Opts() override {
    pxtest::McduPageRig::Options o = ProcPages::Opts();
    o.lFmgsLoad = 4;
    return o;
  }
};

TEST_F(Load4Titles, DeparturesAndArrivalShowBothArrows) {
  OpenDeparture();
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
  EXPECT_EQ(AttrCols(1, 23, 24), "BB");
  Open(Dest(Primary()));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
}

TEST_F(ProcPages, BelowLoad4TheTitlesShowTheRightArrowOnly) {
  OpenDeparture();
  EXPECT_EQ(Cols(1, 2, 11), "DEPARTURES");
  EXPECT_EQ(Cols(1, 23, 24), "{13}\xC2\xB7");
  Open(Dest(Primary()));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(Cols(1, 5, 14), "ARRIVAL\xC2\xB7TO");
  EXPECT_EQ(Cols(1, 23, 24), "{13}\xC2\xB7");
}

// Both MCDUs: the temporary plan one side's DEPARTURES works in may be
// erased on the other side's TMPY F-PLN.
class ProcPagesOnTwoMcdus : public ProcPages {
 protected:
  pxtest::McduPageRig::Options Opts() override {
    pxtest::McduPageRig::Options o;
    o.bSecondMcdu = true;
    return o;
  }
};

// The runway chosen on DEPARTURES lives in the temporary plan. When the
// other pilot erases that plan, the page no longer shows the runway as
// chosen with ERASE / INSERT* over a plan that has none: it gives way to
// F-PLN, and the plan keeps its origin without a runway.
TEST_F(ProcPagesOnTwoMcdus, TheTemporaryPlanErasedOnTheOtherMcduClosesDepartures) {
  OpenDeparture();
  for (int32_t n = 0; n < 5 && !Pad(1).empty(); ++n) ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(0, RwyKey("09L")));
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  ASSERT_EQ(Cols(3, 1, 3), "09L");
  // MCDU 2's F-PLN shows the temporary plan; its 6L erases it.
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN>"));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, kTmpyA) << rig_->Dump(1);
  ASSERT_TRUE(rig_->Keys(1, "<6L>"));
  ASSERT_EQ(rig_->Mcdu(1).lCurFpln, 0);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA) << rig_->Dump(0);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_STREQ(Primary().L[0]->szIdent, "XAOR");
}

}  // namespace
