// Events board (FMGS.EVT) and debug output (FMGS.ERR, the console, or none).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "px/clock.h"
#include "px/path.h"

namespace fmgsrun {
namespace {

constexpr int32_t kDebugNone = -1;
constexpr int32_t kDebugFile = 0;
constexpr int32_t kDebugScreen = 1;
// Printer mode appends its lines to FMGS.ERR just as file mode does, but SetUpDebug gives it
// neither the size check nor the banner.
constexpr int32_t kDebugPrinter = 2;

// Null until the board starts: any event or debug call made before starts it.
FILE* g_console = nullptr;
// Stays at none until INIT_DEBUG runs SetUpDebug, so DebugLine drops whatever arrives earlier.
int32_t g_debugMode = kDebugNone;

// Absolute paths taken when the board starts, so that a module changing the
// current folder later does not scatter the files.
std::string g_evtPath, g_errPath, g_oldPath;

int32_t g_stateFileLines = 0;  // 2004 lines since the host program last asked

constexpr const char* kNotice = "                     Pilotrix FMGS trainer, host services\n";

struct Prefix {
  int32_t number;
  const char* event;
  const char* debug;
};

// Searched by exact module number, so 101 finds its own row and not that of 1. The order of the
// rows does not matter as long as numbers stay unique.
constexpr Prefix kPrefixes[] = {
    {0, "FMGSRUN   : ", "FMGSRUN   ==> "},   {1, "MCDU      : ", "MCDU      ==> "},
    {2, "FCU       : ", "FCU       ==> "},   {3, "MANETTES  : ", "MANETTES  ==> "},
    {4, "PFD       : ", "PFD       ==> "},   {5, "ND        : ", "ND        ==> "},
    {6, "MODELAV   : ", "MODELAV   ==> "},   {7, "DATABASE  : ", "DATABASE  ==> "},
    {8, "STEERER   : ", "STEERER   ==> "},   {9, "RADIONAV  : ", "RADIONAV  ==> "},
    {10, "PLANNER   : ", "PLANNER   ==> "},  {11, "COMPUTE   : ", "COMPUTE   ==> "},
    {12, "IHM       : ", "IHM       ==> "},  {13, "ACCUEIL   : ", "ACCUEIL   ==> "},
    {14, "FMGSSRV   : ", "FMGSSRV   ==> "},  {15, "MCDU2     : ", "MCDU2     ==> "},
    {50, "ACARS     : ", "ACARS     ==> "},  {51, "COM. GPR  : ", "COM. GPR  ==> "},
    {60, "FMGSCOM   : ", "FMGSCOM   ==> "},  {101, "MCDU_V    : ", "MCDU_V    ==> "},
    {102, "MCDU_P    : ", "MCDU_P    ==> "}, {201, "FCU_V \t: ", "FCU_V     ==> "},
    {202, "FCU_P    \t: ", "FCU_P     ==> "}, {301, "MANET_V   : ", "MANET_V   ==> "},
    {401, "PFD_WIN \t: ", "PFD_WIN   ==> "}, {501, "ND_WIN \t: ", "ND_WIN \t==> "},
};

// The fallback row is static, which keeps the returned reference valid after the call, as it is
// for a table row.
const Prefix& PrefixOf(int32_t module) {
  static constexpr Prefix kOther{-1, "SYSTEME   : ", "SYSTEME   ==> "};
  for (const Prefix& p : kPrefixes)
    if (p.number == module) return p;
  return kOther;
}

// When the folder cannot be read the bare name is returned, and each later open then resolves it
// against the folder current at that moment. The separator test avoids a double slash when the
// folder is "/" itself.
std::string InCurrentFolder(const char* name) {
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return name;
  std::string p = cwd;
  if (p.empty() || p.back() != '/') p += '/';
  return p + name;
}

void WriteOsLine(FILE* f) {
  if (!g_host) {
    std::fputs("          unknown OS\n", f);
    return;
  }
  // Shifting by 10 turns bytes into kilobytes. Fmgs00MemFree stops at 4 GiB - 1, so the figure
  // never exceeds 4194303 kb, however much memory is free.
  const int32_t kb = static_cast<int32_t>(Fmgs00MemFree(nullptr, nullptr) >> 10);
  switch (g_host->lOsKind) {
    case 0: std::fprintf(f, "          DOS Extender (%d kb free)\n", kb); break;
    case 1: std::fputs("          Microsoft Windows 3.1\n", f); break;
    case 2: std::fprintf(f, "          Microsoft Windows 4.0+ (%d kb free)\n", kb); break;
    case 4096: std::fprintf(f, "          Microsoft Windows NT (%d kb free)\n", kb); break;
    case fmgs::kOsLinux: std::fprintf(f, "          Linux (%d kb free)\n", kb); break;
    default: std::fputs("          unknown OS\n", f); break;
  }
}

// Creates the board anew with its banner. False when FMGS.EVT cannot be created.
bool StartBoard() {
  // Set before anything can fail, because EnsureBoard takes a non-null console to mean started: a
  // failed start is not tried again by every later message.
  g_console = stdout;
  g_evtPath = InCurrentFolder("FMGS.EVT");
  g_errPath = InCurrentFolder("FMGS.ERR");
  g_oldPath = InCurrentFolder("FMGS.OLD");
  // This open empties the board of the previous run; all later writes open in append mode and so
  // add to it.
  FILE* f = std::fopen(g_evtPath.c_str(), "w+");
  if (!f) return false;
  std::fclose(f);
  px::SystemTime t = px::UtcNow();
  f = std::fopen(g_evtPath.c_str(), "a");
  if (!f) return false;
  std::fputs("A320 FMGS Pilotrix events board:\n", f);
  std::fprintf(f, "          %04d-%02d-%02d  %02d:%02d.%02d Software '%s', V%1.2f\n", t.wYear,
               t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, kVersionText, kVersionNumber);
  WriteOsLine(f);
  std::fputs(kNotice, f);
  std::fputs("\n", f);
  std::fclose(f);
  return true;
}

// Guards only the implicit start. INIT_START calls StartBoard directly, so a board begun by an
// earlier message is emptied and gets a new banner.
void EnsureBoard() {
  if (!g_console) StartBoard();
}

// Debug set-up from [DEBUG] output of FMGS.INI.
void SetUpDebug() {
  // The FMGS.ERR and FMGS.OLD paths used below are filled in by StartBoard, so the board must come
  // first.
  EnsureBoard();
  std::string ini = RootDir();
  ini += ini.empty() ? "FMGS.INI" : "\\FMGS.INI";
  char word[71] = "";
  Fmgs00GetProfileString("DEBUG", "output", "none", word, sizeof word, ini.c_str());
  // The comparison is exact and case-sensitive. A word matching none of the four leaves the mode
  // as it was.
  if (std::strcmp(word, "none") == 0) g_debugMode = kDebugNone;
  else if (std::strcmp(word, "screen") == 0) g_debugMode = kDebugScreen;
  else if (std::strcmp(word, "file") == 0) g_debugMode = kDebugFile;
  else if (std::strcmp(word, "printer") == 0) g_debugMode = kDebugPrinter;
  if (g_debugMode != kDebugFile) return;

  struct stat st;
  // The limit lives in the host record, so without one the file just keeps growing. The test is
  // strict: with a limit of 1000, a file of 1000 bytes stays and one of 1001 is moved to FMGS.OLD.
  if (g_host && ::stat(g_errPath.c_str(), &st) == 0 &&
      static_cast<int64_t>(st.st_size) > static_cast<int64_t>(g_host->lErrFileMax)) {
    // One older generation is kept; the previous FMGS.OLD is lost at each turnover.
    std::remove(g_oldPath.c_str());
    std::rename(g_errPath.c_str(), g_oldPath.c_str());
  }
  FILE* f = std::fopen(g_errPath.c_str(), "a");
  if (!f) {
    if (FILE* c = std::fopen(g_errPath.c_str(), "w")) std::fclose(c);
    f = std::fopen(g_errPath.c_str(), "a");
  }
  if (!f) return;
  px::SystemTime t = px::UtcNow();
  std::fputs("FMGS message output:\n", f);
  std::fprintf(f, "          %04d-%02d-%02d  %02d:%02d.%02d Software '%s' V%1.2f\n", t.wYear,
               t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, kVersionText, kVersionNumber);
  std::fputs(kNotice, f);
  std::fclose(f);
}

// Consumes args at most once, since just one branch formats them; a second use would need va_copy.
// In file and printer modes the file is opened and closed for each line, so a line is handed to
// the system before the call returns.
void DebugLine(int32_t module, const char* format, va_list args) {
  EnsureBoard();
  if (g_debugMode == kDebugFile || g_debugMode == kDebugPrinter) {
    FILE* f = std::fopen(g_errPath.c_str(), "a");
    if (!f) return;
    std::fputs(PrefixOf(module).debug, f);
    if (format) std::vfprintf(f, format, args);
    std::fputs("\n", f);
    std::fclose(f);
  } else if (g_debugMode == kDebugScreen) {
    // Screen output is cut at 499 characters and, unlike the file output, gets no module prefix
    // and no line end, so the format has to bring its own.
    char text[500] = "";
    if (format) std::vsnprintf(text, sizeof text, format, args);
    std::fputs(text, g_console);
    std::fflush(g_console);
  }
}

}  // namespace
}  // namespace fmgsrun

