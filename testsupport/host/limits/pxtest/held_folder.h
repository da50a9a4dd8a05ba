// Another program saving into a folder, for the tests of what waits for it:
// while a HeldFolder lives, a child process holds the folder's lock
// (px::FolderLock), as a trainer saving a lesson there does.
//
//   pxtest::HeldFolder held(folder);   // held from here
//   ... EBUSY ...
//   held.Release();                    // or at the end of the scope
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "px/fileset.h"

namespace pxtest {

class HeldFolder {
 public:
  explicit HeldFolder(const std::string& folder) {
    if (::pipe(ready_) != 0 || ::pipe(go_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      px::FolderLock held;
      if (held.Take(folder) != 0) ::_exit(3);
      (void)!::write(ready_[1], "x", 1);
      char byte;
      (void)!::read(go_[0], &byte, 1);
      ::_exit(0);
    }
    char byte;
    held_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1;
  }
  ~HeldFolder() { Release(); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // The child holds the lock.
  bool Held() const { return held_; }
  // The child lets the folder go and ends.
  void Release() {
    if (pid_ > 0) {
      (void)!::write(go_[1], "x", 1);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    for (int* fd : {&ready_[0], &ready_[1], &go_[0], &go_[1]})
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
    held_ = false;
  }

 private:
  int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace pxtest
