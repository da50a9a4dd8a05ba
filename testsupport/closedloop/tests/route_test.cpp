// The route as a trainee flies it, in each edition's own flight with a hold
// at XWA03 typed before take-off (LAT REV, HOLD, INSERT on MCDU 1):
//
// XSID1's first turn: after the 1500 ft point of 09L the SID goes direct to
// XWA01, north of the runway; its runway part and its common part both
// publish a left turn there. The heading flown from the 1500 ft point to
// XWA01 goes left, never round to the right.
//
// In the hold: once the first lap is behind, ND 1's TO time is the next
// passage over the fix, ahead of the clock, not the first passage, which
// is behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "closedloop/flight_rig.h"
#include "records/planner_traits.h"

namespace route {

using closedloop::FlightRig;
using closedloop::Pilot;

constexpr int32_t kMaxCycles = 10 * 60 * 60;  // an hour
#ifdef FMGS_EDITION_A320
constexpr int32_t kCrzFl = 100;  // the README's A320 flight
#else
constexpr int32_t kCrzFl = 120;
#endif

bool From(FlightRig& rig, const char* ident) {
  const FPLN& p = rig.Planner().PrimaryFPLN;
  return p.lNbL > 0 && std::strncmp(p.L[0]->szIdent, ident, std::strlen(ident)) == 0;
}

// The heading change from `from` to `to`, -180..180 (positive: right).
double Turn(double from, double to) { return std::remainder(to - from, 360.0); }

// "hh:mm" in minutes of the day, -1 when it is not a time.
int32_t Minutes(const char* text) {
  int32_t h = -1, m = -1;
  if (std::sscanf(text, "%d:%d", &h, &m) != 2 || h < 0 || m < 0 || m > 59) return -1;
  return h * 60 + m;
}

TEST(Route, TheSidTurnsLeftToXwa01AndNdTimesTheNextPassageInTheHold) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Pilot pilot;
  pilot.crzFl = kCrzFl;
  ASSERT_EQ(pilot.Preflight(rig), "");
  ASSERT_EQ(pilot.HoldAtXwa03(rig), "") << rig.Host().Events();
  pilot.LineUp(rig);

  // the 1500 ft point sequenced: the heading there, then every heading to XWA01
  int32_t n = 0;
  for (; n < kMaxCycles && !From(rig, "1500"); ++n) pilot.Step(rig);
  ASSERT_TRUE(From(rig, "1500")) << "the 1500 ft point never sequenced";
  const double h0 = rig.ModelAv().dHeading;
  double mostLeft = 0.0, mostRight = 0.0;
  for (; n < kMaxCycles && !From(rig, "XWA01"); ++n) {
    pilot.Step(rig);
    const double t = Turn(h0, rig.ModelAv().dHeading);
    mostLeft = std::min(mostLeft, t);
    mostRight = std::max(mostRight, t);
  }
  ASSERT_TRUE(From(rig, "XWA01")) << "XWA01 never sequenced";
  // XWA01 lies about 96 degrees left of the runway's course from there
  EXPECT_LT(mostRight, 3.0) << "turned right from " << h0;
  EXPECT_GT(mostLeft, -120.0) << "turned left from " << h0;
  EXPECT_LT(mostLeft, -60.0) << "turned left from " << h0;

  // the second lap of the hold begun (the first passage a lap behind), then
  // a minute on
  for (; n < kMaxCycles && pilot.fixPassages < 2; ++n) pilot.Step(rig);
  ASSERT_EQ(pilot.fixPassages, 2) << "the hold's first lap never ended";
  for (int32_t k = 0; k < 600 && rig.Steerer().lHoldActive == 1; ++k) pilot.Step(rig);
  ASSERT_EQ(rig.Steerer().lHoldActive, 1) << "the hold left within its second lap";
  const SNdDisplay& nd = rig.NdFrame(0);
  EXPECT_STREQ(nd.txtToIdent.szText, "  XWA03");
  const int32_t eta = Minutes(nd.txtToEta.szText);
  const int32_t now = rig.Host().Record().lSecOfDay / 60;
  ASSERT_GE(eta, 0) << "'" << nd.txtToEta.szText << "'";
  EXPECT_GE(eta, now) << nd.txtToEta.szText << " at " << now / 60 << ":" << now % 60;
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

}  // namespace route
