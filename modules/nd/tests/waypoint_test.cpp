// The flight-plan layer: route points and styles, symbols and annotations,
// the active-leg turns, the lateral offset, the back-up plan and the bounds
// of the record's arrays. Plans lie on the equator or a meridian, so one
// minute of arc is one NM and distances in pixels are NM times the scale.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace {

constexpr int32_t kRoseIls = 0, kRoseNav = 2, kArc = 3, kPlan = 4;

class NdPlanTest : public ndtest::NdRigTest {
 protected:
  void SetUp() override {
    NdRigTest::SetUp();
    SModelAv& av = rig_.ModelAv();
    av.dLatitude = 0.0;
    av.dLongitude = 0.0;
    av.dHeading = 90.0;
    av.dTrack = 90.0;
    av.dTurnRadius = 3.0;
    for (FPLN* t : {&rig_.Planner().TmpyFPLN, &rig_.Planner().SecondaryFPLN})
      while (t->lNbL > 0) ASSERT_EQ(DelEleFpln(&t->lNbL, t->L, t->lNbL - 1), 0);
  }
  void TearDown() override {
    FPLN& t = rig_.Planner().TmpyFPLN;
    while (t.lNbL > 0) DelEleFpln(&t.lNbL, t.L, t.lNbL - 1);
    for (BackUpFpln& b : rig_.Planner().BackUpFPLN) {
      b.lNbL = 0;
      for (EleFpln*& e : b.L) e = nullptr;
    }
    rig_.Planner().Services.IsLegInActive = nullptr;
    rig_.Planner().PrimaryFPLN.lOffsetActive = 0;
  }
  FPLN& Prim() { return rig_.Planner().PrimaryFPLN; }
  FPLN& Tmpy() { return rig_.Planner().TmpyFPLN; }
  // An element with its leg course and a TF leg.
  EleFpln* W(FPLN& p, int32_t type, const char* id, double lat, double lng, double crs = 90.0) {
    EleFpln* e = Add(p, type, id, lat, lng);
    if (e) {
      e->dLegCrs = crs;
      e->lLegKind = pt::kLegTF;
    }
    return e;
  }
  // Waypoints every 10 NM east along the equator from 0/0.
  void East(FPLN& p, int32_t count, int32_t firstType = pt::kWaypoint) {
    for (int32_t i = 0; i < count; ++i) {
      const std::string id = "W" + std::to_string(i);
      ASSERT_NE(W(p, i == 0 ? firstType : pt::kWaypoint, id.c_str(), 0.0, 10.0 * i), nullptr);
    }
  }
  int32_t Kept(const SNdDisplay& d) {
    int32_t k = 0;
    for (const NdSymbol& s : d.NdSymbols) k += s.lSymbol != 0;
    return k;
  }
  const NdSymbol* Find(const SNdDisplay& d, const char* ident) {
    for (const NdSymbol& s : d.NdSymbols)
      if (s.lSymbol != 0 && std::strcmp(s.Text[0].szText, ident) == 0) return &s;
    return nullptr;
  }
  static double Px(NdPoint a, NdPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
  double Scale() { return 302.0 / Side().dRange; }
};

TEST_F(NdPlanTest, RoseIlsAndVorHandOverNoPlan) {
  East(Prim(), 5);
  for (int32_t mode : {kRoseIls, 1}) {
    Mode(mode, 40);
    const SNdDisplay& d = Build();
    EXPECT_EQ(d.nRoutePt, 0) << mode;
    EXPECT_EQ(Kept(d), 0) << mode;
    for (const NdNavItem& it : d.NavItems) EXPECT_EQ(it.lSymbol, 0) << mode;
    for (float f : d.fTrkLine) EXPECT_EQ(f, 0.0f) << mode;
  }
}

TEST_F(NdPlanTest, PposStartIsNeitherPointNorSymbol) {
  Mode(kRoseNav, 40);
  ASSERT_NE(W(Prim(), pt::kWaypoint, "PPOS", 0.0, 0.0), nullptr);
  for (int32_t i = 1; i <= 3; ++i) W(Prim(), pt::kWaypoint, ("P" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
  W(Prim(), pt::kDest, "XDST", 0.0, 35.0);
  W(Prim(), pt::kEndFpln, "END", 0.0, 35.0);
  const SNdDisplay& d = Build();
  EXPECT_EQ(Find(d, "PPOS"), nullptr);
  ASSERT_NE(Find(d, "P1"), nullptr);
  EXPECT_EQ(Kept(d), 4);  // P1 to P3 and the destination
  EXPECT_EQ(d.nRoutePt, 3);
  // the first point is P1, 10 NM from the aircraft
  EXPECT_EQ(d.fAcY, -150.0f);
  const NdPoint ac{d.fWinX + 798.0f, d.fWinY + 391.0f + 150.0f};  // ROSE: the centre is 150 px up
  EXPECT_NEAR(Px(d.RoutePt[0], ac), 10.0 * Scale(), 0.05);
  EXPECT_EQ(d.lRouteStyle[3], -1);
}

TEST_F(NdPlanTest, SymbolsOfALongerPlanGoWhenThePlanShrinks) {
  Mode(kRoseNav, 160);
  East(Prim(), 12);
  ASSERT_NE(Find(Build(), "W10"), nullptr);  // the plan's last element has no symbol here
  const int32_t many = Kept(Build());
  while (Prim().lNbL > 4) ASSERT_EQ(DelEleFpln(&Prim().lNbL, Prim().L, Prim().lNbL - 1), 0);
  const SNdDisplay& d = Build();
  for (const char* gone : {"W3", "W8", "W10"}) EXPECT_EQ(Find(d, gone), nullptr) << gone;
  EXPECT_NE(Find(d, "W2"), nullptr);
  EXPECT_EQ(Kept(d), many - 8);
  // the plan grows again: the symbols come back where they were cleared
  for (int32_t i = 4; i < 12; ++i)
    ASSERT_NE(W(Prim(), pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i), nullptr);
  EXPECT_EQ(Kept(Build()), many);
}

TEST_F(NdPlanTest, RouteStyleFollowsManagedNavigation) {
  Mode(kRoseNav, 40);
  East(Prim(), 5);
  struct Case {
    int32_t lLatManaged, lPhase, style;
  } cases[] = {{2, 5, 0}, {0, 5, 5}, {1, 5, 5}};
  for (const Case& c : cases) {
    rig_.Steerer().lLatManaged = c.lLatManaged;
    rig_.Steerer().lPhase = c.lPhase;
    const SNdDisplay& d = Build();
    // point 2 to 3: a plain polyline segment past the active-leg blocks
    EXPECT_EQ(d.lRouteStyle[2], c.style) << c.lLatManaged;
  }
}

TEST_F(NdPlanTest, InterceptToWaypointLeavesItsLegsToTheBlocks) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kIntercept, "ICPT", 0.0, 10.0);
  for (int32_t i = 2; i <= 5; ++i) W(Prim(), pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
  rig_.Steerer().lLatManaged = 2;
  rig_.Steerer().lPhase = 5;
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.lRouteStyle[0], -1);
  EXPECT_EQ(d.lRouteStyle[1], -1);
  EXPECT_EQ(d.lRouteStyle[2], -1);
  EXPECT_EQ(d.lRouteStyle[3], 0);
  const NdSymbol* s = Find(d, "INTCPT");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->lSymbol, NDS_WAYPOINT);
  EXPECT_EQ(s->Text[0].cByte, 217);
}

