// The revision pages on the page rig: plans built element by element in
// PLANNER (in process), the revised element set as the F-PLN page leaves it,
// and screen reads by column. Lines are in the page notation ({hh} a glyph,
// "·" an empty cell).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "navconv/schema.h"
#include "planner/plan_build.h"

namespace revtest {

constexpr int32_t kLatRev = 66, kDepartures = 68, kArrival = 69, kTmpyA = 70, kVias = 72, kHold = 75,
                  kFplnA = 64, kOffset = 81, kSecFplnA = 86, kSecLatRev = 89, kSecHold = 91, kAltn = 98,
                  kAirways = 108, kFixInfo = 118, kSecAirways = 124;
// Element types and leg kinds of the A330/A340 plans.
constexpr int32_t kWpt = 2, kOrigin = 11, kDest = 12, kHoldElt = 13, kDisco = 15;

class RevisionPages : public ::testing::Test {
 protected:
  virtual navdb::NavDb Db() { return navdb::SampleNavDb(); }
  // One MCDU; tests of the refresh that the other MCDU's changes bring
  // take two.
  virtual pxtest::McduPageRig::Options Opts() {
    pxtest::McduPageRig::Options o;
    o.bSecondMcdu = false;
    return o;
  }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>(Db(), Opts());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
  }
  SPlanner& Pl() { return rig_->Planner(); }
  FPLN& Primary() { return Pl().PrimaryFPLN; }

  // An element appended to a plan, in the main route, with an ICAO code.
  EleFpln* Elt(FPLN& p, int32_t lType, const char* szIdent, double dLat = 2700.0, double dLong = 300.0,
               const char* szIcao = "XA") {
    EleFpln* e = pxtest::Add(p, lType, szIdent, dLat, dLong);
    if (!e) return nullptr;
    std::snprintf(e->szIcao, sizeof e->szIcao, "%s", szIcao);
    e->lTypeRte = 1;
    return e;
  }
  // The plan emptied of the elements it starts with.
  void Empty(FPLN& p) {
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
  }
  // XAOR, XWA01, XADS on a plan with FROM/TO and an alternate.
  void CityPlan(FPLN& p, const char* szAltn = "XADU") {
    Empty(p);
    std::snprintf(p.szFrom, sizeof p.szFrom, "XAOR");
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "XADS");
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    std::snprintf(p.szAltn, sizeof p.szAltn, "%s", szAltn);
    Elt(p, kOrigin, "XAOR", 2700.0, 300.0);
    Elt(p, kWpt, "XWA01", 2740.0, 300.0);
    Elt(p, kDest, "XADS", 2820.0, 300.0);
  }
  // The alternate's route after the destination (its route parts: the
  // destination as its origin, then XADU), which ENABLE ALTN flies to.
  void AltnRoute(FPLN& p) {
    if (EleFpln* o = Elt(p, kOrigin, "XADS", 2820.0, 300.0)) o->lTypeRte = 9;
    if (EleFpln* d = Elt(p, kDest, "XADU", 2730.0, 299.75)) d->lTypeRte = 15;
  }
  // The page of a side opened on element i of the plan it shows.
  void Open(int32_t i, int32_t page = kLatRev, int32_t side = 0, FPLN* plan = nullptr) {
    FPLN& p = plan ? *plan : Primary();
    ASSERT_LT(i, p.lNbL);
    ASSERT_TRUE(rig_->Revise(side, i, p.L[i]->lId, page)) << rig_->Host().Events();
    ASSERT_EQ(rig_->Mcdu(side).lCurPage, page);
  }

  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  // Whether a text stands at a line and column.
  bool At(int32_t line, int32_t col, const std::string& text, int32_t side = 0) {
    int32_t cells = 0;
    for (size_t k = 0; k < text.size(); ++k, ++cells)
      if (text[k] == '{') k += 3;
    return Cols(line, col, col + cells - 1, side) == text;
  }
  // A key, then the scratchpad message (and CLR when there is one).
  std::string Press(const std::string& key, int32_t side = 0) {
    EXPECT_TRUE(rig_->Keys(side, key));
    const std::string pad = Pad(side);
    if (!pad.empty()) rig_->Keys(side, "<CLR>");
    return pad;
  }
  // The scratchpad's 22 columns, without the empty cells after the text.
  std::string Pad(int32_t side = 0) {
    std::string pad = rig_->Scratchpad(side).substr(0, 22);
    while (!pad.empty() && pad.back() == ' ') pad.pop_back();
    return pad;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

}  // namespace revtest
