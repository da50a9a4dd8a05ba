// POSITION MONITOR, IRS MONITOR, the IRS detail page and GPS MONITOR: the
// aircraft model's one state shown as FMS, radio, IRS and GPS values. Every
// position field shows the one shown position (Own.dLatitude/dLongitude),
// which a FREEZE keeps still. The IRS detail page and GPS MONITOR redraw at
// most every 2 s of host clock.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/handlers.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

// Shows the aircraft's position, IRS and GPS data on four monitor pages. The fill routines bind
// table rows to descriptors in the MCDU's own state and tie the line-select keys to procedures.
// The enter handlers set those descriptors' texts and states, and the procedures later refresh
// them and redraw fields by number. POSITION MONITOR and the IRS detail page share the freeze flag
// s.Page.lPosMonitor. Both reset it on entry, and while it is set their refreshes skip copying the
// model. The texts, prompts and value descriptors are shared as well, so a page depends on its
// enter handler having run before it is drawn.
constexpr double kRefreshSeconds = 2.0;  // IRS detail and GPS MONITOR redraw period
constexpr int32_t kGpsSatellites = 6;    // the GPS always tracks six

// The shared value fields (McduValueField V<n>) these pages show.
enum V : int32_t {
  // The numbers index Own.Value directly, both in NavField and in SetStates, so the list is not a
  // running count: kVGpsGs is 2 although it stands among the twenties. Renumbering an entry binds
  // a field to another value.
  kVIrsLat = 3, kVGpirsLat = 6, kVIrsHdg = 8, kVIrsWindDir = 9, kVGpsLong = 10, kVGpsTrk = 12,
  kVIrsTrk = 14, kVIrsWindSpd = 15, kVRadioLat = 16, kVGpsSats = 18, kVIrsLong = 19, kVPosLong = 20,
  kVGpsGs = 2, kVGpsAlt = 22, kVIrsGs = 23, kVGpirsLong = 24, kVPosLat = 26, kVIrsMagHdg = 27,
  kVGpsLat = 29, kVRadioLong = 30,
};
// Value cells behind them (OwnFields::dCell).
enum Cell : int32_t { kCellGs = 2, kCellHdg = 5, kCellWindDir = 6, kCellTrk = 8, kCellWindSpd = 10,
                      kCellGpsAlt = 14, kCellMagHdg = 15 };

// ---- POSITION MONITOR ----
constexpr int32_t kPmModeText1 = 0, kPmModeText2 = 1, kPmFreeze = 2, kPmThirdLabel = 3;
// The position of a row is its field number, and Traite_PosMonitor redraws by number: 0 is the
// title line, 1 to 8 the positions, 9 and 10 the mode texts, 12 the FREEZE prompt, 15 the third
// label. A row inserted in the middle shifts these numbers, so new rows belong at the end.
constexpr NavRow kPosMonitor[] = {
    {1, 1, 1, MCDU_WHITE, -1, nullptr, kNavList, 0},
    {3, 9, 2, MCDU_GREEN, -1, "@@@@.#$/", kNavValue, kVPosLat},
    {3, 17, 2, MCDU_GREEN, -1, "@@@@@.#$", kNavValue, kVPosLong},
    {5, 9, 2, MCDU_GREEN, -1, "@@@@.#$/", kNavValue, kVPosLat},
    {5, 17, 2, MCDU_GREEN, -1, "@@@@@.#$", kNavValue, kVPosLong},
    {7, 9, 2, MCDU_GREEN, -1, "@@@@.#$/", kNavValue, kVRadioLat},
    {7, 17, 2, MCDU_GREEN, -1, "@@@@@.#$", kNavValue, kVRadioLong},
    {9, 9, 2, MCDU_GREEN, -1, "@@@@.#$/", kNavValue, kVPosLat},
    {9, 17, 2, MCDU_GREEN, -1, "@@@@@.#$", kNavValue, kVPosLong},
    {4, 7, 1, MCDU_WHITE, -1, "############", kNavText, kPmModeText1},
    {6, 7, 1, MCDU_WHITE, -1, "############", kNavText, kPmModeText2},
    {11, 1, 1, MCDU_WHITE, -1, nullptr, kNavList, 1},
    {13, 1, 2, MCDU_CYAN, -1, "#########", kNavText, kPmFreeze},
    {12, 21, 1, MCDU_WHITE, -1, "SEL", kNavPrompt, 0},
    {13, 17, 2, MCDU_WHITE, -1, "NAVAIDS>", kNavPrompt, 0},
    {7, 1, 1, MCDU_WHITE, -1, "#####", kNavText, kPmThirdLabel},
};
// Catches a row added or dropped, but not two rows swapped; the order still has to be checked
// against the DispField calls.
static_assert(std::size(kPosMonitor) == 16);

