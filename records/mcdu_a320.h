// SMcdu, A320 layout: begin and end markers around eight services and four
// words; no PROG reference service, no NAV B/UP words.
#pragma once
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SMcdu {
  SharedRecordHeader Header;  // address of cBegin, address of cEnd
  uint8_t cBegin;
  void (*MajPerf)();
  int32_t (*MajCurPage)(int32_t lPage);
  int32_t (*AffMessageTexte)(int32_t lMode, int32_t lColour, int32_t lNumber,
                             const char* szText, int32_t lRedraw);
  int32_t (*EffMessage)(int32_t lNumber, const char* szText, int32_t lRedraw);
  int32_t (*EffAllMessages)(int32_t lRedraw);
  int32_t (*EndInitPages)();
  int32_t (*DumpCurPage)(const char* szPath);
  int32_t (*DumpAllPages)(const char* szPath);
  int32_t lCurFpln;
  int32_t lCurPage;
  int32_t lFirstLine;
  int32_t lDupNamesPending;
  uint8_t cEnd;
};

FMGS_RECORD_BOUNDS(SMcdu, cBegin, cEnd)

// Scratchpad message numbers used by other modules (A320 table).
enum McduMsg : int32_t {
  MCDU_MSG_NOT_ALLOWED = 0,
  MCDU_MSG_CLK_IS_TAKEOFF_TIME = 8,
  MCDU_MSG_LAT_DISCONT_AHEAD = 15,  // "DISCONTINUITY AHEAD"
  MCDU_MSG_ENTER_DEST_DATA = 16,
  MCDU_MSG_STEP_DELETED = 43,
  MCDU_MSG_TIME_TO_EXIT = 47,
  MCDU_MSG_OWN_TEXT = 50,
};
