/*
 * Prints dump text straight to the caller's stream and keeps no state between calls, so the order
 * of the calls is the order of the output.
 */
#include "dumptext/dumptext.h"

namespace dumptext {

void WriteHeader(FILE* pFile, double dVersion, const char* szDbRef, const char* szDbDate,
                 const int32_t lUtc[4], int32_t lPhase, const char* szPhase) {
  // A null text prints as nothing, since %s must not get a null pointer; the space before it
  // stays.
  std::fprintf(pFile, "VERSION %.3f\nDATABASE %s %s\nUTC %d %d %d %d\nPHASE %d %s\n", dVersion,
               szDbRef ? szDbRef : "", szDbDate ? szDbDate : "", lUtc[0], lUtc[1], lUtc[2],
               lUtc[3], lPhase, szPhase ? szPhase : "");
}

void WritePageHeader(FILE* pFile, int32_t lPage, int32_t lRevIndex, int32_t lKey,
                     const char* szPage, const char* szKey) {
  std::fprintf(pFile, "PAGE %d %s REV %d KEY %d %s\n", lPage, szPage ? szPage : "", lRevIndex,
               lKey, szKey ? szKey : "");
}

void WritePageBody(FILE* pFile, const uint8_t cText[14][24], const uint8_t cColour[14][24]) {
  for (int32_t l = 0; l < 14; ++l) {
    char text[25], colour[25];
    for (int32_t c = 0; c < 24; ++c) {
      const uint8_t t = cText[l][c];
      // Glyphs and cells outside printable ASCII show as '?', empty ones as ' '.
      text[c] = t == 0 ? ' ' : (t >= 0x20 && t < 0x7F ? static_cast<char>(t) : '?');
      // The remainder keeps each colour one digit wide, in line with its character: 12 prints as
      // '2'.
      colour[c] = static_cast<char>('0' + (cColour[l][c] % 10));
    }
    // Both rows need the 25th char as terminator for %s.
    text[24] = colour[24] = 0;
    std::fprintf(pFile, "|%s| %s\n", text, colour);
  }
}

}  // namespace dumptext
