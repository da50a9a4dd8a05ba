// INIT A: company route, FROM/TO, alternate, flight number, alignment
// position, cost index, cruise level and temperature, tropopause. Its values
// are PLANNER's primary-plan fields; the page adds the slew arrows of the
// alignment position, the ALIGN IRS prompt, the "/" between the alternate
// and its route, the next-page arrow, and EndInitPages.
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/lsk.h"
#include "pages/inita.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Page fields of INIT A that the handlers address.
enum InitAField : int32_t {
  // These numbers are row positions in kFields, so a row inserted or moved there means renumbering
  // here; for example PF_InitALat is row 6 and the "/" prompt is row 15.
  kFieldLat = 6,
  kFieldLong = 7,
  kFieldArrowLat = 12,
  kFieldArrowLong = 13,
  kFieldAlignIrs = 14,
  kFieldAltnSlash = 15,
  kFieldNextPage = 16,
};
// The MCDU's own fields the page shows.
constexpr int32_t kArrowLat = 0, kArrowLong = 1;
constexpr int32_t kPromptAlignIrs = 0, kPromptAltnSlash = 1, kPromptNextPage = 2;

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
enum InitASlot : int32_t { kSlot2L = 1, kSlot4L = 3, kSlot1L = 0, kSlot1R = 6, kSlot4R = 9, kSlot5R = 10 };

// The company-route list kinds PLANNER finds.
constexpr int32_t kFindCityPair = 2, kFindAltn = 3;
constexpr double kSlewStep = 0.1;  // minutes of arc a slew key moves the position
constexpr int32_t kFplnTmpy = 2;   // lCurFpln: the temporary plan shown

