// Serial ports COM1 to COM10 and the parallel port LPT1 over non-blocking
// descriptors. In mode 1 a port has an output queue that Fmgs00Exec pushes out
// a piece at a time, so that a cycle never waits for the device. Waits that
// hold the caller (a read with a time-out, a direct write, a drain) sleep in
// poll() against a private deadline on the tick of the clock source.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "clock.h"
#include "internal.h"
#include "px/clock.h"
#include "px/path.h"
#include "px/profile.h"

namespace fmgsrun {

namespace {

constexpr int32_t kPortCount = 11;  // COM1 to COM10, then LPT1
constexpr int32_t kLpt = 11;
constexpr int32_t kQueueSize = 20000;
constexpr int32_t kWriteChunk = 4096;  // largest piece handed to the device per cycle
constexpr uint32_t kDrainMs = 20000;
constexpr uint32_t kWriteTimeoutMs = 5000;  // a device write's own time-out
constexpr uint32_t kPollSliceMs = 100;      // longest sleep before the deadline is read again
constexpr int32_t kModeQueued = 1;

struct Port {
  int fd = -1;
  int32_t mode = 0;
  std::unique_ptr<uint8_t[]> queue;  // kQueueSize bytes, mode 1 only
  int32_t queued = 0;
};

Port g_ports[kPortCount + 1];  // by port number; element 0 unused

bool ValidPort(int32_t port) { return port >= 1 && port <= kPortCount; }

// A time limit on the tick of the clock source, wrap-safe.
class Deadline {
 public:
  explicit Deadline(uint32_t ms) : start_(px::TickMs()), limit_(ms) {}
  bool Running() const { return px::TickMs() - start_ < limit_; }
  // Milliseconds to sleep before looking at the deadline again (0: passed).
  int Slice() const {
    uint32_t elapsed = px::TickMs() - start_;
    if (elapsed >= limit_) return 0;
    uint32_t left = limit_ - elapsed;
    return static_cast<int>(left < kPollSliceMs ? left : kPollSliceMs);
  }

