// Section conversion on hand-written work files: every field at the column
// the schema gives, and n-uplets worked out by hand, so that a column misread
// by both the listing generator and the converter cannot pass.
#include <filesystem>

#include "convert_fixture.h"
#include "navconv/dbini.h"

#include <cstring>

namespace {

using namespace convtest;
using namespace navconv;

const std::string kAirportLine =
    L({{2, "XHAA"}, {7, "XH"}, {41, "N45 30 15.00"}, {54, "W004 10 30.00"}, {68, "1234"},
       {77, "W2.5"}, {85, "10000"}, {91, "250"}, {103, "5000"}});
const std::string kIlsLine = L({{2, "IHAB"}, {7, "XH"}, {12, "XHAA"}, {17, "N45 30 15.00"},
                                {30, "W004 10 30.00"}, {44, "109.90"}, {51, "W2.5"}, {67, "3IT"},
                                {105, "271.5T"}});
const std::string kWaypointLine =
    L({{1, "XHW01"}, {8, "XH"}, {11, "ENRT"}, {45, "RAZ"}, {54, "N45 00 00.00"},
       {67, "E005 00 00.00"}});

TEST_F(ConvertTest, AirportFieldsFromTheirColumns) {
  Create();
  Section(kSecAirports, {kAirportLine});
  ASSERT_EQ(Convert(kSecAirports), 0);
  ASSERT_EQ(BDD_CountNUplet("AIRPORT"), 1);
  EXPECT_EQ(Text("AIRPORT", 0, 0), "XHAA");
  EXPECT_EQ(Text("AIRPORT", 0, 1), "XH");
  EXPECT_EQ(F("AIRPORT", 0, 2), 2730.25f);  // 45 x 60 + 30 + 15/60
  EXPECT_EQ(F("AIRPORT", 0, 3), -250.5f);   // west: -(4 x 60 + 10 + 30/60)
  EXPECT_EQ(S("AIRPORT", 0, 4), 1234);
  EXPECT_EQ(S("AIRPORT", 0, 5), -25);
  EXPECT_EQ(S("AIRPORT", 0, 6), 250);
  EXPECT_EQ(S("AIRPORT", 0, 7), 10000);
  EXPECT_EQ(S("AIRPORT", 0, 8), 5000);
}

TEST_F(ConvertTest, VorAndIlsLinesGoToTheirRelations) {
  Create();
  Section(kSecNavaids,
          {L({{2, "XHV"}, {7, "XH"}, {17, "N45 00 00.00"}, {30, "E005 30 00.00"}, {44, "113.10"},
              {51, "E1.5"}, {59, "420"}, {67, "VDT"}, {73, "XHV"}, {78, "N45 00 30.00"},
              {91, "E005 30 00.00"}}),
           kIlsLine,
           // No airport columns: a digit or a second letter "I" makes an ILS.
           L({{2, "IHBC"}, {7, "XH"}, {44, "110.30"}, {67, "1 L"}}),
           L({{2, "IHBD"}, {7, "XH"}, {44, "110.50"}, {67, " I"}}),
           L({{2, "XHT"}, {7, "XH"}, {44, "117.70"}, {67, " DT"}}),
           // The line ends inside the class field: missing letters are blank, so
           // a VOR, and the field, cut past the line's end, gives CLASS 0.
           Short({{2, "XHS"}, {7, "XH"}, {44, "112.00"}, {67, "VD"}})});
  ASSERT_EQ(Convert(kSecNavaids), 0);
  ASSERT_EQ(BDD_CountNUplet("VOR"), 3);
  ASSERT_EQ(BDD_CountNUplet("ILS"), 3);
  EXPECT_EQ(Text("VOR", 0, 0), "XHV");
  EXPECT_EQ(F("VOR", 0, 2), 2700.0f);
  EXPECT_EQ(F("VOR", 0, 3), 330.0f);
  EXPECT_EQ(F("VOR", 0, 4), 113.1f);
  EXPECT_EQ(S("VOR", 0, 5), 15);
  EXPECT_EQ(S("VOR", 0, 6), 1 + 16 + 256);
  EXPECT_EQ(S("VOR", 0, 7), 420);
  EXPECT_EQ(Text("VOR", 0, 8), "XHV");
  EXPECT_EQ(F("VOR", 0, 9), 2700.5f);
  EXPECT_EQ(F("VOR", 0, 10), 330.0f);
  EXPECT_EQ(S("VOR", 1, 6), 16 + 256);
  EXPECT_EQ(Text("VOR", 2, 0), "XHS");
  EXPECT_EQ(S("VOR", 2, 6), 0);
  EXPECT_FALSE(Has("VOR", 2, 5));  // blank MAG: no value

  EXPECT_EQ(Text("ILS", 0, 0), "IHAB");
  EXPECT_EQ(F("ILS", 0, 2), 2730.25f);
  EXPECT_EQ(F("ILS", 0, 3), -250.5f);
  EXPECT_EQ(F("ILS", 0, 4), 109.9f);
  EXPECT_EQ(S("ILS", 0, 5), -25);
  EXPECT_EQ(S("ILS", 0, 6), 5 + 24 + 256);
  EXPECT_EQ(S("ILS", 0, 11), -2715);  // true bearing
  EXPECT_FALSE(Has("ILS", 0, 8));
  EXPECT_FALSE(Has("ILS", 0, 12));
  EXPECT_EQ(Text("ILS", 1, 0), "IHBC");
  EXPECT_EQ(S("ILS", 1, 6), 3 + 192);
  EXPECT_EQ(Text("ILS", 2, 0), "IHBD");
  EXPECT_EQ(S("ILS", 2, 6), 24);
}

TEST_F(ConvertTest, LineEndInTheIlsColumnsIsNoText) {
  Create();
  // The newline stands in column 10: no ILS mark there.
  Section(kSecNavaids, {Short({{2, "XHQ"}, {7, "XH"}, {9, "X"}})});
  ASSERT_EQ(Convert(kSecNavaids), 0);
  EXPECT_EQ(BDD_CountNUplet("VOR"), 1);
  EXPECT_EQ(BDD_CountNUplet("ILS"), 0);
}

TEST_F(ConvertTest, ClassEndingInNSkipsTheNextLine) {
  Create();
  const std::string skipper = L({{2, "XHN"}, {7, "XH"}, {44, "114.00"}, {67, "VDTWN"}});
  Section(kSecNavaids, {skipper, L({{2, "XHX"}, {7, "XH"}, {67, "VDT"}}),
                        L({{2, "XHY"}, {7, "XH"}, {67, "VDT"}}), skipper});
  ASSERT_EQ(Convert(kSecNavaids), 0);  // none to skip at the end
  ASSERT_EQ(BDD_CountNUplet("VOR"), 3);
  EXPECT_EQ(Text("VOR", 0, 0), "XHN");
  EXPECT_EQ(S("VOR", 0, 6), 1 + 16 + 256 + 512 + 4096);
  EXPECT_EQ(Text("VOR", 1, 0), "XHY");
  EXPECT_EQ(Text("VOR", 2, 0), "XHN");
}

TEST_F(ConvertTest, CompanionDmeRowFollowsItsIls) {
  Create();
  auto ils = [](const char* ident, const char* icao, const char* dme) {
    return L({{2, ident}, {7, icao}, {12, "XHAA"}, {44, "110.10"}, {67, "1 T"}, {73, dme}});
  };
  Section(kSecNavaids, {ils("IHAC", "XH", ""), ils("IHAC", "XH", "DHAC"),
                        // One ident in two areas: the DME of the first area's ILS.
                        ils("IHDU", "XH", ""), ils("IHDU", "XJ", ""), ils("IHDU", "XH", "DHDU")});
  ASSERT_EQ(Convert(kSecNavaids), 0);
  ASSERT_EQ(BDD_CountNUplet("ILS"), 5);
  EXPECT_EQ(Text("ILS", 0, 0), "IHAC");
  EXPECT_FALSE(Has("ILS", 1, 0));
  EXPECT_EQ(Text("ILS", 1, 8), "DHAC");
  EXPECT_EQ(Text("ILS", 2, 0), "IHDU");
  EXPECT_EQ(Text("ILS", 2, 1), "XH");
  EXPECT_FALSE(Has("ILS", 3, 0));
  EXPECT_EQ(Text("ILS", 3, 1), "XH");
  EXPECT_EQ(Text("ILS", 3, 8), "DHDU");
  EXPECT_EQ(Text("ILS", 4, 0), "IHDU");
  EXPECT_EQ(Text("ILS", 4, 1), "XJ");
}

TEST_F(ConvertTest, RunwayLinksTheIlsOfItsOwnArea) {
  Create();
  Section(kSecNavaids, {kIlsLine});
  ASSERT_EQ(Convert(kSecNavaids), 0);
  auto rwy = [](const char* icao, const char* loc) {
    return L({{2, "XHAA"}, {7, icao}, {12, "27L"}, {16, "9000"}, {22, "271.5T"},
              {28, "N45 30 15.00"}, {41, "W004 10 30.00"}, {55, "412"}, {62, "300"}, {67, "50"},
              {71, loc}});
  };
  Section(kSecRunways, {rwy("XH", "IHAB"), rwy("XJ", "IHAB"), rwy("XH", "")});
  ASSERT_EQ(Convert(kSecRunways), 0);
  ASSERT_EQ(BDD_CountNUplet("RUNWAY"), 3);
  EXPECT_EQ(Text("RUNWAY", 0, 0), "XHAA27L");
  EXPECT_EQ(S("RUNWAY", 0, 4), 9000);
  EXPECT_EQ(S("RUNWAY", 0, 5), -2715);
  EXPECT_EQ(F("RUNWAY", 0, 2), 2730.25f);
  EXPECT_EQ(S("RUNWAY", 0, 6), 412);
  EXPECT_EQ(S("RUNWAY", 0, 7), 300);
  EXPECT_EQ(S("RUNWAY", 0, 8), 50);
  std::string rel;
  EXPECT_EQ(LinkTo("RUNWAY", 0, 9, &rel), 0);
  EXPECT_EQ(rel, "ILS");
  EXPECT_EQ(LinkTo("RUNWAY", 1, 9), -1);  // IHAB exists, not in XJ
  EXPECT_EQ(LinkTo("RUNWAY", 2, 9), -1);
}

// A listing whose lines were stripped of their trailing blanks: a field
// that ends on the line's newline holds its text, not the newline.
TEST_F(ConvertTest, FieldEndingOnTheNewlineReadsAsItsText) {
  Create();
  // BEAR (columns 105-110) ends on the newline: a true bearing all the same.
  Section(kSecNavaids, {Short({{2, "IHAB"}, {7, "XH"}, {12, "XHAA"}, {17, "N45 30 15.00"},
                               {30, "W004 10 30.00"}, {44, "109.90"}, {51, "W2.5"}, {67, "3IT"},
                               {105, "271.5T"}}),
                        Short({{2, "IHAC"}, {7, "XH"}, {12, "XHAA"}, {17, "N45 30 15.00"},
                               {30, "W004 10 30.00"}, {44, "109.90"}, {67, "3IT"},
                               {105, "90.5T"}})});
  ASSERT_EQ(Convert(kSecNavaids), 0);
  ASSERT_EQ(BDD_CountNUplet("ILS"), 2);
  EXPECT_EQ(S("ILS", 0, 11), -2715);
  EXPECT_EQ(S("ILS", 1, 11), -905);
  // LOC IDENT (columns 71-75) of four letters ends on the newline: the
  // runway still links its ILS.
  Section(kSecRunways, {Short({{2, "XHAA"}, {7, "XH"}, {12, "27L"}, {16, "9000"}, {22, "271.5T"},
                               {28, "N45 30 15.00"}, {41, "W004 10 30.00"}, {71, "IHAC"}})});
  ASSERT_EQ(Convert(kSecRunways), 0);
  ASSERT_EQ(BDD_CountNUplet("RUNWAY"), 1);
  EXPECT_EQ(LinkTo("RUNWAY", 0, 9), 1);
  // A waypoint's REGION (columns 11-14) of three letters right before it.
  Section(kSecWaypoints, {Short({{1, "XHW01"}, {8, "XH"}, {54, "N45 00 00.00"},
                                 {67, "E005 00 00.00"}}),
                          Short({{1, "XHW02"}, {8, "XH"}, {11, "ENR"}})});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  ASSERT_EQ(BDD_CountNUplet("WAYPOINT"), 2);
  EXPECT_EQ(Text("WAYPOINT", 1, 4), "ENR");
}

TEST_F(ConvertTest, NdbAndWaypointFields) {
  Create();
  Section(kSecNdbs, {L({{1, "XHN"}, {7, "XH"}, {10, "XHAA"}, {22, "S12 06 00.00"},
                        {36, "E123 45 36.00"}, {51, "375.5"}, {59, "E0.0"}, {68, "H U"}})});
  Section(kSecWaypoints, {kWaypointLine});
  ASSERT_EQ(Convert(kSecNdbs), 0);
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  EXPECT_EQ(F("NDB", 0, 2), -726.0f);
  EXPECT_EQ(F("NDB", 0, 3), 7425.6f);
  EXPECT_EQ(F("NDB", 0, 4), 375.5f);
  EXPECT_EQ(S("NDB", 0, 5), 0);
  EXPECT_EQ(S("NDB", 0, 6), 6 + 128);
  EXPECT_EQ(Text("NDB", 0, 7), "XHAA");
  EXPECT_EQ(Text("WAYPOINT", 0, 0), "XHW01");
  EXPECT_EQ(Text("WAYPOINT", 0, 4), "ENRT");
}

TEST_F(ConvertTest, WaypointTypeForTheOtherTrainer) {
  Create(kTargetTypeWaypoint);
  Section(kSecWaypoints, {kWaypointLine});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  EXPECT_EQ(S("WAYPOINT", 0, 4), 1 + 80 + 256);
}

TEST_F(ConvertTest, CompanyRouteLayoutsAndInheritedIdent) {
  Create();
  Section(kSecCompanyRoutes,
          {L({{1, "XHRT01"}, {12, "XHAA"}, {18, "XH"}, {21, "XHBB"}, {26, "XH"}, {30, "0"},
              {34, "30"}, {38, "SID"}, {42, "XSID1"}, {59, "XHW01"}, {66, "XH"}, {73, "FL350"}}),
           L({{30, "1"}, {38, "AWY"}, {42, "UA1"}, {49, "XTR1"}, {59, "XHW02"}, {66, "XH"},
              {69, "R"}, {73, "12500"}})});
  ASSERT_EQ(Convert(kSecCompanyRoutes), 0);
  ASSERT_EQ(BDD_CountNUplet("COROUTE"), 2);
  EXPECT_EQ(S("COROUTE", 0, 6), 30);
  EXPECT_EQ(Text("COROUTE", 0, 7), "SID");
  EXPECT_EQ(I("COROUTE", 0, 13), 35000);
  for (int a = 0; a <= 4; ++a) EXPECT_EQ(Text("COROUTE", 1, a), Text("COROUTE", 0, a)) << a;
  EXPECT_EQ(Text("COROUTE", 1, 3), "XHBB");
  EXPECT_EQ(S("COROUTE", 1, 5), 1);
  EXPECT_FALSE(Has("COROUTE", 1, 6));
  EXPECT_EQ(Text("COROUTE", 1, 8), "UA1");
  EXPECT_EQ(Text("COROUTE", 1, 9), "XTR1");
  EXPECT_EQ(Text("COROUTE", 1, 10), "XHW02");
  EXPECT_EQ(Text("COROUTE", 1, 12), "R");
  EXPECT_EQ(I("COROUTE", 1, 13), 12500);
}

TEST_F(ConvertTest, CompanyRouteSecondLayout) {
  Create();
  Section(kSecCompanyRoutes,
          {L({{1, "XHRT02"}, {12, "XHAA"}, {18, "XH"}, {21, "XHBB"}, {26, "XH"}, {30, "0"},
              {34, "1234"}, {39, "DIR"}, {43, "UA1"}, {60, "XHW03"}, {67, "XH"}, {70, "R"},
              {74, "FL100"}})});
  ASSERT_EQ(Convert(kSecCompanyRoutes), 0);
  EXPECT_EQ(S("COROUTE", 0, 6), 1234);
  EXPECT_EQ(Text("COROUTE", 0, 7), "DIR");
  EXPECT_EQ(Text("COROUTE", 0, 8), "UA1");
  EXPECT_EQ(Text("COROUTE", 0, 10), "XHW03");
  EXPECT_EQ(Text("COROUTE", 0, 11), "XH");
  EXPECT_EQ(Text("COROUTE", 0, 12), "R");
  EXPECT_EQ(I("COROUTE", 0, 13), 10000);
}

TEST_F(ConvertTest, CompanyRouteShortLayoutCutGivesTheFirstLayout) {
  Create();
  // Columns 34-41 hold four characters: no fifth one to be a blank.
  Section(kSecCompanyRoutes, {L({{1, "XHRT03"}, {12, "XHAA"}, {30, "0"}, {34, "1234"}})});
  ASSERT_EQ(Convert(kSecCompanyRoutes), 0);
  EXPECT_EQ(S("COROUTE", 0, 6), 123);
}

TEST_F(ConvertTest, ProcedureFirstLayout) {
  Create();
  Section(kSecProcedures,
          {L({{1, "XHAA"}, {6, "XH"}, {9, "XSID1"}, {16, "RW27L"}, {22, "RWT"}, {26, "20"},
              {30, "XHW01"}, {37, "XH"}, {42, "M"}, {47, "L"}, {49, "DF"}, {52, "Y"},
              {54, "271.5T"}, {60, "T1.5"}, {66, "XHV"}, {71, "XH"}, {73, "3.00"}, {79, "12.5"},
              {85, "180.0"}, {95, "220"}, {99, "+"}, {101, "FL050"}, {106, "4000"},
              {111, "5000"}}),
           L({{1, "XHAA"}, {6, "XH"}, {9, "PXH"}, {26, "10"}, {30, "XHWLONG"}, {47, "R"},
              {60, " 4.2"}})});
  ASSERT_EQ(Convert(kSecProcedures), 0);
  ASSERT_EQ(BDD_CountNUplet("PROC"), 2);
  EXPECT_EQ(Text("PROC", 0, 0), "XSID1");
  EXPECT_EQ(Text("PROC", 0, 1), "XHAA");
  EXPECT_EQ(Text("PROC", 0, 3), "RW27L");
  EXPECT_EQ(S("PROC", 0, 4), 20);
  EXPECT_EQ(Text("PROC", 0, 5), "XHW01");
  EXPECT_EQ(Text("PROC", 0, 7), "M");
  EXPECT_NE(B("PROC", 0, 8), 0);
  EXPECT_EQ(Text("PROC", 0, 9), "DF");
  EXPECT_EQ(B("PROC", 0, 10), 1);
  EXPECT_EQ(Text("PROC", 0, 11), "XHV");
  EXPECT_EQ(S("PROC", 0, 13), 1800);
  EXPECT_EQ(S("PROC", 0, 14), 125);
  EXPECT_EQ(S("PROC", 0, 15), -2715);
  EXPECT_EQ(S("PROC", 0, 16), -15);  // a time
  EXPECT_EQ(S("PROC", 0, 17), 1);
  EXPECT_EQ(I("PROC", 0, 18), 5000);
  EXPECT_EQ(I("PROC", 0, 19), 4000);
  EXPECT_EQ(I("PROC", 0, 20), 5000);
  EXPECT_EQ(S("PROC", 0, 21), 220);
  EXPECT_EQ(F("PROC", 0, 22), 3.0f);
  EXPECT_EQ(S("PROC", 0, 23), kProcSidRunway);
  // "R" turns right (0); blank TDV, ALT DESC: no value; FIX keeps 5 characters.
  EXPECT_EQ(B("PROC", 1, 8), 0);
  EXPECT_FALSE(Has("PROC", 1, 10));
  EXPECT_FALSE(Has("PROC", 1, 17));
  EXPECT_EQ(Text("PROC", 1, 5), "XHWLO");
  EXPECT_EQ(S("PROC", 1, 16), 42);
  EXPECT_EQ(S("PROC", 1, 23), kProcApprP);
}

TEST_F(ConvertTest, ProcedureSecondLayout) {
  Create();
  Section(kSecProcedures,
          {L({{2, "XHAA"}, {7, "XH"}, {10, "XSTR1"}, {17, "ALL"}, {23, "STR"}, {27, "1010"},
              {32, "XHW02"}, {39, "XH"}, {51, "TF"}, {76, "2.5"}, {102, "@"}, {106, "FL120"}})});
  ASSERT_EQ(Convert(kSecProcedures), 0);
  EXPECT_EQ(Text("PROC", 0, 0), "XSTR1");
  EXPECT_EQ(Text("PROC", 0, 1), "XHAA");
  EXPECT_EQ(Text("PROC", 0, 3), "ALL");
  EXPECT_EQ(S("PROC", 0, 4), 1010);
  EXPECT_EQ(Text("PROC", 0, 5), "XHW02");
  EXPECT_EQ(Text("PROC", 0, 9), "TF");
  EXPECT_EQ(S("PROC", 0, 14), 25);
  EXPECT_EQ(F("PROC", 0, 22), 2.5f);
  EXPECT_EQ(S("PROC", 0, 17), 3);
  EXPECT_EQ(I("PROC", 0, 18), 12000);
  EXPECT_EQ(S("PROC", 0, 23), kProcStar);
}

TEST_F(ConvertTest, AirwayHoldAlternateAndMoraFields) {
  Create();
  Section(kSecAirways, {L({{1, "UA1"}, {7, "10"}, {24, "XHW01"}, {31, "XH"}, {36, "180.0"},
                           {42, "40.5"}, {49, "E"}})});
  Section(kSecHoldings, {L({{1, "XHW02"}, {8, "XH"}, {11, "H"}, {13, "R"}, {15, "360.0"},
                            {26, "1.5"}, {30, "FL060"}})});
  const std::string altn = L({{1, "XHAA"}, {7, "XH"}, {11, "XHBB"}, {16, "XH"}, {19, "090"},
                              {25, "XHAAXHBB1"}});
  const std::string mora = L({{1, "N45-00-00.00"}, {14, "E005-00-00.00"}, {28, "-1"}});
  Section(kSecAltDest, {altn});
  Section(kSecGridMora, {mora});
  for (int code : {kSecAirways, kSecHoldings, kSecAltDest, kSecGridMora})
    ASSERT_EQ(Convert(code), 0) << code;
  EXPECT_EQ(S("AIRWAYS", 0, 1), 10);
  EXPECT_EQ(Text("AIRWAYS", 0, 2), "XHW01");
  EXPECT_EQ(S("AIRWAYS", 0, 4), 1800);
  EXPECT_EQ(S("AIRWAYS", 0, 5), 405);
  EXPECT_EQ(Text("AIRWAYS", 0, 6), "E");
  EXPECT_EQ(Text("HOLDPATT", 0, 3), "R");
  EXPECT_EQ(S("HOLDPATT", 0, 4), 3600);
  EXPECT_FALSE(Has("HOLDPATT", 0, 5));
  EXPECT_EQ(S("HOLDPATT", 0, 6), 15);
  EXPECT_EQ(I("HOLDPATT", 0, 7), 6000);
  EXPECT_EQ(Text("ALTDEST", 0, 2), "XHBB");
  EXPECT_EQ(S("ALTDEST", 0, 4), 90);
  EXPECT_EQ(Text("ALTDEST", 0, 5), "XHAAXHBB1");
  EXPECT_EQ(F("MORA", 0, 0), 2700.0f);
  EXPECT_EQ(F("MORA", 0, 1), 300.0f);
  EXPECT_EQ(S("MORA", 0, 2), -1);

  // Their flag column is blank: an update adds a new cell, not an equal one.
  Section(kSecGridMora, {mora, L({{1, "N46-00-00.00"}, {14, "E005-00-00.00"}, {28, "99"}})});
  ASSERT_EQ(Convert(kSecGridMora, true), 0);
  EXPECT_EQ(BDD_CountNUplet("MORA"), 2);
  EXPECT_EQ(S("MORA", 1, 2), 99);
  Section(kSecAltDest, {altn, L({{1, "XHAA"}, {7, "XH"}, {11, "XHCC"}, {16, "XH"}, {19, "120"}})});
  ASSERT_EQ(Convert(kSecAltDest, true), 0);
  EXPECT_EQ(BDD_CountNUplet("ALTDEST"), 2);
  EXPECT_EQ(Text("ALTDEST", 1, 2), "XHCC");
}

// Update rules, on waypoints: lines at column 92 carry the change flag.
std::string Wpt(const char* ident, const char* lat, const char* flag = "",
                const char* lon = "E005 00 00.00") {
  return L({{1, ident}, {8, "XH"}, {11, "ENRT"}, {54, lat}, {67, lon}, {92, flag}});
}

TEST_F(ConvertTest, EqualLineIsStoredTwiceInCreationAndOnceInUpdate) {
  Create();
  const std::string w = Wpt("XHW01", "N45 00 00.00");
  Section(kSecWaypoints, {w, w});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 2);
  Section(kSecWaypoints, {w, Wpt("XHW01", "N45 00 00.00", "B")});
  ASSERT_EQ(Convert(kSecWaypoints, true), 0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 2);
}

