// The RADIONAV stand-in library: its record published at start with the
// descriptors of both MCDU sides, every service call and descriptor entry
// logged on the debug output, and the script [RADIONAV] script= names played
// one cycle at a time (navigation mode, accuracies, GPS primary, ILS and BFO
// words).
#include "standins/fill.h"

namespace {
using RadioNavModule =
    standins::ScriptedModule<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav,
                             standins::kRadioNavFields, std::size(standins::kRadioNavFields),
                             standins::kRadioNavSection>;
}

extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModRadioNav);
  return RadioNavModule::Init(c, h);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Exec(int32_t c) {
  return RadioNavModule::Exec(c);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Test(int32_t c, void* f, void* l) {
  return RadioNavModule::Test(c, f, l);
}
