// DUPLICATE NAMES (pages 59 and 60) and the route pages: ROUTE (82), stored
// ROUTES (83) and NEW ROUTE (84). DATABASE fills the list, the route lines
// and the names; these handlers choose its command, set display kinds, draw
// the slew arrows and hand a duplicate choice back to the entry held.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/lsk.h"
#include "pages/data.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Page handlers that send commands to DATABASE for the calling MCDU's side, then set field states
// and arrows from the counts it holds. A handler first fetches the database through Db, which
// stamps the side, then runs its command; a result of kDbNoMore shows NOT ALLOWED on the paths
// that test it, and otherwise arrows are set before Redraw. Results are a page number, or -1 when
// no page is asked for. The duplicate, route and stored-route lists share this pattern, while the
// NEW ROUTE prompts set on entry later decide whether a store is accepted.
constexpr int32_t kDbNoMore = 1021;
constexpr int32_t kDbElementsKept = 1023;
// Unlike the other codes here, this one counts as a successful store: StoreNewRte still goes on to
// the stored routes and only adds a message.
constexpr int32_t kDbStoredNoRevisions = 1036;

// CmdDupNames commands.
using mcdu_traits::kDupSelectCmd, mcdu_traits::kDupLastValue, mcdu_traits::kLoadNmCaptions,
    mcdu_traits::kMaxStoredRtes;
constexpr int32_t kDupBack = 8;
using mcdu_traits::kRteArrowField, mcdu_traits::kDeleteAllConfirm, mcdu_traits::kDataRteLastValue,
    mcdu_traits::kStoredRteLastValue;
enum DupCmd : int32_t { kDupNext = 2, kDupPrev = 3, kDupFirst = 4, kDupSelect = kDupSelectCmd };
// CmdCoRteList and CmdStoredRte commands.
enum RteCmd : int32_t {
  kRteNextLines = 2, kRtePrevLines = 3, kRteShow = 4, kRteDeleteAll = 6, kRteFollowing = 16, kRtePreceding = 17,
};
constexpr int32_t kDupPerPage = 5;
constexpr int32_t kDupNavaid = 102;
constexpr int32_t kDupListValues = 3;  // values 0..2 turn the list, 3..7 choose an entry
constexpr int32_t kDupDistanceColumn = 0;
constexpr int32_t kNmFirstPrompt = 0;

// dfRte fields.
enum RteField : int32_t {
  kRfDataName = 0, kRfStoredName, kRfNewName, kRfFrom, kRfTo, kRfIndex, kRfCount,
};
constexpr int32_t kRteLines = 10, kRteColumns = 4;
// Lines per page of each list, passed as k to RteLineArrows, so they decide when the up and down
// arrows appear.
constexpr int32_t kLinesRoute = 10, kLinesStored = 8;
constexpr int32_t kListArrows = 0, kRteArrows = 1;
constexpr int32_t kTextDeleteAll = 0, kPromptConfirm = 0;
constexpr int32_t kPromptStoreActive = 0, kPromptActive = 1, kPromptStoreSec = 2, kPromptSec = 3;
constexpr int32_t kElementOrigin = planner_traits::kOrigin;
constexpr int32_t kPhasePreflight = 2;
constexpr int32_t kStorePrimary = 1, kStoreSecondary = 2;

int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }
// DATABASE with its side word on this MCDU: its commands and tables answer
// for the side that calls.
SDatabase* Db(McduState& s) {
  if (SDatabase* db = s.links.pDatabase) {
    db->lSide = Side(s);
    return db;
  }
  return nullptr;
}
SMcdu* Other(McduState& s) { return s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr; }
// Does nothing when there is no second MCDU or it has no MajCurPage, so callers need no check of
// their own.
void TellOther(McduState& s, int32_t lEvent) {
  if (SMcdu* o = Other(s); o && o->MajCurPage) o->MajCurPage(lEvent);
}
void NotAllowed() { AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_NOT_ALLOWED, 1); }
// The two sides are interleaved in dfRte: field kRfCount (6) is at index 12 for side 0 and 13 for
// side 1. A new RteField value therefore takes two slots.
DataField& Rte(SDatabase& db, int32_t i) { return db.dfRte[2 * i + Side(State())]; }

void SetArrowText(char* a, char left, char right) {
  a[0] = left;
  a[1] = right;
  a[2] = '\0';
}
void ShowArrows(McduState& s, int32_t k) { s.Own.Arrow[k].lState = FIELD_VALUE; }

// The count is read through the field's value pointer; a null pointer counts as no routes, which
// leaves the route arrows blank.
bool TwoRoutes(SDatabase& db) {
  const DataField& count = Rte(db, kRfCount);
  const int32_t n = count.pValue ? *static_cast<const int32_t*>(count.pValue) : 0;
  return n >= 2;
}

