// Dynamic libraries by path, in the Windows form or the Linux form.
#pragma once
#include <string>
#include <string_view>

#include "px/export.h"

namespace px {

// Loads the library named by `path` (through NativePath). Answers null and
// fills `error` (when given) on failure.
PX_API void* LoadLibrary(std::string_view path, std::string* error = nullptr);

// Null when `handle` is null (never a search of every loaded library).
PX_API void* GetProc(void* handle, const char* name);

PX_API void FreeLibrary(void* handle);

}  // namespace px
