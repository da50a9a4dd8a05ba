// The page catalogue in the in-process host: MCDU 1 linked in (its page
// table read here), MCDU2.so, the real PLANNER.so and DATABASE.so on the
// sample navigation database, fakes of the other neighbours, the headless
// drivers and the generated page files.
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <set>

#include "fixture.h"
#include "mcdu/catalog.h"
#include "mcdu/handlers.h"
#include "navconv/convert.h"
#include "navconv/listing.h"
#include "tabulon/bdd.h"

namespace {

using mcdu::CatalogTable;

struct Builder {
  const char* name;
  CatalogTable table;
  size_t fromFile, inCode;
};

std::vector<Builder> Builders() {
  return {{"DefPages", mcdu::DefPagesTable(), 28, 32},
          {"DefSecPages", mcdu::DefSecPagesTable(), 15, 9},
          {"DefDataPages", mcdu::DefDataPagesTable(), 50, 3},
          {"DefBupPages", mcdu::DefBupPagesTable(), 0, 5}};
}

bool Blank(const uint8_t plane[MCDU_LINES][MCDU_COLUMNS]) {
  for (int l = 0; l < MCDU_LINES; ++l)
    for (int k = 0; k < MCDU_COLUMNS; ++k)
      if (plane[l][k]) return false;
  return true;
}

class Catalogue : public McduHost {
 protected:
  // Both MCDUs, MCDU 1 linked in, on the real PLANNER and DATABASE.
  void LoadReal(bool convert = true) {
    host_->AddFunctions(fmgs::kModMcdu, Fmgs01Init, Fmgs01Exec, Fmgs01Test);
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModMcdu2, PXT_MCDU2));
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModPlanner, PXT_PLANNER));
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModDatabase, PXT_DATABASE));
    pxkit::FakeFcu::Register(*host_);
    pxkit::FakeManettes::Register(*host_);
    pxkit::FakeNd::Register(*host_);
    pxkit::AddModelAv(*host_);
    pxkit::FakeSteerer::Register(*host_);
    pxkit::FakeRadioNav::Register(*host_);
    pxkit::AddCompute(*host_);
    pxkit::FakeIhm::Register(*host_);
    ::mkdir((*dir_ / "DATABASE").c_str(), 0755);
    ::mkdir((*dir_ / "DATABASE/Tabulon").c_str(), 0755);
    ::symlink(PXT_TABULON, (*dir_ / "DATABASE/Tabulon/Tabulon.so").c_str());
    if (convert) ConvertSample();
  }
  void ConvertSample() {
    const std::string folder = *dir_ / "NAVDB";
    ::mkdir(folder.c_str(), 0755);
    navconv::SectionTable table;
    int32_t r = navconv::SplitListing(table, PX_SOURCE_DIR "/data/navlisting-sample.txt", folder, false);
    if (r == 0)
      r = navconv::Converter(table).ConvertDataBase(folder, false, navconv::AllSwitches(),
                                                    navconv::kTargetRegionWaypoint);
    table.DeleteAll(folder);
    for (int i = 0; i < navconv::kTemplateCount; ++i) BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
    ASSERT_EQ(r, 0);
    std::snprintf(Hr().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());
  }
  void StartAndBind() {
    LoadReal();
    ASSERT_EQ(host_->Start(), 0) << Events();
    ASSERT_EQ(host_->Bind(), 0) << Events();
    ASSERT_EQ(host_->LastResult(fmgs::kModMcdu), 0);
    ASSERT_EQ(host_->LastResult(fmgs::kModMcdu2), 0);
  }
  mcdu::McduState& S() { return mcdu::State(); }
  void Walk(bool bAligned, std::vector<std::string>& bare, std::vector<std::string>& moved);
  void RemovePageFiles() {
    const std::string folder = *dir_ / "MCDU/A330A340";
    DIR* d = ::opendir(folder.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') std::remove((folder + "/" + e->d_name).c_str());
    ::closedir(d);
  }
};

TEST_F(Catalogue, BothInstancesBuildAllPagesInTheirBuildersOrder) {
  StartAndBind();
  std::set<int32_t> seen;
  for (const Builder& b : Builders()) {
    SCOPED_TRACE(b.name);
    size_t files = 0, code = 0;
    for (size_t k = 0; k < b.table.n; ++k) {
      const mcdu::CatalogPage& r = b.table.rows[k];
      SCOPED_TRACE(r.lPage);
      EXPECT_TRUE(seen.insert(r.lPage).second) << "built twice";
      (r.eText == mcdu::kFile ? files : code)++;
      const mcdu::SMcduPage& p = S().Pages[r.lPage];
      EXPECT_EQ(p.lNbField, r.lFields);
      EXPECT_EQ(p.pField != nullptr, r.lFields > 0);
      EXPECT_EQ(p.pfInit, r.pfInit);
      EXPECT_EQ(p.pfQuit, r.pfQuit);
      EXPECT_EQ(p.pfLsk, r.pfLsk);
      EXPECT_EQ(p.pfClr, r.pfClr);
      EXPECT_EQ(p.pfChk, r.pfChk);
      EXPECT_EQ(p.lRetPage, 0);
      // A page file always draws something; a page in code only what its
      // family sets.
      if (r.eText == mcdu::kFile) EXPECT_FALSE(Blank(p.cText));
    }
    EXPECT_EQ(files, b.fromFile);
    EXPECT_EQ(code, b.inCode);
  }
  EXPECT_EQ(seen.size(), 142u);
  EXPECT_EQ(S().Pages[mcdu::PAGE_DATA_INDEX].lNbField, 0);
  EXPECT_EQ(S().Pages[mcdu::PAGE_BLANK].lNbField, 0);
  // The builders' first pages and their order.
  EXPECT_EQ(mcdu::DefPagesTable().rows[3].lPage, mcdu::PAGE_CLB_WIND);
  EXPECT_EQ(mcdu::DefSecPagesTable().rows[0].lPage, mcdu::PAGE_SEC_ROUTE_SELECTION);
  EXPECT_EQ(mcdu::DefDataPagesTable().rows[52].lPage, mcdu::PAGE_DUPLICATE_NAME_NAVAID);
}