TEST_F(NdPlanTest, SecondaryPlanInItsOwnStyle) {
  Mode(kRoseNav, 40);
  for (FPLN* p : {&Prim(), &rig_.Planner().SecondaryFPLN}) {
    East(*p, 3);
    W(*p, pt::kDest, "XDST", 0.0, 30.0);
    W(*p, pt::kEndFpln, "END", 0.0, 30.0);
  }
  rig_.Mcdu(0).lCurFpln = 1;
  const SNdDisplay& d = Build();
  // primary 0..3, the secondary from 4 on
  EXPECT_EQ(d.lRouteStyle[4], 1);
  EXPECT_EQ(d.lRouteStyle[5], 1);
  EXPECT_EQ(d.lRouteStyle[6], 1);
  EXPECT_EQ(d.lRouteStyle[7], -1);
  EXPECT_EQ(d.nRoutePt, 7);
  FPLN& sec = rig_.Planner().SecondaryFPLN;
  while (sec.lNbL > 0) DelEleFpln(&sec.lNbL, sec.L, sec.lNbL - 1);
  rig_.Mcdu(0).lCurFpln = 0;
}

// The TO waypoint's ident is white in the primary plan; every ident of the
// secondary plan is green, its TO waypoint's too.
TEST_F(NdPlanTest, SecondaryPlanTooWaypointIsGreen) {
  Mode(kRoseNav, 40);
  FPLN& sec = rig_.Planner().SecondaryFPLN;
  for (FPLN* p : {&Prim(), &sec}) {
    East(*p, 4);
    W(*p, pt::kDest, "XDST", 0.0, 40.0);
    W(*p, pt::kEndFpln, "END", 0.0, 40.0);
  }
  rig_.Mcdu(0).lCurFpln = 1;
  const SNdDisplay& d = Build();
  std::vector<int32_t> w1, w2;
  for (const NdSymbol& s : d.NdSymbols) {
    if (s.lSymbol == 0) continue;
    if (std::strcmp(s.Text[0].szText, "W1") == 0) w1.push_back(s.Text[0].cByte);
    if (std::strcmp(s.Text[0].szText, "W2") == 0) w2.push_back(s.Text[0].cByte);
  }
  EXPECT_EQ(w1, (std::vector<int32_t>{222, 217}));  // primary TO white, secondary TO green
  EXPECT_EQ(w2, (std::vector<int32_t>{217, 217}));
  while (sec.lNbL > 0) DelEleFpln(&sec.lNbL, sec.L, sec.lNbL - 1);
  rig_.Mcdu(0).lCurFpln = 0;
}

// The ring of an altitude constraint near the aircraft: amber when it will
// be missed, magenta when met, white while the vertical guidance does not
// consider it; none before take-off or without managed navigation.
TEST_F(NdPlanTest, ConstraintRingColourByMetAndGuidance) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  EleFpln* c = W(Prim(), pt::kWaypoint, "CSTR", 0.0, 10.0);
  c->lTypeCAlt = 2;
  c->lAltCstr1 = 5000;
  W(Prim(), pt::kWaypoint, "W2", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W3", 0.0, 30.0);
  Prim().lPredValid = 1;
  SSteerer& g = rig_.Steerer();
  const struct {
    int32_t phase, latManaged, vertManaged, vertMode, met, colour;
  } cases[] = {
      {6, 2, 2, 0, 0, 218}, {6, 2, 2, 0, 1, 219}, {6, 2, 0, 8, 0, 218}, {6, 2, 0, 10, 1, 219},
      {6, 2, 0, 0, 0, 222}, {6, 2, 0, 0, 1, 222}, {2, 2, 2, 0, 1, 0},   {6, 1, 2, 0, 1, 0},
  };
  for (const auto& k : cases) {
    g.lPhase = k.phase;
    g.lLatManaged = k.latManaged;
    g.lVertManaged = k.vertManaged;
    g.cVertMode = static_cast<char>(k.vertMode);
    c->lAltCstrMet = k.met;
    const NdSymbol* s = Find(Build(), "CSTR");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lCstrColour, k.colour) << k.phase << k.latManaged << k.vertManaged << k.vertMode << k.met;
  }
  Prim().lPredValid = 0;
}

TEST_F(NdPlanTest, AlternateRouteShownOnTheMcduGoesOnInItsStyle) {
  Mode(kRoseNav, 40);
  East(Prim(), 3);
  W(Prim(), pt::kDest, "XDST", 0.0, 30.0);
  W(Prim(), pt::kEndFpln, "END", 0.0, 30.0);
  W(Prim(), pt::kOrigin, "XDST", 0.0, 30.0)->lTypeRte = 9;
  W(Prim(), pt::kWaypoint, "A1", 0.0, 33.0)->lTypeRte = 10;
  W(Prim(), pt::kWaypoint, "A2", 0.0, 36.0)->lTypeRte = 10;
  W(Prim(), pt::kDest, "XALT", 0.0, 38.0)->lTypeRte = 12;
  W(Prim(), pt::kEndAltn, "END", 0.0, 38.0);
  rig_.Mcdu(0).lFirstLine = 10;
  SNdDisplay& d = Build();
  EXPECT_EQ(d.nRoutePt, 3);
  EXPECT_EQ(Find(d, "A1"), nullptr);
  rig_.Mcdu(0).lFirstLine = 3;  // A1 among the page's lines
  Build();
  EXPECT_EQ(d.lRouteStyle[3], 6);  // from the alternate route's origin
  EXPECT_EQ(d.lRouteStyle[4], 6);
  EXPECT_EQ(d.lRouteStyle[5], 6);
  EXPECT_EQ(d.lRouteStyle[6], -1);
  EXPECT_NE(Find(d, "A1"), nullptr);
}

