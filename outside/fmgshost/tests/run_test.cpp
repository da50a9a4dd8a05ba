// The host program as scripted runs use it: a root folder with FMGS.INI,
// COMPUTE and MODELAV as libraries, a number of cycles run as fast as
// possible, the state saved and restored, failures reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fmgs/modules.h"
#include "pxtest/child.h"
#include "pxtest/file_size_limit.h"
#include "pxtest/held_folder.h"
#include "pxtest/read_only_folder.h"
#include "pxtest/test_host.h"
#include "pxtest/x_server.h"

namespace {

struct Result {
  int rc;
  std::string out;
};

// A shell command's exit code and output (rc -1: not run or not exited).
Result RunCommand(const std::string& cmd) {
  Result r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  int st = ::pclose(p);
  r.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// `prefix` comes before the program (an environment change with env).
Result RunHost(const std::string& args, const std::string& prefix = "") {
  return RunCommand(prefix + std::string(PX_FMGSHOST) + " " + args + " 2>&1");
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// `command` run by the shell as this process's child, in the background,
// whose number it keeps.
pid_t Spawn(const std::string& command) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string line = "exec " + command;
    ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// The process's end within a minute: its wait status, or -1 (then killed).
int EndOf(pid_t pid) {
  int st = 0;
  pid_t ended = 0;
  for (int i = 0; i < 6000 && (ended = ::waitpid(pid, &st, WNOHANG)) == 0; ++i) ::usleep(10000);
  if (ended == pid) return st;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &st, 0);
  return -1;
}

class HostRun : public ::testing::Test {
 protected:
  pxtest::TempDir dir;
  void SetUp() override {
    ::mkdir((dir / "MCI").c_str(), 0755);
    ASSERT_EQ(::symlink(pxtest::BuiltMciLibrary(), (dir / "MCI/MCI.so").c_str()), 0);
  }
  // A release tree of the test's at `tree` (its bin/ and run/ folders): the
  // host programs and the build's lib, a330, a320 and data folders linked in.
  void LinkedTree(const std::string& tree) {
    for (const char* d : {"", "/bin", "/run"}) ::mkdir((tree + d).c_str(), 0755);
    const std::string host = PX_FMGSHOST;
    ASSERT_EQ(::symlink(host.c_str(), (tree + "/bin/fmgshost").c_str()), 0);
    ASSERT_EQ(::symlink((host.substr(0, host.rfind('/')) + "/fmgshost_a320").c_str(),
                        (tree + "/bin/fmgshost_a320").c_str()), 0);
    for (const char* d : {"lib", "a330", "a320", "data"})
      ASSERT_EQ(::symlink((std::string(PX_BUILD_DIR) + "/" + d).c_str(), (tree + "/" + d).c_str()), 0);
  }
  void Ini(const std::string& extra, const std::string& edition = "A330",
           std::string modelav = "") {
    std::string compute = edition == "A320" ? PX_COMPUTE_A320 : PX_COMPUTE;
    if (modelav.empty()) modelav = edition == "A320" ? PX_MODELAV_A320 : PX_MODELAV;
    pxtest::WriteFile(dir / "FMGS.INI", "[FMGS]\nunits=2\n[MCDU]\nmode=1\n[HOST]\nedition=" +
                                            edition + "\n[MODULES]\nCOMPUTE=" + compute +
                                            "\nMODELAV=" + modelav + "\n" + extra);
  }
  // The installation as scripts/run-sim.sh makes it: the table library and
  // the drivers where DATABASE, the MCDU and ND load them, the MCDU's page
  // files, and a navigation database in NAVDB (the sample one for the
  // A330/A340, the sample listing converted for the A320).
  void Install(bool a320) {
    for (const char* d : {"DATABASE", "DATABASE/Tabulon", "MCDU", "MCDU/MCDU_V", "ND", "ND/ND_WIN"})
      ::mkdir((dir / d).c_str(), 0755);
    ASSERT_EQ(::symlink(a320 ? PX_ND_WIN_A320 : PX_ND_WIN, (dir / "ND/ND_WIN/ND_WIN.so").c_str()), 0);
    ASSERT_EQ(::symlink(a320 ? PX_ND_WIN2_A320 : PX_ND_WIN2, (dir / "ND/ND_WIN/ND_WIN2.so").c_str()), 0);
    ASSERT_EQ(::symlink(PX_TABULON, (dir / "DATABASE/Tabulon/Tabulon.so").c_str()), 0);
    ASSERT_EQ(::symlink(a320 ? PX_MCDU_V_A320 : PX_MCDU_V, (dir / "MCDU/MCDU_V/MCDU_V.so").c_str()), 0);
    ASSERT_EQ(::symlink(a320 ? PX_MCDU_V2_A320 : PX_MCDU_V2, (dir / "MCDU/MCDU_V/MCDU_V2.so").c_str()), 0);
    const std::string pages = a320 ? "cp -r " PX_MCDU_PAGES_A320 " " + (dir / "MCDU/A320S")
                                   : "cp -r " PX_MCDU_PAGES " " + (dir / "MCDU/A330A340");
    ASSERT_EQ(std::system(pages.c_str()), 0);
    const std::string navdb = a320 ? std::string(PX_NAVCONV) + " " PX_NAV_LISTING " " + (dir / "NAVDB")
                                   : std::string(PX_NAVDB_SAMPLE) + " " + (dir / "NAVDB");
    ASSERT_EQ(std::system((navdb + " >/dev/null").c_str()), 0);
  }
  // [MODULES] lines of the sample set beside COMPUTE and MODELAV: every
  // module of the edition (both MCDUs in the A320's).
  static std::string SampleModules(bool a320) {
    if (a320)
      return "FCU=" PX_FCU_A320 "\nMANETTES=" PX_MANETTES_A320 "\nPFD=" PX_PFD_A320 "\nRADIONAV=" PX_RADIONAV_A320
             "\nIHM=" PX_IHM_A320 "\nSTEERER=" PX_STEERER_A320 "\nND=" PX_ND_A320 "\nMCDU=" PX_MCDU_A320
             "\nMCDU2=" PX_MCDU2_A320 "\nPLANNER=" PX_PLANNER_A320 "\nDATABASE=" PX_DATABASE_A320 "\n";
    return "FCU=" PX_FCU "\nMANETTES=" PX_MANETTES "\nPFD=" PX_PFD "\nRADIONAV=" PX_RADIONAV "\nIHM=" PX_IHM
           "\nSTEERER=" PX_STEERER "\nND=" PX_ND "\nMCDU=" PX_MCDU "\nPLANNER=" PX_PLANNER
           "\nDATABASE=" PX_DATABASE "\n";
  }
  // The state files in MEMO, by name (what a file that is not a regular one
  // is, never opening it).
  std::map<std::string, std::string> StateFiles() {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir / "MEMO")) {
      const auto type = std::filesystem::symlink_status(e.path()).type();
      out[e.path().filename().string()] = type == std::filesystem::file_type::regular
                                              ? pxtest::ReadFile(e.path().string())
                                              : "(not a regular file)";
    }
    return out;
  }
  // [MODULES] lines of the stand-ins: with COMPUTE and MODELAV, a lesson of
  // six state files.
  static std::string StandIns(bool a320) {
    return a320 ? "FCU=" PX_FCU_A320 "\nMANETTES=" PX_MANETTES_A320 "\nPFD=" PX_PFD_A320 "\nRADIONAV=" PX_RADIONAV_A320
                  "\nIHM=" PX_IHM_A320 "\n"
                : "FCU=" PX_FCU "\nMANETTES=" PX_MANETTES "\nPFD=" PX_PFD "\nRADIONAV=" PX_RADIONAV "\nIHM=" PX_IHM "\n";
  }
  void SaveOnAFullDisk(bool a320);
  // The steps from `firstStep` on, every second one (the odd, the even):
  // the two halves of a kill at every step run as two cases.
  void KilledAtEveryStep(bool a320, int firstStep);
  void SaveInAReadOnlyFolder(bool a320);
  void SaveWhoseNumberLivesOn(bool a320);
  void TwoTrainersInOneFolder(bool a320, int noFlock = 0);
  void LessonFolderFromElsewhere(bool a320);
  void RenameFailingAfterTheJournal(bool a320);
  void RefusedRestoreNeverSavesOver(bool a320);
  void RefusedStateFileFailsTheRestore(bool a320);
  void FirstRestoreStartsFresh(bool a320);
  void LostDisplay(bool a320);
  void CtrlCUnderABox(bool a320);
  void DisplayLostUnderABox(bool a320);
  void DeadDisplayAtStart(bool a320);
  void RunSimOnADeadDisplay(bool a320);
  void RunFolderCopied(bool a320, bool namedInFull);
  void BoxUp(bool a320, const pxtest::XServer& x, pid_t* pid);
  // The window drivers of the stand-ins where they load them.
  void PanelDrivers(bool a320) {
    for (const char* d : {"FCU", "FCU/FCU_V", "MANETTES", "MANETTES/MANET_V", "PFD", "PFD/PFD_WIN", "config"})
      ::mkdir((dir / d).c_str(), 0755);
    ASSERT_EQ(::symlink(a320 ? PX_FCU_V_A320 : PX_FCU_V, (dir / "FCU/FCU_V/FCU_V.so").c_str()), 0);
    ASSERT_EQ(::symlink(a320 ? PX_MANET_V_A320 : PX_MANET_V, (dir / "MANETTES/MANET_V/MANET_V.so").c_str()), 0);
    ASSERT_EQ(::symlink(a320 ? PX_PFD_WIN_A320 : PX_PFD_WIN, (dir / "PFD/PFD_WIN/PFD_WIN.so").c_str()), 0);
  }
  // The host program run until stopped with its windows on `display`, in
  // the background, its output into `out`.
  pid_t SpawnOnDisplay(const std::string& display, const std::string& out) {
    // (the D-Bus library Qt's X platform opens keeps a buffer to the end)
    return Spawn("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + display + " XDG_CONFIG_HOME=" +
                 (dir / "config") + " LSAN_OPTIONS=suppressions=" PX_X11_LSAN_SUPP ":print_suppressions=0 "
                 PX_FMGSHOST " --root " + dir.Path() + " --cycles 0 --period 20 >" + out + " 2>&1");
  }
  void StoppedBeforeTheRestore(bool a320);
  void LockOfAnotherHost(bool a320);
  // The stand-ins' lesson saved by a first run (`before`, copied to
  // EARLIER) and the one the run `save` saves over it (`after`); MEMO then
  // holds `before` again.
  void TwoLessons(bool a320, const std::string& save, std::map<std::string, std::string>* before,
                  std::map<std::string, std::string>* after) {
    Ini(StandIns(a320), a320 ? "A320" : "A330");
    const std::string run = "--root " + dir.Path() + " --fast --quiet ";
    ASSERT_EQ(RunHost(run + "--cycles 10").rc, 0);
    *before = StateFiles();
    ASSERT_EQ(before->size(), 6u);
    ASSERT_TRUE(pxtest::CopyFolder(dir / "MEMO", dir / "EARLIER"));
    if (save.empty()) return;
    ASSERT_EQ(RunHost(save).rc, 0);
    *after = StateFiles();
    ASSERT_NE(*after, *before);
    ResetLesson();
  }
  // The run `r` ended 1 with each of `said` in its output, each of `logged`
  // on the events board and none of `unlogged`, the lesson's state files
  // left as `files`.
  void ExpectFailedRunKeptTheLesson(const Result& r, const std::vector<std::string>& said,
                                    const std::vector<std::string>& logged,
                                    const std::vector<std::string>& unlogged,
                                    const std::map<std::string, std::string>& files) {
    EXPECT_EQ(r.rc, 1) << r.out;
    for (const std::string& text : said) EXPECT_TRUE(Has(r.out, text)) << r.out;
    const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
    for (const std::string& text : logged) EXPECT_TRUE(Has(events, text)) << events;
    for (const std::string& text : unlogged) EXPECT_FALSE(Has(events, text)) << events;
    EXPECT_EQ(StateFiles(), files);
  }
  // MEMO as the first run left it, nothing else in it.
  void ResetLesson() {
    std::filesystem::remove_all(dir / "MEMO");
    ASSERT_TRUE(pxtest::CopyFolder(dir / "EARLIER", dir / "MEMO"));
  }
};

