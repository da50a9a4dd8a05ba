// MCDU MENU and the P/N pages. The menu chooses the system the MCDU talks
// to: the flight management (key state 1) or the back-up navigation (key
// state 2, NAV B/UP, over this side's back-up plan of PLANNER). While it is
// shown lamps 1002 and 1003 are off and "SELECT DESIRED SYSTEM" waits; after
// 60 s with no choice the page shown before it comes back (the count-down's
// callback, TimeOutMcduMenu, is the state file's). The P/N pages are a ring
// of six with their A/C STATUS key.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "mcdu/handlers.h"
#include "pages/menu.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr int32_t kMenuTimeoutS = 60;
constexpr int32_t kKeyStateFm = 1, kKeyStateBackUp = 2;
constexpr int32_t kPhasePreflightEnd = 2;  // phases above it: in flight
constexpr int32_t kGpsPrimaryInstalled = 2;
// The menu's own fields: the FM prompt, SELECT / DESELECT, NAV B/UP>, RETURN>.
constexpr int32_t kTextFm = 0, kTextSelect = 1, kPromptBackUp = 0, kPromptReturn = 1;
constexpr int32_t kSlot1L = 0, kSlot1R = 6, kSlot6R = 11;

// ---- Page rows ----

constexpr OwnLine kMenuLines[] = {
    {0, "       MCDU MENU        ", "       BBBB BBBB        "},
    {8, "<CMS                    ", "BBBB                    "},
    {9, "                   mcdu ", "                   bbbb "},
    {10, "                  MAINT>", "                  BBBBBB"},
};
constexpr OwnRow kMenuFields[] = {
    {3, 1, 1, MCDU_WHITE, -1, "##########", kOwnText, kTextFm},
    {2, 16, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnText, kTextSelect},
    {3, 16, 2, MCDU_WHITE, -1, "NAV B/UP>", kOwnPrompt, kPromptBackUp},
    {13, 18, 2, MCDU_WHITE, -1, "RETURN>", kOwnPrompt, kPromptReturn},
};
constexpr OwnKey kMenuKeys[] = {{3, 9, 0}, {10, 9, 0}};
constexpr OwnProc kMenuProcs[] = {{MsgNotSupported, 0}};

// The P/N ring: the title line, the element line and the two part numbers.
constexpr const char* kPnAttr1 = " bbbbbbb                ";
constexpr const char* kPnAttrFms = " bbbb bbb               ";
constexpr OwnLine kPnCommon[] = {
    {10, "<A/C STATUS             ", "BBBB BBBBBB             "},
    {12, "<PREV PAGE    NEXT PAGE>", "BBBBB BBBB    BBBB BBBBB"},
};
constexpr OwnLine kXloadLines[] = {
    {0, "       P/N XLOAD     1/6", "       BBB BBBBB     bbb"},
    {2, "     UPDATE             ", "     BBBBBB             "},
    {8, "  FMS1/FMS2 IDENTICAL   ", "  VVVVVVVVV VVVVVVVVV   "},
    kPnCommon[0], kPnCommon[1],
};
#define PX_PN_LINES(name, title, titleAttr, element, elementAttr)                                   \
  constexpr OwnLine name[] = {                                                                      \
      {0, title, titleAttr},                                                                        \
      {1, " element                ", kPnAttr1},                                                    \
      {2, element, elementAttr},                                                                    \
      {3, " fms1 p/n               ", kPnAttrFms},                                                  \
      {5, " fms2 p/n               ", kPnAttrFms},                                                  \
      kPnCommon[0], kPnCommon[1],                                                                   \
  };
PX_PN_LINES(kPn2Lines, "       P/N STATUS    2/6", "       BBB BBBBBB    bbb", "FMS SOFTWARE            ",
            "BBB BBBBBBBB            ")
PX_PN_LINES(kPn3Lines, "       P/N STATUS    3/6", "       BBB BBBBBB    bbb", "NAV DATA BASE           ",
            "BBB BBBB BBBB           ")
PX_PN_LINES(kPn4Lines, "       P/N STATUS    4/6", "       BBB BBBBBB    bbb", "FM AIRLINE CONFIG       ",
            "BB BBBBBBB BBBBBB       ")
