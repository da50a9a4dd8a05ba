// The NAV B/UP pages. In key state 2 the MCDU works on its side's back-up
// plan (PLANNER's BackUpFPLN of lMcduIndex): B/UP F-PLN lists it five rows
// of two raw lines at a time and revises it through PLANNER's ClrBUpWpt and
// InsBUpWpt; the two DIR TO pages choose a point into this side's DATABASE
// WptEntry and fly to it with DirToWptBUp; B/UP PROG and B/UP IRS show the
// aircraft state and share PROG's TO fix and the IRS pages' IRS number.
#include "pages/bup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/menu.h"
#include "mcdu/page_numbers.h"
#include "records/planner_traits.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// Five rows need nine raw lines, not ten: the last row shows its point but not the leg after it.
constexpr int32_t kRows = 5;          // list rows, two raw lines each
// One more than kRows, matching Scroll, which refuses a list of five elements or fewer.
constexpr int32_t kArrowsFrom = 6;    // elements from which the list scrolls
constexpr int32_t kBupFpln = 3;       // lCurFpln of the back-up plan
constexpr int32_t kIdentCells = 8;    // ident column of a list row
constexpr int32_t kCourseCol = 1, kDistCol = 16;  // second raw line, 0-based
constexpr int32_t kIrsOther = 3;

// The MCDU's own fields of these pages.
constexpr int32_t kPromptFrom = 0, kPromptTtg = 1, kPromptDist = 2;
constexpr int32_t kTextHeadCrs = 0, kTextHeadDist = 1, kTextDirTo = 2, kTextDestIdent = 4, kTextDestDist = 5;
constexpr int32_t kTextIrs = 0;
constexpr int32_t kArrow = 0;
// The value fields: PROG's BRG, DIST and TO; the aircraft's position, ground
// speed, desired track and track; the IRS values.
constexpr int32_t kVBrg = 0, kVDist = 21, kVTo = 4;
constexpr int32_t kVLat = 26, kVLong = 20, kVGs = 23, kVDtrk = 11, kVTrk = 28;
constexpr int32_t kVIrsLat = 3, kVIrsLong = 19, kVIrsTrk = 14, kVIrsHdg = 8, kVIrsMagHdg = 27,
                  kVIrsWindDir = 9, kVIrsWindSpd = 15;
// Cells behind them.
constexpr int32_t kCellBrg = 1, kCellGs = 2, kCellHdg = 5, kCellWindDir = 6, kCellTrk = 8,
                  kCellWindSpd = 10, kCellDist = 13, kCellMagHdg = 15;
// B/UP PROG page fields redrawn: DTRK .. TO.
constexpr int32_t kProgFirstRefresh = 5, kProgBrgField = 7, kProgToField = 9;
constexpr int32_t kSlotBupProgTo = 7;  // 2R
constexpr int32_t kWptEntryAirports = 2;
constexpr char kIcaoLatLong[] = "99";  // ICAO code of a point given by coordinates
constexpr int32_t kClrBUpDone = 9;     // ClrBUpWpt: deleted (4: refused)

// ---- Page rows ----

constexpr OwnLine kFpln1Lines[] = {
    {0, "       B/UP FPLN        ", "       BBBB BBBB        "},
    {11, " dest     ttg    dist   ", " bbbb     bbb    bbbb   "},
    {12, "         ----           ", "         bbbb           "},
};
// Nine raw lines on consecutive screen lines from the one given: rows 0 to 3 take two each and row
// 4 one. The list therefore takes nine field numbers, which the key tables below count on.
#define PX_BUP_LIST(first)                                                                        \
  {first, 1, 1, MCDU_WHITE, -1, "", kOwnList, 0}, {first + 1, 1, 1, MCDU_WHITE, -1, "", kOwnList, 1}, \
  {first + 2, 1, 1, MCDU_WHITE, -1, "", kOwnList, 2}, {first + 3, 1, 1, MCDU_WHITE, -1, "", kOwnList, 3}, \
  {first + 4, 1, 1, MCDU_WHITE, -1, "", kOwnList, 4}, {first + 5, 1, 1, MCDU_WHITE, -1, "", kOwnList, 5}, \
  {first + 6, 1, 1, MCDU_WHITE, -1, "", kOwnList, 6}, {first + 7, 1, 1, MCDU_WHITE, -1, "", kOwnList, 7}, \
  {first + 8, 1, 1, MCDU_WHITE, -1, "", kOwnList, 8}
// The hidden entry fields: ident, latitude, longitude of this side.
#define PX_BUP_ENTRY(proc)                                         \
  {0, 0, 0, 0, proc, "", kOwnPlannerSide, PF_BupFplnWpt1},         \
  {0, 0, 0, 0, -1, "", kOwnPlannerSide, PF_BupFplnLat1},           \
  {0, 0, 0, 0, proc, "", kOwnPlannerSide, PF_BupFplnLon1}
// Row order gives the field numbers: 8 fields, then 9 list lines, so the hidden ident field is 17.
// FROM and DIST share their places with the header course and distance; InitBupFpln1 shows the
// labels at the top of the list, and BuildList shows the header once there is a leg above the
// first row.
constexpr OwnRow kFpln1Fields[] = {
    {2, 2, 1, MCDU_WHITE, -1, "FROM ", kOwnPrompt, kPromptFrom},
    {2, 11, 1, MCDU_WHITE, -1, "TTG", kOwnPrompt, kPromptTtg},
    {2, 18, 1, MCDU_WHITE, -1, "DIST", kOwnPrompt, kPromptDist},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, kArrow},
    {2, 2, 1, MCDU_WHITE, -1, "#####", kOwnText, kTextHeadCrs},
    {2, 17, 1, MCDU_GREEN, -1, "#####", kOwnText, kTextHeadDist},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kOwnText, kTextDestIdent},
    {13, 18, 2, MCDU_WHITE, -1, "####", kOwnText, kTextDestDist},
    PX_BUP_LIST(3),
    PX_BUP_ENTRY(0),
};
// Keys 1L to 5L send what is typed to field 17, the hidden ident; slots 14 and 15 run procedures 1
// and 2, the two scroll directions.
constexpr OwnKey kFpln1Keys[] = {{0, 15, 17}, {1, 15, 17}, {2, 15, 17}, {3, 15, 17},
                                 {4, 15, 17}, {14, 9, 1},  {15, 9, 2}};
