// The INI layer (px::profile) on any bytes: what it reads stays consistent,
// and a write of one key changes that key only. The section written is the
// file's first section (or a new one), so writes land in hostile text.
// Invariant: a write of one key changes that key only.
#include <string>
#include <utility>
#include <vector>

#include "px/path.h"
#include "px/profile.h"
#include "pxfuzz/fuzz.h"

namespace {

struct Entry {
  std::string section, key, value;
};

// Every (section, key) the file shows, with its value; at most `limit`.
std::vector<Entry> Readable(const px::profile::Text& t, size_t limit) {
  std::vector<Entry> out;
  for (const std::string& s : t.Sections()) {
    for (const std::string& k : t.Keys(s)) {
      if (out.size() >= limit) return out;
      auto v = t.Get(s, k);
      // A key the section lists is one it answers.
      PXFUZZ_CHECK(v.has_value());
      out.push_back({s, k, *v});
    }
  }
  return out;
}

// A name a writer could put in brackets: no line end, bracket or NUL.
bool Writable(const std::string& name) {
  return !name.empty() && name.find_first_of(std::string("\r\n[]\0", 5)) == std::string::npos &&
         name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  px::profile::Text text(bytes);
  const std::vector<Entry> before = Readable(text, 64);
  std::vector<std::string> sections = text.Sections();
  const std::string section = !sections.empty() && Writable(sections[0]) ? sections[0] : "S";

  px::profile::Text written(bytes);
  written.Write(section, "b", "2");
  PXFUZZ_CHECK(written.Get(section, "b") == std::optional<std::string>("2"));
  for (const Entry& e : before) {
    if (px::EqualNoCase(e.section, section) && px::EqualNoCase(e.key, "b")) continue;
    PXFUZZ_CHECK(written.Get(e.section, e.key) == std::optional<std::string>(e.value));
  }

  // The file services read and write the same way as the text in memory.
  const std::string file = pxfuzz::ScratchFile("IN.INI");
  PXFUZZ_CHECK(pxfuzz::Write(file, bytes));
  if (!before.empty())
    PXFUZZ_CHECK(px::profile::Get(file, before[0].section, before[0].key) ==
                 std::optional<std::string>(before[0].value));
  PXFUZZ_CHECK(px::profile::Write(file, section, "b", "2"));
  PXFUZZ_CHECK(pxfuzz::Read(file) == written.Bytes());

  // Removing the key again leaves every other value as it was.
  written.Write(section, "b", nullptr);
  for (const Entry& e : before) {
    if (px::EqualNoCase(e.section, section) && px::EqualNoCase(e.key, "b")) continue;
    PXFUZZ_CHECK(written.Get(e.section, e.key) == std::optional<std::string>(e.value));
  }
  return 0;
}
