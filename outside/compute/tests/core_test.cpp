// COMPUTE's mathematics against independent references: published great
// circle and ISA values, hand-worked geometry on the one-NM-per-minute sphere.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "compute/core.h"

using compute::LatLong;

namespace {
LatLong Deg(double latDeg, double latMin, double lngDeg, double lngMin) {
  // Signed degrees with minutes of the same sign.
  double la = latDeg < 0 ? latDeg * 60 - latMin : latDeg * 60 + latMin;
  double lo = lngDeg < 0 ? lngDeg * 60 - lngMin : lngDeg * 60 + lngMin;
  return {la, lo};
}
}  // namespace

// Angles into [0, 360): those already there unchanged, bit for bit (the
// zero's sign too), the others by whole turns; a negative too small to move
// by a turn is 0; what is not finite is 0.
TEST(ComputeAngles, Norm360IntoOneTurn) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, out;
  } cases[] = {{0.0, 0.0},       {-0.0, -0.0},      {359.5, 359.5},   {std::nextafter(360.0, 0.0), std::nextafter(360.0, 0.0)},
               {360.0, 0.0},     {720.25, 0.25},    {-90.0, 270.0},   {-360.0, 0.0},
               {-1e-20, 0.0},    {1e-300, 1e-300},  {-725.0, 355.0},  {inf, 0.0},
               {-inf, 0.0},      {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    const double r = compute::Norm360(c.in);
    EXPECT_EQ(r, c.out) << c.in;
    if (c.in >= 0.0 && c.in < 360.0) EXPECT_EQ(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(c.in)) << c.in;
  }
}

TEST(ComputeGreatCircle, OneMinuteOfArcIsOneNm) {
  EXPECT_NEAR(compute::Distance({0, 0}, {60, 0}), 60.0, 1e-9);
  EXPECT_NEAR(compute::Distance({0, 0}, {0, 60}), 60.0, 1e-9);
  EXPECT_NEAR(compute::Bearing({0, 0}, {0, 60}), 90.0, 1e-9);
  EXPECT_NEAR(compute::Bearing({0, 0}, {60, 0}), 0.0, 1e-9);
  EXPECT_NEAR(compute::Bearing({0, 0}, {-60, 0}), 180.0, 1e-9);
}

TEST(ComputeGreatCircle, PublishedTranscontinentalRoute) {
  // 33 57 N 118 24 W to 40 38 N 73 47 W: 2144 NM, initial true course 066,
  // and 100 NM out on that course 34 37 N 116 33 W.
  LatLong a = Deg(33, 57, -118, 24), b = Deg(40, 38, -73, 47);
  EXPECT_NEAR(compute::Distance(a, b), 2144.0, 0.5);
  double crs = compute::Bearing(a, b);
  EXPECT_NEAR(crs, 66.0, 0.5);
  LatLong p = compute::PointAt(a, crs, 100.0);
  LatLong ref = Deg(34, 37, -116, 33);
  EXPECT_NEAR(p.lat, ref.lat, 0.6);
  EXPECT_NEAR(p.lng, ref.lng, 0.6);
  // The point lies on the route: 100 NM from a, 2044 from b.
  EXPECT_NEAR(compute::Distance(p, b), compute::Distance(a, b) - 100.0, 1e-6);
}

TEST(ComputeGreatCircle, AntimeridianAndPole) {
  // 1 degree either side of 180: 120 NM due east across the antimeridian.
  LatLong w{0, 179 * 60.0}, e{0, -179 * 60.0};
  EXPECT_NEAR(compute::Distance(w, e), 120.0, 1e-9);
  EXPECT_NEAR(compute::Bearing(w, e), 90.0, 1e-9);
  LatLong p = compute::PointAt(w, 90.0, 120.0);
  EXPECT_NEAR(compute::Distance(p, e), 0.0, 1e-6);
  // From 89 N on the Greenwich meridian, 120 NM due north crosses the pole
  // and ends at 89 N on the 180 meridian.
  LatLong q = compute::PointAt({89 * 60.0, 0}, 0.0, 120.0);
  EXPECT_NEAR(q.lat, 89 * 60.0, 1e-6);
  EXPECT_NEAR(std::fabs(q.lng), 180 * 60.0, 1e-6);
  // At the pole itself the course follows the meridian of the given longitude.
  EXPECT_NEAR(compute::Bearing({90 * 60.0, 0}, {89 * 60.0, 0}), 180.0, 1e-6);
  EXPECT_NEAR(compute::Distance({90 * 60.0, 0}, {-90 * 60.0, 0}), 10800.0, 1e-6);
}

