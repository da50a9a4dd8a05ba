// Exports of the host-services library FMGSRUN, imported by every module.
#pragma once
#include <cstdint>

#include "fmgs/codes.h"
#include "fmgs/host_record.h"

#define FMGSRUN_API __attribute__((visibility("default")))
#define FMGS_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))

// Timer callback: called with 0, its result ignored.
typedef int32_t (*FmgsTimerFn)(int32_t);

extern "C" {

// Module protocol of the host services: 1001 start (keeps the record, opens
// the events board, loads the sound library), 3000 debug set-up, 1000 end.
FMGSRUN_API int32_t Fmgs00Init(int32_t code, HostRecord* host);
// 1002: clock and timer update, then the port output push. Always 0.
FMGSRUN_API int32_t Fmgs00Exec(int32_t code);
// Layout test: 0 when the two addresses equal the module family's pair.
FMGSRUN_API int32_t Fmgs00Test(int32_t module, void* begin, void* end);

// Events board (FMGS.EVT) and debug output (FMGS.ERR, console or none).
FMGSRUN_API int32_t Fmgs00NewsSend(int32_t module, int32_t code, const char* format, ...)
    FMGS_PRINTF(3, 4);
FMGSRUN_API int32_t Fmgs00DebugSend(int32_t module, const char* format, ...) FMGS_PRINTF(2, 3);
FMGSRUN_API int32_t Fmgs00DebugBreak(int32_t module, const char* format, ...) FMGS_PRINTF(2, 3);
FMGSRUN_API int32_t Fmgs00DebugInit(int32_t code);

// Profile (INI) files that must exist.
FMGSRUN_API int32_t Fmgs00GetProfileString(const char* section, const char* key,
                                           const char* def, char* out, int32_t size,
                                           const char* file);
FMGSRUN_API int32_t Fmgs00SetProfileString(const char* section, const char* key,
                                           const char* value, const char* file);
FMGSRUN_API int32_t Fmgs00GetProfileInt(const char* section, const char* key, int32_t def,
                                        int32_t* out, const char* file);

// State files: SL_* operations on the module's own state file. Table blocks
// are allocated with malloc; the caller frees them with free.
FMGSRUN_API int32_t Fmgs00SaveLoad(int32_t code, int32_t module, void* buffer, int32_t size);
FMGSRUN_API int32_t Fmgs00SaveLoadTab(int32_t code, int32_t module, void** block,
                                      int32_t* size);

// Library loading: 1 success, 0 failure (after the 2400 / 2401 line). A
// library is released with px::FreeLibrary (px/loader.h).
FMGSRUN_API int32_t Fmgs00LoadDLL(int32_t module, const char* path, void** handle);
FMGSRUN_API int32_t Fmgs00GetProc(int32_t module, void* handle, const char* name,
                                  void** address);

// Timers, ports, sound, memory.
FMGSRUN_API int32_t Fmgs00ExeTimer(int32_t code, int32_t kindOrIndex, int32_t start,
                                   int32_t period, FmgsTimerFn callback);
FMGSRUN_API int32_t Fmgs00IniPort(int32_t code, int32_t module, int32_t port, int32_t baud,
                                  int32_t parity, int32_t byteSize, int32_t stopBits,
                                  int32_t handshake, int32_t mode);
FMGSRUN_API int32_t Fmgs00LecEcrPort(int32_t code, int32_t port, void* buffer, int32_t size,
                                     uint32_t* count, int32_t timeout);
FMGSRUN_API int32_t Fmgs00PlayMessage(const char* name);
FMGSRUN_API int32_t Fmgs00InitMCI(void);
FMGSRUN_API int32_t Fmgs00StopMessage(void);
FMGSRUN_API uint32_t Fmgs00MemFree(uint32_t* first, uint32_t* second);

// Prompt (a message box opened inside a cycle): with the display hub loaded
// and a real display, a modal dialog with OK that holds the call until it is
// closed, answering 1; otherwise one events-board line under `module`,
// "<title>: <text>", at once, answering 0. A null text or title is empty.
FMGSRUN_API int32_t Fmgs00Prompt(int32_t module, const char* text, const char* title);

}  // extern "C"

namespace fmgsrun {

// For the host program, beside the modules' protocol: the state files whose
// save failed (not written, or not whole, each with its events-board line,
// the previous file kept) since the last call, which counts again from 0. A
// module need not answer a failed save with an error for the host to know.
FMGSRUN_API int32_t TakeFailedStateSaves();
// The events-board lines of code 2004 (a state file not read, not written or
// refused, said by the host services or by a module) since the last call,
// which counts again from 0. A module that refuses its state file keeps its
// state and may answer its restore with 0: its line is what tells the host
// program that the lesson was not restored whole.
FMGSRUN_API int32_t TakeStateFileLines();

// A lesson saved as one set: the state files saved from BeginStateSet to
// EndStateSet take their names together, or none does: EndStateSet(false)
// (a module answered its save with a failure) keeps the lesson saved before
// as EndStateSet(true) does after a failed state file. It answers the number
// of state files not saved (the failures counted since BeginStateSet, or
// every file of the set when putting them in place failed), after its
// events-board lines: 0 with the lesson in place (or, with `commit` false,
// none counted). A set that failed half-way through its renames is finished
// by the next RecoverStates (StateSetPending then answers true: the lesson
// saved before is not kept); any other leaves the lesson saved before whole.
FMGSRUN_API void BeginStateSet();
FMGSRUN_API int32_t EndStateSet(bool commit);
FMGSRUN_API bool StateSetPending();
// Finishes or undoes a save of a lesson that was interrupted (a killed
// program) in the state folder of the host record, with an events-board
// line for what it did: 0, or 2004 with its line when it cannot (the line
// names the file to deal with), the folder then holding no whole lesson to
// restore or save over.
FMGSRUN_API int32_t RecoverStates();
// The state folder's lock (px::FolderLock), held by the host program from
// the recovery to the end of a save or a restore: a second program using the
// folder waits for it. 0 (also when the folder does not exist), or the
// errno value with its events-board line: EBUSY when another program held
// the folder all the wait, EINTR when a signal ended the wait.
FMGSRUN_API int LockStateFolder();
FMGSRUN_API void UnlockStateFolder();
// The state folder's file system refused the lock: the last LockStateFolder
// said so on the board, and keeps one trainer a folder by a lock file.
FMGSRUN_API bool StateFolderUnlockable();
// After a LockStateFolder refused by the folder's lock file: its holder
// ("process 123", "process 123 of the host 'name'"), else "".
FMGSRUN_API const char* StateFolderHolder();

}  // namespace fmgsrun
