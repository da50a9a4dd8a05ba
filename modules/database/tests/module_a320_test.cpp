// The A320 DATABASE.so in the A320 in-process host: start with and without a
// database folder (with and without MORA), the layout test against the
// A330/A340 declaration, and the binding of its neighbours without STEERER.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "pxtest/held_folder.h"
#include "fmgs/module.h"
#include "navdb/navdb.h"
#include "px/fileset.h"
#include "pxkit/fake.h"
#include "pxtest/read_only_folder.h"
#include "pxtest/test_host.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "tabulon/bdd.h"
#include "pxtest/killed_save.h"

#ifndef FMGS_EDITION_A320
#error "the A320 module tests build against the A320 edition"
#endif

namespace dbtest {
size_t A330DatabaseEndOffset();
}

namespace {

template <class R>
void NoFill(R&) {}

using FakeMcdu = pxkit::Fake<SMcdu, fmgs::kModMcdu, NoFill<SMcdu>>;
using FakeModelAv = pxkit::Fake<SModelAv, fmgs::kModModelAv, NoFill<SModelAv>>;
using FakeRadioNav = pxkit::Fake<SRadioNav, fmgs::kModRadioNav, NoFill<SRadioNav>>;
using FakePlanner = pxkit::Fake<SPlanner, fmgs::kModPlanner, NoFill<SPlanner>>;
using FakeCompute = pxkit::Fake<SCompute, fmgs::kModCompute, NoFill<SCompute>>;

constexpr const char* kRelations11[] = {"WAYPOINT", "VOR",     "ILS",      "NDB",
                                        "AIRPORT",  "RUNWAY",  "COROUTE",  "PROC",
                                        "HOLDPATT", "AIRWAYS", "ALTDEST"};

class Database320 : public ::testing::Test {
 protected:
  void MakeHost() {
    pxtest::TestHost::Options o;
    o.debugOutput = "file";
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
    ::mkdir((dir_ / "DATABASE").c_str(), 0755);
    ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
    ASSERT_EQ(::symlink(PXT_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()), 0);
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModDatabase, PXT_DATABASE));
  }
  SDatabase* Db() { return static_cast<SDatabase*>(host_->Record().Database.pRecord); }
  void SetDbFolder(const std::string& folder) {
    std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());
  }
  // A folder with the sample database, its MORA relation left out or not.
  std::string WriteSample(bool withMora) {
    const std::string folder = dir_ / "NAVDB";
    ::mkdir(folder.c_str(), 0755);
    EXPECT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), folder), 0);
    if (!withMora) {
      EXPECT_EQ(BDD_DeleteRelation("MORA"), BDD_OK);
      EXPECT_EQ(BDD_SaveFileBDD((folder + "/FMGS").c_str()), BDD_OK);
    }
    // Memory holds nothing until the open.
    BDD_DeleteRelation("VOR");
    BDD_DeleteRelation("MORA");
    return folder;
  }
  void TearDown() override { host_.reset(); }

  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
};

TEST_F(Database320, WithoutFolderCreatesElevenEmptyRelations) {
  MakeHost();
  BDD_DeleteRelation("MORA");
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  ASSERT_NE(Db(), nullptr);
  for (const char* rel : kRelations11) {
    EXPECT_EQ(BDD_CountNUplet(rel), 0) << rel;
    EXPECT_GT(BDD_CountAttribut(rel), 0) << rel;
  }
  EXPECT_LE(BDD_CountAttribut("MORA"), 0);  // not created
  EXPECT_EQ(Db()->CountRwys("XAOR", "XA"), 0);
}

TEST_F(Database320, OpensADatabaseWithAndWithoutMora) {
  const navdb::NavDb sample = navdb::SampleNavDb();
  for (bool withMora : {true, false}) {
    MakeHost();
    SetDbFolder(WriteSample(withMora));
    EXPECT_EQ(host_->Start(), 0) << host_->Events();
    EXPECT_EQ(BDD_CountNUplet("VOR"), static_cast<int32_t>(sample[navconv::kVor].rows.size()))
        << withMora;
    EXPECT_EQ(host_->Events().find("Problem"), std::string::npos) << host_->Events();
    BddRunway rwy{};
    EXPECT_EQ(Db()->GetRwy("XAOR", "XA", "RW09R", &rwy), 0);
    EXPECT_EQ(rwy.lBearing, -90);
    host_.reset();
    std::remove((dir_ / "FMGS.EVT").c_str());
    std::remove((dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());
  }
}

TEST_F(Database320, LayoutTestRefusesTheA330Declaration) {
  MakeHost();
  ASSERT_EQ(host_->Start(), 0);
  SDatabase* db = Db();
  FmgsTestFn test = host_->Record().Database.pfnTest;
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, &db->lEndWord), 0);
  const size_t a330 = dbtest::A330DatabaseEndOffset();
  ASSERT_NE(a330, static_cast<size_t>(reinterpret_cast<char*>(&db->lEndWord) -
                                      reinterpret_cast<char*>(&db->lFirstWord)));
  EXPECT_EQ(test(fmgs::kModPlanner, &db->lFirstWord, reinterpret_cast<char*>(&db->lFirstWord) + a330),
            1010);
}

