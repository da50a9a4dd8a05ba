// The display hub: the one QApplication of the process, shared by every Qt
// window driver (each links this library, libpxhub.so). It is made on first
// use on the host's thread, on the platform the rule of pxhub/platform.h
// chooses, with LC_NUMERIC set back to "C" afterwards; drivers pump its
// pending events without blocking whenever the host calls them.
//
//   pxhub::Start(&Report);      // at the driver's start: Qt runs, or false
//   ... new QWidget windows ...
//   pxhub::Pump();              // in every driver call of a cycle
//   pxhub::Stop();              // at the driver's end, its windows deleted
//
// A display that goes away (the X server ended) stops the pumping: the host
// program sees it (PxHubDisplayLost) and ends its run as at Ctrl-C.
#pragma once
#include <cstdint>
#include <string>

#define PXHUB_API __attribute__((visibility("default")))

class QFont;
class QWidget;

namespace pxhub {

// A line for the host services: kind kReportNews goes to the events board,
// kReportDebug to the debug output.
inline constexpr int32_t kReportNews = 0;
inline constexpr int32_t kReportDebug = 1;
using ReportFn = void (*)(int32_t kind, const char* line);

// Makes the QApplication when none exists (the first caller's `report`
// gets the fallback line and the platform chosen); true once Qt runs with
// widgets. A program that made its own QApplication keeps it.
PXHUB_API bool Start(ReportFn report);
// One user less; the last deletes the QApplication made by Start (its
// windows must be gone). A later Start makes a new one.
PXHUB_API void Stop();
PXHUB_API bool Started();
// Handles the pending events and returns at once; nothing once the display
// the windows are on went away (one events-board line says so).
PXHUB_API void Pump();
// True once a display the windows were on went away in this process.
PXHUB_API bool DisplayLost();
// The Qt platform in use ("" before Start).
PXHUB_API std::string Platform();
// True when windows are shown on a real display.
PXHUB_API bool OnScreen();
// The windows' fixed-pitch font (DejaVu Sans Mono Bold) at a pixel size.
PXHUB_API QFont ScreenFont(int32_t pixelSize);

// Places a top-level window before it is shown: where the trainee left it
// in the last run (remembered under its title, "MCDU 1", "ND 2", "FCU") when
// that place is still on a screen, else laid out with the windows placed
// before it that are still where they were put (pxhub/layout.h): frames
// counted, in the order that lets them all fit, where windows must overlap
// the higher one on top; on a display, a window with a minimum size below
// its size may be shrunk to find room.
PXHUB_API void PlaceWindow(QWidget& w);
// Remembers where the window is (and its size when it can be resized), for
// the next run; at the driver's end, before the window goes.
PXHUB_API void RememberWindow(const QWidget& w);
// Places are remembered only on a real display ($XDG_CONFIG_HOME/Pilotrix/
// windows.ini, else ~/.config/...); tests turn this on offscreen.
PXHUB_API void RememberOffscreen(bool on);

}  // namespace pxhub

extern "C" {
// The prompt of the host services (found by Fmgs00Prompt in the loaded
// hub): a modal message box with OK over Windows-1252 title and text that
// returns when closed, answering 1; 0 and nothing shown when Qt does not
// run or runs offscreen (unless dialogs were asked for offscreen).
typedef int32_t (*PxHubPromptFn)(const char* szTitle, const char* szText);
PXHUB_API int32_t PxHubPrompt(const char* szTitle, const char* szText);
// 1: prompts open their dialog offscreen too (tests); 0: they do not.
PXHUB_API void PxHubPromptOffscreen(int32_t lOn);
// 1 once a display the windows were on went away (the host program ends its
// run then, as at Ctrl-C); 0 before.
PXHUB_API int32_t PxHubDisplayLost(void);
// The call made, once, on the host's thread, when Qt itself ends the program
// over a lost display (from inside its dispatch, before the program's exit
// goes on): the host program saves the lesson there and ends.
PXHUB_API void PxHubWhenDisplayLost(void (*pfnLost)(void));
// The host program's question, asked while a prompt's box is up and before
// one opens: non-zero once the run is to end (Ctrl-C). The box then closes
// (the prompt answers 1, as closed) and no other opens (they answer 0, and
// go to the events board).
PXHUB_API void PxHubWhenToStop(int32_t (*pfnStopAsked)(void));
// The events-board line of a display named but not reachable, whose windows
// went offscreen at the hub's start ("" when none).
PXHUB_API const char* PxHubDisplayNotOpened(void);
}
