// The FCU knobs as a trainee works them in flight, in each edition: the
// sample flown once to 6000 ft in the climb and to its cruise at FL120, each
// moment saved by the trainer's own save; each test restores one into fresh
// modules and writes its knob events into the FCU record as the pilot does
// (or, with the windows open, clicks the FCU and lever windows: the A/THR
// buttons, the baro knobs, the north reference), and types on MCDU 1's keys
// (ENABLE ALTN, DIR TO, its list, PERF) where it needs them. The envelope
// monitor runs every cycle.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "panels/fcu_panel.h"
#include "panels/fma.h"
#include "panels/windows.h"
#include "planner/plan_dump.h"
#include "records/compute.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace knobs {

using closedloop::FlightRig;
using closedloop::Pilot;
namespace tr = steerer_traits;

constexpr int32_t kClimbSaveFt = 6000;
constexpr double kTakeOffSaveFt = 1000.0;  // in the take-off phase, under its acceleration altitude
constexpr int32_t kMaxCycles = 40 * 60 * 10;

struct Saved {
  pxtest::TempDir takeOff, climb, cruise;
  px::ManualClock takeOffClock, climbClock, cruiseClock;
  Pilot pilot;
  std::string failed;
};

// The track flown at a DIR TO and the bearing of its point off it
// (degrees, left negative).
struct CfDirTo {
  double track = 0.0, asked = 0.0;
};

// The sounds the MCI stand-in played (PX_MCI_LOG for the test's life).
class SoundLog {
 public:
  SoundLog() : path_(dir_ / "mci.log") { ::setenv("PX_MCI_LOG", path_.c_str(), 1); }
  ~SoundLog() { ::unsetenv("PX_MCI_LOG"); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  // How many times `file` ("messp1.wav") was played so far.
  int32_t Count(const std::string& file) const {
    const std::string log = pxtest::ReadFile(path_);
    int32_t n = 0;
    for (size_t at = log.find("/" + file); at != std::string::npos; at = log.find("/" + file, at + 1)) ++n;
    return n;
  }

 private:
  pxtest::TempDir dir_;
  std::string path_;
};

// A climb mode at idle thrust with the A/THR off, from the windows (the
// A/THR's FCU button, then on the A330/A340 the lever's A/THR DISC, both
// levers to IDLE): it keeps its floor (a climb of half a degree, the
// A320's level flight) and lets the speed go, as ALT does, down to the
// autopilot's lowest, where AP1 goes off with its warning; it never gives
// up height. The levers back to CL, it climbs again. What it met: the
// lowest altitude, and whether AP1 went off with the warning.
struct IdleClimb {
  double fromFt = 0.0, lowestFt = 0.0;
  bool apOffWarned = false;
};

// A capture's level-off, worked out from the aircraft's vertical speed and
// altitude each cycle from the capture's first cycle to 5 s into the level
// after it: the largest change of the vertical speed over any second (g),
// the farthest past the FCU altitude (ft), and where the capture began.
struct LevelOff {
  double peakG = 0.0, passedFt = 0.0, beganFt = 0.0, beganFtMin = 0.0;
  double captureS = 0.0;  // the time in the capture mode
  bool levelled = false;
};

class Knobs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = new Saved;
    FlightRig rig;
    if (rig.Ready() != 0) {
      saved_->failed = "rig not ready\n" + rig.Host().Events();
      return;
    }
    Pilot& pilot = saved_->pilot;
    if (std::string f = pilot.Preflight(rig); !f.empty()) {
      saved_->failed = f;
      return;
    }
    pilot.LineUp(rig);
    int n = 0;
    for (; n < kMaxCycles && !(rig.Steerer().lPhase == PHASE_TAKE_OFF && rig.ModelAv().dAltitude > kTakeOffSaveFt);
         ++n)
      pilot.Step(rig);
    if (n == kMaxCycles || rig.Steerer().cVertMode != tr::kVertTakeOff ||
        rig.Host().Save(saved_->takeOff.Path(), "MEMO") != 0) {
      saved_->failed = "no take-off through 1000 ft saved\n" + rig.Host().Events();
      return;
    }
    saved_->takeOffClock = *rig.Host().ScriptedClock();
    for (; n < kMaxCycles && !(rig.Steerer().lPhase == PHASE_CLIMB && rig.ModelAv().dAltitude > kClimbSaveFt); ++n)
      pilot.Step(rig);
    if (n == kMaxCycles || rig.Host().Save(saved_->climb.Path(), "MEMO") != 0) {
      saved_->failed = "no climb through 6000 ft saved\n" + rig.Host().Events();
      return;
    }
    saved_->climbClock = *rig.Host().ScriptedClock();
    for (; n < kMaxCycles && rig.Steerer().cVertMode != tr::kVertCrzAlt; ++n) pilot.Step(rig);
    // settled at the level for 10 s
    for (int k = 0; k < 100; ++k) pilot.Step(rig);
    if (rig.Steerer().cVertMode != tr::kVertCrzAlt || rig.Host().Save(saved_->cruise.Path(), "MEMO") != 0) {
      saved_->failed = "no cruise at FL120 saved\n" + rig.Host().Events();
      return;
    }
    saved_->cruiseClock = *rig.Host().ScriptedClock();
  }
  static void TearDownTestSuite() {
    delete saved_;
    saved_ = nullptr;
  }
  enum class Moment { kTakeOff, kClimb, kCruise };
  // A fresh rig restored from a saved moment: the cruise, or the climb at 6000 ft.
  void Restore(bool cruise) { Restore(cruise ? Moment::kCruise : Moment::kClimb); }
  // Or the take-off through 1000 ft, in its pitch mode.
  // With `windows`, the rig's FCU, lever and PFD windows open (offscreen)
  // and the test clicks them.
  void Restore(Moment at, bool windows = false) {
    ASSERT_TRUE(saved_ && saved_->failed.empty()) << (saved_ ? saved_->failed : "");
    const pxtest::TempDir& dir = at == Moment::kTakeOff ? saved_->takeOff
                                 : at == Moment::kClimb ? saved_->climb
                                                        : saved_->cruise;
    px::ManualClock& clock = at == Moment::kTakeOff ? saved_->takeOffClock
                             : at == Moment::kClimb ? saved_->climbClock
                                                    : saved_->cruiseClock;
    rig_.reset();  // one rig at a time: the modules are one set
    rig_ = std::make_unique<FlightRig>(&clock, windows);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_EQ(rig_->Restore(dir.Path(), "MEMO"), 0) << rig_->Host().Events();
    if (windows) rig_->Cycle();  // the windows show the restored records before a click
    pilot_ = saved_->pilot;
  }
  FlightRig& Rig() { return *rig_; }
  // The button `name` of a window ("FcuVWindow", "ManetVWindow") clicked,
  // then one cycle; false when the window has no such button.
  bool Click(const char* window, const char* name) {
    auto* w = static_cast<QWidget*>(rig_->PanelWindow(window));
    auto* b = w ? w->findChild<QPushButton*>(name) : nullptr;
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    rig_->Cycle();
    return true;
  }
  SFcu& Fcu() { return rig_->Fcu(); }
  const SSteerer& St() { return rig_->Steerer(); }
  const SModelAv& Av() { return rig_->ModelAv(); }
  // An event written into the FCU record, then one cycle.
  void Event(int32_t e) {
    Fcu().lLastEvent = e;
    rig_->Cycle();
  }
  // The climb restored, then on MCDU 1 the DIR TO XWA02 (the RADIAL IN and
  // INSERT prompts taken when shown) and the hold at XWA03.
  void DirToXwa02InTheClimbThenHoldAtXwa03() {
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    FlightRig& rig = Rig();
    for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
    ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XWA02") && rig.Keys(0, "<1L>")) << rig.Lines(0);
    if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
    if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
    ASSERT_EQ(pilot_.HoldAtXwa03(rig), "");
  }
  // The pseudo waypoint `ident` of the primary plan past its FROM, nullptr none.
  const EleFpln* Pseudo(const char* ident) {
    const FPLN& p = rig_->Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, ident, 6) == 0) return p.L[i];
    return nullptr;
  }
  // The NM from the aircraft to the pseudo waypoint `ident`, -1 none.
  double PseudoAhead(const char* ident) {
    const SCompute& cmp = *static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord);
    const EleFpln* e = Pseudo(ident);
    return e ? cmp.CalcDistance(Av().dLatitude, Av().dLongitude, e->dLat, e->dLong) : -1.0;
  }
  // Flown on until "(T/D)" lies within 1 NM ahead (20 minutes at most).
  void ToTheTopOfDescent() {
    int n = 0;
    for (; n < 20 * 60 * 10 && !(PseudoAhead("(T/D)") >= 0.0 && PseudoAhead("(T/D)") < 1.0); ++n) rig_->Cycle();
    ASSERT_LT(n, 20 * 60 * 10) << "no (T/D) reached\n" << pxtest::DumpPlan(rig_->Planner().PrimaryFPLN);
  }
  // The FCU's ALT knob turned down to 3000 ft, a detent a cycle, not
  // pulled; the highest altitude flown meanwhile.
  double AltKnobDownTo3000() {
    double highest = Av().dAltitude;
    for (int k = 0; k < 9; ++k) {
      Fcu().dSelAlt = std::max(3000.0, std::floor(Fcu().dSelAlt / 1000.0) * 1000.0 - 1000.0);
      Event(FCU_EVT_ALT_TURN);
      highest = std::max(highest, Av().dAltitude);
    }
    return highest;
  }
  // The left or right key of the row whose line (or label line) holds `text`, "" none.
  std::string RowKey(const std::string& text, bool label, char side) {
    for (int32_t k = 1; k <= 6; ++k)
      if (rig_->Line(0, label ? 2 * k : 2 * k + 1).find(text) != std::string::npos)
        return "<" + std::to_string(k) + side + ">";
    return "";
  }
  // ACTIVATE APPR PHASE, then CONFIRM on the same row, on MCDU 1's PERF.
  ::testing::AssertionResult ActivateApprPhase() {
    FlightRig& rig = *rig_;
    for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
    if (!rig.Keys(0, "<PERF>")) return ::testing::AssertionFailure() << rig.Lines(0);
    for (int press = 0; press < 2; ++press) {
      const std::string key = RowKey("APPR PHASE", false, 'L');
      if (key.empty() || !rig.Keys(0, key)) return ::testing::AssertionFailure() << rig.Lines(0);
    }
    return ::testing::AssertionSuccess();
  }
  // ENABLE ALTN from LAT REV at the first waypoint on F-PLN, INSERT.
  ::testing::AssertionResult EnableAltn() {
    FlightRig& rig = *rig_;
    if (!rig.Keys(0, "<F-PLN>")) return ::testing::AssertionFailure() << rig.Lines(0);
    std::string key;
    for (int32_t k = 2; k <= 5 && key.empty(); ++k) {
      const std::string line = rig.Line(0, 2 * k + 1);
      if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) key = "<" + std::to_string(k) + "L>";
    }
    if (key.empty() || !rig.Keys(0, key)) return ::testing::AssertionFailure() << rig.Lines(0);
    const std::string enable = RowKey("ENABLE", true, 'L');
    if (enable.empty() || !rig.Keys(0, enable)) return ::testing::AssertionFailure() << rig.Lines(0);
    if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty() && !rig.Keys(0, k))
      return ::testing::AssertionFailure() << rig.Lines(0);
    return ::testing::AssertionSuccess();
  }
  // DIR TO XADU on MCDU 1's keys, the airport of DUPLICATE NAMES at `lat`
  // (45N, south-east of the cruise; 48N, the alternate, north).
  ::testing::AssertionResult DirToXadu(const char* lat) {
    FlightRig& rig = *rig_;
    for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
    if (!rig.Keys(0, "<DIR>") || !rig.Type(0, "XADU") || !rig.Keys(0, "<1L>"))
      return ::testing::AssertionFailure() << rig.Lines(0);
    const std::string line = RowKey(lat, false, 'L');
    if (line.empty() || !rig.Keys(0, line)) return ::testing::AssertionFailure() << rig.Lines(0);
    if (!RowKey("RADIAL IN", true, 'R').empty() && !rig.Keys(0, "<1L>"))
      return ::testing::AssertionFailure() << rig.Lines(0);
    const FPLN& p = rig.Planner().PrimaryFPLN;
    if (p.lNbL < 2 || std::strcmp(p.L[1]->szIdent, "XADU") != 0)
      return ::testing::AssertionFailure() << rig.Lines(0);
    return ::testing::AssertionSuccess();
  }
  // XADU's runway 09 alone on ARRIVAL (LAT REV at XADU on F-PLN), INSERT;
  // the page first updated by the predictions of a direct just made.
  ::testing::AssertionResult ArrivalRunway09AtXadu() {
    FlightRig& rig = *rig_;
    for (int k = 0; k < 50; ++k) rig.Cycle();
    for (int i = 0; i < 10 && rig.Line(0, 14).find_first_not_of(' ') < 22; ++i) rig.Keys(0, "<CLR>");
    if (!rig.Keys(0, "<F-PLN>")) return ::testing::AssertionFailure() << rig.Lines(0);
    std::string xadu;
    for (int32_t k = 2; k <= 5 && xadu.empty(); ++k)
      if (rig.Line(0, 2 * k + 1).rfind("XADU", 0) == 0) xadu = "<" + std::to_string(k) + "L>";
    if (xadu.empty() || !rig.Keys(0, xadu)) return ::testing::AssertionFailure() << rig.Lines(0);
    const std::string arrival = RowKey("ARRIVAL", false, 'R');
    if (arrival.empty() || !rig.Keys(0, arrival)) return ::testing::AssertionFailure() << rig.Lines(0);
    std::string runway;
    for (int32_t k = 1; k <= 5 && runway.empty(); ++k) {
      const std::string line = rig.Line(0, 2 * k + 1);
      if (line.size() > 3 && line[0] == '{' && line.compare(1, 2, "09") == 0) runway = "<" + std::to_string(k) + "L>";
    }
    if (runway.empty() || !rig.Keys(0, runway)) return ::testing::AssertionFailure() << rig.Lines(0);
    const std::string insert = RowKey("INSERT", false, 'R');
    if (insert.empty() || !rig.Keys(0, insert)) return ::testing::AssertionFailure() << rig.Lines(0);
    return ::testing::AssertionSuccess();
  }
  // VERT REV at XWA01 on F-PLN, an ALT CSTR of `ft` for the climb (CLB),
  // INSERT.
  ::testing::AssertionResult ClimbCstrAtXwa01(int32_t ft) { return ClimbCstrAtXwa01(std::to_string(ft)); }
  // Or the entry as typed ("-8000": AT OR BELOW).
  ::testing::AssertionResult ClimbCstrAtXwa01(const std::string& entry) {
    FlightRig& rig = *rig_;
    if (!rig.Keys(0, "<F-PLN>")) return ::testing::AssertionFailure() << rig.Lines(0);
    std::string row;
    for (int n = 0; n < 20 && (row = RowKey("XWA01", false, 'R')).empty(); ++n)
      if (!rig.Keys(0, "<K14>")) return ::testing::AssertionFailure() << rig.Lines(0);
    if (row.empty() || !rig.Keys(0, row) || rig.Line(0, 1).find("VERT REV AT XWA01") == std::string::npos)
      return ::testing::AssertionFailure() << rig.Lines(0);
    const std::string alt = RowKey("ALT CSTR", true, 'R');
    if (alt.empty() || !rig.Type(0, entry) || !rig.Keys(0, alt))
      return ::testing::AssertionFailure() << rig.Lines(0);
    if (rig.Line(0, 13).find("CLB") != std::string::npos && !rig.Keys(0, "<6L>"))
      return ::testing::AssertionFailure() << rig.Lines(0);
    if (const std::string ins = RowKey("INSERT", false, 'R'); !ins.empty() && !rig.Keys(0, ins))
      return ::testing::AssertionFailure() << rig.Lines(0);
    return ::testing::AssertionSuccess();
  }
  // The farthest right and left (degrees, left negative) the track, or the
  // heading, turns from `from` in at most `cycles` cycles while `on` holds.
  struct Turned {
    double right = 0.0, left = 0.0;
  };
  template <class On>
  Turned TurnedFrom(double from, bool track, int cycles, On on) {
    Turned t;
    for (int k = 0; k < cycles && on(); ++k) {
      Rig().Cycle();
      const double turned = std::remainder((track ? Av().dTrack : Av().dHeading) - from, 360.0);
      t.right = std::max(t.right, turned);
      t.left = std::min(t.left, turned);
    }
    return t;
  }
  std::string State() {
    char b[200];
    std::snprintf(b, sizeof b,
                  "phase %d alt %.0f vs %.0f cas %.1f vls %.1f target %.1f mode %d (%d) armed %d sel V/S %.0f no AP/FD %d",
                  St().lPhase, Av().dAltitude, Av().dVertSpd, Av().dCas, Av().dVls, St().dSpdTarget, St().cVertMode,
                  St().lVertManaged, St().cAltArmed, Fcu().dSelVs, St().lNoApFd);
    return b;
  }

  // Saved with the trainer's save and restored into fresh modules, the
  // clock going on from the save's (with `windows`, the windows open and
  // showing the restored records).
  void SaveAndRestoreFresh(bool windows = false) {
    lesson_.emplace();
    ASSERT_EQ(Rig().Host().Save(lesson_->Path(), "MEMO"), 0) << Rig().Host().Events();
    clock_.emplace(*Rig().Host().ScriptedClock());
    rig_.reset();
    rig_ = std::make_unique<FlightRig>(&*clock_, windows);
    ASSERT_EQ(Rig().Ready(), 0) << Rig().Host().Events();
    ASSERT_EQ(Rig().Restore(lesson_->Path(), "MEMO"), 0) << Rig().Host().Events();
    if (windows) Rig().Cycle();
  }
  // What a window's label shows ("knob:HDG" of "FcuVWindow"), "?" none.
  std::string Label(const char* window, const char* name) {
    auto* w = static_cast<QWidget*>(rig_->PanelWindow(window));
    auto* l = w ? w->findChild<QLabel*>(name) : nullptr;
    return l ? l->text().toStdString() : "?";
  }
  // The PFD window's baro line: each side's reference and setting, then
  // the alert between them ("?" without the window).
  std::string PfdBaro() {
    auto* pfd = static_cast<panels::PfdWindow*>(rig_->PanelWindow("PfdWinWindow"));
    if (!pfd) return "?";
    return (pfd->BaroText(0) + " | " + pfd->BaroAlertText() + " | " + pfd->BaroText(1)).toStdString();
  }

  // Flown until 5 s into the level after the capture of `sel`, 4 minutes at
  // most.
  LevelOff FlyToLevel(double sel) {
    LevelOff l;
    const auto capture = [](int32_t v) {
      return v == tr::kVertAltCapture || v == tr::kVertCrzCapture || v == tr::kVertCstrCapture;
    };
    const auto level = [](int32_t v) { return v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt; };
    const double side = sel > Av().dAltitude ? 1.0 : -1.0;
    std::vector<double> vs;
    int after = -1;
    for (int k = 0; k < 4 * 60 * 10 && after < 50; ++k) {
      Rig().Cycle();
      const int32_t m = St().cVertMode;
      if (vs.empty() && capture(m)) {
        l.beganFt = std::fabs(sel - Av().dAltitude);
        l.beganFtMin = Av().dVertSpd;
      }
      if (capture(m)) l.captureS += 0.1;
      if (!vs.empty() || capture(m)) {
        vs.push_back(Av().dVertSpd);
        l.passedFt = std::max(l.passedFt, side * (Av().dAltitude - sel));
      }
      if (after >= 0 || (!vs.empty() && level(m))) ++after;
    }
    l.levelled = after >= 50;
    // (0.1 s cycles: ten of them a second; 32.174 ft/s^2 a g)
    for (size_t i = 10; i < vs.size(); ++i)
      l.peakG = std::max(l.peakG, std::fabs(vs[i] - vs[i - 10]) / 60.0 / 32.174);
    return l;
  }
  // The A/THR off from the windows (its FCU button, the A330/A340's
  // lever A/THR DISC too), both levers to IDLE, flown until AP1 goes off (3
  // minutes at most) and 5 s on; then the levers back to CL: the climb mode
  // climbs again within a minute. `c` gets the altitudes and the warning.
  void IdleUntilApOff(uint8_t mode, IdleClimb& c, const SoundLog& sounds) {
    FlightRig& rig = Rig();
    ASSERT_NE(St().cApEngaged, 0) << State();
    ASSERT_TRUE(Click("FcuVWindow", "pb:A/THR"));
    if (!tr::kA320) ASSERT_TRUE(Click("ManetVWindow", "disc:1"));
    ASSERT_EQ(St().cAthrState, 0) << State();
    ASSERT_TRUE(Click("ManetVWindow", "both:IDLE"));
    c.fromFt = c.lowestFt = Av().dAltitude;
    int off = -1;
    for (int k = 0; k < 3 * 60 * 10 && (off < 0 || k < off + 50); ++k) {
      rig.Cycle();
      c.lowestFt = std::min(c.lowestFt, Av().dAltitude);
      if (off < 0 && St().cApEngaged == 0) off = k;
    }
    // (the autopilot-off warning's tone)
    c.apOffWarned = off >= 0 && sounds.Count("messp3.wav") > 0;
    EXPECT_EQ(St().cVertMode, mode) << State();
    ASSERT_TRUE(Click("ManetVWindow", "both:CL"));
    double climbing = Av().dVertSpd;
    for (int k = 0; k < 60 * 10 && climbing < 200.0; ++k) {
      rig.Cycle();
      climbing = Av().dVertSpd;
      c.lowestFt = std::min(c.lowestFt, Av().dAltitude);
    }
    EXPECT_GT(climbing, 200.0) << State();
    for (const std::string& f : rig.Monitor().Faults()) ADD_FAILURE() << f;
  }
  // What a failed expectation shows of the level-off.
  std::string Shown(const LevelOff& l) {
    char b[160];
    std::snprintf(b, sizeof b, "begun %.0f ft out at %+.0f ft/min, %.3f g at most, %.0f ft past, %.1f s in the capture; ",
                  l.beganFt, l.beganFtMin, l.peakG, l.passedFt, l.captureS);
    return b + State();
  }

  static inline Saved* saved_ = nullptr;
  std::optional<pxtest::TempDir> lesson_;  // (outlive the rig that reads them)
  std::optional<px::ManualClock> clock_;

  // In the climb, ENABLE ALTN, DIR TO XADU (the airport at 45N) and its
  // runway 09 alone on ARRIVAL; HDG flown north toward the final course
  // `alongNm` past its "CF" (5 NM before the threshold), then square across the final
  // until `dirTo` (the aircraft along the final from CF and right of it, NM)
  // holds, and DIR TO CF from DIR TO's list.
  template <typename When>
  ::testing::AssertionResult DirToCfAcrossTheFinal(double alongNm, When dirTo, CfDirTo& out) {
    FlightRig& rig = Rig();
    if (auto r = EnableAltn(); !r) return r;
    if (auto r = DirToXadu("45N"); !r) return r;
    if (auto r = ArrivalRunway09AtXadu(); !r) return r;
    const FPLN& p = rig.Planner().PrimaryFPLN;
    int32_t at = -1;
    for (int32_t i = 0; i < p.lNbL && at < 0; ++i)
      if (std::strcmp(p.L[i]->szIdent, "CF") == 0) at = i;
    if (at < 0) return ::testing::AssertionFailure() << pxtest::DumpPlan(p);
    const double cfLat = p.L[at]->dLat, cfLng = p.L[at]->dLong, fin = p.L[at]->dLegCrs;
    constexpr double kRad = 3.14159265358979 / 180.0;
    const auto from = [&] {
      const double n = Av().dLatitude - cfLat, e = (Av().dLongitude - cfLng) * std::cos(cfLat / 60.0 * kRad);
      return std::pair<double, double>{e * std::sin(fin * kRad) + n * std::cos(fin * kRad),
                                       e * std::cos(fin * kRad) - n * std::sin(fin * kRad)};
    };
    const auto bearingTo = [&](double along, double right) {
      const auto [a, r] = from();
      return std::fmod(std::atan2(right - r, along - a) / kRad + fin + 720.0, 360.0);
    };
    // HDG toward a point 10 NM right of the final past CF, the knob turned
    // every 5 s; then across the final's line
    const double kAlongNm = alongNm, kRightNm = 10.0;
    Event(FCU_EVT_HDG_PULL);
    int n = 0;
    for (; n < 20 * 60 * 10; ++n) {
      const auto [a, r] = from();
      if (std::hypot(a - kAlongNm, r - kRightNm) < 1.0) break;
      if (n % 50 == 0) Fcu().dSelHdg = std::fmod(bearingTo(kAlongNm, kRightNm) - St().dMagVar + 720.0, 360.0);
      rig.Cycle();
    }
    if (n == 20 * 60 * 10) return ::testing::AssertionFailure() << State();
    Fcu().dSelHdg = std::fmod(fin - 90.0 - St().dMagVar + 720.0, 360.0);
    const auto asked = [&] { return std::remainder(bearingTo(0.0, 0.0) - Av().dTrack, 360.0); };
    for (n = 0; n < 10 * 60 * 10 && !dirTo(from().first, from().second, asked()); ++n) rig.Cycle();
    if (n == 10 * 60 * 10) return ::testing::AssertionFailure() << "never reached; " << State();
    out.track = Av().dTrack;
    out.asked = asked();
    // DIR TO CF, "CF" from DIR TO's list
    if (!rig.Keys(0, "<DIR>")) return ::testing::AssertionFailure() << rig.Lines(0);
    std::string key;
    for (int32_t r = 2; r <= 6 && key.empty(); ++r)
      if (rig.Line(0, 2 * r + 1).rfind("CF", 0) == 0) key = "<" + std::to_string(r) + "L>";
    if (key.empty() || !rig.Keys(0, key)) return ::testing::AssertionFailure() << rig.Lines(0);
    if (!RowKey("RADIAL IN", true, 'R').empty() && !rig.Keys(0, "<1L>"))
      return ::testing::AssertionFailure() << rig.Lines(0);
    if (std::strcmp(p.L[1]->szIdent, "CF") != 0)
      return ::testing::AssertionFailure() << "no direct to CF\n" << pxtest::DumpPlan(p) << rig.Lines(0);
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<FlightRig> rig_;
  Pilot pilot_;
};

