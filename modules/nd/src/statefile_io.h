// What the state file's two transfer routines share: the staging copy a
// restore reads into, the item packer, the sequence of host calls, and the
// map-item and leg-block forms (statefile.cpp, statefile_a320.cpp).
#pragma once
#include <bit>
#include <cstring>
#include <initializer_list>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "nd/core.h"

namespace nd::statefile {

inline constexpr int32_t kMapBytes = nd_traits::kMapItems * static_cast<int32_t>(sizeof(NdMapItem));
inline constexpr int32_t kMaxItem = 2 * kMapBytes;
// A320: a file of this size has no version item and reads as 2.01.
inline constexpr int32_t kOldFileBytes = 3084;
inline constexpr double kOldFileVersion = 2.01;

// Everything a restore may change, so that a refused file changes nothing.
struct Staging {
  NdState st;
  NdActiveLeg legs[2];
  int32_t lMora;
  int32_t lRecordDispState;  // the record's word, for files without display states
  int32_t lMsgWord;          // A320: the record's message word
};

// Reads or writes one value at a time into an item's bytes.
class Packer {
 public:
  Packer(uint8_t* b, bool write) : b_(b), write_(write) {}
  template <class T>
  void Val(T& v) {
    if (write_)
      std::memcpy(b_ + off_, &v, sizeof v);
    else
      std::memcpy(&v, b_ + off_, sizeof v);
    off_ += sizeof v;
  }
  void Raw(void* p, size_t n) {
    if (write_)
      std::memcpy(b_ + off_, p, n);
    else
      std::memcpy(p, b_ + off_, n);
    off_ += n;
  }
  void Skip(size_t n) {
    if (write_) std::memset(b_ + off_, 0, n);
    off_ += n;
  }
  size_t Size() const { return off_; }

 private:
  uint8_t* b_;
  size_t off_ = 0;
  bool write_;
};

static_assert(std::endian::native == std::endian::little);

// The state file as a sequence of host calls; the first failed one ends it.
class Io {
 public:
  explicit Io(bool write) : write_(write) {}
  bool Write() const { return write_; }
  int32_t Code() const { return code_; }
  // Bytes moved by the items so far.
  int64_t Moved() const { return moved_; }
  template <class F>
  bool Item(int32_t size, F fill) {
    if (code_) return false;
    uint8_t buf[kMaxItem] = {};
    Packer p(buf, write_);
    if (write_) fill(p);
    code_ = Fmgs00SaveLoad(write_ ? SL_WRITE : SL_READ, fmgs::kModNd, buf, size);
    if (code_) return false;
    moved_ += size;
    if (!write_) fill(p);
    return true;
  }

 private:
  bool write_;
  int32_t code_ = 0;
  int64_t moved_ = 0;
};

inline void MapItems(Packer& p, NdMapItem* m) {
  for (int32_t i = 0; i < nd_traits::kMapItems; ++i) {
    p.Raw(m[i].szIdent, sizeof m[i].szIdent);
    p.Val(m[i].lSymbol);
    p.Skip(4);
    m[i].lUnused = 0;
    p.Val(m[i].dLat);
    p.Val(m[i].dLong);
  }
}

inline void Leg(Packer& p, NdActiveLeg& l) {
  p.Val(l.lKind);
  p.Val(l.fCx);
  p.Val(l.fCy);
  p.Val(l.lUnused);
  p.Val(l.dRadiusPx);
  p.Val(l.dArcFrom);
  p.Val(l.dArcTo);
  p.Val(l.lRightTurn);
  for (NdPoint* q : {&l.ArcEnd, &l.StraightIn, &l.ArcStart, &l.StraightOut}) {
    p.Val(q->x);
    p.Val(q->y);
  }
  p.Val(l.lTrkLine);
}

// The A320 items of a file of version v (statefile_a320.cpp).
void TransferA320(Io& io, Staging& s, double v);

}  // namespace nd::statefile
