// PERF pages of a plan: TAKE OFF, CLB, CRZ, DES, APPR and GO AROUND. The
// values are PLANNER's descriptors and the MCDU's own cells; the handlers
// choose each one's display state by the flight phase, copy the live FCU and
// STEERER values into what the descriptors show, and run the 6L phase prompt
// that leads back a phase or activates the approach phase. MajPerf follows a
// phase change with the page of the new phase.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/fmgsrun.h"
#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/perf.h"

namespace mcdu {
namespace {

// Binds and runs the PERF pages of the primary and the secondary plan. The tables hold lines,
// fields and keys, and the fill routines write them into the catalogue. Each enter handler resets
// its page's display states, then derives them from the flight phase, the predictions, the FCU and
// STEERER; key handlers change a few states and redraw. A PerfPlan says which plan a shared
// handler works on. Texts, prompts and PERF cells are common to the pages, so a page's enter
// handler must run before it is drawn. MajPerf runs that handler again or moves to a later page
// when the phase changes.
constexpr double kFtPerM = 3.280839895013123;
constexpr double kLbPerKg = 2.204585537918871;  // thousands of pounds per tonne
constexpr double kApprFFactor = 1.14;           // approach F= from the take-off F= above load 1
constexpr double kStepNowNm = 20.0;             // a step closer than this is flown now
constexpr double kQnhBoxesNm = 180.0;           // QNH asked for within this distance
// A PRED TO level counts as reached within this margin: FL100 is dropped in climb from 9995 ft
// upward, in descent from 10005 ft downward.
constexpr double kPredToMarginFt = 5.0;
constexpr int32_t kStay = -1;
// Returned where a key's prompt is not on the screen, as opposed to kStay, which does nothing
// without a complaint.
constexpr int32_t kProcNotAllowed = -2;  // a page procedure's "NOT ALLOWED"
constexpr int32_t kClrNotHere = 1030;    // CLR handler: the engine clears the field
constexpr int32_t kCheckGoesOn = -1;

// Line-select slots.
[[maybe_unused]] constexpr int32_t kSlot3L = 2, kSlot5L = 4, kSlot1R = 6, kSlot2R = 7, kSlot3R = 8, kSlot4R = 9, kSlot5R = 10;

// Df reaches a secondary descriptor by adding 1 to the primary id, so each pair must stay adjacent
// in the enumeration. Only a sample is tested here; a new descriptor used through Df needs the
// same layout.
static_assert(PF_SecPerfTakeOffV1 == PF_PerfTakeOffV1 + 1 && PF_SecInitACostIndex == PF_InitACostIndex + 1 &&
                  PF_SecInitACrzFl == PF_InitACrzFl + 1 && PF_SecInitBBlock == PF_InitBBlock + 1 &&
                  PF_SecPerfGoAroundOSpd == PF_PerfGoAroundOSpd + 1,
              "a secondary descriptor follows its primary twin");

// What the handlers need of a plan: its number, its six PERF pages and its
// derated-confirmation word. The descriptors are the primary's ids plus lPlan.
struct PerfPlan {
  int32_t lPlan;
  // The plan's own pages, which shared handlers return, so the 6L prompt of a secondary page does
  // not lead into the primary plan.
  int32_t lTo, lClb, lCrz, lDes, lAppr, lGa;
  // A pointer to a member of PageWords, so each plan keeps its own pending derate and a
  // confirmation asked for one does not answer the other.
  int32_t PageWords::*pToPending;
};
constexpr PerfPlan kPrimary = {0,
                               PAGE_PERF_TAKE_OFF,
                               PAGE_PERF_CLIMB,
                               PAGE_PERF_CRUISE,
                               PAGE_PERF_DESCENT,
                               PAGE_PERF_APPR,
                               PAGE_PERF_GO_AROUND,
                               &PageWords::bPerfToPending};
constexpr PerfPlan kSecondary = {1,
                                 PAGE_SEC_PERF_TAKE_OFF,
                                 PAGE_SEC_PERF_CLIMB,
                                 PAGE_SEC_PERF_CRUISE,
                                 PAGE_SEC_PERF_DESCENT,
                                 PAGE_SEC_PERF_APPR,
                                 PAGE_SEC_PERF_GO_AROUND,
                                 &PageWords::bSecPerfToPending};

// ---- Page tables ----

enum Owner : int32_t { kPl, kTx, kPr, kCl };  // PLANNER descriptor, text, prompt, PERF cell

// line; column; font; colour; procedure (-1 none); mask; owner; id
struct Row {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  Owner eOwner;
  int32_t lId;
};
struct Line {
  int32_t lLine;
  const char* szText;  // '.' stands for the empty cell
  const char* szAttr;
};
// In the tables below a type 1 or 3 key carries a field number, 3 being used for the first of a
// pair split by a slash; type 9 carries a procedure slot, and type 2 a page. Field numbers shift
// when a row is inserted, so keys and rows change together.
struct Key {
  int32_t lSlot, lType, lValue;
};

constexpr int32_t W = MCDU_WHITE, G = MCDU_GREEN, C = MCDU_CYAN, A = MCDU_AMBER;

// Static lines shared by the phase pages.
constexpr Line kNextPhase[] = {
    {11, "...................next.", "...................bbbb."},
    {12, "..................PHASE>", "..................BBBBBB"},
};

constexpr Line kToLines[] = {
    {1, ".v1..flp.retr.......rwy.", ".bb..bbb.bbbb.......bbb."},
    {2, ".......F=...............", ".......BB..............."},
    {3, ".vr..slt.retr..to.shift.", ".bb..bbb.bbbb..bb.bbbbb."},
    {4, ".......S=...............", ".......BB..............."},
    {5, ".v2.....clean..flaps/ths", ".bb.....bbbbb..bbbbbbbbb"},
    {6, ".......O=...............", ".......BB..............."},
    {7, "trans.alt...............", "bbbbb.bbb..............."},
    {9, "thr.red/acc..eng.out.acc", "bbb.bbbbbbb..bbb.bbb.bbb"},
};
constexpr Row kToFields[] = {
    {1, 10, 2, W, -1, "TAKE OFF", kPr, 0},
    {3, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffV1},
    {5, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffVr},
    {7, 1, 2, C, -1, "###", kPl, PF_PerfTakeOffV2},
    {9, 1, 1, C, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfTakeOffTransAlt},
    {11, 1, 1, C, -1, "#####", kPl, PF_PerfTakeOffThrRed},
    {11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfTakeOffAcc},
    {11, 20, 1, C, -1, "#####", kPl, PF_PerfTakeOffEngOutAcc},
    {9, 21, 2, C, 0, "\xA3\xA3\xA3\x17", kPl, PF_PerfTakeOffFlexTemp},
    {7, 17, 2, C, -1, "##", kPl, PF_PerfTakeOffFlaps},
    {7, 19, 2, C, -1, "/###.#", kPl, PF_PerfTakeOffThs},
    {5, 20, 2, C, -1, "#####", kPl, PF_PerfTakeOffToShift},
    {3, 21, 2, G, -1, "###", kPl, PF_PerfTakeOffRwy},
    {5, 17, 1, W, -1, "[M]", kPr, 1},
    {3, 10, 2, G, -1, "###", kPl, PF_PerfTakeOffFSpd},
    {5, 10, 2, G, -1, "###", kPl, PF_PerfTakeOffSSpd},
    {7, 10, 2, G, -1, "###", kPl, PF_PerfTakeOffOSpd},
    {8, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kTx, 0},
    {9, 13, 1, A, -1, "############", kTx, 1},
};
// The pound and derated variants of TAKE OFF.
constexpr Row kToFlexDerated = {9, 22, 2, C, 0, "\xA3\xA3\xA3", kPl, PF_PerfTakeOffFlexTemp};
// A shift in feet may need six columns, so the field starts one column earlier, and its unit moves
// from column 17 to 15 to stay clear of it.
constexpr Row kToShiftFeet = {5, 19, 2, C, -1, "######", kPl, PF_PerfTakeOffToShift};
constexpr Row kToShiftUnitFeet = {5, 15, 1, W, -1, "[FT]", kPr, 1};
// Positions in kToFields, counted from 0, used to replace or redraw single fields.
constexpr int32_t kToFieldFlex = 8, kToFieldShift = 11, kToFieldUnit = 13, kToFieldLabel = 17,
                  kToFieldConfirm = 18;
constexpr Key kToKeys[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3},  {3, 1, 4},  {4, 3, 5},
                           {7, 1, 11}, {8, 3, 9}, {9, 1, 8}, {10, 1, 7}, {11, 2, 8}};

constexpr Line kClbLines[] = {
    {1, "act.mode................", "bbb.bbbb................"},
    {3, ".ci.....................", ".bb....................."},
    {5, ".managed................", ".bbbbbbb................"},
};
// "PRESEL" and "SELECTED" start on the same cell, as do the two stars' rows with their speeds next
// to them, so at most one of the labels may be shown. Clb sees to that through ResetSpeedLabels.
constexpr Row kClbFields[] = {
    {1, 12, 2, W, -1, "CLB", kPr, 0},
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {7, 2, 1, G, -1, "###", kCl, kCellMgdSpd},
    {7, 5, 1, G, -1, "/###", kCl, kCellMgdMach},
    {9, 2, 1, C, 1, "###", kPl, PF_PerfClbSelSpd},
    {9, 5, 1, C, -1, "/###", kPl, PF_PerfClbSelMach},
    {12, 2, 1, W, -1, "########", kTx, 0},
    {13, 1, 2, W, -1, "###########", kTx, 1},
    {7, 1, 2, G, -1, "*", kPr, 1},
    {9, 1, 2, C, -1, "*", kPr, 2},
    {8, 2, 1, W, -1, "PRESEL", kPr, 3},
    {8, 2, 1, W, -1, "SELECTED", kPr, 4},
    {5, 12, 1, W, -1, "PRED TO", kPr, 5},
    {6, 12, 1, W, -1, "UTC      DIST", kPr, 5},
    {11, 2, 1, G, -1, "EXPEDITE", kPr, 6},
    {7, 11, 1, G, -1, "####", kPl, PF_PerfClbPredTime1},
    {7, 20, 1, G, -1, "#####", kPl, PF_PerfClbPredDist1},
    {9, 11, 1, G, -1, "####", kCl, kCellPredTime},
    {9, 20, 1, G, -1, "#####", kCl, kCellPredDist},
    {11, 11, 1, G, -1, "####", kPl, PF_PerfClbPredTime2},
    {11, 20, 1, G, -1, "#####", kPl, PF_PerfClbPredDist2},
    {5, 20, 2, C, 2, "@@@@@", kPl, PF_PerfClbPredTo},
    {2, 18, 1, W, -1, "drt clb", kPr, 7},
    {3, 23, 2, C, -1, "##", kPl, PF_PerfClbDrtClb},
};
// Slot 3 leads to field 5, the preselected speed, slot 6 to field 24, the derated climb, and slot
// 7 to field 22, the PRED TO level.
constexpr Key kClbKeys[] = {{1, 1, 2}, {3, 1, 5}, {5, 9, 0}, {6, 1, 24}, {7, 1, 22}, {11, 2, 9}};

constexpr Line kCrzLines[] = {
    {1, "act.mode.......dest.....", "bbb.bbbb.......bbbb....."},
    {3, ".ci.....................", ".bb....................."},
    {5, ".managed................", ".bbbbbbb................"},
    {7, "..........des.cabin.rate", "..........bbb.bbbbb.bbbb"},
    {8, "...................ft/mn", "...................bbbbb"},
};
// Several rows share cells: the step distance and STEP NOW, AT and the drift-down label, EFOB and
// EO, the fuel and CLR*. Prompt 12 is behind three rows, so its one state shows EO, CLR* and the
// engine-out cruise label together. Crz must leave one of each overlapping group undrawn.
constexpr Row kCrzFields[] = {
    {1, 12, 2, W, -1, "CRZ", kPr, 0},
    {2, 11, 1, W, -1, "####", kTx, 0},
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {3, 11, 2, G, -1, "####", kCl, kCellDestUtc},
    {3, 20, 2, G, -1, "###.#", kCl, kCellDestEfob},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {7, 2, 1, G, -1, "###", kCl, kCellMgdSpd},
    {7, 5, 1, G, -1, "/###", kCl, kCellMgdMach},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {7, 1, 2, G, -1, "*", kPr, 1},
    {9, 1, 2, C, -1, "*", kPr, 2},
    {8, 2, 1, W, -1, "PRESEL", kPr, 3},
    {8, 2, 1, W, -1, "SELECTED", kPr, 4},
    {9, 16, 1, C, -1, "####", kPl, PF_PerfCrzDesCabinRate},
    {9, 2, 1, C, 1, "###", kPl, PF_PerfCrzSelSpd},
    {11, 15, 2, W, -1, "STEP ALTS>", kPr, 5},
    {4, 14, 1, W, -1, "AT", kPr, 6},
    {5, 12, 1, W, -1, "STEP", kPr, 7},
    {5, 17, 1, W, -1, "TO", kPr, 8},
    {6, 21, 1, W, -1, "DIST", kPr, 9},
    {7, 17, 2, W, -1, "STEP NOW", kPr, 10},
    {6, 11, 1, W, -1, "####", kTx, 3},
    {4, 18, 1, G, -1, "#######", kCl, kCellStepIdent},
    // five wide: "FL350" and "(T/D)" fill it, and the line ends at column 24
    {5, 20, 2, G, -1, "#####", kCl, kCellStepLevel},
    {7, 11, 2, G, -1, "####", kCl, kCellStepTime},
    {7, 17, 2, G, -1, "########", kCl, kCellStepDist},
    {2, 21, 1, W, -1, "efob", kPr, 11},
    {2, 21, 1, A, -1, " eo ", kPr, 12},
    {3, 20, 2, A, -1, " CLR*", kPr, 12},
    {5, 1, 1, G, -1, "eo lrc", kPr, 12},
    {4, 15, 1, W, -1, "drift down", kPr, 13},
};
constexpr Key kCrzKeys[] = {{1, 1, 5}, {3, 1, 15}, {5, 9, 0}, {9, 1, 14}, {11, 2, 11}};

constexpr Line kDesLines[] = {
    {1, "act.mode.......dest.....", "bbb.bbbb.......bbbb....."},
    {3, ".ci.....................", ".bb....................."},
    {5, ".managed................", ".bbbbbbb................"},
};
constexpr Row kDesFields[] = {
    {1, 12, 2, W, -1, "DES", kPr, 0},
    {2, 11, 1, W, -1, "####", kTx, 0},
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {3, 11, 2, G, -1, "####", kCl, kCellDestUtc},
    {3, 20, 2, G, -1, "###.#", kCl, kCellDestEfob},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_InitACostIndex},
    {7, 2, 1, C, 1, "###", kPl, PF_PerfDesMach},
    {7, 5, 1, C, 1, "/###", kPl, PF_PerfDesSpd},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {8, 2, 1, W, -1, "SELECTED", kPr, 1},
    {5, 12, 1, W, -1, "PRED TO", kPr, 2},
    {6, 12, 1, W, -1, "UTC      DIST", kPr, 3},
    {11, 2, 1, G, -1, "EXPEDITE", kPr, 4},
    {9, 2, 1, G, -1, "###", kCl, kCellSelMach},
    {9, 5, 1, G, -1, "/###", kCl, kCellSelSpd},
    {7, 11, 1, G, -1, "####", kPl, PF_PerfDesPredTime1},
    {7, 20, 1, G, -1, "#####", kPl, PF_PerfDesPredDist1},
    {9, 11, 1, G, -1, "####", kCl, kCellPredTime},
    {9, 20, 1, G, -1, "#####", kCl, kCellPredDist},
    {11, 11, 1, G, -1, "####", kPl, PF_PerfDesPredTime2},
    {11, 20, 1, G, -1, "#####", kPl, PF_PerfDesPredDist2},
    {5, 20, 2, C, 2, "@@@@@", kPl, PF_PerfDesPredTo},
    {2, 21, 1, W, -1, "efob", kPr, 11},
    {2, 21, 2, A, -1, " EO ", kPr, 12},
    {3, 20, 2, A, -1, " CLR*", kPr, 12},
};
// Slot 2 points at field 6, the Mach that begins the managed pair, and slot 7 at field 22, the
// PRED TO level.
constexpr Key kDesKeys[] = {{1, 1, 5}, {2, 3, 6}, {5, 9, 0}, {7, 1, 22}, {11, 2, 12}};

