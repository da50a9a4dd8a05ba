// DATABASE.so in the in-process host: start with and without a database
// folder, the table library bound by name, the layout test and the binding
// of the neighbour modules (kit fakes).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fmgs/module.h"
#include "navdb/navdb.h"
#include "pxkit/fake.h"
#include "pxtest/test_host.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "tabulon/bdd.h"

namespace {

// The fakes' fill step does nothing, because the binding tests need a neighbour that can be found
// and not one that holds data.
template <class R>
void NoFill(R&) {}

using FakeMcdu = pxkit::Fake<SMcdu, fmgs::kModMcdu, NoFill<SMcdu>>;
using FakeMcdu2 = pxkit::Fake<SMcdu, fmgs::kModMcdu2, NoFill<SMcdu>>;
using FakeModelAv = pxkit::Fake<SModelAv, fmgs::kModModelAv, NoFill<SModelAv>>;
using FakeSteerer = pxkit::Fake<SSteerer, fmgs::kModSteerer, NoFill<SSteerer>>;
using FakeRadioNav = pxkit::Fake<SRadioNav, fmgs::kModRadioNav, NoFill<SRadioNav>>;
using FakePlanner = pxkit::Fake<SPlanner, fmgs::kModPlanner, NoFill<SPlanner>>;
using FakeCompute = pxkit::Fake<SCompute, fmgs::kModCompute, NoFill<SCompute>>;

// Gives an empty string when getcwd fails, so a comparison with the root folder then fails as a
// normal expectation.
std::string Cwd() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

// Runs the real module library in a host rooted in a temporary folder. The order matters: MakeHost
// creates host_, which Db and SetDbFolder dereference, then SetDbFolder names the folder, then
// Start makes the module read it. The BDD_ calls in the tests look at the same table memory as the
// module, and that memory outlives a single test, hence the deletions before some starts.
class DatabaseModule : public ::testing::Test {
 protected:
  // A root whose DATABASE\Tabulon folder holds the table library (or `tabulon`).
  void MakeHost(const std::string& tabulon = PXT_TABULON) {
    pxtest::TestHost::Options o;
    o.debugOutput = "file";
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
    ::mkdir((dir_ / "DATABASE").c_str(), 0755);
    ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
    // An empty name leaves the Tabulon folder in place without a library in it, the case
    // MissingTableLibrary starts from.
    if (!tabulon.empty()) {
      // symlink fails when the name already exists, so a test that calls MakeHost twice on one
      // root must remove the link in between.
      ASSERT_EQ(::symlink(tabulon.c_str(), (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()), 0);
    }
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModDatabase, PXT_DATABASE));
  }
  // Reads the pointer from the host record at each call. The module publishes it during Start,
  // even when Start answers 1020 for a missing database.
  SDatabase* Db() { return static_cast<SDatabase*>(host_->Record().Database.pRecord); }
  void SetDbFolder(const std::string& folder) {
    // Slot 0 is the folder opened while lActiveDb is left alone; RecordStartValues selects slot 1
    // instead. A path longer than kPathMax - 1 characters would be cut.
    std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());
  }
  // A database folder with the sample navigation database.
  std::string WriteSample() {
    const std::string folder = dir_ / "NAVDB";
    ::mkdir(folder.c_str(), 0755);
    // Writing also leaves relations in the table library's memory, so a test that wants to prove
    // the open has to delete one first.
    EXPECT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), folder), 0);
    return folder;
  }
  // Ends the host while its root folder still exists. A test that has already reset host_ is fine
  // here, as resetting an empty pointer does nothing.
  void TearDown() override { host_.reset(); }

  // Declared before host_, so it is destroyed after it and the folder outlasts the host on that
  // path too.
  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
};

