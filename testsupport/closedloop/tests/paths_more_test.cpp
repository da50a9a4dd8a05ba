// The trainee paths flown on demand (`ctest -L flights`, `make flights`),
// in each edition (paths.h).
#include "paths.h"

namespace {
using namespace paths;

// The rest (`ctest -L flights`, `make flights`).
class MorePaths : public ::testing::TestWithParam<PathCase> {};
TEST_P(MorePaths, FliesToItsEndInsideTheEnvelope) { FlyPath(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Sample, MorePaths,
    ::testing::Values(PathCase{"dir_to_in_climb", kDirTo}, PathCase{"hold_imm_exit", kHold},
                      PathCase{"activate_appr_no_decel", kDirTo | kActivateAppr},
                      PathCase{"vs_in_approach", kDirTo | kActivateAppr | kVsApproach},
                      PathCase{"selected_speeds", kSelSpeed}, PathCase{"flaps_at_targets", 0},
                      PathCase{"expedite", kExped}, PathCase{"go_around", kGoAround}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
