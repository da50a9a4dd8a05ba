// State file 13 through the in-process host: the layout of a saved file, a
// restore into a fresh ND, the older versions read by their gates, and the
// files refused with ND unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <unistd.h>

#include "fmgs/codes.h"
#include "ndrig/rig.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// An independent writer of the state file, item by item from the layout.
struct Bytes {
  std::string b;
  // Values go out in the host's own byte order at fixed widths, with no padding between items, so
  // any offset in the file is the plain sum of the widths before it.
  void I32(int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }
  void F64(double v) { b.append(reinterpret_cast<const char*>(&v), 8); }
  void Zero(size_t n) { b.append(n, '\0'); }
  // An item takes 32 bytes: 8 + 4 + 4 + 8 + 8. The ident goes into a zeroed field, so a short one
  // is padded with NULs, while one of eight characters would fill the field and have no
  // terminator.
  void MapItem(const char* ident, int32_t symbol, double lat, double lng) {
    char id[8] = {};
    std::strncpy(id, ident, sizeof id);
    b.append(id, 8);
    I32(symbol);
    I32(0);
    F64(lat);
    F64(lng);
  }
  // A leg takes 80 bytes: 4 + 12 + 8 + 8 + 8 + 40, with arcTo at byte 32. Both writers put the
  // current leg first and the next leg second, which is how the restore test tells them apart by
  // kind.
  void Leg(int32_t kind, double arcTo) {
    I32(kind);
    Zero(12);
    F64(5.0);
    F64(0.0);
    F64(arcTo);
    Zero(40);
  }
};

// Version 2.5: side 0's map only, no display states, the label pair, and
// neither MORA timer, GPS PRIMARY word nor lMora.
std::string File25() {
  Bytes f;
  f.F64(2.5);
  f.I32(7);  // side 0's unread words
  f.I32(8);
  f.MapItem("XAOR", NDS_AIRPORT, 2700.0, 10.0);
  // The map has a fixed 95 slots whatever the count says: one real item and 94 zeroed ones.
  // Without this fill the count and all that follows would sit too early in the file.
  f.Zero(94 * 32);
  f.I32(1);        // side 0's count
  f.F64(2700.5);   // side 0's centre
  f.F64(11.5);
  f.I32(2);        // tuned-navaid items
  f.I32(0);        // label kind
  f.F64(80.0);     // label range
  f.F64(91.0);     // dCourseIn
  f.F64(92.0);
  f.F64(93.0);     // dCourseOut
  f.F64(94.0);
  f.Zero(8);       // ignored
  f.F64(2.5);      // dLatchedRadius
  f.F64(3.5);
  f.I32(1);        // lXtkLatch
  f.I32(0);
  f.I32(1);        // lFirstLegIcpt
  f.F64(2710.0);
  f.F64(20.0);
  f.I32(2);        // previous flaps lever
  f.I32(-1);       // flap-out time
  f.I32(1);        // lGpsLostShown
  f.I32(NDM_GPS_LOST);
  f.Leg(1, 45.0);
  f.Leg(6, 90.0);
  return f.b;
}

// Version 4.0: both sides, no MORA timer, no GPS PRIMARY word, no lMora.
std::string File40() {
  Bytes f;
  f.F64(4.0);
  for (int side = 0; side < 2; ++side) {
    f.I32(0);
    f.I32(0);
  }
  // Both maps come before both counts: 2 * 95 * 32 = 6080 bytes, from byte 24 to byte 6104. Where
  // an item exists for both sides, side 0's value precedes side 1's.
  f.Zero(2 * 95 * 32);
  for (int32_t v : {0, 0}) f.I32(v);
  for (double v : {-9999.9, -9999.9, -9999.9, -9999.9}) f.F64(v);
  for (int32_t v : {2, 3}) f.I32(v);          // display states
  for (double v : {0.0, 1.0}) f.F64(v);
  f.I32(0);
  for (double v : {160.0, 20.0}) f.F64(v);    // ranges
  for (int32_t v : {0, 3}) f.I32(v);          // kinds
  for (int32_t v : {0, 2}) f.I32(v);          // sub-kinds
  // These 80 bytes are as long as version 2.5's items from dCourseIn to the previous flaps lever
  // without the 8 ignored bytes there. The -1 that follows is the flap-out time.
  f.Zero(16 + 16 + 16 + 8 + 4 + 8 + 8 + 4);
  f.I32(-1);
  f.I32(0);
  for (int32_t v : {NDM_ACCUR_UP, NDM_NONE}) f.I32(v);
  f.Leg(0, 0.0);
  f.Leg(0, 0.0);
  return f.b;
}