// The program started with the step library preloaded and its environment
// `env` (PXTEST_... settings), in the background (Spawn).
const std::string kPreload =
    "env ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" LD_PRELOAD=" PX_KILL_AT_STEP " ";
// The process number the preloaded library wrote into `mark`, or -1 after a minute.
pid_t Marked(const std::string& mark) {
  for (int i = 0; i < 6000; ++i) {
    const std::string text = pxtest::ReadFile(mark);
    if (!text.empty()) return static_cast<pid_t>(std::atoi(text.c_str()));
    ::usleep(10000);
  }
  return -1;
}

TEST_F(HostRun, LoadsBindsCyclesSavesAndEnds) {
  Ini("");
  Result r = RunHost("--root " + dir.Path() + " --cycles 3 --fast");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "COMPUTE    : loaded")) << r.out;
  EXPECT_TRUE(Has(r.out, "3 cycles run")) << r.out;
  EXPECT_TRUE(Has(r.out, "ended cleanly")) << r.out;
  std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  for (const char* step : {"Modules started: MODELAV, COMPUTE.", "Modules bound.", "3 cycles run.", "State saved.",
                           "End."})
    EXPECT_TRUE(Has(events, step)) << step << "\n" << events;
  EXPECT_TRUE(Has(r.out, "---- events board")) << r.out;
  EXPECT_EQ(pxtest::ReadFile(dir / "MEMO/MEMO14.BIN").size(), 292u);

  // A second run restores what the first saved; the board shows this run only.
  r = RunHost("--root " + dir.Path() + " --cycles 1 --fast --restore --no-save");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "State restored.")) << r.out;
  EXPECT_FALSE(Has(r.out, "3 cycles run.")) << r.out;
}

// A cycle count that is not one stops the program before any module is
// loaded, whichever edition reads it (read as 0 it would run until stopped:
// `timeout` ends such a run).
TEST_F(HostRun, ACycleCountThatIsNotOneIsAnError) {
  for (const char* edition : {"A330", "A320"})
    for (const char* value : {"-5", "abc"}) {
      const bool a320 = std::string(edition) == "A320";
      pxtest::WriteFile(dir / "FMGS.INI", std::string("[HOST]\nedition=") + edition + "\nfast=1\ncycles=" +
                                              value + "\n[MODULES]\nCOMPUTE=" +
                                              (a320 ? PX_COMPUTE_A320 : PX_COMPUTE) + "\n");
      const Result r = RunHost("--root " + dir.Path(), "timeout 5 ");
      EXPECT_EQ(r.rc, 2) << edition << " " << value << "\n" << r.out;
      EXPECT_TRUE(Has(r.out, std::string("fmgshost: [HOST] cycles=") + value + " in ")) << r.out;
      EXPECT_TRUE(Has(r.out, "is not a count of cycles")) << r.out;
      EXPECT_FALSE(Has(r.out, "cycles run")) << r.out;
    }
}

TEST_F(HostRun, NoCyclesWhenALibraryIsBrokenUnlessKeepGoing) {
  // The sound library has none of FCU's entries.
  Ini(std::string("FCU=") + pxtest::BuiltMciLibrary() + "\nPFD=\\PFD\\PFD.DLL\n");
  Result r = RunHost("--root " + dir.Path() + " --cycles 2 --fast");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "function Fmgs02Init not found")) << r.out;
  EXPECT_TRUE(Has(r.out, "PFD.so not found, module not loaded")) << r.out;
  EXPECT_TRUE(Has(r.out, "no cycles run")) << r.out;
  EXPECT_FALSE(Has(r.out, "2 cycles run")) << r.out;
  r = RunHost("--root " + dir.Path() + " --cycles 2 --fast --keep-going --quiet");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "2 cycles run")) << r.out;
}

TEST_F(HostRun, BindFailureStopsBeforeCycling) {
  // The layout test refuses a library built for the other edition; a
  // module listed twice is loaded once.
  Ini(std::string("MODELAV=") + PX_MODELAV + "\n", "A330", PX_MODELAV_A320);
  Result r = RunHost("--root " + dir.Path() + " --cycles 2 --fast");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "MODELAV    : start (Init 1001) answered 1010")) << r.out;
  EXPECT_TRUE(Has(r.out, "listed twice")) << r.out;
  EXPECT_TRUE(Has(r.out, "no cycles run")) << r.out;
}

TEST_F(HostRun, EditionOfTheFileStartsTheOtherProgram) {
  Ini("", "A320");
  Result r = RunHost("--root " + dir.Path() + " --cycles 1 --fast --quiet");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "edition A320")) << r.out;
}

TEST_F(HostRun, SampleModuleSetRunsFromStartToEnd) {
  ASSERT_NO_FATAL_FAILURE(Install(false));
  // The FCU plays a script with an ALT push and one line it cannot read.
  ASSERT_TRUE(pxtest::WriteFile(dir / "fcu.txt", "0 dSelAlt 12000\n0.1 lLastEvent 7\n0.2 lPbState x 1\n"));
  Ini(SampleModules(false) + "[DATABASE]\nnombase1=" + (dir / "NAVDB") + "\nnombase2=" + (dir / "NAV2") +
      "\n[FCU]\nscript=fcu.txt\n");
  ::mkdir((dir / "NAV2").c_str(), 0755);  // a second database folder without its DB.INI
  Result r = RunHost("--root " + dir.Path() + " --cycles 20 --fast");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(Has(r.out, "answered")) << r.out;
  EXPECT_TRUE(Has(r.out, "ended cleanly")) << r.out;
  std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "Modules started: MCDU, FCU, MANETTES, PFD, ND, MODELAV, DATABASE, "
                          "STEERER, RADIONAV, PLANNER, COMPUTE, IHM.")) << events;
  for (const char* step : {"Modules bound.", "20 cycles run.", "State saved.", "End."})
    EXPECT_TRUE(Has(events, step)) << step << "\n" << events;
  EXPECT_TRUE(Has(events, "fcu.txt line 3 refused.")) << events;
  // The sample's DB.INI is read; the second folder's missing one said once.
  const std::string noDbIni = "Data base 2: " + (dir / "NAV2/DB.INI") + " cannot be read";
  EXPECT_TRUE(Has(events, noDbIni)) << events;
  EXPECT_EQ(events.find("Data base 1"), std::string::npos) << events;
  EXPECT_EQ(events.find(noDbIni), events.rfind(noDbIni)) << events;
  EXPECT_FALSE(Has(events, "STEERER state file refused")) << events;
  // STEERER's state file: version 5.0, 801 bytes.
  const std::string memo = pxtest::ReadFile(dir / "MEMO/MEMO16.BIN");
  ASSERT_EQ(memo.size(), 801u);
  EXPECT_EQ(memo.substr(0, 8), std::string("\0\0\0\0\0\0\x14\x40", 8));

  r = RunHost("--root " + dir.Path() + " --cycles 3 --fast --restore");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(Has(r.out, "answered")) << r.out;
  EXPECT_TRUE(Has(r.out, "State restored.")) << r.out;
  EXPECT_FALSE(Has(pxtest::ReadFile(dir / "FMGS.EVT"), "STEERER state file refused")) << r.out;
  EXPECT_TRUE(Has(r.out, "ended cleanly")) << r.out;
}

