// Writes the seed corpus of the A320 PLANNER state file harness
// (planner_state_a320): the start state and the EQ-600 plan at each version
// the reader gates on, as the A320 writer makes them (seed-*), and boundary
// cases (edge-*); and that of the A320 MCDU state file (mcdu_state_a320). Run by fuzz/make-seeds.sh beside fuzz_seeds, which the
// A330/A340 PLANNER it links cannot share a program with.
//
//   fuzz_seeds_a320 CORPUS_DIR
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "mcdu/core.h"
#include "planner/core.h"
#include "planner/planner_bed.h"
#include "planner/statefile.h"
#include "pxfuzz/fuzz.h"

namespace fs = std::filesystem;

namespace {

fs::path g_corpus;

void Seed(const std::string& name, const std::string& bytes) {
  const fs::path dir = g_corpus / "planner_state_a320";
  fs::create_directories(dir);
  if (!pxfuzz::Write((dir / name).string(), bytes)) {
    std::fprintf(stderr, "fuzz_seeds_a320: cannot write %s\n", name.c_str());
    std::exit(1);
  }
}

void SeedIn(const std::string& harness, const std::string& name, const std::string& bytes) {
  const fs::path dir = g_corpus / harness;
  fs::create_directories(dir);
  if (!pxfuzz::Write((dir / name).string(), bytes)) {
    std::fprintf(stderr, "fuzz_seeds_a320: cannot write %s\n", name.c_str());
    std::exit(1);
  }
}

std::string Le32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// The A320 MCDU's 3.205 file: the start state, a busy one (typed text, a
// queued message 50, STEP PRED shown, three vias), and boundary cases.
void McduStates(pxtest::TestHost& host) {
  HostRecord& r = host.Record();
  const fs::path dir = fs::temp_directory_path() / ("px_mcdu_seeds_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::snprintf(r.szStateDir, sizeof r.szStateDir, "%s", dir.c_str());
  std::snprintf(r.szStatePrefix, sizeof r.szStatePrefix, "MEMO");
  mcdu::McduState& s = mcdu::State();
  mcdu::InitVarMcdu(s, &r);
  s.lMcduModule = fmgs::kModMcdu;
  auto save = [&] {
    mcdu::SaveMcdu(s);
    return pxfuzz::Read((dir / "MEMO01.BIN").string());
  };
  SeedIn("mcdu_state_a320", "seed-start.bin", save());
  s.Rec.lCurPage = 99;  // STEP PRED
  std::snprintf(s.ScratchText, sizeof s.ScratchText, "ABC12");
  s.lScratchLen = 5;
  s.lQueueNewest = 0;
  s.Queue[0] = mcdu::QueuedMsg{7, 50, "STEP DEFINED AT ABC"};
  s.Rec.lDupNamesPending = 1;
  for (int32_t k = 0; k < 3; ++k) {
    uint8_t via[mcdu::kViaItemBytes] = {'V', 'I', 'A', static_cast<uint8_t>('1' + k)};
    std::memcpy(via + 8, &k, sizeof k);
    s.Page.Vias.insert(s.Page.Vias.end(), via, via + mcdu::kViaItemBytes);
  }
  const std::string busy = save();
  SeedIn("mcdu_state_a320", "seed-busy.bin", busy);
  s.Page.Vias.clear();
  const std::string plain = save();  // 2604 bytes
  std::string page = plain, v5 = plain;
  page.replace(1878, 4, Le32(108));
  const double five = 5.0;
  v5.replace(0, 8, std::string(reinterpret_cast<const char*>(&five), 8));
  SeedIn("mcdu_state_a320", "edge-page-108.bin", page);
  SeedIn("mcdu_state_a320", "edge-version-5.bin", v5);
  SeedIn("mcdu_state_a320", "edge-cut-item-30.bin", plain.substr(0, 1878));
  SeedIn("mcdu_state_a320", "edge-one-more.bin", plain + "x");
  SeedIn("mcdu_state_a320", "edge-vias-max.bin", plain.substr(0, 2516) + Le32(INT32_MAX));
  fs::remove_all(dir);
}

std::string Bytes(double v) {
  const std::vector<uint8_t> b = planner::StateBytes(v);
  return std::string(b.begin(), b.end());
}

std::string With(std::string s, size_t at, int32_t v) {
  std::memcpy(&s[at], &v, 4);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds_a320 CORPUS_DIR\n");
    return 2;
  }
  g_corpus = fs::absolute(argv[1]);
  pxtest::PlannerBed bed;
  bed.Register();
  if (bed.StartAndBind() != 0) return 1;
  McduStates(bed.Host());
  const std::string start = Bytes(planner::kStateVersion);
  Seed("seed-start-v3.206.bin", start);
  pxtest::BuildEq600(planner::Record().PrimaryFPLN);
  FPLN& p = planner::Record().PrimaryFPLN;
  p.lStepClbFlag = 1;  // a pending step climb with its wind
  p.lStepClbWord = 1;
  p.dStepClb[0] = 280.0;
  p.dStepClb[1] = 45.0;
  p.lStepClbPending = 1;
  for (double v : {3.206, 3.205, 3.203, 3.202, 3.2, 3.001, 3.0, 2.1, 2.05, 2.01}) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-eq600-v%g.bin", v);
    Seed(name, Bytes(v));
  }
  const std::string eq = Bytes(planner::kStateVersion);
  std::string v4 = eq;
  const double four = 4.0;
  std::memcpy(&v4[0], &four, 8);
  Seed("edge-newer-v4.bin", v4);
  // the primary plan: element count one past the list, a size word other
  // than 312, its first engine-out count one past its list, a cut element
  Seed("edge-count-100.bin", With(eq, 12, 100));
  Seed("edge-size-300.bin", With(eq, 16, 300));
  Seed("edge-eos-31.bin", With(eq, 16 + 316 * static_cast<size_t>(p.lNbL), 31));
  Seed("edge-cut-in-element.bin", eq.substr(0, 200));
  Seed("edge-cut-in-module.bin", eq.substr(0, eq.size() - 3));
  return 0;
}