TEST_F(ConvertTest, UpdateStoresASameTextItemSouthOfAnExistingOne) {
  Create();
  Section(kSecWaypoints, {Wpt("XHW01", "N45 00 00.00")});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  Section(kSecWaypoints, {Wpt("XHW01", "N44 00 00.00", "B")});
  ASSERT_EQ(Convert(kSecWaypoints, true), 0);
  ASSERT_EQ(BDD_CountNUplet("WAYPOINT"), 2);
  EXPECT_EQ(F("WAYPOINT", 1, 2), 2640.0f);
}

TEST_F(ConvertTest, RemovalTakesEveryEqualItemAndSparesTheOthers) {
  Create();
  const std::string w = Wpt("XHW01", "N45 00 00.00");
  const std::string northEast = Wpt("XHW01", "N46 00 00.00", "", "E006 00 00.00");
  Section(kSecWaypoints, {w, northEast, w, w, Wpt("XHW02", "N45 00 00.00")});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  // No equal item: nothing changes; a flag of another letter is skipped.
  Section(kSecWaypoints, {Wpt("XHW01", "N44 00 00.00", "D"), Wpt("XHW02", "N45 00 00.00", "X")});
  ASSERT_EQ(Convert(kSecWaypoints, true), 0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 5);
  Section(kSecWaypoints, {Wpt("XHW01", "N45 00 00.00", "D")});
  ASSERT_EQ(Convert(kSecWaypoints, true), 0);
  ASSERT_EQ(BDD_CountNUplet("WAYPOINT"), 2);
  EXPECT_EQ(F("WAYPOINT", 0, 2), 2760.0f);  // the same texts north-east of it stay
  EXPECT_EQ(F("WAYPOINT", 0, 3), 360.0f);
  EXPECT_EQ(Text("WAYPOINT", 1, 0), "XHW02");
  // "C" removes and adds nothing back.
  Section(kSecWaypoints, {Wpt("XHW02", "N45 00 00.00", "C")});
  ASSERT_EQ(Convert(kSecWaypoints, true), 0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 1);
}

