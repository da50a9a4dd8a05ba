/*
 * Plays the guide's side of a local socket on a background thread. For each connection it receives
 * one message, copies the leading fields of the shared memory, stores both as a report and sends
 * back a four-byte answer. The test thread steers it through state under one mutex, and one
 * condition variable signals both new reports and releases of held answers.
 */
#include "mcdurig/test_guide.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "px/guide.h"

namespace pxtest {
namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, 0x80 shifted by 24 would reach the sign
  // bit.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

TestGuide::TestGuide(const std::string& dir) : path_(dir + "/guide.sock") {
  ::unlink(path_.c_str());
  // Sequenced packets keep message boundaries, so a single recv in Serve gets one whole message.
  listen_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_, 4) != 0)
    return;
  thread_ = std::thread([this] { Serve(); });
}

TestGuide::~TestGuide() {
  Stop();
  ::shm_unlink(px::kGuideShmName);
}

// The thread is joined before listen_ is closed because Serve polls that descriptor. A second
// call, as from the destructor, finds nothing to join or close.
void TestGuide::Stop() {
  {
    std::lock_guard<std::mutex> l(m_);
    stop_ = true;
    released_ = 1 << 30;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
  ::unlink(path_.c_str());
}

void TestGuide::SetAnswer(int32_t lAnswer) {
  std::lock_guard<std::mutex> l(m_);
  answer_ = lAnswer;
}
void TestGuide::Hold(bool bHold) {
  std::lock_guard<std::mutex> l(m_);
  hold_ = bHold;
}
void TestGuide::Release() {
  {
    std::lock_guard<std::mutex> l(m_);
    ++released_;
  }
  cv_.notify_all();
}
// Also returns once stopped, so fewer than n reports may be there.
void TestGuide::WaitReports(size_t n) {
  std::unique_lock<std::mutex> l(m_);
  cv_.wait(l, [&] { return reports_.size() >= n || stop_; });
}
std::vector<TestGuide::Report> TestGuide::Reports() {
  std::lock_guard<std::mutex> l(m_);
  return reports_;
}

void TestGuide::Serve() {
  for (;;) {
    pollfd p{listen_, POLLIN, 0};
    // wakes now and then to see whether the test stopped it
    const int ready = ::poll(&p, 1, 50);
    {
      std::lock_guard<std::mutex> l(m_);
      if (stop_) return;
    }
    if (ready <= 0) continue;
    const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    uint8_t buf[70000];
    const ssize_t n = ::recv(c, buf, sizeof buf, 0);
    Report r;
    const int fd = ::shm_open(px::kGuideShmName, O_RDONLY, 0);
    if (fd >= 0) {
      void* m = ::mmap(nullptr, px::kGuideShmBytes, PROT_READ, MAP_SHARED, fd, 0);
      if (m != MAP_FAILED) {
        const auto* b = static_cast<const uint8_t*>(m);
        r.uOne0 = Get16(b);
        r.uOne1 = Get16(b + 2);
        r.uClass = Get16(b + 4);
        r.uKey = Get32(b + 8);
        r.uRecordToken = Get32(b + 12);
        ::munmap(m, px::kGuideShmBytes);
      }
      ::close(fd);
    }
    // A short or failed receive skips the decoding, yet the report is still recorded and answered.
    if (n >= 16) {
      r.uMessage = Get32(buf);
      r.lWParam = static_cast<int32_t>(Get32(buf + 4));
      r.lLParam = static_cast<int32_t>(Get32(buf + 8));
      r.uToken = Get16(buf + 12);
      const size_t len = Get16(buf + 14);
      // A text of 5 bytes needs a message of at least 21; a length beyond the received bytes
      // leaves the text unassigned.
      if (16 + len <= static_cast<size_t>(n)) r.text.assign(reinterpret_cast<const char*>(buf + 16), len);
    }
    int32_t answer;
    {
      std::unique_lock<std::mutex> l(m_);
      reports_.push_back(r);
      cv_.notify_all();
      if (hold_) {
        // The target is taken when the hold begins, so earlier releases do not count: with
        // released_ at 2, this answer waits for 3.
        const int32_t need = released_ + 1;
        cv_.wait(l, [&] { return released_ >= need; });
      }
      // Read after the hold, so a SetAnswer made while the answer is held still decides it.
      answer = answer_;
    }
    uint8_t a[4];
    // Low byte first, whatever the host's order: -2 goes out as FE FF FF FF.
    for (int i = 0; i < 4; ++i) a[i] = static_cast<uint8_t>(static_cast<uint32_t>(answer) >> (8 * i));
    ::send(c, a, 4, MSG_NOSIGNAL);
    ::close(c);
  }
}

}  // namespace pxtest
