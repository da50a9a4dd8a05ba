// The flight-plan pages: F-PLN A and B of the primary plan, their TMPY twins,
// the CLB / DES choice lines, DIR TO and OFFSET. The line builders compose the
// nine list lines (McduListBuffer) of whatever plan they are given, so the
// SEC F-PLN pages run the same builders on the secondary plan.
//
//   BuildFplnRowsA(s, pl.PrimaryFPLN, kBuildNormal);   // rows of F-PLN A
//   DispAllFields(1);
#pragma once
#include <cstdint>

#include "mcdu/catalog.h"
#include "mcdu/core.h"

namespace mcdu {

// Build modes: the primary or secondary plan, or the temporary plan (all
// yellow, no predictions shown).
inline constexpr int32_t kBuildNormal = 0, kBuildTmpy = 1;
// lCurFpln values.
inline constexpr int32_t kFplnPrimary = 0, kFplnSecondary = 1, kFplnTemporary = 2;

// The line builders of the A layout (time, SPD/ALT) and the B layout (EFOB,
// wind) on plan p; s.Rec.lFirstLine is brought inside the plan first. A
// count of 0 or more lists only the plan's first lCount elements.
void BuildFplnRowsA(McduState& s, const FPLN& p, int32_t lMode, int32_t lCount = -1);
void BuildFplnRowsB(McduState& s, const FPLN& p, int32_t lMode);
// An altitude at the cursor of list line lLine: a flight level above the
// transition altitude, else feet to the nearest 10 in five characters.
void DispFplnAlt(int32_t lLine, int32_t* plCol, int32_t lColour, int32_t lFont, double dAlt,
                 int32_t lTransAlt);
// The element's predicted speed (".78" or "250") put into szFormat's "%s".
void DispFplnSpd(char* szOut, size_t nOut, const char* szFormat, const EleFpln& e);

// The element the row r (0..4) of a page starting at lFirstLine shows, for
// the keys: -1 when the key names no element of p (of its first lCount
// elements when lCount is 0 or more).
int32_t ElementUnderRow(const FPLN& p, int32_t lFirstLine, int32_t r, int32_t lCount = -1);

// The scroll arrows of a plan list: up and down from lMin elements (of the
// first lCount when lCount is 0 or more).
void SetFplnArrows(McduState& s, const FPLN& p, int32_t lMin, int32_t lCount = -1);
// The elements the DIR TO list offers: the plan's, on the A320 those up to
// its END OF F-PLN (the alternate route is not offered).
int32_t DirToListCount(const FPLN& p);
// The FROM prompt and the OFST / flight-number title of a plan page.
void SetFplnTitle(McduState& s, const FPLN& p);
// The label of line 2 emptied while no row set it.
void DropGreenLabel(McduState& s);
// The time title of line 2: "TIME" before take-off without a time, else " UTC".
void SetTimeTitle(McduState& s, const FPLN& p);
// The block fuel of a plan (0 primary, 1 secondary) is the crew's: the
// A330/A340 asks the fuel-planning state, the A320, which has no fuel
// planning, its BLOCK field. The revision checks wait on predictions then.
bool BlockConfirmed(const SPlanner& pl, int32_t lPlan);

// What the plan pages' keys, entries and clears differ by: the F-PLN pages
// of the primary plan and the SEC F-PLN pages run the same routines, each
// with its rows.
struct FplnPageRows {
  int32_t lFpln;                  // the plan shown: kFplnPrimary or kFplnSecondary
  int32_t lLatRev, lVerRev;       // the revision pages the keys open
  int32_t (*CanRevise)(int32_t);  // 1, or 0 with its message shown
  int32_t McduState::*pLayoutAB;  // 1 while the A layout is shown: lFplnAB or lSecFplnAB
  bool bSkipIntercepts;           // the element under a key passes over an intercept
  bool bOverflyChecked;           // overfly only below a hold and off the FROM, then new predictions
  bool bHoldExits;                // a right key on a hold: IMM EXIT / RESUME, else the VERT REV page
  bool bNavChecks;                // left entries: the "MANUAL" and lateral-mode tests
  int32_t lRefusedLeftEntry;      // left entry check while CanRevise refuses: -2 stop, -1 go on
  bool bOriginRefusedInFlight;    // right entries on an origin: refused after take-off, else before
  bool bAbeamRefused;             // right entries on an abeam point: refused
};
// LSK, entry check and CLR of a plan page on rows r (results as LskFpln,
// ChkFpln and ClrFpln).
int32_t LskPlanPage(const FplnPageRows& r, int32_t lSlot);
int32_t ChkPlanPage(const FplnPageRows& r, int32_t lSlot);
int32_t ClrPlanPage(const FplnPageRows& r, int32_t lSlot);
// The plan shown by rows r.
FPLN& PlanOfRows(SPlanner& pl, const FplnPageRows& r);
// The page shown entered again (its rebuild form) and all fields drawn.
void ReenterPlanPage();

// Catalogue fill routines.
void FillFplnA(const Catalog& cat);
void FillFplnB(const Catalog& cat);
void FillTmpyA(const Catalog& cat);
void FillTmpyB(const Catalog& cat);
void FillFplnClbDes(const Catalog& cat);
void FillDirTo(const Catalog& cat);
// PLANNER's DirToWpt(lTarget), then F-PLN A at the top of the plan on this
// MCDU and on the other one when it shows DIR TO.
void FlyDirTo(int32_t lTarget);
void FillDirTo2(const Catalog& cat);
void FillOffset(const Catalog& cat);

}  // namespace mcdu
