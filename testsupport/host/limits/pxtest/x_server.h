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
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A display that went away: the socket file a crashed X server leaves
// behind (/tmp/.X11-unix/X<n>, nobody listening there), its number held
// while this lives. An X server that picks its own number (-displayfd, as
// XServer above) reads no lock file: it takes the lowest number whose
// abstract socket (@/tmp/.X11-unix/X<n>) is free, and replaces the socket
// file there. So the hold is that abstract name, bound and never listened
// on: every server passes the number by, and a client is refused there as
// at a crashed server's. Needs no Xvfb. With `socketFile` false the number
// held has no socket file at all (no server ever ran there: DISPLAY names a
// display with nothing behind it).
class DeadDisplay {
 public:
  explicit DeadDisplay(bool socketFile = true) : socketFile_(socketFile) {
    if (::mkdir("/tmp/.X11-unix", 0) == 0) ::chmod("/tmp/.X11-unix", 01777);  // as X servers make it
    for (int n = 0; n < 1000 && hold_ < 0; ++n) Take(n);
  }
  ~DeadDisplay() {
    // The file first: once the name is let go, a server may put its own there.
    if (made_) ::unlink(Path().c_str());
    if (hold_ >= 0) ::close(hold_);
  }
  DeadDisplay(const DeadDisplay&) = delete;
  DeadDisplay& operator=(const DeadDisplay&) = delete;

  // ":<n>", held; else "" (no number could be held).
  std::string Display() const { return hold_ < 0 ? std::string() : ":" + number_; }

 private:
  std::string Path() const { return "/tmp/.X11-unix/X" + number_; }

  // A unix socket's address: `path`, in the abstract namespace when
  // `abstract` (its name the path after a zero byte, as X servers bind it).
  static socklen_t Address(const std::string& path, bool abstract, sockaddr_un* a) {
    *a = sockaddr_un{};
    a->sun_family = AF_UNIX;
    const size_t at = abstract ? 1 : 0;
    if (at + path.size() >= sizeof a->sun_path) return 0;
    std::memcpy(a->sun_path + at, path.data(), path.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size());
  }

  // Number `n` held when its abstract name is free and its socket file,
  // where there is one, refuses a connection (left by a dead server; one
  // with a server on it alone is passed by); the file made when missing.
  void Take(int n) {
    number_ = std::to_string(n);
    const std::string path = Path();
    sockaddr_un a;
    socklen_t len = Address(path, true, &a);
    const int hold = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (hold < 0) return;
    if (len == 0 || ::bind(hold, reinterpret_cast<sockaddr*>(&a), len) != 0) {
      ::close(hold);
      return;
    }
    struct stat st;
    bool made = false, dead = false;
    len = Address(path, false, &a);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::lstat(path.c_str(), &st) == 0) {
      dead = socketFile_ && S_ISSOCK(st.st_mode) && ::connect(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 &&
             errno == ECONNREFUSED;
    } else if (fd >= 0 && errno == ENOENT && !socketFile_) {
      dead = true;
    } else if (fd >= 0 && errno == ENOENT) {
      // Bound and closed unlistened: the file stays, a dead server's.
      dead = made = ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0;
    }
    if (fd >= 0) ::close(fd);
    if (!dead) {
      ::close(hold);
      return;
    }
    hold_ = hold;
    made_ = made;
  }

  bool socketFile_;
  int hold_ = -1;
  bool made_ = false;
  std::string number_;
};

}  // namespace pxtest