class Database320Binding : public Database320 {
 protected:
  void Register(int32_t leaveOut = -1) {
    MakeHost();
    FakeMcdu::Register(*host_);
    if (leaveOut != fmgs::kModModelAv) FakeModelAv::Register(*host_);
    if (leaveOut != fmgs::kModRadioNav) FakeRadioNav::Register(*host_);
    if (leaveOut != fmgs::kModPlanner) FakePlanner::Register(*host_);
    if (leaveOut != fmgs::kModCompute) FakeCompute::Register(*host_);
    ASSERT_EQ(host_->Start(), 0) << host_->Events();
  }
  int32_t Bind() { return host_->Record().Database.pfnInit(INIT_BIND, &host_->Record()); }
};

TEST_F(Database320Binding, BindsWithoutSteerer) {
  Register();
  EXPECT_EQ(Bind(), 0) << host_->Events();
  EXPECT_EQ(host_->Events().find("not found"), std::string::npos) << host_->Events();
}

TEST_F(Database320Binding, EachNeighbourIsNeeded) {
  struct Case {
    int32_t module;
    const char* text;
  } cases[] = {{fmgs::kModModelAv, "Module MODELAV not found."},
               {fmgs::kModRadioNav, "Module RADIONAV not found."},
               {fmgs::kModPlanner, "Module PLANNER not found."},
               {fmgs::kModCompute, "Module COMPUTE not found."}};
  for (const Case& c : cases) {
    Register(c.module);
    EXPECT_EQ(Bind(), 1010) << c.text;
    EXPECT_NE(host_->Events().find(c.text), std::string::npos) << host_->Events();
    host_.reset();
    std::remove((dir_ / "FMGS.EVT").c_str());
    std::remove((dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());
  }
}

}  // namespace

