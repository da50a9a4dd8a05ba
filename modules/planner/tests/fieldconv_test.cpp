// The field-handler conventions: the typed entry view, the calling-side and
// other-side patterns, and a handler bound to either plan.
#include "inita_fixture.h"
#include "planner/inita.h"

namespace {

// Checks the pieces that PLANNER's field handlers share: reading an untyped entry by its format
// number, copying text into fixed-size fields, addressing one of two MCDUs, and running one
// handler on either plan. The first two tests use local buffers only, while the rest need the
// fixture's record and MCDU logs. A plan is chosen by a template argument or a plan context, which
// turns the primary's field numbers into that plan's own.
TEST(EntryValue, ReadsOnlyTheKindItsFormatGives) {
  int32_t i = 350;
  double d = -9000.0;
  int32_t out = 0;
  double dOut = 0.0;
  EXPECT_TRUE(planner::EntryValue(&i, 12).Int(out));
  EXPECT_EQ(out, 350);
  // A read of the wrong kind returns false instead of converting: format 12 gives an int here and
  // format 4 a double.
  EXPECT_FALSE(planner::EntryValue(&i, 12).Double(dOut));
  EXPECT_TRUE(planner::EntryValue(&d, 4).Double(dOut));
  EXPECT_EQ(dOut, -9000.0);
  EXPECT_FALSE(planner::EntryValue(&d, 4).Int(out));
  EXPECT_FALSE(planner::EntryValue(nullptr, 1).Int(out));
  char text[planner::kEntryTextMax + 1];
  EXPECT_FALSE(planner::EntryValue(&i, 1).Text(text));
  // Even a failed read leaves an empty, terminated text, so the buffer can be used afterwards.
  EXPECT_EQ(text[0], 0);
  // an area filled to its end without a terminator is cut at 24 characters
  char area[32];
  std::memset(area, 'A', sizeof area);
  ASSERT_TRUE(planner::EntryValue(area, 3).Text(text));
  EXPECT_EQ(std::strlen(text), 24u);
  // a check may rewrite the value in place
  planner::EntryValue v(&i, 1);
  EXPECT_TRUE(v.SetInt(310));
  // The view keeps the pointer, so the caller's own variable changes from 350 to 310.
  EXPECT_EQ(i, 310);
  EXPECT_FALSE(v.SetDouble(1.0));
}

TEST(CopyField, TerminatesInItsFieldAndComparesWholeTexts) {
  // Room for four characters and the terminator, so XAORX is cut to XAOR and no longer equals the
  // text it came from.
  char field[5];
  planner::CopyField(field, "XAORX");
  EXPECT_STREQ(field, "XAOR");
  EXPECT_TRUE(planner::FieldIs(field, "XAOR"));
  EXPECT_FALSE(planner::FieldIs(field, "XAO"));
  EXPECT_FALSE(planner::FieldIs(field, "XAORX"));
  planner::CopyField(field, nullptr);
  EXPECT_STREQ(field, "");
}

TEST_F(InitATest, ScratchpadTextGoesToTheCallingSideOnly) {
  struct Case {
    int32_t lMcduSide, lExpected;
  } cases[] = {{0, 0}, {1, 1}, {7, 0}};  // a side no MCDU has works for side 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lMcduSide);
    // Without this, messages from the case before would add to the counts checked below.
    pxtest::ScenarioRig::ClearLogs();
    rec().lMcduSide = c.lMcduSide;
    planner::SayToCaller("TEXT");
    ASSERT_EQ(mcdu(c.lExpected).posted.size(), 1u);
    EXPECT_EQ(mcdu(c.lExpected).posted[0].text, "TEXT");
    EXPECT_TRUE(mcdu(1 - c.lExpected).posted.empty());
    planner::TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
    EXPECT_EQ(mcdu(1 - c.lExpected).pages, std::vector<int32_t>{MCDU_EVENT_DATA_CHANGED});
    EXPECT_TRUE(mcdu(c.lExpected).pages.empty());
  }
}

TEST_F(InitATest, OneHandlerServesEitherPlan) {
  char name[24] = "AB123";
  // The argument 1 selects the secondary plan; the primary's number and field state must stay as
  // they were.
  ASSERT_EQ((planner::OnPlan<planner::InitAFltNbr, 1>(FIELD_OP_ENTER, name)), FIELD_REDRAW);
  EXPECT_EQ(Text(rec().SecondaryFPLN.szFltNbr, 11), "AB123");
  EXPECT_EQ(df(PF_SecInitAFltNbr).lState, FIELD_VALUE);
  EXPECT_EQ(primary().szFltNbr[0], 0);
  EXPECT_EQ(df(PF_InitAFltNbr).lState, FIELD_BOXES);
  // the secondary's airport check has its own word
  planner::PlanContext sec = planner::SecondaryContext();
  EXPECT_EQ(sec.Id(PF_InitACrzFl), PF_SecInitACrzFl);
  // Addresses are compared because two separate words could hold equal values.
  EXPECT_NE(&sec.lAptChecked, &rec().Fields.Pages.lAptChecked);
  EXPECT_EQ(&sec.lAltnNone, &rec().Fields.Pages.lAltnNone[1]);
}

TEST_F(InitATest, HandlerVariablesStartClean) {
  for (const planner::HandlerVars& v : planner::Ctx().fieldVars) {
    // The start value is -1, so variables that were merely zeroed would fail here.
    EXPECT_EQ(v.lAltnCurrent, -1);
    EXPECT_EQ(v.other.lBrg, -1);
    EXPECT_EQ(v.szPendingToIcao[0], 0);
  }
  EXPECT_EQ(rec().Fields.Pages.pAltnTab, nullptr);
  EXPECT_EQ(rec().Fields.Pages.lAltnTabCount, 0);
  EXPECT_EQ(planner::Ctx().routes.lRoutes, 0);
}

}  // namespace