TEST_F(NdPlanTest, EngineOutSidInPlanWhenItIsNotTheSid) {
  Mode(kPlan, 40);
  East(Prim(), 3);
  W(Prim(), pt::kDest, "XDST", 0.0, 30.0);
  W(Prim(), pt::kEndFpln, "END", 0.0, 30.0);
  std::vector<EleFpln> eos(3, EleFpln{});
  EosList& list = Prim().EOS[0];
  for (int32_t j = 0; j < 3; ++j) {
    eos[j].lType = pt::kWaypoint;
    eos[j].dLat = 5.0 * (j + 1);
    eos[j].dLong = 2.0;
    eos[j].szIdent[0] = 'E';
    eos[j].szIdent[1] = static_cast<char>('0' + j);
    list.L[j] = &eos[j];
  }
  list.lNbL = 3;
  std::strcpy(Prim().szSid[0], "SID1");
  std::strcpy(Prim().szEosid[0], "SID1");
  SNdDisplay& d = Build();
  EXPECT_EQ(d.nRoutePt, 3);
  EXPECT_EQ(Find(d, "E0"), nullptr);
  std::strcpy(Prim().szEosid[0], "EOS1");
  Build();
  EXPECT_EQ(d.nRoutePt, 7);
  EXPECT_EQ(d.lRouteStyle[4], 3);
  EXPECT_EQ(d.lRouteStyle[5], 3);
  EXPECT_EQ(d.lRouteStyle[6], -1);
  ASSERT_NE(Find(d, "E1"), nullptr);
  EXPECT_EQ(Find(d, "E1")->Text[0].cByte, 217);
  Mode(kRoseNav, 40);
  Build();
  EXPECT_EQ(d.nRoutePt, 3);
  list.lNbL = 0;
  for (EleFpln*& e : list.L) e = nullptr;
  Prim().szSid[0][0] = Prim().szEosid[0][0] = 0;
}

int32_t SharedFirstTwo(FPLN*, int32_t i) { return i < 2 ? 1 : 0; }

TEST_F(NdPlanTest, TemporaryPlanSkipsSharedLegsAndTheirSymbols) {
  Mode(kRoseNav, 40);
  for (FPLN* p : {&Prim(), &Tmpy()}) {
    East(*p, 4);
    W(*p, pt::kDest, "XDST", 0.0, 40.0);
    W(*p, pt::kEndFpln, "END", 0.0, 40.0);
  }
  rig_.Planner().Services.IsLegInActive = SharedFirstTwo;
  rig_.Mcdu(0).lCurFpln = 2;
  const SNdDisplay& d = Build();
  // primary: W0..W3 and the destination (pen-up) at 0..4; temporary: 5..9
  EXPECT_EQ(d.nRoutePt, 9);
  EXPECT_EQ(d.lRouteStyle[4], -1);
  EXPECT_EQ(d.lRouteStyle[5], -1);  // shared leg W0-W1
  EXPECT_EQ(d.lRouteStyle[6], -1);  // shared leg W1-W2
  EXPECT_EQ(d.lRouteStyle[7], 4);
  EXPECT_EQ(d.lRouteStyle[8], 4);
  EXPECT_EQ(d.lRouteStyle[9], -1);
  EXPECT_EQ(Px(d.RoutePt[7], d.RoutePt[2]), 0.0f);
  // W0 and W1 once (primary), W2 and W3 twice (primary and temporary)
  int32_t w0 = 0, w2 = 0;
  for (const NdSymbol& s : d.NdSymbols) {
    if (s.lSymbol == 0) continue;
    w0 += std::strcmp(s.Text[0].szText, "W0") == 0;
    w2 += std::strcmp(s.Text[0].szText, "W2") == 0;
  }
  EXPECT_EQ(w0, 1);
  EXPECT_EQ(w2, 2);
}

TEST_F(NdPlanTest, LineEndsAtTheDestinationUnlessTheMissedApproachIsShown) {
  Mode(kRoseNav, 40);
  East(Prim(), 3);
  EleFpln* dest = W(Prim(), pt::kDest, "XDST", 0.0, 30.0);
  std::strcpy(Prim().szAppr[0], "I27");
  Prim().ProcRwy[1].dLat = 0.0;
  Prim().ProcRwy[1].dLong = 30.0;
  Prim().ProcRwy[1].lLength = 3000;
  EleFpln* m = W(Prim(), pt::kWaypoint, "MAP1", 0.0, 35.0);
  m->lTypeRte = 7;
  W(Prim(), pt::kWaypoint, "MAP2", 0.0, 38.0)->lTypeRte = 7;
  W(Prim(), pt::kEndFpln, "END", 0.0, 38.0);
  ASSERT_NE(dest, nullptr);
  rig_.Mcdu(0).lFirstLine = 10;
  SNdDisplay& d = Build();
  EXPECT_EQ(d.nRoutePt, 3);
  EXPECT_EQ(d.lRouteStyle[3], -1);
  EXPECT_EQ(Find(d, "MAP1"), nullptr);
  rig_.Mcdu(0).lFirstLine = 3;  // the page shows MAP1 on its second line
  Build();
  EXPECT_EQ(d.lRouteStyle[3], 2);
  EXPECT_EQ(d.lRouteStyle[4], 2);
  EXPECT_NE(Find(d, "MAP1"), nullptr);
}

TEST_F(NdPlanTest, PseudoWaypointItems) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kPseudo, "(T/C)", 0.0, 5.0);
  W(Prim(), pt::kPseudo, "(T/D)", 0.0, 10.0);
  W(Prim(), pt::kPseudo, "(1234)", 0.0, 15.0);
  W(Prim(), pt::kWaypoint, "MANUAL", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W5", 0.0, 25.0);
  W(Prim(), pt::kWaypoint, "W6", 0.0, 30.0);
  rig_.Hr().lFmgsLoad = 1;
  SNdDisplay& d = Build();
  int32_t td = 0, time = 0, manual = 0;
  for (const NdSymbol& s : d.NdSymbols) {
    td += s.lSymbol == 9;
    if (s.lSymbol == 16) {
      ++time;
      EXPECT_STREQ(s.Text[1].szText, "12:34");
    }
    if (s.lSymbol == NDS_WAYPOINT && s.Text[0].szText[0] == 0) ++manual;
  }
  EXPECT_EQ(td, 0);  // load level 1, NAV not managed
  EXPECT_EQ(time, 1);
  EXPECT_EQ(manual, 1);
  EXPECT_EQ(Kept(d), 4);  // W0, the time marker, MANUAL and W5 (the last element draws nothing)
  rig_.Hr().lFmgsLoad = 2;
  Build();
  td = 0;
  for (const NdSymbol& s : d.NdSymbols) td += s.lSymbol == 9;
  EXPECT_EQ(td, 1);
}

TEST_F(NdPlanTest, TunedVorIsHighlighted) {
  Mode(kRoseNav, 40);
  East(Prim(), 2);
  EleFpln* v = W(Prim(), pt::kVor, "XVA", 0.0, 20.0);
  std::memcpy(v->szIcao, "XA", 3);
  East(Prim(), 0);
  W(Prim(), pt::kWaypoint, "W9", 0.0, 30.0);
  Radio().NavAid[0] = {"XVA", "XA", 1, 110.0};
  Radio().NavAid[0].lType = RADNAV_VOR;
  const SNdDisplay& d = Build();
  const NdSymbol* s = Find(d, "XVA");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Text[0].cByte, 220);
  EXPECT_EQ(s->lSymbol, 4);
  Radio().NavAid[0].lValid = 0;
}

