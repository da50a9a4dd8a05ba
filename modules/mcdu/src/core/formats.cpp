// Value formats and masks: FormatFieldValue prints a data field's value
// through its mask, ParseEntry reads a scratchpad entry into a value.
//
// Numbers are printed with std::to_chars and read with std::from_chars or
// by hand, never through printf's %f or atof, whose decimal point follows
// the process locale. Every print goes into a bounded work text: a value
// too long for it is cut and then poured into the mask as any other.
#include "mcdu/formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "records/database_types.h"
#include "records/mcdu.h"

namespace mcdu {

// ReadFlag and WriteValue reach the flag word by this byte offset alone, so a change in the
// record's layout would make them read or write other bytes.
static_assert(offsetof(BddBearing, lMagnetic) == kFlagOffset,
              "a flagged value is laid out as a bearing: double, then the flag word");
static_assert(kFlagOffset + sizeof(int32_t) <= static_cast<size_t>(kValueSize));

// Works as snprintf does: the result is the full length even when out is cut, and out is
// terminated whenever size is above 0. With v -5 and width 4 there is one digit, body is 2 and pad
// is 2, which gives "-005" with zero and "  -5" without, because blanks go before the sign and
// zeros after it.
int32_t IntText(char* out, size_t size, int32_t v, int32_t width, bool zero) {
  // A width past any field's goes to the library (a negative one pads on
  // the right, as printf's '-' flag).
  constexpr int32_t kMaxWidth = 32;
  if (width < 0 || width > kMaxWidth)
    return zero ? std::snprintf(out, size, "%0*d", static_cast<int>(width), v)
                : std::snprintf(out, size, "%*d", static_cast<int>(width), v);
  char digits[10];
  int32_t nDigits = 0;
  // The negation is done unsigned so that the lowest int32 gives its magnitude 2147483648;
  // negating it as a signed number would overflow.
  uint32_t mag = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  do {
    digits[nDigits++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag != 0);
  char text[kMaxWidth + 12];
  int32_t len = 0;
  const int32_t body = nDigits + (v < 0 ? 1 : 0);
  const int32_t pad = width > body ? width - body : 0;
  if (!zero)
    for (int32_t i = 0; i < pad; ++i) text[len++] = ' ';
  if (v < 0) text[len++] = '-';
  if (zero)
    for (int32_t i = 0; i < pad; ++i) text[len++] = '0';
  while (nDigits > 0) text[len++] = digits[--nDigits];
  if (size > 0) {
    const size_t n = std::min(static_cast<size_t>(len), size - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
  }
  return len;
}

int32_t FixedText(char* out, size_t size, double v, int32_t width, int32_t decimals, bool zero) {
  // Past these the library writes it (a negative width pads on the right).
  constexpr int32_t kMaxWidth = 32, kMaxDecimals = 17;
  // The bounds also size the buffer below: a sign, 309 digits, the point and 17 decimals make 328
  // characters, within the 400 of digits.
  if (width < 0 || width > kMaxWidth || decimals < 0 || decimals > kMaxDecimals)
    return zero ? std::snprintf(out, size, "%0*.*f", static_cast<int>(width), static_cast<int>(decimals), v)
                : std::snprintf(out, size, "%*.*f", static_cast<int>(width), static_cast<int>(decimals), v);
  // The largest double has 309 digits before the point.
  char digits[400];
  const auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
  const int32_t n = r.ec == std::errc{} ? static_cast<int32_t>(r.ptr - digits) : 0;
  const int32_t pad = width > n ? width - n : 0;
  // '0' pads after the sign, and only a finite number (inf and nan take blanks).
  const bool zeros = zero && std::isfinite(v);
  const int32_t sign = zeros && n > 0 && digits[0] == '-' ? 1 : 0;
  int32_t len = 0;
  // Counts every character but stores only those that leave room for the terminator, so len ends
  // as the full length. The test adds 1 to len instead of taking 1 from size, which would wrap
  // round for a size of 0.
  auto put = [&](char c) {
    if (static_cast<size_t>(len) + 1 < size) out[len] = c;
    ++len;
  };
  if (sign) put('-');
  for (int32_t i = 0; i < pad; ++i) put(zeros ? '0' : ' ');
  for (int32_t i = sign; i < n; ++i) put(digits[i]);
  if (size > 0) out[std::min(static_cast<size_t>(len), size - 1)] = '\0';
  return len;
}

namespace {

// Format codes whose print or reading is not a plain number.
enum Format : int32_t {
  FMT_INT = 1,
  FMT_SIGNED_INT = 2,
  FMT_TEXT = 3,
  FMT_LAT = 4,
  FMT_LONG = 5,
  FMT_LAT_DEG = 6,
  FMT_LONG_DEG = 7,
  FMT_WHOLE_DEG = 8,
  FMT_NUMBER = 9,
  FMT_RUNWAY = 10,
  FMT_EAST_WEST = 11,
  FMT_FLIGHT_LEVEL = 12,
  FMT_HOURS_MINUTES = 13,
  FMT_UP_DOWN = 14,
  FMT_RAW_LINE = 15,
  FMT_LEFT_RIGHT = 16,
  FMT_FREQ_POINT4 = 17,
  FMT_FREQ_POINT = 18,
  FMT_SPEED_MACH = 19,
  FMT_ALTITUDE = 20,
  FMT_TAIL_HEAD = 21,
  FMT_BACK_FRONT = 22,
  FMT_BEARING = 23,
  FMT_SIGNED_TIME = 24,
  FMT_PRESSURE = 25,
  FMT_ALTITUDE_GROUND = 26,
  FMT_FREE_TEXT = 27,
  FMT_PLUS_NUMBER = 28,
  FMT_DERATE = 29,
  FMT_TIME_SECONDS = 30,
};
// FormatFieldValue refuses codes above this and FormatValueBytes reports 0 bytes for them, so a
// new code has to raise it as well as get its case in PrintValue.
constexpr int32_t kFormatLast = 30;

// "GRND" of format 26 is stored as this altitude (ft).
constexpr int32_t kGroundEntryFt = 800;
// Rounded altitudes up to this print as "GRND".
constexpr int32_t kGroundPrintFt = 8;
// Format 25 shows inches of mercury below this value, hectopascals from it.
constexpr double kHpaFrom = 950.0;
// A value in minutes keeps its seconds through a round trip: the binary
// fraction of 59/60 falls a hair below it, and truncation would lose a second.
constexpr double kSecondsSlack = 1e-6;

// Work text of a print: a 27-character mask and room to spare.
constexpr int32_t kWorkSize = 40;

// Collects the characters of one print before a fill rule pours them into the mask. It holds at
// most 39 characters, stays terminated after each one added, and drops what comes beyond without
// an error.
class Work {
 public:
  const char* Text() const { return sz_; }
  int32_t Length() const { return len_; }
  char At(int32_t i) const { return sz_[i]; }

  void Char(char c) {
    if (len_ < kWorkSize - 1) {
      sz_[len_++] = c;
      sz_[len_] = 0;
    }
  }
  void Text(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Char(s[i]);
  }
  void Text(const char* s) { Text(s, std::strlen(s)); }
  // Replaces a character already there and never lengthens the text; an index outside it is
  // ignored.
  void SetChar(int32_t i, char c) {
    if (i >= 0 && i < len_) sz_[i] = c;
  }

  // "%d", "%0Nd" (zero) or "%Nd".
  void Int(int32_t v, int32_t width = 0, bool zero = false) {
    char buf[16];
    // IntText returns the length wanted, not the length stored, so the copy below is held to what
    // buf can contain.
    int n = IntText(buf, sizeof buf, v, width, zero);
    if (n > 0) Text(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
  }

  // "%W.Pf" (blanks) or "%0W.Pf" (zero), in the C form whatever the locale.
  void Fixed(double v, int32_t width, int32_t decimals, bool zero = false) {
    // The largest double has 309 digits before the point.
    char buf[400];
    // With decimals held to 40, even the largest double takes at most 351 characters, so the
    // conversion fits buf.
    if (decimals < 0) decimals = 0;
    if (decimals > kWorkSize) decimals = kWorkSize;
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    size_t n = r.ec == std::errc{} ? static_cast<size_t>(r.ptr - buf) : 0;
    // A number wider than width gets no padding and is not cut here; the fill rule decides which
    // end is lost. For 7.3 with width 4, one decimal and zero, n is 3 and pad is 1, giving "07.3".
    int32_t pad = width - static_cast<int32_t>(n);
    size_t start = 0;
    if (pad > 0 && zero && std::isfinite(v)) {
      if (n > 0 && buf[0] == '-') {
        Char('-');
        start = 1;
      }
      for (int32_t i = 0; i < pad; ++i) Char('0');
    } else {
      for (int32_t i = 0; i < pad; ++i) Char(' ');
    }
    Text(buf + start, n - start);
  }

 private:
  char sz_[kWorkSize] = {};
  int32_t len_ = 0;
};

// A double brought into the int32 range: truncated, clamped, NaN as 0.
int32_t ToInt32(double v) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for a value int32 cannot hold.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Needed where rounding leaves the int32 range: PrintAltitude turns 2147483647 into 2147483650,
// which comes back here as 2147483647.
int32_t ClampInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The value area is plain bytes, so the readers copy out of it; this works at any alignment and
// breaks no aliasing rule.
double ReadDouble(const void* p) {
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
int32_t ReadInt(const void* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Only for the formats whose value carries a flag (8 and 23); for the others FormatValueBytes does
// not count these bytes.
int32_t ReadFlag(const void* p) {
  return ReadInt(static_cast<const char*>(p) + kFlagOffset);
}

// The letter, colon and point codes are left out on purpose: a search for the first placeholder
// passes over them, and the functions that need them test them by name.
bool IsPlaceholder(char c) { return c == kMaskBlank || c == kMaskZero || c == kMaskLeft; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Index of the first placeholder at or after from; len when none.
size_t FirstPlaceholder(const char* m, size_t len, size_t from) {
  // A from already past len comes back unchanged, which is why callers test the result with >= len
  // and not with ==.
  size_t i = from;
  while (i < len && !IsPlaceholder(m[i])) ++i;
  return i;
}

// ---- Mask forms of the display kinds ----------------------------------

void FormBoxes(char* m, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    // The placeholder and kMaskLetter tests come before the letter test, so such a position gets
    // its box even if its code is itself a letter. Other letters of the mask are blanked, while
    // points and signs stay.
    if (IsPlaceholder(m[i]) || m[i] == kMaskLetter)
      m[i] = kGlyphBox;
    else if (IsLetter(m[i]))
      m[i] = ' ';
  }
}

// Unlike the boxes, the dashes leave the mask's own letters in place.
void FormDashes(char* m, size_t len) {
  for (size_t i = 0; i < len; ++i)
    if (IsPlaceholder(m[i]) || m[i] == kMaskLetter) m[i] = '-';
}

bool InBracketRun(char c) {
  return IsPlaceholder(c) || c == kMaskLetter || c == kMaskColon || c == kMaskPoint;
}

// Kinds 4, 6 and 7: the run that starts at the first placeholder becomes a
// bracketed blank area; 6 adds a star after it, 7 before it.
void FormBrackets(char* m, size_t len, int32_t kind) {
  // A run of five placeholders becomes "[   ]" for plain brackets, "[  ]*" for kind 6 and "*[  ]"
  // for kind 7. The star takes one position of the run, so the mask keeps its length. Points
  // inside the run stay, and placeholders after the run are not touched.
  size_t p = FirstPlaceholder(m, len, 0);
  if (p >= len) return;
  size_t q = p + 1;
  while (q < len && InBracketRun(m[q])) ++q;
  for (size_t i = p + 1; i < q; ++i)
    if (m[i] != kMaskPoint) m[i] = ' ';
  size_t last = q - 1;
  if (kind == FIELD_BRACKETS_STAR) {
    m[p] = '[';
    // In a run of one character last equals p, and last - 1 would lie before the run, even before
    // the buffer when p is 0.
    if (last > p) m[last - 1] = ']';
    m[last] = '*';
  } else if (kind == FIELD_STAR_BRACKETS) {
    m[p] = '*';
    if (last > p) m[p + 1] = '[';
    m[last] = ']';
  } else {
    m[p] = '[';
    m[last] = ']';
  }
}

// ---- Fill rules --------------------------------------------------------

// Copies the text over the mask from p, whatever the mask holds there; the
// '£' left over become blanks.
void CopyOver(char* m, size_t len, size_t p, const Work& w) {
  size_t i = p;
  for (int32_t k = 0; k < w.Length() && i < len; ++k, ++i) m[i] = w.At(k);
  for (; i < len; ++i)
    if (m[i] == kMaskLeft) m[i] = ' ';
}

void FillRight(char* m, size_t len, size_t from, const Work& w) {
  // The first placeholder chooses the rule: a left mark copies the text over the mask from there,
  // anything else right-aligns it in the run of blank and zero placeholders.
  size_t p = FirstPlaceholder(m, len, from);
  if (p >= len) return;
  if (m[p] == kMaskLeft) {
    CopyOver(m, len, p, w);
    return;
  }
  // The whole run is first turned into its padding, so the positions the text does not reach
  // already read as blanks or zeros. In a run of four blanks "12" gives "  12"; in a run of three
  // "12345" keeps its last digits, "345".
  size_t q = p;
  for (; q < len && (m[q] == kMaskBlank || m[q] == kMaskZero); ++q)
    m[q] = m[q] == kMaskBlank ? ' ' : '0';
  // Right-aligned in the run: what does not fit is dropped on the left.
  size_t run = q - p;
  size_t n = static_cast<size_t>(w.Length());
  const char* src = w.Text();
  if (n > run) {
    src += n - run;
    n = run;
  }
  std::memcpy(m + q - n, src, n);
}

void FillText(char* m, size_t len, const Work& w) {
  // Only blank placeholders take text; zero placeholders, points and literals are passed over. A
  // short text leaves blanks at the end and a long one loses its right end. Callers with left
  // marks turn them into blank placeholders first, or they would stay in the result.
  int32_t k = 0;
  for (size_t i = 0; i < len; ++i)
    if (m[i] == kMaskBlank) m[i] = k < w.Length() ? w.At(k++) : ' ';
}

// Default (zeroBlanks) and special 22: the placeholders and points take the
// text in order until it ends.
void FillInOrder(char* m, size_t len, const Work& w, bool zeroBlanks) {
  // A point position uses up a character of the text too, so the text must be built to the mask's
  // width for its '.' to land there. A text that is too long loses its right end, unlike in
  // FillRight, and positions after the end of a short text keep what the mask holds.
  int32_t k = 0;
  for (size_t i = 0; i < len && k < w.Length(); ++i) {
    char c = m[i];
    if (c != kMaskBlank && c != kMaskPoint && c != kMaskZero) continue;
    char t = w.At(k++);
    if (zeroBlanks && c == kMaskZero && t == ' ') t = '0';
    m[i] = t;
  }
}

void FillSpecial23(char* m, size_t len, const Work& w) {
  size_t p = FirstPlaceholder(m, len, 0);
  if (p < len) CopyOver(m, len, p, w);
}

// The fill rules that work by placeholder skip letter positions, so the prints call this
// separately to set them.
void SetLetters(char* m, size_t len, char letter) {
  for (size_t i = 0; i < len; ++i)
    if (m[i] == kMaskLetter) m[i] = letter;
}

// ---- Prints ------------------------------------------------------------

// Formats 4-7: minutes of arc as degrees and minutes cut to tenths.
void PrintLatLong(char* m, size_t len, int32_t format, double v, Work& w) {
  // For -2910.5 the letter is S; 2910.55 gives 48 degrees and leaves 30.55, cut to 30.5, and the
  // text is "4830.5". The degree formats put the degree sign between the two parts.
  bool latitude = format == FMT_LAT || format == FMT_LAT_DEG;
  bool negative = v < 0;
  SetLetters(m, len, latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E'));
  if (negative) v = -v;
  // Half a tenth is added before the split so that rounding carries into the degrees: 59.96
  // becomes 60.01 and prints as 1 degree 00.0. Rounding the minutes after the split would show
  // 60.0 minutes.
  double minutes = v + 0.05;
  int32_t degrees = ToInt32(minutes) / 60;
  minutes -= degrees * 60.0;
  minutes = std::trunc(minutes * 10.0) / 10.0;
  w.Int(degrees, latitude ? 2 : 3, true);
  if (format == FMT_LAT_DEG || format == FMT_LONG_DEG) w.Char(kGlyphDegree);
  w.Fixed(minutes, 4, 1, true);
}

// Formats 13, 24 and the first part of 30: "HHMM" of whole minutes.
void PrintHoursMinutes(int32_t minutes, Work& w) {
  // 605 minutes give "1005". The width is only a minimum: from 6000 minutes the hours take a third
  // digit and the text is five characters long.
  w.Int(minutes / 60, 2, true);
  w.Int(minutes % 60, 2, true);
}

// Formats 20 and 26: the altitude rounded to tens, as a flight level above
// the transition altitude.
void PrintAltitude(const ValueContext& ctx, int32_t format, int32_t v, Work& w) {
  // The product is kept in 64 bits because rounding up near the int32 limit goes past it. 35004
  // gives 3500.9, cut to 3500, so 35000.
  int64_t rounded = static_cast<int64_t>(std::trunc(v * 0.1 + 0.5)) * 10;
  int32_t alt = ClampInt32(rounded);
  // The altitude is a multiple of ten by now, so this bound takes zero and below: 4 ft rounds to 0
  // and prints "GRND", 6 ft rounds to 10 and does not.
  if (format == FMT_ALTITUDE_GROUND && alt <= kGroundPrintFt) {
    // This choice comes before the transition altitude is looked at.
    w.Text("GRND");
  } else if (ctx.lTransAlt > 0 && ctx.lTransAlt < alt) {
    // The rounded altitude is what is compared: with a transition altitude of 5000, 5004 prints
    // "5000" and 5006, rounded to 5010, prints "FL050". A transition altitude of 0 or less turns
    // flight levels off.
    w.Text("FL");
    w.Int(alt / 100, 3, true);
  } else {
    w.Int(alt);
  }
}

// Formats 9, 14, 17, 18, 21, 25, 28: the mask from its first placeholder on
// gives the width and the decimals of the number.
void PrintDefaultNumber(char* m, size_t& len, int32_t format, double v, Work& w) {
  // The caller's mask is replaced, since the number of decimals depends on the unit, and len is
  // measured again for the scans below. The buffer must hold five characters and the terminator,
  // whatever the length of the mask that came in.
  if (format == FMT_PRESSURE) {
    std::strcpy(m, v >= kHpaFrom ? "#### " : "##.##");
    len = std::strlen(m);
  }
  size_t p = FirstPlaceholder(m, len, 0);
  // Without a placeholder p equals len, and the second letter can fall past the end of a short
  // mask; such writes are dropped.
  auto put = [&](size_t i, char c) {
    if (i < len) m[i] = c;
  };
  // The letters overwrite the first two positions, so the count below no longer sees them and the
  // number gets only what remains. In a mask of two blanks and then "##.#", -1.5 leaves width 4
  // and one decimal and prints "DN 1.5". Zero counts as up here but as head in format 21.
  if (format == FMT_UP_DOWN) {
    bool down = !(v >= 0);
    put(p, down ? 'D' : 'U');
    put(p + 1, down ? 'N' : 'P');
    if (down) v = std::fabs(v);
  } else if (format == FMT_TAIL_HEAD) {
    bool tail = v > 0;
    put(p, tail ? 'T' : 'H');
    put(p + 1, tail ? 'L' : 'D');
    if (!tail) v = std::fabs(v);  // a calm wind prints 0, not -0
  } else if (format == FMT_PLUS_NUMBER && v >= 0) {
    // The sign takes the first placeholder. A negative value skips this, and the minus comes from
    // the number itself, which then has that position in its width.
    put(p, '+');
  }

  // The point counts in the width because FillInOrder gives it a character of the text. Left marks
  // are rewritten as blank placeholders during the scan, so that FillText can use them.
  int32_t width = 0, decimals = 0;
  bool point = false, left = false;
  size_t pointAt = len;
  for (size_t i = p; i < len; ++i) {
    char c = m[i];
    if (c == kMaskLeft) {
      m[i] = kMaskBlank;
      left = true;
      c = kMaskBlank;
    }
    if (c == kMaskBlank || c == kMaskZero) {
      ++width;
      if (point) ++decimals;
    } else if (c == kMaskPoint) {
      ++width;
      if (!point) pointAt = i;
      point = true;
    }
  }
  // A left-aligned number is printed without padding, so its '.' may fall before the mask's point.
  // The point position therefore becomes an ordinary placeholder: 5.5 in four positions reads "5.5
  // ".
  if (left) {
    if (point) {
      w.Fixed(v, 0, decimals);
      m[pointAt] = kMaskBlank;
    } else {
      // Whole units truncated: 119.99 NM reads 119.
      w.Int(ToInt32(v));
    }
    FillText(m, len, w);
  } else {
    w.Fixed(v, width, decimals);
    FillInOrder(m, len, w, true);
  }
}

// Each case builds the text in w and pours it in with one fill rule. pValue must not be null and
// must hold the type the format reads; FormatFieldValue has already turned away null and format
// 15. The bytes read here must agree with FormatValueBytes.
void PrintValue(const ValueContext& ctx, char* m, int32_t format, const void* pValue) {
  size_t len = std::strlen(m);
  Work w;
  switch (format) {
    case FMT_INT:
      w.Int(ReadInt(pValue));
      FillRight(m, len, 0, w);
      return;
    case FMT_SIGNED_INT: {
      int32_t v = ReadInt(pValue);
      // Zero gets a plus sign too.
      if (v >= 0) w.Char('+');
      w.Int(v);
      FillRight(m, len, 0, w);
      return;
    }
    case FMT_TEXT:
    case FMT_RUNWAY:
    case FMT_FREE_TEXT: {
      const char* text = static_cast<const char*>(pValue);
      // The text needs no terminator if it fills kTextValueMax bytes; reading stops there.
      size_t n = strnlen(text, kTextValueMax);
      size_t lefts = 0;
      for (size_t i = 0; i < len; ++i)
        if (m[i] == kMaskLeft) {
          m[i] = kMaskBlank;
          ++lefts;
        }
      // Left marks right-align a short text here: with four of them "AB" is preceded by two
      // blanks. Without any, the text starts at the first blank placeholder.
      for (size_t i = n; i < lefts; ++i) w.Char(' ');
      w.Text(text, n);
      FillText(m, len, w);
      return;
    }
    case FMT_LAT:
    case FMT_LONG:
    case FMT_LAT_DEG:
    case FMT_LONG_DEG:
      PrintLatLong(m, len, format, ReadDouble(pValue), w);
      FillInOrder(m, len, w, true);
      return;
    case FMT_WHOLE_DEG: {
      double v = ReadDouble(pValue);
      // The flag tells latitude (1) from longitude, since the number alone cannot.
      bool latitude = ReadFlag(pValue) == 1;
      bool negative = v < 0;
      SetLetters(m, len, latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E'));
      int32_t whole = ToInt32(std::fabs(v));
      // The extra blank lines up a two-digit latitude with a three-digit longitude: 45.9 is cut to
      // 45 and gives " 45". FillInOrder turns that blank into '0' if it meets a zero placeholder.
      if (latitude) w.Char(' ');
      w.Int(whole, latitude ? 2 : 3, true);
      FillInOrder(m, len, w, true);
      return;
    }
    case FMT_NUMBER:
    case FMT_UP_DOWN:
    case FMT_FREQ_POINT4:
    case FMT_FREQ_POINT:
    case FMT_TAIL_HEAD:
    case FMT_PRESSURE:
    case FMT_PLUS_NUMBER:
      PrintDefaultNumber(m, len, format, ReadDouble(pValue), w);
      return;
    case FMT_EAST_WEST: {
      double v = ReadDouble(pValue);
      bool west = v < 0;
      SetLetters(m, len, west ? 'W' : 'E');
      w.Int(ToInt32(west ? -v : v));
      FillRight(m, len, 0, w);
      return;
    }
    case FMT_FLIGHT_LEVEL:
      // The two letters overwrite the start of the mask whatever is there, and the number is then
      // placed from index 2 on. The value is already a flight level, so 350 is not divided.
      for (size_t i = 0; i < 2 && i < len; ++i) m[i] = "FL"[i];
      w.Int(ReadInt(pValue));
      FillRight(m, len, 2, w);
      return;
    case FMT_HOURS_MINUTES:
      PrintHoursMinutes(ToInt32(std::fabs(ReadDouble(pValue))), w);
      FillText(m, len, w);
      return;
    case FMT_LEFT_RIGHT: {
      double v = ReadDouble(pValue);
      // The side comes from v, not from the truncated number: -0.4 prints "0L", while 0.4 and 0
      // print "0" with no letter.
      int32_t whole = ToInt32(std::fabs(v));
      w.Int(whole);
      if (v < 0)
        w.Char('L');
      else if (whole != 0)
        w.Char('R');
      FillText(m, len, w);
      return;
    }
    case FMT_SPEED_MACH: {
      double v = ReadDouble(pValue);
      // Values from 100 up are speeds, lower ones Mach numbers. A speed is written with six
      // decimals and the mask cuts it: 250.7 in three positions reads "250" and is not rounded to
      // 251. Mach 0.78 gives 78.5, cut to 78, so ".78".
      if (v >= 100) {
        w.Fixed(v, 3, 6);
      } else {
        w.Char('.');
        w.Int(ToInt32(v * 100 + 0.5), 2);
      }
      FillInOrder(m, len, w, true);
      return;
    }
    case FMT_ALTITUDE:
    case FMT_ALTITUDE_GROUND:
      PrintAltitude(ctx, format, ReadInt(pValue), w);
      FillRight(m, len, 0, w);
      return;
    case FMT_BACK_FRONT: {
      double v = ReadDouble(pValue);
      w.Char(v < 0 ? 'B' : 'F');
      w.Fixed(std::fabs(v), 3, 0, true);
      FillInOrder(m, len, w, false);
      return;
    }
    case FMT_BEARING:
      // 5 prints "005". A flag of 0 means a true bearing and adds the degree sign and T. The text
      // is copied over the mask from its first placeholder, so the suffix replaces whatever stands
      // there, as far as the mask reaches.
      w.Fixed(ReadDouble(pValue), 3, 0, true);
      if (ReadFlag(pValue) == 0) {
        w.Char(kGlyphDegree);
        w.Char('T');
      }
      FillSpecial23(m, len, w);
      return;
    case FMT_SIGNED_TIME: {
      double v = ReadDouble(pValue);
      PrintHoursMinutes(ToInt32(std::fabs(v)), w);
      // The sign replaces the tens digit of the hours: -75 minutes become "0115" and then "-115".
      // The text therefore has room for a single digit of hours.
      w.SetChar(0, v < 0 ? '-' : '+');
      FillText(m, len, w);
      return;
    }
    case FMT_DERATE:
      w.Char('D');
      w.Int(ReadInt(pValue));
      FillInOrder(m, len, w, true);
      return;
    case FMT_TIME_SECONDS: {
      double v = std::fabs(ReadDouble(pValue));
      int32_t minutes = ToInt32(v);
      PrintHoursMinutes(minutes, w);
      int32_t seconds = ToInt32((v - minutes) * 60.0 + kSecondsSlack);
      // The slack can lift a value just short of a full minute to 60, as 0.99999999 minutes does;
      // the cap keeps it at 59 because the minutes are already printed.
      w.Int(seconds > 59 ? 59 : seconds, 2, true);
      FillText(m, len, w);
      return;
    }
    default:
      m[0] = 0;
      return;
  }
}

// ---- Entries -----------------------------------------------------------

// What an accepted entry writes into the value area.
struct Parsed {
  // The kind says which of the fields below WriteValue uses. The text is not copied: szText points
  // into the caller's entry, so the result must be written before that entry changes.
  enum Kind { INT, DOUBLE, DOUBLE_FLAG, TEXT } kind = DOUBLE;
  int32_t lInt = 0;
  double dValue = 0;
  int32_t lFlag = 0;
  const char* szText = nullptr;
};

// Text [a, b) of s: only digits, at least one.
bool AllDigits(const char* s, size_t a, size_t b) {
  // An empty range fails, which is how an entry made of a prefix alone, such as "FL", is refused.
  if (a >= b) return false;
  for (size_t i = a; i < b; ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}

// Text [a, b) of s: digits with at most one '.', at least one digit.
bool DigitsAndPoint(const char* s, size_t a, size_t b) {
  int32_t digits = 0, points = 0;
  for (size_t i = a; i < b; ++i) {
    if (IsDigit(s[i]))
      ++digits;
    else if (s[i] == '.')
      ++points;
    else
      return false;
  }
  // Both "5." and ".5" pass, and NumberAt reads both.
  return digits > 0 && points <= 1;
}

// The number at the start of [a, b), as atof reads it but in the C form;
// 0 when there is none.
double NumberAt(const char* s, size_t a, size_t b) {
  while (a < b && s[a] == ' ') ++a;
  bool negative = false;
  if (a < b && (s[a] == '+' || s[a] == '-')) {
    negative = s[a] == '-';
    ++a;
  }
  double v = 0;
  // The sign is taken off by hand because from_chars accepts no '+'. The fixed form knows no
  // exponent, so the E of "12E" ends the number, as any other letter does.
  auto r = std::from_chars(s + a, s + b, v, std::chars_format::fixed);
  if (r.ec != std::errc{}) v = 0;
  return negative ? -v : v;
}

// Digits [a, b) as a whole number; false when it does not fit an int32.
bool WholeNumber(const char* s, size_t a, size_t b, int64_t& out) {
  int64_t v = 0;
  for (size_t i = a; i < b; ++i) {
    v = v * 10 + (s[i] - '0');
    // Tested after each digit, so v cannot overflow however long the entry is. 2147483648 is let
    // through because with a minus sign it is a valid int32; callers check again with FitsInt32.
    // The characters must already be known to be digits.
    if (v > std::numeric_limits<int32_t>::max() + int64_t{1}) return false;
  }
  out = v;
  return true;
}

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Prefix letters become '0' in the caller's text before the number is read.
void ZeroPrefix(char* s, size_t n) {
  // The entry is changed in place, "FL350" to "00350", so the text must be writable. Any letter
  // needed later has to be read before this call.
  for (size_t i = 0; i < n; ++i) s[i] = '0';
}

// strchr also finds the terminator of set, so without the first test a zero character would count
// as a member.
bool Is(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

int32_t ParseInt(char* s, size_t n, size_t start, int64_t scale, Parsed& out) {
  bool negative = false;
  if (start < n && (s[start] == '+' || s[start] == '-')) {
    negative = s[start] == '-';
    ++start;
  }
  if (!AllDigits(s, start, n)) return ENTRY_FORMAT_ERROR;
  int64_t v = 0;
  if (!WholeNumber(s, start, n, v)) return ENTRY_OUT_OF_RANGE;
  v *= scale;
  if (negative) v = -v;
  // The range is checked after the sign is applied, so "-2147483648" is accepted and "2147483648"
  // is out of range.
  if (!FitsInt32(v)) return ENTRY_OUT_OF_RANGE;
  out.kind = Parsed::INT;
  out.lInt = static_cast<int32_t>(v);
  return ENTRY_ACCEPTED;
}

// Formats 4 and 5: "4830.5N", "N4830.5", "00730.2W".
int32_t ParseLatLong(char* s, size_t n, bool latitude, Parsed& out) {
  const char* letters = "NSEW";
  bool lead = Is(s[0], letters);
  bool trail = n > 1 && Is(s[n - 1], letters);
  // Exactly one letter is needed: none and one at each end are both refused.
  if (lead == trail) return ENTRY_FORMAT_ERROR;
  char letter = lead ? s[0] : s[n - 1];
  if (latitude != Is(letter, "NS")) return ENTRY_FORMAT_ERROR;
  size_t a = lead ? 1 : 0, b = trail ? n - 1 : n;
  if (!DigitsAndPoint(s, a, b)) return ENTRY_FORMAT_ERROR;
  if (lead) ZeroPrefix(s, 1);
  size_t whole = a;
  while (whole < b && IsDigit(s[whole])) ++whole;
  double degrees = 0, minutes;
  // The last two digits before the point are minutes, the ones before them degrees. "N4830.5"
  // gives 48 and 30.5, so 2910.5; "00730.2W" gives 7 and 30.2, so -450.2. With one or two digits
  // the whole entry is minutes.
  if (whole - a >= 3) {
    degrees = NumberAt(s, a, whole - 2);
    minutes = NumberAt(s, whole - 2, b);
  } else {
    minutes = NumberAt(s, a, b);
  }
  if (minutes > 59.9) return ENTRY_FORMAT_ERROR;
  double total = degrees * 60 + minutes;
  // The limits are 90 and 180 degrees in minutes of arc.
  if (total > (latitude ? 5400 : 10800)) return ENTRY_OUT_OF_RANGE;
  out.dValue = Is(letter, "SW") ? -total : total;
  return ENTRY_ACCEPTED;
}

// Formats 8 and 16: a letter before or after, digits, a non-digit only last.
// letter receives the letter found (0 none).
int32_t ParseLettered(char* s, size_t n, const char* letters, char& letter, double& v) {
  bool lead = Is(s[0], letters);
  bool trail = n > 1 && Is(s[n - 1], letters);
  if (lead && trail) return ENTRY_FORMAT_ERROR;
  letter = lead ? s[0] : trail ? s[n - 1] : 0;
  size_t a = lead ? 1 : 0;
  if (a >= n || !IsDigit(s[a])) return ENTRY_FORMAT_ERROR;
  // The last character is left out of the check, so a trailing letter may stand there; NumberAt
  // stops before it.
  for (size_t i = a; i + 1 < n; ++i)
    if (!IsDigit(s[i])) return ENTRY_FORMAT_ERROR;
  if (lead) ZeroPrefix(s, 1);
  v = NumberAt(s, a, n);
  return ENTRY_ACCEPTED;
}

// Formats 17 and 18: frequencies, digits and one '.' at a given position.
int32_t ParseFrequency(const ValueContext& ctx, char* s, size_t n, bool pointFourth,
                       Parsed& out) {
  constexpr size_t kMaxLength = 6, kPointAt = 3;
  if (n > kMaxLength) return ENTRY_FORMAT_ERROR;
  int32_t points = 0, digits = 0;
  for (size_t i = 0; i < n; ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == '.') {
      // Format 17 takes the point only as the fourth character; format 18 takes it there or later.
      if (pointFourth ? i != kPointAt : i < kPointAt) return ENTRY_FORMAT_ERROR;
      ++points;
    } else {
      return ENTRY_FORMAT_ERROR;
    }
  }
  if (digits == 0 || points > 1) return ENTRY_FORMAT_ERROR;
  if (pointFourth && n == kMaxLength && s[5] > '5') return ENTRY_FORMAT_ERROR;
  // An entry without a point is taken only when lFmgsLoad is above 1. NumberAt then reads the
  // digits as they stand and puts in no point.
  if (points == 0 && ctx.lFmgsLoad <= 1) return ENTRY_FORMAT_ERROR;
  out.dValue = NumberAt(s, 0, n);
  return ENTRY_ACCEPTED;
}

// Formats 20 and 26: feet, or a flight level with "FL" or below 1000.
int32_t ParseAltitude(char* s, size_t n, bool ground, Parsed& out) {
  if (ground && std::strcmp(s, "GRND") == 0) {
    out.kind = Parsed::INT;
    out.lInt = kGroundEntryFt;
    return ENTRY_ACCEPTED;
  }
  bool level = n >= 2 && s[0] == 'F' && s[1] == 'L';
  size_t a = level ? 2 : 0;
  if (!AllDigits(s, a, n)) return ENTRY_FORMAT_ERROR;
  if (level) ZeroPrefix(s, 2);
  int64_t v = 0;
  if (!WholeNumber(s, a, n, v)) return ENTRY_OUT_OF_RANGE;
  // "350" and "FL350" both give 35000, and "5000" stays 5000. The value is compared, not the
  // number of digits, so leading zeros change nothing.
  if (level || v < 1000) v *= 100;
  if (!FitsInt32(v)) return ENTRY_OUT_OF_RANGE;
  out.kind = Parsed::INT;
  out.lInt = static_cast<int32_t>(v);
  return ENTRY_ACCEPTED;
}

// Format 30: HMM, HHMM, HMMSS or HHMMSS.
int32_t ParseTimeSeconds(const char* s, size_t n, Parsed& out) {
  if (n < 3 || n > 6 || !AllDigits(s, 0, n)) return ENTRY_FORMAT_ERROR;
  auto two = [&](size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
  // An odd length means a single hour digit: "93015" is 9 h 30 min 15 s, stored as 570.25 minutes,
  // and "0930" is 570.
  size_t hourDigits = n % 2 == 1 ? 1 : 2;
  int32_t hours = hourDigits == 1 ? s[0] - '0' : two(0);
  int32_t minutes = two(hourDigits);
  int32_t seconds = n >= 5 ? two(hourDigits + 2) : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) return ENTRY_FORMAT_ERROR;
  out.dValue = hours * 60 + minutes + seconds / 60.0;
  return ENTRY_ACCEPTED;
}

int32_t ParseByFormat(const ValueContext& ctx, int32_t format, char* s, size_t n, Parsed& out) {
  // Double is the default, so only the cases that store something else set the kind. The entry
  // must hold at least one character and be terminated, since the cases read s[0] and s[n - 1]
  // directly.
  out.kind = Parsed::DOUBLE;
  switch (format) {
    case FMT_INT:
    case FMT_SIGNED_INT:
      return ParseInt(s, n, 0, 1, out);
    case FMT_TEXT:
      if (std::strchr(s, '.')) return ENTRY_FORMAT_ERROR;
      out.kind = Parsed::TEXT;
      out.szText = s;
      return ENTRY_ACCEPTED;
    case FMT_FREE_TEXT:
      out.kind = Parsed::TEXT;
      out.szText = s;
      return ENTRY_ACCEPTED;
    case FMT_RUNWAY: {
      // Four capitals, two digits other than 00, and an optional L or R, as in "LFBO32L".
      if (n != 6 && n != 7) return ENTRY_FORMAT_ERROR;
      for (size_t i = 0; i < 4; ++i)
        if (s[i] < 'A' || s[i] > 'Z') return ENTRY_FORMAT_ERROR;
      if (!AllDigits(s, 4, 6) || (s[4] == '0' && s[5] == '0')) return ENTRY_FORMAT_ERROR;
      if (n == 7 && s[6] != 'L' && s[6] != 'R') return ENTRY_FORMAT_ERROR;
      out.kind = Parsed::TEXT;
      out.szText = s;
      return ENTRY_ACCEPTED;
    }
    case FMT_LAT:
    case FMT_LONG:
      return ParseLatLong(s, n, format == FMT_LAT, out);
    case FMT_WHOLE_DEG: {
      char letter;
      double v;
      int32_t r = ParseLettered(s, n, "NSEW", letter, v);
      if (r != ENTRY_ACCEPTED) return r;
      bool latitude = letter == 'N' || letter == 'S';
      if ((latitude && v > 90) || ((letter == 'E' || letter == 'W') && v > 180))
        return ENTRY_OUT_OF_RANGE;
      out.kind = Parsed::DOUBLE_FLAG;
      out.dValue = letter == 'S' || letter == 'W' ? -v : v;
      // An entry without a letter gets flag 0, so PrintValue shows it as a longitude.
      out.lFlag = latitude ? 1 : 0;
      return ENTRY_ACCEPTED;
    }
    case FMT_NUMBER:
    case FMT_PRESSURE:
    case FMT_PLUS_NUMBER: {
      size_t a = s[0] == '+' || s[0] == '-' ? 1 : 0;
      if (!DigitsAndPoint(s, a, n)) return ENTRY_FORMAT_ERROR;
      out.dValue = NumberAt(s, 0, n);
      return ENTRY_ACCEPTED;
    }
    case FMT_EAST_WEST: {
      // A lone zero is the only entry taken without its letter.
      if (n == 1 && s[0] == '0') {
        out.dValue = 0;
        return ENTRY_ACCEPTED;
      }
      if (n < 2 || !Is(s[n - 1], "EW") || !AllDigits(s, 0, n - 1)) return ENTRY_FORMAT_ERROR;
      double v = NumberAt(s, 0, n - 1);
      if (v > 99) return ENTRY_OUT_OF_RANGE;
      out.dValue = s[n - 1] == 'W' ? -v : v;
      return ENTRY_ACCEPTED;
    }
    case FMT_FLIGHT_LEVEL: {
      size_t a = n >= 2 && s[0] == 'F' && s[1] == 'L' ? 2 : 0;
      if (!AllDigits(s, a, n)) return ENTRY_FORMAT_ERROR;
      ZeroPrefix(s, a);
      // The scale is 1: the value stays a flight level, as the print of format 12 expects.
      return ParseInt(s, n, a, 1, out);
    }
    case FMT_HOURS_MINUTES: {
      if (n > 4 || !AllDigits(s, 0, n)) return ENTRY_FORMAT_ERROR;
      // The last two digits are minutes and the rest hours: "130" gives 90, while "5" is five
      // minutes.
      size_t split = n > 2 ? n - 2 : 0;
      double hours = split ? NumberAt(s, 0, split) : 0;
      double minutes = NumberAt(s, split, n);
      if (minutes > 59) return ENTRY_FORMAT_ERROR;
      out.dValue = hours * 60 + minutes;
      return ENTRY_ACCEPTED;
    }
    case FMT_UP_DOWN: {
      auto word = [&](size_t i) {
        return (s[i] == 'U' && s[i + 1] == 'P') || (s[i] == 'D' && s[i + 1] == 'N');
      };
      // This length test must come before word(n - 2), which would index before the text for a
      // single character. Three characters are the least that hold a word and a digit.
      if (n < 3) return ENTRY_FORMAT_ERROR;
      bool lead = word(0), trail = word(n - 2);
      if (lead == trail) return ENTRY_FORMAT_ERROR;
      size_t a = lead ? 2 : 0, b = trail ? n - 2 : n;
      if (!DigitsAndPoint(s, a, b)) return ENTRY_FORMAT_ERROR;
      // The direction is read before ZeroPrefix wipes out a leading word.
      bool down = s[lead ? 0 : n - 2] == 'D';
      if (lead) ZeroPrefix(s, 2);
      double v = NumberAt(s, a, b);
      out.dValue = down ? -v : v;
      return ENTRY_ACCEPTED;
    }
    case FMT_LEFT_RIGHT: {
      char letter;
      double v;
      int32_t r = ParseLettered(s, n, "LR", letter, v);
      if (r != ENTRY_ACCEPTED) return r;
      out.dValue = letter == 'L' ? -v : v;
      return ENTRY_ACCEPTED;
    }
    case FMT_FREQ_POINT4:
    case FMT_FREQ_POINT:
      return ParseFrequency(ctx, s, n, format == FMT_FREQ_POINT4, out);
    case FMT_SPEED_MACH:
      if (n > 3) return ENTRY_FORMAT_ERROR;
      // A point is accepted only in an entry that begins with one, so ".78" passes and "1.2" is
      // refused.
      for (size_t i = 1; i < n; ++i)
        if (s[i] == '.' && s[0] != '.') return ENTRY_FORMAT_ERROR;
      out.dValue = NumberAt(s, 0, n);
      return ENTRY_ACCEPTED;
    case FMT_ALTITUDE:
    case FMT_ALTITUDE_GROUND:
      return ParseAltitude(s, n, format == FMT_ALTITUDE_GROUND, out);
    case FMT_TAIL_HEAD: {
      size_t a = 0;
      bool negative = false, letters = false;
      if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        a = 1;
      } else if (s[0] == 'H' || s[0] == 'T') {
        negative = s[0] == 'H';
        // The second letter is optional: "H20" and "HD20" both give -20, "TL15" gives 15. Head is
        // negative, as the print of format 21 takes it.
        a = n >= 2 && s[1] == (negative ? 'D' : 'L') ? 2 : 1;
        letters = true;
      }
      if (!AllDigits(s, a, n)) return ENTRY_FORMAT_ERROR;
      if (letters) ZeroPrefix(s, a);
      double v = NumberAt(s, a, n);
      out.dValue = negative ? -v : v;
      return ENTRY_ACCEPTED;
    }
    case FMT_BACK_FRONT: {
      size_t a = s[0] == 'B' || s[0] == 'F' ? 1 : 0;
      if (!AllDigits(s, a, n)) return ENTRY_FORMAT_ERROR;
      // Read before ZeroPrefix overwrites the letter.
      bool back = s[0] == 'B';
      ZeroPrefix(s, a);
      double v = NumberAt(s, a, n);
      out.kind = Parsed::DOUBLE_FLAG;
      out.dValue = back ? -v : v;
      out.lFlag = 1;
      return ENTRY_ACCEPTED;
    }
    case FMT_BEARING: {
      bool lead = s[0] == 'T' || s[0] == 'M';
      size_t a = lead ? 1 : 0, b = a;
      while (b < n && IsDigit(s[b])) ++b;
      if (b == a) return ENTRY_FORMAT_ERROR;
      char letter = lead ? s[0] : 0;
      if (b < n) {
        if (lead || (s[b] != 'T' && s[b] != 'M')) return ENTRY_FORMAT_ERROR;
        letter = s[b];
      }
      if (lead) ZeroPrefix(s, 1);
      out.kind = Parsed::DOUBLE_FLAG;
      out.dValue = NumberAt(s, a, b);
      // A letter decides the reference. Without one the current reference applies: lTrueRef 0
      // makes the bearing magnetic, anything else makes it true.
      out.lFlag = letter == 'M' ? 1 : letter == 'T' ? 0 : (ctx.lTrueRef == 0 ? 1 : 0);
      return ENTRY_ACCEPTED;
    }
    case FMT_DERATE: {
      size_t a = s[0] == 'D' ? 1 : 0;
      if (!AllDigits(s, a, n)) return ENTRY_FORMAT_ERROR;
      ZeroPrefix(s, a);
      return ParseInt(s, n, a, 1, out);
    }
    case FMT_TIME_SECONDS:
      return ParseTimeSeconds(s, n, out);
    default:  // 6, 7, 15, 24 take no entry, nor does an unknown format
      return ENTRY_FORMAT_ERROR;
  }
}

void WriteValue(const Parsed& v, void* pValue) {
  // The values are copied as bytes, so pValue needs no alignment, but it must have room for
  // kValueSize bytes because a text clears the whole area. The numeric kinds leave the bytes they
  // do not write as they were.
  char* area = static_cast<char*>(pValue);
  switch (v.kind) {
    case Parsed::INT:
      std::memcpy(area, &v.lInt, sizeof v.lInt);
      break;
    case Parsed::DOUBLE:
      std::memcpy(area, &v.dValue, sizeof v.dValue);
      break;
    case Parsed::DOUBLE_FLAG:
      std::memcpy(area, &v.dValue, sizeof v.dValue);
      std::memcpy(area + kFlagOffset, &v.lFlag, sizeof v.lFlag);
      break;
    case Parsed::TEXT: {
      // A scratchpad part has at most 22 characters; the area keeps 23.
      size_t n = strnlen(v.szText, kValueSize - 1);
      // Clearing first ends the text with a zero and removes the tail of a longer text stored
      // before.
      std::memset(area, 0, kValueSize);
      std::memcpy(area, v.szText, n);
      break;
    }
  }
}

}  // namespace

// FormatFieldText keys its kept texts by this many bytes, so the count must cover all that
// PrintValue reads for the format. A count too small would bring back the text of another value.
int32_t FormatValueBytes(int32_t lFormat) {
  switch (lFormat) {
    case FMT_INT:
    case FMT_SIGNED_INT:
    case FMT_FLIGHT_LEVEL:
    case FMT_ALTITUDE:
    case FMT_ALTITUDE_GROUND:
    case FMT_DERATE:
      return sizeof(int32_t);
    case FMT_TEXT:
    case FMT_RUNWAY:
    case FMT_FREE_TEXT:
      return kValueText;
    case FMT_WHOLE_DEG:
    case FMT_BEARING:
      return kFlagOffset + sizeof(int32_t);
    case FMT_RAW_LINE:
      return 0;
    default:
      // Any format without a case above counts as a double, so a new one that reads a flag or a
      // text must be given its own case.
      return lFormat >= 1 && lFormat <= kFormatLast ? static_cast<int32_t>(sizeof(double)) : 0;
  }
}
static_assert(kTextValueMax == kWorkSize - 1, "a text value is read as far as the work text takes");

// The states listed must be those that FormatFieldValue finishes without the value. If one listed
// here did print it, the value would be missing from the key in FormatFieldText and an old text
// would be shown.
bool StateShowsValue(int32_t lState) {
  switch (lState) {
    case FIELD_EMPTY:
    case FIELD_BOXES:
    case FIELD_DASHES_FIXED:
    case FIELD_DASHES:
    case FIELD_DASHES_SMALL:
    case FIELD_BRACKETS:
    case FIELD_BRACKETS_STAR:
    case FIELD_STAR_BRACKETS:
    case FIELD_BLANK:
      return false;
    default:
      return true;
  }
}

void FormatFieldValue(const ValueContext& ctx, char* szMask, int32_t lFormat, int32_t lState,
                      const void* pValue) {
  // Ends the mask inside its buffer before strlen runs. The buffer must therefore have kMaskSize
  // bytes, however short the mask.
  szMask[kMaskSize - 1] = 0;
  size_t len = std::strlen(szMask);
  switch (lState) {
    case FIELD_EMPTY:
      szMask[0] = 0;
      return;
    case FIELD_BOXES:
      FormBoxes(szMask, len);
      return;
    case FIELD_DASHES_FIXED:
    case FIELD_DASHES:
    case FIELD_DASHES_SMALL:
      FormDashes(szMask, len);
      return;
    case FIELD_BRACKETS:
    case FIELD_BRACKETS_STAR:
    case FIELD_STAR_BRACKETS:
      FormBrackets(szMask, len, lState);
      return;
    case FIELD_BLANK:
      std::memset(szMask, ' ', len);
      return;
    default:
      break;
  }
  // A state that shows a value but has none to print, or no format for it, gives an empty text
  // instead of the bare mask.
  if (pValue == nullptr || lFormat < 1 || lFormat > kFormatLast || lFormat == FMT_RAW_LINE) {
    szMask[0] = 0;
    return;
  }
  PrintValue(ctx, szMask, lFormat, pValue);
}

int32_t ParseEntry(const ValueContext& ctx, int32_t lField, int32_t lNbField,
                   const DataField* pField, char* szText, void* pValue) {
  // The index is only checked against the count; pField already points at the field itself.
  if (lField < 0 || lField >= lNbField || pField == nullptr) return ENTRY_REFUSED;
  switch (pField->lState) {
    case FIELD_EMPTY:
    case FIELD_DASHES_FIXED:
    case FIELD_BLANK:
    case FIELD_GREEN:
    case FIELD_DASHES_SMALL:
      // These states take no entry whatever the text, so the message goes out even for an empty
      // one. The callback is optional.
      if (ctx.pfMessage) ctx.pfMessage(ctx.pUser, MCDU_MSG_NOT_ALLOWED);
      return ENTRY_REFUSED;
    default:
      break;
  }
  // An empty entry is accepted and leaves the value as it was. It also has to stop here because
  // ParseByFormat needs at least one character.
  if (szText == nullptr || szText[0] == 0) return ENTRY_ACCEPTED;
  if (std::strchr(szText, kGlyphOverfly)) return ENTRY_FORMAT_ERROR;
  Parsed parsed;
  int32_t r = ParseByFormat(ctx, pField->lFormat, szText, std::strlen(szText), parsed);
  // With a null pValue the entry is only checked. A failed entry leaves the value untouched,
  // though its text may already have had its prefix replaced by zeros.
  if (r == ENTRY_ACCEPTED && pValue != nullptr) WriteValue(parsed, pValue);
  return r;
}

}  // namespace mcdu
