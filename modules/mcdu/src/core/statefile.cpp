// The MCDU's state file: raw items in a fixed order, no tags, no filler,
// under the instance's own module number (file 01 or 22). Each item has one
// transfer routine that packs it (save), unpacks and checks it (restore) or
// only sizes it; a gate says which file versions hold it.
//
// Layout of a 5.0 file (ints int32 LE, doubles IEEE LE, texts fixed blocks):
//   offset size  item
//        0    8  1  version
//        8    4  2  lCurFpln
//       12   12  3  lCurPage, lFirstLine, bDupPending             (v >= 3)
//       24   12  4  lKeyState, dBupTime                           (v >= 2)
//       36   48  5  lState of V26 V20 V13 V7 V17 V5 V16 V30 V29 V10 V12 V2
//       84   16  6  lState of V22 V18 V11 V28                     (v >= 2)
//      100   32  7  lState of V3 V19 V14 V23 V8 V27 V9 V15
//      132    8  8  lState of V6 V24                              (v >= 2)
//      140   12  9  lState of arrows 0, 1 and V25
//      152   28 10  lState of texts 0..6
//      180   28 11  lEntered of texts 0..6
//      208   60 12  lState of prompts 0..14
//      268    4 13  lState of prompt 15                           (v >= 4.101)
//      272    8 14  lState of prompts 16, 17                      (v >= 4.102)
//      280   36 15  lState of lists 0..8
//      316   59 16  V0, V21, V4 words, V0 and V21 values, V1 words, PROG ident (v >= 3)
//      375  432 17  McduListBuffer
//      807    4 18  lSavedKeyState                                (v >= 2)
//      811   16 19  lRevWptId, HOLD word, lTransAlt, iNoWpt
//      827   16 20  latitude, longitude cells
//      843   60 21  cells 8, 2, 14, 12, bearings 7 and 16         (v >= 2)
//      903   28 22  cells 9, 4, 11, 3
//      931  180 23  message queue: 5 x (colour, number, 28-byte text)
//     1111   50 24  ScratchText, ScratchMsg (25 bytes each)
//     1161   25 25  ScratchMsgSaved                               (v >= 2)
//     1186   16 26  newest queue index, typed length, bKeepMsg, bClrArmed
//          (4)  27  bDupPending                                   (v < 3)
//     1202   20 28  held indexes, pending flags
//     1222  672 29  McduScreen
//     1894    8 30  current page, its lRetPage
//     1902    8 31  lRememberedPage, lRememberedRet
//     1910    4 32  lPrevPage                                     (v >= 4.103)
//     1914    6 33  arrow texts
//     1920  175 34  text field texts (25 bytes each)
//     2095  400 35  held duplicate and new-element sets (5 x 40 bytes each)
//     2495    1 36  the prompts' one-byte text
//     2496   36 37  layout flags, lActiveFplnPage, lPartsCount, ARRIVAL / VIAS words
//     2532 4+n  38  VIAS list block (size, then n bytes of 12-byte vias)
//   2536+n   16 39  DEPARTURES words
//          (4)  40  dropped word                                  (v < 3)
//   2552+n   12 41  lRteListAltn, A/C STATUS word, reserved
//   2564+n    4 42  page before MCDU MENU                         (v >= 2)
//   2568+n    4 43  MCDU MENU timer index                         (v >= 3)
//   2572+n    4 44  NEW NAVAID / RUNWAY store flag
//          (8)  45  two dropped words                             (v < 3)
//   2576+n   28 46  POSITION MONITOR flag, GPS and IRS doubles, IRS word, NEW RUNWAY word
//   2604+n    8 47  PERF TAKE OFF pending flags                   (v >= 4.1)
//   2612+n   28 48  PROG word, two doubles, flag, ETP word
//   2640+n        end
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/statecheck.h"
#include "mcdu/core.h"
#include "mcdu/page_numbers.h"
#include "records/planner_traits.h"

namespace mcdu {

namespace {

constexpr double kAlways = 0.0;
constexpr double kNever = 1e9;
constexpr int32_t kTextFileBytes = 25; // text fields: first 25 bytes
#ifndef FMGS_EDITION_A320
constexpr int32_t kMenuTimeoutS = 60;
constexpr int32_t kKeyStates = 3;      // 0 off, 1 FM, 2 NAV B/UP
constexpr int32_t kFplnKinds = 4;      // primary, secondary, temporary, back-up
constexpr int32_t kEtpAirports = 2;    // EQUI-TIME POINT: two airport lines
#else
constexpr int32_t kFplnKinds = 3;      // primary, secondary, temporary
#endif
static_assert(sizeof(QueuedMsg) == 36);
static_assert(sizeof(McduScreen) == 672);

enum class Mode { kSize, kPack, kUnpack };

// Walks one item's fields: counts them, packs them into bytes or unpacks
// them from bytes; an unpacked value that cannot be taken marks the item bad.
class Cursor {
 public:
  Cursor(Mode mode, uint8_t* bytes) : mode_(mode), p_(bytes) {}
  bool Packs() const { return mode_ == Mode::kPack; }
  bool Unpacks() const { return mode_ == Mode::kUnpack; }
  int32_t Size() const { return n_; }
  bool Bad() const { return bad_; }
  // Marks the item bad when an unpacked value fails its check.
  void Check(bool ok) {
    if (Unpacks() && !ok) bad_ = true;
  }