// The navigation modes: text of the two mode lines, whether the third
// position line is shown and labelled by the GPS.
struct ModeRow {
  // Null only for mode 0, which ApplyNavMode either returns on or turns into IRS ONLY before it
  // reads the text.
  const char* szText;
  bool bGps;
};
// Indexed by RADIONAV's lNavMode, so the order of the entries is the numbering of the modes and
// the size follows RADNAV_MODE_LAST.
constexpr ModeRow kModes[RADNAV_MODE_LAST + 1] = {
    {nullptr, false},        {"IRS ONLY", false},     {"3IRS/VOR/DME", false},
    {"3IRS/DME/DME", false}, {"3IRS/GPS", true},      {"3IRS/LOC", false},
    {"3IRS/VOR/LOC", false}, {"3IRS/DME/LOC", false}, {"3IRS/GPS/LOC", true},
};

// ---- IRS detail, both layouts ----
[[maybe_unused]] constexpr int32_t kIrsNumber = 0, kIrsAccuracy = 1, kIrsFreeze = 2;
// Both layouts bind these ten rows from field 1, after the title or number in field 0. They take
// fields 1 to 10, which is why either tail is bound from field 11; an eleventh row here would be
// overwritten by the tail.
[[maybe_unused]] constexpr NavRow kIrsValues[] = {
    {3, 1, 2, MCDU_GREEN, -1, "@@@@@.#$/", kNavValue, kVIrsLat},
    {3, 10, 2, MCDU_GREEN, -1, "@@@@@@.#$", kNavValue, kVIrsLong},
    {5, 1, 2, MCDU_GREEN, -1, "@@@.#", kNavValue, kVIrsTrk},
    {5, 22, 2, MCDU_GREEN, -1, "###", kNavValue, kVIrsGs},
    {7, 1, 2, MCDU_GREEN, -1, "@@@.#", kNavValue, kVIrsHdg},
    {7, 20, 2, MCDU_GREEN, -1, "@@@.#", kNavValue, kVIrsMagHdg},
    {9, 1, 2, MCDU_GREEN, -1, "@@@\x17", kNavValue, kVIrsWindDir},
    {9, 5, 2, MCDU_GREEN, -1, "/@@@", kNavValue, kVIrsWindSpd},
    {11, 1, 2, MCDU_GREEN, -1, "@@@@@.#$/", kNavValue, kVGpirsLat},
    {11, 10, 2, MCDU_GREEN, -1, "@@@@@@.#$", kNavValue, kVGpirsLong},
};
// Values whose state depends on the alignment alone. The GPIRS position is left out because it
// also depends on the GPS, and IrsValues sets it apart.
[[maybe_unused]] constexpr int32_t kIrsValueFields[] = {kVIrsLat, kVIrsLong, kVIrsTrk, kVIrsGs, kVIrsHdg, kVIrsMagHdg,
                                       kVIrsWindDir, kVIrsWindSpd};
