// The FCU and MANETTES stand-in libraries play the scripts FMGS.INI names:
// values at their times, an FCU event for exactly one cycle, a bad line
// reported with its number and skipped.
#include <gtest/gtest.h>

#include "fmgs/module.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/radionav.h"

namespace {

struct Scripted : ::testing::Test {
  pxtest::TempDir dir;
  std::unique_ptr<pxtest::TestHost> host;
  void Start(const std::string& ini) {
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", ini));
    host = std::make_unique<pxtest::TestHost>(dir.Path());
    ASSERT_TRUE(host->UseScriptedClock(0.5));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModFcu, PX_FCU_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModManettes, PX_MANETTES_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModRadioNav, PX_RADIONAV_LIBRARY));
    ASSERT_EQ(host->Start(), 0) << host->Events();
  }
  SFcu& Fcu() {
    return *static_cast<SFcu*>(*fmgs::Block(host->Record(), fmgs::kModFcu).pRecord);
  }
  SRadioNav& RadioNav() {
    return *static_cast<SRadioNav*>(*fmgs::Block(host->Record(), fmgs::kModRadioNav).pRecord);
  }
  SManettes& Manettes() {
    return *static_cast<SManettes*>(*fmgs::Block(host->Record(), fmgs::kModManettes).pRecord);
  }
};

TEST_F(Scripted, EventsLastOneCycleAndValuesStay) {
  ASSERT_TRUE(pxtest::WriteFile(dir / "fcu.txt",
                                "; ALT knob pushed at 1.5 s\n"
                                "0 dSelAlt 12000\n"
                                "1.5 lLastEvent 7\n"
                                "1.5 lPbState 5 1\n"
                                "2 cFcuState 1 2\r\n"));
  ASSERT_TRUE(pxtest::WriteFile(dir / "levers.txt", "1 lLeverPos 1 3\n1 lEngineRunning 0 1\n"));
  Start("[FCU]\nscript=fcu.txt\n[MANETTES]\nScript=levers.txt\n");
  std::vector<int32_t> events;
  for (int i = 0; i < 8; ++i) {
    host->Cycle();
    events.push_back(Fcu().lLastEvent);
  }
  // Cycles end at 0.5, 1.0, ... 4.0 s: the push is seen in the third only,
  // after the ND event of the first cycle.
  EXPECT_EQ(events, (std::vector<int32_t>{20, 0, 7, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Fcu().dSelAlt, 12000.0);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_APPR], 1);
  EXPECT_EQ(Fcu().cFcuState[1], 2);
  EXPECT_EQ(Manettes().lLeverPos[1], 3);
  EXPECT_EQ(Manettes().lEngineRunning[0], 1);
  EXPECT_EQ(host->Events().find("refused"), std::string::npos) << host->Events();
}

TEST_F(Scripted, NdSelectorsStartAtArcAnd40OrAtTheirKeys) {
  const struct {
    const char* ini;
    int32_t mode, range;
    const char* line;
  } cases[] = {
      {"", 3, 40, nullptr},
      {"[FCU_STANDIN]\nNdMode=4\nNdRange=320\n", 4, 320, nullptr},
      {"[fcu_standin]\nndmode=0\nndrange=10\n", 0, 10, nullptr},
      {"[FCU_STANDIN]\nNdMode=6\n", 3, 40, "[FCU_STANDIN] NdMode=6 cannot be taken, 3 used"},
      {"[FCU_STANDIN]\nNdRange=50\n", 3, 40, "[FCU_STANDIN] NdRange=50 cannot be taken, 40 used"},
      {"[FCU_STANDIN]\nNdRange=-40\n", 3, 40, "[FCU_STANDIN] NdRange=-40 cannot be taken, 40 used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    host.reset();
    Start(c.ini);
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(Fcu().ModeND[side], c.mode);
      EXPECT_EQ(Fcu().RangeND[side], c.range);
    }
    host->Cycle();
    EXPECT_EQ(Fcu().lLastEvent, 20);
    host->Cycle();
    EXPECT_EQ(Fcu().lLastEvent, 0);
    const std::string ev = host->Events();
    EXPECT_EQ(ev.find("cannot be taken") != std::string::npos, c.line != nullptr) << ev;
    if (c.line) EXPECT_NE(ev.find(c.line), std::string::npos) << ev;
  }
}

// Without a script, an event written into the record between two cycles (a
// closed-loop pilot's) is there for the next cycle, then gone; the same
// event written again later is a new one.
TEST_F(Scripted, WithoutAScriptAnEventWrittenBetweenCyclesLastsOneCycle) {
  Start("");
  std::vector<int32_t> events;
  for (int i = 0; i < 6; ++i) {
    if (i == 2 || i == 4) Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
    host->Cycle();
    events.push_back(Fcu().lLastEvent);
  }
  EXPECT_EQ(events, (std::vector<int32_t>{20, 0, 7, 0, 7, 0}));
}

