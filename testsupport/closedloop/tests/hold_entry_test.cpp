// Holds at XWA03 typed on MCDU 1's HOLD page in cruise, arriving northbound
// from XWA02, for inbound courses every 30 degrees and both turns: whatever
// the entry (direct, teardrop, parallel), the aircraft comes back over the
// fix along the inbound course. The flight to XWA02 is flown once and saved;
// each row restores it into fresh modules, types its hold and flies to the
// first passage over the fix after the entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "closedloop/flight_rig.h"
#include "records/compute.h"
#include "records/steerer_traits.h"
#include "saved_at_xwa02.h"

namespace {

using closedloop::FlightRig;

constexpr double kXwa03Lat = 2800.0, kXwa03Long = 300.0;  // minutes of arc: NM
constexpr double kPassageTrackDeg = 30.0, kPassageNm = 1.0;
constexpr int32_t kPadLine = 14, kMaxMessages = 5;

// The first holding phase of each entry (a direct entry's phase 0 lasts no cycle).
constexpr int32_t kDirect = 1, kTeardrop = 6, kParallel = 12;
struct Row {
  int32_t inbound;
  char turn;
  int32_t entry;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.inbound << r.turn; }

class HoldEntry : public ::testing::TestWithParam<Row> {
 protected:
  // Take-off to the passage over XWA02 in cruise at FL120, saved there.
  static void SetUpTestSuite() {
    saved_ = new closedloop::SavedAtXwa02;
    closedloop::FlyToXwa02AndSave(*saved_, [](FlightRig& rig) { return rig.Steerer().cVertMode == steerer_traits::kVertCrzAlt; });
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
  }
  static inline closedloop::SavedAtXwa02* saved_ = nullptr;
};

TEST_P(HoldEntry, TheFirstPassageAfterTheEntryFollowsTheInboundCourse) {
  const auto [inbound, turn, entryKind] = GetParam();
  ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
  FlightRig rig(&saved_->clock);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_EQ(rig.Restore(saved_->dir.Path(), "MEMO"), 0) << rig.Host().Events();
  closedloop::Pilot pilot = saved_->pilot;
  pilot.holdInbound = inbound;
  pilot.holdTurn = turn;
  // the messages the flight left on the scratchpad (DECELERATE past the top
  // of descent, ENTER DEST DATA) read and cleared, as a trainee does first
  for (int k = 0; k < kMaxMessages && rig.Line(0, kPadLine).find_first_not_of(' ') != std::string::npos; ++k)
    ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_EQ(pilot.HoldAtXwa03(rig), "");
  const SCompute& c = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  int32_t entry = -1;  // the holding phase the entry began with
  double nearestNm = 1e9, track = 0;
  int n = 0;
  for (; n < 20 * 60 * 10 && pilot.fixPassages == 0; ++n) {
    pilot.Step(rig);
    const SSteerer& st = rig.Steerer();
    const SModelAv& av = rig.ModelAv();
    if (entry < 0 && st.lHoldingPhase != 0) entry = st.lHoldingPhase;
    if (st.lHoldingPhase == 5)
      nearestNm = std::min(nearestNm, c.CalcDistance(av.dLatitude, av.dLongitude, kXwa03Lat, kXwa03Long));
    else if (pilot.fixPassages == 0)
      nearestNm = 1e9;
    track = av.dTrack;
  }
  ASSERT_EQ(pilot.fixPassages, 1) << "no passage over XWA03 after " << n / 10 << " s";
  EXPECT_DOUBLE_EQ(rig.Steerer().dHoldInbound, inbound);
  EXPECT_EQ(rig.Steerer().lHoldTurn, turn == 'L' ? 1 : 2);
  EXPECT_EQ(entry, entryKind);
  SCOPED_TRACE(::testing::Message() << "entry phase " << entry << ", " << n / 10 << " s");
  EXPECT_LE(std::fabs(std::remainder(track - inbound, 360.0)), kPassageTrackDeg) << "track " << track;
  EXPECT_LE(nearestNm, kPassageNm);
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  char name[24];
  std::snprintf(name, sizeof name, "Inbound%03d%s", info.param.inbound, info.param.turn == 'L' ? "Left" : "Right");
  return name;
}

// Arriving on 000: the entry by the angle from the arrival course to the
// inbound course (right-hand holds: direct below 110 and above 290 degrees,
// teardrop below 180, parallel from 180; left-hand: direct below 70 and
// above 250, parallel below 180, teardrop from 180).
constexpr Row kRows[] = {
    {0, 'L', kDirect},       {0, 'R', kDirect},       {30, 'L', kDirect},      {30, 'R', kDirect},
    {60, 'L', kDirect},      {60, 'R', kDirect},      {90, 'L', kDirect},      {90, 'R', kParallel},
    {120, 'L', kTeardrop},   {120, 'R', kParallel},   {150, 'L', kTeardrop},   {150, 'R', kParallel},
    {180, 'L', kTeardrop},   {180, 'R', kParallel},   {210, 'L', kParallel},   {210, 'R', kTeardrop},
    {240, 'L', kParallel},   {240, 'R', kTeardrop},   {270, 'L', kParallel},   {270, 'R', kDirect},
    {300, 'L', kDirect},     {300, 'R', kDirect},     {330, 'L', kDirect},     {330, 'R', kDirect},
};

INSTANTIATE_TEST_SUITE_P(Xwa03, HoldEntry, ::testing::ValuesIn(kRows), RowName);

}  // namespace
