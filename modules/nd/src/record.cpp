// The display record's presets, the module state's start values and the
// text helpers every builder writes through.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "edition.h"
#include "nd/core.h"

namespace nd {

namespace {

void Preset(NdText& t, uint8_t cByte, const char* szText) {
  t.cByte = cByte;
  SetText(t, "%s", szText);
}

}  // namespace

namespace {

// The texts of a frame are written twice a cycle per side; the C library's
// formatting of a double costs more than the rest of the text. The
// conversions the builders use (literal text, %%, %c, %d, %s with a
// precision or *, %f up to three decimals; flags '-' and '0', a width) are
// formatted here with the library's exact output (a decimal rounded from the
// double's exact binary value, ties to even); any other format or a value
// out of range goes to vsnprintf.
struct TextOut {
  static constexpr size_t kMaxWidth = 64;  // a wider field goes to the library
  // Written straight into the text: bytes past `cap` are counted, not kept
  // (read back from a buffer, bytes written one by one stall the wide load).
  char* out;
  size_t cap;
  size_t len = 0;
  void Put(char c) {
    if (len < cap) out[len] = c;
    ++len;
  }
  void Pad(char c, int n) {
    for (; n > 0; --n) Put(c);
  }
  // A field: sign (or 0), digits or text of `n` bytes, padded to `width`.
  void Field(char sign, const char* body, size_t n, int width, bool left, bool zero) {
    const int pad = width - static_cast<int>(n) - (sign ? 1 : 0);
    if (!left && !zero) Pad(' ', pad);
    if (sign) Put(sign);
    if (!left && zero) Pad('0', pad);
    for (size_t i = 0; i < n; ++i) Put(body[i]);
    if (left) Pad(' ', pad);
  }
};

// Digits of v into the end of `end`: returns the first digit.
char* Digits(uint64_t v, char* end) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  return end;
}

// v x 10^prec rounded to an integer as the exact product would be, ties to
// even: the product's rounding error (fma) settles a tie of the rounded product.
constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};
constexpr double kMaxFixed = 1e12;   // beyond: the library formats it
constexpr double kMinFixed = 1e-200; // below (but 0): the product's error may underflow
constexpr double kTwo52 = 4503599627370496.0;
static_assert(kMaxFixed * 1000.0 < kTwo52);
bool Fixed(double v, int prec, uint64_t& units) {
  const double a = std::fabs(v);
  if (!(a < kMaxFixed) || (a != 0.0 && a < kMinFixed) || prec < 0 || prec > 3) return false;
  const double p = a * kScale[prec];
  const double down = std::floor(p);
  // to the nearest integer, ties to even: p is below 2^52, where adding 2^52
  // leaves no fraction (no library call)
  double r = (p + kTwo52) - kTwo52;
  if (p - down == 0.5) {
    // a tie of the rounded product only: its error (an fma, a library call
    // on this target) says which way the exact product lies
    const double err = std::fma(a, kScale[prec], -p);
    if (err != 0.0) r = err > 0.0 ? down + 1.0 : down;
  }
  units = static_cast<uint64_t>(r);
  return true;
}

