// Writes the seed corpus of the A320 PLANNER state file harness
// (planner_state_a320): the start state and the EQ-600 plan at each version
// the reader gates on, as the A320 writer makes them (seed-*), and boundary
// cases (edge-*). Run by fuzz/make-seeds.sh beside fuzz_seeds, which the
// A330/A340 PLANNER it links cannot share a program with.
//
//   fuzz_seeds_a320 CORPUS_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