// Two blanks below two routes, else the left and right arrows.
void SetRteArrows(McduState& s, SDatabase& db) {
  if constexpr (!kRteArrowField) return;
  const bool two = TwoRoutes(db);
  SetArrowText(s.Own.szArrow[kRteArrows], two ? static_cast<char>(MCDU_GLYPH_LEFT) : ' ',
               two ? static_cast<char>(MCDU_GLYPH_RIGHT) : ' ');
  ShowArrows(s, kRteArrows);
}

void SetRteLineArrows(McduState& s, SDatabase& db, int32_t k) {
  const int32_t side = Side(s);
  // Without a separate route arrow field, the list arrow field serves both purposes: with two or
  // more routes it shows both arrows whatever the line count, otherwise it follows the lines.
  if (!kRteArrowField && TwoRoutes(db))
    SetArrowText(s.Own.szArrow[kListArrows], static_cast<char>(MCDU_GLYPH_UP), static_cast<char>(MCDU_GLYPH_DOWN));
  else
    RteLineArrows(s.Own.szArrow[kListArrows], db.lRteNbLines[side], db.lRteFirstLine[side], k);
  ShowArrows(s, kListArrows);
}

void Redraw() {
  DispAllFields(0);
  RedrawPage();
}

// A command pointer that is not set gives the same result as a refused command, so callers handle
// both with one test.
int32_t DupCommand(SDatabase& db, int32_t cmd) { return db.CmdDupNames ? db.CmdDupNames(cmd) : kDbNoMore; }

// The "NM" captions beside the distances shown, from FMGS load 4 only (any
// load on the A320).
void SetNmCaptions(McduState& s, SDatabase& db) {
  const bool load4 = s.pHost && s.pHost->lFmgsLoad >= kLoadNmCaptions;
  for (int32_t i = 0; i < kDupPerPage; ++i) {
    const int32_t dist = db.dfDupNames[Side(s)][i][kDupDistanceColumn].lState;
    s.Own.Prompt[kNmFirstPrompt + i].lState = load4 && dist != FIELD_BLANK ? FIELD_VALUE : FIELD_BLANK;
  }
}

int32_t StoredRteCommand(SDatabase& db, int32_t cmd) { return db.CmdStoredRte ? db.CmdStoredRte(cmd) : kDbNoMore; }

// The stored ROUTES page after a command: arrows and the page redrawn.
int32_t ShowStoredRte(McduState& s, SDatabase& db, int32_t r) {
  if (r == kDbNoMore) {
    NotAllowed();
    return -1;
  }
  SetRteArrows(s, db);
  SetRteLineArrows(s, db, kLinesStored);
  Redraw();
  return -1;
}

// The first element of a plan is its origin.
bool StartsAtOrigin(const FPLN& plan) { return plan.lNbL > 0 && plan.L[0] && plan.L[0]->lType == kElementOrigin; }

}  // namespace

// Compares zero-based page numbers worked out from a 1-based first entry. With 12 entries e is 2:
// first entry 1 gives the down arrow alone, 6 gives both, 11 gives up alone. An empty list gives
// (0 - 1) / 5, which truncates to 0, so both stay blank.
void DupListArrows(char* a, int32_t lCount, int32_t lFirst) {
  const int32_t e = (lCount - 1) / kDupPerPage;
  const int32_t g = (lFirst - 1) / kDupPerPage;
  const char up = static_cast<char>(MCDU_GLYPH_UP), down = static_cast<char>(MCDU_GLYPH_DOWN);
  if (e <= 0) SetArrowText(a, ' ', ' ');
  else if (g <= 0) SetArrowText(a, ' ', down);
  else if (g >= e) SetArrowText(a, up, ' ');
  else SetArrowText(a, up, down);
}

// The down arrow stands while lines follow the page shown: a route of
// exactly whole pages shows none on its last page.
void RteLineArrows(char* a, int32_t lLines, int32_t lFirstLine, int32_t k) {
  SetArrowText(a, ' ', ' ');
  if (lLines < k) return;
  if (lFirstLine >= k) a[0] = static_cast<char>(MCDU_GLYPH_UP);
  if (lLines > lFirstLine + k) a[1] = static_cast<char>(MCDU_GLYPH_DOWN);
}

// ---- DUPLICATE NAMES ----

int32_t InitDupNames(int32_t) {
  // Value 0 runs the first-page command and sets the arrows before the duplicate class is read to
  // choose between the two pages.
  SelDupNames(0);
  const SDatabase* db = Db(State());
  return db && db->lDupClass[Side(State())] == kDupNavaid ? PAGE_DUPLICATE_NAME_NAVAID : PAGE_DUPLICATE_NAME;
}

