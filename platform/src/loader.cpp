#include "px/loader.h"

#include <dlfcn.h>

#include "px/path.h"

namespace px {

void* LoadLibrary(std::string_view path, std::string* error) {
  std::string native = NativePath(path);
  // dlopen searches the library path for a bare name; keep names with a
  // folder part exactly where they point.
  if (native.find('/') == std::string::npos) native = "./" + native;
  void* h = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h && error) {
    const char* e = ::dlerror();
    *error = e ? e : "unknown error";
  }
  return h;
}

void* GetProc(void* handle, const char* name) {
  if (!handle || !name) return nullptr;
  return ::dlsym(handle, name);
}

void FreeLibrary(void* handle) {
  if (handle) ::dlclose(handle);
}

}  // namespace px
