/*
 * Describes the twelve relations of the navigation database and turns listing texts into stored
 * values. A row of kSchema gives a relation's attributes with their types and listing columns;
 * SchemaTemplate picks the row for a target, and Templates keeps working copies in which FlagIndex
 * can cache a position. The WorkValue setters fill a value buffer, and the coding functions at the
 * end turn letters into small integers.
 */
#include "navconv/schema.h"

#include <algorithm>
#include <cstring>

namespace navconv {

namespace {

constexpr int16_t S = kTypeString, F = kTypeFloat, H = kTypeShort, B = kTypeByte,
                  L = kTypeLink, I = kTypeInt32;

// One attribute: name, type, string length, column/width, second column/width.
#define A(n, t, len, c, w, c2, w2) {n, t, len, c, w, c2, w2, {}}
// The change-flag slot that ends the attribute list.
#define FLAG(c, c2) {"", kTypeFlag, 0, c, 1, c2, 1, {}}

// Rows are addressed by template index and attributes by position, so reordering either changes
// what a number refers to. The empty name of the FLAG entry ends the list: AIRPORT has nine
// attributes, 0 to 8, and its flag at 9. The -1 means that position is not worked out yet. VOR and
// ILS share their first eleven entries column for column; ILS adds RUNWAY IDENT, whose zeros give
// it no listing column.
const RelationTemplate kSchema[kTemplateCount] = {
    {"AIRPORT", -1,
     {A("IDENT", S, 8, 2, 4, 0, 0), A("ICAO", S, 3, 7, 2, 0, 0), A("LATITUDE", F, 0, 41, 12, 0, 0),
      A("LONGITUDE", F, 0, 54, 13, 0, 0), A("ELEV", H, 0, 68, 8, 0, 0),
      A("MAG VAR", H, 0, 77, 7, 0, 0), A("SPEED LIMIT", H, 0, 91, 3, 0, 0),
      A("SPEED LIMIT ALT", H, 0, 85, 5, 0, 0), A("TRANS ALT", H, 0, 103, 5, 0, 0),
      FLAG(118, 118)}},
    {"RUNWAY", -1,
     {A("IDENT", S, 8, 2, 4, 12, 3), A("ICAO", S, 3, 7, 2, 0, 0),
      A("LATITUDE", F, 0, 28, 12, 0, 0), A("LONGITUDE", F, 0, 41, 13, 0, 0),
      A("RW LENGTH", H, 0, 16, 5, 0, 0), A("RW BEAR", H, 0, 22, 6, 0, 0),
      A("THRESH ELEV", H, 0, 55, 6, 0, 0), A("DISP DIST", H, 0, 62, 4, 0, 0),
      A("TCH", H, 0, 67, 3, 0, 0), A("LOC IDENT", L, 0, 71, 5, 0, 0), FLAG(97, 97)}},
    {"VOR", -1,
     {A("IDENT", S, 8, 2, 4, 0, 0), A("ICAO", S, 3, 7, 2, 0, 0), A("LATITUDE", F, 0, 17, 12, 0, 0),
      A("LONGITUDE", F, 0, 30, 13, 0, 0), A("FREQUENCY", F, 0, 44, 6, 0, 0),
      A("MAG", H, 0, 51, 7, 0, 0), A("CLASS", H, 0, 67, 5, 0, 0), A("DME ELEV", H, 0, 59, 7, 0, 0),
      A("DME IDENT", S, 8, 73, 4, 0, 0), A("DME LATITUDE", F, 0, 78, 12, 0, 0),
      A("DME LONGITUDE", F, 0, 91, 13, 0, 0), FLAG(122, 122)}},
    {"ILS", -1,
     {A("IDENT", S, 8, 2, 4, 0, 0), A("ICAO", S, 3, 7, 2, 0, 0), A("LATITUDE", F, 0, 17, 12, 0, 0),
      A("LONGITUDE", F, 0, 30, 13, 0, 0), A("FREQUENCY", F, 0, 44, 6, 0, 0),
      A("MAG", H, 0, 51, 7, 0, 0), A("CLASS", H, 0, 67, 5, 0, 0), A("DME ELEV", H, 0, 59, 7, 0, 0),
      A("DME IDENT", S, 8, 73, 4, 0, 0), A("DME LATITUDE", F, 0, 78, 12, 0, 0),
      A("DME LONGITUDE", F, 0, 91, 13, 0, 0), A("BEAR", H, 0, 105, 6, 0, 0),
      A("RUNWAY IDENT", S, 8, 0, 0, 0, 0), FLAG(122, 122)}},
    {"NDB", -1,
     {A("IDENT", S, 8, 1, 5, 0, 0), A("ICAO", S, 3, 7, 2, 0, 0), A("LATITUDE", F, 0, 22, 12, 0, 0),
      A("LONGITUDE", F, 0, 36, 13, 0, 0), A("FREQUENCY", F, 0, 51, 6, 0, 0),
      A("MAG", H, 0, 59, 7, 0, 0), A("CLASS", H, 0, 68, 5, 0, 0),
      A("AIRPORT IDENT", S, 5, 10, 4, 0, 0), FLAG(90, 90)}},
    // Target 1 (REGION); target 0 replaces attribute 4, below.
    {"WAYPOINT", -1,
     {A("IDENT", S, 8, 1, 5, 0, 0), A("ICAO", S, 3, 8, 2, 0, 0), A("LATITUDE", F, 0, 54, 12, 0, 0),
      A("LONGITUDE", F, 0, 67, 13, 0, 0), A("REGION", S, 5, 11, 4, 0, 0), FLAG(92, 92)}},
    {"COROUTE", -1,
     {A("IDENT", S, 11, 1, 10, 1, 10), A("FROM", S, 5, 12, 4, 12, 4),
      A("ICAO FROM", S, 3, 18, 2, 18, 2), A("TO", S, 5, 21, 4, 21, 4),
      A("ICAO TO", S, 3, 26, 2, 26, 2), A("NO", H, 0, 30, 3, 30, 3), A("INDEX", H, 0, 34, 3, 34, 4),
      A("VIA", S, 4, 38, 3, 39, 3), A("AWY", S, 7, 42, 6, 43, 6), A("TRANS", S, 6, 49, 5, 50, 5),
      A("FIX", S, 7, 59, 6, 60, 6), A("ICAO FIX", S, 3, 66, 2, 67, 2), A("SEC", S, 2, 69, 1, 70, 1),
      A("CRUISE", I, 0, 73, 5, 74, 5), FLAG(84, 85)}},
    {"PROC", -1,
     {A("IDENT", S, 7, 9, 6, 10, 6), A("AIRPORT IDENT", S, 5, 1, 4, 2, 4),
      A("ICAO", S, 3, 6, 2, 7, 2), A("TRANS", S, 6, 16, 5, 17, 5), A("NO", H, 0, 26, 3, 27, 4),
      A("FIX", S, 6, 30, 6, 32, 6), A("ICAO FIX", S, 3, 37, 2, 39, 2), A("DESC", S, 5, 42, 4, 44, 4),
      A("TURN", B, 0, 47, 1, 49, 1), A("PATH", S, 3, 49, 2, 51, 2), A("TDV", B, 0, 52, 1, 54, 1),
      A("VHF", S, 5, 66, 4, 68, 4), A("ICAO VHF", S, 3, 71, 2, 73, 2),
      A("THETA", H, 0, 85, 5, 88, 5), A("RHO", H, 0, 79, 5, 76, 5), A("CRS", H, 0, 54, 6, 56, 6),
      A("DIST/TIME", H, 0, 60, 5, 62, 5), A("ALT DESC", H, 0, 99, 1, 102, 1),
      A("ALT1", I, 0, 101, 5, 106, 5), A("ALT2", I, 0, 106, 5, 112, 5),
      A("TRANS ALT", I, 0, 111, 5, 118, 5), A("SPEED LIMIT", H, 0, 95, 3, 98, 3),
      A("ANGLE", F, 0, 73, 5, 76, 5), A("TYPE", H, 0, 22, 3, 23, 3), FLAG(132, 129)}},
    {"AIRWAYS", -1,
     {A("IDENT", S, 6, 1, 5, 0, 0), A("NO", H, 0, 7, 5, 0, 0), A("FIX", S, 6, 24, 5, 0, 0),
      A("ICAO", S, 3, 31, 2, 0, 0), A("MAG COURSE", H, 0, 36, 5, 0, 0),
      A("ROUTE DIST", H, 0, 42, 6, 0, 0), A("WPT CODE", S, 5, 49, 4, 0, 0), FLAG(65, 65)}},
    {"HOLDPATT", -1,
     {A("IDENT", S, 6, 1, 5, 0, 0), A("ICAO", S, 3, 8, 2, 0, 0), A("CODE", S, 2, 11, 1, 0, 0),
      A("TURN DIR", S, 2, 13, 1, 0, 0), A("INBOUND", H, 0, 15, 5, 0, 0),
      A("LEG LENGTH", H, 0, 21, 4, 0, 0), A("LEG TIME", H, 0, 26, 3, 0, 0),
      A("ALT", I, 0, 30, 5, 0, 0), FLAG(50, 50)}},
    {"ALTDEST", -1,
     {A("IDENT", S, 5, 1, 4, 0, 0), A("ICAO", S, 3, 7, 2, 0, 0), A("IDENT DST", S, 5, 11, 4, 0, 0),
      A("ICAO DST", S, 3, 16, 2, 0, 0),
      // The whole distance field of the alternate line: 1 000 NM and more.
      A("DST", H, 0, 19, 4, 0, 0),
      A("COMPANY ROUTE", S, 11, 25, 10, 0, 0), FLAG(41, 41)}},
    {"MORA", -1,
     {A("LAT", F, 0, 1, 12, 0, 0), A("LONG", F, 0, 14, 13, 0, 0), A("MORA VALUE", H, 0, 28, 3, 0, 0),
      FLAG(43, 43)}},
};

// Takes the place of REGION at position 4: a short with three columns at 45 instead of a string
// with four columns at 11.
const TemplateAttribut kWaypointType = A("TYPE", H, 0, 45, 3, 0, 0);

#undef A
#undef FLAG

// Copies the shared row and swaps one entry, so a change to the other waypoint attributes in
// kSchema reaches both targets.
struct TypeWaypointSchema {
  RelationTemplate t;
  TypeWaypointSchema() : t(kSchema[kWaypoint]) { t.attr[4] = kWaypointType; }
};

}  // namespace

void WorkValue::SetText(std::string_view t) {
  size_t n = std::min(t.size(), sizeof value - 1);
  std::memcpy(value, t.data(), n);
  value[n] = 0;
}

// The number takes bytes 0 to 3 and the relation name follows from byte 4: a link to n-uplet 7 of
// ILS holds 7, then "ILS" in bytes 4 to 6 and the terminator in byte 7. A longer name is cut to
// kLinkNameSize - 1 characters.
void WorkValue::SetLink(std::string_view relation, int32_t number) {
  SetInt32(number);
  size_t n = std::min(relation.size(), static_cast<size_t>(kLinkNameSize - 1));
  std::memcpy(value + 4, relation.data(), n);
  value[4 + n] = 0;
}

const RelationTemplate& SchemaTemplate(int index, int target) {
  // Built once, on the first call, and kept, so the returned reference stays valid. Only
  // kTargetTypeWaypoint selects it; another target value gets the region row.
  static const TypeWaypointSchema typeWaypoint;
  if (index == kWaypoint && target == kTargetTypeWaypoint) return typeWaypoint.t;
  return kSchema[index];
}

int AttributeCount(const RelationTemplate& t) {
  int n = 0;
  while (n < kMaxAttributes && t.attr[n].name[0] != 0) ++n;
  return n;
}

int FlagIndex(RelationTemplate& t) {
  // The count equals the flag's position because the flag follows the last named attribute. The
  // result is kept in t, so a later change to the list would not be noticed.
  if (t.flagIndex < 0) t.flagIndex = static_cast<int16_t>(AttributeCount(t));
  return t.flagIndex;
}

Templates::Templates(int target) : target_(target) {
  for (int i = 0; i < kTemplateCount; ++i) t_[i] = SchemaTemplate(i, target);
}

void Templates::SetTarget(int target) {
  target_ = target;
  // WAYPOINT is the only relation that depends on the target. The fresh copy also sets its
  // flagIndex back to -1.
  t_[kWaypoint] = SchemaTemplate(kWaypoint, target);
}

// ---- codings --------------------------------------------------------------

namespace {

// Value of letter `c` in a table of (letter, value) pairs; 0 when absent.
struct LetterValue {
  char letter;
  int16_t value;
};

template <size_t N>
int16_t ValueOf(const LetterValue (&table)[N], char c) {
  for (const LetterValue& lv : table)
    if (lv.letter == c) return lv.value;
  return 0;
}

// Each letter position has its own bits: 1 to 6 for the first, then steps of 8, 64, 512 and 4096.
// Adding them never carries into the next position as long as a new letter stays within seven
// steps of its own table.
const LetterValue kClass1[] = {{'V', 1}, {'0', 2}, {'1', 3}, {'2', 4}, {'3', 5}, {'H', 6}};
const LetterValue kClass2[] = {{'T', 8}, {'D', 16}, {'I', 24}, {'O', 32}, {'M', 40}};
const LetterValue kClass3[] = {{'H', 64}, {'U', 128}, {'L', 192}, {'T', 256}, {'M', 320}};
const LetterValue kClass4[] = {{'W', 512}, {'A', 1024}, {'B', 1536}, {'D', 2048}};
const LetterValue kClass5[] = {{'N', 4096}};

// The same scheme with four bits each for the first two letters: 1 to 9, steps of 16, then steps
// of 256.
const LetterValue kType1[] = {{'R', 1}, {'I', 2}, {'W', 3}, {'C', 4}, {'O', 5},
                              {'U', 6}, {'M', 7}, {'N', 8}, {'A', 9}};
const LetterValue kType2[] = {{'F', 16},  {'U', 32},  {'C', 48},  {'O', 64},  {'A', 80},
                              {'B', 96},  {'D', 112}, {'I', 128}, {'K', 144}, {'L', 160},
                              {'M', 176}, {'N', 192}, {'S', 208}};
const LetterValue kType3[] = {{'Z', 256}, {'E', 512}, {'D', 768}, {'F', 1024}};

// Past the end reads as a blank, which none of the tables lists, so a short text codes the same as
// one padded with blanks.
char At(std::string_view t, size_t i) { return i < t.size() ? t[i] : ' '; }

}  // namespace

int16_t NavaidClassBits(std::string_view t) {
  // "VDHW" gives 1 + 16 + 64 + 512 = 593, the absent fifth letter adding 0. The largest sum, 6510,
  // fits int16_t.
  return static_cast<int16_t>(ValueOf(kClass1, At(t, 0)) + ValueOf(kClass2, At(t, 1)) +
                              ValueOf(kClass3, At(t, 2)) + ValueOf(kClass4, At(t, 3)) +
                              ValueOf(kClass5, At(t, 4)));
}

int16_t WaypointTypeBits(std::string_view t) {
  // "RFZ" gives 1 + 16 + 256 = 273.
  return static_cast<int16_t>(ValueOf(kType1, At(t, 0)) + ValueOf(kType2, At(t, 1)) +
                              ValueOf(kType3, At(t, 2)));
}

int16_t AltDescCode(std::string_view t) {
  static const LetterValue codes[] = {{'+', 1}, {'-', 2}, {'@', 3}, {'B', 4},
                                      {'C', 5}, {'G', 6}, {'I', 7}, {'R', 8}};
  // Only the first character counts: '@' gives 3, and a blank or unlisted one gives 0, like an
  // empty text.
  return t.empty() ? 0 : ValueOf(codes, t[0]);
}

int16_t ProcTypeCode(std::string_view text, std::string_view procIdent) {
  struct Code {
    const char* text;
    int16_t code;
  };
  static const Code codes[] = {{"EOS", 1}, {"ILS", 2}, {"LOC", 3},  {"NDB", 4},  {"RNV", 5},
                               {"RWT", 6}, {"SDT", 7}, {"SID", 8},  {"SRT", 9},  {"PDT", 9},
                               {"STR", 10}, {"PDS", 10}, {"TSN", 11}, {"VOR", 12}, {"BAC", 13}};
  // Blank or empty text leaves the choice to the procedure ident: "P27" gives kProcApprP, "R27"
  // gives kProcOther.
  if (text.find_first_not_of(' ') == std::string_view::npos)
    return (!procIdent.empty() && procIdent[0] == 'P') ? kProcApprP : kProcOther;
  // The whole text must match, so "ILS" gives 2 but "ILS " ends as kProcOther. SRT and PDT share
  // 9, STR and PDS share 10, so a code does not lead back to one text.
  for (const Code& c : codes)
    if (text == c.text) return c.code;
  return kProcOther;
}

}  // namespace navconv