// Procedure 0 is the one named by the hidden ident and longitude rows, so a completed entry ends
// in ReviseBupFpln1Leg.
constexpr OwnProc kFpln1Procs[] = {{ReviseBupFpln1Leg, 0}, {ScrollBupFpln1, 0}, {ScrollBupFpln1, 1}};

constexpr OwnLine kProgLines[] = {
    {0, "       B/UP PROG        ", "       BBBB BBBB        "},
    {1, " ovhd      alt          ", " bbbb      bbb          "},
    {2, "-------  -----          ", "BBBBBBB  BBBBB          "},
    {3, " brg /dist/ ttg      to ", " bbb bbbbbb bbb      bb "},
    {4, "     /    /----         ", "     B    Bbbbb         "},
    {7, " irs  based pos      gs ", " bbb  bbbbb bbb      bb "},
    {9, " dtrk    trk            ", " bbbb    bbb            "},
    {12, "<IRS               IRS3>", "BBBB               BBBBB"},
};
// kProgFirstRefresh, kProgBrgField and kProgToField are positions in this table: DTRK is field 5,
// BRG 7 and TO 9, with the hidden entry starting at 10. Moving a row breaks the partial redraws
// and the 2R key.
constexpr OwnRow kProgFields[] = {
    {8, 5, 1, MCDU_WHITE, -1, "#", kOwnText, kTextIrs},
    {13, 5, 2, MCDU_WHITE, -1, "#", kOwnText, kTextIrs},
    // Its mask ends with the slash between the two coordinates (no caption under it).
    {9, 1, 2, MCDU_GREEN, -1, "@@@@.#$/", kOwnValue, kVLat},
    {9, 9, 2, MCDU_GREEN, -1, "@@@@@.#$", kOwnValue, kVLong},
    {9, 20, 2, MCDU_GREEN, -1, "###kt", kOwnValue, kVGs},
    {11, 1, 2, MCDU_GREEN, -1, "###\x17 ", kOwnValue, kVDtrk},
    {11, 8, 2, MCDU_GREEN, -1, "###\x17 ", kOwnValue, kVTrk},
    {5, 1, 1, MCDU_GREEN, -1, "###\x17 ", kOwnValue, kVBrg},
    {5, 7, 1, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3", kOwnValue, kVDist},
    {5, 18, 2, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnValue, kVTo},
    PX_BUP_ENTRY(0),
};
// 2R types into field 10, the hidden ident. 6L and 6R run procedures 1 and 2, that is
// Traite_BupProg with 2 and 3, while procedure 0 takes the finished entry.
constexpr OwnKey kProgKeys[] = {{5, 9, 1}, {7, 15, 10}, {11, 9, 2}};
constexpr OwnProc kProgProcs[] = {{Traite_BupProg, 0}, {Traite_BupProg, 2}, {Traite_BupProg, 3}};

constexpr OwnLine kDirToLines[] = {
    {0, "       B/UP FPLN        ", "       BBBB BBBB        "},
    {1, " dir to                 ", " bbb bb                 "},
    {2, " [      ]               ", " C      C               "},
};
constexpr OwnLine kDirTo2Lines[] = {
    {0, "       B/UP FPLN        ", "       BBBB BBBB        "},
    {1, " dir to                 ", " bbb bb                 "},
    {2, "*                       ", "C                       "},
};
constexpr OwnRow kDirToFields[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM ", kOwnPrompt, kPromptFrom},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, kArrow},
    PX_BUP_LIST(5),
    PX_BUP_ENTRY(0),
    {4, 2, 1, MCDU_WHITE, -1, "#####", kOwnText, kTextHeadCrs},
    {4, 17, 1, MCDU_GREEN, -1, "#####", kOwnText, kTextHeadDist},
};
// The chosen point's text comes after the entry fields so that the hidden ident stays field 11, as
// on the first DIR TO page; both pages use the same key table.
constexpr OwnRow kDirTo2Fields[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM ", kOwnPrompt, kPromptFrom},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, kArrow},
    PX_BUP_LIST(5),
    PX_BUP_ENTRY(0),
    {3, 2, 2, MCDU_CYAN, -1, "########", kOwnText, kTextDirTo},
    {4, 2, 1, MCDU_WHITE, -1, "#####", kOwnText, kTextHeadCrs},
    {4, 17, 1, MCDU_GREEN, -1, "#####", kOwnText, kTextHeadDist},
};
#undef PX_BUP_LIST
#undef PX_BUP_ENTRY
// Only 1L takes a typed point, through field 11 and then SelBupFpln2. Keys on list rows are
// handled by the LSK handlers instead.
constexpr OwnKey kDirToKeys[] = {{0, 15, 11}, {14, 9, 1}, {15, 9, 2}};
constexpr OwnProc kDirToProcs[] = {{SelBupFpln2, 0}, {ScrollBupFpln2, 0}, {ScrollBupFpln2, 1}};

constexpr OwnLine kIrsLines[] = {
    {0, "       B/UP IRS         ", "       BBBB BBB         "},
    {1, "position                ", "bbbbbbbb                "},
    {3, "ttrk                  gs", "bbbb                  bb"},
    {5, "thdg                mhdg", "bbbb                bbbb"},
    {7, "wind                    ", "bbbb                    "},
    {12, "<RETURN        NEXT IRS>", "BBBBBBB        BBBB BBBB"},
};
constexpr OwnRow kIrsFields[] = {
    {1, 16, 2, MCDU_WHITE, -1, "\xA3", kOwnText, kTextIrs},
    {3, 1, 2, MCDU_GREEN, -1, "@@@@@.#$/", kOwnValue, kVIrsLat},
    {3, 10, 2, MCDU_GREEN, -1, "@@@@@@.#$", kOwnValue, kVIrsLong},
    {5, 1, 2, MCDU_GREEN, -1, "@@@.#", kOwnValue, kVIrsTrk},
    {5, 22, 2, MCDU_GREEN, -1, "###", kOwnValue, kVGs},
    {7, 1, 2, MCDU_GREEN, -1, "@@@.#", kOwnValue, kVIrsHdg},
    {7, 20, 2, MCDU_GREEN, -1, "@@@.#", kOwnValue, kVIrsMagHdg},
    {9, 1, 2, MCDU_GREEN, -1, "@@@\x17", kOwnValue, kVIrsWindDir},
    {9, 5, 2, MCDU_GREEN, -1, "/@@@", kOwnValue, kVIrsWindSpd},
};
constexpr OwnKey kIrsKeys[] = {{5, 2, -1}, {11, 9, 0}};
constexpr OwnProc kIrsProcs[] = {{SelBupIrs, 1}};

static_assert(LinesFit(kFpln1Lines) && LinesFit(kProgLines) && LinesFit(kDirToLines) &&
              LinesFit(kDirTo2Lines) && LinesFit(kIrsLines));

const OwnPage kBupPages[] = {
    {PAGE_BUP_FPLN, kFpln1Lines, kFpln1Fields, kFpln1Keys, kFpln1Procs},
    {PAGE_BUP_PROG, kProgLines, kProgFields, kProgKeys, kProgProcs},
    {PAGE_BUP_DIR_TO, kDirToLines, kDirToFields, kDirToKeys, kDirToProcs},
    {PAGE_BUP_DIR_TO_2, kDirTo2Lines, kDirTo2Fields, kDirToKeys, kDirToProcs},
    {PAGE_BUP_IRS, kIrsLines, kIrsFields, kIrsKeys, kIrsProcs},
};

// ---- The side's back-up plan ----

BackUpFpln* Plan(McduState& s) {
  // Index 1 selects the second back-up plan and other values the first, so the subscript stays
  // within the two sides. Null without a PLANNER, which Count and At both accept.
  return s.links.pPlanner ? &s.links.pPlanner->BackUpFPLN[s.lMcduIndex == 1 ? 1 : 0] : nullptr;
}

// Clamped to 0..kBackUpSlots, so loops up to Count stay inside the plan's slots whatever PLANNER
// has stored there.
int32_t Count(const BackUpFpln* b) {
  if (!b || b->lNbL < 0) return 0;
  return b->lNbL > pt::kBackUpSlots ? pt::kBackUpSlots : b->lNbL;
}

// Null for an index outside the list, which lets callers ask for i - 1 or i + 1 without checking
// the ends. A slot inside the list may itself be null.
EleFpln* At(BackUpFpln* b, int32_t i) { return i >= 0 && i < Count(b) ? b->L[i] : nullptr; }

BddWptEntry* Entry(McduState& s) {
  return s.links.pDatabase ? &s.links.pDatabase->WptEntry[s.lMcduIndex == 1 ? 1 : 0] : nullptr;
}

// Compares over the full width of the ident field, which need not end in a zero. A null element
// matches no name.
bool IdentIs(const EleFpln* e, const char* sz) {
  return e && std::strncmp(e->szIdent, sz, sizeof e->szIdent) == 0;
}

// The element of list row k on the page shown, or null.
EleFpln* RowElement(McduState& s, int32_t k, int32_t* plIndex = nullptr) {
  // The index is handed out even when the result is null; it is -1 when the row lies outside the
  // list.
  BackUpFpln* b = Plan(s);
  const int32_t i = BupListLine(Count(b), s.Rec.lFirstLine, k);
  if (plIndex) *plIndex = i;
  return At(b, i);
}

// Without a steerer the reference is true and the variation zero, so courses are shown
// unconverted.
int32_t TrueRef(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lTrueRef : 1; }
double MagVar(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->dMagVar : 0.0; }
bool PositionValid(const McduState& s) {
  return s.links.pPlanner && s.links.pPlanner->Fields.Pages.lIrsAligned == 1;
}

void SetText(McduState& s, int32_t k, const char* text) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", text);
}

