// A read-only folder for the tests, root included: while a ReadOnlyFolder
// lives, `folder` has mode 0555 and this thread has put down the
// capabilities by which root writes where the mode forbids it, so creating,
// renaming or removing a file there fails with EACCES as it does for a user.
// A program the test starts meanwhile is run with ProgramPrefix() before it
// (for root it drops the same capabilities; a user needs nothing).
#pragma once
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace pxtest {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
    struct stat st;
    mode_ = ::stat(folder_.c_str(), &st) == 0 ? st.st_mode & 07777 : 0755;
    ::chmod(folder_.c_str(), 0555);
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (::syscall(SYS_capget, &header_, old_) != 0) return;
    __user_cap_data_struct now[2] = {old_[0], old_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      now[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header_, now) == 0;
  }
  ~ReadOnlyFolder() {
    if (dropped_) ::syscall(SYS_capset, &header_, old_);
    ::chmod(folder_.c_str(), mode_);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Before a program's command line: root's program starts without the
  // capabilities (util-linux setpriv).
  static std::string ProgramPrefix() {
    return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner " : "";
  }

 private:
  std::string folder_;
  mode_t mode_ = 0755;
  __user_cap_header_struct header_{};
  __user_cap_data_struct old_[2]{};
  bool dropped_ = false;
};

}  // namespace pxtest
