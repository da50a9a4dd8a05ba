// Relations, attributes and n-uplets through the exported interface.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tabulon/bdd.h"

namespace {

// The helpers below and every Core test work on this one relation.
constexpr const char* R = "Rel";

// Relations are found by name and outlive a single test, so each test starts from a new, empty
// relation and deletes it at the end. The helpers are static, which lets a lambda without captures
// call them.
class Core : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is ignored because deleting a missing relation answers an error, which is the
    // normal case here.
    BDD_DeleteRelation(R);
    ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
  }
  void TearDown() override { BDD_DeleteRelation(R); }

  // Raw slot of a full read: type byte then value.
  static PackedValue Full(int32_t n, int16_t a, uint8_t* rc = nullptr) {
    PackedValue pv;
    // The filler makes bytes the read leaves untouched stand out, instead of passing for a zero or
    // a terminator.
    std::memset(&pv, 0xEE, sizeof pv);
    uint8_t r = BDD_GetNUpletFull(R, n, a, &pv);
    if (rc) *rc = r;
    return pv;
  }
  static std::string Str(int32_t n, int16_t a) {
    PackedValue pv = Full(n, a);
    return std::string(reinterpret_cast<const char*>(pv.value));
  }
  static int32_t Long(int32_t n, int16_t a) {
    // A failed read is recorded and gives 0. EXPECT is used because ASSERT needs a function that
    // returns void.
    int32_t v = 0;
    EXPECT_EQ(BDD_GetNUplet(R, n, a, &v), BDD_OK);
    return v;
  }
  // n n-uplets whose LONG attribute 0 holds its own index.
  static void Fill(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      // A failed ASSERT leaves only this helper, not the calling test. Values equal indexes only
      // if the relation was empty before the call, since the n-uplets are appended.
      ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
      ASSERT_EQ(bdd::ModifyLong(R, BDD_LAST, 0, i), BDD_OK);
    }
  }
};

// Both bounds are inclusive: with FloatInfo(-10, 10), storing -10 keeps -10 and storing -11 gives
// -10.
AttributInfo FloatInfo(float lo, float hi) {
  AttributInfo i{};
  i.Float.fMin = lo;
  i.Float.fMax = hi;
  return i;
}
AttributInfo ShortInfo(int16_t lo, int16_t hi) {
  AttributInfo i{};
  i.Short.sMin = lo;
  i.Short.sMax = hi;
  return i;
}
AttributInfo LongInfo(int32_t lo, int32_t hi) {
  AttributInfo i{};
  i.Long.lMin = lo;
  i.Long.lMax = hi;
  return i;
}
// The length counts the terminator, so StrInfo(6) leaves room for five characters.
AttributInfo StrInfo(uint16_t max) {
  AttributInfo i{};
  i.sMaxLen = max;
  return i;
}

// A null info gives each attribute the defaults of its type. Appending in this order fixes the
// indexes used below: c 0, s 1, f 2, h 3, k 4, l 5.
TEST_F(Core, DefaultInfoAndSlotWidths) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_CHAR, "c", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "s", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "f", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_SHORT, "h", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LINK, "k", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  EXPECT_EQ(BDD_CountAttribut(R), 6);

  AttributInfo info{};
  uint8_t type = 0;
  char name[256];
  ASSERT_EQ(BDD_GetAttribut(R, 1, &type, name, &info), BDD_OK);
  EXPECT_EQ(type, BDD_STRING);
  EXPECT_STREQ(name, "s");
  // The default leaves 80 characters and a terminator.
  EXPECT_EQ(info.sMaxLen, 81);
  ASSERT_EQ(BDD_GetAttribut(R, 2, &type, name, &info), BDD_OK);
  EXPECT_EQ(info.Float.fMin, -1e37f);
  EXPECT_EQ(info.Float.fMax, 1e37f);
  ASSERT_EQ(BDD_GetAttribut(R, 3, &type, name, &info), BDD_OK);
  EXPECT_EQ(info.Short.sMin, -32768);
  EXPECT_EQ(info.Short.sMax, 32767);
  ASSERT_EQ(BDD_GetAttribut(R, BDD_LAST, &type, name, &info), BDD_OK);
  EXPECT_EQ(type, BDD_LONG);
  // The default lower bound is one above INT32_MIN, so the range is symmetric;
  // ValuesByTypeWithClamps shows INT32_MIN being raised to it.
  EXPECT_EQ(info.Long.lMin, -2147483647);
  EXPECT_EQ(info.Long.lMax, 2147483647);
  // Six attributes have indexes 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(BDD_GetAttribut(R, 6, &type, name, &info), BDD_ERR_NOATTRIBUT);

  EXPECT_EQ(BDD_FindAttribut(R, BDD_LINK, "k"), 4);
  // Type 0 searches attributes of every type, whereas BDD_LONG below does not find the link "k".
  EXPECT_EQ(BDD_FindAttribut(R, 0, "k"), 4);
  EXPECT_EQ(BDD_FindAttribut(R, BDD_LONG, "k"), BDD_INVALID);
  EXPECT_EQ(BDD_FindAttributLib(R, "l"), 5);
  EXPECT_EQ(BDD_FindAttributLib(R, "L"), BDD_INVALID);  // names are case-sensitive

  // A new n-uplet has every slot without value; every field answers 18.
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
  for (int16_t a = 0; a < 6; ++a) {
    uint8_t rc;
    Full(0, a, &rc);
    EXPECT_EQ(rc, BDD_ERR_NOVALUE) << a;
  }
}

