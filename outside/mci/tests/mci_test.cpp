/*
 * Loads the sound library at run time and checks both the return values and the exact log text of
 * its calls. The fixture gives each test a fresh temporary directory, sends the log there and
 * looks up the entry points by name. Tests compare the whole log, so call order matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "px/loader.h"

namespace {

std::string Read(const std::string& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Mci : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array.
    char tmpl[] = "/tmp/pxmci-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    log_ = dir_ + "/calls.log";
    ::setenv("PX_MCI_LOG", log_.c_str(), 1);
    ::unsetenv("PX_MCI_FAIL");
    lib_ = px::LoadLibrary(PX_MCI_LIBRARY);
    ASSERT_NE(lib_, nullptr);
    init_ = reinterpret_cast<int32_t (*)()>(px::GetProc(lib_, "MCI_Init"));
    play_ = reinterpret_cast<int32_t (*)(const char*)>(px::GetProc(lib_, "MCI_PlayMessage"));
    stop_ = reinterpret_cast<int32_t (*)()>(px::GetProc(lib_, "MCI_StopMessage"));
    ASSERT_TRUE(init_ && play_ && stop_);
  }
  void TearDown() override {
    px::FreeLibrary(lib_);
    // rmdir removes only an empty directory, so the files go first.
    std::remove(log_.c_str());
    std::remove((dir_ + "/ding.wav").c_str());
    ::rmdir(dir_.c_str());
    ::unsetenv("PX_MCI_LOG");
    ::unsetenv("PX_MCI_FAIL");
  }
  std::string dir_, log_;
  void* lib_ = nullptr;
  int32_t (*init_)() = nullptr;
  int32_t (*play_)(const char*) = nullptr;
  int32_t (*stop_)() = nullptr;
};

TEST_F(Mci, LogsEveryCall) {
  // The temporary stream closes at the semicolon, so the file is complete before play_ checks it.
  std::ofstream(dir_ + "/ding.wav") << "RIFF";
  std::string wav = dir_ + "/ding.wav";
  EXPECT_EQ(init_(), 1);
  EXPECT_EQ(play_(wav.c_str()), 1);
  EXPECT_EQ(play_((dir_ + "/missing.wav").c_str()), 0);
  EXPECT_EQ(stop_(), 1);
  EXPECT_EQ(Read(log_), "MCI_Init -> 1\nMCI_PlayMessage '" + wav + "' -> 1\nMCI_PlayMessage '" +
                            dir_ + "/missing.wav' -> 0\nMCI_StopMessage -> 1\n");
}

TEST_F(Mci, CanBeToldToFail) {
  ::setenv("PX_MCI_FAIL", "Init,Stop", 1);
  EXPECT_EQ(init_(), 0);
  EXPECT_EQ(stop_(), 0);
  ::setenv("PX_MCI_FAIL", "all", 1);
  // The file exists, so the 0 below comes from "all", which the library rereads on each call.
  std::ofstream(dir_ + "/ding.wav") << "RIFF";
  EXPECT_EQ(play_((dir_ + "/ding.wav").c_str()), 0);
  EXPECT_EQ(Read(log_), "MCI_Init -> 0\nMCI_StopMessage -> 0\nMCI_PlayMessage '" + dir_ +
                            "/ding.wav' -> 0\n");
}

}  // namespace
