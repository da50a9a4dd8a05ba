// An X server of the test's own: Xvfb on a free display number (its
// -displayfd answer), or none where Xvfb is not installed. Killed at the end
// of the object, or earlier by Kill() (a display that goes away).
//
//   pxtest::XServer x;
//   if (!x.Running()) GTEST_SKIP() << "no Xvfb";
//   ... DISPLAY=x.Display() ...
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pxtest {

class XServer {
 public:
  XServer() {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::string xvfb;
    for (size_t from = 0; from <= dirs.size() && xvfb.empty();) {
      const size_t to = std::min(dirs.find(':', from), dirs.size());
      const std::string file = dirs.substr(from, to - from) + "/Xvfb";
      if (to > from && ::access(file.c_str(), X_OK) == 0) xvfb = file;
      from = to + 1;
    }
    int fds[2];
    if (xvfb.empty() || ::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number_ += c;
    ::close(fds[0]);
  }
  ~XServer() { Kill(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return pid_ > 0 && !number_.empty(); }
  std::string Display() const { return ":" + number_; }
  pid_t Pid() const { return pid_; }
  // The server ended at once, as a display that goes away.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  std::string number_;
};

// A display that went away at once: an X server started and killed, its
// socket left behind as a crashed server leaves it. Its number stays
// reserved while this lives (its lock file names this process, alive), so
// that no other test's server takes it up meanwhile and answers there.
class DeadDisplay {
 public:
  DeadDisplay() {
    {
      XServer x;
      if (!x.Running()) return;
      display_ = x.Display();
    }
    lock_ = "/tmp/.X" + display_.substr(1) + "-lock";
    const int fd = ::open(lock_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0444);
    if (fd < 0) {
      lock_.clear();
      return;
    }
    char pid[16];
    const int n = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
    const bool written = n > 0 && ::write(fd, pid, static_cast<size_t>(n)) == n;
    ::close(fd);
    if (!written) ::unlink(lock_.c_str()), lock_.clear();
  }
  ~DeadDisplay() {
    if (!lock_.empty()) ::unlink(lock_.c_str());
  }
  DeadDisplay(const DeadDisplay&) = delete;
  DeadDisplay& operator=(const DeadDisplay&) = delete;

  // Started, killed and its number held; else "" (no Xvfb, no lock file).
  std::string Display() const { return lock_.empty() ? std::string() : display_; }

 private:
  std::string display_, lock_;
};

}  // namespace pxtest
