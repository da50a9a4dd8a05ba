// The guide's answer to a key report: one input is the packet a guide sends
// back, any bytes. Only a packet of four bytes is an answer (its value, little
// endian); anything else is a guide that has gone, never a crash or a hang.
// Invariant: reached exactly when 4 bytes came, answer their LE value.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "pxfuzz/fuzz.h"
#include "px/guide.h"

namespace {

// One listening socket for the process, in its scratch folder.
int Listener(std::string* path) {
  static std::string p = pxfuzz::ScratchFile("guide.sock");
  static int fd = [] {
    ::unlink(p.c_str());
    const int s = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
    PXFUZZ_CHECK(s >= 0 && ::bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
                 ::listen(s, 1) == 0);
    return s;
  }();
  *path = p;
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // one packet the guide could send in one piece
  std::string path;
  const int listener = Listener(&path);
  std::thread guide([&] {
    const int c = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    uint8_t report[256];
    (void)::recv(c, report, sizeof report, 0);
    (void)::send(c, data, size, MSG_NOSIGNAL);
    ::close(c);
  });
  const px::GuideReply r = px::SendGuideKey(path.c_str(), 1, 'A', "ABC");
  guide.join();
  PXFUZZ_CHECK(r.bReached == (size == 4));
  if (size == 4) {
    const int32_t want = static_cast<int32_t>(uint32_t{data[0]} | uint32_t{data[1]} << 8 |
                                              uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24);
    PXFUZZ_CHECK(r.lAnswer == want);
  }
  return 0;
}
