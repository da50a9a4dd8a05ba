// CLR of flight-plan lines through the scenario rig: a table of plans, the
// line cleared, the answer and the plan left.
#include <functional>

#include "scenario_fixture.h"

namespace {

using pxtest::Add;
using pxtest::ScenarioRig;

// FROM XAOR (another FROM is a waypoint), the waypoints of a list ("DISC" for a discontinuity, "(X)" for
// a pseudo waypoint, "HOLD" a hold), DEST XADS, END OF F-PLN, NO ALTN F-PLN; legs linked.
void Build(FPLN& p, std::initializer_list<const char*> mids, const char* szFrom = "XAOR") {
  while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
  // The fixed idents decide the type: XAOR makes an origin, while any other start gives a plan
  // already under way, as the PPOS and XWFR cases need.
  Add(p, std::strcmp(szFrom, "XAOR") == 0 ? pt::kOrigin : pt::kWaypoint, szFrom, 2700.0, 300.0);
  double lat = 2700.0;
  for (const char* m : mids) {
    lat += 10.0;
    // The exact words are tested before the bracket. Any other text, MANUAL included, becomes a
    // plain waypoint of that name.
    const int32_t t = std::strcmp(m, "DISC") == 0   ? pt::kDisco
                      : std::strcmp(m, "HOLD") == 0 ? pt::kHold
                      : m[0] == '('                 ? pt::kPseudo
                                                    : pt::kWaypoint;
    Add(p, t, t == pt::kDisco || t == pt::kHold ? "" : m, lat, 300.0);
  }
  Add(p, pt::kDest, "XADS", 2820.0, 300.0);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  // Linking waits until every element is in, because the bound comes from the count: it runs from
  // index 1 to the destination and leaves out the last two marks. With one waypoint there are five
  // elements, so 1 and 2 are linked.
  for (int32_t i = 1; i + 2 < p.lNbL; ++i) LinkEleFpln(&p.lNbL, p.L, 6, i, "");
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
}

// Puts the aircraft under managed lateral guidance in the given phase and mode. In the table, mode
// 1 protects the TO waypoint and mode 7 lets it be cleared.
void Nav(int32_t lPhase, uint8_t cLatMode) {
  SSteerer& s = pxtest::FakeSteerer::Rec();
  s.lPhase = lPhase;
  s.lLatManaged = 2;
  s.cLatMode = cLatMode;
}

// One row of the table. The setup runs after the loop has reset the steering state, so a row may
// override it; the call is a function so that a row can clear either a waypoint or a constraint.
struct ClrCase {
  const char* szName;
  std::function<void(FPLN&)> setup;
  std::function<int32_t(FlightServices&)> clear;
  int32_t lResult;
  const char* szShape;  // null: the plan is unchanged
};

TEST_F(ScenarioTest, ClearTable) {
  // Indices count from the FROM element at 0. An answer of 9 means cleared; 4, 17 and 26 are
  // refusals and leave the shape as it was. Clearing index 1 behind the origin closes the plan up,
  // while clearing index 2 of a longer plan leaves a discontinuity in the waypoint's place.
  const ClrCase kCases[] = {
      {"TO with NAV engaged", [](FPLN& p) { Build(p, {"XA1", "XA2"}); Nav(4, 1); },
       [](FlightServices& s) { return s.ClrFplnWpt(1); }, 17, nullptr},
      {"TO in heading mode closes up", [](FPLN& p) { Build(p, {"XA1", "XA2"}); Nav(4, 7); },
       [](FlightServices& s) { return s.ClrFplnWpt(1); }, 9,
       "ORIGIN XAOR / WPT XA2 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"DISC after PPOS", [](FPLN& p) { Build(p, {"DISC", "XA1"}, "PPOS"); },
       [](FlightServices& s) { return s.ClrFplnWpt(1); }, 4, nullptr},
      {"DISC between one waypoint twice", [](FPLN& p) { Build(p, {"XA1", "XA2", "DISC", "XA2", "XA3"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(3); }, 9,
       "ORIGIN XAOR / WPT XA1 / WPT XA2 / WPT XA3 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"(LIM) with its limit",
       [](FPLN& p) {
         Build(p, {"XA1", "(LIM)", "XA2"});
         // Set after Build, which makes the elements and szTo anew but leaves other plan fields
         // alone. The row compares the shape; the flag itself is checked in the next test.
         p.lClbSpdLimOn = 1;
       },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 9,
       "ORIGIN XAOR / WPT XA1 / WPT XA2 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"(T/C)", [](FPLN& p) { Build(p, {"XA1", "(T/C)", "XA2"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 4, nullptr},
      {"(T/D)", [](FPLN& p) { Build(p, {"XA1", "(T/D)", "XA2"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 4, nullptr},
      {"(DECEL)", [](FPLN& p) { Build(p, {"XA1", "(DECEL)", "XA2"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 4, nullptr},
      {"END OF F-PLN", [](FPLN& p) { Build(p, {"XA1"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(3); }, 4, nullptr},
      {"a waypoint further down leaves a discontinuity", [](FPLN& p) { Build(p, {"XA1", "XA2", "XA3"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 9,
       "ORIGIN XAOR / WPT XA1 / DISCONTINUITY / WPT XA3 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"a hold with its second element", [](FPLN& p) { Build(p, {"XA1", "XA2", "HOLD", "XA2", "XA3"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(3); }, 9,
       "ORIGIN XAOR / WPT XA1 / WPT XA2 / WPT XA3 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"the waypoint before a hold takes the hold along", [](FPLN& p) { Build(p, {"XA1", "XA2", "HOLD", "XA2", "XA3"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 9,
       "ORIGIN XAOR / WPT XA1 / DISCONTINUITY / WPT XA3 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"the element after a hold goes with it", [](FPLN& p) { Build(p, {"XA1", "XA2", "HOLD", "XA2", "XA3"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(4); }, 9,
       "ORIGIN XAOR / WPT XA1 / WPT XA2 / WPT XA3 / DEST XADS / END OF F-PLN / NO ALTN F-PLN"},
      {"MANUAL after an FM leg", [](FPLN& p) {
         Build(p, {"XA1", "MANUAL", "DISC", "XA2"});
         // The leg kind sits on XA1, the element before MANUAL, because it describes the leg that
         // leaves it.
         p.L[1]->lLegKind = 10;
       },
       [](FlightServices& s) { return s.ClrFplnWpt(2); }, 4, nullptr},
      {"DISC after MANUAL", [](FPLN& p) { Build(p, {"XA1", "MANUAL", "DISC", "XA2"}); },
       [](FlightServices& s) { return s.ClrFplnWpt(3); }, 4, nullptr},
      {"bare waypoint constraints", [](FPLN& p) { Build(p, {"XA1"}); },
       [](FlightServices& s) { return s.ClrFplnCstr(1, 1); }, 4, nullptr},
      {"origin with only an RTA",
       [](FPLN& p) {
         Build(p, {"XA1"});
         // An RTA without a take-off time has an answer of its own, 26, as against 4 when the
         // origin has neither. The value stays in the plan for later rows unless a call removes
         // it.
         p.dRtaTime = 700.0;
       },
       [](FlightServices& s) { return s.ClrFplnCstr(0, 1); }, 26, nullptr},
      {"FROM before the destination", [](FPLN& p) { Build(p, {}, "XWFR"); },
       [](FlightServices& s) { return s.ClrFplnWpt(0); }, 9,
       "WPT PPOS / DISCONTINUITY / END OF F-PLN / NO ALTN F-PLN"},
  };
  for (const ClrCase& c : kCases) {
    // Rows share one rig, so the phase and the managed flag that Nav changed are put back before
    // each setup.
    pxtest::FakeSteerer::Rec().lPhase = 2;
    pxtest::FakeSteerer::Rec().lLatManaged = 0;
    rig_->Side(0);
    c.setup(primary());
    // Taken after the setup and before the call, so that a refused clear is compared with the plan
    // of its own row.
    const std::string before = Shape(primary());
    const std::string coRte = "CORTE1";
    // Written after the setup, as the last change before the call, so its loss on a refusal can be
    // blamed on the clear.
    std::snprintf(primary().szCoRte, sizeof primary().szCoRte, "%s", coRte.c_str());
    EXPECT_EQ(c.clear(svc()), c.lResult) << c.szName;
    EXPECT_EQ(Shape(primary()), c.szShape ? c.szShape : before) << c.szName;
    // a refused CLR keeps the company route
    if (c.lResult != 9) EXPECT_STREQ(primary().szCoRte, coRte.c_str()) << c.szName;
  }
}

TEST_F(ScenarioTest, ClearOfLimDropsItsLimitAndOfFromEmptiesTheTo) {
  FPLN& p = primary();
  Build(p, {"XA1", "(LIM)", "XA2"});
  // The route type of the mark tells which limit it stands for; with 0, clearing it has to switch
  // off the climb limit.
  p.L[2]->lTypeRte = 0;  // the climb limit
  p.lClbSpdLimOn = 1;
  rig_->Side(0);
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  EXPECT_EQ(p.lClbSpdLimOn, 0);

  // With the destination right behind FROM, clearing FROM takes the destination too, leaving PPOS,
  // a discontinuity and the end marks. The TO ident and the four destination fields must follow.
  Build(p, {}, "XWFR");
  ASSERT_EQ(svc().ClrFplnWpt(0), 9);
  EXPECT_EQ(p.szTo[0], '\0');
  for (PlannerField f : {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob})
    EXPECT_EQ(rec().Fields.df[f].lState, FIELD_DASHES_SMALL);
  EXPECT_EQ(pxtest::FakeSteerer::Rec().lGuidMode, 6);
  // the present position element takes the aircraft's time
  EXPECT_EQ(p.L[0]->dPredTime, rig_->Host().Record().lSecOfDay / 60.0);
}

TEST_F(ScenarioTest, ClearOfTheMachSegmentEndWhereItStartsDeletesIt) {
  FPLN& p = primary();
  Build(p, {"XA1", "XA2", "XA3"});
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.dCstMach = 0.82;
  // The segment is held by element ids, not indices, so it survives shifts in the list. Here it
  // runs from XA1 to XA2; losing XA2 leaves it no length, and it is deleted with both ids at -1.
  p.MachSeg.lMachSegStartId = p.L[1]->lId;
  p.MachSeg.lMachSegEndId = p.L[2]->lId;
  rig_->Side(0);
  // Earlier messages are dropped so that each side must show exactly one, the deletion.
  ScenarioRig::ClearLogs();
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  EXPECT_EQ(p.MachSeg.lMachSegStartId, -1);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
  EXPECT_EQ(p.MachSeg.dCstMach, 0.0);
  for (int32_t s = 0; s < 2; ++s)
    EXPECT_EQ(ScenarioRig::Mcdu(s).Numbers(), std::vector<int32_t>{MCDU_MSG_MACH_SEGMENT_DELETED}) << s;

  // the start moves on when its element goes
  Build(p, {"XA1", "XA2", "XA3"});
  // The segment now runs from XA2 to the destination. Clearing XA2 puts a discontinuity at index
  // 2, so the start has to pass over it to XA3 at index 3, taking both its id and its ident.
  p.MachSeg.lMachSegStartId = p.L[2]->lId;
  p.MachSeg.lMachSegEndId = p.L[4]->lId;  // the destination
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  EXPECT_EQ(p.MachSeg.lMachSegStartId, p.L[3]->lId);
  EXPECT_STREQ(p.MachSeg.szStartWpt, "XA3");
}

TEST_F(ScenarioTest, ClearingAbsentMarksAndStepsCountsNothing) {
  FPLN& p = primary();
  Build(p, {"XA1", "(1010)", "XA2"});
  p.lTimeMarkerCount = 1;
  p.dTimeMarker[0] = 600.0;
  // The mark (1010) stands at 10 x 60 + 10 = 610 minutes, while the single slot holds 600. The
  // mark leaves the plan, but the slot and the count stay, since nothing matched.
  p.L[2]->dPredTime = 610.0;  // no slot holds its time
  rig_->Side(0);
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  EXPECT_EQ(p.lTimeMarkerCount, 1);
  EXPECT_EQ(p.dTimeMarker[0], 600.0);
  // "(S/C)" behind an element without a step, on an empty step list
  Build(p, {"XA1", "(S/C)", "XA2"});
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  // The list was empty, so lowering the count without a match would give -1.
  EXPECT_EQ(p.Steps.lStepCount, 0);
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XA1 / WPT XA2 / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  // a step at the element before goes with its flag
  Build(p, {"XA1", "(S/D)", "XA2"});
  // The flag on XA1 says that the step belongs to it, and its ident finds the entry in slot 1.
  // Slot 0 must stay, and the count falls from 2 to 1.
  p.L[1]->lStepFlag = 1;
  p.Steps.lStepCount = 2;
  std::snprintf(p.Steps.Step[0].szIdent, 8, "XA0");
  std::snprintf(p.Steps.Step[1].szIdent, 8, "XA1");
  ASSERT_EQ(svc().ClrFplnWpt(2), 9);
  EXPECT_EQ(p.Steps.lStepCount, 1);
  EXPECT_STREQ(p.Steps.Step[0].szIdent, "XA0");
  EXPECT_EQ(p.L[1]->lStepFlag, 0);
}

TEST_F(ScenarioTest, ClearOfConstraintsOnAPointAndTheOrigin) {
  FPLN& p = primary();
  Build(p, {"XA1"});
  // Speed, altitude and RTA are all set on one point, because a single clear of the right line has
  // to remove them together.
  p.L[1]->dSpdCstr = 250.0;
  p.L[1]->lTypeCAlt = 7;
  p.L[1]->lAltCstr1 = 9000;
  p.L[1]->lAltCstr2 = 11000;
  p.dRtaTime = 700.0;
  p.lTimeCstrSet = 1;
  rig_->Side(0);
  // Refused first, while every constraint is still set, so the clear after it shows that the
  // refusal removed nothing it needed.
  ASSERT_EQ(svc().ClrFplnCstr(1, 2), 4);  // another part of the right line
  ASSERT_EQ(svc().ClrFplnCstr(1, 1), 9);
  EXPECT_EQ(p.L[1]->dSpdCstr, 0.0);
  EXPECT_EQ(p.L[1]->lTypeCAlt, 0);
  EXPECT_EQ(p.L[1]->lAltCstr2, 0);
  EXPECT_EQ(p.dRtaTime, -1.0);
  EXPECT_EQ(p.lTimeCstrSet, 0);

  // The RTA went with the clear above, so the take-off time is the origin's one remaining value.
  // It clears to -1, which stands for none, and a second attempt finds nothing.
  p.dTakeOffTime = 500.0;
  EXPECT_EQ(svc().ClrFplnCstr(0, 1), 9);
  EXPECT_EQ(p.dTakeOffTime, -1.0);
  EXPECT_EQ(svc().ClrFplnCstr(0, 1), 4);  // neither take-off time nor RTA
  pxtest::FakeSteerer::Rec().lPhase = 3;
  EXPECT_EQ(svc().ClrFplnCstr(0, 1), 4);
}

}  // namespace
