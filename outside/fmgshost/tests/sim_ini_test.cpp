// The simulator INI file as the host reads it: defaults, the configuration
// programs' range rules, and the conversion into the host record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host.h"
#include "pxsetup/keys.h"
#include "pxtest/test_host.h"
#include "sim_ini.h"

namespace {

// Puts the text in a fresh temporary folder as FMGS.INI and reads it the way the host does. The
// options are built before dir goes out of scope, so the tests work on the returned values and
// must not expect the file to be there still.
fmgshost::SimOptions Read(const std::string& text, bool a320) {
  pxtest::TempDir dir;
  std::string file = dir / "FMGS.INI";
  pxtest::WriteFile(file, text);
  return fmgshost::ReadSimIni(file, a320);
}

// The path names no file, so each value compared below is a fallback, and several depend on the
// edition passed in rather than on anything read.
TEST(SimIni, MissingFileAndKeysGiveTheDefaults) {
  for (bool a320 : {false, true}) {
    fmgshost::SimOptions o = fmgshost::ReadSimIni("/nonexistent/FMGS.INI", a320);
    EXPECT_EQ(o.lPilot, 1);
    EXPECT_EQ(o.lUnits, 1);
    EXPECT_EQ(o.lModel, a320 ? 1 : 0);
    EXPECT_EQ(o.szVersion, a320 ? "100" : "200");
    EXPECT_EQ(o.lLoad, 1);
    EXPECT_EQ(o.lGps, a320 ? 0 : 1);
    EXPECT_EQ(o.lApEngAlt, 100);
    EXPECT_EQ(o.lTaxiKg, 200);
    EXPECT_EQ(o.lRteRsvPct, 5);
    EXPECT_EQ(o.lFinalTime, 30);
    EXPECT_EQ(o.lMcduMode, 2);
    EXPECT_EQ(o.lFcuStd, 1);
    EXPECT_EQ(o.lMaxFileSize, 200u);
    EXPECT_EQ(o.szMemoDir, "None");
    EXPECT_EQ(o.szDbDir[1], "None");
    // The A330 list is one longer because CA_V1 has slot 17 there; CA_DH is slot 16 in both
    // editions, as the later tests show.
    EXPECT_EQ(o.callouts.size(), a320 ? 17u : 18u);
    EXPECT_EQ(o.sDerated[0], 4);
    EXPECT_EQ(o.sDerated[5], 24);
    EXPECT_EQ(o.sDerated[6], 0);
    EXPECT_TRUE(o.libraries.empty());
    // Zero means running until stopped, so a missing key must give it without an error; a key with
    // a bad value is another matter, see CyclesAreACountOrAnError.
    EXPECT_EQ(o.lCycles, 0);
    EXPECT_EQ(o.lPeriodMs, 100);
  }
}

// Out-of-range values are not treated alike. Choices fall back to their default (pilot=4 gives 1,
// load=7 gives 1), while quantities are held at a limit (taxi=5000 gives 2000, finaltime=100 gives
// 90). Negatives differ too: -1 becomes 39000 for APEngAlt and 10 for rtersvp, but 0 for taxi. The
// load also decides gps: on the wide edition gps=1 becomes 2 at load 3, and gps=2 becomes 1 at
// load 1; on the A320 load 1 forces gps and batch1 to 0.
TEST(SimIni, RangeRules) {
  struct Case {
    const char* text;
    bool a320;
    // A pointer to member lets each row name the one option it checks, so a single loop serves
    // options of this type. pilot=259 expects 3 because 259 is 256 + 3 and the low byte is what
    // counts.
    int32_t fmgshost::SimOptions::*member;
    int32_t expect;
  } cases[] = {
      // Both sides stay both sides without a serial MCDU: showing them as
      // captain is the configuration programs' rule, not the host's.
      {"[FMGS]\npilot=3\n[MCDU]\nmode=1\n", false, &fmgshost::SimOptions::lPilot, 3},
      {"[FMGS]\npilot=3\n[MCDU]\nmode=1\n", true, &fmgshost::SimOptions::lPilot, 3},
      {"[FMGS]\npilot=3\n[MCDU]\nmode=2\n", false, &fmgshost::SimOptions::lPilot, 3},
      {"[FMGS]\npilot=259\n[MCDU]\nmode=2\n", false, &fmgshost::SimOptions::lPilot, 3},
      {"[FMGS]\npilot=4\n", false, &fmgshost::SimOptions::lPilot, 1},
      {"[FMGS]\npilot=2\n", false, &fmgshost::SimOptions::lPilot, 2},
      {"[FMGS]\nunits=2\n", false, &fmgshost::SimOptions::lUnits, 2},
      {"[FMGS]\nunits=3\n", false, &fmgshost::SimOptions::lUnits, 1},
      {"[FMGS]\ngps=1\nload=3\n", false, &fmgshost::SimOptions::lGps, 2},
      {"[FMGS]\ngps=0\nload=3\n", false, &fmgshost::SimOptions::lGps, 0},
      {"[FMGS]\ngps=2\nload=1\n", false, &fmgshost::SimOptions::lGps, 1},
      {"[FMGS]\ngps=2\nload=1\n", true, &fmgshost::SimOptions::lGps, 0},
      {"[FMGS]\ngps=1\nload=2\n", true, &fmgshost::SimOptions::lGps, 1},
      {"[FMGS]\nbatch1=1\nload=1\n", true, &fmgshost::SimOptions::lBatch1, 0},
      {"[FMGS]\nbatch1=1\nload=2\n", true, &fmgshost::SimOptions::lBatch1, 1},
      {"[FMGS]\nload=7\n", false, &fmgshost::SimOptions::lLoad, 1},
      {"[FMGS]\ntype=3\n", false, &fmgshost::SimOptions::lModel, 3},
      {"[FMGS]\ntype=5\n", false, &fmgshost::SimOptions::lModel, 0},
      {"[FMGS]\naircrafttype=6\n", true, &fmgshost::SimOptions::lModel, 6},
      {"[FMGS]\nqfe=2\n", false, &fmgshost::SimOptions::lQfe, 0},
      {"[FMGS]\nqfe=1\n", false, &fmgshost::SimOptions::lQfe, 1},
      {"[FMGS]\nAPEngAlt=40000\n", false, &fmgshost::SimOptions::lApEngAlt, 39000},
      {"[FMGS]\nAPEngAlt=-1\n", false, &fmgshost::SimOptions::lApEngAlt, 39000},
      {"[FMGS]\nAPEngAlt=500\n", false, &fmgshost::SimOptions::lApEngAlt, 500},
      {"[DATABASE]\ntaxi=5000\n", false, &fmgshost::SimOptions::lTaxiKg, 2000},
      {"[DATABASE]\ntaxi=-1\n", false, &fmgshost::SimOptions::lTaxiKg, 0},
      {"[DATABASE]\ntaxi=70000\n", false, &fmgshost::SimOptions::lTaxiKg, 2000},
      {"[DATABASE]\nrtersvp=-1\n", true, &fmgshost::SimOptions::lRteRsvPct, 10},
      {"[DATABASE]\nfinaltime=100\n", true, &fmgshost::SimOptions::lFinalTime, 90},
      {"[FCU]\nstandard=2\n", false, &fmgshost::SimOptions::lFcuStd, 2},
      {"[FCU]\nstandard=3\n", false, &fmgshost::SimOptions::lFcuStd, 1},
      {"[HOST]\nperiod=0\n", false, &fmgshost::SimOptions::lPeriodMs, 1},
  };
  // The field is read from the temporary that Read returns, which lives until the end of the full
  // expression. The text and edition are printed on failure since the rows have no names.
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.text, c.a320).*c.member, c.expect) << c.text << (c.a320 ? " (A320)" : "");
}