constexpr Line kApprLines[] = {
    {0, "dest....................", "bbbb...................."},
    {1, ".qnh....flp.retr........", ".bbb....bbb.bbbb........"},
    {2, "..........F=............", "..........BB............"},
    {3, ".temp...slt.retr........", ".bbbb...bbb.bbbb........"},
    {4, "..........S=............", "..........BB............"},
    {5, "...........clean........", "...........bbbbb........"},
    {6, "..........O=............", "..........BB............"},
    {7, "trans.alt......ldg.conf.", "bbbbb.bbb......bbb.bbbb."},
    {9, ".vapp......vls..........", ".bbbb......bbb.........."},
};
// MDA and MDH occupy the same cells, as do the final label and EO, and the approach name and CLR*.
// Appr shows one of each and leaves the other undrawn.
constexpr Row kApprFields[] = {
    {1, 10, 2, W, -1, "APPR", kPr, 0},
    {3, 13, 2, G, -1, "###", kPl, PF_PerfApproachFSpd},
    {5, 13, 2, G, -1, "###", kPl, PF_PerfApproachSSpd},
    {7, 13, 2, G, -1, "###", kPl, PF_PerfApproachOSpd},
    {3, 1, 2, C, -1, "#### ", kPl, PF_PerfApproachQnh},
    {5, 1, 2, C, -1, "###\x17", kPl, PF_PerfApproachTemp},
    {9, 1, 1, C, -1, "#####", kPl, PF_PerfApproachTransAlt},
    {7, 1, 2, C, -1, "@@@\x17", kPl, PF_PerfApproachWindDir},
    {7, 5, 2, C, -1, "/@@@", kPl, PF_PerfApproachWindSpd},
    {11, 1, 1, C, -1, "###", kPl, PF_PerfApproachVapp},
    {11, 12, 2, G, -1, "###", kPl, PF_PerfApproachVls},
    {3, 19, 2, G, -1, "######", kPl, PF_PerfApproachName},
    {5, 20, 2, C, -1, "#####", kPl, PF_PerfApproachMda},
    {7, 21, 2, C, -1, "\xA3\xA3\xA3\xA3", kPl, PF_PerfApproachDh},
    {9, 19, 1, C, -1, "######", kTx, 0},
    {11, 20, 1, C, -1, "#####", kTx, 1},
    {12, 2, 1, W, -1, "PREV", kPr, 1},
    {13, 1, 2, W, -1, "<PHASE", kPr, 2},
    {6, 22, 1, W, -1, "DH", kPr, 3},
    {4, 21, 1, W, -1, "MDA", kPr, 4},
    {12, 20, 1, W, -1, "NEXT", kPr, 5},
    {13, 19, 2, W, -1, "PHASE>", kPr, 6},
    {6, 1, 1, W, -1, "########", kTx, 2},
    {4, 21, 1, W, -1, "MDH", kPr, 7},
    {2, 19, 1, W, -1, "final", kPr, 11},
    {2, 19, 2, A, -1, "  EO ", kPr, 12},
    {3, 19, 2, A, -1, "  CLR*", kPr, 12},
};
// Positions in kApprFields. The secondary table has no title row, so the same fields stand one
// lower there.
constexpr int32_t kApprFieldQnh = 4, kApprFieldConf3 = 14, kApprFieldFull = 15;
constexpr int32_t kSecApprFieldQnh = 3, kSecApprFieldConf3 = 13, kSecApprFieldFull = 14;
// On the secondary page prompt 5 is the MDH label, while the primary uses 5 for NEXT and 7 for
// MDH. Code shared by both pages has to choose the number by plan.
constexpr int32_t kPrSecApprMdh = 5;
constexpr Key kApprKeys[] = {{0, 1, 4}, {1, 1, 5}, {2, 3, 7}, {3, 1, 6},  {4, 1, 9}, {5, 9, 0},
                             {7, 1, 12}, {8, 1, 13}, {9, 9, 1}, {10, 9, 2}, {11, 9, 3}};
constexpr const char* kQnhInHg = "##.##";

// The phase prompt sits on texts 1 and 2, as on the cruise and descent pages; the climb page uses
// texts 0 and 1.
constexpr Row kGaFields[] = {
    {1, 10, 2, W, -1, "GO AROUND", kPr, 0},
    {3, 10, 2, G, -1, "###", kPl, PF_PerfGoAroundFSpd},
    {5, 10, 2, G, -1, "###", kPl, PF_PerfGoAroundSSpd},
    {7, 10, 2, G, -1, "###", kPl, PF_PerfGoAroundOSpd},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {12, 20, 1, W, -1, "NEXT", kPr, 1},
    {13, 19, 2, W, -1, "PHASE>", kPr, 2},
    {11, 1, 1, C, -1, "#####", kPl, PF_PerfGoAroundThrRed},
    {11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_PerfGoAroundAcc},
    {11, 20, 1, C, -1, "#####", kPl, PF_PerfGoAroundEngOutAcc},
};
constexpr Key kGaKeys[] = {{4, 3, 8}, {5, 9, 0}, {10, 1, 10}, {11, 9, 1}};

// Fails the build when a row is added or removed, a reminder to check the field numbers in the
// keys and constants. It does not notice rows that change places.
static_assert(std::size(kToFields) == 19 && std::size(kClbFields) == 25 && std::size(kCrzFields) == 32 &&
              std::size(kDesFields) == 26 && std::size(kApprFields) == 27 && std::size(kGaFields) == 11);

// The cells' formats; ACT MODE shows PLANNER's shared text.
constexpr int32_t kCellFormat[kCellCount] = {3, 19, 19, 13, 9, 3, 3, 13, 9, 19, 19, 13, 9};

// ---- Binding ----

void PutLine(int32_t lPage, const Line& l) {
  // The tables are constant, so each line is copied before its dots are turned into the empty-cell
  // character. The copy is cut at 24 columns.
  char text[kColumns + 1], attr[kColumns + 1];
  std::snprintf(text, sizeof text, "%s", l.szText);
  std::snprintf(attr, sizeof attr, "%s", l.szAttr);
  for (char* c : {text, attr})
    for (; *c; ++c)
      if (*c == '.') *c = '\xB7';
  SetPageLine(lPage, l.lLine, text, attr, "");
}

// Only PLANNER's descriptors can be absent and give null; the texts, prompts and cells live in the
// MCDU state itself.
DataField* FieldOf(McduState& s, const Catalog& cat, const Row& r) {
  switch (r.eOwner) {
    case kPl: return cat.pPlanner ? &cat.pPlanner->Fields.df[r.lId] : nullptr;
    case kTx: return &s.Own.Text[r.lId];
    case kPr: return &s.Own.Prompt[r.lId];
    case kCl: return &s.Perf.df[r.lId];
  }
  return nullptr;
}

void PutRow(McduState& s, const Catalog& cat, int32_t lPage, int32_t k, const Row& r) {
  SetPageField(lPage, k, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, FieldOf(s, cat, r));
}

// Writes a page from its three tables. Procedure slot k calls the page's handler with the value k,
// so a key {5, 9, 0} arrives there as value 0 and a field with procedure 1 as value 1. The array
// sizes come from the tables, so none may be empty.
template <size_t NL, size_t NF, size_t NK>
void Bind(const Catalog& cat, int32_t lPage, const Line (&lines)[NL], const Row (&rows)[NF], const Key (&keys)[NK],
          PageFn proc, int32_t lProcs, bool bNextPhase) {
  McduState& s = State();
  for (const Line& l : lines) PutLine(lPage, l);
  if (bNextPhase)
    for (const Line& l : kNextPhase) PutLine(lPage, l);
  for (int32_t k = 0; k < static_cast<int32_t>(NF); ++k) PutRow(s, cat, lPage, k, rows[k]);
  for (const Key& k : keys) SetLskAction(lPage, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < lProcs; ++k) SetPageProc(lPage, k, k, proc);
}

// The cells point at their values; ACT MODE at PLANNER's text. Each page
// that shows cells binds them, so no page depends on the build order.
void BindCells(McduState& s, const Catalog& cat) {
  // Every cell first points at its number. ACT MODE and the two step texts show characters, so
  // their pointers are replaced after the loop. All cells start blank until an enter handler sets
  // them.
  PerfCells& c = s.Perf;
  for (int32_t k = 0; k < kCellCount; ++k)
    c.df[k] = DataField{0, FIELD_BLANK, kCellFormat[k], &c.dValue[k], nullptr};
  c.df[kCellActMode].pValue = cat.pPlanner ? cat.pPlanner->Fields.Pages.szActMode : nullptr;
  c.df[kCellStepIdent].pValue = c.szStepIdent;
  c.df[kCellStepLevel].pValue = c.szStepLevel;
}

// ---- What the handlers share ----

struct View {
  // Only references, made afresh in each handler call. ViewOf needs a PLANNER, so handlers return
  // early without one.
  McduState& s;
  SPlanner& pl;
  FPLN& p;
  PlanPageValues& pv;
  const PerfPlan& pp;
};

SPlanner* PlannerOf(McduState& s) { return s.links.pPlanner; }
// Plan 0 is the primary; any other number gives the secondary.
FPLN& PlanOf(SPlanner& pl, const PerfPlan& pp) { return pp.lPlan == 0 ? pl.PrimaryFPLN : pl.SecondaryFPLN; }
View ViewOf(McduState& s, SPlanner& pl, const PerfPlan& pp) {
  return View{s, pl, PlanOf(pl, pp), pl.Fields.Pages.Plan[pp.lPlan], pp};
}

int32_t Phase(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lPhase : 0; }
// Handlers name the primary descriptor whatever the plan: for the secondary, PF_PerfTakeOffV1 + 1
// is PF_SecPerfTakeOffV1.
DataField& Df(View& v, int32_t id) { return v.pl.Fields.df[id + v.pp.lPlan]; }
void St(View& v, int32_t id, int32_t lState) { Df(v, id).lState = lState; }
void Prompt(McduState& s, int32_t k, int32_t lState) { s.Own.Prompt[k].lState = lState; }
bool PromptShown(const McduState& s, int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; }
// A prompt hidden: blanked over what it showed, else simply not drawn.
void HidePrompt(McduState& s, int32_t k) {
  // A shown prompt goes to BLANK first, so the next drawing erases it. If the handler runs again
  // it goes to EMPTY and no longer writes over a neighbour in the same cells.
  Prompt(s, k, PromptShown(s, k) ? FIELD_BLANK : FIELD_EMPTY);
}

// A prompt shown now is blanked on the screen at once, in every field of the
// page shown that carries it; its state stays.
void BlankOnScreen(McduState& s, int32_t k) {
  // An enter handler can run with no valid page on the screen, so the page number and its field
  // table are tested before use.
  const int32_t p = s.Rec.lCurPage;
  if (!PromptShown(s, k) || p < 0 || p >= Traits::kPages || !s.Pages[p].pField) return;
  DataField& d = s.Own.Prompt[k];
  d.lState = FIELD_BLANK;
  // Fields are found by the address of the descriptor, because one prompt can stand behind several
  // fields of a page.
  for (int32_t f = 0; f < s.Pages[p].lNbField; ++f)
    if (s.Pages[p].pField[f].pDataField == &d) DispField(f, 1);
  d.lState = FIELD_VALUE;
}

// Text field k: its text, its state, small (0) or large (1) font.
void Text(McduState& s, int32_t k, const char* sz, int32_t lState, int32_t lLarge = 0) {
  // A longer text is cut at the buffer. For texts lEntered does not mean a crew entry; it selects
  // the font.
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
  s.Own.Text[k].lEntered = lLarge;
}
void TextState(McduState& s, int32_t k, int32_t lState) {
  // Keeps the characters and changes only whether they are drawn; TextIs relies on the state and
  // so ignores a hidden text.
  s.Own.Text[k].lState = lState;
  s.Own.Text[k].lEntered = 0;
}
bool TextIs(const McduState& s, int32_t k, const char* sz) {
  // A blanked or emptied text does not match even if its characters do, so a key acts only on a
  // prompt that is displayed.
  return s.Own.Text[k].lState != FIELD_EMPTY && s.Own.Text[k].lState != FIELD_BLANK &&
         std::strcmp(s.Own.szText[k], sz) == 0;
}

DataField& Cell(McduState& s, int32_t k) { return s.Perf.df[k]; }
void CellValue(McduState& s, int32_t k, double d, int32_t lState, int32_t lLarge = 0) {
  // The descriptor points at dValue[k], so storing the number is enough for the next drawing to
  // show it.
  s.Perf.dValue[k] = d;
  s.Perf.df[k].lState = lState;
  s.Perf.df[k].lEntered = lLarge;
}
void CellState(McduState& s, int32_t k, int32_t lState) {
  // The number is kept, and the font falls back to small until CellValue sets it again.
  s.Perf.df[k].lState = lState;
  s.Perf.df[k].lEntered = 0;
}

void ActMode(View& v, const char* sz) {
  // Written into PLANNER's text, which the ACT MODE cell points at. The cell is made visible too,
  // which undoes the dashes set by a page's reset.
  std::snprintf(v.pl.Fields.Pages.szActMode, sizeof v.pl.Fields.Pages.szActMode, "%s", sz);
  Cell(v.s, kCellActMode).lState = FIELD_VALUE;
}
constexpr const char* kManaged = "MANAGED";
constexpr const char* kSelected = "SELECTED";

double KtPerMach(const McduState& s, double dAltFt) {
  const SCompute* c = s.links.pCompute;
  // 0 stands for no ratio, when COMPUTE or its function is absent. Callers that divide by it test
  // for that first.
  return c && c->GetKtPerMach ? c->GetKtPerMach(dAltFt) : 0.0;
}
// Mach of a speed at an altitude; 0 where the atmosphere gives no ratio.
double MachOf(const McduState& s, double dSpd, double dAltFt) {
  const double k = KtPerMach(s, dAltFt);
  // At a ratio of 600 kt per Mach, 300 kt becomes Mach 0.50.
  return k > 0.0 ? dSpd / k : 0.0;
}
// Below the cruise level: the Mach of a speed pair is what is flown there.
bool MachBelowCrz(const McduState& s, double dSpd, double dMach, double dCeilingFt) {
  const SCompute* c = s.links.pCompute;
  // Strictly below the ceiling; MachAtOrBelow also accepts equality. Without COMPUTE both answer
  // false, so the callers fall back to showing the speed.
  return c && c->CalcRecMaxAlt && c->CalcRecMaxAlt(dSpd, dMach) < dCeilingFt;
}
bool MachAtOrBelow(const McduState& s, double dSpd, double dMach, double dCeilingFt) {
  const SCompute* c = s.links.pCompute;
  return c && c->CalcRecMaxAlt && c->CalcRecMaxAlt(dSpd, dMach) <= dCeilingFt;
}
double Altitude(const McduState& s) { return s.links.pModelAv ? s.links.pModelAv->dAltitude : 0.0; }
double PressAlt(const McduState& s) { return s.links.pModelAv ? s.links.pModelAv->dPressAlt : 0.0; }
const SFcu* Fcu(const McduState& s) { return s.links.pFcu; }
bool UnitLb(const McduState& s) { return s.pHost && s.pHost->lUnitLb == 1; }
bool EngineOut(const View& v) { return v.pl.Fields.Pages.lEngOut == 1; }
bool PredValid(const View& v) { return v.p.lPredValid == 1; }
// Before predictions: the green-dot speed once the fuel is planned.
bool FuelPlanned(View& v) {
  // Needs both the planning state above 1 and a block fuel shown as a value. Only then is the
  // green-dot speed in dToSpd[2] used in place of predictions.
  return v.pv.lFuelPlanState > 1 && Df(v, PF_InitBBlock).lState == FIELD_VALUE;
}

void Title(McduState& s, int32_t lOwnPhase) {
  // The title is green while the page's own phase is flown and normal otherwise.
  Prompt(s, 0, Phase(s) == lOwnPhase ? FIELD_GREEN : FIELD_VALUE);
}
// The leading blank makes both labels four wide, so one fully covers the other.
const char* TimeLabel(const McduState& s) { return Phase(s) == PHASE_PREFLIGHT ? "TIME" : " UTC"; }

// The 6L prompt on text fields kSmall (line 12) and kLarge (line 13).
struct PhasePromptFields {
  // The text numbers differ by page, and the phase limits the approach activation to the page of
  // the phase being flown.
  int32_t kSmall, kLarge;
  int32_t lOwnPhase;
  int32_t lPrevPage;
};

void ActivationPrompt(McduState& s, const PhasePromptFields& f) {
  const SSteerer* st = s.links.pSteerer;
  // Follows STEERER's confirm word rather than a copy of its own, so both wordings come from the
  // same state that PhasePromptKey tests.
  if (st && st->lActApprConfirm == 1) {
    Text(s, f.kSmall, "CONFIRM", FIELD_AMBER);
    Text(s, f.kLarge, "*APPR PHASE", FIELD_AMBER, 1);
  } else {
    Text(s, f.kSmall, "ACTIVATE", FIELD_CYAN);
    Text(s, f.kLarge, "\x12" "APPR PHASE", FIELD_CYAN, 1);
  }
}
void PrevPhasePrompt(McduState& s, const PhasePromptFields& f) {
  Text(s, f.kSmall, "PREV", FIELD_VALUE);
  Text(s, f.kLarge, "<PHASE", FIELD_VALUE, 1);
}

int32_t PhasePromptKey(McduState& s, const PerfPlan& pp, const PhasePromptFields& f) {
  SSteerer* st = s.links.pSteerer;
  // Tested before STEERER, so going back a page works without it and in any phase.
  if (TextIs(s, f.kSmall, "PREV")) return f.lPrevPage;
  if (!st || Phase(s) != f.lOwnPhase) return kStay;
  // The first press only arms the activation and turns the prompt amber; the second carries it
  // out. Both the confirm word and the displayed text must agree: if the word is already 1 while
  // this page still shows ACTIVATE, the press does nothing.
  if (st->lActApprConfirm == 0 && TextIs(s, f.kSmall, "ACTIVATE")) {
    st->lActApprConfirm = 1;
    ActivationPrompt(s, f);
    DispAllFields(1);
    return kStay;
  }
  if (st->lActApprConfirm == 1 && TextIs(s, f.kSmall, "CONFIRM")) {
    // The phase is activated before the other MCDU is told to update, so that one already reads
    // the new phase when it picks its page.
    if (st->Services.ActivateApprPhase) st->Services.ActivateApprPhase();
    SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
    if (other && other->MajPerf) other->MajPerf();
    return pp.lAppr;
  }
  return kStay;
}

// ---- TAKE OFF ----

constexpr int32_t kTxToLabel = 0, kTxToConfirm = 1;
constexpr int32_t kPrUnit = 1;

// Resolves the pointer to member in the plan's record to this plan's pending word.
int32_t& ToPending(McduState& s, const PerfPlan& pp) { return s.Page.*pp.pToPending; }
bool HostDerated(const McduState& s) { return s.pHost && s.pHost->lDeratedTo != 0; }

