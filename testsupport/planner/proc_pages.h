// The DEPARTURE and ARRIVAL pages as the MCDU plays them on the scenario
// rig: lProcAltn and the side written before every call, action 4 for the
// lists when a page opens, lChosen[side] written before action 10, the
// dependent lists rebuilt after a choice (after a runway the runway's SIDs
// and the transitions, after a SID the transitions; on ARRIVAL after an
// approach the STARs, VIAs and transitions, after a STAR the VIAs and
// transitions), INSERT and ERASE through InsTmpyFpln.
//
//   pxtest::ProcPages pages(rig);
//   pages.OpenDeparture(0);  pages.Rwy("27L");  pages.Sid("XSID3");  pages.Insert();
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "planner/scenario_rig.h"

namespace pxtest {

class ProcPages {
 public:
  explicit ProcPages(ScenarioRig& rig)
      : planner_([&rig]() -> SPlanner& { return rig.Planner(); }),
        side_fn_([&rig](int32_t s) { rig.Side(s); }) {}
  // Over any host holding PLANNER: its record, and how a side is written.
  ProcPages(std::function<SPlanner&()> planner, std::function<void(int32_t)> side)
      : planner_(std::move(planner)), side_fn_(std::move(side)) {}

  // The side and route every following call works for.
  void Use(int32_t lSide, int32_t lAltn = 0);
  int32_t Side() const { return side_; }

  // DEPARTURE opened: the runways, then the SIDs (of the chosen runway, or
  // every SID when none is chosen) and the transitions.
  void OpenDeparture(int32_t lSide, int32_t lAltn = 0);
  // A choice by the entry's text; kNoEntry when the list has none.
  int32_t Rwy(const char* szRwy);
  int32_t Sid(const char* szName);
  int32_t Trans(const char* szName);

  // ARRIVAL opened: approaches and runways, the STARs (of the approach's
  // runway, or all), the VIAs and the transitions.
  void OpenArrival(int32_t lSide, int32_t lAltn = 0);
  int32_t Appr(const char* szText);  // the text the page shows: "ILS27R", "27R"
  int32_t Star(const char* szName);
  int32_t Via(const char* szName);
  int32_t ArrTrans(const char* szName);

  // The raw page call: lChosen[side] = k, then the action.
  int32_t Take(int32_t (*proc)(int32_t), int32_t* plChosen, int32_t k, int32_t lAction);

  void Insert();
  void Erase();

  // The entries of a list of the side in use, as texts.
  std::vector<std::string> Runways() const;
  std::vector<std::string> Sids() const;
  std::vector<std::string> DepTrans() const;
  std::vector<std::string> Apprs() const;
  std::vector<std::string> Stars() const;
  std::vector<std::string> Vias() const;
  std::vector<std::string> ArrTransList() const;

  static constexpr int32_t kNoEntry = -100;

 private:
  SPlanner& Rec() const { return planner_(); }
  void DepLists();
  void ArrLists();
  std::function<SPlanner&()> planner_;
  std::function<void(int32_t)> side_fn_;
  int32_t side_ = 0;
  int32_t altn_ = 0;
};

}  // namespace pxtest
