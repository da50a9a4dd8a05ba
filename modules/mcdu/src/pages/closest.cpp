// CLOSEST AIRPORTS with its EFOB/WIND page. The lists, values and entries
// are PLANNER's; these handlers set the display states and the bearings
// (true, or magnetic brought into 0..360, with their flag).
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/handlers.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr int32_t kAptLines = 5;           // airport lines; the fifth is the pilot's from load 2
constexpr int32_t kTextFreeze = 0, kTextTime = 1;
constexpr int32_t kPromptFrozen = 1, kPromptEfobWind = 2;
constexpr int32_t kFieldFrozen = 20, kFieldFreeze = 22;

struct AptIds {
  int32_t lIdent, lBrg, lDist, lTime, lFuel, lWind;
};
constexpr AptIds kApt[kAptLines] = {
    {PF_ClosestAptIdent1, PF_ClosestAptBrg1, PF_ClosestAptDist1, PF_ClosestAptTime1, PF_ClosestAptFuel1,
     PF_ClosestAptWind1},
    {PF_ClosestAptIdent2, PF_ClosestAptBrg2, PF_ClosestAptDist2, PF_ClosestAptTime2, PF_ClosestAptFuel2,
     PF_ClosestAptWind2},
    {PF_ClosestAptIdent3, PF_ClosestAptBrg3, PF_ClosestAptDist3, PF_ClosestAptTime3, PF_ClosestAptFuel3,
     PF_ClosestAptWind3},
    {PF_ClosestAptIdent4, PF_ClosestAptBrg4, PF_ClosestAptDist4, PF_ClosestAptTime4, PF_ClosestAptFuel4,
     PF_ClosestAptWind4},
    {PF_ClosestAptIdent5, PF_ClosestAptBrg5, PF_ClosestAptDist5, PF_ClosestAptTime5, PF_ClosestAptFuel5,
     PF_ClosestAptWind5},
};

int32_t Computed(const McduState& s) { return HostLoad(s) < 2 ? kAptLines : kAptLines - 1; }
int32_t Listed(const ClosestAptTable& c) {
  return c.lNbLines < 0 ? 0 : c.lNbLines > kAptLines ? kAptLines : c.lNbLines;
}
bool PredValid(const SPlanner& pl) { return pl.PrimaryFPLN.lPredValid == 1; }

// The time title: TIME before take-off with neither a take-off time nor a
// time constraint.
void TimeLabel(McduState& s, const SPlanner& pl) {
  const FPLN& p = pl.PrimaryFPLN;
  const bool time = Phase(s) == PHASE_PREFLIGHT && p.dTakeOffTime < 0.0 && p.lTimeCstrSet == 0;
  SetOwnText(s, kTextTime, time ? "TIME" : " UTC");
  s.Own.Text[kTextTime].lState = FIELD_VALUE;
}

void Bearings(McduState& s, SPlanner& pl) {
  ClosestAptTable& c = pl.Fields.Pages.Closest;
  const SSteerer* st = s.links.pSteerer;
  const bool trueRef = st && st->lTrueRef == 1;
  for (int32_t k = 0; k < kAptLines; ++k) {
    BddBearing& b = c.Brg[k];
    b.dDeg = trueRef ? c.dBrg[k] : Wrap360(c.dBrg[k] - (st ? st->dMagVar : 0.0));
    b.lMagnetic = trueRef ? 0 : 1;
  }
}

// The line's ident, bearing and distance states.
void LineStates(SPlanner& pl, int32_t k, int32_t lState) {
  pl.Fields.df[kApt[k].lIdent].lState = lState;
  pl.Fields.df[kApt[k].lDist].lState = lState;
  pl.Fields.df[kApt[k].lBrg].lState = lState;
}

void FreezePrompt(McduState& s, const SPlanner& pl) {
  DataField& text = s.Own.Text[kTextFreeze];
  DataField& frozen = s.Own.Prompt[kPromptFrozen];
  if (!PositionValid(s)) {
    text.lState = frozen.lState = FIELD_BLANK;
    return;
  }
  const bool isFrozen = pl.Fields.Pages.Closest.lFrozen == 1;
  SetOwnText(s, kTextFreeze, isFrozen ? "\x12UNFREEZE" : "\x12" "FREEZE");
  text.lState = FIELD_VALUE;
  frozen.lState = isFrozen ? FIELD_VALUE : FIELD_BLANK;
}

