// The listing generator against the converter: the sample listing in data/
// is the generator's output and converts back to the sample database; any
// generated listing, and an update of it, converts to the generator's rows.
#include <gtest/gtest.h>

#include "navconv/convert.h"
#include "navconv/dbini.h"
#include "navconv/listing.h"
#include "navlisting/compare.h"
#include "navlisting/navlisting.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

namespace {

using namespace navconv;

class GeneratorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int i = 0; i < kTemplateCount; ++i) BDD_DeleteRelation(SchemaTemplate(i).name);
  }
  // Splits and converts a listing into the test's folder: 0 or the first error.
  int32_t Convert(const std::string& listing, bool update = false, int target = 1) {
    const std::string path = dir_ / "listing.txt";
    EXPECT_TRUE(pxtest::WriteFile(path, listing));
    SectionTable table;
    int32_t r = SplitListing(table, path, dir_.Path(), update);
    if (r == 0) r = Converter(table).ConvertDataBase(dir_.Path(), update, AllSwitches(), target);
    table.DeleteAll(dir_.Path());
    return r;
  }
  void ExpectRows(const navdb::NavDb& db, const char* what) {
    for (int t = 0; t < kTemplateCount; ++t) {
      std::vector<std::string> d = navlisting::Differences(db, t);
      EXPECT_TRUE(d.empty()) << what << ": " << d.size() << " differences, first: " << d[0];
    }
  }
  pxtest::TempDir dir_;
};

TEST_F(GeneratorTest, SampleListingInDataIsTheGeneratorOutput) {
  const std::string checkedIn = pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt");
  ASSERT_FALSE(checkedIn.empty());
  EXPECT_TRUE(checkedIn == navlisting::WriteListing(navdb::SampleNavDb()))
      << "data/navlisting-sample.txt is stale: px-navlisting sample writes it";
}

TEST_F(GeneratorTest, SampleListingConvertsToTheSampleDatabase) {
  const navdb::NavDb sample = navdb::SampleNavDb();
  ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
  ExpectRows(sample, "sample");
  DbIniInfo ini;
  ASSERT_TRUE(ReadDbIni(dir_.Path(), &ini));
  EXPECT_EQ(ini.activeDate, "29JAN-26FEB");
  EXPECT_EQ(ini.activeRef, "PXS0002TST");
  EXPECT_EQ(ini.previousDate, "01JAN-29JAN");
  EXPECT_EQ(ini.previousRef, "PXS0001TST");
  ASSERT_EQ(ReadFuelPolicies(dir_.Path()).size(), 1u);
}

TEST_F(GeneratorTest, GeneratedListingsConvertToTheirRows) {
  // Seeds 0-3 give every pair of PROC and COROUTE layouts.
  for (uint32_t seed = 0; seed < 4; ++seed) {
    navlisting::Generated g = navlisting::Generate(seed, 700);
    ASSERT_EQ(Convert(g.listing), 0) << seed;
    ExpectRows(g.db, ("seed " + std::to_string(seed)).c_str());
  }
}

TEST_F(GeneratorTest, GeneratorIsDeterministic) {
  EXPECT_EQ(navlisting::Generate(11, 400).listing, navlisting::Generate(11, 400).listing);
  EXPECT_NE(navlisting::Generate(11, 400).listing, navlisting::Generate(12, 400).listing);
}

TEST_F(GeneratorTest, UpdateListingGivesTheUpdatedRows) {
  navlisting::Generated base = navlisting::Generate(5, 700);
  ASSERT_EQ(Convert(base.listing), 0);
  navlisting::Generated upd = navlisting::MakeUpdate(base.db, 9, 80, navlisting::OptionsForSeed(5));
  int flags[3] = {};
  for (const navlisting::FlaggedRow& c : upd.changes) ++flags[c.flag == 'B' ? 0 : c.flag == 'C' ? 1 : 2];
  EXPECT_GT(flags[0], 0);
  EXPECT_GT(flags[1], 0);
  EXPECT_GT(flags[2], 0);
  ASSERT_EQ(Convert(upd.listing, true), 0);
  ExpectRows(upd.db, "update");
}

}  // namespace
