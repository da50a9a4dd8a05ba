// LAT REV (66) and the SEC LAT REV handlers (page 89): the title and position
// of the revised element, the prompts that make sense for it, the keys that
// open the revision pages and the procedures after an entry. The primary
// page works through the temporary plan; the secondary one in place.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/revisions.h"
#include "records/mcdu_traits.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;
namespace mt = mcdu_traits;

namespace mcdu {

int32_t FplnPage(const McduState& s) { return s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B; }
int32_t TmpyPage(const McduState& s) { return s.lFplnAB == 1 ? PAGE_TEMPORARY_FPLN_A : PAGE_TEMPORARY_FPLN_B; }
int32_t SecFplnPage(const McduState& s) {
  return s.lSecFplnAB == 1 ? PAGE_SEC_FLIGHT_PLAN_A : PAGE_SEC_FLIGHT_PLAN_B;
}

namespace {

// What a prompt offers; ENABLE ALTN is a label and a key text.
enum Role : int32_t {
  kDeparture, kArrival, kOffset, kAirways, kNextWpt, kHold, kEnable, kEnableAltn, kNewDest, kAltn,
  kFixInfo, kLlXing, kRoles
};
constexpr int32_t kNone = -1;
// The MCDU prompt field of each role on page 66 and on page 89.
#ifdef FMGS_EDITION_A320
// The A320 pages: VIA/GO TO stands where AIRWAYS> was and follows its role;
// no FIX INFO or LL XING; SEC LAT REV has its own OFFSET.
constexpr int32_t kPrompt66[kRoles] = {0, 1, 2, 11, 4, 5, 6, 7, 8, 9, kNone, kNone};
constexpr int32_t kPrompt89[kRoles] = {0, 1, 10, 9, 3, 4, 5, 6, 7, 8, kNone, kNone};
#else
constexpr int32_t kPrompt66[kRoles] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int32_t kPrompt89[kRoles] = {0, 1, kNone, 2, 3, 4, 5, 6, 7, 8, kNone, 9};
#endif

// The PLANNER entry fields behind the prompts.
enum EntryField : int32_t {
  kEntOffset, kEntNextWpt, kEntNewDest, kEntLlXing, kEntIncr, kEntNo, kEntVia, kEntGoTo, kEntries
};
#ifdef FMGS_EDITION_A320  // no LL XING/INCR/NO on the A320; NEXT WPT in PLANNER's 3R field
constexpr int32_t kEntry66[kEntries] = {PF_LatRevOffset, PF_LatRev3R, PF_LatRevNewDest, kNone, kNone, kNone,
                                        PF_LatRevVia, PF_LatRevGoTo};
constexpr int32_t kEntry89[kEntries] = {PF_SecLatRevOffset, PF_SecLatRev3R, PF_SecLatRevNewDest, kNone, kNone, kNone,
                                        PF_SecLatRevVia, PF_SecLatRevGoTo};
inline constexpr bool kSecOffset = true;
// The entry of 2R: VIA/GO TO, shown with its label.
inline constexpr Role k2RRole = kAirways;
#else
constexpr int32_t kEntry66[kEntries] = {PF_LatRevOffset, kNone, PF_LatRevNewDest,
                                        PF_LatRevLlXing, PF_LatRevIncr, PF_LatRevNo, kNone, kNone};
constexpr int32_t kEntry89[kEntries] = {kNone, kNone, PF_SecLatRevNewDest,
                                        PF_SecLatRevLlXing, PF_SecLatRevIncr, PF_SecLatRevNo, kNone, kNone};
inline constexpr bool kSecOffset = false;
inline constexpr Role k2RRole = kLlXing;
#endif

// Route parts (lTypeRte): the missed approaches of the main and alternate
// routes, and the first part of the alternate route.
constexpr int32_t kRteMissed = 7, kRteAltnMissed = 16, kRteAltnFirst = 9;

constexpr int32_t kTitleText = 0;
constexpr int32_t kValueLat = 26, kValueLong = 20;  // V26, V20: the position cells
constexpr int32_t kTitleBytes = 9;

struct Side {
  bool bSec;
  const int32_t* pPrompt;
  const int32_t* pEntry;
};
constexpr Side kPrimary{false, kPrompt66, kEntry66};
constexpr Side kSecondary{true, kPrompt89, kEntry89};

SPlanner* Planner() { return State().links.pPlanner; }

// The plan the page revises: the secondary one, or the primary as shown
// (the temporary plan while it exists).
FPLN& PlanOf(SPlanner& pl, const Side& sd) {
  if (sd.bSec) return pl.SecondaryFPLN;
  return State().Rec.lCurFpln == kFplnTemporary ? pl.TmpyFPLN : pl.PrimaryFPLN;
}
EleFpln* Elt(FPLN& p, int32_t i) { return i >= 0 && i < p.lNbL ? p.L[i] : nullptr; }
bool IdentIs(const EleFpln* e, const char* sz) { return e && std::strncmp(e->szIdent, sz, sizeof e->szIdent) == 0; }

DataField* Prompt(McduState& s, const Side& sd, Role r) {
  const int32_t k = sd.pPrompt[r];
  return k == kNone ? nullptr : &s.Own.Prompt[k];
}
bool Shown(McduState& s, const Side& sd, Role r) {
  const DataField* d = Prompt(s, sd, r);
  return d && d->lState == FIELD_VALUE;
}
void Show(McduState& s, const Side& sd, Role r) {
  if (DataField* d = Prompt(s, sd, r)) d->lState = FIELD_VALUE;
}
DataField* Entry(McduState& s, SPlanner& pl, const Side& sd, EntryField f) {
  if (f == kEntNextWpt && !pt::kA320) return &s.Page.RevNextWpt;
  const int32_t id = sd.pEntry[f];
  return id == kNone ? nullptr : &pl.Fields.df[id];
}
void Open(McduState& s, SPlanner& pl, const Side& sd, EntryField f) {
  if (DataField* d = Entry(s, pl, sd, f)) d->lState = FIELD_BRACKETS;
}
void OfferNextWpt(McduState& s, SPlanner& pl, const Side& sd) {
  Show(s, sd, kNextWpt);
  Open(s, pl, sd, kEntNextWpt);
}
// AIRWAYS, or on the A320 the VIA/GO TO entry under its label; hidden
// again where the leg into the element rules it out.
void OfferAirways(McduState& s, SPlanner& pl, const Side& sd) {
  Show(s, sd, kAirways);
  for (EntryField f : {kEntVia, kEntGoTo}) Open(s, pl, sd, f);
}
void HideAirways(McduState& s, SPlanner& pl, const Side& sd) {
  if (DataField* d = Prompt(s, sd, kAirways)) d->lState = FIELD_BLANK;
  for (EntryField f : {kEntVia, kEntGoTo})
    if (DataField* d = Entry(s, pl, sd, f)) d->lState = FIELD_BLANK;
}
void OfferNewDest(McduState& s, SPlanner& pl, const Side& sd) {
  Show(s, sd, kNewDest);
  Open(s, pl, sd, kEntNewDest);
}
void OfferLlXing(McduState& s, SPlanner& pl, const Side& sd) {
  Show(s, sd, kLlXing);
  for (EntryField f : {kEntLlXing, kEntIncr, kEntNo}) Open(s, pl, sd, f);
}
void OfferEnableAltn(McduState& s, const Side& sd) {
  Show(s, sd, kEnable);
  Show(s, sd, kEnableAltn);
}
void ShowPosition(McduState& s, bool bShow) {
  s.Own.Value[kValueLat].lState = bShow ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Value[kValueLong].lState = bShow ? FIELD_VALUE : FIELD_BLANK;
}

// An alternate route in the plan (an element of the alternate's route
// parts) is what ENABLE ALTN flies to. A name without one (the A320's NEW
// DEST keeps the old alternate's name and deletes its route) has nothing
// to enable: ENABLE ALTN there deleted the destination with every element
// after the revised one and left the plan without any.
bool AltnRouteHeld(const FPLN& p) {
  for (int32_t i = 0; i < std::min(p.lNbL, pt::kMaxElements); ++i)
    if (p.L[i] && p.L[i]->lTypeRte >= kRteAltnFirst) return true;
  return false;
}
bool AltnExists(const FPLN& p, const Side& sd) {
  const bool none = std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) == 0;
  return (sd.bSec ? !none : p.szAltn[0] != '\0' && !none) && AltnRouteHeld(p);
}
bool NotAltnRoute(const EleFpln& e) {
  return e.lTypeRte != kRteMissed && e.lTypeRte != kRteAltnMissed;
}

// Leg kinds into the element: those that end nowhere fixed hide the
// position, AIRWAYS, HOLD and NEW DEST; those that end at a computed point
// hide AIRWAYS only.
bool OpenEnded(int32_t k, bool bSec) {
  if (bSec) return k == pt::kLegCI || k == pt::kLegVA || k == pt::kLegVI;
  return k == pt::kLegCA || k == pt::kLegCI || k == pt::kLegFA || k == pt::kLegHA || k == pt::kLegVA ||
         k == pt::kLegVI;
}
bool ComputedEnd(int32_t k) {
  return k == pt::kLegAF || k == pt::kLegCD || k == pt::kLegFC || k == pt::kLegFD || k == pt::kLegVD;
}

bool IsNavaidOrWpt(int32_t lType) { return lType == pt::kWaypoint || (lType >= pt::kVor && lType <= pt::kNdb); }

int32_t Enter(const Side& sd) {
  McduState& s = State();
  SPlanner* pl = Planner();
  for (int32_t r = 0; r < kRoles; ++r)
    if (DataField* d = Prompt(s, sd, static_cast<Role>(r)))
      d->lState = (r == kFixInfo || r == kLlXing) ? FIELD_EMPTY : FIELD_BLANK;
  s.Page.RevNextWpt = DataField{0, FIELD_BLANK, 3, s.Own.szEmpty, nullptr};
  char* title = s.Own.szText[kTitleText];
  title[0] = '\0';
  ShowPosition(s, false);
  if (!pl) return -1;
  for (int32_t f = 0; f < kEntries; ++f)
    if (DataField* d = Entry(s, *pl, sd, static_cast<EntryField>(f))) d->lState = FIELD_BLANK;
  FPLN& p = PlanOf(*pl, sd);
  const int32_t i = s.Page.iNoWpt;
  EleFpln* e = Elt(p, i);
  if (!e) return -1;
  const EleFpln* e0 = p.L[0];

  int32_t k = 1;
  while (k < p.lNbL && p.L[k] && p.L[k]->lType == pt::kPseudo) ++k;
  const int32_t altn = RouteWordOf(*e);
  pl->lProcAltn = altn;

  // Title.
  const EleFpln* named = e;
  const char* text = nullptr;
  if (i > 0 && e->lType == pt::kHold) named = p.L[i - 1];
  else if (i == 0 && e0->lType != pt::kOrigin) text = "PPOS";
  else if (mt::kLatRevInOutBndTitle && !sd.bSec && i == k && (IdentIs(e0, "IN-BND") || IdentIs(e0, "OUT-BND")))
    text = "PPOS";
  else if (e->lType == pt::kDisco) text = "DISCONT";
  std::snprintf(title, kTitleBytes, "%.8s", text ? text : named ? named->szIdent : "");
  s.Own.Text[kTitleText].lState = FIELD_VALUE;
  const bool ppos = std::strcmp(title, "PPOS") == 0;
  const bool manual = mt::kLatRevManualTitle && !sd.bSec && std::strcmp(title, "MANUAL") == 0;

  s.Own.dLatitude = e->dLat;
  s.Own.dLongitude = e->dLong;
  ShowPosition(s, true);

  if (i == 0 && e0->lType != pt::kOrigin) {
    // the plan starts at the aircraft or at a passed point
    const bool bPpos = IdentIs(e0, "PPOS") || (!sd.bSec && (IdentIs(e0, "IN-BND") || IdentIs(e0, "OUT-BND")));
    if (bPpos) {
      ShowPosition(s, false);
    } else if (!sd.bSec || kSecOffset) {
      Show(s, sd, kOffset);
      DataField& off = *Entry(s, *pl, sd, kEntOffset);
      const FPLN& own = sd.bSec ? pl->SecondaryFPLN : pl->PrimaryFPLN;
      if (own.lOffsetActive == 1) {
        if (!sd.bSec) pl->Fields.Pages.dLatRevOffset = own.dOffsetNm;
#ifdef FMGS_EDITION_A320
        // the A320 field shows PLANNER's value cell of its page
        DoubleCell12& cell = sd.bSec ? pl->Fields.Values.SecLatRevOffset : pl->Fields.Values.LatRevOffset;
        std::memcpy(cell.cBytes, &own.dOffsetNm, sizeof own.dOffsetNm);
#endif
        off.lState = FIELD_VALUE;
      } else {
        off.lState = FIELD_BRACKETS;
      }
    }
    Show(s, sd, kHold);
    if (!sd.bSec) Show(s, sd, kFixInfo);
    OfferLlXing(s, *pl, sd);
  } else {
    const bool altnExists = AltnExists(p, sd);
    switch (e->lType) {
      case pt::kHold:
        OfferAirways(s, *pl, sd);
        OfferNextWpt(s, *pl, sd);
        Show(s, sd, kHold);
        if (altn == 0) {
          OfferNewDest(s, *pl, sd);
          if (altnExists) OfferEnableAltn(s, sd);
        }
        break;
      case pt::kOrigin:
        Show(s, sd, kDeparture);
        if (!sd.bSec) Show(s, sd, kFixInfo);
        OfferNextWpt(s, *pl, sd);
        OfferLlXing(s, *pl, sd);
        if (altn == 0) OfferNewDest(s, *pl, sd);
        break;
      case pt::kDest:
        Show(s, sd, kArrival);
        OfferNextWpt(s, *pl, sd);
        if (altn == 0 || sd.bSec) Show(s, sd, kAltn);
        if (altn == 0 && altnExists) OfferEnableAltn(s, sd);
        break;
      case pt::kDisco:
        ShowPosition(s, false);
        OfferNextWpt(s, *pl, sd);
        if (altn == 0 && NotAltnRoute(*e)) OfferNewDest(s, *pl, sd);
        break;
      default: {
        if (!IsNavaidOrWpt(e->lType)) break;
        const bool letter = static_cast<unsigned char>(e->szIcao[0]) > '9';
        if (ppos || manual) ShowPosition(s, false);
        else if (letter) OfferAirways(s, *pl, sd);
        if (!manual) OfferNextWpt(s, *pl, sd);
        if (altnExists && NotAltnRoute(*e) && altn == 0) OfferEnableAltn(s, sd);
        OfferLlXing(s, *pl, sd);
        const int32_t kind = i > 0 && p.L[i - 1] ? p.L[i - 1]->lLegKind : -1;
        if (OpenEnded(kind, sd.bSec)) {
          ShowPosition(s, false);
          HideAirways(s, *pl, sd);
          break;
        }
        if (ComputedEnd(kind)) HideAirways(s, *pl, sd);
        Show(s, sd, kHold);
        if (NotAltnRoute(*e) && altn == 0 && !manual) OfferNewDest(s, *pl, sd);
        break;
      }
    }
  }
  s.Page.lRevWptId = e->lId;
  pl->lRevWpt = i;
  return -1;
}

int32_t ChangeTo(int32_t page) {
  if (ChangePage(page) == 0) RedrawPage();
  return 0;
}

int32_t Key(const Side& sd, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (lSlot == kSlot6L) return ChangeTo(sd.bSec ? SecFplnPage(s) : FplnPage(s));
  if (!pl) return kResEntryRefused;
  switch (lSlot) {
    case kSlot1L:
      if (!Shown(s, sd, kDeparture)) return kResEntryRefused;
      Traite_Departures(0);
      return ChangeTo(PAGE_DEPARTURE);
    case kSlot3L:
      if (!Shown(s, sd, kHold)) return kResEntryRefused;
#ifdef FMGS_EDITION_A320
      // A hold is built toward the destination: without one both MCDUs say so.
      if (!sd.bSec && pl->PrimaryFPLN.szTo[0] == '\0') {
        AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, 1);
        if (SMcdu* o = s.links.pOtherMcdu; s.bOtherMcdu == 1 && o && o->AffMessageTexte)
          o->AffMessageTexte(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, "", 1);
        return 0;
      }
#endif
      FindRevisedLeg();
      return ChangeTo(sd.bSec ? PAGE_SEC_HOLD : PAGE_HOLD);
    case kSlot4L: {
      FPLN& p = PlanOf(*pl, sd);
      if (!Shown(s, sd, kEnableAltn) || p.szAltn[0] == '\0') return kResEntryRefused;
      FindRevisedLeg();
      if (!pl->Services.EnableAltn) return kResEntryRefused;
      if (sd.bSec) {
        pl->Services.EnableAltn(2, s.Page.iNoWpt);
        return ChangeTo(PAGE_SEC_FLIGHT_PLAN_A);
      }
      pl->Services.EnableAltn(1, s.Page.iNoWpt);
      if (pl->Services.ForceNouvellesPreds) pl->Services.ForceNouvellesPreds(0);
      return ChangeTo(TmpyPage(s));
    }
    case kSlot5L:
      if (!Shown(s, sd, kAltn)) return kResEntryRefused;
      if (sd.bSec) {
        if (pl->Fields.Procs.InitSecAltnList) pl->Fields.Procs.InitSecAltnList(-1, 0);
      } else if (mt::kLatRevAltnBuildsList && pl->Fields.Procs.InitAltnList) {
        pl->Fields.Procs.InitAltnList(-1, 0);
      }
      // The list opens on its first line on this side; the other side keeps its scroll.
      pl->Fields.Pages.Plan[sd.bSec ? 1 : 0].lAltnFirst[s.lMcduIndex == 1 ? 1 : 0] = 0;
      FindRevisedLeg();
      return ChangeTo(sd.bSec ? PAGE_SEC_ALTERNATE : PAGE_ALTERNATE);
    case kSlot1R:
      if (Shown(s, sd, kArrival)) {
        Traite_Arrival(0);
        return ChangeTo(PAGE_ARRIVAL);
      }
#ifndef FMGS_EDITION_A320  // no FIX INFO and AIRWAYS pages on the A320
      if (Shown(s, sd, kFixInfo)) return ChangeTo(PAGE_FIX_INFO_1);
#endif
      return kResEntryRefused;
#ifndef FMGS_EDITION_A320
    case kSlot5R:
      if (!Shown(s, sd, kAirways)) return kResEntryRefused;
      FindRevisedLeg();
      return ChangeTo(sd.bSec ? PAGE_SEC_AIRWAYS : PAGE_AIRWAYS);
#endif
    default: return kResEntryRefused;
  }
}

