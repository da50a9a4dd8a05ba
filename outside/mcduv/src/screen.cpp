/*
 * Holds one MCDU's state: a grid of character and colour cells, the lamps, a queue of key codes, a
 * one-shot flag and call counters. Drawing calls write straight into the grid, and the dump
 * functions turn its cells into printable text and attribute letters. Key scripts are parsed whole
 * before they join the queue, which GetKey empties one code at a time. Reset puts all of this back
 * to its initial state.
 */
#include "mcduv/screen.h"

#include <cctype>
#include <cstring>

namespace mcduv {
namespace {

// The position in this table is the index into lamps_, so the order ties LampIndex to LampState.
constexpr int32_t kLampNumbers[kLamps] = {MCDU_LAMP_1000, MCDU_LAMP_1001, MCDU_LAMP_1002,
                                          MCDU_LAMP_1003, MCDU_LAMP_DISPLAY};

struct NamedKey {
  const char* name;
  char key;
};
// The keys of the MCDU by name, with the code the keyboard sends.
constexpr NamedKey kNamedKeys[] = {
    {"1L", 'A'},  {"2L", 'B'},        {"3L", 'C'},        {"4L", 'D'},
    {"5L", 'E'},  {"6L", 'F'},        {"1R", 'G'},        {"2R", 'H'},
    {"3R", 'I'},  {"4R", 'J'},        {"5R", 'K'},        {"6R", 'L'},
    {"K12", 'Z'}, {"K13", '\\'},      {"K14", '['},       {"K15", ']'},
    {"DIR", 'M'}, {"PROG", 'N'},      {"PERF", 'O'},      {"INIT", 'P'},
    {"DATA", 'Q'}, {"F-PLN", 'R'},    {"RAD NAV", 'S'},   {"FUEL PRED", 'T'},
    {"SEC F-PLN", 'U'}, {"MCDU MENU", 'W'}, {"AIRPORT", 'X'}, {"CLR", '#'},
    {"CLR HELD", '$'}, {"OVFY", '@'}, {"OFF", ')'},       {"ON", '('},
};

// Only a is raised to upper case, so names in the table must be written in capitals; "init" then
// matches INIT.
bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

// The -1 for an unknown number is relied on: Lamp ignores it and LampState answers -1 to it.
int32_t LampIndex(int32_t lLamp) {
  for (int32_t i = 0; i < kLamps; ++i)
    if (kLampNumbers[i] == lLamp) return i;
  return -1;
}

// Codes gather in a local list and are appended to keys only at the end, so a bad script leaves
// keys untouched. What keys already held is kept.
bool ParseScript(const std::string& script, std::vector<int32_t>* keys, std::string* error) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < script.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(script[i]);
    if (c != '<') {
      out.push_back(std::tolower(c));
      continue;
    }
    // One character in brackets is sent as written, '<' and '>' included.
    if (i + 2 < script.size() && script[i + 2] == '>') {
      // Case is kept here, which is how the blank keys are reached: "<V>" sends 'V' while a plain
      // "V" sends 'v'.
      out.push_back(static_cast<unsigned char>(script[i + 1]));
      i += 2;
      continue;
    }
    // An unclosed bracket takes the rest of the script as its name and is refused, the message
    // then lacking the '>'. "<>" gives an empty name, which matches nothing.
    const size_t end = script.find('>', i + 1);
    const std::string name = script.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    const NamedKey* found = nullptr;
    if (end != std::string::npos)
      for (const NamedKey& k : kNamedKeys)
        if (SameName(name, k.name)) found = &k;
    if (!found) {
      if (error) *error = "unknown key <" + name + (end == std::string::npos ? "" : ">");
      return false;
    }
    out.push_back(static_cast<unsigned char>(found->key));
    // The loop's own increment then steps past the '>'.
    i = end;
  }
  if (keys) keys->insert(keys->end(), out.begin(), out.end());
  return true;
}

