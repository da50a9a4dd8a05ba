// The PLANNER fields of the MCDU pages typed on the page rig, a table row a
// field: the format code its value is shown and read in, one good entry and
// the text it shows, and one entry out of range and one of the wrong form,
// each refused with its message and changing nothing shown. The company
// route from XAOR to XADS is in the primary plan; the aircraft is on the
// ground at XAOR.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page_rig_cols.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kHold = 75, kVertRev = 76, kHistWind = 2, kDesWind = 10, kClbWind = 99, kCrzWind = 103,
                  kStepAlts = 109;
constexpr const char* kRange = "ENTRY OUT OF RANGE";
constexpr const char* kFormat = "FORMAT ERROR";

struct FieldRow {
  const char* szName;
  int32_t lId;        // PlannerField the entry reaches
  int32_t lFormat;    // its format code (the MCDU's field-format numbering)
  const char* szKey;  // the line-select key
  const char* szGood;
  int32_t lLine, lFrom, lTo;  // where the field shows
  const char* szShown;        // what the good entry shows there
  const char* szOutOfRange;   // null: no value of the form is out of range
  const char* szWrongForm;    // null: every text has the field's form
  // The messages of the two refusals, where the field answers others.
  const char* szRangeMessage = kRange;
  const char* szFormMessage = kFormat;
};

class FieldFormats : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
  SPlanner& Pl() { return rig_->Planner(); }
  SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  void Perf(int32_t lPhase) {
    Steerer().lPhase = lPhase;
    ASSERT_TRUE(rig_->Keys(0, "<PERF>"));
  }
  // The scratchpad emptied: the queued messages removed, the typed text
  // cleared.
  void ClearPad() {
    rig_->Mcdu(0).EffAllMessages(1);
    rig_->Idle(1);
    if (!Scratch().empty()) {
      ASSERT_TRUE(rig_->Keys(0, "<CLR HELD>"));
    }
    ASSERT_EQ(Scratch(), "");
  }
  // A refused text: its message, and nothing changed on the line.
  void Refused(const FieldRow& r, const char* szTyped, const char* szMessage, const std::string& before) {
    SCOPED_TRACE(szTyped);
    ClearPad();
    ASSERT_TRUE(rig_->Type(0, szTyped));
    ASSERT_TRUE(rig_->Keys(0, r.szKey));
    EXPECT_EQ(Scratch(), szMessage);
    EXPECT_EQ(Cols(r.lLine, r.lFrom, r.lTo), before);
  }
  void Run(const FieldRow& r, const std::function<void()>& open = {}) {
    SCOPED_TRACE(r.szName);
    EXPECT_EQ(Pl().Fields.df[r.lId].lFormat, r.lFormat);
    ClearPad();
    const std::string before = Cols(r.lLine, r.lFrom, r.lTo);
    if (r.szOutOfRange) Refused(r, r.szOutOfRange, r.szRangeMessage, before);
    if (r.szWrongForm) Refused(r, r.szWrongForm, r.szFormMessage, before);
    ClearPad();
    ASSERT_TRUE(rig_->Type(0, r.szGood));
    ASSERT_TRUE(rig_->Keys(0, r.szKey));
    // Taken: no refusal (a message the entry queues may show).
    for (const char* refusal : {kRange, kFormat, "NOT ALLOWED", "NOT IN DATA BASE"}) EXPECT_NE(Scratch(), refusal);
    if (open) open();
    EXPECT_EQ(Cols(r.lLine, r.lFrom, r.lTo), r.szShown);
  }
  // The rows in order; `open` (when given) shows the page before each row
  // and after its accepted entry, for a page that entry leaves.
  void RunAll(const std::vector<FieldRow>& rows, const std::function<void()>& open = {}) {
    for (const FieldRow& r : rows) {
      if (open) open();
      Run(r, open);
    }
  }
};

