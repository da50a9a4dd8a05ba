// Great-circle navigation on the sphere with unit vectors: no special case at
// the antimeridian, and the poles only need the longitude as given to fix
// the north and east directions.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "compute/core.h"
#include "px/fastmath.h"

namespace compute {
namespace {

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Len(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Unit(Vec a) {
  double l = Len(a);
  return l > 0 ? a * (1.0 / l) : Vec{0, 0, 0};
}

constexpr double kRadPerMin = kPi / 10800.0;
constexpr double kRadPerDeg = kPi / 180.0;
// Angles below this (radians) count as equal: about 0.02 ft.
constexpr double kEps = 1e-12;

// The sines and cosines of a point's latitude and longitude. A frame of a
// display asks the distance and the bearing of many points from one
// position, and the next frame asks again of the same points from a new
// position: the values are kept in a table indexed by a hash of the point's
// exact bits (-0 is not 0), one slot per hash, one table per thread. A slot
// starts as the point (+0, +0), whose values are exact.
struct Trig {
  double sinLa = 0.0, cosLa = 1.0, sinLo = 0.0, cosLo = 1.0;
};
struct TrigMemo {
  static constexpr int kBits = 8;
  struct Entry {
    uint64_t lat = 0, lng = 0;
    Trig t;
  } entries[1 << kBits];
};
thread_local TrigMemo t_trig;

// Out of line: the look-up stays small where it is inlined.
[[gnu::noinline]] Trig TrigFill(TrigMemo::Entry& e, uint64_t lat, uint64_t lng, LatLong p) {
  const double la = p.lat * kRadPerMin, lo = p.lng * kRadPerMin;
  e.lat = lat;
  e.lng = lng;
  px::SinCos(la, &e.t.sinLa, &e.t.cosLa);
  px::SinCos(lo, &e.t.sinLo, &e.t.cosLo);
  return e.t;
}

Trig TrigOf(LatLong p) {
  const auto lat = std::bit_cast<uint64_t>(p.lat), lng = std::bit_cast<uint64_t>(p.lng);
  // round minutes leave the low bits 0: fold the high bits down before mixing
  const uint64_t h = ((lat ^ (lat >> 29)) * 0x9E3779B97F4A7C15ull ^ (lng ^ (lng >> 31))) * 0xC2B2AE3D27D4EB4Full;
  TrigMemo::Entry& e = t_trig.entries[h >> (64 - TrigMemo::kBits)];
  if (e.lat == lat && e.lng == lng) return e.t;
  return TrigFill(e, lat, lng, p);
}

Vec VecOf(const Trig& t) { return {t.cosLa * t.cosLo, t.cosLa * t.sinLo, t.sinLa}; }
Vec ToVec(LatLong p) { return VecOf(TrigOf(p)); }

// A display asks the distance of a point and then its bearing from the same
// centre: the centre's sines and cosines and the point's vector that the
// distance took are kept, by the two points' exact bits, for the bearing.
struct PairMemo {
  uint64_t key[4] = {};
  bool bUsed = false;
  Trig a;
  Vec b{};
};
thread_local PairMemo t_pair;
// The angles do not depend on v's length: it is not made a unit vector
// first (a square root and a division fewer on the way of every point).
LatLong ToLatLong(Vec v, double lngHint) {
  const double h2 = v.x * v.x + v.y * v.y;  // v is near unit length: nothing to overflow
  const double h = std::sqrt(h2);
  double la = px::Atan2(v.z, h);
  double lo = h2 < kEps * kEps * (h2 + v.z * v.z) ? lngHint * kRadPerMin : px::Atan2(v.y, v.x);
  return {la / kRadPerMin, lo / kRadPerMin};
}
// North and east unit vectors at p (at a pole, along the meridian of p's longitude).
void FrameOf(const Trig& t, Vec* north, Vec* east) {
  *north = {-t.sinLa * t.cosLo, -t.sinLa * t.sinLo, t.cosLa};
  *east = {-t.sinLo, t.cosLo, 0.0};
}
void Frame(LatLong p, Vec* north, Vec* east) { FrameOf(TrigOf(p), north, east); }
// The cosine and sine of a course: a leg's or a turn's courses are asked
// again at every frame. Kept by the course's exact bits, one slot per hash.
struct CourseMemo {
  static constexpr int kBits = 6;
  struct Entry {
    uint64_t course = 0;  // +0: cos 1, sin 0
    double c = 1.0, s = 0.0;
  } entries[1 << kBits];
};
thread_local CourseMemo t_course;

// Unit direction of a course at p, tangent to the sphere.
Vec Dir(LatLong p, double course) {
  Vec n, e;
  Frame(p, &n, &e);
  const auto bits = std::bit_cast<uint64_t>(course);
  CourseMemo::Entry& m = t_course.entries[((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull) >> (64 - CourseMemo::kBits)];
  if (m.course != bits) {
    const double c = course * kRadPerDeg;
    double sn = 0.0, cs = 1.0;
    px::SinCos(c, &sn, &cs);
    m = {bits, cs, sn};
  }
  return n * m.c + e * m.s;
}
double Angle(Vec a, Vec b) {
  const Vec x = Cross(a, b);
  return px::AtanOfRoot(Dot(x, x), Dot(a, b));
}

// Position along the great circle from a in direction d: angle s in (-pi, pi].
double Along(Vec a, Vec d, Vec x) { return px::Atan2(Dot(x, d), Dot(x, a)); }

// The two angles s at which the great circle a cos s + d sin s meets a plane
// or cone given as A cos s + B sin s = k (A, B, k from the caller's dot
// products), each in [-1e-9, 2 pi). False when the circle never meets it.
bool CircleRoots(double A, double B, double k, double (&roots)[2]) {
  double M = std::hypot(A, B);
  if (M < 1e-12 || std::fabs(k) > M) return false;
  double phi = px::Atan2(B, A), w = std::acos(std::clamp(k / M, -1.0, 1.0));
  roots[0] = phi - w;
  roots[1] = phi + w;
  for (double& s : roots) {
    s = std::remainder(s, 2 * kPi);  // (-pi, pi]
    if (s < -1e-9) s += 2 * kPi;
  }
  return true;
}

// The great circle of a leg: start point and unit direction. The leg's own
// end fixes the direction when it is distinct from the start, else the course.
void LegFrame(LatLong start, LatLong end, double course, Vec* a, Vec* d, double* len) {
  *a = ToVec(start);
  Vec b = ToVec(end);
  *len = Angle(*a, b);
  Vec n = Cross(*a, b);
  if (*len > kEps && *len < kPi - kEps && Len(n) > kEps) {
    *d = Unit(Cross(n, *a));
  } else {
    *d = Dir(start, course);
  }
}

bool OnArc(double s, double len) { return s >= -1e-9 && s <= len + 1e-9; }

}  // namespace

double Distance(LatLong a, LatLong b) {
  PairMemo& m = t_pair;
  m.key[0] = std::bit_cast<uint64_t>(a.lat);
  m.key[1] = std::bit_cast<uint64_t>(a.lng);
  m.key[2] = std::bit_cast<uint64_t>(b.lat);
  m.key[3] = std::bit_cast<uint64_t>(b.lng);
  m.a = TrigOf(a);
  m.b = ToVec(b);
  m.bUsed = true;
  return Angle(VecOf(m.a), m.b) * kEarthRadiusNm;
}

double Bearing(LatLong a, LatLong b) {
  const PairMemo& m = t_pair;
  const bool kept = m.bUsed && m.key[0] == std::bit_cast<uint64_t>(a.lat) &&
                    m.key[1] == std::bit_cast<uint64_t>(a.lng) && m.key[2] == std::bit_cast<uint64_t>(b.lat) &&
                    m.key[3] == std::bit_cast<uint64_t>(b.lng);
  Vec n, e, vb = kept ? m.b : ToVec(b);
  FrameOf(kept ? m.a : TrigOf(a), &n, &e);
  double y = Dot(vb, e), x = Dot(vb, n);
  if (std::fabs(x) < kEps && std::fabs(y) < kEps) return 0.0;
  return Norm360(px::Atan2(y, x) / kRadPerDeg);
}

LatLong PointAt(LatLong a, double bearing, double distance) {
  double s = distance / kEarthRadiusNm;
  double sn = 0.0, cs = 1.0;
  px::SinCos(s, &sn, &cs);
  Vec p = ToVec(a) * cs + Dir(a, bearing) * sn;
  return ToLatLong(p, a.lng);
}

int32_t BrgBrgXing(LatLong p1, double brg1, LatLong p2, double brg2, LatLong* out) {
  Vec a1 = ToVec(p1), d1 = Dir(p1, brg1), a2 = ToVec(p2), d2 = Dir(p2, brg2);
  Vec n1 = Cross(a1, d1), n2 = Cross(a2, d2);
  Vec x = Cross(n1, n2);
  if (Len(x) < 1e-10) return COMPUTE_NO_XING;  // the same or parallel great circles
  x = Unit(x);
  for (Vec c : {x, x * -1.0}) {
    double s1 = Along(a1, d1, c), s2 = Along(a2, d2, c);
    if (s1 >= -1e-9 && s1 < kPi && s2 >= -1e-9 && s2 < kPi) {
      *out = ToLatLong(c, p1.lng);
      return COMPUTE_OK;
    }
  }
  return COMPUTE_NO_XING;
}

int32_t BrgDmeXing(LatLong p, double brg, LatLong dme, double distance, LatLong* out) {
  Vec a = ToVec(p), d = Dir(p, brg), c = ToVec(dme);
  double rho = std::fabs(distance) / kEarthRadiusNm;
  // Points a cos s + d sin s with x . c = cos rho: A cos s + B sin s = cos rho.
  double roots[2];
  if (!CircleRoots(Dot(a, c), Dot(d, c), std::cos(rho), roots)) return COMPUTE_NO_CIRCLE;
  double best = -1;
  for (double s : roots) {
    if (s < 0) s = 0;
    if (s > kPi + 1e-9) continue;  // behind the start point
    if (best < 0 || s < best) best = s;
  }
  if (best < 0) return COMPUTE_NO_CIRCLE;
  *out = ToLatLong(a * std::cos(best) + d * std::sin(best), p.lng);
  return COMPUTE_OK;
}

int32_t TangentPoint(LatLong fix, double outCourse, LatLong centre, double radius, LatLong* out) {
  Vec o = ToVec(centre), f = ToVec(fix);
  double d = Angle(o, f), rho = std::fabs(radius) / kEarthRadiusNm;
  if (rho <= 0 || d < rho) {
    // No tangent: the point of the circle towards the fix, still a point.
    *out = PointAt(centre, Bearing(centre, fix), std::fabs(radius));
    return COMPUTE_NO_CIRCLE;
  }
  // Right angle at the tangent point Q: cos A = tan rho / tan d at the centre.
  double cosA = d >= kPi / 2 ? 0.0 : std::clamp(std::tan(rho) / std::tan(d), -1.0, 1.0);
  double A = std::acos(cosA) / kRadPerDeg;
  double toFix = Bearing(centre, fix);
  LatLong best{};
  double bestDiff = 1e9;
  for (double side : {A, -A}) {
    LatLong q = PointAt(centre, toFix + side, radius);
    double track = Bearing(q, fix);
    double diff = AngleDiff(track, outCourse);
    if (diff < bestDiff) {
      bestDiff = diff;
      best = q;
    }
  }
  *out = best;
  return COMPUTE_OK;
}

int32_t LegLegXing(LatLong a1, LatLong a2, LatLong b1, LatLong b2, LatLong* out) {
  Vec va1 = ToVec(a1), va2 = ToVec(a2), vb1 = ToVec(b1), vb2 = ToVec(b2);
  Vec n1 = Cross(va1, va2), n2 = Cross(vb1, vb2);
  if (Len(n1) < kEps || Len(n2) < kEps) return COMPUTE_NO_XING;
  Vec x = Cross(n1, n2);
  if (Len(x) < 1e-10) return COMPUTE_NO_XING;
  x = Unit(x);
  double la = Angle(va1, va2), lb = Angle(vb1, vb2);
  for (Vec c : {x, x * -1.0}) {
    if (std::fabs(Angle(va1, c) + Angle(c, va2) - la) < 1e-9 &&
        std::fabs(Angle(vb1, c) + Angle(c, vb2) - lb) < 1e-9) {
      *out = ToLatLong(c, a1.lng);
      return COMPUTE_OK;
    }
  }
  return COMPUTE_NO_XING;
}

int32_t PathXing(LatLong start, LatLong end, double course, LatLong fix, LatLong* out) {
  Vec a, d;
  double len;
  LegFrame(start, end, course, &a, &d, &len);
  Vec f = ToVec(fix), n = Cross(a, d);
  Vec foot = f - n * Dot(f, n);
  if (Len(foot) < kEps) return COMPUTE_NO_XING;  // the fix is a pole of the leg
  double s = Along(a, d, foot);
  if (!OnArc(s, len)) return COMPUTE_NO_XING;
  *out = ToLatLong(foot, start.lng);
  return COMPUTE_OK;
}

int32_t PredIntersect(LatLong start, LatLong end, double course, LatLong fix, double radial,
                      LatLong* out) {
  Vec a, d;
  double len;
  LegFrame(start, end, course, &a, &d, &len);
  Vec af = ToVec(fix), df = Dir(fix, radial);
  Vec x = Cross(Cross(a, d), Cross(af, df));
  if (Len(x) < 1e-10) return COMPUTE_NO_XING;
  x = Unit(x);
  for (Vec c : {x, x * -1.0}) {
    double s = Along(a, d, c), r = Along(af, df, c);
    if (OnArc(s, len) && r >= -1e-9 && r < kPi) {
      *out = ToLatLong(c, start.lng);
      return COMPUTE_OK;
    }
  }
  return COMPUTE_NO_XING;
}

double AlongTrack(LatLong start, double course, LatLong p) {
  Vec a = ToVec(start), d = Dir(start, course), v = ToVec(p), n = Cross(a, d);
  Vec foot = v - n * Dot(v, n);
  if (Len(foot) < kEps) return 0.0;
  return Along(a, d, foot) * kEarthRadiusNm;
}

double CrossTrack(LatLong start, double course, LatLong p) {
  Vec a = ToVec(start), d = Dir(start, course), v = ToVec(p);
  // n = a x d points to the left of the track.
  return -std::asin(std::clamp(Dot(v, Cross(a, d)), -1.0, 1.0)) * kEarthRadiusNm;
}

int32_t InterceptPoint(LatLong start, LatLong end, double course, double value, bool isLat,
                       LatLong* out) {
  Vec a, d;
  double len;
  LegFrame(start, end, course, &a, &d, &len);
  double A, B, k;
  Vec meridian{};
  if (isLat) {
    if (std::fabs(value) > 5400.0) return COMPUTE_NO_XING;
    A = a.z;
    B = d.z;
    k = std::sin(value * kRadPerMin);
  } else {
    double lo = value * kRadPerMin;
    Vec m{-std::sin(lo), std::cos(lo), 0.0};  // normal of the meridian plane
    meridian = {std::cos(lo), std::sin(lo), 0.0};
    A = Dot(a, m);
    B = Dot(d, m);
    k = 0.0;
  }
  double roots[2];
  if (!CircleRoots(A, B, k, roots)) return COMPUTE_NO_XING;
  double best = -1;
  for (double s : roots) {
    Vec x = a * std::cos(s) + d * std::sin(s);
    if (!isLat && Dot(x, meridian) <= 0) continue;  // the opposite half meridian
    if (OnArc(s, len) && (best < 0 || s < best)) best = std::max(s, 0.0);
  }
  if (best < 0) return COMPUTE_NO_XING;
  LatLong r = ToLatLong(a * std::cos(best) + d * std::sin(best), start.lng);
  if (isLat) r.lat = value;
  else r.lng = Norm180(value / 60.0) * 60.0;
  *out = r;
  return COMPUTE_OK;
}

double Convergence(LatLong p) {
  double lon = Norm180(p.lng / 60.0);
  return p.lat >= 0 ? lon : -lon;
}

int32_t NavArea(LatLong p) {
  double lat = p.lat / 60.0, lon = Norm180(p.lng / 60.0);
  if (lat > 73.0 || lat < -60.0) return 1;
  if (lat > 60.0 && lon > -120.0 && lon < -60.0) return 0;
  return -1;
}

double WindFlightTime(LatLong from, LatLong to, double windDir, double windSpd, double tas) {
  double dist = Distance(from, to);
  if (dist <= 0) return 0.0;
  double course = Bearing(from, to);
  double wa = (windDir - course) * kRadPerDeg;
  double head = windSpd * std::cos(wa), cross = windSpd * std::sin(wa);
  double gs;
  if (tas <= 0 || std::fabs(cross) >= tas) {
    gs = -head;
  } else {
    gs = std::sqrt(tas * tas - cross * cross) - head;
  }
  // A wind the aircraft cannot beat: the time at 1 kt, beyond any fuel.
  return dist / std::max(gs, 1.0) * 60.0;
}

double CompFlightTime(LatLong from, LatLong to, double windComp, double tas) {
  double dist = Distance(from, to);
  if (dist <= 0) return 0.0;
  return dist / std::max(tas + windComp, 1.0) * 60.0;
}

}  // namespace compute
