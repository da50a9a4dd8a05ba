// Declarations of PLANNER's data-field handlers, page procedures and the
// services of the predictions, generated from the field table where they
// are named there.
#pragma once
#include <cstdint>

#include "records/planner.h"

#define H(name) int32_t name(int32_t lOp, void* pValue);
#define NOH
#define PX_DECLARE_HANDLER(id, plan, value, fmt, ent, st, h, twin, grp) h
PLANNER_FIELDS(PX_DECLARE_HANDLER)
#undef PX_DECLARE_HANDLER
#undef H
#undef NOH

// The fifth CLOSEST AIRPORTS ident becomes enterable from standard level 2.
int32_t OnClosestAptIdent5(int32_t lOp, void* pValue);

// Page procedures.
int32_t AlignIrs();
int32_t SelCoRte(int32_t lAction);
int32_t FindCoRtes(int32_t lAction);
int32_t SelSecCoRte(int32_t lAction);
int32_t FindSecCoRtes(int32_t lAction);
int32_t InsCrtFPLN(int32_t lIndex, int32_t lKind);
int32_t SelDepRwy(int32_t lAction);
int32_t SelDepSid(int32_t lAction);
int32_t SelDepRwySid(int32_t lAction);
int32_t SelDepTrans(int32_t lAction);
void InsTmpyFpln(int32_t lInsert);
int32_t SelArrAppr(int32_t lAction);
int32_t ListArrStar(int32_t lAction);
int32_t SelArrStar(int32_t lAction);
int32_t SelArrVia(int32_t lAction);
int32_t SelArrTrans(int32_t lAction);
int32_t InitHold();
int32_t RevertHold();
int32_t ImmExitHold(int32_t lExit);
int32_t InitSecHold();
int32_t RevertSecHold();
// 1 when a SEC HOLD value differs from its reference, else 0.
int32_t SecHoldDiffers();
// SEC AIRWAYS: the route after the revised element up to the current TO
// line's fix goes (*plOut 0 when found); the revised index.
int32_t DelSecAirwayLegs(int32_t* plOut);
// The ALTERNATE list: 0 build, 1 show, 2 select entry lIndex, -1 reset the
// OTHER ALTN current flag.
void InitAltnList(int32_t lAction, int32_t lIndex);
void InitSecAltnList(int32_t lAction, int32_t lIndex);

// Services of the predictions and of the later parts of the store.
void MajPreds();
void MajVertPreds();
void SeqFromWpt();
void ForceNouvellesPreds(int32_t lFpln);
void InsIntcptWpt();
int32_t DelIntcptWpt(FPLN* pPlan);
double ReqDistToLand();
int32_t ComputeFplnPreds(FPLN* pPlan, double dX);
double ComputeRtaSpd(double dAccel, FPLN* pPlan);
int32_t PurgeStepAlts();
void SetEngOut(int32_t lOn);
// Services of the predictions that the store calls by name.
int32_t DelPseudoWpts(FPLN* pPlan);
void ClrTakeOffSpeeds();
void ClrSecTakeOffSpeeds();
void DelCstrAboveCrzFl(FPLN* pPlan);
void InitWindTables(int32_t lMode);
void ResetPerfTakeOff();
void ResetPerfApproach();
void ResetSecPerfApproach();
void ResetSecPerfTakeOff();
int32_t LoadCoRte(FPLN* pPlan);
int32_t ComputeLLXing(int32_t lIndex, FPLN* pPlan);
void InitFplnFromTo(FPLN* pPlan);
void InsDbWptFpln(int32_t lIndex, int32_t lFlyOver);
void DirToWpt(int32_t lKind);
int32_t ClrFplnWpt(int32_t lIndex);
int32_t ClrFplnCstr(int32_t lIndex, int32_t lPart);
int32_t IsWptInFpln(const char* szIdent, const char* szIcao);
int32_t IsRwyInFpln(const char* szRwy, const char* szIcao);
int32_t InsDbWptTmpy(int32_t lIndex, int32_t lFlyOver);
int32_t InsDbWptSec(int32_t lIndex, int32_t lFlyOver);
void DecodeRteFpln(FPLN* pPlan, int32_t lPart, BddCoRteLeg* pLegs, int32_t lNb);
void GoAroundFpln();
void CopyActiveToSec();
void DeleteSec();
void ActivateSec();
void EnableAltn(int32_t lWhich, int32_t lIndex);
void InsFixRadial(int32_t lFix, int32_t lSlot);
void MemoFromWpt();
int32_t IsLegInActive(FPLN* pPlan, int32_t lIndex);
void InitBUpFpln();
void ClearBUpFpln();
int32_t ClrBUpWpt(int32_t lIndex);
int32_t InsBUpWpt(int32_t lIndex);
void DirToWptBUp();

#ifdef FMGS_EDITION_A320
// The A320 step services (service slots 1 and 6): insert (1) or delete (2)
// the step of the plan; 1 when a climb (lKind 1) or descent step to lAlt ft
// at leg lIndex is feasible, else 0.
void InsertStep(int32_t lAction, FPLN* pPlan);
int32_t CheckStep(int32_t lKind, FPLN* pPlan, int32_t lIndex, int32_t lAlt);
#endif