// The A320 sample set as scripts/run-sim.sh makes it, ND among the modules
// (no MANETTES binding): ND's state file 13 is the 6468-byte version 3.205,
// and a second run restores it without a refusal.
TEST_F(HostRun, A320SampleModuleSetSavesAndRestoresNd) {
  ASSERT_NO_FATAL_FAILURE(Install(true));
  Ini(SampleModules(true) + "[DATABASE]\nnombase1=" + (dir / "NAVDB") + "\n", "A320");
  Result r = RunHost("--root " + dir.Path() + " --cycles 20 --fast");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(Has(r.out, "answered")) << r.out;
  std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "Modules started: MCDU, MCDU2, FCU, MANETTES, PFD, ND, MODELAV, DATABASE, "
                          "STEERER, RADIONAV, PLANNER, COMPUTE, IHM.")) << events;
  for (const char* step : {"Modules bound.", "20 cycles run.", "State saved.", "End."})
    EXPECT_TRUE(Has(events, step)) << step << "\n" << events;
  const std::string memo = pxtest::ReadFile(dir / "MEMO/MEMO13.BIN");
  ASSERT_EQ(memo.size(), 6468u);
  EXPECT_EQ(memo.substr(0, 8), std::string("\xa4\x70\x3d\x0a\xd7\xa3\x09\x40", 8));  // 3.205
  const std::string steerer = pxtest::ReadFile(dir / "MEMO/MEMO16.BIN");
  EXPECT_EQ(steerer.size(), 777u);
  EXPECT_EQ(steerer.substr(0, 8), std::string("\xd9\xce\xf7\x53\xe3\xa5\x09\x40", 8));  // 3.206
  // both MCDUs' files: 3.205, 2604 bytes with no VIAS list
  for (const char* f : {"MEMO/MEMO01.BIN", "MEMO/MEMO22.BIN"}) {
    const std::string mcdu = pxtest::ReadFile(dir / f);
    EXPECT_EQ(mcdu.size(), 2604u) << f;
    EXPECT_EQ(mcdu.substr(0, 8), memo.substr(0, 8)) << f;
  }

  r = RunHost("--root " + dir.Path() + " --cycles 3 --fast --restore");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "State restored.")) << r.out;
  EXPECT_FALSE(Has(pxtest::ReadFile(dir / "FMGS.EVT"), "state file refused")) << r.out;
  EXPECT_TRUE(Has(r.out, "ended cleanly")) << r.out;

  // The pages of MCDU 1 dumped at the end of a scripted run.
  r = RunHost("--root " + dir.Path() + " --cycles 2 --fast --no-save --dump-pages " + (dir / "pages.txt"));
  EXPECT_EQ(r.rc, 0) << r.out;
  const std::string pages = pxtest::ReadFile(dir / "pages.txt");
  EXPECT_EQ(pages.rfind("VERSION 3.205\n", 0), 0u) << pages.substr(0, 200);
  EXPECT_TRUE(Has(pages, "PAGE 5 MCDU_MENU REV ")) << pages.substr(0, 400);
  EXPECT_TRUE(Has(pages, "PAGE 78 SEC_INDEX REV ")) << r.out;
}

// A save on a full disk (no file may grow past a few kilobytes): the
// lesson is one set, so every state file keeps the bytes of the save
// before, those that fit too; each file that did not fit has its "Problem
// of write" line, the summary says so and the program fails. A run with
// room restores that lesson whole and saves again.
void HostRun::SaveOnAFullDisk(bool a320) {
  constexpr size_t kRoom = 4096;
  const std::string edition = a320 ? "A320" : "A330";
  ASSERT_NO_FATAL_FAILURE(Install(a320));
  Ini(SampleModules(a320) + "[DATABASE]\nnombase1=" + (dir / "NAVDB") + "\n", edition);
  const std::string run = "--root " + dir.Path() + " --fast --quiet --cycles ";
  Result r = RunHost(run + "10");
  ASSERT_EQ(r.rc, 0) << r.out;
  const std::map<std::string, std::string> before = StateFiles();
  ASSERT_EQ(before.size(), a320 ? 12u : 11u);

  {
    pxtest::FileSizeLimit full(kRoom);
    r = RunHost(run + "20");
  }
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "fmgshost: ended with failures")) << r.out;
  EXPECT_TRUE(Has(r.out, "not saved, the lesson saved before kept")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  ASSERT_LT(events.size(), kRoom) << events;  // the board itself had room
  EXPECT_TRUE(Has(events, "State saved with failures.")) << events;
  EXPECT_FALSE(Has(events, "State saved.\n")) << events;
  EXPECT_TRUE(Has(events, "Lesson not saved in '" + (dir / "MEMO") + "'")) << events;
  size_t failed = 0;
  for (const auto& [name, bytes] : before) {
    const std::string line = "Problem of write in file '" + (dir / ("MEMO/" + name)) + "'.";
    const size_t at = events.find(line);
    if (bytes.size() > kRoom) EXPECT_NE(at, std::string::npos) << name << "\n" << events;
    if (at == std::string::npos) continue;
    ++failed;
    EXPECT_EQ(events.find(line, at + 1), std::string::npos) << events;  // one line a file
  }
  EXPECT_GE(failed, 3u);
  EXPECT_LT(failed, before.size());  // the small files had room
  EXPECT_EQ(StateFiles(), before);  // every file as before, no temporary file left

  // With room: the lesson restores whole, and saves whole.
  r = RunHost(run + "5 --restore");
  EXPECT_EQ(r.rc, 0) << r.out;
  const std::string again = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(again, "State restored.\n")) << again;
  EXPECT_TRUE(Has(again, "State saved.\n")) << again;
  EXPECT_FALSE(Has(again, "refused")) << again;
  EXPECT_FALSE(Has(again, "Problem of")) << again;
  const std::map<std::string, std::string> after = StateFiles();
  EXPECT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
}

TEST_F(HostRun, FullDiskKeepsTheWholeLessonSavedBefore) { SaveOnAFullDisk(false); }
TEST_F(HostRun, A320FullDiskKeepsTheWholeLessonSavedBefore) { SaveOnAFullDisk(true); }

// The save killed at each of its steps (the program preloaded with a
// library that kills it at step k; the lesson of COMPUTE, MODELAV and the
// stand-ins): the next run restores the lesson saved
// before or the new one, whole, says "State restored." without a refusal,
// and leaves no other file in the folder.
void HostRun::KilledAtEveryStep(bool a320, int firstStep) {
  Ini(StandIns(a320), a320 ? "A320" : "A330");
  const std::string run = "--root " + dir.Path() + " --fast --quiet ";
  ASSERT_EQ(RunHost(run + "--cycles 10").rc, 0);
  const std::map<std::string, std::string> before = StateFiles();
  ASSERT_EQ(before.size(), 6u);
  ASSERT_TRUE(pxtest::CopyFolder(dir / "MEMO", dir / "EARLIER"));
  // The same run with nothing killed saves the new lesson.
  const std::string save = run + "--cycles 3 --restore";
  ASSERT_EQ(RunHost(save).rc, 0);
  const std::map<std::string, std::string> after = StateFiles();
  ASSERT_NE(after, before);
  bool sawOld = false, sawNew = false;
  int step = firstStep;
  for (; step < 40; step += 2) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(pxtest::CopyFolder(dir / "EARLIER", dir / "MEMO"));
    ASSERT_EQ(StateFiles(), before);
    // (The sanitized build's runtime accepts a library preloaded before it.)
    Result r = RunHost(save, "env ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" LD_PRELOAD=" PX_KILL_AT_STEP
                             " PXTEST_KILL_AT_STEP=" + std::to_string(step) + " ");
    if (r.rc == 0) {  // past the last step
      EXPECT_EQ(StateFiles(), after);
      break;
    }
    ASSERT_TRUE(r.rc == -1 || r.rc == 128 + SIGKILL) << r.rc << r.out;
    r = RunHost(run + "--cycles 1 --restore --no-save");
    EXPECT_EQ(r.rc, 0) << r.out;
    const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
    EXPECT_TRUE(Has(events, "State restored.\n")) << events;
    EXPECT_FALSE(Has(events, "refused")) << events;
    const std::map<std::string, std::string> files = StateFiles();
    EXPECT_TRUE(files == before || files == after) << files.size() << " files\n" << events;
    sawOld = sawOld || files == before;
    sawNew = sawNew || files == after;
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  EXPECT_LT(step, 40);
}

// A read-only state folder: no state file can be opened for writing, each
// is counted as a failed save with its line, the program fails and every
// file keeps the lesson saved before (none is written in place).
void HostRun::SaveInAReadOnlyFolder(bool a320) {
  Ini(StandIns(a320), a320 ? "A320" : "A330");
  const std::string run = "--root " + dir.Path() + " --fast --quiet --cycles 3";
  ASSERT_EQ(RunHost(run).rc, 0);
  const std::map<std::string, std::string> before = StateFiles();
  ASSERT_EQ(before.size(), 6u);
  Result r;
  {
    pxtest::ReadOnlyFolder readOnly(dir / "MEMO");
    r = RunHost(run + " --restore", pxtest::ReadOnlyFolder::ProgramPrefix());
  }
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "FMGSRUN    : 6 state files not saved, the lesson saved before kept")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "State restored.\n")) << events;
  EXPECT_TRUE(Has(events, "State saved with failures.\n")) << events;
  for (const auto& [name, bytes] : before)
    EXPECT_TRUE(Has(events, "2004   ==> Unable to open file '" + (dir / ("MEMO/" + name)) + "'.")) << name << "\n"
                                                                                                   << events;
  EXPECT_EQ(StateFiles(), before);
}

TEST_F(HostRun, AReadOnlyStateFolderKeepsTheLessonSavedBefore) { SaveInAReadOnlyFolder(false); }
TEST_F(HostRun, A320ReadOnlyStateFolderKeepsTheLessonSavedBefore) { SaveInAReadOnlyFolder(true); }

TEST_F(HostRun, AKillAtEveryOddStepOfASaveLeavesOneWholeLesson) { KilledAtEveryStep(false, 1); }
TEST_F(HostRun, AKillAtEveryEvenStepOfASaveLeavesOneWholeLesson) { KilledAtEveryStep(false, 2); }
TEST_F(HostRun, A320KillAtEveryOddStepOfASaveLeavesOneWholeLesson) { KilledAtEveryStep(true, 1); }
TEST_F(HostRun, A320KillAtEveryEvenStepOfASaveLeavesOneWholeLesson) { KilledAtEveryStep(true, 2); }

// A save whose program is replaced by another one under the same process
// number after its second rename (what a number used again after a kill
// looks like): the next restore does not take the number for a save still
// running; it puts the new lesson in place whole and restores it.
void HostRun::SaveWhoseNumberLivesOn(bool a320) {
  const std::string run = "--root " + dir.Path() + " --fast --quiet ";
  const std::string save = run + "--cycles 3 --restore";
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, save, &before, &after));
  const std::string mark = dir / "MARK";
  const int step = 2 * static_cast<int>(before.size()) + 3;  // each file staged, the journal, two renames
  const pid_t pid = Spawn(kPreload + "PXTEST_EXEC_AT_STEP=" + std::to_string(step) + " PXTEST_MARK=" + mark + " " +
                          PX_FMGSHOST + " " + save + " >" + (dir / "save.out") + " 2>&1");
  ASSERT_EQ(Marked(mark), pid) << pxtest::ReadFile(dir / "save.out");
  ASSERT_EQ(::kill(pid, 0), 0);  // its number lives on
  Result r = RunHost(run + "--cycles 1 --restore --no-save");
  EXPECT_EQ(r.rc, 0) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "was put in place.\n")) << events;
  EXPECT_TRUE(Has(events, "State restored.\n")) << events;
  EXPECT_EQ(StateFiles(), after);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST_F(HostRun, ASaveWhoseNumberLivesOnIsFinishedByTheNextRestore) { SaveWhoseNumberLivesOn(false); }