// The rows run in order against one relation and depend on each other. The LONG "a" made first
// causes the duplicate; the FLOAT "a" brings the count to two, so position 3 is refused and
// position 2, equal to the count, appends.
TEST_F(Core, AttributCreationRefusals) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "a", nullptr), BDD_OK);
  struct Case {
    int16_t pos;
    uint8_t type;
    const char* name;
    uint16_t maxLen;  // for strings, 0xFFFF: no info
    uint8_t rc;
  } cases[] = {
      {BDD_LAST, BDD_LONG, "a", 0xFFFF, BDD_ERR_DUPLICATE},
      {BDD_LAST, BDD_FLOAT, "a", 0xFFFF, BDD_OK},  // same name, other type
      {3, BDD_LONG, "b", 0xFFFF, BDD_ERR_INDEX},
      {-3, BDD_LONG, "b", 0xFFFF, BDD_ERR_INDEX},
      {BDD_LAST, 0, "b", 0xFFFF, BDD_ERR_TYPE},
      {BDD_LAST, 7, "b", 0xFFFF, BDD_ERR_TYPE},
      {BDD_LAST, BDD_LONG, "", 0xFFFF, BDD_ERR_TYPE},
      {BDD_LAST, BDD_LONG, nullptr, 0xFFFF, BDD_ERR_TYPE},
      {BDD_LAST, BDD_STRING, "s0", 0, BDD_ERR_TYPE},  // no room for a terminator
      {2, BDD_CHAR, "c", 0xFFFF, BDD_OK},             // the count appends
  };
  for (const Case& c : cases) {
    AttributInfo info = StrInfo(c.maxLen);
    // The info is passed only to the "s0" row, whose length is not 0xFFFF; the others test
    // creation with a null info.
    EXPECT_EQ(BDD_CreateAttribut(R, c.pos, c.type, c.name, c.maxLen == 0xFFFF ? nullptr : &info), c.rc)
        << (c.name ? c.name : "(null)") << " type " << int(c.type) << " pos " << c.pos;
  }
  // The attribute made before the table, plus the two rows that expect BDD_OK.
  EXPECT_EQ(BDD_CountAttribut(R), 3);

  // A name of 256 characters or more is cut to 255.
  std::string longName(300, 'n');
  // Inserting at the front puts the long name at index 0, where the read and the renaming below
  // look for it.
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_FIRST, BDD_SHORT, longName.c_str(), nullptr), BDD_OK);
  char name[256];
  // Outputs the caller does not need may be null.
  ASSERT_EQ(BDD_GetAttribut(R, 0, nullptr, name, nullptr), BDD_OK);
  EXPECT_EQ(std::string(name), longName.substr(0, 255));

  // Index 9 is beyond the four attributes. A bad index and an empty name answer different codes.
  EXPECT_EQ(BDD_ModifyAttributLib(R, 9, "x"), BDD_ERR_INDEX);
  EXPECT_EQ(BDD_ModifyAttributLib(R, 0, ""), BDD_ERR_TYPE);
  EXPECT_EQ(BDD_ModifyAttributLib(R, BDD_FIRST, "short"), BDD_OK);
  EXPECT_EQ(BDD_FindAttributLib(R, "short"), 0);
  EXPECT_EQ(BDD_ModifyAttributInfo(R, 9, nullptr), BDD_ERR_INDEX);
  EXPECT_EQ(BDD_DeleteAttribut(R, 9), BDD_ERR_INDEX);
}