// Every PLANNER field an entry reaches, with the format code it is read in
// (the SEC twins share their primary's). The RTA time shows a time
// (format 30) and takes its entry through the page's own text field.
struct FieldFormat {
  int32_t lId, lSecId;  // the secondary twin, or -1
  int32_t lFormat;
};
constexpr int32_t kNoTwin = -1;
constexpr FieldFormat kFieldFormats[] = {
    {PF_AcStatusChgCode, kNoTwin, 3},  {PF_AcStatusIdleFactor, kNoTwin, 27},
    {PF_AcStatusPerfFactor, kNoTwin, 28},
    {PF_InitATropo, PF_SecInitATropo, 1},  {PF_InitAFrom, PF_SecInitAFrom, 3},
    {PF_InitATo, PF_SecInitATo, 3},  {PF_InitALat, kNoTwin, 4},  {PF_InitALong, kNoTwin, 5},
    {PF_InitAFltNbr, PF_SecInitAFltNbr, 3},  {PF_InitAAltnCoRte, PF_SecInitAAltnCoRte, 3},
    {PF_InitACoRte, PF_SecInitACoRte, 3},  {PF_InitACostIndex, PF_SecInitACostIndex, 1},
    {PF_InitACrzFl, PF_SecInitACrzFl, 12},  {PF_InitACrzTemp, PF_SecInitACrzTemp, 1},
    {PF_InitAAltn, PF_SecInitAAltn, 3},
    {PF_InitBTaxi, PF_SecInitBTaxi, 9},  {PF_InitBZfwCg, PF_SecInitBZfwCg, 9},
    {PF_InitBZfw, PF_SecInitBZfw, 9},  {PF_InitBBlock, PF_SecInitBBlock, 9},
    {PF_InitBRteRsv, PF_SecInitBRteRsv, 9},  {PF_InitBRteRsvPct, PF_SecInitBRteRsvPct, 9},
    {PF_InitBFinal, PF_SecInitBFinal, 9},  {PF_InitBFinalTime, PF_SecInitBFinalTime, 13},
    {PF_InitBTripWind, PF_SecInitBTripWind, 21},
    {PF_ClbWindDir1, PF_SecClbWindDir1, 1},  {PF_ClbWindSpd1, PF_SecClbWindSpd1, 1},
    {PF_ClbWindAlt1, PF_SecClbWindAlt1, 26},  {PF_CrzWindDir1, PF_SecCrzWindDir1, 1},
    {PF_CrzWindSpd1, PF_SecCrzWindSpd1, 1},  {PF_CrzWindAlt1, PF_SecCrzWindAlt1, 20},
    {PF_CrzWindSat, PF_SecCrzWindSat, 2},  {PF_CrzWindSatAlt, PF_SecCrzWindSatAlt, 20},
    {PF_DesWindDir1, PF_SecDesWindDir1, 1},  {PF_DesWindSpd1, PF_SecDesWindSpd1, 1},
    {PF_DesWindAlt1, PF_SecDesWindAlt1, 26},
    {PF_PerfTakeOffV1, PF_SecPerfTakeOffV1, 1},  {PF_PerfTakeOffVr, PF_SecPerfTakeOffVr, 1},
    {PF_PerfTakeOffV2, PF_SecPerfTakeOffV2, 1},  {PF_PerfTakeOffToShift, PF_SecPerfTakeOffToShift, 1},
    {PF_PerfTakeOffFlaps, PF_SecPerfTakeOffFlaps, 1},  {PF_PerfTakeOffThs, PF_SecPerfTakeOffThs, 14},
    {PF_PerfTakeOffTransAlt, PF_SecPerfTakeOffTransAlt, 1},
    {PF_PerfTakeOffFlexTemp, PF_SecPerfTakeOffFlexTemp, 3},
    {PF_PerfTakeOffThrRed, PF_SecPerfTakeOffThrRed, 1},  {PF_PerfTakeOffAcc, PF_SecPerfTakeOffAcc, 1},
    {PF_PerfTakeOffEngOutAcc, PF_SecPerfTakeOffEngOutAcc, 1},
    {PF_PerfClbSelSpd, PF_SecPerfClbSelSpd, 19},  {PF_PerfClbPredTo, PF_SecPerfClbPredTo, 12},
    {PF_PerfClbDrtClb, PF_SecPerfClbDrtClb, 29},  {PF_PerfCrzSelSpd, PF_SecPerfCrzSelSpd, 19},
    {PF_PerfCrzDesCabinRate, PF_SecPerfCrzDesCabinRate, 1},  {PF_PerfDesMach, PF_SecPerfDesMach, 19},
    {PF_PerfDesSpd, PF_SecPerfDesSpd, 19},  {PF_PerfDesPredTo, PF_SecPerfDesPredTo, 12},
    {PF_PerfApproachQnh, PF_SecPerfApproachQnh, 25},  {PF_PerfApproachMda, PF_SecPerfApproachMda, 1},
    {PF_PerfApproachDh, PF_SecPerfApproachDh, 3},  {PF_PerfApproachTemp, PF_SecPerfApproachTemp, 1},
    {PF_PerfApproachWindDir, PF_SecPerfApproachWindDir, 1},
    {PF_PerfApproachWindSpd, PF_SecPerfApproachWindSpd, 1},
    {PF_PerfApproachTransAlt, PF_SecPerfApproachTransAlt, 1},
    {PF_PerfApproachVapp, PF_SecPerfApproachVapp, 9},
    {PF_PerfGoAroundThrRed, PF_SecPerfGoAroundThrRed, 1},  {PF_PerfGoAroundAcc, PF_SecPerfGoAroundAcc, 1},
    {PF_PerfGoAroundEngOutAcc, PF_SecPerfGoAroundEngOutAcc, 1},
    {PF_FplnSpdCstr, PF_SecFplnSpdCstr, 1},  {PF_FplnAltCstr, PF_SecFplnAltCstr, 3},
    {PF_LatRevOffset, kNoTwin, 16},  {PF_LatRevNewDest, PF_SecLatRevNewDest, 3},
    {PF_LatRevLlXing, PF_SecLatRevLlXing, 8},  {PF_LatRevIncr, PF_SecLatRevIncr, 1},
    {PF_LatRevNo, PF_SecLatRevNo, 1},
    {PF_VerRevSpdLim, PF_SecVerRevSpdLim, 1},  {PF_VerRevSpdLimAlt, PF_SecVerRevSpdLimAlt, 3},
    {PF_VerRevUtcCstr, PF_SecVerRevUtcCstr, 13},  {PF_VerRevSpdCstr, PF_SecVerRevSpdCstr, 1},
    {PF_VerRevAltCstr, PF_SecVerRevAltCstr, 3},  {PF_VerRevQnh, PF_SecVerRevQnh, 25},
    {PF_VerRevMach, PF_SecVerRevMach, 19},  {PF_VerRevStartWpt, PF_SecVerRevStartWpt, 3},
    {PF_VerRevEndWpt, PF_SecVerRevEndWpt, 3},
    {PF_StepAltsWpt, PF_SecStepAltsWpt, 3},  {PF_StepAltsAlt, PF_SecStepAltsAlt, 20},
    {PF_StepAltsDist, PF_SecStepAltsDist, 2},
    {PF_HoldInbCrs, PF_SecHoldInbCrs, 23},  {PF_HoldTurn, PF_SecHoldTurn, 3},
    {PF_HoldTime, PF_SecHoldTime, 9},  {PF_HoldDist, PF_SecHoldDist, 9},
    {PF_ProgCrzFl, kNoTwin, 12},
    {PF_FuelPredGw, kNoTwin, 9},  {PF_FuelPredCg, kNoTwin, 9},  {PF_FuelPredRteRsv, kNoTwin, 9},
    {PF_FuelPredRteRsvPct, kNoTwin, 9},  {PF_FuelPredFinal, kNoTwin, 9},
    {PF_FuelPredFinalTime, kNoTwin, 13},  {PF_FuelPred3R, kNoTwin, 9},
    {PF_AltnIdent, PF_SecAltnIdent, 3},  {PF_AltnDist, PF_SecAltnDist, 1},
    {PF_EquiTimeWindDir1, kNoTwin, 1},  {PF_EquiTimeWindSpd1, kNoTwin, 1},
    {PF_EquiTimeWindDir2, kNoTwin, 1},  {PF_EquiTimeWindSpd2, kNoTwin, 1},
    {PF_ClosestAptWind1, kNoTwin, 21},  {PF_ClosestAptWind5, kNoTwin, 21},
    {PF_ClosestAptIdent5, kNoTwin, 3},
    {PF_FixInfo1Radial1, kNoTwin, 23},  {PF_FixInfo2Radial3, kNoTwin, 23},
    {PF_PredGpsDestEta, kNoTwin, 13},  {PF_PredGpsWptEta, kNoTwin, 13},
    {PF_PredGpsDeselSat1, kNoTwin, 1},
    {PF_RtaWpt, PF_SecRtaWpt, 3},  {PF_RtaTakeOffTime, PF_SecRtaTakeOffTime, 30},
    {PF_AirwaysVia1, kNoTwin, 3},  {PF_AirwaysTo1, kNoTwin, 3},
    {PF_SecAirwaysVia1, kNoTwin, 3},  {PF_SecAirwaysTo1, kNoTwin, 3},
    {PF_DirToRadialIn, kNoTwin, 23},  {PF_DirToRadialOut, kNoTwin, 23},
    {PF_BupFplnWpt1, kNoTwin, 3},  {PF_BupFplnLat1, kNoTwin, 4},  {PF_BupFplnLon1, kNoTwin, 5},
};