// The page shown entered again: its enter handler, fields and static text.
void Reenter(int32_t lPage) {
  // The screen is redrawn only if the page change succeeded, which ChangePage reports as 0.
  if (ChangePage(lPage) == 0) RedrawPage();
}

void DrawIfShown(McduState& s, int32_t lPage, int32_t lFrom, int32_t lTo) {
  // PROG values can change while another page is up, for instance when a point is deleted on B/UP
  // F-PLN. Its field numbers mean something else there, so nothing is drawn.
  if (s.Rec.lCurPage != lPage) return;
  for (int32_t f = lFrom; f <= lTo; ++f) DispField(f, 1);
}

// ---- The list ----

void Put(int32_t lLine, int32_t lCol, int32_t lColour, int32_t lFont, const char* sz) {
  int32_t col = lCol;
  SetLigText(lLine, &col, lColour, lFont, sz);
}

// "%03.0f" and the degree glyph, then "T" for a true course or a blank.
void CourseText(char* out, size_t n, double dCourse, bool bTrue) {
  // Three digits with leading zeros: a true course of 7.4 gives 007, the degree glyph and T. The
  // blank for a magnetic course keeps the text the same width.
  std::snprintf(out, n, "%03.0f\x17%s", dCourse, bTrue ? "T" : " ");
}

