// Sets of files replaced together: all new or all old, after a failure or
// a kill at any step, once Recover has run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "pxtest/file_size_limit.h"
#include "pxtest/read_only_folder.h"

namespace fs = std::filesystem;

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
  // Every file of the folder, by name.
  Files Read() const {
    Files out;
    for (const auto& e : fs::directory_iterator(path_)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      out[e.path().filename().string()] = s.str();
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

// Stages kNew into the folder as one set and commits it: 0 or the errno value.
int SaveNew(const Folder& dir) {
  px::FileSet set(dir.Path());
  for (const auto& [name, bytes] : kNew) {
    px::ReplacingFile f;
    if (int err = f.Open(dir / name, &set)) return err;
    if (int err = f.Write(bytes)) return err;
    if (int err = f.Commit()) return err;
  }
  return set.Commit();
}

TEST(FileSet, CommitPutsEveryFileInPlaceAbandonNone) {
  Folder dir;
  dir.Write(kOld);
  {
    px::FileSet set(dir.Path());
    for (const auto& [name, bytes] : kNew) {
      px::ReplacingFile f;
      ASSERT_EQ(f.Open(dir / name, &set), 0);
      ASSERT_EQ(f.Write(bytes), 0);
      ASSERT_EQ(f.Commit(), 0);
    }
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
// keeps it and the staged files; one of a running process is left alone.
TEST(FileSet, RecoverRefusesABrokenJournal) {
  Folder dir;
  dir.Write(kOld);
  dir.Write({{".px-999999999.set", "PX-SET 1\n.px-999999999-0.tmp\tA.BIN\n"},
             {".px-999999999-0.tmp", "staged"}});
  EXPECT_EQ(px::FileSet::Recover(dir.Path()), EBADMSG);
  EXPECT_EQ(dir.Read().size(), 4u);
  EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));
  // A staged file and a journal of a running process (the test's parent).
  Folder other;
  other.Write(kOld);
  const std::string parent = std::to_string(::getppid());
  other.Write({{".px-" + parent + ".set", "PX-SET 1\nEND 0\n"}, {".px-" + parent + "-7.tmp", "x"}});
  EXPECT_EQ(px::FileSet::Recover(other.Path()), 0);
  EXPECT_EQ(other.Read().size(), 4u);
  EXPECT_EQ(px::FileSet::Recover(dir / "missing"), 0);
}

// A journal found in a folder (a lesson copied from elsewhere) moves only
// staged files onto their neighbours: one naming a file of another folder,
// or a file that is not a staged one, is refused and nothing moves.
TEST(FileSet, RecoverRefusesAJournalReachingOutsideItsFolder) {
  Folder dir, elsewhere;
  dir.Write(kOld);
  elsewhere.Write({{"KEEP.TXT", "kept"}});
  const std::string cases[] = {
      ".px-999999999-0.tmp	" + (elsewhere / "KEEP.TXT"),  // a target in another folder
      "A.BIN	B.BIN",                                      // a source that is no staged file
  };
  for (const std::string& entry : cases) {
    SCOPED_TRACE(entry);
    dir.Write({{".px-999999999.set", "PX-SET 1\n" + entry + "\nEND 1\n"}, {".px-999999999-0.tmp", "staged"}});
    EXPECT_EQ(px::FileSet::Recover(dir.Path()), EBADMSG);
    EXPECT_EQ(dir.Read().at("A.BIN"), kOld.at("A.BIN"));
    EXPECT_EQ(dir.Read().at("B.BIN"), kOld.at("B.BIN"));
    EXPECT_EQ(dir.Read().at(".px-999999999-0.tmp"), "staged");
    EXPECT_EQ(elsewhere.Read().at("KEEP.TXT"), "kept");
  }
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
  for (const auto& [name, bytes] : kNew) {
    px::ReplacingFile f;
    ASSERT_EQ(f.Open(dir / name, &set), 0);
    ASSERT_EQ(f.Write(bytes), 0);
    ASSERT_EQ(f.Commit(), 0);
  }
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