constexpr int32_t kRawLineFormat = 15;  // McduListField

TEST_F(Catalogue, EveryPageShowsAndBothSidesShowTheSame) {
  StartAndBind();
  // With nothing stored and nothing looked up, these enter handlers move on
  // (A/C STATUS without stored elements, a runway without localizer, a
  // duplicate list of no navaid, no stored route); the others keep their page.
  const std::map<int32_t, int32_t> movesOn = {{19, 3}, {45, 54}, {60, 59}, {83, 84}};
  for (int32_t n = 0; n < mcdu::Traits::kPages; ++n) {
    SCOPED_TRACE(n);
    // TMPY F-PLN A shows as B while F-PLN was last shown in the B layout.
    if (n == mcdu::PAGE_TEMPORARY_FPLN_A)
      for (int32_t side : {0, 1}) ASSERT_EQ(Rec(side)->MajCurPage(mcdu::PAGE_FLIGHT_PLAN_A), 0);
    ASSERT_EQ(Rec(0)->MajCurPage(n), 0);
    ASSERT_EQ(Rec(1)->MajCurPage(n), 0);
    const int32_t shown = movesOn.count(n) ? movesOn.at(n) : n;
    EXPECT_EQ(Rec(0)->lCurPage, shown);
    EXPECT_EQ(Rec(1)->lCurPage, shown);
    // P/N XLOAD names each MCDU's own FMS.
    if (shown != mcdu::PAGE_PN_XLOAD) EXPECT_EQ(Drv(0).Dump(), Drv(1).Dump());
    // What the screen shows outside the bound fields is the page's text plane.
    const mcdu::SMcduPage& p = S().Pages[shown];
    bool field[MCDU_LINES][MCDU_COLUMNS] = {};
    for (int32_t f = 0; f < p.lNbField; ++f) {
      const mcdu::SMcduField& pf = p.pField[f];
      if (!pf.pDataField || pf.lLine < 1 || pf.lLine > MCDU_LINES) continue;
      // a raw list line has no mask: it covers its line from its column
      const int32_t width = pf.pDataField->lFormat == kRawLineFormat ? MCDU_COLUMNS
                                                                     : static_cast<int32_t>(std::strlen(pf.szMask));
      for (int32_t k = pf.lCol - 1; k < pf.lCol - 1 + width && k < MCDU_COLUMNS; ++k)
        if (k >= 0) field[pf.lLine - 1][k] = true;
    }
    // The last line is the scratchpad: a message a page queues on entry
    // ("A/C POSITION INVALID") is not its text.
    for (int32_t l = 1; l < MCDU_LINES; ++l) {
      const std::string line = Drv(0).Line(l);
      for (int32_t k = 0; k < MCDU_COLUMNS; ++k)
        // The scratchpad's columns show messages (MCDU MENU queues one).
        if (!field[l - 1][k] && !(l == MCDU_LINES && k < 22))
          EXPECT_EQ(line[k] != ' ', p.cText[l - 1][k] != 0 && p.cText[l - 1][k] != ' ') << l << "," << k + 1;
    }
  }
}