// A point's first raw line: ident column, latitude, slash, longitude.
void PointLine(int32_t lLine, const EleFpln& e) {
  char ident[32];
  // One byte longer than the ident and zeroed, so the copy ends in a zero even when the ident
  // fills its field.
  char name[sizeof e.szIdent + 1] = {};
  std::memcpy(name, e.szIdent, sizeof e.szIdent);
  if (e.lType == pt::kOrigin || e.lType == pt::kDest) {
    std::snprintf(ident, sizeof ident, "%-7s ", name);
  } else {
    // One mark fits after the name, and a turn direction takes precedence over overfly: a point
    // with both shows only its turn arrow.
    char mark = ' ';
    if (e.lTurnDir == 1) mark = static_cast<char>(MCDU_GLYPH_LEFT);
    else if (e.lTurnDir == 2) mark = static_cast<char>(MCDU_GLYPH_RIGHT);
    else if (e.lFlyOver) mark = static_cast<char>(MCDU_GLYPH_OVERFLY);
    std::snprintf(ident, sizeof ident, "%s%c", name, mark);
    // Filling starts at the terminating zero and runs to cell 8, so the latitude begins in the
    // same column for short and long names. The terminator is put back on the next line.
    for (size_t k = std::strlen(ident); k < kIdentCells; ++k) ident[k] = ' ';
  }
  ident[kIdentCells] = '\0';
  // These arrays hold the mask going in and the formatted text coming out. The widths fill the
  // line: 8 cells of ident, 7 of latitude, a slash and 8 of longitude make 24.
  char lat[kFieldMaskBytes] = "@@@@.#$";
  char lng[kFieldMaskBytes] = "@@@@@.#$";
  FormatFieldText(lat, 4, FIELD_VALUE, &e.dLat);
  FormatFieldText(lng, 5, FIELD_VALUE, &e.dLong);
  char text[sizeof ident + 2 * kFieldMaskBytes + 2];
  std::snprintf(text, sizeof text, "%s%s/%s", ident, lat, lng);
  text[kColumns] = '\0';
  Put(lLine, 0, MCDU_GREEN, 2, text);
}

const char* EndLineText(int32_t lType) {
  switch (lType) {
    case pt::kDisco: return "---F-PLN DISCONTINUITY--";
    case pt::kTooSteep: return "--TOO STEEP PATH AHEAD--";
    case pt::kEndFpln: return "------END OF F-PLN------";
    case pt::kEndAltn: return "---END OF ALTN F-PLN----";
    case pt::kNoAltn: return "------NO ALTN F-PLN-----";
    default: return "";
  }
}

// InitLigBupFpln: the five rows from lFirstLine, and the header texts of
// the leg before the first row.
void BuildList(McduState& s) {
  BackUpFpln* b = Plan(s);
  const int32_t n = Count(b);
  // The list may have become shorter since the last visit; a start beyond its end goes back to the
  // top. An empty list gives 0 as well.
  if (s.Rec.lFirstLine < 0 || s.Rec.lFirstLine >= n) s.Rec.lFirstLine = 0;
  char blank[kColumns + 1];
  std::memset(blank, ' ', kColumns);
  blank[kColumns] = '\0';
  // The lines are blanked first, because the loop below stops at the first missing element and
  // skips the leg line in several cases; old text would otherwise stay.
  for (int32_t l = 0; l < OwnFields::kLists; ++l) Put(l, 0, MCDU_WHITE, 1, blank);
  for (int32_t k = 0; k < kRows; ++k) {
    int32_t i = -1;
    const EleFpln* e = RowElement(s, k, &i);
    if (!e) break;
    const int32_t first = 2 * k, second = 2 * k + 1;
    // Types from kDisco upwards are end lines with no position: they take the row's first raw line
    // and leave its second blank.
    if (e->lType >= pt::kDisco) {
      Put(first, 0, MCDU_WHITE, 2, EndLineText(e->lType));
      continue;
    }
    // When the list is scrolled, the leg leading to the first row has no line of its own, so its
    // course and distance go in the header. At the top there is no element before, and the header
    // stays as HideHeader left it.
    const EleFpln* before = k == 0 ? At(b, i - 1) : nullptr;
    if (before && before->lType < pt::kDisco) {
      char text[16];
      CourseText(text, sizeof text, before->dLegCrs, true);
      SetText(s, kTextHeadCrs, text);
      std::snprintf(text, sizeof text, "%3.0fNM", before->dLegDist);
      SetText(s, kTextHeadDist, text);
      s.Own.Text[kTextHeadCrs].lState = FIELD_VALUE;
      s.Own.Text[kTextHeadDist].lState = FIELD_VALUE;
    }
    PointLine(first, *e);
    const EleFpln* next = At(b, i + 1);
    // An element's leg values describe the way to the next one, so nothing is shown if an end line
    // or nothing follows. The fifth row is left out because there is no tenth raw line for it.
    if (!next || next->lType >= pt::kDisco || k == kRows - 1) continue;
    char text[16];
    // Only the leg from the plan's first element can be magnetic, and it uses that element's own
    // variation: 95 true with a variation of 5 shows 090 and no T. Later legs are shown true.
    if (i == 0 && TrueRef(s) == 0) CourseText(text, sizeof text, BupMagnetic(e->dLegCrs, e->dMagVar), false);
    else CourseText(text, sizeof text, e->dLegCrs, true);
    Put(second, kCourseCol, MCDU_WHITE, 1, text);
    std::snprintf(text, sizeof text, "%3.0fNM", e->dLegDist);
    Put(second, kDistCol, MCDU_GREEN, 1, text);
  }
}

