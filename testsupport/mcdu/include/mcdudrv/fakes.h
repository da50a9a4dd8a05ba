// Fake neighbours of the page code of DATABASE (and later PLANNER): both
// MCDU sides, STEERER with settable phase, lateral mode and distance to go,
// flight plans built with the element list operations of PLANNER's store,
// and PLANNER's in-use services answering from a test set.
#pragma once
#include <cstdint>
#include <string>

#include "records/mcdu.h"
#include "records/planner.h"
#include "records/steerer.h"

namespace mcdudrv {

struct Neighbours {
  SMcdu mcdu[2]{};
  SSteerer steerer{};

  // Sets the planner's IsWptInFpln and IsRwyInFpln to answer from the
  // in-use set, which this empties.
  static void InstallInUse(SPlanner& planner);
  // Marks an ident and ICAO code as used by a plan.
  static void SetWptInUse(const std::string& ident, const std::string& icao);
  static void SetRwyInUse(const std::string& ident, const std::string& icao);
};

// Appends an element to a plan (its list counted and filled by PLANNER's
// store): the element, or null when the list refuses it.
EleFpln* AddElement(FPLN& plan, int32_t type, const char* ident, double lat, double lng,
                    double legDist = 0.0, double legCrs = 0.0);
// Frees every element of the planner's plans.
void FreePlans(SPlanner& planner);

}  // namespace mcdudrv
