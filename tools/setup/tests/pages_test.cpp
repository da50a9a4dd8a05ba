// The pages of the tabbed sheet: an INI text, the user's clicks, choices and
// typing, and what OK then writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "edition.h"
#include "ini_file.h"
#include "px/profile.h"
#include "pxsetup/keys.h"
#include "pxsetup/pages.h"
#include "pxtest/file_size_limit.h"

using namespace px::setup;
namespace c = px::setup::ctl;

namespace {

constexpr bool kNarrow = kNarrowProgram;
// Page numbers for ConfigSheet::page(). They stay the same when a device page has no tab, so they
// are not tab positions.
enum { kIntro, kDirs, kAircraft, kMcdu, kFcu, kCallouts, kFmgs };

// A host that records what the pages asked of it.
struct FakeHost : PageHost {
  // Left empty, it plays a user who cancels the folder browser.
  std::optional<std::string> answer;
  // Caption number and start folder of each request, in the order they came.
  std::vector<std::pair<int32_t, std::string>> browsed;
  std::vector<std::string> derated;
  std::optional<std::string> BrowseFolder(int32_t caption, const std::string& start) override {
    browsed.emplace_back(caption, start);
    return answer;
  }
  void OpenDeratedTable(const std::string& file) override { derated.push_back(file); }
};

// Reads through the profile layer, so the tests see a key as a reader of the file would; nullopt
// means the key is absent.
std::optional<std::string> Key(const IniFile& ini, const char* section, const char* key) {
  return px::profile::Get(ini.path(), section, key);
}

}  // namespace