  void Le(uint64_t& v, int32_t size) {
    if (mode_ == Mode::kPack)
      for (int32_t i = 0; i < size; ++i) p_[n_ + i] = static_cast<uint8_t>(v >> (8 * i));
    if (mode_ == Mode::kUnpack) {
      v = 0;
      for (int32_t i = 0; i < size; ++i) v |= uint64_t{p_[n_ + i]} << (8 * i);
    }
    n_ += size;
  }
  void I32(int32_t& v) {
    uint64_t u = static_cast<uint32_t>(v);
    Le(u, 4);
    if (Unpacks()) v = static_cast<int32_t>(static_cast<uint32_t>(u));
  }
  // An int whose value must lie in lo..hi.
  void I32(int32_t& v, int32_t lo, int32_t hi) {
    I32(v);
    Check(v >= lo && v <= hi);
  }
  // Every double the file brings must be a finite number.
  void F64(double& v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    Le(u, 8);
    if (Unpacks()) std::memcpy(&v, &u, 8);
    Check(fmgs::StateNumberOk(v));
  }
  void Bytes(void* v, int32_t size) {
    if (Packs()) std::memcpy(p_ + n_, v, size);
    if (Unpacks()) std::memcpy(v, p_ + n_, size);
    n_ += size;
  }
  // A text held in `held` bytes of memory and `file` bytes of the file:
  // zero-padded when written, terminated inside its field when read.
  void Text(char* v, int32_t held, int32_t file) {
    const int32_t common = held < file ? held : file;
    if (Packs()) {
      std::memcpy(p_ + n_, v, common);
      std::memset(p_ + n_ + common, 0, file - common);
    }
    if (Unpacks()) {
      std::memcpy(v, p_ + n_, common);
      std::memset(v + common, 0, held - common);
      v[common - 1] = '\0';
    }
    n_ += file;
  }

