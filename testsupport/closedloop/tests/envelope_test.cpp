// The envelope monitor every closed-loop flight runs, on cycles written by
// hand: each limit just kept and just broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "modelav/core.h"
#include "records/steerer_traits.h"

namespace {

using closedloop::Envelope;
namespace tr = steerer_traits;

// A cycle in the air at 250 kt, VLS 180, VMAX 300.
Envelope::Sample AirborneSample() {
  Envelope::Sample s;
  s.acState = MODELAV_STATE_AIRBORNE;
  s.cas = 250;
  s.vls = 180;
  s.vmax = 300;
  s.managedSpeed = s.athrActive = true;
  s.spdTarget = 250;
  s.gearDown = true;
  return s;
}

// A case's faults: one naming `part` where the case asks for one, else none.
::testing::AssertionResult OneFaultNaming(const Envelope& e, const char* part) {
  const std::vector<std::string>& f = e.Faults();
  if (f.size() != (part ? 1u : 0u))
    return ::testing::AssertionFailure() << f.size() << " fault(s)" << (f.empty() ? "" : ": " + f[0]);
  if (part && f[0].find(part) == std::string::npos) return ::testing::AssertionFailure() << f[0];
  return ::testing::AssertionSuccess();
}

// No fault where `part` is null, else a first fault that names `part` (more
// may follow it).
::testing::AssertionResult FirstFaultNaming(const Envelope& e, const char* part) {
  const std::vector<std::string>& f = e.Faults();
  if (!part) return f.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << f[0];
  if (f.empty()) return ::testing::AssertionFailure() << "no fault";
  if (f[0].find(part) == std::string::npos) return ::testing::AssertionFailure() << f[0];
  return ::testing::AssertionSuccess();
}

// The faults of `cycles` 0.1 s cycles of one sample, in the air after a
// cycle of the plain airborne sample (a monitor begun in the air gives a
// speed it finds outside its limits time to come back).
std::vector<std::string> FaultsOf(const Envelope::Sample& s, int cycles) {
  Envelope e;
  e.onFault = [](const std::string&) {};
  if (s.acState == MODELAV_STATE_AIRBORNE) {
    Envelope::Sample before = AirborneSample();
    before.timeS = s.timeS - before.dtS;
    e.Check(before);
  }
  Envelope::Sample c = s;
  for (int i = 0; i < cycles; ++i, c.timeS += c.dtS) e.Check(c);
  return e.Faults();
}

TEST(Envelope, EachLimitKeptAndBroken) {
  struct Case {
    const char* name;
    Envelope::Sample s;
    int cycles;
    const char* fault;  // a word of the fault, or null for none
  };
  std::vector<Case> cases;
  auto add = [&cases](const char* name, int cycles, const char* fault, auto edit) {
    Envelope::Sample s = AirborneSample();
    edit(s);
    cases.push_back({name, s, cycles, fault});
  };
  // a V/S -2000 selection climbing at 2400 ft/min: 5 s allowed, not more
  const auto vsClimbs = [](Envelope::Sample& s) {
    s.vertMode = tr::kVertVs, s.selVsFtMin = -2000, s.vsFtMin = 2400;
  };
  add("V/S down climbing 5 s", 50, nullptr, vsClimbs);
  add("V/S down climbing 5.2 s", 52, "climbs", vsClimbs);
  add("DES at +301 ft/min", 60, "climbs", [](auto& s) { s.vertMode = tr::kVertDes, s.vsFtMin = 301; });
  add("DES at +300 ft/min", 60, nullptr, [](auto& s) { s.vertMode = tr::kVertDes, s.vsFtMin = 300; });
  add("OP DES climbing", 60, "climbs", [](auto& s) { s.vertMode = tr::kVertOpenDes, s.vsFtMin = 1000; });
  add("V/S 0 climbing", 60, nullptr, [](auto& s) { s.vertMode = tr::kVertVs, s.vsFtMin = 1000; });
  add("CLB descending", 60, "descends", [](auto& s) { s.vertMode = tr::kVertClb, s.vsFtMin = -400; });
  add("V/S up descending", 60, "descends",
      [](auto& s) { s.vertMode = tr::kVertVs, s.selVsFtMin = 1000, s.vsFtMin = -2000, s.leversIdle = false; });
  // a V/S climb slow by VLS 180 (selected speed): its protection turns it
  // into a descent, which is kept; holding or gaining height is not; with
  // no running engine's lever over IDLE its descent is the trainee's at
  // any speed
  const auto slowVsClimb = [](double cas, double vs, bool idle = false) {
    return [cas, vs, idle](Envelope::Sample& s) {
      s.vertMode = tr::kVertVs, s.selVsFtMin = 1500, s.cas = cas, s.vsFtMin = vs;
      s.managedSpeed = s.athrActive = false;
      s.leversIdle = idle, s.leversClimb = !idle;
    };
  };
  add("V/S up descending at VLS + 9", 60, nullptr, slowVsClimb(189.9, -1500));
  add("V/S up descending at VLS + 10", 60, "descends", slowVsClimb(190, -1500));
  add("V/S up descending at VLS + 13 on idle levers", 60, nullptr, slowVsClimb(193, -1500, true));
  add("V/S up descending at VLS + 60 on idle levers", 60, nullptr, slowVsClimb(240, -1500, true));
  add("FPA up descending at VLS + 13 on idle levers", 60, nullptr, [](auto& s) {
    s.vertMode = tr::kVertFpa, s.selFpaDeg = 2.0, s.cas = 193, s.vsFtMin = -1500, s.leversClimb = false;
  });
  add("FPA up descending at VLS + 13 a lever over idle", 60, "descends", [](auto& s) {
    s.vertMode = tr::kVertFpa, s.selFpaDeg = 2.0, s.cas = 193, s.vsFtMin = -1500, s.leversIdle = false;
  });
  add("V/S up descending at VLS - 20", 60, nullptr, slowVsClimb(160, -2500));
  add("V/S up level at VLS - 5", 60, nullptr, slowVsClimb(175, 0));
  add("V/S up level at VLS - 5.1", 60, "does not descend", slowVsClimb(174.9, 0));
  add("V/S up level at VLS - 5.1 for 5 s", 50, nullptr, slowVsClimb(174.9, 0));
  add("V/S up climbing at VLS - 20", 60, "does not descend", slowVsClimb(160, 500));
  add("CLB descending slow", 60, "descends",
      [](auto& s) { s.vertMode = tr::kVertClb, s.cas = 176, s.vsFtMin = -1000, s.managedSpeed = s.athrActive = false; });
  add("OP CLB descending on the ground", 60, nullptr,
      [](auto& s) { s.vertMode = tr::kVertOpenClb, s.vsFtMin = -1000, s.acState = MODELAV_STATE_GROUND; });
  // the speed within VMAX + 5 and VLS - 5 in managed speed with A/THR active
  add("VMAX + 5", 30, nullptr, [](auto& s) { s.cas = 305; });
  add("VMAX + 5.1", 30, "above VMAX", [](auto& s) { s.cas = 305.1; });
  add("VMAX + 5.1 selected", 30, nullptr, [](auto& s) { s.cas = 305.1, s.managedSpeed = false; });
  add("VMAX + 5.1 A/THR off", 30, nullptr, [](auto& s) { s.cas = 305.1, s.athrActive = false; });
  add("VLS - 5", 30, nullptr, [](auto& s) { s.cas = 175; });
  add("VLS - 5.1", 30, "below VLS", [](auto& s) { s.cas = 174.9; });
  // the A/THR's target between VLS 180 and VMAX 300 - 5, for over 1 s
  add("target at VLS", 30, nullptr, [](auto& s) { s.spdTarget = 180; });
  add("target VLS - 0.6 for 1 s", 10, nullptr, [](auto& s) { s.spdTarget = 179.4; });
  add("target VLS - 0.6 for 1.2 s", 12, "A/THR target", [](auto& s) { s.spdTarget = 179.4; });
  add("selected target 99 kt", 12, "A/THR target", [](auto& s) { s.spdTarget = 99, s.managedSpeed = false; });
  add("target 99 kt A/THR off", 30, nullptr, [](auto& s) { s.spdTarget = 99, s.athrActive = false; });
  add("target VMAX - 5", 30, nullptr, [](auto& s) { s.spdTarget = 295; });
  add("target VMAX - 4.4", 12, "A/THR target", [](auto& s) { s.spdTarget = 295.6; });
  add("target VLS above VMAX - 5", 30, nullptr, [](auto& s) { s.vls = s.spdTarget = s.cas = 298; });
  add("target 0 in the air", 12, "A/THR target", [](auto& s) { s.spdTarget = 0; });
  add("target 0 A/THR off", 30, nullptr, [](auto& s) { s.spdTarget = 0, s.athrActive = false; });
  // any speed mode: the speed within VLS - 5 and VMAX + 5 for 5 s at most
  add("VLS - 5.1 selected 5 s", 50, nullptr, [](auto& s) { s.cas = 174.9, s.managedSpeed = false; });
  add("VLS - 5.1 selected 5.2 s", 52, "outside VLS", [](auto& s) { s.cas = 174.9, s.managedSpeed = false; });
  add("VMAX + 5.1 selected 5.2 s", 52, "outside VLS", [](auto& s) { s.cas = 305.1, s.managedSpeed = false; });
  add("VMAX + 5 selected 10 s", 100, nullptr, [](auto& s) { s.cas = 305, s.managedSpeed = false; });
  add("VLS - 5.1 A/THR off 10 s", 100, nullptr, [](auto& s) { s.cas = 174.9, s.athrActive = false; });
  // where the pitch flies the speed, with the A/THR off too
  const struct {
    const char* name;
    int32_t mode;
  } kPitchOnSpeed[] = {{"SRS", tr::kVertTakeOff}, {"CLB", tr::kVertClb},        {"OP CLB", tr::kVertOpenClb},
                       {"DES", tr::kVertDes},     {"OP DES", tr::kVertOpenDes}};
  for (const auto& p : kPitchOnSpeed) {
    const auto slow = [m = p.mode](Envelope::Sample& s) {
      s.vertMode = m, s.cas = 174.9, s.athrActive = s.managedSpeed = false, s.phase = PHASE_CLIMB;
    };
    const auto fast = [m = p.mode](Envelope::Sample& s) {
      s.vertMode = m, s.cas = 305.1, s.athrActive = s.managedSpeed = false, s.phase = PHASE_CLIMB;
    };
    cases.push_back({p.name, {}, 50, nullptr});
    slow(cases.back().s = AirborneSample());
    cases.push_back({p.name, {}, 52, "A/THR off"});
    slow(cases.back().s = AirborneSample());
    cases.push_back({p.name, {}, 52, "A/THR off"});
    fast(cases.back().s = AirborneSample());
  }
  if (tr::kA320) {
    add("EXP CLB slow A/THR off", 52, "A/THR off",
        [](auto& s) { s.vertMode = tr::kVertExpClb, s.cas = 174.9, s.athrActive = false; });
    add("EXP DES fast A/THR off", 52, "A/THR off",
        [](auto& s) { s.vertMode = tr::kVertExpDes, s.cas = 305.1, s.athrActive = false; });
  }
  add("V/S slow A/THR off 10 s", 100, nullptr,
      [](auto& s) { s.vertMode = tr::kVertVs, s.cas = 174.9, s.vsFtMin = -500, s.athrActive = false; });
  // the go-around mode never descends; kept into the climb phase it may
  add("go-around descending", 60, "descends",
      [](auto& s) { s.vertMode = tr::kVertTakeOff, s.phase = PHASE_GO_AROUND, s.vsFtMin = -400; });
  add("take-off mode in the climb phase descending", 60, nullptr,
      [](auto& s) { s.vertMode = tr::kVertTakeOff, s.phase = PHASE_CLIMB, s.vsFtMin = -400; });
  // ALT shown while the altitude changes more than 500 ft/min, 10 s at most
  add("ALT at -600 ft/min 10 s", 100, nullptr, [](auto& s) { s.vertMode = tr::kVertAlt, s.vsFtMin = -600; });
  add("ALT at -6000 ft/min 10.2 s", 102, "(ALT)", [](auto& s) { s.vertMode = tr::kVertAlt, s.vsFtMin = -6000; });
  add("ALT at -500 ft/min", 150, nullptr, [](auto& s) { s.vertMode = tr::kVertAlt, s.vsFtMin = -500; });
  // (under VminAp ALT gives height for speed on 3.5 degrees at most, as a
  // V/S climb's protection descends; 10 kt under it, 3.5 degrees at 170 kt
  // TAS is 170 x 101.27 x sin 3.5 = 1050 ft/min)
  add("ALT under VminAp at -1050 ft/min", 150, nullptr, [](auto& s) {
    s.vertMode = tr::kVertAlt, s.vls = 160, s.vminAp = 180, s.cas = 170, s.vsFtMin = -1050, s.fpaDeg = -3.5;
  });
  add("ALT under VminAp at -1500 ft/min 10.2 s", 102, "(ALT)", [](auto& s) {
    s.vertMode = tr::kVertAlt, s.vls = 160, s.vminAp = 180, s.cas = 170, s.vsFtMin = -1500, s.fpaDeg = -5.0;
  });
  add("ALT 3.1 kt over VminAp at -1050 ft/min 10.2 s", 102, "(ALT)", [](auto& s) {
    s.vertMode = tr::kVertAlt, s.vls = 160, s.vminAp = 180, s.cas = 183.1, s.vsFtMin = -1050, s.fpaDeg = -3.5;
  });
  add("ALT CRZ at +600 ft/min", 102, "(ALT)", [](auto& s) { s.vertMode = tr::kVertCrzAlt, s.vsFtMin = 600; });
  add("ALT CST at -501 ft/min", 102, "(ALT)", [](auto& s) { s.vertMode = tr::kVertCstrAlt, s.vsFtMin = -501; });
  add("ALT* at -2000 ft/min", 150, nullptr,
      [](auto& s) { s.vertMode = tr::kVertAltCapture, s.vsFtMin = -2000; });
  add("ALT at -6000 ft/min on the ground", 150, nullptr,
      [](auto& s) { s.vertMode = tr::kVertAlt, s.vsFtMin = -6000, s.acState = MODELAV_STATE_GROUND; });
  // the take-off roll on the runway's course
  const auto roll = [](double heading, double course) {
    return [heading, course](Envelope::Sample& s) {
      s.acState = MODELAV_STATE_TAKEOFF + 1, s.cas = 60, s.vsFtMin = 0;
      s.heading = heading, s.depRwy = true, s.depCourse = course;
    };
  };
  add("roll 5 degrees off", 1, nullptr, roll(95.0, 90.0));
  add("roll 5.1 degrees off", 1, "take-off roll", roll(95.1, 90.0));
  add("roll on heading 000 on 09L", 1, "take-off roll", roll(0.0, 90.0));
  add("roll across north", 1, nullptr, roll(2.0, 359.0));
  for (const Case& c : cases) {
    const std::vector<std::string> f = FaultsOf(c.s, c.cycles);
    if (!c.fault) {
      EXPECT_TRUE(f.empty()) << c.name << ": " << (f.empty() ? "" : f[0]);
    } else {
      ASSERT_EQ(f.size(), 1u) << c.name;
      EXPECT_NE(f[0].find(c.fault), std::string::npos) << c.name << ": " << f[0];
    }
  }
}

// In the air 300 m past the threshold of the destination's runway 360,
// 3000 m long, in the last cycle before the touchdown.
Envelope::Sample OverTheRunway() {
  Envelope::Sample s = AirborneSample();
  s.destRwy = true;
  s.destLat = 2700.0, s.destLng = 300.0, s.destCourse = 0.0, s.destLengthM = 3000;
  s.lat = 2700.0 + 300.0 / 1852.0, s.lng = 300.0;
  return s;
}

// The speed brought back toward its limits at ktPerS for the seconds given,
// checked every cycle; then no fault, or the one named.
void FlyBack(Envelope& e, Envelope::Sample& s, double ktPerS, double seconds, const char* name, const char* fault) {
  for (double t = 0; t < seconds - 1e-9; t += s.dtS, s.timeS += s.dtS) {
    e.Check(s);
    if (s.cas > s.vmax) s.cas = std::max(s.vmax, s.cas - ktPerS * s.dtS);
    else if (s.cas < s.vls) s.cas = std::min(s.vls, s.cas + ktPerS * s.dtS);
  }
  if (!fault) {
    EXPECT_TRUE(e.Faults().empty()) << name << ": " << (e.Faults().empty() ? "" : e.Faults()[0]);
  } else {
    ASSERT_EQ(e.Faults().size(), 1u) << name;
    EXPECT_NE(e.Faults()[0].find(fault), std::string::npos) << name << ": " << e.Faults()[0];
  }
}

// A limit the trainee moved past the speed, or the A/THR engaged outside
// the limits, leaves the speed 10 s and 0.5 kt/s (from VMAX + 5 or VLS - 5)
// to come back before the checks count (selected speed: 5 s more; managed:
// 1 s more). Flaps out at 250 kt drop VMAX from 300 to 180: 65 kt past
// VMAX + 5 have 140 s. The A/THR engaged at 268 kt with VMAX 180: 176 s.
// Flaps in at 140 kt raise VLS from 140 to 173: 28 kt short of VLS - 5
// have 66 s. A VMAX falling less than 1 kt a cycle (the Mach limit in a
// climb) gives no time.
TEST(Envelope, ASpeedTheTraineePutOutsideItsLimitsHasItsTimeToComeBack) {
  struct Case {
    const char* name;
    double vmaxBefore, vmaxAfter, vlsBefore, vlsAfter, cas;
    bool athrBefore, managed;
    double ktPerS, seconds;
    const char* fault;
  } cases[] = {
      {"flaps out, down at 1.5 kt/s", 300, 180, 180, 130, 250, true, false, 1.5, 200, nullptr},
      {"flaps out, down at 0.5 kt/s", 300, 180, 180, 130, 250, true, false, 0.5, 200, nullptr},
      {"flaps out, down at 0.4 kt/s", 300, 180, 180, 130, 250, true, false, 0.4, 200, "outside VLS"},
      {"flaps out, held 144.9 s, selected", 300, 180, 180, 130, 250, true, false, 0, 144.9, nullptr},
      {"flaps out, held 145.2 s, selected", 300, 180, 180, 130, 250, true, false, 0, 145.2, "outside VLS"},
      {"flaps out, held 141.2 s, managed", 300, 180, 180, 130, 250, true, true, 0, 141.2, "above VMAX"},
      {"A/THR on at 268 kt, down at 0.5 kt/s", 180, 180, 130, 130, 268, false, true, 0.5, 200, nullptr},
      {"A/THR on at 268 kt, held 177.2 s", 180, 180, 130, 130, 268, false, true, 0, 177.2, "above VMAX"},
      {"A/THR on at 268 kt, held 176.9 s", 180, 180, 130, 130, 268, false, true, 0, 176.9, nullptr},
      {"A/THR on 1 kt past VMAX + 5, held 12.9 s", 180, 180, 130, 130, 186, false, true, 0, 12.9, nullptr},
      {"flaps in at 140 kt, up at 0.5 kt/s", 180, 300, 140, 173, 140, true, true, 0.5, 100, nullptr},
      {"flaps in at 140 kt, held 67.2 s", 180, 300, 140, 173, 140, true, true, 0, 67.2, "below VLS"},
      {"VMAX 0.9 kt lower a cycle, 5.2 s", 180.9, 180, 130, 130, 185.9, true, false, 0, 5.2, "outside VLS"},
      // the flaps full at 183 kt (VMAX 180, inside its margin) while still
      // gaining 0.3 kt/s: past VMAX + 5 after 6.7 s, yet counted from 10 s
      {"flaps out at 183 kt gaining, 10.9 s", 240, 180, 130, 130, 183, true, true, -0.3, 10.9, nullptr},
      {"flaps out at 183 kt gaining, 11.2 s", 240, 180, 130, 130, 183, true, true, -0.3, 11.2, "above VMAX"},
  };
  // a monitor begun in the air (a restored flight) 28 kt short of VLS - 5:
  // 66 s, as for the flaps taken in
  {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vls = s.spdTarget = 173;
    s.cas = 140;
    for (; s.timeS < 66.0 - 1e-9; s.timeS += s.dtS) e.Check(s);
    EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
    for (; s.timeS < 67.2 - 1e-9; s.timeS += s.dtS) e.Check(s);
    EXPECT_EQ(e.Faults().size(), 1u);
  }
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.managedSpeed = c.managed;
    s.athrActive = c.athrBefore;
    s.vmax = c.vmaxBefore;
    s.vls = c.vlsBefore;
    s.cas = c.cas;
    s.spdTarget = c.vlsBefore;
    e.Check(s);
    s.timeS += s.dtS;
    s.vmax = c.vmaxAfter;
    s.vls = c.vlsAfter;
    s.spdTarget = c.vlsAfter;
    s.athrActive = true;
    FlyBack(e, s, c.ktPerS, c.seconds, c.name, c.fault);
  }
}

// With the A/THR off the speed is the trainee's in ALT or V/S; a mode that
// flies it by the pitch, engaged with the speed outside its limits, has the
// same time to bring it back as the A/THR engaged there: ALT at 324 kt with
// VMAX 240 (the flaps out, the levers at CLB), then OP CLB: 79 kt past
// VMAX + 5 have 168 s, the check 5 s more. OP CLB at 150 kt with VLS 186:
// 31 kt short of VLS - 5 have 72 s. A mode changed to another that flies
// the speed by the pitch gives no new time.
TEST(Envelope, APitchOnSpeedModeEngagedWithTheSpeedOutsideHasItsTimeToComeBack) {
  struct Case {
    const char* name;
    uint8_t before, after;
    double cas, vmax, vls, ktPerS, seconds;
    const char* fault;
  } cases[] = {
      {"ALT then OP CLB at 324 kt, down at 0.5 kt/s", tr::kVertAlt, tr::kVertOpenClb, 324, 240, 165, 0.5, 200, nullptr},
      {"ALT then OP CLB at 324 kt, held 172.9 s", tr::kVertAlt, tr::kVertOpenClb, 324, 240, 165, 0, 172.9, nullptr},
      {"ALT then OP CLB at 324 kt, held 173.2 s", tr::kVertAlt, tr::kVertOpenClb, 324, 240, 165, 0, 173.2, "outside VLS"},
      {"V/S then OP CLB at 150 kt, up at 0.5 kt/s", tr::kVertVs, tr::kVertOpenClb, 150, 330, 186, 0.5, 100, nullptr},
      {"V/S then OP CLB at 150 kt, held 77.2 s", tr::kVertVs, tr::kVertOpenClb, 150, 330, 186, 0, 77.2, "outside VLS"},
      {"OP DES then OP CLB at 324 kt, held 5.2 s", tr::kVertOpenDes, tr::kVertOpenClb, 324, 240, 165, 0, 5.2, "outside VLS"},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.athrActive = s.managedSpeed = false;
    s.vertMode = c.before;
    s.vmax = c.vmax;
    s.vls = c.vls;
    s.spdTarget = s.cas = c.vls + 20;
    e.Check(s);  // inside the limits, then the speed outside them in the mode before
    s.timeS += s.dtS;
    s.cas = c.cas;
    e.Check(s);
    s.timeS += s.dtS;
    s.vertMode = c.after;
    FlyBack(e, s, c.ktPerS, c.seconds, c.name, c.fault);
  }
}

