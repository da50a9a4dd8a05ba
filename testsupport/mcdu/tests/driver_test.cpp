// The driver's value areas, byte for byte, and its call sequences on a
// table of fields with recording handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mcdudrv/driver.h"

namespace {

using mcdudrv::Value;

TEST(ValueArea, LaysValuesOutByFormat) {
  uint8_t a[mcdudrv::kValueArea];
  // 2700.0 as an IEEE double, little-endian: 00 00 00 00 00 18 A5 40.
  const uint8_t lat[8] = {0, 0, 0, 0, 0, 0x18, 0xA5, 0x40};
  // These three formats share one layout, a bare double in the first eight bytes.
  for (int32_t f : {4, 5, 9}) {
    // The non-zero fill lets the zero expected at a[8] prove that the tail was cleared.
    std::memset(a, 0xEE, sizeof a);
    ASSERT_TRUE(mcdudrv::FillValueArea(f, Value::Dbl(2700.0), a)) << f;
    EXPECT_EQ(std::memcmp(a, lat, 8), 0) << f;
    EXPECT_EQ(a[8], 0) << f;  // the rest of the area is cleared
  }
  // Format 23 puts a 32-bit flag right behind the double, at offset 8.
  ASSERT_TRUE(mcdudrv::FillValueArea(23, Value::Brg(2700.0, 1), a));
  EXPECT_EQ(std::memcmp(a, lat, 8), 0);
  const uint8_t flag[4] = {1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(a + 8, flag, 4), 0);
  ASSERT_TRUE(mcdudrv::FillValueArea(2, Value::Int(-2), a));
  const uint8_t minus2[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(a, minus2, 4), 0);
  ASSERT_TRUE(mcdudrv::FillValueArea(3, Value::Text("XOR"), a));
  EXPECT_STREQ(reinterpret_cast<const char*>(a), "XOR");

  // Refilled so that a refused value which still wrote to the first byte would show.
  std::memset(a, 0xEE, sizeof a);
  EXPECT_FALSE(mcdudrv::FillValueArea(3, Value::Dbl(1.0), a));
  EXPECT_FALSE(mcdudrv::FillValueArea(4, Value::Text("N45"), a));
  EXPECT_FALSE(mcdudrv::FillValueArea(3, Value::Text(std::string(24, 'A')), a));
  EXPECT_FALSE(mcdudrv::FillValueArea(15, Value::Int(1), a));
  EXPECT_EQ(a[0], 0xEE);  // untouched
}

// Two fields per side whose handlers record their calls and answer from a script.
struct Recorder {
  static inline std::vector<std::string> log;
  static inline int32_t checkAnswer = FIELD_CHECK_PASSED;
  // Logs "op:text", or "op:-" for a null value. The value is read as a C string, so only text
  // fields may use this handler.
  static int32_t Handler(int32_t op, void* v) {
    log.push_back(std::to_string(op) + ":" + (v ? static_cast<const char*>(v) : "-"));
    return op == FIELD_OP_CHECK ? checkAnswer : 0;
  }
};

class DriverTest : public ::testing::Test {
 protected:
  // The recorder's members are static and outlive a test, so each test starts by resetting them.
  void SetUp() override {
    db_ = SDatabase{};
    Recorder::log.clear();
    Recorder::checkAnswer = FIELD_CHECK_PASSED;
    for (auto& f : fields_) f = DataField{0, FIELD_VALUE, 3, nullptr, &Recorder::Handler};
  }
  SDatabase db_{};
  DataField fields_[4]{};
  // Two rows of two sides: field f of side s is fields_[2 * f + s], so fields_[2] is field 1 of
  // side 0.
  mcdudrv::Table table_{fields_, 2};
};

// Operation 7 is the check and 10 the commit. Both checks must come before the first commit, so a
// refusal leaves no field half entered.
TEST_F(DriverTest, CompoundChecksEveryPartBeforeCommitting) {
  mcdudrv::Driver drv(db_);
  drv.SetSide(1);
  EXPECT_EQ(drv.Compound(table_, {{0, Value::Text("A")}, {1, Value::Text("B")}}), 0);
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"7:A", "7:B", "10:A", "10:B"}));
  EXPECT_EQ(db_.lSide, 1);
  // Two checks and two commits make four calls; the last one, index 3, is the commit of field 1.
  ASSERT_EQ(drv.Calls().size(), 4u);
  EXPECT_EQ(drv.Calls()[3].field, 1);

  Recorder::log.clear();
  Recorder::checkAnswer = FIELD_OUT_OF_RANGE;
  EXPECT_EQ(drv.Compound(table_, {{0, Value::Text("A")}, {1, Value::Text("B")}}),
            FIELD_OUT_OF_RANGE);
  // The first refusal ends the sequence: B is not even checked, and the handler's answer is
  // returned.
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"7:A"}));  // nothing applied
}

TEST_F(DriverTest, FieldsWithoutHandlerOrOfAnotherFormatAreRefused) {
  mcdudrv::Driver drv(db_);
  fields_[2].pHandler = nullptr;  // field 1 of side 0
  EXPECT_EQ(drv.Enter(table_, 1, Value::Text("A")), mcdudrv::kNoHandler);
  EXPECT_EQ(drv.Enter(table_, 0, Value::Dbl(1.0)), mcdudrv::kBadValue);
  // Index 2 lies past the last row and gets the same answer as a null handler.
  EXPECT_EQ(drv.Enter(table_, 2, Value::Text("A")), mcdudrv::kNoHandler);
  EXPECT_TRUE(Recorder::log.empty());
  // Clearing sends operation 1 with a null value, without a check before it.
  EXPECT_EQ(drv.Clear(table_, 0), 0);
  EXPECT_EQ(Recorder::log, (std::vector<std::string>{"1:-"}));
}

TEST_F(DriverTest, DumpShowsEachFieldOfTheSide) {
  double lat = 2700.0;
  BddBearing brg{90.0, 0};
  char text[8] = "XOR";
  // The initialiser's first three members appear as e, s and f in the dump, and the fourth points
  // to the value printed.
  fields_[0] = DataField{1, FIELD_VALUE, 4, &lat, nullptr};
  fields_[2] = DataField{0, FIELD_BOXES, 23, &brg, nullptr};
  fields_[1] = DataField{0, FIELD_VALUE, 3, text, nullptr};
  EXPECT_EQ(mcdudrv::DumpFields(table_, 0), " 0 e=1 s=8 f=4 2700.00\n 1 e=0 s=1 f=23 90.0/0\n");
  // Field 1 of side 1 keeps the null value pointer from SetUp, so its line ends after the format
  // and a blank.
  EXPECT_EQ(mcdudrv::DumpFields(table_, 1), " 0 e=0 s=8 f=3 \"XOR\"\n 1 e=0 s=8 f=3 \n");
}

}  // namespace