// Holds one folder and one replaceable rig. Because the folder outlives a call of Fresh(), a test
// can save from one ND and restore into the next.
class NdState : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A fresh ND: started and bound, as the host starts a lesson.
  void Fresh() {
    rig_.reset();  // the old host gives the current folder back first
    rig_ = std::make_unique<ndrig::NdRig>();
    rig_->Load();
    ASSERT_EQ(rig_->Start(), 0) << rig_->Events();
    ASSERT_EQ(rig_->Bind(), 0) << rig_->Events();
  }
  // Save and Restore pass the folder and "LESSON"; the state file's number and extension are added
  // to that, so this path must match the name they produce.
  std::string File() { return dir_ / "LESSON13.BIN"; }
  int32_t Save() { return rig_->Host().Save(dir_.Path(), "LESSON"); }
  int32_t Restore() { return rig_->Host().Restore(dir_.Path(), "LESSON"); }
  // The reference points into the present rig. Fresh() destroys that rig, so take it again
  // afterwards instead of keeping one across the call.
  nd::NdState& St() { return rig_->Nd().st; }

  // Gives the two sides different values and uses the last map slot, so that swapped sides or a
  // map cut short would show. The fractions are exact in binary (0.75, 1.25, -2.5), which lets the
  // tests compare with equality.
  void FillState() {
    nd::NdState& st = St();
    st.side[0].lUnread[1] = 3;
    st.side[1].Map[94] = nd::NdMapItem{"XWPLAST", NDS_NDB, 0, -100.25, 200.5};
    st.side[1].lMapCount = 95;
    st.side[0].dCentreLat = 2700.0;
    st.side[1].lDispState = NDD_RANGE_CHANGE;
    st.side[1].dDispTimer = 0.75;
    st.lTunedCount = 4;
    st.side[0].dRange = 320.0;
    st.side[1].lKind = NDK_PLAN;
    st.side[1].lSubKind = NDR_VOR;
    st.dMoraTimer = 12.5;
    st.leg[1].dLatchedRadius = 1.25;
    st.lFlapOutTime = 86399;
    st.lGpsPrimaryShown = 1;
    st.side[1].lNdMsg = NDM_SELECT_TRUE;
    rig_->Disp().NextLeg.lKind = 7;
    rig_->Disp().NextLeg.ArcStart = {1.5f, -2.5f};
    rig_->Disp().lMora = 123;
  }

  // Declared before the rig and so destroyed after it: the host is gone before its folder is.
  pxtest::TempDir dir_;
  std::unique_ptr<ndrig::NdRig> rig_;
};

TEST_F(NdState, SavedFileHasTheVersionFiveLayout) {
  FillState();
  ASSERT_EQ(Save(), 0) << rig_->Events();
  const std::string f = pxtest::ReadFile(File());
  // 6476 is version 4.0's 6460 bytes plus the 8-byte MORA timer, the 4-byte GPS PRIMARY word and
  // the 4-byte lMora.
  ASSERT_EQ(f.size(), 6476u);
  // 5.0 as a little-endian double. The explicit length is needed because the literal begins with
  // NULs and would otherwise give an empty string.
  EXPECT_EQ(f.substr(0, 8), std::string("\0\0\0\0\0\0\x14\x40", 8));
  int32_t count1;
  std::memcpy(&count1, f.data() + 8 + 8 + 8 + 6080 + 4, 4);  // item 5, side 1
  EXPECT_EQ(count1, 95);
  // side 1's last map item, its unused word 0
  const char* last = f.data() + 24 + 95 * 32 + 94 * 32;
  // Seven letters and a NUL fill the 8-byte ident exactly, so the string comparison stays inside
  // the field.
  EXPECT_STREQ(last, "XWPLAST");
  int32_t unused;
  std::memcpy(&unused, last + 12, 4);
  EXPECT_EQ(unused, 0);
  int32_t mora;
  std::memcpy(&mora, f.data() + f.size() - 4, 4);
  EXPECT_EQ(mora, 123);
}

