// The keyboard: one key a cycle from the driver, by key state (1 normal,
// 2 NAV B/UP, 0 display off): page keys, CLR, display off and on, and the
// characters typed into the scratchpad.
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/keys320.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Key codes (McduKey) the keyboard acts on; letters 'A'..'L' and the four
// slot keys are the line-select and slew keys.
enum McduKey : int32_t {
  KEY_CLR = '#',
  KEY_CLR_HELD = '$',
  KEY_OVERFLY = '@',
  KEY_DIR = 'M',
  KEY_PROG = 'N',
  KEY_PERF = 'O',
  KEY_INIT = 'P',
  KEY_DATA = 'Q',
  KEY_FPLN = 'R',
  KEY_RAD_NAV = 'S',
  KEY_FUEL_PRED = 'T',
  KEY_SEC_FPLN = 'U',
  KEY_VIDE_1 = 'V',
  KEY_MCDU_MENU = 'W',
  KEY_AIRPORT = 'X',
  KEY_VIDE_2 = 'Y',
  KEY_OFF = ')',
  KEY_ON = '(',
};

[[maybe_unused]] constexpr int32_t kKeyStateOff = 0, kKeyStateFm = 1, kKeyStateBackUp = 2;
constexpr const char kClrText[] = "     CLR";
constexpr const char kTimeError[] = "TIME ERROR AT";

// The slot of a line-select or slew key, -1 for any other key. The A320
// has NEXT PAGE 'Z', ARROW UP 'Y' and ARROW DOWN '['.
int32_t LskSlot(int32_t key) {
  if (key >= 'A' && key <= 'L') return key - 'A';
  switch (key) {
    case 'Z': return 12;
#ifdef FMGS_EDITION_A320
    case 'Y': return 13;
    case '[': return 14;
#else
    case '\\': return 13;
    case '[': return 14;
    case ']': return 15;
#endif
    default: return -1;
  }
}

void NotAllowed() { AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_NOT_ALLOWED, 1); }

// Shows page p: a waiting entry is abandoned once the page is shown.
int32_t ShowPage(McduState& s, int32_t p) {
  const int32_t r = ChangePage(p);
  if (r != 0) return r;
  DupPending(s) = 0;
  s.bNewElemPending = 0;
  s.bOverflyPending = 0;
  s.lClbDesPending = 0;
  RedrawPage();
  return 0;
}

// STEERER's preflight request (it answers the phase it left).
void StartPreflight(McduState& s) {
  if (s.links.pSteerer && s.links.pSteerer->Services.StartPreflight)
    s.links.pSteerer->Services.StartPreflight();
}
int32_t Phase(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lPhase : 0; }

bool OnTmpy(const McduState& s) {
  return s.Rec.lCurFpln == 2 ||
         (s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->lCurFpln == 2);
}

// DIR: without a valid position "A/C POSITION INVALID" goes to the top of
// the queue and nothing else happens.
bool PositionValid(McduState& s) {
  if (s.links.pPlanner && s.links.pPlanner->Fields.Pages.lIrsAligned == 1) return true;
  EffMessageByText(MCDU_MSG_POSITION_INVALID, 0);
  AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, 1);
  return false;
}

int32_t KeyDir(McduState& s, bool backUp) {
  if (!PositionValid(s)) return 0;
#ifndef FMGS_EDITION_A320
  if (backUp) {
    s.Rec.lFirstLine = 1;
    if (int32_t r = ChangePage(PAGE_BUP_DIR_TO)) return r;
    s.bOverflyPending = 0;
    RedrawPage();
    return 0;
  }
#endif
  if (!s.links.pModelAv || s.links.pModelAv->dRadioAlt <= 0.0) {
    NotAllowed();
    return 0;
  }
  s.Rec.lFirstLine = 1;
  if (OnTmpy(s) && s.links.pPlanner && s.links.pPlanner->Fields.Procs.InsTmpyFpln)
    s.links.pPlanner->Fields.Procs.InsTmpyFpln(0);
  return ShowPage(s, PAGE_DIR_TO);
}

int32_t KeyPerf(McduState& s) {
  StartPreflight(s);
  int32_t page = -1;
  switch (Phase(s)) {
    case 2: case 3: page = PAGE_PERF_TAKE_OFF; break;
    case 4: page = PAGE_PERF_CLIMB; break;
    case 5: page = PAGE_PERF_CRUISE; break;
    case 6: page = PAGE_PERF_DESCENT; break;
    case 7: page = PAGE_PERF_APPR; break;
    case 8: page = PAGE_PERF_GO_AROUND; break;
    default: return 0;
  }
  if (s.Rec.lCurFpln == 1) s.Rec.lCurFpln = 0;
  return ShowPage(s, page);
}

