// The host services' own entries: Fmgs00Init, Fmgs00Exec and Fmgs00Test.
#include <cstring>

#include "internal.h"
#include "px/loader.h"

namespace fmgsrun {

HostRecord* g_host = nullptr;
SoundLibrary g_sound;

std::string FieldText(const char* field, size_t size) {
  return std::string(field, ::strnlen(field, size));
}

std::string RootDir() {
  return g_host ? FieldText(g_host->szRootDir, sizeof g_host->szRootDir) : std::string();
}

namespace {

void FreeSound() {
  px::FreeLibrary(g_sound.handle);
  g_sound = SoundLibrary{};
}

// Loads the sound library from the root folder and binds its three functions,
// stopping at the first that is missing.
int32_t LoadSound() {
  std::string path = RootDir() + "\\MCI\\MCI.DLL";
  if (!Fmgs00LoadDLL(fmgs::kModFmgsrun, path.c_str(), &g_sound.handle)) return ERR_DLL;
  void* f = nullptr;
  if (!Fmgs00GetProc(fmgs::kModFmgsrun, g_sound.handle, "MCI_Init", &f)) return ERR_PROC;
  g_sound.init = reinterpret_cast<int32_t (*)()>(f);
  if (!Fmgs00GetProc(fmgs::kModFmgsrun, g_sound.handle, "MCI_PlayMessage", &f)) return ERR_PROC;
  g_sound.play = reinterpret_cast<int32_t (*)(const char*)>(f);
  if (!Fmgs00GetProc(fmgs::kModFmgsrun, g_sound.handle, "MCI_StopMessage", &f)) return ERR_PROC;
  g_sound.stop = reinterpret_cast<int32_t (*)()>(f);
  return 0;
}

}  // namespace
}  // namespace fmgsrun

using namespace fmgsrun;

extern "C" {

int32_t Fmgs00Init(int32_t code, HostRecord* host) {
  switch (code) {
    case INIT_END:
      FreeSound();
      return 0;
    case INIT_START:
      // A second start (the lesson-plan checker starts once per run) first
      // releases the sound library of the previous one.
      FreeSound();
      g_host = host;
      ResetTimers();
      if (Fmgs00DebugInit(INIT_START) != 1) return ERR_EVENTS_BOARD;
      return LoadSound();
    case INIT_DEBUG:
      return Fmgs00DebugInit(INIT_DEBUG) == 1 ? 0 : ERR_DEBUG_OUTPUT;
    default:
      return 0;
  }
}

int32_t Fmgs00Exec(int32_t code) {
  if (code == EXEC_CYCLE) {
    UpdateTimers();
    FlushAllPorts();
  }
  return 0;
}

int32_t Fmgs00Test(int32_t module, void* begin, void* end) {
  int32_t family = fmgs::ModuleFamily(module);
  if (family < 0) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_INCOMPATIBLE, "Unknown module (%d).\n", module);
    return ERR_INCOMPATIBLE;
  }
  if (g_host && begin == g_host->LayoutCheck[family].pBegin &&
      end == g_host->LayoutCheck[family].pEnd)
    return 0;
  Fmgs00NewsSend(module, ERR_INCOMPATIBLE, "This module is not compatible.\n");
  return ERR_INCOMPATIBLE;
}

}  // extern "C"
