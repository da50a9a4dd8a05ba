// PREDICTIVE GPS: the predicted GPS availability at the destination and at
// a waypoint the pilot chooses, around their arrival times. The values and
// entries are PLANNER's; these handlers set the display states and the
// availability lines, which prediction refreshes fill from the ETA outwards.
#include <cstdio>
#include <cstring>

#include "mcdu/handlers.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// The destination and waypoint descriptors: the A320 table names them by
// their keys.
#ifdef FMGS_EDITION_A320
constexpr int32_t kPfDest = PF_PredictiveGps1L, kPfWpt = PF_PredictiveGps3L;
#else
constexpr int32_t kPfDest = PF_PredGpsDest, kPfWpt = PF_PredGpsWpt;
#endif

// These numbers also index the ETA array in Traite_PredGps, and adding 8 gives the page field that
// shows the line. The three orders must stay in step.
constexpr int32_t kTextDestLine = 0, kTextWptLine = 1;
constexpr int32_t kSats = 4;
constexpr char kAllAvailable[] = "Y  Y   Y  Y  Y   Y  Y";
// Both texts are 21 characters long with marks at offsets 0, 3, 7, 10, 13, 17 and 20, one for each
// heading from -15 to +15. kStages relies on these offsets.
constexpr char kUnknown[] = "-  -   -  -  -   -  -";
// The columns that turn to 'Y', from the ETA outwards, two at a time.
constexpr int32_t kStages[4][2] = {{10, 10}, {7, 13}, {3, 17}, {0, 20}};
constexpr int32_t kSatIds[kSats] = {PF_PredGpsDeselSat1, PF_PredGpsDeselSat2, PF_PredGpsDeselSat3,
                                    PF_PredGpsDeselSat4};

#ifndef FMGS_EDITION_A320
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
#endif

bool PredValid(const SPlanner& pl) { return pl.PrimaryFPLN.lPredValid == 1; }

// Entries fill the slots from the front, the next free slot offers brackets and later ones are
// blank. With lCount 2, slots 1 and 2 show values, slot 3 brackets and slot 4 nothing; with 4
// there are no brackets. A count outside 0 to 4 is clamped first.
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
  // The text is written only when the ETA has a value; otherwise just the state changes and the
  // old text stays in the buffer.
  if (eta.lState == FIELD_VALUE) {
    SetOwnText(s, k, szText);
    s.Own.Text[k].lState = FIELD_VALUE;
  } else {
    s.Own.Text[k].lState = lHidden;
  }
}

}  // namespace

#ifndef FMGS_EDITION_A320
void FillPredGps(const Catalog& cat) {
  SetNavLines(PAGE_PREDICTIVE_GPS, kPredLines, "");
  // The position of a row is the field number that the handlers pass to DispField, so reordering
  // rows means changing those calls too. For example, 4 to 7 are the satellites and 8 and 9 the
  // availability lines.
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
  // Each row ties a key slot, first number, to a field, last number. Slots 4, 10, 5 and 11 reach
  // satellites 1 to 4, the same mapping that ClrPredGps decodes.
  constexpr KeyRow keys[] = {{2, 1, 10}, {4, 1, 4}, {5, 1, 6}, {6, 1, 1}, {8, 1, 3}, {10, 1, 5}, {11, 1, 7}};
  BindNavKeys(PAGE_PREDICTIVE_GPS, keys);
  for (int32_t k = 0; k < 3; ++k) SetPageProc(PAGE_PREDICTIVE_GPS, k, k, Traite_PredGps);
}

#endif

// Sets the states afresh from PLANNER's data. Each ETA state must be settled before its AvailLine
// call, which reads it.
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

  DataField& dest = df[kPfDest];
  DataField& eta = df[PF_PredGpsDestEta];
  if (p.szTo[0]) {
    dest.lState = FIELD_GREEN;
    // An ETA the pilot entered wins over the prediction and is not overwritten.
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
    // Dropping the entered mark lets a later destination take its predicted ETA.
    eta.lEntered = 0;
  }
  // On opening the page a known ETA shows the full line at once; the dashes and gradual filling
  // follow a new entry.
  AvailLine(s, kTextDestLine, eta, kAllAvailable, FIELD_EMPTY);

  DataField& wptEta = df[PF_PredGpsWptEta];
  if (g.szWpt[0]) {
    df[kPfWpt].lState = FIELD_VALUE;
  } else {
    df[kPfWpt].lState = FIELD_BRACKETS;
    // Without a waypoint its ETA is blank; with one, the ETA keeps the state it already had.
    wptEta.lState = FIELD_BLANK;
  }
  AvailLine(s, kTextWptLine, wptEta, kAllAvailable, FIELD_EMPTY);
  SetSatStates(pl);
  return -1;
}

