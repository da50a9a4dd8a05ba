// The module protocol: start, bind, cycles, save, restore and end with real
// module libraries, fakes and entry points linked into the test; library
// loading and the sound library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/module.h"
#include "host_test_util.h"
#include "testmod_record.h"
#include "px/loader.h"

namespace {

using pxtest::ReadFile;
using pxtest::WriteFile;

// Each test starts the host itself, since its module libraries, fakes and functions have to be
// added before Start. The folders are declared before the host, so they exist when it is built and
// outlive it.
class Protocol : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(dir / "FMGS.INI", "[DEBUG]\noutput=none\n"); }
  // The cast is unchecked, so ask this just for modules whose record really is an STestMod. It
  // reads the pointer in the module's block of the host record, not a copy kept by the test.
  STestMod* Rec(int32_t module) {
    return static_cast<STestMod*>(*fmgs::Block(host.Record(), module).pRecord);
  }
  pxtest::TempDir dir, states;
  pxtest::TestHost host{dir.Path()};
};

TEST_F(Protocol, WholeSequenceWithTwoModulesThatBindEachOther) {
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PXT_FCU));
  ASSERT_TRUE(host.AddLibrary(fmgs::kModPfd, PXT_PFD));
  ASSERT_TRUE(host.AddFake(fmgs::kModMcdu2));
  ASSERT_TRUE(host.AddFake(fmgs::kModMcdu));
  ASSERT_TRUE(host.AddFake(fmgs::kModPlanner));
  ASSERT_EQ(host.Start(), 0);
  ASSERT_EQ(host.Bind(), 0);
  host.Cycle(3);
  STestMod* fcu = Rec(fmgs::kModFcu);
  STestMod* pfd = Rec(fmgs::kModPfd);
  ASSERT_TRUE(fcu && pfd);
  EXPECT_EQ(fcu->lCycles, 3);
  EXPECT_EQ(pfd->lCycles, 3);
  // In the third cycle FCU reads PFD's count while it is still 2; PFD then runs and finds FCU
  // already at 3.
  EXPECT_EQ(fcu->lPeerCycles, 2);  // FCU runs before PFD in each cycle
  EXPECT_EQ(pfd->lPeerCycles, 3);
  EXPECT_EQ(pxtest::TestHost::Fake(fmgs::kModPlanner)->lCycles, 3);
  // MCDU2 was added before MCDU, yet the slots follow the module number and not the order of
  // adding.
  EXPECT_EQ(host.Record().Mcdu.pRecord[0], pxtest::TestHost::Fake(fmgs::kModMcdu));
  EXPECT_EQ(host.Record().Mcdu.pRecord[1], pxtest::TestHost::Fake(fmgs::kModMcdu2));

  fcu->lTabSize = 5;
  fcu->pTab = std::malloc(5);
  std::memcpy(fcu->pTab, "\x01\x02\x03\xFE\xFF", 5);
  ASSERT_EQ(host.Save(states.Path(), "MEMO"), 0);
  // FCU's file, written by the module through the services: version 1.0,
  // lCycles, then the table block.
  const std::string golden("\0\0\0\0\0\0\xF0\x3F\x03\0\0\0\x05\0\0\0\x01\x02\x03\xFE\xFF", 21);
  // The 21 bytes are a double 1.0 (8), the cycle count 3 (4), the table size 5 (4) and the five
  // table bytes. The length is given to the string because the bytes contain zeros.
  EXPECT_EQ(ReadFile(states / "MEMO04.BIN"), golden);
  for (const char* nn : {"01", "10", "18", "22"})
    EXPECT_TRUE(pxtest::FileExists(states / (std::string("MEMO") + nn + ".BIN"))) << nn;

  // Takes the counters from 3 to 7, so a restore that changed nothing would fail the checks for 3
  // below.
  host.Cycle(4);
  std::free(fcu->pTab);
  // Reading a table block first frees the block the caller still holds, so a pointer left over
  // from the free above would be freed a second time.
  fcu->pTab = nullptr;
  fcu->lTabSize = 0;
  ASSERT_EQ(host.Restore(states.Path(), "MEMO"), 0);
  EXPECT_EQ(fcu->lCycles, 3);
  EXPECT_EQ(pfd->lCycles, 3);
  EXPECT_EQ(pxtest::TestHost::Fake(fmgs::kModPlanner)->lCycles, 3);
  ASSERT_EQ(fcu->lTabSize, 5);
  // Saving again right after the restore compares the table's contents too, as any byte lost on
  // the way back would change the second file.
  ASSERT_EQ(host.Save(states.Path(), "COPY"), 0);
  EXPECT_EQ(ReadFile(states / "COPY04.BIN"), golden);
  EXPECT_EQ(ReadFile(states / "COPY10.BIN"), ReadFile(states / "MEMO10.BIN"));

  EXPECT_EQ(host.End(), 0);
  // The record is read after the end, so it has to outlive End; its table pointer must be cleared
  // by then.
  EXPECT_EQ(fcu->pTab, nullptr);
  EXPECT_FALSE(Contains(host.Events(), "==> "));  // nothing went wrong
}

