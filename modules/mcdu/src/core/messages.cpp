// Scratchpad messages: the message table, the scratchpad message and the
// five-entry queue, and the services other modules post and remove with.
#include <cstring>

#include "fmgs/edition.h"
#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"

namespace mcdu {
namespace {

#ifdef FMGS_EDITION_A320
// McduMsgTable of the A320 edition: 50 texts; 50 is the caller's own text.
constexpr const char* kMsgTable[] = {
    "NOT ALLOWED",            "NOT IN DATA BASE",       "     CLR",
    "A/C POSITION INVALID",   "ALIGN IRS",              "AWY/WPT MISMATCH",
    "CHECK APPR GUIDANCE",    "CHECK QFE",              "CLK IS TAKEOFF TIME",
    "CRZ FL ABOVE MAX FL",    "CSTR DEL ABOVE CRZ FL",  "DECELERATE",
    "DELETING OFFSET",        "DEST/ALTN MISMATCH",     "DIR TO IN PROCESS",
    "DISCONTINUITY AHEAD",    "ENTER DEST DATA",        "ENTRY OUT OF RANGE",
    "FORMAT ERROR",           "F-PLN ELEMENT RETAINED", "GPS IS DESELECTED",
    "GPS PRIMARY",            "GPS PRIMARY LOST",       "INITIALIZE WEIGHTS",
    "IRS ONLY NAVIGATION",    "LIST OF 10 IN USE",      "LIST OF 20 IN USE",
    "NAV ACCUR DOWNGRAD",     "NAV ACCUR UPGRAD",       "NON UNIQUE ROUTE IDENT",
    "NOT ALLOWED IN NAV",     "ONLY SPD ENTRY ALLOWED", "PAGE UPDATE IN PROCESS",
    "PLEASE WAIT",            "REVISIONS NON STORED",   "RWY/ILS MISMATCH",
    "SELECT DESIRED SYSTEM",  "SET HOLD SPEED",         "SET SPEED AUTO",
    "SPD LIM EXCEEDED",       "SPECIF NDB UNAVAIL",     "SPECIF VOR-D UNAVAIL",
    "STEP ABOVE MAX FL",      "STEP DELETED",           "STORED ROUTE FULL",
    "TIME CONSTRAINT EXISTS", "TIME CSTR DELETED",      "TIME TO EXIT",
    "TMPY F-PLN EXISTS",      "NOT SUPPORT.BY TRAINER", "",
};
#else
// McduMsgTable, by message number; 61 is the caller's own text.
constexpr const char* kMsgTable[] = {
    "NOT ALLOWED",           "NOT IN DATA BASE",       "     CLR",
    "A/C POSITION INVALID",  "ALIGN IRS",              "AWY/WPT MISMATCH",
    "BLOCK IGNORES RTA",     "CHECK APPR SELECTION",   "CHECK NORTH REF",
    "CHECK QFE",             "CHECK TAKE OFF DATA",    "CHECK WEIGHT",
    "CLK IS TAKEOFF TIME",   "CRZ FL ABOVE MAX FL",    "CSTR DEL ABOVE CRZ FL",
    "DECELERATE",            "DELETING OFFSET",        "DEST/ALTN MISMATCH",
    "DIR TO IN PROCESS",     "ENTER DEST DATA",        "ENTRY OUT OF RANGE",
    "F-PLN ELEMENT RETAINED", "FORMAT ERROR",          "GPS IS DESELECTED",
    "GPS PRIMARY",           "GPS PRIMARY LOST",       "INITIALIZE WEIGHTS",
    "IRS ONLY NAVIGATION",   "LAT DISCONT AHEAD",      "LIST OF 10 IN USE",
    "LIST OF 20 IN USE",     "MACH SEGMENT DELETED",   "NAV ACCUR DOWNGRAD",
    "NAV ACCUR UPGRAD",      "NO INTERSECTION FOUND",  "NOT ALLOWED IN NAV",
    "NON UNIQUE ROUTE IDENT", "ONLY SPD ENTRY ALLOWED", "PAGE UPDATE IN PROCESS",
    "PLEASE WAIT",           "REVISIONS NON STORED",   "RTA DELETED",
    "RTA EXISTS",            "RWY/LS MISMATCH",        "SELECT DESIRED SYSTEM",
    "SELECT TRUE",           "SETTING SPD/RTA",        "SET HOLD SPEED",
    "SET GREEN DOT SPEED",   "SET SPEED AUTO",         "SPD LIM EXCEEDED",
    "SPECIF NDB UNAVAIL",    "SPECIF VOR-D UNAVAIL",   "STEP ABOVE MAX FL",
    "STEP DELETED",          "STORED ROUTE FULL",      "TIME CONSTRAINT EXISTS",
    "TIME CSTR DELETED",     "TIME MARKER LIST FULL",  "TIME TO EXIT",
    "TMPY F-PLN EXISTS",     "",                       "NOT SUPPORT.BY TRAINER",
};
#endif
// The highest number posted: the last table text or the caller's own text.
constexpr int32_t kTopNumber = fmgs::Edition::kLastMessage > fmgs::Edition::kCustomMessage
                                   ? fmgs::Edition::kLastMessage
                                   : fmgs::Edition::kCustomMessage;
// The table size is pinned to the highest number plus one, so the range test in NumberOk alone is
// enough before kMsgTable is indexed. In the A320 edition the texts take 0 to 49 and the caller's
// own text 50, which makes 51 entries; the empty string holds the own text's place.
static_assert(std::size(kMsgTable) == kTopNumber + 1);
// AffMessageTexte and EffMessage pick out the caller's own text by this macro, while the table is
// laid out by the edition constant, so the two must agree.
static_assert(MCDU_MSG_OWN_TEXT == fmgs::Edition::kCustomMessage);

constexpr int32_t kQueueTextMax = 27;

bool NumberOk(int32_t n) { return n >= 0 && n <= kTopNumber; }

// A null text counts as empty. out needs max + 1 bytes: strncpy writes no terminator when the text
// fills max, so the last byte is set by hand.
void CopyCut(char* out, const char* text, size_t max) {
  std::strncpy(out, text ? text : "", max);
  out[max] = '\0';
}

// Removes queue entry i; the newer ones move down one place.
void RemoveEntry(McduState& s, int32_t i) {
  // With newest 3 and i 1, entries 2 and 3 move to 1 and 2, slot 3 is blanked and newest becomes
  // 2. Removing the last entry leaves newest at -1, the empty queue. The caller must pass an i
  // between 0 and newest.
  for (int32_t k = i; k < s.lQueueNewest; ++k) s.Queue[k] = s.Queue[k + 1];
  s.Queue[s.lQueueNewest] = QueuedMsg{MCDU_WHITE, 0, {}};
  --s.lQueueNewest;
}

}  // namespace

// STEERER is told of every number, ND of all but the GPS numbers excluded below. Both the link and
// its function pointer are tested, so a module that is not linked is passed over. The queue itself
// is not touched here.
void TellMessageRemoved(int32_t lNumber) {
  McduState& s = State();
  if (s.links.pSteerer && s.links.pSteerer->Services.ClearSpdMsgState)
    s.links.pSteerer->Services.ClearSpdMsgState(lNumber);
#ifdef FMGS_EDITION_A320
  // The A320 ND keeps no copy of GPS PRIMARY LOST.
  const bool nd = lNumber != MCDU_MSG_GPS_PRIMARY_LOST;
#else
  const bool nd = lNumber != MCDU_MSG_GPS_PRIMARY && lNumber != MCDU_MSG_GPS_PRIMARY_LOST;
#endif
  if (nd && s.links.pNd && s.links.pNd->NdMsgRemoved) s.links.pNd->NdMsgRemoved(lNumber);
}

// An invalid number and the caller's own text both give an empty string, never null.
const char* MessageText(int32_t lNumber) { return NumberOk(lNumber) ? kMsgTable[lNumber] : ""; }

int32_t AffMessage(int32_t lMode, int32_t lColour, int32_t lNumber, int32_t lRedraw) {
  return AffMessageTexte(lMode, lColour, lNumber, "", lRedraw);
}

// Posts to one of two places: MSG_QUEUE appends to the queue, the two show modes overwrite the
// scratchpad message. The result is 0 even for a refused number or mode, which leaves only a debug
// line and changes nothing.
int32_t AffMessageTexte(int32_t lMode, int32_t lColour, int32_t lNumber, const char* szText,
                        int32_t lRedraw) {
  McduState& s = State();
  if (!NumberOk(lNumber)) {
    Fmgs00DebugSend(s.lMcduModule, "AffMessageTexte with lNumber = %d\n", lNumber);
    return 0;
  }
  // szText counts only with the own-text number; for any other number it is ignored and the
  // table's text is used.
  const char* text = lNumber == MCDU_MSG_OWN_TEXT ? szText : kMsgTable[lNumber];
  if (lMode == MSG_QUEUE) {
    // Entries run from 0, the oldest, to lQueueNewest. At index 4 the five places are taken, so
    // the entries shift down and the index stays at 4 for the new message.
    if (s.lQueueNewest == kQueueSize - 1) {
      // A full queue drops its oldest entry and tells nobody.
      for (int32_t k = 0; k < kQueueSize - 1; ++k) s.Queue[k] = s.Queue[k + 1];
    } else {
      ++s.lQueueNewest;
    }
    QueuedMsg& q = s.Queue[s.lQueueNewest];
    q.lColour = lColour;
    q.lNumber = lNumber;
    CopyCut(q.szText, text, kQueueTextMax);
  } else if (lMode == MSG_SHOW || lMode == MSG_SHOW_KEEP) {
    // The scratchpad message holds 24 characters.
    CopyCut(s.ScratchMsg, text, kMsgTextBytes - 1);
    s.lScratchMsgColour = lColour;
    // A plain MSG_SHOW leaves the flag as it stands; it does not reset it.
    if (lMode == MSG_SHOW_KEEP) s.bKeepMsg = 1;
  } else {
    Fmgs00DebugSend(s.lMcduModule, "AffMessageTexte with lMode = %d\n", lMode);
    return 0;
  }
  // Only the value 1 redraws, so callers can make several changes with 0 and draw once at the end.
  if (lRedraw == 1) DispScratchpad(1);
  return 0;
}

// Removes a single entry, the oldest that matches, and reports it to STEERER and ND. kResNoMessage
// means the number was refused or nothing matched; in both cases the queue is unchanged and
// nothing is redrawn.
int32_t EffMessage(int32_t lNumber, const char* szText, int32_t lRedraw) {
  McduState& s = State();
  if (!NumberOk(lNumber)) {
    Fmgs00DebugSend(s.lMcduModule, "EffMessage with lNumber = %d\n", lNumber);
    return kResNoMessage;
  }
  const char* text = szText ? szText : "";
  int32_t found = -1;
  for (int32_t i = 0; i <= s.lQueueNewest && found < 0; ++i) {
    const QueuedMsg& q = s.Queue[i];
    // Own text is matched by its beginning and without looking at the entry's number: "SET HOLD"
    // finds "SET HOLD SPEED". Other numbers are matched by number alone, whatever the text.
    if (lNumber == MCDU_MSG_OWN_TEXT ? std::strncmp(q.szText, text, std::strlen(text)) == 0
                                     : q.lNumber == lNumber)
      found = i;
  }
  if (found < 0) return kResNoMessage;
  // The number is read from the entry, since a match by text may carry another number than
  // lNumber. This has to come before RemoveEntry, which overwrites the slot.
  TellMessageRemoved(s.Queue[found].lNumber);
  RemoveEntry(s, found);
  if (lRedraw == 1) DispScratchpad(1);
  return 0;
}

// Looks for the table's text of lNumber instead of the number, so an entry posted as own text with
// the same wording is removed too. The whole text must be equal, unlike the prefix match in
// EffMessage.
int32_t EffMessageByText(int32_t lNumber, int32_t lRedraw) {
  McduState& s = State();
  if (!NumberOk(lNumber)) {
    Fmgs00DebugSend(s.lMcduModule, "EffMessageByText with lNumber = %d\n", lNumber);
    return kResNoMessage;
  }
  // ND is told before the search, so it hears of the number even when the queue holds no such
  // message. STEERER is not told on this path.
  if (s.links.pNd && s.links.pNd->NdMsgRemoved) s.links.pNd->NdMsgRemoved(lNumber);
  for (int32_t i = 0; i <= s.lQueueNewest; ++i) {
    if (std::strcmp(s.Queue[i].szText, kMsgTable[lNumber]) != 0) continue;
    RemoveEntry(s, i);
    if (lRedraw == 1) DispScratchpad(1);
    return 0;
  }
  return kResNoMessage;
}

int32_t EffAllMessages(int32_t lRedraw) {
  McduState& s = State();
  // With no queued entry and no scratchpad message there is nothing to do, and the screen is not
  // redrawn.
  if (s.lQueueNewest < 0 && !s.ScratchMsg[0]) return kResNoMessage;
  s.ScratchMsg[0] = '\0';
  while (s.lQueueNewest >= 0) {
    // A copy is taken because EffMessage shifts and blanks queue slots while it works. Each pass
    // removes exactly one entry, by EffMessage or by the fallback, so the loop ends; redraw is
    // held back until the queue is empty.
    const QueuedMsg q = s.Queue[s.lQueueNewest];
    // Each removal tells STEERER and ND; the newest always matches itself.
    if (EffMessage(q.lNumber, q.szText, 0) != 0) RemoveEntry(s, s.lQueueNewest);
  }
  if (lRedraw == 1) DispScratchpad(1);
  return 0;
}

// Unlike EffMessage, this tells neither STEERER nor ND and does not redraw. An empty queue is left
// alone.
void DropNewestMessage() {
  McduState& s = State();
  if (s.lQueueNewest >= 0) RemoveEntry(s, s.lQueueNewest);
}

void InitScratchpad() {
  McduState& s = State();
  for (QueuedMsg& q : s.Queue) q = QueuedMsg{MCDU_WHITE, 0, {}};
  // Empty is -1, not 0: the value is the index of the newest entry, so 0 would mean one message is
  // queued.
  s.lQueueNewest = -1;
  std::memset(s.ScratchText, 0, sizeof s.ScratchText);
  s.lScratchLen = 0;
  s.ScratchMsg[0] = '\0';
  s.bClrArmed = 0;
  s.bKeepMsg = 0;
  s.lRememberedPage = -1;
  s.lRememberedRet = -1;
}

int32_t MsgNotSupported(int32_t) {
  // Any earlier copy is taken out first, so repeated calls keep one entry, moved to the newest
  // place, instead of filling the queue. Redraw waits for the post that follows.
  EffMessageByText(MCDU_MSG_NOT_SUPPORTED, 0);
  AffMessage(MSG_QUEUE, MCDU_RED, MCDU_MSG_NOT_SUPPORTED, 1);
  return -1;
}

int32_t MsgTmpyExists(int32_t) {
  // Shown directly in the scratchpad message and not queued, so no earlier entry has to be removed
  // first.
  AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_TMPY_EXISTS, 1);
  return -1;
}

}  // namespace mcdu