TEST_F(NdPlanTest, ConstraintLinesWithTheMapOption) {
  Mode(kRoseNav, 40);
  rig_.Fcu().lAffND[0] = 5;
  Prim().lTransAlt = 18000;
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  EleFpln* low = W(Prim(), pt::kWaypoint, "LOW", 0.0, 10.0);
  low->lTypeCAlt = 1;
  low->lAltCstr1 = 12005;
  EleFpln* high = W(Prim(), pt::kWaypoint, "HIGH", 0.0, 20.0);
  high->lTypeCAlt = 4;
  high->lAltCstr1 = 25000;
  // a window, a speed and the constant-Mach segment take the four lines
  EleFpln* full = W(Prim(), pt::kWaypoint, "FULL", 0.0, 30.0);
  full->lTypeCAlt = 7;
  full->lAltCstr1 = 9000;
  full->lAltCstr2 = 7000;
  full->dSpdCstr = 250.0;
  full->lInMachSeg = 1;
  full->dTimeCstr = 600.0;
  full->lTimeCstrKind = 1;
  Prim().MachSeg.dCstMach = 0.78;
  EleFpln* timed = W(Prim(), pt::kWaypoint, "TIMED", 0.0, 35.0);
  timed->dTimeCstr = 754.9;
  timed->lTimeCstrKind = 3;
  W(Prim(), pt::kWaypoint, "W5", 0.0, 38.0);
  const SNdDisplay& d = Build();
  ASSERT_NE(Find(d, "LOW"), nullptr);
  EXPECT_STREQ(Find(d, "LOW")->Text[1].szText, "+12010");
  EXPECT_STREQ(Find(d, "HIGH")->Text[1].szText, "+FL250");
  const NdSymbol* f = Find(d, "FULL");
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->Text[1].szText, " 9000");
  EXPECT_STREQ(f->Text[2].szText, "7000");
  EXPECT_STREQ(f->Text[3].szText, "250KT");
  EXPECT_STREQ(f->Text[4].szText, ".78");
  EXPECT_STREQ(Find(d, "TIMED")->Text[1].szText, "+12:34");
  rig_.Fcu().lAffND[0] = 0;
  Build();
  EXPECT_STREQ(Find(d, "LOW")->Text[1].szText, "");
}

TEST_F(NdPlanTest, VorApproachDestinationKeepsTheWaypointSymbol) {
  Mode(kRoseNav, 40);
  East(Prim(), 3);
  W(Prim(), pt::kDest, "XDST", 0.0, 30.0);
  W(Prim(), pt::kEndFpln, "END", 0.0, 30.0);
  std::strcpy(Prim().szAppr[0], "V27");
  std::strcpy(Prim().szTo, "XDST");
  Prim().lTypeAppr[0] = 3;
  Prim().ProcRwy[1].dLat = 0.5;
  Prim().ProcRwy[1].dLong = 31.0;
  std::strcpy(Prim().ProcRwy[1].szRwy, "27");
  const SNdDisplay& d = Build();
  int32_t dest = 0, rwy = 0;
  for (const NdSymbol& s : d.NdSymbols) {
    if (std::strcmp(s.Text[0].szText, "XDST") != 0) continue;
    dest += s.lSymbol == NDS_WAYPOINT;
    if (s.lSymbol == 1) {
      ++rwy;
      EXPECT_STREQ(s.Text[1].szText, "27");
    }
  }
  EXPECT_EQ(dest, 1);
  EXPECT_EQ(rwy, 1);  // the marker comes from the leftover runways
  EXPECT_NE(d.RwyMark[1].y, -1000.0f);
  Prim().lTypeAppr[0] = 0;
}

TEST_F(NdPlanTest, RunwayLengthInPixels) {
  Mode(kArc, 10);
  W(Prim(), pt::kOrigin, "XORGN", 0.0, -12.0);  // off the scale, its runway not
  East(Prim(), 0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 5.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 8.0);
  std::strcpy(Prim().szDepRwy[0], "09");
  Prim().ProcRwy[0].dLong = 10.0;  // threshold 10 NM ahead
  Prim().ProcRwy[0].lLength = 3000;
  std::strcpy(Prim().ProcRwy[0].szRwy, "09");
  const SNdDisplay& d = Build();
  EXPECT_NEAR(d.fRwyLen[0], 48.76, 0.005);
  EXPECT_NEAR(d.RwyMark[0].y, 301.0, 0.05);
  const NdSymbol* rwy = Find(d, "XORG");
  ASSERT_NE(rwy, nullptr);
  EXPECT_EQ(rwy->lSymbol, 1);
  EXPECT_STREQ(rwy->Text[1].szText, "09");
  Prim().szDepRwy[0][0] = 0;
}

// With the constraint option the origin shows the entered take-off time, or
// the predicted one (the take-off time the time constraint asks) without it.
TEST_F(NdPlanTest, OriginShowsTheEnteredOrElseThePredictedTakeOffTime) {
  Mode(kArc, 40);
  rig_.Fcu().lAffND[0] = 5;
  W(Prim(), pt::kOrigin, "XORGN", 0.0, 0.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 5.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 8.0);
  std::strcpy(Prim().szDepRwy[0], "09");
  Prim().ProcRwy[0].dLong = 1.0;
  Prim().ProcRwy[0].lLength = 3000;
  std::strcpy(Prim().ProcRwy[0].szRwy, "09");
  const struct {
    double entered, predicted;
    const char* text;
  } cases[] = {
      {61.0, 605.9, "01:01"},  // the entered time wins
      {-1.0, 605.9, "10:05"},  // truncated to the minute
      {0.0, -1.0, "00:00"},    // midnight is a time
      {-1.0, 0.0, "00:00"},
      {-1.0, -1.0, ""},
  };
  for (const auto& c : cases) {
    Prim().dTakeOffTime = c.entered;
    Prim().dRtaTime = c.predicted;
    const NdSymbol* o = Find(Build(), "XORG");
    ASSERT_NE(o, nullptr) << c.text;
    EXPECT_STREQ(o->Text[2].szText, c.text) << c.entered << " " << c.predicted;
  }
  Prim().dTakeOffTime = Prim().dRtaTime = -1.0;
  rig_.Fcu().lAffND[0] = 0;
  Prim().szDepRwy[0][0] = 0;
}

// The next block's turn at the TO waypoint W1 (10 NM east of W0): W0's leg
// runs east, W1's leg on `out`.
class NdTurnTest : public NdPlanTest {
 protected:
  const SNdDisplay& Turn(double out, int32_t flyOver) {
    Mode(kPlan, 40);
    W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0, 90.0);
    EleFpln* w1 = W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0, out);
    w1->lFlyOver = flyOver;
    const double r = out * 3.14159265358979 / 180.0;
    W(Prim(), pt::kWaypoint, "W2", 20.0 * std::cos(r), 10.0 + 20.0 * std::sin(r), out);
    W(Prim(), pt::kWaypoint, "W3", 40.0 * std::cos(r), 10.0 + 40.0 * std::sin(r), out);
    W(Prim(), pt::kWaypoint, "W4", 60.0 * std::cos(r), 10.0 + 60.0 * std::sin(r), out);
    return Build();
  }
};

