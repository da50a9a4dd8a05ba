// The trainee paths CI flies in each edition (paths.h).
#include "paths.h"

namespace {
using namespace paths;

// The paths CI flies, each edition's own. A330/A340: the guide's flight (DIR
// TO XWA02 in the climb, the hold at XWA03 flown descending from (T/D) and
// left by IMM EXIT, the approach activated from PERF when no (DECEL) lies
// ahead, V/S -2000 with flaps 2 in the approach phase) and a V/S descent in
// each phase with the flaps a notch late. A320: the flaps at each target. Both: the speed knob pulled
// and turned down to 99 kt in the climb and in the cruise.
class Paths : public ::testing::TestWithParam<PathCase> {};
TEST_P(Paths, FliesToItsEndInsideTheEnvelope) { FlyPath(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Sample, Paths,
#ifdef FMGS_EDITION_A320
                         ::testing::Values(PathCase{"flaps_at_targets", 0},
                                           PathCase{"speed_99_in_climb_and_cruise", kSlowSpeed}),
#else
                         ::testing::Values(PathCase{"readme", kDirTo | kHold | kDescentAtTd | kActivateAppr | kVsApproach},
                                           PathCase{"vs_each_phase_flaps_late",
                                                    kVsClimb | kVsCruise | kVsDescent | kFlapsLate},
                                           PathCase{"speed_99_in_climb_and_cruise", kSlowSpeed}),
#endif
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
