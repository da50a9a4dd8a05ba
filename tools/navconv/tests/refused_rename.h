// A save into a database folder whose set takes effect and then fails, for
// the tests: armed on the FileSet step hook, once the set's journal is in
// place and its first file renamed, every other file of the database is
// moved aside and a folder takes its name, so that renaming the set's next
// file over it fails. PutBack() ends the refusal.
//
//   navtest::RefuseSecondRename(db, aside);   // then the save, which fails
//   navtest::PutBack(db, aside);              // the files as they were left
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "px/fileset.h"

namespace navtest {

struct RefusedRename {
  std::string folder, aside;
  std::map<std::string, ino_t> inodes;  // the database's files at the journal's step
  bool done = false;
};

inline RefusedRename& Refusal() {
  static RefusedRename r;
  return r;
}

inline bool DatabaseFile(const std::string& name) {
  for (const char* end : {".DB1", ".GRD", ".INI"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, end) == 0) return true;
  return false;
}

inline void RefuseSecondRename(const std::string& folder, const std::string& aside) {
  Refusal() = RefusedRename{folder, aside, {}, false};
  std::filesystem::create_directories(aside);
  px::FileSet::SetStepHook([](int) {
    RefusedRename& r = Refusal();
    struct stat st;
    const std::string journal = r.folder + "/.px-" + std::to_string(::getpid()) + ".set";
    if (r.done || ::stat(journal.c_str(), &st) != 0) return;
    if (r.inodes.empty()) {  // the journal's step
      for (const auto& e : std::filesystem::directory_iterator(r.folder))
        if (DatabaseFile(e.path().filename()) && ::stat(e.path().c_str(), &st) == 0)
          r.inodes[e.path()] = st.st_ino;
      return;
    }
    for (const auto& [path, inode] : r.inodes) {
      if (::stat(path.c_str(), &st) != 0 || st.st_ino != inode) continue;  // renamed
      std::rename(path.c_str(), (r.aside + "/" + std::filesystem::path(path).filename().string()).c_str());
      ::mkdir(path.c_str(), 0755);
    }
    r.done = true;
  });
}

// Puts the files moved aside back in `folder`: how many were.
inline int PutBack(const std::string& folder, const std::string& aside) {
  px::FileSet::SetStepHook(nullptr);
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(aside)) {
    const std::string name = folder + "/" + e.path().filename().string();
    if (::rmdir(name.c_str()) == 0 && std::rename(e.path().c_str(), name.c_str()) == 0) ++n;
  }
  return n;
}

}  // namespace navtest