TEST_F(FieldFormats, EachEnterableFieldReadsItsEntryInItsValueFormat) {
  for (const FieldFormat& f : kFieldFormats) {
    SCOPED_TRACE(f.lId);
    EXPECT_NE(Pl().Fields.df[f.lId].pHandler, nullptr);
    EXPECT_EQ(Pl().Fields.df[f.lId].lFormat, f.lFormat);
    if (f.lSecId != kNoTwin) {
      EXPECT_EQ(Pl().Fields.df[f.lSecId].lFormat, f.lFormat);
    }
  }
}

TEST_F(FieldFormats, InitA) {
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  RunAll({
      {"FLT NBR", PF_InitAFltNbr, 3, "<3L>", "AB123", 7, 1, 10, "AB123     ", nullptr, "ABCDEFGHIJK"},
      {"LAT", PF_InitALat, 4, "<4L>", "4510.5N", 9, 1, 7, "4510.5N", "9100.0N", "4510.5"},
      {"LONG", PF_InitALong, 5, "<4R>", "00510.5E", 9, 17, 24, "00510.5E", "18100.0E", "00510.5"},
      {"COST INDEX", PF_InitACostIndex, 1, "<5L>", "100", 11, 1, 3, "100", "1000", "1X0"},
      {"CRZ FL", PF_InitACrzFl, 12, "<6L>", "FL350", 13, 1, 5, "FL350", "FL451", "F350"},
      {"CRZ TEMP", PF_InitACrzTemp, 1, "<6L>", "/-50", 13, 8, 10, "-50", "/-100", "/-5X"},
      {"TROPO", PF_InitATropo, 1, "<6R>", "36000", 13, 20, 24, "36000", "41001", "3600X"},
  });
}