// An answer does not hang on the points asked before it: each one, asked
// in a long interleaved run, equals bit for bit the answer a fresh thread
// gets asking it first. The points share latitudes or longitudes, outnumber
// any short memory and include both zeros (-0 and 0 give different signs).
TEST(ComputeGreatCircle, AnswersDoNotDependOnThePointsAskedBefore) {
  const std::vector<LatLong> pts = {{0.0, 0.0},     {-0.0, 0.0},    {0.0, -0.0},    {-0.0, -0.0},
                                    {3000, 100},    {3000, 200},    {100, 3000},    {200, 3000},
                                    {3000, 3000},   {-3000, 100},   {5400, 100},    {5400, 200},
                                    {-120.5, -7000}, {-120.5, 7000}};
  struct Answer {
    double dist, brg;
    LatLong p, q;
  };
  auto ask = [](LatLong a, LatLong b) {
    const LatLong p = compute::PointAt(a, 180.0, 0.0);
    const LatLong q = compute::PointAt(a, compute::Bearing(a, b), 60.0);
    return Answer{compute::Distance(a, b), compute::Bearing(a, b), p, q};
  };
  auto bits = [](const Answer& x) {
    std::vector<uint64_t> out;
    for (double v : {x.dist, x.brg, x.p.lat, x.p.lng, x.q.lat, x.q.lng})
      out.push_back(std::bit_cast<uint64_t>(v));
    return out;
  };
  std::vector<std::vector<uint64_t>> fresh;
  for (const LatLong& a : pts)
    for (const LatLong& b : pts) {
      std::vector<uint64_t> got;
      std::thread([&] { got = bits(ask(a, b)); }).join();
      fresh.push_back(got);
    }
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < pts.size(); ++i)
      for (size_t j = 0; j < pts.size(); ++j)
        ASSERT_EQ(bits(ask(pts[i], pts[j])), fresh[i * pts.size() + j]) << i << " " << j;
}

// A frame asks many points from one centre, and the next frame the same
// points again: far more points than slots in any memory, so points share
// slots and push one another out. Every answer equals bit for bit the one a
// fresh thread gets asking that point first.
TEST(ComputeGreatCircle, ManyPointsAskedAgainKeepTheirOwnAnswers) {
  const LatLong centre{2843.7, 131.25};
  std::vector<LatLong> pts;
  for (int i = 0; i < 600; ++i)  // shared latitudes and longitudes, both zeros, fractions
    pts.push_back({(i % 2 ? -1.0 : 1.0) * (i % 60) * 7.5, (i % 3 ? 0.125 : -1.0) * (i * 13 % 200)});
  auto bits = [&](LatLong p) {
    return std::array<uint64_t, 2>{std::bit_cast<uint64_t>(compute::Distance(centre, p)),
                                   std::bit_cast<uint64_t>(compute::Bearing(centre, p))};
  };
  std::vector<std::array<uint64_t, 2>> fresh(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) std::thread([&] { fresh[i] = bits(pts[i]); }).join();
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < pts.size(); ++i) ASSERT_EQ(bits(pts[i]), fresh[i]) << round << " " << i;
}

