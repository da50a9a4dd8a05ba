// Pilot-stored navaids and runways through the MCDU call driver, with a
// fake RADIONAV: the NEW NAVAID definition stages and value grids, the
// stores and their links, the in-use rules, the RUNWAY pages in metres and
// feet, and the deselected-navaid fields, on the sample database.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "mcdudrv/driver.h"

namespace {

using namespace database;
using dbtest::LayerTest;
using mcdudrv::Value;

// dfNavaid fields.
enum { N_COUNT, N_INDEX, N_IDENT, N_NEW_IDENT, N_STORED, N_LAT, N_LONG, N_CLASS, N_BRG, N_CAT,
       // The order is the index. N_FREQ is 12, so NState reads its side 0 state at 24 and its side
       // 1 state at 25. A name inserted in the middle would shift every field after it.
       N_RWY, N_MAGVAR, N_FREQ, N_ELEV, N_RANGE_CODE, N_RANGE };
// dfRwy fields.
enum { R_COUNT, R_INDEX, R_IDENT, R_NEW_IDENT, R_STORED, R_LAT, R_LONG, R_BRG, R_LOC, R_ELEV,
       // Same rule as the navaid list, on dfRwy: R_LENGTH is 10, so its two sides sit at 20 and
       // 21.
       R_LENGTH };

// Drives the navaid and runway pages through one Driver, then looks at three places a result can
// land: the page values, the pilot tables and the database n-uplets. The short accessors read side
// 0 unless a side is given.
class PilotNavRwyTest : public LayerTest {
 protected:
  // radionav_ is static and outlives each test, so it is cleared here. Otherwise a navaid tuned by
  // one test would still count as in use in the next.
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
    radionav_ = SRadioNav{};
    Ctx().radionav = &radionav_;
  }
  // Enter answers 0 for an accepted entry even where the handler asks for a redraw. The Raw
  // variants return the handler's own code, so tests that care about FIELD_REDRAW_NEXT or
  // FIELD_REDRAW_PAGE use those.
  int32_t EnterN(int32_t f, const Value& v) { return drv_.Enter(drv_.Navaid(), f, v); }
  int32_t RawN(int32_t f, const Value& v) { return drv_.Op(drv_.Navaid(), f, FIELD_OP_ENTER, &v); }
  int32_t EnterR(int32_t f, const Value& v) { return drv_.Enter(drv_.Rwy(), f, v); }
  int32_t RawR(int32_t f, const Value& v) { return drv_.Op(drv_.Rwy(), f, FIELD_OP_ENTER, &v); }
  int32_t NState(int32_t f, int32_t s = 0) { return Rec().dfNavaid[2 * f + s].lState; }
  int32_t RState(int32_t f, int32_t s = 0) { return Rec().dfRwy[2 * f + s].lState; }
  NavaidPageValues& NPage() { return NavaidPage(0); }
  RwyPageValues& RPage() { return PilotNavRwys().RwyPage[0]; }
  const PilotNavaid& Navaid(int32_t i) { return PilotNavRwys().Navaid[i]; }
  const PilotRwy& Rwy(int32_t i) { return PilotNavRwys().Rwy[i]; }
  // Returned by reference because tests also write it. For an ILS or LOC it holds the definition
  // stage as well as the kind: 1 to 3 for an ILS being defined, ten more for a LOC.
  int32_t& Class() { return Rec().lNavaidClass[0]; }