void SetArrows(McduState& s) {
  char* a = s.Own.szArrow[kArrow];
  // Both marks appear together or not at all: scrolling wraps around the list, so either direction
  // works from each position.
  const bool scrolls = Count(Plan(s)) >= kArrowsFrom;
  a[0] = scrolls ? static_cast<char>(MCDU_GLYPH_UP) : ' ';
  a[1] = scrolls ? static_cast<char>(MCDU_GLYPH_DOWN) : ' ';
  a[2] = '\0';
  s.Own.Arrow[kArrow].lEntered = 0;
  s.Own.Arrow[kArrow].lState = FIELD_VALUE;  // other pages hide it
}

// BuildList switches the header on but not off, so the enter handlers call this before it.
// Otherwise the header of a scrolled list would remain after returning to the top.
void HideHeader(McduState& s) {
  for (int32_t t : {kTextHeadCrs, kTextHeadDist}) {
    SetText(s, t, "");
    s.Own.Text[t].lState = FIELD_EMPTY;
  }
}

// The DIR TO pages' "FROM " label: shown unless the list is scrolled.
void DirToFromLabel(McduState& s) {
  s.Own.Prompt[kPromptFrom].lState = s.Rec.lFirstLine == 0 ? FIELD_VALUE : FIELD_BLANK;
}

int32_t Scroll(int32_t lValue, int32_t (*enter)(int32_t)) {
  McduState& s = State();
  const int32_t n = Count(Plan(s));
  // A list that fits on the five rows does not scroll; -2 is returned and the first line stays.
  if (n <= kRows) return -2;
  int32_t& first = s.Rec.lFirstLine;
  // A value of 0 moves one element forward and others one back, wrapping at the ends: with 7
  // elements, 6 goes on to 0 and 0 goes back to 6.
  first += lValue == 0 ? 1 : -1;
  if (first < 0) first = n - 1;
  if (first >= n) first = 0;
  // The caller's enter handler rebuilds list, labels and marks for the new first line; it has to
  // run before the fields are drawn.
  enter(1);
  DispAllFields(0);
  RedrawPage();
  return -1;
}

// Element type to the DATABASE class a DIR TO entry carries.
int32_t ClassOfType(int32_t lType) {
  // Types without an entry here give class 0.
  switch (lType) {
    case 1: return 105;
    case 3: return 16;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: return 9;
    case 9: return 15;
    case 10: return 10;
    default: return 0;
  }
}

// A list row's element as the DIR TO point: false for "PPOS" and end lines.
bool ChooseRow(McduState& s, int32_t lSlot) {
  // On the DIR TO pages slot 0 is the point to fly to, so the list rows start at slot 1, and slot
  // k stands for row k - 1.
  if (lSlot < 1 || lSlot > kRows) return false;
  const EleFpln* e = RowElement(s, lSlot - 1);
  BddWptEntry* w = Entry(s);
  if (!e || !w || IdentIs(e, "PPOS") || e->lType >= pt::kDisco) return false;
  // Cleared before copying, so a short ident leaves no letters of a longer one behind. The ICAO
  // code is handled the same way.
  std::memset(w->szIdent, 0, sizeof w->szIdent);
  std::memcpy(w->szIdent, e->szIdent, strnlen(e->szIdent, sizeof e->szIdent));
  std::memset(w->szIcao, 0, sizeof w->szIcao);
  std::memcpy(w->szIcao, e->szIcao, strnlen(e->szIcao, sizeof e->szIcao));
  w->dLat = e->dLat;
  w->dLong = e->dLong;
  // The element's id ties the entry to a point of the plan; a typed point has -1 here, set by
  // SelBupFpln2.
  w->lEltId = e->lId;
  w->lClass = ClassOfType(e->lType);
  return true;
}

// ---- B/UP PROG ----

void ProgFixDashes(McduState& s) {
  OwnFields& o = s.Own;
  o.Value[kVBrg].lState = FIELD_DASHES_FIXED;
  o.Value[kVDist].lState = FIELD_DASHES_FIXED;
  // Brackets mark the TO field as open. ProgBrgDist leaves everything alone in this state, so the
  // dashes last until a new point is entered.
  o.Value[kVTo].lState = FIELD_BRACKETS;
  DrawIfShown(s, PAGE_BUP_PROG, kProgBrgField, kProgToField);
}

// Bearing and distance to the TO fix while it shows one.
void ProgBrgDist(McduState& s) {
  OwnFields& o = s.Own;
  if (o.Value[kVTo].lState != FIELD_VALUE) return;
  const SCompute* c = s.links.pCompute;
  const SModelAv* m = s.links.pModelAv;
  // Without a valid position or the compute functions the two values become dashes, but TO keeps
  // its point, so they return by themselves at a later refresh.
  if (!PositionValid(s) || !c || !m || !c->CalcBearing || !c->CalcDistance) {
    o.Value[kVBrg].lState = FIELD_DASHES_FIXED;
    o.Value[kVDist].lState = FIELD_DASHES_FIXED;
    return;
  }
  const double lat = s.Page.dProg[0], lng = s.Page.dProg[1];
  const double brg = c->CalcBearing(m->dLatitude, m->dLongitude, lat, lng);
  o.dCell[kCellBrg] = TrueRef(s) == 1 ? brg : BupMagnetic(brg, MagVar(s));
  o.dCell[kCellDist] = c->CalcDistance(m->dLatitude, m->dLongitude, lat, lng);
  o.Value[kVBrg].lState = FIELD_VALUE;
  o.Value[kVDist].lState = FIELD_VALUE;
}

void SetBearing(McduBearingCell& cell, double dTrue, const McduState& s) {
  const bool bTrue = TrueRef(s) == 1;
  cell.dValue = bTrue ? dTrue : BupMagnetic(dTrue, MagVar(s));
  // The flag goes with the value in the cell: 0 for true, 1 for magnetic. Both are set in one
  // place so that they cannot disagree.
  cell.lFlag = bTrue ? 0 : 1;
}

