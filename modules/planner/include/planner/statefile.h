// PLANNER's state file (module 10): the three plans with their elements, the
// back-up plans, the short-term vertical predictions, the descriptor states
// and the page values, written at Init 1003 and read back at Init 1004.
//
//   planner::MemoVar(INIT_SAVE);                 // through the host services
//   std::vector<uint8_t> b = planner::StateBytes(2.5);   // an older form, for tests
//   std::string why = planner::RestoreFromBytes(b.data(), b.size());  // "" taken
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/planner.h"

namespace planner {

#ifdef FMGS_EDITION_A320
inline constexpr double kStateVersion = 3.206;
#else
inline constexpr double kStateVersion = 5.0;
#endif

// Stand-in storage for page values the state file carries that no page
// member holds yet; the file keeps their bytes and sizes.
struct StateFileStore {
  int32_t lAltnWord[2];        // ALTERNATE: the count of each plan's list (from 4.001)
  double dAltnDouble[2];       // and its double
  int32_t lTimeErrWord;        // the time-error flag's neighbour (from 4)
  uint8_t DestCopy[360];       // the destination copy of the go-around
  double dAcStatusValue;       // the first A/C STATUS factor value (from 4)
  uint8_t LastValues[32 + 64 + 8 + 8 + 4];  // the last page values
};

// The file's bytes at a version: 5.0 for the save; an older version writes
// that version's form (tests build old files with it).
std::vector<uint8_t> StateBytes(double dVersion = kStateVersion);

// Takes the state from a file's bytes: "" once taken; else why it was
// refused, and nothing changed.
std::string RestoreFromBytes(const uint8_t* pBytes, size_t lSize);

// Init 1003 (save) and 1004 (restore) through the host services; answers 0.
// A refused file keeps the state and is reported by a 2004 line; a file
// that cannot be opened changes nothing (the host services report it).
int32_t MemoVar(int32_t lCode);

// Older element forms converted to the current one (a bad type: false,
// with its debug line).
bool LoadV1_03FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out);
bool LoadV4_01FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out);

#ifdef FMGS_EDITION_A320
namespace stateio {
class Io;
}
// One plan block of the A320 state file in the version's form: save or
// restore through the byte mover (statefile320.cpp).
void MemoFPLN(stateio::Io& io, double dVersion, FPLN& plan);
// The plan block's bytes at a version, and a plan taken from them: "" once
// taken (its former elements freed), else why refused and the plan unchanged.
std::vector<uint8_t> PlanBlockBytes(FPLN& plan, double dVersion = kStateVersion);
std::string PlanFromBytes(const uint8_t* pBytes, size_t lSize, double dVersion, FPLN& plan);
// Init 1003 and 1004 of the A320 file: 0 once written or taken; a failed
// open, write or close, or a refused file, answers its code (2004), the
// state kept and the refusal on the events board.
int32_t MemoVar320(int32_t lCode);
// Elements of the older forms (EleFpln203: 288 bytes, EleFpln201: 232) in
// the current one; an old type outside 1..20: false after its debug line,
// the element converted as a plain type with type 2.
bool LoadV2_03FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out);
bool LoadV2_01FPLN(const uint8_t* pOld, size_t lSize, EleFpln& out);
// The lesson-plan checker's restore: on this library's context with only
// the host and COMPUTE records bound (the record built when the module was
// not started), the file named read whole and restored. 0 when taken, 2004
// when unreadable or refused (nothing changed then).
int32_t RestoreStateFile(const char* szPath);
// Forgets the page working values the file carries (a new start).
void ResetStateFileValues();
#endif

}  // namespace planner
