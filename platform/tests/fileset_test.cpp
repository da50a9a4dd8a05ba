// Sets of files replaced together: all new or all old, after a failure or
// a kill at any step, once Recover has run.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "px/fileset.h"
#include "px/replace.h"
#include "pxtest/child.h"
#include "pxtest/file_size_limit.h"
#include "pxtest/held_folder.h"
#include "pxtest/read_only_folder.h"

namespace fs = std::filesystem;

// flock(2) as a file system that refuses it answers, while set (an errno
// value); the processes a test forks answer alike.
int g_flockRefused = 0;

extern "C" int flock(int fd, int operation) noexcept {
  if (g_flockRefused) {
    errno = g_flockRefused;
    return -1;
  }
  using Flock = int (*)(int, int);
  static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  return real ? real(fd, operation) : -1;
}

namespace {

using Files = std::map<std::string, std::string>;

class Folder {
 public:
  Folder() {
    char tmpl[] = "/tmp/px-fileset-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Every file of the folder, by name: a regular file's bytes, else what it
  // is ("link to X", "pipe", "folder"), never opening a pipe.
  Files Read() const {
    Files out;
    for (const auto& e : fs::directory_iterator(path_)) {
      const std::string name = e.path().filename().string();
      const fs::file_status st = fs::symlink_status(e.path());
      if (fs::is_symlink(st)) {
        out[name] = "link to " + fs::read_symlink(e.path()).string();
      } else if (fs::is_fifo(st)) {
        out[name] = "pipe";
      } else if (fs::is_directory(st)) {
        out[name] = "folder";
      } else {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out[name] = s.str();
      }
    }
    return out;
  }
  void Write(const Files& files) const {
    for (const auto& [name, bytes] : files) std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }

 private:
  std::string path_;
};

// The old set (C is new in the new one) and the new one, of several sizes.
const Files kOld = {{"A.BIN", "old a"}, {"B.BIN", std::string(9000, 'b')}};
const Files kNew = {{"A.BIN", std::string(5000, 'A')}, {"B.BIN", "new b"}, {"C.BIN", "new c"}};

// Stages `files` into the folder as the set's new bytes, each file whole.
void StageAll(px::FileSet& set, const Folder& dir, const Files& files) {
  for (const auto& [name, bytes] : files) {
    px::ReplacingFile f;
    ASSERT_EQ(f.Open(dir / name, &set), 0);
    ASSERT_EQ(f.Write(bytes), 0);
    ASSERT_EQ(f.Commit(), 0);
  }
}

// Stages `files` into the folder as one set and commits it: 0 or the errno value.
int SaveSet(const Folder& dir, const Files& files) {
  px::FileSet set(dir.Path());
  for (const auto& [name, bytes] : files) {
    px::ReplacingFile f;
    if (int err = f.Open(dir / name, &set)) return err;
    if (int err = f.Write(bytes)) return err;
    if (int err = f.Commit()) return err;
  }
  return set.Commit();
}
int SaveNew(const Folder& dir) { return SaveSet(dir, kNew); }

// The step at which kNew's first file takes its name: each file opened and
// added, the journal, the rename.
constexpr int kFirstRename = 2 * 3 + 2;

TEST(FileSet, CommitPutsEveryFileInPlaceAbandonNone) {
  Folder dir;
  dir.Write(kOld);
  {
    px::FileSet set(dir.Path());
    ASSERT_NO_FATAL_FAILURE(StageAll(set, dir, kNew));
    EXPECT_EQ(set.Count(), 3u);
    EXPECT_EQ(dir.Read().size(), 5u);  // the staged files beside the old ones
    EXPECT_EQ(dir.Read().at("B.BIN"), kOld.at("B.BIN"));
    set.Abandon();
  }
  EXPECT_EQ(dir.Read(), kOld);

  // A second file for the same name replaces the first one staged.
  px::FileSet set(dir.Path());
  ASSERT_EQ(px::ReplacingFile().Open(dir / "A.BIN", &set), 0);  // opened, never committed
  for (const char* bytes : {"first", "second"}) {
    px::ReplacingFile f;
    ASSERT_EQ(f.Open(dir / "A.BIN", &set), 0);
    ASSERT_EQ(f.Write(bytes), 0);
    ASSERT_EQ(f.Commit(), 0);
  }
  EXPECT_EQ(set.Count(), 1u);
  // What the set holds for a name: its staged file, else the file itself.
  std::ifstream staged(set.Current(dir / "A.BIN"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(staged), {}), "second");
  EXPECT_EQ(set.Current(dir / "B.BIN"), dir / "B.BIN");
  ASSERT_EQ(set.Commit(), 0);
  Files expect = kOld;
  expect["A.BIN"] = "second";
  EXPECT_EQ(dir.Read(), expect);
}

// A file that cannot be written whole (a full disk: no file may grow past
// 8 KiB) fails the set's save: the caller abandons it and every file keeps
// its old bytes, nothing left beside them.
TEST(FileSet, AFullDiskLeavesTheOldSet) {
  Folder dir;
  dir.Write(kOld);
  const Files big = {{"A.BIN", "a"}, {"B.BIN", std::string(20000, 'n')}, {"C.BIN", "c"}};
  {
    pxtest::FileSizeLimit full(8192);
    px::FileSet set(dir.Path());
    int failed = 0;
    for (const auto& [name, bytes] : big) {
      px::ReplacingFile f;
      ASSERT_EQ(f.Open(dir / name, &set), 0);
      if (f.Write(bytes) != 0 || f.Commit() != 0) ++failed;
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(set.Count(), 2u);
  }  // the set goes uncommitted
  EXPECT_EQ(dir.Read(), kOld);
}

// A process killed at each step of staging and committing a set: the
// folder holds, once Recover has run, the old set or the new one, whole,
// and nothing else. Some steps leave the files mixed until Recover.
TEST(FileSet, AKillAtEveryStepRecoversToOneWholeSet) {
  static int killAt = 0;
  bool sawOld = false, sawNew = false, sawMixed = false;
  for (killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    Folder dir;
    dir.Write(kOld);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      px::FileSet::SetStepHook([](int step) {
        if (step == killAt) ::raise(SIGKILL);
      });
      ::_exit(SaveNew(dir) == 0 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
      // Every step passed: the new set in place, nothing to recover.
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(dir.Read(), kNew);
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    const Files left = dir.Read();
    bool anyNew = false, anyOld = false, journal = false;
    for (const auto& [name, bytes] : left) {
      anyNew = anyNew || (kNew.count(name) && kNew.at(name) == bytes);
      anyOld = anyOld || (kOld.count(name) && kOld.at(name) == bytes);
      journal = journal || name.find(".set") != std::string::npos;
    }
    sawMixed = sawMixed || (anyNew && anyOld);
    px::FileSet::Recovery done;
    ASSERT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
    const Files after = dir.Read();
    EXPECT_TRUE(after == kOld || after == kNew) << after.size() << " files";
    sawOld = sawOld || after == kOld;
    sawNew = sawNew || after == kNew;
    EXPECT_EQ(done.completed, journal ? 1 : 0);
    if (journal) EXPECT_EQ(after, kNew);
    ASSERT_LT(killAt, 40);
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  EXPECT_TRUE(sawMixed);
}

// A journal that is not whole is not carried out: Recover says so and
// keeps it and the staged files. A journal and a staged file of a save
// still holding the folder's lock are left alone until it lets go, however
// long ago the process of their name ended.
TEST(FileSet, RecoverRefusesABrokenJournalAndWaitsForALiveSave) {
  Folder dir;
  dir.Write(kOld);
  dir.Write({{".px-999999999.set", "PX-SET 1\n.px-999999999-0.tmp\tA.BIN\n"},
             {".px-999999999-0.tmp", "staged"}});
  EXPECT_EQ(px::FileSet::Recover(dir.Path()), EBADMSG);
  EXPECT_EQ(dir.Read().size(), 4u);
  EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));

  Folder other;
  other.Write(kOld);
  other.Write({{".px-999999999.set", "PX-SET 1\nEND 0\n"}, {".px-999999999-7.tmp", "x"}});
  pxtest::HeldFolder held(other.Path());
  ASSERT_TRUE(held.Held());
  px::FolderLock::SetWait(100);
  px::FileSet::Recovery done;
  EXPECT_EQ(px::FileSet::Recover(other.Path(), &done), EBUSY);
  px::FolderLock::SetWait(10000);
  EXPECT_TRUE(done.busy);
  EXPECT_EQ(other.Read().size(), 4u);
  held.Release();
  done = {};
  EXPECT_EQ(px::FileSet::Recover(other.Path(), &done), 0);
  EXPECT_EQ(done.completed, 1);
  EXPECT_EQ(done.removed, 1);
  EXPECT_EQ(other.Read(), kOld);
  EXPECT_EQ(px::FileSet::Recover(dir / "missing"), 0);
}

// A journal found in a folder (a lesson copied from elsewhere, crafted or
// damaged) is carried out only when every entry is a plain name of its own
// folder, the staged file one of the journal's own process and a regular
// file of its own, the count right: any other is refused whole, nothing in
// the folder or outside it moves, Recovery names the journal and Recover
// neither hangs nor reads without bound.
TEST(FileSet, RecoverRefusesAJournalReachingOutsideItsFolderOrNotWhole) {
  const std::string journal = ".px-999999999.set", staged = ".px-999999999-0.tmp";
  struct Case {
    const char* what;
    std::string text;                             // the journal's bytes ("" when `make` makes it)
    void (*make)(const Folder& dir, const Folder& elsewhere);  // more of the folder
    const char* why;
  };
  const auto entry = [&](const std::string& line) { return "PX-SET 1\n" + line + "\nEND 1\n"; };
  const Case cases[] = {
      {"full paths outside", "", nullptr, "it names a file outside its folder"},
      {"../ outside", "", nullptr, "it names a file outside its folder"},
      {"a target '..'", entry(staged + "\t.."), nullptr, "it names a file outside its folder"},
      {"a target '.'", entry(staged + "\t."), nullptr, "it names a file outside its folder"},
      {"a source that is no staged file", entry("A.BIN\tB.BIN"), nullptr,
       "it names a file that is not one of its staged files"},
      {"a staged file of another process", entry(".px-123-0.tmp\tA.BIN"),
       [](const Folder& dir, const Folder&) { dir.Write({{".px-123-0.tmp", "other"}}); },
       "it names a file that is not one of its staged files"},
      {"a target that is a journal", entry(staged + "\t.px-5.set"), nullptr,
       "it names a file that is not one of its staged files"},
      {"a target named twice", "PX-SET 1\n" + staged + "\tA.BIN\n.px-999999999-1.tmp\tA.BIN\nEND 2\n",
       [](const Folder& dir, const Folder&) { dir.Write({{".px-999999999-1.tmp", "second"}}); },
       "it names a file twice"},
      {"a count too high", "PX-SET 1\n" + staged + "\tA.BIN\nEND 2\n", nullptr, "its count of files is wrong"},
      {"a count too low", "PX-SET 1\n" + staged + "\tA.BIN\nEND 0\n", nullptr, "its count of files is wrong"},
      {"no count", "PX-SET 1\n" + staged + "\tA.BIN\n", nullptr, "it is not whole"},
      {"a line after the count", entry(staged + "\tA.BIN") + staged + "\tB.BIN\n", nullptr, "it is not whole"},
      {"a staged file that is a link", entry(staged + "\tA.BIN"),
       [](const Folder& dir, const Folder& elsewhere) {
         ::unlink((dir / ".px-999999999-0.tmp").c_str());
         ASSERT_EQ(::symlink((elsewhere / "KEEP.TXT").c_str(), (dir / ".px-999999999-0.tmp").c_str()), 0);
       },
       "its staged file '.px-999999999-0.tmp' is not a regular file of its own"},
      {"a staged file that is a pipe", entry(staged + "\tA.BIN"),
       [](const Folder& dir, const Folder&) {
         ::unlink((dir / ".px-999999999-0.tmp").c_str());
         ASSERT_EQ(::mkfifo((dir / ".px-999999999-0.tmp").c_str(), 0644), 0);
       },
       "its staged file '.px-999999999-0.tmp' is not a regular file of its own"},
      {"a staged file linked to a file elsewhere", entry(staged + "\tA.BIN"),
       [](const Folder& dir, const Folder& elsewhere) {
         ::unlink((dir / ".px-999999999-0.tmp").c_str());
         ASSERT_EQ(::link((elsewhere / "KEEP.TXT").c_str(), (dir / ".px-999999999-0.tmp").c_str()), 0);
       },
       "its staged file '.px-999999999-0.tmp' is not a regular file of its own"},
      {"a journal that is a link to /dev/zero", "",
       [](const Folder& dir, const Folder&) {
         ASSERT_EQ(::symlink("/dev/zero", (dir / ".px-999999999.set").c_str()), 0);
       },
       "it is a link, not a regular file"},
      {"a journal that is a pipe", "",
       [](const Folder& dir, const Folder&) { ASSERT_EQ(::mkfifo((dir / ".px-999999999.set").c_str(), 0644), 0); },
       "it is not a regular file"},
      {"a journal larger than any", "",
       [](const Folder& dir, const Folder&) {
         dir.Write({{".px-999999999.set", "PX-SET 1\n"}});
         ASSERT_EQ(::truncate((dir / ".px-999999999.set").c_str(), px::FileSet::kJournalMax + 1), 0);
       },
       "it is larger than a journal can be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder dir, elsewhere;
    dir.Write(kOld);
    dir.Write({{staged, "staged"}});
    elsewhere.Write({{"KEEP.TXT", "kept"}, {staged, "staged elsewhere"}});
    std::string text = c.text;
    if (std::string(c.what) == "full paths outside")
      text = entry((elsewhere / staged) + "\t" + (elsewhere / "KEEP.TXT"));
    if (std::string(c.what) == "../ outside") {
      const std::string up = "../" + fs::path(elsewhere.Path()).filename().string() + "/";
      text = entry(up + staged + "\t" + up + "KEEP.TXT");
    }
    if (!text.empty()) dir.Write({{journal, text}});
    if (c.make) c.make(dir, elsewhere);
    const Files before = dir.Read(), outside = elsewhere.Read();
    // A journal that is a special file, in a child first: one that blocks
    // or fills the memory fails the case rather than the test program.
    const std::string what = c.what;
    if (what.find("journal that is") != std::string::npos || what.find("larger") != std::string::npos) {
      const int inChild = pxtest::InChild([&] { return px::FileSet::Recover(dir.Path()); });
      EXPECT_EQ(inChild, EBADMSG);
      if (inChild < 0) continue;
    }
    px::FileSet::Recovery done;
    EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), EBADMSG);
    EXPECT_TRUE(done.refused);
    EXPECT_EQ(done.journal, dir / journal);
    EXPECT_EQ(done.why, c.why);
    EXPECT_EQ(done.completed, 0);
    EXPECT_EQ(done.removed, 0);
    EXPECT_EQ(dir.Read(), before);
    EXPECT_EQ(elsewhere.Read(), outside);
  }
}

// The process that saved is replaced by another program under the same
// number at each step of its save (what a number used again after a kill
// looks like): it no longer holds the folder's lock, so Recover finishes or
// undoes its set whatever runs under its number.
TEST(FileSet, ASaveWhoseProcessNumberLivesOnIsRecoveredAllTheSame) {
  static int execAt = 0;
  bool sawOld = false, sawNew = false;
  for (execAt = 1; execAt < 40; ++execAt) {
    SCOPED_TRACE(execAt);
    Folder dir;
    dir.Write(kOld);
    int gone[2];
    ASSERT_EQ(::pipe2(gone, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gone[0]);
      px::FileSet::SetStepHook([](int step) {
        if (step == execAt) ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
      });
      ::_exit(SaveNew(dir) == 0 ? 0 : 3);
    }
    ::close(gone[1]);
    char byte;
    while (::read(gone[0], &byte, 1) > 0) {
    }
    ::close(gone[0]);  // the save ended, or its program was replaced
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(dir.Read(), kNew);
      break;
    }
    ASSERT_EQ(::kill(pid, 0), 0);  // its number lives on
    EXPECT_EQ(px::FileSet::Recover(dir.Path()), 0);
    const Files after = dir.Read();
    EXPECT_TRUE(after == kOld || after == kNew) << after.size() << " files";
    sawOld = sawOld || after == kOld;
    sawNew = sawNew || after == kNew;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  EXPECT_LT(execAt, 40);
}

// A journal left by a save of a process whose number is running here (1,
// which never ends), or that no process can bear (past the 32-bit range),
// is carried out like any other: its number says nothing of its save.
TEST(FileSet, AJournalOfAnyProcessNumberIsCarriedOut) {
  for (const std::string pid : {"1", "4294967297"}) {
    SCOPED_TRACE(pid);
    Folder dir;
    dir.Write(kOld);
    dir.Write({{".px-" + pid + ".set", "PX-SET 1\n.px-" + pid + "-0.tmp\tA.BIN\nEND 1\n"},
               {".px-" + pid + "-0.tmp", "new a"}});
    px::FileSet::Recovery done;
    EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
    EXPECT_EQ(done.completed, 1);
    Files expect = kOld;
    expect["A.BIN"] = "new a";
    EXPECT_EQ(dir.Read(), expect);
  }
}

// Two programs saving into one folder: the second waits for the first's set
// (paused after its first rename) to be in place, then saves its own whole;
// with a wait too short it refuses, and the first's set goes in whole.
TEST(FileSet, ASecondSaveIntoTheFolderWaitsOrRefusesNeverMixes) {
  const Files mine = {{"A.BIN", "mine a"}, {"B.BIN", "mine b"}, {"C.BIN", "mine c"}};
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "waits" : "refuses");
    Folder dir;
    dir.Write(kOld);
    static int ready[2], go[2];
    static bool s_waits;
    s_waits = waits;
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      px::FileSet::SetStepHook([](int step) {
        if (step != kFirstRename) return;
        (void)!::write(ready[1], "x", 1);
        char byte;
        if (s_waits) ::usleep(300000);
        else (void)!::read(go[0], &byte, 1);
      });
      ::_exit(SaveNew(dir) == 0 ? 0 : 3);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first set half in place
    px::FolderLock::SetWait(waits ? 20000 : 100);
    const int mineSaved = SaveSet(dir, mine);
    px::FolderLock::SetWait(10000);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    if (waits) {
      EXPECT_EQ(mineSaved, 0);
      EXPECT_EQ(dir.Read(), mine);
    } else {
      EXPECT_EQ(mineSaved, EBUSY);
      EXPECT_EQ(dir.Read(), kNew);
    }
  }
}

