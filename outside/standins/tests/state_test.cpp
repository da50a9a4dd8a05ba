// The stand-in libraries (FCU, MANETTES, PFD, RADIONAV, IHM) keep their
// records' words and their own state in their state files: a save and a
// restore bring them back; a file cut short, of another version or holding
// a word out of range is refused by its module with its line, which keeps its
// state, while the others restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "fmgs/statecheck.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/radionav.h"

namespace {

struct StandinStates : ::testing::Test {
  pxtest::TempDir dir;
  std::unique_ptr<pxtest::TestHost> host;
  void SetUp() override {
    // The levers' script: lever 1 to CLB at 1 s, flaps 2 at 10 s.
    ASSERT_TRUE(pxtest::WriteFile(dir / "levers.txt", "1 lLeverPos 0 1\n10 lFlapsLever 2\n"));
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", "[MANETTES]\nscript=levers.txt\n"));
    for (const char* d : {"MEMO", "SET"}) std::filesystem::create_directories(dir / d);
    host = std::make_unique<pxtest::TestHost>(dir.Path());
    ASSERT_TRUE(host->UseScriptedClock(0.5));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModFcu, PX_FCU_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModManettes, PX_MANETTES_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModPfd, PX_PFD_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModRadioNav, PX_RADIONAV_LIBRARY));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModIhm, PX_IHM_LIBRARY));
    ASSERT_EQ(host->Start(), 0) << host->Events();
    ASSERT_EQ(host->Bind(), 0) << host->Events();
  }
  template <class R>
  R& Rec(int32_t module) {
    return *static_cast<R*>(*fmgs::Block(host->Record(), module).pRecord);
  }
  SFcu& Fcu() { return Rec<SFcu>(fmgs::kModFcu); }
  SManettes& Levers() { return Rec<SManettes>(fmgs::kModManettes); }
  SRadioNav& RadioNav() { return Rec<SRadioNav>(fmgs::kModRadioNav); }
  SIhm& Ihm() { return Rec<SIhm>(fmgs::kModIhm); }
  void SetWords() {
    Fcu().dSelAlt = 12000;
    Fcu().lPbState[FCU_PB_FD2] = 1;
    Fcu().lCanalRadio2[1] = 2;
    Fcu().lBaroInHg[1] = 1;
    std::strcpy(RadioNav().NavAid[5].szIdent, "XAV");
    RadioNav().NavAid[5].dFreq = 113.9;
    RadioNav().lVorDeclValid[1] = 1;
    Ihm().wIhmPause = 1;
  }
  void ClearWords() {
    Fcu().dSelAlt = 0;
    Fcu().lPbState[FCU_PB_FD2] = 0;
    Fcu().lCanalRadio2[1] = 0;
    Fcu().lBaroInHg[1] = 0;
    RadioNav().NavAid[5] = RadNavTuned{};
    RadioNav().lVorDeclValid[1] = 0;
    Ihm().wIhmPause = 0;
    Levers().lLeverPos[0] = 3;
  }
  void ExpectWords() {
    EXPECT_EQ(Fcu().dSelAlt, 12000.0);
    EXPECT_EQ(Fcu().lPbState[FCU_PB_FD2], 1);
    EXPECT_EQ(Fcu().lCanalRadio2[1], 2);
    EXPECT_EQ(Fcu().lBaroInHg[1], 1);
    EXPECT_STREQ(RadioNav().NavAid[5].szIdent, "XAV");
    EXPECT_EQ(RadioNav().NavAid[5].dFreq, 113.9);
    EXPECT_EQ(RadioNav().lVorDeclValid[1], 1);
    EXPECT_EQ(Ihm().wIhmPause, 1);
    EXPECT_EQ(Levers().lLeverPos[0], 1);
  }
};

TEST_F(StandinStates, EveryStandinSavesAndRestoresItsWordsAndWhereItsScriptStands) {
  host->Cycle(4);  // 2 s: lever 1 at CLB
  SetWords();
  ASSERT_EQ(host->Save(dir / "MEMO", "MEMO"), 0) << host->Events();
  for (const char* f : {"MEMO04.BIN", "MEMO07.BIN", "MEMO10.BIN", "MEMO17.BIN", "MEMO20.BIN"})
    EXPECT_TRUE(pxtest::FileExists(dir / "MEMO" + "/" + f)) << f;
  // The PFD keeps its cycle count only: version, byte count, the count.
  EXPECT_EQ(pxtest::ReadFile(dir / "MEMO/MEMO10.BIN"),
            std::string("\x01\0\0\0\x04\0\0\0\x04\0\0\0", 12));
  host->Cycle(20);  // 12 s: flaps 2 played
  ASSERT_EQ(Levers().lFlapsLever, 2);
  ClearWords();
  Levers().lFlapsLever = 0;
  ASSERT_EQ(host->Restore(dir / "MEMO", "MEMO"), 0) << host->Events();
  ExpectWords();
  EXPECT_EQ(Levers().lFlapsLever, 0);
  // The script goes on from 2 s: the flaps line plays again at 10 s.
  host->Cycle(15);
  EXPECT_EQ(Levers().lFlapsLever, 0);
  host->Cycle(1);
  EXPECT_EQ(Levers().lFlapsLever, 2);
}

