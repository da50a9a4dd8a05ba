// State file 16 through the host services: the bytes of a save, round trips,
// older versions written here item by item, and refused files that leave
// STEERER as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "pxtest/steerer_rig.h"

namespace {

using pxtest::SteererRig;

// Bytes of each item of the version 5.0 layout, item 1 first; an older
// version leaves out its gated items (Widths below).
const std::map<int32_t, int32_t> kWidth = {
    {1, 8},   {2, 4},   {3, 112}, {4, 12},  {5, 16},  {6, 32},  {7, 20},  {8, 8},
    {9, 4},   {10, 8},  {11, 4},  {12, 48}, {13, 4},  {14, 32}, {15, 4},  {16, 8},
    {17, 4},  {18, 4},  {19, 4},  {20, 8},  {21, 8},  {22, 8},  {23, 8},  {24, 12},
    {25, 4},  {26, 16}, {27, 4},  {28, 24}, {29, 5},  {30, 4},  {31, 12}, {32, 4},
    {33, 8},  {34, 4},  {35, 4},  {36, 4},  {37, 8},  {38, 8},  {39, 8},  {40, 8},
    {41, 8},  {42, 8},  {43, 8},  {44, 16}, {45, 16}, {46, 32}, {47, 4},  {48, 40},
    {49, 16}, {50, 24}, {51, 16}, {52, 16}, {53, 8},  {54, 8},  {55, 8},  {56, 8},
    {57, 4},  {58, 40}, {59, 8},  {60, 8}};

// The widths a file of `version` holds.
std::map<int32_t, int32_t> Widths(double version) {
  // The gates are cumulative: each test removes what later versions added, so an old version
  // passes through several of them. By this table 5.0 gives 801 bytes, 3.0 gives 745 and 2.0 gives
  // 649. A version equal to a gate already holds that gate's items, because the tests use a strict
  // less-than.
  std::map<int32_t, int32_t> w = kWidth;
  if (version < 3.0)
    for (int32_t k : {4, 24, 25, 26, 31, 32, 58}) w.erase(k);
  if (version < 4.0) {
    w.erase(27);
    // Item 31 holds three longs from 4.0 on and two before. The count check matters because below
    // 3.0 the item is already erased, and a plain w[31] would put it back into the layout.
    if (w.count(31)) w[31] = 8;
  }
  if (version < 4.001) w.erase(59);
  if (version < 4.1) {
    w.erase(28);
    w.erase(60);
  }
  if (version < 4.101) w.erase(41);
  if (version < 2.0) w.erase(42);
  return w;
}

// Writes the low n bytes of v, least significant first, whatever the byte order of the machine
// running the test. Le(0x01020304, 4) gives 04 03 02 01.
std::string Le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}
// Takes the bit pattern of the double through memcpy, so NaN and infinity reach the file
// unchanged. 5.0 has the pattern 0x4014000000000000 and is therefore written as six zero bytes,
// then 14 and 40.
std::string D(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return Le(u, 8);
}
std::string L(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }

// A file of `version`: each item its content when given, else zeros.
std::string File(double version, std::map<int32_t, std::string> content) {
  // The map is a by-value copy, so item 1 can be overwritten without touching the caller's map. A
  // version passed in as content is lost; tests that need a different one patch the first eight
  // bytes afterwards.
  content[1] = D(version);
  // An all-zero item 2 would be phase 0, which a restore refuses, so a file that says nothing
  // about the phase gets the valid phase 3.
  if (!content.count(2)) content[2] = L(3);
  std::string out;
  for (const auto& [k, width] : Widths(version)) {
    std::string item = content.count(k) ? content[k] : std::string();
    // The item is forced to its width, with short content padded with zeros and long content cut,
    // so that a test can't shift the items behind it. Content for an item the version doesn't have
    // is never looked up and leaves no bytes.
    item.resize(static_cast<size_t>(width), '\0');
    out += item;
  }
  return out;
}

