// The WAYPOINT, NAVAID and RUNWAY pages: ident look-up and display, the NEW
// pages that define a pilot element, STORE and RETURN, and the lists of
// stored elements with NEW and DELETE ALL. The three kinds follow one
// pattern (a row of kKinds each); DATABASE fills the values, these handlers
// choose pages and display kinds and call its commands. A runway and its
// localizer defined one from the other are stored together, linked.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/lsk.h"
#include "pages/data.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Fields of DATABASE's waypoint, navaid and runway tables.
enum ElemField : int32_t {
  // These indices serve all three kinds. From 7 up, the navaid and runway tables part ways: field
  // 8 is a bearing for a navaid but the localizer for a runway, so an index must go with its own
  // Kind.
  kEfIdent = 2, kEfNewIdent = 3, kEfLat = 5, kEfLong = 6,
};
enum NavaidField : int32_t {
  kNfClass = 7, kNfBrg = 8, kNfCat = 9, kNfRwy = 10, kNfFreq = 12, kNfElev = 13,
};
enum RwyField : int32_t {
  kRfBrg = 7, kRfLoc = 8, kRfElev = 9, kRfLength = 10,
};
// Both ends are included. The range starts at kEfLat and leaves out kEfNewIdent (3), so boxing it
// does not wipe an ident already entered.
constexpr int32_t kWptDefFirst = 5, kWptDefLast = 13;

// DATABASE's stored-list commands and answers.
enum ListCmd : int32_t { kCmdNext = 2, kCmdPrev = 3, kCmdShow = 5, kCmdDeleteAll = 6, kCmdFirst = 9 };
constexpr int32_t kDbNoMore = 1021;   // nothing in that direction; a full list for a store
constexpr int32_t kDbNoneStored = 1022;
constexpr int32_t kDbElementsKept = 1023;

// AddPilotNavaid / AddPilotRwy modes.
constexpr int32_t kAddStore = 0, kAddCheckRoom = 1, kAddLinkedToRwy = 2;

// The stored-list key values.
enum ListKey : int32_t {
  kKeyNext = 1, kKeyPrev = 2, kKeyShow = 3, kKeyNew = 4, kKeyDeleteAll = 5, kKeyFromIndex = 6,
};

// Prompt slot 0 has two roles: STORE on the NEW pages and the DELETE ALL confirmation on the list
// pages. Writing one overwrites the other.
constexpr int32_t kTextDeleteAll = 0, kPromptStore = 0, kPromptConfirm = 0, kArrows = 0;
constexpr int32_t kNavaidIls = 1, kNavaidIlsDme = 5;

// The values index kKinds, so the order here must match the order of its rows.
enum Kind : int32_t { kWpt, kNavaid, kRwy };

// What differs between the kinds.
struct KindRow {
  // lListPage is the value remembered for the list as a whole; the page really shown depends on
  // the element and comes from ListPage.
  int32_t lIdentPage, lNewPage, lListPage;
  int32_t SDatabase::*plCount;
  // A pointer to a member that itself holds a function pointer, so reading it through a database
  // object can yield null. Cmd handles that case.
  int32_t (*SDatabase::*pCmd)(int32_t);
  int32_t lFullMsg;
};
constexpr KindRow kKinds[] = {
    {PAGE_WAYPOINT, PAGE_NEW_WAYPOINT, PAGE_STORED_WAYPOINT, &SDatabase::lNbStoredWpts, &SDatabase::CmdStoredWpt,
     MCDU_MSG_LIST_OF_20_IN_USE},
    {PAGE_NAVAID, PAGE_NEW_NAVAID, PAGE_STORED_NAVAID, &SDatabase::lNbStoredNavaids, &SDatabase::CmdStoredNavaid,
     MCDU_MSG_LIST_OF_20_IN_USE},
    {PAGE_RUNWAY, PAGE_NEW_RUNWAY, PAGE_STORED_RUNWAY, &SDatabase::lNbStoredRwys, &SDatabase::CmdStoredRwy,
     MCDU_MSG_LIST_OF_10_IN_USE},
};

