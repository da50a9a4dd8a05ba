// The empty schema and the shape check of an opened database.
#include "fixture.h"

namespace {

using namespace database;
using dbtest::LayerTest;

TEST_F(LayerTest, EmptySchemaHasTheTwelveRelationsWithoutTuples) {
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  EXPECT_EQ(kSchemaCount, 12);
  for (int32_t r = 0; r < kSchemaCount; ++r) {
    EXPECT_EQ(BDD_CountNUplet(kSchema[r].name), 0) << kSchema[r].name;
    EXPECT_EQ(BDD_CountAttribut(kSchema[r].name), kSchema[r].count) << kSchema[r].name;
  }
  // Positions, names and types as DATABASE reads them, checked on a few.
  struct Probe {
    const char* rel;
    int16_t pos;
    const char* name;
    uint8_t type;
  } probes[] = {{"WAYPOINT", 4, "REGION", BDD_STRING}, {"ILS", 12, "AIRPORT IDENT", BDD_STRING},
                {"RUNWAY", 9, "LOC IDENT", BDD_LINK},  {"PROC", 8, "TURN", BDD_CHAR},
                {"PROC", 23, "TYPE", BDD_SHORT},       {"COROUTE", 13, "CRUISE", BDD_LONG},
                {"HOLDPATT", 5, "LEG LENGHT", BDD_SHORT}, {"MORA", 2, "FL", BDD_SHORT},
                {"AIRPORT", 7, "SPEED LIMIT ALT", BDD_SHORT}, {"ALTDEST", 5, "COMPANY ROUTE", BDD_STRING}};
  for (const Probe& p : probes) {
    uint8_t type = 0;
    char name[BDD_NAME_SIZE] = "";
    ASSERT_EQ(BDD_GetAttribut(p.rel, p.pos, &type, name, nullptr), BDD_OK) << p.rel;
    EXPECT_STREQ(name, p.name);
    EXPECT_EQ(type, p.type) << p.rel << " " << p.name;
  }
  // Every query finds nothing; the shape check accepts DATABASE's own schema.
  EXPECT_EQ(SelNavaidIdent("XOR", -1), DB_NOT_FOUND);
  EXPECT_EQ(CheckSchema(), DB_OK);
}

TEST_F(LayerTest, ConverterSchemaPassesTheShapeCheck) { EXPECT_EQ(CheckSchema(), DB_OK); }

TEST_F(LayerTest, WrongShapeIsRefused) {
  // The other target's WAYPOINT: TYPE (a short) where REGION belongs.
  ASSERT_EQ(BDD_NewRelation("WAYPOINT"), BDD_OK);
  const char* names[] = {"IDENT", "ICAO", "LATITUDE", "LONGITUDE", "TYPE"};
  const uint8_t types[] = {BDD_STRING, BDD_STRING, BDD_FLOAT, BDD_FLOAT, BDD_SHORT};
  for (int16_t a = 0; a < 5; ++a)
    ASSERT_EQ(BDD_CreateAttribut("WAYPOINT", a, types[a], names[a], nullptr), BDD_OK);
  EXPECT_EQ(CheckSchema(), DB_BAD_SHAPE);
  // A relation that lacks attributes, or is missing altogether.
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  ASSERT_EQ(BDD_DeleteAttribut("MORA", 2), BDD_OK);
  EXPECT_EQ(CheckSchema(), DB_BAD_SHAPE);
  ASSERT_EQ(BDD_DeleteRelation("MORA"), BDD_OK);
  EXPECT_EQ(CheckSchema(), DB_BAD_SHAPE);
}

}  // namespace
