#include "mcdurig/page_rig.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "fmgs/module.h"
#include "planner/core.h"
#include "planner/fake_modules.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#ifndef FMGS_EDITION_A320  // its IHM fake
#include "pxkit/neighbours.h"
#endif
#include "standins/fill.h"
#include "records/mcdu_driver.h"
#include "records/steerer.h"

namespace pxtest {

namespace {

constexpr double kScriptedStep = 0.5;  // seconds of scripted time per cycle
constexpr char kEmptyAttr = '\xB7';    // the driver's attribute of an empty cell
constexpr const char* kEmpty = "\xC2\xB7";  // "·" in the notation (UTF-8, as the tests are written)
constexpr int32_t kMaxKeyCycles = 10000;    // a key queue that never drains is a hang

// The driver's printable stand-ins of the glyph codes, and the codes.
struct GlyphMark {
  char cDump;
  int32_t lGlyph;
};
constexpr GlyphMark kGlyphs[] = {
    {'|', MCDU_GLYPH_DOWN},   {'^', MCDU_GLYPH_UP},     {'{', MCDU_GLYPH_LEFT},
    {'}', MCDU_GLYPH_RIGHT},  {'\xB0', MCDU_GLYPH_DEGREE}, {'#', MCDU_GLYPH_BOX},
    {'@', MCDU_GLYPH_OVERFLY},
};


std::function<void(SPlanner&)> g_predictions;  // the fake prediction run's results
McduPageRig* g_rig = nullptr;                   // the rig the fake runs for

void FakeMajPreds() {
  if (!g_rig || !g_predictions) return;
  SPlanner& pl = g_rig->Planner();
  g_predictions(pl);
  pl.PrimaryFPLN.lPredValid = 1;
  for (int32_t side : {0, 1})
    if (g_rig->Host().Record().Mcdu.pRecord[side] && g_rig->Mcdu(side).MajCurPage) g_rig->Mcdu(side).MajCurPage(-1);
}

}  // namespace

std::string PageNotation(const std::string& text, const std::string& attr) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (k < attr.size() && attr[k] == kEmptyAttr) {
      out += kEmpty;
      continue;
    }
    bool glyph = false;
    for (const GlyphMark& g : kGlyphs)
      if (text[k] == g.cDump) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "{%02X}", static_cast<unsigned>(g.lGlyph));
        out += hex;
        glyph = true;
        break;
      }
    if (!glyph) out += text[k];
  }
  return out;
}

McduPageRig::McduPageRig() : McduPageRig(navdb::SampleNavDb(), Options{}) {}
McduPageRig::McduPageRig(const navdb::NavDb& db) : McduPageRig(db, Options{}) {}

McduPageRig::McduPageRig(const navdb::NavDb& db, const Options& o) {
  planner::ResetModuleForTests();
  PlannerBed::ResetFakes();
  TestHost::Options ho;
  ho.debugOutput = "file";
  host_ = std::make_unique<TestHost>(dir_.Path(), ho);
  host_->UseScriptedClock(kScriptedStep);
  HostRecord& h = host_->Record();
  h.lAircraftType = o.lAircraftType;
  h.lFmgsLoad = o.lFmgsLoad;
  h.lUnitLb = o.lUnitLb;
#ifdef FMGS_EDITION_A320
  h.lA320Option = o.lA320Option;
#else
  h.lDeratedTo = o.lDeratedTo;
#endif
  h.lGps = o.lGps;
  h.lPilotSide = o.lPilotSide;
  h.Mcdu.lMcduMode = 1;
  std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "%s", o.szVersion.c_str());

  // The MCDUs load their drivers from MCDU/MCDU_V/ and their pages from
  // MCDU/A330A340/ or MCDU/A320S/ (copied: the MCDU converts them in place).
  ::mkdir((dir_ / "MCDU").c_str(), 0755);
  ::mkdir((dir_ / "MCDU/MCDU_V").c_str(), 0755);
  if (!CopyFolder(PXR_MCDU_PAGES, dir_ / (std::string("MCDU/") + mcdu::Traits::kPageFolder))) return;
  const char* drivers[2] = {PXR_MCDU_V, PXR_MCDU_V2};
  const std::string links[2] = {dir_ / "MCDU/MCDU_V/MCDU_V.so", dir_ / "MCDU/MCDU_V/MCDU_V2.so"};
  for (int i = 0; i < 2; ++i) {
    if (::symlink(drivers[i], links[i].c_str()) != 0) return;
    screen_[i] = std::make_unique<mcduv::Control>(links[i]);
    if (!screen_[i]->Ok()) return;
    screen_[i]->Reset();
    // The type the driver reports to Mcdu00GetType, set before the start.
    screen_[i]->SetType(o.lDriverType[i]);
  }

  // DATABASE finds the table library in DATABASE/Tabulon and the database
  // in the folder the host record names.
  ::mkdir((dir_ / "DATABASE").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
  if (::symlink(PXR_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()) != 0) return;
  const std::string folder = dir_ / "NAVDB";
  ::mkdir(folder.c_str(), 0755);
  if (navdb::WriteNavDb(db, folder) != 0) return;
  std::snprintf(h.Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());

  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  if (!host_->AddLibrary(fmgs::kModMcdu, PXR_MCDU) || !host_->AddLibrary(fmgs::kModDatabase, PXR_DATABASE) ||
      !host_->AddLibrary(fmgs::kModCompute, PXR_COMPUTE) || !host_->AddLibrary(fmgs::kModModelAv, PXR_MODELAV))
    return;
  if (o.bSecondMcdu && !host_->AddLibrary(fmgs::kModMcdu2, PXR_MCDU2)) return;
  FakeFcu::Register(*host_);
  FakeManettes::Register(*host_);
  FakeNd::Register(*host_);
  FakeSteerer::Register(*host_);
  if (!o.bRadioNavLibrary)
    FakeRadioNav::Register(*host_);
  else if (!host_->AddLibrary(fmgs::kModRadioNav, PXR_RADIONAV))
    return;
#ifndef FMGS_EDITION_A320  // the A320 MCDU binds no IHM
  pxkit::FakeIhm::Register(*host_);
#endif

  if ((ready_ = host_->Start()) != 0) return;
  FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;  // on the ground, the INIT pages open
  ModelAv().dLatitude = o.dLat;
  ModelAv().dLongitude = o.dLong;
  ready_ = host_->Bind();
}

