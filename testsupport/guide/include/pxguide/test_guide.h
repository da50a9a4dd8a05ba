// A guide program for tests, on a thread of the test: listens on a socket
// path, and for each report keeps the packet and the shared-memory record
// as it found them, then answers (or holds its answer until released).
#pragma once
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "px/guide.h"

namespace pxtest {

class TestGuide {
 public:
  struct Report {
    px::guide::Packet packet;
    uint16_t uOne[2] = {};  // record offsets 0 and 2
    uint16_t uClass = 0;    // offset 4
    int32_t lKey = 0;       // offset 8
    uint32_t uToken = 0;    // offset 12
  };
  explicit TestGuide(std::string path);
  ~TestGuide();
  TestGuide(const TestGuide&) = delete;
  TestGuide& operator=(const TestGuide&) = delete;

  const std::string& Path() const { return path_; }
  void SetAnswer(int32_t lAnswer);
  // While held, a report waits for Release() before it is answered.
  void Hold();
  void Release();
  // Reports received so far (a copy), and how many wait for their answer.
  std::vector<Report> Reports();
  int32_t Waiting();
  // Stops listening and removes the socket.
  void Stop();

 private:
  void Serve();
  std::string path_;
  int listen_ = -1;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Report> reports_;
  int32_t answer_ = 1;
  bool held_ = false;
  bool stopping_ = false;
  int32_t waiting_ = 0;
};

}  // namespace pxtest
