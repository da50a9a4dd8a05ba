/*
 * Cuts fixed-column fields out of a line and turns them into the shorts, floats, integers or texts
 * that a template attribute's work value holds. CutField drives this: TemplateCut picks the
 * columns, Cut trims the text, and the kind selects a converter. Integers and tenths are built
 * from the decimal digits by ScanDecimal and IntegerOf, without passing through binary floating
 * point. Text without a number reads as zero rather than as an error, so positions have two
 * separate checks that judge the text itself. Numbers too large for their target are held at its
 * limit.
 */
#include "navconv/cutter.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace navconv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return t.substr(i);
}

// Characters from 0-based `from`, empty when past the end.
std::string_view From(std::string_view t, size_t from) {
  return from < t.size() ? t.substr(from) : std::string_view();
}

// Decomposed decimal prefix: sign, all mantissa digits, the number of those
// digits before the point, and the exponent.
struct Decimal {
  bool valid = false;
  bool negative = false;
  std::string digits;
  // Place of the point within digits: 12.5 gives the digits 125 and intDigits 2.
  int64_t intDigits = 0;
  int64_t exponent = 0;
  size_t length = 0;  // characters of the prefix, sign included
};

// Takes the longest numeric prefix and ignores the rest, so 12AB scans as 12. Blanks are not
// skipped here; the callers strip them first. Without allowFraction a point or an exponent ends
// the number.
Decimal ScanDecimal(std::string_view t, bool allowFraction) {
  Decimal d;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
  while (i < t.size() && IsDigit(t[i])) d.digits += t[i++];
  d.intDigits = static_cast<int64_t>(d.digits.size());
  if (allowFraction && i < t.size() && t[i] == '.') {
    size_t j = i + 1;
    std::string frac;
    while (j < t.size() && IsDigit(t[j])) frac += t[j++];
    // A point needs a digit on at least one side: "5." and ".5" are numbers, a lone point is not.
    if (!d.digits.empty() || !frac.empty()) {
      d.digits += frac;
      i = j;
    }
  }
  if (d.digits.empty()) return d;  // no number: 0
  d.valid = true;
  if (allowFraction && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    // j looks ahead and i follows only once an exponent digit is found, so the prefix of "12E+"
    // ends after 12.
    size_t j = i + 1;
    bool eneg = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) eneg = t[j++] == '-';
    if (j < t.size() && IsDigit(t[j])) {
      int64_t e = 0;
      while (j < t.size() && IsDigit(t[j])) {
        // Growth stops from 100000 on, so e stays at or below 999999 and cannot overflow, while
        // the remaining digits are still consumed.
        if (e < 100000) e = e * 10 + (t[j] - '0');
        ++j;
      }
      d.exponent = eneg ? -e : e;
      i = j;
    }
  }
  d.length = i;
  return d;
}

// Integer part of digits x 10^(intDigits + exponent + shift - digits.size()),
// truncated towards zero, saturated to int32.
int32_t IntegerOf(const Decimal& d, int64_t shift) {
  if (!d.valid) return 0;
  // For 12.34 with shift 1 this is 3, so the digits 123 are the result. With zero or less the loop
  // does not run and the result is 0.
  int64_t whole = d.intDigits + d.exponent + shift;  // digits before the point
  int64_t v = 0;
  bool over = false;
  for (int64_t k = 0; k < whole; ++k) {
    // Places beyond the scanned digits count as zeros: 5 with shift 1 becomes 50.
    int digit = k < static_cast<int64_t>(d.digits.size()) ? d.digits[k] - '0' : 0;
    v = v * 10 + digit;
    // One more than the int32 maximum is let through, because its negative is the int32 minimum.
    // Leaving the loop here also keeps v from overflowing under a large exponent.
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
      over = true;
      break;
    }
  }
  if (d.negative) v = -v;
  if (over) v = d.negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int16_t SaturateToShort(int32_t v) { return SaturateShort(v); }

// A double as a float, out-of-range values held at the largest float.
float ToFloat(double d) {
  // The clamp has to come before the cast, since converting a double outside the range of float is
  // undefined.
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}

}  // namespace

int16_t SaturateShort(int64_t v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}

int32_t ReadInteger(std::string_view text) {
  return IntegerOf(ScanDecimal(SkipBlanks(text), false), 0);
}