 private:
  Mode mode_;
  uint8_t* p_;
  int32_t n_ = 0;
  bool bad_ = false;
};

void State(Cursor& c, DataField& f) { c.I32(f.lState, FIELD_EMPTY, FIELD_MAGENTA); }
void Entered(Cursor& c, DataField& f) { c.I32(f.lEntered, 0, 1); }
void Page(Cursor& c, int32_t& page) { c.I32(page, -1, Traits::kPages - 1); }
void Held(Cursor& c, HeldPart& h) {
  c.Text(h.szText, kFieldMaskBytes, kFieldMaskBytes);
  c.I32(h.lField);
  c.I32(h.bUnknown, 0, 1);
  c.I32(h.bDuplicate, 0, 1);
}
void Bearing(Cursor& c, McduBearingCell& b) {
  int32_t zero = 0;
  c.F64(b.dValue);
  c.I32(b.lFlag);
  c.I32(zero);
}
void States(Cursor& c, OwnFields& o, std::initializer_list<int32_t> vs) {
  for (int32_t v : vs) State(c, o.Value[v]);
}

using ItemFn = void (*)(Cursor&, McduState&);
using AbsentFn = void (*)(McduState&);

// One row per item, in file order: its number, the versions that hold it
// (from <= v < below), its transfer routine, and what an older file leaves.
struct Item {
  int32_t lNumber;
  double dFrom, dBelow;
  ItemFn Transfer;
  AbsentFn Absent;  // null: the item keeps its value
};

// The transfer routines both editions' files share, one per item.
void CurFplnItem(Cursor& c, McduState& s) { c.I32(s.Rec.lCurFpln, 0, kFplnKinds - 1); }
void ValuesAItem(Cursor& c, McduState& s) { States(c, s.Own, {26, 20, 13, 7, 17, 5, 16, 30, 29, 10, 12, 2}); }
void ValuesBItem(Cursor& c, McduState& s) { States(c, s.Own, {22, 18, 11, 28}); }
void ValuesCItem(Cursor& c, McduState& s) { States(c, s.Own, {3, 19, 14, 23, 8, 27, 9, 15}); }
void ValuesDItem(Cursor& c, McduState& s) { States(c, s.Own, {6, 24}); }
void ArrowStatesItem(Cursor& c, McduState& s) {
  State(c, s.Own.Arrow[0]);
  State(c, s.Own.Arrow[1]);
  State(c, s.Own.Value[25]);
}
void TextStatesItem(Cursor& c, McduState& s) {
  for (DataField& f : s.Own.Text) State(c, f);
}
void TextEnteredItem(Cursor& c, McduState& s) {
  for (DataField& f : s.Own.Text) Entered(c, f);
}
void ListStatesItem(Cursor& c, McduState& s) {
  for (DataField& f : s.Own.List) State(c, f);
}
void ProgValuesItem(Cursor& c, McduState& s) {
  OwnFields& o = s.Own;
  for (int32_t v : {0, 21, 4}) {
    Entered(c, o.Value[v]);
    State(c, o.Value[v]);
  }
  c.F64(o.dCell[1]);   // V0
  c.F64(o.dCell[13]);  // V21
  Entered(c, o.Value[1]);
  State(c, o.Value[1]);
  c.Text(o.szProgIdent, sizeof o.szProgIdent, sizeof o.szProgIdent);
  c.Text(o.szProgIcao, sizeof o.szProgIcao, sizeof o.szProgIcao);
}
void ListBufferItem(Cursor& c, McduState& s) { c.Bytes(s.Own.ListBuffer, sizeof s.Own.ListBuffer); }
void RevisionWordsItem(Cursor& c, McduState& s) {
  c.I32(s.Page.lRevWptId);
  c.I32(s.Page.lHoldWord);
  c.I32(s.Page.lTransAlt);
  c.I32(s.Page.iNoWpt, -1, planner_traits::kListSlots - 1);  // an element of the revised plan
}
void PositionItem(Cursor& c, McduState& s) {
  c.F64(s.Own.dLatitude);
  c.F64(s.Own.dLongitude);
  c.Check(fmgs::StatePositionOk(s.Own.dLatitude, s.Own.dLongitude));
}
void CellsAItem(Cursor& c, McduState& s) {
  for (int32_t k : {8, 2, 14}) c.F64(s.Own.dCell[k]);
  c.I32(s.Own.lCell12);
  Bearing(c, s.Own.Bearing7);
  Bearing(c, s.Own.Bearing16);
}
void CellsBItem(Cursor& c, McduState& s) {
  for (int32_t k : {9, 4, 11}) c.F64(s.Own.dCell[k]);
  c.I32(s.Own.lCell3);
}
void MessageQueueItem(Cursor& c, McduState& s) {
  for (QueuedMsg& m : s.Queue) {
    c.I32(m.lColour);
    c.I32(m.lNumber);
    c.Text(m.szText, sizeof m.szText, sizeof m.szText);
  }
}
void ScratchpadItem(Cursor& c, McduState& s) {
  c.Text(s.ScratchText, sizeof s.ScratchText, kMsgTextBytes);
  c.Text(s.ScratchMsg, sizeof s.ScratchMsg, kMsgTextBytes);
}
void ScratchSavedItem(Cursor& c, McduState& s) {
  c.Text(s.ScratchMsgSaved, sizeof s.ScratchMsgSaved, kMsgTextBytes);
}
void ScratchWordsItem(Cursor& c, McduState& s) {
  c.I32(s.lQueueNewest, -1, kQueueSize - 1);
  c.I32(s.lScratchLen, 0, kScratchMax);
  c.I32(s.bKeepMsg, 0, 1);
  c.I32(s.bClrArmed, 0, 1);
}
void HeldWordsItem(Cursor& c, McduState& s) {
  c.I32(s.lHeldNewIndex, 0, kHeldParts - 1);
  c.I32(s.lHeldDupIndex, 0, kHeldParts - 1);
  c.I32(s.bNewElemPending, 0, 1);
  c.I32(s.bOverflyPending, 0, 1);
  c.I32(s.lClbDesPending);
}
void ScreenImageItem(Cursor& c, McduState& s) { c.Bytes(&s.Screen, sizeof s.Screen); }
void CurPagesItem(Cursor& c, McduState& s) {
  // Before the first page there is no return page: 0 is written, and
  // page -1 takes none back.
  const int32_t cur = s.Rec.lCurPage;
  int32_t ret = cur >= 0 && cur < Traits::kPages ? s.Pages[cur].lRetPage : 0;
  Page(c, s.Rec.lCurPage);
  Page(c, ret);
  if (c.Unpacks() && !c.Bad() && s.Rec.lCurPage >= 0) s.Pages[s.Rec.lCurPage].lRetPage = ret;
}
void RememberedItem(Cursor& c, McduState& s) {
  Page(c, s.lRememberedPage);
  Page(c, s.lRememberedRet);
}
void PrevPageItem(Cursor& c, McduState& s) { Page(c, s.lPrevPage); }
void ArrowTextsItem(Cursor& c, McduState& s) {
  for (char* a : s.Own.szArrow) c.Text(a, 3, 3);
}
void TextTextsItem(Cursor& c, McduState& s) {
  for (char* t : s.Own.szText) c.Text(t, sizeof s.Own.szText[0], kTextFileBytes);
}
void HeldSetsItem(Cursor& c, McduState& s) {
  for (HeldPart& h : s.HeldDup) Held(c, h);
  for (HeldPart& h : s.HeldNew) Held(c, h);
}
void EmptyTextItem(Cursor& c, McduState& s) { c.Text(s.Own.szEmpty, 1, 1); }
void ArrivalWordsItem(Cursor& c, McduState& s) {
  c.I32(s.lFplnAB);  // 1 the A layout, any other the B layout
  c.I32(s.lSecFplnAB);
  c.I32(s.Page.lActiveFplnPage);
  c.I32(s.lPartsCount, 0, kHeldParts);
  for (int32_t& w : s.Page.lArrival) c.I32(w);
}
void DepartureWordsItem(Cursor& c, McduState& s) {
  for (int32_t& w : s.Page.lDeparture) c.I32(w);
}
void RteListWordsItem(Cursor& c, McduState& s) {
  c.I32(s.Page.lRteListAltn);
  c.I32(s.Page.lAcStatus);
  c.I32(s.Page.lReserved);
}
void MenuPrevPageItem(Cursor& c, McduState& s) { Page(c, s.Page.lMenuPrevPage); }
void NewStoreItem(Cursor& c, McduState& s) { c.I32(s.Page.lNewStore); }

#ifndef FMGS_EDITION_A320
constexpr Item kItems[] = {
    {2, kAlways, kNever, CurFplnItem, nullptr},
    {3, 3, kNever,
     [](Cursor& c, McduState& s) {
       Page(c, s.Rec.lCurPage);
       // the F-PLN page's first element: ND reads it beside the plan's list
       c.I32(s.Rec.lFirstLine, 0, planner_traits::kListSlots - 1);
       c.I32(s.Rec.bDupPending, 0, 1);
     },
     nullptr},
    {4, 2, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Rec.lKeyState, 0, kKeyStates - 1);
       c.F64(s.Rec.dBupTime);
       c.Check(std::isfinite(s.Rec.dBupTime));
     },
     [](McduState& s) {
       s.Rec.lKeyState = 1;
       s.Rec.dBupTime = 0.0;
     }},
    {5, kAlways, kNever, ValuesAItem, nullptr},
    {6, 2, kNever, ValuesBItem, nullptr},
    {7, kAlways, kNever, ValuesCItem, nullptr},
    {8, 2, kNever, ValuesDItem,
     [](McduState& s) {
       s.Own.Value[6].lState = s.Own.Value[3].lState;
       s.Own.Value[24].lState = s.Own.Value[19].lState;
     }},
    {9, kAlways, kNever, ArrowStatesItem, nullptr},
    {10, kAlways, kNever, TextStatesItem, nullptr},
    {11, kAlways, kNever, TextEnteredItem, nullptr},
    {12, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       for (int32_t k = 0; k < 15; ++k) State(c, s.Own.Prompt[k]);
     },
     nullptr},
    {13, 4.101, kNever, [](Cursor& c, McduState& s) { State(c, s.Own.Prompt[15]); }, nullptr},
    {14, 4.102, kNever,
     [](Cursor& c, McduState& s) {
       State(c, s.Own.Prompt[16]);
       State(c, s.Own.Prompt[17]);
     },
     nullptr},
    {15, kAlways, kNever, ListStatesItem, nullptr},
    {16, 3, kNever, ProgValuesItem, nullptr},
    {17, kAlways, kNever, ListBufferItem, nullptr},
    {18, 2, kNever, [](Cursor& c, McduState& s) { c.I32(s.lSavedKeyState, 0, kKeyStates - 1); }, nullptr},
    {19, kAlways, kNever, RevisionWordsItem, nullptr},
    {20, kAlways, kNever, PositionItem, nullptr},
    {21, 2, kNever, CellsAItem, nullptr},
    {22, kAlways, kNever, CellsBItem, nullptr},
    {23, kAlways, kNever, MessageQueueItem, nullptr},
    {24, kAlways, kNever, ScratchpadItem, nullptr},
    {25, 2, kNever, ScratchSavedItem,
     [](McduState& s) { std::memset(s.ScratchMsgSaved, 0, sizeof s.ScratchMsgSaved); }},
    {26, kAlways, kNever, ScratchWordsItem, nullptr},
    {27, kAlways, 3, [](Cursor& c, McduState& s) { c.I32(s.Rec.bDupPending, 0, 1); }, nullptr},
    {28, kAlways, kNever, HeldWordsItem, nullptr},
    {29, kAlways, kNever, ScreenImageItem, nullptr},
    {30, kAlways, kNever, CurPagesItem, nullptr},
    {31, kAlways, kNever, RememberedItem, nullptr},
    {32, 4.103, kNever, PrevPageItem, nullptr},
    {33, kAlways, kNever, ArrowTextsItem, nullptr},
    {34, kAlways, kNever, TextTextsItem, nullptr},
    {35, kAlways, kNever, HeldSetsItem, nullptr},
    {36, kAlways, kNever, EmptyTextItem, nullptr},
    {37, kAlways, kNever, ArrivalWordsItem, nullptr},
    {38, kAlways, kNever, nullptr, nullptr},  // the VIAS block: the host's table service
    {39, kAlways, kNever, DepartureWordsItem, nullptr},
    {40, kAlways, 3,
     [](Cursor& c, McduState&) {
       int32_t dropped = 0;
       c.I32(dropped);
     },
     nullptr},
    {41, kAlways, kNever, RteListWordsItem, nullptr},
    {42, 2, kNever, MenuPrevPageItem, nullptr},
    {43, 3, kNever, [](Cursor& c, McduState& s) { c.I32(s.Page.lMenuTimer); }, nullptr},
    {44, kAlways, kNever, NewStoreItem, nullptr},
    {45, kAlways, 3,
     [](Cursor& c, McduState&) {
       int32_t dropped[2] = {};
       c.I32(dropped[0]);
       c.I32(dropped[1]);
     },
     nullptr},
    {46, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Page.lPosMonitor);
       c.F64(s.Page.dGpsMonitor);
       c.F64(s.Page.dIrsDetail);
       c.I32(s.Page.lIrsDetail);
       c.I32(s.Page.lNewRunway);
     },
     nullptr},
    {47, 4.1, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Page.bPerfToPending, 0, 1);
       c.I32(s.Page.bSecPerfToPending, 0, 1);
     },
     [](McduState& s) {
       s.Page.bPerfToPending = 0;
       s.Page.bSecPerfToPending = 0;
     }},
    {48, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Page.lProgWord);
       c.F64(s.Page.dProg[0]);
       c.F64(s.Page.dProg[1]);
       c.I32(s.Page.lProgFlag);
       c.I32(s.Page.lEtpWord, 0, kEtpAirports - 1);  // the airport line an entry goes to
     },
     nullptr},
};
#else
// The A320 file (3.205). The items of the A330/A340 file less the NAV B/UP,
// key-state, MCDU MENU timer, IRS, EQUI-TIME POINT and derated take-off
// words; items keep their A330/A340 numbers. Older files are read through
// the gates 2.1 (where the A330/A340 file has 2), 3 (as there) and 3.2 (its
// 4.1xx items and the BFO flags); a file before 2.02 begins at item 2.
//   offset size  item
//        0    8  1  version
//        8    4  2  lCurFpln
//       12   12  3  lCurPage, lFirstLine, lDupNamesPending
//       24   48  5  lState of V26 V20 V13 V7 V17 V5 V16 V30 V29 V10 V12 V2
//       72   16  6  lState of V22 V18 V11 V28
//       88   32  7  lState of V3 V19 V14 V23 V8 V27 V9 V15
//      120    8  8  lState of V6 V24
//      128   12  9  lState of arrows 0, 1 and V25
//      140   28 10  lState of texts 0..6
//      168   28 11  lEntered of texts 0..6
//      196   72 12  lState of prompts 0..17
//      268   36 15  lState of lists 0..8
//      304   59 16  V0, V21, V4 words, V0 and V21 values, V1 words, PROG ident
//      363  432 17  McduListBuffer
//      795   16 19  lRevWptId, HOLD word, lTransAlt, iNoWpt
//      811   16 20  latitude, longitude cells
//      ...          (as the A330/A340 file from item 21 on, without 43, 47, the
//                    IRS words of 46 and the ETP word of 48)
//   2596+n    8 49  the RAD NAV BFO flags of both ADFs
//   2604+n        end
// Gates of the older A320 files: 2.1, 3 and 3.2 (files before 2.02 carry
// no version and read as 2.01).
constexpr double kGate21 = 2.1, kGate3 = 3.0, kGate32 = 3.2;
constexpr Item kItems[] = {
    {2, kAlways, kNever, CurFplnItem, nullptr},
    {3, kGate3, kNever,
     [](Cursor& c, McduState& s) {
       Page(c, s.Rec.lCurPage);
       // the F-PLN page's first element: ND reads it beside the plan's list
       c.I32(s.Rec.lFirstLine, 0, planner_traits::kListSlots - 1);
       c.I32(s.Rec.lDupNamesPending, 0, 1);
     },
     nullptr},
    {5, kAlways, kNever, ValuesAItem, nullptr},
    {6, kGate21, kNever, ValuesBItem, nullptr},
    {7, kAlways, kNever, ValuesCItem, nullptr},
    {8, kGate21, kNever, ValuesDItem,
     [](McduState& s) {
       s.Own.Value[6].lState = s.Own.Value[3].lState;
       s.Own.Value[24].lState = s.Own.Value[19].lState;
     }},
    {9, kAlways, kNever, ArrowStatesItem, nullptr},
    {10, kAlways, kNever, TextStatesItem, nullptr},
    {11, kAlways, kNever, TextEnteredItem, nullptr},
    {12, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       for (int32_t k = 0; k < 15; ++k) State(c, s.Own.Prompt[k]);
     },
     nullptr},
    {13, kGate32, kNever,
     [](Cursor& c, McduState& s) {
       for (int32_t k = 15; k < 18; ++k) State(c, s.Own.Prompt[k]);
     },
     nullptr},
    {15, kAlways, kNever, ListStatesItem, nullptr},
    {16, kGate3, kNever, ProgValuesItem, nullptr},
    {17, kAlways, kNever, ListBufferItem, nullptr},
    {19, kAlways, kNever, RevisionWordsItem, nullptr},
    {20, kAlways, kNever, PositionItem, nullptr},
    {21, kGate21, kNever, CellsAItem, nullptr},
    {22, kAlways, kNever, CellsBItem, nullptr},
    {23, kAlways, kNever, MessageQueueItem, nullptr},
    {24, kAlways, kNever, ScratchpadItem, nullptr},
    {25, kGate21, kNever, ScratchSavedItem,
     [](McduState& s) { std::memset(s.ScratchMsgSaved, 0, sizeof s.ScratchMsgSaved); }},
    {26, kAlways, kNever, ScratchWordsItem, nullptr},
    {27, kAlways, kGate3, [](Cursor& c, McduState& s) { c.I32(s.Rec.lDupNamesPending, 0, 1); }, nullptr},
    {28, kAlways, kNever, HeldWordsItem, nullptr},
    {29, kAlways, kNever, ScreenImageItem, nullptr},
    {30, kAlways, kNever, CurPagesItem, nullptr},
    {31, kAlways, kNever, RememberedItem, nullptr},
    {32, kGate32, kNever, PrevPageItem, nullptr},
    {33, kAlways, kNever, ArrowTextsItem, nullptr},
    {34, kAlways, kNever, TextTextsItem, nullptr},
    {35, kAlways, kNever, HeldSetsItem, nullptr},
    {36, kAlways, kNever, EmptyTextItem, nullptr},
    {37, kAlways, kNever, ArrivalWordsItem, nullptr},
    {38, kAlways, kNever, nullptr, nullptr},  // the VIAS block: the host's table service
    {39, kAlways, kNever, DepartureWordsItem, nullptr},
    {40, kAlways, kGate3,
     [](Cursor& c, McduState&) {
       int32_t dropped = 0;
       c.I32(dropped);
     },
     nullptr},
    {41, kAlways, kNever, RteListWordsItem, nullptr},
    {42, kGate21, kNever, MenuPrevPageItem, nullptr},
    {44, kAlways, kNever, NewStoreItem, nullptr},
    {45, kAlways, kGate3,
     [](Cursor& c, McduState&) {
       int32_t dropped[2] = {};
       c.I32(dropped[0]);
       c.I32(dropped[1]);
     },
     nullptr},
    {46, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Page.lPosMonitor);
       c.F64(s.Page.dGpsMonitor);
       c.I32(s.Page.lNewRunway);
     },
     nullptr},
    {48, kAlways, kNever,
     [](Cursor& c, McduState& s) {
       c.I32(s.Page.lProgWord);
       c.F64(s.Page.dProg[0]);
       c.F64(s.Page.dProg[1]);
       c.I32(s.Page.lProgFlag);
     },
     nullptr},
    {49, kGate32, kNever,  // RAD NAV: the BFO prompt of each ADF
     [](Cursor& c, McduState& s) {
       for (int32_t& b : s.lAdfBfo) c.I32(b, 0, 1);
     },
     nullptr},
};
#endif
constexpr int32_t kViaItem = 38;
constexpr int32_t kMaxItemBytes = 672;  // the largest item, McduScreen