// A signal (Ctrl-C) ends a wait for another program's lock at once.
TEST(FileSet, ASignalEndsTheWaitForTheFolder) {
  Folder dir;
  pxtest::HeldFolder held(dir.Path());
  ASSERT_TRUE(held.Held());
  struct sigaction on = {}, old = {};
  on.sa_handler = [](int) {};
  on.sa_flags = SA_RESTART;  // as std::signal sets it: the wait ends all the same
  ASSERT_EQ(::sigaction(SIGALRM, &on, &old), 0);
  struct itimerval in = {};
  in.it_value.tv_usec = 200000;
  ASSERT_EQ(::setitimer(ITIMER_REAL, &in, nullptr), 0);
  px::FolderLock::SetWait(30000);
  px::FolderLock lock;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(lock.Take(dir.Path()), EINTR);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(lock.Held());
  px::FolderLock::SetWait(10000);
  ::sigaction(SIGALRM, &old, nullptr);
  held.Release();
  // Within one process the lock is shared, not waited for.
  px::FolderLock first, second;
  ASSERT_EQ(first.Take(dir.Path()), 0);
  EXPECT_EQ(second.Take(dir.Path()), 0);
  px::FileSet set(dir.Path());
  EXPECT_EQ(set.Lock(), 0);
}

// The journal of a save stopped once it is in place: the format a lesson
// saved before holds too, each staged file beside the file it replaces and
// the count of files last.
TEST(FileSet, TheJournalNamesEachStagedFileAndItsFileThenTheirCount) {
  Folder dir;
  dir.Write(kOld);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    px::FileSet::SetStepHook([](int step) {
      if (step == kFirstRename - 1) ::raise(SIGKILL);
    });
    ::_exit(SaveNew(dir));
  }
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
  const std::string self = std::to_string(pid);
  const Files left = dir.Read();
  ASSERT_EQ(left.count(".px-" + self + ".set"), 1u);
  std::istringstream text(left.at(".px-" + self + ".set"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "PX-SET 1");
  const char* names[] = {"A.BIN", "B.BIN", "C.BIN"};
  for (int i = 0; i < 3; ++i) {
    const size_t tab = lines[i + 1].find('\t');
    ASSERT_NE(tab, std::string::npos) << lines[i + 1];
    const std::string staged = lines[i + 1].substr(0, tab);
    EXPECT_EQ(lines[i + 1].substr(tab + 1), names[i]);
    EXPECT_EQ(staged.compare(0, 5 + self.size(), ".px-" + self + "-"), 0) << staged;
    EXPECT_EQ(staged.substr(staged.size() - 4), ".tmp");
    ASSERT_EQ(left.count(staged), 1u) << staged;
    EXPECT_EQ(left.at(staged), kNew.at(names[i]));
  }
  EXPECT_EQ(lines[4], "END 3");
  EXPECT_EQ(px::FileSet::Recover(dir.Path()), 0);
  EXPECT_EQ(dir.Read(), kNew);
}

