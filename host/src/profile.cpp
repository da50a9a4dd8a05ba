// Profile (INI) files that must exist, over the platform's private-profile layer.
#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "px/path.h"
#include "px/profile.h"

namespace {

// The file must open for reading and writing; one that does not (missing,
// read-only, a folder) counts as missing and is reported on the board.
bool ProfileFile(const char* file, std::string* native) {
  *native = px::NativePath(file ? file : "");
  FILE* f = file ? std::fopen(native->c_str(), "r+") : nullptr;
  if (!f) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_CONFIG_FILE, "Configuration file '%s' not found !\n",
                   file ? file : "");
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace

extern "C" {

int32_t Fmgs00GetProfileString(const char* section, const char* key, const char* def,
                               char* out, int32_t size, const char* file) {
  std::string native;
  if (!ProfileFile(file, &native)) return 0;
  if (!out || size <= 0) return 0;
  std::string value;
  if (section && key) {
    auto v = px::profile::Get(native, section, key);
    value = v ? *v : std::string(def ? def : "");
  }
  size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : size - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<int32_t>(n);
}

int32_t Fmgs00SetProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  std::string native;
  if (!ProfileFile(file, &native)) return 0;
  if (!section) return 0;
  return px::profile::Write(native, section, key, value) ? 1 : 0;
}

int32_t Fmgs00GetProfileInt(const char* section, const char* key, int32_t def, int32_t* out,
                            const char* file) {
  char defText[16];
  std::snprintf(defText, sizeof defText, "%d", def);
  char text[80] = "";
  int32_t n = Fmgs00GetProfileString(section, key, defText, text, sizeof text, file);
  if (out) *out = px::profile::ParseInt(text);
  return n;
}

}  // extern "C"
