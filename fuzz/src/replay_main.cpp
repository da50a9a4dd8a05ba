// Replay driver: feeds every file named (a folder: every file in it, in name
// order) once to the harness it is linked with. A fault aborts the process
// after the line naming the input; an input given with --skip NAME (its file
// name) is not fed.
//
//   fuzz_profile [--skip NAME]... CORPUS_DIR_OR_FILE...
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pxfuzz/fuzz.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::set<std::string> skip;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--skip") == 0 && i + 1 < argc) {
      skip.insert(argv[++i]);
      continue;
    }
    fs::path p(argv[i]);
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) inputs.push_back(fs::absolute(f));
    } else if (fs::is_regular_file(p, ec)) {
      inputs.push_back(fs::absolute(p));
    } else {
      std::fprintf(stderr, "replay: no such input %s\n", argv[i]);
      return 2;
    }
  }
  // The harness may change the current folder: the inputs are absolute by now.
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int fed = 0, skipped = 0;
  for (const fs::path& p : inputs) {
    if (skip.count(p.filename().string())) {
      ++skipped;
      continue;
    }
    std::fprintf(stderr, "replay %s\n", p.string().c_str());
    const std::string bytes = pxfuzz::Read(p.string());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++fed;
  }
  std::fprintf(stderr, "replayed %d inputs, %d skipped\n", fed, skipped);
  return fed == 0 ? 1 : 0;
}
