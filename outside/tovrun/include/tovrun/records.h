// Records that the framework runtime TovRun owns and hands to its terminal
// libraries. Members keep the order the terminal library knows them in;
// pointers are 8 bytes and no 32-bit byte offset is relied on.
#pragma once
#include <cstdint>
#include <cstring>

extern "C" {

struct TerminalRecord;
struct RuntimeRecord;

// A runtime string: a length byte, then the characters. A first byte of 255
// means the characters after it run up to a zero byte instead.
// An inline name inside a record holds such a string in a fixed field.
struct RtName {
  uint8_t acBytes[64];  // length byte, up to 62 characters, a zero
};

// TovRun's record of the simulation (the handle of every Ov00 call).
struct RuntimeRecord {
  int16_t sSystem;            // 4096 or 2: system kind for the terminal library
  char szProfile[512];        // runtime profile file
  int32_t lWindowDestroyed;   // set to 1 when the user closes a terminal window
  void* pStandIn;             // the stand-in's own state
};

struct ClipZone {
  int16_t sInUse;
  int32_t lLeft, lTop, lRight, lBottom;  // inclusive, buffer pixels
};

struct PlaneState {
  int16_t sSwap;      // set by the plane-mode codes 0 and 6
  int16_t sDrawSub;   // 1-based draw subplane
  int16_t sDisplay;   // subplane shown, negative when hidden, 0 never shown
};

// Font descriptor and width table of one font slot (slots 1 to 8).
struct FontMetrics {
  uint8_t acDescriptor[66];
  uint8_t acWidths[512];
};

// Call-backs the terminal library stores at open.
typedef int32_t (*GtApplyClipZonesFn)(TerminalRecord*);
typedef int32_t (*GtDrawShapeRecordFn)(TerminalRecord*, void* args);

// A symbol procedure of the simulation: draws one symbol character in the
// frame TovGeom has entered, through primitives of the terminal.
typedef void (*GtSymbolProc)(TerminalRecord*);

// The symbol set a symbol-string primitive (705) points to: its character
// frame (a 704 rectangle: corners x0, y0, x1, y1) and the procedures of the
// characters from '!' (33) on.
struct GtSymbolSet {
  float afFrame[4];
  int32_t lCount;
  const GtSymbolProc* ppProcs;
};

// Argument record of the shape call-back: one shape in pixel points.
struct GtShapeArgs {
  int8_t cKind;            // shape kind of the shape drawing
  int32_t lLineColour;
  uint8_t cFill;           // 1: filled
  int32_t lFillColour;
  int32_t lCount;          // points
  const int32_t* pPoints;  // x, y pairs
};
typedef int32_t (*GtReservedFn)(void);
typedef int32_t (*GtLoadImageFileFn)(const char* name, int32_t kind, TerminalRecord*);
typedef int32_t (*GtReadPixelFn)(TerminalRecord*, int32_t x, int32_t y);
typedef int32_t (*GtSelectPlaneFn)(TerminalRecord*, int32_t plane, int32_t code);
typedef int32_t (*GtSelectPlaneOneFn)(TerminalRecord*, int32_t plane);
typedef int32_t (*GtRefreshBoardFn)(TerminalRecord*, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*GtClearPlaneFn)(TerminalRecord*, int32_t plane, int32_t code);
typedef int32_t (*GtSetPlaneModesFn)(TerminalRecord*, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*GtEndImageFn)(TerminalRecord*);
typedef int32_t (*GtGetPlaneStateFn)(TerminalRecord*, int32_t plane);
typedef int32_t (*GtLoadPaletteFileFn)(const char* name, int32_t first, int32_t last,
                                       int32_t entry, int32_t ignored, TerminalRecord*);

enum { kGtClipZones = 9, kGtPlaneSlots = 6, kGtFontSlots = 8, kGtNamedFonts = 4 };

struct TerminalRecord {
  int32_t lReserved0;
  RuntimeRecord* pRuntime;
  int16_t sWindowNumber;
  int16_t sReserved10;
  int32_t lDevMinX, lDevMinY;
  int32_t lDevMaxX, lDevMaxY;
  int32_t lUserMin;
  int32_t lReserved32;
  int32_t lUserMaxX, lUserMaxY;
  int32_t lResolution;
  int32_t lReserved48, lReserved52;
  int32_t lImageX1, lImageY1, lImageX2, lImageY2;
  int16_t sReserved72;
  int16_t sZoneCount;
  int32_t alDefaultClip[4];              // left, top, right, bottom
  ClipZone aZone[kGtClipZones];
  int32_t alClip[4];                     // current clip rectangle
  float afProjIn[2];                     // point handed to the geometry library
  int32_t alProjOut[2];                  // pixel point it answers
  int16_t sSymLineColour, sSymFillColour;
  uint8_t cSymLineFlag, cSymFillFlag;
  int16_t sLineStyle;
  int16_t sLineWidth;
  int32_t lDashPattern;
  int16_t sCurrentPlane;
  // Plane states 1 to 5; index 0 belongs to plane 0 (the background plane).
  PlaneState aPlane[kGtPlaneSlots];
  int16_t sLastPlane, sLastSubplane;
  int32_t lTextCursorIndex;              // -1: none
  int32_t alTextCursor[2];
  FontMetrics* pFontMetrics;             // aFont below
  FontMetrics aFont[kGtFontSlots];
  void* pPaletteAnim;                    // 3072-byte animation table
  GtApplyClipZonesFn pfnApplyClipZones;
  GtDrawShapeRecordFn pfnDrawShapeRecord;
  GtReservedFn pfnReserved;
  GtLoadImageFileFn pfnLoadImageFile;
  GtReadPixelFn pfnReadPixel;
  GtSelectPlaneFn pfnSelectPlane;
  GtSelectPlaneOneFn pfnSelectPlaneCurrent;
  GtSelectPlaneOneFn pfnSelectPlaneKeep;
  GtRefreshBoardFn pfnRefreshBoard;
  GtClearPlaneFn pfnClearPlane;
  GtSetPlaneModesFn pfnSetPlaneModes;
  GtEndImageFn pfnEndImage;
  GtGetPlaneStateFn pfnGetPlaneState;
  GtLoadPaletteFileFn pfnLoadPaletteFile;
  char aszFontName[kGtNamedFonts][9];    // names asked for
  char aszFontLoaded[kGtNamedFonts][9];  // names last loaded
  int16_t sReserved7484;
  void* pWindow;                         // the terminal library's window
  int16_t sSlot;
};

// Parameter block of a primitive: 16-byte slots, slot k (from 1) at byte
// 2 + 16 (k - 1). A slot holds an int16, a float, a point (two floats), a
// colour (three int16), a point array (int16 kind, int16 count, a pointer at
// byte 4) or, at its fifth byte, a pointer to a runtime string.
enum { kGtParamSlots = 16, kGtParamBytes = 2 + 16 * kGtParamSlots };

struct PrimitiveRecord {
  int32_t lReserved0;
  uint16_t usCode;
  const void* pSymbolProcs;  // GtSymbolSet of a symbol string (705)
  int16_t sSubtype;
  uint8_t* pParams;
  RtName name;   // file, font or symbol name
  RtName name2;  // second name (palette file of an image primitive)
};

struct StateRecord {
  int16_t sPlaneWord;  // primitive 707: 1, or 0 for plane 0
  int16_t sFlags;      // parameters passed by reference or to complete
};

}  // extern "C"
