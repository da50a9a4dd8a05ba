#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "px/profile.h"
#include "pxtest/file_size_limit.h"

namespace fs = std::filesystem;

// While set, stat and fstat answer as a file system keeping whole seconds
// and no change time of its own would: two changes within one second leave
// a file's status as it was, so that only the clock tells them apart.
bool g_wholeSeconds = false;

namespace {
void WholeSeconds(struct stat* st) {
  st->st_mtim.tv_nsec = 0;
  st->st_ctim = st->st_mtim;
}
template <class Fn>
Fn Real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int stat(const char* path, struct stat* st) noexcept {
  static const auto real = Real<int (*)(const char*, struct stat*)>("stat");
  const int r = real(path, st);
  if (r == 0 && g_wholeSeconds) WholeSeconds(st);
  return r;
}

extern "C" int fstat(int fd, struct stat* st) noexcept {
  static const auto real = Real<int (*)(int, struct stat*)>("fstat");
  const int r = real(fd, st);
  if (r == 0 && g_wholeSeconds) WholeSeconds(st);
  return r;
}
using px::profile::Text;

namespace {
// The names in a folder: a failed save leaves no temporary file behind.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST(ProfileText, ReadsLikeWindows) {
  Text t("[Debug]\r\n  Output = File  \r\n[DEBUG]\r\noutput=screen\r\nlevel=2\r\n[Other]\nKey=\"quoted\"\n"
         "Empty=\nNone=\"\"\n");
  EXPECT_EQ(*t.Get("debug", "OUTPUT"), "File");  // first section and key win
  EXPECT_FALSE(t.Get("debug", "level"));          // only the first section counts
  EXPECT_EQ(*t.Get("other", "key"), "quoted");
  EXPECT_EQ(*t.Get("other", "empty"), "");
  EXPECT_EQ(*t.Get("other", "none"), "");  // the quotes go, nothing is left
  EXPECT_FALSE(t.Get("other", "missing"));
  EXPECT_FALSE(t.Get("none", "key"));
  EXPECT_EQ(t.Keys("DEBUG"), std::vector<std::string>{"Output"});
  EXPECT_EQ(t.Sections(), (std::vector<std::string>{"Debug", "DEBUG", "Other"}));
}

TEST(ProfileText, EightBitBytesKept) {
  Text t("[S]\nK=12\xB0 3\xA3\n");
  EXPECT_EQ(*t.Get("S", "K"), "12\xB0 3\xA3");
  t.Write("S", "K2", "\xB7");
  EXPECT_EQ(*t.Get("S", "K2"), "\xB7");
}

TEST(ProfileText, IntegersAsWindowsReadsThem) {
  struct {
    const char* text;
    int32_t value;
  } cases[] = {{"-5", -5}, {"55zz", 55}, {"zz", 0}, {"", 0}, {" +7 ", 7}, {"0012", 12},
               // beyond 32 bits: held at 0xFFFFFFFF, then taken as a signed word
               {"2147483648", INT32_MIN}, {"4294967295", -1}, {"99999999999", -1},
               {"-99999999999", 1}};
  for (auto& c : cases) EXPECT_EQ(px::profile::ParseInt(c.text), c.value) << c.text;
}

TEST(ProfileText, WriteTouchesOnlyItsLine) {
  const std::string crlf = "; head\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n";
  Text t(crlf);
  t.Write("a", "Y", "20");
  EXPECT_EQ(t.Bytes(), "; head\r\n[A]\r\nx=1\r\ny=20\r\n\r\n[B]\r\nz=3\r\n");
  t.Write("A", "w", "9");  // new key after the section's last line, before the blank
  EXPECT_EQ(t.Bytes(), "; head\r\n[A]\r\nx=1\r\ny=20\r\nw=9\r\n\r\n[B]\r\nz=3\r\n");
  t.Write("C", "k", "v");  // new section at the end, CRLF kept
  EXPECT_EQ(t.Bytes(), "; head\r\n[A]\r\nx=1\r\ny=20\r\nw=9\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n");
  t.Write("A", "x", nullptr);  // removal
  EXPECT_EQ(t.Bytes(), "; head\r\n[A]\r\ny=20\r\nw=9\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n");
  t.Write("B", nullptr, nullptr);
  EXPECT_EQ(t.Bytes(), "; head\r\n[A]\r\ny=20\r\nw=9\r\n\r\n[C]\r\nk=v\r\n");
}

TEST(ProfileText, WriteKeepsLfAndHandlesMissingFinalLineEnd) {
  Text t("[A]\nx=1");
  t.Write("A", "y", "2");
  EXPECT_EQ(t.Bytes(), "[A]\nx=1\ny=2");
  Text e;
  e.Write("S", "k", "v");
  EXPECT_EQ(e.Bytes(), "[S]\r\nk=v\r\n");
}

TEST(ProfileText, NewKeyAfterALastLineEndingInALoneCr) {
  struct Case {
    const char* what;
    std::string text, section, key;
    std::string bytes;  // after the write
  } cases[] = {
      {"key line", "[S]\r\na=1\r", "S", "b", "[S]\r\na=1\r\nb=2\r\n"},
      {"section line", "[Window size]\n[Recent File List]D\r", "Recent File List", "File1",
       "[Window size]\n[Recent File List]D\r\nFile1=2\n"},
      {"new section", "[S]\r\na=1\r", "T", "b", "[S]\r\na=1\r\n[T]\r\nb=2\r\n"},
  };
  for (const Case& c : cases) {
    Text t(c.text);
    t.Write(c.section, c.key.c_str(), "2");
    EXPECT_EQ(t.Bytes(), c.bytes) << c.what;
    EXPECT_EQ(t.Get(c.section, c.key).value_or("(none)"), "2") << c.what;
    EXPECT_EQ(t.Get("S", "a").value_or("1"), "1") << c.what;
  }
}

TEST(ProfileText, WriteGoesToTheFirstOfTwoSameNamedSections) {
  Text t("[S]\na=1\n[S]\nb=2\n");
  EXPECT_FALSE(t.Get("S", "b"));
  EXPECT_EQ(t.Keys("S"), std::vector<std::string>{"a"});
  t.Write("S", "b", "3");
  EXPECT_EQ(t.Bytes(), "[S]\na=1\nb=3\n[S]\nb=2\n");
}

TEST(ProfileFile, RoundTripAndMissingFile) {
  fs::path dir = fs::temp_directory_path() / ("pxprof_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string f = (dir / "FMGS.INI").string();
  EXPECT_FALSE(px::profile::Get(f, "DEBUG", "output"));
  EXPECT_EQ(px::profile::GetInt(f, "S", "n", 42), 42);
  ASSERT_TRUE(px::profile::Write(f, "DEBUG", "output", "file"));
  EXPECT_EQ(px::profile::GetString((dir / "fmgs.ini").string(), "debug", "OUTPUT", "x"), "file");
  EXPECT_FALSE(px::profile::Write((dir / "no" / "such" / "F.INI").string(), "S", "k", "v"));
  fs::remove_all(dir);
}

TEST(ProfileFile, FileThatCannotBeReadIsNotOverwritten) {
  // Tests run as root, who reads any file: a folder stands for an unreadable file.
  fs::path dir = fs::temp_directory_path() / ("pxprof2_" + std::to_string(::getpid()));
  fs::create_directories(dir / "FMGS.INI");  // exists, cannot be read as a file
  EXPECT_FALSE(px::profile::Write((dir / "FMGS.INI").string(), "S", "k", "v"));
  EXPECT_TRUE(fs::is_directory(dir / "FMGS.INI"));
  fs::remove_all(dir);
}

TEST(ProfileFile, ReadOnlyFileIsNotReplaced) {
  fs::path dir = fs::temp_directory_path() / ("pxprof3_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string f = (dir / "FMGS.INI").string();
  ASSERT_TRUE(px::profile::Write(f, "S", "k", "v"));
  fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(px::profile::Write(f, "S", "k", "w"));
  EXPECT_FALSE(px::profile::Write(f, "S", nullptr, nullptr));
  EXPECT_EQ(px::profile::Get(f, "S", "k"), "v");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"FMGS.INI"});
  fs::permissions(f, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(px::profile::Write(f, "S", "k", "w"));
  fs::remove_all(dir);
}

// A file read before is read again once it changed, however it changed:
// rewritten in place with the same length (so only its times tell), replaced
// through another spelling of its path, removed.
class ProfileReread : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pxprof4_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    file = (dir / "PAGE.INI").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Put(const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  fs::path dir;
  std::string file;
};

TEST_F(ProfileReread, SameLengthRewriteRightAfterAReadIsSeen) {
  Put("[S]\r\nk=1\r\n");
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "1");
  Put("[S]\r\nk=2\r\n");
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "2");
  Put("[T]\r\nj=3\r\n");
  EXPECT_EQ(px::profile::Sections(file), std::vector<std::string>{"T"});
  EXPECT_EQ(px::profile::Keys(file, "T"), std::vector<std::string>{"j"});

