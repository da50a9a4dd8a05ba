/*
 * Converts between Windows-1252 bytes and UTF-16 through one table for 0x80..0x9F, searched
 * backwards for encoding, so any byte string survives decoding and re-encoding unchanged.
 */
#include "pxqt/text1252.h"

namespace px::qt {

namespace {

// 0x80..0x9F; 0 marks the five bytes that Windows-1252 leaves undefined
// (they map to the same C1 control code point).
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Decode(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80]) return kHigh[b - 0x80];
  return b;
}

}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString s;
  s.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char b : bytes) s.append(QChar(Decode(b)));
  return s;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Goes by UTF-16 unit, so a character beyond U+FFFF, a surrogate pair, becomes two '?'.
  for (QChar c : text) {
    char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i) {
      // U+20AC matches entry 0 and gives 0x80; U+0081 meets the 0 in entry 1 and gives 0x81.
      // U+0000 never gets here to match a 0.
      if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
        mapped = static_cast<char>(0x80 + i);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

}  // namespace px::qt
