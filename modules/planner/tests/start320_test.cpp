// The A320 record as its builder leaves it: the start values other modules
// read, the host's INIT B defaults, the element store's limits and the
// service slots (the A320 edition of the store, in process).
#include <cfloat>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "planner/core.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace {

// The numbers expected below hold only for the A320 edition, so a build with other traits stops at
// compile time instead of failing test by test.
static_assert(pt::kA320, "this program is built for the A320 edition");

// Every test works on the one record that planner::Record() returns, so each calls Build first and
// TearDown frees the plan elements afterwards.
class Start320Test : public ::testing::Test {
 protected:
  // The host options are reset and filled before the record is initialised, because the
  // initialisation reads them. The taxi fuel of 0.3 differs from both page values, 0.2 and 0.4, so
  // a test can tell which source a member took.
  void Build(int32_t lUnitLb, double dFinalTime = 30.0, double dRteRsvPct = 5.0) {
    planner::Context& c = planner::Ctx();
    c.host = planner::HostOptions{};
    c.host.dTaxiFuel = 0.3;
    c.host.lUnitLb = lUnitLb;
    c.host.dFinalTime = dFinalTime;
    c.host.dRteRsvPct = dRteRsvPct;
    planner::InitPlannerRecord320(rec());
  }
  void TearDown() override { planner::FreePlannerElements(rec()); }
  static SPlanner& rec() { return planner::Record(); }
  // The cast is unchecked: T must be the type the descriptor's value really has. For a text field,
  // T is char and the address of the result is the string.
  template <typename T>
  static T& Value(PlannerField f) {
    return *static_cast<T*>(rec().Fields.df[f].pValue);
  }
};

TEST_F(Start320Test, StartValuesOtherModulesRead) {
  Build(0);
  const SPlanner& r = rec();
  EXPECT_EQ(r.Header.pFirst, &r.cFirst);
  EXPECT_EQ(r.Header.pLast, &r.cLast);
  EXPECT_EQ(r.lRevWpt, -1);
  EXPECT_EQ(r.dVertPredDist, DBL_MAX);
  for (int32_t i = 0; i < PF_COUNT; ++i) EXPECT_EQ(r.Fields.df[i].lEntered, 0) << i;
  EXPECT_EQ(Value<int32_t>(PF_Prog1R), 390);  // PROG maximum flight level
  EXPECT_EQ(Value<double>(PF_PredGpsDestEta), -1.0);
  EXPECT_STREQ(&Value<char>(PF_PredictiveGps3L), "");
  EXPECT_EQ(Value<double>(PF_PredGpsWptEta), -1.0);
  EXPECT_EQ(r.Fields.Pages.PredGps.lWord, 0);
  for (PlannerField f : {PF_PredGpsDeselSat1, PF_PredGpsDeselSat2, PF_PredGpsDeselSat3, PF_PredGpsDeselSat4})
    EXPECT_EQ(Value<int32_t>(f), -1);
  EXPECT_STREQ(&Value<char>(PF_AcStatusIdleFactor), "0.0");
}

TEST_F(Start320Test, TaxiAndFuelOnBoardByWeightUnit) {
  const struct {
    int32_t lUnitLb;
    double dTaxi, dFob;
  } cases[] = {{0, 0.2, 10.0}, {1, 0.4, 22.0}};
  // The taxi value goes from 0.2 to 0.4 while the fuel on board goes from 10.0 to 22.0, a factor
  // of 2.2, so one common conversion factor cannot give both.
  for (const auto& c : cases) {
    Build(c.lUnitLb);
    EXPECT_EQ(Value<double>(PF_InitBTaxi), c.dTaxi) << c.lUnitLb;
    EXPECT_EQ(Value<double>(PF_SecInitBTaxi), c.dTaxi) << c.lUnitLb;
    EXPECT_EQ(Value<double>(PF_FuelPredFob), c.dFob) << c.lUnitLb;
    // each plan's own taxi comes from the host record, apart from the page value
    EXPECT_EQ(rec().PrimaryFPLN.dTaxi, 0.3);
    // The next pass initialises the same record again, so its elements are freed first. After the
    // last pass TearDown frees once more, so freeing an already freed record must be harmless.
    planner::FreePlannerElements(rec());
  }
}

