// Plain-text writers for the A320 MCDU's page dumps. The format:
//   VERSION 3.205
//   DATABASE <ref> <date>
//   UTC <w0> <w1> <w2> <w3>
//   PHASE <n> <name>
// and per page
//   PAGE <n> <name> REV <index> KEY <code> <key name>
//   then 14 lines "|<24 characters>| <24 colour digits>", empty cells as ' '.
#pragma once
#include "records/mcdu_dump_a320.h"

namespace dumptext {

void WriteHeader(FILE* pFile, double dVersion, const char* szDbRef, const char* szDbDate,
                 const int32_t lUtc[4], int32_t lPhase, const char* szPhase);
void WritePageHeader(FILE* pFile, int32_t lPage, int32_t lRevIndex, int32_t lKey,
                     const char* szPage, const char* szKey);
void WritePageBody(FILE* pFile, const uint8_t cText[14][24], const uint8_t cColour[14][24]);

}  // namespace dumptext