TEST_F(Protocol, SuspendTwoStopsExecOnlyOneAlsoRefusesBinding) {
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PXT_FCU));
  ASSERT_TRUE(host.AddLibrary(fmgs::kModPfd, PXT_PFD));
  ASSERT_EQ(host.Start(), 0);
  host.Record().Fcu.cSuspend = 2;
  ASSERT_EQ(host.Bind(), 0);
  host.Cycle(2);
  EXPECT_EQ(Rec(fmgs::kModFcu)->lCycles, 0);
  EXPECT_EQ(Rec(fmgs::kModPfd)->lCycles, 2);
  // A code other than 1002 never works.
  host.Record().Fcu.cSuspend = 0;
  // Calls the module directly, past the host's cycle. The suspension is lifted first, so the code
  // alone can be what keeps the count at 0.
  host.Record().Fcu.pfnExec(1003);
  EXPECT_EQ(Rec(fmgs::kModFcu)->lCycles, 0);

  host.Record().Fcu.cSuspend = 1;
  // The refusal is charged to the module that asks: PFD cannot bind the suspended FCU and gets
  // 1010, while FCU still binds PFD and keeps 0.
  EXPECT_EQ(host.Bind(), 1010);
  EXPECT_EQ(host.LastResult(fmgs::kModPfd), 1010);
  EXPECT_EQ(host.LastResult(fmgs::kModFcu), 0);
  EXPECT_TRUE(Contains(host.Events(), "PFD       : 1010   ==> This module is not compatible with FCU.\n"));
}

TEST_F(Protocol, MissingNeededModule) {
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PXT_FCU));
  ASSERT_EQ(host.Start(), 0);
  // Bind answers 1010 although the line on the board carries 1000, so the two codes have to be
  // checked apart.
  EXPECT_EQ(host.Bind(), 1010);
  EXPECT_TRUE(Contains(host.Events(), "FCU       : 1000   ==> Module PFD not found.\n"));
}

// A record declaration that differs from the owner's: one member more.
struct WrongTestMod {
  SharedRecordHeader Header;
  int32_t lFirst;
  int32_t lCycles;
  int32_t lPeerCycles;
  int32_t lTabSize;
  int32_t lExtra;
  void* pTab;
  int32_t lLast;
};

}  // namespace

// The macro stands at global scope, which is why the unnamed namespace is closed before it and
// opened again after it.
FMGS_RECORD_BOUNDS(WrongTestMod, lFirst, lLast)

