// RADIONAV's A320 state file 17: the saved layout, every version gate read
// back, and the refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "pxtest/test_host.h"
#include "standins/radionav_state.h"

namespace fs = std::filesystem;
using namespace radnavstate;

namespace {

// A host record with its state folder in a temporary folder.
class RadioNavFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char t[] = "/tmp/radnavXXXXXX";
    // mkdtemp replaces the six X's in place, so t has to be a writable array, not a pointer to a
    // literal.
    dir_ = ::mkdtemp(t);
    host_ = std::make_unique<HostRecord>();
    std::snprintf(host_->szRootDir, sizeof host_->szRootDir, "%s", dir_.c_str());
    std::snprintf(host_->szStateDir, sizeof host_->szStateDir, "%s", dir_.c_str());
    std::snprintf(host_->szStatePrefix, sizeof host_->szStatePrefix, "MEMO");
    host_->lOsKind = 8192;
    // The events board goes to the current folder.
    old_ = fs::current_path();
    // The folder change comes before Fmgs00Init so that the events board lands in the temporary
    // folder, where Events() looks for it.
    fs::current_path(dir_);
    Fmgs00Init(INIT_START, host_.get());
    host_->lSecOfDay = 5000;
    InitRadioNavRecord(host_.get());
  }
  void TearDown() override {
    // INIT_END runs while the host record and the temporary folder still exist. The old folder is
    // then restored before remove_all, so the process is never left in a deleted folder.
    Fmgs00Init(INIT_END, host_.get());
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  std::string File() const { return dir_ + "/MEMO17.BIN"; }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // load. Opening it truncates, so a shorter file keeps no tail of a longer one.
  void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
  std::string Events() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".EVT" || e.path().extension() == ".ERR")
        all += pxtest::ReadFile(e.path().string());
    return all;
  }
  std::string dir_;
  fs::path old_;
  std::unique_ptr<HostRecord> host_;
};

// Overwrites in place and adds no terminator: the zero already in the buffer ends the text. The
// text must fit before the end of b, or the string grows and the file size under test changes.
void Put(std::string& b, size_t at, const std::string& s) { b.replace(at, s.size(), s); }
template <typename T>
void PutNum(std::string& b, size_t at, T v) {
  // Writes the value's bytes in memory order, and T sets the width: 3.3 takes eight bytes as a
  // double, while counts need the explicit int32_t.
  b.replace(at, sizeof v, std::string(reinterpret_cast<const char*>(&v), sizeof v));
}

void Fill(RadioNavImage& r) {
  const char* ids[8] = {"VOR1", "VOR2", "ADF1", "ADF2", "AUT1", "AUT2", "AUT3", "AADF"};
  for (int32_t k = 0; k < 8; ++k) SetNavAid(r, k, ids[k], "X" + std::to_string(k));
  SetIls(r, 0, "ILSA", "IA");
  SetIls(r, 1, "ILSB", "IB");
  SetDesel(r, 0, "DSA", "DA", 6);
  SetDesel(r, 5, "DSF", "DF", 10);
  // Six is also the number of deselected entries in the file; the refusal test uses 7 as the first
  // count too many.
  r.lNbDeselNavaids = 6;
  r.lLocValid = 3;
  r.dLocDev = -1.25;
  r.dGsDev = 0.5;
  r.lGpsPrimary = 1;
}

}  // namespace

