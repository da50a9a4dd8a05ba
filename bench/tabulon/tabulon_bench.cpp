// Tabulon beside SQLite on a waypoint-shaped table of 200 000 rows, then of
// 800 000: reopening the file, a selection by ident, a latitude/longitude
// box and walking a selection. SQLite runs without and with an index on the
// ident. (Tabulon answers selections from indexes it builds in memory at
// their first use; the first selections below build them.)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tabulon/bdd.h"

namespace {

// Set by main for each size before MakeRows; the Tabulon build and the table heading read it too.
int32_t g_nRows = 200000;
constexpr int32_t kSizes[] = {200000, 800000};
constexpr const char* kRel = "WPT";
// The values are the positions of the attributes in the order BuildTabulon creates them, so both
// must change together.
enum Attr : int16_t { kIdent = 0, kLat = 1, kLon = 2, kKind = 3, kRegion = 4 };

// The box and the region walked.
constexpr double kLatLo = 600, kLatHi = 1800, kLonLo = 1200, kLonHi = 3600;
// MakeRows deals out regions R0 to R9 evenly, so the walk covers about a tenth of the rows.
constexpr const char* kRegionWalked = "R7";

// Both strings fill their arrays exactly: five letters, or "R" and one digit, then the closing
// zero.
struct Row {
  char ident[6];
  float lat, lon;  // minutes of arc, multiples of 0.25 (exact in float and double)
  int16_t kind;
  char region[3];
};

// The one source of data for the Tabulon relation and both SQLite tables, so every engine is asked
// about the same rows.
std::vector<Row> g_rows;
std::string g_dir, g_db1, g_sqlPlain, g_sqlIndexed;
std::string g_probe;  // an ident that exists

// A linear congruential generator with a fixed seed, so each run gets the same rows, and the
// larger set begins with the rows of the smaller one. The low 8 bits are dropped because they
// repeat with short periods.
void MakeRows() {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  g_rows.resize(g_nRows);
  for (Row& r : g_rows) {
    // There are 26^5 = 11 881 376 possible idents and nothing rejects a repeat, so a selection by
    // ident may find more than one row.
    for (int i = 0; i < 5; ++i) r.ident[i] = static_cast<char>('A' + next() % 26);
    r.ident[5] = 0;
    // The cast to signed comes before the subtraction, which would otherwise wrap for draws below
    // 21600. Latitudes run from -5400 to 5399.75 minutes: a draw of 24000 gives 2400 / 4 = 600.
    // Longitudes likewise run from -10800 to 10799.75.
    r.lat = static_cast<float>(static_cast<int32_t>(next() % 43200) - 21600) / 4.f;
    r.lon = static_cast<float>(static_cast<int32_t>(next() % 86400) - 43200) / 4.f;
    r.kind = static_cast<int16_t>(next() % 10);
    std::snprintf(r.region, sizeof r.region, "R%u", static_cast<unsigned>(next() % 10));
  }
  g_probe = g_rows[g_nRows / 3].ident;
}

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "tabulon_bench: %s failed\n", what);
  return ok;
}

