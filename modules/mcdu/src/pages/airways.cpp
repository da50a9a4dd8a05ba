// AIRWAYS (108) and the SEC AIRWAYS handlers (page 124): the VIA / TO lines
// are PLANNER's fields, which check the airways and build the legs; the
// pages reset them, open the first VIA line, show the labels of the lines
// in use, and end the revision (ERASE or INSERT of the temporary plan on the
// primary page, back to SEC LAT REV on the secondary one).
#include <cstdio>
#include <cstring>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/revisions.h"

namespace mcdu {
namespace {

constexpr int32_t kAwyLines = 5;
constexpr int32_t kTitleText = 0, kTextReturn = 1, kTextInsert = 2;

struct AwyPage {
  bool bSec;
  int32_t lVia1, lTo1;  // PLANNER fields of line 1; line k is 2 (k - 1) further
};
constexpr AwyPage kPrimary{false, PF_AirwaysVia1, PF_AirwaysTo1};
constexpr AwyPage kSecondary{true, PF_SecAirwaysVia1, PF_SecAirwaysTo1};

SPlanner* Planner() { return State().links.pPlanner; }
DataField& Via(SPlanner& pl, const AwyPage& a, int32_t k) { return pl.Fields.df[a.lVia1 + 2 * k]; }
DataField& To(SPlanner& pl, const AwyPage& a, int32_t k) { return pl.Fields.df[a.lTo1 + 2 * k]; }

void Empty(DataField& d) {
  if (d.pValue) static_cast<char*>(d.pValue)[0] = '\0';
  d.lEntered = 0;
  d.lState = FIELD_BLANK;
}

int32_t Enter(const AwyPage& a) {
  McduState& s = State();
  for (int32_t k = 0; k < kAwyLines; ++k) s.Own.Prompt[k].lState = FIELD_BLANK;
  char* title = s.Own.szText[kTitleText];
  title[0] = '\0';
  s.Own.Text[kTitleText].lState = FIELD_VALUE;
  if (!a.bSec) {
    std::snprintf(s.Own.szText[kTextReturn], sizeof s.Own.szText[0], "<RETURN");
    s.Own.Text[kTextReturn].lState = FIELD_VALUE;
    std::snprintf(s.Own.szText[kTextInsert], sizeof s.Own.szText[0], "INSERT*");
    s.Own.Text[kTextInsert].lState = FIELD_BLANK;
  }
  SPlanner* pl = Planner();
  if (!pl) return -1;
  for (int32_t k = 0; k < kAwyLines; ++k) {
    Empty(Via(*pl, a, k));
    Empty(To(*pl, a, k));
  }
  Via(*pl, a, 0).lState = FIELD_BRACKETS;
  FPLN& p = a.bSec ? pl->SecondaryFPLN
                   : (s.Rec.lCurFpln == kFplnTemporary ? pl->TmpyFPLN : pl->PrimaryFPLN);
  const int32_t i = s.Page.iNoWpt;
  if (i >= 0 && i < p.lNbL && p.L[i]) std::snprintf(title, 9, "%.8s", p.L[i]->szIdent);
  if (a.bSec) {
    pl->Fields.Pages.lSecAwyLine = 0;
    pl->Fields.Pages.lSecAwyToLine = -1;
  } else {
    pl->Fields.Pages.Airways.lLine = 0;
    pl->Fields.Pages.Airways.lToLine = -1;
  }
  return -1;
}

// Slots 0..4 the VIA of lines 1..5, 6..10 their TO: only a line the page
// opened takes an entry. PLANNER keeps one revised element for both MCDUs
// (the other one may have pointed it at its own since): this page's comes
// back first, and an airway after an element that is gone is refused.
int32_t Check(const AwyPage& a, int32_t lSlot) {
  SPlanner* pl = Planner();
  if (!pl || !FindRevisedLeg()) return MCDU_MSG_NOT_ALLOWED;
  const DataField* d = nullptr;
  if (lSlot >= kSlot1L && lSlot <= kSlot5L) d = &Via(*pl, a, lSlot - kSlot1L);
  else if (lSlot >= kSlot1R && lSlot <= kSlot5R) d = &To(*pl, a, lSlot - kSlot1R);
  return d && d->lState == FIELD_BRACKETS ? -1 : MCDU_MSG_NOT_ALLOWED;
}

int32_t Update(const AwyPage& a) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  for (int32_t k = 0; k < kAwyLines; ++k)
    if (To(*pl, a, k).lState != FIELD_BLANK) s.Own.Prompt[k].lState = FIELD_VALUE;
  if (!a.bSec && s.Rec.lCurFpln == kFplnTemporary) {
    std::snprintf(s.Own.szText[kTextReturn], sizeof s.Own.szText[0], "\x12" "ERASE");
    s.Own.Text[kTextReturn].lState = FIELD_AMBER;
    s.Own.Text[kTextInsert].lState = FIELD_VALUE;
  }
  DispAllFields(1);
  return -1;
}

}  // namespace

