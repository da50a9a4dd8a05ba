// Drillscan over lessons the trainer itself saved: the A320 MCDUs on the page
// rig (PLANNER, DATABASE on the sample navigation database, the A320 RADIONAV
// stand-in) prepared by keys, every module's state saved by the host into a
// lesson-plan folder, then checked against the database the lesson was flown
// on, against one lacking some of it, and in a folder of planted faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drillscan/run.h"
#include "lessonplan/builder.h"
#include "mcdurig/page_rig.h"
#include "px/clock.h"
#include "standins/radionav_state.h"

namespace fs = std::filesystem;
using namespace drillscan;

namespace {

class QuietUi : public RunUi {
 public:
  std::vector<std::string> messages;
  void Message(const std::string& t) override { messages.push_back(t); }
  void WaitCursor(bool) override {}
  void EnableMain(bool) override {}
  void EnableCheck(bool) override {}
  void ShowCycle(const CycleFields&) override {}
  void StartProgress(int32_t) override {}
  void StopButtonText(const std::string&) override {}
  void EnablePrint(bool) override {}
  void Summary(const std::string&) override {}
  void Progress(int32_t) override {}
  bool Pump() override { return false; }
};

// The database without the rows whose IDENT is one of `idents` in relation
// `tpl`.
navdb::NavDb Without(navdb::NavDb db, int tpl, const std::string& ident) {
  auto& rows = db[tpl].rows;
  const size_t before = rows.size();
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](const navdb::Row& r) {
                              return r[0] && std::get<std::string>(*r[0]) == ident;
                            }),
             rows.end());
  EXPECT_EQ(rows.size(), before - 1) << ident;
  return db;
}

// The A320 lesson, flown on `db`: INIT A FROM/TO XAOR/XADS (the company-route
// list of the pair), CO RTE XAODS01 (its SID XSID1, STAR XSTR1, ILS 36
// approach through the VIA XVIA2), RAD NAV VOR 1 `vor` and ADF 1 XOA. Every
// state file the host saves goes into the plan folder `plan`.
void FlyA320Lesson(const navdb::NavDb& db, const std::string& plan, const std::string& vor) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(db, o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig.Type(0, "XAODS01"));
  ASSERT_TRUE(rig.Keys(0, "<1L>", 2));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_STREQ(p.szCoRte, "XAODS01") << rig.Dump(0);
  ASSERT_EQ(std::string(p.szAppr[0], strnlen(p.szAppr[0], 7)), "I36");
  ASSERT_EQ(std::string(p.szVia[0], strnlen(p.szVia[0], 7)), "XVIA2");
  ASSERT_TRUE(rig.Keys(0, "<RAD NAV>"));
  ASSERT_TRUE(rig.Type(0, vor));
  ASSERT_TRUE(rig.Keys(0, "<1L>"));
  ASSERT_TRUE(rig.Type(0, "XOA"));
  ASSERT_TRUE(rig.Keys(0, "<5L>"));
  ASSERT_EQ(rig.Scratchpad(0).find("NOT IN DATA BASE"), std::string::npos) << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("MEMO"), 0) << rig.Host().Events();
  lessonplan::MakePlan(plan);
  for (const fs::directory_entry& e : fs::directory_iterator(rig.StateFolder()))
    fs::copy_file(e.path(), fs::path(plan) / e.path().filename());
}