TEST_F(RadioNavFile, SaveLayoutAndReadBack) {
  EXPECT_EQ(host_->RadioNav.pRecord, &Ctx().rec);
  Fill(Ctx().rec);
  Ctx().vars.lTimeStamp = 4000;  // 1000 s before lSecOfDay
  // Code 1003 makes this call write the file and 1004 makes it read, so one function serves both
  // ways despite its name.
  ASSERT_EQ(LoadRadioNavState(1003), 0);
  const std::string b = pxtest::ReadFile(File());
  ASSERT_EQ(b.size(), 3699u);
  double v;
  std::memcpy(&v, b.data(), 8);
  EXPECT_EQ(v, 3.2);
  const char* ids[8] = {"VOR1", "VOR2", "ADF1", "ADF2", "AUT1", "AUT2", "AUT3", "AADF"};
  for (int k = 0; k < 8; ++k) {
    // Navaid entries are 104 bytes long and follow the 8-byte version. The ident takes six bytes
    // with its terminator, which puts the ICAO code of entry 0 at 8 + 6 = 14. Eight entries end at
    // 8 + 832 = 840, where the ILS entries begin.
    EXPECT_EQ(b.substr(8 + 104 * k, 5), std::string(ids[k]) + '\0') << k;
    EXPECT_EQ(b.substr(14 + 104 * k, 3), "X" + std::to_string(k) + '\0') << k;
  }
  // The explicit length keeps the zero byte in the expected text; without it the string would stop
  // before the terminator. ILS entries are 136 bytes long, so the second stands at 976.
  EXPECT_EQ(b.substr(840, 5), std::string("ILSA\0", 5));
  EXPECT_EQ(b.substr(846, 3), std::string("IA\0", 3));
  EXPECT_EQ(b.substr(976, 5), std::string("ILSB\0", 5));
  EXPECT_EQ(b.substr(982, 3), std::string("IB\0", 3));
  // Deselected entries are 32 bytes long, with the ICAO code at 6 and the class at 12. Six of them
  // end at 1152 + 192 = 1344, where the count follows.
  EXPECT_EQ(b.substr(1152, 4), std::string("DSA\0", 4));
  EXPECT_EQ(b.substr(1158, 3), std::string("DA\0", 3));
  EXPECT_EQ(b.substr(1164, 4), std::string("\x06\0\0\0", 4));
  EXPECT_EQ(b.substr(1152 + 5 * 32 + 12, 4), std::string("\x0a\0\0\0", 4));
  EXPECT_EQ(b.substr(1344, 4), std::string("\x06\0\0\0", 4));
  EXPECT_EQ(b.substr(1112, 4), std::string("\x03\0\0\0", 4));
  EXPECT_EQ(b.substr(1500, 4), std::string("\x01\0\0\0", 4));
  // The stamp is saved as an age, not a time of day: 5000 - 4000 = 1000, or 0x3e8 with the low
  // byte first.
  EXPECT_EQ(b.substr(3679, 4), std::string("\xe8\x03\0\0", 4));  // 1000

  RadioNavImage saved = Ctx().rec;
  InitRadioNavRecord(host_.get());
  // A later clock shows that the age is rebased on reading: 7000 - 1000 gives the stamp 6000
  // expected below.
  host_->lSecOfDay = 7000;
  ASSERT_EQ(LoadRadioNavState(1004), 0);
  EXPECT_EQ(std::memcmp(Ctx().rec.cRadios, saved.cRadios, sizeof saved.cRadios), 0);
  EXPECT_EQ(std::memcmp(Ctx().rec.cDesel, saved.cDesel, sizeof saved.cDesel), 0);
  EXPECT_EQ(Ctx().rec.lNbDeselNavaids, 6);
  EXPECT_EQ(Ctx().rec.dLocDev, -1.25);
  EXPECT_EQ(Ctx().rec.lGpsPrimary, 1);
  EXPECT_EQ(Ctx().vars.lTimeStamp, 6000);
  EXPECT_DOUBLE_EQ(Ctx().version, 3.2);
  EXPECT_EQ(NavAidIdent(Ctx().rec, 7), "AADF");
  EXPECT_EQ(IlsIcao(Ctx().rec, 1), "IB");
  EXPECT_EQ(DeselClass(Ctx().rec, 5), 10);
}

