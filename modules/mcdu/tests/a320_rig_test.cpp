// The A320 MCDUs on the A320 page rig: both MCDU libraries of a320/ on their
// headless drivers, the A320S page files, PLANNER in process, the A320
// DATABASE.so, COMPUTE and MODELAV, fakes of the other neighbours.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dumptext/dumptext.h"
#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(McduA320Rig, BothStartWithTheirDriverTypeAndNoPageUntilTheFirstCycle) {
  pxtest::McduPageRig::Options o;
  o.lDriverType[0] = 1;
  o.lDriverType[1] = 0;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[0], 1);
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[1], 0);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, -1) << side;
    EXPECT_EQ(rig.Mcdu(side).lDupNamesPending, 0) << side;
  }
  rig.Idle(1);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS) << side;
    EXPECT_EQ(rig.Scratchpad(side), "A/C POSITION INVALID") << side;
  }
}

TEST(McduA320Rig, AnotherEditionsAircraftCodeLoadsNoPages) {
  pxtest::McduPageRig::Options o;
  o.lAircraftType = 1002;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  EXPECT_EQ(rig.Ready(), 1001);
  EXPECT_TRUE(Has(rig.Host().Events(), "Unable to load MCDU pages.")) << rig.Host().Events();
}

TEST(McduA320Rig, ARecordOfAnotherLayoutFailsTheLayoutTest) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    FmgsTestFn test = rig.Host().Record().Mcdu.pfnTest[side];
    SMcdu& r = rig.Mcdu(side);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd), 0);
    // An A330/A340 record ends past the A320 one (its back-up time and key
    // state come after the duplicate-names word).
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd + 16), 1010);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.lDupNamesPending), 1010);
  }
  EXPECT_TRUE(Has(rig.Host().Events(), "This module is not compatible with MCDU.")) << rig.Host().Events();
}

TEST(McduA320Rig, MessagesOfOneMcduQueueAndRedrawItsScratchpad) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  SMcdu& m = rig.Mcdu(0);
  ASSERT_EQ(m.EffAllMessages(1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "");
  m.AffMessageTexte(2, 7, 50, "STEP DEFINED AT ABC", 1);
  m.AffMessageTexte(2, 8, 11, "", 1);
  EXPECT_EQ(rig.Scratchpad(0), "DECELERATE");
  EXPECT_EQ(rig.Screen(0).Attr(14).substr(0, 10), "AAAAAAAAAA");
  ASSERT_EQ(m.EffMessage(11, "", 1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "STEP DEFINED AT ABC");
  EXPECT_EQ(rig.Scratchpad(1), "A/C POSITION INVALID");  // the other MCDU keeps its own
}

TEST(McduA320Rig, PagesBuiltInCodeShowTheirLines) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 2;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_MCDU_MENU), 0);
  EXPECT_EQ(rig.Cols(0, 1, 8, 16), "MCDU\xC2\xB7MENU") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 5), "<FMGC") << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 3, 1, 5), "VVVVV") << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_PREDICTIVE_GPS), 0);
  EXPECT_EQ(rig.Cols(0, 1, 6, 19), "PREDICTIVE\xC2\xB7GPS") << rig.Dump(0);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 107);
}

}  // namespace

// ---- page dumps ----

namespace dumps {

// What the writers were handed, one entry per call.
struct Call {
  char kind;  // 'H' header, 'P' page header, 'B' body
  int32_t lPage = 0, lRev = 0, lKey = 0, lPhase = 0;
  double dVersion = 0.0;
  int32_t lUtc[4] = {};
  std::string szA, szB, szC;
  std::string firstLine;
};
std::vector<Call> g_calls;

void Header(FILE*, double v, const char* ref, const char* date, const int32_t utc[4], int32_t phase,
            const char* name) {
  Call c{'H'};
  c.dVersion = v;
  std::memcpy(c.lUtc, utc, sizeof(c.lUtc));
  c.lPhase = phase;
  c.szA = ref;
  c.szB = date;
  c.szC = name;
  g_calls.push_back(c);
}
void PageHeader(FILE*, int32_t page, int32_t rev, int32_t key, const char* name, const char* keyName) {
  Call c{'P'};
  c.lPage = page;
  c.lRev = rev;
  c.lKey = key;
  c.szA = name;
  c.szB = keyName;
  g_calls.push_back(c);
}
void Body(FILE*, const uint8_t text[14][24], const uint8_t[14][24]) {
  Call c{'B'};
  for (int32_t i = 0; i < 24; ++i) c.firstLine += text[0][i] ? static_cast<char>(text[0][i] & 0x7F) : '.';
  g_calls.push_back(c);
}

using SetWritersFn = void (*)(McduDumpHeaderFn, McduDumpPageFn, McduDumpBodyFn);

// The MCDU library the rig loaded (already in the process: no second copy).
SetWritersFn SetWriters() {
  void* h = ::dlopen(PXT_MCDU_A320_LIB, RTLD_NOW | RTLD_NOLOAD);
  if (!h) return nullptr;
  auto fn = reinterpret_cast<SetWritersFn>(::dlsym(h, "Fmgs01SetDumpWriters"));
  ::dlclose(h);
  return fn;
}

struct Writers {
  SetWritersFn set = SetWriters();
  Writers() { g_calls.clear(); }
  ~Writers() {
    if (set) set(nullptr, nullptr, nullptr);
  }
};

std::vector<std::string> PagesOf(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls)
    if (c.kind == 'P') out.push_back(c.szA + "/" + c.szB);
  return out;
}

}  // namespace dumps

