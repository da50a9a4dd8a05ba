// atan2, sin and cos for the hot paths of the display and the great-circle
// services, within 2 ulp of the C library's answers and two to three times
// as fast: the library's versions save and restore the rounding mode at
// every call, and a display frame asks hundreds of them. Arguments outside
// the range the fast paths are written for (infinities, NaN, atan2's pairs
// beyond 1e300 or both under 1e-290, angles beyond 2^20 radians) go to
// the library itself.
#pragma once
#include <cmath>

namespace px {
namespace fastmath_detail {

constexpr double kPi = 3.14159265358979323846;

// (atan(u) / u - 1) / u^2 as a polynomial in z = u^2, 0 <= z <= 0.66^2,
// within 8e-18 once multiplied by z; in Estrin's order, so that its
// multiplications run side by side instead of one after the other.
inline double AtanTail(double z) {
  const double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const double p01 = -3.33333333333333318411e-1 + 1.99999999999984570421e-1 * z;
  const double p23 = -1.42857142854486028055e-1 + 1.11111110929879398345e-1 * z;
  const double p45 = -9.09090844085942488991e-2 + 7.69229358405821439702e-2 * z;
  const double p67 = -6.66646564159431044892e-2 + 5.88037381846034007441e-2 * z;
  const double p89 = -5.24924560667433405331e-2 + 4.69061897651097356439e-2 * z;
  const double p1011 = -4.07836187415736087941e-2 + 3.24404317115660723123e-2 * z;
  const double p1213 = -2.12434116862779779656e-2 + 9.71065482791092648019e-3 * z;
  const double p14 = -2.23319032263419319504e-3;
  const double q0 = p01 + p23 * z2, q1 = p45 + p67 * z2, q2 = p89 + p1011 * z2, q3 = p1213 + p14 * z2;
  return (q0 + q1 * z4) + (q2 + q3 * z4) * z8;
}

// atan(ay / ax) for ay, ax >= 0, neither beyond 1e300 nor both under
// 1e-290: the ratio is brought to at most 0.66 with one division (ay / ax,
// -ax / ay or (ay - ax) / (ay + ax), which is atan's pi/4 step) and the
// polynomial does the rest; the low part of pi/2 keeps the sums exact.
inline double AtanOfPair(double ay, double ax) {
  constexpr double kTan3PiOver8 = 2.41421356237309504880;
  constexpr double kHalfPiLow = 6.123233995736765886130e-17;  // pi/2 less its double
  double base = 0.0, low = 0.0, u = 0.0;
  if (ay > kTan3PiOver8 * ax) {
    base = kPi / 2;
    low = kHalfPiLow;
    u = -ax / ay;
  } else if (ay > 0.66 * ax) {
    base = kPi / 4;
    low = 0.5 * kHalfPiLow;
    u = (ay - ax) / (ay + ax);
  } else {
    u = ay / ax;
  }
  const double z = u * u;
  return base + (u * (z * AtanTail(z)) + u + low);
}

// sin and cos of r, |r| <= pi/4 (plus the reduction's rounding); the
// polynomials in Estrin's order, their multiplications side by side.
inline double SinKernel(double r) {
  const double z = r * r, z2 = z * z, z4 = z2 * z2;
  const double p01 = -1.66666666666666324348e-01 + 8.33333333332248946124e-03 * z;
  const double p23 = -1.98412698298579493134e-04 + 2.75573137070700676789e-06 * z;
  const double p45 = -2.50507602534068634195e-08 + 1.58969099521155010221e-10 * z;
  return r + r * z * ((p01 + p23 * z2) + p45 * z4);
}
inline double CosKernel(double r) {
  const double z = r * r, z2 = z * z, z4 = z2 * z2;
  const double p01 = 4.16666666666666019037e-02 + -1.38888888888741095749e-03 * z;
  const double p23 = 2.48015872894767294178e-05 + -2.75573143513906633035e-07 * z;
  const double p45 = 2.08757232129817482790e-09 + -1.13596475577881948265e-11 * z;
  const double q = z2 * ((p01 + p23 * z2) + p45 * z4);
  const double hz = 0.5 * z, w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + q);
}

}  // namespace fastmath_detail

inline double Atan2(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  // (both under 1e-290: the branch tests' products would lose bits)
  if (!(ax <= 1e300 && ay <= 1e300) || (ax < 1e-290 && ay < 1e-290)) return std::atan2(y, x);
  double r = fastmath_detail::AtanOfPair(ay, ax);
  if (std::signbit(x)) r = fastmath_detail::kPi - r;
  return std::copysign(r, y);
}

// atan2(sqrt(s2), c), s2 >= 0: the angle between two vectors from the
// square of their cross product's length and their dot product. Under
// 33 degrees the square root and the ratio's division run beside the
// polynomial, which needs only their squares.
inline double AtanOfRoot(double s2, double c) {
  if (c > 1e-150 && c < 1e150 && s2 <= 0.4356 * (c * c)) {  // c * c neither underflows nor overflows
    const double z = s2 / (c * c), u = std::sqrt(s2) / c;
    return u + u * (z * fastmath_detail::AtanTail(z));
  }
  return Atan2(std::sqrt(s2), c);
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

// sin x and cos x alone.
inline double Sin(double x) {
  double s = 0.0, c = 1.0;
  SinCos(x, &s, &c);
  return s;
}
inline double Cos(double x) {
  double s = 0.0, c = 1.0;
  SinCos(x, &s, &c);
  return c;
}

// tan x as sin x / cos x: within 3 ulp, the library's own beyond 2^20 radians.
inline double Tan(double x) {
  if (!(std::fabs(x) < 1048576.0)) return std::tan(x);
  double s = 0.0, c = 1.0;
  SinCos(x, &s, &c);
  return s / c;
}

}  // namespace px
