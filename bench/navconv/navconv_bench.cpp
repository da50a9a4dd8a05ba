// The converter on a generated listing of 200 000 records: one plain read of
// the file (the floor any conversion pays), the split into work files, a
// creation (split, convert, save) and an update by 1 000 changed lines.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navlisting/navlisting.h"
#include "tabulon/bdd.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kRecords = 200000;
constexpr int32_t kChanges = 1000;

// Set once in main before the benchmarks run. g_base keeps the result of the first creation and is
// only copied from after that; g_work is the folder Split, Create and Update all write into.
std::string g_dir, g_listing, g_update, g_base, g_work;
size_t g_bytes = 0, g_rows = 0, g_updateLines = 0;

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "navconv_bench: %s failed\n", what);
  return ok;
}

// The result of fclose counts too, since buffered bytes may fail only when they are flushed. It is
// called first in the expression, so the file is closed even after a short write.
bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  return ok;
}

// A failed split skips the conversion, but DeleteAll runs either way; the result is the first
// non-zero code, or 0.
int32_t Run(const std::string& listing, const std::string& dest, bool update) {
  navconv::SectionTable table;
  int32_t r = navconv::SplitListing(table, listing, dest, update);
  if (r == 0) r = navconv::Converter(table).ConvertDataBase(dest, update, navconv::AllSwitches(), 1);
  table.DeleteAll(dest);
  return r;
}

// The target is removed first because fs::copy, without options, reports an error on files that
// already exist. Only files directly in the folder are copied, not subfolders.
void CopyFolder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to);
}

void PlainRead(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* f = std::fopen(g_listing.c_str(), "rb");
    // getline allocates the buffer on the first call and reuses or grows it afterwards, so one
    // free after the loop is enough. An empty line still counts its newline, so n > 0 holds until
    // the end of the file.
    char* line = nullptr;
    size_t cap = 0, bytes = 0;
    ssize_t n;
    while ((n = getline(&line, &cap, f)) > 0) bytes += static_cast<size_t>(n);
    free(line);
    std::fclose(f);
    benchmark::DoNotOptimize(bytes);
  }
}

void Split(benchmark::State& state) {
  for (auto _ : state) {
    navconv::SectionTable table;
    if (navconv::SplitListing(table, g_listing, g_work, false) != 0) state.SkipWithError("split");
    state.PauseTiming();
    table.DeleteAll(g_work);
    state.ResumeTiming();
  }
}

void Create(benchmark::State& state) {
  for (auto _ : state) {
    if (Run(g_listing, g_work, false) != 0) state.SkipWithError("creation");
  }
}

void Update(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from a fresh copy of the base; otherwise the second would update a
    // base that already has the changes. The copy is not timed.
    CopyFolder(g_base, g_work);
    state.ResumeTiming();
    if (Run(g_update, g_work, true) != 0) state.SkipWithError("update");
  }
}

class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The adjusted time is per iteration in the run's own unit; dividing by the multiplier gives
    // seconds, times 1e3 milliseconds. A run of 2500 us: 2500 / 1e6 * 1e3 = 2.5.
    for (const Run& r : runs)
      ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
  }
};

void PrintTable(const Collector& c) {
  const char* ops[][2] = {{"PlainRead", "one plain read of the listing"},
                          {"Split", "split into work files"},
                          {"Create", "creation (split, convert, save)"},
                          {"Update", "update (split, convert, save)"}};
  std::printf("\n%zu records, listing of %.1f MB, update of %zu lines; milliseconds per operation\n",
              g_rows, static_cast<double>(g_bytes) / 1e6, g_updateLines);
  for (const auto& op : ops) {
    // Names are matched by their start because a fixed iteration count is appended to them, as in
    // "Create/iterations:3".
    for (const auto& [name, ms] : c.ms)
      if (name.rfind(op[0], 0) == 0) std::printf("%-36s %12.1f\n", op[1], ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char tmpl[] = "/tmp/navconv_benchXXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  g_dir = tmpl;
  g_listing = g_dir + "/listing.txt";
  g_update = g_dir + "/update.txt";
  g_base = g_dir + "/base";
  g_work = g_dir + "/work";
  int rc = 1;
  navlisting::Generated gen = navlisting::Generate(1, kRecords);
  navlisting::Generated upd =
      navlisting::MakeUpdate(gen.db, 2, kChanges, navlisting::OptionsForSeed(1));
  g_bytes = gen.listing.size();
  g_updateLines = upd.changes.size();
  for (int t = 0; t < navconv::kTemplateCount; ++t) g_rows += gen.db[t].rows.size();
  std::error_code ec;
  fs::create_directories(g_base, ec);
  fs::create_directories(g_work, ec);
  // This untimed creation fills g_base, which Update needs. If a step fails, nothing is registered
  // and rc stays 1, but the cleanup below still runs.
  if (Check(WriteText(g_listing, gen.listing) && WriteText(g_update, upd.listing), "writing") &&
      Check(Run(g_listing, g_base, false) == 0, "the first creation")) {
    benchmark::RegisterBenchmark("PlainRead", PlainRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Split", Split)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Create", Create)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("Update", Update)->Unit(benchmark::kMillisecond)->Iterations(3);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintTable(collector);
    rc = 0;
  }
  for (int i = 0; i < navconv::kTemplateCount; ++i)
    BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
  fs::remove_all(g_dir, ec);
  benchmark::Shutdown();
  return rc;
}
