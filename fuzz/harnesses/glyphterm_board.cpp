// Glyphterm's board profile (the runtime's INI) from any bytes: the library
// starts, opens windows 1 and 2 as the profile describes them, draws, copies
// to the screen and closes, all inside its buffers.
// Invariant: an opened terminal holds its window.
#include <string>

#include "glyphterm/glyphterm.h"
#include "glyphterm/tools.h"
#include "pxfuzz/fuzz.h"
#include "tovrun/prim.h"
#include "tovrun/tovrun.h"

namespace {

void Draw(TerminalRecord* t, StateRecord* state) {
  tovrun::Prim colour(701);
  colour.I16(1, 20).I16(2, 0).Colour(4, 255, 255, 0);
  Ov01ExePrim(&colour.rec, t, state);
  tovrun::Prim plane(707);
  plane.I16(1, 1);
  Ov01ExePrim(&plane.rec, t, state);
  tovrun::Prim clear(707);
  clear.I16(1, 2);
  Ov01ExePrim(&clear.rec, t, state);
  if (t->pfnRefreshBoard) t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  if (t->pfnEndImage) t->pfnEndImage(t);
  gt::tools::Tick(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string profile = pxfuzz::ScratchFile("board.ini");
  PXFUZZ_CHECK(pxfuzz::Write(profile, data, size));
  gt::tools::ResetLibrary();
  RuntimeRecord* rt = tovrun::Create(profile, pxfuzz::Scratch());
  Ov01Init(1001, 0, rt, nullptr);
  StateRecord state{};
  TerminalRecord* terms[2] = {};
  for (int16_t n = 1; n <= 2; ++n) {
    TerminalRecord* t = tovrun::NewTerminal(rt, n);
    terms[n - 1] = t;
    if (Ov01Init(1, 0, rt, t) != 0) continue;
    // an opened terminal holds its window, whatever the profile
    PXFUZZ_CHECK(t->pWindow != nullptr && t->sSlot >= 0);
    tovrun::SetDefaultClip(t);
    Draw(t, &state);
  }
  for (TerminalRecord* t : terms) {
    Ov01Init(0, 0, rt, t);
    tovrun::FreeTerminal(t);
  }
  Ov01Init(1000, 0, rt, nullptr);
  gt::tools::ResetLibrary();
  tovrun::Destroy(rt);
  return 0;
}