// Each type packs, clamps and reads back as the attribute's info says.
TEST_F(Core, ValuesByTypeWithClamps) {
  // Bounded attributes sit beside defaulted ones of the same type: 2, 3 and 4 take these infos,
  // while 5 and 6 use the default float and long ranges.
  AttributInfo fi = FloatInfo(-10.f, 10.f), si = ShortInfo(-100, 100), li = LongInfo(-1000, 1000), st = StrInfo(6);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_CHAR, "c", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "s", &st), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "f", &fi), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_SHORT, "h", &si), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", &li), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "fd", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "ld", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values go in as double and come back as float. NaN is stored as the upper bound, so attribute
  // 2 gives 10, and 1e38 falls to the default limit 1e37.
  struct FloatCase {
    int16_t a;
    double in;
    float out;
  } floats[] = {
      {2, 3.25, 3.25f}, {2, -11.0, -10.f}, {2, 1e6, 10.f}, {2, nan, 10.f}, {2, -10.0, -10.f},
      {5, 1e38, 1e37f}, {5, -1e300, -1e37f}, {5, 1.5, 1.5f},
  };
  for (const FloatCase& c : floats) {
    ASSERT_EQ(bdd::ModifyFloat(R, 0, c.a, c.in), BDD_OK);
    float got = 0;
    // This read delivers the bare value, without the type that Full returns beside it.
    ASSERT_EQ(BDD_GetNUplet(R, 0, c.a, &got), BDD_OK);
    EXPECT_EQ(got, c.out) << c.in;
  }
  // Inputs are kept as 32-bit so that short and long rows share a table; the attribute index picks
  // the wrapper and the width read back.
  struct IntCase {
    int16_t a;
    int32_t in, out;
  } ints[] = {
      {3, 50, 50}, {3, -101, -100}, {3, 101, 100}, {4, 999, 999}, {4, 1001, 1000}, {4, -5000, -1000},
      {6, INT32_MIN, -2147483647}, {6, INT32_MAX, INT32_MAX},
  };
  for (const IntCase& c : ints) {
    ASSERT_EQ(c.a == 3 ? bdd::ModifyShort(R, 0, c.a, static_cast<int16_t>(c.in)) : bdd::ModifyLong(R, 0, c.a, c.in),
              BDD_OK);
    PackedValue pv = Full(0, c.a);
    int32_t got = 0;
    if (c.a == 3) {
      int16_t s;
      // Only two bytes are copied for a short, because the rest of the value still holds the
      // filler from Full.
      std::memcpy(&s, pv.value, 2);
      got = s;
    } else {
      std::memcpy(&got, pv.value, 4);
    }
    EXPECT_EQ(got, c.out) << c.in;
  }
  // A char keeps the low byte of its int.
  ASSERT_EQ(BDD_ModifyNUplet(R, 0, 0, 0x1241), BDD_OK);
  PackedValue pv = Full(0, 0);
  EXPECT_EQ(pv.cType, BDD_CHAR);
  EXPECT_EQ(pv.value[0], 0x41);

  // Strings: at most max - 1 characters.
  struct StrCase {
    const char* in;
    const char* out;
  } strs[] = {{"", ""}, {"ABCDE", "ABCDE"}, {"ABCDEF", "ABCDE"}, {"ABCDEFGHIJ", "ABCDE"}, {"AB", "AB"}};
  for (const StrCase& c : strs) {
    ASSERT_EQ(bdd::ModifyString(R, 0, 1, c.in), BDD_OK);
    EXPECT_EQ(Str(0, 1), c.out);
    // The buffer is exactly the attribute's length: five characters and the terminator.
    char plain[6];
    // Without this fill, a missing terminator could go unnoticed.
    std::memset(plain, 'x', sizeof plain);
    ASSERT_EQ(BDD_GetNUplet(R, 0, 1, plain), BDD_OK);
    EXPECT_STREQ(plain, c.out);
  }
  // The value travels in a variable argument list, where nothing converts it to the type the
  // callee reads, so the null is cast to a char pointer.
  EXPECT_EQ(BDD_ModifyNUplet(R, 0, 1, static_cast<const char*>(nullptr)), BDD_ERR_TYPE);
}

TEST_F(Core, LongStringsAndLinksAreCutToThePackedValue) {
  // The attribute itself allows 999 characters, more than the 900 written, so the cut seen below
  // comes from the packed value and not from this length.
  AttributInfo big = StrInfo(1000);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "s", &big), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LINK, "k", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
  std::string text(900, 'T');
  ASSERT_EQ(bdd::ModifyString(R, 0, 0, text.c_str()), BDD_OK);
  // Of the 900 characters, 259 come back, followed by a terminator.
  EXPECT_EQ(Str(0, 0), std::string(259, 'T'));

  std::string rel(400, 'R');
  ASSERT_EQ(bdd::ModifyLink(R, 0, 1, rel.c_str(), 77), BDD_OK);
  // The plain form of a link is the number in the first 4 bytes and the relation name from byte 4
  // on.
  uint8_t link[BDD_LINK_SIZE];
  ASSERT_EQ(BDD_GetNUplet(R, 0, 1, link), BDD_OK);
  int32_t num;
  std::memcpy(&num, link, 4);
  EXPECT_EQ(num, 77);
  // A name of 400 characters is cut to 255, and the number in front of it is unaffected.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(link + 4)), std::string(255, 'R'));
  EXPECT_EQ(BDD_ModifyNUplet(R, 0, 1, static_cast<const char*>(nullptr), 1), BDD_ERR_TYPE);

  // A negative number is stored unchanged, and this test creates no relation "Other": writing a
  // link does not require its target.
  ASSERT_EQ(bdd::ModifyLink(R, 0, 1, "Other", -5), BDD_OK);
  PackedValue pv = Full(0, 1);
  EXPECT_EQ(pv.cType, BDD_LINK);
  std::memcpy(&num, pv.value, 4);
  EXPECT_EQ(num, -5);
  EXPECT_STREQ(reinterpret_cast<char*>(pv.value + 4), "Other");
}

