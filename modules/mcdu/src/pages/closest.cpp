// CLOSEST AIRPORTS with its EFOB/WIND page, and PREDICTIVE GPS. The lists,
// values and entries are PLANNER's; these handlers set the display states,
// the bearings (true, or magnetic brought into 0..360, with their flag) and
// the GPS availability lines.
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
  FreezePrompt(s, pl);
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
  } else {
    for (int32_t k = 0; k < computed; ++k) df[kApt[k].lIdent].lState = FIELD_DASHES_FIXED;
    if (load2) df[five.lIdent].lState = FIELD_EMPTY;
  }
  const bool fiveShown = df[five.lIdent].lState == FIELD_VALUE;
  if (PredValid(pl) && c.lValid == 1 && Phase(s) == PHASE_CRUISE) {
    for (int32_t k = 0; k < listed; ++k) df[kApt[k].lFuel].lState = FIELD_VALUE;
  } else {
    for (int32_t k = 0; k < computed; ++k) df[kApt[k].lFuel].lState = FIELD_DASHES_FIXED;
    if (load2) df[five.lFuel].lState = fiveShown ? FIELD_DASHES_FIXED : FIELD_EMPTY;
  }
  if (load2) {
    DataField& wind = df[five.lWind];
    if (!fiveShown) wind.lState = FIELD_EMPTY;
    else if (wind.lState == FIELD_EMPTY || wind.lState == FIELD_BLANK) wind.lState = FIELD_BRACKETS;
  }
  return -1;
}

// ---- PREDICTIVE GPS ----

namespace {

constexpr int32_t kTextDestLine = 0, kTextWptLine = 1;
constexpr int32_t kSats = 4;
constexpr char kAllAvailable[] = "Y  Y   Y  Y  Y   Y  Y";
constexpr char kUnknown[] = "-  -   -  -  -   -  -";
// The columns that turn to 'Y', from the ETA outwards, two at a time.
constexpr int32_t kStages[4][2] = {{10, 10}, {7, 13}, {3, 17}, {0, 20}};
constexpr int32_t kSatIds[kSats] = {PF_PredGpsDeselSat1, PF_PredGpsDeselSat2, PF_PredGpsDeselSat3,
                                    PF_PredGpsDeselSat4};

constexpr NavLine kPredLines[] = {
    {0, ".....PREDICTIVE.GPS.....", ".....BBBBBBBBBB.BBB....."},
    {1, "dest.................eta", "bbbb.................bbb"},
    {2, "........primary.........", "........bbbbbbb........."},
    {3, "-15.-10.-5.eta+5.+10.+15", "bbb.bbb.bb.bbbbb.bbb.bbb"},
    {5, "wpt..................eta", "bbb..................bbb"},
    {6, "........primary.........", "........bbbbbbb........."},
    {7, "-15.-10.-5.eta+5.+10.+15", "bbb.bbb.bb.bbbbb.bbb.bbb"},
    {9, "..deselected.satellites.", "..bbbbbbbbbb.bbbbbbbbbb."},
};

void SetSatStates(SPlanner& pl) {
  const PredGpsValues& g = pl.Fields.Pages.PredGps;
  const int32_t n = g.lCount < 0 ? 0 : g.lCount > kSats ? kSats : g.lCount;
  for (int32_t k = 0; k < kSats; ++k) {
    DataField& f = pl.Fields.df[kSatIds[k]];
    if (k < n) {
      f.lEntered = 1;
      f.lState = FIELD_VALUE;
    } else {
      f.lState = k == n ? FIELD_BRACKETS : FIELD_BLANK;
    }
  }
}

// The availability line of an ETA: text and state.
void AvailLine(McduState& s, int32_t k, const DataField& eta, const char* szText, int32_t lHidden) {
  if (eta.lState == FIELD_VALUE) {
    SetOwnText(s, k, szText);
    s.Own.Text[k].lState = FIELD_VALUE;
  } else {
    s.Own.Text[k].lState = lHidden;
  }
}

}  // namespace

void FillPredGps(const Catalog& cat) {
  SetNavLines(PAGE_PREDICTIVE_GPS, kPredLines, "");
  constexpr NavRow rows[] = {
      {3, 1, 2, MCDU_CYAN, -1, "####", kNavPlanner, PF_PredGpsDest},
      {3, 21, 1, MCDU_CYAN, 0, "####", kNavPlanner, PF_PredGpsDestEta},
      {7, 1, 2, MCDU_CYAN, -1, "#######", kNavPlanner, PF_PredGpsWpt},
      {7, 21, 1, MCDU_CYAN, 1, "####", kNavPlanner, PF_PredGpsWptEta},
      {11, 1, 2, MCDU_CYAN, -1, "##", kNavPlanner, PF_PredGpsDeselSat1},
      {11, 23, 2, MCDU_CYAN, -1, "##", kNavPlanner, PF_PredGpsDeselSat2},
      {13, 1, 2, MCDU_CYAN, -1, "##", kNavPlanner, PF_PredGpsDeselSat3},
      {13, 23, 2, MCDU_CYAN, -1, "##", kNavPlanner, PF_PredGpsDeselSat4},
      {5, 3, 2, MCDU_WHITE, -1, "#####################", kNavText, kTextDestLine},
      {9, 3, 2, MCDU_WHITE, -1, "#####################", kNavText, kTextWptLine},
  };
  BindNavRows(PAGE_PREDICTIVE_GPS, rows, cat);
  const NavRow wpt{0, 0, 0, 0, 2, nullptr, kNavWptEntry, 0};
  SetPageField(PAGE_PREDICTIVE_GPS, 10, 0, 0, 0, 0, 2, nullptr, NavField(wpt, cat));
  constexpr KeyRow keys[] = {{2, 1, 10}, {4, 1, 4}, {5, 1, 6}, {6, 1, 1}, {8, 1, 3}, {10, 1, 5}, {11, 1, 7}};
  BindNavKeys(PAGE_PREDICTIVE_GPS, keys);
  for (int32_t k = 0; k < 3; ++k) SetPageProc(PAGE_PREDICTIVE_GPS, k, k, Traite_PredGps);
}

