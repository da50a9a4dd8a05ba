// Line-select and slew keys: the action of the key on the page shown, and
// the typed text split into parts that go to the page's fields. A compound
// entry is checked part by part and applied only when every part passed; a
// part whose ident is duplicated or unknown sends the pilot to DUPLICATE
// NAMES or a NEW page while the entry waits in a held set.
#include <algorithm>
#include <cstring>

#include "mcdu/formats.h"
#include "mcdu/lsk.h"

namespace mcdu {
namespace {

// LSK action types (SMcduPage::Lsk[slot].lType).
enum LskType : int32_t {
  LSK_PAGE = 0,        // the page's own handlers
  LSK_ONE = 1,         // one part into field v
  LSK_GOTO = 2,        // page v (-1 return page, -2 remembered page)
  LSK_TWO = 3,         // one or two parts into v, v+1
  LSK_FOUR_OF_3 = 4,   // up to four parts, one of the first three present
  LSK_FOUR_OF_4 = 5,   // up to four parts, one present
  LSK_COMPOUND_2 = 6,  // compound entries of 2, 3, 4 present parts
  LSK_COMPOUND_3 = 7,
  LSK_COMPOUND_4 = 8,
  LSK_PROC = 9,        // page procedure v
  LSK_EITHER = 10,     // a/ into v or /b into v+1
  LSK_FPLN = 11,       // flight-plan line, field groups by shape
  LSK_IDENT_FREQ = 12, // v+1 when the entry fits its format, else v
  LSK_WIND = 13,       // a/b, /b or a/b/c
  LSK_STEP = 14,       // step entries
  LSK_BACKUP = 15,     // back-up latitude / longitude
  LSK_TMPY = 16,       // always "TMPY F-PLN EXISTS"
};

constexpr int32_t kMaxParts = 5;
constexpr int32_t kCheckGoesOn = -1;
constexpr int32_t kCheckSilent = -2;  // type 11: ends the key without a message

// How the typed text is cut.
enum SplitKind : int32_t {
  SPLIT_SLASH,         // at every '/'
  SPLIT_SLASH_DASH,    // and at a '-' that is not the first character
  SPLIT_FPLN,          // and at a '-' neither first nor right after a '/'
};

struct Parts {
  HeldPart p[kMaxParts]{};
  int32_t lCount = 0;    // parts (separators + 1)
  int32_t lSlashes = 0;  // '/' separators
  int32_t lDashes = 0;   // '-' separators
  bool Has(int32_t k) const { return k < lCount && p[k].szText[0] != '\0'; }
  int32_t NonEmpty() const {
    int32_t n = 0;
    for (int32_t k = 0; k < lCount; ++k) n += Has(k);
    return n;
  }
};

// Cuts text into parts; false when it has more than maxSeparators.
bool Split(const char* text, SplitKind kind, int32_t maxSeparators, Parts& out) {
  out = Parts{};
  for (HeldPart& h : out.p) h.lField = -1;
  out.lCount = 1;
  int32_t len = 0;
  for (int32_t i = 0; text[i]; ++i) {
    const char c = text[i];
    bool cut = c == '/';
    if (c == '-' && i > 0) {
      if (kind == SPLIT_SLASH_DASH) cut = true;
      if (kind == SPLIT_FPLN && text[i - 1] != '/') cut = true;
    }
    if (cut) {
      (c == '/' ? out.lSlashes : out.lDashes)++;
      if (out.lSlashes + out.lDashes > maxSeparators) return false;
      ++out.lCount;
      len = 0;
      continue;
    }
    HeldPart& part = out.p[out.lCount - 1];
    if (len < kFieldMaskBytes - 1) part.szText[len++] = c;
  }
  return true;
}

void Show(int32_t msg) { AffMessage(MSG_SHOW, MCDU_WHITE, msg, 1); }
int32_t Refuse(int32_t msg) {
  Show(msg);
  return kResEntryRefused;
}

void ClearTyped(McduState& s) {
  std::memset(s.ScratchText, 0, sizeof s.ScratchText);
  s.lScratchLen = 0;
}

// What ParseEntry answers for text in field f (no value, no message).
int32_t ParseOnly(const McduState& s, int32_t f, const char* text) {
  const SMcduPage& page = s.Pages[s.Rec.lCurPage];
  if (!page.pField || f < 0 || f >= page.lNbField || !page.pField[f].pDataField) return ENTRY_REFUSED;
  char work[kFieldMaskBytes] = {};
  std::strncpy(work, text, sizeof work - 1);
  ValueContext ctx;
  ctx.lTrueRef = TrueRef(s.links.pSteerer);
  ctx.lFmgsLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
  return ParseEditionEntry(ctx, f, page.lNbField, page.pField[f].pDataField, work, nullptr);
}

// Whether text fits the format of field f, value included.
bool Fits(const McduState& s, int32_t f, const char* text) { return ParseOnly(s, f, text) == 0; }

// Whether text has the shape of field f's format; a value beyond its limits
// has the shape, and is left to the entry to report as out of range.
bool FitsShape(const McduState& s, int32_t f, const char* text) {
  const int32_t r = ParseOnly(s, f, text);
  return r == 0 || r == ENTRY_OUT_OF_RANGE;
}

class LskKey {
 public:
  LskKey(McduState& s, int32_t slot)
      : s_(s), page_(s.Pages[s.Rec.lCurPage]), slot_(slot), v_(page_.Lsk[slot].lValue) {}

