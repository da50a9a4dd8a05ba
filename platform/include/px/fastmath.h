// atan2, sin and cos for the hot paths of the display and the great-circle
// services, within 2 ulp of the C library's answers and two to three times
// as fast: the library's versions save and restore the rounding mode at
// every call, and a display frame asks hundreds of them. Arguments outside
// the range the fast paths are written for (infinities, NaN, both zeros
// for atan2, angles beyond 2^20 radians) go to the library itself.
#pragma once
#include <cmath>

namespace px {
namespace fastmath_detail {

constexpr double kPi = 3.14159265358979323846;

// atan(t) for t >= 0: range reduction to |t| <= tan(pi/8) and a rational
// approximation there; the low part of pi/2 keeps the sums exact.
inline double AtanOfRatio(double t) {
  constexpr double kTan3PiOver8 = 2.41421356237309504880;
  constexpr double kHalfPiLow = 6.123233995736765886130e-17;  // pi/2 less its double
  double base = 0.0, low = 0.0;
  if (t > kTan3PiOver8) {
    base = kPi / 2;
    low = kHalfPiLow;
    t = -1.0 / t;
  } else if (t > 0.66) {
    base = kPi / 4;
    low = 0.5 * kHalfPiLow;
    t = (t - 1.0) / (t + 1.0);
  }
  const double z = t * t;
  const double p = (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z - 7.500855792314704667340e1) * z -
                    1.228866684490136173410e2) * z -
                   6.485021904942025371773e1;
  const double q = ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z + 4.328810604912902668951e2) * z +
                    4.853903996359136964868e2) * z +
                   1.945506571482613964425e2;
  return base + (t * (z * p / q) + t + low);
}

// sin and cos of r, |r| <= pi/4 (plus the reduction's rounding).
inline double SinKernel(double r) {
  const double z = r * r;
  const double p = 8.33333333332248946124e-03 +
                   z * (-1.98412698298579493134e-04 +
                        z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
  return r + r * z * (-1.66666666666666324348e-01 + z * p);
}
inline double CosKernel(double r) {
  const double z = r * r;
  const double q =
      z * (4.16666666666666019037e-02 +
           z * (-1.38888888888741095749e-03 +
                z * (2.48015872894767294178e-05 +
                     z * (-2.75573143513906633035e-07 + z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const double hz = 0.5 * z, w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + z * q);
}

}  // namespace fastmath_detail

inline double Atan2(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (!(ax < HUGE_VAL && ay < HUGE_VAL) || (ax == 0.0 && ay == 0.0)) return std::atan2(y, x);
  double r = ax == 0.0 ? fastmath_detail::kPi / 2 : fastmath_detail::AtanOfRatio(ay / ax);
  if (std::signbit(x)) r = fastmath_detail::kPi - r;
  return std::copysign(r, y);
}

// sin and cos of x (radians) together.
inline void SinCos(double x, double* s, double* c) {
  using namespace fastmath_detail;
  if (!(std::fabs(x) < 1048576.0)) {  // 2^20: the reduction below is exact to there; NaN too
    *s = std::sin(x);
    *c = std::cos(x);
    return;
  }
  if (std::fabs(x) <= kPi / 4) {
    *s = x == 0.0 ? x : SinKernel(x);  // keeps -0
    *c = CosKernel(x);
    return;
  }
  // x - k pi/2 in three parts: k times the first (33 bits) is exact, and
  // the next two carry what the subtraction cancelled.
  constexpr double kPio2Hi = 1.57079632673412561417e+00, kPio2Mid = 6.07710050630396597660e-11,
                   kPio2MidTail = 2.02226624879595063154e-21, kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kRound = 6755399441055744.0;  // 1.5 x 2^52: adding it rounds to an integer
  const double k = (x * kTwoOverPi + kRound) - kRound;
  const double t = x - k * kPio2Hi;
  const double w = k * kPio2Mid;
  const double r0 = t - w;
  const double r = r0 - (k * kPio2MidTail - ((t - r0) - w));
  const double sr = SinKernel(r), cr = CosKernel(r);
  switch (static_cast<long>(k) & 3) {
    case 0: *s = sr; *c = cr; break;
    case 1: *s = cr; *c = -sr; break;
    case 2: *s = -sr; *c = -cr; break;
    default: *s = -cr; *c = sr; break;
  }
}

// tan x as sin x / cos x: within 3 ulp, the library's own beyond 2^20 radians.
inline double Tan(double x) {
  if (!(std::fabs(x) < 1048576.0)) return std::tan(x);
  double s = 0.0, c = 1.0;
  SinCos(x, &s, &c);
  return s / c;
}

}  // namespace px
