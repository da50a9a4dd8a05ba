// The PLANNER fields of the MCDU pages typed on the page rig, a table row a
// field: its format code as the field's Part gives it, one good entry and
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

constexpr int32_t kHold = 75, kVertRev = 76;
constexpr const char* kRange = "ENTRY OUT OF RANGE";
constexpr const char* kFormat = "FORMAT ERROR";

struct FieldRow {
  const char* szName;
  int32_t lId;        // PlannerField the entry reaches
  int32_t lFormat;    // its format code (Part 6.108's numbering)
  const char* szKey;  // the line-select key
  const char* szGood;
  int32_t lLine, lFrom, lTo;  // where the field shows
  const char* szShown;        // what the good entry shows there
  const char* szOutOfRange;   // null: no value of the form is out of range
  const char* szWrongForm;    // null: every text has the field's form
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
    if (!Scratch().empty()) ASSERT_TRUE(rig_->Keys(0, "<CLR HELD>"));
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
    if (r.szOutOfRange) Refused(r, r.szOutOfRange, kRange, before);
    if (r.szWrongForm) Refused(r, r.szWrongForm, kFormat, before);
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

}  // namespace
