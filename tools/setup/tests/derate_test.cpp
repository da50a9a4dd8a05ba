// The derated take-off table of Setwide.
#include <gtest/gtest.h>

#include <filesystem>

#include "ini_file.h"
#include "px/profile.h"
#include "pxsetup/derate.h"
#include "pxtest/file_size_limit.h"

using namespace px::setup;

namespace {

// The fixture pairs one INI file with one table opened on it. The prompt handler records each
// question or message in asked_ and returns answer_, so a test can change answer_ after Make and
// still steer the next prompt.
class DerateTest : public ::testing::Test {
 protected:
  // A test may call this more than once. asked_ and answer_ carry over, so a second round has to
  // clear or set them itself.
  void Make(const std::string& text) {
    table_.reset();
    ini_.reset();  // its folder goes with it
    // Both files of one test get the same folder name, so the old one has to be gone before the
    // new one is built. Assigning straight over it would run the old destructor last and delete
    // the new file's folder.
    ini_ = std::make_unique<IniFile>(text);
    table_ = std::make_unique<DeratedTable>(ini_->path(), [this](const Prompt& p) {
      asked_.push_back(p.text);
      return answer_;
    });
    table_->Open();
  }
  // Types into box i (0 for D1) and leaves it.
  void Enter(int32_t i, const std::string& text) {
    // The order matters: the typed text is judged on leaving the box, against the neighbouring
    // steps as they stand at that moment.
    table_->EnterBox(i);
    table_->SetBoxText(i, text);
    table_->LeaveBox(i);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> b;
    for (int32_t i = 0; i < DeratedTable::kSteps; ++i) b.push_back(table_->BoxText(i));
    return b;
  }

  std::unique_ptr<IniFile> ini_;
  std::unique_ptr<DeratedTable> table_;
  std::vector<std::string> asked_;
  bool answer_ = true;
};

std::string Refusal(int lo, int hi) {
  return "Invalid value !\nValue must be in range " + std::to_string(lo) + ".." +
         std::to_string(hi) + "\nor set at 000";
}

}  // namespace

TEST_F(DerateTest, NoSectionShowsDefaultsAndCancelWritesNothing) {
  Make("[FMGS]\nload=3\n");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"4", "8", "12", "16", "20", "24", "0", "0"}));
  EXPECT_EQ(table_->Status(), "Reading data from file '" + ini_->path() + "'");
  EXPECT_FALSE(table_->ApplyEnabled());
  // 22 lies between D4 = 16 and D6 = 24, so the entry is accepted without a message and Cancel has
  // a real change to drop.
  Enter(4, "22");
  table_->Cancel();
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(ini_->Bytes(), "[FMGS]\nload=3\n");
}