// Each case: the file, what the user does, then keys as OK writes them
// (nullopt: the key is absent; no section: a line the file holds as is).
TEST(ED(Pages), ScriptedEditsWriteTheExpectedKeys) {
  using Script = std::function<void(ConfigSheet&)>;
  struct Want {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  struct Case {
    const char* name;
    // The editions the case applies to. Setnarrow runs those marked narrow and Setwide those
    // marked wide, so a case may run in both.
    bool narrow, wide;
    const char* ini;
    Script script;
    std::vector<Want> want;
  };
  // No user action at all: what OK then writes comes only from how the file was read.
  auto none = [](ConfigSheet&) {};
  const Case cases[] = {
      {"pilot 3 without MCDU mode 2 is Captain", true, true, "[FMGS]\npilot=3\n[MCDU]\nmode=1\n",
       none, {{"FMGS", "pilot", "1"}}},
      {"pilot 3 with mode missing stays Both", true, true, "[FMGS]\npilot=3\n", none,
       {{"FMGS", "pilot", "3"}}},
      {"pilot 7 and units 0 read as 1", true, true, "[FMGS]\npilot=7\nunits=0\n", none,
       {{"FMGS", "pilot", "1"}, {"FMGS", "units", "1"}}},
      {"clicking First Officer and FT/LBS", true, true, "[FMGS]\npilot=1\n",
       [](ConfigSheet& s) {
         // Two clicks on one page change two separate keys; choosing a unit leaves the pilot
         // choice alone.
         s.page(kIntro).Click(c::kFirstOfficer);
         s.page(kIntro).Click(c::kFtLbs);
       },
       {{"FMGS", "pilot", "2"}, {"FMGS", "units", "2"}}},
      {"gps 1 with load L10 is PRIMARY", false, true, "[FMGS]\nload=3\ngps=1\n", none,
       {{"FMGS", "gps", "2"}}},
      {"choosing L5 offers SUPPLEMENTAL", false, true, "[FMGS]\nload=3\ngps=2\n",
       [](ConfigSheet& s) { s.page(kFmgs).Choose(c::kLoad, "L5"); },
       {{"FMGS", "load", "1"}, {"FMGS", "gps", "1"}}},
      {"L6 after L10 keeps the derate switches", false, true,
       "[FMGS]\nload=3\ngps=2\nderatedTO=1\nderatedCLB=1\n",
       [](ConfigSheet& s) {
         // L6 disables the derate controls but must not clear them: both switches were 1 in the
         // file and are expected to be 1 after OK.
         s.page(kFmgs).Choose(c::kLoad, "L6");
         EXPECT_FALSE(s.page(kFmgs).State(c::kDeratedTo).enabled);
         EXPECT_FALSE(s.page(kFmgs).State(c::kDeratedClb).enabled);
         EXPECT_FALSE(s.page(kFmgs).State(c::kDeratedButton).enabled);
         EXPECT_EQ(s.page(kFmgs).Combo(c::kGps)->WindowText(), "PRIMARY");
         s.page(kFmgs).Click(c::kDeratedTo);  // disabled: nothing happens
       },
       {{"FMGS", "load", "2"}, {"FMGS", "gps", "2"}, {"FMGS", "deratedTO", "1"},
        {"FMGS", "deratedCLB", "1"}}},
      {"Derated T.O clicked twice leaves % Derated off", false, true, "[FMGS]\nload=3\n",
       [](ConfigSheet& s) {
         // The button is enabled before Derated T.O has been touched, and the first click leaves
         // it so. Only the second click, which turns the switch off, disables it, so the button
         // does not simply follow the switch.
         EXPECT_TRUE(s.page(kFmgs).State(c::kDeratedButton).enabled);
         s.page(kFmgs).Click(c::kDeratedTo);
         EXPECT_TRUE(s.page(kFmgs).State(c::kDeratedButton).enabled);
         s.page(kFmgs).Click(c::kDeratedTo);
         EXPECT_FALSE(s.page(kFmgs).State(c::kDeratedButton).enabled);
       },
       {{"FMGS", "deratedTO", "0"}}},
      {"choosing a model resets both versions", false, true,
       "[FMGS]\nversion330=300\nversion340=300\n",
       [](ConfigSheet& s) {
         // Shows that 300 was really read, so the 200 written later comes from choosing the model
         // and not from a failed read.
         EXPECT_EQ(s.page(kAircraft).Combo(c::kVersion330)->WindowText(), "300");
         s.page(kAircraft).Choose(c::kModel, "A340");
       },
       {{"FMGS", "type", "3"}, {"FMGS", "version330", "200"}, {"FMGS", "version340", "200"}}},
      {"an engine typed in small letters is written in capitals", false, true, "",
       [](ConfigSheet& s) { s.page(kAircraft).Type(c::kEngine330, "ge90-b"); },
       {{"FMGS", "eng330", "GE90-B"}}},
      {"an engine outside the list reads back as the default", false, true,
       "[FMGS]\neng330=GE90-B\n", none, {{"FMGS", "eng330", "CF6-80E1A2"}}},
      {"A319 keeps version 113", true, false, "[FMGS]\naircrafttype=5\nversion=113\n", none,
       {{"FMGS", "aircrafttype", "5"}, {"FMGS", "version", "113"}}},
      {"A320 has no version 113", true, false, "[FMGS]\naircrafttype=1\nversion=113\n", none,
       {{"FMGS", "aircrafttype", "1"}, {"FMGS", "version", "100"}}},
      {"choosing A321 offers its versions", true, false, "[FMGS]\naircrafttype=5\nversion=113\n",
       [](ConfigSheet& s) {
         // The model decides the version list. 113 was valid for type 5 but is not kept for A321,
         // so the version falls back to 100.
         s.page(kAircraft).Choose(c::kModel, "A321");
         EXPECT_EQ(s.page(kAircraft).Combo(c::kVersion)->Count(), 5);
         EXPECT_EQ(s.page(kAircraft).Combo(c::kVersion)->Item(3), "131");
       },
       {{"FMGS", "aircrafttype", "6"}, {"FMGS", "version", "100"}}},
      {"Full Standard removes gps and batch1", true, false,
       "[FMGS]\nload=1\ngps=2\nbatch1=1\n",
       [](ConfigSheet& s) {
         // With load 1 both controls are disabled, and OK removes their keys from the file instead
         // of writing 0.
         EXPECT_FALSE(s.page(kFmgs).State(c::kGps).enabled);
         EXPECT_FALSE(s.page(kFmgs).State(c::kBatch1).enabled);
       },
       {{"FMGS", "load", "1"}, {"FMGS", "gps", std::nullopt}, {"FMGS", "batch1", std::nullopt}}},
      {"choosing GPS Standard C1 enables Batch 1", true, false, "[FMGS]\nload=1\n",
       [](ConfigSheet& s) {
         // Load 3 brings gps and batch1 back. Neither was in the file, so both are written as 0.
         s.page(kFmgs).Choose(c::kLoad, "GPS Standard C1");
         EXPECT_TRUE(s.page(kFmgs).State(c::kBatch1).enabled);
         EXPECT_EQ(s.page(kFmgs).Combo(c::kGps)->Count(), 2);
       },
       {{"FMGS", "load", "3"}, {"FMGS", "gps", "0"}, {"FMGS", "batch1", "0"}}},
      {"OMDist 7 shows one blank", true, false, "[FMGS]\nOMDist=7\n", none,
       {{nullptr, "OMDist= 7.0", std::nullopt}}},
      {"OMDist typed 12.5 is kept as typed", true, false, "[FMGS]\nOMDist=7\n",
       [](ConfigSheet& s) { s.page(kFmgs).Type(c::kOmDistBox, "12.5"); },
       {{"FMGS", "OMDist", "12.5"}}},
      {"OMDist typed 31 puts the text back", true, false, "[FMGS]\nOMDist=7\n",
       [](ConfigSheet& s) {
         // 31 is above the limit of 30.0, so the box returns to the stored value in its padded
         // form, with one blank before 7.0.
         s.page(kFmgs).Type(c::kOmDistBox, "31");
         EXPECT_EQ(s.page(kFmgs).State(c::kOmDistBox).text, " 7.0");
       },
       {{nullptr, "OMDist= 7.0", std::nullopt}}},
      {"OMDist steps stop at 30.0", true, false, "[FMGS]\nOMDist=29.9\n",
       [](ConfigSheet& s) {
         // 29.9 goes up to 30.0 on the first step. The second step must change nothing, which the
         // value written by OK confirms.
         s.page(kFmgs).OnSpin(c::kOmDistSpin, -1);
         EXPECT_EQ(s.page(kFmgs).State(c::kOmDistBox).text, "30.0");
         s.page(kFmgs).OnSpin(c::kOmDistSpin, -1);
       },
       {{"FMGS", "OMDist", "30.0"}}},
      {"OMDist 35 reads as 0.0", true, false, "[FMGS]\nOMDist=35\n", none,
       {{nullptr, "OMDist= 0.0", std::nullopt}}},
      {"taxi typed out of range keeps the value, spins stop at the limits", true, true,
       "[DATABASE]\ntaxi=1950\n[FMGS]\nAPEngAlt=0\n",
       [](ConfigSheet& s) {
         // The refused 2500 must restore 1950 from the file and not the default of 200. The first
         // spin then stops at 2000, since 2050 is too high, and the second stays there. APEngAlt
         // is already 0 and must not go below it.
         s.page(kFmgs).Type(c::kTaxiBox, "2500");
         EXPECT_EQ(s.page(kFmgs).State(c::kTaxiBox).text, "1950");
         s.page(kFmgs).OnSpin(c::kTaxiSpin, -1);
         s.page(kFmgs).OnSpin(c::kTaxiSpin, -1);
         s.page(kFmgs).OnSpin(c::kApEngAltSpin, 1);
       },
       {{"DATABASE", "taxi", "2000"}, {"FMGS", "APEngAlt", "0"}}},
      {"both 2500 call-outs shown until one is clicked", true, true,
       "[CALLOUTS]\nCA_2500=1\nCA_25_00=1\nCA_50=2\n",
       [](ConfigSheet& s) {
         // The first two call-out controls are the two forms of the 2500 call-out. A file may have
         // both on and both are shown, since the rule that only one is on acts on a click and not
         // on reading.
         std::vector<int32_t> boxes = CalloutControls();
         EXPECT_TRUE(s.page(kCallouts).State(boxes[0]).checked);
         EXPECT_TRUE(s.page(kCallouts).State(boxes[1]).checked);
         s.page(kCallouts).Click(boxes[1]);  // off
         s.page(kCallouts).Click(boxes[1]);  // on again: CA_2500 goes off
         EXPECT_FALSE(s.page(kCallouts).State(boxes[0]).checked);
       },
       {{"CALLOUTS", "CA_2500", "0"}, {"CALLOUTS", "CA_25_00", "1"}, {"CALLOUTS", "CA_50", "0"}}},
      {"taxi 5000 reads as 2000", true, true, "[DATABASE]\ntaxi=5000\n", none,
       {{"DATABASE", "taxi", "2000"}}},
      {"taxi -1 reads as 0", true, true, "[DATABASE]\ntaxi=-1\n", none,
       {{"DATABASE", "taxi", "0"}}},
      {"a call-out holding a word is off; Setnarrow leaves CA_V1 alone", true, false,
       "[CALLOUTS]\nCA_5=yes\nCA_V1=7\n", none,
       {{"CALLOUTS", "CA_5", "0"}, {"CALLOUTS", "CA_V1", "7"}}},
      {"an engine differing in case is not an entry", false, true, "[FMGS]\neng330=Pw-4164\n",
       none, {{"FMGS", "eng330", "CF6-80E1A2"}}},
      {"rate 600 is written back as 9600, a missing FCU port as 2", true, true,
       "[MCDU]\nrate1=600\nrate2=19200\n", none,
       {{"MCDU", "rate1", "9600"}, {"MCDU", "rate2", "19200"}, {"FCU", "port", "2"}}},
      {"an emptied folder box keeps the folder", true, true, "[FMGS]\nmemodir=/sim/memo\n",
       [](ConfigSheet& s) {
         // The box passes through two texts: the shorter folder is stored, then the empty text is
         // ignored. OK therefore writes /sim/me, the last text that was not empty, and not the
         // /sim/memo of the file.
         s.page(kDirs).Type(c::kMemoBox, "/sim/me");
         s.page(kDirs).Type(c::kMemoBox, "");
         s.page(kDirs).Type(c::kLogSizeBox, "512");
       },
       {{"FMGS", "memodir", "/sim/me"}, {"FMGS", "maxfilesize", "512"}}},
  };
  for (const Case& k : cases) {
    // A case for the other edition is passed over silently, because its controls and values differ
    // here.
    if (!(kNarrow ? k.narrow : k.wide)) continue;
    SCOPED_TRACE(k.name);
    IniFile ini(k.ini);
    FakeHost host;
    // The sheet reads the file when it is built, so the INI text must be in place first. It also
    // keeps the pointer to the host, which must outlive it.
    ConfigSheet sheet(ini.path(), &host);
    k.script(sheet);
    // Stops here on failure, since the key checks below would only report the old file.
    ASSERT_TRUE(sheet.WriteAll());
    for (const Want& w : k.want) {
      // A want without a section is looked up in the raw bytes, up to the line end. That is how
      // the padding blank in "OMDist= 7.0" is checked: the text must match exactly, blank
      // included.
      if (!w.section)
        EXPECT_NE(ini.Bytes().find(std::string(w.key) + "\n"), std::string::npos) << w.key;
      else
        EXPECT_EQ(Key(ini, w.section, w.key), w.value) << w.key;
    }
  }
}

// Building the sheet and pressing OK must not alter a value: the result is byte for byte what
// reading and writing the INI without pages gives. No host is needed, as nothing is browsed.
TEST(ED(Pages), OkRightAfterStartWritesWhatTheCoreWrites) {
  IniFile ini("");
  IniFile core("");
  ConfigSheet sheet(ini.path(), nullptr);
  ASSERT_TRUE(sheet.WriteAll());
  ASSERT_TRUE(WriteSimIni(core.path(), ReadSimIni(core.path())));
  EXPECT_EQ(ini.Bytes(), core.Bytes());
  // The device modes are read but not written, so an empty file gains no mode line. The next
  // search minds case: it finds a [DeratedTO] section but not the key deratedTO, which starts with
  // a small letter.
  EXPECT_EQ(ini.Bytes().find("mode="), std::string::npos);
  EXPECT_EQ(ini.Bytes().find("DeratedTO"), std::string::npos);
}

TEST(ED(Pages), DevicesNotPhysicalHaveNoTabButAreWritten) {
  // Mode 1 takes the tab away from both devices. port2 holds a value other than a default, so
  // losing it would show.
  IniFile ini("[MCDU]\nmode=1\nport2=3\n[FCU]\nmode=1\n");
  ConfigSheet sheet(ini.path(), nullptr);
  std::vector<int32_t> tabbed;
  for (int32_t i = 0; i < ConfigSheet::kPages; ++i)
    if (sheet.Tabbed(i)) tabbed.push_back(i);
  EXPECT_EQ(tabbed, (std::vector<int32_t>{kIntro, kDirs, kAircraft, kCallouts, kFmgs}));
  // Both pilots can't be chosen while the MCDU has mode 1; the scripted case with pilot 3 and mode
  // 1 reads as Captain for the same reason.
  EXPECT_FALSE(sheet.page(kIntro).State(c::kBoth).enabled);
  ASSERT_TRUE(sheet.WriteAll());
  // The pages without a tab still take part in WriteAll: port2 keeps its 3 from the file, while
  // keys the file lacks get their defaults.
  EXPECT_EQ(Key(ini, "MCDU", "port2"), "3");
  EXPECT_EQ(Key(ini, "MCDU", "type"), "1");
  EXPECT_EQ(Key(ini, "FCU", "port"), "2");
  EXPECT_EQ(Key(ini, "MCDU", "mode"), "1");  // never written, kept
  // The page is filled although it has no tab; its controls are only disabled.
  EXPECT_EQ(sheet.page(kFcu).Combo(c::kFcuRate)->WindowText(), "9600");
  EXPECT_FALSE(sheet.page(kFcu).State(c::kFcuRate).enabled);
}

TEST(ED(Pages), BrowseTakesTheChosenFolderAndCancelKeepsBoxAndMember) {
  IniFile ini("[DATABASE]\nnombase1=/nav/a\n");
  FakeHost host;
  ConfigSheet sheet(ini.path(), &host);
  Page& dirs = sheet.page(kDirs);
  // The host has no answer yet, so this is a cancel. The request is still recorded, with the
  // caption number and the folder the box held.
  dirs.Click(c::kActiveDbBrowse);  // Cancel
  ASSERT_EQ(host.browsed.size(), 1u);
  EXPECT_EQ(host.browsed[0], std::make_pair(12, std::string("/nav/a")));
  EXPECT_EQ(dirs.State(c::kActiveDbBox).text, "/nav/a");
  host.answer = "/media/usb";
  // memodir is missing from the file, so the browser is asked to start at "None", the text the box
  // has for no folder.
  dirs.Click(c::kMemoBrowse);
  EXPECT_EQ(host.browsed[1], std::make_pair(10, std::string("None")));
  EXPECT_EQ(dirs.State(c::kMemoBox).text, "/media/usb");
  ASSERT_TRUE(sheet.WriteAll());
  EXPECT_EQ(Key(ini, "FMGS", "memodir"), "/media/usb");
  // The folder whose browse was cancelled is written back unchanged, although another box on the
  // same page was changed.
  EXPECT_EQ(Key(ini, "DATABASE", "nombase1"), "/nav/a");
  // The caption number passed to the host is the number of a program string, and its wording
  // differs between the editions.
  EXPECT_STREQ(ProgramString(10), kNarrow ? "Select the location of MEMO files"
                                          : "Select the location of the MEMO files");
}

TEST(ED(Pages), BrowsedFolderTooLongForTheKeyKeepsTheFolderItHad) {
  IniFile ini("[DATABASE]\nnombase1=/nav/a\n");
  FakeHost host;
  ConfigSheet sheet(ini.path(), &host);
  Page& dirs = sheet.page(kDirs);
  // 260 characters: one more than the key holds; cut short it would name another folder.
  const std::string deep = "/" + std::string(150, 'a') + "/" + std::string(108, 'b');
  // 1 + 150 + 1 + 108 characters. Each folder name alone stays well below common name limits, so
  // only the length of the whole path matters.
  ASSERT_EQ(deep.size(), 260u);
  host.answer = deep;
  dirs.Click(c::kActiveDbBrowse);
  EXPECT_EQ(dirs.State(c::kActiveDbBox).text, "/nav/a");
  // The refused folder must not reach the file either, so the old one is written again.
  ASSERT_TRUE(sheet.WriteAll());
  EXPECT_EQ(Key(ini, "DATABASE", "nombase1"), "/nav/a");
  // 259 characters still fit.
  host.answer = deep.substr(0, 259);
  dirs.Click(c::kActiveDbBrowse);
  EXPECT_EQ(dirs.State(c::kActiveDbBox).text, deep.substr(0, 259));
  ASSERT_TRUE(sheet.WriteAll());
  EXPECT_EQ(Key(ini, "DATABASE", "nombase1"), deep.substr(0, 259));
}

TEST(ED(Pages), DeratedButtonOpensTheTableOnTheFile) {
  if (kNarrow) GTEST_SKIP() << "Setwide only";
  IniFile ini("[FMGS]\nload=3\n");
  FakeHost host;
  ConfigSheet sheet(ini.path(), &host);
  // The button works at once, since load 3 enables it without any derate switch being on. The host
  // gets the INI path exactly as the sheet was given it.
  sheet.page(kFmgs).Click(c::kDeratedButton);
  EXPECT_EQ(host.derated, std::vector<std::string>{ini.path()});
}

TEST(ED(Pages), AFileThatCannotBeWrittenFailsEveryPageAndLosesNothing) {
  IniFile ini("[FMGS]\npilot=2\n");
  ConfigSheet sheet(ini.path(), nullptr);
  // The change exists only in the page's memory; the file still says pilot 2.
  sheet.page(kIntro).Click(c::kCaptain);
  {
    // The disk is full.
    pxtest::FileSizeLimit full(0);
    // Each page must report the failure by itself with 0, including those where the user changed
    // nothing.
    for (int32_t i = 0; i < ConfigSheet::kPages; ++i)
      EXPECT_EQ(sheet.page(i).WriteKeys(ini.path()), 0) << sheet.page(i).Title();
    EXPECT_FALSE(sheet.WriteAll());
  }
  // A failed write must leave the old bytes whole, not an emptied or half-written file.
  EXPECT_EQ(ini.Bytes(), "[FMGS]\npilot=2\n");
  // The limit ended with the block, so the same sheet can now write. WriteAll must not have
  // dropped the change when it failed.
  EXPECT_TRUE(sheet.WriteAll());  // the change was kept for the next try
  EXPECT_EQ(Key(ini, "FMGS", "pilot"), "1");
}

TEST(ED(Start), CommandLineAndRefusals) {
  IniFile ini("");
  const char* none[] = {"setup"};
  // The program name alone gives an empty file name, which has its own message, different from
  // that of a missing file.
  EXPECT_EQ(FileNameOfArguments(1, none), "");
  EXPECT_STREQ(StartRefusal(""), "File name expected");
  const std::string spaced = ini.path() + " x";
  // A path with a blank may arrive split into several arguments. They are joined with one blank,
  // so the name here is the real path followed by " x", which doesn't exist.
  const char* split[] = {"setup", ini.path().c_str(), "x"};
  EXPECT_EQ(FileNameOfArguments(3, split), spaced);
  EXPECT_STREQ(StartRefusal(spaced), "The specified file doesn't exist");
  const std::string quoted = "\"" + ini.path() + "\"";
  const char* q[] = {"setup", quoted.c_str()};
  EXPECT_EQ(FileNameOfArguments(2, q), quoted);  // quotes kept
  EXPECT_STREQ(StartRefusal(quoted), "The specified file doesn't exist");
  EXPECT_STREQ(StartRefusal(std::filesystem::path(ini.path()).parent_path().string()),
               "The specified file doesn't exist");  // a folder
  // Null means the program may start. The next check asks for sim.ini in the same folder, which
  // must find the same file although the case differs.
  EXPECT_EQ(StartRefusal(ini.path()), nullptr);
  // Found as the profile layer finds it: the last name without regard to case.
  EXPECT_EQ(StartRefusal(std::filesystem::path(ini.path()).parent_path().string() + "/sim.ini"),
            nullptr);
  // The message is built from the path alone; the file need not exist.
  EXPECT_EQ(CantWriteMessage("/x/SIM.INI"), "Can't write file '/x/SIM.INI'");
}
