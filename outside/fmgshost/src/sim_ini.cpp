// Reads the simulator INI file: the configuration programs' keys through
// their key table (same defaults, lists and range rules as the programs), the
// host's own sections HOST and MODULES directly.
#include "sim_ini.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "px/profile.h"
#include "pxsetup/keys.h"

namespace fmgshost {

namespace {

constexpr int32_t kModelA340 = 3;  // value of "A340" in the A330/A340 model list

// Decimal digits only, at most INT32_MAX; blanks are trimmed by the INI
// layer. An empty value is no count.
bool CountOfCycles(const std::string& text, int32_t* out) {
  if (text.empty() || text.size() > 10) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

std::string Truncated(std::string s, size_t max) {
  if (s.size() > max) s.resize(max);
  return s;
}

}  // namespace

SimOptions ReadSimIni(const std::string& file, bool a320) {
  using px::setup::Program;
  const px::setup::SimIni ini =
      px::setup::ReadSimIni(file, a320 ? Program::Setnarrow : Program::Setwide);
  SimOptions o;

  // The values as the programs hold them. The programs' display rule for the
  // pilot side (both sides shown as captain without a serial MCDU) is not
  // the host's: the host takes the side the file gives.
  o.lMcduMode = ini.Int("MCDU", "mode", o.lMcduMode);
  o.lPilot = ini.Int("FMGS", "pilot", o.lPilot);
  o.lUnits = ini.Int("FMGS", "units", o.lUnits);
  o.szMemoDir = ini.Text("FMGS", "memodir");
  o.szLessonDir = ini.Text("FMGS", "lessondir");
  // Kilobytes, never negative: a value outside the key's range is held at its end.
  const px::setup::KeyDef* maxSize = px::setup::FindKey("FMGS", "maxfilesize", ini.program);
  o.lMaxFileSize = static_cast<uint32_t>(
      std::clamp(ini.Int("FMGS", "maxfilesize", 200), maxSize ? maxSize->min : 0,
                 maxSize ? maxSize->max : INT32_MAX));

  if (a320) {
    o.lModel = ini.Int("FMGS", "aircrafttype", o.lModel);
    o.szVersion = ini.Text("FMGS", "version");
    o.szEngine = ini.Text("FMGS", "eng");
  } else {
    o.lModel = ini.Int("FMGS", "type", o.lModel);
    // The version and engine of the model shown: A340 for an A340, else A330.
    const bool a340 = o.lModel == kModelA340;
    o.szVersion = ini.Text("FMGS", a340 ? "version340" : "version330");
    o.szEngine = ini.Text("FMGS", a340 ? "eng340" : "eng330");
  }
  o.lRadioAlti = ini.Int("FMGS", "radio_alti", o.lRadioAlti);
  o.lLoad = ini.Int("FMGS", "load", o.lLoad);
  o.lGps = ini.Int("FMGS", "gps", o.lGps);
  o.lQfe = ini.Int("FMGS", "qfe", 0);
  o.lApEngAlt = ini.Int("FMGS", "APEngAlt", o.lApEngAlt);
  if (a320) {
    // Batch 1 options are not offered with the Full Standard load.
    o.lBatch1 = o.lLoad == px::setup::kLoadFullStandard ? 0 : ini.Int("FMGS", "batch1", 0);
  } else {
    o.lMora = ini.Int("FMGS", "mora", 0);
    o.lDeratedTo = ini.Int("FMGS", "deratedTO", 0);
    o.lDeratedClb = ini.Int("FMGS", "deratedCLB", 0);
  }

  o.szDbDir[0] = ini.Text("DATABASE", "nombase1");
  o.szDbDir[1] = ini.Text("DATABASE", "nombase2");
  o.lTaxiKg = ini.Int("DATABASE", "taxi", o.lTaxiKg);
  o.lRteRsvPct = ini.Int("DATABASE", "rtersvp", o.lRteRsvPct);  // A320 keys
  o.lFinalTime = ini.Int("DATABASE", "finaltime", o.lFinalTime);

  o.lFcuStd = ini.Int("FCU", "standard", o.lFcuStd);

  o.callouts = ini.Callouts();
  if (!a320)
    for (int32_t i = 0; i < 8; ++i) {
      const char key[3] = {'D', static_cast<char>('1' + i), 0};
      o.sDerated[i] = static_cast<int16_t>(ini.Int("DeratedTO", key, o.sDerated[i]));
    }

  // [HOST] and [MODULES]: the host program's own keys.
  auto str = [&](const char* sec, const char* key, const char* def, size_t max = 259) {
    return Truncated(px::profile::GetString(file, sec, key, def), max);
  };
  o.szEdition = str("HOST", "edition", "", 15);
  for (char& c : o.szEdition) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A count of cycles or nothing: "-5" or "abc" read as an integer would
  // give 0, a run until stopped, which no one asked for.
  if (const std::optional<std::string> cycles = px::profile::Get(file, "HOST", "cycles")) {
    if (!CountOfCycles(*cycles, &o.lCycles))
      o.szError = "[HOST] cycles=" + *cycles + " in " + file +
                  " is not a count of cycles (a whole number from 0, 0 running until stopped)";
  }
  o.lPeriodMs = std::clamp<int32_t>(px::profile::GetInt(file, "HOST", "period", 100), 1, 10000);
  o.bFast = px::profile::GetInt(file, "HOST", "fast", 0) == 1;
  // Whole: one too long for the host record is refused, never cut into
  // another folder's name.
  o.szStateDir = px::profile::GetString(file, "HOST", "statedir", "");
  o.szStatePrefix = px::profile::GetString(file, "HOST", "stateprefix", "MEMO");
  for (const std::string& key : px::profile::Keys(file, "MODULES")) {
    if (key.empty() || key[0] == ';') continue;  // a comment line
    std::string path = str("MODULES", key.c_str(), "");
    if (!path.empty()) o.libraries.push_back({key, path});
  }
  return o;
}

}  // namespace fmgshost
