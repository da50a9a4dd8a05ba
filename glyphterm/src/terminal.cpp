// The terminal interface: library start and shut-down, opening a terminal
// window from the runtime's profile, binding the terminal record.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gt.h"
#include "px/profile.h"
#include "tovgeom/tovgeom.h"
#include "tovrun/tovrun.h"

namespace gt {

// The one Library all functions here share. Being a local static, it is built at the first call,
// whatever the order in which other statics start up.
Library& Lib() {
  static Library lib;
  return lib;
}

BoardWindow* WindowOf(TerminalRecord* term) {
  if (!term || !term->pWindow) return nullptr;
  auto* w = static_cast<BoardWindow*>(term->pWindow);
  // Only a window of the table counts (a stale pointer is never followed).
  for (BoardWindow* s : Lib().slots)
    if (s == w) return w;
  return nullptr;
}

// The text goes in as an argument of "%s", not as the format, because it may hold a '%' copied
// from a profile value.
void News(TerminalRecord* term, int32_t code, const char* text) {
  Ov00NewsSend(1, code, term ? term->pRuntime : nullptr, "%s", text);
}

void FileRefused(TerminalRecord* term, const std::string& shown) {
  Ov00NewsSend(1, 2200, term ? term->pRuntime : nullptr, "File not valid '%s' \n", shown.c_str());
}

// Works on a copy of the name, cut to 511 characters, so that Ov00UfSuffix can change it. Returns
// null for an empty name, a missing file or a failed open; otherwise the caller must close the
// file.
FILE* OpenRuntimeFile(TerminalRecord* term, const char* name, int32_t kind, std::string* shown) {
  if (!name || !*name) return nullptr;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s", name);
  Ov00UfSuffix(buf, sizeof buf, kind);
  // Set before the existence test, so the caller has the completed name for its own messages even
  // when null comes back. It stays untouched only for a null or empty name.
  if (shown) *shown = buf;
  RuntimeRecord* rt = term ? term->pRuntime : nullptr;
  if (!Ov00FicExist(buf, rt)) {
    Ov00NewsSend(1, 2200, rt, "File not found '%s' \n", buf);
    return nullptr;
  }
  return Ov00FopenEx(buf, "rb", rt, nullptr);
}

// Slots count from 1, are 16 bytes long and follow a 2-byte head: slot 3, word 1 lies at byte 2 +
// 32 + 2 = 36. Null p or a slot out of range reads as 0; word itself is not checked. The copy by
// memcpy is needed because the 2-byte head leaves wider values unaligned.
int16_t Params::I16(int k, int word) const {
  int16_t v = 0;
  if (p && k >= 1 && k <= kGtParamSlots) std::memcpy(&v, p + 2 + 16 * (k - 1) + 2 * word, 2);
  return v;
}
float Params::F(int k, int index) const {
  float v = 0;
  if (p && k >= 1 && k <= kGtParamSlots) std::memcpy(&v, p + 2 + 16 * (k - 1) + 4 * index, 4);
  // NaN and infinities become 0, so callers can calculate with the result without testing it.
  return std::isfinite(v) ? v : 0.0f;
}
// Writes into the caller's parameter block, which is how results go back; the method is const
// because only the pointed-to bytes change. A slot out of range is ignored.
void Params::SetI16(int k, int16_t v, int word) const {
  if (p && k >= 1 && k <= kGtParamSlots)
    std::memcpy(const_cast<uint8_t*>(p) + 2 + 16 * (k - 1) + 2 * word, &v, 2);
}
void Params::SetF(int k, float v, int index) const {
  if (p && k >= 1 && k <= kGtParamSlots)
    std::memcpy(const_cast<uint8_t*>(p) + 2 + 16 * (k - 1) + 4 * index, &v, 4);
}
// The pointer starts at byte 4 of the slot and takes sizeof v bytes, so with 8-byte pointers it
// fills bytes 4 to 11 of the 16.
const uint8_t* Params::Ptr(int k) const {
  const uint8_t* v = nullptr;
  if (p && k >= 1 && k <= kGtParamSlots) std::memcpy(&v, p + 2 + 16 * (k - 1) + 4, sizeof v);
  return v;
}

// Two codings: a first byte of 255 means terminated text follows, any other value is the length.
// The bytes 3, 'A', 'B', 'C' give "ABC". The limit caps both forms, so a length byte of 200 under
// a limit of 80 reads 80 characters.
std::string RtText(const uint8_t* s, size_t limit) {
  if (!s) return {};
  if (s[0] == 255) {
    const char* t = reinterpret_cast<const char*>(s + 1);
    return std::string(t, strnlen(t, limit));
  }
  return std::string(reinterpret_cast<const char*>(s + 1), std::min<size_t>(s[0], limit));
}

// Same coding as RtText, but bounded by the fixed array of the name, so a length byte larger than
// the array cannot read past it.
std::string NameText(const RtName& n) {
  size_t len = n.acBytes[0];
  if (len == 255) {
    const char* t = reinterpret_cast<const char*>(n.acBytes + 1);
    return std::string(t, strnlen(t, sizeof n.acBytes - 1));
  }
  return std::string(reinterpret_cast<const char*>(n.acBytes + 1),
                     std::min(len, sizeof n.acBytes - 1));
}

namespace {

// "message" of section "SYSTEM": the buffer holds "OFF" and its terminator.
void ReadSystemProfile(RuntimeRecord* rt) {
  char buf[4] = "";
  Ov00GetProfileString("SYSTEM", "message", "", buf, sizeof buf, rt ? rt->szProfile : "", rt);
  // Only an exact upper-case "OFF" clears the flag; the empty default sets it.
  Lib().messageFlag = std::strcmp(buf, "OFF") != 0;
}

// Reads the keys of one profile section. The section must be filled in before the first read;
// without a runtime record the profile name is empty.
struct BoardProfile {
  RuntimeRecord* rt;
  std::string section;
  std::string Str(const char* key, const char* def, int32_t size = 256) const {
    // Zero-filled, so the buffer is a valid empty text even if the call writes nothing into it.
    std::vector<char> buf(size, 0);
    Ov00GetProfileString(section.c_str(), key, def, buf.data(), size, rt ? rt->szProfile : "", rt);
    return buf.data();
  }
  int32_t Int(const char* key, const char* def) const {
    return px::profile::ParseInt(Str(key, def, 64));
  }
  // A position or size in pixels, held within +-kPixelLimit so that the
  // window, scroll-bar and surface arithmetic stays inside 32 bits.
  int32_t Pixels(const char* key, bool size) const {
    // Only a size is also kept from going negative: "-5" gives 0 for physdx but stays -5 for
    // windowx, and 40000 becomes 32767 for both.
    return std::clamp(Int(key, "0"), size ? 0 : -kPixelLimit, kPixelLimit);
  }
  static constexpr int32_t kPixelLimit = 32767;
};

// Reads the section, turns the geometry if asked, creates the front's window and then works out
// the scale. profVirt and profUser return the sizes as they were before the turn, because
// OpenBoard sets the record's limits from them.
void CreateBoardWindow(BoardWindow* w, const BoardProfile& p, int32_t profVirt[2], int32_t profUser[2]) {
  w->title = p.Str("title", "", 256);
  w->icon = p.Str("icon", "", 256);
  w->windowx = p.Pixels("windowx", false);
  w->windowy = p.Pixels("windowy", false);
  w->screenX = w->windowx;
  w->screenY = w->windowy;
  w->physdx = p.Pixels("physdx", true);
  w->physdy = p.Pixels("physdy", true);
  w->physx = p.Pixels("physx", false);
  w->physy = p.Pixels("physy", false);
  w->rotate = p.Int("rotate", "0") == 1;
  // A library-wide setting: one board that asks for it turns it on for all, and no board turns it
  // off here.
  if (p.Int("cursinv", "0") == 1) Lib().cursorWrap = true;
  w->drawing = p.Int("drawing", "0");
  w->windowing = p.Int("windowing", "0");
  w->style = p.Int("style", "0");
  w->drawdx = p.Pixels("drawdx", true);
  w->drawdy = p.Pixels("drawdy", true);
  w->virtdx = p.Pixels("virtdx", true);
  w->virtdy = p.Pixels("virtdy", true);
  w->userdx = p.Pixels("userdx", true);
  w->userdy = p.Pixels("userdy", true);
  w->cursor = p.Int("cursor", "1");
  w->fonte = p.Int("fonte", "1");
  w->efface = p.Int("efface", "0");
  w->timerMs = p.Int("timer", "70");
  int32_t palette = p.Int("palette", "0");
  int32_t sprite = p.Int("sprite", "0");
  w->image = p.Int("image", "0");
  // A user size of 0 means the virtual size (the window is then unscaled).
  if (w->userdx <= 0) w->userdx = w->virtdx;
  if (w->userdy <= 0) w->userdy = w->virtdy;
  // Must stand after the user size defaults and before the swaps, so that it holds complete,
  // unturned sizes.
  profVirt[0] = w->virtdx;
  profVirt[1] = w->virtdy;
  profUser[0] = w->userdx;
  profUser[1] = w->userdy;

  if (w->rotate) {
    // Copies of the unturned values, as the swaps below overwrite the sizes that the new position
    // is built from.
    int32_t physx = w->physx, physy = w->physy, physdy = w->physdy, userdy = w->userdy;
    std::swap(w->physdx, w->physdy);
    std::swap(w->virtdx, w->virtdy);
    std::swap(w->userdx, w->userdy);
    std::swap(w->drawdx, w->drawdy);
    w->physy = physx;
    // The distance left beyond the area's far edge becomes its new x. With userdy 480, physy 10
    // and physdy 200, physx becomes 480 - 10 - 200 = 270.
    w->physx = userdy - physy - physdy;
  }

  FrontMetrics m = Front().Metrics();
  w->borderX = m.borderX > 0 ? m.borderX : 1;
  w->borderY = m.borderY > 0 ? m.borderY : 1;
  uint32_t style;
  // Modes 0 and 4 get the same style. Mode 4 is then stored as 1, so that LayoutScrollBars, which
  // acts on mode 1 alone, handles it from here on.
  if (w->windowing == 0 || w->windowing == 4) {
    style = 0x90800000u;
    if (w->windowing == 4) w->windowing = 1;
  } else {
    style = 0x90840000u;
    int32_t extra = w->windowing != 1 ? 1 : 0;
    w->borderX = m.frameX + extra;
    w->borderY = m.frameY + extra;
  }
  w->captionH = 0;
  if (!w->title.empty()) {
    style |= 0x00CA0000u;
    w->captionH = m.caption;
  }
  // physdx and physdy are the inner area, and the front wants the outer one: 640 wide with a
  // border of 4 gives 648. The height also takes in the caption, 0 without a title.
  w->outerW = w->physdx + 2 * w->borderX;
  w->outerH = w->physdy + 2 * w->borderY + w->captionH;
  int32_t cursor = w->cursor;
  // Only the value handed to the front is corrected; w->cursor keeps what the profile said.
  if (cursor < 0 || cursor > 14) cursor = 1;

  FrontWindowDesc desc;
  desc.slot = w->slot;
  desc.caption = w->title;
  desc.icon = w->icon;
  desc.x = w->windowx;
  desc.y = w->windowy;
  desc.w = w->outerW;
  desc.h = w->outerH;
  desc.style = style;
  desc.topmost = w->style == 1;
  desc.cursor = cursor;
  Front().Create(w, desc);

  // 0 means as large as the buffer. Done after the turn, so both sizes have the same orientation.
  if (w->drawdx == 0) w->drawdx = w->virtdx;
  if (w->drawdy == 0) w->drawdy = w->virtdy;
  // The profile packs two settings into one number: 13 means full with units 3, and 3 means units
  // 3 alone. The sprite value is split the same way.
  if (palette >= 10) {
    w->full = true;
    palette -= 10;
  }
  w->paletteTens = w->full ? 1 : 0;
  w->paletteUnits = palette;
  w->spriteTens = sprite >= 10 ? 1 : 0;
  w->spriteUnits = sprite >= 10 ? sprite - 10 : sprite;
  w->fonte = w->fonte;

  // A missing user or virtual size would divide by zero; the scale then keeps the value it had.
  if (w->virtdx > 0 && w->virtdy > 0 && w->userdx > 0 && w->userdy > 0) {
    // Fixed point with 16384 as 1.0: a virtual width of 640 shown 1280 wide gives 8192, or one
    // half. With sizes up to kPixelLimit the result is at most 536854528 and fits 32 bits.
    w->scaleX = static_cast<int32_t>(int64_t{w->virtdx} * 16384 / w->userdx);
    w->scaleY = static_cast<int32_t>(int64_t{w->virtdy} * 16384 / w->userdy);
  }
  w->scaled = !(w->virtdx == w->userdx && w->virtdy == w->userdy);
}

}  // namespace

// Fits the visible area to the part of the drawing area that remains behind physx and physy, and
// adds a scroll bar for each direction that does not show completely. Needs the borders and
// caption height set by CreateBoardWindow.
void LayoutScrollBars(BoardWindow* w) {
  if (w->windowing != 1) return;
  FrontMetrics m = Front().Metrics();
  int32_t availX = w->drawdx - w->physx, availY = w->drawdy - w->physy;
  if (w->physdx > availX) w->physdx = std::max(availX, 1);
  if (w->physdy > availY) w->physdy = std::max(availY, 1);
  if (w->physdx == availX && w->physdy == availY) {
    w->hbar = w->vbar = false;
    w->hscroll = w->vscroll = 0;
    w->hrange = w->vrange = 0;
    Front().ScrollBars(w, false, false, 0, 0);
    return;
  }
  // Twice, because one bar takes room and can make the other necessary. Take 600 by 400 available,
  // 600 by 300 visible and bars of 16: the first pass adds the vertical bar and leaves a width of
  // 584, and only the second sees 584 < 600 and adds the horizontal one.
  for (int pass = 0; pass < 2; ++pass) {
    // The flag keeps the bar's thickness from being taken off again in the second pass or a later
    // call.
    if (!w->hbar && w->physdx < availX) {
      w->hbar = true;
      w->physdy -= m.hscrollH;
    }
    if (!w->vbar && w->physdy < availY) {
      w->vbar = true;
      w->physdx -= m.vscrollW;
    }
    if (w->physdx < 1) w->physdx = 1;
    if (w->physdy < 1) w->physdy = 1;
    // Adds back what the bar took from the visible area: 584 + 16 keeps the outer window as wide
    // as it was.
    w->outerW = w->physdx + (w->vbar ? m.vscrollW : 0) + 2 * w->borderX;
    w->outerH = w->physdy + (w->hbar ? m.hscrollH : 0) + 2 * w->borderY + w->captionH;
    w->moving = true;
    Front().MoveResize(w, w->windowx, w->windowy, w->outerW, w->outerH);
    w->moving = false;
    // The range is the number of hidden pixels, 600 - 584 = 16 in the case above.
    w->hrange = std::max(availX - w->physdx, 0);
    w->vrange = std::max(availY - w->physdy, 0);
    Front().ScrollBars(w, w->hbar, w->vbar, w->hrange, w->vrange);
  }
  // The range may have shrunk since the last layout, and an old position must not point beyond it.
  w->hscroll = std::min(w->hscroll, w->hrange);
  w->vscroll = std::min(w->vscroll, w->vrange);
}

// Takes the lowest free slot, reads the board's section, creates the window and its surfaces and
// lays out the bars. Returns the slot, or -1 with a message sent. Both refusals come before
// anything is allocated, so they leave nothing to undo.
int32_t OpenBoard(TerminalRecord* term) {
  Library& lib = Lib();
  int32_t slot = -1;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (!lib.slots[i]) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    News(term, 4401, "Max number of windows is use \n");
    return -1;
  }
  BoardProfile p{term->pRuntime, {}};
  char section[32];
  int32_t n = term->sWindowNumber;
  // One-digit numbers get a leading zero: 3 reads [BOARD03], 12 reads [BOARD12].
  std::snprintf(section, sizeof section, "BOARD%s%d", n >= 0 && n < 10 ? "0" : "", n);
  p.section = section;

