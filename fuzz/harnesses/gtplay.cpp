// gtplay scripts from any bytes: the player (glyphterm/tools/gtplay.cpp,
// compiled in here with its main renamed) plays them on headless terminals.
// PNG files go to one file of the scratch folder whatever the script names,
// and the player's text output is dropped.
// Invariant: the player answers 0, 1 or 2.
#include <cstdio>
#include <string>

#include "glyphterm/tools.h"
#include "pxfuzz/fuzz.h"

namespace gt::tools {
bool FuzzDumpPng(TerminalRecord* term, const std::string& path, int32_t plane, int32_t sub);
}

#define DumpPng FuzzDumpPng
#define main GtplayMain
#include "../../glyphterm/tools/gtplay.cpp"
#undef main
#undef DumpPng

namespace gt::tools {
bool FuzzDumpPng(TerminalRecord* term, const std::string&, int32_t plane, int32_t sub) {
  return DumpPng(term, pxfuzz::ScratchFile("out.png"), plane, sub);
}
}  // namespace gt::tools

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  pxfuzz::Write(pxfuzz::ScratchFile("board.ini"),
                std::string("[SYSTEM]\nmessage=OFF\n[BOARD01]\nplanes=2\nvirtdx=64\nvirtdy=32\n"
                            "[BOARD02]\nplanes=1\nvirtdx=40\nvirtdy=20\nrotate=1\n"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string script = pxfuzz::ScratchFile("S.GTP");
  PXFUZZ_CHECK(pxfuzz::Write(script, data, size));
  std::string out = pxfuzz::ScratchFile("out");
  char* argv[] = {const_cast<char*>("gtplay"), script.data(), out.data(), nullptr};
  gt::tools::ResetLibrary();
  // 0 played, 1 a line refused, 2 no script: the player's documented answers
  const int rc = GtplayMain(3, argv);
  PXFUZZ_CHECK(rc >= 0 && rc <= 2);
  gt::tools::ResetLibrary();
  return 0;
}
