// ndsnap: renders a display-record dump (as the ND driver writes it) to a
// PNG file, as the driver draws it; ndsnap_a320, built over the A320
// record, renders A320 dumps ("NDDUMP 1 A320").
//   ndsnap DUMP PNG [SIZE]      SIZE 64..4096, default 768
// Exit 0 when written; 1 bad arguments; 2 a dump it cannot read (message
// naming the line), no PNG; 3 Qt does not run or the PNG cannot be written.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ndwin/dump.h"
#include "ndwin/render.h"
#include "pxhub/hub.h"

namespace {

#ifdef FMGS_EDITION_A320
#define NDSNAP "ndsnap_a320"
#else
#define NDSNAP "ndsnap"
#endif

void Report(int32_t kind, const char* line) {
  if (kind == pxhub::kReportNews) std::fputs(line, stderr);
}

int Usage() {
  std::fputs("usage: " NDSNAP " DUMP PNG [SIZE]   (SIZE 64..4096, default 768)\n", stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  int32_t size = 768;
  if (argc == 4) {
    char* end = nullptr;
    const long v = std::strtol(argv[3], &end, 10);
    if (!*argv[3] || *end || v < 64 || v > 4096) return Usage();
    size = static_cast<int32_t>(v);
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, NDSNAP ": cannot read %s\n", argv[1]);
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto record = std::make_unique<SNdDisplay>();
  std::string error;
  if (!ndwin::ReadDump(text.str(), record.get(), &error)) {
    std::fprintf(stderr, NDSNAP ": %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  if (!pxhub::Start(Report)) {
    std::fputs(NDSNAP ": Qt does not run\n", stderr);
    return 3;
  }
  const bool ok = ndwin::SavePng(ndwin::Render(ndwin::Build(*record), size, size), argv[2]);
  pxhub::Stop();
  if (!ok) {
    std::fprintf(stderr, NDSNAP ": cannot write %s\n", argv[2]);
    return 3;
  }
  return 0;
}