// Exercises the special numbers on three n-uplets holding 0, 1 and 2, so each value read tells
// which n-uplet was reached.
TEST_F(Core, SpecialNumbersAndCursor) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  // Moving to the first n-uplet of an empty relation answers that there is no value, not an index
  // error.
  EXPECT_EQ(BDD_GetFirstNUplet(R), BDD_ERR_NOVALUE);
  Fill(3);
  // -4 without a cursor reads nothing.
  int32_t v;
  EXPECT_EQ(BDD_GetNUplet(R, BDD_CURRENT, 0, &v), BDD_ERR_NOVALUE);
  ASSERT_EQ(BDD_GetFirstNUplet(R), BDD_OK);
  EXPECT_EQ(Long(BDD_CURRENT, 0), 0);
  EXPECT_EQ(Long(BDD_FIRST, 0), 0);
  EXPECT_EQ(Long(BDD_LAST, 0), 2);
  // Reads outside the relation answer BDD_ERR_NOVALUE, while the writes at number 5 further down
  // answer BDD_ERR_INDEX.
  EXPECT_EQ(BDD_GetNUplet(R, BDD_INVALID, 0, &v), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNUplet(R, 3, 0, &v), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNUplet(R, 0, 1, &v), BDD_ERR_NOATTRIBUT);
  // BDD_LAST works for attributes as well as for n-uplets.
  EXPECT_EQ(BDD_GetNUplet(R, 0, BDD_LAST, &v), BDD_OK);
  ASSERT_EQ(BDD_GetNextNUplet(R), BDD_OK);
  ASSERT_EQ(BDD_GetNextNUplet(R), BDD_OK);
  EXPECT_EQ(Long(BDD_CURRENT, 0), 2);
  // Stepping past the last n-uplet loses the cursor. A second step fails in the same way and does
  // not start over, and BDD_CURRENT then reads nothing.
  EXPECT_EQ(BDD_GetNextNUplet(R), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNextNUplet(R), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNUplet(R, BDD_CURRENT, 0, &v), BDD_ERR_NOVALUE);

  // Modifying through -4 writes the n-uplet under the cursor.
  ASSERT_EQ(BDD_GetFirstNUplet(R), BDD_OK);
  ASSERT_EQ(BDD_GetNextNUplet(R), BDD_OK);
  ASSERT_EQ(bdd::ModifyLong(R, BDD_CURRENT, 0, 55), BDD_OK);
  EXPECT_EQ(Long(1, 0), 55);
  // This clears one field of n-uplet 1; the n-uplet itself stays.
  ASSERT_EQ(BDD_RazNUplet(R, BDD_CURRENT, 0), BDD_OK);
  EXPECT_EQ(BDD_GetNUplet(R, 1, 0, &v), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_RazNUplet(R, 5, 0), BDD_ERR_INDEX);
  EXPECT_EQ(bdd::ModifyLong(R, 5, 0, 1), BDD_ERR_INDEX);
  EXPECT_EQ(bdd::ModifyLong(R, 0, 3, 1), BDD_ERR_NOATTRIBUT);  // packing finds no attribute
}