  // The buffers' size: without one ("virtdx" or "virtdy" missing, 0, negative
  // or not a number) the record's device maximum would fall below its
  // minimum and nothing could be drawn. A bad value is reported with its
  // section and the terminal is not opened.
  for (const char* key : {"virtdx", "virtdy"}) {
    if (p.Pixels(key, true) >= 1) continue;
    char text[160];
    std::snprintf(text, sizeof text, "Bad value '%.40s' of %s in [%s]: a size of 1 to %d pixels \n",
                  p.Str(key, "", 64).c_str(), key, section, BoardProfile::kPixelLimit);
    News(term, 4402, text);
    return -1;
  }

  auto* w = new BoardWindow;
  w->slot = slot;
  w->term = term;
  // From here the slot table holds the window, and DestroyWindow is what releases both.
  lib.slots[slot] = w;

  int32_t planes = std::clamp(p.Int("planes", "0"), 0, 3);
  w->planes = planes;
  // Plane 0 has a single buffer whatever the profile says; the others have one or two, and one
  // when their key is missing.
  w->sub[0] = 1;
  for (int32_t i = 1; i <= planes; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "subplanes_%s%d", i < 10 ? "0" : "", i);
    w->sub[i] = std::clamp(p.Int(key, "1"), 1, 2);
  }
  int32_t profVirt[2], profUser[2];
  CreateBoardWindow(w, p, profVirt, profUser);
  term->pWindow = w;
  term->sSlot = static_cast<int16_t>(slot);
  term->lDevMinX = term->lDevMinY = 0;
  // Limits are inclusive: a width of 640 gives 0 to 639. The user limits count from lUserMin, so a
  // minimum of 1 gives 1 to 640.
  term->lDevMaxX = profVirt[0] - 1;
  term->lDevMaxY = profVirt[1] - 1;
  term->lUserMaxX = term->lUserMin + profUser[0] - 1;
  term->lUserMaxY = term->lUserMin + profUser[1] - 1;

  if (!InitSurfaces(w)) {
    char text[64];
    std::snprintf(text, sizeof text, "Problem Init Window n\xB0%d \n", slot);
    News(term, 4402, text);
  }
  LayoutScrollBars(w);
  return slot;
}

