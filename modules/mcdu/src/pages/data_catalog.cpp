// The DATA pages in the catalogue: one row a page with its static lines (for
// the pages built in code), its fields, keys and procedures, bound to this
// MCDU's side of DATABASE's descriptors; then the variants by FMGS load and
// length unit, and the route lines of the ROUTE pages.
#include <cstring>
#include <iterator>
#include <span>

#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "pages/data.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Where a field's descriptor is: a DATABASE table of the side (field i of
// side s is descriptor 2i + s), an entry of the side's duplicate-names
// block (entry 4e + column), a descriptor DATABASE keeps once, one of the
// MCDU's own fields, or a PLANNER field.
enum DataSrc : int32_t {
  // Each of these needs DATABASE, so Descriptor yields null for them when the catalogue has no
  // database. The first four are tables of descriptors per side, where id 5 of side 1 is
  // descriptor 2 * 5 + 1 = 11; kSrcDup is split into entry and column, and kSrcDb goes through
  // Shared.
  kSrcWpt, kSrcNavaid, kSrcRwy, kSrcRte, kSrcDup, kSrcDb,
  // The first four are the McduState's own field arrays and need no other module; kSrcPlanner
  // needs a PLANNER pointer. Descriptor settles all five before it looks at the database, so these
  // fields stay bound when DATABASE is absent.
  kSrcText, kSrcPrompt, kSrcArrow, kSrcValue, kSrcPlanner,
};
// These ids are positions in the pointer array that Shared builds. The two lists must keep the
// same order: a new entry placed in only one of them would bind dates or counts to the wrong
// descriptor without any error from the compiler.
enum DbShared : int32_t {
  kDbActiveDate, kDbActiveRef, kDbSecondDate, kDbSecondRef,
  kDbNbRtes, kDbNbRwys, kDbNbWpts, kDbNbNavaids,
};

struct StaticLine {
  int32_t lLine;  // 0..13
  // 24 characters, one a display column; \xB7 fills the columns without text. An underscore holds
  // the place of a glyph taken from szGlyphs.
  const char* szText;
  // One character for each column of szText, with \xB7 in the same places. b stands under the
  // titles' page numbers and the small labels, B under the prompts and main titles, so a change to
  // the text needs the same change here.
  const char* szAttr;
  // One byte for each underscore in szText, in order, or an empty string when the text has none.
  // The load 4 titles have two underscores and two bytes, the plain ones a single one.
  const char* szGlyphs;
};
// Columns: line, column, font, colour, procedure (-1 none), mask, source, id.
struct DataRow {
  // lLine and lCol count from 1. lProc is an index into the same page's procs table, not a page or
  // a value: CHG CODE has 2, the third procedure of A/C STATUS.
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  // The source says how lId is read, so the same number means different descriptors under
  // different sources: id 0 is the first own text under kSrcText and the first duplicate name's
  // first column under kSrcDup.
  DataSrc eSrc;
  // An index that Descriptor uses without a range check for every source except kSrcDb, so a new
  // row must name an element that exists in its array.
  int32_t lId;
};
// Key slots: 1L..6L 0..5, 1R..6R 6..11, slew keys 12..15.
struct KeyRow {
  // lValue depends on lType. Type 1 names a field of the page, 2 a page to go to (-1 on the
  // <RETURN keys), 9 an index into the page's procs; 6, 7 and 8 name the first of two, three or
  // four fields in a row. Because field numbers are row positions, inserting a row into a field
  // table shifts every key value after it.
  int32_t lSlot, lType, lValue;
};
// A procedure and the argument registered with it. Its position in the table is the number that
// type 9 keys and the lProc of the fields refer to, so rows may be added at the end but not moved
// freely.
struct ProcRow {
  PageFn pf;
  // Lets one handler serve several keys: TurnStoredWptList stands in five rows with the values 1
  // to 5, and tells the keys apart by that value.
  int32_t lValue;
};
// Ties the tables of one page together. The spans only point at the arrays, so those must have
// static storage, as all the tables here do. An empty span simply skips that step of FillDataPage.
struct DataPage {
  int32_t lPage;
  // Empty for most pages, whose fixed text is then not written here. In the A320 edition the loop
  // over this span is left out altogether.
  std::span<const StaticLine> lines;
  std::span<const DataRow> fields;
  std::span<const KeyRow> keys;
  std::span<const ProcRow> procs;
  // Counted in rows of the fields table. With lGap at 0, as on pages that don't set it, the row
  // position is the field number and this value is not used.
  int32_t lGapAt = 0;  // the rows from this one on stand lGap fields further:
  // Must equal four times the number of route lines FillRteLines writes on the page: 4 * 10 = 40
  // moves row 6 of ROUTE to field 46, just after the last route field, 45.
  int32_t lGap = 0;    // the route lines take the fields between
};

