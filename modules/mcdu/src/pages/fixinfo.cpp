// FIX INFO: the reference fix, three radial lines and the abeam line. The
// crossings are PLANNER's (its predictions compute them, InsFixRadial
// inserts one); the pages show them, offer "*" where a crossing can go into
// the plan and keep the radial lines packed from the top.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/handlers.h"
#include "pages/fixinfo.h"
#include "mcdu/page_numbers.h"
#include "pages/revrows.h"

namespace mcdu {
namespace {

constexpr int32_t kRadialLines = 3;  // 2L..4L; the abeam line is line 3 (5L)
constexpr int32_t kLines = 4;
constexpr int32_t kAbeamLine = 3;
constexpr double kNoRadial = -1.0;

// The family's own display cells of a fix (PageWords::FixInfoCell).
enum FixCell : int32_t { kCellIdent = 0, kCellResults = 1, kCellAbeamBrg = 13 };
constexpr int32_t CellResult(int32_t line, int32_t k) { return kCellResults + 3 * line + k; }
static_assert(CellResult(kAbeamLine, 2) + 1 == kCellAbeamBrg && kCellAbeamBrg + 1 == kFixInfoCells);

// The MCDU's own fields of the pages.
constexpr int32_t kTextTitle = 0;
constexpr int32_t kPromptStar[kLines] = {1, 2, 3, 4};
constexpr int32_t kPromptAbeamLabel = 5, kPromptAbeam = 6;

constexpr PlannerField kRadialField[2][kRadialLines] = {
    {PF_FixInfo1Radial1, PF_FixInfo1Radial2, PF_FixInfo1Radial3},
    {PF_FixInfo2Radial1, PF_FixInfo2Radial2, PF_FixInfo2Radial3},
};

constexpr const char kTitleTime[] = "RADIAL  TIME  DTG  ALT";
constexpr const char kTitleUtc[] = "RADIAL   UTC  DTG  ALT";

// Key slots: 1L..6L 0..5.
enum FixSlot : int32_t { kSlot1L = 0, kSlot2L = 1, kSlot4L = 3, kSlot5L = 4 };

// The DATABASE waypoint-entry mode of a reference fix (airports and runways
// too).
constexpr int32_t kWptEntryModeFix = 2;

// Page fields 0..24 of either page; the radial rows name fix 1's
// descriptors, page 119 binds fix 2's in their place.
constexpr RevRow kRows[] = {
    {3, 1, 2, MCDU_CYAN, -1, "#######", kRevOwn, kCellIdent},
    {4, 2, 1, MCDU_WHITE, -1, "######################", kRevText, kTextTitle},
    {5, 1, 1, MCDU_CYAN, -1, "*", kRevPrompt, 1},
    {5, 2, 2, MCDU_CYAN, -1, "@@@\x17 ", kRevPlanner, PF_FixInfo1Radial1},
    {5, 10, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(0, 0)},
    {5, 15, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(0, 1)},
    {5, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kRevOwn, CellResult(0, 2)},
    {7, 1, 1, MCDU_CYAN, -1, "*", kRevPrompt, 2},
    {7, 2, 2, MCDU_CYAN, -1, "@@@\x17 ", kRevPlanner, PF_FixInfo1Radial2},
    {7, 10, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(1, 0)},
    {7, 15, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(1, 1)},
    {7, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kRevOwn, CellResult(1, 2)},
    {9, 1, 1, MCDU_CYAN, -1, "*", kRevPrompt, 3},
    {9, 2, 2, MCDU_CYAN, -1, "@@@\x17 ", kRevPlanner, PF_FixInfo1Radial3},
    {9, 10, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(2, 0)},
    {9, 15, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(2, 1)},
    {9, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kRevOwn, CellResult(2, 2)},
    {11, 1, 1, MCDU_CYAN, -1, "*", kRevPrompt, 4},
    {11, 2, 2, MCDU_CYAN, -1, "@@@\x17 ", kRevOwn, kCellAbeamBrg},
    {11, 10, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(3, 0)},
    {11, 15, 1, MCDU_GREEN, -1, "####", kRevOwn, CellResult(3, 1)},
    {11, 20, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kRevOwn, CellResult(3, 2)},
    {10, 2, 1, MCDU_WHITE, -1, "ABEAM", kRevPrompt, kPromptAbeamLabel},
    {11, 1, 2, MCDU_CYAN, -1, "\x12" "ABEAM", kRevPrompt, kPromptAbeam},
    {0, 0, 0, 0, 0, "", kRevWptEntry, 0},
};
static_assert(std::size(kRows) == 25);
constexpr int32_t kFieldRadial[kRadialLines] = {3, 8, 13};

struct PageDef {
  int32_t lPage, lOther;
  const char* szLine0;
  const char* szAttr0;
  const char* szLine0Load4;
  const char* szAttr0Load4;
  const char* szGlyphs;
  const char* szGlyphsLoad4;
  int32_t lType1L;  // action type of 1L
};
constexpr PageDef kPages[2] = {
    {PAGE_FIX_INFO_1, PAGE_FIX_INFO_2,
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "FIX\xB7INFO\xB7\xB7" "1/2\xB7\xB7_",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBB\xB7" "BBBB\xB7\xB7" "bbb\xB7\xB7" "B",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "FIX\xB7INFO\xB7\xB7" "1/2\xB7__",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBB\xB7" "BBBB\xB7\xB7" "bbb\xB7" "BB", "\x93", "\x92\x93", 1},
    {PAGE_FIX_INFO_2, PAGE_FIX_INFO_1,
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "FIX\xB7INFO\xB7\xB7" "2/2\xB7\xB7_",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBB\xB7" "BBBB\xB7\xB7" "bbb\xB7\xB7" "B",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "FIX\xB7INFO\xB7\xB7" "2/2\xB7__",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBB\xB7" "BBBB\xB7\xB7" "bbb\xB7" "BB", "\x92", "\x92\x93", 11},
};
constexpr const char kLine1[] = "ref\xB7" "fix\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";
constexpr const char kAttr1[] = "bbb\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7";

// What the handlers of one reference fix work on.
struct FixPage {
  McduState& s;
  SPlanner& pl;
  int32_t f;
  FixInfoRef& ref;
  DataField* cell;