// Cases 0 and 1 follow an ETA entry and case 2 a waypoint entry, as bound in FillPredGps. Case 3
// advances the availability lines by one stage, and case 4 brings them back in line with the ETA
// states.
int32_t Traite_PredGps(int32_t v) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  DataField* df = rec->Fields.df;
  const DataField* etas[2] = {&df[PF_PredGpsDestEta], &df[PF_PredGpsWptEta]};
  switch (v) {
    case 0: case 1:
      // Restarts the line with dashes, which case 3 then replaces.
      AvailLine(s, v, *etas[v], kUnknown, FIELD_BLANK);
      DispField(8 + v, 1);
      return -1;
    case 2: {
      const SDatabase* db = s.links.pDatabase;
      if (!db) return -1;
      const BddWptEntry& e = db->WptEntry[s.lMcduIndex == 1 ? 1 : 0];
      PredGpsValues& g = rec->Fields.Pages.PredGps;
      std::snprintf(g.szWpt, sizeof g.szWpt, "%.*s", static_cast<int>(sizeof g.szWpt - 1), e.szIdent);
      df[kPfWpt].lState = FIELD_VALUE;
      // The new waypoint has no ETA yet, so boxes ask for one.
      df[PF_PredGpsWptEta].lState = FIELD_BOXES;
      DispField(2, 1);
      DispField(3, 1);
      return -1;
    }
    case 3:
      for (int32_t k = 0; k < 2; ++k) {
        if (s.Own.Text[k].lState != FIELD_VALUE) continue;
        char* t = s.Own.szText[k];
        // The stages write up to offset 20, so a shorter text is skipped.
        if (std::strlen(t) < sizeof kUnknown - 1) continue;
        // The first stage that still has a dash is filled, then the loop stops. From all dashes,
        // the first call sets the ETA column, the second -5 and +5, and the fourth completes the
        // line; further calls change nothing.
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

// Returns 0 when something was cleared here, kResNormalClear to leave the clear to the caller, or
// kResEntryRefused.
int32_t ClrPredGps(int32_t slot) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return kResEntryRefused;
  SPlanner& pl = *rec;
  DataField* df = pl.Fields.df;
  PredGpsValues& g = pl.Fields.Pages.PredGps;
  switch (slot) {
    case 2:
      if (df[kPfWpt].lState == FIELD_VALUE && g.szWpt[0]) {
        g.szWpt[0] = '\0';
        df[kPfWpt].lState = FIELD_BRACKETS;
        df[PF_PredGpsWptEta].lState = FIELD_BLANK;
        s.Own.Text[kTextWptLine].lState = FIELD_BLANK;
        // The waypoint, its ETA and its availability line go together.
        for (int32_t f : {2, 3, 9}) DispField(f, 1);
        return 0;
      }
      return kResNormalClear;
    case 6: case 8: return kResNormalClear;
    case 4: case 5: case 10: case 11: {
      // The satellite of the key's field: 5L 1, 5R 2, 6L 3, 6R 4.
      const int32_t line = slot == 4 ? 0 : slot == 10 ? 1 : slot == 5 ? 2 : 3;
      const int32_t n = g.lCount < 0 ? 0 : g.lCount > kSats ? kSats : g.lCount;
      // Slots showing brackets or blanks hold nothing to clear. Past this check n is at least 1,
      // so n - 1 is a valid index.
      if (line >= n) return kResEntryRefused;
      // Later satellites move up to keep the list without gaps: clearing the second of 5, 12, 20
      // leaves 5, 20, -1 and a count of 2. That is why the four fields are redrawn.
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
