/*
 * Checks the state that planner::InitPlannerRecord leaves in the SPlanner record: its head words,
 * its flight plans, the field descriptors and the two tables of function pointers. The tests work
 * on the record held by the PlannerTest fixture. Descriptors are checked twice, once in a loop
 * against FieldTable and FieldStartState, and once against literal numbers, so a wrong table entry
 * cannot confirm itself. Some start values depend on the host settings in planner::Ctx(), which
 * the record takes up only when it is initialised, so a test that changes them must initialise
 * again before reading.
 */
#include <cstring>
#include <set>
#include <string>

#include "fixture.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

using RecordTest = PlannerTest;

namespace {
// Compares byte addresses over a half-open range: the record's first byte counts as inside, the
// address just past its end does not. The cast to char makes sizeof(SPlanner) count bytes rather
// than whole records.
bool Inside(const SPlanner& r, const void* p) {
  auto* b = reinterpret_cast<const char*>(&r);
  auto* x = static_cast<const char*>(p);
  return x >= b && x < b + sizeof(SPlanner);
}
}  // namespace

TEST_F(RecordTest, HeadWordsDelimitTheCheckedLayout) {
  const SPlanner& r = rec();
  // The head words hold addresses of members of this same record, so a bytewise copy of it would
  // still point into the original.
  EXPECT_EQ(r.Header.pFirst, &r.cFirst);
  EXPECT_EQ(r.Header.pLast, &r.cLast);
  void* p = const_cast<SPlanner*>(&r);
  EXPECT_EQ(fmgs::RecordFirst<SPlanner>(p), r.Header.pFirst);
  EXPECT_EQ(fmgs::RecordLast<SPlanner>(p), r.Header.pLast);
  EXPECT_EQ(r.cFirst, 0);
  EXPECT_EQ(r.cLast, 0);
  EXPECT_EQ(r.lRevWpt, -1);
  EXPECT_EQ(r.dVertPredDist, DBL_MAX);
}

TEST_F(RecordTest, StartBuildsThreePlansInStartForm) {
  // The three plans share one start form of four elements in fixed order: present position,
  // discontinuity, end of plan, no alternate.
  for (const FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) {
    ASSERT_EQ(p->lNbL, 4);
    EXPECT_STREQ(p->L[0]->szIdent, "PPOS");
    EXPECT_EQ(p->L[1]->lType, pt::kDisco);
    EXPECT_EQ(p->L[2]->lType, pt::kEndFpln);
    EXPECT_EQ(p->L[3]->lType, pt::kNoAltn);
    EXPECT_EQ(p->lCrzFl, -1);
    EXPECT_EQ(p->lCostIndex, -1);
    EXPECT_EQ(p->lTropo, 36090);
  }
  // A backup plan starts with no elements at all, unlike the three above.
  EXPECT_EQ(rec().BackUpFPLN[0].lNbL, 0);
}

// Dirties one item of each kind (elements, EOS list, backup plan, plain values, a field state) and
// then initialises again. Initialisation therefore has to cope with a record already in use,
// freeing its elements before it rebuilds.
TEST_F(RecordTest, SecondStartRebuildsWhateverThePlansHeld) {
  Add(primary(), pt::kWaypoint, "X1", 0, 0);
  Add(rec().SecondaryFPLN, pt::kHold, "H1", 0, 0);
  ASSERT_EQ(InsEleFpln(&primary().EOS[0].lNbL, primary().EOS[0].L, pt::kWaypoint, 0), 0);
  BackUpFpln& b = rec().BackUpFPLN[1];
  ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kWaypoint, 0), 0);
  std::strcpy(b.szIdent, "XDST");
  primary().lCrzFl = 310;
  rec().lRevWpt = 3;
  rec().Fields.df[PF_InitAFrom].lState = FIELD_VALUE;

  planner::InitPlannerRecord(rec());
  // the former elements were freed (the sanitizer run checks for leaks)
  EXPECT_EQ(primary().lNbL, 4);
  EXPECT_EQ(rec().SecondaryFPLN.lNbL, 4);
  EXPECT_EQ(primary().EOS[0].lNbL, 0);
  // The slot must be null as well as the count zero, or a pointer to a freed element would stay
  // behind.
  EXPECT_EQ(primary().EOS[0].L[0], nullptr);
  EXPECT_EQ(b.lNbL, 0);
  EXPECT_EQ(b.L[0], nullptr);
  EXPECT_STREQ(b.szIdent, "");
  EXPECT_EQ(primary().lCrzFl, -1);
  EXPECT_EQ(rec().lRevWpt, -1);
  EXPECT_EQ(rec().Fields.df[PF_InitAFrom].lState, FIELD_BOXES);
}