// Puts the record into its starting state and connects it to the library through function
// pointers. It runs after OpenBoard, and pRuntime must be set because Ov09Init receives it.
void BindTerminal(TerminalRecord* term, BoardWindow* w) {
  term->pWindow = w;
  term->sReserved10 = 0;
  term->lResolution = 96;
  term->lReserved48 = term->lReserved52 = 0;
  term->sLineWidth = 1;
  term->sLineStyle = 0;
  term->lDashPattern = 0xFFFF;
  std::memset(term->aszFontName, 0, sizeof term->aszFontName);
  std::memset(term->aszFontLoaded, 0, sizeof term->aszFontLoaded);
  term->sReserved7484 = 3;
  term->pFontMetrics = term->aFont;
  term->lTextCursorIndex = -1;
  Ov09Init(0, 0, term->pRuntime, term);
  const char* empty[4] = {"", "", "", ""};
  LoadFonts(empty, term);
  // Releases the table of an earlier opening. The field must therefore be null or come from malloc
  // or calloc when a record is first bound.
  std::free(term->pPaletteAnim);
  term->pPaletteAnim = std::calloc(1, sizeof(PaletteAnimTable));
  for (int32_t i = 1; i <= 5; ++i) {
    term->aPlane[i].sDrawSub = 1;
    term->aPlane[i].sDisplay = 1;
    term->aPlane[i].sSwap = 0;
  }
  // Plane 0 gets its own starting values, as the loop above covers only planes 1 to 5.
  term->aPlane[0] = {0, 1, 1};
  term->sCurrentPlane = 1;
  term->pfnApplyClipZones = ApplyClipZones;
  term->pfnDrawShapeRecord = DrawShapeRecord;
  // Keeps the entry callable: it does nothing and returns 0.
  term->pfnReserved = [] { return int32_t{0}; };
  term->pfnLoadImageFile = LoadImageFile;
  term->pfnReadPixel = ReadPixel;
  term->pfnSelectPlane = SelectPlane;
  term->pfnSelectPlaneCurrent = SelectPlaneCurrent;
  term->pfnSelectPlaneKeep = SelectPlaneKeep;
  term->pfnRefreshBoard = RefreshBoard;
  term->pfnClearPlane = ClearPlane;
  term->pfnSetPlaneModes = SetPlaneModes;
  term->pfnEndImage = EndImage;
  term->pfnGetPlaneState = GetPlaneState;
  term->pfnLoadPaletteFile = LoadPaletteFile;
}

