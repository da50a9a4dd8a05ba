// ndsnap: a checked-in dump of an ARC frame rendered by the command gives
// the pixels the driver's painter gives for that record; a dump it cannot
// read gives its message, a non-zero exit and no PNG.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <QImage>

#include "ndwin/dump.h"
#include "ndwin/render.h"
#include "pxhub/hub.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Exit code and the stderr text of one run of ndsnap.
int RunSnap(const std::string& args, std::string* err) {
  // The process id keeps test processes running at the same time from sharing a log.
  const fs::path log = fs::temp_directory_path() / ("ndsnap_test." + std::to_string(getpid()) + ".err");
  // The shell splits args at spaces, so the paths passed in must not contain them.
  const int r = std::system((std::string(PXT_NDSNAP) + " " + args + " 2>" + log.string()).c_str());
  *err = Slurp(log.string());
  fs::remove(log);
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

fs::path Dir() {
  const fs::path d = fs::path(PX_BINARY_DIR) / "tests/artefacts/ndsnap";
  fs::create_directories(d);
  return d;
}

class NdSnap : public ::testing::Test {
 protected:
  // The hub is started once for the suite, since the first test also renders in this process.
  static void SetUpTestSuite() { ASSERT_TRUE(pxhub::Start(nullptr)); }
  static void TearDownTestSuite() { pxhub::Stop(); }
};

TEST_F(NdSnap, ArcDumpRendersAsTheDriverDrawsItsRecord) {
  const fs::path png = Dir() / "arc.png";
  // The folder outlives a run, so an old picture must go first or it could pass for this run's.
  fs::remove(png);
  std::string err;
  ASSERT_EQ(RunSnap(std::string(PXT_ARC_DUMP) + " " + png.string() + " 384", &err), 0) << err;
  QImage snap(QString::fromStdString(png.string()));
  ASSERT_EQ(snap.width(), 384);
  ASSERT_EQ(snap.height(), 384);

  auto record = std::make_unique<SNdDisplay>();
  std::string error;
  ASSERT_TRUE(ndwin::ReadDump(Slurp(PXT_ARC_DUMP), record.get(), &error)) << error;
  const ndwin::Picture pic = ndwin::Build(*record);
  // Both images are put in one pixel format so that the comparison sees only differences in the
  // drawing.
  const QImage own = ndwin::Render(pic, 384, 384).convertToFormat(snap.format());
  int differ = 0, drawn = 0;
  // Samples 32 by 32 points, at 4, 16 and so on up to 376.
  for (int y = 4; y < 384; y += 12)
    for (int x = 4; x < 384; x += 12) {
      differ += snap.pixel(x, y) != own.pixel(x, y);
      drawn += own.pixel(x, y) != ndwin::kBackground;
    }
  EXPECT_EQ(differ, 0);
  // Two blank pictures would also agree, so some sampled point must differ from the background.
  EXPECT_GT(drawn, 0);
  // The style-0 segment's midpoint: relative (-165, 100) on this window.
  double px, py;
  ndwin::ToImage(pic, -165.0f, 100.0f, 384, 384, &px, &py);
  EXPECT_EQ(snap.pixel(static_cast<int>(px), static_cast<int>(py)), 0xFF20E020u);  // green
}

TEST_F(NdSnap, UnreadableDumpGivesItsLineAndNoPng) {
  const fs::path cut = Dir() / "cut.ndd";
  const std::string full = Slurp(PXT_ARC_DUMP);
  // The cut falls just before the first nRoutePt, so the END that closes a dump is lost.
  const std::string head = full.substr(0, full.find("nRoutePt"));
  {
    // The block closes the stream, which puts the text on disk before the command reads it.
    std::ofstream out(cut, std::ios::binary);
    out << head;
  }
  const std::string message = "line " + std::to_string(std::count(head.begin(), head.end(), '\n')) +
                              ": the dump ends without END";
  const fs::path png = Dir() / "cut.png";
  fs::remove(png);
  std::string err;
  // Exit codes tell the failures apart: 2 for a dump cut short or absent, 3 for a PNG path that
  // cannot be written, 1 for the size 12.
  EXPECT_EQ(RunSnap(cut.string() + " " + png.string(), &err), 2);
  EXPECT_NE(err.find(message), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(png));
  EXPECT_EQ(RunSnap((Dir() / "absent.ndd").string() + " " + png.string(), &err), 2);
  EXPECT_FALSE(fs::exists(png));
  EXPECT_EQ(RunSnap(std::string(PXT_ARC_DUMP) + " /nonexistent-dir/x.png", &err), 3);
  EXPECT_EQ(RunSnap(std::string(PXT_ARC_DUMP) + " " + png.string() + " 12", &err), 1);
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