TEST_F(HostRun, A320SaveWhoseNumberLivesOnIsFinishedByTheNextRestore) { SaveWhoseNumberLivesOn(true); }

// Two trainers on one state folder: while the first one's save is paused
// half-way through its renames, the second (waiting a short while for the
// folder) restores nothing and saves nothing, says so and fails; the first
// then puts its lesson in place whole.
void HostRun::TwoTrainersInOneFolder(bool a320, int noFlock) {
  const std::string run = "--root " + dir.Path() + " --fast --quiet ";
  const std::string save = run + "--cycles 3 --restore";
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, save, &before, &after));
  const std::string mark = dir / "MARK";
  const int step = 2 * static_cast<int>(before.size()) + 3;
  const std::string preload = kPreload + (noFlock ? "PXTEST_NO_FLOCK=" + std::to_string(noFlock) + " " : "");
  const pid_t first = Spawn(preload + "PXTEST_PAUSE_AT_STEP=" + std::to_string(step) + " PXTEST_MARK=" + mark +
                            " " + PX_FMGSHOST + " " + save + " >" + (dir / "first.out") + " 2>&1");
  ASSERT_EQ(Marked(mark), first) << pxtest::ReadFile(dir / "first.out");
  Result second = RunHost(run + "--cycles 5 --restore", preload + "PXTEST_LOCK_WAIT_MS=300 ");
  ASSERT_EQ(::unlink(mark.c_str()), 0);  // the first goes on
  EXPECT_EQ(pxtest::ExitWithin(first, 60), 0) << pxtest::ReadFile(dir / "first.out");
  EXPECT_EQ(second.rc, 1) << second.out;
  EXPECT_TRUE(Has(second.out, "is in use by another program: nothing restored")) << second.out;
  EXPECT_TRUE(Has(second.out, "was not restored: it is not saved over, the lesson there is kept")) << second.out;
  if (noFlock) {
    const std::string unlockable = "cannot be locked (its file system refuses locks): its file .px-lock keeps one"
                                   " trainer at a time there";
    EXPECT_TRUE(Has(pxtest::ReadFile(dir / "first.out"), unlockable)) << pxtest::ReadFile(dir / "first.out");
    EXPECT_TRUE(Has(second.out, unlockable)) << second.out;
  }
  EXPECT_EQ(StateFiles(), after);
}

TEST_F(HostRun, TwoTrainersSavingIntoOneFolderNeverMix) { TwoTrainersInOneFolder(false); }
TEST_F(HostRun, A320TwoTrainersSavingIntoOneFolderNeverMix) { TwoTrainersInOneFolder(true); }
// The same on a file system that refuses flock: each trainer says that the
// folder cannot be locked, and the second is refused all the same.
TEST_F(HostRun, TwoTrainersOnAFolderWithoutLocksNeverMix) { TwoTrainersInOneFolder(false, ENOLCK); }
TEST_F(HostRun, A320TwoTrainersOnAFolderWithoutLocksNeverMix) { TwoTrainersInOneFolder(true, EOPNOTSUPP); }

// A run asked to restore a lesson that it could not restore saves nothing
// over it, even when the folder is free again by its end: once when another
// program held the folder for all of the restore's wait (the folder let go
// while the run still cycles), once when Ctrl-C ended that wait (the folder
// let go right after). Each says at its end that the lesson is kept.
void HostRun::RefusedRestoreNeverSavesOver(bool a320) {
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, "", &before, &after));
  const std::string run = std::string(PX_FMGSHOST) + " --root " + dir.Path() + " --quiet --restore ";
  const std::string events = dir / "FMGS.EVT", out = dir / "run.out";
  // The board has one of `lines` within a minute.
  auto eventsHave = [&](std::initializer_list<const char*> lines) {
    for (int i = 0; i < 6000; ++i, ::usleep(10000))
      for (const char* line : lines)
        if (Has(pxtest::ReadFile(events), line)) return true;
    return false;
  };
  {
    SCOPED_TRACE("folder held for all of the wait");
    ::unlink(events.c_str());
    pxtest::HeldFolder held(dir / "MEMO");
    ASSERT_TRUE(held.Held());
    const pid_t pid = Spawn(kPreload + "PXTEST_LOCK_WAIT_MS=200 " + run + "--cycles 0 --period 20 >" + out + " 2>&1");
    // The restore has answered (the line differs before the mend).
    ASSERT_TRUE(eventsHave({"State not restored.\n", "State restored with failures.\n"})) << pxtest::ReadFile(out);
    held.Release();
    ::usleep(100000);
    ::kill(pid, SIGINT);
    EXPECT_EQ(pxtest::ExitWithin(pid, 60), 1) << pxtest::ReadFile(out);
    EXPECT_TRUE(Has(pxtest::ReadFile(out), "is in use by another program: nothing restored")) << pxtest::ReadFile(out);
    EXPECT_TRUE(Has(pxtest::ReadFile(out), "was not restored: it is not saved over, the lesson there is kept"))
        << pxtest::ReadFile(out);
    EXPECT_TRUE(Has(pxtest::ReadFile(events), "State not saved: the lesson asked for was not restored"))
        << pxtest::ReadFile(events);
    EXPECT_FALSE(Has(pxtest::ReadFile(events), "State saved")) << pxtest::ReadFile(events);
    EXPECT_EQ(StateFiles(), before);
  }
  {
    SCOPED_TRACE("Ctrl-C while waiting for the folder");
    ::unlink(events.c_str());
    pxtest::HeldFolder held(dir / "MEMO");
    ASSERT_TRUE(held.Held());
    const pid_t pid = Spawn(kPreload + "PXTEST_LOCK_WAIT_MS=60000 " + run + "--cycles 5 --fast >" + out + " 2>&1");
    ASSERT_TRUE(eventsHave({"Modules bound.\n"})) << pxtest::ReadFile(out);
    ::usleep(300000);  // in the restore's wait
    ::kill(pid, SIGINT);
    ::usleep(100000);
    held.Release();
    EXPECT_EQ(pxtest::ExitWithin(pid, 90), 1) << pxtest::ReadFile(out);
    EXPECT_TRUE(Has(pxtest::ReadFile(out), "was not restored: it is not saved over, the lesson there is kept"))
        << pxtest::ReadFile(out);
    EXPECT_FALSE(Has(pxtest::ReadFile(events), "State saved")) << pxtest::ReadFile(events);
    EXPECT_EQ(StateFiles(), before);
  }
}

TEST_F(HostRun, ARefusedRestoreNeverSavesOverTheLesson) { RefusedRestoreNeverSavesOver(false); }
TEST_F(HostRun, A320ARefusedRestoreNeverSavesOverTheLesson) { RefusedRestoreNeverSavesOver(true); }

// A lesson the sample set saved, given damaged: one module's state file cut
// short, one removed, every file one byte longer than its writer made it.
// Each module refuses its file on the events board (2004) and keeps its
// fresh state. That is a failed restore, whatever the module answered:
// "State restored with failures."; the lesson is not flown half restored
// (no cycle runs: the terminal, and the windows' box or else the board, say
// so and how to start fresh), the run ends with failures and saves nothing
// over the lesson, which stays byte for byte as it was given.
void HostRun::RefusedStateFileFailsTheRestore(bool a320) {
  ASSERT_NO_FATAL_FAILURE(Install(a320));
  Ini(SampleModules(a320) + "[DATABASE]\nnombase1=" + (dir / "NAVDB") + "\n", a320 ? "A320" : "A330");
  const std::string run = "--root " + dir.Path() + " --fast --quiet --cycles ";
  const Result saved = RunHost(run + "20");
  ASSERT_EQ(saved.rc, 0) << saved.out;
  ASSERT_TRUE(pxtest::CopyFolder(dir / "MEMO", dir / "EARLIER"));
  const std::string memo = dir / "MEMO";
  // Each module that answers its restore with 0 after its refusal; "" for
  // every file of the lesson.
  enum How { kCut, kRemoved, kOneByteLonger };
  const struct {
    const char* module;
    const char* file;
    How how;
  } kCases[] = {{"MCDU", "MEMO01.BIN", kCut},      {"DATABASE", "MEMO15.BIN", kCut},
                {"STEERER", "MEMO16.BIN", kCut},   {"PLANNER", "MEMO18.BIN", kCut},
                {"STEERER", "MEMO16.BIN", kRemoved}, {"", "", kOneByteLonger}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.module) + (c.how == kCut ? " cut" : c.how == kRemoved ? " removed" : " one byte longer"));
    ASSERT_NO_FATAL_FAILURE(ResetLesson());
    std::vector<std::string> refusals = {"2004   ==> "};
    if (c.how == kOneByteLonger) {
      // Every module of the lesson refuses its own file.
      for (const auto& [name, bytes] : StateFiles()) {
        ASSERT_TRUE(pxtest::WriteFile(memo + "/" + name, bytes + std::string(1, '\0')));
        const int number = std::atoi(name.substr(4, 2).c_str());
        const fmgs::ModuleInfo* m = nullptr;
        for (const fmgs::ModuleInfo& info : fmgs::kModuleTable)
          if (info.stateFile == number && !m) m = &info;
        ASSERT_NE(m, nullptr) << name;
        char line[32];
        std::snprintf(line, sizeof line, "%-10s: 2004   ==> ", m->logName);
        refusals.push_back(line);
      }
      ASSERT_GE(refusals.size(), 12u);
    } else {
      const std::string file = memo + "/" + c.file;
      const std::string bytes = pxtest::ReadFile(file);
      ASSERT_GT(bytes.size(), 16u);
      if (c.how == kCut)
        ASSERT_TRUE(pxtest::WriteFile(file, bytes.substr(0, bytes.size() / 2)));
      else
        ASSERT_EQ(::unlink(file.c_str()), 0);
    }
    const std::map<std::string, std::string> given = StateFiles();
    const Result r = RunHost(run + "3 --restore");
    refusals.push_back("State restored with failures.\n");
    refusals.push_back("FMGS Pilotrix: The lesson in " + memo + " was not restored whole");
    ExpectFailedRunKeptTheLesson(r,
                                 {"fmgshost: ended with failures\n",
                                  "fmgshost: The lesson in " + memo +
                                      " was not restored whole (the events board names the file refused): the"
                                      " trainer does not run it and keeps it as it is.",
                                  "start fresh without --restore", "fmgshost: 0 cycles run\n",
                                  "fmgshost: the lesson in " + memo +
                                      " was not restored whole: it is not saved over, the lesson there is kept"},
                                 refusals, {"State restored.\n", "State saved", "starting fresh"}, given);
  }
}