// false: a conversion this does not take (the caller formats with the library).
bool FormatFast(TextOut& o, const char* f, va_list ap) {
  while (*f) {
    if (*f != '%') {
      o.Put(*f++);
      continue;
    }
    ++f;
    if (*f == '%') {
      o.Put(*f++);
      continue;
    }
    bool left = false, zero = false;
    for (;; ++f) {
      if (*f == '-') left = true;
      else if (*f == '0') zero = true;
      else break;
    }
    int width = 0;
    while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
    int prec = -1;
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        prec = va_arg(ap, int);
        ++f;
      } else {
        prec = 0;
        while (*f >= '0' && *f <= '9') prec = prec * 10 + (*f++ - '0');
      }
    }
    if (width > static_cast<int>(TextOut::kMaxWidth)) return false;
    char digits[32];
    char* const end = digits + sizeof digits;
    switch (*f++) {
      case 'c': {
        const char c = static_cast<char>(va_arg(ap, int));
        o.Field(0, &c, 1, width, left, false);
        break;
      }
      case 's': {
        const char* s = va_arg(ap, const char*);
        if (!s) return false;
        const size_t n = prec >= 0 ? strnlen(s, static_cast<size_t>(prec)) : std::strlen(s);
        o.Field(0, s, n, width, left, false);
        break;
      }
      case 'd': {
        if (prec >= 0) return false;
        const int v = va_arg(ap, int);
        const uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
        const char* b = Digits(m, end);
        o.Field(v < 0 ? '-' : 0, b, static_cast<size_t>(end - b), width, left, zero);
        break;
      }
      case 'f': {
        const double v = va_arg(ap, double);
        if (prec < 0) prec = 6;
        uint64_t units = 0;
        if (!Fixed(v, prec, units)) return false;
        char* b = end;
        if (prec > 0) {
          for (int i = 0; i < prec; ++i) {
            *--b = static_cast<char>('0' + units % 10);
            units /= 10;
          }
          *--b = '.';
        }
        b = Digits(units, b);
        o.Field(std::signbit(v) ? '-' : 0, b, static_cast<size_t>(end - b), width, left, zero);
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

void SetText(NdText& t, const char* szFormat, ...) {
  // The arguments are walked a second time from a new start, not from a
  // copy: a copy of the list costs a stalled load on every call.
  va_list ap;
  va_start(ap, szFormat);
  TextOut o{t.szText, sizeof t.szText - 1};
  const bool fast = FormatFast(o, szFormat, ap);
  va_end(ap);
  if (fast) {
    t.szText[o.len < o.cap ? o.len : o.cap] = 0;
    return;
  }
  va_start(ap, szFormat);
  std::vsnprintf(t.szText, sizeof t.szText, szFormat, ap);
  va_end(ap);
}

void SetIdent(NdText& t, const char* s, size_t n) {
  // an ident is a few characters: copied one by one, no library calls
  const size_t max = n < sizeof t.szText - 1 ? n : sizeof t.szText - 1;
  size_t k = 0;
  for (; k < max && s[k] != 0; ++k) t.szText[k] = s[k];
  t.szText[k] = 0;
}

namespace {

// The texts of numbers formatted lately, by format and numbers (their bits,
// or a %f's sign and rounded digits): the bytes SetText wrote (the
// characters and the zero byte). ND builds its frames on one thread.
struct NumTexts {
  struct Entry {
    const char* szFormat = nullptr;
    uint64_t a = 0, b = 0;
    uint8_t len = 0;
    char szText[sizeof(NdText::szText)];
  };
  static constexpr int kBits = 7;
  Entry e[1 << kBits];
};
NumTexts g_numTexts;

// n bytes (1 to 15) by two moves of fixed size that may overlap: a copy of
// unknown size is a string move, slow to start.
void CopyText(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else {
    for (size_t k = 0; k < n; ++k) to[k] = from[k];
  }
}

NumTexts::Entry& NumEntry(const char* f, uint64_t a, uint64_t b, bool& hit) {
  uint64_t h = reinterpret_cast<uintptr_t>(f);
  for (uint64_t v : {a, b}) h = (h ^ v ^ (v >> 29)) * 0x9E3779B97F4A7C15ull;
  NumTexts::Entry& e = g_numTexts.e[h >> (64 - NumTexts::kBits)];
  hit = e.szFormat == f && e.a == a && e.b == b;
  return e;
}

// After SetText: what it wrote kept (numbers give no zero byte of their own).
void KeepNum(NumTexts::Entry& e, const NdText& t, const char* f, uint64_t a, uint64_t b) {
  e.szFormat = f;
  e.a = a;
  e.b = b;
  e.len = static_cast<uint8_t>(strnlen(t.szText, sizeof t.szText - 1) + 1);
  CopyText(e.szText, t.szText, e.len);
}

// The precision of a format's one conversion when it is a %f this file
// formats itself, else -1.
int FixedPrecision(const char* f) {
  while (*f && *f != '%') ++f;
  if (!*f || f[1] == '%') return -1;
  ++f;
  while (*f == '-' || *f == '0') ++f;
  while (*f >= '0' && *f <= '9') ++f;
  int prec = 6;
  if (*f == '.') {
    prec = 0;
    for (++f; *f >= '0' && *f <= '9'; ++f) prec = prec * 10 + (*f - '0');
  }
  if (*f != 'f') return -1;
  for (++f; *f; ++f)
    if (*f == '%') return -1;
  return prec;
}

// FixedPrecision of a literal format, kept by its address: the formats are
// few, and each is read again every frame.
int KeptPrecision(const char* f) {
  struct Kept {
    const char* szFormat = nullptr;
    int prec = -1;
  };
  static Kept kept[32];
  Kept& k = kept[(reinterpret_cast<uintptr_t>(f) >> 3) & 31];
  if (k.szFormat != f) {
    k.prec = FixedPrecision(f);
    k.szFormat = f;
  }
  return k.prec;
}

}  // namespace

void SetNumText(NdText& t, const char* szFormat, double v) {
  // A %f text is made of the sign and the rounded digits alone: those are
  // the key, so that a value that moved without changing its text is found.
  uint64_t a, b = 0;
  const int prec = KeptPrecision(szFormat);
  if (prec < 0 || !Fixed(v, prec, a)) {
    std::memcpy(&a, &v, sizeof a);
  } else {
    b = (std::signbit(v) ? 1u : 0u) | (1ull << 62);
  }
  bool hit = false;
  NumTexts::Entry& e = NumEntry(szFormat, a, b, hit);
  if (hit) {
    CopyText(t.szText, e.szText, e.len);
    return;
  }
  SetText(t, szFormat, v);
  KeepNum(e, t, szFormat, a, b);
}

void SetNumText(NdText& t, const char* szFormat, int a, int b) {
  // the int pair kept apart from a double by its second word's top bit
  const uint64_t ka = static_cast<uint32_t>(a), kb = static_cast<uint32_t>(b) | (1ull << 63);
  bool hit = false;
  NumTexts::Entry& e = NumEntry(szFormat, ka, kb, hit);
  if (hit) {
    CopyText(t.szText, e.szText, e.len);
    return;
  }
  SetText(t, szFormat, a, b);
  KeepNum(e, t, szFormat, ka, kb);
}

void ResetState(NdState& st) { st = NdState{}; }

void PresetDisplay(SNdDisplay& d) {
  std::memset(&d, 0, sizeof d);
  d.fWinX = -580.0f;
  d.fWinY = -330.0f;
  for (NdPoint& p : d.SidePos) p = {-580.0f, -330.0f};
  d.lWinState = 1;
  for (NdPoint& p : d.RwyMark) p.y = -1000.0f;
  d.fWindAngle = -1.0f;
  Preset(d.txtGs, 3, "---");
  Preset(d.txtTas, 3, "---");
  Preset(d.txtWindDir, 4, "--- ");
  Preset(d.txtWindSpd, 3, "---");
  Preset(d.txtToEta, 5, "00:00");
  Preset(d.txtToIdent, 7, "       ");
  Preset(d.txtToBrg, 3, "");
  Preset(d.txtToDist, 5, "     ");
  Preset(d.txtToUnit, 2, "  ");
  Preset(d.txtAppr, 8, "");
  Preset(d.txtRangeOuter, 3, "240");
  Preset(d.txtRangeInner, 3, "160");
  Preset(d.txtXtk, 3, "   ");
  for (NdSymbol& s : d.NdSymbols) {
    s.x = -30.0f;
    s.y = 10.0f;
    s.Text[0].cByte = NDC_222;
    for (int32_t i = 1; i < nd_traits::kSymbolTexts; ++i) s.Text[i].cByte = NDC_219;
  }
  for (int32_t i = 0; i < nd_traits::kNavItems; ++i) {
    NdNavItem& it = d.NavItems[i];
    it.x = -50.0f;
    it.y = -100.0f;
    it.Text.cByte = i < 5 ? NDC_220 : NDC_219;
  }
  for (int32_t i = 1; i < nd_traits::kRoutePts - 1; ++i) d.lRouteStyle[i] = 1;
  d.fVorCrsPtr = -45.0f;
  d.txtDevFreq.cByte = d.txtDevCrs.cByte = d.txtDevIdent.cByte = NDC_219;
  d.fNeedle[0] = 60.0f;
  d.fNeedle[1] = 300.0f;
  // Per side: name, reference mark (A330/A340 only), frequency, DME, unit.
  static constexpr uint8_t kRadioColours[2][5] = {{NDC_222, 0, NDC_222, NDC_217, NDC_220},
                                                  {NDC_222, NDC_222, NDC_217, NDC_220, 0}};
  constexpr int32_t per = nd_traits::kRadioTextsPerSide;
  for (int32_t i = 0; i < nd_traits::kRadioTexts; ++i)
    d.RadioText[i].cByte = kRadioColours[nd_traits::kA320 ? 1 : 0][i % per];
  Preset(d.txtSelHdg, 3, "");
  d.fGsDev = 100.0f;
  d.fGsScale[0] = -80.0f;
  d.fGsScale[1] = 80.0f;
  d.lNavColour[0] = d.lNavColour[1] = NDC_220;
  d.lRadioColour[0] = d.lRadioColour[1] = NDC_222;
  static constexpr int32_t kScale[7] = {219, 219, 222, 222, 219, 220, 222};
  std::memcpy(d.lScaleColour, kScale, sizeof kScale);
  PresetEditionMembers(d);
}

void FormatXtk(NdText& t, double dXtk) {
  if (!std::isfinite(dXtk)) {
    EmptyText(t);
    return;
  }
  if (dXtk < -99.9)
    SetLiteral(t, "99.9L");
  else if (dXtk < 0.0)
    SetNumText(t, "%.1fL", -dXtk);
  else if (dXtk < 99.9)
    SetNumText(t, "%.1fR", dXtk);
  else
    SetLiteral(t, "99.9R");
  t.cByte = dXtk <= 0.0 ? 1 : 0;
}

void FormatEta(NdText& t, double dPredTimeMin) {
  // The minutes are converted to an integer: only a time that fits one is shown.
  if (!std::isfinite(dPredTimeMin) || dPredTimeMin < 0.0 || dPredTimeMin >= 2147483647.0) {
    EmptyText(t);
    return;
  }
  const int32_t lMin = static_cast<int32_t>(dPredTimeMin);
  SetNumText(t, "%2d:%02d", static_cast<int>(lMin / 60), static_cast<int>(lMin % 60));
}

void FormatDist(NdText& t, double dDistNm) {
  if (dDistNm <= 20.0)
    SetNumText(t, "%5.1f", dDistNm);
  else
    SetNumText(t, "%4.0f ", dDistNm);
}

double NormHdg360(double h) {
  if (h >= 0.0 && h < 360.0) return h;  // what the remainders below give it
  double r = std::fmod(h, 360.0);
  if (r < -0.0005) r += 360.0;
  return std::fmod(r, 360.0);
}

}  // namespace nd