// A set whose second rename fails (its file turned into a folder): the
// first file holds its new bytes already, so the journal stays and says so
// (Pending); Recover reports the file it cannot replace and the journal,
// and once the folder is gone finishes the set.
TEST(FileSet, ASecondRenameFailingLeavesTheJournalToFinishTheSet) {
  Folder dir;
  dir.Write(kOld);
  static std::string b;
  b = dir / "B.BIN";
  px::FileSet::SetStepHook([](int step) {
    if (step != kFirstRename) return;
    ::unlink(b.c_str());
    ::mkdir(b.c_str(), 0755);
  });
  px::FileSet set(dir.Path());
  ASSERT_NO_FATAL_FAILURE(StageAll(set, dir, kNew));
  EXPECT_EQ(set.Commit(), EISDIR);
  px::FileSet::SetStepHook(nullptr);
  EXPECT_TRUE(set.Pending());
  EXPECT_EQ(set.FailedPath(), b);
  const Files half = dir.Read();
  EXPECT_EQ(half.at("A.BIN"), kNew.at("A.BIN"));
  ASSERT_EQ(half.count(fs::path(set.Journal()).filename().string()), 1u);

  px::FileSet::Recovery done;
  EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), EISDIR);
  EXPECT_FALSE(done.refused);
  EXPECT_EQ(done.journal, set.Journal());
  EXPECT_EQ(done.failed, b);
  EXPECT_EQ(dir.Read(), half);
  ASSERT_EQ(::rmdir(b.c_str()), 0);
  done = {};
  EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
  EXPECT_EQ(done.completed, 1);
  EXPECT_EQ(dir.Read(), kNew);
}