// Steps 1-4 of the page's entry; a refresh sets only the listed lines and
// leaves line 5's brackets alone.
void ClosestStates(McduState& s, SPlanner& pl, bool bRefresh) {
  const ClosestAptTable& c = pl.Fields.Pages.Closest;
  DataField* df = pl.Fields.df;
  const int32_t listed = Listed(c), computed = Computed(s);
  const bool load2 = HostLoad(s) > 1;
  TimeLabel(s, pl);
  Bearings(s, pl);
  if (c.lValid == 1) {
    for (int32_t k = 0; k < listed; ++k) LineStates(pl, k, FIELD_VALUE);
    if (!bRefresh) {
      for (int32_t k = listed; k < computed; ++k) LineStates(pl, k, FIELD_EMPTY);
      if (listed < kAptLines) df[kApt[kAptLines - 1].lIdent].lState = FIELD_BRACKETS;
    }
    s.Own.Prompt[kPromptEfobWind].lState = FIELD_VALUE;
  } else {
    for (int32_t k = 0; k < computed; ++k) LineStates(pl, k, FIELD_DASHES_FIXED);
    if (load2 && !bRefresh) df[kApt[kAptLines - 1].lIdent].lState = FIELD_BLANK;
    s.Own.Prompt[kPromptEfobWind].lState = FIELD_BLANK;
  }
  if (PredValid(pl) && c.lValid == 1 && Phase(s) == PHASE_CRUISE) {
    for (int32_t k = 0; k < listed; ++k) df[kApt[k].lTime].lState = FIELD_VALUE;
  } else {
    for (int32_t k = 0; k < computed; ++k) df[kApt[k].lTime].lState = FIELD_DASHES_FIXED;
    if (load2) {
      const AptIds& five = kApt[kAptLines - 1];
      df[five.lBrg].lState = df[five.lDist].lState = df[five.lTime].lState = FIELD_BLANK;
    }
  }
  // A computed line past a valid list has no airport: no time either.
  if (c.lValid == 1)
    for (int32_t k = listed; k < computed; ++k) df[kApt[k].lTime].lState = FIELD_EMPTY;
  FreezePrompt(s, pl);
  // EFOB/WIND hides the wind of a line without an airport; PLANNER reads a
  // wind in brackets as "the aircraft's wind", so every wind not entered is
  // back in brackets here, where the list is unfrozen and the pilot's
  // airport entered.
  for (const AptIds& a : kApt)
    if (df[a.lWind].lState == FIELD_EMPTY) df[a.lWind].lState = FIELD_BRACKETS;
}

}  // namespace

void FillClosestApt(const Catalog& cat) {
  NavRow rows[24] = {};
  for (int32_t k = 0; k < kAptLines; ++k) {
    const int32_t line = 3 + 2 * k;
    const bool pilot = k == kAptLines - 1 && cat.bLoad2;
    rows[4 * k] = NavRow{line, 1, 2, pilot ? MCDU_CYAN : MCDU_GREEN, -1, "####", kNavPlanner, kApt[k].lIdent};
    rows[4 * k + 1] = NavRow{line, 9, 2, MCDU_GREEN, -1, "@@@\x17 ", kNavPlanner, kApt[k].lBrg};
    rows[4 * k + 2] = NavRow{line, 15, 2, MCDU_GREEN, -1, "####", kNavPlanner, kApt[k].lDist};
    rows[4 * k + 3] = NavRow{line, 21, 2, MCDU_GREEN, -1, "####", kNavPlanner, kApt[k].lTime};
  }
  rows[20] = NavRow{12, 8, 1, MCDU_WHITE, -1, "LIST FROZEN", kNavPrompt, kPromptFrozen};
  rows[21] = NavRow{13, 15, 2, MCDU_WHITE, -1, "EFOB/WIND>", kNavPrompt, kPromptEfobWind};
  rows[22] = NavRow{13, 1, 2, MCDU_CYAN, -1, "#########", kNavText, kTextFreeze};
  rows[23] = NavRow{2, 21, 1, MCDU_WHITE, -1, "####", kNavText, kTextTime};
  BindNavRows(PAGE_CLOSEST_AIRPORTS, rows, cat);
  constexpr KeyRow keys[] = {{5, 9, 0}, {11, 9, 1}};
  BindNavKeys(PAGE_CLOSEST_AIRPORTS, keys);
  if (cat.bLoad2) SetLskAction(PAGE_CLOSEST_AIRPORTS, 4, 1, 16);
  SetPageProc(PAGE_CLOSEST_AIRPORTS, 0, 1, Traite_ClosestApt);
  SetPageProc(PAGE_CLOSEST_AIRPORTS, 1, 2, Traite_ClosestApt);
}