// A count of cycles, 0 running until stopped; anything else is an error
// that names the value, never a run until stopped.
TEST(SimIni, CyclesAreACountOrAnError) {
  // Blanks around the digits are dropped, so " 12 " is 12, but a sign, a trailing letter or an
  // exponent is refused, even "+5". The upper limit is INT32_MAX: 2147483647 passes and 2147483648
  // is an error, not a wrapped or clamped number.
  const struct {
    const char* value;
    int32_t cycles;  // -1: refused
  } cases[] = {
      {"0", 0},   {"7", 7},   {" 12 ", 12}, {"2147483647", INT32_MAX}, {"-5", -1},  {"abc", -1},
      {"5x", -1}, {"+5", -1}, {"", -1},     {"2147483648", -1},        {"1e3", -1}, {"99999999999", -1},
  };
  for (const auto& c : cases) {
    const fmgshost::SimOptions o = Read(std::string("[HOST]\ncycles=") + c.value + "\n", false);
    // Accepted rows need an empty szError as well as the right count, because 0 is a valid count
    // and could not by itself be told from a failure.
    if (c.cycles >= 0) {
      EXPECT_EQ(o.szError, "") << c.value;
      EXPECT_EQ(o.lCycles, c.cycles) << c.value;
    } else {
      // The message quotes the value as written, blank or not: the empty value must give "cycles=
      // in ", so a key present without a value is an error while an absent key is not.
      EXPECT_NE(o.szError.find(std::string("cycles=") + c.value + " in "), std::string::npos)
          << c.value << ": " << o.szError;
      EXPECT_NE(o.szError.find("is not a count of cycles"), std::string::npos) << o.szError;
    }
  }
  EXPECT_EQ(Read("[HOST]\nperiod=5\n", true).szError, "");  // no key: until stopped
}