  DataField& Radial(int32_t l) { return l < kRadialLines ? pl.Fields.df[kRadialField[f][l]] : cell[kCellAbeamBrg]; }
  DataField& Prompt(int32_t k) { return s.Own.Prompt[k]; }
  bool HasFix() const { return cell[kCellIdent].lState != FIELD_BOXES; }
  void SetResults(int32_t l, int32_t st) {
    for (int32_t k = 0; k < 3; ++k) cell[CellResult(l, k)].lState = st;
  }
  double RadialValue(int32_t l) const { return l < kRadialLines ? ref.Radial[l].dDeg : kNoRadial; }
};

SPlanner* Planner() { return State().links.pPlanner; }

void Show(DataField& df, bool shown) { df.lState = shown ? FIELD_VALUE : FIELD_BLANK; }
// The ABEAM prompt shares line 11 with the "*" and the abeam bearing: hidden,
// it draws nothing, and they blank its place.
void ShowAbeamPrompt(DataField& df, bool shown) { df.lState = shown ? FIELD_VALUE : FIELD_EMPTY; }
bool Shown(const DataField& df) { return df.lState == FIELD_VALUE; }

bool PlanHolds(const FPLN& p, const char* name, size_t n) {
  for (int32_t i = 0; i < p.lNbL && i < planner_traits::kListSlots; ++i)
    if (p.L[i] && std::strncmp(p.L[i]->szIdent, name, n) == 0) return true;
  return false;
}

void SetTitle(FixPage& fp) {
  const SSteerer* st = fp.s.links.pSteerer;
  const bool preflight = st && st->lPhase <= PHASE_PREFLIGHT;
  std::snprintf(fp.s.Own.szText[kTextTitle], sizeof fp.s.Own.szText[kTextTitle], "%s",
                preflight && fp.pl.Fields.Pages.lClockIsTakeOff == 0 ? kTitleTime : kTitleUtc);
  fp.s.Own.Text[kTextTitle].lState = FIELD_VALUE;
}

// Results of the radial lines: values with a crossing (dashes until the
// predictions are valid), dashes on an open line or one without crossing.
void RadialResults(FixPage& fp) {
  const bool valid = fp.pl.PrimaryFPLN.lPredValid == 1;
  for (int32_t l = 0; l < kRadialLines; ++l) {
    const int32_t st = fp.Radial(l).lState;
    const bool entered = st == FIELD_VALUE || st == FIELD_GREEN;
    if (entered && fp.ref.Xing[l].lFound == 1) {
      fp.SetResults(l, valid ? FIELD_VALUE : FIELD_DASHES_FIXED);
    } else {
      fp.SetResults(l, st == FIELD_BRACKETS || entered ? FIELD_DASHES_FIXED : FIELD_BLANK);
      Show(fp.Prompt(kPromptStar[l]), false);
    }
  }
}

void AbeamResults(FixPage& fp) {
  if (Shown(fp.Prompt(kPromptAbeam)) || !fp.HasFix()) {
    fp.SetResults(kAbeamLine, FIELD_BLANK);
    Show(fp.Prompt(kPromptAbeamLabel), false);
    return;
  }
  Show(fp.Prompt(kPromptAbeamLabel), true);
  const bool values = fp.ref.Xing[kAbeamLine].lFound == 1 && fp.pl.PrimaryFPLN.lPredValid == 1;
  fp.SetResults(kAbeamLine, values ? FIELD_VALUE : FIELD_DASHES_FIXED);
}

// The abeam prompt and label by the request; the abeam bearing shows once
// PLANNER found it valid.
void AbeamPrompts(FixPage& fp, bool refresh) {
  if (fp.ref.lAbeam == 1) {
    Show(fp.Prompt(kPromptAbeamLabel), true);
    ShowAbeamPrompt(fp.Prompt(kPromptAbeam), false);
    fp.cell[kCellAbeamBrg].lState = !refresh || fp.ref.Xing[kAbeamLine].lValid == 1 ? FIELD_GREEN : FIELD_EMPTY;
  } else {
    Show(fp.Prompt(kPromptAbeamLabel), false);
    ShowAbeamPrompt(fp.Prompt(kPromptAbeam), true);
    fp.cell[kCellAbeamBrg].lState = FIELD_EMPTY;
  }
}

// "*" where a crossing can still go into the plan: found, the first line
// of its radial, and no element of the plan carries its name yet.
void Stars(FixPage& fp) {
  const FPLN& p = fp.pl.PrimaryFPLN;
  for (int32_t l = 0; l < kRadialLines; ++l) {
    bool shown = fp.ref.Xing[l].lFound == 1;
    for (int32_t k = 0; shown && k < l; ++k)
      if (fp.RadialValue(k) == fp.RadialValue(l)) shown = false;
    if (shown) {
      char name[16];
      std::snprintf(name, sizeof name, "%.3s%03.0f", fp.ref.szFix, fp.ref.Radial[l].dDeg);
      shown = !PlanHolds(p, name, 6);
    }
    Show(fp.Prompt(kPromptStar[l]), shown);
  }
  bool abeam = fp.ref.Xing[kAbeamLine].lFound == 1;
  if (abeam) {
    char name[16];
    std::snprintf(name, sizeof name, "AB%.5s", fp.ref.szFix);
    abeam = !PlanHolds(p, name, 5);
  }
  Show(fp.Prompt(kPromptStar[kAbeamLine]), abeam);
}

void Refresh(FixPage& fp) {
  if (!fp.HasFix()) {
    Show(fp.Prompt(kPromptAbeamLabel), false);
    ShowAbeamPrompt(fp.Prompt(kPromptAbeam), false);
  } else {
    AbeamPrompts(fp, true);
  }
  RadialResults(fp);
  AbeamResults(fp);
  Stars(fp);
}

// The cells point into PLANNER's fix block; the reference cell shows boxes
// until a fix is set.
void BindCells(const Catalog& cat, int32_t f) {
  DataField* cell = State().Page.FixInfoCell[f];
  if (!cat.pPlanner) return;
  FixInfoRef& ref = cat.pPlanner->Fields.Pages.FixInfo[f];
  cell[kCellIdent] = DataField{0, ref.szFix[0] ? FIELD_VALUE : FIELD_BOXES, 3, ref.szFix, nullptr};
  for (int32_t l = 0; l < kLines; ++l) {
    FixInfoXing& x = ref.Xing[l];
    cell[CellResult(l, 0)] = DataField{0, FIELD_BLANK, 13, &x.dTime, nullptr};
    cell[CellResult(l, 1)] = DataField{0, FIELD_BLANK, 9, &x.dDist, nullptr};
    cell[CellResult(l, 2)] = DataField{0, FIELD_BLANK, 20, &x.lAlt, nullptr};
  }
  cell[kCellAbeamBrg] = DataField{0, FIELD_EMPTY, 23, &ref.AbeamRadial, nullptr};
}

void Fill(const Catalog& cat, int32_t f) {
  const PageDef& d = kPages[f];
  SetPageLine(d.lPage, 0, cat.bLoad4 ? d.szLine0Load4 : d.szLine0, cat.bLoad4 ? d.szAttr0Load4 : d.szAttr0,
              cat.bLoad4 ? d.szGlyphsLoad4 : d.szGlyphs);
  SetPageLine(d.lPage, 1, kLine1, kAttr1, "");
  BindCells(cat, f);
  BindRevRows(d.lPage, kRows, cat, State().Page.FixInfoCell[f]);
  if (cat.pPlanner)
    for (int32_t l = 0; l < kRadialLines; ++l) {
      const RevRow& r = kRows[kFieldRadial[l]];
      SetPageField(d.lPage, kFieldRadial[l], r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask,
                   &cat.pPlanner->Fields.df[kRadialField[f][l]]);
    }
  SetLskAction(d.lPage, kSlot1L, d.lType1L, 24);
  for (int32_t l = 0; l < kRadialLines; ++l) SetLskAction(d.lPage, kSlot2L + l, 1, kFieldRadial[l]);
  SetLskAction(d.lPage, 12, 2, d.lOther);
  SetLskAction(d.lPage, 13, 2, d.lOther);
  SetPageProc(d.lPage, 0, 1, f == 0 ? MajFixInfo1 : MajFixInfo2);
}

// Runs fn on reference fix f's page, when PLANNER is there.
template <class Fn>
int32_t OnFix(int32_t f, int32_t none, Fn fn) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return none;
  FixPage fp{s, *pl, f, pl->Fields.Pages.FixInfo[f], s.Page.FixInfoCell[f]};
  return fn(fp);
}

int32_t InitFixInfo(int32_t f) {
  return OnFix(f, -1, [](FixPage& fp) {
    const FPLN& p = fp.pl.PrimaryFPLN;
    const SSteerer* st = fp.s.links.pSteerer;
    fp.s.Page.lTransAlt = st && st->lPhase < PHASE_CRUISE ? p.lTransAlt : p.lApprTransAlt;
    fp.cell[kCellIdent].lState = fp.ref.szFix[0] ? FIELD_VALUE : FIELD_BOXES;
    if (!fp.HasFix()) {
      fp.s.Own.Text[kTextTitle].lState = FIELD_BLANK;
      for (int32_t l = 0; l < kLines; ++l) {
        fp.Radial(l).lState = l == kAbeamLine ? FIELD_EMPTY : FIELD_BLANK;
        fp.SetResults(l, FIELD_BLANK);
        Show(fp.Prompt(kPromptStar[l]), false);
      }
      Show(fp.Prompt(kPromptAbeamLabel), false);
      ShowAbeamPrompt(fp.Prompt(kPromptAbeam), false);
      return -1;
    }
    SetTitle(fp);
    AbeamPrompts(fp, false);
    RadialResults(fp);
    for (int32_t l = 0; l < kRadialLines; ++l) {
      const int32_t st2 = fp.Radial(l).lState;
      Show(fp.Prompt(kPromptStar[l]), (st2 == FIELD_VALUE || st2 == FIELD_GREEN) && fp.ref.Xing[l].lFound == 1);
    }
    AbeamResults(fp);
    Stars(fp);
    return -1;
  });
}

// After the reference fix entry: the point DATABASE resolved becomes the
// fix, with one open radial line.
void TakeFix(FixPage& fp) {
  const SDatabase* db = fp.s.links.pDatabase;
  const int32_t side = fp.s.lMcduIndex == 1 ? 1 : 0;
  if (db) {
    const BddWptEntry& w = db->WptEntry[side];
    std::snprintf(fp.ref.szFix, sizeof fp.ref.szFix, "%.7s", w.szIdent);
    std::snprintf(fp.ref.szIcao, sizeof fp.ref.szIcao, "%.3s", w.szIcao);
    fp.ref.dLat = w.dLat;
    fp.ref.dLong = w.dLong;
  }
  fp.cell[kCellIdent].lState = FIELD_VALUE;
  SetTitle(fp);
  for (int32_t l = 0; l < kLines; ++l) {
    if (l < kRadialLines) fp.ref.Radial[l] = BddBearing{kNoRadial, 0};
    fp.ref.Xing[l].lFound = fp.ref.Xing[l].lValid = 0;
    const bool first = l == 0;
    if (l < kRadialLines) {
      fp.Radial(l).lState = first ? FIELD_BRACKETS : FIELD_BLANK;
      fp.Radial(l).lEntered = 0;
    }
    fp.SetResults(l, first ? FIELD_DASHES_FIXED : FIELD_BLANK);
    Show(fp.Prompt(kPromptStar[l]), false);
  }
  fp.ref.lAbeam = 0;
  AbeamPrompts(fp, false);
}

int32_t MajFixInfo(int32_t f, int32_t v) {
  return OnFix(f, -1, [v](FixPage& fp) {
    if (v == 1) {
      TakeFix(fp);
      DispAllFields(1);
    } else {
      Refresh(fp);
    }
    return -1;
  });
}

int32_t ChkFixInfo(int32_t f, int32_t lSlot) {
  return OnFix(f, MCDU_MSG_NOT_ALLOWED, [lSlot](FixPage& fp) -> int32_t {
    if (lSlot == kSlot1L) {
      if (SDatabase* db = fp.s.links.pDatabase) {
        const int32_t side = fp.s.lMcduIndex == 1 ? 1 : 0;
        db->lStoreWptEntry[side] = 0;
        db->lWptEntryMode[side] = kWptEntryModeFix;
      }
      return -1;
    }
    if (lSlot >= kSlot2L && lSlot <= kSlot4L && fp.Radial(lSlot - kSlot2L).lState != FIELD_BLANK) return -1;
    return MCDU_MSG_NOT_ALLOWED;
  });
}

int32_t LskFixInfo(int32_t f, int32_t lSlot) {
  return OnFix(f, kResEntryRefused, [lSlot](FixPage& fp) -> int32_t {
    auto insert = [&](int32_t slot) {
      if (fp.pl.Services.InsFixRadial) fp.pl.Services.InsFixRadial(fp.f, slot);
    };
    if (lSlot >= kSlot2L && lSlot <= kSlot4L) {
      const int32_t l = lSlot - kSlot2L;
      if (!Shown(fp.Prompt(kPromptStar[l]))) return kResEntryRefused;
      insert(l);
      Refresh(fp);
      DispAllFields(1);
      return 0;
    }
    if (lSlot == kSlot5L) {
      if (Shown(fp.Prompt(kPromptAbeam))) {
        fp.ref.lAbeam = 1;
        Refresh(fp);
        fp.cell[kCellAbeamBrg].lState = FIELD_BLANK;
        DispAllFields(1);
        return 0;
      }
      if (!Shown(fp.Prompt(kPromptStar[kAbeamLine]))) return kResEntryRefused;
      insert(kAbeamLine);
      return 0;
    }
    return kResEntryRefused;
  });
}

// Line l emptied: no radial, no crossing, the given display state.
void EmptyLine(FixPage& fp, int32_t l, int32_t st) {
  fp.ref.Radial[l] = BddBearing{kNoRadial, 0};
  fp.ref.Xing[l] = FixInfoXing{};
  fp.Radial(l).lState = st;
  fp.Radial(l).lEntered = 0;
  fp.SetResults(l, st == FIELD_BRACKETS ? FIELD_DASHES_FIXED : FIELD_BLANK);
  Show(fp.Prompt(kPromptStar[l]), false);
}

int32_t ClrFixInfo(int32_t f, int32_t lSlot) {
  return OnFix(f, kResEntryRefused, [lSlot](FixPage& fp) -> int32_t {
    if (lSlot == kSlot1L) {
      fp.cell[kCellIdent].lState = FIELD_BOXES;
      std::memset(fp.ref.szFix, 0, sizeof fp.ref.szFix);
      for (int32_t l = 0; l < kRadialLines; ++l) EmptyLine(fp, l, FIELD_BLANK);
      fp.ref.Xing[kAbeamLine] = FixInfoXing{};
      fp.SetResults(kAbeamLine, FIELD_BLANK);
      fp.ref.lAbeam = 0;
      fp.cell[kCellAbeamBrg].lState = FIELD_BLANK;
      Show(fp.Prompt(kPromptStar[kAbeamLine]), false);
      Show(fp.Prompt(kPromptAbeamLabel), false);
      ShowAbeamPrompt(fp.Prompt(kPromptAbeam), false);
      fp.s.Own.Text[kTextTitle].lState = FIELD_BLANK;
      DispAllFields(1);
      return 0;
    }
    if (lSlot < kSlot2L || lSlot > kSlot4L) return kResEntryRefused;
    // The lines below move up one by one over the cleared line.
    int32_t l = lSlot - kSlot2L;
    EmptyLine(fp, l, FIELD_BRACKETS);
    for (; l + 1 < kRadialLines && fp.Radial(l + 1).lState != FIELD_BLANK; ++l) {
      const int32_t n = l + 1;
      fp.ref.Radial[l] = fp.ref.Radial[n];
      fp.ref.Xing[l] = fp.ref.Xing[n];
      DataField& to = fp.Radial(l);
      const DataField& from = fp.Radial(n);
      to.lState = from.lState;
      to.lEntered = from.lEntered;
      for (int32_t k = 0; k < 3; ++k) {
        fp.cell[CellResult(l, k)].lState = fp.cell[CellResult(n, k)].lState;
        fp.cell[CellResult(l, k)].lEntered = fp.cell[CellResult(n, k)].lEntered;
      }
      fp.Prompt(kPromptStar[l]).lState = fp.Prompt(kPromptStar[n]).lState;
      EmptyLine(fp, n, FIELD_BRACKETS);
    }
    // Only one open line: every line after the first open one is blank.
    bool open = false;
    for (int32_t k = 0; k < kRadialLines; ++k) {
      if (open) EmptyLine(fp, k, FIELD_BLANK);
      else if (fp.Radial(k).lState == FIELD_BRACKETS) open = true;
    }
    return 2;
  });
}

}  // namespace

void FillFixInfo1(const Catalog& cat) { Fill(cat, 0); }
void FillFixInfo2(const Catalog& cat) { Fill(cat, 1); }

int32_t InitFixInfo1(int32_t) { return InitFixInfo(0); }
int32_t InitFixInfo2(int32_t) { return InitFixInfo(1); }
int32_t MajFixInfo1(int32_t v) { return MajFixInfo(0, v); }
int32_t MajFixInfo2(int32_t v) { return MajFixInfo(1, v); }
int32_t ChkFixInfo1(int32_t lSlot) { return ChkFixInfo(0, lSlot); }
int32_t ChkFixInfo2(int32_t lSlot) { return ChkFixInfo(1, lSlot); }
int32_t LskFixInfo1(int32_t lSlot) { return LskFixInfo(0, lSlot); }
int32_t LskFixInfo2(int32_t lSlot) { return LskFixInfo(1, lSlot); }
int32_t ClrFixInfo1(int32_t lSlot) { return ClrFixInfo(0, lSlot); }
int32_t ClrFixInfo2(int32_t lSlot) { return ClrFixInfo(1, lSlot); }

}  // namespace mcdu