TEST_F(Core, InsertAndDeletePositions) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  Fill(3);  // 0 1 2
  // For n-uplets, a position equal to the count is refused, unlike for attributes, where it
  // appends. BDD_LAST is the way to append.
  EXPECT_EQ(BDD_CreateNUplet(R, 3), BDD_ERR_INDEX);
  EXPECT_EQ(BDD_CreateNUplet(R, -3), BDD_ERR_INDEX);
  // The values go from 0 1 2 to 10 0 1 2 here, and to 10 0 20 1 2 after the insertion at 2.
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_FIRST), BDD_OK);
  ASSERT_EQ(bdd::ModifyLong(R, 0, 0, 10), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(R, 2), BDD_OK);  // before n-uplet 2
  ASSERT_EQ(bdd::ModifyLong(R, 2, 0, 20), BDD_OK);
  const int32_t want[] = {10, 0, 20, 1, 2};
  ASSERT_EQ(BDD_CountNUplet(R), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Long(i, 0), want[i]) << i;

  EXPECT_EQ(BDD_DeleteNUplet(R, 5), BDD_ERR_INDEX);
  // This test has placed no cursor, so BDD_CURRENT names no n-uplet.
  EXPECT_EQ(BDD_DeleteNUplet(R, BDD_CURRENT), BDD_ERR_INDEX);
  // The three deletions remove 20, then 10, then 2, and leave 0 and 1.
  ASSERT_EQ(BDD_DeleteNUplet(R, 2), BDD_OK);
  ASSERT_EQ(BDD_DeleteNUplet(R, BDD_FIRST), BDD_OK);
  ASSERT_EQ(BDD_DeleteNUplet(R, BDD_LAST), BDD_OK);
  ASSERT_EQ(BDD_CountNUplet(R), 2);
  EXPECT_EQ(Long(0, 0), 0);
  EXPECT_EQ(Long(1, 0), 1);
  ASSERT_EQ(BDD_DeleteNUplet(R, 0), BDD_OK);
  // The same number works twice because the remaining n-uplet moves down to 0.
  ASSERT_EQ(BDD_DeleteNUplet(R, 0), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet(R), 0);
  EXPECT_EQ(BDD_DeleteNUplet(R, BDD_FIRST), BDD_ERR_INDEX);
  EXPECT_EQ(BDD_GetFirstNUplet(R), BDD_ERR_NOVALUE);
  // After the last deletion an insertion still works.
  Fill(1);
  EXPECT_EQ(Long(0, 0), 0);

  // No attributes: creating gives 6, deleting 4.
  ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
  EXPECT_EQ(BDD_CountAttribut(R), 0);
  EXPECT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_ERR_NOATTRIBUT);
  EXPECT_EQ(BDD_DeleteNUplet(R, BDD_FIRST), BDD_ERR_INDEX);
  // The missing attribute is reported here, although n-uplet 0 does not exist either.
  EXPECT_EQ(BDD_RazNUplet(R, 0, 0), BDD_ERR_NOATTRIBUT);
}

TEST_F(Core, InsertionSweepsSelectionsModifyingDoesNot) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  Fill(4);
  // A selection holds n-uplet numbers, here 2 and 3.
  ASSERT_EQ(bdd::SelectLong(R, nullptr, "S", 0, BDD_GE, 2), BDD_OK);
  ASSERT_EQ(BDD_CountSelect(R, "S"), 2);
  // The 9 would now satisfy the condition, yet the count stays at 2: a selection is not evaluated
  // again when a field changes.
  ASSERT_EQ(bdd::ModifyLong(R, 0, 0, 9), BDD_OK);
  EXPECT_EQ(BDD_CountSelect(R, "S"), 2);
  ASSERT_EQ(BDD_DeleteNUplet(R, 3), BDD_OK);  // leaves a stale number 3 in S
  ASSERT_EQ(BDD_GetFirstSelect(R, "S"), BDD_OK);
  ASSERT_EQ(BDD_GetNextSelect(R, "S"), BDD_OK);
  // The number is still listed although only n-uplets 0 to 2 remain, so reading data through it
  // finds no value.
  EXPECT_EQ(BDD_GetNumLineSelect(R, "S"), 3);
  int32_t v;
  EXPECT_EQ(BDD_GetDataSelect(R, "S", 0, &v), BDD_ERR_NOVALUE);
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
  // Even an append, which moves no existing n-uplet, empties the selection.
  EXPECT_EQ(BDD_CountSelect(R, "S"), 0);
}

