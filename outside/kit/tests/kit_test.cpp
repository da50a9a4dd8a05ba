// The kit: a fake FCU made from a record declaration binds and records the
// calls a module makes; a stand-in library made with it does the same
// through the debug output.
#include <gtest/gtest.h>

#include "pxkit/fake.h"
#include "sample_fcu.h"

inline void FillFcuSample(SFcuSample& r) {
  r.lFcuStd = 2;
  PXKIT_STUB(r, SFcuSample, FcuSetLamp);
  PXKIT_STUB(r, SFcuSample, FcuGetSelSpd);
  PXKIT_STUB(r, SFcuSample, FcuShowText);
}

namespace {

// A module (PLANNER's number) that binds the FCU and calls it in its cycle.
struct UserRecord {
  SharedRecordHeader Header;
  int32_t lFirst;
  double dSpd;
};
}  // namespace
FMGS_RECORD_BOUNDS(UserRecord, lFirst, dSpd)

namespace {
UserRecord g_user;
fmgs::ModuleSide g_side(fmgs::kModPlanner);
SFcuSample* g_fcu = nullptr;

int32_t UserInit(int32_t code, HostRecord* host) {
  if (code == INIT_START) return g_side.Start(host, &g_user);
  if (code == INIT_BIND) return g_side.Bind(fmgs::kModFcu, &g_fcu);
  return 0;
}
int32_t UserExec(int32_t code) {
  if (!g_side.Runs(code)) return 0;
  g_fcu->FcuSetLamp(3, 1);
  g_user.dSpd = g_fcu->FcuGetSelSpd();
  g_fcu->FcuShowText("SPD", 0.5);
  return 0;
}
int32_t UserTest(int32_t c, void* f, void* l) { return g_side.Test(c, f, l); }

using FakeFcu = pxkit::Fake<SFcuSample, fmgs::kModFcu, FillFcuSample>;

TEST(Kit, FakeFcuBindsAndRecordsCalls) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  FakeFcu::Register(host);
  host.AddFunctions(fmgs::kModPlanner, UserInit, UserExec, UserTest);
  pxkit::CallLog& log = pxkit::CallLog::Get();
  log.Clear();
  log.SetAnswer("FcuGetSelSpd", 251.5);
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
  EXPECT_EQ(FakeFcu::Record().lFcuStd, 2);
  host.Cycle(2);
  EXPECT_EQ(FakeFcu::Cycles(), 2);
  EXPECT_EQ(log.Count("FcuSetLamp"), 2);
  ASSERT_NE(log.Last("FcuShowText"), nullptr);
  EXPECT_EQ(log.Last("FcuShowText")->Text(), "FcuShowText(\"SPD\", 0.5)");
  EXPECT_EQ(log.Calls().front().Text(), "FcuSetLamp(3, 1)");
  EXPECT_DOUBLE_EQ(g_user.dSpd, 251.5);
  host.End();
  log.ClearAnswers();
}

TEST(Kit, SuspendedFakeRefusesBinding) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  FakeFcu::Register(host);
  host.AddFunctions(fmgs::kModPlanner, UserInit, UserExec, UserTest);
  ASSERT_EQ(host.Start(), 0);
  host.Record().Fcu.cSuspend = 1;
  EXPECT_EQ(host.Bind(), ERR_INCOMPATIBLE);
  EXPECT_NE(host.Events().find("not compatible with FCU"), std::string::npos) << host.Events();
  host.Record().Fcu.cSuspend = 0;
  host.End();
}

TEST(Kit, StandInLibraryLogsCallsToTheDebugOutput) {
  pxtest::TempDir dir;
  pxtest::TestHost::Options o;
  o.debugOutput = "file";
  pxtest::TestHost host(dir.Path(), o);
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PX_KIT_SAMPLE));
  host.AddFunctions(fmgs::kModPlanner, UserInit, UserExec, UserTest);
  pxkit::CallLog::Get().Clear();
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
  EXPECT_EQ(g_fcu->lFcuStd, 1);
  host.Cycle(1);
  EXPECT_DOUBLE_EQ(g_user.dSpd, 0.0);  // the library's stub answers 0
  host.End();
  // The library keeps its own log; the test's stays empty.
  EXPECT_TRUE(pxkit::CallLog::Get().Calls().empty());
  std::string err = host.Errors();
  EXPECT_NE(err.find("FcuSetLamp(3, 1)"), std::string::npos) << err;
  EXPECT_NE(err.find("FcuShowText(\"SPD\", 0.5)"), std::string::npos) << err;
}

}  // namespace