// A descent never flies flatter than its shallowest path, nor a climb mode
// (CLB, OP CLB, EXP CLB) or the take-off and go-around pitch below its
// floor: against the trainee's thrust (in a descent mode with the A/THR
// off, a lever over IDLE; a climb mode or SRS with no lever of a running
// engine at CLB) no pitch holds the speed, which is then the trainee's, as
// in ALT: neither its limits nor its run away from its target are judged
// (before, a climb mode at IDLE was judged, and gave up height for the
// speed: into the ground after the take-off).
TEST(Envelope, TheTraineesThrustAgainstTheModeIsNotThePitchsFault) {
  struct Case {
    const char* name;
    uint8_t mode;
    bool athr, leversClimb, leversIdle;
    double cas, vmax, vls, ktPerS, seconds;
    const char* fault;
  } cases[] = {
      {"OP CLB at IDLE, 150 kt, VLS 186", tr::kVertOpenClb, false, false, true, 150, 330, 186, 0, 100, nullptr},
      {"OP CLB at CLB, 150 kt, VLS 186", tr::kVertOpenClb, false, true, false, 150, 330, 186, 0, 5.2, "outside VLS"},
      {"EXP CLB at IDLE, 150 kt, VLS 186", tr::kVertExpClb, false, false, true, 150, 330, 186, 0, 100, nullptr},
      {"CLB at IDLE, 150 kt, VLS 186", tr::kVertClb, false, false, true, 150, 330, 186, 0, 100, nullptr},
      {"SRS at IDLE, 150 kt, VLS 186", tr::kVertTakeOff, false, false, true, 150, 330, 186, 0, 100, nullptr},
      {"OP CLB at IDLE, 200 kt, VMAX 180", tr::kVertOpenClb, false, false, true, 200, 180, 130, 0, 5.2, "outside VLS"},
      {"OP DES at CLB, 200 kt, VMAX 180", tr::kVertOpenDes, false, true, false, 200, 180, 130, 0, 100, nullptr},
      {"EXP DES at CLB, 200 kt, VMAX 180", tr::kVertExpDes, false, true, false, 200, 180, 130, 0, 100, nullptr},
      {"OP DES at IDLE, 200 kt, VMAX 180", tr::kVertOpenDes, false, false, true, 200, 180, 130, 0, 5.2, "outside VLS"},
      {"OP DES at CLB, A/THR on, 200 kt", tr::kVertOpenDes, true, true, false, 200, 180, 130, 0, 5.2, "outside VLS"},
      {"OP DES at CLB, 150 kt, VLS 186", tr::kVertOpenDes, false, true, false, 150, 330, 186, 0, 5.2, "outside VLS"},
      // (the speed 15 kt under its target after 15 s, then 15 s more running away)
      {"CLB, A/THR on at IDLE, 1 kt/s slower", tr::kVertClb, true, false, true, 250, 330, 186, -1.0, 40, nullptr},
      {"CLB, A/THR on at CLB, 1 kt/s slower", tr::kVertClb, true, true, false, 250, 330, 186, -1.0, 31, "runs away"},
      {"CLB, A/THR off at IDLE, 1 kt/s slower", tr::kVertClb, false, false, true, 250, 330, 186, -1.0, 40, nullptr},
      {"CLB, A/THR off at CLB, 1 kt/s slower", tr::kVertClb, false, true, false, 250, 330, 186, -1.0, 31, "runs away"},
      {"OP CLB, A/THR off at IDLE, 1 kt/s slower for 29 s", tr::kVertOpenClb, false, false, true, 250, 330, 186, -1.0,
       29, nullptr},
      {"OP DES, A/THR off at IDLE, 1 kt/s slower", tr::kVertOpenDes, false, false, true, 250, 330, 186, -1.0, 40, nullptr},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.athrActive = c.athr;
    s.managedSpeed = false;
    s.leversClimb = c.leversClimb;
    s.leversIdle = c.leversIdle;
    s.vertMode = c.mode;
    if (c.mode == tr::kVertTakeOff) s.phase = PHASE_GO_AROUND;
    s.vmax = c.vmax;
    s.vls = c.vls;
    s.spdTarget = s.cas = c.ktPerS != 0 ? c.cas : c.vls + 20;
    e.Check(s);  // the speed inside its limits, then where the case puts it
    s.cas = c.cas;
    for (double t = 0; t < c.seconds - 1e-9; t += s.dtS) {
      s.timeS += s.dtS;
      s.cas += c.ktPerS * s.dtS;
      e.Check(s);
    }
    if (!c.fault) {
      EXPECT_TRUE(e.Faults().empty()) << c.name << ": " << (e.Faults().empty() ? "" : e.Faults()[0]);
    } else {
      ASSERT_EQ(e.Faults().size(), 1u) << c.name;
      EXPECT_NE(e.Faults()[0].find(c.fault), std::string::npos) << c.name << ": " << e.Faults()[0];
    }
  }
  // A climb mode descending at 1500 ft/min, 5 kt under its target: its
  // speed kept where the levers give no climb (IDLE, or one engine's CLB
  // holding under half a degree by the judge's table); with climb thrust
  // the climb's fault. SRS at IDLE slowed to the stall sinks as the
  // trainee's thrust leaves it; at CLB it is the pitch's fault.
  struct Sink {
    const char* name;
    uint8_t mode;
    bool leversClimb, energyKnown;
    double leversPathDeg, cas;
    bool descends;
  } sinks[] = {
      {"CLB at IDLE", tr::kVertClb, false, false, 0.0, 245, false},
      {"OP CLB at IDLE", tr::kVertOpenClb, false, false, 0.0, 245, false},
      {"EXP CLB at IDLE", tr::kVertExpClb, false, false, 0.0, 245, false},
      {"CLB at CLB", tr::kVertClb, true, false, 0.0, 245, true},
      {"CLB at CLB, the levers' path -1.0", tr::kVertClb, true, true, -1.0, 245, false},
      {"CLB at CLB, the levers' path 0.4", tr::kVertClb, true, true, 0.4, 245, false},
      {"CLB at CLB, the levers' path 0.6", tr::kVertClb, true, true, 0.6, 245, true},
      {"SRS at IDLE, 120 kt", tr::kVertTakeOff, false, false, 0.0, 120, false},
      {"SRS at CLB, 120 kt", tr::kVertTakeOff, true, false, 0.0, 120, true},
  };
  for (const Sink& c : sinks) {
    Envelope::Sample s = AirborneSample();
    s.athrActive = s.managedSpeed = false;
    s.vertMode = c.mode;
    if (c.mode == tr::kVertTakeOff) s.phase = PHASE_GO_AROUND;
    s.leversClimb = c.leversClimb;
    s.leversIdle = !c.leversClimb;
    s.energyKnown = c.energyKnown;
    s.leversPathDeg = s.cleanLeversPathDeg = c.leversPathDeg;
    s.vls = 186;
    s.cas = c.cas;
    s.vsFtMin = -1500;
    const std::vector<std::string> f = FaultsOf(s, 60);
    const bool descends = std::any_of(f.begin(), f.end(), [](const std::string& x) {
      return x.find("descends") != std::string::npos;
    });
    EXPECT_EQ(descends, c.descends) << c.name << ": " << (f.empty() ? "" : f[0]);
  }
}

// OP CLB diving at 1922 ft/min for its speed at IDLE, then at climb thrust:
// the pitch stops the sink at 270 ft/min a second (0.14 g, past -300 ft/min
// after 6 s), which a 0.1 g pull takes 8.4 s to; held at 1900 ft/min, or at
// 400 (0.5 s to stop at 0.1 g), it descends.
TEST(Envelope, AClimbMetSinkingHasTheTimeToStopTheSink) {
  const struct {
    const char* name;
    double vsFtMin, gainFtMinPerS;
    int cycles;
    bool descends;
  } cases[] = {
      {"stopped at 0.14 g", -1922, 270, 150, false},
      {"held at -1900", -1900, 0, 150, true},
      {"held at -400", -400, 0, 60, true},
  };
  for (const auto& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertOpenClb;
    s.athrActive = s.managedSpeed = false;
    s.leversClimb = s.energyKnown = true;
    s.leversPathDeg = s.cleanLeversPathDeg = 3.4;
    s.cas = 180, s.vls = 142;
    // (at IDLE first: the dive is the speed's)
    s.leversClimb = false, s.leversIdle = true, s.leversPathDeg = -3.6;
    s.vsFtMin = c.vsFtMin;
    for (int i = 0; i < 30; ++i, s.timeS += s.dtS) e.Check(s);
    s.leversClimb = true, s.leversIdle = false, s.leversPathDeg = 3.4;
    for (int i = 0; i < c.cycles; ++i, s.timeS += s.dtS) {
      s.vsFtMin = std::min(c.vsFtMin + c.gainFtMinPerS * i * s.dtS, 500.0);
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.descends ? "descends" : nullptr)) << c.name;
  }
}

// V/S +900 at 140 kt, the flaps taken in (VLS 134 to 154): 9 kt short of
// VLS - 5 have 28 s before a climb that does not descend counts, the speed
// regained by the thrust while climbing (1.5 kt/s); held, it counts.
TEST(Envelope, AVsClimbTheFlapsLeftSlowHasItsTimeToComeBack) {
  for (const double ktPerS : {1.5, 0.0}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.athrActive = true, s.managedSpeed = false;
    s.vertMode = tr::kVertVs, s.selVsFtMin = 900, s.vsFtMin = 800;
    s.vls = 134, s.cas = 140, s.spdTarget = 150;
    e.Check(s);
    s.vls = 154, s.spdTarget = 154;
    for (int i = 0; i < 400; ++i) {
      s.timeS += s.dtS;
      s.cas = std::min(154.0, s.cas + ktPerS * s.dtS);
      e.Check(s);
    }
    const bool noDescent = std::any_of(e.Faults().begin(), e.Faults().end(), [](const std::string& x) {
      return x.find("does not descend") != std::string::npos;
    });
    if (ktPerS > 0) EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
    else EXPECT_TRUE(noDescent);
  }
}

// An autopilot push-button pressed: within 1 s an autopilot is engaged, or
// a message says why not.
TEST(Envelope, AnAutopilotRefusedSaysWhy) {
  struct Case {
    const char* name;
    double engagedS;  // when the autopilot engages (<0 never)
    double messageS;  // when a message comes (<0 never)
    bool fault;
  } cases[] = {{"engaged at once", 0.1, -1, false},
               {"engaged after 1 s", 1.0, -1, false},
               {"engaged after 1.1 s", 1.1, -1, true},
               {"engaged and dropped, no message", 0.1, -1, true},
               {"refused with a message", -1, 0.2, false},
               {"refused, a message 1 s on", -1, 1.0, false},
               {"refused, a message 1.2 s on", -1, 1.2, true},
               {"refused silently", -1, -1, true}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.apMessages = 3;  // messages of earlier pushes
    const bool drops = std::strstr(c.name, "dropped") != nullptr;
    for (int i = 0; i <= 30; ++i, s.timeS += s.dtS) {
      const double t = i * s.dtS + 1e-9;
      s.apAsked = i == 0;
      s.apEngaged = c.engagedS >= 0 && t >= c.engagedS && !(drops && t >= 0.3);
      s.apMessages = 3 + (c.messageS >= 0 && t >= c.messageS ? 1 : 0);
      e.Check(s);
    }
    if (!c.fault) {
      EXPECT_TRUE(e.Faults().empty()) << c.name << ": " << (e.Faults().empty() ? "" : e.Faults()[0]);
    } else {
      ASSERT_EQ(e.Faults().size(), 1u) << c.name;
      EXPECT_NE(e.Faults()[0].find("no message"), std::string::npos) << c.name << ": " << e.Faults()[0];
    }
  }
}

// A touchdown on a runway 36 of 3000 m whose threshold is at 2700 N 300 E:
// 1 NM is 1852 m north, and at 45 degrees one minute of longitude is
// 1309.6 m east.
TEST(Envelope, TouchdownOnTheRunwayOnly) {
  constexpr double kMPerMinLat = 1852.0, kMPerMinLong = 1852.0 * 0.70710678;
  struct Case {
    const char* name;
    double northM, eastM;
    bool fault;
  } cases[] = {{"300 m in, on the centreline", 300, 0, false},
               {"300 m in, 29 m off", 300, 29, false},
               {"300 m in, 31 m off", 300, -31, true},
               {"50 m short", -50, 0, true},
               {"2990 m in", 2990, 0, false},
               {"3010 m in, past the end", 3010, 0, true}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.destRwy = true;
    s.destLat = 2700.0, s.destLng = 300.0, s.destCourse = 0.0, s.destLengthM = 3000;
    e.Check(s);
    s.destRwy = false;  // the plan drops its destination over the threshold
    s.acState = MODELAV_STATE_GROUND;
    s.lat = 2700.0 + c.northM / kMPerMinLat;
    s.lng = 300.0 + c.eastM / kMPerMinLong;
    e.Check(s);
    EXPECT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
  }
}

// The touchdown on the runway: the gear down, a sink under 600 ft/min, the
// wings within 7 degrees of level (the last cycle in the air counts).
TEST(Envelope, TouchdownGearDownSoftAndLevel) {
  struct Case {
    const char* name;
    bool gear;
    double vs, bank;
    bool fault;
  } cases[] = {{"gear down, -500 ft/min, level", true, -500, 0, false},
               {"gear up", false, -200, 0, true},
               {"-600 ft/min", true, -600, 0, false},
               {"-601 ft/min", true, -601, 0, true},
               {"bank 7 left", true, -300, -7, false},
               {"bank 7.1 right", true, -300, 7.1, true}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = OverTheRunway();
    s.gearDown = c.gear, s.vsFtMin = c.vs, s.bankDeg = c.bank;
    e.Check(s);
    s.acState = MODELAV_STATE_GROUND;
    s.vsFtMin = 0, s.bankDeg = 0;
    e.Check(s);
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find("touchdown with the gear"), std::string::npos) << e.Faults()[0];
  }
}

// The pitch at the touchdown (the last cycle in the air): the main gear
// first (0 degrees or more) and the tail clear of the runway, at the type's
// tail strike pitch or less (the A320's 11.7 degrees, the A330's 10 with the
// main gear compressed).
TEST(Envelope, TouchdownPitchWithinTheTailStrikeAndTheNose) {
  struct Case {
    const char* name;
    double pitch, tailStrike;
    const char* fault;
  } cases[] = {{"A320 flared +5.2", 5.2, 11.7, nullptr},
               {"A320 at the tail strike pitch", 11.7, 11.7, nullptr},
               {"A320 +11.8", 11.8, 11.7, "tail strike"},
               {"A330 +10.1", 10.1, 10.0, "tail strike"},
               {"A330 +9.9", 9.9, 10.0, nullptr},
               {"level", 0.0, 10.0, nullptr},
               {"nose first -0.1", -0.1, 10.0, "nose first"},
               {"tail strike pitch not known", 14.0, 0.0, nullptr}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = OverTheRunway();
    s.vsFtMin = -200, s.pitchDeg = c.pitch, s.tailStrikeDeg = c.tailStrike;
    e.Check(s);
    s.acState = MODELAV_STATE_GROUND;
    s.vsFtMin = 0, s.pitchDeg = 0;
    e.Check(s);
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find(c.fault), std::string::npos) << e.Faults()[0];
  }
}

// A managed descent (DES, FINAL) passing more than 250 ft below the
// constraint floor ahead (3000 ft at XTM01) that it was at or above fails;
// the trainee's own descents, a managed descent begun below it, the glide
// slope, and a floor changed less than 10 s before pass nothing (the
// capture is then no longer due).
TEST(Envelope, AManagedDescentHoldsTheConstraintAhead) {
  struct Leg {
    int32_t mode;
    double toFt;
  };
  struct Case {
    const char* name;
    double fromFt;
    std::vector<Leg> legs;  // flown at 20 ft a cycle (1200 ft/min)
    double floorAtFt;       // the floor appears here (<0: there from the start)
    bool fault;
    double dueAtEnd;        // CstrDueFt() at the end
  };
  const Case cases[] = {
      {"DES 252 ft below", 4000, {{tr::kVertDes, 2748}}, -1, true, 3000},
      {"DES 240 ft below", 4000, {{tr::kVertDes, 2760}}, -1, false, 3000},
      {"DES from level at it", 3000, {{tr::kVertDes, 2000}}, -1, true, 3000},
      {"FINAL through it", 4000, {{tr::kVertFinal, 2000}}, -1, true, 3000},
      {"V/S through it", 4000, {{tr::kVertVs, 2000}}, -1, false, -1},
      {"OP DES through it", 4000, {{tr::kVertOpenDes, 2000}}, -1, false, -1},
      {"the glide slope below it", 3400, {{tr::kVertGsTrack, 2000}}, -1, false, -1},
      {"DES begun 100 ft below it", 2900, {{tr::kVertDes, 1000}}, -1, false, -1},
      {"V/S 100 ft below it, DES on", 4000, {{tr::kVertVs, 2900}, {tr::kVertDes, 1000}}, -1, false, -1},
      {"DES 100 ft below it, V/S on", 4000, {{tr::kVertDes, 2900}, {tr::kVertVs, 1000}}, -1, false, -1},
      // (passed below 2750 ft 6.1 s and 12.3 s after the floor appeared)
      {"typed 6 s before", 6000, {{tr::kVertDes, 1000}}, 3950, false, -1},
      {"typed 12 s before", 6000, {{tr::kVertDes, 1000}}, 5200, true, 3000},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.selAltFt = 1000;
    s.altFt = c.fromFt;
    const auto floorNow = [&] {
      s.cstrFloorFt = c.floorAtFt < 0 || s.altFt <= c.floorAtFt + 1e-6 ? 3000 : -1;
      std::strcpy(s.cstrIdent, s.cstrFloorFt > 0 ? "XTM01" : "");
    };
    floorNow();
    for (int i = 0; i < 150; ++i, s.timeS += s.dtS) e.Check(s);  // level 15 s first
    for (const Leg& l : c.legs) {
      s.vertMode = l.mode;
      s.vsFtMin = l.toFt < s.altFt ? -1200 : 1200;
      while (std::fabs(s.altFt - l.toFt) > 1e-6) {
        s.altFt += std::clamp(l.toFt - s.altFt, -20.0, 20.0);
        s.timeS += s.dtS;
        floorNow();
        e.Check(s);
      }
    }
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find("3000 ft at XTM01 passed below"), std::string::npos) << e.Faults()[0];
    EXPECT_EQ(e.CstrDueFt(), c.dueAtEnd) << c.name;
  }
  // the constraint sequenced (the floor ahead lower): nothing passed
  Envelope e;
  e.onFault = [](const std::string&) {};
  Envelope::Sample s = AirborneSample();
  s.vertMode = tr::kVertDes;
  s.cstrFloorFt = 5000;
  for (s.altFt = 6000; s.altFt > 1000; s.altFt -= 20, s.timeS += s.dtS) {
    if (s.altFt < 5100) s.cstrFloorFt = 3000;
    if (s.altFt < 3100) s.cstrFloorFt = -1;
    e.Check(s);
  }
  EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
}

// The FCU altitude passed by more than 250 ft in a mode that should have
// captured it; not by an approach mode, nor with no mode, nor within 10 s of
// the FCU altitude changed; a climb or descent away from it (level at it
// first) passes nothing. Met from farther than the aircraft climbs or
// descends in 20 s (300 ft at least), the altitude set all along, the
// capture had its time: passed by more than 100 ft, it overshot.
TEST(Envelope, TheFcuAltitudePassedOnlyWhereACaptureWasDue) {
  struct Case {
    const char* name;
    int32_t mode;
    double fromFt, toFt, ftPerS;  // the aircraft's path, at this rate
    double selFt;
    double turnAtFt;              // the FCU altitude turned to selFt (from 3000 ft above it) here; <0 set from the start
    const char* fault;            // a word of the fault, null none
  };
  const Case cases[] = {
      {"OP CLB 252.5 ft past", tr::kVertOpenClb, 5000, 6252.5, 25, 6000, -1, "overshot"},
      {"OP CLB 102.5 ft past", tr::kVertOpenClb, 5000, 6102.5, 25, 6000, -1, "overshot"},
      {"OP CLB 100 ft past", tr::kVertOpenClb, 5000, 6100, 25, 6000, -1, nullptr},
      {"V/S down through it", tr::kVertVs, 8000, 5600, -25, 6000, -1, "overshot"},
      // from 200 ft above at 1500 ft/min: no room for a capture
      {"V/S down from 200 ft above it", tr::kVertVs, 6200, 5600, -25, 6000, -1, "passed"},
      {"V/S down from 200 ft above it, 250 ft past", tr::kVertVs, 6200, 5750, -25, 6000, -1, nullptr},
      // from 510 ft above at 1500 ft/min (500 ft in 20 s): the room
      {"V/S down from 510 ft above it, 102.5 ft past", tr::kVertVs, 6510, 5897.5, -25, 6000, -1, "overshot"},
      {"V/S down from 490 ft above it, 247.5 ft past", tr::kVertVs, 6490, 5752.5, -25, 6000, -1, nullptr},
      {"V/S down from 310 ft above it at 600 ft/min, 102 ft past", tr::kVertVs, 6310, 5898, -10, 6000, -1,
       "overshot"},
      {"DES through it", tr::kVertDes, 8000, 5000, -40, 6000, -1, "overshot"},
      {"CLB through it", tr::kVertClb, 5000, 7000, 40, 6000, -1, "overshot"},
      {"ALT* overshooting from 100 ft below", tr::kVertAltCapture, 5900, 6300, 10, 6000, -1, "passed"},
      {"ALT* overshooting 110 ft from 1000 ft below", tr::kVertAltCapture, 5000, 6110, 10, 6000, -1, "overshot"},
      {"the glide slope below it", tr::kVertGsTrack, 3500, 2000, -12, 3000, -1, nullptr},
      {"no mode, flown by hand", 0, 8000, 5000, -40, 6000, -1, nullptr},
      {"V/S away from it", tr::kVertVs, 6000, 3000, -25, 6000, -1, nullptr},
      {"V/S away from 40 ft above it", tr::kVertVs, 6040, 3000, -25, 6000, -1, nullptr},
      {"V/S down from 60 ft above it", tr::kVertVs, 6060, 3000, -25, 6000, -1, "passed"},
      // turned 100 ft ahead of the aircraft: no room
      {"turned 8.8 s before", tr::kVertVs, 8000, 5600, -40, 6000, 6100, nullptr},
      {"turned 11.7 s before", tr::kVertVs, 7900, 5600, -30, 6000, 6100, "passed"},
      // turned 1000 ft ahead of it at 1800 ft/min (600 ft in 20 s): the room
      {"turned 1000 ft before", tr::kVertVs, 8002, 5880, -30, 6000, 7000, "overshot"},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = c.mode;
    s.selAltFt = c.turnAtFt < 0 ? c.selFt : c.selFt + 3000;
    const double step = c.ftPerS * s.dtS;
    for (s.altFt = c.fromFt; step > 0 ? s.altFt <= c.toFt + 1e-6 : s.altFt >= c.toFt - 1e-6;
         s.altFt += step, s.timeS += s.dtS) {
      s.vsFtMin = c.ftPerS * 60;
      if (c.turnAtFt >= 0 && std::fabs(s.altFt - c.turnAtFt) < 1e-6) s.selAltFt = c.selFt;
      e.Check(s);
    }
    EXPECT_TRUE(FirstFaultNaming(e, c.fault)) << c.name;
    if (c.fault) EXPECT_TRUE(FirstFaultNaming(e, "FCU altitude")) << c.name;
  }
  // the FCU altitude met from far above on the glide slope, passed in it,
  // then a go-around 250 ft below it climbing back: no capture was due
  {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.selAltFt = 1200;
    s.vertMode = tr::kVertGsTrack;
    s.vsFtMin = -750;
    for (s.altFt = 2000; s.altFt > 950; s.altFt -= 1.25, s.timeS += s.dtS) e.Check(s);
    s.vertMode = tr::kVertTakeOff, s.phase = PHASE_GO_AROUND, s.vsFtMin = 1500;
    for (; s.altFt < 1180; s.altFt += 2.5, s.timeS += s.dtS) e.Check(s);
    EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
  }
  // level at it in ALT, then a V/S climb away: nothing passed
  Envelope e;
  e.onFault = [](const std::string&) {};
  Envelope::Sample s = AirborneSample();
  s.selAltFt = 6000;
  s.vertMode = tr::kVertOpenClb;
  for (s.altFt = 5000; s.altFt < 6000; s.altFt += 2.5, s.timeS += s.dtS) e.Check(s);
  s.vertMode = tr::kVertAlt;
  for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
  s.vertMode = tr::kVertVs;
  for (; s.altFt < 8000; s.altFt += 2.5, s.timeS += s.dtS) e.Check(s);
  EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
}

// The FCU altitude turned 1000 ft behind a climb (or a descent): CLB, OP
// CLB and EXP CLB (DES) give way within 10 s; V/S flies on by right, an open
// or expedited descent keeps its descent (the trainee's to pull), and a
// mode that passed the FCU altitude is the rule above's.
TEST(Envelope, AClimbOrDescentModeGivesWayToAnFcuAltitudeTurnedBehindIt) {
  struct Case {
    const char* name;
    int32_t mode;
    double ftPerS;     // climbing (descending) at this rate from 6000 ft
    double turnedBy;   // the FCU altitude turned this far behind, at the start
    double revertS;    // V/S from here (-1 never)
    bool fault;
  };
  const Case cases[] = {
      {"CLB flown on 10.5 s", tr::kVertClb, 25, 1000, -1, true},
      {"CLB to V/S after 9.5 s", tr::kVertClb, 25, 1000, 9.5, false},
      {"OP CLB flown on", tr::kVertOpenClb, 25, 1000, -1, true},
      {"EXP CLB flown on", tr::kVertExpClb, 25, 1000, -1, true},
      {"OP DES flown on", tr::kVertOpenDes, -25, 1000, -1, false},
      {"EXP DES flown on", tr::kVertExpDes, -25, 1000, -1, false},
      {"DES flown on", tr::kVertDes, -25, 1000, -1, true},
      {"V/S climbing on", tr::kVertVs, 25, 1000, -1, false},
      {"CLB 200 ft behind", tr::kVertClb, 25, 200, -1, false},
      {"CLB toward it", tr::kVertClb, 25, -1000, -1, false},
  };
  for (const Case& c : cases) {
    if (c.mode == 0xFE || c.mode == 0xFF) continue;  // no expedite modes in this edition
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = c.mode;
    s.vsFtMin = c.ftPerS * 60;
    s.altFt = 6000;
    s.selAltFt = 9000 * (c.ftPerS > 0 ? 1 : -1) + 6000;  // ahead, far
    e.Check(s);
    s.timeS += s.dtS;
    s.selAltFt = 6000 - (c.ftPerS > 0 ? c.turnedBy : -c.turnedBy);
    for (double t = 0; t < 10.5 + 1e-9; t += s.dtS, s.timeS += s.dtS, s.altFt += c.ftPerS * s.dtS) {
      if (c.revertS >= 0 && t >= c.revertS) s.vertMode = tr::kVertVs;
      e.Check(s);
    }
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find("away from the FCU altitude"), std::string::npos) << e.Faults()[0];
  }
}