// A file of a set reached through a link: the link is replaced by a regular
// file of the folder, the file it led to keeps its bytes. A folder, a pipe
// or a device is refused at once (a pipe nobody reads never holds the
// save); so is a file of another folder. Saved alone, a pipe nobody reads
// refuses too.
TEST(FileSet, ALinkIsReplacedNeverWrittenThroughAndOtherFilesRefused) {
  Folder dir, elsewhere;
  dir.Write(kOld);
  elsewhere.Write({{"VICTIM", "victim"}});
  ASSERT_EQ(::unlink((dir / "A.BIN").c_str()), 0);
  ASSERT_EQ(::symlink((elsewhere / "VICTIM").c_str(), (dir / "A.BIN").c_str()), 0);
  ASSERT_EQ(SaveNew(dir), 0);
  EXPECT_EQ(dir.Read(), kNew);
  EXPECT_EQ(elsewhere.Read(), (Files{{"VICTIM", "victim"}}));

  ASSERT_EQ(::unlink((dir / "A.BIN").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "A.BIN").c_str(), 0644), 0);
  ASSERT_EQ(::unlink((dir / "B.BIN").c_str()), 0);
  ASSERT_EQ(::mkdir((dir / "B.BIN").c_str(), 0755), 0);
  const std::string a = dir / "A.BIN", b = dir / "B.BIN";
  EXPECT_EQ(pxtest::InChild([&] {
              px::FileSet set(dir.Path());
              px::ReplacingFile f;
              return f.Open(a, &set);
            }),
            EINVAL);
  EXPECT_EQ(pxtest::InChild([&] {
              px::FileSet set(dir.Path());
              px::ReplacingFile f;
              return f.Open(b, &set);
            }),
            EISDIR);
  EXPECT_EQ(pxtest::InChild([&] { return px::ReplaceFile(a, "alone"); }), ENXIO);
  if (fs::exists("/dev/null")) {
    px::FileSet set(dir.Path());
    px::ReplacingFile f;
    EXPECT_EQ(f.Open("/dev/null", &set), EINVAL);
  }
  {
    px::FileSet set(dir.Path());
    px::ReplacingFile f;
    ASSERT_EQ(f.Open(elsewhere / "OTHER.BIN", &set), 0);
    ASSERT_EQ(f.Write("other"), 0);
    EXPECT_EQ(f.Commit(), EXDEV);
    EXPECT_EQ(set.Count(), 0u);
  }
  EXPECT_EQ(elsewhere.Read(), (Files{{"VICTIM", "victim"}}));
  EXPECT_EQ(dir.Read().at("A.BIN"), "pipe");
}

