/*
 * Runs each test against its own data folder, runtime and clock. SetUp resets the library and
 * prepares the folder; Start must then write the profile and create the runtime before a terminal
 * can be opened. Open lists its terminals, Close takes them off again, and TearDown closes
 * whatever is left before it destroys the runtime.
 */
#include "fixture.h"

#include <fstream>

namespace gtt {

std::vector<std::string> PatternGlyph() {
  return {"########", "#.......", "#.......", "#######.", "#......#", "#......#",
          "#......#", "#......#", "#......#", "#......#", "########"};
}

std::vector<std::string> BlockGlyph(int w, int h) { return std::vector<std::string>(h, std::string(w, '#')); }

void GtTest::SetUp() {
  gt::tools::ResetLibrary();
  // Suite and test name make the folder unique, and clearing it keeps files of an earlier run out.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = std::filesystem::path(PX_BINARY_DIR) / "tests" / "gtdata" /
        (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  px::SetClockSource(&clock);
  tovgeom::ClearOutBox();
}

void GtTest::TearDown() {
  for (TerminalRecord* t : terms) {
    // Closing a terminal still needs rt, so this comes before Destroy.
    Ov01Init(0, 0, rt, t);
    tovrun::FreeTerminal(t);
  }
  terms.clear();
  gt::tools::ResetLibrary();
  tovrun::Destroy(rt);
  rt = nullptr;
  // The clock is a member of the fixture and must not be used once that is gone.
  px::SetClockSource(nullptr);
  tovgeom::ClearOutBox();
}

void GtTest::Start(const std::string& ini) {
  File("profile.ini", ini);
  rt = tovrun::Create((dir / "profile.ini").string(), dir.string());
  Ov01Init(1001, 0, rt, nullptr);
}

TerminalRecord* GtTest::Open(int16_t window, int32_t expect) {
  TerminalRecord* t = tovrun::NewTerminal(rt, window);
  // Listed before the call below, so TearDown frees the terminal even when opening it fails.
  terms.push_back(t);
  EXPECT_EQ(Ov01Init(1, 0, rt, t), expect);
  tovrun::SetDefaultClip(t);
  return t;
}

void GtTest::Close(TerminalRecord* t) {
  Ov01Init(0, 0, rt, t);
  // Keeps TearDown from closing and freeing it a second time.
  std::erase(terms, t);
  tovrun::FreeTerminal(t);
}

int16_t GtTest::Exec(tovrun::Prim& p, TerminalRecord* t, int16_t flags) {
  state.sFlags = flags;
  return Ov01ExePrim(&p.rec, t, &state);
}

void GtTest::File(const std::string& name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(gt::tools::WriteFile((dir / name).string(), bytes));
}
void GtTest::File(const std::string& name, const std::string& text) {
  ASSERT_TRUE(gt::tools::WriteFile((dir / name).string(), text));
}

void GtTest::SmallFont() {
  std::vector<gt::tools::SmallGlyph> g;
  g.push_back({1001, 'A', PatternGlyph()});
  g.push_back({1001, 'B', BlockGlyph(8, 11)});
  g.push_back({1002, 'A', BlockGlyph(8, 9)});
  File("PO0.FNT", gt::tools::SmallFontFile(g));
}

std::string GtTest::LastNews(int32_t code) {
  std::string s;
  // Later entries overwrite earlier ones; with no match the result is empty.
  for (const auto& n : tovrun::NewsLog(rt))
    if (n.code == code) s = n.text;
  return s;
}

std::string GtTest::ArtefactDir() {
  auto d = std::filesystem::path(PX_BINARY_DIR) / "tests" / "glyphterm_artefacts";
  std::filesystem::create_directories(d);
  return d.string();
}

}  // namespace gtt