int32_t InitClosestApt(int32_t) {
  McduState& s = State();
  if (!s.links.pPlanner) return -1;
  ClosestStates(s, *s.links.pPlanner, false);
  return -1;
}

int32_t Traite_ClosestApt(int32_t v) {
  McduState& s = State();
  if (!s.links.pPlanner) return -1;
  SPlanner& pl = *s.links.pPlanner;
  ClosestAptTable& c = pl.Fields.Pages.Closest;
  switch (v) {
    case 0: ClosestStates(s, pl, true); return -1;
    case 1:
      if (PositionValid(s)) {
        c.lFrozen = c.lFrozen == 1 ? 0 : 1;
        FreezePrompt(s, pl);
        DispField(kFieldFrozen, 1);
      } else {
        s.Own.Text[kTextFreeze].lState = FIELD_BLANK;
      }
      DispField(kFieldFreeze, 1);
      return -1;
    case 2:
      if (!PositionValid(s)) return -1;
      c.lFrozen = 1;
      return PAGE_CLOSEST_AIRPORTS_WIND;
    default: return -2;
  }
}

void FillClosestAptWind(const Catalog& cat) {
  NavRow rows[15] = {};
  for (int32_t k = 0; k < kAptLines; ++k) {
    const int32_t line = 3 + 2 * k;
    rows[3 * k] = NavRow{line, 1, 2, MCDU_GREEN, -1, "####", kNavPlanner, kApt[k].lIdent};
    rows[3 * k + 1] = NavRow{line, 8, 2, MCDU_GREEN, -1, "###.#", kNavPlanner, kApt[k].lFuel};
    rows[3 * k + 2] = NavRow{line, 20, 2, MCDU_CYAN, -1, "##@@@", kNavPlanner, kApt[k].lWind};
  }
  BindNavRows(PAGE_CLOSEST_AIRPORTS_WIND, rows, cat);
  constexpr KeyRow keys[] = {{5, 2, -1}, {6, 1, 2}, {7, 1, 5}, {8, 1, 8}, {9, 1, 11}, {10, 1, 14}};
  BindNavKeys(PAGE_CLOSEST_AIRPORTS_WIND, keys);
}

int32_t InitClosestAptWind(int32_t) {
  McduState& s = State();
  if (!s.links.pPlanner) return -1;
  SPlanner& pl = *s.links.pPlanner;
  DataField* df = pl.Fields.df;
  const ClosestAptTable& c = pl.Fields.Pages.Closest;
  const int32_t listed = Listed(c), computed = Computed(s);
  const bool load2 = HostLoad(s) > 1;
  const AptIds& five = kApt[kAptLines - 1];
  if (c.lValid == 1) {
    for (int32_t k = 0; k < kAptLines; ++k) df[kApt[k].lIdent].lState = k < listed ? FIELD_VALUE : FIELD_EMPTY;
    // A line past the list has no airport: no EFOB and no wind to enter
    // (a wind typed there would go to whichever airport takes the line
    // later). A listed line's wind hidden before shows its brackets again.
    for (int32_t k = 0; k < computed; ++k) {
      DataField& wind = df[kApt[k].lWind];
      if (k >= listed) {
        df[kApt[k].lFuel].lState = FIELD_EMPTY;
        if (wind.lState != FIELD_VALUE) wind.lState = FIELD_EMPTY;
      } else if (wind.lState == FIELD_EMPTY) {
        wind.lState = FIELD_BRACKETS;
      }
    }
  } else {
    for (int32_t k = 0; k < computed; ++k) df[kApt[k].lIdent].lState = FIELD_DASHES_FIXED;
    if (load2) df[five.lIdent].lState = FIELD_EMPTY;
  }
  const bool fiveShown = df[five.lIdent].lState == FIELD_VALUE;
  if (PredValid(pl) && c.lValid == 1 && Phase(s) == PHASE_CRUISE) {
    for (int32_t k = 0; k < listed; ++k) df[kApt[k].lFuel].lState = FIELD_VALUE;
  } else {
    for (int32_t k = 0; k < computed; ++k)
      if (c.lValid != 1 || k < listed) df[kApt[k].lFuel].lState = FIELD_DASHES_FIXED;
    if (load2) df[five.lFuel].lState = fiveShown ? FIELD_DASHES_FIXED : FIELD_EMPTY;
  }
  if (load2) {
    DataField& wind = df[five.lWind];
    if (!fiveShown) wind.lState = FIELD_EMPTY;
    else if (wind.lState == FIELD_EMPTY || wind.lState == FIELD_BLANK) wind.lState = FIELD_BRACKETS;
  }
  return -1;
}

}  // namespace mcdu
