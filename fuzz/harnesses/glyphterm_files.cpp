// Glyphterm's data files from any bytes. The first byte chooses the kind:
// 0 palette (P.PAL), 1 image (I.IMG), 2 named font (F.FNT), 3 the small font
// (PO0.FNT), 4 text page (T.PAG); the rest is the file, read by a window of a
// fixed profile. A palette refused changes no colour and one accepted keeps
// the reserved entries; a font refused is not recorded as loaded and the
// slot keeps the font it held.
// Invariant: nothing refused is reported as loaded.
#include <cstring>
#include <string>
#include <vector>

#include "glyphterm/glyphterm.h"
#include "glyphterm/tools.h"
#include "gt.h"
#include "pxfuzz/fuzz.h"
#include "tovrun/prim.h"
#include "tovrun/tovrun.h"

namespace {

constexpr const char* kProfile = "[SYSTEM]\nmessage=OFF\n[BOARD01]\nplanes=2\nvirtdx=64\nvirtdy=32\n";

std::vector<uint8_t> GoodFont() {
  gt::tools::FontDesc f;
  f.w = 8;
  f.h = 10;
  f.glyphs = {{'B', std::vector<std::string>(10, "########")}};
  return gt::tools::FontFile(f);
}

void LoadNamed(TerminalRecord* t, const char* name, StateRecord* state) {
  tovrun::Prim p(717);
  p.Str(1, name);
  Ov01ExePrim(&p.rec, t, state);
}

void Text(TerminalRecord* t, StateRecord* state, int16_t font, const char* name) {
  tovrun::Prim p(963, 1);
  p.I16(1, 0).I16(3, 3).I16(7, 60).I16(8, 12, 1).I16(9, font).I16(12, 8);
  p.I16(10, 0, 0).I16(10, 0, 1);
  p.Str(11, "B eB");
  if (name) p.Name(name);
  Ov01ExePrim(&p.rec, t, state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 5;
  const std::string dir = pxfuzz::Scratch();
  PXFUZZ_CHECK(pxfuzz::Write(dir + "/board.ini", std::string(kProfile)));
  PXFUZZ_CHECK(gt::tools::WriteFile(dir + "/G.FNT", GoodFont()));
  static const char* const kFiles[5] = {"P.PAL", "I.IMG", "F.FNT", "PO0.FNT", "T.PAG"};
  for (const char* f : kFiles) std::remove((dir + "/" + f).c_str());
  PXFUZZ_CHECK(pxfuzz::Write(dir + "/" + kFiles[kind], data + 1, size - 1));

  gt::tools::ResetLibrary();
  RuntimeRecord* rt = tovrun::Create(dir + "/board.ini", dir);
  Ov01Init(1001, 0, rt, nullptr);
  TerminalRecord* t = tovrun::NewTerminal(rt, 1);
  StateRecord state{};
  if (Ov01Init(1, 0, rt, t) == 0) {
    tovrun::SetDefaultClip(t);
    gt::BoardWindow* w = gt::tools::Window(t);
    PXFUZZ_CHECK(w != nullptr);
    switch (kind) {
      case 0: {
        const auto before = gt::tools::Palette(t);
        const int32_t r = t->pfnLoadPaletteFile("P", 0, 255, 0, 0, t);
        const auto after = gt::tools::Palette(t);
        PXFUZZ_CHECK(after.size() == before.size());
        if (r == 0) PXFUZZ_CHECK(after == before);
        for (size_t i = 246; i < before.size(); ++i) PXFUZZ_CHECK(after[i] == before[i]);
        gt::tools::Tick(t);
        break;
      }
      case 1:
        t->pfnLoadImageFile("I", 0, t);
        t->pfnLoadImageFile("I", 17, t);
        break;
      case 2:
        LoadNamed(t, "G", &state);
        PXFUZZ_CHECK(std::strcmp(t->aszFontLoaded[0], "G") == 0 && w->named[0].planes > 0);
        LoadNamed(t, "F", &state);
        if (std::strcmp(t->aszFontLoaded[0], "F") == 0) {
          PXFUZZ_CHECK(w->named[0].name == "F" && w->named[0].planes > 0);
        } else {
          // Refused: not recorded as loaded, and the slot is empty (F's text draws nothing).
          PXFUZZ_CHECK(std::strcmp(t->aszFontLoaded[0], "G") == 0);
          PXFUZZ_CHECK(w->named[0].planes == 0);
        }
        Text(t, &state, 5, "F");
        break;
      case 3:
        Text(t, &state, 1, nullptr);
        break;
      case 4: {
        gt::PageArgs a;
        a.pitch = 8;
        a.lineSpacing = 12;
        a.boxWidth = 60;
        a.colour = 3;
        gt::LoadTextPage("ONE", "T", a, t);
        gt::LoadTextPage("", "T", a, t);
        break;
      }
    }
    if (t->pfnRefreshBoard) t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  }
  Ov01Init(0, 0, rt, t);
  tovrun::FreeTerminal(t);
  Ov01Init(1000, 0, rt, nullptr);
  gt::tools::ResetLibrary();
  tovrun::Destroy(rt);
  return 0;
}