void FillAirways(const Catalog& cat) {
  McduState& s = State();
  const int32_t pg = PAGE_AIRWAYS;
  SPlanner* pl = cat.pPlanner;
  SetPageField(pg, 0, 2, 17, 1, MCDU_GREEN, -1, "########", &s.Own.Text[kTitleText]);
  for (int32_t k = 0; k < kAwyLines; ++k) {
    const int32_t line = 3 + 2 * k;
    SetPageField(pg, 1 + 2 * k, 2, 1, line, MCDU_CYAN, 2, "#####", pl ? &Via(*pl, kPrimary, k) : nullptr);
    SetPageField(pg, 2 + 2 * k, 1, 19, line, MCDU_CYAN, 3, "\xA3\xA3\xA3\xA3\xA3\xA3",
                 pl ? &To(*pl, kPrimary, k) : nullptr);
    SetLskAction(pg, kSlot1L + k, 1, 1 + 2 * k);
    SetLskAction(pg, kSlot1R + k, 1, 2 + 2 * k);
  }
  // prompt k: the TO label over line k + 1 and the VIA label over line k + 2
  int32_t f = 11;
  for (int32_t k = 0; k < kAwyLines; ++k) {
    if (k < kAwyLines - 1) SetPageField(pg, f++, 1, 2, 4 + 2 * k, MCDU_WHITE, -1, "VIA", &s.Own.Prompt[k]);
    SetPageField(pg, f++, 1, 22, 2 + 2 * k, MCDU_WHITE, -1, "TO", &s.Own.Prompt[k]);
  }
  SetPageField(pg, 20, 2, 1, 13, MCDU_WHITE, -1, "########", &s.Own.Text[kTextReturn]);
  SetPageField(pg, 21, 2, 18, 13, MCDU_AMBER, -1, "#######", &s.Own.Text[kTextInsert]);
  SetLskAction(pg, kSlot6L, 9, 0);
  SetLskAction(pg, kSlot6R, 9, 1);
  SetPageProc(pg, 0, 0, CloseAirways);
  SetPageProc(pg, 1, 1, CloseAirways);
  SetPageProc(pg, 2, 0, MajAirways);
  SetPageProc(pg, 3, 1, MajAirways);
}

int32_t InitAirways(int32_t) { return Enter(kPrimary); }
int32_t InitSecAirways(int32_t) { return Enter(kSecondary); }
int32_t ChkAirways(int32_t lSlot) { return Check(kPrimary, lSlot); }
int32_t ChkSecAirways(int32_t lSlot) { return Check(kSecondary, lSlot); }
int32_t MajAirways(int32_t) { return Update(kPrimary); }
int32_t MajSecAirways(int32_t) { return Update(kSecondary); }

int32_t CloseAirways(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  const bool tmpy = s.Rec.lCurFpln == kFplnTemporary;
  void (*ins)(int32_t) = pl ? pl->Fields.Procs.InsTmpyFpln : nullptr;
  if (v == 0) {
    if (tmpy && ins) ins(0);
    FindRevisedLeg();
    return PAGE_LATERAL_REVISION;
  }
  // INSERT* only once the temporary plan exists
  if (!tmpy) return -1;
  if (ins) ins(1);
  return FplnPage(s);
}

int32_t ReturnSecAirways(int32_t) {
  FindRevisedLeg();
  return PAGE_SEC_LAT_REV;
}

}  // namespace mcdu