// The accuracy comes first and so becomes field 11, the number FillIrsDetail binds again for the
// pound variant.
[[maybe_unused]] constexpr NavRow kIrsOldTail[] = {
    {11, 21, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3", kNavText, kIrsAccuracy},
    {10, 1, 1, MCDU_WHITE, -1, "gpirs position", kNavPrompt, 0},
    {10, 20, 1, MCDU_WHITE, -1, "merit", kNavPrompt, 1},
};
// Bound from field 11, the FREEZE text becomes field 12, which Traite_IrsDetail redraws by that
// number. Its mask is eight wide to hold "UNFREEZE".
[[maybe_unused]] constexpr NavRow kIrsNewTail[] = {
    {9, 21, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3", kNavText, kIrsAccuracy},
    {13, 2, 2, MCDU_CYAN, -1, "########", kNavText, kIrsFreeze},
    {10, 1, 1, MCDU_WHITE, -1, "gpirs position", kNavPrompt, 0},
    {8, 14, 1, MCDU_WHITE, -1, "gpirs accur", kNavPrompt, 1},
};

// ---- GPS MONITOR: one block a receiver, the same values ----
constexpr int32_t kGpsMerit = 0, kGpsMode = 1, kGpsModeLabel = 2;
// Builds a row with procedure -1, so no field of GPS MONITOR runs a procedure.
constexpr NavRow GpsBlock(int32_t line, int32_t col, int32_t font, int32_t colour, const char* mask,
                          NavOwner o, int32_t id) {
  return NavRow{line, col, font, colour, -1, mask, o, id};
}
// Also the field number where the second receiver's block starts: fields 0 to 9 belong to the
// first, 10 to 19 to the second.
constexpr int32_t kGpsBlockFields = 10;

constexpr NavLine kGpsLines[] = {
    {0, ".......GPS.MONITOR......", ".......BBB.BBBBBBB......"},
    {1, "gps1.position...........", "bbb...bbbbbbb..........."},
    {3, "ttrk..................gs", "bbbb..................bb"},
    {5, "merit...................", "bbbbb..................."},
    {7, "gps2.position...........", "bbb...bbbbbbb..........."},
    {9, "ttrk..................gs", "bbbb..................bb"},
    {11, "merit...................", "bbbbb..................."},
};
// The title leaves room for the IRS number: "IRS" ends in column 13 counted from 1, and
// FillIrsDetail binds the one-character number at column 14.
[[maybe_unused]] constexpr NavLine kIrsOldLines[] = {
    {0, "..........IRS...........", "..........BBB..........."},
    {1, "position................", "bbbbbbbb................"},
    {3, "ttrk..................gs", "bbbb..................bb"},
    {5, "thdg................mhdg", "bbbb................bbbb"},
    {7, "wind....................", "bbbb...................."},
    {12, "<RETURN........NEXT.IRS>", "BBBBBBB........BBBB.BBBB"},
};
[[maybe_unused]] constexpr NavLine kIrsNewLines[] = {
    {1, "position................", "bbbbbbbb................"},
    {3, "ttrk..................gs", "bbbb..................bb"},
    {5, "thdg................mhdg", "bbbb................bbbb"},
    {7, "wind....................", "bbbb...................."},
    {12, "_..............NEXT.IRS>", "C..............BBBB.BBBB"},
};

McduState& S() { return State(); }

// Without a host the metric text is given. "300FT" is one character longer than "100M", which is
// why the pound variant of the older IRS page has a wider field.
const char* Merit(const McduState& s) { return s.pHost && s.pHost->lUnitLb == 1 ? "300FT" : "100M"; }
// The host clock that paces the refreshes. Without a host it stays 0, so the elapsed time is 0 and
// the 2 s test holds the periodic redraw back.
double DtSum(const McduState& s) { return s.pHost ? s.pHost->dDtSum : 0.0; }

// Without an aircraft model the shown position keeps its last value. A freeze works by not calling
// this, so a new caller on a page that can freeze must test lPosMonitor first.
void CopyPosition(McduState& s) {
  if (const SModelAv* m = s.links.pModelAv) {
    s.Own.dLatitude = m->dLatitude;
    s.Own.dLongitude = m->dLongitude;
  }
}

void SetStates(McduState& s, std::initializer_list<int32_t> values, int32_t lState) {
  for (int32_t v : values) s.Own.Value[v].lState = lState;
}

// The title raw line: a large white text, then a small "AT " and the time
// of day in green when a time is given.
void WriteTitle(McduState& s, const char* szTitle, bool bAt) {
  // The whole line is cleared first, since a shorter title would otherwise leave the end of a
  // longer one, such as "AT" and its time, on the screen.
  ClearListLine(s, 0, MCDU_WHITE);
  int32_t col = 0;
  SetLigText(0, &col, MCDU_WHITE, 2, szTitle);
  if (!bAt) return;
  SetLigText(0, &col, MCDU_WHITE, 1, "AT ");
  // The buffer goes in as the mask and comes back as the text, so it needs the full mask size and
  // not just four characters.
  char time[kFieldMaskBytes] = "####";
  const double minutes = MinutesOfDay(s);
  FormatFieldText(time, 13, FIELD_VALUE, &minutes);
  SetLigText(0, &col, MCDU_GREEN, 2, time);
}

// The navigation-mode texts: a word outside the table is set back to 0.
// Answers the mode applied.
int32_t ApplyNavMode(McduState& s) {
  SRadioNav* rn = s.links.pRadioNav;
  int32_t mode = rn ? rn->lNavMode : RADNAV_MODE_NONE;
  // The mode indexes kModes below, so a word out of range must be caught here.
  if (mode < RADNAV_MODE_NONE || mode > RADNAV_MODE_LAST) {
    mode = RADNAV_MODE_NONE;
    if (rn) rn->lNavMode = mode;
  }
  // With no mode set, nothing changes unless the radio position is now shown as a value; then IRS
  // ONLY is applied once. That turns the radio fields into dashes, so the next call with mode 0
  // returns on the line below.
  if (mode == RADNAV_MODE_NONE) {
    if (s.Own.Value[kVRadioLat].lState != FIELD_VALUE) return mode;
    mode = RADNAV_MODE_IRS;
  }
  const ModeRow& m = kModes[mode];
  SetOwnText(s, kPmModeText1, m.szText);
  SetOwnText(s, kPmModeText2, m.szText);
  // The third line is labelled RADIO for the modes without GPS. For the GPS modes the installation
  // decides: a host GPS word of 1 gives GPIRS, another value GPS.
  SetOwnText(s, kPmThirdLabel, m.bGps ? (HostGps(s) == 1 ? "GPIRS" : "GPS") : "RADIO");
  // IRS ONLY has no radio or GPS position to show, so the third line gets dashes; every other mode
  // that reaches this point shows it.
  SetStates(s, {kVRadioLat, kVRadioLong}, mode == RADNAV_MODE_IRS ? FIELD_DASHES_FIXED : FIELD_VALUE);
  return mode;
}

}  // namespace

void FillPosMonitor(const Catalog& cat) {
  BindNavRows(PAGE_POSITION_MONITOR, kPosMonitor, cat);
  // Slots 5 and 11 run page procedures 0 and 1, and those call Traite_PosMonitor with 1 (FREEZE)
  // and 2 (NAVAIDS). The value the handler sees is therefore the procedure number plus one.
  constexpr KeyRow keys[] = {{5, 9, 0}, {11, 9, 1}};
  BindNavKeys(PAGE_POSITION_MONITOR, keys);
  SetPageProc(PAGE_POSITION_MONITOR, 0, 1, Traite_PosMonitor);
  SetPageProc(PAGE_POSITION_MONITOR, 1, 2, Traite_PosMonitor);
}

int32_t InitPosMonitor(int32_t) {
  McduState& s = S();
  OwnFields& o = s.Own;
  ClearListLine(s, 1, MCDU_GREEN);
  int32_t col = 0;
  // Prompt 0 is behind both "SEL" and "NAVAIDS>", so one state shows the two of them.
  o.Prompt[0].lState = FIELD_VALUE;
  // With a valid position the values and mode texts are shown. Otherwise positions are dashed, the
  // mode texts and FREEZE are blanked, and the third label falls back to RADIO.
  if (PositionValid(s)) {
    CopyPosition(s);
    SetStates(s, {kVPosLat, kVPosLong}, FIELD_VALUE);
    for (int32_t t : {kPmModeText1, kPmModeText2, kPmFreeze, kPmThirdLabel}) o.Text[t].lState = FIELD_VALUE;
    ApplyNavMode(s);
    SetLigText(1, &col, MCDU_GREEN, 1, "NAV 0.0 NAV 0.0 NAV 0.0");
  } else {
    SetStates(s, {kVPosLat, kVPosLong, kVRadioLat, kVRadioLong}, FIELD_DASHES_FIXED);
    o.Text[kPmModeText1].lState = o.Text[kPmModeText2].lState = o.Text[kPmFreeze].lState = FIELD_BLANK;
    SetOwnText(s, kPmThirdLabel, "RADIO");
    o.Text[kPmThirdLabel].lState = FIELD_VALUE;
    SetLigText(1, &col, MCDU_GREEN, 1, " ALIGN   ALIGN   ALIGN");
    // Any earlier copy of the message is removed before it is queued, so entering the page again
    // does not pile it up.
    EffMessageByText(MCDU_MSG_POSITION_INVALID, 0);
    AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, 1);
  }
  WriteTitle(s, "    POSITION MONITOR", false);
  // Entry always starts live, so the flag goes back to 0 together with the live title and the
  // <FREEZE text.
  s.Page.lPosMonitor = 0;
  SetOwnText(s, kPmFreeze, "<FREEZE");
  return -1;
}