TEST_F(Catalogue, ScreensShowTitlesAndLabelsAroundEmptyFields) {
  StartAndBind();
  struct Case {
    int32_t page;
    std::vector<std::pair<int32_t, std::string>> lines;  // screen line, its dump
  } cases[] = {
      {mcdu::PAGE_WIND,
       {{1, "     HISTORY WIND       "}, {2, "TRU WIND                "}, {3, "020\xB0/010  FL50          "},
        {13, "<RETURN          INSERT*"}}},
      {mcdu::PAGE_FUEL_PREDICTION,
       {{1, "       FUEL PRED        "}, {2, "AT       TIME       EFOB"}, {3, "NONE     ----      ---.-"},
        {8, "RSV/%         TEMP/TROPO"}, {12, "EXTRA/TIME              "}}},
      {mcdu::PAGE_DUPLICATE_NAME,
       {{1, "   DUPLICATE NAMES      "}, {2, "         LAT/LONG       "}, {3, std::string(24, ' ')},
        {13, "<RETURN                 "}}},
      {mcdu::PAGE_DIR_TO,
       {{1, " FROM                   "}, {2, "DIR TO                  "}, {3, "[     ]                 "}}},
      {mcdu::PAGE_CLOSEST_AIRPORTS,
       {{1, "   CLOSEST AIRPORTS     "}, {2, "IDENT   BRG   DIST  TIME"}, {3, "----    ---\xB0  ----  ----"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_EQ(Rec(0)->MajCurPage(c.page), 0);
    for (const auto& [l, text] : c.lines) EXPECT_EQ(Drv(0).Line(l), text) << "line " << l << "\n" << Drv(0).Dump();
  }
  // Labels small and white, titles large, the entry boxes of DIR TO cyan.
  ASSERT_EQ(Rec(0)->MajCurPage(mcdu::PAGE_WIND), 0);
  EXPECT_EQ(Drv(0).Attr(1), "\xB7\xB7\xB7\xB7\xB7" "BBBBBBB\xB7" "BBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7");
  // the blank CRZ FL mark's cells, small white, at columns 10 to 15
  EXPECT_EQ(Drv(0).Attr(2), "bbb\xB7" "bbbb\xB7" "bbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7");
  ASSERT_EQ(Rec(0)->MajCurPage(mcdu::PAGE_DIR_TO), 0);
  EXPECT_EQ(Drv(0).Attr(3).substr(0, 7), "C\xB7\xB7\xB7\xB7\xB7" "C");
  EXPECT_EQ(S().Pages[mcdu::PAGE_DIR_TO].cColour[2][0], MCDU_CYAN);
  EXPECT_EQ(S().Pages[mcdu::PAGE_WIND].cText[0][5], 'H' | MCDU_LARGE_FONT);
  EXPECT_EQ(S().Pages[mcdu::PAGE_WIND].cColour[0][5], MCDU_WHITE);
}

TEST_F(Catalogue, ASecondStartReadsTheConvertedPagesBack) {
  StartAndBind();
  std::vector<std::vector<uint8_t>> first;
  for (const mcdu::SMcduPage& p : S().Pages) {
    std::vector<uint8_t> planes(sizeof p.cText + sizeof p.cColour);
    std::memcpy(planes.data(), p.cText, sizeof p.cText);
    std::memcpy(planes.data() + sizeof p.cText, p.cColour, sizeof p.cColour);
    first.push_back(planes);
  }
  ASSERT_EQ(host_->End(), 0);
  // The list now names a 672-byte .BIN for every page file.
  const std::string folder = *dir_ / "MCDU/A330A340";
  const std::string list = pxtest::ReadFile(folder + "/A330A340.INI");
  EXPECT_EQ(list.find(".INI"), std::string::npos) << list;
  int bins = 0;
  for (const Builder& b : Builders())
    for (size_t k = 0; k < b.table.n; ++k) {
      if (b.table.rows[k].eText != mcdu::kFile) continue;
      const std::string key = "\n" + std::to_string(b.table.rows[k].lPage) + "=";
      const size_t at = list.find(key);
      ASSERT_NE(at, std::string::npos) << key;
      const std::string name = list.substr(at + key.size(), list.find('\n', at + 1) - at - key.size());
      struct stat st;
      ASSERT_EQ(::stat((folder + "/" + name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_size, 672) << name;
      ++bins;
    }
  EXPECT_EQ(bins, 93);

  // A second run on the same root: the same planes, from the .BIN files.
  host_ = std::make_unique<pxtest::TestHost>(dir_->Path(), pxtest::TestHost::Options{true, "file"});
  Hr().lAircraftType = 1002;
  Hr().Mcdu.lMcduMode = 1;
  std::snprintf(Hr().Database.szDbDir[0], fmgs::kPathMax, "%s", (*dir_ / "NAVDB").c_str());
  LoadReal(false);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  for (int32_t n = 0; n < mcdu::Traits::kPages; ++n) {
    const mcdu::SMcduPage& p = S().Pages[n];
    EXPECT_EQ(std::memcmp(first[n].data(), p.cText, sizeof p.cText), 0) << n;
    EXPECT_EQ(std::memcmp(first[n].data() + sizeof p.cText, p.cColour, sizeof p.cColour), 0) << n;
  }
}

TEST_F(Catalogue, WithoutPageFilesNoPageAfterTheFirstFileIsBuilt) {
  RemovePageFiles();
  LoadReal();
  ASSERT_EQ(host_->Start(), 0) << Events();
  EXPECT_NE(host_->Bind(), 0);
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), mcdu::kResDriverFailed);
  EXPECT_TRUE(Has(Events(), "Page MCDU n\xB0 2 not found.")) << Events();
  EXPECT_EQ(S().Pages[mcdu::PAGE_INIT_A].lNbField, 17);
  EXPECT_EQ(S().Pages[mcdu::PAGE_INIT_B].lNbField, 20);
  EXPECT_TRUE(Blank(S().Pages[mcdu::PAGE_WIND].cText));
  for (int32_t n = 0; n < mcdu::Traits::kPages; ++n) {
    if (n <= mcdu::PAGE_WIND) continue;
    EXPECT_EQ(S().Pages[n].lNbField, 0) << n;
    EXPECT_EQ(S().Pages[n].pField, nullptr) << n;
    EXPECT_EQ(S().Pages[n].pfInit, nullptr) << n;
  }
}

TEST_F(Catalogue, AFailingBuilderStopsTheBuildersAfterIt) {
  // The list loses page 88, the first page of DefSecPages.
  const std::string list = *dir_ / "MCDU/A330A340/A330A340.INI";
  std::string text = pxtest::ReadFile(list);
  const size_t at = text.find("\n88=");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find('\n', at + 1) - at);
  ASSERT_TRUE(pxtest::WriteFile(list, text));
  LoadReal();
  ASSERT_EQ(host_->Start(), 0) << Events();
  EXPECT_NE(host_->Bind(), 0);
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), mcdu::kResDriverFailed);
  EXPECT_TRUE(Has(Events(), "Page MCDU n\xB0 88 not found.")) << Events();
  const CatalogTable own = mcdu::DefPagesTable();
  for (size_t k = 0; k < own.n; ++k)
    EXPECT_EQ(S().Pages[own.rows[k].lPage].lNbField, own.rows[k].lFields) << own.rows[k].lPage;
  for (auto later : {mcdu::DefSecPagesTable(), mcdu::DefDataPagesTable(), mcdu::DefBupPagesTable()})
    for (size_t k = 0; k < later.n; ++k) {
      if (later.rows[k].lPage == mcdu::PAGE_SEC_ROUTE_SELECTION) continue;
      EXPECT_EQ(S().Pages[later.rows[k].lPage].pField, nullptr) << later.rows[k].lPage;
      EXPECT_EQ(S().Pages[later.rows[k].lPage].pfInit, nullptr) << later.rows[k].lPage;
    }
}

