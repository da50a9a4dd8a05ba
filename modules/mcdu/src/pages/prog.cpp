// PROG: flight phase and speed mode, cruise, optimum and maximum levels, the
// vertical deviation or the distances to land, bearing and distance to a
// chosen fix, the position update (UPDATE AT, then CONFIRM *) and the
// navigation accuracy. Two layouts, chosen by the FMGS load when the page
// is built; the handlers pick the field numbers of the layout in use. The
// A320 page has no vertical deviation (the distances to land stay) and no
// REPORT page, and names its speed modes in its own texts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/handlers.h"
#include "pages/fpln_fields.h"
#include "pages/nav.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr double kRecMaxDistNm = 17.5;   // REC MAX and OPT need the destination farther
constexpr double kAccMaskLimitNm = 1.0;  // accuracies at most this show two decimals
constexpr int32_t kVertModeDashes = 14;  // cVertMode from which VDEV shows dashes
// VerticalLine compares STEERER's lLatManaged with this value; when they match, the VDEV line
// takes the place of the distances to land.
constexpr int32_t kLatManaged = 2;
// Kinds of waypoint entry, held in Page.lProgWord. BRG/DIST TO and UPDATE AT share one hidden
// entry group, so ChkProg stores the kind before the entry and case 1 of Traite_Prog reads it to
// tell where the result goes.
constexpr int32_t kPendingTo = 0, kPendingUpdate = 1;

// PLANNER's PROG descriptors by what they show.
#ifdef FMGS_EDITION_A320
inline constexpr bool kProgVdev = false;
constexpr int32_t kPfOptFl = PF_Prog1L, kPfRecMaxFl = PF_Prog1R, kPfReqDist = PF_Prog2R, kPfDirDist = PF_ProgS6R;
#else
inline constexpr bool kProgVdev = true;
constexpr int32_t kPfOptFl = PF_ProgOptFl, kPfRecMaxFl = PF_ProgRecMaxFl, kPfReqDist = PF_ProgVDev,
                  kPfDirDist = PF_ProgDistToDest;
#endif

// Own fields of the page.
constexpr int32_t kTextSpdMode = 0, kTextVdev = 1, kTextUpdIdent = 2, kTextPhase = 3;
// Indexes into Own.Prompt, not field numbers. Several rows may share one index and so switch
// together: the four REQ DIST and DIR DIST texts of kOldRows follow the single state of
// kPromptReqDist.
constexpr int32_t kPromptVdev = 0, kPromptReqDist = 1, kPromptUpdateAt = 2, kPromptConfirm = 3,
                  kPromptHigh = 4, kPromptLow = 5, kPromptGpsPrimary = 6, kPromptPredGps = 7;
// Indexes into Own.Value, where a field's state lives. The numbers behind the bearing and distance
// sit in Own.dCell under other indexes, 1 and 13, as FixBrgDist writes them.
constexpr int32_t kVBrg = 0, kVUpdEntry = 1, kVTo = 4, kVDist = 21, kVUpdLong = 20, kVUpdLat = 26;

// Field numbers of the layout in use.
struct ProgLayout {
  // Each number is the row's place on the page: the five kHead rows take 0 to 4 and the layout's
  // own rows follow from 5. The bearing is the tenth row of kOldRows, so 5 + 9 = 14, and the
  // fourth of kNewRows, so 5 + 3 = 8. Inserting or moving a row shifts these numbers, and the
  // handlers would then redraw the wrong fields.
  int32_t lBrg, lDist, lTo, lUpdLabel, lUpdEntry, lConfirm, lStar, lUpdLat, lUpdLong, lUpdIdent;
  int32_t lReqAcc, lEstAcc;  // -1 in the older layout
};
constexpr ProgLayout kOld{14, 15, 16, 17, 18, 19, 20, 21, 22, 23, -1, -1};
constexpr ProgLayout kNew{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21};

