// STEERER's shell: the start state, the layout test, the binding of its ten
// neighbours, the cycle gate and the box timing on the host's clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fmgs/module.h"
#include "pxtest/steerer_rig.h"
#include "steerer/module.h"

namespace {

using pxtest::SteererRig;

// Takes STEERER through start, binding, cycles and the freeze, and tries its message, box and
// formatting helpers directly. A test builds its own rig, with the options filled in beforehand
// because they settle which modules exist and when the clock starts. Most tests then need
// StartAndBind to succeed; the one on missing neighbours starts and binds in two steps to see
// which of them fails. Results are read from the record, the internal state, the call log or the
// host's event text.
TEST(SteererShell, StartResetsTheRecordAndPublishesIt) {
  pxtest::TempDir logDir;
  const std::string log = logDir / "mci.log";
  ::setenv("PX_MCI_LOG", log.c_str(), 1);
  {
    // The rig lives in an inner scope, so it is gone before the log file is read; the directory,
    // declared outside, outlives it.
    SteererRig rig;
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    const SSteerer& r = rig.Rec();
    EXPECT_EQ(r.lPhase, 1);
    EXPECT_EQ(r.lNoApFd, 1);
    EXPECT_EQ(r.lGuidMode, 6);
    EXPECT_EQ(r.dHoldExitLegDist, -1.0);
    EXPECT_EQ(r.cAthrState, 0);
    EXPECT_EQ(r.lSpdMode, 0);
    EXPECT_EQ(r.cFirst, 0);
    EXPECT_EQ(r.cEnd, 0);
    // These two pointers frame the record, and the same two addresses are what Fmgs08Test accepts
    // from a caller.
    EXPECT_EQ(r.Header.pFirst, &r.cFirst);
    EXPECT_EQ(r.Header.pLast, &r.cEnd);
    // The host's block must point at this very record, not at a copy, since other modules reach
    // STEERER through it.
    EXPECT_EQ(*fmgs::Block(rig.Host().Record(), fmgs::kModSteerer).pRecord, &r);
    const steerer::Internal& in = rig.St().in;
    EXPECT_EQ(in.lDhShown, -999);
    EXPECT_EQ(in.lMdaShown, -999);
    EXPECT_EQ(in.dCrossoverAlt, 15000.0);
    EXPECT_EQ(in.dDesSpdLimit, 330.0);
    EXPECT_EQ(in.dApprSpdFrozen, 330.0);
    EXPECT_EQ(in.lPrevNorthRefSw, -1);
    EXPECT_EQ(in.lPrevArea, -1);
    EXPECT_EQ(in.dPrevRadioAlt, -1.0);
    // Close to the largest double, so a real distance compares as smaller.
    EXPECT_EQ(in.dPrevDistToGo, 1.7e308);
    EXPECT_EQ(in.dOverspeedTimer, 10.0);
    EXPECT_EQ(in.dBaroDisTimer, -1.0);
    EXPECT_EQ(in.dReminderTimer, -1.0);
    EXPECT_EQ(in.dBaroModeTimer, -1.0);
    EXPECT_EQ(rig.St().lMcdu2Present, 0);  // no MCDU 2: no failure
  }
  ::unsetenv("PX_MCI_LOG");
  EXPECT_NE(pxtest::ReadFile(log).find("empty.wav"), std::string::npos) << pxtest::ReadFile(log);
}

TEST(SteererShell, TestAnswersOnlyItsOwnAddressesWhileNotFrozen) {
  SteererRig rig;
  ASSERT_EQ(rig.StartAndBind(), 0);
  SSteerer& r = rig.Rec();
  EXPECT_EQ(Fmgs08Test(10, &r.cFirst, &r.cEnd), 0);
  // One wrong address is enough for a refusal, even with the right end.
  EXPECT_EQ(Fmgs08Test(10, &r.lPhase, &r.cEnd), ERR_INCOMPATIBLE);
  *fmgs::Block(rig.Host().Record(), fmgs::kModSteerer).cSuspend = 1;
  // The addresses are right this time; the suspended state alone causes the refusal.
  EXPECT_EQ(Fmgs08Test(5, &r.cFirst, &r.cEnd), ERR_INCOMPATIBLE);
  *fmgs::Block(rig.Host().Record(), fmgs::kModSteerer).cSuspend = 0;
  const std::string events = rig.Host().Events();
  // Once under each caller's number, none for the good call.
  EXPECT_NE(events.find("PLANNER   : 1010   ==> This module is not compatible with STEERER.\n"),
            std::string::npos) << events;
  EXPECT_NE(events.find("ND        : 1010   ==> This module is not compatible with STEERER.\n"),
            std::string::npos) << events;
  size_t n = 0;
  // Stepping p on by one lets the search go past the match just counted. A total of 2 rules out a
  // line for the good call and a repeated one for the refusals.
  for (size_t p = 0; (p = events.find("not compatible with STEERER", p)) != std::string::npos; ++p)
    ++n;
  EXPECT_EQ(n, 2u) << events;
}

TEST(SteererShell, EachMissingNeighbourEndsBindingWithItsLine) {
  const struct {
    int32_t module;
    const char* line;
  } cases[] = {
      {fmgs::kModMcdu, "Module MCDU not found."},
      {fmgs::kModFcu, "Module FCU not found."},
      {fmgs::kModManettes, "Module MANETTES not found."},
      {fmgs::kModPfd, "Module PFD not found."},
      {fmgs::kModNd, "Module ND not found."},
      {fmgs::kModModelAv, "Module MODELAV not found."},
      {fmgs::kModRadioNav, "Module RADIONAV not found."},
      {fmgs::kModPlanner, "Module PLANNER not found."},
      {fmgs::kModCompute, "Module COMPUTE not found."},
      {fmgs::kModIhm, "Module IHM not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SteererRig::Options o;
    o.leaveOut = c.module;
    SteererRig rig(o);
    // Starting succeeds with a neighbour absent; its absence comes out at binding.
    ASSERT_EQ(rig.Host().Start(), 0);
    EXPECT_EQ(rig.Host().Bind(), ERR_INCOMPATIBLE);
    EXPECT_EQ(rig.Host().LastResult(fmgs::kModSteerer), ERR_INCOMPATIBLE);
    EXPECT_NE(rig.Host().Events().find(c.line), std::string::npos) << rig.Host().Events();
    // Unbound: the cycle does nothing.
    EXPECT_FALSE(rig.St().bBound);
    // Cycles after a failed binding must stay harmless, since the links to the neighbours are
    // incomplete.
    rig.Cycle(2);
    EXPECT_EQ(steerer::WorkingCycles(), 0);
  }
}

TEST(SteererShell, SecondMcduIsBoundWhenPublished) {
  SteererRig::Options o;
  o.secondMcdu = true;
  SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  EXPECT_EQ(rig.St().lMcdu2Present, 1);
  // One call reaches both sides with the same arguments. The 0, the 7 and the text are the
  // caller's; the leading 2 and the closing 1 are added on the way.
  steerer::PostMessage(rig.St(), 0, 7, "SET SPEED AUTO");
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 1);
  ASSERT_EQ(rig.Log().Count("Mcdu2AffMessageTexte"), 1);
  EXPECT_EQ(rig.Log().Last("Mcdu2AffMessageTexte")->Text(),
            "Mcdu2AffMessageTexte(2, 0, 7, \"SET SPEED AUTO\", 1)");
  // A null text is passed on as null, so the removal goes by the number 7 alone.
  steerer::RemoveMessage(rig.St(), 7, nullptr);
  EXPECT_EQ(rig.Log().Last("EffMessage")->Text(), "EffMessage(7, null, 1)");
  EXPECT_EQ(rig.Log().Count("Mcdu2EffMessage"), 1);
  // Page refreshes go to both sides too (the fakes log them under one name).
  steerer::MajPerf(rig.St());
  steerer::MajCurPage(rig.St(), 3);
  EXPECT_EQ(rig.Log().Count("MajPerf"), 2);
  EXPECT_EQ(rig.Log().Count("MajCurPage"), 2);
  EXPECT_EQ(rig.Log().Last("MajCurPage")->Text(), "MajCurPage(3)");
}

TEST(SteererShell, OneMcduGetsEachMessageOnce) {
  SteererRig rig;
  ASSERT_EQ(rig.StartAndBind(), 0);
  // The second argument is 1 here and 0 in the test above, and it shows up unchanged as the second
  // logged value.
  steerer::PostMessage(rig.St(), 1, 50, "NEW CRZ ALT-41000");
  steerer::MajPerf(rig.St());
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 1);
  EXPECT_EQ(rig.Log().Last("AffMessageTexte")->Text(),
            "AffMessageTexte(2, 1, 50, \"NEW CRZ ALT-41000\", 1)");
  // With a single MCDU the refresh is logged once, against twice when a second one is bound.
  EXPECT_EQ(rig.Log().Count("MajPerf"), 1);
}

