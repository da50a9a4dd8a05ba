/*
 * Checks the choice tables, the rules that pick a table from the model or load, the combo box
 * model, and the helpers that carry a choice between a box and an INI key. The helper tests mostly
 * follow one path: add a box to a page, fill it from a table, read a key into it, write it back,
 * then compare the window text or the exact bytes of the file. Filling comes before reading
 * because a read that finds no entry leaves the box as it was. Each test builds its own page and
 * file, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edition.h"
#include "ini_file.h"
#include "pxsetup/choice.h"
#include "pxsetup/combo.h"
#include "pxsetup/page.h"

using namespace px::setup;

namespace {

// Gives the texts in table order, whereas BoxItems gives them in the order the box sorted them
// into.
std::vector<std::string> Texts(const ChoiceTable& t) {
  std::vector<std::string> out;
  for (const ChoiceEntry& e : t.Entries()) out.push_back(e.text);
  return out;
}

std::vector<std::string> BoxItems(const ComboModel& box) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < box.Count(); ++i) out.push_back(box.Item(i));
  return out;
}

// Control id of the box under test. Tests that need a second box on the same page use kBox + 1.
constexpr int32_t kBox = 1001;

}  // namespace

TEST(ED(ChoiceTables), ValueListsAsTheFileCodesThem) {
  // One expected table per row: its entries in order, then the text of its default entry, which
  // also labels a failed count.
  struct Row {
    const ChoiceTable* table;
    std::vector<std::pair<std::string, int32_t>> entries;
    std::string def;
  } rows[] = {
      {&kModelSetwide,
       {{"AutoDetect", 0}, {"A330", 2}, {"A340", 3}, {"Switchable A330/A340", 4}},
       "AutoDetect"},
      {&kModelSetnarrow, {{"A320", 1}, {"A319", 5}, {"A321", 6}}, "A320"},
      {&kRadioAltimeter, {{"TRT", 1}, {"COLLINS", 2}}, "TRT"},
      {&kFcuStandardSetwide, {{"STD 506", 1}, {"STD 608", 2}}, "STD 506"},
      {&kFcuStandardSetnarrow, {{"M9", 1}, {"M11", 2}}, "M9"},
      {&kManufacturer, {{"WICAT", 1}, {"ELAN INFORMATIQUE", 2}}, "WICAT"},
      {&kMcduPort, {{"COM1:", 1}, {"COM2:", 2}, {"COM3:", 3}, {"COM4:", 4}}, "COM1:"},
      {&kFcuPort, {{"COM1:", 1}, {"COM2:", 2}, {"COM3:", 3}, {"COM4:", 4}}, "COM2:"},
      {&kMcduBaudRate,
       {{"  1200", 1200},
        {"  2400", 2400},
        {"  3600", 3600},
        {"  4800", 4800},
        {"  9600", 9600},
        {" 14400", 14400},
        {" 19200", 19200},
        {" 38400", 38400},
        {" 57600", 57600},
        {"115200", 115200}},
       "  9600"},
      {&kFcuBaudRate,
       {{"1200", 0},
        {"2400", 0},
        {"3600", 0},
        {"4800", 0},
        {"9600", 0},
        {"14400", 0},
        {"19200", 0},
        {"38400", 0},
        {"57600", 0},
        {"115200", 0}},
       "9600"},
      {&kLoadSetwide, {{"L5", 1}, {"L6", 2}, {"L10", 3}}, "L5"},
      {&kLoadSetnarrow, {{"Full Standard", 1}, {"A1/B1", 2}, {"GPS Standard C1", 3}},
       "Full Standard"},
      {&kGpsL5, {{"NONE", 0}, {"SUPPLEMENTAL", 1}}, "SUPPLEMENTAL"},
      {&kGpsL6L10, {{"NONE", 0}, {"PRIMARY", 2}}, "PRIMARY"},
      {&kGpsA1B1, {{"NONE", 0}, {"SUPPLEMENTAL", 1}}, "NONE"},
      {&kGpsC1, {{"NONE", 0}, {"PRIMARY", 2}}, "NONE"},
  };
  for (const Row& r : rows) {
    // This must be an ASSERT: the loop below indexes the table by the expected size, so a shorter
    // table would be read past its end. A failure ends the whole test, leaving later rows
    // unchecked.
    ASSERT_EQ(r.table->count, r.entries.size()) << r.def;
    for (size_t i = 0; i < r.entries.size(); ++i) {
      // Comparing by index checks the order as well as the content. Leading spaces are part of the
      // text, as in "  9600".
      EXPECT_EQ(r.table->entries[i].text, r.entries[i].first);
      // The entries of kFcuBaudRate all have the value 0, so there the text alone tells them
      // apart, while kMcduBaudRate carries the rate itself.
      EXPECT_EQ(r.table->entries[i].value, r.entries[i].second) << r.entries[i].first;
    }
    EXPECT_EQ(r.table->Default().text, r.def);
  }
}

TEST(ED(ChoiceTables), TextLists) {
  using V = std::vector<std::string>;
  // The expected list stands in parentheses because the commas inside its braces would otherwise
  // be taken as separators between macro arguments.
  EXPECT_EQ(Texts(kVersionsA330), (V{"200", "300"}));
  EXPECT_EQ(Texts(kVersionsA340), (V{"200", "300"}));
  EXPECT_EQ(Texts(kVersionsA320), (V{"100", "111", "200", "211", "212", "214", "231", "232", "233"}));
  EXPECT_EQ(Texts(kVersionsA319), (V{"100", "111", "113", "144", "200"}));
  EXPECT_EQ(Texts(kVersionsA321), (V{"100", "111", "122", "131", "200"}));
  EXPECT_EQ(Texts(kEnginesA330),
            (V{"CF6-80E1A2", "PW-4164", "PW-4168", "TRENT768-60", "TRENT772-60"}));
  EXPECT_EQ(Texts(kEnginesA340), (V{"CFM56-5-C2", "CFM56-5-C3", "CFM56-5-C4"}));
  EXPECT_EQ(Texts(kEnginesSetnarrow),
            (V{"CFM56-5-A1", "CFM56-5-A3", "CFM56-5-A4", "CFM56-5-A5", "CFM56-5-B1",
               "CFM56-5-B2", "CFM56-5-B4", "CFM56-5-B5", "CFM56-5-B6", "IAE-V2500",
               "IAE-V2500-A1", "IAE-V2522-A5", "IAE-V2524-A5", "IAE-V2527-A5", "IAE-V2530-A5"}));
  // In these tables a choice is known by its text, since every value is 0. Default index 0 makes
  // the first text listed the default, such as "CFM56-5-A1" for kEnginesSetnarrow.
  for (const ChoiceTable* t : {&kVersionsA330, &kVersionsA340, &kVersionsA320, &kVersionsA319,
                               &kVersionsA321, &kEnginesA330, &kEnginesA340, &kEnginesSetnarrow}) {
    EXPECT_EQ(t->defaultIndex, 0);
    for (const ChoiceEntry& e : t->Entries()) EXPECT_EQ(e.value, 0);
  }
}

TEST(ED(ChoiceTables), DependentLists) {
  // Addresses are compared, so the function must return the table itself; a copy with equal
  // entries would fail. The numbers 1, 5 and 6 are the values of A320, A319 and A321 in
  // kModelSetnarrow.
  EXPECT_EQ(&VersionListForModel(1), &kVersionsA320);
  EXPECT_EQ(&VersionListForModel(5), &kVersionsA319);
  EXPECT_EQ(&VersionListForModel(6), &kVersionsA321);
  struct {
    Program program;
    int32_t load;
    const ChoiceTable* table;
    bool enabled;
  } cases[] = {
      {Program::Setwide, 1, &kGpsL5, true},       {Program::Setwide, 2, &kGpsL6L10, true},
      {Program::Setwide, 3, &kGpsL6L10, true},    {Program::Setnarrow, 2, &kGpsA1B1, true},
      {Program::Setnarrow, 3, &kGpsC1, true},     {Program::Setnarrow, 1, &kGpsA1B1, false},
  };
  // The same load number means different lists in the two programs: load 2 gives kGpsL6L10 for
  // Setwide but kGpsA1B1 for Setnarrow. Setnarrow load 1 shares the table of load 2 and differs in
  // being disabled.
  for (auto& c : cases) {
    GpsChoice g = GpsListForLoad(c.program, c.load);
    EXPECT_EQ(g.table, c.table) << c.load;
    EXPECT_EQ(g.enabled, c.enabled) << c.load;
  }
  // "Full Standard" shows "NONE".
  EXPECT_STREQ(GpsListForLoad(Program::Setnarrow, 1).table->Default().text, "NONE");
}

TEST(ED(ComboModel), SortsWithoutRegardToCaseAndKeepsSelection) {
  ComboModel box;
  for (const char* t : {"beta", "Alpha", "ALPHA", "gamma", "Delta"}) box.AddString(t);
  // "Alpha" and "ALPHA" are equal when case is ignored and stand in the order they were added. A
  // plain byte comparison would put "ALPHA" first and "beta" after "Delta".
  EXPECT_EQ(BoxItems(box), (std::vector<std::string>{"Alpha", "ALPHA", "beta", "Delta", "gamma"}));
  EXPECT_EQ(box.SelectStringExact("Delta"), 3);
  box.AddString("aardvark");  // inserted before the selection, which follows its item
  // "aardvark" takes index 0 and pushes "Delta" from 3 to 4. Had the index stayed at 3, the box
  // would now show "beta".
  EXPECT_EQ(box.CurSel(), 4);
  EXPECT_EQ(box.WindowText(), "Delta");
  EXPECT_EQ(box.FindStringExact("delta"), -1);   // exact: case counts
  EXPECT_EQ(box.SelectStringExact("zeta"), -1);  // a failed search keeps the selection
  EXPECT_EQ(box.WindowText(), "Delta");
  box.TypeText("typed");  // a list has no edit field
  EXPECT_EQ(box.WindowText(), "Delta");
}

TEST(ED(ComboModel), EditableBoxTypesCapitals) {
  ComboModel box(ComboModel::Style::EditableUpper);
  box.AddString("CF6-80E1A2");
  box.SetCurSel(0);
  // Typing replaces the text of the selected item and drops the selection, so CurSel falls from 0
  // to -1. The byte 0xE9 turning into 0xC9 shows that capitals are not limited to ASCII letters.
  box.TypeText("trent 900 \xE9");
  EXPECT_EQ(box.WindowText(), "TRENT 900 \xC9");
  EXPECT_EQ(box.CurSel(), -1);
}

TEST(ED(ChoiceHelpers), FillShowsSortedTextsAndTheDefault) {
  Page page;
  ComboModel& box = page.AddCombo(kBox);
  ASSERT_EQ(FillChoiceCombo(&page, kBox, &kMcduBaudRate), 1);
  // The sort compares text, not numbers. The padding makes both agree, because a space sorts
  // before a digit: "  9600" comes before " 14400". Without it "115200" would be first.
  EXPECT_EQ(BoxItems(box), (std::vector<std::string>{"  1200", "  2400", "  3600", "  4800",
                                                     "  9600", " 14400", " 19200", " 38400",
                                                     " 57600", "115200"}));
  EXPECT_EQ(box.WindowText(), "  9600");

  FillChoiceCombo(&page, kBox, &kLoadSetnarrow);  // refilling empties the box first
  // "Full Standard" is first in the table but second in the sorted box, so the default has to be
  // selected by its item rather than by its table index.
  EXPECT_EQ(BoxItems(box), (std::vector<std::string>{"A1/B1", "Full Standard", "GPS Standard C1"}));
  EXPECT_EQ(box.WindowText(), "Full Standard");

  // A null page or table gives 0. A box id the page does not have still gives 1, so the result
  // does not prove that a box was filled.
  EXPECT_EQ(FillChoiceCombo(nullptr, kBox, &kMcduBaudRate), 0);
  EXPECT_EQ(FillChoiceCombo(&page, kBox, nullptr), 0);
  EXPECT_EQ(FillChoiceCombo(&page, 999, &kMcduBaudRate), 1);  // no such box
}

TEST(ED(ChoiceHelpers), ReadChoiceKeyFindsTheValueOrLeavesTheDefault) {
  IniFile ini("[MCDU]\nrate1=19200\nrate2=600\nport1=-1\n");
  struct {
    const char* key;
    bool found;
    const char* shown;
  } cases[] = {
      {"rate1", true, " 19200"},
      {"rate2", false, "  9600"},    // no entry has 600
      {"missing", false, "  9600"},  // read as -1
  };
  // A new page for each case keeps the selection of one case from reaching the next.
  for (auto& c : cases) {
    Page page;
    ComboModel& box = page.AddCombo(kBox);
    FillChoiceCombo(&page, kBox, &kMcduBaudRate);
    // The result says whether an entry matched, not whether the key exists: rate2 is in the file
    // but 600 matches nothing, so it gives false just like the missing key.
    EXPECT_EQ(ReadChoiceKey(&page, "MCDU", c.key, kBox, &kMcduBaudRate, ini.path()), c.found)
        << c.key;
    EXPECT_EQ(box.WindowText(), c.shown) << c.key;
  }
  // This page has no boxes, so the read gives false although rate1 holds a value the table knows.
  Page page;
  EXPECT_FALSE(ReadChoiceKey(&page, "MCDU", "rate1", kBox, &kMcduBaudRate, ini.path()));
  EXPECT_FALSE(ReadChoiceKey(nullptr, "MCDU", "rate1", kBox, &kMcduBaudRate, ini.path()));
}

TEST(ED(ChoiceHelpers), WriteChoiceKeyWritesTheShownEntrysValue) {
  IniFile ini("[MCDU]\nrate2=600\n");
  Page page;
  ComboModel& box = page.AddCombo(kBox);
  FillChoiceCombo(&page, kBox, &kMcduBaudRate);
  ReadChoiceKey(&page, "MCDU", "rate2", kBox, &kMcduBaudRate, ini.path());
  // The failed read left "  9600" showing, so writing back replaces the 600 in the file. What is
  // written is the entry's number, 9600, without the padding of its text.
  EXPECT_TRUE(WriteChoiceKey(&page, "MCDU", "rate2", kBox, &kMcduBaudRate, ini.path()));
  EXPECT_EQ(ini.Bytes(), "[MCDU]\nrate2=9600\n");

  box.SetCurSel(-1);  // empty box: nothing written
  EXPECT_FALSE(WriteChoiceKey(&page, "MCDU", "rate1", kBox, &kMcduBaudRate, ini.path()));
  ComboModel& edit = page.AddCombo(kBox + 1, ComboModel::Style::EditableUpper);
  edit.TypeText("1234");  // a text no entry has: nothing written
  EXPECT_FALSE(WriteChoiceKey(&page, "MCDU", "rate1", kBox + 1, &kMcduBaudRate, ini.path()));
  // The file is unchanged after both refused writes: rate1 was not even added with an empty value.
  EXPECT_EQ(ini.Bytes(), "[MCDU]\nrate2=9600\n");
}

TEST(ED(ChoiceHelpers), TextKeysMatchExactlyAndTypedTextIsWrittenInCapitals) {
  IniFile ini("[FMGS]\neng330=Pw-4164\neng340=CFM56-5-C4\n");
  Page page;
  ComboModel& box = page.AddCombo(kBox, ComboModel::Style::EditableUpper);
  FillChoiceCombo(&page, kBox, &kEnginesA330);
  // "Pw-4164" differs from the entry "PW-4164" in case alone, which is enough for the read to fail
  // and the default to stay.
  EXPECT_FALSE(ReadTextKey(&page, "FMGS", "eng330", kBox, &kEnginesA330, ini.path()));
  EXPECT_EQ(box.WindowText(), "CF6-80E1A2");

  FillChoiceCombo(&page, kBox, &kEnginesA340);
  EXPECT_TRUE(ReadTextKey(&page, "FMGS", "eng340", kBox, &kEnginesA340, ini.path()));
  EXPECT_EQ(box.WindowText(), "CFM56-5-C4");

  FillChoiceCombo(&page, kBox, &kEnginesA330);
  box.TypeText("trent 900");
  // A text key accepts text that is not in the table, unlike WriteChoiceKey, which needs an entry
  // to take the number from. The line for eng340 must survive the write untouched.
  EXPECT_EQ(WriteTextKey(&page, "FMGS", "eng330", kBox, &kEnginesA330, ini.path()), 1);
  EXPECT_EQ(ini.Bytes(), "[FMGS]\neng330=TRENT 900\neng340=CFM56-5-C4\n");
  // Read back, the typed text is not an entry: the box keeps its default.
  FillChoiceCombo(&page, kBox, &kEnginesA330);
  EXPECT_FALSE(ReadTextKey(&page, "FMGS", "eng330", kBox, &kEnginesA330, ini.path()));
  EXPECT_EQ(box.WindowText(), "CF6-80E1A2");

  box.TypeText("");  // an empty box writes nothing
  // The result is 1 although nothing was written, so here 1 means no failure. WriteChoiceKey gives
  // false for an empty box.
  EXPECT_EQ(WriteTextKey(&page, "FMGS", "eng330", kBox, &kEnginesA330, ini.path()), 1);
  EXPECT_EQ(ini.Bytes(), "[FMGS]\neng330=TRENT 900\neng340=CFM56-5-C4\n");
  EXPECT_EQ(WriteTextKey(&page, "FMGS", "eng330", kBox, nullptr, ini.path()), 0);
  EXPECT_EQ(WriteTextKey(nullptr, "FMGS", "eng330", kBox, &kEnginesA330, ini.path()), 0);
}

TEST(ED(ChoiceHelpers), LongTextsAreCutTo79Characters) {
  const std::string longText(100, 'X');
  IniFile ini("[FMGS]\neng=" + longText + "\n");
  Page page;
  ComboModel& box = page.AddCombo(kBox, ComboModel::Style::EditableUpper);
  // The box was not filled, and no entry matches the long text, so it is still empty when the text
  // is typed.
  EXPECT_FALSE(ReadTextKey(&page, "FMGS", "eng", kBox, &kEnginesSetnarrow, ini.path()));
  box.TypeText(longText);
  EXPECT_EQ(WriteTextKey(&page, "FMGS", "eng", kBox, &kEnginesSetnarrow, ini.path()), 1);
  // Of the 100 characters typed, 79 reach the file, and they replace the longer value completely.
  EXPECT_EQ(ini.Bytes(), "[FMGS]\neng=" + std::string(79, 'X') + "\n");
}

TEST(ED(ChoiceHelpers), WriteFailureIsReported) {
  Page page;
  page.AddCombo(kBox);
  // Filling selects the default entry, so there is a value to write and the false below comes from
  // the write itself, not from an empty box.
  FillChoiceCombo(&page, kBox, &kMcduBaudRate);
  const std::string noFolder = "/nonexistent-pxsetup-folder/SIM.INI";
  EXPECT_FALSE(WriteChoiceKey(&page, "MCDU", "rate1", kBox, &kMcduBaudRate, noFolder));
  // Some text is needed here, because an empty box would skip the write and return 1 even with
  // this path.
  page.AddCombo(kBox + 1, ComboModel::Style::EditableUpper).TypeText("X");
  EXPECT_EQ(WriteTextKey(&page, "FMGS", "eng", kBox + 1, &kEnginesSetnarrow, noFolder), 0);
}