// Each test gets its own started and bound rig that has run one cycle. The helpers go through the
// rig's state file, so Saved followed by rig.Restore reads back what was just written, and
// RestoreBytes replaces the file.
class State : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    rig.Cycle();
  }
  // Writes `bytes` as the state file and restores it.
  void RestoreBytes(const std::string& bytes) {
    // A fatal assertion in this helper ends only the helper, not the test that called it. Restore
    // is expected to return 0 for refused files as well, so a caller has to look at the state or
    // the event text to learn whether the bytes were taken.
    ASSERT_TRUE(pxtest::WriteFile(rig.StatePath(), bytes));
    EXPECT_EQ(rig.Restore(), 0);
  }
  std::string Saved() {
    EXPECT_EQ(rig.Save(), 0);
    return pxtest::ReadFile(rig.StatePath());
  }
  // Counts occurrences in the event text gathered so far. Clearing rig.Log() doesn't shorten that
  // text, so callers take the count before and after a step and compare the two.
  size_t Lines(const std::string& part) {
    const std::string ev = rig.Host().Events();
    size_t n = 0;
    for (size_t p = 0; (p = ev.find(part, p)) != std::string::npos; ++p) ++n;
    return n;
  }
  // Something in every group of the state, so that a restore shows.
  void Populate() {
    // The values have to lie inside the ranges a restore accepts, otherwise the round trip would
    // be refused: the phase can't be 0 or 9, lSpdMode can't be 3, and lHoldingPhase is set to 16
    // where 17 is refused.
    SSteerer& r = rig.Rec();
    r.lPhase = 6;
    r.cThrMode = 9;
    r.cThrBox = 1;
    r.lThrTime = 0x01020304;
    r.cThrDetail = 2;
    std::strcpy(r.szThrDetail, "+45");
    r.cFmaMsg = 5;
    std::strcpy(r.szFmaMsg, "250");
    r.cVertMode = 4;
    std::strcpy(r.szVertText, "-1500");
    r.cVertBox = 2;
    r.lVertTime = 43210;
    r.cAltArmed = 6;
    r.cVertArmed = 8;
    r.cSpdMsg = 9;
    r.cLatMode = 5;
    r.cLatBox = 1;
    r.lLatTime = 43211;
    r.cLatArmed = 3;
    r.cApprCap = 3;
    r.cApprCapBox = 1;
    r.lApprCapTime = 43212;
    r.cCapWarn = 2;
    r.cCapWarnBox = 1;
    r.lCapWarnTime = 43213;
    r.cMinimum = 4;
    std::strcpy(r.szMinimum, " 200");
    r.cApEngaged = 3;
    r.cApBox = 1;
    r.lApTime = 43214;
    r.cFdEngaged = 2;
    r.cFdBox = 1;
    r.lFdTime = 43215;
    r.cAthrState = 2;
    r.cAthrBox = 1;
    r.lAthrTime = 43216;
    r.lAthrCond = 3;
    r.lNoApFd = 0;
    r.lApEngagedOnce = 1;
    r.lActApprConfirm = 1;
    r.lSpdMode = 2;
    r.lLatManaged = 2;
    r.lVertManaged = 2;
    r.dSpdTarget = 280.5;
    r.dLatTarget = 123.25;
    r.dVertTarget = -3.0;
    r.dAltTarget = 11000;
    r.lTurnDir = 2;
    r.lAltCstr = 1;
    r.lAltCapture = 1;
    r.lHoldActive = 1;
    r.lHoldEntryKind = 2;
    r.dHoldEntryAngle = 71.5;
    r.lHoldExit = 1;
    r.dVertDev = -120.5;
    r.lGuidMode = 31;
    r.dXtk = 0.25;
    r.dDistToGo = 12.5;
    r.dGuidCourse = 270.125;
    r.dDistToLand = 80.75;
    r.dTurnAnticip = 1.5;
    r.dMagVar = -2.5;
    r.lHoldingPhase = 16;
    r.dHoldLegDist = 4.5;
    r.dHoldInbound = 90.0;
    r.dHoldTurnRadius = 1.75;
    r.dHoldExitLegDist = 3.5;
    r.lHoldTurn = 1;
    r.dHoldLapEndMin = 725.5;
    steerer::Internal& in = rig.St().in;
    // Distinct values make two swapped items visible in a comparison. They run 2.5, 4.0, 5.5 and
    // so on up to 71.5, all exact in binary and well inside the latitude and longitude limits, so
    // they can also stand in for positions.
    double x = 1.0;
    // Every double of Internal a distinct value, every long too.
    for (double* d : {&in.dVsShown, &in.dFpaShown, &in.dIntcptTimer, &in.dAltCaptured,
                      &in.dApOffToneTimer, &in.dNextClbCstrAlt, &in.dNextDesCstrAlt,
                      &in.dVsAlertTimer[0], &in.dVsAlertTimer[1], &in.dPrevVertSpd,
                      &in.dManagedSpd, &in.dCrossoverAlt, &in.dPrevAlt, &in.dDesSpdLimit,
                      &in.dApprSpdFrozen, &in.dOverspeedTimer, &in.dManagedCourse,
                      &in.dLatCommand, &in.dPrevSelHdg, &in.dPrevSelTrk, &in.dHoldOutbound,
                      &in.dHoldEntryCourse, &in.dHoldTurnCourse, &in.dHoldHdgTarget,
                      &in.dHoldCentreLat, &in.dHoldCentreLong, &in.dTeardropLat,
                      &in.dTeardropLong, &in.dParallelFactor, &in.dGate[0], &in.dGate[1],
                      &in.dPrevGateBrg, &in.dHoldLegFlown, &in.dPrevDistToGo, &in.dOutEndLat,
                      &in.dOutEndLong, &in.dOutEndGate[0], &in.dOutEndGate[1],
                      &in.dPrevOutEndBrg, &in.dAltAtAltPull, &in.dPrevRadioAlt,
                      &in.dBaroDisTimer, &in.dAltDevToneTimer, &in.dReminderTimer,
                      &in.dBaroModeTimer, &in.dLeverMsgTimer, &in.dPrevAcSpeed})
      *d = (x += 1.5);
    // Starts at 101 because of the pre-increment, which keeps these longs apart from the small
    // codes set above. A new long or double of Internal has to be added to these lists by hand.
    // lPromptTime isn't in them; the prompt tests set it themselves.
    int32_t n = 100;
    for (int32_t* l : {&in.lFdAutoEngaged, &in.lDhShown, &in.lMdaShown, &in.lApOffWarn,
                       &in.lGreenDotPosted, &in.lTouchdownTime, &in.lPrevEngRunning,
                       &in.lPrevLever[0], &in.lPrevLever[1], &in.lTakeOffPromptShown,
                       &in.lHoldSpdPosted, &in.lSpdLimPosted, &in.lSpdErrPosted,
                       &in.lSettingSpdPosted, &in.lSettingSpdTimer, &in.lPrevNorthRefSw,
                       &in.lPrevArea, &in.lHoldLaps, &in.lClbAccLatch, &in.lGaAccLatch,
                       &in.lPurgeResult, &in.lAltDevTone, &in.lReminder})
      *l = ++n;
    // Five characters are copied without a terminator, so this member is compared with memcmp over
    // five bytes and not as a C string.
    std::memcpy(in.szGaDest, "XADSX", 5);
  }
  SteererRig rig;
};

