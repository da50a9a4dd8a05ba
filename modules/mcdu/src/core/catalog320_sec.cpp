// The A320 catalogue of the pages of the secondary flight plan: builder DefSecPages320.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// One row a page, in build order (see catalog320.cpp).
constexpr CatalogPage kDefSecPages320[] = {
    {PAGE_SEC_INDEX, kFile, 4, InitSecIndex, nullptr, LskSecIndex, nullptr, nullptr, FillPage320<PAGE_SEC_INDEX>},
    {PAGE_SEC_INIT_A, kFile, 14, InitSecInitA320, nullptr, LskSecInitA, nullptr, ChkSecInitA, FillPage320<PAGE_SEC_INIT_A>},
    {PAGE_SEC_INIT_B, kFile, 17, InitSecInitB, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_INIT_B>},
    {PAGE_SEC_FLIGHT_PLAN_A, kFile, 30, InitSecFplnA, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, FillPage320<PAGE_SEC_FLIGHT_PLAN_A>},
    {PAGE_SEC_FLIGHT_PLAN_B, kFile, 29, InitSecFplnB, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, FillPage320<PAGE_SEC_FLIGHT_PLAN_B>},
    {PAGE_SEC_ROUTE_SELECTION, kFile, 43, InitSecRteSelA, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_ROUTE_SELECTION>},
    {PAGE_SEC_LAT_REV, kFile, 28, InitSecLatRev, nullptr, LskSecLatRev, nullptr, ChkSecLatRev, FillPage320<PAGE_SEC_LAT_REV>},
    {PAGE_SEC_VER_REV, kFile, 26, InitSecVerRev, nullptr, LskSecVerRev, nullptr, ChkSecVerRev, FillPage320<PAGE_SEC_VER_REV>},
    {PAGE_SEC_HOLD, kFile, 9, InitSecHoldPage, nullptr, LskSecHold, nullptr, ChkSecHold, FillPage320<PAGE_SEC_HOLD>},
    {PAGE_SEC_PERF_TAKE_OFF, kFile, 16, InitSecPerfTakeOff, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_PERF_TAKE_OFF>},
    {PAGE_SEC_PERF_CLIMB, kFile, 15, InitSecPerfClb, nullptr, LskSecPerfClb, nullptr, nullptr, FillPage320<PAGE_SEC_PERF_CLIMB>},
    {PAGE_SEC_PERF_CRUISE, kFile, 15, InitSecPerfCrz, nullptr, LskSecPerfCrz, nullptr, nullptr, FillPage320<PAGE_SEC_PERF_CRUISE>},
    {PAGE_SEC_PERF_DESCENT, kFile, 16, InitSecPerfDes, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_PERF_DESCENT>},
    {PAGE_SEC_PERF_APPR, kFile, 20, InitSecPerfApproach, nullptr, nullptr, nullptr, ChkSecPerfApproach, FillPage320<PAGE_SEC_PERF_APPR>},
    {PAGE_SEC_PERF_GO_AROUND, kFile, 10, InitSecPerfGoAround, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_PERF_GO_AROUND>},
    {PAGE_SEC_ALTERNATE, kCode, 32, InitSecAltn, nullptr, LskSecAltn, nullptr, ChkSecAltn, FillPage320<PAGE_SEC_ALTERNATE>},
    {PAGE_SEC_STEP_PRED, kFile, 6, InitSecStepPred, nullptr, LskSecStepPred, nullptr, ChkSecStepPred, FillPage320<PAGE_SEC_STEP_PRED>},
    {PAGE_SEC_ALTN_ROUTE, kFile, 43, InitSecRteSelB, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_ALTN_ROUTE>},
    {PAGE_SEC_CLB_DES_FPLN, kFile, 13, InitSecFplnClbDes, nullptr, nullptr, nullptr, nullptr, FillPage320<PAGE_SEC_CLB_DES_FPLN>},
};

}  // namespace

// Pairs the address of the first row with the row count, 19 as the table stands. std::size takes
// the count from the array type, so adding or removing a row needs no second edit here. The array
// has static storage, so the pointer stays valid after the return. Each row names its page twice,
// first as a value and again as the argument of FillPage320; the compiler does not compare the
// two, so change them together when copying a row.
CatalogTable DefSecPages320Table() { return {kDefSecPages320, std::size(kDefSecPages320)}; }

// The caller supplies the catalogue, and the result of BuildPages goes back unchanged.
// PAGE_SEC_FLIGHT_PLAN_A and PAGE_SEC_FLIGHT_PLAN_B are built with their own enter handlers but
// share the LSK, CLR and entry-check handlers, so a change to one of those reaches both pages.
int32_t DefSecPages320(const Catalog& cat) {
  // Goes through the table function, so the rows built here and those it hands to other callers
  // cannot differ.
  const CatalogTable t = DefSecPages320Table();
  // Rows are passed in array order, from PAGE_SEC_INDEX to PAGE_SEC_CLB_DES_FPLN.
  return BuildPages(t.rows, t.n, cat);
}

}  // namespace mcdu
