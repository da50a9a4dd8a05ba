// The record dump: one table of leaves (name, type, address) walked by the
// writer and by the reader alike, so both know the same names.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "ndwin/dump.h"

namespace ndwin {
namespace {

// Turns a display record into text, one "name value" line per leaf, and back. Walk passes each
// leaf's name, type, address and in-use flag to a visitor: WriteDump's visitor prints the leaves
// in use, while ReadDump's collects a map from name to address and then parses each line into the
// address found there. A member added to Walk is therefore written and accepted at once, and one
// left out of it is lost in the round trip. Reading fills a zeroed staging record that is copied
// to the caller only after END, so a rejected dump changes nothing there.
enum class Leaf { kF32, kF64, kI32, kText };
// name, type, address, whether the writer writes it (item in use)
using Visitor = std::function<void(const std::string&, Leaf, void*, bool)>;

// The first line names the edition of an A320 dump: each edition's reader
// refuses the other's record.
#ifdef FMGS_EDITION_A320
constexpr std::string_view kFirst = "NDDUMP 1 A320";
#else
// The reader compares the whole first line with this, so any change to it makes existing dumps
// unreadable.
constexpr std::string_view kFirst = "NDDUMP 1";
#endif
// Closes the dump, so that a file cut short at a line's end is still noticed.
constexpr std::string_view kLast = "END";

std::string Idx(const char* name, int32_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

void Pt(const std::string& n, NdPoint& p, const Visitor& v, bool shown = true) {
  v(n + ".x", Leaf::kF32, &p.x, shown);
  v(n + ".y", Leaf::kF32, &p.y, shown);
}

void Nav(const std::string& n, NdNavItem& it, const Visitor& v, bool shown) {
  // Treats the item's x as the start of an NdPoint, which holds only while y follows x as it does
  // in NdPoint; with another order, ".y" would name some other member's bytes.
  Pt(n, reinterpret_cast<NdPoint&>(it.x), v, shown);
  v(n + ".Text", Leaf::kText, &it.Text, shown);
  v(n + ".lSymbol", Leaf::kI32, &it.lSymbol, shown);
}

// All leaves are passed as shown, so a leg with lKind 0 is written too.
void Leg(const std::string& n, NdActiveLeg& l, const Visitor& v) {
  v(n + ".lKind", Leaf::kI32, &l.lKind, true);
  v(n + ".fCx", Leaf::kF32, &l.fCx, true);
  v(n + ".fCy", Leaf::kF32, &l.fCy, true);
  v(n + ".dRadiusPx", Leaf::kF64, &l.dRadiusPx, true);
  v(n + ".dArcFrom", Leaf::kF64, &l.dArcFrom, true);
  v(n + ".dArcTo", Leaf::kF64, &l.dArcTo, true);
  v(n + ".lRightTurn", Leaf::kI32, &l.lRightTurn, true);
  Pt(n + ".ArcEnd", l.ArcEnd, v);
  Pt(n + ".StraightIn", l.StraightIn, v);
  Pt(n + ".ArcStart", l.ArcStart, v);
  Pt(n + ".StraightOut", l.StraightOut, v);
  v(n + ".lTrkLine", Leaf::kI32, &l.lTrkLine, true);
}

#ifndef FMGS_EDITION_A320
void DirTo(const std::string& n, NdDirToItem& t, const Visitor& v) {
  v(n + ".lShown", Leaf::kI32, &t.lShown, true);
  Pt(n + ".A", t.A, v);
  Pt(n + ".B", t.B, v);
  v(n + ".lColour", Leaf::kI32, &t.lColour, true);
  v(n + ".dRadiusPx", Leaf::kF64, &t.dRadiusPx, true);
  v(n + ".dArcFrom", Leaf::kF64, &t.dArcFrom, true);
  v(n + ".dArcTo", Leaf::kF64, &t.dArcTo, true);
  v(n + ".lRightTurn", Leaf::kI32, &t.lRightTurn, true);
  v(n + ".lLabelShown", Leaf::kI32, &t.lLabelShown, true);
  Pt(n + ".Label", t.Label, v);
  v(n + ".txtLabel", Leaf::kText, &t.txtLabel, true);
}
#endif

void Walk(SNdDisplay& d, const Visitor& v) {
// The macros turn the member's own name into the name in the dump. Renaming a member in the record
// thus changes the format, and older dumps then fail with "unknown member".
#define F32(m) v(#m, Leaf::kF32, &d.m, true)
#define I32(m) v(#m, Leaf::kI32, &d.m, true)
#define TXT(m) v(#m, Leaf::kText, &d.m, true)
  F32(fWinX); F32(fWinY);
  for (int i = 0; i < 2; ++i) Pt(Idx("SidePos", i), d.SidePos[i], v);
  I32(lWinState);
  for (int i = 0; i < nd_traits::kRwyMarks; ++i) {
    Pt(Idx("RwyMark", i), d.RwyMark[i], v);
    v(Idx("fRwyCourse", i), Leaf::kF32, &d.fRwyCourse[i], true);
    v(Idx("fRwyLen", i), Leaf::kF32, &d.fRwyLen[i], true);
  }
  F32(fAcX); F32(fAcY); F32(fWindAngle);
  TXT(txtGs); TXT(txtTas); TXT(txtWindDir); TXT(txtWindSpd); TXT(txtToEta); TXT(txtToIdent);
  TXT(txtToBrg); TXT(txtToDist); TXT(txtToUnit); TXT(txtAppr); TXT(txtRangeOuter);
  TXT(txtRangeInner);
  I32(lOffsetNm); I32(lMsgCode);
#ifndef FMGS_EDITION_A320
  I32(lMora);
#endif
  F32(fHdgBug);
#ifndef FMGS_EDITION_A320
  v("dEnergyPx", Leaf::kF64, &d.dEnergyPx, true);
#endif
  F32(fCompassPhase); F32(fDriftAngle);
  for (int i = 0; i < 2; ++i) {
    const std::string n = Idx("Hold", i);
    NdHold& h = d.Hold[i];
    v(n + ".lKind", Leaf::kI32, &h.lKind, true);
    v(n + ".x", Leaf::kF32, &h.x, true);
    v(n + ".y", Leaf::kF32, &h.y, true);
    v(n + ".fLegPx", Leaf::kF32, &h.fLegPx, true);
    v(n + ".fRadiusPx", Leaf::kF32, &h.fRadiusPx, true);
    v(n + ".fInboundAngle", Leaf::kF32, &h.fInboundAngle, true);
    v(n + ".lEntryKind", Leaf::kI32, &h.lEntryKind, true);
    v(n + ".fEntryAngle", Leaf::kF32, &h.fEntryAngle, true);
    v(n + ".lRightTurn", Leaf::kI32, &h.lRightTurn, true);
  }
  // Route points up to the last one a segment reaches, styles up to the count.
  const int32_t n = std::clamp<int32_t>(d.nRoutePt, 0, nd_traits::kRoutePts - 1);
  // Segment i joins points i and i + 1, so n segments need n + 1 points: with nRoutePt 3, points 0
  // to 3 and styles 0 to 2 are written. A count of zero or less still writes point 0.
  for (int i = 0; i < nd_traits::kRoutePts; ++i) Pt(Idx("RoutePt", i), d.RoutePt[i], v, i <= n);
  for (int i = 0; i < 4; ++i) v(Idx("fTrkLine", i), Leaf::kF32, &d.fTrkLine[i], true);
  Leg("CurLeg", d.CurLeg, v);
  Leg("NextLeg", d.NextLeg, v);
  TXT(txtXtk);
  for (int i = 0; i < nd_traits::kSymbols; ++i) {
    const std::string s = Idx("NdSymbols", i);
    NdSymbol& sym = d.NdSymbols[i];
    // A zero lSymbol marks a free slot. Its leaves are not written, so stale values in it come
    // back as zeros after a read.
    const bool used = sym.lSymbol != 0;
    Pt(s, reinterpret_cast<NdPoint&>(sym.x), v, used);
    // Indexes nest in the name, as in "NdSymbols[3].Text[0]".
    for (int k = 0; k < nd_traits::kSymbolTexts; ++k)
      v(s + Idx(".Text", k), Leaf::kText, &sym.Text[k], used);
    v(s + ".lSymbol", Leaf::kI32, &sym.lSymbol, used);
    v(s + ".lCstrColour", Leaf::kI32, &sym.lCstrColour, used);
    v(s + ".fAngle", Leaf::kF32, &sym.fAngle, used);
  }
  for (int i = 0; i < nd_traits::kNavItems; ++i)
    Nav(Idx("NavItems", i), d.NavItems[i], v, d.NavItems[i].lSymbol != 0);
  // The count goes out as the record holds it, not clamped, so a dump still shows a value out of
  // range.
  I32(nRoutePt);
  for (int i = 0; i < nd_traits::kRoutePts; ++i)
    v(Idx("lRouteStyle", i), Leaf::kI32, &d.lRouteStyle[i], i < n);
#ifndef FMGS_EDITION_A320
  for (int i = 0; i < 2; ++i) v(Idx("lFixShown", i), Leaf::kI32, &d.lFixShown[i], true);
  for (int i = 0; i < 2; ++i) Nav(Idx("FixItems", i), d.FixItems[i], v, true);
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) Pt(Idx("FixPt", i) + "[" + std::to_string(k) + "]", d.FixPt[i][k], v);
  DirTo("DirToRadial", d.DirToRadial, v);
  DirTo("DirToTarget", d.DirToTarget, v);
#endif
  F32(fVorCrsPtr);
  TXT(txtDevFreq); TXT(txtDevCrs); TXT(txtDevIdent);
#ifndef FMGS_EDITION_A320
  I32(lIlsCrsNeg);
#endif
  for (int i = 0; i < 2; ++i) v(Idx("fNeedle", i), Leaf::kF32, &d.fNeedle[i], true);
  for (int i = 0; i < nd_traits::kRadioTexts; ++i)
    v(Idx("RadioText", i), Leaf::kText, &d.RadioText[i], true);
  for (int i = 0; i < 2; ++i) v(Idx("lNeedleKind", i), Leaf::kI32, &d.lNeedleKind[i], true);
  for (int i = 0; i < 3; ++i) v(Idx("lIdentFlag", i), Leaf::kI32, &d.lIdentFlag[i], true);
  TXT(txtSelHdg);
  F32(fSelHdgOffset); F32(fCompassHdg);
#ifndef FMGS_EDITION_A320
  I32(lNdTrueRef); I32(lTrueColour); I32(lHighLat);
  TXT(txtGridHdg);
#endif
  F32(fLatDev); F32(fToFrom); F32(fGsDev);
  for (int i = 0; i < 2; ++i) v(Idx("fGsScale", i), Leaf::kF32, &d.fGsScale[i], true);
  F32(fCrsPtr);
  I32(lDevBits); I32(lMapKind); I32(lSubKind);
  for (int i = 0; i < 2; ++i) v(Idx("lNavColour", i), Leaf::kI32, &d.lNavColour[i], true);
  for (int i = 0; i < 2; ++i) v(Idx("lRadioColour", i), Leaf::kI32, &d.lRadioColour[i], true);
  for (int i = 0; i < 7; ++i) v(Idx("lScaleColour", i), Leaf::kI32, &d.lScaleColour[i], true);
  I32(lDispState);
#undef F32
#undef I32
#undef TXT
}

template <class T>
void Num(std::string& out, T v) {
  // Without a precision, to_chars gives the shortest text that reads back as the same finite
  // value, whatever the locale. 64 bytes are ample for the three number types used here.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Writes the byte, a space and the quoted text: byte 5 with the text A"B becomes 5 "A\x22B".
// ParseText is its inverse, so the two must change together.
void Quote(std::string& out, const NdText& t) {
  Num(out, static_cast<int32_t>(t.cByte));
  out += " \"";
  // The size bound comes first because a text that fills its field has no zero byte to stop at.
  for (size_t i = 0; i < sizeof t.szText && t.szText[i]; ++i) {
    // Where char is signed, a byte such as 0xB0 would be negative and print as more than two hex
    // digits.
    const unsigned char c = static_cast<unsigned char>(t.szText[i]);
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      char e[8];
      std::snprintf(e, sizeof e, "\\x%02X", c);
      out += e;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// Succeeds only when the number takes up the whole text: an empty value, a leading space or plus
// sign, trailing characters, or a value out of the type's range all fail.
template <class T>
bool ParseNum(std::string_view s, T* v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), *v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Checks everything before it touches *t, and sets *why only on failure.
bool ParseText(std::string_view s, NdText* t, std::string* why) {
  const size_t sp = s.find(' ');
  int32_t byte = 0;
  if (sp == std::string_view::npos || !ParseNum(s.substr(0, sp), &byte) || byte < 0 || byte > 255) {
    *why = "a byte 0..255 and a quoted text are expected";
    return false;
  }
  std::string_view q = s.substr(sp + 1);
  // The length test keeps a single quote character from counting as both the opening and the
  // closing one.
  if (q.size() < 2 || q.front() != '"' || q.back() != '"') {
    *why = "the text is not quoted";
    return false;
  }
  q = q.substr(1, q.size() - 2);
  std::string bytes;
  for (size_t i = 0; i < q.size(); ++i) {
    // Quote escapes quotes, so a bare one here means a damaged or badly edited line.
    if (q[i] == '"') {
      *why = "a quote inside the text";
      return false;
    }
    if (q[i] != '\\') {
      bytes += q[i];
      continue;
    }
    // The bound is tested first, so the three characters after the backslash exist when they are
    // read. A lone \xB0 has size 4 and i 0, and 3 < 4 passes.
    if (i + 3 >= q.size() || q[i + 1] != 'x' || Hex(q[i + 2]) < 0 || Hex(q[i + 3]) < 0) {
      *why = "a bad escape (\\xHH expected)";
      return false;
    }
    // For B0 this is 11 * 16 + 0 = 176.
    const char c = static_cast<char>(Hex(q[i + 2]) * 16 + Hex(q[i + 3]));
    // A zero byte would end the text early when the field is read back, losing what follows.
    if (c == 0) {
      *why = "a zero byte inside the text";
      return false;
    }
    bytes += c;
    // Together with the loop's own step this passes the four characters of the escape.
    i += 3;
  }
  // A text may fill its field without a zero byte, as the record allows.
  if (bytes.size() > sizeof t->szText) {
    *why = "the text is longer than " + std::to_string(sizeof t->szText) + " characters";
    return false;
  }
  // Clears the rest of the field first, which also ends a shorter text with a zero byte.
  std::memset(t, 0, sizeof *t);
  t->cByte = static_cast<uint8_t>(byte);
  std::memcpy(t->szText, bytes.data(), bytes.size());
  return true;
}

}  // namespace

std::string WriteDump(const SNdDisplay& d) {
  // The walk takes addresses to write through; the writer only reads them.
  auto copy = std::make_unique<SNdDisplay>(d);
  std::string out(kFirst);
  out += '\n';
  Walk(*copy, [&out](const std::string& name, Leaf kind, void* p, bool shown) {
    // Leaves not in use are simply left out; the reader leaves them at zero.
    if (!shown) return;
    out += name;
    out += ' ';
    switch (kind) {
      case Leaf::kF32: Num(out, *static_cast<float*>(p)); break;
      case Leaf::kF64: Num(out, *static_cast<double*>(p)); break;
      case Leaf::kI32: Num(out, *static_cast<int32_t*>(p)); break;
      case Leaf::kText: Quote(out, *static_cast<NdText*>(p)); break;
    }
    out += '\n';
  });
  out += kLast;
  out += '\n';
  return out;
}

// On failure returns false with "line N: reason" in *error, which may be null; `out` must not be.
// Members may come in any order, a missing one reads as zero, and of a repeated one the last value
// stands.
bool ReadDump(std::string_view text, SNdDisplay* out, std::string* error) {
  auto stage = std::make_unique<SNdDisplay>();
  std::memset(stage.get(), 0, sizeof *stage);
  std::unordered_map<std::string, std::pair<Leaf, void*>> leaves;
  // The in-use flag is ignored on purpose: the staging record is all zeros here, so its symbols
  // and most route points would count as unused and their names would be refused.
  Walk(*stage, [&leaves](const std::string& name, Leaf kind, void* p, bool) {
    leaves.emplace(name, std::make_pair(kind, p));
  });
  auto fail = [error](int32_t line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  int32_t line = 0;
  bool ended = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    // The last line may lack its newline; pos then moves past the end and the loop stops.
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view l = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++line;
    // Accepts files saved with CR LF line ends.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (ended) {
      // Blank lines after END are harmless, but one before it fails below for want of a space.
      if (!l.empty()) return fail(line, "text after END");
      continue;
    }
    if (line == 1) {
      if (l != kFirst) return fail(line, "the dump does not start with " + std::string(kFirst));
      continue;
    }
    if (l == kLast) {
      ended = true;
      continue;
    }
    // Splits at the first space only, since a text value holds further spaces of its own.
    const size_t sp = l.find(' ');
    if (sp == std::string_view::npos) return fail(line, "a member name and a value are expected");
    const auto it = leaves.find(std::string(l.substr(0, sp)));
    if (it == leaves.end()) return fail(line, "unknown member " + std::string(l.substr(0, sp)));
    const std::string_view value = l.substr(sp + 1);
    std::string why;
    bool ok = true;
    switch (it->second.first) {
      case Leaf::kF32: ok = ParseNum(value, static_cast<float*>(it->second.second)); break;
      case Leaf::kF64: ok = ParseNum(value, static_cast<double*>(it->second.second)); break;
      case Leaf::kI32: ok = ParseNum(value, static_cast<int32_t*>(it->second.second)); break;
      // Texts report their own reason, while the numeric kinds share the message after the switch.
      case Leaf::kText:
        if (!ParseText(value, static_cast<NdText*>(it->second.second), &why))
          return fail(line, why);
        break;
    }
    if (!ok) return fail(line, "bad number for " + it->first);
  }
  if (line == 0) return fail(1, "the dump is empty");
  if (!ended) return fail(line, "the dump ends without END");
  // The only write to the caller's record, and it replaces the whole of it, including members the
  // dump did not name.
  std::memcpy(out, stage.get(), sizeof *out);
  return true;
}

}  // namespace ndwin