int32_t DisplayOff(McduState& s) {
  s.lSavedKeyState = KeyState(s);
  KeyState(s) = kKeyStateOff;
  SetLamp(s, MCDU_LAMP_DISPLAY, false);
  // Both key states keep the message shown, so that the display coming on
  // never brings back one kept at an earlier switch-off.
  std::memcpy(s.ScratchMsgSaved, s.ScratchMsg, sizeof s.ScratchMsg);
#ifdef FMGS_EDITION_A320
  // No blank page in the A320 catalogue: the page shown stays current.
  s.Screen = McduScreen{};
  if (s.drv.Clear) s.drv.Clear(MCDU_CLEAR_SCREEN);
#else
  ChangePage(PAGE_BLANK);
  RedrawPage();
#endif
  if (s.lSavedKeyState == kKeyStateFm) EffScratchpad();
  return 0;
}

int32_t DisplayOn(McduState& s) {
  KeyState(s) = s.lSavedKeyState;
  SetLamp(s, MCDU_LAMP_DISPLAY, true);
#ifndef FMGS_EDITION_A320
  const int32_t r = ChangePage(s.Pages[PAGE_BLANK].lRetPage);
  if (r != 0) return r;
#endif
  RedrawPage();
  std::memcpy(s.ScratchMsg, s.ScratchMsgSaved, sizeof s.ScratchMsg);
  DispScratchpad(1);
  return 0;
}

void ClearTyped(McduState& s) {
  std::memset(s.ScratchText, 0, sizeof s.ScratchText);
  s.lScratchLen = 0;
}

}  // namespace

int32_t TraiteKey(int32_t lKey) {
  McduState& s = State();
#ifdef FMGS_EDITION_A320
  s.lLastKey = lKey;
#endif
  const int32_t state = KeyState(s);
  if (state == kKeyStateOff) return lKey == KEY_ON ? DisplayOn(s) : 0;
  const bool fm = state == kKeyStateFm;
  const int32_t slot = LskSlot(lKey);
  if (slot >= 0) return TraiteLsk(slot);
  switch (lKey) {
    case KEY_CLR: TraiteClr(0); return 0;
    case KEY_CLR_HELD: TraiteClr(1); return 0;
    case KEY_OVERFLY: TraiteChar(MCDU_GLYPH_OVERFLY); return 0;
    case KEY_DIR: return KeyDir(s, !fm);
#ifdef FMGS_EDITION_A320
    case KEY_PROG: return ShowPage(s, PAGE_PROGRESS);
    case KEY_FPLN:
      s.Rec.lFirstLine = 0;
#else
    case KEY_PROG: return ShowPage(s, fm ? PAGE_PROGRESS : PAGE_BUP_PROG);
    case KEY_FPLN:
      s.Rec.lFirstLine = 0;
      if (!fm) return ShowPage(s, PAGE_BUP_FPLN);
#endif
      return ShowPage(s, OnTmpy(s) ? PAGE_TEMPORARY_FPLN_A : PAGE_FLIGHT_PLAN_A);
    case KEY_MCDU_MENU:
      // The waiting entry stays.
      if (int32_t r = ChangePage(PAGE_MCDU_MENU)) return r;
      RedrawPage();
      return 0;
    case KEY_OFF: return DisplayOff(s);
    case KEY_ON: return 0;
    case KEY_VIDE_2:
      if (fm) Fmgs00DebugBreak(s.lMcduModule, "Fmgs01Exec with lKey = T_VIDE_2");
      NotAllowed();
      return 0;
    default: break;
  }
  const bool functionKey = lKey >= KEY_PERF && lKey <= KEY_AIRPORT;
  if (functionKey && !fm) {
    NotAllowed();
    return 0;
  }
  switch (lKey) {
    case KEY_PERF: return KeyPerf(s);
    case KEY_INIT:
      StartPreflight(s);
      if (Phase(s) != 2) {
        NotAllowed();
        return 0;
      }
      return ShowPage(s, PAGE_INIT_A);
    case KEY_DATA: return ShowPage(s, PAGE_DATA_INDEX_1);
    case KEY_RAD_NAV: return ShowPage(s, PAGE_RADIO_NAV);
    case KEY_FUEL_PRED: StartPreflight(s); return ShowPage(s, PAGE_FUEL_PREDICTION);
    case KEY_SEC_FPLN: StartPreflight(s); return ShowPage(s, PAGE_SEC_INDEX);
    case KEY_VIDE_1:
#ifdef FMGS_EDITION_A320
      // By hardware type: the trainer's own keyboard has no such key; the
      // message shows in the scratchpad at once, over any typed text.
      if (HardwareType(s) == 1) {
        AffMessage(MSG_SHOW, MCDU_RED, MCDU_MSG_NOT_SUPPORTED, 1);
        return 0;
      }
#else
      if (s.pHost && s.pHost->lFmgsLoad > 3) return MsgNotSupported(MCDU_MSG_NOT_SUPPORTED);
#endif
      NotAllowed();
      return 0;
#ifdef FMGS_EDITION_A320
    case KEY_AIRPORT: {
      // Always the primary plan, or its temporary revision.
      if (s.Rec.lCurFpln == 1) s.Rec.lCurFpln = 0;
      const int32_t fpln = s.Rec.lCurFpln;
      s.Rec.lFirstLine = FindFplnAirport(fpln);
      return ShowPage(s, fpln == 2 ? PAGE_TEMPORARY_FPLN_A : PAGE_FLIGHT_PLAN_A);
    }
#else
    case KEY_AIRPORT: {
      const int32_t fpln = s.Rec.lCurFpln;
      const int32_t page = fpln == 1 ? PAGE_SEC_FLIGHT_PLAN_A
                           : fpln == 2 ? PAGE_TEMPORARY_FPLN_A : PAGE_FLIGHT_PLAN_A;
      s.Rec.lFirstLine = FindFplnAirport(fpln);
      return ShowPage(s, page);
    }
#endif
    default: break;
  }
  TraiteChar(lKey);
  return 0;
}

