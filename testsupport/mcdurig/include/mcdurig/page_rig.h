// The MCDU page rig, one per edition (mcdu_page_rig, mcdu_page_rig_a320, the
// same source): the real MCDU.so and MCDU2.so on the headless drivers,
// PLANNER linked in process, DATABASE.so on a navigation database written for
// the test (the sample one by default), the real COMPUTE and MODELAV, fakes
// of the other neighbours, the generated page files copied into the root and
// the scripted clock (0.5 s a cycle). Keys go in one a cycle; screen lines
// come back in the page notation: glyphs as {hh}, an empty cell as "·", and
// attribute letters A C J M R V B (upper case for the large font).
//
//   pxtest::McduPageRig rig;  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
//   rig.Keys(0, "<INIT>");  rig.Type(0, "XAOR/XADS");  rig.Keys(0, "<1R>");
//   EXPECT_EQ(rig.Text(0, 1), "...");  EXPECT_EQ(rig.Attr(0, 3), "...");
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "mcduv/control.h"
#include "navdb/navdb.h"
#include "pxtest/test_host.h"
#include "records/database.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"

namespace pxtest {

class McduPageRig {
 public:
  struct Options {
    bool bSecondMcdu = true;
#ifdef FMGS_EDITION_A320
    int32_t lAircraftType = 1001;  // an A320
#else
    int32_t lAircraftType = 1002;  // an A330
#endif
    int32_t lFmgsLoad = 2;         // the FMGS load the MCDU draws for
    double dLat = navdb::kRefLat;  // where MODELAV places the aircraft
    double dLong = navdb::kRefLong;
    int32_t lUnitLb = 0;     // host options the page catalogue reads once at binding
    int32_t lDeratedTo = 0;  // (A330/A340 host record only)
    int32_t lGps = 0;        // 1 GPIRS, 2 GPS primary: the catalogue's GPS page variants
    int32_t lA320Option = 0; // (A320 host record only) 1: ten-character route names
    int32_t lPilotSide = 0;  // 0 or 1 one side, 2 both: the driver words at the MCDUs' start
    int32_t lDriverType[2] = {0, 0};  // the hardware type each headless driver reports
    // RADIONAV: the stand-in library (its RAD NAV entries checked against
    // the rig's database and tuned, its state file saved and restored with
    // the others) instead of the fake; StandInRadioNav() is then not used.
    bool bRadioNavLibrary = false;
    // The host's aircraft version text: the version, a blank, the engine.
#ifdef FMGS_EDITION_A320
    std::string szVersion = "200 CFM56-5-A1";
#else
    std::string szVersion = "300 CF6-80E1A2";
#endif
  };
  McduPageRig();
  explicit McduPageRig(const navdb::NavDb& db);
  McduPageRig(const navdb::NavDb& db, const Options& options);
  ~McduPageRig();
  McduPageRig(const McduPageRig&) = delete;
  McduPageRig& operator=(const McduPageRig&) = delete;

  // 0 once everything started and bound, else the first refusal.
  int32_t Ready() const { return ready_; }
  TestHost& Host() { return *host_; }
  SPlanner& Planner();
  SDatabase& Database();
  SModelAv& ModelAv();
  SMcdu& Mcdu(int32_t side);
  mcduv::Control& Screen(int32_t side) { return *screen_[side == 1 ? 1 : 0]; }

  // A key script on a side (mcduv's script form), one key a cycle, then
  // `idle` cycles more. False when the script names an unknown key.
  bool Keys(int32_t side, const std::string& script, int32_t idle = 1);
  // Text typed on the scratchpad: capitals are sent as the letter keys,
  // not as the line-select keys the script form gives them.
  bool Type(int32_t side, const std::string& text);
  // Cycles with no key.
  void Idle(int32_t cycles);

  // PLANNER's prediction run replaced by a fake: each run calls `fill` (the
  // test's results written into the plans), sets the primary plan's
  // lPredValid and refreshes both MCDUs (MajCurPage(-1)). An empty `fill`
  // computes nothing and touches nothing: the plans keep what the test set.
  void FakePredictions(std::function<void(SPlanner&)> fill);

  // The aircraft in flight: MODELAV airborne at the altitude, speed and
  // heading given, and the fake STEERER's targets holding them (level path,
  // speed kept by the autothrust) in the flight phase given, so that MODELAV
  // flies on as set, cycle after cycle.
  struct Flight {
    int32_t lPhase = PHASE_CRUISE;
    double dAltitudeFt = 35000.0;
    double dCasKt = 280.0;
    double dHeadingDeg = 0.0;
  };
  void Fly(const Flight& f);

  // Element lIndex (element id lId) of the plan a side shows becomes the
  // element its revision pages work on, as the F-PLN page leaves it before
  // it opens one: the side's state file is written, read into a copy of the
  // MCDU's state and written again by the MCDU's own state-file routines
  // with its two revision words changed, and read back by the side alone
  // (the other modules keep their state, each with a 2004 line for its
  // missing file). Then `page` is shown through MajCurPage. False when the
  // file could not be written or read.
  bool Revise(int32_t side, int32_t lIndex, int32_t lId, int32_t page);
  // RADIONAV's record (the rig's fake) started afresh as the RADIONAV
  // stand-in fills it: descriptors per side whose RAD NAV entries are
  // checked against the rig's database and tuned, BFO prompts offered,
  // accuracies, and services that log their calls in pxkit::CallLog. Call it
  // once Ready(); the record's addresses stay.
  SRadioNav& StandInRadioNav();

  // Line n (1..14) of a side: its 24 cells in the page notation and their
  // 24 attribute letters.
  std::string Text(int32_t side, int32_t line);
  std::string Attr(int32_t side, int32_t line);
  // The scratchpad line (line 14) with the empty cells trimmed at the end.
  std::string Scratchpad(int32_t side);
  // Columns from..to (1-based) of line n of a side in the page notation, a
  // "{hh}" glyph and the empty-cell mark one cell each; AttrCols gives the
  // same columns of the attribute letters.
  std::string Cols(int32_t side, int32_t line, int32_t from, int32_t to);
  std::string AttrCols(int32_t side, int32_t line, int32_t from, int32_t to);
  // The whole screen of a side: each line's text and attribute letters in
  // the page notation, "text | attributes", one line each.
  std::string Dump(int32_t side);

  // The host's save and restore of every module (DATABASE restored after
  // PLANNER) in the rig's own state folder under `prefix`: the first
  // module's refusal, else 0.
  int32_t SaveAll(const std::string& prefix);
  int32_t RestoreAll(const std::string& prefix);
  std::string StateFolder() { return dir_ / "MEMO"; }

 private:
  TempDir dir_;
  std::unique_ptr<TestHost> host_;
  std::unique_ptr<mcduv::Control> screen_[2];
  int32_t ready_ = -1;
};

// A screen line of the headless driver (its text and attribute dump) in the
// page notation.
std::string PageNotation(const std::string& text, const std::string& attr);

}  // namespace pxtest