constexpr NavRow kHead[] = {
    {1, 14, 2, MCDU_WHITE, -1, "##########", kNavPlanner, kPfFplnFltNbr},
    {1, 2, 2, MCDU_AMBER, -1, "#####", kNavText, kTextSpdMode},
    {3, 1, 2, MCDU_CYAN, -1, "@@@@@", kNavPlanner, PF_ProgCrzFl},
    {3, 10, 2, MCDU_GREEN, -1, "@@@@@", kNavPlanner, kPfOptFl},
    {3, 19, 2, MCDU_MAGENTA, -1, "@@@@@", kNavPlanner, kPfRecMaxFl},
};
constexpr NavRow kOldRows[] = {
    {5, 1, 1, MCDU_WHITE, -1, "REQ DIST TO LAND=", kNavPrompt, kPromptReqDist},
    {6, 1, 1, MCDU_WHITE, -1, "DIR DIST TO DEST=", kNavPrompt, kPromptReqDist},
    {5, 23, 1, MCDU_WHITE, -1, "NM", kNavPrompt, kPromptReqDist},
    {6, 23, 1, MCDU_WHITE, -1, "NM", kNavPrompt, kPromptReqDist},
    {5, 18, 1, MCDU_GREEN, -1, "#####", kNavPlanner, kPfReqDist},
    {6, 18, 1, MCDU_GREEN, -1, "#####", kNavPlanner, kPfDirDist},
    {5, 12, 1, MCDU_WHITE, -1, "VDEV=", kNavPrompt, kPromptVdev},
    {5, 23, 1, MCDU_WHITE, -1, "FT", kNavPrompt, kPromptVdev},
    {5, 17, 2, MCDU_GREEN, -1, "######", kNavText, kTextVdev},
    {9, 4, 1, MCDU_GREEN, -1, "###\x17 ", kNavValue, kVBrg},
    {9, 9, 1, MCDU_GREEN, -1, "/\xA3\xA3\xA3\xA3", kNavValue, kVDist},
    {9, 18, 2, MCDU_CYAN, -1, "#######", kNavValue, kVTo},
    {10, 2, 1, MCDU_WHITE, -1, "UPDATE AT", kNavPrompt, kPromptUpdateAt},
    {11, 1, 2, MCDU_CYAN, -1, "######", kNavValue, kVUpdEntry},
    {10, 7, 1, MCDU_AMBER, -1, "CONFIRM UPDATE AT", kNavPrompt, kPromptConfirm},
    {11, 24, 2, MCDU_AMBER, -1, "*", kNavPrompt, kPromptConfirm},
    {11, 1, 2, MCDU_AMBER, -1, "@@@@.#$/", kNavValue, kVUpdLat},
    {11, 9, 2, MCDU_AMBER, -1, "@@@@@.#$", kNavValue, kVUpdLong},
    {11, 18, 2, MCDU_AMBER, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kNavText, kTextUpdIdent},
    {12, 11, 2, MCDU_GREEN, -1, "HIGH", kNavPrompt, kPromptHigh},
    {12, 11, 2, MCDU_GREEN, -1, "LOW ", kNavPrompt, kPromptLow},
    {13, 1, 1, MCDU_CYAN, -1, "\xA3\xA3\xA3\xA3", kNavRadio, RNF_VOR1_IDENT},
    {13, 5, 1, MCDU_CYAN, -1, "/###.##", kNavRadio, RNF_VOR1_FREQ},
    {13, 20, 1, MCDU_CYAN, -1, "/####", kNavRadio, RNF_VOR2_IDENT},
    {13, 14, 1, MCDU_CYAN, -1, "###.##", kNavRadio, RNF_VOR2_FREQ},
};
// 30 is also the first field of the waypoint-entry group in the older layout, which FillProg
// passes to BindGroup and names in its key rows. When the count changes, those figures, the tail's
// start at 42 and kOld change with it.
static_assert(std::size(kHead) + std::size(kOldRows) == 30);
constexpr NavRow kNewRows[] = {
    {5, 12, 1, MCDU_WHITE, -1, "VDEV=", kNavPrompt, kPromptVdev},
    {5, 23, 1, MCDU_WHITE, -1, "FT", kNavPrompt, kPromptVdev},
    {5, 17, 2, MCDU_GREEN, -1, "######", kNavText, kTextVdev},
    {9, 2, 1, MCDU_GREEN, -1, "###\x17 ", kNavValue, kVBrg},
    {9, 7, 1, MCDU_GREEN, -1, "/\xA3\xA3\xA3\xA3.#", kNavValue, kVDist},
    {9, 18, 2, MCDU_CYAN, -1, "#######", kNavValue, kVTo},
    {6, 2, 1, MCDU_WHITE, -1, "UPDATE AT", kNavPrompt, kPromptUpdateAt},
    {7, 1, 2, MCDU_CYAN, -1, "########", kNavValue, kVUpdEntry},
    {6, 7, 1, MCDU_AMBER, -1, "CONFIRM UPDATE AT", kNavPrompt, kPromptConfirm},
    {7, 24, 2, MCDU_AMBER, -1, "*", kNavPrompt, kPromptConfirm},
    {7, 1, 2, MCDU_AMBER, -1, "@@@@.#$/", kNavValue, kVUpdLat},
    {7, 9, 2, MCDU_AMBER, -1, "@@@@@.#$", kNavValue, kVUpdLong},
    {7, 18, 2, MCDU_AMBER, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kNavText, kTextUpdIdent},
    {13, 11, 2, MCDU_GREEN, -1, "HIGH", kNavPrompt, kPromptHigh},
    {13, 11, 2, MCDU_GREEN, -1, "LOW ", kNavPrompt, kPromptLow},
    {13, 1, 1, MCDU_CYAN, -1, "##.#", kNavRadio, RNF_REQUIRED_ACC},
    {13, 19, 1, MCDU_GREEN, -1, "##.#", kNavRadio, RNF_ESTIMATED_ACC},
};
// The same tie for the newer layout: the group starts at 22 and takes twelve fields, so the tail
// starts at 34.
static_assert(std::size(kHead) + std::size(kNewRows) == 22);
[[maybe_unused]] constexpr NavRow kNewTail[] = {
    {11, 14, 2, MCDU_GREEN, -1, "GPS PRIMARY", kNavPrompt, kPromptGpsPrimary},
    {10, 2, 1, MCDU_WHITE, -1, "predictive", kNavPrompt, kPromptPredGps},
    {11, 1, 2, MCDU_WHITE, -1, "<GPS", kNavPrompt, kPromptPredGps},
    {1, 10, 2, MCDU_WHITE, -1, "\xA3\xA3\xA3", kNavText, kTextPhase},
};
[[maybe_unused]] constexpr NavRow kOldTail[] = {{1, 10, 2, MCDU_WHITE, -1, "\xA3\xA3\xA3", kNavText, kTextPhase}};

// The waypoint-entry group: twelve hidden fields on DATABASE's own-side
// descriptors; the procedure runs after the ident, longitude, distance and
// last-bearing members.
constexpr int32_t kWptGroup = 12;
// Members marked true get procedure 0, which FillProg registers with case 1 of Traite_Prog; the
// others get -1.
constexpr bool kGroupProc[kWptGroup] = {true, false, true, false, false, true,
                                        false, false, false, true, false, true};

[[maybe_unused]] constexpr NavLine kOldLines[] = {
    {1, ".crz......opt....rec.max", ".bbb......bbb....bbb.bbb"},
    {6, "<REPORT.................", "BBBBBBB................."},
    {7, "....brg./dist...........", "....bbb.bbbbb..........."},
    {8, "..............to........", "..............bb........"},
    {11, "vor1/freq......freq/vor2", "bbbbbbbbb......bbbbbbbbb"},
};
[[maybe_unused]] constexpr NavLine kNewLines[] = {
    {1, ".crz......opt....rec.max", ".bbb......bbb....bbb.bbb"},
    {4, "<REPORT.................", "BBBBBBB................."},
    {7, "..brg./dist.............", "..bbb.bbbbb............."},
    {8, "..............to........", "..............bb........"},
    {11, "required.accur.estimated", "bbbbbbbb.bbbb..bbbbbbbbb"},
    {12, "....nm................nm", "....bb................vv"},
};

// The A320 page keeps the older layout (and its field numbers) at every
// load level.
bool NewLayout(const McduState& s) { return kProgVdev && HostLoad(s) >= 2; }
// The handlers choose by HostLoad, while FillProg chooses by cat.bLoad2. The two have to agree, or
// DispField would be given numbers belonging to the other layout.
const ProgLayout& Layout(const McduState& s) { return NewLayout(s) ? kNew : kOld; }
// Index into the two-sided arrays of DATABASE and RADIONAV; an MCDU index other than 1 counts as
// side 0.
int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }

// Font, column, line and colour are zero and the mask is null, so the fields take no place on the
// screen. The twelve numbers from first must be free and consecutive, because the key rows name
// the group by its first field.
[[maybe_unused]] void BindGroup(int32_t lPage, int32_t first, const Catalog& cat) {
  for (int32_t k = 0; k < kWptGroup; ++k) {
    const NavRow r{0, 0, 0, 0, kGroupProc[k] ? 0 : -1, nullptr, kNavWptEntry, k};
    SetPageField(lPage, first + k, 0, 0, 0, 0, r.lProc, nullptr, NavField(r, cat));
  }
}

