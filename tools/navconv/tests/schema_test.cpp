/*
 * Holds the relation templates and the text codings against expected values written out a second
 * time by hand. Names, types and lengths are compared as one text line per relation, while listing
 * columns and widths are compared number by number. Some tests read the shared templates through
 * SchemaTemplate(); others build a Templates object of their own, because SetTarget() and
 * FlagIndex() change what they work on. A deliberate schema change therefore has to be made in the
 * tables here as well.
 */
#include "navconv/schema.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace navconv;

namespace {

// The schema as DATABASE reads it, written out independently of the table:
// "name:type[:length]" per attribute.
const char* const kExpected[kTemplateCount] = {
    "AIRPORT IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 ELEV:4 MAG_VAR:4 SPEED_LIMIT:4 "
    "SPEED_LIMIT_ALT:4 TRANS_ALT:4",
    "RUNWAY IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 RW_LENGTH:4 RW_BEAR:4 THRESH_ELEV:4 "
    "DISP_DIST:4 TCH:4 LOC_IDENT:5",
    "VOR IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 FREQUENCY:3 MAG:4 CLASS:4 DME_ELEV:4 "
    "DME_IDENT:2:8 DME_LATITUDE:3 DME_LONGITUDE:3",
    "ILS IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 FREQUENCY:3 MAG:4 CLASS:4 DME_ELEV:4 "
    "DME_IDENT:2:8 DME_LATITUDE:3 DME_LONGITUDE:3 BEAR:4 RUNWAY_IDENT:2:8",
    "NDB IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 FREQUENCY:3 MAG:4 CLASS:4 AIRPORT_IDENT:2:5",
    "WAYPOINT IDENT:2:8 ICAO:2:3 LATITUDE:3 LONGITUDE:3 REGION:2:5",
    "COROUTE IDENT:2:11 FROM:2:5 ICAO_FROM:2:3 TO:2:5 ICAO_TO:2:3 NO:4 INDEX:4 VIA:2:4 AWY:2:7 "
    "TRANS:2:6 FIX:2:7 ICAO_FIX:2:3 SEC:2:2 CRUISE:6",
    "PROC IDENT:2:7 AIRPORT_IDENT:2:5 ICAO:2:3 TRANS:2:6 NO:4 FIX:2:6 ICAO_FIX:2:3 DESC:2:5 "
    "TURN:1 PATH:2:3 TDV:1 VHF:2:5 ICAO_VHF:2:3 THETA:4 RHO:4 CRS:4 DIST/TIME:4 ALT_DESC:4 "
    "ALT1:6 ALT2:6 TRANS_ALT:6 SPEED_LIMIT:4 ANGLE:3 TYPE:4",
    "AIRWAYS IDENT:2:6 NO:4 FIX:2:6 ICAO:2:3 MAG_COURSE:4 ROUTE_DIST:4 WPT_CODE:2:5",
    "HOLDPATT IDENT:2:6 ICAO:2:3 CODE:2:2 TURN_DIR:2:2 INBOUND:4 LEG_LENGTH:4 LEG_TIME:4 ALT:6",
    "ALTDEST IDENT:2:5 ICAO:2:3 IDENT_DST:2:5 ICAO_DST:2:3 DST:4 COMPANY_ROUTE:2:11",
    "MORA LAT:3 LONG:3 MORA_VALUE:4",
};

// Renders a template in the notation of kExpected. A string attribute of type 2 and length 8 named
// IDENT becomes "IDENT:2:8"; other types get no length, so a maxLen on them goes unnoticed here.
std::string Describe(const RelationTemplate& t) {
  std::ostringstream s;
  s << t.name;
  for (int i = 0; i < AttributeCount(t); ++i) {
    std::string n = t.attr[i].name;
    // Blanks separate the attributes in the expected text, so a blank inside a name is turned into
    // an underscore to keep the two apart.
    for (char& c : n)
      if (c == ' ') c = '_';
    s << ' ' << n << ':' << t.attr[i].type;
    if (t.attr[i].type == kTypeString) s << ':' << t.attr[i].maxLen;
  }
  return s.str();
}

}  // namespace

// The index serves both tables, so kExpected has to keep the order of the template numbers. The
// region target is used, which is why WAYPOINT is expected to end in REGION:2:5.
TEST(Schema, RelationsAttributesTypesAndLengths) {
  for (int i = 0; i < kTemplateCount; ++i)
    EXPECT_EQ(Describe(SchemaTemplate(i, kTargetRegionWaypoint)), kExpected[i]) << i;
}