// Mode 0 is page entry, 3 comes from the flex field's procedure after an entry, and another value
// is a refresh. Mode 3 only puts up the derate confirmation and returns, leaving the rest of the
// page as it is.
int32_t TakeOff(const PerfPlan& pp, int32_t lMode) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  if (lMode == 3) {
    if (HostDerated(s) && v.p.lDeratedTo == 1) {
      char sz[24];
      // A derate of 8 gives "CONFIRM 08%*", exactly the twelve columns of the field. With a
      // derated take-off lFlexTemp therefore holds the percentage and not a temperature.
      std::snprintf(sz, sizeof sz, "CONFIRM %02d%c*", v.p.lFlexTemp, '%');
      Text(s, kTxToLabel, "derated to", FIELD_AMBER);
      Text(s, kTxToConfirm, sz, FIELD_VALUE, 1);
      ToPending(s, pp) = 1;
      DispField(kToFieldLabel, 1);
      DispField(kToFieldConfirm, 1);
    }
    return kStay;
  }
  Prompt(s, kPrUnit, FIELD_VALUE);
  const int32_t frozen[] = {PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc,  PF_PerfTakeOffEngOutAcc,
                            PF_PerfTakeOffToShift, PF_PerfTakeOffFlaps, PF_PerfTakeOffThs,
                            PF_PerfTakeOffFlexTemp, PF_PerfTakeOffV1,   PF_PerfTakeOffVr,
                            PF_PerfTakeOffV2};
  // During take-off the entries can no longer be changed, so values turn green while open brackets
  // and boxes become dashes instead of still asking for an entry.
  if (Phase(s) == PHASE_TAKE_OFF) {
    for (int32_t id : frozen)
      if (Df(v, id).lState == FIELD_VALUE) St(v, id, FIELD_GREEN);
    for (int32_t id : {PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc, PF_PerfTakeOffEngOutAcc})
      if (Df(v, id).lState == FIELD_BRACKETS) St(v, id, FIELD_DASHES_FIXED);
    for (int32_t id : {PF_PerfTakeOffV1, PF_PerfTakeOffVr, PF_PerfTakeOffV2})
      if (Df(v, id).lState == FIELD_BOXES) St(v, id, FIELD_DASHES_FIXED);
    TextState(s, kTxToConfirm, FIELD_EMPTY);
  }
  Title(s, PHASE_TAKE_OFF);
  // F, S and O speeds are computed by PLANNER, so they share one state: all shown or all dashed.
  const int32_t spd = v.pv.lToSpdValid == 1 ? FIELD_VALUE : FIELD_DASHES_FIXED;
  for (int32_t id : {PF_PerfTakeOffFSpd, PF_PerfTakeOffSSpd, PF_PerfTakeOffOSpd}) St(v, id, spd);
  // The shift is measured on a runway, so it can be entered only when one is known. Dashes become
  // brackets then, while a shift already entered keeps its state; without a runway it is dashed
  // again.
  if (v.p.ProcRwy[0].szRwy[0] != '\0') {
    St(v, PF_PerfTakeOffRwy, FIELD_VALUE);
    if (Df(v, PF_PerfTakeOffToShift).lState == FIELD_DASHES_FIXED) St(v, PF_PerfTakeOffToShift, FIELD_BRACKETS_STAR);
  } else {
    St(v, PF_PerfTakeOffRwy, FIELD_DASHES_FIXED);
    St(v, PF_PerfTakeOffToShift, FIELD_DASHES_FIXED);
  }
  // The metres are kept and the feet derived each time, so repeated refreshes do not add up
  // rounding. 100 m become 328 ft, the fraction being cut off.
  v.p.lToShift = UnitLb(s) ? static_cast<int32_t>(v.p.lToShiftM * kFtPerM) : v.p.lToShiftM;
  Text(s, kTxToLabel, HostDerated(s) ? "drt to-flx to" : " flex to temp", FIELD_VALUE);
  if (lMode != 0 && ToPending(s, pp) == 1) Text(s, kTxToLabel, "derated to", FIELD_AMBER);
  else TextState(s, kTxToConfirm, FIELD_EMPTY);
  // On entry the page is not on the screen yet, so the flex field is redrawn only for a refresh.
  if (lMode != 0) DispField(kToFieldFlex, 1);
  return kStay;
}

// Ends a pending derate: accepted (4R) or refused (CLR, FLEX/DERATED back to brackets).
int32_t EndDerate(const PerfPlan& pp, int32_t lFlexState) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kResEntryRefused;
  View v = ViewOf(s, *rec, pp);
  // The order matters because the confirmation overlaps the flex field. It is drawn once as blanks
  // to erase it, then emptied so that it is not drawn again, and only then is the flex field
  // redrawn in the freed cells.
  Text(s, kTxToLabel, "drt to-flx to", FIELD_VALUE);
  TextState(s, kTxToConfirm, FIELD_BLANK);
  St(v, PF_PerfTakeOffFlexTemp, lFlexState);
  DispField(kToFieldLabel, 1);
  DispField(kToFieldConfirm, 1);
  TextState(s, kTxToConfirm, FIELD_EMPTY);
  DispField(kToFieldFlex, 1);
  ToPending(s, pp) = 0;
  return 0;
}

int32_t LskTakeOff(const PerfPlan& pp, int32_t lSlot) {
  // 4R answers the confirmation and means accepted, so the flex field shows its value. With
  // nothing pending the key is refused here.
  if (lSlot != kSlot4R || ToPending(State(), pp) != 1) return kResEntryRefused;
  return EndDerate(pp, FIELD_VALUE);
}

int32_t ClrTakeOff(const PerfPlan& pp, int32_t lSlot) {
  // 5L, the thrust reduction and acceleration pair, is left to the engine's own clear. On 4R, CLR
  // refuses a pending derate and brings the brackets back; without one it is an ordinary clear of
  // the field.
  if (lSlot == kSlot5L) return kClrNotHere;
  if (lSlot != kSlot4R) return kResEntryRefused;
  if (ToPending(State(), pp) != 1) return kClrNotHere;
  return EndDerate(pp, FIELD_BRACKETS);
}

// ---- CLB ----

constexpr int32_t kPrStar3L = 1, kPrStar4L = 2, kPrPresel = 3, kPrSelected = 4, kPrPredTo = 5,
                  kPrExpedite = 6, kPrDrtClb = 7;

// PRESEL and SELECTED share line 8 and the page's refresh draws the one it
// shows over the other, which an emptied label does not erase ("PRESEL" over
// "SELECTED" would leave "PRESELED"): both are blanked on the screen, then
// emptied for the page's states to show one again.
void ResetSpeedLabels(McduState& s) {
  // Blanking on the screen has to come first, since it works only on a prompt whose state still
  // says it is shown.
  for (int32_t k : {kPrPresel, kPrSelected}) {
    BlankOnScreen(s, k);
    Prompt(s, k, FIELD_EMPTY);
  }
}

// The page named here is the primary plan's. Clb and ClbProc take over the text numbers only and
// put in the page before from the plan they are given.
constexpr PhasePromptFields kClbPrompt = {0, 1, PHASE_CLIMB, PAGE_PERF_TAKE_OFF};

// lRebuild is 0 on page entry and 1 on a refresh. The work goes in a fixed order: everything is
// reset, the managed pair is derived, the phase decides between live and preselected speeds, and
// the prompts come last.
int32_t Clb(const PerfPlan& pp, int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  const SSteerer* st = s.links.pSteerer;
  const SFcu* fcu = Fcu(s);
  const PhasePromptFields prompt = {kClbPrompt.kSmall, kClbPrompt.kLarge, PHASE_CLIMB, pp.lTo};

  // Reset. The phase prompt's texts are set on entry only, so a refresh
  // keeps the prompt its 6L acts on.
  if (lRebuild == 0)
    for (int32_t k = 0; k < 2; ++k) TextState(s, k, FIELD_EMPTY);
  Prompt(s, kPrStar3L, FIELD_BLANK);
  Prompt(s, kPrStar4L, FIELD_BLANK);
  ResetSpeedLabels(s);
  Prompt(s, kPrPredTo, FIELD_BLANK);
  Prompt(s, kPrExpedite, FIELD_BLANK);
  CellState(s, kCellActMode, FIELD_DASHES_FIXED);
  CellState(s, kCellMgdMach, FIELD_BLANK);
  for (int32_t id : {PF_PerfClbPredTime1, PF_PerfClbPredDist1, PF_PerfClbPredTime2, PF_PerfClbPredDist2,
                     PF_PerfClbSelMach}) {
    St(v, id, FIELD_BLANK);
    Df(v, id).lEntered = 0;
  }
  CellState(s, kCellPredTime, FIELD_BLANK);
  CellState(s, kCellPredDist, FIELD_BLANK);
  St(v, PF_PerfClbSelSpd, FIELD_BLANK);
  St(v, PF_PerfClbPredTo, FIELD_BLANK);
  // Green can be left over from the descent page, which shows the cost index as no longer
  // changeable.
  if (Df(v, PF_InitACostIndex).lState == FIELD_GREEN) St(v, PF_InitACostIndex, FIELD_VALUE);

  // Managed speed pair.
  const double crzFt = v.p.lCrzFl * 100.0;
  if (PredValid(v)) {
    double spd = v.p.dClbManSpd;
    // The speed limit counts only while its altitude is still above the aircraft. With 300 kt
    // managed and 250 kt below 10000 ft, 250 is shown at 8000 ft and 300 at 12000 ft.
    if (v.p.lClbSpdLimOn == 1 && v.p.lClbSpdLimAlt > Altitude(s) && v.p.dClbSpdLim < spd) spd = v.p.dClbSpdLim;
    // the prediction's cap: the lowest speed constraint of the climb
    if (v.p.lClbSpdCstr == 1 && v.p.dClbSpdCstr < spd) spd = v.p.dClbSpdCstr;
    // The Mach half is shown only if the pair changes over below the cruise level; otherwise the
    // climb ends before the Mach is flown.
    const double mach = v.pv.dPerfShown[3];
    CellValue(s, kCellMgdSpd, spd, FIELD_VALUE);
    CellValue(s, kCellMgdMach, mach,
              MachBelowCrz(s, v.p.dClbManSpd, mach, crzFt) ? FIELD_VALUE : FIELD_BLANK);
  } else if (FuelPlanned(v)) {
    // Without predictions the green-dot speed stands in, with its Mach taken at the origin's
    // elevation.
    const double gd = v.p.dToSpd[2];
    CellValue(s, kCellMgdSpd, gd, FIELD_VALUE);
    CellValue(s, kCellMgdMach, MachOf(s, gd, v.p.lFromElev), FIELD_VALUE);
  } else {
    CellState(s, kCellMgdSpd, FIELD_DASHES_FIXED);
    CellState(s, kCellMgdMach, FIELD_DASHES_FIXED);
  }

  DataField& sel = Df(v, PF_PerfClbSelSpd);
  DataField& selMach = Df(v, PF_PerfClbSelMach);
  if (Phase(s) == PHASE_CLIMB) {
    DataField& to = Df(v, PF_PerfClbPredTo);
    const double selAlt = fcu ? fcu->dSelAlt : 0.0;
    const int32_t lOldPredTo = v.p.lClbPredTo;
    // Without a crew entry the level follows the FCU but stops at the cruise level: with cruise
    // FL350 a selected 15000 ft gives FL150, and 37000 ft gives FL350.
    if (to.lEntered != 1) v.p.lClbPredTo = selAlt < crzFt ? static_cast<int32_t>(selAlt / 100.0) : v.p.lCrzFl;
    // While the level is still ahead, or the FCU is set above the cruise level, it is simply
    // shown. Once it is reached, a higher FCU level replaces it, otherwise brackets ask for a new
    // one, and the crew entry is forgotten either way.
    if (Altitude(s) < v.p.lClbPredTo * 100.0 - kPredToMarginFt || selAlt > crzFt) {
      to.lState = FIELD_VALUE;
    } else {
      const int32_t fcuFl = static_cast<int32_t>(selAlt / 100.0);
      if (v.p.lClbPredTo < fcuFl) {
        v.p.lClbPredTo = fcuFl;
        to.lState = FIELD_VALUE;
      } else {
        to.lState = FIELD_BRACKETS;
      }
      to.lEntered = 0;
    }
    // the times and distances PLANNER worked out are for the old level:
    // none shown until its next vertical predictions
    if (v.p.lClbPredTo != lOldPredTo)
      for (double& d : v.p.dClbPred) d = planner_traits::kPredToNone;
    Prompt(s, kPrPredTo, FIELD_VALUE);
    Prompt(s, kPrExpedite, FIELD_VALUE);
    // Times and distances need both a level shown as a value and valid predictions; brackets have
    // nothing to predict to.
    const bool preds = to.lState == FIELD_VALUE && PredValid(v);
    // the plan's climb topping out below the level: no managed or selected pair
    const bool reached = v.p.dClbPred[1] >= 0.0;
    // The fourth number is a distance; below 0 it means there is no prediction and the row stays
    // blank.
    if (preds && v.p.dClbPred[3] >= 0.0) {
      St(v, PF_PerfClbPredTime2, FIELD_VALUE);
      St(v, PF_PerfClbPredDist2, FIELD_VALUE);
    }
    // In managed speed the prediction goes on the managed row and in selected speed on the
    // selected row below it, so the two are not filled together.
    if (st && st->lSpdMode != 0) {
      ActMode(v, kManaged);
      Prompt(s, kPrSelected, FIELD_BLANK);
      // In a hold STEERER's target replaces the managed pair worked out above, and its Mach is
      // taken at the present pressure altitude.
      if (st->lHoldActive == 1) {
        CellValue(s, kCellMgdSpd, st->dSpdTarget, FIELD_VALUE);
        CellValue(s, kCellMgdMach, MachOf(s, st->dSpdTarget, PressAlt(s)), FIELD_VALUE);
      }
      if (preds && reached)
        for (int32_t id : {PF_PerfClbPredTime1, PF_PerfClbPredDist1}) {
          St(v, id, FIELD_VALUE);
          Df(v, id).lEntered = 1;
        }
    } else {
      ActMode(v, kSelected);
      sel.lState = selMach.lState = FIELD_GREEN;
      // A non-zero lSpdManaged is read here as a selection in Mach: dSelMach is then the source
      // and the speed is derived, otherwise the reverse. At 600 kt per Mach, 300 kt selected gives
      // Mach 0.50 and Mach 0.50 gives 300 kt.
      const bool mach = fcu && fcu->lSpdManaged != 0;
      const double ktpm = KtPerMach(s, PressAlt(s));
      if (!mach) {
        v.p.dClbSelSpd = fcu ? fcu->dSelSpd : 0.0;
        v.p.dClbSelMach = ktpm > 0.0 ? v.p.dClbSelSpd / ktpm : 0.0;
      } else {
        v.p.dClbSelMach = fcu->dSelMach;
        v.p.dClbSelSpd = fcu->dSelMach * ktpm;
      }
      // Marks which half the crew selected, the other one being converted from it.
      sel.lEntered = mach ? 0 : 1;
      selMach.lEntered = mach ? 1 : 0;
      Prompt(s, kPrSelected, FIELD_VALUE);
      if (preds && reached) {
        CellValue(s, kCellPredTime, v.p.dClbPred[0], FIELD_VALUE, 1);
        CellValue(s, kCellPredDist, v.p.dClbPred[1], FIELD_VALUE, 1);
      }
    }
  } else {
    St(v, PF_PerfClbPredTo, FIELD_BLANK);
    Prompt(s, kPrPresel, FIELD_VALUE);
    // Outside the climb the field holds a preselection. An entry is shown with the star at 3L,
    // which cancels it; without one the star stands at 4L and brackets invite an entry.
    if (sel.lEntered == 1) {
      ActMode(v, kSelected);
      Prompt(s, kPrStar3L, FIELD_VALUE);
      sel.lState = FIELD_VALUE;
      // The Mach half needs a known cruise level, and appears only if the preselected pair changes
      // over below it.
      if (Df(v, PF_InitACrzFl).lState == FIELD_VALUE && MachBelowCrz(s, v.p.dClbSelSpd, v.p.dClbSelMach, crzFt)) {
        selMach.lState = FIELD_GREEN;
        selMach.lEntered = 0;
      }
    } else {
      ActMode(v, kManaged);
      Prompt(s, kPrStar4L, FIELD_VALUE);
      sel.lState = FIELD_BRACKETS;
    }
  }

  const bool drt = s.pHost && s.pHost->lDeratedClb == 1;
  Prompt(s, kPrDrtClb, drt ? FIELD_VALUE : FIELD_BLANK);
  DataField& drtClb = Df(v, PF_PerfClbDrtClb);
  // Without the option the field is blanked. When the option comes back, the blank field regains a
  // value or brackets according to whether an entry was made; a field in another state is left
  // alone.
  if (!drt) drtClb.lState = FIELD_BLANK;
  else if (drtClb.lState == FIELD_BLANK) drtClb.lState = drtClb.lEntered == 1 ? FIELD_VALUE : FIELD_BRACKETS;

  if (lRebuild == 0) {
    Title(s, PHASE_CLIMB);
    if (Phase(s) != PHASE_CLIMB) PrevPhasePrompt(s, prompt);
  }
  // Also done on a refresh, so the wording follows the confirm word even when it changed while the
  // page was shown.
  if (Phase(s) == PHASE_CLIMB) ActivationPrompt(s, prompt);
  return kStay;
}