// Value 1 toggles the freeze, 2 opens SELECTED NAVAIDS, 3 is the refresh. A result of 0 or more is
// a page to show, -1 stays, and -2 refuses the key.
int32_t Traite_PosMonitor(int32_t v) {
  McduState& s = S();
  if (v == 2) return PAGE_SELECTED_NAVAIDS;
  // Comes after the test for 2, so the navaids page opens without alignment too. FREEZE is refused
  // then, while a refresh just does nothing.
  if (!PositionValid(s)) return v == 1 ? -2 : -1;
  if (v == 1) {
    if (s.Page.lPosMonitor == 1) {
      // Leaving the freeze takes the present position at once, so the redraw below shows live
      // values and not the frozen ones.
      CopyPosition(s);
      WriteTitle(s, "    POSITION MONITOR", false);
      SetOwnText(s, kPmFreeze, "<FREEZE");
      s.Page.lPosMonitor = 0;
    } else {
      WriteTitle(s, "POSITION FROZEN ", true);
      SetOwnText(s, kPmFreeze, "<UNFREEZE");
      s.Page.lPosMonitor = 1;
    }
    // Fields 0 to 8 are the title and the positions, 12 is the FREEZE text; the mode texts do not
    // change with a freeze.
    for (int32_t f = 0; f <= 8; ++f) DispField(f, 1);
    DispField(12, 1);
    return -1;
  }
  if (v == 3 && s.Page.lPosMonitor == 0) {
    const int32_t mode = ApplyNavMode(s);
    for (int32_t f : {9, 10, 15}) DispField(f, 1);
    if (mode == RADNAV_MODE_IRS || mode == RADNAV_MODE_GPS) {
      DispField(5, 1);
      DispField(6, 1);
    }
    const SModelAv* m = s.links.pModelAv;
    // An exact comparison of doubles is enough, because the shown position is a plain copy of the
    // model's. The position fields are redrawn only when the aircraft has moved since that copy.
    if (m && (m->dLatitude != s.Own.dLatitude || m->dLongitude != s.Own.dLongitude)) {
      CopyPosition(s);
      for (int32_t f = 1; f <= 8; ++f) DispField(f, 1);
    }
  }
  return -1;
}