TEST_F(HostRun, ARefusedStateFileFailsTheRestoreAndKeepsTheLesson) { RefusedStateFileFailsTheRestore(false); }
TEST_F(HostRun, A320ARefusedStateFileFailsTheRestoreAndKeepsTheLesson) { RefusedStateFileFailsTheRestore(true); }

// A state folder that holds no lesson yet, asked to restore one: the first
// run of a trainee who always starts with --restore, the folder not there
// or empty. The run says so in one line, flies from the start, saves its
// lesson at the end and ends cleanly; the next run restores that lesson.
void HostRun::FirstRestoreStartsFresh(bool a320) {
  Ini(StandIns(a320), a320 ? "A320" : "A330");
  const std::string memo = dir / "MEMO";
  const std::string run = "--root " + dir.Path() + " --fast --quiet --cycles 5 --restore";
  for (const bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere ? "an empty folder" : "no folder");
    std::filesystem::remove_all(memo);
    if (folderThere) ASSERT_EQ(::mkdir(memo.c_str(), 0755), 0);
    const Result r = RunHost(run);
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "fmgshost: no lesson in " + memo + " yet: starting fresh\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "fmgshost: 5 cycles run\n")) << r.out;
    const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
    EXPECT_TRUE(Has(events, "State saved.\n")) << events;
    EXPECT_FALSE(Has(events, "2004")) << events;
    EXPECT_FALSE(Has(events, "State restored")) << events;
    EXPECT_EQ(StateFiles().size(), 6u);
  }
  const std::map<std::string, std::string> first = StateFiles();
  const Result r = RunHost(run);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_FALSE(Has(r.out, "starting fresh")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "State restored.\n")) << events;
  EXPECT_TRUE(Has(events, "State saved.\n")) << events;
}

TEST_F(HostRun, AFirstRestoreWithoutALessonStartsFreshAndSaves) { FirstRestoreStartsFresh(false); }
TEST_F(HostRun, A320AFirstRestoreWithoutALessonStartsFreshAndSaves) { FirstRestoreStartsFresh(true); }

// Ctrl-C before the restore began (while the modules load): the run
// restores nothing, runs no cycle and saves nothing over the lesson asked
// for, and says so.
void HostRun::StoppedBeforeTheRestore(bool a320) {
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, "", &before, &after));
  Result r = RunHost("--root " + dir.Path() + " --fast --quiet --cycles 5 --restore",
                     kPreload + "PXTEST_STOP_AT_START=1 ");
  ExpectFailedRunKeptTheLesson(r,
                               {"fmgshost: 0 cycles run",
                                "was not restored: it is not saved over, the lesson there is kept"},
                               {"State not restored.\n", "State not saved: the lesson asked for was not restored"},
                               {"State saved"}, before);
}

TEST_F(HostRun, AStopBeforeTheRestoreNeverSavesOverTheLesson) { StoppedBeforeTheRestore(false); }
TEST_F(HostRun, A320AStopBeforeTheRestoreNeverSavesOverTheLesson) { StoppedBeforeTheRestore(true); }

// On a file system that refuses flock, a lock file of a trainer on another
// machine (or in a container, its process numbers its own) is not judged by
// this machine's process numbers: though no process here bears its number,
// the restore waits for it, then refuses naming the folder and the holder,
// restores and saves nothing, and leaves the lock file and the lesson as
// they were.
void HostRun::LockOfAnotherHost(bool a320) {
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, "", &before, &after));
  const std::string lock = "999999999 1 11111111-2222-3333-4444-555555555555 pid:[4026531836] "
                           "0123456789abcdef0123456789abcdef trainer2\n";
  ASSERT_TRUE(pxtest::WriteFile(dir / "MEMO/.px-lock", lock));
  Result r = RunHost("--root " + dir.Path() + " --fast --quiet --cycles 3 --restore",
                     kPreload + "PXTEST_NO_FLOCK=" + std::to_string(ENOLCK) + " PXTEST_LOCK_WAIT_MS=200 ");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "the state folder " + (dir / "MEMO") + " is in use by another program: nothing restored"
                         " (its file .px-lock names process 999999999 of the host 'trainer2')"))
      << r.out;
  EXPECT_TRUE(Has(r.out, "was not restored: it is not saved over, the lesson there is kept")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "is in use by another program (process 999999999 of the host 'trainer2', its file "
                          "'.px-lock') saving or restoring a lesson there"))
      << events;
  std::map<std::string, std::string> files = StateFiles();
  EXPECT_EQ(files[".px-lock"], lock);
  files.erase(".px-lock");
  EXPECT_EQ(files, before);
}

TEST_F(HostRun, ALockFileOfAnotherHostIsNeverTakenOver) { LockOfAnotherHost(false); }
TEST_F(HostRun, A320ALockFileOfAnotherHostIsNeverTakenOver) { LockOfAnotherHost(true); }

// A lesson folder from elsewhere: a state file that is a link is replaced by
// the save, the file it led to untouched; a state file that is a pipe is
// refused at once, by the restore (the lesson then not saved over) and by
// the save, the lesson saved before kept; a journal reaching outside the folder is refused whole, naming it,
// nothing restored, saved or moved.
void HostRun::LessonFolderFromElsewhere(bool a320) {
  const std::string run = "--root " + dir.Path() + " --fast --quiet --cycles 3";
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, "", &before, &after));
  const std::string first = before.begin()->first, last = before.rbegin()->first;
  ::mkdir((dir / "ELSEWHERE").c_str(), 0755);
  const std::string victim = dir / "ELSEWHERE/VICTIM";
  ASSERT_TRUE(pxtest::WriteFile(victim, "not a lesson"));

  ASSERT_EQ(::unlink((dir / ("MEMO/" + first)).c_str()), 0);
  ASSERT_EQ(::symlink(victim.c_str(), (dir / ("MEMO/" + first)).c_str()), 0);
  Result r = RunHost(run);
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(StateFiles().at(first), "(not a regular file)");
  EXPECT_EQ(pxtest::ReadFile(victim), "not a lesson");

  ASSERT_NO_FATAL_FAILURE(ResetLesson());
  const std::string pipe = dir / ("MEMO/" + last);
  ASSERT_EQ(::unlink(pipe.c_str()), 0);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string line = "2004   ==> Unable to open file '" + pipe + "': not a regular file.\n";
  auto expect = before;
  expect[last] = "(not a regular file)";
  // The restore's refusal (the lesson then not saved over), and the save's.
  for (const std::string& restore : {std::string(" --restore"), std::string()}) {
    SCOPED_TRACE(restore);
    r = RunHost(run + restore, "timeout -s KILL 60 ");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(Has(r.out, restore.empty() ? "not saved, the lesson saved before kept"
                                           : "was not restored whole: it is not saved over"))
        << r.out;
    const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
    const size_t at = events.find(line);
    EXPECT_NE(at, std::string::npos) << events;
    EXPECT_EQ(events.find(line, at + 1), std::string::npos) << events;
    EXPECT_EQ(StateFiles(), expect);
  }

  ASSERT_NO_FATAL_FAILURE(ResetLesson());
  ASSERT_TRUE(pxtest::WriteFile(dir / "ELSEWHERE/.px-999999999-0.tmp", "crafted"));
  const std::string journal = dir / "MEMO/.px-999999999.set";
  ASSERT_TRUE(pxtest::WriteFile(journal, "PX-SET 1\n" + (dir / "ELSEWHERE/.px-999999999-0.tmp") + "\t" + victim +
                                             "\nEND 1\n"));
  r = RunHost(run + " --restore");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "cannot be finished: nothing restored")) << r.out;
  EXPECT_TRUE(Has(r.out, "was not restored: it is not saved over, the lesson there is kept")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "The file '" + journal + "' is not a save journal this trainer carries out (it names a "
                          "file outside its folder): nothing was moved.")) << events;
  EXPECT_FALSE(Has(events, "State restored.\n")) << events;
  EXPECT_EQ(pxtest::ReadFile(victim), "not a lesson");
  expect = before;
  expect[".px-999999999.set"] = pxtest::ReadFile(journal);
  EXPECT_EQ(StateFiles(), expect);
}

TEST_F(HostRun, ALessonFolderFromElsewhereIsRefusedOrReplacedNeverFollowed) { LessonFolderFromElsewhere(false); }
TEST_F(HostRun, A320LessonFolderFromElsewhereIsRefusedOrReplacedNeverFollowed) { LessonFolderFromElsewhere(true); }

// The state folder turns read-only after the save's first rename: the
// console says the new lesson is not yet whole and is put in place at the
// next start (not that the lesson saved before is kept), and the next
// restore, with the folder writable again, puts the new lesson in place.
void HostRun::RenameFailingAfterTheJournal(bool a320) {
  const std::string run = "--root " + dir.Path() + " --fast --quiet ";
  const std::string save = run + "--cycles 3 --restore";
  std::map<std::string, std::string> before, after;
  ASSERT_NO_FATAL_FAILURE(TwoLessons(a320, save, &before, &after));
  const int step = 2 * static_cast<int>(before.size()) + 2;  // each file staged, the journal, one rename
  Result r = RunHost(save, pxtest::ReadOnlyFolder::ProgramPrefix() + kPreload + "PXTEST_READONLY_AT_STEP=" +
                               std::to_string(step) + " PXTEST_FOLDER=" + (dir / "MEMO") + " ");
  ::chmod((dir / "MEMO").c_str(), 0755);
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "the new lesson is not yet whole in " + (dir / "MEMO") +
                             ": it is put in place at the next save or restore, the lesson saved before is not kept"))
      << r.out;
  EXPECT_FALSE(Has(r.out, "the lesson saved before kept")) << r.out;
  const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
  EXPECT_TRUE(Has(events, "The new lesson is not yet whole in '" + (dir / "MEMO") + "'")) << events;
  r = RunHost(run + "--cycles 1 --restore --no-save");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(pxtest::ReadFile(dir / "FMGS.EVT"), "was put in place.\n"));
  EXPECT_EQ(StateFiles(), after);
}

