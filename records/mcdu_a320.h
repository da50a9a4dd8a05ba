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
  int32_t lDupNamesPending;  // 1 while DUPLICATE NAMES waits on a choice (read by no other module)
  uint8_t cEnd;
};

FMGS_RECORD_BOUNDS(SMcdu, cBegin, cEnd)

// Scratchpad message numbers used by other modules (A320 table). The
// A330/A340 messages the A320 table lacks (CHECK WEIGHT, CHECK TAKE OFF DATA,
// CHECK APPR SELECTION, SET GREEN DOT SPEED, MACH SEGMENT DELETED, RTA
// DELETED) have no number here: PLANNER posts them only on A330/A340 paths.
enum McduMsg : int32_t {
  MCDU_MSG_NOT_ALLOWED = 0,
  MCDU_MSG_NOT_IN_DATABASE = 1,
  MCDU_MSG_POSITION_INVALID = 3,      // "A/C POSITION INVALID"
  MCDU_MSG_ALIGN_IRS = 4,
  MCDU_MSG_AWY_WPT_MISMATCH = 5,
  MCDU_MSG_CHECK_APPR_GUIDANCE = 6,
  MCDU_MSG_CHECK_QFE = 7,
  MCDU_MSG_CLK_IS_TAKEOFF_TIME = 8,
  MCDU_MSG_CRZ_FL_ABOVE_MAX_FL = 9,
  MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL = 10,
  MCDU_MSG_DECELERATE = 11,
  MCDU_MSG_DELETING_OFFSET = 12,
  MCDU_MSG_DEST_ALTN_MISMATCH = 13,
  MCDU_MSG_DIR_TO_IN_PROCESS = 14,
  MCDU_MSG_LAT_DISCONT_AHEAD = 15,  // "DISCONTINUITY AHEAD"
  MCDU_MSG_ENTER_DEST_DATA = 16,
  MCDU_MSG_OUT_OF_RANGE = 17,
  MCDU_MSG_FORMAT_ERROR = 18,
  MCDU_MSG_ELEMENT_RETAINED = 19,
  MCDU_MSG_GPS_PRIMARY = 21,
  MCDU_MSG_GPS_PRIMARY_LOST = 22,
  MCDU_MSG_INITIALIZE_WEIGHTS = 23,
  MCDU_MSG_LIST_OF_10_IN_USE = 25,
  MCDU_MSG_LIST_OF_20_IN_USE = 26,
  MCDU_MSG_NAV_ACCUR_DOWNGRAD = 27,
  MCDU_MSG_NAV_ACCUR_UPGRAD = 28,
  MCDU_MSG_NON_UNIQUE_ROUTE = 29,
  MCDU_MSG_NOT_ALLOWED_IN_NAV = 30,
  MCDU_MSG_ONLY_SPD_ENTRY = 31,
  MCDU_MSG_PAGE_UPDATE = 32,       // "PAGE UPDATE IN PROCESS"
  MCDU_MSG_PLEASE_WAIT = 33,
  MCDU_MSG_REVISIONS_NON_STORED = 34,
  MCDU_MSG_RWY_LS_MISMATCH = 35,    // "RWY/ILS MISMATCH"
  MCDU_MSG_SELECT_SYSTEM = 36,
  MCDU_MSG_SET_HOLD_SPEED = 37,
  MCDU_MSG_SET_SPEED_AUTO = 38,
  MCDU_MSG_SPD_LIM_EXCEEDED = 39,
  MCDU_MSG_SPECIF_VORD_UNAVAIL = 41,  // "SPECIF VOR-D UNAVAIL"
  MCDU_MSG_STEP_ABOVE_MAX_FL = 42,
  MCDU_MSG_STEP_DELETED = 43,
  MCDU_MSG_STORED_ROUTE_FULL = 44,
  MCDU_MSG_TIME_CSTR_EXISTS = 45,
  MCDU_MSG_TIME_CSTR_DELETED = 46,
  MCDU_MSG_TIME_TO_EXIT = 47,
  MCDU_MSG_TMPY_EXISTS = 48,
  MCDU_MSG_NOT_SUPPORTED = 49,
  MCDU_MSG_OWN_TEXT = 50,
};

// Page events PLANNER sends through MajCurPage (negative numbers; page
// numbers are 0 and above): -1 refreshes the page shown (new predictions,
// a changed vertical revision), -2 and -3 tell of a rebuilt primary and
// secondary plan.
enum McduEvent : int32_t {
  MCDU_EVENT_DATA_CHANGED = -1,
  MCDU_EVENT_VERT_REV_CHANGED = -1,
  MCDU_EVENT_PLAN_REBUILT = -2,
  MCDU_EVENT_SEC_REBUILT = -3,
  MCDU_EVENT_SEC_CHANGED = -11,  // the other MCDU copied or deleted the secondary plan
};
