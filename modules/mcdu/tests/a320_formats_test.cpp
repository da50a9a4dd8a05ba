// Every field of the 108 A320 pages, bound to the descriptors DATABASE,
// PLANNER, RADIONAV and the MCDU itself fill: the value the owner keeps at
// pValue is of the kind the A320 MCDU reads for the field's format code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "database/core.h"
#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "pxtest/test_host.h"
#include "records/mcdu_formats.h"
#include "standins/fill.h"

namespace {

using mcdu::State;

// Names a kind for the failure messages. The "?" after the switch is reached only by a value
// outside the five enumerators.
const char* KindName(ValueKind k) {
  switch (k) {
    case ValueKind::Int: return "int";
    case ValueKind::Double: return "double";
    case ValueKind::Text: return "text";
    case ValueKind::Bearing: return "bearing";
    case ValueKind::Raw: return "raw line";
  }
  return "?";
}

// The values the owners keep, by address: each registered with the kind of
// its declared type.
class OwnerValues {
 public:
  // Registers a value under its own address. The kind comes from the declared type unless the
  // caller gives one. A kind given by hand is not passed on to the elements when an array is
  // split, so it suits only a value stored whole.
  template <typename T>
  void Add(T& v, const std::string& name, ValueKind kind = KindOfValue<T>()) {
    using E = std::remove_extent_t<T>;
    // A char array is one text and stays whole; any other array is split one dimension per call. A
    // char[3][4][10] thus ends as 12 texts of 10 characters, named like "cell[2][3]", each
    // findable by its own address.
    if constexpr (std::is_array_v<T> && !std::is_same_v<E, char>) {
      for (size_t i = 0; i < std::extent_v<T>; ++i) Add(v[i], name + "[" + std::to_string(i) + "]");
    } else {
      values_.push_back({&v, kind, name});
    }
  }
  // For an address inside a larger value, which Add could register only by its start.
  void AddAt(const void* p, ValueKind kind, const std::string& name) { values_.push_back({p, kind, name}); }
  // Finds the value registered at exactly this address, or null; an address in the middle of a
  // text does not match. If two values share an address, the first registered wins. The result
  // points into values_, so a later Add may invalidate it; copy it before adding more.
  const std::pair<ValueKind, std::string>* At(const void* p) const {
    for (const Value& v : values_)
      if (v.p == p) return &v.what;
    return nullptr;
  }

 private:
  struct Value {
    const void* p;
    std::pair<ValueKind, std::string> what;
    Value(const void* at, ValueKind k, std::string n) : p(at), what(k, std::move(n)) {}
  };
  std::vector<Value> values_;
};

// PLANNER's values by field id, each of the declared type of its table row.
std::vector<std::pair<ValueKind, std::string>> PlannerKinds(SPlanner& rec) {
  // These names are there for the value expressions of the field table, which are used only inside
  // decltype: nothing is evaluated or read, only the declared types count.
  [[maybe_unused]] FPLN& pl = rec.PrimaryFPLN;
  [[maybe_unused]] PlannerPageValues& pg = rec.Fields.Pages;
  [[maybe_unused]] PlanPageValues& pv = pg.Plan[0];
#define PX_KIND(id, plan, value, fmt, ent, st, h, twin, grp) \
  {KindOfValue<std::remove_reference_t<decltype(value)>>(), "PLANNER " #id},
  // The table expands in row order, so entry i describes Fields.df[i]. The test depends on this
  // when it turns a descriptor's position into an index here.
  return {PLANNER_FIELDS(PX_KIND)};
#undef PX_KIND
}

class FieldKinds320 : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path());
    // Set before Start, so the type is already in the host's record when the host starts.
    host_->Record().lAircraftType = 1001;
    ASSERT_EQ(host_->Start(), 0);
    mcdu::McduState& s = State();
    mcdu::InitVarMcdu(s, &host_->Record());
    s.lMcduModule = 1;
    mcdu::InitScratchpad();
  }
  // State() outlives each test, while the planner and radio records are locals of the test body
  // and already gone here. The links and the host pointer are cleared so that no later test finds
  // stale addresses, and the host goes last, after State() has let go of it.
  void TearDown() override {
    mcdu::FreePages();
    State().links = mcdu::Links{};
    State().pHost = nullptr;
    host_.reset();
  }

  // Declared before host_ because members are destroyed in reverse order: the directory must
  // outlast the host built on its path.
  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
};

