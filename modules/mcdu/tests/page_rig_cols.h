// The revision-page tests' base: the page rig on the sample database with
// one MCDU (the revision pages' refresh on two MCDUs asks for the revised
// leg's search, which the F-PLN family supplies), the company route from
// XAOR to XADS, and screen lines cut into columns.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"

namespace {

class RevisionPageTest : public ::testing::Test {
 protected:
  void StartOneMcdu(pxtest::McduPageRig::Options o = {}, const navdb::NavDb& db = navdb::SampleNavDb()) {
    o.bSecondMcdu = false;
    rig_ = std::make_unique<pxtest::McduPageRig>(db, o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
  }
  // XAOR/XADS and its first company route into the primary plan.
  void RouteXaorXads() {
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_TRUE(rig_->Keys(0, "<6R>"));
    ASSERT_GT(Plan().lNbL, 3);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // "ALIGN IRS"
  }
  // Shows a page as another page's key would, PLANNER's side word written
  // as the shell writes it before MCDU 1 runs.
  void Open(int32_t page) {
    rig_->Planner().lMcduSide = 0;
    rig_->Mcdu(0).MajCurPage(page);
    rig_->Idle(1);
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, page);
    // The queued messages ("ALIGN IRS") taken off the scratchpad.
    for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_EQ(Scratch(), "");
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  static int32_t IndexOf(FPLN& p, const char* ident) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i] && std::strncmp(p.L[i]->szIdent, ident, 8) == 0) return i;
    return -1;
  }
  std::string Text(int32_t line) { return rig_->Text(0, line); }
  std::string Attr(int32_t line) { return rig_->Screen(0).Attr(line); }
  // Columns from..to (1-based) of a line in the notation: cells are single
  // characters, "{hh}" glyphs or the empty-cell mark.
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    const std::string t = Text(line);
    std::vector<std::string> cells;
    for (size_t k = 0; k < t.size();) {
      const size_t n = t[k] == '{' ? 4 : static_cast<unsigned char>(t[k]) == 0xC2 ? 2 : 1;
      cells.push_back(t.substr(k, n));
      k += n;
    }
    std::string out;
    for (int32_t c = from; c <= to && c <= static_cast<int32_t>(cells.size()); ++c) out += cells[c - 1];
    return out;
  }

  // The scratchpad: columns 1..22 of line 14 (a page's slew marks take
  // columns 23 and 24), the empty cells at the end trimmed.
  std::string Scratch() {
    std::string t = Cols(14, 1, 22);
    for (;;) {
      if (!t.empty() && t.back() == ' ') t.pop_back();
      else if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\xC2\xB7") == 0) t.resize(t.size() - 2);
      else break;
    }
    return t;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

}  // namespace
