// Ports over a pseudo-terminal pair standing for COM1, and a plain file for
// LPT1. Time-outs and drains run on a clock that jumps at every reading, so
// no test waits them out.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fmgs/fmgsrun.h"
#include "px/clock.h"
#include "pxtest/test_host.h"

namespace {

// Every reading of the tick moves it on by `step` milliseconds.
class JumpingClock : public px::ManualClock {
 public:
  // With 0 the tick stands still; with 500, four readings move it on by two seconds without any
  // real waiting.
  uint32_t step = 0;
  uint32_t TickMs() override {
    // The old value is returned and the step applied afterwards: from a tick of 0 with a step of
    // 500, three readings give 0, 500 and 1000.
    uint32_t t = tick;
    tick += step;
    return t;
  }
};

// The count includes the two dot entries and the descriptor that opendir itself uses, so only the
// difference between two calls has a meaning.
int OpenFds() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

// The test holds the master end of the pseudo-terminal and plays the far device, while the host
// opens the slave end by its path as COM1.
class Ports : public ::testing::Test {
 protected:
  void SetUp() override {
    px::SetClockSource(&clock_);
    // Non-blocking, so that reading an empty line returns at once instead of stopping the test.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    // The slave end can be opened only after grantpt and unlockpt, so both come before its path is
    // given to the host.
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::ptsname(master_);
    printer_ = dir_ / "printer.out";
    // The printer file has to exist beforehand, because opening a port does not create its file.
    ASSERT_TRUE(pxtest::WriteFile(printer_, ""));
    ASSERT_TRUE(pxtest::WriteFile(dir_ / "plain.txt", ""));
    // COM2 names a path that does not exist and COM3 a plain file that is no terminal;
    // OpeningErrors relies on both.
    ASSERT_TRUE(pxtest::WriteFile(dir_ / "FMGS.INI", "[PORTS]\r\nCOM1=" + slave_ +
                                                         "\r\nCOM2=" + dir_.Path() +
                                                         "/missing\r\nCOM3=" + dir_.Path() +
                                                         "/plain.txt\r\nLPT1=" + printer_ +
                                                         "\r\n"));
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path());
    ASSERT_EQ(host_->Start(), 0);
  }
  void TearDown() override {
    clock_.step = 1000;  // closing drains whatever is left at once
    // The ports are closed while the host, the moving clock and the far end still exist, as the
    // drains need them.
    for (int32_t port = 1; port <= 11; ++port) Fmgs00IniPort(PORT_CLOSE, 7, port, 0, 0, 0, 0, 0, 0);
    host_.reset();
    px::SetClockSource(nullptr);
    // A test that has closed the master itself sets it to -1, so the same descriptor is not closed
    // twice.
    if (master_ >= 0) ::close(master_);
  }