TEST_F(DatabaseModule, WithoutFolderCreatesTheEmptySchema) {
  MakeHost();
  // A MORA left in memory by an earlier test would make the attribute checks below pass without
  // Start having created it.
  BDD_DeleteRelation("MORA");
  EXPECT_EQ(host_->Start(), 0);
  ASSERT_NE(Db(), nullptr);
  for (const char* rel : {"WAYPOINT", "VOR", "ILS", "NDB", "AIRPORT", "RUNWAY", "COROUTE", "PROC",
                          "HOLDPATT", "AIRWAYS", "ALTDEST", "MORA"}) {
    EXPECT_EQ(BDD_CountNUplet(rel), 0) << rel;
    // A row count of 0 does not show that a relation exists; having attributes does.
    EXPECT_GT(BDD_CountAttribut(rel), 0) << rel;
  }
  EXPECT_EQ(BDD_CountAttribut("MORA"), 3);
  // With no MORA row to answer from, the service gives -1, which cannot be taken for an altitude
  // of 0.
  EXPECT_EQ(Db()->GetMora(2700.0, 300.0), -1);
  EXPECT_EQ(Db()->CountRwys("XAOR", "XA"), 0);
  EXPECT_EQ(Db()->CmdDupNames(5), 1022);
}

TEST_F(DatabaseModule, OpensTheSavedDatabaseAndComesBackToTheRoot) {
  MakeHost();
  const navdb::NavDb sample = navdb::SampleNavDb();
  SetDbFolder(WriteSample());
  BDD_DeleteRelation("VOR");  // memory holds nothing until the open
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  // The process has one working directory for everything in it, so an open that left it in the
  // database folder would change what later relative paths mean.
  EXPECT_EQ(Cwd(), dir_.Path());
  // The expected counts come from the sample itself, so rows added to it need no change here.
  EXPECT_EQ(BDD_CountNUplet("VOR"), static_cast<int32_t>(sample[navconv::kVor].rows.size()));
  EXPECT_EQ(BDD_CountNUplet("PROC"), static_cast<int32_t>(sample[navconv::kProc].rows.size()));
  EXPECT_EQ(BDD_CountNUplet("MORA"), static_cast<int32_t>(sample[navconv::kMora].rows.size()));
}

TEST_F(DatabaseModule, NavaidServicesAnswerOnTheSavedDatabase) {
  MakeHost();
  const navdb::NavDb sample = navdb::SampleNavDb();
  SetDbFolder(WriteSample());
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  BddNavaid vor{};
  int32_t tuple = -1;
  EXPECT_EQ(Db()->SelVorIdent("XSA", "XA", &vor, &tuple), 0);
  // The tuple is the row's index in the relation, which matches the order of the rows in the
  // sample. Starting from -1 shows that the service wrote it.
  EXPECT_EQ(tuple, sample.Find(navconv::kVor, 0, "XSA"));
  EXPECT_STREQ(vor.szDmeIdent, "XSA");
  BddRunway rwy{};
  EXPECT_EQ(Db()->GetRwy("XADS", "XA", "RW36", &rwy), 0);
  EXPECT_STREQ(rwy.szLocIdent, "IDSA");
  // The count call makes the selection and GetAptInBox copies it out. The copy takes no length, so
  // the array must hold at least the number counted, here 4. Bounds are in minutes of arc:
  // latitude 2700 to 2760 is 45 to 46 degrees north.
  ASSERT_EQ(Db()->CountAptInBox(2700.0, 2760.0, 240.0, 300.0), 4);
  BddMapPoint apts[4] = {};
  EXPECT_EQ(Db()->GetAptInBox(apts), 0);
  EXPECT_STREQ(apts[3].szIdent, "XACN");
}

TEST_F(DatabaseModule, RunwayAndProcedureSlotsAnswerFromTheDatabase) {
  MakeHost();
  SetDbFolder(WriteSample());
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  ASSERT_EQ(Db()->CountSids("XAOR", "XA"), 3);
  // GetSidList gets the address of the first name and writes the names back to back, 7 bytes each:
  // up to 6 characters and the terminator. Checking sids[2] as well as sids[0] proves that stride.
  char sids[3][7];
  ASSERT_EQ(Db()->GetSidList(sids[0]), 0);
  EXPECT_STREQ(sids[0], "XSID1");
  EXPECT_STREQ(sids[2], "XSID3");
  ASSERT_EQ(Db()->CountRwys("XAOR", "XA"), 3);
  BddRunway rwys[3];
  ASSERT_EQ(Db()->GetRwyList(rwys), 0);
  EXPECT_STREQ(rwys[2].szRwy, "27R");
}

