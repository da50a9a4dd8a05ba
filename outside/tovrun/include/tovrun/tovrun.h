// Stand-in for the framework runtime TovRun: the Ov00 services that terminal
// libraries call, and a control interface for tests and scripted runs.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tovrun/records.h"

#define TOVRUN_API __attribute__((visibility("default")))

extern "C" {

// Reports a numbered message; the text is the format filled with its values.
TOVRUN_API int32_t Ov00NewsSend(int32_t level, int32_t code, RuntimeRecord* rt,
                                const char* format, ...) __attribute__((format(printf, 4, 5)));

// Windows profile semantics: copies at most size - 1 bytes and a zero into
// `out`; answers the number of bytes copied.
TOVRUN_API int32_t Ov00GetProfileString(const char* section, const char* key, const char* def,
                                        char* out, int32_t size, const char* profile,
                                        RuntimeRecord* rt);

TOVRUN_API int32_t Ov00FicExist(const char* name, RuntimeRecord* rt);

typedef void (*Ov00FopenError)(const char* name);
TOVRUN_API FILE* Ov00FopenEx(const char* name, const char* mode, RuntimeRecord* rt,
                             Ov00FopenError onError);

// Appends the suffix of the file kind when the name's last component has
// none; the buffer holds `size` bytes. Answers 0, or -1 when it would not fit.
TOVRUN_API int32_t Ov00UfSuffix(char* name, int32_t size, int32_t kind);

// Mouse event of a terminal: user and device points, buttons, 1 on release.
TOVRUN_API int32_t Ov00WriteMouse(const int16_t* user, const int16_t* device, int32_t buttons,
                                  int32_t release, TerminalRecord* term);
TOVRUN_API int32_t Ov00WriteChar(int32_t code, int32_t mode, RuntimeRecord* rt);

// 100: the table of terminals (TerminalRecord* [kTovRunTerminals]).
TOVRUN_API void* Ov00GetPointers(int32_t what);

// Runs a symbol procedure of the simulation on a terminal; answers 0, or 1
// when there is no procedure.
TOVRUN_API int32_t Ov00ExeProc(GtSymbolProc proc, TerminalRecord* term);
}

namespace tovrun {

enum { kTerminals = 64 };

struct News {
  int32_t level, code;
  std::string text;
};

struct MouseCall {
  int16_t user[2], device[2];
  int32_t buttons, release;
  TerminalRecord* term;
};

struct CharCall {
  int32_t code, mode;
};

// A runtime record whose profile file is `profile`; relative file names of
// the Ov00 file services are looked up in `dataDir`.
TOVRUN_API RuntimeRecord* Create(const std::string& profile, const std::string& dataDir = ".");
TOVRUN_API void Destroy(RuntimeRecord* rt);

TOVRUN_API void SetDataDir(RuntimeRecord* rt, const std::string& dir);
// A folder searched, in the order added, for a relative name that the data
// folder lacks (the framework's shared files, such as the terminal's fonts).
TOVRUN_API void AddSearchDir(RuntimeRecord* rt, const std::string& dir);
TOVRUN_API void SetSuffix(int32_t kind, const std::string& suffix);
TOVRUN_API std::string Suffix(int32_t kind);
// The Linux path a name of the file services stands for.
TOVRUN_API std::string Resolve(RuntimeRecord* rt, const std::string& name);

TOVRUN_API const std::vector<News>& NewsLog(RuntimeRecord* rt);
TOVRUN_API void ClearNews(RuntimeRecord* rt);
TOVRUN_API int32_t CountNews(RuntimeRecord* rt, int32_t code);

// Files opened through Ov00FopenEx, in order (names as given).
TOVRUN_API const std::vector<std::string>& OpenLog(RuntimeRecord* rt);

TOVRUN_API const std::vector<MouseCall>& MouseLog(RuntimeRecord* rt);
TOVRUN_API const std::vector<CharCall>& CharLog(RuntimeRecord* rt);
// Symbol procedures run through Ov00ExeProc, in order.
TOVRUN_API const std::vector<GtSymbolProc>& ProcLog(RuntimeRecord* rt);
// Answers of Ov00WriteMouse and Ov00WriteChar: queued answers are given in
// order, then the standing answer (1 unless set).
TOVRUN_API void SetMouseAnswer(RuntimeRecord* rt, int32_t answer);
TOVRUN_API void SetCharAnswer(RuntimeRecord* rt, int32_t answer);
TOVRUN_API void QueueMouseAnswers(RuntimeRecord* rt, const std::vector<int32_t>& answers);
TOVRUN_API void QueueCharAnswers(RuntimeRecord* rt, const std::vector<int32_t>& answers);

// A zeroed terminal record of the runtime, entered in the table of terminals.
TOVRUN_API TerminalRecord* NewTerminal(RuntimeRecord* rt, int16_t windowNumber,
                                       int32_t userMin = 0);
TOVRUN_API void FreeTerminal(TerminalRecord* term);
// Sets the default and the current clip rectangles of a bound terminal to
// its device limits.
TOVRUN_API void SetDefaultClip(TerminalRecord* term);

}  // namespace tovrun