// Values 0 to 2 turn the list, 3 to 7 choose one of the five entries and 8 goes back. Choosing
// either returns the page to go to or, when an entry is held, changes page here and resumes that
// entry.
int32_t SelDupNames(int32_t v) {
  McduState& s = State();
  SDatabase* db = Db(s);
  if (v < 0 || v > kDupLastValue || !db) return -1;
  const int32_t side = Side(s);
  if (v < kDupListValues) {
    static constexpr int32_t kCmds[kDupListValues] = {kDupFirst, kDupNext, kDupPrev};
    if (DupCommand(*db, kCmds[v]) == kDbNoMore) {
      NotAllowed();
      return -1;
    }
    SetNmCaptions(s, *db);
    DupListArrows(s.Own.szArrow[kListArrows], db->lNbDup[side], db->lDupFirst[side]);
    ShowArrows(s, kListArrows);
    // Value 0 is also the call made by InitDupNames, before it has returned which page to show, so
    // nothing is drawn for it.
    if (v != 0) Redraw();
    return -1;
  }
  // Taken before ChangePage is called, while lCurPage still selects this page's record. A current
  // page outside the table gives -1.
  const int32_t ret0 = s.Rec.lCurPage >= 0 && s.Rec.lCurPage < Traits::kPages ? s.Pages[s.Rec.lCurPage].lRetPage : -1;
  if (v == kDupBack) {
    DupPending(s) = 0;
    return ret0;
  }
  // Turns the line chosen into a list position before the select command runs: with first entry 6,
  // value 5 adds 2 and gives 8. The same word is later passed to ContinueDupEntry.
  db->lDupFirst[side] += v - kDupListValues;
  if (DupCommand(*db, kDupSelect) == kDbNoMore) {
    NotAllowed();
    return -1;
  }
  const int32_t ret = ret0;
  if (DupPending(s) != 1) return ret;
  // The held entry gets the element chosen on its own page, then goes on.
  if (ChangePage(ret) != 0) {
    DupPending(s) = 0;
    return -1;
  }
  ContinueDupEntry(db->lDupFirst[side]);
  return -1;
}

// ---- ROUTE ----

int32_t InitDataRte(int32_t) {
  McduState& s = State();
  SDatabase* db = Db(s);
  if (db) {
    for (int32_t f : {kRfDataName, kRfFrom, kRfTo}) {
      Rte(*db, f).lState = FIELD_BOXES;
      Rte(*db, f).lEntered = 0;
    }
    Rte(*db, kRfIndex).lState = FIELD_EMPTY;
    Rte(*db, kRfCount).lState = FIELD_EMPTY;
    // Only the calling side's block is emptied. Each text is cut at its first character, and
    // columns without a buffer are skipped.
    auto& lines = OwnBlock(db->dfRteLines, Side(s));
    for (int32_t l = 0; l < kRteLines; ++l)
      for (int32_t c = 0; c < kRteColumns; ++c)
        if (lines[l][c].pValue) static_cast<char*>(lines[l][c].pValue)[0] = '\0';
  }
  for (int32_t k : {kListArrows, kRteArrows}) {
    if (k == kRteArrows && !kRteArrowField) continue;
    SetArrowText(s.Own.szArrow[k], ' ', ' ');
    ShowArrows(s, k);
  }
  return -1;
}

int32_t Traite_DataRte(int32_t v) {
  McduState& s = State();
  SDatabase* db = Db(s);
  static constexpr int32_t kCmds[] = {kRteShow, kRteNextLines, kRtePrevLines, kRteFollowing, kRtePreceding};
  // The handler value indexes kCmds directly, so raising kDataRteLastValue without adding a
  // command stops the build here.
  static_assert(kDataRteLastValue < static_cast<int32_t>(std::size(kCmds)));
  if (!db || v < 0 || v > kDataRteLastValue) return -1;
  const int32_t r = db->CmdCoRteList ? db->CmdCoRteList(kCmds[v]) : kDbNoMore;
  if (r == kDbNoMore) {
    NotAllowed();
    return -1;
  }
  SetRteArrows(s, *db);
  SetRteLineArrows(s, *db, kLinesRoute);
  Redraw();
  return -1;
}

// ---- stored ROUTES ----

