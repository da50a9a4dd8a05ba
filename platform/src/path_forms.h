// The steps of NativePath that need no file system, for the profile reader's
// short way to a path that names an existing file as written.
#pragma once
#include <string>
#include <string_view>

namespace px {

// `\` turned into `/` and a final ".DLL" (any case) into ".so".
std::string SlashedPath(std::string_view path);

// A path with no doubled or final slash: when it names an existing entry as
// written, NativePath answers it unchanged.
bool PlainPath(std::string_view path);

}  // namespace px