// A class code and the page it leads to.
struct ClassPage {
  int32_t lClass, lPage;
};
constexpr ClassPage kWptDisplay[] = {
    {WPT_KIND_LAT_LONG, PAGE_WAYPOINT_LL}, {WPT_KIND_PBD, PAGE_WAYPOINT_PBD}, {WPT_KIND_PBX, PAGE_WAYPOINT_PBX},
#ifndef FMGS_EDITION_A320
    {WPT_KIND_PD, PAGE_WAYPOINT_PD},  // the A320 has no place/distance waypoint pages
#endif
};
// There is no place/distance row, so for that class GoNewWptByKind gets -1 and the page does not
// change.
constexpr ClassPage kWptComplete[] = {
    {WPT_KIND_LAT_LONG, PAGE_NEW_WAYPOINT_LL}, {WPT_KIND_PBD, PAGE_NEW_WAYPOINT_PBD},
    {WPT_KIND_PBX, PAGE_NEW_WAYPOINT_PBX}};
constexpr ClassPage kWptList[] = {{WPT_KIND_LAT_LONG, PAGE_STORED_WAYPOINT}, {WPT_KIND_PBD, PAGE_STORED_WAYPOINT_PBD},
                                  {WPT_KIND_PBX, PAGE_STORED_WAYPOINT_PBX},
#ifndef FMGS_EDITION_A320
                                  {WPT_KIND_PD, PAGE_STORED_WAYPOINT_PD},
#endif
};
constexpr ClassPage kNavaidDisplay[] = {
    {1, PAGE_NAVAID_ILS}, 
#ifdef FMGS_EDITION_A320
    {5, PAGE_NAVAID_ILS},  // no ILS/DME page of its own on the A320
#else
    {5, PAGE_NAVAID_ILSDME},
#endif
    {6, PAGE_NAVAID_VOR}, {7, PAGE_NAVAID_VORDME},
    {8, PAGE_NAVAID_VORDME}, {9, PAGE_NAVAID_DME}, {15, PAGE_NAVAID_DME}, {10, PAGE_NAVAID_NDB},
    {11, PAGE_NAVAID_LOC}};
// Classes 2, 3, 4, 12, 13 and 14 have rows only in this table; looking them up for display or for
// the stored list gives -1.
constexpr ClassPage kNavaidNew[] = {
    {1, PAGE_NEW_NAVAID_ILS}, {2, PAGE_NEW_NAVAID_CLASS2}, {3, PAGE_NEW_NAVAID_CLASS3},
    {4, PAGE_NEW_NAVAID_CLASS4}, {6, PAGE_NEW_NAVAID_VOR}, {7, PAGE_NEW_NAVAID_VORDME},
    {8, PAGE_NEW_NAVAID_VORDME}, {9, PAGE_NEW_NAVAID_DME}, {15, PAGE_NEW_NAVAID_DME},
    {10, PAGE_NEW_NAVAID_NDB}, {11, PAGE_NEW_NAVAID_LOC}, {12, PAGE_NEW_NAVAID_CLASS12},
    {13, PAGE_NEW_NAVAID_CLASS13}, {14, PAGE_NEW_NAVAID_CLASS14}};
constexpr ClassPage kNavaidList[] = {
    {1, PAGE_STORED_NAVAID}, {11, PAGE_STORED_NAVAID_LOC}, {6, PAGE_STORED_NAVAID_VOR},
    {7, PAGE_STORED_NAVAID_VORDME}, {8, PAGE_STORED_NAVAID_VORDME}, {9, PAGE_STORED_NAVAID_DME},
    {15, PAGE_STORED_NAVAID_DME}, {10, PAGE_STORED_NAVAID_NDB}};
// ILS stages whose runway is still to define.
constexpr int32_t kIlsNeedsRwy = 3, kLocNeedsRwy = 13;
// InitPilotNavaidNoIdent starts a runway's localizer at 4; GoPilotNavaidByClass tests for 14 once
// the entry is complete.
constexpr int32_t kClassLocForRwy = 4, kClassLocForRwyDone = 14;

