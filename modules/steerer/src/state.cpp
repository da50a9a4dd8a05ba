// State file 16: one transfer routine serves the save and the restore; the
// restore reads into a copy and takes it only when the whole file is good.
//
// Version 5.0 layout (bytes; 801 in all):
//   offset size  item
//        0    8  1  version (double)
//        8    4  2  lPhase
//       12  112  3  FMA block, cThrMode .. lAthrTime (kFmaBlock below)
//      124   12  4  lNoApFd, lApEngagedOnce, lActApprConfirm        (3.0; else 0, 1, 0)
//      136   16  5  lAthrCond, lSpdMode, lLatManaged, lVertManaged
//      152   32  6  dSpdTarget, dLatTarget, dVertTarget, dAltTarget
//      184   20  7  lTurnDir, lAltCstr, lAltCapture, lHoldActive, lHoldEntryKind
//      204    8  8  dHoldEntryAngle        212 4  9 lHoldExit
//      216    8 10  dVertDev               224 4 11 lGuidMode
//      228   48 12  dXtk .. dMagVar (six doubles)
//      276    4 13  lHoldingPhase
//      280   32 14  dHoldLegDist, dHoldInbound, dHoldTurnRadius, dHoldExitLegDist
//      312    4 15  lHoldTurn              316 8 16 dHoldLapEndMin
//      324  477 17..60 the internal members in Internal's order; gates:
//                 24, 25, 26, 31, 32, 58 from 3.0; 27 and lever 2 of 31 from
//                 4.0; 59 from 4.001; 28 and 60 from 4.1; 41 from 4.101; 42
//                 from 2.0. Item 25 is the prompt's age in seconds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "steerer/core.h"

namespace steerer {
namespace {

// The FMA block: each member's offset in the 112 bytes; the rest is filler
// written as 0.
constexpr size_t kFmaBlock = 112;
static_assert(kFmaBlock == 108 + 4);

// Moves items between the state and the bytes, in either direction. A read
// past the end marks the item it was in and stops taking bytes.
class Io {
 public:
  Io(uint8_t* bytes, size_t size, bool save) : b_(bytes), size_(size), save_(save) {}
  bool Saving() const { return save_; }
  bool Short() const { return shortItem_ != 0; }
  int32_t ShortItem() const { return shortItem_; }
  // The first item that brought a double that is not a finite number, 0 none.
  int32_t NanItem() const { return nanItem_; }
  size_t Used() const { return pos_; }
  void Item(int32_t n) { item_ = n; }