// Every member compared through the bytes a save writes (item 25 aside, which
// holds an age).
void ExpectSameState(const steerer::Steerer& a, const steerer::Steerer& b) {
  // Both sides go through the same writer, so this can't see a member that the writer leaves out.
  // Tests that depend on a particular member also read it directly.
  std::vector<uint8_t> x = steerer::StateBytes(a), y = steerer::StateBytes(b);
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(x, y);
}

TEST_F(State, SaveWritesTheDocumentedBytes) {
  Populate();
  const std::string bytes = Saved();
  ASSERT_EQ(bytes.size(), 801u);
  // The explicit length is needed because the text begins with zero bytes; without it the string
  // would be empty.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\0\x14\x40", 8));  // 5.0
  EXPECT_EQ(bytes.substr(8, 4), L(6));
  // FMA members at their block offsets, filler 0.
  const std::string fma = bytes.substr(12, 112);
  EXPECT_EQ(fma[0], 9);
  EXPECT_EQ(fma[1], 1);
  EXPECT_EQ(fma.substr(2, 2), std::string(2, '\0'));
  EXPECT_EQ(fma.substr(4, 4), L(0x01020304));
  EXPECT_EQ(fma[8], 2);
  EXPECT_EQ(fma.substr(9, 4), std::string("+45\0", 4));
  EXPECT_EQ(fma[20], 5);
  EXPECT_EQ(fma.substr(21, 4), std::string("250\0", 4));
  EXPECT_EQ(fma[32], 4);
  EXPECT_EQ(fma.substr(33, 6), std::string("-1500\0", 6));
  EXPECT_EQ(fma[39], 2);
  EXPECT_EQ(fma.substr(40, 4), L(43210));
  EXPECT_EQ(fma[44], 6);
  EXPECT_EQ(fma[45], 8);
  EXPECT_EQ(fma[46], 9);
  EXPECT_EQ(fma[47], 0);
  EXPECT_EQ(fma[48], 5);
  EXPECT_EQ(fma.substr(52, 4), L(43211));
  EXPECT_EQ(fma[56], 3);
  EXPECT_EQ(fma.substr(57, 3), std::string(3, '\0'));
  EXPECT_EQ(fma[60], 3);
  EXPECT_EQ(fma.substr(64, 4), L(43212));
  EXPECT_EQ(fma[68], 2);
  EXPECT_EQ(fma.substr(72, 4), L(43213));
  EXPECT_EQ(fma[76], 4);
  EXPECT_EQ(fma.substr(77, 5), std::string(" 200\0", 5));
  EXPECT_EQ(fma[88], 3);
  EXPECT_EQ(fma.substr(92, 4), L(43214));
  EXPECT_EQ(fma[96], 2);
  EXPECT_EQ(fma.substr(100, 4), L(43215));
  EXPECT_EQ(fma[104], 2);
  EXPECT_EQ(fma[105], 1);
  EXPECT_EQ(fma.substr(108, 4), L(43216));
  // Item 4 then 5 follow the block.
  EXPECT_EQ(bytes.substr(124, 12), L(0) + L(1) + L(1));
  EXPECT_EQ(bytes.substr(136, 16), L(3) + L(2) + L(2) + L(2));
  EXPECT_EQ(bytes.substr(152, 8), D(280.5));
  // The last item: the previous aircraft speed.
  EXPECT_EQ(bytes.substr(793, 8), D(rig.St().in.dPrevAcSpeed));
}

