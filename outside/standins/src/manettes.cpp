// The MANETTES stand-in library: its record published at start, and the
// script [MANETTES] script= names played one cycle at a time.
#include "standins/fill.h"
#include "standins/state.h"

namespace {
using ManettesModule =
    standins::ScriptedModule<SManettes, fmgs::kModManettes, standins::FillManettes,
                             standins::kManettesFields, std::size(standins::kManettesFields),
                             standins::kManettesSection, standins::kManettesState,
                             std::size(standins::kManettesState)>;
}

extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModManettes);
  return ManettesModule::Init(c, h);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Exec(int32_t c) {
  return ManettesModule::Exec(c);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Test(int32_t c, void* f, void* l) {
  return ManettesModule::Test(c, f, l);
}
