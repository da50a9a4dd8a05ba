// px-navconv's update of a database folder stopped at every step of its
// save, or failing once its set took effect, or killed while it writes the
// staged DB.INI: the folder, once recovered, holds the database before or
// after the update whole, and the next run leaves nothing of the stopped
// one behind. Each run is px-navconv's command line in a child process,
// stopped by the FileSet step hook or by the file size limit's signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "navconv/program.h"
#include "px/fileset.h"
#include "pxtest/test_host.h"
#include "pxtest/folder_files.h"
#include "pxtest/held_folder.h"
#include "refused_rename.h"

namespace {

namespace fs = std::filesystem;
using Files = pxtest::FolderFiles;

// Every file of a folder by name, a subfolder as "<folder>" and its files
// as "sub/name".
Files FolderBytes(const std::string& folder) {
  Files out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    out[name] = e.is_directory() ? "<folder>" : pxtest::ReadFile(e.path().string());
  }
  return out;
}

using pxtest::Differing;
#define EXPECT_SAME_FOLDER(a, b) EXPECT_EQ(Differing(a, b), "")

// The folder as a program opening it sees it once recovered (a copy, so
// that the folder itself is left for the next conversion).
Files Recovered(const std::string& folder, const std::string& copy) {
  fs::remove_all(copy);
  fs::copy(folder, copy, fs::copy_options::recursive);
  EXPECT_EQ(px::FileSet::Recover(copy), 0);
  Files out = FolderBytes(copy);
  // The DB.INI stage and the listing's work files are the converter's
  // own, read by nothing else (its next run takes them away).
  std::erase_if(out, [](const auto& f) {
    return f.first.compare(0, 12, ".dbini-stage") == 0 ||
           (f.first.size() > 4 && f.first.compare(f.first.size() - 4, 4, ".TXT") == 0);
  });
  return out;
}

struct Outcome {
  bool killed = false;
  int signal = 0;
  int status = -1;
  std::string err;
};

// Where the child stops: at step g_killAt of the set; at the set's second
// rename (navtest::RefuseSecondRename on g_folder, its files moved aside
// into g_aside); or (g_refuseJournal) at the writing of the set's journal.
int g_killAt = 0;
bool g_refuseJournal = false;
std::string g_folder, g_aside;

void StopAt(int step) {
  if (step == g_killAt) ::raise(SIGKILL);
  // A folder of the journal's name: the set's journal cannot be written.
  if (g_refuseJournal) ::mkdir((g_folder + "/.px-" + std::to_string(::getpid()) + ".set").c_str(), 0755);
}

// px-navconv with `args` in a child, its standard error kept; `fileLimit`
// bytes, when given, is the largest file the child may write (past it the
// system's signal ends it).
enum class Stop { kNever, kKilled, kRenameRefused, kJournalRefused };
Outcome Command(std::vector<std::string> args, const std::string& errFile, Stop stop = Stop::kNever,
                rlim_t fileLimit = 0) {
  Outcome r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (stop != Stop::kKilled) g_killAt = 0;
    g_refuseJournal = stop == Stop::kJournalRefused;
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (fileLimit) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit lim{fileLimit, fileLimit};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (stop == Stop::kRenameRefused) navtest::RefuseSecondRename(g_folder, g_aside);
    else px::FileSet::SetStepHook(&StopAt);
    args.insert(args.begin(), "px-navconv");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = navconv::CommandLine(static_cast<int>(args.size()), argv.data());
    std::fflush(nullptr);
    ::_exit(rc);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
  r.killed = WIFSIGNALED(status);
  r.signal = r.killed ? WTERMSIG(status) : 0;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = pxtest::ReadFile(errFile);
  return r;
}

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample converted, and the sample with an airport's elevation and
    // the fuel policy's taxi fuel changed: AIRPORT.DB1, DB.INI and FMGS.GRD
    // among the files the update replaces.
    ASSERT_EQ(Command({PX_NAV_LISTING, dir_ / "OLD"}, dir_ / "err").status, 0);
    old_ = FolderBytes(dir_ / "OLD");
    std::string listing = pxtest::ReadFile(PX_NAV_LISTING);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"N45 30 00.00 E005 00 00.00 120 ", "N45 30 00.00 E005 00 00.00 130 "},
          {"      01  5  3  Y  01500  200 ", "      01  5  3  Y  01500  250 "}}) {
      const size_t at = listing.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      listing.replace(at, from.size(), to);
    }
    changed_ = dir_ / "changed.txt";
    ASSERT_TRUE(pxtest::WriteFile(changed_, listing));
    fs::copy(dir_ / "OLD", dir_ / "NEW", fs::copy_options::recursive);
    ASSERT_EQ(Command({changed_, dir_ / "NEW", "--update"}, dir_ / "err").status, 0);
    new_ = FolderBytes(dir_ / "NEW");
    for (const char* f : {"AIRPORT.DB1", "DB.INI"}) ASSERT_NE(new_.at(f), old_.at(f)) << f;
    db_ = dir_ / "NAVDB";
  }

  // The database folder as it was before the update.
  void FreshOld() {
    fs::remove_all(db_);
    fs::copy(dir_ / "OLD", db_, fs::copy_options::recursive);
  }

  pxtest::TempDir dir_;
  std::string changed_, db_;
  Files old_, new_;
};