TEST_F(ConvertTest, LongLinesAreReadWhole) {
  Create();
  // 400 characters: a reader of 299-character pieces would make two lines.
  Section(kSecWaypoints, {L({{1, "XHW01"}, {8, "XH"}, {11, "ENRT"}, {54, "N45 00 00.00"},
                             {67, "E005 00 00.00"}, {380, "REMARK"}}, 400)});
  ASSERT_EQ(Convert(kSecWaypoints), 0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 1);
}

// A window whose Enter key is pressed at once.
class EnterView : public NullProgressView {
 public:
  Input Pump() override { return Input::kEnter; }
};

TEST_F(ConvertTest, CancelEndsTheSectionAfter25Lines) {
  Create();
  EnterView view;
  Converter conv(table_, &view);
  std::vector<std::string> lines(60, Wpt("XHW01", "N45 00 00.00"));
  Section(kSecWaypoints, lines);
  EXPECT_EQ(conv.ConvertSection(dir_.Path(), kSecWaypoints, false), kConvCancelled);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 25);
}

TEST_F(ConvertTest, GarbageLinesConvertWithoutHarm) {
  // Lines of every length (0 to 200) of letters, digits, signs, points and
  // blanks, in every section, created then updated: each section ends with 0
  // or a code, and nothing reads outside a line.
  uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.@ TFLRVN";
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    std::string l(next() % 201, ' ');
    for (char& c : l) c = alphabet[next() % (sizeof alphabet - 1)];
    lines.push_back(l + "\n");
  }
  Create();
  for (bool update : {false, true}) {
    for (int code = kSecNavaids; code <= kSecGridMora; ++code) {
      if (code == kSecFuelPolicy) continue;
      Section(code, lines);
      const int32_t r = Convert(code, update);
      EXPECT_TRUE(r == 0 || r > kLibraryBase) << code << " " << r;
    }
  }
}

