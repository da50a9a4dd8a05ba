// The tests' dead display: refused as a crashed X server's, its socket file
// there, and its number never taken by an X server started meanwhile that
// picks its own (as every test's XServer does, beside others under ctest -j).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pxtest/x_server.h"

namespace {

// The errno of a connection to a unix socket, as an X client makes it (0:
// connected); `abstract`: the name after a zero byte.
int ConnectError(const std::string& path, bool abstract) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const size_t at = abstract ? 1 : 0;
  std::memcpy(a.sun_path + at, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a),
                           static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size()));
  const int err = rc == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

bool SocketThere(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string SocketOf(const std::string& display) { return "/tmp/.X11-unix/X" + display.substr(1); }

TEST(DeadDisplay, RefusesAClientWithItsSocketLeftBehind) {
  const pxtest::DeadDisplay dead;
  ASSERT_FALSE(dead.Display().empty());
  const std::string path = SocketOf(dead.Display());
  EXPECT_TRUE(SocketThere(path)) << path;
  EXPECT_EQ(ConnectError(path, false), ECONNREFUSED) << path;
  EXPECT_EQ(ConnectError(path, true), ECONNREFUSED) << path;
}

// X servers picking their own number take the lowest free one and read no
// lock file: with a few of them up while the dead display lives, none may
// answer on its number nor take its socket file away.
TEST(DeadDisplay, NoXServerStartedMeanwhileTakesItsNumber) {
  const pxtest::DeadDisplay dead;
  ASSERT_FALSE(dead.Display().empty());
  std::vector<std::unique_ptr<pxtest::XServer>> servers;
  for (int i = 0; i < 3; ++i) {
    servers.push_back(std::make_unique<pxtest::XServer>());
    if (!servers.back()->Running()) GTEST_SKIP() << "no Xvfb";
    EXPECT_NE(servers.back()->Display(), dead.Display());
  }
  const std::string path = SocketOf(dead.Display());
  EXPECT_TRUE(SocketThere(path)) << path;
  EXPECT_EQ(ConnectError(path, false), ECONNREFUSED) << path;
  EXPECT_EQ(ConnectError(path, true), ECONNREFUSED) << path;
  // One of them gone again (its socket left, as a crash leaves it) changes
  // nothing for the dead display.
  servers.front()->Kill();
  pxtest::XServer next;
  ASSERT_TRUE(next.Running());
  EXPECT_NE(next.Display(), dead.Display());
}

// Asked for none, the number held has no socket file, and a client is
// refused on its abstract name all the same.
TEST(DeadDisplay, WithoutASocketFileHoldsANumberWithNone) {
  const pxtest::DeadDisplay dead(false);
  ASSERT_FALSE(dead.Display().empty());
  const std::string path = SocketOf(dead.Display());
  EXPECT_FALSE(SocketThere(path)) << path;
  EXPECT_EQ(ConnectError(path, false), ENOENT) << path;
  EXPECT_EQ(ConnectError(path, true), ECONNREFUSED) << path;
}

// Two at once get two numbers.
TEST(DeadDisplay, TwoAtOnceHoldTwoNumbers) {
  const pxtest::DeadDisplay a, b;
  ASSERT_FALSE(a.Display().empty());
  ASSERT_FALSE(b.Display().empty());
  EXPECT_NE(a.Display(), b.Display());
}

}  // namespace