McduPageRig::~McduPageRig() {
  if (g_rig == this) {
    g_rig = nullptr;
    g_predictions = nullptr;
  }
  standins::radionav::Db() = nullptr;
  standins::radionav::Av() = nullptr;
  host_->End();
  host_.reset();
  screen_[0].reset();
  screen_[1].reset();
}

SPlanner& McduPageRig::Planner() { return *static_cast<SPlanner*>(host_->Record().Planner.pRecord); }
SDatabase& McduPageRig::Database() { return *static_cast<SDatabase*>(host_->Record().Database.pRecord); }
SModelAv& McduPageRig::ModelAv() { return *static_cast<SModelAv*>(host_->Record().ModelAv.pRecord); }
SMcdu& McduPageRig::Mcdu(int32_t side) {
  return *static_cast<SMcdu*>(host_->Record().Mcdu.pRecord[side == 1 ? 1 : 0]);
}

bool McduPageRig::Keys(int32_t side, const std::string& script, int32_t idle) {
  mcduv::Control& s = Screen(side);
  if (!s.Push(script)) return false;
  for (int32_t n = 0; s.Pending() > 0 && n < kMaxKeyCycles; ++n) host_->Cycle(1);
  Idle(idle);
  return s.Pending() == 0;
}

bool McduPageRig::Type(int32_t side, const std::string& text) {
  std::string keys;
  return mcduv::Control::TypingScript(text, keys) && Keys(side, keys);
}

void McduPageRig::FakePredictions(std::function<void(SPlanner&)> fill) {
  g_rig = this;
  g_predictions = std::move(fill);
  planner::Ctx().hooks.MajPreds = FakeMajPreds;
}

SRadioNav& McduPageRig::StandInRadioNav() {
  SRadioNav& r = FakeRadioNav::Rec();
  const SharedRecordHeader head = r.Header;
  r = SRadioNav{};
  r.Header = head;
  standins::FillRadioNav(r);
  // Its RAD NAV entries look idents and frequencies up in the rig's database.
  standins::radionav::Db() = &Database();
  standins::radionav::Av() = &ModelAv();
  return r;
}

void McduPageRig::Idle(int32_t cycles) {
  for (int32_t i = 0; i < cycles; ++i) host_->Cycle(1);
}

