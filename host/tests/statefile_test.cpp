// State files: naming, blocks, table blocks and their failures.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "fmgs/fmgsrun.h"
#include "host_test_util.h"
#include "px/fileset.h"
#include "pxtest/child.h"
#include "pxtest/file_size_limit.h"
#include "pxtest/held_folder.h"
#include "pxtest/read_only_folder.h"

namespace {

using pxtest::ReadFile;
using pxtest::WriteFile;

class StateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "FMGS.INI", "[DEBUG]\noutput=none\n");
    ASSERT_EQ(host.Start(), 0);
    std::snprintf(host.Record().szStateDir, sizeof host.Record().szStateDir, "%s",
                  states.Path().c_str());
    std::snprintf(host.Record().szStatePrefix, sizeof host.Record().szStatePrefix, "MEMO");
  }
  void TearDown() override {
    // Leave no file open for the next test of the process.
    Fmgs00SaveLoad(SL_CLOSE_READ, 10, nullptr, 0);
    Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0);
    fmgsrun::TakeFailedStateSaves();
  }
  std::string File(const char* nn) { return states / (std::string("MEMO") + nn + ".BIN"); }
  size_t Count(const std::string& line) {
    std::string evt = host.Events();
    size_t n = 0;
    for (size_t at = evt.find(line); at != std::string::npos; at = evt.find(line, at + 1)) ++n;
    return n;
  }
  // Writes raw bytes as module 10's state file and opens it for reading.
  void OpenWith(const std::string& bytes) {
    WriteFile(File("18"), bytes);
    ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, 10, nullptr, 0), 0);
  }

  pxtest::TempDir dir, states;
  pxtest::TestHost host{dir.Path()};
};

TEST_F(StateFile, BlocksRoundTripUnderTheirStateFileNumbers) {
  struct Case {
    int32_t module;
    const char* nn;
  };
  const Case cases[] = {{1, "01"},  {2, "04"},   {5, "13"},   {7, "15"},   {10, "18"},
                        {12, "20"}, {15, "22"},  {50, "50"},  {101, "02"}, {202, "06"},
                        {301, "21"}, {302, "21"}, {401, "08"}, {501, "11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const double version = 2.5;
    const int32_t value = -2 * c.module;
    ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, c.module, nullptr, 0), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_WRITE, c.module, const_cast<double*>(&version), 8), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_WRITE, c.module, const_cast<int32_t*>(&value), 4), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, c.module, nullptr, 0), 0);
    // The container adds nothing: the blocks' bytes in order.
    std::string expect(reinterpret_cast<const char*>(&version), 8);
    expect.append(reinterpret_cast<const char*>(&value), 4);
    EXPECT_EQ(ReadFile(File(c.nn)), expect);

    int32_t size = 0;
    EXPECT_EQ(Fmgs00SaveLoad(SL_SIZE, c.module, &size, 0), 0);
    EXPECT_EQ(size, 12);
    double v2 = 0;
    int32_t i2 = 0;
    ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, c.module, nullptr, 0), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_READ, c.module, &v2, 8), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_REWIND, c.module, nullptr, 0), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_READ, c.module, &v2, 8), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_READ, c.module, &i2, 4), 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_READ, c.module, nullptr, 0), 0);
    EXPECT_EQ(v2, version);
    EXPECT_EQ(i2, value);
  }
  EXPECT_FALSE(Contains(host.Events(), "2004"));
}

TEST_F(StateFile, ModuleWithoutStateFileIsRefused) {
  for (int32_t module : {0, 13, 14, 51, 60, 999}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, module, nullptr, 0), 2004);
    EXPECT_EQ(Fmgs00SaveLoad(SL_WRITE, module, &module, 4), 2004);  // nothing open
  }
  EXPECT_EQ(Count(" : 2004   ==> Unable to open file '" + states.Path() + "/MEMO??.BIN'.\n"), 6u);
  EXPECT_TRUE(Contains(host.Events(), "ACCUEIL   : 2004   ==> Unable to open file"));
}