// Files of every version gate, built by hand: where each block stands.
TEST_F(RadioNavFile, EveryVersionGateReads) {
  struct Gate {
    double version;  // 0: a 2.01 file without the version
    // Offsets of the blocks in each version. Without the version number the blocks up to the count
    // stand 8 bytes earlier. From 2.1 the pair holds two doubles instead of one, moving desel from
    // 1144 to 1152. The GPS field moves to 1464 at 3.0 and to 1500 at 3.2.
    size_t size, navaid, ils, locValid, pair, desel, count, gps;  // gps 0: none
  } gates[] = {
      {0, 3601, 0, 832, 1104, 1128, 1136, 1328, 0},
      {2.02, 3635, 8, 840, 1112, 1136, 1144, 1336, 1452},
      {2.1, 3643, 8, 840, 1112, 1136, 1152, 1344, 1460},
      {3.0, 3647, 8, 840, 1112, 1136, 1152, 1344, 1464},
      {3.001, 3643, 8, 840, 1112, 1136, 1152, 1344, 1464},
      {3.2, 3699, 8, 840, 1112, 1136, 1152, 1344, 1500},
  };
  for (const Gate& g : gates) {
    std::string b(g.size, '\0');
    if (g.version) PutNum(b, 0, g.version);
    Put(b, g.navaid + 104 * 3, "NDB3");
    Put(b, g.navaid + 104 * 3 + 6, "QQ");
    Put(b, g.ils + 136, "ILZ");
    PutNum<int32_t>(b, g.locValid, 2);
    PutNum(b, g.pair, 7.5);
    Put(b, g.desel + 32 * 2, "DES");
    PutNum<int32_t>(b, g.desel + 32 * 2 + 12, 15);
    PutNum<int32_t>(b, g.count, 3);
    if (g.gps) PutNum<int32_t>(b, g.gps, 1);
    Write(b);
    InitRadioNavRecord(host_.get());
    // 9 is a value no file here holds, so the 0 expected for versions without the field proves
    // that the load sets it rather than leaving it alone.
    Ctx().rec.lGpsPrimary = 9;
    ASSERT_EQ(LoadRadioNavState(1004), 0) << g.version;
    const RadioNavImage& r = Ctx().rec;
    EXPECT_EQ(NavAidIdent(r, 3), "NDB3") << g.version;
    EXPECT_EQ(NavAidIcao(r, 3), "QQ") << g.version;
    EXPECT_EQ(IlsIdent(r, 1), "ILZ") << g.version;
    EXPECT_EQ(r.lLocValid, 2) << g.version;
    EXPECT_EQ(r.dPair[0], 7.5) << g.version;
    // Before 2.1 the file has a single value, which the load puts in both places. Later files have
    // their own second value, left zero here.
    EXPECT_EQ(r.dPair[1], g.version >= 2.1 ? 0.0 : 7.5) << g.version;
    EXPECT_EQ(DeselIdent(r, 2), "DES") << g.version;
    EXPECT_EQ(DeselClass(r, 2), 15) << g.version;
    EXPECT_EQ(r.lNbDeselNavaids, 3) << g.version;
    EXPECT_EQ(r.lGpsPrimary, g.gps ? 1 : 0) << g.version;
    EXPECT_DOUBLE_EQ(Ctx().version, g.version ? g.version : 2.01);
  }
}

