// The random trainee in make test: a few seeds a edition, each a short
// flight (random_trainee.h) that flies inside the envelope.
#include "random_trainee.h"

namespace {
class RandomTrainee : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTrainee, FliesInsideTheEnvelope) {
  const std::string failed = trainee::FlySeed(GetParam(), trainee::Short(), 12);
  EXPECT_EQ(failed, "");
}
// The shrinking's delta debugging: the fewest actions that still fail,
// whichever they are, and the routine alone when it fails by itself.
TEST(RandomTraineeShrink, KeepsTheFewestActionsThatStillFail) {
  const std::vector<int32_t> done = {0, 2, 3, 5, 8, 9, 11, 12, 14, 15, 17};
  const struct {
    std::vector<int32_t> needed;  // the flight fails when all these are kept
  } cases[] = {{{8}}, {{3, 14}}, {{0, 17}}, {{2, 9, 12}}, {{}}};
  for (const auto& c : cases) {
    const auto fails = [&c](const std::vector<int32_t>& kept) {
      for (int32_t i : c.needed)
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) return false;
      return true;
    };
    int32_t tries = 0;
    EXPECT_EQ(trainee::Ddmin(done, fails, 100, tries), c.needed) << c.needed.size();
    EXPECT_LE(tries, static_cast<int32_t>(done.size() * done.size())) << "tries";
  }
  // the replays spent: what the last failing try kept
  int32_t tries = 0;
  const auto alwaysTwo = [](const std::vector<int32_t>& kept) { return kept.size() >= 2; };
  EXPECT_EQ(trainee::Ddmin(done, alwaysTwo, 3, tries).size(), 3u);
  EXPECT_EQ(tries, 3);
}

// Seeds that fly inside the envelope in both editions: 1 (speedbrake, HDG
// pulled, pushed and turned, the gear down in the climb, ALT pulled and
// turned), 11 (levers to IDLE, ACTIVATE APPR PHASE in the climb, flaps 2,
// the levers back, HDG turned and pushed), 12 (LOC, ALT pushed and pulled,
// levers to IDLE, V/S pushed, a save and restore). On the A320 also 9, 20
// and 24 (EXPED pushed early in the climb, 60 kt under its speed target: the
// expedited climb flattens to level flight, never on down).
const std::vector<uint32_t> kSeeds =
    trainee::kA320 ? std::vector<uint32_t>{1u, 11u, 12u, 9u, 20u, 24u} : std::vector<uint32_t>{1u, 11u, 12u};
INSTANTIATE_TEST_SUITE_P(Ci, RandomTrainee, ::testing::ValuesIn(kSeeds),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

}  // namespace