TEST(SteererShell, CyclesRunOnlyUnfrozen) {
  SteererRig rig;
  ASSERT_EQ(rig.StartAndBind(), 0);
  rig.Cycle(3);
  EXPECT_EQ(steerer::WorkingCycles(), 3);
  *fmgs::Block(rig.Host().Record(), fmgs::kModSteerer).cSuspend = 1;
  rig.Cycle(2);  // 1002 + 1 = 1003: frozen
  // The count stands at 3: frozen cycles add nothing and do not reset it.
  EXPECT_EQ(steerer::WorkingCycles(), 3);
}

// A box set 5 s before midnight is still framed 10 s later and clears one
// second after that, on the other side of midnight.
TEST(SteererShell, BoxClearsTenSecondsLaterAcrossMidnight) {
  SteererRig::Options o;
  o.utc = px::SystemTime{2026, 6, 1, 1, 23, 59, 54, 0};
  SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0);
  // A cycle moves this clock by one second: 23:59:54 becomes second 86395, and ten more cycles
  // reach 86405 - 86400 = 5.
  rig.Cycle();
  ASSERT_EQ(rig.Host().Record().lSecOfDay, 86395);
  SSteerer& r = rig.Rec();
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;  // the cycles keep autopilot 1 engaged
  // A changed code draws the box and stamps it with the current second of the day, from which
  // AgeBox counts.
  steerer::SetMode(rig.St(), r.cApEngaged, r.cApBox, r.lApTime, 2);
  EXPECT_EQ(r.cApBox, 1);
  EXPECT_EQ(r.lApTime, 86395);
  rig.Cycle(10);
  ASSERT_EQ(rig.Host().Record().lSecOfDay, 5);
  // The plain difference is 5 - 86395 = -86390; adding the 86400 s of a day gives an age of 10 s,
  // at which the box still stands. Without that correction the box would look younger than new.
  steerer::AgeBox(rig.St(), r.cApBox, r.lApTime);
  EXPECT_EQ(r.cApBox, 1);
  rig.Cycle();
  // At second 6 the age is 11 s, the first value past the limit.
  steerer::AgeBox(rig.St(), r.cApBox, r.lApTime);
  EXPECT_EQ(r.cApBox, 0);
  // The same code again sets nothing.
  steerer::SetMode(rig.St(), r.cApEngaged, r.cApBox, r.lApTime, 2);
  EXPECT_EQ(r.cApBox, 0);
}

TEST(SteererShell, FormattingIsCutToTheMember) {
  char text[6] = "xxxxx";
  // Six bytes hold five characters and the closing zero, so "+12000" loses its last digit and the
  // text stays terminated.
  steerer::FormatDouble(text, sizeof text, "%+5.0f", 12000.0);  // six characters
  EXPECT_STREQ(text, "+1200");
  // "-12.5'" is six characters too, and here the cut takes the apostrophe.
  steerer::FormatDouble(text, sizeof text, "%+4.1f'", -12.5);
  EXPECT_STREQ(text, "-12.5");
  // Both helpers work in degrees; the tolerances allow for rounding in the conversion from
  // radians.
  EXPECT_NEAR(steerer::SinDeg(30.0), 0.5, 1e-15);
  EXPECT_NEAR(steerer::Atan2Deg(1.0, 1.0), 45.0, 1e-12);
}

}  // namespace
