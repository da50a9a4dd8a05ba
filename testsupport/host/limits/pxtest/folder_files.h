// A folder's files by name with their bytes, and the names two such
// snapshots disagree on: a save or an update checked to leave a folder
// whole, old or new, never mixed.
#pragma once

#include <map>
#include <string>

namespace pxtest {

using FolderFiles = std::map<std::string, std::string>;

// The names whose bytes differ between two folders ("" when none).
inline std::string Differing(const FolderFiles& a, const FolderFiles& b) {
  std::string out;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) out += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out += " " + name;
  return out;
}

}  // namespace pxtest