bool Holds(const Item& it, double v) { return v >= it.dFrom && v < it.dBelow; }

int32_t ItemSize(const Item& it, McduState& s) {
  Cursor c(Mode::kSize, nullptr);
  it.Transfer(c, s);
  return c.Size();
}

// The saved items of `from` copied into `to` through a 5.0 image: the same
// routines that write the file carry the restore's copy and its result.
void CopyItems(McduState& from, McduState& to) {
  for (const Item& it : kItems) {
    if (!it.Transfer || !Holds(it, kStateVersion)) continue;
    uint8_t bytes[kMaxItemBytes];
    Cursor out(Mode::kPack, bytes);
    it.Transfer(out, from);
    Cursor in(Mode::kUnpack, bytes);
    it.Transfer(in, to);
  }
  to.Page.Vias = from.Page.Vias;
}

int32_t Refuse(const McduState& s, const char* format, int32_t lValue) {
  Fmgs00NewsSend(s.lMcduModule, ERR_STATE_FILE, format, static_cast<int>(lValue));
  return ERR_STATE_FILE;
}

// Reads every item of the open file into `to`, counting the bytes taken:
// 0, or 2004 after one line.
int32_t ReadItems(McduState& to, int64_t* taken) {
  const int32_t module = to.lMcduModule;
  uint8_t bytes[kMaxItemBytes];
  *taken = 8;
  if (Fmgs00SaveLoad(SL_READ, module, bytes, 8)) return ERR_STATE_FILE;  // the host's line
  double version;
  Cursor vc(Mode::kUnpack, bytes);
  vc.F64(version);
#ifndef FMGS_EDITION_A320
  if (!std::isfinite(version) || version < 1.0 || version > kStateVersion)
    return Refuse(to, "MCDU state file refused: version not readable (item %d).\n", 1);
#else
  // A file before 2.02 has no version: it starts with its first item.
  if (std::isfinite(version) && version < kFirstVersioned) {
    if (Fmgs00SaveLoad(SL_REWIND, module, nullptr, 0)) return ERR_STATE_FILE;
    version = kUnversioned;
    *taken = 0;
  }
  if (!std::isfinite(version) || version > kStateVersion)
    return Refuse(to, "MCDU state file refused: version not readable (item %d).\n", 1);
#endif
  for (const Item& it : kItems) {
    if (!Holds(it, version)) {
      if (it.Absent) it.Absent(to);
      continue;
    }
    if (it.lNumber == kViaItem) {
      void* block = nullptr;
      int32_t size = 0;
      if (Fmgs00SaveLoadTab(SL_READ, module, &block, &size)) return ERR_STATE_FILE;
      std::unique_ptr<void, decltype(&std::free)> owned(block, &std::free);
      if (size < 0 || size % kViaItemBytes != 0)
        return Refuse(to, "MCDU state file refused: item %d is not whole vias.\n", it.lNumber);
      std::vector<uint8_t> vias(static_cast<const uint8_t*>(block),
                                static_cast<const uint8_t*>(block) + size);
      for (int32_t k = 0; k < size; k += kViaItemBytes) vias[k + 7] = '\0';  // ident terminated
      to.Page.Vias = std::move(vias);
      *taken += 4 + size;
      continue;
    }
    const int32_t size = ItemSize(it, to);
    if (Fmgs00SaveLoad(SL_READ, module, bytes, size)) return ERR_STATE_FILE;
    *taken += size;
    Cursor c(Mode::kUnpack, bytes);
    it.Transfer(c, to);
    if (c.Bad()) return Refuse(to, "MCDU state file refused: item %d holds a value out of range.\n", it.lNumber);
  }
  return 0;
}

