// The headless driver's core: drawing into the grid, the dump, the key
// scripts and the key queue.
#include "mcduv/screen.h"

#include <gtest/gtest.h>

namespace {

// Follows one grid through drawing, emptying and clearing, so later expectations depend on the
// earlier Text calls.
TEST(Screen, RunsAreDrawnCutAtTheLineEndAndDumped) {
  mcduv::Screen s;
  // 0xC1 is 'A' (0x41) with the large-font bit 0x80 set.
  s.Text(MCDU_WHITE, 1, 1, "\xC1/C STATUS");  // 'A' in the large font
  s.Text(MCDU_AMBER, 20, 14, "ABCDEFGH");      // five columns left
  s.Text(MCDU_CYAN, 25, 2, "X");               // outside: nothing
  s.Text(MCDU_GREEN, 1, 15, "X");
  const char glyphs[] = {16, 17, 18, 19, 23, 24, 25, 1, 0};
  s.Text(MCDU_MAGENTA, 1, 3, glyphs);
  EXPECT_EQ(s.TextLine(1), "A/C STATUS              ");
  // The space between the words was drawn, so it has a 'b'; the 14 cells after the run were not.
  EXPECT_EQ(s.AttrLine(1), "Bbbbbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7");
  EXPECT_EQ(s.TextLine(14), "                   ABCDE");
  // Code 1 has no glyph and is below 0x20, hence the '?'.
  EXPECT_EQ(s.TextLine(3).substr(0, 8), "|^{}\xB0#@?");
  EXPECT_EQ(s.AttrLine(3).substr(0, 8), "mmmmmmmm");
  EXPECT_EQ(s.TextLine(2), std::string(24, ' '));
  s.Text(0, 2, 1, "  ");  // colour 0 empties
  EXPECT_EQ(s.TextLine(1), "A   STATUS              ");
  // The literal is split because "\xB7b" would be read as a single hex escape.
  EXPECT_EQ(s.AttrLine(1).substr(0, 4), "B\xB7\xB7" "b");
  // The two runs outside the grid are counted too.
  EXPECT_EQ(s.GetCounts().lText, 6);
  const std::string dump = s.Dump();
  EXPECT_EQ(dump.size(), 28u * 25u);
  EXPECT_EQ(dump.substr(0, 25), "A   STATUS              \n");
  s.Clear();
  EXPECT_EQ(s.TextLine(1), std::string(24, ' '));
  EXPECT_EQ(s.GetCounts().lClear, 1);
}

TEST(Screen, ColoursHaveTheirLetters) {
  mcduv::Screen s;
  const int32_t colours[] = {2, 3, 4, 5, 6, 7, 8, 0, 9};
  for (int32_t i = 0; i < 9; ++i) {
    // Odd positions get the large-font bit, so the expected letters alternate between small and
    // capital.
    const char text[2] = {static_cast<char>('A' | (i % 2 ? 0x80 : 0)), 0};
    s.Text(colours[i], i + 1, 5, text);
  }
  // Colour 9 has no letter and gives '?', though its cell is not empty.
  EXPECT_EQ(s.AttrLine(5).substr(0, 9), "vCrMjBa\xB7?");  // colour 0 draws nothing
}

TEST(Screen, ScriptsSendLowerCaseLettersAndNamedKeys) {
  struct Case {
    const char* script;
    std::vector<int32_t> keys;
  } cases[] = {
      {"XAAA/xbbb", {'x', 'a', 'a', 'a', '/', 'x', 'b', 'b', 'b'}},
      {"<1L><6L><1R><6R>", {'A', 'F', 'G', 'L'}},
      {"<K12><K13><K14><K15>", {'Z', '\\', '[', ']'}},
      {"<INIT><init><F-PLN><RAD NAV><SEC F-PLN><MCDU MENU>", {'P', 'P', 'R', 'S', 'U', 'W'}},
      {"<DIR><PROG><PERF><DATA><FUEL PRED><AIRPORT>", {'M', 'N', 'O', 'Q', 'T', 'X'}},
      {"<CLR><CLR HELD><OVFY><OFF><ON>", {'#', '$', '@', ')', '('}},
      {"<V><Y><<>1+", {'V', 'Y', '<', '1', '+'}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Fresh for each case, as ParseScript appends to what the vector holds.
    std::vector<int32_t> keys;
    std::string error;
    EXPECT_TRUE(mcduv::ParseScript(c.script, &keys, &error)) << c.script << ": " << error;
    EXPECT_EQ(keys, c.keys) << c.script;
  }
}

// Two keys are queued first, so the final count shows that none of the refused scripts added any,
// not even the valid "cd<INIT>" ahead of the bad name.
TEST(Screen, ScriptWithAnUnknownKeyIsRefusedWhole) {
  mcduv::Screen s;
  ASSERT_TRUE(s.PushScript("ab", nullptr));
  std::string error;
  EXPECT_FALSE(s.PushScript("cd<INIT><NEXT PAGE>ef", &error));
  EXPECT_EQ(error, "unknown key <NEXT PAGE>");
  // With no closing bracket, the message shows the name without one.
  EXPECT_FALSE(s.PushScript("x<1L", &error));
  EXPECT_EQ(error, "unknown key <1L");
  EXPECT_FALSE(s.PushScript("<>", &error));
  EXPECT_EQ(error, "unknown key <>");
  EXPECT_EQ(s.PendingKeys(), 2u);
}

TEST(Screen, OneKeyACallAndTheFlagOnce) {
  mcduv::Screen s;
  s.PushScript("a<CLR>", nullptr);
  s.RaiseFlag();
  // Starting at -1 makes a returned 0 distinguishable from a value never written.
  int32_t key = -1, flag = -1;
  s.GetKey(&key, &flag);
  EXPECT_EQ(key, 'a');
  EXPECT_EQ(flag, 1);
  s.GetKey(&key, &flag);
  EXPECT_EQ(key, '#');
  EXPECT_EQ(flag, 0);
  // The queue is empty by now, and 0 stands for no key.
  s.GetKey(&key, &flag);
  EXPECT_EQ(key, 0);
}

TEST(Screen, LampsStartsAndCounts) {
  mcduv::Screen s;
  s.Lamp(MCDU_LAMP_1001, MCDU_LAMP_ON);
  s.Lamp(MCDU_LAMP_DISPLAY, MCDU_LAMP_OFF);
  s.Lamp(1004, MCDU_LAMP_ON);  // no such lamp
  EXPECT_EQ(s.LampState(mcduv::LampIndex(MCDU_LAMP_1001)), 1);
  EXPECT_EQ(s.LampState(mcduv::LampIndex(MCDU_LAMP_DISPLAY)), 0);
  // A lamp not commanded yet reads -1, distinct from the 0 of a lamp switched off.
  EXPECT_EQ(s.LampState(mcduv::LampIndex(MCDU_LAMP_1000)), -1);
  EXPECT_EQ(mcduv::LampIndex(1004), -1);
  s.Show(MCDU_SHOW_FULL);
  s.Show(MCDU_SHOW_PARTIAL);
  s.Show(MCDU_SHOW_PARTIAL);
  EXPECT_EQ(s.GetCounts().lShowFull, 1);
  EXPECT_EQ(s.GetCounts().lShowPartial, 2);
  s.FailNextStart(7);
  // The forced 7 is used up here, so the next start returns 0.
  EXPECT_EQ(s.Start(3, 4), 7);
  EXPECT_EQ(s.Start(5, 6), 0);
  int32_t w0 = 0, w1 = 0;
  // The second start's words replace the first's, 5 and 6 instead of 3 and 4, and the failed start
  // is still counted below.
  EXPECT_TRUE(s.WordsSeen(&w0, &w1));
  EXPECT_EQ(w0, 5);
  EXPECT_EQ(w1, 6);
  EXPECT_EQ(s.GetCounts().lStarts, 2);
}

}  // namespace
