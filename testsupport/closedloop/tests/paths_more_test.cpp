// The trainee paths flown on demand (`ctest -L flights`, `make flights`),
// in each edition (paths.h).
#include "paths.h"

namespace {
using namespace paths;

// The rest (`ctest -L flights`, `make flights`).
class MorePaths : public ::testing::TestWithParam<PathCase> {};
// Runs once for each PathCase of the edition compiled in; googletest builds a fresh fixture for
// each, so no case leans on another's state.
TEST_P(MorePaths, FliesToItsEndInsideTheEnvelope) { FlyPath(GetParam()); }
#ifdef FMGS_EDITION_A320
// The name lambda makes each case's name the test's suffix, as in
// Sample/MorePaths.FliesToItsEndInsideTheEnvelope/readme, so names must be unique and hold only
// letters, digits and underscores. A path CI already flies in this edition (flaps_at_targets) is
// left to the Paths suite.
INSTANTIATE_TEST_SUITE_P(Sample, MorePaths,
                         ::testing::Values(PathCase{"readme", kDirTo | kHold | kDescentAtTd | kActivateAppr | kVsApproach},
                                           PathCase{"dir_to_in_climb", kDirTo}, PathCase{"hold_imm_exit", kHold},
                                           PathCase{"activate_appr_no_decel", kDirTo | kActivateAppr},
                                           PathCase{"selected_speeds", kSelSpeed}, PathCase{"expedite", kExped},
                                           PathCase{"go_around", kGoAround},
                                           PathCase{"vs_each_phase_flaps_late",
                                                    kVsClimb | kVsCruise | kVsDescent | kFlapsLate}),
                         [](const auto& i) { return std::string(i.param.name); });
#else
// Here readme and vs_each_phase_flaps_late are CI's, so flaps_at_targets, with no flag set, moves
// to this list. No expedite case: EXPED is the A320's button. go_around_flown_out adds
// kGoAroundOut to the flag go_around flies with.
INSTANTIATE_TEST_SUITE_P(
    Sample, MorePaths,
    ::testing::Values(PathCase{"dir_to_in_climb", kDirTo}, PathCase{"hold_imm_exit", kHold},
                      PathCase{"activate_appr_no_decel", kDirTo | kActivateAppr},
                      PathCase{"vs_in_approach", kDirTo | kActivateAppr | kVsApproach},
                      PathCase{"selected_speeds", kSelSpeed}, PathCase{"flaps_at_targets", 0},
                      PathCase{"go_around", kGoAround},
                      PathCase{"go_around_flown_out", kGoAround | kGoAroundOut}),
    [](const auto& i) { return std::string(i.param.name); });
#endif

}  // namespace
