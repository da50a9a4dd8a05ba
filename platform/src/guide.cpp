/*
 * Hands a key to another process and waits for its reply, using shared memory and a local socket
 * together. SendKey first fills the shared record with the class and key, then sends a packet that
 * carries only the token and text, so the record must be complete before the send. ParsePacket and
 * ParseAnswer decode the two directions of that exchange. Numbers are stored low byte first in
 * both the record and the packets.
 */
#include "px/guide.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace px::guide {

namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  // The top byte is widened to unsigned first, because shifting 0x80 or more left by 24 as an int
  // would reach the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

const char* ShmName() {
  const char* env = std::getenv("PX_GUIDE_SHM");
  return env && env[0] == '/' ? env : kShmName;
}

namespace {

// The shared record, mapped (null when it cannot be made).
uint8_t* MapRecord() {
  int fd = ::shm_open(ShmName(), O_RDWR | O_CREAT | O_EXCL, 0600);
  const bool created = fd >= 0;
  // O_EXCL above tells creator from opener, so only the creator clears the record and an existing
  // one keeps its contents.
  if (!created) fd = ::shm_open(ShmName(), O_RDWR, 0);
  if (fd < 0) return nullptr;
  struct stat st {};
  // A record that is too short is grown first: touching mapped pages past the object's end raises
  // SIGBUS.
  if (created || (::fstat(fd, &st) == 0 && st.st_size < kShmBytes)) {
    if (::ftruncate(fd, kShmBytes) != 0) {
      ::close(fd);
      return nullptr;
    }
  }
  void* p = ::mmap(nullptr, kShmBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) return nullptr;
  if (created) std::memset(p, 0, kShmBytes);
  return static_cast<uint8_t*>(p);
}

uint16_t NextToken() {
  static uint16_t token = 0;
  // Zero stands for "no text" in SendKey, so 65535 is followed by 1.
  if (++token == 0) token = 1;
  return token;
}

}  // namespace

int32_t SendKey(const char* szSocketPath, int32_t lClass, int32_t lKey, const char* szText,
                int32_t* plAnswer) {
  if (!szSocketPath || !*szSocketPath) return kNoPath;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Equality is refused too, leaving room for the terminating zero that strcpy adds.
  if (std::strlen(szSocketPath) >= sizeof addr.sun_path) return kNoPath;
  std::strcpy(addr.sun_path, szSocketPath);

  const bool withText = szText && *szText;
  const uint16_t token = withText ? NextToken() : 0;
  uint8_t* rec = MapRecord();
  if (!rec) return kNoShm;
  Put16(rec + 0, 1);
  Put16(rec + 2, 1);
  Put16(rec + 4, static_cast<uint16_t>(lClass));
  Put32(rec + 8, static_cast<uint32_t>(lKey));
  if (withText) Put32(rec + 12, token);
  Put32(rec + 16, 0);
  Put32(rec + 20, 0);

  // Stands unless a later step replaces it: a failed socket, a short send or an unusable answer
  // all end here.
  int32_t outcome = kBroken;
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      outcome = kRefused;
    } else {
      ucred cred{};
      socklen_t len = sizeof cred;
      if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) {
        outcome = kWrongPeer;
      } else {
        uint8_t packet[16 + kMaxText];
        size_t n = withText ? std::strlen(szText) : 0;
        if (n > static_cast<size_t>(kMaxText)) n = kMaxText;
        Put32(packet + 0, kMessage);
        Put32(packet + 4, withText ? 2u : 0u);
        Put32(packet + 8, 1);
        Put16(packet + 12, token);
        Put16(packet + 14, static_cast<uint16_t>(n));
        std::memcpy(packet + 16, szText ? szText : "", n);
        ssize_t sent;
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
        do sent = ::send(fd, packet, 16 + n, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        if (sent == static_cast<ssize_t>(16 + n)) {
          // Larger than the four bytes expected, so an overlong answer shows its excess and
          // ParseAnswer rejects it.
          uint8_t answer[8];
          ssize_t got;
          do got = ::recv(fd, answer, sizeof answer, 0);
          while (got < 0 && errno == EINTR);
          int32_t value = 0;
          if (got > 0 && ParseAnswer(answer, static_cast<int32_t>(got), &value)) {
            if (plAnswer) *plAnswer = value;
            outcome = kAnswered;
          }
        }
      }
    }
    ::close(fd);
  }
  ::munmap(rec, kShmBytes);
  return outcome;
}

bool ParsePacket(const uint8_t* pData, int32_t lSize, Packet* pOut) {
  if (!pData || lSize < 16 || !pOut) return false;
  Packet p;
  p.uMessage = Get32(pData);
  p.lWParam = static_cast<int32_t>(Get32(pData + 4));
  p.lLParam = static_cast<int32_t>(Get32(pData + 8));
  p.uToken = Get16(pData + 12);
  p.uLength = Get16(pData + 14);
  // The size must match exactly: a text of 5 bytes needs a packet of 21.
  if (p.uLength > kMaxText || lSize != 16 + p.uLength) return false;
  std::memcpy(p.szText, pData + 16, p.uLength);
  p.szText[p.uLength] = 0;
  *pOut = p;
  return true;
}

bool ParseAnswer(const uint8_t* pData, int32_t lSize, int32_t* plAnswer) {
  if (!pData || lSize != 4 || !plAnswer) return false;
  *plAnswer = static_cast<int32_t>(Get32(pData));
  return true;
}

}  // namespace px::guide
