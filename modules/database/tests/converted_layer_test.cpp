// A generated listing converted by the converter, opened as the simulator
// opens it and read back through the record layer: the rows DATABASE reads
// are the generator's.
#include <unistd.h>

#include <cmath>
#include <set>

#include "fixture.h"
#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navlisting/navlisting.h"

namespace {

using namespace dbtest;
using namespace navconv;

// Each helper unwraps a field that must hold a value of exactly that type. Columns that may be
// empty are tested before the call, as with the transition altitude below.
const std::string& T(const navdb::Field& f) { return std::get<std::string>(*f); }
double D(const navdb::Field& f) { return std::get<double>(*f); }
int32_t N(const navdb::Field& f) { return std::get<int32_t>(*f); }

class ConvertedLayerTest : public LayerTest {
 protected:
  // Converts the listing into a folder of the test and opens it from there.
  void ConvertAndOpen(const std::string& listing) {
    const std::string folder = dir_ / "NAVDB";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(pxtest::WriteFile(dir_ / "listing.txt", listing));
    // The table made by the split is what the converter works from, so its work files are deleted
    // only once the conversion has returned.
    SectionTable table;
    ASSERT_EQ(SplitListing(table, dir_ / "listing.txt", folder, false), 0);
    ASSERT_EQ(Converter(table).ConvertDataBase(folder, false, AllSwitches(), 1), 0);
    table.DeleteAll(folder);
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    // The open runs with the database folder as current directory. Its result is kept in r and
    // checked only after the old directory is restored, because a failed ASSERT returns at once
    // and would leave later tests in the wrong folder.
    const uint8_t r = BDD_OpenFileBDD((folder + "/FMGS").c_str());
    ASSERT_EQ(::chdir(cwd), 0);
    ASSERT_EQ(r, BDD_OK);
    ASSERT_EQ(database::CheckSchema(), 0);
  }
};

TEST_F(ConvertedLayerTest, EveryRowReadsBackAsGenerated) {
  const navlisting::Generated g = navlisting::Generate(21, 600);
  ConvertAndOpen(g.listing);
  const std::vector<navdb::Row>& apts = g.db[kAirport].rows;
  ASSERT_EQ(BDD_CountNUplet("AIRPORT"), static_cast<int32_t>(apts.size()));
  // Rows are matched by number, so this also requires the conversion to keep the generator's
  // order.
  for (size_t i = 0; i < apts.size(); ++i) {
    ASSERT_EQ(database::ReadBddAirport(static_cast<int32_t>(i)), database::DB_OK) << i;
    // This refers to the shared current record, which the next read overwrites, so each row is
    // compared before the loop goes on.
    const database::CurAptRec& a = database::Cur().Apt;
    EXPECT_EQ(a.szIdent, T(apts[i][0]));
    EXPECT_EQ(a.dLat, D(apts[i][2]));
    EXPECT_EQ(a.dLong, D(apts[i][3]));
    EXPECT_EQ(a.lElev, N(apts[i][4]));
    // An empty transition altitude must read back as -1, not 0.
    EXPECT_EQ(a.lTransAlt, apts[i][8] ? N(apts[i][8]) : -1);
  }
  const std::vector<navdb::Row>& rwys = g.db[kRunway].rows;
  for (size_t i = 0; i < rwys.size(); ++i) {
    ASSERT_EQ(database::ReadBddRwy(static_cast<int32_t>(i)), database::DB_OK) << i;
    const database::CurRwyRec& w = database::Cur().Rwy;
    EXPECT_EQ(w.szIdent, T(rwys[i][0]));
    // The generator stores a link to an ILS row, while the record read back carries that ILS's
    // ident. The expected text is found by following the row number; a runway without a link
    // expects an empty ident.
    const std::string loc =
        rwys[i][9] ? T(g.db[kIls].rows[static_cast<size_t>(std::get<navdb::Link>(*rwys[i][9]).number)][0])
                   : "";
    EXPECT_EQ(w.szLocIdent, loc) << w.szIdent;
  }
  const std::vector<navdb::Row>& wpts = g.db[kWaypoint].rows;
  for (size_t i = 0; i < wpts.size(); ++i) {
    ASSERT_EQ(database::ReadBddWpt(static_cast<int32_t>(i)), database::DB_OK) << i;
    EXPECT_EQ(database::Cur().Wpt[0].szIdent, T(wpts[i][0]));
    EXPECT_EQ(database::Cur().Wpt[0].szRegion, T(wpts[i][4]));
  }
  const std::vector<navdb::Row>& legs = g.db[kProc].rows;
  for (size_t i = 0; i < legs.size(); ++i) {
    ASSERT_EQ(database::ReadBddProcLeg(static_cast<int32_t>(i)), database::DB_OK) << i;
    const BddProcLeg& p = database::Cur().ProcLeg;
    EXPECT_EQ(p.szIdent, T(legs[i][0]));
    EXPECT_EQ(p.lNo, N(legs[i][4]));
    EXPECT_EQ(p.lType, N(legs[i][23]));
    // The turn has three outcomes: an empty field gives 0, a nonzero value gives 1 and a stored 0
    // gives 2. A stored 0 is therefore distinct from no turn at all.
    EXPECT_EQ(p.lTurn, !legs[i][8] ? 0 : N(legs[i][8]) ? 1 : 2) << i;
  }
  const std::vector<navdb::Row>& ils = g.db[kIls].rows;
  for (size_t i = 0; i < ils.size(); ++i) {
    ASSERT_EQ(database::ReadBddNavaid(BDD_CLASS_ILS, static_cast<int32_t>(i)), database::DB_OK);
    // An ILS row may lack an ident, and it then reads back as an empty string.
    EXPECT_EQ(database::Cur().Navaid.szIdent, ils[i][0] ? T(ils[i][0]) : std::string()) << i;
    // The frequency is allowed a small tolerance, unlike the airport coordinates, which must match
    // exactly.
    EXPECT_NEAR(database::Cur().Navaid.dFreq, D(ils[i][4]), 1e-4);
  }
}

TEST_F(ConvertedLayerTest, SharedWaypointIdentListsBothItems) {
  // The generator gives waypoint 39 the ident of waypoint 38, in another area.
  const navlisting::Generated g = navlisting::Generate(22, 600);
  ConvertAndOpen(g.listing);
  const std::string ident = T(g.db[kWaypoint].rows[39][0]);
  ASSERT_EQ(ident, T(g.db[kWaypoint].rows[38][0]));
  SetAircraft(2700.0, 300.0);
  EXPECT_EQ(database::SelWptIdent(ident.c_str(), "", 0), database::DB_SEVERAL);
  ASSERT_EQ(database::Rec().lNbDup[0], 2);
  // The count of two is asserted first, so both entries exist. A set is compared because the order
  // of the duplicates does not matter here, only that they are rows 38 and 39.
  std::set<int32_t> rows = {database::DupList(0)[0].lRow, database::DupList(0)[1].lRow};
  EXPECT_EQ(rows, (std::set<int32_t>{38, 39}));
}

}  // namespace