// The array size is deduced, so rows can be added freely. A class without a row gives -1, which
// handlers pass on as "no page change".
template <size_t N>
int32_t PageOf(const ClassPage (&table)[N], int32_t lClass) {
  for (const ClassPage& c : table)
    if (c.lClass == lClass) return c.lPage;
  return -1;
}

int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }
// DATABASE with its side word on this MCDU: its commands and tables answer
// for the side that calls.
SDatabase* Db() {
  McduState& s = State();
  if (SDatabase* db = s.links.pDatabase) {
    // Set on each fetch, not once: the list commands take no side argument, so a side left by the
    // other MCDU would make them work on its data.
    db->lSide = Side(s);
    return db;
  }
  return nullptr;
}

// The two sides are interleaved: the runway localizer (8) is element 16 on side 0 and 17 on side
// 1.
DataField& Field(SDatabase& db, Kind k, int32_t i) {
  const int32_t side = Side(State());
  switch (k) {
    case kWpt: return db.dfWpt[2 * i + side];
    case kNavaid: return db.dfNavaid[2 * i + side];
    default: return db.dfRwy[2 * i + side];
  }
}
void SetState(SDatabase& db, Kind k, std::initializer_list<int32_t> fields, int32_t state) {
  for (int32_t f : fields) Field(db, k, f).lState = state;
}

int32_t Count(const SDatabase& db, Kind k) { return db.*kKinds[k].plCount; }
// A command that is not connected answers like the end of the list, so TurnList turns it into -2
// for the next and previous keys.
int32_t Cmd(SDatabase& db, Kind k, int32_t c) {
  auto fn = db.*kKinds[k].pCmd;
  return fn ? fn(c) : kDbNoMore;
}

// Does nothing unless bOtherMcdu is 1 and both the unit and its callback are set, so callers need
// no check of their own.
void TellOther(McduState& s, int32_t lEvent) {
  SMcdu* o = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
  if (o && o->MajCurPage) o->MajCurPage(lEvent);
}

void Show(int32_t msg) { AffMessage(MSG_SHOW, MCDU_WHITE, msg, 1); }

// The runway's list or display page: by whether it has a localizer.
bool RwyHasLoc(SDatabase& db) { return Field(db, kRwy, kRfLoc).lState == FIELD_VALUE; }

// The DELETE ALL prompt of a stored list back to its first state.
void ResetDeletePrompt(McduState& s) {
  std::snprintf(s.Own.szText[kTextDeleteAll], sizeof s.Own.szText[0], "DELETE ALL\x13");
  s.Own.Text[kTextDeleteAll].lState = FIELD_VALUE;
  // TurnList takes any state but FIELD_VALUE here as "not yet confirmed", so this also disarms a
  // DELETE ALL that had been pressed once.
  s.Own.Prompt[kPromptConfirm].lState = FIELD_BLANK;
}

void SetListArrows(McduState& s, int32_t lCount) {
  char* a = s.Own.szArrow[kArrows];
  const bool more = lCount > 1;
  a[0] = more ? static_cast<char>(MCDU_GLYPH_LEFT) : ' ';
  a[1] = more ? static_cast<char>(MCDU_GLYPH_RIGHT) : ' ';
  a[2] = '\0';
  // Shown even when both characters are spaces, so that arrows from a longer list are overwritten.
  s.Own.Arrow[kArrows].lState = FIELD_VALUE;
}

// NEW page of a kind with its ident boxed, DATA INDEX 2/2 to return to.
int32_t NewFromList(McduState& s, SDatabase& db, Kind k) {
  Field(db, k, kEfNewIdent).lState = FIELD_BOXES;
  // This is neither an ident page nor a list page, so AfterStore goes on to the stored list and
  // Return to the list or, if it is empty, to DATA INDEX.
  s.lRememberedPage = PAGE_DATA_INDEX;
  return kKinds[k].lNewPage;
}