TEST_F(Core, ReservationAppendsAndGrowsWhenOverfilled) {
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "s", nullptr), BDD_OK);
  ASSERT_EQ(BDD_xx_CreateMemory(R, 3), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet(R), 0);
  ASSERT_EQ(BDD_CreateNUplet(R, BDD_FIRST), BDD_OK);  // appends inside the reservation
  ASSERT_EQ(bdd::ModifyLong(R, 0, 0, 0), BDD_OK);
  ASSERT_EQ(bdd::ModifyString(R, 0, 1, "n0"), BDD_OK);
  // Made before the block has to grow, so that the count after the loop shows whether growth keeps
  // it.
  ASSERT_EQ(bdd::SelectLong(R, nullptr, "S", 0, BDD_EQ, 0), BDD_OK);
  // Twenty times the reservation: the block grows, selections stay.
  for (int32_t i = 1; i < 60; ++i) {
    // Half of the calls ask for the front, but inside a reservation they append too. The writes to
    // BDD_LAST and the ascending values checked below depend on that.
    ASSERT_EQ(BDD_CreateNUplet(R, i % 2 ? BDD_FIRST : BDD_LAST), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(R, BDD_LAST, 0, i), BDD_OK);
    ASSERT_EQ(bdd::ModifyString(R, BDD_LAST, 1, ("n" + std::to_string(i)).c_str()), BDD_OK);
  }
  EXPECT_EQ(BDD_CountSelect(R, "S"), 1);
  // Deleting during the reservation, then appending again, stays inside the block.
  for (int32_t i = 0; i < 10; ++i) ASSERT_EQ(BDD_DeleteNUplet(R, 0), BDD_OK);
  // Ten of the 60 n-uplets are gone, so these ten bring the count back to 60 with values 10 to 69.
  // That is why n-uplet k must hold k + 10.
  for (int32_t i = 60; i < 70; ++i) {
    ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(R, BDD_LAST, 0, i), BDD_OK);
    ASSERT_EQ(bdd::ModifyString(R, BDD_LAST, 1, ("n" + std::to_string(i)).c_str()), BDD_OK);
  }
  ASSERT_EQ(BDD_CountNUplet(R), 60);
  for (int32_t k = 0; k < 60; ++k) {
    EXPECT_EQ(Long(k, 0), k + 10);
    EXPECT_EQ(Str(k, 1), "n" + std::to_string(k + 10));
  }
  // A second reservation does nothing once a block exists; neither does 0.
  EXPECT_EQ(BDD_xx_CreateMemory(R, 1000), BDD_OK);
  EXPECT_EQ(BDD_xx_CreateMemory(R, 0), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet(R), 60);

  // Deleting everything during a reservation, then appending.
  ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
  // Emptying the relation also dropped its attributes, and a reservation needs at least one to
  // have an effect.
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  ASSERT_EQ(BDD_xx_CreateMemory(R, 2), BDD_OK);
  // The reservation of two is filled and emptied, then overfilled with five, so appending has to
  // restart at the front and still grow.
  Fill(2);
  ASSERT_EQ(BDD_DeleteNUplet(R, 0), BDD_OK);
  ASSERT_EQ(BDD_DeleteNUplet(R, 0), BDD_OK);
  Fill(5);
  EXPECT_EQ(BDD_CountNUplet(R), 5);
  EXPECT_EQ(Long(4, 0), 4);
  // A reservation on a relation without attributes does nothing.
  ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
  // Zero, negative and unusable reservations are accepted and answer BDD_OK.
  EXPECT_EQ(BDD_xx_CreateMemory(R, 5), BDD_OK);
  EXPECT_EQ(BDD_xx_CreateMemory(R, -5), BDD_OK);
}

// One set of values is followed through inserting, resizing and deleting attributes. Each step
// shifts the indexes of the attributes behind it, so the string and the short are read at
// different indexes as the test proceeds.
TEST_F(Core, AttributChangesRebuildTheBlock) {
  AttributInfo s10 = StrInfo(10);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "s", &s10), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_SHORT, "h", nullptr), BDD_OK);
  // The first text fills its nine usable characters exactly, so any loss in a rebuild would show.
  const char* texts[] = {"ABCDEFGHI", "XY", ""};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(R, i, 0, 100 + i), BDD_OK);
    ASSERT_EQ(bdd::ModifyString(R, i, 1, texts[i]), BDD_OK);
    ASSERT_EQ(bdd::ModifyShort(R, i, 2, static_cast<int16_t>(-i)), BDD_OK);
  }
  // N-uplet 2 now has no string at all, which differs from the empty text it held. The resize
  // below must keep that difference.
  ASSERT_EQ(BDD_RazNUplet(R, 2, 1), BDD_OK);
  auto shortAt = [](int32_t n, int16_t a) {
    PackedValue pv = Full(n, a);
    int16_t s;
    std::memcpy(&s, pv.value, 2);
    return s;
  };

  // Insert a CHAR in the middle: the other fields keep their values, the new one has none.
  ASSERT_EQ(BDD_CreateAttribut(R, 1, BDD_CHAR, "c", nullptr), BDD_OK);
  for (int32_t i = 0; i < 3; ++i) {
    uint8_t rc;
    Full(i, 1, &rc);
    EXPECT_EQ(rc, BDD_ERR_NOVALUE);
    EXPECT_EQ(Long(i, 0), 100 + i);
    EXPECT_EQ(shortAt(i, 3), -i);
  }
  EXPECT_EQ(Str(0, 2), "ABCDEFGHI");

  // Shrink the string from 10 to 5: the first 4 characters stay.
  AttributInfo s5 = StrInfo(5);
  ASSERT_EQ(BDD_ModifyAttributInfo(R, 2, &s5), BDD_OK);
  EXPECT_EQ(Str(0, 2), "ABCD");
  EXPECT_EQ(Str(1, 2), "XY");
  uint8_t rc;
  Full(2, 2, &rc);
  EXPECT_EQ(rc, BDD_ERR_NOVALUE);
  EXPECT_EQ(shortAt(1, 3), -1);
  // Grow it again: the texts stay as they are and there is room for more.
  AttributInfo s20 = StrInfo(20);
  ASSERT_EQ(BDD_ModifyAttributInfo(R, 2, &s20), BDD_OK);
  EXPECT_EQ(Str(0, 2), "ABCD");
  // Nineteen characters are the most a length of 20 can hold. The short behind the string is
  // checked afterwards to show that the long text did not run into it.
  ASSERT_EQ(bdd::ModifyString(R, 0, 2, "0123456789012345678"), BDD_OK);
  EXPECT_EQ(Str(0, 2), "0123456789012345678");
  EXPECT_EQ(shortAt(0, 3), 0);
  AttributInfo s0 = StrInfo(0);
  // A length of 0 is refused here as it is at creation.
  EXPECT_EQ(BDD_ModifyAttributInfo(R, 2, &s0), BDD_ERR_TYPE);

  // Delete the string: the slots after it close up.
  ASSERT_EQ(BDD_DeleteAttribut(R, 2), BDD_OK);
  EXPECT_EQ(BDD_CountAttribut(R), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Long(i, 0), 100 + i);
    // With the string gone, the short has moved from index 3 to 2.
    EXPECT_EQ(shortAt(i, 2), -i);
  }
  // Deleting every attribute leaves no n-uplets.
  ASSERT_EQ(BDD_DeleteAttribut(R, BDD_LAST), BDD_OK);
  ASSERT_EQ(BDD_DeleteAttribut(R, BDD_FIRST), BDD_OK);
  // The last of the three attributes; once it goes, the three n-uplets go with it.
  ASSERT_EQ(BDD_DeleteAttribut(R, 0), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet(R), 0);
}

