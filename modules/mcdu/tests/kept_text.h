// The field texts kept between refreshes, checked the same way in both
// editions: each case prints a field, then the same field with one input of
// the print changed, and must show the changed input's own text, then the
// first text again. The editions give their own formats and texts.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "mcdu/core.h"

namespace kepttext {

struct Input {
  const char* szMask;
  int32_t lFormat, lState;
  unsigned char value[40];  // a text of up to 39 characters and its terminator
  int32_t lTransAlt;
  bool bNoValue = false;  // printed with no value at all (a null value)
};

inline Input Number(double d, int32_t format, const char* mask = "####") {
  Input in{mask, format, FIELD_VALUE, {}, 0};
  std::memcpy(in.value, &d, sizeof d);
  return in;
}
inline Input Whole(int32_t v, int32_t format, int32_t transAlt, const char* mask = "#####") {
  Input in{mask, format, FIELD_VALUE, {}, transAlt};
  std::memcpy(in.value, &v, sizeof v);
  return in;
}
inline Input Text(const char* t, int32_t format, const char* mask = "#####") {
  Input in{mask, format, FIELD_VALUE, {}, 0};
  std::memcpy(in.value, t, std::min(std::strlen(t), sizeof in.value - 1));
  return in;
}
inline Input NoValue(Input in) {
  in.bNoValue = true;
  return in;
}
inline Input WithState(Input in, int32_t state) {
  in.lState = state;
  return in;
}
inline Input WithMask(Input in, const char* mask) {
  in.szMask = mask;
  return in;
}

// The widest mask (27 characters), and texts that fill it differing only
// at their 9th or their last character.
inline constexpr const char* kMask27 = "###########################";
inline constexpr const char* kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
inline constexpr const char* kLong9 = "ABCDEFGHXJKLMNOPQRSTUVWXYZ0";
inline constexpr const char* kLong27 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1";

struct Case {
  const char* szWhat;
  Input first;
  const char* szFirst;
  Input changed;
  const char* szChanged;
};

inline void Check(std::initializer_list<Case> cases) {
  mcdu::McduState& s = mcdu::State();
  const int32_t transAlt = s.Page.lTransAlt;
  auto print = [&](const Input& in) {
    s.Page.lTransAlt = in.lTransAlt;
    char m[mcdu::kFieldMaskBytes] = {};
    std::strncpy(m, in.szMask, sizeof m - 1);
    mcdu::FormatFieldText(m, in.lFormat, in.lState, in.bNoValue ? nullptr : in.value);
    return std::string(m);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    EXPECT_EQ(print(c.first), c.szFirst);
    EXPECT_EQ(print(c.changed), c.szChanged);
    EXPECT_EQ(print(c.first), c.szFirst);
  }
  s.Page.lTransAlt = transAlt;
}

}  // namespace kepttext