TEST_F(HostRun, ARenameFailingAfterTheJournalSaysTheLessonIsPutInPlaceLater) {
  RenameFailingAfterTheJournal(false);
}
TEST_F(HostRun, A320RenameFailingAfterTheJournalSaysTheLessonIsPutInPlaceLater) {
  RenameFailingAfterTheJournal(true);
}

// A state folder too long for the host record is refused before anything
// runs, never cut into the name of another folder; a file that loads no
// module ends with a clear message and fails.
TEST_F(HostRun, LongStateFolderAndNoModuleAreRefused) {
  const std::string longDir = dir.Path() + "/" + std::string(300 - dir.Path().size() - 1, 'm');
  ASSERT_EQ(longDir.size(), 300u);
  ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", "[HOST]\nstatedir=" + longDir + "\n[MODULES]\nCOMPUTE=" PX_COMPUTE
                                                  "\nMODELAV=" PX_MODELAV "\n"));
  Result r = RunHost("--root " + dir.Path() + " --cycles 1 --fast --quiet");
  EXPECT_EQ(r.rc, 2) << r.out;
  EXPECT_EQ(r.out, "fmgshost: state folder or prefix too long\n");
  for (const std::string& ini : {std::string(), std::string("\x01\x02garbled\xff\n[MODULES\n"),
                                std::string("[FMGS]\nunits=2\n[HOST]\nedition=A330\n"),
                                std::string("[MODULES]\nFCU=\\FCU\\FCU.DLL\n")}) {
    SCOPED_TRACE(ini);
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", ini));
    r = RunHost("--root " + dir.Path() + " --cycles 1 --fast --quiet");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "fmgshost: no module loaded: " + (dir / "FMGS.INI") +
                               " names no module library that loads (section [MODULES]); nothing run\n"))
        << r.out;
    EXPECT_FALSE(Has(r.out, "cycles run")) << r.out;
  }
}

TEST_F(HostRun, WindowDriversRunOffscreenWithoutADisplay) {
  // Both MCDUs with the window drivers where the MCDU loads its driver, both
  // ND sides with the Qt ND drivers writing PNG files.
  for (const char* d : {"DATABASE", "DATABASE/Tabulon", "MCDU", "MCDU/MCDU_V", "ND", "ND/ND_WIN", "NDPNG"})
    ::mkdir((dir / d).c_str(), 0755);
  ASSERT_EQ(::symlink(PX_TABULON, (dir / "DATABASE/Tabulon/Tabulon.so").c_str()), 0);
  ASSERT_EQ(::symlink(PX_ND_WINDOW, (dir / "ND/ND_WIN/ND_WIN.so").c_str()), 0);
  ASSERT_EQ(::symlink(PX_ND_WINDOW2, (dir / "ND/ND_WIN/ND_WIN2.so").c_str()), 0);
  ASSERT_EQ(std::system(("cp -r " PX_MCDU_PAGES " " + (dir / "MCDU/A330A340")).c_str()), 0);
  ASSERT_EQ(::symlink(PX_MCDU_WINDOW, (dir / "MCDU/MCDU_V/MCDU_V.so").c_str()), 0);
  ASSERT_EQ(::symlink(PX_MCDU_WINDOW2, (dir / "MCDU/MCDU_V/MCDU_V2.so").c_str()), 0);
  ASSERT_EQ(std::system((std::string(PX_NAVDB_SAMPLE) + " " + (dir / "NAVDB") + " >/dev/null").c_str()), 0);
  pxtest::WriteFile(dir / "FMGS.INI",
                    "[FMGS]\nunits=2\npilot=3\n[MCDU]\nmode=1\n[HOST]\nedition=A330\n[DEBUG]\noutput=file\n"
                    "[MODULES]\nCOMPUTE=" PX_COMPUTE "\nMODELAV=" PX_MODELAV "\nFCU=" PX_FCU
                    "\nMANETTES=" PX_MANETTES "\nPFD=" PX_PFD "\nRADIONAV=" PX_RADIONAV "\nIHM=" PX_IHM "\nSTEERER=" PX_STEERER
                    "\nND=" PX_ND "\nMCDU=" PX_MCDU "\nMCDU2=" PX_MCDU2 "\nPLANNER=" PX_PLANNER
                    "\nDATABASE=" PX_DATABASE "\n[DATABASE]\nnombase1=" + (dir / "NAVDB") +
                    "\n[ND_WIN]\noutput=png\nevery=2\nsize=96\nfolder=" + (dir / "NDPNG") + "\n");
  const std::string fallback =
      "MCDU_V    : 0000   ==> Display ':4711' not reachable: windows offscreen, nothing shown.\n";
  // No display at all, then one named that no server answers: the windows
  // would run unseen there, so nothing runs, whatever the count of cycles,
  // and nothing is saved.
  for (const std::string display : {"", "DISPLAY=:4711 "}) {
    SCOPED_TRACE(display);
    ::unlink((dir / "FMGS.ERR").c_str());
    Result r = RunHost("--root " + dir.Path() + " --cycles 5 --fast",
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + display);
    if (!display.empty()) {
      EXPECT_EQ(r.rc, 1) << r.out;
      EXPECT_TRUE(Has(r.out, "fmgshost: the display cannot be opened (Display ':4711' not reachable): its windows"
                             " would show nothing; nothing run, nothing saved"))
          << r.out;
      const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
      EXPECT_TRUE(Has(events, "No cycles run: the display cannot be opened.")) << events;
      EXPECT_EQ(events.find(fallback), events.rfind(fallback)) << events;
      EXPECT_NE(events.find(fallback), std::string::npos) << events;
      EXPECT_FALSE(Has(events, "State saved")) << events;
      EXPECT_FALSE(Has(events, "cycles run.")) << events;
      continue;
    }
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_FALSE(Has(r.out, "answered")) << r.out;
    EXPECT_TRUE(Has(r.out, "ended cleanly")) << r.out;
    const std::string events = pxtest::ReadFile(dir / "FMGS.EVT");
    EXPECT_TRUE(Has(events, "MCDU2")) << events;
    EXPECT_TRUE(Has(events, "5 cycles run.")) << events;
    const size_t at = events.find(fallback);
    EXPECT_EQ(at != std::string::npos, !display.empty()) << events;
    if (at != std::string::npos) EXPECT_EQ(events.find(fallback, at + 1), std::string::npos) << events;
    EXPECT_TRUE(Has(pxtest::ReadFile(dir / "FMGS.ERR"), "MCDU_V    ==> Qt platform: offscreen"));
    // Cycles 0, 2 and 4 of each side, as 96-pixel PNG files.
    for (const char* png : {"ND1_000000.png", "ND1_000002.png", "ND2_000002.png"}) {
      const std::string bytes = pxtest::ReadFile(dir / (std::string("NDPNG/") + png));
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n") << png;
      ::unlink((dir / (std::string("NDPNG/") + png)).c_str());
    }
    EXPECT_FALSE(pxtest::FileExists(dir / "NDPNG/ND1_000003.png"));
  }
}

// A release tree copied without its run folder: scripts/run-sim.sh makes
// the run folder from the tree's programs, libraries and data alone (here
// the build's own folders linked into a tree of the test's), the sound
// stand-in and its sounds among them.
TEST_F(HostRun, ATreeWithoutItsRunFolderStartsFromRunSim) {
  const std::string tree = dir / "tree";
  ASSERT_NO_FATAL_FAILURE(LinkedTree(tree));
  // Settings of its own (newer than the sample): the two outside modules.
  pxtest::WriteFile(tree + "/run/FMGS.INI",
                    "[FMGS]\nunits=2\n[HOST]\nedition=A330\n[MODULES]\nCOMPUTE=\\COMPUTE\\COMPUTE.DLL\n"
                    "MODELAV=\\MODELAV\\MODELAV.DLL\n");
  const Result r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen bash " PX_RUN_SIM " " +
                              tree + " --cycles 3 --fast --quiet 2>&1");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "fmgshost: 3 cycles run")) << r.out;
  const std::string events = pxtest::ReadFile(tree + "/run/FMGS.EVT");
  EXPECT_FALSE(Has(events, "not found")) << events;
  EXPECT_TRUE(Has(events, "State saved.")) << events;
  EXPECT_TRUE(pxtest::FileExists(tree + "/run/MCI/sound/empty.wav"));
}

// A fresh tree's first run from scripts/run-sim.sh asked to restore: no
// lesson there yet, so the run starts fresh, says so, and saves its lesson.
TEST_F(HostRun, AFreshTreesFirstRestoreFromRunSimSavesTheLesson) {
  const std::string tree = dir / "tree";
  ASSERT_NO_FATAL_FAILURE(LinkedTree(tree));
  pxtest::WriteFile(tree + "/run/FMGS.INI",
                    "[FMGS]\nunits=2\n[HOST]\nedition=A330\n[MODULES]\nCOMPUTE=\\COMPUTE\\COMPUTE.DLL\n"
                    "MODELAV=\\MODELAV\\MODELAV.DLL\nFCU=\\FCU\\FCU.DLL\n");
  const Result r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen bash " PX_RUN_SIM " " +
                              tree + " --cycles 5 --fast --quiet --restore 2>&1");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "fmgshost: no lesson in " + tree + "/run/MEMO yet: starting fresh\n")) << r.out;
  EXPECT_FALSE(Has(r.out, "Unable to open file")) << r.out;
  EXPECT_TRUE(Has(pxtest::ReadFile(tree + "/run/FMGS.EVT"), "State saved.\n")) << r.out;
  EXPECT_TRUE(pxtest::FileExists(tree + "/run/MEMO/MEMO04.BIN")) << r.out;
}