// The ARRIVAL / VIAS and DEPARTURES words index PLANNER's procedure lists
// and the VIAS block: the list modes are 0 or 1, the first-line words lie
// within a list (no airport lists this many procedures), the VIAS first line
// within the block read, and each via's index within PLANNER's list. Empty
// when every word is good, else the word at fault.
constexpr int32_t kMaxProcItems = 1000;

std::string PageWordsFault(const McduState& s) {
  fmgs::StateCheck c;
  const int32_t* a = s.Page.lArrival;
  const int32_t* d = s.Page.lDeparture;
  c.Word(a[0], 0, 1, "ARRIVAL list mode");
  for (int32_t k = 1; k < 4; ++k) c.Word(a[k], 0, kMaxProcItems - 1, "ARRIVAL first line");
  const int32_t vias = static_cast<int32_t>(s.Page.Vias.size() / kViaItemBytes);
  c.Word(vias, 0, kMaxProcItems, "VIAS count");
  c.Word(a[4], 0, vias > 0 ? vias - 1 : 0, "VIAS first line");
  for (int32_t k = 0; k < vias && c.Ok(); ++k) {
    int32_t full = 0;
    std::memcpy(&full, s.Page.Vias.data() + k * kViaItemBytes + 8, sizeof full);
    c.Word(full, 0, kMaxProcItems - 1, "VIAS list index");
  }
  c.Word(d[0], 0, 1, "DEPARTURES list mode");
  for (int32_t k = 1; k < 4; ++k) c.Word(d[k], 0, kMaxProcItems - 1, "DEPARTURES first line");
  c.Word(s.Page.lIrsDetail, 0, 3, "IRS number");
  return c.Why();
}

