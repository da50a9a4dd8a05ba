// Test fixture: a stand-in runtime with a profile file and data folder, the
// glyphterm library reset around each test, a manual clock.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "glyphterm/glyphterm.h"
#include "glyphterm/tools.h"
#include "gt.h"
#include "px/clock.h"
#include "tovgeom/tovgeom.h"
#include "tovrun/prim.h"
#include "tovrun/tovrun.h"

namespace gtt {

// Glyph rows for tests: an 8 x 11 pattern that tells its rows apart.
std::vector<std::string> PatternGlyph();
std::vector<std::string> BlockGlyph(int w, int h);

class GtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the profile (INI text), creates the runtime and starts the library.
  void Start(const std::string& ini);
  TerminalRecord* Open(int16_t window, int32_t expect = 0);
  void Close(TerminalRecord* t);
  int16_t Exec(tovrun::Prim& p, TerminalRecord* t, int16_t flags = 0);
  void File(const std::string& name, const std::vector<uint8_t>& bytes);
  void File(const std::string& name, const std::string& text);
  // Writes PO0 with glyph `code` of font 1001 as PatternGlyph() and a few blocks.
  void SmallFont();
  int32_t News(int32_t code) { return tovrun::CountNews(rt, code); }
  std::string LastNews(int32_t code);
  gt::BoardWindow* Win(TerminalRecord* t) { return gt::tools::Window(t); }
  gt::Raster* Buf(TerminalRecord* t, int plane, int sub) { return Win(t)->Buffer(plane, sub); }
  std::string ArtefactDir();

  std::filesystem::path dir;
  RuntimeRecord* rt = nullptr;
  StateRecord state{};
  std::vector<TerminalRecord*> terms;
  px::ManualClock clock;
};

}  // namespace gtt