TEST_F(RadioNavFile, BadFilesAreRefusedAndKeepTheState) {
  Fill(Ctx().rec);
  ASSERT_EQ(LoadRadioNavState(1003), 0);
  const std::string good = pxtest::ReadFile(File());
  std::string bigCount = good, negCount = good, newer = good, nan = good, badDev = good;
  PutNum<int32_t>(bigCount, 1344, 7);
  PutNum<int32_t>(negCount, 1344, -1);
  PutNum(newer, 0, 3.3);
  // NaN compares false with every number, so a check that only asks whether the version is too
  // high would let it through.
  PutNum(nan, 0, std::nan(""));
  PutNum(badDev, 1120, HUGE_VAL);
  // An ident filling its field without a terminator is cut in its field.
  std::string longIdent = good;
  // Eight letters cover bytes 8 to 15, overwriting the terminator at 13 and the start of the ICAO
  // code at 14. Only five may come back as the ident.
  Put(longIdent, 8, "ABCDEFGH");
  // The cuts are one byte short of a whole file and one byte short of the version itself; the 3600
  // bytes of x are one short of the 3601-byte versionless layout.
  const std::string bad[] = {good.substr(0, 3698), good.substr(0, 7), bigCount, negCount,
                             newer, nan, badDev, std::string(3600, 'x')};
  InitRadioNavRecord(host_.get());
  // KEEP and the count of 2 are in none of the files, so a load that copied anything before
  // refusing would show.
  SetNavAid(Ctx().rec, 0, "KEEP", "KP");
  Ctx().rec.lNbDeselNavaids = 2;
  for (const std::string& b : bad) {
    Write(b);
    EXPECT_EQ(LoadRadioNavState(1004), ERR_STATE_FILE) << b.size();
    EXPECT_EQ(NavAidIdent(Ctx().rec, 0), "KEEP");
    EXPECT_EQ(Ctx().rec.lNbDeselNavaids, 2);
  }
  EXPECT_NE(Events().find("Problem of read in file"), std::string::npos) << Events();
  // A missing file changes nothing.
  fs::remove(File());
  EXPECT_NE(LoadRadioNavState(1004), 0);
  EXPECT_EQ(NavAidIdent(Ctx().rec, 0), "KEEP");

  Write(longIdent);
  ASSERT_EQ(LoadRadioNavState(1004), 0);
  EXPECT_EQ(NavAidIdent(Ctx().rec, 0), "ABCDE");
}

// The time stamp's age (20 bytes before the end of a 3.2 file) beyond a
// year either way is refused with the read line, the state kept; a day old
// and a minute ahead are taken and saved back as they were.
TEST_F(RadioNavFile, ATimeStampAgeBeyondAYearIsRefused) {
  Fill(Ctx().rec);
  ASSERT_EQ(LoadRadioNavState(1003), 0);
  const std::string good = pxtest::ReadFile(File());
  ASSERT_EQ(good.size(), static_cast<size_t>(kSaveSize));
  // The limit itself is accepted: 366 * 86400 = 31622400 seconds is taken and one second more is
  // refused. INT32_MIN has no positive counterpart in 32 bits, so it catches a check that simply
  // negates the age.
  const struct {
    int32_t age;
    bool taken;
  } kCases[] = {{INT32_MIN, false}, {INT32_MAX, false}, {366 * 86400 + 1, false}, {-366 * 86400 - 1, false},
                {86400, true},      {-60, true},        {366 * 86400, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.age);
    std::string b = good;
    PutNum<int32_t>(b, good.size() - 20, c.age);
    InitRadioNavRecord(host_.get());
    SetNavAid(Ctx().rec, 0, "KEEP", "KP");
    Write(b);
    // Earlier cases may have left the same line on the board, so the search starts where the text
    // ended before this load.
    const size_t at = Events().size();
    EXPECT_EQ(LoadRadioNavState(1004), c.taken ? 0 : ERR_STATE_FILE);
    EXPECT_EQ(Events().find("Problem of read in file", at) != std::string::npos, !c.taken) << Events();
    EXPECT_EQ(NavAidIdent(Ctx().rec, 0), c.taken ? "VOR1" : "KEEP");
    if (!c.taken) continue;
    // The clock stays at 5000 between load and save, so the age survives exactly: 86400 gives the
    // stamp -81400, and 5000 + 81400 is 86400 again.
    ASSERT_EQ(LoadRadioNavState(1003), 0);
    EXPECT_EQ(pxtest::ReadFile(File()), b);
  }
}

// ---- the A320 RADIONAV stand-in writes file 17 in this layout ----

