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
//
// ENABLE ALTN in the cruise: F-PLN's dashes, then the alternate's times.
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
constexpr int32_t kCrzFl = 100;  // the trainee's guide's A320 flight
#else
constexpr int32_t kCrzFl = 120;
#endif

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

// In the cruise, ENABLE ALTN at XWA02 (F-PLN, LAT REV on its row, ENABLE
// ALTN, INSERT): until the new plan is predicted F-PLN shows no time, no
// fuel and no pseudo waypoint; then the flight to the alternate as it is,
// the leg from XWA02 measured to the alternate route past the
// discontinuity (not to END OF F-PLN, which has no position).
TEST(Route, AfterEnableAltnFplnShowsDashesUntilPredictedThenTheFlightToTheAlternate) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Pilot pilot;
  pilot.crzFl = kCrzFl;
  pilot.noHold = true;
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  int32_t n = 0;
  for (; n < kMaxCycles && !(From(rig, "XWA01") && rig.Planner().PrimaryFPLN.lPredValid == 1); ++n) pilot.Step(rig);
  ASSERT_TRUE(From(rig, "XWA01"));
  auto lineOf = [&rig](const char* text) {
    for (int32_t k = 1; k <= 13; ++k)
      if (rig.Line(0, k).find(text) != std::string::npos) return k;
    return 0;
  };
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  const int32_t at = lineOf("XWA02");
  ASSERT_TRUE(at > 0 && at % 2 == 1) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string((at - 1) / 2) + "L>")) << rig.Lines(0);
  const int32_t altn = lineOf("ALTN");
  ASSERT_TRUE(altn > 0 && altn % 2 == 1) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string((altn - 1) / 2) + "L>")) << rig.Lines(0);
  const int32_t ins = lineOf("INSERT");
  ASSERT_TRUE(ins > 0 && ins % 2 == 1) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string((ins - 1) / 2) + "R>", 0)) << rig.Lines(0);
  // until predicted: no time, no fuel, no pseudo waypoint on F-PLN
  const FPLN& p = rig.Planner().PrimaryFPLN;
  auto digitsAt = [&rig](int32_t line, int32_t from, int32_t to) {
    const std::string l = rig.Line(0, line);
    for (int32_t c = from; c <= to && c <= static_cast<int32_t>(l.size()); ++c)
      if (l[c - 1] >= '0' && l[c - 1] <= '9') return true;
    return false;
  };
  int32_t unpredicted = 0;
  for (int32_t k = 0; k < 200 && p.lPredValid != 1; ++k) {
    ++unpredicted;
    for (int32_t line = 3; line <= 11; line += 2) EXPECT_FALSE(digitsAt(line, 9, 12)) << rig.Lines(0);
    EXPECT_FALSE(digitsAt(13, 9, 12) || digitsAt(13, 20, 24)) << rig.Lines(0);
    EXPECT_EQ(lineOf("(T/"), 0) << rig.Lines(0);
    pilot.Step(rig);
  }
  EXPECT_GT(unpredicted, 0);
  ASSERT_EQ(p.lPredValid, 1);
  // then the flight to the alternate as predicted: XADU about 130 NM on
  // (XWA02 40 NM north, XADS 40 NM on, XADU 90 NM back south), well within
  // an hour, with fuel left
  const EleFpln* dest = nullptr;
  for (int32_t i = 0; i < p.lNbL && !dest; ++i)
    if (p.L[i]->lType == planner_traits::kDest) dest = p.L[i];
  ASSERT_NE(dest, nullptr);
  const double now = rig.Host().Record().lSecOfDay / 60.0;
  EXPECT_GT(dest->dPredTime, now);
  EXPECT_LT(dest->dPredTime, now + 60.0) << rig.Lines(0);
  EXPECT_GT(dest->dEfob, 0.0) << rig.Lines(0);
  EXPECT_TRUE(digitsAt(13, 9, 12)) << rig.Lines(0);

  // the discontinuities closed by DIR TO XADU: typed on 1L, DUPLICATE NAMES
  // lists both airports of that name, the line of the one at 45N picks it
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XADU") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  const int32_t xadu = lineOf("45N/005E");
  ASSERT_TRUE(xadu > 0 && xadu % 2 == 1) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string((xadu - 1) / 2) + "L>")) << rig.Lines(0);
  if (lineOf("RADIAL IN") > 0) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const int32_t k = lineOf("INSERT"); k > 0) ASSERT_TRUE(rig.Keys(0, "<" + std::to_string((k - 1) / 2) + "R>"));
  ASSERT_GE(p.lNbL, 3);
  EXPECT_STREQ(p.L[0]->szIdent, "T-P") << rig.Lines(0);
  EXPECT_STREQ(p.L[1]->szIdent, "XADU") << rig.Lines(0);
  EXPECT_EQ(p.L[1]->dLat, 2730.0);
  for (int32_t i = 1; i < p.lNbL && p.L[i]->lType != planner_traits::kDest; ++i)
    EXPECT_NE(p.L[i]->lType, planner_traits::kDisco) << i << "\n" << rig.Lines(0);
}

}  // namespace route