// The folder turns read-only once the journal is in place: the first rename
// fails and is reported (the file named), the journal stays, and Recover
// with the folder writable again puts the whole new set in place.
TEST(FileSet, ARenameRefusedByAReadOnlyFolderIsFinishedByRecover) {
  Folder dir;
  dir.Write(kOld);
  static std::optional<pxtest::ReadOnlyFolder> readOnly;
  static std::string folder;
  folder = dir.Path();
  static int journalStep = 0;
  journalStep = 2 * static_cast<int>(kNew.size()) + 1;  // each file opened and added, then the journal
  px::FileSet::SetStepHook([](int step) {
    if (step == journalStep) readOnly.emplace(folder);
  });
  px::FileSet set(dir.Path());
  ASSERT_NO_FATAL_FAILURE(StageAll(set, dir, kNew));
  EXPECT_EQ(set.Commit(), EACCES);
  px::FileSet::SetStepHook(nullptr);
  ASSERT_TRUE(readOnly.has_value());
  readOnly.reset();
  EXPECT_EQ(set.FailedPath(), dir / "A.BIN");
  EXPECT_TRUE(set.Pending());
  EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));
  // With the folder writable again, Recover finishes the set.
  px::FileSet::Recovery done;
  ASSERT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
  EXPECT_EQ(done.completed, 1);
  EXPECT_EQ(dir.Read(), kNew);
}

}  // namespace

