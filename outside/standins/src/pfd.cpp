// The PFD stand-in library: its record published at start, every service
// call logged on the debug output; its state file keeps its cycle count. Its
// window driver (PFD/PFD_WIN/PFD_WIN.so, when there) shows the flight-mode
// strip from STEERER's record, the aircraft's values from MODELAV's, the
// flap setting from MANETTES', each side's baro reference and setting from
// the FCU's, and the baro alerts STEERER sets through the services: the
// sides' disagreement from PfdBaroAlert until PfdBaroReset (or PfdReset),
// the STD reminder while PfdStdReminder is called (every cycle its
// condition holds). It binds those records where their modules run.
#include "records/modelav.h"
#include "records/steerer.h"
#include "standins/fill.h"
#include "standins/panel.h"
#include "standins/state.h"

namespace {
using PfdModule = pxkit::OutsideModule<SPfd, fmgs::kModPfd, standins::FillPfd, standins::kPfdState,
                                       std::size(standins::kPfdState)>;
standins::PanelDriver g_panel;
SSteerer* g_steerer = nullptr;
SModelAv* g_av = nullptr;
SFcu* g_fcu = nullptr;
SManettes* g_manettes = nullptr;

// The baro alerts as STEERER's calls set them, and the logging stubs the
// services also call.
struct BaroAlerts {
  int32_t alert = 0;        // the disagreement, until a reset
  int32_t reminded = 0;     // PfdStdReminder called since the last frame
  int32_t reminderShown = 0;
};
BaroAlerts g_baro;
struct Logged {
  void (*reset)() = nullptr;
  void (*baroReset)(int32_t) = nullptr;
  void (*baroAlert)(int32_t) = nullptr;
  void (*stdReminder)(int32_t) = nullptr;
};
Logged g_logged;

void Reset() {
  g_logged.reset();
  g_baro = BaroAlerts{};
}
void BaroReset(int32_t side) {
  g_logged.baroReset(side);
  g_baro.alert = 0;
}
void BaroAlert(int32_t side) {
  g_logged.baroAlert(side);
  g_baro.alert = 1;
}
void StdReminder(int32_t mode) {
  g_logged.stdReminder(mode);
  g_baro.reminded = 1;
}

// The services above over the logging stubs Fill set.
void TakeServices(SPfd& r) {
  g_logged = Logged{r.PfdReset, r.PfdBaroReset, r.PfdBaroAlert, r.PfdStdReminder};
  r.PfdReset = Reset;
  r.PfdBaroReset = BaroReset;
  r.PfdBaroAlert = BaroAlert;
  r.PfdStdReminder = StdReminder;
}

int32_t Bind() {
  const fmgs::ModuleSide& side = PfdModule::side;
  if (int32_t r = pxkit::BindIfPresent(side, fmgs::kModSteerer, &g_steerer)) return r;
  if (int32_t r = pxkit::BindIfPresent(side, fmgs::kModModelAv, &g_av)) return r;
  if (int32_t r = pxkit::BindIfPresent(side, fmgs::kModManettes, &g_manettes)) return r;
  return pxkit::BindIfPresent(side, fmgs::kModFcu, &g_fcu);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t Fmgs04Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModPfd);
  if (c == INIT_END) g_panel.End();
  if (c == INIT_BIND) return Bind();
  if (c == INIT_START) g_steerer = nullptr, g_av = nullptr, g_fcu = nullptr, g_manettes = nullptr;
  const int32_t r = PfdModule::Init(c, h);
  if (c == INIT_START && r == 0) {
    g_baro = BaroAlerts{};
    TakeServices(PfdModule::record);
  }
  if (c == INIT_START && r == 0 && h)
    g_panel.Start(fmgs::kModPfd, *h, "PFD/PFD_WIN/PFD_WIN.so", "PfdWin00", &PfdModule::record, nullptr);
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs04Exec(int32_t c) {
  const int32_t r = PfdModule::Exec(c);
  if (!PfdModule::side.Runs(c)) return r;
  g_baro.reminderShown = g_baro.reminded;
  g_baro.reminded = 0;
  if (g_panel.Loaded()) {
    const PfdView view{g_steerer, g_av, g_fcu, g_manettes, g_baro.alert, g_baro.reminderShown};
    g_panel.Exec(&view, &PfdModule::record, nullptr, 0);
  }
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs04Test(int32_t c, void* f, void* l) {
  return PfdModule::Test(c, f, l);
}
