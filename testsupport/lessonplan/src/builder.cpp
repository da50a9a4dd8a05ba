// Lesson-plan trees saved by the A320 libraries.
#include "lessonplan/builder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "database/core.h"
#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "planner/core.h"
#include "planner/statefile.h"

namespace lessonplan {
namespace {

// A folder that does not exist leaves the stream failed from the open, so the write does nothing
// and the answer is 1. An existing file is replaced whole.
int32_t Write(const std::string& path, const void* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return f ? 0 : 1;
}

}  // namespace

// An existing folder is accepted. SaveDatabaseState and SavePlannerState do not create theirs, so
// this goes first.
void MakePlan(const std::string& folder, const std::string& description) {
  std::filesystem::create_directories(folder);
  Write(folder + "/Descript.txt", description.data(), description.size());
}

int32_t SaveDatabaseState(const std::string& folder) {
  const std::vector<uint8_t> b = database::StateBytes();
  return b.empty() ? 1 : Write(folder + "/MEMO15.BIN", b.data(), b.size());
}

int32_t SavePlannerState(const std::string& folder) {
  if (!planner::Ctx().pRec) planner::InitPlannerRecord320(planner::Record());
  const std::vector<uint8_t> b = planner::StateBytes();
  return b.empty() ? 1 : Write(folder + "/MEMO18.BIN", b.data(), b.size());
}

int32_t SaveRadioNavState(const std::string& folder, const radnavstate::RadioNavImage& image,
                          HostRecord& host, double version) {
  std::snprintf(host.szStateDir, sizeof host.szStateDir, "%s", folder.c_str());
  if (host.szStatePrefix[0] == '\0') std::snprintf(host.szStatePrefix, sizeof host.szStatePrefix, "MEMO");
  Fmgs00Init(INIT_START, &host);
  radnavstate::Context& c = radnavstate::Ctx();
  // The transfer routine works on the one shared context, so the image takes the record's place
  // for the call. The old record is put back before the result is looked at, on failure too; the
  // context keeps pointing at the caller's host.
  const radnavstate::RadioNavImage kept = c.rec;
  c.rec = image;
  c.host = &host;
  const int32_t r = radnavstate::LoadRadioNavState(1003);
  c.rec = kept;
  if (r != 0 || version > 2.015) return r;
  // The 2.01 form: the 3.2 file without its version and later blocks.
  const std::string path = folder + "/MEMO17.BIN";
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string b = s.str();
  // The offsets below hold for this size alone.
  if (b.size() != 3699) return 1;
  // The four-byte word at 3395 shrinks to two bytes in the old form: 1 when any of its bytes is
  // set, then a zero.
  const char flag = b.compare(3395, 4, std::string(4, '\0')) != 0 ? 1 : 0;
  // The pieces add up to 1128 + 8 + 300 + 1883 + 2 + 280 = 3601 bytes.
  std::string old = b.substr(8, 1128) + b.substr(1136, 8) + b.substr(1152, 300) +
                    b.substr(1504, 1883) + std::string{flag, '\0'} + b.substr(3399, 280);
  return Write(path, old.data(), old.size());
}

}  // namespace lessonplan