// SPD pulled in the managed climb: the window takes the target flown, the
// aircraft keeps its speed.
TEST_F(Knobs, SpeedPulledInTheClimbKeepsTheSpeedFlown) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  for (int k = 0; k < 20; ++k) pilot_.Step(Rig());
  ASSERT_EQ(St().lSpdMode, 2);
  const double target = St().dSpdTarget;
  ASSERT_GT(target, 200.0);
  Event(FCU_EVT_SPD_PULL);
  EXPECT_EQ(St().lSpdMode, 0);
  EXPECT_NEAR(Fcu().dSelSpd, std::round(target), 1.0);
  EXPECT_EQ(Fcu().dSelSpd, std::round(Fcu().dSelSpd));
  EXPECT_EQ(St().dSpdTarget, Fcu().dSelSpd);
  double lowest = Av().dCas;
  for (int k = 0; k < 600; ++k) {
    pilot_.Step(Rig());
    lowest = std::min(lowest, Av().dCas);
  }
  EXPECT_GT(lowest, target - 10.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// One engine's master off, or its lever alone back to IDLE, in the managed
// climb at 6000 ft: the climb thrust left holds a shallower path, so the
// climb gives up rate, not speed (before, the law kept a two-engine path and
// the speed ran away from its target).
TEST_F(Knobs, OneEngineOffInTheClimbGivesUpRateNotSpeed) {
  for (const bool master : {true, false}) {
    SCOPED_TRACE(master ? "engine 1 master off" : "lever 2 to IDLE");
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    for (int k = 0; k < 20; ++k) Rig().Cycle();
    ASSERT_EQ(St().cVertMode, tr::kVertClb) << State();
    const double vs = Av().dVertSpd;
    if (master)
      Rig().Manettes().lEngineRunning[0] = 0;
    else
      Rig().Manettes().lLeverPos[1] = LEVER_IDLE;
    double lowest = Av().dCas - St().dSpdTarget;
    for (int k = 0; k < 3 * 60 * 10; ++k) {
      Rig().Cycle();
      lowest = std::min(lowest, Av().dCas - St().dSpdTarget);
    }
    EXPECT_GT(lowest, -15.0) << State();
    EXPECT_LT(Av().dVertSpd, vs / 2.0) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// In cruise at FL120: the FCU altitude turned to 9000 ft, V/S pulled (level:
// 0), then turned to -1500: the aircraft descends and levels at 9000 ft.
TEST_F(Knobs, VsPulledThenTurnedDownLevelsAtTheFcuAltitude) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  constexpr double kSel = 9000.0;
  Fcu().dSelAlt = kSel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_VS_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
  EXPECT_EQ(Fcu().dSelVs, std::round(Av().dVertSpd / 100.0) * 100.0);
  for (int k = 0; k < 30 && Fcu().dSelVs > -1500.0; ++k) {
    Fcu().dSelVs -= 100;
    Event(kFcuVsTurnEvent);
  }
  ASSERT_EQ(Fcu().dSelVs, -1500.0);
  double lowest = Av().dAltitude;
  for (int k = 0; k < 4 * 60 * 10; ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dAltitude);
  }
  EXPECT_GT(lowest, kSel - 250.0) << State();
  EXPECT_NEAR(Av().dAltitude, kSel, 50.0) << State();
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The FCU altitude turned below the aircraft in the managed climb: V/S at
// the rate flown, climbing on; a push on the ALT knob starts no descent in
// the climb phase; a pull flies OP DES down to it (the trainee's guide says
// so).
TEST_F(Knobs, FcuAltitudeTurnedBelowInTheClimbDescendsOnlyWhenPulled) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  ASSERT_EQ(St().cVertMode, tr::kVertClb) << State();
  const double rate = Av().dVertSpd;
  ASSERT_GT(rate, 1000.0) << State();
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  for (int k = 0; k < 50; ++k) Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertVs) << State();
  EXPECT_NEAR(Fcu().dSelVs, rate, 100.0) << State();
  EXPECT_GT(Av().dVertSpd, 1000.0) << State();
  Event(FCU_EVT_ALT_PUSH);
  for (int k = 0; k < 100; ++k) Rig().Cycle();
  EXPECT_EQ(St().lPhase, PHASE_CLIMB) << State();
  EXPECT_EQ(St().cVertMode, tr::kVertVs) << State();
  EXPECT_GT(Av().dVertSpd, 1000.0) << State();
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  EXPECT_LT(Av().dVertSpd, -1000.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The mirror in the descent: OP DES from the cruise, the FCU altitude then
// turned above the aircraft: the descent goes on away from it, no climb
// (the trainee's guide says so), as the climb goes on with it turned below.
TEST_F(Knobs, FcuAltitudeTurnedAboveInAnOpenDescentDescendsOn) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  Fcu().dSelAlt = 5000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  ASSERT_LT(Av().dVertSpd, -500.0) << State();
  const double from = Av().dAltitude;
  Fcu().dSelAlt = 14000.0;
  Event(FCU_EVT_ALT_TURN);
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  EXPECT_TRUE(St().cVertMode == tr::kVertOpenDes || St().cVertMode == tr::kVertVs) << State();
  EXPECT_LT(Av().dVertSpd, -500.0) << State();
  EXPECT_LT(Av().dAltitude, from - 300.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The FCU altitude turned below the aircraft in the take-off: with no climb
// to engage toward a level below, the take-off pitch flies on past the
// acceleration altitude into the climb phase. The FCU altitude then turned
// up above the aircraft arms at once, and the aircraft levels there (before,
// the take-off pitch armed nothing outside a go-around, and climbed on
// through the level).
TEST_F(Knobs, FcuAltitudeTurnedUpAboveTheTakeOffPitchIsCaptured) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff));
  ASSERT_EQ(St().cVertMode, tr::kVertTakeOff) << State();
  Fcu().dSelAlt = 500.0;
  Event(FCU_EVT_ALT_TURN);
  for (int k = 0; k < 3 * 60 * 10 && St().lPhase != PHASE_CLIMB; ++k) pilot_.Step(Rig());
  for (int k = 0; k < 200; ++k) pilot_.Step(Rig());
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_EQ(St().cVertMode, tr::kVertTakeOff) << State();
  ASSERT_GT(Av().dVertSpd, 100.0) << State();
  const double sel = std::ceil((Av().dAltitude + 1500.0) / 1000.0) * 1000.0;
  Fcu().dSelAlt = sel;
  Event(FCU_EVT_ALT_TURN);
  EXPECT_NE(St().cAltArmed, 0) << State();
  double highest = Av().dAltitude;
  for (int k = 0; k < 4 * 60 * 10; ++k) {
    pilot_.Step(Rig());
    highest = std::max(highest, Av().dAltitude);
  }
  EXPECT_LT(highest, sel + 250.0) << State();
  EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Levelled in the take-off far under the plan's next climb constraint (V/S
// pushed, the levers then at CLB), the ALT knob pushed toward the FCU
// altitude above the constraint: the managed climb engages and climbs away
// toward the constraint. Before, the constraint-altitude hold engaged at the
// level flown, thousands of feet under its constraint, and held that level
// for as long as the predictions named the constraint: the climb armed
// beside it waited for a constraint it never reached (a whole flight flew
// east level at 1256 ft).
TEST_F(Knobs, AltPushedFarUnderAClimbConstraintClimbsTowardIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff));
  Event(FCU_EVT_VS_PUSH);
  for (int k = 0; k < 300; ++k) pilot_.Step(Rig());
  // the levers to CLB, as the routine does taking the controls back (left
  // at take-off thrust, the A/THR only armed, the speed runs to VMAX)
  Rig().Manettes().lLeverPos[0] = Rig().Manettes().lLeverPos[1] = LEVER_CLB;
  // the plan's next climb constraint, as the predictions give it
  const FPLN& pl = Rig().Planner().PrimaryFPLN;
  for (int k = 0; k < 600 && pl.lClbAltCstr == 0; ++k) pilot_.Step(Rig());
  const double level = Av().dAltitude, cstr = pl.dClbAltCstr;
  ASSERT_NE(pl.lClbAltCstr, 0) << State();
  ASSERT_GT(cstr, level + 3000.0) << State();
  ASSERT_GT(Fcu().dSelAlt, cstr) << State();
  ASSERT_NEAR(Av().dVertSpd, 0.0, 100.0) << State();
  Event(FCU_EVT_ALT_PUSH);
  EXPECT_EQ(St().cVertMode, tr::kVertClb) << State();
  EXPECT_EQ(St().lVertManaged, 2) << State();
  double highest = level;
  for (int k = 0; k < 3 * 60 * 10; ++k) {
    pilot_.Step(Rig());
    highest = std::max(highest, Av().dAltitude);
  }
  EXPECT_GT(Av().dAltitude, level + 2000.0) << State();
  EXPECT_LT(highest, cstr + 250.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Levelled by the managed climb at a constraint of AT 9000 ft (VERT REV at
// XWA01 on MCDU 1's keys, CLB; the FCU altitude above it), the A/THR off
// with the levers at CLB, the speed run up to VMAX, the ALT knob pushed: the
// constraint hold keeps 9000 ft to its waypoint, then the climb goes on.
// Before, the hold counted the constraint passed as soon as the aircraft was
// a hair over it: the managed climb engaged, the constraint armed again and
// was captured at once, the next cycle the climb again, and so on each
// cycle, and the climb's cycles took the aircraft 20 ft over, where nothing
// held it: the constraint's waypoint crossed at 12400 ft.
TEST_F(Knobs, AltPushedAtAClimbConstraintHeldKeepsItToItsWaypoint) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb));
  FlightRig& rig = Rig();
  constexpr int32_t kCstrFt = 9000;
  // a waypoint ahead that holds the constraint (the entry at XWA01 gives it
  // to the SID's waypoints after it too)
  const auto cstrAhead = [this] {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lTypeCAlt != 0 && p.L[i]->lAltCstr1 == kCstrFt) return true;
    return false;
  };
  ASSERT_GT(Fcu().dSelAlt, kCstrFt + 2000.0);
  ASSERT_LT(Av().dAltitude, kCstrFt - 2000.0);
  // the A/THR disconnect button on lever 1, pressed for a cycle
  rig.Manettes().lAthrOffPb[0] = 1;
  rig.Cycle();
  rig.Manettes().lAthrOffPb[0] = 0;
  ASSERT_TRUE(ClimbCstrAtXwa01(kCstrFt));
  ASSERT_TRUE(cstrAhead()) << rig.Lines(0);
  // climbed to the constraint, held there a minute and a half (the speed
  // runs up toward VMAX)
  int k = 0;
  for (; k < 20 * 60 * 10 && St().cVertMode != tr::kVertCstrAlt && cstrAhead(); ++k) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertCstrAlt) << State();
  for (int n = 0; n < 90 * 10 && cstrAhead(); ++n, ++k) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertCstrAlt) << State();
  ASSERT_TRUE(cstrAhead()) << State();
  ASSERT_NEAR(Av().dAltitude, kCstrFt, 50.0) << State();
  Event(FCU_EVT_ALT_PUSH);
  double highest = Av().dAltitude;
  for (; k < 40 * 60 * 10 && cstrAhead(); ++k) {
    rig.Cycle();
    highest = std::max(highest, Av().dAltitude);
  }
  ASSERT_FALSE(cstrAhead()) << State();
  EXPECT_LT(highest, kCstrFt + 50.0) << State();
  // and on up once it is behind
  for (int n = 0; n < 2 * 60 * 10; ++n) rig.Cycle();
  EXPECT_GT(Av().dAltitude, kCstrFt + 1000.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The managed climb into an AT OR BELOW 8000 ft typed at XWA01 (VERT REV
// on MCDU 1's keys, "-8000", CLB) from 6000 ft, the FCU altitude above:
// it levels at 8000 ft (ALT CST), not above it, holds it to XWA01, then
// climbs on toward the SID's AT 9000 at XWA02. The check pilot judges the
// level and the climb taken up again.
TEST_F(Knobs, AClimbLevelsAtAnAtOrBelowConstraintUntilItsFixThenClimbsOn) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb));
  FlightRig& rig = Rig();
  constexpr double kCstrFt = 8000.0;
  const auto xwa01 = [this]() -> const EleFpln* {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, "XWA01", 6) == 0) return p.L[i];
    return nullptr;
  };
  ASSERT_GT(Fcu().dSelAlt, kCstrFt + 1500.0);
  ASSERT_LT(Av().dAltitude, kCstrFt - 1000.0);
  ASSERT_TRUE(xwa01()) << pxtest::DumpPlan(rig.Planner().PrimaryFPLN);
  ASSERT_TRUE(ClimbCstrAtXwa01("-8000"));
  ASSERT_TRUE(xwa01()) << rig.Lines(0);
  ASSERT_EQ(xwa01()->lTypeCAlt, 2) << rig.Lines(0);  // the climb's AT OR BELOW
  ASSERT_EQ(xwa01()->lAltCstr1, kCstrFt) << rig.Lines(0);
  // levelled at it in ALT CST, and at most 50 ft over it, up to XWA01
  double highest = Av().dAltitude;
  bool levelled = false;
  int k = 0;
  for (; k < 15 * 60 * 10 && xwa01(); ++k) {
    rig.Cycle();
    highest = std::max(highest, Av().dAltitude);
    levelled = levelled || St().cVertMode == tr::kVertCstrAlt;
  }
  ASSERT_FALSE(xwa01()) << "XWA01 not passed: " << State();
  EXPECT_TRUE(levelled) << State();
  EXPECT_LT(highest, kCstrFt + 50.0) << State();
  EXPECT_NEAR(Av().dAltitude, kCstrFt, 50.0) << State();
  // and on up once it is behind
  for (int n = 0; n < 90 * 10; ++n) rig.Cycle();
  EXPECT_GT(Av().dAltitude, kCstrFt + 500.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Out of the take-off, capturing a climb constraint of 4000 ft (VERT REV at
// XWA01, CLB) more than 100 NM from the destination, the FCU altitude
// turned down to 1300 ft: DES engages in the climb phase and arms the plan's
// AT 3000 ft at XTM01 ahead, and the descent levels there. Before, the
// armed constraint was captured at the FCU altitude: DES flew on through
// 3000 ft at -1000 ft/min.
TEST_F(Knobs, DesInTheClimbPhaseLevelsAtTheDescentConstraintItArms) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff));
  FlightRig& rig = Rig();
  int k = 0;
  for (; k < 5 * 60 * 10 && St().lPhase != PHASE_CLIMB; ++k) pilot_.Step(rig);
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_LT(Av().dAltitude, 3500.0) << State();
  ASSERT_TRUE(ClimbCstrAtXwa01(4000));
  for (; k < 20 * 60 * 10 && St().cVertMode != tr::kVertCstrCapture; ++k) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertCstrCapture) << State();
  Fcu().dSelAlt = 1300.0;
  Event(FCU_EVT_ALT_TURN);
  for (int n = 0; n < 50; ++n) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  double lowest = Av().dAltitude;
  for (int n = 0; n < 3 * 60 * 10; ++n) {
    rig.Cycle();
    lowest = std::min(lowest, Av().dAltitude);
  }
  EXPECT_EQ(St().lPhase, PHASE_CLIMB) << State();
  EXPECT_GT(lowest, 3000.0 - 50.0) << State();
  EXPECT_NEAR(Av().dAltitude, 3000.0, 50.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// A little under the cruise level at FL120, the climb to it (ALT pushed
// after a V/S descent of some 80 ft) or to a new cruise level 100 or 200 ft
// up (the FCU altitude turned up and pushed): a step this small is flown in
// the cruise phase, as a cruise level entered on the MCDU decides it
// (before, the phase went to the climb and, 50 ft under the level, back to
// the cruise within seconds, with no action between).
TEST_F(Knobs, ALittleUnderTheCruiseLevelTheClimbStaysInTheCruisePhase) {
  struct Row {
    const char* name;
    double underFt;  // a V/S descent this far under the cruise level first
    double upFt;     // the FCU altitude turned up this far over it
  };
  const double crzFt = Pilot::kCrzFl * 100.0;
  for (const Row& row : {Row{"80 ft under it", 80.0, 0.0}, Row{"100 ft up", 0.0, 100.0},
                         Row{"200 ft up", 0.0, 200.0}}) {
    SCOPED_TRACE(row.name);
    // The A320's V/S pulled at its level holds the level: no way under it.
    if (tr::kA320 && row.underFt > 0.0) continue;
    ASSERT_NO_FATAL_FAILURE(Restore(true));
    ASSERT_EQ(St().lPhase, PHASE_CRUISE) << State();
    if (row.underFt > 0.0) {
      Event(FCU_EVT_VS_PULL);
      for (int k = 0; k < 3 && Fcu().dSelVs > -300.0; ++k) {
        Fcu().dSelVs -= 100;
        Event(kFcuVsTurnEvent);
      }
      ASSERT_EQ(Fcu().dSelVs, -300.0) << State();
      for (int k = 0; k < 3 * 60 * 10 && Av().dAltitude > crzFt - row.underFt; ++k) Rig().Cycle();
      Event(FCU_EVT_VS_PUSH);
      for (int k = 0; k < 100; ++k) Rig().Cycle();
      ASSERT_NEAR(Av().dAltitude, crzFt - row.underFt, 30.0) << State();
      ASSERT_EQ(St().lPhase, PHASE_CRUISE) << State();
    }
    const double sel = crzFt + row.upFt;
    if (row.upFt > 0.0) {
      Fcu().dSelAlt = sel;
      Event(FCU_EVT_ALT_TURN);
    }
    Event(FCU_EVT_ALT_PUSH);
    std::string phases;  // each change of phase
    for (int k = 0, was = St().lPhase; k < 3 * 60 * 10; ++k, was = St().lPhase) {
      Rig().Cycle();
      if (St().lPhase != was) phases += std::to_string(k / 10.0) + " s: " + State() + "\n";
    }
    EXPECT_EQ(St().lPhase, PHASE_CRUISE);
    EXPECT_EQ(phases, "");
    EXPECT_EQ(Rig().Planner().PrimaryFPLN.lCrzFl * 100.0, sel);
    EXPECT_NEAR(Av().dAltitude, sel, 30.0) << State();
    EXPECT_EQ(St().cVertMode, tr::kVertCrzAlt) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// Descending at V/S -1500, the V/S knob pushed: level off where it is.
TEST_F(Knobs, VsPushedLevelsOff) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  Fcu().dSelAlt = 5000.0;
  Fcu().dSelVs = -1500.0;
  Event(FCU_EVT_VS_PULL);
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  ASSERT_LT(Av().dVertSpd, -1000.0) << State();
  Event(FCU_EVT_VS_PUSH);
  EXPECT_EQ(Fcu().dSelVs, 0.0);
  for (int k = 0; k < 200; ++k) Rig().Cycle();
  const double level = Av().dAltitude;
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertVs) << State();
  EXPECT_NEAR(Av().dVertSpd, 0.0, 100.0) << State();
  EXPECT_NEAR(Av().dAltitude, level, 100.0) << State();
  EXPECT_GT(Av().dAltitude, 5500.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Levers at IDLE in cruise, V/S +1500 toward an FCU altitude above: the speed
// falls toward VLS and the climb turns into a descent that holds the speed
// near VLS, never a level flight far below it. The A320's V/S has no speed
// protection.
TEST_F(Knobs, SlowVsClimbAtIdleGivesUpHeightForSpeed) {
  if (tr::kA320) GTEST_SKIP() << "the A320's V/S has no speed protection";
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  SManettes& man = Rig().Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_IDLE;
  Fcu().dSelAlt = 20000.0;
  Fcu().dSelVs = 1500.0;
  Event(FCU_EVT_VS_PULL);
  double lowest = Av().dCas, lowestAlt = Av().dAltitude;
  for (int k = 0; k < 5 * 60 * 10; ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dCas - Av().dVls);
    lowestAlt = std::min(lowestAlt, Av().dAltitude);
  }
  EXPECT_GT(lowest, -10.0) << State();
  EXPECT_LT(lowestAlt, Pilot::kCrzFl * 100.0 - 500.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// From the windows, the FCU's ALT knob turned down to 2000 ft above the
// aircraft and pulled (OP CLB), then the SPD knob pulled and turned 40 kt
// down (to VLS, its floor): in the take-off's SRS at 1000 ft (the levers at
// their take-off detent), and in CLB at 6000 ft, the climb steepened for
// its speed. ALT* engages 0.3 ft a ft/min of the climb's rate from the
// altitude and levels off there gently (0.3 g at most) within a minute.
// Before, the climb at 6000 ft dipped in ALT* to 500 ft/min down as the
// speed came to VLS, then crawled toward the altitude at 240 ft/min, still
// in ALT* minutes later.
TEST_F(Knobs, OpenClimbToASpeedTurnedDownToVlsLevelsOffInAMinute) {
  for (const Moment at : {Moment::kTakeOff, Moment::kClimb}) {
    SCOPED_TRACE(at == Moment::kTakeOff ? "SRS at 1000 ft" : "CLB at 6000 ft");
    ASSERT_NO_FATAL_FAILURE(Restore(at, true));
    const double sel = std::round(Av().dAltitude / 1000.0) * 1000.0 + 2000.0;
    for (int k = 0; k < 30 && Fcu().dSelAlt > sel; ++k) ASSERT_TRUE(Click("FcuVWindow", "turn-:ALT"));
    ASSERT_EQ(Fcu().dSelAlt, sel) << State();
    ASSERT_TRUE(Click("FcuVWindow", "pull:ALT"));
    ASSERT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
    ASSERT_TRUE(Click("FcuVWindow", "pull:SPD"));
    for (int k = 0; k < 40; ++k) ASSERT_TRUE(Click("FcuVWindow", "turn-:SPD"));
    const LevelOff l = FlyToLevel(sel);
    EXPECT_TRUE(l.levelled) << Shown(l);
    EXPECT_LT(l.captureS, 60.0) << Shown(l);
    EXPECT_LT(l.beganFt, 0.3 * std::fabs(l.beganFtMin) + 30.0) << Shown(l);
    EXPECT_LT(l.peakG, 0.3) << Shown(l);
    EXPECT_LT(l.passedFt, 100.0) << Shown(l);
    for (const std::string& f : Rig().Monitor().Faults()) ADD_FAILURE() << f;
  }
}

// The open climb steepened for its speed: the SPD knob pulled in the climb
// at 6000 ft and turned 40 kt down, the ALT knob turned 2000 ft up and
// pulled. The path steepens by its over-speed term (6 degrees, taken on at
// a gentle pull's pace: 1500 ft up, the capture came at 3440 ft/min) to
// about 4000 ft/min, and ALT* engages 1200 ft out with the speed still far over
// its target. The capture gives the term up over some seconds: at most 0.3 g
// (the vertical speed's change over any second), the FCU altitude passed
// by less than 100 ft. Before, the term was dropped in the capture's first
// cycle: the path fell 6 degrees at once, a jolt of about 0.6 g.
TEST_F(Knobs, OpenClimbSteepenedForItsSpeedLevelsOffGently) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  Event(FCU_EVT_SPD_PULL);
  Fcu().dSelSpd -= 40.0;
  Rig().Cycle();
  const double sel = std::round(Av().dAltitude / 100.0) * 100.0 + 2000.0;
  Fcu().dSelAlt = sel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
  const LevelOff l = FlyToLevel(sel);
  EXPECT_TRUE(l.levelled) << Shown(l);
  EXPECT_GT(l.beganFtMin, 3500.0) << Shown(l);
  EXPECT_LT(l.peakG, 0.3) << Shown(l);
  EXPECT_LT(l.passedFt, 100.0) << Shown(l);
  for (const std::string& f : Rig().Monitor().Faults()) ADD_FAILURE() << f;
}

// In cruise at FL120, the SPD knob pulled (the speed flown selected), then
// the ALT knob turned 1100 ft up and pulled: the open climb to a level this
// near flies 1000 ft/min at the climb thrust, and the speed stays on its
// target (before, the fixed rate held no speed: the climb thrust ran it up
// at half a knot a second toward VMAX).
TEST_F(Knobs, AltPulledALittleUpHoldsTheSpeedInTheOpenClimb) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  Event(FCU_EVT_SPD_PULL);
  ASSERT_EQ(St().lSpdMode, 0);
  const double sel = Pilot::kCrzFl * 100.0 + 1100.0;
  Fcu().dSelAlt = sel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
  double fastest = 0.0, slowest = 0.0;
  int k = 0;
  for (; k < 3 * 60 * 10 && St().cVertMode == tr::kVertOpenClb; ++k) {
    Rig().Cycle();
    fastest = std::max(fastest, Av().dCas - St().dSpdTarget);
    slowest = std::min(slowest, Av().dCas - St().dSpdTarget);
  }
  EXPECT_NE(St().cVertMode, tr::kVertOpenClb) << "no capture after " << k / 10 << " s: " << State();
  EXPECT_LT(fastest, 10.0) << State();
  EXPECT_GT(slowest, -10.0) << State();
  for (k = 0; k < 60 * 10; ++k) Rig().Cycle();
  EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the climb at 6000 ft (managed 250 kt under the speed limit) the SPD
// knob pulled and turned to 280 kt, the ALT knob turned to 20000 ft and
// pulled: OP CLB accelerates to it. The SPD knob then turned down to 187
// kt: the climb's pitch brings the speed back to it and holds it there
// (before, 0.04 degree a knot over the managed speed flattened the path and
// the selected speed's term gave 0.6 degree at most: from 15 kt over the
// managed speed the climb thrust ran the speed on away from 187 kt).
TEST_F(Knobs, OpenClimbComesBackToASelectedSpeedFarBelow) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  Event(FCU_EVT_SPD_PULL);
  ASSERT_EQ(St().lSpdMode, 0);
  Fcu().dSelSpd = 280.0;
  Rig().Cycle();
  Fcu().dSelAlt = 20000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
  int k = 0;
  for (; k < 2 * 60 * 10 && Av().dCas < 275.0; ++k) Rig().Cycle();
  ASSERT_GE(Av().dCas, 275.0) << "after " << k / 10 << " s: " << State();
  const double atTurn = Av().dCas;
  Fcu().dSelSpd = 187.0;
  double fastest = atTurn;
  int back = -1;
  for (k = 0; k < 3 * 60 * 10 && St().cVertMode == tr::kVertOpenClb; ++k) {
    Rig().Cycle();
    fastest = std::max(fastest, Av().dCas);
    if (back < 0 && std::fabs(Av().dCas - St().dSpdTarget) < 5.0) back = k;
  }
  EXPECT_LT(fastest, atTurn + 3.0) << State();
  ASSERT_GE(back, 0) << "not back to the selected speed after " << k / 10 << " s: " << State();
  EXPECT_LT(back, 90 * 10) << State();
  // held there while the open climb goes on
  for (int n = 0; n < 30 * 10 && St().cVertMode == tr::kVertOpenClb; ++n) {
    Rig().Cycle();
    EXPECT_NEAR(Av().dCas, St().dSpdTarget, 5.0) << n << " " << State();
    if (std::fabs(Av().dCas - St().dSpdTarget) >= 5.0) break;
  }
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the managed climb at 6000 ft (250 kt), ACTIVATE APPR PHASE on MCDU 1's
// PERF page, CONFIRM: the managed target falls to green dot, and the climb
// slows to it by its pitch at the climb thrust (before, the climb law's
// path held the speed flown: 245 kt against a target of 217 for minutes).
TEST_F(Knobs, ApproachPhaseActivatedInTheClimbSlowsToItsTarget) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertClb) << State();
  const double before = Av().dCas;
  ASSERT_TRUE(ActivateApprPhase());
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  ASSERT_LT(St().dSpdTarget, before - 20.0) << State();
  for (int k = 0; k < 60 * 10; ++k) Rig().Cycle();
  EXPECT_LT(Av().dCas, St().dSpdTarget + 10.0) << State();
  EXPECT_GT(Av().dCas, St().dSpdTarget - 10.0) << State();
  EXPECT_GT(Av().dVertSpd, 0.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The approach phase activated just after the take-off, V/S pushed at
// 600 ft above the ground: the pilot's landing check lowers the gear there;
// the trainee puts it up, the aircraft climbs away (ALT pulled) and comes
// down again: the gear is down once more before it is back under 1000 ft
// (before, the one landing check, made far out, left it up to the
// touchdown).
TEST_F(Knobs, GearPutUpAfterALowLandingCheckIsDownAgainOnTheNextDescent) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff));
  SManettes& man = Rig().Manettes();
  Fcu().lLastEvent = FCU_EVT_VS_PUSH;
  for (int k = 0; k < 100; ++k) pilot_.Step(Rig());
  ASSERT_LT(Av().dRadioAlt, Pilot::kGearCheckFt - 100.0) << State();
  ASSERT_TRUE(ActivateApprPhase());
  for (int k = 0; k < 20; ++k) pilot_.Step(Rig());
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  ASSERT_EQ(man.lGearDown, 1) << State();
  // the trainee's hand: the gear up, then a climb to 4000 ft above the ground
  man.lGearDown = 0;
  const double ground = Av().dAltitude - Av().dRadioAlt;
  Fcu().dSelAlt = std::round((ground + 4000.0) / 100.0) * 100.0;
  Fcu().lLastEvent = FCU_EVT_ALT_PULL;
  int k = 0;
  for (; k < 10 * 60 * 10 && Av().dRadioAlt < 3000.0; ++k) pilot_.Step(Rig());
  ASSERT_GT(Av().dRadioAlt, 3000.0) << State();
  // and down again to 700 ft above the ground
  Fcu().dSelAlt = std::round((ground + 700.0) / 100.0) * 100.0;
  Fcu().lLastEvent = FCU_EVT_ALT_PULL;
  for (k = 0; k < 10 * 60 * 10 && Av().dRadioAlt > Pilot::kGearCheckFt - 100.0; ++k) pilot_.Step(Rig());
  ASSERT_LT(Av().dRadioAlt, Pilot::kGearCheckFt) << State();
  EXPECT_EQ(St().lPhase, PHASE_APPROACH) << State();
  EXPECT_EQ(man.lGearDown, 1) << State();
}

