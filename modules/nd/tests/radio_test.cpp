// The navaids RADIONAV tunes: their map items, the two receiver blocks with
// their needles and marks, and the deviation display of each mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"

using ::testing::HasSubstr;

namespace {

// RadioText of the left (0) or right (1) block: name, mark, frequency, DME, unit.
enum { kName = 0, kMark, kFreq, kDme, kUnit };

// The record starts zeroed, so a short ident stays terminated after strncpy, and bearing, DME
// distance, position and course begin at 0 for the tests to fill in. Refilling a slot therefore
// drops whatever an earlier step had set there. Idents passed in must be shorter than szIdent.
RadNavTuned Navaid(const char* id, int32_t type, double freq, int32_t valid = 1, int32_t identOk = 1) {
  RadNavTuned t{};
  std::strncpy(t.szIdent, id, sizeof t.szIdent);
  std::strcpy(t.szIcao, "XA");
  t.lType = type;
  t.dFreq = freq;
  t.lValid = valid;
  t.lIdentOk = identOk;
  return t;
}

class NdRadio : public ndtest::NdRigTest {
 protected:
  // The blocks follow one another with five texts each, so Txt(1, kFreq) is RadioText[7], the
  // element the ADF test reads directly.
  const NdText& Txt(int32_t block, int32_t i) { return rig_.Disp().RadioText[block * 5 + i]; }
};

TEST_F(NdRadio, VorNotReceivedShowsNameAndDashesOnly) {
  // Selector value 2 asks for a VOR, 1 for an ADF. lCanalRadio1 feeds the left block from
  // NavAid[0]; lCanalRadio2 feeds the right one from NavAid[1], or from NavAid[3] when set to ADF.
  rig_.Fcu().lCanalRadio1[0] = 2;
  rig_.Fcu().lCanalRadio2[0] = 2;
  Radio().NavAid[0] = Navaid("VOA", 7, 112.3, 0);
  Radio().NavAid[1] = Navaid("VOB", 7, 113.3, 0);
  const SNdDisplay& d = Build();
  for (int32_t b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    EXPECT_STREQ(Txt(b, kName).szText, b == 0 ? "VOR1" : "VOR2");
    EXPECT_STREQ(Txt(b, kDme).szText, "---");
    EXPECT_STREQ(Txt(b, kFreq).szText, "");
    EXPECT_STREQ(Txt(b, kUnit).szText, "NM");
    EXPECT_EQ(d.lNeedleKind[b], 0);
    EXPECT_EQ(d.lRadioColour[b], 222);
    EXPECT_EQ(Txt(b, kName).cByte, 222);
  }
}

// The DME format goes by the unrounded distance: 19.96 is below 20, so it keeps one decimal and
// rounds to "20.0", while exactly 20.0 already takes the whole-number form " 20".
TEST_F(NdRadio, VorFrequencyIdentAndDmeTexts) {
  rig_.Fcu().lCanalRadio1[0] = 2;
  struct Case {
    int32_t type, identOk, valid;
    double dme;
    const char *freq, *dmeText;
    int32_t needle, flag;
  } cases[] = {
      {7, 1, 1, 19.96, "VOA", "20.0", 1, 0},
      {7, 1, 1, 20.0, "VOA", " 20", 1, 0},
      {8, 1, 2, 5.04, "VOA", " 5.0", 1, 1},      // received but not valid 1: ident flag
      {6, 1, 1, 5.0, "VOA", "---", 1, 0},        // a VOR alone: no DME
      {7, 0, 1, 5.0, "112.30", "---", 0, 0},     // ident not decoded: the frequency
      {15, 1, 2, 5.0, "112.30", " 5.0", 0, 1},   // TACAN: always the frequency
      {9, 1, 1, 30.4, "VOA", " 30", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " dme " << c.dme);
    Radio().NavAid[0] = Navaid("VOA", c.type, 112.3, c.valid, c.identOk);
    Radio().NavAid[0].dDmeDist = c.dme;
    const SNdDisplay& d = Build();
    EXPECT_STREQ(Txt(0, kFreq).szText, c.freq);
    EXPECT_STREQ(Txt(0, kDme).szText, c.dmeText);
    EXPECT_EQ(d.lNeedleKind[0], c.needle);
    // Index 0 of lIdentFlag belongs to the ILS, 1 and 2 to the left and right block, hence one
    // above the block number.
    EXPECT_EQ(d.lIdentFlag[1], c.flag);
  }
}

// The needle is bearing minus variation, 100 - 4 = 96. Losing the ident puts the frequency in its
// place, with one decimal against two for a VOR, and removes the needle; losing reception blanks
// the text too.
TEST_F(NdRadio, AdfWithIdentGetsTheAdfNeedle) {
  rig_.Fcu().lCanalRadio2[0] = 1;
  rig_.Steerer().dMagVar = 4.0;
  Radio().NavAid[3] = Navaid("NA", 10, 375.0);
  Radio().NavAid[3].dBearing = 100.0;
  const SNdDisplay& d = Build();
  EXPECT_STREQ(Txt(1, kName).szText, "ADF2");
  EXPECT_STREQ(Txt(1, kFreq).szText, "NA");
  EXPECT_STREQ(Txt(1, kDme).szText, "");
  EXPECT_EQ(Txt(1, kName).cByte, 217);
  EXPECT_EQ(d.lRadioColour[1], 217);
  EXPECT_EQ(d.lNeedleKind[1], 2);
  EXPECT_FLOAT_EQ(d.fNeedle[1], 96.0f);
  Radio().NavAid[3].lIdentOk = 0;
  EXPECT_STREQ(Build().RadioText[7].szText, "375.0");
  EXPECT_EQ(rig_.Disp().lNeedleKind[1], 0);
  Radio().NavAid[3].lValid = 0;
  EXPECT_STREQ(Build().RadioText[7].szText, "");
  // NAV back-up marks the ident
  Radio().NavAid[3].lValid = 1;
  Radio().NavAid[3].lIdentOk = 1;
  rig_.Mcdu().lKeyState = 2;
  EXPECT_EQ(Build().lIdentFlag[2], 2);
}

// In ROSE VOR true reference without correction gives MAG, correction without true reference gives
// CORR, and both or neither give no mark. In ARC either one alone gives CORR and also recolours
// the block to 219. The needle is 50 - 5 = 45, except outside ROSE VOR in true reference, where
// nothing is subtracted and it stays at 50.
TEST_F(NdRadio, ReferenceMarkByNorthReferenceAndCorrection) {
  rig_.Fcu().lCanalRadio1[0] = 2;
  rig_.Steerer().dMagVar = 5.0;
  Radio().NavAid[0] = Navaid("VOA", 7, 112.3);
  Radio().NavAid[0].dBearing = 50.0;
  struct Case {
    int32_t mode, trueRef, corr;
    const char* mark;
    int32_t markColour, word;
    float needle;
  } cases[] = {
      // ROSE VOR: the needle by STEERER's variation
      {1, 1, 0, "MAG", 218, 222, 45.0f}, {1, 0, 1, "CORR", 219, 222, 45.0f}, {1, 1, 1, "", -1, 222, 45.0f},
      {1, 0, 0, "", -1, 222, 45.0f},
      // other modes: by the frame's variation (0 in true reference)
      {3, 1, 0, "CORR", 219, 219, 50.0f}, {3, 0, 1, "CORR", 219, 219, 45.0f}, {3, 0, 0, "", -1, 222, 45.0f},
      {2, 1, 1, "", -1, 222, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " true " << c.trueRef << " corr " << c.corr);
    rig_.Fcu().ModeND[0] = c.mode;
    rig_.Steerer().lTrueRef = c.trueRef;
    Radio().lVorCorr[0] = c.corr;
    const SNdDisplay& d = Build();
    EXPECT_STREQ(Txt(0, kMark).szText, c.mark);
    if (c.markColour >= 0) {
      EXPECT_EQ(Txt(0, kMark).cByte, c.markColour);
    }
    EXPECT_EQ(d.lRadioColour[0], c.word);
    EXPECT_FLOAT_EQ(d.fNeedle[0], c.needle);
  }
}

// Selectors beyond either end, 3 and -1, are reported with their value and then replaced by 0 in
// the FCU record itself, so the next frame reads a legal setting.
TEST_F(NdRadio, ImpossibleSelectorIsWrittenBackOff) {
  rig_.Fcu().lCanalRadio1[0] = 3;
  rig_.Fcu().lCanalRadio2[0] = -1;
  // Stale text, so that the empty string below proves the block was cleared and not just left
  // unwritten.
  nd::SetText(rig_.Disp().RadioText[0], "OLD");
  const SNdDisplay& d = Build();
  EXPECT_THAT(Debug(), HasSubstr("DisplayTuneVORs with pSFcu->lCanalRadio1[ iECP ] = 3"));
  EXPECT_THAT(Debug(), HasSubstr("DisplayTuneVORs with pSFcu->lCanalRadio2[ iECP ] = -1"));
  EXPECT_EQ(rig_.Fcu().lCanalRadio1[0], 0);
  EXPECT_EQ(rig_.Fcu().lCanalRadio2[0], 0);
  EXPECT_STREQ(d.RadioText[0].szText, "");
  EXPECT_EQ(d.lNeedleKind[0], 0);
}

// NavItems is filled without gaps: tuned navaids in receiver order, then the map's own items.
// NavAid[2] is not received and takes no slot, so NB moves up to index 2 and MAP follows at 3,
// which equals lTunedCount.
TEST_F(NdRadio, TunedNavaidsOnTheMapBeforeTheMapItems) {
  Mode(3, 40);
  Radio().NavAid[0] = Navaid("VOA", 7, 112.3);
  // Latitudes are in minutes: 2710 is 45 degrees 10 minutes north. ARC spreads the 40 NM range
  // over 301 px, so 10 NM come out at 75.25 px.
  Radio().NavAid[0].dLat = 2710.0;
  Radio().NavAid[1] = Navaid("VOB", 12, 113.3);  // an impossible class
  Radio().NavAid[2] = Navaid("NA", 10, 375.0, 0);  // not received: not drawn
  Radio().NavAid[3] = Navaid("NB", 10, 380.0);
  Side().lMapCount = 1;
  std::strcpy(Side().Map[0].szIdent, "MAP");
  Side().Map[0].lSymbol = NDS_WAYPOINT;
  const SNdDisplay& d = Build();
  EXPECT_EQ(rig_.Nd().st.lTunedCount, 3);
  EXPECT_STREQ(d.NavItems[0].Text.szText, "VOA");
  EXPECT_EQ(d.NavItems[0].lSymbol, NDS_VORDME);
  EXPECT_EQ(d.NavItems[0].Text.cByte, 220);
  EXPECT_EQ(d.NavItems[1].lSymbol, NDS_VOR);
  EXPECT_THAT(Debug(), HasSubstr("DisplayBalises with pSRadioNav->NavAid[1].lType = 12"));
  // The impossible class is corrected in RADIONAV's own record, and the same frame already draws
  // it as a plain VOR.
  EXPECT_EQ(Radio().NavAid[1].lType, 6);
  EXPECT_STREQ(d.NavItems[2].Text.szText, "NB");
  EXPECT_EQ(d.NavItems[2].lSymbol, NDS_NDB);
  EXPECT_STREQ(d.NavItems[3].Text.szText, "MAP");
  // the aircraft heads east: VOA 10 NM north lies to the left
  EXPECT_NEAR(d.NavItems[0].x, -10.0 / 40.0 * 301.0, 0.5);
  // none in ROSE VOR
  rig_.Fcu().ModeND[0] = 1;
  Build();
  // Three of the records are still valid, so it is the mode alone that empties the list.
  EXPECT_EQ(rig_.Nd().st.lTunedCount, 0);
}

// Both scales run against the sign of the deviation and stop at full deflection. The localizer has
// 47.5 px per unit up to 76 px, so -0.5 gives 23.75 and 2.0 is held at -76. The glide slope has
// 125 px per unit up to 100 px, so -0.4 gives 50 and -0.9 is held at 100. With validity 0 they go
// to -1000 and -120, whatever the deviation.
TEST_F(NdRadio, RoseIlsDeviationScales) {
  rig_.Fcu().ModeND[0] = 0;
  SRadioNav& r = Radio();
  r.lIlsTuned = 1;
  r.lIlsCrsValid = 1;
  r.dIlsCrs = 275.0;
  r.dIlsFreq = 109.9;
  struct Case {
    int32_t locValid;
    double loc;
    float locPx;
    int32_t gsValid;
    double gs;
    float gsPx;
  } cases[] = {
      {3, 2.0, -76.0f, 3, 0.8, -100.0f},   {2, -0.5, 23.75f, 2, -0.4, 50.0f}, {3, 1.6, -76.0f, 3, -0.9, 100.0f},
      {3, -1.7, 76.0f, 0, 0.1, -120.0f},   {0, 0.3, -1000.0f, 1, 0.0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loc << " " << c.gs);
    r.lLocValid = c.locValid;
    r.dLocDev = c.loc;
    r.lGsValid = c.gsValid;
    r.dGsDev = c.gs;
    const SNdDisplay& d = Build();
    EXPECT_FLOAT_EQ(d.fLatDev, c.locPx);
    EXPECT_FLOAT_EQ(d.fGsDev, c.gsPx);
    EXPECT_EQ(d.lDevBits, 4);
  }
}

// One record is changed step by step, so each stage inherits the settings before it and inserting
// a step changes what the later ones see.
TEST_F(NdRadio, RoseIlsTextsByDistanceStateAndReceiver) {
  rig_.Fcu().ModeND[0] = 0;
  rig_.ModelAv().dHeading = 270.0;
  SRadioNav& r = Radio();
  r.lIlsTuned = 1;
  r.lIlsCrsValid = 1;
  r.dIlsCrs = 275.0;
  r.dIlsFreq = 109.9;
  std::strcpy(r.szIlsIdent, "IXA");
  // At 45 the ident is held back while frequency and course still show. The DME distance of 12
  // further down releases it, although this value stays at 45.
  r.dIlsDist = 45.0;
  SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtDevIdent.szText, "");
  EXPECT_STREQ(d.txtDevFreq.szText, "109.90");
  EXPECT_STREQ(d.txtDevCrs.szText, "275");
  EXPECT_FLOAT_EQ(d.fCrsPtr, 5.0f);
  EXPECT_EQ(d.lIdentFlag[0], 0);
  EXPECT_EQ(d.txtDevFreq.cByte, 219);
  // an ILS/DME goes by its DME distance
  r.lIlsType = 5;
  r.dIlsDmeDist = 12.0;
  EXPECT_STREQ(Build().txtDevIdent.szText, "IXA");
  // course only, without a valid course: "000" against the heading
  r.lIlsTuned = 3;
  r.lIlsCrsValid = 0;
  Build();
  EXPECT_STREQ(d.txtDevCrs.szText, "000");
  // 0 - 270 is left as it is: the pointer angle is not wrapped into 0 to 360.
  EXPECT_FLOAT_EQ(d.fCrsPtr, -270.0f);
  EXPECT_EQ(d.lIdentFlag[0], 1);
  // tuned, not received, no course: dashes and the course-text bit
  r.lIlsTuned = 2;
  Build();
  EXPECT_STREQ(d.txtDevCrs.szText, "---");
  EXPECT_EQ(d.lDevBits, 4 | 16);
  // a negative course
  r.lIlsTuned = 1;
  r.lIlsCrsValid = 1;
  r.dIlsCrs = -95.0;
  Build();
  EXPECT_STREQ(d.txtDevCrs.szText, "095");
  EXPECT_EQ(d.lIlsCrsNeg, 1);
  // in approach low with dual ILS the second receiver serves
  r.lDualIls = 1;
  rig_.Steerer().lPhase = 7;
  // In phase 7 a radio altitude of 700 still selects the second receiver; at 701 the first one's
  // 109.90 comes back.
  rig_.ModelAv().dRadioAlt = 700.0;
  r.Ils2.lIlsTuned = 1;
  r.Ils2.lIlsCrsValid = 1;
  r.Ils2.dIlsCrs = 95.0;
  r.Ils2.dIlsFreq = 110.3;
  std::strcpy(r.Ils2.szIlsIdent, "IXB");
  Build();
  EXPECT_STREQ(d.txtDevIdent.szText, "IXB");
  EXPECT_STREQ(d.txtDevFreq.szText, "110.30");
  EXPECT_EQ(d.lIlsCrsNeg, 0);
  rig_.ModelAv().dRadioAlt = 701.0;
  EXPECT_STREQ(Build().txtDevFreq.szText, "109.90");
  // nothing tuned: the texts are left
  r.lIlsTuned = 0;
  nd::SetText(d.txtDevFreq, "KEEP");
  EXPECT_STREQ(Build().txtDevFreq.szText, "KEEP");
  EXPECT_EQ(d.lDevBits, 0);
}