  int32_t Run(int32_t type) {
    switch (type) {
      case LSK_PAGE: return PageHandlers();
      case LSK_GOTO: return GoTo();
      case LSK_PROC: return RunPageProc(v_);
      case LSK_TMPY: MsgTmpyExists(0); return kResEntryRefused;
      default: break;
    }
    if (!LskTraits::kStepAndBackUp && (type == LSK_STEP || type == LSK_BACKUP)) {
      MsgNotSupported(0);
      return kResEntryRefused;
    }
    if (s_.bClrArmed) return ClearField();
    // A final overfly glyph of a flight-plan or back-up entry asks for an
    // overfly; the typed text keeps it until the entry is done.
    const size_t typed = strnlen(s_.ScratchText, std::min(sizeof s_.ScratchText, sizeof text_ - 1));
    std::memcpy(text_, s_.ScratchText, typed);
    std::memset(text_ + typed, 0, sizeof text_ - typed);
    if ((type == LSK_FPLN || type == LSK_BACKUP) && s_.lScratchLen > 0 &&
        text_[s_.lScratchLen - 1] == kGlyphOverfly) {
      text_[s_.lScratchLen - 1] = '\0';
      s_.bOverflyPending = 1;
      if (text_[0] == '\0') {
        ClearTyped(s_);
        DispScratchpad(1);
      }
    }
    if (text_[0] == '\0') return NothingTyped();
    int32_t r = 0;
    switch (type) {
      case LSK_ONE: case LSK_TWO: case LSK_FOUR_OF_3: case LSK_FOUR_OF_4: case LSK_EITHER:
        r = Plain(type);
        break;
      case LSK_COMPOUND_2: case LSK_COMPOUND_3: case LSK_COMPOUND_4: case LSK_WIND:
        r = Compound(type);
        break;
      case LSK_FPLN: r = FplnLine(); break;
      case LSK_IDENT_FREQ: r = IdentOrFreq(); break;
      case LSK_STEP: r = Step(); break;
      case LSK_BACKUP: r = BackUp(); break;
      default: return kResEntryRefused;
    }
    if (r != 0) return kResEntryRefused;
    // Done: after a NEW page the typed text is that page's business.
    if (!newPage_) {
      ClearTyped(s_);
      DispScratchpad(1);
    }
    return 0;
  }

 private:
  int32_t PageHandlers() {
    if (s_.bClrArmed) {
      s_.bClrArmed = 0;
      ClearTyped(s_);
      if (page_.pfClr && page_.pfClr(slot_) == 0) {
        DispScratchpad(1);
        return 0;
      }
      return Refuse(MCDU_MSG_NOT_ALLOWED);
    }
    if (page_.pfLsk && page_.pfLsk(slot_) == 0) return 0;
    return Refuse(MCDU_MSG_NOT_ALLOWED);
  }

  int32_t GoTo() {
    const int32_t target = v_ == -1 ? page_.lRetPage : v_ == -2 ? s_.lRememberedPage : v_;
    if (ChangePage(target) != 0) return Refuse(MCDU_MSG_NOT_ALLOWED);
    RedrawPage();
    return 0;
  }

