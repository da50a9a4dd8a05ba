// Value formats and masks of the MCDU: a data field's value printed through
// its mask for the screen, and a scratchpad entry read into a value.
//
//   mcdu::ValueContext ctx{.lTransAlt = 18000};
//   char text[mcdu::kMaskSize] = "#####";
//   mcdu::FormatFieldValue(ctx, text, 20, FIELD_VALUE, &alt);   // "FL350"
//   mcdu::ParseEntry(ctx, field, nbField, &dataField, work, value);
//
// Both are pure: everything they read comes through their arguments and the
// context, and neither depends on the process locale (the windows of the
// same process may set one). Texts are Windows-1252 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/planner_datafield.h"

namespace mcdu {

// A mask holds at most 27 characters; its copy is a buffer of this size.
inline constexpr int32_t kMaskSize = 28;
// Size of the value area ParseEntry fills (and pValue points to).
inline constexpr int32_t kValueSize = 24;
// Formats with a flag word keep it after the double, as BddBearing does.
inline constexpr size_t kFlagOffset = 8;

// Mask characters. '£' is the byte 0xA3.
inline constexpr char kMaskBlank = '#';      // placeholder, unfilled shows a blank
inline constexpr char kMaskZero = '@';       // placeholder, unfilled shows '0'
inline constexpr char kMaskLeft = '\xA3';    // right-aligned text, left-aligned number
inline constexpr char kMaskLetter = '$';     // hemisphere or direction letter
inline constexpr char kMaskPoint = '.';      // decimal point
inline constexpr char kMaskColon = ':';      // blanked by the bracket kinds

// MCDU glyphs used by the formats.
inline constexpr char kGlyphDegree = 23;
inline constexpr char kGlyphBox = 24;
inline constexpr char kGlyphOverfly = 25;

// Results of ParseEntry.
enum EntryResult : int32_t {
  ENTRY_ACCEPTED = 0,
  ENTRY_REFUSED = 1014,       // not enterable, "NOT ALLOWED" already shown when due
  ENTRY_FORMAT_ERROR = 1016,  // the caller shows "FORMAT ERROR"
  ENTRY_OUT_OF_RANGE = 1017,  // the caller shows "ENTRY OUT OF RANGE"
};

// What the formats read of the other modules, filled by the caller.
struct ValueContext {
  int32_t lTrueRef = 1;   // STEERER: 1 bearings are true
  int32_t lFmgsLoad = 0;  // host: software standard level
  int32_t lTransAlt = 0;  // MCDU: transition altitude in ft, 0 or less none
  // Scratchpad message service (message number, e.g. MCDU_MSG_NOT_ALLOWED);
  // null shows nothing.
  void (*pfMessage)(void* pUser, int32_t lMsg) = nullptr;
  void* pUser = nullptr;
};

// Writes the screen text of a value into szMask, the field's mask copy (a
// buffer of kMaskSize bytes, terminated). lFormat 1..30 chooses the print,
// lState (FieldState) may replace the value by a form of the mask. pValue
// is read by its format's layout; a null pValue or a format outside 1..30
// gives an empty text.
void FormatFieldValue(const ValueContext& ctx, char* szMask, int32_t lFormat, int32_t lState,
                      const void* pValue);

// snprintf(out, size, zero ? "%0*d" : "%*d", width, v) written by hand (the
// pages print whole numbers at every refresh): the same bytes, the same
// length answered.
int32_t IntText(char* out, size_t size, int32_t v, int32_t width = 0, bool zero = false);

// snprintf(out, size, zero ? "%0*.*f" : "%*.*f", width, decimals, v) in
// the C form (whatever the locale), written without the library's printf:
// the same bytes, the same length answered.
int32_t FixedText(char* out, size_t size, double v, int32_t width, int32_t decimals, bool zero = false);

// What a print reads of the value: how many bytes of pValue the format
// lFormat (1..30) reads when its state shows the value, kValueText for a
// text read up to its terminator (kTextValueMax characters at most), 0 for
// a format that prints none (the raw line, a code outside 1..30).
inline constexpr int32_t kValueText = -1;
inline constexpr int32_t kTextValueMax = 39;
int32_t FormatValueBytes(int32_t lFormat);
// True when lState shows the value (else a form of the mask, or nothing).
bool StateShowsValue(int32_t lState);

// Reads a scratchpad part typed into field lField of a page of lNbField
// fields, whose data field is pField (null: none). szText is the caller's
// work text: prefix letters and "FL" in it are turned into '0' before the
// number is read, so the engine passes a copy of what the pilot typed.
// An empty or null text is a clear and answers 0. pValue (kValueSize
// bytes, may be null for a check of the form only) is written only when
// the entry is accepted.
// Result: 0, 1014 (no such field, or a kind that takes no entry: "NOT
// ALLOWED" through ctx.pfMessage), 1016 (form), 1017 (range).
int32_t ParseEntry(const ValueContext& ctx, int32_t lField, int32_t lNbField,
                   const DataField* pField, char* szText, void* pValue);

// The A320 value formats: codes of their own, each printed and read as one
// of the formats above (1 and 9 -> 1, 2 -> 2, 3, 7 and 19 -> 3, 4 -> 4,
// 5 -> 5, 8 -> 11, 10 -> 13, 12 -> 15, 13 -> 16, 16 -> 19, 17 -> 20,
// 18 -> 25, any other code the default number 9). Code 17 prints
// "FL%3d" of the value / 100 when the transition altitude is above 0 and
// below the value, else the value as format 1 does (no rounding).
int32_t A320Format(int32_t lCode);
void FormatA320Value(const ValueContext& ctx, char* szMask, int32_t lCode, int32_t lState,
                     const void* pValue);
int32_t ParseA320Entry(const ValueContext& ctx, int32_t lField, int32_t lNbField,
                       const DataField* pField, char* szText, void* pValue);

// The formats of the edition being built: the A320 MCDU's fields carry A320
// codes.
inline void FormatEditionValue(const ValueContext& ctx, char* szMask, int32_t lFormat, int32_t lState,
                               const void* pValue) {
#ifdef FMGS_EDITION_A320
  FormatA320Value(ctx, szMask, lFormat, lState, pValue);
#else
  FormatFieldValue(ctx, szMask, lFormat, lState, pValue);
#endif
}
inline int32_t ParseEditionEntry(const ValueContext& ctx, int32_t lField, int32_t lNbField,
                                 const DataField* pField, char* szText, void* pValue) {
#ifdef FMGS_EDITION_A320
  return ParseA320Entry(ctx, lField, lNbField, pField, szText, pValue);
#else
  return ParseEntry(ctx, lField, lNbField, pField, szText, pValue);
#endif
}

}  // namespace mcdu