// Held at the cruise level FL120 with the FCU altitude on it, the ALT knob
// pushed: the level is kept (before, the A320 went into the managed climb,
// then the open climb and V/S +100 with nothing armed, and climbed on).
TEST_F(Knobs, AltPushedAtTheCruiseLevelKeepsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_EQ(Fcu().dSelAlt, Pilot::kCrzFl * 100.0);
  Event(FCU_EVT_ALT_PUSH);
  double highest = Av().dAltitude;
  for (int k = 0; k < 60 * 10; ++k) {
    Rig().Cycle();
    highest = std::max(highest, Av().dAltitude);
    ASSERT_EQ(St().cVertMode, tr::kVertCrzAlt) << k << ": " << State();
  }
  EXPECT_LT(highest, Pilot::kCrzFl * 100.0 + 50.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Levelled from above at an FCU altitude 1000 ft under the cruise level
// (pulled there from the cruise, captured and held), the ALT knob pulled
// or pushed: nothing to climb or descend to, the level is kept and the
// check pilot sees nothing. (An open descent engaged there descended on
// away from the level it held; a managed climb engaged there gave way to
// V/S +100 with nothing armed and climbed on.)
TEST_F(Knobs, AltPulledOrPushedAtALevelHeldKeepsTheLevel) {
  for (const int32_t knob : {FCU_EVT_ALT_PULL, FCU_EVT_ALT_PUSH}) {
    const char* what = knob == FCU_EVT_ALT_PULL ? "ALT pulled" : "ALT pushed";
    ASSERT_NO_FATAL_FAILURE(Restore(true));
    const double level = Pilot::kCrzFl * 100.0 - 1000.0;
    Fcu().dSelAlt = level;
    Event(FCU_EVT_ALT_PULL);
    for (int k = 0; k < 150 * 10; ++k) Rig().Cycle();
    ASSERT_TRUE(St().cVertMode == tr::kVertAlt || St().cVertMode == tr::kVertCrzAlt) << State();
    ASSERT_NEAR(Av().dAltitude, level, 20.0) << State();
    Event(knob);
    double lowest = Av().dAltitude, highest = Av().dAltitude;
    for (int k = 0; k < 90 * 10; ++k) {
      Rig().Cycle();
      lowest = std::min(lowest, Av().dAltitude);
      highest = std::max(highest, Av().dAltitude);
    }
    EXPECT_GT(lowest, level - 50.0) << what << ": " << State();
    EXPECT_LT(highest, level + 50.0) << what << ": " << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << what << ": " << Rig().Monitor().Faults()[0];
  }
}

// In NAV in the cruise, flying DIR TO the XADU south-east (after ENABLE
// ALTN), HDG pulled: the window takes the heading flown and the aircraft
// flies on at it (before, the window's 000 left since the gate, and the
// aircraft turned to 000).
TEST_F(Knobs, HeadingPulledInNavFliesTheHeadingFlown) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  for (int k = 0; k < 90 * 10; ++k) Rig().Cycle();
  ASSERT_EQ(St().lLatManaged, 2);
  const double heading = Av().dHeading;
  ASSERT_GT(std::fabs(std::remainder(heading, 360.0)), 90.0) << State();
  Event(FCU_EVT_HDG_PULL);
  EXPECT_EQ(St().lLatManaged, 0);
  const double window = std::fmod(Fcu().dSelHdg + St().dMagVar + 360.0, 360.0);
  EXPECT_NEAR(std::remainder(window - heading, 360.0), 0.0, 1.5) << Fcu().dSelHdg;
  double farthest = 0.0;
  for (int k = 0; k < 60 * 10; ++k) {
    Rig().Cycle();
    farthest = std::max(farthest, std::fabs(std::remainder(Av().dHeading - heading, 360.0)));
  }
  EXPECT_LT(farthest, 3.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// ENABLE ALTN and DIR TO XADU, then DIR: the list shows XADU on its first
// line; the key beside it pressed a few seconds later (as a trainee reads,
// then presses) chooses XADU. Before, the page's update took the short
// list back to the T-P behind the aircraft in the meantime, and the key
// chose the T-P (the A330/A340's 1L then flew back to it).
TEST_F(Knobs, DirToListAfterADirToChoosesThePointBesideTheKey) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  for (int k = 0; k < 20; ++k) rig.Cycle();
  ASSERT_TRUE(rig.Keys(0, "<DIR>"));
  std::string key;
  for (int32_t r = 2; r <= 6 && key.empty(); ++r)
    if (rig.Line(0, 2 * r + 1).find("XADU") == 0) key = "<" + std::to_string(r) + "L>";
  ASSERT_FALSE(key.empty()) << rig.Lines(0);
  const std::string screen = rig.Lines(0);
  for (int k = 0; k < 50; ++k) rig.Cycle();
  EXPECT_EQ(rig.Line(0, 5).substr(0, 4), "XADU") << rig.Lines(0);  // the list where it was
  ASSERT_TRUE(rig.Keys(0, key));
  if (tr::kA320) {
    EXPECT_STREQ(rig.Planner().PrimaryFPLN.L[1]->szIdent, "XADU") << screen << rig.Lines(0);
  } else {
    EXPECT_NE(rig.Line(0, 3).find("XADU"), std::string::npos) << screen << rig.Lines(0);
  }
}

// ENABLE ALTN, DIR TO XADU (the airport at 45N, south-east) and an open
// descent to 4000 ft, saved 1.4 NM before XADU: flown on past XADU, the end
// of the plan, as it is and restored into fresh modules: the managed speed
// keeps the speed limit below its altitude (250 kt below 10000 ft) and the
// heading flown past XADU is held. Before, either way, NAV lost there
// reverted to HDG on the window's 000, left since the gate, and the
// aircraft turned to 000.
TEST_F(Knobs, AlternateFlownPastItsEndBelowTheLimitKeepsSpeedAndHeading) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_GE(p.lNbL, 2);
  ASSERT_STREQ(p.L[1]->szIdent, "XADU") << rig.Lines(0);
  Fcu().dSelAlt = 4000.0;
  Event(FCU_EVT_ALT_PULL);
  for (int n = 0; n < 20 * 60 * 10 && !(std::strcmp(p.L[1]->szIdent, "XADU") == 0 && St().dDistToGo < 1.4); ++n)
    rig.Cycle();
  ASSERT_LT(St().dDistToGo, 1.4) << State();
  pxtest::TempDir saved;
  ASSERT_EQ(rig.Host().Save(saved.Path(), "MEMO"), 0) << rig.Host().Events();
  const px::ManualClock clock = *rig.Host().ScriptedClock();
  constexpr double kLimitKt = 250.0;
  // the flight on past XADU: the highest managed speed below 9000 ft, the
  // farthest turn from the heading flown as XADU is passed
  const auto flyOn = [&](const char* what) {
    SCOPED_TRACE(what);
    double highest = 0.0, turned = 0.0, heading = -1.0;
    for (int k = 0; k < 3 * 60 * 10; ++k) {
      Rig().Cycle();
      if (Av().dAltitude < 9000.0 && St().lSpdMode == 2) highest = std::max(highest, St().dSpdTarget);
      if (heading < 0.0 && St().lLatManaged != 2) heading = Av().dHeading;
      if (heading >= 0.0) turned = std::max(turned, std::fabs(std::remainder(Av().dHeading - heading, 360.0)));
    }
    EXPECT_LE(highest, kLimitKt) << State();
    EXPECT_GE(heading, 0.0) << "NAV kept past the end of the plan: " << State();
    EXPECT_LT(turned, 10.0) << "HDG window " << Fcu().dSelHdg << ", " << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  };
  flyOn("flown on");
  rig_.reset();
  rig_ = std::make_unique<FlightRig>(&clock);
  ASSERT_EQ(Rig().Ready(), 0) << Rig().Host().Events();
  ASSERT_EQ(Rig().Host().Restore(saved.Path(), "MEMO"), 0) << Rig().Host().Events();
  flyOn("restored");
}

// ENABLE ALTN and DIR TO XADU (the airport at 45N) in NAV, then its runway
// 09 alone on ARRIVAL (LAT REV at XADU), INSERT: the
// arrival's "CF" 5 NM before the threshold comes after a discontinuity,
// which is now right after the FROM. Nothing joins the FROM to "CF": NAV
// gives way to the heading flown and the FROM is the present position, as
// when a discontinuity is sequenced; the heading is held on past the
// airport and no fault is seen. Before, NAV flew on across the gap to "CF"
// and turned onto its runway course there, a TO that PLANNER never
// sequenced behind it: NAV flew the course on away from it.
TEST_F(Knobs, ArrivalInsertedAheadOfTheDirToEndsNavAtItsDiscontinuity) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  for (int n = 0; n < 20 * 60 * 10 && !(std::strcmp(p.L[1]->szIdent, "XADU") == 0 && St().dDistToGo < 20.0); ++n)
    rig.Cycle();
  ASSERT_LT(St().dDistToGo, 20.0) << State();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  ASSERT_TRUE(ArrivalRunway09AtXadu());
  ASSERT_GE(p.lNbL, 3);
  ASSERT_EQ(p.L[1]->lType, planner_traits::kDisco) << pxtest::DumpPlan(p);
  EXPECT_STREQ(p.L[0]->szIdent, "PPOS") << pxtest::DumpPlan(p);
  EXPECT_NE(St().lLatManaged, 2) << State();
  EXPECT_NE(St().cLatMode, tr::kLatNav) << State();
  const double heading = Av().dHeading;
  double turned = 0.0;
  for (int k = 0; k < 6 * 60 * 10; ++k) {
    rig.Cycle();
    turned = std::max(turned, std::fabs(std::remainder(Av().dHeading - heading, 360.0)));
  }
  EXPECT_LT(turned, 5.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// In the cruise, ENABLE ALTN, DIR TO XADU (the airport at 45N, south) and
// at once its runway 09 alone on ARRIVAL: the FROM is the present position
// and a discontinuity follows it (NAV gives way to the heading flown); "CF"
// cleared, the threshold is the first point after it. HDG pulled to fly
// out along the FROM's leg behind it for three minutes, then pushed: NAV
// engages on that leg, turns back onto it and flies it toward the threshold;
// the cross track is measured to the FROM's own leg, which spans the
// discontinuity. Before, it was measured to the discontinuity's course (0):
// on a leg to the south its side came out the wrong way round, and NAV flew
// a 45-degree intercept away from the leg (a whole flight flew 225 degrees
// on a direct bearing 173).
TEST_F(Knobs, NavPushedBehindAFromBeforeADiscontinuityFliesItsLeg) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  ASSERT_TRUE(ArrivalRunway09AtXadu());
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_GE(p.lNbL, 3);
  ASSERT_STREQ(p.L[0]->szIdent, "PPOS") << pxtest::DumpPlan(p);
  ASSERT_EQ(p.L[1]->lType, planner_traits::kDisco) << pxtest::DumpPlan(p);
  // CLR of "CF" on F-PLN
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  std::string cf;
  for (int32_t k = 1; k <= 5 && cf.empty(); ++k)
    if (rig.Line(0, 2 * k + 1).rfind("CF ", 0) == 0) cf = "<" + std::to_string(k) + "L>";
  ASSERT_FALSE(cf.empty()) << rig.Lines(0);
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<CLR>")) << rig.Lines(0);
  ASSERT_NE(rig.Line(0, 14).find("CLR"), std::string::npos) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, cf)) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k));
  int32_t target = 1;
  while (target < p.lNbL && p.L[target]->lType > planner_traits::kHold) ++target;
  ASSERT_LT(target, p.lNbL);
  ASSERT_STREQ(p.L[target]->szIdent, "XADU09") << pxtest::DumpPlan(p) << rig.Lines(0);
  ASSERT_EQ(p.L[1]->lType, planner_traits::kDisco) << pxtest::DumpPlan(p);
  // out along the leg behind the FROM
  const double leg = p.L[0]->dLegCrs;
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = std::fmod(leg + 180.0 - St().dMagVar + 720.0, 360.0);
  for (int k = 0; k < 3 * 60 * 10; ++k) rig.Cycle();
  ASSERT_NE(St().cLatMode, tr::kLatNav) << State();
  ASSERT_LT(std::fabs(std::remainder(Av().dTrack - leg - 180.0, 360.0)), 5.0) << State();
  Event(FCU_EVT_HDG_PUSH);
  rig.Cycle();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << "xtk " << St().dXtk << ", " << State();
  // (the turn back, at the cruise's speed, swings some 7 NM beside the leg)
  for (int k = 0; k < 8 * 60 * 10 && St().dDistToGo > 5.0; ++k) rig.Cycle();
  EXPECT_EQ(St().cLatMode, tr::kLatNav) << State();
  EXPECT_LT(St().dDistToGo, 5.0) << "xtk " << St().dXtk << ", track " << Av().dTrack << ", " << State();
  EXPECT_LT(std::fabs(St().dXtk), 0.5) << State();
  EXPECT_LT(std::fabs(std::remainder(Av().dTrack - leg, 360.0)), 10.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// DIR TO CF 6.5 NM from it, its bearing some 60 degrees left of the track,
// within the anticipation of the 150-degree turn onto the final at CF: NAV
// turns left toward CF first, not right onto the final. Before, the final's
// course was taken at once, the aircraft turned right away from CF, which the
// plan sequenced abeam 6 NM off.
TEST_F(Knobs, DirToAFixBesideWithinItsTurnsAnticipationTurnsToItFirst) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  constexpr double kDirToNm = 6.5;
  CfDirTo d;
  ASSERT_TRUE(DirToCfAcrossTheFinal(
      5.5, [&](double along, double right, double) { return std::hypot(along, right) <= kDirToNm; }, d));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_LT(d.asked, -45.0) << State();
  ASSERT_GT(d.asked, -75.0) << State();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  ASSERT_LT(St().dDistToGo, St().dTurnAnticip) << State();
  // CF the TO: the turn flown from the track of the DIR TO, its right and
  // left extremes
  const Turned t = TurnedFrom(d.track, true, 3 * 60 * 10, [&] { return std::strcmp(p.L[1]->szIdent, "CF") == 0; });
  EXPECT_LT(t.right, 3.0) << "turned right first; " << State();
  EXPECT_LT(t.left, -30.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// DIR TO CF as it comes abeam, just ahead of the line square to the track,
// 8 NM off on the left, the turn at CF onto the final a reversal: CF,
// never flown toward, stays the TO as the aircraft slides past its abeam
// line, until NAV has turned toward it. Before, the bearing passing 90
// degrees off the track sequenced it a cycle or so after the direct, the
// plan going on to the runway.
TEST_F(Knobs, DirToAFixAbeamIsNotSequencedAsTheAircraftSlidesPastIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  CfDirTo d;
  ASSERT_TRUE(DirToCfAcrossTheFinal(8.0, [&](double, double, double asked) { return asked <= -88.0; }, d));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  // CF still ahead of the line square to the track as the direct is made
  ASSERT_LT(std::fabs(std::remainder(St().dGuidCourse - Av().dTrack, 360.0)), 90.0) << State();
  // CF the TO for the next 20 s, NAV turning toward it
  for (int k = 0; k < 20 * 10; ++k) {
    rig.Cycle();
    ASSERT_STREQ(p.L[1]->szIdent, "CF") << "after " << k << " cycles; " << pxtest::DumpPlan(p) << State();
  }
  EXPECT_EQ(St().cLatMode, tr::kLatNav) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// OP DES with the lever the thrust column reads alone back to IDLE, the
// other left at CLB. Where the A/THR stays active (the A330/A340) its IDLE
// idles both engines, so the descent holds its speed (before, the lever at
// CLB kept its climb thrust and the speed ran away over the shallowest
// path); where that lever disconnects it (the A320) the thrust is the
// trainee's. Either way the monitor finds nothing.
TEST_F(Knobs, OpenDescentWithTheColumnLeverAloneAtIdleHoldsItsSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  constexpr double kSel = 5000.0;
  Fcu().dSelAlt = kSel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 30 * 10; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  ASSERT_NE(St().lAthrCond, 0) << State();
  Rig().Manettes().lLeverPos[tr::kThrColumnLever] = LEVER_IDLE;
  Rig().Manettes().lLeverPos[1 - tr::kThrColumnLever] = LEVER_CLB;
  const double from = Av().dCas;
  double highest = from;
  for (int k = 0; k < 2 * 60 * 10 && Av().dAltitude > kSel + 1500.0; ++k) {
    Rig().Cycle();
    highest = std::max(highest, Av().dCas);
  }
  EXPECT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  if (St().lAthrCond != 0) EXPECT_LT(highest, from + 3.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the cruise, the FCU altitude turned to 9000 ft and pulled: the open
// descent. 1000 ft above it, PERF DES's PRED TO (the FCU's level, FL090)
// gives the distance and time that descent needs from the aircraft: its
// height above the level at the vertical speed flown, at the ground speed
// (a minute or two, a few NM). Before, the planned descent's crossing of
// FL090, far along the plan above the aircraft (30-35 NM here).
TEST_F(Knobs, PerfDesPredToInAnOpenDescentCountsFromTheAircraft) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  constexpr double kSel = 9000.0;
  Fcu().dSelAlt = kSel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  for (int k = 0; k < 10 * 60 * 10 && Av().dAltitude > kSel + 1200.0; ++k) Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  ASSERT_TRUE(Rig().Keys(0, "<PERF>"));
  for (int k = 0; k < 30; ++k) Rig().Cycle();  // a prediction run and the vertical ones after it
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  const std::string screen = Rig().Lines(0);
  ASSERT_NE(screen.find("PRED TO FL090"), std::string::npos) << screen;
  // the line under "UTC ... DIST" that ends in a time (hhmm) and a distance
  int utc = -1, dist = -1;
  for (int32_t n = 1; n <= 12 && dist < 0; ++n) {
    if (Rig().Line(0, n).find("DIST") == std::string::npos) continue;
    for (int32_t m = n + 1; m <= 13 && dist < 0; ++m) {
      const std::string l = Rig().Line(0, m);
      const size_t end = l.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      const size_t b = l.find_last_of(' ', end);
      const size_t tEnd = l.find_last_not_of(' ', b), tb = l.find_last_of(' ', tEnd);
      if (b == std::string::npos || tEnd == std::string::npos || tEnd - tb != 4) continue;
      if (std::sscanf(l.c_str() + tb + 1, "%4d %d", &utc, &dist) != 2) utc = dist = -1;
    }
  }
  ASSERT_GE(dist, 0) << screen;
  // the height left at the vertical speed flown, at the ground speed
  const double minutes = (Av().dAltitude - kSel) / -Av().dVertSpd;
  ASSERT_GT(minutes, 0.0) << State();
  const double nm = minutes * Av().dGroundSpeed / 60.0;
  EXPECT_NEAR(dist, nm, std::max(1.5, 0.25 * nm)) << State() << "\n" << screen;
  const double now = Rig().Host().Record().lSecOfDay / 60.0;
  const double at = (utc / 100) * 60 + utc % 100;
  EXPECT_NEAR(at, now + minutes, 1.5) << State() << "\n" << screen;
}

// From the cruise, ALT 3000 pushed at "(T/D)": DES. With a pseudo waypoint
// of the descent ahead of the TO ("(LIM)" or "(DECEL)", element 1), PERF
// DES's PRED TO FL060 gives the way to where the plan's descent crosses
// 6000 ft: from the aircraft to element 1, then the legs on to the
// crossing (the plan's own levels and legs, the ones F-PLN shows). Before,
// STEERER's distance to the TO, which runs past the pseudo waypoint, came
// first and the pseudo waypoint's leg was added again: 39.4 NM shown for
// 33.9.
TEST_F(Knobs, PerfDesPredToInTheManagedDescentCountsThePseudoWaypointsLegOnce) {
  constexpr double kTarget = 6000.0;
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  ASSERT_NO_FATAL_FAILURE(ToTheTopOfDescent());
  int n = 0;
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  // on in DES until a pseudo waypoint of the descent is element 1, its leg
  // to the TO a few NM long, the aircraft a mile or more before it
  const auto pseudoFirst = [&] {
    if (p.lNbL < 3 || p.L[1]->lType != planner_traits::kPseudo || p.L[2]->lType == planner_traits::kPseudo)
      return false;
    return p.L[1]->dLegDist > 3.0 &&
           cmp.CalcDistance(Av().dLatitude, Av().dLongitude, p.L[1]->dLat, p.L[1]->dLong) > 1.0 &&
           Av().dAltitude > kTarget + 2000.0;
  };
  for (n = 0; n < 10 * 60 * 10 && !pseudoFirst(); ++n) rig.Cycle();
  ASSERT_TRUE(pseudoFirst()) << State() << "\n" << pxtest::DumpPlan(p);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<PERF>") && rig.Type(0, "60") && rig.Keys(0, "<2R>")) << rig.Lines(0);
  for (int k = 0; k < 30; ++k) rig.Cycle();  // a prediction run and the vertical ones after it
  ASSERT_TRUE(rig.Keys(0, "<PERF>"));
  const std::string screen = rig.Lines(0);
  ASSERT_NE(screen.find("PRED TO FL060"), std::string::npos) << screen;
  // the line under "UTC ... DIST" that ends in a time (hhmm) and a distance
  int utc = -1, dist = -1;
  for (int32_t r = 1; r <= 12 && dist < 0; ++r) {
    if (rig.Line(0, r).find("DIST") == std::string::npos) continue;
    for (int32_t m = r + 1; m <= 13 && dist < 0; ++m) {
      const std::string l = rig.Line(0, m);
      const size_t end = l.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      const size_t b = l.find_last_of(' ', end);
      const size_t tEnd = l.find_last_not_of(' ', b), tb = l.find_last_of(' ', tEnd);
      if (b == std::string::npos || tEnd == std::string::npos || tEnd - tb != 4) continue;
      if (std::sscanf(l.c_str() + tb + 1, "%4d %d", &utc, &dist) != 2) utc = dist = -1;
    }
  }
  ASSERT_GE(dist, 0) << screen;
  // the plan's way to 6000 ft: the aircraft to element 1, the legs on to the
  // last element above it, then down the leg that crosses it
  double due = cmp.CalcDistance(Av().dLatitude, Av().dLongitude, p.L[1]->dLat, p.L[1]->dLong);
  bool crossed = false;
  for (int32_t i = 1; i + 1 < p.lNbL && !crossed; ++i) {
    const EleFpln &a = *p.L[i], &b = *p.L[i + 1];
    if (b.dPredAlt > kTarget) {
      due += a.dLegDist;
      continue;
    }
    ASSERT_GT(a.dPredAlt, b.dPredAlt) << pxtest::DumpPlan(p);
    due += (a.dPredAlt - kTarget) / (a.dPredAlt - b.dPredAlt) * a.dLegDist;
    crossed = true;
  }
  ASSERT_TRUE(crossed) << pxtest::DumpPlan(p);
  EXPECT_NEAR(dist, due, 1.5) << State() << "\n" << screen << pxtest::DumpPlan(p);
}

// The TAS of a CAS at an altitude of the standard atmosphere (troposphere),
// by the textbook formulas: the impact pressure of the CAS at sea level, the
// Mach that gives it at the altitude's pressure, times the speed of sound.
double IsaTasKt(double casKt, double altFt) {
  constexpr double kA0Kt = 661.47, kT0K = 288.15, kLapseKPerFt = 0.0019812, kPressExp = 5.2559;
  const double tRatio = (kT0K - kLapseKPerFt * altFt) / kT0K;
  const double delta = std::pow(tRatio, kPressExp);
  const double qc = std::pow(1.0 + 0.2 * (casKt / kA0Kt) * (casKt / kA0Kt), 3.5) - 1.0;
  const double mach = std::sqrt(5.0 * (std::pow(qc / delta + 1.0, 2.0 / 7.0) - 1.0));
  return mach * kA0Kt * std::sqrt(tRatio);
}

// EQUI-TIME POINT in the cruise at FL120, calm (DATA, POINT on 6L): XAOR and
// XADS, the plan's airports, 60 NM from the point each way. The cruise flies
// the managed CAS (287 kt, 340.6 kt TAS by the standard atmosphere: 10.57
// min for 60 NM); the page gives the point's time as the aircraft passes it,
// and each airport's time from it at that speed. Before, the TAS of the
// cruise Mach (457 kt), which the cruise at FL120 does not fly: "0007" from
// the point, the airports 4 minutes early. The A320 has no equi-time point.
TEST_F(Knobs, EquiTimePointIsTimedAtTheSpeedFlown) {
  if (planner_traits::kA320) GTEST_SKIP() << "the A320 has no EQUI-TIME POINT page";
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DATA>")) << rig.Lines(0);
  const std::string key = RowKey("POINT", false, 'L');
  ASSERT_FALSE(key.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, key)) << rig.Lines(0);
  for (int n = 0; n < 200; ++n) rig.Cycle();  // the point found (every 8 s)
  const std::string page = rig.Lines(0);
  ASSERT_NE(page.find("EQUI-TIME POINT"), std::string::npos) << page;
  // the last two numbers of line r: a distance and a time (hhmm) as minutes
  const auto tail = [&](int32_t r, double& dist, double& min) {
    const std::string l = rig.Line(0, r);
    int d = -1, t = -1;
    const size_t e = l.find_last_not_of(' ');
    if (e == std::string::npos || e < 9) return false;
    const size_t tb = l.find_last_of(' ', e);
    const size_t de = l.find_last_not_of(' ', tb);
    const size_t db = l.find_last_of(' ', de);
    if (tb == std::string::npos || de == std::string::npos || db == std::string::npos || e - tb != 4) return false;
    if (std::sscanf(l.c_str() + db + 1, "%d %d", &d, &t) != 2) return false;
    dist = d;
    min = (t / 100) * 60 + t % 100;
    return true;
  };
  // the line after `label`, or the line that begins with `ident`
  const auto row = [&](const std::string& text, bool afterLabel) {
    for (int32_t r = 1; r <= 13; ++r) {
      const std::string l = rig.Line(0, r);
      if (afterLabel ? l.find(text) != std::string::npos : l.rfind(text, 0) == 0) return afterLabel ? r + 1 : r;
    }
    return -1;
  };
  ASSERT_NEAR(Av().dWindSpd, 0.0, 0.5);
  ASSERT_NEAR(Av().dAltitude, 12000.0, 50.0);
  const double tas = IsaTasKt(Av().dCas, Av().dAltitude);
  double etpDist = 0, etpUtc = 0, xadsDist = 0, xadsUtc = 0, fromEtp = 0;
  ASSERT_TRUE(tail(row("(ETP)", false), etpDist, etpUtc)) << page;
  ASSERT_TRUE(tail(row("XADS", false), xadsDist, xadsUtc)) << page;
  for (const char* to : {"ETP TO XAOR", "ETP TO XADS"}) {
    SCOPED_TRACE(to);
    double dist = 0, minutes = 0;
    ASSERT_TRUE(tail(row(to, true), dist, minutes)) << page;
    ASSERT_NEAR(dist, 60.0, 1.0) << page;
    fromEtp = dist;
    // whole minutes, truncated
    EXPECT_NEAR(minutes + 0.5, dist / tas * 60.0, 0.75) << "TAS " << tas << "\n" << page;
  }
  // on to the point: passed when its distance grows again
  const EtpValues& v = rig.Planner().Fields.Pages.Etp;
  ASSERT_EQ(v.lEtpValid, 1) << page;
  const double lat = v.dLat, lng = v.dLong;
  const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  double closest = cmp.CalcDistance(Av().dLatitude, Av().dLongitude, lat, lng);
  int n = 0;
  for (; n < 10 * 60 * 10; ++n) {
    rig.Cycle();
    const double d = cmp.CalcDistance(Av().dLatitude, Av().dLongitude, lat, lng);
    if (d > closest) break;
    closest = d;
  }
  ASSERT_LT(closest, 0.5) << State();
  const double passed = rig.Host().Record().lSecOfDay / 60.0;
  // the time shown for the point and XADS's, each truncated to its minute
  EXPECT_NEAR(etpUtc + 0.5, passed, 0.75) << page;
  EXPECT_NEAR(xadsUtc + 0.5, passed + fromEtp / tas * 60.0, 0.75) << page;
}

// DIR TO XWA02 in the climb at 6000 ft (DIR, XWA02 on 1L): the climb now
// meets the descent below the cruise level, "(T/C)" and "(T/D)" together
// a few miles past XWA02, with the climb's "(LIM)" before them. Past XWA02,
// PERF CRZ's (T/D) distance is the way from the aircraft to it along the
// leg, its great-circle distance, counted once. Before, the distance to the
// TO (XWA03), which runs past the points ahead of it, came first and their
// legs were added again: 20.8, 18.7, 17.1 NM while the (T/D) was 3.5, 2.3,
// 0.7 NM ahead. The A320's PERF CRZ has no (T/D) line: there the record's
// distance, which nothing shows, is read.
TEST_F(Knobs, PerfCrzTopOfDescentDistanceAfterADirToCountsTheWayOnce) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XWA02") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_STREQ(p.L[1]->szIdent, "XWA02") << rig.Lines(0);
  const SCompute& k = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  const auto td = [&p]() -> const EleFpln* {
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, "(T/D)", 6) == 0) return p.L[i];
    return nullptr;
  };
  int checked = 0;
  for (int n = 0; n < 20 * 60 * 10 && checked < 3; ++n) {
    Rig().Cycle();
    // past XWA02, a second after a prediction run, the (T/D) ahead
    const EleFpln* e = td();
    if (n % 20 != 10 || !e || std::strncmp(p.L[0]->szIdent, "XWA02", 6) != 0) continue;
    const double ahead = k.CalcDistance(Av().dLatitude, Av().dLongitude, e->dLat, e->dLong);
    if (ahead < 0.5) continue;
    ++checked;
    if (planner_traits::kA320) {
      EXPECT_NEAR(p.dCrzDist, ahead, 0.5) << State() << "\n" << pxtest::DumpPlan(p);
      continue;
    }
    // PERF (CLB), NEXT PHASE: PERF CRZ, the (T/D) line's time and distance under it
    ASSERT_TRUE(rig.Keys(0, "<PERF>") && rig.Keys(0, "<6R>")) << rig.Lines(0);
    const std::string page = rig.Lines(0);
    double shown = -1.0;
    for (int32_t r = 1; r + 2 <= 14 && shown < 0.0; ++r) {
      if (rig.Line(0, r).find("(T/D)") == std::string::npos) continue;
      const std::string v = rig.Line(0, r + 2);
      const size_t end = v.find_last_not_of(' ');
      if (end != std::string::npos) shown = std::atof(v.c_str() + v.find_last_of(' ', end) + 1);
    }
    ASSERT_GE(shown, 0.0) << page;
    EXPECT_NEAR(shown, ahead, 1.0) << page << pxtest::DumpPlan(p);
  }
  EXPECT_EQ(checked, 3) << "the (T/D) never ahead\n" << pxtest::DumpPlan(p);
}

