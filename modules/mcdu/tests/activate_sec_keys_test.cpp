// ACTIVATE SEC on MCDU 1's keys, in each edition, with the aircraft parked
// at XAOR and its IRS aligned there: a secondary plan from another airport
// made active asks for the alignment again (INIT's ALIGN IRS prompt, and the
// message as INIT is left); one from the same airport does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"

namespace activate_sec_keys {

struct Rig {
  Rig() : rig(navdb::SampleNavDb()) {}
  pxtest::McduPageRig rig;
  int32_t Page() { return rig.Mcdu(0).lCurPage; }
  bool Keys(const std::string& keys) { return rig.Keys(0, keys, 2); }
  bool Enter(const std::string& text, const std::string& key) { return rig.Type(0, text) && Keys(key); }
  // INIT's 3R prompt: line 7, columns 15 to 23.
  std::string Prompt3R() { return rig.Cols(0, 7, 15, 23); }
};

TEST(ActivateSecKeys, AnotherOriginAsksForTheIrsAlignment) {
  const struct {
    const char* szSecPair;
    const char* szFromTo;  // INIT 1R once the secondary plan is active
    bool bAlign;
  } cases[] = {
      {"XADS/XAOR", "XADS/XAOR", true},
      {"XAOR/XADS", "XAOR/XADS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szSecPair);
    Rig r;
    pxtest::McduPageRig& rig = r.rig;
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    rig.Idle(1);
    // INIT: the city pair, back from its route list (6L), ALIGN IRS (3R).
    ASSERT_TRUE(r.Keys("<INIT><CLR>") && r.Enter("XAOR/XADS", "<1R>") && r.Keys("<6L>")) << rig.Dump(0);
    ASSERT_EQ(r.Page(), mcdu::PAGE_INIT_A) << rig.Dump(0);
    ASSERT_EQ(r.Prompt3R(), "ALIGN IRS") << rig.Dump(0);
    ASSERT_TRUE(r.Keys("<3R>")) << rig.Dump(0);
    ASSERT_EQ(r.Prompt3R(), "         ") << rig.Dump(0);
    // SEC INDEX, SEC INIT: the other pair, back from its route list.
    ASSERT_TRUE(r.Keys("<SEC F-PLN><1R>") && r.Enter(c.szSecPair, "<1R>") && r.Keys("<6L>")) << rig.Dump(0);
    // SEC INDEX, ACTIVATE SEC (4L), then INIT.
    ASSERT_TRUE(r.Keys("<SEC F-PLN><4L><INIT>")) << rig.Dump(0);
    ASSERT_EQ(r.Page(), mcdu::PAGE_INIT_A) << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 3, 16, 24), c.szFromTo) << rig.Dump(0);
    EXPECT_EQ(r.Prompt3R(), c.bAlign ? "ALIGN IRS" : "         ") << rig.Dump(0);
    // leaving INIT: the message while the alignment is wanted
    ASSERT_TRUE(r.Keys("<F-PLN>")) << rig.Dump(0);
    EXPECT_EQ(rig.Scratchpad(0).find("ALIGN IRS") != std::string::npos, c.bAlign) << rig.Dump(0);
    if (!c.bAlign) continue;
    // aligned again: the prompt goes
    ASSERT_TRUE(r.Keys("<CLR><INIT><3R>")) << rig.Dump(0);
    EXPECT_EQ(r.Prompt3R(), "         ") << rig.Dump(0);
  }
}

}  // namespace activate_sec_keys