// The VDEV text: sign, then tens of feet, capped at 9999.
void VdevText(char (&out)[32], double dFt) {
  // The sign is taken before rounding and kept in every branch, so -1 ft reads as a minus sign and
  // a zero. For -1234 ft the tens are (1234 + 5) / 10 = 123 and the text is "-1230"; 9994 ft still
  // gives "+9990", and 9995 ft gives "+9999". The limit of 1e6 keeps the cast to int32_t in range
  // for huge inputs.
  const char sign = dFt < 0.0 ? '-' : '+';
  const double mag = std::fabs(dFt);
  // Tens of feet rounded: from 9995 ft the rounding reaches 1000 tens, which
  // the field's four digits cannot hold, so the cap starts there.
  const int32_t tens = (static_cast<int32_t>(std::fmin(mag, 1e6)) + 5) / 10;
  if (mag <= 2.5) std::snprintf(out, sizeof out, "%c   0", sign);
  else if (mag >= 9999.0 || tens >= 1000) std::snprintf(out, sizeof out, "%c9999", sign);
  else std::snprintf(out, sizeof out, "%c%3d0", sign, tens);
}

// Bearing and distance from the aircraft to the TO fix (minutes of arc);
// the bearing magnetic unless STEERER flies true, brought into 0..360.
void FixBrgDist(McduState& s) {
  OwnFields& o = s.Own;
  const SModelAv* m = s.links.pModelAv;
  const SCompute* c = s.links.pCompute;
  // The calculators are function pointers inside COMPUTE, so the record and both pointers are
  // tested. Without a valid position or one of these links both fields show dashes, but the fix in
  // Page.dProg is kept and the next refresh tries again.
  if (!PositionValid(s) || !m || !c || !c->CalcBearing || !c->CalcDistance) {
    o.Value[kVBrg].lState = o.Value[kVDist].lState = FIELD_DASHES_FIXED;
    return;
  }
  double brg = c->CalcBearing(m->dLatitude, m->dLongitude, s.Page.dProg[0], s.Page.dProg[1]);
  const SSteerer* st = s.links.pSteerer;
  // The variation is subtracted, so a true bearing of 5 with dMagVar 10 gives -5, which Wrap360
  // brings to 355. Without STEERER the variation counts as 0.
  if (TrueRef(st, 0) != 1) brg = Wrap360(brg - (st ? st->dMagVar : 0.0));
  // Whole degrees: north reads 360, never 0.
  if (brg < 0.5) brg += 360.0;
  o.dCell[1] = brg;
  o.dCell[13] = c->CalcDistance(m->dLatitude, m->dLongitude, s.Page.dProg[0], s.Page.dProg[1]);
  o.Value[kVBrg].lState = o.Value[kVDist].lState = FIELD_VALUE;
}

// The first match wins: engine out, then expedite, managed, Mach and at last plain speed. Engine
// out is tested in the layouts with VDEV and expedite on the A320. A missing STEERER or FCU makes
// its tests false, so with neither linked the text is SPD.
void SpeedMode(McduState& s) {
  const SPlanner* pl = s.links.pPlanner;
  DataField& f = s.Own.Text[kTextSpdMode];
  if (kProgVdev && pl && pl->Fields.Pages.lEngOut == 1) {
    SetOwnText(s, kTextSpdMode, "EO");
    f.lState = FIELD_AMBER;
    return;
  }
  const SSteerer* st = s.links.pSteerer;
  const SFcu* fcu = s.links.pFcu;
  // Managed comes from STEERER's lSpdMode, and the choice of Mach from the FCU field named
  // lSpdManaged; the names do not match what is shown.
  const bool managed = st && st->lSpdMode != 0, mach = fcu && fcu->lSpdManaged != 0;
  // the A320's push-button 4 is its expedite button
  const bool expedite = !kProgVdev && fcu && fcu->lPbState[FCU_PB_EXPEDITE] == 1;
  // The texts are padded to one length per edition, five characters here and six on the A320, so a
  // shorter mode covers what a longer one left behind.
  if constexpr (kProgVdev) SetOwnText(s, kTextSpdMode, managed ? " ECON" : mach ? " MACH" : "  SPD");
  else SetOwnText(s, kTextSpdMode, expedite ? "EXPED " : managed ? "ECON  " : mach ? "MACH  " : " SPD  ");
  f.lState = FIELD_GREEN;
}

// The vertical line of the descent and approach.
void VerticalLine(McduState& s, SPlanner& pl) {
  OwnFields& o = s.Own;
  DataField* df = pl.Fields.df;
  const SSteerer* st = s.links.pSteerer;
  DataField& req = df[kPfReqDist];
  DataField& dir = df[kPfDirDist];
  if (kProgVdev && st && st->lLatManaged == kLatManaged) {
    o.Prompt[kPromptVdev].lState = FIELD_VALUE;
    const int32_t was = o.Prompt[kPromptReqDist].lState == FIELD_VALUE ? FIELD_BLANK : FIELD_EMPTY;
    o.Prompt[kPromptReqDist].lState = req.lState = dir.lState = was;
    if (st->cVertMode < kVertModeDashes) {
      char t[32];
      VdevText(t, st->dVertDev);
      SetOwnText(s, kTextVdev, t);
      o.Text[kTextVdev].lState = FIELD_VALUE;
    } else {
      o.Text[kTextVdev].lState = FIELD_DASHES_FIXED;
    }
  } else if (kProgVdev && HostGps(s) == 2) {
    o.Prompt[kPromptVdev].lState = o.Text[kTextVdev].lState = FIELD_EMPTY;
  } else {
    o.Prompt[kPromptVdev].lState = o.Text[kTextVdev].lState = FIELD_EMPTY;
    o.Prompt[kPromptReqDist].lState = req.lState = dir.lState = FIELD_VALUE;
    // The first distance comes from STEERER and reads 0 when it is not linked; the second is the
    // primary plan's own distance to destination.
    pl.Fields.Pages.dProgShown[0] = st ? st->dDistToLand : 0.0;
    pl.Fields.Pages.dProgShown[1] = pl.PrimaryFPLN.dDistDest;
  }
}