namespace {

// Another program asking for the folder's lock now, not waiting (flock on a
// descriptor of its own, as a second trainer's lock is): 0 when it gets it.
int OtherProgramLocks(const std::string& folder) {
  return pxtest::InChild([&] {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
  });
}

}  // namespace

// A save and a recovery give the folder's lock back when they end: another
// program gets it at once while this one still runs, also after a lock
// taken twice within this process and let go twice.
TEST(FileSet, TheFolderIsFreeForAnotherProgramOnceASaveEnded) {
  Folder dir;
  dir.Write(kOld);
  ASSERT_EQ(SaveNew(dir), 0);
  EXPECT_EQ(OtherProgramLocks(dir.Path()), 0);
  dir.Write({{".px-999999999-0.tmp", "left"}});
  ASSERT_EQ(px::FileSet::Recover(dir.Path()), 0);
  EXPECT_EQ(OtherProgramLocks(dir.Path()), 0);
  {
    px::FolderLock first, second;
    ASSERT_EQ(first.Take(dir.Path()), 0);
    ASSERT_EQ(second.Take(dir.Path()), 0);
    EXPECT_NE(OtherProgramLocks(dir.Path()), 0);
    second.Release();
    EXPECT_NE(OtherProgramLocks(dir.Path()), 0);
  }
  EXPECT_EQ(OtherProgramLocks(dir.Path()), 0);
  EXPECT_EQ(dir.Read(), kNew);
}