// The catalogue's own rules, for every page as its family fills it: fields
// on the screen with masks that fit, captions never under a drawn field, and
// key actions that name a field, a page or a procedure that exists.
TEST_F(Catalogue, EveryPageKeepsTheCatalogueRules) {
  StartAndBind();
  for (int32_t n = 0; n < mcdu::Traits::kPages; ++n) {
    SCOPED_TRACE(n);
    const mcdu::SMcduPage& p = S().Pages[n];
    for (int32_t i = 0; i < p.lNbField; ++i) {
      const mcdu::SMcduField& f = p.pField[i];
      EXPECT_LT(std::strlen(f.szMask), sizeof f.szMask) << "field " << i;
      if (!f.pDataField || f.lFont == 0 || f.lLine == 0) continue;  // hidden or unset
      const int32_t len = static_cast<int32_t>(std::strlen(f.szMask));
      EXPECT_GE(f.lLine, 1) << "field " << i;
      EXPECT_LE(f.lLine, MCDU_LINES) << "field " << i;
      EXPECT_GE(f.lCol, 1) << "field " << i;
      EXPECT_LE(f.lCol + std::max(len, 1) - 1, MCDU_COLUMNS) << "field " << i;
      // INIT B's title field (and SEC INIT B's) is written over the static
      // title: its state-0 text puts the same "INIT" at the same columns.
      const bool titleOverTitle = (n == mcdu::PAGE_INIT_B || n == mcdu::PAGE_SEC_INIT_B) && i == 17;
      for (int32_t k = f.lCol; !titleOverTitle && k < f.lCol + len && k <= MCDU_COLUMNS; ++k)
        EXPECT_EQ(p.cText[f.lLine - 1][k - 1], 0) << "caption under field " << i << " at column " << k;
    }
    for (int32_t slot = 0; slot < mcdu::Traits::kKeySlots; ++slot) {
      const mcdu::McduLskAction a = p.Lsk[slot];
      switch (a.lType) {
        case 0: case 16: break;
        case 2: EXPECT_TRUE(a.lValue >= -2 && a.lValue < mcdu::Traits::kPages) << "slot " << slot; break;
        case 9:
          ASSERT_TRUE(a.lValue >= 0 && a.lValue < mcdu::kPageProcs) << "slot " << slot;
          EXPECT_NE(p.Proc[a.lValue].pf, nullptr) << "slot " << slot;
          break;
        default: EXPECT_TRUE(a.lValue >= 0 && a.lValue < p.lNbField) << "slot " << slot << " type " << a.lType;
      }
    }
  }
}

TEST_F(Catalogue, EveryDataPageFieldIsBoundToItsSidesDescriptor) {
  StartAndBind();
  SDatabase* db = static_cast<SDatabase*>(Hr().Database.pRecord);
  ASSERT_NE(db, nullptr);
  std::vector<int32_t> pages = {mcdu::PAGE_AIRCRAFT_STATUS, mcdu::PAGE_AIRCRAFT_STATUS_STORED, mcdu::PAGE_ROUTE,
                                mcdu::PAGE_STORED_ROUTE, mcdu::PAGE_NEW_ROUTE};
  const CatalogTable data = mcdu::DefDataPagesTable();
  for (size_t k = 0; k < data.n; ++k) pages.push_back(data.rows[k].lPage);
  // MCDU 1 (side 0): a DATABASE table's field is an even descriptor.
  auto sideOf = [&](const DataField* df, const DataField* table, size_t n) -> int {
    if (df < table || df >= table + n) return -1;
    return static_cast<int>((df - table) % 2);
  };
  for (int32_t n : pages) {
    SCOPED_TRACE(n);
    const mcdu::SMcduPage& p = S().Pages[n];
    for (int32_t f = 0; f < p.lNbField; ++f) {
      const mcdu::SMcduField& pf = p.pField[f];
      EXPECT_NE(pf.pDataField, nullptr) << "field " << f;
      EXPECT_NE(pf.lFont, 0) << "field " << f;
      for (auto [table, size] : {std::pair{db->dfWpt, std::size(db->dfWpt)}, {db->dfNavaid, std::size(db->dfNavaid)},
                                 {db->dfRwy, std::size(db->dfRwy)}, {db->dfRte, std::size(db->dfRte)}})
        EXPECT_NE(sideOf(pf.pDataField, table, size), 1) << "field " << f;
    }
  }
  // The route lines of side 0, four a line from field 6.
  EXPECT_EQ(S().Pages[mcdu::PAGE_ROUTE].pField[6 + 4 * 9 + 3].pDataField, &db->dfRteLines[0][9][3]);
  EXPECT_EQ(S().Pages[mcdu::PAGE_ROUTE].pField[46].lLine, 1);
  EXPECT_EQ(S().Pages[mcdu::PAGE_STORED_ROUTE].pField[6 + 4 * 7].pDataField, &db->dfRteLines[0][7][0]);
  EXPECT_EQ(S().Pages[mcdu::PAGE_STORED_ROUTE].pField[40].lColour, MCDU_AMBER);
}