// Empty name 16 before missing relation 17; the exempt operations.
TEST(Dispatcher, OrderOfChecks) {
  // Makes sure the name is unused; the result does not matter.
  BDD_DeleteRelation("Nobody");
  // Lambdas without captures convert to plain function pointers, so calls with different arguments
  // fit one table that varies only the relation name.
  struct Case {
    const char* what;
    uint8_t (*call)(const char*);
  } calls[] = {
      {"RazRelation", [](const char* r) { return BDD_RazRelation(r); }},
      {"DeleteRelation", [](const char* r) { return BDD_DeleteRelation(r); }},
      {"CreateAttribut", [](const char* r) { return BDD_CreateAttribut(r, BDD_LAST, BDD_LONG, "a", nullptr); }},
      {"DeleteAttribut", [](const char* r) { return BDD_DeleteAttribut(r, 0); }},
      {"CreateNUplet", [](const char* r) { return BDD_CreateNUplet(r, BDD_LAST); }},
      {"ModifyNUplet", [](const char* r) { return bdd::ModifyLong(r, 0, 0, 1); }},
      {"GetFirstNUplet", [](const char* r) { return BDD_GetFirstNUplet(r); }},
      {"SaveFileRelation", [](const char* r) { return BDD_SaveFileRelation(r, "x"); }},
      {"SetNameFileRelation", [](const char* r) { return BDD_SetNameFileRelation(r, "x"); }},
      {"SelectSingle", [](const char* r) { return bdd::SelectNoValue(r, nullptr, "S", 0); }},
      {"GetFirstSelect", [](const char* r) { return BDD_GetFirstSelect(r, "S"); }},
      {"DeleteAllSelect", [](const char* r) { return BDD_DeleteAllSelect(r); }},
      {"CreateMemory", [](const char* r) { return BDD_xx_CreateMemory(r, 10); }},
  };
  for (const Case& c : calls) {
    // A null and an empty name are treated alike, and both are refused before any relation is
    // looked up.
    EXPECT_EQ(c.call(nullptr), BDD_ERR_NAME) << c.what;
    EXPECT_EQ(c.call(""), BDD_ERR_NAME) << c.what;
    EXPECT_EQ(c.call("Nobody"), BDD_ERR_NORELATION) << c.what;
  }
  EXPECT_EQ(BDD_NewRelation(""), BDD_ERR_NAME);
  EXPECT_EQ(BDD_SaveFileBDD(""), BDD_ERR_NAME);
  EXPECT_EQ(BDD_OpenFileBDD(nullptr), BDD_ERR_NAME);
  EXPECT_EQ(BDD_SetNameFileBDD(""), BDD_ERR_NAME);
  // Counts and numbers keep their preset value when refused.
  EXPECT_EQ(BDD_CountNUplet("Nobody"), 0);
  EXPECT_EQ(BDD_CountAttribut(""), 0);
  EXPECT_EQ(BDD_FindAttributLib("Nobody", "a"), BDD_INVALID);
  EXPECT_EQ(BDD_GetNumLineSelect("Nobody", "S"), BDD_INVALID);

  // Relations: created, counted, emptied and deleted by exact name.
  const int16_t before = BDD_CountRelation();
  ASSERT_EQ(BDD_NewRelation("Dsp"), BDD_OK);
  EXPECT_EQ(BDD_CountRelation(), before + 1);
  // Relation names are case-sensitive, as attribute names are.
  EXPECT_EQ(BDD_RazRelation("dsp"), BDD_ERR_NORELATION);
  ASSERT_EQ(BDD_CreateAttribut("Dsp", BDD_LAST, BDD_LONG, "a", nullptr), BDD_OK);
  ASSERT_EQ(BDD_NewRelation("Dsp"), BDD_OK);  // empties it
  EXPECT_EQ(BDD_CountAttribut("Dsp"), 0);
  // Creating the existing name again adds no second relation.
  EXPECT_EQ(BDD_CountRelation(), before + 1);
  ASSERT_EQ(BDD_DeleteRelation("Dsp"), BDD_OK);
  EXPECT_EQ(BDD_CountRelation(), before);
  EXPECT_EQ(BDD_CountAttribut("Dsp"), 0);
  EXPECT_EQ(BDD_CreateAttribut("Dsp", BDD_LAST, BDD_LONG, "a", nullptr), BDD_ERR_NORELATION);
}

}  // namespace

