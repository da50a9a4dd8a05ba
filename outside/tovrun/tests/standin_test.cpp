// The TovRun and TovGeom stand-ins: profile strings, suffixes, file look-up,
// recorded calls with scripted answers, projection.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tovgeom/tovgeom.h"
#include "tovrun/tovrun.h"

namespace {

// Runs the runtime and projection calls against a small data folder on disk. SetUp writes the
// folder's files and makes a new runtime for each test, so logs and queued answers start empty.
// The folder is not removed afterwards, and the terminal and suffix tables outlive a runtime, so a
// test must free the terminals it makes and allow for files left by the others.
class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(PX_BINARY_DIR) / "tests" / "tovrun_data";
    std::filesystem::create_directories(dir / "Fonts");
    // The spaces around the value and the CR LF line ends must be stripped for "Main board" to
    // match.
    std::ofstream(dir / "run.ini") << "[BOARD01]\r\ntitle = Main board \r\nplanes=2\r\n";
    std::ofstream(dir / "Fonts" / "NAMED.FNT") << "x";
    rt = tovrun::Create((dir / "run.ini").string(), dir.string());
  }
  void TearDown() override { tovrun::Destroy(rt); }
  std::filesystem::path dir;
  RuntimeRecord* rt = nullptr;
};

TEST_F(StandIn, ProfileStringsAreCutToTheBuffer) {
  // Size 5 leaves room for four characters and size 1 for the terminator alone, so its answer is
  // 0. The section and "TITLE" are asked for in another case than the file's.
  struct {
    const char* key;
    int32_t size;
    const char* expect;
  } cases[] = {{"title", 64, "Main board"}, {"TITLE", 5, "Main"}, {"missing", 8, "dflt"}, {"planes", 1, ""}};
  for (const auto& c : cases) {
    char buf[64];
    // Filled with 'z' so that a missing terminator would fail the comparison.
    std::memset(buf, 'z', sizeof buf);
    int32_t n = Ov00GetProfileString("board01", c.key, "dflt", buf, c.size, rt->szProfile, rt);
    EXPECT_STREQ(buf, c.expect) << c.key;
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(c.expect))) << c.key;
  }
}

TEST_F(StandIn, SearchFoldersServeWhatTheDataFolderLacks) {
  const auto shared = dir / "shared", later = dir / "later";
  std::filesystem::create_directories(shared);
  std::filesystem::create_directories(later);
  std::ofstream(shared / "ONLY.FNT") << "shared";
  std::ofstream(later / "ONLY.FNT") << "later";
  // Has the same name as a file of the data folder, which must still win once this folder is
  // searched.
  std::ofstream(shared / "run.ini") << "shadowed";
  EXPECT_EQ(Ov00FicExist("ONLY.FNT", rt), 0);
  tovrun::AddSearchDir(rt, shared.string());
  tovrun::AddSearchDir(rt, later.string());
  EXPECT_EQ(Ov00FicExist("only.fnt", rt), 1);
  EXPECT_EQ(tovrun::Resolve(rt, "ONLY.FNT"), (shared / "ONLY.FNT").string());  // the first folder
  EXPECT_EQ(tovrun::Resolve(rt, "run.ini"), (dir / "run.ini").string());      // the data folder first
  EXPECT_EQ(tovrun::Resolve(rt, "NONE.FNT"), (dir / "NONE.FNT").string());    // missing: where it would be
}

TEST_F(StandIn, SuffixesAndFiles) {
  // "dir.x\IMG" has its dot in the folder part, so it still takes a suffix; "FONT" would need 9
  // bytes of its 8 and must come back unchanged.
  struct {
    const char* name;
    int32_t size, kind;
    int32_t result;
    const char* expect;
  } cases[] = {{"PAL", 32, 198, 0, "PAL.PAL"},
               {"A.B", 32, 198, 0, "A.B"},
               {"dir.x\\IMG", 32, 197, 0, "dir.x\\IMG.IMG"},
               {"FONT", 8, 195, -1, "FONT"}};
  for (const auto& c : cases) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s", c.name);
    EXPECT_EQ(Ov00UfSuffix(buf, c.size, c.kind), c.result) << c.name;
    EXPECT_STREQ(buf, c.expect) << c.name;
  }
  EXPECT_EQ(Ov00FicExist("fonts\\named.fnt", rt), 1);  // Windows form, any case
  EXPECT_EQ(Ov00FicExist("Fonts", rt), 0);             // a folder is no file
  EXPECT_EQ(Ov00FicExist("NONE.FNT", rt), 0);
  FILE* f = Ov00FopenEx("Fonts/NAMED.FNT", "rb", rt, nullptr);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(tovrun::OpenLog(rt).back(), "Fonts/NAMED.FNT");
}