  // NEW NAVAID opened, the ident, class and position entered.
  void Define(const std::string& ident, const std::string& cls, int32_t newClass = 0) {
    // The class must be in before any frequency, since the frequency handler refuses an entry
    // while no class is set. A failed ASSERT here only leaves this helper; the calling test
    // carries on.
    drv_.OpenNewNavaid(newClass);
    ASSERT_EQ(EnterN(N_NEW_IDENT, Value::Text(ident)), 0);
    ASSERT_EQ(EnterN(N_CLASS, Value::Text(cls)), 0) << cls;
    ASSERT_EQ(drv_.Compound(drv_.Navaid(), {{N_LAT, Value::Dbl(2710.0)},
                                            {N_LONG, Value::Dbl(310.0)}}), 0);
  }
  // Uses EXPECT because gtest's ASSERT macros need a void function and this one returns the
  // store's result. No range is entered, so the store fills in the default.
  int32_t StoreVor(const std::string& ident) {
    Define(ident, "VOR");
    EXPECT_EQ(EnterN(N_MAGVAR, Value::Dbl(2.0)), 0);
    EXPECT_EQ(EnterN(N_FREQ, Value::Dbl(113.1)), 0);
    EXPECT_EQ(Rec().lNewEltComplete[0], 1);
    return drv_.StoreNewNavaid();
  }
  // An ILS defined through its stages up to its runway.
  void DefineIls(const std::string& ident, const std::string& rwy) {
    // The stage moves with the entries: still 1 after the frequency, 2 after the elevation, 3
    // after the course. The element is complete only once the runway is named, so the order of
    // these lines matters.
    Define(ident, "ILS");
    ASSERT_EQ(EnterN(N_FREQ, Value::Dbl(109.5)), 0);
    ASSERT_EQ(EnterN(N_ELEV, Value::Int(100)), 0);
    ASSERT_EQ(Class(), 2);
    ASSERT_EQ(EnterN(N_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(Class(), 3);
    ASSERT_EQ(EnterN(N_RWY, Value::Text(rwy)), 0);
    ASSERT_EQ(Rec().lNewEltComplete[0], 1);
  }
  // NEW RUNWAY with every field entered (the localizer when given).
  void DefineRwy(const std::string& ident, int32_t length = 3000, const std::string& loc = "") {
    // The length is in whatever unit lUnitLb selects when the entry is made: the default 3000
    // means metres unless a test has switched to feet first.
    drv_.OpenNewRwy();
    ASSERT_EQ(EnterR(R_NEW_IDENT, Value::Text(ident)), 0);
    ASSERT_EQ(drv_.Compound(drv_.Rwy(), {{R_LAT, Value::Dbl(2711.0)}, {R_LONG, Value::Dbl(311.0)}}),
              0);
    ASSERT_EQ(EnterR(R_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(EnterR(R_ELEV, Value::Int(120)), 0);
    ASSERT_EQ(EnterR(R_LENGTH, Value::Int(length)), 0);
    if (!loc.empty()) {
      // The localizer is optional: the completeness check below must hold with or without it.
      ASSERT_EQ(EnterR(R_LOC, Value::Text(loc)), 0);
    }
    ASSERT_EQ(Rec().lNewEltComplete[0], 1);
  }
  // An ILS and its new runway stored together: the ILS defined first, the
  // runway pages started from it.
  void StorePair(const std::string& ils, const std::string& rwy) {
    // The ILS stays pending while the runway pages are filled, and nothing is stored until the
    // last call writes both. Storing the ILS first would leave the pair to be linked some other
    // way.
    DefineIls(ils, rwy);
    ASSERT_EQ(Rec().lIdentFound[0], 0);  // a runway to define
    drv_.OpenNewRwy();
    // Must follow OpenNewRwy: it carries the pending ILS ident to the runway page, where the next
    // line finds it as the localizer.
    ASSERT_EQ(Rec().KeepNavaidIdent(), 0);
    ASSERT_STREQ(RPage().szRwyLocIdent, ils.c_str());
    ASSERT_EQ(EnterR(R_NEW_IDENT, Value::Text(rwy)), 0);
    ASSERT_EQ(drv_.Compound(drv_.Rwy(), {{R_LAT, Value::Dbl(2711.0)}, {R_LONG, Value::Dbl(311.0)}}),
              0);
    ASSERT_EQ(EnterR(R_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(EnterR(R_ELEV, Value::Int(120)), 0);
    ASSERT_EQ(EnterR(R_LENGTH, Value::Int(3000)), 0);
    ASSERT_EQ(drv_.StoreLocWithNewRwy(), 0);
  }
  std::string RwyLoc(int32_t row) {
    // Reads the n-uplet, not the pilot table, so it shows what database lookups will see. It
    // leaves the row in Cur().Rwy, which callers may go on to inspect.
    EXPECT_EQ(ReadBddRwy(row), DB_OK);
    return Cur().Rwy.szLocIdent;
  }

  // Static storage keeps the address put in Ctx() valid after a fixture object is destroyed.
  static inline SRadioNav radionav_{};
  mcdudrv::Driver drv_{Rec(), &planner_};
};

TEST(PilotNavRwyLayout, TablesKeepTheFileLayout) {
  // With 20 navaids this makes 112 bytes an entry. Adding a member or changing a table size alters
  // the product and fails here.
  EXPECT_EQ(sizeof(PilotNavaid) * kPilotNavaidMax, 2240u);
  EXPECT_EQ(sizeof(PilotRwy) * kPilotRwyMax, 800u);
}

TEST_F(PilotNavRwyTest, FrequenciesAreCutToTheirGrid) {
  struct Case {
    const char* cls;
    double entered;
    int32_t result;
    double stored;
  };
  const Case cases[] = {
      {"NDB", 375.7, 0, 375.5},    {"NDB", 190.0, 0, 190.0},   {"NDB", 1750.1, 3, 0.0},
      {"VOR", 113.37, 0, 113.35},  {"VOR", 113.35, 0, 113.35}, {"VOR", 117.95, 0, 117.95},
      {"VOR", 117.96, 3, 0.0},     {"VOR", 107.99, 3, 0.0},    {"ILS", 109.12, 0, 109.10},
  };
  // Frequencies are cut down, never rounded up: 375.7 becomes 375.5 on the half-step NDB grid, and
  // 113.37 becomes 113.35 on the 0.05 VOR grid. The range is tested on the value as typed, so
  // 117.96 is refused although cutting it would give the accepted 117.95.
  for (const Case& c : cases) {
    Define("XPF", c.cls);
    // Zeroed so that a refused entry can be seen to leave the page value alone, instead of showing
    // the frequency of the previous case.
    NPage().dNavaidFreq = 0.0;
    EXPECT_EQ(EnterN(N_FREQ, Value::Dbl(c.entered)), c.result) << c.cls << " " << c.entered;
    EXPECT_DOUBLE_EQ(NPage().dNavaidFreq, c.stored) << c.cls << " " << c.entered;
  }
  Class() = 0;  // no class yet
  EXPECT_EQ(EnterN(N_FREQ, Value::Dbl(113.1)), FIELD_NOT_ALLOWED);
}

TEST_F(PilotNavRwyTest, RangeCodesAndTheirDefault) {
  Define("XPR", "VOR");
  // The code sets the range in NM as well, which is why the answer asks for the next field to be
  // redrawn.
  EXPECT_EQ(RawN(N_RANGE_CODE, Value::Int(2)), FIELD_REDRAW_NEXT);
  EXPECT_EQ(NPage().lNavaidRange, 130);
  EXPECT_EQ(NState(N_RANGE), FIELD_VALUE);
  EXPECT_EQ(RawN(N_RANGE_CODE, Value::Int(4)), FIELD_OUT_OF_RANGE);

  // Without a range entry: code 2, 130 NM.
  ASSERT_EQ(StoreVor("XPA"), DB_OK);
  EXPECT_EQ(Navaid(0).lRangeCode, 2);
  EXPECT_EQ(Navaid(0).lRange, 130);

  // Code 3 keeps 250 NM in the table; its n-uplet reads as 130 NM.
  Define("XPB", "VOR");
  ASSERT_EQ(RawN(N_RANGE_CODE, Value::Int(3)), FIELD_REDRAW_NEXT);
  ASSERT_EQ(EnterN(N_MAGVAR, Value::Dbl(0.0)), 0);
  ASSERT_EQ(EnterN(N_FREQ, Value::Dbl(112.0)), 0);
  ASSERT_EQ(drv_.StoreNewNavaid(), DB_OK);
  EXPECT_EQ(Navaid(1).lRangeCode, 3);
  EXPECT_EQ(Navaid(1).lRange, 250);
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, Navaid(1).lTuple), DB_OK);
  EXPECT_EQ(Cur().Navaid.lRangeCode, 2);
  EXPECT_EQ(Cur().Navaid.lRange, 130);
  EXPECT_EQ(EncodeNavaidClass(BDD_CLASS_VOR, 0, 3), 0x81);
}

TEST_F(PilotNavRwyTest, ClassEntries) {
  Define("XPC", "VORDME");
  ASSERT_EQ(EnterN(N_FREQ, Value::Dbl(113.1)), 0);
  ASSERT_EQ(EnterN(N_RANGE_CODE, Value::Int(1)), 0);
  // A change of class drops what was entered for the old one: the frequency goes back to boxes,
  // the range code to brackets and the derived range to blank, so a VORDME value can't slip into
  // the VORTAC.
  EXPECT_EQ(RawN(N_CLASS, Value::Text("VORTAC")), FIELD_REDRAW_PAGE);
  EXPECT_EQ(Class(), BDD_CLASS_VORTAC);
  EXPECT_EQ(NState(N_FREQ), FIELD_BOXES);
  EXPECT_EQ(NState(N_RANGE_CODE), FIELD_BRACKETS);
  EXPECT_EQ(NState(N_RANGE), FIELD_BLANK);
  EXPECT_EQ(NState(N_CAT), FIELD_BRACKETS);
  EXPECT_STREQ(NPage().szNavaidClass, "VORTAC");
  EXPECT_EQ(RawN(N_CLASS, Value::Text("VOR")), FIELD_REDRAW);
  // Three refusals are kept apart: a known class that can't be reached from here, a text that is
  // no class, and a text of seven characters, longer than VORDME or VORTAC.
  EXPECT_EQ(RawN(N_CLASS, Value::Text("ILSDME")), FIELD_NOT_ALLOWED);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("TAC")), FIELD_FORMAT_ERROR);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("VORDMEX")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("DME")), FIELD_REDRAW);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("TACAN")), FIELD_REDRAW_PAGE);

  // The NEW NAVAID kinds the MCDU opened the page for.
  Define("XPD", "NDB", 10);
  // Kind 10 took NDB inside Define, but the same page refuses a VOR or a localizer.
  EXPECT_EQ(RawN(N_CLASS, Value::Text("VOR")), FIELD_NOT_ALLOWED);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("LOC")), FIELD_NOT_ALLOWED);
  // The localizer of a runway being defined stays a localizer.
  Class() = 4;
  // With the opening kind cleared, only the stage in Class() can cause the refusal that follows.
  Rec().lNewNavaidClass[0] = 0;
  EXPECT_EQ(RawN(N_CLASS, Value::Text("VOR")), FIELD_NOT_ALLOWED);
  EXPECT_EQ(RawN(N_CLASS, Value::Text("LOC")), FIELD_REDRAW);
  // Switching an ILS to LOC adds ten to the stage, here 4 to 14.
  EXPECT_EQ(Class(), 14);
}