TEST_F(DatabaseModule, MissingDatabaseGivesTheNewsLine) {
  MakeHost();
  // The folder exists but is empty, so what fails is finding the FMGS file and not entering the
  // folder.
  const std::string folder = dir_ / "EMPTY";
  ::mkdir(folder.c_str(), 0755);
  SetDbFolder(folder);
  EXPECT_EQ(host_->Start(), 1020);
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 1020);
  // The line joins folder and file with a backslash, although the folder part has the slashes of
  // this platform.
  EXPECT_NE(host_->Events().find("Data base '" + folder + "\\FMGS' not found. (Error #8)"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Cwd(), dir_.Path());
  // The record is published and its services set all the same (on a
  // library memory without an earlier test's procedures).
  ASSERT_NE(Db(), nullptr);
  // CountSids reads the shared table memory, so procedures loaded by an earlier test would
  // otherwise be counted.
  BDD_DeleteRelation("PROC");
  EXPECT_EQ(Db()->CountSids("XAOR", "XA"), 0);
}

TEST_F(DatabaseModule, WrongShapeIsRefusedLikeAMissingDatabase) {
  MakeHost();
  const std::string folder = WriteSample();
  // Rewrite WAYPOINT as the other target has it: TYPE (short) in place of REGION.
  ASSERT_EQ(BDD_NewRelation("WAYPOINT"), BDD_OK);
  // Same five positions as the sample's rows, but attribute 4 is a short here where the sample has
  // the region text.
  const char* names[] = {"IDENT", "ICAO", "LATITUDE", "LONGITUDE", "TYPE"};
  const uint8_t types[] = {BDD_STRING, BDD_STRING, BDD_FLOAT, BDD_FLOAT, BDD_SHORT};
  for (int16_t a = 0; a < 5; ++a)
    ASSERT_EQ(BDD_CreateAttribut("WAYPOINT", a, types[a], names[a], nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet("WAYPOINT", BDD_LAST), BDD_OK);
  ASSERT_EQ(bdd::ModifyShort("WAYPOINT", 0, 4, 0x31), BDD_OK);
  // Replaces just the WAYPOINT file. The rest of the folder stays the valid sample, so the refusal
  // can come from nothing but this relation's shape.
  ASSERT_EQ(BDD_SaveFileRelation("WAYPOINT", (folder + "/WAYPOINT").c_str()), BDD_OK);
  SetDbFolder(folder);
  EXPECT_EQ(host_->Start(), 1020);
  // Same result and wording as for a missing database; the number tells them apart, #100 here
  // against #8 for the empty folder.
  EXPECT_NE(host_->Events().find("Data base '" + folder + "\\FMGS' not found. (Error #100)"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Cwd(), dir_.Path());
}

TEST_F(DatabaseModule, MissingTableLibrary) {
  MakeHost("");
  // 2400 means the library could not be loaded. The next test gets 2401, where it loads but lacks
  // a function the module binds by name.
  EXPECT_EQ(host_->Start(), 2400);
  EXPECT_NE(host_->Events().find("Tabulon"), std::string::npos) << host_->Events();
}

TEST_F(DatabaseModule, MissingExportOfTheTableLibrary) {
  MakeHost(PXT_TABULON_PARTIAL);
  EXPECT_EQ(host_->Start(), 2401);
  EXPECT_NE(host_->Events().find("Function 'BDD_CreateAttribut' not found."), std::string::npos)
      << host_->Events();
}

// A caller passes its own number and where it believes the record's first and last words are. Both
// addresses must match the module's, so a caller built with another record layout is refused with
// 1010. The test moves one address at a time to show that each is compared.
TEST_F(DatabaseModule, LayoutTest) {
  MakeHost();
  ASSERT_EQ(host_->Start(), 0);
  SDatabase* db = Db();
  FmgsTestFn test = host_->Record().Database.pfnTest;
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, &db->lEndWord), 0);
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, &db->lSide), 1010);
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lIdentFound[0], &db->lEndWord), 1010);
  EXPECT_NE(host_->Events().find("This module is not compatible with DATABASE."),
            std::string::npos);
  // With cSuspend at 1 even the right addresses are refused, while 2 lets them pass.
  // RefusingNeighbourFailsTheBinding uses the same value to make a fake refuse.
  host_->Record().Database.cSuspend = 1;
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, &db->lEndWord), 1010);
  host_->Record().Database.cSuspend = 2;
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, &db->lEndWord), 0);
  host_->Record().Database.cSuspend = 0;
  FmgsExecFn exec = host_->Record().Database.pfnExec;
  EXPECT_EQ(exec(1002), 0);
  // Codes such as 7 here and 999 below answer 0, so a host may send them without the module
  // reporting an error.
  EXPECT_EQ(exec(7), 0);
  FmgsInitFn init = host_->Record().Database.pfnInit;
  EXPECT_EQ(init(1002, &host_->Record()), 0);
  EXPECT_EQ(init(999, &host_->Record()), 0);
  EXPECT_EQ(init(1003, &host_->Record()), 0);
}

