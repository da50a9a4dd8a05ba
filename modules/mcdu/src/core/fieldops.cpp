// Field operations: a typed part read into a value and handed to the owner
// of a page field through its data field's handler, the handler's result
// turned into redraws and messages, and the detours of an entry whose ident
// the database holds several times or not at all.
#include <algorithm>
#include <cstring>

#include "mcdu/formats.h"
#include "mcdu/lsk.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// What the MCDU does with a handler result, per operation.
enum Act : int32_t {
  ACT_NONE,          // success, nothing redrawn, no procedure
  ACT_REDRAW,        // the field redrawn, then its procedure
  ACT_REDRAW_NEXT,   // the field and the next one redrawn, then the procedure
  ACT_REDRAW_ALL,    // every field redrawn, then the procedure
  ACT_PROC,          // the procedure only
  ACT_SHOW,          // the row's message shown, the row's code returned
  ACT_ACCEPT,        // a check passed
  ACT_HOLD_DUP,      // held back: the ident has several matches
  ACT_HOLD_UNKNOWN,  // held back: the ident is unknown
};

// The handler results the MCDU knows. Columns: result, message (-1 none),
// code of a shown message, action on ENTER / CLEAR, on CHECK, on COMMIT.
// A result missing here is success without redraw, or acceptance.
struct ResultRow {
  int32_t lResult;
  int32_t lMsg;
  int32_t lCode;
  Act enter, check, commit;
};
constexpr ResultRow kResults[] = {
    {FIELD_REDRAW, -1, 0, ACT_REDRAW, ACT_ACCEPT, ACT_REDRAW},
    {FIELD_REDRAW_NEXT, -1, 0, ACT_REDRAW_NEXT, ACT_ACCEPT, ACT_REDRAW_NEXT},
    {FIELD_REDRAW_PAGE, -1, 0, ACT_REDRAW_ALL, ACT_ACCEPT, ACT_REDRAW_ALL},
    {FIELD_NOTHING, -1, 0, ACT_PROC, ACT_ACCEPT, ACT_NONE},
    {FIELD_OUT_OF_RANGE, MCDU_MSG_OUT_OF_RANGE, kResRange, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_NOT_ALLOWED, MCDU_MSG_NOT_ALLOWED, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_NOT_IN_DATABASE, MCDU_MSG_NOT_IN_DATABASE, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_ELEMENT_RETAINED, MCDU_MSG_ELEMENT_RETAINED, kResEntryRefused, ACT_SHOW, ACT_ACCEPT, ACT_SHOW},
    {FIELD_FORMAT_ERROR, MCDU_MSG_FORMAT_ERROR, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_HOLD_DUPLICATE, -1, kResDuplicate, ACT_HOLD_DUP, ACT_HOLD_DUP, ACT_NONE},
    {FIELD_HOLD_UNKNOWN, -1, kResUnknown, ACT_HOLD_UNKNOWN, ACT_HOLD_UNKNOWN, ACT_NONE},
    {15, MCDU_MSG_DEST_ALTN_MISMATCH, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_LIST_FULL, MCDU_MSG_LIST_OF_20_IN_USE, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
#ifndef FMGS_EDITION_A320
    {FIELD_NOT_ALLOWED_IN_NAV, MCDU_MSG_NOT_ALLOWED_IN_NAV, kResEntryRefused, ACT_NONE, ACT_SHOW, ACT_NONE},
#endif
    {21, MCDU_MSG_AWY_WPT_MISMATCH, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {22, MCDU_MSG_ONLY_SPD_ENTRY, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {23, MCDU_MSG_NON_UNIQUE_ROUTE, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {24, MCDU_MSG_STEP_ABOVE_MAX_FL, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
#ifndef FMGS_EDITION_A320
    {25, MCDU_MSG_NO_INTERSECTION, kResEntryRefused, ACT_SHOW, ACT_SHOW, ACT_SHOW},
    {FIELD_TIME_MARKERS_FULL, MCDU_MSG_TIME_MARKER_FULL, kResEntryRefused, ACT_NONE, ACT_SHOW, ACT_NONE},
#endif
};
constexpr ResultRow kOtherResult{-1, -1, 0, ACT_NONE, ACT_ACCEPT, ACT_NONE};

const ResultRow& RowOf(int32_t result) {
  for (const ResultRow& r : kResults)
    if (r.lResult == result) return r;
  return kOtherResult;
}

// The NEW pages a handler names for an unknown ident (FIELD_OP_UNKNOWN).
enum NewAnswer : int32_t {
  NEW_RUNWAY = 11,
  NEW_WAYPOINT = FIELD_OPEN_NEW_WPT,
  NEW_NAVAID_VOR = 18,
  NEW_NAVAID_DME = 19,
  NEW_NAVAID_NDB = 20,
  NEW_WAYPOINT_LL = FIELD_OPEN_NEW_WPT_LL,
};
// The ident field of the NEW WAYPOINT and NEW NAVAID pages in DATABASE's
// dfWpt / dfNavaid (field i of side s is descriptor 2i + s), and the texts
// behind them: 7 and 4 characters.
constexpr int32_t kNewIdentField = 3;
constexpr size_t kNewWptIdentMax = 7;
constexpr size_t kNewNavaidIdentMax = 4;
// A NEW RUNWAY entry keeps the airport part of the ident typed.
constexpr int32_t kRunwayTypedLen = 4;

void Show(int32_t msg) { AffMessage(MSG_SHOW, MCDU_WHITE, msg, 1); }

void ShowHook(void*, int32_t msg) { Show(msg); }

ValueContext Context(const McduState& s) {
  ValueContext ctx;
  ctx.lTrueRef = TrueRef(s.links.pSteerer);
  ctx.lFmgsLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
  ctx.pfMessage = ShowHook;
  return ctx;
}

// The field lField of the page shown, null when there is none.
const SMcduField* FieldOf(const McduState& s, int32_t lField) {
  const int32_t p = s.Rec.lCurPage;
  if (p < 0 || p >= Traits::kPages) return nullptr;
  const SMcduPage& page = s.Pages[p];
  if (!page.pField || lField < 0 || lField >= page.lNbField) return nullptr;
  return &page.pField[lField];
}

// The field's handler, or null after "NOT ALLOWED" shown.
FieldHandler HandlerOf(const McduState& s, int32_t lField) {
  const SMcduField* f = FieldOf(s, lField);
  if (f && f->pDataField && f->pDataField->pHandler) return f->pDataField->pHandler;
  Show(MCDU_MSG_NOT_ALLOWED);
  return nullptr;
}

// ParseEntry on a copy of the text (it rewrites its text): 0, or the code
// after the message shown.
int32_t Parse(const McduState& s, int32_t lField, const char* szText, void* pValue) {
  const SMcduField* f = FieldOf(s, lField);
  if (!f || !f->pDataField) {
    Show(MCDU_MSG_NOT_ALLOWED);
    return kResEntryRefused;
  }
  char work[kFieldMaskBytes] = {};
  if (szText) std::strncpy(work, szText, sizeof work - 1);
  const ValueContext ctx = Context(s);
  const int32_t r = ParseEditionEntry(ctx, lField, s.Pages[s.Rec.lCurPage].lNbField, f->pDataField,
                               szText ? work : nullptr, pValue);
  switch (r) {
    case ENTRY_ACCEPTED: return 0;
    case ENTRY_FORMAT_ERROR: Show(MCDU_MSG_FORMAT_ERROR); return kResFormatShown;
    case ENTRY_OUT_OF_RANGE: Show(MCDU_MSG_OUT_OF_RANGE); return kResRange;
    default: return kResEntryRefused;  // "NOT ALLOWED" shown through the hook
  }
}

// The redraw of an accepted ENTER, CLEAR or COMMIT, then the procedure.
int32_t Apply(const McduState& s, int32_t lField, Act act, const ResultRow& row, int32_t lSend) {
  switch (act) {
    case ACT_REDRAW: DispField(lField, lSend); break;
    case ACT_REDRAW_NEXT:
      DispField(lField, lSend);
      DispField(lField + 1, lSend);
      break;
    case ACT_REDRAW_ALL: DispAllFields(lSend); break;
    case ACT_PROC: break;
    case ACT_SHOW: Show(row.lMsg); return row.lCode;
    case ACT_HOLD_DUP: return kResDuplicate;
    case ACT_HOLD_UNKNOWN: return kResUnknown;
    default: return 0;
  }
  const SMcduField* f = FieldOf(s, lField);
  if (f && f->lProc != -1) RunPageProc(f->lProc);
  return 0;
}

void RememberPage(McduState& s) {
  s.lRememberedPage = s.Rec.lCurPage;
  const int32_t p = s.Rec.lCurPage;
  s.lRememberedRet = p >= 0 && p < Traits::kPages ? s.Pages[p].lRetPage : -1;
}

void ClearTyped(McduState& s) {
  std::memset(s.ScratchText, 0, sizeof s.ScratchText);
  s.lScratchLen = 0;
}

// Copies at most max characters of text into a descriptor's text value.
void CopyIdent(DataField& df, const char* text, size_t max) {
  if (!df.pValue) return;
  char* out = static_cast<char*>(df.pValue);
  const size_t n = strnlen(text, max);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

void ShowPage(int32_t page) {
  if (ChangePage(page) == 0) RedrawPage();
}

// Every held part that has a field is applied.
void CommitAll(HeldPart* parts, int32_t lSend) {
  for (int32_t k = 0; k < kHeldParts; ++k)
    if (parts[k].lField >= 0) CommitFieldEntry(parts[k].lField, parts[k], lSend);
}

}  // namespace

int32_t RunPageProc(int32_t k) {
  McduState& s = State();
  const int32_t p = s.Rec.lCurPage;
  int32_t r = -2;
  if (p >= 0 && p < Traits::kPages && k >= 0 && k < kPageProcs && s.Pages[p].Proc[k].pf)
    r = s.Pages[p].Proc[k].pf(s.Pages[p].Proc[k].lValue);
  if (r == -2) Show(MCDU_MSG_NOT_ALLOWED);
  else if (r >= 0 && r < Traits::kPages && ChangePage(r) == 0) RedrawPage();
  return 0;
}

int32_t EnterField(int32_t lField, const char* szText) {
  McduState& s = State();
  alignas(8) char value[kValueSize] = {};
  if (int32_t r = Parse(s, lField, szText, value)) return r;
  FieldHandler h = HandlerOf(s, lField);
  if (!h) return kResEntryRefused;
  const int32_t result = szText ? h(FIELD_OP_ENTER, value) : h(FIELD_OP_CLEAR, nullptr);
  const ResultRow& row = RowOf(result);
  return Apply(s, lField, row.enter, row, 1);
}

int32_t CheckFieldEntry(int32_t lField, HeldPart& part) {
  McduState& s = State();
  alignas(8) char value[kValueSize] = {};
  if (int32_t r = Parse(s, lField, part.szText, value)) return r;
  FieldHandler h = HandlerOf(s, lField);
  if (!h) return kResEntryRefused;
  const ResultRow& row = RowOf(h(FIELD_OP_CHECK, value));
  switch (row.check) {
    case ACT_SHOW: Show(row.lMsg); return row.lCode;
    case ACT_HOLD_DUP: return kResDuplicate;
    case ACT_HOLD_UNKNOWN: return kResUnknown;
    default: break;
  }
  std::memset(part.szText, 0, sizeof part.szText);
  std::memcpy(part.szText, value, sizeof value);
  return 0;
}

int32_t TryFieldEntry(int32_t lField, const char* szText) {
  McduState& s = State();
  // Only a value refused on its own ends the entry here. A field that takes
  // no entry now (an earlier part may open it), a handler without a check,
  // or a check whose answer hangs on the parts before it, is left to the
  // entry itself.
  const SMcduField* f = FieldOf(s, lField);
  if (!f || !f->pDataField || !f->pDataField->pHandler || !szText) return 0;
  alignas(8) char value[kValueSize] = {};
  char work[kFieldMaskBytes] = {};
  std::strncpy(work, szText, sizeof work - 1);
  ValueContext ctx = Context(s);
  ctx.pfMessage = nullptr;
  switch (ParseEditionEntry(ctx, lField, s.Pages[s.Rec.lCurPage].lNbField, f->pDataField, work, value)) {
    case ENTRY_ACCEPTED: break;
    case ENTRY_FORMAT_ERROR: Show(MCDU_MSG_FORMAT_ERROR); return kResFormatShown;
    case ENTRY_OUT_OF_RANGE: Show(MCDU_MSG_OUT_OF_RANGE); return kResRange;
    default: return 0;
  }
  const int32_t result = f->pDataField->pHandler(FIELD_OP_CHECK, value);
  if (result != FIELD_OUT_OF_RANGE && result != FIELD_FORMAT_ERROR) return 0;
  const ResultRow& row = RowOf(result);
  Show(row.lMsg);
  return row.lCode;
}

int32_t CommitFieldEntry(int32_t lField, HeldPart& part, int32_t lSend) {
  McduState& s = State();
  FieldHandler h = HandlerOf(s, lField);
  if (!h) return kResEntryRefused;
  const ResultRow& row = RowOf(h(FIELD_OP_COMMIT, part.szText));
  return Apply(s, lField, row.commit, row, lSend);
}

int32_t GoDupNames(int32_t lField, const char* szText) {
  McduState& s = State();
  if (FieldHandler h = HandlerOf(s, lField)) h(FIELD_OP_DUPLICATE, const_cast<char*>(szText));
  ShowPage(PAGE_DUPLICATE_NAME);
  return 0;
}

int32_t GoNewElement(int32_t lField, const char* szText) {
  McduState& s = State();
  FieldHandler h = HandlerOf(s, lField);
  if (!h) return kResNoNewPage;
  // The text may be the typed text itself: copy it first.
  char ident[kFieldMaskBytes] = {};
  std::strncpy(ident, szText ? szText : "", sizeof ident - 1);
  const int32_t answer = h(FIELD_OP_UNKNOWN, ident);
  const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
  SDatabase* db = s.links.pDatabase;
  int32_t page = -1;
  switch (answer) {
    case NEW_RUNWAY: {
      // The typed text becomes the ident and typing goes on after its
      // fourth character, or after its end when it is shorter: no zero byte
      // may stay inside the typed text.
      page = PAGE_NEW_RUNWAY;
      ClearTyped(s);
      const size_t n = strnlen(ident, kScratchMax);
      std::memcpy(s.ScratchText, ident, n);
      s.lScratchLen = std::min<int32_t>(kRunwayTypedLen, static_cast<int32_t>(n));
      break;
    }
    case NEW_WAYPOINT:
      page = PAGE_NEW_WAYPOINT;
      if (db) CopyIdent(db->dfWpt[2 * kNewIdentField + side], ident, kNewWptIdentMax);
      ClearTyped(s);
      break;
    case NEW_NAVAID_VOR: case NEW_NAVAID_DME: case NEW_NAVAID_NDB:
      page = PAGE_NEW_NAVAID;
      if (db) {
        CopyIdent(db->dfNavaid[2 * kNewIdentField + side], ident, kNewNavaidIdentMax);
        db->lNewNavaidClass[side] = answer == NEW_NAVAID_VOR ? 6 : answer == NEW_NAVAID_DME ? 10 : 1;
      }
      ClearTyped(s);
      break;
    case NEW_WAYPOINT_LL:
      page = PAGE_NEW_WAYPOINT_LL;
      ClearTyped(s);
      break;
    default: return kResNoNewPage;
  }
  RememberPage(s);
  ShowPage(page);
  return 0;
}

int32_t SelFieldElement(int32_t lField, int32_t lElement) {
  McduState& s = State();
  FieldHandler h = HandlerOf(s, lField);
  return h ? h(FIELD_OP_SELECT, &lElement) : kResEntryRefused;
}

void ContinueDupEntry(int32_t lElement) {
  McduState& s = State();
  // The held set of an entry applied or abandoned is never applied again.
  if (DupPending(s) != 1) return;
  const int32_t held = s.lHeldDupIndex;
  if (held >= 0 && held < kHeldParts && s.HeldDup[held].lField >= 0)
    SelFieldElement(s.HeldDup[held].lField, lElement);  // the answer changes nothing here
  for (int32_t k = 0; k < kHeldParts; ++k) {
    HeldPart& part = s.HeldDup[k];
    if (part.lField < 0) continue;
    if (part.bDuplicate) {
      part.bDuplicate = 0;
      s.lHeldDupIndex = k;
      GoDupNames(part.lField, part.szText);
      return;
    }
    if (part.bUnknown) {
      part.bUnknown = 0;
      if (GoNewElement(part.lField, part.szText) == 0) {
        s.lHeldNewIndex = k;
        std::memcpy(s.HeldNew, s.HeldDup, sizeof s.HeldNew);
        s.bNewElemPending = 1;
        DupPending(s) = 0;
        return;
      }
    }
  }
  const int32_t page = s.Rec.lCurPage;
  CommitAll(s.HeldDup, 0);
  DupPending(s) = 0;
  if (s.Rec.lCurPage == page) RedrawPage();
}

void ResumeEntry() {
  McduState& s = State();
  if (s.bNewElemPending != 1) return;
  // The held fields belong to the remembered page: on no other page may
  // they be applied.
  if (ChangePage(s.lRememberedPage) != 0) {
    s.bNewElemPending = 0;
    Show(MCDU_MSG_NOT_ALLOWED);
    return;
  }
  const int32_t held = s.lHeldNewIndex;
  if (held >= 0 && held < kHeldParts && s.HeldNew[held].lField >= 0) {
    HeldPart& part = s.HeldNew[held];
    if (FieldHandler h = HandlerOf(s, part.lField)) h(FIELD_OP_RESUME, part.szText);
  }
  for (int32_t k = 0; k < kHeldParts; ++k) {
    HeldPart& part = s.HeldNew[k];
    if (part.lField < 0) continue;
    if (part.bUnknown) {
      part.bUnknown = 0;
      if (GoNewElement(part.lField, part.szText) == 0) {
        s.lHeldNewIndex = k;
        return;
      }
    } else if (part.bDuplicate) {
      part.bDuplicate = 0;
      s.lHeldDupIndex = k;
      std::memcpy(s.HeldDup, s.HeldNew, sizeof s.HeldDup);
      s.bNewElemPending = 0;
      DupPending(s) = 1;
      GoDupNames(part.lField, part.szText);
      return;
    }
  }
  CommitAll(s.HeldNew, 0);
  s.bNewElemPending = 0;
  RedrawPage();
}

}  // namespace mcdu