int32_t ListPage(McduState& s, SDatabase& db, Kind k) {
  const int32_t side = Side(s);
  switch (k) {
    case kWpt: return PageOf(kWptList, db.lWptClass[side]);
    case kNavaid: return PageOf(kNavaidList, db.lNavaidClass[side]);
    default: return RwyHasLoc(db) ? PAGE_STORED_RUNWAY : PAGE_STORED_RUNWAY_PLAIN;
  }
}

// Runs the key's command, then picks the page from the element now current. Returns a page to go
// to, -1 when the current page stays, or -2 when there is nothing further in that direction.
int32_t TurnList(Kind k, int32_t v) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db) return -1;
  int32_t r = 0;
  switch (v) {
    case kKeyNext: r = Cmd(*db, k, kCmdNext); break;
    case kKeyPrev: r = Cmd(*db, k, kCmdPrev); break;
    case kKeyShow:
      r = Cmd(*db, k, kCmdShow);
      TellOther(s, -4);
      break;
    case kKeyNew:
      ResetDeletePrompt(s);
      return NewFromList(s, *db, k);
    case kKeyDeleteAll:
      // The first press only arms the deletion: the text turns amber, the confirmation appears and
      // nothing is deleted. The command runs on a second press, when the prompt is already
      // FIELD_VALUE.
      if (s.Own.Prompt[kPromptConfirm].lState != FIELD_VALUE) {
        std::snprintf(s.Own.szText[kTextDeleteAll], sizeof s.Own.szText[0], "DELETE ALL*");
        s.Own.Text[kTextDeleteAll].lState = FIELD_AMBER;
        s.Own.Prompt[kPromptConfirm].lState = FIELD_VALUE;
        DispAllFields(1);
        return -1;
      }
      r = Cmd(*db, k, kCmdDeleteAll);
      TellOther(s, -8);
      ResetDeletePrompt(s);
      if (r != kDbElementsKept) return NewFromList(s, *db, k);
      AffMessage(MSG_SHOW_KEEP, MCDU_WHITE, MCDU_MSG_ELEMENT_RETAINED, 1);
      // The element that was current may be among those deleted, so the list restarts at its first
      // survivor before showing it.
      r = Cmd(*db, k, kCmdFirst);
      if (r == 0) r = Cmd(*db, k, kCmdShow);
      break;
    case kKeyFromIndex: {
      const int32_t side = Side(s);
      const int32_t idx = k == kWpt ? db->lWptIdx[side] : k == kNavaid ? db->lNavaidIdx[side] : db->lRwyIdx[side];
      // The index counts from 0: with 3 elements left, an index of 3 is already past the end and
      // the list goes back to its first element.
      if (idx >= Count(*db, k)) Cmd(*db, k, kCmdFirst);
      r = Cmd(*db, k, kCmdShow);
      break;
    }
    default: return -1;
  }
  if (r == kDbNoMore) return -2;
  if (r == kDbNoneStored) return NewFromList(s, *db, k);
  SetListArrows(s, Count(*db, k));
  const int32_t page = ListPage(s, *db, k);
  if (page < 0) return -1;
  // Neighbouring elements can need different pages, for instance a VOR followed by an NDB. A
  // redraw is enough only when the page stays the same.
  if (page == s.Rec.lCurPage) {
    DispAllFields(1);
    return -1;
  }
  return page;
}

// Mode 1 keeps the element last shown; any other mode starts from the first. With nothing stored,
// the NEW page opens instead of an empty list.
int32_t GoList(Kind k, int32_t mode) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db) return -1;
  if (Count(*db, k) <= 0) return NewFromList(s, *db, k);
  Cmd(*db, k, mode == 1 ? kCmdShow : kCmdFirst);
  s.lRememberedPage = kKinds[k].lListPage;
  ResetDeletePrompt(s);
  // kKeyFromIndex, unlike kKeyShow, checks the index against the count first and does not notify
  // the other MCDU.
  return TurnList(k, kKeyFromIndex);
}

