// The A320 records as the other A320 modules and the state file see them:
// the element block, the record's service slots, the MCDU message numbers,
// and the data-field table row by row against the A320 field listing (page
// and key, start state, format, handler), with its state-file groups.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/mcdu_a320.h"
#include "records/planner.h"

namespace {

// Pins the A320 edition's record layout, message numbers and data-field table to literal values,
// so that a moved member, a renumbered constant or a changed table row fails here instead of
// shifting whatever reads by position. The layout tests compare sizeof and offsetof with fixed
// numbers. The field tests expand PLANNER_FIELDS into kBuilt and walk it by index beside the
// hand-written kRows, then count the group runs and look up field pairs by name. The tests share
// only constant tables, so they can run in any order. The assertion stops the build for another
// edition, because the numbers below hold for this one alone.
static_assert(planner_traits::kA320, "this program is built for the A320 edition");

// A few members at exact offsets act as anchors: a member added, removed or resized ahead of one
// of them moves it and fails the matching line. The step words are held only by their order after
// the wind, so their exact place is left open.
TEST(Record320, ElementBlockKeepsTheLoadersOffsets) {
  // The size is also the stride of an element array: slot n starts at n * 312, so slot 2 starts at
  // byte 624. A change of even a few bytes therefore moves each slot after the first.
  EXPECT_EQ(sizeof(EleFpln), 312u);
  EXPECT_EQ(offsetof(EleFpln, lType), 0u);
  // The eight bytes from 108 up to szAirway at 116 are the room between these two anchors, so
  // widening the ident fails the next line even though this one still passes.
  EXPECT_EQ(offsetof(EleFpln, szIdent), 108u);
  EXPECT_EQ(offsetof(EleFpln, szAirway), 116u);
  EXPECT_EQ(offsetof(EleFpln, dTimeCstr), 216u);
  // the step words follow the leg wind, the two reference doubles end the block
  EXPECT_LT(offsetof(EleFpln, lWindDir), offsetof(EleFpln, lStepFlag));
  // The last double starts at 304 and 304 + 8 = 312, the full size checked above. So nothing, not
  // even padding, may follow dAltPosLong, and a new member at the end fails here as well as in the
  // size check.
  EXPECT_EQ(offsetof(EleFpln, dAltPosLong) + sizeof(double), 312u);
}

// The capacities come from dividing an array's size by the size of one entry, which works only
// while these members are real arrays inside the record. Turned into pointers or vectors they
// would give the wrong quotient or stop compiling.
TEST(Record320, PlanHoldsOneHundredSlotsAndFourShortRunways) {
  FPLN p{};
  // Code that indexes the leg list has 0 to 99 as its range. Changing the count also changes
  // sizeof(FPLN), and with it the place of everything that follows a plan inside SPlanner.
  EXPECT_EQ(sizeof(p.L) / sizeof(p.L[0]), 100u);
  // Four entries of 72 bytes make 288, the same width that the plan block test expects for the
  // ProcRwy item at file offset 0. The two numbers have to change together.
  EXPECT_EQ(sizeof(p.ProcRwy), 4u * 72u);
  // Looking at EOS[0] is enough, since the elements of an array share one type and therefore one
  // capacity. The limit here is 30 legs, against 100 in the main list.
  EXPECT_EQ(sizeof(p.EOS[0].L) / sizeof(p.EOS[0].L[0]), 30u);
}

// The plan block of the state file: every member of the 1728 bytes once, no
// two items over the same bytes of the plan, the texts and the members an
// older file holds narrower at their places (offsets from the file layout).
TEST(Record320, PlanBlockItemsAreDistinctMembersAtTheirPlaces) {
  // One entry per byte of FPLN, holding the index of the item that claimed the byte, or -1 while
  // it is free. Working by byte finds partial overlaps too, such as an 8-byte item whose second
  // half lies on a neighbouring 4-byte one.
  std::vector<int> owner(sizeof(FPLN), -1);
  for (int32_t i = 0; i < kPlanBlock320Items; ++i) {
    const PlanItem320& it = kPlanBlock320[i];
    // This has to be ASSERT, because an item reaching past the plan would make the inner loop
    // write beyond the end of owner. Equality is allowed: lOffset + lSize is the first byte after
    // the item, so an item ending exactly with the struct fits.
    ASSERT_LE(it.lOffset + it.lSize, sizeof(FPLN)) << i;
    // The range is half open: an item at offset 40 with size 4 claims bytes 40 to 43 and leaves 44
    // to the next one. Offsets and sizes here are those in memory, not the positions and widths in
    // the file.
    for (uint32_t b = it.lOffset; b < it.lOffset + it.lSize; ++b) {
      // EXPECT keeps the loop going, so an overlap is reported once for each shared byte, and the
      // number of failures shows how far the two items run into each other.
      EXPECT_EQ(owner[b], -1) << "item " << i << " overlaps item " << owner[b];
      // The byte passes to the current item even after a clash, so a third item on the same byte
      // is reported against the second one and not the first.
      owner[b] = i;
    }
  }
  // The check must come after the loop, when every item has claimed its bytes. A value of -1 at a
  // member's first byte means that no item of the block covers it; an item added for the leg count
  // or the leg list would store the same data a second time.
  EXPECT_EQ(owner[offsetof(FPLN, lNbL)], -1);  // the lists go before the block
  EXPECT_EQ(owner[offsetof(FPLN, L)], -1);
  // Spot checks that tie a member in memory to its place in the file. The file positions are
  // packed: lCoRteWord takes 312 to 315 and szCoRte starts right at 316, while the eight bytes of
  // dRteRsvPct start at 483, which is no multiple of 8. They can't be read off the struct offsets,
  // so they are written out here.
  const struct {
    // The byte offset inside FPLN, used as the lookup key. It need not be the start of a member:
    // szResText appears at + 10 and at + 20, because its ten-byte parts are separate items with
    // gates of their own, at file offsets 1676 and 1686.
    size_t lMember;
    // Both describe the file and not the struct. The width is checked against the item's lWidth,
    // which is a different field from the lSize used for the byte map above.
    uint32_t lFileOffset, lWidth;
    // The gate expected for the item. Choosing another one for a member means changing its row
    // here as well, even if its offset and width stay the same.
    PlanGate320 gate;
  } places[] = {
      {offsetof(FPLN, ProcRwy), 0, 288, PG_ALL},
      {offsetof(FPLN, lCoRteWord), 312, 4, PG_FROM_2_1_ONE},
      {offsetof(FPLN, szCoRte), 316, 11, PG_TEXT8_BELOW_2_1},
      {offsetof(FPLN, szFltNbr), 338, 9, PG_ALL},
      {offsetof(FPLN, InitPos), 359, 16, PG_POS_BELOW_2_02},
      {offsetof(FPLN, dRteRsvPct), 483, 8, PG_ALL},
      {offsetof(FPLN, lFlexTemp), 567, 4, PG_ALL},
      {offsetof(FPLN, lFlaps), 639, 4, PG_ALL},
      {offsetof(FPLN, lApprTransAlt), 855, 4, PG_ALL},
      {offsetof(FPLN, dApprPlanValue), 863, 8, PG_NARROW_2_02},
      {offsetof(FPLN, lMda), 931, 4, PG_ALL},
      {offsetof(FPLN, lDesForecastOn), 1305, 4, PG_ALL},
      {offsetof(FPLN, lCrzWindEntered), 1377, 4, PG_ALL},
      {offsetof(FPLN, lStepClbPending), 1465, 4, PG_ALL},
      {offsetof(FPLN, lStepDefinedAlt), 1473, 4, PG_ALL},
      {offsetof(FPLN, dClbSpdCstr), 1521, 8, PG_ALL},
      {offsetof(FPLN, lDesAltCstr), 1577, 4, PG_ZERO_2_02},
      {offsetof(FPLN, szDestText), 1605, 16, PG_ALL},
      {offsetof(FPLN, lTypeAppr), 1653, 8, PG_TYPE_2_02},
      {offsetof(FPLN, szResText) + 10, 1676, 10, PG_TEXT5_2_02},
      {offsetof(FPLN, szResText) + 20, 1686, 10, PG_EMPTY_2_02},
  };
  for (const auto& k : places) {
    // Items are found by member offset and not by a fixed index, so the rows above don't depend on
    // how many items come before them. The cast to 32 bits loses nothing, since the offsets lie
    // inside FPLN.
    const int32_t i = PlanBlock320Index(static_cast<uint32_t>(k.lMember));
    // A negative index stands for an offset that no item starts at. The test has to end there,
    // because the lines below would otherwise read in front of kPlanBlock320. The file offset in
    // the message tells which row of places failed.
    ASSERT_GE(i, 0) << k.lFileOffset;
    // The file position is asked for by item index and not read from a field of the item. If an
    // item's width changes or one is inserted, this line shows which of the listed places no
    // longer agree with the file layout.
    EXPECT_EQ(PlanBlock320Offset(i), k.lFileOffset);
    EXPECT_EQ(kPlanBlock320[i].lWidth, k.lWidth) << k.lFileOffset;
    EXPECT_EQ(kPlanBlock320[i].gate, k.gate) << k.lFileOffset;
  }
}

// With 4-byte words a record of ten words takes 40 bytes, and 240 is six times that. The two
// doubles fill bytes 0 to 15 and the kind stands at 6 * 4 = 24, which leaves bytes 16 to 23 for
// whatever lies between them.
TEST(Record320, VerticalPredictionPointsAreTenWordsWithTheKindAtWordSix) {
  EXPECT_EQ(sizeof(VertPredTab), 240u);
  EXPECT_EQ(offsetof(VertPredRecord, lKind), 6u * 4u);
  EXPECT_EQ(offsetof(VertPredRecord, dLat), 0u);
  EXPECT_EQ(offsetof(VertPredRecord, dLong), 8u);
}

// The table must consist of nothing but 26 pointer-sized slots, since the size check leaves no
// room for padding or a member of another kind. Offsets are given as multiples of the pointer
// size, so the test holds for 32-bit and 64-bit builds: slot 12 is byte 48 in one and byte 96 in
// the other.
TEST(Record320, TwentySixServiceSlotsInTheirOrder) {
  EXPECT_EQ(sizeof(FlightServices), 26u * sizeof(void*));
  // Not every slot is listed, but the listed ones also hold the number of slots between them. A
  // service added after ComputeTOW at 2, for example, would push ForceNouvellesPreds from 5 to 6
  // and fail.
  const struct {
    size_t off;
    size_t slot;
  } cases[] = {
      {offsetof(FlightServices, SeqFromWpt), 0},    {offsetof(FlightServices, InsertStep), 1},
      {offsetof(FlightServices, ComputeTOW), 2},    {offsetof(FlightServices, ForceNouvellesPreds), 5},
      {offsetof(FlightServices, CheckStep), 6},     {offsetof(FlightServices, ComputeRtaSpd), 7},
      {offsetof(FlightServices, ResetFpln), 8},     {offsetof(FlightServices, ClearEOS), 9},
      {offsetof(FlightServices, DirToWpt), 12},     {offsetof(FlightServices, IsRwyInFpln), 16},
      {offsetof(FlightServices, DecodeRteFpln), 19}, {offsetof(FlightServices, EnableAltn), 24},
      {offsetof(FlightServices, IsLegInActive), 25},
  };
  // Both sides are constants known when compiling, so no service is called and the table needs no
  // instance. The slot number in the message identifies the row, which the byte offsets alone
  // would not do at a glance.
  for (const auto& c : cases) EXPECT_EQ(c.off, c.slot * sizeof(void*)) << "slot " << c.slot;
}

// Two kinds of check are mixed on purpose: "less than" where only the order matters and other
// members may stand between, and equality where one member must begin on the very byte at which
// the previous one ends.
TEST(Record320, RecordOrderWithoutBackUpPlans) {
  // Together with the next line this places the revision waypoint between the primary and the
  // secondary plan. Members may be added around it without failing the test, as long as it stays
  // between the two.
  EXPECT_LT(offsetof(SPlanner, PrimaryFPLN), offsetof(SPlanner, lRevWpt));
  EXPECT_LT(offsetof(SPlanner, lRevWpt), offsetof(SPlanner, SecondaryFPLN));
  EXPECT_LT(offsetof(SPlanner, lSecLinked), offsetof(SPlanner, TmpyFPLN));
  // the vertical prediction points follow the temporary plan directly
  EXPECT_EQ(offsetof(SPlanner, VertPred), offsetof(SPlanner, TmpyFPLN) + sizeof(FPLN));
  EXPECT_LT(offsetof(SPlanner, Fields), offsetof(SPlanner, Services));
  // cLast has to start directly behind the service table, so a member added between them, or
  // padding caused by a stricter alignment, fails here. New members therefore have to go elsewhere
  // in the record.
  EXPECT_EQ(offsetof(SPlanner, cLast), offsetof(SPlanner, Services) + sizeof(FlightServices));
}

// The numbers are written as literals because comparing a constant with itself would prove
// nothing. Inserting a message in the middle of the numbering shifts the later ones, and the
// listed samples between 3 and 50 show where the shift begins.
TEST(Record320, MessageNumbersOfTheA320Table) {
  const struct {
    int32_t got, want;
    // Serves only to label a failure and is not compared with any message table. It can differ
    // from the constant's name: MCDU_MSG_RWY_LS_MISMATCH carries "RWY/ILS MISMATCH", for instance.
    const char* text;
  } cases[] = {
      {MCDU_MSG_POSITION_INVALID, 3, "A/C POSITION INVALID"},
      {MCDU_MSG_CLK_IS_TAKEOFF_TIME, 8, "CLK IS TAKEOFF TIME"},
      {MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, 9, "CRZ FL ABOVE MAX FL"},
      {MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL, 10, "CSTR DEL ABOVE CRZ FL"},
      {MCDU_MSG_DECELERATE, 11, "DECELERATE"},
      {MCDU_MSG_DELETING_OFFSET, 12, "DELETING OFFSET"},
      {MCDU_MSG_LAT_DISCONT_AHEAD, 15, "DISCONTINUITY AHEAD"},
      {MCDU_MSG_ENTER_DEST_DATA, 16, "ENTER DEST DATA"},
      {MCDU_MSG_INITIALIZE_WEIGHTS, 23, "INITIALIZE WEIGHTS"},
      {MCDU_MSG_RWY_LS_MISMATCH, 35, "RWY/ILS MISMATCH"},
      {MCDU_MSG_STEP_ABOVE_MAX_FL, 42, "STEP ABOVE MAX FL"},
      {MCDU_MSG_STEP_DELETED, 43, "STEP DELETED"},
      {MCDU_MSG_TIME_CSTR_DELETED, 46, "TIME CSTR DELETED"},
      {MCDU_MSG_TIME_TO_EXIT, 47, "TIME TO EXIT"},
      {MCDU_MSG_OWN_TEXT, 50, "own text"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.text;
  // The three events are negative while the message numbers pinned above are positive, so one
  // signed value can carry either kind and its sign tells them apart. A new event should stay
  // below zero to keep that split.
  EXPECT_EQ(MCDU_EVENT_DATA_CHANGED, -1);
  EXPECT_EQ(MCDU_EVENT_PLAN_REBUILT, -2);
  EXPECT_EQ(MCDU_EVENT_SEC_REBUILT, -3);
}

// The A320 field listing, one line per descriptor in the descriptor order
// (list pages expanded line by line): page and key, state-file group, start
// state, format, handler (empty: shown only).
struct Row {
  // Used for the failure trace and never compared. It can't serve as a key, because several fields
  // share a page and key: "INIT A 1R" stands for both the origin and the destination row.
  const char* page;
  PlannerFieldGroup group;
  // This and the format are compared as plain numbers, so renumbering the states or formats in the
  // headers fails here even if the field table itself keeps its symbolic names.
  int32_t lState;
  int32_t lFormat;
  // The name is held as text so that the listing can be compared without referring to the handler
  // functions. A field without a handler has an empty string here, not a null pointer, since the
  // comparison reads the characters.
  const char* handler;
};
// The position in this array is the only link to a descriptor: row i is compared with descriptor
// i. A new field needs its row at the same index, otherwise every later row is held against its
// neighbour and one omission shows up as a long list of failures. Rows that look identical, such
// as the two for "SEC PERF CRZ 3L", belong to separate descriptors and must not be merged or
// sorted.
const Row kRows[] = {
    {"A/C STATUS 6R", FG_ACSTATUS, 8, 19, "OnAcStatusIdleFactor"},
    {"INIT A 6R; FUEL PRED 4R", FG_INITA, 8, 1, "OnInitATropo"},
    {"INIT A 1R", FG_INITA, 1, 3, "OnInitAFrom"},
    {"INIT A 1R", FG_INITA, 1, 3, "OnInitATo"},
    {"INIT A 4L", FG_INITA, 2, 4, "OnInitALat"},
    {"INIT A 4R", FG_INITA, 2, 5, "OnInitALong"},
    {"INIT A 3L", FG_INITA, 1, 3, "OnInitAFltNbr"},
    {"INIT A 2L", FG_INITA, 2, 3, "OnInitAAltnCoRte"},
    {"INIT A 1L", FG_INITA, 1, 3, "OnInitACoRte"},
    {"INIT A 5L; PERF CLB 2L; PERF CRZ 2L; PERF DES 2L", FG_INITA, 2, 1, "OnInitACostIndex"},
    {"INIT A 6L", FG_INITA, 2, 9, "OnInitACrzFl"},
    {"INIT A 6L; FUEL PRED 4R", FG_INITA, 2, 1, "OnInitACrzTemp"},
    {"INIT A 2R", FG_INITA, 2, 3, "OnInitAAltn"},
    {"SEC INIT A 6R", FG_SECINITA, 8, 1, "OnSecInitATropo"},
    {"SEC INIT A 1R", FG_SECINITA, 4, 3, "OnSecInitAFrom"},
    {"SEC INIT A 1R", FG_SECINITA, 4, 3, "OnSecInitATo"},
    {"SEC INIT A 4L", FG_SECINITA, 2, 4, ""},
    {"SEC INIT A 4R", FG_SECINITA, 2, 5, ""},
    {"SEC INIT A 3L", FG_SECINITA, 4, 3, "OnSecInitAFltNbr"},
    {"SEC INIT A 2L", FG_SECINITA, 2, 3, "OnSecInitAAltnCoRte"},
    {"SEC INIT A 1L", FG_SECINITA, 4, 3, "OnSecInitACoRte"},
    {"SEC INIT A 5L; SEC PERF CLB 2L; SEC PERF CRZ 2L; SEC PERF DES 2L", FG_SECINITA, 2, 1, "OnSecInitACostIndex"},
    {"SEC INIT A 6L", FG_SECINITA, 2, 9, "OnSecInitACrzFl"},
    {"SEC INIT A 6L", FG_SECINITA, 2, 1, "OnSecInitACrzTemp"},
    {"SEC INIT A 2R", FG_SECINITA, 2, 3, "OnSecInitAAltn"},
    {"SEC INIT A 5R", FG_SECINITA, 2, 1, "OnSecInitAWindDir"},
    {"SEC INIT A 5R", FG_SECINITA, 2, 1, "OnSecInitAWindSpd"},
    {"INIT B 1L", FG_INITB, 8, 6, "OnInitBTaxi"},
    {"INIT B 1R", FG_INITB, 8, 6, "OnInitBZfwCg"},
    {"INIT B 1R", FG_INITB, 1, 6, "OnInitBZfw"},
    {"INIT B 2L", FG_INITB, 2, 6, ""},
    {"INIT B 2L", FG_INITB, 2, 10, ""},
    {"INIT B 2R", FG_INITB, 5, 6, "OnInitBBlock"},
    {"INIT B 3L", FG_INITB, 3, 6, "OnInitBRteRsv"},
    {"INIT B 3L", FG_INITB, 13, 6, "OnInitBRteRsvPct"},
    {"INIT B 4L", FG_INITB, 2, 6, ""},
    {"INIT B 4L", FG_INITB, 2, 10, ""},
    {"INIT B 5L", FG_INITB, 3, 6, "OnInitBFinal"},
    {"INIT B 5L", FG_INITB, 13, 10, "OnInitBFinalTime320"},
    {"INIT B 6L", FG_INITB, 2, 6, ""},
    {"INIT B 6L", FG_INITB, 2, 10, ""},
    {"INIT B 4R", FG_INITB, 2, 6, ""},
    {"INIT B 5R", FG_INITB, 2, 6, ""},
    {"SEC INIT B 1L", FG_SECINITB, 8, 6, "OnSecInitBTaxi"},
    {"SEC INIT B 1R", FG_SECINITB, 8, 6, "OnSecInitBZfwCg"},
    {"SEC INIT B 1R", FG_SECINITB, 4, 6, "OnSecInitBZfw"},
    {"SEC INIT B 2L", FG_SECINITB, 2, 6, ""},
    {"SEC INIT B 2L", FG_SECINITB, 2, 10, ""},
    {"SEC INIT B 2R", FG_SECINITB, 5, 6, "OnSecInitBBlock"},
    {"SEC INIT B 3L", FG_SECINITB, 3, 6, "OnSecInitBRteRsv"},
    {"SEC INIT B 3L", FG_SECINITB, 13, 6, "OnSecInitBRteRsvPct"},
    {"SEC INIT B 4L", FG_SECINITB, 2, 6, ""},
    {"SEC INIT B 4L", FG_SECINITB, 2, 10, ""},
    {"SEC INIT B 5L", FG_SECINITB, 3, 6, "OnSecInitBFinal"},
    {"SEC INIT B 5L", FG_SECINITB, 13, 10, "OnSecInitBFinalTime320"},
    {"SEC INIT B 6L", FG_SECINITB, 2, 6, ""},
    {"SEC INIT B 6L", FG_SECINITB, 2, 10, ""},
    {"SEC INIT B 4R", FG_SECINITB, 2, 6, ""},
    {"SEC INIT B 5R", FG_SECINITB, 2, 6, ""},
    {"HISTORY WIND line 1 direction", FG_HISTWIND, 8, 1, "OnHistWindDir1_320"},
    {"HISTORY WIND line 1 speed", FG_HISTWIND, 8, 1, "OnHistWindSpd1_320"},
    {"HISTORY WIND line 1 flight level", FG_HISTWIND, 8, 9, ""},
    {"HISTORY WIND line 2 direction", FG_HISTWIND, 8, 1, "OnHistWindDir2_320"},
    {"HISTORY WIND line 2 speed", FG_HISTWIND, 8, 1, "OnHistWindSpd2_320"},
    {"HISTORY WIND line 2 flight level", FG_HISTWIND, 8, 9, ""},
    {"HISTORY WIND line 3 direction", FG_HISTWIND, 8, 1, "OnHistWindDir3_320"},
    {"HISTORY WIND line 3 speed", FG_HISTWIND, 8, 1, "OnHistWindSpd3_320"},
    {"HISTORY WIND line 3 flight level", FG_HISTWIND, 8, 9, ""},
    {"HISTORY WIND line 4 direction", FG_HISTWIND, 5, 1, "OnHistWindDir4_320"},
    {"HISTORY WIND line 4 speed", FG_HISTWIND, 5, 1, "OnHistWindSpd4_320"},
    {"HISTORY WIND line 4 flight level", FG_HISTWIND, 5, 9, ""},
    {"HISTORY WIND line 5 direction", FG_HISTWIND, 5, 1, "OnHistWindDir5_320"},
    {"HISTORY WIND line 5 speed", FG_HISTWIND, 5, 1, "OnHistWindSpd5_320"},
    {"HISTORY WIND line 5 flight level", FG_HISTWIND, 5, 9, ""},
    {"ROUTE LIST number", FG_PAGES, 8, 1, ""},
    {"ROUTE LIST count", FG_PAGES, 8, 1, ""},
    {"ROUTE LIST from", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST to", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST name", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 1", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 2", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 3", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 4", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 5", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 6", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 7", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 8", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 9", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 10", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 11", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 12", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 13", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 14", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 15", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 16", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 17", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 18", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 19", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 20", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 21", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 22", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 23", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 24", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 25", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 26", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 27", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 28", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 29", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 30", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 31", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 32", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 33", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 34", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 35", FG_PAGES, 8, 3, ""},
    {"ROUTE LIST line 36", FG_PAGES, 8, 3, ""},
    {"PERF TAKE OFF 1L", FG_PAGES, 1, 1, "OnPerfTakeOffV1"},
    {"PERF TAKE OFF 2L", FG_PAGES, 1, 1, "OnPerfTakeOffVr"},
    {"PERF TAKE OFF 3L", FG_PAGES, 1, 1, "OnPerfTakeOffV2"},
    {"PERF TAKE OFF 1L", FG_PAGES, 2, 6, ""},
    {"PERF TAKE OFF 2L", FG_PAGES, 2, 6, ""},
    {"PERF TAKE OFF 3L", FG_PAGES, 2, 6, ""},
    {"PERF TAKE OFF 1R", FG_PAGES, 2, 3, ""},
    {"PERF TAKE OFF 2R", FG_PAGES, 2, 1, "OnPerfTakeOffToShift"},
    {"PERF TAKE OFF 3R", FG_PAGES, 4, 1, "OnPerfTakeOffFlaps"},
    {"PERF TAKE OFF 3R", FG_PAGES, 4, 11, "OnPerfTakeOffThs"},
    {"PERF TAKE OFF 4L", FG_PAGES, 5, 1, "OnPerfTakeOffTransAlt"},
    {"PERF TAKE OFF 4R", FG_PAGES, 4, 1, "OnPerfTakeOffFlexTemp320"},
    {"PERF TAKE OFF 5L", FG_PAGES, 2, 1, "OnPerfTakeOffThrRed"},
    {"PERF TAKE OFF 5L", FG_PAGES, 2, 1, "OnPerfTakeOffAcc"},
    {"PERF TAKE OFF 5R", FG_PAGES, 2, 1, "OnPerfTakeOffEngOutAcc"},
    {"SEC PERF TAKE OFF 1L", FG_PAGES, 4, 1, "OnSecPerfTakeOffV1"},
    {"SEC PERF TAKE OFF 2L", FG_PAGES, 4, 1, "OnSecPerfTakeOffVr"},
    {"SEC PERF TAKE OFF 3L", FG_PAGES, 4, 1, "OnSecPerfTakeOffV2"},
    {"SEC PERF TAKE OFF 1L", FG_PAGES, 2, 6, ""},
    {"SEC PERF TAKE OFF 2L", FG_PAGES, 2, 6, ""},
    {"SEC PERF TAKE OFF 3L", FG_PAGES, 2, 6, ""},
    {"SEC PERF TAKE OFF 1R", FG_PAGES, 2, 3, ""},
    {"SEC PERF TAKE OFF 2R", FG_PAGES, 2, 1, "OnSecPerfTakeOffToShift"},
    {"SEC PERF TAKE OFF 3R", FG_PAGES, 4, 1, "OnSecPerfTakeOffFlaps"},
    {"SEC PERF TAKE OFF 3R", FG_PAGES, 4, 11, "OnSecPerfTakeOffThs"},
    {"SEC PERF TAKE OFF 4L", FG_PAGES, 5, 1, "OnSecPerfTakeOffTransAlt"},
    {"SEC PERF TAKE OFF 4R", FG_PAGES, 4, 1, "OnSecPerfTakeOffFlexTemp320"},
    {"SEC PERF TAKE OFF 5L", FG_PAGES, 2, 1, "OnSecPerfTakeOffThrRed"},
    {"SEC PERF TAKE OFF 5L", FG_PAGES, 2, 1, "OnSecPerfTakeOffAcc"},
    {"SEC PERF TAKE OFF 5R", FG_PAGES, 2, 1, "OnSecPerfTakeOffEngOutAcc"},
    {"PERF CLB 1L", FG_PAGES, 8, 3, ""},
    {"PERF CLB 1L", FG_PAGES, 8, 10, ""},
    {"PERF CLB 1R", FG_PAGES, 8, 6, ""},
    {"PERF CLB 3L", FG_PAGES, 8, 16, ""},
    {"PERF CLB 3L", FG_PAGES, 0, 16, ""},
    {"PERF CLB 3L", FG_PAGES, 0, 10, ""},
    {"PERF CLB 3R", FG_PAGES, 0, 6, ""},
    {"PERF CLB 4L", FG_PAGES, 4, 16, "OnPerfClbSelSpd"},
    {"PERF CLB 4L", FG_PAGES, 0, 6, ""},
    {"PERF CLB 4L", FG_PAGES, 0, 10, ""},
    {"PERF CLB 4R", FG_PAGES, 0, 6, ""},
    {"PERF CLB 5L", FG_PAGES, 0, 10, ""},
    {"PERF CLB 5R", FG_PAGES, 0, 6, ""},
    {"PERF CLB 2R", FG_PAGES, 0, 9, "OnPerfClbPredTo"},
    {"SEC PERF CLB 1L", FG_PAGES, 8, 3, ""},
    {"SEC PERF CLB 1L", FG_PAGES, 8, 10, ""},
    {"SEC PERF CLB 1R", FG_PAGES, 8, 6, ""},
    {"SEC PERF CLB 3L", FG_PAGES, 8, 6, ""},
    {"SEC PERF CLB 3L", FG_PAGES, 0, 6, ""},
    {"SEC PERF CLB 4L", FG_PAGES, 4, 16, "OnSecPerfClbSelSpd"},
    {"SEC PERF CLB 4L", FG_PAGES, 0, 6, ""},
    {"PERF CRZ 1L", FG_PAGES, 8, 3, ""},
    {"PERF CRZ 1L", FG_PAGES, 8, 10, ""},
    {"PERF CRZ 1R", FG_PAGES, 8, 6, ""},
    {"PERF CRZ 3L", FG_PAGES, 8, 16, ""},
    {"PERF CRZ 3L", FG_PAGES, 8, 16, ""},
    {"PERF CRZ 4L", FG_PAGES, 8, 16, "OnPerfCrzSelSpd"},
    {"SEC PERF CRZ 1L", FG_PAGES, 8, 3, ""},
    {"SEC PERF CRZ 1L", FG_PAGES, 8, 10, ""},
    {"SEC PERF CRZ 1R", FG_PAGES, 8, 6, ""},
    {"SEC PERF CRZ 3L", FG_PAGES, 8, 16, ""},
    {"SEC PERF CRZ 3L", FG_PAGES, 8, 16, ""},
    {"SEC PERF CRZ 4L", FG_PAGES, 8, 16, "OnSecPerfCrzSelSpd"},
    {"PERF DES FORECAST line 1 direction", FG_PAGES, 4, 1, "OnDesWindDir1_320"},
    {"PERF DES FORECAST line 1 speed", FG_PAGES, 4, 1, "OnDesWindSpd320"},
    {"PERF DES FORECAST line 1 altitude", FG_PAGES, 4, 17, "OnDesWindAlt1_320"},
    {"PERF DES FORECAST line 2 direction", FG_PAGES, 4, 1, "OnDesWindDir2_320"},
    {"PERF DES FORECAST line 2 speed", FG_PAGES, 4, 1, "OnDesWindSpd320"},
    {"PERF DES FORECAST line 2 altitude", FG_PAGES, 4, 17, "OnDesWindAlt2_320"},
    {"PERF DES FORECAST line 3 direction", FG_PAGES, 4, 1, "OnDesWindDir3_320"},
    {"PERF DES FORECAST line 3 speed", FG_PAGES, 4, 1, "OnDesWindSpd320"},
    {"PERF DES FORECAST line 3 altitude", FG_PAGES, 4, 17, "OnDesWindAlt3_320"},
    {"PERF DES FORECAST line 4 direction", FG_PAGES, 4, 1, "OnDesWindDir4_320"},
    {"PERF DES FORECAST line 4 speed", FG_PAGES, 4, 1, "OnDesWindSpd320"},
    {"PERF DES FORECAST line 4 altitude", FG_PAGES, 4, 17, "OnDesWindAlt4_320"},
    {"PERF DES FORECAST 2R", FG_PAGES, 8, 1, "OnPerfCrzDesCabinRate"},
    {"SEC PERF DES FORECAST line 1 direction", FG_PAGES, 4, 1, "OnSecDesWindDir1_320"},
    {"SEC PERF DES FORECAST line 1 speed", FG_PAGES, 4, 1, "OnSecDesWindSpd320"},
    {"SEC PERF DES FORECAST line 1 altitude", FG_PAGES, 4, 17, "OnSecDesWindAlt1_320"},
    {"SEC PERF DES FORECAST line 2 direction", FG_PAGES, 4, 1, "OnSecDesWindDir2_320"},
    {"SEC PERF DES FORECAST line 2 speed", FG_PAGES, 4, 1, "OnSecDesWindSpd320"},
    {"SEC PERF DES FORECAST line 2 altitude", FG_PAGES, 4, 17, "OnSecDesWindAlt2_320"},
    {"SEC PERF DES FORECAST line 3 direction", FG_PAGES, 4, 1, "OnSecDesWindDir3_320"},
    {"SEC PERF DES FORECAST line 3 speed", FG_PAGES, 4, 1, "OnSecDesWindSpd320"},
    {"SEC PERF DES FORECAST line 3 altitude", FG_PAGES, 4, 17, "OnSecDesWindAlt3_320"},
    {"SEC PERF DES FORECAST line 4 direction", FG_PAGES, 4, 1, "OnSecDesWindDir4_320"},
    {"SEC PERF DES FORECAST line 4 speed", FG_PAGES, 4, 1, "OnSecDesWindSpd320"},
    {"SEC PERF DES FORECAST line 4 altitude", FG_PAGES, 4, 17, "OnSecDesWindAlt4_320"},
    {"SEC PERF DES FORECAST 2R", FG_PAGES, 8, 1, "OnSecPerfCrzDesCabinRate"},
    {"PERF DES 1L", FG_PAGES, 8, 3, ""},
    {"PERF DES 1L", FG_PAGES, 8, 10, ""},
    {"PERF DES 1R", FG_PAGES, 8, 6, ""},
    {"PERF DES 3L", FG_PAGES, 8, 16, "OnPerfDesMach"},
    {"PERF DES 3L", FG_PAGES, 8, 16, "OnPerfDesSpd"},
    {"PERF DES 3L", FG_PAGES, 0, 10, ""},
    {"PERF DES 3R", FG_PAGES, 0, 6, ""},
    {"PERF DES 4L", FG_PAGES, 8, 16, ""},
    {"PERF DES 4L", FG_PAGES, 8, 16, ""},
    {"PERF DES 4L", FG_PAGES, 0, 10, ""},
    {"PERF DES 4R", FG_PAGES, 0, 6, ""},
    {"PERF DES 5L", FG_PAGES, 0, 10, ""},
    {"PERF DES 5R", FG_PAGES, 0, 6, ""},
    {"PERF DES 2R", FG_PAGES, 0, 9, "OnPerfDesPredTo"},
    {"SEC PERF DES 1L", FG_PAGES, 8, 3, ""},
    {"SEC PERF DES 1L", FG_PAGES, 8, 10, ""},
    {"SEC PERF DES 1R", FG_PAGES, 8, 6, ""},
    {"SEC PERF DES 3L", FG_PAGES, 8, 16, "OnSecPerfDesMach"},
    {"SEC PERF DES 3L", FG_PAGES, 8, 16, "OnSecPerfDesSpd"},
    {"SEC PERF DES 4L", FG_PAGES, 8, 16, ""},
    {"SEC PERF DES 4L", FG_PAGES, 8, 16, ""},
    {"PERF APPR 1L", FG_PAGES, 2, 18, "OnPerfApproachQnh"},
    {"PERF APPR 2R", FG_PAGES, 4, 1, "OnPerfApproachMda"},
    {"PERF APPR 3R", FG_PAGES, 4, 3, "OnPerfApproachDh"},
    {"PERF APPR 2L", FG_PAGES, 2, 1, "OnPerfApproachTemp"},
    {"PERF APPR 1R", FG_PAGES, 8, 6, ""},
    {"PERF APPR 2R", FG_PAGES, 8, 6, ""},
    {"PERF APPR 3R", FG_PAGES, 8, 6, ""},
    {"PERF APPR 3L", FG_PAGES, 4, 1, "OnPerfApproachWindDir320"},
    {"PERF APPR 3L", FG_PAGES, 4, 1, "OnPerfApproachWindSpd"},
    {"PERF APPR 4L", FG_PAGES, 5, 1, "OnPerfApproachTransAlt"},
    {"PERF APPR 5L", FG_PAGES, 8, 6, "OnPerfApproachVapp"},
    {"PERF APPR 5L", FG_PAGES, 8, 6, ""},
    {"PERF APPR 1R", FG_PAGES, 2, 3, ""},
    {"SEC PERF APPR 1L", FG_PAGES, 2, 18, "OnSecPerfApproachQnh"},
    {"SEC PERF APPR 2R", FG_PAGES, 4, 1, "OnSecPerfApproachMda"},
    {"SEC PERF APPR 3R", FG_PAGES, 4, 3, "OnSecPerfApproachDh"},
    {"SEC PERF APPR 2L", FG_PAGES, 2, 1, "OnSecPerfApproachTemp"},
    {"SEC PERF APPR 1R", FG_PAGES, 8, 6, ""},
    {"SEC PERF APPR 2R", FG_PAGES, 8, 6, ""},
    {"SEC PERF APPR 3R", FG_PAGES, 8, 6, ""},
    {"SEC PERF APPR 3L", FG_PAGES, 4, 1, "OnSecPerfApproachWindDir320"},
    {"SEC PERF APPR 3L", FG_PAGES, 4, 1, "OnSecPerfApproachWindSpd"},
    {"SEC PERF APPR 4L", FG_PAGES, 5, 1, "OnSecPerfApproachTransAlt"},
    {"SEC PERF APPR 5L", FG_PAGES, 8, 6, "OnSecPerfApproachVapp"},
    {"SEC PERF APPR 5L", FG_PAGES, 8, 6, ""},
    {"SEC PERF APPR 1R", FG_PAGES, 2, 3, ""},
    {"PERF GO AROUND 1L", FG_PAGES, 8, 6, ""},
    {"PERF GO AROUND 2L", FG_PAGES, 8, 6, ""},
    {"PERF GO AROUND 3L", FG_PAGES, 8, 6, ""},
    {"PERF GO AROUND 5L", FG_PAGES, 2, 1, "OnPerfGoAroundThrRed"},
    {"PERF GO AROUND 5L", FG_PAGES, 2, 1, "OnPerfGoAroundAcc"},
    {"PERF GO AROUND 5R", FG_PAGES, 2, 1, "OnPerfGoAroundEngOutAcc"},
    {"SEC PERF GO AROUND 1L", FG_PAGES, 8, 6, ""},
    {"SEC PERF GO AROUND 2L", FG_PAGES, 8, 6, ""},
    {"SEC PERF GO AROUND 3L", FG_PAGES, 8, 6, ""},
    {"SEC PERF GO AROUND 5L", FG_PAGES, 2, 1, "OnSecPerfGoAroundThrRed"},
    {"SEC PERF GO AROUND 5L", FG_PAGES, 2, 1, "OnSecPerfGoAroundAcc"},
    {"SEC PERF GO AROUND 5R", FG_PAGES, 2, 1, "OnSecPerfGoAroundEngOutAcc"},
    {"F-PLN A title line; TMPY F-PLN A title line; CLB/DES F-PLN title line; F-PLN B title line; TMPY F-PLN B title line; DIR TO title line", FG_PAGES, 8, 3, ""},
    {"F-PLN A 6L; F-PLN B 6L", FG_PAGES, 14, 3, ""},
    {"F-PLN A 6L; F-PLN B 6L", FG_PAGES, 14, 10, ""},
    {"F-PLN A 6R; F-PLN B 6R", FG_PAGES, 14, 6, ""},
    {"F-PLN A 6R; F-PLN B 6R", FG_PAGES, 14, 6, ""},
    {"F-PLN A (hidden field)", FG_PAGES, 8, 1, "OnFplnSpdCstr"},
    {"F-PLN A (hidden field)", FG_PAGES, 8, 3, "OnFplnAltCstr"},
    {"F-PLN B (hidden field)", FG_PAGES, 8, 1, "OnFplnBWindDir"},
    {"F-PLN B (hidden field)", FG_PAGES, 8, 1, "OnFplnBWindSpd"},
    {"SEC F-PLN A 6L; SEC F-PLN B 6L", FG_SECFPLN, 14, 3, ""},
    {"SEC F-PLN A 6L; SEC F-PLN B 6L", FG_SECFPLN, 14, 10, ""},
    {"SEC F-PLN A 6R; SEC F-PLN B 6R", FG_SECFPLN, 14, 6, ""},
    {"SEC F-PLN A 6R; SEC F-PLN B 6R", FG_SECFPLN, 14, 6, ""},
    {"SEC F-PLN A (hidden field)", FG_SECFPLN, 8, 1, "OnFplnSpdCstr"},
    {"SEC F-PLN A (hidden field)", FG_SECFPLN, 8, 3, "OnFplnAltCstr"},
    {"SEC F-PLN B (hidden field)", FG_SECFPLN, 8, 1, "OnFplnBWindDir"},
    {"SEC F-PLN B (hidden field)", FG_SECFPLN, 8, 1, "OnFplnBWindSpd"},
    {"VERT REV 2L", FG_REV, 4, 1, "OnVerRevSpdLim"},
    {"VERT REV 2L", FG_REV, 4, 3, "OnVerRevSpdLimAlt"},
    {"VERT REV 2R", FG_REV, 4, 10, "OnVerRevUtcCstr"},
    {"VERT REV 3L", FG_REV, 4, 1, "OnVerRevSpdCstr"},
    {"VERT REV 3R", FG_REV, 4, 3, "OnVerRevAltCstr"},
    {"VERT REV 3R", FG_REV, 5, 3, ""},
    {"VERT REV 4L", FG_REV, 4, 6, "OnVerRevQnh"},
    {"VERT REV 5L", FG_REV, 4, 1, "OnVerRevWindDir"},
    {"VERT REV 5L", FG_REV, 4, 1, "OnVerRevWindSpd"},
    {"SEC VERT REV 2L", FG_REV, 4, 1, "OnSecVerRevSpdLim"},
    {"SEC VERT REV 2L", FG_REV, 4, 3, "OnSecVerRevSpdLimAlt"},
    {"SEC VERT REV 2R", FG_REV, 4, 10, "OnSecVerRevUtcCstr"},
    {"SEC VERT REV 3L", FG_REV, 4, 1, "OnSecVerRevSpdCstr"},
    {"SEC VERT REV 3R", FG_REV, 4, 3, "OnSecVerRevAltCstr"},
    {"SEC VERT REV 3R", FG_REV, 5, 3, ""},
    {"SEC VERT REV 4L", FG_REV, 4, 6, "OnSecVerRevQnh"},
    {"SEC VERT REV 5L", FG_REV, 4, 1, "OnSecVerRevWindDir"},
    {"SEC VERT REV 5L", FG_REV, 4, 1, "OnSecVerRevWindSpd"},
    {"STEP PRED 1L", FG_REV, 1, 17, "OnStepPredStepAlt"},
    {"STEP PRED 3L", FG_REV, 2, 1, "OnStepPredWindDir"},
    {"STEP PRED 3L", FG_REV, 2, 1, "OnStepPredWindSpd"},
    {"SEC STEP PRED 1L", FG_REV, 1, 17, "OnSecStepPredStepAlt"},
    {"SEC STEP PRED 3L", FG_REV, 2, 1, "OnSecStepPredWindDir"},
    {"SEC STEP PRED 3L", FG_REV, 2, 1, "OnSecStepPredWindSpd"},
    {"LAT REV 2L; OFFSET 2L", FG_REV, 4, 13, "OnLatRevOffset"},
    {"LAT REV 2R", FG_REV, 4, 3, "OnLatRevVia"},
    {"LAT REV 2R", FG_REV, 4, 3, "OnLatRevGoTo"},
    {"LAT REV 3R", FG_REV, 4, 3, ""},
    {"LAT REV 4R", FG_REV, 4, 3, "OnLatRevNewDest"},
    {"SEC LAT REV 2L", FG_REV, 4, 13, "OnSecLatRevOffset"},
    {"SEC LAT REV 2R", FG_REV, 4, 3, "OnSecLatRevVia"},
    {"SEC LAT REV 2R", FG_REV, 4, 3, "OnSecLatRevGoTo"},
    {"SEC LAT REV 3R", FG_REV, 4, 3, ""},
    {"SEC LAT REV 4R", FG_REV, 4, 3, "OnSecLatRevNewDest"},
    {"DEPARTURE list 1", FG_DEP1, 2, 3, ""},
    {"DEPARTURE list 2", FG_DEP1, 2, 3, ""},
    {"DEPARTURE list 3", FG_DEP1, 2, 3, ""},
    {"DEPARTURE list 4", FG_DEP1, 2, 3, ""},
    {"DEPARTURE list 5", FG_DEP1, 2, 3, ""},
    {"DEPARTURE list 6", FG_DEP2, 2, 3, ""},
    {"DEPARTURE list 7", FG_DEP2, 2, 3, ""},
    {"DEPARTURE list 8", FG_DEP2, 2, 3, ""},
    {"DEPARTURE list 9", FG_DEP2, 2, 3, ""},
    {"DEPARTURE list 10", FG_DEP2, 2, 3, ""},
    {"ARRIVAL list 1", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 2", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 3", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 4", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 5", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 6", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 7", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 8", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 9", FG_ARRHOLD, 2, 3, ""},
    {"ARRIVAL list 10", FG_ARRHOLD, 2, 3, ""},
    {"HOLD 1L", FG_ARRHOLD, 8, 1, "OnHoldInbCrs"},
    {"HOLD 2L", FG_ARRHOLD, 8, 3, "OnHoldTurn"},
    {"HOLD 3L", FG_ARRHOLD, 8, 6, "OnHoldTime"},
    {"HOLD 3L", FG_ARRHOLD, 8, 6, "OnHoldDist"},
    {"HOLD 5L", FG_ARRHOLD, 2, 10, ""},
    {"HOLD 5R", FG_ARRHOLD, 2, 6, ""},
    {"SEC HOLD 1L", FG_ARRHOLD, 8, 1, "OnSecHoldInbCrs"},
    {"SEC HOLD 2L", FG_ARRHOLD, 8, 3, "OnSecHoldTurn"},
    {"SEC HOLD 3L", FG_ARRHOLD, 8, 6, "OnSecHoldTime"},
    {"SEC HOLD 3L", FG_ARRHOLD, 8, 6, "OnSecHoldDist"},
    {"SEC HOLD 5L", FG_ARRHOLD, 2, 10, ""},
    {"SEC HOLD 5R", FG_ARRHOLD, 2, 6, ""},
    {"PROG title line", FG_PROG, 8, 3, ""},
    {"PROG 1L", FG_PROG, 2, 9, "OnProgCrzFl"},
    {"PROG 1L", FG_PROG, 2, 9, ""},
    {"PROG 1R", FG_PROG, 8, 9, ""},
    {"PROG 2R", FG_PROG, 0, 6, ""},
    {"PROG s6R", FG_PROG, 0, 6, ""},
    {"FUEL PRED 1L", FG_FUELPRED, 8, 3, ""},
    {"FUEL PRED 1L", FG_FUELPRED, 2, 10, ""},
    {"FUEL PRED 1R", FG_FUELPRED, 2, 6, ""},
    {"FUEL PRED 2L", FG_FUELPRED, 8, 3, ""},
    {"FUEL PRED 2L", FG_FUELPRED, 2, 10, ""},
    {"FUEL PRED 2R", FG_FUELPRED, 2, 6, ""},
    {"FUEL PRED 3R", FG_FUELPRED, 2, 6, "OnFuelPredFob"},
    {"FUEL PRED 3R", FG_FUELPRED, 2, 3, "OnFuelPredFobSource"},
    {"FUEL PRED 5R", FG_FUELPRED, 2, 1, "OnFuelPredWindDir5R"},
    {"FUEL PRED 5R", FG_FUELPRED, 2, 1, "OnFuelPredWindSpd5R"},
    {"FUEL PRED 6R", FG_FUELPRED, 2, 1, "OnFuelPredWindDir6R"},
    {"FUEL PRED 6R", FG_FUELPRED, 2, 1, "OnFuelPredWindSpd6R"},
    {"FUEL PRED 3L", FG_FUELPRED, 2, 6, "OnFuelPredGw"},
    {"FUEL PRED 3L", FG_FUELPRED, 2, 6, "OnFuelPredCg"},
    {"FUEL PRED 4L", FG_FUELPRED, 2, 6, "OnFuelPredRteRsv"},
    {"FUEL PRED 4L", FG_FUELPRED, 2, 6, "OnFuelPredRteRsvPct"},
    {"FUEL PRED 5L", FG_FUELPRED, 3, 6, "OnFuelPredFinal"},
    {"FUEL PRED 5L", FG_FUELPRED, 3, 10, "OnFuelPredFinalTime320"},
    {"FUEL PRED 6L", FG_FUELPRED, 2, 6, ""},
    {"FUEL PRED 6L", FG_FUELPRED, 2, 10, ""},
    {"ALTERNATE 1L", FG_ALTN, 8, 3, ""},
    {"ALTERNATE 1R", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 1 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 1 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 1 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 1 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 1 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 2 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 2 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 2 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 2 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 2 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 3 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 3 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 3 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 3 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 3 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 4 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 4 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 4 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 4 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 4 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 5 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 5 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 5 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 5 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 5 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 6 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 6 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 6 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 6 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 6 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 7 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 7 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 7 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 7 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 7 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 8 ident", FG_ALTN, 8, 3, ""},
    {"ALTERNATE line 8 text", FG_ALTN, 4, 3, ""},
    {"ALTERNATE line 8 fuel", FG_ALTN, 0, 6, ""},
    {"ALTERNATE line 8 int A", FG_ALTN, 0, 1, ""},
    {"ALTERNATE line 8 int B", FG_ALTN, 0, 1, ""},
    {"ALTERNATE (hidden field)", FG_ALTN, 8, 3, "OnAltnIdent"},
    {"ALTERNATE (hidden field)", FG_ALTN, 8, 1, "OnAltnDist"},
    {"SEC ALTERNATE 1L", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE 1R", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 1 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 1 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 1 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 1 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 1 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 2 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 2 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 2 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 2 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 2 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 3 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 3 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 3 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 3 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 3 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 4 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 4 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 4 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 4 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 4 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 5 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 5 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 5 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 5 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 5 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 6 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 6 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 6 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 6 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 6 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 7 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 7 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 7 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 7 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 7 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 8 ident", FG_SECALTN, 8, 3, ""},
    {"SEC ALTERNATE line 8 text", FG_SECALTN, 4, 3, ""},
    {"SEC ALTERNATE line 8 fuel", FG_SECALTN, 0, 6, ""},
    {"SEC ALTERNATE line 8 int A", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE line 8 int B", FG_SECALTN, 0, 1, ""},
    {"SEC ALTERNATE (hidden field)", FG_SECALTN, 8, 3, "OnSecAltnIdent"},
    {"SEC ALTERNATE (hidden field)", FG_SECALTN, 8, 1, "OnSecAltnDist"},
    {"PREDICTIVE GPS 1L", FG_PREDGPS, 2, 3, ""},
    {"PREDICTIVE GPS 1R", FG_PREDGPS, 2, 10, "OnPredGpsDestEta"},
    {"PREDICTIVE GPS 3L", FG_PREDGPS, 4, 3, ""},
    {"PREDICTIVE GPS 3R", FG_PREDGPS, 0, 10, "OnPredGpsWptEta"},
    {"PREDICTIVE GPS deselected satellite 1", FG_PREDGPS, 4, 1, "OnPredGpsDeselSat1"},
    {"PREDICTIVE GPS deselected satellite 2", FG_PREDGPS, 0, 1, "OnPredGpsDeselSat2"},
    {"PREDICTIVE GPS deselected satellite 3", FG_PREDGPS, 0, 1, "OnPredGpsDeselSat3"},
    {"PREDICTIVE GPS deselected satellite 4", FG_PREDGPS, 0, 1, "OnPredGpsDeselSat4"},
};

// One descriptor as the field table defines it, reduced to the columns that the listing can
// confirm. The member order matters, because the PX_ROW macro fills it as a plain aggregate: id,
// group, entered flag, state, format, handler.
struct Built {
  // The identifier from the table turned into text, so it follows a rename by itself. The literal
  // ids in the last two tests don't and have to be edited by hand.
  const char* id;
  PlannerFieldGroup group;
  // The macro receives its arguments as format, entered, state, but the struct takes entered,
  // state, format. All three are int32_t, so a swap in PX_ROW would still compile and only show up
  // as wrong numbers in the row test.
  int32_t lEntered, lState, lFormat;
  // A std::string and not a char pointer, so that EXPECT_EQ against the listing compares the
  // characters. With pointers on both sides it would compare addresses, and equal names could
  // fail.
  std::string handler;
};
// Turns the handler argument into text, so H(OnInitAFrom) becomes "OnInitAFrom". It has to be
// defined before PLANNER_FIELDS is expanded. PX_ROW must use its h argument without a # of its
// own, because a stringified argument is not expanded first and the result would be
// "H(OnInitAFrom)".
#define H(name) #name
// A field without a handler yields the same empty string that the listing uses, so the row test
// needs no special case for it.
#define NOH ""
// Expanding the list keeps its order, so index i here is the i-th row of PLANNER_FIELDS, and the
// tests rely on there being PF_COUNT of them. A row with id InitAFrom, format 3, entered 0, state
// 1, handler H(OnInitAFrom) and group INITA becomes {"InitAFrom", FG_INITA, 0, 1, 3,
// "OnInitAFrom"}. The plan, value and twin columns are dropped, so these tests say nothing about
// them.
const Built kBuilt[] = {
#define PX_ROW(id, plan, value, fmt, ent, st, h, twin, grp) {#id, FG_##grp, ent, st, fmt, h},
    PLANNER_FIELDS(PX_ROW)
#undef PX_ROW
};
#undef H
#undef NOH

// Listing and table are walked in step and compared column by column. The EXPECT lines let the
// walk continue, so one run reports every differing column of every row.
TEST(FieldTable320, EveryRowMatchesTheListing) {
  // The loop below indexes kRows up to PF_COUNT, so a listing that is too short would be read past
  // its end, and one that is too long would leave its last rows unchecked. Ending the test on a
  // wrong count avoids both.
  ASSERT_EQ(sizeof(kRows) / sizeof(kRows[0]), static_cast<size_t>(PF_COUNT));
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const Row& r = kRows[i];
    const Built& b = kBuilt[i];
    // Adds the page and the field id to each failure in this pass of the loop, for example "INIT A
    // 1R / InitAFrom". Without it a message would show only two differing numbers. The trace ends
    // with the loop body, so it has to stay inside the loop.
    SCOPED_TRACE(std::string(r.page) + " / " + b.id);
    EXPECT_EQ(b.group, r.group);
    // The entered flag is expected to be 0 for every descriptor, so the listing has no column for
    // it. A field that should start out as entered would need one.
    EXPECT_EQ(b.lEntered, 0);
    EXPECT_EQ(b.lState, r.lState);
    EXPECT_EQ(b.lFormat, r.lFormat);
    EXPECT_EQ(b.handler, r.handler);
  }
}

// Reduces the table to runs of equal group values and compares their lengths and order. A stray
// row of another group splits a run in two, which changes the number of runs even when the total
// per group is still right.
TEST(FieldTable320, GroupsRunInOrderEachOneContiguous) {
  // A/C STATUS IDLE alone, INIT A, SEC INIT A, INIT B, SEC INIT B, HISTORY
  // WIND, route list to F-PLN B, SEC F-PLN, VERT REV to SEC LAT REV, the two
  // DEPARTURE groups, ARRIVAL with HOLD and SEC HOLD, PROG, FUEL PRED,
  // ALTERNATE, SEC ALTERNATE, PREDICTIVE GPS
  const int32_t want[] = {1, 12, 14, 16, 16, 15, 198, 8, 34, 5, 5, 22, 6, 20, 44, 44, 8};
  // Ties the list of expected lengths to the group enumeration, so a new group can't be added
  // without giving its length here. The 17 lengths add up to 468, the field count checked in the
  // twins test.
  ASSERT_EQ(static_cast<int32_t>(sizeof(want) / sizeof(want[0])), static_cast<int32_t>(FG_COUNT));
  // runs[k] holds the length of the k-th run and groups[k] its group value. The two vectors grow
  // together, one entry per run.
  std::vector<int32_t> runs;
  std::vector<int32_t> groups;
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    // A run starts at the first row and wherever the group changes. The test for empty must come
    // first, because back() on an empty vector is undefined. Row 0 opens a run of length 1, rows 1
    // to 12 form the INIT A run of 12, and row 13 opens SEC INIT A.
    if (groups.empty() || groups.back() != kBuilt[i].group) {
      groups.push_back(kBuilt[i].group);
      runs.push_back(0);
    }
    // Runs also for the row that has just opened a run, which is why the new entry starts at 0 and
    // not at 1.
    ++runs.back();
  }
  // The loop below reads want[g] for each run found, so with more runs than expected it would go
  // past the end of the array. A group split in two is caught here.
  ASSERT_EQ(groups.size(), sizeof(want) / sizeof(want[0]));
  for (size_t g = 0; g < groups.size(); ++g) {
    // Run g must belong to the group with the number g, which requires the enumeration to count up
    // from 0 in table order. Reordering the enumerators and moving the rows are therefore one
    // change and not two.
    EXPECT_EQ(groups[g], static_cast<int32_t>(g)) << "group " << g << " out of order";
    EXPECT_EQ(runs[g], want[g]) << "group " << g;
  }
  // Names the two ends of the table, which the run lengths alone can't identify. The STREQ form is
  // needed because id is a char pointer, and EXPECT_EQ with a literal would compare addresses.
  EXPECT_STREQ(kBuilt[0].id, "AcStatusIdleFactor");
  EXPECT_STREQ(kBuilt[PF_COUNT - 1].id, "PredGpsDeselSat4");
}

// Relies on the naming rule that a secondary field has the primary field's id with "Sec" in front.
// One field is taken from each of five page families as a sample; most other ids are not looked
// at.
TEST(FieldTable320, TwinsPairPrimaryAndSecondaryFields) {
  // A literal on purpose, unlike the row test, which only requires the listing and the table to
  // have the same length. Adding a field means changing this number, the listing and the length of
  // its group's run.
  EXPECT_EQ(PF_COUNT, 468);
  // the SEC page fields of the same meaning are each other's twins
  const char* names[] = {"InitAFrom", "InitBTaxi", "PerfTakeOffV1", "HoldInbCrs", "AltnIdent"};
  for (const char* n : names) {
    // Both start at -1, meaning not found, since 0 is a valid index: the first row of the table.
    int32_t p = -1, s = -1;
    // The scan doesn't stop at a match, so with a repeated id the last occurrence would count.
    // Both names are searched for in a single pass.
    for (int32_t i = 0; i < PF_COUNT; ++i) {
      if (std::strcmp(kBuilt[i].id, n) == 0) p = i;
      // One operand has to be a std::string for the joining to work, as two char pointers can't be
      // added. For "InitBTaxi" this looks for "SecInitBTaxi".
      if (std::string(kBuilt[i].id) == std::string("Sec") + n) s = i;
    }
    EXPECT_GE(p, 0) << n;
    // Covers two failures at once when the primary field was found: a missing secondary one leaves
    // s at -1, and one placed ahead of its partner has the smaller index. By the listing, the INIT
    // B taxi field is at 27 and its secondary partner at 43, so the check passes.
    EXPECT_GT(s, p) << n;
  }
}

}  // namespace