// Flown on level at FL120 from the cruise past the top of descent (no
// descent begun): the plan has no "(T/D)" any more, and PERF CRZ shows none,
// where it showed the time and distance to it on the way (the A320's PERF
// CRZ has no such line: its record's values, which nothing shows, are read).
// Before, the last time and distance stayed for the rest of the flight
// (1218 / 0 in a hold at 12:24).
TEST_F(Knobs, PastTheTopOfDescentPerfCrzShowsNone) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const auto hasTd = [&p] {
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, "(T/D)", 6) == 0) return true;
    return false;
  };
  for (int n = 0; n < 100 && !hasTd(); ++n) rig.Cycle();
  ASSERT_TRUE(hasTd()) << pxtest::DumpPlan(p);
  const auto perfCrz = [&rig]() -> std::string {
    for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
    if (!rig.Keys(0, "<PERF>") || rig.Line(0, 1).find("CRZ") == std::string::npos) return "";
    return rig.Lines(0);
  };
  const std::string before = perfCrz();
  if (!planner_traits::kA320) ASSERT_NE(before.find("(T/D)"), std::string::npos) << before;
  for (int n = 0; n < 20 * 60 * 10 && hasTd(); ++n) rig.Cycle();
  for (int k = 0; k < 50; ++k) rig.Cycle();  // two prediction runs
  ASSERT_FALSE(hasTd()) << pxtest::DumpPlan(p);
  ASSERT_EQ(St().lPhase, PHASE_CRUISE) << State();
  ASSERT_EQ(p.lPredValid, 1);
  const std::string after = perfCrz();
  ASSERT_FALSE(after.empty()) << rig.Lines(0);
  EXPECT_EQ(after.find("(T/D)"), std::string::npos) << after;
  if (planner_traits::kA320) {
    EXPECT_LT(p.dCrzDist, 0.0);
    EXPECT_LT(p.dCrzTime, 0.0);
  }
}

// In the cruise, ENABLE ALTN from LAT REV at the destination (F-PLN's DEST
// line), INSERT: the flight goes on past the destination runway to the
// alternate XADU, 89 NM back south. The DEST line shows XADU that much
// farther than it showed the runway, with less fuel left, and the fuel
// predicted along the plan never rises. Before, the runway stayed a
// destination ahead of the alternate's: the predictions ended there and the
// DEST line showed the runway's distance and fuel under XADU's name (more
// fuel at XADU than the runway had a moment before; XADU unpredicted).
TEST_F(Knobs, EnableAltnAtTheDestinationPredictsTheFlightOnToTheAlternate) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  constexpr double kRunwayToXaduNm = 89.0;  // XADS 36's threshold (N46 59') to XADU (N45 30')
  // the DEST line: ident, distance (NM), EFOB (t)
  struct Dest {
    std::string ident;
    int dist = -1;
    double efob = -1.0;
  };
  const auto dest = [&rig] {
    Dest d;
    const std::string l = rig.Line(0, 13);
    char ident[16] = {};
    int utc = 0;
    if (std::sscanf(l.c_str(), "%15s %d %d %lf", ident, &utc, &d.dist, &d.efob) == 4) d.ident = ident;
    return d;
  };
  for (int k = 0; k < 30; ++k) rig.Cycle();  // predicted since the restore
  for (int k = 0; k < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++k) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  const Dest before = dest();
  ASSERT_EQ(before.ident.rfind("XADS", 0), 0u) << rig.Lines(0);
  ASSERT_GT(before.dist, 0) << rig.Lines(0);
  ASSERT_GT(before.efob, 0.0) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>"));  // LAT REV at the destination
  const std::string enable = RowKey("ENABLE", true, 'L');
  ASSERT_FALSE(enable.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, enable));
  const std::string insert = RowKey("INSERT", false, 'R');
  ASSERT_FALSE(insert.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, insert));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  for (int k = 0; k < 100 && p.lPredValid != 1; ++k) rig.Cycle();
  for (int k = 0; k < 30; ++k) rig.Cycle();  // the page after the predictions
  ASSERT_EQ(p.lPredValid, 1);
  const Dest after = dest();
  EXPECT_EQ(after.ident, "XADU") << rig.Lines(0);
  EXPECT_NEAR(after.dist, before.dist + kRunwayToXaduNm, 5.0) << rig.Lines(0);
  EXPECT_GT(after.efob, 0.0) << rig.Lines(0);
  EXPECT_LT(after.efob, before.efob) << rig.Lines(0);
  // one destination, the last point, and no fuel gained on the way to it
  int32_t dests = 0, i = 1;
  double efob = Av().dFob + 0.001;
  for (; i < p.lNbL && p.L[i]->lType != planner_traits::kEndFpln; ++i) {
    const EleFpln& e = *p.L[i];
    if (e.lType == planner_traits::kDest) ++dests;
    if (e.lType == planner_traits::kDisco) continue;
    EXPECT_LE(e.dEfob, efob) << i << " " << e.szIdent;
    efob = e.dEfob;
  }
  EXPECT_EQ(dests, 1);
  ASSERT_LT(i, p.lNbL);
  EXPECT_EQ(p.L[i - 1]->lType, planner_traits::kDest);
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// An open descent from the cruise to 3000 ft, saved below 6000 ft and
// restored into fresh modules: the managed speed keeps the speed limit
// below its altitude (250 kt below 10000 ft), the FCU's heading window is
// dashed again (NAV) and its speed window managed.
TEST_F(Knobs, RestoredInAnOpenDescentBelowTheLimitKeepsItsSpeedAndWindows) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  constexpr double kLimitKt = 250.0;
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  for (int k = 0; k < 10 * 60 * 10 && Av().dAltitude > 6000.0; ++k) Rig().Cycle();
  ASSERT_LT(Av().dAltitude, 6000.0) << State();
  for (int k = 0; k < 300; ++k) Rig().Cycle();
  ASSERT_EQ(St().lSpdMode, 2);
  ASSERT_EQ(St().lLatManaged, 2);
  EXPECT_LE(St().dSpdTarget, kLimitKt) << State();
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh());
  // the windows as the restore set them: the last setting of each logged
  const std::string log = Rig().Host().Errors();
  const auto last = [&log](const std::string& call) {
    const size_t at = log.rfind(call);
    return at == std::string::npos ? '?' : log[at + call.size()];
  };
  EXPECT_EQ(last("FcuSetWindowMode(1, "), '1') << log;  // HDG dashed: NAV
  EXPECT_EQ(last("FcuSetWindowMode(0, "), '1') << log;  // SPD dashed: managed
  double highest = 0;
  for (int k = 0; k < 600; ++k) {
    Rig().Cycle();
    highest = std::max(highest, St().dSpdTarget);
  }
  EXPECT_LE(highest, kLimitKt) << State();
  EXPECT_LE(Av().dCas, kLimitKt + 5.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The managed climb taken past FL250 (the FCU altitude FL310 pushed), saved
// and restored into fresh modules: the A/THR's target is the one flown at
// the save from the first cycle on, never 0 kt (before, the A320's restore
// left PERF's managed climb Mach 0 until PLANNER's next prediction run).
TEST_F(Knobs, RestoredHighInTheManagedClimbKeepsItsSpeedTarget) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  constexpr double kSaveFt = 25000.0;
  Fcu().dSelAlt = 31000.0;
  Event(FCU_EVT_ALT_PUSH);
  for (int k = 0; k < 30 * 60 * 10 && Av().dAltitude < kSaveFt; ++k) pilot_.Step(Rig());
  ASSERT_GE(Av().dAltitude, kSaveFt) << State();
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_EQ(St().lSpdMode, 2) << State();
  const double flown = St().dSpdTarget;
  ASSERT_GT(flown, 250.0) << State();
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh());
  // 20 s on, a few hundred feet higher: the same target
  for (int k = 0; k < 200; ++k) {
    Rig().Cycle();
    ASSERT_EQ(St().lSpdMode, 2) << "cycle " << k << ": " << State();
    ASSERT_NEAR(St().dSpdTarget, flown, 2.0) << "cycle " << k << ": " << State();
  }
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the managed climb, HDG pulled at 6000 ft and turned to fly away from
// the destination (a descent more than 100 NM from it stays in the climb
// phase); past the speed limit's altitude (11000 ft), the FCU altitude
// turned down to that altitude, 10000 ft, and V/S turned down to -1000: the
// descent captures it from above and holds it; held there the managed
// target is the limit, 250 kt, every cycle, and the speed comes down to it
// and stays (before, the target flipped between the limit and the climb
// speed as the altitude held wavered by hundredths of a foot about 10000
// ft, and the A/THR chased both: 271 kt for over 30 s).
TEST_F(Knobs, LevelledAtTheSpeedLimitsAltitudeFromAboveTheLimitHolds) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  const FPLN& pl = Rig().Planner().PrimaryFPLN;
  ASSERT_EQ(pl.lClbSpdLimOn, 1);
  const double limAlt = pl.lClbSpdLimAlt, lim = pl.dClbSpdLim;
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = std::fmod(Fcu().dSelHdg + 180.0, 360.0);
  for (int k = 0; k < 10 * 60 * 10 && Av().dAltitude < limAlt + 1000.0; ++k) Rig().Cycle();
  ASSERT_GE(Av().dAltitude, limAlt + 1000.0) << State();
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_GT(St().dSpdTarget, lim + 20.0) << State();
  Fcu().dSelAlt = limAlt;
  Event(FCU_EVT_ALT_TURN);
  ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
  for (int k = 0; k < 40 && Fcu().dSelVs > -1000.0; ++k) {
    Fcu().dSelVs -= 100;
    Event(kFcuVsTurnEvent);
  }
  ASSERT_EQ(Fcu().dSelVs, -1000.0);
  int k = 0;
  for (; k < 5 * 60 * 10 && !(St().cVertMode == tr::kVertAlt && std::fabs(Av().dAltitude - limAlt) < 20.0); ++k)
    Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertAlt) << "after " << k / 10 << " s: " << State();
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_GT(Av().dCas, lim + 15.0) << State();
  // the targets flown level, each change of it
  std::string targets;
  double last = 0.0;
  for (k = 0; k < 3 * 60 * 10; ++k) {
    Rig().Cycle();
    ASSERT_EQ(St().cVertMode, tr::kVertAlt) << k << ": " << State();
    if (St().dSpdTarget != last) {
      last = St().dSpdTarget;
      char b[80];
      std::snprintf(b, sizeof b, " %.1f kt at %.1f s (%.3f ft)", last, k / 10.0, Av().dAltitude);
      targets += b;
    }
  }
  char only[80];
  std::snprintf(only, sizeof only, " %.1f kt at 0.0 s", lim);
  EXPECT_EQ(targets.substr(0, std::strlen(only)), only) << targets;
  EXPECT_EQ(std::count(targets.begin(), targets.end(), 'k'), 1) << targets;
  EXPECT_NEAR(Av().dCas, lim, 3.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// An open descent from the cruise at a selected 310 kt, the managed speed
// and DES pushed 100 ft above the speed limit's altitude: the managed
// target is the limit (or a constraint's lower speed) at once, and the descent, at idle, slows to it from
// there at the pace a check pilot gives (10 s and 2 s a knot of the excess
// over the limit's 10 kt at the altitude, then the limit's 30 s). Before,
// the monitor gave that time only to a descent the trainee opened, and
// failed the managed descent engaged too late to meet the limit by its
// altitude.
TEST_F(Knobs, DesPushedFastJustAboveTheSpeedLimitSlowsToItFromItsAltitude) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  const FPLN& pl = Rig().Planner().PrimaryFPLN;
  ASSERT_EQ(pl.lDesSpdLimOn, 1);
  const double limAlt = pl.lDesSpdLimAlt, lim = pl.dDesSpdLim;
  Event(FCU_EVT_SPD_PULL);
  Fcu().dSelSpd = 310.0;
  Rig().Cycle();
  Fcu().dSelAlt = 5000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  for (int k = 0; k < 10 * 60 * 10 && Av().dAltitude > limAlt + 100.0; ++k) Rig().Cycle();
  ASSERT_LE(Av().dAltitude, limAlt + 100.0) << State();
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  ASSERT_GT(Av().dCas, 300.0) << State();
  Event(FCU_EVT_SPD_PUSH);
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  ASSERT_LE(St().dSpdTarget, lim) << State();
  int k = 0;
  for (; k < 60 * 10 && Av().dAltitude >= limAlt; ++k) Rig().Cycle();
  ASSERT_LT(Av().dAltitude, limAlt) << State();
  const double overKt = Av().dCas - lim - 10.0;
  ASSERT_GT(overKt, 10.0) << State();
  const int back = static_cast<int>((10.0 + 2.0 * overKt + 30.0) * 10);
  for (k = 0; k < back && Av().dCas > lim + 10.0; ++k) {
    Rig().Cycle();
    ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  }
  EXPECT_LE(Av().dCas, lim + 10.0) << "after " << k / 10.0 << " s below " << limAlt << " ft: " << State();
  for (k = 0; k < 60 * 10; ++k) Rig().Cycle();
  EXPECT_LE(Av().dCas, lim + 5.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// The ND's level-off arrow at the FCU altitude in the climb, by the mode the
// trainee's button gives from the managed climb at 6000 ft (FCU altitude
// above): a level flight shows none; a climb toward the FCU altitude shows it.
// The V/S knob pushed with TRK-FPA gives FPA 0 (level); push-button 4 is the
// A330/A340's LEVEL OFF (ALT, level) and the A320's EXPED (EXP CLB, climbing).
TEST_F(Knobs, NdLevelOffArrowFollowsTheModeFlown) {
  constexpr int32_t kLevelOffSymbol = 11;  // the climb level-off arrow; blue: at the FCU altitude
  const auto arrows = [this] {
    const SNdDisplay& d = Rig().NdFrame(0);
    int32_t n = 0;
    for (const NdSymbol& s : d.NdSymbols)
      if (s.lSymbol == kLevelOffSymbol && s.Text[0].cByte == NDC_220) ++n;
    return n;
  };
  struct Case {
    const char* what;
    bool trkFpa;         // the HDG-V/S / TRK-FPA switch to TRK-FPA, then V/S pushed
    bool pb4;            // push-button 4
    uint8_t mode;        // the mode then flown
    bool arrow;          // the arrow shown
  };
  const Case cases[] = {
      {"CLB", false, false, tr::kVertClb, true},
      {"FPA 0", true, false, tr::kVertFpa, false},
      {tr::kA320 ? "EXP CLB" : "LEVEL OFF", false, true, tr::kA320 ? tr::kVertExpClb : tr::kVertAlt, tr::kA320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    ASSERT_GT(Fcu().dSelAlt, Av().dAltitude + 2000.0) << State();
    if (c.trkFpa) {
      Fcu().lHdgTrkSel = 1;
      Event(FCU_EVT_VS_PUSH);
    }
    if (c.pb4) Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
    for (int k = 0; k < 60; ++k) Rig().Cycle();  // two prediction runs
    ASSERT_EQ(St().cVertMode, c.mode) << State();
    ASSERT_EQ(St().lLatManaged, 2) << State();
    EXPECT_EQ(arrows(), c.arrow ? 1 : 0) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// In the descent with NAV, a shallow selected V/S or FPA descent below the
// descent profile: the ND shows where the profile comes down to the path
// flown (the intercept symbol), in either selection.
TEST_F(Knobs, NdInterceptShowsInSelectedDescents) {
  constexpr int32_t kInterceptSymbol = 13;  // white: on the present path angle
  const auto intercepts = [this] {
    const SNdDisplay& d = Rig().NdFrame(0);
    int32_t n = 0;
    for (const NdSymbol& s : d.NdSymbols)
      if (s.lSymbol == kInterceptSymbol && s.Text[0].cByte == NDC_222) ++n;
    return n;
  };
  for (const bool fpa : {false, true}) {
    SCOPED_TRACE(fpa ? "FPA -1.0" : "V/S -300");
    ASSERT_NO_FATAL_FAILURE(Restore(true));
    Fcu().dSelAlt = 5000.0;
    Event(FCU_EVT_ALT_TURN);
    Event(FCU_EVT_ALT_PULL);
    ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
    for (int k = 0; k < 10 * 60 * 10 && Av().dAltitude > 10000.0; ++k) Rig().Cycle();
    ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
    Fcu().lHdgTrkSel = fpa ? 1 : 0;
    Fcu().dSelVs = -300.0;
    Fcu().dSelFpa = -1.0;
    Event(FCU_EVT_VS_PULL);
    for (int k = 0; k < 150; ++k) Rig().Cycle();
    ASSERT_EQ(St().cVertMode, fpa ? tr::kVertFpa : tr::kVertVs) << State();
    ASSERT_EQ(St().lLatManaged, 2) << State();
    ASSERT_GT(std::fabs(St().dVertDev), 150.0) << State();
    EXPECT_EQ(intercepts(), 1) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// F-PLN's DEST line read at once after a restore: the EFOB it showed when
// the moment was saved, never 0.0 while the predictions await their run.
TEST_F(Knobs, RestoredFplnShowsTheSavedDestinationEfob) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  const auto destEfob = [this](const char* when) {
    const std::string line = Rig().Line(0, 13);
    const size_t end = line.find_last_not_of(' ');
    const size_t b = end == std::string::npos ? std::string::npos : line.find_last_of(' ', end);
    EXPECT_NE(b, std::string::npos) << when << "\n" << Rig().Lines(0);
    return b == std::string::npos ? -1.0 : std::atof(line.c_str() + b + 1);
  };
  for (int k = 0; k < 30; ++k) Rig().Cycle();  // a prediction run
  ASSERT_TRUE(Rig().Keys(0, "<F-PLN>"));
  const double shown = destEfob("before the save");
  ASSERT_GT(shown, 1.0) << Rig().Lines(0);
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh());
  ASSERT_TRUE(Rig().Keys(0, "<F-PLN>", 0));
  EXPECT_NEAR(destEfob("after the restore"), shown, 0.05) << Rig().Lines(0);
}

// From the cruise at FL120, the FCU altitude 2000 ft pushed (DES) while XTM02
// (at or below 8000 ft) still lies before XTM01 (at 3000 ft, the ILS 36's
// first fix): the at-or-below ahead does not hide XTM01's level, the descent
// stays above 3000 ft less 250 until XTM01 is sequenced (before, both
// editions levelled near 2000 ft).
TEST_F(Knobs, ManagedDescentPushedBeforeAnAtOrBelowHoldsTheAtBehindIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  // ahead before the runway (XTM01 comes again in the missed approach)
  const auto ahead = [this](const char* ident) {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL && std::strcmp(p.L[i]->szIdent, "XADS36") != 0; ++i)
      if (std::strcmp(p.L[i]->szIdent, ident) == 0) return true;
    return false;
  };
  ASSERT_TRUE(ahead("XTM02"));
  ASSERT_TRUE(ahead("XTM01"));
  const auto kind = [this](const char* ident) {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (std::strcmp(p.L[i]->szIdent, ident) == 0) return p.L[i]->lTypeCAlt;
    return -1;
  };
  constexpr int32_t kDesAtOrBelow = 5, kDesAt = 6;
  if (tr::kA320) {
    // The A320's approach has no constraint at XTM02: entered on F-PLN,
    // XTM02 scrolled to a row (K14, a row a press), "/-8000" on its right key.
    FlightRig& rig = Rig();
    ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
    std::string row;
    for (int n = 0; n < 20 && (row = RowKey("XTM02", false, 'R')).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<K14>"));
    ASSERT_FALSE(row.empty()) << rig.Lines(0);
    ASSERT_TRUE(rig.Type(0, "/-8000") && rig.Keys(0, row)) << rig.Lines(0);
    for (int k = 0; k < 20; ++k) rig.Cycle();
  }
  ASSERT_EQ(kind("XTM02"), kDesAtOrBelow) << Rig().Lines(0);
  ASSERT_EQ(kind("XTM01"), kDesAt);
  Fcu().dSelAlt = 2000;
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  double lowest = Av().dAltitude;
  for (int k = 0; k < 40 * 60 * 10 && ahead("XTM01"); ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dAltitude);
  }
  ASSERT_FALSE(ahead("XTM01")) << State();
  EXPECT_GE(lowest, 3000.0 - 250.0) << State();
  EXPECT_LT(lowest, 3100.0) << "the descent never reached XTM01's level: " << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// A managed descent to an FCU altitude below XTM01's 3000 ft (AT, the ILS
// 36's first fix) holds 3000 ft until XTM01 is passed, never more than 250
// ft below it: DES to 4000 ft from the cruise at FL120, then, XTM02 (at or
// below 8000 ft) behind and XTM01 the next constraint, ALT 2000 pushed. The
// monitor's constraint check runs every cycle.
TEST_F(Knobs, ManagedDescentBelowAConstraintHoldsItToItsWaypoint) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  const auto ahead = [this](const char* ident) {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, ident, std::strlen(ident)) == 0) return true;
    return false;
  };
  Fcu().dSelAlt = 4000;
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  int k = 0;
  for (; k < 30 * 60 * 10 && ahead("XTM02"); ++k) Rig().Cycle();
  ASSERT_FALSE(ahead("XTM02")) << State();
  ASSERT_TRUE(ahead("XTM01")) << State();
  ASSERT_NEAR(Av().dAltitude, 4000.0, 100.0) << State();
  Fcu().dSelAlt = 2000;
  Event(FCU_EVT_ALT_PUSH);
  double lowest = Av().dAltitude;
  int levelCycles = 0;
  for (; k < 40 * 60 * 10 && ahead("XTM01") && levelCycles < 60 * 10; ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dAltitude);
    levelCycles = Av().dAltitude < 3500.0 && std::fabs(Av().dVertSpd) < 50.0 ? levelCycles + 1 : 0;
  }
  EXPECT_GE(lowest, 3000.0 - closedloop::Envelope::kCstrPassedFt) << State();
  EXPECT_LT(lowest, 3100.0) << "the descent never reached the constraint: " << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the open descent from FL120, the destination's QNH entered on PERF APPR
// and side 1's baro in QFE set to it (250 ft off at XADS): the V/S knob
// pulled and turned on the FCU window's control is no baro change, and MCDU
// 1 shows no "CHECK QFE"; the side-1 baro knob then posts it. (The A320's
// FCU event 11 is its side-1 baro, and its V/S knob posts none.)
TEST_F(Knobs, TheVsKnobTurnedIsNoBaroChange) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  Fcu().dSelAlt = 9000;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 100 && St().lPhase != PHASE_DESCENT; ++k) Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  for (int i = 0; i < 5; ++i) Rig().Keys(0, "<CLR>");
  ASSERT_TRUE(Rig().Keys(0, "<PERF><6R>")) << Rig().Lines(0);
  ASSERT_NE(Rig().Line(0, 1).find("APPR"), std::string::npos) << Rig().Lines(0);
  const std::string qnh = RowKey("QNH", true, 'L');
  ASSERT_FALSE(qnh.empty()) << Rig().Lines(0);
  ASSERT_TRUE(Rig().Type(0, "1013") && Rig().Keys(0, qnh)) << Rig().Lines(0);
  ASSERT_EQ(Rig().Planner().Fields.df[PF_PerfApproachQnh].lState, FIELD_VALUE) << Rig().Lines(0);
  Fcu().cFcuState[1] = tr::kBaroModeQfe;
  Fcu().dBaro[0] = 1013.0;
  for (int i = 0; i < 5; ++i) Rig().Keys(0, "<CLR>");
  Event(FCU_EVT_VS_PULL);
  ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
  for (const PanelInput& in : panels::fcu::Turn(Fcu(), panels::fcu::kVs, -5)) {
    const std::string m = in.szMember;
    if (m == "dSelVs") Fcu().dSelVs = in.dValue;
    else if (m == "lLastEvent") Fcu().lLastEvent = static_cast<int32_t>(in.dValue);
    else FAIL() << m;
  }
  Rig().Cycle();
  Fcu().lLastEvent = 0;
  for (int k = 0; k < 5; ++k) Rig().Cycle();
  EXPECT_EQ(Rig().Line(0, 14).find("CHECK QFE"), std::string::npos) << Rig().Lines(0);
  // the baro knob of side 1
  Fcu().dBaro[0] = 1012.0;
  Event(FCU_EVT_BARO1_B);
  for (int k = 0; k < 5; ++k) Rig().Cycle();
  EXPECT_NE(Rig().Line(0, 14).find("CHECK QFE"), std::string::npos) << Rig().Lines(0);
}

}  // namespace knobs