// The remembered page is what later brings AfterStore and Return back to the ident page instead of
// the stored list.
int32_t IdentEnter(Kind k) {
  McduState& s = State();
  if (SDatabase* db = Db()) Field(*db, k, kEfIdent).lState = FIELD_BOXES;
  s.lRememberedPage = kKinds[k].lIdentPage;
  return -1;
}

// An ident not found, or no database, leads to the NEW page. lDisplayPage is the same for every
// class; the choice by class is made in the kind's display handler.
int32_t AfterIdent(Kind k, int32_t lDisplayPage) {
  const SDatabase* db = Db();
  return db && db->lIdentFound[Side(State())] == 1 ? lDisplayPage : kKinds[k].lNewPage;
}

// After a stored element: the waiting entry resumes, else the ident page
// when it is remembered, else the stored list.
int32_t AfterStore(McduState& s, Kind k) {
  TellOther(s, -4);
  if (s.bNewElemPending == 1) {
    ResumeEntry();
    return -1;
  }
  if (s.lRememberedPage == kKinds[k].lIdentPage) return kKinds[k].lIdentPage;
  return GoList(k, 0);
}

int32_t Return(Kind k) {
  McduState& s = State();
  SDatabase* db = Db();
  if (s.bNewElemPending == 1) {
    // Leaving without storing abandons the waiting entry. Were the flag kept, the next NEW page
    // would treat its ident as already given.
    s.bNewElemPending = 0;
    return s.lRememberedPage;
  }
  if (s.lRememberedPage == kKinds[k].lIdentPage) return kKinds[k].lIdentPage;
  if (!db || Count(*db, k) <= 0) return PAGE_DATA_INDEX;
  s.lRememberedPage = kKinds[k].lListPage;
  ResetDeletePrompt(s);
  return TurnList(k, kKeyShow);
}

// A runway and its localizer stored together: room for both checked, the
// navaid stored linked to the runway about to be stored, then the runway
// linked to that navaid.
int32_t StoreRwyAndLoc(SDatabase& db) {
  if (!db.AddPilotRwy || !db.AddPilotNavaid) return -1;
  // Both checks come before either store, so a full list on one side cannot leave half of the pair
  // stored.
  if (db.AddPilotRwy(kAddCheckRoom) == kDbNoMore) {
    Show(MCDU_MSG_LIST_OF_10_IN_USE);
    return -1;
  }
  if (db.AddPilotNavaid(kAddCheckRoom) == kDbNoMore) {
    Show(MCDU_MSG_LIST_OF_20_IN_USE);
    return -1;
  }
  Field(db, kRwy, kRfLoc).lState = FIELD_VALUE;
  // ~n equals -(n + 1), the negated one-based number the runway is about to get: with 3 runways
  // stored, ~3 is -4. It is negative even for an empty list (~0 is -1), so it cannot be mistaken
  // for a mode from 0 to 2.
  db.AddPilotNavaid(~db.lNbStoredRwys);
  // Must follow the navaid store, because the count now has to include that navaid: if it went
  // from 5 to 6, the runway is linked with -6.
  db.AddPilotRwy(-db.lNbStoredNavaids);
  return 0;
}

bool Complete(const SDatabase& db) { return db.lNewEltComplete[Side(State())] == 1; }

}  // namespace

// 1 while a localizer is being defined for a new runway. It makes StoreNewNavaid store both
// elements and ReturnPilotNavaid go back to the runway.
int32_t& LocFromRwy(McduState& s) { return s.Page.lNewStore; }
// The reverse case: 1 while a runway is being defined for a new ILS or localizer, which makes
// StoreNewRwy store the pair.
int32_t& RwyFromIls(McduState& s) { return s.Page.lNewRunway; }

// ---- waypoints ----

int32_t InitWptIdent(int32_t) { return IdentEnter(kWpt); }
int32_t GoWptAfterIdent(int32_t) { return AfterIdent(kWpt, PAGE_WAYPOINT_LL); }

