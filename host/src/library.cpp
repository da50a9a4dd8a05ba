// Loading a further library by path and binding its functions by name.
#include <cerrno>

#include "internal.h"
#include "px/loader.h"
#include "px/path.h"

extern "C" {

int32_t Fmgs00LoadDLL(int32_t module, const char* path, void** handle) {
  if (handle) *handle = nullptr;
  errno = 0;
  void* h = (path && handle) ? px::LoadLibrary(path) : nullptr;
  if (!h) {
    int32_t error = errno;
    // The file as it was looked for: a Windows-form path is named in the
    // form the loader turned it into, never half one and half the other.
    const std::string looked = path ? px::NativePath(path) : std::string();
    Fmgs00NewsSend(module, ERR_DLL, "(%d) File '%s' not found.\n", error, looked.c_str());
    return 0;
  }
  *handle = h;
  return 1;
}

int32_t Fmgs00GetProc(int32_t module, void* handle, const char* name, void** address) {
  if (address) *address = nullptr;
  // A null handle fails here: a look-up without one would search every library.
  void* f = (handle && name && address) ? px::GetProc(handle, name) : nullptr;
  if (!f) {
    Fmgs00NewsSend(module, ERR_PROC, "Function '%s' not found.\n", name ? name : "");
    return 0;
  }
  *address = f;
  return 1;
}

}  // extern "C"
