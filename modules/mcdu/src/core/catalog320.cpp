// The A320 page catalogue: DefPages320 with its own pages, the LSK actions
// and callback counts of every A320 page, and the pages built in code. The
// DATA and SEC pages are in catalog320_data.cpp and catalog320_sec.cpp. The
// handlers are the shared ones of the page of the same identity; the A320
// catalogue fills only the slots its pages use.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/data.h"
#include "pages/fpln.h"
#include "pages/hold.h"
#include "pages/nav.h"
#include "pages/sec.h"
#include "pages/revisions.h"
#include "pages/verrev.h"

namespace mcdu {
namespace {

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine that sets its lines, fields, keys and callbacks.
constexpr CatalogPage kDefPages320[] = {
    {PAGE_INIT_A, kFile, 16, InitInitA, QuitInitA, LskInitA, nullptr, ChkInitA, FillPage320<PAGE_INIT_A>},
    {PAGE_INIT_B, kFile, 17, InitInitB, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_INIT_B>},
    {PAGE_WIND, kFile, 22, InitHistWind320, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_WIND>},
    {PAGE_AIRCRAFT_STATUS, kFile, 6, InitAcStatus, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_AIRCRAFT_STATUS>},
    {PAGE_MCDU_MENU, kCode, 0, InitMcduMenu320, QuitMcduMenu320, nullptr, nullptr, nullptr, FillPage320<PAGE_MCDU_MENU>},
    {PAGE_FUEL_PREDICTION, kFile, 23, InitFuelPred, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_FUEL_PREDICTION>},
    {PAGE_PERF_TAKE_OFF, kFile, 17, InitPerfTakeOff, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_PERF_TAKE_OFF>},
    {PAGE_PERF_CLIMB, kFile, 26, InitPerfClb, QuitPerf, LskPerfClb, nullptr, nullptr, FillPage320<PAGE_PERF_CLIMB>},
    {PAGE_PERF_CRUISE, kFile, 16, InitPerfCrz, QuitPerf, LskPerfCrz, nullptr, nullptr, FillPage320<PAGE_PERF_CRUISE>},
    // The forecast lines are checked as cruise-wind lines: the A320 forecast
    // takes a two- or three-part wind on each line.
    {PAGE_PERF_DES_FORECAST, kFile, 13, InitDesWind320, nullptr, nullptr, nullptr, ChkCrzWind, FillPage320<PAGE_PERF_DES_FORECAST>},
    {PAGE_PERF_DESCENT, kFile, 27, InitPerfDes, QuitPerf, nullptr, nullptr, nullptr, FillPage320<PAGE_PERF_DESCENT>},
    {PAGE_PERF_APPR, kFile, 23, InitPerfApproach, nullptr, nullptr, nullptr, ChkPerfApproach, FillPage320<PAGE_PERF_APPR>},
    {PAGE_PERF_GO_AROUND, kFile, 11, InitPerfGoAround, QuitPerf, nullptr, nullptr, nullptr, FillPage320<PAGE_PERF_GO_AROUND>},
    {PAGE_AIRCRAFT_STATUS_STORED, kFile, 10, InitAcStatus, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_AIRCRAFT_STATUS_STORED>},
    {PAGE_ROUTE_SELECTION, kFile, 43, InitRteSelA, QuitRteSelA, nullptr, nullptr, nullptr, FillPage320<PAGE_ROUTE_SELECTION>},
    {PAGE_FLIGHT_PLAN_A, kFile, 31, InitFplnA, nullptr, LskFpln, ClrFpln, ChkFpln, FillPage320<PAGE_FLIGHT_PLAN_A>},
    {PAGE_FLIGHT_PLAN_B, kFile, 30, InitFplnB, nullptr, LskFpln, ClrFpln, ChkFpln, FillPage320<PAGE_FLIGHT_PLAN_B>},
    {PAGE_LATERAL_REVISION, kFile, 28, InitLatRev, nullptr, LskLatRev, nullptr, ChkLatRev, FillPage320<PAGE_LATERAL_REVISION>},
    {PAGE_RADIO_NAV, kFile, 15, InitRadNav, nullptr, LskRadNav, ClrRadNav, nullptr, FillPage320<PAGE_RADIO_NAV>},
    {PAGE_DEPARTURE, kFile, 17, InitDepartures, nullptr, LskDepartures, nullptr, nullptr, FillPage320<PAGE_DEPARTURE>},
    {PAGE_ARRIVAL, kFile, 18, InitArrival, nullptr, LskArrival, nullptr, nullptr, FillPage320<PAGE_ARRIVAL>},
    {PAGE_TEMPORARY_FPLN_A, kFile, 14, InitTmpyA, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_TEMPORARY_FPLN_A>},
    {PAGE_TEMPORARY_FPLN_B, kFile, 13, InitTmpyB, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_TEMPORARY_FPLN_B>},
    {PAGE_APPROACH_VIAS, kFile, 10, InitVias, QuitVias, LskVias, nullptr, nullptr, FillPage320<PAGE_APPROACH_VIAS>},
    {PAGE_POSITION_MONITOR, kFile, 16, InitPosMonitor, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_POSITION_MONITOR>},
    {PAGE_SELECTED_NAVAIDS, kFile, 16, InitSelNavaids, nullptr, LskSelNavaids, ClrSelNavaids, ChkSelNavaids, FillPage320<PAGE_SELECTED_NAVAIDS>},
    {PAGE_HOLD, kFile, 11, InitHoldPage, nullptr, LskHold, nullptr, ChkHold, FillPage320<PAGE_HOLD>},
    {PAGE_VERTICAL_REVISION, kFile, 26, InitVerRev, nullptr, LskVerRev, nullptr, ChkVerRev, FillPage320<PAGE_VERTICAL_REVISION>},
    {PAGE_PROGRESS, kCode, 40, InitProg, nullptr, nullptr, ClrProg, ChkProg, FillPage320<PAGE_PROGRESS>},
    {PAGE_DIR_TO, kFile, 23, InitDirTo, nullptr, LskDirTo, nullptr, nullptr, FillPage320<PAGE_DIR_TO>},
    {PAGE_OFFSET, kFile, 2, nullptr, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_OFFSET>},
    {PAGE_ROUTE, kFile, 46, InitDataRte, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_ROUTE>},
    {PAGE_STORED_ROUTE, kFile, 38, InitStoredRteList, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_STORED_ROUTE>},
    {PAGE_NEW_ROUTE, kFile, 5, InitNewRte, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_NEW_ROUTE>},
    {PAGE_ALTERNATE, kCode, 34, InitAltn, nullptr, LskAltn, nullptr, ChkAltn, FillPage320<PAGE_ALTERNATE>},
    {PAGE_STEP_PRED, kFile, 6, InitStepPred, nullptr, LskStepPred, nullptr, ChkStepPred, FillPage320<PAGE_STEP_PRED>},
    {PAGE_ALTN_ROUTE, kFile, 43, InitRteSelB, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_ALTN_ROUTE>},
    {PAGE_CLB_DES_FPLN, kFile, 14, InitFplnClbDes, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_CLB_DES_FPLN>},
    {PAGE_GPS_MONITOR, kCode, 20, InitGpsMonitor, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_GPS_MONITOR>},
    {PAGE_PREDICTIVE_GPS, kCode, 11, InitPredGps, nullptr, nullptr, ClrPredGps, nullptr, FillPage320<PAGE_PREDICTIVE_GPS>},
};

// Every A320 page by number: its LSK actions and its callback count.
constexpr PageKeys320 kKeys320[] = {
    {PAGE_INIT_A, {{0, 1, 0}, {1, 1, 3}, {2, 1, 5}, {3, 1, 6}, {4, 1, 8}, {5, 3, 9}, {6, 6, 1}, {7, 1, 4}, {8, 9, 0}, {9, 1, 7}, {10, 9, 7}, {11, 1, 11}, {12, 9, 6}, {13, 9, 2}, {14, 9, 3}}, 8},
    {PAGE_INIT_B, {{0, 1, 0}, {2, 10, 6}, {4, 10, 10}, {6, 3, 1}, {7, 1, 3}, {12, 2, 0}}, 1},
    {PAGE_WIND, {{0, 6, 7}, {1, 6, 10}, {2, 6, 13}, {3, 6, 16}, {4, 6, 19}, {11, 9, 1}}, 2},
    {PAGE_AIRCRAFT_STATUS, {{2, 9, 0}, {11, 1, 5}}, 1},
    {PAGE_DATA_INDEX, {{0, 2, 14}, {1, 2, 24}, {2, 2, 44}, {3, 2, 82}, {4, 2, 3}, {6, 9, 0}, {7, 9, 1}, {8, 9, 2}, {9, 2, 83}, {10, 2, 73}}, 3},
    {PAGE_MCDU_MENU, {{0, 2, 3}, {11, 2, -1}}, 0},
    {PAGE_FUEL_PREDICTION, {{2, 3, 2}, {3, 10, 4}, {4, 10, 6}, {8, 10, 14}, {9, 3, 0}, {10, 6, 10}, {11, 6, 12}}, 0},
    {PAGE_PERF_TAKE_OFF, {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}, {4, 3, 5}, {7, 1, 11}, {8, 3, 9}, {9, 1, 8}, {10, 1, 7}, {11, 2, 8}}, 0},
    {PAGE_PERF_CLIMB, {{1, 1, 5}, {3, 1, 8}, {5, 9, 0}, {7, 1, 25}, {11, 2, 9}}, 3},
    {PAGE_PERF_CRUISE, {{1, 1, 5}, {3, 1, 15}, {5, 9, 0}, {7, 2, 10}, {11, 2, 11}}, 2},
    {PAGE_PERF_DES_FORECAST, {{0, 13, 1}, {1, 13, 4}, {2, 13, 7}, {3, 13, 10}, {5, 2, -1}, {7, 1, 0}}, 0},
    {PAGE_PERF_DESCENT, {{1, 1, 5}, {2, 3, 6}, {5, 9, 0}, {7, 1, 26}, {11, 2, 12}}, 3},
    {PAGE_PERF_APPR, {{0, 1, 4}, {1, 1, 5}, {2, 3, 7}, {3, 1, 6}, {4, 1, 9}, {5, 9, 0}, {7, 1, 12}, {8, 1, 13}, {9, 9, 1}, {10, 9, 2}, {11, 9, 3}}, 4},
    {PAGE_PERF_GO_AROUND, {{4, 3, 8}, {5, 9, 0}, {10, 1, 10}, {11, 9, 1}}, 2},
    {PAGE_WAYPOINT, {{0, 1, 0}}, 1},
    {PAGE_WAYPOINT_LL, {{0, 1, 0}}, 1},
    {PAGE_NEW_WAYPOINT, {{0, 1, 0}, {1, 6, 1}, {2, 7, 3}, {3, 8, 6}, {10, 9, 1}}, 2},
    {PAGE_NEW_WAYPOINT_LL, {{10, 9, 1}, {11, 9, 0}}, 2},
    {PAGE_STORED_WAYPOINT, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_AIRCRAFT_STATUS_STORED, {{2, 9, 1}, {10, 9, 0}, {11, 1, 9}}, 2},
    {PAGE_STORED_WAYPOINT_PBD, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_WAYPOINT_PBX, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_NEW_WAYPOINT_PBD, {{10, 9, 1}, {11, 9, 0}}, 2},
    {PAGE_NEW_WAYPOINT_PBX, {{10, 9, 1}, {11, 9, 0}}, 2},
    {PAGE_NAVAID, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_ILS, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_LOC, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_VOR, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_VORDME, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_DME, {{0, 1, 0}}, 1},
    {PAGE_NAVAID_NDB, {{0, 1, 0}}, 1},
    {PAGE_NEW_NAVAID, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_ILS, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_LOC, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_VOR, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {5, 1, 7}, {6, 1, 5}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_NEW_NAVAID_VORDME, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 7}, {5, 1, 8}, {6, 1, 5}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_NEW_NAVAID_DME, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 6}, {5, 1, 7}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_NEW_NAVAID_NDB, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_STORED_NAVAID, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_NAVAID_LOC, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_NAVAID_VOR, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_NAVAID_VORDME, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_NAVAID_DME, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_STORED_NAVAID_NDB, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_RUNWAY, {{0, 1, 0}}, 1},
    {PAGE_RUNWAY_ILS, {{0, 1, 0}}, 1},
    {PAGE_NEW_RUNWAY, {{0, 1, 0}, {1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {10, 9, 1}}, 2},
    {PAGE_NEW_RUNWAY_ILS, {{0, 1, 0}, {1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {6, 1, 6}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_STORED_RUNWAY, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_NEW_NAVAID_CLASS2, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_CLASS3, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {6, 1, 8}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_NEW_NAVAID_CLASS12, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {8, 1, 6}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_CLASS13, {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {6, 1, 7}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_STORED_RUNWAY_PLAIN, {{0, 1, 0}, {9, 9, 3}, {10, 9, 4}, {13, 9, 0}, {14, 9, 1}}, 5},
    {PAGE_RUNWAY_PLAIN, {{0, 1, 0}}, 1},
    {PAGE_NEW_RUNWAY_STORE, {{1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {10, 2, -1}, {11, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_CLASS4, {{1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}}, 2},
    {PAGE_NEW_NAVAID_CLASS4_STORE, {{1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_NEW_NAVAID_CLASS14, {{1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2}}, 3},
    {PAGE_DUPLICATE_NAME, {{0, 9, 2}, {1, 9, 3}, {2, 9, 4}, {3, 9, 5}, {4, 9, 6}, {5, 9, 7}, {13, 9, 0}, {14, 9, 1}}, 8},
    {PAGE_DUPLICATE_NAME_NAVAID, {{0, 9, 2}, {1, 9, 3}, {2, 9, 4}, {3, 9, 5}, {4, 9, 6}, {5, 9, 7}, {13, 9, 0}, {14, 9, 1}}, 8},
    {PAGE_WAYPOINT_PBD, {{0, 1, 0}}, 1},
    {PAGE_WAYPOINT_PBX, {{0, 1, 0}}, 1},
    {PAGE_ROUTE_SELECTION, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_FLIGHT_PLAN_A, {{0, 11, 17}, {1, 11, 17}, {2, 11, 17}, {3, 11, 17}, {4, 11, 17}, {6, 3, 28}, {7, 3, 28}, {8, 3, 28}, {9, 3, 28}, {10, 3, 28}, {12, 2, 65}, {13, 9, 1}, {14, 9, 2}}, 5},
    {PAGE_FLIGHT_PLAN_B, {{0, 11, 16}, {1, 11, 16}, {2, 11, 16}, {3, 11, 16}, {4, 11, 16}, {6, 3, 27}, {7, 3, 27}, {8, 3, 27}, {9, 3, 27}, {10, 3, 27}, {12, 2, 64}, {13, 9, 1}, {14, 9, 2}}, 5},
    {PAGE_LATERAL_REVISION, {{1, 1, 13}, {7, 6, 14}, {8, 11, 18}, {9, 1, 17}}, 4},
    {PAGE_RADIO_NAV, {{0, 12, 0}, {1, 1, 4}, {2, 12, 6}, {3, 1, 8}, {4, 12, 9}, {6, 12, 2}, {7, 1, 5}, {10, 12, 11}}, 2},
    {PAGE_DEPARTURE, {{12, 9, 2}, {13, 9, 0}, {14, 9, 1}}, 3},
    {PAGE_ARRIVAL, {{12, 9, 2}, {13, 9, 0}, {14, 9, 1}}, 3},
    {PAGE_TEMPORARY_FPLN_A, {{0, 16, 0}, {1, 16, 0}, {2, 16, 0}, {3, 16, 0}, {4, 16, 0}, {5, 9, 2}, {6, 16, 0}, {7, 16, 0}, {8, 16, 0}, {9, 16, 0}, {10, 16, 0}, {11, 9, 3}, {12, 2, 71}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_TEMPORARY_FPLN_B, {{0, 16, 0}, {1, 16, 0}, {2, 16, 0}, {3, 16, 0}, {4, 16, 0}, {5, 9, 2}, {6, 16, 0}, {7, 16, 0}, {8, 16, 0}, {9, 16, 0}, {10, 16, 0}, {11, 9, 3}, {12, 2, 70}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_APPROACH_VIAS, {{5, 2, -1}, {13, 9, 0}, {14, 9, 1}}, 2},
    {PAGE_POSITION_MONITOR, {{5, 9, 0}, {11, 9, 1}}, 2},
    {PAGE_SELECTED_NAVAIDS, {{5, 2, 73}, {6, 1, 8}, {7, 1, 9}, {8, 1, 10}, {9, 1, 11}, {10, 1, 12}, {11, 1, 13}}, 1},
    {PAGE_HOLD, {{0, 1, 0}, {1, 1, 1}, {2, 10, 2}}, 1},
    {PAGE_VERTICAL_REVISION, {{1, 6, 14}, {2, 1, 17}, {3, 1, 20}, {4, 3, 21}, {7, 1, 16}, {8, 1, 18}}, 5},
    {PAGE_PROGRESS, {{0, 1, 2}, {4, 11, 30}, {5, 12, 26}, {9, 11, 30}, {10, 9, 1}, {11, 12, 28}}, 3},
    {PAGE_SEC_INDEX, {}, 0},
    {PAGE_SEC_INIT_A, {{0, 1, 0}, {1, 1, 3}, {2, 1, 5}, {4, 1, 8}, {5, 3, 9}, {6, 6, 1}, {7, 1, 4}, {10, 6, 12}, {11, 1, 11}, {12, 2, 85}}, 2},
    {PAGE_DIR_TO, {{0, 11, 11}, {13, 9, 1}, {14, 9, 2}}, 3},
    {PAGE_OFFSET, {{1, 1, 1}, {5, 9, 0}, {11, 9, 1}}, 2},
    {PAGE_ROUTE, {{0, 1, 0}, {6, 6, 1}, {13, 9, 0}, {14, 9, 1}}, 3},
    {PAGE_STORED_ROUTE, {{0, 1, 0}, {5, 9, 2}, {6, 6, 1}, {11, 2, 84}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_NEW_ROUTE, {{0, 1, 0}, {1, 9, 0}, {2, 9, 1}}, 2},
    {PAGE_SEC_INIT_B, {{0, 1, 0}, {2, 10, 6}, {4, 10, 10}, {6, 3, 1}, {7, 1, 3}, {12, 2, 79}}, 1},
    {PAGE_SEC_FLIGHT_PLAN_A, {{0, 11, 16}, {1, 11, 16}, {2, 11, 16}, {3, 11, 16}, {4, 11, 16}, {6, 3, 27}, {7, 3, 27}, {8, 3, 27}, {9, 3, 27}, {10, 3, 27}, {12, 2, 87}, {13, 9, 1}, {14, 9, 2}}, 5},
    {PAGE_SEC_FLIGHT_PLAN_B, {{0, 11, 15}, {1, 11, 15}, {2, 11, 15}, {3, 11, 15}, {4, 11, 15}, {6, 3, 26}, {7, 3, 26}, {8, 3, 26}, {9, 3, 26}, {10, 3, 26}, {12, 2, 86}, {13, 9, 1}, {14, 9, 2}}, 5},
    {PAGE_SEC_ROUTE_SELECTION, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_SEC_LAT_REV, {{1, 1, 13}, {7, 6, 14}, {8, 11, 18}, {9, 1, 17}}, 3},
    {PAGE_SEC_VER_REV, {{1, 6, 14}, {2, 1, 17}, {3, 1, 20}, {4, 3, 21}, {7, 1, 16}, {8, 1, 18}}, 3},
    {PAGE_SEC_HOLD, {{0, 1, 0}, {1, 1, 1}, {2, 10, 2}}, 1},
    {PAGE_SEC_PERF_TAKE_OFF, {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 3, 4}, {7, 1, 10}, {8, 3, 8}, {9, 1, 7}, {10, 1, 6}, {11, 2, 93}}, 0},
    {PAGE_SEC_PERF_CLIMB, {{1, 1, 4}, {3, 1, 7}, {5, 9, 0}, {11, 2, 94}}, 2},
    {PAGE_SEC_PERF_CRUISE, {{1, 1, 4}, {3, 1, 14}, {5, 9, 0}, {11, 2, 95}}, 2},
    {PAGE_SEC_PERF_DESCENT, {{1, 1, 4}, {2, 3, 5}, {5, 9, 0}, {11, 2, 96}}, 2},
    {PAGE_SEC_PERF_APPR, {{0, 1, 3}, {1, 1, 4}, {2, 3, 6}, {3, 1, 5}, {4, 1, 8}, {5, 9, 0}, {7, 1, 11}, {8, 1, 12}, {9, 9, 1}, {10, 9, 2}, {11, 2, 97}}, 3},
    {PAGE_SEC_PERF_GO_AROUND, {{4, 3, 7}, {5, 9, 0}, {10, 1, 9}, {11, 9, 1}}, 2},
    {PAGE_ALTERNATE, {{1, 1, 32}, {2, 1, 32}, {3, 1, 32}, {4, 1, 32}, {7, 1, 33}, {8, 1, 33}, {9, 1, 33}, {10, 1, 33}, {13, 9, 1}, {14, 9, 2}}, 3},
    {PAGE_STEP_PRED, {{0, 1, 1}, {2, 6, 2}}, 2},
    {PAGE_ALTN_ROUTE, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_SEC_ALTERNATE, {{1, 1, 30}, {2, 1, 30}, {3, 1, 30}, {4, 1, 30}, {7, 1, 31}, {8, 1, 31}, {9, 1, 31}, {10, 1, 31}, {13, 9, 1}, {14, 9, 2}}, 3},
    {PAGE_SEC_STEP_PRED, {{0, 1, 1}, {2, 6, 2}}, 2},
    {PAGE_SEC_ALTN_ROUTE, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_CLB_DES_FPLN, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_SEC_CLB_DES_FPLN, {{5, 9, 2}, {11, 9, 3}, {13, 9, 0}, {14, 9, 1}}, 4},
    {PAGE_GPS_MONITOR, {}, 0},
    {PAGE_PREDICTIVE_GPS, {{2, 1, 10}, {4, 1, 4}, {5, 1, 6}, {6, 1, 1}, {8, 1, 3}, {10, 1, 5}, {11, 1, 7}}, 3},
};
// Keys320 finds a row by its position and never looks at the page number stored in it, so the rows
// must stand in page-number order with no gap. HISTORY WIND is page 2, for instance, and must be
// the third row. This assertion catches a missing or surplus row, but two rows that have changed
// places keep the same count and would swap the keys of their pages.
static_assert(std::size(kKeys320) == Traits::kPages);

// A static line set in code: line index (0 = line 1), text, attributes
// (as the page cells take them: upper case large, lower case small, V green).
struct CodeLine {
  // The page is named in each row, so the rows may stand in any order, and lines of one page need
  // not follow each other. Here each page and line pair occurs once; if one were repeated, the
  // later row would be set last.
  int32_t lPage, lLine;
  // One character for each of the 24 screen columns. The byte B7 fills the columns that have no
  // text, as it does in the page sources.
  const char* szText;
  // One letter for each character of the text. A letter of the text takes its size from its own
  // case, so the attribute's case matters for digits and signs. In "gps1" under "bbbb" the letters
  // become small capitals and the '1' stays 0x31, in the small font; under 'B' it would become
  // 0xB1, in the large font. The colour does not depend on case: 'b' and 'B' both give white.
  const char* szAttr;
};
// Some literals are split in two for a reason: a hexadecimal escape takes in every hexadecimal
// digit that follows it. Written as one literal, the B7 before "crz" would swallow the 'c', so the
// string is closed after the escape and opened again. The same holds before any text that starts
// with a digit or with a letter from a to f in either case, such as "brg", "eta" or "deselected";
// "opt" and "max" need no split.
constexpr CodeLine kCodeLines[] = {
    {PAGE_MCDU_MENU, 0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7MCDU\xB7MENU\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "BBBBBBBBBBBBBBBBBBBBBBBB"},
    {PAGE_MCDU_MENU, 2, "<FMGC\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "VVVVVVVVVVVVVVVVVVVVVVVV"},
    {PAGE_MCDU_MENU, 12, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7RETURN>", "BBBBBBBBBBBBBBBBBBBBBBBB"},
    {PAGE_PROGRESS, 1, "\xB7" "crz\xB7\xB7\xB7\xB7\xB7\xB7opt\xB7\xB7\xB7\xB7rec\xB7max", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PROGRESS, 7, "\xB7\xB7\xB7\xB7" "brg\xB7/dist\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PROGRESS, 8, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7to\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PROGRESS, 11, "vor1/freq\xB7\xB7\xB7\xB7\xB7\xB7" "freq/vor2", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7GPS\xB7MONITOR\xB7\xB7\xB7\xB7\xB7\xB7", "BBBBBBBBBBBBBBBBBBBBBBBB"},
    {PAGE_GPS_MONITOR, 1, "gps1\xB7position\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 7, "gps2\xB7position\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 3, "ttrk\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7gs", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 9, "ttrk\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7gs", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 5, "merit\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_GPS_MONITOR, 11, "merit\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 0, "\xB7\xB7\xB7\xB7\xB7PREDICTIVE\xB7GPS\xB7\xB7\xB7\xB7\xB7", "BBBBBBBBBBBBBBBBBBBBBBBB"},
    {PAGE_PREDICTIVE_GPS, 1, "dest\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "eta", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 2, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7primary\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 6, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7primary\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 3, "-15\xB7-10\xB7-5\xB7" "eta+5\xB7+10\xB7+15", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 7, "-15\xB7-10\xB7-5\xB7" "eta+5\xB7+10\xB7+15", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 5, "wpt\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "eta", "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {PAGE_PREDICTIVE_GPS, 9, "\xB7\xB7" "deselected\xB7satellites\xB7", "bbbbbbbbbbbbbbbbbbbbbbbb"},
};

// ALTERNATE and SEC ALTERNATE: the title and label lines. The extra fuel
// label stands at column 9 of line 4; it reads "xtra", one place further
// right, from load 2 on.
constexpr const char* kAltnTitle = "\xB7\xB7" "ALTERNATES\xB7" "for\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";
// The lower-case letters come out as small capitals even under the upper-case attributes of
// kWhite. The literal is split before "co" because 'c' would otherwise be read as part of the
// escape.
constexpr const char* kAltnLabels = "altn\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "co\xB7rte";
// Eight empty cells put the 'e' in column 9, and the word ends in column 13. The split before
// "extra" keeps the 'e' out of the escape.
constexpr const char* kAltnExtra = "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "extra\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";
// Nine empty cells put the 'x' in column 10, so this form also ends in column 13 and differs from
// the longer one just by leaving column 9 empty. No split is needed, since 'x' is not a
// hexadecimal digit.
constexpr const char* kAltnXtra = "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7xtra\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";
// Used for SEC ALTERNATE alone. The letters are upper case and so large, and the '<' becomes large
// through the upper-case attribute.
constexpr const char* kAltnReturn = "<RETURN\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";
// One attribute string serves the title and the labels, because letters carry their size in their
// own case and 'B' falls to the default colour, white. It has 24 letters, one for each column, and
// must keep that length to match the texts above.
constexpr const char* kWhite = "BBBBBBBBBBBBBBBBBBBBBBBB";

void AltnLines(int32_t lPage, const Catalog& cat) {
  SetPageLine(lPage, 0, kAltnTitle, kWhite, "");
  SetPageLine(lPage, 1, kAltnLabels, kWhite, "");
  // Load 1 gives "extra" and load 2 or higher gives "xtra". The choice is made when the page is
  // built and stays until the page is built again.
  SetPageLine(lPage, 3, cat.bLoad2 ? kAltnXtra : kAltnExtra, kWhite, "");
  if (lPage == PAGE_SEC_ALTERNATE) SetPageLine(lPage, 12, kAltnReturn, kWhite, "");
}

// The pages whose layout is that of the A330/A340 page of the same identity
// (the same fields and callbacks; the DATA pages at the A320 counts, A/C
// STATUS and DATA INDEX on A320 rows): that page's routine binds their
// fields and callbacks, the A320 list below sets their keys.
struct SharedFill {
  int32_t lPage;
  // Called with the same options as the rest of the build. FillData is a template, and naming an
  // instance for each page turns it into a plain function that fits this pointer, side by side
  // with ordinary routines such as FillRadNav.
  void (*Fill)(const Catalog&);
};
// Being in this list has two effects in FillPage320: the routine named here runs first, and
// BindProcs320 is then not called for the page. A page added here must therefore get all its
// callbacks from its routine, and a page taken out needs them from BindProcs320. The order of the
// rows does not matter, since each page is searched for by number and occurs once.
constexpr SharedFill kSharedFills[] = {
    {PAGE_AIRCRAFT_STATUS, FillData<PAGE_AIRCRAFT_STATUS>},
    {PAGE_DATA_INDEX, FillData<PAGE_DATA_INDEX>},
    {PAGE_AIRCRAFT_STATUS_STORED, FillData<PAGE_AIRCRAFT_STATUS_STORED>},
    {PAGE_STORED_WAYPOINT, FillData<PAGE_STORED_WAYPOINT>},
    {PAGE_STORED_WAYPOINT_PBD, FillData<PAGE_STORED_WAYPOINT_PBD>},
    {PAGE_STORED_WAYPOINT_PBX, FillData<PAGE_STORED_WAYPOINT_PBX>},
    {PAGE_STORED_NAVAID, FillData<PAGE_STORED_NAVAID>},
    {PAGE_STORED_NAVAID_LOC, FillData<PAGE_STORED_NAVAID_LOC>},
    {PAGE_STORED_NAVAID_VOR, FillData<PAGE_STORED_NAVAID_VOR>},
    {PAGE_STORED_NAVAID_VORDME, FillData<PAGE_STORED_NAVAID_VORDME>},
    {PAGE_STORED_NAVAID_DME, FillData<PAGE_STORED_NAVAID_DME>},
    {PAGE_STORED_NAVAID_NDB, FillData<PAGE_STORED_NAVAID_NDB>},
    {PAGE_STORED_RUNWAY, FillData<PAGE_STORED_RUNWAY>},
    {PAGE_STORED_RUNWAY_PLAIN, FillData<PAGE_STORED_RUNWAY_PLAIN>},
    {PAGE_DUPLICATE_NAME, FillData<PAGE_DUPLICATE_NAME>},
    {PAGE_DUPLICATE_NAME_NAVAID, FillData<PAGE_DUPLICATE_NAME_NAVAID>},
    {PAGE_WAYPOINT, FillData<PAGE_WAYPOINT>},
    {PAGE_WAYPOINT_LL, FillData<PAGE_WAYPOINT_LL>},
    {PAGE_NEW_WAYPOINT, FillData<PAGE_NEW_WAYPOINT>},
    {PAGE_NEW_WAYPOINT_LL, FillData<PAGE_NEW_WAYPOINT_LL>},
    {PAGE_NEW_WAYPOINT_PBD, FillData<PAGE_NEW_WAYPOINT_PBD>},
    {PAGE_NEW_WAYPOINT_PBX, FillData<PAGE_NEW_WAYPOINT_PBX>},
    {PAGE_NAVAID, FillData<PAGE_NAVAID>},
    {PAGE_NAVAID_ILS, FillData<PAGE_NAVAID_ILS>},
    {PAGE_NAVAID_LOC, FillData<PAGE_NAVAID_LOC>},
    {PAGE_NAVAID_VOR, FillData<PAGE_NAVAID_VOR>},
    {PAGE_NAVAID_VORDME, FillData<PAGE_NAVAID_VORDME>},
    {PAGE_NAVAID_DME, FillData<PAGE_NAVAID_DME>},
    {PAGE_NAVAID_NDB, FillData<PAGE_NAVAID_NDB>},
    {PAGE_NEW_NAVAID, FillData<PAGE_NEW_NAVAID>},
    {PAGE_NEW_NAVAID_ILS, FillData<PAGE_NEW_NAVAID_ILS>},
    {PAGE_NEW_NAVAID_LOC, FillData<PAGE_NEW_NAVAID_LOC>},
    {PAGE_NEW_NAVAID_VOR, FillData<PAGE_NEW_NAVAID_VOR>},
    {PAGE_NEW_NAVAID_VORDME, FillData<PAGE_NEW_NAVAID_VORDME>},
    {PAGE_NEW_NAVAID_DME, FillData<PAGE_NEW_NAVAID_DME>},
    {PAGE_NEW_NAVAID_NDB, FillData<PAGE_NEW_NAVAID_NDB>},
    {PAGE_RUNWAY, FillData<PAGE_RUNWAY>},
    {PAGE_RUNWAY_ILS, FillData<PAGE_RUNWAY_ILS>},
    {PAGE_NEW_RUNWAY, FillData<PAGE_NEW_RUNWAY>},
    {PAGE_NEW_RUNWAY_ILS, FillData<PAGE_NEW_RUNWAY_ILS>},
    {PAGE_NEW_NAVAID_CLASS2, FillData<PAGE_NEW_NAVAID_CLASS2>},
    {PAGE_NEW_NAVAID_CLASS3, FillData<PAGE_NEW_NAVAID_CLASS3>},
    {PAGE_NEW_NAVAID_CLASS12, FillData<PAGE_NEW_NAVAID_CLASS12>},
    {PAGE_NEW_NAVAID_CLASS13, FillData<PAGE_NEW_NAVAID_CLASS13>},
    {PAGE_RUNWAY_PLAIN, FillData<PAGE_RUNWAY_PLAIN>},
    {PAGE_NEW_RUNWAY_STORE, FillData<PAGE_NEW_RUNWAY_STORE>},
    {PAGE_NEW_NAVAID_CLASS4, FillData<PAGE_NEW_NAVAID_CLASS4>},
    {PAGE_NEW_NAVAID_CLASS4_STORE, FillData<PAGE_NEW_NAVAID_CLASS4_STORE>},
    {PAGE_NEW_NAVAID_CLASS14, FillData<PAGE_NEW_NAVAID_CLASS14>},
    {PAGE_WAYPOINT_PBD, FillData<PAGE_WAYPOINT_PBD>},
    {PAGE_WAYPOINT_PBX, FillData<PAGE_WAYPOINT_PBX>},
    {PAGE_RADIO_NAV, FillRadNav},
    {PAGE_APPROACH_VIAS, FillVias},
    {PAGE_POSITION_MONITOR, FillPosMonitor},
    {PAGE_SELECTED_NAVAIDS, FillSelNavaids},
    {PAGE_HOLD, FillHold},
    {PAGE_SEC_INDEX, FillSecIndexFields},
    {PAGE_OFFSET, FillOffset},
    {PAGE_NEW_ROUTE, FillData<PAGE_NEW_ROUTE>},
    {PAGE_GPS_MONITOR, FillGpsMonitor},
    {PAGE_VERTICAL_REVISION, FillVerRev},
    {PAGE_SEC_VER_REV, FillSecVerRev320},
    {PAGE_WIND, FillHistWind320},
    {PAGE_PERF_DES_FORECAST, FillDesForecast320},
    {PAGE_STEP_PRED, FillStepPred320},
    {PAGE_SEC_STEP_PRED, FillSecStepPred320},
};

// Route-name fields bound so far (page, field): ten characters with the A320
// option, else seven.
struct RouteField {
  // lField is the index of the field within its page, counted from 0. It is compared with the
  // page's real field count before use.
  int32_t lPage, lField;
};
// The one row is the first field of NEW ROUTE. Another route-name field takes part as soon as it
// has a row here, with no change to RouteMasks.
constexpr RouteField kRouteFields[] = {{PAGE_NEW_ROUTE, 0}};

// Gives the route-name fields of one page their input mask; a page without a row in kRouteFields
// is left as it is. With the A320 option the mask is ten '#' characters, otherwise seven. A row
// whose field index is not below the page's field count is skipped, so nothing is written past its
// fields. The copy is limited to kFieldMaskBytes and is always terminated.
void RouteMasks(int32_t lPage, const Catalog& cat) {
  // The page number is used as an index without a test, so the caller has to pass a valid one.
  SMcduPage& p = State().Pages[lPage];
  // The loop does not stop at the first match, because one page may have several route-name
  // fields.
  for (const RouteField& f : kRouteFields)
    if (f.lPage == lPage && f.lField < p.lNbField)
      std::snprintf(p.pField[f.lField].szMask, kFieldMaskBytes, "%s", cat.bA320Option ? "##########" : "#######");
}

}  // namespace

// Hands out this file's own rows without building them; the DATA and SEC pages are not among them.
// The array is static, so the pointer remains valid.
CatalogTable DefPages320Table() { return {kDefPages320, std::size(kDefPages320)}; }

// Returns the row at the position of the page number, or null for a negative number or one at or
// beyond Traits::kPages. The row belongs to the constant table: the caller must not free it, and
// it stays valid for the whole run. Page 2 gives the third row, HISTORY WIND.
const PageKeys320* Keys320(int32_t lPage) {
  return lPage >= 0 && lPage < Traits::kPages ? &kKeys320[lPage] : nullptr;
}

// Completes a page that has already been made, in a fixed order: shared layout, static lines, A320
// fields, route masks, keys, callbacks. Later steps refine what earlier ones set, so moving one
// can change which value remains. The page number must be valid, because the route masks index the
// page array before Keys320 tests the range. It also serves DATA and SEC pages, which is why the
// tables above have rows for pages that are not in kDefPages320.
void FillPage320(int32_t lPage, const Catalog& cat) {
  // Remembers whether a shared routine has bound the callbacks; it decides at the end whether
  // BindProcs320 runs.
  bool shared = false;
  for (const SharedFill& f : kSharedFills)
    if (f.lPage == lPage) {
      // This comes before the other steps so that the A320 fields, masks and keys are applied on
      // top of the shared layout and not underneath it.
      f.Fill(cat);
      shared = true;
    }
  // The pages with rows here, such as MCDU MENU and PROGRESS, are built without a page file, so
  // this is where their fixed text comes from. For a page without rows the loop does nothing.
  for (const CodeLine& l : kCodeLines)
    if (l.lPage == lPage) SetPageLine(lPage, l.lLine, l.szText, l.szAttr, "");
  // ALTERNATE is also a page built in code, but its lines are set apart from kCodeLines because
  // they need the load from cat.
  if (lPage == PAGE_ALTERNATE || lPage == PAGE_SEC_ALTERNATE) AltnLines(lPage, cat);
  // Runs for shared pages as well, after their own routine, so what it sets for a field is the
  // later word.
  BindFields320(lPage, cat);
  // This has to follow both steps that bind fields; done earlier, the mask chosen by the A320
  // option could be replaced by the one bound with the field.
  RouteMasks(lPage, cat);
  const PageKeys320* k = Keys320(lPage);
  // A page number outside the table has no keys, and the routine ends here without binding
  // callbacks either.
  if (!k) return;
  // Each entry is a slot, an action type and a value. The first entry of HISTORY WIND, {0, 6, 7},
  // becomes slot 0, type 6, value 7: the key 1L starts a compound entry at field 7. The next ones
  // use slots 1 to 4 and fields 10, 13, 16 and 19, three fields further each time.
  for (const KeyAction& a : k->Keys) {
    // A negative slot marks the end of the used entries. Anything after it is ignored, so the
    // entries of a row must follow each other without a gap.
    if (a.lSlot < 0) break;
    // For a slot that the shared routine has also set, this is the later call, so the A320 action
    // is the one applied last. The value is read according to the type: with type 6 it is the
    // first field of the entry, while the type 2 entry {12, 2, 65} of FLIGHT PLAN A names page 65,
    // FLIGHT PLAN B.
    SetLskAction(lPage, a.lSlot, a.lType, a.lValue);
  }
  // The shared routines bound those pages' callbacks; the others are the
  // A320 page behaviours' own.
  if (shared) return;
  // Reached just by pages that are missing from kSharedFills. Calling it for a shared page too
  // would bind callbacks over those its own routine has installed.
  BindProcs320(lPage);
}

// Builds the whole A320 catalogue: the pages of this file, then the DATA pages, then the SEC
// pages. It returns 0 when all were made and kResPageRefused as soon as one was not; pages built
// before the failure are not undone.
int32_t DefPages320() {
  // Read once and passed to all three builders, so the load, the side and the A320 option are the
  // same for every page of this build.
  const Catalog cat = ReadCatalog(State());
  const CatalogTable own = DefPages320Table();
  // The text pages converted on the way go into the page list in one write.
  BeginPageListBatch();
  // A failure ends the chain, so the SEC pages are not tried after a refused DATA page. The result
  // is stored first and returned later, so that the batch is closed on either outcome.
  const bool built = BuildPages(own.rows, own.n, cat) == 0 && DefDataPages320(cat) == 0 &&
                     DefSecPages320(cat) == 0;
  // Pairs with the opening call above and has to stay on the path of a failed build too.
  EndPageListBatch();
  return built ? 0 : kResPageRefused;
}

int32_t DefPages() { return DefPages320(); }

}  // namespace mcdu