// The IRS of this side: 1 left seat, 2 right seat, this MCDU's with both.
int32_t OwnIrs(const McduState& s) {
  const int32_t pilotSide = s.pHost ? s.pHost->lPilotSide : 0;
  // With lPilotSide 2 the MCDU index decides: 0 gives IRS 1 and 1 gives IRS 2. Without a host the
  // value counts as 0 and IRS 1 is used.
  if (pilotSide == 2) return s.lMcduIndex + 1;
  return pilotSide == 1 ? 2 : 1;
}

void IrsNumberText(McduState& s, int32_t lIrs) {
  char text[12];
  std::snprintf(text, sizeof text, "%d", lIrs);
  SetText(s, kTextIrs, text);
  s.Own.Text[kTextIrs].lState = FIELD_VALUE;
}

// The TO fix is still a point of this side's back-up plan.
bool ToFixInPlan(McduState& s) {
  BackUpFpln* b = Plan(s);
  const OwnFields& o = s.Own;
  for (int32_t i = 0; i < Count(b); ++i) {
    const EleFpln* e = b->L[i];
    // Ident and ICAO code must both match, since the same ident can exist in several regions.
    // Elements from kHold upwards are passed over.
    if (e && e->lType < pt::kHold && std::strncmp(e->szIdent, o.szProgIdent, sizeof o.szProgIdent) == 0 &&
        std::strncmp(e->szIcao, o.szProgIcao, sizeof o.szProgIcao) == 0)
      return true;
  }
  return false;
}

}  // namespace

// Maps row k to an element index, or -1 for a row that stays empty. A list of at least five
// elements wraps: with 7 elements and first 5, row 3 gives 8 - 7 = 1. A shorter one does not, so
// no element appears twice: with 4 elements and first 2, row 2 gives -1.
int32_t BupListLine(int32_t lCount, int32_t lFirstLine, int32_t k) {
  if (lCount <= 0 || k < 0 || k >= kRows || lFirstLine < 0 || lFirstLine >= lCount) return -1;
  int32_t i = lFirstLine + k;
  if (i >= lCount) {
    if (lCount < kRows) return -1;
    i -= lCount;
  }
  return i < lCount ? i : -1;
}

// Subtracts the variation and corrects by a single turn, enough for a course within 0..360 and an
// ordinary variation: 5 - 10 gives 355, and 355 + 10 gives 5.
double BupMagnetic(double dTrue, double dMagVar) {
  double d = dTrue - dMagVar;
  if (d < 0.0) d += 360.0;
  else if (d >= 360.0) d -= 360.0;
  return d;
}

void FillBupPage(int32_t lPage, const Catalog& cat) {
  for (const OwnPage& p : kBupPages)
    if (p.lPage == lPage) FillOwnPage(p, cat);
}

// ---- B/UP F-PLN ----

int32_t InitBupFpln1(int32_t) {
  McduState& s = State();
  HideHeader(s);
  s.Rec.lCurFpln = kBupFpln;
  const int32_t n = Count(Plan(s));
  // BuildList makes the same correction, but the labels on the next line already depend on the
  // first line and are set before it runs.
  if (s.Rec.lFirstLine < 0 || s.Rec.lFirstLine >= n) s.Rec.lFirstLine = 0;
  // The column labels belong to the top of the list; once it is scrolled they make room for the
  // header of the leg above.
  const int32_t labels = s.Rec.lFirstLine == 0 ? FIELD_VALUE : FIELD_EMPTY;
  for (int32_t p : {kPromptFrom, kPromptTtg, kPromptDist}) s.Own.Prompt[p].lState = labels;
  BuildList(s);
  SetArrows(s);
  BackUpFpln* b = Plan(s);
  DataField& ident = s.Own.Text[kTextDestIdent];
  DataField& dist = s.Own.Text[kTextDestDist];
  // An empty destination ident means there is nothing to show, and both fields go to dashes
  // together.
  if (b && b->szIdent[0]) {
    char text[sizeof b->szIdent + 1] = {};
    std::memcpy(text, b->szIdent, sizeof b->szIdent);
    SetText(s, kTextDestIdent, text);
    char nm[16];
    std::snprintf(nm, sizeof nm, "%4.0f", b->dValue[2]);
    SetText(s, kTextDestDist, nm);
    ident.lState = dist.lState = FIELD_VALUE;
  } else {
    ident.lState = dist.lState = FIELD_DASHES_SMALL;
  }
  return -1;
}

int32_t ScrollBupFpln1(int32_t lValue) { return Scroll(lValue, InitBupFpln1); }

int32_t ChkBupFpln1(int32_t lSlot) {
  McduState& s = State();
  // Only the upper limit is tested here; a slot below 0 yields no element in RowElement and is
  // refused by the next test.
  if (lSlot > kRows - 1) return MCDU_MSG_NOT_ALLOWED;
  int32_t i = -1;
  const EleFpln* e = RowElement(s, lSlot, &i);
  if (!e || e->lType == pt::kOrigin || IdentIs(e, "MANUAL")) return MCDU_MSG_NOT_ALLOWED;
  // A discontinuity directly after MANUAL is protected like MANUAL itself. For the first element i
  // - 1 is out of range, At gives null and the test fails harmlessly.
  if (e->lType == pt::kDisco && IdentIs(At(Plan(s), i - 1), "MANUAL")) return MCDU_MSG_NOT_ALLOWED;
  // Remembers which element the entry belongs to, by id and by index. ReviseBupFpln1Leg reads the
  // index afterwards, so this check has to come before it.
  s.Page.lRevWptId = e->lId;
  if (s.links.pPlanner) s.links.pPlanner->lRevWpt = i;
  return -1;
}

int32_t ReviseBupFpln1Leg(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  // The typed point is already in the hidden entry fields; the index stored by ChkBupFpln1 tells
  // PLANNER where in the plan it goes.
  if (pl && pl->Services.InsBUpWpt) pl->Services.InsBUpWpt(pl->lRevWpt);
  Reenter(PAGE_BUP_FPLN);
  return -1;
}

