// Profile (INI) files that must exist, over the platform's private-profile layer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "px/path.h"
#include "px/profile.h"

namespace {

// The file must be one to read and write; one that is not (missing,
// read-only, a folder) counts as missing and is reported on the board. Its
// status and access rights tell, as an open for writing would: opening it
// for writing costs the file system far more than the read it guards.
bool ProfileFile(const char* file, std::string* native) {
  *native = px::NativePath(file ? file : "");
  struct stat st;
  const bool ok = file && ::stat(native->c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
                  ::faccessat(AT_FDCWD, native->c_str(), R_OK | W_OK, AT_EACCESS) == 0;
  if (!ok) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_CONFIG_FILE, "Configuration file '%s' not found !\n",
                   file ? file : "");
    return false;
  }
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