// The go-around keeps its own modes before the trainee asks for another:
// a descent mode in its first 30 s, or under an FCU altitude above a mode
// neither its pitch, a climb nor a capture, held over 2 s, fails; the
// trainee's action after TOGA, or the 30 s past, excuse it. Within its
// first second only a vertical mode the trainee asks for (LEVEL OFF
// pressed, a knob) does: other changes there may be STEERER's own.
TEST(Envelope, AGoAroundKeepsItsOwnModesUntilTheTraineeAsks) {
  struct Case {
    const char* name;
    int32_t mode;
    double selFt;      // the FCU altitude (the aircraft at 3000 ft)
    double fromS;      // the mode from this second of the go-around, for 3 s
    double traineeAt;  // a trainee's action at this second (<0 none)
    bool fault;
    bool restored = false;  // the check begun in the go-around (a lesson restored in it)
    bool vertAsked = false;  // the trainee's action asks for a vertical mode (LEVEL OFF pressed)
  };
  const Case cases[] = {
      {"EXP DES, FCU below", tr::kVertExpDes, 2000, 5, -1, true},
      {"OP DES, FCU above", tr::kVertOpenDes, 5000, 5, -1, true},
      {"ALT under an FCU altitude above", tr::kVertAlt, 5000, 5, -1, true},
      {"ALT at an FCU altitude 200 ft above", tr::kVertAlt, 3200, 5, -1, false},
      {"SRS", tr::kVertTakeOff, 5000, 5, -1, false},
      {"OP CLB", tr::kVertOpenClb, 5000, 5, -1, false},
      {"ALT*", tr::kVertAltCapture, 5000, 5, -1, false},
      {"EXP DES after the trainee's action", tr::kVertExpDes, 2000, 5, 3, false},
      {"EXP DES 31 s on", tr::kVertExpDes, 2000, 31, -1, false},
      {"OP DES from a restore in the go-around", tr::kVertOpenDes, 2000, 0, -1, false, true},
      {"OP DES, the check begun in the approach", tr::kVertOpenDes, 2000, 0, -1, true},
      {"ALT from LEVEL OFF pressed 0.2 s after TOGA", tr::kVertAlt, 5000, 0.3, 0.2, false, false, true},
      {"ALT after another action 0.2 s after TOGA", tr::kVertAlt, 5000, 0.3, 0.2, true},
  };
  for (const Case& c : cases) {
    if (c.mode == 0xFE || c.mode == 0xFF) continue;  // no expedite modes in this edition
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.altFt = 3000;
    s.selAltFt = c.selFt;
    s.phase = PHASE_APPROACH;
    s.vertMode = tr::kVertGsTrack;
    if (!c.restored) e.Check(s);
    s.phase = PHASE_GO_AROUND;
    const double start = s.timeS + s.dtS;
    for (s.timeS = start; s.timeS < start + c.fromS + 3.0; s.timeS += s.dtS) {
      const double t = s.timeS - start;
      s.vertMode = t >= c.fromS - 1e-9 ? c.mode : tr::kVertTakeOff;
      s.trainee = c.traineeAt >= 0 && std::fabs(t - c.traineeAt) < s.dtS / 2;
      s.vertAsked = s.trainee && c.vertAsked;
      e.Check(s);
    }
    std::string found;
    for (const std::string& f : e.Faults())
      if (f.find("the go-around in vertical mode") != std::string::npos) found = f;
    EXPECT_EQ(!found.empty(), c.fault) << c.name << ": " << found;
  }
}

// CLB, OP CLB and OP DES fly the speed by the pitch: with the A/THR active
// a speed more than 15 kt from its target and still moving away at over 0.2
// kt/s for over 15 s is a fault; coming back, or in V/S, it is not. One
// lever alone at FLX/MCT or TOGA leaves the A/THR active and gives that
// lever's thrust: a descent mode gaining against it is the trainee's
// thrust's, a climb mode gaining with it is not excused. A climb mode
// losing its speed is judged with the A/THR off too, and above its
// ceiling; not where the drag put out (one engine, the gear down far out)
// leaves the levers' thrust no level flight that the clean aircraft would
// have: the climb keeps its floor, and that speed is the trainee's.
TEST(Envelope, TheSpeedNeverRunsAwayWhereThePitchFliesIt) {
  struct Case {
    const char* name;
    int32_t mode;
    double cas0, ktPerS, seconds;
    bool athr, leverMct, fault;
    // the levers' path in the configuration and clean (degrees; none given
    // when both are 0)
    double leversPathDeg = 0, cleanPathDeg = 0;
    bool thrIdle = false;  // the FMA's thrust column at IDLE (the lever beside it at TOGA gives nothing)
  } cases[] = {{"CLB gaining at 0.3 kt/s from 16 kt over, 15.5 s", tr::kVertClb, 266, 0.3, 15.5, true, false, true},
               {"CLB gaining at 0.3 kt/s from 16 kt over, 14.8 s", tr::kVertClb, 266, 0.3, 14.8, true, false, false},
               {"OP DES losing at 0.3 kt/s from 16 kt under", tr::kVertOpenDes, 234, -0.3, 16, true, false, true},
               {"OP DES gaining at 1.8 kt/s, levers at CLB", tr::kVertOpenDes, 266, 1.8, 16, true, false, true},
               {"OP DES gaining at 1.8 kt/s, a lever at TOGA", tr::kVertOpenDes, 266, 1.8, 30, true, true, false},
               {"OP DES gaining at 1.8 kt/s, a lever at TOGA at THR IDLE", tr::kVertOpenDes, 266, 1.8, 30, true, true,
                true, 0, 0, true},
               {"OP DES losing, a lever at TOGA", tr::kVertOpenDes, 234, -0.3, 16, true, true, true},
               {"CLB gaining, a lever at TOGA", tr::kVertClb, 266, 0.3, 16, true, true, true},
               {"OP CLB gaining at 0.15 kt/s", tr::kVertOpenClb, 266, 0.15, 30, true, false, false},
               {"OP CLB coming back at 0.3 kt/s", tr::kVertOpenClb, 280, -0.3, 30, true, false, false},
               {"CLB gaining, A/THR off", tr::kVertClb, 266, 0.3, 20, false, false, false},
               {"V/S gaining", tr::kVertVs, 266, 0.3, 20, true, false, false},
               {"CLB losing at 0.23 kt/s from 16 kt under, thrust for 1.2 degrees", tr::kVertClb, 234, -0.23, 16,
                true, true, true, 1.2, 1.2},
               {"CLB losing at 0.23 kt/s, one engine at MCT, the gear down: -0.2, clean 1.2", tr::kVertClb, 234,
                -0.23, 16, true, true, false, -0.2, 1.2},
               {"CLB losing at 0.23 kt/s from 16 kt under, A/THR off", tr::kVertClb, 234, -0.23, 16, false, false,
                true},
               {"OP CLB losing at 0.23 kt/s above its ceiling: -0.2, clean -0.1", tr::kVertOpenClb, 234, -0.23, 16,
                true, true, true, -0.2, -0.1}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = c.mode;
    s.athrActive = c.athr;
    s.leverMct = c.leverMct;
    s.thrLevers = c.leverMct && !c.thrIdle;
    s.leversIdle = false;
    if (c.leversPathDeg != 0 || c.cleanPathDeg != 0) {
      s.energyKnown = true;
      s.athrCond = 1;
      s.fpaDeg = 0.5;
      s.leversPathDeg = c.leversPathDeg;
      s.cleanLeversPathDeg = c.cleanPathDeg;
    }
    s.vmax = 340;
    s.cas = c.cas0;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS, s.cas += c.ktPerS * s.dtS) e.Check(s);
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << c.name << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find("runs away"), std::string::npos) << e.Faults()[0];
  }
}

// The A/THR active on its speed law flies the speed on its thrust in any
// vertical mode: the speed more than 15 kt from its target and still
// moving away faster than 0.2 kt/s for over 15 s, or not back within 15 kt
// in 10 s and 2 s a knot of the gap from the moment it opened, is let go,
// where the thrust could bring it back (fast on a path more than half a
// degree flatter than idle's, slow on one as far under the levers'); with
// no law at all under an active A/THR too. A fixed thrust the FMA shows, the
// trainee's steep V/S beyond idle or the levers, and the A/THR off are not.
TEST(Envelope, TheAthrsSpeedLawHoldsTheSpeed) {
  struct Case {
    const char* name;
    double cas0, ktPerS, seconds, fpaDeg;
    bool fault;
    int32_t athrCond = 1;
    bool athr = true;
    double leversDeg = 3.0;
  } cases[] = {{"ALT, 16 kt fast gaining 0.5 kt/s for 15.5 s", 246, 0.5, 15.5, 0.0, true},
               {"ALT, 16 kt fast gaining 0.5 kt/s for 14.8 s", 246, 0.5, 14.8, 0.0, false},
               {"ALT, 16 kt fast gaining 0.1 kt/s", 246, 0.1, 30, 0.0, false},
               {"ALT, 16 kt slow losing 0.5 kt/s", 214, -0.5, 15.5, 0.0, true},
               {"ALT, no thrust law under the active A/THR", 246, 0.5, 15.5, 0.0, true, 0},
               {"ALT at THR IDLE", 246, 0.5, 30, 0.0, false, 3},
               {"ALT, the A/THR off", 246, 0.5, 30, 0.0, false, 0, false},
               {"V/S at -2.6 degrees, idle's -3", 246, 0.5, 15.5, -2.6, false},
               {"V/S at -2.4 degrees, idle's -3", 246, 0.5, 15.5, -2.4, true},
               {"V/S climbing at 2.6 degrees, the levers' 3, slow", 214, -0.5, 30, 2.6, false},
               {"V/S climbing at 2.4 degrees, the levers' 3, slow", 214, -0.5, 15.5, 2.4, true},
               // not back within 15 kt in 10 s and 2 s a knot of the gap
               // when it opened: 30 kt steady, 10 + 60 = 70 s
               {"ALT, 30 kt fast steady for 70.5 s", 260, 0.0, 70.5, 0.0, true},
               {"ALT, 30 kt fast steady for 69.5 s", 260, 0.0, 69.5, 0.0, false},
               // 16 kt and drifting away at 0.15 kt/s: 10 + 32 = 42 s
               {"ALT, 16 kt fast drifting 0.15 kt/s for 42.5 s", 246, 0.15, 42.5, 0.0, true},
               {"ALT, 16 kt fast drifting 0.15 kt/s for 41.5 s", 246, 0.15, 41.5, 0.0, false},
               // 30 kt fast coming back at 0.6 kt/s: within 15 kt at 25 s
               {"ALT, 30 kt fast coming back at 0.6 kt/s", 260, -0.6, 60, 0.0, false},
               // slow 25 kt steady, the levers' path 1.6 (1.5 over the path
               // flown gives 0.5 kt/s; the energy rule's shortfall 1.6 past
               // its bound only at 20 + 166 s): 10 + 50 = 60 s
               {"ALT, 25 kt slow steady for 60.5 s, the levers' 1.6", 205, 0.0, 60.5, 0.0, true, 1, true, 1.6},
               {"ALT, 25 kt slow steady for 59.5 s, the levers' 1.6", 205, 0.0, 59.5, 0.0, false, 1, true, 1.6},
               // the levers' 1.2: back at 0.4 kt/s at most, not judged
               {"ALT, 25 kt slow steady, the levers' 1.2", 205, 0.0, 90, 0.0, false, 1, true, 1.2},
               // a V/S under idle's path can lose no speed: not judged
               {"V/S at -3.4 degrees 30 kt fast steady, idle's -3", 260, 0.0, 90, -3.4, false}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertAlt;
    s.spdTarget = 230, s.vmax = 340;
    s.athrActive = c.athr, s.athrCond = c.athrCond;
    s.energyKnown = true, s.fpaDeg = c.fpaDeg, s.idlePathDeg = -3.0, s.leversPathDeg = c.leversDeg;
    s.cas = c.cas0;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS, s.cas += c.ktPerS * s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "A/THR's target" : nullptr)) << c.name;
  }
}

// The A/THR's speed law more than 15 kt under its target gains the speed
// on the levers' thrust, at 1 kt/s at least where they give that: level at
// 190 kt against 230, where the levers hold 4 degrees, it is asked for
// asin(1 / 19.0626) = 3.01 degrees; gaining 0.2 kt/s (0.60 degree) its
// energy is 2.41 degrees short, and averaged over 60 s from 20 s after the
// lift-off passes 1.5 at 20 + 60 ln(2.41 / 0.91) = 78.6 s, while the gap
// (24 kt then) still has its time (10 + 80 = 90 s). Gaining 1 kt/s it
// never does, nor at -7 degrees gaining 1.5 kt/s from 80 kt slow, nor with the A/THR at the
// speed it keeps 15 kt or less under its target.
TEST(Envelope, TheAthrsSpeedLawSlowGivesTheLeversThrust) {
  struct Case {
    const char* name;
    double cas0, ktPerS, seconds, target;
    bool fault;
    double fpaDeg = 0.0;
  } cases[] = {{"40 kt slow gaining 0.2 kt/s for 79.5 s", 190, 0.2, 79.5, 230, true},
               {"40 kt slow gaining 0.2 kt/s for 77.5 s", 190, 0.2, 77.5, 230, false},
               {"40 kt slow gaining 1 kt/s", 190, 1.0, 60, 230, false},
               {"80 kt slow gaining 1.5 kt/s at -7 degrees", 150, 1.5, 42, 230, false, -7.0},
               {"14 kt slow steady", 216, 0.0, 90, 230, false}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertAlt;
    s.spdTarget = c.target, s.vmax = 340, s.vls = 150;
    s.athrActive = true, s.athrCond = 1;
    s.energyKnown = true, s.fpaDeg = c.fpaDeg, s.idlePathDeg = -3.0, s.leversPathDeg = 4.0;
    s.cas = c.cas0;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS, s.cas += c.ktPerS * s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "on the A/THR's speed law, slow" : nullptr)) << c.name;
  }
}

// DES lets the speed run 18 kt over its target before its path gives, and
// the path given stops it within 5 kt more (VMAX stops the margin, so
// VMAX + 5 bounds it there as it bounds any speed): the
// speed past 280 + 23 = 303 kt and not coming back at 0.2 kt/s for over
// 15 s never gave. The trainee's thrust (the A/THR off, the levers over
// IDLE) and the dive for the TO's ceiling (at least as steep as idle's
// path, within half a degree) are not judged; a hold's descent is, and
// has no ceiling to dive for.
TEST(Envelope, DesGivesItsPathPastItsSpeedMargin) {
  struct Case {
    const char* name;
    double cas0, ktPerS, seconds;
    bool fault;
    void (*edit)(Envelope::Sample&) = nullptr;
  } cases[] = {{"304 kt steady for 15.5 s", 304, 0, 15.5, true},
               {"304 kt steady for 14.8 s", 304, 0, 14.8, false},
               {"302 kt steady", 302, 0, 30, false},
               {"310 kt coming back at 0.3 kt/s", 310, -0.3, 30, false},
               {"310 kt coming back at 0.1 kt/s", 310, -0.1, 15.5, true},
               {"VMAX 290: 294 kt steady", 294, 0, 30, false, [](auto& s) { s.vmax = 290; }},
               {"OP DES 304 kt steady", 304, 0, 30, false, [](auto& s) { s.vertMode = tr::kVertOpenDes; }},
               {"the A/THR off, the levers at CLB", 304, 0, 30, false,
                [](auto& s) { s.athrActive = false, s.leversIdle = false; }},
               {"the A/THR off at idle", 304, 0, 15.5, true, [](auto& s) { s.athrActive = false; }},
               {"in a hold, 304 kt steady for 15.5 s", 304, 0, 15.5, true, [](auto& s) { s.holdActive = true; }},
               {"in a hold, 304 kt steady for 14.8 s", 304, 0, 14.8, false, [](auto& s) { s.holdActive = true; }},
               // (a hold's DES past 303 kt slows first: its path 1.75
               // degrees over idle's at least; 1000 ft/min at 330 kt,
               // -1.5 degrees against idle's -3, is 1.5 over)
               {"in a hold, 330 kt slowing 0.45 kt/s at -1.5, idle's -3, for 15.5 s", 330, -0.45, 15.5, true,
                [](auto& s) { s.holdActive = true, s.energyKnown = true, s.fpaDeg = -1.5, s.idlePathDeg = -3.0; }},
               {"in a hold, 330 kt slowing 0.45 kt/s at -1.5, idle's -3, for 14.8 s", 330, -0.45, 14.8, false,
                [](auto& s) { s.holdActive = true, s.energyKnown = true, s.fpaDeg = -1.5, s.idlePathDeg = -3.0; }},
               {"in a hold, 330 kt slowing 0.55 kt/s at -1.3, idle's -3", 330, -0.55, 30, true,
                [](auto& s) { s.holdActive = true, s.energyKnown = true, s.fpaDeg = -1.3, s.idlePathDeg = -3.0; }},
               {"in a hold, 330 kt slowing 0.6 kt/s at -1.2, idle's -3", 330, -0.6, 30, false,
                [](auto& s) { s.holdActive = true, s.energyKnown = true, s.fpaDeg = -1.2, s.idlePathDeg = -3.0; }},
               {"in a hold, 330 kt slowing 0.83 kt/s at -0.5, idle's -3", 330, -0.83, 30, false,
                [](auto& s) { s.holdActive = true, s.energyKnown = true, s.fpaDeg = -0.5, s.idlePathDeg = -3.0; }},
               {"in a hold, 330 kt slowing 0.45 kt/s at -1.5, not over 23 kt past 280 (target 310)", 330, -0.45, 30,
                false, [](auto& s) {
                  s.holdActive = true, s.energyKnown = true, s.fpaDeg = -1.5, s.idlePathDeg = -3.0, s.spdTarget = 310;
                }},
               {"in a hold on the levers, 304 kt steady", 304, 0, 30, false,
                [](auto& s) { s.holdActive = true, s.athrActive = false, s.leversIdle = false; }},
               {"in a hold above the TO's AT OR BELOW 8000 ft diving at -3.2 degrees, idle's -3", 304, 0, 15.5, true,
                [](auto& s) {
                  s.holdActive = true, s.toCstrKind = 5, s.toCstr1Ft = 8000;
                  s.energyKnown = true, s.fpaDeg = -3.2, s.idlePathDeg = s.leversPathDeg = -3.0, s.athrCond = 3;
                }},
               {"above the TO's AT OR BELOW 8000 ft", 304, 0, 30, false,
                [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 8000; }},
               {"above the TO's AT OR BELOW 8000 ft diving at -3.2 degrees, idle's -3", 304, 0, 30, false,
                [](auto& s) {
                  s.toCstrKind = 5, s.toCstr1Ft = 8000;
                  s.energyKnown = true, s.fpaDeg = -3.2, s.idlePathDeg = s.leversPathDeg = -3.0, s.athrCond = 3;
                }},
               {"above the TO's AT OR BELOW 8000 ft at -2.4 degrees, idle's -3", 304, 0, 15.5, true,
                [](auto& s) {
                  s.toCstrKind = 5, s.toCstr1Ft = 8000;
                  s.energyKnown = true, s.fpaDeg = -2.4, s.idlePathDeg = s.leversPathDeg = -3.0, s.athrCond = 3;
                }},
               {"under the TO's AT OR BELOW 12000 ft", 304, 0, 15.5, true,
                [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 12000; }}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertDes;
    s.spdTarget = 280, s.vmax = 340, s.altFt = 10000, s.selAltFt = 3000, s.vsFtMin = -2500;
    if (c.edit) c.edit(s);
    s.cas = c.cas0;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS, s.cas += c.ktPerS * s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "past its margin" : nullptr)) << c.name;
  }
}

// The flight phase cycle by cycle: a return to the phase left is a fault
// within 5 s of leaving it, unless a trainee's action came in that cycle.
TEST(Envelope, APhaseLeftComesBackOnlyByATraineeAction) {
  struct Step {
    double timeS;
    int32_t phase;
    bool trainee;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool fault;
  };
  const Case cases[] = {
      {"CLB, CRZ, CLB 0.1 s later", {{0, 4, false}, {10, 5, false}, {10.1, 4, false}}, true},
      {"CRZ, CLB, CRZ 0.1 s later", {{0, 5, false}, {10, 4, false}, {10.1, 5, false}}, true},
      {"CLB, CRZ, CLB 5 s later", {{0, 4, false}, {10, 5, false}, {15, 4, false}}, true},
      {"CLB, CRZ, CLB 5.1 s later", {{0, 4, false}, {10, 5, false}, {15.1, 4, false}}, false},
      {"CLB, CRZ, CLB by an ALT push", {{0, 4, false}, {10, 5, false}, {10.1, 4, true}}, false},
      {"CLB, CRZ by an ALT push, CLB", {{0, 4, false}, {10, 5, true}, {10.1, 4, false}}, true},
      {"CLB, CRZ, DES", {{0, 4, false}, {10, 5, false}, {10.1, 6, false}}, false},
      {"APPR, GA, CLB", {{0, 7, false}, {10, 8, true}, {10.1, 4, false}}, false},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    for (const Step& st : c.steps) {
      // the phase held up to the step's time, then the step's cycle
      for (; s.timeS < st.timeS - 1e-6; s.timeS += s.dtS) e.Check(s);
      s.timeS = st.timeS;
      s.phase = st.phase;
      s.trainee = st.trainee;
      e.Check(s);
      s.trainee = false;
      s.timeS += s.dtS;
    }
    for (int i = 0; i < 100; ++i, s.timeS += s.dtS) e.Check(s);
    if (!c.fault) {
      EXPECT_TRUE(e.Faults().empty()) << c.name << ": " << (e.Faults().empty() ? "" : e.Faults()[0]);
    } else {
      ASSERT_EQ(e.Faults().size(), 1u) << c.name;
      EXPECT_NE(e.Faults()[0].find("back to"), std::string::npos) << c.name << ": " << e.Faults()[0];
    }
  }
}

// NAV toward XWA02 on track 090, `xtk` NM off the leg, 10 NM to go.
void Nav(Envelope::Sample& s, double xtk) {
  s.latMode = tr::kLatNav, s.xtkNm = xtk, s.distToGoNm = 10, s.trackDeg = 90, s.toBearingDeg = 90;
  s.legCourseDeg = 90, s.gsKt = 250;
  std::strcpy(s.toIdent, "XWA02");
}

// NAV on its leg to XWA02 after a cycle of the plain airborne sample; the
// monitor's faults are read, not reported.
Envelope::Sample NavBegun(Envelope& e) {
  e.onFault = [](const std::string&) {};
  Envelope::Sample s = AirborneSample();
  e.Check(s);
  s.timeS += s.dtS;
  Nav(s, 0);
  return s;
}

// A direct to XWA02 in NAV (guidance mode 30, leg kind 6), begun so.
Envelope::Sample DirectBegun(Envelope& e) {
  Envelope::Sample s = NavBegun(e);
  s.guidMode = 30, s.legKind = 6;
  return s;
}

// SRS in a go-around at its speed (250 kt) on a path, the levers' path
// given, climbing.
void GoAround(Envelope::Sample& s, double fpaDeg, double leversDeg) {
  s.phase = PHASE_GO_AROUND, s.vertMode = tr::kVertTakeOff, s.energyKnown = true;
  s.fpaDeg = fpaDeg, s.leversPathDeg = s.cleanLeversPathDeg = leversDeg, s.vsFtMin = 1000, s.athrCond = 3;
  s.managedSpeed = s.athrActive = false;
}
// SRS in a phase at an altitude, its acceleration altitude and the FCU's.
void Srs(Envelope::Sample& s, int32_t phase, double altFt, double accFt, double selFt) {
  s.phase = phase, s.vertMode = tr::kVertTakeOff, s.altFt = altFt, s.accFt = accFt, s.selAltFt = selFt;
  s.vsFtMin = 1500, s.managedSpeed = s.athrActive = false;
}

// In NAV on a hold's lap at XWA03 (its fix at the sample's origin), inbound
// 000, 5 NM legs, right turns, at 6600 ft, where the table's 230 kt hold
// speed is 252.9 kt true and its turns at 25 degrees of bank have a radius
// of 2.0 NM: the racetrack spans 0-4 NM east of the fix's meridian, from 7
// NM south of the fix to 2 NM north; the aircraft `north` and `east` NM
// from the fix, flying the outbound leg.
void Lap(Envelope::Sample& s, double north, double east) {
  Nav(s, 0);
  std::strcpy(s.toIdent, "HOLD R");
  std::strcpy(s.holdIdent, "XWA03");
  s.holdActive = s.holdKnown = true;
  s.holdInboundDeg = 0, s.holdLegNm = 5, s.holdRight = true, s.altFt = 6600, s.trackDeg = 180;
  s.cas = s.spdTarget = 230;
  s.lat = north, s.lng = east;
}
// The fix passed on the inbound leg (0.1 NM short of it, then past it on
// track 000), as each cycle's sample is made by `at` (north, east, track).
template <typename At>
void InboundPassage(Envelope& e, Envelope::Sample& s, At at) {
  at(-0.1, 0.0, 0.0);
  e.Check(s);
  at(0.1, 0.0, 0.0);
  e.Check(s);
}