TEST_F(NdTurnTest, FlyBy90StartsAndEndsOneTurnRadiusTanFromTheFix) {
  const SNdDisplay& d = Turn(0.0, 0);
  const NdActiveLeg& L = d.NextLeg;
  ASSERT_EQ(L.lKind, 1);
  EXPECT_EQ(L.lRightTurn, 0);
  EXPECT_NEAR(Px(L.ArcStart, d.RoutePt[1]), 3.0 * Scale(), 0.05);
  EXPECT_NEAR(Px(L.ArcEnd, d.RoutePt[1]), 3.0 * Scale(), 0.05);
  EXPECT_NEAR(L.dRadiusPx, 3.0 * Scale(), 1e-9);
  // the arc's centre lies one radius from both ends
  const NdPoint c{L.fCx, L.fCy};
  EXPECT_NEAR(Px(c, L.ArcStart), 3.0 * Scale(), 0.05);
  EXPECT_NEAR(Px(c, L.ArcEnd), 3.0 * Scale(), 0.05);
  EXPECT_EQ(d.lRouteStyle[0], -1);
  EXPECT_EQ(d.lRouteStyle[1], -1);
}

// The turn's points are COMPUTE's answers whether asked afresh or kept from
// an earlier frame: a frame built again is the same bit for bit, and other
// COMPUTE functions (a rebinding) are asked, not the kept answers used.
TEST_F(NdTurnTest, KeptTurnGeometryIsComputesAndFollowsItsFunctions) {
  const NdActiveLeg first = Turn(0.0, 0).NextLeg;
  ASSERT_EQ(first.lKind, 1);
  const NdActiveLeg again = Build().NextLeg;
  EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
  SCompute& c = *rig_.Nd().links.pCompute;
  const auto pointAt = c.CalcPointAtBrgDist;
  c.CalcPointAtBrgDist = [](double lat, double lng, double, double, double* outLat, double* outLong) {
    *outLat = lat;  // every point at the fix itself
    *outLong = lng;
  };
  const NdActiveLeg other = Build().NextLeg;
  c.CalcPointAtBrgDist = pointAt;
  EXPECT_NE(std::memcmp(&first, &other, sizeof first), 0);
  const NdActiveLeg back = Build().NextLeg;
  EXPECT_EQ(std::memcmp(&first, &back, sizeof first), 0);
}

TEST_F(NdTurnTest, FlyBy170IsAReversalFromTenMilesOut) {
  const SNdDisplay& d = Turn(260.0, 0);
  const NdActiveLeg& L = d.NextLeg;
  EXPECT_NEAR(Px(L.ArcStart, d.RoutePt[1]), 10.0 * Scale(), 0.05);
  EXPECT_NEAR(Px({L.fCx, L.fCy}, L.ArcStart), 3.0 * Scale(), 0.05);
  EXPECT_TRUE(std::isfinite(L.ArcEnd.x) && std::isfinite(L.ArcEnd.y));
}

TEST_F(NdTurnTest, FlyOverRightTurns) {
  struct Case {
    double out, arcFrom, arcTo, endNm;
  } cases[] = {{120.0, 0.0, 60.0, 3.0}, {180.0, 0.0, 135.0, 3.0 * (1.0 + std::sqrt(2.0))}};
  for (const Case& c : cases) {
    TearDown();
    FPLN& p = Prim();
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
    const SNdDisplay& d = Turn(c.out, 1);
    const NdActiveLeg& L = d.NextLeg;
    ASSERT_EQ(L.lKind, 2) << c.out;
    EXPECT_EQ(L.lRightTurn, 1) << c.out;
    EXPECT_NEAR(L.dArcFrom, c.arcFrom, 1e-9) << c.out;
    EXPECT_NEAR(L.dArcTo, c.arcTo, 1e-9) << c.out;
    EXPECT_NEAR(Px(L.ArcEnd, d.RoutePt[1]), c.endNm * Scale(), 0.05) << c.out;
  }
}

TEST_F(NdTurnTest, SmallCourseChangeDrawsNoArc) {
  const SNdDisplay& d = Turn(94.0, 0);
  const NdActiveLeg& L = d.NextLeg;
  EXPECT_EQ(L.dRadiusPx, 0.0);
  EXPECT_EQ(Px(L.ArcStart, d.RoutePt[1]), 0.0);
  EXPECT_EQ(Px(L.ArcEnd, d.RoutePt[1]), 0.0);
  EXPECT_EQ(Px(L.StraightOut, d.RoutePt[2]), 0.0);
}

// A vertical marker measured from a pseudo waypoint is moved back onto the
// element before it (never below 0), and the new reference is written back.
TEST_F(NdPlanTest, VerticalMarkersMoveBackOverPseudoWaypoints) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0)->dLegDist = 4.0;
  W(Prim(), pt::kPseudo, "(XX)", 0.0, 4.0)->dLegDist = 2.0;
  W(Prim(), pt::kPseudo, "(YY)", 0.0, 6.0)->dLegDist = 4.0;
  W(Prim(), pt::kWaypoint, "W3", 0.0, 10.0)->dLegDist = 10.0;
  W(Prim(), pt::kWaypoint, "W4", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W5", 0.0, 30.0);
  SPlanner& pl = rig_.Planner();
  for (VertPredRecord& v : pl.VertPred) v = VertPredRecord{};
  pl.VertPred[0] = {0.0, 7.0, 0.0, VP_CLB_FCU_LEVEL, 2, 1.0};   // 1 NM past (YY)
  pl.VertPred[1] = {0.0, 4.0, 0.0, VP_DES_CSTR_ELT, 1, 0.0};    // on (XX)
  pl.VertPred[2] = {0.0, 12.0, 0.0, VP_DECEL, 3, 2.0};          // not moved: W3
  const SNdDisplay& d = Build();
  EXPECT_EQ(pl.VertPred[0].lElt, 0);
  EXPECT_DOUBLE_EQ(pl.VertPred[0].dDist, 1.0 + 2.0 + 4.0);
  // from 0.0 back to element 0: the legs of (XX) and of each pseudo behind it
  EXPECT_EQ(pl.VertPred[1].lElt, 0);
  EXPECT_DOUBLE_EQ(pl.VertPred[1].dDist, 2.0 + 4.0);
  EXPECT_EQ(pl.VertPred[2].lElt, 3);
  int32_t level = 0, cstr = 0, decel = 0;
  for (const NdSymbol& s : d.NdSymbols) {
    level += s.lSymbol == 11 && s.Text[0].cByte == 220;
    cstr += s.lSymbol == 9 && s.Text[0].cByte == 220;
    decel += s.lSymbol == 15;
  }
  EXPECT_EQ(level, 1);
  EXPECT_EQ(cstr, 1);
  EXPECT_EQ(decel, 0);  // no speed mode: not drawn
  rig_.Steerer().lSpdMode = 1;
  Build();
  decel = 0;
  for (const NdSymbol& s : d.NdSymbols) decel += s.lSymbol == 15;
  EXPECT_EQ(decel, 1);
  for (VertPredRecord& v : pl.VertPred) v = VertPredRecord{};
}

