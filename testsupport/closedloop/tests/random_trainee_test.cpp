// The random trainee in make test: a few seeds a edition, each a short
// flight (random_trainee.h) that flies inside the envelope.
#include "random_trainee.h"

namespace {
class RandomTrainee : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTrainee, FliesInsideTheEnvelope) {
  const std::string failed = trainee::FlySeed(GetParam(), trainee::Short());
  EXPECT_EQ(failed, "");
}
INSTANTIATE_TEST_SUITE_P(Ci, RandomTrainee,
#ifdef FMGS_EDITION_A320
                         ::testing::Values(1u, 2u, 3u),
#else
                         ::testing::Values(1u, 2u, 3u),
#endif
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

}  // namespace