  // CLR armed: the page's CLR handler, else field v cleared.
  int32_t ClearField() {
    s_.bClrArmed = 0;
    ClearTyped(s_);
    if (page_.pfClr) {
      const int32_t r = page_.pfClr(slot_);
      if (r == 0) {
        DispScratchpad(1);
        return 0;
      }
      if (r == kResEntryRefused) return Refuse(MCDU_MSG_NOT_ALLOWED);
    }
    if (EnterField(v_, nullptr) != 0) return kResEntryRefused;
    DispScratchpad(1);
    return 0;
  }

  int32_t NothingTyped() {
    if (page_.pfLsk && page_.pfLsk(slot_) == 0) return 0;
    return Refuse(MCDU_MSG_NOT_ALLOWED);
  }

  // The page's check of the entry: 0 goes on. A number that names no
  // message ends the key with nothing shown (the message service's guard).
  int32_t Check(bool silentAllowed) {
    if (!page_.pfChk) return 0;
    const int32_t n = page_.pfChk(slot_);
    if (n == kCheckGoesOn) return 0;
    if (!(silentAllowed && n == kCheckSilent)) Show(n);
    return kResEntryRefused;
  }

  // Types 1, 3, 4, 5, 10: each part entered on its own, once every part of
  // the entry was tried.
  int32_t Plain(int32_t type) {
    if (!Split(text_, SPLIT_SLASH, 3, parts_)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    const int32_t n = parts_.lCount;
    // Type 10 takes two parts at most, as type 3: a third would reach a
    // field the key does not name.
    if ((type == LSK_ONE && n > 1) || ((type == LSK_TWO || type == LSK_EITHER) && n > 2))
      return Refuse(MCDU_MSG_FORMAT_ERROR);
    const bool p0 = parts_.Has(0), p1 = parts_.Has(1), p2 = parts_.Has(2), p3 = parts_.Has(3);
    if ((type == LSK_ONE && !p0) || ((type == LSK_TWO || type == LSK_EITHER) && !p0 && !p1) ||
        (type == LSK_FOUR_OF_3 && !p0 && !p1 && !p2) ||
        (type == LSK_FOUR_OF_4 && !p0 && !p1 && !p2 && !p3))
      return Refuse(MCDU_MSG_NOT_ALLOWED);
    if (type == LSK_EITHER && p0 && p1) return Refuse(MCDU_MSG_FORMAT_ERROR);
    s_.lPartsCount = parts_.NonEmpty();
    if (Check(false)) return kResEntryRefused;
    // An entry of several parts changes nothing unless every part is
    // accepted: each is tried before the first is entered.
    if (parts_.NonEmpty() > 1)
      for (int32_t k = 0; k < n; ++k)
        if (parts_.Has(k) && TryFieldEntry(v_ + k, parts_.p[k].szText) != 0) return kResEntryRefused;
    for (int32_t k = 0; k < n; ++k) {
      if (!parts_.Has(k)) continue;
      HeldPart& part = parts_.p[k];
      const int32_t r = EnterField(v_ + k, part.szText);
      if (r == kResDuplicate || r == kResUnknown) {
        part.lField = v_ + k;
        (r == kResDuplicate ? part.bDuplicate : part.bUnknown) = 1;
      } else if (r != 0) {
        return kResEntryRefused;
      }
    }
    return Resolve();
  }

  // Types 6, 7, 8, 13: every part checked before any is applied.
  int32_t Compound(int32_t type) {
    if (!Split(text_, SPLIT_SLASH_DASH, 3, parts_)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    const int32_t need = type == LSK_COMPOUND_2 ? 2 : type == LSK_COMPOUND_3 ? 3 : 4;
    int32_t fields[kMaxParts];
    for (int32_t k = 0; k < kMaxParts; ++k) fields[k] = v_ + k;
    if (type == LSK_WIND) {
      const int32_t n = parts_.lCount;
      const bool twoOk = n == 2 && parts_.Has(1);
      const bool threeOk = n == 3 && parts_.NonEmpty() == 3;
      if (!twoOk && !threeOk) return Refuse(MCDU_MSG_FORMAT_ERROR);
      if (twoOk && !parts_.Has(0)) fields[1] = v_ + 2;
    } else {
      for (int32_t k = 0; k < need; ++k)
        if (!parts_.Has(k)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    }
    s_.lPartsCount = parts_.NonEmpty();
    if (Check(false)) return kResEntryRefused;
    return CheckThenApply(fields);
  }

  // Type 11: a flight-plan line; the field group follows the shape.
  int32_t FplnLine() {
    if (!Split(text_, SPLIT_FPLN, 3, parts_)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    s_.lPartsCount = parts_.NonEmpty();
    if (Check(true)) return kResEntryRefused;
    const int32_t n = parts_.lCount;
    const bool all = parts_.NonEmpty() == n;
    int32_t first = -1;
    if (n == 1) first = v_;
    else if (n == 2 && parts_.lSlashes == 1 && all)
      first = Fits(s_, v_ + 1, parts_.p[0].szText) && Fits(s_, v_ + 2, parts_.p[1].szText) ? v_ + 1
                                                                                          : v_ + 10;
    else if (n == 3 && parts_.lSlashes == 2 && all) first = v_ + 3;
    else if (n == 4 && parts_.lSlashes == 1 && parts_.lDashes == 2 && all) first = v_ + 6;
    if (first < 0) return Refuse(MCDU_MSG_FORMAT_ERROR);
    int32_t fields[kMaxParts];
    for (int32_t k = 0; k < kMaxParts; ++k) fields[k] = first + k;
    return CheckThenApply(fields);
  }

  // Type 12: an ident or a frequency, one part.
  int32_t IdentOrFreq() {
    if (Check(false)) return kResEntryRefused;
    if (std::strpbrk(text_, "/-")) return Refuse(MCDU_MSG_FORMAT_ERROR);
    Split(text_, SPLIT_SLASH, 0, parts_);
    s_.lPartsCount = 1;
    HeldPart& part = parts_.p[0];
    const int32_t field = Fits(s_, v_ + 1, part.szText) ? v_ + 1 : v_;
    const int32_t r = EnterField(field, part.szText);
    if (r == kResDuplicate || r == kResUnknown) {
      part.lField = field;
      (r == kResDuplicate ? part.bDuplicate : part.bUnknown) = 1;
      return Resolve();
    }
    return r == 0 ? 0 : kResEntryRefused;
  }

  // Type 14: step entries; no detour.
  int32_t Step() {
    if (!Split(text_, SPLIT_FPLN, 2, parts_)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    s_.lPartsCount = parts_.lCount;
    if (Check(false)) return kResEntryRefused;
    const int32_t n = parts_.lCount;
    const bool all = parts_.NonEmpty() == n;
    int32_t fields[kMaxParts] = {v_, v_ + 1, v_ + 2, -1, -1};
    if (n == 2 && parts_.lSlashes == 1 && all) {
      if (s_.lPartsCount == 0) fields[1] = v_ + 2;
    } else if (!(n == 1 || (n == 3 && parts_.lSlashes == 2 && all))) {
      return Refuse(MCDU_MSG_FORMAT_ERROR);
    }
    for (int32_t k = 0; k < n; ++k) {
      const int32_t r = CheckFieldEntry(fields[k], parts_.p[k]);
      if (r != 0 && r != kResDuplicate && r != kResUnknown) return kResEntryRefused;
    }
    int32_t committed = 0;
    for (int32_t k = 0; k < n; ++k) committed = CommitFieldEntry(fields[k], parts_.p[k], 1);
    // A waypoint alone moves the line's step: the altitude field's procedure
    // orders the lines, asks for predictions and redraws them, as after an
    // altitude; without it the page kept showing the old waypoint.
    const int32_t alt = v_ + 2;
    if (n == 1 && committed == 0 && page_.pField && alt < page_.lNbField && page_.pField[alt].lProc != -1)
      RunPageProc(page_.pField[alt].lProc);
    return 0;
  }

  // Type 15: back-up latitude / longitude.
  int32_t BackUp() {
    if (!Split(text_, SPLIT_FPLN, 3, parts_)) return Refuse(MCDU_MSG_FORMAT_ERROR);
    if (parts_.lCount >= 3) return Refuse(MCDU_MSG_NOT_ALLOWED);
    s_.lPartsCount = parts_.NonEmpty();
    if (Check(false)) return kResEntryRefused;
    const int32_t n = parts_.lCount;
    int32_t fields[2] = {v_, -1};
    if (n == 2) {
      if (parts_.lSlashes != 1 || parts_.NonEmpty() != 2) return Refuse(MCDU_MSG_FORMAT_ERROR);
      fields[0] = v_ + 1;
      fields[1] = v_ + 2;
      // A position beyond the pole or the date line reaches the check below,
      // which shows "ENTRY OUT OF RANGE".
      if (!FitsShape(s_, fields[0], parts_.p[0].szText) || !FitsShape(s_, fields[1], parts_.p[1].szText))
        return Refuse(MCDU_MSG_NOT_ALLOWED);
    }
    for (int32_t k = 0; k < n; ++k) {
      const int32_t r = CheckFieldEntry(fields[k], parts_.p[k]);
      // A position has no detour: an ident held back is refused here, and
      // the refusal is shown as every other one.
      if (r == kResDuplicate || r == kResUnknown) return Refuse(MCDU_MSG_NOT_ALLOWED);
      if (r != 0) return kResEntryRefused;
    }
    for (int32_t k = 0; k < n; ++k) CommitFieldEntry(fields[k], parts_.p[k], 1);
    return 0;
  }

  // Every non-empty part checked into its field; nothing is applied unless
  // all passed. Then the first marked part goes to its page, or all parts
  // are applied.
  int32_t CheckThenApply(const int32_t* fields) {
    for (int32_t k = 0; k < parts_.lCount; ++k) {
      if (!parts_.Has(k)) continue;
      HeldPart& part = parts_.p[k];
      part.lField = fields[k];
      const int32_t r = CheckFieldEntry(fields[k], part);
      if (r == kResDuplicate) part.bDuplicate = 1;
      else if (r == kResUnknown) part.bUnknown = 1;
      else if (r != 0) return kResEntryRefused;
    }
    for (int32_t k = 0; k < parts_.lCount; ++k)
      if (parts_.p[k].bDuplicate || parts_.p[k].bUnknown) return Resolve();
    for (int32_t k = 0; k < parts_.lCount; ++k)
      if (parts_.p[k].lField >= 0) CommitFieldEntry(parts_.p[k].lField, parts_.p[k], 1);
    return 0;
  }

  // The first marked part goes to DUPLICATE NAMES or its NEW page; the
  // entry waits in the held set of that page.
  int32_t Resolve() {
    for (int32_t k = 0; k < kMaxParts; ++k) {
      HeldPart& part = parts_.p[k];
      if (part.bDuplicate) {
        part.bDuplicate = 0;
        std::memcpy(s_.HeldDup, parts_.p, sizeof s_.HeldDup);
        s_.lHeldDupIndex = k;
        DupPending(s_) = 1;
        GoDupNames(part.lField, part.szText);
        return 0;
      }
      if (part.bUnknown) {
        part.bUnknown = 0;
        std::memcpy(s_.HeldNew, parts_.p, sizeof s_.HeldNew);
        s_.lHeldNewIndex = k;
        s_.bNewElemPending = 1;
        if (GoNewElement(part.lField, part.szText) != 0) {
          // No page defines the element: the entry cannot go on, and the
          // typed text stays for the pilot to correct.
          s_.bNewElemPending = 0;
          return Refuse(MCDU_MSG_NOT_IN_DATABASE);
        }
        newPage_ = true;
        return 0;
      }
    }
    return 0;
  }

  McduState& s_;
  const SMcduPage& page_;
  int32_t slot_;
  int32_t v_;
  char text_[kScratchMax + 1] = {};
  Parts parts_;
  bool newPage_ = false;
};

}  // namespace

int32_t TraiteLsk(int32_t lSlot) {
  McduState& s = State();
  if (lSlot < 0 || lSlot >= Traits::kKeySlots) return kResEntryRefused;
  if (s.ScratchMsg[0]) {
    s.ScratchMsg[0] = '\0';
    DispScratchpad(1);
  }
  const int32_t p = s.Rec.lCurPage;
  if (p < 0 || p >= Traits::kPages) return kResEntryRefused;
  const int32_t type = s.Pages[p].Lsk[lSlot].lType;
  if (type < 0 || type > LskTraits::kLastType) return kResEntryRefused;
  return LskKey(s, lSlot).Run(type);
}

}  // namespace mcdu
