#include "px/path.h"

#include "path_forms.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <vector>

namespace px {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// Finds an entry of `dir` equal to `name` without regard to case.
bool FindNoCase(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (EqualNoCase(e->d_name, name)) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

}  // namespace

std::string SlashedPath(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.size() >= 4 && EqualNoCase(std::string_view(p).substr(p.size() - 4), ".dll"))
    p.replace(p.size() - 4, 4, ".so");
  return p;
}

bool PlainPath(std::string_view p) {
  return !p.empty() && p.back() != '/' && p.find("//") == std::string_view::npos;
}

std::string NativePath(std::string_view path) {
  std::string p = SlashedPath(path);

  // A path that names an existing entry as written, with no doubled or final
  // slash to drop, is its own answer: one look-up instead of one per
  // component. When only its last name is missing as written, that name
  // alone is looked up in its folder.
  if (PlainPath(p)) {
    if (Exists(p)) return p;
    const size_t slash = p.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      const std::string dir = p.substr(0, slash), name = p.substr(slash + 1);
      if (name != "." && name != ".." && Exists(dir)) {
        std::string found;
        return FindNoCase(dir, name, &found) ? dir + "/" + found : p;
      }
    }
  }

  const bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string::npos) slash = p.size();
    parts.emplace_back(p.substr(start, slash - start));
    start = slash + 1;
  }

  std::string out = absolute ? "/" : "";
  bool resolving = true;  // stop looking up once a component is missing
  bool first = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty()) {
      // Leading slash or a doubled slash: keep a trailing one only.
      if (i + 1 == parts.size() && !first) out += "";
      continue;
    }
    std::string next = out;
    if (!first && !next.empty() && next.back() != '/') next += '/';
    std::string name = part;
    if (resolving && part != "." && part != "..") {
      std::string candidate = next + part;
      if (!Exists(candidate)) {
        std::string dir = out.empty() ? "." : out;
        std::string found;
        if (FindNoCase(dir, part, &found))
          name = found;
        else
          resolving = false;
      }
    }
    out = next + name;
    first = false;
  }
  if (out.empty() && absolute) out = "/";
  return out;
}

}  // namespace px