PX_PN_LINES(kPn5Lines, "       P/N STATUS    5/6", "       BBB BBBBBB    bbb", "FM OPTIONS CONFIG       ",
            "BB BBBBBBB BBBBBB       ")
PX_PN_LINES(kPn6Lines, "       P/N STATUS    6/6", "       BBB BBBBBB    bbb", "PERF DATA BASE          ",
            "BBBB BBBB BBBB          ")
#undef PX_PN_LINES

constexpr OwnRow kXloadFields[] = {{3, 1, 2, MCDU_WHITE, -1, "####", kOwnText, 0}};
// Both part numbers show the one text the enter handler wrote.
#define PX_PN_FIELDS(name, mask)                                                                    \
  constexpr OwnRow name[] = {{5, 1, 2, MCDU_GREEN, -1, mask, kOwnText, 0},                          \
                             {7, 1, 2, MCDU_GREEN, -1, mask, kOwnText, 0}};
PX_PN_FIELDS(kPn2Fields, "#############")
PX_PN_FIELDS(kPn4Fields, "#############")
PX_PN_FIELDS(kPn5Fields, "############")
PX_PN_FIELDS(kPn6Fields, "#############")
#undef PX_PN_FIELDS
constexpr OwnRow kPn3Fields[] = {{5, 1, 2, MCDU_GREEN, -1, "##########", kOwnDbActiveRef, 0},
                                 {7, 1, 2, MCDU_GREEN, -1, "##########", kOwnDbActiveRef, 0}};

// 5L A/C STATUS, 6L the previous page of the ring, 6R the next.
#define PX_PN_KEYS(name, prev, next) \
  constexpr OwnKey name[] = {{4, 2, PAGE_AIRCRAFT_STATUS}, {5, 2, prev}, {11, 2, next}};
PX_PN_KEYS(kXloadKeys, PAGE_PN_STATUS_6, PAGE_PN_STATUS)
PX_PN_KEYS(kPn2Keys, PAGE_PN_XLOAD, PAGE_PN_STATUS_3)
PX_PN_KEYS(kPn3Keys, PAGE_PN_STATUS, PAGE_PN_STATUS_4)
PX_PN_KEYS(kPn4Keys, PAGE_PN_STATUS_3, PAGE_PN_STATUS_5)
PX_PN_KEYS(kPn5Keys, PAGE_PN_STATUS_4, PAGE_PN_STATUS_6)
PX_PN_KEYS(kPn6Keys, PAGE_PN_STATUS_5, PAGE_PN_XLOAD)
#undef PX_PN_KEYS

static_assert(LinesFit(kMenuLines) && LinesFit(kXloadLines) && LinesFit(kPn2Lines) && LinesFit(kPn3Lines) &&
              LinesFit(kPn4Lines) && LinesFit(kPn5Lines) && LinesFit(kPn6Lines));

const OwnPage kMenuPages[] = {
    {PAGE_MCDU_MENU, kMenuLines, kMenuFields, kMenuKeys, kMenuProcs},
    {PAGE_PN_XLOAD, kXloadLines, kXloadFields, kXloadKeys, {}},
    {PAGE_PN_STATUS, kPn2Lines, kPn2Fields, kPn2Keys, {}},
    {PAGE_PN_STATUS_3, kPn3Lines, kPn3Fields, kPn3Keys, {}},
    {PAGE_PN_STATUS_4, kPn4Lines, kPn4Fields, kPn4Keys, {}},
    {PAGE_PN_STATUS_5, kPn5Lines, kPn5Fields, kPn5Keys, {}},
    {PAGE_PN_STATUS_6, kPn6Lines, kPn6Fields, kPn6Keys, {}},
};