TEST_F(StateFile, OpenFailuresAndOperationsWithoutAFile) {
  EXPECT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, 10, nullptr, 0), 2004);
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Unable to open file '" + File("18") + "'.\n"), 1u);
  int32_t word = 0;
  for (int32_t code : {SL_READ, SL_WRITE, SL_CLOSE_READ, SL_CLOSE_WRITE, SL_REWIND})
    EXPECT_EQ(Fmgs00SaveLoad(code, 10, &word, 4), 2004) << code;
  EXPECT_EQ(Fmgs00SaveLoad(SL_SIZE, 10, &word, 4), 2004);  // the file does not exist
  for (int32_t code : {999, 1008, 0}) EXPECT_EQ(Fmgs00SaveLoad(code, 10, &word, 4), 0);
  // Only the open wrote a line.
  EXPECT_EQ(Count("2004   ==> "), 1u);
}

TEST_F(StateFile, SecondOpenIsRefusedAndTheFirstStaysOpen) {
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 7, nullptr, 0), 2004);
  EXPECT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, 10, nullptr, 0), 2004);
  int32_t v = 77;
  EXPECT_EQ(Fmgs00SaveLoad(SL_WRITE, 10, &v, 4), 0);
  EXPECT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(ReadFile(File("18")), std::string("\x4D\0\0\0", 4));
  EXPECT_FALSE(pxtest::FileExists(File("15")));
  EXPECT_EQ(Count("2004"), 0u);
}

// A refused block leaves the state file unsaved: the file saved before
// stays, the later blocks and the close answer 2004 without a line of their
// own, and the save counts as failed.
TEST_F(StateFile, ZeroSizeBlocksAndShortReadsAreProblems) {
  int32_t v = 1;
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(Fmgs00SaveLoad(SL_WRITE, 10, &v, 4), 0);
  ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(fmgsrun::TakeFailedStateSaves(), 0);
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  int32_t w = 2;
  EXPECT_EQ(Fmgs00SaveLoad(SL_WRITE, 10, &w, 0), 2004);
  EXPECT_EQ(Fmgs00SaveLoad(SL_WRITE, 10, &w, 4), 2004);
  EXPECT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 2004);
  EXPECT_EQ(fmgsrun::TakeFailedStateSaves(), 1);
  EXPECT_EQ(fmgsrun::TakeFailedStateSaves(), 0);  // taken
  EXPECT_EQ(ReadFile(File("18")), std::string("\1\0\0\0", 4));
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, 10, nullptr, 0), 0);
  EXPECT_EQ(Fmgs00SaveLoad(SL_READ, 10, &v, 0), 2004);
  double d = 0;
  EXPECT_EQ(Fmgs00SaveLoad(SL_READ, 10, &d, 8), 2004);  // only 4 bytes there
  ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_READ, 10, nullptr, 0), 0);
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Problem of write in file '" + File("18") + "'.\n"), 1u);
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Problem of read in file '" + File("18") + "'.\n"), 2u);
}

TEST_F(StateFile, TableBlocksWriteTheirCountAndBytes) {
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  char data[] = "ABCDEF";
  void* block = data;
  int32_t size = 6;
  EXPECT_EQ(Fmgs00SaveLoadTab(SL_WRITE, 10, &block, &size), 0);
  void* none = nullptr;
  int32_t zero = 0;
  EXPECT_EQ(Fmgs00SaveLoadTab(SL_WRITE, 10, &none, &zero), 0);
  ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(ReadFile(File("18")), std::string("\x06\0\0\0ABCDEF\0\0\0\0", 14));
  // A count below zero: the save is refused whole, the file stays.
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  int32_t negative = -1;
  EXPECT_EQ(Fmgs00SaveLoadTab(SL_WRITE, 10, &block, &negative), 2004);
  EXPECT_EQ(Fmgs00SaveLoadTab(SL_WRITE, 10, &block, &size), 2004);
  EXPECT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 2004);
  EXPECT_EQ(ReadFile(File("18")), std::string("\x06\0\0\0ABCDEF\0\0\0\0", 14));
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Problem of write in file '" + File("18") + "'.\n"), 1u);

  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_READ, 10, nullptr, 0), 0);
  void* got = std::malloc(3);  // a block the caller held is freed first
  int32_t n = 99;
  ASSERT_EQ(Fmgs00SaveLoadTab(SL_READ, 10, &got, &n), 0);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(std::string(static_cast<char*>(got), 6), "ABCDEF");
  ASSERT_EQ(Fmgs00SaveLoadTab(SL_READ, 10, &got, &n), 0);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(n, 0);
}

