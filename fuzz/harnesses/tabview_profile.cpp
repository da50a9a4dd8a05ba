// Tabview.ini as the viewer uses it: the placement and the recent-file list
// are read from any bytes, a file is added to the list, both are saved into
// the same file and read back equal.
// Invariant: placement and recent files read back equal.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "frame_profile.h"
#include "px/profile.h"
#include "pxfuzz/fuzz.h"

namespace {

// A value the INI layer gives back as written: no NUL (blanks and quotes at
// its ends are kept by the quotes the save puts around them).
bool Survives(const std::string& v) { return v.find('\0') == std::string::npos; }

// A key written twice in the list's section: removing a key removes its first
// line only (as the Windows profile functions do), so the second would come
// back on the next read.
bool DuplicateKeys(const std::string& ini) {
  std::set<std::string> seen;
  for (std::string k : px::profile::Keys(ini, tabview::kRecentSection)) {
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!seen.insert(k).second) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string ini = pxfuzz::ScratchFile("Tabview.ini");
  PXFUZZ_CHECK(pxfuzz::Write(ini, data, size));

  const tabview::Placement p = tabview::LoadPlacement(ini);
  PXFUZZ_CHECK(p.right > p.left && p.bottom > p.top);
  std::vector<std::string> files = tabview::LoadRecent(ini);
  PXFUZZ_CHECK(files.size() <= static_cast<size_t>(tabview::kRecentCount));
  for (const std::string& f : files) {
    PXFUZZ_CHECK(!f.empty());
    if (!Survives(f)) return 0;
  }
  if (DuplicateKeys(ini)) return 0;
  tabview::AddRecent(files, "/data/NEW.DB1");

  PXFUZZ_CHECK(tabview::SaveRecent(ini, files));
  PXFUZZ_CHECK(tabview::SavePlacement(ini, p));
  PXFUZZ_CHECK(tabview::LoadRecent(ini) == files);
  const tabview::Placement q = tabview::LoadPlacement(ini);
  PXFUZZ_CHECK(q.left == p.left && q.top == p.top && q.right == p.right && q.bottom == p.bottom);
  PXFUZZ_CHECK(q.icon == p.icon && q.max == p.max && q.tool == p.tool && q.status == p.status);
  return 0;
}
