// The guide program's answer to a key report, any bytes as the reply: a
// guide on a thread answers the report with the input. Invariant: exactly
// four bytes make an answer (their little-endian value); anything else is a
// broken report, never a value read from bytes that did not come.
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "pxfuzz/fuzz.h"
#include "px/guide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  // A shared-memory name of this process's own, made once.
  struct Named {
    std::string name = "/ExGdPrFileMapObj1.fuzz" + std::to_string(::getpid());
    bool ok = ::setenv("PX_GUIDE_SHM", name.c_str(), 1) == 0;
    ~Named() { ::shm_unlink(name.c_str()); }
  };
  static const Named named;
  PXFUZZ_CHECK(named.ok);
  const std::string path = pxfuzz::ScratchFile("guide.sock");
  ::unlink(path.c_str());
  int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  PXFUZZ_CHECK(listener >= 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  PXFUZZ_CHECK(path.size() < sizeof addr.sun_path);
  std::strcpy(addr.sun_path, path.c_str());
  PXFUZZ_CHECK(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
  PXFUZZ_CHECK(::listen(listener, 1) == 0);
  std::thread guide([&] {
    int c = ::accept(listener, nullptr, nullptr);
    if (c < 0) return;
    uint8_t buf[256];
    ssize_t n = ::recv(c, buf, sizeof buf, 0);
    px::guide::Packet p;
    PXFUZZ_CHECK(n > 0 && px::guide::ParsePacket(buf, static_cast<int32_t>(n), &p));
    ::send(c, data, size, MSG_NOSIGNAL);
    ::close(c);
  });
  int32_t answer = 0x5A5A5A5A;
  const int32_t outcome = px::guide::SendKey(path.c_str(), 1, 'A', "ABC", &answer);
  guide.join();
  ::close(listener);
  ::unlink(path.c_str());
  if (size == 4) {
    PXFUZZ_CHECK(outcome == px::guide::kAnswered);
    const uint32_t want = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    PXFUZZ_CHECK(static_cast<uint32_t>(answer) == want);
  } else {
    PXFUZZ_CHECK(outcome == px::guide::kBroken);
    PXFUZZ_CHECK(answer == 0x5A5A5A5A);
  }
  return 0;
}