namespace knobs {
// In the cruise at FL120: ENABLE ALTN at the first waypoint (the old
// destination XADS then a waypoint with a discontinuity after it), DIR TO
// XADS, and CRZ FL 210 on PROG above the aircraft: the climb predictions put
// their points between XADS and the discontinuity. Passing XADS, the TO is
// the discontinuity (the points on the way are never flown to): the FROM
// becomes PPOS, NAV drops to HDG on the heading flown and the aircraft flies
// straight on; LAT DISCONT AHEAD came before. Before, the points hid the
// discontinuity: NAV went on through it toward XADU, 90 NM south.
// (The A320's ENABLE ALTN joins XADS to XADU without a discontinuity.)
TEST_F(Knobs, PassingAWaypointBeforeADiscontinuityEndsNavBehindTheClimbPoints) {
  if (tr::kA320) GTEST_SKIP() << "no discontinuity after XADS on the A320";
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(EnableAltn());
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XADS") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>"));
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_GE(p.lNbL, 2);
  ASSERT_STREQ(p.L[1]->szIdent, "XADS") << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<PROG>") && rig.Type(0, "210") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  ASSERT_EQ(p.lCrzFl, 210) << rig.Lines(0);
  // the scratchpad cleared (a message and its CLR)
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  // the first element after `i` that is no pseudo waypoint
  const auto next = [&p](int32_t i) {
    while (i < p.lNbL && p.L[i]->lType == planner_traits::kPseudo) ++i;
    return i;
  };
  bool warned = false, pointsBetween = false;
  int n = 0;
  for (; n < 30 * 60 * 10 && std::strcmp(p.L[0]->szIdent, "T-P") == 0; ++n) {
    rig.Cycle();
    warned = warned || rig.Line(0, 14).find("DISCONT") != std::string::npos;
    const int32_t xads = next(1);
    pointsBetween = pointsBetween || (xads + 1 < p.lNbL && p.L[xads + 1]->lType == planner_traits::kPseudo &&
                                      p.L[next(xads + 1)]->lType == planner_traits::kDisco);
  }
  ASSERT_TRUE(pointsBetween) << "no prediction point between XADS and the discontinuity\n"
                             << pxtest::DumpPlan(p);
  EXPECT_TRUE(warned) << "no LAT DISCONT AHEAD before XADS";
  ASSERT_STREQ(p.L[0]->szIdent, "PPOS") << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[next(1)]->lType, planner_traits::kDisco) << pxtest::DumpPlan(p);
  // passed at XADS (the FROM keeps its place), not miles before it
  const closedloop::OffsetNm off = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, p.L[0]->dLat, p.L[0]->dLong);
  EXPECT_LT(std::hypot(off.north, off.east), 1.0) << State();
  EXPECT_LT(std::fabs(std::remainder(Av().dHeading, 360.0)), 5.0) << "turned before XADS: " << State();
  rig.Cycle();
  EXPECT_NE(St().cLatMode, tr::kLatNav) << State();
  const double heading = Av().dHeading;
  double turned = 0.0;
  for (int k = 0; k < 60 * 10; ++k) {
    rig.Cycle();
    turned = std::max(turned, std::fabs(std::remainder(Av().dHeading - heading, 360.0)));
  }
  EXPECT_LT(turned, 5.0) << "lateral mode " << int{St().cLatMode} << ", " << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}
}  // namespace knobs

namespace knobs {
// In the climb, the FCU altitude turned to 7000 ft, ENABLE ALTN and DIR TO
// XADU (the airport at 45N): the aircraft level below the alternate's new
// cruise level, the destination the only point ahead once (DECEL) is
// passed. 1.5 NM before it, F-PLN's XADU line, its DEST line and the ND's
// TO time give the time the aircraft gets there at its ground speed (within
// a minute: the pages show whole minutes). Before, the direct's whole leg
// from the T-P at the mean of its speed and the approach speed, a time that
// stayed as the aircraft flew on: minutes away a mile out.
TEST_F(Knobs, TheDestinationAsTheToIsTimedFromTheAircraft) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  Fcu().dSelAlt = 7000.0;
  Event(FCU_EVT_ALT_TURN);
  ASSERT_TRUE(EnableAltn());
  ASSERT_TRUE(DirToXadu("45N"));
  const FPLN& p = rig.Planner().PrimaryFPLN;
  for (int n = 0; n < 20 * 60 * 10 && !(std::strcmp(p.L[1]->szIdent, "XADU") == 0 && St().dDistToGo < 1.5); ++n)
    rig.Cycle();
  ASSERT_STREQ(p.L[1]->szIdent, "XADU") << pxtest::DumpPlan(p);
  ASSERT_LT(St().dDistToGo, 1.5) << State();
  for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  const double now = rig.Host().Record().lSecOfDay / 60.0;
  const double due = now + St().dDistToGo / Av().dGroundSpeed * 60.0;
  // minutes of the day from "hhmm" (or "hh:mm") at `at` of a text, -1 none
  const auto minutes = [](const std::string& t, size_t at) {
    int h = -1, m = -1;
    if (t.size() >= at + 5 && t[at + 2] == ':') std::sscanf(t.c_str() + at, "%2d:%2d", &h, &m);
    else if (t.size() >= at + 4) std::sscanf(t.c_str() + at, "%2d%2d", &h, &m);
    return h < 0 || m < 0 ? -1.0 : h * 60.0 + m;
  };
  // whole minutes shown: within a minute of the time due (across midnight too)
  const auto near = [due](double shown) { return std::fabs(std::remainder(shown - due, 1440.0)) <= 1.0; };
  std::string xadu;
  for (int32_t k = 1; k <= 5 && xadu.empty(); ++k)
    if (rig.Line(0, 2 * k + 1).rfind("XADU", 0) == 0) xadu = rig.Line(0, 2 * k + 1);
  ASSERT_FALSE(xadu.empty()) << rig.Lines(0);
  EXPECT_TRUE(near(minutes(xadu, 8))) << "due " << due << "\n" << rig.Lines(0);
  EXPECT_TRUE(near(minutes(rig.Line(0, 13), 8))) << "due " << due << "\n" << rig.Lines(0);
  const std::string eta(rig.NdFrame(0).txtToEta.szText);
  EXPECT_TRUE(near(minutes(eta, eta.find_first_not_of(' ')))) << "ND TO time " << eta << ", due " << due;
}
// PERF CLB's PRED TO along the plan's own climb, the one F-PLN shows, from
// the aircraft level at 7000 ft after ENABLE ALTN and DIR TO XADU: to the
// alternate in the north, FL150 lies between the (LIM) at FL100 and the
// (T/C), where F-PLN's distances and levels put it; to the destination
// 6 NM away the plan does not climb at all, and the page gives no time or
// distance to FL100 (before, the aircraft's own climb slope gave 9 NM, and
// the climb points ahead of the TO were passed over).
TEST_F(Knobs, PredToFollowsThePlansClimb) {
  struct Case {
    const char* lat;
    const char* level;
    bool reached;
  };
  for (const Case& c : {Case{"48N", "150", true}, Case{"45N", "100", false}}) {
    SCOPED_TRACE(c.lat);
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    FlightRig& rig = Rig();
    Fcu().dSelAlt = 7000.0;
    Event(FCU_EVT_ALT_TURN);
    ASSERT_TRUE(EnableAltn());
    ASSERT_TRUE(DirToXadu(c.lat));
    for (int n = 0; n < 600; ++n) rig.Cycle();
    ASSERT_NEAR(Av().dAltitude, 7000.0, 50.0) << State();
    for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
    ASSERT_TRUE(rig.Keys(0, "<PERF>"));
    ASSERT_TRUE(rig.Type(0, c.level) && rig.Keys(0, "<2R>")) << rig.Lines(0);
    for (int n = 0; n < 50; ++n) rig.Cycle();
    ASSERT_TRUE(rig.Keys(0, "<PERF>"));
    ASSERT_NE(rig.Line(0, 5).find(std::string("PRED TO FL") + c.level), std::string::npos)
        << rig.Lines(0);
    const std::string perf = rig.Lines(0);
    const std::string shown = rig.Line(0, 7).size() > 10 ? rig.Line(0, 7).substr(10) : "";
    if (!c.reached) {
      EXPECT_EQ(shown.find_first_not_of(' '), std::string::npos) << perf;
      continue;
    }
    double dist = -1.0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "%*d %lf", &dist), 1) << perf;
    // F-PLN: the distance to the (LIM), the (LIM)-(T/C) leg, the two levels
    ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
    const std::string fpln = rig.Lines(0);
    double toLim = -1.0, leg = -1.0, limFl = -1.0, tcFl = -1.0;
    for (int32_t r = 2; r + 1 <= 12; ++r) {
      const std::string line = rig.Line(0, r);
      const size_t fl = line.find("FL");
      if (line.rfind("(LIM)", 0) == 0 && fl != std::string::npos) {
        limFl = std::atof(line.c_str() + fl + 2);
        std::sscanf(rig.Line(0, r - 1).c_str() + 8, "%*[^0-9]%*d%*[^0-9]%lf", &toLim);
        std::sscanf(rig.Line(0, r + 1).c_str() + 8, "%*[^0-9]%*d%*[^0-9]%lf", &leg);
      }
      if (line.rfind("(T/C)", 0) == 0 && fl != std::string::npos) tcFl = std::atof(line.c_str() + fl + 2);
    }
    ASSERT_TRUE(toLim > 0.0 && leg > 0.0 && limFl > 0.0 && tcFl > limFl) << fpln;
    const double due = toLim + (std::atof(c.level) - limFl) / (tcFl - limFl) * leg;
    EXPECT_NEAR(dist, due, 1.5) << perf << fpln;
  }
}

// In the cruise, HDG pulled and turned 90 degrees right for a minute and a
// half, then back across the leg square to it, and pushed: NAV armed, it
// engages 1 NM from the leg on that square intercept, and the turn onto the
// leg swings 3 NM past it. NAV then comes back on an intercept, wings level,
// its command steady while it is more than 1 NM off, and rolls out onto the
// leg. Before, the distance at which NAV turns from its intercept onto the
// leg jumped with the bank (turn rates taken for speeds): the command swung
// between the intercept and the roll-out every cycle (an airliner seed flew
// 170-175 degrees, 1-2 NM beside its leg of 180, for minutes).
TEST_F(Knobs, NavEngagedOffItsLegComesBackOntoIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  const double window = std::round(std::fmod(Av().dHeading - St().dMagVar + 360.0, 360.0));
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = std::fmod(window + 90.0, 360.0);
  Fcu().lTurnWord = 2;
  for (int k = 0; k < 90 * 10; ++k) rig.Cycle();
  ASSERT_GT(std::fabs(St().dXtk), 2.0) << State();
  Fcu().dSelHdg = std::fmod(window + 270.0, 360.0);
  Fcu().lTurnWord = 1;
  for (int k = 0; k < 150 * 10; ++k) rig.Cycle();
  Event(FCU_EVT_HDG_PUSH);
  for (int n = 0; n < 5 * 60 * 10 && St().cLatMode != tr::kLatNav; ++n) rig.Cycle();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << "xtk " << St().dXtk << ", " << State();
  // from NAV's engagement: the farthest the swing takes it, and the largest
  // change of the command from one cycle to the next, wings level, more than
  // 1 NM off
  double farthest = 0.0, swing = 0.0, target = St().dLatTarget;
  for (int k = 0; k < 4 * 60 * 10; ++k) {
    rig.Cycle();
    ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
    farthest = std::max(farthest, std::fabs(St().dXtk));
    if (std::fabs(St().dXtk) > 1.0 && std::fabs(Av().dBank) < 5.0)
      swing = std::max(swing, std::fabs(std::remainder(St().dLatTarget - target, 360.0)));
    target = St().dLatTarget;
  }
  EXPECT_GT(farthest, 2.0) << "no swing past the leg to come back from";
  EXPECT_LT(swing, 1.0);
  EXPECT_LT(std::fabs(St().dXtk), 0.1) << State();
  EXPECT_LT(std::fabs(Av().dBank), 3.0);
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}
// In the climb in NAV, HDG pulled and turned 120 degrees right, and pushed
// 50 degrees into that turn, under a mile from the leg: NAV engages and
// turns back left, the short way, onto its intercept some 100 degrees left
// of the heading. Before, the turn side the knob left stayed with NAV's
// command over 45 degrees off, and the aircraft turned on right the long
// way round (a whole seed's NAV turned 201 degrees right onto a direct 159
// degrees left).
TEST_F(Knobs, NavPushedInATurnToTheSelectionTurnsTheShortWay) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  const double from = Av().dHeading;
  const double window = std::round(std::fmod(from - St().dMagVar + 360.0, 360.0));
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = std::fmod(window + 120.0, 360.0);
  Fcu().lTurnWord = 2;
  int n = 0;
  for (; n < 60 * 10 && std::remainder(Av().dHeading - from, 360.0) < 50.0; ++n) rig.Cycle();
  ASSERT_LT(n, 60 * 10) << State();
  ASSERT_LT(std::fabs(St().dXtk), 1.0) << State();
  Event(FCU_EVT_HDG_PUSH);
  rig.Cycle();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << "xtk " << St().dXtk << ", " << State();
  ASSERT_LT(std::remainder(St().dLatTarget - Av().dHeading, 360.0), -45.0) << State();
  // from the push: the farthest right of the heading then, the farthest left
  const Turned t = TurnedFrom(Av().dHeading, false, 60 * 10, [] { return true; });
  EXPECT_LT(t.right, 10.0) << "turned on right; " << State();
  EXPECT_LT(t.left, -45.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// In the cruise at FL120, ACTIVATE APPR PHASE and CONFIRM on PERF, the FCU
// altitude turned to 3000 ft and pulled: the open descent at idle. The
// flaps go out a notch each time the speed has come to within 3 kt of the
// managed target (10 s apart at least), the gear with flaps 2; with the
// flaps full and the gear down the idle path that holds the speed is
// steeper than 6 degrees. The pitch holds the target all the same, never
// more than 3 kt under it (the FULL notch's target 25 kt below the speed
// comes back 2 kt low). Before, the path stopped steepening where the
// speed error paid for it: the speed settled 5 kt under its target, under
// VLS - 5 where VLS was the target.
TEST_F(Knobs, OpenDescentAtIdleFlapsFullHoldsItsSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(ActivateApprPhase());
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 20; ++k) rig.Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  SManettes& levers = rig.Manettes();
  int lastNotch = 0, fullAt = -1;
  double under = 0.0;
  for (int k = 0; k < 8 * 60 * 10 && (fullAt < 0 || k < fullAt + 90 * 10); ++k) {
    rig.Cycle();
    ASSERT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
    if (levers.lFlapsLever < 4 && k - lastNotch >= 10 * 10 && Av().dCas < St().dSpdTarget + 3.0) {
      ++levers.lFlapsLever;
      if (levers.lFlapsLever == 2) levers.lGearDown = 1;
      if (levers.lFlapsLever == 4) fullAt = k;
      lastNotch = k;
    }
    if (fullAt >= 0 && k > fullAt + 20 * 10) under = std::max(under, St().dSpdTarget - Av().dCas);
  }
  ASSERT_GE(fullAt, 0) << "flaps " << levers.lFlapsLever << ", " << State();
  EXPECT_LT(under, 3.0) << State();
  EXPECT_LT(Av().dFpa, -6.0) << "an idle path as steep as the flaps and gear ask";
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

}  // namespace knobs

namespace knobs {
namespace {

// The TO of F-PLN (no pseudo waypoint), or nullptr.
const EleFpln* ToPoint(FlightRig& rig) {
  const FPLN& p = rig.Planner().PrimaryFPLN;
  for (int32_t i = 1; i < p.lNbL; ++i)
    if (p.L[i]->lType != planner_traits::kPseudo) return p.L[i];
  return nullptr;
}

// DIR TO XWA02 (250 kt) in the cruise at FL120 and the descent's speed
// limit cleared on VERT REV, on MCDU 1's keys; DES pushed 8 NM from the
// fix: the slowing to 250 kt begins at once, the path is left below, and
// the fix is passed within a few knots of its constraint, above 11200 ft
// where no speed limit narrows the speed's margin.
// Before, the path law let the speed stand 18 kt (A320: 20 kt) over the
// constraint as it dived for the path: XWA02 passed at 269 kt (A320 272).
TEST_F(Knobs, DesPushedLatePassesAFixAtItsSpeedConstraint) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XWA02") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  const EleFpln* to = ToPoint(rig);
  ASSERT_TRUE(to && std::strcmp(to->szIdent, "XWA02") == 0) << rig.Lines(0);
  constexpr double kCstrKt = 250.0;
  ASSERT_EQ(to->dSpdCstr, kCstrKt);
  // the descent's speed limit cleared on VERT REV at XWA02: only the
  // fix's constraint slows the descent
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  for (int k = 0; k < 20; ++k) pilot_.Step(rig);
  std::string row;
  for (int32_t k = 1; k <= 5 && row.empty(); ++k)
    if (rig.Line(0, 2 * k + 1).rfind("XWA02", 0) == 0) row = "<" + std::to_string(k) + "R>";
  ASSERT_FALSE(row.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, row)) << rig.Lines(0);
  const std::string lim = RowKey("DES SPD LIM", true, 'L');
  ASSERT_FALSE(lim.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR>") && rig.Keys(0, lim)) << rig.Lines(0);
  ASSERT_EQ(rig.Planner().PrimaryFPLN.lDesSpdLimOn, 0) << rig.Lines(0);
  // on in the cruise to 8 NM from XWA02, then DES
  constexpr double kPushNm = 8.0;
  for (int n = 0; n < 20 * 60 * 10 && St().dDistToGo > kPushNm; ++n) pilot_.Step(rig);
  Fcu().dSelAlt = 5000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  double cas = 0.0;
  for (int n = 0; n < 10 * 60 * 10 && !From(rig, "XWA02"); ++n) {
    cas = Av().dCas;
    pilot_.Step(rig);
  }
  ASSERT_TRUE(From(rig, "XWA02")) << State();
  EXPECT_LT(cas, kCstrKt + 10.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

}  // namespace
}  // namespace knobs

namespace knobs {
namespace {

// Slow in the climb (SPD pulled to 200 kt), levelled at FL120 short of
// XWA01 (220 kt): 5 NM from it the trainee pulls ALT 3000 and pushes SPD.
// The descent begun, the managed target is XWA01's constraint at once and
// the speed climbs to it, never past it.
// Before, slower than the constraint the slowing to it was not due, so
// the target took the descent speed (282 kt, A320 297 kt): OP DES dived
// for it, 250 kt (A320 239 kt) on the way to the 220 kt fix.
TEST_F(Knobs, DescentBegunSlowNearAFixKeepsUnderItsSpeedConstraint) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  Event(FCU_EVT_SPD_PULL);
  Fcu().dSelSpd = 200.0;
  const auto near = [&] {
    const EleFpln* to = ToPoint(rig);
    return to && std::strcmp(to->szIdent, "XWA01") == 0 && St().dDistToGo < 5.0;
  };
  for (int n = 0; n < 20 * 60 * 10 && !near(); ++n) pilot_.Step(rig);
  ASSERT_TRUE(near()) << State();
  constexpr double kCstrKt = 220.0;
  ASSERT_EQ(ToPoint(rig)->dSpdCstr, kCstrKt);
  ASSERT_LT(Av().dCas, kCstrKt - 15.0) << State();
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  Event(FCU_EVT_SPD_PUSH);
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  double fastest = 0.0;
  char where[200] = "";
  for (int n = 0; n < 10 * 60 * 10 && !From(rig, "XWA01"); ++n) {
    if (Av().dCas > fastest) {
      fastest = Av().dCas;
      std::snprintf(where, sizeof where, "%.1f NM from XWA01: %s", St().dDistToGo, State().c_str());
    }
    pilot_.Step(rig);
  }
  ASSERT_TRUE(From(rig, "XWA01")) << State();
  EXPECT_LT(fastest, kCstrKt + 10.0) << where;
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

}  // namespace
}  // namespace knobs

namespace knobs {
namespace {
// From the cruise at FL120 a heading of 020 for 10 minutes, then DIR TO
// XWA02 (250 kt) on MCDU 1's keys, and DES to 11500 ft: XWA02 is met from
// the east and the turn onto XWA03's leg, northward, is wide, so XWA02 is
// passed (sequenced) miles before the aircraft is over it. The slowing to
// its 250 kt is done by then, above the speed limit's altitude.
// Before, the slowing began by the distance to the fix itself, shorter
// than the turn's: XWA02 passed at 275 kt (A320 283 kt).
TEST_F(Knobs, AFixBeforeAWideTurnIsPassedAtItsSpeedConstraint) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = 20.0;
  for (int n = 0; n < 10 * 60 * 10; ++n) pilot_.Step(rig);
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XWA02") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  const EleFpln* to = ToPoint(rig);
  constexpr double kCstrKt = 250.0;
  ASSERT_TRUE(to && std::strcmp(to->szIdent, "XWA02") == 0 && to->dSpdCstr == kCstrKt) << rig.Lines(0);
  for (int n = 0; n < 30; ++n) pilot_.Step(rig);
  Fcu().dSelAlt = 11500.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  double cas = 0.0, dist = 0.0, lowest = Av().dAltitude;
  for (int n = 0; n < 20 * 60 * 10 && !From(rig, "XWA02"); ++n) {
    cas = Av().dCas;
    dist = St().dDistToGo;
    lowest = std::min(lowest, Av().dAltitude);
    pilot_.Step(rig);
  }
  ASSERT_TRUE(From(rig, "XWA02")) << State();
  ASSERT_GT(lowest, rig.Planner().PrimaryFPLN.lDesSpdLimAlt + 1200.0) << "under the speed limit: no test";
  EXPECT_GT(dist, 2.0) << "XWA02 passed over it: no wide turn";
  EXPECT_LT(cas, kCstrKt + 10.0) << dist << " NM before XWA02: " << State();
}

}  // namespace
}  // namespace knobs

