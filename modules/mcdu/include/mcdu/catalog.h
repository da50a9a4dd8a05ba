// The page catalogue: every page number's record built at Init 1005, by four
// builders walking their pages in a fixed order. A page is one row of its
// builder's table: where its static text comes from, its field count, its
// handler slots, and the routine that sets its static lines, fields, keys
// and procedures (null while the page has none in code).
//
//   const Catalog cat = ReadCatalog(State());
//   if (cat.bLoad4) SetPageLine(PAGE_INIT_B, 0, ...);
//   SetPageField(PAGE_WPT, 0, 2, 1, 3, MCDU_CYAN, -1, "#######",
//                OwnSide(cat.pDatabase->dfWpt, 0, cat.lSide));
#pragma once
#include <cstddef>
#include <cstdint>

#include "mcdu/core.h"

namespace mcdu {

// What the catalogue reads once per run: the host options its pages vary
// by, the side, and the records whose descriptors the fields take.
struct Catalog {
  bool bLoad2 = false;    // lFmgsLoad >= 2
  bool bLoad4 = false;    // lFmgsLoad >= 4
  bool bUnitLb = false;   // lUnitLb non-zero: pounds and feet
  bool bDerated = false;  // lDeratedTo non-zero (A330/A340)
  bool bA320Option = false;  // lA320Option == 1: ten-character route names (A320)
  bool bGps = false;      // lGps == 1
  int32_t lSide = 0;      // 0 MCDU 1, 1 MCDU 2
  SPlanner* pPlanner = nullptr;
  SDatabase* pDatabase = nullptr;
};
Catalog ReadCatalog(const McduState& s);

// Value i of a table holding side 0's then side 1's descriptor of each value.
inline DataField* OwnSide(DataField* pairs, int32_t i, int32_t lSide) { return &pairs[2 * i + lSide]; }
// The side's copy of a block kept for side 0 then side 1.
template <class Block>
Block& OwnBlock(Block (&blocks)[2], int32_t lSide) {
  return blocks[lSide];
}

enum PageText : bool { kCode = false, kFile = true };

struct CatalogPage {
  int32_t lPage;
  PageText eText;   // kFile: LectPage reads its page file; kCode: InitPageStruct
  int32_t lFields;
  PageFn pfInit, pfQuit, pfLsk, pfClr, pfChk;
  void (*Fill)(const Catalog&);  // static lines, fields, keys and procedures
};

// Builds the rows in order: 0, or 1013 at the first page whose creation
// fails (the pages before it stay, the later ones are not built).
int32_t BuildPages(const CatalogPage* rows, size_t n, const Catalog& cat);

// The builders' tables, in build order (a test walks them).
struct CatalogTable {
  const CatalogPage* rows;
  size_t n;
};

#ifdef FMGS_EDITION_A320
// The A320 builders: 0 or 1013. DefPages320 builds its own pages, then calls
// DefDataPages320 and DefSecPages320, stopping at the first failure.
int32_t DefPages320();
int32_t DefDataPages320(const Catalog& cat);
int32_t DefSecPages320(const Catalog& cat);
CatalogTable DefPages320Table();
CatalogTable DefDataPages320Table();
CatalogTable DefSecPages320Table();

// One LSK action of an A320 page: key slot (0-5 1L-6L, 6-11 1R-6R, 12 NEXT
// PAGE, 13 ARROW UP, 14 ARROW DOWN), action type and value; lSlot -1 ends
// the list.
struct KeyAction {
  int32_t lSlot = -1, lType = 0, lValue = 0;
};
// What the A320 builder sets on a page besides its fields: its LSK actions
// and the number of its callbacks.
struct PageKeys320 {
  int32_t lPage;
  KeyAction Keys[15];
  int32_t lProcs;
};
// The entry of an A320 page (0..107), null for any other number.
const PageKeys320* Keys320(int32_t lPage);
// Sets an A320 page's static lines, fields, keys and callbacks.
void FillPage320(int32_t lPage, const Catalog& cat);
// Binds the fields of an A320 page laid out apart from its A330/A340 twin;
// false for the other pages.
bool BindFields320(int32_t lPage, const Catalog& cat);
template <int32_t P>
void FillPage320(const Catalog& cat) {
  FillPage320(P, cat);
}
#else
// The builders: 0 or 1013. DefPages builds its own pages, then calls the
// three others in this order, stopping at the first failure.
int32_t DefSecPages(const Catalog& cat);
int32_t DefDataPages(const Catalog& cat);
int32_t DefBupPages(const Catalog& cat);
int32_t DefSecPages();
int32_t DefDataPages();
int32_t DefBupPages();

CatalogTable DefPagesTable();
CatalogTable DefSecPagesTable();
CatalogTable DefDataPagesTable();
CatalogTable DefBupPagesTable();
#endif

}  // namespace mcdu
