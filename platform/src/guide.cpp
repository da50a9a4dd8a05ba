// The guide transport: the shared-memory record and one SOCK_SEQPACKET
// exchange per key. Every failure is reported back, never raised: the MCDU
// decides what a missing guide means.
#include "px/guide.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace px {
namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A token per text, never 0.
uint16_t NextToken() {
  static uint16_t last = 0;
  if (++last == 0) last = 1;
  return last;
}

// The record, mapped whole; unmapped and closed when it goes.
class Record {
 public:
  Record() {
    fd_ = ::shm_open(kGuideShmName, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd_ >= 0) {
      if (::ftruncate(fd_, kGuideShmBytes) != 0) return;  // a new object reads as zeros
    } else if (errno == EEXIST) {
      fd_ = ::shm_open(kGuideShmName, O_RDWR, 0600);
      struct stat st {};
      // someone else's object, or one too small, is left alone
      if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_uid != ::geteuid() || st.st_size < kGuideShmBytes) return;
    } else {
      return;
    }
    void* p = ::mmap(nullptr, kGuideShmBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p != MAP_FAILED) p_ = static_cast<uint8_t*>(p);
  }
  ~Record() {
    if (p_) ::munmap(p_, kGuideShmBytes);
    if (fd_ >= 0) ::close(fd_);
  }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  // Field by field: offset 6 is not the record's to write.
  void Write(int32_t lClass, int32_t lKey, uint16_t token) {
    if (!p_) return;
    Put16(p_ + 0, 1);
    Put16(p_ + 2, 1);
    Put16(p_ + 4, static_cast<uint16_t>(lClass));
    Put32(p_ + 8, static_cast<uint32_t>(lKey));
    Put32(p_ + 12, token);  // 0 without a text: no stale token from the key before
    Put32(p_ + 16, 0);
    Put32(p_ + 20, 0);
  }

 private:
  int fd_ = -1;
  uint8_t* p_ = nullptr;
};

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

GuideReply SendGuideKey(const char* szSocketPath, int32_t lClass, int32_t lKey, const char* szText) {
  GuideReply r;
  sockaddr_un addr{};
  if (!szSocketPath || !szSocketPath[0]) {
    r.why = "no guide socket";
    return r;
  }
  if (std::strlen(szSocketPath) >= sizeof addr.sun_path) {
    r.why = "guide socket path too long";
    return r;
  }
  const size_t textLen = szText ? std::strlen(szText) : 0;
  if (textLen > 0xFFFF) {
    r.why = "text too long";
    return r;
  }
  if (szText) r.uToken = NextToken();
  Record record;
  record.Write(lClass, lKey, r.uToken);

  Socket sock;
  if (sock.fd() < 0) {
    r.why = std::string("socket: ") + std::strerror(errno);
    return r;
  }
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, szSocketPath, std::strlen(szSocketPath));
  if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    r.why = std::string("connect: ") + std::strerror(errno);
    return r;
  }
  ucred cred{};
  socklen_t credLen = sizeof cred;
  if (::getsockopt(sock.fd(), SOL_SOCKET, SO_PEERCRED, &cred, &credLen) != 0 || cred.uid != ::geteuid()) {
    r.why = "guide runs as another user";
    return r;
  }
  std::vector<uint8_t> packet(16 + textLen);
  Put32(&packet[0], kGuideMessage);
  Put32(&packet[4], szText ? 2u : 0u);
  Put32(&packet[8], 1u);
  Put16(&packet[12], r.uToken);
  Put16(&packet[14], static_cast<uint16_t>(textLen));
  if (textLen) std::memcpy(&packet[16], szText, textLen);
  ssize_t sent;
  do sent = ::send(sock.fd(), packet.data(), packet.size(), MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  if (sent != static_cast<ssize_t>(packet.size())) {
    r.why = std::string("send: ") + (sent < 0 ? std::strerror(errno) : "cut short");
    return r;
  }
  uint8_t answer[8];
  ssize_t got;
  do got = ::recv(sock.fd(), answer, sizeof answer, 0);
  while (got < 0 && errno == EINTR);
  if (got != 4) {
    r.why = got < 0 ? std::string("answer: ") + std::strerror(errno)
                    : got == 0 ? std::string("guide closed without an answer") : std::string("answer not 4 bytes");
    return r;
  }
  r.lAnswer = static_cast<int32_t>(uint32_t{answer[0]} | uint32_t{answer[1]} << 8 | uint32_t{answer[2]} << 16 |
                                   uint32_t{answer[3]} << 24);
  r.bReached = true;
  return r;
}

}  // namespace px