TEST_F(ConvertTest, UnknownSectionAndMissingWorkFile) {
  Create();
  EXPECT_EQ(Convert(99), kConvUnknownSection);
  std::remove(table_.WorkFilePath(dir_.Path(), table_.IndexOfCode(kSecWaypoints)).c_str());
  EXPECT_EQ(Convert(kSecWaypoints), 1);  // no work file
}

TEST_F(ConvertTest, FuelPolicyLinesGoToDbIni) {
  Create();
  Section(kSecFuelPolicy, {L({{7, "01"}, {11, "5"}, {14, "3"}, {17, "Y"}, {20, "01500"},
                              {27, "200"}, {32, "0500"}, {37, "35000"}, {43, "10000"}, {50, "30"},
                              {54, "45"}, {57, "05"}})});
  // Nothing staged yet (an update without HEADER REPORT): the stage starts
  // from DB.INI in place, which the section leaves as it is.
  const std::string current = "[ACTIVE_DB]\r\nDate=01JAN-29JAN\r\nRef=KEEP\r\n";
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "DB.INI", current));
  ASSERT_EQ(Convert(kSecFuelPolicy), 0);
  EXPECT_EQ(pxtest::ReadFile(dir_ / "DB.INI"), current);
  const std::string stage = DbIniStageDir(dir_.Path());
  std::vector<FuelPolicy> fp = ReadFuelPolicies(stage);
  ASSERT_EQ(fp.size(), 1u);
  EXPECT_EQ(fp[0].code, "01");
  EXPECT_EQ(fp[0].taxi, "200");
  EXPECT_EQ(fp[0].ffInf, "05");
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(stage, &info));
  EXPECT_EQ(info.activeRef, "KEEP");
  // The commit puts the stage in place and removes it.
  ASSERT_EQ(CommitDbIni(dir_.Path()), 0);
  EXPECT_EQ(ReadFuelPolicies(dir_.Path()).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(stage));
}

}  // namespace

