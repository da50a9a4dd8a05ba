// DB.INI: the description of a navigation database (validity periods and
// references of the active and previous data, fuel policies), written beside
// the relation files with Windows line ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "px/fileset.h"

namespace navconv {

constexpr const char* kDbIniName = "DB.INI";

// Path of DB.INI in a database folder.
std::string DbIniPath(const std::string& dir);

// Creates DB.INI anew in `dir` with [ACTIVE_DB] and [PREVIOUS_DB]: from the
// HEADER REPORT line when given, else from the 12-character serial number,
// else today's date and "UNKNOWN". Answers 0 or a file error code (1-5).
int32_t WriteDbIni(const std::string& dir, std::string_view serial, std::string_view headerLine);

// A conversion never writes DB.INI in place: the reader and the fuel-policy
// conversion write a staged copy in a folder beside it, which replaces
// DB.INI only once the relations are saved. A failed or cancelled run
// discards it, so the database already in the folder stays as it was.
//
//   BeginDbIniStage(dest);                         // the reader, at its start
//   WriteDbIni(DbIniStageDir(dest), serial, line);
//   StageCurrentDbIni(dest);                      // before a fuel-policy line
//   WriteFuelPolicy(line, DbIniStageDir(dest));
//   saved ? CommitDbIni(dest) : DiscardDbIni(dest);
constexpr const char* kDbIniStageName = ".dbini-stage";

// The staging folder of a database folder.
std::string DbIniStageDir(const std::string& dir);
// Drops a staged DB.INI left by an earlier run and makes the staging
// folder: 0 or a file error code (1-5).
int32_t BeginDbIniStage(const std::string& dir);
// When nothing is staged yet, stages a copy of the current DB.INI (or
// nothing when there is none), so that fuel policies written into the stage
// keep the sections they do not touch: 0 or a file error code.
int32_t StageCurrentDbIni(const std::string& dir);
// True when a DB.INI is staged.
bool DbIniStaged(const std::string& dir);
// Renames the staged DB.INI over DB.INI (nothing when none is staged) and
// removes the staging folder: 0 or a file error code. With a `set`, the
// staged DB.INI joins the set instead, and takes its place with it.
int32_t CommitDbIni(const std::string& dir, px::FileSet* set = nullptr);
// Removes the staging folder with all it holds (the staged DB.INI, what a
// run killed while staging left); DB.INI stays as it is.
void DiscardDbIni(const std::string& dir);

// Adds or updates the fuel-policy section "FP" + columns 7-8 of the line.
void WriteFuelPolicy(std::string_view line, const std::string& dir);

struct DbIniInfo {
  std::string activeDate, activeRef, previousDate, previousRef;
};
// Reads the two data-base sections; false when DB.INI is missing.
bool ReadDbIni(const std::string& dir, DbIniInfo* out);

struct FuelPolicy {
  std::string code;  // the section name without "FP"
  std::string rsvFl, rsvAltn, finalDest, finalAlt, taxi, rteRsv, upLvl, lwLvl, ftInf, ftPrf,
      ffInf;
};
// Every fuel-policy section in file order.
std::vector<FuelPolicy> ReadFuelPolicies(const std::string& dir);

// Maps an errno value to the converter's file error codes: 1 not found or
// bad path, 2 too many files or bad handle, 3 access denied or busy, 4 disk
// full, 5 any other.
int32_t FileErrorCode(int err);

}  // namespace navconv