int32_t ClbProc(const PerfPlan& pp, int32_t lValue) {
  McduState& s = State();
  // Value 0 is the 6L prompt, 1 follows an entry in the preselected speed and 2 one in the PRED TO
  // level. 2 and 3 both rebuild the page as a refresh, which keeps the phase prompt's texts.
  switch (lValue) {
    case 0: return PhasePromptKey(s, pp, {kClbPrompt.kSmall, kClbPrompt.kLarge, PHASE_CLIMB, pp.lTo});
    case 1: {
      SPlanner* rec = PlannerOf(s);
      if (!rec) return kStay;
      View v = ViewOf(s, *rec, pp);
      Prompt(s, kPrSelected, FIELD_VALUE);
      Prompt(s, kPrStar4L, FIELD_BLANK);
      St(v, PF_PerfClbSelSpd, FIELD_VALUE);
      // The entry mark is what Clb later reads to tell a preselection from the managed speed, so
      // it must be set along with the state.
      Df(v, PF_PerfClbSelSpd).lEntered = 1;
      ActMode(v, kSelected);
      DispAllFields(1);
      return kStay;
    }
    case 2:
    case 3:
      Clb(pp, 1);
      DispAllFields(1);
      return kStay;
    default: return kStay;
  }
}

int32_t LskClb(const PerfPlan& pp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  // In climb the speed shown is the FCU's and not a preselection, so there is nothing to cancel.
  if (!rec || lSlot != kSlot3L || Phase(s) == PHASE_CLIMB) return kResEntryRefused;
  View v = ViewOf(s, *rec, pp);
  DataField& sel = Df(v, PF_PerfClbSelSpd);
  if (sel.lEntered != 1) return kResEntryRefused;
  // Clears the entry mark and puts the stars, mode and brackets into the state Clb would give for
  // managed speed, without rebuilding the rest of the page.
  sel.lEntered = 0;
  Prompt(s, kPrStar4L, FIELD_VALUE);
  ActMode(v, kManaged);
  sel.lState = FIELD_BRACKETS;
  Prompt(s, kPrStar3L, FIELD_BLANK);
  St(v, PF_PerfClbSelMach, FIELD_BLANK);
  DispAllFields(1);
  return 0;
}

// ---- CRZ ----

constexpr int32_t kTxCrzTime = 0, kTxStepTime = 3;
constexpr int32_t kPrStepAlts = 5, kPrAt = 6, kPrStep = 7, kPrTo = 8, kPrDist = 9, kPrStepNow = 10,
                  kPrEfob = 11, kPrEo = 12, kPrDriftDown = 13;
// As for the climb, handlers use the text numbers from here and take the page before from their
// own plan.
constexpr PhasePromptFields kCrzPrompt = {1, 2, PHASE_CRUISE, PAGE_PERF_CLIMB};
constexpr PhasePromptFields kDesPrompt = {1, 2, PHASE_DESCENT, PAGE_PERF_CRUISE};

// The first step of the list in state 1, or null (a list without one has no step pending).
const StepAlt* NextStep(const FPLN& p) {
  // The count is limited to 4 so that a larger one does not run past the step list.
  const int32_t n = p.Steps.lStepCount < 4 ? p.Steps.lStepCount : 4;
  for (int32_t k = 0; k < n; ++k)
    if (p.Steps.Step[k].lActive == 1) return &p.Steps.Step[k];
  return nullptr;
}

// Destination time and fuel, the fuel in the crew's unit.
void DestValues(View& v) {
  if (PredValid(v)) {
    CellValue(v.s, kCellDestUtc, v.p.dDestUtc, FIELD_VALUE);
    // Fuel is held in tonnes and converted only for display: 10 t are shown as 22.0 thousand
    // pounds.
    CellValue(v.s, kCellDestEfob, v.pv.dDestEfob * (UnitLb(v.s) ? kLbPerKg : 1.0), FIELD_VALUE);
  } else {
    CellState(v.s, kCellDestUtc, FIELD_DASHES_FIXED);
    CellState(v.s, kCellDestEfob, FIELD_DASHES_FIXED);
  }
}

void StepLine(View& v) {
  McduState& s = v.s;
  const bool eo = EngineOut(v);
  // The caller has already blanked or emptied the line, so without predictions there is little to
  // do. With them the line shows one of the drift-down level, the top of descent, the next step,
  // or STEP NOW.
  if (!PredValid(v)) {
    if (eo) CellState(s, kCellStepIdent, FIELD_EMPTY);
    return;
  }
  Text(s, kTxStepTime, TimeLabel(s), FIELD_VALUE);
  Prompt(s, kPrDist, FIELD_VALUE);
  const StepAlt* step = NextStep(v.p);
  if (!step || eo) {
    Prompt(s, kPrTo, FIELD_VALUE);
    Prompt(s, kPrStep, FIELD_BLANK);
    if (eo) {
      // A drift-down level at or above the aircraft is nothing to descend to, so the whole line
      // goes: at 24000 ft a level of FL250 is not shown, at 35000 ft it is.
      if (v.p.lDriftDownFl * 100.0 >= PressAlt(s)) {
        for (int32_t k : {kCellStepLevel, kCellStepTime, kCellStepDist}) CellState(s, k, FIELD_BLANK);
        Prompt(s, kPrTo, FIELD_BLANK);
        Prompt(s, kPrDist, FIELD_BLANK);
        TextState(s, kTxStepTime, FIELD_BLANK);
        return;
      }
      std::snprintf(s.Perf.szStepLevel, sizeof s.Perf.szStepLevel, "FL%03d", v.p.lDriftDownFl);
      CellState(s, kCellStepLevel, FIELD_VALUE);
      CellValue(s, kCellStepTime, v.p.dDriftDownTime, FIELD_VALUE, 1);
      CellValue(s, kCellStepDist, v.p.dDriftDownDist, FIELD_VALUE, 1);
      return;
    }
    // The top of descent is shown without the "AT" that belongs to a step's position.
    Prompt(s, kPrAt, FIELD_BLANK);
    // a top of descent passed (or none in the plan): no line
    if (v.p.dCrzDist < 0.0) {
      Prompt(s, kPrTo, FIELD_BLANK);
      Prompt(s, kPrDist, FIELD_BLANK);
      TextState(s, kTxStepTime, FIELD_BLANK);
      return;
    }
    std::snprintf(s.Perf.szStepLevel, sizeof s.Perf.szStepLevel, "(T/D)");
    CellState(s, kCellStepLevel, FIELD_VALUE);
    CellValue(s, kCellStepTime, v.p.dCrzTime, FIELD_VALUE, 1);
    CellValue(s, kCellStepDist, v.p.dCrzDist, FIELD_VALUE, 1);
    return;
  }
  Prompt(s, kPrAt, FIELD_VALUE);
  Prompt(s, kPrStep, FIELD_VALUE);
  Prompt(s, kPrTo, FIELD_VALUE);
  // Cut to seven characters, the width of the field.
  std::snprintf(s.Perf.szStepIdent, sizeof s.Perf.szStepIdent, "%.7s", step->szIdent);
  CellState(s, kCellStepIdent, FIELD_VALUE);
  // The altitude in feet is shown as a level with leading zeros: 35000 gives FL350 and 9000 gives
  // FL090.
  std::snprintf(s.Perf.szStepLevel, sizeof s.Perf.szStepLevel, "FL%03.0f", step->lAlt * 0.01);
  CellState(s, kCellStepLevel, FIELD_VALUE);
  // STEP NOW takes the line: the time and distance are not drawn over it.
  if (step->dDist < kStepNowNm && Phase(s) == PHASE_CRUISE) {
    CellState(s, kCellStepTime, FIELD_EMPTY);
    CellState(s, kCellStepDist, FIELD_EMPTY);
    TextState(s, kTxStepTime, FIELD_EMPTY);
    Prompt(s, kPrDist, FIELD_EMPTY);
    Prompt(s, kPrStepNow, FIELD_VALUE);
  } else {
    CellValue(s, kCellStepTime, step->dTime, FIELD_VALUE, 1);
    CellValue(s, kCellStepDist, step->dDist, FIELD_VALUE, 1);
  }
}

// A leg before the top of climb flown at the constant Mach.
bool MachSegBeforeTc(const FPLN& p) {
  // Stops at the top of climb, at the first empty entry or at the end of the list, whichever comes
  // first.
  for (int32_t k = 0; k < p.lNbL && k < planner_traits::kListSlots; ++k) {
    const EleFpln* e = p.L[k];
    if (!e) break;
    if (std::strncmp(e->szIdent, "(T/C)", sizeof e->szIdent) == 0) break;
    if (e->lInMachSeg == 1) return true;
  }
  return false;
}

void CrzManaged(View& v) {
  McduState& s = v.s;
  if (!PredValid(v)) {
    // The Mach cell keeps the blank from the reset. If the fuel is not planned either, the dashes
    // set by the reset stay.
    if (FuelPlanned(v)) CellValue(s, kCellMgdSpd, v.p.dToSpd[2], FIELD_VALUE);
    return;
  }
  const SSteerer* st = s.links.pSteerer;
  // Cruise shows one number in the speed cell, either a Mach or a speed. Each test below replaces
  // what the one before it chose: the constant Mach segment, then the speed limit, and last the
  // hold.
  const double crzSpd = v.p.dCrzManSpd, crzMach = v.pv.dPerfShown[5];
  double value = 0.0;
  if (EngineOut(v)) {
    // With an engine out the comparison uses the recommended maximum level in place of the planned
    // cruise level.
    value = MachAtOrBelow(s, crzSpd, crzMach, v.pl.Fields.Pages.lRecMaxFl * 100.0) ? crzMach : crzSpd;
  } else {
    value = MachAtOrBelow(s, v.p.dClbManSpd, crzMach, v.p.lCrzFl * 100.0) ? crzMach : crzSpd;
    // In cruise the segment must be active now; before cruise it is enough that one starts ahead
    // of the top of climb.
    if (Phase(s) == PHASE_CRUISE ? v.p.MachSeg.lMachSegOn == 1 : MachSegBeforeTc(v.p)) value = v.p.MachSeg.dCstMach;
  }
  // A cruise flown below the climb limit's altitude stays under that limit throughout: at FL080
  // with 250 kt below 10000 ft, a cruise speed of 280 is shown as 250.
  if (v.p.lClbSpdLimOn == 1 && v.p.lCrzFl * 100.0 < v.p.lClbSpdLimAlt)
    value = crzSpd < v.p.dClbSpdLim ? crzSpd : v.p.dClbSpdLim;
  if (st && st->lHoldActive == 1 && Phase(s) == PHASE_CRUISE) {
    const SFcu* fcu = Fcu(s);
    // The target is a speed, so it is converted to a Mach when the FCU works in Mach.
    value = fcu && fcu->lSpdManaged != 0 ? MachOf(s, st->dSpdTarget, PressAlt(s)) : st->dSpdTarget;
  }
  CellValue(s, kCellMgdSpd, value, FIELD_VALUE);
  CellState(s, kCellMgdMach, FIELD_BLANK);
}

// Cost index after the EO display left it: a value, amber boxes with a destination, else dashes.
void CostIndex(View& v, int32_t lShownState) {
  // A negative index means none was entered.
  St(v, PF_InitACostIndex,
     v.p.lCostIndex >= 0 ? lShownState : (v.p.szTo[0] != '\0' ? FIELD_BOXES : FIELD_DASHES_FIXED));
}

int32_t Crz(const PerfPlan& pp, int32_t lRebuild) {
  McduState& s = State();
  // Returned before any state is touched, so the descent page starts from its own reset. The
  // caller takes a result of 0 or more as the page to go to.
  if (Phase(s) == PHASE_DESCENT) return pp.lDes;
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  const SSteerer* st = s.links.pSteerer;
  const PhasePromptFields prompt = {kCrzPrompt.kSmall, kCrzPrompt.kLarge, PHASE_CRUISE, pp.lClb};

  if (lRebuild == 0)
    for (int32_t k = 0; k < 3; ++k) TextState(s, k, FIELD_EMPTY);
  TextState(s, kTxStepTime, FIELD_EMPTY);
  Prompt(s, kPrStar3L, FIELD_BLANK);
  Prompt(s, kPrStar4L, FIELD_BLANK);
  ResetSpeedLabels(s);
  Prompt(s, kPrStepAlts, FIELD_BLANK);
  // EMPTY and not BLANK, because these prompts share cells with the step distance and the
  // drift-down label, and blanks would be drawn over those.
  for (int32_t k : {kPrAt, kPrStep, kPrTo, kPrDist, kPrStepNow}) Prompt(s, k, FIELD_EMPTY);
  CellState(s, kCellMgdSpd, FIELD_DASHES_FIXED);
  CellState(s, kCellMgdMach, FIELD_BLANK);
  St(v, PF_PerfCrzSelSpd, FIELD_BLANK);
  for (int32_t k : {kCellStepIdent, kCellStepLevel, kCellStepTime, kCellStepDist}) CellState(s, k, FIELD_BLANK);
  if (Df(v, PF_InitACostIndex).lState == FIELD_GREEN) St(v, PF_InitACostIndex, FIELD_VALUE);

  // These three fill in what the reset cleared. StepLine has to run before the engine-out part
  // further down, which reads the state it gives the level cell.
  DestValues(v);
  StepLine(v);
  CrzManaged(v);

  const bool eo = EngineOut(v);
  DataField& sel = Df(v, PF_PerfCrzSelSpd);
  if (Phase(s) == PHASE_CRUISE) {
    ActMode(v, st && st->lSpdMode != 0 ? kManaged : kSelected);
  } else {
    Prompt(s, kPrPresel, FIELD_VALUE);
    // A preselected cruise speed works like the one in climb: star at 3L to cancel it, star at 4L
    // and brackets when there is none.
    if (sel.lEntered == 1) {
      sel.lState = FIELD_VALUE;
      Prompt(s, kPrStar3L, FIELD_VALUE);
      ActMode(v, kSelected);
    } else {
      Prompt(s, kPrStar4L, FIELD_VALUE);
      sel.lState = FIELD_BRACKETS;
      ActMode(v, kManaged);
    }
  }
  // 5R opens the step page only while this prompt is shown, so hiding it also disables the key.
  if (v.p.lCrzFl > 0 && !eo) Prompt(s, kPrStepAlts, FIELD_VALUE);

  if (lRebuild == 0) {
    Text(s, kTxCrzTime, TimeLabel(s), FIELD_VALUE);
    Title(s, PHASE_CRUISE);
    if (Phase(s) != PHASE_CRUISE) PrevPhasePrompt(s, prompt);
  }
  if (eo && Phase(s) == PHASE_CRUISE) {
    // CLR* is drawn over the fuel and the engine-out label over the cost index, so both of those
    // are emptied rather than blanked.
    CellState(s, kCellDestEfob, FIELD_EMPTY);
    Prompt(s, kPrEo, FIELD_VALUE);
    Prompt(s, kPrEfob, FIELD_EMPTY);
    // The drift-down label takes the state of its level, so the two come and go together.
    Prompt(s, kPrDriftDown, Cell(s, kCellStepLevel).lState);
    St(v, PF_InitACostIndex, FIELD_EMPTY);
  } else {
    Prompt(s, kPrEfob, FIELD_VALUE);
    HidePrompt(s, kPrEo);
    HidePrompt(s, kPrDriftDown);
    CostIndex(v, FIELD_VALUE);
  }
  if (Phase(s) == PHASE_CRUISE) ActivationPrompt(s, prompt);
  return kStay;
}

// The EO " CLR*": engine-out predictions end.
bool ClearEngineOut(View& v) {
  // The prompt on the screen decides, and not the engine-out word: where EO is not displayed the
  // key has nothing to clear and the caller refuses it.
  if (!PromptShown(v.s, kPrEo)) return false;
  v.pl.Fields.Pages.lEngOut = 0;
  Prompt(v.s, kPrEfob, FIELD_VALUE);
  Prompt(v.s, kPrEo, FIELD_BLANK);
  return true;
}

int32_t LskCrz(const PerfPlan& pp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kResEntryRefused;
  View v = ViewOf(s, *rec, pp);
  DataField& sel = Df(v, PF_PerfCrzSelSpd);
  if (lSlot == kSlot3L && Phase(s) != PHASE_CRUISE && sel.lEntered == 1) {
    sel.lEntered = 0;
    // The stored Mach is zeroed with the entry mark, since the secondary cruise page also takes a
    // Mach above 0 as a preselection.
    v.p.dCrzSelMach = 0.0;
    Prompt(s, kPrStar4L, FIELD_VALUE);
    ActMode(v, kManaged);
    sel.lState = FIELD_BRACKETS;
    Prompt(s, kPrStar3L, FIELD_BLANK);
    DispAllFields(1);
    return 0;
  }
  // Ending the engine-out case also removes the maximum-level message on both MCDUs and asks for
  // new predictions, as the old ones no longer apply.
  if (lSlot == kSlot1R && ClearEngineOut(v)) {
    Prompt(s, kPrDriftDown, FIELD_BLANK);
    EffMessageByText(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, 1);
    SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
    if (other && other->EffMessage) other->EffMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, "", 1);
    if (v.pl.Services.ForceNouvellesPreds) v.pl.Services.ForceNouvellesPreds(pp.lPlan);
    DispAllFields(1);
    return 0;
  }
  if (lSlot == kSlot5R && PromptShown(s, kPrStepAlts)) {
    // The page is drawn only if the change was accepted, which a result of 0 tells.
    if (ChangePage(PAGE_STEP_ALTS) == 0) RedrawPage();
    return 0;
  }
  return kResEntryRefused;
}

int32_t CrzProc(const PerfPlan& pp, int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0: return PhasePromptKey(s, pp, {kCrzPrompt.kSmall, kCrzPrompt.kLarge, PHASE_CRUISE, pp.lClb});
    case 1: {
      SPlanner* rec = PlannerOf(s);
      if (!rec) return kStay;
      View v = ViewOf(s, *rec, pp);
      // After an entry the field shows it as a preselection, with the star at 3L that cancels it.
      // The entry mark set below keeps it so on the next rebuild.
      Prompt(s, kPrPresel, FIELD_VALUE);
      Prompt(s, kPrStar3L, FIELD_VALUE);
      Prompt(s, kPrSelected, FIELD_EMPTY);
      Prompt(s, kPrStar4L, FIELD_BLANK);
      St(v, PF_PerfCrzSelSpd, FIELD_VALUE);
      Df(v, PF_PerfCrzSelSpd).lEntered = 1;
      ActMode(v, kSelected);
      DispAllFields(1);
      return kStay;
    }
    case 2:
    case 3: {
      const int32_t r = Crz(pp, 1);
      // In descent the rebuild answers with the descent page; that number is passed on and the
      // page being left is not redrawn.
      if (r >= 0) return r;
      DispAllFields(1);
      return kStay;
    }
    default: return kStay;
  }
}