// A position past a pole or the antimeridian, or with minutes or seconds of
// 60 or more, names no point of the globe: its record is refused and named
// in the report by its listing line; the other records convert.
TEST_F(ConvertTest, ARecordOffTheGlobeIsRefusedByItsListingLine) {
  auto ndb = [](const char* ident, const char* lat, const char* lon) {
    return std::string(ident) + std::string(6 - std::strlen(ident), ' ') + "XA             " + lat + "  " + lon +
           "  350.00  E0.0\n";
  };
  const std::string listing =
      "PILOTRIX NAVIGATION DATA PRINT              SERIAL NO. PXS 0002 TST\n"
      "\n"
      ">>>  COMMERCIAL DIVISION  <<<       PILOTRIX NAVIGATION DATA      PAGE     1\n"
      "CYCLE 0002  29JAN-26FEB\n"
      "                              HEADER REPORT\n"
      " PREVIOUS CYCLE                  ACTIVE CYCLE                  REFERENCE\n"
      " 0001   01 JAN     29 JAN         0002  29 JAN     26 FEB        PXS 0002 TST\n"
      "\n"
      ">>>  COMMERCIAL DIVISION  <<<      PILOTRIX NAVIGATION DATA      PAGE     4\n"
      "CYCLE 0002  29JAN-26FEB\n"
      "                              NDBS\n"
      "\n"
      " IDENT  ICAO   DATA\n"
      "              POSITION\n"
      " -----  ----   ----\n" +
      ndb("XNA", "N90 00 00.00", "W180 00 00.00") +  // line 16: the pole and the antimeridian
      ndb("XNB", "N90 10 00.00", "E005 00 00.00") +  // line 17: past the pole
      ndb("XNC", "N45 99 99.99", "E005 00 00.00") +  // line 18: minutes and seconds of 99
      ndb("XND", "S45 00 00.00", "E180 00 00.01") +  // line 19: past the antimeridian
      ndb("XNE", "S12 06 00.00", "E123 45 36.00") +  // line 20
      "RECORD COUNT = 5\n\n";
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "LISTING.TXT", listing));
  ASSERT_EQ(navconv::SplitListing(table_, dir_ / "LISTING.TXT", dir_.Path(), false), 0);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, navconv::AllSwitches(), navconv::kTargetRegionWaypoint), 0);
  EXPECT_EQ(conv_.Refused(), (std::vector<std::string>{
                                 "listing line 17: NDB XNB refused, position off the globe",
                                 "listing line 18: NDB XNC refused, position off the globe",
                                 "listing line 19: NDB XND refused, position off the globe"}));
  EXPECT_EQ(BDD_CountNUplet("NDB"), 2);
  EXPECT_EQ(Text("NDB", 0, 0), "XNA");
  EXPECT_EQ(F("NDB", 0, 2), 5400.0f);
  EXPECT_EQ(F("NDB", 0, 3), -10800.0f);
  EXPECT_EQ(Text("NDB", 1, 0), "XNE");
}