namespace {

// Every export is found by its plain name in the library file, and the typed
// wrappers work through functions bound that way.
TEST(Exports, BoundByName) {
  // RTLD_NOW resolves every function symbol at load time, so an unresolved one fails here and not
  // in a later call. RTLD_LOCAL keeps the symbols out of the lookup for libraries loaded
  // afterwards.
  void* lib = dlopen(PX_BINARY_DIR "/lib/Tabulon.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  const char* names[] = {
      "BDD_NewRelation", "BDD_RazRelation", "BDD_DeleteRelation", "BDD_CountRelation", "BDD_SetNameFileBDD",
      "BDD_OpenFileBDD", "BDD_SaveFileBDD", "BDD_UpdateGRD", "BDD_CreateAttribut", "BDD_ModifyAttributLib",
      "BDD_ModifyAttributInfo", "BDD_DeleteAttribut", "BDD_CountAttribut", "BDD_GetAttribut", "BDD_FindAttribut",
      "BDD_FindAttributLib", "BDD_CreateNUplet", "BDD_ModifyNUplet", "BDD_RazNUplet", "BDD_DeleteNUplet",
      "BDD_CountNUplet", "BDD_GetFirstNUplet", "BDD_GetNextNUplet", "BDD_GetNUplet", "BDD_GetNUpletFull",
      "BDD_SetNameFileRelation", "BDD_OpenFileRelation", "BDD_SaveFileRelation", "BDD_SelectSingle",
      "BDD_SelectMultiple", "BDD_ApplySelect", "BDD_CountSelect", "BDD_GetFirstSelect", "BDD_GetNextSelect",
      "BDD_GetDataSelect", "BDD_GetDataSelectFull", "BDD_GetNumLineSelect", "BDD_DeleteDataSelect",
      "BDD_DeleteSelect", "BDD_DeleteAllSelect", "BDD_xx_CreateMemory", "BDD_BuildTreeSelect", "BDD_BuildTreeCond",
      "BDD_DeleteTree",
  };
  // Adding or removing a name without changing this number stops the build.
  static_assert(sizeof names / sizeof names[0] == 44);
  for (const char* n : names) EXPECT_NE(dlsym(lib, n), nullptr) << n;

  // dlsym returns an untyped pointer, so the function type must match the export's real signature;
  // nothing checks it.
  auto modify = reinterpret_cast<PFN_BDD_ModifyNUplet>(dlsym(lib, "BDD_ModifyNUplet"));
  auto select = reinterpret_cast<PFN_BDD_SelectSingle>(dlsym(lib, "BDD_SelectSingle"));
  ASSERT_NE(modify, nullptr);
  ASSERT_NE(select, nullptr);
  // The relation is made by direct calls but filled and selected through the bound functions, so
  // the final count is right only if both reach the same data.
  ASSERT_EQ(BDD_NewRelation("Bound"), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut("Bound", BDD_LAST, BDD_FLOAT, "f", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet("Bound", BDD_LAST), BDD_OK);
  // The last argument is the function the wrapper calls through; the other tests leave it out.
  ASSERT_EQ(bdd::ModifyFloat("Bound", 0, 0, 2.5, modify), BDD_OK);
  // 2.5 is exact in binary, so the equality survives the conversion from double to float.
  ASSERT_EQ(bdd::SelectFloat("Bound", nullptr, "S", 0, BDD_EQ, 2.5, select), BDD_OK);
  EXPECT_EQ(BDD_CountSelect("Bound", "S"), 1);
  BDD_DeleteRelation("Bound");
  // The bound pointers are valid only while the library is loaded, so the handle is closed after
  // their last use.
  dlclose(lib);
}

}  // namespace
