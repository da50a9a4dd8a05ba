// The SEC pages of the secondary flight plan: builder DefSecPages. A page
// given in full has its own rows here; a twin of a primary page is built
// from the primary's page as the primary's builder made it (DefPages builds
// before DefSecPages), with its list of differences applied: other PLANNER
// descriptors (the secondary twin of the primary's, by the twin column of
// PLANNER's field table), fields moved, replaced or missing, keys,
// procedures and static lines.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "pages/fpln_fields.h"
#include "mcdu/page_numbers.h"
#include "pages/perf.h"
#include "pages/sec.h"

namespace mcdu {
namespace {

// ---- Pages given in full ----

// Static lines are written here with '.' for an empty cell (no static line
// of these pages holds a dot); SetLine turns them into the page notation.
void SetLine(int32_t lPage, const StaticPageLine& l) {
  // Both buffers start zeroed and are one longer than the row, so a string shorter than kColumns,
  // or cut off at it, still ends in a null.
  char text[kColumns + 1] = {}, attr[kColumns + 1] = {};
  auto conv = [](char* out, const char* in) {
    // Copying stops at the source's null or at kColumns, whichever comes first, so an overlong
    // string loses its tail and cannot run past the buffer. A '.' becomes the byte B7; any other
    // character passes unchanged, '_' included.
    for (int32_t k = 0; in[k] && k < kColumns; ++k) out[k] = in[k] == '.' ? '\xB7' : in[k];
  };
  conv(text, l.szText);
  conv(attr, l.szAttr);
  // The glyph string is handed on as written, without the '.' conversion, since it is a list of
  // glyph bytes and not a row of cells.
  SetPageLine(lPage, l.lLine, text, attr, l.szGlyphs);
}

// Common binder of the pages given in full: fields, keys and procedures first, then the static
// lines. An empty span for lines is the normal case for pages whose static text comes from their
// page file. A row's place in its table is its number, so inserting a row in the middle shifts the
// indices that other tables refer to.
void Bind(int32_t lPage, std::span<const StaticPageLine> lines, std::span<const FplnFieldRow> fields,
          std::span<const McduLskRow> keys, std::span<const McduProcRow> procs, const Catalog& cat) {
  // The second argument stays empty because the lines here are in the '.' notation and have to go
  // through SetLine.
  BindFplnPage(lPage, {}, fields, keys, procs, cat);
  for (const StaticPageLine& l : lines) SetLine(lPage, l);
}

// A title line 0 and its form with both slew arrows at FMGS load 4.
struct TitleLine {
  StaticPageLine plain, load4;
};
void SetTitle(int32_t lPage, const TitleLine& t, const Catalog& cat) { SetLine(lPage, cat.bLoad4 ? t.load4 : t.plain); }

// The four strings below are shared text and attribute rows; a change to one reaches each F-PLN
// table that names it. A text and its attribute row must keep the same width, cell for cell.
constexpr const char* kSpdAlt = "..............spd/alt...";
constexpr const char* kSpdAltA = "..............bbbbbbb...";
constexpr const char* kDest = ".dest.........dist..efob";
constexpr const char* kDestA = ".bbbb.........bbbb..bbbb";

// SEC INDEX (78): the four prompts its enter handler colours.
void FillSecIndex(const Catalog& cat) { FillSecIndexFields(cat); }

// SEC INIT A (79).
constexpr TitleLine kInitATitle = {{0, ".SEC......INIT........_.", ".BBB......BBBB........B.", "\x93"},
                                   {0, ".SEC......INIT........__", ".BBB......BBBB........BB", "\x92\x93"}};
constexpr StaticPageLine kInitALines[] = {
    {1, ".co.rte........from/to..", ".bb.bbb.........bbbbbb..", ""},
    {3, "altn/co.rte.............", "bbbbbbb.bbb.............", ""},
    {5, "flt.nbr.................", "bbb.bbb.................", ""},
    {7, "lat.................long", "bbb.................bbbb", ""},
    {9, "cost.index..............", "bbbb.bbbbb..............", ""},
    {10, "...................WIND>", "...................BBBBB", ""},
    {11, "crz.fl/temp........tropo", "bbb.bbbbbbb........bbbbb", ""},
};
// A row reads: line, column, font, colour, procedure, mask, owner, id. The procedure is an index
// into kInitAProcs, with -1 for none. Columns must fit the masks beside them: "####/" at column 16
// takes 16 to 20, so the TO field starts at 21. The last row puts the "/" at column 5, between the
// alternate in 1 to 4 and its route from 6.
constexpr FplnFieldRow kInitAFields[] = {
    {3, 1, 2, MCDU_CYAN, 2, "##########", kOwnPlanner, PF_SecInitACoRte},
    {3, 16, 2, MCDU_CYAN, -1, "####/", kOwnPlanner, PF_SecInitAFrom},
    {3, 21, 2, MCDU_CYAN, 0, "####", kOwnPlanner, PF_SecInitATo},
    {5, 1, 2, MCDU_CYAN, 1, "####", kOwnPlanner, PF_SecInitAAltn},
    {5, 6, 2, MCDU_CYAN, -1, "##########", kOwnPlanner, PF_SecInitAAltnCoRte},
    {7, 1, 2, MCDU_CYAN, -1, "##########", kOwnPlanner, PF_SecInitAFltNbr},
    {9, 1, 1, MCDU_GREEN, -1, "@@@@.#$", kOwnPlanner, PF_SecInitALat},
    {9, 17, 1, MCDU_GREEN, -1, "@@@@@.#$", kOwnPlanner, PF_SecInitALong},
    {11, 1, 1, MCDU_CYAN, -1, "\xA3\xA3\xA3", kOwnPlanner, PF_SecInitACostIndex},
    {13, 1, 2, MCDU_CYAN, -1, "@@@@@ /", kOwnPlanner, PF_SecInitACrzFl},
    {13, 8, 1, MCDU_CYAN, -1, "###\x17", kOwnPlanner, PF_SecInitACrzTemp},
    {13, 20, 1, MCDU_CYAN, -1, "#####", kOwnPlanner, PF_SecInitATropo},
    {5, 5, 2, MCDU_WHITE, -1, "/", kOwnPrompt, 0},
};
// A row reads: slot, type, value, and the type decides what the value is. Here type 1 names a
// field, type 2 a page, and type 3 the first of two neighbouring fields: slot 5 with value 9
// covers cruise level (field 9) and temperature (field 10). Slots 12 and 13 both lead to INIT B,
// so either sideways key swaps between the two pages. Reordering kInitAFields breaks these
// numbers.
constexpr McduLskRow kInitAKeys[] = {{0, 1, 0}, {1, 3, 3}, {2, 1, 5},  {4, 1, 8},  {5, 3, 9},
                                     {6, 6, 1}, {10, 2, PAGE_SEC_CLB_WIND}, {11, 1, 11},
                                     {12, 2, PAGE_SEC_INIT_B}, {13, 2, PAGE_SEC_INIT_B}};
// The position is what the fields' procedure column refers to: the TO field has 0 and the
// alternate 1, reaching the same routine with the values 0 and 1, while the company route has 2
// and reaches MajSecInitA.
constexpr McduProcRow kInitAProcs[] = {{GoSecInitAToSecRteSelA, 0}, {GoSecInitAToSecRteSelA, 1}, {MajSecInitA, 0}};
void FillSecInitA(const Catalog& cat) {
  Bind(PAGE_SEC_INIT_A, kInitALines, kInitAFields, kInitAKeys, kInitAProcs, cat);
  SetTitle(PAGE_SEC_INIT_A, kInitATitle, cat);
}

// SEC F-PLN A (86), B (87) and the CLB / DES choice lines (105): the F-PLN
// pages' layout without the flight number.
constexpr TitleLine kFplnATitle = {{0, "...............SEC....._", "...............BBB.....B", "\x93"},
                                   {0, "...............SEC....__", "...............BBB....BB", "\x92\x93"}};
// The plain form differs from page A's in the arrow: one cell further left and the other glyph. At
// load 4 the texts of the two pages agree, as both arrows are shown.
constexpr TitleLine kFplnBTitle = {{0, "...............SEC...._.", "..............BBB.....B.", "\x92"},
                                   {0, "...............SEC....__", "..............BBB.....BB", "\x92\x93"}};
constexpr StaticPageLine kFplnALines[] = {{1, kSpdAlt, kSpdAltA, ""}, {11, kDest, kDestA, ""}};
constexpr StaticPageLine kFplnBLines[] = {
    {1, ".........efob....t.wind.", "........bbbb....b.bbbb.", ""}, {11, kDest, kDestA, ""}};
// Two rows stand for more than one field: the lists row for nine and the waypoint group row for
// twelve. Fields 0 to 6 are thus the first seven rows, 7 to 15 the lists, 16 to 27 the waypoint
// group, 28 the arrow, 29 and 30 the speed and altitude constraints, 31 and 32 the last two. That
// makes the 33 fields given in the page's row of kDefSecPages. The constraints and the group have
// no place or mask of their own here.
constexpr FplnFieldRow kFplnAFields[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {2, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0},
    {12, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 1},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kOwnPlanner, PF_SecFplnDestIdent},
    {13, 9, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_SecFplnDestUtc},
    {13, 15, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_SecFplnDestDist},
    {13, 20, 1, MCDU_WHITE, -1, "###.#", kOwnPlanner, PF_SecFplnDestEfob},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {0, 0, 0, MCDU_WHITE, 3, "", kOwnPlanner, PF_SecFplnSpdCstr},
    {0, 0, 0, MCDU_WHITE, 4, "", kOwnPlanner, PF_SecFplnAltCstr},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {2, 2, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};
// One text field fewer than page A before the group, and no constraint fields: the lists are 6 to
// 14, the waypoint group 15 to 26, and the total 9 + 9 + 12 = 30, as in kDefSecPages.
constexpr FplnFieldRow kFplnBFields[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {12, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kOwnPlanner, PF_SecFplnDestIdent},
    {13, 9, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_SecFplnDestUtc},
    {13, 15, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_SecFplnDestDist},
    {13, 20, 1, MCDU_WHITE, -1, "###.#", kOwnPlanner, PF_SecFplnDestEfob},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {2, 2, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};
// Slots 0 to 5 name field 16, the first of the waypoint group, and slots 6 to 10 name field 29,
// the speed constraint, with the altitude constraint next to it at 30. Type 9 takes a procedure
// index: slots 14 and 15 run entries 1 and 2 of kFplnAProcs, the two scroll directions.
constexpr McduLskRow kFplnAKeys[] = {
    {0, 11, 16}, {1, 11, 16}, {2, 11, 16}, {3, 11, 16}, {4, 11, 16}, {5, 11, 16},
    {6, 3, 29},  {7, 3, 29},  {8, 3, 29},  {9, 3, 29},  {10, 3, 29},
    {12, 2, PAGE_SEC_FLIGHT_PLAN_B}, {13, 2, PAGE_SEC_FLIGHT_PLAN_B}, {14, 9, 1}, {15, 9, 2},
};
// The group starts at field 15 on this page, not 16. There are no rows for slots 6 to 10, since
// page B has no constraint fields to enter into.
constexpr McduLskRow kFplnBKeys[] = {
    {0, 11, 15}, {1, 11, 15}, {2, 11, 15}, {3, 11, 15}, {4, 11, 15}, {5, 11, 15},
    {12, 2, PAGE_SEC_FLIGHT_PLAN_A}, {13, 2, PAGE_SEC_FLIGHT_PLAN_A}, {14, 9, 1}, {15, 9, 2},
};
// Entry 0 serves the waypoint group, 1 and 2 the scroll keys, 3 and 4 the speed and altitude
// constraint fields. The last two must stay in step with the procedure numbers in kFplnAFields.
constexpr McduProcRow kFplnAProcs[] = {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1},
                                       {MajSecFplnCstr, 0},   {MajSecFplnCstr, 1}};
// The first three entries match page A's in order, so the scroll keys can use the indices 1 and 2
// on both pages.
constexpr McduProcRow kFplnBProcs[] = {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1}};
void FillSecFplnA(const Catalog& cat) {
  Bind(PAGE_SEC_FLIGHT_PLAN_A, kFplnALines, kFplnAFields, kFplnAKeys, kFplnAProcs, cat);
  SetTitle(PAGE_SEC_FLIGHT_PLAN_A, kFplnATitle, cat);
}
void FillSecFplnB(const Catalog& cat) {
  Bind(PAGE_SEC_FLIGHT_PLAN_B, kFplnBLines, kFplnBFields, kFplnBKeys, kFplnBProcs, cat);
  SetTitle(PAGE_SEC_FLIGHT_PLAN_B, kFplnBTitle, cat);
}

constexpr StaticPageLine kClbDesLines[] = {
    {1, kSpdAlt, kSpdAltA, ""}, {12, "*CLB.......or.......DES*", "AAAA.......aa.......AAAA", ""}};
// Five single rows and the nine lists make 14 fields. There is no waypoint group and no
// destination, so the keys of this page refer to procedures alone.
constexpr FplnFieldRow kClbDesFields[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {2, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {2, 2, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};
// All four rows are type 9, so their values index kClbDesProcs: slots 5 and 11 reach entries 2 and
// 3, the two selections, and slots 14 and 15 reach entries 0 and 1, the scrolling. Scrolling sits
// at 0 and 1 here but at 1 and 2 on pages A and B.
constexpr McduLskRow kClbDesKeys[] = {{5, 9, 2}, {11, 9, 3}, {14, 9, 0}, {15, 9, 1}};
constexpr McduProcRow kClbDesProcs[] = {
    {ScrollSecFplnClbDes, 0}, {ScrollSecFplnClbDes, 1}, {SelSecFplnClbDes, 0}, {SelSecFplnClbDes, 1}};
void FillSecClbDes(const Catalog& cat) {
  Bind(PAGE_SEC_CLB_DES_FPLN, kClbDesLines, kClbDesFields, kClbDesKeys, kClbDesProcs, cat);
  // Reuses page A's title, so a change to kFplnATitle shows on this page too.
  SetTitle(PAGE_SEC_CLB_DES_FPLN, kFplnATitle, cat);
}

// SEC LAT REV (89): no OFFSET and no FIX INFO. Its title, the revised
// point's position (V26, V20) and the NEXT WPT text are the LAT REV page's.
constexpr FplnFieldRow kLatRevFields[] = {
    {1, 17, 2, MCDU_GREEN, -1, "########", kOwnText, 0},
    {2, 4, 1, MCDU_GREEN, -1, "@@\x17@@.#$/", kOwnValue, 26},
    {2, 13, 1, MCDU_GREEN, -1, "@@@\x17@@.#$", kOwnValue, 20},
    {3, 1, 2, MCDU_WHITE, -1, "<DEPARTURE", kOwnPrompt, 0},
    {3, 17, 2, MCDU_WHITE, -1, "ARRIVAL>", kOwnPrompt, 1},
    {11, 17, 2, MCDU_WHITE, -1, "AIRWAYS>", kOwnPrompt, 2},
    {6, 16, 1, MCDU_WHITE, -1, "NEXT WPT", kOwnPrompt, 3},
    {7, 1, 2, MCDU_WHITE, -1, "<HOLD", kOwnPrompt, 4},
    {8, 2, 1, MCDU_CYAN, -1, "ENABLE", kOwnPrompt, 5},
    {9, 1, 2, MCDU_CYAN, -1, "\x12" "ALTN", kOwnPrompt, 6},
    {8, 16, 1, MCDU_WHITE, -1, "NEW DEST", kOwnPrompt, 7},
    {11, 1, 2, MCDU_WHITE, -1, "<ALTN", kOwnPrompt, 8},
    {0, 0, 0, 0, -1, "", kOwnText, 0},  // 12: the NEXT WPT text, bound below
    {9, 20, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecLatRevNewDest},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {4, 10, 1, MCDU_WHITE, -1, "LL XING/INCR/NO", kOwnPrompt, 9},
    {5, 12, 2, MCDU_CYAN, -1, "###$\x17/", kOwnPlanner, PF_SecLatRevLlXing},
    {5, 18, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecLatRevIncr},
    {5, 23, 2, MCDU_CYAN, 2, "@@", kOwnPlanner, PF_SecLatRevNo},
};
// With the waypoint group filling fields 14 to 25, field 27 is the crossing longitude or latitude,
// followed by increment (28) and number (29) for the three-part entry of slot 7. Slot 8 names the
// group's first field, 14, and slot 9 the new destination, 13.
constexpr McduLskRow kLatRevKeys[] = {{7, 4, 27}, {8, 11, 14}, {9, 1, 13}};
// Entry 0 is for the waypoint group, 1 for the new destination and 2 for the number field, the one
// part of the three-part entry that has a procedure.
constexpr McduProcRow kLatRevProcs[] = {{Traite_SecLatRev, 0}, {Traite_SecLatRev, 1}, {Traite_SecLatRev, 2}};
void FillSecLatRev(const Catalog& cat) {
  McduState& s = State();
  Bind(PAGE_SEC_LAT_REV, {}, kLatRevFields, kLatRevKeys, kLatRevProcs, cat);
  SetPageField(PAGE_SEC_LAT_REV, 12, 2, 20, 7, MCDU_CYAN, -1, "#####", &s.Page.RevNextWpt);
}

// SEC HOLD (91): the secondary plan's hold values; the last exit is the
// HOLD page's.
constexpr FplnFieldRow kHoldFields[] = {
    {3, 1, 1, MCDU_CYAN, 0, "@@@\x17", kOwnPlanner, PF_SecHoldInbCrs},
    {5, 1, 1, MCDU_CYAN, 0, "#", kOwnPlanner, PF_SecHoldTurn},
    {7, 1, 1, MCDU_CYAN, 0, "##.#/", kOwnPlanner, PF_SecHoldTime},
    {7, 6, 1, MCDU_CYAN, 0, "\xA3\xA3.#", kOwnPlanner, PF_SecHoldDist},
    {11, 8, 2, MCDU_MAGENTA, -1, "####", kOwnPlanner, PF_HoldLastExitUtc},
    {11, 14, 2, MCDU_MAGENTA, -1, "##.#", kOwnPlanner, PF_HoldLastExitFuel},
    {4, 16, 1, MCDU_WHITE, -1, "REVERT TO", kOwnPrompt, 0},
    {5, 16, 2, MCDU_CYAN, -1, "#########", kOwnText, 0},
    {1, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 1},
};
constexpr McduLskRow kHoldKeys[] = {{0, 1, 0}, {1, 1, 1}, {2, 10, 2}};
// The inbound course, turn, time and distance fields all have procedure 0, so this one entry
// handles each of them.
constexpr McduProcRow kHoldProcs[] = {{MajSecHold, 1}};
void FillSecHold(const Catalog& cat) { Bind(PAGE_SEC_HOLD, {}, kHoldFields, kHoldKeys, kHoldProcs, cat); }

// SEC ALTERNATE (101): the secondary plan's list lines and chosen alternate.
#define PX_SEC_ALTN_LINE(n, l)                                                            \
  {l - 1, 1, 1, MCDU_CYAN, -1, "##########", kOwnPlanner, PF_SecAltnLineRte##n},          \
  {l, 1, 2, MCDU_CYAN, -1, "########", kOwnPlanner, PF_SecAltnLineIdent##n},              \
  {l, 10, 1, MCDU_GREEN, -1, "@@@\x17", kOwnPlanner, PF_SecAltnLineBrg##n},               \
  {l, 15, 1, MCDU_GREEN, -1, "###.#", kOwnPlanner, PF_SecAltnLineEfob##n},                \
  {l, 21, 1, MCDU_GREEN, -1, "####", kOwnPlanner, PF_SecAltnLineDist##n},
constexpr FplnFieldRow kAltnFields[] = {
    {1, 18, 2, MCDU_GREEN, -1, "####", kOwnText, 0},
    {3, 1, 2, MCDU_GREEN, -1, "####", kOwnPlanner, PF_SecAltnChosen},
    {3, 15, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAltnChosenRte},
    PX_SEC_ALTN_LINE(1, 5) PX_SEC_ALTN_LINE(2, 7) PX_SEC_ALTN_LINE(3, 9) PX_SEC_ALTN_LINE(4, 11)
    {4, 11, 1, MCDU_WHITE, -1, "TRK", kOwnPrompt, 1},
    {4, 21, 1, MCDU_WHITE, -1, "DIST", kOwnPrompt, 2},
    {6, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kOwnPrompt, 4},
    {8, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kOwnPrompt, 5},
    {10, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kOwnPrompt, 6},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {0, 0, 0, 0, 0, "", kOwnPlanner, PF_SecAltnIdent},
    {0, 0, 0, 0, -1, "", kOwnPlanner, PF_SecAltnDist},
};
#undef PX_SEC_ALTN_LINE
// Guards the table against a lost or doubled row. The same 31 stands as the field count in the
// page's row of kDefSecPages, and the two have to change together.
static_assert(std::size(kAltnFields) == 31);
// Each of the four lines uses the same pair of entry fields: slots 1 to 4 go to 29, the ident, and
// slots 7 to 10 to 30, the distance. The field number therefore does not tell which line was
// meant.
constexpr McduLskRow kAltnKeys[] = {{1, 1, 29}, {2, 1, 29}, {3, 1, 29}, {4, 1, 29}, {7, 1, 30},
                                    {8, 1, 30}, {9, 1, 30}, {10, 1, 30}, {14, 9, 1}, {15, 9, 2}};
constexpr McduProcRow kAltnProcs[] = {{Traite_SecAltn, 0}, {Traite_SecAltn, 1}, {Traite_SecAltn, 2}};
void FillSecAltn(const Catalog& cat) { Bind(PAGE_SEC_ALTERNATE, {}, kAltnFields, kAltnKeys, kAltnProcs, cat); }

// SEC AIRWAYS (124): five VIA / TO lines of the secondary plan's airway
// entries.
constexpr FplnFieldRow kAirwaysFields[] = {
    {1, 17, 2, MCDU_GREEN, -1, "########", kOwnText, 0},
    {3, 1, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecAirwaysVia1},
    {3, 19, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAirwaysTo1},
    {5, 1, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecAirwaysVia2},
    {5, 19, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAirwaysTo2},
    {7, 1, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecAirwaysVia3},
    {7, 19, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAirwaysTo3},
    {9, 1, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecAirwaysVia4},
    {9, 19, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAirwaysTo4},
    {11, 1, 2, MCDU_CYAN, 1, "#####", kOwnPlanner, PF_SecAirwaysVia5},
    {11, 19, 1, MCDU_CYAN, 2, "\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecAirwaysTo5},
    {4, 2, 1, MCDU_WHITE, -1, "VIA", kOwnPrompt, 0},
    {2, 22, 1, MCDU_WHITE, -1, "TO", kOwnPrompt, 0},
    {6, 2, 1, MCDU_WHITE, -1, "VIA", kOwnPrompt, 1},
    {4, 22, 1, MCDU_WHITE, -1, "TO", kOwnPrompt, 1},
    {8, 2, 1, MCDU_WHITE, -1, "VIA", kOwnPrompt, 2},
    {6, 22, 1, MCDU_WHITE, -1, "TO", kOwnPrompt, 2},
    {10, 2, 1, MCDU_WHITE, -1, "VIA", kOwnPrompt, 3},
    {8, 22, 1, MCDU_WHITE, -1, "TO", kOwnPrompt, 3},
    {10, 22, 1, MCDU_WHITE, -1, "TO", kOwnPrompt, 4},
};
// VIA n is field 2n - 1 and TO n is field 2n, so slots 0 to 4 step through 1, 3, 5, 7, 9 and slots
// 6 to 10 through 2, 4, 6, 8, 10. Slot 5 runs procedure 0, the return.
constexpr McduLskRow kAirwaysKeys[] = {{0, 1, 1}, {1, 1, 3}, {2, 1, 5}, {3, 1, 7},  {4, 1, 9}, {5, 9, 0},
                                       {6, 1, 2}, {7, 1, 4}, {8, 1, 6}, {9, 1, 8}, {10, 1, 10}};
// Entry 1 takes the VIA fields and entry 2 the TO fields: the same routine, told apart by the
// value 0 or 1.
constexpr McduProcRow kAirwaysProcs[] = {{ReturnSecAirways, 0}, {MajSecAirways, 0}, {MajSecAirways, 1}};
void FillSecAirways(const Catalog& cat) {
  Bind(PAGE_SEC_AIRWAYS, {}, kAirwaysFields, kAirwaysKeys, kAirwaysProcs, cat);
}

// SEC climb wind page (126): five lines, no HISTORY WIND link; only a
// level entry runs the procedure (slot 1).
constexpr FplnFieldRow kClbWindFields[] = {
    {3, 1, 1, MCDU_CYAN, 1, "@@@\x17/", kOwnPlanner, PF_SecClbWindDir1},
    {3, 6, 1, MCDU_CYAN, -1, "@@@/", kOwnPlanner, PF_SecClbWindSpd1},
    {3, 10, 1, MCDU_CYAN, 1, "\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecClbWindAlt1},
    {5, 1, 1, MCDU_CYAN, 1, "@@@\x17/", kOwnPlanner, PF_SecClbWindDir2},
    {5, 6, 1, MCDU_CYAN, -1, "@@@/", kOwnPlanner, PF_SecClbWindSpd2},
    {5, 10, 1, MCDU_CYAN, 1, "\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecClbWindAlt2},
    {7, 1, 1, MCDU_CYAN, 1, "@@@\x17/", kOwnPlanner, PF_SecClbWindDir3},
    {7, 6, 1, MCDU_CYAN, -1, "@@@/", kOwnPlanner, PF_SecClbWindSpd3},
    {7, 10, 1, MCDU_CYAN, 1, "\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecClbWindAlt3},
    {9, 1, 1, MCDU_CYAN, 1, "@@@\x17/", kOwnPlanner, PF_SecClbWindDir4},
    {9, 6, 1, MCDU_CYAN, -1, "@@@/", kOwnPlanner, PF_SecClbWindSpd4},
    {9, 10, 1, MCDU_CYAN, 1, "\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecClbWindAlt4},
    {11, 1, 1, MCDU_CYAN, 1, "@@@\x17/", kOwnPlanner, PF_SecClbWindDir5},
    {11, 6, 1, MCDU_CYAN, -1, "@@@/", kOwnPlanner, PF_SecClbWindSpd5},
    {11, 10, 1, MCDU_CYAN, 1, "\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecClbWindAlt5},
};
// Each wind takes three fields in a row, direction, speed and level, so slot k names the direction
// at 3k: slot 3 names field 9, the start of the fourth wind.
constexpr McduLskRow kClbWindKeys[] = {{0, 13, 0}, {1, 13, 3}, {2, 13, 6}, {3, 13, 9}, {4, 13, 12}};
void FillSecClbWind(const Catalog& cat) {
  Bind(PAGE_SEC_CLB_WIND, {}, kClbWindFields, kClbWindKeys, {}, cat);
  // Set apart from Bind because a procedure table counts from 0, and this page's sole procedure
  // has index 1, which is also the number in its field rows.
  SetPageProc(PAGE_SEC_CLB_WIND, 1, 1, MajSecClbWindEntry);
}

// ---- Twins given as differences from their primary page ----

// The secondary field of the same meaning as each primary PLANNER field.
constexpr PlannerField kTwinOf[] = {
#define PX_TWIN_OF(id, plan, value, fmt, ent, st, h, twin, grp) PF_##twin,
    PLANNER_FIELDS(PX_TWIN_OF)
#undef PX_TWIN_OF
};
// kTwinOf is indexed by the primary's field id, so it needs one entry for each id in the
// enumeration, including the fields whose twin is PF_NONE.
static_assert(std::size(kTwinOf) == PF_COUNT);

// One field to be written over the copied one. The field number is explicit, unlike in the full
// tables, so rows may skip numbers.
struct TwinField {
  int32_t lField;
  // Descriptor has no case for the list and group owners and gives null for them, which is why
  // such a row would come out as a single field without data.
  FplnFieldRow row;  // lists and waypoint groups are not replaced one by one
};
struct TwinProc {
  int32_t lIndex;
  // For a null pointer BuildTwin also passes 0 in place of lValue, so the value in such a row has
  // no effect.
  PageFn pf;  // null: the procedure is not set
  int32_t lValue;
};
// A twin: the primary page it is built from, the fields that bind the
// secondary twin of the primary's PLANNER descriptor, the fields, keys,
// procedures and static lines that differ. Fields past the twin's count do
// not exist on it.
struct TwinPage {
  // lPrimary must have been built before lPage, since its finished page is read, not its tables.
  int32_t lPage, lPrimary;
  PageText eText;  // kCode: the primary's static lines; kFile: the twin's page file
  std::span<const int32_t> rebind;
  std::span<const TwinField> fields;
  std::span<const McduLskRow> keys;
  std::span<const TwinProc> procs;
};

// Turns a row's owner and id into the address of its data. PLANNER fields give null when the
// catalog has no planner; the others lie in the state's own arrays, so rows of different pages
// with the same owner and id share one descriptor. The id is used as an index without a range
// check.
DataField* Descriptor(const FplnFieldRow& f, const Catalog& cat) {
  McduState& s = State();
  switch (f.eOwner) {
    case kOwnPlanner: return cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr;
    case kOwnText: return &s.Own.Text[f.lId];
    case kOwnPrompt: return &s.Own.Prompt[f.lId];
    case kOwnArrow: return &s.Own.Arrow[f.lId];
    case kOwnValue: return &s.Own.Value[f.lId];
    default: return nullptr;
  }
}

// Works from the general to the particular: copy the primary, point the listed fields at secondary
// data, then write the replaced fields, keys and procedures over the result. The twin must already
// have its field count and field array, as both are used here and neither is set. Reordering the
// steps would let the copy undo the differences.
void BuildTwin(const TwinPage& t, const Catalog& cat) {
  McduState& s = State();
  SMcduPage& twin = s.Pages[t.lPage];
  const SMcduPage& prim = s.Pages[t.lPrimary];
  // A page in code takes the primary's static lines; a page file gave its own.
  if (t.eText == kCode) {
    std::memcpy(twin.cText, prim.cText, sizeof twin.cText);
    std::memcpy(twin.cColour, prim.cColour, sizeof twin.cColour);
  }
  // Keys and procedures are taken over whole, so a key or procedure of the primary that the twin
  // must not have needs a row of its own in the difference lists.
  std::memcpy(twin.Lsk, prim.Lsk, sizeof twin.Lsk);
  std::memcpy(twin.Proc, prim.Proc, sizeof twin.Proc);
  // The smaller count bounds the copy. Where the twin has more fields than the primary, those from
  // n upward are not filled by the copy and depend on rows in t.fields.
  const int32_t n = std::min(twin.lNbField, prim.lNbField);
  // Copies the whole field, its data pointer included, so until the rebinding below the twin shows
  // the primary's data.
  for (int32_t k = 0; k < n && prim.pField; ++k) twin.pField[k] = prim.pField[k];
  // Without a planner there is no table to point into, and the copied pointers stay as they are.
  if (SPlanner* pl = cat.pPlanner)
    for (int32_t k : t.rebind) {
      // A rebind number at or past n has no copied field behind it and is passed over.
      if (k >= n) continue;
      SMcduField& f = twin.pField[k];
      // The distance from the start of the planner's table recovers the field id, since the copied
      // field keeps only the address.
      const ptrdiff_t id = f.pDataField - pl->Fields.df;
      // Only a pointer into the planner's table with a twin is moved. A field bound to a state
      // text or prompt, or one whose twin is PF_NONE, keeps the primary's descriptor even if it is
      // in the rebind list.
      if (f.pDataField && id >= 0 && id < PF_COUNT && kTwinOf[id] != PF_NONE) f.pDataField = &pl->Fields.df[kTwinOf[id]];
    }
  // Runs after the rebinding, so a replaced field has exactly the descriptor its row names,
  // without a lookup in kTwinOf.
  for (const TwinField& d : t.fields) {
    const FplnFieldRow& r = d.row;
    SetPageField(t.lPage, d.lField, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, Descriptor(r, cat));
  }
  for (const McduLskRow& k : t.keys) SetLskAction(t.lPage, k.lSlot, k.lType, k.lValue);
  // Written last, over the copied procedures; indices not listed keep the primary's routine and
  // value.
  for (const TwinProc& p : t.procs) SetPageProc(t.lPage, p.lIndex, p.pf ? p.lValue : 0, p.pf);
}

// SEC INIT B (85), twin of INIT B (1).
constexpr int32_t kInitBRebind[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Field 17 becomes a state text, which the planner's twin column could not supply. It follows
// directly on the seventeen rebound fields 0 to 16.
constexpr TwinField kInitBFields[] = {{17, {1, 6, 2, MCDU_WHITE, -1, "##############", kOwnText, 0}}};
// Redirects both sideways keys to SEC INIT A; the rows copied from the primary would otherwise
// stay in force.
constexpr McduLskRow kInitBKeys[] = {{12, 2, PAGE_SEC_INIT_A}, {13, 2, PAGE_SEC_INIT_A}};
constexpr TwinPage kSecInitB = {PAGE_SEC_INIT_B, PAGE_INIT_B, kCode, kInitBRebind, kInitBFields, kInitBKeys, {}};
constexpr TitleLine kInitBTitle = {{0, ".SEC......INIT........_.", ".BBB......BBBB........B.", "\x92"},
                                   {0, ".SEC......INIT........__", ".BBB......BBBB........B.", "\x92\x93"}};
void FillSecInitB(const Catalog& cat) {
  BuildTwin(kSecInitB, cat);
  SetTitle(PAGE_SEC_INIT_B, kInitBTitle, cat);
}

// SEC company route lists (88, 102), twins of 63 and 100.
constexpr TwinField kRteSelAFields[] = {
    {0, {3, 1, 2, MCDU_GREEN, -1, "#######", kOwnPlanner, PF_CoRteName}},
    {6, {13, 18, 2, MCDU_CYAN, -1, "INSERT*", kOwnPrompt, 0}},
};
// SELECT on the SEC prompt its handlers set (page 100's is apart from INIT A's).
constexpr TwinField kRteSelBFields[] = {
    {0, {3, 1, 2, MCDU_GREEN, -1, "#######", kOwnPlanner, PF_CoRteName}},
    {6, {13, 18, 2, MCDU_CYAN, -1, "SELECT\x13", kOwnPrompt, 0}},
};
// The stored value is the index plus one, so procedure 0 calls with 1 and procedure 5 with 6. The
// list for the other route page keeps the same numbering with its own routine.
constexpr TwinProc kRteSelAProcs[] = {{0, Traite_SecRteSelA, 1}, {1, Traite_SecRteSelA, 2}, {2, Traite_SecRteSelA, 3},
                                      {3, Traite_SecRteSelA, 4}, {4, Traite_SecRteSelA, 5}, {5, Traite_SecRteSelA, 6}};
constexpr TwinProc kRteSelBProcs[] = {{0, Traite_SecRteSelB, 1}, {1, Traite_SecRteSelB, 2}, {2, Traite_SecRteSelB, 3},
                                      {3, Traite_SecRteSelB, 4}, {4, Traite_SecRteSelB, 5}, {5, Traite_SecRteSelB, 6}};
// The rebind list is empty: the one planner field that needs a change is given as a full row for
// field 0, and the other copied fields keep their descriptors. Being kFile, the page also keeps
// its own static text.
constexpr TwinPage kSecRteSelA = {PAGE_SEC_ROUTE_SELECTION, PAGE_ROUTE_SELECTION, kFile, {}, kRteSelAFields, {}, kRteSelAProcs};
constexpr TwinPage kSecRteSelB = {PAGE_SEC_ALTN_ROUTE, PAGE_ALTN_ROUTE, kFile, {}, kRteSelBFields, {}, kRteSelBProcs};
void FillSecRteSelA(const Catalog& cat) { BuildTwin(kSecRteSelA, cat); }
void FillSecRteSelB(const Catalog& cat) { BuildTwin(kSecRteSelB, cat); }

// SEC cruise wind (127), twin of CRUISE WIND (103).
constexpr int32_t kCrzWindRebind[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16};
// Field 13 is given anew, so it is absent from the rebind list; 14, too, is not rebound and stays
// as copied.
constexpr TwinField kCrzWindFields[] = {{13, {8, 20, 1, MCDU_WHITE, -1, "PREV", kOwnPrompt, 0}}};
constexpr TwinProc kCrzWindProcs[] = {
    {0, ScrollSecCrzWind, 1}, {1, ScrollSecCrzWind, 2}, {2, MajSecCrzWind, 0}, {3, MajSecCrzWind, 1}};
constexpr TwinPage kSecCrzWind = {PAGE_SEC_CRZ_WIND, PAGE_CRZ_WIND, kFile, kCrzWindRebind, kCrzWindFields, {}, kCrzWindProcs};
void FillSecCrzWind(const Catalog& cat) { BuildTwin(kSecCrzWind, cat); }

// SEC descent wind (128), twin of DESCENT WIND (10): a direction entry runs
// no procedure.
constexpr int32_t kDesWindRebind[] = {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24};
constexpr TwinField kDesWindFields[] = {
    {5, {8, 20, 1, MCDU_WHITE, -1, "PREV", kOwnPrompt, 5}},
    {7, {3, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir1}},
    {10, {5, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir2}},
    {13, {7, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir3}},
    {16, {9, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir4}},
    {19, {11, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir5}},
    {22, {13, 1, 2, MCDU_CYAN, -1, "@@@\x17/", kOwnPlanner, PF_SecDesWindDir6}},
};
// Just index 1 is overridden; the other procedures remain those of the primary.
constexpr TwinProc kDesWindProcs[] = {{1, MajSecDesWindEntry, 1}};
constexpr TwinPage kSecDesWind = {PAGE_SEC_PERF_DES_FORECAST, PAGE_PERF_DES_FORECAST, kFile, kDesWindRebind, kDesWindFields,
                                  {}, kDesWindProcs};
void FillSecDesWind(const Catalog& cat) { BuildTwin(kSecDesWind, cat); }

// SEC VERT REV (90), twin of VERT REV (76): no "*" beside the UTC
// constraint, so every later field is one lower.
constexpr int32_t kVerRevRebind[] = {14, 15, 17, 18, 19, 20};
// Also the last entry of the rebind list, so in the usual case the field keeps the primary's place
// and mask and gets secondary data.
constexpr int32_t kVerRevFieldQnh = 20;
// Because of the shift by one, fields 24 to 31 cannot be used as copied and are spelled out. The
// last, 31, fits the page's count of 32 in kDefSecPages.
constexpr TwinField kVerRevFields[] = {
    {16, {5, 20, 1, MCDU_MAGENTA, 0, "####", kOwnPlanner, PF_SecVerRevUtcCstr}},
    {24, {6, 16, 1, MCDU_WHITE, -1, "GS INTCPT", kOwnPrompt, 13}},
    {25, {7, 20, 1, MCDU_GREEN, -1, "#####", kOwnValue, 5}},
    {26, {5, 21, 2, MCDU_WHITE, -1, "RTA>", kOwnPrompt, 15}},
    {27, {8, 1, 1, MCDU_WHITE, -1, "mach/start wpt", kOwnPrompt, 16}},
    {28, {9, 1, 2, MCDU_CYAN, -1, "###", kOwnPlanner, PF_SecVerRevMach}},
    {29, {9, 4, 1, MCDU_CYAN, -1, "/#######", kOwnPlanner, PF_SecVerRevStartWpt}},
    {30, {8, 18, 1, MCDU_WHITE, -1, "end wpt", kOwnPrompt, 17}},
    {31, {9, 18, 2, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, PF_SecVerRevEndWpt}},
};
// Slot 9 has to be given again because the end waypoint is field 31 here, and a copied row would
// hold the primary's number.
constexpr McduLskRow kVerRevKeys[] = {{9, 1, 31}};
// Entry 0 gets the secondary routine and entry 1 is listed with null, so that the primary's second
// procedure is not carried over.
constexpr TwinProc kVerRevProcs[] = {{0, MajSecVerRevCstr, 0}, {1, nullptr, 0}};
constexpr TwinPage kSecVerRev = {PAGE_SEC_VER_REV, PAGE_VERTICAL_REVISION, kCode, kVerRevRebind, kVerRevFields,
                                 kVerRevKeys, kVerRevProcs};
void FillSecVerRev(const Catalog& cat) {
  BuildTwin(kSecVerRev, cat);
  if (cat.bUnitLb)
    SetPageField(PAGE_SEC_VER_REV, kVerRevFieldQnh, 2, 2, 9, MCDU_CYAN, 0, "##.##",
                 cat.pPlanner ? &cat.pPlanner->Fields.df[PF_SecVerRevQnh] : nullptr);
}

// SEC STEP ALTS (110), twin of STEP ALTS (109): the hidden entry fields
// 26 to 28 in the place of the primary's prompts, no optimum-step lines.
constexpr int32_t kStepAltsRebind[] = {2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21};
constexpr TwinField kStepAltsFields[] = {
    {26, {0, 0, 0, 0, -1, "", kOwnPlanner, PF_SecStepAltsWpt}},
    {27, {0, 0, 0, 0, -1, "", kOwnPlanner, PF_SecStepAltsDist}},
    {28, {0, 0, 0, 0, 0, "", kOwnPlanner, PF_SecStepAltsAlt}},
};
// The four left slots share field 26, the start of the waypoint and distance pair, and the four
// right slots share field 28, the altitude. As on the alternate page, the field does not say which
// line the entry was for.
constexpr McduLskRow kStepAltsKeys[] = {{0, 14, 26}, {1, 14, 26}, {2, 14, 26}, {3, 14, 26},
                                        {6, 1, 28},  {7, 1, 28},  {8, 1, 28},  {9, 1, 28}};
constexpr TwinProc kStepAltsProcs[] = {{0, InsertSecStepAlts, 0}};
constexpr TwinPage kSecStepAlts = {PAGE_SEC_STEP_ALTS, PAGE_STEP_ALTS, kFile, kStepAltsRebind, kStepAltsFields,
                                   kStepAltsKeys, kStepAltsProcs};
void FillSecStepAlts(const Catalog& cat) { BuildTwin(kSecStepAlts, cat); }

// SEC RTA (141), twin of RTA (140).
constexpr int32_t kRtaRebind[] = {0, 2, 3, 5, 11};
constexpr TwinProc kRtaProcs[] = {{0, InitSecRta, 1}, {1, InitSecRta, 2}};
constexpr TwinPage kSecRta = {PAGE_SEC_RTA, PAGE_RTA, kCode, kRtaRebind, {}, {}, kRtaProcs};
void FillSecRta(const Catalog& cat) { BuildTwin(kSecRta, cat); }

// One row a page, in build order: page; kFile (static text from its page
// file) or kCode; field count; enter, leave, LSK, CLR and entry-check
// handlers; the routine that sets its static lines, fields, keys and
// procedures (null while the page has none in code).
constexpr CatalogPage kDefSecPages[] = {
    {PAGE_SEC_ROUTE_SELECTION, kFile, 44, InitSecRteSelA, nullptr, nullptr, nullptr, nullptr, FillSecRteSelA},
    {PAGE_SEC_INDEX, kFile, 4, InitSecIndex, nullptr, LskSecIndex, nullptr, nullptr, FillSecIndex},
    {PAGE_SEC_INIT_A, kCode, 13, InitSecInitA, nullptr, LskSecInitA, nullptr, ChkSecInitA, FillSecInitA},
    {PAGE_SEC_INIT_B, kCode, 20, InitSecInitB, nullptr, LskSecInitB, nullptr, ChkSecInitB, FillSecInitB},
    {PAGE_SEC_FLIGHT_PLAN_A, kCode, 33, InitSecFplnA, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, FillSecFplnA},
    {PAGE_SEC_CLB_DES_FPLN, kCode, 14, InitSecFplnClbDes, nullptr, nullptr, nullptr, nullptr, FillSecClbDes},
    {PAGE_SEC_FLIGHT_PLAN_B, kCode, 30, InitSecFplnB, nullptr, LskSecFpln, ClrSecFpln, ChkSecFpln, FillSecFplnB},
    {PAGE_SEC_LAT_REV, kFile, 30, InitSecLatRev, nullptr, LskSecLatRev, nullptr, ChkSecLatRev, FillSecLatRev},
    {PAGE_SEC_VER_REV, kCode, 32, InitSecVerRev, nullptr, LskSecVerRev, nullptr, ChkSecVerRev, FillSecVerRev},
    {PAGE_SEC_HOLD, kFile, 9, InitSecHoldPage, nullptr, LskSecHold, nullptr, ChkSecHold, FillSecHold},
    {PAGE_SEC_AIRWAYS, kFile, 20, InitSecAirways, nullptr, nullptr, nullptr, ChkSecAirways, FillSecAirways},
    {PAGE_SEC_PERF_TAKE_OFF, kCode, 18, InitSecPerfTakeOff, nullptr, LskSecPerfTakeOff, ClrSecPerfTakeOff, nullptr, FillSecPerfTakeOff},
    {PAGE_SEC_PERF_CLIMB, kCode, 12, InitSecPerfClb, nullptr, LskSecPerfClb, nullptr, nullptr, FillSecPerfClb},
    {PAGE_SEC_PERF_CRUISE, kFile, 15, InitSecPerfCrz, nullptr, LskSecPerfCrz, nullptr, nullptr, FillSecPerfCrz},
    {PAGE_SEC_PERF_DESCENT, kFile, 12, InitSecPerfDes, nullptr, nullptr, nullptr, nullptr, FillSecPerfDes},
    {PAGE_SEC_PERF_APPR, kFile, 21, InitSecPerfApproach, nullptr, nullptr, nullptr, ChkSecPerfApproach, FillSecPerfAppr},
    {PAGE_SEC_PERF_GO_AROUND, kFile, 11, InitSecPerfGoAround, nullptr, nullptr, nullptr, nullptr, FillSecPerfGoAround},
    {PAGE_SEC_ALTERNATE, kFile, 31, InitSecAltn, nullptr, LskSecAltn, nullptr, ChkSecAltn, FillSecAltn},
    {PAGE_SEC_ALTN_ROUTE, kFile, 44, InitSecRteSelB, nullptr, nullptr, nullptr, nullptr, FillSecRteSelB},
    {PAGE_SEC_STEP_ALTS, kFile, 29, InitSecStepAlts, nullptr, nullptr, ClrSecStepAlts, ChkSecStepAlts, FillSecStepAlts},
    {PAGE_SEC_CLB_WIND, kFile, 15, InitSecClbWind, nullptr, LskSecClbWind, nullptr, ChkSecClbWind, FillSecClbWind},
    {PAGE_SEC_CRZ_WIND, kFile, 19, InitSecCrzWind, nullptr, LskSecCrzWind, ClrSecCrzWind, ChkSecCrzWind, FillSecCrzWind},
    {PAGE_SEC_PERF_DES_FORECAST, kFile, 25, InitSecDesWind, nullptr, LskSecDesWind, nullptr, ChkSecDesWind,
     FillSecDesWind},
    {PAGE_SEC_RTA, kCode, 14, InitSecRta, nullptr, nullptr, nullptr, nullptr, FillSecRta},
};

}  // namespace

// Gives out a view of the constant table, not a copy; the array has static storage, so the pointer
// stays valid. The count comes from the array itself and follows when a page is added.
CatalogTable DefSecPagesTable() { return {kDefSecPages, std::size(kDefSecPages)}; }

// Builds the pages in table order and returns what BuildPages returns. The twins read the finished
// pages of their primaries, so the primary catalog has to be built first with the same state.
int32_t DefSecPages(const Catalog& cat) {
  const CatalogTable t = DefSecPagesTable();
  return BuildPages(t.rows, t.n, cat);
}

// Convenience form that derives the catalog from the current state at the time of the call; a
// later change of load, unit or planner is not picked up until the pages are built again.
int32_t DefSecPages() { return DefSecPages(ReadCatalog(State())); }

}  // namespace mcdu