// Changes the mask stored in the page itself, so it has to run again whenever the accuracy
// changes. 0.28 takes "#.##" and 2.8 takes "##.#"; exactly 1.0 still gets two decimals. Both masks
// are four characters wide, so the field keeps its size. The range test also turns away the -1
// that the older layout has for these fields.
void SetAccMask(McduState& s, int32_t lField, double dValue) {
  SMcduPage& p = s.Pages[PAGE_PROGRESS];
  if (!p.pField || lField < 0 || lField >= p.lNbField) return;
  std::snprintf(p.pField[lField].szMask, sizeof p.pField[lField].szMask, "%s",
                dValue <= kAccMaskLimitNm ? "#.##" : "##.#");
}

// An entry that carries no ident, or a null one, is shown as ENTRY, the same word Traite_Prog uses
// for an unnamed TO fix.
void UpdateIdent(McduState& s, int32_t k, const char* szIdent) {
  SetOwnText(s, k, szIdent && szIdent[0] ? szIdent : "ENTRY");
}

}  // namespace

#ifndef FMGS_EDITION_A320
// Builds the page once for the load in the catalog. Rows are bound in a fixed order, head, layout
// rows, entry group and tail, and the start numbers 5, 22 and 34 or 5, 30 and 42 are the running
// totals of the rows before them.
void FillProg(const Catalog& cat) {
  BindNavRows(PAGE_PROGRESS, kHead, cat);
  if (cat.bLoad2) {
    SetNavLines(PAGE_PROGRESS, kNewLines, "");
    BindNavRows(PAGE_PROGRESS, kNewRows, cat, 5);
    BindGroup(PAGE_PROGRESS, 22, cat);
    BindNavRows(PAGE_PROGRESS, kNewTail, cat, 34);
    // Two keys lead to the same group at 22: the UPDATE AT key, slot 2, and the BRG/DIST key, slot
    // 9. What tells them apart afterwards is lProgWord, set by ChkProg.
    constexpr KeyRow keys[] = {{0, 1, 2}, {1, 2, PAGE_REPORT}, {2, 11, 22}, {4, 9, 2},
                               {5, 1, 20}, {8, 9, 1}, {9, 11, 22}};
    BindNavKeys(PAGE_PROGRESS, keys);
  } else {
    SetNavLines(PAGE_PROGRESS, kOldLines, "");
    BindNavRows(PAGE_PROGRESS, kOldRows, cat, 5);
    BindGroup(PAGE_PROGRESS, 30, cat);
    BindNavRows(PAGE_PROGRESS, kOldTail, cat, 42);
    // The slots move with the layout: here REPORT is on slot 2 and UPDATE AT on slot 4, where the
    // newer layout has UPDATE AT and the predictive GPS prompt. ChkProg has to cover both
    // arrangements.
    constexpr KeyRow keys[] = {{0, 1, 2}, {2, 2, PAGE_REPORT}, {4, 11, 30}, {5, 12, 26},
                               {9, 11, 30}, {10, 9, 1}, {11, 12, 28}};
    BindNavKeys(PAGE_PROGRESS, keys);
  }
  // The last figure but one is the case Traite_Prog receives: 1 for a finished waypoint entry, 2
  // for CONFIRM and 4 for the predictive GPS page.
  SetPageProc(PAGE_PROGRESS, 0, 1, Traite_Prog);
  SetPageProc(PAGE_PROGRESS, 1, 2, Traite_Prog);
  SetPageProc(PAGE_PROGRESS, 2, 4, Traite_Prog);
}
#endif

// Works out the field states and leaves the drawing to others. An lRebuild of 0 means a fresh
// entry to the page; case 3 of Traite_Prog passes 1 to refresh, which leaves a pending position
// update alone. Later steps override earlier ones, so their order matters: the phase sets OPT
// first and the test on lProgOptFl may then dash it.
int32_t InitProg(int32_t lRebuild) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  OwnFields& o = s.Own;
  DataField* df = pl.Fields.df;
  const FPLN& p = pl.PrimaryFPLN;
  const int32_t phase = Phase(s);
  DataField& crz = df[PF_ProgCrzFl];
  DataField& opt = df[kPfOptFl];
  DataField& rec_ = df[kPfRecMaxFl];
  const bool crzSet = p.lCrzFl > 0;
#ifdef FMGS_EDITION_A320
  // The title: the flight number of the active plan, in PLANNER's title text.
  std::snprintf(pl.Fields.Values.ProgTitle, sizeof pl.Fields.Values.ProgTitle, "%.10s", p.szFltNbr);
  df[PF_ProgTitle].lState = FIELD_VALUE;
#endif

  // 1. Speed mode and phase.
  o.Text[kTextPhase].lState = FIELD_GREEN;
  bool vertical = false;
  // Takes in the phases before climb and those beyond go-around, which share the take-off
  // presentation without a speed mode.
  if (phase < PHASE_CLIMB || phase > PHASE_GO_AROUND) {
    SetOwnText(s, kTextSpdMode, "");
    o.Text[kTextSpdMode].lState = FIELD_GREEN;
    SetOwnText(s, kTextPhase, "TO");
    if (phase < PHASE_PREFLIGHT) o.Text[kTextPhase].lState = FIELD_VALUE;
    // Before climb a missing cruise level shows boxes, as an entry still to be made; in climb and
    // cruise the same lack shows dashes.
    crz.lState = crzSet ? FIELD_VALUE : FIELD_BOXES;
    // REC MAX needs a fuel plan in state 3, a cost index and a destination beyond 17.5 NM. The
    // comparison is strict, so at exactly 17.5 NM it stays dashed.
    const bool planned = pl.Fields.Pages.Plan[0].lFuelPlanState == 3 && p.lCostIndex >= 0 &&
                         p.dDistDest > kRecMaxDistNm;
    rec_.lState = planned ? FIELD_VALUE : FIELD_DASHES_FIXED;
    // OPT asks for everything REC MAX does, plus a cruise level and a zero fuel weight above 0.
    opt.lState = planned && crz.lState == FIELD_VALUE && p.dZfw > 0.0 ? FIELD_VALUE : FIELD_DASHES_FIXED;
  } else if (phase == PHASE_CLIMB || phase == PHASE_CRUISE) {
    SetOwnText(s, kTextPhase, phase == PHASE_CLIMB ? "CLB" : "CRZ");
    SpeedMode(s);
    crz.lState = crzSet ? FIELD_VALUE : FIELD_DASHES_FIXED;
    opt.lState = pl.Fields.Pages.lEngOut == 1 ? FIELD_DASHES_FIXED : FIELD_VALUE;
    rec_.lState = FIELD_VALUE;
  } else if (phase == PHASE_DESCENT || phase == PHASE_APPROACH) {
    SetOwnText(s, kTextPhase, phase == PHASE_DESCENT ? "DES" : "APP");
    SpeedMode(s);
    crz.lState = FIELD_DASHES;
    opt.lState = FIELD_DASHES_FIXED;
    rec_.lState = FIELD_VALUE;
    // Descent and approach are the phases that show the vertical line; the flag is acted on after
    // the phase branches, so elsewhere that area is blanked in one place.
    vertical = true;
  } else {
    SetOwnText(s, kTextPhase, "GA");
    SetOwnText(s, kTextSpdMode, "");
    crz.lState = FIELD_DASHES;
    opt.lState = rec_.lState = FIELD_DASHES_FIXED;
  }
