// Builds primitive records and their parameter blocks as TovRun does.
#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tovrun/records.h"

namespace tovrun {

// Stores a runtime string (length byte first) into an inline name.
inline void SetName(RtName& n, const std::string& s) {
  std::memset(n.acBytes, 0, sizeof n.acBytes);
  size_t len = std::min<size_t>(s.size(), sizeof n.acBytes - 2);
  n.acBytes[0] = static_cast<uint8_t>(len);
  std::memcpy(n.acBytes + 1, s.data(), len);
}

// A runtime string in its own storage: length byte, characters, a zero.
// Longer texts (254 bytes or more) take the 255 form.
inline std::vector<uint8_t> MakeRtString(const std::string& s) {
  std::vector<uint8_t> v;
  if (s.size() < 255) {
    v.push_back(static_cast<uint8_t>(s.size()));
  } else {
    v.push_back(255);
  }
  v.insert(v.end(), s.begin(), s.end());
  v.push_back(0);
  return v;
}

class Prim {
 public:
  explicit Prim(uint16_t code, int16_t subtype = 0) {
    std::memset(&rec, 0, sizeof rec);
    std::memset(block, 0, sizeof block);
    rec.usCode = code;
    rec.sSubtype = subtype;
    rec.pParams = block;
  }
  Prim(const Prim&) = delete;
  Prim& operator=(const Prim&) = delete;

  uint8_t* Slot(int k) { return block + 2 + 16 * (k - 1); }
  Prim& I16(int k, int16_t v, int word = 0) {
    std::memcpy(Slot(k) + 2 * word, &v, 2);
    return *this;
  }
  Prim& F(int k, float v, int index = 0) {
    std::memcpy(Slot(k) + 4 * index, &v, 4);
    return *this;
  }
  Prim& Pt(int k, float x, float y) { return F(k, x, 0).F(k, y, 1); }
  Prim& Colour(int k, int16_t r, int16_t g, int16_t b) { return I16(k, r, 0).I16(k, g, 1).I16(k, b, 2); }
  Prim& Points(int k, int16_t kind, const std::vector<float>& xy) {
    auto p = std::make_unique<std::vector<float>>(xy);
    I16(k, kind, 0).I16(k, static_cast<int16_t>(xy.size() / 2), 1);
    const float* data = p->data();
    std::memcpy(Slot(k) + 4, &data, sizeof data);
    arrays.push_back(std::move(p));
    return *this;
  }
  // A runtime string passed by reference (pointer at the slot's fifth byte).
  Prim& Str(int k, const std::string& s) {
    auto p = std::make_unique<std::vector<uint8_t>>(MakeRtString(s));
    const uint8_t* data = p->data();
    std::memcpy(Slot(k) + 4, &data, sizeof data);
    strings.push_back(std::move(p));
    return *this;
  }
  Prim& Name(const std::string& s) {
    SetName(rec.name, s);
    return *this;
  }
  Prim& Name2(const std::string& s) {
    SetName(rec.name2, s);
    return *this;
  }
  int16_t GetI16(int k, int word = 0) {
    int16_t v;
    std::memcpy(&v, Slot(k) + 2 * word, 2);
    return v;
  }
  float GetF(int k, int index = 0) {
    float v;
    std::memcpy(&v, Slot(k) + 4 * index, 4);
    return v;
  }

  PrimitiveRecord rec;
  uint8_t block[kGtParamBytes];

 private:
  std::vector<std::unique_ptr<std::vector<float>>> arrays;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> strings;
};

}  // namespace tovrun
