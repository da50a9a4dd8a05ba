// The A320 PLANNER on the A320 bed (the in-process A320 test host, the A320
// fakes of its neighbours, COMPUTE's own mathematics), started and bound with
// two MCDUs; the fakes' services record what PLANNER asks of them, MODELAV's
// climb gradient and COMPUTE's level look-ups answer what a test sets.
#pragma once
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compute/core.h"
#include "planner/a320.h"
#include "planner/core.h"
#include "planner/handlers.h"

namespace a320test {

namespace pt = planner_traits;

struct Posted {
  int32_t lSide, lMode, lColour, lNumber;
  std::string text;
};

// A fix DATABASE knows: kind 'A' airport, 'N' NDB, 'V' VOR (class 6),
// 'W' waypoint, 'X' a navaid only the nearest-navaid query finds (class 9).
struct FakeFix {
  std::string ident;
  char kind;
  double dLat, dLong;
};

// The bed's fake records (and the host record) by name, and what the tests
// script and record.
struct Neighbours {
  Neighbours(SCompute& k_, SModelAv& m_, SSteerer& s_, SManettes& man_, SRadioNav& rn_, SDatabase& db_,
             HostRecord& host_)
      : k(k_), m(m_), s(s_), man(man_), rn(rn_), db(db_), host(host_) {}
  SCompute& k;
  SModelAv& m;
  SSteerer& s;
  SManettes& man;
  SRadioNav& rn;
  SDatabase& db;
  HostRecord& host;
  double dGradient = 2.0;      // degrees, GetClbGradient's answer
  double dHeavyFrom = 1.0e9;   // from this weight (t) on, dGradientHeavy instead
  double dGradientHeavy = 0.0;
  double dGradientAlt = 0.0;   // its last arguments
  double dGradientWeight = 0.0;
  int32_t lLevelA = -1;        // the level look-ups' answer, -1: COMPUTE's own
  int32_t lLevelCalls = 0;
  const LevelTab* pLastTab = nullptr;
  int32_t lLastCol = 0, lLastRow = 0;
  std::vector<FakeFix> fixes;
  std::string airwayName;              // the one airway DATABASE has
  std::vector<BddAirwayLeg> airway;    // its legs
  std::vector<std::string> news;       // events-board lines of PLANNER
  std::vector<Posted> posted;
  std::vector<int32_t> removed;    // message numbers removed (EffMessage), both sides
  std::vector<std::string> calls;  // STEERER, RADIONAV and MODELAV services called
};

Neighbours& N();

// PLANNER started and bound on a new bed (weights in pounds when lUnitLb).
void Start(int32_t lUnitLb = 0);
void Stop();

// The primary plan made of these element types (END OF F-PLN after them),
// each a 10 NM leg due north, predicted at CRZ FL, cruise flag lLegWord.
void BuildPlan(FPLN& p, const std::vector<int32_t>& types, int32_t lLegWord = 1);

// An airway leg: fix, kind letter, 'E' when interrupted after it.
BddAirwayLeg Leg(const char* fix, char kind, bool bEnd = false);

// Messages posted with number n (count over both sides).
int32_t Count(int32_t n);
// Texts said to side s.
std::vector<std::string> Texts(int32_t s);

template <class T>
T& Value(PlannerField f) {
  return *static_cast<T*>(planner::Record().Fields.df[f].pValue);
}
inline DataField& Df(PlannerField f) { return planner::Record().Fields.df[f]; }

class A320Test : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
  static SPlanner& rec() { return planner::Record(); }
  static FPLN& prim() { return planner::Record().PrimaryFPLN; }
  static FPLN& sec() { return planner::Record().SecondaryFPLN; }
};

}  // namespace a320test