struct StaticLine {
  int32_t lLine;
  const char* szText;
  const char* szAttr;
};
// The literals are split wherever a text letter such as b, c or f follows \xB7, because a hex
// escape would otherwise swallow that letter as another digit. Attribute strings run parallel to
// the text, one character per column.
constexpr StaticLine kStaticLines[] = {
    {0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7INIT\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"},
    {1, "\xB7" "co\xB7rte\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "from/to\xB7\xB7",
     "\xB7" "bb\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbb\xB7\xB7"},
    {3, "altn/co\xB7rte\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbbbbbb\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"},
    {5, "flt\xB7nbr\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbb\xB7" "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"},
    {7, "lat\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7long",
     "bbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbb"},
    {9, "cost\xB7index\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
     "bbbb\xB7" "bbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"},
    {10, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7WIND>",
     "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBBBB"},
    {11, "crz\xB7" "fl/temp\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7tropo",
     "bbb\xB7" "bbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbb"},
};

// A page field: where it is drawn and the descriptor it shows.
enum FieldOwner : int32_t { kPlanner, kArrow, kPrompt };
// lProc is a row of kProcs, or -1 for a field that names none. lId has no meaning without eOwner:
// 0 is a slew arrow under kArrow and the ALIGN IRS prompt under kPrompt.
struct FieldRow {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  FieldOwner eOwner;
  int32_t lId;  // PlannerField, or the index of the MCDU's own field
};
constexpr FieldRow kFields[] = {
    {3, 1, 2, MCDU_CYAN, 1, "##########", kPlanner, PF_InitACoRte},
    {3, 16, 2, MCDU_CYAN, -1, "####/", kPlanner, PF_InitAFrom},
    {3, 21, 2, MCDU_CYAN, 4, "####", kPlanner, PF_InitATo},
    {5, 1, 2, MCDU_CYAN, 5, "####", kPlanner, PF_InitAAltn},
    {5, 6, 2, MCDU_CYAN, 1, "##########", kPlanner, PF_InitAAltnCoRte},
    {7, 1, 2, MCDU_CYAN, -1, "##########", kPlanner, PF_InitAFltNbr},
    {9, 1, 2, MCDU_CYAN, -1, "@@@@.#$", kPlanner, PF_InitALat},
    {9, 17, 2, MCDU_CYAN, -1, "@@@@@.#$", kPlanner, PF_InitALong},
    {11, 1, 1, MCDU_CYAN, -1, "\xA3\xA3\xA3", kPlanner, PF_InitACostIndex},
    {13, 1, 2, MCDU_CYAN, -1, "@@@@@ /", kPlanner, PF_InitACrzFl},
    {13, 8, 1, MCDU_CYAN, -1, "###\x17", kPlanner, PF_InitACrzTemp},
    {13, 20, 1, MCDU_CYAN, -1, "#####", kPlanner, PF_InitATropo},
    {8, 4, 1, MCDU_WHITE, -1, "##", kArrow, kArrowLat},
    {8, 19, 1, MCDU_WHITE, -1, "##", kArrow, kArrowLong},
    {7, 15, 2, MCDU_AMBER, -1, "ALIGN IRS\x13", kPrompt, kPromptAlignIrs},
    {5, 5, 2, MCDU_WHITE, -1, "/", kPrompt, kPromptAltnSlash},
    {1, 23, 2, MCDU_WHITE, -1, "\x13", kPrompt, kPromptNextPage},
};
// The assertion catches an added or lost row but not two swapped ones, so the order must still be
// checked against InitAField and kKeys.
static_assert(std::size(kFields) == 17);

struct KeyRow {
  int32_t lSlot, lType, lValue;
};
// lValue depends on lType: type 1 names a row of kFields (slot 3, key 4L, gives field 6, LAT) and
// type 9 a row of kProcs (slot 8, key 3R, gives row 0, AlignInitAIrs). 2R and 5R have no row.
constexpr KeyRow kKeys[] = {
    {0, 1, 0}, {1, 3, 3}, {2, 1, 5}, {3, 1, 6}, {4, 1, 8}, {5, 3, 9}, {6, 6, 1},
    {8, 9, 0}, {9, 1, 7}, {11, 1, 11}, {12, 9, 6}, {13, 9, 6}, {14, 9, 2}, {15, 9, 3},
};

struct ProcRow {
  PageFn pf;
  int32_t lValue;
};
// The position of a row is the number that kFields and kKeys refer to. One function may fill two
// rows with different arguments: rows 2 and 3 are the two slew directions, rows 4 and 5 the city
// pair and the alternate.
constexpr ProcRow kProcs[] = {
    {AlignInitAIrs, 0}, {MajInitA, 0}, {ScrollInitAPos, 0}, {ScrollInitAPos, 1},
    {GoInitAToRteSelA, 0}, {GoInitAToRteSelA, 1}, {TurnInitA, 0},
};

// May be null while PLANNER is not linked, so callers test the result before using it.
SPlanner* Planner() { return State().links.pPlanner; }
DataField& Df(SPlanner& pl, int32_t id) { return pl.Fields.df[id]; }
// Only FIELD_VALUE counts; a field in dashes, boxes or one of the colour states is not "shown".
bool Shown(SPlanner& pl, int32_t id) { return Df(pl, id).lState == FIELD_VALUE; }

bool OtherOnTmpy(const McduState& s) {
  return s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->lCurFpln == kFplnTmpy;
}

// The slew arrows: both blank, then up and down beside the selected value
// while both LAT and LONG show one.
void SetArrows(McduState& s, SPlanner& pl) {
  // Blanking comes first so that moving the selection from LAT to LONG leaves no second pair
  // behind, and so that the early return below ends with both blank.
  for (int32_t k : {kArrowLat, kArrowLong}) s.Own.Arrow[k].lState = FIELD_BLANK;
  if (!Shown(pl, PF_InitALat) || !Shown(pl, PF_InitALong)) return;
  // 1 selects LAT and anything else LONG, the same reading ScrollInitAPos makes; the two must
  // agree or the arrows would stand beside the value that does not move.
  const int32_t k = pl.Fields.Pages.lInitASlew == 1 ? kArrowLat : kArrowLong;
  s.Own.szArrow[k][0] = static_cast<char>(MCDU_GLYPH_UP);
  s.Own.szArrow[k][1] = static_cast<char>(MCDU_GLYPH_DOWN);
  s.Own.szArrow[k][2] = '\0';
  s.Own.Arrow[k].lState = FIELD_VALUE;
}

void SetAlignPrompt(McduState& s, SPlanner& pl) {
  // The same two conditions decide in QuitInitA whether the ALIGN IRS message is posted. While the
  // prompt itself is on the page, the message is erased as a duplicate of it.
  const bool pending = pl.Fields.Pages.lPosChanged == 1 && IrsAlignable(s);
  s.Own.Prompt[kPromptAlignIrs].lState = pending ? FIELD_VALUE : FIELD_BLANK;
  if (pending) EffMessage(MCDU_MSG_ALIGN_IRS, "", 1);
}

// The "/" between ALTN and its CO RTE: cyan while the alternate has a
// route, blank while it has none, white while no alternate is shown.
void SetAltnSlash(McduState& s, SPlanner& pl) {
  // The row in kFields gives this field white, which is what FIELD_VALUE shows; FIELD_CYAN
  // overrides that colour through the state alone.
  DataField& slash = s.Own.Prompt[kPromptAltnSlash];
  if (Shown(pl, PF_InitAAltn))
    slash.lState = pl.PrimaryFPLN.szAltnCoRte[0] ? FIELD_CYAN : FIELD_BLANK;
  else
    slash.lState = FIELD_VALUE;
}

// The list is found before the page changes, so that the selection page opens on the new routes.
// lRteListAltn tells which list it is: 1 for the alternate, 0 for the city pair. A refused page
// change skips the redraw.
void ShowRouteList(McduState& s, SPlanner& pl, int32_t lKind, int32_t lAltn) {
  if (pl.Fields.Procs.FindCoRtes) pl.Fields.Procs.FindCoRtes(lKind);
  s.Page.lRteListAltn = lAltn;
  if (lAltn == 1) Traite_RteSelA(0);
  if (ChangePage(PAGE_ROUTE_SELECTION) == 0) RedrawPage();
}

}  // namespace