TEST_F(PilotNavRwyTest, IlsAndLocKeepTheStageReached) {
  Define("IPA", "ILS");
  ASSERT_EQ(EnterN(N_CAT, Value::Int(2)), 0);
  ASSERT_EQ(EnterN(N_FREQ, Value::Dbl(109.5)), 0);
  EXPECT_EQ(Class(), 1);
  // Elevations are kept in tens of feet, so 104 is held as 100.
  ASSERT_EQ(EnterN(N_ELEV, Value::Int(104)), 0);
  EXPECT_EQ(Class(), 2);
  EXPECT_EQ(NPage().lNavaidElev, 100);
  ASSERT_EQ(EnterN(N_CLASS, Value::Text("LOC")), 0);
  // ILS to LOC and back goes 2, 12, 2: the stage and the frequency survive, while the category
  // entered above is dropped.
  EXPECT_EQ(Class(), 12);
  EXPECT_EQ(NState(N_CAT), FIELD_BRACKETS);  // a LOC has no category
  EXPECT_EQ(NState(N_FREQ), FIELD_VALUE);
  ASSERT_EQ(EnterN(N_CLASS, Value::Text("ILS")), 0);
  EXPECT_EQ(Class(), 2);
  ASSERT_EQ(EnterN(N_BRG, Value::Brg(360.0)), 0);
  EXPECT_EQ(Class(), 3);
  // A course of 360 is held as 0, so north has a single value.
  EXPECT_DOUBLE_EQ(NPage().NavaidBrg.dDeg, 0.0);
  EXPECT_DOUBLE_EQ(RPage().RwyBrg.dDeg, 0.0);  // one course for the ILS and its runway
  EXPECT_EQ(Rec().lNewEltComplete[0], 0);
  ASSERT_EQ(EnterN(N_RWY, Value::Text("XAZZ09")), 0);
  EXPECT_EQ(Rec().lNewEltComplete[0], 1);
  // An unknown runway is accepted and flagged as not found, which tells the pages that it still
  // has to be defined.
  EXPECT_EQ(Rec().lIdentFound[0], 0);
  // A database runway, or a pilot runway that has its LOC, takes no new ILS.
  EXPECT_EQ(RawN(N_RWY, Value::Text("XAOR27R")), FIELD_NOT_ALLOWED);
}

