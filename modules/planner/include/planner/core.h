// The flight-plan store of PLANNER: the module-wide context, the element list
// operations, the plan reset and the record builder. The module shell binds
// the neighbours into the context; tests fill it with fakes.
#pragma once
#include <cmath>
#include <cstdint>

#include "host/include/fmgs/host_record.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/nd.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "planner/fieldvars.h"
#include "planner/procedures.h"
#include "planner/procleg.h"
#include "planner/route.h"
#include "planner/revisions.h"
#include "planner/statefile.h"
#include "planner/a320.h"

inline constexpr int32_t kPlannerNoMessage = -1000;
#ifdef FMGS_EDITION_A320
// Messages of the A330/A340 table that the A320 table lacks: the shared paths
// name them, and PostMessage and RemoveMessage drop kPlannerNoMessage, so they are
// posted only in the A330/A340 edition.
enum : int32_t {
  MCDU_MSG_CHECK_WEIGHT = kPlannerNoMessage,
  MCDU_MSG_CHECK_TAKE_OFF_DATA = kPlannerNoMessage,
  MCDU_MSG_CHECK_APPR_SELECTION = kPlannerNoMessage,
  MCDU_MSG_SET_GREEN_DOT_SPEED = kPlannerNoMessage,
  MCDU_MSG_MACH_SEGMENT_DELETED = kPlannerNoMessage,
  MCDU_MSG_RTA_DELETED = kPlannerNoMessage,
};
#endif