int32_t Check(const Side& sd, int32_t lSlot) {
  McduState& s = State();
  FindRevisedLeg();
  bool ok = false;
  switch (lSlot) {
    case kSlot2L: ok = Shown(s, sd, kOffset); break;
    case kSlot2R: ok = Shown(s, sd, k2RRole); break;
    case kSlot4R: ok = Shown(s, sd, kNewDest); break;
    case kSlot3R:
      ok = Shown(s, sd, kNextWpt);
      if (ok && s.links.pDatabase) {
        const int32_t side = s.lMcduIndex == 1 ? 1 : 0;
        s.links.pDatabase->lStoreWptEntry[side] = 1;
        s.links.pDatabase->lWptEntryMode[side] = 1;
      }
      break;
    default: break;
  }
  return ok ? -1 : MCDU_MSG_NOT_ALLOWED;
}

// The waypoint entered on NEXT WPT goes after the revised element.
void InsertNextWpt(McduState& s, SPlanner& pl, bool bSec) {
  FindRevisedLeg();
  const int32_t at = s.Page.iNoWpt + 1;
  if (bSec) {
    if (pl.Services.InsDbWptSec) pl.Services.InsDbWptSec(at, s.bOverflyPending);
    pl.SecondaryFPLN.szCoRte[0] = '\0';
    s.bOverflyPending = 0;
    ChangeTo(SecFplnPage(s));
    return;
  }
  const int32_t r = pl.Services.InsDbWptTmpy ? pl.Services.InsDbWptTmpy(at, s.bOverflyPending) : -1;
  s.bOverflyPending = 0;
  if (r == 0) {
    pl.TmpyFPLN.szCoRte[0] = '\0';
    ChangeTo(TmpyPage(s));
  } else {
    ChangeTo(FplnPage(s));
  }
}

}  // namespace