TEST_F(PilotNavRwyTest, IdentEntriesLookNavaidsUp) {
  // A single match fills the whole page from the database and sets the found and DME flags.
  EXPECT_EQ(RawN(N_IDENT, Value::Text("XSA")), FIELD_REDRAW);
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  EXPECT_EQ(Rec().lNavaidHasDme[0], 1);
  EXPECT_EQ(Class(), BDD_CLASS_VOR_DME);
  EXPECT_FLOAT_EQ(static_cast<float>(NPage().dNavaidFreq), 116.2f);
  EXPECT_EQ(NPage().lNavaidElev, 200);
  EXPECT_EQ(NState(N_RANGE), FIELD_VALUE);
  EXPECT_EQ(RawN(N_IDENT, Value::Text("XDP")), FIELD_HOLD_DUPLICATE);
  // The duplicate operation needs the ident passed again; with no value it is refused. Given one,
  // it fills the side's list, two entries for XDP.
  EXPECT_EQ(drv_.Op(drv_.Navaid(), N_IDENT, FIELD_OP_DUPLICATE, nullptr), FIELD_NOT_ALLOWED);
  const Value xdp = Value::Text("XDP");
  EXPECT_EQ(drv_.Op(drv_.Navaid(), N_IDENT, FIELD_OP_DUPLICATE, &xdp), FIELD_HOLD_DUPLICATE);
  EXPECT_EQ(Rec().lNbDup[0], 2);
  EXPECT_EQ(Rec().lDupClass[0], BDD_CLASS_NAVAID);
  EXPECT_EQ(RawN(N_IDENT, Value::Text("XAQQ")), FIELD_REDRAW);
  EXPECT_EQ(Rec().lIdentFound[0], 0);
  // An ident with no match is carried into the new-ident field, so the definition can start from
  // what was typed.
  EXPECT_EQ(NState(N_NEW_IDENT), FIELD_VALUE);
  // Five characters are too long for a navaid ident, which is a range error; a leading digit is a
  // format error.
  EXPECT_EQ(RawN(N_IDENT, Value::Text("XAQQQ")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(RawN(N_IDENT, Value::Text("1XA")), FIELD_FORMAT_ERROR);
  EXPECT_EQ(RawN(N_NEW_IDENT, Value::Text("1XA")), FIELD_FORMAT_ERROR);
  host_->Record().lFmgsLoad = 1;  // no letter test at this load
  EXPECT_EQ(RawN(N_NEW_IDENT, Value::Text("1XA")), FIELD_REDRAW);
}

TEST_F(PilotNavRwyTest, ATunedOrDeselectedNavaidIsKept) {
  ASSERT_EQ(StoreVor("XPA"), DB_OK);
  ASSERT_EQ(StoreVor("XPB"), DB_OK);
  // Selects XPA: list indexes count from 1, so 1 is Navaid(0).
  Rec().lNavaidIdx[0] = 1;
  // Entries 3 and 4 of the tuned list are not looked at.
  radionav_.NavAid[2] = RadNavTuned{"XPA", "00", 1, 0.0};
  radionav_.NavAid[3] = RadNavTuned{"XPA", "00", 1, 0.0};
  EXPECT_EQ(IsNavaidTuned("XPA", "00"), 0);
  // The third member is lValid. A matching entry with it at 0 does not count as tuned until the
  // flag is set.
  radionav_.NavAid[5] = RadNavTuned{"XPA", "00", 0, 0.0};
  EXPECT_EQ(IsNavaidTuned("XPA", "00"), 0);
  radionav_.NavAid[5].lValid = 1;
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_ELEMENT_RETAINED);
  // Ident and code must both match: XPA with code 01 is another navaid.
  EXPECT_EQ(IsNavaidTuned("XPA", "01"), 0);
  radionav_.NavAid[5] = RadNavTuned{};
  radionav_.lIlsTuned = 1;
  // The lengths 4 and 3 include the terminating zero.
  std::memcpy(radionav_.szIlsIdent, "XPA", 4);
  std::memcpy(radionav_.szIlsIcao, "00", 3);
  EXPECT_EQ(IsNavaidTuned("XPA", "00"), 1);
  radionav_.lIlsTuned = 0;
  // A deselected count RADIONAV has wrong: no more than six entries are read.
  radionav_.lNbDeselNavaids = 1000;
  radionav_.DeselNavaid[5] = RadNavDesel{"XPA", "00"};
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_ELEMENT_RETAINED);
  // A count of 5 covers entries 0 to 4, so the match in entry 5 is no longer seen. Setting 6
  // brings it back for the commands that follow.
  radionav_.lNbDeselNavaids = 5;
  EXPECT_EQ(IsNavaidTuned("XPA", "00"), 0);
  radionav_.lNbDeselNavaids = 6;

  // Command 6 deletes whatever is not in use: XPB goes, XPA stays because it is deselected, and
  // the answer reports that something was kept.
  EXPECT_EQ(Rec().CmdStoredNavaid(6), DB_IN_USE_KEPT);
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  EXPECT_STREQ(Navaid(0).szIdent, "XPA");
  EXPECT_EQ(Rec().lNavaidIdx[0], 1);
  // DelStoredNavaids(1) ignores the in-use rule: XPA is still on the deselected list and goes
  // anyway. With the tables empty, lPilotData falls to 0.
  EXPECT_EQ(DelStoredNavaids(1), DB_OK);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  EXPECT_EQ(Rec().lPilotData, 0);
}

TEST_F(PilotNavRwyTest, AnIlsAndItsNewRunwayPointAtEachOther) {
  StorePair("IPZ", "XAZZ09");
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  ASSERT_EQ(Rec().lNbStoredRwys, 1);
  EXPECT_EQ(Navaid(0).lClass, BDD_CLASS_ILS);
  // Links count from 1 and 0 means none, so 1 points at the first table entry. Tuples use -1 for
  // none.
  EXPECT_EQ(Navaid(0).lRwyLink, 1);
  EXPECT_EQ(Rwy(0).lNavaidLink, 1);
  EXPECT_STREQ(Rwy(0).szLocIdent, "IPZ");
  EXPECT_EQ(Rwy(0).lNavaidTuple, Navaid(0).lTuple);
  EXPECT_EQ(Rwy(0).lLength, 3000);
  EXPECT_EQ(RwyLoc(Rwy(0).lTuple), "IPZ");
  // Cur().Rwy still holds the row that RwyLoc read on the line above.
  EXPECT_DOUBLE_EQ(Cur().Rwy.dLocFreq, 109.5);

  // The ILS deleted: the runway loses its localizer and link.
  Rec().lNavaidIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), 0);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  EXPECT_STREQ(Rwy(0).szLocIdent, "");
  EXPECT_EQ(Rwy(0).lNavaidLink, 0);
  EXPECT_EQ(Rwy(0).lNavaidTuple, -1);
  EXPECT_EQ(RwyLoc(Rwy(0).lTuple), "");
  EXPECT_EQ(Rec().lPilotData, 1);  // the runway stays
}