TEST_F(Catalogue, InPoundsTheRunwayLengthsAreInFeet) {
  Hr().lUnitLb = 1;
  StartAndBind();
  const std::pair<int32_t, int32_t> lengths[] = {{45, 6}, {54, 5}, {46, 5}, {47, 5}, {55, 5}, {48, 8}, {53, 8}};
  for (auto [page, field] : lengths) {
    SCOPED_TRACE(page);
    EXPECT_STREQ(S().Pages[page].pField[field].szMask, "#####ft");
  }
  EXPECT_STREQ(S().Pages[44].pField[0].szMask, "#######");
}

TEST(CatalogueOptions, HostOptionsAreReadOnceAsThresholds) {
  struct Case {
    int32_t load, unitLb, derated, gps;
    bool load2, load4, lb, der, gpsOn;
  } cases[] = {
      {0, 0, 0, 0, false, false, false, false, false}, {1, 1, 1, 1, false, false, true, true, true},
      {2, 2, -1, 2, true, false, true, true, false},   {3, 0, 0, 1, true, false, false, false, true},
      {4, 0, 0, 0, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    HostRecord h{};
    h.lFmgsLoad = c.load;
    h.lUnitLb = c.unitLb;
    h.lDeratedTo = c.derated;
    h.lGps = c.gps;
    mcdu::McduState s;
    s.pHost = &h;
    s.lMcduIndex = 1;
    const mcdu::Catalog cat = mcdu::ReadCatalog(s);
    EXPECT_EQ(cat.bLoad2, c.load2);
    EXPECT_EQ(cat.bLoad4, c.load4);
    EXPECT_EQ(cat.bUnitLb, c.lb);
    EXPECT_EQ(cat.bDerated, c.der);
    EXPECT_EQ(cat.bGps, c.gpsOn);
    EXPECT_EQ(cat.lSide, 1);
  }
}

TEST(CatalogueOptions, OwnSideTakesTheSidesDescriptor) {
  DataField pairs[8] = {};
  EXPECT_EQ(mcdu::OwnSide(pairs, 0, 0), &pairs[0]);
  EXPECT_EQ(mcdu::OwnSide(pairs, 3, 1), &pairs[7]);
  DataField blocks[2][5][4] = {};
  EXPECT_EQ(&mcdu::OwnBlock(blocks, 1)[4][3], &blocks[1][4][3]);
  EXPECT_EQ(&mcdu::OwnBlock(blocks, 0)[0][0], &blocks[0][0][0]);
}

}  // namespace

// ---- The SEC pages ----

// The secondary field of the same meaning as each PLANNER field, from
// PLANNER's field table.
PlannerField TwinOf(int32_t id) {
  static const PlannerField kTwin[] = {
#define PX_TEST_TWIN(id, plan, value, fmt, ent, st, h, twin, grp) PF_##twin,
      PLANNER_FIELDS(PX_TEST_TWIN)
#undef PX_TEST_TWIN
  };
  return id >= 0 && id < PF_COUNT ? kTwin[id] : PF_NONE;
}

