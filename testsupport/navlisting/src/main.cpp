// px-navlisting sample FILE: writes the listing of the sample navigation
// database (the one in data/ is this command's output).
// px-navlisting generate SEED RECORDS FILE: writes a generated listing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "navlisting/navlisting.h"

namespace {

int Write(const char* path, const std::string& text) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    std::fprintf(stderr, "cannot write %s\n", path);
    if (f) std::fclose(f);
    return 1;
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

bool Number(const char* s, long max, long* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < 0 || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "sample") == 0)
    return Write(argv[2], navlisting::WriteListing(navdb::SampleNavDb()));
  long seed = 0, records = 0;
  if (argc == 5 && std::strcmp(argv[1], "generate") == 0 && Number(argv[2], 0x7fffffffL, &seed) &&
      Number(argv[3], 5000000L, &records))
    return Write(argv[4], navlisting::Generate(static_cast<uint32_t>(seed),
                                               static_cast<int32_t>(records)).listing);
  std::fprintf(stderr, "usage: %s sample FILE | generate SEED RECORDS FILE\n", argv[0]);
  return 2;
}