// Ends by saving the relation and opening it again from the file, so the queries run on data that
// went through the file. The row count is checked against g_nRows.
bool BuildTabulon() {
  // The lengths equal the array sizes in Row, closing zero included.
  AttributInfo id{}, rg{};
  id.sMaxLen = 6;
  rg.sMaxLen = 3;
  bool ok = BDD_NewRelation(kRel) == BDD_OK && BDD_CreateAttribut(kRel, BDD_LAST, BDD_STRING, "IDENT", &id) == 0 &&
            BDD_CreateAttribut(kRel, BDD_LAST, BDD_FLOAT, "LAT", nullptr) == 0 &&
            BDD_CreateAttribut(kRel, BDD_LAST, BDD_FLOAT, "LON", nullptr) == 0 &&
            BDD_CreateAttribut(kRel, BDD_LAST, BDD_SHORT, "KIND", nullptr) == 0 &&
            BDD_CreateAttribut(kRel, BDD_LAST, BDD_STRING, "REGION", &rg) == 0 &&
            BDD_xx_CreateMemory(kRel, g_nRows) == 0;
  // Each row is appended and then filled through BDD_LAST, so its values must be set before the
  // next row is created. The first failure ends the loop.
  for (const Row& r : g_rows) {
    if (!ok) break;
    ok = BDD_CreateNUplet(kRel, BDD_LAST) == 0 && bdd::ModifyString(kRel, BDD_LAST, kIdent, r.ident) == 0 &&
         bdd::ModifyFloat(kRel, BDD_LAST, kLat, r.lat) == 0 && bdd::ModifyFloat(kRel, BDD_LAST, kLon, r.lon) == 0 &&
         bdd::ModifyShort(kRel, BDD_LAST, kKind, r.kind) == 0 &&
         bdd::ModifyString(kRel, BDD_LAST, kRegion, r.region) == 0;
  }
  return Check(ok, "building the relation") &&
         Check(BDD_SaveFileRelation(kRel, g_db1.c_str()) == BDD_OK, "saving the relation") &&
         Check(BDD_OpenFileRelation(kRel, g_db1.c_str()) == BDD_OK && BDD_CountNUplet(kRel) == g_nRows,
               "reopening the relation");
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // The message is allocated by SQLite and has to be released with sqlite3_free; it may be null,
    // hence the "?".
    std::fprintf(stderr, "tabulon_bench: %s: %s\n", sql, err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  return true;
}

// The inserts share one transaction, because otherwise SQLite would commit each row on its own.
// The file must not hold the table yet, or CREATE TABLE fails.
bool BuildSqlite(const std::string& path, bool indexed) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            Exec(db, "CREATE TABLE wpt(ident TEXT, lat REAL, lon REAL, kind INTEGER, region TEXT)") &&
            Exec(db, "BEGIN");
  sqlite3_stmt* ins = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO wpt VALUES(?,?,?,?,?)", -1, &ins, nullptr) == SQLITE_OK;
  for (const Row& r : g_rows) {
    if (!ok) break;
    // SQLITE_STATIC makes SQLite keep the pointer without copying; this works because g_rows stays
    // unchanged while the rows are inserted. Parameters count from 1, result columns from 0.
    sqlite3_bind_text(ins, 1, r.ident, -1, SQLITE_STATIC);
    sqlite3_bind_double(ins, 2, r.lat);
    sqlite3_bind_double(ins, 3, r.lon);
    sqlite3_bind_int(ins, 4, r.kind);
    sqlite3_bind_text(ins, 5, r.region, -1, SQLITE_STATIC);
    // Without the reset, the next row's binds would be refused on a statement that has been
    // stepped.
    ok = sqlite3_step(ins) == SQLITE_DONE && sqlite3_reset(ins) == SQLITE_OK;
  }
  // Finalizing comes before closing, since sqlite3_close refuses a connection with open
  // statements. A null statement, left by a failed prepare, is accepted.
  sqlite3_finalize(ins);
  ok = ok && Exec(db, "COMMIT");
  // Created after the rows, so the index is built once and not maintained at each insert. It
  // serves only the query by ident; box and region still scan the table.
  if (indexed) ok = ok && Exec(db, "CREATE INDEX wpt_ident ON wpt(ident)");
  sqlite3_close(db);
  return Check(ok, "building the SQLite table");
}

// One SQLite connection per variant, opened once for the queries.
struct Sql {
  // Null at the start, so that Close also works after an Open that stopped halfway: SQLite ignores
  // null handles.
  sqlite3* db = nullptr;
  sqlite3_stmt* byIdent = nullptr;
  sqlite3_stmt* box = nullptr;
  sqlite3_stmt* region = nullptr;
  sqlite3_stmt* byRow = nullptr;
  // Stops at the first failure and leaves the later statements null. Read-only mode also means a
  // missing file is an error and is not created.
  bool Open(const std::string& path) {
    return sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT rowid FROM wpt WHERE ident = ?", -1, &byIdent, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT rowid FROM wpt WHERE lat >= ? AND lat <= ? AND lon >= ? AND lon <= ?", -1,
                              &box, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT rowid FROM wpt WHERE region = ?", -1, &region, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT ident, lat, lon FROM wpt WHERE rowid = ?", -1, &byRow, nullptr) ==
               SQLITE_OK;
  }
  void Close() {
    for (sqlite3_stmt* s : {byIdent, box, region, byRow}) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  // Runs a statement whose parameters are already bound and collects the row numbers; no match
  // gives an empty list. The reset lets the next call bind again.
  static std::vector<int64_t> Rows(sqlite3_stmt* s) {
    std::vector<int64_t> out;
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    return out;
  }
  std::vector<int64_t> Ident(const char* ident) {
    // The text is not copied, so it must stay alive until Rows has run the statement.
    sqlite3_bind_text(byIdent, 1, ident, -1, SQLITE_STATIC);
    return Rows(byIdent);
  }
  std::vector<int64_t> Box() {
    sqlite3_bind_double(box, 1, kLatLo);
    sqlite3_bind_double(box, 2, kLatHi);
    sqlite3_bind_double(box, 3, kLonLo);
    sqlite3_bind_double(box, 4, kLonHi);
    return Rows(box);
  }
  std::vector<int64_t> Region(const char* r) {
    sqlite3_bind_text(region, 1, r, -1, SQLITE_STATIC);
    return Rows(region);
  }
};
// Opened by main for each size, after the files are built, and closed before the next size
// replaces them.
Sql g_plain, g_indexed;

