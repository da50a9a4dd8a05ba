// Paths written in the Windows form become Linux paths here, and only here.
#pragma once
#include <string>
#include <string_view>
#include "px/export.h"

namespace px {

// Turns `\` into `/`, a final ".DLL" (any case) into ".so", and looks up each
// component that does not exist as written without regard to case. Components
// that match nothing are kept as written, so the result can name a new file.
PX_API std::string NativePath(std::string_view path);

// Case-insensitive ASCII comparison, as the Windows file system compares names.
PX_API bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace px