// Attribute 4, counted from 0, is a short TYPE cut from column 45 for one target and a REGION cut
// from column 11 for the other.
TEST(Schema, WaypointVariantsDifferOnlyInAttributeFour) {
  const RelationTemplate& type = SchemaTemplate(kWaypoint, kTargetTypeWaypoint);
  const RelationTemplate& region = SchemaTemplate(kWaypoint, kTargetRegionWaypoint);
  EXPECT_EQ(AttributeCount(type), 5);
  EXPECT_EQ(AttributeCount(region), 5);
  EXPECT_STREQ(type.attr[4].name, "TYPE");
  EXPECT_EQ(type.attr[4].type, kTypeShort);
  EXPECT_EQ(type.attr[4].col, 45);
  EXPECT_EQ(type.attr[4].width, 3);
  EXPECT_STREQ(region.attr[4].name, "REGION");
  EXPECT_EQ(region.attr[4].col, 11);
  EXPECT_EQ(region.attr[4].width, 4);
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(type.attr[i].name, region.attr[i].name);

  Templates t(kTargetRegionWaypoint);
  // The object starts with the region variant, so finding TYPE afterwards shows that SetTarget()
  // replaces the attribute in an existing set.
  t.SetTarget(kTargetTypeWaypoint);
  EXPECT_STREQ(t[kWaypoint].attr[4].name, "TYPE");
}

TEST(Schema, ChangeFlagColumns) {
  struct Case {
    int tpl;
    // The flag's column in the first and second listing layout. They differ for kCoRoute (84 and
    // 85) and kProc (132 and 129); the other relations have the same value in both.
    int col, col2;
  } cases[] = {{kAirport, 118, 118}, {kRunway, 97, 97},   {kVor, 122, 122},   {kIls, 122, 122},
               {kNdb, 90, 90},       {kWaypoint, 92, 92}, {kCoRoute, 84, 85}, {kProc, 132, 129},
               {kAirways, 65, 65},   {kHoldPatt, 50, 50}, {kAltDest, 41, 41}, {kMora, 43, 43}};
  Templates t;
  for (const Case& c : cases) {
    RelationTemplate& r = t[c.tpl];
    // A new set has no flag yet; -1 marks that until FlagIndex() is called.
    EXPECT_EQ(r.flagIndex, -1);
    int f = FlagIndex(r);
    // The count is taken after the call and still equals the flag's index: the flag sits just
    // behind the attributes and is not counted as one, so loops up to AttributeCount() do not
    // reach it.
    EXPECT_EQ(f, AttributeCount(r));
    EXPECT_EQ(r.flagIndex, f);
    EXPECT_EQ(r.attr[f].col, c.col) << r.name;
    EXPECT_EQ(r.attr[f].col2, c.col2) << r.name;
    EXPECT_EQ(r.attr[f].width, 1);
  }
}

TEST(Schema, Codings) {
  // In these values each letter position fills three bits of its own, and a letter's value depends
  // on its position. "VDT" is 1 + 2*8 + 4*64 = 273, or 0x111; in "VTHWN" the T, now second, adds
  // 1*8. A blank, as in "V M", adds nothing: 1 + 5*64 = 0x141.
  EXPECT_EQ(NavaidClassBits("VDT"), 0x111);
  EXPECT_EQ(NavaidClassBits("V M"), 0x141);
  EXPECT_EQ(NavaidClassBits("H U"), 0x86);
  EXPECT_EQ(NavaidClassBits("VTHWN"), 1 + 8 + 64 + 512 + 4096);
  EXPECT_EQ(NavaidClassBits("3IL"), 5 + 24 + 192);
  EXPECT_EQ(NavaidClassBits("VD"), 17);  // two letters: the rest adds nothing
  EXPECT_EQ(NavaidClassBits(""), 0);
  EXPECT_EQ(NavaidClassBits("XXXXX"), 0);
  // Here the positions are four bits wide, so the result reads digit by digit in hex from the
  // right: "WSZ" is 0x1D3 and "AFF" is 0x419, where the same F gives 1 in second place and 4 in
  // third.
  EXPECT_EQ(WaypointTypeBits("WSZ"), 3 + 208 + 256);
  EXPECT_EQ(WaypointTypeBits("AFF"), 9 + 16 + 1024);
  EXPECT_EQ(WaypointTypeBits("R"), 1);
  EXPECT_EQ(AltDescCode("+"), 1);
  EXPECT_EQ(AltDescCode("R"), 8);
  // An unknown letter and an empty text both give 0, so the caller cannot tell them apart.
  EXPECT_EQ(AltDescCode("Q"), 0);
  EXPECT_EQ(AltDescCode(""), 0);
  EXPECT_EQ(ProcTypeCode("SID", "ABC"), 8);
  EXPECT_EQ(ProcTypeCode("PDT", "ABC"), 9);
  EXPECT_EQ(ProcTypeCode("PDS", "ABC"), 10);
  EXPECT_EQ(ProcTypeCode("BAC", "B27"), 13);
  // The second argument decides when the first is empty: "P27" gives 14, "Q27" nothing. A first
  // argument that is filled but unknown gives 0 with no such fallback, as the "XYZ" line shows.
  EXPECT_EQ(ProcTypeCode("", "P27"), 14);
  EXPECT_EQ(ProcTypeCode("", "Q27"), 0);
  EXPECT_EQ(ProcTypeCode("XYZ", "P27"), 0);
  // Values are in tenths with west negative, so E1.5 is 15 and W1.5 is -15. T and G stand without
  // a number and give their own constants; another leading letter gives 0 whatever digits follow.
  EXPECT_EQ(MagVarCode("E1.5"), 15);
  EXPECT_EQ(MagVarCode("W1.5"), -15);
  EXPECT_EQ(MagVarCode("T"), kMagVarTrue);
  EXPECT_EQ(MagVarCode("G"), kMagVarGrid);
  EXPECT_EQ(MagVarCode("X12"), 0);
}