// A display asks a point's distance and then its bearing from the same
// centre. Each bearing asked right after the distance of a pair that differs
// from its own in one coordinate alone (by its last bit, or by the zero's
// sign) is the bearing a fresh thread gets for its own pair.
TEST(ComputeGreatCircle, BearingAfterTheDistanceOfAnotherPairIsItsOwn) {
  const LatLong a{2843.7, 131.25}, b{2901.3, -37.5};
  auto next = [](double v) { return std::nextafter(v, 1e9); };
  struct Row {
    LatLong a, b;
  };
  const std::vector<Row> rows = {
      {{a.lat + 30.0, a.lng}, b}, {{a.lat, a.lng + 30.0}, b}, {a, {b.lat + 30.0, b.lng}}, {a, {b.lat, b.lng + 30.0}},
      {{next(a.lat), a.lng}, b}, {{a.lat, next(a.lng)}, b}, {a, {next(b.lat), b.lng}}, {a, {b.lat, next(b.lng)}},
      {{0.0, 0.0}, {0.0, 60.0}}, {{-0.0, 0.0}, {0.0, 60.0}}, {{0.0, -0.0}, {0.0, 60.0}},
      {{0.0, 0.0}, {-0.0, 60.0}}, {{0.0, 0.0}, {0.0, 60.0}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    double fresh = 0.0;
    std::thread([&] { fresh = compute::Bearing(r.a, r.b); }).join();
    // the pair before: (a, b) for the first rows, else the row before
    const Row before = i < 8 ? Row{a, b} : rows[i - 1];
    (void)compute::Distance(before.a, before.b);
    EXPECT_EQ(std::bit_cast<uint64_t>(compute::Bearing(r.a, r.b)), std::bit_cast<uint64_t>(fresh)) << i;
    // and the pair's own distance then bearing, as a display asks them
    (void)compute::Distance(r.a, r.b);
    EXPECT_EQ(std::bit_cast<uint64_t>(compute::Bearing(r.a, r.b)), std::bit_cast<uint64_t>(fresh)) << i;
  }
}

// A course asked again gives the point it gave: courses that differ in their
// last bits, by the zero's sign or by a turn each give, asked in turn and
// again, the point a fresh thread gets; a point due east of the equator's
// origin at 60 NM is (0, 60) to the rounding.
TEST(ComputeGreatCircle, CoursesAskedAgainKeepTheirOwnPoints) {
  const LatLong o{0.0, 0.0}, p{2843.7, 131.25};
  std::vector<double> courses = {0.0, -0.0, 450.0, -270.0, 123.456, 303.456};
  // more than any short memory keeps: courses a few last bits apart share slots
  for (double c = 90.0, i = 0; i < 200; ++i, c = std::nextafter(c, 1e9)) courses.push_back(c);
  for (int i = 0; i < 70; ++i) courses.push_back(i * 5.125);
  auto bits = [&](double c) {
    const LatLong a = compute::PointAt(o, c, 60.0), b = compute::PointAt(p, c, 25.0);
    return std::array<uint64_t, 4>{std::bit_cast<uint64_t>(a.lat), std::bit_cast<uint64_t>(a.lng),
                                   std::bit_cast<uint64_t>(b.lat), std::bit_cast<uint64_t>(b.lng)};
  };
  std::vector<std::array<uint64_t, 4>> fresh(courses.size());
  for (size_t i = 0; i < courses.size(); ++i) std::thread([&] { fresh[i] = bits(courses[i]); }).join();
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < courses.size(); ++i) ASSERT_EQ(bits(courses[i]), fresh[i]) << round << " " << i;
  const LatLong east = compute::PointAt(o, 90.0, 60.0);
  EXPECT_NEAR(east.lat, 0.0, 1e-9);
  EXPECT_NEAR(east.lng, 60.0, 1e-9);
}