DataField* Descriptor(const OwnRow& r, const Catalog& cat) {
  OwnFields& o = State().Own;
  switch (r.eSrc) {
    case kOwnText: return &o.Text[r.lId];
    case kOwnPrompt: return &o.Prompt[r.lId];
    case kOwnArrow: return &o.Arrow[r.lId];
    case kOwnList: return &o.List[r.lId];
    case kOwnValue: return &o.Value[r.lId];
    case kOwnPlannerSide: {
      if (!cat.pPlanner) return nullptr;
      constexpr int32_t kStride = PF_BupFplnWpt2 - PF_BupFplnWpt1;
      return &cat.pPlanner->Fields.df[r.lId + (cat.lSide == 1 ? kStride : 0)];
    }
    case kOwnDbActiveRef: return cat.pDatabase ? &cat.pDatabase->dfActiveRef : nullptr;
  }
  return nullptr;
}

// ---- MCDU MENU ----

bool InBackUp(const McduState& s) { return KeyState(s) == kKeyStateBackUp; }

void SetText(McduState& s, int32_t k, const char* text) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", text);
}

// The FM prompt: "<FM2" when the host flies from the right seat, or from
// both and this is MCDU 2; "(REQ)" while the FM is not the system chosen.
void SetFmPrompt(McduState& s) {
  const int32_t pilotSide = s.pHost ? s.pHost->lPilotSide : 0;
  const bool second = pilotSide == 1 || (pilotSide == 2 && s.lMcduIndex == 1);
  char text[16];
  std::snprintf(text, sizeof text, "%s%s", second ? "<FM2" : "<FM1", InBackUp(s) ? "" : "(REQ)");
  SetText(s, kTextFm, text);
  DataField& f = s.Own.Text[kTextFm];
  f.lEntered = 1;
  f.lState = InBackUp(s) ? FIELD_VALUE : FIELD_GREEN;
}

// SELECT / DESELECT and the two prompts: RETURN> is hidden in NAV B/UP.
void SetChoiceFields(McduState& s) {
  OwnFields& o = s.Own;
  const bool backUp = InBackUp(s);
  o.Text[kTextSelect].lEntered = 0;
  o.Text[kTextSelect].lState = FIELD_VALUE;
  SetText(s, kTextSelect, backUp ? "DESELECT" : "SELECT");
  o.Prompt[kPromptBackUp].lEntered = 0;
  o.Prompt[kPromptBackUp].lState = backUp ? FIELD_GREEN : FIELD_VALUE;
  o.Prompt[kPromptReturn].lEntered = 0;
  o.Prompt[kPromptReturn].lState = backUp ? FIELD_EMPTY : FIELD_VALUE;
}

void FreeMenuTimer(McduState& s) {
  // Only a count-down still running is ours to free: an ended one gave
  // its slot back and set the index to -1.
  if (s.Page.lMenuTimer >= 0) Fmgs00ExeTimer(TIMER_FREE, s.Page.lMenuTimer, 0, 0, nullptr);
  s.Page.lMenuTimer = -1;
}

int32_t Show(int32_t lPage) {
  if (ChangePage(lPage) != 0) return kResPageRefused;
  RedrawPage();
  return 0;
}

int32_t Phase(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lPhase : 0; }

}  // namespace

void FillOwnPage(const OwnPage& p, const Catalog& cat) {
  for (const OwnLine& l : p.lines) {
    char text[kColumns + 1];
    std::snprintf(text, sizeof text, "%s", l.szText);
    for (char& c : text)
      if (c == ' ') c = '\xB7';
    SetPageLine(p.lPage, l.lLine, text, l.szAttr, "");
  }
  for (int32_t k = 0; k < static_cast<int32_t>(p.fields.size()); ++k) {
    const OwnRow& r = p.fields[k];
    SetPageField(p.lPage, k, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, Descriptor(r, cat));
  }
  for (const OwnKey& k : p.keys) SetLskAction(p.lPage, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < static_cast<int32_t>(p.procs.size()); ++k)
    SetPageProc(p.lPage, k, p.procs[k].lValue, p.procs[k].pf);
}

void FillMenuPage(int32_t lPage, const Catalog& cat) {
  for (const OwnPage& p : kMenuPages)
    if (p.lPage == lPage) FillOwnPage(p, cat);
}