// A twin page compared field by field with its primary: the same line,
// column, font, colour, procedure, mask and descriptor, except the fields,
// keys and procedures its list of differences names; a field listed as
// bound to the secondary plan's descriptor takes the twin of the primary's.
TEST_F(Catalogue, SecTwinsDifferFromTheirPrimariesOnlyWhereListed) {
  StartAndBind();
  SPlanner* pl = static_cast<SPlanner*>(Hr().Planner.pRecord);
  ASSERT_NE(pl, nullptr);
  struct Case {
    int32_t lTwin, lPrimary;
    std::set<int32_t> rebound, replaced, keys, procs;
  } cases[] = {
      {85, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {17}, {12, 13}, {}},
      {88, 63, {}, {0, 6}, {}, {0, 1, 2, 3, 4, 5}},
      // SELECT on the SEC list's own prompt: page 100's is apart from INIT A's
      {102, 100, {}, {0, 6}, {}, {0, 1, 2, 3, 4, 5}},
      {127, 103, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16}, {13}, {}, {0, 1, 2, 3}},
      {128, 10, {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24}, {5, 7, 10, 13, 16, 19, 22}, {}, {1}},
      {90, 76, {14, 15, 17, 18, 19, 20}, {16, 24, 25, 26, 27, 28, 29, 30, 31}, {9}, {0, 1}},
      {110, 109, {2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21}, {26, 27, 28}, {0, 1, 2, 3, 6, 7, 8, 9}, {0}},
      {141, 140, {0, 2, 3, 5, 11}, {}, {}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lTwin);
    const mcdu::SMcduPage& t = S().Pages[c.lTwin];
    const mcdu::SMcduPage& p = S().Pages[c.lPrimary];
    ASSERT_LE(t.lNbField, p.lNbField);
    for (int32_t k = 0; k < t.lNbField; ++k) {
      SCOPED_TRACE(k);
      if (c.replaced.count(k)) continue;
      const mcdu::SMcduField& a = t.pField[k];
      const mcdu::SMcduField& b = p.pField[k];
      EXPECT_EQ(a.lLine, b.lLine);
      EXPECT_EQ(a.lCol, b.lCol);
      EXPECT_EQ(a.lFont, b.lFont);
      EXPECT_EQ(a.lColour, b.lColour);
      EXPECT_EQ(a.lProc, b.lProc);
      if (!(c.lTwin == 90 && k == 20)) EXPECT_STREQ(a.szMask, b.szMask);
      const ptrdiff_t id = b.pDataField ? b.pDataField - pl->Fields.df : -1;
      const bool planner = id >= 0 && id < PF_COUNT;
      if (c.rebound.count(k) && planner && TwinOf(static_cast<int32_t>(id)) != PF_NONE)
        EXPECT_EQ(a.pDataField, &pl->Fields.df[TwinOf(static_cast<int32_t>(id))]);
      else
        EXPECT_EQ(a.pDataField, b.pDataField);
    }
    for (int32_t k = 0; k < mcdu::Traits::kKeySlots; ++k) {
      if (c.keys.count(k)) continue;
      EXPECT_EQ(t.Lsk[k].lType, p.Lsk[k].lType) << "slot " << k;
      EXPECT_EQ(t.Lsk[k].lValue, p.Lsk[k].lValue) << "slot " << k;
    }
    for (int32_t k = 0; k < mcdu::kPageProcs; ++k) {
      if (c.procs.count(k)) continue;
      EXPECT_EQ(t.Proc[k].pf, p.Proc[k].pf) << "procedure " << k;
      EXPECT_EQ(t.Proc[k].lValue, p.Proc[k].lValue) << "procedure " << k;
    }
  }
  // SEC VERT REV: one field fewer, END WPT on 4R, a single procedure.
  const mcdu::SMcduPage& vr = S().Pages[mcdu::PAGE_SEC_VER_REV];
  EXPECT_EQ(vr.lNbField, 32);
  EXPECT_EQ(vr.Lsk[9].lType, 1);
  EXPECT_EQ(vr.Lsk[9].lValue, 31);
  EXPECT_EQ(vr.Proc[0].pf, mcdu::MajSecVerRevCstr);
  EXPECT_EQ(vr.Proc[1].pf, nullptr);
  EXPECT_EQ(vr.pField[31].pDataField, &pl->Fields.df[PF_SecVerRevEndWpt]);
  // SEC STEP ALTS: 29 fields, the step entries on 1L to 4L into field 26.
  const mcdu::SMcduPage& sa = S().Pages[mcdu::PAGE_SEC_STEP_ALTS];
  EXPECT_EQ(sa.lNbField, 29);
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sa.Lsk[k].lType, 14);
    EXPECT_EQ(sa.Lsk[k].lValue, 26);
    EXPECT_EQ(sa.Lsk[6 + k].lValue, 28);
  }
  EXPECT_EQ(sa.pField[28].pDataField, &pl->Fields.df[PF_SecStepAltsAlt]);
  EXPECT_EQ(sa.Proc[0].pf, mcdu::InsertSecStepAlts);
}

// The SEC F-PLN pages bind the secondary plan's descriptors: F-PLN A's
// hidden constraint fields are a second pair, on their own procedures.
TEST_F(Catalogue, SecFplnPagesBindTheSecondaryPlan) {
  StartAndBind();
  SPlanner* pl = static_cast<SPlanner*>(Hr().Planner.pRecord);
  ASSERT_NE(pl, nullptr);
  const mcdu::SMcduPage& a = S().Pages[mcdu::PAGE_SEC_FLIGHT_PLAN_A];
  EXPECT_EQ(a.pField[3].pDataField, &pl->Fields.df[PF_SecFplnDestIdent]);
  EXPECT_EQ(a.pField[29].pDataField, &pl->Fields.df[PF_SecFplnSpdCstr]);
  EXPECT_EQ(a.pField[29].lProc, 3);
  EXPECT_EQ(a.pField[30].pDataField, &pl->Fields.df[PF_SecFplnAltCstr]);
  EXPECT_EQ(a.pField[30].lProc, 4);
  EXPECT_EQ(a.Proc[3].pf, mcdu::MajSecFplnCstr);
  EXPECT_EQ(a.Lsk[12].lValue, mcdu::PAGE_SEC_FLIGHT_PLAN_B);
  EXPECT_EQ(a.Lsk[6].lType, 3);
  EXPECT_EQ(a.Lsk[6].lValue, 29);
  const mcdu::SMcduPage& b = S().Pages[mcdu::PAGE_SEC_FLIGHT_PLAN_B];
  EXPECT_EQ(b.lNbField, 30);
  EXPECT_EQ(b.pField[2].pDataField, &pl->Fields.df[PF_SecFplnDestIdent]);
  EXPECT_EQ(b.Lsk[12].lValue, mcdu::PAGE_SEC_FLIGHT_PLAN_A);
  // the waypoint-entry group: procedure 0 after the ident (15), none after the latitude (16)
  EXPECT_EQ(b.pField[15].lProc, 0);
  EXPECT_EQ(b.pField[16].lProc, -1);
}

