// RAD NAV and SELECTED NAVAIDS. RAD NAV's values are RADIONAV's descriptors
// (its handlers take the entries); the page itself only offers the ADF BFO
// prompts. SELECTED NAVAIDS lists the navaids tuned for this MCDU's FM side,
// opens the NAVAID page of one, toggles the GPS and keeps RADIONAV's list of
// deselected navaids through DATABASE's six deselection descriptors.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/fmgsrun.h"
#include "mcdu/handlers.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr int32_t kSlot6L = 5, kSlot6R = 11, kSlot1R = 6;
// These are the positions of the two kNavText rows at the end of kRadNav and have to follow if
// rows are inserted before them.
constexpr int32_t kBfoField[2] = {13, 14};
constexpr int32_t kNavaidPage = PAGE_NAVAID_ILS;  // the NAVAID display page of DATA
constexpr int32_t kDeselMax = 6;
// FillSelNavaids puts eight list rows first, so deselection line i is page field 8 + i.
constexpr int32_t kDeselFirstField = 8;
constexpr int32_t kIlsClass = 1;                  // SelNavIcao's class of an ILS
constexpr double kAirborneRadioAltFt = 400.0;

// A row's position is its page field number, which the key table in FillRadNav and kBfoField refer
// to. The 0 or 1 in the ADF rows names the page procedure, so an ADF1 entry refreshes the ADF1
// prompt and an ADF2 entry the ADF2 one.
constexpr NavRow kRadNav[] = {
    {3, 1, 1, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3", kNavRadio, RNF_VOR1_IDENT},
    {3, 5, 1, MCDU_CYAN, -1, "/###.##", kNavRadio, RNF_VOR1_FREQ},
    {3, 20, 1, MCDU_CYAN, -1, "/####", kNavRadio, RNF_VOR2_IDENT},
    {3, 14, 1, MCDU_CYAN, -1, "###.##", kNavRadio, RNF_VOR2_FREQ},
    {5, 1, 1, MCDU_CYAN, -1, "@@@", kNavRadio, RNF_VOR1_CRS},
    {5, 22, 1, MCDU_CYAN, -1, "@@@", kNavRadio, RNF_VOR2_CRS},
    {7, 1, 1, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3", kNavRadio, RNF_ILS_IDENT},
    {7, 5, 1, MCDU_CYAN, -1, "/###.##", kNavRadio, RNF_ILS_FREQ},
    {9, 1, 1, MCDU_CYAN, -1, "####", kNavRadio, RNF_ILS_CRS},
    {11, 1, 1, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3", kNavRadio, RNF_ADF1_IDENT},
    {11, 5, 1, MCDU_CYAN, 0, "/####.#", kNavRadio, RNF_ADF1_FREQ},
    {11, 20, 1, MCDU_CYAN, 1, "/####", kNavRadio, RNF_ADF2_IDENT},
    {11, 14, 1, MCDU_CYAN, 1, "####.#", kNavRadio, RNF_ADF2_FREQ},
    {13, 1, 2, MCDU_CYAN, -1, "#########", kNavText, 0},
    {13, 16, 2, MCDU_CYAN, -1, "#########", kNavText, 1},
};
static_assert(std::size(kRadNav) == 15);

// An index other than 1 falls back to side 0, so the result can always index a two-sided array.
int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }

// An ADF is tuned once its ident or frequency descriptor has been entered
// (on the A320: shows a value).
bool AdfTuned(const McduState& s, int32_t adf) {
  const SRadioNav* rn = s.links.pRadioNav;
  if (!rn) return false;
  // The reads of id + 1 below take the frequency to be the descriptor right after the ident, so
  // each pair has to stay adjacent in the RNF numbering.
  const int32_t id = adf == 0 ? RNF_ADF1_IDENT : RNF_ADF2_IDENT;
  const DataField* f = rn->df[Side(s)];
#ifdef FMGS_EDITION_A320
  return f[id].lState == FIELD_VALUE || f[id + 1].lState == FIELD_VALUE;
#else
  return f[id].lEntered == 1 || f[id + 1].lEntered == 1;
#endif
}

// The BFO flag of an ADF: RADIONAV's, or the MCDU's own on the A320.
int32_t& AdfBfo(McduState& s, SRadioNav& rn, int32_t adf) {
#ifdef FMGS_EDITION_A320
  (void)rn;
  return s.lAdfBfo[adf];
#else
  (void)s;
  return rn.lAdfBfo[adf];
#endif
}

// Works out state and arrow of both BFO prompts but draws nothing; SetBfo and MajRadNav follow it
// with DispField for the ADF concerned.
void DispRadNav(McduState& s) {
  SRadioNav* rn = s.links.pRadioNav;
  if (!rn) return;
  for (int32_t adf = 0; adf < 2; ++adf) {
    DataField& f = s.Own.Text[adf];
    if (!AdfTuned(s, adf)) {
      // A flag of 1 means BFO is on offer. Resetting it while the ADF is untuned makes the prompt
      // start as an offer again at the next tuning.
      AdfBfo(s, *rn, adf) = 1;
      f.lState = FIELD_BLANK;
      continue;
    }
    f.lState = FIELD_VALUE;
    // The label itself was written by InitRadNav; one character of it is replaced here. Both
    // labels are nine characters, with a blank kept at index 0 for ADF1 and at index 8 for ADF2,
    // the outer edge of each.
    char* t = s.Own.szText[adf];
    const char mark = AdfBfo(s, *rn, adf) == 1 ? static_cast<char>(adf == 0 ? MCDU_GLYPH_LEFT : MCDU_GLYPH_RIGHT) : ' ';
    if (adf == 0) t[0] = mark;
    else t[8] = mark;
  }
}

// LSK (BFO selected) or CLR (BFO offered again) at 6L / 6R.
int32_t SetBfo(int32_t slot, bool bOffer) {
  McduState& s = State();
  SRadioNav* rn = s.links.pRadioNav;
  // A slot that is not a BFO key gives -1, kept apart from a refusal because LskRadNav and
  // ClrRadNav answer it differently.
  const int32_t adf = slot == kSlot6L ? 0 : slot == kSlot6R ? 1 : -1;
  if (adf < 0) return -1;
  // A request for the state already in force is refused: the first LSK takes the flag from 1 to 0,
  // a second finds 0 and is refused until CLR sets it back to 1.
  if (!rn || !AdfTuned(s, adf) || AdfBfo(s, *rn, adf) == (bOffer ? 1 : 0)) return kResEntryRefused;
  AdfBfo(s, *rn, adf) = bOffer ? 1 : 0;
  DispRadNav(s);
  DispField(kBfoField[adf], 1);
  return 0;
}

}  // namespace

void FillRadNav(const Catalog& cat) {
  BindNavRows(PAGE_RADIO_NAV, kRadNav, cat);
  // Each row is slot, action type, field. Type 12 stands on the ident and frequency pairs and
  // names the ident's field, type 1 on the single course fields. Slots 5 and 11 have no row
  // because LskRadNav and ClrRadNav act on them.
  constexpr KeyRow keys[] = {{0, 12, 0}, {1, 1, 4}, {2, 12, 6}, {3, 1, 8}, {4, 12, 9},
                             {6, 12, 2}, {7, 1, 5}, {10, 12, 11}};
  BindNavKeys(PAGE_RADIO_NAV, keys);
  // The third argument, 1 or 2, tells MajRadNav which ADF was entered.
  SetPageProc(PAGE_RADIO_NAV, 0, 1, MajRadNav);
  SetPageProc(PAGE_RADIO_NAV, 1, 2, MajRadNav);
}

// The labels have to be in place before DispRadNav, which puts its arrow into them; the other way
// round the arrow would be overwritten.
int32_t InitRadNav(int32_t) {
  McduState& s = State();
  SetOwnText(s, 0, " ADF1 BFO");
  SetOwnText(s, 1, "ADF2 BFO ");
  DispRadNav(s);
  return -1;
}

int32_t LskRadNav(int32_t slot) {
  const int32_t r = SetBfo(slot, false);
  return r == -1 ? kResEntryRefused : r;
}

// CLR on a slot other than 6L or 6R is answered with kResNormalClear rather than a refusal, so the
// page's ordinary fields can still be cleared.
int32_t ClrRadNav(int32_t slot) {
  const int32_t r = SetBfo(slot, true);
  return r == -1 ? kResNormalClear : r;
}

// Both prompts are recomputed, but just the one whose ADF changed is redrawn: 1 for ADF1, anything
// else for ADF2.
int32_t MajRadNav(int32_t v) {
  McduState& s = State();
  DispRadNav(s);
  DispField(v == 1 ? kBfoField[0] : kBfoField[1], 1);
  return -1;
}

// ---- SELECTED NAVAIDS ----

namespace {

struct TypeText {
  int32_t lType;
  const char* szText;
};
// All texts are padded to nine characters, so AUTO or MAN begins in the same column whatever the
// type.
constexpr TypeText kVorTypes[] = {{RADNAV_VOR, "VOR      "},     {RADNAV_VOR_DME, "VOR/DME  "},
                                  {RADNAV_VORTAC, "VOR/TAC  "},  {RADNAV_DME, "DME      "},
                                  {RADNAV_TACAN, "TAC      "}};

// At most n bytes of a text into out (cap bytes), terminated.
void Terminated(char* out, size_t cap, const char* in, size_t n) {
  // The length is limited by the source's n and by cap - 1, so a source that fills its array
  // without a terminator is read no further than its end. An 8-byte buffer takes at most 7
  // characters. cap must be at least 1, or cap - 1 wraps.
  const size_t len = strnlen(in, n < cap - 1 ? n : cap - 1);
  std::memcpy(out, in, len);
  out[len] = '\0';
}
template <size_t N>
void Terminated(char (&out)[N], const char* in, size_t n) {
  // Takes the capacity from the array type; a destination known just by pointer, such as a
  // descriptor's pValue, needs the form with an explicit cap.
  Terminated(out, N, in, n);
}
// DATABASE's deselection texts: four characters and the terminator.
constexpr size_t kDeselTextBytes = 5;

// The left part of list line k cleared: the deselection column on the
// right is the descriptors' own.
void ClearLeft(McduState& s, int32_t k) {
  constexpr int32_t kLeftColumns = 18;
  char* line = s.Own.ListBuffer[k];
  // A list line holds kColumns characters followed by kColumns colours. Both halves are zeroed,
  // then the first 18 columns get white spaces; the deselection fields start at column 20.
  std::memset(line, 0, 2 * kColumns);
  std::memset(line, ' ', kLeftColumns);
  std::memset(line + kColumns, MCDU_WHITE, kLeftColumns);
}

// Navaid entry b on list lines a and a+1: its type, then its ident and
// frequency. Answers the column after the type text.
int32_t DispSelVOR(McduState& s, int32_t a, RadNavTuned& e) {
  const char* type = nullptr;
  for (const TypeText& t : kVorTypes)
    if (t.lType == e.lType) type = t.szText;
  if (!type) {
    Fmgs00DebugSend(s.lMcduModule, "DispSelVOR with pSRadioNav->NavAid[ iNoVOR ].lType = %d\n", e.lType);
    // The fallback type is written back to RADIONAV's entry, so the next draw finds a known type
    // and ShowTuned passes the same one to DATABASE.
    e.lType = RADNAV_VOR;
    type = kVorTypes[0].szText;
  }
  int32_t col = 1;
  SetLigText(a, &col, MCDU_WHITE, 1, type);
  const int32_t after = col;
  char ident[8], text[16];
  Terminated(ident, e.szIdent, sizeof e.szIdent);
  // The bracket and at most seven ident characters fill columns 0..7, which leaves column 8 free
  // for the frequency.
  std::snprintf(text, sizeof text, "<%s", ident);
  col = 0;
  SetLigText(a + 1, &col, MCDU_CYAN, 2, text);
  std::snprintf(text, sizeof text, "%3.2f", e.dFreq);
  col = 8;
  SetLigText(a + 1, &col, MCDU_GREEN, 1, text);
  return after;
}

// Edition words of SELECTED NAVAIDS: the A320 shows this side's VOR while
// it is tuned (its entries have no display word) and navaids 4 and 5 on the
// ground too.
using mcdu_traits::kVorDisplayWord, mcdu_traits::kNavaidsOnGround;

// Either condition is enough, so without a flight model the phase decides alone. Exactly 400 ft
// during take-off does not count yet.
bool Airborne(const McduState& s) {
  return (s.links.pModelAv && s.links.pModelAv->dRadioAlt > kAirborneRadioAltFt) || Phase(s) > PHASE_TAKE_OFF;
}

// Clamps the stored count to 0..6 (-1 gives 0, 9 gives 6) so that callers can use it as an array
// bound.
int32_t NbDesel(const SRadioNav& rn) {
  return rn.lNbDeselNavaids < 0 ? 0 : rn.lNbDeselNavaids > kDeselMax ? kDeselMax : rn.lNbDeselNavaids;
}

// The deselection descriptors from line `from` on: the deselected idents
// entered, the first free line brackets with a star, the rest blank.
void SetDeselFields(McduState& s, int32_t from) {
  SDatabase* db = s.links.pDatabase;
  SRadioNav* rn = s.links.pRadioNav;
  if (!db || !rn) return;
  const int32_t n = NbDesel(*rn);
  for (int32_t i = from; i < kDeselMax; ++i) {
    DataField& f = db->dfDeselNavaid[i];
    char* text = static_cast<char*>(f.pValue);
    if (i < n) {
      if (text) Terminated(text, kDeselTextBytes, rn->DeselNavaid[i].szIdent, sizeof rn->DeselNavaid[i].szIdent);
      f.lEntered = 1;
      f.lState = FIELD_VALUE;
    } else if (i == n) {
      if (text) text[0] = '\0';
      f.lEntered = 0;
      f.lState = FIELD_BRACKETS_STAR;
    } else {
      f.lState = FIELD_BLANK;
    }
  }
}

// Opens the NAVAID page of a navaid: 0, or 1014 when DATABASE has none.
int32_t ShowNavaid(McduState& s, int32_t lType, const char* szIdent, size_t nIdent, const char* szIcao,
                   size_t nIcao) {
  SDatabase* db = s.links.pDatabase;
  if (!db || !db->SelNavIcao) return kResEntryRefused;
  char ident[8], icao[4];
  Terminated(ident, szIdent, nIdent);
  Terminated(icao, szIcao, nIcao);
  // DATABASE makes its selection before the page changes, so a navaid it does not find leaves the
  // pilot on the current page.
  if (db->SelNavIcao(lType, ident, icao) == kResNotFound) return kResEntryRefused;
  // The redraw depends on the page change being accepted; the key press itself is answered with 0
  // either way.
  if (ChangePage(kNavaidPage) == 0) RedrawPage();
  return 0;
}

int32_t ShowTuned(McduState& s, RadNavTuned& e) {
  if (e.lValid == 0) return kResEntryRefused;
  return ShowNavaid(s, e.lType, e.szIdent, sizeof e.szIdent, e.szIcao, sizeof e.szIcao);
}

// GPS PRIMARY and GPS PRIMARY LOST swapped on one MCDU's queue.
void SwapGpsMessages(int32_t (*aff)(int32_t, int32_t, int32_t, const char*, int32_t),
                     int32_t (*eff)(int32_t, const char*, int32_t), bool bPrimary) {
  // The two functions come in as pointers so that the same swap serves this MCDU and the other
  // one. If either is absent nothing is done, which avoids adding one message without removing its
  // opposite.
  if (!aff || !eff) return;
  const int32_t shown = bPrimary ? MCDU_MSG_GPS_PRIMARY : MCDU_MSG_GPS_PRIMARY_LOST;
  const int32_t gone = bPrimary ? MCDU_MSG_GPS_PRIMARY_LOST : MCDU_MSG_GPS_PRIMARY;
  aff(MSG_QUEUE, bPrimary ? MCDU_WHITE : MCDU_AMBER, shown, "", 1);
  eff(gone, "", 1);
}

int32_t ToggleGps(McduState& s) {
  SRadioNav* rn = s.links.pRadioNav;
  if (!rn || HostGps(s) == 0) return kResEntryRefused;
  // Any value other than 1 counts as deselected, so the first toggle from such a value selects the
  // GPS.
  rn->lGpsPrimary = rn->lGpsPrimary == 1 ? 0 : 1;
  const bool primary = rn->lGpsPrimary == 1;
  // SELECT is padded to the eight characters of DESELECT so that no old letters remain; field 14
  // is the row bound to this text.
  SetOwnText(s, 0, primary ? "DESELECT" : "SELECT  ");
  DispField(14, 1);
  // The selection has already changed here. The messages on both MCDUs and the ND are posted just
  // when HostGps gives 2 and the position is valid.
  if (HostGps(s) == 2 && PositionValid(s)) {
    SwapGpsMessages(AffMessageTexte, EffMessage, primary);
    if (s.bOtherMcdu == 1 && s.links.pOtherMcdu)
      SwapGpsMessages(s.links.pOtherMcdu->AffMessageTexte, s.links.pOtherMcdu->EffMessage, primary);
    if (s.links.pNd && s.links.pNd->NdMsgPosted)
      s.links.pNd->NdMsgPosted(primary ? MCDU_MSG_GPS_PRIMARY : MCDU_MSG_GPS_PRIMARY_LOST);
  }
  return 0;
}

}  // namespace

void FillSelNavaids(const Catalog& cat) {
  // The order fixes the field numbers: 0..7 list lines, 8..13 deselection fields, 14 the GPS text,
  // 15 the GPS prompt. ToggleGps and kDeselFirstField rely on it.
  NavRow rows[16] = {};
  for (int32_t k = 0; k < 8; ++k) rows[k] = NavRow{2 + k, 1, 1, MCDU_WHITE, -1, nullptr, kNavList, k};
  for (int32_t k = 0; k < kDeselMax; ++k)
    rows[8 + k] = NavRow{3 + 2 * k, 20, 2, MCDU_CYAN, 0, "\xA3\xA3\xA3\xA3\xA3", kNavDesel, k};
  rows[14] = NavRow{10, 2, 1, MCDU_WHITE, -1, "########", kNavText, 0};
  rows[15] = NavRow{11, 1, 2, MCDU_WHITE, -1, mcdu_traits::kSelNavGpsPrompt, kNavPrompt, 0};
  BindNavRows(PAGE_SELECTED_NAVAIDS, rows, cat);
  // Right-hand slots 6..11 lead to fields 8..13. Left slots 0..4 have no row; LskSelNavaids
  // answers them.
  constexpr KeyRow keys[] = {{5, 2, PAGE_POSITION_MONITOR}, {6, 1, 8}, {7, 1, 9}, {8, 1, 10},
                             {9, 1, 11}, {10, 1, 12}, {11, 1, 13}};
  BindNavKeys(PAGE_SELECTED_NAVAIDS, keys);
  SetPageProc(PAGE_SELECTED_NAVAIDS, 0, 1, DeselectNavaid);
}

int32_t DispSelNavaids(int32_t) {
  McduState& s = State();
  // The lines are cleared first because the blocks below write just what is tuned; a navaid no
  // longer tuned would otherwise stay visible.
  for (int32_t k = 0; k < 8; ++k) ClearLeft(s, k);
  SRadioNav* rn = s.links.pRadioNav;
  if (!rn) return -1;
  RadNavTuned& vor = rn->NavAid[FmSide(s)];
  if (kVorDisplayWord ? vor.lDisplay == 1 : vor.lValid != 0) {
    int32_t col = DispSelVOR(s, 0, vor);
    SetLigText(0, &col, MCDU_WHITE, 1, vor.lValid == 1 ? "AUTO" : "MAN ");
  }
  const bool airborne = kNavaidsOnGround || Airborne(s);
  for (int32_t k = 0; k < 2; ++k) {
    RadNavTuned& e = rn->NavAid[4 + k];
    if (e.lValid != 0 && airborne) DispSelVOR(s, 2 + 2 * k, e);
  }
  if (rn->lIlsTuned != 0) {
    int32_t col = 1;
    SetLigText(6, &col, MCDU_WHITE, 1, "ILS     ");
    SetLigText(6, &col, MCDU_WHITE, 1, rn->lIlsTuned == 1 ? "AUTO" : "MAN ");
    col = 0;
    // With state 3 dashes without a bracket replace the ident, matching LskSelNavaids, which
    // refuses the ILS key in that state. The frequency is drawn all the same.
    if (rn->lIlsTuned == 3) {
      SetLigText(7, &col, MCDU_WHITE, 1, " ---");
    } else {
      char ident[8], text[16];
      Terminated(ident, rn->szIlsIdent, sizeof rn->szIlsIdent);
      std::snprintf(text, sizeof text, "<%-3s", ident);
      SetLigText(7, &col, MCDU_CYAN, 2, text);
    }
    char freq[16];
    std::snprintf(freq, sizeof freq, "%3.2f", rn->dIlsFreq);
    col = 8;
    SetLigText(7, &col, MCDU_GREEN, 1, freq);
  }
  const bool gps = HostGps(s) != 0;
  SetOwnText(s, 0, rn->lGpsPrimary == 1 ? "DESELECT" : "SELECT  ");
  // Without a GPS both label and prompt are blanked, and ToggleGps refuses the key.
  s.Own.Text[0].lState = gps ? FIELD_VALUE : FIELD_BLANK;
  s.Own.Prompt[0].lState = gps ? FIELD_VALUE : FIELD_BLANK;
  return -1;
}

int32_t InitSelNavaids(int32_t) {
  McduState& s = State();
  DispSelNavaids(0);
  SetDeselFields(s, 0);
  return -1;
}

int32_t LskSelNavaids(int32_t slot) {
  McduState& s = State();
  SRadioNav* rn = s.links.pRadioNav;
  if (!rn) return kResEntryRefused;
  switch (slot) {
    case 0: return ShowTuned(s, rn->NavAid[FmSide(s)]);
    // Slots 1 and 2 give entries 4 and 5, the same two that DispSelNavaids draws.
    case 1: case 2: return ShowTuned(s, rn->NavAid[3 + slot]);
    case 3:
      if (rn->lIlsTuned == 0 || rn->lIlsTuned == 3) return kResEntryRefused;
      return ShowNavaid(s, kIlsClass, rn->szIlsIdent, sizeof rn->szIlsIdent, rn->szIlsIcao, sizeof rn->szIlsIcao);
    case 4: return ToggleGps(s);
    default: break;
  }
  // Slot 5 gives line -1 and is refused by the range test, as is a right-hand key beside a line
  // with no deselected navaid.
  const int32_t line = slot - kSlot1R;
  if (line < 0 || line >= NbDesel(*rn)) return kResEntryRefused;
  const RadNavDesel& d = rn->DeselNavaid[line];
  return ShowNavaid(s, d.lType, d.szIdent, sizeof d.szIdent, d.szIcao, sizeof d.szIcao);
}

int32_t ChkSelNavaids(int32_t slot) {
  McduState& s = State();
  const int32_t line = slot - kSlot1R;
  if (!s.links.pRadioNav || !s.links.pDatabase || line < 0 || line >= kDeselMax ||
      line > NbDesel(*s.links.pRadioNav))
    return MCDU_MSG_NOT_ALLOWED;
  s.links.pDatabase->DeselNavaid.lField = line;
  return -1;
}

int32_t DeselectNavaid(int32_t) {
  McduState& s = State();
  SRadioNav* rn = s.links.pRadioNav;
  SDatabase* db = s.links.pDatabase;
  if (!rn || !db) return -1;
  const BddDeselNavaid& d = db->DeselNavaid;
  const int32_t line = d.lField;
  const int32_t n = NbDesel(*rn);
  // Tested again because the line was stored earlier, by ChkSelNavaids, and indexes the list
  // directly here.
  if (line < 0 || line > n || line >= kDeselMax) return -1;
  RadNavDesel& e = rn->DeselNavaid[line];
  Terminated(e.szIdent, d.szIdent, sizeof d.szIdent);
  Terminated(e.szIcao, d.szIcao, sizeof d.szIcao);
  e.lType = d.lClass;
  e.dLat = d.dLat;
  e.dLong = d.dLong;
  if (line == n) {
    rn->lNbDeselNavaids = n + 1;
    if (n + 1 < kDeselMax) {
      DataField& next = db->dfDeselNavaid[n + 1];
      if (next.pValue) static_cast<char*>(next.pValue)[0] = '\0';
      next.lEntered = 0;
      next.lState = FIELD_BRACKETS_STAR;
      DispField(kDeselFirstField + n + 1, 1);
    }
  }
  return -1;
}

int32_t ClrSelNavaids(int32_t slot) {
  McduState& s = State();
  SRadioNav* rn = s.links.pRadioNav;
  const int32_t line = slot - kSlot1R;
  if (!rn || line < 0 || line >= NbDesel(*rn)) return kResEntryRefused;
  const int32_t n = NbDesel(*rn);
  for (int32_t i = line; i + 1 < n; ++i) rn->DeselNavaid[i] = rn->DeselNavaid[i + 1];
  rn->DeselNavaid[n - 1] = RadNavDesel{};
  rn->lNbDeselNavaids = n - 1;
  // Lines above the cleared one are unchanged, so the refresh starts at it; it runs to the last
  // line because the brackets have moved up as well.
  SetDeselFields(s, line);
  for (int32_t i = line; i < kDeselMax; ++i) DispField(kDeselFirstField + i, 1);
  return 0;
}

}  // namespace mcdu