TEST_F(FieldFormats, InitB) {
  // The reserves are entered once the predictions computed them.
  rig_->FakePredictions([](SPlanner&) {});
  Plan().lPredValid = 1;
  ASSERT_TRUE(rig_->Keys(0, "<INIT><K13>"));
  RunAll({
      {"TAXI", PF_InitBTaxi, 9, "<1L>", "0.5", 3, 1, 4, "0.5 ", "10.0", "0.X"},
      {"ZFWCG/ZFW", PF_InitBZfw, 9, "<1R>", "25.0/200.0", 3, 15, 24, "25.0/200.0", "25.0/350.1", "25.0/2X0"},
      {"BLOCK", PF_InitBBlock, 9, "<2R>", "20.0", 5, 20, 24, " 20.0", "150.1", "2X.0"},
      {"RTE RSV", PF_InitBRteRsv, 9, "<3L>", "1.0/", 7, 1, 5, "  1.0", "10.1/", "1.X/"},
      {"RTE RSV %", PF_InitBRteRsvPct, 9, "<3L>", "/5.0", 7, 6, 10, "/ 5.0", "/15.1", "/5.X"},
      {"FINAL", PF_InitBFinal, 9, "<5L>", "2.0/", 11, 1, 5, "  2.0", "10.1/", "2.X/"},
      {"FINAL TIME", PF_InitBFinalTime, 13, "<5L>", "/0030", 11, 6, 10, "/0030", "/0131", "/0075"},
      {"TRIP WIND", PF_InitBTripWind, 21, "<6R>", "TL020", 13, 20, 24, "TL020", "TL501", "T"},
  });
}