// What a check pilot judges of the path, each rule's limit just kept and
// just broken: one sample held for a while (after a cycle of the plain
// airborne one, with no TO point: a new leg begins with the sample).
TEST(Envelope, TheCheckPilotsRulesKeptAndBroken) {
  struct Case {
    const char* name;
    int cycles;
    const char* fault;  // a word of the fault, or null for none
    void (*edit)(Envelope::Sample&);
  };
  const Case cases[] = {
      // off the leg: NAV engaged on its course, 15 s for the roll (no
      // turn asked), then 30 s
      {"NAV 1.1 NM off, 45.2 s", 452, "off its leg", [](auto& s) { Nav(s, 1.1); }},
      {"NAV 1.1 NM off, 44.9 s", 449, nullptr, [](auto& s) { Nav(s, 1.1); }},
      // engaged 90 degrees off its course at 250 kt: the turn's time 1.5 x
      // 90 / (509.3 / 250) + 15 = 81.3 s, then 30 s
      {"NAV 1.1 NM off engaged 90 degrees off, 111.5 s", 1115, "off its leg",
       [](auto& s) { Nav(s, 1.1), s.legCourseDeg = 180; }},
      {"NAV 1.1 NM off engaged 90 degrees off, 111 s", 1110, nullptr,
       [](auto& s) { Nav(s, 1.1), s.legCourseDeg = 180; }},
      // (0.9 NM off: within the mile; NAV engaged there and never closing
      // is a capture too slow for its law: 15 s for the roll, the turn onto
      // its 20 degree intercept at 250 kt 9.82 s, the lead of the turn off
      // it 1.9531 x (1 - cos 20) + 250 x sin 20 x 12.5 / 3600 = 0.4147 NM
      // reached in 0.4853 NM at 85.51 kt, 20.43 s, then (12.5 + 1.9531 x
      // sin 20 / 250 x 3600) x ln(0.4147 / 0.25) = 11.19 s: 41.44 s, x 1.25
      // + 15 = 66.8 s. Drifted out once settled, it is judged beside its
      // leg: NavDriftedOffItsLegIsJudgedAfterTheTurnsTime)
      {"NAV 0.9 NM off, 66.5 s", 665, nullptr, [](auto& s) { Nav(s, -0.9); }},
      {"NAV 0.9 NM off, 67 s", 670, "its law settles", [](auto& s) { Nav(s, -0.9); }},
      {"NAV 0.25 NM off", 3000, nullptr, [](auto& s) { Nav(s, 0.25); }},
      {"NAV 0.6 NM off in a hold", 3000, nullptr, [](auto& s) { Nav(s, 0.6), s.holdActive = true; }},
      {"NAV 0.6 NM off with a hold's entry ahead", 3000, nullptr, [](auto& s) { Nav(s, 0.6), s.holdEntryAhead = true; }},
      {"NAV 0.6 NM off, the turn at the TO begun", 3000, nullptr, [](auto& s) { Nav(s, 0.6), s.turnAnticipNm = 10; }},
      // (170 s: within the time NAV's law takes to settle from there, 177 s)
      {"NAV 3 NM off in a turn", 1700, nullptr, [](auto& s) { Nav(s, 3), s.bankDeg = 20; }},
      {"NAV 3 NM off in a hold", 2000, nullptr, [](auto& s) { Nav(s, 3), s.holdActive = true; }},
      {"HDG 3 NM off", 2000, nullptr, [](auto& s) { Nav(s, 3), s.latMode = tr::kLatHdg; }},
      // a DIR TO the runway's "1500" point: flown to it, 4 NM beside the
      // line from where it was asked after the turn; judged by its bearing
      {"DIR TO 1500 on its bearing 4 NM off the line", 2000, nullptr,
       [](auto& s) { Nav(s, 4), s.guidMode = 30, s.legKind = 6, std::strcpy(s.toIdent, "1500"); }},
      // 30 degrees off: the turn's time 1.5 x 30 / (509.3 / 250) + 15 =
      // 37.1 s, then judged at once
      {"DIR TO 1500 30 degrees off its bearing, 37.2 s", 372, "after the turn's time",
       [](auto& s) { Nav(s, 0), s.guidMode = 30, s.legKind = 6, s.toBearingDeg = 120, std::strcpy(s.toIdent, "1500"); }},
      {"DIR TO 1500 30 degrees off its bearing, 36.9 s", 369, nullptr,
       [](auto& s) { Nav(s, 0), s.guidMode = 30, s.legKind = 6, s.toBearingDeg = 120, std::strcpy(s.toIdent, "1500"); }},
      {"DIR TO 1500 19 degrees off its bearing", 2000, nullptr,
       [](auto& s) { Nav(s, 0), s.guidMode = 30, s.legKind = 6, s.toBearingDeg = 109, std::strcpy(s.toIdent, "1500"); }},
      // a DF leg of the plan: after a forced turn flown at its fix, else
      // along its line (here a quarter of a mile beside it, 30 degrees off
      // the fix's bearing)
      {"DF after a forced turn 30 degrees off its bearing, 37.2 s", 372, "after the turn's time",
       [](auto& s) { Nav(s, 0), s.legKind = 6, s.fromFlyOver = true, s.toBearingDeg = 120; }},
      {"DF after a forced turn 30 degrees off its bearing, 36.9 s", 369, nullptr,
       [](auto& s) { Nav(s, 0), s.legKind = 6, s.fromFlyOver = true, s.toBearingDeg = 120; }},
      {"DF intercepting its line 30 degrees off the fix's bearing", 2000, nullptr,
       [](auto& s) { Nav(s, 0.25), s.legKind = 6, s.toBearingDeg = 120; }},
      // the TO behind: 60 s, then 20 s
      {"the TO 2 NM behind, 81 s", 810, "behind", [](auto& s) { Nav(s, 0), s.distToGoNm = 2, s.toBearingDeg = 265; }},
      {"the TO 2 NM behind, 79 s", 790, nullptr, [](auto& s) { Nav(s, 0), s.distToGoNm = 2, s.toBearingDeg = 265; }},
      {"the TO 0.9 NM behind", 2000, nullptr, [](auto& s) { Nav(s, 0), s.distToGoNm = 0.9, s.toBearingDeg = 265; }},
      {"the TO 2 NM abeam", 2000, nullptr, [](auto& s) { Nav(s, 0), s.distToGoNm = 2, s.toBearingDeg = 179; }},
      {"a radial flown out", 2000, nullptr,
       [](auto& s) { Nav(s, 0), s.distToGoNm = 20, s.toBearingDeg = 270, s.guidMode = 32; }},
      // the localizer engaged beside the beam (course 010), on a track
      // toward the runway or away from it, the beam not yet met
      {"LOC* engaged on track 280", 10, nullptr,
       [](auto& s) { s.latMode = tr::kLatLocCapture, s.locValid = true, s.locCourseDeg = 10, s.trackDeg = 280; }},
      {"LOC* engaged on track 190, 1.5 dots off", 10, nullptr,
       [](auto& s) {
         s.latMode = tr::kLatLocCapture, s.locValid = true, s.locCourseDeg = 10, s.trackDeg = 190, s.locDevDots = 1.5;
       }},
      // LOC tracked off the beam: more than a dot for over 30 s
      {"LOC 1.1 dots off, 31 s", 310, "dots off",
       [](auto& s) { s.latMode = tr::kLatLocTrack, s.locValid = true, s.locDevDots = 1.1, s.trackDeg = 10; }},
      {"LOC 1.1 dots off, 29 s", 290, nullptr,
       [](auto& s) { s.latMode = tr::kLatLocTrack, s.locValid = true, s.locDevDots = -1.1, s.trackDeg = 10; }},
      {"LOC* 2 dots off", 2000, nullptr,
       [](auto& s) { s.latMode = tr::kLatLocCapture, s.locValid = true, s.locDevDots = 2, s.trackDeg = 10; }},
      // FPA judged as V/S by its selection's sign
      {"FPA +3 descending", 60, "descends",
       [](auto& s) { s.vertMode = tr::kVertFpa, s.selFpaDeg = 3, s.vsFtMin = -400, s.leversIdle = false; }},
      {"FPA -3 climbing", 60, "climbs", [](auto& s) { s.vertMode = tr::kVertFpa, s.selFpaDeg = -3, s.vsFtMin = 400; }},
      {"FPA -3 descending", 60, nullptr, [](auto& s) { s.vertMode = tr::kVertFpa, s.selFpaDeg = -3, s.vsFtMin = -900; }},
      // the managed speed over the limit below its altitude: 10 kt, 30 s
      {"261 kt at 9000 ft, limit 250, 31 s", 310, "speed limit",
       [](auto& s) { s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = s.spdTarget = 261; }},
      {"261 kt at 9000 ft, limit 250, 29 s", 290, nullptr,
       [](auto& s) { s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = s.spdTarget = 261; }},
      {"259 kt at 9000 ft, limit 250", 2000, nullptr,
       [](auto& s) { s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = s.spdTarget = 259; }},
      {"280 kt at 10100 ft, limit 250", 2000, nullptr,
       [](auto& s) { s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 10100, s.cas = s.spdTarget = 280; }},
      // (a lever at TOGA gives its own thrust where the FMA shows it: a
      // descent's pitch cannot hold the speed against it, a climb's can;
      // at THR IDLE, lever 1 beside the column's, it gives none)
      // (DES's target 270 kt: the speed within its margin over it)
      {"280 kt at 9000 ft, limit 250, DES at THR TOGA", 2000, nullptr,
       [](auto& s) {
         s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = 280, s.leverMct = s.thrLevers = true;
         s.vertMode = tr::kVertDes, s.leversIdle = false, s.spdTarget = 270;
       }},
      {"280 kt at 9000 ft, limit 250, DES with a lever at TOGA at THR IDLE", 2000, "speed limit",
       [](auto& s) {
         s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = 280, s.leverMct = true;
         s.vertMode = tr::kVertDes, s.leversIdle = false, s.spdTarget = 270;
       }},
      {"280 kt at 9000 ft, limit 250, CLB at THR TOGA", 2000, "speed limit",
       [](auto& s) {
         s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = 280, s.leverMct = s.thrLevers = true;
         s.vertMode = tr::kVertClb, s.selAltFt = 12000;
       }},
      {"280 kt selected at 9000 ft", 2000, nullptr,
       [](auto& s) {
         s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = s.spdTarget = 280, s.managedSpeed = false;
       }},
      // the go-around's SRS: no sink after 8 s, held 5 s
      {"SRS sinking 150 ft/min, 13.2 s", 132, "sinks",
       [](auto& s) { s.phase = PHASE_GO_AROUND, s.vertMode = tr::kVertTakeOff, s.vsFtMin = -150; }},
      {"SRS sinking 150 ft/min, 12.9 s", 129, nullptr,
       [](auto& s) { s.phase = PHASE_GO_AROUND, s.vertMode = tr::kVertTakeOff, s.vsFtMin = -150; }},
      {"SRS sinking 90 ft/min", 2000, nullptr,
       [](auto& s) { s.phase = PHASE_GO_AROUND, s.vertMode = tr::kVertTakeOff, s.vsFtMin = -90; }},
      // its climb at its speed: the path averaged over 10 s (from 8 s in)
      // at most a degree under the levers' path
      {"SRS at its speed on 2.0 degrees where the levers give 4.0", 2000, "climbs weakly",
       [](auto& s) { GoAround(s, 2.0, 4.0), s.cas = 249.1; }},
      {"SRS at its speed on 3.1 degrees where the levers give 4.0", 2000, nullptr,
       [](auto& s) { GoAround(s, 3.1, 4.0); }},
      {"SRS 14 kt over its speed on 2.9 degrees where the levers give 4.0", 2000, "climbs weakly",
       [](auto& s) { GoAround(s, 2.9, 4.0), s.cas = 264; }},
      // its speed both ways: more than 15 kt off its target from 8 s in,
      // back within 10 s and 2 s a knot of the gap (27 kt: 8 + 10 + 54 s)
      {"SRS 27 kt over its speed, 72.2 s", 722, "stays over its target",
       [](auto& s) { GoAround(s, 4.0, 4.0), s.cas = 277; }},
      {"SRS 27 kt over its speed, 71.9 s", 719, nullptr, [](auto& s) { GoAround(s, 4.0, 4.0), s.cas = 277; }},
      {"SRS 14 kt over its speed", 2000, nullptr, [](auto& s) { GoAround(s, 4.0, 4.0), s.cas = 264; }},
      {"SRS 16 kt under its speed at climb thrust, 50.2 s", 502, "stays under its target",
       [](auto& s) { GoAround(s, 4.0, 4.0), s.cas = 234; }},
      {"SRS 16 kt under its speed at climb thrust, 49.9 s", 499, nullptr,
       [](auto& s) { GoAround(s, 4.0, 4.0), s.cas = 234; }},
      {"SRS 30 kt under its speed, the levers giving no climb", 2000, nullptr,
       [](auto& s) { GoAround(s, -0.5, -0.5), s.cas = 220, s.vsFtMin = 0; }},
      // under its speed (1.1 kt and more), the speed it gains counts: here
      // none
      {"SRS 1.1 kt under its speed on 2.0 degrees where the levers give 4.0", 2000, "climbs weakly",
       [](auto& s) { GoAround(s, 2.0, 4.0), s.cas = 248.9; }},
      {"SRS 1.1 kt under its speed on 3.1 degrees where the levers give 4.0", 2000, nullptr,
       [](auto& s) { GoAround(s, 3.1, 4.0), s.cas = 248.9; }},
      {"SRS on one engine on 1.0 degree where it gives 1.7", 2000, nullptr,
       [](auto& s) { GoAround(s, 1.0, 1.7); }},
      {"SRS on one engine on 0.6 degree where it gives 1.7", 2000, "climbs weakly",
       [](auto& s) { GoAround(s, 0.6, 1.7); }},
      // SRS held past its acceleration altitude, a climb to fly: 5 s
      {"SRS 101 ft over its acceleration altitude, 5.1 s", 51, "past its acceleration altitude",
       [](auto& s) { Srs(s, PHASE_GO_AROUND, 1601, 1500, 5000); }},
      {"SRS 101 ft over its acceleration altitude, 4.9 s", 49, nullptr,
       [](auto& s) { Srs(s, PHASE_GO_AROUND, 1601, 1500, 5000); }},
      {"SRS 99 ft over its acceleration altitude", 2000, nullptr,
       [](auto& s) { Srs(s, PHASE_GO_AROUND, 1599, 1500, 5000); }},
      {"SRS first seen in the climb phase over its acceleration altitude (a restore)", 2000, nullptr,
       [](auto& s) { Srs(s, PHASE_CLIMB, 3000, 1500, 5000); }},
      {"the take-off's SRS over its acceleration altitude", 51, "past its acceleration altitude",
       [](auto& s) { Srs(s, PHASE_TAKE_OFF, 3000, 1500, 5000); }},
      {"SRS over its acceleration altitude, the FCU altitude 99 ft above", 2000, nullptr,
       [](auto& s) { Srs(s, PHASE_GO_AROUND, 3000, 1500, 3099); }},
      {"SRS over its acceleration altitude, the FCU altitude below", 2000, nullptr,
       [](auto& s) { Srs(s, PHASE_TAKE_OFF, 3000, 1500, 2000); }},
      // the energy against the levers' thrust, averaged over 60 s: 1.5 degrees
      {"3.2 degrees on levers for 1.5", 2000, "over what the levers give",
       [](auto& s) { s.energyKnown = true, s.fpaDeg = 3.2, s.leversPathDeg = 1.5, s.vsFtMin = 1000; }},
      {"2.9 degrees on levers for 1.5", 3000, nullptr,
       [](auto& s) { s.energyKnown = true, s.fpaDeg = 2.9, s.leversPathDeg = 1.5, s.vsFtMin = 1000; }},
      {"the levers' own thrust, 0.5 degrees on levers for 2.5", 2000, "under what the levers give",
       [](auto& s) { s.energyKnown = true, s.fpaDeg = 0.5, s.leversPathDeg = 2.5, s.athrActive = s.managedSpeed = false; }},
      {"the autothrust's law, 0.5 degrees on levers for 2.5", 3000, nullptr,
       [](auto& s) { s.energyKnown = true, s.fpaDeg = 0.5, s.leversPathDeg = 2.5, s.athrCond = 1; }},
      // (at THR CLB the A/THR gives each lever's thrust up to CLB: 2.5
      // degrees at CLB, 3.0 with a lever at MCT)
      {"THR CLB, 0.5 degrees on climb thrust for 2.5", 2000, "at THR CLB",
       [](auto& s) {
         s.energyKnown = true, s.fpaDeg = 0.5, s.leversPathDeg = 3.0, s.climbLeversPathDeg = 2.5, s.athrCond = 3;
         s.thrClimb = true;
       }},
      {"THR CLB, 1.1 degrees on climb thrust for 2.5", 3000, nullptr,
       [](auto& s) {
         s.energyKnown = true, s.fpaDeg = 1.1, s.leversPathDeg = 3.0, s.climbLeversPathDeg = 2.5, s.athrCond = 3;
         s.thrClimb = true;
       }},
      {"THR CLB, 4.1 degrees on climb thrust for 2.5, a lever at MCT", 2000, "over what the levers give",
       [](auto& s) {
         s.energyKnown = true, s.fpaDeg = 4.1, s.leversPathDeg = 3.0, s.climbLeversPathDeg = 2.5, s.athrCond = 3;
         s.thrClimb = true, s.vsFtMin = 1000;
       }},
      {"THR TOGA, 0.5 degrees on levers for 2.5", 2000, "at the levers' thrust",
       [](auto& s) {
         s.energyKnown = true, s.fpaDeg = 0.5, s.leversPathDeg = 2.5, s.athrCond = 3, s.thrLevers = true;
       }},
      // a lever at FLX/MCT with the A/THR active: the speed over VMAX in a
      // descent is the trainee's thrust's
      {"DES at MCT, A/THR on, 20 kt over VMAX", 600, nullptr,
       [](auto& s) {
         s.vertMode = tr::kVertDes, s.leversIdle = false, s.leverMct = s.thrLevers = true, s.cas = 320;
         s.managedSpeed = false;
       }},
      {"DES, a lever at MCT at THR IDLE, A/THR on, 20 kt over VMAX", 600, "outside VLS",
       [](auto& s) {
         s.vertMode = tr::kVertDes, s.leversIdle = false, s.leverMct = true, s.cas = 320, s.managedSpeed = false;
       }},
      {"DES at CLB, A/THR on, 20 kt over VMAX", 600, "outside VLS",
       [](auto& s) { s.vertMode = tr::kVertDes, s.leversIdle = false, s.cas = 320, s.managedSpeed = false; }},
  };
  for (const Case& c : cases) {
    Envelope::Sample s = AirborneSample();
    c.edit(s);
    const std::vector<std::string> f = FaultsOf(s, c.cycles);
    if (!c.fault) {
      EXPECT_TRUE(f.empty()) << c.name << ": " << (f.empty() ? "" : f[0]);
    } else {
      ASSERT_EQ(f.size(), 1u) << c.name << (f.empty() ? "" : ": " + f[0]);
      EXPECT_NE(f[0].find(c.fault), std::string::npos) << c.name << ": " << f[0];
    }
  }
}