TEST_F(Start320Test, PlanResetTakesTheHostDefaults) {
  Build(0, 30.0, 3.0);
  for (const FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) {
    EXPECT_NEAR(p->dFinal, 1.23, 1e-12);  // 30 min x 0.041 t
    EXPECT_EQ(p->dFinalTime, 30.0);
    EXPECT_EQ(p->dRteRsvPct, 3.0);
    EXPECT_EQ(p->dZfwCg, 25.0);
    // start elements: waypoint PPOS, discontinuity, END OF F-PLN, NO ALTN F-PLN
    ASSERT_EQ(p->lNbL, 4);
    EXPECT_STREQ(p->L[0]->szIdent, "PPOS");
    const int32_t types[4] = {2, 14, 18, 20};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(p->L[i]->lType, types[i]) << i;
    for (int32_t i = 4; i < pt::kListSlots; ++i) EXPECT_EQ(p->L[i], nullptr) << i;
  }
  Build(0, 45.0);
  // A second host time, 45 x 0.041 = 1.845, shows that the final fuel follows the option and is
  // not a constant.
  EXPECT_NEAR(rec().PrimaryFPLN.dFinal, 1.845, 1e-12);
}

TEST_F(Start320Test, StoreHoldsNinetyNineElements) {
  Build(0);
  FPLN& p = rec().PrimaryFPLN;
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, 21, 1), 1016);  // types 1..20
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, 0, 1), 1016);
  EXPECT_EQ(p.lNbL, 4);
  // The 4 start elements plus 95 make 99. The type (k % 20) + 1 runs from 1 to 20 and starts again
  // at k = 20, so each valid type is accepted at least once. Inserting at index 1 leaves PPOS
  // first.
  for (int32_t k = 0; k < 95; ++k) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, (k % 20) + 1, 1), 0) << k;
  EXPECT_EQ(p.lNbL, 99);
  // Type 2 is valid, so only the full list can cause this refusal, which has its own code apart
  // from 1016.
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, 2, 1), 1021);
  EXPECT_EQ(p.lNbL, 99);
  EXPECT_EQ(p.L[99], nullptr);
}

TEST_F(Start320Test, ServiceSlotsHoldTheA320Routines) {
  Build(0);
  const FlightServices& s = rec().Services;
  // Reading the structure as an array works only while it holds nothing but pointer-sized members.
  // A member added or moved shifts the indexes checked below.
  const void* const* slots = reinterpret_cast<const void* const*>(&s);
  for (int32_t i = 0; i < pt::kServiceSlots; ++i) EXPECT_NE(slots[i], nullptr) << "slot " << i;
  EXPECT_EQ(slots[12], reinterpret_cast<const void*>(&DirToWpt));
  EXPECT_EQ(slots[1], reinterpret_cast<const void*>(&InsertStep));
  EXPECT_EQ(slots[6], reinterpret_cast<const void*>(&CheckStep));
  EXPECT_EQ(slots[8], reinterpret_cast<const void*>(&ResetFpln));
  EXPECT_EQ(slots[25], reinterpret_cast<const void*>(&IsLegInActive));
}

TEST_F(Start320Test, DescriptorsPointIntoTheRecordWithTheirHandlers) {
  Build(0);
  const char* b = reinterpret_cast<const char*>(&rec());
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const DataField& d = rec().Fields.df[i];
    const char* v = static_cast<const char*>(d.pValue);
    // A value pointer must lie inside the record itself, from its first byte up to but not
    // including the byte past its end.
    EXPECT_TRUE(v >= b && v < b + sizeof(SPlanner)) << planner::FieldTable(static_cast<PlannerField>(i)).szName;
    // This checks both directions: a handler missing where the table asks for one fails, and so
    // does one present where it does not.
    EXPECT_EQ(d.pHandler != nullptr, planner::FieldTable(static_cast<PlannerField>(i)).bHandler)
        << planner::FieldTable(static_cast<PlannerField>(i)).szName;
  }
  // a stub of the A320 handlers still to come answers "not allowed"
  EXPECT_EQ(rec().Fields.df[PF_HistWindDir1_320].pHandler(0, nullptr), 4);
}

}  // namespace