void TraiteChar(int32_t lChar) {
  McduState& s = State();
  char c = static_cast<char>(lChar);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
#ifdef FMGS_EDITION_A320
  // The A320 goes on after the typed text whatever message is shown; its
  // +/- rule needs hardware type 1 and something typed, else '+' is typed.
  const bool signKey = c == '+' && HardwareType(s) == 1 && s.lScratchLen > 0;
#else
  // Only "ENTRY OUT OF RANGE" starts the entry again.
  if (std::strcmp(s.ScratchMsg, MessageText(MCDU_MSG_OUT_OF_RANGE)) == 0) {
    ClearTyped(s);
    s.ScratchMsg[0] = '\0';
  }
  const bool signKey = c == '+';
#endif
  if (s.lScratchLen >= kScratchMax) return;
  if (s.bClrArmed) ClearTyped(s);  // a character replaces "CLR"
  const bool first = s.lScratchLen == 0;
  const bool message = s.ScratchMsg[0] != '\0';
  int32_t at = s.lScratchLen;
  char& last = s.ScratchText[s.lScratchLen ? s.lScratchLen - 1 : 0];
  if (signKey && s.lScratchLen > 0 && (last == '-' || last == '+')) {
    last = last == '-' ? '+' : '-';  // +/- turns the final sign over
    at = s.lScratchLen - 1;
  } else {
    s.ScratchText[s.lScratchLen++] = signKey ? '-' : c;
    s.ScratchText[s.lScratchLen] = '\0';
  }
  if (first || message) {
    s.ScratchMsg[0] = '\0';
    s.bClrArmed = 0;
    DispScratchpad(1);
    return;
  }
  // Only the new character is drawn.
  const char one[2] = {static_cast<char>(s.ScratchText[at] | MCDU_LARGE_FONT), 0};
  s.Screen.cText[kScratchLine - 1][at] = static_cast<uint8_t>(one[0]);
  s.Screen.cColour[kScratchLine - 1][at] = MCDU_WHITE;
  if (s.drv.Text) s.drv.Text(0, 0, MCDU_WHITE, at + 1, kScratchLine, one);
  if (s.drv.Show) s.drv.Show(MCDU_SHOW_PARTIAL);
}

void TraiteClr(int32_t lHeld) {
  McduState& s = State();
  if (s.ScratchMsg[0]) {
    s.ScratchMsg[0] = '\0';
    DispScratchpad(1);
    return;
  }
  if (s.lScratchLen == 0) {
    if (s.lQueueNewest >= 0) {
      const QueuedMsg q = s.Queue[s.lQueueNewest];
      if (q.lNumber == MCDU_MSG_SELECT_SYSTEM) return;  // CLR cannot remove it
      TellMessageRemoved(q.lNumber);
      if (q.lNumber == MCDU_MSG_OWN_TEXT && std::strncmp(q.szText, kTimeError, sizeof kTimeError - 1) == 0 &&
          s.links.pPlanner)
        s.links.pPlanner->lTimeErrAck = 1;
      DropNewestMessage();
      if (s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->EffMessage)
        s.links.pOtherMcdu->EffMessage(q.lNumber, q.szText, 1);
    } else if (s.bClrArmed) {
      s.bClrArmed = 0;
      ClearTyped(s);
    } else {
      s.bClrArmed = 1;
      ClearTyped(s);
      std::memcpy(s.ScratchText, kClrText, sizeof kClrText);
    }
    DispScratchpad(1);
    return;
  }
  const int32_t oldLen = s.lScratchLen;
  const int32_t from = lHeld ? 0 : oldLen - 1;
  s.lScratchLen = from;
  std::memset(s.ScratchText + from, 0, static_cast<size_t>(kScratchMax + 1 - from));
  if (s.lScratchLen > 0 || s.lQueueNewest < 0) {
    char blanks[kScratchMax + 1];
    const int32_t n = oldLen - from;
    std::memset(blanks, ' ', static_cast<size_t>(n));
    blanks[n] = '\0';
    std::memset(&s.Screen.cText[kScratchLine - 1][from], 0, static_cast<size_t>(n));
    std::memset(&s.Screen.cColour[kScratchLine - 1][from], 0, static_cast<size_t>(n));
    if (s.drv.Text) s.drv.Text(0, 0, MCDU_WHITE, from + 1, kScratchLine, blanks);
    if (s.drv.Show) s.drv.Show(MCDU_SHOW_PARTIAL);
    return;
  }
  DispScratchpad(1);
}

}  // namespace mcdu