#ifdef FMGS_EDITION_A320
  // OPT shows its own cell: PLANNER's optimum level.
  pl.Fields.Values.Prog1L = pl.Fields.Pages.lProgOptFl;
#endif
  // Dashes while PLANNER has worked out no optimum level.
  if (pl.Fields.Pages.lProgOptFl <= 0) opt.lState = FIELD_DASHES_FIXED;
  if (vertical) {
    VerticalLine(s, pl);
  } else {
    o.Prompt[kPromptVdev].lState = o.Prompt[kPromptReqDist].lState = FIELD_BLANK;
    o.Text[kTextVdev].lState = df[kPfReqDist].lState = df[kPfDirDist].lState = FIELD_BLANK;
  }

  // 3. Bearing and distance to the TO fix.
  if (o.Value[kVTo].lState == FIELD_VALUE) FixBrgDist(s);

  // 4. A fresh entry cancels a pending position update.
  if (lRebuild == 0) {
    // With the flag at 0, case 2 of Traite_Prog ignores CONFIRM. The states that follow must match
    // it: UPDATE AT and its brackets visible, the five CONFIRM fields empty.
    s.Page.lProgFlag = 0;
    o.Prompt[kPromptUpdateAt].lState = FIELD_VALUE;
    o.Prompt[kPromptConfirm].lState = FIELD_EMPTY;
    o.Value[kVUpdLat].lState = o.Value[kVUpdLong].lState = FIELD_EMPTY;
    o.Text[kTextUpdIdent].lState = FIELD_EMPTY;
    o.Value[kVUpdEntry].lState = FIELD_STAR_BRACKETS;
    // Decided on a fresh entry and not on refresh. Case 4 of Traite_Prog opens the predictive GPS
    // page on this state alone, so hiding the prompt also disables its key.
    o.Prompt[kPromptPredGps].lState = HostGps(s) != 0 && HostLoad(s) > 1 ? FIELD_VALUE : FIELD_EMPTY;
  }

  // 5. Accuracy.
  const SRadioNav* rn = s.links.pRadioNav;
  bool high = false;
  if (!NewLayout(s)) {
    // The older layout has no accuracy figures and derives HIGH from the accuracy class, 3 or 4;
    // the newer one takes RADIONAV's own lAccHigh.
    high = rn && (rn->lAccClass == 3 || rn->lAccClass == 4);
  } else if (rn) {
    // Written through the link because rn is a pointer to const.
    s.links.pRadioNav->df[Side(s)][RNF_REQUIRED_ACC].lState = FIELD_VALUE;
    high = rn->lAccHigh != 0;
    SetAccMask(s, kNew.lReqAcc, rn->dRequiredAcc);
    SetAccMask(s, kNew.lEstAcc, rn->dEstimatedAcc);
  }
  // HIGH and LOW occupy the same place, so exactly one is VALUE and the other EMPTY. Without
  // RADIONAV the result is LOW. The blank after LOW covers the last letter of HIGH.
  o.Prompt[kPromptHigh].lState = high ? FIELD_VALUE : FIELD_EMPTY;
  o.Prompt[kPromptLow].lState = high ? FIELD_EMPTY : FIELD_VALUE;
  const bool gpsPrimary = PositionValid(s) && HostGps(s) == 2 && rn && rn->lGpsPrimary == 1;
  // BLANK here, so the words are cleared from the screen when GPS primary is lost; no other field
  // uses that place.
  o.Prompt[kPromptGpsPrimary].lState = gpsPrimary ? FIELD_VALUE : FIELD_BLANK;
  return -1;
}

// Runs on a key's slot before the entry is taken: -1 lets it through, otherwise the result is the
// message to show. For the waypoint entries it also primes the kind and DATABASE's entry mode,
// without which the shared group could not tell TO from UPDATE AT.
int32_t ChkProg(int32_t slot) {
  McduState& s = State();
  SDatabase* db = s.links.pDatabase;
  const int32_t side = Side(s);
  auto prime = [&](int32_t kind, int32_t mode) {
    // Set even when DATABASE is not linked, so the kind cannot be left over from an earlier entry.
    s.Page.lProgWord = kind;
    if (db) {
      db->lStoreWptEntry[side] = 0;
      db->lWptEntryMode[side] = mode;
    }
  };
  switch (slot) {
    case 0: case 5: case 11: return -1;
    case 1: return HostGps(s) == 2 ? -1 : MCDU_MSG_NOT_ALLOWED;
    case 2:
      // Slot 2 is UPDATE AT in the newer layout but REPORT in the older one, where there is
      // normally nothing to prime.
      if (HostLoad(s) > 1 || HostGps(s) == 2) prime(kPendingUpdate, 0);
      return -1;
    case 4:
      // 5L is UPDATE AT with any GPS: left unprimed, the entry would take
      // the kind of the last 4R entry and replace the BRG/DIST fix.
      prime(kPendingUpdate, 0);
      return -1;
    case 9: prime(kPendingTo, 2); return -1;
    default: return MCDU_MSG_NOT_ALLOWED;
  }
}

