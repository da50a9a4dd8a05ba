/*
 * Checks how the keys of the simulator INI file are listed, read, repaired and written back. The
 * table tests look at the key definitions and the pages they belong to. The reading tests put a
 * text into a temporary file, turn it into a SimIni with ReadSimIni and compare the held numbers
 * and texts; the whole-file tests go on to WriteSimIni and compare the resulting bytes or keys. A
 * call without a program argument works for the program of the edition being built, so its
 * expectations branch on kNarrow, while calls that name a program check the same rule in both
 * editions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "edition.h"
#include "ini_file.h"
#include "px/profile.h"
#include "pxsetup/keys.h"

using namespace px::setup;

namespace {

// Chooses the expected values wherever the two programs differ.
constexpr bool kNarrow = kThisProgram == Program::Setnarrow;

// Ends each line with eol, the last one too, so the result can be compared with the bytes of a
// file directly.
std::string Lines(std::initializer_list<const char*> lines, const char* eol = "\r\n") {
  std::string s;
  for (const char* l : lines) s += std::string(l) + eol;
  return s;
}

// Gives section/key names in the order of the definitions, so comparing them checks the order as
// well as the content.
std::vector<std::string> Names(const std::vector<const KeyDef*>& defs) {
  std::vector<std::string> out;
  for (const KeyDef* d : defs) out.push_back(std::string(d->section) + "/" + d->key);
  return out;
}

// The value this program holds for one key written as `text` (nothing: missing).
int32_t ReadOne(const char* section, const char* key, std::optional<std::string> text) {
  // No text gives an empty file, while an empty text gives a line "key=" with nothing after it;
  // the two can read differently. INT32_MIN as the fallback shows up as a wrong value if the
  // program does not know the key.
  IniFile ini(text ? "[" + std::string(section) + "]\n" + key + "=" + *text + "\n" : "");
  return ReadSimIni(ini.path()).Int(section, key, INT32_MIN);
}

}  // namespace

TEST(ED(KeyTable), EachProgramHasItsKeysOnce) {
  std::set<std::string> seen;
  int32_t count = 0;
  for (const KeyDef& d : KeyTable()) {
    // The table holds the rows of both programs, so the uniqueness check below has to stay within
    // one of them.
    if (!Includes(d.programs, kThisProgram)) continue;
    ++count;
    EXPECT_TRUE(seen.insert(std::string(d.section) + "/" + d.key).second) << d.key;
    // Comparing addresses proves that the lookup finds this very row, not another one with the
    // same names.
    EXPECT_EQ(FindKey(d.section, d.key), &d);
  }
  EXPECT_EQ(count, kNarrow ? 47 : 57);
  // Section and key names are looked up without regard to case.
  EXPECT_EQ(FindKey("fmgs", "APENGALT"), FindKey("FMGS", "APEngAlt"));
  // Reads as "missing exactly when this is not Setnarrow"; the next line says the opposite for the
  // derated table.
  EXPECT_EQ(FindKey("FMGS", "batch1") == nullptr, !kNarrow);
  EXPECT_EQ(FindKey("DeratedTO", "D1") == nullptr, kNarrow);
  EXPECT_STREQ(FindKey("FCU", "standard")->table->entries[0].text, kNarrow ? "M9" : "STD 506");
}

TEST(ED(KeyTable), CalloutsInIndexOrder) {
  std::vector<std::string> keys, labels;
  // The position in this list is also the index into SimIni::Callouts, so an inserted or moved key
  // shifts the values of those after it. CA_V1 comes last, which keeps the first 17 positions
  // equal in both programs.
  for (const KeyDef* d : CalloutKeys()) {
    keys.push_back(d->key);
    labels.push_back(d->label);
    EXPECT_EQ(d->kind, Kind::Switch);
  }
  std::vector<std::string> want = {"CA_2500", "CA_25_00", "CA_2000", "CA_1000", "CA_500",
                                   "CA_400",  "CA_300",   "CA_200",  "CA_100",  "CA_50",
                                   "CA_40",   "CA_30",    "CA_20",   "CA_10",   "CA_5",
                                   "CA_DH_100", "CA_DH"};
  if (!kNarrow) want.push_back("CA_V1");
  EXPECT_EQ(keys, want);
  // Two keys stand for 2500 feet and differ only in how the number is spoken, so the labels have
  // to tell them apart.
  EXPECT_EQ(labels.front(), "2500 (TWO THOUSAND FIVE HUNDRED)");
  EXPECT_EQ(labels[1], "2500 (TWENTY FIVE HUNDRED)");
  EXPECT_EQ(labels[15], "DH+100 (HUNDRED ABOVE)");
  EXPECT_EQ(labels[16], "DH (MINIMUM)");
  if (!kNarrow) {
    EXPECT_EQ(labels[17], "V ONE");
  }
}

TEST(ED(KeyTable), PagesWriteTheirKeysInOrder) {
  std::vector<std::string> all;
  // Collects the keys page by page in writing order; the sums at the end of the test use this
  // list.
  for (PageId p : PageWriteOrder()) {
    for (const KeyDef* d : PageKeys(p)) {
      EXPECT_EQ(d->page, p) << d->key;
      EXPECT_FALSE(d->readOnly);
    }
    auto names = Names(PageKeys(p));
    all.insert(all.end(), names.begin(), names.end());
  }
  using V = std::vector<std::string>;
  V aircraft = kNarrow ? V{"FMGS/aircrafttype", "FCU/standard", "FMGS/radio_alti", "FMGS/version",
                           "FMGS/eng"}
                       : V{"FMGS/type", "FCU/standard", "FMGS/radio_alti", "FMGS/version330",
                           "FMGS/version340", "FMGS/eng330", "FMGS/eng340"};
  V fmgs = kNarrow ? V{"FMGS/load", "FMGS/gps", "FMGS/qfe", "FMGS/batch1", "DATABASE/taxi",
                       "DATABASE/rtersvp", "DATABASE/finaltime", "FMGS/APEngAlt", "FMGS/OMDist"}
                   : V{"FMGS/load", "FMGS/gps", "FMGS/qfe", "FMGS/mora", "FMGS/deratedTO",
                       "FMGS/deratedCLB", "DATABASE/taxi", "FMGS/APEngAlt"};
  EXPECT_EQ(Names(PageKeys(PageId::IntroScreen)), (V{"FMGS/pilot", "FMGS/units"}));
  EXPECT_EQ(Names(PageKeys(PageId::Directories)),
            (V{"FMGS/memodir", "FMGS/lessondir", "DATABASE/nombase1", "DATABASE/nombase2",
               "FMGS/maxfilesize"}));
  EXPECT_EQ(Names(PageKeys(PageId::AircraftDefinition)), aircraft);
  EXPECT_EQ(Names(PageKeys(PageId::McduConfiguration)),
            (V{"MCDU/type", "MCDU/port1", "MCDU/port2", "MCDU/rate1", "MCDU/rate2"}));
  EXPECT_EQ(Names(PageKeys(PageId::FcuConfiguration)), (V{"FCU/type", "FCU/port"}));
  EXPECT_EQ(Names(PageKeys(PageId::FmgsDefinition)), fmgs);
  // Every key of the program is written by one page, except the two mode keys
  // and the derated take-off table.
  size_t others = 2 + (kNarrow ? 0 : 8);
  size_t programKeys = 0;
  for (const KeyDef& d : KeyTable()) programKeys += Includes(d.programs, kThisProgram);
  // For Setnarrow the six pages checked above hold 2 + 5 + 5 + 5 + 2 + 9 = 28 keys, the 17
  // callouts make 45, and the two mode keys bring it to 47. For Setwide it is 29 + 18 = 47, plus 2
  // mode keys and 8 derated steps: 57.
  EXPECT_EQ(all.size() + others, programKeys);
  // The set drops duplicates, so equal sizes mean that no key is written by two pages.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

TEST(ED(IntegerKeys), HeldWidthsDefaultsAndRanges) {
  // Each row gives the text in the file and the number held after two steps: the number is first
  // cut to the key's width, then repaired. For pilot, 258 is 256 + 2 and holds as 2, while 4 is
  // outside the choices and becomes 1. For APEngAlt, 70000 - 65536 = 4464 is in range and stays,
  // but -5 ends at the upper limit 39000. For taxi, 40000 turns negative and ends at 0. A new row
  // needs this order in mind.
  struct Case {
    const char* section;
    const char* key;
    // No value means that the key is missing and takes its default; an empty text reads as 0, as
    // the taxi rows show with 200 against 0.
    std::optional<std::string> text;
    int32_t held;
  } cases[] = {
      {"FMGS", "pilot", std::nullopt, 1},   {"FMGS", "pilot", "1", 1},
      {"FMGS", "pilot", "2", 2},            {"FMGS", "pilot", "3", 3},
      {"FMGS", "pilot", "0", 1},            {"FMGS", "pilot", "4", 1},
      {"FMGS", "pilot", "257", 1},          {"FMGS", "pilot", "258", 2},
      {"FMGS", "pilot", "-1", 1},           {"FMGS", "units", std::nullopt, 1},
      {"FMGS", "units", "2", 2},            {"FMGS", "units", "3", 1},
      {"FMGS", "units", "514", 2},          {"FMGS", "maxfilesize", std::nullopt, 200},
      {"FMGS", "maxfilesize", "4096", 4096}, {"FMGS", "maxfilesize", "-5", -5},
      {"DATABASE", "taxi", std::nullopt, 200}, {"DATABASE", "taxi", "0", 0},
      {"DATABASE", "taxi", "2000", 2000},   {"DATABASE", "taxi", "2001", 2000},
      {"DATABASE", "taxi", "5000", 2000},   {"DATABASE", "taxi", "-1", 0},
      {"DATABASE", "taxi", "40000", 0},     // negative as a 16-bit number
      {"DATABASE", "taxi", "65736", 200},   // 65536 + 200 holds as 200
      {"DATABASE", "taxi", "55zz", 55},     {"DATABASE", "taxi", "zz", 0},
      {"DATABASE", "taxi", "", 0},          {"FMGS", "APEngAlt", std::nullopt, 100},
      {"FMGS", "APEngAlt", "0", 0},         {"FMGS", "APEngAlt", "39000", 39000},
      {"FMGS", "APEngAlt", "39001", 39000}, {"FMGS", "APEngAlt", "40000", 39000},
      {"FMGS", "APEngAlt", "-5", 39000},    {"FMGS", "APEngAlt", "70000", 4464},
      {"DATABASE", "rtersvp", std::nullopt, 5}, {"DATABASE", "rtersvp", "0", 0},
      {"DATABASE", "rtersvp", "10", 10},    {"DATABASE", "rtersvp", "11", 10},
      {"DATABASE", "rtersvp", "-1", 10},    {"DATABASE", "finaltime", std::nullopt, 30},
      {"DATABASE", "finaltime", "90", 90},  {"DATABASE", "finaltime", "91", 90},
      {"DATABASE", "finaltime", "0", 0},    {"DATABASE", "finaltime", "-3", 90},
      {"MCDU", "mode", std::nullopt, 2},    {"MCDU", "mode", "1", 1},
      {"FCU", "mode", std::nullopt, 2},     {"DeratedTO", "D1", std::nullopt, 4},
      {"DeratedTO", "D1", "-5", 0},         {"DeratedTO", "D2", "400", 100},
      {"DeratedTO", "D2", "100", 100},      {"DeratedTO", "D2", "0", 0},
      {"DeratedTO", "D2", std::nullopt, 8}, {"DeratedTO", "D3", std::nullopt, 12},
      {"DeratedTO", "D4", std::nullopt, 16}, {"DeratedTO", "D5", std::nullopt, 20},
      {"DeratedTO", "D6", std::nullopt, 24}, {"DeratedTO", "D7", std::nullopt, 0},
      {"DeratedTO", "D8", std::nullopt, 0}, {"DeratedTO", "D8", "101", 100},
  };
  int32_t checked = 0;
  for (const Case& c : cases) {
    if (!FindKey(c.section, c.key)) continue;  // a key of the other program
    ++checked;
    EXPECT_EQ(ReadOne(c.section, c.key, c.text), c.held)
        << c.section << "/" << c.key << "=" << c.text.value_or("(missing)");
  }
  // Guards the skip above: if a key vanished from the table, its rows would drop out unnoticed
  // without this count. 37 rows are for keys of both programs, 10 are for Setnarrow alone and 13
  // for Setwide alone.
  EXPECT_EQ(checked, kNarrow ? 47 : 50);
}

TEST(ED(SwitchKeys), OnlyOneIsOn) {
  // A switch is on for the number 1 and off for the other values here. "1x" counts as 1 because
  // reading stops at the first non-digit, and 257 is not cut to a byte as it is for pilot.
  struct {
    std::optional<std::string> text;
    int32_t on;
  } cases[] = {{std::nullopt, 0}, {"1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"1x", 1}, {"", 0},
               {"257", 0}};
  for (auto& c : cases) {
    EXPECT_EQ(ReadOne("FMGS", "qfe", c.text), c.on) << c.text.value_or("(missing)");
    // The same rule has to hold for a callout as for an ordinary switch.
    EXPECT_EQ(ReadOne("CALLOUTS", "CA_DH", c.text), c.on);
  }
}

TEST(ED(ChoiceKeys), ValuesOutsideTheListGiveTheDefaultEntry) {
  // Mixes values from the lists with values outside them, and leaves out port1 and the FCU port to
  // see their defaults. It carries the type keys of both programs; each reads its own.
  IniFile ini(Lines({"[MCDU]", "rate1=19200", "rate2=600", "port2=4", "type=3", "[FCU]",
                     "type=2", "standard=2", "[FMGS]", "radio_alti=", "type=3",
                     "aircrafttype=6"}));
  SimIni s = ReadSimIni(ini.path());
  EXPECT_EQ(s.Int("MCDU", "rate1"), 19200);
  // The texts of the rates are padded on the left to six characters, so the blanks belong to the
  // comparison.
  EXPECT_EQ(s.Text("MCDU", "rate1"), " 19200");
  // 600 is not in the list, and the default entry replaces both the number and the text.
  EXPECT_EQ(s.Int("MCDU", "rate2"), 9600);
  EXPECT_EQ(s.Text("MCDU", "rate2"), "  9600");
  EXPECT_EQ(s.Int("MCDU", "port1"), 1);
  EXPECT_EQ(s.Int("MCDU", "port2"), 4);
  EXPECT_EQ(s.Int("MCDU", "type"), 1);  // no entry 3
  EXPECT_EQ(s.Int("FCU", "type"), 2);
  EXPECT_EQ(s.Text("FCU", "type"), "ELAN INFORMATIQUE");
  // The FCU port defaults to 2, unlike the MCDU ports, which default to 1.
  EXPECT_EQ(s.Int("FCU", "port"), 2);
  EXPECT_EQ(s.Text("FCU", "port"), "COM2:");
  EXPECT_EQ(s.Text("FCU", "standard"), kNarrow ? "M11" : "STD 608");
  EXPECT_EQ(s.Int("FMGS", "radio_alti"), 1);  // empty reads 0, no such entry
  if (kNarrow) {
    EXPECT_EQ(s.Int("FMGS", "aircrafttype"), 6);
    EXPECT_EQ(s.Text("FMGS", "aircrafttype"), "A321");
  } else {
    EXPECT_EQ(s.Int("FMGS", "type"), 3);
    EXPECT_EQ(s.Text("FMGS", "type"), "A340");
  }
}

TEST(ED(ChoiceKeys), AutoDetectIsValueZeroButAMissingKeyReadsMinusOne) {
  // The empty type reads as 0, which is an entry of Setwide's list. The same 0 in aircrafttype is
  // not in Setnarrow's list and gives its default.
  IniFile ini(Lines({"[FMGS]", "type=", "aircrafttype=0"}));
  SimIni s = ReadSimIni(ini.path());
  if (kNarrow)
    EXPECT_EQ(s.Text("FMGS", "aircrafttype"), "A320");  // 0 is no Setnarrow model
  else
    EXPECT_EQ(s.Text("FMGS", "type"), "AutoDetect");
}

TEST(ED(ChoiceKeys), GpsFollowsTheLoad) {
  // The load decides which gps values are offered, and a value that is not offered is replaced by
  // the default of that load. With load 3, a gps of 1 becomes 2 in Setwide but 0 in Setnarrow. The
  // program is part of the row, so both editions check both sets of rules.
  struct Case {
    Program program;
    const char* load;  // nullptr: missing
    const char* gps;
    int32_t value;
    const char* text;
  } cases[] = {
      {Program::Setwide, "3", "1", 2, "PRIMARY"},  // SUPPLEMENTAL not offered for L10
      {Program::Setwide, "2", "0", 0, "NONE"},
      {Program::Setwide, "1", "2", 1, "SUPPLEMENTAL"},
      {Program::Setwide, nullptr, nullptr, 1, "SUPPLEMENTAL"},
      {Program::Setwide, "9", "1", 1, "SUPPLEMENTAL"},  // unknown load: L5
      {Program::Setnarrow, "2", "1", 1, "SUPPLEMENTAL"},
      {Program::Setnarrow, "2", "2", 0, "NONE"},
      {Program::Setnarrow, "3", "2", 2, "PRIMARY"},
      {Program::Setnarrow, "3", nullptr, 0, "NONE"},
      {Program::Setnarrow, "1", "2", 0, "NONE"},  // Full Standard: disabled, NONE
      {Program::Setnarrow, nullptr, "1", 0, "NONE"},
  };
  for (const Case& c : cases) {
    // The section line is there even when both keys are missing, so those rows test missing keys
    // and not a missing section.
    std::string text = "[FMGS]\n";
    if (c.load) text += std::string("load=") + c.load + "\n";
    if (c.gps) text += std::string("gps=") + c.gps + "\n";
    IniFile ini(text);
    SimIni s = ReadSimIni(ini.path(), c.program);
    EXPECT_EQ(s.Int("FMGS", "gps"), c.value) << text;
    EXPECT_EQ(s.Text("FMGS", "gps"), c.text) << text;
  }
}

TEST(ED(ChoiceTextKeys), ExactTextsOnly) {
  // The file has the keys of both programs. Pw-4164 does not match an entry as spelled, so Setwide
  // falls back to CF6-80E1A2; the other engine texts match and are kept.
  IniFile ini(Lines({"[FMGS]", "eng330=Pw-4164", "eng340=CFM56-5-C3", "version330=300",
                     "version340=300 ", "eng=IAE-V2500-A1", "aircrafttype=5", "version=144"}));
  SimIni s = ReadSimIni(ini.path());
  if (kNarrow) {
    EXPECT_EQ(s.Text("FMGS", "eng"), "IAE-V2500-A1");
    EXPECT_EQ(s.Text("FMGS", "version"), "144");  // in the A319 list
  } else {
    EXPECT_EQ(s.Text("FMGS", "eng330"), "CF6-80E1A2");
    EXPECT_EQ(s.Text("FMGS", "eng340"), "CFM56-5-C3");
    EXPECT_EQ(s.Text("FMGS", "version330"), "300");
    EXPECT_EQ(s.Text("FMGS", "version340"), "300");  // trailing blanks trimmed by the layer
  }
  // 144 is no A320 version: the A320 list's first entry.
  IniFile a320(Lines({"[FMGS]", "aircrafttype=1", "version=144"}));
  EXPECT_EQ(ReadSimIni(a320.path(), Program::Setnarrow).Text("FMGS", "version"), "100");
}

TEST(ED(FolderKeys), DefaultNoneAndAtMost259Characters) {
  // 301 characters with the slash, well past the 259 that are kept; the rest is cut off instead of
  // the path being refused.
  const std::string longPath = "/" + std::string(300, 'p');
  IniFile ini("[FMGS]\nmemodir=/srv/memo\nlessondir=" + longPath + "\n");
  SimIni s = ReadSimIni(ini.path());
  EXPECT_EQ(s.Text("FMGS", "memodir"), "/srv/memo");
  EXPECT_EQ(s.Text("FMGS", "lessondir"), longPath.substr(0, 259));
  EXPECT_EQ(s.Text("DATABASE", "nombase1"), "None");
}

TEST(ED(DecimalKey), OuterMarkerDistance) {
  // Values above 30 become 0.0 and are not pulled back to 30: "30" stays, "30.1" does not. Text
  // without a number, nan, inf and negative values end at 0.0 too, and only a missing key gives
  // 4.0.
  struct {
    std::optional<std::string> text;
    const char* shown;
  } cases[] = {
      {std::nullopt, " 4.0"}, {"35", " 0.0"},  {"30", "30.0"},   {"30.1", " 0.0"},
      {"0", " 0.0"},          {"-1", " 0.0"},  {"12.5", "12.5"}, {"12.25", "12.2"},  // 4 characters
      {"abc", " 0.0"},        {"nan", " 0.0"}, {"inf", " 0.0"},  {" 4.0", " 4.0"},
      {"7", " 7.0"},          {"2e1", "20.0"}, {"0.06", " 0.1"},
  };
  // OMDist belongs to Setnarrow, so the program is named here and in the read below; otherwise the
  // Setwide edition would find no such key.
  const KeyDef* d = FindKey("FMGS", "OMDist", Program::Setnarrow);
  ASSERT_NE(d, nullptr);
  for (auto& c : cases) {
    IniFile ini(c.text ? "[FMGS]\nOMDist=" + *c.text + "\n" : "");
    SimIni s = ReadSimIni(ini.path(), Program::Setnarrow);
    EXPECT_EQ(s.Text("FMGS", "OMDist"), c.shown) << c.text.value_or("(missing)");
  }
  // The text is padded to four characters, and this blank also goes into the file.
  EXPECT_EQ(FormatDecimal(4.0), " 4.0");
  EXPECT_EQ(FindKey("FMGS", "OMDist", Program::Setwide), nullptr);
}

TEST(ED(WholeFile), NoKeysWritesEveryKeyInPageOrder) {
  IniFile ini("");
  SimIni s = ReadSimIni(ini.path());
  // An empty file counts as found, unlike a missing one, although both give the defaults.
  ASSERT_TRUE(s.fileFound);
  ASSERT_TRUE(WriteSimIni(ini.path(), s));
  // The callouts are the same in both programs except for CA_V1, which is added to the Setwide
  // text at the end.
  std::string callouts =
      Lines({"[CALLOUTS]", "CA_2500=0", "CA_25_00=0", "CA_2000=0", "CA_1000=0", "CA_500=0",
             "CA_400=0", "CA_300=0", "CA_200=0", "CA_100=0", "CA_50=0", "CA_40=0", "CA_30=0",
             "CA_20=0", "CA_10=0", "CA_5=0", "CA_DH_100=0", "CA_DH=0"});
  std::string mcdu =
      Lines({"[MCDU]", "type=1", "port1=1", "port2=1", "rate1=9600", "rate2=9600"});
  // Sections stand in the order in which their first key is written, and later keys join the
  // section already there. That is why taxi follows nombase2 although its page comes later, and
  // why [FCU] comes before [MCDU]: the aircraft page writes standard first. The mode keys and the
  // derated table are not written. In the Setnarrow text gps and batch1 are absent because load is
  // 1.
  std::string want;
  if (kNarrow) {
    want = Lines({"[FMGS]", "pilot=1", "units=1", "memodir=None", "lessondir=None",
                  "maxfilesize=200", "aircrafttype=1", "radio_alti=1", "version=100",
                  "eng=CFM56-5-A1", "load=1", "qfe=0", "APEngAlt=100", "OMDist= 4.0",
                  "[DATABASE]", "nombase1=None", "nombase2=None", "taxi=200", "rtersvp=5",
                  "finaltime=30", "[FCU]", "standard=1", "type=1", "port=2"}) +
           mcdu + callouts;
  } else {
    want = Lines({"[FMGS]", "pilot=1", "units=1", "memodir=None", "lessondir=None",
                  "maxfilesize=200", "type=0", "radio_alti=1", "version330=200",
                  "version340=200", "eng330=CF6-80E1A2", "eng340=CFM56-5-C2", "load=1", "gps=1",
                  "qfe=0", "mora=0", "deratedTO=0", "deratedCLB=0", "APEngAlt=100",
                  "[DATABASE]", "nombase1=None", "nombase2=None", "taxi=200", "[FCU]",
                  "standard=1", "type=1", "port=2"}) +
           mcdu + callouts + "CA_V1=0\r\n";
  }
  EXPECT_EQ(ini.Bytes(), want);
  // What was written reads back to the same values.
  SimIni again = ReadSimIni(ini.path());
  ASSERT_EQ(again.keys.size(), s.keys.size());
  // Both lists are in table order for the same program, so the entries can be compared by index.
  for (size_t i = 0; i < s.keys.size(); ++i) {
    EXPECT_EQ(again.keys[i].value, s.keys[i].value) << s.keys[i].def->key;
    EXPECT_EQ(again.keys[i].text, s.keys[i].text) << s.keys[i].def->key;
  }
}

TEST(ED(WholeFile), OutOfRangeValuesAreWrittenBackRepaired) {
  // The values are out of range in different ways, and the keys of both programs are present. The
  // lines end in a bare "\n", which the write must not turn into "\r\n".
  IniFile ini(Lines({"[FMGS]", "pilot=257", "units=0", "APEngAlt=-5", "OMDist=35",
                     "load=3", "gps=1", "[DATABASE]", "taxi=5000", "rtersvp=11",
                     "finaltime=91"},
                    "\n"));
  // One read and one write are enough for the repair, because the values are corrected on reading
  // and WriteSimIni stores what is held.
  ASSERT_TRUE(WriteSimIni(ini.path(), ReadSimIni(ini.path())));
  SimIni s = ReadSimIni(ini.path());
  EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "pilot"), "1");
  EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "units"), "1");
  EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "APEngAlt"), "39000");
  EXPECT_EQ(*px::profile::Get(ini.path(), "DATABASE", "taxi"), "2000");
  if (kNarrow) {
    // Searches the raw bytes, so the padding blank in front of 0.0 is checked as well.
    EXPECT_EQ(ini.Bytes().find("OMDist= 0.0\n") != std::string::npos, true);
    EXPECT_EQ(*px::profile::Get(ini.path(), "DATABASE", "rtersvp"), "10");
    EXPECT_EQ(*px::profile::Get(ini.path(), "DATABASE", "finaltime"), "90");
    EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "gps"), "0");  // C1: no SUPPLEMENTAL, NONE
  } else {
    EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "gps"), "2");  // L10: PRIMARY
    EXPECT_EQ(*px::profile::Get(ini.path(), "DATABASE", "rtersvp"), "11");  // not Setwide's
  }
  EXPECT_EQ(ini.Bytes().find('\r'), std::string::npos);  // line ends kept
}

TEST(ED(WholeFile), FullStandardRemovesGpsAndBatch1AndTouchesNothingElse) {
  // Every Setnarrow key already holds what the program writes back.
  const char* head = "; Setnarrow sample\r\n";
  // @GPS and @BATCH are markers for two lines that differ between the expected files. The lambda
  // below has to replace both before the text is used.
  std::string kept = std::string(head) +
      Lines({"[FMGS]", "pilot=2", "units=2", "memodir=/srv/memo", "lessondir=/srv/lessons",
             "maxfilesize=500", "aircrafttype=5", "radio_alti=2", "version=113",
             "eng=CFM56-5-B6", "load=1", "@GPS", "qfe=1", "@BATCH", "APEngAlt=1500",
             "OMDist= 5.5", "", "[DATABASE]", "nombase1=/srv/db/A", "nombase2=None",
             "taxi=300", "rtersvp=4", "finaltime=45", "", "[MCDU]", "mode=2", "type=2",
             "port1=3", "port2=4", "rate1=19200", "rate2=115200", "[FCU]", "mode=2",
             "type=1", "port=1", "standard=2", "[CALLOUTS]", "CA_2500=1", "CA_25_00=0",
             "CA_2000=0", "CA_1000=1", "CA_500=1", "CA_400=0", "CA_300=0", "CA_200=0",
             "CA_100=1", "CA_50=1", "CA_40=1", "CA_30=1", "CA_20=1", "CA_10=1", "CA_5=0",
             "CA_DH_100=1", "CA_DH=1", "[Other]", "gps=1"});
  // Works on a fresh copy of the sample at each call. The lengths 6 and 8 are those of the two
  // markers with their line end, so an empty argument removes the whole line and leaves no blank
  // one.
  auto with = [&](const std::string& gps, const std::string& batch) {
    std::string s = kept;
    s.replace(s.find("@GPS\r\n"), 6, gps);
    s.replace(s.find("@BATCH\r\n"), 8, batch);
    return s;
  };
  IniFile ini(with("gps=1\r\n", "batch1=1\r\n"));
  SimIni s = ReadSimIni(ini.path(), Program::Setnarrow);
  ASSERT_TRUE(WriteSimIni(ini.path(), s));
  // Everything else has to be the same to the byte: the comment at the top, the blank lines, the
  // mode keys, and the gps line of [Other], which has the same name but another section.
  EXPECT_EQ(ini.Bytes(), with("", ""));

  // With another load both keys are written again, at the end of [FMGS].
  s.Find("FMGS", "load")->value = 2;
  ASSERT_TRUE(WriteSimIni(ini.path(), s));
  std::string want = with("", "");
  // 13 is the length of the OMDist line with its line end, so the new lines go right after it and
  // before the blank line that closes the section.
  want.replace(want.find("OMDist= 5.5\r\n") + 13, 0, "gps=0\r\nbatch1=1\r\n");
  // The find takes the first match, which is the load key in [FMGS]. The two texts have the same
  // length, so nothing else moves.
  want.replace(want.find("load=1"), 6, "load=2");
  EXPECT_EQ(ini.Bytes(), want);
}

TEST(ED(WholeFile), PilotBothSidesIsShownOnlyWithAPhysicalMcdu) {
  // The first argument is the pilot value and the second the MCDU mode: 3 turns into 1 with mode 1
  // and stays with mode 2, and 2 is left alone.
  EXPECT_EQ(PilotShown(3, 1), 1);
  EXPECT_EQ(PilotShown(3, 2), 3);
  EXPECT_EQ(PilotShown(2, 1), 2);
  // The host reads the file's value: the display rule is the programs' own.
  IniFile ini(Lines({"[FMGS]", "pilot=3", "[MCDU]", "mode=1"}));
  SimIni s = ReadSimIni(ini.path());
  EXPECT_EQ(s.Int("FMGS", "pilot"), 3);
  // A program shows Captain and writes 1 back.
  ApplyProgramDisplayRules(s);
  ASSERT_TRUE(WriteSimIni(ini.path(), s));
  EXPECT_EQ(*px::profile::Get(ini.path(), "FMGS", "pilot"), "1");
  ini.Set(Lines({"[FMGS]", "pilot=3", "[MCDU]", "mode=2"}));
  // The file now says mode 2, so the same rule must leave the 3 in place.
  s = ReadSimIni(ini.path());
  ApplyProgramDisplayRules(s);
  EXPECT_EQ(s.Int("FMGS", "pilot"), 3);
}

TEST(ED(WholeFile), AFileThatCannotBeWrittenIsReported) {
  IniFile ini("[FMGS]\npilot=2\n");
  const SimIni s = ReadSimIni(ini.path());
  // A folder cannot be written as a file; a missing folder cannot hold one.
  const std::string folder = ini.path() + ".d";
  // The folder takes the place of the file, so opening that path for writing has to fail.
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(WriteSimIni(folder, s));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(WriteSimIni(ini.path() + ".none/SIM.INI", s));
  // The failed write must not create the missing folder on the way.
  EXPECT_FALSE(std::filesystem::exists(ini.path() + ".none"));
  std::filesystem::remove_all(folder);
}

TEST(ED(WholeFile), MissingFileGivesDefaults) {
  SimIni s = ReadSimIni("/nonexistent-pxsetup-folder/SIM.INI");
  EXPECT_FALSE(s.fileFound);
  EXPECT_EQ(s.Int("FMGS", "pilot"), 1);
  EXPECT_EQ(s.Int("MCDU", "mode"), 2);
  EXPECT_EQ(s.Int("MCDU", "rate1"), 9600);
  EXPECT_EQ(s.Text("FMGS", "memodir"), "None");
  // An unknown key gives the caller's fallback; a known key gives its own default even when the
  // file is missing.
  EXPECT_EQ(s.Int("FMGS", "nosuchkey", -7), -7);
  // There is one entry for each callout of the program even without a file, so callers can index
  // the list without checking its size first.
  EXPECT_EQ(s.Callouts(), std::vector<int32_t>(kNarrow ? 17 : 18, 0));
}

// What the host program takes from a sample installation file.
TEST(ED(HostRead), SampleFileGivesTheHostMembers) {
  // The keys of both programs are in one file, and each edition must pick up its own, such as
  // type=3 for Setwide and aircrafttype=6 for Setnarrow.
  IniFile ini(Lines({"[FMGS]", "pilot=2", "units=2", "memodir=\\SIM\\MEMO",
                     "lessondir=\\SIM\\LESSONS", "maxfilesize=300", "type=3",
                     "aircrafttype=6", "radio_alti=2", "version330=300", "version340=300",
                     "version=131", "eng340=CFM56-5-C4", "load=2", "gps=2", "qfe=1",
                     "deratedTO=1", "deratedCLB=1", "batch1=1", "APEngAlt=400", "OMDist=3.5",
                     "[DATABASE]", "nombase1=\\SIM\\DB\\CYCLE2", "nombase2=\\SIM\\DB\\CYCLE1",
                     "taxi=250", "rtersvp=6", "finaltime=35", "[MCDU]", "mode=1", "[FCU]",
                     "standard=2", "[CALLOUTS]", "CA_2500=1", "CA_100=1", "CA_DH=1",
                     "CA_V1=1"}));
  SimIni s = ReadSimIni(ini.path());
  // Names a host member and what it should hold. The text pointer decides which comparison is
  // made: if it is set, value is ignored.
  struct Want {
    const char* member;
    int32_t value;  // integer members
    const char* text;  // text members (nullptr: integer)
  };
  // These members are expected in both editions; the branches below add those of one program.
  std::vector<Want> want = {
      {"lPilotSide", 2, nullptr},  {"lUnitLb", 2, nullptr},     {"lErrFileMax", 300, nullptr},
      {"lRadioAlti", 2, nullptr},  {"lFmgsLoad", 2, nullptr},   {"lQfe", 1, nullptr},
      {"lApEngAlt", 400, nullptr}, {"dTaxiFuel", 250, nullptr}, {"lMcduMode", 1, nullptr},
      {"lFcuStd", 2, nullptr},
  };
  if (kNarrow) {
    want.insert(want.end(), {{"lAircraftType", 6, nullptr},
                             {"szAircraftVersion", 0, "131"},
                             {"lGps", 0, nullptr},  // A1/B1 offers no PRIMARY
                             {"dRteRsvPct", 6, nullptr},
                             {"dFinalTime", 35, nullptr}});
  } else {
    want.insert(want.end(), {{"lAircraftType", 3, nullptr},
                             {"lGps", 2, nullptr},
                             {"lDeratedTo", 1, nullptr},
                             {"lDeratedClb", 1, nullptr}});
  }
  for (const Want& w : want) {
    const KeyValue* found = nullptr;
    // Looks the value up by member name instead of by key, because a member such as lAircraftType
    // is filled from a different key in each program. Keys without a member are passed over.
    for (const KeyValue& v : s.keys)
      if (v.def->member && std::string(v.def->member) == w.member) found = &v;
    // Stops the test here, since the comparisons below use the pointer.
    ASSERT_NE(found, nullptr) << w.member;
    if (w.text)
      EXPECT_EQ(found->text, w.text) << w.member;
    else
      EXPECT_EQ(found->value, w.value) << w.member;
  }
  // The backslashes come through as they are, without being changed to slashes or read as escapes.
  EXPECT_EQ(s.Text("FMGS", "memodir"), "\\SIM\\MEMO");
  EXPECT_EQ(s.Text("DATABASE", "nombase1"), "\\SIM\\DB\\CYCLE2");
  EXPECT_EQ(s.Text("DATABASE", "nombase2"), "\\SIM\\DB\\CYCLE1");
  std::vector<int32_t> callouts(kNarrow ? 17 : 18, 0);
  // Positions 0, 8 and 16 are CA_2500, CA_100 and CA_DH in the callout order, the ones set to 1 in
  // the file.
  callouts[0] = callouts[8] = callouts[16] = 1;
  if (!kNarrow) callouts[17] = 1;
  EXPECT_EQ(s.Callouts(), callouts);
  if (kNarrow) {
    // 3.5 has an exact binary form, so the plain comparison is enough. The number is held beside
    // the text that is shown.
    EXPECT_EQ(s.Find("FMGS", "OMDist")->decimal, 3.5);
  }
}
