// The MCDU call driver: what the MCDU does with the data fields of DATABASE
// and PLANNER, replayed from parsed values, so that their page code is
// tested before the MCDU module exists. It writes the side before each call,
// fills the 24-byte value area by the field's format, and runs the entry
// sequences: enter, clear, compound entries (every part checked, then all
// committed), the DUPLICATE NAMES detour and the NEW WAYPOINT detour with
// its STORE and the resume of the held entry.
//
//   mcdudrv::Driver drv(db, &planner);
//   drv.SetSide(1);
//   int32_t r = drv.Compound(drv.WptEntry(), {{1, Value::Dbl(2700.0)}, {2, Value::Dbl(210.0)}});
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/database.h"
#include "records/planner.h"

namespace mcdudrv {

inline constexpr size_t kValueArea = 24;

// A parsed entry, as ParseEntry leaves it in the value area.
struct Value {
  enum Kind { kNone, kInt, kDouble, kBearing, kText };
  Kind kind = kNone;
  int32_t i = 0;
  double d = 0.0;
  int32_t flag = 0;  // bearing: 1 magnetic, 0 true
  std::string text;

  static Value Int(int32_t v);
  static Value Dbl(double v);
  static Value Brg(double deg, int32_t magnetic = 1);
  static Value Text(const std::string& t);
};

// Lays a value out for a field format: int (1, 2, 12, 20, 24, 26, 29), double (4, 5, 9,
// 13, 14, 19, 21, 25, 28, 30), double and flag word (11, 23), text (3, 10, 27; at most 23
// characters). False, and the
// area untouched, when the value does not suit the format.
bool FillValueArea(int32_t format, const Value& v, uint8_t (&area)[kValueArea]);

// A table of fields: with two per field (DATABASE's per-side tables) field
// i of side s is descriptor 2 i + s; with one (PLANNER's) field i is
// descriptor i whatever the side.
struct Table {
  DataField* fields;
  int32_t count;
  int32_t perField = 2;
};

// One part of an entry and the field it goes to.
struct Part {
  int32_t field;
  Value value;
};

// A handler call the driver made.
struct Call {
  int32_t field;
  int32_t op;
  int32_t result;
};

// Results of the driver's sequences besides the handlers' own.
inline constexpr int32_t kNoHandler = -1;     // the field has no handler: NOT ALLOWED
inline constexpr int32_t kBadValue = -2;      // the value does not suit the field's format
inline constexpr int32_t kDupRefused = 1021;  // the chosen line is not in the list
inline constexpr int32_t kNoNewPage = -3;     // an unknown ident with no NEW page to define it

class Driver {
 public:
  explicit Driver(SDatabase& db, SPlanner* planner = nullptr);

  void SetSide(int32_t side) { side_ = side; }
  int32_t Side() const { return side_; }

  // The edition's field counts (A320: 10 and 14, A330/A340: 12 and 16).
  Table WptEntry() { return {db_.dfWptEntry, PerSide(db_.dfWptEntry)}; }
  Table Wpt() { return {db_.dfWpt, PerSide(db_.dfWpt)}; }
  Table Navaid() { return {db_.dfNavaid, 16}; }
  Table Rwy() { return {db_.dfRwy, 11}; }
  Table Rte() { return {db_.dfRte, 7}; }
  // PLANNER's descriptors, by PlannerField.
  Table Planner() { return {planner_ ? planner_->Fields.df : nullptr, planner_ ? PF_COUNT : 0, 1}; }
  template <size_t N>
  static constexpr int32_t PerSide(const DataField (&)[N]) {
    return static_cast<int32_t>(N / 2);
  }
  DataField& Field(Table t, int32_t field) {
    return t.perField == 2 ? t.fields[2 * field + side_] : t.fields[field];
  }

  // One handler call with lSide (and PLANNER's lMcduSide) written first; the
  // value area is filled from `v` when given. The handler's result.
  int32_t Op(Table t, int32_t field, int32_t op, const Value* v = nullptr);