  // The same on a file system keeping whole seconds, the rewrite given the
  // very times of the text read: its status is the one seen at the read.
  g_wholeSeconds = true;
  struct timespec now;
  ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
  const struct timespec times[2] = {{now.tv_sec, 0}, {now.tv_sec, 0}};
  for (const char* bytes : {"[S]\r\nk=3\r\n", "[S]\r\nk=4\r\n", "[S]\r\nk=5\r\n"}) {
    SCOPED_TRACE(bytes);
    Put(bytes);
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(px::profile::Get(file, "S", "k"), std::string(bytes).substr(7, 1));
  }
  g_wholeSeconds = false;
}

TEST_F(ProfileReread, ChangesToAFileReadLongAgoAreSeen) {
  Put("[S]\nk=1\nm=5\n");
  // Past the file's own clock tick, so that its reads may be kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "1");
  EXPECT_EQ(px::profile::GetInt(file, "S", "m", 0), 5);
  Put("[S]\nk=7\nm=5\n");
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "7");

  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "7");
  ASSERT_TRUE(px::profile::Write((dir / "." / "PAGE.INI").string(), "S", "k", "8"));
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "8");
  EXPECT_EQ(px::profile::Get(file, "S", "m"), "5");

  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(px::profile::Get(file, "S", "k"), "8");
  fs::remove(file);
  EXPECT_FALSE(px::profile::Get(file, "S", "k"));
  EXPECT_EQ(px::profile::GetInt(file, "S", "m", -1), -1);
}