#include "fmgs/module.h"
#include "records/radionav.h"

TEST(RadioNavStandinA320, SavesFile17AndRestoresEqual) {
  pxtest::TempDir dir;
  std::filesystem::create_directories(dir / "MEMO");
  auto host = std::make_unique<pxtest::TestHost>(dir.Path());
  ASSERT_TRUE(host->AddLibrary(fmgs::kModRadioNav, PX_RADIONAV_A320_LIBRARY));
  ASSERT_EQ(host->Start(), 0) << host->Events();
  ASSERT_EQ(host->Bind(), 0) << host->Events();
  // pRecord leads to a pointer to the record, hence the double dereference. r refers to the live
  // record, so edits reach Save and restored values appear in r.
  SRadioNav& r = *static_cast<SRadioNav*>(*fmgs::Block(host->Record(), fmgs::kModRadioNav).pRecord);
  std::strcpy(r.NavAid[0].szIdent, "XOR");
  std::strcpy(r.NavAid[0].szIcao, "XA");
  r.NavAid[0].dFreq = 113.1;
  std::strcpy(r.NavAid[3].szIdent, "XNB");
  std::strcpy(r.Ils2.szIlsIdent, "IDSA");
  std::strcpy(r.DeselNavaid[1].szIdent, "XDP");
  r.DeselNavaid[1].lType = 7;
  r.lNbDeselNavaids = 2;
  r.lGpsPrimary = 1;
  r.dEstimatedAcc = 0.12;
  ASSERT_EQ(host->Save(dir / "MEMO", "MEMO"), 0) << host->Events();
  const std::string b = pxtest::ReadFile(dir / "MEMO/MEMO17.BIN");
  ASSERT_EQ(b.size(), 3699u);
  double v;
  std::memcpy(&v, b.data(), 8);
  EXPECT_EQ(v, 3.2);
  EXPECT_EQ(b.substr(8, 4), std::string("XOR\0", 4));
  EXPECT_EQ(b.substr(14, 3), std::string("XA\0", 3));
  EXPECT_EQ(b.substr(8 + 104 * 3, 4), std::string("XNB\0", 4));
  EXPECT_EQ(b.substr(840 + 136, 5), std::string("IDSA\0", 5));
  EXPECT_EQ(b.substr(1152 + 32, 4), std::string("XDP\0", 4));
  EXPECT_EQ(b.substr(1152 + 32 + 12, 4), std::string("\x07\0\0\0", 4));
  EXPECT_EQ(b.substr(1344, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(b.substr(1500, 4), std::string("\x01\0\0\0", 4));

  // A copy by value, since r itself changes with the edits below.
  const SRadioNav saved = r;
  r.NavAid[0].szIdent[0] = 'Q';
  r.NavAid[0].dFreq = 0;
  r.lNbDeselNavaids = 0;
  r.dEstimatedAcc = 9;
  ASSERT_EQ(host->Restore(dir / "MEMO", "MEMO"), 0) << host->Events();
  EXPECT_STREQ(r.NavAid[0].szIdent, "XOR");
  EXPECT_EQ(r.NavAid[0].dFreq, 113.1);
  EXPECT_EQ(r.lNbDeselNavaids, 2);
  EXPECT_EQ(r.dEstimatedAcc, saved.dEstimatedAcc);
  EXPECT_STREQ(r.Ils2.szIlsIdent, "IDSA");

  // A short file is refused with its line, the state kept.
  std::filesystem::resize_file(dir / "MEMO/MEMO17.BIN", 3000);
  // The file still holds 1 at offset 1500, inside the 3000 bytes left, so a partial read would
  // turn this 0 back into 1.
  r.lGpsPrimary = 0;
  host->Restore(dir / "MEMO", "MEMO");
  EXPECT_EQ(r.lGpsPrimary, 0);
  EXPECT_NE(host->Events().find("Problem of read"), std::string::npos) << host->Events();
  host->End();
}