// A full disk: a file smaller than the write buffer (4 KiB) fails only when it is
// put on disk at the close; one larger fails at its block. Either way the
// file saved before stays byte for byte, nothing is left beside it, the
// "Problem of write" line names the file and the host program learns of it.
TEST_F(StateFile, AFullDiskKeepsTheFileSavedBefore) {
  // Room for the old file and the events board, not for the new file.
  const std::string old(3000, 'o');
  WriteFile(File("18"), old);
  struct Case {
    size_t size;
    int32_t written;  // the block's answer
  };
  for (const Case c : {Case{3100, 0}, Case{100000, 2004}}) {
    const size_t size = c.size;
    SCOPED_TRACE(size);
    std::string bytes(size, 'n');
    {
      pxtest::FileSizeLimit full(old.size());
      ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
      const int32_t written = Fmgs00SaveLoad(SL_WRITE, 10, &bytes[0], static_cast<int32_t>(size));
      const int32_t closed = Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0);
      EXPECT_EQ(written, c.written);
      EXPECT_EQ(closed, 2004);
    }
    EXPECT_EQ(ReadFile(File("18")), old);
    EXPECT_EQ(fmgsrun::TakeFailedStateSaves(), 1);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(states.Path())) files += e.exists();
    EXPECT_EQ(files, 1u);
  }
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Problem of write in file '" + File("18") + "'.\n"), 2u);
  // With room the same save replaces the file whole.
  std::string bytes(3100, 'n');
  ASSERT_EQ(Fmgs00SaveLoad(SL_OPEN_WRITE, 10, nullptr, 0), 0);
  ASSERT_EQ(Fmgs00SaveLoad(SL_WRITE, 10, &bytes[0], 3100), 0);
  ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_WRITE, 10, nullptr, 0), 0);
  EXPECT_EQ(ReadFile(File("18")), bytes);
  EXPECT_EQ(fmgsrun::TakeFailedStateSaves(), 0);
}

TEST_F(StateFile, BadTableCountsAreRefusedBeforeAnyAllocation) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated", std::string("\x0A\0\0\0ABCDE", 9)},
      {"hostile", std::string("\xF0\xFF\xFF\x7F", 4) + "AB"},
      {"negative", std::string("\xFF\xFF\xFF\xFF", 4) + "AB"},
      {"no count", std::string("\x01\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(c.bytes);
    void* got = std::malloc(5);
    int32_t n = 5;
    EXPECT_EQ(Fmgs00SaveLoadTab(SL_READ, 10, &got, &n), 2004);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(Fmgs00SaveLoad(SL_CLOSE_READ, 10, nullptr, 0), 0);
  }
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Problem of read in file '" + File("18") + "'.\n"), 4u);
}

// ---- a lesson saved as one set ---------------------------------------------

// Three modules' state files, PLANNER's saved first; the lesson saved
// before and the new one (PLANNER's too large for a nearly full disk).
struct LessonFile {
  int32_t module;
  const char* nn;
  const char* log;
};
constexpr LessonFile kLesson[] = {{10, "18", "PLANNER"}, {7, "15", "DATABASE"}, {1, "01", "MCDU"}};
const std::string kOldBytes[] = {std::string(3000, 'p'), "old database", "old mcdu"};
const std::string kNewBytes[] = {std::string(100000, 'P'), "new database", "new mcdu"};

class LessonSet : public StateFile {
 protected:
  void SetUp() override {
    StateFile::SetUp();
    for (size_t i = 0; i < std::size(kLesson); ++i) WriteFile(File(kLesson[i].nn), kOldBytes[i]);
  }
  void TearDown() override {
    px::FileSet::SetStepHook(nullptr);
    fmgsrun::EndStateSet(false);
    StateFile::TearDown();
  }
  // One module's save as its transfer routine makes it: 0 or the first 2004.
  static int32_t Save(int32_t module, const std::string& bytes) {
    if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, module, nullptr, 0)) return r;
    const int32_t w = Fmgs00SaveLoad(SL_WRITE, module, const_cast<char*>(bytes.data()),
                                     static_cast<int32_t>(bytes.size()));
    const int32_t c = Fmgs00SaveLoad(SL_CLOSE_WRITE, module, nullptr, 0);
    return w ? w : c;
  }
  // The lesson saved as the host program saves it: EndStateSet's answer.
  static int32_t SaveLesson() {
    fmgsrun::BeginStateSet();
    for (size_t i = 0; i < std::size(kLesson); ++i) Save(kLesson[i].module, kNewBytes[i]);
    return fmgsrun::EndStateSet(true);
  }
  // The state folder's files, by name.
  std::map<std::string, std::string> Folder() {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(states.Path()))
      out[e.path().filename().string()] = ReadFile(e.path().string());
    return out;
  }
  std::map<std::string, std::string> Lesson(const std::string* bytes) {
    std::map<std::string, std::string> out;
    for (size_t i = 0; i < std::size(kLesson); ++i)
      out[std::string("MEMO") + kLesson[i].nn + ".BIN"] = bytes[i];
    return out;
  }
  std::string Line(const LessonFile& f, const char* text) {
    return std::string(f.log) + std::string(10 - std::strlen(f.log), ' ') + ": 2004   ==> " + text +
           " '" + File(f.nn) + "'.\n";
  }
};