// A letter typed for a digit in a position (S for 5, O for 0) would read as
// another point, hundreds of miles away: the record is refused and named in
// the report by its listing line; blanks and a full position convert.
TEST_F(ConvertTest, ARecordWithALetterInItsPositionIsRefusedByItsListingLine) {
  auto ndb = [](const char* ident, const char* lat, const char* lon) {
    return std::string(ident) + std::string(6 - std::strlen(ident), ' ') + "XA             " + lat + "  " + lon +
           "  350.00  E0.0\n";
  };
  const std::string listing =
      ">>>  COMMERCIAL DIVISION  <<<      PILOTRIX NAVIGATION DATA      PAGE     1\n"
      "CYCLE 0002  29JAN-26FEB\n"
      "                              NDBS\n"
      " IDENT  ICAO   DATA\n"
      " -----  ----   ----\n" +
      ndb("XNA", "N4S 30 00.00", "E005 00 00.00") +  // line 6: degrees
      ndb("XNB", "N45 30 00.00", "E0O5 00 00.00") +  // line 7: longitude degrees
      ndb("XNC", "N45 3O 00.00", "E005 00 00.00") +  // line 8: minutes
      ndb("XND", "N45 30 00.00", "E005 00 1O.00") +  // line 9: seconds
      ndb("XNE", "S12 06 00.00", "E123 45 36.50") +  // line 10
      ndb("XNF", "N 5 06  0.5 ", "W  5  0  0   ") +  // line 11: blanks read as nothing
      "RECORD COUNT = 6\n\n";
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "LISTING.TXT", listing));
  ASSERT_EQ(navconv::SplitListing(table_, dir_ / "LISTING.TXT", dir_.Path(), false), 0);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, navconv::AllSwitches(), navconv::kTargetRegionWaypoint), 0);
  EXPECT_EQ(conv_.Refused(), (std::vector<std::string>{
                                 "listing line 6: NDB XNA refused, position unreadable",
                                 "listing line 7: NDB XNB refused, position unreadable",
                                 "listing line 8: NDB XNC refused, position unreadable",
                                 "listing line 9: NDB XND refused, position unreadable"}));
  ASSERT_EQ(BDD_CountNUplet("NDB"), 2);
  EXPECT_EQ(Text("NDB", 0, 0), "XNE");
  EXPECT_EQ(F("NDB", 0, 2), -726.0f);
  EXPECT_FLOAT_EQ(F("NDB", 0, 3), 7425.0f + 36.5f / 60.0f);
  EXPECT_EQ(Text("NDB", 1, 0), "XNF");
  EXPECT_FLOAT_EQ(F("NDB", 1, 2), 306.0f + 0.5f / 60.0f);
  EXPECT_EQ(F("NDB", 1, 3), -300.0f);
}