  // In mode 1 a write without a time-out waits in a queue for the next cycles; in mode 0 it goes
  // out at once.
  int32_t OpenCom1(int32_t mode) { return Fmgs00IniPort(PORT_OPEN, 7, 1, 9600, 0, 8, 0, 0, mode); }
  int32_t Write(int32_t port, const std::string& bytes, int32_t timeout = 0) {
    // The same parameter receives the bytes of a read, so it is not const; the cast is there for
    // that reason.
    return Fmgs00LecEcrPort(PORT_WRITE, port, const_cast<char*>(bytes.data()),
                            static_cast<int32_t>(bytes.size()), nullptr, timeout);
  }
  // Everything the far end can read now.
  std::string Drain() {
    std::string out;
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      // An empty line gives -1 on the non-blocking master and ends the loop as well, so a caller
      // may get only part of what is still on its way.
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  static std::string Pattern(size_t n, int seed) {
    std::string s(n, '\0');
    // Seed 3 gives 3, 10, 17 and so on, and the sequence repeats after 251 bytes. A lost block of
    // 4096 bytes shifts it by 80, so the loss shows in the comparison, as does any control byte
    // that the line alters.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + seed) % 251);
    return s;
  }
  bool Board(const std::string& line) const {
    return host_->Events().find(line) != std::string::npos;
  }

  pxtest::TempDir dir_;
  JumpingClock clock_;
  std::unique_ptr<pxtest::TestHost> host_;
  int master_ = -1;
  std::string slave_, printer_;
};

TEST_F(Ports, QueuedWriteLeavesOverLaterCycles) {
  ASSERT_EQ(OpenCom1(1), 0);
  const std::string data = Pattern(10000, 3);
  ASSERT_EQ(Write(1, data), 0);
  EXPECT_EQ(Drain(), "");  // nothing leaves before the next cycle

  std::string got;
  int cycles = 0;
  while (got.size() < data.size() && cycles < 100) {
    host_->Cycle();
    ++cycles;
    std::string piece = Drain();
    EXPECT_LE(piece.size(), 4096u);
    got += piece;
  }
  EXPECT_EQ(got, data);
  // At 4096 bytes a cycle at most, 10000 bytes need at least three cycles: 4096, 4096 and 1808.
  EXPECT_GE(cycles, 3);
}

TEST_F(Ports, FullDeviceHoldsNoCycleAndOverflowGives1009) {
  ASSERT_EQ(OpenCom1(1), 0);
  // Fill the line so that the device takes nothing more.
  int filler = ::open(slave_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'F');
  size_t filled = 0;
  // The line moves bytes on behind the scenes: fill until it stays full.
  for (;;) {
    ssize_t n = ::write(filler, block.data(), block.size());
    if (n > 0) {
      filled += static_cast<size_t>(n);
      continue;
    }
    pollfd p{filler, POLLOUT, 0};
    // A result of 0 means that the line offered no room for 50 ms of real time; otherwise writing
    // is tried again.
    if (::poll(&p, 1, 50) == 0) break;
  }
  ::close(filler);

  // These 20000 bytes fill the queue completely, so a single further byte finds no room.
  const std::string data = Pattern(20000, 5);
  ASSERT_EQ(Write(1, data), 0);
  host_->Cycle(50);  // every cycle returns although nothing leaves

  // No room left in the queue, and the device does not drain within 20 s.
  clock_.step = 5000;
  EXPECT_EQ(Write(1, "X"), ERR_PORT_WRITE);
  EXPECT_EQ(Write(1, Pattern(20001, 0)), ERR_PORT_WRITE);  // larger than the whole queue
  clock_.step = 0;

  // Once the far end reads, the queue leaves intact.
  std::string got;
  // Reading comes first in each round, since it makes the room on the line that the next cycle can
  // fill.
  for (int i = 0; i < 200 && got.size() < filled + data.size(); ++i) {
    got += Drain();
    host_->Cycle();
  }
  got += Drain();
  ASSERT_EQ(got.size(), filled + data.size());
  // The filler entered the line first, so the queued data starts right behind it. The exact length
  // also shows that the two refused writes left no byte behind.
  EXPECT_EQ(got.substr(filled), data);
  EXPECT_EQ(Write(1, "X"), 0);
}

TEST_F(Ports, ReadWithAndWithoutTimeOut) {
  ASSERT_EQ(OpenCom1(1), 0);
  char buf[16] = {};
  // The value 99 shows that the count is set to 0 even when nothing arrives.
  uint32_t count = 99;

  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 5, &count, 0), 0);
  EXPECT_EQ(count, 0u);

  clock_.step = 500;
  count = 99;
  // The same empty line that gave 0 without a time-out is an error once a time-out has run out.
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 5, &count, 2), ERR_PORT_EMPTY);
  EXPECT_EQ(count, 0u);

  ASSERT_EQ(::write(master_, "ABCDE", 5), 5);
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 5, &count, 2), 0);
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(std::string(buf, 5), "ABCDE");

  // Fewer bytes than asked before the time-out: what came.
  ASSERT_EQ(::write(master_, "XY", 2), 2);
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 10, &count, 1), 0);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(std::string(buf, 2), "XY");

  ASSERT_EQ(::write(master_, "Q", 1), 1);
  clock_.step = 0;
  // Without a time-out a read returns what is there, here 1 byte of the 10 asked for, and succeeds
  // even though the clock stands still.
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 10, &count, 0), 0);
  EXPECT_EQ(count, 1u);
}

TEST_F(Ports, ReadEndsWhenTheLineHangsUp) {
  ASSERT_EQ(OpenCom1(1), 0);
  ASSERT_EQ(::write(master_, "AB", 2), 2);
  char buf[8];
  uint32_t count = 0;
  // The two bytes are read first, so nothing is pending when the line hangs up.
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 2, &count, 0), 0);
  ASSERT_EQ(count, 2u);
  ::close(master_);
  master_ = -1;
  clock_.step = 100;
  // A read that missed the hang-up would run into its time-out and return ERR_PORT_EMPTY instead.
  EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, 1, buf, 8, &count, 5), ERR_PORT_READ);
}

TEST_F(Ports, DirectWriteAndCloseFlushTheQueueFirst) {
  ASSERT_EQ(OpenCom1(1), 0);
  ASSERT_EQ(Write(1, "AAA"), 0);
  ASSERT_EQ(Write(1, "BBB", 1), 0);  // a time-out makes it direct
  // No cycle has run, so the queued AAA can only have been sent by the direct write, and it must
  // come first to keep the order.
  EXPECT_EQ(Drain(), "AAABBB");

  const std::string data = Pattern(5000, 1);
  ASSERT_EQ(Write(1, data), 0);
  // Closing sends the queued 5000 bytes without a cycle; once closed, the port counts as
  // undefined.
  EXPECT_EQ(Fmgs00IniPort(PORT_CLOSE, 7, 1, 0, 0, 0, 0, 0, 0), 0);
  std::string got;
  for (int i = 0; i < 10 && got.size() < data.size(); ++i) got += Drain();
  EXPECT_EQ(got, data);
  EXPECT_EQ(Write(1, "C"), ERR_PORT_UNDEFINED);

  // Plain mode writes at once.
  ASSERT_EQ(OpenCom1(0), 0);
  ASSERT_EQ(Write(1, "PLAIN"), 0);
  EXPECT_EQ(Drain(), "PLAIN");
}

