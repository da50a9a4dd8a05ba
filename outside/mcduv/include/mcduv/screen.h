// The headless MCDU display driver's core: a 14 x 24 grid of character,
// colour and font, the five lamps, a key queue fed by scripts, the counts of
// the drawing calls and a text dump. The driver libraries MCDU_V and MCDU_V2
// export it (src/driver.cpp); a window driver draws the same grid.
//
//   mcduv::Screen s;
//   s.Text(MCDU_WHITE, 1, 1, "A/C STATUS");   // Mcdu00AffTexte
//   s.PushScript("xaaa<1L>", &error);          // keys 'x', 'a', 'a', 'a', 'A'
//   s.Dump()                                  // 28 lines: text, attributes
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "records/mcdu_driver.h"

namespace mcduv {

struct Counts {
  int32_t lClear = 0;        // Mcdu00EffPage
  int32_t lShowFull = 0;     // Mcdu00AffPage(1203)
  int32_t lShowPartial = 0;  // Mcdu00AffPage(1204)
  int32_t lText = 0;         // Mcdu00AffTexte
  int32_t lStarts = 0;       // Mcdu00Init(1001)
  int32_t lEnds = 0;         // Mcdu00Init(1000)
};

// Lamps in the order of McduLamp: 1000, 1001, 1002, 1003, 1012.
inline constexpr int32_t kLamps = 5;
// The lamp's index, -1 for any other number.
int32_t LampIndex(int32_t lLamp);

// Key script: plain characters are sent with letters in lower case (as the
// keyboard types them); a name in angle brackets sends one key: <1L>..<6L>,
// <1R>..<6R>, <K12>..<K15>, <DIR>, <PROG>, <PERF>, <INIT>, <DATA>, <F-PLN>,
// <RAD NAV>, <FUEL PRED>, <SEC F-PLN>, <MCDU MENU>, <AIRPORT>, <CLR>,
// <CLR HELD>, <OVFY>, <OFF>, <ON>; one character in brackets (<V>, <<>) is
// sent as written. Names are read without regard to case.
// False, with the unknown key in `error`, for a script that names a key
// that does not exist or leaves a bracket open; `keys` is then untouched.
bool ParseScript(const std::string& script, std::vector<int32_t>* keys, std::string* error);

// Dump form of one cell: the character (glyph codes shown printable) and
// its attribute letter (SetPageLine's letters, B for white, upper case for
// the large font, 0xB7 for an empty cell).
char DumpChar(uint8_t c);
char DumpAttr(uint8_t c, uint8_t colour);

class Screen {
 public:
  // Mcdu00AffTexte: a run from column lCol (1..24) of line lLine (1..14),
  // cut at the end of the line; a run outside the screen draws nothing, and
  // a run in colour 0 empties its cells.
  void Text(int32_t lColour, int32_t lCol, int32_t lLine, const char* szText);
  void Clear();                  // Mcdu00EffPage
  void Show(int32_t lCode);      // Mcdu00AffPage
  void Lamp(int32_t lLamp, int32_t lState);
  // Mcdu00GetKey: the oldest key (0 when none) and the raised flag, once.
  void GetKey(int32_t* plKey, int32_t* plFlag);

  bool PushScript(const std::string& script, std::string* error);
  // One key as a window sends it (a click or a typed key).
  void PushKey(int32_t lKey) { keys_.push_back(lKey); }
  void RaiseFlag() { flag_ = true; }
  size_t PendingKeys() const { return keys_.size(); }

  // Start and end as Mcdu00Init sees them: the driver words of the host
  // record at the start, and a result to answer the next start with.
  int32_t Start(int32_t lWord0, int32_t lWord1);
  void End() { ++counts_.lEnds; }
  void FailNextStart(int32_t lResult) { failNext_ = lResult; }
  bool WordsSeen(int32_t* plWord0, int32_t* plWord1) const;

  int32_t Type() const { return type_; }
  void SetType(int32_t lType) { type_ = lType; }

  const Counts& GetCounts() const { return counts_; }
  // 1 on, 0 off, -1 never set.
  int32_t LampState(int32_t lIndex) const;
  uint8_t Char(int32_t lLine, int32_t lCol) const { return ch_[lLine - 1][lCol - 1]; }
  uint8_t Colour(int32_t lLine, int32_t lCol) const { return colour_[lLine - 1][lCol - 1]; }
  // Line n's 24 characters, its 24 attribute letters, and the whole screen
  // as 28 lines (text then attributes for each line), each ended by '\n'.
  std::string TextLine(int32_t lLine) const;
  std::string AttrLine(int32_t lLine) const;
  std::string Dump() const;

  void Reset();

 private:
  uint8_t ch_[MCDU_LINES][MCDU_COLUMNS] = {};
  uint8_t colour_[MCDU_LINES][MCDU_COLUMNS] = {};
  int32_t lamps_[kLamps] = {-1, -1, -1, -1, -1};
  std::deque<int32_t> keys_;
  bool flag_ = false;
  int32_t failNext_ = 0;
  bool seen_ = false;
  int32_t words_[2] = {0, 0};
  int32_t type_ = 0;
  Counts counts_;
};

}  // namespace mcduv