// ---- Tabulon ----

void TabReopen(benchmark::State& st) {
  for (auto _ : st) {
    if (BDD_OpenFileRelation(kRel, g_db1.c_str()) != BDD_OK) {
      st.SkipWithError("open failed");
      break;
    }
  }
  st.counters["rows"] = BDD_CountNUplet(kRel);
}

void TabIdent(benchmark::State& st) {
  for (auto _ : st) bdd::SelectString(kRel, nullptr, "ID", kIdent, BDD_EQ, g_probe.c_str());
  st.counters["rows"] = BDD_CountSelect(kRel, "ID");
}

// Builds (lat >= 600 AND lat <= 1800) AND (lon >= 1200 AND lon <= 3600), with the same inclusive
// bounds as the SQL query. Each range covers a ninth of its axis, so about 1 row in 81 matches,
// some 2 470 of 200 000.
ConditionNode* BoxTree() {
  return BDD_BuildTreeCond(BDD_BuildTreeCond(bdd::TreeFloat(kRel, kLat, BDD_GE, kLatLo), BDD_AND,
                                             bdd::TreeFloat(kRel, kLat, BDD_LE, kLatHi)),
                           BDD_AND,
                           BDD_BuildTreeCond(bdd::TreeFloat(kRel, kLon, BDD_GE, kLonLo), BDD_AND,
                                             bdd::TreeFloat(kRel, kLon, BDD_LE, kLonHi)));
}

void TabBox(benchmark::State& st) {
  // The condition tree is built anew in each iteration, so its cost is part of the time.
  for (auto _ : st) BDD_SelectMultiple(kRel, nullptr, "BOX", BoxTree(), 1);
  st.counters["rows"] = BDD_CountSelect(kRel, "BOX");
}

void TabWalk(benchmark::State& st) {
  // The selection is made before the loop, so only the walk is timed.
  bdd::SelectString(kRel, nullptr, "REG", kRegion, BDD_EQ, kRegionWalked);
  int64_t n = 0;
  for (auto _ : st) {
    char ident[6];
    float lat, lon;
    // Reset for each walk, so the counter shows the rows of one walk and not the sum over all
    // iterations.
    n = 0;
    for (uint8_t rc = BDD_GetFirstSelect(kRel, "REG"); rc == BDD_OK; rc = BDD_GetNextSelect(kRel, "REG")) {
      // The destinations must fit the attribute types: 6 bytes for the ident, a float for each
      // coordinate.
      BDD_GetDataSelect(kRel, "REG", kIdent, ident);
      BDD_GetDataSelect(kRel, "REG", kLat, &lat);
      BDD_GetDataSelect(kRel, "REG", kLon, &lon);
      benchmark::DoNotOptimize(ident);
      benchmark::DoNotOptimize(lat + lon);
      ++n;
    }
  }
  st.counters["rows"] = static_cast<double>(n);
}

// ---- SQLite ----

void SqlReopen(benchmark::State& st, const std::string* path) {
  for (auto _ : st) {
    Sql s;
    const bool ok = s.Open(*path);  // opens the file and reads its schema
    // Closed before the result is looked at, so a failed open releases its handles as well.
    s.Close();
    if (!ok) {
      st.SkipWithError("open failed");
      break;
    }
  }
}

void SqlIdent(benchmark::State& st, Sql* s) {
  size_t n = 0;
  // Binding, running the query and collecting the row numbers are all timed.
  for (auto _ : st) n = s->Ident(g_probe.c_str()).size();
  st.counters["rows"] = static_cast<double>(n);
}

void SqlBox(benchmark::State& st, Sql* s) {
  size_t n = 0;
  for (auto _ : st) n = s->Box().size();
  st.counters["rows"] = static_cast<double>(n);
}

// Walks a stored list of row numbers, as a selection is walked.
void SqlWalk(benchmark::State& st, Sql* s) {
  // The region query runs once, outside the timing. The walk then fetches each row by rowid, the
  // table's own key, so it needs no index.
  const std::vector<int64_t> rows = s->Region(kRegionWalked);
  for (auto _ : st) {
    Exec(s->db, "BEGIN");  // one read transaction for the walk, not one per row
    for (int64_t r : rows) {
      sqlite3_bind_int64(s->byRow, 1, r);
      if (sqlite3_step(s->byRow) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(s->byRow, 0));
        benchmark::DoNotOptimize(sqlite3_column_double(s->byRow, 1) + sqlite3_column_double(s->byRow, 2));
      }
      // Needed before the next row number can be bound. The text pointer from column 0 is valid
      // only until here.
      sqlite3_reset(s->byRow);
    }
    Exec(s->db, "COMMIT");
  }
  st.counters["rows"] = static_cast<double>(rows.size());
}