TEST(SimIni, TextsTablesAndModules) {
  fmgshost::SimOptions o = Read(
      "[FMGS]\ntype=3\nversion330=200\nversion340=300\n"
      "[CALLOUTS]\nCA_2500=1\nCA_V1=1\nCA_DH=2\n"
      "[DeratedTO]\nD1=200\nD2=-5\nD3=65535\nD4=16\n"
      "[MODULES]\nCOMPUTE=\\COMPUTE\\COMPUTE.DLL\nMODELAV=\n;PLANNER=\\PLANNER\\PLANNER.DLL\n"
      "[HOST]\nedition=a320\ncycles=7\nfast=1\n",
      false);
  // Both version keys are present, and type=3 takes version340; the 200 of version330 is ignored.
  EXPECT_EQ(o.szVersion, "300");
  // CA_2500 is slot 0 and CA_V1 slot 17. CA_DH=2 is neither 0 nor 1 and ends up as 0 in slot 16.
  EXPECT_EQ(o.callouts[0], 1);
  EXPECT_EQ(o.callouts[16], 0);
  EXPECT_EQ(o.callouts[17], 1);
  // Levels are held between 0 and 100: 200 becomes 100, -5 becomes 0 and 16 stays. 65535 gives 0
  // and not 100; as a signed 16-bit number it is -1.
  EXPECT_EQ(o.sDerated[0], 100);
  EXPECT_EQ(o.sDerated[1], 0);
  EXPECT_EQ(o.sDerated[2], 0);
  EXPECT_EQ(o.sDerated[3], 16);
  ASSERT_EQ(o.libraries.size(), 1u);  // an empty path or a comment loads nothing
  EXPECT_EQ(o.libraries[0].name, "COMPUTE");
  // The path is kept as the INI spells it, backslashes included; reading does not turn it into a
  // host path.
  EXPECT_EQ(o.libraries[0].path, "\\COMPUTE\\COMPUTE.DLL");
  // The edition text is put in capitals, and it is taken from the key even though the file was
  // read with the wide edition's rules.
  EXPECT_EQ(o.szEdition, "A320");
  EXPECT_EQ(o.lCycles, 7);
  EXPECT_TRUE(o.bFast);
  // A version text is matched exactly, case included.
  EXPECT_EQ(Read("[FMGS]\nversion330=3OO\n", false).szVersion, "200");
  // Which versions are accepted depends on the aircraft type: 144 is valid with type 5, but with
  // type 1 it falls back to the default 100.
  EXPECT_EQ(Read("[FMGS]\naircrafttype=5\nversion=144\n", true).szVersion, "144");
  EXPECT_EQ(Read("[FMGS]\naircrafttype=1\nversion=144\n", true).szVersion, "100");
}