// Builds the owners' records, links them, loads the pages, then follows each bound descriptor back
// to its value and compares the declared kind with the one the format code reads.
TEST_F(FieldKinds320, EveryBoundFieldsValueIsTheKindItsCodeReads) {
  // The owners' descriptors as they fill them: DATABASE's record, the
  // RADIONAV stand-in's, PLANNER's by its field table.
  database::BuildRecord(&host_->Record());
  SDatabase& db = database::Rec();
  auto rn = std::make_unique<SRadioNav>();
  standins::FillRadioNav(*rn);
  auto planner = std::make_unique<SPlanner>();
  const auto plannerKinds = PlannerKinds(*planner);
  // One table row per field id; with a row too few or too many, positions and ids would no longer
  // agree.
  ASSERT_EQ(plannerKinds.size(), static_cast<size_t>(PF_COUNT));
  {
    [[maybe_unused]] SPlanner& rec = *planner;
    // Writes only the format codes, in table order. No pValue is set for PLANNER's fields, which
    // is why the loop over the pages recognises them by their place in df and not by value
    // address.
    int32_t i = 0;
#define PX_FORMAT(id, plan, value, fmt, ent, st, h, twin, grp) planner->Fields.df[i++].lFormat = fmt;
    PLANNER_FIELDS(PX_FORMAT)
#undef PX_FORMAT
  }
  // The links must stand before DefPages binds the pages: the A320 wind pages, for one, bind a
  // null descriptor when there is no planner, and the check skips null descriptors.
  mcdu::McduState& s = State();
  s.links.pPlanner = planner.get();
  s.links.pDatabase = &db;
  s.links.pRadioNav = rn.get();

  OwnerValues owners;
  for (int32_t side = 0; side < 2; ++side) {
    const std::string at = side ? " (side 2)" : "";
    database::NavaidPageValues& n = database::NavaidPage(side);
    owners.Add(n.szNavaidIdent, "NAVAID ident" + at);
    owners.Add(n.dNavaidLat, "NAVAID latitude" + at);
    owners.Add(n.dNavaidLong, "NAVAID longitude" + at);
    owners.Add(n.szNavaidClass, "NAVAID class" + at);
    owners.Add(n.NavaidBrg, "NAVAID bearing" + at);
    owners.Add(n.lNavaidCat, "NAVAID category" + at);
    owners.Add(n.szNavaidRwy, "NAVAID runway" + at);
    owners.Add(n.dNavaidMagVar, "NAVAID variation" + at);
    owners.Add(n.dNavaidFreq, "NAVAID frequency" + at);
    owners.Add(n.lNavaidElev, "NAVAID elevation" + at);
    owners.Add(n.lNavaidRangeCode, "NAVAID range code" + at);
    owners.Add(n.lNavaidRange, "NAVAID range" + at);
    database::RwyPageValues& r = database::PilotNavRwys().RwyPage[side];
    owners.Add(r.szRwyIdent, "RUNWAY ident" + at);
    owners.Add(r.dRwyLat, "RUNWAY latitude" + at);
    owners.Add(r.dRwyLong, "RUNWAY longitude" + at);
    owners.Add(r.RwyBrg, "RUNWAY bearing" + at);
    owners.Add(r.szRwyLocIdent, "RUNWAY LOC ident" + at);
    owners.Add(r.lRwyElev, "RUNWAY elevation" + at);
    owners.Add(r.lRwyLength, "RUNWAY length" + at);
    database::WptPageValues& w = database::Wpts().Page[side];
    owners.Add(w.szWptIdent, "WAYPOINT ident" + at);
    owners.Add(w.dWptLat, "WAYPOINT latitude" + at);
    owners.Add(w.dWptLong, "WAYPOINT longitude" + at);
    owners.Add(w.szPbdPlace, "WAYPOINT PBD place" + at);
    owners.Add(w.PbdBrg, "WAYPOINT PBD bearing" + at);
    owners.Add(w.dPbdDist, "WAYPOINT PBD distance" + at);
    owners.Add(w.szPbxPlace1, "WAYPOINT PBX place 1" + at);
    owners.Add(w.szPbxPlace2, "WAYPOINT PBX place 2" + at);
    owners.Add(w.PbxBrg1, "WAYPOINT PBX bearing 1" + at);
    owners.Add(w.PbxBrg2, "WAYPOINT PBX bearing 2" + at);
    owners.Add(w.szPdPlace, "WAYPOINT PD place" + at);
    owners.Add(w.dPdDist, "WAYPOINT PD distance" + at);
    database::WptEntryValues& e = database::Wpts().Entry[side];
    owners.Add(e.szEntryIdent, "entry ident" + at);
    owners.Add(e.szEntryPbdPlace, "entry PBD place" + at);
    owners.Add(e.EntryPbdBrg, "entry PBD bearing" + at);
    owners.Add(e.dEntryPbdDist, "entry PBD distance" + at);
    owners.Add(e.szEntryPbxPlace1, "entry PBX place 1" + at);
    owners.Add(e.EntryPbxBrg1, "entry PBX bearing 1" + at);
    owners.Add(e.szEntryPbxPlace2, "entry PBX place 2" + at);
    owners.Add(e.EntryPbxBrg2, "entry PBX bearing 2" + at);
    database::RtePageValues& rt = database::RtePage(side);
    owners.Add(rt.szRteName, "ROUTE name" + at);
    owners.Add(rt.szFrom, "ROUTE from" + at);
    owners.Add(rt.szTo, "ROUTE to" + at);
    owners.Add(rt.lRteNum, "ROUTE number" + at);
    owners.Add(rt.lRteCount, "ROUTE count" + at);
    owners.Add(rt.szLine, "ROUTE line" + at);
    // The cast gives the texts their array shape back, so that Add can split them into kDupLines
    // times 4 cells. It holds only while the texts lie contiguously in that layout.
    owners.Add(*reinterpret_cast<char(*)[database::kDupLines][4][database::kDupTextSize]>(
                   database::DupPageTexts(side)),
               "DUPLICATE NAMES cell" + at);
    owners.Add(db.lNavaidIdx[side], "DATABASE navaid index" + at);
    owners.Add(db.lWptIdx[side], "DATABASE waypoint index" + at);
    owners.Add(db.lRwyIdx[side], "DATABASE runway index" + at);
  }
  owners.Add(database::PilotNavRwys().szDesel, "DATABASE deselected navaid");
  owners.Add(db.lNbStoredRtes, "DATABASE stored routes");
  owners.Add(db.lNbStoredRwys, "DATABASE stored runways");
  owners.Add(db.lNbStoredWpts, "DATABASE stored waypoints");
  owners.Add(db.lNbStoredNavaids, "DATABASE stored navaids");
  owners.Add(host_->Record().Database.szDbDate, "host database date");
  owners.Add(host_->Record().Database.szDbRef, "host database reference");
  // Registered four characters into the version text, since the lookup needs the exact address a
  // descriptor holds.
  owners.AddAt(host_->Record().szAircraftVersion + 4, ValueKind::Text, "host aircraft version");
  for (RadNavTuned& t : rn->NavAid) {
    owners.Add(t.szIdent, "RADIONAV ident");
    owners.Add(t.dFreq, "RADIONAV frequency");
    owners.Add(t.lCrs, "RADIONAV course");
  }
  owners.Add(rn->szIlsIdent, "RADIONAV ILS ident");
  owners.Add(rn->dIlsFreq, "RADIONAV ILS frequency");
  owners.Add(rn->dIlsCrs, "RADIONAV ILS course");
  owners.Add(rn->dRequiredAcc, "RADIONAV required accuracy");
  owners.Add(rn->dEstimatedAcc, "RADIONAV estimated accuracy");

  // The page files are copied under the host's directory before DefPages runs; a failed copy stops
  // the test here.
  const std::string to = dir_.Path() + "/MCDU/A320S";
  ASSERT_EQ(std::system(("mkdir -p " + to + " && cp " PXT_MCDU_PAGES_A320 "/*.INI " + to + "/").c_str()), 0);
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();

  // The MCDU's own cells.
  owners.Add(s.Own.szText, "MCDU text");
  owners.Add(s.Own.szEmpty, "MCDU prompt text");
  // The kind is given by hand, in place of the one deduced from the declared type.
  for (auto& line : s.Own.ListBuffer) owners.Add(line, "MCDU list line", ValueKind::Raw);
  owners.Add(s.Own.szArrow, "MCDU arrow");
  owners.Add(s.Own.dCell, "MCDU double cell");
  owners.Add(s.Own.Bearing7, "MCDU bearing cell 7", ValueKind::Bearing);
  owners.Add(s.Own.Bearing16, "MCDU bearing cell 16", ValueKind::Bearing);
  owners.Add(s.Own.lCell3, "MCDU int cell 3");
  owners.Add(s.Own.lCell12, "MCDU int cell 12");
  owners.Add(s.Own.dLatitude, "MCDU latitude");
  owners.Add(s.Own.dLongitude, "MCDU longitude");
  owners.Add(s.Own.szProgIdent, "MCDU PROG ident");
  owners.Add(s.Own.szProgIcao, "MCDU PROG ICAO code");
  owners.Add(s.Perf.dValue, "MCDU PERF cell");
  owners.Add(s.Perf.szStepIdent, "MCDU PERF step ident");
  owners.Add(s.Perf.szStepLevel, "MCDU PERF step level");
  owners.Add(planner->Fields.Pages.szActMode, "PLANNER ACT MODE");

  const DataField* firstPlanner = &planner->Fields.df[0];
  int32_t checked = 0;
  for (int32_t page = 0; page < 108; ++page) {
    const mcdu::SMcduPage& p = s.Pages[page];
    for (int32_t k = 0; k < p.lNbField; ++k) {
      const DataField* f = p.pField[k].pDataField;
      if (f == nullptr) continue;
      const std::string where = "page " + std::to_string(page) + " field " + std::to_string(k) + " (mask \"" +
                                p.pField[k].szMask + "\", code " + std::to_string(f->lFormat) + ")";
      const ValueKind read = Format320Kind(f->lFormat);
      std::pair<ValueKind, std::string> owner;
      // PLANNER's descriptors are tested first: their pValue was never filled here, so the null
      // test below would skip them all. A descriptor at df + 3 takes plannerKinds[3].
      if (f >= firstPlanner && f < firstPlanner + PF_COUNT) {
        owner = plannerKinds[f - firstPlanner];
      } else if (f->pValue == nullptr) {
        continue;  // a label or prompt without a value
      } else if (const auto* o = owners.At(f->pValue)) {
        owner = *o;
      } else {
        // An unregistered value is a failure, not a skip: a page bound to a new value needs a
        // matching Add above.
        ADD_FAILURE() << where << ": its value belongs to no known owner";
        continue;
      }
      ++checked;
      EXPECT_TRUE(ValueFits(owner.first, read))
          << where << ": " << owner.second << " is " << KindName(owner.first) << ", the code reads "
          << KindName(read);
    }
  }
  // Guards against an empty pass: if pages failed to bind, their fields would be skipped silently
  // and the loop would have little left to compare.
  EXPECT_GT(checked, 700);
}

}  // namespace