// The page's procedure: 1 takes over a finished waypoint entry, 2 confirms the position update, 3
// refreshes the page and 4 gives the predictive GPS page number. Results are -1 when handled and
// -2 when the action does not apply.
int32_t Traite_Prog(int32_t v) {
  McduState& s = State();
  OwnFields& o = s.Own;
  const ProgLayout& l = Layout(s);
  switch (v) {
    case 1: {
      const SDatabase* db = s.links.pDatabase;
      if (!db) return -1;
      const BddWptEntry& e = db->WptEntry[Side(s)];
      if (s.Page.lProgWord == kPendingTo) {
        // The fix is kept in the page so that InitProg can work out bearing and distance afresh at
        // each refresh while the TO field is in state VALUE.
        s.Page.dProg[0] = e.dLat;
        s.Page.dProg[1] = e.dLong;
        // The precision bounds both sides: no more characters are read from the entry than fit in
        // szProgIdent with its terminator.
        std::snprintf(o.szProgIdent, sizeof o.szProgIdent, "%.*s", static_cast<int>(sizeof o.szProgIdent - 1),
                      e.szIdent[0] ? e.szIdent : "ENTRY");
        std::snprintf(o.szProgIcao, sizeof o.szProgIcao, "%.*s", static_cast<int>(sizeof o.szProgIcao - 1),
                      e.szIcao);
        o.Value[kVTo].lState = FIELD_VALUE;
        o.Value[kVTo].lEntered = 1;
        FixBrgDist(s);
        for (int32_t f : {l.lTo, l.lBrg, l.lDist}) DispField(f, 1);
      } else {
        // Arms CONFIRM. The aircraft position is untouched at this point; the fix waits in
        // Own.dLatitude and dLongitude until case 2.
        s.Page.lProgFlag = 1;
        UpdateIdent(s, kTextUpdIdent, e.szIdent);
        // The old fields are drawn once as BLANK to clear them, then set to EMPTY. UPDATE AT and
        // its entry overlap the CONFIRM text and the latitude, so they must be cleared before
        // those are drawn and stay out of later redraws.
        o.Value[kVUpdEntry].lState = o.Prompt[kPromptUpdateAt].lState = FIELD_BLANK;
        DispField(l.lUpdEntry, 1);
        DispField(l.lUpdLabel, 1);
        o.Value[kVUpdEntry].lState = o.Prompt[kPromptUpdateAt].lState = FIELD_EMPTY;
        o.dLatitude = e.dLat;
        o.dLongitude = e.dLong;
        o.Prompt[kPromptConfirm].lState = FIELD_VALUE;
        o.Value[kVUpdLat].lState = o.Value[kVUpdLong].lState = FIELD_VALUE;
        o.Text[kTextUpdIdent].lState = FIELD_VALUE;
        for (int32_t f : {l.lConfirm, l.lStar, l.lUpdLat, l.lUpdLong, l.lUpdIdent}) DispField(f, 1);
      }
      return -1;
    }
    case 2: {
      if (s.Page.lProgFlag != 1) return -2;
      const int32_t fields[] = {l.lConfirm, l.lStar, l.lUpdLat, l.lUpdLong, l.lUpdIdent};
      // The reverse of the exchange in case 1: the first pass wipes the five CONFIRM fields, the
      // second leaves them EMPTY. This has to finish before UPDATE AT is drawn, because they share
      // the same columns.
      for (int32_t st : {FIELD_BLANK, FIELD_EMPTY}) {
        o.Prompt[kPromptConfirm].lState = o.Value[kVUpdLat].lState = o.Value[kVUpdLong].lState =
            o.Text[kTextUpdIdent].lState = st;
        for (int32_t f : fields) DispField(f, 1);
      }
      o.Prompt[kPromptUpdateAt].lState = FIELD_VALUE;
      o.Value[kVUpdEntry].lState = FIELD_STAR_BRACKETS;
      DispField(l.lUpdLabel, 1);
      DispField(l.lUpdEntry, 1);
      s.Page.lProgFlag = 0;
      // The position the CONFIRM line shows: the state file keeps it with
      // the waiting update, so a restored lesson confirms the fix it shows.
      if (s.links.pModelAv && s.links.pModelAv->ModelAvSetPos)
        s.links.pModelAv->ModelAvSetPos(o.dLatitude, o.dLongitude);
      // RADIONAV is notified after the position has been set, so whatever it does in response can
      // already find the new one.
      if (s.links.pRadioNav && s.links.pRadioNav->RadNavNotify) s.links.pRadioNav->RadNavNotify(3);
      return -1;
    }
    case 3:
      InitProg(1);
      DispAllFields(1);
      return -1;
    case 4: return o.Prompt[kPromptPredGps].lState == FIELD_VALUE ? PAGE_PREDICTIVE_GPS : -2;
    default: return -2;
  }
}

// Slots 5 and 11 are left to the normal clear, slot 9 removes the TO fix and the others refuse.
int32_t ClrProg(int32_t slot) {
  McduState& s = State();
  if (slot == 5 || slot == 11) return kResNormalClear;
  if (slot != 9) return kResEntryRefused;
  OwnFields& o = s.Own;
  const ProgLayout& l = Layout(s);
  o.Value[kVBrg].lState = o.Value[kVDist].lState = FIELD_DASHES_FIXED;
  // Leaving VALUE is what stops InitProg from computing bearing and distance, so the dashes set
  // above survive a refresh although the old coordinates remain in Page.dProg.
  o.Value[kVTo].lState = FIELD_BRACKETS;
  o.Value[kVTo].lEntered = 0;
  o.szProgIdent[0] = '\0';
  o.szProgIcao[0] = '\0';
  for (int32_t f : {l.lBrg, l.lDist, l.lTo}) DispField(f, 1);
  return 0;
}

}  // namespace mcdu

// ---- REPORT ----
#ifndef FMGS_EDITION_A320

