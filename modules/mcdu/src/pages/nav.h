// The navigation pages: RAD NAV, SELECTED NAVAIDS, PROG, POSITION MONITOR,
// the IRS and GPS monitors, CLOSEST AIRPORTS with EFOB/WIND and PREDICTIVE
// GPS. Their catalogue fill routines, and what their handlers share: the
// field rows that bind a page field to any owner, and small readers of the
// neighbours' words.
//
//   constexpr NavRow kRows[] = {{3, 1, 2, MCDU_CYAN, -1, "####", kNavText, 0}};
//   BindNavRows(PAGE_X, kRows, cat);
#pragma once
#include <cstdint>
#include <span>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "pages/rows.h"

namespace mcdu {

// Results the navigation handlers give beside 0 and 1014.
inline constexpr int32_t kResNormalClear = 1030;  // CLR: the descriptor's own clear
inline constexpr int32_t kResNotFound = 1020;     // DATABASE: no such navaid

// Who owns the descriptor a page field shows.
enum NavOwner : int32_t {
  kNavPlanner,   // PLANNER descriptor PF_<id>
  kNavText,      // the MCDU's text field id
  kNavPrompt,    // the MCDU's prompt field id
  kNavList,      // the MCDU's raw list line id
  kNavValue,     // the MCDU's value field V<id>
  kNavRadio,     // RADIONAV's descriptor RNF_<id> of this side
  kNavDesel,     // DATABASE's deselected-navaid descriptor id
  kNavWptEntry,  // DATABASE's waypoint-entry descriptor id of this side
  kNavReport,    // REPORT's own value descriptor id
  kNavNone,      // not drawn
};

struct NavRow {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  NavOwner eOwner;
  int32_t lId;
};

// The descriptor of a row (null while its owner is absent).
DataField* NavField(const NavRow& r, const Catalog& cat);
// Binds the rows to page fields first, first+1, ... in order.
void BindNavRows(int32_t lPage, std::span<const NavRow> rows, const Catalog& cat, int32_t first = 0);
// Sets one line-select action a row: slot, type, value.
void BindNavKeys(int32_t lPage, std::span<const KeyRow> keys);

// A static line of a page built in code; '.' stands for an empty cell.
struct NavLine {
  int32_t lLine;  // 0..13
  const char* szText;
  const char* szAttr;
};
void SetNavLines(int32_t lPage, std::span<const NavLine> lines, const char* szGlyphs);

// Small shared readers and writers.
void SetOwnText(McduState& s, int32_t k, const char* szText);
// Raw list line k set to 24 blanks of one colour.
void ClearListLine(McduState& s, int32_t k, int32_t lColour);
// PLANNER's position-valid word is 1 (the IRS are aligned).
bool PositionValid(const McduState& s);
// The FM side of this MCDU: the pilot side unless both, else the MCDU's own.
int32_t FmSide(const McduState& s);
// A bearing brought into 0..360 by adding or subtracting 360 once.
double Wrap360(double dDeg);
int32_t HostGps(const McduState& s);
int32_t HostLoad(const McduState& s);
int32_t Phase(const McduState& s);
// The time of day in minutes, for format 13.
double MinutesOfDay(const McduState& s);

// Catalogue fill routines.
void FillRadNav(const Catalog& cat);
void FillSelNavaids(const Catalog& cat);
void FillPosMonitor(const Catalog& cat);
void FillGpsMonitor(const Catalog& cat);
void FillIrsMonitor(const Catalog& cat);
void FillIrsDetail(const Catalog& cat);
void FillProg(const Catalog& cat);
void FillReport(const Catalog& cat);
void FillClosestApt(const Catalog& cat);
void FillClosestAptWind(const Catalog& cat);
void FillPredGps(const Catalog& cat);

}  // namespace mcdu
