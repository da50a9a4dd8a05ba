// The byte mover of PLANNER's state files, shared by both editions'
// transfer routines (statefile.cpp, statefile320.cpp): one routine serves
// the save (appending) and the restore (reading while bytes last; the first
// shortfall or bad value stops it with its reason).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fmgs/fmgsrun.h"
#include "fmgs/statecheck.h"

namespace planner::stateio {

// Moves items between the state and the bytes. Saving appends; reading
// takes bytes while they last, and the first shortfall or bad value stops it
// with its reason.
constexpr double kKnotsInFileMax = 100000.0;

class Io {
 public:
  explicit Io(std::vector<uint8_t>& out) : out_(&out), save_(true) {}
  Io(const uint8_t* p, size_t n) : in_(p), size_(n), save_(false) {}

  bool Saving() const { return save_; }
  bool Failed() const { return !why_.empty(); }
  const std::string& Why() const { return why_; }
  void Fail(const std::string& why) {
    if (why_.empty()) why_ = why;
  }
  void Where(const char* szWhere) { where_ = szWhere; }

  void Raw(void* p, size_t n) {
    if (Failed()) return;
    if (save_) {
      if (n == 0) return;
      const size_t at = out_->size();
      out_->resize(at + n);
      std::memcpy(out_->data() + at, p, n);
      return;
    }
    if (n > size_ - pos_) {
      Fail(std::string("file cut in ") + where_);
      return;
    }
    std::memcpy(p, in_ + pos_, n);
    pos_ += n;
  }
  void Long(int32_t& v) { Raw(&v, sizeof v); }   // little-endian hosts, as the file
  // Every double the file brings must be a finite number.
  void Double(double& v) {
    Raw(&v, sizeof v);
    if (!save_ && !Failed() && !fmgs::StateNumberOk(v))
      Fail(std::string("a number that is not finite in ") + where_);
  }
  // A speed in whole knots that the file keeps as a double; a value no
  // speed field can hold is refused.
  void KnotsAsDouble(int32_t& v) {
    double d = v;
    Double(d);
    if (save_ || Failed()) return;
    if (!(d >= -kKnotsInFileMax && d <= kKnotsInFileMax)) {
      Fail(std::string("bad speed in ") + where_);
      return;
    }
    v = static_cast<int32_t>(std::lround(d));
  }
  template <size_t N>
  void Text(char (&t)[N]) {
    Raw(t, N);
  }
  template <size_t N>
  void Longs(int32_t (&a)[N]) {
    for (int32_t& v : a) Long(v);
  }
  template <size_t N>
  void Doubles(double (&a)[N]) {
    for (double& v : a) Double(v);
  }
  // A double the plan store marks unset with every bit set (its reset fills
  // it so): that pattern is taken beside finite numbers.
  void DoubleOrUnset(double& v) {
    Raw(&v, sizeof v);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (!save_ && !Failed() && bits != ~uint64_t{0} && !fmgs::StateNumberOk(v))
      Fail(std::string("a number that is not finite in ") + where_);
  }
  // n bytes the reader passes over (zeros when written).
  void Skip(size_t n) {
    if (save_) {
      if (!Failed()) out_->insert(out_->end(), n, 0);
      return;
    }
    if (Failed()) return;
    if (n > size_ - pos_) {
      Fail(std::string("file cut in ") + where_);
      return;
    }
    pos_ += n;
  }
  // The size word of a sized record (as Fmgs00SaveLoadTab writes one).
  void SizeWord(int32_t& n) { Long(n); }
  // Bytes not read yet (reading).
  size_t Left() const { return size_ - pos_; }
  // The next word without taking it: false when fewer than 4 bytes are left.
  bool PeekLong(int32_t& v) const {
    if (save_ || Failed() || size_ - pos_ < sizeof v) return false;
    std::memcpy(&v, in_ + pos_, sizeof v);
    return true;
  }

 private:
  std::vector<uint8_t>* out_ = nullptr;
  const uint8_t* in_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool save_;
  const char* where_ = "the version";
  std::string why_;
};

// The largest state file read: three full plans with full engine-out lists
// (and two back-up plans) take well under a megabyte.
constexpr int32_t kMaxFileBytes = 8 << 20;

// Reads module `mod`'s state file, opened for reading, whole and closes it.
// Answers true when the host services refused the read (they report it);
// else `why` is empty and `bytes` holds the file, or `why` says what kept it
// from being read.
inline bool ReadOpenFile(int32_t mod, std::vector<uint8_t>& bytes, std::string& why) {
  int32_t lSize = 0;
  const int32_t lSized = Fmgs00SaveLoad(SL_SIZE, mod, &lSize, sizeof lSize);
  bool bHostSaid = false;
  if (lSized != 0 || lSize < 0) {
    why = "size unknown";
  } else if (lSize > kMaxFileBytes) {
    why = "file of " + std::to_string(lSize) + " bytes";
  } else {
    bytes.resize(static_cast<size_t>(lSize));
    if (lSize > 0 && Fmgs00SaveLoad(SL_READ, mod, bytes.data(), lSize) != 0) bHostSaid = true;
  }
  Fmgs00SaveLoad(SL_CLOSE_READ, mod, nullptr, 0);
  return bHostSaid;
}

}  // namespace planner::stateio
