// The record layer: one reader per relation that turns a tuple into a
// current-element record, and the writers of the pilot-stored items' tuples.
// Attributes are addressed by position; a string is read into a scratch
// buffer as wide as any attribute can be and copied bounded into its field.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "database/core.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// Largest value the table library hands out: a string of 65535 bytes with
// its terminator (or a link of 260 bytes).
alignas(8) char g_scratch[65536 + 8];

// Entries of this table may be null. Append and the Blank functions test the ones they need first,
// because the Set helpers pass ModifyNUplet on without a test.
const BddProcs& B() { return Ctx().bdd; }

// Every read lands in the one shared g_scratch, so a value lasts until the next Raw call. The
// typed readers below therefore copy it out before they return.
uint8_t Raw(const char* rel, int32_t row, int16_t a) {
  if (!B().GetNUplet) return BDD_ERR_NORELATION;
  // A read that writes nothing then leaves an empty string, not the text of the attribute read
  // before.
  g_scratch[0] = 0;
  uint8_t r = B().GetNUplet(rel, row, a, g_scratch);
  // Forces a terminator at the very end, so that taking the buffer as a string cannot run past it.
  g_scratch[sizeof g_scratch - 1] = 0;
  return r;
}

// A failed read empties dst instead of keeping the previous record's text. The status goes back as
// well, so each caller decides whether the attribute is required or optional.
uint8_t Text(const char* rel, int32_t row, int16_t a, char* dst, size_t size) {
  uint8_t r = Raw(rel, row, a);
  CopyText(dst, size, r == BDD_OK ? g_scratch : "");
  return r;
}

// A value stored as a T, widened into *out; `def` when the attribute is not read.
template <class T, class Out>
uint8_t Scalar(const char* rel, int32_t row, int16_t a, Out* out, Out def) {
  uint8_t r = Raw(rel, row, a);
  T v{};
  // Copies bytes instead of casting the buffer pointer, which would break the aliasing rules.
  // After a failed read these bytes mean nothing, and the next line discards them in favour of
  // `def`.
  std::memcpy(&v, g_scratch, sizeof v);
  *out = r == BDD_OK ? static_cast<Out>(v) : def;
  // The status lets a caller tell an absent attribute from a stored value that happens to equal
  // the default.
  return r;
}

// The attribute is stored in single precision, so the widened double keeps its rounding: a stored
// 0.1 comes back as about 0.1000000015.
uint8_t Float(const char* rel, int32_t row, int16_t a, double* out, double def) {
  return Scalar<float>(rel, row, a, out, def);
}

// Sign-extends a 16-bit value. The default is passed as 32 bits and may lie outside the stored
// range, as -100000 does for an airport elevation, so that it cannot be mistaken for a real value.
uint8_t Short(const char* rel, int32_t row, int16_t a, int32_t* out, int32_t def) {
  return Scalar<int16_t>(rel, row, a, out, def);
}

uint8_t Long(const char* rel, int32_t row, int16_t a, int32_t* out, int32_t def) {
  return Scalar<int32_t>(rel, row, a, out, def);
}

// Read as unsigned: a stored 0xFF gives 255, not -1. An absent byte gives 0 like a stored zero, so
// callers that care must look at the status.
uint8_t Byte(const char* rel, int32_t row, int16_t a, int32_t* out) {
  uint8_t r = Raw(rel, row, a);
  *out = r == BDD_OK ? static_cast<uint8_t>(g_scratch[0]) : 0;
  return r;
}

// A link: n-uplet number and relation name.
uint8_t Link(const char* rel, int32_t row, int16_t a, int32_t* number, char* name, size_t size) {
  uint8_t r = Raw(rel, row, a);
  int32_t n = -1;
  std::memcpy(&n, g_scratch, sizeof n);
  *number = r == BDD_OK ? n : -1;
  // The name follows the four bytes of the number. It is terminated in a local copy because a name
  // of full width may come without a terminator.
  char linked[BDD_NAME_SIZE];
  std::memcpy(linked, g_scratch + 4, sizeof linked);
  linked[sizeof linked - 1] = 0;
  // A failed read gives number -1 and an empty name, the same pair that SetRwyLocLink stores for a
  // runway without a link.
  CopyText(name, size, r == BDD_OK ? linked : "");
  return r;
}

bool Ok(uint8_t r) { return r == BDD_OK; }

BddBearing Bearing(int32_t tenths) {
  BddBearing b;
  b.dDeg = std::abs(tenths) * 0.1;
  b.lMagnetic = tenths < 0 ? 0 : 1;
  return b;
}

// Only these three kinds have a relation. Finer classes such as BDD_CLASS_VORTAC or
// BDD_CLASS_ILS_DME give null, so pass the kind of relation here and not the class decoded from a
// tuple.
const char* NavaidRelation(int32_t kind) {
  switch (kind) {
    case BDD_CLASS_VOR: return kRelVor;
    case BDD_CLASS_ILS: return kRelIls;
    case BDD_CLASS_NDB: return kRelNdb;
    default: return nullptr;
  }
}

// Attribute positions.
enum : int16_t {
  // In these enums the order is the tuple layout. Inserting or moving a name shifts every position
  // after it, for readers and writers alike.
  WPT_IDENT = 0, WPT_ICAO, WPT_LAT, WPT_LONG, WPT_REGION,
};
enum : int16_t {
  // VOR and ILS tuples share positions 0 to 10. ILS_BEAR (11) and ILS_AIRPORT (12) are used for
  // ILS tuples alone.
  NAV_IDENT = 0, NAV_ICAO, NAV_LAT, NAV_LONG, NAV_FREQ, NAV_MAG, NAV_CLASS, NAV_DME_ELEV,
  NAV_DME_IDENT, NAV_DME_LAT, NAV_DME_LONG, ILS_BEAR, ILS_AIRPORT,
};
// Same position as NAV_DME_ELEV: attribute 7 is a text in an NDB tuple and a short in the other
// two relations, so the kind must be known before it is read or written.
constexpr int16_t NDB_AIRPORT = 7;
enum : int16_t {
  APT_IDENT = 0, APT_ICAO, APT_LAT, APT_LONG, APT_ELEV, APT_MAGVAR, APT_SPD, APT_SPD_ALT,
  APT_TRANS_ALT,
};
enum : int16_t {
  RWY_IDENT = 0, RWY_ICAO, RWY_LAT, RWY_LONG, RWY_LENGTH, RWY_BEAR, RWY_ELEV, RWY_DISP, RWY_TCH,
  RWY_LOC,
};
enum : int16_t {
  // Each leg of a route is a tuple of its own and repeats the route's ident and both ends.
  RTE_IDENT = 0, RTE_FROM, RTE_ICAO_FROM, RTE_TO, RTE_ICAO_TO, RTE_NO, RTE_INDEX, RTE_VIA,
  RTE_AWY, RTE_TRANS, RTE_FIX, RTE_ICAO_FIX, RTE_SEC, RTE_CRUISE,
};

}  // namespace

