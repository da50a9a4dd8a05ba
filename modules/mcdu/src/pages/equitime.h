// EQUI-TIME POINT (112): what the page adds to PLANNER's equi-time point.
#pragma once

namespace mcdu {

// A bearing brought into 0..360 by one turn added or taken away.
double FoldBearing(double deg);

}  // namespace mcdu
