// DEPARTURES (68), ARRIVAL (69) and the approach VIAS (72): PLANNER's
// per-side procedure lists shown as raw list lines, the choices handed back
// to PLANNER (this side's lChosen written first), the scrolling and the list
// switch, ERASE / INSERT of the temporary plan. The list modes and first
// indices are the MCDU's state words; the VIAS page keeps a compact list of
// the usable vias.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/revisions.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace mcdu {
namespace {

// The line under a runway: its bearing in degrees. The A320 record keeps
// whole degrees (negative for a true bearing) and prints the integer.
void RwyBearing(char* out, size_t n, const BddRunway& r) {
#ifdef FMGS_EDITION_A320
  // The sign marks only the kind of bearing, so it is dropped: -95 and 95 both print as "095".
  std::snprintf(out, n, "   %03d", r.lBearing < 0 ? -r.lBearing : r.lBearing);
#else
  // Rounded to a whole degree, so 94.6 prints as "095".
  std::snprintf(out, n, "   %03.0f", r.Bearing.dDeg);
#endif
}

// kList asks a PLANNER procedure for its list; kTake makes it act on the item this side has just
// written into lChosen.
constexpr int32_t kList = pt::kProcActionList, kTake = pt::kProcActionTake;
constexpr double kFeetPerMetre = 3.280839895013123;
// 24 characters, 10 blanks, END and 11 blanks, so it fills a list line from column 0.
constexpr const char* kEnd = "          END           ";

// The state words: DEPARTURES list mode (1 runways, 0 SIDs and
// transitions) and first indices; ARRIVAL list mode (1 approaches, 0 STARs
// and transitions) and first indices.
enum DepWord : int32_t { kDepMode, kDepRwyFirst, kDepSidFirst, kDepTransFirst };
// kArrViaFirst counts in the compact list of usable vias that InitVias builds, not in PLANNER's
// own via list.
enum ArrWord : int32_t { kArrMode, kArrApprFirst, kArrStarFirst, kArrTransFirst, kArrViaFirst };
constexpr int32_t kDepPerPage = 4, kArrPerPage = 3, kViaPerPage = 3;

// The page fields the handlers address and the MCDU's own fields they show.
constexpr int32_t kTextReturn = 0, kTextInsert = 1;
// Prompt 0 serves EOSID on page 68 and the APPR label on page 69, so a page has to set its state
// itself before it is shown.
constexpr int32_t kPromptEosid = 0;                       // page 68
constexpr int32_t kPromptApprLabel = 0, kPromptVias = 1;  // page 69
constexpr int32_t kArrowList = 0;
// ProcLine: 0 the airport, 1..4 the four chosen-procedure lines.
constexpr int32_t kLineApt = 0;

SPlanner* Planner() { return State().links.pPlanner; }
// Any index other than 1 counts as side 0, which keeps the result a valid index into the two-sided
// PLANNER arrays.
int32_t SideOf(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }

// The plan this side shows: its selection words choose the lists to load.
const FPLN& ShownPlan(const McduState& s, const SPlanner& pl) {
  if (s.Rec.lCurFpln == kFplnSecondary) return pl.SecondaryFPLN;
  return s.Rec.lCurFpln == kFplnTemporary ? pl.TmpyFPLN : pl.PrimaryFPLN;
}
// PLANNER works for the side and route written before each call. Its
// route word (main or alternate route) is one for both MCDUs: the other
// one's LAT REV or VERT REV may have set it for its own element since this
// side's revision began, so this side's revised element gives it back.
PlannerProcs* Procs(McduState& s) {
  // The returned block lies inside the PLANNER record, so the pointer stays good across later
  // calls. Handlers call this again between taking a choice and asking for the next lists, just to
  // rewrite the side and route words.
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return nullptr;
  pl->lMcduSide = SideOf(s);
  // Without a revised element the route word is left as it stands.
  if (const int32_t i = RevisedLegIndex(); i >= 0) pl->lProcAltn = RouteWordOf(*ShownPlan(s, *pl).L[i]);
  return &pl->Fields.Procs;
}
// A procedure PLANNER has not supplied gives -2. The callers here ignore the result and simply
// redraw from whatever the lists hold.
int32_t Call(PlannerPageProc f, int32_t lAction) { return f ? f(lAction) : -2; }

// ---- the lines above and below the lists ----

void ShowLine(DataField& d, int32_t lState, void* pText) { d = DataField{0, lState, 3, pText, nullptr}; }

void BindDepLines(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  // The temporary plan shows the primary plan's airports. On the alternate route the departure
  // airport is the main destination: for A to B with alternate C, this page shows B and the
  // ARRIVAL page shows C.
  FPLN& p = s.Rec.lCurFpln == kFplnSecondary ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  ShowLine(s.Page.ProcLine[kLineApt], FIELD_VALUE, pl.lProcAltn == 1 ? p.szTo : p.szFrom);
  DepPageTexts& t = pl.Fields.Dep.Text[side];
  // The order must follow the DEP_ indices, because lState is read with the same k and the
  // catalogue addresses these lines as 1 + DEP_xxx.
  char* texts[DEP_LINES] = {t.szRwy, t.szSid, t.szTrans, t.szEosid};
  for (int32_t k = 0; k < DEP_LINES; ++k) ShowLine(s.Page.ProcLine[1 + k], pl.Fields.Dep.lState[k][side], texts[k]);
}
void BindArrLines(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  FPLN& p = s.Rec.lCurFpln == kFplnSecondary ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  ShowLine(s.Page.ProcLine[kLineApt], FIELD_VALUE, pl.lProcAltn == 1 ? p.szAltn : p.szTo);
  ArrPageTexts& t = pl.Fields.Arr.Text[side];
  // The order must follow the ARR_ indices, for the states as well as for the fields of both the
  // ARRIVAL and the VIAS page.
  char* texts[ARR_LINES] = {t.szApprText, t.szVia, t.szStar, t.szTrans};
  for (int32_t k = 0; k < ARR_LINES; ++k) ShowLine(s.Page.ProcLine[1 + k], pl.Fields.Arr.lState[k][side], texts[k]);
}

// 6L "<RETURN", or ERASE with INSERT* on 6R while the temporary plan exists.
void SetReturnInsert(McduState& s) {
  // The INSERT state set here is also the gate for the key: Insert refuses 6R unless the field is
  // FIELD_VALUE. The "\x12" is a literal of its own because the E and A of ERASE are hex digits
  // and would join the escape.
  const bool tmpy = s.Rec.lCurFpln == kFplnTemporary;
  std::snprintf(s.Own.szText[kTextReturn], sizeof s.Own.szText[0], "%s", tmpy ? "\x12" "ERASE" : "<RETURN");
  s.Own.Text[kTextReturn].lState = tmpy ? FIELD_AMBER : FIELD_VALUE;
  std::snprintf(s.Own.szText[kTextInsert], sizeof s.Own.szText[0], "INSERT*");
  s.Own.Text[kTextInsert].lState = tmpy ? FIELD_VALUE : FIELD_BLANK;
}

// ---- list lines ----

void ClearList() {
  McduState& s = State();
  // A list line is kColumns characters followed by kColumns colour bytes, so both halves are
  // reset; otherwise colours of the previous list would remain under the new text.
  for (char* l : s.Own.ListBuffer) {
    std::memset(l, ' ', kColumns);
    std::memset(l + kColumns, MCDU_CYAN, kColumns);
  }
}
void Put(int32_t lLine, int32_t lCol, int32_t lColour, int32_t lFont, const char* szText) {
  // SetLigText takes the column by address, so it gets a local copy and the caller can pass a
  // plain number.
  int32_t c = lCol;
  SetLigText(lLine, &c, lColour, lFont, szText);
}
void SetArrows(bool up, bool down) {
  McduState& s = State();
  char* a = s.Own.szArrow[kArrowList];
  a[0] = up ? static_cast<char>(MCDU_GLYPH_UP) : ' ';
  a[1] = down ? static_cast<char>(MCDU_GLYPH_DOWN) : ' ';
  a[2] = '\0';
  s.Own.Arrow[kArrowList].lState = FIELD_VALUE;
}
// Colour and mark of item k: green when the plan uses it, blank when this
// side chose it, else the arrow glyph.
int32_t ItemColour(int32_t k, int32_t lPlanItem) { return k == lPlanItem ? MCDU_GREEN : MCDU_CYAN; }
// A chosen index of -1 matches no item, so then the whole list carries arrows.
char Mark(int32_t k, int32_t lChosen, int32_t lGlyph) { return k == lChosen ? ' ' : static_cast<char>(lGlyph); }
// A first index left over from a longer list falls back to the top: 8 in a list that now has 5
// items becomes 0. An empty list gives 0 as well.
int32_t First(int32_t lFirst, int32_t lNb) { return lFirst < 0 || lFirst >= lNb ? 0 : lFirst; }

// A page of procedures on the left and their transitions on the right, each
// list from its own first item; the arrows while either list goes on.
void ShowProcsAndTrans(int32_t side, const char* szTitle, const ProcNameList& proc, int32_t lProcSlot,
                       const ProcNameList& tr, int32_t lTransSlot, int32_t& fProc, int32_t& fTr, int32_t lPerPage) {
  // A side without a list pointer counts as empty, whatever its item count says.
  const int32_t nProc = proc.pItems[side] ? proc.lNbItems[side] : 0;
  const int32_t nTr = tr.pItems[side] ? tr.lNbItems[side] : 0;
  // fProc and fTr are references to the page's state words, so the correction also holds for the
  // next scroll and key press, which add their offsets to them.
  fProc = First(fProc, nProc);
  fTr = First(fTr, nTr);
  ClearList();
  Put(0, 0, MCDU_WHITE, 1, szTitle);
  char item[32];
  for (int32_t j = 0; j < lPerPage && fProc + j < nProc; ++j) {
    // Names lie in fixed slots of lProcSlot bytes, so item k starts at k * lProcSlot. The
    // precision ends the read at the slot's end, and a name that fills its slot needs no
    // terminator.
    const int32_t k = fProc + j;
    // the whole name its slot holds ("NO STAR" included), at least six places
    std::snprintf(item, sizeof item, "%c%-6.*s", Mark(k, proc.lChosen[side], MCDU_GLYPH_LEFT),
                  static_cast<int>(lProcSlot), proc.pItems[side] + k * lProcSlot);
    Put(1 + 2 * j, 0, ItemColour(k, proc.lPlanItem[side]), 2, item);
  }
  for (int32_t j = 0; j < lPerPage && fTr + j < nTr; ++j) {
    const int32_t k = fTr + j;
    // Eight right-aligned characters from column 15 put the mark at column 23, the last of the 24.
    std::snprintf(item, sizeof item, "%8.8s%c", tr.pItems[side] + k * lTransSlot,
                  Mark(k, tr.lChosen[side], MCDU_GLYPH_RIGHT));
    Put(1 + 2 * j, 15, ItemColour(k, tr.lPlanItem[side]), 2, item);
  }
  SetArrows(fProc > 0, fProc + lPerPage < nProc || fTr + lPerPage < nTr);
}

void RunwayLength(char* out, size_t n, const BddRunway& r, bool bFeet) {
  // The record's length is in metres: 3000 prints as " 9843" in feet. Both forms are five wide, so
  // the unit that follows keeps its column.
  if (bFeet) std::snprintf(out, n, "%5.0f", r.lLength * kFeetPerMetre);
  else std::snprintf(out, n, "%5d", r.lLength);
}
// The host's lUnitLb flag decides the runway length unit too; without a host record lengths stay
// in metres.
bool InFeet(const McduState& s) { return s.pHost && s.pHost->lUnitLb != 0; }

// ---- DEPARTURES ----

void DispDeparturesRwys(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  const ProcRwyList& l = pl.Fields.Dep.Rwy;
  const int32_t n = l.pItems[side] ? l.lNbItems[side] : 0;
  int32_t& first = s.Page.lDeparture[kDepRwyFirst];
  // The corrected index is stored back through the reference, so LskDepartures picks from the same
  // first item that is drawn here.
  first = First(first, n);
  ClearList();
  Put(0, 3, MCDU_WHITE, 1, "AVAILABLE RUNWAYS");
  int32_t shown = 0;
  for (int32_t k = first; k < n && shown < kDepPerPage; ++k, ++shown) {
    const BddRunway& r = l.pItems[side][k];
    const int32_t colour = ItemColour(k, l.lPlanItem[side]);
    char len[16], item[32], under[32];
    RunwayLength(len, sizeof len, r, InFeet(s));
    // Mark, three places of runway name, a blank and five of length make 10 columns, which is why
    // the unit goes to column 10.
    std::snprintf(item, sizeof item, "%c%-3.3s %s", Mark(k, l.lChosen[side], MCDU_GLYPH_LEFT), r.szRwy, len);
    const int32_t line = 1 + 2 * shown;
    Put(line, 0, colour, 2, item);
    Put(line, 10, colour, 1, InFeet(s) ? "FT" : "M");
    RwyBearing(under, sizeof under, r);
    Put(line + 1, 0, colour, 1, under);
    // The ILS part appears only when the runway has a localizer identifier. The bearing takes
    // columns 0 to 5; this text is 18 characters and fills 6 to 23.
    if (r.szLocIdent[0]) {
      std::snprintf(under, sizeof under, "   ILS %4.4s/%6.2f", r.szLocIdent, r.dLocFreq);
      Put(line + 1, 6, colour, 2, under);
    }
  }
  if (first + shown >= n && 1 + 2 * shown < OwnFields::kLists) Put(1 + 2 * shown, 0, MCDU_WHITE, 2, kEnd);
  SetArrows(first > 0, first + kDepPerPage < n);
  // The runway list hides both the EOSID prompt and its value; DispDeparturesSids brings them
  // back.
  s.Own.Prompt[kPromptEosid].lState = FIELD_BLANK;
  pl.Fields.Dep.lState[DEP_EOSID][side] = FIELD_BLANK;
}

void DispDeparturesSids(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  ShowProcsAndTrans(side, "SIDS   AVAILABLE   TRANS", pl.Fields.Dep.Sid, pt::kSidSlot, pl.Fields.Dep.Trans,
                    pt::kSidTransSlot, s.Page.lDeparture[kDepSidFirst], s.Page.lDeparture[kDepTransFirst],
                    kDepPerPage);
  s.Own.Prompt[kPromptEosid].lState = FIELD_VALUE;
  // Yellow marks the value as still part of a temporary plan.
  pl.Fields.Dep.lState[DEP_EOSID][side] = s.Rec.lCurFpln == kFplnTemporary ? FIELD_YELLOW : FIELD_VALUE;
}

void ShowDepartures(McduState& s, SPlanner& pl, bool bSend) {
  // Any mode word other than 1 shows the SIDs and transitions.
  if (s.Page.lDeparture[kDepMode] == 1) DispDeparturesRwys(s, pl);
  else DispDeparturesSids(s, pl);
  // This has to come after the list is drawn: ShowLine copies lState, and the drawing functions
  // above have just set the EOSID state. Bound earlier, the line would show the state of the
  // previous mode.
  BindDepLines(s, pl);
  SetReturnInsert(s);
  if (bSend) DispAllFields(1);
}

// ---- ARRIVAL ----

int32_t UsableVias(McduState& s, SPlanner& pl) { return pl.Fields.Arr.Via.lNbAvail[SideOf(s)]; }
void SetViasPrompt(McduState& s, bool bShow) {
  // The label and the prompt switch together. LskArrival reads the prompt's state to decide
  // whether 2L may open the VIAS page.
  s.Own.Prompt[kPromptApprLabel].lState = bShow ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[kPromptVias].lState = bShow ? FIELD_VALUE : FIELD_BLANK;
}

void DispArrivalAppr(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  const ProcApprList& l = pl.Fields.Arr.Appr;
  // An approach holds just an index for its runway, and that index refers to the runway list in
  // the departure fields. Length, bearing and ILS data come from there.
  const ProcRwyList& rw = pl.Fields.Dep.Rwy;
  const int32_t n = l.pItems[side] ? l.lNbItems[side] : 0;
  const int32_t nRwy = rw.pItems[side] ? rw.lNbItems[side] : 0;
  int32_t& first = s.Page.lArrival[kArrApprFirst];
  first = First(first, n);
  ClearList();
  Put(0, 0, MCDU_WHITE, 1, "APPR   AVAILABLE");
  int32_t shown = 0;
  for (int32_t k = first; k < n && shown < kArrPerPage; ++k, ++shown) {
    const ApprEntry& a = l.pItems[side][k];
    const int32_t colour = ItemColour(k, l.lPlanItem[side]);
    const int32_t line = 1 + 2 * shown;
    char item[32];
    std::snprintf(item, sizeof item, "%c%-6.6s", Mark(k, l.lChosen[side], MCDU_GLYPH_LEFT), a.szText);
    Put(line, 0, colour, 2, item);
    // An approach whose runway is not in the list keeps its name line without runway data. The
    // loop still counts it, so the next item stays opposite its own key.
    if (a.lRwy < 0 || a.lRwy >= nRwy) continue;
    const BddRunway& r = rw.pItems[side][a.lRwy];
    RunwayLength(item, sizeof item, r, InFeet(s));
    // The name uses columns 0 to 6; the length fills 9 to 13 and the unit follows at 14.
    Put(line, 9, colour, 2, item);
    Put(line, 14, colour, 1, InFeet(s) ? "FT" : "M");
    RwyBearing(item, sizeof item, r);
    Put(line + 1, 0, colour, 1, item);
    if (r.szLocIdent[0]) {
      std::snprintf(item, sizeof item, "%4.4s/%6.2f", r.szLocIdent, r.dLocFreq);
      Put(line + 1, 8, colour, 2, item);
    }
  }
  if (first + shown >= n && 1 + 2 * shown < 7) Put(1 + 2 * shown, 0, MCDU_WHITE, 2, kEnd);
  SetArrows(first > 0, first + kArrPerPage < n);
}

void DispArrivalStars(McduState& s, SPlanner& pl) {
  ShowProcsAndTrans(SideOf(s), "STARS  AVAILABLE   TRANS", pl.Fields.Arr.Star, pt::kStarSlot, pl.Fields.Arr.Trans,
                    pt::kStarTransSlot, s.Page.lArrival[kArrStarFirst], s.Page.lArrival[kArrTransFirst],
                    kArrPerPage);
}

void ShowArrival(McduState& s, SPlanner& pl, bool bSend) {
  if (s.Page.lArrival[kArrMode] == 1) DispArrivalAppr(s, pl);
  else DispArrivalStars(s, pl);
  // The chosen lines are bound again on every draw, because the state is a copy and the text
  // pointers depend on the side.
  BindArrLines(s, pl);
  SetReturnInsert(s);
  if (bSend) DispAllFields(1);
}

// ---- both pages ----

// An item of a list page: first + offset, refused past the list or when
// already chosen on this side. -1 when refused.
template <class List>
int32_t Pick(const List& l, int32_t side, int32_t lFirst, int32_t lOffset) {
  // With first item 4 and six items in the list, offsets 0 and 1 give items 4 and 5, while offset
  // 2 gives 6 and is refused. The caller must not write lChosen when -1 comes back.
  const int32_t k = lFirst + lOffset;
  const int32_t n = l.pItems[side] ? l.lNbItems[side] : 0;
  if (lOffset < 0 || k >= n || k == l.lChosen[side]) return -1;
  return k;
}

// 6L: ERASE the temporary plan, back to LAT REV (SEC LAT REV on the
// secondary plan); 6R: INSERT it, back to F-PLN.
int32_t Return(McduState& s, SPlanner& pl) {
  // Procs sets the side and route words before PLANNER is called; the argument 0 erases and 1
  // inserts. Callers have already checked PLANNER, so Procs cannot return null here.
  if (s.Rec.lCurFpln == kFplnTemporary && Procs(s)->InsTmpyFpln) pl.Fields.Procs.InsTmpyFpln(0);
  // The revised leg is looked up again after the erase and before the revision page is opened for
  // it.
  FindRevisedLeg();
  if (ChangePage(s.Rec.lCurFpln == kFplnSecondary ? PAGE_SEC_LAT_REV : PAGE_LATERAL_REVISION) == 0) RedrawPage();
  return 0;
}
int32_t Insert(McduState& s, SPlanner& pl) {
  // The key follows what the page last showed: with INSERT* blank there is no temporary plan to
  // insert.
  if (s.Own.Text[kTextInsert].lState != FIELD_VALUE) return kResEntryRefused;
  if (s.Rec.lCurFpln == kFplnTemporary && Procs(s)->InsTmpyFpln) pl.Fields.Procs.InsTmpyFpln(1);
  if (ChangePage(FplnPage(s)) == 0) RedrawPage();
  return 0;
}

// Next (1) or previous (2) items of one list by a page step: whether it moved.
bool Step(int32_t& lFirst, int32_t lNb, int32_t lStep, int32_t v) {
  if (v == 1) {
    // With 10 items and a step of 4 the first item goes 0, 4, 8 and then stays, since 12 is past
    // the end. The last page may be short; it is not pulled back to fill up.
    if (lFirst + lStep >= lNb) return false;
    lFirst += lStep;
    return true;
  }
  if (lFirst <= 0) return false;
  // Going back stops at the top, so 3 with a step of 4 gives 0 and not -1.
  lFirst = lFirst > lStep ? lFirst - lStep : 0;
  return true;
}
template <class List>
int32_t Count(const List& l, int32_t side) {
  return l.pItems[side] ? l.lNbItems[side] : 0;
}

}  // namespace

