/*
 * Gives the harnesses a scratch folder, whole-file reads and writes, and a failure report that
 * aborts. The folder is made at the first Scratch call, shared by later ones and removed with its
 * contents at normal exit; an abort skips that removal.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pxfuzz/fuzz.h"

namespace pxfuzz {

namespace {

std::string MakeScratch() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's, so the pattern
  // must be a writable string.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pxfuzz.XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("pxfuzz: no scratch folder");
    std::abort();
  }
  return pattern;
}

struct ScratchHolder {
  std::string path = MakeScratch();
  ~ScratchHolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& Scratch() {
  static ScratchHolder holder;
  return holder.path;
}

std::string ScratchFile(std::string_view name) { return Scratch() + "/" + std::string(name); }

bool Write(const std::string& path, const uint8_t* data, size_t size) {
  return Write(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

bool Write(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that a short write still closes the file; its own flush can fail too.
  return std::fclose(f) == 0 && ok;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "pxfuzz: invariant broken at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace pxfuzz