// STEERER sets some FCU windows and lamps every cycle: the stand-in's debug
// output (FMGS.ERR) gets a line when a setting changes, not one a cycle.
TEST_F(Scripted, SettersRepeatedEveryCycleAreLoggedOnChangeOnly) {
  Start("[DEBUG]\noutput=file\n");
  auto count = [&](const std::string& text) {
    const std::string err = host->Errors();
    int n = 0;
    for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
    return n;
  };
  const int32_t modes[] = {0, 0, 0, 1, 1, 0, 0, 0};
  for (int32_t m : modes) {
    Fcu().FcuSetWindowMode(2, m);
    Fcu().FcuSetWindowMode(1, 0);
    Fcu().FcuSetLamp(FCU_PB_APPR, 1);
    host->Cycle();
  }
  EXPECT_EQ(count("FcuSetWindowMode(2, 0)"), 2) << host->Errors();
  EXPECT_EQ(count("FcuSetWindowMode(2, 1)"), 1);
  EXPECT_EQ(count("FcuSetWindowMode(1, 0)"), 1);
  EXPECT_EQ(count("FcuSetLamp(" + std::to_string(FCU_PB_APPR) + ", 1)"), 1);
  // The record follows every call.
  EXPECT_EQ(Fcu().lPbState[FCU_PB_APPR], 1);
}

TEST_F(Scripted, BadLinesAreReportedAndSkipped) {
  ASSERT_TRUE(pxtest::WriteFile(dir / "fcu.txt",
                                "0 dSelAlt 5000\n"
                                "1 lNoSuchMember 3\n"     // 2: unknown member
                                "1 lPbState 10 1\n"        // 3: index out of range
                                "1 lLastEvent 7.5\n"       // 4: not a whole number
                                "abc\n"                    // 5: no time
                                "0.5 dSelAlt 6000\n"       // 6: good
                                "0.2 dSelAlt 7000\n"       // 7: before the previous line
                                "1 cFcuState 0 300\n"      // 8: byte out of range
                                "1 dSelVs -1500 extra\n"   // 9: trailing text
                                "2 dSelVs -1000\n"));
  Start("[FCU]\nscript=fcu.txt\n");
  host->Cycle(6);
  const std::string ev = host->Events();
  for (int line : {2, 3, 4, 5, 7, 8, 9})
    EXPECT_NE(ev.find("fcu.txt line " + std::to_string(line) + " refused."), std::string::npos)
        << line << "\n" << ev;
  EXPECT_EQ(ev.find("line 6 refused"), std::string::npos) << ev;
  EXPECT_EQ(ev.find("line 10 refused"), std::string::npos) << ev;
  EXPECT_EQ(Fcu().dSelAlt, 6000.0);
  EXPECT_EQ(Fcu().dSelVs, -1000.0);
}

TEST_F(Scripted, MissingScriptIsReportedAndNothingPlays) {
  Start("[FCU]\nscript=none.txt\n");
  host->Cycle(2);
  EXPECT_NE(host->Events().find("none.txt cannot be read."), std::string::npos) << host->Events();
  EXPECT_EQ(Fcu().dSelAlt, 0.0);
}

}  // namespace

namespace {

TEST(ScriptedWithoutIni, NoFileNoScriptNoLine) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PX_FCU_LIBRARY));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  host.Cycle(2);
  // The host's own start reports the missing file; the FCU adds nothing.
  const std::string ev = host.Events();
  size_t n = 0;
  for (size_t p = 0; (p = ev.find("FMGS.INI' not found", p)) != std::string::npos; ++p) ++n;
  EXPECT_LE(n, 1u) << ev;
  EXPECT_EQ(ev.find("FCU       :"), std::string::npos) << ev;
}

// RADIONAV starts with its descriptors bound per side and takes its words
// from its script; an entry into a descriptor is stored in the record.
TEST_F(Scripted, RadioNavPlaysItsWordsAndStoresDescriptorEntries) {
  ASSERT_TRUE(pxtest::WriteFile(dir / "radio.txt", "1 lNavMode 4\n1 dEstimatedAcc 0.5\n1 lAdfBfo 1 0\n"));
  Start("[RADIONAV]\nscript=radio.txt\n");
  SRadioNav& r = RadioNav();
  EXPECT_EQ(r.lAdfBfo[1], 1);
  EXPECT_EQ(r.df[1][RNF_ADF2_FREQ].lFormat, 18);
  EXPECT_EQ(r.df[1][RNF_ADF2_FREQ].pValue, &r.NavAid[3].dFreq);
  for (int i = 0; i < 3; ++i) host->Cycle();
  EXPECT_EQ(r.lNavMode, 4);
  EXPECT_EQ(r.dEstimatedAcc, 0.5);
  EXPECT_EQ(r.lAdfBfo[1], 0);
  // Without DATABASE an ident is taken as typed; it and its frequency are
  // shown again, the page redrawn.
  char ident[8] = "XAB";
  EXPECT_EQ(r.df[0][RNF_VOR1_IDENT].pHandler(FIELD_OP_ENTER, ident), FIELD_REDRAW_PAGE);
  EXPECT_STREQ(r.NavAid[0].szIdent, "XAB");
  EXPECT_EQ(r.df[0][RNF_VOR1_IDENT].lEntered, 1);
  EXPECT_EQ(r.df[0][RNF_VOR1_IDENT].pHandler(FIELD_OP_CLEAR, nullptr), FIELD_REDRAW_PAGE);
  EXPECT_EQ(r.df[0][RNF_VOR1_IDENT].lState, FIELD_BRACKETS);
  EXPECT_EQ(r.df[0][RNF_ESTIMATED_ACC].pHandler(FIELD_OP_ENTER, ident), FIELD_NOT_ALLOWED);
  EXPECT_EQ(host->Events().find("refused"), std::string::npos) << host->Events();
}

}  // namespace