TEST_F(Catalogue, InPoundsSecTakeOffShiftAndApproachQnhChangeTheirMasks) {
  Hr().lUnitLb = 1;
  StartAndBind();
  const mcdu::SMcduField& shift = S().Pages[mcdu::PAGE_SEC_PERF_TAKE_OFF].pField[10];
  EXPECT_STREQ(shift.szMask, "######");
  EXPECT_EQ(shift.lCol, 19);
  EXPECT_STREQ(S().Pages[mcdu::PAGE_SEC_PERF_TAKE_OFF].pField[12].szMask, "[FT]");
  EXPECT_STREQ(S().Pages[mcdu::PAGE_SEC_PERF_APPR].pField[3].szMask, "##.##");
  EXPECT_STREQ(S().Pages[mcdu::PAGE_SEC_VER_REV].pField[20].szMask, "##.##");
}

TEST_F(Catalogue, WithDeratedTakeOffSecFlexTempIsThreeDigitsAtColumn22) {
  Hr().lDeratedTo = 1;
  StartAndBind();
  const mcdu::SMcduField& flex = S().Pages[mcdu::PAGE_SEC_PERF_TAKE_OFF].pField[7];
  EXPECT_STREQ(flex.szMask, "\xA3\xA3\xA3");
  EXPECT_EQ(flex.lCol, 22);
  EXPECT_STREQ(S().Pages[mcdu::PAGE_SEC_PERF_TAKE_OFF].pField[10].szMask, "#####");
}

namespace data_prompts {

constexpr int32_t kActionPage = 2, kActionCallback = 9;  // LSK action types
constexpr int32_t kLastLineKey = 11;                      // 6R; 12-15 have no line

std::string KeyName(int32_t lSlot) { return std::to_string(lSlot % 6 + 1) + (lSlot < 6 ? "L" : "R"); }

// Keys whose prompt the page shows only in a state a page event on a
// trainer just started does not bring; the page tests reach each state by
// keys (data_prompts_test.cpp, data_elems_test.cpp, data_lists_test.cpp,
// prompts_test.cpp and the pages' own tests).
struct Quiet {
  int32_t lPage, lSlot;
  const char* szWhy;
};
constexpr const char* kStoreWhenComplete = "STORE once the definition is complete";
constexpr const char* kDeleteAll = "DELETE ALL, the text the list's keys set";
constexpr const char* kDupLines = "the list lines of an ident the database holds twice";
constexpr Quiet kQuiet[] = {
    {mcdu::PAGE_NEW_NAVAID_VOR, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_VORDME, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_DME, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_NDB, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_CLASS3, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_CLASS13, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_NAVAID_CLASS14, 11, kStoreWhenComplete},
    {mcdu::PAGE_NEW_RUNWAY_STORE, 11, "STORE once the runway of the localizer is complete"},
    {mcdu::PAGE_STORED_WAYPOINT, 11, kDeleteAll},
    {mcdu::PAGE_STORED_WAYPOINT_PBD, 11, kDeleteAll},
    {mcdu::PAGE_STORED_WAYPOINT_PBX, 11, kDeleteAll},
    {mcdu::PAGE_STORED_WAYPOINT_PD, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID_LOC, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID_VOR, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID_VORDME, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID_DME, 11, kDeleteAll},
    {mcdu::PAGE_STORED_NAVAID_NDB, 11, kDeleteAll},
    {mcdu::PAGE_STORED_RUNWAY, 11, kDeleteAll},
    {mcdu::PAGE_STORED_RUNWAY_PLAIN, 11, kDeleteAll},
    {mcdu::PAGE_STORED_ROUTE, 5, kDeleteAll},
    {mcdu::PAGE_NEW_ROUTE, 1, "STORE ACTIVE F-PLN while the plan starts at its origin in preflight"},
    {mcdu::PAGE_NEW_ROUTE, 2, "STORE SECONDARY F-PLN while a secondary plan starts at its origin"},
    {mcdu::PAGE_DUPLICATE_NAME, 0, kDupLines},
    {mcdu::PAGE_DUPLICATE_NAME, 1, kDupLines},
    {mcdu::PAGE_DUPLICATE_NAME, 2, kDupLines},
    {mcdu::PAGE_DUPLICATE_NAME, 3, kDupLines},
    {mcdu::PAGE_DUPLICATE_NAME, 4, kDupLines},
    {mcdu::PAGE_INIT_A, 8, "ALIGN IRS once a position is entered, until the IRS are aligned"},
    {mcdu::PAGE_PERF_GO_AROUND, 11, "NEXT PHASE in the go-around"},
    {mcdu::PAGE_SEC_PERF_GO_AROUND, 11, "NEXT PHASE in the go-around on a linked secondary plan"},
    {mcdu::PAGE_PROGRESS, 10, "the CONFIRM UPDATE star while an UPDATE AT waits"},
    {mcdu::PAGE_ROUTE_SELECTION, 11, "INSERT* while the list holds a route not yet inserted"},
    {mcdu::PAGE_SEC_ROUTE_SELECTION, 11, "INSERT* while the list holds a route not yet inserted"},
    {mcdu::PAGE_ALTN_ROUTE, 11, "SELECT while the list holds a route"},
    {mcdu::PAGE_SEC_ALTN_ROUTE, 11, "SELECT while the list holds a route"},
    {mcdu::PAGE_AIRWAYS, 11, "INSERT* once an airway entry made the temporary plan"},
    {mcdu::PAGE_CLOSEST_AIRPORTS, 11, "EFOB/WIND> while PLANNER's list of airports is valid (cycles later)"},
};
// Quiet until the position is valid (the IRS aligned).
constexpr Quiet kQuietUnaligned[] = {
    {mcdu::PAGE_POSITION_MONITOR, 5, "<FREEZE while the position is valid"},
    {mcdu::PAGE_CLOSEST_AIRPORTS, 5, "FREEZE while the position is valid"},
};

bool IsQuiet(int32_t lPage, int32_t lSlot, bool bAligned) {
  for (const Quiet& q : kQuiet)
    if (q.lPage == lPage && q.lSlot == lSlot) return true;
  if (!bAligned)
    for (const Quiet& q : kQuietUnaligned)
      if (q.lPage == lPage && q.lSlot == lSlot) return true;
  return false;
}

}  // namespace data_prompts

