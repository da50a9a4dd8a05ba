// State files: one module's state file open at a time, blocks written and
// read in the same order; table blocks carry a 32-bit little-endian count.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "internal.h"
#include "px/path.h"

namespace {

FILE* g_file = nullptr;
std::string g_path;  // the state file last opened

// szStateDir + "\" + szStatePrefix + the two-digit state-file number + ".BIN";
// "??" for a module without a state file.
std::string StatePath(int32_t module, bool* numbered) {
  using fmgsrun::FieldText;
  std::string dir, prefix;
  if (fmgsrun::g_host) {
    dir = FieldText(fmgsrun::g_host->szStateDir, sizeof fmgsrun::g_host->szStateDir);
    prefix = FieldText(fmgsrun::g_host->szStatePrefix, sizeof fmgsrun::g_host->szStatePrefix);
  }
  int32_t n = fmgs::ModuleStateFile(module);
  *numbered = n >= 0;
  char number[16] = "??";
  if (n >= 0) std::snprintf(number, sizeof number, "%02d", n);
  return px::NativePath(dir + "\\" + prefix + number + ".BIN");
}

int32_t Refuse(int32_t module, const char* format) {
  Fmgs00NewsSend(module, ERR_STATE_FILE, format, g_path.c_str());
  return ERR_STATE_FILE;
}

constexpr const char* kReadProblem = "Problem of read in file '%s'.\n";
constexpr const char* kWriteProblem = "Problem of write in file '%s'.\n";

// Bytes between the read position and the end of the open file.
int64_t BytesLeft() {
  struct stat st;
  long pos = std::ftell(g_file);
  if (pos < 0 || ::fstat(::fileno(g_file), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size) - pos;
}

}  // namespace

extern "C" {

int32_t Fmgs00SaveLoad(int32_t code, int32_t module, void* buffer, int32_t size) {
  switch (code) {
    case SL_OPEN_READ:
    case SL_OPEN_WRITE: {
      if (g_file) return ERR_STATE_FILE;
      bool numbered = false;
      g_path = StatePath(module, &numbered);
      if (numbered) g_file = std::fopen(g_path.c_str(), code == SL_OPEN_READ ? "rb" : "wb");
      if (!g_file) return Refuse(module, "Unable to open file '%s'.\n");
      return 0;
    }
    case SL_READ:
    case SL_WRITE: {
      if (!g_file) return ERR_STATE_FILE;
      const bool read = code == SL_READ;
      size_t done = 0;
      if (buffer && size > 0) {
        done = read ? std::fread(buffer, static_cast<size_t>(size), 1, g_file)
                    : std::fwrite(buffer, static_cast<size_t>(size), 1, g_file);
      }
      if (done != 1) return Refuse(module, read ? kReadProblem : kWriteProblem);
      return 0;
    }
    case SL_CLOSE_READ:
    case SL_CLOSE_WRITE:
      if (!g_file) return ERR_STATE_FILE;
      std::fclose(g_file);
      g_file = nullptr;
      return 0;
    case SL_REWIND:
      if (!g_file) return ERR_STATE_FILE;
      std::rewind(g_file);
      return 0;
    case SL_SIZE: {
      struct stat st;
      if (g_path.empty() || !buffer || ::stat(g_path.c_str(), &st) != 0) return ERR_STATE_FILE;
      int64_t n = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int64_t>(st.st_size);
      const int32_t word = static_cast<int32_t>(n);
      std::memcpy(buffer, &word, sizeof word);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t Fmgs00SaveLoadTab(int32_t code, int32_t module, void** block, int32_t* size) {
  if (code == SL_WRITE) {
    if (!g_file) return ERR_STATE_FILE;
    if (!size || *size < 0 || (*size > 0 && (!block || !*block)))
      return Refuse(module, kWriteProblem);
    const uint32_t n = static_cast<uint32_t>(*size);
    unsigned char word[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                             static_cast<unsigned char>(n >> 16),
                             static_cast<unsigned char>(n >> 24)};
    if (int32_t r = Fmgs00SaveLoad(SL_WRITE, module, word, 4)) return r;
    return n ? Fmgs00SaveLoad(SL_WRITE, module, *block, *size) : 0;
  }

  // Restore: the caller's old block goes, a new one of the count read comes.
  if (block && *block) {
    std::free(*block);
    *block = nullptr;
  }
  if (!block || !size) return g_file ? Refuse(module, kReadProblem) : ERR_STATE_FILE;
  *size = 0;
  unsigned char word[4];
  if (int32_t r = Fmgs00SaveLoad(SL_READ, module, word, 4)) return r;
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(word[0]) |
                                         static_cast<uint32_t>(word[1]) << 8 |
                                         static_cast<uint32_t>(word[2]) << 16 |
                                         static_cast<uint32_t>(word[3]) << 24);
  if (n == 0) return 0;
  // A count that the file cannot hold is refused before any allocation.
  if (n < 0 || n > BytesLeft()) return Refuse(module, kReadProblem);
  void* data = std::malloc(static_cast<size_t>(n));
  if (!data) return Refuse(module, kReadProblem);
  if (int32_t r = Fmgs00SaveLoad(SL_READ, module, data, n)) {
    std::free(data);
    return r;
  }
  *block = data;
  *size = n;
  return 0;
}

}  // extern "C"