double ReadDecimal(std::string_view text) {
  std::string_view t = SkipBlanks(text);
  Decimal d = ScanDecimal(t, true);
  if (!d.valid) return 0.0;
  // from_chars takes no plus sign, so the sign is stepped over here and applied from d.negative at
  // the end.
  size_t start = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  double v = 0.0;
  std::from_chars(t.data() + start, t.data() + d.length, v, std::chars_format::general);
  return d.negative ? -v : v;
}

int32_t ReadTenths(std::string_view text) {
  return IntegerOf(ScanDecimal(SkipBlanks(text), true), 1);
}

std::string Cut(std::string_view line, int column, int width) {
  if (column < 1 || width < 1) return {};
  // Column of the field's last character. The field must fit in the line as a whole: on a line of
  // 10 characters, column 8 with width 3 is cut, but width 4 gives an empty text.
  size_t last = static_cast<size_t>(column) + static_cast<size_t>(width) - 1;
  if (last > line.size()) return {};
  std::string_view f = line.substr(static_cast<size_t>(column) - 1, static_cast<size_t>(width));
  // The newline counts where the field ends, but is no text of it: a line
  // whose trailing blanks were stripped keeps the value of its last field.
  size_t end = f.size();
  while (end > 0 && (f[end - 1] == ' ' || f[end - 1] == '\n')) --end;
  return std::string(f.substr(0, end));
}

// Layout 1 selects the second pair of column and width, any other value the first. The indices are
// not checked here.
std::string TemplateCut(const Templates& t, int tpl, int attr, std::string_view line, int layout) {
  const TemplateAttribut& a = t[tpl].attr[attr];
  return layout == 1 ? Cut(line, a.col2, a.width2) : Cut(line, a.col, a.width);
}

// Minutes of arc, positive only for N. The parts are read by place and the separators skipped:
// N47-30-30.00 gives 47 * 60 + 30 + 0.5 = 2850.5.
double ParseLatitude(std::string_view t) {
  if (t.empty()) return 0.0;
  double deg = ReadInteger(t.substr(1, 2));
  // Later places go through From, because substr throws when its start lies past the end of a
  // short text.
  double min = ReadInteger(From(t, 4).substr(0, 2));
  double sec = ReadDecimal(From(t, 7).substr(0, 5));
  double v = deg * 60.0 + min + sec / 60.0;
  return t[0] == 'N' ? v : -v;
}

// Works like ParseLatitude, but with three digits of degrees, which moves the later parts by one
// place: E008-33-15.00 gives 513.25.
double ParseLongitude(std::string_view t) {
  if (t.empty()) return 0.0;
  double deg = ReadInteger(t.substr(1, 3));
  double min = ReadInteger(From(t, 5).substr(0, 2));
  double sec = ReadDecimal(From(t, 8).substr(0, 5));
  double v = deg * 60.0 + min + sec / 60.0;
  return t[0] == 'E' ? v : -v;
}

// Reads the same places as the two parsers. An empty text passes, since it gives no position to
// judge.
bool PositionTextOnGlobe(int kind, std::string_view t) {
  if (t.empty()) return true;
  const bool lat = kind == kCutLatitude;
  const char hemi = t[0];
  if (lat ? (hemi != 'N' && hemi != 'S') : (hemi != 'E' && hemi != 'W')) return false;
  const size_t degDigits = lat ? 2 : 3;
  const double deg = ReadInteger(t.substr(1, degDigits));
  const double min = ReadInteger(From(t, lat ? 4 : 5).substr(0, 2));
  const double sec = ReadDecimal(From(t, lat ? 7 : 8).substr(0, 5));
  if (!(deg >= 0 && min >= 0 && min < 60 && sec >= 0 && sec < 60)) return false;
  const double minutes = deg * 60.0 + min + sec / 60.0;
  // The limits are 90 and 180 degrees in minutes. Testing the sum rejects 90-00-01, although
  // minutes and seconds are in range by themselves.
  return minutes <= (lat ? 5400.0 : 10800.0);
}

// Looks only at the characters of the three number fields, as the readers would stop quietly at a
// stray letter. The hemisphere and the separators are not examined, and a short text passes for
// the places it lacks.
bool PositionTextReadable(int kind, std::string_view t) {
  const bool lat = kind == kCutLatitude;
  // 0-based places of the degrees, the minutes and the seconds.
  struct Place {
    size_t from, count;
    bool point;
  };
  const Place places[] = {{1, lat ? 2u : 3u, false}, {lat ? 4u : 5u, 2, false}, {lat ? 7u : 8u, 5, true}};
  for (const Place& p : places) {
    int points = 0;
    for (size_t i = p.from; i < p.from + p.count && i < t.size(); ++i) {
      const char c = t[i];
      if (IsDigit(c) || c == ' ') continue;
      if (p.point && c == '.' && ++points == 1) continue;
      return false;
    }
  }
  return true;
}