TEST_F(NdState, RestoresEqualIntoAFreshNdAndSavesTheSameBytes) {
  FillState();
  ASSERT_EQ(Save(), 0);
  const std::string first = pxtest::ReadFile(File());
  // Drops the filled state, so the values checked below have to come from the file.
  Fresh();
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  const nd::NdState& st = St();
  EXPECT_EQ(st.side[0].lUnread[1], 3);
  EXPECT_STREQ(st.side[1].Map[94].szIdent, "XWPLAST");
  EXPECT_EQ(st.side[1].Map[94].dLong, 200.5);
  EXPECT_EQ(st.side[1].lMapCount, 95);
  EXPECT_EQ(st.side[1].lDispState, NDD_RANGE_CHANGE);
  EXPECT_EQ(st.side[1].dDispTimer, 0.75);
  EXPECT_EQ(st.side[0].dRange, 320.0);
  EXPECT_EQ(st.side[1].lKind, NDK_PLAN);
  EXPECT_EQ(st.dMoraTimer, 12.5);
  EXPECT_EQ(st.lFlapOutTime, 86399);
  EXPECT_EQ(st.side[1].lNdMsg, NDM_SELECT_TRUE);
  EXPECT_EQ(rig_->Disp().NextLeg.lKind, 7);
  EXPECT_EQ(rig_->Disp().NextLeg.ArcStart.y, -2.5f);
  EXPECT_EQ(rig_->Disp().lMora, 123);
  ASSERT_EQ(Save(), 0);
  // Comparing the whole file also covers the items that have no check of their own above, such as
  // the tuned count and the latched radius.
  EXPECT_EQ(pxtest::ReadFile(File()), first);
}

TEST_F(NdState, VersionTwoFiveGivesSideOneSideZerosWords) {
  const std::string f = File25();
  ASSERT_EQ(f.size(), 3352u);
  ASSERT_TRUE(pxtest::WriteFile(File(), f));
  // Version 2.5 has no display states, no map for side 1 and no ranges. These fields are set
  // beforehand so that the checks show what a restore leaves there; the range stays 20 although
  // the file's label range is 80.
  rig_->Disp().lDispState = NDD_NORMAL;
  St().side[1].lMapCount = 0;
  St().side[0].dRange = 20.0;
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  const nd::NdState& st = St();
  EXPECT_EQ(st.side[1].lUnread[0], 7);
  EXPECT_EQ(st.side[1].lUnread[1], 8);
  EXPECT_EQ(st.side[0].lMapCount, 1);
  EXPECT_STREQ(st.side[0].Map[0].szIdent, "XAOR");
  EXPECT_EQ(st.side[1].lMapCount, 0);
  EXPECT_EQ(st.side[0].dCentreLong, 11.5);
  EXPECT_EQ(st.side[0].lDispState, NDD_NORMAL);
  EXPECT_EQ(st.side[1].lDispState, NDD_NORMAL);
  EXPECT_EQ(st.side[0].dRange, 20.0);  // the label pair replaces the ranges
  EXPECT_EQ(st.dLabelRange, 80.0);
  EXPECT_EQ(st.lLabelKind, 0);
  EXPECT_EQ(st.leg[1].dCourseOut, 94.0);
  EXPECT_EQ(st.leg[1].dLatchedRadius, 3.5);
  EXPECT_EQ(st.dIcptPtLong, 20.0);
  EXPECT_EQ(st.lGpsLostShown, 1);
  EXPECT_EQ(st.lGpsPrimaryShown, 0);
  EXPECT_EQ(st.side[0].lNdMsg, NDM_GPS_LOST);
  EXPECT_EQ(rig_->Disp().CurLeg.dArcTo, 45.0);
  EXPECT_EQ(rig_->Disp().NextLeg.lKind, 6);
}

// The two items missing from version 4.0 are treated differently: lMora keeps the 85 it had, while
// the MORA timer goes from 30 to 0.
TEST_F(NdState, VersionFourKeepsTheMora) {
  const std::string f = File40();
  ASSERT_EQ(f.size(), 6460u);
  ASSERT_TRUE(pxtest::WriteFile(File(), f));
  rig_->Disp().lMora = 85;
  St().dMoraTimer = 30.0;
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  EXPECT_EQ(rig_->Disp().lMora, 85);
  EXPECT_EQ(St().dMoraTimer, 0.0);
  EXPECT_EQ(St().side[0].dRange, 160.0);
  EXPECT_EQ(St().side[1].lSubKind, NDR_VOR);
  EXPECT_EQ(St().side[1].lDispState, NDD_MODE_CHANGE);
  EXPECT_EQ(St().side[0].lNdMsg, NDM_ACCUR_UP);
}