  // A PLANNER service or page procedure called for the side, with lSide and
  // lMcduSide written first: rig.Drv().Service(s.InsDbWptTmpy, 3, 0).
  template <class F, class... A>
  auto Service(F f, A... args) {
    WriteSide();
    return f(args...);
  }

  // A one-field entry (operation 0), with the detours its result asks for:
  // 0 when applied, else the refusing result.
  int32_t Enter(Table t, int32_t field, const Value& v);
  // CLR on a field (operation 1).
  int32_t Clear(Table t, int32_t field);
  // A compound entry: every part checked (7) before any is applied, then the
  // detour of the first held part, then every part committed (10). 0, or the
  // first refusing result (nothing applied when a check refuses).
  int32_t Compound(Table t, const std::vector<Part>& parts);

  // NEW NAVAID opened: no class yet, the kinds allowed (0 any, 1 ILS, 6 VOR,
  // 10 NDB), the ident and position and class fields boxed.
  void OpenNewNavaid(int32_t newClass = 0);
  // STORE on NEW NAVAID: AddPilotNavaid 2 for an ILS or LOC at stage 3 whose
  // runway is a pilot runway (lIdentFound 1), else 0. Its answer.
  int32_t StoreNewNavaid();
  // NEW RUNWAY opened: its value fields boxed, the localizer not entered.
  void OpenNewRwy();
  // STORE on NEW RUNWAY: AddPilotRwy 0.
  int32_t StoreNewRwy();
  // STORE of a localizer defined with its new runway: both tables tested
  // for room (1), then the navaid stored for the runway stored next
  // (~lNbStoredRwys) and that runway linked to it (-lNbStoredNavaids).
  // 0, or the refusal of either room test (nothing stored).
  int32_t StoreLocWithNewRwy();

  // ROUTE: a company route by name, or the routes of a city pair (FROM/TO
  // compound entry), then command 4 shows it. 0, or the first refusal.
  int32_t ShowRouteByName(const std::string& name);
  int32_t ShowCityPair(const std::string& from, const std::string& to);
  // ROUTE and STORED ROUTES page keys: a command on the side.
  int32_t CoRteCmd(int32_t cmd);
  int32_t StoredRteCmd(int32_t cmd);

  // The DUPLICATE NAMES choice, asked line by line as the pages are turned
  // (next page until a line is taken): the line's four texts (distance,
  // "*ident", position, frequency). The first line when unset.
  std::function<bool(const char* dist, const char* ident, const char* pos, const char* freq)>
      chooseDup;
  // What the pilot does on the NEW WAYPOINT page before STORE (nothing when
  // unset); a non-zero answer abandons the entry with that result.
  std::function<int32_t(Driver&)> defineNewWpt;

  // The NEW page answered by the last unknown ident (12, 27, ...), 0 none.
  int32_t lastNewPage = 0;
  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  // A part held between its check and its commit: the value area as the
  // check left it and its mark (10 duplicate, 14 unknown, 0 none).
  struct Held {
    int32_t field;
    uint8_t area[kValueArea];
    int32_t mark;
  };
  int32_t Raw(Table t, int32_t field, int32_t op, uint8_t* area);
  int32_t Resolve(Table t, std::vector<Held>& held);
  int32_t DupDetour(Table t, Held& h);
  int32_t NewDetour(Table t, Held& h);
  int32_t CommitAll(Table t, std::vector<Held>& held);
  void WriteSide();

  SDatabase& db_;
  SPlanner* planner_;
  int32_t side_ = 0;
  uint8_t area_[kValueArea] = {};
  std::vector<Call> calls_;
};

// Every field of a side, one line each: number, lEntered, lState, lFormat
// and the value as its format reads it.
std::string DumpFields(Table t, int32_t side);

}  // namespace mcdudrv
