// The trainee paths CI flies in each edition (paths.h).
#include "paths.h"

namespace {
using namespace paths;

// The paths CI flies, each edition's own. A330/A340: DIR TO XWA02 in the
// climb, the approach activated from PERF with no (DECEL) ahead and V/S
// -2000 with flaps 2 in the approach phase; the hold at XWA03 left by IMM
// EXIT. A320: the flaps at each target.
class Paths : public ::testing::TestWithParam<PathCase> {};
TEST_P(Paths, FliesToItsEndInsideTheEnvelope) { FlyPath(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Sample, Paths,
#ifdef FMGS_EDITION_A320
                         ::testing::Values(PathCase{"flaps_at_targets", 0}),
#else
                         ::testing::Values(PathCase{"vs_in_approach", kDirTo | kActivateAppr | kVsApproach},
                                           PathCase{"hold_imm_exit", kHold}),
#endif
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