// ---- catalogue ----

namespace {
// szText and szAttr run in parallel, one attribute per column. In the lines below, szGlyphs holds
// as many bytes as the text has underscores.
struct StaticLine {
  int32_t lLine;
  const char* szText;
  const char* szAttr;
  const char* szGlyphs;
};
void Lines(int32_t lPage, std::initializer_list<StaticLine> lines) {
  for (const StaticLine& l : lines) SetPageLine(lPage, l.lLine, l.szText, l.szAttr, l.szGlyphs);
}
}  // namespace

void FillDepartures(const Catalog& cat) {
  McduState& s = State();
  const int32_t pg = PAGE_DEPARTURE;
  if (cat.bLoad4)
    Lines(pg, {{0, "\xB7" "DEPARTURES\xB7" "from\xB7\xB7\xB7\xB7\xB7\xB7__",
                "\xB7" "BBBBBBBBBB\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7" "BB", "\x92\x93"}});
  else
    Lines(pg, {{0, "\xB7" "DEPARTURES\xB7" "from\xB7\xB7\xB7\xB7\xB7\xB7_\xB7",
                "\xB7" "BBBBBBBBBB\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7" "B\xB7", "\x93"}});
  // The literals are split wherever a letter from a to f follows an escape, because a hex escape
  // takes in every hex digit after it. Keep the splits when changing a title.
  Lines(pg, {{1, "\xB7rwy\xB7\xB7\xB7\xB7\xB7\xB7sid\xB7\xB7\xB7\xB7\xB7trans\xB7",
              "\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7" "bbb\xB7\xB7\xB7\xB7\xB7" "bbbbb\xB7", ""}});
  // Pages 68, 69 and 72 share this ProcLine array, so the fields show the right texts only after
  // the page's own Bind function has run.
  DataField* line = s.Page.ProcLine;
  SetPageField(pg, 0, 2, 18, 1, MCDU_GREEN, -1, "####", &line[kLineApt]);
  SetPageField(pg, 1, 2, 1, 3, MCDU_GREEN, -1, "###", &line[1 + DEP_RWY]);
  SetPageField(pg, 2, 2, 9, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + DEP_SID]);
  SetPageField(pg, 3, 2, 19, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + DEP_TRANS]);
  SetPageField(pg, 4, 2, 1, 13, MCDU_WHITE, -1, "########", &s.Own.Text[kTextReturn]);
  // Nine list lines: the title and four items of two lines, matching kDepPerPage.
  for (int32_t k = 0; k < 9; ++k) SetPageField(pg, 5 + k, 1, 1, 4 + k, MCDU_WHITE, -1, "", &s.Own.List[k]);
  SetPageField(pg, 14, 2, 23, 14, MCDU_WHITE, -1, "##", &s.Own.Arrow[kArrowList]);
  SetPageField(pg, 15, 2, 18, 13, MCDU_AMBER, -1, "#######", &s.Own.Text[kTextInsert]);
  SetPageField(pg, 16, 2, 11, 12, MCDU_WHITE, -1, "EOSID", &s.Own.Prompt[kPromptEosid]);
  SetPageField(pg, 17, 2, 11, 13, MCDU_GREEN, -1, "######", &line[1 + DEP_EOSID]);
  SetLskAction(pg, kSlotK13, 9, 2);
  SetLskAction(pg, kSlotK14, 9, 0);
  SetLskAction(pg, kSlotK15, 9, 1);
  // Entries 0, 1 and 2 carry the values 1, 2 and 3, which Traite_Departures reads as next,
  // previous and list switch. Its value 0, the first load, is not registered here.
  for (int32_t k = 0; k < 3; ++k) SetPageProc(pg, k, k + 1, Traite_Departures);
}

