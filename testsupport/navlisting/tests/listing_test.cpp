// The listing generator against the converter: the sample listing in data/
// is the generator's output and converts back to the sample database; any
// generated listing, and an update of it, converts to the generator's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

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

// FNV-1a of a listing's bytes.
uint64_t Fnv(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The region and world spreads give the bytes they gave before the dense
// region was added (the digests of those listings, taken then; the world
// listing's since the sample's undecodable VOR row left it, XSID1's common
// part turns left and its VOR and ILS rows hold only classes a real
// database has).
TEST_F(GeneratorTest, RegionAndWorldSpreadsKeepTheirBytes) {
  const navlisting::Generated region = navlisting::Generate(3, 700);
  const navlisting::Generated world = navlisting::Generate(7, 4000, navlisting::Spread::kWorld);
  EXPECT_EQ(region.listing.size(), 94349u);
  EXPECT_EQ(Fnv(region.listing), 0x8bc327c92e055522ull);
  EXPECT_EQ(world.listing.size(), 556069u);
  EXPECT_EQ(Fnv(world.listing), 0x21f05dd2dc147954ull);
}

// The dense region: the generated points inside N30-N70 W040-E090, the
// sample's rows last, and as many waypoints in a 320 NM box around the
// sample's flight as the region's area gives it (worked out here from the
// sphere: the box's share of the region's area); it converts to its rows.
TEST_F(GeneratorTest, DenseRegionHoldsTheSampleAmongCloseRows) {
  const navdb::NavDb sample = navdb::SampleNavDb();
  const navlisting::Generated small = navlisting::Generate(5, 3000, navlisting::Spread::kDense);
  ASSERT_EQ(Convert(small.listing), 0);
  ExpectRows(small.db, "dense");

  const navlisting::Generated g = navlisting::Generate(7, 40000, navlisting::Spread::kDense);
  // N46 E005: a box of 320 NM by 320 NM (minutes of arc, longitude widened by 1 / cos).
  constexpr double kPi = 3.14159265358979323846;
  const double latC = 2760.0, lonC = 300.0, half = 160.0, halfW = half / std::cos(latC / 60.0 * kPi / 180.0);
  const std::vector<navdb::Row>& wpts = g.db[kWaypoint].rows;
  const size_t own = sample[kWaypoint].rows.size();
  ASSERT_EQ(wpts.size(), 12000u + own);
  for (size_t i = 0; i < own; ++i) EXPECT_EQ(wpts[wpts.size() - own + i], sample[kWaypoint].rows[i]);
  // The airports by ident, for the terminal fixes' REGION.
  std::map<std::string, std::pair<double, double>> apts;
  for (const navdb::Row& a : g.db[kAirport].rows)
    apts.emplace(std::get<std::string>(*a[0]), std::make_pair(std::get<double>(*a[2]), std::get<double>(*a[3])));
  int inBox = 0, outside = 0, terminalInBox = 0, terminalFar = 0;
  for (size_t i = 0; i + own < wpts.size(); ++i) {
    const double lat = std::get<double>(*wpts[i][2]), lng = std::get<double>(*wpts[i][3]);
    if (lat < 1800.0 || lat > 4200.0 || lng < -2400.0 || lng >= 5400.0) ++outside;
    const bool in = std::fabs(lat - latC) <= half && std::fabs(lng - lonC) <= halfW;
    if (i % 10 != 0) {
      inBox += in;
      continue;
    }
    // A terminal fix: within 35 NM of its airport (minutes of arc; longitude widened by 1 / cos).
    terminalInBox += in;
    const auto a = apts.find(std::get<std::string>(*wpts[i][4]));
    ASSERT_NE(a, apts.end()) << i;
    const double wide = 35.0 / std::cos(a->second.first / 60.0 * kPi / 180.0) + 0.25;
    if (std::fabs(lat - a->second.first) > 35.25 || std::fabs(lng - a->second.second) > wide) ++terminalFar;
  }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(terminalFar, 0);
  auto rad = [](double minutes) { return minutes / 60.0 * kPi / 180.0; };
  const double share = (2.0 * halfW * (std::sin(rad(latC + half)) - std::sin(rad(latC - half)))) /
                       (7800.0 * (std::sin(rad(4200.0)) - std::sin(rad(1800.0))));
  // About 104 here, so about 2 600 of the 300 000 waypoints of 1 000 000 records.
  EXPECT_NEAR(share * 300000.0, 2600.0, 100.0);
  // Nine in ten spread evenly.
  EXPECT_NEAR(inBox, share * 10800.0, 3.0 * std::sqrt(share * 10800.0));
  // The tenth around 4 busy airports (1 200 airports, one in 300), the
  // sample's origin (N46 E005) and destination (120 NM north) among them:
  // their 300 terminal fixes each inside the box.
  EXPECT_GE(terminalInBox, 600);
  EXPECT_LE(terminalInBox, 600 + 20);
}

// Over the world and the dense region every navaid row has a class the
// trainer's database reads (its kinds from the class letters: the first V
// with a blank, T or D second letter, a VOR, VORTAC or VOR/DME; a blank
// first with T or D (or I), a TACAN or a DME; the ILS 0 to 3, with its DME
// letter, a companion DME row's included, blank, T, D or I; the NDB H). The
// region keeps every letter in every position, refused ones included, for
// the converter's coverage.
bool Readable(int t, int32_t c) {
  const int32_t kind = c & 7, dme = c & 0x38;
  if (t == kVor) return (kind == 1 && dme <= 16) || (kind == 0 && dme >= 8 && dme <= 24);
  if (t == kIls) return kind >= 2 && kind <= 5 && dme <= 24;
  return kind == 6;
}

TEST_F(GeneratorTest, WorldAndDenseNavaidsHaveOnlyClassesADatabaseReads) {
  const struct {
    navlisting::Spread spread;
    bool real;
  } cases[] = {{navlisting::Spread::kWorld, true}, {navlisting::Spread::kDense, true},
               {navlisting::Spread::kRegion, false}};
  for (const auto& c : cases) {
    const navlisting::Generated g = navlisting::Generate(9, 20000, c.spread);
    int refused = 0, rows = 0;
    for (int t : {kVor, kIls, kNdb}) {
      const std::vector<navdb::Row>& all = g.db[t].rows;
      for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i][0]) continue;  // an ILS's companion DME row: counted with its ILS
        int32_t cls = std::get<int32_t>(*all[i][6]);
        if (t == kIls && i + 1 < all.size() && !all[i + 1][0]) cls += std::get<int32_t>(*all[i + 1][6]);
        ++rows;
        refused += !Readable(t, cls);
      }
    }
    ASSERT_GT(rows, 1000);
    if (c.real)
      EXPECT_EQ(refused, 0) << static_cast<int>(c.spread);
    else
      EXPECT_GT(refused, 0);
  }
}

