// The A320 ND on its rig (ND of a320/, the A320 capturing drivers, the real
// COMPUTE, fakes of the other A320 records): start presets and binding, the
// message word and the two A320 services, the ILS scale highlight, the FCU
// controls, the frame texts, the code tables, the receiver blocks, and state
// file 13 in its 3.205 layout and its older ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "fmgs/codes.h"
#include "nd/module.h"
#include "ndrig/rig.h"
#include "planner/plan_build.h"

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

}  // namespace