void FillArrival(const Catalog& cat) {
  McduState& s = State();
  const int32_t pg = PAGE_ARRIVAL;
  if (cat.bLoad4)
    Lines(pg, {{0, "\xB7\xB7\xB7\xB7" "ARRIVAL\xB7TO\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7__",
                "\xB7\xB7\xB7\xB7" "BBBBBBB\xB7" "BB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BB", "\x92\x93"}});
  else
    Lines(pg, {{0, "\xB7\xB7\xB7\xB7" "ARRIVAL\xB7TO\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_\xB7",
                "\xB7\xB7\xB7\xB7" "BBBBBBB\xB7" "BB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B\xB7", "\x93"}});
  Lines(pg, {{1, "\xB7" "appr\xB7\xB7\xB7\xB7\xB7via\xB7\xB7\xB7\xB7\xB7\xB7star\xB7",
              "\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7" "bbbb\xB7", ""},
             {3, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7trans",
              "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbb", ""}});
  DataField* line = s.Page.ProcLine;
  SetPageField(pg, 0, 2, 16, 1, MCDU_GREEN, -1, "####", &line[kLineApt]);
  SetPageField(pg, 1, 2, 1, 3, MCDU_GREEN, -1, "######", &line[1 + ARR_APPR]);
  SetPageField(pg, 2, 2, 9, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_VIA]);
  SetPageField(pg, 3, 2, 19, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_STAR]);
  SetPageField(pg, 4, 2, 19, 5, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_TRANS]);
  SetPageField(pg, 5, 2, 1, 13, MCDU_WHITE, -1, "########", &s.Own.Text[kTextReturn]);
  // Seven list lines: the title and three items of two lines. The END test in DispArrivalAppr
  // relies on this number.
  for (int32_t k = 0; k < 7; ++k) SetPageField(pg, 6 + k, 1, 1, 6 + k, MCDU_WHITE, -1, "", &s.Own.List[k]);
  SetPageField(pg, 13, 2, 23, 14, MCDU_WHITE, -1, "##", &s.Own.Arrow[kArrowList]);
  SetPageField(pg, 14, 2, 18, 13, MCDU_AMBER, -1, "#######", &s.Own.Text[kTextInsert]);
  SetPageField(pg, 15, 1, 2, 4, MCDU_WHITE, -1, "APPR", &s.Own.Prompt[kPromptApprLabel]);
  SetPageField(pg, 16, 2, 1, 5, MCDU_WHITE, -1, "<VIAS", &s.Own.Prompt[kPromptVias]);
  // K12 and K13 are given the same action here, whereas DEPARTURES sets it on K13 alone.
  SetLskAction(pg, kSlotK12, 9, 2);
  SetLskAction(pg, kSlotK13, 9, 2);
  SetLskAction(pg, kSlotK14, 9, 0);
  SetLskAction(pg, kSlotK15, 9, 1);
  for (int32_t k = 0; k < 3; ++k) SetPageProc(pg, k, k + 1, Traite_Arrival);
}