TEST(McduA320Rig, DumpCurPageWritesOneHeaderAndThePageShown) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  rig.Idle(1);
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  rig.Keys(0, "<CLR>");  // the last key
  // The host's clock and database texts as the dump reads them.
  HostRecord& h = rig.Host().Record();
  h.stUtc = {2026, 12, 2, 15, 3, 4, 5, 6};
  h.Database.lActiveDb = 1;
  std::strcpy(h.Database.szDbRef[1], "AB12345678");
  std::strcpy(h.Database.szDbDate[1], "DEC15JAN12");
  dumps::g_calls.clear();
  pxtest::TempDir tmp;
  const std::string path = tmp / "cur.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  ASSERT_EQ(dumps::g_calls.size(), 3u);
  const dumps::Call& hd = dumps::g_calls[0];
  EXPECT_EQ(hd.kind, 'H');
  EXPECT_DOUBLE_EQ(hd.dVersion, 3.205);
  EXPECT_EQ(hd.szA, "AB12345678");
  EXPECT_EQ(hd.szB, "DEC15JAN12");
  // Year | month << 16, day of week | day << 16, ... (little-endian words).
  EXPECT_EQ(hd.lUtc[0], 2026 + 12 * 65536);
  EXPECT_EQ(hd.lUtc[1], 2 + 15 * 65536);
  EXPECT_EQ(hd.lUtc[2], 3 + 4 * 65536);
  EXPECT_EQ(hd.lUtc[3], 5 + 6 * 65536);
  EXPECT_EQ(hd.lPhase, 2);
  EXPECT_EQ(hd.szC, "PREFLIGHT");
  EXPECT_EQ(dumps::g_calls[1].kind, 'P');
  EXPECT_EQ(dumps::g_calls[1].lPage, 3);
  EXPECT_EQ(dumps::g_calls[1].szA, "AIRCRAFT_STATUS");
  EXPECT_EQ(dumps::g_calls[1].lKey, '#');
  EXPECT_EQ(dumps::g_calls[1].szB, "CLR");
  EXPECT_EQ(dumps::g_calls[2].kind, 'B');
  EXPECT_EQ(::access(path.c_str(), F_OK), 0);
}

TEST(McduA320Rig, DumpsWithoutWritersOrFileWriteNothing) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  pxtest::TempDir tmp;
  const std::string path = tmp / "none.txt";
  // Unset writers: no file opened, no page change.
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  EXPECT_EQ(::access(path.c_str(), F_OK), -1);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  // A path that cannot be opened: no writer called.
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  const std::string bad = tmp / "no/such/folder/x.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(bad.c_str()), 0);
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(bad.c_str()), 0);
  EXPECT_TRUE(dumps::g_calls.empty());
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
}