// ---- DES ----

constexpr int32_t kPrDesSelected = 1, kPrDesPredTo = 2, kPrDesUtcDist = 3, kPrDesExpedite = 4;

// The managed descent pair into the plan's values, a pilot's entry kept.
void DesManaged(View& v, double dSpd, double dMach) {
  // Speed and Mach are tested apart, so the crew may fix one while the other goes on following the
  // managed value.
  if (Df(v, PF_PerfDesSpd).lEntered != 1) v.p.dDesSpd = dSpd;
  if (Df(v, PF_PerfDesMach).lEntered != 1) v.p.dDesMach = dMach;
}

// Resets the page, then works out the managed pair in one of two ways: in descent from the limit,
// constraint or hold in force now, before it from the plan. PRED TO and its predictions exist only
// in descent.
int32_t Des(const PerfPlan& pp, int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  const SSteerer* st = s.links.pSteerer;
  const SFcu* fcu = Fcu(s);
  const bool descent = Phase(s) == PHASE_DESCENT;
  const PhasePromptFields prompt = {kDesPrompt.kSmall, kDesPrompt.kLarge, PHASE_DESCENT, pp.lCrz};

  if (lRebuild == 0)
    for (int32_t k = 0; k < 3; ++k) TextState(s, k, FIELD_EMPTY);
  Prompt(s, kPrDesSelected, FIELD_BLANK);
  Prompt(s, kPrDesUtcDist, FIELD_BLANK);
  Prompt(s, kPrDesExpedite, FIELD_BLANK);
  Prompt(s, kPrDesPredTo, FIELD_EMPTY);
  // Dashes are the starting state; predictions, a planned fuel or a crew entry turn them into
  // values further down.
  St(v, PF_PerfDesMach, FIELD_DASHES);
  St(v, PF_PerfDesSpd, FIELD_DASHES);
  for (int32_t id : {PF_PerfDesPredTime1, PF_PerfDesPredDist1, PF_PerfDesPredTime2, PF_PerfDesPredDist2}) {
    St(v, id, FIELD_BLANK);
    Df(v, id).lEntered = 0;
  }
  for (int32_t k : {kCellPredTime, kCellPredDist, kCellSelMach, kCellSelSpd}) CellState(s, k, FIELD_BLANK);
  St(v, PF_PerfDesPredTo, FIELD_BLANK);

  const bool pred = PredValid(v);
  if (pred) {
    St(v, PF_PerfDesMach, descent ? FIELD_GREEN : FIELD_VALUE);
    St(v, PF_PerfDesSpd, descent ? FIELD_GREEN : FIELD_VALUE);
  }
  DestValues(v);

  if (descent) {
    const double alt = Altitude(s);
    double spd = v.pv.dPerfShown[1], mach = v.pv.dPerfShown[0];
    // The limit applies once the aircraft is below its altitude, and the Mach is worked out at
    // that altitude and not at the present one.
    if (v.p.lDesSpdLimOn == 1 && v.p.lDesSpdLimAlt > alt) {
      spd = v.p.dDesSpdLim;
      mach = MachOf(s, spd, v.p.lDesSpdLimAlt);
    }
    // the prediction's cap: the lowest speed constraint of the descent, at its altitude
    if (v.p.lDesSpdCstr == 1 && v.p.dDesSpdCstrAlt > alt && v.p.dDesSpdCstr < spd) {
      spd = v.p.dDesSpdCstr;
      mach = MachOf(s, spd, v.p.dDesSpdCstrAlt);
    }
    // Comes last, so a hold's target overrides both the limit and the constraint.
    if (st && st->lHoldActive == 1) {
      spd = st->dSpdTarget;
      mach = MachOf(s, spd, PressAlt(s));
    }
    DesManaged(v, spd, mach);
    if (st && st->lSpdMode != 0) {
      ActMode(v, kManaged);
    } else {
      ActMode(v, kSelected);
      Prompt(s, kPrDesSelected, FIELD_VALUE);
      const SCompute* c = s.links.pCompute;
      if (fcu && fcu->lSpdManaged != 0) {
        // kCellSelMach is the first half of the selected row and kCellSelSpd the second. A
        // selected speed is therefore put into kCellSelMach too, and the second half stays blank.
        CellValue(s, kCellSelMach, fcu->dSelMach, FIELD_GREEN, 1);
        if (c && c->CalcCrossoverAlt) {
          // The speed the selected Mach will change over to is shown only if that happens at or
          // below the aircraft, where the descent will still meet it.
          const double xo = c->CalcCrossoverAlt(fcu->dSelMach * KtPerMach(s, PressAlt(s)));
          if (xo <= PressAlt(s)) CellValue(s, kCellSelSpd, KtPerMach(s, xo) * fcu->dSelMach, FIELD_GREEN);
        }
      } else {
        CellValue(s, kCellSelMach, fcu ? fcu->dSelSpd : 0.0, FIELD_GREEN, 1);
      }
    }
    DataField& to = Df(v, PF_PerfDesPredTo);
    // Without an FCU the level is 0.
    const int32_t fcuFl = fcu ? static_cast<int32_t>(fcu->dSelAlt / 100.0) : 0;
    if (to.lEntered != 1) v.p.lDesPredTo = fcuFl;
    // Mirror image of the climb: a level more than 5 ft below the aircraft is still ahead. Once it
    // is reached, a lower FCU level takes its place; otherwise brackets ask for one and the crew
    // entry is forgotten.
    if (v.p.lDesPredTo * 100.0 + kPredToMarginFt < alt) {
      to.lState = FIELD_VALUE;
    } else {
      if (fcuFl < v.p.lDesPredTo) {
        v.p.lDesPredTo = fcuFl;
        to.lState = FIELD_VALUE;
      } else {
        to.lState = FIELD_BRACKETS;
      }
      to.lEntered = 0;
    }
    Prompt(s, kPrDesPredTo, FIELD_VALUE);
    Prompt(s, kPrDesUtcDist, FIELD_VALUE);
    Prompt(s, kPrDesExpedite, FIELD_VALUE);
    if (to.lState == FIELD_VALUE && pred) {
      St(v, PF_PerfDesPredTime2, FIELD_VALUE);
      St(v, PF_PerfDesPredDist2, FIELD_VALUE);
      // The times go on the managed row through PLANNER's descriptors, or on the selected row
      // through the PERF cells.
      if (st && st->lSpdMode != 0) {
        for (int32_t id : {PF_PerfDesPredTime1, PF_PerfDesPredDist1}) {
          St(v, id, FIELD_GREEN);
          Df(v, id).lEntered = 1;
        }
      } else {
        CellValue(s, kCellPredTime, v.p.dDesPred[0], FIELD_VALUE, 1);
        CellValue(s, kCellPredDist, v.p.dDesPred[1], FIELD_VALUE, 1);
      }
    }
  } else {
    ActMode(v, kManaged);
    if (pred) {
      double spd = v.pv.dPerfShown[1], mach = v.pv.dPerfShown[0];
      // Before the descent the limit shapes the managed pair only when the whole cruise lies below
      // its altitude; otherwise the descent starts at its normal speed.
      if (v.p.lDesSpdLimOn == 1 && v.p.lDesSpdLimAlt > v.p.lCrzFl * 100.0 && spd > v.p.dDesSpdLim) {
        spd = v.p.dDesSpdLim;
        mach = MachOf(s, spd, v.p.lDesSpdLimAlt);
      }
      DesManaged(v, spd, mach);
    } else if (FuelPlanned(v)) {
      // Without predictions the green-dot speed stands in again, here with its Mach at the
      // destination's elevation.
      const double gd = v.p.dToSpd[2];
      DesManaged(v, gd, MachOf(s, gd, v.p.lDestElev));
      St(v, PF_PerfDesMach, FIELD_VALUE);
      St(v, PF_PerfDesSpd, FIELD_VALUE);
    }
    // A crew entry is shown even when neither predictions nor a planned fuel turned the dashes
    // into values.
    for (int32_t id : {PF_PerfDesSpd, PF_PerfDesMach})
      if (Df(v, id).lEntered == 1) St(v, id, FIELD_VALUE);
  }

  if (lRebuild == 0) {
    Text(s, kTxCrzTime, TimeLabel(s), FIELD_VALUE);
    Title(s, PHASE_DESCENT);
    if (!descent) PrevPhasePrompt(s, prompt);
  }
  CostIndex(v, descent ? FIELD_GREEN : FIELD_VALUE);
  if (EngineOut(v) && descent) {
    // The engine-out CLR* stands in the fuel's cells, so the fuel is not drawn while it shows.
    CellState(s, kCellDestEfob, FIELD_EMPTY);
    Prompt(s, kPrEo, FIELD_VALUE);
    Prompt(s, kPrEfob, FIELD_EMPTY);
  } else {
    Prompt(s, kPrEfob, FIELD_VALUE);
    HidePrompt(s, kPrEo);
  }
  if (descent) ActivationPrompt(s, prompt);
  return kStay;
}

int32_t LskDes(const PerfPlan& pp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec || lSlot != kSlot1R) return kResEntryRefused;
  View v = ViewOf(s, *rec, pp);
  if (!ClearEngineOut(v)) return kResEntryRefused;
  // The page is not rebuilt here, so the fuel that EO had hidden is given its state back by hand.
  CellState(s, kCellDestEfob, PredValid(v) ? FIELD_VALUE : FIELD_DASHES_FIXED);
  DispAllFields(1);
  return 0;
}

int32_t DesProc(const PerfPlan& pp, int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    // Value 1, the procedure of the managed pair's fields, falls to the default: an entry there
    // needs no further work.
    case 0: return PhasePromptKey(s, pp, {kDesPrompt.kSmall, kDesPrompt.kLarge, PHASE_DESCENT, pp.lCrz});
    case 2:
    case 3:
      Des(pp, 1);
      DispAllFields(1);
      return kStay;
    default: return kStay;
  }
}

// ---- APPR ----

constexpr int32_t kTxWind = 2;
constexpr int32_t kPrPrev = 1, kPrPrevPhase = 2, kPrDh = 3, kPrMda = 4, kPrNext = 5, kPrNextPhase = 6,
                  kPrMdh = 7, kPrFinal = 11;

void ApprName(View& v, const char* szIdent) {
  PerfApprName(v.p.lTypeAppr[0], szIdent, sizeof v.p.szAppr[0], v.pv.szApprShown, sizeof v.pv.szApprShown,
               v.pp.lPlan == 1);
}
void LdgConf(McduState&, int32_t lFull) { PerfLdgConf(lFull); }

// Serves both plans. The secondary returns before the title, engine-out and NEXT PHASE parts,
// whose prompts its page does not have.
int32_t Appr(const PerfPlan& pp, int32_t) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  const int32_t ph = Phase(s);
  // The secondary page: no 180 NM rule, no title, no engine-out display, no
  // NEXT PHASE prompt, its own field and prompt numbers.
  const bool sec = pp.lPlan == 1;
  const int32_t fieldQnh = sec ? kSecApprFieldQnh : kApprFieldQnh;
  const int32_t prMdh = sec ? kPrSecApprMdh : kPrMdh;

  DataField& qnh = Df(v, PF_PerfApproachQnh);
  if (!sec) {
    // Boxes demand an entry and brackets merely offer one, so an unfilled QNH changes with the
    // distance: brackets at 200 NM, boxes at 150 NM. A value already entered is in neither state
    // and stays.
    if (v.p.dDistDest > kQnhBoxesNm && qnh.lState == FIELD_BOXES) qnh.lState = FIELD_BRACKETS;
    else if (v.p.dDistDest <= kQnhBoxesNm && qnh.lState == FIELD_BRACKETS) qnh.lState = FIELD_BOXES;
  }
  const bool qnhMask = sec ? (qnh.lState == FIELD_DASHES_FIXED || qnh.lState == FIELD_BRACKETS)
                           : (qnh.lState == FIELD_BOXES || qnh.lState == FIELD_DASHES_FIXED || qnh.lState == FIELD_BRACKETS);
  // Only while no QNH is shown, so the mask under a displayed value is not changed.
  if (qnhMask) PerfQnhMask(pp.lAppr, fieldQnh);

  // F=, S=, O=: F= is the take-off F= (x 1.14 above load 1), S= and O= the
  // plan's approach speeds. STEERER flies F= and keeps each flap target
  // under its flaps' limit speed.
  const bool spd = v.pv.lApprSpdValid == 1 && ph != PHASE_GO_AROUND;
  for (int32_t id : {PF_PerfApproachFSpd, PF_PerfApproachSSpd, PF_PerfApproachOSpd})
    St(v, id, spd ? FIELD_VALUE : FIELD_DASHES_FIXED);
  // Above load 1 a take-off F speed of 150 kt becomes 171. It is worked out from the take-off
  // speed each time, so a refresh does not multiply it twice.
  if (spd) v.p.dApprSpd[0] = v.p.dToSpd[0] * (s.pHost && s.pHost->lFmgsLoad > 1 ? kApprFFactor : 1.0);

  const SSteerer* st = s.links.pSteerer;
  Text(s, kTxWind, TrueRef(st, 0) == 1 ? "TRUE WIND" : "MAG WIND ", FIELD_VALUE);
  DataField& vapp = Df(v, PF_PerfApproachVapp);
  // An entered approach speed stays visible even while the computed speeds are not valid.
  vapp.lState = v.pv.lApprSpdValid == 1 || vapp.lEntered == 1 ? FIELD_VALUE : FIELD_DASHES;
  St(v, PF_PerfApproachVls, PredValid(v) ? FIELD_VALUE : FIELD_DASHES_FIXED);

  DataField& mda = Df(v, PF_PerfApproachMda);
  // Needs a destination. With QFE the label is MDH and otherwise MDA; as both occupy the same
  // cells, the other is emptied. -1 means no minimum is set and gives brackets.
  if (v.p.szTo[0] != '\0') {
    const bool qfe = s.pHost && s.pHost->lQfe == 1;
    Prompt(s, prMdh, qfe ? FIELD_VALUE : FIELD_EMPTY);
    Prompt(s, kPrMda, qfe ? FIELD_EMPTY : FIELD_VALUE);
    if (v.p.lMda == -1 || mda.lState != FIELD_VALUE) mda.lState = FIELD_BRACKETS;
  } else {
    mda.lState = FIELD_EMPTY;
    Prompt(s, kPrMda, FIELD_EMPTY);
    Prompt(s, prMdh, FIELD_EMPTY);
  }
  // The secondary page offers the entry even without a destination, which the branch above has
  // just emptied.
  if (sec && mda.lState != FIELD_VALUE) mda.lState = FIELD_BRACKETS;

  const char* ident = v.p.szAppr[0];
  DataField& dh = Df(v, PF_PerfApproachDh);
  // The decision height is offered for approach type 2 only; with another type, or no approach,
  // both field and label are left undrawn.
  if (ident[0] != '\0' && v.p.lTypeAppr[0] == 2) {
    Prompt(s, kPrDh, FIELD_VALUE);
    if (dh.lEntered == 1) {
      // -1 is kept as the entry "NO", so the entry mark and not the number tells whether something
      // was entered.
      if (v.pv.lDh == -1) std::snprintf(v.pv.szDh, sizeof v.pv.szDh, "NO");
      else std::snprintf(v.pv.szDh, sizeof v.pv.szDh, "%d", v.pv.lDh);
      dh.lState = FIELD_VALUE;
    } else {
      dh.lState = FIELD_BRACKETS;
    }
  } else {
    dh.lState = FIELD_EMPTY;
    Prompt(s, kPrDh, FIELD_EMPTY);
  }

  if (ident[0] != '\0') {
    St(v, PF_PerfApproachName, FIELD_VALUE);
    ApprName(v, ident);
  } else {
    St(v, PF_PerfApproachName, FIELD_DASHES_FIXED);
  }

  if (sec) {
    // The way back disappears only when the approach is being flown and the secondary is linked to
    // the flown plan.
    const int32_t prev = Phase(s) == PHASE_APPROACH && v.pl.lSecLinked == 1 ? FIELD_EMPTY : FIELD_VALUE;
    Prompt(s, kPrPrev, prev);
    Prompt(s, kPrPrevPhase, prev);
    LdgConf(s, v.p.lLdgConf);
    return kStay;
  }
  Title(s, PHASE_APPROACH);
  const int32_t prev = ph == PHASE_APPROACH ? FIELD_BLANK : FIELD_VALUE;
  Prompt(s, kPrPrev, prev);
  Prompt(s, kPrPrevPhase, prev);
  LdgConf(s, v.p.lLdgConf);

  if (EngineOut(v) && ph == PHASE_APPROACH) {
    // CLR* covers the approach name's cells, so the name is not drawn while it shows; LskAppr
    // gives it its state back.
    St(v, PF_PerfApproachName, FIELD_EMPTY);
    Prompt(s, kPrEo, FIELD_VALUE);
    Prompt(s, kPrFinal, FIELD_EMPTY);
  } else {
    Prompt(s, kPrFinal, FIELD_VALUE);
    Prompt(s, kPrEo, PromptShown(s, kPrEo) && EngineOut(v) ? FIELD_BLANK : FIELD_EMPTY);
  }
  // In a go-around there is no later phase page to lead to, so both halves of the prompt are
  // blanked.
  const int32_t next = ph != PHASE_GO_AROUND ? FIELD_VALUE : FIELD_BLANK;
  Prompt(s, kPrNext, next);
  Prompt(s, kPrNextPhase, next);
  return kStay;
}