namespace {

// A binder linked into the test (PLANNER number) with the wrong declaration.
fmgs::ModuleSide g_binder(fmgs::kModPlanner);
SharedRecordHeader g_binderRecord[4];
int32_t BinderInit(int32_t code, HostRecord* host) {
  if (code == INIT_START) return g_binder.Start(host, g_binderRecord, 16, 24);
  WrongTestMod* fcu = nullptr;
  // The bound pointer is dropped on return, because the test needs nothing but the answer.
  if (code == INIT_BIND) return g_binder.Bind(fmgs::kModFcu, &fcu);
  return 0;
}
int32_t BinderExec(int32_t) { return 0; }
int32_t BinderTest(int32_t c, void* f, void* l) { return g_binder.Test(c, f, l); }

TEST_F(Protocol, WrongRecordDeclarationIsRefusedByTheOwnersTest) {
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PXT_FCU));
  // FCU needs PFD. Without it FCU's own bind would fail, and the 1010 below would no longer point
  // to the binder.
  ASSERT_TRUE(host.AddLibrary(fmgs::kModPfd, PXT_PFD));
  host.AddFunctions(fmgs::kModPlanner, BinderInit, BinderExec, BinderTest);
  ASSERT_EQ(host.Start(), 0);
  EXPECT_EQ(host.Bind(), 1010);
  EXPECT_EQ(host.LastResult(fmgs::kModPlanner), 1010);
  EXPECT_EQ(host.LastResult(fmgs::kModPfd), 0);
  EXPECT_TRUE(
      Contains(host.Events(), "PLANNER   : 1010   ==> This module is not compatible with FCU.\n"));
  // The owner's own declaration passes, the last member one off does not.
  char* rec = static_cast<char*>(host.Record().Fcu.pRecord);
  FmgsTestFn test = host.Record().Fcu.pfnTest;
  EXPECT_EQ(test(9, rec + offsetof(STestMod, lFirst), rec + offsetof(STestMod, lLast)), 0);
  // The owner's test judges by the addresses of the first and last members, so a shift of 4 bytes,
  // one int32_t, is enough to be refused.
  EXPECT_EQ(test(9, rec + offsetof(STestMod, lFirst), rec + offsetof(STestMod, lLast) + 4), 1010);
}

TEST(ModuleSide, McduInstanceAndGate) {
  static HostRecord h;
  fmgs::ResetHostRecord(h);
  h.Mcdu.pfnInit[0] = BinderInit;
  // A function found in the first slot belongs to instance 1; the lambda below is not there and
  // gives 15.
  EXPECT_EQ(fmgs::McduInstance(&h, BinderInit), 1);
  EXPECT_EQ(fmgs::McduInstance(&h, [](int32_t, HostRecord*) { return int32_t{0}; }), 15);
  fmgs::ModuleSide unstarted(fmgs::kModNd);
  // A side that was never started refuses even the regular cycle code.
  EXPECT_FALSE(unstarted.Runs(EXEC_CYCLE));
}

TEST_F(Protocol, MissingSoundLibraryGives2400) {
  pxtest::TempDir other;
  WriteFile(other / "FMGS.INI", "[DEBUG]\noutput=none\n");
  // A second host with its own root and no sound library installed; the fixture's host is not
  // started here.
  pxtest::TestHost bare(other.Path(), pxtest::TestHost::Options{false, ""});
  EXPECT_EQ(bare.Start(), 2400);
  // The file named as it was looked for, with one kind of separator.
  std::string line("FMGSRUN   : 2400   ==> \\(-?[0-9]+\\) File '" + other.Path() +
                   "/MCI/MCI\\.so' not found\\.\n");
  EXPECT_TRUE(RegexSearch(bare.Events(), line)) << bare.Events();
}

