// Reads the simulator INI file with the configuration programs' rules for
// missing and out-of-range values.
#include "sim_ini.h"

#include <algorithm>
#include <cctype>

#include "px/profile.h"

namespace fmgshost {

const char* const kCalloutKeys[18] = {"CA_2500", "CA_25_00", "CA_2000", "CA_1000", "CA_500",
                                      "CA_400",  "CA_300",   "CA_200",  "CA_100",  "CA_50",
                                      "CA_40",   "CA_30",    "CA_20",   "CA_10",   "CA_5",
                                      "CA_DH_100", "CA_DH",  "CA_V1"};

namespace {

struct Ini {
  const std::string& file;
  int32_t Int(const char* sec, const char* key, int32_t def) const {
    return px::profile::GetInt(file, sec, key, def);
  }
  std::string Str(const char* sec, const char* key, const char* def, size_t max = 259) const {
    std::string s = px::profile::GetString(file, sec, key, def);
    if (s.size() > max) s.resize(max);
    return s;
  }
  // A choice: the value when the list has it, else the list's default.
  int32_t Choice(const char* sec, const char* key, std::initializer_list<int32_t> values,
                 int32_t def) const {
    int32_t v = Int(sec, key, -1);
    return std::find(values.begin(), values.end(), v) != values.end() ? v : def;
  }
  std::string TextChoice(const char* sec, const char* key,
                         std::initializer_list<const char*> texts) const {
    std::string v = Str(sec, key, "", 79);
    for (const char* t : texts)
      if (v == t) return v;
    return *texts.begin();
  }
  bool Switch(const char* sec, const char* key) const { return Int(sec, key, 0) == 1; }
};

// The low 8 bits of a value held in a byte, when one of 1..max; else 1.
int32_t Byte(int32_t v, int32_t max) {
  int32_t b = v & 0xFF;
  return b >= 1 && b <= max ? b : 1;
}

}  // namespace

SimOptions ReadSimIni(const std::string& file, bool a320) {
  Ini ini{file};
  SimOptions o;
  o.lMcduMode = ini.Int("MCDU", "mode", 2);
  o.lPilot = Byte(ini.Int("FMGS", "pilot", 1), 3);
  if (o.lPilot == 3 && o.lMcduMode != 2) o.lPilot = 1;
  o.lUnits = Byte(ini.Int("FMGS", "units", 1), 2);
  o.szMemoDir = ini.Str("FMGS", "memodir", "None");
  o.szLessonDir = ini.Str("FMGS", "lessondir", "None");
  o.lMaxFileSize = static_cast<uint32_t>(ini.Int("FMGS", "maxfilesize", 200));

  if (a320) {
    o.lModel = ini.Choice("FMGS", "aircrafttype", {1, 5, 6}, 1);
    if (o.lModel == 5)
      o.szVersion = ini.TextChoice("FMGS", "version", {"100", "111", "113", "144", "200"});
    else if (o.lModel == 6)
      o.szVersion = ini.TextChoice("FMGS", "version", {"100", "111", "122", "131", "200"});
    else
      o.szVersion = ini.TextChoice(
          "FMGS", "version", {"100", "111", "200", "211", "212", "214", "231", "232", "233"});
  } else {
    o.lModel = ini.Choice("FMGS", "type", {0, 2, 3, 4}, 0);
    o.szVersion = o.lModel == 3 ? ini.TextChoice("FMGS", "version340", {"200", "300"})
                                : ini.TextChoice("FMGS", "version330", {"200", "300"});
  }
  o.lRadioAlti = ini.Choice("FMGS", "radio_alti", {1, 2}, 1);
  o.lLoad = ini.Choice("FMGS", "load", {1, 2, 3}, 1);
  if (a320) {
    if (o.lLoad == 2) o.lGps = ini.Choice("FMGS", "gps", {0, 1}, 0);
    else if (o.lLoad == 3) o.lGps = ini.Choice("FMGS", "gps", {0, 2}, 0);
    else o.lGps = 0;  // Full Standard: no GPS choice
    o.lBatch1 = o.lLoad == 1 ? 0 : ini.Switch("FMGS", "batch1");
  } else {
    o.lGps = o.lLoad == 1 ? ini.Choice("FMGS", "gps", {0, 1}, 1)
                          : ini.Choice("FMGS", "gps", {0, 2}, 2);
    o.lMora = ini.Switch("FMGS", "mora");
    o.lDeratedTo = ini.Switch("FMGS", "deratedTO");
    o.lDeratedClb = ini.Switch("FMGS", "deratedCLB");
  }
  o.lQfe = ini.Switch("FMGS", "qfe");
  // Held in 16 bits: above 39000 (a negative value included) reads as 39000.
  uint16_t ap = static_cast<uint16_t>(ini.Int("FMGS", "APEngAlt", 100));
  o.lApEngAlt = ap > 39000 ? 39000 : ap;

  o.szDbDir[0] = ini.Str("DATABASE", "nombase1", "None");
  o.szDbDir[1] = ini.Str("DATABASE", "nombase2", "None");
  int16_t taxi = static_cast<int16_t>(ini.Int("DATABASE", "taxi", 200));
  o.lTaxiKg = taxi < 0 ? 0 : std::min<int32_t>(taxi, 2000);
  uint16_t rsv = static_cast<uint16_t>(ini.Int("DATABASE", "rtersvp", 5));
  o.lRteRsvPct = rsv > 10 ? 10 : rsv;
  uint16_t fin = static_cast<uint16_t>(ini.Int("DATABASE", "finaltime", 30));
  o.lFinalTime = fin > 90 ? 90 : fin;

  o.lFcuStd = ini.Choice("FCU", "standard", {1, 2}, 1);

  int32_t n = a320 ? 17 : 18;
  o.callouts.resize(n);
  for (int32_t i = 0; i < n; ++i) o.callouts[i] = ini.Switch("CALLOUTS", kCalloutKeys[i]);
  if (!a320) {
    for (int32_t i = 0; i < 8; ++i) {
      char key[4] = {'D', static_cast<char>('1' + i), 0, 0};
      int16_t v = static_cast<int16_t>(ini.Int("DeratedTO", key, o.sDerated[i]));
      o.sDerated[i] = v < 0 ? 0 : (v > 100 ? 100 : v);
    }
  }

  o.szEdition = ini.Str("HOST", "edition", "", 15);
  for (char& c : o.szEdition) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  o.lCycles = std::max<int32_t>(0, ini.Int("HOST", "cycles", 0));
  o.lPeriodMs = std::clamp<int32_t>(ini.Int("HOST", "period", 100), 1, 10000);
  o.bFast = ini.Int("HOST", "fast", 0) == 1;
  o.szStateDir = ini.Str("HOST", "statedir", "");
  o.szStatePrefix = ini.Str("HOST", "stateprefix", "MEMO");
  for (const std::string& key : px::profile::Keys(file, "MODULES")) {
    if (key.empty() || key[0] == ';') continue;  // a comment line
    std::string path = ini.Str("MODULES", key.c_str(), "");
    if (!path.empty()) o.libraries.push_back({key, path});
  }
  return o;
}

}  // namespace fmgshost