// ---- navaid classes ----

namespace {
// Starts from a zeroed record. The category and range are filled in afterwards by
// DecodeNavaidClass, so anything set before this call would be lost.
NavaidClass Kind(int32_t cls, const char* text) {
  NavaidClass nc{};
  nc.lClass = cls;
  nc.text = text;
  return nc;
}
}  // namespace

// The word has three fields: bits 0-2 the kind, bits 3-5 the DME part, bits 6-8 the range. For
// example 0xD1 splits into kind 1, sub 0x10 and range 0xC0, which gives "VORDME" with range 70. A
// refused word returns false and leaves *out untouched.
bool DecodeNavaidClass(int32_t c, NavaidClass* out) {
  const int32_t kind = c & 7;
  const int32_t sub = c & 0x38;
  int32_t rangeBits = c & 0x1C0;
  NavaidClass nc{};
  switch (kind) {
    // Without kind bits the DME part is tested first, so 0x210 is a DME. Of the rest, values from
    // 0x200 up count as NDB and smaller ones, such as 0x100, are refused.
    case 0:
      if (sub == 0x08) nc = Kind(BDD_CLASS_TACAN, "TACAN");
      else if (sub == 0x10 || sub == 0x18) nc = Kind(BDD_CLASS_DME, "DME");
      else if (c >= 0x200) nc = Kind(BDD_CLASS_NDB, "NDB");
      else return false;
      break;
    case 6:
      nc = Kind(BDD_CLASS_NDB, "NDB");
      break;
    case 1:
      // Here sub 0x18 is refused, although kind 0 accepts it as a DME.
      if (sub == 0) nc = Kind(BDD_CLASS_VOR, "VOR");
      else if (sub == 0x08) nc = Kind(BDD_CLASS_VORTAC, "VORTAC");
      else if (sub == 0x10) nc = Kind(BDD_CLASS_VOR_DME, "VORDME");
      else return false;
      break;
    case 2: case 3: case 4: case 5:
      // Sub 0x18 alone makes an "ILSDME"; any other DME part, 0x10 included, stays a plain ILS at
      // this point.
      if (sub == 0x18) {
        nc = Kind(BDD_CLASS_ILS_DME, "ILSDME");
        // Replaces the stored range bits, so an ILS with DME comes out with range 40 whatever its
        // word says.
        rangeBits = 0x100;
      } else {
        nc = Kind(BDD_CLASS_ILS, "ILS");
      }
      // Kinds 2 to 5 map to categories 0 to 3. This must follow Kind(), which resets the record.
      nc.lIlsCat = kind - 2;
      break;
    default:
      return false;
  }
  // 0x100 is the short range; 0xC0 and 0x140 both give the middle one. All other patterns, zero
  // included, fall through to 130.
  if (rangeBits == 0x100) {
    nc.lRangeCode = 0;
    nc.lRange = 40;
  } else if (rangeBits == 0xC0 || rangeBits == 0x140) {
    nc.lRangeCode = 1;
    nc.lRange = 70;
  } else {
    nc.lRangeCode = 2;
    nc.lRange = 130;
  }
  // A caller that just wants to know whether a word is valid may pass null.
  if (out) *out = nc;
  return true;
}

// The counterpart of DecodeNavaidClass. An ILS of category 2 with range code 1 gives 0xC0 + 4 =
// 0xC4, which decodes to kind 4, category 2 and range 70. A class not listed keeps kind 0, and the
// resulting word is one the decoder refuses.
int16_t EncodeNavaidClass(int32_t lClass, int32_t lIlsCat, int32_t lRangeCode) {
  int32_t base = lRangeCode == 0 ? 0x100 : lRangeCode == 1 ? 0xC0 : 0x80;
  int32_t kind = 0;
  switch (lClass) {
    case BDD_CLASS_VOR: kind = 1; break;
    case BDD_CLASS_VOR_DME: kind = 0x11; break;
    case BDD_CLASS_VORTAC: kind = 9; break;
    case BDD_CLASS_DME: kind = 0x10; break;
    case BDD_CLASS_TACAN: kind = 8; break;
    case BDD_CLASS_NDB: kind = 6; break;
    case BDD_CLASS_ILS:
    case BDD_CLASS_ILS_DME:
      // A category outside 1 to 3 is stored as 0, which keeps the kind within 2 to 5; a larger one
      // would spill into the codes of other navaids.
      kind = 2 + (lIlsCat >= 1 && lIlsCat <= 3 ? lIlsCat : 0);
      if (lClass == BDD_CLASS_ILS_DME) kind += 0x18;
      break;
    default: break;
  }
  return static_cast<int16_t>(base + kind);
}

// Turns tenths into degrees with the sign kept: -25 gives -2.5.
double MagVarDegrees(int32_t tenths) {
  // 2000 and 3000 mark a true and a grid reference: no variation.
  if (tenths == 2000 || tenths == 3000) return 0.0;
  return tenths * 0.1;
}

// ---- readers ----

int32_t ReadBddWpt(int32_t row) {
  // There is one current waypoint per side. All five attributes are required, and reading stops at
  // the first that fails, so the record may be used only after DB_OK.
  CurWptRec& w = Cur().Wpt[Side()];
  const char* rel = kRelWaypoint;
  if (!Ok(Text(rel, row, WPT_IDENT, w.szIdent, sizeof w.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, WPT_ICAO, w.szIcao, sizeof w.szIcao))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, WPT_LAT, &w.dLat, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, WPT_LONG, &w.dLong, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, WPT_REGION, w.szRegion, sizeof w.szRegion))) return DB_NOT_FOUND;
  // Set last, so the tuple number changes only when the whole record was read.
  w.lTuple = row;
  return DB_OK;
}

