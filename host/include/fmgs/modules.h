// Module numbers: they name the modules in every host call, prefix every
// events-board and debug line, select the layout family of the layout test
// and number the state files.
#pragma once
#include <cstdint>

namespace fmgs {

enum ModuleNo : int32_t {
  kModFmgsrun = 0,
  kModMcdu = 1,
  kModFcu = 2,
  kModManettes = 3,
  kModPfd = 4,
  kModNd = 5,
  kModModelAv = 6,
  kModDatabase = 7,
  kModSteerer = 8,
  kModRadioNav = 9,
  kModPlanner = 10,
  kModCompute = 11,
  kModIhm = 12,
  kModAccueil = 13,
  kModFmgsSrv = 14,
  kModMcdu2 = 15,
  kModAcars = 50,
  kModComGpr = 51,
  kModFmgsCom = 60,
  kModMcduV = 101,
  kModMcduP = 102,
  kModFcuV = 201,
  kModFcuP = 202,
  kModManetV = 301,
  kModSysteme = 302,
  kModPfdWin = 401,
  kModNdWin = 501,
};

// Number of layout families (entries of HostRecord::LayoutCheck).
inline constexpr int32_t kLayoutFamilies = 17;

struct ModuleInfo {
  int32_t number;
  const char* logName;  // name in events-board and debug lines
  int32_t family;       // index into LayoutCheck, -1: none
  int32_t stateFile;    // two-digit state-file number, -1: none
};

inline constexpr ModuleInfo kModuleTable[] = {
    {0, "FMGSRUN", -1, -1},   {1, "MCDU", 0, 1},      {2, "FCU", 1, 4},
    {3, "MANETTES", 2, 7},    {4, "PFD", 3, 10},      {5, "ND", 4, 13},
    {6, "MODELAV", 5, 14},    {7, "DATABASE", 6, 15}, {8, "STEERER", 7, 16},
    {9, "RADIONAV", 8, 17},   {10, "PLANNER", 9, 18}, {11, "COMPUTE", 10, 19},
    {12, "IHM", 11, 20},      {13, "ACCUEIL", 15, -1}, {14, "FMGSSRV", 12, -1},
    {15, "MCDU2", 0, 22},     {50, "ACARS", 13, 50},  {51, "COM. GPR", 14, -1},
    {60, "FMGSCOM", 16, -1},  {101, "MCDU_V", 0, 2},  {102, "MCDU_P", 0, 3},
    {201, "FCU_V", 1, 5},     {202, "FCU_P", 1, 6},   {301, "MANET_V", 2, 21},
    {302, "SYSTEME", 2, 21},  {401, "PFD_WIN", 3, 8}, {501, "ND_WIN", 4, 11},
};

// The table entry of a module number, or null for a number outside the table.
inline constexpr const ModuleInfo* FindModule(int32_t number) {
  for (const ModuleInfo& m : kModuleTable)
    if (m.number == number) return &m;
  return nullptr;
}

// Log name of a number; any number outside the table logs as SYSTEME.
inline constexpr const char* ModuleLogName(int32_t number) {
  const ModuleInfo* m = FindModule(number);
  return m ? m->logName : "SYSTEME";
}

// Layout family of a number, -1 when it has none (0 and numbers outside the table).
inline constexpr int32_t ModuleFamily(int32_t number) {
  const ModuleInfo* m = FindModule(number);
  return m ? m->family : -1;
}

// Two-digit state-file number, -1 when the module has no state file.
inline constexpr int32_t ModuleStateFile(int32_t number) {
  const ModuleInfo* m = FindModule(number);
  return m ? m->stateFile : -1;
}

}  // namespace fmgs
