// The NAV B/UP pages: builder DefBupPages.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "pages/bup.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine of its family that sets its static lines, fields,
// keys and procedures (null until that family is built).
constexpr CatalogPage kDefBupPages[] = {
    {PAGE_BUP_FPLN, kCode, 20, InitBupFpln1, nullptr, LskBupFpln1, ClrBupFpln1, ChkBupFpln1, FillBup<PAGE_BUP_FPLN>},
    {PAGE_BUP_PROG, kCode, 13, InitBupProg, nullptr, nullptr, ClrBupProg, ChkBupProg, FillBup<PAGE_BUP_PROG>},
    {PAGE_BUP_DIR_TO, kCode, 16, InitBupFpln2, nullptr, LskBupFpln2, nullptr, nullptr, FillBup<PAGE_BUP_DIR_TO>},
    {PAGE_BUP_DIR_TO_2, kCode, 17, InitBupFpln3, nullptr, LskBupFpln3, ClrBupFpln3, nullptr, FillBup<PAGE_BUP_DIR_TO_2>},
    {PAGE_BUP_IRS, kCode, 9, InitBupIrs, nullptr, nullptr, nullptr, nullptr, FillBup<PAGE_BUP_IRS>},
};

}  // namespace

CatalogTable DefBupPagesTable() { return {kDefBupPages, std::size(kDefBupPages)}; }

int32_t DefBupPages(const Catalog& cat) {
  const CatalogTable t = DefBupPagesTable();
  return BuildPages(t.rows, t.n, cat);
}

int32_t DefBupPages() { return DefBupPages(ReadCatalog(State())); }

}  // namespace mcdu
