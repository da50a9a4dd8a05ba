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

std::string Describe(const RelationTemplate& t) {
  std::ostringstream s;
  s << t.name;
  for (int i = 0; i < AttributeCount(t); ++i) {
    std::string n = t.attr[i].name;
    for (char& c : n)
      if (c == ' ') c = '_';
    s << ' ' << n << ':' << t.attr[i].type;
    if (t.attr[i].type == kTypeString) s << ':' << t.attr[i].maxLen;
  }
  return s.str();
}

}  // namespace

TEST(Schema, RelationsAttributesTypesAndLengths) {
  for (int i = 0; i < kTemplateCount; ++i)
    EXPECT_EQ(Describe(SchemaTemplate(i, kTargetRegionWaypoint)), kExpected[i]) << i;
}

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
  t.SetTarget(kTargetTypeWaypoint);
  EXPECT_STREQ(t[kWaypoint].attr[4].name, "TYPE");
}

TEST(Schema, ChangeFlagColumns) {
  struct Case {
    int tpl;
    int col, col2;
  } cases[] = {{kAirport, 118, 118}, {kRunway, 97, 97},   {kVor, 122, 122},   {kIls, 122, 122},
               {kNdb, 90, 90},       {kWaypoint, 92, 92}, {kCoRoute, 84, 85}, {kProc, 132, 129},
               {kAirways, 65, 65},   {kHoldPatt, 50, 50}, {kAltDest, 41, 41}, {kMora, 43, 43}};
  Templates t;
  for (const Case& c : cases) {
    RelationTemplate& r = t[c.tpl];
    EXPECT_EQ(r.flagIndex, -1);
    int f = FlagIndex(r);
    EXPECT_EQ(f, AttributeCount(r));
    EXPECT_EQ(r.flagIndex, f);
    EXPECT_EQ(r.attr[f].col, c.col) << r.name;
    EXPECT_EQ(r.attr[f].col2, c.col2) << r.name;
    EXPECT_EQ(r.attr[f].width, 1);
  }
}

TEST(Schema, Codings) {
  EXPECT_EQ(NavaidClassBits("VDT"), 0x111);
  EXPECT_EQ(NavaidClassBits("V M"), 0x141);
  EXPECT_EQ(NavaidClassBits("H U"), 0x86);
  EXPECT_EQ(NavaidClassBits("VTHWN"), 1 + 8 + 64 + 512 + 4096);
  EXPECT_EQ(NavaidClassBits("3IL"), 5 + 24 + 192);
  EXPECT_EQ(NavaidClassBits("VD"), 17);  // two letters: the rest adds nothing
  EXPECT_EQ(NavaidClassBits(""), 0);
  EXPECT_EQ(NavaidClassBits("XXXXX"), 0);
  EXPECT_EQ(WaypointTypeBits("WSZ"), 3 + 208 + 256);
  EXPECT_EQ(WaypointTypeBits("AFF"), 9 + 16 + 1024);
  EXPECT_EQ(WaypointTypeBits("R"), 1);
  EXPECT_EQ(AltDescCode("+"), 1);
  EXPECT_EQ(AltDescCode("R"), 8);
  EXPECT_EQ(AltDescCode("Q"), 0);
  EXPECT_EQ(AltDescCode(""), 0);
  EXPECT_EQ(ProcTypeCode("SID", "ABC"), 8);
  EXPECT_EQ(ProcTypeCode("PDT", "ABC"), 9);
  EXPECT_EQ(ProcTypeCode("PDS", "ABC"), 10);
  EXPECT_EQ(ProcTypeCode("BAC", "B27"), 13);
  EXPECT_EQ(ProcTypeCode("", "P27"), 14);
  EXPECT_EQ(ProcTypeCode("", "Q27"), 0);
  EXPECT_EQ(ProcTypeCode("XYZ", "P27"), 0);
  EXPECT_EQ(MagVarCode("E1.5"), 15);
  EXPECT_EQ(MagVarCode("W1.5"), -15);
  EXPECT_EQ(MagVarCode("T"), kMagVarTrue);
  EXPECT_EQ(MagVarCode("G"), kMagVarGrid);
  EXPECT_EQ(MagVarCode("X12"), 0);
}
