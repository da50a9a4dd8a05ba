// Helpers of the primitive tests, shared by the A330/A340 and A320 programs:
// a record's text set, the primitives of one kind, a text found by its string.
#pragma once
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ndwin/prims.h"

namespace ndwintest {

using ndwin::Prim;
using ndwin::PrimKind;

inline void SetText(NdText& t, uint8_t byte, const char* s) {
  t.cByte = byte;
  std::strncpy(t.szText, s, sizeof t.szText - 1);
}

inline std::vector<Prim> Of(const ndwin::Picture& p, PrimKind k) {
  std::vector<Prim> out;
  std::copy_if(p.prims.begin(), p.prims.end(), std::back_inserter(out),
               [k](const Prim& q) { return q.kind == k; });
  return out;
}

inline const Prim* FindText(const ndwin::Picture& p, const std::string& s) {
  for (const Prim& q : p.prims)
    if (q.kind == PrimKind::kText && q.text == s) return &q;
  return nullptr;
}

}  // namespace ndwintest