int32_t InitPredGps(int32_t) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  DataField* df = pl.Fields.df;
  const FPLN& p = pl.PrimaryFPLN;
  PredGpsValues& g = pl.Fields.Pages.PredGps;
  const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
  if (s.links.pDatabase) s.links.pDatabase->lWptEntryMode[side] = 2;

  DataField& dest = df[PF_PredGpsDest];
  DataField& eta = df[PF_PredGpsDestEta];
  if (p.szTo[0]) {
    dest.lState = FIELD_GREEN;
    if (eta.lEntered == 1) {
      eta.lState = FIELD_VALUE;
    } else if (!PredValid(pl) ||
               (Phase(s) <= PHASE_PREFLIGHT && p.dTakeOffTime < 0.0 && p.lTimeCstrSet != 1)) {
      eta.lState = FIELD_BOXES;
    } else {
      g.dDestEta = p.dDestUtc;
      eta.lState = FIELD_VALUE;
    }
  } else {
    dest.lState = eta.lState = FIELD_DASHES_FIXED;
    eta.lEntered = 0;
  }
  AvailLine(s, kTextDestLine, eta, kAllAvailable, FIELD_EMPTY);

  DataField& wptEta = df[PF_PredGpsWptEta];
  if (g.szWpt[0]) {
    df[PF_PredGpsWpt].lState = FIELD_VALUE;
  } else {
    df[PF_PredGpsWpt].lState = FIELD_BRACKETS;
    wptEta.lState = FIELD_BLANK;
  }
  AvailLine(s, kTextWptLine, wptEta, kAllAvailable, FIELD_EMPTY);
  SetSatStates(pl);
  return -1;
}

int32_t Traite_PredGps(int32_t v) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  DataField* df = rec->Fields.df;
  const DataField* etas[2] = {&df[PF_PredGpsDestEta], &df[PF_PredGpsWptEta]};
  switch (v) {
    case 0: case 1:
      AvailLine(s, v, *etas[v], kUnknown, FIELD_BLANK);
      DispField(8 + v, 1);
      return -1;
    case 2: {
      const SDatabase* db = s.links.pDatabase;
      if (!db) return -1;
      const BddWptEntry& e = db->WptEntry[s.lMcduIndex == 1 ? 1 : 0];
      PredGpsValues& g = rec->Fields.Pages.PredGps;
      std::snprintf(g.szWpt, sizeof g.szWpt, "%.*s", static_cast<int>(sizeof g.szWpt - 1), e.szIdent);
      df[PF_PredGpsWpt].lState = FIELD_VALUE;
      df[PF_PredGpsWptEta].lState = FIELD_BOXES;
      DispField(2, 1);
      DispField(3, 1);
      return -1;
    }
    case 3:
      for (int32_t k = 0; k < 2; ++k) {
        if (s.Own.Text[k].lState != FIELD_VALUE) continue;
        char* t = s.Own.szText[k];
        if (std::strlen(t) < sizeof kUnknown - 1) continue;
        for (const auto& stage : kStages) {
          if (t[stage[0]] != '-' && t[stage[1]] != '-') continue;
          t[stage[0]] = t[stage[1]] = 'Y';
          break;
        }
        DispField(8 + k, 1);
      }
      return -1;
    case 4:
      for (int32_t k = 0; k < 2; ++k) {
        DataField& line = s.Own.Text[k];
        if (etas[k]->lState != FIELD_VALUE) {
          line.lState = FIELD_BLANK;
        } else if (line.lState == FIELD_BLANK || line.lState == FIELD_EMPTY) {
          SetOwnText(s, k, kUnknown);
          line.lState = FIELD_VALUE;
        }
      }
      return -1;
    default: return -2;
  }
}

int32_t ClrPredGps(int32_t slot) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return kResEntryRefused;
  SPlanner& pl = *rec;
  DataField* df = pl.Fields.df;
  PredGpsValues& g = pl.Fields.Pages.PredGps;
  switch (slot) {
    case 2:
      if (df[PF_PredGpsWpt].lState == FIELD_VALUE && g.szWpt[0]) {
        g.szWpt[0] = '\0';
        df[PF_PredGpsWpt].lState = FIELD_BRACKETS;
        df[PF_PredGpsWptEta].lState = FIELD_BLANK;
        s.Own.Text[kTextWptLine].lState = FIELD_BLANK;
        for (int32_t f : {2, 3, 9}) DispField(f, 1);
        return 0;
      }
      return kResNormalClear;
    case 6: case 8: return kResNormalClear;
    case 4: case 5: case 10: case 11: {
      // The satellite of the key's field: 5L 1, 5R 2, 6L 3, 6R 4.
      const int32_t line = slot == 4 ? 0 : slot == 10 ? 1 : slot == 5 ? 2 : 3;
      const int32_t n = g.lCount < 0 ? 0 : g.lCount > kSats ? kSats : g.lCount;
      if (line >= n) return kResEntryRefused;
      for (int32_t k = line; k + 1 < n; ++k) g.lDeselSat[k] = g.lDeselSat[k + 1];
      g.lDeselSat[n - 1] = -1;
      g.lCount = n - 1;
      SetSatStates(pl);
      for (int32_t f = 4; f <= 7; ++f) DispField(f, 1);
      return 0;
    }
    default: return kResEntryRefused;
  }
}

}  // namespace mcdu