bool IrsAlignable(const McduState& s) {
  // the INIT key's own rule: INIT A belongs to the ground before the take-off
  const SSteerer* st = s.links.pSteerer;
  // With no link to the steerer the aircraft counts as on the ground, so alignment stays
  // available.
  return !st || st->lPhase <= PHASE_PREFLIGHT;
}

bool EngineRunning(const McduState& s) {
  const SManettes* m = s.links.pManettes;
  // A missing MANETTES link reads as both engines stopped, which keeps INIT B reachable.
  return m && (m->lEngineRunning[0] == 1 || m->lEngineRunning[1] == 1);
}

void FillInitA(const Catalog& cat) {
  for (const StaticLine& l : kStaticLines) SetPageLine(PAGE_INIT_A, l.lLine, l.szText, l.szAttr, "");
  McduState& s = State();
  // k serves as both table row and page field number, which is what ties InitAField to kFields.
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kFields)); ++k) {
    const FieldRow& f = kFields[k];
    DataField* df = nullptr;
    switch (f.eOwner) {
      // Without PLANNER the field is still declared, with a null descriptor, so the numbering of
      // the later fields does not shift.
      case kPlanner: df = cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr; break;
      case kArrow: df = &s.Own.Arrow[f.lId]; break;
      case kPrompt: df = &s.Own.Prompt[f.lId]; break;
    }
    SetPageField(PAGE_INIT_A, k, f.lFont, f.lCol, f.lLine, f.lColour, f.lProc, f.szMask, df);
  }
  // From load 4 the next-page prompt is the pair of horizontal slew arrows.
  if (cat.bLoad4)
    SetPageField(PAGE_INIT_A, kFieldNextPage, 2, 23, 1, MCDU_WHITE, -1, "\x12\x13",
                 &s.Own.Prompt[kPromptNextPage]);
  for (const KeyRow& k : kKeys) SetLskAction(PAGE_INIT_A, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kProcs)); ++k)
    SetPageProc(PAGE_INIT_A, k, kProcs[k].lValue, kProcs[k].pf);
}

// With a at 0 the page also selects the primary plan; with 1 it settles only the next-page prompt;
// any other value refreshes the page and leaves the selected plan alone.
int32_t InitInitA(int32_t a) {
  McduState& s = State();
  if (a == 0) s.Rec.lCurFpln = 0;
  // Set before the return below, so it is right even without PLANNER. It uses the test of
  // TurnInitA: the prompt disappears exactly when the page turn is refused.
  s.Own.Prompt[kPromptNextPage].lState = EngineRunning(s) ? FIELD_BLANK : FIELD_VALUE;
  SPlanner* pl = Planner();
  if (a == 1 || !pl) return -1;
  SetArrows(s, *pl);
  SetAlignPrompt(s, *pl);
  DataField& temp = Df(*pl, PF_InitACrzTemp);
  // Fixed dashes in the temperature give way to whatever state the cruise level has, so both
  // halves of the line look alike. A temperature in any other state keeps it.
  if (temp.lState == FIELD_DASHES_FIXED) temp.lState = Df(*pl, PF_InitACrzFl).lState;
  SetAltnSlash(s, *pl);
  return -1;
}

