// The FCU stand-in library: its record published at start, every service
// call logged on the debug output (a setter once per change of its value), and the script [FCU] script= names played
// one cycle at a time. The ND selectors of both sides start at ARC and 40 NM
// unless [FCU_STANDIN] NdMode= and NdRange= give others, and the first cycle
// carries the event of every EFIS control (20; the A320's 18) so that the NDs
// take them at once. Its window driver
// (FCU/FCU_V/FCU_V.so, when there) shows the FCU and the EFIS panels; what
// the trainee works there goes into the record after the script's lines.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "px/path.h"
#include "px/profile.h"
#include "standins/fill.h"
#include "standins/panel.h"
#include "standins/state.h"

namespace {
using FcuModule = standins::ScriptedModule<SFcu, fmgs::kModFcu, standins::FillFcu,
                                           standins::kFcuFields,
                                           std::size(standins::kFcuFields),
                                           standins::kFcuSection, standins::kFcuState,
                                           std::size(standins::kFcuState)>;

// The first cycle's event: every EFIS control of both sides (by edition).
constexpr int32_t kNdModeArc = 3, kNdRange = 40, kNdEvent = FCU_EVT_ND_ALL;
constexpr int32_t kNdModes = 6;  // selector positions 0..5
constexpr int32_t kNdRanges[] = {10, 20, 40, 80, 160, 320};
int32_t g_cycle = 0;
standins::PanelDriver g_panel;

std::optional<int32_t> Whole(const std::string& v) {
  if (v.empty() || v.size() > 6 ||
      !std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::stoi(v);
}

int32_t Selector(const std::string& ini, const char* key, int32_t def, bool (*ok)(int32_t)) {
  const auto v = px::profile::Get(ini, "FCU_STANDIN", key);
  if (!v) return def;
  if (const auto n = Whole(*v); n && ok(*n)) return *n;
  Fmgs00NewsSend(fmgs::kModFcu, 0, "[FCU_STANDIN] %s=%s cannot be taken, %d used\n", key,
                 v->c_str(), def);
  return def;
}

void SetNdSelectors(const HostRecord& h) {
  const std::string ini = px::NativePath(std::string(h.szRootDir) + "/FMGS.INI");
  const int32_t mode = Selector(ini, "NdMode", kNdModeArc, [](int32_t m) { return m < kNdModes; });
  const int32_t range = Selector(ini, "NdRange", kNdRange, [](int32_t r) {
    return std::find(std::begin(kNdRanges), std::end(kNdRanges), r) != std::end(kNdRanges);
  });
  SFcu& r = FcuModule::Base::record;
  r.ModeND[0] = r.ModeND[1] = mode;
  r.RangeND[0] = r.RangeND[1] = range;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModFcu);
  if (c == INIT_END) g_panel.End();
  const int32_t r = FcuModule::Init(c, h);
  if (c == INIT_START && r == 0 && h) {
    SetNdSelectors(*h);
    g_cycle = 0;
    FcuModule::Base::own.longs.push_back(&g_cycle);  // the ND event's cycle count
    g_panel.Start(fmgs::kModFcu, *h, "FCU/FCU_V/FCU_V.so", "FcuV00", &FcuModule::Base::record,
                  &standins::fcu::Lights());
  }
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Exec(int32_t c) {
  SFcu& r = FcuModule::Base::record;
  const bool runs = FcuModule::Base::side.Runs(c);
  const int32_t result = FcuModule::Exec(c);
  if (runs) {
    g_panel.Exec(nullptr, &r, standins::kFcuFields, std::size(standins::kFcuFields));
    if (g_cycle == 0 && r.lLastEvent == 0) r.lLastEvent = kNdEvent;
    FcuModule::script.Settle(&r);
    if (g_cycle < fmgs::kStateMaxCounter) ++g_cycle;  // within what its restore takes
  }
  return result;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Test(int32_t c, void* f, void* l) {
  return FcuModule::Test(c, f, l);
}