TEST_F(PilotNavRwyTest, AnIlsForAStoredRunwayLinksToIt) {
  // XAZZ27 is stored first on purpose, so that XAZZ09 lands in the second row and a link can't
  // pass by being 1 or 0 by chance.
  DefineRwy("XAZZ27");
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  DefineRwy("XAZZ09");
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  DefineIls("IPY", "XAZZ09");
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  // lIlsRwyIdx counts from 0 while lRwyLink counts from 1: the same runway is 1 here and 2 in the
  // stored navaid below.
  EXPECT_EQ(Rec().lIlsRwyIdx[0], 1);
  ASSERT_EQ(drv_.StoreNewNavaid(), DB_OK);
  EXPECT_EQ(Navaid(0).lRwyLink, 2);
  EXPECT_EQ(Rwy(1).lNavaidLink, 1);
  EXPECT_EQ(RwyLoc(Rwy(1).lTuple), "IPY");
  EXPECT_EQ(RwyLoc(Rwy(0).lTuple), "");
  // That runway now has its LOC: another ILS for it is refused.
  Define("IPX", "ILS");
  EXPECT_EQ(RawN(N_RWY, Value::Text("XAZZ09")), FIELD_NOT_ALLOWED);

  // A runway index no table entry has: stored unlinked.
  DefineIls("IPW", "XAZZ27");
  // Only two runways are stored, so 9 matches neither. The store must ignore it rather than write
  // a localizer into some row.
  Rec().lIlsRwyIdx[0] = 9;
  ASSERT_EQ(drv_.StoreNewNavaid(), DB_OK);
  EXPECT_EQ(Navaid(1).lRwyLink, 0);
  EXPECT_STREQ(Rwy(0).szLocIdent, "");

  // Deleting the first runway moves the links of the second.
  Rec().lRwyIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), 0);
  // XAZZ09 has moved from row 1 to row 0, so its ILS link drops from 2 to 1. The runway's own link
  // stays 1, because no navaid moved.
  EXPECT_EQ(Rwy(0).lNavaidLink, 1);
  EXPECT_EQ(Navaid(0).lRwyLink, 1);
  // Deleting it takes its ILS with it.
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), 0);
  EXPECT_EQ(Rec().lNbStoredRwys, 0);
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  // IPW was stored without a link, so it survives and moves up to the first row.
  EXPECT_STREQ(Navaid(0).szIdent, "IPW");
  EXPECT_EQ(SelNavaidIdent("IPY", -1), DB_NOT_FOUND);
}

TEST_F(PilotNavRwyTest, LengthsInMetresOrFeet) {
  host_->Record().lUnitLb = 1;
  DefineRwy("XAZZ09", 9843);
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  // The conversion is made at the store: 9843 ft is 3000.1 m and is kept as 3000. Shown again,
  // 3000 m is 9842.5 ft and rounds to 9843.
  EXPECT_EQ(Rwy(0).lLength, 3000);
  // Cleared so that the value checked below must come from command 5 and not from the earlier
  // entry.
  RPage().lRwyLength = 0;
  ASSERT_EQ(Rec().CmdStoredRwy(5), DB_OK);
  EXPECT_EQ(RPage().lRwyLength, 9843);
  EXPECT_EQ(RState(R_LOC), FIELD_BRACKETS);
  EXPECT_EQ(RState(R_LENGTH), FIELD_VALUE);
  ASSERT_EQ(ReadBddRwy(Rwy(0).lTuple), DB_OK);
  EXPECT_EQ(Cur().Rwy.lLength, 3000);

  // In order: the unit flag, the field, the typed value, the handler's answer and the value the
  // page should hold. Lengths stay on the page in the typed unit, so 3281 ft remains 3281.
  struct Case {
    int32_t unitLb, field, entered, result, stored;
  };
  const Case cases[] = {
      {1, R_LENGTH, 3280, 3, 0},     {1, R_LENGTH, 3281, 0, 3281}, {1, R_LENGTH, 26347, 0, 26347},
      {1, R_LENGTH, 26348, 3, 0},    {0, R_LENGTH, 8000, 0, 8000}, {0, R_LENGTH, 8001, 3, 0},
      {0, R_LENGTH, 999, 3, 0},      {0, R_ELEV, -405, 3, 0},      {0, R_ELEV, 404, 0, 400},
      {0, R_ELEV, 405, 0, 410},      {0, R_ELEV, -410, 3, 0},      {0, R_ELEV, 20471, 0, 20470},
      {0, R_ELEV, 20480, 3, 0},      {0, R_ELEV, -404, 0, -400},   {0, R_ELEV, 20474, 0, 20470},
      // kept in tens: 20475 to 20479 would be kept as 20480, over the bound
      {0, R_ELEV, 20475, 3, 0},      {0, R_ELEV, 20479, 3, 0},
  };
  for (const Case& c : cases) {
    host_->Record().lUnitLb = c.unitLb;
    // Both are reset because a refused entry must leave its value at 0, not at the previous
    // case's.
    RPage().lRwyLength = RPage().lRwyElev = 0;
    EXPECT_EQ(RawR(c.field, Value::Int(c.entered)), c.result) << c.entered;
    EXPECT_EQ(c.field == R_LENGTH ? RPage().lRwyLength : RPage().lRwyElev, c.stored) << c.entered;
  }
  // A navaid elevation has its own range; both round half away from zero.
  Define("XPE", "DME");
  // -405 is -40.5 tens, which rounds away from zero to -41 and gives -410. The runway field
  // refuses the same entry.
  for (auto [in, want] : std::vector<std::pair<int32_t, int32_t>>{{-405, -410}, {-2000, -2000}}) {
    ASSERT_EQ(EnterN(N_ELEV, Value::Int(in)), 0);
    EXPECT_EQ(NPage().lNavaidElev, want);
  }
  // Here the limit applies to the value as typed: -2001 would round to the accepted -2000 and is
  // refused all the same.
  EXPECT_EQ(RawN(N_ELEV, Value::Int(-2001)), FIELD_OUT_OF_RANGE);
}

TEST_F(PilotNavRwyTest, AnAirportMadeByAPilotRunwayShowsItInTheAirportList) {
  DefineRwy("XADU27");
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  BddAirport apt{};
  // The search fills the duplicate list of the current side, and the loop below reads side 0.
  Rec().lSide = 0;
  ASSERT_EQ(SelAirport("XADU", "", &apt), DB_SEVERAL_AIRPORTS);
  ASSERT_EQ(Rec().lNbDup[0], 3);
  int32_t shown = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const BddDupName& e = DupList(0)[i];
    // Code 00 marks the pilot's entry among the three; the others come from the sample database.
    if (std::strcmp(e.szIcao, "00") == 0) {
      EXPECT_STREQ(e.szLine, "*XADU27");
      ++shown;
    }
  }
  EXPECT_EQ(shown, 1);
  // A shorter ident that merely begins the airport's name must not match.
  EXPECT_EQ(PilotRwyOfAirport("XA"), nullptr);
}