char DumpChar(uint8_t c) {
  // The top bit only selects the large font, so both sizes dump as the same character.
  c &= 0x7F;
  switch (c) {
    case 0: return ' ';
    case MCDU_GLYPH_DOWN: return '|';
    case MCDU_GLYPH_UP: return '^';
    case MCDU_GLYPH_LEFT: return '{';
    case MCDU_GLYPH_RIGHT: return '}';
    case MCDU_GLYPH_DEGREE: return '\xB0';
    case MCDU_GLYPH_BOX: return '#';
    case MCDU_GLYPH_OVERFLY: return '@';
    default: return c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
}

char DumpAttr(uint8_t c, uint8_t colour) {
  // An empty cell and a drawn space both dump as ' ' in the text row; this mark is what tells them
  // apart.
  if (c == 0) return '\xB7';
  char a;
  switch (colour) {
    case MCDU_GREEN: a = 'V'; break;
    case MCDU_CYAN: a = 'C'; break;
    case MCDU_RED: a = 'R'; break;
    case MCDU_MAGENTA: a = 'M'; break;
    case MCDU_YELLOW: a = 'J'; break;
    case MCDU_WHITE: a = 'B'; break;
    case MCDU_AMBER: a = 'A'; break;
    default: return '?';
  }
  // Capital for the large font, small for the other: a white 0xC1 gives 'B', a white 0x41 gives
  // 'b'.
  return (c & MCDU_LARGE_FONT) ? a : static_cast<char>(std::tolower(a));
}

void Screen::Text(int32_t lColour, int32_t lCol, int32_t lLine, const char* szText) {
  // Counted before the checks, so a run that draws nothing still counts.
  ++counts_.lText;
  if (!szText || lLine < 1 || lLine > MCDU_LINES || lCol < 1 || lCol > MCDU_COLUMNS) return;
  // Colour 0 draws nothing: the run's cells are emptied.
  for (int32_t col = lCol; col <= MCDU_COLUMNS && *szText; ++col, ++szText) {
    // Lines and columns are 1-based for callers and 0-based in the arrays.
    ch_[lLine - 1][col - 1] = lColour ? static_cast<uint8_t>(*szText) : 0;
    colour_[lLine - 1][col - 1] = static_cast<uint8_t>(lColour);
  }
}

void Screen::Clear() {
  ++counts_.lClear;
  std::memset(ch_, 0, sizeof ch_);
  std::memset(colour_, 0, sizeof colour_);
}

// Changes no cell, since Text has already drawn into the grid; other codes are not counted.
void Screen::Show(int32_t lCode) {
  if (lCode == MCDU_SHOW_FULL) ++counts_.lShowFull;
  if (lCode == MCDU_SHOW_PARTIAL) ++counts_.lShowPartial;
}

void Screen::Lamp(int32_t lLamp, int32_t lState) {
  const int32_t i = LampIndex(lLamp);
  if (i >= 0) lamps_[i] = lState == MCDU_LAMP_ON ? 1 : 0;
}

// Returns key 0 when the queue is empty. The flag is reported once and cleared even if plFlag is
// null.
void Screen::GetKey(int32_t* plKey, int32_t* plFlag) {
  int32_t key = 0;
  if (!keys_.empty()) {
    key = keys_.front();
    keys_.pop_front();
  }
  if (plKey) *plKey = key;
  if (plFlag) *plFlag = flag_ ? 1 : 0;
  flag_ = false;
}

bool Screen::PushScript(const std::string& script, std::string* error) {
  std::vector<int32_t> keys;
  if (!ParseScript(script, &keys, error)) return false;
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  return true;
}

int32_t Screen::Start(int32_t lWord0, int32_t lWord1) {
  ++counts_.lStarts;
  seen_ = true;
  words_[0] = lWord0;
  words_[1] = lWord1;
  // The forced result serves one start only, and the words are recorded even when that start
  // fails.
  const int32_t r = failNext_;
  failNext_ = 0;
  return r;
}

// The words are written out even before any start; the return value tells whether they came from
// one.
bool Screen::WordsSeen(int32_t* plWord0, int32_t* plWord1) const {
  if (plWord0) *plWord0 = words_[0];
  if (plWord1) *plWord1 = words_[1];
  return seen_;
}

int32_t Screen::LampState(int32_t lIndex) const {
  return lIndex >= 0 && lIndex < kLamps ? lamps_[lIndex] : -1;
}

std::string Screen::TextLine(int32_t lLine) const {
  std::string s;
  if (lLine < 1 || lLine > MCDU_LINES) return s;
  for (int32_t c = 0; c < MCDU_COLUMNS; ++c) s += DumpChar(ch_[lLine - 1][c]);
  return s;
}

std::string Screen::AttrLine(int32_t lLine) const {
  std::string s;
  if (lLine < 1 || lLine > MCDU_LINES) return s;
  for (int32_t c = 0; c < MCDU_COLUMNS; ++c) s += DumpAttr(ch_[lLine - 1][c], colour_[lLine - 1][c]);
  return s;
}

std::string Screen::Dump() const {
  // Read by the rigs every cycle: one string, no temporaries.
  std::string s;
  // 28 rows of 25 characters, 700 in all, so the string does not grow while it is filled.
  s.reserve(static_cast<size_t>(2 * MCDU_LINES) * (MCDU_COLUMNS + 1));
  for (int32_t l = 0; l < MCDU_LINES; ++l) {
    for (int32_t c = 0; c < MCDU_COLUMNS; ++c) s += DumpChar(ch_[l][c]);
    s += '\n';
    for (int32_t c = 0; c < MCDU_COLUMNS; ++c) s += DumpAttr(ch_[l][c], colour_[l][c]);
    s += '\n';
  }
  return s;
}

// Also drops queued keys, a raised flag and a pending forced start result.
void Screen::Reset() { *this = Screen{}; }

}  // namespace mcduv
