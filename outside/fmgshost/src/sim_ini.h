// The simulator INI file as the host reads it: the settings of the
// configuration programs, read through their key table and so brought into
// range as they bring them, and the host's own keys (section HOST and
// section MODULES).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fmgshost {

struct SimOptions {
  // [FMGS]
  int32_t lPilot = 1;      // 1 captain, 2 first officer, 3 both sides
  int32_t lUnits = 1;      // 1 metric, 2 ft/lbs
  std::string szMemoDir = "None";
  std::string szLessonDir = "None";
  uint32_t lMaxFileSize = 200;  // kilobytes
  int32_t lModel = -1;          // Model list value (A330/A340: 0, 2, 3, 4; A320: 1, 5, 6)
  int32_t lRadioAlti = 1;
  std::string szVersion;        // the version of the model shown
  std::string szEngine;         // the engine of the model shown
  int32_t lLoad = 1;
  int32_t lGps = 0;
  int32_t lQfe = 0;
  int32_t lMora = 0;
  int32_t lDeratedTo = 0;
  int32_t lDeratedClb = 0;
  int32_t lBatch1 = 0;
  int32_t lApEngAlt = 100;
  // [DATABASE]
  std::string szDbDir[2] = {"None", "None"};
  int32_t lTaxiKg = 200;
  int32_t lRteRsvPct = 5;
  int32_t lFinalTime = 30;
  // [MCDU], [FCU]
  int32_t lMcduMode = 2;
  int32_t lFcuStd = 1;
  // [CALLOUTS] in the order of the host record's array; [DeratedTO]
  std::vector<int32_t> callouts;
  int16_t sDerated[8] = {4, 8, 12, 16, 20, 24, 0, 0};

  // [HOST], the host program's own keys.
  std::string szEdition;        // "A330" or "A320"; empty: the program's own
  int32_t lCycles = 0;          // 0: until stopped
  int32_t lPeriodMs = 100;      // one cycle
  bool bFast = false;           // run cycles back to back on a simulated clock
  std::string szStateDir;       // empty: memodir, else <root>/MEMO
  std::string szStatePrefix = "MEMO";

  // [MODULES]: module log name -> library path (Windows form under the root,
  // or a Linux path).
  struct Library {
    std::string name;
    std::string path;
  };
  std::vector<Library> libraries;

  // A value the host cannot run with, said whole for the user; empty: none.
  std::string szError;
};

// Reads the file for the edition given (Setnarrow's keys and lists when
// true, Setwide's otherwise). A missing file or key gives the defaults; every
// value is brought into range as the configuration programs read it. Their
// display rules are not applied: pilot 3 stays 3 whatever [MCDU] mode says.
// A [HOST] cycles value that is not a count is named in szError.
SimOptions ReadSimIni(const std::string& file, bool a320);

}  // namespace fmgshost
