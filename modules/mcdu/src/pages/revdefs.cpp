// The catalogue's definitions of STEP ALTS (109), EQUI-TIME POINT (112) and
// RTA (140): their fields, keys and procedures. Their handlers belong to
// their own family. A display value PLANNER keeps no descriptor for stays
// unbound (kUnbound): its field is not drawn.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/revisions.h"

namespace mcdu {
namespace {

constexpr int32_t kFormatBearing = 23;  // degrees with the true mark
// Tells Bind where a row's descriptor lives, and with it what lId means: a PLANNER field number,
// an index into an array of the MCDU's own, or a waypoint-entry member.
enum Owner : int32_t { kPlanner, kText, kPrompt, kWptEntry, kUnbound, kRtaEntry, kEtpAcBrg, kEtpFromBrg,
                       kStepWpt, kStepDist, kStepTime, kStepAlt, kStepOpt };
struct Row {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  Owner eOwner;
  int32_t lId;  // PlannerField, the MCDU field's index, or the waypoint-entry member
};

// Row k becomes page field k, so a table's order is the numbering that the SetLskAction calls
// below use. A descriptor left null binds the field to nothing.
void Bind(int32_t lPage, const Row* rows, size_t n, const Catalog& cat) {
  McduState& s = State();
  for (size_t k = 0; k < n; ++k) {
    const Row& r = rows[k];
    DataField* df = nullptr;
    switch (r.eOwner) {
      case kPlanner: df = cat.pPlanner ? &cat.pPlanner->Fields.df[r.lId] : nullptr; break;
      case kText: df = &s.Own.Text[r.lId]; break;
      case kPrompt: df = &s.Own.Prompt[r.lId]; break;
      // DATABASE keeps these descriptors per side; OwnSide picks the one for the side being
      // catalogued.
      case kWptEntry: df = cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, r.lId, cat.lSide) : nullptr; break;
      case kUnbound: break;
      case kRtaEntry: df = &s.Rev.RtaEntry; break;
      case kEtpAcBrg:
        // Set up afresh at each bind, as dashes in the bearing format with no handler; the value
        // behind it is the MCDU's own AcBrg.
        df = &s.Rev.EtpAcBrg[r.lId];
        *df = {0, FIELD_DASHES_FIXED, kFormatBearing, &s.Rev.AcBrg[r.lId], nullptr};
        break;
      case kStepWpt: df = &s.Rev.StepWpt[r.lId]; break;
      case kStepDist: df = &s.Rev.StepDist[r.lId]; break;
      case kStepTime: df = &s.Rev.StepTime[r.lId]; break;
      case kStepAlt: df = &s.Rev.StepAlt[r.lId]; break;
      case kStepOpt: {
        // The order here gives lId its meaning in the four kStepOpt rows: 0 distance, 1 time, 2
        // fuel, 3 time difference.
        DataField* opt[4] = {&s.Rev.OptDist, &s.Rev.OptTime, &s.Rev.OptFuel, &s.Rev.OptTimeDiff};
        df = opt[r.lId];
        break;
      }
      case kEtpFromBrg:
        // Unlike the aircraft bearing, the value belongs to PLANNER, and the field starts blank
        // instead of dashed.
        df = &s.Rev.EtpFromBrg[r.lId];
        *df = {0, FIELD_BLANK, kFormatBearing, cat.pPlanner ? &cat.pPlanner->Fields.Pages.Etp.AptBrg[r.lId] : nullptr,
               nullptr};
        // Without PLANNER there is no value to point to, so the field is left unbound rather than
        // bound to a descriptor with a null value.
        if (!df->pValue) df = nullptr;
        break;
    }
    // SetPageField takes font, column, line, while a Row stores line, column, font. All are
    // int32_t, so the compiler would not notice a mix-up.
    SetPageField(lPage, static_cast<int32_t>(k), r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, df);
  }
}

constexpr int32_t G = MCDU_GREEN, C = MCDU_CYAN, W = MCDU_WHITE, M = MCDU_MAGENTA;

// After two header texts come four groups of five fields, one per step: waypoint, prompt,
// distance, time, altitude. The waypoint of step k is field 2 + 5k, so step 3 starts at 17. Fields
// 22..25 cover columns 10 to 18, the same as distance and time of their line, so one has to be
// blank while the other shows. Fields 34..36 have no place on the screen; 34 and 36 receive the
// key entries.
constexpr Row kStepAlts[] = {
    {1, 18, 2, G, -1, "#####", kText, 0},
    {2, 15, 1, W, -1, "####", kText, 1},
    {3, 1, 2, C, -1, "#######", kStepWpt, 0},
    {3, 8, 2, C, -1, "/[   ]", kPrompt, 0},
    {3, 10, 1, G, -1, "####", kStepDist, 0},
    {3, 14, 1, G, -1, "/####", kStepTime, 0},
    {3, 20, 2, C, -1, "#####", kStepAlt, 0},
    {5, 1, 2, C, -1, "#######", kStepWpt, 1},
    {5, 8, 2, C, -1, "/[   ]", kPrompt, 1},
    {5, 10, 1, G, -1, "####", kStepDist, 1},
    {5, 14, 1, G, -1, "/####", kStepTime, 1},
    {5, 20, 2, C, -1, "#####", kStepAlt, 1},
    {7, 1, 2, C, -1, "#######", kStepWpt, 2},
    {7, 8, 2, C, -1, "/[   ]", kPrompt, 2},
    {7, 10, 1, G, -1, "####", kStepDist, 2},
    {7, 14, 1, G, -1, "/####", kStepTime, 2},
    {7, 20, 2, C, -1, "#####", kStepAlt, 2},
    {9, 1, 2, C, -1, "#######", kStepWpt, 3},
    {9, 8, 2, C, -1, "/[   ]", kPrompt, 3},
    {9, 10, 1, G, -1, "####", kStepDist, 3},
    {9, 14, 1, G, -1, "/####", kStepTime, 3},
    {9, 20, 2, C, -1, "#####", kStepAlt, 3},
    {3, 10, 1, W, -1, "#########", kText, 2},
    {5, 10, 1, W, -1, "#########", kText, 3},
    {7, 10, 1, W, -1, "#########", kText, 4},
    {9, 10, 1, W, -1, "#########", kText, 5},
    {10, 1, 1, W, -1, "TO OPT PT", kPrompt, 4},
    {11, 1, 1, G, -1, "####NM/", kStepOpt, 0},
    {11, 8, 1, G, -1, "####", kStepOpt, 1},
    {11, 13, 2, G, -1, "###.#", kStepOpt, 2},
    {11, 18, 2, G, -1, "  ####", kStepOpt, 3},
    {11, 13, 1, W, -1, " NO OPTIMAL", kPrompt, 5},
    {12, 14, 1, W, -1, "SAVINGS", kPrompt, 6},
    {13, 18, 2, W, -1, "######*", kText, 6},
    {0, 0, 0, 0, -1, "", kPlanner, PF_StepAltsWpt},
    {0, 0, 0, 0, -1, "", kPlanner, PF_StepAltsDist},
    {0, 0, 0, 0, 0, "", kPlanner, PF_StepAltsAlt},
};
// Guards the number of rows but not their order: two swapped rows would compile and send keys to
// the wrong field.
static_assert(std::size(kStepAlts) == 37);

constexpr Row kEquiTime[] = {
    {2, 21, 1, W, -1, "####", kText, 0},
    {3, 1, 1, C, -1, "#######", kPlanner, PF_EquiTimeIdent1},
    {3, 10, 2, G, -1, "@@@\x17 ", kEtpAcBrg, 0},
    {3, 16, 2, G, -1, "####", kPlanner, PF_EquiTimeShown1},
    {3, 21, 2, G, -1, "####", kPlanner, PF_EquiTimeShown2},
    {4, 1, 1, W, -1, "TRU WIND", kPrompt, 1},
    {4, 11, 1, W, -1, "ETP TO", kPrompt, 2},
    {4, 18, 1, W, -1, "#######", kText, 1},
    {5, 1, 1, C, 1, "@@@\x17", kPlanner, PF_EquiTimeWindDir1},
    {5, 5, 1, C, -1, "/@@@", kPlanner, PF_EquiTimeWindSpd1},
    {5, 10, 1, G, -1, "@@@\x17 ", kEtpFromBrg, 0},
    {5, 16, 1, G, -1, "####", kPlanner, PF_EquiTimeShown3},
    {5, 21, 1, G, -1, "####", kPlanner, PF_EquiTimeShown4},
    {7, 1, 1, C, -1, "#######", kPlanner, PF_EquiTimeIdent2},
    {7, 10, 2, G, -1, "@@@\x17 ", kEtpAcBrg, 1},
    {7, 16, 2, G, -1, "####", kPlanner, PF_EquiTimeShown5},
    {7, 21, 2, G, -1, "####", kPlanner, PF_EquiTimeShown6},
    {8, 1, 1, W, -1, "TRU WIND", kPrompt, 3},
    {8, 11, 1, W, -1, "ETP TO", kPrompt, 4},
    {8, 18, 1, W, -1, "#######", kText, 2},
    {9, 1, 1, C, 1, "@@@\x17", kPlanner, PF_EquiTimeWindDir2},
    {9, 5, 1, C, -1, "/@@@", kPlanner, PF_EquiTimeWindSpd2},
    {9, 10, 1, G, -1, "@@@\x17 ", kEtpFromBrg, 1},
    {9, 16, 1, G, -1, "####", kPlanner, PF_EquiTimeShown7},
    {9, 21, 1, G, -1, "####", kPlanner, PF_EquiTimeShown8},
    {12, 1, 1, W, -1, "A/C TO", kPrompt, 5},
    {12, 21, 1, W, -1, "####", kText, 0},
    {13, 1, 2, W, -1, "######", kText, 3},
    {13, 16, 2, G, -1, "####", kPlanner, PF_EquiTimeShown9},
    {13, 21, 2, G, -1, "####", kPlanner, PF_EquiTimeShown11},
    // 30..41: the waypoint-entry group; procedure 0 after an ident, a
    // longitude, a distance and a last bearing
    {0, 0, 0, 0, 0, "", kWptEntry, 0},
    {0, 0, 0, 0, -1, "", kWptEntry, 1},
    {0, 0, 0, 0, 0, "", kWptEntry, 2},
    {0, 0, 0, 0, -1, "", kWptEntry, 3},
    {0, 0, 0, 0, -1, "", kWptEntry, 4},
    {0, 0, 0, 0, 0, "", kWptEntry, 5},
    {0, 0, 0, 0, -1, "", kWptEntry, 6},
    {0, 0, 0, 0, -1, "", kWptEntry, 7},
    {0, 0, 0, 0, -1, "", kWptEntry, 8},
    {0, 0, 0, 0, 0, "", kWptEntry, 9},
    {0, 0, 0, 0, -1, "", kWptEntry, 10},
    {0, 0, 0, 0, 0, "", kWptEntry, 11},
    {10, 12, 1, W, -1, "ETP LOCATION", kPrompt, 0},
    {11, 12, 2, G, -1, "\xA3\xA3\xA3\xA3\xA3\xA3", kText, 4},
    {11, 18, 2, G, -1, "/######", kText, 5},
};
static_assert(std::size(kEquiTime) == 45);

// The ett and utc prompts, fields 10 and 12, share one position; BuildRta keeps at least one of
// them empty. Field 13 is never drawn and takes what is typed at 1R, because field 3 shows a
// composed text.
constexpr Row kRta[] = {
    {3, 1, 2, C, 0, "########", kPlanner, PF_RtaWpt},
    {2, 11, 1, W, -1, "dist      rta", kPrompt, 0},
    {3, 11, 1, G, -1, "####", kPlanner, PF_RtaDist},
    // the RTA as the page composes it (kind prefix, rounded seconds); the
    // entry goes to the hidden field 13
    {3, 16, 1, M, -1, "###:##:##", kText, 3},
    {4, 21, 1, W, -1, "eta", kPrompt, 1},
    {5, 17, 1, G, -1, "##:##:##", kPlanner, PF_RtaEta},
    {6, 15, 1, W, -1, "rta error", kPrompt, 2},
    {7, 16, 1, W, -1, "#########", kText, 0},
    {5, 1, 1, W, -1, "#######", kText, 1},
    {7, 1, 2, G, -1, "############", kText, 2},
    {12, 21, 1, W, -1, "ett", kPrompt, 3},
    {13, 17, 1, W, -1, "##:##:##", kPlanner, PF_RtaTakeOffTime},
    {12, 21, 1, W, -1, "utc", kPrompt, 4},
    {0, 0, 0, 0, 1, "", kRtaEntry, 0},
};
static_assert(std::size(kRta) == 14);

}  // namespace