// A full disk (no file may grow past 4 KiB): PLANNER's file fails, and the
// files of the modules saved before and after it keep the lesson saved
// before too; nothing is left beside them. With room the lesson is saved.
TEST_F(LessonSet, AFullDiskKeepsTheWholeLessonSavedBefore) {
  {
    pxtest::FileSizeLimit full(4096);
    EXPECT_EQ(SaveLesson(), 1);
  }
  EXPECT_EQ(Folder(), Lesson(kOldBytes));
  EXPECT_EQ(Count(Line(kLesson[0], "Problem of write in file")), 1u);
  EXPECT_EQ(Count("FMGSRUN   : 2004   ==> Lesson not saved in '" + states.Path() +
                  "': its state files saved before are kept.\n"), 1u);
  EXPECT_EQ(SaveLesson(), 0);
  EXPECT_EQ(Folder(), Lesson(kNewBytes));
}

// A state file that is a link (a lesson folder copied from elsewhere): the
// save replaces the link by a regular file of the folder, and the file it
// led to keeps its bytes.
TEST_F(LessonSet, ALinkedStateFileIsReplacedNeverWrittenThrough) {
  pxtest::TempDir elsewhere;
  const std::string linked = elsewhere / "VICTIM.BIN";
  ASSERT_TRUE(WriteFile(linked, "not a lesson"));
  ASSERT_EQ(::unlink(File("15").c_str()), 0);
  ASSERT_EQ(::symlink(linked.c_str(), File("15").c_str()), 0);
  EXPECT_EQ(SaveLesson(), 0);
  EXPECT_EQ(Folder(), Lesson(kNewBytes));
  struct stat st;
  ASSERT_EQ(::lstat(File("15").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFile(linked), "not a lesson");
}

// A state file that is a pipe, or a link, is not read: the restore's open
// answers 2004 at once with its line; a pipe makes the lesson's save fail
// at once, the lesson saved before kept whole. Saved on its own (outside a
// lesson) a pipe nobody reads is refused too.
TEST_F(LessonSet, APipeOrALinkIsNotReadAndAPipeFailsTheSaveAtOnce) {
  pxtest::TempDir elsewhere;
  ASSERT_TRUE(WriteFile(elsewhere / "OTHER.BIN", "not a lesson"));
  ASSERT_EQ(::unlink(File("18").c_str()), 0);
  ASSERT_EQ(::mkfifo(File("18").c_str(), 0644), 0);
  ASSERT_EQ(::unlink(File("01").c_str()), 0);
  ASSERT_EQ(::symlink((elsewhere / "OTHER.BIN").c_str(), File("01").c_str()), 0);
  const auto read = [](int32_t module) {
    const int32_t r = Fmgs00SaveLoad(SL_OPEN_READ, module, nullptr, 0);
    Fmgs00SaveLoad(SL_CLOSE_READ, module, nullptr, 0);
    return r == 2004 ? 0 : 1;
  };
  EXPECT_EQ(pxtest::InChild([&] { return read(10); }), 0);
  EXPECT_EQ(pxtest::InChild([&] { return read(1); }), 0);
  EXPECT_EQ(pxtest::InChild([&] { return SaveLesson(); }), 1);
  EXPECT_EQ(pxtest::InChild([&] { return Save(10, "alone") == 2004 ? 0 : 1; }), 0);
  const std::string planner = "PLANNER   : 2004   ==> Unable to open file '" + File("18") + "': not a regular file.\n";
  EXPECT_EQ(Count(planner), 2u);  // the restore's open and the lesson's
  EXPECT_EQ(Count("MCDU      : 2004   ==> Unable to open file '" + File("01") + "': not a regular file.\n"), 1u);
  EXPECT_EQ(Count("PLANNER   : 2004   ==> Unable to open file '" + File("18") + "'.\n"), 1u);  // on its own
  EXPECT_EQ(Count("Lesson not saved in '" + states.Path() + "': its state files saved before are kept.\n"), 1u);
  EXPECT_EQ(ReadFile(File("15")), kOldBytes[1]);
  EXPECT_EQ(ReadFile(elsewhere / "OTHER.BIN"), "not a lesson");
  struct stat st;
  ASSERT_EQ(::lstat(File("18").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(states.Path())) files += !e.path().empty();
  EXPECT_EQ(files, 3u);
}

// The folder turns read-only once the set's journal is in place (three
// files opened and staged: six steps): the first rename fails, is reported
// under its module with the set's other files, and the next recovery puts
// the whole new lesson in place.
TEST_F(LessonSet, AFailedRenameIsReportedAndTheNextRecoveryFinishesTheLesson) {
  static std::optional<pxtest::ReadOnlyFolder> readOnly;
  static std::string folder;
  folder = states.Path();
  px::FileSet::SetStepHook([](int step) {
    if (step == 7) readOnly.emplace(folder);
  });
  std::string bytes[3] = {"new planner", kNewBytes[1], kNewBytes[2]};
  fmgsrun::BeginStateSet();
  for (size_t i = 0; i < std::size(kLesson); ++i) ASSERT_EQ(Save(kLesson[i].module, bytes[i]), 0);
  EXPECT_EQ(fmgsrun::EndStateSet(true), 3);
  px::FileSet::SetStepHook(nullptr);
  ASSERT_TRUE(readOnly.has_value());
  readOnly.reset();
  EXPECT_EQ(Count(Line(kLesson[0], "Problem of write in file")), 1u);
  // Nothing renamed, but the journal stays and puts the new lesson in place
  // at the next start: the lesson saved before is not kept, and the line
  // says so, naming the journal.
  EXPECT_TRUE(fmgsrun::StateSetPending());
  EXPECT_EQ(Count("FMGSRUN   : 2004   ==> The new lesson is not yet whole in '" + states.Path() +
                  "': the journal '" + states.Path() + "/.px-" + std::to_string(::getpid()) +
                  ".set' puts it in place at the next save or restore (the lesson saved before is not kept).\n"),
            1u);
  EXPECT_EQ(Count("its state files saved before are kept"), 0u);
  EXPECT_EQ(ReadFile(File("18")), kOldBytes[0]);
  EXPECT_EQ(fmgsrun::RecoverStates(), 0);
  EXPECT_EQ(Count("The lesson whose save was interrupted in '" + states.Path() + "' was put in place.\n"),
            1u);
  EXPECT_EQ(Folder(), Lesson(bytes));
}

// The save killed at each of its steps: the next recovery leaves the lesson
// saved before or the new one, whole, and no other file.
TEST_F(LessonSet, AKillAtEveryStepLeavesOneWholeLesson) {
  static int killAt = 0;
  const std::string bytes[3] = {"new planner", kNewBytes[1], kNewBytes[2]};
  bool sawOld = false, sawNew = false;
  for (killAt = 1; killAt < 30; ++killAt) {
    SCOPED_TRACE(killAt);
    for (size_t i = 0; i < std::size(kLesson); ++i) WriteFile(File(kLesson[i].nn), kOldBytes[i]);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      px::FileSet::SetStepHook([](int step) {
        if (step == killAt) ::raise(SIGKILL);
      });
      fmgsrun::BeginStateSet();
      for (size_t i = 0; i < std::size(kLesson); ++i) Save(kLesson[i].module, bytes[i]);
      ::_exit(fmgsrun::EndStateSet(true));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(fmgsrun::RecoverStates(), 0);
    const auto after = Folder();
    EXPECT_TRUE(after == Lesson(kOldBytes) || after == Lesson(bytes)) << after.size() << " files";
    sawOld = sawOld || after == Lesson(kOldBytes);
    sawNew = sawNew || after == Lesson(bytes);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(after, Lesson(bytes));
      break;
    }
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  EXPECT_LT(killAt, 30);
}

// A save killed after its first rename, in a folder that then turns
// read-only: the recovery cannot finish it, answers 2004 and its line names
// the file it could not replace and the journal that will; with the folder
// writable again it puts the new lesson in place.
TEST_F(LessonSet, ARecoveryThatCannotFinishAnswers2004NamingTheFiles) {
  const std::string bytes[3] = {"new planner", kNewBytes[1], kNewBytes[2]};
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    px::FileSet::SetStepHook([](int step) {
      if (step == 2 * 3 + 2) ::raise(SIGKILL);  // three files staged, the journal, one rename
    });
    fmgsrun::BeginStateSet();
    for (size_t i = 0; i < std::size(kLesson); ++i) Save(kLesson[i].module, bytes[i]);
    ::_exit(fmgsrun::EndStateSet(true));
  }
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
  const auto half = Folder();
  const std::string journal = states / (".px-" + std::to_string(pid) + ".set");
  ASSERT_EQ(half.count(".px-" + std::to_string(pid) + ".set"), 1u);
  {
    pxtest::ReadOnlyFolder readOnly(states.Path());
    EXPECT_EQ(fmgsrun::RecoverStates(), 2004);
  }
  EXPECT_EQ(Folder(), half);
  EXPECT_EQ(Count("FMGSRUN   : 2004   ==> The save interrupted in '" + states.Path() + "' cannot be finished: '" +
                  File("15") + "' cannot be replaced (Permission denied). Once it can (a writable folder, no "
                  "folder of that name), the journal '" + journal +
                  "' puts the lesson in place at the next save or restore.\n"),
            1u)
      << host.Events();
  EXPECT_EQ(fmgsrun::RecoverStates(), 0);
  EXPECT_EQ(Folder(), Lesson(bytes));
}

// A journal in the folder that reaches outside it (a lesson folder crafted
// or copied from elsewhere) is refused whole: 2004, a line naming the
// journal and what to do, nothing moved there or elsewhere.
TEST_F(LessonSet, AJournalReachingOutsideTheFolderIsRefusedNamingIt) {
  pxtest::TempDir elsewhere;
  ASSERT_TRUE(WriteFile(elsewhere / "VICTIM", "kept"));
  ASSERT_TRUE(WriteFile(elsewhere / ".px-999999999-0.tmp", "crafted"));
  const std::string journal = states / ".px-999999999.set";
  ASSERT_TRUE(WriteFile(journal, "PX-SET 1\n" + (elsewhere / ".px-999999999-0.tmp") + "\t" + (elsewhere / "VICTIM") +
                                     "\nEND 1\n"));
  const auto before = Folder();
  EXPECT_EQ(fmgsrun::RecoverStates(), 2004);
  EXPECT_EQ(Count("FMGSRUN   : 2004   ==> The file '" + journal +
                  "' is not a save journal this trainer carries out (it names a file outside its folder): nothing "
                  "was moved. Remove it and the .px-*.tmp files beside it to use the lesson in '" +
                  states.Path() + "'.\n"),
            1u)
      << host.Events();
  EXPECT_EQ(Folder(), before);
  EXPECT_EQ(ReadFile(elsewhere / "VICTIM"), "kept");
  EXPECT_EQ(ReadFile(elsewhere / ".px-999999999-0.tmp"), "crafted");
}

// Another program holding the state folder (saving a lesson there): the
// host program's lock waits, then answers EBUSY with its line.
TEST_F(LessonSet, AStateFolderInUseIsRefusedWithALine) {
  pxtest::HeldFolder held(states.Path());
  ASSERT_TRUE(held.Held());
  px::FolderLock::SetWait(100);
  EXPECT_EQ(fmgsrun::LockStateFolder(), EBUSY);
  px::FolderLock::SetWait(10000);
  EXPECT_EQ(Count("FMGSRUN   : 2004   ==> The state folder '" + states.Path() +
                  "' is in use by another program saving or restoring a lesson there: wait for it to end, then try "
                  "again.\n"),
            1u);
  held.Release();
  EXPECT_EQ(fmgsrun::LockStateFolder(), 0);
  EXPECT_EQ(SaveLesson(), 0);  // the host program's own lock does not hold its save
  // Held until the host program lets it go; then another program gets it
  // at once, while this one still runs.
  auto otherLocks = [&] {
    return pxtest::InChild([&] {
      const int fd = ::open(states.Path().c_str(), O_RDONLY | O_DIRECTORY);
      return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
    });
  };
  EXPECT_NE(otherLocks(), 0);
  fmgsrun::UnlockStateFolder();
  EXPECT_EQ(otherLocks(), 0);
  EXPECT_EQ(Folder(), Lesson(kNewBytes));
}

}  // namespace
