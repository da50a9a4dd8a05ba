// Prompts opened inside a cycle. The display hub, when a window driver has
// loaded it, shows them as a modal dialog; the host services do not link it
// (they are built per edition, the hub once), they find it loaded by name.
#include <dlfcn.h>

#include <string>

#include "internal.h"
#include "px/clock.h"

namespace {

// The hub's file name, which is also its soname; its prompt answers 1 when
// a dialog was shown and closed.
constexpr const char* kHubLibrary = "libpxhub.so";
using HubPromptFn = int32_t (*)(const char*, const char*);

int32_t HubPrompt(const char* title, const char* text) {
  void* hub = ::dlopen(kHubLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (!hub) return 0;
  int32_t shown = 0;
  if (auto fn = reinterpret_cast<HubPromptFn>(::dlsym(hub, "PxHubPrompt"))) shown = fn(title, text);
  ::dlclose(hub);
  return shown;
}

// One events-board line: line ends inside the texts become blanks.
std::string OneLine(const char* text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

extern "C" {

int32_t Fmgs00Prompt(int32_t module, const char* text, const char* title) {
  if (!text) text = "";
  if (!title) title = "";
  if (HubPrompt(title, text)) {
    // The dialog held the cycle: the clock word tells the time it was
    // closed, so a module that dates its prompt counts from then (STEERER
    // asks for the autopilot again 4 s after, not at once after a long read).
    if (fmgsrun::g_host) fmgsrun::g_host->lSeconds = static_cast<int32_t>(px::TickMs() / 1000u);
    return 1;
  }
  Fmgs00NewsSend(module, 0, "%s: %s\n", OneLine(title).c_str(), OneLine(text).c_str());
  return 0;
}

}  // extern "C"