TEST_F(Ports, ParallelPortWithoutLineSettings) {
  // Baud rate and byte size are 0, and the port opens all the same, because no line settings apply
  // to the printer.
  ASSERT_EQ(Fmgs00IniPort(PORT_OPEN, 7, 11, 0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(Write(11, "PAGE 1\n"), 0);
  EXPECT_EQ(Fmgs00IniPort(PORT_CLOSE, 7, 11, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(pxtest::ReadFile(printer_), "PAGE 1\n");

  std::remove(printer_.c_str());
  EXPECT_EQ(Fmgs00IniPort(PORT_OPEN, 7, 11, 0, 0, 0, 0, 0, 0), ERR_PORT);
  // The message counts ports by number, so LPT1, which is port 11, appears as COM11.
  EXPECT_TRUE(Board("1007   ==> Problem in port COM11.\n"));
  EXPECT_FALSE(pxtest::FileExists(printer_));  // never created
}

TEST_F(Ports, OpeningErrors) {
  struct Case {
    int32_t code, port, byteSize, result;
    const char* line;
  };
  // Ports 0, 12 and -3 lie outside the range 1 to 11. The last row uses the working COM1, and only
  // its byte size of 9 is refused.
  const Case cases[] = {
      {PORT_OPEN, 0, 8, ERR_PORT_UNDEFINED, "1000   ==> Port COM0 is not defined.\n"},
      {PORT_OPEN, 12, 8, ERR_PORT_UNDEFINED, "1000   ==> Port COM12 is not defined.\n"},
      {PORT_CLOSE, -3, 8, ERR_PORT_UNDEFINED, "1000   ==> Port COM-3 is not define.\n"},
      {PORT_OPEN, 2, 8, ERR_PORT, "1007   ==> Problem in port COM2.\n"},
      {PORT_OPEN, 3, 8, ERR_PORT,
       "1007   ==> Problem with the current settings for a given communications device for "
       "COM3.\n"},
      {PORT_OPEN, 1, 9, ERR_PORT,
       "1007   ==> Problem with a configuration of the communications device for COM1.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Fmgs00IniPort(c.code, 7, c.port, 9600, 0, c.byteSize, 0, 0, 1), c.result);
    EXPECT_TRUE(Board(c.line)) << host_->Events();
  }
  // None of them left a port open.
  char buf[4];
  uint32_t count = 0;
  for (int32_t port : {0, 1, 2, 3, 11, 12})
    EXPECT_EQ(Fmgs00LecEcrPort(PORT_READ, port, buf, 4, &count, 0), ERR_PORT_UNDEFINED) << port;
}

TEST_F(Ports, OpeningAgainClosesTheOldDevice) {
  const int before = OpenFds();
  ASSERT_EQ(OpenCom1(1), 0);
  EXPECT_EQ(OpenFds(), before + 1);
  ASSERT_EQ(OpenCom1(1), 0);
  // Still one more than at the beginning: if the first descriptor had been kept, the count would
  // be before + 2.
  EXPECT_EQ(OpenFds(), before + 1);
  ASSERT_EQ(Write(1, "Z", 1), 0);
  EXPECT_EQ(Drain(), "Z");
  EXPECT_EQ(Fmgs00IniPort(PORT_CLOSE, 7, 1, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(OpenFds(), before);
}

TEST_F(Ports, LineSettings) {
  struct Case {
    int32_t baud, parity, byteSize, stopBits, handshake, result;
  };
  // Each refused row changes one value of the first row: baud rate 12345, parity 5, stop bits 3 or
  // byte size 4.
  const Case cases[] = {
      {9600, 0, 8, 0, 0, 0},      {19200, 2, 7, 2, 1, 0},    {4800, 1, 7, 0, 0, 0},
      {1200, 3, 8, 0, 0, 0},      {1200, 4, 8, 0, 0, 0},     {300, 0, 5, 1, 0, 0},
      {12345, 0, 8, 0, 0, ERR_PORT}, {9600, 5, 8, 0, 0, ERR_PORT}, {9600, 0, 8, 3, 0, ERR_PORT},
      {9600, 0, 4, 0, 0, ERR_PORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " " << c.parity << " " << c.byteSize << " "
                                    << c.stopBits);
    EXPECT_EQ(Fmgs00IniPort(PORT_OPEN, 7, 1, c.baud, c.parity, c.byteSize, c.stopBits,
                            c.handshake, 1),
              c.result);
    // Closing after each row makes the next one open the device afresh. The result is not checked,
    // since a refused row leaves nothing open.
    Fmgs00IniPort(PORT_CLOSE, 7, 1, 0, 0, 0, 0, 0, 0);
  }
}

}  // namespace