void McduPageRig::Fly(const Flight& f) {
  SModelAv& av = ModelAv();
  av.lAcState = MODELAV_STATE_AIRBORNE;
  av.dPressAlt = av.dAltitude = f.dAltitudeFt;
  // A radio altitude above 0: MODELAV takes no new ground elevation from
  // the altitude set (the ground stays where it was, below the aircraft).
  av.dRadioAlt = f.dAltitudeFt;
  av.dCas = f.dCasKt;
  av.dHeading = av.dTrack = f.dHeadingDeg;
  av.dFpa = 0.0;
  av.dBank = 0.0;
  SSteerer& st = FakeSteerer::Rec();
  st.lPhase = f.lPhase;
  st.dLatTarget = f.dHeadingDeg;
  st.lTurnDir = 0;
  st.dVertTarget = 0.0;
  st.dSpdTarget = f.dCasKt;
  st.lAthrCond = 1;
  // the engines running, the levers in CLB: the autothrust has the thrust
  // to hold the speed (MODELAV gives it no more than the levers')
  SManettes& m = FakeManettes::Rec();
  m.lEngineRunning[0] = m.lEngineRunning[1] = 1;
  m.lLeverPos[0] = m.lLeverPos[1] = LEVER_CLB;
  Idle(1);
}

bool McduPageRig::Revise(int32_t side, int32_t lIndex, int32_t lId, int32_t page) {
  const std::string dir = dir_ / "REVISE";
  ::mkdir(dir.c_str(), 0755);
  if (host_->Save(dir, "R") != 0) return false;
  const std::string own = side == 1 ? "R22.BIN" : "R01.BIN";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d))
    if (e->d_name[0] != '.' && own != e->d_name) ::unlink((dir + "/" + e->d_name).c_str());
  ::closedir(d);
  // The MCDU's own routines read the file into a copy of its state and write
  // it back with the revision words changed (the host record still names
  // the folder and prefix of the save).
  auto copy = std::make_unique<mcdu::McduState>();
  copy->pHost = &host_->Record();
  copy->lMcduModule = side == 1 ? fmgs::kModMcdu2 : fmgs::kModMcdu;
  copy->lMcduIndex = side == 1 ? 1 : 0;
  const int32_t read = mcdu::RestoreMcdu(*copy);
  // A count-down the copy started for an MCDU MENU shown is no one's.
  if (copy->Page.lMenuTimer >= 0) Fmgs00ExeTimer(TIMER_FREE, copy->Page.lMenuTimer, 0, 0, nullptr);
  if (read != 0) return false;
  copy->Page.lRevWptId = lId;
  copy->Page.iNoWpt = lIndex;
  if (mcdu::SaveMcdu(*copy) != 0) return false;
  // the other modules find no file and keep their state (their 2004 lines
  // are the only trace)
  host_->Restore(dir, "R");
  return Mcdu(side).MajCurPage && Mcdu(side).MajCurPage(page) == 0;
}

std::string McduPageRig::Text(int32_t side, int32_t line) {
  return PageNotation(Screen(side).Line(line), Screen(side).Attr(line));
}

std::string McduPageRig::Attr(int32_t side, int32_t line) {
  std::string out;
  for (char c : Screen(side).Attr(line)) out += c == kEmptyAttr ? std::string(kEmpty) : std::string(1, c);
  return out;
}

std::string McduPageRig::Scratchpad(int32_t side) {
  std::string s = Screen(side).Line(MCDU_LINES);
  const std::string a = Screen(side).Attr(MCDU_LINES);
  size_t n = a.size();
  while (n > 0 && (a[n - 1] == kEmptyAttr || s[n - 1] == ' ')) --n;
  return s.substr(0, n);
}

std::string McduPageRig::Cols(int32_t side, int32_t line, int32_t from, int32_t to) {
  const std::string t = Text(side, line);
  std::string out;
  int32_t c = 1;
  for (size_t k = 0; k < t.size() && c <= to; ++c) {
    const size_t n = t[k] == '{' ? 4 : static_cast<unsigned char>(t[k]) == 0xC2 ? 2 : 1;
    if (c >= from) out += t.substr(k, n);
    k += n;
  }
  return out;
}

std::string McduPageRig::AttrCols(int32_t side, int32_t line, int32_t from, int32_t to) {
  const std::string a = Screen(side).Attr(line);
  if (from < 1 || from > static_cast<int32_t>(a.size()) || to < from) return {};
  return a.substr(from - 1, to - from + 1);
}

std::string McduPageRig::Dump(int32_t side) {
  std::string out;
  for (int32_t n = 1; n <= MCDU_LINES; ++n) out += Text(side, n) + " | " + Attr(side, n) + "\n";
  return out;
}

int32_t McduPageRig::SaveAll(const std::string& prefix) {
  ::mkdir(StateFolder().c_str(), 0755);
  return host_->Save(StateFolder(), prefix);
}

int32_t McduPageRig::RestoreAll(const std::string& prefix) { return host_->Restore(StateFolder(), prefix); }

}  // namespace pxtest
