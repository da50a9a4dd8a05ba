/*
 * Holds the host record pointer and sound table the services share, and answers service calls with
 * fixed results. Only Fmgs00Init changes state: it sets g_host, null until then.
 */
#include "internal.h"

namespace fmgsrun {
HostRecord* g_host = nullptr;
SoundLibrary g_sound;
}

extern "C" {
// Keeps the caller's pointer, not a copy, so the record must outlive its use through g_host.
int32_t Fmgs00Init(int32_t, HostRecord* h) { fmgsrun::g_host = h; return 0; }
int32_t Fmgs00Exec(int32_t) { return 0; }
int32_t Fmgs00Test(int32_t, void*, void*) { return 0; }
int32_t Fmgs00NewsSend(int32_t, int32_t, const char*, ...) { return 0; }
int32_t Fmgs00DebugSend(int32_t, const char*, ...) { return 0; }
int32_t Fmgs00DebugBreak(int32_t, const char*, ...) { return 0; }
int32_t Fmgs00DebugInit(int32_t) { return 1; }
int32_t Fmgs00GetProfileString(const char*, const char*, const char*, char*, int32_t, const char*) { return 0; }
int32_t Fmgs00SetProfileString(const char*, const char*, const char*, const char*) { return 0; }
// Leaves *out unwritten, so the caller's variable keeps its earlier value.
int32_t Fmgs00GetProfileInt(const char*, const char*, int32_t, int32_t*, const char*) { return 0; }
int32_t Fmgs00SaveLoad(int32_t, int32_t, void*, int32_t) { return ERR_STATE_FILE; }
// Fails without freeing or replacing *block, which stays the caller's.
int32_t Fmgs00SaveLoadTab(int32_t, int32_t, void**, int32_t*) { return ERR_STATE_FILE; }
int32_t Fmgs00LoadDLL(int32_t, const char*, void**) { return 0; }
int32_t Fmgs00GetProc(int32_t, void*, const char*, void**) { return 0; }
uint32_t Fmgs00MemFree(uint32_t*, uint32_t*) { return 0; }
}
