// Drillscan's element checks on the sample navigation database: the rows'
// exact bytes, the skip rules, the pilot-stored places, procedures and the
// database open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include "pxtest/held_folder.h"
#include "drillscan/checks.h"
#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navdb/navdb.h"
#include "pxtest/test_host.h"
#include "standins/radionav_state.h"
#include "tabulon/bdd.h"

namespace fs = std::filesystem;
using namespace drillscan;

namespace {

// Gives an empty string when getcwd fails, where the run's own helper gives ".". The tests compare
// its answer before and after a call, to show that the call came back to the folder it started in.
std::string Cwd() {
  char b[PATH_MAX];
  return ::getcwd(b, sizeof b) ? b : "";
}

// The sample database with two approaches of their own, written once into a
// folder, and the same without HOLDPATT in another.
class NavDbFolders : public ::testing::Environment {
 public:
  // The fixtures reach the two folders through these statics, as they hold no pointer to the
  // environment. Both strings stay empty until SetUp has run, so nothing may read them during
  // static initialization.
  static std::string full, noHold;
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six X characters, so the template has to be a
    // writable array and not a pointer to a literal.
    char t[] = "/tmp/drillscandbXXXXXX";
    root_ = ::mkdtemp(t);
    full = root_ + "/full";
    noHold = root_ + "/nohold";
    fs::create_directories(full);
    fs::create_directories(noHold);
    navdb::NavDb db = navdb::SampleNavDb();
    using navdb::NV;
    // Each record starts with its 24 columns at NV, and only the columns a check needs are filled.
    // With a null trans, column 3 keeps NV, which is how a procedure without a transition is
    // stored here.
    auto proc = [&](const char* ident, const char* trans, int32_t type) {
      navdb::Row row(24, NV);
      row[0] = std::string(ident);
      row[1] = std::string("XADS");
      row[2] = std::string("XA");
      if (trans) row[3] = std::string(trans);
      row[4] = 10;
      row[23] = type;
      db.Add(navconv::kProc, row);
    };
    proc("L36", "XVIA1", 3);  // LOC with a transition
    proc("I18", "XVIA1", 2);  // ILS with a transition
    // The A320 plan test below sets this ident as its alternate route's SID and expects it to be
    // found at XADS.
    proc("XDS1", nullptr, 8);  // a SID from the destination: the alternate route's
    ASSERT_EQ(navdb::WriteNavDb(db, full), 0);
    ASSERT_EQ(navdb::WriteNavDb(db, noHold), 0);
    // HOLDPATT is deleted after both writes, and only the FMGS file of noHold is saved again
    // afterwards. The copy in full therefore keeps its holds. Deleting before the first write
    // would take away the difference between the two folders.
    ASSERT_EQ(BDD_DeleteRelation("HOLDPATT"), 0);
    ASSERT_EQ(BDD_SaveFileBDD((noHold + "/FMGS").c_str()), 0);
  }
  // Runs once, after the last test. Until then all tests share the same two folders, so a test
  // that rewrites a file in one of them has to put the old bytes back.
  void TearDown() override { fs::remove_all(root_); }

 private:
  std::string root_;
};
std::string NavDbFolders::full, NavDbFolders::noHold;
// Registration happens while statics are initialized, before the tests are run. GoogleTest takes
// ownership of the environment and deletes it, so this pointer must never be deleted here.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new NavDbFolders);

// Turns on both kinds of rows, so that the checker's text shows each lookup it made. An empty text
// then means that no lookup took place, and not that its row was suppressed.
CheckerOptions Both() {
  CheckerOptions o;
  o.bDisplayFoundElements = 1;
  o.bDisplayUnfoundElements = 1;
  return o;
}

// The open relations belong to the whole process and outlive a test: DrillscanOpen, for one, ends
// with noHold open. Opening full before each test makes the result independent of the order the
// tests run in.
class Checks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenNavDatabase(NavDbFolders::full), 0); }
};

}  // namespace

TEST_F(Checks, RowBytesOfEveryCheck) {
  ElementChecker c(Both());
  struct Case {
    // Takes the checker as an argument, so that all cases run on one instance and its count of
    // misses can be followed from case to case.
    std::function<int32_t(ElementChecker&)> run;
    int32_t answer;
    // The blanks count: runway, procedure and hold rows end in "OK " with a blank before the tab,
    // the others in "OK" without one. The type column varies in the same way, with "WAYPOINT"
    // unpadded and "RUNWAY " padded.
    const char* row;
  } cases[] = {
      {[](ElementChecker& c) { return c.CheckWaypoint("XWA01", "XA", "E", "L"); }, 0,
       "| L\t| E\t| WAYPOINT\t| XWA01\t| XA\t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckWaypoint("XWA01", "XB", "E", "L"); }, 1,
       "| L\t| E\t| WAYPOINT\t| XWA01\t| XB\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckRunway("XAOR09L", "E", "L"); }, 0,
       "| L\t| E\t| RUNWAY \t| XAOR09L\t| \t| OK \t|\r\n"},
      {[](ElementChecker& c) { return c.CheckRunway("XAOR01", "E", "L"); }, 1,
       "| L\t| E\t| RUNWAY \t| XAOR01\t| \t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckProcedure("XSTR1", "XADS", "XA", 10, "E", "L"); },
       0, "| L\t| E\t| PROC \t| XSTR1\t| XA\t| OK \t|\r\n"},
      {[](ElementChecker& c) { return c.CheckProcedure("XSTR1", "XAOR", "XA", 10, "E", "L"); },
       1, "| L\t| E\t| PROC \t| XSTR1\t| XA\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckHold("XWA02", "XA", "E", "L"); }, 0,
       "| L\t| E\t| HOLDPATT \t| XWA02\t| XA\t| OK \t|\r\n"},
      {[](ElementChecker& c) { return c.CheckHold("XWA01", "XA", "E", "L"); }, 1,
       "| L\t| E\t| HOLDPATT \t| XWA01\t| XA\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckAirport("XADU", "XB", "E", "L"); }, 0,
       "| L\t| E\t| AIRPORT \t| XADU\t| XB\t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckAirport("XADU", "XC", "E", "L"); }, 1,
       "| L\t| E\t| AIRPORT \t| XADU\t| XC\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckIls("IDSA", "XA", "E", "L"); }, 0,
       "| L\t| E\t| ILS \t| IDSA\t| XA\t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckIls("IZZZ", "XA", "E", "L"); }, 1,
       "| L\t| E\t| ILS \t| IZZZ\t| XA\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckNdb("XNC", "XB", "E", "L"); }, 0,
       "| L\t| E\t| NDB \t| XNC\t| XB\t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckNdb("XNC", "XA", "E", "L"); }, 1,
       "| L\t| E\t| NDB \t| XNC\t| XA\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckVor("XOR", "XA", "E", "L"); }, 0,
       "| L\t| E\t| VOR \t| XOR\t| XA\t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckVor("XOA", "XA", "E", "L"); }, 1,
       "| L\t| E\t| VOR \t| XOA\t| XA\t| NOT FOUND\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckUserElement("XOA"); }, 0,
       "| Database\t| User waypoint\t|  \t| XOA\t| \t| OK\t|\r\n"},
      {[](ElementChecker& c) { return c.CheckUserElement("QQQQ"); }, 1,
       "| Database\t| User waypoint\t|  \t| QQQQ\t| \t| NOT FOUND\t|\r\n"},
  };
  // An answer of 1 stands for one miss, so the sum of the answers must equal notFound after each
  // case. The second case brings it to 1, and the nine missing elements of the table bring it to
  // 9. Clearing the text between cases must leave that count alone.
  int32_t misses = 0;
  for (const Case& k : cases) {
    c.text.clear();
    EXPECT_EQ(k.run(c), k.answer) << k.row;
    EXPECT_EQ(c.text, k.row);
    misses += k.answer;
    EXPECT_EQ(c.notFound, misses) << k.row;
  }
  EXPECT_TRUE(c.hasRows);
}