// The to/from value follows the angle between bearing and set course: up to and including 90
// degrees it is 1, beyond that -1. 45 against 30 is 15 apart, hence 1; 45 against 180 is 135
// apart, hence -1; 180 against 270 is exactly 90 and still 1.
TEST_F(NdRadio, RoseVorToFromDeviationAndCourse) {
  rig_.Fcu().ModeND[0] = 1;
  rig_.ModelAv().dHeading = 30.0;
  SRadioNav& r = Radio();
  r.NavAid[0] = Navaid("VOA", 7, 112.3);
  r.NavAid[0].lCrsSet = 1;
  struct Case {
    double brg;
    int32_t crs;
    float toFrom;
  } cases[] = {{45.0, 30, 1.0f}, {45.0, 180, -1.0f}, {180.0, 30, -1.0f}, {180.0, 180, 1.0f},
               {45.0, 90, 1.0f}, {180.0, 270, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brg << "/" << c.crs);
    r.NavAid[0].dBearing = c.brg;
    r.NavAid[0].lCrs = c.crs;
    EXPECT_FLOAT_EQ(Build().fToFrom, c.toFrom);
  }
  r.NavAid[0].lCrs = 45;
  // The VOR bar moves 7.6 px per unit against the sign: 5.0 gives -38, while -12.0 would give 91.2
  // and is held at 76. The course pointer is 45 - 30 = 15.
  r.dVorDev[0] = 5.0;
  SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtDevIdent.szText, "VOA");
  EXPECT_STREQ(d.txtDevFreq.szText, "112.30");
  EXPECT_STREQ(d.txtDevCrs.szText, "045");
  EXPECT_EQ(d.txtDevCrs.cByte, 220);
  EXPECT_EQ(d.txtDevIdent.cByte, 222);
  EXPECT_EQ(d.lDevBits, 8 | 16);
  EXPECT_FLOAT_EQ(d.fVorCrsPtr, 15.0f);
  EXPECT_FLOAT_EQ(d.fLatDev, -38.0f);
  r.dVorDev[0] = -12.0;
  EXPECT_FLOAT_EQ(Build().fLatDev, 76.0f);
  r.NavAid[0].lIdentOk = 0;
  EXPECT_FLOAT_EQ(Build().fLatDev, -1000.0f);
  EXPECT_STREQ(d.txtDevIdent.szText, "");
  // a TACAN: neither ident nor frequency, its course still
  r.NavAid[0] = Navaid("TCA", 15, 115.0);
  r.NavAid[0].lCrsSet = 1;
  r.NavAid[0].lCrs = 200;
  Build();
  EXPECT_STREQ(d.txtDevIdent.szText, "");
  EXPECT_STREQ(d.txtDevFreq.szText, "");
  EXPECT_STREQ(d.txtDevCrs.szText, "200");
  // the second receiver for the first officer
  rig_.Hr().lPilotSide = 1;
  // The course-set flag is 0 in this record, so the course shows dashes although NavAid[0] still
  // holds 200.
  r.NavAid[1] = Navaid("VOB", 7, 113.3);
  EXPECT_STREQ(Build().txtDevIdent.szText, "VOB");
  EXPECT_STREQ(d.txtDevCrs.szText, "---");
}

