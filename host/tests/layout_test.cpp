// Host record layout, module table and the layout test of Fmgs00Test.
#include <gtest/gtest.h>

#include <cstddef>

#include "fmgs/fmgsrun.h"
#include "host_test_util.h"

namespace {

// Checks that the host record, its table of block bounds and the module table agree with each
// other. kBlocks holds the expected bounds as offsets, and the first test compares them with the
// pointers that ResetHostRecord stores in LayoutCheck. Fmgs00Test is then called with the bounds
// of real blocks, where 0 means accepted and 1010 refused with a line on the event board. Two
// kinds of number are in play: blocks are listed by family, while the services take module
// numbers.
struct BlockOffsets {
  int32_t family;
  size_t begin;  // cSuspend
  size_t end;    // first byte after the last pRecord
};

// Both bounds count from the start of HostRecord: the offset of the block plus the offset inside
// it. The null pointer is never followed, because sizeof does not evaluate its operand.
#define BLOCK(fam, member, type) \
  {fam, offsetof(HostRecord, member) + offsetof(type, cSuspend), \
   offsetof(HostRecord, member) + offsetof(type, pRecord) + sizeof(static_cast<type*>(nullptr)->pRecord)}

// The first value is the family and not the module number: the Mcdu block is family 0, although
// its module number is 1.
const BlockOffsets kBlocks[] = {
    BLOCK(0, Mcdu, McduBlock),         BLOCK(1, Fcu, FcuBlock),
    BLOCK(2, Manettes, WinModuleBlock), BLOCK(3, Pfd, WinModuleBlock),
    BLOCK(4, Nd, WinModuleBlock),      BLOCK(5, ModelAv, ModuleBlock),
    BLOCK(6, Database, DatabaseBlock), BLOCK(7, Steerer, SteererBlock),
    BLOCK(8, RadioNav, ModuleBlock),   BLOCK(9, Planner, ModuleBlock),
    BLOCK(10, Compute, ModuleBlock),   BLOCK(11, Ihm, IhmBlock),
};

TEST(HostRecordLayout, LayoutCheckPairsAreTheBlocksBounds) {
  static HostRecord h;
  fmgs::ResetHostRecord(h);
  const char* base = reinterpret_cast<const char*>(&h);
  for (const BlockOffsets& b : kBlocks) {
    SCOPED_TRACE(b.family);
    // The table holds addresses, so the base is subtracted to get distances that can be compared
    // with the offsets.
    EXPECT_EQ(static_cast<const char*>(h.LayoutCheck[b.family].pBegin) - base,
              static_cast<ptrdiff_t>(b.begin));
    EXPECT_EQ(static_cast<const char*>(h.LayoutCheck[b.family].pEnd) - base,
              static_cast<ptrdiff_t>(b.end));
  }
  // Families 12 to 16 belong to modules 14, 50, 51, 13 and 60, which have no block in kBlocks, so
  // their pairs stay null.
  for (int32_t f = 12; f < 17; ++f) {
    EXPECT_EQ(h.LayoutCheck[f].pBegin, nullptr);
    EXPECT_EQ(h.LayoutCheck[f].pEnd, nullptr);
  }
  // These are the values after a reset; 8192 is the kind for which the event banner prints Linux.
  EXPECT_EQ(h.lOsKind, 8192);
  EXPECT_EQ(h.dTimeFactor, 1.0);
  EXPECT_EQ(h.lDtCount, -1);
}

TEST(HostRecordLayout, EditionMembers) {
  // The members other modules read at the places the record's order gives.
#ifdef FMGS_EDITION_A320
  EXPECT_EQ(sizeof(HostRecord{}.lCallout) / sizeof(int32_t), 17u);
  // The checks with + 4 here and + 16 in the other edition fix an exact distance, so nothing may
  // be inserted between those members. The greater and less checks fix only the order.
  EXPECT_EQ(offsetof(HostRecord, lLevelTabOption), offsetof(HostRecord, lA320Option) + 4);
  EXPECT_GT(offsetof(HostRecord, lGuidedMode), offsetof(HostRecord, Ihm));
  EXPECT_LT(offsetof(HostRecord, hGuideWnd), offsetof(HostRecord, dDtSum));
  EXPECT_GT(offsetof(DatabaseBlock, dFinalTime), offsetof(DatabaseBlock, dTaxiFuel));
  EXPECT_LT(offsetof(McduBlock, lMcduDrvState), offsetof(McduBlock, pfnInit));
#else
  EXPECT_EQ(sizeof(HostRecord{}.lCallout) / sizeof(int32_t), 18u);
  EXPECT_EQ(offsetof(HostRecord, lDeratedClb), offsetof(HostRecord, sDeratedLevel) + 16);
  EXPECT_EQ(sizeof(HostRecord{}.szPartNo), 54u);
#endif
  EXPECT_LT(offsetof(HostRecord, szStateDir), offsetof(HostRecord, szStatePrefix));
  EXPECT_LT(offsetof(HostRecord, szStatePrefix), offsetof(HostRecord, lErrFileMax));
}

TEST(ModuleTable, NumbersNamesFamiliesAndStateFiles) {
  // A family or state of -1 means that the number has none.
  struct Row {
    int32_t number;
    const char* name;
    int32_t family;
    int32_t state;
  };
  // Number 302 has the name of the unknown numbers, SYSTEME, yet it has family 2 and state file 21
  // like 301. Number 15 shares family 0 with 1 but has a state file of its own, 22.
  const Row rows[] = {
      {0, "FMGSRUN", -1, -1},  {1, "MCDU", 0, 1},       {2, "FCU", 1, 4},
      {3, "MANETTES", 2, 7},   {4, "PFD", 3, 10},       {5, "ND", 4, 13},
      {6, "MODELAV", 5, 14},   {7, "DATABASE", 6, 15},  {8, "STEERER", 7, 16},
      {9, "RADIONAV", 8, 17},  {10, "PLANNER", 9, 18},  {11, "COMPUTE", 10, 19},
      {12, "IHM", 11, 20},     {13, "ACCUEIL", 15, -1}, {14, "FMGSSRV", 12, -1},
      {15, "MCDU2", 0, 22},    {50, "ACARS", 13, 50},   {51, "COM. GPR", 14, -1},
      {60, "FMGSCOM", 16, -1}, {101, "MCDU_V", 0, 2},   {102, "MCDU_P", 0, 3},
      {201, "FCU_V", 1, 5},    {202, "FCU_P", 1, 6},    {301, "MANET_V", 2, 21},
      {302, "SYSTEME", 2, 21}, {401, "PFD_WIN", 3, 8},  {501, "ND_WIN", 4, 11},
      {16, "SYSTEME", -1, -1}, {-1, "SYSTEME", -1, -1}, {303, "SYSTEME", -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    EXPECT_STREQ(fmgs::ModuleLogName(r.number), r.name);
    EXPECT_EQ(fmgs::ModuleFamily(r.number), r.family);
    EXPECT_EQ(fmgs::ModuleStateFile(r.number), r.state);
  }
}

class LayoutTest : public ::testing::Test {
 protected:
  pxtest::TempDir dir;
  // Built from dir, which must stay declared above it: members are initialised in the order of
  // declaration and destroyed in reverse.
  pxtest::TestHost host{dir.Path()};
};

TEST_F(LayoutTest, Fmgs00TestAcceptsTheFamilysPairOnly) {
  ASSERT_EQ(host.Start(), 0);
  HostRecord& h = host.Record();
  // Every number of a family, 302 included, passes with its block's bounds.
  const std::pair<int32_t, fmgs::BlockRef> cases[] = {
      {1, fmgs::Block(h, 1)},   {15, fmgs::Block(h, 15)}, {101, fmgs::Block(h, 1)},
      {202, fmgs::Block(h, 2)}, {302, fmgs::Block(h, 3)}, {501, fmgs::Block(h, 5)},
      {10, fmgs::Block(h, 10)}, {12, fmgs::Block(h, 12)},
  };
  // Numbers of one family share a block, so 101 is tested with the block of module 1, 202 with
  // that of 2 and 302 with that of 3.
  for (const auto& [number, block] : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Fmgs00Test(number, block.cSuspend, block.pEnd), 0);
  }
  // The neighbour's block, or an end one byte off, is refused with its line.
  fmgs::BlockRef pfd = fmgs::Block(h, 4);
  EXPECT_EQ(Fmgs00Test(5, pfd.cSuspend, pfd.pEnd), 1010);
  EXPECT_EQ(Fmgs00Test(4, pfd.cSuspend, pfd.pEnd - 1), 1010);
  // Numbers 0 and 777 own no block, so their refusals are logged under FMGSRUN with the number in
  // the text. The refusals of 5 and 4 stand under the modules' own names.
  EXPECT_EQ(Fmgs00Test(0, pfd.cSuspend, pfd.pEnd), 1010);
  EXPECT_EQ(Fmgs00Test(777, pfd.cSuspend, pfd.pEnd), 1010);
  std::string evt = host.Events();
  EXPECT_TRUE(Contains(evt, "ND        : 1010   ==> This module is not compatible.\n"));
  EXPECT_TRUE(Contains(evt, "PFD       : 1010   ==> This module is not compatible.\n"));
  EXPECT_TRUE(Contains(evt, "FMGSRUN   : 1010   ==> Unknown module (0).\n"));
  EXPECT_TRUE(Contains(evt, "FMGSRUN   : 1010   ==> Unknown module (777).\n"));
}

TEST_F(LayoutTest, ModuleOfTheOtherEditionIsRefused) {
  // The library is added before Start, because the start-up itself has to meet the refusal. The
  // 1010 then shows both as the result of Start and as the last result of the module.
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PXT_FCU_OTHER));
  EXPECT_EQ(host.Start(), 1010);
  EXPECT_EQ(host.LastResult(fmgs::kModFcu), 1010);
  EXPECT_TRUE(Contains(host.Events(), "FCU       : 1010   ==> This module is not compatible.\n"));
}

}  // namespace