TEST(McduA320Rig, DumpAllPagesWalksThePagesAndShowsThePageBefore) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  rig.Keys(0, "<DATA>");
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_DATA_INDEX);
  ASSERT_EQ(rig.Database().lNbStoredWpts + rig.Database().lNbStoredNavaids +
                rig.Database().lNbStoredRwys + rig.Database().lNbStoredRtes,
            0);
  const std::string before = rig.Dump(0);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  const std::string path = tmp / "all.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  ASSERT_FALSE(dumps::g_calls.empty());
  EXPECT_EQ(dumps::g_calls[0].kind, 'H');
  // In preflight, no pilot-stored items, engines stopped, no secondary plan.
  const std::vector<std::string> want = {
      "MCDU_MENU/MENU MCDU",      "AIRCRAFT_STATUS/LSK 1L",   "DATA_INDEX/DATA",
      "WAYPOINT/LSK 1L",          "NEW_WAYPOINT/LSK 1R",      "NAVAID/LSK 2L",
      "NEW_NAVAID/LSK 1R",        "RUNWAY/LSK 3L",            "NEW_RUNWAY/LSK 1R",
      "ROUTE/LSK 4L",             "NEW_ROUTE/LSK 1R",         "POSITION_MONITOR/LSK 4R",
      "SELECTED_NAVAIDS/LSK 5R",  "RADIO_NAV/RAD NAV",        "FUEL_PREDICTION/FUEL PRED",
      "PROGRESS/PROG",            "INIT_A/INIT",              "WIND/LSK 6R",
      "INIT_B/NEXT PAGE",         "PERF_TAKE_OFF/PERF",       "PERF_CLIMB/LSK 6R",
      "PERF_CRUISE/LSK 6R",       "PERF_DES_FORECAST/LSK 2R", "PERF_DESCENT/LSK 6R",
      "PERF_APPR/LSK 6R",         "PERF_GO_AROUND/LSK 6R",    "SEC_INDEX/SEC F-PLN",
      "SEC_INIT_A/LSK 1R",        "SEC_INIT_B/NEXT PAGE"};
  std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + want.size()), want);
  // Then the element walk of the primary plan (its end markers only): each
  // element but the last on F-PLN A, its lateral and vertical revisions, F-PLN B.
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  ASSERT_GE(n, 2);
  std::vector<std::string> tail;
  for (int32_t i = 0; i < n - 1; ++i)
    tail.insert(tail.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "FLIGHT_PLAN_A/F-PLN",
                             "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/NEXT PAGE"});
  EXPECT_EQ(std::vector<std::string>(got.begin() + want.size(), got.end()), tail);
  // Each page header is followed by its body.
  for (size_t i = 1; i < dumps::g_calls.size(); ++i)
    EXPECT_EQ(dumps::g_calls[i].kind, i % 2 ? 'P' : 'B') << i;
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_DATA_INDEX);
  EXPECT_EQ(rig.Dump(0), before);
}

TEST(McduA320Rig, TextWritersPutTheDumpInAFile) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  rig.Host().Record().stUtc = {2026, 12, 2, 15, 3, 4, 5, 6};
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumptext::WriteHeader, dumptext::WritePageHeader, dumptext::WritePageBody);
  pxtest::TempDir tmp;
  const std::string path = tmp / "text.txt";
  ASSERT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  const std::string text = pxtest::ReadFile(path);
  EXPECT_TRUE(Has(text, "VERSION 3.205\n")) << text;
  EXPECT_TRUE(Has(text, "UTC 788458 983042 262147 393221\n")) << text;
  EXPECT_TRUE(Has(text, "PHASE 2 PREFLIGHT\n")) << text;
  EXPECT_TRUE(Has(text, "PAGE 3 AIRCRAFT_STATUS REV ")) << text;
  // Fourteen screen lines of 24 cells and 24 colour digits.
  int32_t lines = 0;
  for (size_t at = 0; (at = text.find("\n|", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 14) << text;
  // A second dump starts the file again.
  ASSERT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  EXPECT_EQ(pxtest::ReadFile(path), text);
}


TEST(McduA320Rig, DumpAllPagesWalksTheOriginsDeparturesAndTheDestinationsArrivals) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  // The plan's first two elements (present position, discontinuity) made an
  // origin and a destination, as a route entry leaves them.
  FPLN& plan = rig.Planner().PrimaryFPLN;
  ASSERT_GE(plan.lNbL, 3);
  plan.L[0]->lType = 10;
  std::strcpy(plan.L[0]->szIdent, "XAOR");
  plan.L[1]->lType = 11;
  std::strcpy(plan.L[1]->szIdent, "XADS");
  const std::string before = rig.Dump(0);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  const std::string path = tmp / "route.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  const std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  const auto sec = std::find(got.begin(), got.end(), "SEC_INIT_B/NEXT PAGE");
  ASSERT_NE(sec, got.end());
  std::vector<std::string> tail(sec + 1, got.end());
  std::vector<std::string> want = {
      "FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "DEPARTURE/LSK 1L",
      "FLIGHT_PLAN_A/F-PLN", "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/NEXT PAGE",
      "FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "ARRIVAL/LSK 1R",
      "FLIGHT_PLAN_A/F-PLN", "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/NEXT PAGE"};
  for (int32_t i = 2; i < plan.lNbL - 1; ++i)
    want.insert(want.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "FLIGHT_PLAN_A/F-PLN",
                             "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/NEXT PAGE"});
  EXPECT_EQ(tail, want);
  // Each page header names the element index the revision pages work on.
  std::vector<int32_t> revs;
  for (const dumps::Call& c : dumps::g_calls)
    if (c.kind == 'P' && c.lPage == mcdu::PAGE_LATERAL_REVISION) revs.push_back(c.lRev);
  ASSERT_GE(revs.size(), 2u);
  EXPECT_EQ(revs[0], 0);
  EXPECT_EQ(revs[1], 1);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  EXPECT_EQ(rig.Mcdu(0).lFirstLine, 0);
  EXPECT_EQ(rig.Dump(0), before);
}