void FillStepAlts(const Catalog& cat) {
  const int32_t pg = PAGE_STEP_ALTS;
  Bind(pg, kStepAlts, std::size(kStepAlts), cat);
  for (int32_t k = 0; k < 4; ++k) {
    // All four left keys lead to hidden field 34 and all four right keys to 36, so the field
    // number does not say which step was meant. Field 36 carries procedure 0, which runs
    // InsertStepAlts.
    SetLskAction(pg, kSlot1L + k, 14, 34);
    SetLskAction(pg, kSlot1R + k, 1, 36);
  }
  // Type 2 is the page-change action; -1 takes the place of a page number, as on the RTA page,
  // where the same pair sits behind RETURN.
  SetLskAction(pg, kSlot6L, 2, -1);
  SetPageProc(pg, 0, 0, InsertStepAlts);
}

void FillEquiTime(const Catalog& cat) {
  const int32_t pg = PAGE_EQUI_TIME_POINT;
  Bind(pg, kEquiTime, std::size(kEquiTime), cat);
  // 1L and 3L both start the waypoint-entry group at its first field, 30. 2L and 4L name the wind
  // direction fields 8 and 20, each followed by its speed.
  SetLskAction(pg, kSlot1L, 11, 30);
  SetLskAction(pg, kSlot2L, 6, 8);
  SetLskAction(pg, kSlot3L, 11, 30);
  SetLskAction(pg, kSlot4L, 6, 20);
  // The argument tells the handler what was entered: 1 for a waypoint entry, 2 for a wind, whose
  // direction rows carry procedure 1.
  SetPageProc(pg, 0, 1, Traite_EquiTime);
  SetPageProc(pg, 1, 2, Traite_EquiTime);
}

