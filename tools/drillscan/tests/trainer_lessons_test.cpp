// Drillscan over lessons the trainer itself saved: the A320 MCDUs on the page
// rig (PLANNER, DATABASE on the sample navigation database, the A320 RADIONAV
// stand-in) prepared by keys, every module's state saved by the host into a
// lesson-plan folder, then checked against the database the lesson was flown
// on, against one lacking some of it, and in a folder of planted faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drillscan/run.h"
#include "lessonplan/builder.h"
#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "px/clock.h"
#include "run_env.h"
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

// The A320 lesson, flown on `db`: INIT A FROM/TO XAOR/XADS opens the pair's
// ROUTE SELECTION, whose INSERT takes its first route XAODS01 (its SID
// XSID1, STAR XSTR1, ILS 36 approach through the VIA XVIA2); RAD NAV VOR 1
// `vor` and ADF 1 XOA. Every state file the host saves goes into the plan
// folder `plan`.
void FlyA320Lesson(const navdb::NavDb& db, const std::string& plan, const std::string& vor) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(db, o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // INSERT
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

class TrainerLessons : public RunEnv {
 protected:
  void SetUp() override { EnterRunFolder(dir_.Path()); }
  void TearDown() override { LeaveRunFolder(); }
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

// A lesson of the A330/A340 edition, saved by that edition's page rig (its
// own test program, run for the purpose) into `plan`.
static bool SaveA330Lesson(const std::string& plan, const std::string& log) {
  const std::string cmd = "PX_LESSON_PLAN='" + plan + "' '" PXT_A330_RIG_TESTS
                          "' --gtest_filter=McduPageRig.SavesALessonPlanFolder > '" + log + "' 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The planted faults, each in a plan of its own beside a sound one: every
// plan named, those not checked said so and why, and the summary counting
// them and their elements apart.
TEST_F(TrainerLessons, PlantedFaultsAreNamedAndNotCountedAsChecked) {
  // The sound lesson tunes a VOR the checking database lacks.
  navdb::NavDb flown = navdb::SampleNavDb();
  flown.Add(navconv::kVor, flown[navconv::kVor].rows[flown.Find(navconv::kVor, 0, "XOR")]);
  *flown[navconv::kVor].rows.back()[0] = std::string("XQV");
  const std::string plans = dir_ / "plans";
  FlyA320Lesson(flown, plans + "/1-sound", "XQV");
  if (HasFatalFailure()) return;
  const fs::path sound = plans + "/1-sound";
  auto copy = [&](const std::string& name) {
    fs::copy(sound, plans + "/" + name, fs::copy_options::recursive);
    return fs::path(plans) / name;
  };
  ASSERT_TRUE(SaveA330Lesson(plans + "/2-other-edition", dir_ / "a330.log"))
      << pxtest::ReadFile(dir_ / "a330.log");
  fs::remove(copy("3-missing") / "MEMO18.BIN");
  const fs::path cut = copy("4-truncated") / "MEMO18.BIN";
  fs::resize_file(cut, fs::file_size(cut) / 2);
  fs::resize_file(copy("5-empty") / "MEMO17.BIN", 0);
  // RADIONAV's file with seven deselected navaids, one more than it holds.
  radnavstate::RadioNavImage seven{};
  radnavstate::SetNavAid(seven, 0, "XOR", "XA");
  seven.lNbDeselNavaids = 7;
  HostRecord saver{};
  const fs::path count = copy("6-navaid-count");
  fs::remove(count / "MEMO17.BIN");
  ASSERT_EQ(lessonplan::SaveRadioNavState(count.string(), seven, saver), 0);
  ASSERT_TRUE(fs::exists(count / "MEMO17.BIN"));

  const RunResult r = Check(plans, navdb::SampleNavDb());
  const std::string& d = r.display;
  auto block = [&](const std::string& name) {
    const size_t at = d.find(plans + "/" + name + " \r\n");
    EXPECT_NE(at, std::string::npos) << name << d;
    if (at == std::string::npos) return std::string();
    return d.substr(at, d.find(std::string(84, '_'), at) - at);
  };
  const std::string xqv = "| Rad NAV Page\t| Navaid VOR1\t| VOR \t| XQV\t| XA\t| NOT FOUND\t|\r\n";
  struct Plan {
    const char* name;
    const char* line;  // nullptr: checked
  } want[] = {{"1-sound", nullptr},
              {"2-other-edition", "Lesson plan of the A330/A340 edition: not checked\r\n"},
              {"3-missing", "PLANNER file not found\r\n"},
              {"4-truncated", "PLANNER file refused\r\n"},
              {"5-empty", "RADIONAV file refused\r\n"},
              {"6-navaid-count", "RADIONAV file refused\r\n"}};
  for (const Plan& p : want) {
    const std::string b = block(p.name);
    if (p.line) {
      EXPECT_NE(b.find(p.line), std::string::npos) << p.name << "\n" << b;
    } else {
      EXPECT_EQ(b.find(" file "), std::string::npos) << p.name << "\n" << b;
      EXPECT_EQ(b.find("not checked"), std::string::npos) << p.name << "\n" << b;
    }
  }
  // The unknown VOR of the sound lesson, and of the copies that kept its
  // RADIONAV file; nothing of the other edition's plan.
  EXPECT_NE(block("1-sound").find(xqv), std::string::npos);
  EXPECT_NE(block("3-missing").find(xqv), std::string::npos);
  EXPECT_NE(block("4-truncated").find(xqv), std::string::npos);
  EXPECT_EQ(block("2-other-edition").find("| "), block("2-other-edition").find("| Location"));
  // The summary counts every NOT FOUND row of the report: the unknown VOR
  // of the checked plan and of the two unchecked copies.
  EXPECT_EQ(r.checked, 1);
  EXPECT_EQ(r.notFound, 3);
  EXPECT_EQ(r.summary,
            "1 file(s) checked. 3 element(s) were not found.\r\n5 file(s) not checked.\r\n"
            "Report has been saved");
  // A folder of unchecked plans only, with a NOT FOUND row: counted, and the
  // plan named as not checked.
  const RunResult unchecked = Check(plans + "/3-missing", navdb::SampleNavDb());
  EXPECT_NE(unchecked.display.find(xqv), std::string::npos) << unchecked.display;
  EXPECT_EQ(unchecked.notFound, 1);
  EXPECT_EQ(unchecked.summary,
            "0 file(s) checked. 1 element(s) were not found.\r\n1 file(s) not checked.\r\n"
            "Report has been saved");

  // A folder holding only the other edition's lesson: not checked, never
  // "All elements were found".
  const RunResult only = Check(plans + "/2-other-edition", navdb::SampleNavDb());
  EXPECT_EQ(only.summary, "0 file(s) checked.\r\n1 file(s) not checked.\r\nReport has been saved");
  EXPECT_NE(only.display.find("Lesson plan of the A330/A340 edition: not checked\r\n"), std::string::npos)
      << only.display;
}
