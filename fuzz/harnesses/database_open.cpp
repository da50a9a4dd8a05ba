// DATABASE's open of a navigation database folder (FMGS.GRD and its twelve
// relation files), its shape check and its record layer, with one relation
// file of any bytes. The first byte chooses the relation; the rest replaces
// its file in a folder written from the sample database. A database that
// passes the shape check is read row by row and searched by ident: nothing
// the files hold (string lengths, counts, links) takes a read outside its
// buffers.
// Invariant: open answers its codes; rows read.
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "database/core.h"
#include "dbtest/bind_linked.h"
#include "navdb/navdb.h"
#include "pxfuzz/fuzz.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

namespace {

const char* const kRelations[] = {"AIRPORT", "RUNWAY",   "VOR",      "ILS",     "NDB",     "WAYPOINT",
                                  "COROUTE", "PROC",     "AIRWAYS",  "HOLDPATT", "ALTDEST", "MORA"};
constexpr int kRelationCount = sizeof kRelations / sizeof kRelations[0];

double Distance(double lat1, double long1, double lat2, double long2) {
  return std::hypot(lat1 - lat2, long1 - long2);
}

struct Setup {
  std::string root = pxfuzz::ScratchFile("root"), folder = pxfuzz::ScratchFile("NAVDB");
  std::array<std::string, kRelationCount> files;  // the sample's bytes
  std::unique_ptr<pxtest::TestHost> host;
  SCompute compute{};
  SModelAv modelav{};
  SPlanner planner{};
};

// One host and sample folder for the process (never destroyed); the folders
// are in the scratch folder, which goes at exit.
Setup& TheSetup() {
  static Setup* s = [] {
    auto* p = new Setup;
    std::filesystem::create_directories(p->root);
    std::filesystem::create_directories(p->folder);
    PXFUZZ_CHECK(navdb::WriteNavDb(navdb::SampleNavDb(), p->folder) == 0);
    for (int i = 0; i < kRelationCount; ++i)
      p->files[i] = pxfuzz::Read(p->folder + "/" + kRelations[i] + ".DB1");
    pxtest::WriteFile(p->root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    p->host = std::make_unique<pxtest::TestHost>(p->root);
    p->host->Record().lFmgsLoad = 4;
    p->host->Start();
    database::BuildRecord(&p->host->Record());
    database::Context& c = database::Ctx();
    c.host = &p->host->Record();
    dbtest::BindLinked();
    p->compute.CalcDistance = &Distance;
    c.compute = &p->compute;
    c.modelav = &p->modelav;
    c.planner = &p->planner;
    return p;
  }();
  return *s;
}

// Reads up to 40 rows of a relation through one of the layer's readers.
void ReadRows(const char* rel, int32_t (*read)(int32_t)) {
  const int32_t n = BDD_CountNUplet(rel);
  for (int32_t row = 0; row < n && row < 40; ++row) read(row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Setup& s = TheSetup();
  const int which = data[0] % kRelationCount;
  const std::string file = s.folder + "/" + kRelations[which] + ".DB1";
  PXFUZZ_CHECK(pxfuzz::Write(file, data + 1, size - 1));

  for (const char* rel : kRelations) BDD_DeleteRelation(rel);
  PXFUZZ_CHECK(::chdir(s.folder.c_str()) == 0);
  int32_t r = BDD_OpenFileBDD("FMGS");
  // the table library refuses with one of its codes, never a negative one
  PXFUZZ_CHECK(r >= 0);
  if (r == BDD_OK) {
    r = database::CheckSchema();
    PXFUZZ_CHECK(r == 0 || r == database::DB_BAD_SHAPE);
  }
  PXFUZZ_CHECK(::chdir(s.root.c_str()) == 0);

  if (r == 0) {
    ReadRows("WAYPOINT", database::ReadBddWpt);
    ReadRows("AIRPORT", database::ReadBddAirport);
    ReadRows("RUNWAY", database::ReadBddRwy);
    ReadRows("PROC", database::ReadBddProcLeg);
    ReadRows("HOLDPATT", database::ReadBddHold);
    ReadRows("AIRWAYS", database::ReadBddAirwayLeg);
    ReadRows("ALTDEST", database::ReadBddAltn);
    ReadRows("MORA", database::ReadBddMora);
    for (const char* ident : {"XAOR", "XADS", "ABC", ""}) {
      database::SelWptIdent(ident, "", 1);
      database::SelNavaidIdent(ident, 1);
      database::SelAptIdent(ident, 1);
      database::SelRwyIdent(ident, 1);
      database::CountRwyIdent(ident);
    }
  }
  PXFUZZ_CHECK(pxfuzz::Write(file, s.files[which]));
  return 0;
}