TEST_F(StandIn, CallsAreRecordedWithScriptedAnswers) {
  TerminalRecord* t = tovrun::NewTerminal(rt, 1);
  EXPECT_EQ(static_cast<TerminalRecord**>(Ov00GetPointers(100))[0], t);
  // The first two calls use these up, and the third falls back to the standing 1.
  tovrun::QueueMouseAnswers(rt, {0, 7});
  int16_t user[2] = {10, 20}, dev[2] = {1, 2};
  EXPECT_EQ(Ov00WriteMouse(user, dev, 1, 0, t), 0);
  EXPECT_EQ(Ov00WriteMouse(user, dev, 2, 1, t), 7);
  EXPECT_EQ(Ov00WriteMouse(user, dev, 0, 0, t), 1);
  ASSERT_EQ(tovrun::MouseLog(rt).size(), 3u);
  EXPECT_EQ(tovrun::MouseLog(rt)[1].buttons, 2);
  EXPECT_EQ(tovrun::MouseLog(rt)[1].user[1], 20);
  tovrun::SetCharAnswer(rt, 0);
  EXPECT_EQ(Ov00WriteChar(0x4400, 2, rt), 0);
  EXPECT_EQ(tovrun::CharLog(rt)[0].code, 0x4400);
  Ov00NewsSend(1, 2200, rt, "File not found '%s' \n", "X.PAL");
  EXPECT_EQ(tovrun::NewsLog(rt).back().text, "File not found 'X.PAL' \n");
  tovrun::FreeTerminal(t);
  EXPECT_EQ(static_cast<TerminalRecord**>(Ov00GetPointers(100))[0], nullptr);
}

TEST_F(StandIn, ProjectionCountsRowsFromTheBottom) {
  TerminalRecord t{};
  t.lDevMaxX = 99;
  t.lDevMaxY = 49;
  t.lUserMin = 0;
  t.lUserMaxX = 999;
  t.lUserMaxY = 499;
  // The expected pixels scale x by 99/999 and y by 49/499, rounded to the nearest, with rows
  // counted up from 49: 500 gives 49.55, so 50; 250 gives 24.55, so 49 - 25 = 24. Points outside
  // are not clamped: -10 gives -0.99, so -1.
  struct {
    float x, y;
    int32_t px, py;
  } cases[] = {{0, 0, 0, 49}, {999, 499, 99, 0}, {14, 14, 1, 48}, {25, 25, 2, 47}, {500, 250, 50, 24}, {-10, 600, -1, -10}};
  for (const auto& c : cases) {
    float p[2] = {c.x, c.y};
    const int32_t* d = Ov09Proj(p, &t);
    EXPECT_EQ(d[0], c.px) << c.x;
    EXPECT_EQ(d[1], c.py) << c.y;
    EXPECT_EQ(t.afProjIn[0], c.x);
  }
  float in[2] = {5, 5}, out[2] = {50, 5};
  EXPECT_EQ(Ov09OutProj(in, &t), 0);
  tovgeom::SetOutBox(0, 0, 10, 10);
  EXPECT_EQ(Ov09OutProj(in, &t), 1);
  EXPECT_EQ(Ov09OutProj(out, &t), 0);
  // The box is set without naming a terminal, so it is cleared here to keep it from later calls.
  tovgeom::ClearOutBox();
  EXPECT_EQ(Ov09OutProj(in, &t), 0);
}

}  // namespace