TEST_F(Checks, CompanyRouteRow) {
  ElementChecker c(Both());
  navdb::NavDb db = navdb::SampleNavDb();
  // The route's name is read from the sample itself, so the test follows a renamed route. It does
  // rely on the first row being the one stored under region XA, since the two calls differ in the
  // region alone.
  const std::string name = std::get<std::string>(*db[navconv::kCoRoute].rows[0][0]);
  EXPECT_EQ(c.CheckCompanyRoute(name, "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckCompanyRoute(name, "XB", "E", "L"), 1);
  EXPECT_EQ(c.text, "| L\t| E\t| COROUTE \t| " + name + "\t| XA\t| OK\t|\r\n| L\t| E\t| COROUTE \t| " +
                        name + "\t| XB\t| NOT FOUND\t|\r\n");
}

// A skipped ident and a found one both answer 0, so the answers alone prove little. Found rows are
// switched on here, which means a lookup that succeeded would leave an OK row. The final text,
// with one row for 12AB, is what shows that the calls before it looked nothing up.
TEST_F(Checks, SkippedIdentsWriteAndCountNothing) {
  ElementChecker c(Both());
  EXPECT_EQ(c.CheckWaypoint("", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckWaypoint("PPOS", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckWaypoint("CF", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckWaypoint("PBD01", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckWaypoint("1234", "XA", "E", "L"), 0);
  // The blank makes the difference: "12 AB" is skipped like the all-digit "1234", while "12AB"
  // further down is looked up and missed.
  EXPECT_EQ(c.CheckWaypoint("12 AB", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckRunway("NONE", "E", "L"), 0);
  EXPECT_EQ(c.CheckAirport("NONE", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckHold("HOLD R", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckHold("HOLD L", "XA", "E", "L"), 0);
  // The three methods share one signature, so one loop over member pointers covers them all.
  for (auto f : {&ElementChecker::CheckIls, &ElementChecker::CheckNdb, &ElementChecker::CheckVor})
    EXPECT_EQ((c.*f)("", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckCompanyRoute("", "XA", "E", "L"), 0);
  EXPECT_EQ(c.CheckProcedure("", "XADS", "XA", 8, "E", "L"), 0);
  EXPECT_EQ(c.CheckTransition("XSTR1", "", "XADS", "XA", 9, "E", "L"), 0);
  EXPECT_EQ(c.CheckPlanElement(2, "T-P", "XA", 0, "", "E", "L"), 0);
  // The ident QQQ would be a miss if it were looked up, so the answer 0 shows that hold kind 2 is
  // left alone. The next test passes kind 4 with the same element type 12 and does get a hold row.
  EXPECT_EQ(c.CheckPlanElement(12, "QQQ", "XA", 2, "XA", "E", "L"), 0);  // hold kind 2
  EXPECT_EQ(c.CheckPlanElement(3, "QQQ", "XA", 0, "", "E", "L"), 0);     // no check
  // A digit run followed by letters is an ident to look up.
  EXPECT_EQ(c.CheckWaypoint("12AB", "XA", "E", "L"), 1);
  EXPECT_EQ(c.notFound, 1);
  EXPECT_EQ(c.text, "| L\t| E\t| WAYPOINT\t| 12AB\t| XA\t| NOT FOUND\t|\r\n");
}

TEST_F(Checks, SwitchesAndUserPlaces) {
  CheckerOptions o;  // found rows off, unfound rows on
  // Default options write unfound rows only. The two places found first therefore leave hasRows
  // false, and the miss on XZZZZ sets it. The run uses hasRows to decide whether a fully read plan
  // appears in the report.
  ElementChecker c(o);
  // Two places that exist: two OK rows (here suppressed), nothing counted.
  EXPECT_EQ(c.CheckUserElement("XWA02"), 0);
  EXPECT_EQ(c.CheckUserElement("XNB"), 0);
  EXPECT_FALSE(c.hasRows);
  EXPECT_EQ(c.notFound, 0);
  EXPECT_EQ(c.CheckUserElement("XZZZZ"), 1);
  EXPECT_EQ(c.notFound, 1);
  EXPECT_TRUE(c.hasRows);
  ElementChecker both(Both());
  EXPECT_EQ(both.CheckUserElement("XWA02"), 0);
  EXPECT_EQ(both.CheckUserElement("XADS36"), 0);  // a runway
  EXPECT_EQ(both.text,
            "| Database\t| User waypoint\t|  \t| XWA02\t| \t| OK\t|\r\n"
            "| Database\t| User waypoint\t|  \t| XADS36\t| \t| OK\t|\r\n");
  // Unfound rows off: a miss is counted, nothing written.
  CheckerOptions none;
  none.bDisplayUnfoundElements = 0;
  ElementChecker quiet(none);
  // Counting does not depend on the row switches: the miss raises notFound to 1 while text and
  // hasRows stay untouched. A run can thus report missing elements in its summary without listing
  // them.
  EXPECT_EQ(quiet.CheckVor("QQQ", "XA", "E", "L"), 1);
  EXPECT_EQ(quiet.notFound, 1);
  EXPECT_EQ(quiet.text, "");
  EXPECT_FALSE(quiet.hasRows);
}

TEST_F(Checks, ApproachKindsAndPlanElements) {
  ElementChecker c(Both());
  // Approaches by ident and type, whatever their records' TRANS holds.
  EXPECT_EQ(c.CheckProcedure("I18", "XADS", "XA", 2, "E", "L"), 0);
  EXPECT_EQ(c.CheckProcedure("L36", "XADS", "XA", 3, "E", "L"), 0);
  EXPECT_EQ(c.CheckProcedure("L18", "XADS", "XA", 3, "E", "L"), 0);  // the sample's, no TRANS
  EXPECT_EQ(c.CheckProcedure("L36", "XADS", "XA", 2, "E", "L"), 1);  // wrong type
  // Drops the four procedure rows, so the comparison below covers the plan elements only. The miss
  // counted for L36 remains in notFound.
  c.text.clear();
  // A 4-character airport-kind element is an airport, any other a runway.
  EXPECT_EQ(c.CheckPlanElement(10, "XAOR", "XA", 0, "", "Waypoint", "Primary FPLN"), 0);
  EXPECT_EQ(c.CheckPlanElement(11, "XADS36", "XA", 0, "", "Waypoint", "Primary FPLN"), 0);
  EXPECT_EQ(c.CheckPlanElement(1, "XADS", "XB", 0, "", "Waypoint", "Primary FPLN"), 1);
  EXPECT_EQ(c.CheckPlanElement(6, "XOR", "XA", 0, "", "Waypoint", "Primary FPLN"), 0);
  EXPECT_EQ(c.CheckPlanElement(9, "XOA", "XA", 0, "", "Waypoint", "Primary FPLN"), 0);
  // For a hold, the region looked up and printed is the fifth argument, not the third: ZZ is
  // passed as the element's own region, yet the row shows XA.
  EXPECT_EQ(c.CheckPlanElement(12, "XWA03", "ZZ", 4, "XA", "Waypoint", "Primary FPLN"), 0);
  EXPECT_EQ(c.text,
            "| Primary FPLN\t| Waypoint\t| AIRPORT \t| XAOR\t| XA\t| OK\t|\r\n"
            "| Primary FPLN\t| Waypoint\t| RUNWAY \t| XADS36\t| \t| OK \t|\r\n"
            "| Primary FPLN\t| Waypoint\t| AIRPORT \t| XADS\t| XB\t| NOT FOUND\t|\r\n"
            "| Primary FPLN\t| Waypoint\t| VOR \t| XOR\t| XA\t| OK\t|\r\n"
            "| Primary FPLN\t| Waypoint\t| NDB \t| XOA\t| XA\t| OK\t|\r\n"
            "| Primary FPLN\t| Waypoint\t| HOLDPATT \t| XWA03\t| XA\t| OK \t|\r\n");
}

// The sample listing of data/ converted by the converter: its procedure
// records as the converter stores them. A VIA is IDENT = approach, TRANS =
// via, TYPE 11 (the listing's "XADS XA I36 XVIA2 TSN"); a SID or STAR
// transition IDENT = the SID or STAR, TRANS = its name, TYPE 7 or 9.
TEST(DrillscanConverted, ProceduresTransitionsAndViasAsTheConverterStoresThem) {
  // The folder goes away with this object at the end of the test, while the database opened from
  // it stays the current one. Later tests have to open their own before they look anything up.
  pxtest::TempDir dir;
  const std::string folder = dir / "NAVDB";
  fs::create_directories(folder);
  ASSERT_TRUE(pxtest::WriteFile(dir / "listing.txt",
                                pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")));
  navconv::SectionTable table;
  ASSERT_EQ(navconv::SplitListing(table, dir / "listing.txt", folder, false), 0);
  ASSERT_EQ(navconv::Converter(table).ConvertDataBase(folder, false, navconv::AllSwitches(),
                                                      navconv::kTargetRegionWaypoint),
            0);
  table.DeleteAll(folder);
  ASSERT_EQ(OpenNavDatabase(folder), 0);
  struct Case {
    const char* proc;
    const char* trans;  // nullptr: the procedure itself
    const char* apt;
    int32_t type;
    // Misses are paired with near hits to show that the whole key must match. I36 with XVIA2 is
    // found as type 11 and missed as type 5. XVIA2 exists for I36 but not for V36. XSID1 with XTR1
    // is found as type 7 and missed as type 9. A via asked for as a procedure of its own, as in
    // the last case, is missed too.
    int32_t answer;
  } cases[] = {
      {"I36", "XVIA2", "XADS", 11, 0}, {"I36", "XVIA1", "XADS", 11, 0},
      {"V36", "XVIA1", "XADS", 11, 0}, {"V36", "XVIA2", "XADS", 11, 1},  // no such VIA of V36
      {"I36", "XVIA2", "XADS", 5, 1},  {"XSID1", "XTR1", "XAOR", 7, 0},
      {"XSID1", "XTR1", "XAOR", 9, 1}, {"XSTR1", "XTRS1", "XADS", 9, 0},
      {"XSID1", "XTRS1", "XAOR", 7, 1}, {"I36", nullptr, "XADS", 2, 0},
      {"L18", nullptr, "XADS", 3, 0},  {"N18", nullptr, "XADS", 4, 0},
      {"R18", nullptr, "XADS", 5, 0},  {"V36", nullptr, "XADS", 12, 0},
      {"XSID1", nullptr, "XAOR", 8, 0}, {"XSTR1", nullptr, "XADS", 10, 0},
      {"EOS09L", nullptr, "XAOR", 1, 0}, {"XVIA2", nullptr, "XADS", 5, 1},
  };
  for (const Case& k : cases) {
    // A new checker for each case keeps the text down to the one row compared below.
    ElementChecker c(Both());
    const int32_t got = k.trans ? c.CheckTransition(k.proc, k.trans, k.apt, "XA", k.type, "E", "L")
                                : c.CheckProcedure(k.proc, k.apt, "XA", k.type, "E", "L");
    EXPECT_EQ(got, k.answer) << k.proc << " " << (k.trans ? k.trans : "") << " " << k.type;
    // The row names the transition, or the procedure.
    EXPECT_EQ(c.text, std::string("| L\t| E\t| PROC \t| ") + (k.trans ? k.trans : k.proc) +
                          "\t| XA\t| " + (k.answer ? "NOT FOUND" : "OK ") + "\t|\r\n");
  }
}

TEST(DrillscanOpen, FolderRestoredAndOldRelationsDropped) {
  // The run reads its start folder only after it has opened the database, and returns there after
  // each plan. If an open, failed or not, left the process elsewhere, the run would go on from the
  // wrong folder.
  const std::string before = Cwd();
  EXPECT_EQ(OpenNavDatabase("/tmp/no-such-drillscan-db"), 1);
  EXPECT_EQ(Cwd(), before);
  // Relies on the system's temporary folder holding no FMGS.grd of its own. The folder exists, so
  // this is the failure of a folder that can be entered but holds no database, unlike the missing
  // folder above.
  EXPECT_EQ(OpenNavDatabase(fs::temp_directory_path().string()), 1);  // no FMGS.grd
  EXPECT_EQ(Cwd(), before);
  ASSERT_EQ(OpenNavDatabase(NavDbFolders::full), 0);
  EXPECT_EQ(Cwd(), before);
  ElementChecker c(Both());
  // Shows that the hold is there before the switch. Without this check, the miss after the second
  // open could also mean that it was never found.
  EXPECT_EQ(c.CheckHold("XWA02", "XA", "E", "L"), 0);
  // A database without HOLDPATT: the hold of the previous one is gone.
  ASSERT_EQ(OpenNavDatabase(NavDbFolders::noHold), 0);
  EXPECT_EQ(c.CheckHold("XWA02", "XA", "E", "L"), 1);
  // A VOR is still found, so the miss on the hold comes from the absent relation and not from a
  // database that failed to load.
  EXPECT_EQ(c.CheckVor("XOR", "XA", "E", "L"), 0);
}

TEST_F(Checks, RadioNavRows) {
  using namespace radnavstate;
  RadioNavImage r{};
  SetNavAid(r, 0, "XOR", "XA");
  SetNavAid(r, 2, "XOA", "XA");
  // Slot 5 is reported as an autotuned VOR and slot 2 as the first ADF. The rows come out in the
  // order of slots 0, 5, 2, with both VOR rows ahead of the NDB row, so the expected text does not
  // follow the slot numbers.
  SetNavAid(r, 5, "XQQ", "XA");
  SetIls(r, 0, "IDSA", "XA");
  SetIls(r, 1, "IOAL", "XA");
  // Six entries give four rows. Classes 6 and 15 are looked up as VOR, 10 as NDB and 3 as ILS,
  // while 0 and 16 are not looked up. The two skipped entries name XOR, which the database holds,
  // so a wrongly made lookup would show up as an extra OK row.
  const int32_t classes[6] = {6, 10, 3, 0, 16, 15};
  const char* idents[6] = {"XDP", "XNB", "IDUP", "XOR", "XOR", "XTC"};
  for (int32_t d = 0; d < 6; ++d) SetDesel(r, d, idents[d], d == 2 ? "XB" : "XA", classes[d]);
  r.lNbDeselNavaids = 6;
  ElementChecker c(Both());
  c.CheckRadioNavItems(r);
  EXPECT_EQ(c.text,
            "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XOR\t| XA\t| OK\t|\r\n"
            "| Selected navaids\t| Autotuned Navaid 2\t| VOR \t| XQQ\t| XA\t| NOT FOUND\t|\r\n"
            "| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XOA\t| XA\t| OK\t|\r\n"
            "| Rad Nav Page\t| ILS\t| ILS \t| IDSA\t| XA\t| OK\t|\r\n"
            "| Autotuned ILS\t| ILS\t| ILS \t| IOAL\t| XA\t| OK\t|\r\n"
            "| Deselected Navaid\t| Deselected Navaid\t| VOR \t| XDP\t| XA\t| OK\t|\r\n"
            "| Deselected Navaid\t| Deselected Navaid\t| NDB \t| XNB\t| XA\t| OK\t|\r\n"
            "| Deselected Navaid\t| Deselected Navaid\t| ILS \t| IDUP\t| XB\t| OK\t|\r\n"
            "| Deselected Navaid\t| Deselected Navaid\t| VOR \t| XTC\t| XA\t| OK\t|\r\n");
  EXPECT_EQ(c.notFound, 1);
  // No deselected navaid: no deselected row.
  r.lNbDeselNavaids = 0;
  ElementChecker none(Both());
  none.CheckRadioNavItems(r);
  EXPECT_EQ(none.text.find("Deselected"), std::string::npos);
}

// ---- the check run ----

#include <fstream>
#include <sstream>

#include "drillscan/run.h"
#include "fmgs/fmgsrun.h"
#include "px/clock.h"
#include "run_env.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>

#include "px/fileset.h"
#include "pxtest/killed_save.h"
#include "pxtest/read_only_folder.h"

namespace {

// Records what the run tells its user, so the tests can compare messages, button text and enabled
// states afterwards. The calls with empty bodies belong to the interface but leave no trace here.
class RecordingUi : public RunUi {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> summaries;
  std::string button;
  int32_t pumps = 0;
  int32_t stopAfter = -1;  // pumps before Stop is pressed
  bool printEnabled = false, mainEnabled = true;
  void Message(const std::string& t) override { messages.push_back(t); }
  void WaitCursor(bool) override {}
  void EnableMain(bool on) override { mainEnabled = on; }
  void EnableCheck(bool) override {}
  void ShowCycle(const CycleFields&) override {}
  void StartProgress(int32_t) override {}
  void StopButtonText(const std::string& t) override { button = t; }
  void EnablePrint(bool on) override { printEnabled = on; }
  void Summary(const std::string& t) override { summaries.push_back(t); }
  void Progress(int32_t) override {}
  // The run pumps once after each plan, so stopAfter = 1 stops it behind the first one. The
  // counter is raised before the comparison and starts at 1, so the default of -1 is never met and
  // the run goes to its end.
  bool Pump() override { return ++pumps == stopAfter; }
};

// PLANNER stand-in: a plan with MEMO18.BIN names an airport that no
// database holds.
class FakeStates : public PlanStates {
 public:
  int32_t resets = 0;
  void Bind(HostRecord*, SCompute*) override {}
  void Reset() override { ++resets; }
  int32_t CheckDatabase(ElementChecker&) override { return 0; }
  int32_t CheckPlanner(ElementChecker& c) override {
    if (!fs::exists("MEMO18.BIN")) return 1;
    c.CheckAirport("QQQQ", "XA", "From city", "Primary FPLN");
    return 0;
  }
};

// A radio state file of version 3.2 (through the transfer routine) with
// VOR 1 and ADF 1 tuned.
std::string RadioFile(HostRecord& host, const std::string& vor, const std::string& adf) {
  char t[] = "/tmp/drillscanrnXXXXXX";
  const std::string dir = ::mkdtemp(t);
  // The state file is written into this folder, so it must be set before the save. It stays in the
  // host after the folder is deleted, which does no harm to a run, as that sets the state folder
  // to "." for each plan.
  std::snprintf(host.szStateDir, sizeof host.szStateDir, "%s", dir.c_str());
  Fmgs00Init(INIT_START, &host);
  // The record is global, so it is emptied before the two navaids are set. Initializing it after
  // them would save a file without them.
  radnavstate::InitRadioNavRecord(&host);
  radnavstate::SetNavAid(radnavstate::Ctx().rec, 0, vor, "XA");
  radnavstate::SetNavAid(radnavstate::Ctx().rec, 2, adf, "XA");
  // Code 1003 writes the record to MEMO17.BIN, and the run reads such a file back with 1004.
  EXPECT_EQ(radnavstate::LoadRadioNavState(1003), 0);
  const std::string bytes = pxtest::ReadFile(dir + "/MEMO17.BIN");
  fs::remove_all(dir);
  return bytes;
}

// Each test gets its own folder, holding the plans and the report, and makes it the current one.
// The navigation database is the one shared by the whole program unless a test names another.
class Run : public RunEnv {
 protected:
  void SetUp() override {
    char t[] = "/tmp/drillscanrunXXXXXX";
    root_ = ::mkdtemp(t);
    EnterRunFolder(root_);
    in_.lessonPlansFolder = root_ + "/plans";
    in_.databaseFolder = NavDbFolders::full;
    in_.options = DefaultOptions(root_);
    in_.host = &host_;
  }
  void TearDown() override {
    // The run folder is still the current one here, so it is left before it is removed. Otherwise
    // the process would be standing in a deleted folder, where getcwd fails.
    LeaveRunFolder();
    fs::remove_all(root_);
  }
  void Put(const std::string& rel, const std::string& bytes) {
    fs::path p = fs::path(root_) / rel;
    // The parent folders are created as needed, so naming a file is enough to make its plan
    // folder. An existing file is replaced, and binary mode keeps zero bytes and line ends as
    // given.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string root_;
  RunInput in_;
};

// These repeat the rules and table heading that the run builds from constants of its own unnamed
// namespace, which cannot be reached from here. A change to the report's layout has to be made in
// both places.
const std::string kU(84, '_');
const std::string kH(163, '-');
const std::string kHead = kH + "\r\n| Location\t| Element\t| Type\t| Ident\t| Icao\t| Check result\t|\r\n" +
                          kH + "\r\n";

}  // namespace

TEST(DrillscanHost, HostRecordAndSubstituteCompute) {
  SCompute k;
  FillSubstituteCompute(k);
  // The arguments are far from zero, so the answer 0.0 comes from the substitute and not from a
  // calculation that happens to give it.
  EXPECT_EQ(k.CalcTasFromCas(250.0, 10000.0), 0.0);
  EXPECT_EQ(k.CalcMagVar(2700.0, 300.0), 0.0);
  EXPECT_EQ(k.CalcDistance(0, 0, 60, 0), 0.0);
  HostRecord h;
  // The start folder is cut to 128 characters: of the 200 given, min(200, 128) are copied. The
  // terminating zero comes from the memset that clears the record first, as does the null RadioNav
  // pointer checked below.
  FillHostRecord(h, std::string(200, 'd'), &k);
  EXPECT_EQ(h.lOsKind, 8192);
  EXPECT_EQ(std::string(h.szStatePrefix), "MEMO");
  EXPECT_EQ(std::string(h.szRootDir), std::string(128, 'd'));
  EXPECT_EQ(h.Compute.pRecord, &k);
  EXPECT_EQ(h.RadioNav.pRecord, nullptr);
  EXPECT_EQ(h.lSecOfDay, 0);
}

TEST_F(Run, GoldenReport) {
  const std::string p1 = RadioFile(host_, "XOR", "XQQ");
  std::string p2(3601, '\0');  // version 2.01: the navaid table from offset 0
  // The length is passed explicitly because the text ends in a zero byte, at which a plain literal
  // would be cut. The ident goes to offset 0 and its region to offset 6, where this older layout
  // keeps its first navaid.
  p2.replace(0, 4, std::string("XZZ\0", 4));
  p2.replace(6, 3, std::string("XA\0", 3));
  Put("plans/p1/Descript.txt", "one");
  Put("plans/p1/MEMO17.BIN", p1);
  Put("plans/p2/Descript.txt", "two");
  // The lower-case name must be found as well, since the run looks for state files in any case. If
  // it were not, p2 would show a missing RADIONAV file in place of its XZZ row.
  Put("plans/p2/memo17.bin", p2);
  Put("plans/p3/Descript.txt", "three: its three states read, checked");
  Put("plans/p3/MEMO15.BIN", "x");
  // One byte is enough for this plan to pass. The test for the other edition needs eight bytes for
  // a version and answers false on fewer, and FakeStates only looks for the file and never reads
  // it.
  Put("plans/p3/MEMO18.BIN", "x");
  Put("plans/p3/MEMO17.BIN", RadioFile(host_, "XOR", "XOA"));
  Put("plans/p4/Descript.txt", "four: no row, but not checked");
  // DB.INI without the keys.
  const std::string dbini = pxtest::ReadFile(NavDbFolders::full + "/DB.INI");
  std::ofstream(NavDbFolders::full + "/DB.INI", std::ios::binary) << "[OTHER]\r\nDate=1\r\n";
  Put("report.txt", "OLD");
  RecordingUi ui;
  FakeStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  std::ofstream(NavDbFolders::full + "/DB.INI", std::ios::binary) << dbini;

  // Builds one plan's block in the order the run writes it: title, version, table heading, rows
  // and closing rule. The blank after the plan's path is part of the title line.
  auto plan = [&](const std::string& name, const char* version, const std::string& rows) {
    return kU + "\r\nChecking lesson plan : \r\n" + root_ + "/plans/" + name +
           " \r\nLesson plan created with FMGS A320 version " + version + "\r\n\r\n" + kHead + rows +
           kH + "\r\n";
  };
  // XOR is found in p1 and p3 but has no row, as the default options list only what is missing. A
  // plan without a RADIONAV file, such as p4, gets version 0.00, and it is listed despite having
  // no row because it was not fully read.
  const std::string display =
      "4 lesson plan(s) found.\r\n\r\n" +
      plan("p1", "3.20",
           "DATABASE file not found\r\n"
           "PLANNER file not found\r\n"
           "| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XQQ\t| XA\t| NOT FOUND\t|\r\n") +
      plan("p2", "2.01",
           "DATABASE file not found\r\n"
           "PLANNER file not found\r\n"
           "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XZZ\t| XA\t| NOT FOUND\t|\r\n") +
      plan("p3", "3.20",
           "| Primary FPLN\t| From city\t| AIRPORT \t| QQQQ\t| XA\t| NOT FOUND\t|\r\n") +
      plan("p4", "0.00",
           "DATABASE file not found\r\n"
           "PLANNER file not found\r\n"
           "RADIONAV file not found\r\n");
  EXPECT_EQ(r.display, display);
  // The time in the heading comes from px::LocalNow(), so this exact comparison holds only while
  // the test environment keeps that clock fixed.
  const std::string report = kU +
                             "\r\nReport file generated by Drillscan Version 1.0\r\n"
                             "March 5 2024   14:03:09 \r\n\r\n"
                             "Database used : " + NavDbFolders::full + "\r\n"
                             "Current cycle : From    To   \r\n\r\n"
                             "Lesson plans path : " + root_ + "/plans\r\n\r\n" + display;
  EXPECT_EQ(r.report, report);
  EXPECT_EQ(pxtest::ReadFile(root_ + "/report.txt"), report);
  // Only p3 is checked; the element figure counts every NOT FOUND row of
  // the report, those of p1 and p2 too.
  EXPECT_EQ(r.checked, 1);
  // One miss each from p1, p2 and p3 makes 3. Of the four plans only p3 had its three states read,
  // so 4 - 1 = 3 are counted as not checked.
  EXPECT_EQ(r.notFound, 3);
  EXPECT_EQ(r.summary,
            "1 file(s) checked. 3 element(s) were not found.\r\n3 file(s) not checked.\r\n"
            "Report has been saved");
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Can't find file : DB.ini"});
  EXPECT_EQ(ui.button, "Close");
  EXPECT_TRUE(ui.printEnabled);
  EXPECT_TRUE(ui.mainEnabled);
  EXPECT_EQ(states.resets, 4);
  EXPECT_EQ(Cwd(), root_);
}

TEST_F(Run, CycleOfDbIniInTheReport) {
  Put("plans/p/Descript.txt", "x");
  Put("plans/p/MEMO15.BIN", "x");
  Put("plans/p/MEMO18.BIN", "x");
  Put("plans/p/MEMO17.BIN", RadioFile(host_, "XOR", "XOA"));
  const std::string dbini = pxtest::ReadFile(NavDbFolders::full + "/DB.INI");
  // The Date key carries no year. With 9912 in Ref, the dates expected below are December 1999 and
  // January 2000, the second one past the turn of the year.
  std::ofstream(NavDbFolders::full + "/DB.INI", std::ios::binary)
      << "[ACTIVE_DB]\r\nDate=01DEC-01JAN\r\nRef=AIR9912ABC\r\n";
  RecordingUi ui;
  FakeStates states;
  // FakeStates still reports the airport QQQQ as missing. The miss is counted but leaves no row,
  // and a fully read plan without rows is left out, so the display keeps only its first line while
  // the summary names one element.
  in_.options.bDisplayUnfoundElements = 0;  // no row: the plan is left out
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  std::ofstream(NavDbFolders::full + "/DB.INI", std::ios::binary) << dbini;
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(r.cycle.cycle, 9912);
  EXPECT_NE(r.report.find("Current cycle : From December 01 1999   To   January 01 2000\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(r.display, "1 lesson plan(s) found.\r\n\r\n");
  EXPECT_EQ(r.summary, "1 file(s) checked. 1 element(s) were not found.\r\nReport has been saved");
}

// A RADIONAV file whose version no trainer wrote: the version line keeps
// its form, and the file is refused.
TEST_F(Run, VersionOutOfAllReason) {
  // The version is printed only when it is finite, not negative and below 1000, and each of the
  // first three values breaks one of these rules. Printed as a number, 1e300 would take over 300
  // characters, and the 96-byte line would be cut before its line ends. 999.994 is just inside the
  // limit and prints as 999.99.
  struct Case {
    double v;
    const char* line;
  } cases[] = {{1e300, "version unknown"}, {-2.0, "version unknown"},
               {std::numeric_limits<double>::quiet_NaN(), "version unknown"},
               {999.994, "version 999.99"}};
  for (const Case& k : cases) {
    std::string bytes(3699, '\0');
    // The version is the double in the first eight bytes of the file.
    std::memcpy(bytes.data(), &k.v, 8);
    // The plan of the previous case goes first, so that each run sees one plan only.
    fs::remove_all(root_ + "/plans");
    Put("plans/v/Descript.txt", "v");
    Put("plans/v/MEMO17.BIN", bytes);
    RecordingUi ui;
    FakeStates states;
    const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
    EXPECT_NE(r.display.find(std::string("Lesson plan created with FMGS A320 ") + k.line + "\r\n\r\n" + kH),
              std::string::npos)
        << k.v << r.display;
    // Printing a version and accepting the file are separate steps: the file at 999.99 gets a
    // normal version line and is refused all the same.
    EXPECT_NE(r.display.find("RADIONAV file refused\r\n"), std::string::npos) << r.display;
  }
}

TEST_F(Run, StopKeepsThePreviousReport) {
  for (const char* p : {"a", "b", "c"}) Put(std::string("plans/") + p + "/Descript.txt", "x");
  Put("report.txt", "OLD REPORT");
  RecordingUi ui;
  // Stop takes effect after the first of three plans, since the run pumps at the end of each. That
  // plan has no states, so 0 are checked and 3 - 0 = 3 are not.
  ui.stopAfter = 1;
  FakeStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(states.resets, 1);
  // A stopped run still builds its report for display and printing but does not save it, so the
  // older file has to survive unchanged.
  EXPECT_EQ(pxtest::ReadFile(root_ + "/report.txt"), "OLD REPORT");
  // The one plan reached has no state: none was checked.
  EXPECT_EQ(r.summary, "0 file(s) checked.\r\n3 file(s) not checked.\r\nReport file has not been saved");
  EXPECT_FALSE(r.report.empty());
}

TEST_F(Run, NoPlanOrNoDatabase) {
  RecordingUi ui;
  FakeStates states;
  // The database opens here and the plans folder is what is missing. Exactly one message is
  // expected in each half of the test, which tells the two reasons for not running apart.
  RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"No lesson plan found in this directory"});
  Put("plans/p/Descript.txt", "x");
  in_.databaseFolder = root_ + "/nodb";
  RecordingUi ui2;
  r = CheckLessonPlans(in_, ui2, states, CycleFields{});
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(ui2.messages, std::vector<std::string>{"Error opening database"});
  // The main window is disabled before the run decides whether it can check anything, so it must
  // be enabled again on this path too.
  EXPECT_TRUE(ui2.mainEnabled);
  EXPECT_TRUE(r.report.empty());
}

// The sample listing converted into `folder`, and updated with XWA01 moved
// (WAYPOINT.DB1 gains a row): 0 or the converter's error.
int32_t ConvertSample(const std::string& folder, bool update) {
  std::string listing = pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt");
  // This has to match the sample listing character for character. If that line changes, find gives
  // npos and replace throws std::out_of_range. The replacement has the same length, so the columns
  // behind it do not move.
  const std::string from = "XWA01  XA ENRT                                       N45 40 ";
  if (update) listing.replace(listing.find(from), from.size(), "XWA01  XA ENRT                                       N45 41 ");
  fs::create_directories(folder);
  // The listing is put beside the database folder, so it is not among the files compared later.
  // The folder must exist before this path is used, as the ".." is resolved through it.
  const std::string file = folder + "/../listing.txt";
  EXPECT_TRUE(pxtest::WriteFile(file, listing));
  navconv::SectionTable table;
  int32_t r = navconv::SplitListing(table, file, folder, update);
  if (r == 0)
    r = navconv::Converter(table).ConvertDataBase(folder, update, navconv::AllSwitches(), navconv::kTargetRegionWaypoint);
  // Runs whether or not the steps before it succeeded, while the conversion itself is tried only
  // after a successful split.
  table.DeleteAll(folder);
  return r;
}

// The update run in a child killed once its set took effect and its first
// file is renamed: the folder is left half updated.
void KilledUpdate(const std::string& folder) {
  // A fatal assertion inside a helper only returns from the helper. The caller wraps this call in
  // ASSERT_NO_FATAL_FAILURE, without which the test would go on with a folder that was never left
  // half updated.
  ASSERT_TRUE(pxtest::KilledAfterFirstRename(folder, [&] {
    ConvertSample(folder, true);
  }));
}

// The database files of a folder (not the work files a killed conversion
// leaves), by name.
std::map<std::string, std::string> DatabaseFiles(const std::string& folder) {
  // Sorted by name, so two folders compare equal whatever order the directory iterator visits
  // their files in.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() != ".TXT") out[e.path().filename().string()] = pxtest::ReadFile(e.path().string());
  return out;
}

// A database folder whose update was killed half way: refused with a
// message while it cannot be finished (a read-only folder), then finished
// before the plans are checked, the relations read all of the new one.
TEST_F(Run, AHalfUpdatedDatabaseIsRefusedOrFinished) {
  Put("plans/p/Descript.txt", "x");
  // Both folders start from the same conversion. db then gets the interrupted update and ref the
  // completed one, so ref shows what db must look like once the update has been finished.
  const std::string db = root_ + "/db/NAVDB", ref = root_ + "/ref/NAVDB";
  ASSERT_EQ(ConvertSample(db, false), 0);
  ASSERT_EQ(ConvertSample(ref, false), 0);
  ASSERT_EQ(ConvertSample(ref, true), 0);
  ASSERT_NO_FATAL_FAILURE(KilledUpdate(db));
  const auto left = DatabaseFiles(db);
  // Proves that the kill came before the update was complete. If the two were equal already, the
  // last part of the test would have nothing left to finish.
  ASSERT_TRUE(left != DatabaseFiles(ref));
  in_.databaseFolder = db;
  FakeStates states;
  {
    // The folder is read-only just for this block. Permission to write has to be back for the last
    // run, which finishes the update in the same folder.
    pxtest::ReadOnlyFolder readOnly(db);
    RecordingUi ui;
    const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kHalfUpdatedText});
  }
  EXPECT_TRUE(DatabaseFiles(db) == left);
  {
    // Another program updating the folder now: in use, not half updated.
    pxtest::HeldFolder held(db);
    ASSERT_TRUE(held.Held());
    // The wait for the folder's lock is shortened so the run gives up soon, and set back to 10000
    // right after it. The setting is static and would otherwise carry over into later tests.
    px::FolderLock::SetWait(100);
    RecordingUi ui;
    const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
    px::FolderLock::SetWait(10000);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kInUseText});
  }
  EXPECT_TRUE(DatabaseFiles(db) == left);
  RecordingUi ui;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(std::count(ui.messages.begin(), ui.messages.end(), kHalfUpdatedText), 0);
  EXPECT_TRUE(DatabaseFiles(db) == DatabaseFiles(ref));
  // Counted while the run's database is still the open one, because opening ref on the next line
  // replaces its relations.
  const int32_t rows = BDD_CountNUplet("WAYPOINT");
  ASSERT_EQ(OpenNavDatabase(ref), 0);
  EXPECT_EQ(rows, BDD_CountNUplet("WAYPOINT"));
}

// ---- a plan saved by the A320 libraries ----

#include "database/core.h"
#include "lessonplan/builder.h"
#include "planner/core.h"

namespace {
// The size comes from the array's own type, so the text is cut to N - 1 characters and ended with
// a zero. A plain pointer does not compile here, which rules out a wrong size.
template <size_t N>
void Set(char (&dst)[N], const char* s) {
  std::snprintf(dst, N, "%s", s);
}
}  // namespace

TEST_F(Run, A320PlanChecksAtItsVersion) {
  // The planner record is global, and an earlier test may have set it up already. It is
  // initialized only when that has not happened.
  if (!planner::Ctx().pRec) planner::InitPlannerRecord320(planner::Record());
  FPLN& p = planner::Record().PrimaryFPLN;
  Set(p.szFrom, "XAOR");
  Set(p.szFromIcao, "XA");
  Set(p.szTo, "XADS");
  Set(p.szToIcao, "XA");
  Set(p.szAltn, "XADU");
  Set(p.szAltnIcao, "XA");
  p.lRwySel[0] = 1;
  Set(p.szDepRwy[0], "09L");
  Set(p.szSid[0], "XSID1");
  Set(p.szSid[1], "XDS1");  // the alternate route leaves from XADS
  Set(p.szStar[0], "XSTR1");
  Set(p.szStar[1], "XSTR1");  // not at the alternate XADU
  // The alternate route's runways: its departure at XADS, its arrival at XADU.
  Set(p.ProcRwy[2].szRwy, "36");
  Set(p.ProcRwy[2].szLocIdent, "IDSA");
  Set(p.ProcRwy[2].szIcao, "XA");
  Set(p.ProcRwy[3].szRwy, "09");
  CoRteList& cr = planner::Record().Fields.Pages.CoRte;
  Set(cr.szName, "RTQ01");
  Set(cr.szFrom, "XAOR");
  Set(cr.szTo, "XADS");
  std::memcpy(cr.szFromIcao, "XA", 2);
  // Since the airport is XADS in region XA, asking for it under XB must give a NOT FOUND row for
  // the route's destination. memcpy writes the two letters and no terminating zero.
  std::memcpy(cr.szToIcao, "XB", 2);  // no such region
  database::PilotWpt& w = database::Wpts().Pilot[0];
  // A waypoint of this kind is defined by two places, and each of them is looked up by itself.
  // XWA02 is found and XQQQ is not, so one waypoint gives one row of each kind.
  w.lKind = WPT_KIND_PBX;
  Set(w.szIdent, "PBX01");
  Set(w.szPbxPlace1, "XWA02");
  Set(w.szPbxPlace2, "XQQQ");
  const std::string plan = root_ + "/plans/a320";
  lessonplan::MakePlan(plan);
  ASSERT_EQ(lessonplan::SaveDatabaseState(plan), 0);
  ASSERT_EQ(lessonplan::SavePlannerState(plan), 0);
  radnavstate::RadioNavImage radio{};
  radnavstate::SetNavAid(radio, 0, "XOR", "XA");
  radnavstate::SetIls(radio, 0, "IDSA", "XA");
  // Saving goes through a host record of its own, so host_ reaches the run without anything left
  // by the save.
  HostRecord saver{};
  ASSERT_EQ(lessonplan::SaveRadioNavState(plan, radio, saver), 0);
  // The saved states go; the checker restores them from the files.
  for (char* t : {p.szFrom, p.szTo, p.szAltn, p.szSid[0], p.szSid[1], p.szStar[0], p.szStar[1],
                  p.ProcRwy[2].szRwy, p.ProcRwy[3].szRwy, cr.szFrom, cr.szTo, cr.szFromIcao,
                  cr.szToIcao})
    t[0] = '\0';
  // w refers to the global pilot waypoint, so this empties the very entry the restore fills. If
  // the old values stayed in memory, the rows below could appear without any file having been
  // read.
  w = database::PilotWpt{};

  in_.options.bDisplayFoundElements = 1;
  RecordingUi ui;
  A320States states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  const std::string& d = r.display;
  EXPECT_NE(d.find("version 3.20\r\n"), std::string::npos) << d;
  EXPECT_EQ(d.find("PLANNER file not found"), std::string::npos) << d;
  for (const char* row : {
           "| Database\t| User waypoint\t|  \t| XWA02\t| \t| OK\t|\r\n",
           "| Database\t| User waypoint\t|  \t| XQQQ\t| \t| NOT FOUND\t|\r\n",
           "| From airport\t| From airport\t| AIRPORT \t| XAOR\t| XA\t| OK\t|\r\n",
           "| To airport\t| To airport\t| AIRPORT \t| XADS\t| XB\t| NOT FOUND\t|\r\n",
           "| Primary FPLN\t| From city\t| AIRPORT \t| XAOR\t| XA\t| OK\t|\r\n",
           "| Primary FPLN\t| Alternate dest\t| AIRPORT \t| XADU\t| XA\t| OK\t|\r\n",
           "| Primary FPLN\t| Active departure runway \t| RUNWAY \t| XAOR09L\t| \t| OK \t|\r\n",
           "| Primary FPLN\t| Active departure SID\t| PROC \t| XSID1\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Alternate departure SID\t| PROC \t| XDS1\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Active star\t| PROC \t| XSTR1\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Altn star\t| PROC \t| XSTR1\t| XA\t| NOT FOUND\t|\r\n",
           "| Primary FPLN\t| Altn Departure runway\t| RUNWAY \t| XADS36\t| \t| OK \t|\r\n",
           "| Primary FPLN\t| Alternate To runway ILS\t| ILS \t| IDSA\t| XA\t| OK\t|\r\n",
           "| Primary FPLN\t| Alternate dest runway\t| RUNWAY \t| XADU09\t| \t| OK \t|\r\n",
           "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XOR\t| XA\t| OK\t|\r\n",
           "| Rad Nav Page\t| ILS\t| ILS \t| IDSA\t| XA\t| OK\t|\r\n"})
    EXPECT_NE(d.find(row), std::string::npos) << row << d;
  // The company route's airports are reported ahead of the primary flight plan.
  EXPECT_LT(d.find("| To airport"), d.find("| Primary FPLN")) << d;
  EXPECT_EQ(d.find("XADU36"), std::string::npos) << d;
  EXPECT_EQ(d.find("XADS09"), std::string::npos) << d;
  // The run attaches the radio record to the caller's host, and it remains attached after the run
  // returns.
  EXPECT_EQ(host_.RadioNav.pRecord, &radnavstate::Ctx().rec);
  const std::string board = pxtest::ReadFile(root_ + "/FMGS.EVT");
  // The event file must hold something before the two searches below can mean anything, as an
  // empty one would pass both.
  EXPECT_FALSE(board.empty());
  EXPECT_EQ(board.find("Problem"), std::string::npos) << board;
  EXPECT_EQ(board.find("Unable"), std::string::npos) << board;
}

// The classes tried include both edges of the VOR range 6 to 9, with 5 and 10 beside it, and
// values just outside the handled ones: 0, 16 and -1. QQQ is in no table, so a class that is
// looked up always leaves a NOT FOUND row and a skipped one leaves no text.
TEST_F(Checks, DeselectedNavaidClasses) {
  struct Case {
    int32_t cls;
    const char* type;  // nullptr: no check
  } cases[] = {{0, nullptr},  {1, "ILS "},  {5, "ILS "},  {6, "VOR "},  {7, "VOR "},
               {8, "VOR "},   {9, "VOR "},  {10, "NDB "}, {11, "ILS "}, {14, "ILS "},
               {15, "VOR "},  {16, nullptr}, {-1, nullptr}};
  for (const Case& k : cases) {
    radnavstate::RadioNavImage r{};
    radnavstate::SetDesel(r, 0, "QQQ", "XA", k.cls);
    r.lNbDeselNavaids = 1;
    ElementChecker c(Both());
    c.CheckRadioNavItems(r);
    const std::string row = k.type ? std::string("| Deselected Navaid\t| Deselected Navaid\t| ") +
                                         k.type + "\t| QQQ\t| XA\t| NOT FOUND\t|\r\n"
                                   : "";
    EXPECT_EQ(c.text, row) << k.cls;
  }
}

TEST_F(Run, PlanWithoutDatabaseStateChecksNoPreviousPlaces) {
  // The pilot waypoints are global and keep what earlier tests stored. All of them are emptied, so
  // the saved state of plan a holds the one place set next.
  for (database::PilotWpt& p : database::Wpts().Pilot) p = database::PilotWpt{};
  database::PilotWpt& w = database::Wpts().Pilot[3];
  w.lKind = WPT_KIND_PBD;
  Set(w.szIdent, "PBD01");
  Set(w.szPbdPlace, "XQQQ");
  lessonplan::MakePlan(root_ + "/plans/a");
  ASSERT_EQ(lessonplan::SaveDatabaseState(root_ + "/plans/a"), 0);
  // With the entry emptied again, XQQQ can reach the report only through the file of plan a.
  w = database::PilotWpt{};
  lessonplan::MakePlan(root_ + "/plans/b");
  RecordingUi ui;
  A320States states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  const std::string row = "| Database\t| User waypoint\t|  \t| XQQQ\t| \t| NOT FOUND\t|\r\n";
  const size_t at = r.display.find(row);
  ASSERT_NE(at, std::string::npos) << r.display;
  // A second copy of the row would mean that plan b, which has no DATABASE file, was checked with
  // the places restored for plan a. Resetting the states before each plan prevents that.
  EXPECT_EQ(r.display.find(row, at + 1), std::string::npos) << r.display;
  // Plan b, with no state at all, is named as not checked.
  EXPECT_NE(r.display.find(root_ + "/plans/b \r\nLesson plan created with FMGS A320 version 0.00\r\n\r\n" +
                           kHead + "DATABASE file not found\r\nPLANNER file not found\r\n"
                           "RADIONAV file not found\r\n" + kH + "\r\n"),
            std::string::npos)
      << r.display;
  // Neither plan has its three states: none is checked, and the row shown
  // is counted.
  EXPECT_EQ(r.notFound, 1);
  EXPECT_EQ(r.checked, 0);
}

// PLANNER stand-in that finds everything: a plan with its three states
// reads clean.
class CleanStates : public FakeStates {
 public:
  // Does not look for the file itself. The run calls it only when MEMO18.BIN is a regular file, so
  // a plan without one is still reported as missing its PLANNER state.
  int32_t CheckPlanner(ElementChecker&) override { return 0; }
};

// One clean plan and one whose PLANNER file is missing, its radio state
// naming an NDB the database lacks: the summary counts the NOT FOUND row its
// report lists and names the plan it could not check.
TEST_F(Run, SummaryCountsTheNotFoundRowsOfAPlanNotChecked) {
  Put("plans/clean/Descript.txt", "clean");
  Put("plans/clean/MEMO15.BIN", "x");
  Put("plans/clean/MEMO18.BIN", "x");
  Put("plans/clean/MEMO17.BIN", RadioFile(host_, "XOR", "XOA"));
  Put("plans/noplanner/Descript.txt", "no PLANNER file");
  Put("plans/noplanner/MEMO15.BIN", "x");
  Put("plans/noplanner/MEMO17.BIN", RadioFile(host_, "XOR", "XQQ"));
  RecordingUi ui;
  CleanStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  const std::string row = "| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XQQ\t| XA\t| NOT FOUND\t|\r\n";
  // The row is looked for in the saved file, while the search below goes through the report in
  // memory, so both copies are covered.
  const size_t at = pxtest::ReadFile(root_ + "/report.txt").find(row);
  ASSERT_NE(at, std::string::npos) << r.report;
  // Searches on from just behind the first match to show that there is no second one. The count of
  // 1 in the summary then equals the rows listed.
  EXPECT_EQ(r.report.find("NOT FOUND", r.report.find("NOT FOUND") + 1), std::string::npos) << r.report;
  EXPECT_EQ(r.checked, 1);
  EXPECT_EQ(r.notFound, 1);
  EXPECT_EQ(r.summary,
            "1 file(s) checked. 1 element(s) were not found.\r\n1 file(s) not checked.\r\n"
            "Report has been saved");
}

// A lesson-plans folder typed as a path relative to the start folder: each
// plan's version is read from its own RADIONAV file, though the plan folder
// is the current one while it is checked.
TEST_F(Run, RelativeLessonPlansFolderReadsEachPlansVersion) {
  Put("plans/rel/Descript.txt", "typed relative");
  Put("plans/rel/MEMO17.BIN", RadioFile(host_, "XOR", "XOA"));
  // The run enters the plan folder before it reads the version. From there "plans/rel" would lead
  // to a folder inside the plan that does not exist, and the version would show as 0.00, so it
  // reads from "." instead.
  in_.lessonPlansFolder = "plans";
  RecordingUi ui;
  CleanStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  EXPECT_NE(r.display.find("plans/rel \r\nLesson plan created with FMGS A320 version 3.20\r\n\r\n"),
            std::string::npos)
      << r.display;
  EXPECT_EQ(Cwd(), root_);
}

// A folder standing where a state file should be is not a missing file: the
// plan's lines say the entry was refused, and the run goes on to the next
// plan.
TEST_F(Run, FolderInPlaceOfAStateFileIsRefused) {
  Put("plans/a/Descript.txt", "folders for files");
  // One name is in lower case, so the search in any case is covered for folders too. An entry that
  // is not a regular file is refused before its restore is called, which is why CleanStates, which
  // would accept it, is never asked.
  for (const char* f : {"MEMO15.BIN", "memo18.bin", "MEMO17.BIN"})
    fs::create_directories(root_ + "/plans/a/" + f);
  Put("plans/b/Descript.txt", "clean");
  Put("plans/b/MEMO15.BIN", "x");
  Put("plans/b/MEMO18.BIN", "x");
  Put("plans/b/MEMO17.BIN", RadioFile(host_, "XOR", "XOA"));
  RecordingUi ui;
  CleanStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  EXPECT_NE(r.display.find(root_ + "/plans/a \r\nLesson plan created with FMGS A320 version 0.00\r\n\r\n" +
                           kHead + "DATABASE file refused\r\nPLANNER file refused\r\n"
                           "RADIONAV file refused\r\n" + kH + "\r\n"),
            std::string::npos)
      << r.display;
  EXPECT_EQ(r.checked, 1);
  EXPECT_EQ(r.summary,
            "1 file(s) checked. All elements were found.\r\n1 file(s) not checked.\r\n"
            "Report has been saved");
}

// A database folder that cannot be opened at all (a link that leads back to
// itself, a name past the system's length, a file) is an opening error, not
// a database left half updated by a conversion.
TEST_F(Run, DatabaseFolderThatCannotBeOpened) {
  Put("plans/p/Descript.txt", "x");
  Put("afile", "not a folder");
  // The link points to itself, and creating it works because the target of a symbolic link is not
  // looked up at that moment. Following it later fails.
  fs::create_symlink(root_ + "/loop", root_ + "/loop");
  for (const std::string& db : {root_ + "/loop", root_ + "/" + std::string(5000, 'd'), root_ + "/afile"}) {
    in_.databaseFolder = db;
    RecordingUi ui;
    FakeStates states;
    const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Error opening database"}) << db.substr(0, 80);
    EXPECT_EQ(Cwd(), root_);
  }
}

// A named pipe standing where a state file should be: the run reads
// nothing from it (it would wait there for a writer that never comes) and
// names the files refused. A writer that finds the run waiting on the pipe
// lets it go on and tells.
TEST_F(Run, PipeInPlaceOfAStateFileHoldsNothing) {
  Put("plans/p/Descript.txt", "pipes for files");
  const std::string pipes[2] = {root_ + "/plans/p/MEMO17.BIN", root_ + "/plans/p/MEMO18.BIN"};
  for (const std::string& f : pipes) ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
  // Both flags are shared by the two threads and are therefore atomic. The test thread sets done,
  // and the writer sets waited.
  std::atomic<bool> done{false}, waited{false};
  // Started before the run, since a run blocked on a pipe could never start it. No ASSERT may
  // stand between here and the join: returning early would destroy a thread that is still
  // joinable, which ends the program.
  std::thread writer([&] {
    while (!done) {
      for (const std::string& f : pipes) {
        // Opened for writing without blocking, a pipe fails at once unless some reader has it
        // open. A valid descriptor thus means that the run is reading the pipe, and closing it
        // gives the run an end of file, so that the test fails and does not hang.
        const int fd = ::open(f.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          waited = true;
          ::close(fd);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  RecordingUi ui;
  CleanStates states;
  const RunResult r = CheckLessonPlans(in_, ui, states, CycleFields{});
  // The writer loops until this is set, so it has to come before the join. After the join, waited
  // has its final value.
  done = true;
  writer.join();
  EXPECT_FALSE(waited);
  // Three entries give two different outcomes: MEMO15.BIN does not exist and is reported as not
  // found, while the two pipes exist without being regular files and are refused.
  EXPECT_NE(r.display.find("Lesson plan created with FMGS A320 version 0.00\r\n\r\n" + kHead +
                           "DATABASE file not found\r\nPLANNER file refused\r\n"
                           "RADIONAV file refused\r\n"),
            std::string::npos)
      << r.display;
}
