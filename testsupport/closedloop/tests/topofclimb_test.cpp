// The top of climb as trainees meet it, in each edition's own flight.
//
// DIR TO XWA02 in the climb, on MCDU 1's keys as a trainee makes it: the
// route left after XWA02 (its climb held at 9000 ft there) is too short to
// cruise at the cruise level for long, or at all. Wherever F-PLN shows a top
// of climb, its top of descent follows it, before any point of the descent;
// when the climb and the descent meet below the cruise level, both lie at
// one point; when the aircraft is already at or above the descent path, no
// top of climb is shown ahead of it.
//
// A descent begun in the first second of the cruise, by ALT pushed or by a
// V/S pulled: the phase goes from the cruise to the descent, never back to
// the climb for a cycle or two (the envelope monitor flags such a return).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "closedloop/flight_rig.h"
#include "planner/plan_dump.h"
#include "planner/predictions.h"
#include "records/planner_traits.h"

namespace top_of_climb {

using closedloop::FlightRig;
using closedloop::Pilot;
namespace pt = planner_traits;

constexpr int32_t kMcdu1 = 0;
constexpr int32_t kMaxCycles = 10 * 60 * 40;  // 40 minutes
#ifdef FMGS_EDITION_A320
constexpr int32_t kCrzFl = 100;  // the trainee's guide's A320 flight
#else
constexpr int32_t kCrzFl = 120;
#endif

bool Is(const EleFpln* e, const char* ident) {
  return e->lType == pt::kPseudo && std::strncmp(e->szIdent, ident, sizeof e->szIdent) == 0;
}

// "" when every (T/C) of the plan is followed by its (T/D) before any other
// descent point (the descent (LIM), (DECEL)) or the destination; else what
// is wrong.
std::string TopOfClimbThenDescent(const FPLN& p) {
  for (int32_t i = 1; i < p.lNbL && p.L[i]->lType != pt::kDest; ++i) {
    if (!Is(p.L[i], "(T/C)")) continue;
    int32_t k = i + 1;
    while (k < p.lNbL && p.L[k]->lType != pt::kDest && !Is(p.L[k], "(T/D)") && !Is(p.L[k], "(DECEL)") &&
           !(Is(p.L[k], "(LIM)") && p.L[k]->lTypeRte == PSEUDO_RTE_DESCENT))
      ++k;
    if (k >= p.lNbL || !Is(p.L[k], "(T/D)"))
      return "(T/C) at element " + std::to_string(i) + " followed by " +
             (k < p.lNbL ? std::string(p.L[k]->szIdent) : std::string("nothing")) + ", not by its (T/D)";
  }
  return "";
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The first line (1..14) of MCDU 1 that holds `text`, 0 none.
int32_t LineOf(FlightRig& rig, const char* text) {
  for (int32_t n = 1; n <= 14; ++n)
    if (rig.Line(kMcdu1, n).find(text) != std::string::npos) return n;
  return 0;
}

TEST(TopOfClimb, AfterADirToInTheClimbTheTopOfDescentFollowsTheTopOfClimb) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Pilot pilot;
  pilot.crzFl = kCrzFl;
  pilot.descend = pilot.approach = pilot.noHold = true;
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  const FPLN& plan = rig.Planner().PrimaryFPLN;
  bool dirTo = false, pageRead = false;
  int32_t atXwa02 = -1;
  int32_t n = 0;
  for (; n < kMaxCycles && rig.Steerer().lPhase < PHASE_DESCENT; ++n) {
    pilot.Act(rig);
    // DIR, XWA02 on 1L; the A330/A340's second page (RADIAL IN and OUT)
    // flies it from 1L again
    if (!dirTo && rig.Steerer().lPhase == PHASE_CLIMB && rig.ModelAv().dAltitude > 3000.0) {
      dirTo = true;
      for (int i = 0; i < 5 && !Trim(rig.Line(kMcdu1, 14)).empty(); ++i) rig.Keys(kMcdu1, "<CLR>");
      ASSERT_TRUE(rig.Keys(kMcdu1, "<DIR>") && rig.Type(kMcdu1, "XWA02") && rig.Keys(kMcdu1, "<1L>"))
          << rig.Lines(kMcdu1);
      if (LineOf(rig, "RADIAL IN") > 0) ASSERT_TRUE(rig.Keys(kMcdu1, "<1L>")) << rig.Lines(kMcdu1);
      ASSERT_STREQ(plan.L[0]->szIdent, "T-P") << rig.Lines(kMcdu1) << pxtest::DumpPlan(plan);
      ASSERT_STREQ(plan.L[1]->szIdent, "XWA02") << pxtest::DumpPlan(plan);
    }
    rig.Cycle();
    if (!dirTo) continue;
    const std::string wrong = TopOfClimbThenDescent(plan);
    ASSERT_EQ(wrong, "") << "at " << n / 10.0 << " s, " << rig.ModelAv().dAltitude << " ft, phase "
                         << rig.Steerer().lPhase << "\n"
                         << pxtest::DumpPlan(plan);
    if (atXwa02 < 0 && std::strcmp(plan.L[0]->szIdent, "XWA02") == 0) atXwa02 = n;
    // F-PLN 5 s past XWA02 (the predictions made again from there): a
    // (T/C) on it has its (T/D) on a later line
    if (atXwa02 >= 0 && n == atXwa02 + 50) {
      pageRead = true;
      ASSERT_TRUE(rig.Keys(kMcdu1, "<F-PLN>"));
      const int32_t tc = LineOf(rig, "(T/C)"), td = LineOf(rig, "(T/D)");
      if (tc > 0) EXPECT_GT(td, tc) << rig.Lines(kMcdu1);
      EXPECT_GT(td, 0) << rig.Lines(kMcdu1);
    }
  }
  EXPECT_TRUE(pageRead) << "XWA02 never sequenced before the descent";
  EXPECT_GE(rig.Steerer().lPhase, PHASE_DESCENT) << "no descent in " << n / 600 << " min";
}

TEST(TopOfClimb, ADescentBegunAtTheTopOfClimbNeverSwitchesBackToTheClimb) {
  const struct {
    const char* name;
    bool vs;
  } cases[] = {{"ALT 3000 pushed", false}, {"V/S -1500 pulled 2000 ft lower", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlightRig rig;
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    Pilot pilot;
    pilot.crzFl = kCrzFl;
    ASSERT_EQ(pilot.Preflight(rig), "");
    pilot.LineUp(rig);
    int32_t n = 0;
    for (; n < kMaxCycles && rig.Steerer().lPhase != PHASE_CRUISE; ++n) {
      pilot.Act(rig);
      rig.Cycle();
    }
    ASSERT_EQ(rig.Steerer().lPhase, PHASE_CRUISE) << "no cruise in " << n / 600 << " min";
    SFcu& fcu = rig.Fcu();
    if (c.vs) {
      fcu.dSelAlt = std::floor((rig.ModelAv().dAltitude - 2000.0) / 1000.0) * 1000.0;
      fcu.dSelVs = -1500.0;
      fcu.lLastEvent = FCU_EVT_VS_PULL;
    } else {
      fcu.dSelAlt = Pilot::kApprAltFt;
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
    }
    std::string phases = std::to_string(PHASE_CRUISE);
    for (int32_t k = 0; k < 600; ++k) {
      pilot.Act(rig);
      rig.Cycle();
      fcu.lLastEvent = 0;
      const int32_t ph = rig.Steerer().lPhase;
      if (phases.back() - '0' != ph) phases += " " + std::to_string(ph);
    }
    EXPECT_EQ(phases, std::to_string(PHASE_CRUISE) + " " + std::to_string(PHASE_DESCENT));
    EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
  }
}

}  // namespace top_of_climb
