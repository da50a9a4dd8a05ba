/*
 * Answers a planner's in-use questions from test-controlled sets and builds flight plan elements
 * for tests. The installed services and the setters share two process-wide sets of "ident/icao"
 * keys, so marks made before installation are lost.
 */
#include "mcdudrv/fakes.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "planner/core.h"

namespace mcdudrv {

namespace {

std::set<std::string>& WptSet() {
  static std::set<std::string> s;
  return s;
}
std::set<std::string>& RwySet() {
  static std::set<std::string> s;
  return s;
}
// A null part counts as empty: "ABC" with a null icao gives "ABC/".
std::string Key(const char* ident, const char* icao) {
  return std::string(ident ? ident : "") + "/" + (icao ? icao : "");
}

}  // namespace

void Neighbours::InstallInUse(SPlanner& planner) {
  WptSet().clear();
  RwySet().clear();
  planner.Services.IsWptInFpln = [](const char* ident, const char* icao) -> int32_t {
    return WptSet().count(Key(ident, icao)) ? 1 : 0;
  };
  planner.Services.IsRwyInFpln = [](const char* ident, const char* icao) -> int32_t {
    return RwySet().count(Key(ident, icao)) ? 1 : 0;
  };
}

void Neighbours::SetWptInUse(const std::string& ident, const std::string& icao) {
  WptSet().insert(Key(ident.c_str(), icao.c_str()));
}

void Neighbours::SetRwyInUse(const std::string& ident, const std::string& icao) {
  RwySet().insert(Key(ident.c_str(), icao.c_str()));
}

EleFpln* AddElement(FPLN& plan, int32_t type, const char* ident, double lat, double lng,
                    double legDist, double legCrs) {
  // The append index is read first, because InsEleFpln receives the address of the count.
  const int32_t at = plan.lNbL;
  if (InsEleFpln(&plan.lNbL, plan.L, type, at) != 0) return nullptr;
  EleFpln* e = plan.L[at];
  // An ident too long for the field is cut, still terminated.
  std::snprintf(e->szIdent, sizeof e->szIdent, "%s", ident ? ident : "");
  e->dLat = lat;
  e->dLong = lng;
  e->dLegDist = legDist;
  e->dLegCrs = legCrs;
  return e;
}

void FreePlans(SPlanner& planner) { planner::FreePlannerElements(planner); }

}  // namespace mcdudrv
