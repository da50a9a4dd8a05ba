// DATABASE's state file under mutation (Init 1004's reader): one input is one
// file's bytes, restored into DATABASE in process on the sample database
// with a pilot waypoint stored. A refused file must leave the state as it
// was; whatever was taken is shown by the pages' commands, saves again and
// restores from its own bytes, and that restore saves the same bytes again
// but for the n-uplet numbers of the pilot items in use: a restore re-adds
// each of them as a new n-uplet at the end of its relation. DATABASE's cycle
// does nothing; the pages' commands are what runs on the restored state.
// Invariant: refused keeps state; taken shows, saves and re-reads the same.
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

namespace {

const navdb::NavDb& Sample() {
  static const navdb::NavDb db = navdb::SampleNavDb();
  return db;
}

struct Setup {
  std::string root = pxfuzz::ScratchFile("root");
  std::unique_ptr<pxtest::TestHost> host;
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
    dbtest::BindLinked();
    PXFUZZ_CHECK(navdb::LoadIntoTabulon(Sample()) == 0);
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

// Where a save puts the pilot tables (items 9 to 11): after items 1 to 8,
// whose sizes are fixed in a file of two sides.
constexpr size_t kWptTableAt = 1536;
constexpr size_t kNavaidTableAt = kWptTableAt + sizeof(database::WptData::Pilot);
constexpr size_t kRwyTableAt = kNavaidTableAt + sizeof(database::PilotNavRwyData::Navaid);

// A saved file with the n-uplet numbers of the pilot items in use set to 0;
// a file saved from the live state has each checked against its table first.
std::vector<uint8_t> WithoutTuples(std::vector<uint8_t> b, bool live) {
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
    blank(kWptTableAt + k * sizeof(database::PilotWpt) + offsetof(database::PilotWpt, lTuple),
          database::Wpts().Pilot[k].lTuple);
  for (int32_t k = 0; k < r.lNbStoredNavaids; ++k)
    blank(kNavaidTableAt + k * sizeof(database::PilotNavaid) + offsetof(database::PilotNavaid, lTuple),
          n.Navaid[k].lTuple);
  for (int32_t k = 0; k < r.lNbStoredRwys; ++k) {
    const size_t at = kRwyTableAt + k * sizeof(database::PilotRwy);
    const database::PilotRwy& w = n.Rwy[k];
    blank(at + offsetof(database::PilotRwy, lTuple), w.lTuple);
    blank(at + offsetof(database::PilotRwy, lNavaidTuple), w.lNavaidTuple);
    blank(at + offsetof(database::PilotRwy, lAptTuple), w.lAptTuple);
  }
  return b;
}

}  // namespace

// DATABASE's state as the last input left it.
static std::vector<uint8_t>& Current() {
  static std::vector<uint8_t> state = database::StateBytes();
  return state;
}

// The sample database loaded afresh, the pilot items of the current state
// added to it again; the state itself stays as it was.
static void ReloadSample() {
  const navdb::NavDb& db = Sample();
  for (int t = 0; t < navconv::kTemplateCount; ++t) BDD_DeleteRelation(db[t].name.c_str());
  PXFUZZ_CHECK(navdb::LoadIntoTabulon(db) == 0);
  // The new relations hold none of the items' rows: nothing to blank.
  database::ForgetPilotRows();
  const std::vector<uint8_t> was = Current();
  PXFUZZ_CHECK(database::RestoreFromBytes(was.data(), was.size()).empty());
  Current() = database::StateBytes();
  PXFUZZ_CHECK(WithoutTuples(Current(), true) == WithoutTuples(was, false));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheSetup();
  static int32_t inputs = 0;
  if (++inputs % 2000 == 0) ReloadSample();
  std::vector<uint8_t>& before = Current();
  const std::string why = database::RestoreFromBytes(data, size);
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
  // The counts are the same in both files: the live ones mask both.
  PXFUZZ_CHECK(WithoutTuples(before, true) == WithoutTuples(shown, false));
  return 0;
}
