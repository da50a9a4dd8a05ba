// The fast atan2, sin and cos against the C library's answers: within 2 ulp
// on either side of every switch point of their range reductions, and the
// library's own answers where they hand over to it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "px/fastmath.h"

namespace {

int64_t Ulps(double a, double b) {
  int64_t ia = std::bit_cast<int64_t>(a), ib = std::bit_cast<int64_t>(b);
  if (ia < 0) ia = std::numeric_limits<int64_t>::min() - ia;
  if (ib < 0) ib = std::numeric_limits<int64_t>::min() - ib;
  return ia > ib ? ia - ib : ib - ia;
}
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(FastMath, Atan2WithinTwoUlpOfTheLibrary) {
  // hand values: atan(1) = pi/4, atan(sqrt 3) = pi/3, atan2 of the third quadrant
  EXPECT_NEAR(px::Atan2(1.0, 1.0), 0.78539816339744831, 2e-16);
  EXPECT_NEAR(px::Atan2(std::sqrt(3.0), 1.0), 1.0471975511965977, 3e-16);
  EXPECT_NEAR(px::Atan2(-1.0, -std::sqrt(3.0)), -2.6179938779914944, 5e-16);
  // ratios on each side of 0.66 and tan(3 pi / 8), from the smallest to the largest
  const double ratios[] = {0.0,  1e-300, 1e-20, 0.3,  0.659, 0.66, std::nextafter(0.66, 1.0), 0.9999,
                           1.0,  1.5,    2.41421356237309,   2.41421356237310, 2.5, 1e5, 1e20, 1e300};
  for (double r : ratios)
    for (double sy : {1.0, -1.0})
      for (double sx : {1.0, -1.0})
        for (double x : {1.0, 3.7e-5, 6.1e7}) {
          const double y = sy * r * x, xx = sx * x;
          EXPECT_LE(Ulps(px::Atan2(y, xx), std::atan2(y, xx)), 2) << y << " " << xx;
          EXPECT_LE(Ulps(px::Atan2(xx, y), std::atan2(xx, y)), 2) << xx << " " << y;
        }
  // every thousandth from 0.66 to 0.75 (and their inverses): a switch point
  // moved up into them leaves the polynomial past its range
  for (int k = 0; k <= 90; ++k) {
    const double r = 0.66 + k / 1000.0;
    for (double x : {1.0, 7.3e-3, 2.9e4}) {
      EXPECT_LE(Ulps(px::Atan2(r * x, x), std::atan2(r * x, x)), 2) << r << " " << x;
      EXPECT_LE(Ulps(px::Atan2(-x, -r * x), std::atan2(-x, -r * x)), 2) << r << " " << x;
    }
  }
  // hand values in that gap: atan(0.68), atan(0.7), atan(1 / sqrt 2)
  EXPECT_NEAR(px::Atan2(0.68, 1.0), 0.59717665809267755, 2e-16);
  EXPECT_NEAR(px::Atan2(0.7, 1.0), 0.61072596438920862, 2e-16);
  EXPECT_NEAR(px::Atan2(1.0, std::sqrt(2.0)), 0.61547970867038734, 2e-16);
  // zeros of either sign, the smallest subnormal, infinities: bit for bit
  const double special[] = {0.0, -0.0, 1.0, -1.0, 5e-324, kInf, -kInf};
  for (double y : special)
    for (double x : special) EXPECT_EQ(Bits(px::Atan2(y, x)), Bits(std::atan2(y, x))) << y << " " << x;
  EXPECT_TRUE(std::isnan(px::Atan2(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(px::Atan2(1.0, std::nan(""))));
}

// The angle from the square of a sine-like length and a cosine-like dot
// product, on both sides of its fast path's end (a ratio of 0.66), against
// the library's atan2 of the square root.
TEST(FastMath, AngleFromTheSquaredLengthWithinTwoUlp) {
  const double ratios[] = {0.0, 1e-150, 1e-9, 0.1, 0.4, 0.6599999, 0.66, 0.6600001, 0.9, 1.0, 3.0, 1e9};
  for (double r : ratios)
    for (double c : {1.0, 0.5, 2.7e-4, -0.3, -1.0}) {
      const double s = r * std::fabs(c), s2 = s * s;
      EXPECT_LE(Ulps(px::AtanOfRoot(s2, c), std::atan2(std::sqrt(s2), c)), 2) << s2 << " " << c;
    }
  // every thousandth from 0.66 to 0.75, the squares up to a half among them:
  // an end moved up into them leaves the polynomial past its range
  for (int k = 0; k <= 90; ++k) {
    const double r = 0.66 + k / 1000.0;
    for (double c : {1.0, 0.37, 4.1e-3, 2.2e3}) {
      const double s2 = (r * c) * (r * c);
      EXPECT_LE(Ulps(px::AtanOfRoot(s2, c), std::atan2(std::sqrt(s2), c)), 2) << r << " " << c;
    }
  }
  // hand values in that gap: atan(0.7) from 0.49 against 1, atan(1 / sqrt 2) from 1/2 against 1
  EXPECT_NEAR(px::AtanOfRoot(0.49, 1.0), 0.61072596438920862, 2e-16);
  EXPECT_NEAR(px::AtanOfRoot(0.5, 1.0), 0.61547970867038734, 2e-16);
  // hand values: 30 degrees from sin^2 = 1/4, cos = sqrt(3)/2; 90 degrees at cos 0
  EXPECT_NEAR(px::AtanOfRoot(0.25, std::sqrt(3.0) / 2), 0.52359877559829887, 2e-16);
  EXPECT_EQ(px::AtanOfRoot(1.0, 0.0), std::atan2(1.0, 0.0));
  EXPECT_EQ(Bits(px::AtanOfRoot(0.0, 1.0)), Bits(0.0));
  EXPECT_EQ(px::AtanOfRoot(1.0, kInf), 0.0);
  EXPECT_EQ(Bits(px::AtanOfRoot(0.0, 1e-200)), Bits(0.0));  // the cosine's square underflows
  EXPECT_LE(Ulps(px::AtanOfRoot(1e-300, 1e-200), std::atan2(1e-150, 1e-200)), 2);
  EXPECT_TRUE(std::isnan(px::AtanOfRoot(std::nan(""), 1.0)));
}

TEST(FastMath, SinCosAndTanWithinAFewUlpOfTheLibrary) {
  const double pi = 3.14159265358979323846;
  // hand values: sin 30 degrees = 1/2, cos 60 degrees = 1/2, sin 45 degrees = sqrt(2)/2
  double s = 0.0, c = 0.0;
  px::SinCos(pi / 6, &s, &c);
  EXPECT_NEAR(s, 0.5, 1e-16);
  EXPECT_NEAR(c, 0.86602540378443865, 2e-16);
  px::SinCos(-pi / 4, &s, &c);
  EXPECT_NEAR(s, -0.70710678118654752, 2e-16);
  EXPECT_NEAR(c, 0.70710678118654752, 2e-16);
  // each quadrant, both sides of pi/4 (where the reduction starts), next to
  // multiples of pi/2 (where it cancels most), and up to 2^20 radians
  const double xs[] = {1e-300, 1e-8,     0.5,   pi / 4, std::nextafter(pi / 4, 1.0), 1.0, pi / 2,
                       2.0,    pi - 1e-9, pi,   4.0,    3 * pi / 2 + 1e-12, 2 * pi, 7.5, 100.0,
                       1e4,    355.0,    1048575.9};
  for (double x : xs)
    for (double sign : {1.0, -1.0}) {
      px::SinCos(sign * x, &s, &c);
      EXPECT_LE(Ulps(s, std::sin(sign * x)), 2) << sign * x;
      EXPECT_LE(Ulps(c, std::cos(sign * x)), 2) << sign * x;
    }
  // the library's own answers from 2^20 radians on, for infinities and NaN; -0 keeps its sign
  for (double x : {1048576.0, -3e9, 1e300, -0.0, 0.0}) {
    px::SinCos(x, &s, &c);
    EXPECT_EQ(Bits(s), Bits(std::sin(x))) << x;
    EXPECT_EQ(Bits(c), Bits(std::cos(x))) << x;
  }
  // tan as their quotient, within 3 ulp
  for (double x : xs)
    for (double sign : {1.0, -1.0}) EXPECT_LE(Ulps(px::Tan(sign * x), std::tan(sign * x)), 3) << sign * x;
  EXPECT_NEAR(px::Tan(pi / 4), 1.0, 2e-16);
  EXPECT_EQ(Bits(px::Tan(3e9)), Bits(std::tan(3e9)));
  px::SinCos(kInf, &s, &c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  px::SinCos(std::nan(""), &s, &c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}