void FillRta(const Catalog& cat) {
  const int32_t pg = PAGE_RTA;
  // The second string matches the first column for column, with a letter under each printed
  // character, so both must be edited together and keep the same length.
  SetPageLine(pg, 0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7RTA\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  // The literal is split after the escape because a hex escape takes in all hex digits that
  // follow: an a or b directly behind it would become part of the number. The m of managed is no
  // hex digit and needs no split.
  SetPageLine(pg, 1, "\xB7" "at\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "\xB7" "bb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  SetPageLine(pg, 3, "\xB7managed\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "\xB7" "bbbbbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  SetPageLine(pg, 5, "\xB7" "act\xB7mode\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "\xB7" "bbb\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  SetPageLine(pg, 12, "<RETURN\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "BBBBBBB\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7", "");
  Bind(pg, kRta, std::size(kRta), cat);
  SetLskAction(pg, kSlot1L, 1, 0);
  SetLskAction(pg, kSlot6L, 2, -1);
  // 1R sends the entry to hidden field 13, not to field 3 where the RTA is seen; 6R goes to the
  // take-off time, field 11.
  SetLskAction(pg, kSlot1R, 1, 13);
  SetLskAction(pg, kSlot6R, 1, 11);
  // An entry of the waypoint calls InitRta with 1 and an entry of the time with 2, which decides
  // how much BuildRta redraws at once.
  SetPageProc(pg, 0, 1, InitRta);
  SetPageProc(pg, 1, 2, InitRta);
}

}  // namespace mcdu
