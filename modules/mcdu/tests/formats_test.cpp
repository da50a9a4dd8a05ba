// Value formats and masks: prints of every format and display kind, and
// the reading of entries, against hand-worked screen texts and values.
#include "mcdu/formats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "records/mcdu.h"

namespace {

using mcdu::ENTRY_ACCEPTED;
using mcdu::ENTRY_FORMAT_ERROR;
using mcdu::ENTRY_OUT_OF_RANGE;
using mcdu::ENTRY_REFUSED;
using mcdu::kMaskSize;
using mcdu::kValueSize;
using mcdu::ValueContext;

// Passed to conversions where a plain cast to int would be undefined. The expected texts pin what
// comes out instead, such as 0000 for hours and minutes.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A value as the owner's record holds it.
struct Val {
  // Selects which member counts. Fill copies that member into the value area and ExpectValue reads
  // it back, so the two switches must stay in step with this list.
  enum Kind { INT, DBL, FLAGGED, TEXT } kind;
  double d = 0;
  // The whole value for INT. For FLAGGED it is the flag stored right behind the double, at byte 8.
  int32_t i = 0;
  const char* text = nullptr;
};
// The helpers initialize by position in the order kind, d, i, text, which is why a 0 stands in for
// d here. Reordering the members of Val would silently break them.
Val I(int32_t v) { return {Val::INT, 0, v}; }
Val D(double v) { return {Val::DBL, v}; }
Val F(double v, int32_t flag) { return {Val::FLAGGED, v, flag}; }
Val T(const char* s) { return {Val::TEXT, 0, 0, s}; }

struct Area {
  // The area is passed on as raw bytes that hold a double or an int32, so it is aligned for the
  // stricter of the two.
  alignas(8) unsigned char b[kValueSize];
};
// Lays a value out as the print code reads it: an int32 or double at byte 0, a flag at byte 8, or
// characters. Zeroing first gives bytes beyond the value a known content and leaves a text
// terminated, because strncpy stops one byte before the end.
Area Fill(const Val& v) {
  Area a;
  std::memset(a.b, 0, sizeof a.b);
  switch (v.kind) {
    case Val::INT: std::memcpy(a.b, &v.i, 4); break;
    case Val::DBL: std::memcpy(a.b, &v.d, 8); break;
    case Val::FLAGGED:
      std::memcpy(a.b, &v.d, 8);
      std::memcpy(a.b + 8, &v.i, 4);
      break;
    case Val::TEXT: std::strncpy(reinterpret_cast<char*>(a.b), v.text, kValueSize - 1); break;
  }
  return a;
}

// FormatFieldValue overwrites the mask with the finished text, so each call works on its own
// zeroed copy. A longer mask would be cut to kMaskSize - 1 characters, which keeps the terminator.
std::string Print(int32_t format, int32_t kind, const char* mask, const Val& v,
                  int32_t transAlt = 0) {
  ValueContext ctx;
  ctx.lTransAlt = transAlt;
  char m[kMaskSize] = {};
  std::strncpy(m, mask, kMaskSize - 1);
  Area a = Fill(v);
  mcdu::FormatFieldValue(ctx, m, format, kind, a.b);
  return m;
}

// ---- Prints ------------------------------------------------------------

struct PrintCase {
  const char* name;
  int32_t format;
  // In the rows below, '#' pads a number with blanks and '@' with zeros, while '$' takes the side
  // letter. The byte \xA3 flips the alignment: numbers go left over it and text goes right.
  const char* mask;
  Val value;
  // Compared in full, so leading and trailing blanks count.
  const char* expected;
  // Matters to the format 20 rows. At 0 the altitude 35000 stays in feet; at 18000 it turns into
  // FL350.
  int32_t transAlt = 0;
};

// Angles and times are held in minutes. Latitude 2910.5 is 48 * 60 + 30.5 and prints 4830.5N; time
// 570 is 9 * 60 + 30 and prints 0930. The sign becomes a letter or is dropped, depending on the
// format. Altitude 34996 first rounds to 35000 and then shows as FL350, while exactly 18000 is not
// yet above the transition and stays in feet.
TEST(FormatFieldValue, PrintsEveryFormatThroughItsMask) {
  // Some expected texts are split into two literals, as in "48\x17" "30.5N". A hex escape takes in
  // as many hex digits as follow it, so without the split the 3 would become part of the glyph's
  // code.
  const PrintCase cases[] = {
      {"int right-aligned", 1, "####", I(42), "  42"},
      {"int '@' pads zeros", 1, "@@@@", I(42), "0042"},
      {"int longer than run loses left", 1, "###", I(123456), "456"},
      {"int after lower-case text", 1, "ft###", I(42), "ft 42"},
      {"int over pound left-aligned", 1, "\xA3\xA3\xA3", I(80), "80 "},
      {"int run after a slash", 1, "/###", I(7), "/  7"},
      {"signed int positive", 2, "####", I(5), "  +5"},
      {"signed int negative", 2, "####", I(-5), "  -5"},
      {"text left-aligned", 3, "#######", T("ABC"), "ABC    "},
      {"text right-aligned over pounds", 3, "\xA3\xA3\xA3\xA3\xA3\xA3", T("ABC"), "   ABC"},
      {"text longer than pounds is cut", 3, "\xA3\xA3\xA3\xA3", T("ABCDEF"), "ABCD"},
      {"runway ident", 10, "#######", T("XAOR27L"), "XAOR27L"},
      {"free text around a slash", 27, "####/###", T("AB"), "AB  /   "},
      {"latitude north", 4, "@@@@.#$/", D(2910.5), "4830.5N/"},
      {"latitude south", 4, "@@@@.#$/", D(-2910.5), "4830.5S/"},
      {"latitude minutes cut to tenths", 4, "@@@@.#$", D(2910.58), "4830.6N"},
      {"longitude west", 5, "@@@@@.#$", D(-7.5), "00007.5W"},
      {"latitude with degree glyph", 6, "###@@.#$", D(2910.5), "48\x17" "30.5N"},
      {"longitude with degree glyph", 7, "@@@@@@.#$", D(10799.9), "179\x17" "59.9E"},
      {"whole degrees latitude", 8, "###$", F(-45.7, 1), " 45S"},
      {"whole degrees longitude", 8, "@@@$", F(7.9, 0), "007E"},
      {"number with blanks", 9, "###.#", D(12.34), " 12.3"},
      {"number '@' blank becomes zero", 9, "@@@.#", D(12.34), "012.3"},
      {"number left-aligned with decimals", 9, "\xA3\xA3.#", D(0.2), "0.2 "},
      // Whole units truncated; the right-aligned form rounds.
      {"number left-aligned whole truncated", 9, "\xA3\xA3\xA3", D(7.9), "7  "},
      {"number left-aligned whole just under 120", 9, "\xA3\xA3\xA3", D(119.99999), "119"},
      {"number left-aligned negative whole truncated", 9, "\xA3\xA3\xA3", D(-7.9), "-7 "},
      {"number right-aligned whole rounded", 9, "###", D(119.99999), "120"},
      {"east-west east", 11, "$##", D(5.4), "E 5"},
      {"east-west west", 11, "##$", D(-12.7), "12W"},
      {"flight level", 12, "#####", I(350), "FL350"},
      {"flight level left-aligned", 12, "\xA3\xA3\xA3\xA3\xA3", I(90), "FL90 "},
      {"hours minutes", 13, "####", D(570), "0930"},
      {"hours minutes around a colon", 13, "##:##", D(-570.9), "09:30"},
      {"up", 14, "##@@@@", D(500), "UP0500"},
      {"down", 14, "##@@@@", D(-1500), "DN1500"},
      {"left", 16, "####", D(-3.7), "3L  "},
      {"right", 16, "####", D(3.7), "3R  "},
      {"zero has no side", 16, "####", D(0.4), "0   "},
      {"frequency", 17, "###.##", D(112.35), "112.35"},
      {"frequency one decimal", 18, "####.#", D(1234.56), "1234.6"},
      {"mach", 19, ".##", D(0.78), ".78"},
      // 0.57 x 100 is 56.99999...: the half added before the cut keeps .57.
      {"mach just below its hundredth", 19, ".##", D(0.57), ".57"},
      {"mach rounded up", 19, ".##", D(0.576), ".58"},
      {"speed keeps three characters", 19, ".##", D(250), "250"},
      {"altitude above transition", 20, "#####", I(35000), "FL350", 18000},
      {"altitude below transition", 20, "#####", I(5000), " 5000", 18000},
      {"altitude rounded to tens", 20, "#####", I(34996), "FL350", 18000},
      {"altitude at transition", 20, "#####", I(18000), "18000", 18000},
      {"altitude without transition", 20, "#####", I(35000), "35000", 0},
      {"tail wind", 21, "###", D(5), "TL5"},
      {"head wind", 21, "####", D(-12), "HD12"},
      {"calm is head", 21, "###", D(0), "HD0"},
      {"back", 22, "####", F(-5, 1), "B005"},
      {"front", 22, "####", F(12, 1), "F012"},
      {"true bearing", 23, "###\xA3\xA3\xA3", F(270, 0), "270\x17T "},
      {"magnetic bearing", 23, "###\xA3\xA3\xA3", F(5, 1), "005   "},
      {"signed time negative", 24, "####", D(-90), "-130"},
      {"signed time positive", 24, "####", D(90), "+130"},
      {"hectopascals", 25, "##.##", D(1013), "1013 "},
      {"inches", 25, "#### ", D(29.92), "29.92"},
      {"ground", 26, "####", I(4), "GRND"},
      {"ground entry prints feet", 26, "####", I(800), " 800"},
      {"plus", 28, "####", D(5), "+  5"},
      {"minus", 28, "####", D(-5), "  -5"},
      {"derate", 29, "##", I(2), "D2"},
      {"time with seconds", 30, "######", D(570), "093000"},
      {"seconds survive the minutes' fraction", 30, "######", D(1439 + 59.0 / 60), "235959"},
      {"seconds of one second", 30, "######", D(1 + 1.0 / 60), "000101"},
      {"raw line", 15, "#####", T("ABC"), ""},
      {"format 0", 0, "#####", I(1), ""},
      {"format 31", 31, "#####", I(1), ""},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
  // tells which one failed.
  for (const auto& c : cases)
    EXPECT_EQ(Print(c.format, FIELD_VALUE, c.mask, c.value, c.transAlt), c.expected) << c.name;
}

// Several expected texts are digits of 2147483647, the int32 limit. Divided by 60 it gives
// 35791394, whose first digits show in the latitude and time rows. East-west keeps its last two
// digits, 47, and the left-aligned number its first three, 214. The altitude row divides by 100 to
// 21474836 and keeps the last six digits. The decimal number format shows the leading digits of
// 1e300 itself.
TEST(FormatFieldValue, HugeAndNanValuesStayInsideTheirMasks) {
  const double huge = 1e300;
  const PrintCase cases[] = {
      {"number", 9, "###.#", D(huge), "10000"},
      {"number nan", 9, "###.#", D(kNaN), "  nan"},
      {"latitude", 4, "@@@@.#$/", D(huge), "357913N/"},
      {"latitude nan", 4, "@@@@.#$/", D(kNaN), "000nanN/"},
      {"whole degrees", 8, "@@@$", F(-huge, 0), "214W"},
      {"east-west clamps", 11, "##$", D(huge), "47E"},
      {"east-west nan", 11, "##$", D(kNaN), " 0E"},
      {"hours minutes", 13, "####", D(huge), "3579"},
      {"hours minutes nan", 13, "####", D(kNaN), "0000"},
      {"left-right nan", 16, "####", D(kNaN), "0   "},
      {"speed", 19, ".##", D(huge), "100"},
      {"mach nan", 19, ".##", D(kNaN), ". 0"},
      {"back-front", 22, "####", F(huge, 1), "F100"},
      {"signed time", 24, "####", D(-huge), "-579"},
      {"time seconds", 30, "######", D(huge), "357913"},
      {"left-aligned number", 9, "\xA3\xA3\xA3", D(huge), "214"},
      {"altitude near the int limit", 20, "######", I(2147483647), "474836", 18000},
  };
  for (const auto& c : cases) {
    std::string s = Print(c.format, FIELD_VALUE, c.mask, c.value, c.transAlt);
    EXPECT_EQ(s, c.expected) << c.name;
    // A value too wide for its mask must neither lengthen nor shorten the text, since neighbouring
    // screen columns depend on its width. This also catches a row whose expected text was typed
    // with the wrong length.
    EXPECT_EQ(s.size(), std::strlen(c.mask)) << c.name;
  }
}

struct KindCase {
  // The display state of the field, not the type of its value. These states draw a placeholder
  // derived from the mask alone.
  int32_t kind;
  const char* mask;
  const char* expected;
};

TEST(FormatFieldValue, DisplayKindsShowFormsOfTheMask) {
  // Holds each placeholder character, the separators and two letters. Boxes replace the
  // placeholders and blank the letters, while dashes leave the letters standing. The literal is
  // split before the b because b is a hex digit and would extend the \xA3 escape.
  const char* every = "@@.#$/A\xA3" "b:";
  // Brackets span from the first placeholder to the last, so X and the slash outside stay. Within
  // the span the colon is blanked and the point is kept. The star variants give up one more
  // position, before or after the brackets. A mask without placeholders, such as ABC, passes
  // unchanged.
  const char* run = "X@@:@@.#$/";
  const KindCase cases[] = {
      {FIELD_EMPTY, every, ""},
      {FIELD_BOXES, every, "\x18\x18.\x18\x18/ \x18 :"},
      {FIELD_DASHES_FIXED, every, "--.--/A-b:"},
      {FIELD_DASHES, every, "--.--/A-b:"},
      {FIELD_DASHES_SMALL, every, "--.--/A-b:"},
      {FIELD_BRACKETS, run, "X[    . ]/"},
      {FIELD_BRACKETS_STAR, run, "X[    .]*/"},
      {FIELD_STAR_BRACKETS, run, "X*[   . ]/"},
      {FIELD_BRACKETS, "\xA3\xA3\xA3", "[ ]"},
      {FIELD_BRACKETS, "ABC", "ABC"},
      {FIELD_BLANK, every, "          "},
  };
  for (const auto& c : cases) {
    // The value is not read: a null one must not matter.
    char m[kMaskSize] = {};
    // The mask is copied for each row because the call writes its result over it.
    std::strncpy(m, c.mask, kMaskSize - 1);
    mcdu::FormatFieldValue(ValueContext{}, m, 1, c.kind, nullptr);
    EXPECT_EQ(std::string(m), c.expected) << "kind " << c.kind << " mask " << c.mask;
  }
}

TEST(FormatFieldValue, ValueKindsPrintTheValue) {
  // These kinds print like FIELD_VALUE. Kind 40 lies beyond the 0 to 16 walked by the entry test
  // and still shows the value, so an unlisted kind does not blank the field. Kind 9 prints here
  // although it refuses entries below.
  for (int32_t kind : {8, 9, 10, 11, 12, 13, 15, 16, 40})
    EXPECT_EQ(Print(1, kind, "###", I(7)), "  7") << "kind " << kind;
}

TEST(FormatFieldValue, NullValueGivesAnEmptyText) {
  char m[kMaskSize] = "####";
  // The mask characters must not remain on the screen as if they were data. This differs from the
  // placeholder kinds, which draw their form without a value.
  mcdu::FormatFieldValue(ValueContext{}, m, 1, FIELD_VALUE, nullptr);
  EXPECT_STREQ(m, "");
}

TEST(FormatFieldValue, UnterminatedMaskCopyIsCutAtItsSize) {
  char m[kMaskSize];
  // Fills the last byte too, so the buffer has no terminator and a plain strlen would run past it.
  std::memset(m, '#', sizeof m);
  int32_t v = 5;
  mcdu::FormatFieldValue(ValueContext{}, m, 1, FIELD_VALUE, &v);
  // The last byte is given up for the terminator, leaving kMaskSize - 1 characters: the blanks and
  // then the right-aligned 5.
  EXPECT_EQ(std::string(m), std::string(kMaskSize - 2, ' ') + "5");
}

// ---- Entries -----------------------------------------------------------

struct EntryCase {
  int32_t format;
  const char* text;
  int32_t result;
  // Rows that expect an error leave this at its default.
  Val value = I(0);  // checked when accepted
  // Changes what formats 17 and 18 accept. With 2, "1123" is a valid format 17 entry; with 1 it is
  // a format error, as is "110" in format 18, while "110.3" passes.
  int32_t fmgsLoad = 2;
  // Decides the flag of a format 23 entry that carries no letter: "270" stores flag 0 when this is
  // 1, and flag 1 when it is 0. A typed T or M settles the flag by itself.
  int32_t trueRef = 1;
};

// Compares the area written by ParseEntry with the expected value.
void ExpectValue(const unsigned char* area, const Val& v, const std::string& name) {
  switch (v.kind) {
    case Val::INT: {
      int32_t got;
      std::memcpy(&got, area, 4);
      EXPECT_EQ(got, v.i) << name;
      break;
    }
    case Val::DBL:
    case Val::FLAGGED: {
      double got;
      std::memcpy(&got, area, 8);
      // Allows a few units in the last place, because the expected sums may be computed in another
      // order than the parsed value, as with 1439 + 59.0 / 60.
      EXPECT_DOUBLE_EQ(got, v.d) << name;
      if (v.kind == Val::FLAGGED) {
        int32_t flag;
        std::memcpy(&flag, area + 8, 4);
        EXPECT_EQ(flag, v.i) << name;
      }
      break;
    }
    case Val::TEXT:
      // Also proves that a terminator was written: the format table fills the area with 0xAB
      // beforehand, so no zero byte is there by chance.
      EXPECT_STREQ(reinterpret_cast<const char*>(area), v.text) << name;
      break;
  }
}

// Runs one entry against a page of a single field, index 0 of 1. The text goes through a writable
// copy because ParseEntry changes prefix letters in place, and string literals must not be written
// to.
int32_t Parse(const ValueContext& ctx, int32_t format, const char* text, Area& a,
              int32_t state = FIELD_VALUE) {
  DataField f{0, state, format, nullptr, nullptr};
  char work[64] = {};
  std::strncpy(work, text, sizeof work - 1);
  return mcdu::ParseEntry(ctx, 0, 1, &f, work, a.b);
}

// The rows come in pairs around the limits. "9000.0N" is 5400 minutes and passes, "9100.0N" is out
// of range, and "4860.0N" is a format error because its minutes reach 60. "FL21474837" times 100
// is 2147483700, past the int32 limit of 2147483647, whereas "21474836" without FL is taken as
// feet and fits. In format 30, "12345" reads as 1:23:45, that is 83 minutes and 45 seconds.
TEST(ParseEntry, ReadsEveryFormat) {
  const EntryCase cases[] = {
      {1, "123", ENTRY_ACCEPTED, I(123)},
      {1, "-45", ENTRY_ACCEPTED, I(-45)},
      {1, "+7", ENTRY_ACCEPTED, I(7)},
      {1, "+", ENTRY_FORMAT_ERROR},
      {1, "12A", ENTRY_FORMAT_ERROR},
      {1, "2147483647", ENTRY_ACCEPTED, I(2147483647)},
      {1, "-2147483648", ENTRY_ACCEPTED, I(-2147483647 - 1)},
      {1, "2147483648", ENTRY_OUT_OF_RANGE},
      {1, "999999999999", ENTRY_OUT_OF_RANGE},
      {2, "-5", ENTRY_ACCEPTED, I(-5)},
      {3, "ABC", ENTRY_ACCEPTED, T("ABC")},
      {3, "AB.C", ENTRY_FORMAT_ERROR},
      {4, "4830.5N", ENTRY_ACCEPTED, D(2910.5)},
      {4, "N4830.5", ENTRY_ACCEPTED, D(2910.5)},
      {4, "4830.5S", ENTRY_ACCEPTED, D(-2910.5)},
      {4, "4830.5", ENTRY_FORMAT_ERROR},
      {4, "9100.0N", ENTRY_OUT_OF_RANGE},
      {4, "9000.0N", ENTRY_ACCEPTED, D(5400)},
      {4, "4860.0N", ENTRY_FORMAT_ERROR},
      {4, "4859.9N", ENTRY_ACCEPTED, D(48 * 60 + 59.9)},
      {4, "45N", ENTRY_ACCEPTED, D(45)},
      {4, "N4830.5N", ENTRY_FORMAT_ERROR},
      {4, "4830.5E", ENTRY_FORMAT_ERROR},
      {4, "48.30.5N", ENTRY_FORMAT_ERROR},
      {4, "N", ENTRY_FORMAT_ERROR},
      {5, "00730.2W", ENTRY_ACCEPTED, D(-450.2)},
      {5, "18000.0E", ENTRY_ACCEPTED, D(10800)},
      {5, "18000.1E", ENTRY_OUT_OF_RANGE},
      {5, "N00730", ENTRY_FORMAT_ERROR},
      {6, "4830", ENTRY_FORMAT_ERROR},
      {7, "4830", ENTRY_FORMAT_ERROR},
      {15, "ABC", ENTRY_FORMAT_ERROR},
      {24, "0130", ENTRY_FORMAT_ERROR},
      {8, "45N", ENTRY_ACCEPTED, F(45, 1)},
      {8, "S45", ENTRY_ACCEPTED, F(-45, 1)},
      {8, "180W", ENTRY_ACCEPTED, F(-180, 0)},
      {8, "45", ENTRY_ACCEPTED, F(45, 0)},
      {8, "91N", ENTRY_OUT_OF_RANGE},
      {8, "181E", ENTRY_OUT_OF_RANGE},
      {8, "N45S", ENTRY_FORMAT_ERROR},
      {8, "4X5", ENTRY_FORMAT_ERROR},
      {9, "-12.5", ENTRY_ACCEPTED, D(-12.5)},
      {9, "+.5", ENTRY_ACCEPTED, D(0.5)},
      {9, "1.2.3", ENTRY_FORMAT_ERROR},
      {9, "1e5", ENTRY_FORMAT_ERROR},
      {10, "XAOR27L", ENTRY_ACCEPTED, T("XAOR27L")},
      {10, "XAOR27", ENTRY_ACCEPTED, T("XAOR27")},
      {10, "XAOR00", ENTRY_FORMAT_ERROR},
      {10, "XAOR27C", ENTRY_FORMAT_ERROR},
      {10, "XA0R27", ENTRY_FORMAT_ERROR},
      {10, "XAOR2", ENTRY_FORMAT_ERROR},
      {11, "0", ENTRY_ACCEPTED, D(0)},
      {11, "5W", ENTRY_ACCEPTED, D(-5)},
      {11, "5E", ENTRY_ACCEPTED, D(5)},
      {11, "5", ENTRY_FORMAT_ERROR},
      {11, "W5", ENTRY_FORMAT_ERROR},
      {11, "100E", ENTRY_OUT_OF_RANGE},
      {12, "FL350", ENTRY_ACCEPTED, I(350)},
      {12, "350", ENTRY_ACCEPTED, I(350)},
      {12, "FL", ENTRY_FORMAT_ERROR},
      {12, "FL99999999999", ENTRY_OUT_OF_RANGE},
      {13, "930", ENTRY_ACCEPTED, D(570)},
      {13, "5", ENTRY_ACCEPTED, D(5)},
      {13, "975", ENTRY_FORMAT_ERROR},
      {13, "12345", ENTRY_FORMAT_ERROR},
      {14, "UP500", ENTRY_ACCEPTED, D(500)},
      {14, "500DN", ENTRY_ACCEPTED, D(-500)},
      {14, "UP500DN", ENTRY_FORMAT_ERROR},
      {14, "500", ENTRY_FORMAT_ERROR},
      {16, "L5", ENTRY_ACCEPTED, D(-5)},
      {16, "5R", ENTRY_ACCEPTED, D(5)},
      {16, "L5R", ENTRY_FORMAT_ERROR},
      {16, "L", ENTRY_FORMAT_ERROR},
      {17, "112.35", ENTRY_ACCEPTED, D(112.35)},
      {17, "112.36", ENTRY_FORMAT_ERROR},
      {17, "11.235", ENTRY_FORMAT_ERROR},
      {17, "1123", ENTRY_ACCEPTED, D(1123)},
      {17, "1123", ENTRY_FORMAT_ERROR, I(0), 1},
      {17, "112.350", ENTRY_FORMAT_ERROR},
      {18, "1234.5", ENTRY_ACCEPTED, D(1234.5)},
      {18, "110.3", ENTRY_ACCEPTED, D(110.3), 1},
      {18, "12.34", ENTRY_FORMAT_ERROR},
      {18, "110", ENTRY_FORMAT_ERROR, I(0), 1},
      {19, ".78", ENTRY_ACCEPTED, D(0.78)},
      {19, "250", ENTRY_ACCEPTED, D(250)},
      {19, "25A", ENTRY_ACCEPTED, D(25)},
      {19, "2.5", ENTRY_FORMAT_ERROR},
      {19, "1234", ENTRY_FORMAT_ERROR},
      {20, "FL350", ENTRY_ACCEPTED, I(35000)},
      {20, "350", ENTRY_ACCEPTED, I(35000)},
      {20, "5000", ENTRY_ACCEPTED, I(5000)},
      // Below 1000 a flight level, from 1000 on feet.
      {20, "999", ENTRY_ACCEPTED, I(99900)},
      {20, "1000", ENTRY_ACCEPTED, I(1000)},
      {26, "999", ENTRY_ACCEPTED, I(99900)},
      {26, "1000", ENTRY_ACCEPTED, I(1000)},
      {20, "21474836", ENTRY_ACCEPTED, I(21474836)},
      {20, "FL21474837", ENTRY_OUT_OF_RANGE},
      {20, "GRND", ENTRY_FORMAT_ERROR},
      {26, "GRND", ENTRY_ACCEPTED, I(800)},
      {26, "GRNDX", ENTRY_FORMAT_ERROR},
      {26, "FL100", ENTRY_ACCEPTED, I(10000)},
      {21, "HD20", ENTRY_ACCEPTED, D(-20)},
      {21, "H20", ENTRY_ACCEPTED, D(-20)},
      {21, "TL5", ENTRY_ACCEPTED, D(5)},
      {21, "T5", ENTRY_ACCEPTED, D(5)},
      {21, "-5", ENTRY_ACCEPTED, D(-5)},
      {21, "20", ENTRY_ACCEPTED, D(20)},
      {21, "H", ENTRY_FORMAT_ERROR},
      {21, "TD5", ENTRY_FORMAT_ERROR},
      {22, "B5", ENTRY_ACCEPTED, F(-5, 1)},
      {22, "F12", ENTRY_ACCEPTED, F(12, 1)},
      {22, "12", ENTRY_ACCEPTED, F(12, 1)},
      {22, "B", ENTRY_FORMAT_ERROR},
      {23, "270T", ENTRY_ACCEPTED, F(270, 0)},
      {23, "M270", ENTRY_ACCEPTED, F(270, 1)},
      {23, "270TXYZ", ENTRY_ACCEPTED, F(270, 0)},
      {23, "270", ENTRY_ACCEPTED, F(270, 0), 2, 1},
      {23, "270", ENTRY_ACCEPTED, F(270, 1), 2, 0},
      {23, "T270M", ENTRY_FORMAT_ERROR},
      {23, "270X", ENTRY_FORMAT_ERROR},
      {23, "T", ENTRY_FORMAT_ERROR},
      {25, "29.92", ENTRY_ACCEPTED, D(29.92)},
      {28, "-3", ENTRY_ACCEPTED, D(-3)},
      {27, "ANY.THING/", ENTRY_ACCEPTED, T("ANY.THING/")},
      {29, "D2", ENTRY_ACCEPTED, I(2)},
      {29, "2", ENTRY_ACCEPTED, I(2)},
      {29, "DX", ENTRY_FORMAT_ERROR},
      {30, "235959", ENTRY_ACCEPTED, D(1439 + 59.0 / 60)},
      {30, "240000", ENTRY_FORMAT_ERROR},
      {30, "930", ENTRY_ACCEPTED, D(570)},
      {30, "12345", ENTRY_ACCEPTED, D(83 + 45.0 / 60)},
      {30, "1260", ENTRY_FORMAT_ERROR},
      {30, "23", ENTRY_FORMAT_ERROR},
      {0, "1", ENTRY_FORMAT_ERROR},
      {31, "1", ENTRY_FORMAT_ERROR},
  };
  for (const auto& c : cases) {
    ValueContext ctx;
    ctx.lFmgsLoad = c.fmgsLoad;
    ctx.lTrueRef = c.trueRef;
    Area a;
    // A pattern that no expected value consists of, so a stray write by a refused entry becomes
    // visible.
    std::memset(a.b, 0xAB, sizeof a.b);
    std::string name = "format " + std::to_string(c.format) + " \"" + c.text + "\"";
    // ASSERT, because comparing the area makes no sense once the result code differs. The first
    // bad row therefore ends the test.
    ASSERT_EQ(Parse(ctx, c.format, c.text, a), c.result) << name;
    if (c.result == ENTRY_ACCEPTED) {
      ExpectValue(a.b, c.value, name);
    } else {
      // A refused entry writes nothing.
      for (unsigned char byte : a.b) ASSERT_EQ(byte, 0xAB) << name;
    }
  }
}

// Leading letters are replaced one for one by '0', so the text keeps its length and the digits
// their places: "HD20" becomes "0020". A trailing letter, as in "4830.5N", stays. Callers that
// still need the typed text must copy it before the call.
TEST(ParseEntry, PrefixLettersBecomeZerosInTheCallersText) {
  const struct {
    int32_t format;
    const char* text;
    const char* after;
  } cases[] = {
      {12, "FL350", "00350"}, {20, "FL350", "00350"}, {4, "N4830.5", "04830.5"},
      {14, "UP500", "00500"}, {21, "HD20", "0020"},   {23, "M270", "0270"},
      {29, "D2", "02"},       {4, "4830.5N", "4830.5N"},
  };
  for (const auto& c : cases) {
    DataField f{0, FIELD_VALUE, c.format, nullptr, nullptr};
    char work[16] = {};
    std::strncpy(work, c.text, sizeof work - 1);
    // A null value area is allowed here: the entry is checked and its text rewritten, but no value
    // is stored.
    EXPECT_EQ(mcdu::ParseEntry(ValueContext{}, 0, 1, &f, work, nullptr), ENTRY_ACCEPTED) << c.text;
    EXPECT_STREQ(work, c.after) << c.text;
  }
}

// Collects the message numbers raised during an entry. Hook is static so that it fits a plain
// function pointer, and the object itself travels through the user pointer. It must outlive the
// calls made with that context.
struct Messages {
  std::vector<int32_t> shown;
  static void Hook(void* user, int32_t msg) { static_cast<Messages*>(user)->shown.push_back(msg); }
};

TEST(ParseEntry, KindsWithoutEntryRefuseWithNotAllowed) {
  for (int32_t kind = 0; kind <= 16; ++kind) {
    Messages msgs;
    ValueContext ctx;
    ctx.pfMessage = &Messages::Hook;
    ctx.pUser = &msgs;
    Area a;
    std::memset(a.b, 0xAB, sizeof a.b);
    // The kinds that take no entry. They are independent of what can be printed: kind 9 shows its
    // value, yet refuses typing.
    bool refuses = kind == 0 || kind == 2 || kind == 5 || kind == 9 || kind == 14;
    EXPECT_EQ(Parse(ctx, 1, "12", a, kind), refuses ? ENTRY_REFUSED : ENTRY_ACCEPTED)
        << "kind " << kind;
    // Exactly one message for a refusal and none for an accepted entry; comparing the whole vector
    // catches repeats as well.
    EXPECT_EQ(msgs.shown, refuses ? std::vector<int32_t>{MCDU_MSG_NOT_ALLOWED}
                                  : std::vector<int32_t>{})
        << "kind " << kind;
    // Looks at the first byte only. On a little-endian machine that is the low byte of the int32,
    // so 12 appears there once the value is stored.
    EXPECT_EQ(a.b[0], refuses ? 0xAB : 12) << "kind " << kind;
  }
}

// Valid indices run from 0 to count - 1, so with a count of 3 the index 3 fails and 2 passes. The
// result code matches that of a kind without entry; only the missing message tells the two apart.
TEST(ParseEntry, FieldOutsideThePageIsRefusedSilently) {
  Messages msgs;
  ValueContext ctx;
  ctx.pfMessage = &Messages::Hook;
  ctx.pUser = &msgs;
  DataField f{0, FIELD_VALUE, 1, nullptr, nullptr};
  char text[] = "12";
  EXPECT_EQ(mcdu::ParseEntry(ctx, 3, 3, &f, text, nullptr), ENTRY_REFUSED);
  EXPECT_EQ(mcdu::ParseEntry(ctx, -1, 3, &f, text, nullptr), ENTRY_REFUSED);
  EXPECT_EQ(mcdu::ParseEntry(ctx, 0, 3, nullptr, text, nullptr), ENTRY_REFUSED);
  EXPECT_EQ(mcdu::ParseEntry(ctx, 2, 3, &f, text, nullptr), ENTRY_ACCEPTED);
  // Checked once after the four calls, so neither the refusals nor the accepted entry may have
  // raised a message.
  EXPECT_TRUE(msgs.shown.empty());
}

// ENTRY_ACCEPTED therefore does not prove that a value was stored. A caller has to recognize empty
// or null text itself and do the clearing.
TEST(ParseEntry, EmptyTextIsAClearAndWritesNothing) {
  DataField f{0, FIELD_VALUE, 1, nullptr, nullptr};
  Area a;
  std::memset(a.b, 0xAB, sizeof a.b);
  char empty[] = "";
  EXPECT_EQ(mcdu::ParseEntry(ValueContext{}, 0, 1, &f, empty, a.b), ENTRY_ACCEPTED);
  EXPECT_EQ(mcdu::ParseEntry(ValueContext{}, 0, 1, &f, nullptr, a.b), ENTRY_ACCEPTED);
  for (unsigned char byte : a.b) EXPECT_EQ(byte, 0xAB);
}

TEST(ParseEntry, OverflyGlyphIsAFormatError) {
  Area a;
  // Format 27 otherwise takes points and slashes, as "ANY.THING/" shows, so the glyph is refused
  // even by the most permissive format here.
  EXPECT_EQ(Parse(ValueContext{}, 27, "ABC\x19", a), ENTRY_FORMAT_ERROR);
  // The split keeps the digits 12 out of the hex escape.
  EXPECT_EQ(Parse(ValueContext{}, 1, "\x19" "12", a), ENTRY_FORMAT_ERROR);
}

TEST(ParseEntry, LongTextStaysInsideTheValueArea) {
  // The guard sits directly behind the area, so a write past the end changes its pattern instead
  // of going unnoticed.
  struct {
    Area a;
    unsigned char guard[8];
  } v;
  std::memset(&v, 0xAB, sizeof v);
  EXPECT_EQ(Parse(ValueContext{}, 27, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", v.a), ENTRY_ACCEPTED);
  // Of the 30 characters typed, 23 are kept and the terminator takes the next byte. The rest is
  // dropped without an error.
  EXPECT_STREQ(reinterpret_cast<const char*>(v.a.b), "ABCDEFGHIJKLMNOPQRSTUVW");
  for (unsigned char byte : v.guard) EXPECT_EQ(byte, 0xAB);
}

// Sends an entry through the value area and back to the screen, which catches a unit, sign or flag
// that the two directions treat differently. "000001" is the delicate row: one second is stored as
// 1/60 minute, which binary cannot hold exactly, and must not fall back to 000000 when printed.
TEST(Formats, EntryAndPrintAgree) {
  const struct {
    int32_t format;
    const char* entry;
    const char* mask;
    const char* shown;
  } cases[] = {
      {30, "235959", "######", "235959"},
      {30, "000001", "######", "000001"},
      {4, "N4830.5", "@@@@.#$", "4830.5N"},
      {5, "17959.9W", "@@@@@.#$", "17959.9W"},
      {13, "2359", "####", "2359"},
      {23, "M045", "###", "045"},
  };
  for (const auto& c : cases) {
    Area a;
    ASSERT_EQ(Parse(ValueContext{}, c.format, c.entry, a), ENTRY_ACCEPTED) << c.entry;
    char m[kMaskSize] = {};
    std::strncpy(m, c.mask, kMaskSize - 1);
    mcdu::FormatFieldValue(ValueContext{}, m, c.format, FIELD_VALUE, a.b);
    EXPECT_STREQ(m, c.shown) << c.entry;
  }
}

// The windows of the same process may switch to a locale whose decimal
// point is a comma; prints and entries keep the point.
TEST(Formats, DecimalPointIgnoresTheProcessLocale) {
  // The same locales under the spellings used by different systems; the first one installed is
  // taken.
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"};
  const char* set = nullptr;
  for (const char* n : names)
    if ((set = std::setlocale(LC_NUMERIC, n)) != nullptr) break;
  // Skips instead of passing, since without a decimal comma in force the checks below would prove
  // nothing.
  if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  std::string printed = Print(25, FIELD_VALUE, "##.##", D(29.92));
  Area a;
  int32_t r = Parse(ValueContext{}, 9, "12.5", a);
  // Restored before the first check, because a failing ASSERT leaves the test at once and would
  // let the comma locale leak into later tests of the process.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(printed, "29.92");
  ASSERT_EQ(r, ENTRY_ACCEPTED);
  ExpectValue(a.b, D(12.5), "12.5");
}

// The whole numbers the pages print by hand: the very bytes and length the
// C library's "%0*d" and "%*d" give, through the widths, the signs, the
// int32 limits and an output too short for the text.
TEST(IntText, WritesWhatSnprintfWrites) {
  const int32_t values[] = {0, 7, -7, 42, -42, 350, 12000, -12000, 99999, 123456789,
                            std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
  // A negative width passed for '*' means left-justified, so -4 pads on the right to four
  // characters and the zero flag loses its effect. Widths 11 and 12 lie around the longest int32
  // text, the 11 characters of -2147483648.
  const int32_t widths[] = {0, 1, 2, 3, 5, 11, 12, 20, 32, 33, -4};
  // With size 1 there is room for the terminator alone. The 48 holds the widest result, 33
  // characters, without a cut.
  const size_t sizes[] = {1, 3, 6, 16, 48};
  for (int32_t v : values)
    for (int32_t width : widths)
      for (size_t size : sizes)
        for (bool zero : {false, true}) {
          SCOPED_TRACE(std::to_string(v) + " width " + std::to_string(width) + " size " + std::to_string(size) +
                       (zero ? " zero" : ""));
          char want[48], got[48];
          // Both buffers start with the same filler, so the comparison of all 48 bytes also covers
          // those behind the terminator.
          std::memset(want, 'x', sizeof want);
          std::memset(got, 'x', sizeof got);
          const int n = zero ? std::snprintf(want, size, "%0*d", width, v) : std::snprintf(want, size, "%*d", width, v);
          // snprintf returns the length the full text would have had, not what fitted. For 12000
          // with width 0 and size 3 the buffer gets "12" and the result is 5.
          EXPECT_EQ(mcdu::IntText(got, size, v, width, zero), n);
          // The explicit length is needed because the buffers hold a zero byte in the middle,
          // where a plain C string would end.
          EXPECT_EQ(std::string(got, sizeof got), std::string(want, sizeof want));
        }
}

// The decimal numbers the F-PLN rows print by hand: the very bytes and
// length the C library's "%0*.*f" and "%*.*f" give, through the halves
// (rounded to even as the library does), the negative zero and values that
// round to it, the largest double, inf and nan, and a short output.
TEST(FixedText, WritesWhatSnprintfWrites) {
  // The reference text comes from snprintf, which follows the process locale, so the point is
  // fixed here whatever ran before.
  std::setlocale(LC_NUMERIC, "C");
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // Exact ties go to the even digit: with no decimals 0.5 gives 0, while 1.5 and 2.5 both give 2.
  // 9.95 only looks like a tie; its binary value lies just below, so one decimal gives 9.9. With
  // no decimals -0.4 gives -0, keeping its sign. The largest double has 309 digits before the
  // point and overruns each buffer size used here. The zero flag does not pad inf or nan with
  // zeros.
  const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 0.125, 0.375, -0.4, 9.95, 99.5, 359.5,
                           359.49, 12.3456, -12.3456, 1e7 + 0.5, 123456789.987, 1e300, -1e300,
                           std::numeric_limits<double>::max(), inf, -inf, nan, -nan};
  const int32_t widths[] = {0, 3, 4, 7, 33, -6};
  const int32_t decimals[] = {0, 1, 2, 17, 18};
  const size_t sizes[] = {1, 4, 16, 48};
  for (double v : values)
    for (int32_t width : widths)
      for (int32_t dec : decimals)
        for (size_t size : sizes)
          for (bool zero : {false, true}) {
            char want[48], got[48];
            std::memset(want, 'x', sizeof want);
            std::memset(got, 'x', sizeof got);
            const int n = zero ? std::snprintf(want, size, "%0*.*f", width, dec, v)
                               : std::snprintf(want, size, "%*.*f", width, dec, v);
            // Set after snprintf has run so that the trace can show the expected text. Each size
            // is at least 1, so want is terminated by then.
            SCOPED_TRACE(std::string(want) + " width " + std::to_string(width) + " decimals " + std::to_string(dec) +
                         " size " + std::to_string(size) + (zero ? " zero" : ""));
            EXPECT_EQ(mcdu::FixedText(got, size, v, width, dec, zero), n);
            EXPECT_EQ(std::string(got, sizeof got), std::string(want, sizeof want));
          }
}

}  // namespace
