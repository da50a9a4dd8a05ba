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

// PLANNER descriptor, MCDU prompt, slew arrow, text; DATABASE's waypoint entry of the side
enum Owner : int32_t { kPl, kPr, kAr, kTx, kDbWpt };
struct FieldRow {
  int32_t lPage, lIndex, lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  Owner eOwner;
  int32_t lId;
};
constexpr int32_t C = MCDU_CYAN, G = MCDU_GREEN, W = MCDU_WHITE, A = MCDU_AMBER;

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
    {PAGE_INIT_A, 9, 13, 1, 2, C, -1, "@@@@@ /", kPl, PF_InitACrzFl},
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
    {PAGE_SEC_INIT_A, 9, 13, 1, 2, C, -1, "@@@@@ /", kPl, PF_SecInitACrzFl},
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
    {PAGE_PERF_TAKE_OFF, 8, 9, 21, 2, C, 0, "\xA3\xA3\xA3\x17", kPl, PF_PerfTakeOffFlexTemp},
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
};

// The company-route fields: ten characters with the A320 option, else seven.
struct Index {
  int32_t lPage, lIndex;
};
constexpr Index kRouteFields[] = {
    {PAGE_INIT_A, 0}, {PAGE_INIT_A, 3}, {PAGE_SEC_INIT_A, 0}, {PAGE_SEC_INIT_A, 3}};

// Pounds and feet: three integer digits for weights, one column further
// left; TO SHIFT in feet with its "[FT]" label at column 15; QNH in inches.
struct Override {
  int32_t lPage, lIndex, lCol;
  const char* szMask;
};
constexpr Override kUnitLb[] = {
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
};

DataField* Descriptor(const FieldRow& f, const Catalog& cat) {
  McduState& s = State();
  switch (f.eOwner) {
    case kPl: return cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr;
    case kPr: return &s.Own.Prompt[f.lId];
    case kAr: return &s.Own.Arrow[f.lId];
    case kTx: return &s.Own.Text[f.lId];
    case kDbWpt: return cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, f.lId, cat.lSide) : nullptr;
  }
  return nullptr;
}

}  // namespace

bool BindFields320(int32_t lPage, const Catalog& cat) {
  bool bound = false;
  for (const FieldRow& f : kFields) {
    if (f.lPage != lPage) continue;
    SetPageField(lPage, f.lIndex, f.lFont, f.lCol, f.lLine, f.lColour, f.lProc, f.szMask ? f.szMask : "",
                 Descriptor(f, cat));
    bound = true;
  }
  if (!bound) return false;
  SMcduPage& p = State().Pages[lPage];
  for (const Index& r : kRouteFields)
    if (r.lPage == lPage && r.lIndex < p.lNbField)
      std::snprintf(p.pField[r.lIndex].szMask, kFieldMaskBytes, "%s", cat.bA320Option ? "##########" : "#######");
  if (cat.bUnitLb)
    for (const Override& o : kUnitLb)
      if (o.lPage == lPage && o.lIndex < p.lNbField) {
        p.pField[o.lIndex].lCol = o.lCol;
        std::snprintf(p.pField[o.lIndex].szMask, kFieldMaskBytes, "%s", o.szMask);
      }
  return true;
}

}  // namespace mcdu
