// A readable dump of a flight plan for tests and scenario logs: one line per
// element (index, id, type, ident, position, leg) and the engine-out lists.
#pragma once
#include <string>

#include "records/planner.h"

namespace pxtest {
const char* ElementTypeName(int32_t lType);
std::string DumpElement(int32_t lIndex, const EleFpln& e);
std::string DumpPlan(const FPLN& plan, const char* szTitle = "F-PLN");
}  // namespace pxtest
