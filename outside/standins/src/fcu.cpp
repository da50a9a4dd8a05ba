// The FCU stand-in library: its record published at start, every service
// call logged on the debug output, and the script [FCU] script= names played
// one cycle at a time.
#include "standins/fill.h"

namespace {
using FcuModule = standins::ScriptedModule<SFcu, fmgs::kModFcu, standins::FillFcu,
                                           standins::kFcuFields,
                                           std::size(standins::kFcuFields),
                                           standins::kFcuSection>;
}

extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModFcu);
  return FcuModule::Init(c, h);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Exec(int32_t c) {
  return FcuModule::Exec(c);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Test(int32_t c, void* f, void* l) {
  return FcuModule::Test(c, f, l);
}