TEST_F(State, RoundTripGivesBackEveryMember) {
  Populate();
  const steerer::Steerer before = rig.St();
  ASSERT_EQ(Saved().size(), 801u);
  steerer::SteerReset(rig.St());  // forget everything (links and binding too)
  // The reset also dropped the binding, and an unbound restore skips the light refresh and the
  // planner, so binding has to come before Restore.
  rig.Host().Bind();
  ASSERT_TRUE(rig.St().bBound);
  EXPECT_EQ(rig.Restore(), 0);
  ExpectSameState(rig.St(), before);
  // These read the members themselves, because the comparison above sees them only through the
  // save writer.
  EXPECT_EQ(std::memcmp(rig.St().in.szGaDest, "XADSX", 5), 0);
  EXPECT_EQ(rig.Rec().lHoldingPhase, 16);
  EXPECT_EQ(rig.Rec().dMagVar, -2.5);
}

TEST_F(State, PromptTimeKeepsItsAge) {
  // The prompt clock counts tenths of a second, so 43 ticks are 4.3 s. The file keeps whole
  // seconds, and 43 / 10 is cut to 4.
  rig.St().in.lPromptTime = steerer::PromptClock() - 43;  // answered 4.3 s ago
  const std::string bytes = Saved();
  EXPECT_EQ(bytes.substr(380, 4), L(4));  // item 25: the age, whole seconds
  rig.Cycle(7);  // 7 s later
  rig.St().in.lPromptTime = 0;
  EXPECT_EQ(rig.Restore(), 0);
  // The restored age is the saved 4 s, or 40 ticks, counted back from the clock at the restore.
  // The 7 s that passed between save and restore aren't added.
  EXPECT_EQ(steerer::PromptClock() - rig.St().in.lPromptTime, 40);
  // One answered half a second ago is still one shown.
  rig.St().in.lPromptTime = steerer::PromptClock() - 5;
  // Five ticks would be cut to 0, which in the file means no prompt, so the age is raised to 1.
  EXPECT_EQ(Saved().substr(380, 4), L(1));
  // No prompt stays none.
  rig.St().in.lPromptTime = 0;
  EXPECT_EQ(Saved().substr(380, 4), L(0));
  EXPECT_EQ(rig.Restore(), 0);
  EXPECT_EQ(rig.St().in.lPromptTime, 0);
}

TEST(StateFresh, SaveRightAfterStartRestores) {
  // The fixture isn't used because its SetUp runs a cycle; here the state is saved before any
  // cycle has filled it in.
  SteererRig fresh;
  ASSERT_EQ(fresh.StartAndBind(), 0);
  ASSERT_EQ(fresh.Save(), 0);
  EXPECT_EQ(pxtest::ReadFile(fresh.StatePath()).size(), 801u);
  const steerer::Steerer before = fresh.St();
  EXPECT_EQ(fresh.Restore(), 0);
  ExpectSameState(fresh.St(), before);
  // A refused file also leaves the state unchanged, so the comparison above would pass without
  // anything having been read. The missing refusal text shows that the file was really taken.
  EXPECT_EQ(fresh.Host().Events().find("refused"), std::string::npos) << fresh.Host().Events();
}