class TrainerLessons : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    clock_.utc = px::SystemTime{2024, 3, 2, 5, 14, 3, 9, 0};
    px::SetClockSource(&clock_);
    FillSubstituteCompute(compute_);
    FillHostRecord(host_, dir_.Path(), &compute_);
    char b[PATH_MAX];
    before_ = ::getcwd(b, sizeof b) ? b : ".";
    fs::current_path(dir_.Path());  // the events board's folder
  }
  void TearDown() override {
    fs::current_path(before_);
    px::SetClockSource(nullptr);
  }
  // Drillscan's Check on `plans` against the database `db` written afresh.
  RunResult Check(const std::string& plans, const navdb::NavDb& db, bool found = false) {
    const std::string folder = dir_ / ("db" + std::to_string(++dbs_));
    fs::create_directories(folder);
    EXPECT_EQ(navdb::WriteNavDb(db, folder), 0);
    RunInput in;
    in.lessonPlansFolder = plans;
    in.databaseFolder = folder;
    in.options = DefaultOptions(dir_.Path());
    in.options.bDisplayFoundElements = found ? 1 : 0;
    in.host = &host_;
    QuietUi ui;
    A320States states;
    RunResult r = CheckLessonPlans(in, ui, states, CycleFields{});
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    return r;
  }
  // The NOT FOUND rows of a display, in order.
  static std::vector<std::string> Missing(const std::string& display) {
    std::vector<std::string> rows;
    for (size_t at = 0; (at = display.find("| NOT FOUND\t|", at)) != std::string::npos; ++at)
      rows.push_back(display.substr(display.rfind("\r\n", at) + 2, display.find("\r\n", at) - display.rfind("\r\n", at) - 2));
    return rows;
  }

  pxtest::TempDir dir_;
  px::ManualClock clock_;
  SCompute compute_;
  HostRecord host_;
  std::string before_;
  int32_t dbs_ = 0;
};

}  // namespace

TEST_F(TrainerLessons, A320LessonFoundWholeOnItsDatabaseAndTheMissingItemsOnAnother) {
  const navdb::NavDb sample = navdb::SampleNavDb();
  const std::string plans = dir_ / "plans";
  FlyA320Lesson(sample, plans + "/route", "XOR");
  if (HasFatalFailure()) return;

  // On the database it was flown on: every element found, found rows shown.
  RunResult r = Check(plans, sample, true);
  const std::string& d = r.display;
  EXPECT_EQ(Missing(d), std::vector<std::string>{}) << d;
  EXPECT_EQ(r.notFound, 0);
  EXPECT_EQ(r.checked, 1);
  EXPECT_EQ(r.summary, "1 file(s) checked. All elements were found.\r\nReport has been saved");
  for (const char* row : {
           "| From airport\t| From airport\t| AIRPORT \t| XAOR\t| XA\t| OK\t|\r\n",
           "| To airport\t| To airport\t| AIRPORT \t| XADS\t| XA\t| OK\t|\r\n",
           "| Primary FPLN\t| Company route\t| COROUTE \t| XAODS01\t| XA\t| OK\t|\r\n",
           "| Primary FPLN\t| Active departure SID\t| PROC \t| XSID1\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Active arrival via\t| PROC \t| XVIA2\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Active star\t| PROC \t| XSTR1\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Active approach ILS\t| PROC \t| I36\t| XA\t| OK \t|\r\n",
           "| Primary FPLN\t| Waypoint\t| AIRPORT \t| XADS\t| XA\t| OK\t|\r\n",
           "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XOR\t| XA\t| OK\t|\r\n",
           "| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XOA\t| XA\t| OK\t|\r\n"})
    EXPECT_NE(d.find(row), std::string::npos) << row << d;
  EXPECT_EQ(d.find("file not found"), std::string::npos) << d;
  EXPECT_EQ(d.find("file refused"), std::string::npos) << d;

  // On a database lacking the airport XADS and the VOR XOR: exactly the
  // rows that name them.
  const navdb::NavDb lacking = Without(Without(sample, navconv::kAirport, "XADS"), navconv::kVor, "XOR");
  r = Check(plans, lacking);
  EXPECT_EQ(Missing(r.display),
            (std::vector<std::string>{
                "| To airport\t| To airport\t| AIRPORT \t| XADS\t| XA\t| NOT FOUND\t|",
                "| Primary FPLN\t| To city\t| AIRPORT \t| XADS\t| XA\t| NOT FOUND\t|",
                "| Primary FPLN\t| Waypoint\t| AIRPORT \t| XADS\t| XA\t| NOT FOUND\t|",
                "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XOR\t| XA\t| NOT FOUND\t|"}))
      << r.display;
  EXPECT_EQ(r.checked, 1);
}
