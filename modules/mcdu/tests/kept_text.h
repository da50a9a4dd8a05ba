// The field texts kept between refreshes, checked the same way in both
// editions: each case prints a field, then the same field with one input of
// the print changed, and must show the changed input's own text, then the
// first text again. The editions give their own formats and texts.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "mcdu/core.h"

namespace kepttext {

struct Input {
  const char* szMask;
  int32_t lFormat, lState;
  unsigned char value[16];
  int32_t lTransAlt;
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
inline Input Text(const char* t, int32_t format) {
  Input in{"#####", format, FIELD_VALUE, {}, 0};
  std::memcpy(in.value, t, std::strlen(t) + 1);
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
    mcdu::FormatFieldText(m, in.lFormat, in.lState, in.value);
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
