// The DATA pages on the page rig: both MCDUs on the headless drivers over
// PLANNER in process and DATABASE.so on a navigation database written for
// the test. Lines are read in the page notation ({hh} a glyph, "·" an empty
// cell); Cols cuts columns out of a line.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace {

class DataPages : public ::testing::Test {
 protected:
  void Start(const pxtest::McduPageRig::Options& o = {}, const navdb::NavDb& db = navdb::SampleNavDb()) {
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(db, o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t side : {0, 1}) {
      ASSERT_TRUE(rig_->Keys(side, "<INIT>"));
      if (!rig_->Scratchpad(side).empty()) ASSERT_TRUE(rig_->Keys(side, "<CLR>"));  // "A/C POSITION INVALID"
      ASSERT_EQ(rig_->Scratchpad(side), "");
    }
  }
  SDatabase& Db() { return rig_->Database(); }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  std::string Pad(int32_t side = 0) { return rig_->Scratchpad(side); }
  bool Keys(const std::string& k, int32_t side = 0) { return rig_->Keys(side, k); }
  // Text typed, then the key pressed.
  bool Enter(const std::string& text, const std::string& key, int32_t side = 0) {
    return rig_->Type(side, text) && rig_->Keys(side, key);
  }
  std::string Text(int32_t line, int32_t side = 0) { return rig_->Text(side, line); }
  // Columns from..to (1-based) of a line in the notation.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  // A pilot waypoint defined on NEW WAYPOINT and stored: ends on the stored list.
  void StoreWaypoint(const std::string& ident, const std::string& latLong) {
    ASSERT_TRUE(Keys("<DATA><K13><1R>"));
    if (Page() != 16) ASSERT_TRUE(Keys("<5R>"));  // NEW from the stored list
    ASSERT_EQ(Page(), 16);
    ASSERT_TRUE(Enter(ident, "<1L>"));
    ASSERT_TRUE(Enter(latLong, "<2L>"));
    ASSERT_EQ(Page(), 17) << Pad();
    ASSERT_TRUE(Keys("<6R>"));
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

}  // namespace
