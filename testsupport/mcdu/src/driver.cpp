/*
 * Turns parsed values into handler calls and follows up what the handlers answer. A value is laid
 * out by its field's format, Raw makes and logs the call, and Enter and Compound keep each part in
 * its own Held area until it is committed. Resolve stands between check and commit: it runs the
 * duplicate or new waypoint detour of the parts marked for one. The records carry the side as
 * shared state, so it is written again before each call into them.
 */
#include "mcdudrv/driver.h"

#include <cstdio>
#include <cstring>

#include "records/database_traits.h"
#include "records/mcdu_formats.h"

namespace mcdudrv {

namespace {

// Results that refuse an entry (a message on the scratchpad); a check also
// refuses with NOT ALLOWED IN NAV and TIME MARKER LIST FULL.
bool Refuses(int32_t op, int32_t r) {
  // Only 17 and 28 depend on the operation: 17 from a check refuses, while 17 from an enter or
  // commit counts as applied. Other positive results not listed here are no refusal, and negative
  // ones always are.
  switch (r) {
    case 3: case 4: case 5: case 8: case 15: case 16: case 21: case 22: case 23: case 24:
    case 25:
      return true;
    case 17: case 28:
      return op == FIELD_OP_CHECK;
    default:
      return r < 0;
  }
}

// dfWpt fields the NEW WAYPOINT page sets on entering.
constexpr int32_t kNewWptIdent = 3;
// These are field numbers, not descriptor indexes: field 13 of side 1 is descriptor 2 * 13 + 1 =
// 27, the last of the 28 in the edition with 14 fields per side.
constexpr int32_t kNewWptFirst = 5, kNewWptLast = 13;
// Pages an unknown ident opens.
constexpr int32_t kNewWptPage = FIELD_OPEN_NEW_WPT;
constexpr int32_t kNewWptLlPage = FIELD_OPEN_NEW_WPT_LL;
constexpr int32_t kDupLines = 5;

}  // namespace

Value Value::Int(int32_t v) {
  Value x;
  x.kind = kInt;
  x.i = v;
  return x;
}
Value Value::Dbl(double v) {
  Value x;
  x.kind = kDouble;
  x.d = v;
  return x;
}
Value Value::Brg(double deg, int32_t magnetic) {
  Value x;
  x.kind = kBearing;
  x.d = deg;
  x.flag = magnetic;
  return x;
}
Value Value::Text(const std::string& t) {
  Value x;
  x.kind = kText;
  x.text = t;
  return x;
}

// The value area as the MCDU of the edition fills it for the format's kind
// (records/mcdu_formats.h); a bearing's flag word follows its degrees.
bool FillValueArea(int32_t format, const Value& v, uint8_t (&area)[kValueArea]) {
  // Built in a zeroed copy, so a refused value leaves the caller's area alone and a text of up to
  // 23 characters ends in a zero byte.
  uint8_t a[kValueArea] = {};
  switch (EditionFormatKind(format)) {
    case ValueKind::Int:
      if (v.kind != Value::kInt) return false;
      std::memcpy(a, &v.i, sizeof v.i);
      break;
    case ValueKind::Double:
    case ValueKind::Bearing:
      // Either kind suits either format. A plain double carries flag 0, so in a bearing format it
      // reads as true degrees.
      if (v.kind != Value::kBearing && v.kind != Value::kDouble) return false;
      std::memcpy(a, &v.d, sizeof v.d);
      std::memcpy(a + sizeof(double), &v.flag, sizeof v.flag);
      break;
    case ValueKind::Text:
      if (v.kind != Value::kText || v.text.size() >= kValueArea) return false;
      std::memcpy(a, v.text.data(), v.text.size());
      break;
    default:
      return false;
  }
  std::memcpy(area, a, sizeof a);
  return true;
}

Driver::Driver(SDatabase& db, SPlanner* planner) : db_(db), planner_(planner) {}

// Handlers and commands take the side from the records, not from an argument; without this they
// would act on whatever side was written last.
void Driver::WriteSide() {
  db_.lSide = side_;
  if (planner_) planner_->lMcduSide = side_;
}

// A field out of range or without a handler gives kNoHandler and leaves no entry in the call log.
int32_t Driver::Raw(Table t, int32_t field, int32_t op, uint8_t* area) {
  if (field < 0 || field >= t.count) return kNoHandler;
  DataField& f = Field(t, field);
  if (!f.pHandler) return kNoHandler;
  WriteSide();
  const int32_t r = f.pHandler(op, area);
  calls_.push_back(Call{field, op, r});
  return r;
}

// The range is tested here as well as in Raw, because the format is read from the descriptor
// before Raw is reached. A value that does not fit reaches no handler.
int32_t Driver::Op(Table t, int32_t field, int32_t op, const Value* v) {
  if (field < 0 || field >= t.count) return kNoHandler;
  if (!v) return Raw(t, field, op, nullptr);
  if (!FillValueArea(Field(t, field).lFormat, *v, area_)) return kBadValue;
  return Raw(t, field, op, area_);
}

void Driver::OpenNewNavaid(int32_t newClass) {
  const int32_t s = side_;
  db_.lNewEltComplete[s] = 0;
  db_.lNavaidClass[s] = 0;
  db_.lNewNavaidClass[s] = newClass;
  for (int32_t f : {3, 5, 6, 7}) db_.dfNavaid[2 * f + s].lState = FIELD_BOXES;
}

int32_t Driver::StoreNewNavaid() {
  const int32_t s = side_;
  const int32_t c = db_.lNavaidClass[s];
  const bool knownRwy = (c == 3 || c == 13) && db_.lIdentFound[s] == 1;
  WriteSide();
  return db_.AddPilotNavaid(knownRwy ? 2 : 0);
}

void Driver::OpenNewRwy() {
  const int32_t s = side_;
  db_.lIdentFound[s] = 1;
  db_.lNewEltComplete[s] = 0;
  for (int32_t f : {3, 5, 6, 7, 9, 10}) db_.dfRwy[2 * f + s].lState = FIELD_BOXES;
  db_.dfRwy[2 * 8 + s].lState = FIELD_BRACKETS;
}

int32_t Driver::StoreNewRwy() {
  WriteSide();
  return db_.AddPilotRwy(0);
}

// The first two calls only test for room, so a refusal comes before any state changes. The navaid
// is then stored ahead of its runway, under that runway's coming number: with 2 runways stored, ~2
// = -3 stands for the third. The complement stays negative even for a count of 0, apart from
// commands 0 and 1.
int32_t Driver::StoreLocWithNewRwy() {
  WriteSide();
  if (int32_t r = db_.AddPilotNavaid(1)) return r;
  if (int32_t r = db_.AddPilotRwy(1)) return r;
  db_.dfRwy[2 * 8 + side_].lState = FIELD_VALUE;
  // Their answers are not looked at: room was tested.
  db_.AddPilotNavaid(~db_.lNbStoredRwys);
  // The navaid count is read after the navaid is stored, so it must already include it; the order
  // of these two calls matters.
  db_.AddPilotRwy(-db_.lNbStoredNavaids);
  return 0;
}

int32_t Driver::ShowRouteByName(const std::string& name) {
  if (int32_t r = Enter(Rte(), 0, Value::Text(name))) return r;
  return CoRteCmd(4);
}

// The pair goes in as one compound entry, so a TO that fails its check leaves FROM unapplied as
// well, and command 4 is not sent.
int32_t Driver::ShowCityPair(const std::string& from, const std::string& to) {
  if (int32_t r = Compound(Rte(), {{3, Value::Text(from)}, {4, Value::Text(to)}})) return r;
  return CoRteCmd(4);
}

int32_t Driver::CoRteCmd(int32_t cmd) {
  WriteSide();
  return db_.CmdCoRteList(cmd);
}

int32_t Driver::StoredRteCmd(int32_t cmd) {
  WriteSide();
  return db_.CmdStoredRte(cmd);
}

// Gives back the handler's own result, where Enter turns any result that is no refusal into 0.
int32_t Driver::Clear(Table t, int32_t field) { return Raw(t, field, FIELD_OP_CLEAR, nullptr); }

int32_t Driver::Enter(Table t, int32_t field, const Value& v) {
  if (field < 0 || field >= t.count) return kNoHandler;
  std::vector<Held> held(1);
  held[0].field = field;
  if (!FillValueArea(Field(t, field).lFormat, v, held[0].area)) return kBadValue;
  const int32_t r = Raw(t, field, FIELD_OP_ENTER, held[0].area);
  // Only the two hold results lead on to a detour and a commit; anything else ends the entry here.
  if (r != FIELD_HOLD_DUPLICATE && r != FIELD_HOLD_UNKNOWN) return Refuses(FIELD_OP_ENTER, r) ? r : 0;
  held[0].mark = r;
  if (int32_t e = Resolve(t, held)) return e;
  return CommitAll(t, held);
}

int32_t Driver::Compound(Table t, const std::vector<Part>& parts) {
  // All fields and formats are tested before the first handler call, so a bad last part leaves no
  // calls behind. An empty list gives 0.
  std::vector<Held> held(parts.size());
  for (size_t k = 0; k < parts.size(); ++k) {
    held[k].field = parts[k].field;
    if (parts[k].field < 0 || parts[k].field >= t.count) return kNoHandler;
    if (!FillValueArea(Field(t, parts[k].field).lFormat, parts[k].value, held[k].area))
      return kBadValue;
  }
  // Every part is checked before anything is applied; the check may rewrite
  // the value, which the commit then gets.
  for (Held& h : held) {
    const int32_t r = Raw(t, h.field, FIELD_OP_CHECK, h.area);
    // A hold does not stop the loop: the later parts are still checked, and a refusal among them
    // comes before any detour is opened.
    if (r == FIELD_HOLD_DUPLICATE || r == FIELD_HOLD_UNKNOWN) h.mark = r;
    else if (Refuses(FIELD_OP_CHECK, r)) return r;
  }
  if (int32_t e = Resolve(t, held)) return e;
  return CommitAll(t, held);
}

// Runs the detours in the order of the parts, for each marked one and not just the first. An error
// returns before CommitAll, so no part is committed, but a waypoint already stored by an earlier
// detour stays stored.
int32_t Driver::Resolve(Table t, std::vector<Held>& held) {
  for (Held& h : held) {
    const int32_t mark = h.mark;
    h.mark = 0;
    if (mark == FIELD_HOLD_DUPLICATE) {
      if (int32_t e = DupDetour(t, h)) return e;
    } else if (mark == FIELD_HOLD_UNKNOWN) {
      if (int32_t e = NewDetour(t, h)) return e;
    }
  }
  return 0;
}

int32_t Driver::DupDetour(Table t, Held& h) {
  Raw(t, h.field, FIELD_OP_DUPLICATE, h.area);
  WriteSide();
  db_.CmdDupNames(4);
  const int32_t s = side_;
  // Pages are turned until a line is taken; the first line without a chooser.
  int32_t line = -1;
  // Ends when a line is taken or when the next-page command (2) answers non-zero. The texts are
  // read anew on each pass, and lines without an ident are skipped without asking the chooser.
  for (;;) {
    for (int32_t l = 0; l < kDupLines && line < 0; ++l) {
      auto text = [&](int32_t col) {
        return static_cast<const char*>(db_.dfDupNames[s][l][col].pValue);
      };
      if (!text(1) || !text(1)[0]) continue;
      if (!chooseDup || chooseDup(text(0), text(1), text(2), text(3))) line = l;
    }
    if (line >= 0) break;
    WriteSide();
    if (db_.CmdDupNames(2) != 0) return kDupRefused;
  }
  db_.lDupFirst[s] += line;
  WriteSide();
  if (db_.CmdDupNames(database_traits::kDupCheckCmd) != 0) return kDupRefused;
  const int32_t r = Raw(t, h.field, FIELD_OP_SELECT, h.area);
  return Refuses(FIELD_OP_CHECK, r) ? r : 0;
}

// The field's handler names the page to open. The plain NEW WAYPOINT page gets its ident and boxes
// here, the LL page is taken as the handler left it, and any other answer ends the entry.
int32_t Driver::NewDetour(Table t, Held& h) {
  const int32_t page = Raw(t, h.field, FIELD_OP_UNKNOWN, h.area);
  lastNewPage = page;
  const int32_t s = side_;
  if (page == kNewWptPage) {
    // The ident goes to the NEW WAYPOINT ident; the page's enter steps.
    auto* ident = static_cast<char*>(db_.dfWpt[2 * kNewWptIdent + s].pValue);
    // At most seven characters and the closing zero, which fills the eight bytes.
    if (ident) {
      std::snprintf(ident, 8, "%.7s", reinterpret_cast<const char*>(h.area));
    }
    db_.lNewEltComplete[s] = 0;
    for (int32_t f = kNewWptFirst; f <= kNewWptLast; ++f) db_.dfWpt[2 * f + s].lState = FIELD_BOXES;
    db_.dfWpt[2 * kNewWptIdent + s].lState = FIELD_VALUE;
  } else if (page != kNewWptLlPage) {
    return kNoNewPage;
  }
  // The callback may use this driver for its own entries: the held value lies in h.area, which Op
  // does not touch. A non-zero answer returns before anything is stored by this detour.
  if (defineNewWpt) {
    if (int32_t e = defineNewWpt(*this)) return e;
  }
  // STORE.
  WriteSide();
  // Any non-zero answer is reported as a full list, and the held entry is not resumed.
  if (db_.AddPilotWpt() != 0) return FIELD_LIST_FULL;
  const int32_t r = Raw(t, h.field, FIELD_OP_RESUME, h.area);
  return Refuses(FIELD_OP_CHECK, r) ? r : 0;
}

// A refusal does not stop the remaining commits; the first one is reported. Results 0, 5, 8 give
// 5.
int32_t Driver::CommitAll(Table t, std::vector<Held>& held) {
  int32_t first = 0;
  for (Held& h : held) {
    const int32_t r = Raw(t, h.field, FIELD_OP_COMMIT, h.area);
    if (!first && Refuses(FIELD_OP_COMMIT, r)) first = r;
  }
  return first;
}

// With one descriptor per field the side is ignored. A field without a value pointer, or with a
// format of no known kind, still gets its line, with the value left blank.
std::string DumpFields(Table t, int32_t side) {
  std::string out;
  for (int32_t i = 0; i < t.count; ++i) {
    const DataField& f = t.perField == 2 ? t.fields[2 * i + side] : t.fields[i];
    char line[128];
    char value[64] = "";
    if (f.pValue) {
      switch (EditionFormatKind(f.lFormat)) {
        case ValueKind::Int: {
          int32_t v;
          std::memcpy(&v, f.pValue, sizeof v);
          std::snprintf(value, sizeof value, "%d", v);
          break;
        }
        case ValueKind::Double: {
          double v;
          std::memcpy(&v, f.pValue, sizeof v);
          std::snprintf(value, sizeof value, "%.2f", v);
          break;
        }
        case ValueKind::Bearing: {
          double v;
          int32_t flag;
          std::memcpy(&v, f.pValue, sizeof v);
          std::memcpy(&flag, static_cast<const char*>(f.pValue) + sizeof v, sizeof flag);
          std::snprintf(value, sizeof value, "%.1f/%d", v, flag);
          break;
        }
        case ValueKind::Text:
          // The precision stops the read at 24 bytes when the text has no closing zero.
          std::snprintf(value, sizeof value, "\"%.*s\"", static_cast<int>(kValueArea),
                        static_cast<const char*>(f.pValue));
          break;
        default:
          break;
      }
    }
    std::snprintf(line, sizeof line, "%2d e=%d s=%d f=%d %s\n", i, f.lEntered, f.lState,
                  f.lFormat, value);
    out += line;
  }
  return out;
}

}  // namespace mcdudrv
