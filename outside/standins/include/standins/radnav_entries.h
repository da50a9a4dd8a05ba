// The RAD NAV entries of the RADIONAV stand-in, checked as the aircraft's
// radios take them and tuned once accepted:
//   VOR  108.00 to 117.95 MHz      ILS  108.10 to 111.95 MHz, odd tenths only
//   ADF  190 to 1750 kHz           courses 0 to 360
//   idents of the navigation database (VORs, ILSs, NDBs), else NOT IN DATA BASE
// An ident tunes its navaid (the nearest one to the aircraft when the
// database holds it more than once); a frequency tunes the nearest navaid of
// its kind on it, or the bare frequency when none is within range.
//
//   standins::radionav::Db() = &database;  // where idents and frequencies are looked up
//   standins::radionav::Av() = &modelav;   // the aircraft, for the nearest match
//   int32_t r = standins::radionav::Enter(rec, side, RNF_VOR1_FREQ, &mhz);  // a field result
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "compute/core.h"
#include "records/database.h"
#include "records/modelav.h"
#include "records/radionav.h"

namespace standins::radionav {

inline constexpr double kVorFreqMin = 108.00, kVorFreqMax = 117.95;  // MHz
inline constexpr double kIlsFreqMin = 108.10, kIlsFreqMax = 111.95;  // MHz
inline constexpr double kAdfFreqMin = 190.0, kAdfFreqMax = 1750.0;   // kHz
inline constexpr double kCrsMax = 360.0;                             // degrees
inline constexpr double kFreqSlack = 1e-6;  // the parsed decimals of a limit
inline constexpr int32_t kIlsTunedNotReceived = 2;
inline constexpr int32_t kDbOk = 0, kDbSeveral = 1025;  // DATABASE's answers
inline constexpr int32_t kFreqListMax = 50;              // navaids kept of one frequency

// The database and the aircraft the entries use; null: an ident is taken as
// typed and a frequency tunes no navaid.
inline SDatabase*& Db() {
  static SDatabase* p = nullptr;
  return p;
}
inline SModelAv*& Av() {
  static SModelAv* p = nullptr;
  return p;
}

// What a RAD NAV line tunes: the receiver and the descriptor pair of its
// ident and frequency.
enum class Radio { kVor, kIls, kAdf };
struct Line {
  Radio radio;
  int32_t lReceiver;  // NavAid index (VOR 0, 1; ADF 2, 3), -1 the ILS
  int32_t lIdent, lFreq;
};
inline bool LineOf(int32_t id, Line& out) {
  switch (id) {
    case RNF_VOR1_IDENT: case RNF_VOR1_FREQ: case RNF_VOR1_CRS:
      out = {Radio::kVor, 0, RNF_VOR1_IDENT, RNF_VOR1_FREQ}; return true;
    case RNF_VOR2_IDENT: case RNF_VOR2_FREQ: case RNF_VOR2_CRS:
      out = {Radio::kVor, 1, RNF_VOR2_IDENT, RNF_VOR2_FREQ}; return true;
    case RNF_ILS_IDENT: case RNF_ILS_FREQ: case RNF_ILS_CRS:
      out = {Radio::kIls, -1, RNF_ILS_IDENT, RNF_ILS_FREQ}; return true;
    case RNF_ADF1_IDENT: case RNF_ADF1_FREQ:
      out = {Radio::kAdf, 2, RNF_ADF1_IDENT, RNF_ADF1_FREQ}; return true;
    case RNF_ADF2_IDENT: case RNF_ADF2_FREQ:
      out = {Radio::kAdf, 3, RNF_ADF2_IDENT, RNF_ADF2_FREQ}; return true;
    default: return false;
  }
}

// The tenths digit of an ILS frequency is odd (108.10, 108.15, 109.35).
inline bool OddTenths(double dMhz) {
  const int64_t tenths = static_cast<int64_t>(std::floor(dMhz * 10.0 + kFreqSlack));
  return tenths % 2 == 1;
}

// 0, or FIELD_OUT_OF_RANGE for a frequency the radio cannot take.
inline int32_t FreqRefusal(Radio radio, double f) {
  if (!std::isfinite(f)) return FIELD_OUT_OF_RANGE;
  auto within = [f](double lo, double hi) { return f >= lo - kFreqSlack && f <= hi + kFreqSlack; };
  switch (radio) {
    case Radio::kVor: return within(kVorFreqMin, kVorFreqMax) ? 0 : FIELD_OUT_OF_RANGE;
    case Radio::kIls: return within(kIlsFreqMin, kIlsFreqMax) && OddTenths(f) ? 0 : FIELD_OUT_OF_RANGE;
    case Radio::kAdf: return within(kAdfFreqMin, kAdfFreqMax) ? 0 : FIELD_OUT_OF_RANGE;
  }
  return FIELD_OUT_OF_RANGE;
}

// A navaid as the receivers take it.
struct Found {
  char szIdent[5] = {};
  char szIcao[3] = {};
  double dFreq = 0.0;
  double dLat = 0.0, dLong = 0.0;
  int32_t lClass = 0;
  double dCrs = 0.0;  // an ILS's course
  int32_t lCrsMagnetic = 1;
  bool bCrs = false;
};

inline void Copy(char* dst, size_t n, const char* src) {
  const size_t len = strnlen(src, n - 1);
  std::memcpy(dst, src, len);
  std::memset(dst + len, 0, n - len);
}
// The fields every navaid row shares, whatever its relation.
template <class Row>
Found From(const Row& v) {
  Found f;
  Copy(f.szIdent, sizeof f.szIdent, v.szIdent);
  Copy(f.szIcao, sizeof f.szIcao, v.szIcao);
  f.dFreq = v.dFreq;
  f.dLat = v.dLat;
  f.dLong = v.dLong;
  f.lClass = v.lClass;
  return f;
}
inline Found From(const BddIlsNavaid& v) {
  Found f = From<BddIlsNavaid>(v);
#ifdef FMGS_EDITION_A320
  f.dCrs = v.Course;
#else
  f.dCrs = v.Course.dDeg;
  f.lCrsMagnetic = v.Course.lMagnetic;
#endif
  f.bCrs = std::isfinite(f.dCrs);
  return f;
}

// Distance of a navaid from the aircraft (0 without the aircraft).
inline double FromAircraft(const Found& f) {
  const SModelAv* av = Av();
  if (!av) return 0.0;
  return compute::Distance({av->dLatitude, av->dLongitude}, {f.dLat, f.dLong});
}

// The navaid of an ident: the database's one match, or the nearest of its
// matches. False when the database holds none.
template <class Rec, class Check>
bool ByIdent(SDatabase& db, int32_t side, const char* szIdent, Check check, Found& out) {
  db.lSide = side;
  Rec one{};
  int32_t tuple = -1;
  const int32_t r = check(FIELD_OP_CHECK, szIdent, &one, &tuple);
  if (r == kDbOk) {
    out = From(one);
    return true;
  }
  if (r != kDbSeveral) return false;
  // Several: each listed match read back through the choice of the
  // duplicate list, the nearest kept; the list's first line is left as it was.
  const int32_t first = db.lDupFirst[side];
  bool any = false;
  double best = 0.0;
  for (int32_t k = 1; k <= db.lNbDup[side]; ++k) {
    db.lDupFirst[side] = k;
    Rec each{};
    if (check(FIELD_OP_SELECT, szIdent, &each, &tuple) != kDbOk) continue;
    const Found f = From(each);
    const double d = FromAircraft(f);
    if (!any || d < best) {
      out = f;
      best = d;
      any = true;
    }
  }
  db.lDupFirst[side] = first;
  return any;
}

inline bool LookUpIdent(Radio radio, int32_t side, const char* szIdent, Found& out) {
  SDatabase* db = Db();
  if (!db) return false;
  switch (radio) {
    case Radio::kVor:
      return db->ChkVorIdent && ByIdent<BddNavaid>(*db, side, szIdent, db->ChkVorIdent, out);
    case Radio::kIls:
      return db->ChkIlsIdent && ByIdent<BddIlsNavaid>(*db, side, szIdent, db->ChkIlsIdent, out);
    case Radio::kAdf:
      return db->ChkNdbIdent && ByIdent<BddNdbNavaid>(*db, side, szIdent, db->ChkNdbIdent, out);
  }
  return false;
}

// The nearest navaid of the radio's kind on a frequency, within the
// database's range of the aircraft.
template <class Entry, class Count, class List>
bool ByFreq(double f, Count count, List list, Found& out) {
  if (!count || !list) return false;
  const int32_t n = count(f);
  if (n <= 0 || n > kFreqListMax) return false;
  Entry entries[kFreqListMax]{};
  if (list(entries) != kDbOk) return false;
  out = From(entries[0].Navaid);
  return true;
}
template <class Count, class List>
bool ByFreqNdb(double f, Count count, List list, Found& out) {
  if (!count || !list) return false;
  const int32_t n = count(f);
  if (n <= 0 || n > kFreqListMax) return false;
  BddNdbEntry entries[kFreqListMax]{};
  if (list(entries) != kDbOk) return false;
  out = From(entries[0].Ndb);
  return true;
}
template <class Count, class List>
bool ByFreqIls(double f, Count count, List list, Found& out) {
  if (!count || !list) return false;
  const int32_t n = count(f);
  if (n <= 0 || n > kFreqListMax) return false;
  BddIlsEntry entries[kFreqListMax]{};
  if (list(entries) != kDbOk) return false;
  out = From(entries[0].Ils);
  return true;
}

inline bool LookUpFreq(Radio radio, double f, Found& out) {
  SDatabase* db = Db();
  if (!db) return false;
  switch (radio) {
    case Radio::kVor: return ByFreq<BddNavaidEntry>(f, db->CountVorFreq, db->GetVorFreqList, out);
    case Radio::kIls: return ByFreqIls(f, db->CountIlsFreq, db->GetIlsFreqList, out);
    case Radio::kAdf: return ByFreqNdb(f, db->CountNdbFreq, db->GetNdbFreqList, out);
  }
  return false;
}

// The receiver of a line takes a navaid (or a bare frequency: no ident).
inline void Tune(SRadioNav& r, const Line& line, const Found& f) {
  if (line.radio == Radio::kIls) {
    Copy(r.szIlsIdent, sizeof r.szIlsIdent, f.szIdent);
    Copy(r.szIlsIcao, sizeof r.szIlsIcao, f.szIcao);
    r.dIlsFreq = f.dFreq;
    r.lIlsType = f.lClass;
    r.lIlsTuned = kIlsTunedNotReceived;
    if (f.bCrs) {
      r.dIlsCrs = f.dCrs;
      r.lIlsRecv = f.lCrsMagnetic == 1 ? 1 : 0;
      r.lIlsCrsValid = 1;
    }
    return;
  }
  RadNavTuned& t = r.NavAid[line.lReceiver];
  Copy(t.szIdent, sizeof t.szIdent, f.szIdent);
  Copy(t.szIcao, sizeof t.szIcao, f.szIcao);
  t.dFreq = f.dFreq;
  t.lType = f.lClass;
  t.dLat = f.dLat;
  t.dLong = f.dLong;
  t.lIdentOk = f.szIdent[0] != '\0' ? 1 : 0;
  t.lValid = f.szIdent[0] != '\0' ? 1 : 0;
}

// The ident and frequency of a line shown as entered on both sides' pages.
inline void MarkTuned(SRadioNav& r, const Line& line) {
  for (auto& side : r.df)
    for (int32_t id : {line.lIdent, line.lFreq}) {
      side[id].lEntered = 1;
      side[id].lState = FIELD_VALUE;
    }
}

// An ENTER on descriptor id of a side: the field result (0 tuned,
// FIELD_OUT_OF_RANGE, FIELD_NOT_IN_DATABASE, FIELD_NOT_ALLOWED); false in
// `handled` for the fields this does not serve (the accuracies).
inline int32_t Enter(SRadioNav& r, int32_t side, int32_t id, const void* pValue, bool& handled) {
  handled = false;
  Line line{};
  if (!pValue || !LineOf(id, line)) return FIELD_NOT_ALLOWED;
  handled = true;
  Found f;
  if (id == RNF_VOR1_CRS || id == RNF_VOR2_CRS) {
    int32_t crs = 0;
    std::memcpy(&crs, pValue, sizeof crs);
    if (crs < 0 || crs > kCrsMax) return FIELD_OUT_OF_RANGE;
    r.NavAid[line.lReceiver].lCrs = crs;
    r.NavAid[line.lReceiver].lCrsSet = 1;
    r.df[side][id].lEntered = 1;
    r.df[side][id].lState = FIELD_VALUE;
    return FIELD_REDRAW;
  }
  if (id == RNF_ILS_CRS) {
    double crs = 0.0;
    std::memcpy(&crs, pValue, sizeof crs);
    if (!(crs >= 0.0 && crs <= kCrsMax)) return FIELD_OUT_OF_RANGE;
    r.dIlsCrs = crs;
    r.lIlsCrsValid = 1;
    r.df[side][id].lEntered = 1;
    r.df[side][id].lState = FIELD_VALUE;
    return FIELD_REDRAW;
  }
  if (id == line.lFreq) {
    double freq = 0.0;
    std::memcpy(&freq, pValue, sizeof freq);
    if (const int32_t refusal = FreqRefusal(line.radio, freq)) return refusal;
    if (!LookUpFreq(line.radio, freq, f)) f = Found{};
    f.dFreq = freq;
  } else {
    // The text ends at its terminator, 24 characters at most.
    char ident[25] = {};
    const char* text = static_cast<const char*>(pValue);
    std::memcpy(ident, text, strnlen(text, sizeof ident - 1));
    if (Db()) {
      if (!LookUpIdent(line.radio, side, ident, f)) return FIELD_NOT_IN_DATABASE;
    } else {
      // Without a database the ident is taken as typed.
      Copy(f.szIdent, sizeof f.szIdent, ident);
      f.dFreq = line.radio == Radio::kIls ? r.dIlsFreq : r.NavAid[line.lReceiver].dFreq;
    }
  }
  Tune(r, line, f);
  MarkTuned(r, line);
  return FIELD_REDRAW_PAGE;
}

// A CLR of a line's ident or frequency untunes its receiver; of a course,
// drops the course.
inline void Clear(SRadioNav& r, int32_t id) {
  Line line{};
  if (!LineOf(id, line)) return;
  if (id == RNF_VOR1_CRS || id == RNF_VOR2_CRS) {
    r.NavAid[line.lReceiver].lCrsSet = 0;
    return;
  }
  if (id == RNF_ILS_CRS) {
    r.lIlsCrsValid = 0;
    for (auto& side : r.df) side[RNF_ILS_CRS].lEntered = 0;
    return;
  }
  if (line.radio == Radio::kIls) {
    Tune(r, line, Found{});
    r.lIlsTuned = 0;
    r.lIlsCrsValid = 0;
  } else {
    Tune(r, line, Found{});
  }
  for (auto& side : r.df)
    for (int32_t k : {line.lIdent, line.lFreq}) {
      side[k].lEntered = 0;
      side[k].lState = FIELD_BRACKETS;
    }
}

// 1 when a pilot entered the ILS course on either side's RAD NAV page.
inline bool PilotIlsCrs(const SRadioNav& r) {
  for (const auto& side : r.df)
    if (side[RNF_ILS_CRS].lEntered == 1) return true;
  return false;
}

// 1 when a pilot entered the ILS on either side's RAD NAV page.
inline bool PilotIls(const SRadioNav& r) {
  for (const auto& side : r.df)
    if (side[RNF_ILS_IDENT].lEntered == 1 || side[RNF_ILS_FREQ].lEntered == 1) return true;
  return false;
}

}  // namespace standins::radionav
