// The page behaviours the engine, the keyboard and the cycle call by name
// (enter handlers, refreshes and page procedures of the page families).
// Until a family lands its names are stand-ins (src/standins.cpp): an enter
// handler or refresh keeps its page (-1), a search finds nothing (0).
#pragma once
#include <cstdint>

namespace mcdu {

// Cycle refreshes.
int32_t InitMcduMenu(int32_t);
int32_t InitFuelPred(int32_t);
int32_t Traite_PerfClb(int32_t);
int32_t Traite_PerfCrz(int32_t);
int32_t Traite_PerfDes(int32_t);
int32_t Traite_PosMonitor(int32_t);
int32_t MajSecIndex(int32_t);
int32_t ScrollCrzWind(int32_t);
int32_t Traite_EquiTime(int32_t);
int32_t MajGpsMonitor(int32_t);
int32_t Traite_IrsDetail(int32_t);

// Event refreshes.
int32_t InitInitA(int32_t);
int32_t InitInitB(int32_t);
int32_t InitHistWind(int32_t);
int32_t InitAcStatus(int32_t);
int32_t InitPerfTakeOff(int32_t);
int32_t InitDesWind(int32_t);
int32_t InitPerfApproach(int32_t);
int32_t InitPerfGoAround(int32_t);
int32_t MajFpln(int32_t);
int32_t InitRadNav(int32_t);
int32_t DispSelNavaids(int32_t);
int32_t InitVerRev(int32_t);
int32_t Traite_Prog(int32_t);
int32_t InitSecInitA(int32_t);
int32_t InitNewRte(int32_t);
int32_t InitSecInitB(int32_t);
int32_t MajSecFpln(int32_t);
int32_t InitSecVerRev(int32_t);
int32_t InitClbWind(int32_t);
int32_t InitCrzWind(int32_t);
int32_t InitReport(int32_t);
int32_t MajStepAlts(int32_t);
int32_t MajSecStepAlts(int32_t);
int32_t InitEquiTime(int32_t);
int32_t Traite_ClosestApt(int32_t);
int32_t InitClosestAptWind(int32_t);
int32_t MajFixInfo1(int32_t);
int32_t MajFixInfo2(int32_t);
int32_t Traite_PredGps(int32_t);
int32_t InitBupFpln1(int32_t);
int32_t Traite_BupProg(int32_t);
int32_t InitRta(int32_t);
int32_t InitSecRta(int32_t);

// Searches and the DATA INDEX 2/2 procedures.
int32_t FindRevisedLeg();                  // 1 when the revised element is found
int32_t FindFplnAirport(int32_t lFpln);    // the F-PLN first line of the plan's airport
int32_t GoDataIndex2ToStoredWptList(int32_t);
int32_t GoDataIndex2ToStoredNavaidList(int32_t);
int32_t GoDataIndex2ToStoredRwyList(int32_t);
// Page behaviour words the engine reads: PLANNER's step-altitude update
// flag and the secondary plan's step state, owned by the STEP ALTS pages.
int32_t StepAltsUpdated();
int32_t SecStepAltsStale();

}  // namespace mcdu
