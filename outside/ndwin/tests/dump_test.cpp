// The record dump: read back, it gives the record's primitives; a bad dump
// is refused with its line and leaves the target as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ndwin/dump.h"
#include "ndwin/prims.h"

namespace {

// Checks that a display record written as text and read back still builds the same picture, and
// that malformed text is refused. Both tests start from one record filled with awkward values. The
// first sends it through WriteDump and ReadDump and compares the primitives Build makes from each
// copy, flattened to strings. The second gives broken dumps to ReadDump with such a record as the
// target, then compares the message and the record's bytes.
std::unique_ptr<SNdDisplay> Full() {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  d->fWinX = -580.0f, d->fWinY = -330.25f;
  d->lDispState = NDD_NORMAL;
  d->lMapKind = NDK_ARC;
  d->fCompassHdg = 123.4f, d->fCompassPhase = 3.4f;
  d->fSelHdgOffset = -40.0f;
  d->nRoutePt = 3;
  // Four points are filled for a count of 3; the last, at index 3 with y = 61 + 150 = 211, is
  // expected in the dump too.
  for (int i = 0; i < 4; ++i) d->RoutePt[i] = {218.0f + 0.1f * i, 61.0f + 50.0f * i};
  d->lRouteStyle[1] = 5, d->lRouteStyle[2] = -1;
  d->NdSymbols[299].lSymbol = 8;
  d->NdSymbols[299].x = 10.5f;
  d->NdSymbols[299].Text[0].cByte = 222;
  std::strcpy(d->NdSymbols[299].Text[0].szText, "AB\xB0\"\\");
  d->NavItems[0].lSymbol = NDS_VOR;
  d->CurLeg.lKind = 1;
  // 0.1 has no exact binary form, so it reads back equal only if enough digits are written.
  d->CurLeg.dRadiusPx = 0.1;
  d->DirToTarget.lShown = 1;
  d->DirToTarget.dRadiusPx = 12.0;
  d->lMsgCode = 3;
  d->lMora = 45;
  std::memset(d->txtToIdent.szText, 'Q', sizeof d->txtToIdent.szText);  // no zero byte
  return d;
}

// Hex floats (%a) print exact values, so a difference in the last bit still shows. The text is
// appended outside the buffer, so its length cannot cut the line.
std::string Key(const ndwin::Picture& p) {
  std::string k;
  char buf[256];
  for (const ndwin::Prim& q : p.prims) {
    std::snprintf(buf, sizeof buf, "%d %a %a %a %a %a %a %a %d %d %d %d %a %d %d|",
                  static_cast<int>(q.kind), q.x0, q.y0, q.x1, q.y1, q.radius, q.from, q.to,
                  q.right, q.style, q.colour, q.code, q.angle, q.anchor, q.dashed);
    k += buf + q.text + "\n";
  }
  return k;
}

TEST(NdDump, ReadBackGivesTheSamePrimitives) {
  auto d = Full();
  const std::string text = ndwin::WriteDump(*d);
  EXPECT_NE(text.find("NdSymbols[299].Text[0] 222 \"AB\\xB0\\x22\\x5C\"\n"), std::string::npos);
  EXPECT_EQ(text.find("NdSymbols[298]"), std::string::npos);  // code 0: not written
  EXPECT_NE(text.find("RoutePt[3].y"), std::string::npos);    // reached by segment 2
  EXPECT_EQ(text.find("RoutePt[4]"), std::string::npos);
  auto back = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(text, back.get(), &error)) << error;
  EXPECT_EQ(Key(ndwin::Build(*back)), Key(ndwin::Build(*d)));
  // Six bytes: the five characters and the closing zero.
  EXPECT_EQ(std::memcmp(back->NdSymbols[299].Text[0].szText, "AB\xB0\"\\", 6), 0);
  EXPECT_EQ(back->fWinY, -330.25f);
  // The same again from CRLF lines.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(ndwin::ReadDump(crlf, back.get(), &error)) << error;
  EXPECT_EQ(Key(ndwin::Build(*back)), Key(ndwin::Build(*d)));
}

TEST(NdDump, BadDumpsAreRefusedWithTheirLineAndChangeNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"NDDUMP 1\nfWinX 1\n", "line 2: the dump ends without END"},
      {"", "line 1: the dump is empty"},
      {"NDDUMP 2\nEND\n", "line 1: the dump does not start with NDDUMP 1"},
      // An A320 frame's dump (other members, other counts).
      {"NDDUMP 1 A320\nlMsgCode 1\nEND\n", "line 1: the dump does not start with NDDUMP 1"},
      {"NDDUMP 1\nfWinX 1\nfWinQ 2\nEND\n", "line 3: unknown member fWinQ"},
      {"NDDUMP 1\nlMsgCode 3x\nEND\n", "line 2: bad number for lMsgCode"},
      {"NDDUMP 1\nlMsgCode 99999999999\nEND\n", "line 2: bad number for lMsgCode"},
      {"NDDUMP 1\nlMsgCode\nEND\n", "line 2: a member name and a value are expected"},
      {"NDDUMP 1\ntxtGs 3 \"0123456789ABCDEF\"\nEND\n",
       "line 2: the text is longer than 15 characters"},
      {"NDDUMP 1\ntxtGs 256 \"A\"\nEND\n", "line 2: a byte 0..255 and a quoted text are expected"},
      {"NDDUMP 1\ntxtGs 3 \"A\\x0\"\nEND\n", "line 2: a bad escape (\\xHH expected)"},
      {"NDDUMP 1\ntxtGs 3 \"A\\x00\"\nEND\n", "line 2: a zero byte inside the text"},
      {"NDDUMP 1\nRoutePt[300].x 1\nEND\n", "line 2: unknown member RoutePt[300].x"},
      {"NDDUMP 1\nEND\nfWinX 1\n", "line 3: text after END"},
  };
  for (const auto& c : cases) {
    auto d = Full();
    auto before = std::make_unique<SNdDisplay>(*d);
    std::string error;
    EXPECT_FALSE(ndwin::ReadDump(c.text, d.get(), &error)) << c.text;
    EXPECT_EQ(error, c.error);
    // Lines before the bad one can be valid: fWinX 1 precedes the unknown fWinQ, yet fWinX must
    // still be -580 here, so a refusal may not leave a half-read record.
    EXPECT_EQ(std::memcmp(d.get(), before.get(), sizeof *d), 0) << c.text;
  }
}

}  // namespace