namespace knobs {
namespace {
// In the climb at 6000 ft, XWA02 and XWA03 cleared on F-PLN (CLR, their
// left key): no point of the plan's descent keeps a speed constraint, and
// XWA01 (220 kt) is still predicted in the cruise. The FCU altitude turned
// down to 3000 ft and pulled 10 NM before XWA01: the descent phase slows
// for XWA01's constraint all the same, and reaches it under 230 kt.
// Before, only a constraint counted in the plan's descent slowed it: the
// target went to the descent speed and XWA01 was reached at 252 kt.
TEST_F(Knobs, DescentBegunInTheClimbSlowsForAConstraintPredictedInTheCruise) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  FlightRig& rig = Rig();
  for (const char* ident : {"XWA02", "XWA03"}) {
    // the scratchpad cleared (CLR on an empty one writes CLR in it)
    for (int i = 0; i < 4 && rig.Line(0, 13).find_first_not_of(" ^|") != std::string::npos; ++i) rig.Keys(0, "<CLR>");
    ASSERT_TRUE(rig.Keys(0, "<F-PLN>")) << rig.Lines(0);
    std::string row;
    for (int n = 0; n < 40 && row.empty(); ++n) {
      for (int32_t k = 1; k <= 5 && row.empty(); ++k)
        if (rig.Line(0, 2 * k + 1).rfind(ident, 0) == 0) row = "<" + std::to_string(k) + "L>";
      if (row.empty()) ASSERT_TRUE(rig.Keys(0, "<K14>")) << rig.Lines(0);
    }
    ASSERT_FALSE(row.empty()) << ident << "\n" << rig.Lines(0);
    ASSERT_TRUE(rig.Keys(0, "<CLR>") && rig.Keys(0, row)) << rig.Lines(0);
    if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
    for (int k = 0; k < 30; ++k) pilot_.Step(rig);
  }
  const FPLN& pl = rig.Planner().PrimaryFPLN;
  const auto near = [&] {
    const EleFpln* to = ToPoint(rig);
    return to && std::strcmp(to->szIdent, "XWA01") == 0 && St().dDistToGo < 10.0;
  };
  for (int n = 0; n < 20 * 60 * 10 && !near(); ++n) pilot_.Step(rig);
  ASSERT_TRUE(near()) << State();
  constexpr double kCstrKt = 220.0;
  ASSERT_EQ(ToPoint(rig)->dSpdCstr, kCstrKt);
  std::string plan;
  for (int32_t i = 0; i < pl.lNbL && pl.L[i]; ++i)
    plan += std::string(pl.L[i]->szIdent) + " " + std::to_string(pl.L[i]->lLegWord) + " " +
            std::to_string(pl.L[i]->dSpdCstr) + "\n";
  ASSERT_EQ(pl.lDesSpdCstr, 0) << "a descent constraint left: no test\n" << plan;
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  // (a discontinuity after XWA01 now: the fix is reached, not passed)
  const auto over = [&] {
    const EleFpln* to = ToPoint(rig);
    return !to || std::strcmp(to->szIdent, "XWA01") != 0 || St().dDistToGo < 0.5;
  };
  for (int n = 0; n < 10 * 60 * 10 && !over(); ++n) pilot_.Step(rig);
  ASSERT_TRUE(over()) << State();
  const double cas = Av().dCas;
  EXPECT_LT(cas, kCstrKt + 10.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// In the cruise at FL120, DIR TO XWA02 (250 kt) and AT 11000 put on it
// (VERT REV, DES) on MCDU 1's keys; DES pushed 5 NM from it at the cruise
// speed: the slowing to 250 kt and the 1000 ft both fall in those 5 NM.
// The height comes first: XWA02 is crossed at its 11000 ft.
// Before, the slowing flattened the path (A330/A340: to half a degree):
// the fix crossed hundreds of feet over its constraint.
TEST_F(Knobs, DesPushedLateMakesTheTosAltitudeBeforeItsSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XWA02") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
  for (int k = 0; k < 20; ++k) pilot_.Step(rig);
  std::string row;
  for (int32_t k = 1; k <= 5 && row.empty(); ++k)
    if (rig.Line(0, 2 * k + 1).rfind("XWA02", 0) == 0) row = "<" + std::to_string(k) + "R>";
  ASSERT_FALSE(row.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, row)) << rig.Lines(0);
  const std::string alt = RowKey("ALT CSTR", true, 'R');
  ASSERT_FALSE(alt.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Type(0, "11000") && rig.Keys(0, alt)) << rig.Lines(0);
  if (rig.Line(0, 13).find("CLB") != std::string::npos) ASSERT_TRUE(rig.Keys(0, "<6R>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  const EleFpln* to = ToPoint(rig);
  ASSERT_TRUE(to && std::strcmp(to->szIdent, "XWA02") == 0) << rig.Lines(0);
  ASSERT_EQ(to->lTypeCAlt, 6) << rig.Lines(0);
  ASSERT_EQ(to->lAltCstr1, 11000);
  constexpr double kPushNm = 5.0;
  for (int n = 0; n < 20 * 60 * 10 && St().dDistToGo > kPushNm; ++n) pilot_.Step(rig);
  ASSERT_GT(Av().dCas, to->dSpdCstr + 25.0) << "not fast: no slowing to fit in: " << State();
  Fcu().dSelAlt = 3000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  double alt1 = 0.0;
  for (int n = 0; n < 10 * 60 * 10 && !From(rig, "XWA02"); ++n) {
    alt1 = Av().dAltitude;
    pilot_.Step(rig);
  }
  ASSERT_TRUE(From(rig, "XWA02")) << State();
  EXPECT_LT(alt1, 11000.0 + 100.0) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// From the cruise at FL120 the pilot's managed descent at the top of
// descent, down through the speed limit's (LIM) and 5 s on: (LIM) stays
// ahead until it is passed, and the path DES flies is one line, the point
// standing where it meets 11200 ft. Before, the angles to and from (LIM)
// counted it at its 10000 ft: placed on the leg after it at that shallow
// angle, (LIM) fell behind the aircraft at the top of descent (both
// editions), and the path below was flown from 1200 ft too low.
TEST_F(Knobs, ManagedDescentPathRunsOnThroughTheSpeedLimitsPoint) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  const auto limAhead = [&rig] {
    const FPLN& p = rig.Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, "(LIM)", 6) == 0) return true;
    return false;
  };
  ASSERT_TRUE(limAhead()) << pxtest::DumpPlan(rig.Planner().PrimaryFPLN);
  pilot_.descend = pilot_.noHold = true;  // DES pushed past the top of descent
  double prevPath = 0.0, worstStep = 0.0;
  bool onPath = false, limSeen = false;
  int after = 0;  // cycles since (LIM) was passed
  std::string where;
  for (int n = 0; n < 30 * 60 * 10 && after < 50; ++n) {
    pilot_.Step(rig);
    const bool des = St().cVertMode == tr::kVertDes && St().lPhase == PHASE_DESCENT;
    const double path = Av().dAltitude - St().dVertDev;
    if (des && onPath && std::fabs(path - prevPath) > worstStep) {
      worstStep = std::fabs(path - prevPath);
      where = State() + " TO " + (rig.Planner().PrimaryFPLN.lNbL > 1 ? rig.Planner().PrimaryFPLN.L[1]->szIdent : "");
    }
    onPath = des;
    prevPath = path;
    limSeen = limSeen || (des && limAhead());
    if (limSeen && !limAhead()) ++after;
  }
  ASSERT_TRUE(limSeen) << "(LIM) gone before the descent: " << State();
  ASSERT_EQ(after, 50) << State();
  // (a cycle moves the path by a few feet: 3 degrees at 300 kt; the points
  // placed afresh by each prediction move it by some tens of feet more)
  EXPECT_LT(worstStep, 100.0) << where;
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

}  // namespace
}  // namespace knobs

namespace knobs {
// The approach phase activated in the cruise at FL120, then TOGA far out: a
// go-around before the approach. The arrival is strung again behind the
// missed approach, and the TO flown to stays joined to the FROM: NAV flies
// on to it and sequences it. Before, with a descent prediction point ((LIM)
// or (DECEL), whose route word reads as an arrival part) between the FROM
// and the TO, the arrival's removal put a discontinuity after that point,
// before the TO: NAV flew over the TO and on, never sequencing it.
TEST_F(Knobs, GoAroundFarOutBehindAPredictionPointSequencesTheToFlown) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  ASSERT_TRUE(ActivateApprPhase());
  // the first element after `i` that is no prediction point
  const auto next = [&p](int32_t i) {
    while (i < p.lNbL && p.L[i]->lType == planner_traits::kPseudo) ++i;
    return i;
  };
  // a descent point (its route word above en route's 2) right after the FROM
  int n = 0;
  for (; n < 10 * 60 * 10 && !(St().lPhase == PHASE_APPROACH && p.lNbL > 2 &&
                                p.L[1]->lType == planner_traits::kPseudo && p.L[1]->lTypeRte > 2 && next(1) < p.lNbL &&
                                p.L[next(1)]->lType < planner_traits::kDest);
       ++n)
    rig.Cycle();
  ASSERT_LT(n, 10 * 60 * 10) << "no prediction point before the TO in the approach phase\n" << pxtest::DumpPlan(p);
  const std::string to = p.L[next(1)]->szIdent;
  SManettes& man = Rig().Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  rig.Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  // the TO stays the TO, no discontinuity between the FROM and it
  ASSERT_LT(next(1), p.lNbL) << pxtest::DumpPlan(p);
  ASSERT_STREQ(p.L[next(1)]->szIdent, to.c_str()) << pxtest::DumpPlan(p);
  for (int k = 0; k < 10 * 10; ++k) rig.Cycle();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  for (n = 0; n < 15 * 60 * 10 && to != p.L[0]->szIdent; ++n) rig.Cycle();
  EXPECT_STREQ(p.L[0]->szIdent, to.c_str()) << "the TO never sequenced\n" << State() << "\n" << pxtest::DumpPlan(p);
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// From the cruise, OP DES to 4000 ft on HDG 175 (south, away from XVV),
// then DIR TO XVV (the en-route point 10.5 NM beyond XWA02) and, on F-PLN,
// CLR of what lies between XVV and XWA02: the plan flies out to XVV, back
// south to XWA02 and north again. The direct, flown from beside its T-P
// after the turn back north, begins XVV's turn back south 10 NM before it,
// and XVV is passed with the aircraft already north of XWA02, which lies
// behind: NAV turns back to XWA02 and passes it. Before, it took the turn
// at XWA02 (onto its next leg, north) as begun and flew that course on away
// from XWA02, which the monitor saw behind for over 20 s, the seed of a
// whole flight the same way.
TEST_F(Knobs, ALegBackToAPointPassedOnTheWayOutTurnsBackToIt) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  Fcu().dSelAlt = 4000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  Event(FCU_EVT_HDG_PULL);
  Fcu().dSelHdg = 175.0;
  for (int k = 0; k < 10 * 60 * 10 && !(St().cVertMode == tr::kVertAlt && Av().dAltitude < 4100.0); ++k) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertAlt) << State();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<DIR>") && rig.Type(0, "XVV") && rig.Keys(0, "<1L>")) << rig.Lines(0);
  // the en-route point of DUPLICATE NAMES (the VOR's line shows its frequency)
  std::string point;
  for (int32_t k = 1; k <= 5 && point.empty(); ++k) {
    const std::string line = rig.Line(0, 2 * k + 1);
    if (line.find("XVV") != std::string::npos && line.find("112.80") == std::string::npos)
      point = "<" + std::to_string(k) + "L>";
  }
  ASSERT_FALSE(point.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Keys(0, point)) << rig.Lines(0);
  if (!RowKey("RADIAL IN", true, 'R').empty()) ASSERT_TRUE(rig.Keys(0, "<1L>")) << rig.Lines(0);
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty()) ASSERT_TRUE(rig.Keys(0, k)) << rig.Lines(0);
  for (int k = 0; k < 50; ++k) rig.Cycle();
  // the point the plan names after XVV (pseudo waypoints passed over)
  const auto after = [&p]() -> const EleFpln* {
    for (int32_t i = 1, seen = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType != planner_traits::kPseudo && seen++ == 1) return p.L[i];
    return nullptr;
  };
  // CLR of the discontinuity, XWA01 and the discontinuity it leaves
  for (int n = 0; n < 4 && after() && std::strcmp(after()->szIdent, "XWA02") != 0; ++n) {
    const std::string row = after()->lType == planner_traits::kDisco ? "---F-PLN DISCONTINUITY" : after()->szIdent;
    for (int i = 0; i < 5 && rig.Line(0, 14).find_first_not_of(' ') != std::string::npos; ++i) rig.Keys(0, "<CLR>");
    ASSERT_TRUE(rig.Keys(0, "<F-PLN>"));
    const std::string key = RowKey(row, false, 'L');
    ASSERT_FALSE(key.empty()) << row << "\n" << rig.Lines(0);
    for (int i = 0; i < 5 && rig.Line(0, 14).find("CLR") == std::string::npos; ++i) rig.Keys(0, "<CLR>");
    ASSERT_TRUE(rig.Keys(0, key)) << rig.Lines(0);
  }
  ASSERT_TRUE(after() && std::strcmp(after()->szIdent, "XWA02") == 0) << pxtest::DumpPlan(p);
  int32_t to = 1;
  while (to < p.lNbL && p.L[to]->lType == planner_traits::kPseudo) ++to;
  ASSERT_STREQ(p.L[to]->szIdent, "XVV") << pxtest::DumpPlan(p);
  ASSERT_NEAR(p.L[to]->dLegCrs, 180.0, 1.0) << pxtest::DumpPlan(p);  // back south
  ASSERT_NEAR(after()->dLegCrs, 0.0, 1.0) << pxtest::DumpPlan(p);   // and north again
  const int32_t xwa02 = after()->lId;
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  // on until XWA02 is passed (the FROM): some 18 minutes, 20 at most
  int n = 0;
  for (; n < 20 * 60 * 10 && p.L[0]->lId != xwa02; ++n) rig.Cycle();
  EXPECT_EQ(p.L[0]->lId, xwa02) << "TO " << p.L[1]->szIdent << " " << St().dDistToGo << " NM, track " << Av().dTrack
                                << ", " << State();
  EXPECT_EQ(St().cLatMode, tr::kLatNav) << State();
  EXPECT_TRUE(rig.Monitor().Faults().empty()) << rig.Monitor().Faults()[0];
}

