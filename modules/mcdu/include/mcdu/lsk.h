// Line-select actions and field operations: what a line-select or slew key
// does on the page shown (TraiteLsk, declared in core.h), how a typed part
// reaches the owner of a page field through its data field's handler, and
// the detours of an entry whose ident is duplicated or unknown.
//
//   SetLskAction(PAGE, 0, 6, 2);           // 1L: compound entry into fields 2..5
//   TraiteLsk(0);                          // "10/20" checked, then applied
//   ResumeEntry();                         // a NEW page's STORE: the entry goes on
#pragma once
#include <cstdint>

#include "mcdu/core.h"

namespace mcdu {

// Results of the entries (beside kResEntryRefused 1014 of core.h).
inline constexpr int32_t kResFormat = 1016;        // ParseEntry: bad form
inline constexpr int32_t kResRange = 1017;         // "ENTRY OUT OF RANGE" shown
inline constexpr int32_t kResFormatShown = 1018;   // "FORMAT ERROR" shown
inline constexpr int32_t kResDuplicate = 1025;     // the ident has several matches
inline constexpr int32_t kResUnknown = 1029;       // the ident is not in the database
inline constexpr int32_t kResNoNewPage = 9;        // GoNewElement: no NEW page for it

// Edition constants of the line-select keys.
struct LskTraits {
  static constexpr int32_t kLastType = 16;
#ifdef FMGS_EDITION_A320
  // Step and back-up entries are not in the A320 trainer.
  static constexpr bool kStepAndBackUp = false;
#else
  static constexpr bool kStepAndBackUp = true;
#endif
};

// Runs procedure k of the page shown: a page number shows that page, -2
// "NOT ALLOWED", -1 nothing. Result 0.
int32_t RunPageProc(int32_t k);

// ENTER (szText given) or CLEAR (null) into field lField of the page shown:
// 0, 1014, 1017, 1018, 1025 or 1029. Redraws and messages as the handler's
// result asks; every refusal has shown its message.
int32_t EnterField(int32_t lField, const char* szText);
// CHECK of one part: 0 (the part now holds the value, maybe rewritten by the
// handler), 1014, 1017, 1018, 1025 or 1029. Nothing is applied.
int32_t CheckFieldEntry(int32_t lField, HeldPart& part);
// The trial of one part of a plain entry of several parts, before any part
// is entered: 1017 / 1018 with the message shown when the text does not fit
// the field's format or its handler's check finds the value out of range or
// malformed, else 0 (a field that takes no entry now is left to the entry).
// Nothing is applied.
int32_t TryFieldEntry(int32_t lField, const char* szText);
// COMMIT of a checked part; lSend 1 sends the redraw to the driver. 0, or
// 1014 / 1017 when the handler refused (its message shown).
int32_t CommitFieldEntry(int32_t lField, HeldPart& part, int32_t lSend);

// The detours. GoDupNames: the handler prepares the list, DUPLICATE NAMES is
// shown. GoNewElement: 0 when a NEW page is shown, 9 when the handler named
// none. SelFieldElement: the element chosen on DUPLICATE NAMES.
int32_t GoDupNames(int32_t lField, const char* szText);
int32_t GoNewElement(int32_t lField, const char* szText);
int32_t SelFieldElement(int32_t lField, int32_t lElement);
// After a DUPLICATE NAMES choice, on the page the entry came from: the held
// part gets the element, then the next marked part goes to its page or the
// whole entry is applied (send 0) and bDupPending cleared. Without a
// waiting entry, nothing.
void ContinueDupEntry(int32_t lElement);
// A NEW page's element was stored: back to the remembered page, the held
// part resumes, the next marked part goes to its page or the whole entry is
// applied. Without a waiting entry, nothing.
void ResumeEntry();

}  // namespace mcdu