#ifndef FMGS_EDITION_A320
// The saved MCDU MENU timer index names a slot of the run that saved: the
// count-down running now is freed, and a restored menu gets a new one and
// its lamps.
void RestartMenuTimer(McduState& s, int32_t lOwned) {
  if (lOwned >= 0) Fmgs00ExeTimer(TIMER_FREE, lOwned, 0, 0, nullptr);
  s.Page.lMenuTimer = -1;
  const bool menu = s.Rec.lCurPage == PAGE_MCDU_MENU;
  if (menu) s.Page.lMenuTimer = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, kMenuTimeoutS, 0, TimeOutMcduMenu);
  // The lamps are not in the file: they follow the page brought back, off
  // on MCDU MENU and on elsewhere, as the menu's entry and leave set them.
  SetLamp(s, MCDU_LAMP_1002, !menu);
  SetLamp(s, MCDU_LAMP_1003, !menu);
}
#else
// The A320 file holds no count-down: the one running goes on. Its menu
// leaves the lamps alone.
void RestartMenuTimer(McduState&, int32_t) {}
#endif

}  // namespace

int32_t SaveMcduAs(McduState& s, double dVersion) {
  const int32_t module = s.lMcduModule;
  if (Fmgs00SaveLoad(SL_OPEN_WRITE, module, nullptr, 0)) return ERR_STATE_FILE;
  uint8_t bytes[kMaxItemBytes];
  Cursor vc(Mode::kPack, bytes);
  vc.F64(dVersion);
  // A failed item is reported by the host service; the later ones are
  // still written. The first failure is the result.
  int32_t r = 0;
  if (dVersion >= kFirstVersioned) r = Fmgs00SaveLoad(SL_WRITE, module, bytes, 8);
  for (const Item& it : kItems) {
    if (!Holds(it, dVersion)) continue;
    int32_t w;
    if (it.lNumber == kViaItem) {
      void* block = s.Page.Vias.data();
      int32_t size = static_cast<int32_t>(s.Page.Vias.size());
      w = Fmgs00SaveLoadTab(SL_WRITE, module, &block, &size);
    } else {
      Cursor c(Mode::kPack, bytes);
      it.Transfer(c, s);
      w = Fmgs00SaveLoad(SL_WRITE, module, bytes, c.Size());
    }
    if (!r) r = w;
  }
  Fmgs00SaveLoad(SL_CLOSE_WRITE, module, nullptr, 0);
  return r;
}