int32_t InitWptDisp(int32_t) {
  const SDatabase* db = Db();
  return db ? PageOf(kWptDisplay, db->lWptClass[Side(State())]) : -1;
}

int32_t InitNewWpt(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db) return -1;
  db->lNewEltComplete[Side(s)] = 0;
  for (int32_t f = kWptDefFirst; f <= kWptDefLast; ++f) Field(*db, kWpt, f).lState = FIELD_BOXES;
  // With an entry waiting, the ident is already known and is displayed, not asked for. Otherwise
  // its state is left as the caller set it.
  if (s.bNewElemPending == 1) Field(*db, kWpt, kEfNewIdent).lState = FIELD_VALUE;
  return -1;
}

// Also stays put while the definition is incomplete, since the class selects a page only once the
// waypoint is fully defined.
int32_t GoNewWptByKind(int32_t) {
  const SDatabase* db = Db();
  if (!db || !Complete(*db)) return -1;
  return PageOf(kWptComplete, db->lWptClass[Side(State())]);
}

int32_t StoreNewWpt(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db || !db->AddPilotWpt) return -1;
  if (db->AddPilotWpt() == kDbNoMore) {
    Show(MCDU_MSG_LIST_OF_20_IN_USE);
    return -1;
  }
  return AfterStore(s, kWpt);
}

int32_t ReturnNewWpt(int32_t) { return Return(kWpt); }
int32_t TurnStoredWptList(int32_t v) { return TurnList(kWpt, v); }
int32_t GoDataIndex2ToStoredWptList(int32_t mode) { return GoList(kWpt, mode); }

// ---- navaids ----

int32_t InitNavaidIdent(int32_t) { return IdentEnter(kNavaid); }
int32_t GoNavaidAfterIdent(int32_t) { return AfterIdent(kNavaid, PAGE_NAVAID_ILS); }

int32_t InitNavaidDisp(int32_t) {
  McduState& s = State();
  const SDatabase* db = Db();
  if (!db) return -1;
  const int32_t cls = db->lNavaidClass[Side(s)];
  // Here prompt slot 0 follows lNavaidHasDme, for the two ILS classes only; other classes leave it
  // untouched.
  if (cls == kNavaidIls || cls == kNavaidIlsDme)
    s.Own.Prompt[kPromptStore].lState = db->lNavaidHasDme[Side(s)] == 1 ? FIELD_VALUE : FIELD_BLANK;
  return PageOf(kNavaidDisplay, cls);
}

int32_t InitPilotNavaid(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  LocFromRwy(s) = 0;
  s.Own.Prompt[kPromptStore].lState = FIELD_BLANK;
  if (!db) return -1;
  const int32_t side = Side(s);
  db->lNewEltComplete[side] = 0;
  db->lNavaidClass[side] = 0;
  SetState(*db, kNavaid, {kEfLat, kEfLong, kNfClass}, FIELD_BOXES);
  // A waiting entry keeps its ident and the class in lNewNavaidClass; a fresh definition starts
  // with that class cleared.
  if (s.bNewElemPending == 1) Field(*db, kNavaid, kEfNewIdent).lState = FIELD_VALUE;
  else db->lNewNavaidClass[side] = 0;
  return -1;
}

int32_t InitPilotNavaidNoIdent(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  // The flag doubles as a guard: running this again during the same definition must not box the
  // fields already filled in.
  if (LocFromRwy(s) == 1 || !db) return -1;
  LocFromRwy(s) = 1;
  if (db->RestoreNavaidIdent) db->RestoreNavaidIdent();
  s.Own.Prompt[kPromptStore].lState = FIELD_BLANK;
  const int32_t side = Side(s);
  // The completion flag is shared by all kinds. It was 1 for the runway that led here and would
  // make the empty localizer look finished.
  db->lNewEltComplete[side] = 0;
  db->lNavaidClass[side] = kClassLocForRwy;
  SetState(*db, kNavaid, {kEfLat, kEfLong, kNfClass, kNfFreq, kNfElev}, FIELD_BOXES);
  // These are displayed, not boxed, so the pilot is not asked for them again.
  SetState(*db, kNavaid, {kNfBrg, kNfRwy, kEfNewIdent}, FIELD_VALUE);
  SetState(*db, kNavaid, {kNfCat}, FIELD_BRACKETS);
  Field(*db, kRwy, kRfLoc).lState = FIELD_BRACKETS;
  return -1;
}