TEST_F(NdPlanTest, EquiTimePointAfterTakeOff) {
  Mode(kRoseNav, 40);
  East(Prim(), 4);
  EtpValues& etp = rig_.Planner().Fields.Pages.Etp;
  etp.lEtpValid = 1;
  etp.dLat = 0.0;
  etp.dLong = 25.0;
  auto etps = [&](const SNdDisplay& d) {
    int32_t k = 0;
    for (const NdSymbol& s : d.NdSymbols) k += s.lSymbol == 16 && std::strcmp(s.Text[1].szText, " (ETP)") == 0;
    return k;
  };
  EXPECT_EQ(etps(Build()), 0);  // preflight
  rig_.Steerer().lPhase = 3;
  EXPECT_EQ(etps(Build()), 1);
  etp.lEtpValid = 0;
}

// A hold after the TO waypoint is drawn from STEERER's hold at short range
// and becomes a symbol from 160 NM on; the hold and its exit copy give no point.
TEST_F(NdPlanTest, HoldAtTheToWaypoint) {
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);
  EleFpln* h = W(Prim(), pt::kHold, "HOLD", 0.0, 10.0, 270.0);
  h->lAltCstr1 = 2;  // the hold's turn word: right
  planner_overlay::SetHoldRadius(*h, 1.5);
  h->dLegDist = 4.0;
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0);
  W(Prim(), pt::kWaypoint, "W4", 0.0, 20.0);
  W(Prim(), pt::kWaypoint, "W5", 0.0, 30.0);
  SSteerer& g = rig_.Steerer();
  g.lHoldEntryKind = 2;
  g.dHoldEntryAngle = 30.0;
  g.dHoldLegDist = 5.0;
  g.lHoldTurn = 2;
  g.dHoldInbound = 270.0;
  Mode(kPlan, 40);
  SNdDisplay& d = Build();
  const double s = 302.0 / 40.0;
  EXPECT_EQ(d.Hold[0].lKind, 1);
  EXPECT_EQ(d.Hold[0].x, d.RoutePt[1].x);
  EXPECT_EQ(d.Hold[0].y, d.RoutePt[1].y);
  EXPECT_NEAR(d.Hold[0].fRadiusPx, 1.5 * s, 1e-4);
  EXPECT_NEAR(d.Hold[0].fLegPx, 5.0 * s, 1e-4);
  EXPECT_EQ(d.Hold[0].lRightTurn, 1);
  EXPECT_EQ(d.Hold[0].lEntryKind, 2);
  EXPECT_FLOAT_EQ(d.Hold[0].fInboundAngle, 270.0f);
  EXPECT_NEAR(Px(d.RoutePt[2], d.RoutePt[1]), 10.0 * s, 0.05);  // W4 follows W1
  Mode(kPlan, 160);
  Build();
  EXPECT_EQ(d.Hold[0].lKind, 0);
  int32_t right = 0;
  for (const NdSymbol& sy : d.NdSymbols) right += sy.lSymbol == 17 && sy.fAngle == 270.0f;
  EXPECT_EQ(right, 1);
}

// The leg out of a hold fix that is the TO waypoint is drawn whatever number
// of pseudo waypoints comes before it (in descent (T/D), (LIM) and (DECEL)):
// the next block has no kind there, so the polyline must keep it.
TEST_F(NdPlanTest, LegAfterAHoldAtTheToWaypointIsDrawnBehindAnyPseudoWaypoints) {
  const char* pseudos[] = {"(T/D)", "(LIM)", "(DECEL)"};
  for (int32_t k = 0; k <= 3; ++k) {
    while (Prim().lNbL > 0) ASSERT_EQ(DelEleFpln(&Prim().lNbL, Prim().L, Prim().lNbL - 1), 0);
    W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
    for (int32_t j = 0; j < k; ++j) W(Prim(), pt::kPseudo, pseudos[j], 0.0, 2.0 + 2.0 * j);
    W(Prim(), pt::kWaypoint, "XWA03", 0.0, 10.0);
    EleFpln* h = W(Prim(), pt::kHold, "HOLD", 0.0, 10.0, 270.0);
    h->lAltCstr1 = 2;
    planner_overlay::SetHoldRadius(*h, 1.5);
    W(Prim(), pt::kWaypoint, "XWA03", 0.0, 10.0);
    W(Prim(), pt::kWaypoint, "XTM02", 0.0, 20.0);
    W(Prim(), pt::kWaypoint, "W5", 0.0, 30.0);
    W(Prim(), pt::kWaypoint, "W6", 0.0, 40.0);
    SSteerer& g = rig_.Steerer();
    g.lLatManaged = 2;
    g.lPhase = 6;
    g.dHoldLegDist = 4.0;
    g.lHoldTurn = 2;
    g.dHoldInbound = 270.0;
    Mode(kArc, 40);
    const SNdDisplay& d = Build();
    ASSERT_GE(d.nRoutePt, 3) << k;  // W0, XWA03, XTM02, ...
    const double s = 301.0 / 40.0;
    ASSERT_NEAR(Px(d.RoutePt[1], d.RoutePt[2]), 10.0 * s, 0.05) << k;  // XWA03 then XTM02
    const bool byLine = d.lRouteStyle[1] != -1;
    const bool byBlock = d.NextLeg.lKind != 0 && Px(d.NextLeg.StraightOut, d.RoutePt[2]) < 0.5;
    EXPECT_TRUE(byLine || byBlock) << k << " pseudo waypoints before the hold fix";
    EXPECT_EQ(d.Hold[0].lKind, 1) << k;
    // The leg into the hold fix is the current block's, not the polyline's.
    EXPECT_EQ(d.lRouteStyle[0], -1) << k;
  }
}

// The course to intercept comes from the leg text behind its letter, or
// from the element's own course when the text holds no three digits.
TEST_F(NdTurnTest, InterceptCourseFromTheLegTextOrTheElement) {
  struct Case {
    const char* szText;
    double expected;
  } cases[] = {{"C175", 175.0}, {"", 180.0}, {"W1", 180.0}, {"CA7", 180.0}};
  for (const Case& c : cases) {
    FPLN& p = Prim();
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
    Mode(kPlan, 40);
    W(p, pt::kWaypoint, "W0", 0.0, 0.0, 90.0);
    EleFpln* w1 = W(p, pt::kWaypoint, "W1", 0.0, 10.0, 180.0);
    w1->lLegKind = pt::kLegCF;
    w1->lTurnDir = 2;
    std::strcpy(w1->szAirway, c.szText);
    W(p, pt::kWaypoint, "W2", -10.0, 10.0, 180.0);
    W(p, pt::kWaypoint, "W3", -20.0, 10.0, 180.0);
    W(p, pt::kWaypoint, "W4", -30.0, 10.0, 180.0);
    const SNdDisplay& d = Build();
    EXPECT_EQ(d.NextLeg.lKind, 3) << c.szText;
    EXPECT_NEAR(rig_.Nd().st.leg[1].dCourseOut, c.expected, 1e-9) << c.szText;
    EXPECT_TRUE(std::isfinite(d.NextLeg.ArcEnd.x) && std::isfinite(d.NextLeg.ArcEnd.y)) << c.szText;
  }
}