TEST_F(PilotNavRwyTest, ARunwayWhoseIlsIsTunedIsKept) {
  StorePair("IPZ", "XAZZ09");
  // The runway itself is not tuned. Its linked ILS is, and deleting the runway would delete that
  // ILS too, so both are held.
  radionav_.NavAid[0] = RadNavTuned{"IPZ", "00", 1, 0.0};
  Rec().lRwyIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), FIELD_ELEMENT_RETAINED);
  EXPECT_EQ(Rec().CmdStoredRwy(6), DB_IN_USE_KEPT);
  EXPECT_EQ(Rec().lNbStoredRwys, 1);
  EXPECT_EQ(Rec().lNbStoredNavaids, 1);
  // A plan using the runway keeps it too.
  radionav_.NavAid[0].lValid = 0;
  // With the tuned flag cleared on the line above, the plan is the only reason left to keep the
  // runway.
  mcdudrv::Neighbours::SetRwyInUse("XAZZ09", "00");
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), FIELD_ELEMENT_RETAINED);
  // Delete-all takes both.
  EXPECT_EQ(DelStoredRwys(1), DB_OK);
  // The argument 1 overrides the in-use mark that blocked the single delete, and the linked ILS
  // goes with its runway.
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  EXPECT_EQ(Rec().lPilotData, 0);
  EXPECT_EQ(SelRwyIdent("XAZZ09", -1), DB_NOT_FOUND);
}

TEST_F(PilotNavRwyTest, RunwayIdentEntries) {
  EXPECT_EQ(RawR(R_IDENT, Value::Text("XADU09")), FIELD_HOLD_DUPLICATE);
  const Value id = Value::Text("XADU09");
  EXPECT_EQ(drv_.Op(drv_.Rwy(), R_IDENT, FIELD_OP_DUPLICATE, &id), FIELD_HOLD_DUPLICATE);
  EXPECT_EQ(Rec().lNbDup[0], 2);
  EXPECT_EQ(Rec().lDupClass[0], BDD_CLASS_RUNWAY);
  Rec().lDupFirst[0] = 2;
  // Picking from the list takes two steps: select checks the choice in lDupFirst, and only commit
  // writes the page.
  EXPECT_EQ(drv_.Op(drv_.Rwy(), R_IDENT, FIELD_OP_SELECT, nullptr), FIELD_CHECK_PASSED);
  EXPECT_EQ(drv_.Op(drv_.Rwy(), R_IDENT, FIELD_OP_COMMIT, nullptr), FIELD_REDRAW);
  EXPECT_DOUBLE_EQ(RPage().dRwyLat, 2900.0);  // the farther one, XB's

  host_->Record().lUnitLb = 1;
  EXPECT_EQ(RawR(R_IDENT, Value::Text("XAOR27R")), FIELD_REDRAW);
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  // 7000 ft is 2133.6 m, cut to 2133. Going back to feet gives 6998, so two feet are lost between
  // the database and the page.
  EXPECT_EQ(Cur().Rwy.lLength, 2133);        // 7000 ft in the database
  EXPECT_EQ(RPage().lRwyLength, 6998);       // 2133 m shown in feet
  EXPECT_EQ(RState(R_LOC), FIELD_BRACKETS);
  EXPECT_EQ(RawR(R_IDENT, Value::Text("XAOR09R")), FIELD_REDRAW);
  EXPECT_STREQ(RPage().szRwyLocIdent, "IOAR");
  EXPECT_EQ(RState(R_LOC), FIELD_VALUE);
  EXPECT_EQ(RawR(R_IDENT, Value::Text("XAZZ09")), FIELD_REDRAW);
  EXPECT_EQ(Rec().lIdentFound[0], 0);
  EXPECT_EQ(RState(R_NEW_IDENT), FIELD_VALUE);
  // Eight characters are one too many; XAOR27R, with seven, is accepted above.
  EXPECT_EQ(RawR(R_IDENT, Value::Text("XAZZ09LL")), FIELD_OUT_OF_RANGE);
  // A new runway may not take the ident of one already in the database.
  EXPECT_EQ(RawR(R_NEW_IDENT, Value::Text("XAOR27R")), FIELD_NOT_ALLOWED);
}

TEST_F(PilotNavRwyTest, LocalizerIdentsOfRunways) {
  StorePair("IPZ", "XAZZ09");
  drv_.OpenNewRwy();
  EXPECT_EQ(EnterR(R_LOC, Value::Text("IPZ")), 0);
  EXPECT_EQ(Rec().lIdentFound[0], 0);  // a pilot ILS is not taken as known
  EXPECT_EQ(EnterR(R_LOC, Value::Text("IOAR")), 0);
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  EXPECT_EQ(EnterR(R_LOC, Value::Text("XSA")), 0);  // no ILS
  EXPECT_EQ(Rec().lIdentFound[0], 0);
  EXPECT_EQ(RawR(R_LOC, Value::Text("IOARX")), FIELD_OUT_OF_RANGE);

  // A database localizer: named on the runway, no LOC IDENT link, and no
  // n-uplet left behind by the ILS stored before.
  DefineIls("IPV", "XAZZ18");
  ASSERT_EQ(drv_.StoreNewNavaid(), DB_OK);
  DefineRwy("XAZZ27", 3000, "IOAR");
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  // StorePair has already stored a runway, so the one under test is the last row, not the first.
  const PilotRwy& w = Rwy(Rec().lNbStoredRwys - 1);
  EXPECT_STREQ(w.szLocIdent, "IOAR");
  // IPV was stored just before. A tuple left over from that store would tie this runway to the
  // wrong ILS, hence the check for -1.
  EXPECT_EQ(w.lNavaidTuple, -1);
  EXPECT_EQ(w.lNavaidLink, 0);
  EXPECT_EQ(RwyLoc(w.lTuple), "");
}

