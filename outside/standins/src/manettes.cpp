// The MANETTES stand-in library: its record published at start, and the
// script [MANETTES] script= names played one cycle at a time. Its window
// driver (MANETTES/MANET_V/MANET_V.so, when there) shows the thrust levers,
// the engine masters, the flaps, speedbrake and gear levers (the gear lever
// down at the start, with or without the window); what the trainee moves there goes into the record
// after the script's lines. An A/THR disconnect button's press lasts one
// cycle, as an FCU event does.
#include "standins/fill.h"
#include "standins/panel.h"
#include "standins/state.h"

namespace {
using ManettesModule =
    standins::ScriptedModule<SManettes, fmgs::kModManettes, standins::FillManettes,
                             standins::kManettesFields, std::size(standins::kManettesFields),
                             standins::kManettesSection, standins::kManettesState,
                             std::size(standins::kManettesState)>;
standins::PanelDriver g_panel;
}

extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModManettes);
  if (c == INIT_END) g_panel.End();
  const int32_t r = ManettesModule::Init(c, h);
  if (c == INIT_START && r == 0 && h) {
    g_panel.Start(fmgs::kModManettes, *h, "MANETTES/MANET_V/MANET_V.so", "ManetV00",
                  &ManettesModule::Base::record, nullptr);
    // The gear lever stands DOWN, as on an aircraft on the ground, whether
    // its window is there or not; a restored lesson or the script sets it
    // after this.
    ManettesModule::Base::record.lGearDown = 1;
  }
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Exec(int32_t c) {
  const int32_t r = ManettesModule::Exec(c);
  if (ManettesModule::Base::side.Runs(c)) {
    g_panel.Exec(nullptr, &ManettesModule::Base::record, standins::kManettesFields,
                 std::size(standins::kManettesFields));
    // a disconnect button the window pressed lasts this cycle alone
    ManettesModule::script.Settle(&ManettesModule::Base::record);
  }
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs03Test(int32_t c, void* f, void* l) {
  return ManettesModule::Test(c, f, l);
}