// A tree run from scripts/run-sim.sh, copied, and the folder it was copied
// from renamed: the copy runs on its own run folder's sample database, in
// each edition. The settings name it inside the run folder; a run folder
// whose settings name it in full, as scripts/run-sim.sh named it before, has
// it named again once that folder is gone.
void HostRun::RunFolderCopied(bool a320, bool namedInFull) {
  const std::string tree = dir / (a320 ? "tree320" : "tree"), copy = tree + "-copy";
  ASSERT_NO_FATAL_FAILURE(LinkedTree(tree));
  ASSERT_EQ(::symlink(PX_NAVCONV, (tree + "/bin/px-navconv").c_str()), 0);
  const std::string runSim = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ") +
                             (a320 ? "PX_EDITION=a320 " : "") + "bash " PX_RUN_SIM " ";
  const std::string folder = a320 ? "/run320" : "/run";
  Result r = RunCommand(runSim + tree + " --cycles 2 --fast --quiet 2>&1");
  ASSERT_EQ(r.rc, 0) << r.out;
  ASSERT_TRUE(Has(pxtest::ReadFile(tree + folder + "/FMGS.EVT"), "DATABASE")) << r.out;
  const std::string ini = tree + folder + "/FMGS.INI", navdb = tree + folder + "/NAVDB";
  if (namedInFull) {
    std::string text = pxtest::ReadFile(ini);
    const size_t at = text.find("nombase1=NAVDB\n");
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_TRUE(pxtest::WriteFile(ini, text.replace(at, 15, "nombase1=" + navdb + "\n")));
  }
  ASSERT_EQ(std::system(("cp -a " + tree + " " + copy).c_str()), 0);
  ASSERT_EQ(::rename(tree.c_str(), (tree + "-renamed").c_str()), 0);
  r = RunCommand(runSim + copy + " --cycles 2 --fast --quiet 2>&1");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "fmgshost: 2 cycles run")) << r.out;
  const std::string events = pxtest::ReadFile(copy + folder + "/FMGS.EVT");
  EXPECT_TRUE(Has(events, "State saved.")) << events;
  EXPECT_FALSE(Has(events, "not found")) << events;
  if (namedInFull)
    EXPECT_TRUE(Has(r.out, "FMGS.INI: [DATABASE] nombase1=NAVDB (was " + navdb + ", no longer there)")) << r.out;
}

TEST_F(HostRun, ARunFolderCopiedRunsOnceItsOriginalIsRenamed) { RunFolderCopied(false, false); }
TEST_F(HostRun, A320ARunFolderCopiedRunsOnceItsOriginalIsRenamed) { RunFolderCopied(true, true); }

// A release tree copied elsewhere runs with the build folder out of reach:
// its programs and libraries find one another beside themselves. The tree's
// folders are the build's own mounted elsewhere, and the build folder is
// hidden under an empty file system, in a mount namespace of the test's own
// (root only: skipped elsewhere). scripts/run-sim.sh converts the sample
// listing there (px-navconv and the table library) and runs the host on the
// FCU stand-in with its window offscreen (the display hub beside it).
TEST_F(HostRun, ACopiedTreeRunsWithTheBuildFolderOutOfReach) {
  if (std::system("unshare -m true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "unshare -m is not permitted here (a mount namespace needs root): the copied tree is not tried";
  const std::string build = PX_BUILD_DIR;
  if (dir.Path().rfind(build + "/", 0) == 0) GTEST_SKIP() << "the temporary folder lies in the build folder";
  const std::string tree = dir / "tree";
  for (const char* d : {"tree", "tree/bin", "tree/lib", "tree/a330", "tree/data", "tree/run"})
    ::mkdir((dir / d).c_str(), 0755);
  pxtest::WriteFile(tree + "/run/FMGS.INI",
                    "[FMGS]\nunits=2\n[HOST]\nedition=A330\n[MODULES]\nCOMPUTE=\\COMPUTE\\COMPUTE.DLL\n"
                    "MODELAV=\\MODELAV\\MODELAV.DLL\nFCU=\\FCU\\FCU.DLL\n[DEBUG]\noutput=file\n");
  std::string script = "set -e; mount --make-rprivate /; ";
  for (const char* d : {"bin", "lib", "a330", "data"})
    script += "mount --bind " + build + "/" + d + " " + tree + "/" + d + "; ";
  script += "mount -t tmpfs tmpfs " + build + "; ";
  script += "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen bash " PX_RUN_SIM " " + tree +
            " --cycles 3 --fast --quiet";
  const Result r = RunCommand("unshare -m bash -c '" + script + "' 2>&1");
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(pxtest::FileExists(tree + "/run/NAVDB/FMGS.GRD")) << r.out;
  EXPECT_TRUE(Has(r.out, "fmgshost: 3 cycles run")) << r.out;
  const std::string events = pxtest::ReadFile(tree + "/run/FMGS.EVT");
  EXPECT_TRUE(Has(events, "Modules started: FCU, MODELAV, COMPUTE.")) << events;
  EXPECT_TRUE(Has(events, "State saved.")) << events;
  EXPECT_TRUE(Has(pxtest::ReadFile(tree + "/run/FMGS.ERR"), "FCU_V     ==> Qt platform: offscreen")) << r.out;
}

// The X server killed under a running trainer with its windows: the run ends
// as at Ctrl-C, its lesson saved, the console saying why, the exit status 1.
void HostRun::LostDisplay(bool a320) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  for (const char* d : {"FCU", "FCU/FCU_V", "MANETTES", "MANETTES/MANET_V", "PFD", "PFD/PFD_WIN", "config"})
    ::mkdir((dir / d).c_str(), 0755);
  ASSERT_EQ(::symlink(a320 ? PX_FCU_V_A320 : PX_FCU_V, (dir / "FCU/FCU_V/FCU_V.so").c_str()), 0);
  ASSERT_EQ(::symlink(a320 ? PX_MANET_V_A320 : PX_MANET_V, (dir / "MANETTES/MANET_V/MANET_V.so").c_str()), 0);
  ASSERT_EQ(::symlink(a320 ? PX_PFD_WIN_A320 : PX_PFD_WIN, (dir / "PFD/PFD_WIN/PFD_WIN.so").c_str()), 0);
  Ini(StandIns(a320) + "[DEBUG]\noutput=file\n", a320 ? "A320" : "A330");
  const std::string out = dir / "out.txt";
  // (the D-Bus library Qt's X platform opens keeps a buffer to the end)
  const pid_t pid = Spawn("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + x.Display() + " XDG_CONFIG_HOME=" +
                          (dir / "config") + " LSAN_OPTIONS=suppressions=" PX_X11_LSAN_SUPP ":print_suppressions=0 "
                          PX_FMGSHOST " --root " + dir.Path() + " --cycles 0 --period 20 >" + out + " 2>&1");
  ASSERT_GT(pid, 0);
  // Cycling with its three windows on the display, then the display goes.
  for (int i = 0; i < 6000 && !Has(pxtest::ReadFile(dir / "FMGS.ERR"), "FCU_V     ==> Qt platform: xcb"); ++i)
    ::usleep(10000);
  for (int i = 0; i < 6000 && !Has(pxtest::ReadFile(dir / "FMGS.EVT"), "Modules bound."); ++i) ::usleep(10000);
  ::usleep(300000);
  x.Kill();
  int st = 0;
  pid_t ended = 0;
  for (int i = 0; i < 6000 && (ended = ::waitpid(pid, &st, WNOHANG)) == 0; ++i) ::usleep(10000);
  if (ended == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &st, 0);
    FAIL() << "still running a minute after its display went\n" << pxtest::ReadFile(out);
  }
  const std::string text = pxtest::ReadFile(out);
  ASSERT_TRUE(WIFEXITED(st)) << "signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0) << "\n" << text;
  EXPECT_EQ(WEXITSTATUS(st), 1) << text;
  EXPECT_TRUE(Has(text, "fmgshost: the display went away (its windows with it): the run ends, as at Ctrl-C\n"))
      << text;
  EXPECT_TRUE(Has(text, "Display '" + x.Display() + "' lost: the windows are gone.")) << text;
  EXPECT_TRUE(Has(text, "State saved.\n")) << text;
  EXPECT_EQ(StateFiles().size(), 6u) << text;
}

TEST_F(HostRun, ALostDisplayEndsTheRunWithTheLessonSaved) { LostDisplay(false); }
TEST_F(HostRun, A320LostDisplayEndsTheRunWithTheLessonSaved) { LostDisplay(true); }

// The sample set with its windows on the test's display, a box of STEERER's
// up: the script pushes AP1 on the ground with both levers at TOGA, and
// STEERER says in its box why the autopilot went off again. Back once the
// box holds the cycle.
void HostRun::BoxUp(bool a320, const pxtest::XServer& x, pid_t* pid) {
  ASSERT_NO_FATAL_FAILURE(Install(a320));
  ASSERT_NO_FATAL_FAILURE(PanelDrivers(a320));
  ASSERT_TRUE(pxtest::WriteFile(dir / "fcu.txt", "1 lPbState 1 1\n"));
  ASSERT_TRUE(pxtest::WriteFile(dir / "levers.txt", "0.5 lLeverPos 0 3\n0.5 lLeverPos 1 3\n"));
  Ini(SampleModules(a320) + "[DATABASE]\nnombase1=" + (dir / "NAVDB") +
          "\n[FCU]\nscript=fcu.txt\n[MANETTES]\nscript=levers.txt\n[DEBUG]\noutput=file\n",
      a320 ? "A320" : "A330");
  *pid = SpawnOnDisplay(x.Display(), dir / "out.txt");
  ASSERT_GT(*pid, 0);
  const std::string box = "Prompt box: FMGS Pilotrix: AP1 off: the thrust levers are beyond CL on the ground.";
  for (int i = 0; i < 12000 && !Has(pxtest::ReadFile(dir / "FMGS.ERR"), box); ++i) ::usleep(10000);
  ASSERT_TRUE(Has(pxtest::ReadFile(dir / "FMGS.ERR"), box)) << pxtest::ReadFile(dir / "out.txt");
  ::usleep(500000);  // the box's own loop runs
}

// Ctrl-C with the box up ends the run as at any Ctrl-C: the box closes, the
// lesson is saved, the program ends cleanly (before, nothing until OK).
void HostRun::CtrlCUnderABox(bool a320) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  pid_t pid = 0;
  ASSERT_NO_FATAL_FAILURE(BoxUp(a320, x, &pid));
  ::kill(pid, SIGINT);
  const int st = EndOf(pid);
  const std::string text = pxtest::ReadFile(dir / "out.txt");
  ASSERT_NE(st, -1) << "still running with its box up a minute after Ctrl-C\n" << text;
  ASSERT_TRUE(WIFEXITED(st)) << "signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0) << "\n" << text;
  EXPECT_EQ(WEXITSTATUS(st), 0) << text;
  EXPECT_TRUE(Has(text, "State saved.\n")) << text;
  EXPECT_TRUE(Has(text, "fmgshost: ended cleanly\n")) << text;
  EXPECT_TRUE(pxtest::FileExists(dir / "MEMO/MEMO16.BIN")) << text;  // STEERER's among them
}