// The current intercept of an eastbound course through W0 and W1, the
// aircraft 1 NM south of W0 heading 045 with NAV managed: the turn ends,
// the intercept point moves back by 1.35 XTK, then lies DTG - 0.4 before W1.
TEST_F(NdTurnTest, InterceptLatchesAsTheTurnAndTheCrossTrackClose) {
  Mode(kPlan, 10);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0, 90.0);
  EleFpln* w1 = W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0, 90.0);
  w1->lLegKind = pt::kLegCF;
  for (int32_t i = 2; i <= 4; ++i) W(Prim(), pt::kWaypoint, ("W" + std::to_string(i)).c_str(), 0.0, 10.0 * i);
  SModelAv& av = rig_.ModelAv();
  av.dLatitude = -1.0;
  av.dHeading = 45.0;
  SSteerer& g = rig_.Steerer();
  g.lLatManaged = 2;
  g.lPhase = 5;
  g.dXtk = 1.0;
  g.dDistToGo = 5.0;
  SNdDisplay& d = rig_.Disp();
  d.CurLeg.lKind = 3;
  d.CurLeg.lRightTurn = 1;
  rig_.Nd().st.leg[0] = nd::LegCompanion{};
  rig_.Nd().st.leg[0].dCourseIn = rig_.Nd().st.leg[0].dCourseOut = 90.0;
  const double s = 302.0 / 10.0;
  Build();  // the arc runs from the aircraft's bearing on the circle
  EXPECT_EQ(rig_.Nd().st.leg[0].lIcptLatch, 0);
  EXPECT_NEAR(d.CurLeg.dArcFrom, 315.0, 0.01);
  Build();  // within 1 degree of the arc end: the turn is done
  EXPECT_EQ(rig_.Nd().st.leg[0].lIcptLatch, 1);
  EXPECT_EQ(d.CurLeg.dRadiusPx, 0.0);
  // the line from the aircraft on 045 meets the course 1 NM east of W0;
  // 1.35 NM back on 225 from there
  const double x = 1.0 - 1.35 * std::sqrt(0.5), y = -1.35 * std::sqrt(0.5);
  EXPECT_NEAR(Px(d.CurLeg.ArcEnd, d.RoutePt[0]), std::hypot(x, y) * s, 0.1);
  EXPECT_EQ(rig_.Nd().st.leg[0].lXtkLatch, 0);
  g.dXtk = 0.05;
  Build();
  EXPECT_EQ(rig_.Nd().st.leg[0].lXtkLatch, 1);
  Build();
  EXPECT_NEAR(Px(d.CurLeg.ArcEnd, d.RoutePt[1]), (5.0 - 0.4) * s, 0.1);
  EXPECT_NEAR(d.CurLeg.ArcEnd.y, d.RoutePt[1].y, 0.05);  // on the course line
  EXPECT_LT(d.CurLeg.ArcEnd.x, d.RoutePt[1].x);
  d.CurLeg.lKind = 0;
}

// The offset path's route points begin at 1 (point 0 is a pen-up).
TEST_F(NdPlanTest, OffsetPointsLieAtTheOffsetOverTheSine) {
  Mode(kPlan, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0, 90.0);
  W(Prim(), pt::kWaypoint, "W1", 0.0, 10.0, 0.0);   // left turn of 90 degrees
  W(Prim(), pt::kWaypoint, "W2", 10.0, 10.0, 0.0);
  W(Prim(), pt::kWaypoint, "W3", 20.0, 10.0, 0.0);
  W(Prim(), pt::kWaypoint, "W4", 30.0, 10.0, 0.0);
  W(Prim(), pt::kDest, "XDST", 40.0, 10.0, 0.0);
  W(Prim(), pt::kEndFpln, "END", 40.0, 10.0, 0.0);
  Prim().lOffsetActive = 1;
  for (double off : {2.0, -2.0}) {
    Prim().dOffsetNm = off;
    const SNdDisplay& d = Build();
    // 1 aircraft, 2 join, 3 W1's offset point, 4 W2's, 5 the rejoin (over
    // W3's: W4 precedes the destination), 6 W4 with a pen-up; the plan from 7
    EXPECT_EQ(d.lRouteStyle[0], -1);
    EXPECT_EQ(d.lRouteStyle[6], -1);
    EXPECT_NEAR(Px(d.RoutePt[3], d.RoutePt[8]), 2.0 / std::sin(3.14159265358979 / 4.0) * Scale(), 0.05) << off;
    EXPECT_NEAR(Px(d.RoutePt[4], d.RoutePt[9]), 2.0 * Scale(), 0.05) << off;
    // right of a northbound leg is east (x larger)
    EXPECT_EQ(d.RoutePt[4].x > d.RoutePt[9].x, off > 0.0) << off;
    EXPECT_NEAR(Px(d.RoutePt[5], d.RoutePt[11]), 2.0 * std::sqrt(2.0) * Scale(), 0.05) << off;
    EXPECT_EQ(Px(d.RoutePt[6], d.RoutePt[11]), 0.0) << off;
    EXPECT_EQ(d.lRouteStyle[7], 5) << off;  // element 0 of an offset plan
  }
}

TEST_F(NdPlanTest, OffsetTextIsTruncatedTowardZero) {
  Mode(kRoseNav, 40);
  East(Prim(), 5);
  Prim().lOffsetActive = 1;
  for (double off : {2.9, -2.9}) {
    Prim().dOffsetNm = off;
    EXPECT_EQ(Build().lOffsetNm, off > 0 ? 2 : -2);
  }
}

TEST_F(NdPlanTest, OffsetBeforeAHoldJoinsRejoinsAndGoesToTheHoldFix) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0);
  W(Prim(), pt::kHold, "HOLD", 0.0, 10.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 10.0);
  W(Prim(), pt::kWaypoint, "W3", 0.0, 20.0);
  Prim().lOffsetActive = 1;
  Prim().dOffsetNm = 2.0;
  rig_.Steerer().dXtk = 1.0;  // already on the offset's side
  const SNdDisplay& d = Build();
  // pen-up 0; join twice at 1, 2; the second replaced by the rejoin; element 1 at 3
  EXPECT_EQ(d.lRouteStyle[3], -1);
  const NdPoint hold = d.RoutePt[3];
  EXPECT_NEAR(Px(d.RoutePt[2], hold), 2.0 * std::sqrt(2.0) * Scale(), 0.05);
  EXPECT_NEAR(Px(d.RoutePt[1], d.RoutePt[4]), 1.0 * std::sqrt(2.0) * Scale(), 0.05);  // W0 at 4
  rig_.Steerer().dXtk = 0.0;
}