// Expected states are computed with the current host settings, so this loop holds for whichever
// host the fixture sets up. It proves that record and table agree, not that the table is right;
// StartStatesOfThePages pins that with literals.
TEST_F(RecordTest, EveryDescriptorHasItsStartState) {
  const SPlanner& r = rec();
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto id = static_cast<PlannerField>(i);
    const planner::FieldInfo& f = planner::FieldTable(id);
    const DataField& d = r.Fields.df[i];
    int32_t lEntered = 0, lState = 0;
    planner::FieldStartState(id, planner::Ctx().host, lEntered, lState);
    EXPECT_EQ(d.lEntered, lEntered) << f.szName;
    EXPECT_EQ(d.lState, lState) << f.szName;
    EXPECT_EQ(d.lFormat, f.lFormat) << f.szName;
    EXPECT_TRUE(d.lFormat >= 1 && d.lFormat <= 30) << f.szName;
    ASSERT_NE(d.pValue, nullptr) << f.szName;
    // A descriptor shows a value stored in the record itself, so its pointer must not lead to
    // outside storage.
    EXPECT_TRUE(Inside(r, d.pValue)) << f.szName;
    EXPECT_EQ(d.pHandler != nullptr, f.bHandler) << f.szName;
  }
}

// The start states the page descriptions give, read field by field.
TEST_F(RecordTest, StartStatesOfThePages) {
  const DataField* df = rec().Fields.df;
  // Each row reads: field, entered flag, state, format. PF_InitAFrom, for example, expects not
  // entered, state 1, format 3.
  struct Case {
    PlannerField id;
    int32_t lEntered, lState, lFormat;
  } cases[] = {
      {PF_AcStatusChgCode, 0, 4, 3},   {PF_AcStatusIdleFactor, 0, 8, 27},
      {PF_AcStatusPerfFactor, 0, 9, 28},
      {PF_InitATropo, 0, 8, 1},        {PF_InitAFrom, 0, 1, 3},       {PF_InitATo, 0, 1, 3},
      {PF_InitALat, 0, 2, 4},          {PF_InitALong, 0, 2, 5},       {PF_InitAFltNbr, 0, 1, 3},
      {PF_InitAAltnCoRte, 0, 2, 3},    {PF_InitACoRte, 0, 1, 3},      {PF_InitACostIndex, 0, 2, 1},
      {PF_InitACrzFl, 0, 2, 12},       {PF_InitACrzTemp, 0, 2, 1},    {PF_InitAAltn, 0, 2, 3},
      {PF_SecInitAFrom, 0, 4, 3},      {PF_SecInitATo, 0, 4, 3},
      {PF_SecInitAFltNbr, 0, 4, 3},    {PF_SecInitACoRte, 0, 4, 3},
      {PF_InitBTaxi, 0, 8, 9},         {PF_InitBZfw, 0, 1, 9},        {PF_InitBBlock, 0, 1, 9},
      {PF_InitBRteRsv, 0, 3, 9},       {PF_InitBRteRsvPct, 0, 13, 9}, {PF_InitBFinal, 0, 2, 9},
      {PF_InitBFinalTime, 0, 13, 13},  {PF_InitBTripWind, 0, 2, 21},  {PF_InitBTow, 0, 2, 9},
      {PF_SecInitBZfw, 0, 4, 9},       {PF_SecInitBBlock, 0, 4, 9},
      {PF_ClbWindDir1, 1, 4, 1},       {PF_ClbWindSpd5, 1, 4, 1},     {PF_ClbWindAlt3, 1, 4, 26},
      {PF_SecClbWindDir1, 0, 4, 1},    {PF_DesWindAlt6, 0, 4, 26},    {PF_CrzWindAlt4, 0, 4, 20},
      {PF_LatRevLlXing, 1, 4, 8},      {PF_LatRevIncr, 1, 4, 1},      {PF_LatRevNo, 1, 4, 1},
      {PF_SecLatRevLlXing, 1, 4, 8},   {PF_LatRevNewDest, 0, 4, 3},
      {PF_ClosestAptIdent1, 0, 2, 3},  {PF_ClosestAptBrg2, 0, 2, 23}, {PF_ClosestAptDist3, 0, 2, 9},
      {PF_ClosestAptTime4, 0, 2, 13},  {PF_ClosestAptFuel5, 0, 2, 9}, {PF_ClosestAptWind1, 0, 4, 21},
      {PF_ClosestAptIdent5, 0, 2, 3},  {PF_FuelPred3R, 0, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(planner::FieldTable(c.id).szName);
    EXPECT_EQ(df[c.id].lEntered, c.lEntered);
    EXPECT_EQ(df[c.id].lState, c.lState);
    EXPECT_EQ(df[c.id].lFormat, c.lFormat);
  }
  // values
  EXPECT_EQ(*static_cast<int32_t*>(df[PF_InitATropo].pValue), 36090);
  // Compares addresses because both plans start with 36090: equal values could not tell which plan
  // the field is bound to.
  EXPECT_EQ(df[PF_InitATropo].pValue, &primary().lTropo);
  EXPECT_EQ(df[PF_SecInitATropo].pValue, &rec().SecondaryFPLN.lTropo);
  // pValue carries no type, so each cast must match the field's storage: the idle factor is text,
  // the performance factor a double.
  EXPECT_STREQ(static_cast<char*>(df[PF_AcStatusIdleFactor].pValue), "+1.0");
  EXPECT_EQ(*static_cast<double*>(df[PF_AcStatusPerfFactor].pValue), 1.0);
  EXPECT_EQ(*static_cast<double*>(df[PF_FuelPredMinDestFob].pValue), 10.0);
  // no handler where only shown: LAT and LONG of the secondary, the INIT B results
  EXPECT_EQ(df[PF_SecInitALat].pHandler, nullptr);
  EXPECT_EQ(df[PF_InitBTow].pHandler, nullptr);
  // Holds for load 1 only; HostDependentStartValues expects a handler here from load 2 on.
  EXPECT_EQ(df[PF_ClosestAptIdent5].pHandler, nullptr);
  EXPECT_NE(df[PF_InitALat].pHandler, nullptr);
}

TEST_F(RecordTest, HostDependentStartValues) {
  struct Case {
    int32_t lLoad, lUnitLb, lZfwCg, lSecZfwCg, lIdent5;
    // dFob follows the unit and not the load: load 2 with lUnitLb 1 gives 22.0, load 3 with
    // lUnitLb 0 goes back to 10.0. The other columns follow the load alone.
    double dFob;
  } cases[] = {
      {1, 0, 8, 8, 2, 10.0},
      {2, 1, 8, 8, 4, 22.0},
      {3, 0, 1, 4, 4, 10.0},
      {4, 1, 1, 4, 4, 22.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lLoad);
    planner::Ctx().host.lFmgsLoad = c.lLoad;
    planner::Ctx().host.lUnitLb = c.lUnitLb;
    // Must come after the host settings are changed, since the start values are worked out here.
    planner::InitPlannerRecord(rec());
    const DataField* df = rec().Fields.df;
    EXPECT_EQ(df[PF_InitBZfwCg].lState, c.lZfwCg);
    EXPECT_EQ(df[PF_SecInitBZfwCg].lState, c.lSecZfwCg);
    EXPECT_EQ(df[PF_ClosestAptIdent5].lState, c.lIdent5);
    EXPECT_EQ(df[PF_ClosestAptIdent5].pHandler != nullptr, c.lLoad >= 2);
    EXPECT_EQ(*static_cast<double*>(df[PF_FuelPredMinDestFob].pValue), c.dFob);
    EXPECT_EQ(primary().dZfwCg, c.lLoad <= 2 ? 25.0 : 0.0);
  }
}

TEST_F(RecordTest, TwinsPairPrimaryAndSecondaryFields) {
  int32_t lPairs = 0;
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto id = static_cast<PlannerField>(i);
    const planner::FieldInfo& f = planner::FieldTable(id);
    if (f.twin == PF_NONE) {
      EXPECT_NE(f.lPlan, 1) << f.szName;  // every secondary field has its primary
      continue;
    }
    const planner::FieldInfo& t = planner::FieldTable(f.twin);
    // The link must run both ways: following twin twice leads back to the field itself.
    EXPECT_EQ(t.twin, id) << f.szName;
    EXPECT_EQ(t.lFormat, f.lFormat) << f.szName;
    EXPECT_EQ(t.group, f.group) << f.szName;
    // One of the two belongs to plan 0 and the other to plan 1, giving the sum 1.
    EXPECT_EQ(f.lPlan + t.lPlan, 1) << f.szName;
    // Each pair is counted once from either side, so more than 200 here means more than 100 pairs.
    ++lPairs;
  }
  EXPECT_GT(lPairs, 200);
  // the secondary fields show the secondary plan's values
  EXPECT_EQ(rec().Fields.df[PF_SecInitACrzFl].pValue, &rec().SecondaryFPLN.lCrzFl);
  // Row numbers in field names start at 1 and the array at 0, so Alt2 is bound to ClbWind[1].
  EXPECT_EQ(rec().Fields.df[PF_SecClbWindAlt2].pValue, &rec().SecondaryFPLN.ClbWind[1].lAlt);
}

