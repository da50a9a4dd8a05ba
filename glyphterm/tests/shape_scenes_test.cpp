// Golden scenes of the vector shapes: each scene is drawn through the
// primitives, dumped as a palette PNG and compared with its golden picture
// in tests/data/golden (checked by eye when it was made; the pixel tests of
// shapes_test and vectorshapes_test pin the rules themselves). Setting
// PX_UPDATE_GOLDEN=1 writes the pictures anew.
#include <cstdlib>
#include <filesystem>

#include "fixture.h"

namespace gtt {
namespace {

// Every golden picture was dumped from a plane of this size, so changing virtdx or virtdy fails
// the width and height checks of each scene until the pictures are written anew.
const char* kView = "[BOARD01]\nplanes=1\nvirtdx=200\nvirtdy=150\nphysdx=200\nphysdy=150\n";

// Each scene gets a newly opened board from SetUp, draws on it through Shape, Arc or a primitive
// of its own, and ends with Golden, which dumps plane 1 and compares it.
class ShapeScenes : public GtTest {
 protected:
  void SetUp() override {
    GtTest::SetUp();
    SmallFont();
    Start(kView);
    t = Open(1);
  }
  // xy is a flat list of x, y pairs: {10, 10, 90, 10, ...} starts with the points (10, 10) and
  // (90, 10).
  void Shape(int16_t k, int16_t b, int16_t type, int16_t c, const std::vector<float>& xy) {
    tovrun::Prim p(702);
    p.I16(1, k).I16(2, b).I16(3, type).I16(4, c).Points(5, 0, xy);
    Exec(p, t, 4);
  }
  // Angles come in degrees and are stored in radians, so 160 becomes about 2.79.
  void Arc(int16_t k, int16_t b, int16_t type, int16_t c, float cx, float cy, float r1, float r2, float from,
           float to) {
    const float rad = 3.141592654f / 180;
    tovrun::Prim p(703);
    p.I16(1, k).I16(2, b).I16(3, type).I16(4, c).Pt(5, cx, cy).F(8, r1).F(9, r2).F(10, from * rad).F(11, to * rad);
    Exec(p, t);
  }
  void Golden(const std::string& name) {
    std::string got = ArtefactDir() + "/" + name + ".png";
    ASSERT_TRUE(gt::tools::DumpPng(t, got, 1));
    std::filesystem::path golden = std::filesystem::path(PX_SOURCE_DIR) / "glyphterm/tests/data/golden" / (name + ".png");
    const char* update = std::getenv("PX_UPDATE_GOLDEN");
    // The copy happens before the comparison, so an update run compares the new dump with itself.
    // Any value other than exactly "1" leaves the golden files alone.
    if (update && std::string(update) == "1") {
      std::filesystem::create_directories(golden.parent_path());
      std::filesystem::copy_file(got, golden, std::filesystem::copy_options::overwrite_existing);
    }
    gt::tools::Pixels a, b;
    std::vector<gt::tools::Colour> pa, pb;
    ASSERT_TRUE(gt::tools::ReadPng(got, &a, &pa));
    ASSERT_TRUE(gt::tools::ReadPng(golden.string(), &b, &pb)) << golden;
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    // A plain bool keeps a mismatch from printing up to 30000 indices (200 x 150).
    EXPECT_TRUE(a.index == b.index) << name << " differs from its golden picture";
    EXPECT_EQ(pa, pb);
  }
  TerminalRecord* t = nullptr;
};

TEST_F(ShapeScenes, RoundedOutlines) {
  Shape(6, 3, 0, 0, {10, 10, 90, 10, 90, 70, 10, 70});
  Shape(8, 5, 0, 0, {110, 10, 190, 40, 150, 140});
  Shape(7, 7, 0, 0, {10, 90, 50, 140, 90, 90, 130, 140});
  Shape(1, 3, 2, 15, {20, 20, 80, 20, 80, 60, 20, 60});  // rounded filled polygon, form 2
  Golden("rounded_outline");
}

TEST_F(ShapeScenes, ShadedStack) {
  Shape(-7, 20, 1, 140, {20, 20, 120, 20, 120, 130, 20, 130});
  Shape(-17, 60, 1, 64, {130, 20, 190, 75, 130, 130});
  Golden("shaded_stack");
}

TEST_F(ShapeScenes, Revolution) {
  Shape(1, 3, -5, 100, {60, 20, 70, 50, 40, 90, 50, 120});
  Golden("revolution");
}

TEST_F(ShapeScenes, EachGradient) {
  for (int type = 1; type <= 6; ++type) {
    // Three columns 62 apart and two rows keep the 55 x 60 boxes separate: type 6 starts at (134,
    // 10) and ends at (189, 70).
    float x = static_cast<float>(10 + ((type - 1) % 3) * 62), y = type <= 3 ? 80.0f : 10.0f;
    Shape(static_cast<int16_t>(-type - 10), 20, 1, 140, {x, y, x + 55, y, x + 55, y + 60, x, y + 60});
  }
  Golden("gradients");
}

TEST_F(ShapeScenes, RingSector) {
  Arc(1, 3, 4, 5, 100, 75, 60, 30, 20, 160);
  // Same centre as the first arc, but 200 to 250 degrees does not overlap its 20 to 160.
  Arc(1, 7, 3, 15, 100, 75, 40, 0, 200, 250);
  Golden("ring_sector");
}

TEST_F(ShapeScenes, Label) {
  tovrun::Prim p(705);
  p.Pt(1, 20, 100).Pt(2, 20, 0).F(3, 16).I16(5, 3).I16(6, 5).I16(7, 1).Str(8, "ABBA");
  Exec(p, t);
  Golden("label");
}

}  // namespace
}  // namespace gtt
