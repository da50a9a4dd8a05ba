// The trainee paths CI flies in each edition (paths.h).
#include "paths.h"

namespace {
using namespace paths;

// The paths CI flies: the README flight (a DIR TO in the climb, a hold and
// IMM EXIT, the approach activated with no (DECEL) ahead, V/S -2000 with
// flaps 2), and the V/S descents of the other phases with the flaps late.
class Paths : public ::testing::TestWithParam<PathCase> {};
TEST_P(Paths, FliesToItsEndInsideTheEnvelope) { FlyPath(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Sample, Paths,
    ::testing::Values(PathCase{"readme", kDirTo | kHold | kActivateAppr | kVsApproach},
                      PathCase{"vs_each_phase_flaps_late", kVsClimb | kVsCruise | kVsDescent | kFlapsLate}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
