// RADIONAV's A320 state file 17 (MEMO17.BIN), display-free: the image of
// the A320 RADIONAV record that the file restores, RADIONAV's variables
// outside the record, and the one transfer routine that saves (version 3.2)
// and restores (2.01 to 3.2) them through the host services. The lesson-plan
// checker and the A320 RADIONAV stand-in both use it.
//
// File layout (version 3.2, 3699 bytes; little-endian):
//     0   8  version (double; absent in 2.01 files, which are 3601 bytes)
//     8 832  navaid table from entry 0's ident on (ident k at 8 + 104k)
//   840 272  ILS entries 0 and 1 (ident at 840 + 136i)
//  1112  24  lLocValid, a word, dLocDev, dGsDev
//  1136  16  two doubles (before 2.1: one, copied into both)
//  1152 192  deselected-navaid table (6 x 32: ident, ICAO at 6, class at 12)
//  1344   4  lNbDeselNavaids (0..6)
//  1348 104  first two words of each of the 13 service entries
//  1452  36  four words, two doubles and a word (3.2)
//  1488   4  a word (3.0)
//  1492  12  three words, the last lGpsPrimary (2.02; older: 0)
//  1504  77  variables outside the record
//  1581 1800 table outside the record
//  3381   6  a word and a 16-bit word
//  3387   8  two words (3.2; older: 0)
//  3395   4  a flag (3.001; 2.02-3.0: flag and 4 skipped bytes; older: one
//            byte, flag = byte not 0, and one skipped byte)
//  3399 248  three tables of 80, 112 and 56 bytes
//  3647  32  four pairs of words
//  3679   4  lSecOfDay minus the time stamp (2.02; older: stamp = lSecOfDay)
//  3683   4  a word (2.02; older: 0)
//  3687  12  a double and a word (3.2; older: the word 0)
#pragma once
#include <cstdint>
#include <string>

#include "fmgs/host_record.h"
#include "fmgs/shared_record.h"

namespace radnavstate {

inline constexpr int32_t kNavAids = 8;
inline constexpr int32_t kNavAidSize = 104;
inline constexpr int32_t kIlsEntries = 2;
inline constexpr int32_t kIlsSize = 136;
inline constexpr int32_t kDeselEntries = 6;
inline constexpr int32_t kDeselSize = 32;
inline constexpr int32_t kSaveSize = 3699;   // version 3.2
inline constexpr int32_t kOldSize = 3601;    // version 2.01
inline constexpr double kSaveVersion = 3.2;

// Navaid entries: 0 VOR 1, 1 VOR 2, 2 ADF 1, 3 ADF 2, 4-6 autotuned navaids,
// 7 autotuned ADF. ILS entries: 0 the RAD NAV page's, 1 the autotuned one.
// The navaid and ILS entries lie back to back in cRadios, as in memory: the
// navaid block of the file copies 832 bytes from entry 0's ident on, so its
// last 8 bytes fall on ILS entry 0, which the ILS block then rewrites.
struct RadioNavImage {
  SharedRecordHeader Header;  // first data byte, end marker
  uint8_t cFirst;
  uint8_t cRadios[kNavAids * kNavAidSize + kIlsEntries * kIlsSize];
  int32_t lLocValid;
  int32_t lLocWord;
  double dLocDev;
  double dGsDev;
  double dPair[2];
  uint8_t cDesel[kDeselEntries * kDeselSize];
  int32_t lNbDeselNavaids;
  int32_t lService[13][5];  // thirteen 20-byte entries; the file keeps words 0 and 1
  int32_t lWords32[4];
  double dPair32[2];
  int32_t lWord32;
  int32_t lWord30;
  int32_t lWords202[2];
  int32_t lGpsPrimary;
  uint8_t cEnd;
};

// RADIONAV's variables outside the record, kept as the file holds them.
struct RadioNavVars {
  uint8_t cGroups[77];
  uint8_t cTable[1800];
  int32_t lWord;
  int16_t sWord;
  int32_t lWords32[2];
  int32_t lFlag;
  uint8_t cTables[80 + 112 + 56];
  int32_t lPairs[4][2];
  int32_t lTimeStamp;
  int32_t lWord202;
  double dTail;
  int32_t lTail;
};

struct Context {
  HostRecord* host = nullptr;
  RadioNavImage rec{};
  RadioNavVars vars{};
  double version = 0.0;  // of the file last restored
};
Context& Ctx();

// Keeps the host record, empties the record and RADIONAV's words, sets the
// record's header, publishes the record in the host record's RADIONAV block
// and sets the time stamp to the host's lSecOfDay.
void InitRadioNavRecord(HostRecord* host);

// 1003 saves state file 17 (version 3.2), 1004 restores it. Answers 0, or
// the host services' code when the file cannot be opened (nothing changes)
// or is refused: a short file, a version outside 2.01..3.2, a deselected
// count outside 0..6 or a deviation that is not finite keeps the previous
// state, with a "Problem of read" line on the events board.
int32_t LoadRadioNavState(int32_t op);

// Texts of the entries, bounded in their fields.
std::string NavAidIdent(const RadioNavImage& r, int32_t k);
std::string NavAidIcao(const RadioNavImage& r, int32_t k);
std::string IlsIdent(const RadioNavImage& r, int32_t i);
std::string IlsIcao(const RadioNavImage& r, int32_t i);
std::string DeselIdent(const RadioNavImage& r, int32_t d);
std::string DeselIcao(const RadioNavImage& r, int32_t d);
int32_t DeselClass(const RadioNavImage& r, int32_t d);

// Writers of the same fields (a text is cut to 5 characters).
void SetNavAid(RadioNavImage& r, int32_t k, const std::string& ident, const std::string& icao);
void SetIls(RadioNavImage& r, int32_t i, const std::string& ident, const std::string& icao);
void SetDesel(RadioNavImage& r, int32_t d, const std::string& ident, const std::string& icao,
              int32_t navClass);

}  // namespace radnavstate