int32_t SaveMcdu(McduState& s) { return SaveMcduAs(s, kStateVersion); }

int32_t RestoreMcdu(McduState& s) {
  const int32_t module = s.lMcduModule;
  if (Fmgs00SaveLoad(SL_OPEN_READ, module, nullptr, 0)) return 0;  // a missing file changes nothing
  auto staged = std::make_unique<McduState>();
  staged->lMcduModule = module;
  CopyItems(s, *staged);
  int64_t taken = 0;
  int32_t r = ReadItems(*staged, &taken);
  int32_t size = 0;
  if (!r && Fmgs00SaveLoad(SL_SIZE, module, &size, sizeof size) == 0 && size > taken)
    r = Refuse(s, "MCDU state file refused: %d bytes after the last item.\n",
               static_cast<int32_t>(size - taken));
  Fmgs00SaveLoad(SL_CLOSE_READ, module, nullptr, 0);
  if (r) return r;
  // the page words are checked together, once every item is in
  const std::string fault = PageWordsFault(*staged);
  if (!fault.empty()) {
    Fmgs00NewsSend(module, ERR_STATE_FILE, "MCDU state file refused: %s.\n", fault.c_str());
    return ERR_STATE_FILE;
  }
  const int32_t owned = s.Page.lMenuTimer;
  CopyItems(*staged, s);
  RestartMenuTimer(s, owned);
  return 0;
}

#ifndef FMGS_EDITION_A320
int32_t TimeOutMcduMenu(int32_t) {
  McduState& s = State();
  s.Page.lMenuTimer = -1;
  if (s.Rec.lCurPage != PAGE_MCDU_MENU) return 0;
  // The menu's return page: in NAV B/UP the back-up page it was called
  // from, not the FM page remembered before NAV B/UP was chosen.
  int32_t back = s.Pages[PAGE_MCDU_MENU].lRetPage;
  if (back < 0 || back == PAGE_MCDU_MENU) back = s.Page.lMenuPrevPage;
  if (back < 0) return 0;
  // The host runs timers outside the MCDU's cycle: the page is sent here.
  const int32_t r = ChangePage(back);
  if (r == 0) RedrawPage();
  return r;
}

#else
int32_t TimeOutMcduMenu(int32_t) { return 0; }
#endif

}  // namespace mcdu
