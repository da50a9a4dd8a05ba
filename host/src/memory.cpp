// Free memory for the events-board banner.
#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "internal.h"

namespace {

// Memory available to a new allocation in bytes, at most 4 GiB - 1: the
// kernel's estimate of available memory, or free RAM when it gives none.
uint32_t AvailableBytes() {
  uint64_t bytes = 0;
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
        bytes = static_cast<uint64_t>(kb) * 1024u;
        break;
      }
    }
    std::fclose(f);
  }
  if (bytes == 0) {
    struct sysinfo si;
    if (::sysinfo(&si) == 0) bytes = static_cast<uint64_t>(si.freeram) * si.mem_unit;
  }
  constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(bytes > kMax ? kMax : bytes);
}

}  // namespace

extern "C" uint32_t Fmgs00MemFree(uint32_t* first, uint32_t* second) {
  uint32_t a = 0, b = 0;
  // Kinds 2 and 4096 (and the Linux host's 8192) have a memory status; the
  // DOS extender's statistics (kind 0) do not exist here, and kind 1 has none.
  if (fmgsrun::g_host) {
    int32_t kind = fmgsrun::g_host->lOsKind;
    if (kind == 2 || kind == 4096 || kind == fmgs::kOsLinux) a = AvailableBytes();
  }
  if (first) *first = a;
  if (second) *second = b;
  return a;
}
