// Compares a relation in the table library's memory with expected rows.
#pragma once
#include <string>
#include <vector>

#include "navdb/navdb.h"

namespace navlisting {

// One line per n-uplet field that differs from `expected` (floats compared
// as the 4-byte floats stored), or one line when the counts differ. PROC
// TURN compares as left (non-zero) or right (0) when `turnAsFlag`.
std::vector<std::string> Differences(const navdb::NavDb& expected, int tpl, bool turnAsFlag = true);

}  // namespace navlisting