// No THR LEVERS window here: the gear lever still stands DOWN on the
// ground; a lesson saved gear up brings it back up.
TEST_F(StandinStates, TheGearLeverStartsDownWithoutItsWindow) {
  host->Cycle();
  EXPECT_EQ(Levers().lGearDown, 1);
  Levers().lGearDown = 0;
  host->Cycle();
  ASSERT_EQ(host->Save(dir / "MEMO", "GEAR"), 0) << host->Events();
  Levers().lGearDown = 1;
  ASSERT_EQ(host->Restore(dir / "MEMO", "GEAR"), 0) << host->Events();
  EXPECT_EQ(Levers().lGearDown, 0);
}

TEST_F(StandinStates, ABadFileIsRefusedByItsModuleAloneWhichKeepsItsState) {
  host->Cycle(4);
  SetWords();
  ASSERT_EQ(host->Save(dir / "MEMO", "MEMO"), 0) << host->Events();
  const std::string fcu = pxtest::ReadFile(dir / "MEMO/MEMO04.BIN");
  const std::string radio = pxtest::ReadFile(dir / "MEMO/MEMO17.BIN");
  const std::string levers = pxtest::ReadFile(dir / "MEMO/MEMO07.BIN");
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* line;
  } cases[] = {
      // The FCU: 8 header bytes, 184 of its record, 3 counts and the script's seconds.
      {"FCU file cut short", "MEMO04.BIN", fcu.substr(0, fcu.size() - 1),
       "State file of 211 bytes refused (212 expected)."},
      {"RADIONAV file of version 2", "MEMO17.BIN", "\x02" + radio.substr(1),
       "State file of version 2 refused."},
      {"lever at detent 4", "MEMO07.BIN",
       levers.substr(0, 8) + std::string("\x04\0\0\0", 4) + levers.substr(12),
       "State file holds a value out of range."},
      {"script position past its end", "MEMO07.BIN",
       levers.substr(0, levers.size() - 12) + std::string("\x03\0\0\0", 4) +
           levers.substr(levers.size() - 8),
       "State file holds a value out of range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(host->Save(dir / "SET", "MEMO"), 0);
    ASSERT_TRUE(pxtest::WriteFile(dir / "SET" + "/" + c.file, c.bytes));
    ClearWords();
    EXPECT_EQ(host->Restore(dir / "SET", "MEMO"), ERR_STATE_FILE);
    EXPECT_NE(host->Events().find(c.line), std::string::npos) << host->Events();
    // The refusing module kept what it had; the others restored.
    const std::string f = c.file;
    const bool fcuBad = f == "MEMO04.BIN", radioBad = f == "MEMO17.BIN", leversBad = f == "MEMO07.BIN";
    EXPECT_EQ(Fcu().dSelAlt, fcuBad ? 0.0 : 12000.0);
    EXPECT_EQ(RadioNav().NavAid[5].dFreq, radioBad ? 0.0 : 113.9);
    EXPECT_EQ(Levers().lLeverPos[0], leversBad ? 3 : 1);
    EXPECT_EQ(Ihm().wIhmPause, 1);
    ASSERT_EQ(host->Restore(dir / "MEMO", "MEMO"), 0);
    ExpectWords();
  }
  host->Cycle(2);
}

}  // namespace

namespace {

// The PFD's cycle count, as its state file holds it (offset 8).
std::string PfdFile(int32_t count) {
  std::string b("\x01\0\0\0\x04\0\0\0", 8);
  for (int i = 0; i < 4; ++i) b += static_cast<char>(static_cast<uint32_t>(count) >> (8 * i));
  return b;
}

}  // namespace

// The cycle count a stand-in goes on counting from is refused outside what
// its cycles can count on from; the largest taken still cycles.
TEST_F(StandinStates, ACycleCountNearItsLimitIsRefused) {
  ASSERT_EQ(host->Save(dir / "MEMO", "MEMO"), 0) << host->Events();
  const struct {
    int32_t count;
    bool taken;
  } kCases[] = {{INT32_MAX, false}, {-1, false}, {INT32_MIN, false}, {1 << 30, true}, {0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    ASSERT_TRUE(pxtest::WriteFile(dir / "MEMO/MEMO10.BIN", PfdFile(c.count)));
    const size_t at = host->Events().size();
    EXPECT_EQ(host->Restore(dir / "MEMO", "MEMO"), c.taken ? 0 : ERR_STATE_FILE) << host->Events().substr(at);
    const bool refused = host->Events().find("State file holds a value out of range.", at) != std::string::npos;
    EXPECT_EQ(refused, !c.taken) << host->Events().substr(at);
    host->Cycle(3);
    ASSERT_EQ(host->Save(dir / "MEMO", "MEMO"), 0);
    // The count goes on up to the limit its restore takes, and stops there.
    if (c.taken)
      EXPECT_EQ(pxtest::ReadFile(dir / "MEMO/MEMO10.BIN"), PfdFile(std::min(c.count + 3, fmgs::kStateMaxCounter)));
  }
}
