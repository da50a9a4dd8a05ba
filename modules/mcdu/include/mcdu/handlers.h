// The page behaviours the engine, the keyboard and the cycle call by name
// (enter handlers, refreshes and page procedures of the page families).
#pragma once
#include <cstddef>
#include <cstdint>

struct FPLN;
struct EleFpln;

namespace mcdu {

struct McduState;
struct Catalog;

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
// The index in the plan this side shows of the page's revised element
// (its id kept in the page), -1 when it is gone; nothing is set.
int32_t RevisedLegIndex();
// PLANNER's route word for an element: 1 on the alternate route (route
// parts 9 and on), 0 on the main route.
int32_t RouteWordOf(const EleFpln& e);
// 1 when the primary plan may be revised now, else 0 after its message
// (lSkipDirTo 1: the other MCDU's DIR TO is not a reason).
int32_t CanReviseFpln(int32_t lSkipDirTo);
int32_t IsFourDigitEntry();                // 1 when the scratchpad holds four digits
int32_t FindFplnAirport(int32_t lFpln);    // the F-PLN first line of the plan's airport
int32_t GoDataIndex2ToStoredWptList(int32_t);
int32_t GoDataIndex2ToStoredNavaidList(int32_t);
int32_t GoDataIndex2ToStoredRwyList(int32_t);
// Page behaviour words the engine reads: PLANNER's step-altitude update
// flag and the secondary plan's step state, owned by the STEP ALTS pages.
int32_t StepAltsUpdated();
int32_t SecStepAltsStale();

// Page handlers and page procedures the catalogue binds.
// Enter handlers.
int32_t InitAirways(int32_t);
int32_t InitAltn(int32_t);
int32_t InitArrival(int32_t);
int32_t InitBupFpln2(int32_t);
int32_t InitBupFpln3(int32_t);
int32_t InitBupIrs(int32_t);
int32_t InitBupProg(int32_t);
int32_t InitClosestApt(int32_t);
int32_t InitDataIndex1(int32_t);
int32_t InitDataRte(int32_t);
int32_t InitDepartures(int32_t);
int32_t InitDirTo(int32_t);
int32_t InitDirTo2(int32_t);
int32_t InitDupNames(int32_t);
int32_t InitFixInfo1(int32_t);
int32_t InitFixInfo2(int32_t);
int32_t InitFplnA(int32_t);
int32_t InitFplnB(int32_t);
int32_t InitFplnClbDes(int32_t);
int32_t InitGpsMonitor(int32_t);
int32_t InitHoldPage(int32_t);
int32_t InitIrsDetail(int32_t);
int32_t InitIrsMonitor(int32_t);
int32_t InitLatRev(int32_t);
int32_t InitNavaidDisp(int32_t);
int32_t InitNavaidIdent(int32_t);
int32_t InitNewRwy(int32_t);
int32_t InitNewRwyStore(int32_t);
int32_t InitNewWpt(int32_t);
int32_t InitPerfClb(int32_t);
int32_t InitPerfCrz(int32_t);
int32_t InitPerfDes(int32_t);
int32_t InitPilotNavaid(int32_t);
int32_t InitPilotNavaidNoIdent(int32_t);
int32_t InitPnStatus2(int32_t);
int32_t InitPnStatus4(int32_t);
int32_t InitPnStatus5(int32_t);
int32_t InitPnStatus6(int32_t);
int32_t InitPnXload(int32_t);
int32_t InitPosMonitor(int32_t);
int32_t InitPredGps(int32_t);
int32_t InitProg(int32_t);
int32_t InitRteSelA(int32_t);
int32_t InitRteSelB(int32_t);
int32_t InitRwyDisp(int32_t);
int32_t InitRwyIdent(int32_t);
int32_t InitSecAirways(int32_t);
int32_t InitSecAltn(int32_t);
int32_t InitSecClbWind(int32_t);
int32_t InitSecCrzWind(int32_t);
int32_t InitSecDesWind(int32_t);
int32_t InitSecFplnA(int32_t);
int32_t InitSecFplnB(int32_t);
int32_t InitSecFplnClbDes(int32_t);
int32_t InitSecHoldPage(int32_t);
int32_t InitSecIndex(int32_t);
int32_t InitSecLatRev(int32_t);
int32_t InitSecPerfApproach(int32_t);
int32_t InitSecPerfClb(int32_t);
int32_t InitSecPerfCrz(int32_t);
int32_t InitSecPerfDes(int32_t);
int32_t InitSecPerfGoAround(int32_t);
int32_t InitSecPerfTakeOff(int32_t);
int32_t InitSecRteSelA(int32_t);
int32_t InitSecRteSelB(int32_t);
int32_t InitSecStepAlts(int32_t);
int32_t InitSelNavaids(int32_t);
int32_t InitStepAlts(int32_t);
int32_t InitStoredRteList(int32_t);
int32_t InitTmpyA(int32_t);
int32_t InitTmpyB(int32_t);
int32_t InitVias(int32_t);
int32_t InitWptDisp(int32_t);
int32_t InitWptIdent(int32_t);
// Leave handlers.
int32_t QuitDirTo2(int32_t);
int32_t QuitInitA(int32_t);
int32_t QuitMcduMenu(int32_t);
int32_t QuitPerf(int32_t);
int32_t QuitRteSelA(int32_t);
int32_t QuitVias(int32_t);
// LSK handlers.
int32_t LskAltn(int32_t);
int32_t LskArrival(int32_t);
int32_t LskBupFpln1(int32_t);
int32_t LskBupFpln2(int32_t);
int32_t LskBupFpln3(int32_t);
int32_t LskClbWind(int32_t);
int32_t LskCrzWind(int32_t);
int32_t LskDataIndex1(int32_t);
int32_t LskDepartures(int32_t);
int32_t LskDesWind(int32_t);
int32_t LskDirTo(int32_t);
int32_t LskDirTo2(int32_t);
int32_t LskFixInfo1(int32_t);
int32_t LskFixInfo2(int32_t);
int32_t LskFpln(int32_t);
int32_t LskHold(int32_t);
int32_t LskInitA(int32_t);
int32_t LskInitB(int32_t);
int32_t LskLatRev(int32_t);
int32_t LskMcduMenu(int32_t);
int32_t LskPerfApproach(int32_t);
int32_t LskPerfClb(int32_t);
int32_t LskPerfCrz(int32_t);
int32_t LskPerfDes(int32_t);
int32_t LskPerfTakeOff(int32_t);
int32_t LskRadNav(int32_t);
int32_t LskSecAltn(int32_t);
int32_t LskSecClbWind(int32_t);
int32_t LskSecCrzWind(int32_t);
int32_t LskSecDesWind(int32_t);
int32_t LskSecFpln(int32_t);
int32_t LskSecHold(int32_t);
int32_t LskSecIndex(int32_t);
int32_t LskSecInitA(int32_t);
int32_t LskSecInitB(int32_t);
int32_t LskSecLatRev(int32_t);
int32_t LskSecPerfClb(int32_t);
int32_t LskSecPerfCrz(int32_t);
int32_t LskSecPerfTakeOff(int32_t);
int32_t LskSecVerRev(int32_t);
int32_t LskSelNavaids(int32_t);
int32_t LskStepAlts(int32_t);
int32_t LskVerRev(int32_t);
int32_t LskVias(int32_t);
// CLR handlers.
int32_t ClrBupFpln1(int32_t);
int32_t ClrBupFpln3(int32_t);
int32_t ClrBupProg(int32_t);
int32_t ClrCrzWind(int32_t);
int32_t ClrDirTo2(int32_t);
int32_t ClrEquiTime(int32_t);
int32_t ClrFixInfo1(int32_t);
int32_t ClrFixInfo2(int32_t);
int32_t ClrFpln(int32_t);
int32_t ClrPerfTakeOff(int32_t);
int32_t ClrPredGps(int32_t);
int32_t ClrProg(int32_t);
int32_t ClrRadNav(int32_t);
int32_t ClrSecCrzWind(int32_t);
int32_t ClrSecFpln(int32_t);
int32_t ClrSecPerfTakeOff(int32_t);
int32_t ClrSecStepAlts(int32_t);
int32_t ClrSelNavaids(int32_t);
int32_t ClrStepAlts(int32_t);
// Entry checks.
int32_t ChkAirways(int32_t);
int32_t ChkAltn(int32_t);
int32_t ChkBupFpln1(int32_t);
int32_t ChkBupProg(int32_t);
int32_t ChkClbWind(int32_t);
int32_t ChkCrzWind(int32_t);
int32_t ChkDesWind(int32_t);
int32_t ChkEquiTime(int32_t);
int32_t ChkFixInfo1(int32_t);
int32_t ChkFixInfo2(int32_t);
int32_t ChkFpln(int32_t);
int32_t ChkHold(int32_t);
int32_t ChkInitA(int32_t);
int32_t ChkInitB(int32_t);
int32_t ChkLatRev(int32_t);
int32_t ChkPerfApproach(int32_t);
int32_t ChkProg(int32_t);
int32_t ChkSecAirways(int32_t);
int32_t ChkSecAltn(int32_t);
int32_t ChkSecClbWind(int32_t);
int32_t ChkSecCrzWind(int32_t);
int32_t ChkSecDesWind(int32_t);
int32_t ChkSecFpln(int32_t);
int32_t ChkSecHold(int32_t);
int32_t ChkSecInitA(int32_t);
int32_t ChkSecInitB(int32_t);
int32_t ChkSecLatRev(int32_t);
int32_t ChkSecPerfApproach(int32_t);
int32_t ChkSecStepAlts(int32_t);
int32_t ChkSecVerRev(int32_t);
int32_t ChkSelNavaids(int32_t);
int32_t ChkStepAlts(int32_t);
int32_t ChkVerRev(int32_t);
// Page procedures.
int32_t AlignInitAIrs(int32_t);
int32_t CloseAirways(int32_t);
int32_t CloseTmpy(int32_t);
int32_t DeleteAcStatusStored(int32_t);
int32_t DeselectNavaid(int32_t);
int32_t GoClbWindToHistWind(int32_t);
int32_t GoInitAToRteSelA(int32_t);
int32_t GoNavaidAfterIdent(int32_t);
int32_t GoNewRwyWhenComplete(int32_t);
int32_t GoNewWptByKind(int32_t);
int32_t GoPilotNavaidByClass(int32_t);
int32_t GoRwyAfterIdent(int32_t);
int32_t GoSecInitAToSecRteSelA(int32_t);
int32_t GoWptAfterIdent(int32_t);
int32_t InsertHistWind(int32_t);
int32_t InsertSecStepAlts(int32_t);
int32_t InsertStepAlts(int32_t);
int32_t MajAirways(int32_t);
int32_t MajCrzWind(int32_t);
int32_t MajDesWindEntry(int32_t);
int32_t MajFplnCstr(int32_t);
int32_t MajHold(int32_t);
int32_t MajInitA(int32_t);
int32_t MajRadNav(int32_t);
int32_t MajSecAirways(int32_t);
int32_t MajSecClbWindEntry(int32_t);
int32_t MajSecCrzWind(int32_t);
int32_t MajSecDesWindEntry(int32_t);
int32_t MajSecFplnCstr(int32_t);
int32_t MajSecHold(int32_t);
int32_t MajSecInitA(int32_t);
int32_t MajSecVerRevCstr(int32_t);
int32_t MajVerRevCstr(int32_t);
int32_t ReturnNewRwy(int32_t);
int32_t ReturnNewWpt(int32_t);
int32_t ReturnPilotNavaid(int32_t);
int32_t ReturnSecAirways(int32_t);
int32_t ReviseBupFpln1Leg(int32_t);
int32_t ReviseFplnLeg(int32_t);
int32_t ReviseSecFplnLeg(int32_t);
int32_t ScrollBupFpln1(int32_t);
int32_t ScrollBupFpln2(int32_t);
int32_t ScrollDirTo(int32_t);
int32_t ScrollFpln(int32_t);
int32_t ScrollFplnClbDes(int32_t);
int32_t ScrollInitAPos(int32_t);
int32_t ScrollSecCrzWind(int32_t);
int32_t ScrollSecFpln(int32_t);
int32_t ScrollSecFplnClbDes(int32_t);
int32_t ScrollTmpy(int32_t);
int32_t ScrollVias(int32_t);
int32_t SelBupFpln2(int32_t);
int32_t SelBupIrs(int32_t);
int32_t SelDirTo(int32_t);
int32_t SelDupNames(int32_t);
int32_t SelFplnClbDes(int32_t);
int32_t SelIrsMonitor(int32_t);
int32_t SelSecFplnClbDes(int32_t);
int32_t StoreNewNavaid(int32_t);
int32_t StoreNewRte(int32_t);
int32_t StoreNewRwy(int32_t);
int32_t StoreNewWpt(int32_t);
int32_t ToggleAcStatusDatabase(int32_t);
int32_t ToggleDirToRadial(int32_t);
int32_t Traite_Altn(int32_t);
int32_t Traite_Arrival(int32_t);
int32_t Traite_DataRte(int32_t);
int32_t Traite_Departures(int32_t);
int32_t Traite_LatRev(int32_t);
int32_t Traite_PerfApproach(int32_t);
int32_t Traite_PerfGoAround(int32_t);
int32_t Traite_RteSelA(int32_t);
int32_t Traite_RteSelB(int32_t);
int32_t Traite_SecAltn(int32_t);
int32_t Traite_SecLatRev(int32_t);
int32_t Traite_SecPerfApproach(int32_t);
int32_t Traite_SecPerfClb(int32_t);
int32_t Traite_SecPerfCrz(int32_t);
int32_t Traite_SecPerfDes(int32_t);
int32_t Traite_SecPerfGoAround(int32_t);
int32_t Traite_SecRteSelA(int32_t);
int32_t Traite_SecRteSelB(int32_t);
int32_t TurnInitA(int32_t);
int32_t TurnStoredNavaidList(int32_t);
int32_t TurnStoredRteList(int32_t);
int32_t TurnStoredRwyList(int32_t);
int32_t TurnStoredWptList(int32_t);

#ifdef FMGS_EDITION_A320
// The A320-only page handlers and callbacks.
int32_t InitHistWind320(int32_t);
int32_t InsertHistWind320(int32_t);
int32_t DispInitBFirstField(int32_t);
int32_t InitDesWind320(int32_t);
int32_t InitMcduMenu320(int32_t);
int32_t QuitMcduMenu320(int32_t);
int32_t InitSecInitA320(int32_t);
int32_t InitStepPred(int32_t);
int32_t LskStepPred(int32_t);
int32_t ChkStepPred(int32_t);
int32_t InitSecStepPred(int32_t);
int32_t LskSecStepPred(int32_t);
int32_t ChkSecStepPred(int32_t);
int32_t MajStepPred(int32_t);
int32_t MajSecStepPred(int32_t);
int32_t TurnInitA320(int32_t);
int32_t EraseDirTo(int32_t);
// The first "(LIM)" of the plan whose limit kind (its lLegWord) is zero when
// lFlag is 1, non-zero otherwise; the plan's element count when none.
int32_t FindLimElem(const FPLN& p, int32_t lFlag);
// The VERT REV refresh after new predictions: the revised element becomes
// the plan's "(LIM)", or stays what it was when the plan has none.
void RefreshLimRevision(McduState& s);
// The callbacks of the A320 pages the catalogue fills itself.
void BindProcs320(int32_t lPage);
// The callback of a slot no behaviour is given for: redraws the page's
// fields and stays.
int32_t RedrawPage320(int32_t);
// HISTORY WIND's and PERF DES FORECAST's fields, labels and callbacks.
void FillHistWind320(const Catalog& cat);
void FillDesForecast320(const Catalog& cat);
// STEP PRED's and SEC STEP PRED's fields and callbacks.
void FillStepPred320(const Catalog& cat);
void FillSecStepPred320(const Catalog& cat);
// PERF's ACT MODE text of a selected or preselected value: "MACH.%2d" for
// a Mach (hundredths rounded when bRound), else "SPD %3d".
void ActModeValueText320(double dValue, bool bRound, char* sz, size_t n);
// The PERF CLB, CRZ and DES pages' callbacks (6L, the selected speed, PRED TO).
void BindPerfProcs320(int32_t lPage);
#endif

}  // namespace mcdu
