// The host record: filled by the host program, handed by address to
// Fmgs00Init and to the Init entry of every module. Two layouts, one per
// edition (FMGS_EDITION_A320); a module built against the other layout is
// refused by the layout test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fmgs/edition.h"
#include "fmgs/modules.h"

struct HostRecord;

// Module entry points.
typedef int32_t (*FmgsInitFn)(int32_t code, HostRecord* host);
typedef int32_t (*FmgsExecFn)(int32_t code);
typedef int32_t (*FmgsTestFn)(int32_t caller, void* first, void* last);

// One pair per layout family: the address of a block's cSuspend byte and the
// address of the first byte after the block's last pRecord.
struct LayoutPair {
  void* pBegin;
  void* pEnd;
};

// Module blocks. Each holds cSuspend, lPresent, its first options, the entry
// points, its second options and pRecord, in that order. cSuspend 0 runs the
// module; any other value suspends its Exec, and 1 also makes its Test refuse.

// Modules without options: MODELAV, RADIONAV, PLANNER, COMPUTE.
struct ModuleBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  void* pRecord;
};

// MCDU: element 0 for MCDU 1, element 1 for MCDU2.
struct McduBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  int32_t lMcduMode;  // 1 virtual on-screen MCDU, 2 physical serial MCDU
  int32_t lMcduDrv[2];
#ifdef FMGS_EDITION_A320
  int32_t lMcduDrvState[2];  // per instance, the driver's hardware type
#endif
  FmgsInitFn pfnInit[2];
  FmgsExecFn pfnExec[2];
  FmgsTestFn pfnTest[2];
  void* pRecord[2];
};

struct FcuBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  int32_t lFcuStd;  // FCU standard
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  void* pRecord;
};

// MANETTES, PFD and ND: a window flag as first option.
struct WinModuleBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  int32_t lWinFlag;
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  void* pRecord;
};

struct DatabaseBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  int32_t lActiveDb;  // 0 or 1: which database folder is active
  char szDbDate[2][12];
  char szDbRef[2][11];
  char szDbDir[2][fmgs::kPathMax];
  double dTaxiFuel;  // default taxi fuel
#ifdef FMGS_EDITION_A320
  double dRteRsvPct;  // default route reserve, percent
  double dFinalTime;  // default final reserve time, minutes
#endif
  void* pRecord;
};

struct SteererBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  int32_t lApEngAlt;  // feet above which the autopilot may be engaged
  void* pRecord;
};

struct IhmBlock {
  uint8_t cSuspend;
  int32_t lPresent;
  int32_t lIhmOption[2];
  FmgsInitFn pfnInit;
  FmgsExecFn pfnExec;
  FmgsTestFn pfnTest;
  int32_t lIhmWords[16];  // the trainer interface's own words
  void* pRecord;
};

// UTC date and time, the fields of the Windows system-time record.
struct HostSystemTime {
  uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Part numbers shown on the MCDU status pages (A330/A340).
struct PartNoTexts {
  char sz1[14];
  char sz2[14];
  char sz3[13];
  char sz4[13];
};

struct HostRecord {
  // Head.
  LayoutPair LayoutCheck[fmgs::kLayoutFamilies];
  int32_t lOsKind;  // 0 DOS extender, 1 Windows 3.1, 2 Windows 4.0+, 4096 Windows NT, 8192 Linux
  int32_t lHeadSpare[fmgs::Edition::kHeadSpareWords];
  char szRootDir[fmgs::kPathMax];  // installation root, no trailing separator

  // Aircraft options.
  int32_t lAircraftType;
  char szAircraftVersion[24];
  int32_t lPilotSide;  // 0 captain, 1 first officer, 2 both sides
  int32_t lUnitLb;     // 1: thousands of pounds, 0: tonnes
  int32_t lQfe;
  int32_t lFmgsLoad;
  int32_t lGps;        // 0 none, 1 supplemental, 2 primary
  int32_t lRadioAlti;  // 1 or 2
#ifdef FMGS_EDITION_A320
  int32_t lA320Option;
  int32_t lLevelTabOption;  // 1 selects the second pair of level tables
#endif
  int32_t lCallout[fmgs::Edition::kCalloutCount];  // -1 absent, 0 off, 1 on
#ifndef FMGS_EDITION_A320
  int32_t lDeratedTo;
  int16_t sDeratedLevel[8];  // a 0 entry ends the list
  int32_t lDeratedClb;       // 1: derated climb offered
  int32_t lPerfPageOption;
  int32_t lNdOption;
  PartNoTexts szPartNo;
#endif

  // Module blocks.
  McduBlock Mcdu;
  FcuBlock Fcu;
  WinModuleBlock Manettes;
  WinModuleBlock Pfd;
  WinModuleBlock Nd;
  ModuleBlock ModelAv;
  DatabaseBlock Database;
  SteererBlock Steerer;
  ModuleBlock RadioNav;
  ModuleBlock Planner;
  ModuleBlock Compute;
  IhmBlock Ihm;

#ifdef FMGS_EDITION_A320
  int32_t lGuidedMode;  // non-zero: every MCDU key goes to the guide window first
  void* hGuideWnd;
#endif

