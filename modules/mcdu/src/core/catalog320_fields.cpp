// The A320 pages whose fields differ from their A330/A340 twins: where each
// field is drawn and the descriptor it shows. PLANNER's fields are those its
// A320 table places under the page and key; the MCDU's own fields keep the
// indexes the shared handlers address (INIT A's slew arrows, ALIGN IRS prompt
// and "/" at 12 to 15). A field's index is what the page's LSK actions name.
#include <cstdio>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// PLANNER descriptor, MCDU prompt, slew arrow, text; DATABASE's waypoint entry of the side;
// MCDU list line, MCDU value V<id>; RADIONAV's descriptor of the side; the
// MCDU's procedure line (0 the airport, then the chosen procedures)
enum Owner : int32_t { kPl, kPr, kAr, kTx, kDbWpt, kLi, kVa, kRn, kPc,
  // Ids 0 and 1 are two different route names: ROUTE's 1L shows 0 and STORED ROUTE's 1L shows 1.
  // Ids 3 to 6 (FROM, TO, route number and route count) are used by both pages through
  // PX_RTE_HEAD, so a change to one of those descriptors reaches both. The id says nothing about
  // the side; Descriptor adds that from the catalog.
  kDbRte,    // DATABASE's route header field of the side
  // The cell runs from 0 to 3 across a line, so one integer carries both numbers. ROUTE's tenth
  // line has line number 9, and its last cell is 9 * 4 + 3 = 39; Descriptor takes it apart again
  // as 39 / 4 = 9 and 39 % 4 = 3. PX_RTE_LINE builds the id and Descriptor splits it, so the
  // factor 4 must stay equal in both places.
  kDbRteLn,  // DATABASE's route-line cell of the side: line * 4 + cell
};
// One row places one field of one page and names the descriptor behind it. The rows are brace
// lists filled by position, and the first seven members share one type, so reordering the members
// or swapping two numbers in a row still compiles and quietly moves or recolours a field. Page and
// index together identify the field; the other members say how it looks, what runs after an entry
// and where its data lives.
struct FieldRow {
  int32_t lPage, lIndex, lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  Owner eOwner;
  // The number means something only together with eOwner: it is a PF_ constant for kPl, an RNF_
  // constant for kRn, 1 plus a DEP_ or ARR_ constant for the procedure lines, and a plain array
  // index for most others. It is used as a subscript without a range check, so it must lie inside
  // the owner's array. Macros with a P argument paste it into the PF_ name: an empty P gives
  // PF_PerfCrz1L, and Sec gives PF_SecPerfCrz1L.
  int32_t lId;
};
// The single letters keep a row on one line and live in the unnamed namespace, so they do not
// reach other sources. Yellow has no letter and is written out as MCDU_YELLOW on the OFST rows of
// the two TMPY F-PLN pages and of CLB/DES F-PLN. A table macro must not name a parameter C, G, W,
// A or M, because the preprocessor would then replace the colour inside its body; the lower-case c
// of PX_RTE_HEAD does not clash.
constexpr int32_t C = MCDU_CYAN, G = MCDU_GREEN, W = MCDU_WHITE, A = MCDU_AMBER, M = MCDU_MAGENTA;

// Runs of like fields: the nine list lines (from line 3 or line l), and DATABASE's ten
// waypoint-entry members (ident; latitude, longitude; place/bearing/distance;
// place-bearing/place-bearing) with procedure p after the ident, the
// longitude, the distance and the last bearing.
#define PX_LISTS_FROM(pg, k, l)                                                                          \
  {pg, k, l, 1, 1, W, -1, "", kLi, 0}, {pg, k + 1, l + 1, 1, 1, W, -1, "", kLi, 1},                      \
      {pg, k + 2, l + 2, 1, 1, W, -1, "", kLi, 2}, {pg, k + 3, l + 3, 1, 1, W, -1, "", kLi, 3},           \
      {pg, k + 4, l + 4, 1, 1, W, -1, "", kLi, 4}, {pg, k + 5, l + 5, 1, 1, W, -1, "", kLi, 5},           \
      {pg, k + 6, l + 6, 1, 1, W, -1, "", kLi, 6}, {pg, k + 7, l + 7, 1, 1, W, -1, "", kLi, 7},           \
      {pg, k + 8, l + 8, 1, 1, W, -1, "", kLi, 8}
#define PX_LISTS(pg, k) PX_LISTS_FROM(pg, k, 3)
// Takes ten indexes, k to k + 9, in the order of DATABASE's members 0 to 9; F-PLN A passes 17, so
// its group ends at 26 and the arrows follow at 27. The procedure p lands on members 0, 2, 5 and
// 9, the last member of each way to enter a waypoint, so it runs once the entry is complete. The
// mask is null here because the row brings no mask of its own; BindFields320 turns it into an
// empty string.
#define PX_WPT_GROUP(pg, k, p)                                                                           \
  {pg, k, 0, 0, 0, 0, p, nullptr, kDbWpt, 0}, {pg, k + 1, 0, 0, 0, 0, -1, nullptr, kDbWpt, 1},          \
      {pg, k + 2, 0, 0, 0, 0, p, nullptr, kDbWpt, 2}, {pg, k + 3, 0, 0, 0, 0, -1, nullptr, kDbWpt, 3},    \
      {pg, k + 4, 0, 0, 0, 0, -1, nullptr, kDbWpt, 4}, {pg, k + 5, 0, 0, 0, 0, p, nullptr, kDbWpt, 5},    \
      {pg, k + 6, 0, 0, 0, 0, -1, nullptr, kDbWpt, 6}, {pg, k + 7, 0, 0, 0, 0, -1, nullptr, kDbWpt, 7},   \
      {pg, k + 8, 0, 0, 0, 0, -1, nullptr, kDbWpt, 8}, {pg, k + 9, 0, 0, 0, 0, p, nullptr, kDbWpt, 9}