int32_t LskBupFpln1(int32_t lSlot) {
  McduState& s = State();
  // On this page a list key does something only after overfly has been armed; otherwise it is
  // refused.
  if (lSlot < 0 || lSlot > kRows - 1 || !s.bOverflyPending) return kResEntryRefused;
  int32_t i = -1;
  EleFpln* e = RowElement(s, lSlot, &i);
  if (!e || e->lType > pt::kDisco) return kResEntryRefused;
  // The pending overfly is used up here, even if the element turns out not to take the mark. A
  // refused key above leaves it armed.
  s.bOverflyPending = 0;
  // The first element is where the aircraft is: it takes no overfly.
  if (e->lType < pt::kHold && i != 0) {
    e->lFlyOver = 1;
    BuildList(s);
    DispAllFields(1);
  }
  return 0;
}

int32_t ClrBupFpln1(int32_t lSlot) {
  McduState& s = State();
  if (lSlot < 0 || lSlot > kRows - 1) return kResEntryRefused;
  int32_t i = -1;
  // An empty row counts as handled: nothing is deleted and no refusal is reported.
  if (!RowElement(s, lSlot, &i)) return 0;
  SPlanner* pl = s.links.pPlanner;
  if (!pl || !pl->Services.ClrBUpWpt) return kResEntryRefused;
  if (pl->Services.ClrBUpWpt(i) != kClrBUpDone) return kResEntryRefused;
  // The page is entered again after the deletion, because the list, its first line and the
  // destination texts may have changed. PROG's TO point is then checked against the shorter plan.
  Reenter(PAGE_BUP_FPLN);
  Traite_BupProg(4);
  return 0;
}

// ---- B/UP DIR TO ----

int32_t InitBupFpln2(int32_t) {
  McduState& s = State();
  s.Rec.lCurFpln = kBupFpln;
  // Entering the page drops an earlier choice: -1 means the entry refers to no element of the
  // plan.
  if (BddWptEntry* w = Entry(s)) w->lEltId = -1;
  HideHeader(s);
  BuildList(s);
  DirToFromLabel(s);
  SetArrows(s);
  return -1;
}

int32_t LskBupFpln2(int32_t lSlot) {
  McduState& s = State();
  // Choosing a row only fills the entry and moves to the second page; the plan changes when 1L is
  // pressed there.
  if (!ChooseRow(s, lSlot)) return kResEntryRefused;
  Reenter(PAGE_BUP_DIR_TO_2);
  return 0;
}

// Runs after a point has been typed at 1L. The typed point is not a list row, so the element id
// left by an earlier choice is removed before the second page shows it.
int32_t SelBupFpln2(int32_t) {
  if (BddWptEntry* w = Entry(State())) w->lEltId = -1;
  return PAGE_BUP_DIR_TO_2;
}

int32_t ScrollBupFpln2(int32_t lValue) {
  // Both DIR TO pages share the scroll procedures, so the page now shown decides which enter
  // handler rebuilds it; the second page must also renew its chosen point.
  return Scroll(lValue, State().Rec.lCurPage == PAGE_BUP_DIR_TO_2 ? InitBupFpln3 : InitBupFpln2);
}

int32_t InitBupFpln3(int32_t) {
  McduState& s = State();
  s.Rec.lCurFpln = kBupFpln;
  HideHeader(s);
  BuildList(s);
  DirToFromLabel(s);
  SetArrows(s);
  const BddWptEntry* w = Entry(s);
  // Taking the size does not read through the pointer, so this holds without a DATABASE too; the
  // text is then empty.
  char ident[sizeof w->szIdent + 1] = {};
  if (w) std::memcpy(ident, w->szIdent, sizeof w->szIdent);
  SetText(s, kTextDirTo, ident);
  s.Own.Text[kTextDirTo].lState = FIELD_VALUE;
  return -1;
}

int32_t LskBupFpln3(int32_t lSlot) {
  McduState& s = State();
  if (lSlot == 0) {
    SPlanner* pl = s.links.pPlanner;
    // 1L confirms the point. PLANNER rebuilds the plan from this side's entry, and the list then
    // starts from its first element again.
    if (pl && pl->Services.DirToWptBUp) pl->Services.DirToWptBUp();
    s.Rec.lFirstLine = 0;
    Reenter(PAGE_BUP_FPLN);
    return 0;
  }
  // Another row may be picked while this page is up: the entry is replaced and the page drawn
  // again in place, without a page change.
  if (!ChooseRow(s, lSlot)) return kResEntryRefused;
  InitBupFpln3(1);
  DispAllFields(0);
  RedrawPage();
  return 0;
}

int32_t ClrBupFpln3(int32_t lSlot) {
  if (lSlot != 0) return kResEntryRefused;
  // Going back to the first DIR TO page also gives up the choice, as its enter handler sets the
  // element id to -1.
  Reenter(PAGE_BUP_DIR_TO);
  return 0;
}

// ---- B/UP PROG and B/UP IRS ----

int32_t InitBupProg(int32_t lRebuild) {
  McduState& s = State();
  OwnFields& o = s.Own;
  const SModelAv* m = s.links.pModelAv;
  const EleFpln* first = At(Plan(s), 0);
  // Dashes unless the position is valid and the aircraft state is available; the cells then keep
  // their old values unseen.
  int32_t state = FIELD_DASHES_FIXED;
  if (PositionValid(s) && m) {
    o.dLatitude = m->dLatitude;
    o.dLongitude = m->dLongitude;
    o.dCell[kCellGs] = m->dGroundSpeed;
    SetBearing(o.Bearing16, m->dTrack, s);
    // The desired track is the course of the first leg in the back-up plan, so DTRK also needs an
    // element there and is dashed separately below.
    if (first) SetBearing(o.Bearing7, first->dLegCrs, s);
    state = FIELD_VALUE;
  }
  for (int32_t v : {kVLat, kVLong, kVGs, kVTrk}) o.Value[v].lState = state;
  o.Value[kVDtrk].lState = state == FIELD_VALUE && first ? FIELD_VALUE : FIELD_DASHES_FIXED;
  ProgBrgDist(s);
  // Argument 0 is a page entry; the refresh in Traite_BupProg passes 1 and leaves the IRS number
  // as it is.
  if (lRebuild == 0) IrsNumberText(s, OwnIrs(s));
  return -1;
}

