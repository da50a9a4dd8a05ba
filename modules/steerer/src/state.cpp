// State file 16: one transfer routine per edition serves the save and the
// restore (state_a330.cpp, state_a320.cpp); the restore reads into a copy
// and takes it only when the whole file is good.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "state_io.h"

namespace steerer {
namespace {
using namespace state;
namespace tr = steerer_traits;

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
      // the A330/A340 never set 16; the A320's 17 is tested, never set, and read
      {"cVertMode", r.cVertMode, Range(tr::kVertLastCode) & ~(tr::kA320 ? 0u : Bits({16}))},
      {"cAltArmed", r.cAltArmed, Range(tr::kAltArmedLast)},
      {"cVertArmed", r.cVertArmed, Bits({0, tr::kVertArmedGs, tr::kVertArmedFinal})},
      {"cSpdMsg", r.cSpdMsg, Range(9)},
      {"cLatMode", r.cLatMode, Range(tr::kLatLastCode)},
      {"cLatArmed", r.cLatArmed, Range(tr::kLatArmedLast)},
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
  Transfer(io, version, out.size(), r, in, &st.links, &badAge);
  out.resize(io.Used());
  return out;
}

std::string RestoreFromBytes(Steerer& st, const uint8_t* bytes, size_t size) {
  // The version alone first: it decides which items the file must hold. The
  // first A320 form has none and is told by its size.
  double version = 0.0;
  if (kUnversionedSize != 0 && size == kUnversionedSize) {
    version = kUnversionedVersion;
  } else {
    if (size < 8) return "item 1 missing";
    std::memcpy(&version, bytes, 8);  // little-endian hosts only, as the file
    if (!std::isfinite(version) || version <= 0.0) return "version not a positive number";
  }
  SSteerer r = st.rec;
  Internal in = st.in;
  Io io(const_cast<uint8_t*>(bytes), size, false);
  bool badAge = false;
  Transfer(io, version, size, r, in, st.bBound ? &st.links : nullptr, &badAge);
  if (io.Short()) return "item " + std::to_string(io.ShortItem()) + " missing";
  // a file is taken only as it was written: nothing after its last item
  if (io.Used() < size) return std::to_string(size - io.Used()) + " bytes after the last item";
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
  st.in.bTrueRefUnknown = true;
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
  // Far above what the items fill: such a file is not read.
  constexpr int32_t kReadMax = 4096;
  if (size > kReadMax) {
    Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModSteerer, nullptr, 0);
    Fmgs00NewsSend(fmgs::kModSteerer, ERR_STATE_FILE, "STEERER state file refused: file too large.\n");
    return 0;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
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
