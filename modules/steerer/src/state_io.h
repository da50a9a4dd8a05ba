// State file 16's byte mover: one Io serves the save and the restore, each
// edition's Transfer (state_a330.cpp, state_a320.cpp) lists its items.
#pragma once
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fmgs/statecheck.h"
#include "steerer/core.h"

namespace steerer::state {

// The FMA block: each member's offset in the 112 bytes; the rest is filler
// written as 0.
constexpr size_t kFmaBlock = 112;
static_assert(kFmaBlock == 108 + 4);

// Moves items between the state and the bytes, in either direction. A read
// past the end marks the item it was in and stops taking bytes.
class Io {
 public:
  Io(uint8_t* bytes, size_t size, bool save) : b_(bytes), size_(size), save_(save) {}
  bool Saving() const { return save_; }
  bool Short() const { return shortItem_ != 0; }
  int32_t ShortItem() const { return shortItem_; }
  // The first item that brought a double that is not a finite number, 0 none.
  int32_t NanItem() const { return nanItem_; }
  size_t Used() const { return pos_; }
  void Item(int32_t n) { item_ = n; }

  void Raw(void* p, size_t n) {
    if (shortItem_) return;
    if (pos_ + n > size_) {
      shortItem_ = item_;
      return;
    }
    if (save_)
      std::memcpy(b_ + pos_, p, n);
    else
      std::memcpy(p, b_ + pos_, n);
    pos_ += n;
  }
  void Long(int32_t& v) {
    uint8_t w[4];
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 4);
    if (!save_ && !shortItem_) {
      u = 0;
      for (int i = 0; i < 4; ++i) u |= uint32_t{w[i]} << (8 * i);
      v = static_cast<int32_t>(u);
    }
  }
  void Double(double& v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    uint8_t w[8];
    for (int i = 0; i < 8; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 8);
    if (!save_ && !shortItem_) {
      u = 0;
      for (int i = 0; i < 8; ++i) u |= uint64_t{w[i]} << (8 * i);
      std::memcpy(&v, &u, 8);
      if (!nanItem_ && !fmgs::StateNumberOk(v)) nanItem_ = item_;
    }
  }
  void Byte(uint8_t& v) { Raw(&v, 1); }
  template <size_t N>
  void Text(char (&t)[N]) {
    Raw(t, N);
  }
  // The FMA block, member by member at its offset.
  void Fma(SSteerer& r) {
    uint8_t blk[kFmaBlock] = {};
    auto put = [&](size_t off, const void* p, size_t n) { std::memcpy(blk + off, p, n); };
    auto get = [&](size_t off, void* p, size_t n) { std::memcpy(p, blk + off, n); };
    auto l = [&](size_t off, int32_t& v) {
      uint8_t w[4];
      if (save_) {
        for (int i = 0; i < 4; ++i) w[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        put(off, w, 4);
      } else {
        get(off, w, 4);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t{w[i]} << (8 * i);
        v = static_cast<int32_t>(u);
      }
    };
    auto c = [&](size_t off, void* p, size_t n) { save_ ? put(off, p, n) : get(off, p, n); };
    if (!save_) {
      Raw(blk, kFmaBlock);
      if (shortItem_) return;
    }
    c(0, &r.cThrMode, 1);     c(1, &r.cThrBox, 1);      l(4, r.lThrTime);
    c(8, &r.cThrDetail, 1);   c(9, r.szThrDetail, 11);
    c(20, &r.cFmaMsg, 1);     c(21, r.szFmaMsg, 11);
    c(32, &r.cVertMode, 1);   c(33, r.szVertText, 6);   c(39, &r.cVertBox, 1);
    l(40, r.lVertTime);
    c(44, &r.cAltArmed, 1);   c(45, &r.cVertArmed, 1);  c(46, &r.cSpdMsg, 1);
    c(48, &r.cLatMode, 1);    c(49, &r.cLatBox, 1);     l(52, r.lLatTime);
    c(56, &r.cLatArmed, 1);
    c(60, &r.cApprCap, 1);    c(61, &r.cApprCapBox, 1); l(64, r.lApprCapTime);
    c(68, &r.cCapWarn, 1);    c(69, &r.cCapWarnBox, 1); l(72, r.lCapWarnTime);
    c(76, &r.cMinimum, 1);    c(77, r.szMinimum, 11);
    c(88, &r.cApEngaged, 1);  c(89, &r.cApBox, 1);      l(92, r.lApTime);
    c(96, &r.cFdEngaged, 1);  c(97, &r.cFdBox, 1);      l(100, r.lFdTime);
    c(104, &r.cAthrState, 1); c(105, &r.cAthrBox, 1);   l(108, r.lAthrTime);
    if (save_) Raw(blk, kFmaBlock);
  }

 private:
  uint8_t* b_;
  size_t size_;
  bool save_;
  size_t pos_ = 0;
  int32_t item_ = 0;
  int32_t shortItem_ = 0;
  int32_t nanItem_ = 0;
};

// The prompt time travels as its age, so that it keeps its age across a
// restart of the clock (`now`, PromptClock's tenths; the age in whole
// seconds). An age beyond a day is
// long expired (the prompt repeats after seconds): it is written, and read
// back, as no prompt shown; a negative age refuses the file (*badAge). A file
// without it (`present` false) reads as no prompt shown.
inline void PromptAge(Io& io, bool present, int32_t now, int32_t& promptTime, bool* badAge) {
  constexpr int32_t kMaxPromptAgeS = 86400;
  if (io.Saving()) {
    // Whole seconds; a prompt shown less than a second ago is 1 s old (0 is none).
    const int64_t tenths = promptTime ? static_cast<int64_t>(now) - promptTime : -1;
    const int64_t wide = tenths < 0 ? 0 : std::max<int64_t>(tenths / 10, 1);
    int32_t age = wide <= kMaxPromptAgeS ? static_cast<int32_t>(wide) : 0;
    io.Long(age);
  } else if (present) {
    int32_t age = 0;
    io.Long(age);
    if (age < 0) *badAge = true;
    if (age > 0 && age <= kMaxPromptAgeS) {
      const int64_t at = static_cast<int64_t>(now) - 10LL * age;
      promptTime = at == 0 ? -1 : static_cast<int32_t>(std::max<int64_t>(at, INT32_MIN));
    } else {
      promptTime = 0;
    }
  } else {
    promptTime = 0;
  }
}

// Every item of the edition's layout in file order; a gated item absent from
// an older file takes its default. `fileSize` is the size of the file read
// (the A320 tells its first form by it; the prompt's age clock is PromptClock),
// `links` the defaults taken from the bound records (null before binding:
// the held values stay). A negative prompt age sets *badAge.
void Transfer(Io& io, double& version, size_t fileSize, SSteerer& r, Internal& in,
              const Links* links, bool* badAge);

// The first A320 form carries no version: it reads as this one.
inline constexpr size_t kUnversionedSize = steerer_traits::kA320 ? 545 : 0;
inline constexpr double kUnversionedVersion = 2.01;

}  // namespace steerer::state
