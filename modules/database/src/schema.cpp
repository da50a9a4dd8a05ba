// The navigation schema as DATABASE reads it: the empty relations it creates
// when no database folder is named, the shape check of an opened database
// and the field indexes built as it opens.
#include <cstring>

#include "database/core.h"

namespace database {

// These constants name the relations to the rest of the module, while kSchema spells the names out
// again; a change must be made in both places.
const char* const kRelWaypoint = "WAYPOINT";
const char* const kRelVor = "VOR";
const char* const kRelIls = "ILS";
const char* const kRelNdb = "NDB";
const char* const kRelAirport = "AIRPORT";
const char* const kRelRunway = "RUNWAY";
const char* const kRelCoRoute = "COROUTE";
const char* const kRelProc = "PROC";
const char* const kRelHoldPatt = "HOLDPATT";
const char* const kRelAirways = "AIRWAYS";
const char* const kRelAltDest = "ALTDEST";
const char* const kRelMora = "MORA";

namespace {

// Short names keep the tables below readable. The type is used three times: to create a field, to
// compare it in CheckSchema, and to choose the kind of test in BuildFieldIndexes.
constexpr uint8_t S = BDD_STRING, F = BDD_FLOAT, H = BDD_SHORT, B = BDD_CHAR, L = BDD_LINK,
                  I = BDD_LONG;
// A field marked T gets an index built by BuildFieldIndexes as the database opens.
constexpr bool T = true;  // tested by a selection (idents, positions, frequencies ...)

// The place in a table is the field's number in the database, from 0. Moving an entry breaks code
// that uses numbers, such as the 2 and 3 for LATITUDE and LONGITUDE in kBoxes.
const SchemaAttr kWaypoint[] = {{"IDENT", S, T},     {"ICAO CODE", S, T}, {"LATITUDE", F, T},
                                {"LONGITUDE", F, T}, {"REGION", S, T}};
// Holds two positions: the station's in fields 2 and 3, the DME's in 9 and 10. Each pair has its
// own entry in kBoxes.
const SchemaAttr kVor[] = {{"IDENT", S, T},        {"ICAO CODE", S, T},     {"LATITUDE", F, T},
                           {"LONGITUDE", F, T},    {"FREQUENCY", F, T},     {"MAG", H},
                           {"CLASS", H},           {"DME ELEV", H},         {"DME IDENT", S},
                           {"DME LATITUDE", F, T}, {"DME LONGITUDE", F, T}};
// Fields 0 to 10 follow the VOR table, so the DME position is again at 9 and 10; only that pair is
// in kBoxes.
const SchemaAttr kIls[] = {{"IDENT", S, T},        {"ICAO CODE", S, T},     {"LATITUDE", F, T},
                           {"LONGITUDE", F, T},    {"FREQUENCY", F, T},     {"MAG", H},
                           {"CLASS", H},           {"DME ELEV", H},         {"DME IDENT", S},
                           {"DME LATITUDE", F, T}, {"DME LONGITUDE", F, T}, {"BEAR", H},
                           {"AIRPORT IDENT", S}};
const SchemaAttr kNdb[] = {{"IDENT", S, T},     {"ICAO CODE", S, T}, {"LATITUDE", F, T},
                           {"LONGITUDE", F, T}, {"FREQUENCY", F, T}, {"MAG", H},
                           {"CLASS", H},        {"AIRPORT IDENT", S}};
const SchemaAttr kAirport[] = {{"IDENT", S, T},     {"ICAO CODE", S, T},    {"LATITUDE", F, T},
                               {"LONGITUDE", F, T}, {"ELEV", H},            {"MAG VAR", H},
                               {"SPEED LIMIT", H},  {"SPEED LIMIT ALT", H}, {"TRANS ALT", H}};
// CountRwys tests IDENT as a range and ICAO CODE for equality, and both are marked. The position
// is not, and runways have no entry in kBoxes either.
const SchemaAttr kRunway[] = {{"IDENT", S, T},    {"ICAO CODE", S, T}, {"LATITUDE", F},
                              {"LONGITUDE", F},   {"RW LENGTH", H},    {"RW BEARING", H},
                              {"THRESH ELEV", H}, {"DISP DIST", H},    {"TCH", H},
                              {"LOC IDENT", L}};
// The marked fields are the route's name and its two ends with their codes; the fields describing
// a leg carry no mark.
const SchemaAttr kCoRoute[] = {{"IDENT", S, T},   {"FROM", S, T}, {"ICAO FROM", S, T}, {"TO", S, T},
                               {"ICAO TO", S, T}, {"NO", H},      {"INDEX", H},        {"VIA", S},
                               {"AWY", S},        {"TRANS", S},   {"FIX", S},          {"ICAO FIX", S},
                               {"SEC", S},        {"CRUISE", I}};
// TYPE is marked though it stands last, at number 23. TURN and TDV are BDD_CHAR, a type for which
// BuildFieldIndexes builds no test, so marking them would need a new case there.
const SchemaAttr kProc[] = {{"IDENT", S, T},    {"AIRPORT IDENT", S, T}, {"ICAO", S, T},
                            {"TRANS", S, T},    {"NO", H},               {"FIX", S},
                            {"ICAO FIX", S},    {"DESC", S},             {"TURN", B},
                            {"PATH", S},        {"TDV", B},              {"VHF", S},
                            {"ICAO VHF", S},    {"THETA", H},            {"RHO", H},
                            {"CRS", H},         {"DIST/TIME", H},        {"ALT DESC", H},
                            {"ALT1", I},        {"ALT2", I},             {"TRANS ALT", I},
                            {"SPEED LIMIT", H}, {"ANGLE", F},            {"TYPE", H, T}};
// CreateAttribut receives the names exactly as spelled here, LEG LENGHT included.
const SchemaAttr kHoldPatt[] = {{"IDENT", S, T}, {"ICAO", S, T},    {"CODE", S},
                                {"TURN DIR", S}, {"INBOUND", H},    {"LEG LENGHT", H},
                                {"LEG TIME", H}, {"ALT", I}};
const SchemaAttr kAirways[] = {{"IDENT", S, T},    {"NO", H},         {"FIX", S}, {"ICAO", S},
                               {"MAG COURSE", H}, {"ROUTE DIST", H}, {"WPT CODE", S}};
const SchemaAttr kAltDest[] = {{"IDENT", S, T},  {"ICAO", S, T}, {"IDENT DST", S},
                               {"ICAO DST", S}, {"DST", H},     {"COMPANY ROUTE", S}};
#ifndef FMGS_EDITION_A320
// There is no ident in front, so the position is at 0 and 1 here, as the MORA entry of kBoxes has
// it.
const SchemaAttr kMora[] = {{"LATITUDE", F, T}, {"LONGITUDE", F, T}, {"FL", H}};
#endif

// The field count is deduced from the array itself, so adding an entry to a table needs no number
// changed elsewhere. It takes a real array; a pointer does not compile.
template <size_t N>
constexpr SchemaRelation Rel(const char* name, const SchemaAttr (&a)[N]) {
  return {name, a, static_cast<int16_t>(N)};
}

}  // namespace

const SchemaRelation kSchema[] = {
    Rel("WAYPOINT", kWaypoint), Rel("VOR", kVor),         Rel("ILS", kIls),
    Rel("NDB", kNdb),           Rel("AIRPORT", kAirport), Rel("RUNWAY", kRunway),
    Rel("COROUTE", kCoRoute),   Rel("PROC", kProc),       Rel("HOLDPATT", kHoldPatt),
    Rel("AIRWAYS", kAirways),   Rel("ALTDEST", kAltDest),
#ifndef FMGS_EDITION_A320
    Rel("MORA", kMora),
#endif
};
// Derived from the table, so it follows the edition: 12 relations with MORA, 11 without.
const int32_t kSchemaCount = static_cast<int32_t>(sizeof kSchema / sizeof kSchema[0]);

// Creates the relations in kSchema order and numbers their fields by place in the table. It stops
// at the first refusal, and the relations already created remain.
int32_t CreateEmptySchema() {
  const BddProcs& b = Ctx().bdd;
  if (!b.NewRelation || !b.CreateAttribut) return DB_NOT_FOUND;
  for (int32_t r = 0; r < kSchemaCount; ++r) {
    const SchemaRelation& rel = kSchema[r];
    if (b.NewRelation(rel.name) != BDD_OK) return DB_NOT_FOUND;
    for (int16_t a = 0; a < rel.count; ++a)
      if (b.CreateAttribut(rel.name, a, rel.attrs[a].type, rel.attrs[a].name, nullptr) != BDD_OK)
        return DB_NOT_FOUND;
  }
  return DB_OK;
}

// Compares fields by number and type only. A different field name is not noticed, nor are further
// fields after those in the table. A missing GetAttribut counts as a bad shape, since nothing
// could be checked.
int32_t CheckSchema() {
  const BddProcs& b = Ctx().bdd;
  if (!b.GetAttribut) return DB_BAD_SHAPE;
  for (int32_t r = 0; r < kSchemaCount; ++r) {
    const SchemaRelation& rel = kSchema[r];
    for (int16_t a = 0; a < rel.count; ++a) {
      uint8_t type = 0;
      // The name is not asked for, only the type; a field number the relation does not have is
      // expected to show as a result other than BDD_OK.
      if (b.GetAttribut(rel.name, a, &type, nullptr, nullptr) != BDD_OK) return DB_BAD_SHAPE;
      if (type != rel.attrs[a].type) return DB_BAD_SHAPE;
    }
  }
  return DB_OK;
}

void BuildFieldIndexes() {
  Ctx().badRowsSaid.clear();  // a database newly open: its bad rows are said again
  const PFN_BDD_BuildTreeSelect leaf = Ctx().bdd.BuildTreeSelect;
  // Without this call no test can be built, so the indexes are left out; this is not reported, as
  // the function returns nothing.
  if (!leaf) return;
  for (int32_t r = 0; r < kSchemaCount; ++r) {
    const SchemaRelation& rel = kSchema[r];
    for (int16_t a = 0; a < rel.count; ++a) {
      if (!rel.attrs[a].tested) continue;
      // Any value of the field's own type: the library indexes the field to
      // answer it; what it selects is never read.
      ConditionNode* t = nullptr;
      // The test value must have the field's own type, hence one builder per type. Other types
      // leave t null.
      switch (rel.attrs[a].type) {
        case BDD_STRING: t = bdd::TreeString(rel.name, a, BDD_EQ, "", leaf); break;
        case BDD_FLOAT: t = bdd::TreeFloat(rel.name, a, BDD_EQ, 0.0, leaf); break;
        case BDD_SHORT: t = bdd::TreeShort(rel.name, a, BDD_EQ, 0, leaf); break;
        case BDD_LONG: t = bdd::TreeLong(rel.name, a, BDD_EQ, 0, leaf); break;
        default: break;
      }
      SelectTree(rel.name, "Index", t);
    }
  }
  // The positions the map boxes and the MORA band test together: a box
  // over the whole globe has the library build its pair index of the two.
  struct BoxPair {
    const char* rel;
    int16_t lat, lng;
  };
  // The two numbers are places in the schema tables above: 2 and 3 for a main position, 9 and 10
  // for a DME, 0 and 1 for MORA.
  static const BoxPair kBoxes[] = {{kRelWaypoint, 2, 3}, {kRelVor, 2, 3}, {kRelVor, 9, 10}, {kRelIls, 9, 10},
                                   {kRelNdb, 2, 3},      {kRelAirport, 2, 3}, {kRelMora, 0, 1}};
  // Positions are in minutes of arc: 90 degrees of latitude is 90 * 60 = 5400 and 180 degrees of
  // longitude is 10800, so the box leaves no position out.
  for (const BoxPair& b : kBoxes) SelectTree(b.rel, "Index", LatLongBox(b.rel, b.lat, b.lng, -5400.0, 5400.0, -10800.0, 10800.0));
}

}  // namespace database