#ifndef FMGS_EDITION_A320  // the IRS pages
// ---- IRS MONITOR ----

void FillIrsMonitor(const Catalog& cat) {
  // The three lines show the same text 0, so InitIrsMonitor writes the status once for all three
  // IRS.
  constexpr NavRow rows[] = {
      {4, 2, 1, MCDU_GREEN, -1, "###########", kNavText, 0},
      {6, 2, 1, MCDU_GREEN, -1, "###########", kNavText, 0},
      {8, 2, 1, MCDU_GREEN, -1, "###########", kNavText, 0},
  };
  BindNavRows(PAGE_IRS_MONITOR, rows, cat);
  constexpr KeyRow keys[] = {{0, 9, 0}, {1, 9, 1}, {2, 9, 2}};
  BindNavKeys(PAGE_IRS_MONITOR, keys);
  // Procedure k calls SelIrsMonitor with k + 1, the IRS number 1 to 3 that it stores for the
  // detail page.
  for (int32_t k = 0; k < 3; ++k) SetPageProc(PAGE_IRS_MONITOR, k, k + 1, SelIrsMonitor);
}

int32_t InitIrsMonitor(int32_t) {
  McduState& s = S();
  SetOwnText(s, 0, PositionValid(s) ? "NAV" : "ALIGN TTN 0");
  s.Own.Text[0].lState = FIELD_VALUE;
  return -1;
}

// ---- IRS detail ----