TEST_F(HostRun, CtrlCWithABoxUpEndsTheRunWithTheLessonSaved) { CtrlCUnderABox(false); }
TEST_F(HostRun, A320CtrlCWithABoxUpEndsTheRunWithTheLessonSaved) { CtrlCUnderABox(true); }

// The display killed with the box up: Qt ends the program from inside the
// box's loop, and the lesson is saved there first.
void HostRun::DisplayLostUnderABox(bool a320) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  pid_t pid = 0;
  ASSERT_NO_FATAL_FAILURE(BoxUp(a320, x, &pid));
  x.Kill();
  const int st = EndOf(pid);
  const std::string text = pxtest::ReadFile(dir / "out.txt");
  ASSERT_NE(st, -1) << "still running a minute after its display went\n" << text;
  ASSERT_TRUE(WIFEXITED(st)) << "signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0) << "\n" << text;
  EXPECT_EQ(WEXITSTATUS(st), 1) << text;
  EXPECT_TRUE(Has(text, "fmgshost: the display went away (its windows with it): the run ends, as at Ctrl-C\n"))
      << text;
  EXPECT_TRUE(Has(text, "State saved.\n")) << text;
  EXPECT_TRUE(pxtest::FileExists(dir / "MEMO/MEMO16.BIN")) << text;
}

TEST_F(HostRun, ADisplayLostWithABoxUpSavesTheLesson) { DisplayLostUnderABox(false); }
TEST_F(HostRun, A320DisplayLostWithABoxUpSavesTheLesson) { DisplayLostUnderABox(true); }

// A lesson restored with its windows on a display, one state file of it
// gone: a box says that the lesson was not restored whole and how to start
// fresh, and holds the run; no cycle runs, during the box or after it.
// Ctrl-C closes it and ends the run with failures, the lesson as given.
TEST_F(HostRun, AFailedRestoreSaysSoInABoxAndRunsNoCycle) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  ASSERT_NO_FATAL_FAILURE(PanelDrivers(false));
  Ini(StandIns(false) + "[DEBUG]\noutput=file\n");
  const Result saved = RunHost("--root " + dir.Path() + " --fast --quiet --cycles 5");
  ASSERT_EQ(saved.rc, 0) << saved.out;
  ASSERT_EQ(::unlink((dir / "MEMO/MEMO07.BIN").c_str()), 0);
  const std::map<std::string, std::string> given = StateFiles();
  const std::string out = dir / "out.txt";
  const pid_t pid = Spawn("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + x.Display() + " XDG_CONFIG_HOME=" +
                          (dir / "config") + " LSAN_OPTIONS=suppressions=" PX_X11_LSAN_SUPP ":print_suppressions=0 "
                          PX_FMGSHOST " --root " + dir.Path() + " --cycles 0 --period 20 --restore >" + out + " 2>&1");
  ASSERT_GT(pid, 0);
  const std::string box = "Prompt box: FMGS Pilotrix: The lesson in " + (dir / "MEMO") + " was not restored whole";
  for (int i = 0; i < 12000 && !Has(pxtest::ReadFile(dir / "FMGS.ERR"), box); ++i) ::usleep(10000);
  ASSERT_TRUE(Has(pxtest::ReadFile(dir / "FMGS.ERR"), box)) << pxtest::ReadFile(out);
  ::usleep(300000);  // the box holds the run: nothing more happens under it
  EXPECT_FALSE(Has(pxtest::ReadFile(dir / "FMGS.EVT"), "cycles run")) << pxtest::ReadFile(dir / "FMGS.EVT");
  ::kill(pid, SIGINT);
  const int st = EndOf(pid);
  const std::string text = pxtest::ReadFile(out);
  ASSERT_NE(st, -1) << "still running with its box up a minute after Ctrl-C\n" << text;
  ASSERT_TRUE(WIFEXITED(st)) << text;
  EXPECT_EQ(WEXITSTATUS(st), 1) << text;
  EXPECT_TRUE(Has(text, "start fresh without --restore")) << text;
  EXPECT_TRUE(Has(text, "fmgshost: 0 cycles run\n")) << text;
  EXPECT_FALSE(Has(text, "State saved")) << text;
  EXPECT_EQ(StateFiles(), given);
}

// A display dead at the start (its X server crashed, its socket left): a run
// until stopped says the display cannot be opened and ends at once, non-zero,
// saving nothing (before, it ran offscreen unseen until Ctrl-C).
void HostRun::DeadDisplayAtStart(bool a320) {
  const pxtest::DeadDisplay dead;
  const std::string display = dead.Display();
  if (display.empty()) GTEST_SKIP() << "no display number could be held";
  ASSERT_NO_FATAL_FAILURE(PanelDrivers(a320));
  Ini(StandIns(a320), a320 ? "A320" : "A330");
  const pid_t pid = SpawnOnDisplay(display, dir / "out.txt");
  ASSERT_GT(pid, 0);
  const int st = EndOf(pid);
  const std::string text = pxtest::ReadFile(dir / "out.txt");
  ASSERT_NE(st, -1) << "still running a minute after its start on a dead display\n" << text;
  ASSERT_TRUE(WIFEXITED(st)) << text;
  EXPECT_EQ(WEXITSTATUS(st), 1) << text;
  EXPECT_TRUE(Has(text, "fmgshost: the display cannot be opened (Display '" + display +
                            "' not reachable): a run until stopped would show nothing; nothing run, nothing saved"))
      << text;
  EXPECT_TRUE(Has(text, "No cycles run: the display cannot be opened.")) << text;
  EXPECT_FALSE(Has(text, "State saved")) << text;
}

// The same from scripts/run-sim.sh, whose windows on a display named run
// until stopped: the run says the display cannot be opened and ends, status
// 1, nothing saved; a display with its socket left behind, and one with
// nothing at all behind it (before, run offscreen unseen and saved), in
// each edition.
void HostRun::RunSimOnADeadDisplay(bool a320) {
  for (const bool socketFile : {true, false}) {
    SCOPED_TRACE(socketFile ? "socket left" : "no socket");
    const pxtest::DeadDisplay dead(socketFile);
    const std::string display = dead.Display();
    if (display.empty()) GTEST_SKIP() << "no display number could be held";
    const std::string tree = dir / (a320 ? "tree320" : "tree") + (socketFile ? "" : "-none");
    ASSERT_NO_FATAL_FAILURE(LinkedTree(tree));
    const std::string folder = tree + (a320 ? "/run320" : "/run");
    ::mkdir(folder.c_str(), 0755);
    pxtest::WriteFile(folder + "/FMGS.INI",
                      std::string("[FMGS]\nunits=2\n[HOST]\ncycles=50\nfast=1\nedition=") + (a320 ? "A320" : "A330") +
                          "\n[MODULES]\nCOMPUTE=\\COMPUTE\\COMPUTE.DLL\n"
                          "MODELAV=\\MODELAV\\MODELAV.DLL\nFCU=\\FCU\\FCU.DLL\n");
    const pid_t pid = Spawn("env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + display + " XDG_CONFIG_HOME=" +
                            (dir / "config") + (a320 ? " PX_EDITION=a320" : "") + " bash " PX_RUN_SIM " " + tree +
                            " >" + (dir / "out.txt") + " 2>&1");
    ASSERT_GT(pid, 0);
    const int st = EndOf(pid);
    const std::string text = pxtest::ReadFile(dir / "out.txt");
    ASSERT_NE(st, -1) << "still running a minute after its start on a dead display\n" << text;
    ASSERT_TRUE(WIFEXITED(st)) << text;
    EXPECT_EQ(WEXITSTATUS(st), 1) << text;
    EXPECT_TRUE(Has(text, "fmgshost: the display cannot be opened (Display '" + display + "' not reachable")) << text;
    EXPECT_TRUE(Has(text, "No cycles run: the display cannot be opened.")) << text;
    EXPECT_FALSE(pxtest::FileExists(folder + "/MEMO")) << text;
  }
}

TEST_F(HostRun, RunSimOnADeadDisplaySaysSoAndEnds) { RunSimOnADeadDisplay(false); }
TEST_F(HostRun, A320RunSimOnADeadDisplaySaysSoAndEnds) { RunSimOnADeadDisplay(true); }

TEST_F(HostRun, ARunUntilStoppedOnADeadDisplaySaysSoAndEnds) { DeadDisplayAtStart(false); }
TEST_F(HostRun, A320RunUntilStoppedOnADeadDisplaySaysSoAndEnds) { DeadDisplayAtStart(true); }

TEST_F(HostRun, DefaultsWithoutAFileAndRefusedArguments) {
  // Without a file no module is loaded: nothing runs.
  Result r = RunHost("--root " + dir.Path() + " --cycles 1 --fast --quiet");
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(r.out, "not found, default settings")) << r.out;
  EXPECT_TRUE(Has(r.out, "no module loaded")) << r.out;
  EXPECT_EQ(RunHost("--cycles x").rc, 2);
  EXPECT_EQ(RunHost("--period 0").rc, 2);
  EXPECT_EQ(RunHost("--edition B747").rc, 2);
  EXPECT_EQ(RunHost("--unknown").rc, 2);
}

TEST_F(HostRun, RealTimeRunUntilStoppedEndsCleanly) {
  Ini("");
  std::string out = dir / "out.txt";
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(PX_FMGSHOST, PX_FMGSHOST, "--root", dir.Path().c_str(), "--cycles", "0", "--period",
            "20", "--quiet", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until it cycles, then stop it as a trainer would.
  for (int i = 0; i < 500 && !Has(pxtest::ReadFile(dir / "FMGS.EVT"), "Modules bound."); ++i)
    ::usleep(10000);
  ::usleep(200000);
  ::kill(pid, SIGTERM);
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0) << pxtest::ReadFile(out);
  std::string text = pxtest::ReadFile(out);
  EXPECT_TRUE(Has(text, "ended cleanly")) << text;
  EXPECT_FALSE(Has(text, " 0 cycles run")) << text;
  EXPECT_TRUE(Has(pxtest::ReadFile(dir / "FMGS.EVT"), "State saved."));
}

}  // namespace