#ifndef FMGS_EDITION_A320  // the A330/A340 page layout
void FillLatRev(const Catalog& cat) {
  McduState& s = State();
  const int32_t pg = PAGE_LATERAL_REVISION;
  SetPageField(pg, 0, 2, 17, 1, MCDU_GREEN, -1, "########", &s.Own.Text[kTitleText]);
  SetPageField(pg, 1, 1, 4, 2, MCDU_GREEN, -1, "@@\x17@@.#$/", &s.Own.Value[kValueLat]);
  SetPageField(pg, 2, 1, 13, 2, MCDU_GREEN, -1, "@@@\x17@@.#$", &s.Own.Value[kValueLong]);
  struct PromptRow {
    int32_t lField, lLine, lCol, lFont, lColour;
    const char* szMask;
    int32_t lPrompt;
  };
  static constexpr PromptRow kPrompts[] = {
      {3, 3, 1, 2, MCDU_WHITE, "<DEPARTURE", 0},     {4, 3, 17, 2, MCDU_WHITE, "ARRIVAL>", 1},
      {5, 4, 2, 1, MCDU_WHITE, "OFFSET", 2},         {6, 11, 17, 2, MCDU_WHITE, "AIRWAYS>", 3},
      {7, 6, 16, 1, MCDU_WHITE, "NEXT WPT", 4},      {8, 7, 1, 2, MCDU_WHITE, "<HOLD", 5},
      {9, 8, 2, 1, MCDU_CYAN, "ENABLE", 6},          {10, 9, 1, 2, MCDU_CYAN, "\x12" "ALTN", 7},
      {11, 8, 16, 1, MCDU_WHITE, "NEW DEST", 8},     {12, 11, 1, 2, MCDU_WHITE, "<ALTN", 9},
      {28, 3, 16, 2, MCDU_WHITE, "FIX INFO>", 10},   {29, 4, 10, 1, MCDU_WHITE, "LL XING/INCR/NO", 11},
  };
  for (const PromptRow& r : kPrompts)
    SetPageField(pg, r.lField, r.lFont, r.lCol, r.lLine, r.lColour, -1, r.szMask, &s.Own.Prompt[r.lPrompt]);
  SPlanner* pl = cat.pPlanner;
  auto df = [pl](int32_t id) { return pl ? &pl->Fields.df[id] : nullptr; };
  SetPageField(pg, 13, 2, 1, 5, MCDU_CYAN, 1, "###", df(PF_LatRevOffset));
  SetPageField(pg, 14, 2, 20, 7, MCDU_CYAN, -1, "#####", &s.Page.RevNextWpt);
  SetPageField(pg, 15, 2, 20, 9, MCDU_CYAN, 2, "#####", df(PF_LatRevNewDest));
  // the waypoint-entry group: procedure 0 after the ident, the longitude,
  // the distance and the last bearing of each form
  for (int32_t k = 0; k < 12; ++k) {
    const bool last = k == 0 || k == 2 || k == 5 || k == 9 || k == 11;
    SetPageField(pg, 16 + k, 0, 0, 0, 0, last ? 0 : -1, "",
                 cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, k, cat.lSide) : nullptr);
  }
  SetPageField(pg, 30, 2, 12, 5, MCDU_CYAN, -1, "###$\x17/", df(PF_LatRevLlXing));
  SetPageField(pg, 31, 2, 18, 5, MCDU_CYAN, -1, "@@@\x17/", df(PF_LatRevIncr));
  SetPageField(pg, 32, 2, 23, 5, MCDU_CYAN, 3, "@@", df(PF_LatRevNo));
  SetLskAction(pg, kSlot2L, 1, 13);
  SetLskAction(pg, kSlot2R, 4, 30);
  SetLskAction(pg, kSlot3R, 11, 16);
  SetLskAction(pg, kSlot4R, 1, 15);
  for (int32_t k = 0; k < 4; ++k) SetPageProc(pg, k, k, Traite_LatRev);
}
#endif