namespace {

// Asked at run time, while FillIrsDetail chose the bound layout from the catalogue's bLoad2. The
// two must agree, or the handlers write texts the page does not carry.
bool NewIrsLayout(const McduState& s) { return HostLoad(s) > 1; }
// A number outside 1 to 3, such as 0 before a choice was made, counts as IRS 1.
int32_t IrsNumber(const McduState& s) {
  const int32_t n = s.Page.lIrsDetail;
  return n >= 1 && n <= 3 ? n : 1;
}

void IrsTitle(McduState& s) {
  char t[32];
  if (s.Page.lPosMonitor == 1) std::snprintf(t, sizeof t, "    IRS%d FROZEN ", IrsNumber(s));
  else std::snprintf(t, sizeof t, "          IRS%d", IrsNumber(s));
  WriteTitle(s, t, false);
}


// The IRS and GPIRS values and their states; the values only while live.
void IrsValues(McduState& s, bool bValues) {
  OwnFields& o = s.Own;
  const bool valid = PositionValid(s);
  SetOwnText(s, kIrsAccuracy, Merit(s));
  const bool gps = HostGps(s) != 0;
  // The two prompts label the GPIRS position and its accuracy, so they go together with the GPS.
  o.Prompt[0].lState = o.Prompt[1].lState = gps ? FIELD_VALUE : FIELD_EMPTY;
  // Three cases: without a GPS the fields are not drawn, with one they show values when aligned
  // and dashes when not.
  const int32_t gpirs = !gps ? FIELD_EMPTY : valid ? FIELD_VALUE : FIELD_DASHES_FIXED;
  SetStates(s, {kVGpirsLat, kVGpirsLong}, gpirs);
  o.Text[kIrsAccuracy].lState = gpirs;
  // During a freeze only the cells keep their old numbers; the states above and below still follow
  // the alignment and the GPS.
  if (bValues) {
    if (const SModelAv* m = s.links.pModelAv) {
      CopyPosition(s);
      o.dCell[kCellTrk] = m->dTrack;
      o.dCell[kCellGs] = m->dGroundSpeed;
      o.dCell[kCellHdg] = m->dHeading;
      const double magVar = s.links.pSteerer ? s.links.pSteerer->dMagVar : 0.0;
      // Heading less variation can leave the circle: heading 5 with variation 10 gives -5, which
      // Wrap360 turns into 355.
      o.dCell[kCellMagHdg] = Wrap360(m->dHeading - magVar);
      o.dCell[kCellWindDir] = m->dWindDir;
      o.dCell[kCellWindSpd] = m->dWindSpd;
    }
  }
  for (int32_t v : kIrsValueFields) o.Value[v].lState = valid ? FIELD_VALUE : FIELD_DASHES_FIXED;
}


}  // namespace