void FillVias(const Catalog&) {
  McduState& s = State();
  const int32_t pg = PAGE_APPROACH_VIAS;
  DataField* line = s.Page.ProcLine;
  SetPageField(pg, 0, 2, 1, 3, MCDU_GREEN, -1, "######", &line[1 + ARR_APPR]);
  SetPageField(pg, 1, 2, 9, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_VIA]);
  SetPageField(pg, 2, 2, 19, 3, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_STAR]);
  SetPageField(pg, 3, 2, 19, 5, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", &line[1 + ARR_TRANS]);
  for (int32_t k = 0; k < 5; ++k) SetPageField(pg, 4 + k, 1, 1, 7 + k, MCDU_WHITE, -1, "", &s.Own.List[k]);
  SetPageField(pg, 9, 2, 23, 14, MCDU_WHITE, -1, "##", &s.Own.Arrow[kArrowList]);
  // 6L has its own action here; LskVias accepts only 3L to 5L.
  SetLskAction(pg, kSlot6L, 2, -1);
  SetLskAction(pg, kSlotK14, 9, 0);
  SetLskAction(pg, kSlotK15, 9, 1);
  SetPageProc(pg, 0, 1, ScrollVias);
  SetPageProc(pg, 1, 2, ScrollVias);
}

// ---- DEPARTURES handlers ----