// Every page of the catalogue shown on MCDU 1 as a page event shows it:
// the keys of the page shown that change the page or run a callback while
// their side of their line (3, 5 ... 13) shows nothing, less the quiet ones;
// the pages whose enter handler moved on, as "asked>shown".
void Catalogue::Walk(bool bAligned, std::vector<std::string>& bare, std::vector<std::string>& moved) {
  for (int32_t n = 0; n < mcdu::Traits::kPages; ++n) {
    ASSERT_EQ(Rec(0)->MajCurPage(n), 0);
    const int32_t shown = Rec(0)->lCurPage;
    if (shown != n) moved.push_back(std::to_string(n) + ">" + std::to_string(shown));
    const mcdu::SMcduPage& p = S().Pages[shown];
    for (int32_t slot = 0; slot <= data_prompts::kLastLineKey; ++slot) {
      const mcdu::McduLskAction& a = p.Lsk[slot];
      if (a.lType != data_prompts::kActionPage && a.lType != data_prompts::kActionCallback) continue;
      if (data_prompts::IsQuiet(shown, slot, bAligned)) continue;
      const std::string line = Drv(0).Line(3 + 2 * (slot % 6));
      const std::string side = slot >= 6 ? line.substr(12, 12) : line.substr(0, 12);
      if (side.find_first_not_of(' ') == std::string::npos)
        bare.push_back(std::to_string(shown) + "/" + data_prompts::KeyName(slot) + "\n" + Drv(0).Dump());
    }
  }
}

// On a trainer just started (no plan, IRS not aligned) every acting key has
// its prompt on its line, unless its prompt waits on a state named in
// kQuiet or kQuietUnaligned.
TEST_F(Catalogue, EveryKeyThatActsShowsItsPromptOnItsLine) {
  StartAndBind();
  std::vector<std::string> bare, moved;
  ASSERT_NO_FATAL_FAILURE(Walk(false, bare, moved));
  EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
  // With nothing stored or looked up these move on (Catalogue.EveryPageShows...):
  // A/C STATUS without stored elements, a runway without localizer, a
  // duplicate list of no navaid, TMPY F-PLN A after F-PLN B was last shown,
  // stored ROUTES without a route.
  const std::vector<std::string> kMoved = {"19>3", "45>54", "60>59", "70>71", "83>84"};
  EXPECT_EQ(moved, kMoved);
}

// The same walk on a flight prepared by keys: XAOR/XADS with XAODS01,
// ALIGN IRS, FL350. The position is valid, so only kQuiet is left out.
TEST_F(Catalogue, OnAPreparedFlightEveryKeyThatActsShowsItsPromptOnItsLine) {
  StartAndBind();
  host_->Cycle();
  for (const char* keys : {"<INIT><CLR>", "XAOR/XADS<1R>", "<6R>", "<3R>", "350<6L>"}) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(Drv(0).Push(keys));
    while (Drv(0).Pending() > 0) host_->Cycle();
    ASSERT_EQ(Drv(0).Line(14).find_first_not_of(' '), std::string::npos) << Drv(0).Dump();
  }
  SPlanner* pl = static_cast<SPlanner*>(Hr().Planner.pRecord);
  ASSERT_STREQ(pl->PrimaryFPLN.szCoRte, "XAODS01");
  ASSERT_EQ(pl->Fields.Pages.lIrsAligned, 1);
  std::vector<std::string> bare, moved;
  ASSERT_NO_FATAL_FAILURE(Walk(true, bare, moved));
  EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
  const std::vector<std::string> kMoved = {"19>3", "45>54", "60>59", "70>71", "83>84"};
  EXPECT_EQ(moved, kMoved);
}
