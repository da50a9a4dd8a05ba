// The P/N STATUS enter handlers on MCDU 1 linked in: each takes its own
// part-number text out of the host's area, whose four texts stand back to
// back with no terminator.
#include <cstring>
#include <string>

#include "fixture.h"
#include "mcdu/handlers.h"

namespace {

using PartNumbers = McduEngine;

TEST_F(PartNumbers, EachPageTakesItsOwnTextOfAnUnterminatedArea) {
  // 54 letters, no zero byte anywhere.
  char* area = reinterpret_cast<char*>(&Hr().szPartNo);
  static_assert(sizeof(PartNoTexts) == 54);
  for (int k = 0; k < 54; ++k) area[k] = static_cast<char>('A' + k % 26);
  const std::string all(area, 54);
  struct Case {
    int32_t (*handler)(int32_t);
    size_t at, len;
  } cases[] = {
      {mcdu::InitPnStatus2, 0, 14}, {mcdu::InitPnStatus4, 14, 14},
      {mcdu::InitPnStatus5, 28, 13}, {mcdu::InitPnStatus6, 41, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    std::memset(S().Own.szText[0], 'x', sizeof S().Own.szText[0]);
    EXPECT_EQ(c.handler(0), -1);
    EXPECT_EQ(std::string(S().Own.szText[0]), all.substr(c.at, c.len));
    EXPECT_EQ(S().Own.Text[0].lState, FIELD_VALUE);
    EXPECT_EQ(S().Own.Text[0].lEntered, 0);
  }
}

TEST_F(PartNumbers, AShortTextStopsAtItsZeroByte) {
  char* area = reinterpret_cast<char*>(&Hr().szPartNo);
  std::memset(area, 'Z', 54);
  std::memcpy(area + 14, "PN-2\0", 5);
  mcdu::InitPnStatus4(0);
  EXPECT_STREQ(S().Own.szText[0], "PN-2");
}

TEST_F(PartNumbers, XloadNamesTheSideOfThePilot) {
  Hr().lPilotSide = 0;
  mcdu::InitPnXload(0);
  EXPECT_STREQ(S().Own.szText[0], "FMS1");
  Hr().lPilotSide = 1;
  mcdu::InitPnXload(0);
  EXPECT_STREQ(S().Own.szText[0], "FMS2");
}

}  // namespace