// Killed at each step of staging and committing the update's set: a
// program opening the folder finds the database before the update or after
// it, whole (after it once the set's journal is in place), never a mix, and
// no work file of the listing's sections; and the next update leaves the
// folder as one never stopped does, nothing of the killed run left.
TEST_F(UpdateTest, AnUpdateKilledAtAnyStepOfItsSaveLeavesOneWholeDatabase) {
  bool sawOld = false, sawNew = false, sawMixed = false, sawJournal = false;
  for (g_killAt = 1;; ++g_killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(g_killAt));
    FreshOld();
    const Outcome run = Command({changed_, db_, "--update"}, dir_ / "err", Stop::kKilled);
    if (!run.killed) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_SAME_FOLDER(FolderBytes(db_), new_);
      break;
    }
    ASSERT_EQ(run.signal, SIGKILL);
    const Files left = FolderBytes(db_);
    bool journal = false, anyNew = false, anyOld = false;
    for (const auto& [name, bytes] : left) {
      journal = journal || (name.compare(0, 4, ".px-") == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".set");
      anyNew = anyNew || (new_.count(name) && old_.at(name) != new_.at(name) && bytes == new_.at(name));
      anyOld = anyOld || (new_.count(name) && old_.at(name) != new_.at(name) && bytes == old_.at(name));
    }
    sawMixed = sawMixed || (anyNew && anyOld);
    // The listing's section work files have no name in the folder: none stays.
    for (const auto& [name, bytes] : left)
      EXPECT_FALSE(name.size() > 4 && name.substr(name.size() - 4) == ".TXT") << name << " left by the killed run";
    const Files opened = Recovered(db_, dir_ / "OPENED");
    EXPECT_TRUE(opened == old_ || opened == new_)
        << "a mix of the two databases: old but" << Differing(opened, old_) << "; new but" << Differing(opened, new_);
    if (journal) EXPECT_SAME_FOLDER(opened, new_) << "the set took effect";
    sawOld = sawOld || opened == old_;
    sawNew = sawNew || opened == new_;
    // The update run again (at a few steps: each run takes a while), the
    // first step of the set's journal among them.
    if (g_killAt % 4 == 1 || journal != sawJournal) {
      const Outcome again = Command({changed_, db_, "--update"}, dir_ / "err");
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_SAME_FOLDER(FolderBytes(db_), new_);
    }
    sawJournal = journal;
    if (HasFailure()) return;
    ASSERT_LT(g_killAt, 200);
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  EXPECT_TRUE(sawMixed);
}

// A rename refused once the update's set took effect (its first file
// renamed): the run fails and says what happens next; the set's journal
// stays, so a program opening the folder, the refusal over, finds the
// updated database whole, and the next update leaves nothing behind.
TEST_F(UpdateTest, AnUpdateFailingOnceItsSetTookEffectSaysSoAndIsFinishedLater) {
  FreshOld();
  g_folder = db_;
  g_aside = dir_ / "ASIDE";
  const Outcome run = Command({changed_, db_, "--update"}, dir_ / "err", Stop::kRenameRefused);
  const int aside = navtest::PutBack(db_, g_aside);
  ASSERT_GT(aside, 0);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("px-navconv: " + db_ +
                         ": " + navconv::kTextPartlyInPlace + "\n"),
            std::string::npos)
      << run.err;
  const Files left = FolderBytes(db_);
  EXPECT_NE(Differing(left, old_), "");
  EXPECT_NE(Differing(left, new_), "");
  EXPECT_SAME_FOLDER(Recovered(db_, dir_ / "OPENED"), new_);
  const Outcome again = Command({changed_, db_, "--update"}, dir_ / "err");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_SAME_FOLDER(FolderBytes(db_), new_);
}

