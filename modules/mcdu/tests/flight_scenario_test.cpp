// A whole flight prepared on the keyboard of both MCDUs, from the first
// cycle: the MCDUs on their headless drivers, DATABASE.so on the sample
// navigation database, PLANNER with its predictions, the real MODELAV on the
// ground at XAOR and STEERER's stand-in, 0.5 s a cycle. The page families'
// own chains come in the order a crew works (INIT, F-PLN), then the DATA
// steps, and the flight ends with a save of every module and a restore.
// PLANNER's numbers are read as patterns; whole screens are compared with
// golden dumps at three points only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/plan_build.h"

namespace {

constexpr int32_t kInitA = 0, kInitB = 1, kFuelPred = 6, kPerfTakeOff = 7, kPerfClb = 8, kNewWpt = 16,
                  kNewWptLl = 17, kStoredWpts = 18, kAcStatusStored = 19, kRouteSelection = 63, kFplnA = 64,
                  kLatRev = 66, kDepartures = 68, kArrival = 69, kVertRev = 76, kProg = 77, kSecIndex = 78,
                  kSecInitA = 79, kSecFplnA = 86, kClbWind = 99,
                  kReport = 107;
constexpr const char* kDisco = "---F-PLN DISCONTINUITY--";
constexpr int32_t kPlanningCycles = 600;  // 5 minutes of scripted time for a prediction run
constexpr int32_t kPredRoundCycles = 24;  // 12 s: PLANNER's four prediction steps, the secondary's among them

// The message queue as the MCDU's state file holds it (a 5.0 file): five
// entries of colour, number and a 28-byte text from this offset.
constexpr size_t kOffQueue = 931, kQueueEntryBytes = 36, kQueueEntries = 5;

// A screen line cut into cells: "{hh}" glyphs and "·" are one cell each.
std::vector<std::string> Cells(const std::string& t) {
  std::vector<std::string> cells;
  for (size_t k = 0; k < t.size();) {
    size_t n = 1;
    if (t[k] == '{') n = 4;
    else if (static_cast<unsigned char>(t[k]) == 0xC2) n = 2;
    cells.push_back(t.substr(k, n));
    k += n;
  }
  return cells;
}

// A golden line against a screen line, cell by cell: '#' stands for a digit
// (PLANNER's numbers), '?' for any cell. Empty when they agree, else a note.
std::string Differs(const std::string& golden, const std::string& line) {
  const std::vector<std::string> g = Cells(golden), l = Cells(line);
  if (g.size() != l.size()) return "cells " + std::to_string(l.size()) + " for " + std::to_string(g.size());
  for (size_t k = 0; k < g.size(); ++k) {
    if (g[k] == "?" || g[k] == l[k]) continue;
    if (g[k] == "#" && l[k].size() == 1 && l[k][0] >= '0' && l[k][0] <= '9') continue;
    return "cell " + std::to_string(k + 1) + " is '" + l[k] + "'";
  }
  return "";
}

// Checkpoint 3: F-PLN A after the chains, PLANNER's times, speeds, levels
// and distances as patterns: the runway's departure with its altitude leg
// as the TO (white), V2 at the origin, predictions small green, XWA02's
// raised constraint marked, then the XWB01 inserted after it, its speed and
// level as XWA02's.
// The origin's climb speed limit (250 kt below 10000 ft) puts its "(LIM)"
// after the 1500 ft point, its leg labelled "(SPD)".
const std::vector<std::string> kFplnText = {"·FROM······     PX123··{13}", "XSID1 ··TIME··SPD/ALT···", "XAOR09L ####  150/   400",
    " C090{17}  BRG###{17}   #NM   ", "1500    ####  220/  1500", " (SPD)  TRK###{17}  ##     ",
    "(LIM)   #### *###/ FL###", " XSID1           ##     ", "XWA01   #### *###/*FL###",
    " XSID1           ##     ", "XWA02   #### *###/*FL###", "·DEST···TIME··DIST··EFOB",
    "XADS   ·####·· ###·??#.#", "······················{11}{10}"};
const std::vector<std::string> kFplnAttr = {"·bbbb······bbbbbbbbbb··B", "bbbbbb··bbbb··bbbbbbb···", "VVVVVVVVVVVVVVVVVVVVVVVV",
    "bbbbbbbbbbbbbbbbbbbbbbbb", "BBBBBBBBbbbbbBbbbbbbbbbb", "bvvvvvvvvvvvvvvvvvvvvvvv",
    "VVVVVVVVvvvvbMvvvv?vvvvv", "bbbbbbbbvvvvvvvvvvvvvvvv", "VVVVVVVVvvvvbMvvvv?vvvvv",
    "bbbbbbbbvvvvvvvvvvvvvvvv", "VVVVVVVVvvvvbMvvvv?vvvvv", "·bbbb···bbbb··bbbb··bbbb",
    "BBBBBBB·bbbb··bbbb·bbbbb", "······················BB"};

class FlightScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
  pxtest::McduPageRig& Rig() { return *rig_; }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    const std::vector<std::string> cells = Cells(rig_->Text(side, line));
    std::string out;
    for (int32_t c = from; c <= to && c <= static_cast<int32_t>(cells.size()); ++c) out += cells[c - 1];
    return out;
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  // The screen's 14 text lines (the attributes apart).
  std::string Lines(int32_t side) {
    std::string all;
    for (int32_t n = 1; n <= 14; ++n) all += rig_->Text(side, n) + "\n";
    return all;
  }
  // The scratchpad's message or typed text, without the arrows beside it.
  std::string Pad(int32_t side = 0) {
    std::string t = rig_->Scratchpad(side).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // Text typed and sent by a key: an accepted entry leaves no message.
  void Accepted(const std::string& text, const std::string& key, int32_t side = 0) {
    SCOPED_TRACE(text + " " + key);
    ASSERT_TRUE(rig_->Type(side, text));
    ASSERT_TRUE(rig_->Keys(side, key));
    EXPECT_EQ(Pad(side), "");
  }
  // The first n elements of the primary plan, pseudo waypoints left out and
  // a discontinuity written "--".
  std::vector<std::string> Route(size_t n) { return Route(n, Plan()); }
  static std::vector<std::string> Route(size_t n, const FPLN& p) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < p.lNbL && out.size() < n; ++i) {
      const EleFpln* e = p.L[i];
      if (e->lType == planner_traits::kPseudo) continue;
      out.push_back(e->lType == planner_traits::kDisco ? "--" : e->szIdent);
    }
    return out;
  }
  // The left line key (1..6) of the first row of MCDU 1 that begins with
  // `text`, 0 when none does.
  int32_t RowOf(const std::string& text) {
    for (int32_t k = 1; k <= 6; ++k)
      if (Cols(2 * k + 1, 1, static_cast<int32_t>(Cells(text).size())) == text) return k;
    return 0;
  }
  // What a side's screen shows: each line's characters, and the attribute
  // letters of the cells that are not blank (a blank cell drawn and one left
  // empty look the same; a full redraw sends no blank).
  std::vector<std::string> Visible(int32_t side) {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= 14; ++n) {
      const std::string t = rig_->Screen(side).Line(n);
      std::string a = rig_->Screen(side).Attr(n);
      for (size_t k = 0; k < a.size(); ++k)
        if (k >= t.size() || t[k] == ' ') a[k] = '.';
      out.push_back(t + " | " + a);
    }
    return out;
  }
  // The row (1..6) of MCDU 1 whose line holds `text` from column `col`, 0
  // when none does.
  int32_t RowAt(const std::string& text, int32_t col) {
    const int32_t n = static_cast<int32_t>(Cells(text).size());
    for (int32_t k = 1; k <= 6; ++k)
      if (Cols(2 * k + 1, col, col + n - 1) == text) return k;
    return 0;
  }
  // F-PLN scrolled on (one element a press) until a row begins with `text`:
  // its row, 0 when the plan has none.
  int32_t ScrollTo(const std::string& text) {
    for (int32_t n = 0; n < 40; ++n) {
      if (const int32_t row = RowOf(text)) return row;
      if (!rig_->Keys(0, "<K14>")) return 0;
    }
    return 0;
  }
  const EleFpln* Element(const char* ident) {
    for (int32_t i = 0; i < Plan().lNbL; ++i)
      if (std::strcmp(Plan().L[i]->szIdent, ident) == 0) return Plan().L[i];
    return nullptr;
  }
  static std::string Key(int32_t row) { return row > 0 ? "<" + std::to_string(row) + "L>" : ""; }
  // A whole screen against its golden text and attribute lines.
  void Golden(int32_t side, const std::vector<std::string>& text, const std::vector<std::string>& attr) {
    ASSERT_EQ(text.size(), 14u);
    ASSERT_EQ(attr.size(), 14u);
    for (int32_t n = 1; n <= 14; ++n) {
      SCOPED_TRACE("line " + std::to_string(n));
      const std::string t = rig_->Text(side, n), a = rig_->Attr(side, n);
      EXPECT_EQ(Differs(text[n - 1], t), "") << t;
      EXPECT_EQ(Differs(attr[n - 1], a), "") << a;
    }
  }
  // Waits for PLANNER's prediction run to end.
  void Predicted() {
    for (int32_t n = 0; n < kPlanningCycles && Plan().lPredValid != 1; ++n) rig_->Idle(1);
    ASSERT_EQ(Plan().lPredValid, 1) << rig_->Host().Events();
  }
  // The numbers of the messages queued on a side, read from its saved file.
  std::vector<int32_t> Queued(const std::string& prefix, int32_t side) {
    const std::string file =
        pxtest::ReadFile(rig_->StateFolder() + "/" + prefix + (side == 0 ? "01" : "22") + ".BIN");
    std::vector<int32_t> out;
    if (file.size() < kOffQueue + kQueueEntries * kQueueEntryBytes) return {-1};
    for (size_t k = 0; k < kQueueEntries; ++k) {
      int32_t number;
      std::memcpy(&number, &file[kOffQueue + k * kQueueEntryBytes + 4], 4);
      if (number != 0 || file[kOffQueue + k * kQueueEntryBytes + 8] != '\0') out.push_back(number);
    }
    return out;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;

  // INIT A, the company route, INIT B with its fuel planning, a climb wind
  // and FUEL PRED on MCDU 1 (the INIT pages' chain).
  void InitChain() {
    pxtest::McduPageRig& r = Rig();
    for (int32_t side : {0, 1}) {
      ASSERT_TRUE(r.Keys(side, "<INIT>"));
      ASSERT_EQ(Page(side), kInitA);
      EXPECT_EQ(r.Scratchpad(side), "A/C POSITION INVALID");
    }
    ASSERT_TRUE(r.Keys(0, "<CLR>"));  // taken off both scratchpads
    for (int32_t side : {0, 1}) ASSERT_EQ(r.Scratchpad(side), "");

    // ---- INIT A: city pair, company route, flight number, cost index, level
    Accepted("XAOR/XADS", "<1R>");
    ASSERT_EQ(Page(), kRouteSelection);
    EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
    ASSERT_TRUE(r.Keys(0, "<6R>"));
    ASSERT_EQ(Page(), kInitA);
    ASSERT_STREQ(Plan().szCoRte, "XAODS01");
    // an unknown route is refused and its text kept
    ASSERT_TRUE(r.Type(0, "XAODS99"));
    ASSERT_TRUE(r.Keys(0, "<1L>"));
    EXPECT_EQ(r.Scratchpad(0), "NOT IN DATA BASE");
    ASSERT_TRUE(r.Keys(0, "<CLR>"));
    EXPECT_EQ(r.Scratchpad(0), "XAODS99");
    ASSERT_TRUE(r.Keys(0, "<CLR HELD>"));
    ASSERT_EQ(r.Scratchpad(0), "");
    EXPECT_STREQ(Plan().szCoRte, "XAODS01");
    Accepted("PX123", "<3L>");
    Accepted("50", "<5L>");
    Accepted("350/-50", "<6L>");
    ASSERT_EQ(Cols(7, 15, 24), "ALIGN IRS{13}");
    ASSERT_TRUE(r.Keys(0, "<3R>"));
    EXPECT_EQ(r.Scratchpad(0), "");
    // Checkpoint 1: INIT A as the crew left it.
    Golden(0,
           {"··········INIT········{13}·", "·CO·RTE········FROM/TO··", "XAODS01   ·····XAOR/XADS",
            "ALTN/CO·RTE·············", "XADU           ·········", "FLT·NBR·················",
            "PX123     ····          ", "LAT  ·············{11}{10}LONG", "4500.0N·········00500.0E",
            "COST·INDEX··············", "50 ················WIND>", "CRZ·FL/TEMP········TROPO",
            "FL350 /-50{17}········36090", "                      ··"},
           {"··········BBBB········B·", "·bb·bbb········bbbbbbb··", "CCCCCCCCCC·····CCCCCCCCC",
            "bbbbbbb·bbb·············", "CCCCBCCCCCCCCCC·········", "bbb·bbb·················",
            "CCCCCCCCCC····BBBBBBBBBB", "bbbbb·············bbbbbb", "CCCCCCC·········CCCCCCCC",
            "bbbb·bbbbb··············", "CCC················BBBBB", "bbb·bbbbbbb········bbbbb",
            "CCCCCCCCCCC········ccccc", "bbbbbbbbbbbbbbbbbbbbbb··"});

    // ---- INIT B: weights, then the fuel planning asked, computed, confirmed
    ASSERT_TRUE(r.Keys(0, "<K13>"));
    ASSERT_EQ(Page(), kInitB);
    Accepted("25.0/120.0", "<1R>");
    // The managed speeds the predictions fly, which no page sets: given as
    // the INIT pages' own chain gives them.
    pxtest::SetPlanSpeeds(r.Planner(), 300.0, 0.78);
    ASSERT_TRUE(r.Keys(0, "<3R>"));
    for (int32_t n = 0; n < kPlanningCycles && r.Planner().Fields.Pages.Plan[0].lFuelPlanState != 2; ++n) r.Idle(1);
    ASSERT_EQ(r.Planner().Fields.Pages.Plan[0].lFuelPlanState, 2) << r.Host().Events();
    ASSERT_TRUE(r.Keys(0, "<3R>"));
    EXPECT_EQ(Cols(1, 2, 21), "INIT FUEL PREDICTION");
    char block[16];
    std::snprintf(block, sizeof block, "%5.1f", Plan().dBlock);
    EXPECT_EQ(Cols(5, 20, 24), block);
    EXPECT_GT(Plan().dBlock, Plan().dTripFuel);
    EXPECT_EQ(r.Scratchpad(0), "");

    // ---- a climb wind from INIT A, FUEL PRED once predicted
    ASSERT_TRUE(r.Keys(0, "<K12><5R>"));
    ASSERT_EQ(Page(), kClbWind);
    Accepted("270/20/5000", "<1L>");
    EXPECT_EQ(Plan().ClbWind[0].lDir, 270);
    r.Idle(40);
    Predicted();
    ASSERT_TRUE(r.Keys(0, "<FUEL PRED>"));
    ASSERT_EQ(Page(), kFuelPred);
    EXPECT_EQ(Differs("XADS???··####······??#.#", r.Text(0, 3)), "") << r.Text(0, 3);
    const double dEfob = r.Planner().Fields.Pages.Plan[0].dDestEfob;
    EXPECT_GT(dEfob, 0.0);
    EXPECT_LT(dEfob, Plan().dBlock);
  }

  // F-PLN: the company route shown, a waypoint inserted and the
  // discontinuity after it cleared (the flight-plan pages' chain).
  void FplnChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
    ASSERT_EQ(Page(), kFplnA);
    EXPECT_EQ(Route(7), (std::vector<std::string>{"XAOR", "XWA01", "XWA02", "XWA03", "XTM02", "XTM01", "XADS36"}));
    EXPECT_EQ(Cols(3, 1, 4), "XAOR");
    // the route's waypoints with the pseudo waypoints PLANNER placed among
    // them: climb and descent meet below the cruise level past XWA02
    const char* rows[] = {"XWA01", "XWA02", "(T/C)", "(T/D)"};
    for (int32_t k = 0; k < 4; ++k)
      EXPECT_EQ(Cols(5 + 2 * k, 1, static_cast<int32_t>(std::strlen(rows[k]))), rows[k]) << rows[k];
    EXPECT_EQ(AttrCols(5, 1, 8), "BBBBBBBB");  // the TO element white
    EXPECT_EQ(Cols(13, 1, 4), "XADS");
    ASSERT_TRUE(r.Keys(0, "<K14>"));
    EXPECT_EQ(Cols(3, 1, 5), "XWA01");
    ASSERT_TRUE(r.Keys(0, "<K15>"));
    Accepted("XWB01", "<3L>");  // on XWA02: before it
    EXPECT_EQ(Route(5), (std::vector<std::string>{"XAOR", "XWA01", "XWB01", "--", "XWA02"}));
    const std::string disco = Key(RowOf("---F-PLN DISCONTINUITY--"));
    ASSERT_NE(disco, "");
    ASSERT_TRUE(r.Keys(0, "<CLR>" + disco));
    EXPECT_EQ(Route(7), (std::vector<std::string>{"XAOR", "XWA01", "XWB01", "XWA02", "XWA03", "XTM02", "XTM01"}));
    EXPECT_EQ(RowOf("---F-PLN DISCONTINUITY--"), 0);
    EXPECT_GT(RowOf("XWB01"), 0);
    EXPECT_EQ(Pad(), "");
    Predicted();
    r.Idle(2);
  }

  // LAT REV at the origin: DEPARTURES, runway 09L with the route's SID and
  // the transition XTR1, inserted; the discontinuity the new departure
  // leaves before the rest of the route cleared. LAT REV at the destination:
  // ARRIVAL shows the route's approach and STAR chosen (the revision pages).
  void LatRevChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
    ASSERT_EQ(Cols(3, 1, 4), "XAOR");
    ASSERT_TRUE(r.Keys(0, "<1L>"));
    ASSERT_EQ(Page(), kLatRev);
    EXPECT_EQ(Cols(1, 17, 20), "XAOR");
    ASSERT_TRUE(r.Keys(0, "<1L>"));
    ASSERT_EQ(Page(), kDepartures);
    const int32_t rwy = RowAt("09L", 2);
    ASSERT_GT(rwy, 0);
    ASSERT_TRUE(r.Keys(0, Key(rwy)));
    EXPECT_EQ(Cols(3, 1, 3), "09L");
    EXPECT_EQ(Cols(5, 2, 6), "XSID1");  // the route's SID, green
    EXPECT_EQ(AttrCols(5, 2, 6), "VVVVV");
    ASSERT_EQ(Cols(5, 20, 23), "XTR1");
    ASSERT_TRUE(r.Keys(0, "<2R>"));
    EXPECT_EQ(Cols(3, 21, 24), "XTR1");
    EXPECT_EQ(Pad(), "");
    ASSERT_TRUE(r.Keys(0, "<6R>"));  // INSERT
    ASSERT_EQ(Page(), kFplnA);
    EXPECT_STREQ(Plan().szSid[0], "XSID1");
    EXPECT_STREQ(Plan().szSidTrans[0], "XTR1");
    EXPECT_EQ(Route(6), (std::vector<std::string>{"XAOR09L", "1500 ", "XWA01", "XWA02", "XWB01", "--"}));
    Predicted();
    r.Idle(2);
    const int32_t disco = ScrollTo(kDisco);
    ASSERT_GT(disco, 0);
    ASSERT_TRUE(r.Keys(0, "<CLR>" + Key(disco)));
    EXPECT_EQ(Route(7),
              (std::vector<std::string>{"XAOR09L", "1500 ", "XWA01", "XWA02", "XWB01", "XWA02", "XWA03"}));
    EXPECT_EQ(Pad(), "");
    Predicted();
    r.Idle(2);

    ASSERT_TRUE(r.Keys(0, "<F-PLN><6L>"));  // the destination's row
    ASSERT_EQ(Page(), kLatRev);
    ASSERT_TRUE(r.Keys(0, "<1R>"));
    ASSERT_EQ(Page(), kArrival);
    EXPECT_EQ(Cols(1, 16, 19), "XADS");
    EXPECT_EQ(Cols(3, 1, 5), "ILS36");
    EXPECT_EQ(AttrCols(3, 1, 5), "VVVVV");
    EXPECT_EQ(Cols(3, 20, 24), "XSTR1");
    ASSERT_TRUE(r.Keys(0, "<6L>"));  // RETURN
    EXPECT_EQ(Page(), kLatRev);
    EXPECT_EQ(Pad(), "");
  }

  // VERT REV at XWA02: the route's altitude constraint there raised to FL120.
  void VertRevChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
    const int32_t row = RowOf("XWA02");
    ASSERT_GT(row, 0);
    ASSERT_TRUE(r.Keys(0, "<" + std::to_string(row) + "R>"));
    ASSERT_EQ(Page(), kVertRev);
    EXPECT_EQ(Cols(1, 16, 20), "XWA02");
    EXPECT_EQ(Cols(7, 19, 23), "FL090");
    Accepted("FL120", "<3R>");
    ASSERT_EQ(Page(), kFplnA);
    const EleFpln* e = Element("XWA02");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lAltCstr1, 12000);
    Predicted();
    r.Idle(2);
  }

  // PERF TAKE OFF: V1, VR and V2 entered; the CLB page and back (the PERF
  // pages' chain, before take-off).
  void PerfChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<PERF>"));
    ASSERT_EQ(Page(), kPerfTakeOff);
    EXPECT_EQ(Cols(3, 21, 23), "09L");
    const char* speeds[] = {"140", "145", "150"};
    for (int32_t k = 0; k < 3; ++k) {
      Accepted(speeds[k], Key(k + 1));
      EXPECT_EQ(Cols(3 + 2 * k, 1, 3), speeds[k]);
      EXPECT_EQ(AttrCols(3 + 2 * k, 1, 3), "CCC");
    }
    ASSERT_TRUE(r.Keys(0, "<6R>"));
    ASSERT_EQ(Page(), kPerfClb);
    EXPECT_EQ(Cols(13, 1, 6), "<PHASE");
    ASSERT_TRUE(r.Keys(0, "<6L>"));
    ASSERT_EQ(Page(), kPerfTakeOff);
    EXPECT_EQ(Cols(3, 1, 3), "140");
  }

  // PROG with a route waypoint as TO fix, and REPORT with the plan's TO and
  // NEXT waypoints.
  void ProgChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<PROG>"));
    ASSERT_EQ(Page(), kProg);
    EXPECT_EQ(Cols(9, 18, 19), "[ ");
    Accepted("XWA01", "<4R>");
    EXPECT_EQ(Cols(9, 18, 22), "XWA01");
    // XWA01 lies 40 NM from XAOR, where the aircraft stands
    EXPECT_EQ(Differs("??#{17} /40.0", Cols(9, 2, 11)), "") << r.Text(0, 9);
    EXPECT_EQ(AttrCols(9, 2, 11), "vvvvvvvvvv");
    ASSERT_TRUE(r.Keys(0, "<2L>"));
    ASSERT_EQ(Page(), kReport);
    const std::vector<std::string> route = Route(3);
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(Cols(4, 1, 2), "TO");
    EXPECT_EQ(Cols(5, 1, static_cast<int32_t>(route[1].size())), route[1]);
    EXPECT_EQ(Cols(6, 1, 4), "NEXT");
    EXPECT_EQ(Cols(7, 1, static_cast<int32_t>(route[2].size())), route[2]);
    EXPECT_EQ(Differs("####", Cols(7, 15, 18)), "") << r.Text(0, 7);  // its predicted time
    EXPECT_EQ(Pad(), "");
  }

  // The idents of the rows shown on MCDU 1 (lines 3 to 11), pseudo
  // waypoints left out.
  std::vector<std::string> RowIdents() {
    std::vector<std::string> out;
    for (int32_t line = 3; line <= 11; line += 2) {
      std::string t = rig_->Screen(0).Line(line).substr(0, 8);
      t = t.substr(0, t.find(' '));
      if (!t.empty() && t[0] != '(') out.push_back(t);
    }
    return out;
  }

  // SEC INDEX: MCDU 2 waits on SEC INIT A; MCDU 1 copies the active plan
  // (1L): SEC F-PLN A lists F-PLN A's idents in white, and MCDU 2 is sent
  // to SEC INDEX.
  void SecChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(1, "<SEC F-PLN>"));
    ASSERT_EQ(Page(1), kSecIndex);
    ASSERT_TRUE(r.Keys(1, "<1R>"));
    ASSERT_EQ(Page(1), kSecInitA);
    ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
    const std::vector<std::string> primary = RowIdents();
    ASSERT_GE(primary.size(), 4u);
    ASSERT_TRUE(r.Keys(0, "<SEC F-PLN>"));
    ASSERT_EQ(Page(), kSecIndex);
    ASSERT_TRUE(r.Keys(0, "<1L>"));  // COPY ACTIVE
    ASSERT_EQ(Page(), kSecFplnA);
    EXPECT_EQ(Route(99, r.Planner().SecondaryFPLN), Route(99));
    std::vector<std::string> shown = RowIdents();
    ASSERT_GE(shown.size(), 4u);
    shown.resize(4);
    EXPECT_EQ(shown, std::vector<std::string>(primary.begin(), primary.begin() + 4));
    // the idents white, where the active plan's are green
    for (int32_t line = 3; line <= 11; line += 2) {
      SCOPED_TRACE(line);
      for (char a : r.Screen(0).Attr(line).substr(0, 7)) EXPECT_TRUE(a == 'B' || a == 'b') << a;
    }
    EXPECT_EQ(Page(1), kSecIndex);
    EXPECT_EQ(Pad(0), "");
    EXPECT_EQ(Pad(1), "");
  }

  // DATA: a NEW WAYPOINT by latitude and longitude, stored; A/C STATUS
  // then shows its page of stored elements.
  void DataChain() {
    pxtest::McduPageRig& r = Rig();
    ASSERT_TRUE(r.Keys(0, "<DATA><K13><1R>"));
    ASSERT_EQ(Page(), kNewWpt);
    Accepted("PXW01", "<1L>");
    Accepted("4530.0N/00500.0E", "<2L>");
    ASSERT_EQ(Page(), kNewWptLl);
    ASSERT_TRUE(r.Keys(0, "<6R>"));
    ASSERT_EQ(Page(), kStoredWpts);
    EXPECT_EQ(Cols(3, 1, 5), "PXW01");
    EXPECT_EQ(Cols(5, 1, 16), "4530.0N/00500.0E");
    ASSERT_EQ(r.Database().lNbStoredWpts, 1);
    EXPECT_EQ(r.Scratchpad(0), "");
    // A/C STATUS now shows its page of the stored elements.
    ASSERT_TRUE(r.Keys(0, "<DATA><4L>"));
    ASSERT_EQ(Page(), kAcStatusStored);
    // Checkpoint 2: A/C STATUS with one stored waypoint.
    Golden(0,
           {"······A330-300··········", "·ENG····················", "CF6-80E1A2  ············",
            "·ACTIVE·DATA·BASE·······", "·           ·          ·", "·SECOND·DATA·BASE·······",
            "{12}           ·          ·", "·············STORED·····", "···········00RTES·00RWYS",
            "CHG CODE···01WPTS·00NAVS", "[ ]········· DELETE ALL{13}", "IDLE/PERF···············",
            "+1.0/+1.0···············", "························"},
           {"······BBBBBBBB··········", "·bbb····················", "VVVVVVVVVVVV············",
            "·bbbbbb·bbbb·bbbb·······", "·CCCCCCCCCCC·vvvvvvvvvv·", "·bbbbbb·bbbb·bbbb·······",
            "cccccccccccc·vvvvvvvvvv·", "·············bbbbbb·····", "···········VVBBBB·VVBBBB",
            "bbbbbbbb···VVBBBB·VVBBBB", "CCC·········CCCCCCCCCCCC", "bbbbbbbbb···············",
            "vvvvvvvvv···············", "························"});
    acStatus_ = Lines(0);
  }

  std::string acStatus_;  // A/C STATUS as DataChain left it
};