TEST_F(DatabaseModule, RecordStartValues) {
  MakeHost();
  HostRecord& h = host_->Record();
  // Set before Start, because the module chooses the active database while starting. With 1
  // active, slot 0 becomes the second one.
  h.Database.lActiveDb = 1;
  std::strcpy(h.Database.szDbDate[0], "01JAN29JAN");
  std::strcpy(h.Database.szDbDate[1], "29JAN26FEB");
  ASSERT_EQ(host_->Start(), 0);  // folder 1 is empty: the empty schema
  SDatabase* db = Db();
  EXPECT_EQ(db->Header.pFirst, &db->lFirstWord);
  EXPECT_EQ(db->Header.pLast, &db->lEndWord);
  // Pointers are compared, not texts: the field shows the host's own date buffer, so a later
  // change there is seen without a copy.
  EXPECT_EQ(db->dfActiveDate.pValue, h.Database.szDbDate[1]);
  EXPECT_EQ(db->dfSecondDate.pValue, h.Database.szDbDate[0]);
  EXPECT_EQ(db->dfActiveDate.lState, 8);
  EXPECT_EQ(db->dfActiveDate.lFormat, 3);
  EXPECT_EQ(db->dfNbStoredWpts.pValue, &db->lNbStoredWpts);
  EXPECT_EQ(db->dfNbStoredWpts.lFormat, 1);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(db->WptEntry[s].lClass, 101);
    EXPECT_EQ(db->lStoreWptEntry[s], 1);
  }
  // The fields of both sides are interleaved as 2 * field + side, so field 1 of side 1 is at index
  // 3 and field 11 of side 0 at 22.
  EXPECT_EQ(db->dfWptEntry[2 * 1 + 1].lFormat, 4);  // latitude field of side 1
  EXPECT_EQ(db->dfWptEntry[2 * 11].lFormat, 2);
  // A bearing field takes the degrees and the flag word: writing both into
  // every bearing field changes no other field's value.
  for (int s = 0; s < 2; ++s) {
    *static_cast<int32_t*>(db->dfWptEntry[2 * 11 + s].pValue) = 7;
    // Writes all bearing fields of the side before any is read back. Field f gets 100 + f, so if
    // two fields shared storage, the later write would show in the earlier one in the second loop.
    for (int f = 0; f < 12; ++f)
      if (db->dfWptEntry[2 * f + s].lFormat == 23)
        *static_cast<BddBearing*>(db->dfWptEntry[2 * f + s].pValue) = BddBearing{100.0 + f, 1};
    for (int f = 0; f < 12; ++f) {
      if (db->dfWptEntry[2 * f + s].lFormat == 23) {
        EXPECT_DOUBLE_EQ(static_cast<BddBearing*>(db->dfWptEntry[2 * f + s].pValue)->dDeg, 100.0 + f)
            << "field " << f << " side " << s;
      }
    }
    // Field 11 was set to 7 before the bearings, so a bearing whose flag word ran into it would
    // have changed it.
    EXPECT_EQ(*static_cast<int32_t*>(db->dfWptEntry[2 * 11 + s].pValue), 7) << "side " << s;
  }
  EXPECT_EQ(db->dfDupNames[1][4][3].lFormat, 3);
  EXPECT_NE(db->dfDupNames[1][4][3].pValue, nullptr);
}

