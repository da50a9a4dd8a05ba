// The order in which the host program starts, binds, cycles, saves and ends
// the modules, and restores them (DATABASE after PLANNER: the database swap
// of a restored memo needs the restored plans). The test host follows it too.
#pragma once
#include <cstdint>
#include <iterator>

#include "fmgs/modules.h"

namespace fmgshost {

inline constexpr int32_t kOrder[] = {fmgs::kModMcdu,     fmgs::kModMcdu2,    fmgs::kModFcu,
                                     fmgs::kModManettes, fmgs::kModPfd,      fmgs::kModNd,
                                     fmgs::kModModelAv,  fmgs::kModDatabase, fmgs::kModSteerer,
                                     fmgs::kModRadioNav, fmgs::kModPlanner,  fmgs::kModCompute,
                                     fmgs::kModIhm};

// Where a module number stands; a module outside the list comes after those in it.
inline int32_t Rank(int32_t module, bool restoreOrder) {
  if (restoreOrder && module == fmgs::kModDatabase) return 100;
  for (size_t i = 0; i < std::size(kOrder); ++i)
    if (kOrder[i] == module) return static_cast<int32_t>(i);
  return 99;
}

}  // namespace fmgshost