int32_t QuitInitA(int32_t) {
  SPlanner* pl = Planner();
  // A changed position that was never aligned leaves this reminder when the crew goes to another
  // page; SetAlignPrompt erases it once the prompt is shown again.
  if (pl && pl->Fields.Pages.lPosChanged == 1 && IrsAlignable(State())) AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_ALIGN_IRS, 1);
  return 0;
}

// Handles the keys that act on what the page already shows: route lists on 2L and 1R, the choice
// of the slewed value on 4L and 4R, winds on 5R. Other keys, and keys whose field shows no value,
// are refused.
int32_t LskInitA(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return kResEntryRefused;
  switch (lSlot) {
    case kSlot2L:
      // An alternate must be shown and not flagged as none; index 0 is the primary plan, 1 the
      // secondary.
      if (!Shown(*pl, PF_InitAAltn) || pl->Fields.Pages.lAltnNone[0] != 0) return kResEntryRefused;
      ShowRouteList(s, *pl, kFindAltn, 1);
      return 0;
    case kSlot1R:
      if (!Shown(*pl, PF_InitAFrom)) return kResEntryRefused;
      ShowRouteList(s, *pl, kFindCityPair, 0);
      return 0;
    case kSlot4L:
    case kSlot4R: {
      const bool lat = lSlot == kSlot4L;
      if (!Shown(*pl, lat ? PF_InitALat : PF_InitALong)) return kResEntryRefused;
      pl->Fields.Pages.lInitASlew = lat ? 1 : 0;
      SetArrows(s, *pl);
      // Both arrow fields are redrawn because a change of selection blanks one and fills the
      // other.
      DispField(kFieldArrowLat, 1);
      DispField(kFieldArrowLong, 1);
      return 0;
    }
    case kSlot5R:
      // A temporary plan on either MCDU blocks the wind page: the crew gets the message and the
      // key counts as handled.
      if (s.Rec.lCurFpln == kFplnTmpy || OtherOnTmpy(s)) {
        MsgTmpyExists(0);
        return 0;
      }
#ifdef FMGS_EDITION_A320
      // The A320 has no CLB WIND page: its winds are entered on VERT REV.
      return kResEntryRefused;
#else
      if (ChangePage(PAGE_CLB_WIND) == 0) RedrawPage();
#endif
      return 0;
    default: return kResEntryRefused;
  }
}

int32_t ChkInitA(int32_t lSlot) {
  const bool planEntry = lSlot == kSlot1L || lSlot == kSlot2L || lSlot == kSlot1R;
  // Returns a message number to refuse the entry or -1 to let it through. Only the plan entries on
  // 1L, 2L and 1R are held back by the other MCDU's temporary plan; a position or cost index entry
  // is not.
  return planEntry && OtherOnTmpy(State()) ? MCDU_MSG_TMPY_EXISTS : -1;
}

int32_t ScrollInitAPos(int32_t v) {
  SPlanner* pl = Planner();
  // The same condition under which SetArrows draws arrows, so the slew keys do nothing while no
  // arrows are shown.
  if (!pl || !Shown(*pl, PF_InitALat) || !Shown(*pl, PF_InitALong)) return -1;
  const bool lat = pl->Fields.Pages.lInitASlew == 1;
  DataField& f = Df(*pl, lat ? PF_InitALat : PF_InitALong);
  if (!f.pHandler || !f.pValue) return -1;
  double value = 0.0;
  std::memcpy(&value, f.pValue, sizeof value);
  // The step takes the sign of the value, so the keys work on its size: with v at 0, 10.0 becomes
  // 10.1 and -10.0 becomes -10.1; with v at 1 they become 9.9 and -9.9. Zero counts as positive.
  const double step = value < 0.0 ? -kSlewStep : kSlewStep;
  // The value area of an entry: the double first.
  alignas(8) unsigned char area[32] = {};
  const double moved = v == 0 ? value + step : value - step;
  std::memcpy(area, &moved, sizeof moved);
  // The new value goes through the field's own entry handler instead of being written directly, so
  // a value the handler refuses leaves position and screen as they were.
  if (f.pHandler(FIELD_OP_ENTER, area) == 0) DispField(lat ? kFieldLat : kFieldLong, 1);
  return -1;
}