int32_t LskAppr(const PerfPlan& pp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  // 1R is a key here only while EO is displayed; it then ends the engine-out case and brings the
  // final label and approach name back.
  if (!rec || lSlot != kSlot1R || !PromptShown(s, kPrEo)) return kResEntryRefused;
  View v = ViewOf(s, *rec, pp);
  v.pl.Fields.Pages.lEngOut = 0;
  Prompt(s, kPrFinal, FIELD_VALUE);
  Prompt(s, kPrEo, FIELD_BLANK);
  St(v, PF_PerfApproachName, v.p.szAppr[0][0] != '\0' ? FIELD_VALUE : FIELD_DASHES_FIXED);
  DispAllFields(1);
  return 0;
}

int32_t ChkAppr(const PerfPlan& pp, int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kCheckGoesOn;
  View v = ViewOf(s, *rec, pp);
  // Each page's own MDH label.
  return PerfApprCheck(Df(v, PF_PerfApproachWindDir), pp.lPlan == 1 ? kPrSecApprMdh : kPrMdh, lSlot);
}

int32_t ApprProc(const PerfPlan& pp, int32_t lValue) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  switch (lValue) {
    case 0:
      if (!PromptShown(s, kPrPrev)) return kProcNotAllowed;
      // In a go-around the approach comes after it, so PREV leads to the go-around page and
      // otherwise to the descent page.
      return Phase(s) == PHASE_GO_AROUND ? pp.lGa : pp.lDes;
    case 1:
    case 2:
      // Procedure 1 picks CONF 3 and stores 0, procedure 2 picks FULL and stores 1. Both lines are
      // redrawn because the choice changes the look of each.
      v.p.lLdgConf = lValue == 2 ? 1 : 0;
      LdgConf(s, v.p.lLdgConf);
      DispField(kApprFieldConf3, 1);
      DispField(kApprFieldFull, 1);
      return kStay;
    case 3: return PromptShown(s, kPrNext) ? pp.lGa : kProcNotAllowed;
    default: return kStay;
  }
}

// ---- GO AROUND ----

constexpr int32_t kPrGaNext = 1, kPrGaNextPhase = 2;
constexpr PhasePromptFields kGaPrompt = {1, 2, PHASE_GO_AROUND, PAGE_PERF_APPR};

int32_t GoAround(const PerfPlan& pp, int32_t) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, pp);
  const PhasePromptFields prompt = {kGaPrompt.kSmall, kGaPrompt.kLarge, PHASE_GO_AROUND, pp.lAppr};
  const int32_t alts[] = {PF_PerfGoAroundThrRed, PF_PerfGoAroundAcc, PF_PerfGoAroundEngOutAcc};
  if (Phase(s) == PHASE_GO_AROUND) {
    Prompt(s, kPrGaNext, FIELD_VALUE);
    Prompt(s, kPrGaNextPhase, FIELD_VALUE);
    // While the go-around is flown the altitudes are fixed: values turn green and brackets become
    // dashes. In another phase only the green is undone.
    for (int32_t id : alts) {
      if (Df(v, id).lState == FIELD_VALUE) St(v, id, FIELD_GREEN);
      else if (Df(v, id).lState == FIELD_BRACKETS) St(v, id, FIELD_DASHES_FIXED);
    }
    ActivationPrompt(s, prompt);
  } else {
    Prompt(s, kPrGaNext, FIELD_BLANK);
    Prompt(s, kPrGaNextPhase, FIELD_BLANK);
    for (int32_t id : alts)
      if (Df(v, id).lState == FIELD_GREEN) St(v, id, FIELD_VALUE);
    PrevPhasePrompt(s, prompt);
  }
  Title(s, PHASE_GO_AROUND);
  const bool spd = v.pv.lApprSpdValid == 1;
  for (int32_t id : {PF_PerfGoAroundFSpd, PF_PerfGoAroundSSpd, PF_PerfGoAroundOSpd})
    St(v, id, spd ? FIELD_VALUE : FIELD_DASHES_FIXED);
  if (spd) {
    // F is the plain take-off speed, without the factor the approach page applies, while S and O
    // are the approach speeds.
    v.pv.dGaSpdShown[0] = v.p.dToSpd[0];
    v.pv.dGaSpdShown[1] = v.p.dApprSpd[1];
    v.pv.dGaSpdShown[2] = v.p.dApprSpd[2];
  }
  return kStay;
}

int32_t GoAroundProc(const PerfPlan& pp, int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0: return PhasePromptKey(s, pp, {kGaPrompt.kSmall, kGaPrompt.kLarge, PHASE_GO_AROUND, pp.lAppr});
    // NEXT exists only in the go-around phase and leads back to the approach page.
    case 1: return PromptShown(s, kPrGaNext) ? pp.lAppr : kProcNotAllowed;
    default: return kStay;
  }
}

// ---- MajPerf ----

// A PERF page shown: rebuilt in place up to its phase (its enter handler
// with the value given), else the page of the phase flown.
struct PhaseStep {
  // lLastPhase is the last phase in which the page stays up; in a later one MajPerf leaves it.
  // lRebuild is the value handed to the page's enter handler.
  int32_t lPage;
  int32_t lLastPhase;
  int32_t lRebuild;
};

int32_t NextPerfPage(const PerfPlan& pp, int32_t lPage, int32_t lPhase) {
  // From take-off the next page is always the climb, whatever the phase. From climb and cruise the
  // phase picks the page, so a climb that goes straight into descent skips cruise. -1 tells there
  // is no page to go to.
  if (lPage == pp.lTo) return pp.lClb;
  if (lPage == pp.lClb) return lPhase == PHASE_CRUISE ? pp.lCrz : lPhase == PHASE_DESCENT ? pp.lDes : pp.lAppr;
  if (lPage == pp.lCrz) return lPhase == PHASE_DESCENT ? pp.lDes : pp.lAppr;
  if (lPage == pp.lDes) return pp.lAppr;
  if (lPage == pp.lAppr) return pp.lGa;
  return -1;
}

// The chain of a plan's PERF pages; false when the page is none of them.
bool MajPlanPerf(McduState& s, const PerfPlan& pp, int32_t lPage) {
  // The rebuild value is 1 for take-off, so it counts as a refresh and a pending derate
  // confirmation is kept. The others get 0, as on entry, and so have their titles and phase
  // prompts set again.
  const PhaseStep steps[] = {{pp.lTo, PHASE_TAKE_OFF, 1},  {pp.lClb, PHASE_CLIMB, 0},
                             {pp.lCrz, PHASE_CRUISE, 0},   {pp.lDes, PHASE_DESCENT, 0},
                             {pp.lAppr, PHASE_APPROACH, 0}, {pp.lGa, PHASE_GO_AROUND, 0}};
  for (const PhaseStep& st : steps) {
    if (st.lPage != lPage) continue;
    const int32_t ph = Phase(s);
    // The phase numbers are compared by size, so this relies on them rising in flight order.
    if (ph <= st.lLastPhase) {
      if (PageFn init = s.Pages[lPage].pfInit) {
        const int32_t r = init(st.lRebuild);
        // An enter handler may itself answer with another page, as Crz does in descent; that page
        // is then shown instead of redrawing this one.
        if (r >= 0 && r < Traits::kPages) {
          if (ChangePage(r) == 0) RedrawPage();
          return true;
        }
      }
      DispAllFields(1);
    } else if (const int32_t next = NextPerfPage(pp, lPage, ph); next >= 0 && ChangePage(next) == 0) {
      RedrawPage();
    }
    return true;
  }
  return false;
}

}  // namespace

// ---- Catalogue ----

void FillPerfTakeOff(const Catalog& cat) {
  McduState& s = State();
  BindCells(s, cat);
  // Bound without procedures, because the loop would give slot 0 the value 0, which means page
  // entry. The next statement ties it to mode 3, the derate confirmation after an entry.
  Bind(cat, PAGE_PERF_TAKE_OFF, kToLines, kToFields, kToKeys, InitPerfTakeOff, 0, true);
  SetPageProc(PAGE_PERF_TAKE_OFF, 0, 3, InitPerfTakeOff);
  // Fields keep their number when bound again, so the variants must follow Bind and replace its
  // rows without disturbing the keys.
  if (cat.bDerated) PutRow(s, cat, PAGE_PERF_TAKE_OFF, kToFieldFlex, kToFlexDerated);
  if (cat.bUnitLb) {
    PutRow(s, cat, PAGE_PERF_TAKE_OFF, kToFieldShift, kToShiftFeet);
    PutRow(s, cat, PAGE_PERF_TAKE_OFF, kToFieldUnit, kToShiftUnitFeet);
  }
}
void FillPerfClb(const Catalog& cat) {
  BindCells(State(), cat);
  // Three procedure slots: the 6L key, the preselected speed and the PRED TO level. Cruise has no
  // PRED TO field and needs only two.
  Bind(cat, PAGE_PERF_CLIMB, kClbLines, kClbFields, kClbKeys, Traite_PerfClb, 3, true);
}
void FillPerfCrz(const Catalog& cat) {
  BindCells(State(), cat);
  Bind(cat, PAGE_PERF_CRUISE, kCrzLines, kCrzFields, kCrzKeys, Traite_PerfCrz, 2, true);
}
void FillPerfDes(const Catalog& cat) {
  BindCells(State(), cat);
  Bind(cat, PAGE_PERF_DESCENT, kDesLines, kDesFields, kDesKeys, Traite_PerfDes, 3, true);
}
void FillPerfAppr(const Catalog& cat) {
  McduState& s = State();
  // No cells are bound since no row of this page shows one, and no static NEXT PHASE lines since
  // that prompt comes and goes as a field.
  Bind(cat, PAGE_PERF_APPR, kApprLines, kApprFields, kApprKeys, Traite_PerfApproach, 4, false);
  if (cat.bUnitLb) {
    // A copy of the row with only the mask changed, so position and descriptor stay those of the
    // table.
    Row qnh = kApprFields[kApprFieldQnh];
    qnh.szMask = kQnhInHg;
    PutRow(s, cat, PAGE_PERF_APPR, kApprFieldQnh, qnh);
  }
}
void FillPerfGoAround(const Catalog& cat) {
  McduState& s = State();
  // Written out and not passed to Bind, as this page has no static lines in code and only two
  // procedures.
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kGaFields)); ++k)
    PutRow(s, cat, PAGE_PERF_GO_AROUND, k, kGaFields[k]);
  for (const Key& k : kGaKeys) SetLskAction(PAGE_PERF_GO_AROUND, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < 2; ++k) SetPageProc(PAGE_PERF_GO_AROUND, k, k, Traite_PerfGoAround);
}

// ---- Handlers of the primary plan ----

int32_t InitPerfTakeOff(int32_t lMode) { return TakeOff(kPrimary, lMode); }
int32_t LskPerfTakeOff(int32_t lSlot) { return LskTakeOff(kPrimary, lSlot); }
int32_t ClrPerfTakeOff(int32_t lSlot) { return ClrTakeOff(kPrimary, lSlot); }
int32_t InitPerfClb(int32_t lRebuild) { return Clb(kPrimary, lRebuild); }
int32_t Traite_PerfClb(int32_t lValue) { return ClbProc(kPrimary, lValue); }
int32_t LskPerfClb(int32_t lSlot) { return LskClb(kPrimary, lSlot); }
int32_t InitPerfCrz(int32_t lRebuild) { return Crz(kPrimary, lRebuild); }
int32_t Traite_PerfCrz(int32_t lValue) { return CrzProc(kPrimary, lValue); }
int32_t LskPerfCrz(int32_t lSlot) { return LskCrz(kPrimary, lSlot); }
int32_t InitPerfDes(int32_t lRebuild) { return Des(kPrimary, lRebuild); }
int32_t Traite_PerfDes(int32_t lValue) { return DesProc(kPrimary, lValue); }
int32_t LskPerfDes(int32_t lSlot) { return LskDes(kPrimary, lSlot); }
int32_t InitPerfApproach(int32_t lRebuild) { return Appr(kPrimary, lRebuild); }
int32_t LskPerfApproach(int32_t lSlot) { return LskAppr(kPrimary, lSlot); }
int32_t ChkPerfApproach(int32_t lSlot) { return ChkAppr(kPrimary, lSlot); }
int32_t Traite_PerfApproach(int32_t lValue) { return ApprProc(kPrimary, lValue); }
int32_t InitPerfGoAround(int32_t lRebuild) { return GoAround(kPrimary, lRebuild); }
int32_t Traite_PerfGoAround(int32_t lValue) { return GoAroundProc(kPrimary, lValue); }

int32_t QuitPerf(int32_t) {
  // An approach activation left unconfirmed is dropped on leaving, so a later page starts with
  // ACTIVATE again and one press does not confirm it.
  if (SSteerer* st = State().links.pSteerer) st->lActApprConfirm = 0;
  return kStay;
}

void MajPerf() {
  McduState& s = State();
  const int32_t page = s.Rec.lCurPage;
  if (MajPlanPerf(s, kPrimary, page)) return;
  // The secondary plan's PERF pages follow the flown phase only while the
  // secondary is sequenced with the primary.
  const SPlanner* pl = s.links.pPlanner;
  // Without a link the secondary pages stay as they are when the phase changes.
  if (pl && pl->lSecLinked == 1) MajPlanPerf(s, kSecondary, page);
}


// ---- The secondary plan's PERF pages ----
//
// Twins of the pages above on the secondary plan's descriptors and cells:
// fewer fields (no title, no engine-out display, no PRED TO, no step line),
// and live values (FCU selection, STEERER target, " UTC", the phase prompt
// hidden) only while the flown phase is the page's and the secondary plan
// is linked to the active one.

