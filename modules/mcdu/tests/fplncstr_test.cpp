// The F-PLN constraint procedures and VERT REV, MCDU 1 linked in over the
// fake PLANNER record holding a plan built here: each InsCrtFPLN call is
// logged as "index:kind".
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "mcdu/handlers.h"
#include "mcdu/catalog.h"
#include "mcdu/page_numbers.h"
#include "pages/verrev.h"

namespace {

std::vector<std::string> g_ins;
// Stands in for PLANNER's insertion. It changes nothing in the plan, so a test sees which calls
// are made and not their effect.
int32_t LogInsCrt(int32_t lIndex, int32_t lKind) {
  g_ins.push_back(std::to_string(lIndex) + ":" + std::to_string(lKind));
  return 0;
}

class FplnCstr : public McduEngine {
 protected:
  void SetUp() override {
    McduEngine::SetUp();
    g_ins.clear();
    Pl().Fields.Procs.InsCrtFPLN = LogInsCrt;
    // The element being revised; it is the 3 in front of the colon in the expected calls.
    S().Page.iNoWpt = 3;
    S().lClbDesPending = 0;
  }
  // One static record serves the whole test program, so a test has to set what it depends on.
  SPlanner& Pl() { return pxkit::FakePlanner::Record(); }
  // Joins the calls since the last clear with single blanks, in order; an empty string means that
  // nothing was called.
  std::string Calls() {
    std::string out;
    for (const std::string& c : g_ins) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

// Value 0 runs after the speed part, value 1 after the altitude part; a
// two-part entry runs both.
struct CstrCase {
  const char* name;
  // How many parts were typed: one for a speed or an altitude alone, two for both.
  int32_t lParts;
  int32_t lAsk;  // lClbDesChoice PLANNER left
  int32_t lValue;
  const char* calls;
  // The page to go to next, or -1 to stay on the current one.
  int32_t lResult;
  int32_t lPending;
};
// The kind is 0 for speed, 1 for both and 2 for altitude. A two-part entry waits for its second
// run and then goes out as one call, 3:1. If PLANNER asks climb or descent, the speed goes out at
// once as 3:0, and the altitude waits for the answer.
constexpr CstrCase kCases[] = {
    {"speed alone", 1, 0, 0, "3:0", -1, 0},
    {"speed part of two", 2, 0, 0, "", -1, 0},
    {"altitude alone", 1, 0, 1, "3:2", -1, 0},
    {"speed and altitude", 2, 0, 1, "3:1", -1, 0},
    {"altitude alone, CLB or DES asked", 1, 1, 1, "", 104, 1},
    {"speed and altitude, CLB or DES asked", 2, 1, 1, "3:0", 104, 1},
};

TEST_F(FplnCstr, EachEntryReachesPlannerWithItsKindOrAsksClimbOrDescent) {
  for (const CstrCase& c : kCases) {
    SCOPED_TRACE(c.name);
    g_ins.clear();
    S().lPartsCount = c.lParts;
    // Reset for each case, so a pending flag left by an earlier one cannot satisfy this one.
    S().lClbDesPending = 0;
    Pl().Fields.Pages.lClbDesChoice = c.lAsk;
    EXPECT_EQ(mcdu::MajFplnCstr(c.lValue), c.lResult);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(S().lClbDesPending, c.lPending);
    EXPECT_EQ(Pl().Fields.Pages.lClbDesChoice, 0);  // the question is taken
  }
}

// The same rules as for the active plan, but the question leads to the secondary plan's own page.
// The log is not cleared in between, so the second entry, an altitude alone, adds 3:2 behind 3:0.
TEST_F(FplnCstr, TheSecondaryPlanAsksOnItsOwnClimbOrDescentPage) {
  S().lPartsCount = 2;
  Pl().Fields.Pages.lClbDesChoice = 1;
  EXPECT_EQ(mcdu::MajSecFplnCstr(1), mcdu::PAGE_SEC_CLB_DES_FPLN);
  EXPECT_EQ(Calls(), "3:0");
  EXPECT_EQ(S().lClbDesPending, 1);
  Pl().Fields.Pages.lClbDesChoice = 0;
  S().lPartsCount = 1;
  EXPECT_EQ(mcdu::MajSecFplnCstr(1), -1);
  EXPECT_EQ(Calls(), "3:0 3:2");
}

// A null pointer means that PLANNER has not supplied the service; the entry must then end quietly
// and not call through it.
TEST_F(FplnCstr, WithoutTheInsertionServiceNothingIsCalled) {
  Pl().Fields.Procs.InsCrtFPLN = nullptr;
  S().lPartsCount = 2;
  EXPECT_EQ(mcdu::MajFplnCstr(1), -1);
  EXPECT_TRUE(g_ins.empty());
}

// VERT REV of element 2 of a plan XAOR, XWA01, XWA02, XWA03, XADS built
// in the fake record: a climb waypoint unless a test changes it.
class VertRev : public FplnCstr {
 protected:
  void SetUp() override {
    FplnCstr::SetUp();
    const char* idents[] = {"XAOR", "XWA01", "XWA02", "XWA03", "XADS"};
    const int32_t types[] = {11, 2, 2, 2, 12};
    FPLN& p = Pl().PrimaryFPLN;
    for (int32_t k = 0; k < 5; ++k) {
      elems_[k] = EleFpln{};
      elems_[k].lType = types[k];
      elems_[k].lId = 100 + k;
      elems_[k].lTypeRte = 2;
      elems_[k].lLegKind = 16;  // TF
      elems_[k].dTimeCstr = -1.0;
      std::snprintf(elems_[k].szIdent, sizeof elems_[k].szIdent, "%s", idents[k]);
      // The plan holds pointers into the fixture, which is why TearDown has to take them out
      // again.
      p.L[k] = &elems_[k];
    }
    p.lNbL = 5;
    p.lTransAlt = 10000;
    p.dTakeOffTime = -1.0;
    // Replaces the 3 set by the base fixture, so insertions from this page are logged as "2:...".
    S().Page.iNoWpt = 2;
    // The page as the catalogue builds it.
    ASSERT_EQ(mcdu::InitPageStruct(mcdu::PAGE_VERTICAL_REVISION, 33), 0);
    mcdu::FillVerRev(mcdu::ReadCatalog(S()));
    // The handlers are hooked in after the page structure has been built, and before a test shows
    // the page through Enter.
    mcdu::SMcduPage& page = S().Pages[mcdu::PAGE_VERTICAL_REVISION];
    page.pfInit = mcdu::InitVerRev;
    page.pfLsk = mcdu::LskVerRev;
    page.pfChk = mcdu::ChkVerRev;
  }
  void TearDown() override {
    // Bound by reference, so the null goes into the record itself. The elements die with the
    // fixture while the record lives on, and a pointer left behind would dangle.
    for (EleFpln*& e : Pl().PrimaryFPLN.L) e = nullptr;
    Pl().PrimaryFPLN.lNbL = 0;
    FplnCstr::TearDown();
  }
  EleFpln& E() { return elems_[2]; }
  int32_t Prompt(int32_t k) { return S().Own.Prompt[k].lState; }
  void Enter() { Show(mcdu::PAGE_VERTICAL_REVISION); }

  EleFpln elems_[5];
};

// Prompt indexes of the page.
constexpr int32_t kPromptReturn = 10, kPromptClbDes = 11, kPromptWind = 9;
// Slots count down the left side and then the right: 1L to 6L are 0 to 5, and 1R to 6R are 6 to
// 11.
constexpr int32_t kSlot2L = 1, kSlot5L = 4, kSlot6L = 5, kSlot6R = 11;

// A single part is accepted where a limit already exists; without one it would leave half a limit.
// The result -1 means that the entry may go on.
TEST_F(VertRev, AOnePartSpeedLimitWithoutALimitIsAFormatError) {
  Enter();
  EXPECT_EQ(Pl().Fields.df[PF_VerRevSpdLim].lState, FIELD_STAR_BRACKETS);
  S().lPartsCount = 1;
  EXPECT_EQ(mcdu::ChkVerRev(kSlot2L), MCDU_MSG_FORMAT_ERROR);
  S().lPartsCount = 2;
  EXPECT_EQ(mcdu::ChkVerRev(kSlot2L), -1);
  // With a climb limit the one-part entry is taken.
  Pl().PrimaryFPLN.lClbSpdLimOn = 1;
  Pl().PrimaryFPLN.dClbSpdLim = 250.0;
  Pl().PrimaryFPLN.lClbSpdLimAlt = 10000;
  // The page is entered again because the fields are filled from the plan when it opens. At 10000
  // the limit is equal to the transition altitude and not above it, so the text stays in feet.
  Enter();
  S().lPartsCount = 1;
  EXPECT_EQ(mcdu::ChkVerRev(kSlot2L), -1);
  EXPECT_STREQ(Pl().Fields.Pages.Plan[0].szVrSpdLimAlt, "10000");
  EXPECT_EQ(Pl().Fields.Pages.Plan[0].lVrSpdLim, 250);
}

// The question appears on VERT REV itself, so the handler returns -1 and nothing is inserted yet.
// 6L answers climb and leaves 0, 6R answers descent and leaves 1. Either key then inserts the
// altitude, logged as 2:2, and returns to F-PLN A.
TEST_F(VertRev, TheClimbOrDescentQuestionStaysUntilSixLOrSixR) {
  for (int32_t key : {kSlot6L, kSlot6R}) {
    SCOPED_TRACE(key);
    g_ins.clear();
    Enter();
    EXPECT_EQ(Prompt(kPromptReturn), FIELD_VALUE);
    EXPECT_EQ(Prompt(kPromptClbDes), FIELD_EMPTY);
    Pl().Fields.Pages.lClbDesChoice = 1;  // PLANNER asks
    EXPECT_EQ(mcdu::MajVerRevCstr(0), -1);
    EXPECT_EQ(S().Rec.lCurPage, mcdu::PAGE_VERTICAL_REVISION);
    EXPECT_EQ(S().lClbDesPending, 1);
    EXPECT_EQ(Line(13), "*CLB       OR       DES*");  // "or" in the small font
    EXPECT_EQ(Attr(13), "AAAAAAAAAAAaaAAAAAAAAAAA");
    EXPECT_TRUE(g_ins.empty());
    EXPECT_EQ(mcdu::LskVerRev(key), 0);
    EXPECT_EQ(Pl().Fields.Pages.lClbDesChoice, key == kSlot6L ? 0 : 1);
    EXPECT_EQ(S().lClbDesPending, 0);
    EXPECT_EQ(Calls(), "2:2");
    EXPECT_EQ(S().Rec.lCurPage, mcdu::PAGE_FLIGHT_PLAN_A);
  }
}

// Value 0 returns to F-PLN without asking for predictions, while value 1 asks once. The log is
// cleared first, so that calls from opening the page do not count.
TEST_F(VertRev, SixRWithoutTheQuestionIsRefusedAndAConstraintGoesBackToFpln) {
  Enter();
  EXPECT_EQ(mcdu::LskVerRev(kSlot6R), mcdu::kResEntryRefused);
  pxkit::CallLog::Get().Clear();
  EXPECT_EQ(mcdu::MajVerRevCstr(0), mcdu::PAGE_FLIGHT_PLAN_A);
  EXPECT_EQ(pxkit::CallLog::Get().Count("ForceNouvellesPreds"), 0);
  EXPECT_EQ(mcdu::MajVerRevCstr(1), mcdu::PAGE_FLIGHT_PLAN_A);
  EXPECT_EQ(pxkit::CallLog::Get().Count("ForceNouvellesPreds"), 1);
}

// ALT CSTR texts: sign and altitude, a window ordered by the route part.
struct CstrText {
  int32_t lType, lAlt1, lAlt2, lRte;
  const char* alt;     // the ALT CSTR field
  const char* window;  // the window field
};
// Types 1 and 4 give a plus, 2 and 5 a minus, 3 no sign, and 7 a window. The order in which the
// two altitudes are stored does not matter: route parts 4, 6 and 13 show the higher one first, 0
// and 17 the lower one.
constexpr CstrText kCstrTexts[] = {
    {1, 12000, 0, 2, "+FL120", ""},         {4, 8004, 0, 2, "+8000", ""},
    {2, 8004, 0, 2, "-8000", ""},           {5, 12000, 0, 0, "-FL120", ""},
    {3, 5000, 0, 2, "5000", ""},            {7, 8000, 12000, 6, "", "FL120/8000"},
    {7, 12000, 8000, 4, "", "FL120/8000"},  {7, 12000, 8000, 0, "", "8000/FL120"},
    {7, 8000, 12000, 17, "", "8000/FL120"}, {7, 8000, 12000, 13, "", "FL120/8000"},
};

TEST_F(VertRev, AltitudeConstraintTextsCarryTheSignAndWindowsTheirOrder) {
  for (const CstrText& c : kCstrTexts) {
    // Type and route part in one number: a window on part 6 is traced as 706.
    SCOPED_TRACE(c.lType * 100 + c.lRte);
    E().lTypeCAlt = c.lType;
    E().lAltCstr1 = c.lAlt1;
    E().lAltCstr2 = c.lAlt2;
    E().lTypeRte = c.lRte;
    // Both texts are wiped before each case, because one of the two is expected to be empty and
    // must not keep the text of the case before.
    std::memset(Pl().Fields.Pages.Plan[0].szVrAlt, 0, sizeof Pl().Fields.Pages.Plan[0].szVrAlt);
    std::memset(S().Own.szText[1], 0, sizeof S().Own.szText[1]);
    Enter();
    EXPECT_STREQ(Pl().Fields.Pages.Plan[0].szVrAlt, c.alt);
    EXPECT_STREQ(S().Own.szText[1], c.window);
    EXPECT_EQ(Pl().Fields.df[PF_VerRevAltCstr].lState, c.lType == 7 ? FIELD_EMPTY : FIELD_VALUE);
  }
}

// The correction is written into the plan element itself, and the field then shows as it does
// without a constraint, although an altitude is still stored.
TEST_F(VertRev, AnImpossibleConstraintTypeIsSetToNone) {
  E().lTypeCAlt = 9;
  E().lAltCstr1 = 5000;
  Enter();
  EXPECT_EQ(E().lTypeCAlt, 0);
  EXPECT_EQ(Pl().Fields.df[PF_VerRevAltCstr].lState, FIELD_BRACKETS_STAR);
}

// The fuel is kept in one unit and multiplied for display alone: 12.5 becomes about 27.56 in
// pounds, and 12.5 again when the unit is switched back.
TEST_F(VertRev, EfobAndExtraInPoundsOnceThePredictionsHold) {
  E().dEfob = 12.5;
  Pl().PrimaryFPLN.dExtraFuel = 3.0;
  Enter();
  EXPECT_EQ(S().Own.Value[13].lState, FIELD_DASHES_FIXED);
  Pl().PrimaryFPLN.lPredValid = 1;
  Hr().lUnitLb = 1;
  Enter();
  EXPECT_EQ(S().Own.Value[13].lState, FIELD_VALUE);
  EXPECT_DOUBLE_EQ(S().Own.dCell[9], 12.5 * 2.204585537918871);
  EXPECT_DOUBLE_EQ(S().Own.dCell[4], 3.0 * 2.204585537918871);
  Hr().lUnitLb = 0;
  Enter();
  EXPECT_DOUBLE_EQ(S().Own.dCell[9], 12.5);
  // A turning point has no predictions of its own.
  std::snprintf(E().szIdent, sizeof E().szIdent, "T-P");
  // The predictions are still marked valid here, so the dashes come from the ident alone.
  Enter();
  EXPECT_EQ(S().Own.Value[13].lState, FIELD_DASHES_FIXED);
}

TEST_F(VertRev, WindGoesToThePageOfTheElementsProfile) {
  struct Case {
    int32_t lProfile;
    int32_t lPage;
  };
  // The profile in the element's leg word is 0 for climb, 1 for cruise and 2 for descent, and it
  // decides which wind page 5L opens.
  for (const Case& c : {Case{0, mcdu::PAGE_CLB_WIND}, Case{1, mcdu::PAGE_CRZ_WIND},
                        Case{2, mcdu::PAGE_PERF_DES_FORECAST}}) {
    SCOPED_TRACE(c.lProfile);
    E().lLegWord = c.lProfile;
    Enter();
    ASSERT_EQ(Prompt(kPromptWind), FIELD_VALUE);
    EXPECT_EQ(mcdu::LskVerRev(kSlot5L), 0);
    EXPECT_EQ(S().Rec.lCurPage, c.lPage);
  }
  // A cruise element from the descent phase on: DESCENT WIND.
  pxkit::FakeSteerer::Record().lPhase = PHASE_DESCENT;
  E().lLegWord = 1;
  Enter();
  EXPECT_EQ(mcdu::LskVerRev(kSlot5L), 0);
  EXPECT_EQ(S().Rec.lCurPage, mcdu::PAGE_PERF_DES_FORECAST);
}

// The prompts an element offers, by its kind and profile: the letters of
// UTC CSTR (U), SPD CSTR (S), ALT CSTR (A), STEP ALTS (T), <WIND (W), QNH (Q).
struct PromptCase {
  const char* name;
  int32_t lIndex, lType, lProfile, lPredValid;
  const char* shown;
};
// A climb waypoint loses STEP ALTS once predictions hold, whereas a cruise waypoint keeps it. QNH
// belongs to the destination, and a pseudo waypoint offers nothing.
constexpr PromptCase kPromptCases[] = {
    {"origin", 0, 11, 0, 0, "UW"},
    {"destination", 4, 12, 2, 0, "UWQ"},
    {"climb waypoint, no predictions", 2, 2, 0, 0, "USATW"},
    {"climb waypoint, predictions", 2, 2, 0, 1, "USAW"},
    {"cruise waypoint", 2, 2, 1, 1, "USATW"},
    {"descent waypoint", 2, 2, 2, 1, "USAW"},
    {"pseudo waypoint", 2, 14, 0, 0, ""},
};

TEST_F(VertRev, EachElementOffersThePromptsOfItsKindAndProfile) {
  constexpr struct {
    // The prompt's letter and its index. The order here fixes the order of the letters in the
    // string, so the expected texts have to follow it.
    char c;
    int32_t k;
  } kLetters[] = {{'U', 4}, {'S', 5}, {'A', 6}, {'T', 8}, {'W', 9}, {'Q', 12}};
  Pl().PrimaryFPLN.lCrzFl = 350;
  for (const PromptCase& c : kPromptCases) {
    SCOPED_TRACE(c.name);
    S().Page.iNoWpt = c.lIndex;
    // Element 2 is reused by several cases, so type, profile and validity are set again on each
    // pass.
    elems_[c.lIndex].lType = c.lType;
    elems_[c.lIndex].lLegWord = c.lProfile;
    Pl().PrimaryFPLN.lPredValid = c.lPredValid;
    Enter();
    std::string shown;
    for (const auto& l : kLetters)
      if (Prompt(l.k) == FIELD_VALUE) shown += l.c;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Pl().lRevWpt, c.lIndex);
  }
}

TEST_F(VertRev, ARefreshSetsTheQnhMaskByThisSidesFcuBaroUnit) {
  SFcu& fcu = pxkit::FakeFcu::Record();
  // Points into the page's own field, so each later comparison sees what the refresh has written
  // there.
  const char* mask = S().Pages[mcdu::PAGE_VERTICAL_REVISION].pField[20].szMask;
  S().Page.iNoWpt = 4;  // the destination offers QNH
  Pl().PrimaryFPLN.dDistDest = 200.0;
  struct Case {
    const char* name;
    int32_t lState, lInHg1, lInHg2;
    const char* mask;
  };
  // In the first two cases the other side has the opposite unit, which shows that it is not used.
  // The last case relies on the hPa mask left by the one before it: with inHg now chosen, an
  // unchanged mask proves that an entered value is left alone.
  const Case cases[] = {
      {"brackets, side 1 in inHg", FIELD_BRACKETS, 1, 0, "##.##"},
      {"brackets, side 1 in hPa", FIELD_BRACKETS, 0, 1, "#### "},
      {"dashes, side 1 in inHg", FIELD_DASHES_FIXED, 1, 0, "##.##"},
      {"boxes, side 1 in hPa", FIELD_BOXES, 0, 0, "#### "},
      {"an entered value keeps its mask", FIELD_VALUE, 1, 1, "#### "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pl().Fields.df[PF_PerfApproachQnh].lState = c.lState;
    Enter();
    ASSERT_EQ(Prompt(12), FIELD_VALUE);  // QNH shown
    // Changed after the page has been entered, so it is the refresh below, InitVerRev(1), that has
    // to pick up the unit.
    fcu.lBaroInHg[0] = c.lInHg1;
    fcu.lBaroInHg[1] = c.lInHg2;
    mcdu::InitVerRev(1);
    EXPECT_STREQ(mask, c.mask);
  }
  // The FCU record is shared and static, so the units are put back for the tests that follow.
  fcu.lBaroInHg[0] = fcu.lBaroInHg[1] = 0;
}

struct AltCase {
  int32_t lAlt, lTrans;
  const char* text;
};
// A flight level needs an altitude strictly above the transition, so 10000 over 10000 stays in
// feet, and a transition of 0 means feet throughout. Feet round with halves away from zero, 8005
// to 8010 and -15 to -20, while a level is cut: 35990 is FL359. -4 gives a plain 0 without a sign.
constexpr AltCase kAlts[] = {
    {12000, 10000, "FL120"}, {10000, 10000, "10000"}, {8004, 10000, "8000"}, {8005, 10000, "8010"},
    {12000, 0, "12000"},     {35990, 18000, "FL359"}, {-4, 10000, "0"},      {-6, 10000, "-10"},
    {-15, 0, "-20"},
};

TEST(DispVerRevAlt, FlightLevelAboveTheTransitionElseFeetToTen) {
  for (const AltCase& c : kAlts) {
    SCOPED_TRACE(c.lAlt);
    // Filled with x, so a missing terminator would show up as extra characters in the comparison.
    char text[12] = "xxxxxxxxxx";
    mcdu::DispVerRevAlt(c.lAlt, c.lTrans, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

// The speed-limit altitude field holds 7 characters: a text that fills it
// exactly is whole, a longer one is cut, and the int32 limits round without
// overflow.
TEST(DispVerRevAlt, CutToItsFieldUpToTheInt32Limits) {
  // 1234565 rounds to 1234570 and just fits, while 99999995 rounds to 100000000 and keeps seven
  // digits. INT32_MAX would round to 2147483650, which an int32 cannot hold, so the rounding has
  // to be done in a wider type. As a level it is FL21474836, cut to FL21474.
  constexpr AltCase kCut[] = {
      {1234565, 0, "1234570"},         {99999995, 0, "1000000"},      {INT32_MAX, 0, "2147483"},
      {INT32_MIN, 0, "-214748"},       {INT32_MAX, 18000, "FL21474"}, {999999, 18000, "FL9999"},
  };
  for (const AltCase& c : kCut) {
    SCOPED_TRACE(c.lAlt);
    char field[8];
    // No byte starts as zero, so the comparison ends correctly only if the function writes its own
    // terminator within the eight bytes.
    std::memset(field, 'x', sizeof field);
    mcdu::DispVerRevAlt(c.lAlt, c.lTrans, field, sizeof field);
    EXPECT_STREQ(field, c.text);
  }
}

}  // namespace