// Field ids must ascend by group: a new field goes among those of its own group, since a lower
// group after a higher one fails. Names must be unique too, as insert reports false for a
// duplicate.
TEST_F(RecordTest, GroupsFollowTheOrderOfTheArea) {
  PlannerFieldGroup last = FG_ACSTATUS;
  std::set<std::string> names;
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const planner::FieldInfo& f = planner::FieldTable(static_cast<PlannerField>(i));
    EXPECT_GE(f.group, last) << f.szName;
    last = f.group;
    EXPECT_TRUE(names.insert(f.szName).second) << f.szName;
  }
  EXPECT_GT(PF_COUNT, 450);
}

TEST_F(RecordTest, ServicesAndProceduresAreFilled) {
  const FlightServices& s = rec().Services;
  // Reads the struct as an array of pointers, which needs its first kServiceSlots members to be
  // pointers without gaps. A service added beyond that count goes unchecked until the constant
  // grows.
  auto* slots = reinterpret_cast<void* const*>(&s);
  for (int32_t i = 0; i < pt::kServiceSlots; ++i) EXPECT_NE(slots[i], nullptr) << "slot " << i;
  EXPECT_EQ(s.ResetFpln, &ResetFpln);
  EXPECT_EQ(s.ClearEOS, &ClearEOS);
  EXPECT_EQ(s.ClearMachSeg, &ClearMachSeg);
  EXPECT_EQ(s.ComputeTOW, &ComputeTOW);
  const PlannerProcs& p = rec().Fields.Procs;
  auto* procs = reinterpret_cast<void* const*>(&p);
  // The count comes from the struct's size, so an added procedure is checked automatically,
  // provided the struct holds nothing but pointers.
  for (size_t i = 0; i < sizeof(PlannerProcs) / sizeof(void*); ++i) EXPECT_NE(procs[i], nullptr) << i;
  // a handler still to come refuses what it is given
  int32_t lValue = 300;
  EXPECT_EQ(rec().Fields.df[PF_EquiTimeWindDir1].pHandler(FIELD_OP_ENTER, &lValue), FIELD_NOT_ALLOWED);
}
