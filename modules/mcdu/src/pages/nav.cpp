// What the navigation pages share: binding a page field to any owner's
// descriptor, and the neighbours' words they all read.
#include <cstdio>
#include <cstring>

#include "pages/nav.h"
#include "pages/rows.h"

namespace mcdu {

// Resolves the rows of the navigation pages to the descriptors behind them and writes lines,
// fields and keys into the page catalogue, with small null-tolerant readers for the neighbours'
// words. BindNavRows asks NavField for each row's descriptor; a null comes back while the owner is
// absent and is passed on to the page field. The row's id is used as an array index without a
// range check, so the tables must hold valid ids.
DataField* NavField(const NavRow& r, const Catalog& cat) {
  McduState& s = State();
  const int32_t side = cat.lSide;
  switch (r.eOwner) {
    case kNavPlanner: return cat.pPlanner ? &cat.pPlanner->Fields.df[r.lId] : nullptr;
    case kNavText: return &s.Own.Text[r.lId];
    case kNavPrompt: return &s.Own.Prompt[r.lId];
    case kNavList: return &s.Own.List[r.lId];
    case kNavValue: return &s.Own.Value[r.lId];
    case kNavRadio: return s.links.pRadioNav ? &s.links.pRadioNav->df[side][r.lId] : nullptr;
    case kNavDesel: return cat.pDatabase ? &cat.pDatabase->dfDeselNavaid[r.lId] : nullptr;
    case kNavWptEntry: return cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, r.lId, side) : nullptr;
    case kNavReport: return &s.Nav.ReportField[r.lId];
    case kNavNone: return nullptr;
  }
  return nullptr;
}

void BindNavRows(int32_t lPage, std::span<const NavRow> rows, const Catalog& cat, int32_t first) {
  // Row k becomes field first + k, so a second table can follow the first: ten rows from field 1
  // are continued from field 11.
  for (int32_t k = 0; k < static_cast<int32_t>(rows.size()); ++k) {
    const NavRow& r = rows[k];
    SetPageField(lPage, first + k, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, NavField(r, cat));
  }
}

void BindNavKeys(int32_t lPage, std::span<const KeyRow> keys) {
  for (const KeyRow& k : keys) SetLskAction(lPage, k.lSlot, k.lType, k.lValue);
}

void SetNavLines(int32_t lPage, std::span<const NavLine> lines, const char* szGlyphs) {
  for (const NavLine& l : lines) {
    // Zero-filled buffers end a line shorter than 24 columns; longer ones are cut at 24.
    char text[kColumns + 1] = {}, attr[kColumns + 1] = {};
    for (int32_t k = 0; k < kColumns && l.szText[k]; ++k) text[k] = l.szText[k] == '.' ? '\xB7' : l.szText[k];
    for (int32_t k = 0; k < kColumns && l.szAttr[k]; ++k) attr[k] = l.szAttr[k] == '.' ? '\xB7' : l.szAttr[k];
    SetPageLine(lPage, l.lLine, text, attr, szGlyphs);
  }
}

void SetOwnText(McduState& s, int32_t k, const char* szText) {
  // A text longer than the field's buffer is cut. The field's state is left alone, so the caller
  // sets that itself.
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", szText);
}

void ClearListLine(McduState& s, int32_t k, int32_t lColour) {
  char* line = s.Own.ListBuffer[k];
  std::memset(line, ' ', kColumns);
  // The second half of a raw line holds one attribute byte a column, here the colour. No
  // terminator is written.
  std::memset(line + kColumns, lColour, kColumns);
}

bool PositionValid(const McduState& s) {
  // Without PLANNER, or with any word other than 1, the position counts as not valid.
  return s.links.pPlanner && s.links.pPlanner->Fields.Pages.lIrsAligned == 1;
}

int32_t FmSide(const McduState& s) {
  const int32_t pilot = s.pHost ? s.pHost->lPilotSide : 0;
  if (pilot == 0 || pilot == 1) return pilot;
  return s.lMcduIndex == 1 ? 1 : 0;
}

double Wrap360(double dDeg) {
  if (dDeg >= 360.0) return dDeg - 360.0;
  if (dDeg < 0.0) return dDeg + 360.0;
  return dDeg;
}

int32_t HostGps(const McduState& s) { return s.pHost ? s.pHost->lGps : 0; }
int32_t HostLoad(const McduState& s) { return s.pHost ? s.pHost->lFmgsLoad : 0; }
int32_t Phase(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lPhase : 0; }
// Whole minutes by integer division: 3599 seconds give 59.
double MinutesOfDay(const McduState& s) { return s.pHost ? s.pHost->lSecOfDay / 60 : 0; }

}  // namespace mcdu