int32_t InitDepartures(int32_t) {
  McduState& s = State();
  // Draws without sending and asks PLANNER for nothing, so the lists must have been loaded before
  // by Traite_Departures with 0.
  if (SPlanner* pl = Planner()) ShowDepartures(s, *pl, false);
  return -1;
}

int32_t Traite_Departures(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  PlannerProcs* pr = Procs(s);
  if (!pl || !pr) return -1;
  const int32_t side = SideOf(s);
  DeparturePage& d = pl->Fields.Dep;
  int32_t* w = s.Page.lDeparture;
  switch (v) {
    case 0: {
      w[kDepMode] = 1;
      w[kDepRwyFirst] = w[kDepSidFirst] = w[kDepTransFirst] = 0;
      Call(pr->SelDepRwy, kList);
      // The plan's selection words are kept per route: index 0 for the main route, 1 for the
      // alternate.
      const int32_t a = pl->lProcAltn == 1 ? 1 : 0;
      const FPLN& p = ShownPlan(s, *pl);
      // A plan with a SID but no runway gets the SID list that needs no runway; otherwise the SIDs
      // are listed for the runway. The transitions are asked for last, once the SID list is there.
      Call(p.lRwySel[a] == 0 && p.lSidSel[a] == 1 ? pr->SelDepSid : pr->SelDepRwySid, kList);
      Call(pr->SelDepTrans, kList);
      return -1;
    }
    case 1:
    case 2: {
      bool moved = false;
      if (w[kDepMode] == 1) {
        moved = Step(w[kDepRwyFirst], Count(d.Rwy, side), kDepPerPage, v);
      } else {
        // Both steps are stored before they are combined, since calling them inside an || would
        // leave the transitions standing whenever the SIDs move. A list at its end stays put: with
        // 10 SIDs and 3 transitions, next gives 4 and 0.
        const bool sid = Step(w[kDepSidFirst], Count(d.Sid, side), kDepPerPage, v);
        const bool tr = Step(w[kDepTransFirst], Count(d.Trans, side), kDepPerPage, v);
        moved = sid || tr;
      }
      // Neither list could move, so nothing is redrawn.
      if (!moved) return -2;
      break;
    }
    case 3:
      if (w[kDepMode] == 1) {
        // With neither runway nor SID chosen, the SIDs are loaded without a runway and shown from
        // the top. Otherwise the lists already loaded and their scroll positions are kept, so
        // switching to and fro loses nothing.
        if (d.lState[DEP_RWY][side] == FIELD_DASHES_FIXED && d.lState[DEP_SID][side] == FIELD_DASHES_FIXED) {
          Call(pr->SelDepSid, kList);
          Call(pr->SelDepTrans, kList);
          w[kDepSidFirst] = w[kDepTransFirst] = 0;
        }
        w[kDepMode] = 0;
      } else {
        w[kDepMode] = 1;
      }
      break;
    default: return -1;
  }
  ShowDepartures(s, *pl, true);
  return -1;
}