TEST_F(FieldFormats, PerfTakeOff) {
  Perf(PHASE_PREFLIGHT);
  RunAll({
      {"V1", PF_PerfTakeOffV1, 1, "<1L>", "140", 3, 1, 3, "140", "331", "99"},
      {"VR", PF_PerfTakeOffVr, 1, "<2L>", "145", 5, 1, 3, "145", "331", "1X5"},
      {"V2", PF_PerfTakeOffV2, 1, "<3L>", "150", 7, 1, 3, "150", "331", "1X0"},
      {"TRANS ALT", PF_PerfTakeOffTransAlt, 1, "<4L>", "5000", 9, 1, 5, "5000 ", "41001", "5X00"},
      {"THR RED/ACC", PF_PerfTakeOffAcc, 1, "<5L>", "1500/2000", 11, 1, 11, " 1500/2000 ", "/41001", "/2X00"},
      {"FLAPS/THS", PF_PerfTakeOffThs, 14, "<3R>", "1/UP1.0", 7, 17, 24, " 1/UP1.0", "1/UP8.0", "1/1.0"},
      {"FLEX TO TEMP", PF_PerfTakeOffFlexTemp, 3, "<4R>", "50", 9, 21, 23, " 50", "100", "5X"},
      {"ENG OUT ACC", PF_PerfTakeOffEngOutAcc, 1, "<5R>", "1600", 11, 20, 24, " 1600", "41001", "1X00"},
  });
}

TEST_F(FieldFormats, PerfClimbAndGoAround) {
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));  // CLB
  RunAll({
      {"CLB SELECTED", PF_PerfClbSelSpd, 19, "<4L>", "250", 9, 2, 4, "250", "331", "99"},
  });
  // GO AROUND from APPR's 6R: in the go-around phase its values are set.
  Perf(PHASE_APPROACH);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  RunAll({
      {"THR RED/ACC", PF_PerfGoAroundAcc, 1, "<5L>", "1500/2000", 11, 1, 11, " 1500/2000 ", "/41001", "/2X00"},
      {"ENG OUT ACC", PF_PerfGoAroundEngOutAcc, 1, "<5R>", "1600", 11, 20, 24, " 1600", "41001", "1X00"},
  });
}

TEST_F(FieldFormats, PerfApproach) {
  Perf(PHASE_APPROACH);
  RunAll({
      {"QNH", PF_PerfApproachQnh, 25, "<1L>", "1013", 3, 1, 5, "1013 ", "1051", "10X3"},
      {"TEMP", PF_PerfApproachTemp, 1, "<2L>", "15", 5, 1, 3, " 15", "100", "1X"},
      {"MAG WIND", PF_PerfApproachWindSpd, 1, "<3L>", "270/10", 7, 1, 8, "270{17}/010", "270/201", "270/1X"},
      {"TRANS ALT", PF_PerfApproachTransAlt, 1, "<4L>", "6000", 9, 1, 5, " 6000", "41001", "6X00"},
      {"VAPP", PF_PerfApproachVapp, 9, "<5L>", "140", 11, 1, 3, "140", "351", "14X"},
      {"DH", PF_PerfApproachDh, 3, "<3R>", "200", 7, 21, 24, " 200", "701", "0700"},
  });
}

// An accepted constraint takes the page back to F-PLN: VERT REV is opened
// again for each row.
TEST_F(FieldFormats, VertRevSpeedsAreWholeKnots) {
  const int32_t i = IndexOf(Plan(), "XWA01");
  ASSERT_GT(i, 0);
  auto open = [&] {
    ASSERT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kVertRev));
    ClearPad();
  };
  RunAll({
      {"SPD LIM", PF_VerRevSpdLim, 1, "<2L>", "250/10000", 5, 1, 4, "250/", "351/10000", "2X0/10000"},
      {"SPD CSTR", PF_VerRevSpdCstr, 1, "<3L>", "250", 7, 1, 4, " 250", "2500", "ABC"},
      // 100 and 350 are the limits of a speed constraint.
      {"SPD CSTR 100", PF_VerRevSpdCstr, 1, "<3L>", "100", 7, 1, 4, " 100", "99", nullptr},
      {"SPD CSTR 350", PF_VerRevSpdCstr, 1, "<3L>", "350", 7, 1, 4, " 350", "351", nullptr},
  }, open);
}

TEST_F(FieldFormats, Hold) {
  Pl().lRevWpt = IndexOf(Plan(), "XWA01");
  Open(kHold);
  RunAll({
      {"INB CRS", PF_HoldInbCrs, 23, "<1L>", "100", 3, 1, 4, "100{17}", "361", "1X0"},
      {"TURN", PF_HoldTurn, 3, "<2L>", "L", 5, 1, 1, "L", nullptr, "X"},
      {"TIME", PF_HoldTime, 9, "<3L>", "1.5/", 7, 1, 5, " 1.5/", "10/", "1.X/"},
      {"DIST", PF_HoldDist, 9, "<3L>", "/5.0", 7, 6, 9, "5.0 ", "/100", "/5.X"},
  });
}