void LeaveBackUp(McduState& s) {
  KeyState(s) = kKeyStateFm;
  SPlanner* pl = s.links.pPlanner;
  if (pl && pl->Services.ClearBUpFpln) pl->Services.ClearBUpFpln();
  s.Rec.dBupTime = 0.0;
  s.Rec.lCurFpln = 0;
  // The list line was the back-up plan's: the FM plan shows from its FROM line.
  s.Rec.lFirstLine = 0;
  const bool gpsPrimaryInstalled = s.pHost && s.pHost->lGps == kGpsPrimaryInstalled;
  if (!gpsPrimaryInstalled || !pl || pl->Fields.Pages.lIrsAligned != 1) return;
  const bool primary = s.links.pRadioNav && s.links.pRadioNav->lGpsPrimary != 0;
  const int32_t shown = primary ? MCDU_MSG_GPS_PRIMARY : MCDU_MSG_GPS_PRIMARY_LOST;
  const int32_t gone = primary ? MCDU_MSG_GPS_PRIMARY_LOST : MCDU_MSG_GPS_PRIMARY;
  AffMessage(MSG_QUEUE, primary ? MCDU_WHITE : MCDU_AMBER, shown, 1);
  EffMessageByText(gone, 1);
  if (s.links.pNd && s.links.pNd->NdMsgPosted) s.links.pNd->NdMsgPosted(shown);
}

int32_t InitMcduMenu(int32_t lMode) {
  McduState& s = State();
  SetFmPrompt(s);
  if (lMode == 0) {
    // The menu entered again from itself keeps the page it will go back to.
    if (KeyState(s) == kKeyStateFm && s.lPrevPage != PAGE_MCDU_MENU) s.Page.lMenuPrevPage = s.lPrevPage;
    SetLamp(s, MCDU_LAMP_1002, false);
    SetLamp(s, MCDU_LAMP_1003, false);
    AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_SELECT_SYSTEM, 1);
    FreeMenuTimer(s);
    s.Page.lMenuTimer = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, kMenuTimeoutS, 0, TimeOutMcduMenu);
  } else {
    DispField(0, 1);
  }
  SetChoiceFields(s);
  return -1;
}

int32_t LskMcduMenu(int32_t lSlot) {
  McduState& s = State();
  switch (lSlot) {
    case kSlot1L:
      if (InBackUp(s)) LeaveBackUp(s);
      return Show(s.Page.lMenuPrevPage);
    case kSlot1R:
      if (Phase(s) > kPhasePreflightEnd) {
        MsgNotSupported(0);
        return 0;
      }
      if (InBackUp(s)) {
        LeaveBackUp(s);
        SetChoiceFields(s);
        // The menu was called from a back-up page whose plan is now gone:
        // RETURN> and the count-down bring back the FM page shown before
        // NAV B/UP instead.
        s.Pages[PAGE_MCDU_MENU].lRetPage = s.Page.lMenuPrevPage;
        SetFmPrompt(s);
        s.Own.Text[kTextFm].lState = FIELD_VALUE;
        DispAllFields(1);
        return 0;
      }
      KeyState(s) = kKeyStateBackUp;
      if (SPlanner* pl = s.links.pPlanner; pl && pl->Services.InitBUpFpln) pl->Services.InitBUpFpln();
      // The plan just made shows from its first point, whatever line another
      // list was left at.
      s.Rec.lFirstLine = 0;
      EffMessageByText(MCDU_MSG_GPS_PRIMARY, 0);
      EffMessageByText(MCDU_MSG_GPS_PRIMARY_LOST, 0);
      return Show(PAGE_BUP_FPLN);
    case kSlot6R:
      if (s.Own.Prompt[kPromptReturn].lState == FIELD_EMPTY) return kResEntryRefused;
    {
      // The menu called from itself returns where the first call came from.
      const int32_t back = s.Pages[PAGE_MCDU_MENU].lRetPage;
      return Show(back == PAGE_MCDU_MENU ? s.Page.lMenuPrevPage : back);
    }
    default:
      return 0;
  }
}

int32_t QuitMcduMenu(int32_t) {
  McduState& s = State();
  SetLamp(s, MCDU_LAMP_1002, true);
  SetLamp(s, MCDU_LAMP_1003, true);
  EffMessageByText(MCDU_MSG_SELECT_SYSTEM, 1);
  FreeMenuTimer(s);
  return -1;
}

}  // namespace mcdu