int16_t MagVarCode(std::string_view t) {
  if (t.empty()) return 0;
  switch (t[0]) {
    case 'E': return SaturateToShort(ReadTenths(t.substr(1)));
    // Negated in 64 bits, because the int32 minimum has no positive counterpart in int32.
    case 'W': return SaturateShort(-static_cast<int64_t>(ReadTenths(t.substr(1))));
    case 'T': return kMagVarTrue;
    case 'G': return kMagVarGrid;
    default: return 0;
  }
}

void CutField(Templates& t, int kind, int tpl, int attr, std::string_view line, int layout,
              std::string_view compare, int mode) {
  std::string text = TemplateCut(t, tpl, attr, line, layout);
  WorkValue& w = t[tpl].attr[attr].work;
  w.Clear();
  // These three kinds are converted even from an empty text. For the others the early return
  // guarantees at least one character, which s[0] and s.back() below rely on.
  bool always = kind == kCutNavaidClass || kind == kCutWaypointType || kind == kCutProcType;
  if (!always && text.empty()) return;
  w.hasValue = 1;
  std::string_view s(text);
  switch (kind) {
    case kCutMagVar: w.SetShort(MagVarCode(s)); break;
    case kCutNavaidClass: w.SetShort(NavaidClassBits(s)); break;
    case kCutWaypointType: w.SetShort(WaypointTypeBits(s)); break;
    case kCutLatitude: w.SetFloat(ToFloat(ParseLatitude(s))); break;
    case kCutLongitude: w.SetFloat(ToFloat(ParseLongitude(s))); break;
    case kCutProcType: {
      // Attribute 0 of the same template must be cut from this line beforehand, or the code is
      // worked out from an old ident or none.
      const WorkValue& ident = t[tpl].attr[0].work;
      w.SetShort(ProcTypeCode(s, ident.hasValue ? ident.Text() : std::string()));
      break;
    }
    case kCutAltDesc: w.SetShort(AltDescCode(s)); break;
    case kCutAltitude:
      if (s[0] == 'F') {
        // The first two characters are skipped and the rest counts hundreds: FL350 gives 35000.
        // The product is formed in 64 bits and then clamped.
        int64_t v = static_cast<int64_t>(ReadInteger(From(s, 2))) * 100;
        if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
        w.SetInt32(static_cast<int32_t>(v));
      } else {
        w.SetInt32(ReadInteger(s));
      }
      break;
    case kCutDecimal: w.SetFloat(ToFloat(ReadDecimal(s))); break;
    case kCutTenths: w.SetShort(SaturateToShort(ReadTenths(s))); break;
    case kCutInteger: w.SetShort(SaturateToShort(ReadInteger(s))); break;
    case kCutText: w.SetText(s); break;
    case kCutCompare: {
      // Mode 0 stores 1 for equal and 0 otherwise. Any other mode stores the order: 0 for equal,
      // 0xFF for less, 1 for greater.
      int c = std::strcmp(text.c_str(), std::string(compare).c_str());
      if (mode == 0)
        w.SetByte(c == 0 ? 1 : 0);
      else
        w.SetByte(c == 0 ? 0 : (c < 0 ? 0xFF : 1));
      break;
    }
    case kCutDistTime: {
      // The first character is a marker and not part of the number. T makes the value negative:
      // T15.5 gives -155, D15.5 gives 155.
      int64_t v = ReadTenths(From(s, 1));
      w.SetShort(SaturateShort(s[0] == 'T' ? -v : v));
      break;
    }
    case kCutBearing: {
      // A trailing T is kept as the sign: 123.4T gives -1234, 123.4 gives 1234.
      bool isTrue = s.back() == 'T';
      int64_t v = ReadTenths(isTrue ? s.substr(0, s.size() - 1) : s);
      w.SetShort(SaturateShort(isTrue ? -v : v));
      break;
    }
    default:  // no such kind: leave the value empty
      w.Clear();
      break;
  }
}

}  // namespace navconv