TEST_F(FieldFormats, ProgCruiseLevel) {
  ASSERT_TRUE(rig_->Keys(0, "<PROG>"));
  RunAll({
      {"CRZ FL", PF_ProgCrzFl, 12, "<1L>", "FL310", 3, 1, 5, "FL310", "FL451", "F310"},
  });
}

// FUEL PRED takes its entries once an engine runs, the reserves once the
// predictions are computed; the 3R weight from load 3. An entered GW goes
// into the ZFW (GW less the fuel on board); the line shows the aircraft
// model's gross weight, which before the take-off weighs the ZFW and its
// fuel: the 200 t typed.
TEST_F(FieldFormats, FuelPred) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 3;
  rig_.reset();
  StartOneMcdu(o);
  RouteXaorXads();
  pxtest::FakeManettes::Rec().lEngineRunning[0] = 1;
  rig_->FakePredictions([](SPlanner&) {});
  Plan().lPredValid = 1;
  ASSERT_TRUE(rig_->Keys(0, "<FUEL PRED>"));
  RunAll({
      {"GW", PF_FuelPredGw, 9, "<3L>", "200.0/", 7, 1, 5, "200.0", "350.1/", "2X0.0/"},
      {"CG", PF_FuelPredCg, 9, "<3L>", "/30.0", 7, 6, 10, "/30.0", "/50.1", "/3X.0"},
      {"RTE RSV", PF_FuelPredRteRsv, 9, "<4L>", "1.0/", 9, 1, 5, "  1.0", "10.1/", "1.X/"},
      {"RTE RSV %", PF_FuelPredRteRsvPct, 9, "<4L>", "/5.0", 9, 6, 10, "/ 5.0", "/15.1", "/5.X"},
      {"FINAL", PF_FuelPredFinal, 9, "<5L>", "2.0/", 11, 1, 5, "  2.0", "10.1/", "2.X/"},
      {"FINAL TIME", PF_FuelPredFinalTime, 13, "<5L>", "/0030", 11, 6, 10, "/0030", "/0131", "/0075"},
      {"JETGW", PF_FuelPred3R, 9, "<3R>", "250.0", 7, 20, 24, "250.0", "350.1", "25X.0"},
  });
  EXPECT_NEAR(Plan().dZfw, 200.0 - rig_->ModelAv().dFob, 1e-9);
}

// CLIMB WIND levels show in feet (left-aligned) up to the take-off
// transition altitude, 5000 ft at XAOR, and as flight levels above it.
TEST_F(FieldFormats, ClimbWind) {
  Open(kClbWind);
  RunAll({
      {"DIR", PF_ClbWindDir1, 1, "<1L>", "270/20/5000", 3, 1, 14, "270{17}/020/5000 ", "361/20/5000", "2X0/20/5000"},
      {"SPD", PF_ClbWindSpd1, 1, "<1L>", "280/30", 3, 1, 14, "280{17}/030/5000 ", "280/201", "280/3X"},
      {"ALT", PF_ClbWindAlt1, 26, "<1L>", "280/30/6000", 3, 1, 14, "280{17}/030/FL060", "280/30/41001", "280/30/6X00"},
  });
}

// CRUISE WIND at the first cruise waypoint of the company route, the
// profile written into the plan; its levels show as flight levels above the
// approach transition altitude.
TEST_F(FieldFormats, CruiseWind) {
  rig_->FakePredictions([](SPlanner&) {});
  Plan().lApprTransAlt = 10000;
  for (int32_t i = 0; i < Plan().lNbL; ++i)
    if (EleFpln* e = Plan().L[i]) e->lLegWord = i == 0 ? 0 : i + 1 < Plan().lNbL ? 1 : 2;
  Plan().lPredValid = 1;
  Open(kClbWind);
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kCrzWind) << rig_->Dump(0);
  RunAll({
      {"DIR", PF_CrzWindDir1, 1, "<1L>", "270/50/FL350", 3, 1, 14, "270{17}/050/FL350", "361/50/FL350", "2X0/50/FL350"},
      {"SPD", PF_CrzWindSpd1, 1, "<1L>", "280/60", 3, 1, 14, "280{17}/060/FL350", "280/201", "280/6X"},
      {"ALT", PF_CrzWindAlt1, 20, "<1L>", "280/60/FL370", 3, 1, 14, "280{17}/060/FL370", "280/60/FL411", "280/60/F370"},
      {"SAT", PF_CrzWindSat, 2, "<5L>", "-50/FL350", 11, 1, 11, "-50{17}/FL350\xC2\xB7", "-100/FL350", "-5X/FL350"},
      {"SAT ALT", PF_CrzWindSatAlt, 20, "<5L>", "-40/FL370", 11, 1, 11, "-40{17}/FL370\xC2\xB7", "-40/FL411", "-40/F370"},
  });
}

