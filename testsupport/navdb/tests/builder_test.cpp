/*
 * Checks that a database of rows reaches the table library unchanged, both through files on disk
 * and straight from memory. ExpectDatabase walks the schema and rows of each template and hands
 * every cell to ExpectField, which reads it back from the library. The library's relations are
 * global to the process, so the save test deletes them before it reopens the folder; rows still in
 * memory could otherwise satisfy the comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "navconv/dbini.h"
#include "navdb/navdb.h"
#include "tabulon/bdd.h"

using namespace navdb;
using namespace navconv;
namespace fs = std::filesystem;

namespace {

// Gives the running test a folder of its own, emptied first so that files of an earlier run cannot
// satisfy an existence check. Call it only inside a test body: current_test_info() is null
// elsewhere.
fs::path TestDir() {
  fs::path d = fs::path(PX_BINARY_DIR) / "tests" / "navdb_builder" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Compares one field of the library with the row's field ("no value" included).
void ExpectField(const char* rel, int32_t n, int16_t attr, int16_t type, const Field& want) {
  PackedValue pv{};
  uint8_t r = BDD_GetNUpletFull(rel, n, attr, &pv);
  SCOPED_TRACE(std::string(rel) + " row " + std::to_string(n) + " attribute " +
               std::to_string(attr));
  // An empty field must come back as BDD_ERR_NOVALUE, which differs from a stored 0 or an empty
  // string.
  if (!want) {
    EXPECT_EQ(r, BDD_ERR_NOVALUE);
    return;
  }
  ASSERT_EQ(r, BDD_OK);
  // A wrong type stops here, before the bytes are read as something they are not. ASSERT leaves
  // only this function, so the caller goes on with the next field.
  ASSERT_EQ(pv.cType, type);
  switch (type) {
    case BDD_CHAR: EXPECT_EQ(pv.value[0], std::get<int32_t>(*want)); break;
    case BDD_SHORT: {
      int16_t v;
      std::memcpy(&v, pv.value, 2);
      EXPECT_EQ(v, std::get<int32_t>(*want));
      break;
    }
    case BDD_LONG: {
      int32_t v;
      std::memcpy(&v, pv.value, 4);
      EXPECT_EQ(v, std::get<int32_t>(*want));
      break;
    }
    case BDD_FLOAT: {
      float v;
      std::memcpy(&v, pv.value, 4);
      // The row holds a double and the library a 4-byte float. Narrowing the expected value the
      // same way allows an exact comparison even for 108.05, which neither type holds exactly.
      EXPECT_EQ(v, static_cast<float>(std::get<double>(*want)));
      break;
    }
    case BDD_STRING:
      EXPECT_STREQ(reinterpret_cast<const char*>(pv.value), std::get<std::string>(*want).c_str());
      break;
    // A link is a 4-byte row number followed, from byte 4, by the zero-terminated name of the
    // relation it points to.
    case BDD_LINK: {
      int32_t v;
      std::memcpy(&v, pv.value, 4);
      EXPECT_EQ(v, std::get<Link>(*want).number);
      EXPECT_STREQ(reinterpret_cast<const char*>(pv.value + 4),
                   std::get<Link>(*want).relation.c_str());
      break;
    }
    default: FAIL() << "type " << int(type);
  }
}

// The library holds exactly the schema and the rows of `db`.
void ExpectDatabase(const NavDb& db) {
  for (int t = 0; t < kTemplateCount; ++t) {
    const RelationTemplate& tpl = SchemaTemplate(t, kTargetRegionWaypoint);
    const int n = AttributeCount(tpl);
    ASSERT_EQ(BDD_CountAttribut(tpl.name), n) << tpl.name;
    for (int a = 0; a < n; ++a) {
      uint8_t type = 0;
      char name[256] = {};
      AttributInfo info{};
      ASSERT_EQ(BDD_GetAttribut(tpl.name, static_cast<int16_t>(a), &type, name, &info), BDD_OK);
      EXPECT_EQ(type, tpl.attr[a].type) << tpl.name << " " << a;
      EXPECT_STREQ(name, tpl.attr[a].name);
      if (type == BDD_STRING) {
        EXPECT_EQ(info.sMaxLen, tpl.attr[a].maxLen) << tpl.attr[a].name;
      }
    }
    // Equal counts are required first, so that the loop neither asks for absent rows nor overlooks
    // surplus ones.
    ASSERT_EQ(BDD_CountNUplet(tpl.name), static_cast<int32_t>(db[t].rows.size())) << tpl.name;
    for (size_t r = 0; r < db[t].rows.size(); ++r) {
      for (int a = 0; a < n; ++a) {
        ExpectField(tpl.name, static_cast<int32_t>(r), static_cast<int16_t>(a), tpl.attr[a].type,
                    db[t].rows[r][a]);
      }
    }
  }
}

}  // namespace

TEST(NavDbBuilder, SavedFolderReopensWithSchemaAndRows) {
  fs::path dir = TestDir();
  NavDb db = SampleNavDb();
  ASSERT_EQ(WriteNavDb(db, dir.string()), 0);
  for (const char* f : {"FMGS.GRD", "DB.INI", "AIRPORT.DB1", "WAYPOINT.DB1", "MORA.DB1"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;

  // Forget everything, then open the database as DATABASE does: from its folder.
  for (int t = 0; t < kTemplateCount; ++t) BDD_DeleteRelation(SchemaTemplate(t).name);
  ASSERT_EQ(BDD_CountRelation(), 0);
  fs::path old = fs::current_path();
  // The database is opened by bare name, so its folder must be the current one. The old folder is
  // restored before the result is asserted, or a failure would leave later tests in this one.
  fs::current_path(dir);
  uint8_t r = BDD_OpenFileBDD("FMGS");
  fs::current_path(old);
  ASSERT_EQ(r, BDD_OK);
  EXPECT_EQ(BDD_CountRelation(), kTemplateCount);
  ExpectDatabase(db);

  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(dir.string(), &info));
  EXPECT_EQ(info.activeDate, "29JAN-26FEB");
  EXPECT_EQ(info.activeRef, "PXS0002TST");
  EXPECT_EQ(info.previousDate, "01JAN-29JAN");
}

TEST(NavDbBuilder, InMemoryRowsCanBeChanged) {
  NavDb db = SampleNavDb();
  int32_t apt = db.Find(kAirport, 0, "XAOR");
  ASSERT_GE(apt, 0);
  db[kAirport].rows[apt][4] = 1234;  // ELEV
  db[kAirport].rows[apt][8] = NV;    // TRANS ALT removed
  // Positions are in minutes of arc: 2820 / 60 is N47 and 300 / 60 is E005.
  db.Add(kMora, {2820.0, 300.0, 120});
  ASSERT_EQ(LoadIntoTabulon(db), 0);
  ExpectDatabase(db);
  // Loading again replaces the relations rather than adding to them.
  ASSERT_EQ(LoadIntoTabulon(db), 0);
  EXPECT_EQ(BDD_CountNUplet("MORA"), static_cast<int32_t>(db[kMora].rows.size()));
}

TEST(NavDbBuilder, Errors) {
  NavDb db = SampleNavDb();
  db[kAirport].rows[0][4] = 12.5;  // a float in a short attribute
  EXPECT_EQ(LoadIntoTabulon(db), BDD_ERR_TYPE);
  fs::path dir = TestDir();
  // TestDir does not create this subfolder, so the write must report an error.
  EXPECT_NE(WriteNavDb(SampleNavDb(), (dir / "missing").string()), 0);
}