namespace planner {

// Two positions (minutes of arc) within 5 NM of each other: one place. Two
// fixes of one name and code lie farther apart than that.
inline bool SamePlace(double dLat1, double dLong1, double dLat2, double dLong2) {
  const double kRadPerMin = 3.14159265358979323846 / (180.0 * 60.0);
  const double east = std::remainder(dLong1 - dLong2, 21600.0) * std::cos((dLat1 + dLat2) * 0.5 * kRadPerMin);
  return std::hypot(dLat1 - dLat2, east) < 5.0;
}

// A runway record emptied: the A330/A340 runway's bearing keeps its
// magnetic flag set; the A320 runway holds a signed bearing word (not
// negative: magnetic).
inline void ClearRunwayRecord(BddRunway& r) {
  r = BddRunway{};
  [](auto& rr) {
    if constexpr (requires { rr.Bearing.lMagnetic; }) rr.Bearing.lMagnetic = 1;
  }(r);
}
// The runway's bearing, degrees, and its magnetic flag (1 magnetic).
inline BddBearing RunwayBearing(const BddRunway& r) {
  return [](const auto& rr) {
    if constexpr (requires { rr.Bearing; }) {
      return rr.Bearing;
    } else {
      return BddBearing{static_cast<double>(rr.lBearing < 0 ? -rr.lBearing : rr.lBearing),
                        rr.lBearing < 0 ? 0 : 1};
    }
  }(r);
}

// Services and words the A330/A340 neighbours have and the A320 ones lack
// (or have in another form), read the same way in both editions.
// The static air temperature (deg C) at flight level lFl: the A330/A340
// atmosphere takes the tropopause (ft), the A320 one its own.
inline int32_t AtmosphereTemp(const SCompute* k, int32_t lFl, int32_t lTropo) {
  int32_t t = 0;
  if (!k || !k->CalcAtmosphere) return t;
  [&](const auto* kk) {
    if constexpr (requires { kk->CalcAtmosphere(lFl, lTropo, &t); }) kk->CalcAtmosphere(lFl, lTropo, &t);
    else kk->CalcAtmosphere(lFl, &t);
  }(k);
  return t;
}
// 1 when STEERER shows true bearings (the A320 STEERER has no such word).
inline bool SteererTrueRef(const SSteerer* s) {
  return [](const auto* ss) {
    if constexpr (requires { ss->lTrueRef; }) return ss && ss->lTrueRef == 1;
    else return false;
  }(s);
}
// The MCDU's PROG page uses the waypoint (the A320 MCDU has no such service).
inline bool McduProgUses(const SMcdu* m, const char* szIdent, const char* szIcao) {
  return [&](const auto* mm) {
    if constexpr (requires { mm->CheckProgToWpt; })
      return mm && mm->CheckProgToWpt && mm->CheckProgToWpt(szIdent, szIcao) == 1;
    else return false;
  }(m);
}

// Host options the store reads (copied from the host record by the shell).
struct HostOptions {
  double dTaxiFuel = 0.0;      // default taxi fuel, t
  int32_t lFmgsLoad = 1;       // software standard level
  int32_t lAircraftType = 1002;  // 1002 A330, 1003 A340
  int32_t lUnitLb = 0;         // 1: weights in thousands of pounds
  // the A320 host record's defaults: route reserve (percent), final reserve
  // time (minutes); the A330/A340 plan reset keeps its own values
  double dRteRsvPct = 5.0;
  double dFinalTime = 30.0;
};

// What the store needs of other modules, bound by the shell.
struct Links {
  // COMPUTE: points in minutes of arc; NM and degrees true
  double (*CalcDistance)(double dLat1, double dLong1, double dLat2, double dLong2) = nullptr;
  double (*CalcBearing)(double dLat1, double dLong1, double dLat2, double dLong2) = nullptr;
  // STEERER: flight phase and distance to go to the TO element
  int32_t (*FlightPhase)() = nullptr;
  double (*DistToGo)() = nullptr;
  // events board (host services), module 10
  void (*News)(int32_t lCode, const char* szText) = nullptr;
};

// The periodic work of the cycle, replaceable in tests.
struct CycleHooks {
  void (*MajPreds)() = nullptr;
  void (*MajVertPreds)() = nullptr;
  void (*UpdAltLegFpln)(FPLN* pPlan) = nullptr;
};

// The destination kept when it is sequenced (for a go-around).
struct GaDestRecord {
  double dLat, dLong;
  double dMagVar;
  double dAlt;
  int32_t lTypeRte;
  int32_t lWord[2];
  char szIdent[8];
  char szIcao[4];
  char szTo[5];
};

// Sequencing state kept from one cycle to the next.
struct SeqState {
  int32_t lLatDiscontPosted = 0;
  int32_t lEnterDestPosted = 0;
  // 1 from a restore to the next sequencing cycle: a message whose condition
  // holds then was shown before the save (the MCDU keeps it) and is not posted
  // again
  int32_t lRestored = 0;
  double dPrevCourse = 0.0;
  double dPrevTrack = 0.0;  // the aircraft's track in the previous cycle (deg)
  int32_t lLastToId = -1;
  // The TO the aircraft has flown toward (its bearing within 45 degrees of
  // the track) since it became the TO (-1 none): only such a TO of a direct
  // is passed.
  int32_t lToAheadId = -1;
  // The destination runway kept as the TO while the aircraft landed on it
  // (-1 none): a go-around from there sequences it once it lies behind.
  int32_t lLandedToId = -1;
  GaDestRecord GaDest{};
  int32_t lLastPhase = -1;  // STEERER's flight phase at the last cycle
};

// The log of the prediction chain's pieces: each records its call, so that a
// test follows the chain's steps. A test's hooks run after the speeds and
// times and after the fuel predictions, to script their results.
struct PieceCall {
  const char* szName;
  const FPLN* pPlan;   // null for a service of no plan
  double dArg;         // the altitude, index or k it was given
};
struct PieceLog {
  static constexpr int32_t kLogSize = 512;
  PieceCall log[kLogSize];
  int32_t lNbCalls = 0;          // calls made (the log keeps the first kLogSize)
  void (*SpdTimePreds)(FPLN* pPlan) = nullptr;  // writes times (dAltnUtc, dPredTime)
  void (*FuelPreds)(FPLN* pPlan) = nullptr;     // writes fuel (dExtraFuel, dEfob)
  void Record(const char* szName, const FPLN* pPlan, double dArg = 0.0) {
    if (lNbCalls < kLogSize) log[lNbCalls] = PieceCall{szName, pPlan, dArg};
    ++lNbCalls;
  }
};

// Prediction state kept from one call to the next.
struct PredState {
  int32_t lPredStep = 0;         // the step the next MajPreds call runs, 0..3
  int32_t lDecelPosted = 0;      // 1 while DECELERATE is posted for the primary's (T/D)
  int32_t lRestored = 0;         // 1 from a restore to the next primary chain (as SeqState's)
  int32_t lIncomplete = 0;       // 1 when a run met a speed it cannot divide by
  // the optimum level: its altitude, the gross weight and destination it was
  // last computed for
  double dOptAlt = 0.0;
  double dOptWeight = 0.0;
  char szOptDest[5] = {};
  // the "(T/C)" leg a top-of-climb optimum step was last placed on: once in
  // cruise the "(T/C)" is gone and the step is measured from element 0 with it
  double dOptTcLeg = 0.0;
  // short-term vertical predictions: symbols filled this run, the level-offs
  // at a constraint found this run, TIME TO EXIT posted in this episode
  int32_t lNbVertPoints = 0;
  int32_t lClbLevelOff = 0, lDesLevelOff = 0;
  int32_t lTimeToExitPosted = 0;
  // calls since the closest airports were last searched (15: search at the next)
  int32_t lClosestAptsCount = 15;
  PieceLog pieces;
};

struct Context {
  SPlanner* pRec = nullptr;    // the published record
  HostOptions host;
  Links links;
  CycleHooks hooks;
  SMcdu* pMcdu[2] = {nullptr, nullptr};
  int32_t lSecondMcdu = 0;     // 1 when the second MCDU is bound
  int32_t lEltCounter = 0;     // running element counter, source of lId
  // the other modules, bound at Init 1005 (null until then)
  HostRecord* pHost = nullptr;
  SFcu* pFcu = nullptr;
  SManettes* pManettes = nullptr;
  SNd* pNd = nullptr;
  SModelAv* pModelAv = nullptr;
  SDatabase* pDatabase = nullptr;
  SSteerer* pSteerer = nullptr;
  SRadioNav* pRadioNav = nullptr;
  SCompute* pCompute = nullptr;
  SeqState seq;
  PredState pred;
  int32_t lMuted = 0;          // 1 while a working copy is predicted: nothing is posted
  ProcLegState procLeg;        // the procedure leg builder's fix and intercept flag
  LastDepElt lastDep;          // the last departure element a runway change removed
  LastDepElt lastArr;          // the first STAR element an approach change removed
  HandlerVars fieldVars[2];    // the data-field handlers' variables, primary and secondary
  RouteTables routes;          // the company-route tables of the route-list pages
  ArrivalInserters arrival;    // what the route decoding calls for an arrival
  RevisionState rev;           // NEW DEST's airport, the revisions' stand-in results
  StateFileStore stateStore{}; // page values only the state file holds yet
#ifdef FMGS_EDITION_A320
  A320State a320;              // the A320 handlers' variables
#endif
};

Context& Ctx();
SPlanner& Record();            // PLANNER's one static record


// Posts scratchpad message n on the first MCDU and, when present, the second;
// the text form posts the system's own text as message 61. Both stay silent
// while lMuted is set.
void PostMessage(int32_t lNumber, int32_t lColour);
// NEW DEST on either plan: drops every element after i up to the end mark,
// moves a constant-Mach segment end that goes onto element i (a segment left
// with one end is cleared and said), keeps element i's own leg, and makes the
// route up to i the main route.
void CutAfterForNewDest(FPLN& p, int32_t i);
// What every copy of a plan carries from s to d: the take-off time, the RTA
// and time-constraint words with the time markers; the airports' speed limits.
void CopyTimeWords(const FPLN& s, FPLN& d);
void CopyAirportSpdLims(const FPLN& s, FPLN& d);
void PostText(const char* szText, int32_t lColour);
// Removes message n from both MCDUs.
void RemoveMessage(int32_t lNumber);
// Tells both MCDUs of a page event (-1: the predictions changed).
void McduPage(int32_t lEvent);

// Times are minutes of the day. Now (host lSecOfDay / 60), a time folded into
// 0..1440, and the minutes from one time to a later one across midnight.
double NowMinutes();
double FoldMinutes(double dMin);
double MinutesAcrossMidnight(double dFrom, double dTo);
// The bound MCDUs (the first, and the second when present), or null.
SMcdu* BoundMcdu(int32_t lSide);
// 1 when a bound MCDU shows the temporary plan.
bool TmpyShown();
// The MCDU side a service works for: lMcduSide when it names a bound MCDU
// (side 0 always does); kPlannerNoMcduSide (a module's own call) means side
// 0 for the per-side values; any other value means side 0, with a debug line.
int32_t CallSide();
// The plan the side shows to the services that act on it directly: the
// temporary plan when the side's lCurFpln is 2, the secondary for any other
// value but 0, else the primary (always on a module's own call); *plSel
// (when given) says which.
enum ShownSel : int32_t { kShownPrimary = 0, kShownSecondary = 1, kShownTmpy = 2 };
FPLN* ShownPlan(int32_t lSide, int32_t* plSel = nullptr);
// New predictions of a shown plan (the temporary plan has none).
void PredictShown(int32_t lSel);
// Removes the custom message that starts with this text from both MCDUs.
void RemoveText(const char* szText);
// The start of the go-around's message on the approach constraints it took
// away ("CSTR DEL UP TO " and the destination).
inline constexpr const char* kCstrDelUpTo = "CSTR DEL UP TO ";
// 1 when the plan can take n more elements; else news 1037 naming the
// routine, and nothing may change.
bool HasRoom(const FPLN& p, int32_t n, const char* szRoutine);
// The 1037 line of a failed element creation in a routine.
void InsertFailed(const char* szRoutine);
// lType of the element made from a chosen item of class lClass.
int32_t ElementTypeOfClass(int32_t lClass);
// The destination's descent speed limit as the airport rules set it (the
// database's limit, else 250 kt below 10000 ft); false, and the plan as it
// was, when the database does not know the TO airport.
bool DestSpdLimitFromDb(FPLN& p);
// The speed limits of a restored plan, from its "(LIM)" points, the
// destination airport and the origin's limit the plan keeps.
void RestoreSpdLimits(FPLN& p);
// The airport data of a restored A320 plan (the file has no words for it),
// from the database by the destination's and the alternate's names.
void RestoreAirportData(FPLN& p);

// Size of the element form of a type (360 or 368 bytes) and the part a copy
// between plans takes.
size_t ElementFormSize(int32_t lType);
size_t ElementCopySize(int32_t lType);

// Frees every element of the three plans, their engine-out lists and the
// back-up plans, leaving every list empty (count 0, null slots).
void FreePlannerElements(SPlanner& rec);

// The descriptor table as data.
struct FieldInfo {
  const char* szName;
  int32_t lPlan;     // 0 primary, 1 secondary, -1 neither
  int32_t lFormat;
  int32_t lEntered;  // start lEntered
  int32_t lState;    // start lState
  PlannerField twin;
  PlannerFieldGroup group;
  bool bHandler;     // the table gives a handler
};
const FieldInfo& FieldTable(PlannerField id);
// Start lEntered / lState of a field for these host options.
void FieldStartState(PlannerField id, const HostOptions& host, int32_t& lEntered, int32_t& lState);
// Returns every descriptor of a plan's pages (0 primary, 1 secondary) to its start state.
void ResetPlanFields(SPlanner& rec, int32_t lPlan);

// Builds the record (Init 1001): frees what a former start left, resets the
// plans, fills the descriptors, page values, procedures and services.
void InitPlannerRecord(SPlanner& rec);
#ifdef FMGS_EDITION_A320
void InitPlannerRecord320(SPlanner& rec);  // the A320 record: the shared build and its start values
#endif

}  // namespace planner

