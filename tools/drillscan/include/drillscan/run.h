// Drillscan's check run: the checker's host record and substitute COMPUTE,
// the states of each lesson plan restored and checked, and the report.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drillscan/checks.h"
#include "drillscan/core.h"
#include "fmgs/host_record.h"
#include "records/compute_a320.h"

namespace drillscan {

// The checker's own host record: all zero, then the start folder (at most
// 128 characters), the state prefix "MEMO", the Linux host kind and the
// substitute COMPUTE record.
void FillHostRecord(HostRecord& host, const std::string& startFolder, SCompute* compute);
// A COMPUTE record whose services all answer 0.
void FillSubstituteCompute(SCompute& compute);

// The DATABASE and PLANNER states of a plan: restored from the plan folder
// (the current folder during the checks) and checked. The A320 libraries
// fill it (A320States); tests may use their own.
class PlanStates {
 public:
  virtual ~PlanStates() = default;
  // Binds the checker's records into the restore routines' contexts.
  virtual void Bind(HostRecord* host, SCompute* compute) = 0;
  // Forgets what the previous plan restored.
  virtual void Reset() = 0;
  // MEMO15.BIN restored (nothing deleted, nothing re-added) and the
  // pilot-stored places checked; non-zero when the file could not be
  // restored (nothing checked then).
  virtual int32_t CheckDatabase(ElementChecker& c) = 0;
  // MEMO18.BIN restored and the flight plans checked; non-zero when the
  // file could not be restored (nothing checked then).
  virtual int32_t CheckPlanner(ElementChecker& c) = 0;
};

struct RunInput {
  std::string lessonPlansFolder;
  std::string databaseFolder;
  CheckerOptions options;
  HostRecord* host = nullptr;
};

struct RunResult {
  int32_t plansFound = 0;
  // Plans whose three states were all read and checked; the others are
  // named in the display with a line saying why ("... file not found",
  // "... file refused", another edition's plan).
  int32_t checked = 0;
  int32_t notFound = 0;  // elements not found in the whole run
  bool ran = false;      // plans found and the database open
  bool stopped = false;
  bool saved = false;
  std::string display;   // the report box's text
  std::string report;    // empty when no run took place
  std::string summary;
  CycleFields cycle;
};

// The Check command. `cycle` holds the fields of the previous run (they
// stay when DB.INI has no dates).
RunResult CheckLessonPlans(const RunInput& in, RunUi& ui, PlanStates& states, CycleFields cycle);

// The states through the A320 DATABASE and PLANNER libraries.
class A320States : public PlanStates {
 public:
  void Bind(HostRecord* host, SCompute* compute) override;
  void Reset() override;
  int32_t CheckDatabase(ElementChecker& c) override;
  int32_t CheckPlanner(ElementChecker& c) override;
};

}  // namespace drillscan