// The listing columns, transcribed once more from the listing layouts: a
// marker placed at (column, width) must come back from the template cut.
TEST(Schema, ListingColumns) {
  // layout 0 is checked against col and width, layout 1 against col2 and width2. An attribute may
  // have a row for one layout alone: kCoRoute's attribute 0 has just the first, its attribute 1
  // just the second.
  struct Col {
    int tpl, attr, layout, col, width;
  } cols[] = {
      {kAirport, 0, 0, 2, 4},     {kAirport, 1, 0, 7, 2},     {kAirport, 2, 0, 41, 12},
      {kAirport, 3, 0, 54, 13},   {kAirport, 4, 0, 68, 8},    {kAirport, 5, 0, 77, 7},
      {kAirport, 6, 0, 91, 3},    {kAirport, 7, 0, 85, 5},    {kAirport, 8, 0, 103, 5},
      {kRunway, 0, 0, 2, 4},      {kRunway, 0, 1, 12, 3},     {kRunway, 1, 0, 7, 2},
      {kRunway, 2, 0, 28, 12},    {kRunway, 3, 0, 41, 13},    {kRunway, 4, 0, 16, 5},
      {kRunway, 5, 0, 22, 6},     {kRunway, 6, 0, 55, 6},     {kRunway, 7, 0, 62, 4},
      {kRunway, 8, 0, 67, 3},     {kRunway, 9, 0, 71, 5},     {kVor, 0, 0, 2, 4},
      {kVor, 1, 0, 7, 2},         {kVor, 2, 0, 17, 12},       {kVor, 3, 0, 30, 13},
      {kVor, 4, 0, 44, 6},        {kVor, 5, 0, 51, 7},        {kVor, 6, 0, 67, 5},
      {kVor, 7, 0, 59, 7},        {kVor, 8, 0, 73, 4},        {kVor, 9, 0, 78, 12},
      {kVor, 10, 0, 91, 13},      {kIls, 11, 0, 105, 6},      {kIls, 6, 0, 67, 5},
      {kNdb, 0, 0, 1, 5},         {kNdb, 1, 0, 7, 2},         {kNdb, 2, 0, 22, 12},
      {kNdb, 3, 0, 36, 13},       {kNdb, 4, 0, 51, 6},        {kNdb, 5, 0, 59, 7},
      {kNdb, 6, 0, 68, 5},        {kNdb, 7, 0, 10, 4},        {kWaypoint, 0, 0, 1, 5},
      {kWaypoint, 1, 0, 8, 2},    {kWaypoint, 2, 0, 54, 12},  {kWaypoint, 3, 0, 67, 13},
      {kWaypoint, 4, 0, 11, 4},   {kCoRoute, 0, 0, 1, 10},    {kCoRoute, 1, 1, 12, 4},
      {kCoRoute, 2, 0, 18, 2},    {kCoRoute, 3, 1, 21, 4},    {kCoRoute, 4, 0, 26, 2},
      {kCoRoute, 5, 1, 30, 3},    {kCoRoute, 6, 0, 34, 3},    {kCoRoute, 6, 1, 34, 4},
      {kCoRoute, 7, 0, 38, 3},    {kCoRoute, 7, 1, 39, 3},    {kCoRoute, 8, 0, 42, 6},
      {kCoRoute, 8, 1, 43, 6},    {kCoRoute, 9, 0, 49, 5},    {kCoRoute, 9, 1, 50, 5},
      {kCoRoute, 10, 0, 59, 6},   {kCoRoute, 10, 1, 60, 6},   {kCoRoute, 11, 0, 66, 2},
      {kCoRoute, 11, 1, 67, 2},   {kCoRoute, 12, 0, 69, 1},   {kCoRoute, 12, 1, 70, 1},
      {kCoRoute, 13, 0, 73, 5},   {kCoRoute, 13, 1, 74, 5},   {kProc, 0, 0, 9, 6},
      {kProc, 0, 1, 10, 6},       {kProc, 1, 0, 1, 4},        {kProc, 1, 1, 2, 4},
      {kProc, 2, 0, 6, 2},        {kProc, 2, 1, 7, 2},        {kProc, 3, 0, 16, 5},
      {kProc, 3, 1, 17, 5},       {kProc, 4, 0, 26, 3},       {kProc, 4, 1, 27, 4},
      {kProc, 5, 0, 30, 6},       {kProc, 5, 1, 32, 6},       {kProc, 6, 0, 37, 2},
      {kProc, 6, 1, 39, 2},       {kProc, 7, 0, 42, 4},       {kProc, 7, 1, 44, 4},
      {kProc, 8, 0, 47, 1},       {kProc, 8, 1, 49, 1},       {kProc, 9, 0, 49, 2},
      {kProc, 9, 1, 51, 2},       {kProc, 10, 0, 52, 1},      {kProc, 10, 1, 54, 1},
      {kProc, 11, 0, 66, 4},      {kProc, 11, 1, 68, 4},      {kProc, 12, 0, 71, 2},
      {kProc, 12, 1, 73, 2},      {kProc, 13, 0, 85, 5},      {kProc, 13, 1, 88, 5},
      {kProc, 14, 0, 79, 5},      {kProc, 14, 1, 76, 5},      {kProc, 15, 0, 54, 6},
      {kProc, 15, 1, 56, 6},      {kProc, 16, 0, 60, 5},      {kProc, 16, 1, 62, 5},
      {kProc, 17, 0, 99, 1},      {kProc, 17, 1, 102, 1},     {kProc, 18, 0, 101, 5},
      {kProc, 18, 1, 106, 5},     {kProc, 19, 0, 106, 5},     {kProc, 19, 1, 112, 5},
      {kProc, 20, 0, 111, 5},     {kProc, 20, 1, 118, 5},     {kProc, 21, 0, 95, 3},
      {kProc, 21, 1, 98, 3},      {kProc, 22, 0, 73, 5},      {kProc, 22, 1, 76, 5},
      {kProc, 23, 0, 22, 3},      {kProc, 23, 1, 23, 3},      {kAirways, 0, 0, 1, 5},
      {kAirways, 1, 0, 7, 5},     {kAirways, 2, 0, 24, 5},    {kAirways, 3, 0, 31, 2},
      {kAirways, 4, 0, 36, 5},    {kAirways, 5, 0, 42, 6},    {kAirways, 6, 0, 49, 4},
      {kHoldPatt, 0, 0, 1, 5},    {kHoldPatt, 1, 0, 8, 2},    {kHoldPatt, 2, 0, 11, 1},
      {kHoldPatt, 3, 0, 13, 1},   {kHoldPatt, 4, 0, 15, 5},   {kHoldPatt, 5, 0, 21, 4},
      {kHoldPatt, 6, 0, 26, 3},   {kHoldPatt, 7, 0, 30, 5},   {kAltDest, 0, 0, 1, 4},
      {kAltDest, 1, 0, 7, 2},     {kAltDest, 2, 0, 11, 4},    {kAltDest, 3, 0, 16, 2},
      {kAltDest, 4, 0, 19, 4},    {kAltDest, 5, 0, 25, 10},   {kMora, 0, 0, 1, 12},
      {kMora, 1, 0, 14, 13},      {kMora, 2, 0, 28, 3},
  };
  // The region target matches the kWaypoint row for attribute 4 (column 11, width 4); the other
  // target's columns are checked at the end.
  Templates t(kTargetRegionWaypoint);
  for (const Col& c : cols) {
    const TemplateAttribut& a = t[c.tpl].attr[c.attr];
    EXPECT_EQ(c.layout == 0 ? a.col : a.col2, c.col) << t[c.tpl].name << " " << a.name;
    EXPECT_EQ(c.layout == 0 ? a.width : a.width2, c.width) << t[c.tpl].name << " " << a.name;
  }
  // Attributes 0 to 10 are the whole VOR template. ILS repeats them and adds its own from 11 on,
  // so moving a VOR column means moving the ILS one too.
  for (int a = 0; a <= 10; ++a) {  // ILS lines share the VOR columns
    EXPECT_EQ(t[kIls].attr[a].col, t[kVor].attr[a].col) << a;
    EXPECT_EQ(t[kIls].attr[a].width, t[kVor].attr[a].width) << a;
  }
  // Built directly for the other target, where the schema test above reaches it through
  // SetTarget(); both ways must end at the same attribute.
  Templates t0(kTargetTypeWaypoint);
  EXPECT_EQ(t0[kWaypoint].attr[4].col, 45);
  EXPECT_EQ(t0[kWaypoint].attr[4].width, 3);
}