namespace mcdu {
namespace {

constexpr double kLbPerT = 2.204585537918871;  // thousands of pounds per tonne
constexpr int32_t kReportTextTime = 0, kReportTextEvent = 1;
constexpr int32_t kReportPromptUtc = 0, kReportPromptDist = 1, kReportPromptAt = 2, kReportPromptEo = 3;
constexpr int32_t kLastRoutePart = 7;  // legs of the active route part are below it
constexpr char kManual[] = "MANUAL";
// These three enums index the ident, time and altitude arrays of NavCells. Last, To and Next must
// stay 0, 1 and 2 in all of them, because ReportCell reaches the cells by subtracting a first
// field number.
enum ReportIdent : int32_t { kRiLast, kRiTo, kRiNext, kRiDest };
enum ReportTime : int32_t { kRtLast, kRtTo, kRtNext, kRtDest, kRtEvent };
enum ReportAlt : int32_t { kRaLast, kRaTo, kRaNext, kRaEvent };

// REPORT's fields: owner and id, with the format of its own descriptors.
struct ReportRow {
  // The id in a kNavReport row has to equal the row's own index in kReport: FillReport fills
  // ReportField by index, and InitReport sets states by the same numbers. A row added in the
  // middle means renumbering the ids, ReportCell and the SetStates lists.
  NavRow row;
  int32_t lFormat;  // for kNavReport rows
};
constexpr ReportRow kReport[] = {
    {{1, 14, 2, MCDU_WHITE, -1, "##########", kNavPlanner, kPfFplnFltNbr}, 0},
    {{2, 15, 1, MCDU_WHITE, -1, "####", kNavText, kReportTextTime}, 0},
    {{12, 10, 1, MCDU_WHITE, -1, "####", kNavText, kReportTextTime}, 0},
    {{13, 1, 2, MCDU_WHITE, -1, "#######", kNavReport, 3}, 3},
    {{13, 10, 2, MCDU_WHITE, -1, "####", kNavReport, 4}, 13},
    {{13, 15, 2, MCDU_WHITE, -1, "####", kNavReport, 5}, 9},
    {{13, 20, 2, MCDU_WHITE, -1, "###.#", kNavReport, 6}, 9},
    {{3, 1, 2, MCDU_GREEN, -1, "#######", kNavReport, 7}, 3},
    {{5, 1, 2, MCDU_GREEN, -1, "#######", kNavReport, 8}, 3},
    {{7, 1, 2, MCDU_GREEN, -1, "#######", kNavReport, 9}, 3},
    {{3, 15, 2, MCDU_GREEN, -1, "####", kNavReport, 10}, 13},
    {{5, 15, 2, MCDU_GREEN, -1, "####", kNavReport, 11}, 13},
    {{7, 15, 2, MCDU_GREEN, -1, "####", kNavReport, 12}, 13},
    {{3, 20, 2, MCDU_GREEN, -1, "#####", kNavReport, 13}, 20},
    {{5, 20, 2, MCDU_GREEN, -1, "#####", kNavReport, 14}, 20},
    {{7, 20, 2, MCDU_GREEN, -1, "#####", kNavReport, 15}, 20},
    {{10, 2, 1, MCDU_WHITE, -1, "###", kNavText, kReportTextEvent}, 0},
    {{10, 11, 1, MCDU_WHITE, -1, "UTC", kNavPrompt, kReportPromptUtc}, 0},
    {{10, 15, 1, MCDU_WHITE, -1, "DIST", kNavPrompt, kReportPromptDist}, 0},
    {{11, 1, 2, MCDU_WHITE, -1, "AT", kNavPrompt, kReportPromptAt}, 0},
    {{11, 4, 2, MCDU_GREEN, -1, "#####", kNavReport, 20}, 20},
    {{11, 10, 2, MCDU_GREEN, -1, "####", kNavReport, 21}, 13},
    {{11, 15, 2, MCDU_GREEN, -1, "####", kNavReport, 22}, 9},
    {{9, 1, 2, MCDU_GREEN, -1, "###\x17", kNavReport, 23}, 2},
    {{9, 9, 2, MCDU_GREEN, -1, "@@@\x17", kNavReport, 24}, 1},
    {{9, 13, 2, MCDU_GREEN, -1, "/@@@", kNavReport, 25}, 1},
    {{9, 20, 2, MCDU_GREEN, -1, "###.#", kNavReport, 26}, 9},
    {{1, 2, 2, MCDU_AMBER, -1, "EO", kNavPrompt, kReportPromptEo}, 0},
};
static_assert(std::size(kReport) == 28);

// The value cell of REPORT's own descriptor f.
void* ReportCell(NavCells& n, int32_t f) {
  switch (f) {
    case 3: return n.szReportIdent[kRiDest];
    case 4: return &n.dReportTime[kRtDest];
    case 5: return &n.dReportDist[0];
    case 6: return &n.dReportEfob[0];
    case 7: case 8: case 9: return n.szReportIdent[f - 7];
    case 10: case 11: case 12: return &n.dReportTime[f - 10];
    case 13: case 14: case 15: return &n.lReportAlt[f - 13];
    case 20: return &n.lReportAlt[kRaEvent];
    case 21: return &n.dReportTime[kRtEvent];
    case 22: return &n.dReportDist[1];
    case 23: return &n.lReportSat;
    case 24: return &n.lReportWindDir;
    case 25: return &n.lReportWindSpd;
    case 26: return &n.dReportEfob[1];
    default: return nullptr;
  }
}

// Takes REPORT field numbers, not the enum indexes of the value arrays.
void SetStates(NavCells& n, std::initializer_list<int32_t> fields, int32_t lState) {
  for (int32_t f : fields) n.ReportField[f].lState = lState;
}

void CopyIdent(char (&out)[8], const char* in) { std::snprintf(out, sizeof out, "%.7s", in); }

// Legs passed over when looking for a waypoint to report. The TO search passes over intercepts as
// well, while the NEXT search stops at them.
bool Skipped(int32_t lType, bool bIntercept) {
  return lType == planner_traits::kHold || lType == planner_traits::kPseudo ||
         (bIntercept && lType == planner_traits::kIntercept);
}

}  // namespace

void FillReport(const Catalog& cat) {
  // The descriptors point straight into the shared state, so InitReport has just to write values
  // and states and nothing needs binding again.
  NavCells& n = State().Nav;
  for (int32_t f = 0; f < static_cast<int32_t>(std::size(kReport)); ++f) {
    const ReportRow& r = kReport[f];
    if (r.row.eOwner == kNavReport)
      n.ReportField[f] = DataField{0, FIELD_DASHES_FIXED, r.lFormat, ReportCell(n, f), nullptr};
    const NavRow& w = r.row;
    SetPageField(PAGE_REPORT, f, w.lFont, w.lCol, w.lLine, w.lColour, w.lProc, w.szMask, NavField(w, cat));
  }
}

// Recomputes the whole page whatever its argument and returns -1. It reads the primary plan and
// PLANNER's page values and writes REPORT's cells; cells whose field stays dashed may hold old
// values.
int32_t InitReport(int32_t) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  NavCells& n = s.Nav;
  OwnFields& o = s.Own;
  const FPLN& p = pl.PrimaryFPLN;
  const PlannerPageValues& pg = pl.Fields.Pages;
  const int32_t phase = Phase(s);
  const bool pred = p.lPredValid == 1;
  const bool dest = p.szTo[0] != '\0';

  // 1. Time label and engine-out.
  const bool time = phase == PHASE_PREFLIGHT && pg.lClockIsTakeOff == 0 && p.lTimeCstrSet == 0;
  SetOwnText(s, kReportTextTime, time ? "TIME" : " UTC");
  o.Text[kReportTextTime].lState = FIELD_VALUE;
  DataField& eo = o.Prompt[kReportPromptEo];
  // Three steps when an engine-out ends: VALUE becomes BLANK, which clears the text, and the
  // following pass makes it EMPTY.
  eo.lState = pg.lEngOut == 1 ? FIELD_VALUE : eo.lState == FIELD_VALUE ? FIELD_BLANK : FIELD_EMPTY;