// Fills the single current navaid from the relation of `kind`. Most reads ignore their status and
// settle for a default; what decides success at the end is whether the class word can be decoded.
int32_t ReadBddNavaid(int32_t kind, int32_t row) {
  const char* rel = NavaidRelation(kind);
  if (!rel) return DB_NOT_FOUND;
  CurNavaidRec& n = Cur().Navaid;
  // Each kind fills a different set of members. Clearing first keeps an NDB's airport or an ILS's
  // bearing from surviving into a record of another kind.
  n = CurNavaidRec{};
  int32_t c = 0;
  int32_t mag = 0;
  if (kind == BDD_CLASS_VOR) {
    double dmeLat, dmeLong;
    Float(rel, row, NAV_DME_LAT, &dmeLat, 0.0);
    Float(rel, row, NAV_DME_LONG, &dmeLong, 0.0);
    n.dDmeLat = dmeLat;
    n.dDmeLong = dmeLong;
    // The status decides here, not the text: when the DME ident attribute has a value, the navaid
    // is placed at its DME's position, otherwise at its own.
    if (Ok(Text(rel, row, NAV_DME_IDENT, n.szDmeIdent, sizeof n.szDmeIdent))) {
      n.dLat = dmeLat;
      n.dLong = dmeLong;
    } else {
      Float(rel, row, NAV_LAT, &n.dLat, 0.0);
      Float(rel, row, NAV_LONG, &n.dLong, 0.0);
    }
    Text(rel, row, NAV_IDENT, n.szIdent, sizeof n.szIdent);
    Text(rel, row, NAV_ICAO, n.szIcao, sizeof n.szIcao);
    Float(rel, row, NAV_FREQ, &n.dFreq, 0.0);
    Short(rel, row, NAV_MAG, &mag, 0);
    Short(rel, row, NAV_CLASS, &c, 0);
    Short(rel, row, NAV_DME_ELEV, &n.lDmeElev, 0);
  } else if (kind == BDD_CLASS_ILS) {
    Text(rel, row, NAV_IDENT, n.szIdent, sizeof n.szIdent);
    double dmeLat, dmeLong;
    Float(rel, row, NAV_DME_LAT, &dmeLat, 0.0);
    Float(rel, row, NAV_DME_LONG, &dmeLong, 0.0);
    // A tuple without a latitude of its own is a DME tuple. It takes the DME's ident and stands at
    // the DME's position.
    if (Ok(Float(rel, row, NAV_LAT, &n.dLat, 0.0))) {
      Float(rel, row, NAV_LONG, &n.dLong, 0.0);
    } else {
      Text(rel, row, NAV_DME_IDENT, n.szDmeIdent, sizeof n.szDmeIdent);
      n.dLat = dmeLat;
      n.dLong = dmeLong;
    }
    // Kept apart from dDmeLat and dDmeLong, which the companion tuple may fill. The map-box fetch
    // places DME entries by these two.
    n.dIlsDmeLat = dmeLat;
    n.dIlsDmeLong = dmeLong;
    Short(rel, row, NAV_DME_ELEV, &n.lDmeElev, 0);
    int32_t compClass = 0;
    n.lCompDmeElev = n.lDmeElev;  // the ILS's own unless a companion tuple follows
    // A companion tuple (DME IDENT, no IDENT) right after the ILS carries its DME.
    char compIdent[8];
    char compDme[8];
    // Both tests are needed: an ordinary ILS in the next row has an IDENT, and its DME must not be
    // taken for this one's. Since row + 1 is read, `row` has to be a real tuple number.
    if (!Ok(Text(rel, row + 1, NAV_IDENT, compIdent, sizeof compIdent)) &&
        Ok(Text(rel, row + 1, NAV_DME_IDENT, compDme, sizeof compDme))) {
      CopyText(n.szDmeIdent, sizeof n.szDmeIdent, compDme);
      Short(rel, row + 1, NAV_DME_ELEV, &n.lCompDmeElev, 0);
      Float(rel, row + 1, NAV_DME_LAT, &n.dDmeLat, 0.0);
      Float(rel, row + 1, NAV_DME_LONG, &n.dDmeLong, 0.0);
      Short(rel, row + 1, NAV_CLASS, &compClass, 0);
    }
    Text(rel, row, NAV_ICAO, n.szIcao, sizeof n.szIcao);
    Float(rel, row, NAV_FREQ, &n.dFreq, 0.0);
    Short(rel, row, NAV_MAG, &mag, 0);
    int32_t bear = 0;
    Short(rel, row, ILS_BEAR, &bear, 0);
    n.Bearing = Bearing(bear);
    Short(rel, row, NAV_CLASS, &c, 0);
    // Adds the companion's DME bits to the ILS's kind: 0x83 + 0x18 = 0x9B, which decodes as
    // "ILSDME" of category 1. It is a plain sum, so a bit set in both words would carry into the
    // next one.
    c += compClass;
    // An ILS whose airport cannot be read gets seven percent signs in place of an empty field.
    if (!Ok(Text(rel, row, ILS_AIRPORT, n.szIlsAirport, sizeof n.szIlsAirport)))
      CopyText(n.szIlsAirport, sizeof n.szIlsAirport, "%%%%%%%");
  } else {
    Text(rel, row, NAV_IDENT, n.szIdent, sizeof n.szIdent);
    Text(rel, row, NAV_ICAO, n.szIcao, sizeof n.szIcao);
    Float(rel, row, NAV_LAT, &n.dLat, 0.0);
    Float(rel, row, NAV_LONG, &n.dLong, 0.0);
    Float(rel, row, NAV_FREQ, &n.dFreq, 0.0);
    Short(rel, row, NAV_MAG, &mag, 0);
    Short(rel, row, NAV_CLASS, &c, 0);
    // NavaidRelation lets three kinds through, so this branch is the NDB, whose attribute 7 is a
    // text.
    Text(rel, row, NDB_AIRPORT, n.szNdbAirport, sizeof n.szNdbAirport);
  }
  n.dMagVar = MagVarDegrees(mag);
  NavaidClass nc;
  if (!DecodeNavaidClass(c, &nc)) {
    // Packs kind and row into one key, the kind in the upper 32 bits. The unsigned cast stops a
    // negative row from sign-extending over the kind.
    const int64_t said = (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(row);
    // The insert fails when the key is already present, so a bad tuple is reported once however
    // often it is read, while the answer stays DB_NOT_FOUND.
    if (!Ctx().badRowsSaid.insert(said).second) return DB_NOT_FOUND;
    Fmgs00DebugBreak(fmgs::kModDatabase,
                     "Unknown class of navaid => Ident='%s' Icao='%s', Type='%s', Class='%d'",
                     n.szIdent, n.szIcao, rel, c);
    return DB_NOT_FOUND;
  }
  n.lClass = nc.lClass;
  CopyText(n.szClass, sizeof n.szClass, nc.text);
  n.lIlsCat = nc.lIlsCat;
  n.lRangeCode = nc.lRangeCode;
  n.lRange = nc.lRange;
  // A320: an ILS with DME (CLASS bits 3-5 equal to 2 or 3) whose following
  // DME n-uplet gives no DME latitude has its DME at the ILS.
  const int32_t ilsKind = c & 7, dmeBits = (c >> 3) & 7;
  // Tests the raw bits and not lClass, because the decoder leaves DME bits equal to 2 as a plain
  // ILS.
  if (database_traits::kIlsDmeColocFlag && kind == BDD_CLASS_ILS && ilsKind >= 2 &&
      ilsKind <= 5 && (dmeBits == 2 || dmeBits == 3)) {
    // dDmeLat is still 0 from the clearing unless a companion tuple supplied it, so zero stands
    // for no DME of its own. The map-box count and fetch both pick co-located DMEs by this member
    // and must agree on it.
    n.lDmeOwn = n.dDmeLat != 0.0 ? 1 : 0;
    if (n.lDmeOwn == 0) {
      n.dDmeLat = n.dLat;
      n.dDmeLong = n.dLong;
      // Falls back on the DME ident in the ILS tuple itself when the companion gave none.
      if (!n.szDmeIdent[0]) Text(rel, row, NAV_DME_IDENT, n.szDmeIdent, sizeof n.szDmeIdent);
    }
  }
  return DB_OK;
}

int32_t ReadBddAirport(int32_t row) {
  CurAptRec& a = Cur().Apt;
  const char* rel = kRelAirport;
  if (!Ok(Text(rel, row, APT_IDENT, a.szIdent, sizeof a.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, APT_ICAO, a.szIcao, sizeof a.szIcao))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, APT_LAT, &a.dLat, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, APT_LONG, &a.dLong, 0.0))) return DB_NOT_FOUND;
  // From here on the attributes are optional. The elevation default lies far below what a short
  // can hold, and an absent speed limit, its altitude or a transition altitude reads as -1.
  Short(rel, row, APT_ELEV, &a.lElev, -100000);
  int32_t mag = 0;
  Short(rel, row, APT_MAGVAR, &mag, 0);
  // Stays in tenths, unlike the navaid's variation in degrees, so the two reference marks have to
  // be tested here again.
  a.lMagVar = (mag == 2000 || mag == 3000) ? 0 : mag;
  Short(rel, row, APT_SPD, &a.lSpdLimit, -1);
  Short(rel, row, APT_SPD_ALT, &a.lSpdLimitAlt, -1);
  Short(rel, row, APT_TRANS_ALT, &a.lTransAlt, -1);
  return DB_OK;
}

