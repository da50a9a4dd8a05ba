// The page table's primitives and the page files.
//
// Page list: <root>\MCDU\A330A340\A330A340.INI, section LISTE, key = page
// number in decimal, value = file name in the same folder.
//   [LISTE]
//   3=ACSTATUS.INI        converted at the first start, then 3=ACSTATUS.BIN
// TEXT page (.INI): section TEXT, keys 1T..14T (24 character codes of a line)
// and 1C..14C (its 24 colour codes); a value is up to 24 blank-separated
// tokens, each a decimal number kept as one byte, or "." for 0.
//   [TEXT]
//   1T=. . 65 66 67
//   1C=. . 2 2 2
// Binary page (.BIN, McduPageBin), 672 bytes:
//   offset  size  meaning
//   0       336   text plane, 14 lines of 24 characters, line after line
//   336     336   colour plane, same order
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/page_cell.h"
#include "px/path.h"
#include "px/profile.h"

namespace mcdu {
namespace {

constexpr const char* kListSection = "LISTE";
constexpr const char* kTextSection = "TEXT";
constexpr int32_t kValueMax = 512;  // longest line value read; longer ones are cut

bool PageOk(int32_t lPage) { return lPage >= 0 && lPage < Traits::kPages; }

int32_t News(int32_t lCode, const std::string& text) {
  Fmgs00NewsSend(State().lMcduModule, lCode, "%s", text.c_str());
  return lCode;
}

std::string Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

bool AircraftOfEdition(int32_t lType) {
#ifdef FMGS_EDITION_A320
  return lType == fmgs::kAircraftA320 || lType == fmgs::kAircraftA319 || lType == fmgs::kAircraftA321;
#else
  return lType == fmgs::kAircraftA330 || lType == fmgs::kAircraftA340;
#endif
}

bool EndsWithIni(const std::string& name) {
  if (name.size() < 4) return false;
  return px::EqualNoCase(std::string_view(name).substr(name.size() - 4), ".INI");
}

// Reads the 672 bytes of a binary page into the page's planes.
int32_t ReadBin(SMcduPage& p, const std::string& file) {
  std::FILE* f = std::fopen(px::NativePath(file).c_str(), "rb");
  if (!f) return News(kResPageRefused, Printf("Pb of open file '%s'.\n", file.c_str()));
  uint8_t buf[kPageBinBytes];
  const size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  // A short file changes nothing of the page.
  if (n != sizeof buf) return News(kResPageRefused, Printf("Pb of read in file '%s'.\n", file.c_str()));
  std::memcpy(p.cText, buf, kPlaneBytes);
  std::memcpy(p.cColour, buf + kPlaneBytes, kPlaneBytes);
  return 0;
}

// Writes the planes to `file` through a temporary file renamed over it, so
// that no start ever finds a part-written page.
int32_t WriteBin(const SMcduPage& p, const std::string& file) {
  const std::string native = px::NativePath(file);
  std::string tmp = native + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return News(kResPageRefused, Printf("Pb of creation in file '%s'.\n", file.c_str()));
  uint8_t buf[kPageBinBytes];
  std::memcpy(buf, p.cText, kPlaneBytes);
  std::memcpy(buf + kPlaneBytes, p.cColour, kPlaneBytes);
  const bool written = ::write(fd, buf, sizeof buf) == static_cast<ssize_t>(sizeof buf);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(tmp.c_str(), native.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return News(kResPageRefused, Printf("Pb of write in file '%s'.\n", file.c_str()));
  }
  ::chmod(native.c_str(), 0644);
  return 0;
}

// Converts a TEXT page: reads its 28 keys, writes the .BIN, then points the
// list entry at the .BIN. A failure before the .BIN exists leaves the list
// naming the .INI, so the next start converts again.
int32_t ConvertIni(SMcduPage& p, const std::string& folder, const std::string& name,
                   const std::string& list, const char* key) {
  const std::string file = folder + name;
  uint8_t text[kLines][kColumns];
  uint8_t colour[kLines][kColumns];
  for (int32_t n = 1; n <= kLines; ++n) {
    for (int32_t plane = 0; plane < 2; ++plane) {
      char line[16];
      std::snprintf(line, sizeof line, "%d%c", n, plane == 0 ? 'T' : 'C');
      // A value never holds a line end: the default tells a missing key.
      char value[kValueMax] = "\n";
      Fmgs00GetProfileString(kTextSection, line, "\n", value, sizeof value, file.c_str());
      if (std::strcmp(value, "\n") == 0)
        return News(kResPageRefused,
                    Printf("Line '%s' in the file '%s' not found.\n", line, file.c_str()));
      ParsePageLine(value, plane == 0 ? text[n - 1] : colour[n - 1]);
    }
  }
  std::memcpy(p.cText, text, sizeof text);
  std::memcpy(p.cColour, colour, sizeof colour);
  const std::string bin = name.substr(0, name.size() - 4) + ".BIN";
  if (int32_t r = WriteBin(p, folder + bin)) return r;
  McduState& s = State();
  if (s.bBatchList) {
    s.BatchListFile = list;
    s.BatchList.emplace_back(key, bin);
  } else if (!Fmgs00SetProfileString(kListSection, key, bin.c_str(), list.c_str())) {
    Fmgs00DebugSend(s.lMcduModule, "Page list '%s' not updated for page %s\n", list.c_str(), key);
  }
  return 0;
}

}  // namespace

void ParsePageLine(const char* szValue, uint8_t out[kColumns]) {
  std::memset(out, 0, kColumns);
  const char* c = szValue ? szValue : "";
  for (int32_t k = 0; k < kColumns; ++k) {
    while (*c == ' ' || *c == '\t') ++c;
    if (!*c) break;
    const char* end = c;
    while (*end && *end != ' ' && *end != '\t') ++end;
    // atoi's rules: an optional sign, then digits up to the first other
    // character; kept modulo 256 as one byte (so no overflow).
    const char* d = c;
    bool neg = false;
    if (*d == '+' || *d == '-') neg = *d++ == '-';
    uint32_t v = 0;
    while (d < end && *d >= '0' && *d <= '9') v = v * 10u + static_cast<uint32_t>(*d++ - '0');
    out[k] = static_cast<uint8_t>(neg ? 0u - v : v);  // "." and any word give 0
    c = end;
  }
}

namespace {

// Clears a page and allocates its fields; an allocation failure is told
// with the caller's own line.
int32_t ClearPage(int32_t lPage, int32_t lCount, const char* szAllocLine) {
  SMcduPage& p = State().Pages[lPage];
  p.pfInit = p.pfQuit = p.pfLsk = p.pfClr = p.pfChk = nullptr;
  p.lRetPage = 0;
  for (McduLskAction& a : p.Lsk) a = McduLskAction{0, 0};
  p.lNbField = lCount;
  p.pField.reset();
  if (lCount > 0) {
    p.pField.reset(new (std::nothrow) SMcduField[static_cast<size_t>(lCount)]);
    if (!p.pField) {
      p.lNbField = 0;
      return News(kResPageRefused, szAllocLine);
    }
    for (int32_t k = 0; k < lCount; ++k) p.pField[k] = SMcduField{2, 0, 0, 0, -1, {}, nullptr};
  }
  for (McduPageProc& pr : p.Proc) pr = McduPageProc{0, nullptr};
  std::memset(p.cText, 0, sizeof p.cText);
  return 0;
}

}  // namespace

int32_t InitPageStruct(int32_t lPage, int32_t lCount) {
  if (!PageOk(lPage)) return News(kResPageRefused, Printf("Invalid page number: '%d'\n", lPage));
  return ClearPage(lPage, lCount, "(InitPageStruct) Error while allocating memory for a new page!\n");
}

int32_t LectPage(int32_t lPage, int32_t lCount) {
  if (!PageOk(lPage))
    return News(kResPageRefused, Printf("(LectPage) Illegal page number (#%d)!\n", lPage));
  McduState& s = State();
  if (!s.pHost || !AircraftOfEdition(s.pHost->lAircraftType)) return kResDriverFailed;
  const std::string folder =
      std::string(s.pHost->szRootDir) + "\\MCDU\\" + Traits::kPageFolder + "\\";
  const std::string list = folder + Traits::kPageFolder + ".INI";
  if (int32_t r = ClearPage(lPage, lCount, mcdu_traits::kLectPageAllocLine)) return r;
  char key[16];
  std::snprintf(key, sizeof key, "%d", lPage);
  char value[fmgs::kPathMax] = "";
  Fmgs00GetProfileString(kListSection, key, "", value, sizeof value, list.c_str());
  if (!value[0]) return News(kResPageRefused, Printf("Page MCDU n\xB0 %d not found.\n", lPage));
  const std::string name = value;
  SMcduPage& p = s.Pages[lPage];
  if (!EndsWithIni(name)) return ReadBin(p, folder + name);
  return ConvertIni(p, folder, name, list, key);
}

void SetPageLine(int32_t lPage, int32_t lLine, const char* szText, const char* szAttr,
                 const char* szGlyphs) {
  if (!PageOk(lPage)) {
    News(kResPageRefused, Printf("Invalid page number: '%d'\n", lPage));
    return;
  }
  if (lLine < 0 || lLine >= kLines) {
    News(kResPageRefused, Printf("Invalid line number: '%d'\n", lLine));
    return;
  }
  SMcduPage& p = State().Pages[lPage];
  const char* glyph = szGlyphs ? szGlyphs : "";
  bool textEnded = !szText, attrEnded = !szAttr;
  for (int32_t k = 0; k < kColumns; ++k) {
    // A text or attribute string shorter than the line: the text's missing
    // columns stay as they are, a missing attribute is white.
    const uint8_t c = textEnded ? 0xB7 : static_cast<uint8_t>(szText[k]);
    if (!textEnded && c == 0) textEnded = true;
    const char a = attrEnded ? ' ' : szAttr[k];
    if (!attrEnded && a == 0) attrEnded = true;
    if (textEnded || c == 0xB7) continue;  // '·' keeps the column, colour included
    const PageCell cell = ConvertPageCell(c, a, glyph);
    p.cText[lLine][k] = cell.cText;
    p.cColour[lLine][k] = cell.cColour;
  }
}

void SetLskAction(int32_t lPage, int32_t lSlot, int32_t lType, int32_t lValue) {
  if (!PageOk(lPage) || lSlot < 0 || lSlot >= Traits::kKeySlots) return;
  State().Pages[lPage].Lsk[lSlot] = McduLskAction{lType, lValue};
}

void SetPageField(int32_t lPage, int32_t lIndex, int32_t lFont, int32_t lCol, int32_t lLine,
                  int32_t lColour, int32_t lProc, const char* szMask, DataField* pField) {
  if (!PageOk(lPage)) return;
  SMcduPage& p = State().Pages[lPage];
  if (!p.pField || lIndex < 0 || lIndex >= p.lNbField) return;
  SMcduField& f = p.pField[lIndex];
  f.lFont = lFont;
  f.lCol = lCol;
  f.lLine = lLine;
  f.lColour = lColour;
  f.lProc = lProc;
  // At most 27 characters of the mask, always terminated.
  std::memset(f.szMask, 0, sizeof f.szMask);
  if (szMask) std::strncpy(f.szMask, szMask, sizeof f.szMask - 1);
  f.pDataField = pField;
}

void SetPageProc(int32_t lPage, int32_t k, int32_t lValue, PageFn pf) {
#ifdef FMGS_EDITION_A320
  if (!PageOk(lPage)) {
    Fmgs00DebugSend(State().lMcduModule, "Invalid page index #%d", lPage);
    return;
  }
  if (k < 0 || k >= kPageProcs) {
    Fmgs00DebugSend(State().lMcduModule, "Invalid proc index #%d", k);
    return;
  }
#else
  if (!PageOk(lPage) || k < 0 || k >= kPageProcs) return;
#endif
  State().Pages[lPage].Proc[k] = McduPageProc{lValue, pf};
}

void BeginPageListBatch() {
  McduState& s = State();
  s.bBatchList = true;
  s.BatchList.clear();
}

void EndPageListBatch() {
  McduState& s = State();
  s.bBatchList = false;
  if (s.BatchList.empty()) return;
  if (!px::profile::WriteKeys(px::NativePath(s.BatchListFile), kListSection, s.BatchList))
    for (const auto& entry : s.BatchList)
      Fmgs00DebugSend(s.lMcduModule, "Page list '%s' not updated for page %s\n",
                      s.BatchListFile.c_str(), entry.first.c_str());
  s.BatchList.clear();
}

void FreePages() {
  for (SMcduPage& p : State().Pages) {
    p.pField.reset();
    p.lNbField = 0;
  }
}

}  // namespace mcdu
