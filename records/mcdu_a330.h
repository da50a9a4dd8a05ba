// SMcdu, A330/A340 layout: the services other modules call on an MCDU and
// the words they read. Every member keeps the order the MCDU publishes.
#pragma once
#include <cstdint>

#include <cstddef>

#include "host/include/fmgs/shared_record.h"

struct SMcdu {
  SharedRecordHeader Header;  // address of lReserved; address just past the record
  int32_t lReserved;  // stays 0
  void (*MajPerf)();                          // PERF page refresh after a phase change
  int32_t (*MajCurPage)(int32_t lPage);       // show page n (n >= 0) or event n (-1..-13)
  int32_t (*AffMessageTexte)(int32_t lMode, int32_t lColour, int32_t lNumber,
                             const char* szText, int32_t lRedraw);
  int32_t (*EffMessage)(int32_t lNumber, const char* szText, int32_t lRedraw);  // 0 or 1015
  int32_t (*EffAllMessages)(int32_t lRedraw);                                  // 0 or 1015
  int32_t (*EndInitPages)();                                                   // 0 or 1013
  int32_t (*CheckProgToWpt)(const char* szIdent, const char* szIcao);          // 1 or 0
  int32_t lCurFpln;    // 0 primary, 1 secondary, 2 temporary, 3 back-up
  int32_t lCurPage;    // -1 before the first page
  int32_t lFirstLine;  // first flight-plan element shown on F-PLN
  int32_t bDupPending; // DUPLICATE NAMES choice pending
  int32_t lKeyState;   // 1 normal, 2 NAV B/UP, 0 display off
  double dBupTime;     // seconds spent in NAV B/UP
};

// The two addresses a binder passes to Fmgs01Test: the first member after the
// header and the first byte past the record.
namespace fmgs {
template <>
struct RecordBounds<SMcdu> {
  static constexpr size_t kFirst = offsetof(SMcdu, lReserved);
  static constexpr size_t kLast = sizeof(SMcdu);
};
}  // namespace fmgs

// Scratchpad message numbers used by other modules and by the MCDU itself
// (A330/A340 table).
enum McduMsg : int32_t {
  MCDU_MSG_NOT_ALLOWED = 0,
  MCDU_MSG_NOT_IN_DATABASE = 1,
  MCDU_MSG_POSITION_INVALID = 3,
  MCDU_MSG_ALIGN_IRS = 4,
  MCDU_MSG_AWY_WPT_MISMATCH = 5,
  MCDU_MSG_CHECK_APPR_SELECTION = 7,
  MCDU_MSG_CHECK_NORTH_REF = 8,
  MCDU_MSG_CHECK_QFE = 9,
  MCDU_MSG_CHECK_TAKE_OFF_DATA = 10,
  MCDU_MSG_CHECK_WEIGHT = 11,
  MCDU_MSG_CLK_IS_TAKEOFF_TIME = 12,
  MCDU_MSG_CRZ_FL_ABOVE_MAX_FL = 13,
  MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL = 14,
  MCDU_MSG_DECELERATE = 15,
  MCDU_MSG_DELETING_OFFSET = 16,
  MCDU_MSG_DEST_ALTN_MISMATCH = 17,
  MCDU_MSG_DIR_TO_IN_PROCESS = 18,
  MCDU_MSG_ENTER_DEST_DATA = 19,
  MCDU_MSG_OUT_OF_RANGE = 20,
  MCDU_MSG_ELEMENT_RETAINED = 21,
  MCDU_MSG_FORMAT_ERROR = 22,
  MCDU_MSG_GPS_PRIMARY = 24,
  MCDU_MSG_GPS_PRIMARY_LOST = 25,
  MCDU_MSG_INITIALIZE_WEIGHTS = 26,
  MCDU_MSG_LAT_DISCONT_AHEAD = 28,
  MCDU_MSG_LIST_OF_10_IN_USE = 29,
  MCDU_MSG_LIST_OF_20_IN_USE = 30,
  MCDU_MSG_MACH_SEGMENT_DELETED = 31,
  MCDU_MSG_NAV_ACCUR_DOWNGRAD = 32,
  MCDU_MSG_NAV_ACCUR_UPGRAD = 33,
  MCDU_MSG_NO_INTERSECTION = 34,
  MCDU_MSG_NOT_ALLOWED_IN_NAV = 35,
  MCDU_MSG_NON_UNIQUE_ROUTE = 36,
  MCDU_MSG_ONLY_SPD_ENTRY = 37,
  MCDU_MSG_PAGE_UPDATE = 38,       // "PAGE UPDATE IN PROCESS"
  MCDU_MSG_PLEASE_WAIT = 39,
  MCDU_MSG_REVISIONS_NON_STORED = 40,
  MCDU_MSG_RTA_DELETED = 41,
  MCDU_MSG_RTA_EXISTS = 42,
  MCDU_MSG_RWY_LS_MISMATCH = 43,
  MCDU_MSG_SELECT_SYSTEM = 44,
  MCDU_MSG_SELECT_TRUE = 45,
  MCDU_MSG_SETTING_SPD_RTA = 46,
  MCDU_MSG_SET_HOLD_SPEED = 47,
  MCDU_MSG_SET_GREEN_DOT_SPEED = 48,
  MCDU_MSG_SET_SPEED_AUTO = 49,
  MCDU_MSG_SPD_LIM_EXCEEDED = 50,
  MCDU_MSG_SPECIF_VORD_UNAVAIL = 52,
  MCDU_MSG_STEP_ABOVE_MAX_FL = 53,
  MCDU_MSG_STEP_DELETED = 54,
  MCDU_MSG_STORED_ROUTE_FULL = 55,
  MCDU_MSG_TIME_CSTR_EXISTS = 56,
  MCDU_MSG_TIME_CSTR_DELETED = 57,
  MCDU_MSG_TIME_MARKER_FULL = 58,
  MCDU_MSG_TIME_TO_EXIT = 59,
  MCDU_MSG_TMPY_EXISTS = 60,
  MCDU_MSG_OWN_TEXT = 61,
  MCDU_MSG_NOT_SUPPORTED = 62,
};

// Page events another module sends through MajCurPage (negative numbers;
// page numbers are 0 and above).
enum McduEvent : int32_t {
  MCDU_EVENT_DATA_CHANGED = -1,
  MCDU_EVENT_PLAN_REBUILT = -9,
  MCDU_EVENT_SEC_REBUILT = -10,
  MCDU_EVENT_SEC_CHANGED = -11,    // the secondary plan copied or deleted
  MCDU_EVENT_SEC_ACTIVATED = -12,  // the secondary plan became the active one
  MCDU_EVENT_VERT_REV_CHANGED = -13,
};