namespace {

bool Linked(const SPlanner& pl) { return pl.lSecLinked == 1; }
// Both conditions are needed: a secondary plan that is not linked shows its own planned values
// even while the same phase is being flown.
bool Live(const McduState& s, const SPlanner& pl, int32_t lPhase) { return Phase(s) == lPhase && Linked(pl); }

// The 6L prompt of a SEC page: "PREV" / "<PHASE" on texts kSmall, kLarge.
void SecPhasePrompt(McduState& s, int32_t kSmall, int32_t kLarge, bool bLive) {
  // Blanked and not emptied, so a "PREV" already on the screen is erased. SecPrev then no longer
  // finds the text and refuses the key.
  if (bLive) {
    TextState(s, kSmall, FIELD_BLANK);
    TextState(s, kLarge, FIELD_BLANK);
  } else {
    Text(s, kSmall, "PREV", FIELD_VALUE);
    Text(s, kLarge, "<PHASE", FIELD_VALUE, 1);
  }
}
// A SEC 6L procedure: the page before when the prompt shows, else "NOT ALLOWED".
int32_t SecPrev(const McduState& s, int32_t kSmall, int32_t lPage) {
  return TextIs(s, kSmall, "PREV") ? lPage : kProcNotAllowed;
}
// A field redrawn only on its own page (an enter handler runs before the
// page is shown).
void DispOn(const McduState& s, int32_t lPage, int32_t lField) {
  if (s.Rec.lCurPage == lPage) DispField(lField, 1);
}

constexpr Line kSecToTitle = {0, ".SEC.....TAKE.OFF.......", ".BBB.....BBBB.BBB......."};
// Without the title row every field stands one lower than in kToFields, and so do the numbers in
// kSecToKeys and the constants below.
constexpr Row kSecToFields[] = {
    {3, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffV1},
    {5, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffVr},
    {7, 1, 2, C, -1, "###", kPl, PF_SecPerfTakeOffV2},
    {9, 1, 1, C, -1, "\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfTakeOffTransAlt},
    {11, 1, 1, C, -1, "#####", kPl, PF_SecPerfTakeOffThrRed},
    {11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfTakeOffAcc},
    {11, 20, 1, C, -1, "#####", kPl, PF_SecPerfTakeOffEngOutAcc},
    {9, 21, 2, C, 0, "###\x17", kPl, PF_SecPerfTakeOffFlexTemp},
    {7, 17, 2, C, -1, "##", kPl, PF_SecPerfTakeOffFlaps},
    {7, 19, 2, C, -1, "/###.#", kPl, PF_SecPerfTakeOffThs},
    {5, 20, 2, C, -1, "#####", kPl, PF_SecPerfTakeOffToShift},
    {3, 21, 2, G, -1, "###", kPl, PF_SecPerfTakeOffRwy},
    {5, 17, 1, W, -1, "[M]", kPr, 1},
    {3, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOffFSpd},
    {5, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOffSSpd},
    {7, 10, 2, G, -1, "###", kPl, PF_SecPerfTakeOffOSpd},
    {8, 12, 1, W, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kTx, 0},
    {9, 13, 1, A, -1, "############", kTx, 1},
};
constexpr Row kSecToFlexDerated = {9, 22, 2, C, 0, "\xA3\xA3\xA3", kPl, PF_SecPerfTakeOffFlexTemp};
constexpr Row kSecToShiftFeet = {5, 19, 2, C, -1, "######", kPl, PF_SecPerfTakeOffToShift};
constexpr Row kSecToShiftUnitFeet = {5, 15, 1, W, -1, "[FT]", kPr, 1};
// One less than the primary's numbers, for want of the title row.
constexpr int32_t kSecToFieldFlex = 7, kSecToFieldShift = 10, kSecToFieldUnit = 12, kSecToFieldLabel = 16,
                  kSecToFieldConfirm = 17;
constexpr Key kSecToKeys[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3},  {4, 3, 4},
                              {7, 1, 10}, {8, 3, 8}, {9, 1, 7}, {10, 1, 6}, {11, 2, PAGE_SEC_PERF_CLIMB}};

constexpr Line kSecClbTitle = {0, ".SEC.......CLB..........", ".BBB.......BBB.........."};
// Shares texts, prompts and cells with the primary climb page, so the two tables must keep the
// same prompt meanings: 1 and 2 the stars, 3 PRESEL and 4 SELECTED.
constexpr Row kSecClbFields[] = {
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {7, 2, 1, G, -1, "###", kCl, kCellMgdSpd},
    {7, 5, 1, G, -1, "/###", kCl, kCellMgdMach},
    {9, 2, 1, C, 1, "###", kPl, PF_SecPerfClbSelSpd},
    {9, 5, 1, C, -1, "/###", kPl, PF_SecPerfClbSelMach},
    {12, 2, 1, W, -1, "########", kTx, 0},
    {13, 1, 2, W, -1, "###########", kTx, 1},
    {7, 1, 2, G, -1, "*", kPr, 1},
    {9, 1, 2, C, -1, "*", kPr, 2},
    {8, 2, 1, W, -1, "PRESEL", kPr, 3},
    {8, 5, 1, W, -1, "SELECTED", kPr, 4},
};
constexpr Key kSecClbKeys[] = {{1, 1, 1}, {3, 1, 4}, {5, 9, 0}, {11, 2, PAGE_SEC_PERF_CRUISE}};

// Prompts keep the numbers of the primary cruise page, which lets CrzProc and ResetSpeedLabels
// serve both.
constexpr Row kSecCrzFields[] = {
    {2, 11, 1, W, -1, "####", kTx, 0},
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {3, 11, 2, G, -1, "####", kCl, kCellDestUtc},
    {3, 20, 2, G, -1, "###.#", kCl, kCellDestEfob},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {7, 2, 1, G, -1, "###", kCl, kCellMgdSpd},
    {7, 5, 1, G, -1, "/###", kCl, kCellMgdMach},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {7, 1, 2, G, -1, "*", kPr, 1},
    {9, 1, 2, C, -1, "*", kPr, 2},
    {8, 2, 1, W, -1, "PRESEL", kPr, 3},
    {8, 2, 1, W, -1, "SELECTED", kPr, 4},
    {9, 2, 1, C, 1, "###", kPl, PF_SecPerfCrzSelSpd},
    {11, 15, 2, W, -1, "STEP ALTS>", kPr, 5},
};
constexpr Key kSecCrzKeys[] = {{1, 1, 4}, {3, 1, 13}, {5, 9, 0}, {11, 2, PAGE_SEC_PERF_DESCENT}};

// SELECTED is prompt 0 here but prompt 1 on the primary page, where 0 is the title; SecDes uses
// its own constant for it.
constexpr Row kSecDesFields[] = {
    {2, 11, 1, W, -1, "####", kTx, 0},
    {3, 1, 2, G, -1, "########", kCl, kCellActMode},
    {3, 11, 2, G, -1, "####", kCl, kCellDestUtc},
    {3, 20, 2, G, -1, "###.#", kCl, kCellDestEfob},
    {5, 1, 1, C, -1, "\xA3\xA3\xA3", kPl, PF_SecInitACostIndex},
    {7, 2, 1, C, 1, "###", kPl, PF_SecPerfDesMach},
    {7, 5, 1, C, 1, "/###", kPl, PF_SecPerfDesSpd},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {8, 2, 1, W, -1, "SELECTED", kPr, 0},
    {9, 2, 1, G, -1, "###", kCl, kCellSelMach},
    {9, 5, 1, G, -1, "/###", kCl, kCellSelSpd},
};
constexpr Key kSecDesKeys[] = {{1, 1, 4}, {2, 3, 5}, {5, 9, 0}, {11, 2, PAGE_SEC_PERF_APPR}};

// The order repeats kApprFields up to the approach configurations, one number lower. After that
// the NEXT and engine-out rows are left out and MDH is prompt 5.
constexpr Row kSecApprFields[] = {
    {3, 13, 2, G, -1, "###", kPl, PF_SecPerfApproachFSpd},
    {5, 13, 2, G, -1, "###", kPl, PF_SecPerfApproachSSpd},
    {7, 13, 2, G, -1, "###", kPl, PF_SecPerfApproachOSpd},
    {3, 1, 2, C, -1, "#### ", kPl, PF_SecPerfApproachQnh},
    {5, 1, 2, C, -1, "###\x17", kPl, PF_SecPerfApproachTemp},
    {9, 1, 1, C, -1, "#####", kPl, PF_SecPerfApproachTransAlt},
    {7, 1, 2, C, -1, "@@@\x17", kPl, PF_SecPerfApproachWindDir},
    {7, 5, 2, C, -1, "/@@@", kPl, PF_SecPerfApproachWindSpd},
    {11, 1, 1, C, -1, "###", kPl, PF_SecPerfApproachVapp},
    {11, 12, 2, G, -1, "###", kPl, PF_SecPerfApproachVls},
    {3, 19, 2, G, -1, "######", kPl, PF_SecPerfApproachName},
    {5, 20, 2, C, -1, "#####", kPl, PF_SecPerfApproachMda},
    {7, 21, 2, C, -1, "\xA3\xA3\xA3\xA3", kPl, PF_SecPerfApproachDh},
    {9, 19, 1, C, -1, "######", kTx, 0},
    {11, 20, 1, C, -1, "#####", kTx, 1},
    {12, 2, 1, W, -1, "PREV", kPr, 1},
    {13, 1, 2, W, -1, "<PHASE", kPr, 2},
    {6, 22, 1, W, -1, "DH", kPr, 3},
    {4, 21, 1, W, -1, "MDA", kPr, 4},
    {6, 1, 1, W, -1, "########", kTx, 2},
    {4, 21, 1, W, -1, "MDH", kPr, 5},
};
constexpr Key kSecApprKeys[] = {{0, 1, 3}, {1, 1, 4}, {2, 3, 6},  {3, 1, 5},  {4, 1, 8},  {5, 9, 0},
                                {7, 1, 11}, {8, 1, 12}, {9, 9, 1}, {10, 9, 2}, {11, 2, PAGE_SEC_PERF_GO_AROUND}};

constexpr Row kSecGaFields[] = {
    {3, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAroundFSpd},
    {5, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAroundSSpd},
    {7, 10, 2, G, -1, "###", kPl, PF_SecPerfGoAroundOSpd},
    {12, 2, 1, W, -1, "########", kTx, 1},
    {13, 1, 2, W, -1, "###########", kTx, 2},
    {12, 20, 1, W, -1, "NEXT", kPr, 1},
    {13, 19, 2, W, -1, "PHASE>", kPr, 2},
    {11, 1, 1, C, -1, "#####", kPl, PF_SecPerfGoAroundThrRed},
    {11, 6, 1, C, -1, "/\xA3\xA3\xA3\xA3\xA3", kPl, PF_SecPerfGoAroundAcc},
    {11, 20, 1, C, -1, "#####", kPl, PF_SecPerfGoAroundEngOutAcc},
};
constexpr Key kSecGaKeys[] = {{4, 3, 7}, {5, 9, 0}, {10, 1, 9}, {11, 9, 1}};

// Guards the field numbers of the secondary pages in the same way as the assertion on the primary
// tables: counts only, not order.
static_assert(std::size(kSecToFields) == 18 && std::size(kSecClbFields) == 12 && std::size(kSecCrzFields) == 15 &&
              std::size(kSecDesFields) == 12 && std::size(kSecApprFields) == 21 && std::size(kSecGaFields) == 10);

// Fields, keys and the procedure run by every procedure slot of a page in
// the order of its table; the page file or the lines given draw the rest.
template <size_t NF, size_t NK>
void BindSec(const Catalog& cat, int32_t lPage, const Row (&rows)[NF], const Key (&keys)[NK], PageFn proc,
             int32_t lProcs) {
  McduState& s = State();
  // Done for every secondary page, even one without cells; binding again only resets the cells to
  // blank until an enter handler fills them.
  BindCells(s, cat);
  for (int32_t k = 0; k < static_cast<int32_t>(NF); ++k) PutRow(s, cat, lPage, k, rows[k]);
  for (const Key& k : keys) SetLskAction(lPage, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < lProcs; ++k) SetPageProc(lPage, k, k, proc);
}

// ---- SEC TAKE OFF ----

int32_t SecEndDerate(int32_t lFlexState) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kResEntryRefused;
  View v = ViewOf(s, *rec, kSecondary);
  // Same order as EndDerate, with this page's field numbers: erase the confirmation, take it out
  // of the drawing, then redraw the flex field it covered.
  Text(s, kTxToLabel, "drt to-flx to", FIELD_VALUE);
  TextState(s, kTxToConfirm, FIELD_BLANK);
  St(v, PF_PerfTakeOffFlexTemp, lFlexState);
  DispField(kSecToFieldLabel, 1);
  DispField(kSecToFieldConfirm, 1);
  TextState(s, kTxToConfirm, FIELD_EMPTY);
  DispField(kSecToFieldFlex, 1);
  ToPending(s, kSecondary) = 0;
  return 0;
}

int32_t SecTakeOff(int32_t lMode) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, kSecondary);
  // As on the primary page, mode 3 only asks for the confirmation of a derate and leaves the rest
  // alone.
  if (lMode == 3) {
    if (HostDerated(s) && v.p.lDeratedTo == 1) {
      char sz[24];
      std::snprintf(sz, sizeof sz, "CONFIRM %02d%c*", v.p.lFlexTemp, '%');
      Text(s, kTxToLabel, "derated to", FIELD_AMBER);
      Text(s, kTxToConfirm, sz, FIELD_VALUE, 1);
      ToPending(s, kSecondary) = 1;
      DispField(kSecToFieldLabel, 1);
      DispField(kSecToFieldConfirm, 1);
    }
    return kStay;
  }
  Prompt(s, kPrUnit, FIELD_VALUE);
  v.p.lToShift = UnitLb(s) ? static_cast<int32_t>(v.p.lToShiftM * kFtPerM) : v.p.lToShiftM;
  const int32_t spd = v.pv.lToSpdValid == 1 ? FIELD_VALUE : FIELD_DASHES_FIXED;
  for (int32_t id : {PF_PerfTakeOffFSpd, PF_PerfTakeOffSSpd, PF_PerfTakeOffOSpd}) St(v, id, spd);
  // Unlike the primary handler, this one sets only the runway's state and does not touch that of
  // the shift. Nor does it freeze entries in the take-off phase.
  St(v, PF_PerfTakeOffRwy, v.p.ProcRwy[0].szRwy[0] != '\0' ? FIELD_VALUE : FIELD_DASHES_FIXED);
  Text(s, kTxToLabel, HostDerated(s) ? "drt to-flx to" : " flex to temp", FIELD_VALUE);
  // Entering the page forgets a pending derate; a refresh keeps it.
  if (lMode == 0) ToPending(s, kSecondary) = 0;
  // The amber label and the confirmation text belong together, so without a pending derate the
  // text is emptied and cannot cover the flex field.
  if (ToPending(s, kSecondary) == 1) Text(s, kTxToLabel, "derated to", FIELD_AMBER);
  else TextState(s, kTxToConfirm, FIELD_EMPTY);
  DispOn(s, PAGE_SEC_PERF_TAKE_OFF, kSecToFieldFlex);
  return kStay;
}

// ---- SEC CLB ----

int32_t SecClb(int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, kSecondary);
  const SSteerer* st = s.links.pSteerer;
  const SFcu* fcu = Fcu(s);
  const bool live = Live(s, *rec, PHASE_CLIMB);

  if (lRebuild == 0)
    for (int32_t k = 0; k < 2; ++k) TextState(s, k, FIELD_EMPTY);
  Prompt(s, kPrStar3L, FIELD_BLANK);
  Prompt(s, kPrStar4L, FIELD_BLANK);
  ResetSpeedLabels(s);
  CellState(s, kCellActMode, FIELD_DASHES_FIXED);
  CellState(s, kCellMgdMach, FIELD_BLANK);
  St(v, PF_PerfClbSelMach, FIELD_BLANK);
  Df(v, PF_PerfClbSelMach).lEntered = 0;
  St(v, PF_PerfClbSelSpd, FIELD_BLANK);

  const double crzFt = v.p.lCrzFl * 100.0;
  // Same three sources as on the primary page: predictions capped by limit and constraint, then
  // green dot once the fuel is planned, else dashes.
  if (PredValid(v)) {
    double spd = v.p.dClbManSpd;
    if (v.p.lClbSpdLimOn == 1 && v.p.lClbSpdLimAlt > Altitude(s) && v.p.dClbSpdLim < spd) spd = v.p.dClbSpdLim;
    if (v.p.lClbSpdCstr == 1 && v.p.dClbSpdCstr < spd) spd = v.p.dClbSpdCstr;
    const double mach = v.pv.dPerfShown[3];
    CellValue(s, kCellMgdSpd, spd, FIELD_VALUE);
    CellValue(s, kCellMgdMach, mach, MachBelowCrz(s, v.p.dClbManSpd, mach, crzFt) ? FIELD_VALUE : FIELD_BLANK);
  } else if (FuelPlanned(v)) {
    const double gd = v.p.dToSpd[2];
    CellValue(s, kCellMgdSpd, gd, FIELD_VALUE);
    CellValue(s, kCellMgdMach, MachOf(s, gd, v.p.lFromElev), FIELD_VALUE);
  } else {
    CellState(s, kCellMgdSpd, FIELD_DASHES_FIXED);
    CellState(s, kCellMgdMach, FIELD_DASHES_FIXED);
  }

  DataField& sel = Df(v, PF_PerfClbSelSpd);
  DataField& selMach = Df(v, PF_PerfClbSelMach);
  if (live) {
    if (st && st->lSpdMode != 0) {
      ActMode(v, kManaged);
      Prompt(s, kPrSelected, FIELD_BLANK);
      if (st->lHoldActive == 1) {
        CellValue(s, kCellMgdSpd, st->dSpdTarget, FIELD_VALUE);
        CellValue(s, kCellMgdMach, MachOf(s, st->dSpdTarget, PressAlt(s)), FIELD_VALUE);
      }
    } else {
      // The FCU's selection becomes the plan's preselection, shown green.
      ActMode(v, kSelected);
      sel.lState = selMach.lState = FIELD_GREEN;
      // As in Clb, a non-zero word means the FCU selects a Mach, and the other half of the pair is
      // derived from the ratio at the present altitude.
      const bool mach = fcu && fcu->lSpdManaged != 0;
      const double ktpm = KtPerMach(s, PressAlt(s));
      if (!mach) {
        v.p.dClbSelSpd = fcu ? fcu->dSelSpd : 0.0;
        v.p.dClbSelMach = ktpm > 0.0 ? v.p.dClbSelSpd / ktpm : 0.0;
      } else {
        v.p.dClbSelMach = fcu->dSelMach;
        v.p.dClbSelSpd = fcu->dSelMach * ktpm;
      }
      sel.lEntered = mach ? 0 : 1;
      selMach.lEntered = mach ? 1 : 0;
      Prompt(s, kPrSelected, FIELD_VALUE);
    }
  } else {
    Prompt(s, kPrPresel, FIELD_VALUE);
    // A live selection above leaves its entry mark set, so after the climb a speed selected on the
    // FCU continues here as the plan's preselection.
    if (sel.lEntered == 1) {
      ActMode(v, kSelected);
      Prompt(s, kPrStar3L, FIELD_VALUE);
      sel.lState = FIELD_VALUE;
      if (Df(v, PF_InitACrzFl).lState == FIELD_VALUE && MachBelowCrz(s, v.p.dClbSelSpd, v.p.dClbSelMach, crzFt)) {
        selMach.lState = FIELD_GREEN;
        selMach.lEntered = 0;
      }
    } else {
      ActMode(v, kManaged);
      Prompt(s, kPrStar4L, FIELD_VALUE);
      sel.lState = FIELD_BRACKETS;
    }
  }
  if (lRebuild == 0) SecPhasePrompt(s, 0, 1, live);
  return kStay;
}

int32_t SecClbProc(int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0: return SecPrev(s, 0, PAGE_SEC_PERF_TAKE_OFF);
    // The primary's procedure can be used because it reaches its descriptors through the plan it
    // is given.
    case 1: return ClbProc(kSecondary, 1);
    case 2:
    case 3:
      SecClb(1);
      DispAllFields(1);
      return kStay;
    default: return kStay;
  }
}

int32_t SecLskClb(int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec || lSlot != kSlot3L) return kResEntryRefused;
  View v = ViewOf(s, *rec, kSecondary);
  DataField& sel = Df(v, PF_PerfClbSelSpd);
  // A linked plan refuses the key in climb and when nothing is preselected. Without the link the
  // key always puts the field back to the managed speed.
  if (Linked(*rec) && (Phase(s) == PHASE_CLIMB || sel.lEntered != 1)) return kResEntryRefused;
  sel.lEntered = 0;
  ActMode(v, kManaged);
  Prompt(s, kPrStar4L, FIELD_VALUE);
  sel.lState = FIELD_BRACKETS;
  Prompt(s, kPrStar3L, FIELD_BLANK);
  St(v, PF_PerfClbSelMach, FIELD_BLANK);
  DispAllFields(1);
  return 0;
}

// ---- SEC CRZ ----

constexpr int32_t kTxSecCrzTime = 0;