// The go-around's speed is the check pilot's own: VAPP 140 kt, or the speed
// at TOGA when faster, within VLS (130) and the flaps' limit (VMAX 200 - 5).
// A target of 170 kt flown faithfully from TOGA at 138 kt is 30 kt over
// 140: from 8 s in, 10 s and 2 s a knot (8 + 10 + 60 = 78 s) to come back
// (at 2000 ft, its acceleration altitude 3000 ft).
// VAPP is the approach's at 700 ft over the ground or more; an approach
// never flown there, or TOGA pushed outside the approach phase, froze
// none: PLANNER's VAPP at TOGA counts (with none, the speed at TOGA), not
// the flaps' limit (195 kt), which passed any target up to it. A speed selected
// at TOGA is the go-around's (its target the selection);
// above the acceleration altitude SRS accelerates on its target.
TEST(Envelope, TheGoAroundFliesItsOwnSpeedNotItsTarget) {
  struct Case {
    const char* name;
    double togaKt, targetKt, vappKt, vmax, seconds;
    const char* fault;
    bool selected = false;
    double accFt = 3000;
    double apprRaFt = 800;
    int32_t fromPhase = PHASE_APPROACH;  // the phase TOGA was pushed in
  } cases[] = {
      {"target 170, VAPP 140, 80 s", 138, 170, 140, 200, 80, "stays over the go-around speed"},
      {"target 170, VAPP 140, 77.5 s", 138, 170, 140, 200, 77.5, nullptr},
      {"target 150, VAPP 140", 138, 150, 140, 200, 120, nullptr},
      {"target 170, TOGA at 160 over VAPP 140", 160, 170, 140, 200, 120, nullptr},
      // (no VAPP at all: the speed at TOGA, 138 kt; 163 is 25 kt over it:
      // 8 + 10 + 50 = 68 s; 150 is 12 kt over, inside the 15)
      {"target 163, no VAPP, TOGA at 138, 68.5 s", 138, 163, 0, 200, 68.5, "stays over the go-around speed"},
      {"target 163, no VAPP, TOGA at 138, 67.5 s", 138, 163, 0, 200, 67.5, nullptr},
      {"target 150, no VAPP, TOGA at 138", 138, 150, 0, 200, 120, nullptr},
      {"target 170, VAPP 140, TOGA at 150: 20 kt over, 8 + 10 + 40 = 58 s", 150, 170, 140, 200, 58.5,
       "stays over the go-around speed"},
      {"target 170, VAPP 140, TOGA at 150, 57.5 s", 150, 170, 140, 200, 57.5, nullptr},
      // (VAPP 180 over the flaps' limit 175 - 5: 170, the target's own)
      {"target 170, VAPP 180, VMAX 175", 138, 170, 180, 175, 120, nullptr},
      // (the speed selected at TOGA: the go-around flies the selection)
      {"target 170 selected at TOGA, VAPP 140", 138, 170, 140, 200, 120, nullptr, true},
      // (above its acceleration altitude, 1500 ft, SRS accelerates)
      {"target 170 above the acceleration altitude, VAPP 140", 138, 170, 140, 200, 120, nullptr, false, 1500},
      {"target 170, its acceleration altitude not known, VAPP 140", 138, 170, 140, 200, 120, nullptr, false, 0},
      // (the approach never flown at 700 ft over the ground: no VAPP frozen,
      // PLANNER's 140 at TOGA counts; VAPP + 25 = 165 held 8 + 10 + 50 =
      // 68 s a fault, VAPP + 5 = 145 none; TOGA at 160 over it: 170 is 10
      // kt over 160)
      {"target 190, VAPP 140 never flown at 700 ft", 138, 190, 140, 200, 120, "stays over the go-around speed", false,
       3000, 650},
      {"target 165, VAPP 140 never flown at 700 ft, 68.5 s", 138, 165, 140, 200, 68.5,
       "stays over the go-around speed", false, 3000, 650},
      {"target 165, VAPP 140 never flown at 700 ft, 67.5 s", 138, 165, 140, 200, 67.5, nullptr, false, 3000, 650},
      {"target 145, VAPP 140 never flown at 700 ft", 138, 145, 140, 200, 120, nullptr, false, 3000, 650},
      {"target 170, TOGA at 160 over VAPP 140 never flown at 700 ft", 160, 170, 140, 200, 120, nullptr, false, 3000,
       650},
      {"target 180, TOGA at 160 over VAPP 140 never flown at 700 ft, 8 + 10 + 40 = 58.5 s", 160, 180, 140, 200, 58.5,
       "stays over the go-around speed", false, 3000, 650},
      // (TOGA pushed in the descent phase, 800 ft over the ground: none
      // frozen either, VAPP 140 at TOGA)
      {"target 165, TOGA in the descent at 138, VAPP 140, 68.5 s", 138, 165, 140, 200, 68.5,
       "stays over the go-around speed", false, 3000, 800, PHASE_DESCENT},
      {"target 145, TOGA in the descent at 138, VAPP 140", 138, 145, 140, 200, 120, nullptr, false, 3000, 800,
       PHASE_DESCENT},
  };
  for (const auto& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    // (the approach (or the phase TOGA was pushed in) before it at 800 ft
    // over the ground, VAPP on PERF APPR, its speed managed or selected)
    s.managedSpeed = !c.selected, s.cas = c.togaKt, s.vls = 130, s.vmax = c.vmax;
    s.phase = c.fromPhase, s.vappKt = c.vappKt, s.raFt = c.apprRaFt;
    e.Check(s);
    s.timeS += s.dtS;
    GoAround(s, 4.0, 4.0);
    s.vls = 130, s.vmax = c.vmax, s.vappKt = c.vappKt, s.spdTarget = c.targetKt;
    s.cas = c.togaKt, s.altFt = 2000, s.selAltFt = 2000, s.accFt = c.accFt;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS) {
      e.Check(s);
      s.cas = c.targetKt;
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// SRS carried from the take-off or a go-around into the climb phase,
// 5 s more than 100 ft over the acceleration altitude of the phase it
// began in with the FCU altitude above: a fault, unless the trainee's
// action explains it: the FCU altitude not above the aircraft as SRS
// passed that altitude (turned up after), or a route change that took a
// go-around's SRS into the climb phase.
TEST(Envelope, SrsCarriedIntoTheClimbPhaseIsJudgedPastItsAccelerationAltitude) {
  struct Case {
    const char* name;
    int32_t from;         // the phase SRS began in
    double accFt;         // its acceleration altitude
    double selPassingFt;  // the FCU altitude as SRS passes it (then 5000 ft)
    const char* fault;
  };
  const Case cases[] = {
      {"the take-off's, the FCU altitude above", PHASE_TAKE_OFF, 1500, 5000, "past its acceleration altitude"},
      {"the take-off's, the FCU altitude below as it passed, turned up after", PHASE_TAKE_OFF, 1500, 1000, nullptr},
      {"a go-around's taken into the climb by a route change", PHASE_GO_AROUND, 1500, 5000, nullptr},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    // SRS in its phase up to 1450 ft, the climb phase from there (the
    // take-off's at its acceleration altitude, the go-around's by a new
    // destination), climbing 1500 ft/min
    Srs(s, c.from, 1300, c.accFt, c.selPassingFt);
    s.accFt = c.accFt;
    for (int i = 0; i < 1200; ++i) {
      s.timeS += s.dtS;
      s.altFt += 2.5;
      if (s.altFt >= 1450) {
        s.phase = PHASE_CLIMB;
        s.accFt = c.from == PHASE_GO_AROUND ? 700 : c.accFt;  // (the sample's: the take-off's in the climb)
      }
      if (s.altFt > c.accFt + 200) s.selAltFt = 5000;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// A hold's laps kept within 0.3 NM of their racetrack, for at most 30 s
// outside it, from the first passage over the fix after the entry (the
// entry's own turn outbound may swing wide), the racetrack drawn from the
// speed flown since that passage: turns at 25 degrees of bank, g =
// 9.80665 m/s^2 = 9.80665 x 3600^2 / 1852 = 68625 NM/h^2, tan 25 = 0.46631,
// g tan 25 = 32000 NM/h^2, so R = V^2 / 32000:
//  - 230 kt at 6600 ft is 252.9 kt true: R = 63958 / 32000 = 2.00 NM, the
//    racetrack 0-4.00 NM east of the fix's meridian, 7 NM south of the fix
//    to 2.00 north (Lap's);
//  - 190.8 kt at 6600 ft is 210.0 kt true: R = 44100 / 32000 = 1.378 NM,
//    the racetrack 0-2.756 NM east; turns 20 % too wide (1.654 NM) put
//    the outbound leg at 3.307 NM east, 0.551 NM outside it (and inside
//    the old racetrack of the table's 230 kt, 0-4.00 NM east);
//  - 300 kt at 6600 ft is 329.0 kt true: R = 108241 / 32000 = 3.382 NM,
//    the racetrack 0-6.76 NM east; a lap sped up from 230 to 300 kt since
//    the fix swings 2 (3.382 - 2.000) = 2.764 NM more past the inbound
//    course on its turn back, that leg drawn 4.00 NM east;
//  - 230 kt at FL200 is 309.9 kt true: R = 96038 / 32000 = 3.00 NM;
//  - the fix passed 30 degrees off the inbound course: the turn outbound
//    swings 2 R sin 15 = 2 x 2.00 x 0.2588 = 1.035 NM more.
// A lap begun at the fix at the case's speed and track, then the aircraft
// held where the case puts it.
TEST(Envelope, AHoldsLapsKeepToTheirRacetrack) {
  struct Case {
    const char* name;
    int cycles;
    bool fault;
    double north, east;
    double cas = 230, passCas = 0;  // the speed held, the speed at the fix (0: the same)
    double altFt = 6600, passTrack = 0;
    bool right = true;
  };
  const Case cases[] = {
      {"a lap 0.35 NM east of the racetrack, 31 s", 310, true, -3, 4.35},
      {"a lap 0.35 NM east of the racetrack, 29 s", 290, false, -3, 4.35},
      {"a lap 0.25 NM east of the racetrack", 2000, false, -3, 4.25},
      {"a lap 0.25 NM west of the racetrack", 2000, false, -3, -0.25},
      {"a lap 0.35 NM west of the racetrack, 31 s", 310, true, -3, -0.35},
      {"a lap 0.25 NM past the fix", 2000, false, 2.25, 2},
      {"a lap 0.35 NM past the fix, 31 s", 310, true, 2.35, 2},
      {"a lap 0.35 NM short of the racetrack, 31 s", 310, true, -7.35, 2},
      {"a lap on the left of a right-turn hold, 31 s", 310, true, -3, -4},
      {"a lap on the left of a left-turn hold", 2000, false, -3, -4, 230, 0, 6600, 0, false},
      {"a lap 5.9 NM east at FL200", 2000, false, -3, 5.9, 230, 0, 20000},
      {"a lap at 210 kt true with turns 20 % too wide, 31 s", 310, true, -3, 3.307, 190.8},
      {"a lap at 210 kt true 0.25 NM east of the racetrack", 2000, false, -3, 3.006, 190.8},
      {"a lap at 300 kt 6.7 NM east", 2000, false, -3, 6.7, 300},
      {"a lap sped up from 230 to 300 kt 2.95 NM west", 2000, false, -3, -2.95, 300, 230},
      {"a lap sped up from 230 to 300 kt 3.2 NM west, 31 s", 310, true, -3, -3.2, 300, 230},
      {"a lap from the fix 30 degrees off, 1.2 NM past it", 2000, false, 3.2, 2, 230, 0, 6600, 30},
      {"a lap from the fix 30 degrees off, 1.5 NM past it, 31 s", 310, true, 3.5, 2, 230, 0, 6600, 30},
  };
  for (const Case& c : cases) {
    for (const bool entry : {false, true}) {
      const auto flown = [&c](Envelope::Sample& s, double cas) {
        s.altFt = c.altFt, s.holdRight = c.right, s.vmax = 340;
        s.cas = s.spdTarget = cas, s.managedSpeed = cas == 230;
      };
      Envelope e;
      e.onFault = [](const std::string&) {};
      Envelope::Sample s = AirborneSample();
      e.Check(s);
      if (!entry)  // the fix passed on the inbound leg
        InboundPassage(e, s, [&](double n, double east, double trk) {
          Lap(s, n, east), s.trackDeg = trk + c.passTrack, s.timeS += s.dtS;
          flown(s, c.passCas > 0 ? c.passCas : c.cas);
        });
      const double t = s.timeS + s.dtS;
      s = AirborneSample();
      Lap(s, c.north, c.east);
      flown(s, c.cas);
      s.timeS = t;
      for (int i = 0; i < c.cycles; ++i, s.timeS += s.dtS) e.Check(s);
      const std::vector<std::string>& f = e.Faults();
      const bool expected = c.fault && !entry;
      EXPECT_EQ(f.size(), expected ? 1u : 0u) << c.name << (entry ? " (the entry's lap)" : "") << (f.empty() ? "" : ": " + f[0]);
      if (expected && !f.empty()) {
        EXPECT_NE(f[0].find("hold at XWA03 flown"), std::string::npos) << c.name << ": " << f[0];
        EXPECT_NE(f[0].find("outside its racetrack"), std::string::npos) << c.name << ": " << f[0];
      }
    }
  }
}

// A hold's laps flown well over its speed (the table's 230 kt) by the
// trainee's hand, the A/THR off or a speed selected, swing out of the
// racetrack drawn for the hold speed: not judged until the speed is back
// within 15 kt of the hold speed and the fix passed again; on the managed
// speed the A/THR holds, they are, and so they are when no hand worked a
// speed or thrust control (the A/THR lost by itself). Each case: the fix
// passed at the hold speed (the laps judged), then its stretches one after
// the other, the aircraft held where each puts it in the outbound leg (2
// NM east: on the racetrack; 8.0: outside it however fast, the racetrack
// of 300 kt's 329 kt true spanning 0-6.76 NM east), a stretch marked so
// begun by the fix passed again, the first cycle of a stretch with a hand
// on a speed or thrust control unless marked otherwise.
TEST(Envelope, AHoldFlownFastByTheTraineeIsJudgedAgainOnceBackAtItsSpeed) {
  struct Stretch {
    int cycles;
    double cas;
    bool athr, managed;
    double target, east;
    bool fixFirst = false;
    bool hand = true;
  };
  struct Case {
    const char* name;
    bool fault;
    std::vector<Stretch> stretches;
  };
  const Case cases[] = {
      {"the A/THR off, 300 kt, outside", false, {{310, 300, false, true, 230, 8.0}}},
      {"the A/THR off with no hand on a control, 300 kt, outside", true,
       {{310, 300, false, true, 230, 8.0, false, false}}},
      {"a selected 280 kt, outside", false, {{310, 280, true, false, 280, 8.0}}},
      {"the A/THR on the managed 230 kt, 300 kt flown, outside", true, {{310, 300, true, true, 230, 8.0}}},
      {"the A/THR on again after the trainee's 300 kt, slowing at 280 kt, outside",
       false,
       {{50, 300, false, true, 230, 2}, {310, 280, true, true, 230, 8.0}}},
      {"back at 240 kt, outside before the fix", false,
       {{50, 300, false, true, 230, 2}, {100, 240, true, true, 230, 2}, {310, 240, true, true, 230, 8.0}}},
      {"back at 240 kt, the fix passed, outside", true,
       {{50, 300, false, true, 230, 2}, {100, 240, true, true, 230, 2}, {310, 240, true, true, 230, 8.0, true}}},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    const auto at = [&s](double north, double east, double track, const Stretch& x) {
      const double t = s.timeS + s.dtS;
      s = AirborneSample();
      Lap(s, north, east);
      s.timeS = t, s.trackDeg = track, s.vmax = 340;
      s.cas = x.cas, s.athrActive = x.athr, s.managedSpeed = x.managed, s.spdTarget = x.target;
    };
    const auto fixPassed = [&](const Stretch& x) {
      InboundPassage(e, s, [&](double n, double east, double trk) { at(n, east, trk, x); });
    };
    fixPassed({0, 230, true, true, 230, 0});
    for (const Stretch& x : c.stretches) {
      if (x.fixFirst) fixPassed(x);
      for (int i = 0; i < x.cycles; ++i) {
        at(-1, x.east, 180, x);
        s.speedAsked = x.hand && i == 0;
        e.Check(s);
      }
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "outside its racetrack" : nullptr)) << c.name;
  }
}

// An active hold whose fix is behind is passed inbound within two circuits
// and 5 NM flown: at XWA03's lap (5 NM legs, a 2.00 NM radius at the 252.9
// kt true of 230 kt at 6600 ft: a circuit of 10 + 2 pi 2.00 = 22.56 NM) that
// is 50.11 NM, 751.7 s at 240 kt over the ground. Circles of 2 NM flown
// beside the fix (10 NM south of it, or 8 south and 5 east: never within 2
// NM of it, no entry begun, no lap judged) fail after it, and so does one
// on the racetrack that never comes within 2 NM of the fix; one passing the
// fix inbound every 600 s (40 NM), one coming within 2 NM of it, or one
// flown on a heading, does not.
TEST(Envelope, AnActiveHoldComesBackToItsFix) {
  struct Case {
    const char* name;
    double north, east;  // the circle's centre from the fix
    double seconds;
    double passEveryS;   // the fix passed inbound this often (0 never)
    bool nav;
    bool fault;
  } cases[] = {
      {"10 NM south, 760 s", -10, 2, 760, 0, true, true},
      {"10 NM south, 740 s", -10, 2, 740, 0, true, false},
      {"8 NM south and 5 east, 760 s", -8, 5, 760, 0, true, true},
      {"4 NM south (on the racetrack), 760 s", -4, 2, 760, 0, true, true},
      {"4 NM south (on the racetrack), the fix passed inbound every 600 s", -4, 2, 2000, 600, true, false},
      // (its circle 1.6 NM from the fix: come back to it)
      {"3 NM south, 2000 s", -3, 2, 2000, 0, true, false},
      {"10 NM south on a heading", -10, 2, 2000, 0, false, false},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    const auto at = [&s, &c](double north, double east, double track) {
      const double t = s.timeS + s.dtS;
      s = AirborneSample();
      Lap(s, north, east);
      s.timeS = t, s.trackDeg = track, s.gsKt = 240;
      if (!c.nav) s.latMode = tr::kLatHdg;
    };
    constexpr double kRadiusNm = 2.0, kDegPerRad = 57.29577951308232;
    double theta = 0, lastPassS = 0;
    for (int i = 0; i * 0.1 < c.seconds - 1e-9; ++i) {
      if (c.passEveryS > 0 && s.timeS - lastPassS >= c.passEveryS) {
        InboundPassage(e, s, at);
        lastPassS = s.timeS;
      }
      theta += 240.0 / 3600.0 * 0.1 / kRadiusNm;  // right turns: clockwise
      at(c.north + kRadiusNm * std::cos(theta), c.east + kRadiusNm * std::sin(theta),
         std::fmod(theta * kDegPerRad + 90.0, 360.0));
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "flown away" : nullptr)) << c.name;
  }
}

// An entry begun at the fix over the hold speed by the trainee's hand (300
// kt, the A/THR off) is not judged while fast; back at the managed 230 kt
// it is again: flown on eastward out of its room (2 NM and a turn's
// diameter, 4.0 NM, beyond the racetrack 0-4 NM east: 10 NM east of the
// fix) for over 30 s it fails. Still fast there, it does not.
TEST(Envelope, AHoldEntryFlownFastIsJudgedAgainOnceBackAtItsSpeed) {
  for (bool back : {true, false}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    // from 0.5 NM west of the fix on track 090 (the fix the TO), 360 kt
    // over the ground: the fix passed (the entry begun), then on east, out
    // of the room 10 NM east of the fix, 105 s in
    for (int i = 0; i < 1500; ++i) {
      const double t = s.timeS + s.dtS;
      s = AirborneSample();
      Lap(s, 0, -0.5 + 0.01 * i);
      s.holdAhead = i < 50;
      if (s.holdAhead) std::strcpy(s.toIdent, "XWA03");
      s.timeS = t, s.trackDeg = 90, s.gsKt = 360, s.vmax = 340;
      const bool fast = i < 600 || !back;
      s.cas = fast ? 300 : 230;
      s.athrActive = s.managedSpeed = !fast;
      s.speedAsked = i == 0;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, back ? "entered" : nullptr)) << (back ? "back at 230 kt" : "fast all along");
  }
}

// A hold left by IMM EXIT leaves at its fix, never flying on into another
// lap; its laps on the managed speed keep the target within 5 kt of the
// hold speed, the published table's maximum holding speed (230 kt up to
// 14000 ft, 240 up to 20000, 265 up to 34000, Mach 0.83 above), over it for
// 10 s at most (a selected speed is the trainee's); NAV engaged again in
// the hold after a heading judges the laps from the fix passed again; a
// descent in the hold judges the target by the hold speed it was entered
// with; in the climb the hold speed is the table's at the altitude the
// plan predicts at the hold too. Each case: the fix passed on the inbound
// leg (as `atFix` puts it), then 31 s of the lap as the case puts it. A
// passage abeam the fix on a heading is no lap, IMM EXIT asked or not.
TEST(Envelope, AHoldsExitAndSpeedAreKept) {
  struct Case {
    const char* name;
    const char* fault;  // nullptr: none
    bool exitAtFix;     // IMM EXIT asked as the fix is passed
    void (*edit)(Envelope::Sample&);
    void (*atFix)(Envelope::Sample&) = nullptr;
  };
  // the hold entered level at FL300 in the cruise on the 265 kt of its
  // altitude, the managed target's
  const auto fl300 = [](Envelope::Sample& s) { s.phase = PHASE_CRUISE, s.altFt = 30000, s.spdTarget = 265; };
  const Case cases[] = {
      {"IMM EXIT asked, the fix passed into another lap", "hold at XWA03, and the aircraft flew on into another lap", true,
       [](auto&) {}},
      {"no exit asked, the fix passed into another lap", nullptr, false, [](auto&) {}},
      // (on a heading nothing flies the hold, nor leaves it: the exit
      // waits for NAV)
      {"IMM EXIT asked, the fix passed and flown on in HDG", nullptr, true, [](auto& s) { s.latMode = tr::kLatHdg; },
       [](auto& s) { s.latMode = tr::kLatHdg; }},
      {"the managed target 6 kt over the hold speed", "hold at XWA03 flown on a managed target of 236 kt, its hold speed 230 kt",
       false, [](auto& s) { s.spdTarget = 236; }},
      {"the managed target 4 kt over the hold speed", nullptr, false, [](auto& s) { s.spdTarget = 234; }},
      {"at FL150, the managed target 244 kt", nullptr, false, [](auto& s) { s.altFt = 15000, s.spdTarget = 244; }},
      {"at FL150, the managed target 246 kt", "managed target of 246 kt, its hold speed 240 kt", false,
       [](auto& s) { s.altFt = 15000, s.spdTarget = 246; }},
      // in the climb, the plan's hold predicted at FL300, held at 6600 ft
      {"in the climb, the target the table's at the predicted FL300", nullptr, false,
       [](auto& s) { s.phase = PHASE_CLIMB, s.spdTarget = 265, s.holdPredAltFt = 30000; }},
      {"in the climb, the target 6 kt over the table's at the predicted FL300", "managed target of 271 kt, its hold speed 265 kt",
       false, [](auto& s) { s.phase = PHASE_CLIMB, s.spdTarget = 271, s.holdPredAltFt = 30000; }},
      // in the climb to FL370: Mach 0.83 just above 34000 ft, 289.8 kt, the highest on the way
      {"in the climb to FL370, the target 289 kt", nullptr, false,
       [](auto& s) { s.phase = PHASE_CLIMB, s.spdTarget = 289, s.crzAltFt = 37000, s.vmax = 340; }},
      {"in the climb to FL370, the target 296 kt", "managed target of 296 kt, its hold speed 290 kt", false,
       [](auto& s) { s.phase = PHASE_CLIMB, s.spdTarget = 296, s.crzAltFt = 37000, s.vmax = 340; }},
      {"in the descent, the target the table's at the predicted FL300", "managed target of 265 kt, its hold speed 230 kt",
       false, [](auto& s) { s.phase = PHASE_DESCENT, s.spdTarget = 265, s.holdPredAltFt = 30000; }},
      {"descended in the hold from FL300 to 13000 ft, the target the 265 kt entered with", nullptr, false,
       [](auto& s) { s.phase = PHASE_CRUISE, s.altFt = 13000, s.spdTarget = 265; }, fl300},
      {"descended in the hold from FL300 to 13000 ft, the target 6 kt over the 265 kt entered with",
       "managed target of 271 kt, its hold speed 265 kt", false,
       [](auto& s) { s.phase = PHASE_CRUISE, s.altFt = 13000, s.spdTarget = 271; }, fl300},
      {"a selected speed 40 kt over the hold speed", nullptr, false,
       [](auto& s) { s.spdTarget = 270, s.managedSpeed = false; }},
      {"NAV engaged again 2.5 NM east of the racetrack", nullptr, false, [](auto& s) { Lap(s, -3, 6.5); }},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    InboundPassage(e, s, [&](double n, double east, double trk) {
      Lap(s, n, east), s.trackDeg = trk, s.holdExit = c.exitAtFix, s.timeS += s.dtS;
      if (c.atFix) c.atFix(s);
    });
    const bool navAgain = std::string(c.name).rfind("NAV", 0) == 0;
    if (navAgain) {  // a heading flown away, NAV pushed again
      s.latMode = tr::kLatHdg, s.timeS += s.dtS;
      e.Check(s);
    }
    const double t = s.timeS + s.dtS;
    s = AirborneSample();
    Lap(s, -1, 2);
    c.edit(s);
    s.timeS = t;
    for (int i = 0; i < 310; ++i, s.timeS += s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// The check pilot's hold speed table and airspeeds against the published
// figures: the maximum holding speeds (230, 240 and 265 kt, Mach 0.83 above
// 34000 ft), 250 kt calibrated at 10000 ft is 288.7 kt true and Mach 0.83
// 283 kt calibrated at FL350, 290 kt at 34000 ft, in the standard
// atmosphere (the flight computer's and the Mach tables' figures).
TEST(Envelope, TheHoldSpeedTableIsThePublishedOne) {
  const struct {
    double altFt, kt;
  } table[] = {{0, 230}, {14000, 230}, {14100, 240}, {20000, 240}, {20100, 265}, {34000, 265}};
  for (const auto& r : table) EXPECT_EQ(Envelope::MaxHoldSpeedKt(r.altFt), r.kt) << r.altFt;
  EXPECT_NEAR(Envelope::MaxHoldSpeedKt(35000), 283.3, 0.5);
  EXPECT_NEAR(Envelope::TasKt(250, 10000), 288.7, 0.5);
  EXPECT_NEAR(Envelope::TasKt(230, 0), 230.0, 0.1);
  EXPECT_NEAR(Envelope::CasOfMachKt(0.83, 35000), 283.3, 0.5);
  EXPECT_NEAR(Envelope::HighestHoldSpeedKt(6600, 37000), 289.8, 0.5);
  EXPECT_EQ(Envelope::HighestHoldSpeedKt(6600, 19000), 240.0);
}

// A hold's entry judged from its first passage over the fix to its return
// on the inbound leg: the sector of the track flown to the fix against the
// inbound course (000, right turns: direct from 290 through 0 to 110,
// teardrop 110-180, parallel 180-290, 10 degrees of slack at an edge) asks
// a turn back with the hold's turn (direct, teardrop) or against it
// (parallel); the entry keeps within 2 NM and a turn's diameter (4 NM at
// 6600 ft) of the racetrack and is back on the inbound leg within two
// circuits (2 x (10 + 4 pi) NM) and 5 NM; a direct entry's outbound run
// follows the outbound course, a teardrop's is 30 degrees off it. Each case
// flies its path of points (north, east NM from the fix) at 250 kt after
// the fix is met on its track, then passes the fix on the inbound course.
TEST(Envelope, AHoldsEntryFollowsItsSector) {
  struct Case {
    const char* name;
    double trackToFix;  // flown toward the fix from 3 NM, its bearing
    std::vector<std::pair<double, double>> path;  // after the fix
    const char* fault;
    // the track within 0.5 NM of the fix and at its passage (-1: still
    // trackToFix), turned already into the entry
    double passTrack = -1;
    // the leg's course (-1: trackToFix), the cross track and the guidance
    // mode flown on the way in (30 a DIR TO)
    double legCourse = -1, xtk = 0;
    int32_t guid = 0;
  };
  // a teardrop: out on 150 on the holding side, turned right back to the
  // inbound course; a parallel: out on 180 on the other side, turned left
  // back; a direct: turned right onto the outbound leg, then round to the
  // inbound leg
  const std::vector<std::pair<double, double>> teardrop = {{-2, 1.2}, {-5, 2.9}, {-6.5, 2.5}, {-6.8, 1}, {-5, 0}, {-2, 0}};
  const std::vector<std::pair<double, double>> parallel = {{-1, -0.5}, {-5, -0.5}, {-7, 0}, {-6, 1.5}, {-4, 0.5}, {-2, 0}};
  const std::vector<std::pair<double, double>> direct = {{1, 1.5}, {0, 4}, {-5, 4}, {-7, 2}, {-5, 0}, {-2, 0}};
  const Case cases[] = {
      {"teardrop from 150", 150, teardrop, nullptr},
      {"parallel from 240", 240, parallel, nullptr},
      {"direct from 060", 60, direct, nullptr},
      {"parallel flown from 150 (teardrop's sector)", 150, parallel, "a teardrop entry"},
      {"teardrop flown from 240 (parallel's sector)", 240, teardrop, "a parallel entry"},
      {"parallel flown from 100 (direct's sector)", 100, parallel, "a direct entry"},
      {"parallel flown from 175 (the teardrop's edge)", 175, parallel, nullptr},
      {"direct flown from 285 (the parallel's edge)", 285, direct, nullptr},
      // a direct and a teardrop both turn the hold's way: the outbound run
      // tells them apart, along the outbound course (180 off the inbound;
      // 161 still a direct's, made for the leg's end from wide of it) or 30
      // degrees off it toward the holding side (150), the mark at 157
      {"teardrop flown from 060 (direct's sector): its run on 153", 60, teardrop, "outbound run"},
      {"direct flown from 150 (teardrop's sector): its run on 180", 150,
       {{-1.5, 0.2}, {-6.5, 0.2}, {-8, -1.5}, {-7, -3.8}, {-5, -4}, {-3, -2}, {-1.5, -0.5}},
       "outbound run"},
      {"direct from 359, its run on 161", 359, {{-0.6, 0.3}, {-0.6, 2.5}, {-4.6, 3.9}, {-6.5, 2}, {-5, 0}, {-2, 0}},
       nullptr},
      {"a teardrop swung 12 NM east", 150, {{-2, 1.2}, {-5, 12}, {-8, 12}, {-8, 1}, {-5, 0}, {-2, 0}}, "outside its racetrack"},
      {"never back on the inbound leg", 150, {{-2, 1.2}, {-5, 2.9}, {-6.5, 2.5}, {-6.8, 1}, {-6.8, 0.5}}, "not back on its inbound leg"},
      // The sector is the course's into the fix (the one the trainer chose
      // the entry from 0.5 NM out), not the track at the passage, already
      // turned by the entry's first turn: 100 is a direct's sector (within
      // the 110 edge's slack, so its run is not judged), 125 a teardrop's
      // (15 past the edge): a direct flown from course 100 is sound, a
      // teardrop flown from 095 (15 short of the edge) is not.
      {"direct from course 100, track 125 at the fix", 100, direct, nullptr, 125},
      {"teardrop from course 095, track 125 at the fix", 95, teardrop, "outbound run", 125},
      // the parallel's edge at 180: course 165 a teardrop's sector, 15 short
      // of it; 195 a parallel's, 15 past it; 185 on the edge, either entry
      {"parallel from course 165, track 195 at the fix", 165, parallel, "a teardrop entry", 195},
      {"parallel from course 195, track 165 at the fix", 195, parallel, nullptr, 165},
      {"parallel from course 185 (the edge), track 165 at the fix", 185, parallel, nullptr, 165},
      // the parallel's edge at 290: 275 a parallel's sector, 305 a direct's
      {"direct from course 275, track 305 at the fix", 275, direct, "a parallel entry", 305},
      {"direct from course 305, track 275 at the fix", 305, direct, nullptr, 275},
      // the course along the leg is the leg's (its course 305, a direct's,
      // flown 0.05 NM beside it on 275, a parallel's); off the leg (0.3 NM),
      // or on a DIR TO, the bearing to the fix flown (275)
      {"direct along the leg of 305, flown on 275", 275, direct, nullptr, -1, 305, 0.05},
      {"direct 0.3 NM off the leg of 305, flown on 275", 275, direct, "a parallel entry", -1, 305, 0.3},
      {"direct on a DIR TO, the plan's leg 305, flown on 275", 275, direct, "a parallel entry", -1, 305, 0, 30},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
        // the hold ahead (its fix the TO), flown toward it on the track
    const double rad = c.trackToFix * 3.14159265358979 / 180.0;
    double n = -3 * std::cos(rad), east = -3 * std::sin(rad), trk = c.trackToFix;
    bool approach = true;  // on the way to the fix and past it to the entry's path
    const auto fly = [&](double toN, double toE, bool ahead) {
      const double d = std::hypot(toN - n, toE - east);
      const int steps = std::max(1, static_cast<int>(d / (250.0 / 36000.0)));
      const double dn = (toN - n) / steps, de = (toE - east) / steps;
      if (d > 1e-9) trk = std::fmod(std::atan2(de, dn) * 180.0 / 3.14159265358979 + 360.0, 360.0);
      for (int i = 0; i < steps; ++i) {
        n += dn, east += de, s.timeS += s.dtS;
        Lap(s, n, east);
        s.holdAhead = ahead, s.trackDeg = trk, s.cas = 230, s.spdTarget = 230;
        if (c.passTrack >= 0 && approach && std::hypot(n, east) <= 0.5) s.trackDeg = c.passTrack;
        if (ahead) {
          s.toBearingDeg = c.trackToFix, s.legCourseDeg = c.legCourse >= 0 ? c.legCourse : c.trackToFix;
          s.xtkNm = c.xtk, s.guidMode = c.guid;
        }
        std::strcpy(s.toIdent, ahead ? "XWA03" : "HOLD R");
        e.Check(s);
      }
    };
    fly(0.05 * std::cos(rad), 0.05 * std::sin(rad), true);
    fly(0.3 * std::cos(rad), 0.3 * std::sin(rad), false);
    approach = false;
    for (const auto& [pn, pe] : c.path) fly(pn, pe, false);
    if (!c.fault || std::string(c.fault).rfind("not back", 0) != 0) fly(0.5, 0, false);
    for (int i = 0; i < 100 && c.fault && std::string(c.fault).rfind("not back", 0) == 0; ++i) {
      fly(-6.8, 0.5 + (i % 2 ? 0.3 : -0.3), false);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// A fix sequenced in a managed mode above its AT, AT OR BELOW or window
// top by more than 250 ft, when the mode had the time to lose the height
// (1500 ft/min from the moment the fix became the TO or the mode came, or
// the trainee's thrust or DES's slowing to its managed speed stopped
// holding the descent flat); the climb's kinds in CLB only in the phases
// the managed climb flies them, and only when the climb was under the
// ceiling at that moment (a climb loses no height).
TEST(Envelope, AFixIsCrossedBelowItsCeilingWhenTheDescentCouldMakeIt) {
  struct Case {
    const char* name;
    int32_t kind;             // the element's constraint kind
    double cstrFt, fromFt, crossFt;
    double seconds;           // flown from the TO's moment to its sequencing
    int32_t mode;
    double leftAtNm;          // the TO's distance when it changed
    bool fault;
    int32_t phase = 0;
    double leversS = 0;       // the first seconds flown with the A/THR off and the levers at CLB
    double slowS = 0;         // the first seconds flown 30 kt over the managed speed
    double overKt = 30;       // and how far over
    double typedS = 0;        // the constraint typed this long after the fix became the TO
    double unmanagedS = 0;    // the first seconds flown with the vertical mode not managed
    bool noLimit = false;     // slowing with no speed limit near: above the ceiling, no excuse
    double spdCstrKt = 0;     // the TO's speed constraint
    bool selectedSpeed = false;  // DES flown on a selected speed, not the managed one
  };
  const Case cases[] = {
      {"AT OR BELOW 8000 crossed at 8260", 5, 8000, 12000, 8260, 200, tr::kVertDes, 0.5, true},
      {"AT OR BELOW 8000 crossed at 8240", 5, 8000, 12000, 8240, 200, tr::kVertDes, 0.5, false},
      {"AT 3000 crossed at 3300", 6, 3000, 6000, 3300, 200, tr::kVertDes, 0.5, true},
      {"window 3000-5000 crossed at 5300", 7, 3000, 9000, 5300, 200, tr::kVertDes, 0.5, true},
      {"AT OR ABOVE 3000 crossed at 5300", 4, 3000, 9000, 5300, 200, tr::kVertDes, 0.5, false},
      {"climb's AT OR BELOW 5000 crossed at 5300 in CLB", 2, 5000, 1000, 5300, 200, tr::kVertClb, 0.5, true},
      {"climb's AT OR BELOW 5000 crossed at 8000 in CLB from 5010", 2, 5000, 5010, 8000, 200, tr::kVertClb, 0.5,
       false},
      {"climb's AT 9000 crossed at 10500 in DES", 3, 9000, 12000, 10500, 300, tr::kVertDes, 0.5, false},
      {"crossed high in V/S", 5, 8000, 12000, 9000, 200, tr::kVertVs, 0.5, false},
      {"crossed high in OP DES", 5, 8000, 12000, 9000, 200, tr::kVertOpenDes, 0.5, false},
      // (4000 ft to lose: 160 s)
      {"4000 ft high, 150 s to lose it", 5, 8000, 12000, 9000, 150, tr::kVertDes, 0.5, false},
      {"4000 ft high, 170 s to lose it", 5, 8000, 12000, 9000, 170, tr::kVertDes, 0.5, true},
      {"left 5 NM away by a DIR TO", 5, 8000, 12000, 9000, 300, tr::kVertDes, 5, false},
      // (DES held at its shallowest path by the levers left at CLB)
      {"on the levers all along", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false, 0, 300},
      // (the A/THR back at 10000 ft, 100 s before: 80 s to lose 2000 ft)
      {"on the levers until 100 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 200},
      // (back at 9600 ft, 60 s before: 64 s to lose 1600 ft)
      {"on the levers until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false, 0, 240},
      // (slowing at the speed limit's level until 9600 ft, 60 s before: 64 s
      // to lose 1600 ft; until 10000 ft, 100 s before: 80 s for 2000 ft)
      {"slowing until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false, 0, 0, 240},
      {"slowing until 100 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0, 200},
      {"10 kt over the managed speed until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0,
       240, 10},
      {"slowing in OP DES until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertOpenDes, 0.5, false, 0, 0, 240},
      // (DES slows first to a selected speed as to the managed one: the
      // same 64 s for 1600 ft from 60 s before, 80 s for 2000 ft from 100
      // s before)
      {"slowing to a selected speed until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false, 0, 0,
       240, 30, 0, 0, false, 0, true},
      {"slowing to a selected speed until 100 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0,
       200, 30, 0, 0, false, 0, true},
      {"10 kt over a selected speed until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0,
       240, 10, 0, 0, false, 0, true},
      // (fast DES above its ceiling with no speed limit near nor a speed
      // constraint: its law dives for the height, and flown flat the time
      // counts from the TO's moment: 4000 ft, 160 s, in 300 s)
      {"slowing until 60 s before, no limit near", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0, 240,
       30, 0, 0, true},
      {"11 kt fast until 60 s before, no limit near", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, true, 0, 0, 240,
       11, 0, 0, true},
      {"slowing until 60 s before to the fix's speed constraint", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false,
       0, 0, 240, 30, 0, 0, true, 250},
      // (typed at 9750 ft 50 s before: 70 s to lose 1750 ft; typed at
      // 11250 ft 150 s before: 130 s for 3250 ft)
      {"typed 50 s before the fix", 5, 8000, 12000, 9000, 200, tr::kVertDes, 0.5, false, 0, 0, 0, 30, 150},
      {"typed 150 s before the fix", 5, 8000, 12000, 9000, 200, tr::kVertDes, 0.5, true, 0, 0, 0, 30, 50},
      // (the lateral mode on HDG until 60 s before: DES unmanaged, the
      // constraint not flown; managed at 9600 ft again, 64 s for 1600 ft)
      {"unmanaged until 60 s before", 5, 8000, 12000, 9000, 300, tr::kVertDes, 0.5, false, 0, 0, 0, 30, 0, 240},
      // (typed at 6005 ft, 143 s in: the climb was over it)
      {"climb's AT OR BELOW 5000 typed at 6005 ft in CLB", 2, 5000, 1000, 8000, 200, tr::kVertClb, 0.5, false, 0, 0,
       0, 30, 143},
      {"climb's AT 9000 crossed at 9700 in CLB, climb phase", 3, 9000, 1100, 9700, 300, tr::kVertClb, 0.5, true,
       PHASE_CLIMB},
      {"climb's AT 9000 crossed at 9700 in CLB, approach phase", 3, 9000, 1100, 9700, 300, tr::kVertClb, 0.5, false,
       PHASE_APPROACH},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = c.mode;
    s.latMode = tr::kLatNav;
    s.phase = c.phase;
    s.altFt = c.fromFt;
    s.selAltFt = 2000;
    std::strcpy(s.toIdent, "XWA03");
    for (int i = 0; i < 100; ++i, s.timeS += s.dtS) e.Check(s);
    std::strcpy(s.toIdent, "XTM02");
    s.toCstrKind = c.kind;
    s.toCstr1Ft = c.cstrFt;
    s.toCstr2Ft = c.kind == 7 ? 5000 : 0;
    const int n = static_cast<int>(c.seconds * 10 + 0.5);
    for (int i = 0; i <= n; ++i, s.timeS += s.dtS) {
      s.toCstrKind = i < c.typedS * 10 ? 0 : c.kind;
      s.vertManaged = i >= c.unmanagedS * 10;
      s.altFt = c.fromFt + (c.crossFt - c.fromFt) * i / n;
      s.distToGoNm = c.leftAtNm + 20.0 * (n - i) / n;
      const bool levers = i < c.leversS * 10;
      s.athrActive = !levers;
      s.leversIdle = !levers;
      s.spdTarget = 250;
      s.cas = i < c.slowS * 10 ? 250 + c.overKt : 250;
      // (slowing at the speed limit's level: 250 kt below 10000 ft)
      if (c.slowS > 0 && !c.noLimit) s.spdLimKt = 250, s.spdLimAltFt = 10000;
      s.toSpdCstrKt = c.spdCstrKt;
      s.managedSpeed = !c.selectedSpeed;
      e.Check(s);
    }
    std::strcpy(s.toIdent, "XTM01");
    s.toCstrKind = 0;
    e.Check(s);
    const std::vector<std::string>& f = e.Faults();
    const bool crossed = std::any_of(f.begin(), f.end(), [](const std::string& x) {
      return x.find("above its constraint") != std::string::npos;
    });
    EXPECT_EQ(crossed, c.fault) << c.name << (f.empty() ? "" : ": " + f[0]);
  }
}

// The managed climb levelled by a constraint (ALT CST, climb phase, the
// FCU altitude 12000 ft) holds the lowest ceiling of the plan's climb
// ahead within 100 ft: levelled at 8000 under AT OR BELOW 8000 ahead, or
// at 8090, is held; at 8150 (150 over it) for 10.5 s is levelled above it,
// for 9.5 s the capture still settling; at 8000 once that fix is passed
// (AT 9000 the lowest ahead, or none) for 10.5 s the climb not taken up
// again. CLB climbing through 8150, ALT CST with the FCU altitude 8200
// (200 over: it is the FCU's level) or in the descent phase are not this
// rule's.
TEST(Envelope, AClimbLevelsAtItsConstraintUntilItsFixThenClimbsOn) {
  struct Case {
    const char* name;
    double altFt, ceilingFt, seconds;
    bool fault;
    int32_t mode = tr::kVertCstrAlt;
    double selFt = 12000;
    int32_t phase = PHASE_CLIMB;
  } cases[] = {{"at 8000 under its 8000", 8000, 8000, 60, false},
               {"at 8090 under its 8000", 8090, 8000, 60, false},
               {"at 8150 under its 8000 for 10.5 s", 8150, 8000, 10.5, true},
               {"at 8150 under its 8000 for 9.5 s", 8150, 8000, 9.5, false},
               {"at 7850 under its 8000 for 10.5 s", 7850, 8000, 10.5, true},
               {"at 8000, its fix passed, AT 9000 ahead, for 10.5 s", 8000, 9000, 10.5, true},
               {"at 8000, its fix passed, AT 9000 ahead, for 9.5 s", 8000, 9000, 9.5, false},
               {"at 8000, its fix passed, none ahead, for 10.5 s", 8000, -1, 10.5, true},
               {"CLB through 8150", 8150, 8000, 60, false, tr::kVertClb},
               {"the FCU altitude 8200", 8000, -1, 60, false, tr::kVertCstrAlt, 8200},
               {"in the descent phase", 8150, 8000, 60, false, tr::kVertCstrAlt, 12000, PHASE_DESCENT}};
  for (const auto& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.phase = c.phase;
    s.vertMode = c.mode;
    s.vertManaged = true;
    s.selAltFt = c.selFt;
    s.altFt = c.altFt;
    s.clbCeilingFt = c.ceilingFt;
    for (int i = 0; i * s.dtS < c.seconds - 1e-9; ++i, s.timeS += s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "ALT CST held" : nullptr)) << c.name;
  }
}

// Nor does the managed climb (CLB, ALT CST*) go more than 250 ft over the
// lowest ceiling of the plan's climb that it was under as it came: CLB
// from 7000 ft to 8260 under AT OR BELOW 8000 is a climb through it, to
// 8240 not; from 8300 (a constraint typed 300 ft below the aircraft) on up
// to 9000 not. OP CLB, the trainee's, or CLB in the cruise phase are not
// judged.
TEST(Envelope, TheManagedClimbStaysUnderItsConstraintAhead) {
  struct Case {
    const char* name;
    double fromFt, toFt;
    bool fault;
    int32_t mode = tr::kVertClb;
    int32_t phase = PHASE_CLIMB;
  } cases[] = {{"CLB 7000 to 8260", 7000, 8260, true},
               {"CLB 7000 to 8240", 7000, 8240, false},
               {"ALT CST* 7000 to 8260", 7000, 8260, true, tr::kVertCstrCapture},
               {"CLB 8300 to 9000, typed below", 8300, 9000, false},
               {"OP CLB 7000 to 9000", 7000, 9000, false, tr::kVertOpenClb},
               {"CLB 7000 to 9000 in the cruise phase", 7000, 9000, false, tr::kVertClb, PHASE_CRUISE}};
  for (const auto& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.phase = c.phase;
    s.vertMode = c.mode;
    s.vertManaged = c.mode != tr::kVertOpenClb;
    s.selAltFt = 12000;
    s.clbCeilingFt = s.clbPartCeilingFt = 8000;
    for (int i = 0; i <= 100; ++i, s.timeS += s.dtS) {
      s.altFt = c.fromFt + (c.toFt - c.fromFt) * i / 100;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "through the climb's lowest constraint" : nullptr)) << c.name;
  }
}

// The limit each phase holds the managed speed to: the climb's in the
// climb and in the cruise, whose managed speed keeps it under its
// altitude (an open descent from the cruise slowed to it there), the
// descent's in the descent, none in take-off and approach.
TEST(Envelope, EachPhaseHoldsItsSpeedLimit) {
  const Envelope::SpeedLimit climb{250, 10000}, descent{240, 9000};
  const struct {
    int32_t phase;
    double kt, altFt;
  } cases[] = {{PHASE_TAKE_OFF, 0, 0},  {PHASE_CLIMB, 250, 10000},   {PHASE_CRUISE, 250, 10000},
               {PHASE_DESCENT, 240, 9000}, {PHASE_APPROACH, 0, 0}, {PHASE_GO_AROUND, 0, 0}};
  for (const auto& c : cases) {
    const Envelope::SpeedLimit l = Envelope::PhaseSpeedLimit(c.phase, climb, descent);
    EXPECT_EQ(l.kt, c.kt) << "phase " << c.phase;
    EXPECT_EQ(l.altFt, c.altFt) << "phase " << c.phase;
  }
}

// The managed speed engaged 40 kt over the speed limit (the routine taking
// the controls back): 10 s and 2 s a knot over the limit's 10 kt margin
// (60 s) to come back, then the 30 s the limit allows; a descent that
// keeps it 40 kt over is a fault only past those 100 s.
TEST(Envelope, TheSpeedLimitGivesAManagedSpeedEngagedOverItItsTimeToComeBack) {
  for (const double seconds : {99.5, 100.5}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.spdLimKt = 250, s.spdLimAltFt = 10000, s.altFt = 9000, s.cas = 290;
    s.managedSpeed = false;
    for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    s.managedSpeed = true;
    for (double t = 0; t < seconds - 1e-9; t += s.dtS, s.timeS += s.dtS) e.Check(s);
    EXPECT_EQ(e.Faults().size(), seconds > 100 ? 1u : 0u) << seconds << " s"
                                                           << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
  }
}

// A phase change bringing a speed limit 40 kt under the managed speed flown
// below its altitude (a DIR TO near the destination turning a climb whose
// limit the trainee cleared into the descent) gives the same time to come
// back as the managed speed engaged over it (100 s from the change); a limit the aircraft was already held to, the climb's and the
// descent's alike across that change, gives no time anew (its time from
// the first cycle, 100 s, ran out in the 110 s).
TEST(Envelope, ASpeedLimitComingIntoForceOverTheSpeedGivesItsTimeToComeBack) {
  struct Case {
    const char* name;
    int32_t phaseBefore;
    double limitBeforeKt;  // the limit in force before (0 none)
    double seconds;
    bool fault;
  };
  const Case cases[] = {
      {"climb without a limit into the descent", PHASE_CLIMB, 0, 99.5, false},
      {"climb without a limit into the descent", PHASE_CLIMB, 0, 100.5, true},
      {"the climb's limit 280 kt into the descent's", PHASE_CLIMB, 280, 99.5, false},
      {"the climb's limit 250 kt into the descent's, held to it", PHASE_CLIMB, 250, 30.5, true},
      {"the climb's limit 250 kt into the descent's, held to it", PHASE_CLIMB, 250, 19.5, false},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.phase = c.phaseBefore, s.spdLimKt = c.limitBeforeKt, s.spdLimAltFt = c.limitBeforeKt > 0 ? 10000 : 0;
    s.altFt = 8400, s.cas = s.spdTarget = 290;
    for (int i = 0; i < 800; ++i, s.timeS += s.dtS) e.Check(s);
    s.phase = PHASE_DESCENT, s.spdLimKt = 250, s.spdLimAltFt = 10000, s.spdTarget = 250;
    for (double t = 0; t < c.seconds - 1e-9; t += s.dtS, s.timeS += s.dtS) e.Check(s);
    size_t limit = 0;
    for (const std::string& f : e.Faults()) limit += f.find("speed limit") != std::string::npos;
    EXPECT_EQ(limit, c.fault ? 1u : 0u) << c.name << ", " << c.seconds << " s";
  }
}

// A fix with a speed constraint sequenced in managed speed (A/THR active,
// not EXPED) more than 10 kt faster than the constraint, or than VLS where
// the constraint is under it, fails, in the climb (a fix of the plan's
// climb) as in the descent, not in the cruise, whose managed speed knows
// no constraint; the
// speed has 10 s and 2 s a knot over that bound to come down from the
// moment the fix became the TO, its constraint was typed or the managed
// speed engaged (XWA01 at 220 kt made the TO at 260 kt: 30 kt over 230,
// 70 s).
TEST(Envelope, AFixIsPassedNoFasterThanItsSpeedConstraint) {
  struct Case {
    const char* name;
    double cstrKt, vls;
    double fromKt, crossKt;  // the speed when the fix became the TO, and passing it
    double seconds;          // from the TO's moment to its sequencing
    int32_t mode;
    double leftAtNm;         // the TO's distance when it changed
    double typedAtS;         // the constraint typed this long after the fix became the TO
    void (*edit)(Envelope::Sample&);
    bool fault;
    double wideTurnS = 0;  // the turn at the fix drawn 10 NM wide this long before it was passed
  };
  const auto none = [](Envelope::Sample&) {};
  const Case cases[] = {
      {"220 kt passed at 231 in CLB", 220, 180, 231, 231, 200, tr::kVertClb, 0.5, 0, none, true},
      {"220 kt passed at 229 in CLB", 220, 180, 229, 229, 200, tr::kVertClb, 0.5, 0, none, false},
      {"220 kt passed at 231 in DES", 220, 180, 231, 231, 200, tr::kVertDes, 0.5, 0, none, true},
      {"250 kt passed at 259 in DES", 250, 180, 300, 259, 200, tr::kVertDes, 0.5, 0, none, false},
      // (under VLS: the guidance's target stops at VLS)
      {"150 kt under VLS 180 passed at 189", 150, 180, 189, 189, 200, tr::kVertDes, 0.5, 0, none, false},
      {"150 kt under VLS 180 passed at 191", 150, 180, 191, 191, 200, tr::kVertDes, 0.5, 0, none, true},
      // (the time to slow: 70 s)
      {"made the TO 30 kt over, passed 235 after 69 s", 220, 180, 260, 235, 69, tr::kVertDes, 0.5, 0, none, false},
      {"made the TO 30 kt over, passed 235 after 71 s", 220, 180, 260, 235, 71, tr::kVertDes, 0.5, 0, none, true},
      {"typed 150 s after, 30 kt over, passed 235 after 69 s more", 220, 180, 260, 235, 219, tr::kVertDes, 0.5, 150,
       none, false},
      {"typed 150 s after, 30 kt over, passed 235 after 71 s more", 220, 180, 260, 235, 221, tr::kVertDes, 0.5, 150,
       none, true},
      // (the speed not the guidance's)
      {"selected speed", 220, 180, 260, 260, 200, tr::kVertDes, 0.5, 0, [](auto& s) { s.managedSpeed = false; }, false},
      {"A/THR off", 220, 180, 260, 260, 200, tr::kVertDes, 0.5, 0, [](auto& s) { s.athrActive = false; }, false},
      {"EXPED", 220, 180, 260, 260, 200, tr::kVertExpDes, 0.5, 0, none, false},
      {"a lever at MCT", 220, 180, 260, 260, 200, tr::kVertDes, 0.5, 0,
       [](auto& s) { s.leverMct = s.thrLevers = true; }, false},
      {"a lever at MCT beside THR IDLE", 220, 180, 260, 260, 200, tr::kVertDes, 0.5, 0,
       [](auto& s) { s.leverMct = true; }, true},
      // (DES diving for the fix's at-or-below 6000 ft, made the TO 60 s
      // before, crossed above it at 8000 ft, out of reach: the height
      // first, the speed let run 18 kt over (A320 20) before the path
      // gives, and 5 kt more)
      {"DES above the fix's ceiling passed 11 kt over", 290, 180, 301, 301, 60, tr::kVertDes, 0.5, 0,
       [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 6000; }, false},
      {"DES above the fix's ceiling passed 26 kt over", 290, 180, 316, 316, 60, tr::kVertDes, 0.5, 0,
       [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 6000; }, true},
      // (the height first only while DES dives for it: at least as steep as
      // the path idle holds the speed on, -3 degrees, within half a degree;
      // at -1.3 degrees, -800 ft/min at 300 kt at 8000 ft, it buys none)
      {"DES above the fix's ceiling passed 11 kt over diving at -2.6 degrees", 290, 180, 301, 301, 60,
       tr::kVertDes, 0.5, 0,
       [](auto& s) {
         s.toCstrKind = 5, s.toCstr1Ft = 6000;
         s.energyKnown = true, s.fpaDeg = -2.6, s.idlePathDeg = s.leversPathDeg = -3.0, s.athrCond = 3;
       },
       false},
      {"DES above the fix's ceiling passed 11 kt over at -1.3 degrees", 290, 180, 301, 301, 60, tr::kVertDes, 0.5,
       0,
       [](auto& s) {
         s.toCstrKind = 5, s.toCstr1Ft = 6000;
         s.energyKnown = true, s.fpaDeg = -1.3, s.idlePathDeg = s.leversPathDeg = -3.0, s.athrCond = 3;
       },
       true},
      {"DES at the fix's ceiling passed 11 kt over", 290, 180, 301, 301, 60, tr::kVertDes, 0.5, 0,
       [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 8000; }, true},
      {"DES above the fix's ceiling below the speed limit's height passed 11 kt over", 290, 180, 301, 301, 60,
       tr::kVertDes, 0.5, 0, [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 6000, s.spdLimKt = 250, s.spdLimAltFt = 8500; },
       true},
      {"OP DES above the fix's ceiling passed 11 kt over", 290, 180, 301, 301, 60, tr::kVertOpenDes, 0.5, 0,
       [](auto& s) { s.toCstrKind = 5, s.toCstr1Ft = 6000; }, true},
      {"left 5 NM away by a DIR TO", 220, 180, 260, 260, 200, tr::kVertDes, 5, 0, none, false},
      // (the phases that fly to it)
      {"in the cruise", 220, 180, 287, 287, 200, tr::kVertCrzAlt, 0.5, 0, [](auto& s) { s.phase = PHASE_CRUISE; },
       false},
      {"in the climb, a fix of the plan's cruise", 220, 180, 287, 287, 200, tr::kVertClb, 0.5, 0,
       [](auto& s) { s.toInClimb = false; }, false},
      // (a NEW DEST at the fix just before it: its turn begins 10 NM
      // sooner; the speed, 262 kt then, has 15 s from there to come under
      // 260 kt, 249 kt 40 s before has 10 s)
      {"made the TO slow, the turn drawn wide 12 s before, passed at 268", 250, 173, 212, 268, 119, tr::kVertDes, 0.5,
       0, none, false, 12},
      {"made the TO slow, the turn drawn wide 40 s before, passed at 268", 250, 173, 212, 268, 119, tr::kVertDes, 0.5,
       0, none, true, 40},
      {"made the TO slow, passed at 268", 250, 173, 212, 268, 119, tr::kVertDes, 0.5, 0, none, true},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = c.mode, s.latMode = tr::kLatNav, s.altFt = 8000, s.selAltFt = 8000, s.vls = c.vls, s.vmax = 340;
    // (the target the speed flown down from, or the constraint it is
    // brought up to)
    s.cas = c.fromKt, s.spdTarget = std::max(c.fromKt, c.cstrKt);
    s.phase = c.mode == tr::kVertClb ? PHASE_CLIMB : PHASE_DESCENT;
    s.toInClimb = c.mode == tr::kVertClb;
    c.edit(s);
    std::strcpy(s.toIdent, "XWA03");
    for (int i = 0; i < 100; ++i, s.timeS += s.dtS) e.Check(s);
    std::strcpy(s.toIdent, "XWA01");
    const int n = static_cast<int>(c.seconds * 10 + 0.5), typed = static_cast<int>(c.typedAtS * 10 + 0.5);
    for (int i = 0; i <= n; ++i, s.timeS += s.dtS) {
      // (the speed kept until the constraint is typed, then brought down)
      const double k = i <= typed ? 0.0 : static_cast<double>(i - typed) / (n - typed);
      s.cas = c.fromKt + (c.crossKt - c.fromKt) * k;
      s.toSpdCstrKt = i < typed ? 0 : c.cstrKt;
      s.distToGoNm = c.leftAtNm + 20.0 * (n - i) / n;
      s.turnAnticipNm = c.wideTurnS > 0 && n - i <= static_cast<int>(c.wideTurnS * 10 + 0.5) ? 10.0 : 0.0;
      e.Check(s);
    }
    std::strcpy(s.toIdent, "XWA02");
    s.toSpdCstrKt = 0, s.distToGoNm = 20;
    e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "XWA01 passed at" : nullptr)) << c.name;
  }
}

// "You captured the localizer flying away from the runway": the beam met
// in LOC* or LOC (the deviation changing sides) on a track more than 90
// degrees off the course (010) fails (95 degrees off: 105); met on a square
// intercept or inside it (89.5 off: 099.5) or inbound, or beside the beam
// on any track, nothing.
TEST(Envelope, TheLocalizerMetFlyingAwayFromTheRunway) {
  struct Case {
    uint8_t lat;
    double trackDeg;
    double fromDots, toDots;
    bool fault;
  };
  const Case cases[] = {{tr::kLatLocCapture, 190, 0.3, -0.3, true},  {tr::kLatLocTrack, 110.5, -0.1, 0.1, true},
                        {tr::kLatLocCapture, 280, 0.3, -0.3, false}, {tr::kLatLocCapture, 100, 0.3, -0.3, false},
                        {tr::kLatLocCapture, 190, 1.5, 1.2, false},  {tr::kLatHdg, 190, 0.3, -0.3, false},
                        {tr::kLatLocCapture, 105, 0.3, -0.3, true},  {tr::kLatLocTrack, 99.5, -0.1, 0.1, false},
                        {tr::kLatLocCapture, 275, -0.3, 0.3, true}};
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.latMode = c.lat, s.locValid = true, s.locCourseDeg = 10, s.trackDeg = c.trackDeg, s.locDevDots = c.fromDots;
    for (int i = 0; i < 10; ++i, s.timeS += s.dtS) e.Check(s);
    s.locDevDots = c.toDots;
    e.Check(s);
    EXPECT_EQ(e.Faults().size(), c.fault ? 1u : 0u)
        << "lateral mode " << int(c.lat) << " track " << c.trackDeg << (e.Faults().empty() ? "" : ": " + e.Faults()[0]);
  }
}

// The glide slope, by the receiver's deviation (dots, above positive): G/S
// held more than a dot off for over 30 s; from G/S*'s engagement, the
// deviation more than half a dot farther from the beam on the side it
// engaged (a capture from above at +0.8 flown level, the beam falling away
// to +1.4: 0.6 farther), or more than a dot past it on the other side.
TEST(Envelope, TheGlideSlopeIsCapturedTowardItAndHeldWithinADot) {
  struct Step {
    int32_t mode;
    double fromDots, toDots, seconds;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* fault;
    bool valid = true;
  };
  const int32_t cap = tr::kVertGsCapture, trk = tr::kVertGsTrack;
  const Case cases[] = {
      {"G/S 1.2 dots above for 30.5 s", {{trk, 1.2, 1.2, 30.5}}, "tracked 1.20 dots off"},
      {"G/S 1.2 dots above for 29.5 s", {{trk, 1.2, 1.2, 29.5}}, nullptr},
      {"G/S 1.2 dots below for 30.5 s", {{trk, -1.2, -1.2, 30.5}}, "tracked -1.20 dots off"},
      {"G/S 0.9 dots above for 60 s", {{trk, 0.9, 0.9, 60}}, nullptr},
      {"G/S 1.2 dots off, the beam lost", {{trk, 1.2, 1.2, 60}}, nullptr, false},
      {"G/S* from above at 0.8 flown away to 1.4", {{cap, 0.8, 1.4, 20}}, "flown away from it"},
      {"G/S* from above at 0.8 flown away to 1.2", {{cap, 0.8, 1.2, 20}, {cap, 1.2, 0.0, 20}}, nullptr},
      {"G/S* from below at -0.8 flown away to -1.4", {{cap, -0.8, -1.4, 20}}, "flown away from it"},
      {"G/S* from below at -0.8 through the beam to 1.1", {{cap, -0.8, 1.1, 20}}, "flown far through it"},
      {"G/S* from below at -0.8 through the beam to 0.9, then G/S back on it",
       {{cap, -0.8, 0.9, 20}, {trk, 0.9, 0.0, 20}}, nullptr},
      {"G/S* from above to 1.4 after ALT left it", {{tr::kVertAlt, 0.8, 0.8, 1}, {cap, 1.0, 1.4, 20}}, nullptr},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.gsValid = c.valid;
    for (const Step& st : c.steps) {
      s.vertMode = st.mode;
      const int n = static_cast<int>(std::lround(st.seconds / s.dtS));
      for (int i = 0; i < n; ++i, s.timeS += s.dtS) {
        s.gsDevDots = st.fromDots + (st.toDots - st.fromDots) * (i + 1) / n;
        e.Check(s);
      }
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// "You turned away from the localizer you captured" and "you flew far
// through it", by the check pilot's own line (runway 36's centreline, its
// threshold 10 NM north, the aircraft at 250 kt: a turn of 1.95 NM, taken
// 1.5 times, 2.93 NM): LOC* engaged 2 NM right of it closing at 60 degrees,
// then 0.7 NM farther out (the long way round) fails; engaged 1 NM right
// flying away from it 40 degrees off, its turn back goes 2.93 x (1 - cos
// 40) = 0.69 NM farther, and 0.5 NM more fails; engaged 2 NM right closing
// square on, the turn onto the course takes 0.93 NM past the line, and 1 NM
// more fails. The receiver's deviation (reading the other side here)
// counts for nothing; in HDG, or on a course typed on RAD NAV 90 degrees
// off the runway's (the trainee's own), nothing.
TEST(Envelope, TheLocalizerCaptureLeavesTheBeamsLine) {
  struct Case {
    uint8_t lat;
    double trackDeg, fromRightNm, toRightNm;
    const char* fault;  // nullptr: none
    double rxCourseDeg = 360;  // the receiver's course (090: one typed on RAD NAV)
  };
  const Case cases[] = {{tr::kLatLocCapture, 300, 2.0, 2.7, "farther from it"},
                        {tr::kLatLocCapture, 300, 2.0, 2.4, nullptr},
                        {tr::kLatLocCapture, 40, 1.0, 2.15, nullptr},
                        {tr::kLatLocTrack, 40, 1.0, 2.25, "farther from it"},
                        {tr::kLatLocCapture, 270, 2.0, -1.9, nullptr},
                        {tr::kLatLocCapture, 270, 2.0, -2.0, "past the localizer's line"},
                        {tr::kLatHdg, 300, 2.0, 4.0, nullptr},
                        {tr::kLatLocTrack, 300, 2.0, 4.0, nullptr, 90}};
  constexpr double kThrLat = 45 * 60.0, kThrLng = 5 * 60.0;
  const double perNmEast = 1.0 / std::cos(45.0 * 3.14159265358979 / 180.0);
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.destRwy = true, s.destLat = kThrLat, s.destLng = kThrLng, s.destCourse = 360, s.destLengthM = 3000;
    s.latMode = c.lat, s.trackDeg = c.trackDeg, s.gsKt = 250, s.locValid = true, s.locCourseDeg = c.rxCourseDeg;
    s.lat = kThrLat - 10.0, s.lng = kThrLng + c.fromRightNm * perNmEast, s.locDevDots = -1.0;
    e.Check(s);
    s.timeS += s.dtS;
    s.lng = kThrLng + c.toRightNm * perNmEast, s.locDevDots = -1.0;
    e.Check(s);
    SCOPED_TRACE(std::to_string(c.fromRightNm) + " NM to " + std::to_string(c.toRightNm) + " NM, track " +
                 std::to_string(c.trackDeg));
    ASSERT_EQ(e.Faults().size(), c.fault ? 1u : 0u) << (e.Faults().empty() ? "" : e.Faults()[0]);
    if (c.fault) EXPECT_NE(e.Faults()[0].find(c.fault), std::string::npos) << e.Faults()[0];
  }
}

// "Your localizer capture took too long to settle", worked by hand: runway
// 36 with its antenna 1 NM past the threshold, the aircraft at 180 kt (a
// turn of 509.3 / 180 = 2.83 degrees a second), the capture's law steering
// 6 degrees a dot (20 at most) where a dot is 1.25 degrees: the deviation
// falls as exp(-3.8 V t / D). 11 NM short of the threshold (D = 12 NM):
// engaged 2 dots off on a 30 degree intercept, the turn to 20 degrees takes
// 3.5 s and the law 12 / (3.8 x 180) h = 63.2 s times ln(2 / 0.5) = 87.6
// s; with the margin, 1.25 x 91.1 + 15 = 128.9 s. Engaged 5 dots off
// square on: the turn to 20 degrees 24.7 s, the 1.67 dots beyond 3.33
// flown at 20 degrees (0.436 NM at 61.6 kt) 25.5 s, the law from 3.33
// dots 63.2 x ln(6.67) = 119.8 s: 1.25 x 170.1 + 15 = 227.6 s. Twice as
// far out (D = 24 NM) the law takes twice as long: 1.25 x (3.5 + 175.1) +
// 15 = 238.3 s. Once within half a dot it is settled; LOC engaged at once
// has no capture to judge. Engaged opening from the beam (the aircraft left
// of it, on track 330: LOC* engages where the beam comes alive beyond it)
// the turn goes 30 + 20 = 50 degrees, 17.7 s, and carries the aircraft
// 1.5 R (1 - cos 30) farther off first, R = 180^2 / (68624 x 0.4663) =
// 1.0125 NM: 0.2035 NM, 0.777 dots of 12 tan 1.25 = 0.2618 NM; the law
// from 2.777 dots 63.2 x ln(5.554) = 108.3 s: 1.25 x 126.0 + 15 = 172.4 s
// (the old bound, the turn to 20 degrees and 2 dots alone, 128.9 s). On
// track 300 the turn is 80 degrees, 28.3 s, the way out 1.5 R x 0.5 =
// 0.759 NM, 2.900 dots: 4.900 dots, their 1.567 beyond 3.33 flown at 20
// degrees (0.410 NM at 61.6 kt) 24.0 s, the law 119.8 s: 1.25 x 172.1 + 15
// = 230.1 s.
TEST(Envelope, TheLocalizerCaptureSettlesInItsLawsTime) {
  struct Case {
    uint8_t lat;
    double trackDeg, shortNm, engagedDots;
    double settledAtS;  // the deviation within half a dot from then (0: never)
    double lastS;       // the last sample's time
    bool fault;
  };
  const Case cases[] = {{tr::kLatLocCapture, 30, 11, 2.0, 0, 128, false},
                        {tr::kLatLocCapture, 30, 11, 2.0, 0, 130, true},
                        {tr::kLatLocCapture, 90, 11, 5.0, 0, 227, false},
                        {tr::kLatLocCapture, 90, 11, 5.0, 0, 229, true},
                        {tr::kLatLocCapture, 30, 23, 2.0, 0, 237, false},
                        {tr::kLatLocCapture, 30, 23, 2.0, 0, 240, true},
                        {tr::kLatLocCapture, 330, 11, 2.0, 0, 172, false},
                        {tr::kLatLocCapture, 330, 11, 2.0, 0, 174, true},
                        {tr::kLatLocCapture, 300, 11, 2.0, 0, 229, false},
                        {tr::kLatLocCapture, 300, 11, 2.0, 0, 231, true},
                        {tr::kLatLocCapture, 30, 11, 2.0, 120, 300, false},
                        {tr::kLatLocTrack, 10, 11, 0.9, 0, 300, false}};
  constexpr double kThrLat = 45 * 60.0, kThrLng = 5 * 60.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.engagedDots) + " dots, track " + std::to_string(c.trackDeg) + ", " +
                 std::to_string(c.shortNm) + " NM short, to " + std::to_string(c.lastS) + " s");
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.dtS = 1.0;
    s.destRwy = true, s.destLat = kThrLat, s.destLng = kThrLng, s.destCourse = 360, s.destLengthM = 1852;
    s.lat = kThrLat - c.shortNm, s.lng = kThrLng - 0.3;
    s.latMode = c.lat, s.trackDeg = c.trackDeg, s.gsKt = 180, s.locValid = true, s.locCourseDeg = 360;
    s.locDevDots = c.engagedDots;
    e.Check(s);
    for (s.timeS = 1.0; s.timeS <= c.lastS + 1e-9; s.timeS += 1.0) {
      s.locDevDots = c.settledAtS > 0 && s.timeS >= c.settledAtS && s.timeS < c.settledAtS + 1.0 ? 0.5 : 0.6;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "after LOC* engaged" : nullptr));
  }
}

// NAV's capture of its leg settles in its law's time: 1.25 x the law's
// time + 15 s from its beginning more than 0.25 NM off. The leg 090, its
// TO 40 NM ahead, 300 kt over the ground: a turn at 25 degrees of bank has
// the radius 300^2 / (68624 x 0.466308) = 2.8125 NM and takes 509.3 / 300
// = 1.6977 degrees a second.
//  - engaged 2 NM left of the leg on its course: the turn onto the law's
//    least intercept, 20 degrees, 11.78 s; the lead of the turn off it
//    2.8125 x (1 - cos 20) + 300 x sin 20 x 12.5 / 3600 = 0.1696 + 0.3563
//    = 0.5259 NM; flown in to it at 300 x sin 20 = 102.61 kt, 1.4741 NM in
//    51.72 s; then tau = 12.5 + 2.8125 x sin 20 / 300 x 3600 = 24.04 s,
//    24.04 x ln(0.5259 / 0.25) = 17.88 s: 81.38 s, bound 116.73 s.
//  - engaged 1 NM right of it on track 135, opening 45 degrees: the turn
//    through the course onto the 45 degree intercept, 90 degrees, 53.01 s,
//    out 2.8125 x (1 - cos 45) = 0.8238 NM first, to 1.8238 NM; the lead
//    2.8125 x (1 - cos 45) + 300 x sin 45 x 12.5 / 3600 = 1.5603 NM,
//    reached in 0.2634 NM at 212.13 kt, 4.47 s; tau = 12.5 + 2.8125 x sin
//    45 / 300 x 3600 = 36.36 s, 36.36 x ln(1.5603 / 0.25) = 66.59 s:
//    124.08 s, bound 170.09 s.
// Each sample: the cross track closing from where it began to 0.3 NM in
// 30 s, held there (unless settled within 0.25 NM at `settledAtS`).
TEST(Envelope, TheNavCaptureSettlesInItsLawsTime) {
  struct Case {
    const char* name;
    double xtkNm, trackDeg;
    double lastS;        // the last sample's time
    double settledAtS;   // within 0.25 NM from then (0: never)
    double restartAtS;   // the plan changed then, the cross track back where it began (0: never)
    void (*edit)(Envelope::Sample&);
    bool fault;
  };
  const auto none = [](Envelope::Sample&) {};
  const Case cases[] = {
      {"2 NM left on its course, 116 s", -2.0, 90, 116, 0, 0, none, false},
      {"2 NM left on its course, 117 s", -2.0, 90, 117, 0, 0, none, true},
      {"1 NM right opening 45 degrees, 170 s", 1.0, 135, 170, 0, 0, none, false},
      {"1 NM right opening 45 degrees, 171 s", 1.0, 135, 171, 0, 0, none, true},
      {"2 NM left, settled at 100 s", -2.0, 90, 300, 100, 0, none, false},
      // the plan changed at 60 s: the clock begins again (60 + 116.73 s)
      {"2 NM left, the leg drawn again at 60 s, 176 s", -2.0, 90, 176, 0, 60, none, false},
      {"2 NM left, the leg drawn again at 60 s, 177 s", -2.0, 90, 177, 0, 60, none, true},
      {"2 NM left within the turn at the TO", -2.0, 90, 300, 0, 0, [](auto& s) { s.turnAnticipNm = 40; }, false},
      {"2 NM left on a DIR TO", -2.0, 90, 300, 0, 0, [](auto& s) { s.guidMode = 30; }, false},
      {"2 NM left on a radial flown in", -2.0, 90, 300, 0, 0, [](auto& s) { s.guidMode = 31; }, false},
      {"2 NM left with a hold's entry ahead", -2.0, 90, 300, 0, 0, [](auto& s) { s.holdEntryAhead = true; }, false},
      {"2 NM left, the TO an altitude", -2.0, 90, 300, 0, 0, [](auto& s) { std::strcpy(s.toIdent, "1500"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.dtS = 1.0;
    Nav(s, c.xtkNm);
    s.distToGoNm = 40, s.gsKt = 300, s.trackDeg = c.trackDeg;
    c.edit(s);
    const double side = c.xtkNm < 0 ? -1.0 : 1.0, from = std::fabs(c.xtkNm);
    for (s.timeS = 0; s.timeS <= c.lastS + 1e-9; s.timeS += 1.0) {
      const double begun = c.restartAtS > 0 && s.timeS >= c.restartAtS ? c.restartAtS : 0.0;
      double off = from - (from - 0.3) * std::min(s.timeS - begun, 30.0) / 30.0;
      if (c.settledAtS > 0 && s.timeS >= c.settledAtS && s.timeS < c.settledAtS + 1.0) off = 0.24;
      s.xtkNm = side * off;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "its law settles" : nullptr));
  }
}

// NAV settled on its leg (engaged on it, drifted out over 9 s: no capture
// to time) and held beside it at 250 kt: beyond 0.5 NM from the turn's
// time (15 s, no turn asked), 60 s and 30 s more is a fault.
TEST(Envelope, NavDriftedOffItsLegIsJudgedAfterTheTurnsTime) {
  struct Case {
    double xtkNm, seconds;
    bool fault;
  } cases[] = {{-0.9, 104.5, false}, {-0.9, 105.2, true}, {0.5, 300, false}};
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = NavBegun(e);
    const double from = s.timeS;
    for (; s.timeS - from < c.seconds - 1e-9; s.timeS += s.dtS) {
      s.xtkNm = c.xtkNm * std::min((s.timeS - from) / 9.0, 1.0);
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "beside its leg" : nullptr)) << c.xtkNm << " NM, " << c.seconds << " s";
  }
}

// The speed limit met 40 kt over it in a descent the trainee opened (OP
// DES, V/S, FPA, and the capture and hold that end it), in DES engaged fast
// within the 1200 ft above its altitude where its target is the limit, or
// in any descent of the climb phase: the managed speed slows to the limit
// only from the limit's altitude, so the time to come back (10 s and 2 s a
// knot over the 10 kt margin) runs from there, then the limit's 30 s. The
// managed descent flown down those 1200 ft with the managed speed and the
// A/THR, which meets the limit by its altitude, has the 30 s alone, in its
// level-off at the limit's altitude too.
TEST(Envelope, TheSpeedLimitsAltitudePassedInAnOpenDescentGivesTheTimeToSlow) {
  struct Case {
    int32_t phase;
    uint8_t above, within, below;  // the vertical modes at 11300, 10100 and 9999 ft
    double seconds;
    bool fault;
  };
  constexpr int32_t kDes = PHASE_DESCENT, kClb = PHASE_CLIMB;
  const Case cases[] = {
      {kDes, tr::kVertOpenDes, tr::kVertOpenDes, tr::kVertOpenDes, 99.5, false},
      {kDes, tr::kVertOpenDes, tr::kVertOpenDes, tr::kVertOpenDes, 100.5, true},
      {kDes, tr::kVertVs, tr::kVertVs, tr::kVertVs, 99.5, false},
      {kDes, tr::kVertDes, tr::kVertDes, tr::kVertDes, 30.5, true},
      {kDes, tr::kVertDes, tr::kVertAltCapture, tr::kVertAlt, 30.5, true},
      // DES pushed fast 1100 ft above the limit's altitude
      {kDes, tr::kVertOpenDes, tr::kVertDes, tr::kVertDes, 99.5, false},
      {kDes, tr::kVertOpenDes, tr::kVertDes, tr::kVertDes, 100.5, true},
      // V/S down to an FCU altitude at the limit's, captured and held there
      {kDes, tr::kVertVs, tr::kVertAltCapture, tr::kVertAlt, 99.5, false},
      {kClb, tr::kVertVs, tr::kVertAltCapture, tr::kVertAlt, 99.5, false},
      {kClb, tr::kVertVs, tr::kVertAltCapture, tr::kVertAlt, 100.5, true},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.phase = c.phase, s.spdLimKt = 250, s.spdLimAltFt = 10000, s.cas = 290, s.spdTarget = 290;
    s.vertMode = c.above, s.altFt = 11300;
    for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    s.vertMode = c.within, s.altFt = 10100, s.spdTarget = 250;
    for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    s.vertMode = c.below, s.altFt = 9999.9;
    for (double t = 0; t < c.seconds - 1e-9; t += s.dtS, s.timeS += s.dtS) e.Check(s);
    size_t limit = 0;
    for (const std::string& f : e.Faults()) limit += f.find("speed limit") != std::string::npos;
    EXPECT_EQ(limit, c.fault ? 1u : 0u) << "phase " << c.phase << ", vertical modes " << int(c.above) << "/"
                                        << int(c.within) << "/" << int(c.below) << ", " << c.seconds << " s";
  }
}

// Held level at the limit's altitude after the trainee's V/S, 40 kt over
// the limit, the altitude wavering about it by a tenth of a foot every 5 s:
// the limit holds all along (till 50 ft back over it) and its time to come
// back is given once, at the first passage, not again at each waver (which
// left a target flipping at that altitude unjudged).
TEST(Envelope, TheSpeedLimitHeldAtItsAltitudeIsPassedOnce) {
  for (const double seconds : {99.5, 100.5}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.phase = PHASE_CLIMB, s.spdLimKt = 250, s.spdLimAltFt = 10000, s.cas = 290, s.spdTarget = 290;
    s.vertMode = tr::kVertVs, s.altFt = 10300;
    for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    s.vertMode = tr::kVertAlt, s.spdTarget = 250;
    int n = 0;
    for (double t = 0; t < seconds - 1e-9; t += s.dtS, s.timeS += s.dtS, ++n) {
      s.altFt = (n / 50) % 2 == 0 ? 9999.9 : 10000.1;
      e.Check(s);
    }
    size_t limit = 0;
    for (const std::string& f : e.Faults()) limit += f.find("speed limit") != std::string::npos;
    EXPECT_EQ(limit, seconds > 100 ? 1u : 0u) << seconds << " s";
  }
}

// A capture levels off gently: the vertical acceleration, averaged over a
// second, 0.3 g at most (in the capture and the first seconds of the level
// after it), and begun where the rate flown stops at that: at 5000 ft/min
// (83.3 ft/s) 83.3^2 / (2 x 0.3 x 32.174) = 360 ft from the FCU altitude,
// at the capture's first cycle's 4972 ft/min (tau 18 s) 356 ft. Each case:
// CLB at the rate for 20 s up to the capture's start, then the capture's
// vertical speed falling as exp(-t / tau) from a = 83.3 / tau ft/s^2; the
// monitor's average over a second (a first-order lag of 1 s) peaks at
// a x tau / (tau - 1) x (exp(-t / tau) - exp(-t)), t = ln(tau) x tau /
// (tau - 1): tau 18 s 0.14 g; tau 8 s 0.32 g at first, 0.24 g averaged; tau
// 5 s 0.52 g, 0.35 g averaged; tau 1 s 2.6 g (2.6 x t x exp(-t), 0.96 g at
// 1 s). The FCU altitude turned within 10 s before asks for what it gets;
// near VLS or at idle the capture gives height for the speed.
TEST(Envelope, ACaptureLevelsOffGentlyAndBeginsInTime) {
  struct Case {
    const char* name;
    double startFt, vs0, tauS;
    int captureCycles;
    double turnedBeforeS;  // the FCU altitude set to its value this long before the capture (0: all along)
    const char* fault;
    bool idle = false;  // the levers at IDLE: the capture gives height for the speed
  } cases[] = {
      {"begun 1500 ft out at 5000 ft/min, tau 18 s", 1500, 5000, 18, 900, 0, nullptr},
      {"begun 1500 ft out at 5000 ft/min, tau 8 s", 1500, 5000, 8, 900, 0, nullptr},
      {"begun 1500 ft out at 5000 ft/min, tau 5 s", 1500, 5000, 5, 900, 0, "levelled off at"},
      {"begun 1500 ft out at 5000 ft/min, tau 1 s", 1500, 5000, 1, 900, 0, "levelled off at"},
      {"begun 1500 ft out at 5000 ft/min, tau 1 s, the FCU altitude turned 5 s before", 1500, 5000, 1, 900, 5,
       nullptr},
      {"begun 380 ft out at 5000 ft/min (a cycle)", 380, 5000, 18, 1, 0, nullptr},
      {"begun 340 ft out at 5000 ft/min (a cycle)", 340, 5000, 18, 1, 0, "began the capture"},
      {"begun 200 ft out at 5000 ft/min (a cycle)", 200, 5000, 18, 1, 0, "began the capture"},
      {"begun 200 ft out at 5000 ft/min, the FCU altitude turned 5 s before", 200, 5000, 18, 1, 5, nullptr},
      {"begun 100 ft out at 1500 ft/min, tau 4 s", 100, 1500, 4, 900, 0, nullptr},
      {"begun 1500 ft out at 5000 ft/min, tau 1 s, at idle", 1500, 5000, 1, 900, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertClb, s.vsFtMin = c.vs0, s.selAltFt = c.turnedBeforeS > 0 ? 20000 : 10000;
    s.leversIdle = c.idle, s.leversClimb = !c.idle;
    s.altFt = 10000 - c.startFt - c.vs0 / 60.0 * 20.0;
    for (int i = 0; i < 200; ++i, s.timeS += s.dtS, s.altFt += s.vsFtMin / 60.0 * s.dtS) {
      if (c.turnedBeforeS > 0 && i == 200 - static_cast<int>(c.turnedBeforeS * 10)) s.selAltFt = 10000;
      e.Check(s);
    }
    s.vertMode = tr::kVertAltCapture;
    for (int i = 0; i < c.captureCycles; ++i, s.timeS += s.dtS, s.altFt += s.vsFtMin / 60.0 * s.dtS) {
      s.vsFtMin = c.vs0 * std::exp(-(i + 1) * s.dtS / c.tauS);
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// Levelled at the FCU altitude (10000 ft, 5 s level), a climb or descent
// mode never takes the aircraft more than 250 ft beyond it in its own
// direction: CLB at +1000 ft/min for 30 s goes 500 ft over; +400 ft/min,
// 200 ft. V/S and the go-around's pitch are the trainee's; the FCU
// altitude turned gives the mode another altitude. TOGA at the level (SRS a
// cycle, then OP CLB a cycle, level still) hands over to a V/S nobody asked
// for, +900 ft/min: 450 ft over in 30 s, the trainee's TOGA's climb until
// ALT holds an altitude again (5 s of it: then the same V/S leaves a level).
TEST(Envelope, AClimbOrDescentModeKeepsTheFcuAltitudeItLevelledAt) {
  struct Case {
    const char* name;
    int32_t mode;
    double vs;
    double turnedToFt;  // the FCU altitude turned as the mode begins (0: left)
    const char* fault;
    bool vsAsked = true;  // (V/S, FPA) the trainee's V/S knob as the mode begins
    bool pushed = false;  // a director or autopilot pushed as the mode begins
    double takenFtMin = 0;  // the rate flown the cycle before (what a director engaged takes)
    int toga = 0;  // TOGA at the level first: 1 through OP CLB, 2 then ALT held 5 s
  } cases[] = {
      {"CLB at +1000", tr::kVertClb, 1000, 0, "left the FCU altitude"},
      {"CLB at +400", tr::kVertClb, 400, 0, nullptr},
      {"OP CLB at +1000", tr::kVertOpenClb, 1000, 0, "left the FCU altitude"},
      {"DES at -1000", tr::kVertDes, -1000, 0, "left the FCU altitude"},
      {"OP DES at -1000", tr::kVertOpenDes, -1000, 0, "left the FCU altitude"},
      {"V/S at +1000", tr::kVertVs, 1000, 0, nullptr},
      // a rate the modes fell into from the level (a climb engaged there
      // reverted at once) is no trainee's: 250 ft is 15 s at +1000 (the
      // case flies 30 s), 150 s at +100
      {"V/S at +1000 nobody asked for", tr::kVertVs, 1000, 0, "left the FCU altitude", false},
      {"V/S at -1000 nobody asked for", tr::kVertVs, -1000, 0, "left the FCU altitude", false},
      {"FPA at +1000 nobody asked for", tr::kVertFpa, 1000, 0, "left the FCU altitude", false},
      {"V/S at +400 nobody asked for, 200 ft in 30 s", tr::kVertVs, 400, 0, nullptr, false},
      // (an autopilot or director engaged takes the rate flown as it was
      // pushed, +40 rounded to 0 or +1000: another rate is the modes')
      {"V/S at +1000 at an autopilot push level at +40", tr::kVertVs, 1000, 0, "left the FCU altitude", false, true, 40},
      {"V/S at +1000 at a director push climbing at +1040", tr::kVertVs, 1000, 0, nullptr, false, true, 1040},
      {"V/S at -1000 at a director push descending at -940", tr::kVertVs, -1000, 0, nullptr, false, true, -940},
      {"V/S at -1000 at a director push descending at -930", tr::kVertVs, -1000, 0, "left the FCU altitude", false, true,
       -930},
      {"CLB at +1000 toward 12000 ft", tr::kVertClb, 1000, 12000, nullptr},
      {"SRS at +1000", tr::kVertTakeOff, 1000, 0, nullptr},
      {"V/S at +900 nobody asked for after TOGA at the level", tr::kVertVs, 900, 0, nullptr, false, false, 0, 1},
      {"V/S at +900 nobody asked for after TOGA, ALT held again", tr::kVertVs, 900, 0, "left the FCU altitude", false,
       false, 0, 2},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    s.vertMode = tr::kVertAlt, s.vsFtMin = 0, s.altFt = s.selAltFt = 10000;
    if (c.mode == tr::kVertTakeOff) s.phase = PHASE_GO_AROUND;
    for (int i = 0; i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    if (c.toga > 0) {
      s.phase = PHASE_GO_AROUND;
      for (int32_t m : {int32_t{tr::kVertTakeOff}, int32_t{tr::kVertOpenClb}}) {
        s.vertMode = m;
        e.Check(s);
        s.timeS += s.dtS;
      }
      s.vertMode = tr::kVertAlt;
      for (int i = 0; c.toga == 2 && i < 50; ++i, s.timeS += s.dtS) e.Check(s);
    }
    if (c.pushed) {
      s.vsFtMin = c.takenFtMin;
      e.Check(s);
      s.timeS += s.dtS;
    }
    s.vertMode = c.mode, s.vsFtMin = c.vs;
    if (c.turnedToFt > 0) s.selAltFt = c.turnedToFt;
    if (c.mode == tr::kVertVs) s.selVsFtMin = c.vs;
    for (int i = 0; i < 300; ++i, s.timeS += s.dtS, s.altFt += s.vsFtMin / 60.0 * s.dtS) {
      s.vsAsked = i == 0 && c.vsAsked;
      s.rateTakenAsked = i == 0 && c.pushed;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// The turn onto a new leg (course 090), asked 30 degrees right from track
// 060 with the aircraft 0.5 NM left of the leg: the track turned left past
// 045 opens from the leg, the wrong way round (the turn's time 1.5 x 30 /
// (509.3 / 250) + 15 = 37 s); turned right past the course, to 140, it
// intercepts. Begun within the anticipation of the turn at the leg's end,
// it is that turn's. The track turns at 2 degrees/s from the leg's first
// cycle through `turnDeg`.
TEST(Envelope, ATurnOntoANewLegTurnsTowardIt) {
  struct Case {
    const char* name;
    double turnDeg, anticipNm;
    const char* fault;
  } cases[] = {
      {"left to 030", -30, 0, "wrong way onto its leg"},
      {"left to 050", -10, 0, nullptr},
      {"right to 140", 80, 0, nullptr},
      {"left to 030 within the next turn's anticipation", -30, 11, nullptr},
  };
  for (const Case& c : cases) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    s.timeS += s.dtS;
    Nav(s, -0.5);
    s.trackDeg = 60, s.turnAnticipNm = c.anticipNm;
    for (int i = 0; i < 400; ++i, s.timeS += s.dtS) {
      const double turned = std::clamp(2.0 * i * s.dtS, -std::fabs(c.turnDeg), std::fabs(c.turnDeg));
      s.trackDeg = 60 + (c.turnDeg < 0 ? -turned : turned);
      s.bankDeg = std::fabs(turned) < std::fabs(c.turnDeg) ? 25 : 0;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// A new leg (course 090) whose TO is 4.26 NM off on bearing 138.5, 3.3 NM
// left of the leg, the track 303 at 290 kt: 2.82 NM ahead along the course,
// short of the 2.63 x tan(73.5) + 3.3 = 12.2 NM the 147 degree turn onto the
// course and the intercept take. NAV flies to the point: the left turn
// toward its bearing (164.5 degrees) is no wrong way, though it opens from
// the leg past the 147 + 15 degrees. With the TO 20 NM ahead (bearing 099.5)
// the leg can be joined, and the same left turn is the wrong way round.
TEST(Envelope, ATurnOntoALegItCannotJoinBeforeItsPointMayTurnToThePoint) {
  for (const bool near : {true, false}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    s.timeS += s.dtS;
    Nav(s, -3.3);
    s.gsKt = 290, s.trackDeg = 303;
    s.distToGoNm = near ? 4.26 : 20.0, s.toBearingDeg = near ? 138.5 : 99.5;
    for (int i = 0; i < 600; ++i, s.timeS += s.dtS) {
      const double turned = std::min(2.0 * i * s.dtS, 150.0);
      s.trackDeg = std::fmod(303 - turned + 360, 360);
      s.bankDeg = turned < 150 ? 25 : 0;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, near ? nullptr : "wrong way onto its leg")) << near;
  }
}

}  // namespace

// A DIR TO asking a turn right (the fix's bearing `asked` degrees right of
// track 090) at 250 kt: for 60 degrees the turn's time 1.5 x 60 / (509.3 /
// 250) + 15 = 59.2 s. The track turns at `degPerS` (right positive) from the
// DIR TO's first cycle through `turnDeg`, then holds; the fix's bearing
// stays.
// Under its target speed a go-around gaining speed at 0.5 kt/s on a 2.5
// degree path climbs on 2.5 + asin(0.5 / 19.06) = 4.0 degrees of energy:
// what its levers give; at its target on the same path, it climbs weakly.
TEST(Envelope, AGoAroundUnderItsSpeedClimbsWithTheSpeedItGains) {
  for (const double target : {300.0, 180.0}) {
    Envelope e;
    e.onFault = [](const std::string&) {};
    Envelope::Sample s = AirborneSample();
    e.Check(s);
    GoAround(s, 2.5, 4.0);
    s.cas = std::min(180.0, target), s.spdTarget = target;
    for (int i = 0; i < 400; ++i, s.timeS += s.dtS, s.cas += 0.05) e.Check(s);
    if (target > 250) EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
    else EXPECT_FALSE(e.Faults().empty()) << target;
  }
}

TEST(Envelope, ADirectToTurnsTheShortWayAndClosesOnItsFixInTheTurnsTime) {
  struct Case {
    const char* name;
    double asked, degPerS, turnDeg;
    const char* fault;
  };
  const Case cases[] = {
      {"right at 2 degrees/s onto the bearing", 60, 2.0, 60, nullptr},
      {"right at 1 degree/s, rolled out 15 degrees short", 60, 1.0, 45, nullptr},
      {"right at 0.5 degree/s: 30 degrees short at the turn's end", 60, 0.5, 60, "after the turn's time"},
      {"left at 2 degrees/s", 60, -2.0, -60, "wrong way"},
      {"left 14 degrees, then held", 60, -2.0, -14, "after the turn's time"},
      {"a reversal of 170 degrees turned left", 170, -2.0, -190, nullptr},
      {"a reversal of 170 degrees turned right", 170, 2.0, 170, nullptr},
  };
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = DirectBegun(e);
    s.distToGoNm = 40;
    s.toBearingDeg = 90.0 + c.asked;
    for (int i = 0; i < 1800; ++i, s.timeS += s.dtS) {
      const double turned = c.degPerS > 0 ? std::min(c.degPerS * i * s.dtS, c.turnDeg)
                                          : std::max(c.degPerS * i * s.dtS, c.turnDeg);
      s.trackDeg = std::fmod(90.0 + turned + 720.0, 360.0);
      e.Check(s);
    }
    EXPECT_TRUE(FirstFaultNaming(e, c.fault)) << c.name;
  }
}

// A DIR TO at 250 kt, the fix `distNm` away and its bearing `asked` degrees
// right of track 090, the turn onto the leg after it anticipated
// `anticipNm` before it: the track turns at 2 degrees/s (banked 25) through
// `turnDeg`. Flown at its fix (2 degrees off), the turn of 170 degrees onto
// the leg after it begun within the anticipation is that turn, not the
// direct's turned the wrong way (its time 2 / (509.3 / 250) x 1.5 + 15 =
// 16.5 s; 33 degrees turned by then); begun beyond it, it is. Never flown
// at its fix (60 degrees left of it), a turn right within the anticipation
// turns the wrong way.
TEST(Envelope, ADirectFlownAtItsFixMayTurnOntoTheLegAfterItWithinItsAnticipation) {
  struct Case {
    const char* name;
    double asked, turnDeg, distNm, anticipNm;
    bool fault;
  };
  const Case cases[] = {
      {"at its fix, the 170 degrees after it begun within the anticipation", 2, -170, 6, 10, false},
      {"at its fix, the 170 degrees after it begun 3 NM before the anticipation", 2, -170, 13, 10, true},
      {"60 degrees left of its fix, turned right within the anticipation", -60, 60, 6.5, 7, true},
  };
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = DirectBegun(e);
    s.distToGoNm = c.distNm, s.turnAnticipNm = c.anticipNm;
    s.toBearingDeg = 90.0 + c.asked;
    const double degPerS = c.turnDeg > 0 ? 2.0 : -2.0;
    const int cycles = static_cast<int>(std::fabs(c.turnDeg / degPerS) / s.dtS);
    for (int i = 0; i <= cycles; ++i, s.timeS += s.dtS) {
      s.trackDeg = std::fmod(90.0 + degPerS * i * s.dtS + 720.0, 360.0);
      s.bankDeg = i < cycles ? 25.0 * degPerS / 2.0 : 0.0;
      e.Check(s);
    }
    EXPECT_TRUE(FirstFaultNaming(e, c.fault ? "wrong way" : nullptr)) << c.name;
  }
}

// The check pilot's own thrust, hand-worked from the model's published
// figures: the climb gradient (4.0 degrees less 1.2 by altitude to 41000
// ft and 0.8 by weight, MCT 1.2 and TOGA 1.4 of it), one engine's rated
// thrust (0.85 of it at low speed, 0.8 at CLB, 0.9 at MCT, the density
// ratio to the power 0.75) against the configuration's drag (sin 3 degrees
// clean, 0.035 flaps 3, 0.045 FULL, 0.025 the gear), no more than its
// share of the two engines' climb; and on the sound model it agrees with
// the model's own everywhere.
TEST(Envelope, TheCheckPilotsThrustIsItsOwn) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t lever0, lever1;
    bool run0, run1;
    double altFt, weightT;
    int32_t flaps;
    bool gear;
    double pathDeg;
  };
  const Case cases[] = {
      // 4.0 - 0.8 x 19 / 33
      {"A320 64 t at sea level, both at CLB", 1001, LEVER_CLB, LEVER_CLB, true, true, 0, 64, 0, false, 3.5394},
      // 102.09 kN / (78 t x 9.80665) = 0.13346 less 0.08734 drag; its
      // share: sin(1.4 x 3.2) x 0.0811 / 0.2146 = 0.02953: 1.692
      {"A320 78 t, TOGA alone, flaps 3", 1001, LEVER_TOGA, LEVER_CLB, true, false, 0, 78, 3, false, 1.6922},
      {"A320 at IDLE, FULL and the gear", 1001, LEVER_IDLE, LEVER_IDLE, true, true, 0, 64, 4, true, -7.0269},
      {"A320 78 t at 37000 ft, 4000 ft over its ceiling", 1001, LEVER_CLB, LEVER_CLB, true, true, 37000, 78, 0,
       false, -3.0},
      {"A330 233 t at sea level, both at TOGA", 1002, LEVER_TOGA, LEVER_TOGA, true, true, 0, 233, 0, false, 4.48},
      // 241.97 kN x 0.7385^0.75 / (180 t x 9.80665) = 0.10917; its share
      // of sin(1.2 x 3.2825): 0.02352
      {"A330 180 t at 10000 ft, MCT alone", 1002, LEVER_IDLE, LEVER_FLX_MCT, true, true, 10000, 180, 0, false,
       1.3479},
      {"A330 180 t, a master off at CLB: idle's", 1002, LEVER_CLB, LEVER_CLB, false, false, 10000, 180, 0, false,
       -3.0},
  };
  for (const Case& c : cases) {
    const int32_t d[2] = {c.lever0, c.lever1};
    const bool r[2] = {c.run0, c.run1};
    EXPECT_NEAR(Envelope::LeversPathDeg(c.type, d, r, c.altFt, c.weightT, Envelope::DragOverWeight(c.flaps, c.gear, 0)),
                c.pathDeg, 0.002)
        << c.name;
  }
  // the sound model agrees
  for (int32_t type : {1001, 1002, 1003}) {
    const modelav::Perf perf = modelav::PerfFor(type, type == 1001);
    for (double w : {perf.dMinWeight, (perf.dMinWeight + perf.dMaxWeight) / 2, perf.dMaxWeight})
      for (double alt : {0.0, 9000.0, 24000.0, 37000.0, 41000.0})
        for (int32_t l0 = LEVER_IDLE; l0 <= LEVER_TOGA; ++l0)
          for (int32_t l1 = LEVER_IDLE; l1 <= LEVER_TOGA; ++l1)
            for (int32_t run = 0; run < 4; ++run)
              for (int32_t conf : {0, 2, 4}) {
                const int32_t d[2] = {l0, l1};
                const bool r[2] = {(run & 1) != 0, (run & 2) != 0};
                const double idle = modelav::IdlePathDeg(conf, conf == 4, conf == 2 ? 2 : 0);
                EXPECT_NEAR(Envelope::LeversPathDeg(type, d, r, alt, w,
                                                    Envelope::DragOverWeight(conf, conf == 4, conf == 2 ? 2 : 0)),
                            modelav::EnginesPathDeg(perf, d, r, alt, w, idle), 0.01)
                    << "type " << type << " " << w << " t " << alt << " ft levers " << l0 << "," << l1 << " running "
                    << run << " flaps " << conf;
              }
  }
}

// A DIR TO a fix 3 NM away (within two turn radii and a mile at 250 kt:
// its end not judged), then a DIR TO the other fix of the same ident 60 NM
// behind the aircraft: a new turn, of 180 degrees, given its own time
// (1.5 x 180 / (509.3 / 250) + 15 = 147.5 s). Reversed at 2 degrees/s it
// passes (nor is the fix behind it after 60 s of its new leg); held on its
// track it does not.
TEST(Envelope, ADirectToAnotherFixOfTheSameIdentIsANewTurn) {
  for (const bool reverses : {true, false}) {
    Envelope e;
    Envelope::Sample s = NavBegun(e);
    s.guidMode = 30, s.legKind = 6, s.distToGoNm = 3, s.toBearingDeg = 180;
    for (int i = 0; i < 1000; ++i, s.timeS += s.dtS) e.Check(s);
    s.distToGoNm = 60, s.toBearingDeg = 270;
    for (int i = 0; i < 1800; ++i, s.timeS += s.dtS) {
      s.trackDeg = reverses ? std::max(90.0 - 2.0 * i * s.dtS, -90.0) : 90.0;
      e.Check(s);
    }
    if (reverses) {
      EXPECT_TRUE(e.Faults().empty()) << e.Faults()[0];
    } else {
      // (flown away from it, the TO is behind the track too, and off its
      // bearing past the turn)
      ASSERT_FALSE(e.Faults().empty());
      EXPECT_NE(e.Faults()[0].find("behind"), std::string::npos) << e.Faults()[0];
      EXPECT_TRUE(std::any_of(e.Faults().begin(), e.Faults().end(), [](const std::string& f) {
        return f.find("after the turn's time") != std::string::npos;
      }));
    }
  }
}

// A leg change in NAV, from the leg to XWA02 on track 090 at 250 kt, onto
// XWA01 40 NM on, whose FROM codes the turn's side: a DF flown at its fix
// (on its bearing) or a leg of that course. The coded side goes however far
// round: coded left with the fix 100 degrees right, the turn left through
// 260 degrees passes (its time 1.5 x 260 / (509.3 / 250) + 15 = 206 s) and
// the 100 right is the wrong way round (15 degrees turned, 7.5 s in); coded
// left with the fix 170 left, the right through 190 is the wrong way too
// (past the 160 degrees an uncoded turn may take either way). Within 45
// degrees of the track NAV gives its side up: coded left, 30 right flown
// right passes; coded right, 40 left flown left passes, 50 left flown left
// does not. Uncoded, the 100 right is sound. The track turns at 2
// degrees/s, banked 25, through `turnDeg` (right positive), then holds.
TEST(Envelope, ATurnCodedLeftOrRightGoesThatWay) {
  struct Case {
    const char* name;
    bool direct;
    int32_t turnDir;
    double courseDeg, turnDeg;
    const char* fault;
  } cases[] = {
      {"DF coded left, the fix 100 right, flown left round 260", true, 1, 190, -260, nullptr},
      {"DF coded left, the fix 100 right, flown right", true, 1, 190, 100, "wrong way: coded left"},
      {"DF coded left, the fix 170 left, flown right round 190", true, 1, 280, 190, "wrong way: coded left"},
      {"DF coded left, the fix 170 left, flown left", true, 1, 280, -170, nullptr},
      {"DF coded left, the fix 30 right, flown right", true, 1, 120, 30, nullptr},
      {"DF coded right, the fix 40 left, flown left", true, 2, 50, -40, nullptr},
      {"DF coded right, the fix 50 left, flown left", true, 2, 40, -50, "wrong way: coded right"},
      {"DF uncoded, the fix 100 right, flown right", true, 0, 190, 100, nullptr},
      {"leg coded left, its course 100 right, flown left round 260", false, 1, 190, -260, nullptr},
      {"leg coded left, its course 100 right, flown right", false, 1, 190, 100, "wrong way onto its leg to XWA01: coded left"},
  };
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = NavBegun(e);
    s.distToGoNm = 3;
    for (int i = 0; i < 10; ++i, s.timeS += s.dtS) e.Check(s);
    std::strcpy(s.toIdent, "XWA01");
    s.distToGoNm = 40, s.toBearingDeg = c.courseDeg, s.legCourseDeg = c.courseDeg;
    s.legKind = c.direct ? 6 : 16, s.fromFlyOver = c.direct, s.fromTurnDir = c.turnDir;
    for (int i = 0; i < 2200; ++i, s.timeS += s.dtS) {
      const double turned = std::min(2.0 * i * s.dtS, std::fabs(c.turnDeg));
      s.trackDeg = std::fmod(90.0 + (c.turnDeg < 0 ? -turned : turned) + 720.0, 360.0);
      s.bankDeg = turned < std::fabs(c.turnDeg) ? (c.turnDeg < 0 ? -25 : 25) : 0;
      e.Check(s);
    }
    EXPECT_TRUE(OneFaultNaming(e, c.fault)) << c.name;
  }
}

// A DIR TO XWA02 made on course 090 at 150 kt, the leg after the fix on
// course 330: the turn at the fix (120 degrees) begins 0.7031 x tan(60) +
// 150 x 15 / 3600 = 1.843 NM before it (the radius at 25 degrees of bank
// 150^2 / (68624 x 0.466308)). Flown 24 degrees left of the fix's bearing
// (090), toward the next leg's course, for 70 s: 1.8 NM from the fix it is
// that turn; 1.9 NM out, or 24 degrees right (away from the next leg), or
// with no leg after the fix, it is a direct off its bearing.
TEST(Envelope, ADirectWithinItsTurnsAnticipationTurnsOntoTheNextLeg) {
  struct Case {
    const char* name;
    double distNm, trackDeg, nextDeg;
    bool fault;
  } cases[] = {
      {"1.8 NM out, toward the next leg", 1.8, 66, 330, false},
      {"1.9 NM out, toward the next leg", 1.9, 66, 330, true},
      {"1.8 NM out, away from the next leg", 1.8, 114, 330, true},
      {"1.8 NM out, no leg after the fix", 1.8, 66, -1, true},
  };
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = DirectBegun(e);
    s.gsKt = 150, s.distToGoNm = c.distNm, s.trackDeg = c.trackDeg, s.nextLegCourseDeg = c.nextDeg;
    for (int i = 0; i < 700; ++i, s.timeS += s.dtS) e.Check(s);
    EXPECT_TRUE(OneFaultNaming(e, c.fault ? "off its bearing 90, for over 30 s" : nullptr)) << c.name;
  }
}

// A DF leg to XWA01 drawn on course 355 from its FROM's point (not flown
// over), NAV engaged at 300 kt 35 NM from the fix on track 355. With the
// fix behind along that line (bearing 180, 35 x sin(175) = 3.05 NM beside
// it), the line cannot be joined before the fix: NAV turns and flies
// straight at it (the turn of 175 degrees given 1.5 x 175 / (509.3 / 300) +
// 15 = 170 s). Turned right at 2 degrees/s, banked 25, onto 180 it passes;
// onto 150, 30 degrees off the fix's bearing, it does not. With the fix
// ahead on the line (bearing 350, the same 3.05 NM beside it), the leg is
// joined: held on course 355 beside it, it is off its leg.
TEST(Envelope, ADfLegThatCannotBeJoinedBeforeItsFixIsADirect) {
  struct Case {
    const char* name;
    double bearingDeg, turnDeg;
    const char* fault;
  } cases[] = {
      {"the fix behind along the line, flown at it", 180, 185, nullptr},
      {"the fix behind along the line, flown 30 degrees off it", 180, 155, "off its bearing 180"},
      {"the fix ahead on the line, flown beside it", 350, 0, "3.05 NM off its leg to XWA01"},
  };
  for (const Case& c : cases) {
    Envelope e;
    Envelope::Sample s = NavBegun(e);
    std::strcpy(s.toIdent, "XWA01");
    s.legKind = 6, s.guidMode = 6, s.gsKt = 300, s.legCourseDeg = 355, s.distToGoNm = 35;
    s.toBearingDeg = c.bearingDeg;
    s.xtkNm = std::sin((s.legCourseDeg - s.toBearingDeg) * M_PI / 180.0) * s.distToGoNm;
    for (int i = 0; i < 2400; ++i, s.timeS += s.dtS) {
      const double turned = std::min(2.0 * i * s.dtS, c.turnDeg);
      s.trackDeg = std::fmod(355.0 + turned, 360.0);
      s.bankDeg = turned < c.turnDeg ? 25 : 0;
      e.Check(s);
    }
    EXPECT_TRUE(FirstFaultNaming(e, c.fault)) << c.name;
  }
}