class DatabaseBinding : public DatabaseModule {
 protected:
  // Registers the fakes and starts the host. The default leaveOut of -1 matches no module, so all
  // five neighbours after the MCDUs are present. Start must answer 0 even with a neighbour left
  // out, as its absence shows at Bind.
  void Register(bool mcdu, bool mcdu2, int32_t leaveOut = -1) {
    MakeHost();
    if (mcdu) FakeMcdu::Register(*host_);
    if (mcdu2) FakeMcdu2::Register(*host_);
    if (leaveOut != fmgs::kModModelAv) FakeModelAv::Register(*host_);
    if (leaveOut != fmgs::kModSteerer) FakeSteerer::Register(*host_);
    if (leaveOut != fmgs::kModRadioNav) FakeRadioNav::Register(*host_);
    if (leaveOut != fmgs::kModPlanner) FakePlanner::Register(*host_);
    if (leaveOut != fmgs::kModCompute) FakeCompute::Register(*host_);
    ASSERT_EQ(host_->Start(), 0) << host_->Events();
  }
  // Calls the module's own init entry, so the result is that of DATABASE alone.
  int32_t Bind() { return host_->Record().Database.pfnInit(INIT_BIND, &host_->Record()); }
};

TEST_F(DatabaseBinding, BindsEveryNeighbour) {
  Register(true, true);
  EXPECT_EQ(Bind(), 0) << host_->Events();
}

TEST_F(DatabaseBinding, SecondMcduIsOptional) {
  Register(true, false);
  EXPECT_EQ(Bind(), 0) << host_->Events();
  // The missing second MCDU must also leave no line in the events, not just a good result.
  EXPECT_EQ(host_->Events().find("not found"), std::string::npos) << host_->Events();
}

TEST_F(DatabaseBinding, FirstMcduIsNeeded) {
  Register(false, false);
  EXPECT_EQ(Bind(), 1010);
  EXPECT_NE(host_->Events().find("Module MCDU not found."), std::string::npos) << host_->Events();
}

TEST_F(DatabaseBinding, EachOtherNeighbourIsNeeded) {
  struct Case {
    int32_t module;
    const char* text;
  } cases[] = {{fmgs::kModModelAv, "Module MODELAV not found."},
               {fmgs::kModSteerer, "Module STEERER not found."},
               {fmgs::kModRadioNav, "Module RADIONAV not found."},
               {fmgs::kModPlanner, "Module PLANNER not found."},
               {fmgs::kModCompute, "Module COMPUTE not found."}};
  for (const Case& c : cases) {
    Register(true, false, c.module);
    EXPECT_EQ(Bind(), 1010) << c.text;
    EXPECT_NE(host_->Events().find(c.text), std::string::npos) << host_->Events();
    // Each case needs a fresh host on the same root. The host goes first, then its event file, so
    // the text searched for is from this case, and the link, which MakeHost could not create again
    // otherwise.
    host_.reset();
    std::remove((dir_ / "FMGS.EVT").c_str());
    std::remove((dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());
  }
}

TEST_F(DatabaseBinding, RefusingNeighbourFailsTheBinding) {
  Register(true, false);
  // The fake is registered and found, so the binding gets as far as its layout test and reports
  // that instead of "not found".
  host_->Record().Planner.cSuspend = 1;  // its layout test refuses
  EXPECT_EQ(Bind(), 1010);
  EXPECT_NE(host_->Events().find("This module is not compatible with PLANNER."),
            std::string::npos)
      << host_->Events();
}

TEST_F(DatabaseModule, UnloadsTheTableLibraryAtTheEnd) {
  MakeHost();
  ASSERT_EQ(host_->Start(), 0);
  EXPECT_EQ(host_->End(), 0);
  // A second INIT_END, sent after the host has already ended, must still answer 0.
  EXPECT_EQ(host_->Record().Database.pfnInit(INIT_END, &host_->Record()), 0);
}

}  // namespace

