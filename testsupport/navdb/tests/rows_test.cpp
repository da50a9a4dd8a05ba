/*
 * Holds the sample database to its schema and to the relations between its rows, without loading
 * the table library. The first test checks each value alone, the second follows links from runways
 * to ILS rows and looks at navaid classes, and the third counts route lines. Attributes are
 * addressed by position, so a change in column order alters what the indices here mean.
 */
#include <gtest/gtest.h>

#include <string>

#include "navdb/navdb.h"

using namespace navdb;
using namespace navconv;

// Every value fits its attribute: type, string length, single precision.
TEST(SampleRows, FitTheSchema) {
  NavDb db = SampleNavDb();
  size_t total = 0;
  for (int t = 0; t < kTemplateCount; ++t) {
    const RelationTemplate& tpl = SchemaTemplate(t, kTargetRegionWaypoint);
    EXPECT_EQ(db[t].name, tpl.name);
    EXPECT_FALSE(db[t].rows.empty()) << tpl.name;
    total += db[t].rows.size();
    for (size_t r = 0; r < db[t].rows.size(); ++r) {
      const Row& row = db[t].rows[r];
      // The loop below indexes the template by the row's size, so a longer row would run past its
      // attributes.
      ASSERT_EQ(row.size(), static_cast<size_t>(AttributeCount(tpl))) << tpl.name << r;
      for (size_t a = 0; a < row.size(); ++a) {
        if (!row[a]) continue;
        SCOPED_TRACE(std::string(tpl.name) + " row " + std::to_string(r) + " " + tpl.attr[a].name);
        const Value& v = *row[a];
        switch (tpl.attr[a].type) {
          case kTypeString:
            ASSERT_TRUE(std::holds_alternative<std::string>(v));
            // Strictly less, which leaves room for a terminating zero: with a maxLen of 5, four
            // characters pass and five fail.
            EXPECT_LT(std::get<std::string>(v).size(), static_cast<size_t>(tpl.attr[a].maxLen));
            break;
          case kTypeFloat: {
            ASSERT_TRUE(std::holds_alternative<double>(v));
            double d = std::get<double>(v);
            // These values must survive the trip through single precision: 2400.25 does, 108.05
            // does not. The indices apply to the float attributes of every relation, not just to
            // one.
            if (a == 2 || a == 3 || a == 9 || a == 10 || t == kMora)  // positions
              EXPECT_EQ(static_cast<double>(static_cast<float>(d)), d);
            break;
          }
          case kTypeLink:
            ASSERT_TRUE(std::holds_alternative<Link>(v));
            EXPECT_EQ(std::get<Link>(v).relation, "ILS");
            break;
          case kTypeByte:
            ASSERT_TRUE(std::holds_alternative<int32_t>(v));
            // Bytes, shorts and longs share the int32_t alternative, so the variant would accept
            // 256 here; only the range check catches it.
            EXPECT_GE(std::get<int32_t>(v), 0);
            EXPECT_LE(std::get<int32_t>(v), 255);
            break;
          case kTypeShort:
            ASSERT_TRUE(std::holds_alternative<int32_t>(v));
            EXPECT_GE(std::get<int32_t>(v), -32768);
            EXPECT_LE(std::get<int32_t>(v), 32767);
            break;
          default:
            ASSERT_TRUE(std::holds_alternative<int32_t>(v));
        }
      }
    }
  }
  EXPECT_GE(total, 90u);
  EXPECT_LE(total, 130u);
}

TEST(SampleRows, LinksAndCompanionDme) {
  NavDb db = SampleNavDb();
  // Each LOC IDENT link names the ILS whose RUNWAY IDENT is that runway.
  int links = 0;
  for (const Row& rw : db[kRunway].rows) {
    if (!rw[9]) continue;
    ++links;
    const Link& l = std::get<Link>(*rw[9]);
    // The number is checked against both ends before it is used as an index.
    ASSERT_GE(l.number, 0);
    ASSERT_LT(static_cast<size_t>(l.number), db[kIls].rows.size());
    const Row& ils = db[kIls].rows[l.number];
    EXPECT_EQ(std::get<std::string>(*ils[12]), std::get<std::string>(*rw[0]));
    EXPECT_EQ(std::get<std::string>(*ils[1]), std::get<std::string>(*rw[1]));
  }
  // Without this count the loop would also pass if no runway had a link at all.
  EXPECT_EQ(links, 5);
  // The ILS whose DME stands apart is followed by a row without IDENT.
  int32_t idsa = db.Find(kIls, 0, "IDSA");
  ASSERT_GE(idsa, 0);
  // The companion is found by position alone, so no row may come between it and its ILS.
  const Row& dme = db[kIls].rows[idsa + 1];
  EXPECT_FALSE(dme[0].has_value());
  EXPECT_EQ(std::get<std::string>(*dme[8]), "DDSA");
  // Class decodings DATABASE relies on.
  auto cls = [&](int tpl, const char* ident) {
    return std::get<int32_t>(*db[tpl].rows[db.Find(tpl, 0, ident)][6]);
  };
  EXPECT_EQ(cls(kVor, "XOR"), 0x111);
  EXPECT_EQ(cls(kVor, "XFR"), 0x141);
  EXPECT_EQ(cls(kNdb, "XNB"), 0x86);
  // The classes are added, not OR-ed, so a bit set in both would carry upwards. The mask keeps
  // bits 3 to 5, and 0x18 means bits 3 and 4 set, bit 5 clear.
  EXPECT_EQ((std::get<int32_t>(*db[kIls].rows[idsa][6]) + std::get<int32_t>(*dme[6])) & 0x38, 0x18);
}

TEST(SampleRows, CompanyRoutesOfOneCityPair) {
  NavDb db = SampleNavDb();
  int r1 = 0, r2 = 0;
  for (const Row& r : db[kCoRoute].rows) {
    const std::string& id = std::get<std::string>(*r[0]);
    // The comparison binds before +=, so each matching line adds 1 and any other adds 0.
    r1 += id == "XAODS01";
    r2 += id == "XAODS02";
  }
  EXPECT_EQ(r1, 6);
  EXPECT_EQ(r2, 7);
}
