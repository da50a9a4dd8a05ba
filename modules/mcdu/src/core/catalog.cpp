// The page catalogue: DefPages, the host options it reads once and the walk
// that builds a builder's pages. The other builders are in catalog_sec.cpp,
// catalog_data.cpp and catalog_bup.cpp.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "pages/fpln.h"
#include "pages/altn.h"
#include "pages/fixinfo.h"
#include "pages/fuelpred.h"
#include "pages/hold.h"
#include "pages/inita.h"
#include "pages/initb.h"
#include "pages/menu.h"
#include "pages/data.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"
#include "pages/perf.h"
#include "pages/revisions.h"
#include "pages/rtesel.h"
#include "pages/wind.h"
#include "pages/verrev.h"

namespace mcdu {
#ifndef FMGS_EDITION_A320
namespace {

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine of its family that sets its static lines, fields,
// keys and procedures (null until that family is built).
constexpr CatalogPage kDefPages[] = {
    {PAGE_INIT_A, kCode, 17, InitInitA, QuitInitA, LskInitA, nullptr, ChkInitA, FillInitA},
    {PAGE_INIT_B, kCode, 20, InitInitB, nullptr, LskInitB, nullptr, ChkInitB, FillInitB},
    {PAGE_WIND, kFile, 21, InitHistWind, nullptr, nullptr, nullptr, nullptr, FillHistWind},
    {PAGE_CLB_WIND, kFile, 17, InitClbWind, nullptr, LskClbWind, nullptr, ChkClbWind, FillClbWind},
    {PAGE_CRZ_WIND, kFile, 19, InitCrzWind, nullptr, LskCrzWind, ClrCrzWind, ChkCrzWind, FillCrzWind},
    {PAGE_PERF_DES_FORECAST, kFile, 25, InitDesWind, nullptr, LskDesWind, nullptr, ChkDesWind, FillDesWind},
    {PAGE_ROUTE_SELECTION, kFile, 44, InitRteSelA, QuitRteSelA, nullptr, nullptr, nullptr, FillRteSelA},
    {PAGE_AIRCRAFT_STATUS, kCode, 12, InitAcStatus, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_AIRCRAFT_STATUS>},
    {PAGE_AIRCRAFT_STATUS_STORED, kCode, 17, InitAcStatus, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_AIRCRAFT_STATUS_STORED>},
    {PAGE_MCDU_MENU, kCode, 4, InitMcduMenu, QuitMcduMenu, LskMcduMenu, nullptr, nullptr, FillMenu<PAGE_MCDU_MENU>},
    {PAGE_FUEL_PREDICTION, kFile, 20, InitFuelPred, nullptr, nullptr, nullptr, nullptr, FillFuelPred},
    {PAGE_PERF_TAKE_OFF, kCode, 19, InitPerfTakeOff, nullptr, LskPerfTakeOff, ClrPerfTakeOff, nullptr, FillPerfTakeOff},
    {PAGE_PERF_CLIMB, kCode, 25, InitPerfClb, QuitPerf, LskPerfClb, nullptr, nullptr, FillPerfClb},
    {PAGE_PERF_CRUISE, kCode, 32, InitPerfCrz, QuitPerf, LskPerfCrz, nullptr, nullptr, FillPerfCrz},
    {PAGE_PERF_DESCENT, kCode, 26, InitPerfDes, QuitPerf, LskPerfDes, nullptr, nullptr, FillPerfDes},
    {PAGE_PERF_APPR, kCode, 27, InitPerfApproach, nullptr, LskPerfApproach, nullptr, ChkPerfApproach, FillPerfAppr},
    {PAGE_PERF_GO_AROUND, kFile, 11, InitPerfGoAround, QuitPerf, nullptr, nullptr, nullptr, FillPerfGoAround},
    {PAGE_FLIGHT_PLAN_A, kCode, 34, InitFplnA, nullptr, LskFpln, ClrFpln, ChkFpln, FillFplnA},
    {PAGE_TEMPORARY_FPLN_A, kCode, 15, InitTmpyA, nullptr, nullptr, nullptr, nullptr, FillTmpyA},
    {PAGE_CLB_DES_FPLN, kCode, 15, InitFplnClbDes, nullptr, nullptr, nullptr, nullptr, FillFplnClbDes},
    {PAGE_FLIGHT_PLAN_B, kCode, 31, InitFplnB, nullptr, LskFpln, ClrFpln, ChkFpln, FillFplnB},
    {PAGE_TEMPORARY_FPLN_B, kCode, 15, InitTmpyB, nullptr, nullptr, nullptr, nullptr, FillTmpyB},
    {PAGE_DIR_TO, kFile, 25, InitDirTo, nullptr, LskDirTo, nullptr, nullptr, FillDirTo},
    {PAGE_DIR_TO_2, kFile, 28, InitDirTo2, QuitDirTo2, LskDirTo2, ClrDirTo2, nullptr, FillDirTo2},
    {PAGE_LATERAL_REVISION, kFile, 33, InitLatRev, nullptr, LskLatRev, nullptr, ChkLatRev, FillLatRev},
    {PAGE_OFFSET, kFile, 2, nullptr, nullptr, nullptr, nullptr, nullptr, FillOffset},
    {PAGE_AIRWAYS, kFile, 22, InitAirways, nullptr, nullptr, nullptr, ChkAirways, FillAirways},
    {PAGE_VERTICAL_REVISION, kCode, 33, InitVerRev, nullptr, LskVerRev, nullptr, ChkVerRev, FillVerRev},
    {PAGE_RADIO_NAV, kFile, 15, InitRadNav, nullptr, LskRadNav, ClrRadNav, nullptr, FillRadNav},
    {PAGE_DEPARTURE, kCode, 18, InitDepartures, nullptr, LskDepartures, nullptr, nullptr, FillDepartures},
    {PAGE_ARRIVAL, kCode, 17, InitArrival, nullptr, LskArrival, nullptr, nullptr, FillArrival},
    {PAGE_APPROACH_VIAS, kFile, 10, InitVias, QuitVias, LskVias, nullptr, nullptr, FillVias},
    {PAGE_POSITION_MONITOR, kFile, 16, InitPosMonitor, nullptr, nullptr, nullptr, nullptr, FillPosMonitor},
    {PAGE_SELECTED_NAVAIDS, kFile, 16, InitSelNavaids, nullptr, LskSelNavaids, ClrSelNavaids, ChkSelNavaids, FillSelNavaids},
    {PAGE_HOLD, kFile, 11, InitHoldPage, nullptr, LskHold, nullptr, ChkHold, FillHold},
    {PAGE_PROGRESS, kCode, 43, InitProg, nullptr, nullptr, ClrProg, ChkProg, FillProg},
    {PAGE_ROUTE, kFile, 47, InitDataRte, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_ROUTE>},
    {PAGE_STORED_ROUTE, kFile, 41, InitStoredRteList, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_STORED_ROUTE>},
    {PAGE_NEW_ROUTE, kFile, 5, InitNewRte, nullptr, nullptr, nullptr, nullptr, FillData<PAGE_NEW_ROUTE>},
    {PAGE_ALTERNATE, kFile, 33, InitAltn, nullptr, LskAltn, nullptr, ChkAltn, FillAltn},
    {PAGE_ALTN_ROUTE, kFile, 44, InitRteSelB, nullptr, nullptr, nullptr, nullptr, FillRteSelB},
    {PAGE_REPORT, kFile, 28, InitReport, nullptr, nullptr, nullptr, nullptr, FillReport},
    {PAGE_STEP_ALTS, kFile, 37, InitStepAlts, nullptr, LskStepAlts, ClrStepAlts, ChkStepAlts, FillStepAlts},
    {PAGE_EQUI_TIME_POINT, kFile, 45, InitEquiTime, nullptr, nullptr, ClrEquiTime, ChkEquiTime, FillEquiTime},
    {PAGE_CLOSEST_AIRPORTS, kFile, 24, InitClosestApt, nullptr, nullptr, nullptr, nullptr, FillClosestApt},
    {PAGE_CLOSEST_AIRPORTS_WIND, kFile, 15, InitClosestAptWind, nullptr, nullptr, nullptr, nullptr, FillClosestAptWind},
    {PAGE_GPS_MONITOR, kCode, 20, InitGpsMonitor, nullptr, nullptr, nullptr, nullptr, FillGpsMonitor},
    {PAGE_IRS_MONITOR, kFile, 3, InitIrsMonitor, nullptr, nullptr, nullptr, nullptr, FillIrsMonitor},
    {PAGE_IRS_DETAIL, kCode, 15, InitIrsDetail, nullptr, nullptr, nullptr, nullptr, FillIrsDetail},
    {PAGE_FIX_INFO_1, kCode, 25, InitFixInfo1, nullptr, LskFixInfo1, ClrFixInfo1, ChkFixInfo1, FillFixInfo1},
    {PAGE_FIX_INFO_2, kCode, 25, InitFixInfo2, nullptr, LskFixInfo2, ClrFixInfo2, ChkFixInfo2, FillFixInfo2},
    {PAGE_BLANK, kCode, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_PREDICTIVE_GPS, kCode, 11, InitPredGps, nullptr, nullptr, ClrPredGps, nullptr, FillPredGps},
    {PAGE_PN_XLOAD, kCode, 1, InitPnXload, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_XLOAD>},
    {PAGE_PN_STATUS, kCode, 2, InitPnStatus2, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_STATUS>},
    {PAGE_PN_STATUS_3, kCode, 2, nullptr, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_STATUS_3>},
    {PAGE_PN_STATUS_4, kCode, 2, InitPnStatus4, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_STATUS_4>},
    {PAGE_PN_STATUS_5, kCode, 2, InitPnStatus5, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_STATUS_5>},
    {PAGE_PN_STATUS_6, kCode, 2, InitPnStatus6, nullptr, nullptr, nullptr, nullptr, FillMenu<PAGE_PN_STATUS_6>},
    {PAGE_RTA, kCode, 14, InitRta, nullptr, nullptr, nullptr, nullptr, FillRta},
};

}  // namespace

// Gives access to the rows without building a page. The array is static, so the pointer stays
// valid, and the count follows the array when rows are added or removed.
CatalogTable DefPagesTable() { return {kDefPages, std::size(kDefPages)}; }
#endif

// Takes a snapshot of what the page builders may depend on. Nothing here is refreshed later: a
// host option that changes after the call reaches the pages through another reading and another
// build. Without a host record the option flags keep the initial values of Catalog, while the side
// and the links are still filled in.
Catalog ReadCatalog(const McduState& s) {
  Catalog cat;
  if (const HostRecord* h = s.pHost) {
    // The load flags are thresholds, not exact matches, so bLoad4 implies bLoad2. Load 1 sets
    // neither, load 3 sets bLoad2 alone, and load 5 sets both.
    cat.bLoad2 = h->lFmgsLoad >= 2;
    cat.bLoad4 = h->lFmgsLoad >= 4;
    cat.bUnitLb = h->lUnitLb != 0;
#ifdef FMGS_EDITION_A320
    // Just the value 1 turns this option on, unlike the unit flag above, where any non-zero value
    // counts. RouteMasks uses it to choose the length of a route name.
    cat.bA320Option = h->lA320Option == 1;
#else
    cat.bDerated = h->lDeratedTo != 0;
#endif
    // An exact test again: a host value of 2 leaves the flag false.
    cat.bGps = h->lGps == 1;
  }
  // Index 1 is side 1, and any other index falls back to side 0, so the side is always usable as 0
  // or 1.
  cat.lSide = s.lMcduIndex == 1 ? 1 : 0;
  // The links are copied as they stand, without a null test, so a routine that follows one has to
  // allow for the state it was in when the options were read.
  cat.pPlanner = s.links.pPlanner;
  cat.pDatabase = s.links.pDatabase;
  return cat;
}

// Makes each page, installs its handlers, then lets its fill routine complete it, in row order. It
// stops at the first page that cannot be made: the pages before it stay built, the later ones are
// not touched, and the caller gets kResPageRefused whatever code the failing call returned. With n
// equal to 0 it does nothing and returns 0.
int32_t BuildPages(const CatalogPage* rows, size_t n, const Catalog& cat) {
  McduState& s = State();
  for (size_t k = 0; k < n; ++k) {
    const CatalogPage& r = rows[k];
    // Both calls create the page with the row's field count; the difference is the source of its
    // static text. A kFile page takes it from its page file, while a kCode page starts from a bare
    // structure and gets its lines in code.
    const int32_t made = r.eText == kFile ? LectPage(r.lPage, r.lFields) : InitPageStruct(r.lPage, r.lFields);
    if (made != 0) return kResPageRefused;
    SMcduPage& p = s.Pages[r.lPage];
    // All five slots are written, null ones included, so a handler left from an earlier build of
    // the same page does not survive a row that has none.
    p.pfInit = r.pfInit;
    p.pfQuit = r.pfQuit;
    p.pfLsk = r.pfLsk;
    p.pfClr = r.pfClr;
    p.pfChk = r.pfChk;
    // The fill routine comes last because it works on a page that already has its fields. A row
    // without one, such as PAGE_BLANK, keeps just what was set above.
    if (r.Fill) r.Fill(cat);
  }
  return 0;
}

#ifndef FMGS_EDITION_A320
// Builds the whole catalogue of this edition: its own pages, then the secondary, data and back-up
// pages. It returns 0 when every page was made and kResPageRefused otherwise.
int32_t DefPages() {
  // One reading serves all four builders, so the pages cannot disagree about the load or the
  // options.
  const Catalog cat = ReadCatalog(State());
  const CatalogTable own = DefPagesTable();
  // The text pages converted on the way go into the page list in one write.
  BeginPageListBatch();
  // The chain stops at the first builder that fails, so with a refused page in the secondary set
  // the data and back-up builders are not called. The outcome is kept in a variable instead of
  // being returned at once, because the batch opened above still has to be closed.
  const bool built = BuildPages(own.rows, own.n, cat) == 0 && DefSecPages(cat) == 0 &&
                     DefDataPages(cat) == 0 && DefBupPages(cat) == 0;
  // Reached on success and on failure alike; an early return before this call would leave the
  // batch open.
  EndPageListBatch();
  return built ? 0 : kResPageRefused;
}

#endif

}  // namespace mcdu