// An alternate 1 000 NM or more away keeps its four distance digits.
TEST_F(ConvertTest, AlternateDistanceOfFourDigits) {
  const std::string listing =
      ">>>  COMMERCIAL DIVISION  <<<      PILOTRIX NAVIGATION DATA      PAGE     1\n"
      "CYCLE 0002  29JAN-26FEB\n"
      "                              ALTERNATE DESTINATION\n"
      " IDENT  ICAO   DATA\n"
      " -----  ----   ----\n" +
      L({{6, "XHAA"}, {12, "XH"}, {16, "XHBB"}, {21, "XH"}, {24, "1250"}, {42, "XHCC"}, {47, "XH"},
         {50, "95"}}, 100) +
      "RECORD COUNT = 1\n\n";
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "LISTING.TXT", listing));
  ASSERT_EQ(navconv::SplitListing(table_, dir_ / "LISTING.TXT", dir_.Path(), false), 0);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, navconv::AllSwitches(), navconv::kTargetRegionWaypoint), 0);
  ASSERT_EQ(BDD_CountNUplet("ALTDEST"), 2);
  EXPECT_EQ(Text("ALTDEST", 0, 2), "XHBB");
  EXPECT_EQ(S("ALTDEST", 0, 4), 1250);
  EXPECT_EQ(Text("ALTDEST", 1, 2), "XHCC");
  EXPECT_EQ(S("ALTDEST", 1, 4), 95);
}

