// The stand-ins that keep state files (FCU, MANETTES, PFD, RADIONAV, IHM)
// in process, with the same record tables and own words as their libraries,
// for the state-file harness and its seeds. The first byte of a harness
// input picks the stand-in (kStandins order), the rest is its file.
#pragma once
#include <cstdint>
#include <string>

#include "pxtest/test_host.h"
#include "standins/fill.h"
#include "standins/state.h"

namespace pxfuzz {

using StateFcu = standins::ScriptedModule<SFcu, fmgs::kModFcu, standins::FillFcu,
                                          standins::kFcuFields, std::size(standins::kFcuFields),
                                          standins::kFcuSection, standins::kFcuState,
                                          std::size(standins::kFcuState)>;
using StateManettes =
    standins::ScriptedModule<SManettes, fmgs::kModManettes, standins::FillManettes,
                             standins::kManettesFields, std::size(standins::kManettesFields),
                             standins::kManettesSection, standins::kManettesState,
                             std::size(standins::kManettesState)>;
using StatePfd = pxkit::OutsideModule<SPfd, fmgs::kModPfd, standins::FillPfd, standins::kPfdState,
                                      std::size(standins::kPfdState)>;
using StateRadioNav =
    pxkit::OutsideModule<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav,
                         standins::kRadioNavState, std::size(standins::kRadioNavState)>;
using StateIhm = pxkit::OutsideModule<SIhm, fmgs::kModIhm, standins::FillIhm, standins::kIhmState,
                                      std::size(standins::kIhmState)>;

struct StandinEntry {
  int32_t module;
  const char* file;  // state file name under the prefix MEMO
};
inline constexpr StandinEntry kStandins[] = {{fmgs::kModFcu, "MEMO04.BIN"},
                                             {fmgs::kModManettes, "MEMO07.BIN"},
                                             {fmgs::kModPfd, "MEMO10.BIN"},
                                             {fmgs::kModRadioNav, "MEMO17.BIN"},
                                             {fmgs::kModIhm, "MEMO20.BIN"}};

inline void AddStandinsWithState(pxtest::TestHost& host) {
  host.AddFunctions(fmgs::kModFcu, StateFcu::Init, StateFcu::Exec, StateFcu::Test);
  host.AddFunctions(fmgs::kModManettes, StateManettes::Init, StateManettes::Exec,
                    StateManettes::Test);
  host.AddFunctions(fmgs::kModPfd, StatePfd::Init, StatePfd::Exec, StatePfd::Test);
  host.AddFunctions(fmgs::kModRadioNav, StateRadioNav::Init, StateRadioNav::Exec,
                    StateRadioNav::Test);
  host.AddFunctions(fmgs::kModIhm, StateIhm::Init, StateIhm::Exec, StateIhm::Test);
}

}  // namespace pxfuzz