  // Clock, rewritten at every clock update.
  double dDtSum;
  int32_t lSeconds;
  int32_t lSecOfDay;
  int32_t lDtCount;  // the host sets -1 to reset the statistics
  int32_t lSpeedUp;  // written by PLANNER
  double dTimeFactor;
  double dSpeedUp;  // written by PLANNER
  double dDt;
  double dDtMin;
  double dDtMax;
  uint32_t lLastTick;
  HostSystemTime stUtc;

  // State-file naming and the debug-file limit.
  char szStateDir[fmgs::kPathMax];
  char szStatePrefix[fmgs::kPathMax];
  char szSpareText[fmgs::kPathMax];
  int32_t lErrFileMax;
};

namespace fmgs {

// The Linux host's operating-system kind.
inline constexpr int32_t kOsLinux = 8192;

// Aircraft types of the host record's lAircraftType.
inline constexpr int32_t kAircraftA320 = 1001;
inline constexpr int32_t kAircraftA330 = 1002;
inline constexpr int32_t kAircraftA340 = 1003;
inline constexpr int32_t kAircraftA319 = 1010;
inline constexpr int32_t kAircraftA321 = 1011;

// A module's view of its block in the host record: MCDU and MCDU2 share the
// MCDU block, each with its own element of the entry points and pRecord.
struct BlockRef {
  uint8_t* cSuspend = nullptr;
  int32_t* lPresent = nullptr;
  FmgsInitFn* pfnInit = nullptr;
  FmgsExecFn* pfnExec = nullptr;
  FmgsTestFn* pfnTest = nullptr;
  void** pRecord = nullptr;
  char* pEnd = nullptr;  // first byte after the block's last pRecord
  explicit operator bool() const { return cSuspend != nullptr; }
};

namespace detail {
template <class B>
inline BlockRef Ref(B& b) {
  return BlockRef{&b.cSuspend, &b.lPresent, &b.pfnInit, &b.pfnExec, &b.pfnTest, &b.pRecord,
                  reinterpret_cast<char*>(&b.pRecord) + sizeof b.pRecord};
}
inline BlockRef McduRef(McduBlock& b, int i) {
  return BlockRef{&b.cSuspend, &b.lPresent, &b.pfnInit[i], &b.pfnExec[i], &b.pfnTest[i],
                  &b.pRecord[i], reinterpret_cast<char*>(&b.pRecord) + sizeof b.pRecord};
}
}  // namespace detail

// The block of modules 1 to 12 and 15; an empty reference for any other number.
inline BlockRef Block(HostRecord& h, int32_t module) {
  switch (module) {
    case kModMcdu: return detail::McduRef(h.Mcdu, 0);
    case kModMcdu2: return detail::McduRef(h.Mcdu, 1);
    case kModFcu: return detail::Ref(h.Fcu);
    case kModManettes: return detail::Ref(h.Manettes);
    case kModPfd: return detail::Ref(h.Pfd);
    case kModNd: return detail::Ref(h.Nd);
    case kModModelAv: return detail::Ref(h.ModelAv);
    case kModDatabase: return detail::Ref(h.Database);
    case kModSteerer: return detail::Ref(h.Steerer);
    case kModRadioNav: return detail::Ref(h.RadioNav);
    case kModPlanner: return detail::Ref(h.Planner);
    case kModCompute: return detail::Ref(h.Compute);
    case kModIhm: return detail::Ref(h.Ihm);
    default: return BlockRef{};
  }
}

// Fills LayoutCheck from the record's own blocks: families 0 to 11 are the
// blocks MCDU to IHM; families 12 to 16 have no block and stay zero pairs.
inline void FillLayoutCheck(HostRecord& h) {
  static constexpr int32_t kFamilyModule[12] = {kModMcdu,     kModFcu,      kModManettes,
                                                kModPfd,      kModNd,       kModModelAv,
                                                kModDatabase, kModSteerer,  kModRadioNav,
                                                kModPlanner,  kModCompute,  kModIhm};
  std::memset(h.LayoutCheck, 0, sizeof h.LayoutCheck);
  for (int32_t f = 0; f < 12; ++f) {
    BlockRef b = Block(h, kFamilyModule[f]);
    h.LayoutCheck[f].pBegin = b.cSuspend;
    h.LayoutCheck[f].pEnd = b.pEnd;
  }
}

// Zeroes the record and sets what the host fills before the first Init
// besides the options and blocks: the OS kind, the clock factor and the
// statistics reset, and the layout check.
inline void ResetHostRecord(HostRecord& h) {
  std::memset(&h, 0, sizeof h);
  h.lOsKind = kOsLinux;
  h.dTimeFactor = 1.0;
  h.lDtCount = -1;
  FillLayoutCheck(h);
}

}  // namespace fmgs