  void Raw(void* p, size_t n) {
    if (shortItem_) return;
    if (pos_ + n > size_) {
      shortItem_ = item_;
      return;
    }
    if (save_)
      std::memcpy(b_ + pos_, p, n);
    else
      std::memcpy(p, b_ + pos_, n);
    pos_ += n;
  }
  void Long(int32_t& v) {
    uint8_t w[4];
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 4);
    if (!save_ && !shortItem_) {
      u = 0;
      for (int i = 0; i < 4; ++i) u |= uint32_t{w[i]} << (8 * i);
      v = static_cast<int32_t>(u);
    }
  }
  void Double(double& v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    uint8_t w[8];
    for (int i = 0; i < 8; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 8);
    if (!save_ && !shortItem_) {
      u = 0;
      for (int i = 0; i < 8; ++i) u |= uint64_t{w[i]} << (8 * i);
      std::memcpy(&v, &u, 8);
      if (!nanItem_ && !fmgs::StateNumberOk(v)) nanItem_ = item_;
    }
  }
  void Byte(uint8_t& v) { Raw(&v, 1); }
  template <size_t N>
  void Text(char (&t)[N]) {
    Raw(t, N);
  }
  // The FMA block, member by member at its offset.
  void Fma(SSteerer& r) {
    uint8_t blk[kFmaBlock] = {};
    auto put = [&](size_t off, const void* p, size_t n) { std::memcpy(blk + off, p, n); };
    auto get = [&](size_t off, void* p, size_t n) { std::memcpy(p, blk + off, n); };
    auto l = [&](size_t off, int32_t& v) {
      uint8_t w[4];
      if (save_) {
        for (int i = 0; i < 4; ++i) w[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        put(off, w, 4);
      } else {
        get(off, w, 4);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t{w[i]} << (8 * i);
        v = static_cast<int32_t>(u);
      }
    };
    auto c = [&](size_t off, void* p, size_t n) { save_ ? put(off, p, n) : get(off, p, n); };
    if (!save_) {
      Raw(blk, kFmaBlock);
      if (shortItem_) return;
    }
    c(0, &r.cThrMode, 1);     c(1, &r.cThrBox, 1);      l(4, r.lThrTime);
    c(8, &r.cThrDetail, 1);   c(9, r.szThrDetail, 11);
    c(20, &r.cFmaMsg, 1);     c(21, r.szFmaMsg, 11);
    c(32, &r.cVertMode, 1);   c(33, r.szVertText, 6);   c(39, &r.cVertBox, 1);
    l(40, r.lVertTime);
    c(44, &r.cAltArmed, 1);   c(45, &r.cVertArmed, 1);  c(46, &r.cSpdMsg, 1);
    c(48, &r.cLatMode, 1);    c(49, &r.cLatBox, 1);     l(52, r.lLatTime);
    c(56, &r.cLatArmed, 1);
    c(60, &r.cApprCap, 1);    c(61, &r.cApprCapBox, 1); l(64, r.lApprCapTime);
    c(68, &r.cCapWarn, 1);    c(69, &r.cCapWarnBox, 1); l(72, r.lCapWarnTime);
    c(76, &r.cMinimum, 1);    c(77, r.szMinimum, 11);
    c(88, &r.cApEngaged, 1);  c(89, &r.cApBox, 1);      l(92, r.lApTime);
    c(96, &r.cFdEngaged, 1);  c(97, &r.cFdBox, 1);      l(100, r.lFdTime);
    c(104, &r.cAthrState, 1); c(105, &r.cAthrBox, 1);   l(108, r.lAthrTime);
    if (save_) Raw(blk, kFmaBlock);
  }

 private:
  uint8_t* b_;
  size_t size_;
  bool save_;
  size_t pos_ = 0;
  int32_t item_ = 0;
  int32_t shortItem_ = 0;
  int32_t nanItem_ = 0;
};

// Every item in file order; a gated item absent from an older file takes its
// default. `host` gives the prompt's age clock and `planner` item 26's
// default (either may be null).
constexpr int32_t kMaxPromptAgeS = 86400;

void Transfer(Io& io, double& version, SSteerer& r, Internal& in, const HostRecord* host,
              const SPlanner* planner, bool* badAge) {
  const bool save = io.Saving();
  auto gate = [&](double v) { return save || version >= v; };
  io.Item(1);  io.Double(version);
  io.Item(2);  io.Long(r.lPhase);
  io.Item(3);  io.Fma(r);
  io.Item(4);
  if (gate(3.0)) {
    io.Long(r.lNoApFd); io.Long(r.lApEngagedOnce); io.Long(r.lActApprConfirm);
  } else {
    r.lNoApFd = 0; r.lApEngagedOnce = 1; r.lActApprConfirm = 0;
  }
  io.Item(5);  io.Long(r.lAthrCond); io.Long(r.lSpdMode); io.Long(r.lLatManaged);
  io.Long(r.lVertManaged);
  io.Item(6);  io.Double(r.dSpdTarget); io.Double(r.dLatTarget); io.Double(r.dVertTarget);
  io.Double(r.dAltTarget);
  io.Item(7);  io.Long(r.lTurnDir); io.Long(r.lAltCstr); io.Long(r.lAltCapture);
  io.Long(r.lHoldActive); io.Long(r.lHoldEntryKind);
  io.Item(8);  io.Double(r.dHoldEntryAngle);
  io.Item(9);  io.Long(r.lHoldExit);
  io.Item(10); io.Double(r.dVertDev);
  io.Item(11); io.Long(r.lGuidMode);
  io.Item(12); io.Double(r.dXtk); io.Double(r.dDistToGo); io.Double(r.dGuidCourse);
  io.Double(r.dDistToLand); io.Double(r.dTurnAnticip); io.Double(r.dMagVar);
  io.Item(13); io.Long(r.lHoldingPhase);
  io.Item(14); io.Double(r.dHoldLegDist); io.Double(r.dHoldInbound);
  io.Double(r.dHoldTurnRadius); io.Double(r.dHoldExitLegDist);
  io.Item(15); io.Long(r.lHoldTurn);
  io.Item(16); io.Double(r.dHoldLapEndMin);
  io.Item(17); io.Long(in.lFdAutoEngaged);
  io.Item(18); io.Long(in.lDhShown);
  io.Item(19); io.Long(in.lMdaShown);
  io.Item(20); io.Double(in.dVsShown);
  io.Item(21); io.Double(in.dFpaShown);
  io.Item(22); io.Double(in.dIntcptTimer);
  io.Item(23); io.Double(in.dAltCaptured);
  io.Item(24);
  if (gate(3.0)) {
    io.Long(in.lApOffWarn); io.Double(in.dApOffToneTimer);
  } else {
    in.lApOffWarn = 0; in.dApOffToneTimer = 0.0;
  }
  // The prompt time travels as its age, so that it keeps its age across a
  // restart of the clock.
  // An age beyond a day is long expired (the prompt repeats after seconds):
  // it is written, and read back, as no prompt shown; a negative age refuses
  // the file.
  io.Item(25);
  const int32_t lNow = host ? host->lSeconds : 0;
  if (save) {
    const int64_t wide = in.lPromptTime ? static_cast<int64_t>(lNow) - in.lPromptTime : 0;
    int32_t age = wide > 0 && wide <= kMaxPromptAgeS ? static_cast<int32_t>(wide) : 0;
    io.Long(age);
  } else if (gate(3.0)) {
    int32_t age = 0;
    io.Long(age);
    if (age < 0) *badAge = true;
    in.lPromptTime = age > 0 && age <= kMaxPromptAgeS ? lNow - age : 0;
  } else {
    in.lPromptTime = 0;
  }
  io.Item(26);
  if (gate(3.0)) {
    io.Double(in.dNextClbCstrAlt); io.Double(in.dNextDesCstrAlt);
  } else {
    in.dNextClbCstrAlt = planner ? planner->PrimaryFPLN.dClbAltCstr : 0.0;
    in.dNextDesCstrAlt = planner ? planner->PrimaryFPLN.dDesAltCstr : 0.0;
  }
  io.Item(27);
  if (gate(4.0)) io.Long(in.lGreenDotPosted); else in.lGreenDotPosted = 0;
  io.Item(28);
  if (gate(4.1)) {
    io.Double(in.dVsAlertTimer[0]); io.Double(in.dVsAlertTimer[1]); io.Double(in.dPrevVertSpd);
  } else {
    in.dVsAlertTimer[0] = in.dVsAlertTimer[1] = in.dPrevVertSpd = 0.0;
  }
  io.Item(29); io.Text(in.szGaDest);
  io.Item(30); io.Long(in.lTouchdownTime);
  io.Item(31);
  if (gate(3.0)) {
    io.Long(in.lPrevEngRunning); io.Long(in.lPrevLever[0]);
    if (gate(4.0)) io.Long(in.lPrevLever[1]); else in.lPrevLever[1] = in.lPrevLever[0];
  } else {
    in.lPrevEngRunning = in.lPrevLever[0] = in.lPrevLever[1] = 0;
  }
  io.Item(32);
  if (gate(3.0)) io.Long(in.lTakeOffPromptShown); else in.lTakeOffPromptShown = 0;
  io.Item(33); io.Double(in.dManagedSpd);
  io.Item(34); io.Long(in.lHoldSpdPosted);
  io.Item(35); io.Long(in.lSpdLimPosted);
  io.Item(36); io.Long(in.lSpdErrPosted);
  io.Item(37); io.Double(in.dCrossoverAlt);
  io.Item(38); io.Double(in.dPrevAlt);
  io.Item(39); io.Double(in.dDesSpdLimit);
  io.Item(40); io.Double(in.dApprSpdFrozen);
  io.Item(41);
  // The timer handle is written as held: it names a host timer of this run.
  if (gate(4.101)) {
    io.Long(in.lSettingSpdPosted); io.Long(in.lSettingSpdTimer);
  } else {
    in.lSettingSpdPosted = in.lSettingSpdTimer = 0;
  }
  io.Item(42);
  if (gate(2.0)) io.Double(in.dOverspeedTimer); else in.dOverspeedTimer = 0.0;
  io.Item(43); io.Long(in.lPrevNorthRefSw); io.Long(in.lPrevArea);
  io.Item(44); io.Double(in.dManagedCourse); io.Double(in.dLatCommand);
  io.Item(45); io.Double(in.dPrevSelHdg); io.Double(in.dPrevSelTrk);
  io.Item(46); io.Double(in.dHoldOutbound); io.Double(in.dHoldEntryCourse);
  io.Double(in.dHoldTurnCourse); io.Double(in.dHoldHdgTarget);
  io.Item(47); io.Long(in.lHoldLaps);
  io.Item(48); io.Double(in.dHoldCentreLat); io.Double(in.dHoldCentreLong);
  io.Double(in.dTeardropLat); io.Double(in.dTeardropLong); io.Double(in.dParallelFactor);
  io.Item(49); io.Double(in.dGate[0]); io.Double(in.dGate[1]);
  io.Item(50); io.Double(in.dPrevGateBrg); io.Double(in.dHoldLegFlown);
  io.Double(in.dPrevDistToGo);
  io.Item(51); io.Double(in.dOutEndLat); io.Double(in.dOutEndLong);
  io.Item(52); io.Double(in.dOutEndGate[0]); io.Double(in.dOutEndGate[1]);
  io.Item(53); io.Double(in.dPrevOutEndBrg);
  io.Item(54); io.Long(in.lClbAccLatch); io.Long(in.lGaAccLatch);
  io.Item(55); io.Double(in.dAltAtAltPull);
  io.Item(56); io.Double(in.dPrevRadioAlt);
  io.Item(57); io.Long(in.lPurgeResult);
  io.Item(58);
  if (gate(3.0)) {
    io.Double(in.dBaroDisTimer); io.Long(in.lAltDevTone); io.Double(in.dAltDevToneTimer);
    io.Long(in.lReminder); io.Double(in.dReminderTimer); io.Double(in.dBaroModeTimer);
  } else {
    in.dBaroDisTimer = -1.0; in.lAltDevTone = 0; in.dAltDevToneTimer = 0.0;
    in.lReminder = 0; in.dReminderTimer = -1.0; in.dBaroModeTimer = -1.0;
  }
  io.Item(59);
  if (gate(4.001)) io.Double(in.dLeverMsgTimer); else in.dLeverMsgTimer = 0.0;
  io.Item(60);
  if (gate(4.1)) io.Double(in.dPrevAcSpeed); else in.dPrevAcSpeed = 0.0;
}

// The codes the restored state may hold: bit n set when n is in the table.
constexpr uint32_t Bits(std::initializer_list<int> values) {
  uint32_t m = 0;
  for (int v : values) m |= 1u << v;
  return m;
}
constexpr uint32_t Range(int hi) { return hi >= 31 ? 0xFFFFFFFFu : (1u << (hi + 1)) - 1; }

bool In(int64_t v, uint32_t allowed) { return v >= 0 && v < 32 && (allowed >> v) & 1u; }

// Empty when every code lies in its table, else the member at fault.
const char* BadCode(const SSteerer& r) {
  const struct {
    const char* name;
    int64_t value;
    uint32_t allowed;
  } rules[] = {
      {"cThrMode", r.cThrMode, Bits({0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12})},
      {"cThrDetail", r.cThrDetail, Bits({0, 1, 2, 4, 5})},
      {"cFmaMsg", r.cFmaMsg, Bits({0, 1, 2, 4, 5, 6})},
      {"cVertMode", r.cVertMode, Range(20) & ~Bits({16})},
      {"cAltArmed", r.cAltArmed, Range(6)},
      {"cVertArmed", r.cVertArmed, Bits({0, 7, 8})},
      {"cSpdMsg", r.cSpdMsg, Range(9)},
      {"cLatMode", r.cLatMode, Range(11)},
      {"cLatArmed", r.cLatArmed, Range(4)},
      {"cApprCap", r.cApprCap, Bits({0, 1, 3})},
      {"cCapWarn", r.cCapWarn, Range(2)},
      {"cMinimum", r.cMinimum, Range(4)},
      {"cApEngaged", r.cApEngaged, Range(3)},
      {"cFdEngaged", r.cFdEngaged, Range(3)},
      {"cAthrState", r.cAthrState, Range(2)},
      {"lAthrCond", r.lAthrCond, Range(3)},
      {"lSpdMode", r.lSpdMode, Range(2)},
      {"lLatManaged", r.lLatManaged, Range(2)},
      {"lVertManaged", r.lVertManaged, Range(2)},
      {"lTurnDir", r.lTurnDir, Range(2)},
      {"lHoldTurn", r.lHoldTurn, Range(2)},
      {"lHoldingPhase", r.lHoldingPhase, Range(16)},
  };
  for (const auto& c : rules)
    if (!In(c.value, c.allowed)) return c.name;
  return nullptr;
}

// Text members hold a terminated text: one that fills its member is
// terminated in its last byte; bytes behind a terminator stay as read.
template <size_t N>
void Terminate(char (&t)[N]) {
  if (!std::memchr(t, '\0', N)) t[N - 1] = '\0';
}

}  // namespace

std::vector<uint8_t> StateBytes(const Steerer& st) {
  std::vector<uint8_t> out(kStateSize);
  Io io(out.data(), out.size(), true);
  double version = kStateVersion;
  SSteerer r = st.rec;
  Internal in = st.in;
  bool badAge = false;
  Transfer(io, version, r, in, st.pHost, st.links.pPlanner, &badAge);
  out.resize(io.Used());
  return out;
}

std::string RestoreFromBytes(Steerer& st, const uint8_t* bytes, size_t size) {
  // The version alone first: it decides which items the file must hold.
  double version = 0.0;
  if (size < 8) return "item 1 missing";
  std::memcpy(&version, bytes, 8);  // little-endian hosts only, as the file
  if (!std::isfinite(version) || version <= 0.0) return "version not a positive number";
  SSteerer r = st.rec;
  Internal in = st.in;
  Io io(const_cast<uint8_t*>(bytes), size, false);
  bool badAge = false;
  Transfer(io, version, r, in, st.pHost, st.bBound ? st.links.pPlanner : nullptr, &badAge);
  if (io.Short()) return "item " + std::to_string(io.ShortItem()) + " missing";
  // what the cycles publish and count with: finite numbers, positions on
  // the globe, a prompt age of the past, counters far from their limit
  if (io.NanItem()) return "item " + std::to_string(io.NanItem()) + " not a finite number";
  if (badAge) return "item 25 a negative prompt age";
  fmgs::StateCheck c;
  c.Position(in.dHoldCentreLat, in.dHoldCentreLong, "hold turn centre");
  c.Position(in.dTeardropLat, in.dTeardropLong, "teardrop point");
  c.Position(in.dOutEndLat, in.dOutEndLong, "outbound end");
  c.Word(in.lHoldLaps, 0, fmgs::kStateMaxCounter, "lHoldLaps");
  if (!c.Ok()) return c.Why();
  if (r.lPhase < PHASE_DONE || r.lPhase > PHASE_GO_AROUND)
    return "lPhase " + std::to_string(r.lPhase) + " out of range";
  if (const char* bad = BadCode(r)) return std::string(bad) + " out of its table";
  Terminate(r.szThrDetail);
  Terminate(r.szFmaMsg);
  Terminate(r.szVertText);
  Terminate(r.szMinimum);
  st.rec = r;
  st.in = in;
  return {};
}

int32_t SaveState(Steerer& st) {
  if (Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModSteerer, nullptr, 0) != 0) return 0;
  std::vector<uint8_t> bytes = StateBytes(st);
  Fmgs00SaveLoad(SL_WRITE, fmgs::kModSteerer, bytes.data(), static_cast<int32_t>(bytes.size()));
  Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModSteerer, nullptr, 0);
  return 0;
}

int32_t RestoreState(Steerer& st) {
  // A file that cannot be opened changes nothing (the host services said so).
  if (Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModSteerer, nullptr, 0) != 0) return 0;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, fmgs::kModSteerer, &size, sizeof size);
  // A newer version may be longer; what STEERER reads lies in the first bytes.
  constexpr int32_t kReadMax = 4096;
  std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? std::min(size, kReadMax) : 0));
  int32_t r = bytes.empty() ? 0
                            : Fmgs00SaveLoad(SL_READ, fmgs::kModSteerer, bytes.data(),
                                             static_cast<int32_t>(bytes.size()));
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModSteerer, nullptr, 0);
  if (r != 0) return 0;  // refused, and reported, by the host services
  std::string why = RestoreFromBytes(st, bytes.data(), bytes.size());
  if (!why.empty()) {
    Fmgs00NewsSend(fmgs::kModSteerer, ERR_STATE_FILE, "STEERER state file refused: %s.\n",
                   why.c_str());
    return 0;
  }
  SettingSpdAfterRestore(st);
  return 0;
}

}  // namespace steerer