int32_t LskDepartures(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  PlannerProcs* pr = Procs(s);
  if (!pl || !pr) return kResEntryRefused;
  const int32_t side = SideOf(s);
  DeparturePage& d = pl->Fields.Dep;
  int32_t* w = s.Page.lDeparture;
  const bool rwyMode = w[kDepMode] == 1;
  if (lSlot >= kSlot2L && lSlot <= kSlot5L) {
    // Keys 2L to 5L give offsets 0 to 3, one for each of the kDepPerPage items.
    const int32_t off = lSlot - kSlot2L;
    if (rwyMode) {
      const int32_t k = Pick(d.Rwy, side, w[kDepRwyFirst], off);
      if (k < 0) return kResEntryRefused;
      // The choice must be in lChosen before the take, because the call itself passes only the
      // action.
      d.Rwy.lChosen[side] = k;
      Call(pr->SelDepRwy, kTake);
      // The side and route words are written again so that the lists below are built for this side
      // even if the take changed them.
      Procs(s);
      Call(pr->SelDepRwySid, kList);
      Call(pr->SelDepTrans, kList);
      w[kDepSidFirst] = w[kDepTransFirst] = 0;
      // A runway choice leads straight on to the SIDs, whose lists are new and therefore start at
      // the top.
      w[kDepMode] = 0;
    } else {
      const int32_t k = Pick(d.Sid, side, w[kDepSidFirst], off);
      if (k < 0) return kResEntryRefused;
      d.Sid.lChosen[side] = k;
      // The take goes through the same procedure that listed the SIDs: without a runway, -1, the
      // list came from SelDepSid, else from SelDepRwySid.
      Call(d.Rwy.lChosen[side] == -1 ? pr->SelDepSid : pr->SelDepRwySid, kTake);
      Procs(s);
      Call(pr->SelDepTrans, kList);
      // Only the transitions are new; the SID list keeps its place so that the page does not jump
      // under the chosen item.
      w[kDepTransFirst] = 0;
    }
    ShowDepartures(s, *pl, true);
    return 0;
  }
  if (lSlot >= kSlot2R && lSlot <= kSlot5R) {
    // No transitions are drawn beside the runways, so the right keys are accepted without effect.
    if (rwyMode) return 0;
    const int32_t k = Pick(d.Trans, side, w[kDepTransFirst], lSlot - kSlot2R);
    if (k < 0) return kResEntryRefused;
    d.Trans.lChosen[side] = k;
    Call(pr->SelDepTrans, kTake);
    ShowDepartures(s, *pl, true);
    return 0;
  }
  if (lSlot == kSlot6L) return Return(s, *pl);
  if (lSlot == kSlot6R) return Insert(s, *pl);
  return kResEntryRefused;
}