// A journal past the bound is refused from its size alone, before any of it
// is read; one that grows past it while read is refused for that.
TEST(FileSet, AJournalPastTheBoundIsRefusedBeforeItIsRead) {
  Folder dir;
  dir.Write(kOld);
  // Whole and valid in its first bytes: read, it would be carried out.
  dir.Write({{".px-999999999.set", "PX-SET 1\n.px-999999999-0.tmp\tA.BIN\nEND 1\n"},
             {".px-999999999-0.tmp", "new a"}});
  ASSERT_EQ(::truncate((dir / ".px-999999999.set").c_str(), px::FileSet::kJournalMax + 1), 0);
  px::FileSet::Recovery done;
  EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), EBADMSG);
  EXPECT_EQ(done.why, "it is larger than a journal can be");
  EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));
}

// A staged file of this process's number with no journal, left by a save of
// an earlier process that bore the number and was killed before its
// journal, is removed by the recovery, also while this process holds the
// folder's lock; one of a set this process is staging now stays.
TEST(FileSet, AStagedFileOfThisProcessNumberLeftByADeadSaveIsRemoved) {
  Folder dir;
  dir.Write(kOld);
  const std::string dead = ".px-" + std::to_string(::getpid()) + "-900.tmp";
  dir.Write({{dead, "dead"}});
  px::FileSet::Recovery done;
  EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
  EXPECT_EQ(done.removed, 1);
  EXPECT_EQ(dir.Read(), kOld);

  dir.Write({{dead, "dead"}});
  {
    px::FolderLock held;  // as the host program holds its state folder
    ASSERT_EQ(held.Take(dir.Path()), 0);
    done = {};
    EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
    EXPECT_EQ(done.removed, 1);
    EXPECT_EQ(dir.Read(), kOld);
  }

  px::FileSet set(dir.Path());
  ASSERT_NO_FATAL_FAILURE(StageAll(set, dir, {{"A.BIN", "staging"}}));
  done = {};
  EXPECT_EQ(px::FileSet::Recover(dir.Path(), &done), 0);
  EXPECT_EQ(done.removed, 0);
  ASSERT_EQ(set.Commit(), 0);
  Files expect = kOld;
  expect["A.BIN"] = "staging";
  EXPECT_EQ(dir.Read(), expect);
}