// Refreshes just the ident and the position. The other members of Cur().Apt still belong to an
// earlier read, so AirportFromCur needs ReadBddAirport before it.
int32_t ReadBddAptPos(int32_t row) {
  CurAptRec& a = Cur().Apt;
  const char* rel = kRelAirport;
  if (!Ok(Text(rel, row, APT_IDENT, a.szIdent, sizeof a.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, APT_LAT, &a.dLat, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, APT_LONG, &a.dLong, 0.0))) return DB_NOT_FOUND;
  return DB_OK;
}

int32_t ReadBddAptAtCursor() { return ReadBddAptPos(BDD_CURRENT); }

int32_t ReadBddRwy(int32_t row) {
  CurRwyRec& w = Cur().Rwy;
  const char* rel = kRelRunway;
  if (!Ok(Text(rel, row, RWY_IDENT, w.szIdent, sizeof w.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, RWY_ICAO, w.szIcao, sizeof w.szIcao))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, RWY_LAT, &w.dLat, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, RWY_LONG, &w.dLong, 0.0))) return DB_NOT_FOUND;
  int32_t lengthFt = 0, bear = 0;
  if (!Ok(Short(rel, row, RWY_LENGTH, &lengthFt, 0))) return DB_NOT_FOUND;
  if (!Ok(Short(rel, row, RWY_BEAR, &bear, 0))) return DB_NOT_FOUND;
  // Feet to metres, with the fraction cut off: 8001 ft is 2438.70 m and gives 2438.
  w.lLength = static_cast<int32_t>(lengthFt * 0.3048);
  w.Bearing = Bearing(bear);
  // The converter leaves a blank listing column without value (a threshold
  // not displaced, an elevation not given): 0, so that the runway stays usable.
  Short(rel, row, RWY_ELEV, &w.lThreshElev, 0);
  Short(rel, row, RWY_DISP, &w.lDispDist, 0);
  // Cleared first because the link is optional; otherwise the previous runway's localizer would
  // remain in the record.
  w.szLocIdent[0] = 0;
  w.dLocLat = w.dLocLong = w.dLocFreq = 0.0;
  int32_t ils = -1;
  char linked[BDD_NAME_SIZE];
  // The link counts only if it can be read, has a row number and names the ILS relation. The -1
  // written for a runway without an ILS fails the second test.
  if (Ok(Link(rel, row, RWY_LOC, &ils, linked, sizeof linked)) && ils >= 0 &&
      std::strcmp(linked, kRelIls) == 0) {
    // Reads the four attributes directly instead of calling ReadBddNavaid, which would overwrite
    // the current navaid.
    Text(kRelIls, ils, NAV_IDENT, w.szLocIdent, sizeof w.szLocIdent);
    Float(kRelIls, ils, NAV_LAT, &w.dLocLat, 0.0);
    Float(kRelIls, ils, NAV_LONG, &w.dLocLong, 0.0);
    Float(kRelIls, ils, NAV_FREQ, &w.dLocFreq, 0.0);
  }
  return DB_OK;
}

