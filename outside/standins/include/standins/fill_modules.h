// Start state and logging service stubs of the system's modules that the
// MCDU binds and that are not built yet or are faked in tests (STEERER, ND,
// PLANNER, DATABASE), for the edition being built. Every service logs its
// call in pxkit::CallLog and answers the value set there (0 by default).
#pragma once
#include "pxkit/module.h"
#include "records/database.h"
#include "records/nd.h"
#include "records/planner.h"
#include "records/steerer.h"

namespace standins {

inline void FillNd(SNd& r) {
  PXKIT_STUB(r, SNd, ClrNdMsgs);
  PXKIT_STUB(r, SNd, NdMsgRemoved);
  PXKIT_STUB(r, SNd, NdMsgPosted);
  PXKIT_STUB(r, SNd, TakeNdNextLeg);
  PXKIT_STUB(r, SNd, ClrNdActiveLeg);
#ifdef FMGS_EDITION_A320
  PXKIT_STUB(r, SNd, SetNdActiveLeg8);
  PXKIT_STUB(r, SNd, ClrNdFlags);
#endif
}

// STEERER waits in preflight (phase 2); StartPreflight answers the phase set
// in the call log (0 unless set).
inline void FillSteerer(SSteerer& r) {
  r.lPhase = 2;
  SteerServices& s = r.Services;
  PXKIT_STUB(s, SteerServices, ActivateApprPhase);
  PXKIT_STUB(s, SteerServices, StartPreflight);
  PXKIT_STUB(s, SteerServices, NewCrzFlPhase);
  PXKIT_STUB(s, SteerServices, SecDestPhase);
  PXKIT_STUB(s, SteerServices, NewDestPhase);
  PXKIT_STUB(s, SteerServices, EnginesOffQuery);
  PXKIT_STUB(s, SteerServices, ApprModeAvailable);
  PXKIT_STUB(s, SteerServices, AirborneQuery);
  PXKIT_STUB(s, SteerServices, AfterLiftOffQuery);
  PXKIT_STUB(s, SteerServices, NotLandModeQuery);
  PXKIT_STUB(s, SteerServices, NotLandModeQuery2);
  PXKIT_STUB(s, SteerServices, EnginesOffInPreflight);
  PXKIT_STUB(s, SteerServices, EnginesCheckInPreflight);
  PXKIT_STUB(s, SteerServices, SelectHdgTrk);
  PXKIT_STUB(s, SteerServices, ClearSpdMsgState);
  PXKIT_STUB(s, SteerServices, FMADirToAction);
  PXKIT_STUB(s, SteerServices, SetSpdMsgState);
  PXKIT_STUB(s, SteerServices, ArmNavIfPosValid);
  PXKIT_STUB(s, SteerServices, ArmNav);
  PXKIT_STUB(s, SteerServices, HoldEntryType);
  PXKIT_STUB(s, SteerServices, ResetHoldGuidance);
  PXKIT_STUB(s, SteerServices, ApprGuidanceQuery);
  PXKIT_STUB(s, SteerServices, NoteActiveLeg);
  PXKIT_STUB(s, SteerServices, SetManagedSpeed);
  PXKIT_STUB(s, SteerServices, SetSelectedSpeed);
}

// PLANNER and DATABASE are modules of the system; their fakes log what the
// MCDU calls of them.
inline void FillPlanner(SPlanner& r) {
  PXKIT_STUB(r.Fields.Procs, PlannerProcs, InsTmpyFpln);
  PXKIT_STUB(r.Services, FlightServices, ForceNouvellesPreds);
}

inline void FillDatabase(SDatabase&) {}

}  // namespace standins