void SecCrzManaged(View& v, bool bLiveCruise) {
  McduState& s = v.s;
  if (!PredValid(v)) {
    if (FuelPlanned(v)) CellValue(s, kCellMgdSpd, v.p.dToSpd[2], FIELD_VALUE);
    return;
  }
  const SSteerer* st = s.links.pSteerer;
  const double crzSpd = v.p.dCrzManSpd, crzMach = v.pv.dPerfShown[5];
  // Which half of the cruise pair is shown is decided from the climb pair in dPerfShown[2] and
  // [3]. As on the primary page, the segment, the limit and the hold may then replace it in that
  // order.
  double value = MachAtOrBelow(s, v.pv.dPerfShown[2], v.pv.dPerfShown[3], v.p.lCrzFl * 100.0) ? crzMach : crzSpd;
  // Without a live cruise the plan's legs are searched, since an active segment belongs to the
  // plan being flown.
  if (bLiveCruise ? v.p.MachSeg.lMachSegOn == 1 : MachSegBeforeTc(v.p)) value = v.p.MachSeg.dCstMach;
  if (v.p.lClbSpdLimOn == 1 && v.p.lCrzFl * 100.0 < v.p.lClbSpdLimAlt)
    value = crzSpd < v.p.dClbSpdLim ? crzSpd : v.p.dClbSpdLim;
  // Holding in cruise, linked or not.
  if (st && st->lHoldActive == 1 && Phase(s) == PHASE_CRUISE) {
    const SFcu* fcu = Fcu(s);
    value = fcu && fcu->lSpdManaged != 0 ? MachOf(s, st->dSpdTarget, PressAlt(s)) : st->dSpdTarget;
  }
  CellValue(s, kCellMgdSpd, value, FIELD_VALUE);
  CellState(s, kCellMgdMach, FIELD_BLANK);
}

int32_t SecCrz(int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  // Entered in a linked descent: the active plan's PERF DES.
  if (Live(s, *rec, PHASE_DESCENT)) return PAGE_PERF_DESCENT;
  View v = ViewOf(s, *rec, kSecondary);
  const SSteerer* st = s.links.pSteerer;
  const bool live = Live(s, *rec, PHASE_CRUISE);

  if (lRebuild == 0)
    for (int32_t k = 0; k < 3; ++k) TextState(s, k, FIELD_EMPTY);
  Prompt(s, kPrStar3L, FIELD_BLANK);
  Prompt(s, kPrStar4L, FIELD_BLANK);
  ResetSpeedLabels(s);
  Prompt(s, kPrStepAlts, FIELD_BLANK);
  CellState(s, kCellMgdSpd, FIELD_DASHES_FIXED);
  CellState(s, kCellMgdMach, FIELD_BLANK);
  St(v, PF_PerfCrzSelSpd, FIELD_BLANK);

  DestValues(v);
  SecCrzManaged(v, live);

  DataField& sel = Df(v, PF_PerfCrzSelSpd);
  if (live) {
    ActMode(v, st && st->lSpdMode != 0 ? kManaged : kSelected);
  } else {
    Prompt(s, kPrPresel, FIELD_VALUE);
    // Either sign of a preselection is enough, and the entry mark is then set so that both agree
    // from here on.
    if (sel.lEntered == 1 || v.p.dCrzSelMach > 0.0) {
      sel.lState = FIELD_VALUE;
      sel.lEntered = 1;
      Prompt(s, kPrStar3L, FIELD_VALUE);
      ActMode(v, kSelected);
    } else {
      Prompt(s, kPrStar4L, FIELD_VALUE);
      sel.lState = FIELD_BRACKETS;
      ActMode(v, kManaged);
    }
  }
  if (v.p.lCrzFl > 0) Prompt(s, kPrStepAlts, FIELD_VALUE);
  if (lRebuild == 0) {
    // " UTC" needs a flight under way and a linked plan; otherwise the times are counted from
    // departure and labelled TIME.
    const bool utc = Phase(s) != PHASE_PREFLIGHT && Linked(*rec);
    Text(s, kTxSecCrzTime, utc ? " UTC" : "TIME", FIELD_VALUE);
    SecPhasePrompt(s, 1, 2, live);
  }
  return kStay;
}

int32_t SecCrzProc(int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0: return SecPrev(s, 1, PAGE_SEC_PERF_CLIMB);
    case 1: return CrzProc(kSecondary, 1);
    case 2:
    case 3: {
      // A page number comes back in a linked descent and is passed on without redrawing this page.
      const int32_t r = SecCrz(1);
      if (r >= 0) return r;
      DispAllFields(1);
      return kStay;
    }
    default: return kStay;
  }
}

int32_t SecLskCrz(int32_t lSlot) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kResEntryRefused;
  View v = ViewOf(s, *rec, kSecondary);
  DataField& sel = Df(v, PF_PerfCrzSelSpd);
  const bool presel = sel.lEntered == 1 || v.p.dCrzSelMach > 0.0;
  // 3L cancels a preselection outside cruise. Without the link it is accepted even when there is
  // none, as on the secondary climb page. The Mach must be zeroed too, or the next rebuild would
  // take it for a preselection again.
  if (lSlot == kSlot3L && Phase(s) != PHASE_CRUISE && (presel || !Linked(*rec))) {
    sel.lEntered = 0;
    v.p.dCrzSelMach = 0.0;
    // The managed speed is named as the enter handler does not name it.
    ActMode(v, "ECON");
    sel.lState = FIELD_BRACKETS;
    Prompt(s, kPrPresel, FIELD_EMPTY);
    Prompt(s, kPrSelected, FIELD_EMPTY);
    Prompt(s, kPrStar3L, FIELD_BLANK);
    Prompt(s, kPrStar4L, FIELD_VALUE);
    DispAllFields(1);
    return 0;
  }
  if (lSlot == kSlot5R && PromptShown(s, kPrStepAlts)) {
    if (ChangePage(PAGE_SEC_STEP_ALTS) == 0) RedrawPage();
    return 0;
  }
  return kResEntryRefused;
}

// ---- SEC DES ----

constexpr int32_t kPrSecDesSelected = 0;

int32_t SecDes(int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, kSecondary);
  const SSteerer* st = s.links.pSteerer;
  const SFcu* fcu = Fcu(s);
  const bool live = Live(s, *rec, PHASE_DESCENT);

  if (lRebuild == 0)
    for (int32_t k = 0; k < 3; ++k) TextState(s, k, FIELD_EMPTY);
  Prompt(s, kPrSecDesSelected, FIELD_BLANK);
  for (int32_t k : {kCellSelMach, kCellSelSpd}) CellState(s, k, FIELD_BLANK);
  St(v, PF_PerfDesMach, FIELD_DASHES);
  St(v, PF_PerfDesSpd, FIELD_DASHES);
  DestValues(v);

  double spd = 0.0, mach = 0.0;
  // Turns false when neither predictions nor a planned fuel give a pair; the dashes set above then
  // stay and the plan's values are not overwritten.
  bool shown = true;
  if (live) {
    spd = v.pv.dPerfShown[1];
    mach = v.pv.dPerfShown[0];
    // Only a constraint still below the aircraft and lower than the managed speed replaces it,
    // with its Mach taken at the constraint's altitude.
    if (v.p.lDesSpdCstr == 1 && v.p.dDesSpdCstrAlt > Altitude(s) && v.p.dDesSpdCstr < spd) {
      spd = v.p.dDesSpdCstr;
      mach = MachOf(s, spd, v.p.dDesSpdCstrAlt);
    }
    if (st && st->lSpdMode != 0) {
      ActMode(v, kManaged);
    } else {
      ActMode(v, kSelected);
      Prompt(s, kPrSecDesSelected, FIELD_VALUE);
      const SCompute* c = s.links.pCompute;
      if (fcu && fcu->lSpdManaged != 0) {
        CellValue(s, kCellSelMach, fcu->dSelMach, FIELD_GREEN, 1);
        if (c && c->CalcCrossoverAlt) {
          const double xo = c->CalcCrossoverAlt(fcu->dSelMach * KtPerMach(s, PressAlt(s)));
          if (xo <= PressAlt(s)) CellValue(s, kCellSelSpd, KtPerMach(s, xo) * fcu->dSelMach, FIELD_GREEN);
        }
      } else {
        // As on the primary page, a selected speed goes into the first cell of the row, whatever
        // the cell's name says.
        CellValue(s, kCellSelMach, fcu ? fcu->dSelSpd : 0.0, FIELD_GREEN, 1);
      }
    }
  } else {
    ActMode(v, kManaged);
    if (PredValid(v)) {
      spd = v.pv.dPerfShown[1];
      mach = v.pv.dPerfShown[0];
      // The limit counts before descent only when the whole cruise is below its altitude, as on
      // the primary page.
      if (v.p.lDesSpdLimOn == 1 && v.p.lDesSpdLimAlt > v.p.lCrzFl * 100.0 && spd > v.p.dDesSpdLim) {
        spd = v.p.dDesSpdLim;
        mach = MachOf(s, spd, v.p.lDesSpdLimAlt);
      }
    } else if (FuelPlanned(v)) {
      spd = v.p.dToSpd[2];
      mach = MachOf(s, spd, v.p.lDestElev);
    } else {
      shown = false;
    }
  }
  if (shown) {
    // Stores the pair in the plan except where the crew made an entry. An entry keeps the normal
    // colour even in a live descent, where the managed half turns green.
    DesManaged(v, spd, mach);
    for (int32_t id : {PF_PerfDesMach, PF_PerfDesSpd})
      St(v, id, Df(v, id).lEntered == 1 ? FIELD_VALUE : (live ? FIELD_GREEN : FIELD_VALUE));
  }
  if (lRebuild == 0) {
    const bool utc = Phase(s) != PHASE_PREFLIGHT && Linked(*rec);
    Text(s, kTxSecCrzTime, utc ? " UTC" : "TIME", FIELD_VALUE);
    SecPhasePrompt(s, 1, 2, live);
  }
  return kStay;
}

int32_t SecDesProc(int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0: return SecPrev(s, 1, PAGE_SEC_PERF_CRUISE);
    case 2:
    case 3:
      SecDes(1);
      DispAllFields(1);
      return kStay;
    default: return kStay;
  }
}

// ---- SEC APPR and GO AROUND ----

int32_t SecApprProc(int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    // PREV always leads to the secondary descent page, without the go-around case of the primary.
    case 0: return PromptShown(s, kPrPrev) ? PAGE_SEC_PERF_DESCENT : kProcNotAllowed;
    case 1:
    case 2: {
      SPlanner* rec = PlannerOf(s);
      if (!rec) return kStay;
      FPLN& p = PlanOf(*rec, kSecondary);
      // Value 2 is FULL and stored as 1, value 1 is CONF 3 and stored as 0, as in ApprProc; only
      // the numbers of the redrawn fields differ.
      p.lLdgConf = lValue == 2 ? 1 : 0;
      LdgConf(s, p.lLdgConf);
      DispField(kSecApprFieldConf3, 1);
      DispField(kSecApprFieldFull, 1);
      return kStay;
    }
    default: return kStay;
  }
}

int32_t SecGoAround(int32_t) {
  McduState& s = State();
  SPlanner* rec = PlannerOf(s);
  if (!rec) return kStay;
  View v = ViewOf(s, *rec, kSecondary);
  const bool live = Live(s, *rec, PHASE_GO_AROUND);
  Prompt(s, kPrGaNext, live ? FIELD_VALUE : FIELD_BLANK);
  Prompt(s, kPrGaNextPhase, live ? FIELD_VALUE : FIELD_BLANK);
  // Called on a refresh too, unlike on the climb, cruise and descent pages, so the prompt follows
  // a change of phase at once. PREV and NEXT are opposites here: one is shown only when the other
  // is not.
  SecPhasePrompt(s, 1, 2, live);
  const bool spd = v.pv.lApprSpdValid == 1;
  for (int32_t id : {PF_PerfGoAroundFSpd, PF_PerfGoAroundSSpd, PF_PerfGoAroundOSpd})
    St(v, id, spd ? FIELD_VALUE : FIELD_DASHES_FIXED);
  if (spd) {
    v.pv.dGaSpdShown[0] = v.p.dToSpd[0];
    v.pv.dGaSpdShown[1] = v.p.dApprSpd[1];
    v.pv.dGaSpdShown[2] = v.p.dApprSpd[2];
  }
  return kStay;
}

int32_t SecGoAroundProc(int32_t lValue) {
  McduState& s = State();
  if (lValue == 0 && TextIs(s, 1, "PREV")) return PAGE_SEC_PERF_APPR;
  // After a live go-around the next phase page is the climb of the secondary plan, where the
  // primary page leads to its approach.
  if (lValue == 1 && PromptShown(s, kPrGaNext)) return PAGE_SEC_PERF_CLIMB;
  return kProcNotAllowed;
}

}  // namespace

void FillSecPerfTakeOff(const Catalog& cat) {
  McduState& s = State();
  // The title is a static line because the secondary pages have no title field to turn green.
  PutLine(PAGE_SEC_PERF_TAKE_OFF, kSecToTitle);
  for (const Line& l : kToLines) PutLine(PAGE_SEC_PERF_TAKE_OFF, l);
  for (const Line& l : kNextPhase) PutLine(PAGE_SEC_PERF_TAKE_OFF, l);
  // As for the primary page, no procedures are bound here and slot 0 is given mode 3 separately;
  // the variants for derate and feet then replace single fields.
  BindSec(cat, PAGE_SEC_PERF_TAKE_OFF, kSecToFields, kSecToKeys, InitSecPerfTakeOff, 0);
  SetPageProc(PAGE_SEC_PERF_TAKE_OFF, 0, 3, InitSecPerfTakeOff);
  if (cat.bDerated) PutRow(s, cat, PAGE_SEC_PERF_TAKE_OFF, kSecToFieldFlex, kSecToFlexDerated);
  if (cat.bUnitLb) {
    PutRow(s, cat, PAGE_SEC_PERF_TAKE_OFF, kSecToFieldShift, kSecToShiftFeet);
    PutRow(s, cat, PAGE_SEC_PERF_TAKE_OFF, kSecToFieldUnit, kSecToShiftUnitFeet);
  }
}
void FillSecPerfClb(const Catalog& cat) {
  PutLine(PAGE_SEC_PERF_CLIMB, kSecClbTitle);
  for (const Line& l : kClbLines) PutLine(PAGE_SEC_PERF_CLIMB, l);
  for (const Line& l : kNextPhase) PutLine(PAGE_SEC_PERF_CLIMB, l);
  BindSec(cat, PAGE_SEC_PERF_CLIMB, kSecClbFields, kSecClbKeys, Traite_SecPerfClb, 2);
}
void FillSecPerfCrz(const Catalog& cat) {
  // No static lines are written here; only fields, keys and procedures are set.
  BindSec(cat, PAGE_SEC_PERF_CRUISE, kSecCrzFields, kSecCrzKeys, Traite_SecPerfCrz, 2);
}
void FillSecPerfDes(const Catalog& cat) {
  BindSec(cat, PAGE_SEC_PERF_DESCENT, kSecDesFields, kSecDesKeys, Traite_SecPerfDes, 2);
}
void FillSecPerfAppr(const Catalog& cat) {
  // Three procedures: 6L and the two landing configurations. 6R goes to the secondary go-around
  // page directly through its key.
  BindSec(cat, PAGE_SEC_PERF_APPR, kSecApprFields, kSecApprKeys, Traite_SecPerfApproach, 3);
  if (cat.bUnitLb) {
    Row qnh = kSecApprFields[kSecApprFieldQnh];
    qnh.szMask = kQnhInHg;
    PutRow(State(), cat, PAGE_SEC_PERF_APPR, kSecApprFieldQnh, qnh);
  }
}
void FillSecPerfGoAround(const Catalog& cat) {
  BindSec(cat, PAGE_SEC_PERF_GO_AROUND, kSecGaFields, kSecGaKeys, Traite_SecPerfGoAround, 2);
}

int32_t InitSecPerfTakeOff(int32_t lMode) { return SecTakeOff(lMode); }
int32_t LskSecPerfTakeOff(int32_t lSlot) {
  // 4R accepts a derate that waits for confirmation; otherwise the key is refused here.
  if (lSlot != kSlot4R || ToPending(State(), kSecondary) != 1) return kResEntryRefused;
  return SecEndDerate(FIELD_VALUE);
}
int32_t ClrSecPerfTakeOff(int32_t lSlot) {
  if (lSlot != kSlot4R) return kResEntryRefused;
  // Without a pending derate CLR on 4R is left to the engine's normal clear; with one it refuses
  // the derate and brings back the brackets.
  if (ToPending(State(), kSecondary) != 1) return kClrNotHere;
  return SecEndDerate(FIELD_BRACKETS);
}
int32_t InitSecPerfClb(int32_t lRebuild) { return SecClb(lRebuild); }
int32_t Traite_SecPerfClb(int32_t lValue) { return SecClbProc(lValue); }
int32_t LskSecPerfClb(int32_t lSlot) { return SecLskClb(lSlot); }
int32_t InitSecPerfCrz(int32_t lRebuild) { return SecCrz(lRebuild); }
int32_t Traite_SecPerfCrz(int32_t lValue) { return SecCrzProc(lValue); }
int32_t LskSecPerfCrz(int32_t lSlot) { return SecLskCrz(lSlot); }
int32_t InitSecPerfDes(int32_t lRebuild) { return SecDes(lRebuild); }
int32_t Traite_SecPerfDes(int32_t lValue) { return SecDesProc(lValue); }
// The approach page shares the primary's enter and check handlers and differs only through the
// plan it passes.
int32_t InitSecPerfApproach(int32_t lRebuild) { return Appr(kSecondary, lRebuild); }
int32_t ChkSecPerfApproach(int32_t lSlot) { return ChkAppr(kSecondary, lSlot); }
int32_t Traite_SecPerfApproach(int32_t lValue) { return SecApprProc(lValue); }
int32_t InitSecPerfGoAround(int32_t lRebuild) { return SecGoAround(lRebuild); }
int32_t Traite_SecPerfGoAround(int32_t lValue) { return SecGoAroundProc(lValue); }

}  // namespace mcdu