// Keeps each run's time per iteration for the side-by-side table.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  std::map<std::string, double> rows;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      // From the run's unit to seconds, then to milliseconds: 40 us gives 40 / 1e6 * 1e3 = 0.04.
      ms[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
      auto it = r.counters.find("rows");
      // SqlReopen sets no such counter, so its cells show a time without a row count.
      if (it != r.counters.end()) rows[name] = it->second;
    }
  }
};

void PrintTable(const Collector& c) {
  const char* ops[][2] = {{"Reopen", "reopening the file"},
                          {"SelectIdent", "selection by ident"},
                          {"SelectBox", "lat/lon box (4 ANDed tests)"},
                          {"WalkSelection", "walking a selection"}};
  const char* engines[] = {"Tabulon", "SQLite", "SQLiteIdentIndex"};
  std::printf("\n%d rows; milliseconds per operation (rows found)\n", g_nRows);
  std::printf("%-30s %18s %18s %18s\n", "operation", "Tabulon", "SQLite", "SQLite+ident index");
  for (const auto& op : ops) {
    std::printf("%-30s", op[1]);
    for (const char* e : engines) {
      // Must equal the name registered in main, such as "SelectIdent/SQLite"; a name without a
      // result prints "-". The match is exact because "SQLite" is also the start of
      // "SQLiteIdentIndex".
      const std::string name = std::string(op[0]) + "/" + e;
      auto t = c.ms.find(name);
      auto r = c.rows.find(name);
      char cell[64];
      if (t == c.ms.end())
        std::snprintf(cell, sizeof cell, "-");
      else if (r != c.rows.end())
        std::snprintf(cell, sizeof cell, "%.3f (%.0f)", t->second, r->second);
      else
        std::snprintf(cell, sizeof cell, "%.3f", t->second);
      std::printf(" %18s", cell);
    }
    std::printf("\n");
  }
  std::printf("Tabulon reads the whole relation when it opens it; SQLite reads pages on demand\n"
              "(its reopen times opening the file and preparing the queries, which reads the schema).\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // A writable array, since mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/tabulon_benchXXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  g_dir = tmpl;
  g_db1 = g_dir + "/WPT.DB1";
  g_sqlPlain = g_dir + "/plain.sqlite";
  g_sqlIndexed = g_dir + "/indexed.sqlite";

  int rc = 0;
  for (int32_t size : kSizes) {
    g_nRows = size;
    MakeRows();
    // With the error code, remove does not throw; in the first round the files do not exist yet,
    // which is no error.
    std::error_code removed;
    std::filesystem::remove(g_sqlPlain, removed);
    std::filesystem::remove(g_sqlIndexed, removed);
    // The steps run in this order and stop at the first failure; the break still reaches the
    // cleanup after the loop.
    if (!(BuildTabulon() && BuildSqlite(g_sqlPlain, false) && BuildSqlite(g_sqlIndexed, true) &&
          Check(g_plain.Open(g_sqlPlain) && g_indexed.Open(g_sqlIndexed), "opening SQLite"))) {
      rc = 1;
      break;
    }
    // Without this, the second round would run the cases of the first again beside its own.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("Reopen/Tabulon", TabReopen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Reopen/SQLite", SqlReopen, &g_sqlPlain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Reopen/SQLiteIdentIndex", SqlReopen, &g_sqlIndexed)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectIdent/Tabulon", TabIdent)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectIdent/SQLite", SqlIdent, &g_plain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectIdent/SQLiteIdentIndex", SqlIdent, &g_indexed)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectBox/Tabulon", TabBox)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectBox/SQLite", SqlBox, &g_plain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectBox/SQLiteIdentIndex", SqlBox, &g_indexed)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WalkSelection/Tabulon", TabWalk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WalkSelection/SQLite", SqlWalk, &g_plain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WalkSelection/SQLiteIdentIndex", SqlWalk, &g_indexed)
        ->Unit(benchmark::kMillisecond);
    // A new collector for each size, so the table shows only this round's times.
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintTable(collector);
    g_plain.Close();
    g_indexed.Close();
    // Drops the closed handles, so none of them can be used or closed again.
    g_plain = Sql{};
    g_indexed = Sql{};
  }
  BDD_DeleteRelation(kRel);
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
  benchmark::Shutdown();
  return rc;
}