// Within a page the rows run from index 0 upwards without gaps, counting those the macros expand
// to. Inserting a row in the middle therefore shifts the later indexes, and the LSK actions,
// kRouteFields, kA320Option and kUnitLb, which name fields by number, must move with it. Prompts
// that replace one another share a place and are padded to equal length, such as "SPD     " and
// "SPD/MACH". A hex escape before a letter from A to F needs the literal split, as in "\x12"
// "ALTN", or the letter joins the escape.
constexpr FieldRow kFields[] = {
    // INIT A: 2L the alternate's company route, 2R the alternate.
    {PAGE_INIT_A, 0, 3, 1, 2, C, 1, "#######", kPl, PF_InitACoRte},
    {PAGE_INIT_A, 1, 3, 16, 2, C, -1, "####/", kPl, PF_InitAFrom},
    {PAGE_INIT_A, 2, 3, 21, 2, C, 4, "####", kPl, PF_InitATo},
    {PAGE_INIT_A, 3, 5, 1, 2, C, 1, "#######", kPl, PF_InitAAltnCoRte},
    {PAGE_INIT_A, 4, 5, 20, 2, C, 5, "####", kPl, PF_InitAAltn},
    {PAGE_INIT_A, 5, 7, 1, 2, C, -1, "##########", kPl, PF_InitAFltNbr},
    {PAGE_INIT_A, 6, 9, 1, 2, C, -1, "@@@@.#$", kPl, PF_InitALat},
    {PAGE_INIT_A, 7, 9, 17, 2, C, -1, "@@@@@.#$", kPl, PF_InitALong},
    {PAGE_INIT_A, 8, 11, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {PAGE_INIT_A, 9, 13, 1, 2, C, -1, "FL@@@ /", kPl, PF_InitACrzFl},
    {PAGE_INIT_A, 10, 13, 8, 1, C, -1, "###\x17", kPl, PF_InitACrzTemp},
    {PAGE_INIT_A, 11, 13, 20, 1, C, -1, "#####", kPl, PF_InitATropo},
    {PAGE_INIT_A, 12, 8, 4, 1, W, -1, "##", kAr, 0},
    {PAGE_INIT_A, 13, 8, 19, 1, W, -1, "##", kAr, 1},
    {PAGE_INIT_A, 14, 7, 15, 2, A, -1, "ALIGN IRS\x13", kPr, 0},
    {PAGE_INIT_A, 15, 5, 19, 2, W, -1, "/", kPr, 1},
    // SEC INIT A: display-only alignment position, 5R the trip wind.
    {PAGE_SEC_INIT_A, 0, 3, 1, 2, C, -1, "#######", kPl, PF_SecInitACoRte},
    {PAGE_SEC_INIT_A, 1, 3, 16, 2, C, -1, "####/", kPl, PF_SecInitAFrom},
    {PAGE_SEC_INIT_A, 2, 3, 21, 2, C, 0, "####", kPl, PF_SecInitATo},
    {PAGE_SEC_INIT_A, 3, 5, 1, 2, C, 1, "#######", kPl, PF_SecInitAAltnCoRte},
    {PAGE_SEC_INIT_A, 4, 5, 20, 2, C, 1, "####", kPl, PF_SecInitAAltn},
    {PAGE_SEC_INIT_A, 5, 7, 1, 2, C, -1, "##########", kPl, PF_SecInitAFltNbr},
    {PAGE_SEC_INIT_A, 6, 9, 1, 1, G, -1, "@@@@.#$", kPl, PF_SecInitA4L},
    {PAGE_SEC_INIT_A, 7, 9, 17, 1, G, -1, "@@@@@.#$", kPl, PF_SecInitA4R},
    {PAGE_SEC_INIT_A, 8, 11, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {PAGE_SEC_INIT_A, 9, 13, 1, 2, C, -1, "FL@@@ /", kPl, PF_SecInitACrzFl},
    {PAGE_SEC_INIT_A, 10, 13, 8, 1, C, -1, "###\x17", kPl, PF_SecInitACrzTemp},
    {PAGE_SEC_INIT_A, 11, 13, 20, 1, C, -1, "#####", kPl, PF_SecInitATropo},
    {PAGE_SEC_INIT_A, 12, 11, 17, 2, C, -1, "###/", kPl, PF_SecInitAWindDir},
    {PAGE_SEC_INIT_A, 13, 11, 21, 2, C, -1, "###", kPl, PF_SecInitAWindSpd},
    // INIT B and SEC INIT B: the A330/A340 order without the trip wind, then
    // the "BLOCK" label over 2R; INIT B's ZFWCG/ZFW entry runs callback 0.
    {PAGE_INIT_B, 0, 3, 1, 1, C, -1, "\xA3\xA3.#", kPl, PF_InitBTaxi},
    {PAGE_INIT_B, 1, 3, 15, 1, C, 0, "@@.#", kPl, PF_InitBZfwCg},
    {PAGE_INIT_B, 2, 3, 19, 2, C, 0, "/##.#", kPl, PF_InitBZfw},
    {PAGE_INIT_B, 3, 5, 20, 1, C, -1, "##.#", kPl, PF_InitBBlock},
    {PAGE_INIT_B, 4, 5, 1, 1, G, -1, "##.#", kPl, PF_InitB2L},
    {PAGE_INIT_B, 5, 5, 6, 1, G, -1, "/####", kPl, PF_InitB2L_2},
    {PAGE_INIT_B, 6, 7, 1, 1, C, -1, "##.#", kPl, PF_InitBRteRsv},
    {PAGE_INIT_B, 7, 7, 6, 1, C, -1, "/##.#", kPl, PF_InitBRteRsvPct},
    {PAGE_INIT_B, 8, 9, 1, 1, G, -1, "##.#", kPl, PF_InitB4L},
    {PAGE_INIT_B, 9, 9, 6, 1, G, -1, "/####", kPl, PF_InitB4L_2},
    {PAGE_INIT_B, 10, 11, 1, 1, C, -1, "##.#", kPl, PF_InitBFinal},
    {PAGE_INIT_B, 11, 11, 6, 1, C, -1, "/####", kPl, PF_InitBFinalTime},
    {PAGE_INIT_B, 12, 13, 1, 1, G, -1, "##.#", kPl, PF_InitB6L},
    {PAGE_INIT_B, 13, 13, 6, 1, G, -1, "/####", kPl, PF_InitB6L_2},
    {PAGE_INIT_B, 14, 9, 20, 1, G, -1, "##.#", kPl, PF_InitBTow},
    {PAGE_INIT_B, 15, 11, 20, 1, G, -1, "##.#", kPl, PF_InitBLw},
    {PAGE_INIT_B, 16, 4, 20, 1, W, -1, "BLOCK", kPr, 0},
    {PAGE_SEC_INIT_B, 0, 3, 1, 1, C, -1, "\xA3\xA3.#", kPl, PF_SecInitBTaxi},
    {PAGE_SEC_INIT_B, 1, 3, 15, 1, C, -1, "@@.#", kPl, PF_SecInitBZfwCg},
    {PAGE_SEC_INIT_B, 2, 3, 19, 2, C, -1, "/##.#", kPl, PF_SecInitBZfw},
    {PAGE_SEC_INIT_B, 3, 5, 20, 1, C, -1, "##.#", kPl, PF_SecInitBBlock},
    {PAGE_SEC_INIT_B, 4, 5, 1, 1, G, -1, "##.#", kPl, PF_SecInitB2L},
    {PAGE_SEC_INIT_B, 5, 5, 6, 1, G, -1, "/####", kPl, PF_SecInitB2L_2},
    {PAGE_SEC_INIT_B, 6, 7, 1, 1, C, -1, "##.#", kPl, PF_SecInitBRteRsv},
    {PAGE_SEC_INIT_B, 7, 7, 6, 1, C, -1, "/##.#", kPl, PF_SecInitBRteRsvPct},
    {PAGE_SEC_INIT_B, 8, 9, 1, 1, G, -1, "##.#", kPl, PF_SecInitB4L},
    {PAGE_SEC_INIT_B, 9, 9, 6, 1, G, -1, "/####", kPl, PF_SecInitB4L_2},
    {PAGE_SEC_INIT_B, 10, 11, 1, 1, C, -1, "##.#", kPl, PF_SecInitBFinal},
    {PAGE_SEC_INIT_B, 11, 11, 6, 1, C, -1, "/####", kPl, PF_SecInitBFinalTime},
    {PAGE_SEC_INIT_B, 12, 13, 1, 1, G, -1, "##.#", kPl, PF_SecInitB6L},
    {PAGE_SEC_INIT_B, 13, 13, 6, 1, G, -1, "/####", kPl, PF_SecInitB6L_2},
    {PAGE_SEC_INIT_B, 14, 9, 20, 1, G, -1, "##.#", kPl, PF_SecInitBTow},
    {PAGE_SEC_INIT_B, 15, 11, 20, 1, G, -1, "##.#", kPl, PF_SecInitBLw},
    {PAGE_SEC_INIT_B, 16, 4, 20, 1, W, -1, "BLOCK", kPr, 0},
    // PERF TAKE OFF: title prompt, speeds, the unit label of TO SHIFT at 13.
    {PAGE_PERF_TAKE_OFF, 0, 1, 10, 2, W, -1, "TAKE OFF", kPr, 0},
    {PAGE_PERF_TAKE_OFF, 1, 3, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffV1},
    {PAGE_PERF_TAKE_OFF, 2, 5, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffVr},
    {PAGE_PERF_TAKE_OFF, 3, 7, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffV2},
    {PAGE_PERF_TAKE_OFF, 4, 9, 1, 1, C, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfTakeOffTransAlt},
    {PAGE_PERF_TAKE_OFF, 5, 11, 1, 1, C, -1, "#####", kPl, PF_PerfTakeOffThrRed},
    {PAGE_PERF_TAKE_OFF, 6, 11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfTakeOffAcc},
    {PAGE_PERF_TAKE_OFF, 7, 11, 20, 1, C, -1, "#####", kPl, PF_PerfTakeOffEngOutAcc},
    {PAGE_PERF_TAKE_OFF, 8, 9, 21, 2, C, -1, "\xA3\xA3\xA3\x17", kPl, PF_PerfTakeOffFlexTemp},
    {PAGE_PERF_TAKE_OFF, 9, 7, 17, 2, C, -1, "##", kPl, PF_PerfTakeOffFlaps},
    {PAGE_PERF_TAKE_OFF, 10, 7, 19, 2, C, -1, "/###.#", kPl, PF_PerfTakeOffThs},
    {PAGE_PERF_TAKE_OFF, 11, 5, 20, 2, C, -1, "#####", kPl, PF_PerfTakeOffToShift},
    {PAGE_PERF_TAKE_OFF, 12, 3, 21, 2, G, -1, "###", kPl, PF_PerfTakeOff1R},
    {PAGE_PERF_TAKE_OFF, 13, 5, 17, 1, W, -1, "[M]", kPr, 1},
    {PAGE_PERF_TAKE_OFF, 14, 3, 10, 2, G, -1, "###", kPl, PF_PerfTakeOff1L},
    {PAGE_PERF_TAKE_OFF, 15, 5, 10, 2, G, -1, "###", kPl, PF_PerfTakeOff2L},
    {PAGE_PERF_TAKE_OFF, 16, 7, 10, 2, G, -1, "###", kPl, PF_PerfTakeOff3L},
    {PAGE_SEC_PERF_TAKE_OFF, 0, 3, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffV1},
    {PAGE_SEC_PERF_TAKE_OFF, 1, 5, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffVr},
    {PAGE_SEC_PERF_TAKE_OFF, 2, 7, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffV2},
    {PAGE_SEC_PERF_TAKE_OFF, 3, 9, 1, 1, C, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfTakeOffTransAlt},
    {PAGE_SEC_PERF_TAKE_OFF, 4, 11, 1, 1, C, -1, "#####", kPl, PF_SecPerfTakeOffThrRed},
    {PAGE_SEC_PERF_TAKE_OFF, 5, 11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfTakeOffAcc},
    {PAGE_SEC_PERF_TAKE_OFF, 6, 11, 20, 1, C, -1, "#####", kPl, PF_SecPerfTakeOffEngOutAcc},
    {PAGE_SEC_PERF_TAKE_OFF, 7, 9, 21, 2, C, -1, "###\x17", kPl, PF_SecPerfTakeOffFlexTemp},
    {PAGE_SEC_PERF_TAKE_OFF, 8, 7, 17, 2, C, -1, "##", kPl, PF_SecPerfTakeOffFlaps},
    {PAGE_SEC_PERF_TAKE_OFF, 9, 7, 19, 2, C, -1, "/###.#", kPl, PF_SecPerfTakeOffThs},
    {PAGE_SEC_PERF_TAKE_OFF, 10, 5, 20, 2, C, -1, "#####", kPl, PF_SecPerfTakeOffToShift},
    {PAGE_SEC_PERF_TAKE_OFF, 11, 3, 21, 2, G, -1, "###", kPl, PF_SecPerfTakeOff1R},
    {PAGE_SEC_PERF_TAKE_OFF, 12, 5, 17, 1, W, -1, "[M]", kPr, 1},
    {PAGE_SEC_PERF_TAKE_OFF, 13, 3, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOff1L},
    {PAGE_SEC_PERF_TAKE_OFF, 14, 5, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOff2L},
    {PAGE_SEC_PERF_TAKE_OFF, 15, 7, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOff3L},
    // HISTORY WIND: the HISTORY label, the five CRZ FL labels, INSERT*, then
    // direction, speed and flight level of history lines 1 to 5.
    {PAGE_WIND, 0, 1, 3, 2, W, -1, "HISTORY", kPr, 6},
    {PAGE_WIND, 1, 2, 10, 1, W, -1, "CRZ FL", kPr, 0},
    {PAGE_WIND, 2, 4, 10, 1, W, -1, "CRZ FL", kPr, 1},
    {PAGE_WIND, 3, 6, 10, 1, W, -1, "CRZ FL", kPr, 2},
    {PAGE_WIND, 4, 8, 10, 1, W, -1, "CRZ FL", kPr, 3},
    {PAGE_WIND, 5, 10, 10, 1, W, -1, "CRZ FL", kPr, 4},
    {PAGE_WIND, 6, 13, 18, 2, A, -1, "INSERT*", kPr, 5},
#define PX_HIST_LINE(k, l)                                                                   \
  {PAGE_WIND, 4 + 3 * k, l, 1, 1, C, -1, "@@@\x17/", kPl, PF_HistWindDir##k##_320},          \
      {PAGE_WIND, 5 + 3 * k, l, 6, 1, C, 0, "@@@", kPl, PF_HistWindSpd##k##_320},            \
      {PAGE_WIND, 6 + 3 * k, l, 11, 1, G, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_HistoryWindLine##k##FlightLevel}
    PX_HIST_LINE(1, 3), PX_HIST_LINE(2, 5), PX_HIST_LINE(3, 7), PX_HIST_LINE(4, 9), PX_HIST_LINE(5, 11),
#undef PX_HIST_LINE
    // PERF DES FORECAST: the cabin rate 2R, then direction, speed and altitude
    // of forecast lines 1 to 4.
    {PAGE_PERF_DES_FORECAST, 0, 5, 21, 1, C, -1, "####", kPl, PF_PerfCrzDesCabinRate},
#define PX_DES_LINE(k, spd, l)                                                                          \
  {PAGE_PERF_DES_FORECAST, 3 * k - 2, l, 1, 2, C, -1, "@@@\x17/", kPl, PF_DesWindDir##k##_320},         \
      {PAGE_PERF_DES_FORECAST, 3 * k - 1, l, 6, 2, C, -1, "@@@/", kPl, spd},                            \
      {PAGE_PERF_DES_FORECAST, 3 * k, l, 10, 2, C, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_DesWindAlt##k##_320}
    PX_DES_LINE(1, PF_DesWindSpd320, 3), PX_DES_LINE(2, PF_DesWindSpd320_2, 5),
    PX_DES_LINE(3, PF_DesWindSpd320_3, 7), PX_DES_LINE(4, PF_DesWindSpd320_4, 9),
#undef PX_DES_LINE
    // PERF CLB, CRZ and DES and their SEC twins: active mode with the time
    // and fuel at the destination (1L, 1R), cost index 2L, the managed line
    // 3L with its time and distance, the selected line 4L (CLB, DES) and the
    // expedite line 5L with theirs, PRED TO 2R; the SPD / MACH labels; the
    // phase prompts' texts 1 and 2 on lines 12 and 13.
    {PAGE_PERF_CLIMB, 0, 1, 12, 2, W, -1, "CLB", kPr, 0},
    {PAGE_PERF_CLIMB, 1, 3, 1, 2, G, -1, "########", kPl, PF_PerfClb1L},
    {PAGE_PERF_CLIMB, 2, 3, 11, 2, G, -1, "####", kPl, PF_PerfClb1L_2},
    {PAGE_PERF_CLIMB, 3, 3, 20, 2, G, -1, "###.#", kPl, PF_PerfClb1R},
    {PAGE_PERF_CLIMB, 4, 2, 11, 1, W, -1, "####", kTx, 0},
    {PAGE_PERF_CLIMB, 5, 5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {PAGE_PERF_CLIMB, 6, 7, 2, 1, G, -1, "###", kPl, PF_PerfClb3L},
    {PAGE_PERF_CLIMB, 7, 7, 5, 1, G, -1, "/###", kPl, PF_PerfClb3L_2},
    {PAGE_PERF_CLIMB, 8, 9, 2, 1, C, 1, "###", kPl, PF_PerfClbSelSpd},
    {PAGE_PERF_CLIMB, 9, 9, 5, 1, C, -1, "/###", kPl, PF_PerfClb4L},
    {PAGE_PERF_CLIMB, 10, 7, 11, 1, G, -1, "####", kPl, PF_PerfClb3L_3},
    {PAGE_PERF_CLIMB, 11, 7, 20, 1, G, -1, "#####", kPl, PF_PerfClb3R},
    {PAGE_PERF_CLIMB, 12, 9, 11, 1, G, -1, "####", kPl, PF_PerfClb4L_2},
    {PAGE_PERF_CLIMB, 13, 9, 20, 1, G, -1, "#####", kPl, PF_PerfClb4R},
    {PAGE_PERF_CLIMB, 14, 11, 11, 1, G, -1, "####", kPl, PF_PerfClb5L},
    {PAGE_PERF_CLIMB, 15, 11, 20, 1, G, -1, "#####", kPl, PF_PerfClb5R},
    {PAGE_PERF_CLIMB, 16, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_PERF_CLIMB, 17, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_PERF_CLIMB, 18, 7, 1, 2, G, -1, "*", kPr, 1},
    {PAGE_PERF_CLIMB, 19, 9, 1, 2, C, -1, "*", kPr, 2},
    {PAGE_PERF_CLIMB, 20, 8, 2, 1, W, -1, "SPD", kPr, 3},
    {PAGE_PERF_CLIMB, 21, 8, 5, 1, W, -1, "/MACH", kPr, 4},
    {PAGE_PERF_CLIMB, 22, 5, 12, 1, W, -1, "PRED TO", kPr, 5},
    {PAGE_PERF_CLIMB, 23, 6, 12, 1, W, -1, "UTC      DIST", kPr, 6},
    {PAGE_PERF_CLIMB, 24, 11, 2, 1, G, -1, "EXPEDITE", kPr, 7},
    {PAGE_PERF_CLIMB, 25, 5, 20, 2, C, 2, "FL@@@", kPl, PF_PerfClbPredTo},
    {PAGE_SEC_PERF_CLIMB, 0, 2, 11, 1, W, -1, "####", kTx, 0},
    {PAGE_SEC_PERF_CLIMB, 1, 3, 1, 2, G, -1, "########", kPl, PF_SecPerfClb1L},
    {PAGE_SEC_PERF_CLIMB, 2, 3, 11, 2, G, -1, "####", kPl, PF_SecPerfClb1L_2},
    {PAGE_SEC_PERF_CLIMB, 3, 3, 20, 2, G, -1, "###.#", kPl, PF_SecPerfClb1R},
    {PAGE_SEC_PERF_CLIMB, 4, 5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {PAGE_SEC_PERF_CLIMB, 5, 7, 2, 1, G, -1, "###", kPl, PF_SecPerfClb3L},
    {PAGE_SEC_PERF_CLIMB, 6, 7, 5, 1, G, -1, "/###", kPl, PF_SecPerfClb3L_2},
    {PAGE_SEC_PERF_CLIMB, 7, 9, 2, 1, C, 1, "###", kPl, PF_SecPerfClbSelSpd},
    {PAGE_SEC_PERF_CLIMB, 8, 9, 5, 1, C, -1, "/###", kPl, PF_SecPerfClb4L},
    {PAGE_SEC_PERF_CLIMB, 9, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_SEC_PERF_CLIMB, 10, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_SEC_PERF_CLIMB, 11, 7, 1, 2, G, -1, "*", kPr, 1},
    {PAGE_SEC_PERF_CLIMB, 12, 9, 1, 2, C, -1, "*", kPr, 2},
    {PAGE_SEC_PERF_CLIMB, 13, 8, 2, 1, W, -1, "SPD", kPr, 3},
    {PAGE_SEC_PERF_CLIMB, 14, 8, 5, 1, W, -1, "/MACH", kPr, 4},
#define PX_PERF_CRZ(pg, P, k)                                                                      \
  {pg, k, 2, 11, 1, W, -1, "####", kTx, 0},                                                        \
      {pg, k + 1, 3, 1, 2, G, -1, "########", kPl, PF_##P##PerfCrz1L},                             \
      {pg, k + 2, 3, 11, 2, G, -1, "####", kPl, PF_##P##PerfCrz1L_2},                              \
      {pg, k + 3, 3, 20, 2, G, -1, "###.#", kPl, PF_##P##PerfCrz1R},                               \
      {pg, k + 4, 5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_##P##InitACostIndex},                    \
      {pg, k + 5, 7, 2, 1, G, -1, "###", kPl, PF_##P##PerfCrz3L},                                  \
      {pg, k + 6, 7, 5, 1, G, -1, "/###", kPl, PF_##P##PerfCrz3L_2},                               \
      {pg, k + 7, 12, 2, 1, W, -1, "########", kTx, 1},                                            \
      {pg, k + 8, 13, 1, 2, W, -1, "###########", kTx, 2},                                         \
      {pg, k + 9, 7, 1, 2, G, -1, "*", kPr, 1}, {pg, k + 10, 9, 1, 2, C, -1, "*", kPr, 2},       \
      {pg, k + 11, 8, 2, 1, W, -1, "SPD     ", kPr, 3},                                            \
      {pg, k + 12, 8, 2, 1, W, -1, "MACH    ", kPr, 4},                                            \
      {pg, k + 13, 8, 2, 1, W, -1, "SPD/MACH", kPr, 5},                                            \
      {pg, k + 14, 9, 2, 1, C, 1, "###", kPl, PF_##P##PerfCrzSelSpd}
    {PAGE_PERF_CRUISE, 0, 1, 12, 2, W, -1, "CRZ", kPr, 0},
    PX_PERF_CRZ(PAGE_PERF_CRUISE, , 1),
    PX_PERF_CRZ(PAGE_SEC_PERF_CRUISE, Sec, 0),
#undef PX_PERF_CRZ
    {PAGE_PERF_DESCENT, 0, 1, 12, 2, W, -1, "DES", kPr, 0},
    {PAGE_PERF_DESCENT, 1, 2, 11, 1, W, -1, "####", kTx, 0},
    {PAGE_PERF_DESCENT, 2, 3, 1, 2, G, -1, "########", kPl, PF_PerfDes1L},
    {PAGE_PERF_DESCENT, 3, 3, 11, 2, G, -1, "####", kPl, PF_PerfDes1L_2},
    {PAGE_PERF_DESCENT, 4, 3, 20, 2, G, -1, "###.#", kPl, PF_PerfDes1R},
    {PAGE_PERF_DESCENT, 5, 5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {PAGE_PERF_DESCENT, 6, 7, 2, 1, C, 1, "###", kPl, PF_PerfDesMach},
    {PAGE_PERF_DESCENT, 7, 7, 5, 1, C, 1, "/###", kPl, PF_PerfDesSpd},
    {PAGE_PERF_DESCENT, 8, 7, 11, 1, G, -1, "####", kPl, PF_PerfDes3L},
    {PAGE_PERF_DESCENT, 9, 7, 20, 1, G, -1, "#####", kPl, PF_PerfDes3R},
    {PAGE_PERF_DESCENT, 10, 9, 2, 1, G, -1, "###", kPl, PF_PerfDes4L},
    {PAGE_PERF_DESCENT, 11, 9, 5, 1, G, -1, "/###", kPl, PF_PerfDes4L_2},
    {PAGE_PERF_DESCENT, 12, 9, 11, 1, G, -1, "####", kPl, PF_PerfDes4L_3},
    {PAGE_PERF_DESCENT, 13, 9, 20, 1, G, -1, "#####", kPl, PF_PerfDes4R},
    {PAGE_PERF_DESCENT, 14, 11, 11, 1, G, -1, "####", kPl, PF_PerfDes5L},
    {PAGE_PERF_DESCENT, 15, 11, 20, 1, G, -1, "#####", kPl, PF_PerfDes5R},
    {PAGE_PERF_DESCENT, 16, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_PERF_DESCENT, 17, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_PERF_DESCENT, 18, 6, 2, 1, W, -1, "ECON    ", kPr, 1},
    {PAGE_PERF_DESCENT, 19, 6, 2, 1, W, -1, "AUTO SPD", kPr, 2},
    {PAGE_PERF_DESCENT, 20, 8, 2, 1, W, -1, "MACH/SPD", kPr, 3},
    {PAGE_PERF_DESCENT, 21, 8, 2, 1, W, -1, "MACH    ", kPr, 4},
    {PAGE_PERF_DESCENT, 22, 8, 2, 1, W, -1, "SPD     ", kPr, 5},
    {PAGE_PERF_DESCENT, 23, 5, 12, 1, W, -1, "PRED TO", kPr, 6},
    {PAGE_PERF_DESCENT, 24, 6, 12, 1, W, -1, "UTC      DIST", kPr, 7},
    {PAGE_PERF_DESCENT, 25, 11, 2, 1, G, -1, "EXPEDITE", kPr, 8},
    {PAGE_PERF_DESCENT, 26, 5, 20, 2, C, 2, "FL@@@", kPl, PF_PerfDesPredTo},
    {PAGE_SEC_PERF_DESCENT, 0, 2, 11, 1, W, -1, "####", kTx, 0},
    {PAGE_SEC_PERF_DESCENT, 1, 3, 1, 2, G, -1, "########", kPl, PF_SecPerfDes1L},
    {PAGE_SEC_PERF_DESCENT, 2, 3, 11, 2, G, -1, "####", kPl, PF_SecPerfDes1L_2},
    {PAGE_SEC_PERF_DESCENT, 3, 3, 20, 2, G, -1, "###.#", kPl, PF_SecPerfDes1R},
    {PAGE_SEC_PERF_DESCENT, 4, 5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {PAGE_SEC_PERF_DESCENT, 5, 7, 2, 1, C, 1, "###", kPl, PF_SecPerfDesMach},
    {PAGE_SEC_PERF_DESCENT, 6, 7, 5, 1, C, 1, "/###", kPl, PF_SecPerfDesSpd},
    {PAGE_SEC_PERF_DESCENT, 7, 9, 2, 1, G, -1, "###", kPl, PF_SecPerfDes4L},
    {PAGE_SEC_PERF_DESCENT, 8, 9, 5, 1, G, -1, "/###", kPl, PF_SecPerfDes4L_2},
    {PAGE_SEC_PERF_DESCENT, 9, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_SEC_PERF_DESCENT, 10, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_SEC_PERF_DESCENT, 11, 6, 2, 1, W, -1, "ECON    ", kPr, 1},
    {PAGE_SEC_PERF_DESCENT, 12, 6, 2, 1, W, -1, "AUTO SPD", kPr, 2},
    {PAGE_SEC_PERF_DESCENT, 13, 8, 2, 1, W, -1, "MACH/SPD", kPr, 3},
    {PAGE_SEC_PERF_DESCENT, 14, 8, 2, 1, W, -1, "MACH    ", kPr, 4},
    {PAGE_SEC_PERF_DESCENT, 15, 8, 2, 1, W, -1, "SPD     ", kPr, 5},
    // DEPARTURE and ARRIVAL: the A330/A340 layout (the chosen procedures on
    // the MCDU's procedure lines, which the shared handlers point at PLANNER's
    // per-side texts); DEPARTURE keeps the engine-out SID line without its
    // EOSID label. ARRIVAL's 18th field has no counterpart and stays unbound.
    {PAGE_DEPARTURE, 0, 1, 18, 2, G, -1, "####", kPc, 0},
    {PAGE_DEPARTURE, 1, 3, 1, 2, G, -1, "###", kPc, 1 + DEP_RWY},
    {PAGE_DEPARTURE, 2, 3, 9, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kPc, 1 + DEP_SID},
    {PAGE_DEPARTURE, 3, 3, 19, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kPc, 1 + DEP_TRANS},
    {PAGE_DEPARTURE, 4, 13, 1, 2, W, -1, "########", kTx, 0},
    {PAGE_DEPARTURE, 5, 4, 1, 1, W, -1, "", kLi, 0},
    {PAGE_DEPARTURE, 6, 5, 1, 1, W, -1, "", kLi, 1},
    {PAGE_DEPARTURE, 7, 6, 1, 1, W, -1, "", kLi, 2},
    {PAGE_DEPARTURE, 8, 7, 1, 1, W, -1, "", kLi, 3},
    {PAGE_DEPARTURE, 9, 8, 1, 1, W, -1, "", kLi, 4},
    {PAGE_DEPARTURE, 10, 9, 1, 1, W, -1, "", kLi, 5},
    {PAGE_DEPARTURE, 11, 10, 1, 1, W, -1, "", kLi, 6},
    {PAGE_DEPARTURE, 12, 11, 1, 1, W, -1, "", kLi, 7},
    {PAGE_DEPARTURE, 13, 12, 1, 1, W, -1, "", kLi, 8},
    {PAGE_DEPARTURE, 14, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_DEPARTURE, 15, 13, 18, 2, A, -1, "#######", kTx, 1},
    {PAGE_DEPARTURE, 16, 13, 11, 2, G, -1, "######", kPc, 1 + DEP_EOSID},
    {PAGE_ARRIVAL, 0, 1, 16, 2, G, -1, "####", kPc, 0},
    {PAGE_ARRIVAL, 1, 3, 1, 2, G, -1, "######", kPc, 1 + ARR_APPR},
    {PAGE_ARRIVAL, 2, 3, 9, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kPc, 1 + ARR_VIA},
    {PAGE_ARRIVAL, 3, 3, 19, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kPc, 1 + ARR_STAR},
    {PAGE_ARRIVAL, 4, 5, 19, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kPc, 1 + ARR_TRANS},
    {PAGE_ARRIVAL, 5, 13, 1, 2, W, -1, "########", kTx, 0},
    {PAGE_ARRIVAL, 6, 6, 1, 1, W, -1, "", kLi, 0},
    {PAGE_ARRIVAL, 7, 7, 1, 1, W, -1, "", kLi, 1},
    {PAGE_ARRIVAL, 8, 8, 1, 1, W, -1, "", kLi, 2},
    {PAGE_ARRIVAL, 9, 9, 1, 1, W, -1, "", kLi, 3},
    {PAGE_ARRIVAL, 10, 10, 1, 1, W, -1, "", kLi, 4},
    {PAGE_ARRIVAL, 11, 11, 1, 1, W, -1, "", kLi, 5},
    {PAGE_ARRIVAL, 12, 12, 1, 1, W, -1, "", kLi, 6},
    {PAGE_ARRIVAL, 13, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_ARRIVAL, 14, 13, 18, 2, A, -1, "#######", kTx, 1},
    {PAGE_ARRIVAL, 15, 4, 2, 1, W, -1, "APPR", kPr, 0},
    {PAGE_ARRIVAL, 16, 5, 1, 2, W, -1, "<VIAS", kPr, 1},
    // The route lists (ROUTE SELECTION, SEC ROUTE SELECTION, ALTN ROUTE, SEC
    // ALTN ROUTE share PLANNER's list): route name, FROM and TO, route number
    // and count, the list arrows, INSERT* or SELECT, then nine lines of
    // VIA/TO, VIA/TO cells (lines 4 to 12).
#define PX_RTE_CELLS(pg, n, l)                                                                         \
  {pg, 3 + 4 * n, l, 2, 1, W, -1, "######", kPl, PF_CoRteLine1 + 4 * n - 4},                           \
      {pg, 4 + 4 * n, l, 8, 2, G, -1, "#####", kPl, PF_CoRteLine1 + 4 * n - 3},                        \
      {pg, 5 + 4 * n, l, 14, 1, W, -1, "######", kPl, PF_CoRteLine1 + 4 * n - 2},                      \
      {pg, 6 + 4 * n, l, 20, 2, G, -1, "#####", kPl, PF_CoRteLine1 + 4 * n - 1}
#define PX_RTE_LIST(pg, prompt, colour, p)                                                             \
  {pg, 0, 3, 1, 2, G, -1, "#######", kPl, PF_CoRteName}, {pg, 1, 1, 8, 2, W, -1, "####/", kPl, PF_CoRteFrom}, \
      {pg, 2, 1, 13, 2, W, -1, "####", kPl, PF_CoRteTo}, {pg, 3, 1, 20, 1, W, -1, "##/", kPl, PF_CoRteNumber}, \
      {pg, 4, 1, 23, 1, W, -1, "\xA3\xA3", kPl, PF_CoRteCount}, {pg, 5, 14, 23, 2, W, -1, "##", kAr, 0},     \
      {pg, 6, 13, 18, 2, colour, -1, prompt, kPr, p}, PX_RTE_CELLS(pg, 1, 4), PX_RTE_CELLS(pg, 2, 5),           \
      PX_RTE_CELLS(pg, 3, 6), PX_RTE_CELLS(pg, 4, 7), PX_RTE_CELLS(pg, 5, 8), PX_RTE_CELLS(pg, 6, 9),           \
      PX_RTE_CELLS(pg, 7, 10), PX_RTE_CELLS(pg, 8, 11), PX_RTE_CELLS(pg, 9, 12)
    PX_RTE_LIST(PAGE_ROUTE_SELECTION, "INSERT*", A, 3),
    PX_RTE_LIST(PAGE_SEC_ROUTE_SELECTION, "INSERT*", C, 0),
    PX_RTE_LIST(PAGE_ALTN_ROUTE, "SELECT\x13", C, 3),
    PX_RTE_LIST(PAGE_SEC_ALTN_ROUTE, "SELECT\x13", C, 0),
#undef PX_RTE_LIST
#undef PX_RTE_CELLS
    // PERF APPR, PERF GO AROUND and their SEC twins: the A330/A340 layout,
    // F=, S=, O= and VLS the A320 descriptors of their keys.
    {PAGE_PERF_APPR, 0, 1, 10, 2, W, -1, "APPR", kPr, 0},
    {PAGE_PERF_APPR, 1, 3, 13, 2, G, -1, "###", kPl, PF_PerfAppr1R},
    {PAGE_PERF_APPR, 2, 5, 13, 2, G, -1, "###", kPl, PF_PerfAppr2R},
    {PAGE_PERF_APPR, 3, 7, 13, 2, G, -1, "###", kPl, PF_PerfAppr3R},
    {PAGE_PERF_APPR, 4, 3, 1, 2, C, -1, "#### ", kPl, PF_PerfApproachQnh},
    {PAGE_PERF_APPR, 5, 5, 1, 2, C, -1, "###\x17", kPl, PF_PerfApproachTemp},
    {PAGE_PERF_APPR, 6, 9, 1, 1, C, -1, "#####", kPl, PF_PerfApproachTransAlt},
    {PAGE_PERF_APPR, 7, 7, 1, 2, C, -1, "@@@\x17", kPl, PF_PerfApproachWindDir},
    {PAGE_PERF_APPR, 8, 7, 5, 2, C, -1, "/@@@", kPl, PF_PerfApproachWindSpd},
    {PAGE_PERF_APPR, 9, 11, 1, 1, C, -1, "###", kPl, PF_PerfApproachVapp},
    {PAGE_PERF_APPR, 10, 11, 12, 2, G, -1, "###", kPl, PF_PerfAppr5L},
    {PAGE_PERF_APPR, 11, 3, 19, 2, G, -1, "######", kPl, PF_PerfAppr1R_2},
    {PAGE_PERF_APPR, 12, 5, 20, 2, C, -1, "#####", kPl, PF_PerfApproachMda},
    {PAGE_PERF_APPR, 13, 7, 21, 2, C, -1, "\xA3\xA3\xA3\xA3", kPl, PF_PerfApproachDh},
    {PAGE_PERF_APPR, 14, 9, 19, 1, C, -1, "######", kTx, 0},
    {PAGE_PERF_APPR, 15, 11, 20, 1, C, -1, "#####", kTx, 1},
    {PAGE_PERF_APPR, 16, 12, 2, 1, W, -1, "PREV", kPr, 1},
    {PAGE_PERF_APPR, 17, 13, 1, 2, W, -1, "<PHASE", kPr, 2},
    {PAGE_PERF_APPR, 18, 6, 22, 1, W, -1, "DH", kPr, 3},
    {PAGE_PERF_APPR, 19, 4, 21, 1, W, -1, "MDA", kPr, 4},
    {PAGE_PERF_APPR, 20, 12, 20, 1, W, -1, "NEXT", kPr, 5},
    {PAGE_PERF_APPR, 21, 13, 19, 2, W, -1, "PHASE>", kPr, 6},
    {PAGE_PERF_APPR, 22, 6, 1, 1, W, -1, "########", kTx, 2},
    {PAGE_SEC_PERF_APPR, 0, 3, 13, 2, G, -1, "###", kPl, PF_SecPerfAppr1R},
    {PAGE_SEC_PERF_APPR, 1, 5, 13, 2, G, -1, "###", kPl, PF_SecPerfAppr2R},
    {PAGE_SEC_PERF_APPR, 2, 7, 13, 2, G, -1, "###", kPl, PF_SecPerfAppr3R},
    {PAGE_SEC_PERF_APPR, 3, 3, 1, 2, C, -1, "#### ", kPl, PF_SecPerfApproachQnh},
    {PAGE_SEC_PERF_APPR, 4, 5, 1, 2, C, -1, "###\x17", kPl, PF_SecPerfApproachTemp},
    {PAGE_SEC_PERF_APPR, 5, 9, 1, 1, C, -1, "#####", kPl, PF_SecPerfApproachTransAlt},
    {PAGE_SEC_PERF_APPR, 6, 7, 1, 2, C, -1, "@@@\x17", kPl, PF_SecPerfApproachWindDir},
    {PAGE_SEC_PERF_APPR, 7, 7, 5, 2, C, -1, "/@@@", kPl, PF_SecPerfApproachWindSpd},
    {PAGE_SEC_PERF_APPR, 8, 11, 1, 1, C, -1, "###", kPl, PF_SecPerfApproachVapp},
    {PAGE_SEC_PERF_APPR, 9, 11, 12, 2, G, -1, "###", kPl, PF_SecPerfAppr5L},
    {PAGE_SEC_PERF_APPR, 10, 3, 19, 2, G, -1, "######", kPl, PF_SecPerfAppr1R_2},
    {PAGE_SEC_PERF_APPR, 11, 5, 20, 2, C, -1, "#####", kPl, PF_SecPerfApproachMda},
    {PAGE_SEC_PERF_APPR, 12, 7, 21, 2, C, -1, "\xA3\xA3\xA3\xA3", kPl, PF_SecPerfApproachDh},
    {PAGE_SEC_PERF_APPR, 13, 9, 19, 1, C, -1, "######", kTx, 0},
    {PAGE_SEC_PERF_APPR, 14, 11, 20, 1, C, -1, "#####", kTx, 1},
    {PAGE_SEC_PERF_APPR, 15, 12, 2, 1, W, -1, "PREV", kPr, 1},
    {PAGE_SEC_PERF_APPR, 16, 13, 1, 2, W, -1, "<PHASE", kPr, 2},
    {PAGE_SEC_PERF_APPR, 17, 6, 22, 1, W, -1, "DH", kPr, 3},
    {PAGE_SEC_PERF_APPR, 18, 4, 21, 1, W, -1, "MDA", kPr, 4},
    {PAGE_SEC_PERF_APPR, 19, 6, 1, 1, W, -1, "########", kTx, 2},
    {PAGE_PERF_GO_AROUND, 0, 1, 10, 2, W, -1, "GO AROUND", kPr, 0},
    {PAGE_PERF_GO_AROUND, 1, 3, 10, 2, G, -1, "###", kPl, PF_PerfGoAround1L},
    {PAGE_PERF_GO_AROUND, 2, 5, 10, 2, G, -1, "###", kPl, PF_PerfGoAround2L},
    {PAGE_PERF_GO_AROUND, 3, 7, 10, 2, G, -1, "###", kPl, PF_PerfGoAround3L},
    {PAGE_PERF_GO_AROUND, 4, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_PERF_GO_AROUND, 5, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_PERF_GO_AROUND, 6, 12, 20, 1, W, -1, "NEXT", kPr, 1},
    {PAGE_PERF_GO_AROUND, 7, 13, 19, 2, W, -1, "PHASE>", kPr, 2},
    {PAGE_PERF_GO_AROUND, 8, 11, 1, 1, C, -1, "#####", kPl, PF_PerfGoAroundThrRed},
    {PAGE_PERF_GO_AROUND, 9, 11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfGoAroundAcc},
    {PAGE_PERF_GO_AROUND, 10, 11, 20, 1, C, -1, "#####", kPl, PF_PerfGoAroundEngOutAcc},
    {PAGE_SEC_PERF_GO_AROUND, 0, 3, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAround1L},
    {PAGE_SEC_PERF_GO_AROUND, 1, 5, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAround2L},
    {PAGE_SEC_PERF_GO_AROUND, 2, 7, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAround3L},
    {PAGE_SEC_PERF_GO_AROUND, 3, 12, 2, 1, W, -1, "########", kTx, 1},
    {PAGE_SEC_PERF_GO_AROUND, 4, 13, 1, 2, W, -1, "###########", kTx, 2},
    {PAGE_SEC_PERF_GO_AROUND, 5, 12, 20, 1, W, -1, "NEXT", kPr, 1},
    {PAGE_SEC_PERF_GO_AROUND, 6, 13, 19, 2, W, -1, "PHASE>", kPr, 2},
    {PAGE_SEC_PERF_GO_AROUND, 7, 11, 1, 1, C, -1, "#####", kPl, PF_SecPerfGoAroundThrRed},
    {PAGE_SEC_PERF_GO_AROUND, 8, 11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfGoAroundAcc},
    {PAGE_SEC_PERF_GO_AROUND, 9, 11, 20, 1, C, -1, "#####", kPl, PF_SecPerfGoAroundEngOutAcc},
    // F-PLN A and B: the A330/A340 layout with the ten waypoint-entry members
    // (no place/distance points); F-PLN A's 1R-5R take speed/altitude
    // constraints, F-PLN B's a leg wind. OFST is last; the A330/A340 green
    // label under the title has no room among the A320 fields.
    {PAGE_FLIGHT_PLAN_A, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_FLIGHT_PLAN_A, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    {PAGE_FLIGHT_PLAN_A, 2, 2, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_FLIGHT_PLAN_A, 3, 12, 9, 1, W, -1, "####", kTx, 1},
    {PAGE_FLIGHT_PLAN_A, 4, 13, 1, 2, W, -1, "#######", kPl, PF_FplnDestIdent},
    {PAGE_FLIGHT_PLAN_A, 5, 13, 9, 1, W, -1, "####", kPl, PF_FplnDestUtc},
    {PAGE_FLIGHT_PLAN_A, 6, 13, 15, 1, W, -1, "####", kPl, PF_FplnDestDist},
    {PAGE_FLIGHT_PLAN_A, 7, 13, 20, 1, W, -1, "###.#", kPl, PF_FplnDestEfob},
    PX_LISTS(PAGE_FLIGHT_PLAN_A, 8),
    PX_WPT_GROUP(PAGE_FLIGHT_PLAN_A, 17, 0),
    {PAGE_FLIGHT_PLAN_A, 27, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_FLIGHT_PLAN_A, 28, 0, 0, 0, W, 3, "", kPl, PF_FplnSpdCstr},
    {PAGE_FLIGHT_PLAN_A, 29, 0, 0, 0, W, 4, "", kPl, PF_FplnAltCstr},
    {PAGE_FLIGHT_PLAN_A, 30, 1, 12, 2, W, -1, "OFST", kPr, 1},
    {PAGE_FLIGHT_PLAN_B, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_FLIGHT_PLAN_B, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    {PAGE_FLIGHT_PLAN_B, 2, 12, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_FLIGHT_PLAN_B, 3, 13, 1, 2, W, -1, "#######", kPl, PF_FplnDestIdent},
    {PAGE_FLIGHT_PLAN_B, 4, 13, 9, 1, W, -1, "####", kPl, PF_FplnDestUtc},
    {PAGE_FLIGHT_PLAN_B, 5, 13, 15, 1, W, -1, "####", kPl, PF_FplnDestDist},
    {PAGE_FLIGHT_PLAN_B, 6, 13, 20, 1, W, -1, "###.#", kPl, PF_FplnDestEfob},
    PX_LISTS(PAGE_FLIGHT_PLAN_B, 7),
    PX_WPT_GROUP(PAGE_FLIGHT_PLAN_B, 16, 0),
    {PAGE_FLIGHT_PLAN_B, 26, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_FLIGHT_PLAN_B, 27, 0, 0, 0, W, 3, "", kPl, PF_FplnBWindDir},
    {PAGE_FLIGHT_PLAN_B, 28, 0, 0, 0, W, 4, "", kPl, PF_FplnBWindSpd},
    {PAGE_FLIGHT_PLAN_B, 29, 1, 12, 2, W, -1, "OFST", kPr, 1},
    // SEC F-PLN A and B: the F-PLN pages without the flight number.
    {PAGE_SEC_FLIGHT_PLAN_A, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_SEC_FLIGHT_PLAN_A, 1, 2, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_SEC_FLIGHT_PLAN_A, 2, 12, 9, 1, W, -1, "####", kTx, 1},
    {PAGE_SEC_FLIGHT_PLAN_A, 3, 13, 1, 2, W, -1, "#######", kPl, PF_SecFplnDestIdent},
    {PAGE_SEC_FLIGHT_PLAN_A, 4, 13, 9, 1, W, -1, "####", kPl, PF_SecFplnDestUtc},
    {PAGE_SEC_FLIGHT_PLAN_A, 5, 13, 15, 1, W, -1, "####", kPl, PF_SecFplnDestDist},
    {PAGE_SEC_FLIGHT_PLAN_A, 6, 13, 20, 1, W, -1, "###.#", kPl, PF_SecFplnDestEfob},
    PX_LISTS(PAGE_SEC_FLIGHT_PLAN_A, 7),
    PX_WPT_GROUP(PAGE_SEC_FLIGHT_PLAN_A, 16, 0),
    {PAGE_SEC_FLIGHT_PLAN_A, 26, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_SEC_FLIGHT_PLAN_A, 27, 0, 0, 0, W, 3, "", kPl, PF_SecFplnSpdCstr},
    {PAGE_SEC_FLIGHT_PLAN_A, 28, 0, 0, 0, W, 4, "", kPl, PF_SecFplnAltCstr},
    {PAGE_SEC_FLIGHT_PLAN_A, 29, 1, 12, 2, W, -1, "OFST", kPr, 1},
    {PAGE_SEC_FLIGHT_PLAN_B, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_SEC_FLIGHT_PLAN_B, 1, 12, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_SEC_FLIGHT_PLAN_B, 2, 13, 1, 2, W, -1, "#######", kPl, PF_SecFplnDestIdent},
    {PAGE_SEC_FLIGHT_PLAN_B, 3, 13, 9, 1, W, -1, "####", kPl, PF_SecFplnDestUtc},
    {PAGE_SEC_FLIGHT_PLAN_B, 4, 13, 15, 1, W, -1, "####", kPl, PF_SecFplnDestDist},
    {PAGE_SEC_FLIGHT_PLAN_B, 5, 13, 20, 1, W, -1, "###.#", kPl, PF_SecFplnDestEfob},
    PX_LISTS(PAGE_SEC_FLIGHT_PLAN_B, 6),
    PX_WPT_GROUP(PAGE_SEC_FLIGHT_PLAN_B, 15, 0),
    {PAGE_SEC_FLIGHT_PLAN_B, 25, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_SEC_FLIGHT_PLAN_B, 26, 0, 0, 0, W, 3, "", kPl, PF_SecFplnBWindDir},
    {PAGE_SEC_FLIGHT_PLAN_B, 27, 0, 0, 0, W, 4, "", kPl, PF_SecFplnBWindSpd},
    {PAGE_SEC_FLIGHT_PLAN_B, 28, 1, 12, 2, W, -1, "OFST", kPr, 1},
    // TMPY F-PLN A and B, CLB/DES F-PLN and its SEC twin, DIR TO: the
    // A330/A340 layouts less the green label under the title (as on F-PLN A
    // and B); DIR TO with the ten waypoint-entry members of its 1L.
    {PAGE_TEMPORARY_FPLN_A, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_TEMPORARY_FPLN_A, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    {PAGE_TEMPORARY_FPLN_A, 2, 2, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_TEMPORARY_FPLN_A, 3, 14, 23, 2, W, -1, "##", kAr, 0},
    PX_LISTS(PAGE_TEMPORARY_FPLN_A, 4),
    {PAGE_TEMPORARY_FPLN_A, 13, 1, 12, 2, MCDU_YELLOW, -1, "OFST", kPr, 1},
    {PAGE_TEMPORARY_FPLN_B, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_TEMPORARY_FPLN_B, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    {PAGE_TEMPORARY_FPLN_B, 2, 14, 23, 2, W, -1, "##", kAr, 0},
    PX_LISTS(PAGE_TEMPORARY_FPLN_B, 3),
    {PAGE_TEMPORARY_FPLN_B, 12, 1, 12, 2, MCDU_YELLOW, -1, "OFST", kPr, 1},
    {PAGE_CLB_DES_FPLN, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_CLB_DES_FPLN, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    {PAGE_CLB_DES_FPLN, 2, 2, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_CLB_DES_FPLN, 3, 14, 23, 2, W, -1, "##", kAr, 0},
    PX_LISTS(PAGE_CLB_DES_FPLN, 4),
    {PAGE_CLB_DES_FPLN, 13, 1, 12, 2, MCDU_YELLOW, -1, "OFST", kPr, 1},
    {PAGE_SEC_CLB_DES_FPLN, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_SEC_CLB_DES_FPLN, 1, 2, 9, 1, W, -1, "####", kTx, 0},
    {PAGE_SEC_CLB_DES_FPLN, 2, 14, 23, 2, W, -1, "##", kAr, 0},
    PX_LISTS(PAGE_SEC_CLB_DES_FPLN, 3),
    {PAGE_SEC_CLB_DES_FPLN, 12, 1, 12, 2, W, -1, "OFST", kPr, 1},
    {PAGE_DIR_TO, 0, 1, 2, 1, W, -1, "FROM", kPr, 0},
    {PAGE_DIR_TO, 1, 1, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_FplnATitle},
    PX_LISTS_FROM(PAGE_DIR_TO, 2, 5),
    PX_WPT_GROUP(PAGE_DIR_TO, 11, 0),
    {PAGE_DIR_TO, 21, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_DIR_TO, 22, 1, 12, 2, W, -1, "OFST", kPr, 1},
    // SEC HOLD: the HOLD page's layout on the secondary plan's descriptors.
    {PAGE_SEC_HOLD, 0, 3, 1, 1, C, 0, "@@@\x17", kPl, PF_SecHoldInbCrs},
    {PAGE_SEC_HOLD, 1, 5, 1, 1, C, 0, "#", kPl, PF_SecHoldTurn},
    {PAGE_SEC_HOLD, 2, 7, 1, 1, C, 0, "##.#/", kPl, PF_SecHoldTime},
    {PAGE_SEC_HOLD, 3, 7, 6, 1, C, 0, "\xA3\xA3.#", kPl, PF_SecHoldDist},
    {PAGE_SEC_HOLD, 4, 11, 8, 2, M, -1, "####", kPl, PF_SecHold5L},
    {PAGE_SEC_HOLD, 5, 11, 14, 2, M, -1, "##.#", kPl, PF_SecHold5R},
    {PAGE_SEC_HOLD, 6, 4, 16, 1, W, -1, "REVERT TO", kPr, 0},
    {PAGE_SEC_HOLD, 7, 5, 16, 2, C, -1, "#########", kTx, 0},
    {PAGE_SEC_HOLD, 8, 1, 1, 1, W, -1, "", kLi, 0},
    // STEP PRED and SEC STEP PRED: title, STEP ALT 1L, the wind at the step
    // 3L, the INSERT* and DELETE STEP* prompts.
    {PAGE_STEP_PRED, 0, 1, 16, 2, G, -1, "#####", kTx, 0},
    {PAGE_STEP_PRED, 1, 3, 1, 2, C, 0, "#####", kPl, PF_StepPredStepAlt},
    {PAGE_STEP_PRED, 2, 7, 1, 1, C, -1, "@@@\x17", kPl, PF_StepPredWindDir},
    {PAGE_STEP_PRED, 3, 7, 5, 1, C, 1, "/@@@", kPl, PF_StepPredWindSpd},
    {PAGE_STEP_PRED, 4, 13, 13, 2, A, -1, "     INSERT*", kPr, 0},
    {PAGE_STEP_PRED, 5, 13, 13, 2, A, -1, "DELETE STEP*", kPr, 1},
    {PAGE_SEC_STEP_PRED, 0, 1, 16, 2, G, -1, "#####", kTx, 0},
    {PAGE_SEC_STEP_PRED, 1, 3, 1, 2, C, 0, "#####", kPl, PF_SecStepPredStepAlt},
    {PAGE_SEC_STEP_PRED, 2, 7, 1, 1, C, -1, "@@@\x17", kPl, PF_SecStepPredWindDir},
    {PAGE_SEC_STEP_PRED, 3, 7, 5, 1, C, 1, "/@@@", kPl, PF_SecStepPredWindSpd},
    {PAGE_SEC_STEP_PRED, 4, 13, 13, 2, C, -1, "     INSERT*", kPr, 0},
    {PAGE_SEC_STEP_PRED, 5, 13, 13, 2, C, -1, "DELETE STEP*", kPr, 1},
    // VERT REV and SEC VERT REV: the A330/A340 labels at their indexes, STEP
    // PRED> and WIND where STEP ALTS> and <WIND were; 3R's second field is the
    // A320 descriptor; QNH 4L; the wind 5L; then the EFOB, EXTRA and ALT
    // ERROR values.
#define PX_VERT_REV(pg, P)                                                                                  \
  {pg, 0, 1, 16, 2, G, -1, "########", kTx, 0}, {pg, 1, 2, 2, 1, G, -1, "EFOB=", kPr, 0},                   \
      {pg, 2, 2, 14, 1, G, -1, "EXTRA=", kPr, 1}, {pg, 3, 4, 2, 1, W, -1, "CLB SPD LIM", kPr, 2},          \
      {pg, 4, 4, 2, 1, W, -1, "DES SPD LIM", kPr, 3}, {pg, 5, 4, 16, 1, W, -1, "UTC CSTR", kPr, 4},        \
      {pg, 6, 6, 2, 1, W, -1, "SPD CSTR", kPr, 5}, {pg, 7, 6, 16, 1, W, -1, "ALT CSTR", kPr, 6},           \
      {pg, 8, 8, 15, 1, W, -1, "ALT ERROR", kPr, 7}, {pg, 9, 9, 15, 2, W, -1, "STEP PRED>", kPr, 8},       \
      {pg, 10, 10, 2, 1, W, -1, "WIND", kPr, 9}, {pg, 11, 13, 1, 2, W, -1, "<RETURN", kPr, 10},            \
      {pg, 12, 13, 1, 2, A, -1, "*CLB       or       DES*", kPr, 11},                                       \
      {pg, 13, 8, 2, 1, W, -1, "QNH", kPr, 12},                                                               \
      {pg, 14, 5, 1, 1, M, -1, "@@@/", kPl, PF_##P##VerRevSpdLim},                                            \
      {pg, 15, 5, 5, 1, M, 0, "######", kPl, PF_##P##VerRevSpdLimAlt},                                        \
      {pg, 16, 5, 20, 1, M, 1, "####", kPl, PF_##P##VerRevUtcCstr},                                           \
      {pg, 17, 7, 1, 1, M, 0, "####", kPl, PF_##P##VerRevSpdCstr},                                            \
      {pg, 18, 7, 18, 1, M, 0, "\xA3\xA3\xA3\xA3\xA3\xA3", kPl, PF_##P##VerRevAltCstr},                     \
      {pg, 19, 7, 13, 1, M, 0, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_##P##VertRev3R},                             \
      {pg, 20, 9, 2, 2, C, 0, "####", kPl, PF_##P##VerRevQnh},                                                \
      {pg, 21, 11, 1, 2, C, -1, "###\x17", kPl, PF_##P##VerRevWindDir},                                      \
      {pg, 22, 11, 5, 2, C, 2, "/###", kPl, PF_##P##VerRevWindSpd},                                           \
      {pg, 23, 2, 7, 1, G, -1, "\xA3\xA3\xA3.#", kVa, 13}, {pg, 24, 2, 20, 1, G, -1, "\xA3\xA3\xA3.#", kVa, 7}, \
      {pg, 25, 9, 19, 1, G, -1, "#####", kVa, 17}
    PX_VERT_REV(PAGE_VERTICAL_REVISION, ),
    PX_VERT_REV(PAGE_SEC_VER_REV, Sec),
#undef PX_VERT_REV
    // LAT REV and SEC LAT REV: title and position; the prompts (the VIA/GO TO
    // label stands where AIRWAYS> was, shown by the 2R entry's role); OFFSET
    // 2L, VIA/GO TO 2R, NEXT WPT 3R with its waypoint entry, NEW DEST 4R.
#define PX_LAT_REV(pg, P, pOfst, pVia, pNext, p1, pOfstProc, pGoToProc, pDestProc)                          \
  {pg, 0, 1, 17, 2, G, -1, "########", kTx, 0}, {pg, 1, 2, 4, 1, G, -1, "@@\x17@@.#$/", kVa, 26},          \
      {pg, 2, 2, 13, 1, G, -1, "@@@\x17@@.#$", kVa, 20}, {pg, 3, 3, 1, 2, W, -1, "<DEPARTURE", kPr, 0},     \
      {pg, 4, 3, 17, 2, W, -1, "ARRIVAL>", kPr, 1}, {pg, 5, 4, 2, 1, W, -1, "OFFSET", kPr, pOfst},         \
      {pg, 6, 4, 15, 1, W, -1, "VIA/GO TO", kPr, pVia}, {pg, 7, 6, 16, 1, W, -1, "NEXT WPT", kPr, pNext},   \
      {pg, 8, 7, 1, 2, W, -1, "<HOLD", kPr, p1}, {pg, 9, 8, 2, 1, C, -1, "ENABLE", kPr, p1 + 1},           \
      {pg, 10, 9, 1, 2, C, -1, "\x12" "ALTN", kPr, p1 + 2}, {pg, 11, 8, 16, 1, W, -1, "NEW DEST", kPr, p1 + 3}, \
      {pg, 12, 11, 1, 2, W, -1, "<ALTN", kPr, p1 + 4},                                                       \
      {pg, 13, 5, 1, 2, C, pOfstProc, "###", kPl, PF_##P##LatRevOffset},                                     \
      {pg, 14, 5, 14, 2, C, -1, "#####/", kPl, PF_##P##LatRevVia},                                            \
      {pg, 15, 5, 20, 2, C, pGoToProc, "#####", kPl, PF_##P##LatRevGoTo},                                     \
      {pg, 16, 7, 20, 2, C, -1, "#####", kPl, PF_##P##LatRev3R},                                              \
      {pg, 17, 9, 20, 2, C, pDestProc, "#####", kPl, PF_##P##LatRevNewDest}, PX_WPT_GROUP(pg, 18, 0)
    PX_LAT_REV(PAGE_LATERAL_REVISION, , 2, 11, 4, 5, 1, 3, 2),
    PX_LAT_REV(PAGE_SEC_LAT_REV, Sec, 10, 9, 3, 4, -1, 2, 1),
#undef PX_LAT_REV
    // FUEL PRED: INIT A's cruise temperature and tropopause 4R, GW/CG 3L,
    // reserves 4L and 5L, extra 6L, the two wind lines 5R and 6R, fuel on
    // board and its source 3R, the arrival lines 1 and 2, the time title.
    {PAGE_FUEL_PREDICTION, 0, 9, 14, 1, C, -1, "####\x17", kPl, PF_InitACrzTemp},
    {PAGE_FUEL_PREDICTION, 1, 9, 19, 1, C, -1, "/#####", kPl, PF_InitATropo},
    {PAGE_FUEL_PREDICTION, 2, 7, 1, 1, C, -1, "###.#", kPl, PF_FuelPredGw},
    {PAGE_FUEL_PREDICTION, 3, 7, 6, 1, C, -1, "/@@.#", kPl, PF_FuelPredCg},
    {PAGE_FUEL_PREDICTION, 4, 9, 1, 1, C, -1, "###.#", kPl, PF_FuelPredRteRsv},
    {PAGE_FUEL_PREDICTION, 5, 9, 6, 1, C, -1, "/##.#", kPl, PF_FuelPredRteRsvPct},
    {PAGE_FUEL_PREDICTION, 6, 11, 1, 1, C, -1, "###.#", kPl, PF_FuelPredFinal},
    {PAGE_FUEL_PREDICTION, 7, 11, 6, 2, C, -1, "/####", kPl, PF_FuelPredFinalTime},
    {PAGE_FUEL_PREDICTION, 8, 13, 1, 1, G, -1, "###.#", kPl, PF_FuelPred6L},
    {PAGE_FUEL_PREDICTION, 9, 13, 6, 1, G, -1, "/####", kPl, PF_FuelPred6L_2},
    {PAGE_FUEL_PREDICTION, 10, 11, 17, 1, C, -1, "###\x17", kPl, PF_FuelPredWindDir5R},
    {PAGE_FUEL_PREDICTION, 11, 11, 21, 1, C, -1, "/###", kPl, PF_FuelPredWindSpd5R},
    {PAGE_FUEL_PREDICTION, 12, 13, 17, 1, C, -1, "###\x17", kPl, PF_FuelPredWindDir6R},
    {PAGE_FUEL_PREDICTION, 13, 13, 21, 1, C, -1, "/###", kPl, PF_FuelPredWindSpd6R},
    {PAGE_FUEL_PREDICTION, 14, 7, 13, 1, G, -1, "###.#", kPl, PF_FuelPredFob},
    {PAGE_FUEL_PREDICTION, 15, 7, 18, 1, C, -1, "/#####", kPl, PF_FuelPredFobSource},
    {PAGE_FUEL_PREDICTION, 16, 3, 1, 2, G, -1, "#######", kPl, PF_FuelPred1L},
    {PAGE_FUEL_PREDICTION, 17, 3, 10, 2, G, -1, "####", kPl, PF_FuelPred1L_2},
    {PAGE_FUEL_PREDICTION, 18, 3, 20, 2, G, -1, "###.#", kPl, PF_FuelPred1R},
    {PAGE_FUEL_PREDICTION, 19, 5, 1, 2, G, -1, "#######", kPl, PF_FuelPred2L},
    {PAGE_FUEL_PREDICTION, 20, 5, 10, 2, G, -1, "####", kPl, PF_FuelPred2L_2},
    {PAGE_FUEL_PREDICTION, 21, 5, 20, 2, G, -1, "###.#", kPl, PF_FuelPred2R},
    {PAGE_FUEL_PREDICTION, 22, 2, 10, 1, W, -1, "####", kTx, 0},
    // PROG: the A330/A340 layout before its REPORT and VDEV (the handlers
    // address fields 14 to 23 by number): title, cruise, optimum and REC MAX
    // levels; the distances to land and to the destination (2R and the line
    // under it); the phase where VDEV= was, FT and the deviation text staying
    // empty; the fix's bearing, distance and ident; UPDATE AT and its
    // confirmation; the accuracy; the VOR idents and frequencies; the
    // waypoint entry of 4R and 5L.
    {PAGE_PROGRESS, 0, 1, 14, 2, W, -1, "##########", kPl, PF_ProgTitle},
    {PAGE_PROGRESS, 1, 1, 2, 2, A, -1, "#####", kTx, 0},
    {PAGE_PROGRESS, 2, 3, 1, 2, C, -1, "FL@@@", kPl, PF_ProgCrzFl},
    {PAGE_PROGRESS, 3, 3, 10, 2, G, -1, "FL@@@", kPl, PF_Prog1L},
    {PAGE_PROGRESS, 4, 3, 19, 2, M, -1, "FL@@@", kPl, PF_Prog1R},
    {PAGE_PROGRESS, 5, 5, 1, 1, W, -1, "REQ DIST TO LAND=", kPr, 1},
    {PAGE_PROGRESS, 6, 6, 1, 1, W, -1, "DIR DIST TO DEST=", kPr, 1},
    {PAGE_PROGRESS, 7, 5, 23, 1, W, -1, "NM", kPr, 1},
    {PAGE_PROGRESS, 8, 6, 23, 1, W, -1, "NM", kPr, 1},
    {PAGE_PROGRESS, 9, 5, 18, 1, G, -1, "#####", kPl, PF_Prog2R},
    {PAGE_PROGRESS, 10, 6, 18, 1, G, -1, "#####", kPl, PF_ProgS6R},
    {PAGE_PROGRESS, 11, 1, 10, 2, W, -1, "\xA3\xA3\xA3", kTx, 3},
    {PAGE_PROGRESS, 12, 5, 23, 1, W, -1, "FT", kPr, 0},
    {PAGE_PROGRESS, 13, 5, 17, 2, G, -1, "######", kTx, 1},
    {PAGE_PROGRESS, 14, 9, 4, 1, G, -1, "###\x17 ", kVa, 0},
    {PAGE_PROGRESS, 15, 9, 9, 1, G, -1, "/\xA3\xA3\xA3\xA3", kVa, 21},
    {PAGE_PROGRESS, 16, 9, 18, 2, C, -1, "#######", kVa, 4},
    {PAGE_PROGRESS, 17, 10, 2, 1, W, -1, "UPDATE AT", kPr, 2},
    {PAGE_PROGRESS, 18, 11, 1, 2, C, -1, "######", kVa, 1},
    {PAGE_PROGRESS, 19, 10, 7, 1, A, -1, "CONFIRM UPDATE AT", kPr, 3},
    {PAGE_PROGRESS, 20, 11, 24, 2, A, -1, "*", kPr, 3},
    {PAGE_PROGRESS, 21, 11, 1, 2, A, -1, "@@@@.#$/", kVa, 26},
    {PAGE_PROGRESS, 22, 11, 9, 2, A, -1, "@@@@@.#$", kVa, 20},
    {PAGE_PROGRESS, 23, 11, 18, 2, A, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kTx, 2},
    {PAGE_PROGRESS, 24, 12, 11, 2, G, -1, "HIGH", kPr, 4},
    {PAGE_PROGRESS, 25, 12, 11, 2, G, -1, "LOW ", kPr, 5},
    {PAGE_PROGRESS, 26, 13, 1, 1, C, -1, "\xA3\xA3\xA3\xA3", kRn, RNF_VOR1_IDENT},
    {PAGE_PROGRESS, 27, 13, 5, 1, C, -1, "/###.##", kRn, RNF_VOR1_FREQ},
    {PAGE_PROGRESS, 28, 13, 20, 1, C, -1, "/####", kRn, RNF_VOR2_IDENT},
    {PAGE_PROGRESS, 29, 13, 14, 1, C, -1, "###.##", kRn, RNF_VOR2_FREQ},
    PX_WPT_GROUP(PAGE_PROGRESS, 30, 0),
    // ALTERNATE and SEC ALTERNATE: the A330/A340 fields at their indexes, the
    // A320 "NM" label after them, then the hidden OTHER ALTN entry the keys
    // name. The chosen company route takes seven characters from column 18
    // (ten from 15 with the A320 option). A list line: its route (nine
    // characters, the list's text) over the ident, the fuel under the page's
    // "extra" label (columns 9 to 13 of line 4), the track and distance on
    // the right under their labels.
#define PX_ALTN_LINE(pg, k, P, n, l, rte)                                                                \
  {pg, k, l - 1, 1, 1, C, -1, rte, kPl, PF_##P##AltnLineRte##n},                                         \
      {pg, k + 1, l, 1, 2, C, -1, "########", kPl, PF_##P##AltnLineIdent##n},                            \
      {pg, k + 2, l, 15, 1, G, -1, "@@@\x17", kPl, PF_##P##AltnLineBrg##n},                              \
      {pg, k + 3, l, 9, 1, G, -1, "###.#", kPl, PF_##P##AltnLineEfob##n},                                \
      {pg, k + 4, l, 21, 1, G, -1, "####", kPl, PF_##P##AltnLineDist##n}
    {PAGE_ALTERNATE, 0, 1, 18, 2, G, -1, "####", kTx, 0},
    {PAGE_ALTERNATE, 1, 3, 1, 2, G, -1, "####", kPl, PF_AltnChosen},
    {PAGE_ALTERNATE, 2, 3, 18, 2, G, -1, "#######", kPl, PF_AltnChosenRte},
    PX_ALTN_LINE(PAGE_ALTERNATE, 3, , 1, 5, "#########"),
    PX_ALTN_LINE(PAGE_ALTERNATE, 8, , 2, 7, "#########"),
    PX_ALTN_LINE(PAGE_ALTERNATE, 13, , 3, 9, "#########"),
    PX_ALTN_LINE(PAGE_ALTERNATE, 18, , 4, 11, "#########"),
    {PAGE_ALTERNATE, 23, 4, 15, 1, W, -1, "TRK", kPr, 1},
    {PAGE_ALTERNATE, 24, 4, 21, 1, W, -1, "DIST", kPr, 2},
    {PAGE_ALTERNATE, 25, 13, 18, 2, A, -1, "INSERT*", kPr, 3},
    {PAGE_ALTERNATE, 26, 13, 1, 2, W, -1, "#######", kTx, 1},
    {PAGE_ALTERNATE, 27, 6, 11, 1, W, -1, "OTHER ALTN", kPr, 4},
    {PAGE_ALTERNATE, 28, 8, 11, 1, W, -1, "OTHER ALTN", kPr, 5},
    {PAGE_ALTERNATE, 29, 10, 11, 1, W, -1, "OTHER ALTN", kPr, 6},
    {PAGE_ALTERNATE, 30, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_ALTERNATE, 31, 7, 23, 1, W, -1, "NM", kPr, 7},
    {PAGE_ALTERNATE, 32, 0, 0, 0, 0, 0, "", kPl, PF_AltnIdent},
    {PAGE_ALTERNATE, 33, 0, 0, 0, 0, -1, "", kPl, PF_AltnDist},
    {PAGE_SEC_ALTERNATE, 0, 1, 18, 2, G, -1, "####", kTx, 0},
    {PAGE_SEC_ALTERNATE, 1, 3, 1, 2, G, -1, "####", kPl, PF_SecAltnChosen},
    {PAGE_SEC_ALTERNATE, 2, 3, 18, 2, G, -1, "#######", kPl, PF_SecAltnChosenRte},
    PX_ALTN_LINE(PAGE_SEC_ALTERNATE, 3, Sec, 1, 5, "#######"),
    PX_ALTN_LINE(PAGE_SEC_ALTERNATE, 8, Sec, 2, 7, "#######"),
    PX_ALTN_LINE(PAGE_SEC_ALTERNATE, 13, Sec, 3, 9, "#######"),
    PX_ALTN_LINE(PAGE_SEC_ALTERNATE, 18, Sec, 4, 11, "#######"),
    {PAGE_SEC_ALTERNATE, 23, 4, 15, 1, W, -1, "TRK", kPr, 1},
    {PAGE_SEC_ALTERNATE, 24, 4, 21, 1, W, -1, "DIST", kPr, 2},
    {PAGE_SEC_ALTERNATE, 25, 6, 11, 1, W, -1, "OTHER ALTN", kPr, 4},
    {PAGE_SEC_ALTERNATE, 26, 8, 11, 1, W, -1, "OTHER ALTN", kPr, 5},
    {PAGE_SEC_ALTERNATE, 27, 10, 11, 1, W, -1, "OTHER ALTN", kPr, 6},
    {PAGE_SEC_ALTERNATE, 28, 14, 23, 2, W, -1, "##", kAr, 0},
    {PAGE_SEC_ALTERNATE, 29, 7, 23, 1, W, -1, "NM", kPr, 7},
    {PAGE_SEC_ALTERNATE, 30, 0, 0, 0, 0, 0, "", kPl, PF_SecAltnIdent},
    {PAGE_SEC_ALTERNATE, 31, 0, 0, 0, 0, -1, "", kPl, PF_SecAltnDist},
#undef PX_ALTN_LINE
    // PREDICTIVE GPS: destination and waypoint with their ETAs, the four
    // deselected satellites, the two availability lines, and the hidden
    // waypoint entry 3L goes to.
    {PAGE_PREDICTIVE_GPS, 0, 3, 1, 2, C, -1, "####", kPl, PF_PredictiveGps1L},
    {PAGE_PREDICTIVE_GPS, 1, 3, 21, 1, C, 0, "####", kPl, PF_PredGpsDestEta},
    {PAGE_PREDICTIVE_GPS, 2, 7, 1, 2, C, -1, "#######", kPl, PF_PredictiveGps3L},
    {PAGE_PREDICTIVE_GPS, 3, 7, 21, 1, C, 1, "####", kPl, PF_PredGpsWptEta},
    {PAGE_PREDICTIVE_GPS, 4, 11, 1, 2, C, -1, "##", kPl, PF_PredGpsDeselSat1},
    {PAGE_PREDICTIVE_GPS, 5, 11, 23, 2, C, -1, "##", kPl, PF_PredGpsDeselSat2},
    {PAGE_PREDICTIVE_GPS, 6, 13, 1, 2, C, -1, "##", kPl, PF_PredGpsDeselSat3},
    {PAGE_PREDICTIVE_GPS, 7, 13, 23, 2, C, -1, "##", kPl, PF_PredGpsDeselSat4},
    {PAGE_PREDICTIVE_GPS, 8, 5, 3, 2, W, -1, "#####################", kTx, 0},
    {PAGE_PREDICTIVE_GPS, 9, 9, 3, 2, W, -1, "#####################", kTx, 1},
    {PAGE_PREDICTIVE_GPS, 10, 0, 0, 0, 0, 2, nullptr, kDbWpt, 0},
    // ---- ROUTE and STORED ROUTE ----
    // DATABASE's route pages: the name 1L, FROM/TO 1R, the route's number and
    // the count on the title line, the one arrow field (list or route arrows),
    // then two VIA/TO pairs a line from line 4: ten lines on ROUTE, eight on
    // STORED ROUTE (whose DELETE ALL and NEW ROUTE prompts are static text:
    // one press deletes, so the prompt never changes).
#define PX_RTE_HEAD(pg, name, c, pName, pTo)                                                       \
  {pg, 0, 3, 1, name == 1 ? 2 : 1, c, pName, "##########", kDbRte, name},                           \
      {pg, 1, 3, 16, 1, c, -1, "####", kDbRte, 3}, {pg, 2, 3, 20, 1, c, pTo, "/####", kDbRte, 4},    \
      {pg, 3, 1, 17, 1, W, -1, "##/", kDbRte, 5}, {pg, 4, 1, 20, 1, W, -1, "\xA3\xA3", kDbRte, 6}, \
      {pg, 5, 14, 23, 2, W, -1, "##", kAr, 0}
#define PX_RTE_LINE(pg, l)                                                                             \
  {pg, 6 + 4 * l, 4 + l, 2, 1, W, -1, "######", kDbRteLn, 4 * l},                                     \
      {pg, 7 + 4 * l, 4 + l, 8, 2, G, -1, "######", kDbRteLn, 4 * l + 1},                             \
      {pg, 8 + 4 * l, 4 + l, 14, 1, W, -1, "######", kDbRteLn, 4 * l + 2},                            \
      {pg, 9 + 4 * l, 4 + l, 20, 2, G, -1, "#####", kDbRteLn, 4 * l + 3}
#define PX_RTE_LINES8(pg)                                                                                 \
  PX_RTE_LINE(pg, 0), PX_RTE_LINE(pg, 1), PX_RTE_LINE(pg, 2), PX_RTE_LINE(pg, 3), PX_RTE_LINE(pg, 4), \
      PX_RTE_LINE(pg, 5), PX_RTE_LINE(pg, 6), PX_RTE_LINE(pg, 7)
    PX_RTE_HEAD(PAGE_ROUTE, 0, C, 2, 2), PX_RTE_LINES8(PAGE_ROUTE), PX_RTE_LINE(PAGE_ROUTE, 8),
    PX_RTE_LINE(PAGE_ROUTE, 9),
    PX_RTE_HEAD(PAGE_STORED_ROUTE, 1, G, 3, -1), PX_RTE_LINES8(PAGE_STORED_ROUTE),
#undef PX_RTE_LINES8
#undef PX_RTE_LINE
#undef PX_RTE_HEAD
};

// The company-route fields: ten characters with the A320 option, else seven.
struct Index {
  // A reference to a row of kFields by its page and field index. The pair is not checked against
  // the table at compile time: if a page's rows are renumbered, an entry here silently points at
  // whatever field now has that number. Line, column, font, colour and descriptor are absent
  // because the pass that reads this struct changes the mask alone.
  int32_t lPage, lIndex;
};
// Each entry is a place where a company route is typed or shown as the first field of its line, so
// widening to ten characters needs no new column. INIT A and SEC INIT A appear twice, for the
// route at 1L and the alternate's route at 2L. The ALTERNATE pages' chosen route is missing on
// purpose of place: it sits at the right edge and must also move, so kA320Option handles it.
constexpr Index kRouteFields[] = {
    {PAGE_INIT_A, 0},          {PAGE_INIT_A, 3},    {PAGE_SEC_INIT_A, 0},          {PAGE_SEC_INIT_A, 3},
    {PAGE_ROUTE_SELECTION, 0}, {PAGE_ALTN_ROUTE, 0}, {PAGE_SEC_ROUTE_SELECTION, 0}, {PAGE_SEC_ALTN_ROUTE, 0},
    {PAGE_ROUTE, 0},
    {PAGE_STORED_ROUTE, 0},
};

// With the A320 option: the ALTERNATE pages' chosen company route takes ten
// characters from column 15, SEC ALTERNATE's route lines nine.
struct Override {
  // An override changes where the field starts and its mask; the line, font, colour, procedure and
  // descriptor stay as the kFields row set them. The column is written even when it does not
  // change, so an entry that only widens a field must repeat the column of its row. SEC
  // ALTERNATE's route lines do this with column 1.
  int32_t lPage, lIndex, lCol;
  // Replaces the whole mask instead of adding to it, so fixed characters such as the leading "/"
  // of the ZFW or the brackets of "[FT]" must be repeated here. The length has to fit
  // kFieldMaskBytes with its terminating zero, since the copy in BindFields320 cuts off anything
  // longer.
  const char* szMask;
};
// The chosen route has to move as it grows, so that its right end stays put: seven characters from
// column 18 end at column 24, and ten from column 15 end there too. SEC ALTERNATE's fields 3, 8,
// 13 and 18 are the route fields of its four list lines, five indexes apart because PX_ALTN_LINE
// makes five fields a line. ALTERNATE's own list lines need no entry, as their rows already have
// nine characters.
constexpr Override kA320Option[] = {
    {PAGE_ALTERNATE, 2, 15, "##########"},    {PAGE_SEC_ALTERNATE, 2, 15, "##########"},
    {PAGE_SEC_ALTERNATE, 3, 1, "#########"},  {PAGE_SEC_ALTERNATE, 8, 1, "#########"},
    {PAGE_SEC_ALTERNATE, 13, 1, "#########"}, {PAGE_SEC_ALTERNATE, 18, 1, "#########"},
};

// Pounds and feet: three integer digits for weights, one column further
// left; TO SHIFT in feet with its "[FT]" label at column 15; QNH in inches.
// ZFWCG moves left with the ZFW it is typed with, so the widened ZFW
// leaves its last digit.
constexpr Override kUnitLb[] = {
    {PAGE_INIT_B, 1, 14, "@@.#"},   {PAGE_SEC_INIT_B, 1, 14, "@@.#"},
    {PAGE_INIT_B, 2, 18, "/###.#"}, {PAGE_INIT_B, 3, 19, "###.#"},
    {PAGE_INIT_B, 4, 1, "###.#"},   {PAGE_INIT_B, 6, 1, "###.#"},   {PAGE_INIT_B, 8, 1, "###.#"},
    {PAGE_INIT_B, 10, 1, "###.#"},  {PAGE_INIT_B, 12, 1, "###.#"},  {PAGE_INIT_B, 14, 19, "###.#"},
    {PAGE_INIT_B, 15, 19, "###.#"}, {PAGE_SEC_INIT_B, 2, 18, "/###.#"},
    {PAGE_SEC_INIT_B, 3, 19, "###.#"}, {PAGE_SEC_INIT_B, 4, 1, "###.#"}, {PAGE_SEC_INIT_B, 6, 1, "###.#"},
    {PAGE_SEC_INIT_B, 8, 1, "###.#"},  {PAGE_SEC_INIT_B, 10, 1, "###.#"}, {PAGE_SEC_INIT_B, 12, 1, "###.#"},
    {PAGE_SEC_INIT_B, 14, 19, "###.#"}, {PAGE_SEC_INIT_B, 15, 19, "###.#"},
    {PAGE_PERF_APPR, 4, 1, "##.##"}, {PAGE_SEC_PERF_APPR, 3, 1, "##.##"},
    {PAGE_PERF_TAKE_OFF, 11, 19, "######"}, {PAGE_PERF_TAKE_OFF, 13, 15, "[FT]"},
    {PAGE_SEC_PERF_TAKE_OFF, 10, 19, "######"}, {PAGE_SEC_PERF_TAKE_OFF, 12, 15, "[FT]"},
    {PAGE_VERTICAL_REVISION, 20, 2, "##.##"}, {PAGE_SEC_VER_REV, 20, 2, "##.##"},
};

// Turns a row's owner and id into the address of the descriptor the field shows. Descriptors of
// the MCDU itself are found without the catalog, while those of PLANNER, DATABASE and RADIONAV
// depend on a link that may be null, and then the result is null. The catalog also supplies the
// side, so the same row gives different DATABASE and RADIONAV descriptors for the two sides.
// Nothing is copied: the caller receives a pointer into the owner's live data.
DataField* Descriptor(const FieldRow& f, const Catalog& cat) {
  // Must be a reference. The cases below return addresses inside this state, so with a local copy
  // they would point at memory that is gone as soon as the function returns.
  McduState& s = State();
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when Owner gains a value. Cases that follow a link test it first, because an address computed
  // from a null link would not be null itself and a later null test would miss it.
  switch (f.eOwner) {
    // PLANNER keeps its fields in one flat array, with no side in the subscript, so both MCDU
    // sides reach the same descriptor for a given PF_ constant. Several pages may also name the
    // same one: INIT A and the PERF CLB, CRZ and DES pages all show PF_InitACostIndex, so the cost
    // index is one value wherever it appears.
    case kPl: return cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr;
    // Prompt numbers are reused from page to page: prompt 0 belongs to "ALIGN IRS" on INIT A and
    // to "TAKE OFF" on PERF TAKE OFF. The wording comes from the row's mask, not from the number.
    // Rows of one page that share a number are driven together, as with PROG's two distance labels
    // and their two "NM" units, all on prompt 1; alternatives at the same place have different
    // numbers.
    case kPr: return &s.Own.Prompt[f.lId];
    case kAr: return &s.Own.Arrow[f.lId];
    // Text descriptors are numbered anew for each page too. Text 0 is the page's title on LAT REV
    // and VERT REV but a column label on the F-PLN pages, so code that fills a text must know
    // which page it is filling it for.
    case kTx: return &s.Own.Text[f.lId];
    // OwnSide picks the waypoint-entry member f.lId that belongs to this catalog's side, so an
    // entry typed on one MCDU does not use the other side's member. The same ten members stand
    // behind F-PLN, DIR TO, LAT REV and PROG; PREDICTIVE GPS binds just member 0. Without a
    // DATABASE link the fields are still placed but get no descriptor.
    case kDbWpt: return cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, f.lId, cat.lSide) : nullptr;
    case kLi: return &s.Own.List[f.lId];
    // Here the numbers keep one meaning across pages, unlike prompts and texts: values 26 and 20
    // are the latitude and longitude on LAT REV and again on PROG's update line. Renumbering a
    // value therefore touches each page that shows it.
    case kVa: return &s.Own.Value[f.lId];
    // The array is indexed by side first and by the RNF_ constant second. The link comes from the
    // shared state and not from the catalog, unlike PLANNER and DATABASE, so it has its own null
    // test. PROG's four VOR fields, the two idents and the two frequencies, are the rows that use
    // it.
    case kRn: return s.links.pRadioNav ? &s.links.pRadioNav->df[cat.lSide][f.lId] : nullptr;
    case kPc: return &s.Page.ProcLine[f.lId];
    // The route header has one block per side, chosen by OwnSide in the same way as the waypoint
    // entry. The null test also covers ROUTE and STORED ROUTE being bound while no DATABASE is
    // linked: the page then gets its layout with empty descriptors instead of failing.
    case kDbRte: return cat.pDatabase ? OwnSide(cat.pDatabase->dfRte, f.lId, cat.lSide) : nullptr;
    case kDbRteLn:
      return cat.pDatabase ? &OwnBlock(cat.pDatabase->dfRteLines, cat.lSide)[f.lId / 4][f.lId % 4] : nullptr;
  }
  // Reached when eOwner holds none of the listed values, which no row of kFields does. It also
  // gives the function a result on each path, since the compiler cannot assume that an enum
  // variable holds one of its named values.
  return nullptr;
}

}  // namespace

// Lays out one page in two stages: first the rows of kFields, then the changes that the catalog's
// A320 option and unit setting call for. Returns false when the table has no row for the page, and
// in that case nothing has been written, so the caller can tell that the layout must come from
// elsewhere. The catalog is read at this moment, so a later change of option, unit or links takes
// effect when the page is bound again.
bool BindFields320(int32_t lPage, const Catalog& cat) {
  // Records whether the table knows the page at all. It is kept apart from the number of fields in
  // the page, because that number may come from an earlier binding and would not show that this
  // call did nothing.
  bool bound = false;
  // Walks the whole table for each page instead of stopping after the first run of matches. Rows
  // of one page therefore need not stand together, at the cost of a pass over several hundred rows
  // per call. If two rows had the same page and index, the later one would be the last to be set.
  for (const FieldRow& f : kFields) {
    // A page number that appears in no row is skipped all the way through and leaves bound false,
    // so unknown or out-of-range numbers do no harm up to this point: they are compared and never
    // used as a subscript.
    if (f.lPage != lPage) continue;
    SetPageField(lPage, f.lIndex, f.lFont, f.lCol, f.lLine, f.lColour, f.lProc, f.szMask ? f.szMask : "",
                 Descriptor(f, cat));
    // Set on a matching row even if its descriptor came back null. A page whose owner is not
    // linked therefore still counts as bound and returns true; the result tells that the layout is
    // known, not that there is data behind it.
    bound = true;
  }
  // Has to come before the page is looked up. From here on lPage is known to be one of the table's
  // own page constants, so it can be used as a subscript into Pages; before this test it is
  // whatever number the caller passed.
  if (!bound) return false;
  // A reference, so the passes below change the real page and not a copy. They overwrite masks and
  // columns that SetPageField has just been given, which is why they must follow the loop: in the
  // other order the table's plain values would replace the special ones.
  SMcduPage& p = State().Pages[lPage];
  // Runs with or without the A320 option, because the table's masks are not uniform: INIT A and
  // the route lists are stored with seven characters, ROUTE and STORED ROUTE with ten. Without the
  // option ROUTE's name is cut from ten to seven here, and with it INIT A's grows from seven to
  // ten. The index is compared with lNbField so that an entry beyond the page's fields is passed
  // over instead of writing past them.
  for (const Index& r : kRouteFields)
    if (r.lPage == lPage && r.lIndex < p.lNbField)
      std::snprintf(p.pField[r.lIndex].szMask, kFieldMaskBytes, "%s", cat.bA320Option ? "##########" : "#######");
  // Applies one override to the page held by p, which it captures by reference. It checks neither
  // the page nor the index, so each caller must compare both first; without the page test, an
  // entry meant for INIT B would change the field with the same number on the page being bound.
  auto apply = [&p](const Override& o) {
    // Column and mask are changed together because a wider mask at the old column could run into
    // its neighbour or off the right edge. INIT B's block fuel goes from "##.#" at column 20 to
    // "###.#" at column 19, and its last character stays in column 23 both times.
    p.pField[o.lIndex].lCol = o.lCol;
    // Copies the text into the field's own buffer, so the page does not depend on the table's
    // pointer. snprintf writes at most kFieldMaskBytes bytes and includes the terminating zero, so
    // a mask that is too long is shortened and not written past the buffer. The "%s" keeps the
    // mask from being read as a format string.
    std::snprintf(p.pField[o.lIndex].szMask, kFieldMaskBytes, "%s", o.szMask);
  };
  // Follows the company-route pass, but the order of the two does not matter as the tables stand:
  // kRouteFields lists none of the ALTERNATE fields changed here. Should a field ever appear in
  // both, the later pass would win. Without the option nothing has to be undone, since the rows in
  // kFields hold the plain form.
  if (cat.bA320Option)
    for (const Override& o : kA320Option)
      if (o.lPage == lPage && o.lIndex < p.lNbField) apply(o);
  // Independent of the option above; both can apply in one call, and their tables have no field in
  // common. The reason for moving ZFWCG shows in the columns: it fills 15 to 18, while the widened
  // "/###.#" of the ZFW now starts at 18, so ZFWCG goes to 14 and ends at 17. On the left side
  // "###.#" from column 1 ends at 5, just before the "/####" time at column 6, so no move is
  // needed there.
  if (cat.bUnitLb)
    for (const Override& o : kUnitLb)
      if (o.lPage == lPage && o.lIndex < p.lNbField) apply(o);
  // True means that at least one row was placed. It does not depend on whether an override
  // matched, since most pages have none and the table's values are then final.
  return true;
}

}  // namespace mcdu