// Run as entries change the class. An incomplete navaid moves to the page of its class; a complete
// one gets STORE, or first goes on to the page that defines its runway.
int32_t GoPilotNavaidByClass(int32_t v) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db) return -1;
  const int32_t side = Side(s);
  const int32_t cls = db->lNavaidClass[side];
  DataField& store = s.Own.Prompt[kPromptStore];
  if (!Complete(*db)) {
    store.lState = FIELD_BLANK;
    const int32_t page = PageOf(kNavaidNew, cls);
    // An unlisted class, such as the 0 set by InitPilotNavaid, also yields -1.
    return page == s.Rec.lCurPage ? -1 : page;
  }
  if (LocFromRwy(s) == 1) {
    if (cls == kClassLocForRwy) return PAGE_NEW_NAVAID_CLASS4_STORE;
    store.lState = FIELD_VALUE;
    if (cls == kClassLocForRwyDone && s.Rec.lCurPage != PAGE_NEW_NAVAID_CLASS14) return PAGE_NEW_NAVAID_CLASS14;
  } else if ((cls == kIlsNeedsRwy || cls == kLocNeedsRwy) && db->lIdentFound[side] != 1) {
    // For example, class 3 with a runway ident that was not found goes on to define that runway;
    // with lIdentFound at 1, STORE is offered at once.
    return PAGE_NEW_RUNWAY_STORE;
  } else {
    store.lState = FIELD_VALUE;
  }
  DispField(v, 1);
  return -1;
}

int32_t StoreNewNavaid(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db || !db->AddPilotNavaid) return -1;
  if (!Complete(*db)) return -2;
  const int32_t side = Side(s);
  const int32_t cls = db->lNavaidClass[side];
  const bool loc = LocFromRwy(s) == 1;
  // For a runway's localizer this first call only checks for room; the real store comes below,
  // once the runway list has been checked too.
  const int32_t mode = loc                                                                       ? kAddCheckRoom
                       : (cls == kIlsNeedsRwy || cls == kLocNeedsRwy) && db->lIdentFound[side] == 1 ? kAddLinkedToRwy
                                                                                                   : kAddStore;
  if (db->AddPilotNavaid(mode) == kDbNoMore) {
    Show(MCDU_MSG_LIST_OF_20_IN_USE);
    return -1;
  }
  if (!loc) return AfterStore(s, kNavaid);
  if (db->AddPilotRwy(kAddCheckRoom) == kDbNoMore) {
    Show(MCDU_MSG_LIST_OF_10_IN_USE);
    return -1;
  }
  Field(*db, kRwy, kRfLoc).lState = FIELD_VALUE;
  db->AddPilotNavaid(~db->lNbStoredRwys);
  db->AddPilotRwy(-db->lNbStoredNavaids);
  // The definition began with the runway, so the follow-up is the runway's ident page or list, not
  // the navaid's.
  return AfterStore(s, kRwy);
}

int32_t ReturnPilotNavaid(int32_t) {
  McduState& s = State();
  if (s.bNewElemPending != 1 && LocFromRwy(s) == 1) {
    LocFromRwy(s) = 0;
    // InitPilotNavaidNoIdent had cleared the shared flag. StoreNewRwy answers -2 without it, so it
    // is set again for the runway, which was complete before.
    if (SDatabase* db = Db()) db->lNewEltComplete[Side(s)] = 1;
    return PAGE_NEW_RUNWAY_ILS;
  }
  return Return(kNavaid);
}

