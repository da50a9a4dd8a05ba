// The A320 ND on its rig (ND of a320/, the A320 capturing drivers, the real
// COMPUTE, fakes of the other A320 records): start presets and binding, the
// message word and the two A320 services, the ILS scale highlight, the FCU
// controls, the frame texts, the code tables, the receiver blocks, and state
// file 13 in its 3.205 layout and its older ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "fmgs/codes.h"
#include "nd/module.h"
#include "ndrig/rig.h"
#include "planner/plan_build.h"
#include "records/planner_traits.h"
#include "../src/draw.h"

namespace {

static_assert(nd_traits::kA320, "this program tests the A320 edition");

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class NdA320 : public ::testing::Test {
 protected:
  void SetUp() override { Up(); }
  void Up(bool flying = true) {
    rig_ = std::make_unique<ndrig::NdRig>();
    rig_->Load();
    {
      std::ofstream ini(rig_->Root() + "/FMGS.INI");
      ini << "[DEBUG]\noutput=file\n";
    }
    ASSERT_EQ(rig_->Start(), 0) << rig_->Events();
    ASSERT_EQ(rig_->Bind(), 0) << rig_->Events();
    if (flying) rig_->SetFlyingDefaults();
    FPLN& p = rig_->Planner().PrimaryFPLN;
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  }
  std::string Debug() const {
    std::ifstream f(rig_->Root() + "/FMGS.ERR");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  nd::Nd& N() { return rig_->Nd(); }
  SNdDisplay& D() { return rig_->Disp(); }
  nd::SideState& Side(int32_t i = 0) { return N().st.side[i]; }
  void Event(int32_t ev) {
    rig_->Fcu().lLastEvent = ev;
    nd::Traite_FcuEvent(N());
  }
  // Side 0 in FCU mode `mode` at `range` NM, through the all-controls event.
  void Mode(int32_t mode, int32_t range = 40) {
    rig_->Fcu().ModeND[0] = rig_->Fcu().ModeND[1] = mode;
    rig_->Fcu().RangeND[0] = rig_->Fcu().RangeND[1] = range;
    Event(18);
  }
  SNdDisplay& Build(int32_t side = 0) {
    nd::BuildNdFrame(N(), side);
    return D();
  }
  SRadioNav& Radio() { return *N().links.pRadioNav; }
  std::unique_ptr<ndrig::NdRig> rig_;
};

// ---------------------------------------------------------------- start

// The A320 record leaves members 25, 27, 40 to 44, 49 and 58 to 61 out: the
// members on either side of each gap follow one another.
TEST(NdA320Record, MembersFollowTheA320Order) {
  EXPECT_EQ(offsetof(SNdDisplay, fHdgBug), offsetof(SNdDisplay, lMsgCode) + 4);
  EXPECT_EQ(offsetof(SNdDisplay, fCompassPhase), offsetof(SNdDisplay, fHdgBug) + 4);
  EXPECT_EQ(offsetof(SNdDisplay, fVorCrsPtr), offsetof(SNdDisplay, lRouteStyle) + 200 * 4);
  EXPECT_EQ(offsetof(SNdDisplay, fNeedle), offsetof(SNdDisplay, txtDevIdent) + 16);
  EXPECT_EQ(offsetof(SNdDisplay, fLatDev), offsetof(SNdDisplay, fCompassHdg) + 4);
  EXPECT_EQ(offsetof(SNdDisplay, lNeedleKind), offsetof(SNdDisplay, RadioText) + 8 * 16);
  EXPECT_EQ(sizeof(NdSymbol), 8u + 4 * 16 + 12);
  EXPECT_EQ(offsetof(SNdDisplay, NavItems), offsetof(SNdDisplay, NdSymbols) + 200 * sizeof(NdSymbol));
  EXPECT_EQ(offsetof(SNdDisplay, lDispState), offsetof(SNdDisplay, lScaleColour) + 7 * 4);
}

TEST_F(NdA320, StartPresetsTheA320Record) {
  const SNdDisplay& d = D();
  const uint8_t colours[4] = {222, 222, 217, 220};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(d.RadioText[i].cByte, colours[i % 4]) << i;
  EXPECT_EQ(d.lRouteStyle[0], 0);
  for (int32_t i = 1; i <= 198; ++i) ASSERT_EQ(d.lRouteStyle[i], 1) << i;
  EXPECT_EQ(d.lRouteStyle[199], 0);
  EXPECT_EQ(d.lMsgCode, 0);
  EXPECT_EQ(d.lDispState, 0);
  EXPECT_EQ(d.lScaleColour[2], 222);
  EXPECT_EQ(d.lScaleColour[3], 222);
  EXPECT_STREQ(d.txtRangeOuter.szText, "240");
  // the capturing driver saw the same presets at its start
  ASSERT_NE(rig_->Driver(0), nullptr);
  EXPECT_EQ(rig_->Driver(0)->State().AtStart.RadioText[6].cByte, 217);
}

TEST_F(NdA320, BindsWithoutManettesAndRefusesAnA330SNdLayout) {
  // the rig registers no MANETTES: the binding above succeeded without it
  EXPECT_EQ(N().links.pManettes, nullptr);
  EXPECT_TRUE(N().bBound);
  SNd* rec = rig_->NdRecord();
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(rec->SetNdActiveLeg8, nullptr);
  ASSERT_NE(rec->ClrNdFlags, nullptr);
  EXPECT_EQ(Fmgs05Test(1, &rec->cFirst, &rec->cEnd), 0);
  // a module built on the five-service record sees its end byte 16 bytes early
  uint8_t* a330End = reinterpret_cast<uint8_t*>(&rec->cEnd) - 2 * sizeof(void*);
  EXPECT_EQ(Fmgs05Test(1, &rec->cFirst, a330End), ERR_INCOMPATIBLE);
  EXPECT_TRUE(Has(rig_->Events(), "This module is not compatible with ND."));
}

// a320/ND.so in the host with both capturing drivers: bound without
// MANETTES, a cycle hands each side its frame.
TEST(NdA320Shell, TheLibraryRunsWithTheCapturingDrivers) {
  ndrig::NdRig rig;
  rig.Hr().lPilotSide = 2;
  rig.Load(-1, true, PXT_ND);
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  SNd* rec = rig.NdRecord();
  ASSERT_NE(rec, nullptr);
  EXPECT_NE(rec->SetNdActiveLeg8, nullptr);
  EXPECT_NE(rec->ClrNdFlags, nullptr);
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.ModelAv().dGroundSpeed = 250.0;
  rig.ModelAv().dTas = 260.0;
  rec->NdMsgPosted(41);
  rig.Host().Cycle();
  EXPECT_EQ(rig.Driver(0)->State().Last.lDispState, 1);
  EXPECT_EQ(rig.Driver(1)->State().Last.lMsgCode, 4);
  EXPECT_STREQ(rig.Driver(1)->State().Last.txtTas.szText, "260");
  EXPECT_EQ(rig.Host().End(), 0);
}

// ---------------------------------------------------------------- messages

TEST_F(NdA320, MessageNumbersGiveTheirCodesInTheRecordWord) {
  SNd* s = rig_->NdRecord();
  const struct { int32_t msg, code; } rows[] = {{22, 1}, {27, 2}, {28, 3}, {41, 4}, {21, 5}};
  for (const auto& r : rows) {
    s->NdMsgPosted(r.msg);
    EXPECT_EQ(D().lMsgCode, r.code) << r.msg;
  }
  // numbers ND does not show, A330/A340 ones among them, change nothing
  for (int32_t msg : {0, 8, 24, 25, 32, 33, 45, 52, 63}) {
    s->NdMsgPosted(msg);
    EXPECT_EQ(D().lMsgCode, 5) << msg;
  }
  // one word for both sides
  EXPECT_EQ(N().st.side[0].lNdMsg, 0);
  EXPECT_EQ(N().st.side[1].lNdMsg, 0);
}

TEST_F(NdA320, RemovalClearsByCodeAndAStandingLostComesBack) {
  SNd* s = rig_->NdRecord();
  // the word holds code 2 for message 27: the removal of 27 clears it
  s->NdMsgPosted(27);
  s->NdMsgRemoved(27);
  EXPECT_EQ(D().lMsgCode, 0);
  // a removal of another number leaves the word alone
  s->NdMsgPosted(28);
  s->NdMsgRemoved(41);
  EXPECT_EQ(D().lMsgCode, 3);
  s->NdMsgRemoved(28);
  // 22 then 27: removing 27 brings GPS PRIMARY LOST back
  s->NdMsgPosted(22);
  s->NdMsgPosted(27);
  s->NdMsgRemoved(27);
  EXPECT_EQ(D().lMsgCode, 1);
  EXPECT_EQ(N().st.lGpsLostShown, 1);
  // 22 then 21: GPS PRIMARY ends the lost flag, so its removal leaves nothing
  s->NdMsgPosted(21);
  EXPECT_EQ(N().st.lGpsLostShown, 0);
  s->NdMsgRemoved(21);
  EXPECT_EQ(D().lMsgCode, 0);
  // removing 22 itself clears the flag and the word
  s->NdMsgPosted(22);
  s->NdMsgRemoved(22);
  EXPECT_EQ(D().lMsgCode, 0);
  EXPECT_EQ(N().st.lGpsLostShown, 0);
}

TEST_F(NdA320, SetNdActiveLeg8MakesTheCurrentBlockAnOffsetLeg) {
  SNd* s = rig_->NdRecord();
  const struct { double off; int32_t sign; } rows[] = {{-2.5, 1}, {2.0, 0}, {0.0, 0}, {-0.1, 1}};
  for (const auto& r : rows) {
    D().CurLeg = NdActiveLeg{};
    D().CurLeg.dArcFrom = -1.0;
    D().NextLeg.lKind = 3;
    rig_->Planner().PrimaryFPLN.dOffsetNm = r.off;
    s->SetNdActiveLeg8();
    EXPECT_EQ(D().CurLeg.lKind, 8) << r.off;
    EXPECT_EQ(D().CurLeg.dArcFrom, 0.0) << r.off;
    EXPECT_EQ(D().CurLeg.dArcTo, r.off);
    EXPECT_EQ(D().CurLeg.lRightTurn, r.sign) << r.off;
    EXPECT_EQ(D().NextLeg.lKind, 3);  // the next block is not touched
  }
}

// Both sides configured, ROSE ILS, 0.5 s cycles: the highlight shows for
// 10 s of cycles, not 5 s as when every side's build added the cycle time.
TEST_F(NdA320, IlsScaleHighlightLastsTenSecondsWithTwoSides) {
  rig_->Hr().lPilotSide = 2;
  rig_->Hr().dDt = 0.5;
  Mode(0);
  rig_->NdRecord()->ClrNdFlags();
  for (int32_t cycle = 1; cycle <= 19; ++cycle) {
    Build(0);
    ASSERT_EQ(D().lScaleColour[2], 244) << cycle;
    Build(1);
    ASSERT_EQ(D().lScaleColour[3], 244) << cycle;
  }
  Build(0);  // the 20th cycle: 10.0 s have run
  EXPECT_EQ(D().lScaleColour[2], 222);
  EXPECT_EQ(D().lScaleColour[3], 222);
  EXPECT_EQ(N().st.lIlsHighlight, 0);
  // ROSE VOR shows no highlight even while one runs
  rig_->NdRecord()->ClrNdFlags();
  Mode(1);
  Build(0);
  EXPECT_EQ(D().lScaleColour[2], 222);
  EXPECT_EQ(D().lScaleColour[3], 222);
  EXPECT_EQ(N().st.lIlsHighlight, 1);
}

// ---------------------------------------------------------------- controls and frame

TEST_F(NdA320, RangeEventShowsRangeChangeForOnePointFiveSeconds) {
  Mode(3, 40);
  Build();
  rig_->Fcu().RangeND[0] = 80;
  Event(15);
  EXPECT_EQ(Side(0).dRange, 80.0);
  EXPECT_EQ(Build().lDispState, 3);
  EXPECT_EQ(Build().lDispState, 3);   // 1.0 s left, then 0.5 s
  EXPECT_EQ(Build().lDispState, 1);   // run out: normal
  // event 23 is side 1's range, 18 both sides
  rig_->Fcu().RangeND[1] = 160;
  Event(23);
  EXPECT_EQ(Side(1).dRange, 160.0);
  EXPECT_EQ(Side(0).dRange, 80.0);
  rig_->Hr().lPilotSide = 2;
  rig_->Fcu().RangeND[0] = rig_->Fcu().RangeND[1] = 20;
  Event(18);
  EXPECT_EQ(Side(0).dRange, 20.0);
  EXPECT_EQ(Side(1).dRange, 20.0);
}

TEST_F(NdA320, ModeChangeShowsOnlyOnThePlanChanges) {
  const struct { int32_t from, to; bool shown; } rows[] = {
      {4, 3, true},   // PLAN -> ARC
      {4, 0, true},   // PLAN -> ROSE ILS
      {4, 1, true},   // PLAN -> ROSE VOR
      {4, 2, false},  // PLAN -> ROSE NAV
      {2, 3, false},  // ROSE NAV -> ARC
      {3, 2, false},  // ARC -> ROSE NAV
      {0, 1, false},  // ROSE ILS -> ROSE VOR
      {3, 4, true},   // ARC -> PLAN
      {2, 5, true},   // ROSE NAV -> mode 5, the PLAN kind too
      {4, 5, false},  // PLAN -> mode 5
  };
  for (const auto& r : rows) {
    Mode(r.from);
    Side(0).lDispState = 1;
    Side(0).dDispTimer = 0.0;
    rig_->Fcu().ModeND[0] = r.to;
    Event(16);
    EXPECT_EQ(Side(0).lDispState, r.shown ? 2 : 1) << r.from << " -> " << r.to;
  }
  Mode(5);
  EXPECT_EQ(Side(0).lKind, NDK_PLAN);
  // mode 5 is PLAN for the range indication and the tuned navaids too
  Side(0).lDispState = 1;
  rig_->Fcu().RangeND[0] = 80;
  Event(15);
  EXPECT_EQ(Side(0).lDispState, 3);
  Radio().NavAid[0] = RadNavTuned{"XVA", "XA", 1, 110.0};
  Radio().NavAid[0].lType = RADNAV_VOR;
  EXPECT_EQ(Build().NavItems[0].lSymbol, NDS_VOR);
}

TEST_F(NdA320, ApproachTextsHaveNoDistanceCondition) {
  FPLN& p = rig_->Planner().PrimaryFPLN;
  p.dDistDest = 250.0;
  const struct { int32_t type; const char* text; } rows[] = {
      {1, "ILS APP"}, {2, "ILS APP"}, {3, "VOR APP"}, {4, "RNV APP"}, {5, "NDB APP"}, {6, "GPS APP"},
      {7, ""}, {0, ""}};
  for (const auto& r : rows) {
    p.lTypeAppr[0] = r.type;
    EXPECT_STREQ(Build().txtAppr.szText, r.text) << r.type;
  }
}

TEST_F(NdA320, TasFromEightyKnotsAndTheBearingWithItsApostrophe) {
  SModelAv& av = rig_->ModelAv();
  av.dTas = 123.4;
  av.dGroundSpeed = 80.0;
  EXPECT_STREQ(Build().txtTas.szText, "---");
  av.dGroundSpeed = 80.1;
  EXPECT_STREQ(Build().txtTas.szText, "123");
  // TO waypoint: a pseudo waypoint (13) at index 1 is skipped
  FPLN& p = rig_->Planner().PrimaryFPLN;
  Add(p, 10, "XAOR", 2700.0, 0.0);
  Add(p, 13, "(T/C)", 2700.0, 5.0);
  Add(p, 2, "XWPTO", 2700.0, 10.0);
  rig_->Steerer().lPhase = 4;
  rig_->Steerer().dGuidCourse = 92.0;
  rig_->Steerer().dMagVar = 2.0;
  rig_->Steerer().dDistToGo = 12.0;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtToIdent.szText, "  XWPTO");
  EXPECT_STREQ(d.txtToBrg.szText, "090'");
  EXPECT_STREQ(d.txtToUnit.szText, "NM");
  EXPECT_STREQ(d.txtToDist.szText, " 12.0");
}

TEST_F(NdA320, NavColourAlsoWhileNavIsArmedInLateralModeNine) {
  SSteerer& g = rig_->Steerer();
  g.lLatManaged = 1;
  g.cLatMode = 9;
  EXPECT_EQ(Build().lNavColour[0], 219);
  g.cLatMode = 8;
  EXPECT_EQ(Build().lNavColour[0], 220);
  g.lLatManaged = 2;
  EXPECT_EQ(Build().lNavColour[1], 219);
  g.lNoApFd = 1;  // the other conditions still hold
  EXPECT_EQ(Build().lNavColour[0], 220);
}

TEST_F(NdA320, CodeTablesByA320Types) {
  const struct { int32_t type, sym; } sym[] = {{1, 2}, {10, 2}, {11, 2}, {2, 8}, {3, 8}, {9, 8}, {12, 3},
                                              {13, 0}, {14, 0}, {15, 3}, {16, 0}, {17, 0}, {20, 0}, {21, 3}};
  for (const auto& r : sym) EXPECT_EQ(nd::EltSymbolCode(r.type), r.sym) << r.type;
  const struct { int32_t cls, type; } cls[] = {{6, 4}, {7, 5}, {8, 6}, {10, 9}, {15, 8}, {1, 7}, {9, 7},
                                               {14, 7}, {16, 2}, {99, 2}, {0, 2}};
  for (const auto& r : cls) EXPECT_EQ(nd::NavClassToEltType(r.cls), r.type) << r.cls;
}

// ---------------------------------------------------------------- radio

TEST_F(NdA320, ADmeAsVor1ShowsItsFrequencyAndNoNeedle) {
  Mode(2);
  rig_->Fcu().lCanalRadio1[0] = 2;
  RadNavTuned& v = Radio().NavAid[0];
  v = RadNavTuned{"XDM", "XA", 1, 112.35};
  v.lType = RADNAV_DME;
  v.lIdentOk = 1;
  v.dDmeDist = 12.34;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(d.RadioText[0].szText, "VOR1");
  EXPECT_STREQ(d.RadioText[1].szText, "112.35");
  EXPECT_STREQ(d.RadioText[2].szText, "12.3");
  EXPECT_STREQ(d.RadioText[3].szText, "NM");
  EXPECT_EQ(d.lNeedleKind[0], 0);
  // a VOR/DME of the same block has its ident and its needle
  v.lType = RADNAV_VOR_DME;
  EXPECT_STREQ(Build().RadioText[1].szText, "XDM");
  EXPECT_EQ(D().lNeedleKind[0], 1);
  EXPECT_EQ(D().RadioText[4].cByte, 222);  // side 1's block starts at text 4
}

TEST_F(NdA320, AStrangeSelectorIsReportedAndWrittenBackAsOff) {
  rig_->Fcu().lCanalRadio1[0] = 3;
  Build();
  EXPECT_TRUE(Has(Debug(), "DisplayTuneVORs with pSFcu->lCanalRadio1 = 3")) << Debug();
  EXPECT_EQ(rig_->Fcu().lCanalRadio1[0], 0);
}

TEST_F(NdA320, IlsCourseTextsInWholeDegreesWithTheApostrophe) {
  Mode(0);
  SRadioNav& r = Radio();
  r.lIlsTuned = 1;
  r.lIlsCrsValid = 1;
  r.dIlsFreq = 109.5;
  const struct { int32_t valid; double crs; const char* text; } rows[] = {
      {1, 90.4, "090'"},
      {1, 5.9, "005'"},
      {0, 90.4, "--- "},
      {1, std::numeric_limits<double>::quiet_NaN(), "--- "},
      {1, std::numeric_limits<double>::infinity(), "--- "},
      {1, 3.0e9, "--- "},
  };
  for (const auto& row : rows) {
    r.lIlsCrsValid = row.valid;
    r.dIlsCrs = row.crs;
    EXPECT_STREQ(Build().txtDevCrs.szText, row.text) << row.crs;
  }
}

// ---------------------------------------------------------------- state file

// An independent writer of the A320 state file, item by item.
struct Bytes {
  std::string b;
  void I32(int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }
  void F64(double v) { b.append(reinterpret_cast<const char*>(&v), 8); }
  void Zero(size_t n) { b.append(n, '\0'); }
  void MapItem(const char* ident, int32_t symbol, double lat, double lng) {
    char id[8] = {};
    std::strncpy(id, ident, sizeof id - 1);
    b.append(id, 8);
    I32(symbol);
    I32(0);
    F64(lat);
    F64(lng);
  }
};

// The file of no version: side 0's unread words, map items, count and
// centre, the tuned count, the label range (a double) and kind (a word).
std::string File201() {
  Bytes f;
  f.I32(7);
  f.I32(8);
  f.MapItem("XAOR", NDS_AIRPORT, 2700.0, 10.0);
  f.Zero(94 * 32);
  f.I32(1);
  f.F64(2700.5);
  f.F64(11.5);
  f.I32(2);
  f.F64(80.0);
  f.I32(3);
  return f.b;
}

class NdA320State : public NdA320 {
 protected:
  std::string File() { return dir_ / "LESSON13.BIN"; }
  int32_t Save() { return rig_->Host().Save(dir_.Path(), "LESSON"); }
  int32_t Restore() { return rig_->Host().Restore(dir_.Path(), "LESSON"); }
  void Fresh() {
    rig_.reset();
    Up(false);
  }
  void FillState() {
    nd::NdState& st = N().st;
    st.side[1].lUnread[0] = 4;
    st.side[1].Map[94] = nd::NdMapItem{"XWPLAST", NDS_NDB, 0, -100.25, 200.5};
    st.side[1].lMapCount = 95;
    st.side[0].lDispState = 3;
    st.side[0].dDispTimer = 0.5;
    st.side[1].dRange = 320.0;
    st.side[1].lKind = NDK_PLAN;
    st.side[0].lSubKind = NDR_VOR;
    st.leg[1].lIcptLatch = 1;
    st.leg[0].dCourseOut = 181.5;
    st.leg[1].dLatchedRadius = 1.25;
    st.lIlsHighlight = 1;
    st.dIlsHighlightTimer = 4.5;
    st.lGpsLostShown = 1;
    D().lMsgCode = 4;
    D().CurLeg.lKind = 8;
    D().CurLeg.dArcTo = -2.5;
    D().NextLeg.ArcStart = {1.5f, -2.5f};
  }
  pxtest::TempDir dir_;
};

TEST_F(NdA320State, SavesTheVersion3205FileAndRestoresItEqual) {
  FillState();
  ASSERT_EQ(Save(), 0) << rig_->Events();
  const std::string f = pxtest::ReadFile(File());
  ASSERT_EQ(f.size(), 6468u);
  EXPECT_EQ(f.substr(0, 8), std::string("\xa4\x70\x3d\x0a\xd7\xa3\x09\x40", 8));
  // side 1's unread words follow side 0's, then the display states
  int32_t w;
  std::memcpy(&w, f.data() + 16, 4);
  EXPECT_EQ(w, 4);
  std::memcpy(&w, f.data() + 24, 4);
  EXPECT_EQ(w, 3);
  // the message word, the blocks (kind 8 first), then lGpsLostShown last
  std::memcpy(&w, f.data() + 6468 - 4 - 160 - 4, 4);
  EXPECT_EQ(w, 4);
  std::memcpy(&w, f.data() + 6468 - 4 - 160, 4);
  EXPECT_EQ(w, 8);
  std::memcpy(&w, f.data() + 6468 - 4, 4);
  EXPECT_EQ(w, 1);
  Fresh();
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  const nd::NdState& st = N().st;
  EXPECT_EQ(st.side[1].lUnread[0], 4);
  EXPECT_STREQ(st.side[1].Map[94].szIdent, "XWPLAST");
  EXPECT_EQ(st.side[1].lMapCount, 95);
  EXPECT_EQ(st.side[0].lDispState, 3);
  EXPECT_EQ(st.side[0].dDispTimer, 0.5);
  EXPECT_EQ(st.side[1].dRange, 320.0);
  EXPECT_EQ(st.side[1].lKind, NDK_PLAN);
  EXPECT_EQ(st.side[0].lSubKind, NDR_VOR);
  EXPECT_EQ(st.leg[1].lIcptLatch, 1);
  EXPECT_EQ(st.leg[0].dCourseOut, 181.5);
  EXPECT_EQ(st.leg[1].dLatchedRadius, 1.25);
  EXPECT_EQ(st.lIlsHighlight, 1);
  EXPECT_EQ(st.dIlsHighlightTimer, 4.5);
  EXPECT_EQ(st.lGpsLostShown, 1);
  EXPECT_EQ(D().lMsgCode, 4);
  EXPECT_EQ(D().CurLeg.lKind, 8);
  EXPECT_EQ(D().CurLeg.dArcTo, -2.5);
  EXPECT_EQ(D().NextLeg.ArcStart.y, -2.5f);
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(pxtest::ReadFile(File()), f);
}

TEST_F(NdA320State, AFileOf3084BytesReadsAsVersion201) {
  const std::string f = File201();
  ASSERT_EQ(f.size(), 3084u);
  ASSERT_TRUE(pxtest::WriteFile(File(), f));
  D().lDispState = 1;
  D().lMsgCode = 3;
  D().CurLeg.lKind = 6;
  N().st.lIlsHighlight = 1;
  N().st.dIlsHighlightTimer = 2.0;
  N().st.lGpsLostShown = 1;
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  const nd::NdState& st = N().st;
  EXPECT_EQ(st.side[0].lUnread[0], 7);
  EXPECT_EQ(st.side[1].lUnread[0], 7);
  EXPECT_EQ(st.side[1].lUnread[1], 8);
  EXPECT_STREQ(st.side[0].Map[0].szIdent, "XAOR");
  EXPECT_EQ(st.side[0].lMapCount, 1);
  EXPECT_EQ(st.side[0].dCentreLong, 11.5);
  EXPECT_EQ(st.lTunedCount, 2);
  EXPECT_EQ(st.dLabelRange, 80.0);
  EXPECT_EQ(st.lLabelKind, 3);
  EXPECT_EQ(st.side[0].lDispState, 1);
  EXPECT_EQ(st.side[1].lDispState, 1);
  EXPECT_EQ(st.side[1].dDispTimer, 0.0);
  EXPECT_EQ(st.lIlsHighlight, 0);
  EXPECT_EQ(st.dIlsHighlightTimer, 0.0);
  EXPECT_EQ(st.lGpsLostShown, 0);
  // the message word and the blocks are not in the file: kept
  EXPECT_EQ(D().lMsgCode, 3);
  EXPECT_EQ(D().CurLeg.lKind, 6);
  EXPECT_FALSE(Has(rig_->Events(), "refused"));
}

// The A320 restore applies no FCU event, and the PLAN symbol fades in again.
TEST_F(NdA320State, RestoreOnlyRestores) {
  N().st.side[0].dRange = 40.0;
  ASSERT_EQ(Save(), 0);
  Fresh();
  rig_->Fcu().RangeND[0] = 160;
  rig_->Fcu().lLastEvent = 15;  // side 0's range, still standing in the FCU
  Side(0).dPlanFade = 0.5;
  Side(1).dPlanFade = 1.0;
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  EXPECT_EQ(Side(0).dRange, 40.0);
  EXPECT_EQ(Side(0).lDispState, 0);
  EXPECT_EQ(Side(0).dPlanFade, 0.0);
  EXPECT_EQ(Side(1).dPlanFade, 0.0);
}

// Each bad value at its offset in a good file: refused with one line, ND
// as it was.
TEST_F(NdA320State, BadFilesAreRefusedWithNdUnchanged) {
  FillState();
  ASSERT_EQ(Save(), 0);
  const std::string good = pxtest::ReadFile(File());
  const size_t counts = 8 + 8 + 8 + 8 + 16 + 6080;
  const size_t ranges = counts + 8 + 16 + 16 + 4;
  const size_t kinds = ranges + 16;
  const size_t msg = 6468 - 4 - 160 - 4;
  struct Row {
    const char* what;
    size_t off;
    bool dbl;
    double v;
  } rows[] = {
      {"count 96", counts, false, 96},
      {"count -1", counts + 4, false, -1},
      {"range 0", ranges, true, 0.0},
      {"kind 4", kinds, false, 4},
      {"kind 1", kinds + 4, false, 1},
      {"sub-kind 3", kinds + 8, false, 3},
      {"state 4", 24, false, 4},
      {"message 6", msg, false, 6},
      {"block kind 4", msg + 4, false, 4},
      {"block kind 9", msg + 4 + 80, false, 9},
      {"highlight flag 2", msg - 8 - 4, false, 2},
      {"highlight timer NaN", msg - 8, true, std::numeric_limits<double>::quiet_NaN()},
      {"lost flag 2", 6464, false, 2},
      {"lFirstLegIcpt 2", kinds + 16, false, 2},
      {"lIcptLatch -1", kinds + 20, false, -1},
      {"lXtkLatch 2", kinds + 28, false, 2},
  };
  for (const Row& r : rows) {
    std::string bad = good;
    if (r.dbl) {
      std::memcpy(bad.data() + r.off, &r.v, 8);
    } else {
      const int32_t w = static_cast<int32_t>(r.v);
      std::memcpy(bad.data() + r.off, &w, 4);
    }
    ASSERT_TRUE(pxtest::WriteFile(File(), bad));
    Fresh();
    D().lMsgCode = 2;
    N().st.side[0].dRange = 20.0;
    const size_t lines = rig_->Events().size();
    EXPECT_EQ(Restore(), ERR_STATE_FILE) << r.what;
    const std::string ev = rig_->Events().substr(lines);
    EXPECT_TRUE(Has(ev, "ND state file refused")) << r.what << ": " << ev;
    EXPECT_EQ(D().lMsgCode, 2) << r.what;
    EXPECT_EQ(N().st.side[0].dRange, 20.0) << r.what;
    EXPECT_EQ(N().st.side[1].lMapCount, 0) << r.what;
  }
  // a cut file: refused by the short read, nothing taken
  ASSERT_TRUE(pxtest::WriteFile(File(), good.substr(0, 5000)));
  Fresh();
  N().st.side[0].dRange = 20.0;
  Restore();
  EXPECT_EQ(N().st.side[0].dRange, 20.0);
  EXPECT_EQ(N().st.side[1].lMapCount, 0);
}

// ---------------------------------------------------------------- plan drawing

namespace pt = planner_traits;

// Plans on the equator, the aircraft at 0/0 heading east: one minute of arc
// is one NM, ROSE NAV at 40 NM draws 302 / 40 = 7.55 px a NM.
class NdA320Plan : public NdA320 {
 protected:
  void SetUp() override {
    NdA320::SetUp();
    SModelAv& av = rig_->ModelAv();
    av.dLatitude = 0.0;
    av.dLongitude = 0.0;
    av.dHeading = 90.0;
    av.dTrack = 90.0;
    av.dTurnRadius = 3.0;
    for (FPLN* t : {&Tmpy(), &Sec()})
      while (t->lNbL > 0) ASSERT_EQ(DelEleFpln(&t->lNbL, t->L, t->lNbL - 1), 0);
  }
  void TearDown() override {
    for (FPLN* t : {&Prim(), &Tmpy(), &Sec()}) {
      while (t->lNbL > 0) DelEleFpln(&t->lNbL, t->L, t->lNbL - 1);
      t->lOffsetActive = 0;
    }
  }
  FPLN& Prim() { return rig_->Planner().PrimaryFPLN; }
  FPLN& Tmpy() { return rig_->Planner().TmpyFPLN; }
  FPLN& Sec() { return rig_->Planner().SecondaryFPLN; }
  EleFpln* W(FPLN& p, int32_t type, const char* id, double lat, double lng, double crs = 90.0) {
    EleFpln* e = Add(p, type, id, lat, lng);
    if (e) {
      e->dLegCrs = crs;
      e->lLegKind = pt::kLegTF;
    }
    return e;
  }
  // W0 to W3 every 10 NM east from 0/0, the (S/C) marker at 35 E, W4 at
  // 40 E, W5 at 50 E, END: the marker lies beyond the legs the blocks draw.
  void StepPlan(FPLN& p) {
    for (int32_t i = 0; i < 4; ++i) W(p, pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
    W(p, 16, "(S/C)", 0.0, 35.0);
    W(p, pt::kWaypoint, "W4", 0.0, 40.0);
    W(p, pt::kWaypoint, "W5", 0.0, 50.0);
    W(p, pt::kEndFpln, "END", 0.0, 50.0);
  }
  static double Px(NdPoint a, NdPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
  static constexpr double kPxPerNm = 302.0 / 40.0;
  // Items from `from` whose ident text is `ident` (counted items only).
  int32_t Items(const char* ident, int32_t from = 0) {
    int32_t k = 0;
    for (int32_t i = from; i < N().lSymbolsUsed; ++i) k += std::strcmp(D().NdSymbols[i].Text[0].szText, ident) == 0;
    return k;
  }
  const NdSymbol* Find(const char* ident) {
    for (const NdSymbol& s : D().NdSymbols)
      if (s.lSymbol != 0 && std::strcmp(s.Text[0].szText, ident) == 0) return &s;
    return nullptr;
  }
};

TEST_F(NdA320Plan, StepMarkersByPlan) {
  Mode(2, 80);
  StepPlan(Prim());
  // primary: the marker is neither a point nor an item, and the line goes
  // on from W3 to W4 in W3's style
  SNdDisplay& d = Build();
  EXPECT_EQ(d.nRoutePt, 6);
  EXPECT_EQ(Items("(S/C)"), 0);
  EXPECT_NE(d.lRouteStyle[3], -1);
  EXPECT_EQ(d.lRouteStyle[3], d.lRouteStyle[2]);
  EXPECT_NEAR(Px(d.RoutePt[4], d.RoutePt[3]), 10.0 * kPxPerNm / 2.0, 0.05);  // W3 to W4
  EXPECT_EQ(d.lRouteStyle[5], -1);
  // temporary plan: a point and an item of its own, no pen-up around it
  StepPlan(Tmpy());
  rig_->Mcdu(0).lCurFpln = 2;
  Build();
  // primary 0..5, then the temporary W0 at 7 behind a pen-up: W3 10, (S/C) 11, W4 12
  EXPECT_EQ(d.nRoutePt, 14);
  EXPECT_EQ(Items("(S/C)"), 1);
  EXPECT_EQ(d.lRouteStyle[10], 4);
  EXPECT_EQ(d.lRouteStyle[11], 4);
  EXPECT_NEAR(Px(d.RoutePt[11], d.RoutePt[10]), 5.0 * kPxPerNm / 2.0, 0.05);
  // secondary plan: the marker breaks the line and is not drawn
  while (Tmpy().lNbL > 0) DelEleFpln(&Tmpy().lNbL, Tmpy().L, Tmpy().lNbL - 1);
  StepPlan(Sec());
  rig_->Mcdu(0).lCurFpln = 1;
  Build();
  // secondary W0 7, W2 9, W3 10 (pen-up), W4 11, W5 12
  EXPECT_EQ(d.nRoutePt, 13);
  EXPECT_EQ(d.lRouteStyle[9], 1);
  EXPECT_EQ(d.lRouteStyle[10], -1);
  EXPECT_EQ(d.lRouteStyle[11], 1);
  EXPECT_NEAR(Px(d.RoutePt[11], d.RoutePt[10]), 10.0 * kPxPerNm / 2.0, 0.05);
  EXPECT_EQ(Items("(S/C)"), 0);
}

// Full plans, both offset, far off the scale: the counters run past the
// arrays of 200 and nothing is written there.
TEST_F(NdA320Plan, FullPlansWriteNothingPastTheArrays) {
  Mode(2);
  Build();
  for (FPLN* p : {&Prim(), &Tmpy()}) {
    for (int32_t i = 0; i < pt::kMaxElements; ++i)
      ASSERT_NE(W(*p, pt::kWaypoint, "FAR", -3000.0, i * 1.0), nullptr);
    p->lOffsetActive = 1;
    p->dOffsetNm = 1.0;
  }
  rig_->Mcdu(0).lCurFpln = 2;
  SNdDisplay& d = D();
  // the members behind the arrays
  d.NavItems[0].lSymbol = 0x5A5A5A5A;
  d.nRoutePt = 0x5A5A5A5A;
  d.fVorCrsPtr = 1234.5f;
  d.txtXtk.szText[0] = 'G';
  nd::NdWaypoint(N(), Tmpy());
  EXPECT_EQ(d.NavItems[0].lSymbol, 0x5A5A5A5A);
  EXPECT_EQ(d.fVorCrsPtr, 1234.5f);
  EXPECT_EQ(d.txtXtk.szText[0], 'G');
  EXPECT_EQ(d.nRoutePt, 199);
  EXPECT_EQ(d.lRouteStyle[199], -1);
  // primary: path 101 points, a pen-up, 98 points; temporary: a pen-up,
  // 100 path points, a pen-up, 98 points
  EXPECT_TRUE(Has(Debug(), "NdWaypoint with ( iNbBal = 0 ) || ( nPRoute = 400 )")) << Debug();
}

TEST_F(NdA320Plan, PlanAircraftFadesInOverTwentyFrames) {
  W(Prim(), pt::kWaypoint, "W0", 0.0, 5.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);  // the PLAN centre, 10 NM east of the aircraft
  W(Prim(), pt::kWaypoint, "W2", 0.0, 15.0);
  Mode(4);
  SNdDisplay& d = Build();
  EXPECT_EQ(d.fAcX, 0.0f);
  EXPECT_EQ(d.fAcY, -150.0f);
  EXPECT_EQ(d.fHdgBug, 0.0f);
  for (int32_t frame = 2; frame <= 10; ++frame) Build();
  Build();  // the 11th frame: f 0.5
  EXPECT_NEAR(d.fAcX, -0.5 * 10.0 * kPxPerNm, 1e-3);
  EXPECT_NEAR(d.fAcY, 0.5 * 150.0 - 150.0, 1e-3);
  EXPECT_NEAR(d.fHdgBug, 45.0, 1e-4);
  for (int32_t frame = 12; frame <= 20; ++frame) Build();
  Build();  // the 21st frame: the projection less 150 in y
  EXPECT_NEAR(d.fAcX, -10.0 * kPxPerNm, 1e-3);
  EXPECT_NEAR(d.fAcY, 0.0, 1e-3);
  EXPECT_EQ(d.fHdgBug, 90.0f);
  Build();
  EXPECT_NEAR(d.fAcX, -10.0 * kPxPerNm, 1e-3);  // f stays at 1
  // a heading beyond 180 comes from 360
  rig_->ModelAv().dHeading = 270.0;
  Build();
  EXPECT_EQ(d.fHdgBug, 270.0f);
  // ARC and back: from the origin again
  Mode(3);
  Build();
  Mode(4);
  Build();
  EXPECT_EQ(d.fAcX, 0.0f);
  EXPECT_EQ(d.fAcY, -150.0f);
  EXPECT_EQ(d.fHdgBug, 360.0f);
  // an aircraft beyond 151 px of the origin goes off the display
  rig_->ModelAv().dLongitude = -20.0;  // 30 NM from the centre: 226.5 px
  for (int32_t frame = 0; frame < 21; ++frame) Build();
  EXPECT_EQ(d.fAcY, 800.0f);
}

TEST_F(NdA320Plan, ConstraintLinesByTheRoutePartsTransitionAltitude) {
  Mode(2);
  rig_->Fcu().lAffND[0] = 5;
  Prim().lTransAlt = 18000;       // PERF TAKE OFF
  Prim().lApprTransAlt = 10000;   // PERF APPR
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  const struct { const char* id; int32_t rte; const char* text; } rows[] = {
      {"DEP", 1, "+12010"}, {"ARR", 5, "+FL120"}, {"ODD", 25, "+12010"}, {"ALT", 13, "+FL120"}};
  double lng = 5.0;
  for (const auto& r : rows) {
    EleFpln* e = W(Prim(), pt::kWaypoint, r.id, 0.0, lng);
    lng += 5.0;
    e->lTypeRte = r.rte;
    e->lTypeCAlt = 1;
    e->lAltCstr1 = 12005;
    e->dTimeCstr = 600.0;  // no time line in this edition
    e->lTimeCstrKind = 1;
  }
  W(Prim(), pt::kWaypoint, "LAST", 0.0, 30.0);
  rig_->Mcdu(0).lFirstLine = 2;  // the alternate element shows on the page
  Build();
  for (const auto& r : rows) {
    const NdSymbol* s = Find(r.id);
    ASSERT_NE(s, nullptr) << r.id;
    EXPECT_STREQ(s->Text[1].szText, r.text) << r.id;
    EXPECT_STREQ(s->Text[2].szText, "") << r.id;
  }
  EXPECT_TRUE(Has(Debug(), "ReadWptFields with pFP->L[3].pW->lTypeRte=25")) << Debug();
}

TEST_F(NdA320Plan, PseudoWaypointItems) {
  Mode(2);
  rig_->Hr().lFmgsLoad = 2;
  rig_->Steerer().lLatManaged = 0;
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kPseudo, "(T/C)", 0.0, 4.0);
  W(Prim(), pt::kPseudo, "(LIM)", 0.0, 6.0);
  W(Prim(), pt::kPseudo, "(T/D)", 0.0, 8.0);
  W(Prim(), pt::kPseudo, "(DECEL)", 0.0, 10.0);
  W(Prim(), pt::kPseudo, "(X)", 0.0, 12.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 14.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 16.0);
  Build();
  int32_t decel = 0, td = 0, other = 0, counted = 0;
  for (int32_t i = 0; i < N().lSymbolsUsed; ++i) {
    const NdSymbol& s = D().NdSymbols[i];
    if (s.lSymbol == 0) continue;
    ++counted;
    if (s.lSymbol == 14) {
      ++decel;
      EXPECT_EQ(s.Text[0].cByte, 219);
    }
    td += s.lSymbol == 9;
    other += s.lSymbol == 16;
  }
  EXPECT_EQ(decel, 1);
  EXPECT_EQ(td, 0);     // NAV not managed, whatever the load level
  EXPECT_EQ(other, 1);  // "(X)": counted, a marker
  EXPECT_EQ(counted, 4);  // W0, (DECEL), (X) and W1
  rig_->Steerer().lLatManaged = 2;
  Build();
  td = 0;
  for (const NdSymbol& s : D().NdSymbols) td += s.lSymbol == 9;
  EXPECT_EQ(td, 1);
}

// W0 to W4 and the destination, then the alternate route (its origin, A1,
// the alternate airport) and END; the temporary plan the same.
TEST_F(NdA320Plan, AlternateRouteOnlyWhileTheMcduShowsIt) {
  Mode(2, 160);
  for (FPLN* p : {&Prim(), &Tmpy()}) {
    for (int32_t i = 0; i < 5; ++i) W(*p, pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
    W(*p, pt::kDest, "XDST", 0.0, 50.0);
    W(*p, pt::kOrigin, "XDST", 0.0, 50.0)->lTypeRte = 9;
    W(*p, pt::kWaypoint, "A1", 0.0, 60.0)->lTypeRte = 10;
    W(*p, pt::kDest, "XALT", 0.0, 70.0)->lTypeRte = 12;
    W(*p, pt::kEndFpln, "END", 0.0, 70.0);
  }
  rig_->Mcdu(0).lCurFpln = 2;
  rig_->Mcdu(0).lFirstLine = 0;  // the page's five lines are of the main route
  Build();
  EXPECT_EQ(Find("A1"), nullptr);
  EXPECT_NE(Find("W4"), nullptr);
  rig_->Mcdu(0).lFirstLine = 5;  // now the alternate route shows
  Build();
  EXPECT_NE(Find("A1"), nullptr);
}

TEST_F(NdA320Plan, MapOptionsHighlightThePlansNavaids) {
  Mode(2);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kVor, "XVA", 0.0, 10.0);
  W(Prim(), pt::kVorTac, "XVT", 0.0, 15.0);
  W(Prim(), pt::kNdb, "XNB", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W4", 0.0, 30.0);
  W(Prim(), pt::kWaypoint, "W5", 0.0, 40.0);
  const struct { int32_t aff; const char* id; int32_t sym; uint8_t colour; } rows[] = {
      {0, "XVA", 8, 222}, {0, "XNB", 8, 217},  // XVA is the TO waypoint: 222
      {3, "XVA", 4, 219}, {3, "XVT", 3, 219}, {3, "XNB", 8, 217},
      {2, "XNB", 6, 219}, {2, "XVA", 8, 222}};
  for (const auto& r : rows) {
    rig_->Fcu().lAffND[0] = r.aff;
    Build();
    const NdSymbol* sy = Find(r.id);
    ASSERT_NE(sy, nullptr) << r.aff << " " << r.id;
    EXPECT_EQ(sy->lSymbol, r.sym) << r.aff << " " << r.id;
    EXPECT_EQ(sy->Text[0].cByte, r.colour) << r.aff << " " << r.id;
  }
}

// The offset leg: +2 NM entered, the aircraft 2 NM north of an eastbound
// leg (dXtk -2.0, left): joined, the crossing abeam on the leg.
TEST_F(NdA320Plan, OffsetLegJoinedAndItsFirstFrameOnly) {
  Mode(2);
  rig_->ModelAv().dLatitude = 2.0;
  rig_->Steerer().dXtk = -2.0;
  W(Prim(), pt::kWaypoint, "W0", 0.0, -10.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W3", 0.0, 30.0);
  Prim().dOffsetNm = 2.0;
  rig_->NdRecord()->SetNdActiveLeg8();
  SNdDisplay& d = Build();
  const NdActiveLeg& L = d.CurLeg;
  EXPECT_EQ(L.lKind, 8);
  EXPECT_EQ(L.dArcFrom, -1.0);
  EXPECT_EQ(L.dArcTo, 0.0);
  EXPECT_EQ(L.dRadiusPx, 0.0);
  const NdPoint centre{L.fCx, L.fCy};
  EXPECT_EQ(Px(centre, L.StraightIn), 0.0);
  EXPECT_EQ(Px(centre, L.ArcStart), 0.0);
  EXPECT_EQ(Px(centre, L.ArcEnd), 0.0);
  // the crossing is 2 NM south of the aircraft: to its right, heading east
  const NdPoint ac{d.fWinX + 798.0f, d.fWinY + 391.0f + 150.0f};
  EXPECT_NEAR(centre.x - ac.x, 2.0 * kPxPerNm, 0.01);
  EXPECT_NEAR(centre.y - ac.y, 0.0, 0.01);
  // the marker stays once set, the aircraft drifting off again
  rig_->Steerer().dXtk = -5.0;
  Build();
  EXPECT_EQ(L.dArcFrom, -1.0);
}

// With the primary plan offset, the current block's fly-by is not built
// but cleared (the offset path draws the leg).
TEST_F(NdA320Plan, OffsetPlanClearsAFlyByCurrentBlock) {
  Mode(2);
  for (int32_t i = 0; i < 6; ++i) W(Prim(), pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i - 5.0);
  Prim().lOffsetActive = 1;
  Prim().dOffsetNm = 2.0;
  rig_->Steerer().dXtk = 0.0;
  Build();  // the path marks W1 and on as lying on the offset
  ASSERT_EQ(DelEleFpln(&Prim().lNbL, Prim().L, 0), 0);  // W1 sequenced: element 0 on the offset
  D().CurLeg.lKind = 1;
  Build();
  EXPECT_EQ(D().CurLeg.lKind, 0);
  EXPECT_EQ(D().NextLeg.lKind, 0);
}

// Before the offset is joined the leg runs from the aircraft at 45 degrees
// to the route ahead: an offset to the left (sign word 1) from left of an
// eastbound route turns right of the course, one to the right from right of
// it turns left. Hand-worked: from 1 NM off the route, the 45-degree line
// meets it 1 NM ahead.
TEST_F(NdA320Plan, OffsetLegNotJoinedInterceptsTheRouteAt45DegreesOnItsSide) {
  struct Case {
    double off, lat, xtk, side;  // side: +1 the crossing to the aircraft's right
  } cases[] = {{-2.0, 1.0, 1.0, 1.0}, {2.0, -1.0, -1.0, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    while (Prim().lNbL > 0) DelEleFpln(&Prim().lNbL, Prim().L, Prim().lNbL - 1);
    Mode(2);
    rig_->ModelAv().dLatitude = c.lat;
    rig_->Steerer().dXtk = c.xtk;
    W(Prim(), pt::kWaypoint, "W0", 0.0, -10.0);
    W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);
    W(Prim(), pt::kWaypoint, "W2", 0.0, 20.0);
    W(Prim(), pt::kWaypoint, "W3", 0.0, 30.0);
    Prim().dOffsetNm = c.off;
    rig_->NdRecord()->SetNdActiveLeg8();
    SNdDisplay& d = Build();
    const NdActiveLeg& L = d.CurLeg;
    ASSERT_EQ(L.lKind, 8);
    EXPECT_EQ(L.dArcFrom, 0.0);
    const NdPoint ac{d.fWinX + 798.0f, d.fWinY + 391.0f + 150.0f};
    EXPECT_NEAR(L.ArcEnd.x - ac.x, c.side * kPxPerNm, 0.05);
    EXPECT_NEAR(L.ArcEnd.y - ac.y, kPxPerNm, 0.05);
  }
}

int32_t Answer1024(double, double, double, double, double, double, double*, double*) { return 1024; }

TEST_F(NdA320Plan, OffsetLegWithoutACrossingEndsOnTheToElement) {
  Mode(2);
  rig_->Steerer().dXtk = 0.0;
  W(Prim(), pt::kWaypoint, "W0", 0.0, -10.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W3", 0.0, 30.0);
  Prim().dOffsetNm = -2.0;
  rig_->NdRecord()->SetNdActiveLeg8();
  SCompute& c = *N().links.pCompute;
  const auto real = c.CalcBrgBrgXing;
  c.CalcBrgBrgXing = Answer1024;
  SNdDisplay& d = Build();
  c.CalcBrgBrgXing = real;
  const NdActiveLeg& L = d.CurLeg;
  EXPECT_EQ(L.lKind, 8);
  EXPECT_EQ(L.dArcFrom, 0.0);  // not joined: 2 NM to go
  EXPECT_EQ(L.dArcTo, 0.0);
  // W1 is 10 NM ahead of the aircraft
  const NdPoint ac{d.fWinX + 798.0f, d.fWinY + 391.0f + 150.0f};
  EXPECT_NEAR(L.ArcEnd.y - ac.y, 10.0 * kPxPerNm, 0.01);
  EXPECT_NEAR(L.ArcEnd.x - ac.x, 0.0, 0.01);
  EXPECT_EQ(L.fCx, ac.x);  // the centre stays on the aircraft
  // an element outside the plan: no leg, as the searches answer
  nd::draw::DrawNdLegLine(N(), 0, 50);
  EXPECT_EQ(L.lKind, 0);
}

}  // namespace

// Angles into 0..360 as the library's remainder gives them, with the turn
// on either side that the plan drawing asks most taken without it: the
// values are worked by hand, the edges where a sum rounds to 360 included.
TEST(NdAngles, To360OfAnglesATurnOutAndFarther) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {
      {0.0, 0.0},           {359.5, 359.5},       {360.0, 0.0},
      {370.25, 10.25},      {540.0, 180.0},       {719.9999999999999, 359.9999999999999},
      {720.0, 0.0},         {1090.0, 10.0},       {-10.0, 350.0},
      {-359.5, 0.5},        {-1e-20, 0.0},        {-360.0, 0.0},
      {-370.0, 350.0},      {-720.5, 359.5},      {std::numeric_limits<double>::quiet_NaN(), 0.0},
      {std::numeric_limits<double>::infinity(), 0.0},
  };
  for (const Case& c : cases) {
    const double r = nd::draw::To360(c.in);
    EXPECT_EQ(r, c.out) << c.in;
    EXPECT_TRUE(r >= 0.0 && r < 360.0) << c.in;
  }
}
