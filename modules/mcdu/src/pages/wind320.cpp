// The A320 wind pages and the INIT B label: HISTORY WIND (page 2) with its
// labels and INSERT*, PERF DES FORECAST's fields (page 10), and the "BLOCK"
// label of INIT B, and the forecast's entry check. The labels are MCDU text fields shown (8) or blanked (5)
// by the words PLANNER keeps in its record (Fields.Words).
#include <cstdio>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "records/steerer.h"

namespace mcdu {
namespace {

// HISTORY WIND: field 0 "HISTORY", 1-5 the "CRZ FL" labels of lines 1-5,
// 6 "INSERT*", then direction, speed and flight level of each line.
constexpr int32_t kHistory = 0, kCrzFl1 = 1, kInsert = 6, kFirstLine = 7, kHistLines = 5;
// InsertHistWind320 values: after a speed entry, 6R INSERT*.
constexpr int32_t kAfterSpeed = 1, kInsertStar = 2;
// INIT B: the "BLOCK" label.
constexpr int32_t kInitBBlockLabel = 16;
constexpr char kDeg = '\x17';

constexpr PlannerField kHistDir[kHistLines] = {PF_HistWindDir1_320, PF_HistWindDir2_320, PF_HistWindDir3_320,
                                               PF_HistWindDir4_320, PF_HistWindDir5_320};
constexpr PlannerField kHistSpd[kHistLines] = {PF_HistWindSpd1_320, PF_HistWindSpd2_320, PF_HistWindSpd3_320,
                                               PF_HistWindSpd4_320, PF_HistWindSpd5_320};
constexpr PlannerField kHistFl[kHistLines] = {PF_HistoryWindLine1FlightLevel, PF_HistoryWindLine2FlightLevel,
                                              PF_HistoryWindLine3FlightLevel, PF_HistoryWindLine4FlightLevel,
                                              PF_HistoryWindLine5FlightLevel};
constexpr PlannerField kDesDir[4] = {PF_DesWindDir1_320, PF_DesWindDir2_320, PF_DesWindDir3_320,
                                     PF_DesWindDir4_320};
constexpr PlannerField kDesSpd[4] = {PF_DesWindSpd320, PF_DesWindSpd320_2, PF_DesWindSpd320_3,
                                     PF_DesWindSpd320_4};
constexpr PlannerField kDesAlt[4] = {PF_DesWindAlt1_320, PF_DesWindAlt2_320, PF_DesWindAlt3_320,
                                     PF_DesWindAlt4_320};

DataField* Df(const Catalog& cat, PlannerField f) { return cat.pPlanner ? &cat.pPlanner->Fields.df[f] : nullptr; }

// The data field of a page's field k, null when not bound.
DataField* PageField(int32_t lPage, int32_t k) {
  SMcduPage& p = State().Pages[lPage];
  return p.pField && k >= 0 && k < p.lNbField ? p.pField[k].pDataField : nullptr;
}
void Label(int32_t lPage, int32_t k, bool bShown) {
  if (DataField* f = PageField(lPage, k)) f->lState = bShown ? FIELD_VALUE : FIELD_BLANK;
}

}  // namespace

void FillHistWind320(const Catalog& cat) {
  McduState& s = State();
  SetPageField(PAGE_WIND, kHistory, 2, 3, 1, MCDU_WHITE, -1, "HISTORY", &s.Own.Prompt[kHistory]);
  for (int32_t k = 0; k < kHistLines; ++k)
    SetPageField(PAGE_WIND, kCrzFl1 + k, 1, 10, 2 + 2 * k, MCDU_WHITE, -1, "CRZ FL", &s.Own.Prompt[kCrzFl1 + k]);
  SetPageField(PAGE_WIND, kInsert, 2, 18, 13, MCDU_AMBER, -1, "INSERT*", &s.Own.Prompt[kInsert]);
  const char kDirMask[] = {'@', '@', '@', kDeg, '/', '\0'};
  for (int32_t k = 0; k < kHistLines; ++k) {
    const int32_t line = 3 + 2 * k, f = kFirstLine + 3 * k;
    SetPageField(PAGE_WIND, f, 1, 1, line, MCDU_CYAN, -1, kDirMask, Df(cat, kHistDir[k]));
    SetPageField(PAGE_WIND, f + 1, 1, 6, line, MCDU_CYAN, 0, "@@@", Df(cat, kHistSpd[k]));
    SetPageField(PAGE_WIND, f + 2, 1, 11, line, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", Df(cat, kHistFl[k]));
  }
  SetPageProc(PAGE_WIND, 0, kAfterSpeed, InsertHistWind320);
  SetPageProc(PAGE_WIND, 1, kInsertStar, InsertHistWind320);
}

void FillDesForecast320(const Catalog& cat) {
  SetPageField(PAGE_PERF_DES_FORECAST, 0, 1, 21, 5, MCDU_CYAN, -1, "####", Df(cat, PF_PerfCrzDesCabinRate));
  const char kDirMask[] = {'@', '@', '@', kDeg, '/', '\0'};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t line = 3 + 2 * k, f = 1 + 3 * k;
    SetPageField(PAGE_PERF_DES_FORECAST, f, 2, 1, line, MCDU_CYAN, -1, kDirMask, Df(cat, kDesDir[k]));
    SetPageField(PAGE_PERF_DES_FORECAST, f + 1, 2, 6, line, MCDU_CYAN, -1, "@@@/", Df(cat, kDesSpd[k]));
    SetPageField(PAGE_PERF_DES_FORECAST, f + 2, 2, 10, line, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3\xA3",
                 Df(cat, kDesAlt[k]));
  }
}

int32_t InitHistWind320(int32_t) {
  const SPlanner* pl = State().links.pPlanner;
  Label(PAGE_WIND, kHistory, false);
  for (int32_t k = 0; k < kHistLines; ++k) Label(PAGE_WIND, kCrzFl1 + k, false);
  Label(PAGE_WIND, kInsert, false);
  if (!pl) return -1;
  const A320PageWords& w = pl->Fields.Words;
  if (w.lHistShown == 1) Label(PAGE_WIND, kHistory, true);
  if (w.lHistCurLine >= 0 && w.lHistCurLine < kHistLines) Label(PAGE_WIND, kCrzFl1 + w.lHistCurLine, true);
  if (w.lHistInserted != 1) Label(PAGE_WIND, kInsert, true);
  return -1;
}

int32_t InsertHistWind320(int32_t lValue) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  A320PageWords& w = pl->Fields.Words;
  if (lValue == kAfterSpeed) {
    if (w.lHistShown == 0) {
      Label(PAGE_WIND, kHistory, false);
      DispField(kHistory, 1);
    }
    return -1;
  }
  if (lValue != kInsertStar) return -1;
  if (w.lHistInserted == 1) {
    AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_NOT_ALLOWED, 1);
    return -1;
  }
  w.lHistInserted = 1;
  w.lHistShown = 0;
  // The cruise line's wind, once its level is shown, is the cruise wind
  // FUEL PRED 5R shows.
  const int32_t cur = w.lHistCurLine;
  if (cur >= 0 && cur < kHistLines && pl->Fields.df[kHistFl[cur]].lState == FIELD_VALUE) {
    const WindLevel& l = pl->Fields.Pages.HistoryWind[cur];
    pl->Fields.Values.FuelPredWindDir5R = l.lDir;
    pl->Fields.Values.FuelPredWindSpd5R = l.lSpd;
  }
  const SSteerer* st = s.links.pSteerer;
  if (st && st->lPhase == PHASE_PREFLIGHT) return PAGE_INIT_A;
  Label(PAGE_WIND, kHistory, false);
  Label(PAGE_WIND, kInsert, false);
  DispField(kHistory, 1);
  DispField(kInsert, 1);
  return -1;
}

// The wind pages' entry check, on PERF DES FORECAST's lines: a wind without its altitude (two parts)
// needs a line whose altitude is already shown.
int32_t ChkCrzWind(int32_t lSlot) {
  const SPlanner* pl = State().links.pPlanner;
  if (!pl || lSlot < 0 || lSlot >= 4 || State().lPartsCount == 3) return -1;
  return pl->Fields.df[kDesAlt[lSlot]].lState == FIELD_VALUE ? -1 : MCDU_MSG_FORMAT_ERROR;
}

int32_t DispInitBFirstField(int32_t) {
  const SPlanner* pl = State().links.pPlanner;
  Label(PAGE_INIT_B, kInitBBlockLabel, pl && pl->Fields.Words.lInitBBlock == 1);
  DispAllFields(1);
  return -1;
}

}  // namespace mcdu
