// The sample's state files as outside input: the whole system in process
// is prepared and flown a few seconds, saved, and then each module's file has
// its 32-bit words set to 0x7fffffff and to 0x80000000 in turn; that module
// alone restores the file (or refuses it, keeping its state) and the system
// runs three cycles on it, under the sanitizers. The file as saved then
// restores that module again, so that every probe starts from the sample.
// The files are shared among kProbeGroups cases of about equal probe counts, so
// that their ctest entries run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "fmgs/modules.h"

namespace {

namespace fs = std::filesystem;

// The state files the sample saved, by name.
std::vector<std::string> SavedFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every word of a file up to 8 KB; of a larger one every 13th (a prime
// step, so that the words probed fall on every kind of member), every word
// when PX_CORRUPT_ALL is set.
size_t ProbeStep(size_t bytes) { return bytes <= 8192 || std::getenv("PX_CORRUPT_ALL") ? 4 : 4 * 13; }

constexpr int kProbeGroups = 3;

// The files of group `group`: each file, most probes first, goes to the
// group with the fewest probes so far.
std::vector<std::string> ProbeGroup(const std::string& folder, const std::vector<std::string>& files,
                                 int group) {
  std::vector<std::pair<size_t, std::string>> byProbes;
  for (const std::string& name : files) {
    const size_t bytes = fs::file_size(fs::path(folder) / name);
    byProbes.push_back({bytes / ProbeStep(bytes), name});
  }
  std::sort(byProbes.begin(), byProbes.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  size_t load[kProbeGroups] = {};
  std::vector<std::string> mine;
  for (const auto& [probes, name] : byProbes) {
    const int g = static_cast<int>(std::min_element(load, load + kProbeGroups) - load);
    load[g] += probes;
    if (g == group) mine.push_back(name);
  }
  return mine;
}

class CorruptStates : public ::testing::TestWithParam<int> {};

TEST_P(CorruptStates, EveryWordAtItsLimitsRestoresOrIsRefusedAndTheCyclesRunOn) {
  closedloop::FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  // words at their limits fly no flight: the envelope is not this test's
  rig.Monitor().onFault = [](const std::string&) {};
  closedloop::Pilot pilot;
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  for (int k = 0; k < 50; ++k) pilot.Step(rig);  // 5 s: the take-off roll

  pxtest::TempDir saved, probe;
  ASSERT_EQ(rig.Host().Save(saved.Path(), "MEMO"), 0) << rig.Host().Events();
  const std::vector<std::string> all = SavedFiles(saved.Path());
  ASSERT_GE(all.size(), 10u);
  const std::vector<std::string> files = ProbeGroup(saved.Path(), all, GetParam());
  ASSERT_FALSE(files.empty());
  int64_t probes = 0, refused = 0;
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const std::string good = pxtest::ReadFile(saved / name);
    // Only the probed module finds a file in the probe folder: the others
    // find none and keep their state.
    fs::remove_all(probe.Path());
    fs::create_directories(probe.Path());
    const size_t step = ProbeStep(good.size());
    for (size_t at = 0; at + 4 <= good.size(); at += step) {
      for (uint32_t word : {0x7fffffffu, 0x80000000u}) {
        std::string bad = good;
        std::memcpy(&bad[at], &word, 4);
        ASSERT_TRUE(pxtest::WriteFile(probe / name, bad));
        // the board emptied: each probe reads its own lines only
        ASSERT_TRUE(pxtest::WriteFile(rig.Host().Root() + "/FMGS.EVT", ""));
        rig.Host().Restore(probe.Path(), "MEMO");
        refused += rig.Host().Events().find("refused") != std::string::npos;
        for (int c = 0; c < 3; ++c) rig.Cycle();
        ++probes;
      }
      ASSERT_TRUE(pxtest::WriteFile(probe / name, good));
      rig.Host().Restore(probe.Path(), "MEMO");
    }
  }
  // Every probe ran; a part of them were refused by their module.
  EXPECT_GT(probes, 0);
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, CorruptStates, ::testing::Range(0, kProbeGroups));

}  // namespace