// ---- ARRIVAL handlers ----

int32_t InitArrival(int32_t) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  // Set before drawing, as ShowArrival does not touch the prompts. Here VIAS is offered from two
  // usable vias on.
  SetViasPrompt(s, UsableVias(s, *pl) >= 2);
  ShowArrival(s, *pl, false);
  return -1;
}

int32_t Traite_Arrival(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  PlannerProcs* pr = Procs(s);
  if (!pl || !pr) return -1;
  const int32_t side = SideOf(s);
  ArrivalPage& a = pl->Fields.Arr;
  int32_t* w = s.Page.lArrival;
  switch (v) {
    case 0: {
      w[kArrMode] = 1;
      w[kArrApprFirst] = w[kArrStarFirst] = w[kArrTransFirst] = w[kArrViaFirst] = 0;
      Call(pr->SelArrAppr, kList);
      const int32_t al = pl->lProcAltn == 1 ? 1 : 0;
      const FPLN& p = ShownPlan(s, *pl);
      // A plan with a STAR but no approach lists the STARs on their own; otherwise they are listed
      // through SelArrStar. The vias and transitions follow, after the approach and STAR lists.
      Call(p.lApprSel[al] == 0 && p.lStarSel[al] == 1 ? pr->ListArrStar : pr->SelArrStar, kList);
      Call(pr->SelArrVia, kList);
      Call(pr->SelArrTrans, kList);
      return -1;
    }
    case 1:
    case 2: {
      bool moved = false;
      if (w[kArrMode] == 1) {
        moved = Step(w[kArrApprFirst], Count(a.Appr, side), kArrPerPage, v);
      } else {
        const bool st = Step(w[kArrStarFirst], Count(a.Star, side), kArrPerPage, v);
        const bool tr = Step(w[kArrTransFirst], Count(a.Trans, side), kArrPerPage, v);
        moved = st || tr;
      }
      if (!moved) return -2;
      break;
    }
    case 3:
      if (w[kArrMode] == 1) {
        // As on DEPARTURES, the lists are loaded without an approach only while both lines are
        // still dashes. The vias are reloaded too, so the prompt is worked out again.
        if (a.lState[ARR_APPR][side] == FIELD_DASHES_FIXED && a.lState[ARR_STAR][side] == FIELD_DASHES_FIXED) {
          Call(pr->ListArrStar, kList);
          Call(pr->SelArrVia, kList);
          Call(pr->SelArrTrans, kList);
          w[kArrStarFirst] = w[kArrTransFirst] = w[kArrViaFirst] = 0;
          SetViasPrompt(s, UsableVias(s, *pl) >= 2);
        }
        w[kArrMode] = 0;
      } else {
        w[kArrMode] = 1;
      }
      break;
    default: return -1;
  }
  ShowArrival(s, *pl, true);
  return -1;
}

int32_t LskArrival(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  PlannerProcs* pr = Procs(s);
  if (!pl || !pr) return kResEntryRefused;
  const int32_t side = SideOf(s);
  ArrivalPage& a = pl->Fields.Arr;
  int32_t* w = s.Page.lArrival;
  const bool apprMode = w[kArrMode] == 1;
  if (lSlot == kSlot2L) {
    // 2L works in both list modes but depends on the prompt being shown.
    if (s.Own.Prompt[kPromptVias].lState != FIELD_VALUE) return kResEntryRefused;
    if (ChangePage(PAGE_APPROACH_VIAS) == 0) RedrawPage();
    return 0;
  }
  if (lSlot >= kSlot3L && lSlot <= kSlot5L) {
    const int32_t off = lSlot - kSlot3L;
    if (apprMode) {
      const int32_t k = Pick(a.Appr, side, w[kArrApprFirst], off);
      if (k < 0) return kResEntryRefused;
      a.Appr.lChosen[side] = k;
      Call(pr->SelArrAppr, kTake);
      Procs(s);
      Call(pr->SelArrStar, kList);
      Call(pr->SelArrVia, kList);
      Call(pr->SelArrTrans, kList);
      w[kArrStarFirst] = w[kArrTransFirst] = w[kArrViaFirst] = 0;
      // After an approach is taken one usable via is enough for the prompt, unlike the two needed
      // when the page opens.
      SetViasPrompt(s, UsableVias(s, *pl) >= 1);
      w[kArrMode] = 0;
    } else {
      const int32_t k = Pick(a.Star, side, w[kArrStarFirst], off);
      if (k < 0) return kResEntryRefused;
      a.Star.lChosen[side] = k;
      Call(pr->SelArrStar, kTake);
      Procs(s);
      Call(pr->SelArrTrans, kList);
      w[kArrTransFirst] = 0;
      // The count decides what follows a STAR: with three or more usable vias the VIAS page opens
      // at once, with two the prompt is shown, with one or none it is hidden.
      const int32_t usable = UsableVias(s, *pl);
      if (usable >= 3) {
        // This path leaves without ShowArrival, so the 6L and 6R texts are brought up to date
        // here.
        SetReturnInsert(s);
        if (ChangePage(PAGE_APPROACH_VIAS) == 0) RedrawPage();
        return 0;
      }
      SetViasPrompt(s, usable == 2);
    }
    ShowArrival(s, *pl, true);
    return 0;
  }
  if (lSlot >= kSlot3R && lSlot <= kSlot5R) {
    if (apprMode) return 0;
    const int32_t k = Pick(a.Trans, side, w[kArrTransFirst], lSlot - kSlot3R);
    if (k < 0) return kResEntryRefused;
    // the chosen transition is written before PLANNER takes it
    a.Trans.lChosen[side] = k;
    Call(pr->SelArrTrans, kTake);
    ShowArrival(s, *pl, true);
    return 0;
  }
  if (lSlot == kSlot6L) return Return(s, *pl);
  if (lSlot == kSlot6R) return Insert(s, *pl);
  return kResEntryRefused;
}

