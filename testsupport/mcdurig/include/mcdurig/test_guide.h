// A guide program for the tests: listens on an AF_UNIX SOCK_SEQPACKET
// socket in a folder of the test, and for each report reads the key record
// from the shared memory, keeps the packet and answers. An answer can be
// held until the test releases it.
//
//   pxtest::TestGuide guide(dir);            // listening on guide.Path()
//   host.lGuidedMode = 1; host.hGuideWnd = const_cast<char*>(guide.Path().c_str());
//   ... keys ...;  guide.Reports()[0].lClass == 1
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pxtest {

class TestGuide {
 public:
  struct Report {
    // the record as the guide found it
    uint16_t uOne0 = 0, uOne1 = 0, uClass = 0;
    uint32_t uKey = 0, uRecordToken = 0;
    // the packet
    uint32_t uMessage = 0;
    int32_t lWParam = 0, lLParam = 0;
    uint16_t uToken = 0;
    std::string text;
  };

  explicit TestGuide(const std::string& dir);
  ~TestGuide();
  TestGuide(const TestGuide&) = delete;
  TestGuide& operator=(const TestGuide&) = delete;

  const std::string& Path() const { return path_; }
  // The answer of the next reports (1 at start).
  void SetAnswer(int32_t lAnswer);
  // Held: each report waits for Release() before its answer goes.
  void Hold(bool bHold);
  void Release();
  // Blocks until `n` reports have come in.
  void WaitReports(size_t n);
  std::vector<Report> Reports();
  // Stops listening and closes the socket (the guide has gone).
  void Stop();

 private:
  void Serve();
  std::string path_;
  int listen_ = -1;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<Report> reports_;
  int32_t answer_ = 1;
  bool hold_ = false;
  int32_t released_ = 0;
  bool stop_ = false;
};

}  // namespace pxtest