TEST_F(DerateTest, AStepOutsideItsNeighboursIsRefusedWithTheirRange) {
  Make("[DeratedTO]\nD2=8\nD3=12\nD4=16\n");
  table_->EnterBox(2);
  EXPECT_EQ(table_->Status(), "Enter numeric value inside range 8..16 or 000");
  // 20 is above D4 = 16, so leaving the box brings one message and puts back the 12 that was held
  // before.
  table_->SetBoxText(2, "20");
  table_->LeaveBox(2);
  EXPECT_EQ(asked_, std::vector<std::string>{Refusal(8, 16)});
  EXPECT_EQ(table_->BoxText(2), "12");
  EXPECT_FALSE(table_->ApplyEnabled());
  // The bounds are inclusive: 16 equals D4 and is taken without a second message.
  Enter(2, "16");
  EXPECT_EQ(table_->Step(2), 16);
  EXPECT_TRUE(table_->ApplyEnabled());
  EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(DerateTest, UnsetNextStepsBoundNothingAbove) {
  Make("");
  Enter(6, "30");  // D7 above D6 = 24, D8 not set
  EXPECT_EQ(table_->Step(6), 30);
  EXPECT_TRUE(asked_.empty());
  Enter(6, "10");  // below D6
  // An unset D8 sets no upper limit, yet the message still prints its 0 as the end of the range.
  EXPECT_EQ(asked_, std::vector<std::string>{Refusal(24, 0)});
  EXPECT_EQ(table_->Step(6), 30);
  Enter(7, "150");  // D8 is its own next step, 0: held as 100
  EXPECT_EQ(table_->Step(7), 100);
  EXPECT_EQ(table_->BoxText(7), "100");
}

TEST_F(DerateTest, ZeroClearsAnyStepAndTheEndsOnlyMoveOutward) {
  Make("");
  Enter(3, "000");
  EXPECT_EQ(table_->Step(3), 0);
  EXPECT_EQ(table_->BoxText(3), "0");
  Enter(0, "3");  // D1 is its own previous step: it only rises
  // The range runs from D1's own value 4 to D2 = 8, so 3 is refused and 6 passes.
  EXPECT_EQ(asked_, std::vector<std::string>{Refusal(4, 8)});
  Enter(0, "6");
  EXPECT_EQ(table_->Step(0), 6);
  EXPECT_EQ(asked_.size(), 1u);
  Enter(7, "50");  // D8 is its own next step: once set, it only falls
  Enter(7, "60");
  // D7 is 0 and D8 now holds 50, which gives the range 0..50: 60 is refused, and 40 is then
  // accepted.
  EXPECT_EQ(asked_.back(), Refusal(0, 50));
  Enter(7, "40");
  EXPECT_EQ(table_->Step(7), 40);
  EXPECT_EQ(asked_.size(), 2u);
}

TEST_F(DerateTest, OkAsksBeforeWritingAllEightKeys) {
  Make("[DeratedTO]\nD5=20\n");
  Enter(4, "22");
  answer_ = false;
  // Ok returns true although the answer was No and nothing was written: the result tells whether
  // the dialog may close, not whether the file was saved.
  EXPECT_TRUE(table_->Ok());
  EXPECT_EQ(asked_, std::vector<std::string>{"Apply changes ?"});
  EXPECT_EQ(ini_->Bytes(), "[DeratedTO]\nD5=20\n");

  Make("[DeratedTO]\nD5=20\n");
  asked_.clear();
  Enter(4, "22");
  answer_ = true;
  EXPECT_TRUE(table_->Ok());
  // D5 is changed where it stands, and the seven keys the file lacked follow in step order with
  // the values shown in the boxes.
  EXPECT_EQ(ini_->Bytes(), "[DeratedTO]\nD5=22\nD1=4\nD2=8\nD3=12\nD4=16\nD6=24\nD7=0\nD8=0\n");
}

TEST_F(DerateTest, ValuesOutOfRangeAreShownClamped) {
  // The number is cut to 16 bits before it is clamped to 0..100: 65537 is 65536 + 1 and gives 1,
  // not 100, while -5 gives 0 and 400 gives 100.
  Make("[DeratedTO]\nD1=-5\nD2=400\nD3=65537\n");
  EXPECT_EQ(table_->Step(0), 0);
  EXPECT_EQ(table_->Step(1), 100);
  EXPECT_EQ(table_->Step(2), 1);  // held in 16 bits
}

TEST_F(DerateTest, ApplySavesAndReportsTheFile) {
  Make("");
  Enter(5, "25");
  ASSERT_TRUE(table_->Apply());
  EXPECT_EQ(table_->Status(), "Data saved in file '" + ini_->path() + "'");
  EXPECT_FALSE(table_->ApplyEnabled());
  EXPECT_EQ(px::profile::Get(ini_->path(), "DeratedTO", "D6"), "25");
  EXPECT_TRUE(table_->Ok());  // nothing changed since: no question
  EXPECT_TRUE(asked_.empty());
}

TEST_F(DerateTest, AFailedWriteIsReportedAndKeepsTheChange) {
  Make("[DeratedTO]\nD5=20\n");
  Enter(4, "22");
  {
    // The limit holds for this block alone, so the Apply after it can write again.
    pxtest::FileSizeLimit full(0);  // the disk is full
    EXPECT_FALSE(table_->Apply());
    EXPECT_EQ(asked_, std::vector<std::string>{"Can't write file '" + ini_->path() + "'"});
    EXPECT_TRUE(table_->ApplyEnabled());
    // rfind with position 0 tests the start of the text: the status must not begin with the words
    // of a successful save.
    EXPECT_NE(table_->Status().rfind("Data saved", 0), 0u);
    EXPECT_FALSE(table_->Ok());  // Yes, the write fails again: the dialog stays
  }
  // The failed writes must leave the old file as it was, with D5 still 20, while the table keeps
  // 22 for the next try.
  EXPECT_EQ(px::profile::Get(ini_->path(), "DeratedTO", "D5"), "20");
  EXPECT_TRUE(table_->Apply());
  EXPECT_EQ(px::profile::Get(ini_->path(), "DeratedTO", "D5"), "22");
}

TEST_F(DerateTest, ABoxWithoutANumberStopsApplyWithAMessage) {
  Make("");
  // Without LeaveBox the leave check has not run, so Apply itself has to notice the empty box.
  table_->SetBoxText(2, "");  // emptied, not left yet
  EXPECT_FALSE(table_->Apply());
  EXPECT_EQ(asked_, std::vector<std::string>{"Please enter an integer."});
  EXPECT_EQ(ini_->Bytes(), "");
  table_->SetBoxText(2, "1x");  // not digits: not taken
  EXPECT_EQ(table_->BoxText(2), "");
}

TEST_F(DerateTest, ACheckRunningIgnoresALeaveItCauses) {
  ini_ = std::make_unique<IniFile>("");
  // This handler acts on the table while a check is still running, which the one in Make cannot
  // do. It reaches the table through the fixture, so table_ is already set when the first prompt
  // comes.
  table_ = std::make_unique<DeratedTable>(ini_->path(), [this](const Prompt& p) {
    asked_.push_back(p.text);
    table_->SetBoxText(3, "99");
    table_->LeaveBox(3);  // the message box took the focus from another box
    return true;
  });
  table_->Open();
  // 30 is above D4 = 16 and brings the message. The handler then leaves D4 with 99, outside its
  // own range 8..20 or any other; a nested check would ask again from inside the handler and never
  // come to an end.
  Enter(2, "30");
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(table_->Step(3), 16);
}