void FillIrsDetail(const Catalog& cat) {
  if (cat.bLoad2) {
    SetNavLines(PAGE_IRS_DETAIL, kIrsNewLines, "\x92");
    constexpr NavRow title[] = {{1, 1, 1, MCDU_WHITE, -1, nullptr, kNavList, 0}};
    BindNavRows(PAGE_IRS_DETAIL, title, cat);
    BindNavRows(PAGE_IRS_DETAIL, kIrsValues, cat, 1);
    BindNavRows(PAGE_IRS_DETAIL, kIrsNewTail, cat, 11);
    // Slot 5 runs procedure 1, the freeze. In the older layout the same slot stands beside
    // <RETURN, so no key there leads to the freeze.
    constexpr KeyRow keys[] = {{5, 9, 1}, {11, 9, 0}};
    BindNavKeys(PAGE_IRS_DETAIL, keys);
  } else {
    SetNavLines(PAGE_IRS_DETAIL, kIrsOldLines, "");
    constexpr NavRow number[] = {{1, 14, 2, MCDU_WHITE, -1, "\xA3", kNavText, kIrsNumber}};
    BindNavRows(PAGE_IRS_DETAIL, number, cat);
    BindNavRows(PAGE_IRS_DETAIL, kIrsValues, cat, 1);
    BindNavRows(PAGE_IRS_DETAIL, kIrsOldTail, cat, 11);
    if (cat.bUnitLb) {
      // Binds field 11 again, one column to the left and five wide, because "300FT" does not fit
      // the four columns made for "100M". It must come after the tail it replaces.
      constexpr NavRow lb[] = {{11, 20, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3", kNavText, kIrsAccuracy}};
      BindNavRows(PAGE_IRS_DETAIL, lb, cat, 11);
    }
    constexpr KeyRow keys[] = {{5, 2, -1}, {11, 9, 0}};
    BindNavKeys(PAGE_IRS_DETAIL, keys);
  }
  // NEXT IRS shares its handler with the IRS MONITOR keys and is told apart by the value 4.
  SetPageProc(PAGE_IRS_DETAIL, 0, 4, SelIrsMonitor);
  SetPageProc(PAGE_IRS_DETAIL, 1, 1, Traite_IrsDetail);
}

int32_t InitIrsDetail(int32_t) {
  McduState& s = S();
  char n[8];
  std::snprintf(n, sizeof n, "%d", IrsNumber(s));
  // The page starts live in either layout: the older one has no FREEZE key
  // to undo a freeze POSITION MONITOR left behind.
  s.Page.lPosMonitor = 0;
  if (NewIrsLayout(s)) {
    IrsTitle(s);
    SetOwnText(s, kIrsFreeze, "FREEZE");
    s.Own.Text[kIrsFreeze].lState = FIELD_VALUE;
  } else {
    SetOwnText(s, kIrsNumber, n);
    s.Own.Text[kIrsNumber].lState = FIELD_VALUE;
  }
  IrsValues(s, true);
  // Stamped on entry, so the first periodic redraw comes a full period later.
  s.Page.dIrsDetail = DtSum(s);
  return -1;
}

int32_t SelIrsMonitor(int32_t v) {
  McduState& s = S();
  if (v >= 1 && v <= 3) {
    s.Page.lIrsDetail = v;
    return PAGE_IRS_DETAIL;
  }
  if (v != 4) return -2;
  // Steps round the three IRS: 1 to 2, 2 to 3, and 3 % 3 + 1 back to 1.
  s.Page.lIrsDetail = IrsNumber(s) % 3 + 1;
  if (NewIrsLayout(s)) {
    IrsTitle(s);
  } else {
    char n[8];
    std::snprintf(n, sizeof n, "%d", IrsNumber(s));
    SetOwnText(s, kIrsNumber, n);
  }
  DispAllFields(1);
  return -1;
}

int32_t Traite_IrsDetail(int32_t v) {
  McduState& s = S();
  if (v == 0) {
    // The absolute difference also lets a clock that was set back by 2 s or more trigger a
    // refresh, where a plain difference would wait for it to catch up.
    if (std::fabs(DtSum(s) - s.Page.dIrsDetail) < kRefreshSeconds) return -1;
    // While frozen only the states are renewed, and the cells keep the numbers of the freeze.
    IrsValues(s, s.Page.lPosMonitor == 0);
    DispAllFields(1);
    s.Page.dIrsDetail = DtSum(s);
    return -1;
  }
  if (v != 1 || !NewIrsLayout(s)) return -2;
  // Only the title and the prompt are redrawn below. After an unfreeze the other values follow
  // with the next periodic refresh, which reads the model again.
  if (s.Page.lPosMonitor == 1) {
    CopyPosition(s);
    s.Page.lPosMonitor = 0;
    IrsTitle(s);
    SetOwnText(s, kIrsFreeze, "FREEZE");
  } else {
    s.Page.lPosMonitor = 1;
    char t[32];
    std::snprintf(t, sizeof t, "    IRS%d FROZEN ", IrsNumber(s));
    WriteTitle(s, t, true);
    SetOwnText(s, kIrsFreeze, "UNFREEZE");
  }
  DispField(0, 1);
  DispField(12, 1);
  return -1;
}

#endif

// ---- GPS MONITOR ----

void FillGpsMonitor(const Catalog& cat) {
  SetNavLines(PAGE_GPS_MONITOR, kGpsLines, "");
  // The accuracy starts further right with the GPS option; the column is the same in both blocks.
  const int32_t meritCol = cat.bGps ? 19 : 15;
  for (int32_t b = 0; b < 2; ++b) {
    const int32_t d = 6 * b;
    const NavRow rows[kGpsBlockFields] = {
#ifdef FMGS_EDITION_A320
        // Without the GPS option the position carries the degree glyph.
        GpsBlock(3 + d, 1, 2, MCDU_GREEN, cat.bGps ? "@@@@.#$/" : "@@\x17@@.#$/", kNavValue, kVGpsLat),
        GpsBlock(3 + d, cat.bGps ? 9 : 10, 2, MCDU_GREEN, cat.bGps ? "@@@@@.#$" : "@@@\x17@@.#$", kNavValue,
                 kVGpsLong),
#else
        GpsBlock(3 + d, 1, 2, MCDU_GREEN, "@@@@.#$/", kNavValue, kVGpsLat),
        GpsBlock(3 + d, 9, 2, MCDU_GREEN, "@@@@@.#$", kNavValue, kVGpsLong),
#endif
        GpsBlock(5 + d, 1, 2, MCDU_GREEN, "@@@.#", kNavValue, kVGpsTrk),
        GpsBlock(5 + d, 21, 2, MCDU_GREEN, "####", kNavValue, kVGpsGs),
        GpsBlock(7 + d, 1, 2, MCDU_GREEN, "#####", kNavText, kGpsMode),
        GpsBlock(7 + d, meritCol, 2, MCDU_GREEN, "\xA3\xA3\xA3\xA3\xA3\xA3", kNavText, kGpsMerit),
        GpsBlock(6 + d, 17, 1, MCDU_WHITE, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kNavText, kGpsModeLabel),
        GpsBlock(4 + d, 8, 1, MCDU_WHITE, "GPS ALT", kNavPrompt, 0),
        GpsBlock(5 + d, 9, 2, MCDU_GREEN, "#####", kNavValue, kVGpsAlt),
        GpsBlock(7 + d, 21, 2, MCDU_GREEN, "/\xA3\xA3\xA3", kNavValue, kVGpsSats),
    };
    BindNavRows(PAGE_GPS_MONITOR, rows, cat, b * kGpsBlockFields);
  }
}

namespace {
void GpsValues(McduState& s) {
  OwnFields& o = s.Own;
  const bool valid = PositionValid(s);
  CopyPosition(s);
  if (const SModelAv* m = s.links.pModelAv) {
    o.dCell[kCellTrk] = m->dTrack;
    o.dCell[kCellGs] = m->dGroundSpeed;
    o.dCell[kCellGpsAlt] = m->dPressAlt;
  }
  o.lCell12 = kGpsSatellites;
  SetOwnText(s, kGpsMerit, Merit(s));
  SetOwnText(s, kGpsMode, valid ? "NAV" : "ACQ");
  const int32_t st = valid ? FIELD_VALUE : FIELD_DASHES_FIXED;
  // Sets the common state of all six values first. The branch on the GPS installation further down
  // then takes altitude and satellites out again, so the two steps cannot change places.
  SetStates(s, {kVGpsLat, kVGpsLong, kVGpsTrk, kVGpsGs, kVGpsAlt, kVGpsSats}, st);
  o.Text[kGpsMode].lState = o.Text[kGpsMerit].lState = st;
  o.Text[kGpsModeLabel].lState = FIELD_VALUE;
  if (HostGps(s) == 1) {
    SetOwnText(s, kGpsModeLabel, "MODE");
    // With this installation there is no altitude label, altitude or satellite count, and the mode
    // label is shortened to match.
    o.Prompt[0].lState = FIELD_EMPTY;
    SetStates(s, {kVGpsAlt, kVGpsSats}, FIELD_EMPTY);
  } else {
    SetOwnText(s, kGpsModeLabel, "MODE/SAT");
    o.Prompt[0].lState = FIELD_VALUE;
  }
}
}  // namespace

int32_t InitGpsMonitor(int32_t) {
  McduState& s = S();
  // Starts the refresh period that MajGpsMonitor measures.
  s.Page.dGpsMonitor = DtSum(s);
  GpsValues(s);
  return -1;
}

int32_t MajGpsMonitor(int32_t) {
  McduState& s = S();
  // Keeps the page still between refreshes; an absolute difference also catches a clock that was
  // set back.
  if (std::fabs(DtSum(s) - s.Page.dGpsMonitor) < kRefreshSeconds) return -1;
  GpsValues(s);
  s.Page.dGpsMonitor = DtSum(s);
  DispAllFields(1);
  return -1;
}

}  // namespace mcdu