TEST_F(State, Version3FileLeavesLaterItemsAtTheirDefaults) {
  // Fills the members first, so that an item missing from the file has to reset its member to the
  // default. A value left over from before, such as 105 in lGreenDotPosted, would show.
  Populate();
  std::map<int32_t, std::string> c;
  c[2] = L(4);
  c[31] = L(1) + L(3);  // engines running, lever 1 (no lever 2 before 4.0)
  c[30] = L(5555);
  c[42] = D(7.5);
  c[57] = L(9);
  c[58] = D(2.5) + L(1) + D(3.5) + L(1) + D(4.5) + D(5.5);
  const std::string file = File(3.0, c);
  // 801 less items 27, 28, 41, 59 and 60 (4 + 24 + 8 + 8 + 8) and less the third long of item 31
  // (4) is 745.
  ASSERT_EQ(file.size(), 745u);
  RestoreBytes(file);
  const steerer::Internal& in = rig.St().in;
  EXPECT_EQ(rig.Rec().lPhase, 4);
  EXPECT_EQ(in.lGreenDotPosted, 0);  // 27
  EXPECT_EQ(in.dVsAlertTimer[0], 0.0);  // 28
  EXPECT_EQ(in.dVsAlertTimer[1], 0.0);
  EXPECT_EQ(in.dPrevVertSpd, 0.0);
  EXPECT_EQ(in.lSettingSpdPosted, 0);  // 41
  EXPECT_EQ(in.lSettingSpdTimer, 0);
  EXPECT_EQ(in.dLeverMsgTimer, 0.0);  // 59
  EXPECT_EQ(in.dPrevAcSpeed, 0.0);  // 60
  EXPECT_EQ(in.lPrevEngRunning, 1);
  EXPECT_EQ(in.lPrevLever[0], 3);
  EXPECT_EQ(in.lPrevLever[1], 3);  // lever 2 takes lever 1's value
  EXPECT_EQ(in.lTouchdownTime, 5555);
  EXPECT_EQ(in.dOverspeedTimer, 7.5);
  EXPECT_EQ(in.lPurgeResult, 9);
  EXPECT_EQ(in.dBaroDisTimer, 2.5);
  EXPECT_EQ(in.dBaroModeTimer, 5.5);
}

TEST_F(State, Version2FileTakesTheConstraintsFromPlanner) {
  Populate();
  // A 2.0 file carries no constraint altitudes, so the restore has to fetch them from the planner.
  // The values differ from those Populate set, which shows that they were replaced.
  rig.Planner().PrimaryFPLN.dClbAltCstr = 9000;
  rig.Planner().PrimaryFPLN.dDesAltCstr = 4000;
  const std::string file = File(2.0, {{2, L(5)}});
  ASSERT_EQ(file.size(), 649u);
  RestoreBytes(file);
  const steerer::Internal& in = rig.St().in;
  EXPECT_EQ(rig.Rec().lPhase, 5);
  EXPECT_EQ(rig.Rec().lNoApFd, 0);
  EXPECT_EQ(rig.Rec().lApEngagedOnce, 1);
  // Item 4 is absent before 3.0. Populate had set this to 1, so the 0 comes from the restore.
  EXPECT_EQ(rig.Rec().lActApprConfirm, 0);
  EXPECT_EQ(in.dNextClbCstrAlt, 9000.0);
  EXPECT_EQ(in.dNextDesCstrAlt, 4000.0);
  // Without item 58 these timers fall back to -1, not to the 0 that the items missing from a 3.0
  // file get.
  EXPECT_EQ(in.dBaroDisTimer, -1.0);
  EXPECT_EQ(in.dReminderTimer, -1.0);
  EXPECT_EQ(in.dBaroModeTimer, -1.0);
  EXPECT_EQ(in.lPromptTime, 0);
}

TEST_F(State, MissingFileChangesNothing) {
  Populate();
  const steerer::Steerer before = rig.St();
  // Nothing has been saved or written in this rig yet, so there is no state file. That isn't an
  // error: the restore returns 0 and keeps what is there.
  EXPECT_EQ(rig.Restore(), 0);
  ExpectSameState(rig.St(), before);
}

