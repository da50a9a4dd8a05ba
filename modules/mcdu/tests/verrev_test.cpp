// VERT REV on the page rig over the company route from XAOR to XADS with its
// ILS 36 approach: the glide slope is intercepted at XTM01, 3000 ft, the fix
// before the final flown on the procedure's -3.0 degree path.
#include <gtest/gtest.h>

#include "page_rig_cols.h"

namespace {

constexpr int32_t kVertRev = 76;
constexpr int32_t kDest = 12;  // element type of the destination

class VertRevPage : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
  int32_t Dest() {
    for (int32_t i = 0; i < Plan().lNbL; ++i)
      if (Plan().L[i] && Plan().L[i]->lType == kDest) return i;
    return -1;
  }
  void OpenDest() {
    const int32_t i = Dest();
    ASSERT_GT(i, 0);
    ASSERT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kVertRev));
  }
};

TEST_F(VertRevPage, TheDestinationOfAnIlsApproachShowsTheGlideSlopeIntercept) {
  ASSERT_EQ(Plan().lTypeAppr[0], 2);
  OpenDest();
  EXPECT_EQ(Cols(6, 16, 24), "GS INTCPT");
  EXPECT_EQ(Cols(7, 20, 24), " 3000");
}

TEST_F(VertRevPage, AFinalApproachFixWithoutAltitudeLeavesDashesUntilPredicted) {
  const int32_t faf = IndexOf(Plan(), "XTM01");
  ASSERT_GT(faf, 0);
  Plan().L[faf]->lTypeCAlt = 0;
  OpenDest();
  EXPECT_EQ(Cols(7, 20, 24), "-----");
  // With predictions the fix's predicted altitude.
  rig_->FakePredictions([faf](SPlanner& pl) { pl.PrimaryFPLN.L[faf]->dPredAlt = 3240.4; });
  Plan().L[faf]->dPredAlt = 3240.4;
  Plan().lPredValid = 1;
  OpenDest();
  EXPECT_EQ(Cols(7, 20, 24), " 3240");
}

}  // namespace
