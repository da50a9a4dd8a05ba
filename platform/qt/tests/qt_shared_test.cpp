/*
 * Checks that Windows-1252 text converts to and from QString, and that a message hook receives the
 * message and supplies its answer.
 */
#include <gtest/gtest.h>

#include "pxqt/messages.h"
#include "pxqt/text1252.h"

using namespace px::qt;

TEST(Text1252, HighBytesMapBothWays) {
  // Euro sign, degree sign, Z caron, a byte Windows-1252 leaves undefined.
  std::string bytes = "\x80\xB0\x8E\x81";
  QString s = FromCp1252(bytes);
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(s[0].unicode(), 0x20AC);
  EXPECT_EQ(s[1].unicode(), 0xB0);
  EXPECT_EQ(s[2].unicode(), 0x17D);
  // The undefined byte becomes the code point of equal value, so the round trip below can restore
  // it.
  EXPECT_EQ(s[3].unicode(), 0x81);
  EXPECT_EQ(ToCp1252(s), bytes);
  EXPECT_EQ(ToCp1252(QString::fromUtf8("\xE2\x88\x9E")), "?");  // no byte for infinity
}

TEST(MessageHook, TakesTheBoxAndAnswersForIt) {
  std::vector<Message> seen;
  SetMessageHook([&](const Message& m) {
    seen.push_back(m);
    return Answer::No;
  });
  Answer a = ShowMessage(nullptr, {"Caption", MessageIcon::Question, Buttons::YesNo, "Sure ?"});
  // The hook holds a reference to the local `seen`, so it is removed before the test ends.
  SetMessageHook(nullptr);
  EXPECT_EQ(a, Answer::No);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Caption");
  EXPECT_EQ(seen[0].text, "Sure ?");
  EXPECT_EQ(seen[0].buttons, Buttons::YesNo);
}