  // 2. Destination.
  CopyIdent(n.szReportIdent[kRiDest], p.szTo);
  n.dReportDist[0] = p.dDistDest;
  n.dReportTime[kRtDest] = p.dDestUtc;
  // PLANNER's weights are in tonnes; with pounds selected they are shown in thousands of pounds,
  // so 6.0 becomes 13.2. The same factor serves the fuel at the last waypoint below.
  const double unit = s.pHost && s.pHost->lUnitLb == 1 ? kLbPerT : 1.0;
  n.dReportEfob[0] = pg.Plan[0].dDestEfob * unit;
  SetStates(n, {3, 5}, dest ? FIELD_VALUE : FIELD_DASHES_FIXED);
  // The destination's ident and distance need a destination, but its time and fuel need valid
  // predictions too.
  SetStates(n, {4, 6}, pred && dest ? FIELD_VALUE : FIELD_DASHES_SMALL);

  // 3. The altitudes read as flight levels above the take-off transition
  // altitude until the descent, above the approach one from then on.
  s.Page.lTransAlt = phase < PHASE_DESCENT ? p.lTransAlt : p.lApprTransAlt;

  // 4. The last passed waypoint.
  const EleFpln* first = p.lNbL > 0 ? p.L[0] : nullptr;
  // There is no passed waypoint before take-off or while the plan does not start with an ordinary
  // leg. The test relies on the leg types from kPseudo upwards being the unsuitable ones.
  if (phase < PHASE_TAKE_OFF || !first || first->lType >= planner_traits::kPseudo) {
    SetStates(n, {7, 10, 13, 23, 24, 25, 26}, FIELD_DASHES_FIXED);
  } else {
    const LastWptValues& w = pg.LastWpt;
    CopyIdent(n.szReportIdent[kRiLast], w.szIdent);
    n.dReportTime[kRtLast] = w.dUtc;
    n.lReportAlt[kRaLast] = w.lAlt;
    n.lReportSat = w.lSat;
    n.lReportWindDir = w.lWindDir;
    n.lReportWindSpd = w.lWindSpd;
    n.dReportEfob[1] = w.dFob * unit;
    SetStates(n, {7, 10, 13, 23, 24, 25, 26}, FIELD_VALUE);
  }

  // 5, 6. The TO and NEXT waypoints.
  SetStates(n, {8, 9, 11, 12, 14, 15}, FIELD_DASHES_FIXED);
  // Leg 0 is the one tested for the last waypoint, so the search starts at 1. With a hold at 1, an
  // intercept at 2 and a waypoint at 3, it stops at 3. A discontinuity is not passed over and
  // leaves TO and NEXT dashed.
  int32_t to = 1;
  while (to < p.lNbL && p.L[to] && Skipped(p.L[to]->lType, true)) ++to;
  if (to < p.lNbL && p.L[to] && p.L[to]->lType != planner_traits::kDisco) {
    const EleFpln& e = *p.L[to];
    CopyIdent(n.szReportIdent[kRiTo], e.szIdent);
    n.ReportField[8].lState = FIELD_VALUE;
    // The ident is shown in any case; time and altitude also need predictions, a destination and a
    // leg of the active route part, and a MANUAL leg has none to show.
    if (pred && dest && e.lTypeRte < kLastRoutePart && std::strncmp(e.szIdent, kManual, sizeof e.szIdent) != 0) {
      n.dReportTime[kRtTo] = e.dPredTime;
      n.lReportAlt[kRaTo] = static_cast<int32_t>(e.dPredAlt);
      SetStates(n, {11, 14}, FIELD_VALUE);
    }
    // NEXT is sought from where TO was found, so it is reached just when there is a TO.
    int32_t next = to + 1;
    while (next < p.lNbL && p.L[next] && Skipped(p.L[next]->lType, false)) ++next;
    if (next < p.lNbL && p.L[next] && p.L[next]->lType < planner_traits::kDisco) {
      const EleFpln& x = *p.L[next];
      CopyIdent(n.szReportIdent[kRiNext], x.szIdent);
      n.ReportField[9].lState = FIELD_VALUE;
      if (pred && dest && x.lTypeRte < kLastRoutePart) {
        n.dReportTime[kRtNext] = x.dPredTime;
        n.lReportAlt[kRaNext] = static_cast<int32_t>(x.dPredAlt);
        SetStates(n, {12, 15}, FIELD_VALUE);
      }
    }
  }

  // 7. The next vertical event, in cruise.
  const int32_t evLabels[] = {kReportPromptUtc, kReportPromptDist, kReportPromptAt};
  // The top of descent is the plan's own figures, those PERF CRZ shows: the
  // time and the distance from the aircraft along the plan, both negative
  // once it is passed (or the plan has none), and then there is no event.
  const StepList& st = p.Steps;
  // A step, planned or a pending optimum one, goes before the top of descent. In both cases its
  // figures are read from Step[0], even when lStepCount is 0.
  const bool step = st.lStepCount > 0 || st.lOptStepPending == 1;
  if (phase == PHASE_CRUISE && pred && (step || p.dCrzDist >= 0.0)) {
    for (int32_t k : evLabels) o.Prompt[k].lState = FIELD_VALUE;
    o.Text[kReportTextEvent].lState = FIELD_VALUE;
    SetStates(n, {20, 21, 22}, FIELD_VALUE);
    if (step) {
      const StepAlt& a = st.Step[0];
      n.lReportAlt[kRaEvent] = a.lAlt;
      n.dReportTime[kRtEvent] = a.dTime;
      n.dReportDist[1] = a.dDist;
      SetOwnText(s, kReportTextEvent, a.lDir == 1 ? "S/C" : "S/D");
    } else {
      n.dReportTime[kRtEvent] = p.dCrzTime;
      n.dReportDist[1] = p.dCrzDist;
      // The altitude cells hold feet, so cruise level 350 is stored as 35000, like the lAlt of a
      // step.
      n.lReportAlt[kRaEvent] = p.lCrzFl * 100;
      SetOwnText(s, kReportTextEvent, "T/D");
    }
  } else {
    for (int32_t k : evLabels) o.Prompt[k].lState = FIELD_BLANK;
    o.Text[kReportTextEvent].lState = FIELD_BLANK;
    // Value fields, labels and event text change state together, so no UTC or DIST heading is left
    // without its figures.
    SetStates(n, {20, 21, 22}, FIELD_BLANK);
  }
  return -1;
}

}  // namespace mcdu
#endif