// On a file system that refuses flock (each of its answers), a lock file
// keeps one save at a time: a second save waiting too short a while is
// refused and the first's set goes in whole; the lock file goes with the
// lock, and one left by a process that ended is taken over.
TEST(FileSet, WithoutFlockALockFileKeepsOneSaveAtATime) {
  const Files mine = {{"A.BIN", "mine a"}, {"B.BIN", "mine b"}, {"C.BIN", "mine c"}};
  for (const int refused : {ENOLCK, EOPNOTSUPP, EINVAL}) {
    SCOPED_TRACE(refused);
    g_flockRefused = refused;
    Folder dir;
    dir.Write(kOld);
    static int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      px::FileSet::SetStepHook([](int step) {
        if (step != kFirstRename) return;
        (void)!::write(ready[1], "x", 1);
        char byte;
        (void)!::read(go[0], &byte, 1);
      });
      ::_exit(SaveNew(dir) == 0 ? 0 : 3);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first set half in place
    px::FolderLock::SetWait(100);
    EXPECT_EQ(SaveSet(dir, mine), EBUSY);
    px::FolderLock probe;
    EXPECT_EQ(probe.Take(dir.Path()), EBUSY);
    EXPECT_TRUE(probe.ByFile());
    px::FolderLock::SetWait(10000);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    EXPECT_EQ(dir.Read(), kNew);

    // Left by a process that ended (no such number, or a number now borne
    // by a process started at another time).
    for (const std::string left : {"999999999 1\n", "1 1\n"}) {
      dir.Write({{".px-lock", left}});
      px::FolderLock lock;
      EXPECT_EQ(lock.Take(dir.Path()), 0) << left;
      EXPECT_TRUE(lock.ByFile());
      EXPECT_NE(dir.Read().at(".px-lock"), left);
      lock.Release();
      EXPECT_EQ(dir.Read(), kNew);
    }
    ASSERT_EQ(SaveSet(dir, mine), 0);
    EXPECT_EQ(dir.Read(), mine);
    g_flockRefused = 0;
  }
}

namespace {

// The words of a lock file's line.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string Line(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out + "\n";
}

}  // namespace

// Without flock, the lock file of a holder this machine's process table
// cannot see (another machine on a shared folder, a container with its own
// process numbers) is never taken over, whatever number it names: the lock
// is refused, its holder named, the file left as it was. One of this boot
// and process space whose process ended is taken over, and so is one of an
// earlier boot of this machine (its holder ended with that boot).
TEST(FileSet, WithoutFlockALockFileOfAnotherHostIsNeverTakenOver) {
  g_flockRefused = ENOLCK;
  Folder dir;
  dir.Write(kOld);
  // This host's words, from the lock file a lock of this process writes.
  std::vector<std::string> mine;
  {
    px::FolderLock lock;
    ASSERT_EQ(lock.Take(dir.Path()), 0);
    mine = Words(dir.Read().at(".px-lock"));
  }
  ASSERT_EQ(mine.size(), 6u);
  EXPECT_EQ(mine[0], std::to_string(::getpid()));
  // This host's words but for those given, and a number no process bears here.
  auto with = [&](std::map<int, std::string> changed) {
    std::vector<std::string> w = mine;
    w[0] = "999999999";
    for (const auto& [at, word] : changed) w[at] = word;
    return Line(w);
  };
  const std::string otherBoot = "11111111-2222-3333-4444-555555555555";
  const struct {
    const char* what;
    std::string left;
    const char* holder;  // "": taken over
  } rows[] = {
      {"this host's, its process ended", with({}), ""},
      {"an earlier boot of this machine", with({{2, otherBoot}}), ""},
      {"another process space of this boot (a container)", with({{3, "pid:[1]"}, {5, "box"}}),
       "process 999999999 of the host 'box'"},
      {"another machine", with({{2, otherBoot}, {4, "0123456789abcdef0123456789abcdef"}, {5, "other"}}),
       "process 999999999 of the host 'other'"},
      {"another machine bearing this one's id, another name", with({{2, otherBoot}, {5, "clone"}}),
       "process 999999999 of the host 'clone'"},
  };
  px::FolderLock::SetWait(100);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    dir.Write({{".px-lock", row.left}});
    px::FolderLock lock;
    if (*row.holder) {
      EXPECT_EQ(lock.Take(dir.Path()), EBUSY);
      EXPECT_TRUE(lock.ByFile());
      EXPECT_EQ(lock.Holder(), row.holder);
      EXPECT_EQ(dir.Read().at(".px-lock"), row.left);
      EXPECT_EQ(SaveSet(dir, kNew), EBUSY);
      EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));
    } else {
      EXPECT_EQ(lock.Take(dir.Path()), 0);
      EXPECT_EQ(Words(dir.Read().at(".px-lock")), mine);
      lock.Release();
      EXPECT_EQ(dir.Read().count(".px-lock"), 0u);
    }
  }
  px::FolderLock::SetWait(10000);
  g_flockRefused = 0;
}