// The attributes a leg cannot do without (0, 1, 2, 4 and 23) are read first; all the others are
// optional and get a default.
int32_t ReadBddProcLeg(int32_t row) {
  BddProcLeg& p = Cur().ProcLeg;
  const char* rel = kRelProc;
  if (!Ok(Text(rel, row, 0, p.szIdent, sizeof p.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 1, p.szAirport, sizeof p.szAirport))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 2, p.szIcao, sizeof p.szIcao))) return DB_NOT_FOUND;
  if (!Ok(Short(rel, row, 4, &p.lNo, 0))) return DB_NOT_FOUND;
  if (!Ok(Short(rel, row, 23, &p.lType, 0))) return DB_NOT_FOUND;
  Text(rel, row, 3, p.szTrans, sizeof p.szTrans);
  Text(rel, row, 5, p.szFix, sizeof p.szFix);
  Text(rel, row, 6, p.szIcaoFix, sizeof p.szIcaoFix);
  char desc[8];
  // With the padded format "E" becomes "E" and three spaces; both formats cut the text at six
  // characters.
  Text(rel, row, 7, desc, sizeof desc);
  // The A330/A340 legs carry DESC padded to four characters, the A320 ones as read.
  std::snprintf(p.szDesc, sizeof p.szDesc, database_traits::kProcDescPadded ? "%-4.6s" : "%.6s",
                desc);
  int32_t turn = 0;
  // Three answers: 1 for a stored non-zero byte, 2 for a stored zero, 0 when the leg gives no
  // turn. Testing the value alone would merge the last two.
  p.lTurn = Ok(Byte(rel, row, 8, &turn)) ? (turn ? 1 : 2) : 0;
  Text(rel, row, 9, p.szPath, sizeof p.szPath);
  int32_t tdv = 0;
  // Unlike the turn, an absent byte and a stored zero both give 0 here.
  p.lTdv = Ok(Byte(rel, row, 10, &tdv)) && tdv ? 1 : 0;
  Text(rel, row, 11, p.szVhf, sizeof p.szVhf);
  Text(rel, row, 12, p.szIcaoVhf, sizeof p.szIcaoVhf);
  int32_t v = 0;
  // Stored in tenths, so 125 gives 12.5. For theta, rho and course -1.0 means not given.
  p.dTheta = Ok(Short(rel, row, 13, &v, 0)) ? v * 0.1 : -1.0;
  p.dRho = Ok(Short(rel, row, 14, &v, 0)) ? v * 0.1 : -1.0;
  p.dCrs = Ok(Short(rel, row, 15, &v, 0)) ? v * 0.1 : -1.0;
  // An absent distance or time is 0.0 and not -1.0, so it looks the same as a stored zero.
  p.dDistTime = Ok(Short(rel, row, 16, &v, 0)) ? v * 0.1 : 0.0;
  Short(rel, row, 17, &p.lAltDesc, -1);
  Long(rel, row, 18, &p.lAlt1, -1);
  Long(rel, row, 19, &p.lAlt2, -1);
  Long(rel, row, 20, &p.lTransAlt, -1);
  Short(rel, row, 21, &p.lSpeedLimit, -1);
  // An absent angle becomes 90.0, not a negative mark.
  Float(rel, row, 22, &p.dAngle, 90.0);
  return DB_OK;
}

int32_t ReadBddHold(int32_t row) {
  BddHold& h = Cur().Hold;
  const char* rel = kRelHoldPatt;
  if (!Ok(Text(rel, row, 0, h.szIdent, sizeof h.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 1, h.szIcao, sizeof h.szIcao))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 2, h.szCode, sizeof h.szCode))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 3, h.szTurnDir, sizeof h.szTurnDir))) return DB_NOT_FOUND;
  int32_t inbound = 0;
  if (!Ok(Short(rel, row, 4, &inbound, 0))) return DB_NOT_FOUND;
  // Integer division drops the tenths: 1275 gives 127.
  h.lInbound = inbound / 10;
  // Tenths of a NM and of a minute; an absent value is 0, never the previous hold's.
  int32_t length = 0, time = 0, alt = 0;
  Short(rel, row, 5, &length, 0);
  Short(rel, row, 6, &time, 0);
  h.dLegLength = length / 10.0;
  h.dLegTime = time / 10.0;
  // Zero is a possible altitude, so an absent one is marked with -1.0.
  h.dAlt = Ok(Long(rel, row, 7, &alt, 0)) ? static_cast<double>(alt) : -1.0;
  return DB_OK;
}

int32_t ReadBddAirwayLeg(int32_t row) {
  CurAwyLegRec& l = Cur().AwyLeg;
  const char* rel = kRelAirways;
  if (!Ok(Text(rel, row, 2, l.szFix, sizeof l.szFix))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 3, l.szIcao, sizeof l.szIcao))) return DB_NOT_FOUND;
  int32_t v = 0;
  // Tenths again: 2755 gives 275.5, and -1.0 marks an absent course or distance.
  l.dMagCourse = Ok(Short(rel, row, 4, &v, 0)) ? v * 0.1 : -1.0;
  l.dRouteDist = Ok(Short(rel, row, 5, &v, 0)) ? v * 0.1 : -1.0;
  Text(rel, row, 6, l.szWptCode, sizeof l.szWptCode);
  return DB_OK;
}

int32_t ReadBddAltn(int32_t row) {
  BddAltn& a = Cur().Altn;
  const char* rel = kRelAltDest;
  if (!Ok(Text(rel, row, 2, a.szIdent, sizeof a.szIdent))) return DB_NOT_FOUND;
  if (!Ok(Text(rel, row, 3, a.szIcao, sizeof a.szIcao))) return DB_NOT_FOUND;
  // Distance and company route are optional; an alternate without a distance has -1.
  Short(rel, row, 4, &a.lDist, -1);
  Text(rel, row, 5, a.szCoRte, sizeof a.szCoRte);
  return DB_OK;
}

