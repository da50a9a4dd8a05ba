// The three writer routines of the A320 MCDU's page dumps, supplied by a
// component outside the MCDU (Fmgs01SetDumpWriters) and called in this
// order: the header once per file, then per page its header and its body.
#pragma once
#include <cstdint>
#include <cstdio>

// (file, version, database reference, database date, the host's UTC record
// as four 32-bit words, flight phase, phase name)
using McduDumpHeaderFn = void (*)(FILE* pFile, double dVersion, const char* szDbRef,
                                  const char* szDbDate, const int32_t lUtc[4], int32_t lPhase,
                                  const char* szPhase);
// (file, page number, revised-element index, key code, page name, key name)
using McduDumpPageFn = void (*)(FILE* pFile, int32_t lPage, int32_t lRevIndex, int32_t lKey,
                                const char* szPage, const char* szKey);
// (file, text plane, colour plane): 14 lines of 24 cells each
using McduDumpBodyFn = void (*)(FILE* pFile, const uint8_t cText[14][24],
                                const uint8_t cColour[14][24]);