TEST_F(PilotNavRwyTest, TheTableHoldsTwentyNavaidsAndRefusesTheTwentyFirst) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTU";
  for (int32_t i = 0; i < kPilotNavaidMax; ++i) {
    // This call only asks for room and adds nothing: twenty passes leave the count at twenty, not
    // forty.
    ASSERT_EQ(Rec().AddPilotNavaid(1), DB_OK) << i;  // room for one more
    ASSERT_EQ(StoreVor(std::string("XP") + letters[i]), DB_OK) << i;
  }
  EXPECT_EQ(Rec().lNbStoredNavaids, 20);
  EXPECT_STREQ(Navaid(19).szIdent, "XPT");
  EXPECT_EQ(SelNavaidIdent("XPT", -1), DB_OK);
  // The 21st: no room, and nothing past the table is written.
  EXPECT_EQ(Rec().AddPilotNavaid(1), DB_LIST_FULL);
  Define("XPU", "VOR");
  ASSERT_EQ(EnterN(N_MAGVAR, Value::Dbl(2.0)), 0);
  ASSERT_EQ(EnterN(N_FREQ, Value::Dbl(113.1)), 0);
  // Taken after the entries and just before the store, so any difference found afterwards is the
  // store's doing. The comparison covers the whole structure, not just the navaid table.
  std::vector<uint8_t> before(sizeof(PilotNavRwyData));
  std::memcpy(before.data(), &PilotNavRwys(), before.size());
  const int32_t vors = BDD_CountNUplet("VOR");
  EXPECT_EQ(drv_.StoreNewNavaid(), DB_LIST_FULL);
  EXPECT_EQ(std::memcmp(before.data(), &PilotNavRwys(), before.size()), 0);
  EXPECT_EQ(Rec().lNbStoredNavaids, 20);
  // The refusal must leave no orphan in the database either: the VOR count is as it was.
  EXPECT_EQ(BDD_CountNUplet("VOR"), vors);
  EXPECT_EQ(SelNavaidIdent("XPU", -1), DB_NOT_FOUND);
}

TEST_F(PilotNavRwyTest, ANavaidStoredWithTenRunwaysLeavesThemAsTheyWere) {
  for (int32_t i = 0; i < kPilotRwyMax; ++i) {
    // Idents run from XAZ10 upwards, so none is the XAZZ09 that the ILS names later.
    DefineRwy("XAZ" + std::to_string(10 + i));
    ASSERT_EQ(drv_.StoreNewRwy(), DB_OK) << i;
  }
  EXPECT_EQ(Rec().AddPilotRwy(1), DB_LIST_FULL);
  // Member by member: the padding after a bearing's reference is no value,
  // and a compiler need not copy it.
  const auto rwyKey = [](const PilotRwy& r) {
    // Each string is built with the full array size, so a stray byte after the terminator also
    // shows as a difference.
    return std::tuple(std::string(r.szIdent, sizeof r.szIdent), std::string(r.szCode, sizeof r.szCode), r.dLat,
                      r.dLong, r.Brg.dDeg, r.Brg.lMagnetic, r.lElev, r.lLength,
                      std::string(r.szLocIdent, sizeof r.szLocIdent), r.lNavaidLink, r.lTuple, r.lNavaidTuple,
                      r.lAptTuple);
  };
  const auto pageKey = [](const RwyPageValues& v) {
    return std::tuple(std::string(v.szRwyIdent, sizeof v.szRwyIdent), v.dRwyLat, v.dRwyLong, v.RwyBrg.dDeg,
                      v.RwyBrg.lMagnetic, std::string(v.szRwyLocIdent, sizeof v.szRwyLocIdent), v.lRwyElev,
                      v.lRwyLength, std::string(v.szRwyCode, sizeof v.szRwyCode));
  };
  std::vector<decltype(rwyKey(PilotNavRwys().Rwy[0]))> rwysBefore;
  for (const PilotRwy& r : PilotNavRwys().Rwy) rwysBefore.push_back(rwyKey(r));
  std::vector<decltype(pageKey(PilotNavRwys().RwyPage[0]))> pagesBefore;
  for (const RwyPageValues& v : PilotNavRwys().RwyPage) pagesBefore.push_back(pageKey(v));
  // DefineIls writes its course to the runway page as well. It enters 90.0, the value DefineRwy
  // left there, so the page comparison still holds; another course would break it.
  DefineIls("IPZ", "XAZZ09");
  ASSERT_EQ(drv_.StoreNewNavaid(), DB_OK);
  for (int32_t i = 0; i < kPilotRwyMax; ++i) EXPECT_TRUE(rwyKey(PilotNavRwys().Rwy[i]) == rwysBefore[i]) << i;
  for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(pageKey(PilotNavRwys().RwyPage[s]) == pagesBefore[s]) << s;
}

TEST_F(PilotNavRwyTest, AStoreTheTableLibraryRefusesChangesNothing) {
  DefineRwy("XAZZ27");
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  DefineIls("IPY", "XAZZ27");
  // Replaces the library's create call with one that reports no memory, so the store fails in the
  // middle of its work. A lambda without captures converts to the plain function pointer needed
  // here.
  Ctx().bdd.CreateNUplet = [](const char*, int32_t) -> uint8_t { return BDD_ERR_MEMORY; };
  const int32_t ils = BDD_CountNUplet("ILS");
  EXPECT_EQ(drv_.StoreNewNavaid(), DB_LIST_FULL);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  EXPECT_EQ(Rec().lNavaidIdx[0], 0);
  // -1 means no code has been given out yet, so a failed store must not use one up.
  EXPECT_EQ(PilotNavRwys().lNavaidCodeSeq, -1);
  EXPECT_STREQ(Rwy(0).szLocIdent, "");
  EXPECT_EQ(Rwy(0).lNavaidLink, 0);
  EXPECT_EQ(BDD_CountNUplet("ILS"), ils);

  DefineRwy("XAZZ09");
  EXPECT_EQ(drv_.StoreNewRwy(), DB_LIST_FULL);
  EXPECT_EQ(Rec().lNbStoredRwys, 1);
  EXPECT_EQ(Rec().lRwyIdx[0], 1);
  EXPECT_EQ(PilotNavRwys().lRwyCodeSeq, 0);
  // Puts the real library functions back, so the lookups and the retry below run against them.
  dbtest::BindLinked();
  EXPECT_EQ(SelNavaidIdent("IPY", -1), DB_NOT_FOUND);
  EXPECT_EQ(SelRwyIdent("XAZZ09", -1), DB_NOT_FOUND);
  // The page still holds XAZZ09, so the store is simply repeated. It gets code 01, next after 00,
  // which shows that the failed attempt took no code.
  ASSERT_EQ(drv_.StoreNewRwy(), DB_OK);
  EXPECT_STREQ(Rwy(1).szCode, "01");
}