// DESCENT WIND: no approach transition altitude in this plan, the levels in
// feet.
TEST_F(FieldFormats, DescentWind) {
  Open(kDesWind);
  RunAll({
      {"DIR", PF_DesWindDir1, 1, "<1L>", "250/30/20000", 3, 1, 14, "250{17}/030/20000", "361/30/20000", "2X0/30/20000"},
      {"SPD", PF_DesWindSpd1, 1, "<1L>", "260/40", 3, 1, 14, "260{17}/040/20000", "260/201", "260/4X"},
      {"ALT", PF_DesWindAlt1, 26, "<1L>", "260/40/15000", 3, 1, 14, "260{17}/040/15000", "260/40/41001", "260/40/15X00"},
  });
}

// HISTORY WIND shows PLANNER's default lines and takes no entry.
TEST_F(FieldFormats, HistoryWindTakesNoEntry) {
  for (int32_t id : {PF_HistWindDir1, PF_HistWindSpd1, PF_HistWindFl1, PF_HistWindDir5, PF_HistWindFl5})
    EXPECT_EQ(Pl().Fields.df[id].pHandler, nullptr) << id;
  Plan().lCrzFl = 310;
  Open(kClbWind);
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kHistWind);
  const std::string before = Cols(3, 1, 16);
  ASSERT_TRUE(rig_->Type(0, "270/20"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  EXPECT_EQ(Cols(3, 1, 16), before);
}

// STEP ALTS in cruise over the company route, its legs long enough for
// steps.
TEST_F(FieldFormats, StepAlts) {
  rig_->FakePredictions(nullptr);
  Steerer().lPhase = PHASE_CRUISE;
  Plan().lCrzFl = 330;
  Plan().lPredValid = 0;
  Plan().lApprTransAlt = 10000;
  for (int32_t i = 0; i < Plan().lNbL; ++i)
    if (EleFpln* e = Plan().L[i]) {
      e->dPredAlt = 33000.0;
      e->lLegWord = 1;
      e->dLegDist = 150.0;
    }
  Open(kStepAlts);
  RunAll({
      {"ALT", PF_StepAltsAlt, 20, "<1L>", "XWA01/35000", 3, 20, 24, "FL350", "XWA01/45001", "XWA01/35X00"},
      {"WPT", PF_StepAltsWpt, 3, "<1L>", "XWA02", 3, 1, 7, "XWA02  ", "XWA02ABC", nullptr},
      {"DIST", PF_StepAltsDist, 2, "<2L>", "XWA02/20/37000", 5, 1, 7, "PD01   ", "XWA02/-999/37000", "XWA02/0/37000"},
  });
}

// A/C STATUS before take-off: CHG CODE takes "ARM" alone, which makes the
// PERF factor enterable; a PERF factor beyond 9.9 is a FORMAT ERROR.
TEST_F(FieldFormats, AcStatus) {
  ASSERT_TRUE(rig_->Keys(0, "<DATA><4L>"));
  RunAll({
      {"CHG CODE", PF_AcStatusChgCode, 3, "<5L>", "ARM", 11, 1, 3, "ARM", nullptr, "ARX", kRange, "NOT ALLOWED"},
      {"IDLE", PF_AcStatusIdleFactor, 27, "<6L>", "-2.0/", 13, 1, 5, "-2.0/", "+11/", "+1.55/"},
      {"PERF", PF_AcStatusPerfFactor, 28, "<6L>", "/1.5", 13, 6, 9, "+1.5", "/10.0", "/1X", kFormat},
      // Both parts: a refused PERF factor leaves the IDLE factor as it was.
      {"IDLE/PERF", PF_AcStatusPerfFactor, 28, "<6L>", "-3.0/2.5", 13, 1, 9, "-3.0/+2.5", "-3.0/10.0", "-3.0/2X",
       kFormat},
  });
}

}  // namespace