// A file to read and write, named in any form NativePath reads: the answer
// and the value are the same whether the path names the file as written or
// has to be looked up, and whether the file was read before or not.
TEST_F(ProfileReread, FileToReadAndWriteInAnyForm) {
  Put("[S]\r\nk=1\r\n");
  fs::create_directories(dir / "FOLDER.INI");
  const std::string d = dir.string();
  struct Case {
    std::string path;
    bool usable;
    std::optional<std::string> value;
  } cases[] = {
      {file, true, "1"},
      {d + "\\PAGE.INI", true, "1"},
      {d + "/page.ini", true, "1"},  // looked up without regard to case
      {d + "//PAGE.INI", true, "1"},
      {d + "/NONE.INI", false, std::nullopt},
      {d + "/FOLDER.INI", false, std::nullopt},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      std::optional<std::string> v = "unset";
      EXPECT_EQ(px::profile::GetIfWritable(c.path, "s", "K", &v), c.usable);
      if (c.usable) EXPECT_EQ(v, c.value);
      EXPECT_EQ(px::profile::GetIfWritable(c.path, "S", "k", nullptr), c.usable);
      std::optional<std::string> missing = "unset";
      if (c.usable) {
        EXPECT_TRUE(px::profile::GetIfWritable(c.path, "S", "none", &missing));
        EXPECT_EQ(missing, std::nullopt);
      }
    }
    // Past the file's clock tick: the second pass finds its text kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The rights found for a file hold only while its status does: a file its
// owner makes read-only is refused at the next read, and accepted again once
// it may be written. Root may write any file, so another user reads it.
TEST_F(ProfileReread, AFileMadeReadOnlyIsRefusedAtTheNextRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  constexpr uid_t kUser = 65534;
  Put("[S]\nk=1\n");
  ASSERT_EQ(::chown(file.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setegid(kUser) != 0 || ::seteuid(kUser) != 0) ::_exit(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::optional<std::string> v;
    for (int i = 0; i < 2; ++i)  // read, then found kept with its rights
      if (!px::profile::GetIfWritable(file, "S", "k", &v) || v != "1") ::_exit(11 + i);
    if (::chmod(file.c_str(), 0444) != 0) ::_exit(13);
    if (px::profile::GetIfWritable(file, "S", "k", &v)) ::_exit(14);
    if (px::profile::GetIfWritable(file, "S", "k", nullptr)) ::_exit(15);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (px::profile::GetIfWritable(file, "S", "k", nullptr)) ::_exit(16);
    if (::chmod(file.c_str(), 0644) != 0) ::_exit(17);
    if (!px::profile::GetIfWritable(file, "S", "k", &v) || v != "1") ::_exit(18);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not become the user, 11-18: the step that failed";
}

// A read-only file is refused however it was read before and however its
// path is spelt: read with Get (its text kept, its rights not yet asked),
// then asked twice whether it may be written, by its own name, by another
// letter case and with backslashes. Root may write any file, so another
// user asks.
TEST_F(ProfileReread, AReadOnlyFileReadBeforeIsRefusedInEveryForm) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  constexpr uid_t kUser = 65534;
  Put("[S]\nk=1\n");
  ASSERT_EQ(::chown(file.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setegid(kUser) != 0 || ::seteuid(kUser) != 0) ::_exit(10);
    // Past the file's clock tick, so that its text is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string d = dir.string();
    int step = 11;
    for (const std::string& path : {file, d + "/page.ini", d + "\\PAGE.INI"}) {
      if (px::profile::Get(path, "S", "k") != "1") ::_exit(step);
      ++step;
      for (int i = 0; i < 2; ++i, ++step) {
        std::optional<std::string> v;
        if (px::profile::GetIfWritable(path, "S", "k", &v)) ::_exit(step);
        if (px::profile::GetIfWritable(path, "S", "k", nullptr)) ::_exit(step);
      }
    }
    if (::chmod(file.c_str(), 0644) != 0) ::_exit(30);
    std::optional<std::string> v;
    if (!px::profile::GetIfWritable(d + "/page.ini", "S", "k", &v) || v != "1") ::_exit(31);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not become the user, 11-31: the step that failed";
}

TEST(ProfileFile, SeveralKeysWrittenAtOnceOrNotAtAll) {
  fs::path dir = fs::temp_directory_path() / ("pxprof5_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string f = (dir / "LIST.INI").string();
  std::ofstream(f, std::ios::binary) << "[LISTE]\r\n3=A.INI\r\n 4 = B.INI\r\n\r\n[OTHER]\r\nx=1";
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"3", "A.BIN"}, {"5", "C.BIN"}, {"4", "B.BIN"}, {"5", "D.BIN"}};
  ASSERT_TRUE(px::profile::WriteKeys(f, "liste", keys));
  std::stringstream got;
  got << std::ifstream(f, std::ios::binary).rdbuf();
  EXPECT_EQ(got.str(), "[LISTE]\r\n3=A.BIN\r\n4=B.BIN\r\n5=D.BIN\r\n\r\n[OTHER]\r\nx=1");
  EXPECT_EQ(px::profile::Get(f, "LISTE", "5"), "D.BIN");

  fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(px::profile::WriteKeys(f, "LISTE", {{"3", "Z.BIN"}, {"6", "Y.BIN"}}));
  std::stringstream kept;
  kept << std::ifstream(f, std::ios::binary).rdbuf();
  EXPECT_EQ(kept.str(), got.str());
  EXPECT_EQ(Names(dir), std::vector<std::string>{"LIST.INI"});
  fs::remove_all(dir);
}

// A write on a full disk keeps the file as it was, byte for byte, and
// leaves nothing beside it; one through a link replaces the link's target
// and keeps the link and the file's permissions.
TEST(ProfileFile, AWriteOnAFullDiskKeepsTheFile) {
  fs::path dir = fs::temp_directory_path() / ("pxprof6_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  const std::string real = (dir / "real" / "FMGS.INI").string();
  const std::string old = "[FMGS]\r\npilot=2\r\n";
  std::ofstream(real, std::ios::binary) << old;
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir / "LINK.INI");
  const std::string link = (dir / "LINK.INI").string();
  auto bytes = [&] {
    std::stringstream s;
    s << std::ifstream(real, std::ios::binary).rdbuf();
    return s.str();
  };
  {
    // Room for the old text only: the new one is a byte longer.
    pxtest::FileSizeLimit full(old.size());
    EXPECT_FALSE(px::profile::Write(link, "FMGS", "pilot", "10"));
    EXPECT_FALSE(px::profile::WriteKeys(real, "FMGS", {{"pilot", "1"}, {"units", "2"}}));
  }
  EXPECT_EQ(bytes(), old);
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"FMGS.INI"});
  EXPECT_EQ(px::profile::Get(link, "FMGS", "pilot"), "2");

  ASSERT_TRUE(px::profile::Write(link, "FMGS", "pilot", "10"));
  EXPECT_EQ(bytes(), "[FMGS]\r\npilot=10\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.INI"));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"FMGS.INI"});
  fs::remove_all(dir);
}

TEST(ProfileFile, UserProfileFollowsXdgConfigHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdgcfg", 1);
  EXPECT_EQ(px::profile::UserProfilePath("Tabview"), "/tmp/xdgcfg/Tabview.ini");
  setenv("XDG_CONFIG_HOME", "", 1);  // empty counts as unset
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  EXPECT_EQ(px::profile::UserProfilePath("Navconv"), home + "/.config/Navconv.ini");
  if (oldXdg)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}