// The literals are cut before letters such as b, D or A because a hex escape in C++ takes every
// hex digit that follows: \xB7 joined to DATA would be read as one longer escape. Before p, s or i
// no cut is needed. Keep the cuts when editing a text.
[[maybe_unused]] constexpr StaticLine kLines106[] = {
    {0, "\xB7\xB7\xB7\xB7\xB7" "DATA\xB7INDEX\xB7\xB7\xB7" "1/2\xB7\xB7_",
     "\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7" "BBBBB\xB7\xB7\xB7" "bbb\xB7\xB7" "B", "\x93"},
    {1, "\xB7position\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {2, "<MONITOR\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "BBBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {3, "\xB7irs\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {4, "<MONITOR\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "BBBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {8, "<A/C\xB7STATUS\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "BBBB\xB7" "BBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {9, "\xB7" "closest\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {10, "<AIRPORTS\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "BBBBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {11, "\xB7" "equitime\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7print\xB7",
     "\xB7" "bbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbb\xB7", ""},
    {12, "<POINT\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "FUNCTION>",
     "BBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBBBBBBB", ""},
};
[[maybe_unused]] constexpr DataRow kFields106[] = {
    {6, 2, 1, MCDU_WHITE, -1, "gps", kSrcPrompt, 0},
    {7, 1, 2, MCDU_WHITE, -1, "<MONITOR", kSrcPrompt, 1},
};
[[maybe_unused]] constexpr KeyRow kKeys106[] = {
    {0, 2, 73}, {1, 2, 116}, {3, 2, 3}, {4, 2, 113}, {5, 2, 112}, {11, 9, 0}, {12, 2, 4}, {13, 2, 4},
};
// Reached from 6R, the FUNCTION prompt under the print label, through the type 9 key of slot 11.
[[maybe_unused]] constexpr ProcRow kProcs106[] = {{MsgNotSupported, 0}};
// The second index page lists the element pages on the left and the stored lists on the right, one
// pair a line key. Its single glyph is at the other arrow place than on the first page.
[[maybe_unused]] constexpr StaticLine kLines4[] = {
    {0, "\xB7\xB7\xB7\xB7\xB7" "DATA\xB7INDEX\xB7\xB7\xB7" "2/2\xB7_\xB7",
     "\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7" "BBBBB\xB7\xB7\xB7" "bbb\xB7" "B\xB7", "\x92"},
    {1, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7stored\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7", ""},
    {2, "<WAYPOINTS\xB7\xB7\xB7\xB7WAYPOINTS>",
     "BBBBBBBBBB\xB7\xB7\xB7\xB7" "BBBBBBBBBB", ""},
    {3, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7stored\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7", ""},
    {4, "<NAVAIDS\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7NAVAIDS>",
     "BBBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBBBBBB", ""},
    {5, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7stored\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7", ""},
    {6, "<RUNWAYS\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7RUNWAYS>",
     "BBBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBBBBBB", ""},
    {7, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7stored\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7", ""},
    {8, "<ROUTES\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7ROUTES>",
     "BBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBBBBB", ""},
};
// The left keys go straight to their page, but 1R to 3R run a procedure. Only 4R, ROUTES, is a
// plain page change to 83. Slots 12 and 13 both lead back to page 106.
[[maybe_unused]] constexpr KeyRow kKeys4[] = {
    {0, 2, 14}, {1, 2, 24}, {2, 2, 44}, {3, 2, 82}, {6, 9, 0}, {7, 9, 1}, {8, 9, 2}, {9, 2, 83},
    {12, 2, 106}, {13, 2, 106},
};
// Indexed by the keys 1R, 2R and 3R in this order. The stored waypoints, navaids and runways each
// have several page layouts, which a fixed page number in the key table could not choose between.
constexpr ProcRow kProcs4[] = {
    {GoDataIndex2ToStoredWptList, 0}, {GoDataIndex2ToStoredNavaidList, 0}, {GoDataIndex2ToStoredRwyList, 0},
};
[[maybe_unused]] constexpr StaticLine kLines3[] = {
    {1, "\xB7" "eng\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {3, "\xB7" "active\xB7" "data\xB7" "base\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbb\xB7" "bbbb\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {5, "\xB7second\xB7" "data\xB7" "base\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbb\xB7" "bbbb\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {11, "idle/perf\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
};
#ifndef FMGS_EDITION_A320  // the A330/A340 A/C STATUS rows
// The positions matter to kKeys3: field 6 is the IDLE factor with the PERF factor right after it,
// and field 9 is the CHG CODE entry. The labels and the software prompt are own prompts, so their
// states can be set apart from the values.
constexpr DataRow kFields3[] = {
    {3, 1, 2, MCDU_GREEN, -1, "############", kSrcValue, 25},
    {5, 2, 2, MCDU_CYAN, -1, "###########", kSrcDb, kDbActiveDate},
    {5, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbActiveRef},
    {7, 1, 1, MCDU_CYAN, -1, "\x12###########", kSrcDb, kDbSecondDate},
    {7, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbSecondRef},
    {1, 7, 1, MCDU_WHITE, -1, "########", kSrcText, 0},
    {13, 1, 1, MCDU_GREEN, -1, "####/", kSrcPlanner, PF_AcStatusIdleFactor},
    {13, 6, 1, MCDU_CYAN, -1, "##.#", kSrcPlanner, PF_AcStatusPerfFactor},
    {10, 1, 1, MCDU_WHITE, -1, "chg code", kSrcPrompt, 0},
    {11, 1, 1, MCDU_CYAN, 2, "###", kSrcPlanner, PF_AcStatusChgCode},
    {12, 15, 1, MCDU_WHITE, -1, "software", kSrcPrompt, 1},
    {13, 12, 2, MCDU_WHITE, -1, "STATUS/XLOAD>", kSrcPrompt, 2},
};
#endif
// 5L enters field 9, CHG CODE, and 6L starts at field 6, the IDLE factor. The 6R row is
// overwritten at the end of FillDataPage, by the P/N page from load 4 and by an empty action below
// it, so its value here is never the final one.
[[maybe_unused]] constexpr KeyRow kKeys3[] = {{2, 9, 0}, {4, 1, 9}, {5, 3, 6}, {11, 2, 134}};
// The third row serves CHG CODE: its field has lProc 2, so an entry there is tied to InitAcStatus
// with the value 3, the number of this page. On page 19 the same place holds the same call.
[[maybe_unused]] constexpr ProcRow kProcs3[] = {{ToggleAcStatusDatabase, 0}, {MsgNotSupported, 0}, {InitAcStatus, 3}};
// The stored counts and their words share a line. RTES starts at text index 13, which is column
// 14, and its two-digit count is a field at column 12; RWYS starts at column 21 with its count at
// 19. Moving a word here means moving its count in kFields19.
[[maybe_unused]] constexpr StaticLine kLines19[] = {
    {1, "\xB7" "eng\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {3, "\xB7" "active\xB7" "data\xB7" "base\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbb\xB7" "bbbb\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {5, "\xB7second\xB7" "data\xB7" "base\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7" "bbbbbb\xB7" "bbbb\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
    {7, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7stored\xB7\xB7\xB7\xB7\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7\xB7\xB7\xB7\xB7", ""},
    {8, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7RTES\xB7\xB7\xB7RWYS",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7\xB7\xB7" "BBBB", ""},
    {9, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7WPTS\xB7\xB7\xB7NAVS",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7\xB7\xB7" "BBBB", ""},
    {11, "idle/perf\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
};
#ifndef FMGS_EDITION_A320  // the A330/A340 A/C STATUS rows
// The same rows as page 3 with the four counts and a second own text put in between. That pushes
// the IDLE factor from 6 to 11 and CHG CODE from 9 to 14, which is why this page needs its own key
// table.
constexpr DataRow kFields19[] = {
    {3, 1, 2, MCDU_GREEN, -1, "############", kSrcValue, 25},
    {5, 2, 2, MCDU_CYAN, -1, "###########", kSrcDb, kDbActiveDate},
    {5, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbActiveRef},
    {7, 1, 1, MCDU_CYAN, -1, "\x12###########", kSrcDb, kDbSecondDate},
    {7, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbSecondRef},
    {9, 12, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbRtes},
    {9, 19, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbRwys},
    {10, 12, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbWpts},
    {10, 19, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbNavaids},
    {1, 7, 1, MCDU_WHITE, -1, "########", kSrcText, 0},
    {11, 13, 2, MCDU_CYAN, -1, "############", kSrcText, 1},
    {13, 1, 1, MCDU_GREEN, -1, "####/", kSrcPlanner, PF_AcStatusIdleFactor},
    {13, 6, 1, MCDU_CYAN, -1, "##.#", kSrcPlanner, PF_AcStatusPerfFactor},
    {10, 1, 1, MCDU_WHITE, -1, "chg code", kSrcPrompt, 0},
    {11, 1, 1, MCDU_CYAN, 2, "###", kSrcPlanner, PF_AcStatusChgCode},
    {12, 15, 1, MCDU_WHITE, -1, "software", kSrcPrompt, 1},
    {13, 12, 2, MCDU_WHITE, -1, "STATUS/XLOAD>", kSrcPrompt, 2},
};
#endif
#ifdef FMGS_EDITION_A320
// The A320 A/C STATUS pages: no CHG CODE, PERF factor, software or P/N
// prompts, the second data base by its dates alone; the IDLE factor is the
// last field, on 6R. Page 19 shows the stored-element counts and DELETE ALL
// (5R) where page 3 shows the engine.
constexpr DataRow kFields3[] = {
    {3, 1, 2, MCDU_GREEN, -1, "############", kSrcValue, 25},
    {5, 2, 2, MCDU_CYAN, -1, "###########", kSrcDb, kDbActiveDate},
    {5, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbActiveRef},
    {7, 1, 1, MCDU_CYAN, -1, "\x12###########", kSrcDb, kDbSecondDate},
    {1, 7, 1, MCDU_WHITE, -1, "########", kSrcText, 0},
    {13, 21, 1, MCDU_GREEN, -1, "####", kSrcPlanner, PF_AcStatusIdleFactor},
};
// The key numbers for this edition are not set from this file, so the row positions must agree
// with the A320 catalogue's own key slots.
constexpr DataRow kFields19[] = {
    {5, 2, 2, MCDU_CYAN, -1, "###########", kSrcDb, kDbActiveDate},
    {5, 14, 1, MCDU_GREEN, -1, "##########", kSrcDb, kDbActiveRef},
    {7, 1, 1, MCDU_CYAN, -1, "\x12###########", kSrcDb, kDbSecondDate},
    {9, 12, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbRtes},
    {9, 19, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbRwys},
    {10, 12, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbWpts},
    {10, 19, 2, MCDU_GREEN, -1, "@@", kSrcDb, kDbNbNavaids},
    {1, 7, 1, MCDU_WHITE, -1, "########", kSrcText, 0},
    {11, 13, 2, MCDU_CYAN, -1, "############", kSrcText, 1},
    {13, 21, 1, MCDU_GREEN, -1, "####", kSrcPlanner, PF_AcStatusIdleFactor},
};
// Only the data base switch is left, at the same index 0 as in kProcs3; without CHG CODE no field
// refers to index 2.
constexpr ProcRow kProcs3_320[] = {{ToggleAcStatusDatabase, 0}};
// DELETE comes first and the data base switch second, the same order as in kProcs19, so the switch
// is procedure 1 on this page but 0 on page 3.
constexpr ProcRow kProcs19_320[] = {{DeleteAcStatusStored, 0}, {ToggleAcStatusDatabase, 0}};
// The one A320 DATA INDEX: the GPS MONITOR prompt on 6R (the handlers of
// DATA INDEX 1/2 show it by the GPS option); the callbacks of 1R to 3R.
constexpr DataRow kFields4[] = {
    {12, 21, 1, MCDU_WHITE, -1, "gps", kSrcPrompt, 0},
    {13, 17, 2, MCDU_WHITE, -1, "MONITOR>", kSrcPrompt, 1},
};
#endif
// The data base switch on 3L is procedure 1 here, not 0 as on page 3, because DELETE ALL on 5R
// takes index 0. Copying the row from one page to the other would make 3L delete the stored
// elements. FillDataPage adds 6R for this page by load.
[[maybe_unused]] constexpr KeyRow kKeys19[] = {{2, 9, 1}, {4, 1, 14}, {5, 3, 11}, {10, 9, 0}};
// CHG CODE's lProc of 2 needs InitAcStatus to stay third, the same as on page 3.
[[maybe_unused]] constexpr ProcRow kProcs19[] = {{DeleteAcStatusStored, 0}, {ToggleAcStatusDatabase, 0}, {InitAcStatus, 3}};
// The page before a waypoint is named: a single entry field. The ident has three descriptors, used
// by kind of page: id 2 on the WAYPOINT pages, 3 on the NEW WAYPOINT pages and 4 on the stored
// ones, while the values from 5 up are shared by all three kinds.
constexpr DataRow kFields14[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 2},
};
constexpr KeyRow kKeys14[] = {{0, 1, 0}};
// The same handler serves the empty page and each layout below, so a new ident can be typed on 1L
// of a waypoint already shown.
constexpr ProcRow kProcs14[] = {{GoWptAfterIdent, 0}};
// A waypoint known by its position: latitude and longitude are in font 2, the large one. The
// layouts with a place and bearing show the same two descriptors in font 1.
constexpr DataRow kFields15[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 2},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
};
constexpr KeyRow kKeys15[] = {{0, 1, 0}};
constexpr ProcRow kProcs15[] = {{GoWptAfterIdent, 0}};
// Place, bearing and distance in ids 7, 8 and 9. The slash between them belongs to the masks of
// the first two, so a field that is blanked also loses its separator.
constexpr DataRow kFields61[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 2},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_GREEN, -1, "#######/", kSrcWpt, 7},
    {7, 9, 2, MCDU_GREEN, -1, "@@@\x17 /", kSrcWpt, 8},
    {7, 15, 2, MCDU_GREEN, -1, "###.#", kSrcWpt, 9},
};
constexpr KeyRow kKeys61[] = {{0, 1, 0}};
constexpr ProcRow kProcs61[] = {{GoWptAfterIdent, 0}};
// Two place and bearing pairs in ids 10 to 13, on one line. The masks carry the separators and
// fill the columns without a gap: five characters and a dash from column 1, then the bearing from
// column 7, the second place from 13 and its bearing from 19.
constexpr DataRow kFields62[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 2},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_GREEN, -1, "#####-", kSrcWpt, 10},
    {7, 7, 2, MCDU_GREEN, -1, "@@@\x17 /", kSrcWpt, 11},
    {7, 13, 2, MCDU_GREEN, -1, "#####-", kSrcWpt, 12},
    {7, 19, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcWpt, 13},
};
constexpr KeyRow kKeys62[] = {{0, 1, 0}};
constexpr ProcRow kProcs62[] = {{GoWptAfterIdent, 0}};
// The place and distance layout, with its own pair of ids, 14 and 15, rather than the place and
// distance of ids 7 and 9. Its page is registered outside the A320 edition only, hence the
// maybe_unused.
[[maybe_unused]] constexpr DataRow kFields120[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 2},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_GREEN, -1, "#######/", kSrcWpt, 14},
    {7, 8, 2, MCDU_GREEN, -1, "###.#", kSrcWpt, 15},
};
[[maybe_unused]] constexpr KeyRow kKeys120[] = {{0, 1, 0}};
[[maybe_unused]] constexpr ProcRow kProcs120[] = {{GoWptAfterIdent, 0}};
// All the ways to define a waypoint on one page, each a run of neighbouring fields: position 1 and
// 2, place, bearing and distance 3 to 5, two places with bearings 6 to 9. In each run only the
// last field has a procedure, so the rest of a group carries none. Keep each run unbroken.
constexpr DataRow kFields16[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcWpt, 3},
    {5, 1, 2, MCDU_CYAN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_CYAN, -1, "#######/", kSrcWpt, 7},
    {7, 9, 2, MCDU_CYAN, -1, "@@@\x17 /", kSrcWpt, 8},
    {7, 15, 2, MCDU_CYAN, 0, "###.#", kSrcWpt, 9},
    {9, 1, 2, MCDU_CYAN, -1, "#####-", kSrcWpt, 10},
    {9, 7, 2, MCDU_CYAN, -1, "@@@\x17 /", kSrcWpt, 11},
    {9, 13, 2, MCDU_CYAN, -1, "#####-", kSrcWpt, 12},
    {9, 19, 2, MCDU_CYAN, 0, "@@@\x17 ", kSrcWpt, 13},
};
// The key type gives the size of the group: 2L enters two fields from 1, 3L three from 3, 4L four
// from 6. The first numbers follow from the sizes, 1 + 2 = 3 and 3 + 3 = 6, so adding a field to a
// group changes both the type and the later values.
constexpr KeyRow kKeys16[] = {{0, 1, 0}, {1, 6, 1}, {2, 7, 3}, {3, 8, 6}, {10, 9, 1}};
// Index 0 is tied to the ident and to the last field of each group, which lets GoNewWptByKind
// choose the page for the kind of definition entered. Index 1 is the return on 5R.
constexpr ProcRow kProcs16[] = {{GoNewWptByKind, 0}, {ReturnNewWpt, 0}};
// The three pages that follow the definition are for reading only: every field has lProc -1 and no
// key names a field. What is left to do is store on 6R or return on 5R.
constexpr DataRow kFields17[] = {
    {3, 1, 2, MCDU_CYAN, -1, "#######", kSrcWpt, 3},
    {5, 1, 2, MCDU_CYAN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 2, MCDU_CYAN, -1, "@@@@@.#$", kSrcWpt, 6},
};
// Procedure 0 is the store and 1 the return, so 5R has the higher index. On the NEW WAYPOINT page,
// 5R is also procedure 1, but 0 is the handler of the entries.
constexpr KeyRow kKeys17[] = {{10, 9, 1}, {11, 9, 0}};
constexpr ProcRow kProcs17[] = {{StoreNewWpt, 0}, {ReturnNewWpt, 0}};
// The position is shown in the small font beneath the ident, and the definition in the large one,
// as on page 61 but in cyan.
constexpr DataRow kFields22[] = {
    {3, 1, 2, MCDU_CYAN, -1, "#######", kSrcWpt, 3},
    {5, 1, 1, MCDU_CYAN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_CYAN, -1, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_CYAN, -1, "#######/", kSrcWpt, 7},
    {7, 9, 2, MCDU_CYAN, -1, "@@@\x17 /", kSrcWpt, 8},
    {7, 15, 2, MCDU_CYAN, -1, "###.#", kSrcWpt, 9},
};
constexpr KeyRow kKeys22[] = {{10, 9, 1}, {11, 9, 0}};
constexpr ProcRow kProcs22[] = {{StoreNewWpt, 0}, {ReturnNewWpt, 0}};
// Reads the same ids 10 to 13 that the NEW WAYPOINT page fills from 4L, so nothing has to be
// copied between the two pages.
constexpr DataRow kFields23[] = {
    {3, 1, 2, MCDU_CYAN, -1, "#######", kSrcWpt, 3},
    {5, 1, 1, MCDU_CYAN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_CYAN, -1, "@@@@@.#$", kSrcWpt, 6},
    {7, 1, 2, MCDU_CYAN, -1, "#####-", kSrcWpt, 10},
    {7, 7, 2, MCDU_CYAN, -1, "@@@\x17 /", kSrcWpt, 11},
    {7, 13, 2, MCDU_CYAN, -1, "#####-", kSrcWpt, 12},
    {7, 19, 2, MCDU_CYAN, -1, "@@@\x17 ", kSrcWpt, 13},
};
constexpr KeyRow kKeys23[] = {{10, 9, 1}, {11, 9, 0}};
constexpr ProcRow kProcs23[] = {{StoreNewWpt, 0}, {ReturnNewWpt, 0}};
// The list number comes from the side's own descriptor 1, the total from a descriptor shared by
// both sides, so two sides can stand at different elements of one list. The slash is in the first
// mask. The DELETE ALL text and CONFIRM must stay the last two rows, since the A320 pages cut them
// off by count.
constexpr DataRow kFields18[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcWpt, 4},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcWpt, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbWpts},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// The keys and procedures every stored-waypoint page shares (18, 20, 21, 121).
constexpr KeyRow kKeysStoredWpt[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
// Index 2 is used by the ident field, through its lProc; the keys use the other four. The slew
// keys have 0 and 1, 5R has 3 and 6R has 4, so the value a key passes is its index plus one: 6R
// calls TurnStoredWptList(5).
constexpr ProcRow kProcsStoredWpt[] = {
    {TurnStoredWptList, 1}, {TurnStoredWptList, 2}, {TurnStoredWptList, 3}, {TurnStoredWptList, 4},
    {TurnStoredWptList, 5},
};
// The definition's three fields are put before the last two rows, not after them, to keep DELETE
// ALL and CONFIRM at the end. No key names a field past 0, so the shift does no harm to
// kKeysStoredWpt.
constexpr DataRow kFields20[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcWpt, 4},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcWpt, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbWpts},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {7, 1, 2, MCDU_GREEN, -1, "#######/", kSrcWpt, 7},
    {7, 9, 2, MCDU_GREEN, -1, "@@@\x17 /", kSrcWpt, 8},
    {7, 15, 2, MCDU_GREEN, -1, "###.#", kSrcWpt, 9},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// Twelve rows here against eight on page 18, yet the key table is shared, because 1L enters field
// 0 on each of these pages and the other keys only run procedures.
constexpr DataRow kFields21[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcWpt, 4},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcWpt, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbWpts},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {7, 1, 2, MCDU_GREEN, -1, "#####-", kSrcWpt, 10},
    {7, 7, 2, MCDU_GREEN, -1, "@@@\x17 /", kSrcWpt, 11},
    {7, 13, 2, MCDU_GREEN, -1, "#####-", kSrcWpt, 12},
    {7, 19, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcWpt, 13},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// Takes its place and distance from ids 14 and 15, like page 120, and is registered for the same
// editions as that page.
[[maybe_unused]] constexpr DataRow kFields121[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcWpt, 4},
    {5, 1, 1, MCDU_GREEN, -1, "@@@@.#$/", kSrcWpt, 5},
    {5, 9, 1, MCDU_GREEN, -1, "@@@@@.#$", kSrcWpt, 6},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcWpt, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbWpts},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {7, 1, 2, MCDU_GREEN, -1, "#######/", kSrcWpt, 14},
    {7, 9, 2, MCDU_GREEN, -1, "###.#", kSrcWpt, 15},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// The navaid tables follow the waypoint scheme for the ident: id 2 when asked for, 3 when new, 4
// when stored. Here nothing but the ident is shown, until GoNavaidAfterIdent chooses a layout.
constexpr DataRow kFields24[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
};
constexpr KeyRow kKeys24[] = {{0, 1, 0}};
constexpr ProcRow kProcs24[] = {{GoNavaidAfterIdent, 0}};
constexpr DataRow kFields25[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_GREEN, -1, "@@@\x17", kSrcNavaid, 8},
    {5, 24, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 9},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {5, 8, 2, MCDU_GREEN, -1, "NON-COLOCATED", kSrcPrompt, 0},
};
constexpr KeyRow kKeys25[] = {{0, 1, 0}};
constexpr ProcRow kProcs25[] = {{GoNavaidAfterIdent, 0}};
constexpr DataRow kFields26[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {7, 21, 2, MCDU_GREEN, -1, "@@@\x17", kSrcNavaid, 8},
};
constexpr KeyRow kKeys26[] = {{0, 1, 0}};
constexpr ProcRow kProcs26[] = {{GoNavaidAfterIdent, 0}};
constexpr DataRow kFields27[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_GREEN, -1, "##$", kSrcNavaid, 11},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
};
constexpr KeyRow kKeys27[] = {{0, 1, 0}};
constexpr ProcRow kProcs27[] = {{GoNavaidAfterIdent, 0}};
// The VOR layout with the elements of id 13 added as the last row. Since only field 0 has a key,
// the row could stand anywhere in the table.
constexpr DataRow kFields28[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_GREEN, -1, "##$", kSrcNavaid, 11},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
};
constexpr KeyRow kKeys28[] = {{0, 1, 0}};
constexpr ProcRow kProcs28[] = {{GoNavaidAfterIdent, 0}};
constexpr DataRow kFields29[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
};
constexpr KeyRow kKeys29[] = {{0, 1, 0}};
constexpr ProcRow kProcs29[] = {{GoNavaidAfterIdent, 0}};
// Id 12 has the mask ####.# on the NDB pages and ###.## on the others. It is the same descriptor,
// so the mask must match the class of navaid on show.
constexpr DataRow kFields30[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "####.#", kSrcNavaid, 12},
};
constexpr KeyRow kKeys30[] = {{0, 1, 0}};
constexpr ProcRow kProcs30[] = {{GoNavaidAfterIdent, 0}};
[[maybe_unused]] constexpr DataRow kFields125[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 2},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_GREEN, -1, "@@@\x17", kSrcNavaid, 8},
    {5, 24, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 9},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {5, 8, 2, MCDU_GREEN, -1, "NON-COLOCATED", kSrcPrompt, 0},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
};
[[maybe_unused]] constexpr KeyRow kKeys125[] = {{0, 1, 0}};
[[maybe_unused]] constexpr ProcRow kProcs125[] = {{GoNavaidAfterIdent, 0}};
// The first page of a new navaid: ident, class and position only. All four fields are tied to
// procedure 0, since each entry may be the one that decides or completes the page.
constexpr DataRow kFields31[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
};
// 3L takes latitude and longitude together with type 6 from field 2. 5R runs procedure 1, the
// return, on this page and on the later NEW NAVAID pages alike.
constexpr KeyRow kKeys31[] = {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {10, 9, 1}};
// GoPilotNavaidByClass is given the field number of the page's STORE prompt. This page has no such
// prompt and passes 0, a number that can't be mistaken for one, as field 0 is the ident.
constexpr ProcRow kProcs31[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// Fields 0 to 3 are the same on every NEW NAVAID page, so the entries of the first page are found
// under the same numbers after the change to a class layout.
constexpr DataRow kFields32[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
};
constexpr KeyRow kKeys32[] = {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {10, 9, 1}};
constexpr ProcRow kProcs32[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// The same six rows as the ILS page; only the page number they are registered under differs, which
// leaves the handler free to treat the two classes apart.
constexpr DataRow kFields33[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
};
constexpr KeyRow kKeys33[] = {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {10, 9, 1}};
constexpr ProcRow kProcs33[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// STORE is row 6, between the entries, and kProcs34 passes that number to the handler. Moving the
// row means changing the value there as well as the keys for fields 7 and 8.
constexpr DataRow kFields34[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_CYAN, 0, "@@$", kSrcNavaid, 11},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
    {13, 1, 2, MCDU_CYAN, 0, "\xA3\xA3", kSrcNavaid, 14},
    {13, 3, 1, MCDU_CYAN, 0, "(###NM)", kSrcNavaid, 15},
};
constexpr KeyRow kKeys34[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {5, 1, 7}, {6, 1, 5}, {10, 9, 1}, {11, 9, 2},
};
// 6 is the index of the STORE prompt in kFields34, not a class number. The check holds for the
// other tables too: 5 for DME and NDB, where STORE is row 5, and 9 for page 50.
constexpr ProcRow kProcs34[] = {{GoPilotNavaidByClass, 6}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
constexpr DataRow kFields35[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_CYAN, 0, "@@$", kSrcNavaid, 11},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {13, 1, 2, MCDU_CYAN, 0, "\xA3\xA3", kSrcNavaid, 14},
    {13, 3, 1, MCDU_CYAN, 0, "(###NM)", kSrcNavaid, 15},
};
// 5L enters field 7, put in after STORE, so 6L moves on to field 8. On the VOR page the same key
// enters 7.
constexpr KeyRow kKeys35[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 7}, {5, 1, 8}, {6, 1, 5}, {10, 9, 1}, {11, 9, 2},
};
constexpr ProcRow kProcs35[] = {{GoPilotNavaidByClass, 6}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// Without id 11 the STORE prompt moves up to row 5, and every later field is one lower than on the
// VOR/DME page.
constexpr DataRow kFields36[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {13, 1, 2, MCDU_CYAN, 0, "\xA3\xA3", kSrcNavaid, 14},
    {13, 3, 1, MCDU_CYAN, 0, "(###NM)", kSrcNavaid, 15},
};
constexpr KeyRow kKeys36[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 6}, {5, 1, 7}, {10, 9, 1}, {11, 9, 2},
};
// 5, not 6: the value follows the STORE prompt's row in kFields36.
constexpr ProcRow kProcs36[] = {{GoPilotNavaidByClass, 5}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
constexpr DataRow kFields37[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "####.#", kSrcNavaid, 12},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
};
constexpr KeyRow kKeys37[] = {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {10, 9, 1}, {11, 9, 2}};
constexpr ProcRow kProcs37[] = {{GoPilotNavaidByClass, 5}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// Builds on the six common rows of the ILS page and adds ids 8 and 9 on the right. There is no
// STORE prompt and no key on 6R, so a navaid can't be stored from this layout.
constexpr DataRow kFields49[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {5, 23, 2, MCDU_CYAN, 0, "##", kSrcNavaid, 9},
};
constexpr KeyRow kKeys49[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1},
};
constexpr ProcRow kProcs49[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// The layout of page 49 with the runway ident of id 10 as field 8 and STORE as field 9, both at
// the end, so the earlier numbers, and their keys, stay the same.
constexpr DataRow kFields50[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {5, 23, 2, MCDU_CYAN, 0, "##", kSrcNavaid, 9},
    {3, 18, 2, MCDU_CYAN, 0, "#######", kSrcNavaid, 10},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
};
constexpr KeyRow kKeys50[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {6, 1, 8}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1},
    {11, 9, 2},
};
// 9 is the row of STORE in kFields50. 6R reaches StoreNewNavaid through index 2.
constexpr ProcRow kProcs50[] = {{GoPilotNavaidByClass, 9}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// Page 49 without the field of id 9, so 2R has nothing to enter and gets no key.
constexpr DataRow kFields51[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
};
constexpr KeyRow kKeys51[] = {{0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {8, 1, 6}, {10, 9, 1}};
constexpr ProcRow kProcs51[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// With no field for id 9, the runway ident is field 7 and STORE field 8, one lower than on page
// 50.
constexpr DataRow kFields52[] = {
    {3, 1, 2, MCDU_CYAN, 0, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {3, 18, 2, MCDU_CYAN, 0, "#######", kSrcNavaid, 10},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
};
constexpr KeyRow kKeys52[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {6, 1, 7}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2},
};
constexpr ProcRow kProcs52[] = {{GoPilotNavaidByClass, 8}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// The ident is green with lProc -1 and 1L has no key: on this page and the next two it is shown
// but not entered, and so is the field of id 10.
constexpr DataRow kFields56[] = {
    {3, 1, 2, MCDU_GREEN, -1, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
};
constexpr KeyRow kKeys56[] = {{1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}};
constexpr ProcRow kProcs56[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}};
// The ident and the field of id 10 stay fixed, while id 9 is entered on 2R as field 7. 6R stores,
// although no STORE prompt is among the fields, so the handler is given 0.
constexpr DataRow kFields57[] = {
    {3, 1, 2, MCDU_GREEN, -1, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {5, 23, 2, MCDU_CYAN, 0, "##", kSrcNavaid, 9},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
};
constexpr KeyRow kKeys57[] = {
    {1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {7, 1, 7}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2},
};
constexpr ProcRow kProcs57[] = {{GoPilotNavaidByClass, 0}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// Row numbers match page 52, with STORE at 8, but the two idents are read only. The keys therefore
// leave out both 1L and 1R.
constexpr DataRow kFields58[] = {
    {3, 1, 2, MCDU_GREEN, -1, "####", kSrcNavaid, 3},
    {5, 1, 2, MCDU_CYAN, 0, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_CYAN, 0, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_CYAN, 0, "@@@\x17", kSrcNavaid, 8},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
};
constexpr KeyRow kKeys58[] = {{1, 1, 1}, {2, 6, 2}, {3, 1, 4}, {4, 1, 5}, {8, 1, 6}, {10, 9, 1}, {11, 9, 2}};
constexpr ProcRow kProcs58[] = {{GoPilotNavaidByClass, 8}, {ReturnPilotNavaid, 0}, {StoreNewNavaid, 0}};
// The count comes from the shared descriptor for navaids, the list number from this side's id 1.
// As on the waypoint lists, the last two rows are DELETE ALL and CONFIRM and have to stay last.
constexpr DataRow kFields38[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_GREEN, -1, "@@@\x17", kSrcNavaid, 8},
    {5, 24, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 9},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// Slew, 5R and 6R use the same slots and indices as the stored waypoint pages, so the three kinds
// of stored list answer to the same keys.
constexpr KeyRow kKeys38[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
// The values 1 to 5 mean the same places as in kProcsStoredWpt: slew keys, ident entry, 5R and 6R.
// Only the handler differs.
constexpr ProcRow kProcs38[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
constexpr DataRow kFields39[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {7, 21, 2, MCDU_GREEN, -1, "@@@\x17", kSrcNavaid, 8},
    {3, 18, 2, MCDU_GREEN, -1, "#######", kSrcNavaid, 10},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys39[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs39[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
// Although the layout changes with the class, the first four rows are the same for all stored
// navaids, so the ident, list number, count and arrows keep their field numbers while the list is
// turned.
constexpr DataRow kFields40[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_GREEN, -1, "@@$", kSrcNavaid, 11},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys40[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs40[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
constexpr DataRow kFields41[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {3, 22, 2, MCDU_GREEN, -1, "@@$", kSrcNavaid, 11},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys41[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs41[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
// The VOR/DME list page without id 11; a turn from one navaid to the next can change between these
// pages, each with equal keys and procedures.
constexpr DataRow kFields42[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "###.##", kSrcNavaid, 12},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcNavaid, 13},
    {13, 1, 2, MCDU_GREEN, -1, "#", kSrcNavaid, 14},
    {13, 3, 1, MCDU_GREEN, -1, "(###NM)", kSrcNavaid, 15},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys42[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs42[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
constexpr DataRow kFields43[] = {
    {3, 1, 2, MCDU_GREEN, 2, "####", kSrcNavaid, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcNavaid, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbNavaids},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "######", kSrcNavaid, 7},
    {7, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcNavaid, 5},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcNavaid, 6},
    {9, 1, 2, MCDU_GREEN, -1, "####.#", kSrcNavaid, 12},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys43[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs43[] = {
    {TurnStoredNavaidList, 1}, {TurnStoredNavaidList, 2}, {TurnStoredNavaidList, 3},
    {TurnStoredNavaidList, 4}, {TurnStoredNavaidList, 5},
};
// Runway idents follow the same scheme as waypoints and navaids: id 2 asked for, 3 new, 4 stored.
constexpr DataRow kFields44[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcRwy, 2},
};
constexpr KeyRow kKeys44[] = {{0, 1, 0}};
constexpr ProcRow kProcs44[] = {{GoRwyAfterIdent, 0}};
constexpr DataRow kFields45[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcRwy, 2},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcRwy, 7},
    {3, 21, 2, MCDU_GREEN, -1, "####", kSrcRwy, 8},
    {9, 1, 2, MCDU_GREEN, -1, "####m", kSrcRwy, 10},
};
constexpr KeyRow kKeys45[] = {{0, 1, 0}};
constexpr ProcRow kProcs45[] = {{GoRwyAfterIdent, 0}};
constexpr DataRow kFields54[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcRwy, 2},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_GREEN, -1, "####m", kSrcRwy, 10},
};
constexpr KeyRow kKeys54[] = {{0, 1, 0}};
constexpr ProcRow kProcs54[] = {{GoRwyAfterIdent, 0}};
constexpr DataRow kFields46[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcRwy, 3},
    {5, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_CYAN, 0, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_CYAN, 0, "####m", kSrcRwy, 10},
};
// 4L enters field 5, 5L field 3 and 6L field 4, so each key reaches the value printed beside it in
// spite of the row order. 2L takes the position as a pair, from field 1.
constexpr KeyRow kKeys46[] = {{0, 1, 0}, {1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {10, 9, 1}};
constexpr ProcRow kProcs46[] = {{GoNewRwyWhenComplete, 0}, {ReturnNewRwy, 0}};
// Id 8 is added as the last row, which keeps fields 0 to 5 the same as on the NEW RUNWAY page. Its
// key is 1R.
constexpr DataRow kFields47[] = {
    {3, 1, 2, MCDU_CYAN, 0, "#######", kSrcRwy, 3},
    {5, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_CYAN, 0, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_CYAN, 0, "####m", kSrcRwy, 10},
    {3, 21, 2, MCDU_CYAN, 0, "####", kSrcRwy, 8},
};
constexpr KeyRow kKeys47[] = {
    {0, 1, 0}, {1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {6, 1, 6}, {10, 9, 1}, {11, 9, 2},
};
// The handler gets 0, as no STORE prompt is among this page's fields, while 6R still stores
// through index 2.
constexpr ProcRow kProcs47[] = {{GoNewRwyWhenComplete, 0}, {ReturnNewRwy, 0}, {StoreNewRwy, 0}};
// The runway ident is green and has no key, so it can be read but not changed here. STORE is row
// 7, the number kProcs55 passes on.
constexpr DataRow kFields55[] = {
    {3, 1, 2, MCDU_GREEN, -1, "#######", kSrcRwy, 3},
    {5, 1, 2, MCDU_CYAN, 0, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_CYAN, 0, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_CYAN, 0, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_CYAN, 0, "####m", kSrcRwy, 10},
    {3, 21, 2, MCDU_GREEN, 0, "####", kSrcRwy, 8},
    {13, 19, 2, MCDU_AMBER, -1, "STORE\x13", kSrcPrompt, 0},
};
// 5R is a page return of type 2 with -1, not a procedure as on pages 46 and 47. With no return
// handler in the table, StoreNewRwy moves up to index 1 and 6R has that value.
constexpr KeyRow kKeys55[] = {{1, 6, 1}, {3, 1, 5}, {4, 1, 3}, {5, 1, 4}, {10, 2, -1}, {11, 9, 1}};
// 7 is the row of the STORE prompt in kFields55. If ReturnNewRwy were added in the middle, the 6R
// key would run it in place of the store.
constexpr ProcRow kProcs55[] = {{GoNewRwyWhenComplete, 7}, {StoreNewRwy, 0}};
// Only the length row, id 10, depends on the unit; the count is taken from the shared runway
// descriptor.
constexpr DataRow kFields48[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcRwy, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcRwy, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbRwys},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_GREEN, -1, "####m", kSrcRwy, 10},
    {3, 21, 2, MCDU_GREEN, -1, "####", kSrcRwy, 8},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys48[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs48[] = {
    {TurnStoredRwyList, 1}, {TurnStoredRwyList, 2}, {TurnStoredRwyList, 3}, {TurnStoredRwyList, 4},
    {TurnStoredRwyList, 5},
};
// The stored counterpart of page 54, without id 8. Every row before that one is the same as on
// page 48, and the last two are again those cut from the A320 pages.
constexpr DataRow kFields53[] = {
    {3, 1, 2, MCDU_GREEN, 2, "#######", kSrcRwy, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcRwy, 1},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcDb, kDbNbRwys},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {5, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kSrcRwy, 5},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kSrcRwy, 6},
    {11, 1, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kSrcRwy, 9},
    {13, 1, 2, MCDU_GREEN, -1, "@@@\x17 ", kSrcRwy, 7},
    {9, 1, 2, MCDU_GREEN, -1, "####m", kSrcRwy, 10},
    {13, 14, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 17, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
constexpr KeyRow kKeys53[] = {{0, 1, 0}, {10, 9, 3}, {11, 9, 4}, {12, 9, 1}, {13, 9, 0}};
constexpr ProcRow kProcs53[] = {
    {TurnStoredRwyList, 1}, {TurnStoredRwyList, 2}, {TurnStoredRwyList, 3}, {TurnStoredRwyList, 4},
    {TurnStoredRwyList, 5},
};
// Each listed name takes a block of four ids: distance at 4e, ident at 4e + 1, position at 4e + 2.
// This page leaves out 4e + 3, the frequency, so the ids jump from 2 to 4. The NM labels are
// separate prompts, one a row, so the unit can be hidden where there is no entry.
constexpr DataRow kFields59[] = {
    {2, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 0},
    {3, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 1},
    {3, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 2},
    {4, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 4},
    {5, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 5},
    {5, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 6},
    {6, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 8},
    {7, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 9},
    {7, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 10},
    {8, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 12},
    {9, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 13},
    {9, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 14},
    {10, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 16},
    {11, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 17},
    {11, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 18},
    {14, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {2, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 0},
    {4, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 1},
    {6, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 2},
    {8, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 3},
    {10, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 4},
};
// The line keys start at procedure 2, as the vertical slew keys 14 and 15 have 0 and 1. 3L is slot
// 2, runs procedure 4 and so calls SelDupNames(5). 6L goes back a page through type 2 with -1.
constexpr KeyRow kKeys59[] = {
    {0, 9, 2}, {1, 9, 3}, {2, 9, 4}, {3, 9, 5}, {4, 9, 6}, {5, 2, -1}, {14, 9, 0}, {15, 9, 1},
};
// The value is the index plus one: 1 and 2 for the slew keys and 3 to 7 for the five rows, so the
// row chosen, counted from 0, is the value less 3.
constexpr ProcRow kProcs59[] = {
    {SelDupNames, 1}, {SelDupNames, 2}, {SelDupNames, 3}, {SelDupNames, 4}, {SelDupNames, 5},
    {SelDupNames, 6}, {SelDupNames, 7},
#ifdef FMGS_EDITION_A320
    {SelDupNames, 8},  // 6L <RETURN: back to the page before, choosing nothing
#endif
};
// This layout sets its own title, headings and return prompt, while the one without frequencies
// has none in its table. The word freq is at the right over the column of ids 4e + 3.
constexpr StaticLine kLines60[] = {
    {0, "\xB7\xB7\xB7\xB7\xB7" "DUPLICATE\xB7NAMES\xB7\xB7\xB7\xB7",
     "\xB7\xB7\xB7\xB7\xB7" "BBBBBBBBB\xB7" "BBBBB\xB7\xB7\xB7\xB7", ""},
    {1, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7lat/long\xB7\xB7" "freq\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbbbb\xB7\xB7" "bbbb\xB7", ""},
    {12, "<RETURN\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "BBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", ""},
};
// All four columns of each entry are bound: row k of this block is id k for the first 20 rows. The
// arrow and the NM labels follow, at fields 20 to 25, against 15 to 20 on page 59, so a handler
// can't use one set of field numbers for both pages.
constexpr DataRow kFields60[] = {
    {2, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 0},
    {3, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 1},
    {3, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 2},
    {3, 19, 2, MCDU_GREEN, -1, "######", kSrcDup, 3},
    {4, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 4},
    {5, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 5},
    {5, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 6},
    {5, 19, 2, MCDU_GREEN, -1, "######", kSrcDup, 7},
    {6, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 8},
    {7, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 9},
    {7, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 10},
    {7, 19, 2, MCDU_GREEN, -1, "######", kSrcDup, 11},
    {8, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 12},
    {9, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 13},
    {9, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 14},
    {9, 19, 2, MCDU_GREEN, -1, "######", kSrcDup, 15},
    {10, 3, 1, MCDU_GREEN, -1, "####", kSrcDup, 16},
    {11, 1, 2, MCDU_CYAN, -1, "########", kSrcDup, 17},
    {11, 10, 2, MCDU_GREEN, -1, "########", kSrcDup, 18},
    {11, 19, 2, MCDU_GREEN, -1, "######", kSrcDup, 19},
    {14, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {2, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 0},
    {4, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 1},
    {6, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 2},
    {8, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 3},
    {10, 7, 1, MCDU_WHITE, -1, "NM", kSrcPrompt, 4},
};
// Equal to kKeys59, since the keys name procedures and not fields and the extra column needs no
// key.
constexpr KeyRow kKeys60[] = {
    {0, 9, 2}, {1, 9, 3}, {2, 9, 4}, {3, 9, 5}, {4, 9, 6}, {5, 2, -1}, {14, 9, 0}, {15, 9, 1},
};
constexpr ProcRow kProcs60[] = {
    {SelDupNames, 1}, {SelDupNames, 2}, {SelDupNames, 3}, {SelDupNames, 4}, {SelDupNames, 5},
    {SelDupNames, 6}, {SelDupNames, 7},
#ifdef FMGS_EDITION_A320
    {SelDupNames, 8},  // 6L <RETURN: back to the page before, choosing nothing
#endif
};
// The route ident has id 0 here, 1 on the stored page and 2 on the new one; from id 3 on the
// descriptors are shared. Unlike the other lists, the count is a descriptor of the side's table.
// The seventh row stands behind the route lines, as field 46.
constexpr DataRow kFields82[] = {
    {3, 1, 1, MCDU_CYAN, 2, "##########", kSrcRte, 0},
    {3, 16, 1, MCDU_CYAN, -1, "####", kSrcRte, 3},
    {3, 20, 1, MCDU_CYAN, 2, "/####", kSrcRte, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcRte, 5},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcRte, 6},
    {14, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 1},
};
// Fields 0 to 2 lie before the gap, so their numbers are their row positions. The vertical slew
// keys run procedures 0 and 1 and the horizontal ones 3 and 4, with the right-hand slot 13 on the
// lower index.
constexpr KeyRow kKeys82[] = {{0, 1, 0}, {6, 6, 1}, {12, 9, 4}, {13, 9, 3}, {14, 9, 0}, {15, 9, 1}};
// The index is not the value here: index 2 passes 0. It is the procedure of the ident and of the
// destination field, while slots 14, 15, 13 and 12 pass 1, 2, 3 and 4.
constexpr ProcRow kProcs82[] = {
    {Traite_DataRte, 1}, {Traite_DataRte, 2}, {Traite_DataRte, 0}, {Traite_DataRte, 3}, {Traite_DataRte, 4},
};
constexpr DataRow kFields83[] = {
    {3, 1, 2, MCDU_GREEN, 3, "##########", kSrcRte, 1},
    {3, 16, 1, MCDU_GREEN, -1, "####", kSrcRte, 3},
    {3, 20, 1, MCDU_GREEN, -1, "/####", kSrcRte, 4},
    {1, 17, 1, MCDU_WHITE, -1, "##/", kSrcRte, 5},
    {1, 20, 1, MCDU_WHITE, -1, "\xA3\xA3", kSrcRte, 6},
    {14, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 0},
    {1, 23, 2, MCDU_WHITE, -1, "##", kSrcArrow, 1},
    {13, 1, 2, MCDU_CYAN, -1, "###########", kSrcText, 0},
    {12, 2, 1, MCDU_AMBER, -1, "CONFIRM", kSrcPrompt, 0},
};
// 6L runs the delete text's procedure, index 2, since the prompt is on the left here, unlike the
// other stored lists. 6R goes to page 84, the new route.
constexpr KeyRow kKeys83[] = {
    {0, 1, 0}, {5, 9, 2}, {6, 6, 1}, {11, 2, 84}, {12, 9, 5}, {13, 9, 4}, {14, 9, 0}, {15, 9, 1},
};
// Values are the index plus one. Index 3, value 4, belongs to the ident field; the others are
// reached by keys.
constexpr ProcRow kProcs83[] = {
    {TurnStoredRteList, 1}, {TurnStoredRteList, 2}, {TurnStoredRteList, 3}, {TurnStoredRteList, 4},
    {TurnStoredRteList, 5}, {TurnStoredRteList, 6},
};
// Both commands are prompt fields, label and text apart, so either can be hidden by its state. The
// literal is cut after \x12 before ACTIVE, as A is a hex digit; SECONDARY needs no cut.
constexpr DataRow kFields84[] = {
    {3, 1, 2, MCDU_CYAN, -1, "##########", kSrcRte, 2},
    {4, 2, 1, MCDU_CYAN, -1, "STORE", kSrcPrompt, 0},
    {5, 1, 2, MCDU_CYAN, -1, "\x12" "ACTIVE F-PLN", kSrcPrompt, 1},
    {6, 2, 1, MCDU_CYAN, -1, "STORE", kSrcPrompt, 2},
    {7, 1, 2, MCDU_CYAN, -1, "\x12SECONDARY F-PLN", kSrcPrompt, 3},
};
constexpr KeyRow kKeys84[] = {{0, 1, 0}, {1, 9, 0}, {2, 9, 1}};
constexpr ProcRow kProcs84[] = {{StoreNewRte, 0}, {StoreNewRte, 1}};

// One entry a page for the edition being built; the order has no effect, as Find compares page
// numbers and stops at the first match. The A320 rows have empty key tables or ones that its build
// does not apply, and several array names have a different content in each edition.
constexpr DataPage kDataPages[] = {
#ifndef FMGS_EDITION_A320  // one DATA INDEX page on the A320, from its page file
    {PAGE_DATA_INDEX_1, kLines106, kFields106, kKeys106, kProcs106},
    {PAGE_DATA_INDEX, kLines4, {}, kKeys4, kProcs4},
#endif
#ifndef FMGS_EDITION_A320
    {PAGE_AIRCRAFT_STATUS, kLines3, kFields3, kKeys3, kProcs3},
    {PAGE_AIRCRAFT_STATUS_STORED, kLines19, kFields19, kKeys19, kProcs19},
#else
    {PAGE_DATA_INDEX, {}, kFields4, {}, kProcs4},
    {PAGE_AIRCRAFT_STATUS, {}, kFields3, {}, kProcs3_320},
    {PAGE_AIRCRAFT_STATUS_STORED, {}, kFields19, {}, kProcs19_320},
#endif
    {PAGE_WAYPOINT, {}, kFields14, kKeys14, kProcs14},
    {PAGE_WAYPOINT_LL, {}, kFields15, kKeys15, kProcs15},
    {PAGE_WAYPOINT_PBD, {}, kFields61, kKeys61, kProcs61},
    {PAGE_WAYPOINT_PBX, {}, kFields62, kKeys62, kProcs62},
#ifndef FMGS_EDITION_A320
    {PAGE_WAYPOINT_PD, {}, kFields120, kKeys120, kProcs120},
#endif
    {PAGE_NEW_WAYPOINT, {}, kFields16, kKeys16, kProcs16},
    {PAGE_NEW_WAYPOINT_LL, {}, kFields17, kKeys17, kProcs17},
    {PAGE_NEW_WAYPOINT_PBD, {}, kFields22, kKeys22, kProcs22},
    {PAGE_NEW_WAYPOINT_PBX, {}, kFields23, kKeys23, kProcs23},
    {PAGE_STORED_WAYPOINT, {}, kFields18, kKeysStoredWpt, kProcsStoredWpt},
    {PAGE_STORED_WAYPOINT_PBD, {}, kFields20, kKeysStoredWpt, kProcsStoredWpt},
    {PAGE_STORED_WAYPOINT_PBX, {}, kFields21, kKeysStoredWpt, kProcsStoredWpt},
#ifndef FMGS_EDITION_A320
    {PAGE_STORED_WAYPOINT_PD, {}, kFields121, kKeysStoredWpt, kProcsStoredWpt},
#endif
    {PAGE_NAVAID, {}, kFields24, kKeys24, kProcs24},
    {PAGE_NAVAID_ILS, {}, kFields25, kKeys25, kProcs25},
    {PAGE_NAVAID_LOC, {}, kFields26, kKeys26, kProcs26},
    {PAGE_NAVAID_VOR, {}, kFields27, kKeys27, kProcs27},
    {PAGE_NAVAID_VORDME, {}, kFields28, kKeys28, kProcs28},
    {PAGE_NAVAID_DME, {}, kFields29, kKeys29, kProcs29},
    {PAGE_NAVAID_NDB, {}, kFields30, kKeys30, kProcs30},
#ifndef FMGS_EDITION_A320
    {PAGE_NAVAID_ILSDME, {}, kFields125, kKeys125, kProcs125},
#endif
    {PAGE_NEW_NAVAID, {}, kFields31, kKeys31, kProcs31},
    {PAGE_NEW_NAVAID_ILS, {}, kFields32, kKeys32, kProcs32},
    {PAGE_NEW_NAVAID_LOC, {}, kFields33, kKeys33, kProcs33},
    {PAGE_NEW_NAVAID_VOR, {}, kFields34, kKeys34, kProcs34},
    {PAGE_NEW_NAVAID_VORDME, {}, kFields35, kKeys35, kProcs35},
    {PAGE_NEW_NAVAID_DME, {}, kFields36, kKeys36, kProcs36},
    {PAGE_NEW_NAVAID_NDB, {}, kFields37, kKeys37, kProcs37},
    {PAGE_NEW_NAVAID_CLASS2, {}, kFields49, kKeys49, kProcs49},
    {PAGE_NEW_NAVAID_CLASS3, {}, kFields50, kKeys50, kProcs50},
    {PAGE_NEW_NAVAID_CLASS12, {}, kFields51, kKeys51, kProcs51},
    {PAGE_NEW_NAVAID_CLASS13, {}, kFields52, kKeys52, kProcs52},
    {PAGE_NEW_NAVAID_CLASS4, {}, kFields56, kKeys56, kProcs56},
    {PAGE_NEW_NAVAID_CLASS4_STORE, {}, kFields57, kKeys57, kProcs57},
    {PAGE_NEW_NAVAID_CLASS14, {}, kFields58, kKeys58, kProcs58},
    {PAGE_STORED_NAVAID, {}, kFields38, kKeys38, kProcs38},
    {PAGE_STORED_NAVAID_LOC, {}, kFields39, kKeys39, kProcs39},
    {PAGE_STORED_NAVAID_VOR, {}, kFields40, kKeys40, kProcs40},
    {PAGE_STORED_NAVAID_VORDME, {}, kFields41, kKeys41, kProcs41},
    {PAGE_STORED_NAVAID_DME, {}, kFields42, kKeys42, kProcs42},
    {PAGE_STORED_NAVAID_NDB, {}, kFields43, kKeys43, kProcs43},
    {PAGE_RUNWAY, {}, kFields44, kKeys44, kProcs44},
    {PAGE_RUNWAY_ILS, {}, kFields45, kKeys45, kProcs45},
    {PAGE_RUNWAY_PLAIN, {}, kFields54, kKeys54, kProcs54},
    {PAGE_NEW_RUNWAY, {}, kFields46, kKeys46, kProcs46},
    {PAGE_NEW_RUNWAY_ILS, {}, kFields47, kKeys47, kProcs47},
    {PAGE_NEW_RUNWAY_STORE, {}, kFields55, kKeys55, kProcs55},
    {PAGE_STORED_RUNWAY, {}, kFields48, kKeys48, kProcs48},
    {PAGE_STORED_RUNWAY_PLAIN, {}, kFields53, kKeys53, kProcs53},
    {PAGE_DUPLICATE_NAME, {}, kFields59, kKeys59, kProcs59},
    {PAGE_DUPLICATE_NAME_NAVAID, kLines60, kFields60, kKeys60, kProcs60},
    {PAGE_ROUTE, {}, kFields82, kKeys82, kProcs82, 6, 4 * 10},
    {PAGE_STORED_ROUTE, {}, kFields83, kKeys83, kProcs83, 6, 4 * 8},
    {PAGE_NEW_ROUTE, {}, kFields84, kKeys84, kProcs84},
};

// The title of the two DATA INDEX pages from FMGS load 4: both slew arrows.
[[maybe_unused]] constexpr StaticLine kIndex1Load4 = {
    0, "\xB7\xB7\xB7\xB7\xB7" "DATA\xB7INDEX\xB7\xB7\xB7" "1/2\xB7__",
    "\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7" "BBBBB\xB7\xB7\xB7" "bbb\xB7" "BB", "\x92\x93"};
// Has line number 0 like the title in kLines4, so setting it afterwards replaces that title. The
// underscores and the bytes 92 and 93 must stay two each.
[[maybe_unused]] constexpr StaticLine kIndex2Load4 = {
    0, "\xB7\xB7\xB7\xB7\xB7" "DATA\xB7INDEX\xB7\xB7\xB7" "2/2\xB7__",
    "\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7" "BBBBB\xB7\xB7\xB7" "bbb\xB7" "BB", "\x92\x93"};

// The sixth right key: 1R is slot 6, so 6R is 6 + 5 = 11.
[[maybe_unused]] constexpr int32_t kSlot6R = 11;
#ifndef FMGS_EDITION_A320
// Key type and value, in the order SetLskAction takes them: type 2, a page change, to the P/N
// page.
constexpr int32_t kPnXloadKey[] = {2, PAGE_PN_XLOAD};  // 6R of A/C STATUS from load 4
#endif
// An id in DATABASE's runway table, not a field number: the length is field 6 on page 45 but field
// 5 on page 46. Testing the id lets one rule serve all runway layouts.
constexpr int32_t kRwyLength = 10;                      // dfRwy: the length
// Two characters wider than the metre mask, as it has five digits and a two-letter unit: seven
// columns from column 1.
constexpr const char* kLengthFeet = "#####ft";

// The route lines of ROUTE (10 lines from line 4) and stored ROUTES (8):
// four fields a line from field 6, VIA small white, TO large green.
constexpr int32_t kRteLineFirstField = 6;
// One of the four fields of a route line, which holds two pairs of VIA and TO. Unlike a DataRow it
// has no line and no source, since both follow from the line number.
struct RteColumn {
  int32_t lCol, lFont, lColour;
  const char* szMask;
};
// Each column starts where the one before ends: 2 + 6 = 8, 8 + 6 = 14, 14 + 6 = 20. The last mask
// has only five characters, which ends it at column 24, the edge of the display.
constexpr RteColumn kRteColumns[] = {
    {2, 1, MCDU_WHITE, "######"}, {8, 2, MCDU_GREEN, "######"},
    {14, 1, MCDU_WHITE, "######"}, {20, 2, MCDU_GREEN, "#####"},
};
constexpr int32_t kRteFirstLine = 4;
// Ten lines fill 4 to 13; eight end at 11 and leave 12 and 13 for CONFIRM and the delete prompt. A
// change here must be made in the page's lGap as well, or the rows after the route lines land on
// top of them.
constexpr int32_t kRteLinesRoute = 10, kRteLinesStored = 8;

// A plain search from the start, run once for each page filled. Null means the page has no row in
// this edition, such as the second DATA INDEX page on the A320.
const DataPage* Find(int32_t lPage) {
  for (const DataPage& p : kDataPages)
    if (p.lPage == lPage) return &p;
  return nullptr;
}

// Resolves the descriptors that DATABASE keeps once for both sides, which is why no side is passed
// in.
DataField* Shared(SDatabase& db, int32_t id) {
  // In the order of DbShared: id 5, kDbNbRwys, has to find dfNbStoredRwys as the sixth pointer.
  // The array is built on each call because the addresses depend on the database passed in.
  DataField* shared[] = {&db.dfActiveDate, &db.dfActiveRef, &db.dfSecondDate, &db.dfSecondRef,
                         &db.dfNbStoredRtes, &db.dfNbStoredRwys, &db.dfNbStoredWpts, &db.dfNbStoredNavaids};
  // An id outside the list gives null rather than a read past the array, also when the enum has
  // grown and the list has not.
  return id >= 0 && id < static_cast<int32_t>(std::size(shared)) ? shared[id] : nullptr;
}

// Turns a row's source and id into the address of the live descriptor. The page is bound to that
// address and not to a copy of the value, so the database and state must outlive the page. The
// result is null when the module that owns the field is not linked.
DataField* Descriptor(const DataRow& r, const Catalog& cat) {
  McduState& s = State();
  SDatabase* db = cat.pDatabase;
  const int32_t side = cat.lSide;
  // The own fields and PLANNER's are answered first, so that a missing database affects only the
  // rows that need it. The default leaves the remaining sources to the second switch.
  switch (r.eSrc) {
    case kSrcText: return &s.Own.Text[r.lId];
    case kSrcPrompt: return &s.Own.Prompt[r.lId];
    case kSrcArrow: return &s.Own.Arrow[r.lId];
    case kSrcValue: return &s.Own.Value[r.lId];
    // PLANNER's field table is used with the id as it stands, without the doubling by side that
    // DATABASE's tables have.
    case kSrcPlanner: return cat.pPlanner ? &cat.pPlanner->Fields.df[r.lId] : nullptr;
    default: break;
  }
  // From here on every source dereferences db, so this test has to stay ahead of the second
  // switch.
  if (!db) return nullptr;
  switch (r.eSrc) {
    case kSrcWpt: return OwnSide(db->dfWpt, r.lId, side);
    case kSrcNavaid: return OwnSide(db->dfNavaid, r.lId, side);
    case kSrcRwy: return OwnSide(db->dfRwy, r.lId, side);
    case kSrcRte: return OwnSide(db->dfRte, r.lId, side);
    // The flat id is split into entry and column: id 14 is entry 14 / 4 = 3 and column 14 % 4 = 2,
    // the position of the fourth name. The block is already that of this side.
    case kSrcDup: return &OwnBlock(db->dfDupNames, side)[r.lId / 4][r.lId % 4];
    case kSrcDb: return Shared(*db, r.lId);
    default: return nullptr;
  }
}

// Sets the route fields that the page's table leaves a gap for. lLines must match the page's lGap
// and may not exceed the lines DATABASE keeps a side.
void FillRteLines(int32_t lPage, int32_t lLines, const Catalog& cat) {
  // Without a database there are no descriptors whose address could be taken, so the route fields
  // are not set at all; the rows of the fields table are still set, with null descriptors.
  if (!cat.pDatabase) return;
  auto& lines = OwnBlock(cat.pDatabase->dfRteLines, cat.lSide);
  // Field numbers run along a line before going down, so line l takes 6 + 4l to 9 + 4l. The last
  // one on ROUTE is 6 + 36 + 3 = 45, and on the stored page 37.
  for (int32_t l = 0; l < lLines; ++l)
    for (int32_t c = 0; c < 4; ++c) {
      const RteColumn& k = kRteColumns[c];
      // Procedure -1: the route lines are for display only, and no key of the two pages names one
      // of them.
      SetPageField(lPage, kRteLineFirstField + 4 * l + c, k.lFont, k.lCol, kRteFirstLine + l, k.lColour, -1,
                   k.szMask, &lines[l][c]);
    }
}

// Used for the tables' lines and again for the load 4 titles, both outside the A320 edition, hence
// the maybe_unused.
[[maybe_unused]] void SetLine(int32_t lPage, const StaticLine& l) { SetPageLine(lPage, l.lLine, l.szText, l.szAttr, l.szGlyphs); }

}  // namespace

// Works from the general to the special: the lines, fields, keys and procedures of the table
// first, then what depends on the load or the route. The last switch overwrites entries set
// earlier, so it can't be moved up.
void FillDataPage(int32_t lPage, const Catalog& cat) {
  const DataPage* p = Find(lPage);
  // A page without a row is left untouched, so it is harmless to ask for a page of the other
  // edition.
  if (!p) return;
#ifndef FMGS_EDITION_A320  // the A320 pages take their lines from their files
  // Pages with an empty span keep whatever fixed lines they had, because nothing is cleared first.
  for (const StaticLine& l : p->lines) SetLine(lPage, l);
#endif
  // The A320 stored-item pages (18, 20, 21, 38-43, 48, 53) count two fields
  // less: their DELETE ALL text and CONFIRM label, the last two rows, stay
  // out (a field past the page's count is not set).
  for (int32_t k = 0; k < static_cast<int32_t>(p->fields.size()); ++k) {
    // The loop counter k is the row, and the field number only where no gap applies; keys and
    // handlers must use the number worked out below.
    const DataRow& r = p->fields[k];
    // The weight unit in the catalogue also decides the length unit. Only the mask changes here;
    // the descriptor bound is the same in both cases.
    const bool feet = cat.bUnitLb && r.eSrc == kSrcRwy && r.lId == kRwyLength;
    // Rows before lGapAt keep their number. On the stored route page, with a gap of 32 from row 6,
    // row 5 stays field 5 and row 7, the delete text, becomes field 7 + 32 = 39.
    const int32_t index = p->lGap > 0 && k >= p->lGapAt ? k + p->lGap : k;
    // The arguments are font, column, line, while a DataRow holds line, column, font. All three
    // are int32_t, so the compiler would not notice a mix-up.
    SetPageField(lPage, index, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, feet ? kLengthFeet : r.szMask,
                 Descriptor(r, cat));
  }
#ifndef FMGS_EDITION_A320  // the A320 catalogue sets its own keys (15 slots)
  // Only the slots named in the table are set. A slot without a row keeps the action it had
  // before.
  for (const KeyRow& k : p->keys) SetLskAction(lPage, k.lSlot, k.lType, k.lValue);
#endif
  // The position in the table becomes the procedure number, which the keys just set and the
  // fields' lProc already refer to.
  for (int32_t k = 0; k < static_cast<int32_t>(p->procs.size()); ++k)
    SetPageProc(lPage, k, p->procs[k].lValue, p->procs[k].pf);

  // Comes after the loops because it replaces what they set: the title line of the index pages and
  // 6R of A/C STATUS.
  switch (lPage) {
#ifndef FMGS_EDITION_A320
    case PAGE_DATA_INDEX_1: if (cat.bLoad4) SetLine(lPage, kIndex1Load4); break;
    case PAGE_DATA_INDEX: if (cat.bLoad4) SetLine(lPage, kIndex2Load4); break;
    // The P/N pages exist from load 4 only: below it 6R does nothing.
    case PAGE_AIRCRAFT_STATUS:
    // Both A/C STATUS pages share this step, so page 19 gets its 6R only from here, and the 6R row
    // of page 3 is replaced in either branch.
    case PAGE_AIRCRAFT_STATUS_STORED:
      if (cat.bLoad4) SetLskAction(lPage, kSlot6R, kPnXloadKey[0], kPnXloadKey[1]);
      else SetLskAction(lPage, kSlot6R, 0, 0);
      break;
#endif
    // Fills the fields 6 to 45 that the gap of 40 left open. The stored page does the same with
    // eight lines and a gap of 32.
    case PAGE_ROUTE: FillRteLines(lPage, kRteLinesRoute, cat); break;
    case PAGE_STORED_ROUTE: FillRteLines(lPage, kRteLinesStored, cat); break;
    default: break;
  }
}

}  // namespace mcdu