// In the approach phase (ACTIVATE APPR PHASE, CONFIRM) TOGA, whatever
// push-button 4 lit before it: the A320's EXPED in the expedited descent
// toward an FCU altitude under the go-around's acceleration altitude, the
// A330/A340's level-off lamp of a level held (ALT, reached by ALT pulled
// down to 500 ft under that altitude). The go-around flies its pitch mode
// and climbs: on, with the FCU altitude left below; an FCU altitude turned
// well above is armed, captured and held; one turned within 50 ft of the
// level it began at is climbed on through. Before, the lamp left lit was taken
// for a fresh push in the next run: the A320 flew its expedited descent on
// in the go-around, the A330/A340 engaged ALT within a tenth of a second.
TEST_F(Knobs, GoAroundClimbsWhateverPushButton4Lit) {
  struct Case {
    const char* what;
    bool expedite;  // A320: EXPED pushed from the cruise toward 1500 ft
    double above;   // the FCU altitude then turned this far above the aircraft, ft (< 0: left)
    bool captured;  // captured there and held
  };
  const Case cases[] = {
      {"EXP DES, the FCU altitude left below", true, -1.0, false},
      {"level, the FCU altitude 1000 ft above", false, 1000.0, true},
      {"level, the FCU altitude 30 ft above", false, 30.0, false},
  };
  for (const Case& c : cases) {
    if (c.expedite && !tr::kA320) continue;
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Restore(true));
    ASSERT_TRUE(ActivateApprPhase());
    Rig().Cycle();
    ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
    const double gaAcc = Rig().Planner().PrimaryFPLN.lGaAcc;
    if (c.expedite) {
      Fcu().dSelAlt = 1500.0;
      Event(FCU_EVT_ALT_TURN);
      Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
      for (int k = 0; k < 5 * 60 * 10 && Av().dAltitude > 11000.0; ++k) Rig().Cycle();
      ASSERT_EQ(St().cVertMode, tr::kVertExpDes) << State();
      ASSERT_LT(Av().dVertSpd, -500.0) << State();
    } else {
      const double level = std::round(gaAcc - 500.0);
      Fcu().dSelAlt = level;
      Event(FCU_EVT_ALT_PULL);
      for (int k = 0, held = 0; k < 15 * 60 * 10 && held < 100; ++k) {
        Rig().Cycle();
        held = St().cVertMode == tr::kVertAlt && std::fabs(Av().dAltitude - level) < 20.0 ? held + 1 : 0;
      }
      ASSERT_EQ(St().cVertMode, tr::kVertAlt) << State();
      if (!tr::kA320) ASSERT_EQ(Fcu().lPbState[FCU_PB_LEVEL_OFF], 1) << State();
    }
    const double from = Av().dAltitude, sel = c.above < 0.0 ? from : std::round(from + c.above);
    if (c.above >= 0.0) {
      Fcu().dSelAlt = sel;
      Event(FCU_EVT_ALT_TURN);
    }
    SManettes& man = Rig().Manettes();
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
    Rig().Cycle();
    ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
    double lowest = Av().dAltitude, highest = lowest;
    std::string modes;
    for (int k = 0; k < 120 * 10; ++k) {
      Rig().Cycle();
      if (modes.find(" " + std::to_string(St().cVertMode) + " ") == std::string::npos)
        modes += " " + std::to_string(St().cVertMode) + " ";
      if (k == 10) ASSERT_NE(St().cVertMode, tr::kA320 ? tr::kVertExpDes : tr::kVertAlt) << modes << State();
      if (k >= 100) lowest = std::min(lowest, Av().dAltitude);
      highest = std::max(highest, Av().dAltitude);
    }
    EXPECT_GT(lowest, from - 100.0) << modes << State();
    if (c.captured) {
      EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
      EXPECT_LT(highest, sel + 150.0) << State();
      EXPECT_EQ(St().cVertMode, tr::kVertAlt) << State();
    } else {
      EXPECT_GT(Av().dAltitude, sel + 500.0) << State();
    }
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// The take-off held low (through 1000 ft, 600 ft over the runway: V/S
// pushed, then 500 ft/min down, the levers at CL), ACTIVATE APPR PHASE on
// PERF, the flaps 3, then TOGA 500 ft over the ground: the aircraft never
// flew at 700 ft over the ground with its VAPP, and SRS flies the larger
// of VAPP and the speed at TOGA all the same. Before, no approach speed
// was frozen and the go-around took the "none" mark, 330 or 350 kt, flying
// at the flaps' limit (the A320's 181 kt with the flaps 3; A320 whole seed
// 99314).
TEST_F(Knobs, GoAroundFromAnApproachTakenLowFliesItsApproachSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff));
  FlightRig& rig = Rig();
  const double field = Av().dAltitude - Av().dRadioAlt;
  double highestRa = Av().dRadioAlt;
  SManettes& man = rig.Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  Event(FCU_EVT_VS_PUSH);
  Fcu().dSelVs = -500.0;
  Event(kFcuVsTurnEvent);
  for (int k = 0; k < 3 * 60 * 10 && Av().dRadioAlt > 500.0; ++k) {
    Rig().Cycle();
    highestRa = std::max(highestRa, Av().dRadioAlt);
  }
  ASSERT_LE(Av().dRadioAlt, 500.0) << State();
  Fcu().dSelVs = 0.0;
  Event(kFcuVsTurnEvent);
  ASSERT_TRUE(ActivateApprPhase());
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  for (int notch = 0; notch < 3 * 20; ++notch) {
    if (notch % 20 == 0 && man.lFlapsLever < 3) ++man.lFlapsLever;
    Rig().Cycle();
    highestRa = std::max(highestRa, Av().dRadioAlt);
  }
  for (int k = 0; k < 60 * 10; ++k) {
    Rig().Cycle();
    highestRa = std::max(highestRa, Av().dRadioAlt);
  }
  ASSERT_EQ(man.lFlapsLever, 3);
  ASSERT_LT(highestRa, 700.0) << State();
  const double vapp = Rig().Planner().PrimaryFPLN.dVapp;
  ASSERT_GT(vapp, Av().dVls) << State();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  const double atToga = Av().dCas, asked = std::max(vapp, atToga);
  double highestTarget = 0.0, fastest = 0.0;
  for (int k = 0; k < 30 * 10 && Av().dAltitude < field + 1400.0; ++k) {
    Rig().Cycle();
    if (St().cVertMode != tr::kVertTakeOff) break;
    highestTarget = std::max(highestTarget, St().dSpdTarget);
    fastest = std::max(fastest, Av().dCas);
  }
  EXPECT_NEAR(highestTarget, asked, 1.0) << "VAPP " << vapp << ", at TOGA " << atToga << ": " << State();
  EXPECT_LT(fastest, asked + 10.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the go-around phase (ACTIVATE APPR PHASE and TOGA in the cruise at
// FL120, the levers back at CL at LVR CLB), the FCU altitude turned 5000 ft
// below and a descent begun (the A320's EXPED: EXP DES; the A330/A340's ALT
// pulled: OP DES), then TOGA again: the go-around's pitch mode at once and
// a climb. Before, the go-around modes were set only as the phase began:
// the A320 flew on down in EXP DES at TOGA thrust, the A330/A340 in OP DES.
TEST_F(Knobs, TogaAgainInTheGoAroundPhaseClimbs) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_TRUE(ActivateApprPhase());
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  SManettes& man = Rig().Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  // the levers back at CL once the FMA asks
  const auto cycle = [&] {
    if (St().cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB) man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
    Rig().Cycle();
  };
  for (int k = 0; k < 30 * 10; ++k) cycle();
  ASSERT_EQ(man.lLeverPos[0], LEVER_CLB) << State();
  Fcu().dSelAlt = std::round(Av().dAltitude / 100.0) * 100.0 - 5000.0;
  Event(FCU_EVT_ALT_TURN);
  if (tr::kA320) Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
  else Event(FCU_EVT_ALT_PULL);
  const uint8_t descent = tr::kA320 ? tr::kVertExpDes : tr::kVertOpenDes;
  for (int k = 0; k < 30 * 10; ++k) cycle();
  ASSERT_EQ(St().cVertMode, descent) << State();
  ASSERT_LT(Av().dVertSpd, -500.0) << State();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  const double from = Av().dAltitude;
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertTakeOff) << State();
  double lowest = from;
  for (int k = 0; k < 60 * 10; ++k) {
    cycle();
    ASSERT_NE(St().cVertMode, descent) << k << ": " << State();
    lowest = std::min(lowest, Av().dAltitude);
  }
  // (a few seconds to stop the descent)
  EXPECT_GT(lowest, from - 300.0) << State();
  EXPECT_GT(Av().dAltitude, from + 500.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Both levers to IDLE in the cruise with the A/THR active: the A/THR goes
// off, and with it the FMA's lever message (asked for while a law runs).
// Before (A330/A340), the LVR CLB the cycle of the move set stayed on with
// the A/THR off, its tone every 5 s to the next take-off.
TEST_F(Knobs, LeversToIdleWithTheAthrOffLeaveNoLeverMessage) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_EQ(St().cAthrState, 2) << State();
  SManettes& man = Rig().Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_IDLE;
  for (int k = 0; k < 5; ++k) Rig().Cycle();
  ASSERT_EQ(St().cAthrState, 0) << State();
  for (int k = 0; k < 30 * 10; ++k) {
    Rig().Cycle();
    ASSERT_NE(St().cFmaMsg, 1) << k << ": " << State();
    ASSERT_NE(St().cFmaMsg, 2) << k << ": " << State();
  }
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Level under the go-around's acceleration altitude in the approach phase,
// the flaps taken to 3 on the way down, the FCU altitude turned 2500 ft
// up, TOGA, and the levers left there past LVR CLB: the pitch holds the
// speed under the limit speed of the flaps (VMAX) in the open climb and in
// the capture of the FCU altitude. Before, the open climb held 185.8 kt
// against VFE 186 and the capture ran on to 215 kt (A320), 231 kt
// (A330/A340).
TEST_F(Knobs, GoAroundAtTogaWithTheFlapsOutKeepsUnderTheirLimitSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_TRUE(ActivateApprPhase());
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  const double level = std::round(Rig().Planner().PrimaryFPLN.lGaAcc - 500.0);
  Fcu().dSelAlt = level;
  Event(FCU_EVT_ALT_PULL);
  SManettes& man = Rig().Manettes();
  for (int k = 0, held = 0; k < 20 * 60 * 10 && !(held > 100 && man.lFlapsLever == 3); ++k) {
    Rig().Cycle();
    held = St().cVertMode == tr::kVertAlt && std::fabs(Av().dAltitude - level) < 20.0 ? held + 1 : 0;
    // a notch every 10 s once 15 kt under the limit speed of the flaps set
    if (man.lFlapsLever < 3 && Av().dCas < Av().dVmax - 15.0 && k % 100 == 0) ++man.lFlapsLever;
  }
  ASSERT_EQ(St().cVertMode, tr::kVertAlt) << State();
  ASSERT_EQ(man.lFlapsLever, 3) << State();
  Fcu().dSelAlt = level + 2500.0;
  Event(FCU_EVT_ALT_TURN);
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  double fastest = 0.0;
  char where[200] = "";
  bool open = false, captured = false;
  for (int k = 0; k < 180 * 10 && St().cVertMode != tr::kVertAlt; ++k) {
    Rig().Cycle();
    const uint8_t m = St().cVertMode;
    open = open || m == tr::kVertOpenClb;
    captured = captured || m == tr::kVertAltCapture;
    if ((m == tr::kVertOpenClb || m == tr::kVertAltCapture) && Av().dCas > fastest) {
      fastest = Av().dCas;
      std::snprintf(where, sizeof where, "%.1f kt against VMAX %.1f: %s", Av().dCas, Av().dVmax, State().c_str());
    }
  }
  EXPECT_TRUE(open && captured) << State();
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << State();
  EXPECT_NEAR(Av().dAltitude, level + 2500.0, 150.0) << State();
  // (the open climb's target is VMAX - 5)
  EXPECT_LT(fastest, Av().dVmax - 1.5) << where;
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// (A320) EXPED pushed in the managed climb at 6000 ft, then the FCU altitude
// turned below the aircraft: EXP CLB goes to V/S as CLB and OP CLB do, the
// EXPED lamp out, and an ALT pull descends to the FCU altitude and levels
// there. Before, the expedite had no way out: EXP CLB climbed on past 12000
// ft to the cruise level with nothing armed. The A330/A340 has no expedite
// mode (its push-button 4 is LEVEL OFF).
TEST_F(Knobs, ExpeditedClimbWithTheFcuAltitudeTurnedBelowGoesToVs) {
  if (!tr::kA320) GTEST_SKIP() << "the A330/A340 has no expedite modes";
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  ASSERT_GT(Fcu().dSelAlt, Av().dAltitude + 2000.0) << State();
  Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
  for (int k = 0; k < 150; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertExpClb) << State();
  const double below = std::round(Av().dAltitude / 100.0) * 100.0 - 1000.0;
  Fcu().dSelAlt = below;
  Event(FCU_EVT_ALT_TURN);
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertVs) << State();
  EXPECT_EQ(Fcu().lPbState[FCU_PB_EXPEDITE], 0) << State();
  Event(FCU_EVT_ALT_PULL);
  int k = 0;
  for (; k < 5 * 60 * 10 && St().cVertMode != tr::kVertAlt; ++k) Rig().Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << "after " << k / 10 << " s: " << State();
  for (int n = 0; n < 30 * 10; ++n) Rig().Cycle();
  EXPECT_NEAR(Av().dAltitude, below, 50.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the climb at 6000 ft, V/S pushed (level), ACTIVATE APPR PHASE on
// PERF, the flaps to 3 a notch at a time as the speed comes down to each
// target (F: on the A320 8 kt over VLS), then a climb that flies its speed
// by the pitch toward the FCU altitude turned 5000 ft up (the A320's EXPED:
// EXP CLB; OP CLB pulled), then engine 1's master off: the climb thrust
// left holds a shallower path, and the climb gives up rate, not speed:
// still climbing, over VLS (EXP CLB within 5 kt of F). Before, the A320's
// EXP CLB held the two engines' path while the speed was still over F,
// falling a knot a second, then eased it by a little a knot once under it:
// under VLS - 5, which the A/THR's speed check fails.
TEST_F(Knobs, OneEngineOffInASpeedOnPitchClimbWithTheFlaps3KeepsTheSpeed) {
  struct Case {
    const char* what;
    bool expedite;     // EXPED pushed (A320), else ALT pulled
    double underMost;  // the most the speed may fall under its target, kt (0: VLS the bound alone)
  };
  const Case cases[] = {{"EXPED", true, 5.0}, {"ALT pulled", false, 0.0}};
  for (const Case& c : cases) {
    if (c.expedite && !tr::kA320) continue;  // (the A330/A340 has no expedite modes)
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    Event(FCU_EVT_VS_PUSH);
    ASSERT_TRUE(ActivateApprPhase());
    for (int k = 0; k < 20; ++k) Rig().Cycle();
    ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
    ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
    SManettes& man = Rig().Manettes();
    for (int k = 0; k < 5 * 60 * 10 && man.lFlapsLever < 3; ++k) {
      Rig().Cycle();
      if (Av().dCas < St().dSpdTarget + 3.0) ++man.lFlapsLever;
    }
    ASSERT_EQ(man.lFlapsLever, 3) << State();
    for (int k = 0; k < 20; ++k) Rig().Cycle();
    for (int k = 0; k < 60 * 10 && Av().dCas > St().dSpdTarget + 3.0; ++k) Rig().Cycle();
    Fcu().dSelAlt = std::round(Av().dAltitude / 100.0) * 100.0 + 5000.0;
    Event(FCU_EVT_ALT_TURN);
    if (c.expedite)
      Fcu().lPbState[FCU_PB_EXPEDITE] = 1;
    else
      Fcu().lLastEvent = FCU_EVT_ALT_PULL;
    for (int k = 0; k < 30 * 10; ++k) Rig().Cycle();
    const int32_t mode = c.expedite ? tr::kVertExpClb : tr::kVertOpenClb;
    ASSERT_EQ(St().cVertMode, mode) << State();
    const double vs = Av().dVertSpd;
    ASSERT_GT(vs, 500.0) << State();
    man.lEngineRunning[0] = 0;
    double underTarget = 0.0, overVls = Av().dCas - Av().dVls;
    for (int k = 0; k < 2 * 60 * 10; ++k) {
      Rig().Cycle();
      underTarget = std::max(underTarget, St().dSpdTarget - Av().dCas);
      overVls = std::min(overVls, Av().dCas - Av().dVls);
    }
    EXPECT_GT(overVls, 0.0) << State();
    if (c.underMost > 0.0) EXPECT_LT(underTarget, c.underMost) << State();
    EXPECT_EQ(St().cVertMode, mode) << State();
    EXPECT_GT(Av().dVertSpd, 0.0) << State();
    EXPECT_LT(Av().dVertSpd, vs / 2.0) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// As above, OP CLB (ALT pulled) with the flaps 3 at F, managed, then engine
// 1's master off, lever 2 left at CLB with the A/THR active: one engine
// holds a flatter path than the climb's law asks for (the flaps' drag), and
// the climb gives up rate for its speed down to its floor, still climbing,
// never under VLS. The A320's floor is level flight: from 6 minutes after
// the cut to 10 its speed stays within 5 kt under the F= PERF APPR shows
// (before, the climb gave up a share of its path a knot past 5 kt slow, and
// that share settled the speed at 137 kt against an F= of 143). The
// A330/A340's floor is half a degree of climb, which one engine with the
// flaps 3 holds about 150 kt against an F= of 173.
TEST_F(Knobs, OneEngineOffInAnOpenClimbWithTheFlaps3SettlesOnF) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  Event(FCU_EVT_VS_PUSH);
  ASSERT_TRUE(ActivateApprPhase());
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  SManettes& man = Rig().Manettes();
  for (int k = 0; k < 5 * 60 * 10 && man.lFlapsLever < 3; ++k) {
    Rig().Cycle();
    if (Av().dCas < St().dSpdTarget + 3.0) ++man.lFlapsLever;
  }
  ASSERT_EQ(man.lFlapsLever, 3) << State();
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  for (int k = 0; k < 60 * 10 && Av().dCas > St().dSpdTarget + 3.0; ++k) Rig().Cycle();
  // F= as PERF APPR shows it on MCDU 1
  FlightRig& rig = Rig();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<PERF>"));
  for (int k = 0; k < 4 && rig.Line(0, 1).find("APPR") == std::string::npos; ++k) ASSERT_TRUE(rig.Keys(0, "<6R>"));
  const std::string lines = rig.Lines(0);
  const size_t at = lines.find("F=");
  ASSERT_NE(at, std::string::npos) << lines;
  const double f = std::atof(lines.c_str() + at + 2);
  ASSERT_GT(f, Av().dVls) << lines;
  ASSERT_NEAR(St().dSpdTarget, f, 1.0) << lines;
  Fcu().dSelAlt = std::round(Av().dAltitude / 100.0) * 100.0 + 5000.0;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 30 * 10; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
  ASSERT_NE(St().lSpdMode, 0) << State();
  ASSERT_GT(Av().dVertSpd, 500.0) << State();
  ASSERT_EQ(man.lLeverPos[1], LEVER_CLB) << State();
  ASSERT_EQ(St().cAthrState, 2) << State();
  man.lEngineRunning[0] = 0;
  double lowestOverVls = Av().dCas - Av().dVls, mostUnderF = 0.0;
  std::string where;
  for (int k = 0; k < 10 * 60 * 10; ++k) {
    Rig().Cycle();
    lowestOverVls = std::min(lowestOverVls, Av().dCas - Av().dVls);
    if (k >= 6 * 60 * 10 && f - Av().dCas > mostUnderF) {
      mostUnderF = f - Av().dCas;
      where = State();
    }
  }
  if (tr::kA320) EXPECT_LT(mostUnderF, 5.0) << "F " << f << ": " << where;
  EXPECT_GT(lowestOverVls, 0.0) << State();
  EXPECT_EQ(St().cVertMode, tr::kVertOpenClb) << State();
  EXPECT_EQ(St().cAthrState, 2) << State();
  EXPECT_GT(Av().dVertSpd, 0.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// From the trainee's guide's take-off, flown on by the guide until the
// flaps are up in CLB (about 2100 ft), then the A/THR off and both levers
// to IDLE. Before, CLB eased its path on past level flight for its speed,
// down to the descent's steepest: -2600 ft/min from 2000 ft, 465 ft in
// 42 s with CLB and AP1 on the FMA and no word.
TEST_F(Knobs, ClimbAtIdleAfterTheTakeOffNeverGivesUpHeight) {
  SoundLog sounds;
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kTakeOff, true));
  FlightRig& rig = Rig();
  for (int k = 0; k < 5 * 60 * 10 && !(St().cVertMode == tr::kVertClb && rig.Manettes().lFlapsLever == 0); ++k)
    pilot_.Step(rig);
  ASSERT_EQ(St().cVertMode, tr::kVertClb) << State();
  ASSERT_EQ(rig.Manettes().lFlapsLever, 0) << State();
  ASSERT_LT(Av().dAltitude, 4000.0) << State();
  IdleClimb c;
  ASSERT_NO_FATAL_FAILURE(IdleUntilApOff(tr::kVertClb, c, sounds));
  EXPECT_GT(c.lowestFt, c.fromFt - 50.0) << State();
  EXPECT_TRUE(c.apOffWarned) << State();
}

// In the managed climb at 6000 ft with AP1 the climb mode chosen (CLB as
// flown, OP CLB by an ALT pull, the A320's EXP CLB by EXPED). Before, a
// climb mode at idle eased its path on past level flight for its speed:
// within 10 kt of its target, it gave up 1000 ft and more in 90 s.
TEST_F(Knobs, AClimbModeAtIdleThrustKeepsItsFloorAndLetsTheSpeedGo) {
  struct Case {
    const char* what;
    const char* click;  // the FCU window's button that engages it, or none
    uint8_t mode;
  };
  const Case cases[] = {{"CLB", nullptr, tr::kVertClb},
                        {"OP CLB", "pull:ALT", tr::kVertOpenClb},
                        {"EXP CLB", "pb:EXPED", tr::kVertExpClb}};
  for (const Case& c : cases) {
    if (c.mode == tr::kVertExpClb && !tr::kA320) continue;  // (the A330/A340 has no expedite modes)
    SCOPED_TRACE(c.what);
    SoundLog sounds;
    ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb, true));
    if (c.click) ASSERT_TRUE(Click("FcuVWindow", c.click));
    for (int k = 0; k < 100; ++k) Rig().Cycle();
    ASSERT_EQ(St().cVertMode, c.mode) << State();
    IdleClimb l;
    ASSERT_NO_FATAL_FAILURE(IdleUntilApOff(c.mode, l, sounds));
    EXPECT_GT(l.lowestFt, l.fromFt - 50.0) << State();
    EXPECT_TRUE(l.apOffWarned) << State();
  }
}

// In the climb at 6000 ft, V/S pushed (level), the A/THR off on the FCU
// and the flaps 1 put out: the climb thrust runs the speed far over their
// limit speed. The FCU altitude then turned 500 or 1000 ft up and pulled:
// the open climb and its capture climb steeply to take the speed back, and
// the capture still levels at the FCU altitude (within the check pilot's
// 100 ft). Before, the capture held the steep path that takes the speed
// back up to the altitude itself, ALT engaging at 6000-10000 ft/min: 100-250
// ft through it (A330/A340 whole seed 93023). (Levelled off gently, 500 ft
// up the climb peaks at 2900 ft/min.)
TEST_F(Knobs, CaptureFastOverTheFlapsLimitSpeedLevelsAtTheFcuAltitude) {
  for (const double up : {500.0, 1000.0}) {
    SCOPED_TRACE(up);
    ASSERT_NO_FATAL_FAILURE(Restore(false));
    Event(FCU_EVT_VS_PUSH);
    Fcu().lPbState[FCU_PB_ATHR] = 0;
    SManettes& man = Rig().Manettes();
    man.lFlapsLever = 1;
    for (int k = 0; k < 90 * 10 && Av().dCas < Av().dVmax + 40.0; ++k) Rig().Cycle();
    ASSERT_EQ(St().cAthrState, 0) << State();
    ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
    ASSERT_GE(Av().dCas, Av().dVmax + 40.0) << State();
    const double sel = std::round(Av().dAltitude / 100.0) * 100.0 + up;
    Fcu().dSelAlt = sel;
    Event(FCU_EVT_ALT_TURN);
    Event(FCU_EVT_ALT_PULL);
    double highest = Av().dAltitude, steepest = 0.0;
    for (int k = 0; k < 60 * 10; ++k) {
      Rig().Cycle();
      highest = std::max(highest, Av().dAltitude);
      steepest = std::max(steepest, Av().dVertSpd);
    }
    EXPECT_GT(steepest, 2500.0) << State();
    EXPECT_LT(highest, sel + 100.0) << State();
    EXPECT_EQ(St().cVertMode, tr::kVertAlt) << State();
    EXPECT_NEAR(Av().dAltitude, sel, 100.0) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

// In the managed climb at 6000 ft, V/S +4000 toward an FCU altitude 2500 ft
// up and the levers to IDLE once the capture (ALT*) begins: the capture
// gives height for speed near VLS as a V/S climb does, the speed kept
// within VLS - 5; the levers back to CLB, it captures the FCU altitude and
// holds it. Before, the capture climbed on at its path, through VLS - 5.
TEST_F(Knobs, ClimbingCaptureAtIdleGivesUpHeightForSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(false));
  for (int k = 0; k < 20; ++k) Rig().Cycle();
  const double sel = std::round(Av().dAltitude / 100.0) * 100.0 + 2500.0;
  Fcu().dSelAlt = sel;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_VS_PULL);
  Fcu().dSelVs = 4000.0;
  Event(kFcuVsTurnEvent);
  int k = 0;
  for (; k < 60 * 10 && St().cVertMode != tr::kVertAltCapture; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertAltCapture) << State();
  SManettes& man = Rig().Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_IDLE;
  double lowest = Av().dCas - Av().dVls;
  for (k = 0; k < 90 * 10 && St().cVertMode == tr::kVertAltCapture; ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dCas - Av().dVls);
  }
  EXPECT_GT(lowest, -5.0) << State();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  for (k = 0; k < 5 * 60 * 10 && St().cVertMode != tr::kVertAlt; ++k) {
    Rig().Cycle();
    lowest = std::min(lowest, Av().dCas - Av().dVls);
  }
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << "after " << k / 10 << " s: " << State();
  EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
  EXPECT_GT(lowest, -5.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the managed climb at 6000 ft, a climb constraint of 9000 ft at XWA01
// (VERT REV) captured, then ACTIVATE APPR PHASE on PERF: the approach phase
// flies no climb constraint, the capture's altitude is the FCU altitude far
// above. The capture reverts to V/S as an altitude capture moved more than
// 250 ft does, and the FCU altitude is captured and held, the speed kept.
// Before, ALT CST* flew on at its path of the moment for minutes, slowing
// under VLS.
TEST_F(Knobs, ConstraintCaptureWhoseConstraintIsGoneRevertsToVs) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb));
  FlightRig& rig = Rig();
  constexpr int32_t kCstrFt = 9000;
  ASSERT_GT(Fcu().dSelAlt, kCstrFt + 500.0) << State();
  ASSERT_TRUE(ClimbCstrAtXwa01(kCstrFt));
  int k = 0;
  for (; k < 10 * 60 * 10 && St().cVertMode != tr::kVertCstrCapture; ++k) rig.Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertCstrCapture) << State();
  ASSERT_TRUE(ActivateApprPhase());
  for (k = 0; k < 30 && St().lPhase != PHASE_APPROACH; ++k) rig.Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  for (k = 0; k < 20; ++k) rig.Cycle();
  EXPECT_EQ(St().cVertMode, tr::kVertVs) << State();
  const double sel = Fcu().dSelAlt;
  double lowest = Av().dCas - Av().dVls;
  for (k = 0; k < 10 * 60 * 10 && St().cVertMode != tr::kVertAlt; ++k) {
    rig.Cycle();
    lowest = std::min(lowest, Av().dCas - Av().dVls);
  }
  EXPECT_EQ(St().cVertMode, tr::kVertAlt) << "after " << k / 10 << " s: " << State();
  EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
  EXPECT_GT(lowest, -5.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// In the cruise at FL120 with flaps 2 at a selected speed a little over
// their VLS, the flaps taken in: the speed is under VminAp of the clean
// aircraft (VLS / 1.1). ALT gives height for it at the open descent's pace,
// 3 degrees at most (at 180 kt TAS 180 x 101.27 x sin 3 = 954 ft/min), and
// flies level again once the thrust has the speed back; the envelope's check
// pilot counts that as ALT's protection. Before, the A330/A340's ALT added
// a tenth of the deficit to its path each cycle: -30 degrees, 9000 ft/min
// and 800 ft lost for 10 kt. The A320's ALT has no low-speed rule: level.
TEST_F(Knobs, AltUnderVminApGivesAFewDegreesForSpeed) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  SManettes& man = Rig().Manettes();
  Event(FCU_EVT_SPD_PULL);
  Fcu().dSelSpd = 200.0;
  int k = 0;
  for (; k < 5 * 60 * 10 && Av().dCas > 203.0; ++k) Rig().Cycle();
  ASSERT_LE(Av().dCas, 203.0) << State();
  man.lFlapsLever = 1;
  Fcu().dSelSpd = 180.0;
  for (k = 0; k < 5 * 60 * 10 && Av().dCas > 183.0; ++k) Rig().Cycle();
  ASSERT_LE(Av().dCas, 183.0) << State();
  man.lFlapsLever = 2;
  for (k = 0; k < 50; ++k) Rig().Cycle();
  Fcu().dSelSpd = std::ceil(Av().dVls) + 2.0;
  for (k = 0; k < 5 * 60 * 10 && Av().dCas > Fcu().dSelSpd + 1.0; ++k) Rig().Cycle();
  ASSERT_LE(Av().dCas, Fcu().dSelSpd + 1.0) << State();
  const double level = Av().dAltitude;
  man.lFlapsLever = 0;
  for (k = 0; k < 10; ++k) Rig().Cycle();
  ASSERT_LT(Av().dCas, Av().dVminAp - 3.0) << State();
  double steepest = 0.0, lowestAlt = level;
  for (k = 0; k < 2 * 60 * 10; ++k) {
    Rig().Cycle();
    steepest = std::min(steepest, Av().dFpa);
    lowestAlt = std::min(lowestAlt, Av().dAltitude);
  }
  EXPECT_GT(Av().dCas, Av().dVminAp) << State();
  EXPECT_GT(steepest, -3.5) << State();
  EXPECT_GT(lowestAlt, level - 300.0) << State();
  EXPECT_TRUE(St().cVertMode == tr::kVertAlt || St().cVertMode == tr::kVertCrzAlt) << State();
  EXPECT_LT(std::fabs(Av().dVertSpd), 100.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// From the cruise at FL120 slowed to 210 kt (SPD pulled, turned), the FCU
// altitude turned to 5000 ft, the SPD knob pushed and DES pushed or ALT
// pulled: far over VLS the descent gains its managed speed on its steepest
// path, 6 degrees (A320 7), no steeper: at 250 kt TAS 6 degrees is
// 250 x 101.27 x sin 6 = 2646 ft/min (7 degrees: 3085). Before, DES
// steepened on to 12 degrees (5000-5800 ft/min), and OP DES's law, half a
// degree a knot slow past 4, gave the 30-degree limit at 60 kt slow.
TEST_F(Knobs, DescentSlowOfItsTargetFarOverVlsFliesNoSteeperThanItsSteepest) {
  const double most = tr::kA320 ? -7.0 : -6.0;
  for (const bool pull : {false, true}) {
    SCOPED_TRACE(pull ? "OP DES" : "DES");
    ASSERT_NO_FATAL_FAILURE(Restore(true));
    Event(FCU_EVT_SPD_PULL);
    Fcu().dSelSpd = 210.0;
    int k = 0;
    for (; k < 5 * 60 * 10 && Av().dCas > 212.0; ++k) Rig().Cycle();
    ASSERT_LE(Av().dCas, 212.0) << State();
    Fcu().dSelAlt = 5000.0;
    Event(FCU_EVT_ALT_TURN);
    Event(FCU_EVT_SPD_PUSH);
    Event(pull ? FCU_EVT_ALT_PULL : FCU_EVT_ALT_PUSH);
    ASSERT_EQ(St().cVertMode, pull ? tr::kVertOpenDes : tr::kVertDes) << State();
    ASSERT_GT(St().dSpdTarget, Av().dCas + 30.0) << State();
    const double from = Av().dCas;
    double steepest = 0.0;
    for (k = 0; k < 60 * 10; ++k) {
      Rig().Cycle();
      steepest = std::min(steepest, Av().dFpa);
    }
    EXPECT_GT(steepest, most - 0.5) << State();
    EXPECT_GT(Av().dCas, from + 15.0) << State();
    EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
  }
}

}  // namespace knobs

namespace knobs {


// In the approach phase at FL120 with the flaps 1, the FCU altitude turned
// 1000 ft up and TOGA: the go-around captures it and holds it in ALT with
// the levers left at TOGA, which no pitch of ALT holds the speed against
// (the trainee's thrust): the speed runs past the flaps' limit speed, and
// the overspeed tone sounds once it is 4 kt past VMAX, then every 6.8 s.
TEST_F(Knobs, HeldInAltAtTogaWithTheFlapsOutTheOverspeedSounds) {
  SoundLog sounds;
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  ASSERT_TRUE(ActivateApprPhase());
  SManettes& man = Rig().Manettes();
  for (int k = 0; k < 5 * 60 * 10 && man.lFlapsLever == 0; ++k) {
    Rig().Cycle();
    // (slowed to green dot, well under the flaps 1's limit speed)
    if (St().lPhase == PHASE_APPROACH && St().dSpdTarget > 0.0 && Av().dCas < St().dSpdTarget + 3.0)
      man.lFlapsLever = 1;
  }
  ASSERT_EQ(man.lFlapsLever, 1) << State();
  for (int k = 0; k < 20 * 10; ++k) Rig().Cycle();
  const double sel = Fcu().dSelAlt + 1000.0;
  Fcu().dSelAlt = sel;
  Event(FCU_EVT_ALT_TURN);
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  Rig().Cycle();
  ASSERT_EQ(St().lPhase, PHASE_GO_AROUND) << State();
  for (int k = 0; k < 3 * 60 * 10 && St().cVertMode != tr::kVertAlt; ++k) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertAlt) << State();
  ASSERT_LT(Av().dCas, Av().dVmax + 4.0) << State();
  ASSERT_EQ(sounds.Count("messp2.wav"), 0);
  // until the speed is 4 kt past VMAX: the first tone in that cycle
  int k = 0;
  for (; k < 5 * 60 * 10 && Av().dCas <= Av().dVmax + 4.0; ++k) Rig().Cycle();
  ASSERT_GT(Av().dCas, Av().dVmax + 4.0) << "the speed never passed VMAX: " << State();
  EXPECT_EQ(sounds.Count("messp2.wav"), 1) << State();
  // 20 s past it: at 0, 6.8, 13.6 s
  for (int n = 0; n < 20 * 10; ++n) {
    Rig().Cycle();
    ASSERT_GT(Av().dCas, Av().dVmax + 4.0) << State();
  }
  EXPECT_EQ(sounds.Count("messp2.wav"), 3) << State();
  EXPECT_NEAR(Av().dAltitude, sel, 50.0) << State();
}

// The A/THR push-button clicked on the FCU window in the climb at 6000 ft
// (A/THR active, the levers at CL): the A/THR goes off with its tone, its
// light out; on the A330/A340 with the disconnect event, so the FMA shows
// THR LK, its tone every 5 s, until the button is pressed again, which
// gives the A/THR back. A lever's disconnect button on the lever window
// puts it off without THR LK. Before, the A330/A340's button sent no event:
// no THR LK, and the lever window had no disconnect button. (The A320's
// A/THR drops on the button's word alone, with no THR LK, and reads no
// disconnect button: its window has none.)
TEST_F(Knobs, TheAthrButtonsOnTheWindowsPutTheAthrOff) {
  SoundLog sounds;
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb, true));
  FlightRig& rig = Rig();
  ASSERT_EQ(St().cAthrState, 2) << State();
  ASSERT_EQ(rig.Manettes().lLeverPos[0], LEVER_CLB);
  ASSERT_EQ(rig.Manettes().lLeverPos[1], LEVER_CLB);
  const int32_t before = sounds.Count("messp1.wav");
  ASSERT_TRUE(Click("FcuVWindow", "pb:A/THR"));
  rig.Cycle();
  EXPECT_EQ(St().cAthrState, 0) << State();
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 1);  // the disconnect's tone
  EXPECT_EQ(panels::FmaOf(St()).col[0].third, tr::kA320 ? "" : "THR LK");
  // THR LK standing: its tone again 5 s on
  for (int k = 0; k < 50; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + (tr::kA320 ? 1 : 2));
  ASSERT_TRUE(Click("FcuVWindow", "pb:A/THR"));
  for (int k = 0; k < 60; ++k) rig.Cycle();
  EXPECT_EQ(St().cAthrState, 2) << State();
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 1);
  EXPECT_EQ(panels::FmaOf(St()).col[0].third, "");
  EXPECT_EQ(sounds.Count("messp1.wav"), before + (tr::kA320 ? 1 : 2));
  if (tr::kA320) {
    auto* levers = static_cast<QWidget*>(rig.PanelWindow("ManetVWindow"));
    ASSERT_NE(levers, nullptr);
    EXPECT_EQ(levers->findChild<QPushButton*>("disc:1"), nullptr);
    return;
  }
  ASSERT_TRUE(Click("ManetVWindow", "disc:1"));
  rig.Cycle();
  EXPECT_EQ(St().cAthrState, 0) << State();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 3);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
  EXPECT_EQ(rig.Manettes().lAthrOffPb[0], 0);  // pressed for a cycle alone
  EXPECT_EQ(panels::FmaOf(St()).col[0].third, "");
  ASSERT_TRUE(Click("FcuVWindow", "pb:A/THR"));
  for (int k = 0; k < 5; ++k) rig.Cycle();
  EXPECT_EQ(St().cAthrState, 2) << State();
}

// The baro knobs on the FCU window in the climb (no altitude held): both
// pulled to QNH 1013, then side 2 turned 11 hPa down, more than 10 hPa from
// side 1: 6 s later the disagreement tone (messp1), once. Side 2 back to
// 1013, pulled again to QFE: its reference differs from side 1's, and 10 s
// later the tone again, with no BARO DISAGREE. Side 1 pushed to STD: no
// tone against side 2's QFE. Both pushed to STD: no more. The edition's events
// and reference codes are the knobs' (the A320's 11, 12, 19, 20; QNH 2, QFE 3).
TEST_F(Knobs, TheBaroKnobsOnTheFcuWindowDisagreeingSoundTheirTone) {
  SoundLog sounds;
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kClimb, true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO1"));
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO2"));
  ASSERT_EQ(Fcu().cFcuState[1], tr::kBaroModeQnh);
  ASSERT_EQ(Fcu().cFcuState[2], tr::kBaroModeQnh);
  const int32_t before = sounds.Count("messp1.wav");
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn-:BARO2"));
  EXPECT_EQ(Fcu().dBaro[1], 1002.0);
  for (int k = 0; k < 50; ++k) rig.Cycle();  // 5 s after the last turn (11 cycles of turns)
  EXPECT_EQ(sounds.Count("messp1.wav"), before);
  EXPECT_EQ(PfdBaro(), "QNH 1013 |  | QNH 1002");
  for (int k = 0; k < 20; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 1) << State();
  // the PFD shows the disagreement as long as it stands
  EXPECT_EQ(PfdBaro(), "QNH 1013 | BARO DISAGREE | QNH 1002");
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn+:BARO2"));
  rig.Cycle();
  EXPECT_EQ(PfdBaro(), "QNH 1013 |  | QNH 1013");
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO2"));
  EXPECT_EQ(Fcu().cFcuState[2], tr::kBaroModeQfe);
  for (int k = 0; k < 90; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 1);
  for (int k = 0; k < 20; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 2);
  // the references' disagreement has its tone alone
  EXPECT_EQ(PfdBaro(), "QNH 1013 |  | QFE 1013");
  // STD on one side is compared with nothing: no tone however long
  ASSERT_TRUE(Click("FcuVWindow", "push:BARO1"));
  for (int k = 0; k < 150; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 2);
  EXPECT_EQ(PfdBaro(), "STD |  | QFE 1013");
  ASSERT_TRUE(Click("FcuVWindow", "push:BARO1"));
  ASSERT_TRUE(Click("FcuVWindow", "push:BARO2"));
  EXPECT_EQ(Fcu().cFcuState[1], kFcuBaroStd);
  EXPECT_EQ(Fcu().cFcuState[2], kFcuBaroStd);
  for (int k = 0; k < 150; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp1.wav"), before + 2);
  EXPECT_EQ(PfdBaro(), "STD |  | STD");
}

// In the descent from FL120 (the ALT knob turned to 9000 ft and pulled on
// the FCU window), the destination's QNH 1013 entered on PERF APPR: side 1's
// baro knob pulled to QNH, pulled again to QFE 1013, 250 ft off at XADS
// (elevation 250 ft): MCDU 1 shows "CHECK QFE". Turned down to the
// field's QFE, 1004 hPa (9 x 28 = 252 ft, 2 ft off): it is gone.
TEST_F(Knobs, TheBaroKnobOnTheFcuWindowAtQfeOffTheFieldPostsCheckQfe) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kCruise, true));
  FlightRig& rig = Rig();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn-:ALT"));
  ASSERT_EQ(Fcu().dSelAlt, 9000.0);
  ASSERT_TRUE(Click("FcuVWindow", "pull:ALT"));
  for (int k = 0; k < 100 && St().lPhase != PHASE_DESCENT; ++k) rig.Cycle();
  ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R>")) << rig.Lines(0);
  ASSERT_NE(rig.Line(0, 1).find("APPR"), std::string::npos) << rig.Lines(0);
  const std::string qnh = RowKey("QNH", true, 'L');
  ASSERT_FALSE(qnh.empty()) << rig.Lines(0);
  ASSERT_TRUE(rig.Type(0, "1013") && rig.Keys(0, qnh)) << rig.Lines(0);
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO1"));
  for (int k = 0; k < 5; ++k) rig.Cycle();
  EXPECT_EQ(rig.Line(0, 14).find("CHECK QFE"), std::string::npos) << rig.Lines(0);  // QNH
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO1"));
  ASSERT_EQ(Fcu().cFcuState[1], tr::kBaroModeQfe);
  ASSERT_EQ(Fcu().dBaro[0], 1013.0);
  for (int k = 0; k < 5; ++k) rig.Cycle();
  EXPECT_NE(rig.Line(0, 14).find("CHECK QFE"), std::string::npos) << rig.Lines(0);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn-:BARO1"));
  EXPECT_EQ(Fcu().dBaro[0], 1004.0);
  for (int k = 0; k < 5; ++k) rig.Cycle();
  EXPECT_EQ(rig.Line(0, 14).find("CHECK QFE"), std::string::npos) << rig.Lines(0);
}