namespace {

// Init 1003 and 1004 of the A320 DATABASE.so through the host's state-file
// service: the 3.205 file, a missing file, a cut one and a whole one.
TEST_F(Database320, StateFileThroughTheHostServices) {
  MakeHost();
  SetDbFolder(WriteSample(true));
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  const std::string memo = dir_ / "MEMO";
  ::mkdir(memo.c_str(), 0755);
  ASSERT_EQ(host_->Save(memo, "M"), 0);
  const std::string file = memo + "/M15.BIN";
  const std::string bytes = pxtest::ReadFile(file);
  ASSERT_EQ(bytes.size(), 16124u);
  double version;
  std::memcpy(&version, bytes.data(), 8);
  EXPECT_EQ(version, 3.205);
  Db()->lNbDup[1] = 2;  // a value the refused restores keep

  EXPECT_EQ(host_->Restore(memo, "X"), 0);
  EXPECT_NE(host_->Events().find("Unable to open file"), std::string::npos) << host_->Events();
  EXPECT_EQ(Db()->lNbDup[1], 2);

  ASSERT_TRUE(pxtest::WriteFile(file, bytes.substr(0, 1500)));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_NE(host_->Events().find("DATABASE state file refused: item 9 missing."),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Db()->lNbDup[1], 2);

  ASSERT_TRUE(pxtest::WriteFile(file, bytes));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_EQ(Db()->lNbDup[1], 0);
}

// A file of the trainer's A320 writer with one pilot navaid, its bearing
// (one long of whole degrees) past 360: refused with 2004 through the host's
// state-file service, the state kept as it was.
TEST_F(Database320, APilotNavaidBearingOutOfRangeIsRefused) {
  MakeHost();
  SetDbFolder(WriteSample(true));
  ASSERT_EQ(host_->Start(), 0) << host_->Events();
  const std::string memo = dir_ / "MEMO";
  ::mkdir(memo.c_str(), 0755);
  ASSERT_EQ(host_->Save(memo, "M"), 0);
  const std::string before = pxtest::ReadFile(memo + "/M15.BIN");
  std::string bad = pxtest::ReadFile(PXT_FUZZ_CORPUS "/database_state_a320/filled");
  // The navaid table after 20 waypoint images of 88 bytes from 1456; the
  // bearing at 40 of the first navaid.
  constexpr size_t kBearingAt = 1456 + 20 * 88 + 40;
  ASSERT_EQ(bad.size(), 16364u);
  int32_t navaids, bearing;
  std::memcpy(&navaids, bad.data() + 88, 4);
  std::memcpy(&bearing, bad.data() + kBearingAt, 4);
  ASSERT_EQ(navaids, 1);
  ASSERT_EQ(bearing, 90);
  bearing = 361;
  std::memcpy(bad.data() + kBearingAt, &bearing, 4);

  ASSERT_TRUE(pxtest::WriteFile(memo + "/M15.BIN", bad));
  EXPECT_EQ(host_->Restore(memo, "M"), 0);
  EXPECT_NE(host_->Events().find("DATABASE  : 2004   ==> DATABASE state file refused: pilot navaid bearing 361 "
                                 "out of range.\n"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(Db()->lNbStoredNavaids, 0);
  ASSERT_EQ(host_->Save(memo, "N"), 0);
  EXPECT_TRUE(pxtest::ReadFile(memo + "/N15.BIN") == before);
}

// The sample database with one waypoint more, saved over `folder` in a
// child process killed once the save's set took effect and its first file
// is renamed: the folder is left half saved.
void KilledSave(const std::string& folder) {
  ASSERT_TRUE(pxtest::KilledAfterFirstRename(folder, [&] {
    navdb::NavDb db = navdb::SampleNavDb();
    db.Add(navconv::kWaypoint, {std::string("XNEW1"), std::string("XA"), 2710.0, 300.0});
    navdb::WriteNavDb(db, folder);
  }));
}

// The A320 trainer on a database folder whose save was killed half way:
// refused with a line saying why while it cannot be finished (read-only),
// then finished and opened whole, the new waypoint in it.
TEST_F(Database320, AHalfSavedDatabaseIsRefusedOrFinished) {
  const std::string folder = WriteSample(true);
  ASSERT_NO_FATAL_FAILURE(KilledSave(folder));
  for (const char* rel : kRelations11) BDD_DeleteRelation(rel);
  BDD_DeleteRelation("MORA");
  {
    MakeHost();
    SetDbFolder(folder);
    pxtest::ReadOnlyFolder readOnly(folder);
    EXPECT_EQ(host_->Start(), 1020);
    EXPECT_NE(host_->Events().find("Data base '" + folder +
                                   "' was left half updated by an interrupted conversion, which "
                                   "cannot be finished (Permission denied): convert the listing "
                                   "into it again.\n"),
              std::string::npos)
        << host_->Events();
    host_.reset();
  }
  for (const char* rel : kRelations11) BDD_DeleteRelation(rel);
  {
    // Another program updating the folder now: in use, not half updated.
    pxtest::HeldFolder held(folder);
    ASSERT_TRUE(held.Held());
    px::FolderLock::SetWait(100);
    ::unlink((dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());  // a trainer started anew
    MakeHost();
    SetDbFolder(folder);
    EXPECT_EQ(host_->Start(), 1020);
    px::FolderLock::SetWait(10000);
    EXPECT_NE(host_->Events().find("Data base '" + folder + "' is in use by another program updating it: wait "
                                   "for it to end, then start again.\n"),
              std::string::npos)
        << host_->Events();
    EXPECT_EQ(host_->Events().find("half updated"), std::string::npos) << host_->Events();
    host_.reset();
  }
  for (const char* rel : kRelations11) BDD_DeleteRelation(rel);
  ::unlink((dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());  // a trainer started anew
  MakeHost();
  SetDbFolder(folder);
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"),
            static_cast<int32_t>(navdb::SampleNavDb()[navconv::kWaypoint].rows.size()) + 1);
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_NE(e.path().filename().string().compare(0, 4, ".px-"), 0) << e.path();
}

// A database folder named through a symbolic link that leads back to
// itself: the start fails, and the line says what is wrong with the path
// (no interrupted conversion was ever there).
TEST_F(Database320, ADatabasePathThatLoopsSaysSo) {
  const std::string loop = dir_ / "LOOP";
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  MakeHost();
  SetDbFolder(loop);
  EXPECT_EQ(host_->Start(), 1020);
  EXPECT_NE(host_->Events().find("Data base '" + loop + "' cannot be opened: Too many levels of symbolic "
                                 "links.\n"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(host_->Events().find("half updated"), std::string::npos) << host_->Events();
  EXPECT_EQ(host_->Events().find("not found"), std::string::npos) << host_->Events();
}

}  // namespace