// The front goes first, while the window is still whole, and the memory last. The record is
// written to, so it must live at least as long as its window. Clearing the slot and pWindow makes
// WindowOf return null afterwards.
void DestroyWindow(BoardWindow* w) {
  if (!w) return;
  Front().Destroy(w);
  Library& lib = Lib();
  // The slot is cleared only if it really holds this window, so another one's entry is never lost.
  if (w->slot >= 0 && w->slot < kSlots && lib.slots[w->slot] == w) lib.slots[w->slot] = nullptr;
  if (w->term) {
    std::free(w->term->pPaletteAnim);
    w->term->pPaletteAnim = nullptr;
    w->term->pWindow = nullptr;
  }
  delete w;
}

}  // namespace gt

using namespace gt;

extern "C" {

// Selects by code: 1001 starts the library, 1 opens a terminal, 0 closes it and 1000 shuts
// everything down. Other codes do nothing and return 0.
int32_t Ov01Init(int32_t code, int32_t, RuntimeRecord* rt, TerminalRecord* term) {
  Library& lib = Lib();
  switch (code) {
    case 1001: {
      lib.systemKind = rt && (rt->sSystem == 4096 || rt->sSystem == 2);
      // Directions every 10 degrees as (cos, sin), so entry 9 points to 90 degrees.
      for (int i = 0; i < 36; ++i) {
        double a = i * 10.0 * 3.141592654 / 180.0;
        lib.unit[i][0] = static_cast<float>(std::cos(a));
        lib.unit[i][1] = static_cast<float>(std::sin(a));
      }
      // Entry 36 is copied, not calculated, so that a full circle ends exactly on its first point
      // without a rounding gap.
      lib.unit[36][0] = lib.unit[0][0];
      lib.unit[36][1] = lib.unit[0][1];
      // The table's step of 10 degrees in radians.
      lib.step = 0.17453292f;
      lib.pi = 3.141592654;
      ReadSystemProfile(rt);
      return 0;
    }
    case 1: {
      if (lib.closing || !term) return 0;
      // A runtime already in the record wins over the argument.
      if (!term->pRuntime) term->pRuntime = rt;
      if (OpenBoard(term) < 0) return 4402;
      BindTerminal(term, static_cast<BoardWindow*>(term->pWindow));
      return 0;
    }
    case 0:
      // A second close finds no window, since the first cleared pWindow, and does nothing.
      if (BoardWindow* w = WindowOf(term)) DestroyWindow(w);
      return 0;
    case 1000:
      if (lib.closing) return 0;
      for (BoardWindow*& s : lib.slots)
        if (s) DestroyWindow(s);
      // Refuses later openings and a second shut-down. Code 1001 does not lift it.
      lib.closing = true;
      for (FontSlot& f : lib.shared) f.Clear();
      return 0;
    default:
      return 0;
  }
}

}  // extern "C"