int32_t ReadBddMora(int32_t row) {
  CurMoraRec& m = Cur().Mora;
  const char* rel = kRelMora;
  if (!Ok(Float(rel, row, 0, &m.dLat, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Float(rel, row, 1, &m.dLong, 0.0))) return DB_NOT_FOUND;
  if (!Ok(Short(rel, row, 2, &m.lFl, 0))) return DB_NOT_FOUND;
  return DB_OK;
}

// Writes to the caller's record and leaves Cur() alone. The ident is the one required attribute.
int32_t ReadBddCoRte(int32_t row, CoRteTuple* out) {
  const char* rel = kRelCoRoute;
  *out = CoRteTuple{};
  if (!Ok(Text(rel, row, RTE_IDENT, out->szIdent, sizeof out->szIdent))) return DB_NOT_FOUND;
  CoRteEndsRec& e = out->Ends;
  // True only when all four end attributes were read. The chain stops at the first failure, and
  // the ends after it stay as the clearing above left them.
  out->bEnds = Ok(Text(rel, row, RTE_FROM, e.szFrom, sizeof e.szFrom)) &&
               Ok(Text(rel, row, RTE_ICAO_FROM, e.szFromIcao, sizeof e.szFromIcao)) &&
               Ok(Text(rel, row, RTE_TO, e.szTo, sizeof e.szTo)) &&
               Ok(Text(rel, row, RTE_ICAO_TO, e.szToIcao, sizeof e.szToIcao));
  BddCoRteLeg& l = out->Leg;
  Short(rel, row, RTE_INDEX, &l.lIndex, -1);
  Text(rel, row, RTE_VIA, l.szVia, sizeof l.szVia);
  Text(rel, row, RTE_AWY, l.szAwy, sizeof l.szAwy);
  Text(rel, row, RTE_TRANS, l.szTrans, sizeof l.szTrans);
  Text(rel, row, RTE_FIX, l.szFix, sizeof l.szFix);
  Text(rel, row, RTE_ICAO_FIX, l.szIcaoFix, sizeof l.szIcaoFix);
  Text(rel, row, RTE_SEC, l.szSec, sizeof l.szSec);
  Long(rel, row, RTE_CRUISE, &l.lCruise, -1);
  return DB_OK;
}

// ---- copies into the records handed out ----

void AirportFromCur(BddAirport* out) {
  // Copies numbers alone; the ident and ICAO code are not handed over here.
  const CurAptRec& a = Cur().Apt;
  out->dLat = a.dLat;
  out->dLong = a.dLong;
  out->lElev = a.lElev;
  out->lTransAlt = a.lTransAlt;
  out->lMagVar = a.lMagVar;
  out->lSpdLimit = a.lSpdLimit;
  out->lSpdLimitAlt = a.lSpdLimitAlt;
}

void RunwayFromCur(BddRunway* out) {
  const CurRwyRec& w = Cur().Rwy;
  *out = BddRunway{};
  // The stored ident is the airport's four characters followed by the runway: "LFBO14R" gives
  // "14R". An ident of four characters or fewer gives an empty runway.
  CopyText(out->szRwy, sizeof out->szRwy, std::strlen(w.szIdent) > 4 ? w.szIdent + 4 : "");
  CopyText(out->szIcao, sizeof out->szIcao, w.szIcao);
  out->dLat = w.dLat;
  out->dLong = w.dLong;
#ifdef FMGS_EDITION_A320
  // RW BEARING as stored (tenths, a negative one true), divided by 10 with
  // integer division: -905 gives -90.
  const int32_t tenths = static_cast<int32_t>(std::lround(w.Bearing.dDeg * 10.0));
  // Puts back the sign that Bearing() took off. Rounding, not truncating, to tenths matters
  // because the stored tenths went through a multiplication by 0.1.
  out->lBearing = (w.Bearing.lMagnetic ? tenths : -tenths) / 10;
#else
  out->Bearing = w.Bearing;
#endif
  out->lThreshElev = w.lThreshElev;
  out->lLength = w.lLength;
  out->lDispDist = w.lDispDist;
  CopyText(out->szLocIdent, sizeof out->szLocIdent, w.szLocIdent);
  out->dLocLat = w.dLocLat;
  out->dLocLong = w.dLocLong;
  out->dLocFreq = w.dLocFreq;
}

namespace {

// Clears a navaid record handed out and copies the members that BddNavaid
// and BddNdbNavaid have in common.
template <class Out>
const CurNavaidRec& NavaidCommonFromCur(Out* out) {
  // The reference handed back is the shared current record, so callers must copy their remaining
  // members before another navaid is read.
  const CurNavaidRec& n = Cur().Navaid;
  *out = Out{};
  CopyText(out->szIdent, sizeof out->szIdent, n.szIdent);
  CopyText(out->szIcao, sizeof out->szIcao, n.szIcao);
  out->dLat = n.dLat;
  out->dLong = n.dLong;
  out->dFreq = n.dFreq;
  // Cuts to whole degrees towards zero: -2.5 gives -2.
  out->lMagVar = static_cast<int32_t>(n.dMagVar);
  out->lClass = n.lClass;
  return n;
}

}  // namespace

void NavaidFromCur(BddNavaid* out) {
  const CurNavaidRec& n = NavaidCommonFromCur(out);
  out->lDmeElev = n.lDmeElev;
  CopyText(out->szDmeIdent, sizeof out->szDmeIdent, n.szDmeIdent);
  out->dDmeLat = n.dDmeLat;
  out->dDmeLong = n.dDmeLong;
}

void NdbFromCur(BddNdbNavaid* out) {
  const CurNavaidRec& n = NavaidCommonFromCur(out);
  CopyText(out->szAirport, sizeof out->szAirport, n.szNdbAirport);
}

// ---- writers ----

namespace {

// A null text is stored as an empty string.
uint8_t SetText(const char* rel, int32_t row, int16_t a, const char* v) {
  return bdd::ModifyString(rel, row, a, v ? v : "", B().ModifyNUplet);
}
uint8_t SetFloat(const char* rel, int32_t row, int16_t a, double v) {
  return bdd::ModifyFloat(rel, row, a, v, B().ModifyNUplet);
}
uint8_t SetShort(const char* rel, int32_t row, int16_t a, int32_t v) {
  // Clamps before the cast, which would otherwise wrap: 40000 is stored as 32767 and not as
  // -25536.
  if (v < INT16_MIN) v = INT16_MIN;
  if (v > INT16_MAX) v = INT16_MAX;
  return bdd::ModifyShort(rel, row, a, static_cast<int16_t>(v), B().ModifyNUplet);
}
uint8_t SetLong(const char* rel, int32_t row, int16_t a, int32_t v) {
  return bdd::ModifyLong(rel, row, a, v, B().ModifyNUplet);
}
uint8_t SetLink(const char* rel, int32_t row, int16_t a, const char* linked, int32_t n) {
  return bdd::ModifyLink(rel, row, a, linked, n, B().ModifyNUplet);
}

// A text member of a caller's record, taken no further than its array.
template <size_t N>
std::string Member(const char (&s)[N]) {
  // A member filled to its full width has no terminator, so the length search must stop at the
  // array's end.
  return std::string(s, strnlen(s, N));
}
// Lets the result of Member() be passed directly; the temporary string lives until the write has
// returned.
uint8_t SetText(const char* rel, int32_t row, int16_t a, const std::string& v) {
  return SetText(rel, row, a, v.c_str());
}

// Appends an n-uplet; its number, or -1.
int32_t Append(const char* rel) {
  // All three entries are checked before anything is created, so no tuple is appended that could
  // not then be numbered or filled.
  if (!B().CreateNUplet || !B().CountNUplet || !B().ModifyNUplet) return -1;
  if (B().CreateNUplet(rel, BDD_LAST) != BDD_OK) return -1;
  // Rows count from zero and the new tuple is the last: with 12 tuples after the append, its
  // number is 11.
  return B().CountNUplet(rel) - 1;
}

// Bearing in tenths of a degree, negative for a true bearing.
int32_t BearingTenths(double deg, int32_t magnetic) {
  // Rounds to whole degrees before scaling, so 90.4 magnetic is stored as 900 and 90.4 true as
  // -900. Bearing() reads the sign back as the reference.
  int32_t t = static_cast<int32_t>(std::lround(deg)) * 10;
  return magnetic ? t : -t;
}

}  // namespace

// Leaves the calling function at the first failed write; what was written before stays. The
// do-while makes it a single statement, which the if/else in SetRwyLocLink depends on.
#define TRY(x)                              \
  do {                                      \
    if ((x) != BDD_OK) return DB_NOT_FOUND; \
  } while (0)

int32_t AddPilotWptTuple(const char* szIdent, const char* szIcao, double dLat, double dLong,
                         int32_t* plRow) {
  const char* rel = kRelWaypoint;
  int32_t row = Append(rel);
  if (row < 0) return DB_NOT_FOUND;
  // Handed out before the attributes are written, so that after a failure the caller still has the
  // row and can blank it.
  if (plRow) *plRow = row;
  TRY(SetText(rel, row, WPT_IDENT, szIdent));
  TRY(SetText(rel, row, WPT_ICAO, szIcao));
  TRY(SetFloat(rel, row, WPT_LAT, static_cast<float>(dLat)));
  TRY(SetFloat(rel, row, WPT_LONG, static_cast<float>(dLong)));
  // ReadBddWpt requires a readable region, so a pilot's waypoint needs one too.
  TRY(SetText(rel, row, WPT_REGION, "USER"));
  return DB_OK;
}

// The tuple is emptied in place and not removed, so the numbers of the rows after it, and links to
// them, stay valid. A negative row means nothing was stored, which counts as success.
int32_t BlankWptTuple(int32_t row) {
  if (row < 0) return DB_OK;  // no n-uplet
  const char* rel = kRelWaypoint;
  if (!B().ModifyNUplet) return DB_NOT_FOUND;
  TRY(SetText(rel, row, WPT_IDENT, ""));
  TRY(SetText(rel, row, WPT_ICAO, ""));
  TRY(SetText(rel, row, WPT_REGION, ""));
  // 100000 is no possible latitude or longitude, so a box of real coordinates does not select the
  // tuple.
  TRY(SetFloat(rel, row, WPT_LAT, 100000.0));
  TRY(SetFloat(rel, row, WPT_LONG, 100000.0));
  return DB_OK;
}

int32_t AddPilotNavaidTuple(const PilotNavaidTuple& n, int32_t* plRow) {
  // lKind picks the relation, while lClass goes into the class word below; a VORTAC, for instance,
  // lies in the VOR relation.
  const char* rel = NavaidRelation(n.lKind);
  if (!rel) return DB_NOT_FOUND;
  int32_t row = Append(rel);
  if (row < 0) return DB_NOT_FOUND;
  if (plRow) *plRow = row;
  TRY(SetText(rel, row, NAV_IDENT, Member(n.szIdent)));
  TRY(SetText(rel, row, NAV_ICAO, Member(n.szIcao)));
  TRY(SetFloat(rel, row, NAV_LAT, n.dLat));
  TRY(SetFloat(rel, row, NAV_LONG, n.dLong));
  TRY(SetFloat(rel, row, NAV_FREQ, n.dFreq));
  // Whole degrees written as tenths: 2.6 is stored as 30 and reads back as 3.0.
  TRY(SetShort(rel, row, NAV_MAG, static_cast<int32_t>(std::lround(n.dMagVar)) * 10));
  TRY(SetShort(rel, row, NAV_CLASS, EncodeNavaidClass(n.lClass, n.lIlsCat, n.lRangeCode)));
  // Attribute 7 is the NDB's airport text but the DME elevation elsewhere, so exactly one of the
  // two is written.
  if (n.lKind == BDD_CLASS_NDB) {
    TRY(SetText(rel, row, NDB_AIRPORT, Member(n.szRwy)));
  } else {
    TRY(SetShort(rel, row, NAV_DME_ELEV, n.lDmeElev));
  }
  if (n.lKind == BDD_CLASS_ILS) {
    TRY(SetShort(rel, row, ILS_BEAR, BearingTenths(n.dBearing, n.lMagnetic)));
    TRY(SetText(rel, row, ILS_AIRPORT, Member(n.szRwy)));
  }
  return DB_OK;
}

// Empties the names and moves the position out of range. The class word is kept, so ReadBddNavaid
// can still decode the tuple.
int32_t BlankNavaidTuple(int32_t lKind, int32_t row) {
  if (row < 0) return DB_OK;
  const char* rel = NavaidRelation(lKind);
  if (!rel || !B().ModifyNUplet) return DB_NOT_FOUND;
  TRY(SetText(rel, row, NAV_IDENT, ""));
  TRY(SetText(rel, row, NAV_ICAO, ""));
  TRY(SetFloat(rel, row, NAV_LAT, 100000.0));
  TRY(SetFloat(rel, row, NAV_LONG, 100000.0));
  return DB_OK;
}

int32_t SetRwyLocLink(int32_t row, int32_t ilsRow) {
  if (row < 0) return DB_OK;
  if (!B().ModifyNUplet) return DB_NOT_FOUND;
  // An empty relation name with -1 stands for no link, which ReadBddRwy takes as a runway without
  // a localizer.
  if (ilsRow < 0) TRY(SetLink(kRelRunway, row, RWY_LOC, "", -1));
  else TRY(SetLink(kRelRunway, row, RWY_LOC, kRelIls, ilsRow));
  return DB_OK;
}

// Stores a pilot's runway as two tuples, the runway and then an airport for it. Each row number is
// handed out as soon as its tuple exists, so after a failure the caller knows which of them to
// blank.
int32_t AddPilotRwyTuples(const PilotRwyTuple& r, int32_t* plRwyRow, int32_t* plAptRow) {
  const char* rel = kRelRunway;
  int32_t row = Append(rel);
  if (row < 0) return DB_NOT_FOUND;
  if (plRwyRow) *plRwyRow = row;
  TRY(SetText(rel, row, RWY_IDENT, Member(r.szIdent)));
  TRY(SetText(rel, row, RWY_ICAO, Member(r.szIcao)));
  TRY(SetFloat(rel, row, RWY_LAT, r.dLat));
  TRY(SetFloat(rel, row, RWY_LONG, r.dLong));
  // Stored in feet; ReadBddRwy converts to metres.
  TRY(SetShort(rel, row, RWY_LENGTH, r.lLengthFt));
  TRY(SetShort(rel, row, RWY_BEAR, BearingTenths(r.dBearing, r.lMagnetic)));
  TRY(SetShort(rel, row, RWY_ELEV, r.lThreshElev));
  TRY(SetShort(rel, row, RWY_DISP, 0));
  TRY(SetShort(rel, row, RWY_TCH, 0));
  // The link holds the row of the ILS, so that tuple has to be stored before the runway; a
  // negative row stores no link.
  if (SetRwyLocLink(row, r.lIlsRow) != DB_OK) return DB_NOT_FOUND;
  const char* apt = kRelAirport;
  int32_t aptRow = Append(apt);
  if (aptRow < 0) return DB_NOT_FOUND;
  if (plAptRow) *plAptRow = aptRow;
  // Room for four characters and the terminator: "LFBO14R" gives the airport "LFBO".
  char ident[5];
  CopyText(ident, sizeof ident, r.szIdent);
  TRY(SetText(apt, aptRow, APT_IDENT, ident));
  TRY(SetText(apt, aptRow, APT_ICAO, Member(r.szIcao)));
  // The airport has no data of its own here and takes the threshold's position and elevation.
  TRY(SetFloat(apt, aptRow, APT_LAT, r.dLat));
  TRY(SetFloat(apt, aptRow, APT_LONG, r.dLong));
  TRY(SetShort(apt, aptRow, APT_ELEV, r.lThreshElev));
  // Rounded to the tenth, finer than the whole degrees of a navaid: 2.64 is stored as 26.
  TRY(SetShort(apt, aptRow, APT_MAGVAR, static_cast<int32_t>(std::lround(r.dMagVar * 10.0))));
  // These zeros are real values, so ReadBddAirport gives 0 for them and not the -1 of an absent
  // attribute.
  TRY(SetShort(apt, aptRow, APT_SPD, 0));
  TRY(SetShort(apt, aptRow, APT_SPD_ALT, 0));
  TRY(SetShort(apt, aptRow, APT_TRANS_ALT, 0));
  return DB_OK;
}

int32_t BlankRwyTuples(int32_t rwyRow, int32_t aptRow) {
  if (rwyRow < 0 && aptRow < 0) return DB_OK;
  if (!B().ModifyNUplet) return DB_NOT_FOUND;
  // The runway's link to its ILS is left as it is, and the ILS tuple is not touched;
  // BlankNavaidTuple does that.
  TRY(SetText(kRelRunway, rwyRow, RWY_IDENT, ""));
  TRY(SetText(kRelRunway, rwyRow, RWY_ICAO, ""));
  TRY(SetFloat(kRelRunway, rwyRow, RWY_LAT, 100000.0));
  TRY(SetFloat(kRelRunway, rwyRow, RWY_LONG, 100000.0));
  TRY(SetText(kRelAirport, aptRow, APT_IDENT, ""));
  TRY(SetText(kRelAirport, aptRow, APT_ICAO, ""));
  TRY(SetFloat(kRelAirport, aptRow, APT_LAT, 100000.0));
  TRY(SetFloat(kRelAirport, aptRow, APT_LONG, 100000.0));
  return DB_OK;
}

// A route is spread over one tuple per leg, so all tuples bearing its name are selected and then
// walked with the library's first/next calls.
int32_t BlankCoRteTuples(const char* szName) {
  const BddProcs& b = B();
  if (!szName || !b.SelectSingle || !b.CountSelect || !b.GetFirstSelect || !b.GetNextSelect ||
      !b.GetNumLineSelect || !b.ModifyNUplet)
    return DB_NOT_FOUND;
  const char* rel = kRelCoRoute;
  if (bdd::SelectString(rel, nullptr, "Sel1", RTE_IDENT, BDD_EQ, szName, b.SelectSingle) != BDD_OK)
    return DB_NOT_FOUND;
  // No tuple of that name is an error here, unlike the negative row numbers the other Blank
  // functions accept.
  if (b.CountSelect(rel, "Sel1") <= 0) return DB_NOT_FOUND;
  for (uint8_t r = b.GetFirstSelect(rel, "Sel1"); r == BDD_OK; r = b.GetNextSelect(rel, "Sel1")) {
    int32_t row = b.GetNumLineSelect(rel, "Sel1");
    if (row < 0) return DB_NOT_FOUND;
    // Blanks the name and the ends, so the route can no longer be found by its name. The leg
    // attributes stay in the tuple.
    for (int16_t a : {RTE_IDENT, RTE_FROM, RTE_ICAO_FROM, RTE_TO, RTE_ICAO_TO})
      TRY(SetText(rel, row, a, ""));
  }
  return DB_OK;
}

// Appends one tuple per leg, in order, each with the name and the ends repeated. A count of zero
// writes nothing and succeeds. A failure part-way leaves the earlier legs stored, where
// BlankCoRteTuples can find them by name.
int32_t AddRteTuples(const char* szName, const char* szFrom, const char* szFromIcao,
                     const char* szTo, const char* szToIcao, const BddCoRteLeg* legs,
                     int32_t count) {
  const char* rel = kRelCoRoute;
  for (int32_t i = 0; i < count; ++i) {
    const BddCoRteLeg& l = legs[i];
    int32_t row = Append(rel);
    if (row < 0) return DB_NOT_FOUND;
    TRY(SetText(rel, row, RTE_IDENT, szName));
    TRY(SetText(rel, row, RTE_FROM, szFrom));
    TRY(SetText(rel, row, RTE_ICAO_FROM, szFromIcao));
    TRY(SetText(rel, row, RTE_TO, szTo));
    TRY(SetText(rel, row, RTE_ICAO_TO, szToIcao));
    // The number is the leg's place in this array, counted from zero; the index on the next line
    // is the caller's own value.
    TRY(SetShort(rel, row, RTE_NO, i));
    TRY(SetShort(rel, row, RTE_INDEX, l.lIndex));
    TRY(SetText(rel, row, RTE_VIA, Member(l.szVia)));
    TRY(SetText(rel, row, RTE_AWY, Member(l.szAwy)));
    TRY(SetText(rel, row, RTE_TRANS, Member(l.szTrans)));
    TRY(SetText(rel, row, RTE_FIX, Member(l.szFix)));
    TRY(SetText(rel, row, RTE_ICAO_FIX, Member(l.szIcaoFix)));
    TRY(SetText(rel, row, RTE_SEC, Member(l.szSec)));
    TRY(SetLong(rel, row, RTE_CRUISE, l.lCruise));
  }
  return DB_OK;
}

#undef TRY

}  // namespace database