TEST_F(State, RefusedFilesLeaveTheStateWithOneLine) {
  Populate();
  const std::string good = Saved();
  const steerer::Steerer before = rig.St();
  std::vector<std::pair<std::string, std::string>> cases;
  // Cut at the start of each item and inside the block item.
  size_t at = 0;
  // The map runs in ascending item order, so `at` is the start of item k in the good file. The
  // first case is an empty file and the last ends at 793, just before item 60.
  for (const auto& [k, w] : kWidth) {
    cases.push_back({"cut before item " + std::to_string(k), good.substr(0, at)});
    at += static_cast<size_t>(w);
  }
  // Byte 60 is 48 bytes into the block, which spans 12 to 124.
  cases.push_back({"cut inside item 3", good.substr(0, 60)});
  cases.push_back({"cut one byte short", good.substr(0, 800)});
  std::string nan = good;
  // Every less-than test with a NaN is false, so version gates alone would treat this file as one
  // holding all items. It needs a check of its own.
  nan.replace(0, 8, D(std::numeric_limits<double>::quiet_NaN()));
  cases.push_back({"NaN version", nan});
  std::string zero = good;
  zero.replace(0, 8, D(0.0));
  cases.push_back({"zero version", zero});
  std::string phase9 = good;
  phase9.replace(8, 4, L(9));
  cases.push_back({"lPhase 9", phase9});
  std::string phase0 = good;
  phase0.replace(8, 4, L(0));
  cases.push_back({"lPhase 0", phase0});
  std::string vert21 = good;
  // 12 is the start of the block and 32 the offset of cVertMode in it.
  vert21[12 + 32] = 21;
  cases.push_back({"cVertMode 21", vert21});
  std::string hold17 = good;
  hold17.replace(276, 4, L(17));
  cases.push_back({"lHoldingPhase 17", hold17});
  std::string spd3 = good;
  spd3.replace(140, 4, L(3));
  cases.push_back({"lSpdMode 3", spd3});

  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // The event text keeps the lines of earlier cases, so each case has to add exactly one. Since
    // every refusal leaves the state equal to `before`, the cases don't influence each other.
    const size_t linesBefore = Lines("STEERER state file refused");
    rig.Log().Clear();
    RestoreBytes(bytes);
    ExpectSameState(rig.St(), before);
    EXPECT_EQ(Lines("STEERER state file refused"), linesBefore + 1) << rig.Host().Events();
  }
}

TEST_F(State, TextFillingItsMemberIsTerminated) {
  std::string fma(112, '\0');
  // szFmaMsg takes 11 bytes, 21 to 31 of the block. All of them are letters here, so the restore
  // gives up the last one, K, for the terminator and ten letters remain.
  std::memcpy(&fma[21], "ABCDEFGHIJK", 11);  // szFmaMsg without terminator
  std::memcpy(&fma[9], "+1\0ZZ", 5);         // bytes behind a terminator stay
  RestoreBytes(File(5.0, {{3, fma}}));
  EXPECT_EQ(std::string(rig.Rec().szFmaMsg), "ABCDEFGHIJ");
  EXPECT_EQ(std::memcmp(rig.Rec().szThrDetail, "+1\0ZZ", 5), 0);
  EXPECT_EQ(rig.Host().Events().find("refused"), std::string::npos);
}

// A newer version's file is read by the gates of 5.0; bytes after the last
// item this reader knows are a file it cannot take as it stands: refused,
// the state kept, as every module refuses one.
TEST_F(State, NewerVersionReadsByTheGatesOfFive) {
  std::string file = File(5.0, {{2, L(7)}});
  // Only the version number is newer; the layout stays that of 5.0, so the file ends where the
  // reader expects it to.
  file.replace(0, 8, D(6.5));
  RestoreBytes(file);
  EXPECT_EQ(rig.Rec().lPhase, 7);
  std::string longer = File(5.0, {{2, L(3)}});
  longer.replace(0, 8, D(6.5));
  longer += "future items";
  rig.Log().Clear();
  RestoreBytes(longer);
  // The refused file holds phase 3. Still finding 7 shows that nothing was applied before the
  // surplus bytes were noticed.
  EXPECT_EQ(rig.Rec().lPhase, 7);
  EXPECT_NE(rig.Host().Events().find("STEERER state file refused: 12 bytes after the last item.\n"), std::string::npos)
      << rig.Host().Events();
}