int32_t InitStoredRteList(int32_t) {
  McduState& s = State();
  SDatabase* db = Db(s);
  // With nothing stored the page has no content, so NEW ROUTE is returned before any field is
  // touched.
  if (!db || db->lNbStoredRtes == 0) return PAGE_NEW_ROUTE;
  for (int32_t f : {kRfStoredName, kRfFrom, kRfTo}) Rte(*db, f).lState = FIELD_VALUE;
  // The index must be back at 1 before the show command, so that the page opens on the first route
  // and not on the one last viewed.
  db->lRteIdx[Side(s)] = 1;
  StoredRteCommand(*db, kRteShow);
  SetRteArrows(s, *db);
  SetRteLineArrows(s, *db, kLinesStored);
  // The literal is split on purpose: a hex escape takes every hex digit that follows, so joined up
  // it would swallow the D and E of DELETE.
  std::snprintf(s.Own.szText[kTextDeleteAll], sizeof s.Own.szText[0], "\x12" "DELETE ALL");
  s.Own.Text[kTextDeleteAll].lState = FIELD_VALUE;
  if constexpr (kDeleteAllConfirm) s.Own.Prompt[kPromptConfirm].lState = FIELD_BLANK;
  return -1;
}

int32_t TurnStoredRteList(int32_t v) {
  McduState& s = State();
  SDatabase* db = Db(s);
  if (!db || v < 0 || v > kStoredRteLastValue) return -1;
  switch (v) {
    case 0: return ShowStoredRte(s, *db, StoredRteCommand(*db, kRteShow));
    case 1: return ShowStoredRte(s, *db, StoredRteCommand(*db, kRteNextLines));
    case 2: return ShowStoredRte(s, *db, StoredRteCommand(*db, kRtePrevLines));
    case 3: {
      // Where confirmation is used, the prompt's state is the memory of the first press: blank
      // means not yet asked, so this press only shows the amber text and the prompt. The next
      // press finds it set and deletes. InitStoredRteList blanks it again on entry.
      if (kDeleteAllConfirm && s.Own.Prompt[kPromptConfirm].lState == FIELD_BLANK) {
        std::snprintf(s.Own.szText[kTextDeleteAll], sizeof s.Own.szText[0], "*DELETE ALL");
        s.Own.Text[kTextDeleteAll].lState = FIELD_AMBER;
        s.Own.Prompt[kPromptConfirm].lState = FIELD_VALUE;
        return ShowStoredRte(s, *db, 0);
      }
      const int32_t r = StoredRteCommand(*db, kRteDeleteAll);
      TellOther(s, -8);
      if (r == kDbElementsKept) AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_ELEMENT_RETAINED, 1);
      return PAGE_NEW_ROUTE;
    }
    case 4:
      TellOther(s, -4);
      // The count is tested again because this page cannot be shown once no stored route is left.
      if (db->lNbStoredRtes == 0) return PAGE_NEW_ROUTE;
      return ShowStoredRte(s, *db, 0);
    case 5: return ShowStoredRte(s, *db, StoredRteCommand(*db, kRteFollowing));
    case 6: return ShowStoredRte(s, *db, StoredRteCommand(*db, kRtePreceding));
    default: return -1;
  }
}

// ---- NEW ROUTE ----

int32_t InitNewRte(int32_t flag) {
  McduState& s = State();
  SDatabase* db = Db(s);
  if (flag == 0 && db) Rte(*db, kRfNewName).lState = FIELD_BRACKETS;
  const SPlanner* pl = s.links.pPlanner;
  const bool preflight = s.links.pSteerer && s.links.pSteerer->lPhase == kPhasePreflight;
  const bool active = pl && preflight && StartsAtOrigin(pl->PrimaryFPLN);
  const bool secondary = pl && StartsAtOrigin(pl->SecondaryFPLN);
  s.Own.Prompt[kPromptStoreActive].lState = s.Own.Prompt[kPromptActive].lState = active ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[kPromptStoreSec].lState = s.Own.Prompt[kPromptSec].lState = secondary ? FIELD_VALUE : FIELD_BLANK;
  return -1;
}

int32_t StoreNewRte(int32_t v) {
  McduState& s = State();
  SDatabase* db = Db(s);
  if (!db || (v != 0 && v != 1)) return -1;
  const int32_t prompt = v == 0 ? kPromptStoreActive : kPromptStoreSec;
  // The prompt set by InitNewRte is the permission to store, so the phase and origin conditions
  // are not tested again here.
  if (s.Own.Prompt[prompt].lState != FIELD_VALUE) {
    NotAllowed();
    return -1;
  }
  if (db->lNbStoredRtes == kMaxStoredRtes) {
    AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_STORED_ROUTE_FULL, 1);
    return -1;
  }
  const int32_t r = db->StoreRte ? db->StoreRte(v == 0 ? kStorePrimary : kStoreSecondary) : -1;
  if (r != 0 && r != kDbStoredNoRevisions) return -1;  // DATABASE reported it
  TellOther(s, -4);
  if (r == kDbStoredNoRevisions) AffMessage(MSG_SHOW_KEEP, MCDU_WHITE, MCDU_MSG_REVISIONS_NON_STORED, 1);
  return PAGE_STORED_ROUTE;
}

}  // namespace mcdu