// The world spread: the rows over the globe at the density of its area
// (the sample's region, about 0.26 % of S60-N72, holds a few of them), the
// sample's rows after them with their links moved to the same rows, none of
// the sample's airport or ILS idents given twice; and it converts to its rows.
TEST_F(GeneratorTest, WorldListingHoldsTheSampleAmongRowsOverTheGlobe) {
  const navdb::NavDb sample = navdb::SampleNavDb();
  const navlisting::Generated g = navlisting::Generate(7, 4000, navlisting::Spread::kWorld);
  ASSERT_EQ(Convert(g.listing), 0);
  ExpectRows(g.db, "world");

  // The points the generator placed (the sample's rows left out).
  int points = 0, inRegion = 0, north = 0, beyondBand = 0;
  int quadrant[4] = {};
  for (int t : {kAirport, kVor, kNdb, kWaypoint}) {
    const std::vector<navdb::Row>& rows = g.db[t].rows;
    const size_t own = sample[t].rows.size();
    ASSERT_GT(rows.size(), own);
    for (size_t i = 0; i + own < rows.size(); ++i) {
      const double lat = std::get<double>(*rows[i][2]), lng = std::get<double>(*rows[i][3]);
      ++points;
      if (lat >= 2400.0 && lat <= 3000.0 && lng >= -120.0 && lng <= 720.0) ++inRegion;
      if (lat > 0.0) ++north;
      if (lat < -3600.0 || lat > 4320.0 || lng < -10800.0 || lng >= 10800.0) ++beyondBand;
      ++quadrant[static_cast<int>((lng + 10800.0) / 5400.0)];
    }
  }
  ASSERT_GT(points, 1000);
  EXPECT_EQ(beyondBand, 0);
  EXPECT_LT(inRegion, points / 100) << inRegion << " of " << points << " in N40-N50 W002-E012";
  // North of the equator: sin 72 / (sin 72 + sin 60) = 0.523 of the area.
  EXPECT_NEAR(static_cast<double>(north) / points, 0.523, 0.05);
  for (int q : quadrant) EXPECT_NEAR(static_cast<double>(q) / points, 0.25, 0.05);

  // The sample's rows close each relation, links to the rows they named.
  for (int t = 0; t < kTemplateCount; ++t) {
    const std::vector<navdb::Row>& rows = g.db[t].rows;
    const std::vector<navdb::Row>& own = sample[t].rows;
    ASSERT_GE(rows.size(), own.size()) << t;
    for (size_t k = 0; k < own.size(); ++k) {
      const navdb::Row& got = rows[rows.size() - own.size() + k];
      ASSERT_EQ(got.size(), own[k].size());
      for (size_t a = 0; a < got.size(); ++a) {
        const auto* l = got[a] ? std::get_if<navdb::Link>(&*got[a]) : nullptr;
        if (!l) {
          EXPECT_EQ(got[a], own[k][a]) << t << " " << k << " " << a;
          continue;
        }
        const navdb::Link& ownLink = std::get<navdb::Link>(*own[k][a]);
        const int lt = l->relation == "ILS" ? kIls : -1;
        ASSERT_EQ(lt, kIls) << l->relation;
        EXPECT_EQ(g.db[lt].rows.at(static_cast<size_t>(l->number)),
                  sample[lt].rows.at(static_cast<size_t>(ownLink.number)));
      }
    }
  }
  // Each sample airport and ILS ident only as often as the sample has it.
  for (int t : {kAirport, kIls})
    for (const navdb::Row& row : sample[t].rows) {
      if (!row[0]) continue;
      auto count = [&row](const std::vector<navdb::Row>& rows) {
        return std::count_if(rows.begin(), rows.end(), [&row](const navdb::Row& r) { return r[0] == row[0]; });
      };
      EXPECT_EQ(count(g.db[t].rows), count(sample[t].rows)) << std::get<std::string>(*row[0]);
    }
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