TEST(ComputeCrossings, BearingLines) {
  LatLong out{};
  // East along the equator from 0/0 and south from 1N 1E meet at 0/1E.
  ASSERT_EQ(compute::BrgBrgXing({0, 0}, 90, {60, 60}, 180, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lat, 0.0, 1e-6);
  EXPECT_NEAR(out.lng, 60.0, 1e-6);
  // The same point lies behind a line going west: no crossing ahead of both.
  EXPECT_EQ(compute::BrgBrgXing({0, 0}, 270, {60, 60}, 180, &out), COMPUTE_NO_XING);
  // One great circle twice: no single crossing.
  EXPECT_EQ(compute::BrgBrgXing({0, 0}, 90, {0, 60}, 90, &out), COMPUTE_NO_XING);
  // Two meridians northbound meet at the pole, 5400 NM ahead.
  ASSERT_EQ(compute::BrgBrgXing({0, 0}, 0, {0, 600}, 0, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lat, 5400.0, 1e-6);
}

TEST(ComputeCrossings, DmeCircle) {
  LatLong out{};
  // East along the equator towards a DME at 0/2E: 60 NM from it at 0/1E.
  ASSERT_EQ(compute::BrgDmeXing({0, 0}, 90, {0, 120}, 60, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lat, 0.0, 1e-6);
  EXPECT_NEAR(out.lng, 60.0, 1e-6);
  // From inside the circle the exit point ahead is returned.
  ASSERT_EQ(compute::BrgDmeXing({0, 120}, 90, {0, 120}, 60, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lng, 180.0, 1e-6);
  // The Greenwich meridian passes 120 NM from the DME: a 60 NM circle is missed.
  EXPECT_EQ(compute::BrgDmeXing({0, 0}, 0, {0, 120}, 60, &out), COMPUTE_NO_CIRCLE);
  // Both crossings behind the start point.
  EXPECT_EQ(compute::BrgDmeXing({0, 0}, 270, {0, 120}, 60, &out), COMPUTE_NO_CIRCLE);
}

TEST(ComputeCrossings, LegsAndAbeamPoints) {
  LatLong out{};
  // Leg along the equator 0..2E and a leg from 1S 1E to 1N 1E cross at 0/1E.
  ASSERT_EQ(compute::LegLegXing({0, 0}, {0, 120}, {-60, 60}, {60, 60}, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lat, 0.0, 1e-6);
  EXPECT_NEAR(out.lng, 60.0, 1e-6);
  EXPECT_EQ(compute::LegLegXing({0, 0}, {0, 30}, {-60, 60}, {60, 60}, &out), COMPUTE_NO_XING);
  // Abeam point of 0.5N 1E on the equator leg 0..2E is 0/1E; off the leg: none.
  ASSERT_EQ(compute::PathXing({0, 0}, {0, 120}, 90, {30, 60}, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lng, 60.0, 1e-6);
  EXPECT_EQ(compute::PathXing({0, 0}, {0, 120}, 90, {30, 180}, &out), COMPUTE_NO_XING);
  // Radial 180 from 1N 1E crosses the leg at 0/1E; radial 000 does not.
  ASSERT_EQ(compute::PredIntersect({0, 0}, {0, 120}, 90, {60, 60}, 180, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lng, 60.0, 1e-6);
  EXPECT_EQ(compute::PredIntersect({0, 0}, {0, 120}, 90, {60, 60}, 0, &out), COMPUTE_NO_XING);
  // Along- and cross-track distances of 0.5N 1E from the equator eastbound.
  EXPECT_NEAR(compute::AlongTrack({0, 0}, 90, {30, 60}), 60.0, 0.01);
  EXPECT_NEAR(compute::CrossTrack({0, 0}, 90, {30, 60}), -30.0, 1e-6);  // left
  EXPECT_NEAR(compute::CrossTrack({0, 0}, 90, {-30, 60}), 30.0, 1e-6);  // right
}

TEST(ComputeCrossings, LatitudeAndLongitudeLines) {
  LatLong out{};
  // Due north from 10N 20W: crosses 12N at 12N 20W, and never 20W... 21W.
  ASSERT_EQ(compute::InterceptPoint({600, -1200}, {900, -1200}, 0, 720, true, &out), COMPUTE_OK);
  EXPECT_NEAR(out.lat, 720.0, 1e-9);
  EXPECT_NEAR(out.lng, -1200.0, 1e-6);
  EXPECT_EQ(compute::InterceptPoint({600, -1200}, {900, -1200}, 0, 1000, true, &out),
            COMPUTE_NO_XING);
  // Along the equator across the antimeridian: crosses 180 at 0/180.
  ASSERT_EQ(compute::InterceptPoint({0, 179 * 60.0}, {0, -179 * 60.0}, 90, 180 * 60.0, false, &out),
            COMPUTE_OK);
  EXPECT_NEAR(out.lat, 0.0, 1e-6);
  EXPECT_NEAR(compute::Distance(out, {0, 180 * 60.0}), 0.0, 1e-6);
  // The opposite half of that meridian (0) is not on the leg.
  EXPECT_EQ(compute::InterceptPoint({0, 179 * 60.0}, {0, -179 * 60.0}, 90, 0, false, &out),
            COMPUTE_NO_XING);
}

TEST(ComputeCrossings, TangentPointOfTurnCircle) {
  // Circle of 1 NM round 0/0, fix 2 NM north: tangent points at 30 degrees
  // from the centre line (cos A = r / d), the track to the fix 30 / 330.
  LatLong q{};
  ASSERT_EQ(compute::TangentPoint({2, 0}, 0, {0, 0}, 1, &q), COMPUTE_OK);
  double brgFromCentre = compute::Bearing({0, 0}, q);
  EXPECT_NEAR(compute::AngleDiff(brgFromCentre, 0), 60.0, 0.01);
  EXPECT_NEAR(compute::Distance({0, 0}, q), 1.0, 1e-6);
  // The chosen tangent's track is the one nearer the outbound course.
  LatLong q2{};
  ASSERT_EQ(compute::TangentPoint({2, 0}, 330, {0, 0}, 1, &q2), COMPUTE_OK);
  EXPECT_NEAR(compute::Bearing(q2, {2, 0}), 330.0, 0.01);
  ASSERT_EQ(compute::TangentPoint({2, 0}, 30, {0, 0}, 1, &q2), COMPUTE_OK);
  EXPECT_NEAR(compute::Bearing(q2, {2, 0}), 30.0, 0.01);
  EXPECT_EQ(compute::TangentPoint({0.5, 0}, 0, {0, 0}, 1, &q2), COMPUTE_NO_CIRCLE);
  EXPECT_NEAR(q2.lat, 1.0, 1e-9);  // still a point: the circle's towards the fix
  EXPECT_NEAR(q2.lng, 0.0, 1e-9);
}

TEST(ComputeAngles, SectorsAndDifferences) {
  struct Case {
    double angle, low, high;
    bool in;
  } cases[] = {
      {45, 0, 90, true},    {0, 0, 90, false},   {90, 0, 90, false},   {100, 0, 90, false},
      {355, 350, 10, true}, {5, 350, 10, true},  {350, 350, 10, false}, {180, 350, 10, false},
      {10, 340, 385, true},  // limits beyond 360 are folded
      {-5, 350, 10, true},  {45, 45, 45, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compute::InSector(c.angle, c.low, c.high), c.in)
        << c.angle << " in " << c.low << ".." << c.high;
  EXPECT_DOUBLE_EQ(compute::AngleDiff(350, 10), 20.0);
  EXPECT_DOUBLE_EQ(compute::AngleDiff(10, 350), 20.0);
  EXPECT_DOUBLE_EQ(compute::AngleDiff(0, 180), 180.0);
  EXPECT_DOUBLE_EQ(compute::WindDirAt(0, 300, 0.5), 330.0);
  EXPECT_DOUBLE_EQ(compute::WindDirAt(350, 30, 0.25), 0.0);
  // Straight on at 090: the turn point is passed when its bearing turns aft.
  BrgDistRec s = compute::BisectorSector(90, 90);
  EXPECT_DOUBLE_EQ(s.dLow, 180.0);
  EXPECT_DOUBLE_EQ(s.dHigh, 0.0);
  EXPECT_TRUE(compute::InSector(270, s.dLow, s.dHigh));
  EXPECT_FALSE(compute::InSector(90, s.dLow, s.dHigh));
  // A 90-degree right turn 000 -> 090: the bisector runs 135/315.
  s = compute::BisectorSector(0, 90);
  EXPECT_DOUBLE_EQ(s.dLow, 135.0);
  EXPECT_DOUBLE_EQ(s.dHigh, 315.0);
  s = compute::BisectorSector(350, 10);  // through north: mean 000
  EXPECT_DOUBLE_EQ(s.dLow, 90.0);
  EXPECT_DOUBLE_EQ(s.dHigh, 270.0);
}

TEST(ComputeAtmosphere, IsaTable) {
  struct Row {
    double ft, tempC;
  } rows[] = {{0, 15.0}, {10000, -4.8}, {35000, -54.3}, {36089, -56.5}, {41000, -56.5}};
  for (const Row& r : rows) EXPECT_NEAR(compute::IsaTempC(r.ft), r.tempC, 0.05) << r.ft;
  EXPECT_NEAR(compute::SpeedOfSound(0), 661.5, 0.05);
  EXPECT_NEAR(compute::SpeedOfSound(36089), 573.6, 0.05);
  EXPECT_NEAR(compute::SpeedOfSound(45000), 573.6, 0.05);
  // Published pressure ratios: 0.6877 at 10000 ft, 0.2234 at 36089 ft, 0.1452 at 45000 ft.
  EXPECT_NEAR(compute::PressureRatio(10000), 0.6877, 0.0005);
  EXPECT_NEAR(compute::PressureRatio(36089), 0.2234, 0.0005);
  EXPECT_NEAR(compute::PressureRatio(45000), 0.1452, 0.0005);
  // Whole degrees at flight levels, with the tropopause moved.
  EXPECT_EQ(compute::IsaTempAtLevel(350, 36090), -54);
  EXPECT_EQ(compute::IsaTempAtLevel(300, 36090), -44);  // 15 - 59.4
  EXPECT_EQ(compute::IsaTempAtLevel(390, 30000), -44);  // 15 - 59.4
  EXPECT_EQ(compute::IsaTempAtLevel(100, 0), -5);        // a missing tropopause: standard
}

TEST(ComputeAtmosphere, SpeedConversions) {
  EXPECT_NEAR(compute::TasFromCas(250, 10000), 289.0, 1.0);
  EXPECT_NEAR(compute::TasFromCas(250, 0), 250.0, 1e-6);
  EXPECT_NEAR(compute::MachFromTas(661.4786, 0), 1.0, 1e-6);
  // Mach 0.80 at FL350 is 461 KTAS and about 272 KCAS (published tables).
  EXPECT_NEAR(compute::MachFromTas(461.1, 35000), 0.80, 0.001);
  EXPECT_NEAR(compute::CasFromMach(0.80, 35000), 272.0, 1.0);
  EXPECT_NEAR(compute::MachFromCas(compute::CasFromMach(0.78, 28000), 28000), 0.78, 1e-9);
  // Sea level: CAS equals TAS, so knots per Mach is the speed of sound.
  EXPECT_NEAR(compute::KtPerMach(0, 0.8), 661.48, 0.01);
  EXPECT_NEAR(compute::KtPerMach(35000, 0.8) * 0.8, compute::CasFromMach(0.8, 35000), 1e-9);
  // Crossover of 300 KCAS / M.78 lies near FL293 (published).
  EXPECT_NEAR(compute::CrossoverAlt(300, 0.78), 29300, 250);
  EXPECT_DOUBLE_EQ(compute::CrossoverAlt(700, 0.78), 0.0);
  EXPECT_DOUBLE_EQ(compute::CrossoverAlt(50, 0.78), 60000.0);
}

TEST(ComputeAtmosphere, SpeedAnswersBelongToTheirOwnSpeedAndAltitude) {
  // Asked as the aircraft model asks: each pair shares its speed or its
  // altitude with the one before, and the first comes back at the end.
  // Published: 250 KCAS is 289 KTAS at 10000 ft; 272 KCAS at FL350 is
  // M.80, 461 KTAS; at sea level TAS is CAS.
  struct Row {
    double cas, ft, tas, tol;
  } rows[] = {{250, 10000, 289.0, 1.0}, {250, 0, 250.0, 1e-6},   {272, 0, 272.0, 1e-6},
              {272, 35000, 461.1, 1.0}, {250, 10000, 289.0, 1.0}, {272, 35000, 461.1, 1.0}};
  for (const Row& r : rows) EXPECT_NEAR(compute::TasFromCas(r.cas, r.ft), r.tas, r.tol) << r.cas << " " << r.ft;
  // M.80 is 272 KCAS at FL350 and 0.8 x 661.48 = 529.18 KCAS at sea level.
  struct MachRow {
    double mach, ft, cas, tol;
  } machRows[] = {{0.80, 35000, 272.0, 1.0}, {0.80, 0, 529.18, 0.01}, {0.50, 0, 330.74, 0.01},
                  {0.80, 0, 529.18, 0.01},    {0.80, 35000, 272.0, 1.0}};
  for (const MachRow& r : machRows)
    EXPECT_NEAR(compute::CasFromMach(r.mach, r.ft), r.cas, r.tol) << r.mach << " " << r.ft;
  // Inputs that differ from the last ones in their low bits only: more CAS,
  // or the same CAS higher up, is more TAS, below and above the tropopause.
  for (double ft : {10000.0, compute::kStdTropoFt, 41000.0}) {
    const double tas = compute::TasFromCas(250, ft);
    EXPECT_GT(compute::TasFromCas(250 + 1e-6, ft), tas) << ft;
    EXPECT_GT(compute::TasFromCas(250, ft + 1e-6), tas) << ft;
    EXPECT_LT(compute::PressureRatio(ft + 1e-6), compute::PressureRatio(ft)) << ft;
    // at one Mach, less CAS higher up
    const double cas = compute::CasFromMach(0.8, ft);
    EXPECT_GT(compute::CasFromMach(0.8 + 1e-9, ft), cas) << ft;
    EXPECT_LT(compute::CasFromMach(0.8, ft + 1e-6), cas) << ft;
  }
}

TEST(ComputeAtmosphere, CrossoverAnswersBelongToTheirOwnSpeedAndMach) {
  // More pairs than a short memory keeps, asked in turn and again: each
  // answer stays its own pair's (a slower speed or a higher Mach crosses
  // over higher, so no two answers are equal).
  const double pairs[][2] = {{300, 0.78}, {280, 0.78}, {300, 0.80}, {320, 0.78},
                             {300, 0.76}, {250, 0.78}, {300, 0.78}};
  double first[7];
  for (int i = 0; i < 7; ++i) first[i] = compute::CrossoverAlt(pairs[i][0], pairs[i][1]);
  EXPECT_EQ(first[6], first[0]);
  EXPECT_NEAR(first[0], 29300, 250);
  EXPECT_GT(first[1], first[0]);
  EXPECT_GT(first[2], first[0]);
  EXPECT_LT(first[3], first[0]);
  EXPECT_LT(first[4], first[0]);
  EXPECT_GT(first[5], first[1]);
  for (int round = 0; round < 2; ++round)
    for (int i = 6; i >= 0; --i)
      EXPECT_EQ(compute::CrossoverAlt(pairs[i][0], pairs[i][1]), first[i]) << i;
}

TEST(ComputeAtmosphere, TurnsAndDeceleration) {
  // 250 kt at 25 degrees: V^2 / (g tan 25) = 3617 m = 1.953 NM, 2.04 deg/s.
  EXPECT_NEAR(compute::TurnRadius(250, 25), 1.953, 0.002);
  EXPECT_NEAR(compute::TurnRate(250, 25), 2.037, 0.002);
  EXPECT_GT(compute::TurnRadius(250, 0), 100.0);  // wings level: a very wide circle, finite
  EXPECT_DOUBLE_EQ(compute::TurnRate(0, 25), 0.0);
  // 300 -> 250 kt at 0.5 kt/s: 100 s at 275 kt average = 7.64 NM.
  EXPECT_NEAR(compute::DecelDist(250, 300, 0.5), 7.6389, 1e-4);
  EXPECT_LE(compute::DecelDist(300, 250, 0.5), 0.0);
  EXPECT_LE(compute::DecelDist(250, 250, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(compute::DecelDist(250, 300, 0.0), 0.0);
}

// The bank's tangent is kept between calls: each bank asked in turn, and
// again, gives its own circle. Hand-worked: 250 kt is 128.61 m/s; tan 15 =
// 0.26795, tan 25 = 0.46631, tan 30 = 0.57735; r = V^2 / (g tan).
TEST(ComputeAtmosphere, EachBankAskedInTurnGivesItsOwnCircle) {
  struct Case {
    double bank, radiusNm;
  } cases[] = {{25.0, 1.9531}, {15.0, 3.3990}, {25.0, 1.9531}, {-25.0, 1.9531}, {30.0, 1.5775}, {30.0, 1.5775}, {15.0, 3.3990}};
  for (const Case& c : cases) EXPECT_NEAR(compute::TurnRadius(250, c.bank), c.radiusNm, 5e-4) << c.bank;
  // the rate from the same tangent: g tan / V
  EXPECT_NEAR(compute::TurnRate(250, 15.0), 1.1706, 5e-4);
  EXPECT_NEAR(compute::TurnRate(250, 30.0), 2.5223, 5e-4);
}

TEST(ComputeWind, FlightTimes) {
  // 120 NM east at 480 KTAS, 60 kt on the nose: 420 kt, 17.14 min.
  EXPECT_NEAR(compute::WindFlightTime({0, 0}, {0, 120}, 90, 60, 480), 120.0 / 420 * 60, 1e-6);
  // A 60 kt crosswind at 100 KTAS: 80 kt over the ground, 90 min.
  EXPECT_NEAR(compute::WindFlightTime({0, 0}, {0, 120}, 0, 60, 100), 90.0, 1e-6);
  // A tail component of 20 kt at 220: 120 NM in 30 min.
  EXPECT_NEAR(compute::CompFlightTime({0, 0}, {0, 120}, 20, 220), 30.0, 1e-9);
  EXPECT_DOUBLE_EQ(compute::CompFlightTime({0, 0}, {0, 0}, 20, 220), 0.0);
  // A wind stronger than the aircraft: a finite, very long time.
  double t = compute::WindFlightTime({0, 0}, {0, 120}, 90, 300, 200);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_GT(t, 1000.0);
  // The same on a wind component: 120 NM at the 1 kt floor are 7200 minutes.
  EXPECT_DOUBLE_EQ(compute::CompFlightTime({0, 0}, {0, 120}, -300, 200), 7200.0);
  EXPECT_DOUBLE_EQ(compute::CompFlightTime({0, 0}, {0, 120}, -200, 200), 7200.0);
  EXPECT_NEAR(compute::CompFlightTime({0, 0}, {0, 120}, -198, 200), 3600.0, 1e-9);  // 2 kt
}

TEST(ComputeMagVar, SettableModel) {
  EXPECT_DOUBLE_EQ(compute::MagVar({2000, -3000}), 0.0);
  compute::MagVarModel m;
  m.kind = compute::MagVarModel::kUniform;
  m.value = -12.5;
  compute::SetMagVarModel(m);
  EXPECT_DOUBLE_EQ(compute::MagVar({2000, -3000}), -12.5);
  // A pole at 80N 90E seen from 0/0: cot 80 = tan 10, 10 degrees east.
  m.kind = compute::MagVarModel::kDipole;
  m.pole = {80 * 60.0, 90 * 60.0};
  compute::SetMagVarModel(m);
  EXPECT_NEAR(compute::MagVar({0, 0}), 10.0, 1e-9);
  compute::SetMagVarModel({});
  EXPECT_DOUBLE_EQ(compute::MagVar({0, 0}), 0.0);
}

TEST(ComputeAreas, ConvergenceAndNavArea) {
  EXPECT_DOUBLE_EQ(compute::Convergence({70 * 60.0, -30 * 60.0}), -30.0);
  EXPECT_DOUBLE_EQ(compute::Convergence({-70 * 60.0, -30 * 60.0}), 30.0);
  EXPECT_EQ(compute::NavArea({80 * 60.0, 0}), 1);
  EXPECT_EQ(compute::NavArea({-65 * 60.0, 0}), 1);
  EXPECT_EQ(compute::NavArea({65 * 60.0, -90 * 60.0}), 0);
  EXPECT_EQ(compute::NavArea({45 * 60.0, 0}), -1);
  EXPECT_EQ(compute::NavArea({61 * 60.0, -90 * 60.0}), 0);   // the true band starts north of 60 N
  EXPECT_EQ(compute::NavArea({60 * 60.0, -90 * 60.0}), -1);
  EXPECT_EQ(compute::NavArea({65 * 60.0, -120 * 60.0}), -1);  // its limits are outside it
  EXPECT_EQ(compute::NavArea({74 * 60.0, -90 * 60.0}), 1);
}

TEST(ComputeLevelTables, LookupAndBadTables) {
  // Columns at 0, 10, 20; rows at 100, 200.
  static const int32_t cols[] = {0, 10, 20}, rows[] = {100, 200};
  static const int32_t vals[] = {300, 320, 340, 200, 220, 240};
  LevelTab t{3, 2, 0, cols, rows, 0, vals, 0};
  EXPECT_EQ(compute::LookupLevelA(&t, 10, 100), 320);
  EXPECT_EQ(compute::LookupLevelA(&t, 5, 150), 260);   // bilinear
  EXPECT_EQ(compute::LookupLevelA(&t, -50, 900), 200);  // held at the corners
  EXPECT_EQ(compute::LookupLevelB(&t, 15), 330);
  LevelTab one{3, 0, 0, cols, nullptr, 0, vals, 0};
  EXPECT_EQ(compute::LookupLevelA(&one, 20, 7), 340);
  LevelTab bad{3, 2, 0, cols, rows, 0, nullptr, 0};
  EXPECT_EQ(compute::LookupLevelA(&bad, 0, 0), 0);
  EXPECT_EQ(compute::LookupLevelB(nullptr, 0), 0);
}
