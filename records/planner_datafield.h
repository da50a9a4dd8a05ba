// Data-field descriptor: one value that an MCDU page shows and may accept.
// The owner (PLANNER, DATABASE, the MCDU itself) keeps the descriptor in its
// shared record; the MCDU formats *pValue by lFormat and calls pHandler.
#pragma once
#include <cstdint>

// Handler of a field: operation code and the parsed entry; result code.
using FieldHandler = int32_t (*)(int32_t lOp, void* pValue);

struct DataField {
  int32_t lEntered;      // 1 after a pilot entry (large font), 0 after CLR or at start
  int32_t lState;        // display state (FieldState below)
  int32_t lFormat;       // value format 1..30
  void* pValue;          // the value; its type follows lFormat
  FieldHandler pHandler; // null: shown only, never edited
};

// Display states.
enum FieldState : int32_t {
  FIELD_EMPTY = 0,
  FIELD_BOXES = 1,
  FIELD_DASHES_FIXED = 2,
  FIELD_DASHES = 3,
  FIELD_BRACKETS = 4,
  FIELD_BLANK = 5,
  FIELD_BRACKETS_STAR = 6,
  FIELD_STAR_BRACKETS = 7,
  FIELD_VALUE = 8,
  FIELD_GREEN = 9,
  FIELD_CYAN = 10,
  FIELD_AMBER = 11,
  FIELD_YELLOW = 12,
  FIELD_VALUE_LARGE = 13,
  FIELD_DASHES_SMALL = 14,
  FIELD_MAGENTA = 15,
};

// Field operations the A330/A340 MCDU sends (the A320 MCDU numbers commit to
// resume 9, 10, 12, 13, 14).
enum FieldOp : int32_t {
  FIELD_OP_ENTER = 0,
  FIELD_OP_CLEAR = 1,
  FIELD_OP_CHECK = 7,
#ifdef FMGS_EDITION_A320
  FIELD_OP_COMMIT = 9,
  FIELD_OP_DUPLICATE = 10,
  FIELD_OP_SELECT = 12,
  FIELD_OP_UNKNOWN = 13,
  FIELD_OP_RESUME = 14,
#else
  FIELD_OP_COMMIT = 10,
  FIELD_OP_DUPLICATE = 11,
  FIELD_OP_SELECT = 13,
  FIELD_OP_UNKNOWN = 14,
  FIELD_OP_RESUME = 15,
#endif
};

// Handler results the MCDU acts on.
enum FieldResult : int32_t {
  FIELD_REDRAW = 0,
  FIELD_REDRAW_NEXT = 1,
  FIELD_REDRAW_PAGE = 2,
  FIELD_OUT_OF_RANGE = 3,
  FIELD_NOT_ALLOWED = 4,
  FIELD_NOT_IN_DATABASE = 5,
  FIELD_NOTHING = 6,
  FIELD_ELEMENT_RETAINED = 7,
  FIELD_FORMAT_ERROR = 8,
  FIELD_CHECK_PASSED = 9,
  FIELD_HOLD_DUPLICATE = 10,
  FIELD_OPEN_NEW_RWY = 11,         // answer to FIELD_OP_UNKNOWN: the NEW RUNWAY page
  FIELD_OPEN_NEW_WPT = 12,         // answer to FIELD_OP_UNKNOWN: the NEW WAYPOINT page
  FIELD_HOLD_UNKNOWN = 14,
  FIELD_DEST_ALTN_MISMATCH = 15,   // "DEST/ALTN MISMATCH"
  FIELD_LIST_FULL = 16,            // "LIST OF 20 IN USE"
  FIELD_NOT_ALLOWED_IN_NAV = 17,
  FIELD_AWY_WPT_MISMATCH = 21,     // "AWY/WPT MISMATCH"
  FIELD_ONLY_SPD_ENTRY = 22,       // "ONLY SPD ENTRY ALLOWED"
  FIELD_STEP_ABOVE_MAX_FL = 24,    // "STEP ABOVE MAX FL"
  FIELD_NO_INTERSECTION = 25,      // "NO INTERSECTION FOUND"
  FIELD_OPEN_NEW_WPT_LL = 27,      // answer to FIELD_OP_UNKNOWN: NEW WAYPOINT, position complete
  FIELD_TIME_MARKERS_FULL = 28,    // "TIME MARKER LIST FULL"
  FIELD_NO_MEMORY = 1020,          // a heap allocation failed: the MCDU shows nothing
};