// Element list operations (a list: a count word and its pointer array).
int32_t InsEleFpln(int32_t* plNb, EleFpln** L, int32_t lType, int32_t lIndex);
int32_t DelEleFpln(int32_t* plNb, EleFpln** L, int32_t lIndex);
void LinkEleFpln(int32_t* plNb, EleFpln** L, int32_t lLegKind, int32_t lIndex, const char* szLeg);
int32_t ClearEOS(FPLN* pPlan, int32_t lList);
int32_t CopyEleFpln(FPLN* pSrc, FPLN* pDst);
int32_t MoveEleFpln(FPLN* pSrc, FPLN* pDst);
int32_t InitFpln(FPLN* pPlan, int32_t lDefaults, int32_t lWeightDefaults);
int32_t ResetFpln(int32_t lWhich);
void ClearMachSeg(FPLN* pPlan);
FPLN* ComputeTOW(FPLN* pPlan);
void ComputeDistFpln(FPLN* pPlan);
struct BackUpFpln;  // the A330/A340 back-up plan (records/planner_fpln_a330.h)
void ComputeDistBUp(BackUpFpln* pBup);
void DelStepAtWpt(FPLN* pPlan, int32_t lIndex);

// Flight-plan services of the pages: the alternate route, the temporary
// plan, and the constant-Mach and RTA bookkeeping of a removed element.
void InsAltnFpln(FPLN* pPlan);
void DelAltnFpln(FPLN* pPlan);
void CreateTmpyFpln();
void CopyFplnData(const FPLN* pSrc, FPLN* pDst);
// A whole plan copied for a flight phase (STEERER's lPhase): the elements
// (ids kept, pseudo waypoints left out), the plan's data, the pages of the
// phases still to come, and with lInit 1 the INIT values too. 0, or
// kPlannerListError when the elements could not be copied.
int32_t CopyFpln(FPLN* pSrc, FPLN* pDst, int32_t lPhase, int32_t lInit);
void MachSegOnClr(FPLN* pPlan, int32_t lIndex);
void MachSegOnDirTo(int32_t lIndex);
void MachSegOnIns(FPLN* pPlan, int32_t lIndex);

// Sequencing of the active plan and the altitude-terminated legs.
void SeqActiveFpln();
void UpdAltLegFpln(FPLN* pPlan);
// After INSERT in flight: a discontinuity right after the FROM ends the
// active leg (NAV to the heading, the FROM the present position).
void EndLegAtDiscontinuity();
void ClrTimeCstr(FPLN* pPlan);

// Result codes of the store.
inline constexpr int32_t kPlannerListError = 1021;
inline constexpr int32_t kPlannerBadType = 1016;