int32_t AlignInitAIrs(int32_t) {
  McduState& s = State();
  SPlanner* pl = Planner();
  // The prompt's state is the permission to align: once it is blanked, a second press does
  // nothing.
  if (!pl || s.Own.Prompt[kPromptAlignIrs].lState != FIELD_VALUE) return -1;
  // A prompt left on the screen through the take-off aligns nothing: the
  // alignment places the aircraft at the origin, on its elevation.
  if (!IrsAlignable(s)) {
    s.Own.Prompt[kPromptAlignIrs].lState = FIELD_BLANK;
    DispField(kFieldAlignIrs, 1);
    return -1;
  }
  if (pl->Fields.Procs.AlignIrs) pl->Fields.Procs.AlignIrs();
  s.Own.Prompt[kPromptAlignIrs].lState = FIELD_BLANK;
  DispField(kFieldAlignIrs, 1);
  // Null unless the second MCDU is flagged present, so the tests on other below cover both the
  // flag and the link.
  SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
  if (other) {
    if (other->EffMessage) other->EffMessage(MCDU_MSG_ALIGN_IRS, "", 1);
    if (other->MajCurPage) other->MajCurPage(-6);
  }
  const bool gpsPrimary = s.pHost && s.pHost->lGps == 2 && s.links.pRadioNav && s.links.pRadioNav->lGpsPrimary == 1;
  if (gpsPrimary) {
    // Erased before it is posted again, so that a repeated alignment does not queue the message
    // twice. The other MCDU gets the same pair of calls.
    EffMessage(MCDU_MSG_GPS_PRIMARY, "", 1);
    AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_GPS_PRIMARY, 1);
    if (other) {
      if (other->EffMessage) other->EffMessage(MCDU_MSG_GPS_PRIMARY, "", 1);
      if (other->AffMessageTexte) other->AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_GPS_PRIMARY, "", 1);
    }
    if (s.links.pNd && s.links.pNd->NdMsgPosted) s.links.pNd->NdMsgPosted(MCDU_MSG_GPS_PRIMARY);
  }
  return -1;
}

// Row 1 of kProcs, named by both company-route fields: a route entry can change whether the
// alternate has one, and with it the colour of the "/".
int32_t MajInitA(int32_t) {
  McduState& s = State();
  if (SPlanner* pl = Planner()) SetAltnSlash(s, *pl);
  DispField(kFieldAltnSlash, 1);
  return -1;
}

// v is 0 for FROM/TO and 1 for the alternate. When airports were found, the list is prepared and
// the page number returned for the caller to open; ShowRouteList, by contrast, changes the page
// itself.
int32_t GoInitAToRteSelA(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  if (pl->Fields.Pages.lAptFound[0] == 1) {
    s.Page.lRteListAltn = v;
    if (pl->Fields.Procs.FindCoRtes) pl->Fields.Procs.FindCoRtes(v == 0 ? kFindCityPair : kFindAltn);
    return PAGE_ROUTE_SELECTION;
  }
  // A FROM/TO entry that opens no list stays on the page, so arrows, ALIGN IRS prompt and fields
  // are brought up to date here; an alternate entry needs none of that.
  if (v == 0) {
    SetArrows(s, *pl);
    SetAlignPrompt(s, *pl);
    DispAllFields(1);
  }
  return -1;
}

int32_t TurnInitA(int32_t) { return EngineRunning(State()) ? -2 : PAGE_INIT_B; }

// ---- SEC INIT A: the secondary plan's fields, its "/" prompt and route lists ----

