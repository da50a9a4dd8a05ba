/*
 * Runs a small local server that stands in for the guide in tests. One thread takes connections
 * one at a time, parses each packet, adds what the shared memory record holds at that moment,
 * stores the report and sends back a four-byte answer. The test's calls and that thread share the
 * answer, hold flag, reports and waiting count under one mutex. While held, the thread sleeps
 * before answering, so a test can look at a client that is still waiting.
 */
#include "pxguide/test_guide.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace pxtest {

namespace {

// Leaves the report's record fields as they were when the shared memory cannot be opened or
// mapped.
void ReadRecord(TestGuide::Report* r) {
  int fd = ::shm_open(px::guide::ShmName(), O_RDONLY, 0);
  if (fd < 0) return;
  void* p = ::mmap(nullptr, px::guide::kShmBytes, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) return;
  const uint8_t* b = static_cast<const uint8_t*>(p);
  r->uOne[0] = static_cast<uint16_t>(b[0] | b[1] << 8);
  r->uOne[1] = static_cast<uint16_t>(b[2] | b[3] << 8);
  r->uClass = static_cast<uint16_t>(b[4] | b[5] << 8);
  // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
  // sign bit. Bytes 1, 2, 0, 0 give 1 + 512 = 513.
  r->lKey = static_cast<int32_t>(b[8] | b[9] << 8 | b[10] << 16 | static_cast<uint32_t>(b[11]) << 24);
  r->uToken = static_cast<uint32_t>(b[12] | b[13] << 8 | b[14] << 16 | static_cast<uint32_t>(b[15]) << 24);
  ::munmap(p, px::guide::kShmBytes);
}

}  // namespace

TestGuide::TestGuide(std::string path) : path_(std::move(path)) {
  ::unlink(path_.c_str());
  // A SEQPACKET socket keeps message boundaries, so one recv in Serve takes one whole packet.
  listen_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_, 4) != 0)
    return;
  thread_ = std::thread([this] { Serve(); });
}

TestGuide::~TestGuide() { Stop(); }

void TestGuide::SetAnswer(int32_t lAnswer) {
  std::lock_guard<std::mutex> l(mu_);
  answer_ = lAnswer;
}
void TestGuide::Hold() {
  std::lock_guard<std::mutex> l(mu_);
  held_ = true;
}
void TestGuide::Release() {
  std::lock_guard<std::mutex> l(mu_);
  held_ = false;
  cv_.notify_all();
}
std::vector<TestGuide::Report> TestGuide::Reports() {
  std::lock_guard<std::mutex> l(mu_);
  return reports_;
}
int32_t TestGuide::Waiting() {
  std::lock_guard<std::mutex> l(mu_);
  return waiting_;
}

// A second call returns at once, so the destructor may follow an explicit Stop. The hold is lifted
// here because a thread still waiting in Serve would never be joined, and the lock is dropped
// before the join because Serve needs it to finish.
void TestGuide::Stop() {
  {
    std::lock_guard<std::mutex> l(mu_);
    if (stopping_) return;
    stopping_ = true;
    held_ = false;
    cv_.notify_all();
  }
  if (listen_ >= 0) ::shutdown(listen_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
  ::unlink(path_.c_str());
}

void TestGuide::Serve() {
  for (;;) {
    pollfd pf{listen_, POLLIN, 0};
    // The 50 ms limit brings the loop back to the stopping_ check even when no client comes.
    if (::poll(&pf, 1, 50) < 0) return;
    {
      std::lock_guard<std::mutex> l(mu_);
      if (stopping_) return;
    }
    if (!(pf.revents & POLLIN)) continue;
    int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    uint8_t buf[256];
    ssize_t n = ::recv(c, buf, sizeof buf, 0);
    Report r;
    if (n > 0 && px::guide::ParsePacket(buf, static_cast<int32_t>(n), &r.packet)) {
      ReadRecord(&r);
      int32_t answer;
      {
        std::unique_lock<std::mutex> l(mu_);
        // Stored before the wait, so Reports shows a held request and Waiting counts it.
        reports_.push_back(r);
        ++waiting_;
        cv_.wait(l, [this] { return !held_; });
        --waiting_;
        // Read after the wait, so an answer set during a hold is the one sent.
        answer = answer_;
      }
      uint8_t a[4];
      // Lowest byte first: 258 goes out as 2, 1, 0, 0.
      for (int i = 0; i < 4; ++i) a[i] = static_cast<uint8_t>(static_cast<uint32_t>(answer) >> (8 * i));
      ::send(c, a, sizeof a, MSG_NOSIGNAL);
    }
    ::close(c);
  }
}

}  // namespace pxtest