TEST_F(DatabaseModule, StateFileThroughTheHostServices) {
  MakeHost();
  SetDbFolder(WriteSample());
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  const std::string memo = dir_ / "MEMO";
  ::mkdir(memo.c_str(), 0755);
  ASSERT_EQ(host_->Save(memo, "M"), 0);
  const std::string file = memo + "/M15.BIN";
  std::string bytes = pxtest::ReadFile(file);
  ASSERT_EQ(bytes.size(), 19549u);
  // Set after the save, whose file holds 0 here. A 2 therefore means the restore changed nothing,
  // and a 0 that it was taken.
  Db()->lNbDup[0] = 2;  // a value the refused restores keep

  // A missing file: the host's line, nothing changed.
  EXPECT_EQ(host_->Restore(memo, "X"), 0);
  EXPECT_NE(host_->Events().find("Unable to open file"), std::string::npos) << host_->Events();
  EXPECT_EQ(Db()->lNbDup[0], 2);

  // A cut file: DATABASE's own 2004 line, nothing changed.
  ASSERT_TRUE(pxtest::WriteFile(file, bytes.substr(0, 100)));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_NE(host_->Events().find("DATABASE state file refused: item 3 missing."),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Db()->lNbDup[0], 2);

  // The whole file is taken.
  ASSERT_TRUE(pxtest::WriteFile(file, bytes));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_EQ(Db()->lNbDup[0], 0);
}

// The fuzzer's file whose pilot navaid bearing is not a number (a reproducer
// of the corpus) through the host's state-file service: refused with 2004,
// the state kept as it was.
TEST_F(DatabaseModule, APilotNavaidBearingThatIsNoNumberIsRefused) {
  MakeHost();
  SetDbFolder(WriteSample());
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  const std::string memo = dir_ / "MEMO";
  ::mkdir(memo.c_str(), 0755);
  ASSERT_EQ(host_->Save(memo, "M"), 0);
  const std::string before = pxtest::ReadFile(memo + "/M15.BIN");
  const std::string bad = pxtest::ReadFile(PXT_FUZZ_CORPUS "/database_state/finding-navaid-bearing-nan");
  // One navaid stored; its bearing (the table at 4256, 112 bytes a navaid,
  // the bearing at 40) NaN.
  ASSERT_EQ(bad.size(), 19669u);
  int32_t navaids;
  // Copied out with memcpy because the file is a plain run of bytes with no alignment promised.
  // These checks fail first if the corpus file no longer has the expected layout.
  std::memcpy(&navaids, bad.data() + 88, 4);
  ASSERT_EQ(navaids, 1);
  double bearing;
  std::memcpy(&bearing, bad.data() + 4256 + 40, 8);
  ASSERT_TRUE(std::isnan(bearing));

  // Takes the place of the good file just saved, so Restore finds it under the same name.
  ASSERT_TRUE(pxtest::WriteFile(memo + "/M15.BIN", bad));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_NE(host_->Events().find("DATABASE  : 2004   ==> DATABASE state file refused: pilot navaid bearing nan "
                                 "out of range.\n"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Db()->lNbStoredNavaids, 0);
  // Saving again and comparing with the first file covers the whole saved state, not only the
  // navaid count.
  ASSERT_EQ(host_->Save(memo, "N"), 0);
  EXPECT_TRUE(pxtest::ReadFile(memo + "/N15.BIN") == before);
}
