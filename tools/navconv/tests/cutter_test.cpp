/*
 * Checks how fixed columns of a text line turn into strings, numbers, minutes of arc and codes.
 * Plain cutting comes first, then CutField, which reads the columns of one template attribute and
 * leaves the result in that attribute's work value, with a flag telling whether there is one. Most
 * tests put one text on a blank line, cut it and read the work value back. Work values live in the
 * Templates object, so the tests that need one make their own.
 */
#include "navconv/cutter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <limits>
#include <string>

using namespace navconv;

namespace {

// A 140-column blank line with `text` from the 1-based column, and a newline.
std::string LineWith(int col, const std::string& text) {
  std::string l(140, ' ');
  // The text overwrites as many blanks as it has characters, so later columns do not shift as long
  // as it ends by column 140. A column of 0 would make the position wrap round and replace()
  // throw.
  l.replace(col - 1, text.size(), text);
  return l + "\n";
}

}  // namespace

// Columns count from 1 and the newline takes one: in "ABC\n" the C is column 3 and the newline
// column 4. A field of width 2 from column 3 ends on the newline and gives "C". With width 3 it
// ends beyond, and even the C it covers is dropped.
TEST(Cut, ColumnsNewlineAndTrailingBlanks) {
  struct Case {
    const char* line;
    int col, width;
    const char* want;
  } cases[] = {
      {"ABC  DEF\n", 1, 5, "ABC"},  // trailing blanks stripped
      {"  ABC\n", 1, 5, "  ABC"},   // leading blanks kept
      {"ABC\n", 3, 2, "C"},         // the newline counts, but is no text
      {"ABC\n", 4, 1, ""},          // a change flag at the newline: blank
      {"ABC\n", 3, 3, ""},          // ends past the newline: empty
      {"ABC", 1, 3, "ABC"},
      {"     \n", 1, 5, ""},  // all blank
      {"ABC\n", 0, 2, ""},
      {"", 1, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cut(c.line, c.col, c.width), c.want) << c.line;
}

TEST(Cut, TemplateLayouts) {
  Templates t;
  // PROC IDENT: 9/6 in the first layout, 10/6 in the second.
  std::string line = LineWith(9, "ABCDEF");
  EXPECT_EQ(TemplateCut(t, kProc, 0, line, 0), "ABCDEF");
  // Columns 10 to 15 hold "BCDEF" and one blank, which is stripped.
  EXPECT_EQ(TemplateCut(t, kProc, 0, line, 1), "BCDEF");
}

// Navaid class letters add up: "VDT" is 1 + 16 + 256 = 0x111, and "VD" with a blank third letter
// is 1 + 16 = 0x11. A bearing ending in T is stored negative, which is how a true bearing is told
// from a magnetic one.
TEST(CutField, KindsTable) {
  struct Case {
    int kind, tpl, attr;
    const char* text;  // placed at the attribute's first column
    int64_t want;      // integer kinds
  } cases[] = {
      {kCutAltitude, kProc, 18, "FL100", 10000},
      {kCutAltitude, kProc, 18, "12500", 12500},
      {kCutAltitude, kProc, 18, "F5", 0},
      {kCutAltitude, kProc, 18, "FL350", 35000},
      {kCutBearing, kRunway, 5, "123.4T", -1234},
      {kCutBearing, kRunway, 5, "123.4", 1234},
      {kCutBearing, kRunway, 5, "2.3", 23},  // digits as written, no binary rounding
      {kCutDistTime, kProc, 16, "T1.5", -15},
      {kCutDistTime, kProc, 16, " 4.2", 42},
      {kCutMagVar, kAirport, 5, "E1.5", 15},
      {kCutMagVar, kAirport, 5, "W1.5", -15},
      {kCutMagVar, kAirport, 5, "T", 2000},
      {kCutMagVar, kAirport, 5, "G", 3000},
      {kCutMagVar, kAirport, 5, "X", 0},
      {kCutNavaidClass, kVor, 6, "VDT", 0x111},
      {kCutNavaidClass, kVor, 6, "V M", 0x141},
      {kCutNavaidClass, kVor, 6, "H U", 0x86},
      {kCutNavaidClass, kVor, 6, "VD", 0x11},
      {kCutNavaidClass, kVor, 6, "", 0},  // blank class: stored as 0
      {kCutWaypointType, kWaypoint, 4, "", 0},
      {kCutAltDesc, kProc, 17, "@", 3},
      {kCutTenths, kHoldPatt, 4, "123.4", 1234},
      {kCutTenths, kHoldPatt, 4, "-0.19", -1},  // truncated towards zero
      {kCutTenths, kHoldPatt, 4, "9999", 32767},
      {kCutInteger, kAirport, 4, "99999", 32767},  // ELEV saturates
      {kCutInteger, kAirport, 4, "-99999", -32768},
      {kCutInteger, kAirport, 4, "  1234", 1234},
      {kCutInteger, kAirport, 4, "12AB", 12},
      {kCutInteger, kAirport, 4, "AB12", 0},
      {kCutInteger, kAirport, 4, "0x1A", 0},
  };
  for (const Case& c : cases) {
    Templates t(kTargetTypeWaypoint);
    const TemplateAttribut& a = t[c.tpl].attr[c.attr];
    // The text goes where the template says the field starts, so this table checks how each kind
    // is read, not whether the schema's columns are right.
    CutField(t, c.kind, c.tpl, c.attr, LineWith(a.col, c.text), 0);
    const WorkValue& w = t[c.tpl].attr[c.attr].work;
    SCOPED_TRACE(std::string(a.name) + " \"" + c.text + "\"");
    ASSERT_EQ(w.hasValue, 1);
    // Altitudes need the 32-bit value: FL350 gives 35000, above the 32767 a short can hold.
    int64_t got = c.kind == kCutAltitude ? w.Int32() : w.Short();
    EXPECT_EQ(got, c.want);
  }
}

TEST(CutField, AltitudeSaturatesToInt32) {
  Templates t;
  CutField(t, kCutAltitude, kProc, 18, LineWith(101, "FL99999"), 0);
  EXPECT_EQ(t[kProc].attr[18].work.Int32(), 99900);  // five columns: "FL999"
  // The field's width keeps an altitude far below the 32-bit limit, so the limits are checked on
  // ReadInteger itself.
  EXPECT_EQ(ReadInteger("99999999999999"), INT32_MAX);
  EXPECT_EQ(ReadInteger("-99999999999999"), INT32_MIN);
}

TEST(CutField, BlankFieldHasNoValue) {
  Templates t;
  for (int kind : {kCutMagVar, kCutLatitude, kCutAltitude, kCutDecimal, kCutTenths, kCutInteger,
                   kCutText, kCutDistTime, kCutBearing, kCutCompare}) {
    // Set beforehand, so that the check fails if CutField merely leaves the flag alone. Navaid
    // class and waypoint type are not in the list because a blank one is stored as 0, with a
    // value.
    t[kProc].attr[5].work.hasValue = 1;
    CutField(t, kind, kProc, 5, LineWith(1, "X"), 0);
    EXPECT_EQ(t[kProc].attr[5].work.hasValue, 0) << kind;
  }
  // A field that starts inside the line but ends past its newline.
  CutField(t, kCutText, kAirport, 0, " AB\n", 0);
  EXPECT_EQ(t[kAirport].attr[0].work.hasValue, 0);
}

// Results are in minutes of arc: N45 30 15.00 is 45 x 60 + 30 + 15/60 = 2730.25, negative for
// south and west.
TEST(CutField, LatitudeAndLongitude) {
  struct Case {
    int kind;
    const char* text;
    float want;
  } cases[] = {
      {kCutLatitude, "N45 30 15.00", 2730.25f},
      {kCutLatitude, "S45 30 15.00", -2730.25f},
      {kCutLatitude, "Q45 30 15.00", -2730.25f},  // unknown hemisphere: negative
      {kCutLatitude, "N45", 2700.0f},             // missing pieces count as 0
      {kCutLatitude, "N45 30", 2730.0f},
      {kCutLatitude, "N45-00-00.00", 2700.0f},
      {kCutLongitude, "E005 30 00.00", 330.0f},
      {kCutLongitude, "W005 30 00.00", -330.0f},
      {kCutLongitude, "W179 59 30.00", -10799.5f},
      {kCutLongitude, "E1", 60.0f},
      // seconds with an exponent: held at the largest float, as decimals are
      {kCutLatitude, "N45 30 20E44", std::numeric_limits<float>::max()},
      {kCutLatitude, "S45 30 20E44", -std::numeric_limits<float>::max()},
      {kCutLongitude, "W005 30 20E44", -std::numeric_limits<float>::max()},
  };
  for (const Case& c : cases) {
    Templates t;
    int attr = c.kind == kCutLatitude ? 2 : 3;
    CutField(t, c.kind, kAirport, attr, LineWith(t[kAirport].attr[attr].col, c.text), 0);
    ASSERT_EQ(t[kAirport].attr[attr].work.hasValue, 1) << c.text;
    EXPECT_FLOAT_EQ(t[kAirport].attr[attr].work.Float(), c.want) << c.text;
  }
}

TEST(CutField, ProcTypeFromIdentWhenBlank) {
  Templates t;
  // Columns 22 to 24 stay blank here, so the type has to come from the ident, which is cut first.
  std::string line = LineWith(9, "P26");
  CutField(t, kCutText, kProc, 0, line, 0);
  CutField(t, kCutProcType, kProc, 23, line, 0);
  ASSERT_EQ(t[kProc].attr[23].work.hasValue, 1);
  EXPECT_EQ(t[kProc].attr[23].work.Short(), 14);

  line = LineWith(9, "D26");
  // Offset 21 is column 22, where the type field starts in the first layout.
  line.replace(21, 3, "SID");
  CutField(t, kCutText, kProc, 0, line, 0);
  CutField(t, kCutProcType, kProc, 23, line, 0);
  EXPECT_EQ(t[kProc].attr[23].work.Short(), 8);
}

TEST(CutField, TextDecimalAndCompare) {
  Templates t;
  CutField(t, kCutText, kVor, 0, LineWith(2, "ABC"), 0);
  EXPECT_EQ(t[kVor].attr[0].work.Text(), "ABC");
  CutField(t, kCutDecimal, kVor, 4, LineWith(44, "113.10"), 0);
  EXPECT_FLOAT_EQ(t[kVor].attr[4].work.Float(), 113.1f);
  // The C library's strtod would accept all three, as infinity, not-a-number and 26.
  for (const char* bad : {"inf", "nan", "0x1A"}) {
    CutField(t, kCutDecimal, kVor, 4, LineWith(44, bad), 0);
    EXPECT_EQ(t[kVor].attr[4].work.Float(), 0.0f) << bad;
  }
  CutField(t, kCutDecimal, kVor, 4, LineWith(44, "9E99"), 0);
  EXPECT_EQ(t[kVor].attr[4].work.Float(), std::numeric_limits<float>::max());
  CutField(t, kCutDecimal, kVor, 4, LineWith(44, "1.5E1"), 0);
  EXPECT_FLOAT_EQ(t[kVor].attr[4].work.Float(), 15.0f);
  // 15.5 in tenths: the exponent is applied before scaling.
  EXPECT_EQ(ReadTenths("1.55E1"), 155);

  // TURN: mode 1 against "R"; TDV: mode 0 against "Y".
  CutField(t, kCutCompare, kProc, 8, LineWith(47, "R"), 0, "R", 1);
  // Mode 1 keeps the order of the two texts: equal is 0, below is -1, above is 1. Mode 0 only
  // tells equal (1) from different (0).
  EXPECT_EQ(t[kProc].attr[8].work.Byte(), 0);
  CutField(t, kCutCompare, kProc, 8, LineWith(47, "L"), 0, "R", 1);
  EXPECT_EQ(t[kProc].attr[8].work.Byte(), 0xFF);  // below: -1 in a byte
  CutField(t, kCutCompare, kProc, 8, LineWith(47, "S"), 0, "R", 1);
  EXPECT_EQ(t[kProc].attr[8].work.Byte(), 1);
  CutField(t, kCutCompare, kProc, 10, LineWith(52, "Y"), 0, "Y", 0);
  EXPECT_EQ(t[kProc].attr[10].work.Byte(), 1);
  CutField(t, kCutCompare, kProc, 10, LineWith(52, "N"), 0, "Y", 0);
  EXPECT_EQ(t[kProc].attr[10].work.Byte(), 0);
}

TEST(CutField, NumbersIgnoreTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  bool comma = false;
  for (const char* l : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, l)) {
      comma = true;
      break;
    }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
  // Under a decimal comma, strtod would stop at the point and give 113.
  EXPECT_DOUBLE_EQ(ReadDecimal("113.10"), 113.10);
  EXPECT_EQ(ReadTenths("123.4"), 1234);
  // The locale belongs to the whole process and would carry over into later tests. The checks
  // above are EXPECT, not ASSERT, so a failure still reaches this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}
