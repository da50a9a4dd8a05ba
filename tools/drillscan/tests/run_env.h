// What a Drillscan check needs around it in a test: UTC and a fixed clock,
// the host record with its substitute COMPUTE, and the events board's folder
// as the current folder, the one before given back at the end.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "drillscan/run.h"
#include "px/clock.h"

namespace drillscan {

class RunEnv : public ::testing::Test {
 protected:
  // The environment of a run whose start (and events board) folder is `folder`.
  void EnterRunFolder(const std::string& folder) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    clock_.utc = px::SystemTime{2024, 3, 2, 5, 14, 3, 9, 0};
    px::SetClockSource(&clock_);
    FillSubstituteCompute(compute_);
    FillHostRecord(host_, folder, &compute_);
    char b[PATH_MAX];
    before_ = ::getcwd(b, sizeof b) ? b : ".";
    std::filesystem::current_path(folder);
  }
  void LeaveRunFolder() {
    std::filesystem::current_path(before_);
    px::SetClockSource(nullptr);
  }

  px::ManualClock clock_;
  SCompute compute_;
  HostRecord host_;
  std::string before_;
};

}  // namespace drillscan