TEST_F(State, FcuLightsFollowTheRestoredModes) {
  SSteerer& r = rig.Rec();
  std::vector<std::string> calls;
  // Clears the call log first, so `calls` holds only what this one refresh did, in call order. The
  // order is part of what is checked: window 2, then 0, then 1.
  auto Refresh = [&] {
    rig.Log().Clear();
    steerer::FcuLightsRefresh(rig.St());
    calls.clear();
    for (const pxkit::Call& c : rig.Log().Calls()) calls.push_back(c.Text());
  };
  r.lNoApFd = 0;
  r.lLatManaged = 2;
  r.lVertManaged = 2;
  r.cVertMode = 3;
  r.lSpdMode = 2;
  Refresh();
  EXPECT_EQ(calls, (std::vector<std::string>{"FcuSetWindowMode(2, 1)", "FcuSetWindowMode(0, 1)",
                                             "FcuSetWindowMode(1, 1)"}));
  // In these vertical modes window 2 gets 0 even though lVertManaged is still 2.
  for (uint8_t hold : {8, 10, 12}) {
    r.cVertMode = hold;
    Refresh();
    // A uint8_t would be printed as a character, hence the conversion.
    EXPECT_EQ(calls[0], "FcuSetWindowMode(2, 0)") << int(hold);
  }
  r.cVertMode = 3;
  r.lVertManaged = 1;
  r.lSpdMode = 1;
  Refresh();
  EXPECT_EQ(calls, (std::vector<std::string>{"FcuSetWindowMode(2, 0)", "FcuSetWindowMode(0, 0)",
                                             "FcuSetWindowMode(1, 1)"}));
  r.lLatManaged = 0;  // selected heading: the heading window shows its value
  Refresh();
  EXPECT_EQ(calls, (std::vector<std::string>{"FcuSetWindowMode(2, 0)", "FcuSetWindowMode(0, 0)",
                                             "FcuSetWindowMode(1, 0)"}));
  // The dots as the flight lit them for modes armed and managed beside a
  // lateral mode not managed: the go-around (SRS, GA TRK armed), the
  // localizer armed in HDG; none with neither autopilot nor director.
  namespace tr = steerer_traits;
  struct Row {
    int32_t latManaged, vertManaged, noApFd;
    uint8_t vertMode, latArmed;
    const char *alt, *hdg;
  };
  // The last row has both managed values at 2 and still expects 0 twice, because lNoApFd overrides
  // them. The second row has lLatManaged 0 and gets its 1 for window 1 from the armed localizer
  // alone.
  for (const Row& w : {Row{1, 2, 0, tr::kVertTakeOff, 0, "FcuSetWindowMode(2, 1)", "FcuSetWindowMode(1, 1)"},
                       Row{0, 1, 0, tr::kVertVs, tr::kLatArmedLoc, "FcuSetWindowMode(2, 0)", "FcuSetWindowMode(1, 1)"},
                       Row{1, 1, 0, tr::kVertOpenDes, 0, "FcuSetWindowMode(2, 0)", "FcuSetWindowMode(1, 1)"},
                       Row{2, 2, 1, tr::kVertClb, 0, "FcuSetWindowMode(2, 0)", "FcuSetWindowMode(1, 0)"}}) {
    r.lLatManaged = w.latManaged;
    r.lVertManaged = w.vertManaged;
    r.lNoApFd = w.noApFd;
    r.cVertMode = w.vertMode;
    r.cLatArmed = w.latArmed;
    Refresh();
    SCOPED_TRACE(std::to_string(w.latManaged) + "/" + std::to_string(w.vertManaged) + " mode " +
                 std::to_string(w.vertMode));
    // Must be fatal, since calls[2] is read below. The speed window's call, calls[1], isn't
    // compared in these rows.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], w.alt);
    EXPECT_EQ(calls[2], w.hdg);
  }
  r.lLatManaged = 0;
  r.lVertManaged = 1;
  r.lNoApFd = 0;
  r.cVertMode = 3;
  r.cLatArmed = 0;
  // With this button state set, two calls follow the usual three and set windows 1 and 2 to 1.
  // They have to come last, as the earlier calls have just set both to 0.
  rig.Fcu().lPbState[FCU_PB_APPR] = 1;
  Refresh();
  EXPECT_EQ(calls, (std::vector<std::string>{"FcuSetWindowMode(2, 0)", "FcuSetWindowMode(0, 0)",
                                             "FcuSetWindowMode(1, 0)", "FcuSetWindowMode(1, 1)",
                                             "FcuSetWindowMode(2, 1)"}));
  // Restore (Init 1004) ends with the refresh.
  rig.Log().Clear();
  ASSERT_EQ(rig.Save(), 0);
  EXPECT_EQ(rig.Restore(), 0);
  // Three regular calls plus the two for the approach button, whose state is still 1.
  EXPECT_EQ(rig.Log().Count("FcuSetWindowMode"), 5);
}

TEST(StateUnbound, RestoreBeforeBindingSkipsTheRefreshAndPlanner) {
  SteererRig rig;
  ASSERT_EQ(rig.Host().Start(), 0);
  // Version 2.0 is chosen because its restore would ask the planner for the constraints. Unbound,
  // the 9000 set below must not arrive, while the phase from the file still does.
  const std::string file = File(2.0, {{2, L(4)}});
  ASSERT_TRUE(pxtest::WriteFile(rig.StatePath(), file));
  rig.Planner().PrimaryFPLN.dClbAltCstr = 9000;
  EXPECT_EQ(rig.Restore(), 0);
  EXPECT_EQ(rig.Rec().lPhase, 4);
  EXPECT_EQ(rig.St().in.dNextClbCstrAlt, 0.0);
  EXPECT_EQ(rig.Log().Count("FcuSetWindowMode"), 0);
}

}  // namespace