TEST_F(NdState, BadFilesAreRefusedAndNdKeepsItsState) {
  FillState();
  ASSERT_EQ(Save(), 0);
  const std::string good = pxtest::ReadFile(File());
  // Overwrites n bytes of a copy of the good file. The length stays the same, so the refusal must
  // come from the value and not from a short read.
  auto with = [&](size_t off, const void* v, size_t n) {
    std::string f = good;
    std::memcpy(f.data() + off, v, n);
    return f;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double zero = 0.0, minus = -1.0;
  const int32_t count96 = 96, kind1 = 1, msg9 = 9, state5 = 5;
  // From the counts at byte 6104, the ranges follow 8 bytes of counts, 32 of centres, 8 of display
  // states, 16 of timers and 4 of tuned count, at byte 6172. An item added before them moves these
  // offsets.
  const size_t counts = 24 + 6080, ranges = counts + 8 + 16 + 16 + 8 + 16 + 4;
  const size_t states = counts + 8 + 32;
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"cut short", good.substr(0, 6000), "Problem of read in file"},
      {"cut in the version", good.substr(0, 5), "Problem of read in file"},
      {"count 96", with(counts + 4, &count96, 4), "ND state file refused: map-item count out of range."},
      {"range 0", with(ranges, &zero, 8), "ND state file refused: range out of range."},
      {"NaN version", with(0, &nan, 8), "ND state file refused: version out of range."},
      {"negative version", with(0, &minus, 8), "ND state file refused: version out of range."},
      {"kind 1", with(ranges + 16, &kind1, 4), "ND state file refused: drawing kind out of range."},
      {"message 9", with(good.size() - 4 - 160 - 8, &msg9, 4), "ND state file refused: message code out of range."},
      {"display state 5", with(states, &state5, 4), "ND state file refused: display state out of range."},
      {"NaN centre", with(counts + 8, &nan, 8), "ND state file refused: number out of range."},
  };
  // The 6000-byte case ends inside side 1's map, at its item 91, after the version and side 0's
  // map have been read in full. The message case counts back from the end instead: 4 bytes of
  // lMora, 160 of legs, 8 of messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    FillState();
    // Copies, not references, since the restore works on these same objects.
    const nd::NdState before = St();
    const SNdDisplay dispBefore = rig_->Disp();
    ASSERT_TRUE(pxtest::WriteFile(File(), c.bytes));
    EXPECT_EQ(Restore(), ERR_STATE_FILE) << rig_->Events();
    EXPECT_EQ(std::memcmp(&before.side, &St().side, sizeof before.side), 0);
    EXPECT_EQ(St().dMoraTimer, before.dMoraTimer);
    EXPECT_EQ(std::memcmp(&dispBefore, &rig_->Disp(), sizeof dispBefore), 0);
    EXPECT_TRUE(Has(rig_->Events(), c.line)) << rig_->Events();
  }
}

TEST_F(NdState, MissingFileChangesNothingAndAFullIdentIsTerminated) {
  FillState();
  // A missing file counts as success, unlike a damaged one, and the filled state stays in place.
  EXPECT_EQ(Restore(), 0);
  EXPECT_EQ(St().lTunedCount, 4);
  ASSERT_EQ(Save(), 0);
  std::string f = pxtest::ReadFile(File());
  std::memcpy(f.data() + 24, "ABCDEFGH", 8);  // side 0's first ident fills its field
  ASSERT_TRUE(pxtest::WriteFile(File(), f));
  ASSERT_EQ(Restore(), 0) << rig_->Events();
  // The eighth letter gives way to the terminator: "ABCDEFGH" is read back as "ABCDEFG", and the
  // file is still accepted.
  EXPECT_STREQ(St().side[0].Map[0].szIdent, "ABCDEFG");
}

}  // namespace

namespace {

TEST_F(NdState, SaveIntoAFolderThatIsNotThereWritesNothingAndLeavesNoFileOpen) {
  FillState();
  EXPECT_EQ(rig_->Host().Save(dir_ / "missing", "LESSON"), ERR_STATE_FILE);
  EXPECT_TRUE(Has(rig_->Events(), "Unable to open file")) << rig_->Events();
  // the next save opens its file: nothing was left open
  ASSERT_EQ(Save(), 0) << rig_->Events();
  EXPECT_EQ(pxtest::ReadFile(File()).size(), 6476u);
}

}  // namespace

namespace {

TEST_F(NdState, SaveStopsAtItsFirstFailedWrite) {
  // A device that takes no byte: the map items are the first write that
  // reaches it.
  ASSERT_EQ(::symlink("/dev/full", File().c_str()), 0);
  EXPECT_EQ(Save(), ERR_STATE_FILE);
  const std::string ev = rig_->Events();
  // one line: no write was tried after the failed one
  size_t lines = 0;
  // Counts how often the file's name occurs in the events, which stands for the number of failure
  // lines; the search resumes one character past the last match.
  for (size_t at = ev.find("LESSON13.BIN"); at != std::string::npos; at = ev.find("LESSON13.BIN", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << ev;
  ::unlink(File().c_str());
  // With the link removed the same path is an ordinary new file, so this save shows that the
  // failed one left nothing behind to block it.
  ASSERT_EQ(Save(), 0) << rig_->Events();
}

}  // namespace