// The cruise level held at FL120 with both baro knobs pulled to QNH and
// turned 10 hPa down (1003 hPa: 280 ft off the standard, over the 250 ft
// that make it a reminder) on the FCU window: the STD reminder sounds
// (messp8) at once and every 9.85 s; side 2 pushed to STD ends it.
TEST_F(Knobs, TheBaroKnobsLeftOffStandardAtTheCruiseLevelSoundTheReminder) {
  SoundLog sounds;
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kCruise, true));
  FlightRig& rig = Rig();
  ASSERT_TRUE(St().cVertMode == tr::kAltHold1 || St().cVertMode == tr::kAltHold2) << State();
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO1"));
  ASSERT_TRUE(Click("FcuVWindow", "pull:BARO2"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn-:BARO1"));
  EXPECT_EQ(sounds.Count("messp8.wav"), 0);  // side 2 still at 1013
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click("FcuVWindow", "turn-:BARO2"));
  EXPECT_EQ(Fcu().dBaro[0], 1003.0);
  EXPECT_EQ(Fcu().dBaro[1], 1003.0);
  EXPECT_EQ(sounds.Count("messp8.wav"), 1);
  for (int k = 0; k < 100; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp8.wav"), 2);
  // the PFD asks for STD while the reminder stands
  EXPECT_EQ(PfdBaro(), "QNH 1003 | SET STD | QNH 1003");
  ASSERT_TRUE(Click("FcuVWindow", "push:BARO2"));
  for (int k = 0; k < 200; ++k) rig.Cycle();
  EXPECT_EQ(sounds.Count("messp8.wav"), 2);
  EXPECT_EQ(PfdBaro(), "QNH 1003 |  | STD");
}

// The north reference switch on the lever window, in the cruise far from
// the destination: TRUE gives STEERER's true reference, and ND 1 shows
// TRUE, with no "CHECK NORTH REF" out here; MAG again, magnetic. In the
// approach phase (ACTIVATE APPR PHASE on PERF), TRUE posts "CHECK NORTH
// REF" on MCDU 1. (The A320 has no north reference, nor its switch.)
TEST_F(Knobs, TheNorthReferenceSwitchOnTheLeverWindowGivesTrueNorth) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kCruise, true));
  FlightRig& rig = Rig();
#ifdef FMGS_EDITION_A320
  auto* levers = static_cast<QWidget*>(rig.PanelWindow("ManetVWindow"));
  ASSERT_NE(levers, nullptr);
  EXPECT_EQ(levers->findChild<QPushButton*>("northref"), nullptr);
#else
  ASSERT_EQ(St().lTrueRef, 0);
  ASSERT_TRUE(Click("ManetVWindow", "northref"));
  rig.Cycle();
  EXPECT_EQ(rig.Manettes().lNorthRefSw, 1);
  EXPECT_EQ(St().lTrueRef, 1);
  EXPECT_EQ(rig.NdFrame(0).lNdTrueRef, 1);
  EXPECT_EQ(rig.Line(0, 14).find("CHECK NORTH REF"), std::string::npos) << rig.Lines(0);
  ASSERT_TRUE(Click("ManetVWindow", "northref"));
  rig.Cycle();
  EXPECT_EQ(St().lTrueRef, 0);
  EXPECT_EQ(rig.NdFrame(0).lNdTrueRef, 0);
  ASSERT_TRUE(ActivateApprPhase());
  for (int k = 0; k < 20; ++k) rig.Cycle();
  ASSERT_EQ(St().lPhase, PHASE_APPROACH) << State();
  for (int i = 0; i < 5; ++i) rig.Keys(0, "<CLR>");
  ASSERT_TRUE(Click("ManetVWindow", "northref"));
  for (int k = 0; k < 5; ++k) rig.Cycle();
  EXPECT_EQ(St().lTrueRef, 1);
  EXPECT_NE(rig.Line(0, 14).find("CHECK NORTH REF"), std::string::npos) << rig.Lines(0);
#endif
}

// The cruise in NAV restored with the windows open, NORTH REF at TRUE on
// the lever window (ND 1 shows TRUE); then saved by the trainer's save and
// restored into fresh modules with the windows: the switch is still TRUE
// and so is the reference flown (STEERER's and ND 1's TRUE), and the FCU
// window shows its windows as they were at the save, dashes and dots.
// Before, the restore left the switch lit over a magnetic reference: the
// state file keeps the switch's last position, not the reference it gave,
// and no change was seen. (The A320 has no north reference, and its FCU
// window shows the restored windows without either mend: no twin there.)
#ifndef FMGS_EDITION_A320
TEST_F(Knobs, ARestoredLessonKeepsItsNorthReferenceAndTheFcuWindowsItSaved) {
  ASSERT_NO_FATAL_FAILURE(Restore(Moment::kCruise, true));
  FlightRig& rig = Rig();
  ASSERT_EQ(St().cLatMode, tr::kLatNav) << State();
  ASSERT_TRUE(Click("ManetVWindow", "northref"));
  rig.Cycle();
  ASSERT_EQ(St().lTrueRef, 1);
  ASSERT_EQ(rig.NdFrame(0).lNdTrueRef, 1);
  for (int k = 0; k < 20; ++k) rig.Cycle();
  const std::string spd = Label("FcuVWindow", "knob:SPD"), hdg = Label("FcuVWindow", "knob:HDG"),
                    alt = Label("FcuVWindow", "knob:ALT"), vs = Label("FcuVWindow", "knob:V/S");
  // NAV: dashes and the dot
  ASSERT_TRUE(QString::fromStdString(hdg).startsWith("---") && QString::fromStdString(hdg).contains(QChar(0x25CF)))
      << hdg;
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh(true));
  rig_->Cycle();
  EXPECT_EQ(Label("FcuVWindow", "knob:SPD"), spd);
  EXPECT_EQ(Label("FcuVWindow", "knob:HDG"), hdg);
  EXPECT_EQ(Label("FcuVWindow", "knob:ALT"), alt);
  EXPECT_EQ(Label("FcuVWindow", "knob:V/S"), vs);
  EXPECT_EQ(Rig().Manettes().lNorthRefSw, 1);
  EXPECT_EQ(St().lTrueRef, 1);
  EXPECT_EQ(Rig().NdFrame(0).lNdTrueRef, 1);
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}
#endif

// Level in cruise, the flaps run out to 2 far past their limit speed and
// the ALT knob pulled 1000 ft up: the capture climbs steeply to take the
// speed back, and still levels off at the FCU altitude. Before, it flew
// that path on into ALT at 7000-10000 ft/min and passed the altitude by
// over 100 ft, where ALT then held it.
TEST_F(Knobs, ACaptureClimbingForTheFlapsLimitSpeedLevelsOffAtItsAltitude) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  const double level = std::round(Av().dAltitude / 100.0) * 100.0 + 1000.0;
  Rig().Manettes().lFlapsLever = 2;
  Rig().Cycle();
  ASSERT_GT(Av().dCas, Av().dVmax + 40.0) << State();
  Fcu().dSelAlt = level;
  Event(FCU_EVT_ALT_TURN);
  Event(FCU_EVT_ALT_PULL);
  bool captured = false, steep = false;
  double highest = 0.0;
  for (int k = 0; k < 180 * 10; ++k) {
    Rig().Cycle();
    const uint8_t m = St().cVertMode;
    captured = captured || m == tr::kVertAltCapture || m == tr::kVertCrzCapture;
    steep = steep || Av().dVertSpd > 4000.0;
    highest = std::max(highest, Av().dAltitude);
  }
  EXPECT_TRUE(captured) << State();
  EXPECT_TRUE(steep) << "the capture never climbed for the speed: " << State();
  EXPECT_TRUE(St().cVertMode == tr::kVertAlt || St().cVertMode == tr::kVertCrzAlt) << State();
  EXPECT_NEAR(Av().dAltitude, level, 50.0) << State();
  EXPECT_LT(highest, level + 50.0) << highest - level << " ft over: " << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// Held level at FL250 in the cruise (ALT 25000 pushed from FL120, the
// altitude settled to the foot's last bit), saved and restored into fresh
// modules: the managed target stays the cruise speed flown, the speed with
// it, for a minute. Before, the A320's restore left the crossover altitude
// at its reset 15000 ft (its file did not keep it, and it is worked out
// again only once the altitude changes): the cruise flew its Mach, 320 kt
// for 302.
TEST_F(Knobs, RestoredLevelInTheCruiseAtFl250KeepsItsSpeedTarget) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  constexpr double kLevelFt = 25000.0;
  Fcu().dSelAlt = kLevelFt;
  Event(FCU_EVT_ALT_PUSH);
  int k = 0;
  for (; k < 30 * 60 * 10 && std::fabs(Av().dAltitude - kLevelFt) > 20.0; ++k) Rig().Cycle();
  ASSERT_NEAR(Av().dAltitude, kLevelFt, 20.0) << State();
  // settled: the altitude the same, bit for bit, for 10 s
  double prev = -1.0;
  int same = 0;
  for (k = 0; k < 20 * 60 * 10 && same < 100; ++k) {
    Rig().Cycle();
    same = Av().dAltitude == prev ? same + 1 : 0;
    prev = Av().dAltitude;
  }
  ASSERT_EQ(same, 100) << State();
  ASSERT_EQ(St().lPhase, PHASE_CRUISE) << State();
  ASSERT_EQ(St().lSpdMode, 2) << State();
  const double flown = St().dSpdTarget, cas = Av().dCas;
  ASSERT_NEAR(cas, flown, 1.0) << State();
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh());
  for (k = 0; k < 60 * 10; ++k) {
    Rig().Cycle();
    ASSERT_NEAR(St().dSpdTarget, flown, 0.5) << "cycle " << k << ": " << State();
  }
  EXPECT_NEAR(Av().dCas, cas, 1.0) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

// DES to 2000 ft from the cruise: XTM01's 3000 ft AT held (the constraint
// hold, DES armed for the FCU altitude below), saved and restored into
// fresh modules: the hold and DES armed stay every cycle, the altitude
// within 20 ft, until XTM01 is sequenced. Before, the
// A320's restore lost the next descent constraint of the last cycle (its
// file did not keep it): the first cycle took the constraint for a new one
// and engaged DES there.
TEST_F(Knobs, RestoredHoldingADescentConstraintKeepsDesArmedToItsWaypoint) {
  ASSERT_NO_FATAL_FAILURE(Restore(true));
  const auto ahead = [this](const char* ident) {
    const FPLN& p = Rig().Planner().PrimaryFPLN;
    for (int32_t i = 1; i < p.lNbL && std::strcmp(p.L[i]->szIdent, "XADS36") != 0; ++i)
      if (std::strcmp(p.L[i]->szIdent, ident) == 0) return true;
    return false;
  };
  Fcu().dSelAlt = 2000.0;
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  int k = 0;
  for (; k < 40 * 60 * 10 && St().cVertMode != tr::kVertCstrAlt; ++k) Rig().Cycle();
  for (int n = 0; n < 100; ++n) Rig().Cycle();
  ASSERT_EQ(St().cVertMode, tr::kVertCstrAlt) << State();
  ASSERT_TRUE(ahead("XTM01")) << State();
  ASSERT_NEAR(Av().dAltitude, 3000.0, 20.0) << State();
  const uint8_t armed = St().cAltArmed;
  ASSERT_NE(armed, 0) << State();
  ASSERT_NO_FATAL_FAILURE(SaveAndRestoreFresh());
  for (k = 0; k < 20 * 60 * 10 && ahead("XTM01"); ++k) {
    Rig().Cycle();
    if (!ahead("XTM01")) break;
    ASSERT_EQ(St().cVertMode, tr::kVertCstrAlt) << "cycle " << k << ": " << State();
    ASSERT_EQ(St().cAltArmed, armed) << "cycle " << k << ": " << State();
    ASSERT_NEAR(Av().dAltitude, 3000.0, 20.0) << "cycle " << k << ": " << State();
  }
  EXPECT_FALSE(ahead("XTM01")) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}

}  // namespace knobs




namespace knobs {
// The trainee's guide's flight with the DIR TO XWA02 in the climb (DIR,
// XWA02) and the hold at XWA03: "(T/C)" and "(T/D)" lie together past XWA02,
// so the aircraft is still climbing at "(T/D)". As the guide words it there:
// the ALT knob to 3000 and PULL (OP DES), then PUSH (DES). The aircraft
// climbs no more than the moment the knob takes: it turns down at once and
// flies the managed descent in the descent phase. (Turned first and pushed
// later, as the guide said before, the climb went on in V/S and reached the
// cruise level before the PUSH could start a descent: 12 595 ft.)
TEST_F(Knobs, TheGuidesTopOfDescentReachedClimbingDescendsOnAPull) {
  ASSERT_NO_FATAL_FAILURE(DirToXwa02InTheClimbThenHoldAtXwa03());
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const auto pseudo = [&](const char* ident) { return Pseudo(ident); };
  ASSERT_NO_FATAL_FAILURE(ToTheTopOfDescent());
  int n = 0;
  ASSERT_NE(pseudo("(T/C)"), nullptr) << pxtest::DumpPlan(p);
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  ASSERT_GT(Av().dVertSpd, 500.0) << State();
  const double atTd = Av().dAltitude;
  // the knob turned down to 3000 (a detent a cycle) and pulled
  double highest = std::max(atTd, AltKnobDownTo3000());
  ASSERT_EQ(Fcu().dSelAlt, 3000.0);
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 100; ++k) {
    rig.Cycle();
    highest = std::max(highest, Av().dAltitude);
  }
  EXPECT_EQ(St().cVertMode, tr::kVertOpenDes) << State();
  EXPECT_EQ(St().lPhase, PHASE_DESCENT) << State();
  Event(FCU_EVT_ALT_PUSH);
  for (int k = 0; k < 300; ++k) {
    rig.Cycle();
    highest = std::max(highest, Av().dAltitude);
  }
  EXPECT_EQ(St().cVertMode, tr::kVertDes) << State();
  EXPECT_EQ(St().lPhase, PHASE_DESCENT) << State();
  EXPECT_LT(highest, atTd + 300.0) << State();
  EXPECT_LT(Av().dAltitude, atTd - 300.0) << State();
  // "(DECEL)", close after "(T/D)", is passed above 7200 ft, too high for
  // the approach phase: the hold is flown in the descent phase (the guide
  // says so)
  for (n = 0; n < 10 * 60 * 10 && St().lHoldActive != 1; ++n) rig.Cycle();
  ASSERT_EQ(St().lHoldActive, 1) << State() << "\n" << pxtest::DumpPlan(p);
  EXPECT_EQ(St().lPhase, PHASE_DESCENT) << State();
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}
// The guide's flight still climbing at "(T/D)" after its DIR TO in the
// climb, the ALT knob turned down to 3000 first (the climb goes on in V/S):
// past "(T/D)" the row of "(DECEL)" ahead keeps its own descent speed and
// altitude, not the speed the climb is flown at.
TEST_F(Knobs, PastATopOfDescentReachedClimbingTheDecelRowKeepsItsOwnSpeed) {
  ASSERT_NO_FATAL_FAILURE(DirToXwa02InTheClimbThenHoldAtXwa03());
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const auto pseudo = [&](const char* ident) { return Pseudo(ident); };
  // the SPD/ALT text of the "(DECEL)" row on MCDU 1's F-PLN, "" none
  const auto decelRow = [&]() -> std::string {
    if (!rig.Keys(0, "<F-PLN>")) return "";
    for (int32_t k = 1; k <= 5; ++k)
      if (const std::string line = rig.Line(0, 2 * k + 1); line.rfind("(DECEL)", 0) == 0) return line.substr(13);
    return "";
  };
  ASSERT_NO_FATAL_FAILURE(ToTheTopOfDescent());
  int n = 0;
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  const std::string before = decelRow();
  ASSERT_NE(before, "") << rig.Lines(0);
  // the knob turned down to 3000 (a detent a cycle), no PULL
  AltKnobDownTo3000();
  for (n = 0; n < 600 && (pseudo("(T/D)") || pseudo("(T/C)")); ++n) rig.Cycle();
  ASSERT_EQ(pseudo("(T/D)"), nullptr) << State() << "\n" << pxtest::DumpPlan(p);
  for (int k = 0; k < 100; ++k) rig.Cycle();
  ASSERT_GT(Av().dVertSpd, 500.0) << State();
  const EleFpln* decel = pseudo("(DECEL)");
  ASSERT_NE(decel, nullptr) << pxtest::DumpPlan(p);
  EXPECT_EQ(decelRow(), before) << rig.Lines(0) << State();
  EXPECT_GT(std::fabs(decel->dPredSpd - St().dSpdTarget), 2.0) << State() << "\n" << pxtest::DumpPlan(p);
}
}  // namespace knobs

namespace knobs {
// The guide's flight still climbing at "(T/D)" (the DIR TO XWA02 in the
// climb, the hold at XWA03), flown as the guide worded it before: the ALT
// knob turned down to 3000 there (the climb goes on in V/S, into the cruise
// phase at the cruise level), then PUSH at 12 595 ft (DES). Each second
// from the turn until the point leaves the plan, F-PLN's "(DECEL)" row
// shows the point's own altitude, where the 3-degree path up from XWA03's
// row puts it, in the climb, the cruise and the descent: never the
// aircraft's altitude above it (only an aircraft descending under the
// point brings the row down to itself). (Still in the plan after the push,
// the row is read in the descent too; the A320's slower V/S climb passes
// the point before 12 595 ft, some 25 s after the turn.)
TEST_F(Knobs, PushedAboveTheCruiseLevelPastTheTopOfDescentTheDecelRowKeepsItsOwnAltitude) {
  ASSERT_NO_FATAL_FAILURE(DirToXwa02InTheClimbThenHoldAtXwa03());
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  constexpr double kPushFt = 12595.0;
  constexpr double kFtPerNm = 6076.12, kPathDeg = 3.0, kPi = 3.14159265358979323846;
  // the altitude of the first row of MCDU 1's F-PLN whose line begins with
  // `ident` ("FL101" 10100 ft, "6840" 6840 ft), -1 none
  const auto rowFt = [&](const std::string& ident) -> double {
    if (!rig.Keys(0, "<F-PLN>")) return -1.0;
    for (int32_t k = 1; k <= 5; ++k) {
      const std::string line = rig.Line(0, 2 * k + 1);
      if (line.rfind(ident, 0) != 0) continue;
      const size_t slash = line.find('/', 13);
      if (slash == std::string::npos) return -1.0;
      size_t at = line.find_first_not_of(" *", slash + 1);
      if (at == std::string::npos) return -1.0;
      const bool fl = line.compare(at, 2, "FL") == 0;
      if (fl) at += 2;
      const double v = std::atof(line.c_str() + at);
      return fl ? v * 100.0 : v;
    }
    return -1.0;
  };
  const auto element = [&](const char* ident) -> const EleFpln* {
    for (int32_t i = 1; i < p.lNbL; ++i)
      if (std::strncmp(p.L[i]->szIdent, ident, 6) == 0) return p.L[i];
    return nullptr;
  };
  ASSERT_NO_FATAL_FAILURE(ToTheTopOfDescent());
  int n = 0;
  ASSERT_EQ(St().lPhase, PHASE_CLIMB) << State();
  // the point's own altitude: 3 degrees above XWA03's over the leg between
  // them (the hold's fix comes next), XWA03's row read in the climb
  const EleFpln* decel = element("(DECEL)");
  const EleFpln* xwa03 = element("XWA03");
  ASSERT_TRUE(decel && xwa03) << pxtest::DumpPlan(p);
  const double legNm = cmp.CalcDistance(decel->dLat, decel->dLong, xwa03->dLat, xwa03->dLong);
  const double fixFt = rowFt("XWA03 ");
  ASSERT_GT(fixFt, 0.0) << rig.Lines(0);
  const double ownFt = fixFt + std::tan(kPathDeg * kPi / 180.0) * legNm * kFtPerNm;
  // the knob turned down to 3000 (a detent a cycle), no PULL: V/S climbs on
  AltKnobDownTo3000();
  ASSERT_EQ(St().cVertMode, tr::kVertVs) << State();
  const auto push = [&] {
    Event(FCU_EVT_ALT_PUSH);
    ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
    ASSERT_EQ(St().lPhase, PHASE_DESCENT) << State();
  };
  int seconds = 0;
  bool pushed = false;
  for (; seconds < 10 * 60 && Pseudo("(DECEL)"); ++seconds) {
    if (!pushed && Av().dAltitude >= kPushFt) {
      ASSERT_EQ(St().lPhase, PHASE_CRUISE) << State();
      ASSERT_NO_FATAL_FAILURE(push());
      pushed = true;
    }
    const double shown = rowFt("(DECEL)");
    if (shown < 0.0 && !Pseudo("(DECEL)")) break;  // left the plan while the keys were pressed
    // (rows ahead no higher than an aircraft descending under them)
    const bool under = St().lPhase >= PHASE_DESCENT && Av().dVertSpd < 100.0 && Av().dAltitude < ownFt;
    ASSERT_NEAR(shown, under ? Av().dAltitude : ownFt, 150.0)
        << "second " << seconds << (pushed ? " after the push\n" : " after the turn\n") << rig.Lines(0) << State()
        << "\n" << pxtest::DumpPlan(p);
    for (int k = 0; k < 10; ++k) rig.Cycle();
  }
  EXPECT_GT(seconds, 15) << State();
  EXPECT_EQ(Pseudo("(DECEL)"), nullptr) << State() << "\n" << pxtest::DumpPlan(p);
  // the push the trainee made, where the point left first
  for (n = 0; n < 10 * 60 * 10 && !pushed && Av().dAltitude < kPushFt; ++n) rig.Cycle();
  if (!pushed) ASSERT_NO_FATAL_FAILURE(push());
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}
}  // namespace knobs

namespace knobs {
// The guide's flight still climbing at "(T/D)" after its DIR TO in the
// climb, the hold at XWA03 still ahead: the ALT knob to 3000, PULL, PUSH, as
// the guide words it. "(DECEL)" is passed in the descent before the hold;
// it leaves the plan at its passage (the 1 NM the plan keeps a passed
// point for STEERER), and no F-PLN row ahead shows it once it lies behind.
TEST_F(Knobs, PassedWithAHoldAheadTheDecelLeavesThePlanAtItsPassage) {
  ASSERT_NO_FATAL_FAILURE(DirToXwa02InTheClimbThenHoldAtXwa03());
  FlightRig& rig = Rig();
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  ASSERT_NO_FATAL_FAILURE(ToTheTopOfDescent());
  int n = 0;
  AltKnobDownTo3000();
  Event(FCU_EVT_ALT_PULL);
  for (int k = 0; k < 100; ++k) rig.Cycle();
  Event(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(St().cVertMode, tr::kVertDes) << State();
  // true while the point lies ahead of the aircraft's track
  const auto ahead = [&](double lat, double lng) {
    const double off = std::fmod(cmp.CalcBearing(Av().dLatitude, Av().dLongitude, lat, lng) - Av().dTrack + 540.0,
                                 360.0) - 180.0;
    return std::fabs(off) < 90.0;
  };
  // the point's place the last time it was ahead. A passed point stays
  // 1 NM; the primary's predictions drop it at their next run, judged by
  // the distance their run before measured: two runs' flight more at most
  // (half a mile each at 250 kt). The hold's fix counted twice kept it 7 NM.
  constexpr double kPastNm = 2.2;
  double lat = 0.0, lng = 0.0;
  bool seen = false, passed = false;
  for (n = 0; n < 15 * 60 * 10 && St().lHoldActive != 1; ++n) {
    rig.Cycle();
    const EleFpln* decel = Pseudo("(DECEL)");
    if (!decel) {
      if (seen) passed = true;
      continue;
    }
    ASSERT_FALSE(passed) << "(DECEL) back in the plan\n" << State() << "\n" << pxtest::DumpPlan(p);
    if (ahead(decel->dLat, decel->dLong)) {
      lat = decel->dLat;
      lng = decel->dLong;
      seen = true;
      continue;
    }
    ASSERT_TRUE(seen) << "(DECEL) first seen behind\n" << State() << "\n" << pxtest::DumpPlan(p);
    const double past = cmp.CalcDistance(Av().dLatitude, Av().dLongitude, lat, lng);
    if (past < kPastNm) continue;
    // more than the margin past: no F-PLN row shows it, nor does the plan hold it
    ASSERT_TRUE(rig.Keys(0, "<F-PLN>")) << rig.Lines(0);
    for (int32_t k = 1; k <= 5; ++k)
      ASSERT_NE(rig.Line(0, 2 * k + 1).rfind("(DECEL)", 0), 0u)
          << "cycle " << n << ": (DECEL) shown " << past << " NM past its place (row " << k << ")\n"
          << rig.Lines(0) << State() << "\n" << pxtest::DumpPlan(p);
    ASSERT_EQ(Pseudo("(DECEL)"), nullptr) << "cycle " << n << ": (DECEL) still in the plan " << past
                                          << " NM past its place\n" << State() << "\n" << pxtest::DumpPlan(p);
  }
  ASSERT_TRUE(seen) << State() << "\n" << pxtest::DumpPlan(p);
  EXPECT_TRUE(passed) << State() << "\n" << pxtest::DumpPlan(p);
  EXPECT_EQ(St().lHoldActive, 1) << State() << "\n" << pxtest::DumpPlan(p);
  EXPECT_TRUE(Rig().Monitor().Faults().empty()) << Rig().Monitor().Faults()[0];
}
}  // namespace knobs