TEST_F(PilotNavRwyTest, DeselectedNavaidFields) {
  // lField tells the handler which deselected field it is serving. It has to agree with the
  // dfDeselNavaid entry used below.
  Rec().DeselNavaid.lField = 2;
  DataField& f = Rec().dfDeselNavaid[2];
  const Value xsa = Value::Text("XSA");
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, nullptr), FIELD_NOT_ALLOWED);
  // The handler is called directly here, without the driver, so the value has to be laid out by
  // hand in the field's own format.
  uint8_t area[mcdudrv::kValueArea] = {};
  ASSERT_TRUE(mcdudrv::FillValueArea(f.lFormat, xsa, area));
  Rec().lSide = 0;
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, area), FIELD_REDRAW);
  EXPECT_EQ(f.lEntered, 1);
  EXPECT_EQ(f.lState, FIELD_VALUE);
  EXPECT_STREQ(static_cast<const char*>(f.pValue), "XSA");
  // A reference, so each later check sees what the latest handler call wrote.
  const BddDeselNavaid& d = Rec().DeselNavaid;
  EXPECT_STREQ(d.szIdent, "XSA");
  EXPECT_STREQ(d.szIcao, "XA");
  // The navaid position of a VOR-DME is its DME's, 10 NM north.
  EXPECT_DOUBLE_EQ(d.dLat, 2710.0);
  EXPECT_DOUBLE_EQ(d.dLong, 300.0);
  EXPECT_EQ(d.lClass, BDD_CLASS_VOR_DME);
  // Operation 10: the navaid position for the VOR family, the DME position
  // for the others.
  Cur().Navaid.dDmeLat = 2755.0;
  EXPECT_EQ(f.pHandler(FIELD_OP_COMMIT, area), FIELD_REDRAW);
  EXPECT_DOUBLE_EQ(d.dLat, 2710.0);
  // Commit works from the current navaid, not from the text in the area: changing only Cur()
  // switches it from the navaid position to the DME position.
  Cur().Navaid.lClass = BDD_CLASS_ILS;
  Cur().Navaid.dDmeLat = 2755.0;
  Cur().Navaid.dDmeLong = 305.0;
  EXPECT_EQ(f.pHandler(FIELD_OP_COMMIT, area), FIELD_REDRAW);
  EXPECT_DOUBLE_EQ(d.dLat, 2755.0);
  EXPECT_DOUBLE_EQ(d.dLong, 305.0);
  EXPECT_EQ(d.lClass, BDD_CLASS_ILS);

  ASSERT_TRUE(mcdudrv::FillValueArea(f.lFormat, Value::Text("XAQQ"), area));
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, area), FIELD_NOT_IN_DATABASE);
  ASSERT_TRUE(mcdudrv::FillValueArea(f.lFormat, Value::Text("XDP"), area));
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, area), FIELD_HOLD_DUPLICATE);
  ASSERT_TRUE(mcdudrv::FillValueArea(f.lFormat, Value::Text("XDPXX"), area));
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, area), FIELD_OUT_OF_RANGE);
  Rec().DeselNavaid.lField = 6;  // no such field
  EXPECT_EQ(f.pHandler(FIELD_OP_ENTER, area), FIELD_NOT_ALLOWED);
}

TEST_F(PilotNavRwyTest, StoredListCommands) {
  // On empty lists command 5 reports nothing stored, while command 2 on the runways answers
  // DB_LIST_FULL.
  EXPECT_EQ(Rec().CmdStoredNavaid(5), DB_NOTHING_STORED);
  EXPECT_EQ(Rec().CmdStoredRwy(2), DB_LIST_FULL);
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_NOT_ALLOWED);
  ASSERT_EQ(StoreVor("XPA"), DB_OK);
  ASSERT_EQ(StoreVor("XPB"), DB_OK);
  // A store leaves the new navaid selected, so the second one is shown.
  EXPECT_EQ(ShownPilotNavaidTuple(0), Navaid(1).lTuple);
  // Only two are stored, so 7 selects nothing: there is no tuple to show and the delete is
  // refused.
  Rec().lNavaidIdx[0] = 7;
  EXPECT_EQ(ShownPilotNavaidTuple(0), -1);
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Rec().CmdStoredNavaid(5), DB_OK);
  EXPECT_EQ(Rec().lNavaidIdx[0], 1);
  EXPECT_STREQ(NPage().szNavaidIdent, "XPA");
  EXPECT_EQ(Class(), BDD_CLASS_VOR);
  // Command 2 steps through the list and wraps: from XPA to XPB, then back to XPA.
  EXPECT_EQ(Rec().CmdStoredNavaid(2), DB_OK);
  EXPECT_STREQ(NPage().szNavaidIdent, "XPB");
  EXPECT_EQ(Rec().CmdStoredNavaid(2), DB_OK);
  EXPECT_STREQ(NPage().szNavaidIdent, "XPA");
  EXPECT_EQ(Rec().CmdStoredNavaid(7), DB_UNKNOWN_CMD);
  // A side out of range is taken as side 0.
  Rec().lSide = 5;
  EXPECT_EQ(Rec().CmdStoredNavaid(3), DB_OK);
  EXPECT_EQ(Rec().lNavaidIdx[0], 2);
  // Neither navaid is in use, so command 6 empties the list and answers that nothing is stored,
  // where a kept one would give DB_IN_USE_KEPT.
  EXPECT_EQ(Rec().CmdStoredNavaid(6), DB_NOTHING_STORED);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
}

}  // namespace
