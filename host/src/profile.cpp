// Profile (INI) files that must exist, over the platform's private-profile layer.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "internal.h"
#include "px/path.h"
#include "px/profile.h"

namespace {

// The file must be one to read and write; one that is not (missing,
// read-only, a folder) counts as missing and is reported on the board. Its
// status and access rights tell, as an open for writing would: opening it
// for writing costs the file system far more than the read it guards. A
// file read again while unchanged costs one status (see px/profile.h).
bool ProfileFile(const char* file, const char* section, const char* key,
                 std::optional<std::string>* value) {
  if (!file || !px::profile::GetIfWritable(file, section ? section : "", key ? key : "", value)) {
    // named as it was looked for (one kind of separator)
    const std::string looked = file ? px::NativePath(file) : std::string();
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_CONFIG_FILE, "Configuration file '%s' not found !\n",
                   looked.c_str());
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t Fmgs00GetProfileString(const char* section, const char* key, const char* def,
                               char* out, int32_t size, const char* file) {
  const bool wanted = out && size > 0 && section && key;
  std::optional<std::string> v;
  if (!ProfileFile(file, section, key, wanted ? &v : nullptr)) return 0;
  if (!out || size <= 0) return 0;
  std::string value;
  if (section && key) value = v ? *v : std::string(def ? def : "");
  size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : size - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<int32_t>(n);
}

int32_t Fmgs00SetProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  if (!ProfileFile(file, nullptr, nullptr, nullptr)) return 0;
  if (!section) return 0;
  return px::profile::Write(px::NativePath(file), section, key, value) ? 1 : 0;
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