TEST_F(FlightScenario, ACrewPreparesTheFlightOnBothMcdusAndARestoreGivesItBack) {
  pxtest::McduPageRig& r = Rig();
  ASSERT_NO_FATAL_FAILURE(InitChain());
  ASSERT_NO_FATAL_FAILURE(FplnChain());
  ASSERT_NO_FATAL_FAILURE(LatRevChain());
  ASSERT_NO_FATAL_FAILURE(VertRevChain());
  ASSERT_NO_FATAL_FAILURE(PerfChain());
  ASSERT_NO_FATAL_FAILURE(ProgChain());
  ASSERT_NO_FATAL_FAILURE(SecChain());
  ASSERT_NO_FATAL_FAILURE(DataChain());

  // ---- The screens the restore must give back: F-PLN on both MCDUs, then
  // MCDU 1 back on A/C STATUS with text typed on its scratchpad.
  Predicted();
  r.Idle(4);
  ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
  ASSERT_TRUE(r.Keys(1, "<F-PLN>"));
  ASSERT_EQ(Page(1), kFplnA);
  const std::string fpln = Lines(0);
  EXPECT_EQ(Lines(1), fpln);  // both MCDUs show the one plan
  // Checkpoint 3
  Golden(1, kFplnText, kFplnAttr);
  for (int32_t n = 0; n < kPlanningCycles && r.Planner().SecondaryFPLN.lPredValid != 1; ++n) r.Idle(1);
  ASSERT_TRUE(r.Keys(0, "<SEC F-PLN><2L>"));
  ASSERT_EQ(Page(), kSecFplnA);
  const std::string secFpln = Lines(0);
  // the copy's DEST line is the active plan's: XADS, its time, distance, EFOB
  const std::string dest = r.Text(0, 13);
  EXPECT_EQ(dest.substr(0, 7), "XADS   ");
  EXPECT_NE(fpln.find("\n" + dest + "\n"), std::string::npos) << dest << "\n" << fpln;
  ASSERT_TRUE(r.Keys(0, "<DATA><4L>"));
  ASSERT_EQ(Lines(0), acStatus_);
  ASSERT_TRUE(r.Type(0, "XAOR"));
  const std::vector<std::string> screen1 = Visible(0), screen2 = Visible(1);
  const std::vector<std::string> route = Route(99);

  // ---- Save of every module
  ASSERT_EQ(r.SaveAll("FLT"), 0) << r.Host().Events();
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(Queued("FLT", side), std::vector<int32_t>{});  // only what the pages post, all taken
  }

  // ---- Then things change: a waypoint deleted, DELETE SEC, a page, typed text
  ASSERT_TRUE(r.Keys(0, "<CLR HELD><F-PLN>"));
  const int32_t row = ScrollTo("XWB01");
  ASSERT_GT(row, 0);
  ASSERT_TRUE(r.Keys(0, "<CLR>" + Key(row)));
  // a discontinuity in its place
  EXPECT_EQ(Route(6), (std::vector<std::string>{"XAOR09L", "1500 ", "XWA01", "XWA02", "--", "XWA02"}));
  ASSERT_TRUE(r.Keys(0, "<SEC F-PLN><3L>"));  // DELETE SEC
  EXPECT_EQ(Page(), kSecIndex);
  EXPECT_EQ(Cols(7, 1, 11), std::string(11, ' '));  // nothing left to delete
  ASSERT_TRUE(r.Keys(0, "<INIT>"));
  ASSERT_TRUE(r.Type(1, "XADS"));
  ASSERT_NE(Visible(0), screen1);
  ASSERT_NE(Visible(1), screen2);

  // ---- Restore (DATABASE after PLANNER): the saved screens come back
  const size_t eventsBefore = r.Host().Events().size();
  ASSERT_EQ(r.RestoreAll("FLT"), 0) << r.Host().Events();
  EXPECT_EQ(r.Host().Events().find("refused", eventsBefore), std::string::npos) << r.Host().Events();
  EXPECT_EQ(r.Host().Events().find("Problem", eventsBefore), std::string::npos) << r.Host().Events();
  EXPECT_EQ(Page(0), kAcStatusStored);
  EXPECT_EQ(Page(1), kFplnA);
  EXPECT_EQ(Route(99), route);
  EXPECT_EQ(Visible(0), screen1);
  EXPECT_EQ(Visible(1), screen2);
  r.Idle(4);
  EXPECT_EQ(Visible(0), screen1);
  // and the pages show what they showed before the save
  ASSERT_TRUE(r.Keys(0, "<CLR HELD><F-PLN>"));
  EXPECT_EQ(Lines(0), fpln);
  // a whole prediction round on the restored plans, the secondary's among
  // them: SEC F-PLN shows what it showed before the save, its destination's
  // time and EFOB included
  r.Idle(kPredRoundCycles);
  ASSERT_TRUE(r.Keys(0, "<SEC F-PLN><2L>"));
  ASSERT_EQ(Page(), kSecFplnA);
  EXPECT_EQ(Lines(0), secFpln);
  EXPECT_EQ(Route(99, r.Planner().SecondaryFPLN), route);
  ASSERT_TRUE(r.Keys(0, "<DATA><4L>"));
  EXPECT_EQ(Lines(0), acStatus_);
  ASSERT_EQ(r.Database().lNbStoredWpts, 1);
  // PLANNER's next prediction run on the restored plans gives the same
  // page (its numbers as patterns).
  Predicted();
  r.Idle(4);
  ASSERT_TRUE(r.Keys(0, "<F-PLN>"));
  Golden(0, kFplnText, kFplnAttr);
  EXPECT_EQ(Route(99), route);
  EXPECT_EQ(Pad(0), "");
  EXPECT_EQ(Pad(1), "");
}

}  // namespace
