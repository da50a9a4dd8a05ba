// The MCDU display driver's procedures, bound by name from the driver library
// that each MCDU instance loads at start (a headless, window or serial
// driver), and the codes they take.
#pragma once
#include <cstdint>

#include "host/include/fmgs/host_record.h"

// Mcdu00Init: 1001 opens the driver (non-zero result: failure), 1000 closes it.
typedef int32_t (*McduDrvInitFn)(int32_t lCode, HostRecord* pHost);
// Mcdu00AffVoyant: one lamp on or off.
typedef void (*McduDrvLampFn)(int32_t lLamp, int32_t lState);
// Mcdu00GetKey: at most one key a call, 0 when none; *plFlag 1 asks for the
// host record's Manettes.lWinFlag to become -1.
typedef void (*McduDrvGetKeyFn)(int32_t* plKey, int32_t* plFlag);
// Mcdu00EffPage: clears the screen before a full redraw (1200).
typedef void (*McduDrvClearFn)(int32_t lCode);
// Mcdu00AffPage: shows what was drawn, 1203 after a full redraw, 1204 after a
// partial update.
typedef void (*McduDrvShowFn)(int32_t lCode);
// Mcdu00AffTexte: one run of characters of one colour at column 1..24 of
// line 1..14; bit 7 of a character selects the large font.
typedef void (*McduDrvTextFn)(int32_t lZero1, int32_t lZero2, int32_t lColour, int32_t lCol,
                              int32_t lLine, const char* szText);
// Mcdu00GetType (A320 drivers): the hardware type of the side, asked with 1001.
typedef int32_t (*McduDrvTypeFn)(int32_t lCode);

// Lamps (Mcdu00AffVoyant) and their states.
enum McduLamp : int32_t {
  MCDU_LAMP_1000 = 1000,
  MCDU_LAMP_1001 = 1001,
  MCDU_LAMP_1002 = 1002,
  MCDU_LAMP_1003 = 1003,
  MCDU_LAMP_DISPLAY = 1012,  // the display on / off lamp
};
enum McduLampState : int32_t { MCDU_LAMP_OFF = 1100, MCDU_LAMP_ON = 1101 };

// Screen codes.
inline constexpr int32_t MCDU_CLEAR_SCREEN = 1200;
inline constexpr int32_t MCDU_SHOW_FULL = 1203;
inline constexpr int32_t MCDU_SHOW_PARTIAL = 1204;

// Screen size.
inline constexpr int32_t MCDU_COLUMNS = 24;
inline constexpr int32_t MCDU_LINES = 14;

// Colours (McduColour); 0 draws nothing.
enum McduColour : int32_t {
  MCDU_GREEN = 2,
  MCDU_CYAN = 3,
  MCDU_RED = 4,
  MCDU_MAGENTA = 5,
  MCDU_YELLOW = 6,
  MCDU_WHITE = 7,
  MCDU_AMBER = 8,
};

// Glyph codes that stand for symbols (bit 7 clear).
enum McduGlyph : uint8_t {
  MCDU_GLYPH_DOWN = 16,
  MCDU_GLYPH_UP = 17,
  MCDU_GLYPH_LEFT = 18,
  MCDU_GLYPH_RIGHT = 19,
  MCDU_GLYPH_DEGREE = 23,
  MCDU_GLYPH_BOX = 24,
  MCDU_GLYPH_OVERFLY = 25,
};
inline constexpr uint8_t MCDU_LARGE_FONT = 0x80;
