// Lesson-plan trees for the checker's tests: a plan folder with its
// Descript.txt, and its state files saved by the A320 libraries in this
// process: MEMO15.BIN by DATABASE, MEMO18.BIN by PLANNER (their states as
// the caller set them) and MEMO17.BIN by the RADIONAV transfer routine.
#pragma once
#include <cstdint>
#include <string>

#include "fmgs/host_record.h"
#include "standins/radionav_state.h"

namespace lessonplan {

// Makes `folder` (and its parents) and writes its Descript.txt.
void MakePlan(const std::string& folder, const std::string& description = "Lesson plan\r\n");
// MEMO15.BIN from the A320 DATABASE's present state: 0 or 1.
int32_t SaveDatabaseState(const std::string& folder);
// MEMO18.BIN from the A320 PLANNER's present record (built first when the
// library was never started): 0 or 1.
int32_t SavePlannerState(const std::string& folder);
// MEMO17.BIN of `image` through LoadRadioNavState on `host` (whose state
// folder it sets), at version 3.2, or 2.01 (the 3601-byte form without the
// blocks of later versions): 0, or the transfer routine's code.
int32_t SaveRadioNavState(const std::string& folder, const radnavstate::RadioNavImage& image,
                          HostRecord& host, double version = 3.2);

}  // namespace lessonplan