// Without the LS button ARC shows no ILS course and sets no bit. With it the pointer is course
// minus heading, 100 - 90 = 10; lIlsRecv 1 adds the variation of 3, giving 13.
TEST_F(NdRadio, IlsCourseInArcWithTheLsButton) {
  rig_.Fcu().ModeND[0] = 3;
  rig_.ModelAv().dHeading = 90.0;
  rig_.Steerer().dMagVar = 3.0;
  SRadioNav& r = Radio();
  r.lIlsTuned = 1;
  r.lIlsCrsValid = 1;
  r.dIlsCrs = 100.0;
  SNdDisplay& d = Build();
  EXPECT_STREQ(d.txtDevCrs.szText, "---");
  EXPECT_EQ(d.lDevBits, 0);
  rig_.Fcu().lPbState[FCU_PB_ILS1] = 1;
  Build();
  EXPECT_STREQ(d.txtDevCrs.szText, "100");
  EXPECT_FLOAT_EQ(d.fCrsPtr, 10.0f);
  EXPECT_EQ(d.lDevBits, 1);
  r.lIlsRecv = 1;
  EXPECT_FLOAT_EQ(Build().fCrsPtr, 13.0f);
}

// 7 is replaced by 4, PLAN, in the FCU record, so the next reader of the mode finds a legal value.
TEST_F(NdRadio, ImpossibleModeIsReportedWithSideAndWrittenBack) {
  rig_.Fcu().ModeND[0] = 7;
  Build();
  EXPECT_THAT(Debug(), HasSubstr("ShowNDDeviations with pSFcu->ModeND[ 0 ] = 7"));
  EXPECT_EQ(rig_.Fcu().ModeND[0], 4);
}

}  // namespace