// A GRIDMORA band near the antimeridian runs its cells past E180, and a
// letter in a band's latitude reads as another band: those cells name no
// point and are refused, by their listing line; so is a value with a letter
// (only U, unknown, is one); the others convert.
TEST_F(ConvertTest, MoraCellsOffTheGlobeOrUnreadableAreRefused) {
  const std::string listing =
      ">>>  COMMERCIAL DIVISION  <<<      PILOTRIX NAVIGATION DATA      PAGE     1\n"
      "CYCLE 0002  29JAN-26FEB\n"
      "                              GRIDMORA\n"
      " IDENT  ICAO   DATA\n"
      " -----  ----   ----\n" +
      L({{2, "N45"}, {7, "E178"}, {13, "45"}, {18, "52"}, {23, "60"}}, 124) +  // line 6
      L({{2, "N4S"}, {7, "E005"}, {13, "30"}}, 124) +                          // line 7
      L({{2, "N46"}, {7, "E005"}, {13, "4S"}, {18, "1O"}}, 124) +              // line 8: S, O
      "RECORD COUNT = 3\n\n";
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "LISTING.TXT", listing));
  ASSERT_EQ(navconv::SplitListing(table_, dir_ / "LISTING.TXT", dir_.Path(), false), 0);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, navconv::AllSwitches(), navconv::kTargetRegionWaypoint), 0);
  EXPECT_EQ(conv_.Refused(),
            (std::vector<std::string>{
                "listing line 6: MORA N45-00-00.00 E181-00-00.00 refused, position off the globe",
                "listing line 7: MORA N4S-00-00.00 E006-00-00.00 refused, position unreadable",
                "listing line 8: MORA N46-00-00.00 E006-00-00.00 refused, value unreadable",
                "listing line 8: MORA N46-00-00.00 E007-00-00.00 refused, value unreadable"}));
  ASSERT_EQ(BDD_CountNUplet("MORA"), 2);
  EXPECT_EQ(F("MORA", 0, 0), 2700.0f);
  EXPECT_EQ(F("MORA", 0, 1), 10740.0f);
  EXPECT_EQ(S("MORA", 0, 2), 45);
  EXPECT_EQ(F("MORA", 1, 1), 10800.0f);
  EXPECT_EQ(S("MORA", 1, 2), 52);
}