// ---- VIAS ----

namespace {

int32_t CompactCount(const McduState& s) { return static_cast<int32_t>(s.Page.Vias.size()) / kViaItemBytes; }
int32_t CompactIndex(const McduState& s, int32_t k) {
  int32_t v = 0;
  // The index sits at byte 8 of the item and is copied out because a byte buffer promises no
  // alignment for an int32_t. The caller must keep k below CompactCount.
  std::memcpy(&v, s.Page.Vias.data() + k * kViaItemBytes + 8, sizeof v);
  return v;
}

void DispVias(McduState& s, SPlanner& pl) {
  const int32_t side = SideOf(s);
  const ProcViaList& l = pl.Fields.Arr.Via;
  const int32_t n = CompactCount(s);
  int32_t& first = s.Page.lArrival[kArrViaFirst];
  first = First(first, n);
  ClearList();
  for (int32_t j = 0; j < kViaPerPage && first + j < n; ++j) {
    const int32_t k = first + j;
    // lChosen and lPlanItem count in PLANNER's full list, so mark and colour need the full index.
    // If the first of three vias is unusable, compact item 0 is full item 1.
    const int32_t full = CompactIndex(s, k);
    char item[32];
    std::snprintf(item, sizeof item, "%c%-6.6s", Mark(full, l.lChosen[side], MCDU_GLYPH_LEFT),
                  reinterpret_cast<const char*>(s.Page.Vias.data() + k * kViaItemBytes));
    Put(2 * j, 0, ItemColour(full, l.lPlanItem[side]), 2, item);
  }
  SetArrows(first > 0, first + kViaPerPage < n);
  BindArrLines(s, pl);
}

}  // namespace

int32_t InitVias(int32_t) {
  McduState& s = State();
  // Cleared before the PLANNER check, so without PLANNER no via of an earlier visit can be picked.
  s.Page.Vias.clear();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  const int32_t side = SideOf(s);
  const ProcViaList& l = pl->Fields.Arr.Via;
  const int32_t n = l.pItems[side] ? l.lNbItems[side] : 0;
  // A negative count is taken as none; cast to size_t for the reserve below it would become a huge
  // size.
  const int32_t usable = l.lNbAvail[side] > 0 ? l.lNbAvail[side] : 0;
  s.Page.Vias.reserve(static_cast<size_t>(usable) * kViaItemBytes);
  // Ends at the list's end or at the announced number of usable vias, whichever comes first, so
  // the buffer does not outgrow its reserve.
  for (int32_t k = 0; k < n && CompactCount(s) < usable; ++k) {
    const ViaEntry& v = l.pItems[side][k];
    if (v.lAvail != 1) continue;
    // Zeroed first, so byte 7 after the seven name bytes stays a terminator. The full list index
    // follows at byte 8, where CompactIndex reads it.
    uint8_t item[kViaItemBytes] = {};
    std::memcpy(item, v.szName, 7);
    std::memcpy(item + 8, &k, sizeof k);
    s.Page.Vias.insert(s.Page.Vias.end(), item, item + kViaItemBytes);
  }
  DispVias(s, *pl);
  return -1;
}

int32_t QuitVias(int32_t) {
  State().Page.Vias.clear();
  // clear alone keeps the capacity; this asks for the memory to be given back as well.
  State().Page.Vias.shrink_to_fit();
  return 0;
}

int32_t LskVias(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  PlannerProcs* pr = Procs(s);
  if (!pl || !pr || lSlot < kSlot3L || lSlot > kSlot5L) return kResEntryRefused;
  const int32_t side = SideOf(s);
  const int32_t k = s.Page.lArrival[kArrViaFirst] + lSlot - kSlot3L;
  // The bound is the compact list, as that is what the keys stand beside; a key next to an empty
  // line is refused.
  if (k < 0 || k >= CompactCount(s)) return kResEntryRefused;
  const int32_t full = CompactIndex(s, k);
  ProcViaList& l = pl->Fields.Arr.Via;
  if (full == l.lChosen[side]) return kResEntryRefused;
  // PLANNER gets its own full index, not the position on the page.
  l.lChosen[side] = full;
  Call(pr->SelArrVia, kTake);
  if (ChangePage(PAGE_ARRIVAL) == 0) RedrawPage();
  return 0;
}

int32_t ScrollVias(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  // Scrolling moves just this MCDU's index over its compact list, so PLANNER's side and route
  // words need not be set.
  if (!Step(s.Page.lArrival[kArrViaFirst], CompactCount(s), kViaPerPage, v)) return -2;
  DispVias(s, *pl);
  DispAllFields(1);
  return -1;
}

}  // namespace mcdu
