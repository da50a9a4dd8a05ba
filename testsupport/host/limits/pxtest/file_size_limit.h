// A full disk for the tests, root included: while a FileSizeLimit lives, no
// file this process writes may grow past `bytes`; a write beyond fails with
// EFBIG as one on a full disk fails with ENOSPC. Programs the test starts
// meanwhile inherit the limit.
#pragma once
#include <sys/resource.h>

#include <csignal>

namespace pxtest {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = old_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*handler_)(int) = SIG_DFL;
};

}  // namespace pxtest