 private:
  uint32_t start_;
  uint32_t limit_;
};

// Sleeps until the descriptor is ready for `events` (or hung up) or a slice
// of the deadline has passed; true when it is ready.
bool WaitFor(int fd, short events, const Deadline& deadline) {
  int ms = deadline.Slice();
  if (ms <= 0) return false;
  pollfd p{fd, events, 0};
  int r;
  while ((r = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
  }
  return r > 0;
}

// Bytes written, 0 when the device takes none now, -1 on failure.
ssize_t WriteSome(int fd, const void* data, size_t size) {
  for (;;) {
    ssize_t n = ::write(fd, data, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

// Bytes read, 0 when nothing is there, -1 on failure.
ssize_t ReadSome(int fd, void* data, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

// Hands the front of the queue (at most 4096 bytes) to the device without
// waiting. A device failure drops the queue.
void PortFlush(Port& p) {
  if (!p.queue || p.fd < 0 || p.queued == 0) return;
  int32_t n = p.queued < kWriteChunk ? p.queued : kWriteChunk;
  ssize_t w = WriteSome(p.fd, p.queue.get(), static_cast<size_t>(n));
  if (w < 0) {
    p.queued = 0;
    return;
  }
  if (w == 0) return;
  p.queued -= static_cast<int32_t>(w);
  std::memmove(p.queue.get(), p.queue.get() + w, static_cast<size_t>(p.queued));
}

// Pushes the queue out for at most 20 seconds.
void Drain(Port& p) {
  if (p.fd < 0) return;
  Deadline deadline(kDrainMs);
  while (p.queued > 0 && deadline.Running()) {
    PortFlush(p);
    if (p.queued > 0) WaitFor(p.fd, POLLOUT, deadline);
  }
}

// Writes the whole buffer within the device's write time-out.
bool WriteAll(int fd, const uint8_t* data, int32_t size) {
  Deadline deadline(kWriteTimeoutMs);
  int32_t done = 0;
  while (done < size) {
    ssize_t w = WriteSome(fd, data + done, static_cast<size_t>(size - done));
    if (w < 0) return false;
    done += static_cast<int32_t>(w);
    if (done < size) {
      if (!deadline.Running()) return false;
      WaitFor(fd, POLLOUT, deadline);
    }
  }
  return true;
}

void ClosePort(Port& p) {
  if (p.fd >= 0) ::close(p.fd);
  p = Port{};
}

// The device of a port: FMGS.INI [PORTS] COMn or LPT1, else the usual node.
std::string DevicePath(int32_t port) {
  char key[8];
  char def[24];
  if (port == kLpt) {
    std::snprintf(key, sizeof key, "LPT1");
    std::snprintf(def, sizeof def, "/dev/lp0");
  } else {
    std::snprintf(key, sizeof key, "COM%d", port);
    std::snprintf(def, sizeof def, "/dev/ttyS%d", port - 1);
  }
  std::string root = RootDir();
  std::string ini = px::NativePath(root.empty() ? "FMGS.INI" : root + "\\FMGS.INI");
  return px::profile::GetString(ini, "PORTS", key, def);
}

bool BaudSpeed(int32_t baud, speed_t* speed) {
  static constexpr struct {
    int32_t baud;
    speed_t speed;
  } kSpeeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                 {150, B150},       {200, B200},       {300, B300},       {600, B600},
                 {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                 {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                 {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
  for (const auto& s : kSpeeds)
    if (s.baud == baud) {
      *speed = s.speed;
      return true;
    }
  return false;
}

// Raw transfer with the caller's line settings. Parity: 0 none, 1 odd,
// 2 even, 3 mark, 4 space; stop bits: 0 one, 1 one and a half, 2 two.
bool Configure(termios& t, int32_t baud, int32_t parity, int32_t byteSize, int32_t stopBits,
               int32_t handshake) {
  speed_t speed;
  if (!BaudSpeed(baud, &speed)) return false;
  ::cfmakeraw(&t);
  if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  switch (byteSize) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: return false;
  }
  switch (parity) {
    case 0: break;
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    case 3: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: return false;
  }
  if (parity != 0) t.c_iflag |= INPCK;
  switch (stopBits) {
    case 0: break;
    case 1:  // one and a half: what two gives with five-bit bytes
    case 2: t.c_cflag |= CSTOPB; break;
    default: return false;
  }
  if (handshake) t.c_cflag |= CRTSCTS;
  // Reads answer at once with what is there.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return true;
}

int32_t OpenPort(int32_t module, int32_t port, int32_t baud, int32_t parity, int32_t byteSize,
                 int32_t stopBits, int32_t handshake, int32_t mode) {
  if (!ValidPort(port)) {
    Fmgs00NewsSend(module, ERR_PORT_UNDEFINED, "Port COM%d is not defined.\n", port);
    return ERR_PORT_UNDEFINED;
  }
  Port& p = g_ports[port];
  ClosePort(p);  // a port opened again gives up its old device first

  std::string device = DevicePath(port);
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Not shared: a second opening (another host) is refused.
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    Fmgs00NewsSend(module, ERR_PORT, "Problem in port COM%d.\n", port);
    return ERR_PORT;
  }

  if (port != kLpt) {
    termios t;
    if (::tcgetattr(fd, &t) != 0) {
      ::close(fd);
      Fmgs00NewsSend(module, ERR_PORT,
                     "Problem with the current settings for a given communications device "
                     "for COM%d.\n",
                     port);
      return ERR_PORT;
    }
    if (!Configure(t, baud, parity, byteSize, stopBits, handshake) ||
        ::tcsetattr(fd, TCSANOW, &t) != 0) {
      ::close(fd);
      Fmgs00NewsSend(module, ERR_PORT,
                     "Problem with a configuration of the communications device for COM%d.\n",
                     port);
      return ERR_PORT;
    }
    // DTR and RTS follow the handshake; devices without modem lines (a
    // pseudo-terminal) simply have none to set.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, handshake ? TIOCMBIS : TIOCMBIC, &lines);
  }

  p.fd = fd;
  p.mode = mode;
  if (mode == kModeQueued) p.queue = std::make_unique<uint8_t[]>(kQueueSize);
  return 0;
}

int32_t ClosePortCode(int32_t module, int32_t port) {
  if (!ValidPort(port)) {
    Fmgs00NewsSend(module, ERR_PORT_UNDEFINED, "Port COM%d is not define.\n", port);
    return ERR_PORT_UNDEFINED;
  }
  Port& p = g_ports[port];
  if (p.queue && p.queued > 0) Drain(p);
  ClosePort(p);
  return 0;
}

int32_t ReadPort(Port& p, uint8_t* buffer, int32_t size, uint32_t* count, int32_t timeout) {
  if (size < 0 || (!buffer && size > 0)) return ERR_PORT_READ;
  if (timeout <= 0) {
    ssize_t n = ReadSome(p.fd, buffer, static_cast<size_t>(size));
    if (n < 0) return ERR_PORT_READ;
    if (count) *count = static_cast<uint32_t>(n);
    return 0;
  }
  Deadline deadline(static_cast<uint32_t>(timeout) * 1000u);
  int32_t total = 0;
  bool ready = false;
  for (;;) {
    ssize_t n = ReadSome(p.fd, buffer + total, static_cast<size_t>(size - total));
    if (n < 0) {
      if (total == 0) return ERR_PORT_READ;
      break;
    }
    // Ready yet nothing to read: the device has ended (hung up, end of file).
    if (n == 0 && ready) {
      if (total == 0) return ERR_PORT_READ;
      break;
    }
    total += static_cast<int32_t>(n);
    if (total >= size || !deadline.Running()) break;
    ready = WaitFor(p.fd, POLLIN, deadline);
  }
  if (count) *count = static_cast<uint32_t>(total);
  return total == 0 ? ERR_PORT_EMPTY : 0;
}

int32_t WritePort(Port& p, const uint8_t* buffer, int32_t size, int32_t timeout) {
  if (size < 0 || (!buffer && size > 0)) return ERR_PORT_WRITE;
  if (!p.queue || timeout > 0) {
    if (p.queue && p.queued > 0) Drain(p);
    return WriteAll(p.fd, buffer, size) ? 0 : ERR_PORT_WRITE;
  }
  // Queued: the bytes leave on the following cycles.
  if (size > kQueueSize) return ERR_PORT_WRITE;
  if (p.queued + size > kQueueSize) {
    Drain(p);
    if (p.queued > 0) return ERR_PORT_WRITE;
  }
  if (size > 0) std::memcpy(p.queue.get() + p.queued, buffer, static_cast<size_t>(size));
  p.queued += size;
  return 0;
}

}  // namespace

void PortFlushAll() {
  for (int32_t port = 1; port <= kPortCount; ++port) PortFlush(g_ports[port]);
}

}  // namespace fmgsrun

using namespace fmgsrun;

extern "C" {

int32_t Fmgs00IniPort(int32_t code, int32_t module, int32_t port, int32_t baud, int32_t parity,
                      int32_t byteSize, int32_t stopBits, int32_t handshake, int32_t mode) {
  switch (code) {
    case PORT_OPEN:
      return OpenPort(module, port, baud, parity, byteSize, stopBits, handshake, mode);
    case PORT_CLOSE:
      return ClosePortCode(module, port);
    default:
      return 0;
  }
}

int32_t Fmgs00LecEcrPort(int32_t code, int32_t port, void* buffer, int32_t size,
                         uint32_t* count, int32_t timeout) {
  if (!ValidPort(port) || g_ports[port].fd < 0) return ERR_PORT_UNDEFINED;
  Port& p = g_ports[port];
  switch (code) {
    case PORT_READ:
      return ReadPort(p, static_cast<uint8_t*>(buffer), size, count, timeout);
    case PORT_WRITE:
      return WritePort(p, static_cast<const uint8_t*>(buffer), size, timeout);
    default:
      return ERR_PORT_UNDEFINED;
  }
}

}  // extern "C"