// Two limits apply in turn. Reading raises a negative size to 0 kilobytes, and filling the record
// multiplies by 1024 and stops at the largest int32_t. 2097151 * 1024 is 2147482624 and still
// fits; one kilobyte more would be 2^31, so 2147483647 kilobytes has to give 0x7FFFFFFF.
TEST(SimIni, LogFileSizeIsHeldWithinItsKeyRange) {
  struct Case {
    const char* text;
    uint32_t kb;
    int32_t bytes;
  } cases[] = {
      {"-5", 0u, 0},
      {"-2147483648", 0u, 0},
      {"64", 64u, 64 * 1024},
      {"2097151", 2097151u, 2097151 * 1024},
      {"2147483647", 2147483647u, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    // Tests that go on to fill the record read with the edition of this build, because the
    // record's contents differ under FMGS_EDITION_A320.
    fmgshost::SimOptions o =
        Read(std::string("[FMGS]\nmaxfilesize=") + c.text + "\n", fmgshost::IsA320());
    EXPECT_EQ(o.lMaxFileSize, c.kb) << c.text;
    // Static storage starts the record zeroed and keeps it between rows, so each fill has to
    // overwrite the size left by the row before.
    static HostRecord h;
    std::string err;
    ASSERT_TRUE(fmgshost::FillHostRecord(h, o, "/sim/root", &err)) << err;
    EXPECT_EQ(h.lErrFileMax, c.bytes) << c.text;
  }
}

// The sample files of data/, read option by option against their text.
TEST(SimIni, SampleFilesGiveTheHostOptions) {
  for (bool a320 : {false, true}) {
    SCOPED_TRACE(a320 ? "FMGS320.INI" : "FMGS330.INI");
    fmgshost::SimOptions o = fmgshost::ReadSimIni(
        std::string(PX_SOURCE_DIR) + (a320 ? "/data/FMGS320.INI" : "/data/FMGS330.INI"), a320);
    EXPECT_EQ(o.lPilot, 1);
    EXPECT_EQ(o.lUnits, 1);
    EXPECT_EQ(o.szMemoDir, "None");
    EXPECT_EQ(o.szLessonDir, "None");
    EXPECT_EQ(o.lMaxFileSize, 200u);
    EXPECT_EQ(o.lModel, a320 ? 1 : 2);
    EXPECT_EQ(o.szVersion, a320 ? "214" : "300");
    EXPECT_EQ(o.szEngine, a320 ? "CFM56-5-B4" : "TRENT772-60");
    EXPECT_EQ(o.lRadioAlti, 1);
    // Load, gps, MCDU mode and cycles differ here from the defaults in both editions, which shows
    // that the file was really found and read; a missing file would have given the default options
    // without any error.
    EXPECT_EQ(o.lLoad, 3);
    EXPECT_EQ(o.lGps, 2);
    EXPECT_EQ(o.lQfe, 0);
    EXPECT_EQ(o.lMora, a320 ? 0 : 1);
    EXPECT_EQ(o.lDeratedTo, a320 ? 0 : 1);
    EXPECT_EQ(o.lDeratedClb, 0);
    EXPECT_EQ(o.lBatch1, a320 ? 1 : 0);
    EXPECT_EQ(o.lApEngAlt, 100);
    EXPECT_EQ(o.szDbDir[0], "None");
    EXPECT_EQ(o.szDbDir[1], "None");
    EXPECT_EQ(o.lTaxiKg, 200);
    EXPECT_EQ(o.lRteRsvPct, 5);
    EXPECT_EQ(o.lFinalTime, 30);
    EXPECT_EQ(o.lMcduMode, 1);
    EXPECT_EQ(o.lFcuStd, 1);
    // Start from a list with each callout on, sized for the edition, then switch off the two that
    // the sample files disable.
    std::vector<int32_t> callouts(a320 ? 17 : 18, 1);
    callouts[1] = callouts[2] = 0;  // CA_25_00, CA_2000
    EXPECT_EQ(o.callouts, callouts);
    const int16_t derated[8] = {4, 8, 12, 16, 20, 24, 0, 0};
    // The three-iterator form of std::equal reads eight levels from sDerated without checking its
    // length, so that array must hold at least eight.
    EXPECT_TRUE(std::equal(std::begin(derated), std::end(derated), std::begin(o.sDerated)));
    EXPECT_EQ(o.szEdition, a320 ? "A320" : "A330");
    EXPECT_EQ(o.lCycles, 50);
    EXPECT_EQ(o.lPeriodMs, 100);
    EXPECT_FALSE(o.bFast);
    // An empty state folder is not a failure: FillHostRecord later puts MEMO under the root in its
    // place.
    EXPECT_EQ(o.szStateDir, "");
    EXPECT_EQ(o.szStatePrefix, "MEMO");
    // Both editions: the outside modules, PFD among them; STEERER and ND
    // wait as comments for the modules they bind.
    ASSERT_EQ(o.libraries.size(), 7u);
    EXPECT_EQ(o.libraries[0].name, "COMPUTE");
    EXPECT_EQ(o.libraries[1].path, "\\MODELAV\\MODELAV.DLL");
    EXPECT_EQ(o.libraries[4].name, "PFD");
    EXPECT_EQ(o.libraries[6].name, "IHM");
  }
}

// What the configuration program of an edition writes is what the host reads.
TEST(SimIni, ReadsWhatTheConfigurationProgramWrites) {
  for (bool a320 : {false, true}) {
    SCOPED_TRACE(a320 ? "Setnarrow" : "Setwide");
    pxtest::TempDir dir;
    std::string file = dir / "FMGS.INI";
    // The MCDU mode is set in the file before the configuration code reads it and is not touched
    // afterwards, so finding 1 at the end, where the default is 2, proves that values already
    // there survive the rewrite.
    ASSERT_TRUE(pxtest::WriteFile(file, "[MCDU]\nmode=1\n"));
    using px::setup::Program;
    px::setup::SimIni ini =
        px::setup::ReadSimIni(file, a320 ? Program::Setnarrow : Program::Setwide);
    // Find returns a pointer into ini, so assigning through it changes what is written later. An
    // ASSERT inside a lambda leaves the lambda alone, not the test, so a missing key is reported
    // and the following settings still run.
    auto set = [&](const char* sec, const char* key, int32_t v) {
      px::setup::KeyValue* k = ini.Find(sec, key);
      ASSERT_NE(k, nullptr) << key;
      k->value = v;
    };
    set("FMGS", "pilot", 3);
    set("FMGS", "units", 2);
    set("FMGS", a320 ? "aircrafttype" : "type", a320 ? 5 : 3);
    set("FMGS", "load", 2);
    set("FMGS", "gps", a320 ? 1 : 0);
    set("FMGS", "qfe", 1);
    set("FMGS", "APEngAlt", 2500);
    set("DATABASE", "taxi", 450);
    set("FCU", "standard", 2);
    set("CALLOUTS", "CA_DH", 1);
    ini.Find("DATABASE", "nombase1")->text = "/nav/one";
    // The version has to agree with the type set above, or the host would replace it with its
    // default: 144 goes with aircrafttype 5, and version340 is the key read for type 3.
    ini.Find("FMGS", a320 ? "version" : "version340")->text = a320 ? "144" : "300";
    if (a320) {
      set("FMGS", "batch1", 1);
      set("DATABASE", "finaltime", 60);
    } else {
      set("FMGS", "deratedCLB", 1);
    }
    ASSERT_TRUE(px::setup::WriteSimIni(file, ini));

    fmgshost::SimOptions o = fmgshost::ReadSimIni(file, a320);
    // The pilot stays 3 with MCDU mode 1: the host does not narrow both sides to one.
    EXPECT_EQ(o.lPilot, 3);
    EXPECT_EQ(o.lUnits, 2);
    EXPECT_EQ(o.lModel, a320 ? 5 : 3);
    EXPECT_EQ(o.szVersion, a320 ? "144" : "300");
    EXPECT_EQ(o.lLoad, 2);
    EXPECT_EQ(o.lGps, a320 ? 1 : 0);
    EXPECT_EQ(o.lQfe, 1);
    EXPECT_EQ(o.lApEngAlt, 2500);
    EXPECT_EQ(o.lTaxiKg, 450);
    EXPECT_EQ(o.lFcuStd, 2);
    EXPECT_EQ(o.lMcduMode, 1);
    EXPECT_EQ(o.szDbDir[0], "/nav/one");
    EXPECT_EQ(o.szDbDir[1], "None");
    ASSERT_EQ(o.callouts.size(), a320 ? 17u : 18u);
    EXPECT_EQ(o.callouts[16], 1);
    EXPECT_EQ(o.lBatch1, a320 ? 1 : 0);
    // finaltime is set for the narrow edition alone, so the wide one shows the default 30.
    EXPECT_EQ(o.lFinalTime, a320 ? 60 : 30);
    EXPECT_EQ(o.lDeratedClb, a320 ? 0 : 1);
  }
}

TEST(HostRecordFill, OptionsAndConversions) {
  // The text carries the keys of both editions, such as type and aircrafttype or eng and eng340,
  // so that one input serves either build and each must pick its own.
  fmgshost::SimOptions o = Read(
      "[FMGS]\npilot=2\nunits=2\ntype=3\nversion340=300\nload=2\nqfe=1\nmora=1\n"
      "deratedTO=1\nderatedCLB=1\nAPEngAlt=1500\nmaxfilesize=64\nradio_alti=2\n"
      "aircrafttype=6\nversion=131\nbatch1=1\neng=IAE-V2530-A5\neng340=CFM56-5-C4\n"
      "[DATABASE]\nnombase1=/data/nav1\ntaxi=300\nrtersvp=3\nfinaltime=45\n"
      "[MCDU]\nmode=1\n[FCU]\nstandard=2\n[CALLOUTS]\nCA_1000=1\n",
      fmgshost::IsA320());
  static HostRecord h;
  std::string err;
  ASSERT_TRUE(fmgshost::FillHostRecord(h, o, "/sim/root", &err)) << err;
  EXPECT_STREQ(h.szRootDir, "/sim/root");
  EXPECT_EQ(h.lOsKind, fmgs::kOsLinux);
  // The record counts sides from 0: pilot=2 becomes 1, and pilot=3 becomes 2 further down.
  EXPECT_EQ(h.lPilotSide, 1);
  EXPECT_EQ(h.lUnitLb, 1);
  EXPECT_EQ(h.lQfe, 1);
  EXPECT_EQ(h.lFmgsLoad, 2);
  EXPECT_EQ(h.lRadioAlti, 2);
  EXPECT_EQ(h.lCallout[3], 1);
  EXPECT_EQ(h.lCallout[0], 0);
  EXPECT_EQ(h.Mcdu.lMcduMode, 1);
  EXPECT_EQ(h.Fcu.lFcuStd, 2);
  EXPECT_STREQ(h.Database.szDbDir[0], "/data/nav1");
  EXPECT_STREQ(h.Database.szDbDir[1], "");  // "None"
  // The INI gives kilograms and the record holds thousands of them, so 300 becomes 0.3.
  EXPECT_DOUBLE_EQ(h.Database.dTaxiFuel, 0.3);
  EXPECT_EQ(h.Steerer.lApEngAlt, 1500);
  // With neither statedir nor memodir given, the folder is MEMO under the root passed to the fill.
  EXPECT_STREQ(h.szStateDir, "/sim/root/MEMO");
  EXPECT_STREQ(h.szStatePrefix, "MEMO");
  EXPECT_EQ(h.lErrFileMax, 64 * 1024);
  EXPECT_DOUBLE_EQ(h.dTimeFactor, 1.0);
  EXPECT_EQ(h.lDtCount, -1);
  // The record holds pointers into itself. They are right for this object alone; a byte copy of
  // the record would still point at the first one, so a copy needs filling again.
  EXPECT_EQ(h.LayoutCheck[10].pBegin, static_cast<void*>(&h.Compute.cSuspend));
#ifdef FMGS_EDITION_A320
  EXPECT_EQ(h.lAircraftType, 1011);
  EXPECT_STREQ(h.szAircraftVersion, "131 IAE-V2530-A5");  // the engine from the fifth character
  EXPECT_EQ(h.lA320Option, 1);
  EXPECT_DOUBLE_EQ(h.Database.dRteRsvPct, 3.0);
  EXPECT_DOUBLE_EQ(h.Database.dFinalTime, 45.0);
#else
  EXPECT_EQ(h.lAircraftType, 1003);
  EXPECT_STREQ(h.szAircraftVersion, "300 CFM56-5-C4");  // the engine from the fifth character
  EXPECT_EQ(h.lNdOption, 1);
  EXPECT_EQ(h.lDeratedTo, 1);
  EXPECT_EQ(h.lDeratedClb, 1);
  EXPECT_EQ(h.sDeratedLevel[0], 4);
  EXPECT_EQ(h.sDeratedLevel[7], 0);
#endif
  // Both sides: the side index 2, whatever the MCDU mode.
  o.lPilot = 3;
  ASSERT_TRUE(fmgshost::FillHostRecord(h, o, "/sim/root", &err)) << err;
  EXPECT_EQ(h.lPilotSide, 2);
  // A root that does not fit its field is refused.
  EXPECT_FALSE(fmgshost::FillHostRecord(h, o, std::string(300, 'r'), &err));
  // The refused call has to leave a reason in err; callers have nothing else but the false result
  // to go by.
  EXPECT_FALSE(err.empty());
}

// The state folder and prefix are read whole and fill their fields whole, or
// the record is refused: 259 characters fit, 260 do not (never a shorter
// name of another folder).
// The version text puts the engine at its fifth character whatever the
// version's length; a text longer than the record's field is cut there.
TEST(HostRecordFill, VersionTextPutsTheEngineAtTheFifthCharacter) {
  struct Case {
    const char *version, *engine, *text;
  } cases[] = {
      {"214", "CFM56-5-B4", "214 CFM56-5-B4"},
      {"20", "PW-4168", "20  PW-4168"},
      {"", "", "    "},
      {"2140", "IAE-V2530-A5", "214 IAE-V2530-A5"},
  };
  // The version takes exactly three characters and a blank follows: "20" is padded to "20  ",
  // "2140" is cut to "214 " and an empty version gives four blanks. Without this a short version
  // would shift the engine's place.
  for (const Case& c : cases) EXPECT_EQ(fmgshost::VersionText(c.version, c.engine), c.text) << c.version;
  fmgshost::SimOptions o;
  o.szVersion = "300";
  o.szEngine = std::string(30, 'E');
  static HostRecord h;
  std::string err;
  ASSERT_TRUE(fmgshost::FillHostRecord(h, o, "/sim/root", &err)) << err;
  // The field keeps sizeof - 1 characters and a terminator. Four of them are "300 ", which leaves
  // sizeof - 5 for the engine letters.
  EXPECT_EQ(std::string(h.szAircraftVersion), "300 " + std::string(sizeof h.szAircraftVersion - 5, 'E'));
}

TEST(HostRecordFill, StateFolderAndPrefixWholeOrRefused) {
  static HostRecord h;
  std::string err;
  // The slash and 258 letters make 259 characters, the longest text that fits with its terminator;
  // the rows add one more character to reach the refused length.
  const std::string fits = "/" + std::string(258, 's');
  const std::string longPrefix(259, 'P');
  struct Case {
    std::string ini;
    bool taken;
    std::string dir, prefix;  // the fields when taken
  } cases[] = {
      {"[HOST]\nstatedir=" + fits + "\n", true, fits, "MEMO"},
      {"[HOST]\nstatedir=" + fits + "x\n", false, "", ""},
      {"[HOST]\nstateprefix=" + longPrefix + "\n", true, "/sim/root/MEMO", longPrefix},
      {"[HOST]\nstateprefix=" + longPrefix + "P\n", false, "", ""},
      // No key: memodir, or MEMO under the root.
      {"[FMGS]\nmemodir=" + fits + "\n", true, fits, "MEMO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini.substr(0, 24));
    const fmgshost::SimOptions o = Read(c.ini, fmgshost::IsA320());
    // The message from a refused row would otherwise still be there when the next accepted row is
    // compared with an empty text.
    err.clear();
    EXPECT_EQ(fmgshost::FillHostRecord(h, o, "/sim/root", &err), c.taken);
    EXPECT_EQ(err, c.taken ? "" : "state folder or prefix too long");
    // After a refusal the static record may hold values from an earlier row, so its fields are not
    // compared.
    if (!c.taken) continue;
    EXPECT_EQ(std::string(h.szStateDir), c.dir);
    EXPECT_EQ(std::string(h.szStatePrefix), c.prefix);
  }
  // MEMO under a root: the root and "/MEMO" must fit together.
  const fmgshost::SimOptions none = Read("", fmgshost::IsA320());
  // The root is 254 characters and "/MEMO" adds 5, which gives the full 259. One more letter in
  // the root makes 260, and the message shows that it is the state folder, not the root itself,
  // that is refused.
  EXPECT_TRUE(fmgshost::FillHostRecord(h, none, "/" + std::string(253, 'r'), &err));
  EXPECT_EQ(std::strlen(h.szStateDir), 259u);
  EXPECT_FALSE(fmgshost::FillHostRecord(h, none, "/" + std::string(254, 'r'), &err));
  EXPECT_EQ(err, "state folder or prefix too long");
}

}  // namespace

namespace {

// Each database folder's DB.INI names its dates and reference on A/C
// STATUS; a folder without a readable one shows nothing and says so once.
TEST(HostRecordFill, DatabaseDatesAndReferenceFromEachFolder) {
  pxtest::TempDir dir;
  ::mkdir((dir / "NAV1").c_str(), 0755);
  ::mkdir((dir / "NAV2").c_str(), 0755);
  // As the converter writes it for the sample listing, CRLF lines.
  pxtest::WriteFile(dir / "NAV1/DB.INI",
                    "[ACTIVE_DB]\r\nDate=29JAN-26FEB\r\nRef=PXS0002TST\r\n"
                    "[PREVIOUS_DB]\r\nDate=01JAN-29JAN\r\nRef=PXS0001TST\r\n");
  // Another case of the file name; texts one past their fields are cut.
  pxtest::WriteFile(dir / "NAV2/db.ini", "[active_db]\nref=ABCDEFGHIJK\ndate=01DEC-01JANX\n");
  static HostRecord h;
  // FillDbIdent takes the folders from the record, not from the options, so the names are put
  // there directly and no FillHostRecord call is needed first.
  std::snprintf(h.Database.szDbDir[0], sizeof h.Database.szDbDir[0], "%s", (dir / "NAV1").c_str());
  std::snprintf(h.Database.szDbDir[1], sizeof h.Database.szDbDir[1], "%s", (dir / "NAV2").c_str());
  std::vector<std::string> lines;
  fmgshost::FillDbIdent(h, &lines);
  EXPECT_STREQ(h.Database.szDbDate[0], "29JAN-26FEB");
  EXPECT_STREQ(h.Database.szDbRef[0], "PXS0002TST");
  // The file name, section and keys are in small letters and ref comes before date, yet they are
  // found. The date keeps 11 characters, losing the X, and the reference keeps 10, losing the K.
  EXPECT_STREQ(h.Database.szDbDate[1], "01DEC-01JAN");
  EXPECT_STREQ(h.Database.szDbRef[1], "ABCDEFGHIJ");
  EXPECT_TRUE(lines.empty());

  // The second folder without its file, the first one's file without the
  // section: empty texts, and a line for the missing file only.
  ::unlink((dir / "NAV2/db.ini").c_str());
  pxtest::WriteFile(dir / "NAV1/DB.INI", "[PREVIOUS_DB]\nDate=01JAN-29JAN\n");
  // The same record is filled again on purpose: it still holds the texts of the first call, and
  // these must be emptied rather than left showing data that is no longer in the folders.
  fmgshost::FillDbIdent(h, &lines);
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ(h.Database.szDbDate[i], "") << i;
    EXPECT_STREQ(h.Database.szDbRef[i], "") << i;
  }
  ASSERT_EQ(lines.size(), 1u);
  // The message counts from 1, so index 1 is data base 2, and it names the file in capitals
  // although the one removed was db.ini.
  EXPECT_EQ(lines[0], "Data base 2: " + (dir / "NAV2/DB.INI") +
                          " cannot be read, its dates and reference are not shown.\n");

  // No folder named: nothing read, nothing said.
  lines.clear();
  // An empty name switches the second folder off. The first is still read, and its file without an
  // active section adds no line.
  h.Database.szDbDir[1][0] = '\0';
  fmgshost::FillDbIdent(h, &lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
