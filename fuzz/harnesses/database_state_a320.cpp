// The A320 DATABASE state file under mutation: one input is one file's
// bytes, given first to the lesson-plan checker's restore-only form, then to
// the module's restore (Init 1004's reader), in process on the sample
// database with a pilot waypoint stored. Both forms check alike, so both
// take or both refuse a file; a refused file leaves the state as it was. The
// restore-only form keeps the n-uplet numbers it read, so the state before
// it is put back (from its own bytes) before the module's restore. What the
// module took is shown by the pages' commands, saves again and restores from
// its own bytes, and that restore saves the same bytes again but for the
// n-uplet numbers of the pilot items in use (re-added at the ends of their
// relations).
// Invariant: both forms agree; refused keeps state; taken shows, saves and re-reads the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/core.h"
#include "dbtest/bind_linked.h"
#include "navdb/navdb.h"
#include "pxfuzz/fuzz.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

#ifndef FMGS_EDITION_A320
#error "the A320 state harness builds against the A320 edition"
#endif

namespace {

struct Setup {
  std::string root = pxfuzz::ScratchFile("root");
  std::unique_ptr<pxtest::TestHost> host;
  SCompute compute{};
};

// One host and database for the process, never destroyed.
Setup& TheSetup() {
  static Setup* s = [] {
    auto* p = new Setup;
    std::filesystem::create_directories(p->root);
    pxtest::WriteFile(p->root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    p->host = std::make_unique<pxtest::TestHost>(p->root);
    p->host->Start();
    database::BuildRecord(&p->host->Record());
    database::Context& c = database::Ctx();
    c.host = &p->host->Record();
    // The older waypoint entry is widened with the variation at its point.
    p->compute.CalcMagVar = [](double lat, double) { return lat / 1000.0; };
    c.compute = &p->compute;
    dbtest::BindLinked();
    PXFUZZ_CHECK(navdb::LoadIntoTabulon(navdb::SampleNavDb()) == 0);
    database::PilotWpt& w = database::Wpts().Pilot[0];
    std::strcpy(w.szIdent, "XPW1");
    std::strcpy(w.szCode, "00");
    w.dLat = 2720.0;
    w.dLong = 300.0;
    database::Rec().lNbStoredWpts = 1;
    database::Rec().lPilotData = 1;  // as a store sets it (a restore derives it from the counts)
    PXFUZZ_CHECK(database::ReAddStoredWpts() == 0);
    return p;
  }();
  return *s;
}

// Where a save puts the pilot tables (items 9 to 11) and the n-uplet
// numbers in their A320 images.
constexpr size_t kWptTableAt = 1456;
constexpr size_t kNavaidTableAt = kWptTableAt + sizeof(database::PilotWptImage320) * database::kPilotWptMax;
constexpr size_t kRwyTableAt = kNavaidTableAt + sizeof(database::PilotNavaidImage320) * database::kPilotNavaidMax;

// A saved file with the n-uplet numbers of the pilot items in use set to 0;
// a file saved from the live state has each checked against its table first.
std::vector<uint8_t> WithoutTuples(std::vector<uint8_t> b, bool live) {
  using database::PilotNavaidImage320;
  using database::PilotRwyImage320;
  using database::PilotWptImage320;
  auto blank = [&b, live](size_t at, int32_t tuple) {
    PXFUZZ_CHECK(at + 4 <= b.size());
    int32_t saved;
    std::memcpy(&saved, &b[at], 4);
    if (live) PXFUZZ_CHECK(saved == tuple);
    std::memset(&b[at], 0, 4);
  };
  const SDatabase& r = database::Rec();
  const database::PilotNavRwyData& n = database::PilotNavRwys();
  for (int32_t k = 0; k < r.lNbStoredWpts; ++k)
    blank(kWptTableAt + k * sizeof(PilotWptImage320) + offsetof(PilotWptImage320, lTuple),
          database::Wpts().Pilot[k].lTuple);
  for (int32_t k = 0; k < r.lNbStoredNavaids; ++k)
    blank(kNavaidTableAt + k * sizeof(PilotNavaidImage320) + offsetof(PilotNavaidImage320, lTuple),
          n.Navaid[k].lTuple);
  for (int32_t k = 0; k < r.lNbStoredRwys; ++k) {
    const size_t at = kRwyTableAt + k * sizeof(PilotRwyImage320);
    const database::PilotRwy& w = n.Rwy[k];
    blank(at + offsetof(PilotRwyImage320, lTuple), w.lTuple);
    blank(at + offsetof(PilotRwyImage320, lNavaidTuple), w.lNavaidTuple);
    blank(at + offsetof(PilotRwyImage320, lAptTuple), w.lAptTuple);
  }
  return b;
}

}  // namespace

// DATABASE's state as the last input left it.
static std::vector<uint8_t>& Current() {
  static std::vector<uint8_t> state = database::StateBytes();
  return state;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheSetup();
  std::vector<uint8_t>& before = Current();

  // The checker's form: its verdict, then the state before it put back.
  const std::string whyOnly = database::RestoreOnlyFromBytes(data, size);
  if (!whyOnly.empty()) PXFUZZ_CHECK(database::StateBytes() == before);
  PXFUZZ_CHECK(database::RestoreOnlyFromBytes(before.data(), before.size()).empty());
  PXFUZZ_CHECK(database::StateBytes() == before);

  const std::string why = database::RestoreFromBytes(data, size);
  PXFUZZ_CHECK(why == whyOnly);
  const std::vector<uint8_t> after = database::StateBytes();
  if (!why.empty()) PXFUZZ_CHECK(after == before);
  // The pages show what was taken: their commands read the restored tables.
  SDatabase& r = database::Rec();
  for (int32_t side = 0; side < 2; ++side) {
    r.lSide = side;
    for (int32_t cmd : {4, 2, 3, 16, 17}) {
      database::CmdCoRteList(cmd);
      database::CmdStoredRte(cmd);
      database::CmdStoredWpt(cmd);
      database::CmdStoredNavaid(cmd);
      database::CmdStoredRwy(cmd);
      database::CmdDupNames(cmd);
    }
  }
  r.lSide = 0;
  const std::vector<uint8_t> shown = database::StateBytes();
  PXFUZZ_CHECK(database::RestoreFromBytes(shown.data(), shown.size()).empty());
  before = database::StateBytes();
  PXFUZZ_CHECK(before.size() == shown.size());
  PXFUZZ_CHECK(WithoutTuples(before, true) == WithoutTuples(shown, false));
  return 0;
}
