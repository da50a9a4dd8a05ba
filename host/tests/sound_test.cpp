// Sound services through the stand-in MCI library.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "fmgs/fmgsrun.h"
#include "pxtest/test_host.h"

namespace {

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = dir_ / "calls.log";
    ::setenv("PX_MCI_LOG", log_.c_str(), 1);
    ::unsetenv("PX_MCI_FAIL");
  }
  void TearDown() override {
    // The host goes first, while the log variable is still set and both folders still exist.
    host_.reset();
    ::unsetenv("PX_MCI_LOG");
    ::unsetenv("PX_MCI_FAIL");
  }
  // The host is built here and not with the fixture, so a test can first put files in the root.
  // After a failed start it stays in place, and its board and the services can still be checked.
  int32_t Start(bool installMci) {
    pxtest::TestHost::Options o;
    o.installMci = installMci;
    host_ = std::make_unique<pxtest::TestHost>(root_.Path(), o);
    return host_->Start();
  }
  bool Board(const std::string& line) const {
    return host_->Events().find(line) != std::string::npos;
  }
  std::string Calls() const { return pxtest::ReadFile(log_); }

  pxtest::TempDir dir_;   // the call log, outside the root
  pxtest::TempDir root_;
  std::string log_;
  std::unique_ptr<pxtest::TestHost> host_;
};

TEST_F(Sound, CallsReachTheSoundLibrary) {
  ASSERT_EQ(Start(true), 0);
  ::mkdir((root_ / "MCI/sound").c_str(), 0755);
  // The file has to exist: with this library a missing one is an error, as none.wav shows below.
  ASSERT_TRUE(pxtest::WriteFile(root_ / "MCI/sound/ding.wav", "RIFF"));
  // The library answers 1 for success, which the services turn into 0.
  EXPECT_EQ(Fmgs00InitMCI(), 0);
  EXPECT_EQ(Fmgs00PlayMessage("ding.wav"), 0);
  EXPECT_EQ(Fmgs00StopMessage(), 0);
  // "\mci\sound\" finds the MCI folder whatever its case.
  EXPECT_EQ(Calls(), "MCI_Init -> 1\nMCI_PlayMessage '" + root_.Path() +
                         "/MCI/sound/ding.wav' -> 1\nMCI_StopMessage -> 1\n");

  const std::string missing = root_.Path() + "/MCI/sound/none.wav";
  EXPECT_EQ(Fmgs00PlayMessage("none.wav"), ERR_SOUND);
  EXPECT_TRUE(Board("1035   ==> (MCI) Error while playing '" + missing + "'\n"));
}

TEST_F(Sound, FailuresGiveTheirCodes) {
  ASSERT_EQ(Start(true), 0);
  ::setenv("PX_MCI_FAIL", "all", 1);
  // The failure is switched on after the start, so all functions are bound and the errors come
  // from the library's answers of 0.
  EXPECT_EQ(Fmgs00InitMCI(), ERR_SOUND_INIT);
  EXPECT_EQ(Fmgs00PlayMessage("ding.wav"), ERR_SOUND);
  EXPECT_EQ(Fmgs00StopMessage(), ERR_SOUND);
  EXPECT_TRUE(Board("1034   ==> Error while initializing MCI\n"));
  EXPECT_TRUE(Board("1035   ==> (MCI) Error while playing '"));
  EXPECT_TRUE(Board("1035   ==> (MCI) Error while stopping sound.\n"));
  // A failed initialization does not block the later calls; they still reach the library.
  EXPECT_EQ(Calls(), "MCI_Init -> 0\nMCI_PlayMessage '" + root_.Path() +
                         "/MCI/sound/ding.wav' -> 0\nMCI_StopMessage -> 0\n");
}

TEST_F(Sound, OverlongPathIsRefusedWithoutACall) {
  ASSERT_EQ(Start(true), 0);
  EXPECT_EQ(Fmgs00PlayMessage(std::string(300, 'a').c_str()), ERR_SOUND);
  EXPECT_EQ(Fmgs00PlayMessage(nullptr), ERR_SOUND);
  // An empty log also shows that Start binds the library without calling MCI_Init.
  EXPECT_EQ(Calls(), "");
}

TEST_F(Sound, NoSoundLibrary) {
  ASSERT_EQ(Start(false), ERR_DLL);
  // With nothing bound, each service answers its own error code instead of calling through an
  // empty pointer.
  EXPECT_EQ(Fmgs00InitMCI(), ERR_SOUND_INIT);
  EXPECT_EQ(Fmgs00PlayMessage("ding.wav"), ERR_SOUND);
  EXPECT_EQ(Fmgs00StopMessage(), ERR_SOUND);
  EXPECT_TRUE(Board("1034   ==> Error while initializing MCI\n"));
  EXPECT_TRUE(Board("1035   ==> (MCI) Error while stopping sound.\n"));
}

// A library without MCI_StopMessage: the bound functions work, the missing
// one answers its error.
TEST_F(Sound, PartlyBoundLibrary) {
  ::mkdir((root_ / "MCI").c_str(), 0755);
  ASSERT_EQ(::symlink(PXT_MCI_PARTIAL, (root_ / "MCI/MCI.so").c_str()), 0);
  ASSERT_EQ(Start(false), ERR_PROC);
  EXPECT_EQ(Fmgs00InitMCI(), 0);
  // No ding.wav was created here; this library reports success without it.
  EXPECT_EQ(Fmgs00PlayMessage("ding.wav"), 0);
  EXPECT_EQ(Fmgs00StopMessage(), ERR_SOUND);
  EXPECT_TRUE(Board("1035   ==> (MCI) Error while stopping sound.\n"));
}

}  // namespace
