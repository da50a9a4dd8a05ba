// The SEC pages of the secondary flight plan: builder DefSecPages.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine of its family that sets its static lines, fields,
// keys and procedures (null until that family is built).
constexpr CatalogPage kDefSecPages[] = {
    {PAGE_SEC_ROUTE_SELECTION, kFile, 44, InitSecRteSelA, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_SEC_INDEX, kFile, 4, InitSecIndex, nullptr, LskSecIndex, nullptr, nullptr, nullptr},
    {PAGE_SEC_INIT_A, kCode, 13, InitSecInitA, nullptr, LskSecInitA, nullptr, ChkSecInitA, nullptr},
    {PAGE_SEC_INIT_B, kCode, 20, InitSecInitB, nullptr, LskSecInitB, nullptr, ChkSecInitB, nullptr},
    {PAGE_SEC_FLIGHT_PLAN_A, kCode, 33, InitSecFplnA, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, nullptr},
    {PAGE_SEC_CLB_DES_FPLN, kCode, 14, InitSecFplnClbDes, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_SEC_FLIGHT_PLAN_B, kCode, 30, InitSecFplnB, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, nullptr},
    {PAGE_SEC_LAT_REV, kFile, 30, InitSecLatRev, nullptr, LskSecLatRev, nullptr, ChkSecLatRev, nullptr},
    {PAGE_SEC_VER_REV, kCode, 32, InitSecVerRev, nullptr, LskSecVerRev, nullptr, ChkSecVerRev, nullptr},
    {PAGE_SEC_HOLD, kFile, 9, InitSecHoldPage, nullptr, LskSecHold, nullptr, nullptr, nullptr},
    {PAGE_SEC_AIRWAYS, kFile, 20, InitSecAirways, nullptr, nullptr, nullptr, ChkSecAirways, nullptr},
    {PAGE_SEC_PERF_TAKE_OFF, kCode, 18, InitSecPerfTakeOff, nullptr, LskSecPerfTakeOff, ClrSecPerfTakeOff, nullptr, nullptr},
    {PAGE_SEC_PERF_CLIMB, kCode, 12, InitSecPerfClb, nullptr, LskSecPerfClb, nullptr, nullptr, nullptr},
    {PAGE_SEC_PERF_CRUISE, kFile, 15, InitSecPerfCrz, nullptr, LskSecPerfCrz, nullptr, nullptr, nullptr},
    {PAGE_SEC_PERF_DESCENT, kFile, 12, InitSecPerfDes, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_SEC_PERF_APPR, kFile, 21, InitSecPerfApproach, nullptr, nullptr, nullptr, ChkSecPerfApproach, nullptr},
    {PAGE_SEC_PERF_GO_AROUND, kFile, 11, InitSecPerfGoAround, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_SEC_ALTERNATE, kFile, 31, InitSecAltn, nullptr, LskSecAltn, nullptr, ChkSecAltn, nullptr},
    {PAGE_SEC_ALTN_ROUTE, kFile, 44, InitSecRteSelB, nullptr, nullptr, nullptr, nullptr, nullptr},
    {PAGE_SEC_STEP_ALTS, kFile, 29, InitSecStepAlts, nullptr, nullptr, ClrSecStepAlts, ChkSecStepAlts, nullptr},
    {PAGE_SEC_CLB_WIND, kFile, 15, InitSecClbWind, nullptr, LskSecClbWind, nullptr, ChkSecClbWind, nullptr},
    {PAGE_SEC_CRZ_WIND, kFile, 19, InitSecCrzWind, nullptr, LskSecCrzWind, nullptr, ChkSecCrzWind, nullptr},
    {PAGE_SEC_PERF_DES_FORECAST, kFile, 25, InitSecDesWind, nullptr, LskSecDesWind, nullptr, ChkSecDesWind, nullptr},
    {PAGE_SEC_RTA, kCode, 13, InitSecRta, nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

// The rows have static storage, so the pointer in the returned table stays valid for the whole
// run. The count comes from the array itself, so a row added above is picked up without another
// edit. Asking for the table builds nothing.
CatalogTable DefSecPagesTable() { return {kDefSecPages, std::size(kDefSecPages)}; }

// Builds the secondary pages with options the caller has already read. DefPages uses this form so
// that its own pages and these are built from the same reading of the host. The result is 0, or
// kResPageRefused as soon as one page cannot be made.
int32_t DefSecPages(const Catalog& cat) {
  const CatalogTable t = DefSecPagesTable();
  // BuildPages takes the rows from first to last. The SEC INDEX row, for example, becomes LectPage
  // with 4 fields, and then InitSecIndex and LskSecIndex go into its slots while its leave, CLR
  // and check slots are set to null. SEC INIT A is a code page, so it goes through InitPageStruct
  // with 13 fields instead.
  return BuildPages(t.rows, t.n, cat);
}

// Reads the host options afresh from the current state, for a caller that builds the secondary
// pages by themselves. Within a full build the other form is used, so that the options are read
// once.
int32_t DefSecPages() { return DefSecPages(ReadCatalog(State())); }

}  // namespace mcdu