int32_t ChkBupProg(int32_t lSlot) {
  McduState& s = State();
  if (lSlot != kSlotBupProgTo) return MCDU_MSG_NOT_ALLOWED;
  // Puts this side's DATABASE entry into the airports mode before the typed text is looked up, so
  // the order of check and entry matters.
  if (s.links.pDatabase) s.links.pDatabase->lWptEntryMode[s.lMcduIndex == 1 ? 1 : 0] = kWptEntryAirports;
  return -1;
}

int32_t ClrBupProg(int32_t lSlot) {
  if (lSlot != kSlotBupProgTo) return kResEntryRefused;
  ProgFixDashes(State());
  return 0;
}

int32_t Traite_BupProg(int32_t lValue) {
  McduState& s = State();
  OwnFields& o = s.Own;
  // 0 takes a typed TO point, 1 refreshes the values, 2 and 3 open B/UP IRS for this side's IRS or
  // for IRS 3, and 4 checks the TO point after a deletion from the plan.
  switch (lValue) {
    case 0: {
      const BddWptEntry* w = Entry(s);
      if (!w) return -1;
      s.Page.dProg[0] = w->dLat;
      s.Page.dProg[1] = w->dLong;
      // A point given by coordinates has no name to show, so the field reads ENTRY instead of its
      // ident.
      const bool latLong = std::strncmp(w->szIcao, kIcaoLatLong, sizeof w->szIcao) == 0;
      const char* ident = latLong ? "ENTRY" : w->szIdent;
      // The length is limited by both buffers and leaves one byte for the terminating zero written
      // below.
      const size_t n = strnlen(ident, std::min(sizeof w->szIdent, sizeof o.szProgIdent - 1));
      std::memcpy(o.szProgIdent, ident, n);
      o.szProgIdent[n] = '\0';
      std::memset(o.szProgIcao, 0, sizeof o.szProgIcao);
      std::memcpy(o.szProgIcao, w->szIcao, strnlen(w->szIcao, sizeof o.szProgIcao - 1));
      // TO must be marked as showing a value before ProgBrgDist is called, since that routine
      // returns at once otherwise. It may still turn bearing and distance back to dashes.
      o.Value[kVTo].lState = FIELD_VALUE;
      o.Value[kVBrg].lState = FIELD_VALUE;
      o.Value[kVDist].lState = FIELD_VALUE;
      // The values go with the fix at once, not at the next refresh.
      ProgBrgDist(s);
      DrawIfShown(s, PAGE_BUP_PROG, kProgBrgField, kProgToField);
      return -1;
    }
    case 1:
      InitBupProg(1);
      DrawIfShown(s, PAGE_BUP_PROG, kProgFirstRefresh, kProgToField);
      return -1;
    case 2:
      s.Page.lIrsDetail = OwnIrs(s);
      return PAGE_BUP_IRS;
    case 3:
      s.Page.lIrsDetail = kIrsOther;
      return PAGE_BUP_IRS;
    case 4:
      // A TO point no longer found among the plan's points is cleared; one that is still there
      // keeps its values untouched.
      if (!ToFixInPlan(s)) ProgFixDashes(s);
      return -1;
    default:
      return -1;
  }
}

int32_t InitBupIrs(int32_t) {
  McduState& s = State();
  OwnFields& o = s.Own;
  // The number chosen on PROG or by NEXT IRS affects only this text; the values below come from
  // the one aircraft state.
  IrsNumberText(s, s.Page.lIrsDetail);
  const SModelAv* m = s.links.pModelAv;
  int32_t state = FIELD_DASHES_FIXED;
  if (PositionValid(s) && m) {
    o.dLatitude = m->dLatitude;
    o.dLongitude = m->dLongitude;
    o.dCell[kCellTrk] = m->dTrack;
    o.dCell[kCellGs] = m->dGroundSpeed;
    o.dCell[kCellHdg] = m->dHeading;
    // The page shows true and magnetic heading side by side, so this conversion does not depend on
    // the reference setting, unlike the bearings on PROG.
    o.dCell[kCellMagHdg] = BupMagnetic(m->dHeading, MagVar(s));
    o.dCell[kCellWindDir] = m->dWindDir;
    o.dCell[kCellWindSpd] = m->dWindSpd;
    state = FIELD_VALUE;
  }
  // Ground speed is the same field as on B/UP PROG; the others are separate fields, some of them
  // fed from the same cells.
  for (int32_t v : {kVIrsLat, kVIrsLong, kVIrsTrk, kVGs, kVIrsHdg, kVIrsMagHdg, kVIrsWindDir, kVIrsWindSpd})
    o.Value[v].lState = state;
  if (s.pHost) s.Page.dIrsDetail = s.pHost->dDtSum;
  return -1;
}

int32_t SelBupIrs(int32_t lValue) {
  McduState& s = State();
  if (lValue != 1) return -1;
  // NEXT IRS switches between two numbers: from IRS 3 back to this side's own, and from another
  // one to IRS 3.
  s.Page.lIrsDetail = s.Page.lIrsDetail == kIrsOther ? OwnIrs(s) : kIrsOther;
  IrsNumberText(s, s.Page.lIrsDetail);
  DispAllFields(1);
  return -1;
}

}  // namespace mcdu