TEST_F(Protocol, MissingSoundExportGives2401) {
  pxtest::TempDir other;
  WriteFile(other / "FMGS.INI", "[DEBUG]\noutput=none\n");
  // Folder and file are in lower case while the usual path is MCI/MCI.so. Getting 2401 and not
  // 2400 shows that the library was found all the same.
  ASSERT_EQ(::mkdir((other / "mci").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(PXT_MCI_PARTIAL, (other / "mci/mci.so").c_str()), 0);
  pxtest::TestHost partial(other.Path(), pxtest::TestHost::Options{false, ""});
  EXPECT_EQ(partial.Start(), 2401);
  std::string evt = partial.Events();
  EXPECT_TRUE(Contains(evt, "FMGSRUN   : 2401   ==> Function 'MCI_StopMessage' not found.\n"));
  EXPECT_FALSE(Contains(evt, "MCI_Init"));
}

bool MciLoaded(const std::string& path) {
  // RTLD_NOLOAD yields a handle only if the library is already loaded, but that handle still
  // counts as a reference. Without the dlclose the probe itself would keep the library in memory.
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) ::dlclose(h);
  return h != nullptr;
}

TEST_F(Protocol, RepeatedStartReleasesTheSoundLibraryFirst) {
  ASSERT_EQ(host.Start(), 0);
  const std::string mci = dir / "MCI/MCI.so";
  EXPECT_TRUE(MciLoaded(mci));
  // Starts again with no end in between. If the first handle were not released, two references
  // would exist and the single end below would leave the library loaded.
  EXPECT_EQ(Fmgs00Init(INIT_START, &host.Record()), 0);
  EXPECT_EQ(Fmgs00Init(INIT_END, &host.Record()), 0);
  EXPECT_FALSE(MciLoaded(mci));
}

TEST_F(Protocol, LoadDllAndGetProc) {
  ASSERT_EQ(host.Start(), 0);
  // The Windows form of a path under the root finds the library whatever
  // the case of its folder.
  ASSERT_EQ(::rename((dir / "MCI").c_str(), (dir / "mci").c_str()), 0);
  void* lib = reinterpret_cast<void*>(1);
  std::string win = dir.Path() + "\\MCI\\MCI.DLL";
  // Loading and lookup answer 1 for success and 0 for failure, the reverse of services such as
  // Fmgs00Init, where 0 means success.
  ASSERT_EQ(Fmgs00LoadDLL(7, win.c_str(), &lib), 1);
  ASSERT_NE(lib, nullptr);
  void* f = nullptr;
  EXPECT_EQ(Fmgs00GetProc(7, lib, "MCI_Init", &f), 1);
  EXPECT_NE(f, nullptr);
  // Not null beforehand, so the null checked below must come from the failed call.
  f = reinterpret_cast<void*>(1);
  EXPECT_EQ(Fmgs00GetProc(7, lib, "BDD_OpenFileBDD", &f), 0);
  EXPECT_EQ(f, nullptr);
  // A null handle never searches the loaded libraries.
  EXPECT_EQ(Fmgs00GetProc(5, nullptr, "malloc", &f), 0);
  // On Linux dlsym takes a null handle as RTLD_DEFAULT and would find malloc in the C library.
  EXPECT_EQ(f, nullptr);
  px::FreeLibrary(lib);

  std::string missing = dir.Path() + "\\TABULON\\TABULON.DLL";
  lib = reinterpret_cast<void*>(1);
  EXPECT_EQ(Fmgs00LoadDLL(7, missing.c_str(), &lib), 0);
  EXPECT_EQ(lib, nullptr);
  std::string evt = host.Events();
  EXPECT_TRUE(Contains(evt, "DATABASE  : 2401   ==> Function 'BDD_OpenFileBDD' not found.\n"));
  // The first argument just picks the name on the board: 7 gives DATABASE, 5 gives ND.
  EXPECT_TRUE(Contains(evt, "ND        : 2401   ==> Function 'malloc' not found.\n"));
  EXPECT_TRUE(
      RegexSearch(evt, "DATABASE  : 2400   ==> \\(-?[0-9]+\\) File '.*/TABULON/TABULON\\.so' not found\\.\n"));
}

}  // namespace
