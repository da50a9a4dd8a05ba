// The random trainee beyond make test's seeds: PXT_TRAINEE_SEEDS whole
// flights (none when not set; make flights sets 20) from seed
// PXT_TRAINEE_FIRST (1000 by default); PXT_TRAINEE_SHORT=1 flies the short
// flights of make test instead, PXT_TRAINEE_LEAVE_OUT=spd_pull,dir_to leaves
// those kinds of the table undone. PXT_TRAINEE_SEED with PXT_TRAINEE_KEEP
// (indices, or "none") replays a shrunk seed and prints its log.
#include "random_trainee.h"

namespace {
// PXT_TRAINEE_KINDS=28 draws from the table's first rows as the seeds kept
// before it grew were drawn.
trainee::Options Chosen() {
  trainee::Options o = trainee::EnvInt("PXT_TRAINEE_SHORT", 0) ? trainee::Short() : trainee::Whole();
  o.kinds = trainee::EnvInt("PXT_TRAINEE_KINDS", 0);
  return o;
}

class RandomTraineeSeeds : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTraineeSeeds, FliesInsideTheEnvelope) {
  const std::string failed = trainee::FlySeed(GetParam(), Chosen(), 40);
  EXPECT_EQ(failed, "");
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RandomTraineeSeeds);
INSTANTIATE_TEST_SUITE_P(Env, RandomTraineeSeeds,
                         ::testing::Range(static_cast<uint32_t>(trainee::EnvInt("PXT_TRAINEE_FIRST", 1000)),
                                          static_cast<uint32_t>(trainee::EnvInt("PXT_TRAINEE_FIRST", 1000) +
                                                                std::max(0, trainee::EnvInt("PXT_TRAINEE_SEEDS", 0)))),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

// A seed and its kept actions, replayed with the flight's log.
TEST(RandomTraineeReplay, OfTheSeedAndActionsGiven) {
  const char* seed = std::getenv("PXT_TRAINEE_SEED");
  if (!seed) GTEST_SKIP() << "PXT_TRAINEE_SEED not set";
  const char* keep = std::getenv("PXT_TRAINEE_KEEP");
  const std::string failed = trainee::Replay(static_cast<uint32_t>(std::atoi(seed)), Chosen(), keep ? keep : "");
  EXPECT_EQ(failed, "");
}

// Whole seeds kept with all their actions, flown by make test here rather
// than in the shards, which stay under a CPU-minute each: as a sweep draws
// them now (kAsDrawn: kinds 0, the hold flown to its laps), or from the
// kinds named (0: the whole table as drawn before the hold's laps).
// A320 600108 and 600084 (kinds 0): the approach phase activated in an
// open climb at 254 kt just under its FCU altitude dropped the target to
// 205 kt; the climb's over-speed term stepped the path up 6 degrees in a
// cycle, and the capture that took it over pitched up at 0.3 g. A330/A340
// 600046 (kinds 0): the controls handed back at 718 ft with the flaps full
// and the speed 34 kt over their limit; the capture after the climb's zoom
// gave its path up at 0.1 g while the speed bled from 197 kt to 8 kt under
// VLS.
// The A320's 500007 (ENABLE ALTN, DIR TO XADU) and 700059 (ENABLE ALTN,
// TRK-FPA): APPR armed on a track 97 degrees off runway 09's course, flown
// north across its beam over the runway near the antenna: LOC* taken 0.13
// NM from the beam on a turn that met it inbound only if it began at once;
// the roll into it took 3 s and the beam was crossed 91 degrees off. The
// A320's 700139 and 700040 (a go-around, the approach flown again in NAV
// with no approach mode, over XADS36 far above its glide path): the
// fly-over point passed 0.03 NM abeam, the missed approach's DF back to
// XTM01, coded left, was turned the shorter way, right.
struct KeptWhole {
  uint32_t seed;
  int32_t kinds = trainee::kAsDrawn;
};
void PrintTo(const KeptWhole& k, std::ostream* os) { *os << "seed " << k.seed << " kinds " << k.kinds; }
class RandomTraineeKeptWhole : public ::testing::TestWithParam<KeptWhole> {};
TEST_P(RandomTraineeKeptWhole, FliesInsideTheEnvelope) {
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::Frozen(GetParam().kinds);
  EXPECT_EQ(trainee::FlySeed(GetParam().seed, o, 12), "");
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RandomTraineeKeptWhole);
INSTANTIATE_TEST_SUITE_P(
    Ci, RandomTraineeKeptWhole,
    ::testing::ValuesIn(trainee::kA320 ? std::vector<KeptWhole>{{600108u, 0}, {600084u, 0}, {500007u}, {700059u},
                                                                {700139u}, {700040u}}
                                       : std::vector<KeptWhole>{{600046u, 0}}),
    [](const auto& i) { return "seed_" + std::to_string(i.param.seed) + "_whole_all"; });

// The shrinking rests on replays: a seed flown twice with the same kept
// actions does the same at the same moments and flies the same flight.
TEST(RandomTraineeReplay, IsTheSameFlight) {
  trainee::Flight a(7, trainee::Short()), b(7, trainee::Short());
  std::vector<bool> keep(a.Plan().size() + 1, true);
  keep[1] = false;
  const trainee::Outcome x = a.Fly(keep), y = b.Fly(keep);
  EXPECT_EQ(x.doneText, y.doneText);
  EXPECT_EQ(a.Log(), b.Log());
  EXPECT_EQ(x.failure, y.failure);
  for (int32_t i : x.done) EXPECT_NE(i, 1);
}

}  // namespace
