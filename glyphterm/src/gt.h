// Internal state of the graphics terminal: windows, planes, colours, fonts.
#pragma once
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "front.h"
#include "glyphterm/glyphterm.h"
#include "raster.h"

namespace gt {

enum {
  kSlots = 60,
  kSprites = 50,
  kMaxPixels = 16 * 1024 * 1024,  // largest picture a terminal makes
  kBackground = 0,                // logical colour of the background
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0, flag = 0;  // flag 1: reserved (animatable)
  bool SameColour(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Animation record of one logical colour.
struct AnimEntry {
  int16_t kind;    // 0 none, 1 blink, n > 1 cycle of n entries
  int16_t period;  // ticks; the sign of a cycle gives its direction
};

// The 3072-byte table held by the terminal record.
struct PaletteAnimTable {
  AnimEntry entry[256];
  uint8_t first[256][4];
  uint8_t second[256][4];
};
static_assert(sizeof(PaletteAnimTable) == 3072, "animation table is 3072 bytes");

struct FontSlot {
  std::string name;        // file it was loaded from (or asked for)
  int32_t planes = 0;      // sheets: 0 while empty
  int32_t sheetW = 0, sheetH = 0;
  std::vector<uint8_t> sheet[2];  // 255 ink, 0 paper; row index counts stored rows from the bottom
  int32_t cellW = 0, cellH = 0, boxW = 0, boxH = 0;
  int32_t accentDrop = 0, accentBase = 0, accentH = 0;
  void Clear() { *this = FontSlot{}; }
};

// A glyph inside a font slot's sheet.
struct GlyphRef {
  const FontSlot* slot = nullptr;
  int32_t sheet = 0, x = 0, y = 0, w = 0, h = 0;  // y: first stored row (from the bottom)
  bool Ok() const { return slot && w > 0 && h > 0; }
};

struct BoardWindow {
  TerminalRecord* term = nullptr;
  int32_t slot = 0;

  // Profile values (rotated ones already exchanged).
  std::string title, icon;
  int32_t windowx = 0, windowy = 0, windowing = 0, drawing = 0, rotate = 0, style = 0;
  int32_t physx = 0, physy = 0, physdx = 0, physdy = 0;
  int32_t virtdx = 0, virtdy = 0, userdx = 0, userdy = 0, drawdx = 0, drawdy = 0;
  int32_t timerMs = 70, paletteTens = 0, paletteUnits = 0, spriteTens = 0, spriteUnits = 0;
  int32_t efface = 0, image = 0, fonte = 1, cursor = 1;
  int32_t borderX = 1, borderY = 1, captionH = 0;
  int32_t outerW = 0, outerH = 0;

  // Scale factors x 16384 (user to virtual).
  int32_t scaleX = 16384, scaleY = 16384;
  bool scaled = false;

  // Planes and buffers.
  int32_t planes = 0;
  int32_t sub[4] = {1, 1, 1, 1};
  int32_t first = 0;
  bool direct = false;
  std::vector<Raster> buf[4];
  int32_t displayed[4] = {0, 0, 0, 0};  // 0-based; complement when hidden
  int32_t drawPlane = 0, drawIndex = 0;
  Raster rotated;
  bool surfacesOk = false;
  bool clipActive = false;

  // Colours: the window's logical palette, its colour map and the inverse.
  Rgb pal[256];
  Rgb initial[256];  // colours at creation
  uint8_t cmap[256], inv[256];
  bool full = false;  // entries 8 to 255 may change

  // Scrolled view.
  bool hbar = false, vbar = false, moving = false;
  int32_t hscroll = 0, vscroll = 0, hrange = 0, vrange = 0;
  int32_t clientW1 = 0, clientH1 = 0;  // client size less one (stretched view)

  // Input: screen position (move messages), points of the last mouse move.
  int32_t screenX = 0, screenY = 0;
  int16_t mouseDevice[2] = {0, 0}, mouseUser[2] = {0, 0};

  // Frame rate: images painted, images since the caption was set, and when
  // (seconds of the day).
  int32_t imagesTotal = 0, imagesRecent = 0;
  double imageTime = 0;

  // Palette animation timer.
  int32_t timerId = 0;       // current identifier, 0 while none runs or while suspended
  bool timerRunning = false;
  uint32_t timerLast = 0;
  int32_t ticks = 0;
  bool realise = true;

  Raster sprites[kSprites];
  FontSlot named[4];  // font slots 5 to 8

  Raster* DrawBuffer();
  Raster* Buffer(int32_t plane, int32_t index);
  Raster* DisplayBuffer();
  PaletteAnimTable* Anim() { return term ? static_cast<PaletteAnimTable*>(term->pPaletteAnim) : nullptr; }
  uint8_t Index(int32_t logical) const { return cmap[logical & 255]; }
};

struct Library {
  BoardWindow* slots[kSlots] = {};
  bool closing = false, systemKind = false, messageFlag = true, cursorWrap = false;
  bool captured = false;  // a button is held over a window
  bool symbolActive = false;  // a symbol string is drawn: its colour overrides hold
  bool onSecond = false;  // the wrapped cursor is on the second screen
  int32_t cursorX = -1, cursorY = 0;  // last cursor seen by the pump, x < 0 before
  float unit[37][2] = {};
  float step = 0.17453292f;
  double pi = 3.141592654;
  FontSlot shared[5];  // slots 0 to 4
  int32_t namedTurn = 0;
};

Library& Lib();
BoardWindow* WindowOf(TerminalRecord* term);

// Logical colour check: primitives name colours 0 to 255.
inline bool ValidColour(int32_t c) { return c >= 0 && c <= 255; }

// Profile and lifecycle.
int32_t OpenBoard(TerminalRecord* term);
void BindTerminal(TerminalRecord* term, BoardWindow* w);
void DestroyWindow(BoardWindow* w);
void LayoutScrollBars(BoardWindow* w);

// Colours and surfaces.
void InitColours(BoardWindow* w);
bool InitSurfaces(BoardWindow* w);
extern const Rgb kInitialPalette[256];
extern const uint8_t kColourMap[256];

// Planes, buffers and refresh.
int32_t SelectPlane(TerminalRecord* term, int32_t plane, int32_t code);
int32_t SelectPlaneCurrent(TerminalRecord* term, int32_t plane);
int32_t SelectPlaneKeep(TerminalRecord* term, int32_t plane);
int32_t GetPlaneState(TerminalRecord* term, int32_t plane);
int32_t ClearPlane(TerminalRecord* term, int32_t plane, int32_t code);
int32_t SetPlaneModes(TerminalRecord* term, int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5);
int32_t RefreshBoard(TerminalRecord* term, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5);
int32_t EndImage(TerminalRecord* term);
int32_t ReadPixel(TerminalRecord* term, int32_t x, int32_t y);
void MarkDirty(const Rect& r, Raster* buf, BoardWindow* w);
void DrawSprite(int32_t x, int32_t y, int32_t number, TerminalRecord* term);
// In-use clip zones of the record (right and bottom inclusive).
std::vector<Rect> InUseZones(const TerminalRecord* term);
int32_t ApplyClipZones(TerminalRecord* term);

// Palettes, animation, images and sprites.
int32_t LoadPaletteFile(const char* name, int32_t a, int32_t b, int32_t c, int32_t ignored,
                        TerminalRecord* term);
void SetPaletteEntry(BoardWindow* w, int32_t mode, int32_t logical, int32_t r, int32_t g, int32_t b);
void SetPaletteRun(BoardWindow* w, int32_t entry, int32_t period, int32_t mode);
void UpdateAnimTimer(BoardWindow* w);
void AnimatePaletteTick(BoardWindow* w);
void ServiceTimers();
int32_t LoadImageFile(const char* name, int32_t kind, TerminalRecord* term);
int32_t LoadSprite(const char* name, int32_t number, TerminalRecord* term);
void Prim710(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);

// Fonts and text.
void LoadFonts(const char* const names[4], TerminalRecord* term);
int32_t NormaliseFontCode(int32_t code);
void DrawText(const uint8_t* text, int32_t x, int32_t y, int32_t advX, int32_t advY, int32_t cw,
              int32_t ch, int32_t font, int32_t colour, TerminalRecord* term);
struct PageArgs {
  int32_t x = 0, y = 0;
  int32_t charSpacing = 0, lineSpacing = 0, justify = 1, tabStep = 0, boxWidth = 0, pitch = -1;
  int32_t font = 1001, colour = 1;
  bool wrap = false;
};
// Lays out and draws a page; answers the y below the page.
int32_t DrawTextPage(const uint8_t* bytes, size_t count, const PageArgs& a, TerminalRecord* term);
int32_t LoadTextPage(const char* section, const char* file, const PageArgs& a, TerminalRecord* term);
void Prim717(const PrimitiveRecord* prim, TerminalRecord* term);
void Prim963(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
// Font code of a named font: its slot among the terminal's four (taken in
// turn when none is free), loaded; 100 more for the alternate form.
int32_t NamedFontCode(TerminalRecord* term, const std::string& name, bool alternate);

// Shape drawing. Points are pixel pairs of the current draw buffer; kinds:
// 0 fill only, 1 closed outline, 2 open polyline, 3 points, 4 segments,
// 5 fan, -1..-10 gradient of type |kind|, below -10 gradient |kind + 10|
// with an outline.
inline constexpr int32_t kShapePoints = 2000;
int32_t DrawShape(TerminalRecord* term, int32_t kind, int32_t line, bool fill, int32_t fillColour,
                  const int32_t (*pts)[2], int32_t n);
void DrawLines(TerminalRecord* term, int32_t kind, int32_t colour, const int32_t (*pts)[2], int32_t n);
void GradientFill(TerminalRecord* term, bool outline, int32_t a, int32_t b, int32_t type,
                  const Rect& box, const int32_t (*pts)[2], int32_t n);
void DrawEllipse(TerminalRecord* term, int32_t kind, int32_t line, bool fill, int32_t fillColour,
                 int32_t x, int32_t y, int32_t r);
// Vector primitives 702, 703, 704/718 and 705, and the shape call-back.
int32_t DrawShapeRecord(TerminalRecord* term, void* args);
void DrawPolyShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
void DrawArcShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
void DrawRectShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
void DrawSymbols(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
// A filled rectangle in a logical colour, marked dirty.
void FillBox(TerminalRecord* term, const Rect& r, int32_t colour);

// Files through the runtime: suffix, existence (2200 when missing), open.
FILE* OpenRuntimeFile(TerminalRecord* term, const char* name, int32_t kind, std::string* shown);
void News(TerminalRecord* term, int32_t code, const char* text);
// A file that opens but cannot be used (cut short, or not of its kind),
// named by its suffixed name.
void FileRefused(TerminalRecord* term, const std::string& shown);

// Parameter-block access.
struct Params {
  const uint8_t* p;
  int16_t I16(int k, int word = 0) const;
  float F(int k, int index = 0) const;
  void SetI16(int k, int16_t v, int word = 0) const;
  void SetF(int k, float v, int index = 0) const;
  const uint8_t* Ptr(int k) const;  // pointer at the slot's fifth byte
};
// Bytes of a runtime string (length first, or 255 and zero-terminated).
std::string RtText(const uint8_t* s, size_t limit = 5000);
std::string NameText(const RtName& n);

}  // namespace gt
