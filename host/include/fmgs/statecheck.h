// The checks every module's state-file reader applies to what a file brings
// before any of it is taken: a state file is outside input (saved by other
// builds, other machines, older versions), so every number must be finite,
// every position on the globe, every index and counter within what its
// reader can use.
//
//   fmgs::StateCheck c;
//   c.Number(r.dSpdTarget, "dSpdTarget");
//   c.Position(e.dLat, e.dLong, "element position");
//   c.Word(lFirst, 0, kListSlots - 1, "lFirstLine");
//   if (!c.Ok()) return c.Why();   // "dSpdTarget not a finite number"
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

namespace fmgs {

// Positions are minutes of arc: latitude within ±90°, longitude within ±180°.
inline constexpr double kStateMaxLatMin = 5400.0;
inline constexpr double kStateMaxLongMin = 10800.0;
// A counter that runs once a cycle is restored only below this: room for
// years of cycles after the restore before it could overflow.
inline constexpr int32_t kStateMaxCounter = 1 << 30;

inline bool StateNumberOk(double v) { return std::isfinite(v); }
inline bool StateLatOk(double minutes) {
  return std::isfinite(minutes) && std::fabs(minutes) <= kStateMaxLatMin;
}
inline bool StateLongOk(double minutes) {
  return std::isfinite(minutes) && std::fabs(minutes) <= kStateMaxLongMin;
}
inline bool StatePositionOk(double lat, double lon) { return StateLatOk(lat) && StateLongOk(lon); }
inline bool StateWordOk(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Collects the first fault of a restore with what it concerns; later checks
// keep the first reason.
class StateCheck {
 public:
  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  void Fail(const std::string& why) {
    if (why_.empty()) why_ = why;
  }
  void Number(double v, const char* what) {
    if (!StateNumberOk(v)) Fail(std::string(what) + " not a finite number");
  }
  template <size_t N>
  void Numbers(const double (&a)[N], const char* what) {
    for (double v : a) Number(v, what);
  }
  void Position(double lat, double lon, const char* what) {
    if (!StatePositionOk(lat, lon)) Fail(std::string(what) + " off the globe");
  }
  void Word(int32_t v, int32_t lo, int32_t hi, const char* what) {
    if (!StateWordOk(v, lo, hi)) Fail(std::string(what) + " " + std::to_string(v) + " out of range");
  }

 private:
  std::string why_;
};

}  // namespace fmgs