int32_t TurnStoredNavaidList(int32_t v) { return TurnList(kNavaid, v); }
int32_t GoDataIndex2ToStoredNavaidList(int32_t mode) { return GoList(kNavaid, mode); }

// ---- runways ----

int32_t InitRwyIdent(int32_t) { return IdentEnter(kRwy); }
int32_t GoRwyAfterIdent(int32_t) { return AfterIdent(kRwy, PAGE_RUNWAY_ILS); }

int32_t InitRwyDisp(int32_t) {
  SDatabase* db = Db();
  if (!db) return -1;
  return RwyHasLoc(*db) ? PAGE_RUNWAY_ILS : PAGE_RUNWAY_PLAIN;
}

int32_t InitNewRwy(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  LocFromRwy(s) = 0;
  RwyFromIls(s) = 0;
  if (!db) return -1;
  const int32_t side = Side(s);
  // With 1 left in place, GoNewRwyWhenComplete goes straight to the runway page; any other value
  // there sends it to define the localizer first.
  db->lIdentFound[side] = 1;
  db->lNewEltComplete[side] = 0;
  SetState(*db, kRwy, {kEfLat, kEfLong, kRfBrg, kRfElev, kRfLength}, FIELD_BOXES);
  Field(*db, kRwy, kRfLoc).lState = FIELD_BRACKETS;
  if (s.bNewElemPending == 1) Field(*db, kRwy, kEfNewIdent).lState = FIELD_BOXES;
  return -1;
}

int32_t InitNewRwyStore(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  RwyFromIls(s) = 1;
  s.Own.Prompt[kPromptStore].lState = FIELD_BLANK;
  if (!db) return -1;
  if (db->KeepNavaidIdent) db->KeepNavaidIdent();
  // The flag still stands at 1 from the navaid that led here, so it must be cleared before the
  // runway is filled in.
  db->lNewEltComplete[Side(s)] = 0;
  SetState(*db, kRwy, {kEfLat, kEfLong, kRfElev, kRfLength}, FIELD_BOXES);
  SetState(*db, kRwy, {kRfBrg, kRfLoc, kEfNewIdent}, FIELD_VALUE);
  Field(*db, kNavaid, kNfRwy).lState = FIELD_BOXES;
  return -1;
}

int32_t GoNewRwyWhenComplete(int32_t v) {
  McduState& s = State();
  const SDatabase* db = Db();
  if (!db || !Complete(*db)) return -1;
  if (RwyFromIls(s) == 1) {
    s.Own.Prompt[kPromptStore].lState = FIELD_VALUE;
    DispField(v, 1);
    return -1;
  }
  // Reached only for a definition begun with the runway. PAGE_NEW_NAVAID_CLASS4 is the detour for
  // a localizer still to be defined.
  return db->lIdentFound[Side(s)] == 1 ? PAGE_NEW_RUNWAY_ILS : PAGE_NEW_NAVAID_CLASS4;
}

int32_t StoreNewRwy(int32_t) {
  McduState& s = State();
  SDatabase* db = Db();
  if (!db || !db->AddPilotRwy) return -1;
  if (!Complete(*db)) return -2;
  const bool ils = RwyFromIls(s) == 1;
  if (!ils) {
    if (db->AddPilotRwy(kAddStore) == kDbNoMore) {
      Show(MCDU_MSG_LIST_OF_10_IN_USE);
      return -1;
    }
    return AfterStore(s, kRwy);
  }
  if (StoreRwyAndLoc(*db) != 0) return -1;
  // The definition began with the navaid, so the navaid's pages are where it continues.
  return AfterStore(s, kNavaid);
}

int32_t ReturnNewRwy(int32_t) { return Return(kRwy); }
int32_t TurnStoredRwyList(int32_t v) { return TurnList(kRwy, v); }
int32_t GoDataIndex2ToStoredRwyList(int32_t mode) { return GoList(kRwy, mode); }

}  // namespace mcdu