TEST_F(NdPlanTest, OffsetStaysFiniteOverADiscontinuityAndAReversal) {
  Mode(kRoseNav, 40);
  W(Prim(), pt::kWaypoint, "W0", 0.0, 0.0, 90.0);
  W(Prim(), pt::kDisco, "", 0.0, 0.0, 90.0);
  W(Prim(), pt::kWaypoint, "W2", 0.0, 10.0, 90.0);
  W(Prim(), pt::kWaypoint, "W3", 0.0, 20.0, 270.0);  // reverses W2's course
  W(Prim(), pt::kWaypoint, "W4", 0.0, 10.0, 270.0);
  Prim().lOffsetActive = 1;
  Prim().dOffsetNm = 3.0;
  for (int32_t pass = 0; pass < 2; ++pass) {
    const SNdDisplay& d = Build();
    ASSERT_LT(d.nRoutePt, nd_traits::kRoutePts);
    for (int32_t k = 0; k <= d.nRoutePt; ++k)
      EXPECT_TRUE(std::isfinite(d.RoutePt[k].x) && std::isfinite(d.RoutePt[k].y)) << k;
    DelEleFpln(&Prim().lNbL, Prim().L, 1);  // then W2 is element 1, W3 reverses it
  }
}

// Back-up plans use elements the test owns.
class NdBackUpTest : public NdPlanTest {
 protected:
  void Plan(std::vector<std::pair<double, double>> pts, std::vector<double> crs) {
    elts_.assign(pts.size(), EleFpln{});
    BackUpFpln& b = rig_.Planner().BackUpFPLN[0];
    b.lNbL = static_cast<int32_t>(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      EleFpln& e = elts_[i];
      e.lType = pt::kWaypoint;
      e.dLat = pts[i].first;
      e.dLong = pts[i].second;
      e.dLegCrs = crs[i];
      std::snprintf(e.szIdent, sizeof e.szIdent, "B%d", static_cast<int>(i % 100));
      b.L[i] = &e;
    }
    rig_.Mcdu(0).lKeyState = 2;
  }
  std::vector<EleFpln> elts_;
};

TEST_F(NdBackUpTest, PlanModeKeepsTheLastFrame) {
  Mode(kRoseNav, 40);
  Plan({{0, 0}, {0, 10}, {0, 20}, {0, 30}}, {90, 90, 90, 90});
  SNdDisplay& d = Build();
  const int32_t pts = d.nRoutePt;
  const int32_t kept = Kept(d);
  ASSERT_EQ(pts, 3);
  Mode(kPlan, 40);
  Build();
  EXPECT_EQ(d.nRoutePt, pts);
  EXPECT_EQ(Kept(d), kept);
  EXPECT_EQ(d.lDispState, 1);
}

TEST_F(NdBackUpTest, TwoElementsGiveOnePointAndNoNextTurn) {
  Mode(kRoseNav, 40);
  Plan({{0, 0}, {0, 10}}, {90, 90});
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.nRoutePt, 1);
  EXPECT_EQ(d.NextLeg.lKind, 0);
}

TEST_F(NdBackUpTest, SmallTurnCollapsesAndSharpTurnReverses) {
  Mode(kRoseNav, 40);
  Plan({{0, 0}, {0, 10}, {0.7, 20}, {1.4, 30}, {2.1, 40}}, {90, 86, 86, 86, 86});
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.NextLeg.dRadiusPx, 0.0);
  EXPECT_EQ(Px(d.NextLeg.ArcStart, d.RoutePt[1]), 0.0);
  EXPECT_EQ(Px(d.NextLeg.StraightOut, d.RoutePt[2]), 0.0);
  Plan({{0, 0}, {0, 10}, {-3.5, -9.8}, {-7, -29.6}, {-10, -49}}, {90, 260, 260, 260, 260});
  Build();
  EXPECT_NEAR(Px(d.NextLeg.ArcStart, d.RoutePt[1]), 10.0 * Scale(), 0.05);
}

// Full plans, both offset, far off the scale: the counters go past the
// arrays' ends and nothing is written there.
TEST_F(NdPlanTest, FullPlansWriteNothingPastTheArrays) {
  Mode(kRoseNav, 40);
  Build();
  for (FPLN* p : {&Prim(), &Tmpy()}) {
    for (int32_t i = 0; i < pt::kMaxElements; ++i)
      ASSERT_NE(W(*p, pt::kWaypoint, "FAR", -3000.0, i * 1.0), nullptr);
    p->lOffsetActive = 1;
    p->dOffsetNm = 1.0;
  }
  rig_.Mcdu(0).lCurFpln = 2;
  SNdDisplay& d = rig_.Disp();
  d.lFixShown[0] = 0x5A5A5A5A;
  d.NavItems[0].lSymbol = 0x5A5A5A5A;
  d.txtXtk.szText[0] = 'G';
  nd::NdWaypoint(rig_.Nd(), Tmpy());
  EXPECT_EQ(d.lFixShown[0], 0x5A5A5A5A);
  EXPECT_EQ(d.NavItems[0].lSymbol, 0x5A5A5A5A);
  EXPECT_EQ(d.txtXtk.szText[0], 'G');
  EXPECT_EQ(d.nRoutePt, 299);
  EXPECT_EQ(d.lRouteStyle[299], -1);
  // primary: path 151 points, a pen-up, 148 points; temporary: a pen-up,
  // 150 path points, a pen-up, 148 points
  EXPECT_NE(Debug().find("NdWaypoint with ( iNbBal = 0 ) || ( nPRoute = 600 )"), std::string::npos) << Debug();
  Prim().lOffsetActive = Tmpy().lOffsetActive = 0;
}

}  // namespace

namespace {

// The capturing driver copies only the symbol slots ND has written since
// its preset: after each cycle its frame is the record byte for byte, as the
// plan grows and shrinks, the range changes and the capture starts afresh.
TEST_F(NdPlanTest, TheCapturedFrameIsTheRecordThroughPlanEditsAndARangeChange) {
  ndcap::Capture& cap = *rig_.Driver(0);
  auto capturedIsRecord = [&](const char* step) {
    rig_.Host().Cycle();
    EXPECT_EQ(std::memcmp(&cap.State().Last, &rig_.Disp(), sizeof(SNdDisplay)), 0) << step;
    return Kept(cap.State().Last);
  };
  Mode(kArc, 160);
  East(Prim(), 14);
  const int32_t many = capturedIsRecord("fourteen waypoints");
  EXPECT_GE(many, 10);
  while (Prim().lNbL > 3) ASSERT_EQ(DelEleFpln(&Prim().lNbL, Prim().L, Prim().lNbL - 1), 0);
  EXPECT_LT(capturedIsRecord("three waypoints left"), many);
  for (int32_t i = 3; i < 20; ++i)
    ASSERT_NE(W(Prim(), pt::kWaypoint, ("N" + std::to_string(i)).c_str(), 5.0 * i, 10.0 * i), nullptr);
  EXPECT_GT(capturedIsRecord("twenty waypoints"), many);
  Mode(kArc, 20);
  EXPECT_LT(capturedIsRecord("range 20 NM"), many);
  cap.Reset();
  capturedIsRecord("after the capture's reset");
}

}  // namespace