// The set's journal cannot be written (a folder has its name): the update
// fails before its set takes effect, and the database is the one before,
// DB.INI included, nothing added.
TEST_F(UpdateTest, AnUpdateFailingBeforeItsSetTookEffectLeavesTheDatabaseAsItWas) {
  FreshOld();
  g_folder = db_;
  const Outcome run = Command({changed_, db_, "--update"}, dir_ / "err", Stop::kJournalRefused);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("partly"), std::string::npos) << run.err;
  for (const auto& e : fs::directory_iterator(db_))
    if (e.is_directory() && e.path().extension() == ".set") fs::remove(e.path());
  EXPECT_SAME_FOLDER(FolderBytes(db_), old_);
}

// An update of a folder another program holds now (its lock held, nothing
// of an interrupted update in it): px-navconv waits for it, then says in
// one line that the folder is in use and what to do, converts nothing and
// leaves the folder as it was.
TEST_F(UpdateTest, AnUpdateOfAFolderInUseSaysItIsInUse) {
  FreshOld();
  pxtest::HeldFolder held(db_);
  ASSERT_TRUE(held.Held());
  px::FolderLock::SetWait(200);  // the child's wait, as short
  const Outcome run = Command({changed_, db_, "--update"}, dir_ / "err");
  px::FolderLock::SetWait(10000);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "px-navconv: The folder '" + db_ + "' is in use by another program updating its database: "
                     "wait for it to end, then convert the listing again.\n");
  held.Release();
  EXPECT_SAME_FOLDER(FolderBytes(db_), old_);
}

// Killed while writing a fuel policy into the staged DB.INI (a file grown
// past the size limit ends it): the stage holds the staged DB.INI and the
// temporary of the write. The next run takes the stage away whole, and
// the database in the folder is the one before.
TEST_F(UpdateTest, AStageLeftByARunKilledWhileWritingDbIniGoesWithTheNextRun) {
  FreshOld();
  // Listings of fuel policies only, `codes` their idents: a first update
  // with many makes DB.INI long; the second, of one policy, has a short
  // work file, and its first line written into the staged copy of DB.INI
  // grows that past the limit.
  const std::string sample = pxtest::ReadFile(PX_NAV_LISTING);
  const size_t title = sample.find("FUEL POLICY");
  ASSERT_NE(title, std::string::npos);
  const size_t from = sample.rfind(">>>", title);
  const size_t end = sample.find('\n', sample.find("RECORD COUNT", title));
  const std::string page = sample.substr(from, end + 1 - from);
  const size_t at = page.find("      01  5  3  Y  01500  200 ");
  ASSERT_NE(at, std::string::npos);
  const std::string line = page.substr(at, page.find('\n', at) + 1 - at);
  auto policies = [&](int first, int last) {
    std::string lines;
    for (int code = first; code <= last; ++code) {
      std::string l = line;
      l.replace(6, 2, std::to_string(code));
      lines += l;
    }
    std::string p = page;
    p.replace(at, line.size(), lines);
    const size_t count = p.find("RECORD COUNT = 1");
    p.replace(count, 16, "RECORD COUNT = " + std::to_string(last - first + 1));
    return p;
  };
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "many.txt", policies(10, 40)));
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "one.txt", policies(99, 99)));
  ASSERT_EQ(Command({dir_ / "many.txt", db_, "--update"}, dir_ / "err").status, 0);
  const Files before = FolderBytes(db_);
  ASSERT_GT(before.at("DB.INI").size(), 2 * line.size());

  const Outcome run = Command({dir_ / "one.txt", db_, "--update"}, dir_ / "err", Stop::kNever,
                              before.at("DB.INI").size() + 8);
  ASSERT_TRUE(run.killed) << run.status << " " << run.err;
  ASSERT_EQ(run.signal, SIGXFSZ);
  bool temporary = false;
  std::string names;
  for (const auto& [name, bytes] : FolderBytes(db_)) {
    temporary = temporary || name.compare(0, 17, ".dbini-stage/.px-") == 0;
    names += " " + name + " (" + std::to_string(bytes.size()) + ")";
  }
  ASSERT_TRUE(temporary) << "no temporary left in the stage:" << names;

  const Outcome again = Command({dir_ / "one.txt", db_, "--update"}, dir_ / "err");
  EXPECT_EQ(again.status, 0) << again.err;
  const Files after = FolderBytes(db_);
  EXPECT_EQ(after.count(".dbini-stage"), 0u);
  for (const auto& [name, bytes] : after) EXPECT_NE(name.compare(0, 4, ".px-"), 0) << name;
  EXPECT_NE(after.at("DB.INI").find("[FP99]"), std::string::npos);
  EXPECT_EQ(after.size(), old_.size());
}

}  // namespace