namespace {
// The same storage slot as ALIGN IRS on INIT A. Each page's Init routine must therefore write it
// before it is drawn, and AlignInitAIrs must not be bound to the secondary page.
constexpr int32_t kSecPromptAltnSlash = 0;
// Counted in the secondary page's own field table; on INIT A number 12 is the LAT arrow.
constexpr int32_t kSecFieldAltnSlash = 12;
constexpr int32_t kFplnSec = 1;  // lCurFpln: the secondary plan shown

void SetSecAltnSlash(McduState& s, SPlanner& pl) {
  DataField& slash = s.Own.Prompt[kSecPromptAltnSlash];
  if (Shown(pl, PF_SecInitAAltn))
    slash.lState = pl.SecondaryFPLN.szAltnCoRte[0] ? FIELD_CYAN : FIELD_BLANK;
  else
    slash.lState = FIELD_VALUE;
}

void ShowSecRouteList(McduState& s, SPlanner& pl, int32_t lKind, int32_t lAltn) {
  if (pl.Fields.Procs.FindSecCoRtes) pl.Fields.Procs.FindSecCoRtes(lKind);
  s.Page.lRteListAltn = lAltn;
  // Called for both kinds of list here, while ShowRouteList calls its counterpart for the
  // alternate only.
  Traite_SecRteSelA(0);
  if (ChangePage(PAGE_SEC_ROUTE_SELECTION) == 0) RedrawPage();
}
}  // namespace

int32_t InitSecInitA(int32_t a) {
  McduState& s = State();
  if (a == 0) s.Rec.lCurFpln = kFplnSec;
  if (SPlanner* pl = Planner()) SetSecAltnSlash(s, *pl);
  return -1;
}

int32_t LskSecInitA(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return kResEntryRefused;
  // The secondary page offers only its two route lists; the slew and wind keys of INIT A are
  // refused.
  switch (lSlot) {
    case kSlot1R:
      if (!Shown(*pl, PF_SecInitAFrom)) return kResEntryRefused;
      ShowSecRouteList(s, *pl, kFindCityPair, 0);
      return 0;
    case kSlot2L:
      if (!Shown(*pl, PF_SecInitAAltn) || pl->Fields.Pages.lAltnNone[1] != 0) return kResEntryRefused;
      ShowSecRouteList(s, *pl, kFindAltn, 1);
      return 0;
    default: return kResEntryRefused;
  }
}

int32_t ChkSecInitA(int32_t lSlot) {
  const McduState& s = State();
  const bool planEntry = lSlot == kSlot1L || lSlot == kSlot1R;
  // Counts a temporary plan on this MCDU as well as on the other one, where ChkInitA looks only at
  // the other.
  const bool tmpy = s.Rec.lCurFpln == kFplnTmpy || OtherOnTmpy(s);
  return planEntry && tmpy ? MCDU_MSG_TMPY_EXISTS : -1;
}

int32_t MajSecInitA(int32_t) {
  McduState& s = State();
  if (SPlanner* pl = Planner()) SetSecAltnSlash(s, *pl);
  DispField(kSecFieldAltnSlash, 1);
  return -1;
}

int32_t GoSecInitAToSecRteSelA(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  // Index 1 is the secondary plan's result. When no airports were found nothing is refreshed, as
  // this page has no arrows or alignment prompt.
  if (!pl || pl->Fields.Pages.lAptFound[1] != 1) return -1;
  s.Page.lRteListAltn = v;
  if (pl->Fields.Procs.FindSecCoRtes) pl->Fields.Procs.FindSecCoRtes(v == 0 ? kFindCityPair : kFindAltn);
  return PAGE_SEC_ROUTE_SELECTION;
}

int32_t EndInitPages() {
  McduState& s = State();
  SPlanner* pl = Planner();
  // A missing PLANNER counts as an unknown ZFW. The message is posted whatever page is displayed,
  // before the test that limits the page change to INIT A and B.
  if (!pl || pl->Fields.df[PF_InitBZfw].lState != FIELD_VALUE)
    AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_INITIALIZE_WEIGHTS, 1);
  const int32_t page = s.Rec.lCurPage;
  if (page != PAGE_INIT_A && page != PAGE_INIT_B) return 0;
  // Makes the flight plan open at its top; it has to precede the page change that reads it.
  if (page == PAGE_INIT_A) s.Rec.lFirstLine = 0;
  if (ChangePage(page == PAGE_INIT_A ? PAGE_FLIGHT_PLAN_A : PAGE_FUEL_PREDICTION) != 0) return kResPageRefused;
  // The pending marks are dropped only once the new page is accepted; after a refusal they stay as
  // they were. DupPending returns a reference, hence the assignment.
  DupPending(s) = 0;
  s.bNewElemPending = 0;
  s.bOverflyPending = 0;
  RedrawPage();
  return 0;
}

}  // namespace mcdu