// Where item k starts in a 5.0 file.
size_t ItemOffset(int32_t item) {
  // Sums the widths of all lower items: for item 6 that is 8 + 4 + 112 + 12 + 16 = 152. It holds
  // only for the full layout, not for files with items gated out.
  size_t at = 0;
  for (const auto& [k, w] : kWidth)
    if (k < item) at += static_cast<size_t>(w);
  return at;
}

// Every double a file brings must be finite and every position on the
// globe; a counter near its limit and a prompt age from the future are
// refused; a prompt older than a day comes back as expired. Each refusal
// keeps the state under one line.
TEST_F(State, NumbersOutsideWhatTheCyclesUseAreRefused) {
  Populate();
  const std::string good = Saved();
  const steerer::Steerer before = rig.St();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each call patches a fresh copy of the good file, so a case differs from it in one value only
  // and a refusal can be put down to that value.
  auto withD = [&](size_t at, double v) {
    std::string b = good;
    b.replace(at, 8, D(v));
    return b;
  };
  auto withL = [&](size_t at, int32_t v) {
    std::string b = good;
    b.replace(at, 4, L(v));
    return b;
  };
  // The cases below use 152 and 380 as plain numbers; these checks stop the test if a change to
  // the width table moves those items.
  ASSERT_EQ(ItemOffset(6), 152u);
  ASSERT_EQ(ItemOffset(25), 380u);
  // The hold centre's latitude opens item 48 and its longitude follows 8 bytes on. Positions are
  // in minutes of arc: 90 degrees are 5400 and 180 degrees are 10800, so the cases lie half a
  // minute outside.
  const size_t kCentre = ItemOffset(48), kOutEnd = ItemOffset(51);
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"dSpdTarget NaN", withD(152, nan)},
      {"dAltTarget infinite", withD(176, -inf)},
      {"dXtk NaN", withD(228, nan)},
      {"dManagedSpd NaN", withD(ItemOffset(33), nan)},
      {"hold centre latitude 5400.5", withD(kCentre, 5400.5)},
      {"hold centre longitude -10800.5", withD(kCentre + 8, -10800.5)},
      {"outbound end latitude NaN", withD(kOutEnd, nan)},
      {"prompt age -2147483648", withL(380, INT32_MIN)},
      {"prompt age -1", withL(380, -1)},
      {"lHoldLaps 2147483647", withL(ItemOffset(47), INT32_MAX)},
      {"lHoldLaps -1", withL(ItemOffset(47), -1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const size_t linesBefore = Lines("STEERER state file refused");
    RestoreBytes(c.bytes);
    ExpectSameState(rig.St(), before);
    EXPECT_EQ(Lines("STEERER state file refused"), linesBefore + 1) << rig.Host().Events();
  }
  // Boundaries that are taken: the poles and the antimeridian, a prompt a
  // day old (its age kept), one a day and a second old (expired: none).
  std::string edge = withD(kCentre, -5400.0);
  edge.replace(kCentre + 8, 8, D(10800.0));
  const size_t linesBefore = Lines("STEERER state file refused");
  RestoreBytes(edge);
  EXPECT_EQ(rig.St().in.dHoldCentreLat, -5400.0);
  EXPECT_EQ(rig.St().in.dHoldCentreLong, 10800.0);
  RestoreBytes(withL(380, 86400));
  // 86400 s times ten ticks is 864000. The limit itself is still inside; one second more gives no
  // prompt.
  EXPECT_EQ(steerer::PromptClock() - rig.St().in.lPromptTime, 864000);
  RestoreBytes(withL(380, 86401));
  EXPECT_EQ(rig.St().in.lPromptTime, 0);
  // This many seconds times ten doesn't fit in 32 bits, so the age has to be found expired and not
  // turned into a wrapped time.
  RestoreBytes(withL(380, INT32_MAX));
  EXPECT_EQ(rig.St().in.lPromptTime, 0);
  // The prompt time was already 0 before the last file, so only the unchanged count shows that the
  // file was taken and not refused.
  EXPECT_EQ(Lines("STEERER state file refused"), linesBefore) << rig.Host().Events();
}