using namespace fmgsrun;

extern "C" {

// Answers 0 even when the board cannot be opened, so the result tells nothing about the write;
// callers in the other sources return their own error code after reporting.
int32_t Fmgs00NewsSend(int32_t module, int32_t code, const char* format, ...) {
  // Counted whether or not the board can be written.
  if (code == ERR_STATE_FILE) ++g_stateFileLines;
  EnsureBoard();
  FILE* f = std::fopen(g_evtPath.c_str(), "a");
  if (!f) return 0;
  std::fputs(PrefixOf(module).event, f);
  // The code is padded to four digits, 7 giving "0007". No line end is added after the text, so
  // each format must finish with one.
  std::fprintf(f, "%04d   ==> ", code);
  if (format) {
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
  }
  std::fclose(f);
  return 0;
}

int32_t Fmgs00DebugSend(int32_t module, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugLine(module, format, args);
  va_end(args);
  return 0;
}

// Formats here because a variadic call cannot pass its arguments on to another one. Text beyond
// 511 characters is cut.
int32_t Fmgs00DebugBreak(int32_t module, const char* format, ...) {
  char text[512] = "";
  if (format) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  // The text goes on as data: a '%' in it is not formatted again.
  return Fmgs00DebugSend(module, "%s", text);
}

// Answers 1 for success and 0 for failure, the reverse of Fmgs00Init, which compares with 1 and
// translates the result into its own codes.
int32_t Fmgs00DebugInit(int32_t code) {
  switch (code) {
    case INIT_START:
      return StartBoard() ? 1 : 0;
    case INIT_DEBUG:
      SetUpDebug();
      // Reports success even if FMGS.ERR could not be opened, since SetUpDebug returns nothing.
      return 1;
    case 0:
    case 1:
    case INIT_END:
      return 1;
    default:
      // Goes to stdout directly because g_console may still be null here.
      std::fputs("console: problem\n", stdout);
      return 0;
  }
}

}  // extern "C"

// Reading also resets the count, so each line is reported once: after three such lines the first
// call gives 3 and the next 0.
int32_t fmgsrun::TakeStateFileLines() {
  const int32_t n = g_stateFileLines;
  g_stateFileLines = 0;
  return n;
}