int32_t InitLatRev(int32_t) { return Enter(kPrimary); }
bool LatRevOffersAltn(bool bSec) { return Shown(State(), bSec ? kSecondary : kPrimary, kAltn); }
int32_t InitSecLatRev(int32_t) { return Enter(kSecondary); }
int32_t LskLatRev(int32_t lSlot) { return Key(kPrimary, lSlot); }
int32_t LskSecLatRev(int32_t lSlot) { return Key(kSecondary, lSlot); }
int32_t ChkLatRev(int32_t lSlot) { return Check(kPrimary, lSlot); }
int32_t ChkSecLatRev(int32_t lSlot) { return Check(kSecondary, lSlot); }

int32_t Traite_LatRev(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  switch (v) {
    case 0: InsertNextWpt(s, *pl, false); break;
    case 1: ChangeTo(PAGE_OFFSET); break;
    case 2: ChangeTo(TmpyPage(s)); break;
    case 3:
      FindRevisedLeg();
      ChangeTo(TmpyPage(s));
      break;
    default: break;
  }
  return -1;
}

int32_t Traite_SecLatRev(int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  switch (v) {
    case 0: InsertNextWpt(s, *pl, true); break;
    case 2: FindRevisedLeg(); [[fallthrough]];
    case 1: ChangeTo(SecFplnPage(s)); break;
    default: break;
  }
  return -1;
}

}  // namespace mcdu
