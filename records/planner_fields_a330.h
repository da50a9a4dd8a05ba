// The one table of PLANNER's data fields (A330/A340 edition). Everything that
// depends on the field set is generated from it: the field ids, the DataField
// array of SPlanner, the start states, the reset of a plan's pages, the
// primary/secondary twins and the save order.
//
// Each row: X(id, plan, value, format, lEntered, lState, handler, twin, group)
//   id       field id, PF_<id>; named after its handler without "On"
//   plan     P primary, S secondary, N neither (page values of SPlanner)
//   value    the value the field shows, as an expression over
//              pl  the row's plan (PrimaryFPLN for N rows)
//              pv  that plan's page values (Pages.Plan[0] for N rows)
//              pg  SPlanner's page values
//              rec SPlanner
//   format   lFormat
//   lEntered, lState   the start state (and the state a plan reset restores)
//   handler  H(name) or NOH (shown only)
//   twin     the other plan's field of the same meaning, or NONE
//   group    page group (FG_<group>): descriptor order and state-file groups
//
// A few start states depend on the host options; the record builder adjusts
// them after the table (ZFW CG, the fifth CLOSEST AIRPORTS ident).
#pragma once

// A primary / secondary pair with explicit handlers.
#define PX_T(X, name, value, fmt, eP, sP, eS, sS, hP, hS, grp) \
  X(name, P, value, fmt, eP, sP, hP, Sec##name, grp)           \
  X(Sec##name, S, value, fmt, eS, sS, hS, name, grp)
// A pair whose handlers are On<name> and OnSec<name>.
#define PX_TH(X, name, value, fmt, eP, sP, eS, sS, grp) \
  PX_T(X, name, value, fmt, eP, sP, eS, sS, H(On##name), H(OnSec##name), grp)
// A pair of shown-only fields.
#define PX_TS(X, name, value, fmt, st, grp) PX_T(X, name, value, fmt, 0, st, 0, st, NOH, NOH, grp)
// A shown-only field of SPlanner's page values.
#define PX_NS(X, name, value, fmt, st, grp) X(name, N, value, fmt, 0, st, NOH, NONE, grp)

// One wind line: direction, speed (one handler for every line) and level.
#define PX_WIND_LINE(X, K, n, base, altfmt, eP)                                          \
  PX_T(X, K##WindDir##n, base[n - 1].lDir, 1, eP, 4, 0, 4, H(On##K##WindDir##n),          \
       H(OnSec##K##WindDir##n), WIND)                                                    \
  PX_T(X, K##WindSpd##n, base[n - 1].lSpd, 1, eP, 4, 0, 4, H(On##K##WindSpd),             \
       H(OnSec##K##WindSpd), WIND)                                                       \
  PX_T(X, K##WindAlt##n, base[n - 1].lAlt, altfmt, eP, 4, 0, 4, H(On##K##WindAlt##n),     \
       H(OnSec##K##WindAlt##n), WIND)

// One HISTORY WIND line: direction, speed and flight level, shown only.
#define PX_HIST_LINE(X, n)                                            \
  PX_NS(X, HistWindDir##n, pg.HistoryWind[n - 1].lDir, 1, 5, HISTWIND) \
  PX_NS(X, HistWindSpd##n, pg.HistoryWind[n - 1].lSpd, 1, 5, HISTWIND) \
  PX_NS(X, HistWindFl##n, pg.HistoryWind[n - 1].lAlt, 12, 5, HISTWIND)

// One CLOSEST AIRPORTS line.
#define PX_CLOSEST_LINE(X, n)                                                        \
  PX_NS(X, ClosestAptIdent##n, pg.Closest.szIdent[n - 1], 3, 2, CLOSEST)             \
  PX_NS(X, ClosestAptBrg##n, pg.Closest.Brg[n - 1], 23, 2, CLOSEST)                  \
  PX_NS(X, ClosestAptDist##n, pg.Closest.dDist[n - 1], 9, 2, CLOSEST)                \
  PX_NS(X, ClosestAptTime##n, pg.Closest.dTime[n - 1], 13, 2, CLOSEST)               \
  PX_NS(X, ClosestAptFuel##n, pg.Closest.dFuel[n - 1], 9, 2, CLOSEST)                \
  X(ClosestAptWind##n, N, pg.Closest.dWind[n - 1], 21, 0, 4, H(OnClosestAptWind##n), \
    NONE, CLOSEST)

// Takes a fix number f and a radial number r, both counted from 1. They are pasted into the field
// id and the handler name and also lowered by one to index the arrays, so they must be plain
// digits, not expressions or names of other macros. For example, (X, 2, 3) gives the field
// FixInfo2Radial3, stored in pg.FixInfo[1].Radial[2] and handled by OnFixInfo2Radial3. Each radial
// therefore needs a handler of its own, unlike the AIRWAYS lines, which share one. The row belongs
// to neither plan, has no twin, and starts not entered in state 4.
#define PX_FIXINFO_RADIAL(X, f, r)                                                          \
  X(FixInfo##f##Radial##r, N, pg.FixInfo[f - 1].Radial[r - 1], 23, 0, 4,                   \
    H(OnFixInfo##f##Radial##r), NONE, FIXINFO)

// One AIRWAYS line: the airway (VIA) and its exit fix (TO); a line is blank
// (5) until the entry before it opens it (4).
#define PX_AIRWAYS_LINE(X, n, stVia)                                                              \
  X(AirwaysVia##n, N, pg.Airways.szVia[n - 1], 3, 0, stVia, H(OnAirwaysVia), NONE, AIRWAYS)        \
  X(AirwaysTo##n, N, pg.Airways.szTo[n - 1], 3, 0, 5, H(OnAirwaysTo), NONE, AIRWAYS)

// One SEC AIRWAYS line: blank (5) until the page or the entry before it
// opens it.
#define PX_SEC_AIRWAYS_LINE(X, n)                                                                  \
  X(SecAirwaysVia##n, N, pg.szSecAwyVia[n - 1], 3, 0, 5, H(OnSecAirwaysVia), NONE, AIRWAYS)        \
  X(SecAirwaysTo##n, N, pg.szSecAwyTo[n - 1], 3, 0, 5, H(OnSecAirwaysTo), NONE, AIRWAYS)

// The B/UP F-PLN point entry of one MCDU side: an ident of the back-up plan,
// or a latitude and longitude.
#define PX_BUP_SIDE(X, n)                                                                   \
  X(BupFplnWpt##n, N, pg.BupEntry[n - 1].szWpt, 3, 0, 4, H(OnBupFplnWpt), NONE, BUP)        \
  X(BupFplnLat##n, N, pg.BupEntry[n - 1].dLat, 4, 0, 4, H(OnBupFplnLat), NONE, BUP)         \
  X(BupFplnLon##n, N, pg.BupEntry[n - 1].dLong, 5, 0, 4, H(OnBupFplnLon), NONE, BUP)

// A pair macro emits the primary row, then its Sec row, each naming the other as twin: InitAFrom
// starts in state 1, SecInitAFrom in state 4, and the handlers are OnInitAFrom and OnSecInitAFrom.
// Two ids may share one value: FuelPredRteRsv and InitBRteRsv both show the primary plan's
// dRteRsvShown, while FplnSpdCstr and SecFplnSpdCstr share one pg entry and one handler. Rows of a
// group stay together, in the order PLANNER_FIELD_GROUPS lists the groups. Notes between rows must
// be block comments, because the backslashes join all rows into one line and a // would swallow
// the rest.
#define PLANNER_FIELDS(X)                                                                    \
  /* A/C STATUS */                                                                            \
  X(AcStatusChgCode, N, pg.szChgCode, 3, 0, 4, H(OnAcStatusChgCode), NONE, ACSTATUS)          \
  X(AcStatusIdleFactor, N, pg.szIdleFactor, 27, 0, 8, H(OnAcStatusIdleFactor), NONE, ACSTATUS) \
  X(AcStatusPerfFactor, N, pg.dPerfFactor, 28, 0, 9, H(OnAcStatusPerfFactor), NONE, ACSTATUS) \
  /* INIT A */                                                                                \
  PX_TH(X, InitATropo, pl.lTropo, 1, 0, 8, 0, 8, INITA)                                       \
  PX_TH(X, InitAFrom, pl.szFrom, 3, 0, 1, 0, 4, INITA)                                        \
  PX_TH(X, InitATo, pl.szTo, 3, 0, 1, 0, 4, INITA)                                            \
  PX_T(X, InitALat, pl.InitPos[0].dValue, 4, 0, 2, 0, 2, H(OnInitALat), NOH, INITA)           \
  PX_T(X, InitALong, pl.InitPos[1].dValue, 5, 0, 2, 0, 2, H(OnInitALong), NOH, INITA)         \
  PX_TH(X, InitAFltNbr, pl.szFltNbr, 3, 0, 1, 0, 4, INITA)                                    \
  PX_TH(X, InitAAltnCoRte, pl.szAltnCoRte, 3, 0, 2, 0, 2, INITA)                              \
  PX_TH(X, InitACoRte, pl.szCoRte, 3, 0, 1, 0, 4, INITA)                                      \
  PX_TH(X, InitACostIndex, pl.lCostIndex, 1, 0, 2, 0, 2, INITA)                               \
  PX_TH(X, InitACrzFl, pl.lCrzFl, 12, 0, 2, 0, 2, INITA)                                      \
  PX_TH(X, InitACrzTemp, pl.lCrzTemp, 1, 0, 2, 0, 2, INITA)                                   \
  PX_TH(X, InitAAltn, pl.szAltn, 3, 0, 2, 0, 2, INITA)                                        \
  /* INIT B */                                                                                \
  PX_TH(X, InitBTaxi, pv.dTaxiShown, 9, 0, 8, 0, 8, INITB)                                    \
  PX_TH(X, InitBZfwCg, pl.dZfwCg, 9, 0, 1, 0, 4, INITB)                                       \
  PX_TH(X, InitBZfw, pv.dZfwShown, 9, 0, 1, 0, 4, INITB)                                      \
  PX_TH(X, InitBBlock, pv.dBlockShown, 9, 0, 1, 0, 4, INITB)                                  \
  PX_TH(X, InitBRteRsv, pv.dRteRsvShown, 9, 0, 3, 0, 3, INITB)                                \
  PX_TH(X, InitBRteRsvPct, pl.dRteRsvPct, 9, 0, 13, 0, 13, INITB)                             \
  PX_TH(X, InitBFinal, pv.dFinalShown, 9, 0, 2, 0, 2, INITB)                                  \
  PX_TH(X, InitBFinalTime, pl.dFinalTime, 13, 0, 13, 0, 13, INITB)                            \
  PX_TH(X, InitBTripWind, pl.dTripWind, 21, 0, 2, 0, 2, INITB)                                \
  PX_TS(X, InitBTrip, pv.dTripShown, 9, 2, INITB)                                             \
  PX_TS(X, InitBTripTime, pl.dTripTime, 13, 2, INITB)                                         \
  PX_TS(X, InitBAltnFuel, pv.dAltnShown, 9, 2, INITB)                                         \
  PX_TS(X, InitBAltnTime, pl.dAltnTime, 13, 2, INITB)                                         \
  PX_TS(X, InitBExtra, pv.dExtraShown, 9, 2, INITB)                                           \
  PX_TS(X, InitBExtraTime, pl.dExtraTime, 13, 2, INITB)                                       \
  PX_TS(X, InitBTow, pv.dTowShown, 9, 2, INITB)                                               \
  PX_TS(X, InitBLw, pv.dLwShown, 9, 2, INITB)                                                 \
  /* CLIMB, CRUISE and DESCENT WIND; the primary climb lines start entered */                 \
  PX_WIND_LINE(X, Clb, 1, pl.ClbWind, 26, 1)                                                  \
  PX_WIND_LINE(X, Clb, 2, pl.ClbWind, 26, 1)                                                  \
  PX_WIND_LINE(X, Clb, 3, pl.ClbWind, 26, 1)                                                  \
  PX_WIND_LINE(X, Clb, 4, pl.ClbWind, 26, 1)                                                  \
  PX_WIND_LINE(X, Clb, 5, pl.ClbWind, 26, 1)                                                  \
  PX_WIND_LINE(X, Crz, 1, pv.CrzWindShown, 20, 0)                                             \
  PX_WIND_LINE(X, Crz, 2, pv.CrzWindShown, 20, 0)                                             \
  PX_WIND_LINE(X, Crz, 3, pv.CrzWindShown, 20, 0)                                             \
  PX_WIND_LINE(X, Crz, 4, pv.CrzWindShown, 20, 0)                                             \
  PX_TH(X, CrzWindSat, pv.lSatShown, 2, 0, 4, 0, 4, WIND)                                     \
  PX_TH(X, CrzWindSatAlt, pv.lSatAltShown, 20, 0, 4, 0, 4, WIND)                              \
  PX_WIND_LINE(X, Des, 1, pl.DesWind, 26, 0)                                                  \
  PX_WIND_LINE(X, Des, 2, pl.DesWind, 26, 0)                                                  \
  PX_WIND_LINE(X, Des, 3, pl.DesWind, 26, 0)                                                  \
  PX_WIND_LINE(X, Des, 4, pl.DesWind, 26, 0)                                                  \
  PX_WIND_LINE(X, Des, 5, pl.DesWind, 26, 0)                                                  \
  PX_WIND_LINE(X, Des, 6, pl.DesWind, 26, 0)                                                  \
  /* HISTORY WIND: the page writes every line on entry, so the state file leaves them out */    \
  PX_HIST_LINE(X, 1)                                                                          \
  PX_HIST_LINE(X, 2)                                                                          \
  PX_HIST_LINE(X, 3)                                                                          \
  PX_HIST_LINE(X, 4)                                                                          \
  PX_HIST_LINE(X, 5)                                                                          \
  /* company-route list */                                                                    \
  PX_NS(X, CoRteName, pg.CoRte.szName, 3, 2, CORTE)                                           \
  PX_NS(X, CoRteFrom, pg.CoRte.szFrom, 3, 2, CORTE)                                           \
  PX_NS(X, CoRteTo, pg.CoRte.szTo, 3, 2, CORTE)                                               \
  PX_NS(X, CoRteCount, pg.CoRte.lNbRoutes, 1, 2, CORTE)                                       \
  PX_NS(X, CoRteNumber, pg.CoRte.lRouteShown, 1, 2, CORTE)                                    \
  /* PERF TAKE OFF */                                                                         \
  PX_TH(X, PerfTakeOffV1, pl.lV1, 1, 0, 1, 0, 4, PERF)                                        \
  PX_TH(X, PerfTakeOffVr, pl.lVr, 1, 0, 1, 0, 4, PERF)                                        \
  PX_TH(X, PerfTakeOffV2, pl.lV2, 1, 0, 1, 0, 4, PERF)                                        \
  PX_TH(X, PerfTakeOffToShift, pl.lToShift, 1, 0, 4, 0, 4, PERF)                              \
  PX_TH(X, PerfTakeOffFlaps, pl.lFlaps, 1, 0, 1, 0, 4, PERF)                                  \
  PX_TH(X, PerfTakeOffThs, pl.dThs, 14, 0, 1, 0, 4, PERF)                                     \
  PX_TH(X, PerfTakeOffTransAlt, pl.lTransAlt, 1, 0, 2, 0, 2, PERF)                            \
  PX_TH(X, PerfTakeOffFlexTemp, pv.szFlexTemp, 3, 0, 4, 0, 4, PERF)                           \
  PX_TH(X, PerfTakeOffThrRed, pl.lThrRed, 1, 0, 2, 0, 2, PERF)                                \
  PX_TH(X, PerfTakeOffAcc, pl.lAcc, 1, 0, 2, 0, 2, PERF)                                      \
  PX_TH(X, PerfTakeOffEngOutAcc, pl.lEngOutAcc, 1, 0, 2, 0, 2, PERF)                          \
  PX_TS(X, PerfTakeOffFSpd, pl.dToSpd[0], 19, 2, PERF)                                        \
  PX_TS(X, PerfTakeOffSSpd, pl.dToSpd[1], 19, 2, PERF)                                        \
  PX_TS(X, PerfTakeOffOSpd, pl.dToSpd[2], 19, 2, PERF)                                        \
  PX_TS(X, PerfTakeOffRwy, pl.ProcRwy[0].szRwy, 3, 2, PERF)                                   \
  /* PERF CLB, CRZ, DES */                                                                    \
  PX_TH(X, PerfClbSelSpd, pl.dClbSelSpd, 19, 0, 4, 0, 4, PERF)                                \
  PX_TS(X, PerfClbSelMach, pl.dClbSelMach, 19, 5, PERF)                                       \
  PX_TH(X, PerfClbPredTo, pl.lClbPredTo, 12, 0, 4, 0, 4, PERF)                                \
  PX_TH(X, PerfClbDrtClb, pl.lDrtClb, 29, 0, 5, 0, 5, PERF)                                   \
  PX_TH(X, PerfCrzSelSpd, pl.dCrzSelSpd, 19, 0, 4, 0, 4, PERF)                                \
  PX_TH(X, PerfCrzDesCabinRate, pl.lCabinRate, 1, 0, 8, 0, 8, PERF)                           \
  PX_TH(X, PerfDesMach, pl.dDesMach, 19, 0, 4, 0, 4, PERF)                                    \
  PX_TH(X, PerfDesSpd, pl.dDesSpd, 19, 0, 4, 0, 4, PERF)                                      \
  PX_TH(X, PerfDesPredTo, pl.lDesPredTo, 12, 0, 4, 0, 4, PERF)                                \
  PX_TS(X, PerfClbManSpd, pl.dClbManSpd, 19, 2, PERF)                                         \
  PX_TS(X, PerfClbPredTime1, pl.dClbPred[0], 13, 2, PERF)                                     \
  PX_TS(X, PerfClbPredDist1, pl.dClbPred[1], 9, 2, PERF)                                      \
  PX_TS(X, PerfClbPredTime2, pl.dClbPred[2], 13, 2, PERF)                                     \
  PX_TS(X, PerfClbPredDist2, pl.dClbPred[3], 9, 2, PERF)                                      \
  PX_TS(X, PerfCrzManSpd, pl.dCrzManSpd, 19, 2, PERF)                                         \
  PX_TS(X, PerfCrzSelMach, pl.dCrzSelMach, 19, 2, PERF)                                       \
  PX_TS(X, PerfCrzTime, pl.dCrzTime, 13, 2, PERF)                                             \
  PX_TS(X, PerfCrzDist, pl.dCrzDist, 9, 2, PERF)                                              \
  PX_TS(X, PerfDesManMach, pv.dPerfShown[0], 19, 2, PERF)                                     \
  PX_TS(X, PerfDesManSpd, pv.dPerfShown[1], 19, 2, PERF)                                      \
  PX_TS(X, PerfDesPredTime1, pl.dDesPred[0], 13, 2, PERF)                                     \
  PX_TS(X, PerfDesPredDist1, pl.dDesPred[1], 9, 2, PERF)                                      \
  PX_TS(X, PerfDesPredTime2, pl.dDesPred[2], 13, 2, PERF)                                     \
  PX_TS(X, PerfDesPredDist2, pl.dDesPred[3], 9, 2, PERF)                                      \
  PX_TS(X, PerfClbEconSpd, pv.dPerfShown[2], 19, 2, PERF)                                     \
  PX_TS(X, PerfClbEconMach, pv.dPerfShown[3], 19, 2, PERF)                                    \
  PX_TS(X, PerfCrzEconSpd, pv.dPerfShown[4], 19, 2, PERF)                                     \
  PX_TS(X, PerfCrzEconMach, pv.dPerfShown[5], 19, 2, PERF)                                    \
  PX_TS(X, PerfDesEconSpd, pv.dPerfShown[6], 19, 2, PERF)                                     \
  PX_TS(X, PerfDesEconMach, pv.dPerfShown[7], 19, 2, PERF)                                    \
  PX_TS(X, PerfCrzDesCabinShown, pv.dPerfShown[8], 9, 2, PERF)                                \
  /* PERF APPR and GO AROUND */                                                               \
  PX_TH(X, PerfApproachQnh, pv.dQnhShown, 25, 0, 4, 0, 4, PERF)                               \
  PX_TH(X, PerfApproachMda, pl.lMda, 1, 0, 4, 0, 4, PERF)                                     \
  PX_TH(X, PerfApproachDh, pv.szDh, 3, 0, 4, 0, 4, PERF)                                       \
  PX_TH(X, PerfApproachTemp, pl.lApprTemp, 1, 0, 4, 0, 4, PERF)                               \
  PX_TH(X, PerfApproachWindDir, pl.lApprWindDir, 1, 0, 4, 0, 4, PERF)                         \
  PX_TH(X, PerfApproachWindSpd, pl.lApprWindSpd, 1, 0, 4, 0, 4, PERF)                         \
  PX_TH(X, PerfApproachTransAlt, pl.lApprTransAlt, 1, 0, 2, 0, 2, PERF)                       \
  PX_TH(X, PerfApproachVapp, pl.dVapp, 9,  0, 2, 0, 2, PERF)                                  \
  PX_TH(X, PerfGoAroundThrRed, pl.lGaThrRed, 1, 0, 2, 0, 2, PERF)                             \
  PX_TH(X, PerfGoAroundAcc, pl.lGaAcc, 1, 0, 2, 0, 2, PERF)                                   \
  PX_TH(X, PerfGoAroundEngOutAcc, pl.lGaEngOutAcc, 1, 0, 2, 0, 2, PERF)                       \
  PX_TS(X, PerfApproachFSpd, pl.dApprSpd[0], 19, 2, PERF)                                     \
  PX_TS(X, PerfApproachSSpd, pl.dApprSpd[1], 19, 2, PERF)                                     \
  PX_TS(X, PerfApproachOSpd, pl.dApprSpd[2], 19, 2, PERF)                                     \
  PX_TS(X, PerfApproachVls, pl.dApprDouble, 19, 2, PERF)                                      \
  PX_TS(X, PerfApproachName, pv.szApprShown, 3, 2, PERF)                                      \
  PX_TS(X, PerfGoAroundFSpd, pv.dGaSpdShown[0], 19, 2, PERF)                                  \
  PX_TS(X, PerfGoAroundSSpd, pv.dGaSpdShown[1], 19, 2, PERF)                                  \
  PX_TS(X, PerfGoAroundOSpd, pv.dGaSpdShown[2], 19, 2, PERF)                                  \
  /* F-PLN constraints (the hidden SPD/ALT fields of F-PLN A and SEC F-PLN A) */              \
  X(FplnSpdCstr, P, pg.lCstrSpdEntry, 1,  0, 4, H(OnFplnSpdCstr), SecFplnSpdCstr, FPLN)       \
  X(FplnAltCstr, P, pg.szCstrAltEntry, 3, 0, 4, H(OnFplnAltCstr), SecFplnAltCstr, FPLN)       \
  X(SecFplnSpdCstr, S, pg.lCstrSpdEntry, 1,  0, 4, H(OnFplnSpdCstr), FplnSpdCstr, FPLN)       \
  X(SecFplnAltCstr, S, pg.szCstrAltEntry, 3, 0, 4, H(OnFplnAltCstr), FplnAltCstr, FPLN)       \
  PX_NS(X, FplnFltNbr, pl.szFltNbr, 3, 8, FPLN)                                               \
  /* the four values of the destination line */                                               \
  PX_TS(X, FplnDestIdent, pl.szDestText, 3, 8, FPLN)                                          \
  PX_TS(X, FplnDestUtc, pl.dDestUtc, 13, 2, FPLN)                                             \
  PX_TS(X, FplnDestDist, pl.dDistDest, 9, 2, FPLN)                                            \
  PX_TS(X, FplnDestEfob, pv.dDestEfobShown, 9, 2, FPLN)                                       \
  /* LAT REV; the crossing fields start entered */                                            \
  X(LatRevOffset, P, pg.dLatRevOffset, 16, 0, 4, H(OnLatRevOffset), NONE, LATREV)             \
  PX_TH(X, LatRevNewDest, pg.szNewDest, 3, 0, 4, 0, 4, LATREV)                                \
  PX_TH(X, LatRevLlXing, pg.dLlXingStart, 8, 1, 4, 1, 4, LATREV)                              \
  PX_TH(X, LatRevIncr, pg.lLlXingIncr, 1, 1, 4, 1, 4, LATREV)                                 \
  PX_TH(X, LatRevNo, pg.lLlXingNo, 1, 1, 4, 1, 4, LATREV)                                     \
  PX_TS(X, LatRevFrom, pg.szLatRevFrom, 3, 8, LATREV)                                         \
  /* VERT REV */                                                                              \
  PX_TH(X, VerRevSpdLim, pv.lVrSpdLim, 1,  0, 8, 0, 8, VERTREV)                               \
  PX_TH(X, VerRevSpdLimAlt, pv.szVrSpdLimAlt, 3, 0, 8, 0, 8, VERTREV)                         \
  PX_TH(X, VerRevUtcCstr, pv.dVrUtc, 13, 0, 4, 0, 4, VERTREV)                                 \
  PX_TH(X, VerRevSpdCstr, pv.lVrSpd, 1,  0, 4, 0, 4, VERTREV)                                 \
  PX_TH(X, VerRevAltCstr, pv.szVrAlt, 3, 0, 4, 0, 4, VERTREV)                                 \
  PX_TH(X, VerRevQnh, pv.dVrQnh, 25, 0, 4, 0, 4, VERTREV)                                     \
  PX_TH(X, VerRevMach, pl.MachSeg.dCstMach, 19, 0, 7, 0, 7, VERTREV)                          \
  PX_TH(X, VerRevStartWpt, pl.MachSeg.szStartWpt, 3, 0, 4, 0, 4, VERTREV)                     \
  PX_TH(X, VerRevEndWpt, pl.MachSeg.szEndWpt, 3, 0, 5, 0, 5, VERTREV)                         \
  PX_NS(X, VerRevEfob, pg.dVrEfob, 9, 2, VERTREV)                                             \
  PX_NS(X, VerRevExtra, pg.dVrExtra, 9, 2, VERTREV)                                           \
  /* STEP ALTS */                                                                             \
  PX_TH(X, StepAltsWpt, pg.szStepWpt, 3, 0, 4, 0, 4, STEP)                                    \
  PX_TH(X, StepAltsAlt, pg.lStepAlt, 20, 0, 4, 0, 4, STEP)                                    \
  PX_TH(X, StepAltsDist, pv.lStepDist, 2, 0, 5, 0, 5, STEP)                                   \
  PX_NS(X, StepAltsShown1, pg.dStepShown[0], 9, 2, STEP)                                      \
  PX_NS(X, StepAltsShown2, pg.dStepShown[1], 13, 2, STEP)                                     \
  PX_NS(X, StepAltsShown3, pg.dStepShown[2], 9, 2, STEP)                                      \
  PX_NS(X, StepAltsShown4, pg.dStepShown[3], 13, 2, STEP)                                     \
  PX_NS(X, StepAltsShown5, pg.dStepShown[4], 9, 2, STEP)                                      \
  PX_NS(X, StepAltsShown6, pg.dStepShown[5], 13, 2, STEP)                                     \
  /* HOLD */                                                                                  \
  PX_TH(X, HoldInbCrs, pv.HoldInbCrs, 23, 0, 8, 0, 8, HOLD)                                     \
  PX_TH(X, HoldTurn, pv.szHoldTurn, 3, 0, 8, 0, 8, HOLD)                                      \
  PX_TH(X, HoldTime, pv.dHoldTime, 9,  0, 8, 0, 8, HOLD)                                      \
  PX_TH(X, HoldDist, pv.dHoldDist, 9, 0, 8, 0, 8, HOLD)                                       \
  PX_NS(X, HoldLastExitUtc, pg.dHoldShown[0], 13, 2, HOLD)                                    \
  PX_NS(X, HoldLastExitFuel, pg.dHoldShown[1], 9, 2, HOLD)                                    \
  PX_NS(X, HoldSpd, pg.dHoldShown[2], 19, 2, HOLD)                                            \
  PX_NS(X, HoldRadius, pg.dHoldShown[3], 9, 2, HOLD)                                          \
  /* PROG */                                                                                  \
  X(ProgCrzFl, N, pl.lCrzFl, 12, 0, 2, H(OnProgCrzFl), NONE, PROG)                        \
  PX_NS(X, ProgOptFl, pg.lProgOptFl, 12, 2, PROG)                                             \
  PX_NS(X, ProgRecMaxFl, pg.lRecMaxFl, 12, 8, PROG)                                           \
  PX_NS(X, ProgVDev, pg.dProgShown[0], 9, 2, PROG)                                            \
  PX_NS(X, ProgDistToDest, pg.dProgShown[1], 9, 2, PROG)                                      \
  PX_NS(X, ProgDestUtc, pg.dProgShown[2], 13, 2, PROG)                                        \
  /* FUEL PRED: RTE RSV, FINAL and the percentages share the INIT B values */                 \
  X(FuelPredGw, N, pg.dFuelPredGw, 9, 0, 2, H(OnFuelPredGw), NONE, FUELPRED)                  \
  X(FuelPredCg, N, pg.dFuelPredCg, 9, 0, 2, H(OnFuelPredCg), NONE, FUELPRED)                  \
  X(FuelPredRteRsv, N, pv.dRteRsvShown, 9, 0, 3, H(OnFuelPredRteRsv), NONE, FUELPRED)         \
  X(FuelPredRteRsvPct, N, pl.dRteRsvPct, 9, 0, 13, H(OnFuelPredRteRsvPct), NONE, FUELPRED)    \
  X(FuelPredFinal, N, pv.dFinalShown, 9, 0, 2, H(OnFuelPredFinal), NONE, FUELPRED)            \
  X(FuelPredFinalTime, N, pl.dFinalTime, 13, 0, 13, H(OnFuelPredFinalTime), NONE, FUELPRED)   \
  X(FuelPred3R, N, pv.dFuelPred3RShown, 9, 0, 5, H(OnFuelPred3R), NONE, FUELPRED)             \
  PX_NS(X, FuelPredMinDestFob, pg.dMinDestFob, 9, 2, FUELPRED)                                \
  PX_NS(X, FuelPredDestIdent, pl.szTo, 3, 2, FUELPRED)                                        \
  PX_NS(X, FuelPredDestUtc, pg.dFuelPredShown[0], 13, 2, FUELPRED)                            \
  PX_NS(X, FuelPredDestEfob, pg.dFuelPredShown[1], 9, 2, FUELPRED)                            \
  PX_NS(X, FuelPredAltnIdent, pl.szAltn, 3, 2, FUELPRED)                                      \
  PX_NS(X, FuelPredAltnUtc, pg.dFuelPredShown[2], 13, 2, FUELPRED)                            \
  PX_NS(X, FuelPredAltnEfob, pg.dFuelPredShown[3], 9, 2, FUELPRED)                            \
  PX_NS(X, FuelPredFob, pg.dFuelPredShown[4], 9, 2, FUELPRED)                                 \
  PX_NS(X, FuelPredExtra, pg.dFuelPredShown[5], 9, 2, FUELPRED)                               \
  PX_NS(X, FuelPredExtraTime, pg.dFuelPredShown[6], 13, 2, FUELPRED)                          \
  PX_NS(X, FuelPredZfw, pg.dFuelPredShown[7], 9, 2, FUELPRED)                                 \
  /* ALTERNATE */                                                                             \
  PX_TH(X, AltnIdent, pv.szAltnIdent, 3, 0, 4, 0, 4, ALTN)                                    \
  PX_TH(X, AltnDist, pv.lAltnDist, 1, 0, 4, 0, 4, ALTN)                                       \
  PX_NS(X, AltnListHead, pg.szAltnHead, 3, 2, ALTN)                                           \
  PX_TS(X, AltnLineRte1, pv.AltnLines[0].szCoRte, 3, 5, ALTN)                             \
  PX_TS(X, AltnLineIdent1, pv.AltnLines[0].szIdent, 3, 5, ALTN)                           \
  PX_TS(X, AltnLineEfob1, pv.AltnLines[0].dEfob, 9, 5, ALTN)                              \
  PX_TS(X, AltnLineBrg1, pv.AltnLines[0].lBrg, 1, 5, ALTN)                                \
  PX_TS(X, AltnLineDist1, pv.AltnLines[0].lDist, 1, 5, ALTN)                              \
  PX_TS(X, AltnLineRte2, pv.AltnLines[1].szCoRte, 3, 5, ALTN)                             \
  PX_TS(X, AltnLineIdent2, pv.AltnLines[1].szIdent, 3, 5, ALTN)                           \
  PX_TS(X, AltnLineEfob2, pv.AltnLines[1].dEfob, 9, 5, ALTN)                              \
  PX_TS(X, AltnLineBrg2, pv.AltnLines[1].lBrg, 1, 5, ALTN)                                \
  PX_TS(X, AltnLineDist2, pv.AltnLines[1].lDist, 1, 5, ALTN)                              \
  PX_TS(X, AltnLineRte3, pv.AltnLines[2].szCoRte, 3, 5, ALTN)                             \
  PX_TS(X, AltnLineIdent3, pv.AltnLines[2].szIdent, 3, 5, ALTN)                           \
  PX_TS(X, AltnLineEfob3, pv.AltnLines[2].dEfob, 9, 5, ALTN)                              \
  PX_TS(X, AltnLineBrg3, pv.AltnLines[2].lBrg, 1, 5, ALTN)                                \
  PX_TS(X, AltnLineDist3, pv.AltnLines[2].lDist, 1, 5, ALTN)                              \
  PX_TS(X, AltnLineRte4, pv.AltnLines[3].szCoRte, 3, 5, ALTN)                             \
  PX_TS(X, AltnLineIdent4, pv.AltnLines[3].szIdent, 3, 5, ALTN)                           \
  PX_TS(X, AltnLineEfob4, pv.AltnLines[3].dEfob, 9, 5, ALTN)                              \
  PX_TS(X, AltnLineBrg4, pv.AltnLines[3].lBrg, 1, 5, ALTN)                                \
  PX_TS(X, AltnLineDist4, pv.AltnLines[3].lDist, 1, 5, ALTN)                              \
  PX_TS(X, AltnChosen, pv.szAltnChosen, 3, 8, ALTN)                                          \
  PX_TS(X, AltnChosenRte, pv.szAltnChosenRte, 3, 8, ALTN)                                    \
  /* PROG values: the last-passed waypoint and further lines */                               \
  PX_NS(X, LastWptIdent, pg.LastWpt.szIdent, 3, 2, PROGVAL)                                   \
  PX_NS(X, LastWptUtc, pg.LastWpt.dUtc, 13, 2, PROGVAL)                                       \
  PX_NS(X, LastWptAlt, pg.LastWpt.lAlt, 1, 2, PROGVAL)                                        \
  PX_NS(X, LastWptSat, pg.LastWpt.lSat, 1, 2, PROGVAL)                                        \
  PX_NS(X, LastWptWindDir, pg.LastWpt.lWindDir, 1, 2, PROGVAL)                                \
  PX_NS(X, LastWptWindSpd, pg.LastWpt.lWindSpd, 1, 2, PROGVAL)                                \
  PX_NS(X, ProgLine1, pg.dProgLine[0], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine2, pg.dProgLine[1], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine3, pg.dProgLine[2], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine4, pg.dProgLine[3], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine5, pg.dProgLine[4], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine6, pg.dProgLine[5], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine7, pg.dProgLine[6], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine8, pg.dProgLine[7], 9, 2, PROGVAL)                                         \
  PX_NS(X, ProgLine9, pg.dProgLine[8], 9, 2, PROGVAL)                                         \
  /* EQUI-TIME POINT */                                                                       \
  X(EquiTimeWindDir1, N, pg.Etp.lWindDir[0], 1, 0, 4, H(OnEquiTimeWindDir1), NONE, ETP)       \
  X(EquiTimeWindSpd1, N, pg.Etp.lWindSpd[0], 1, 0, 4, H(OnEquiTimeWindSpd1), NONE, ETP)       \
  X(EquiTimeWindDir2, N, pg.Etp.lWindDir[1], 1, 0, 4, H(OnEquiTimeWindDir2), NONE, ETP)       \
  X(EquiTimeWindSpd2, N, pg.Etp.lWindSpd[1], 1, 0, 4, H(OnEquiTimeWindSpd2), NONE, ETP)       \
  PX_NS(X, EquiTimeIdent1, pg.Etp.szIdent[0], 3, 2, ETP)                                      \
  PX_NS(X, EquiTimeIdent2, pg.Etp.szIdent[1], 3, 2, ETP)                                      \
  PX_NS(X, EquiTimeEtpIdent, pg.Etp.szIdent[2], 3, 2, ETP)                                    \
  PX_NS(X, EquiTimeShown1, pg.Etp.dShown[0], 9, 2, ETP)                                       \
  PX_NS(X, EquiTimeShown2, pg.Etp.dShown[1], 13, 2, ETP)                                      \
  PX_NS(X, EquiTimeShown3, pg.Etp.dShown[2], 9, 2, ETP)                                       \
  PX_NS(X, EquiTimeShown4, pg.Etp.dShown[3], 13, 2, ETP)                                      \
  PX_NS(X, EquiTimeShown5, pg.Etp.dShown[4], 9, 2, ETP)                                       \
  PX_NS(X, EquiTimeShown6, pg.Etp.dShown[5], 13, 2, ETP)                                      \
  PX_NS(X, EquiTimeShown7, pg.Etp.dShown[6], 9, 2, ETP)                                       \
  PX_NS(X, EquiTimeShown8, pg.Etp.dShown[7], 13, 2, ETP)                                      \
  PX_NS(X, EquiTimeShown9, pg.Etp.dShown[8], 9, 2, ETP)                                       \
  PX_NS(X, EquiTimeShown10, pg.Etp.dShown[9], 9, 2, ETP)                                      \
  PX_NS(X, EquiTimeShown11, pg.Etp.dShown[10], 13, 2, ETP)                                    \
  PX_NS(X, EquiTimeShown12, pg.Etp.dShown[11], 9, 2, ETP)                                     \
  PX_NS(X, EquiTimeShown13, pg.Etp.dShown[12], 13, 2, ETP)                                    \
  /* CLOSEST AIRPORTS */                                                                      \
  PX_CLOSEST_LINE(X, 1)                                                                       \
  PX_CLOSEST_LINE(X, 2)                                                                       \
  PX_CLOSEST_LINE(X, 3)                                                                       \
  PX_CLOSEST_LINE(X, 4)                                                                       \
  PX_CLOSEST_LINE(X, 5)                                                                       \
  /* FIX INFO */                                                                              \
  PX_FIXINFO_RADIAL(X, 1, 1)                                                                  \
  PX_FIXINFO_RADIAL(X, 1, 2)                                                                  \
  PX_FIXINFO_RADIAL(X, 1, 3)                                                                  \
  PX_FIXINFO_RADIAL(X, 2, 1)                                                                  \
  PX_FIXINFO_RADIAL(X, 2, 2)                                                                  \
  PX_FIXINFO_RADIAL(X, 2, 3)                                                                  \
  /* PREDICTIVE GPS */                                                                        \
  X(PredGpsDestEta, N, pg.PredGps.dDestEta, 13, 0, 4, H(OnPredGpsDestEta), NONE, PREDGPS)     \
  X(PredGpsWptEta, N, pg.PredGps.dWptEta, 13, 0, 4, H(OnPredGpsWptEta), NONE, PREDGPS)        \
  X(PredGpsDeselSat1, N, pg.PredGps.lDeselSat[0], 1, 0, 4, H(OnPredGpsDeselSat1), NONE, PREDGPS) \
  X(PredGpsDeselSat2, N, pg.PredGps.lDeselSat[1], 1, 0, 4, H(OnPredGpsDeselSat2), NONE, PREDGPS) \
  X(PredGpsDeselSat3, N, pg.PredGps.lDeselSat[2], 1, 0, 4, H(OnPredGpsDeselSat3), NONE, PREDGPS) \
  X(PredGpsDeselSat4, N, pg.PredGps.lDeselSat[3], 1, 0, 4, H(OnPredGpsDeselSat4), NONE, PREDGPS) \
  PX_NS(X, PredGpsDest, pl.szTo, 3, 2, PREDGPS)                                               \
  PX_NS(X, PredGpsWpt, pg.PredGps.szWpt, 3, 2, PREDGPS)                                       \
  /* RTA */                                                                                   \
  PX_TH(X, RtaWpt, pv.szRtaWpt, 3, 0, 4, 0, 4, RTA)                                           \
  PX_TH(X, RtaTime, pv.dRtaTime, 30, 0, 4, 0, 4, RTA)                                         \
  PX_TH(X, RtaTakeOffTime, pv.dRtaTakeOffTime, 30, 0, 4, 0, 4, RTA)                           \
  PX_NS(X, RtaEta, pg.dRtaShown[0], 30, 2, RTA)                                               \
  PX_NS(X, RtaSpd, pg.dRtaShown[1], 19, 2, RTA)                                               \
  PX_NS(X, RtaDist, pg.dRtaShown[2], 9, 2, RTA)                                               \
  PX_NS(X, RtaErr, pg.dRtaShown[3], 13, 2, RTA)                                              \
  /* AIRWAYS: five VIA lines and five TO lines */                                             \
  PX_AIRWAYS_LINE(X, 1, 4)                                                                    \
  PX_AIRWAYS_LINE(X, 2, 5)                                                                    \
  PX_AIRWAYS_LINE(X, 3, 5)                                                                    \
  PX_AIRWAYS_LINE(X, 4, 5)                                                                    \
  PX_AIRWAYS_LINE(X, 5, 5)                                                                    \
  PX_SEC_AIRWAYS_LINE(X, 1)                                                                   \
  PX_SEC_AIRWAYS_LINE(X, 2)                                                                   \
  PX_SEC_AIRWAYS_LINE(X, 3)                                                                   \
  PX_SEC_AIRWAYS_LINE(X, 4)                                                                   \
  PX_SEC_AIRWAYS_LINE(X, 5)                                                                   \
  /* DIR TO RADIAL IN and RADIAL OUT of each MCDU side (left out of the state file) */        \
  X(DirToRadialIn, N, pg.DirToEntered[0].RadialIn, 23, 0, 4, H(OnDirToRadialIn), NONE, DIRTO) \
  X(DirToRadialOut, N, pg.DirToEntered[0].RadialOut, 23, 0, 4, H(OnDirToRadialOut), NONE, DIRTO) \
  X(DirToRadialIn2, N, pg.DirToEntered[1].RadialIn, 23, 0, 4, H(OnDirToRadialIn), NONE, DIRTO) \
  X(DirToRadialOut2, N, pg.DirToEntered[1].RadialOut, 23, 0, 4, H(OnDirToRadialOut), NONE, DIRTO) \
  /* NAV B/UP F-PLN, per MCDU side (the handlers work for lMcduSide) */                       \
  PX_BUP_SIDE(X, 1)                                                                           \
  PX_BUP_SIDE(X, 2)

// Page groups, in the order of the descriptor area. AIRWAYS holds one
// revision's entries only, BUP the B/UP F-PLN entries of each side: the
// state file leaves both out, and DIRTO and HISTWIND.
#define PLANNER_FIELD_GROUPS(G)                                                             \
  G(ACSTATUS) G(INITA) G(INITB) G(WIND) G(HISTWIND) G(CORTE) G(PERF) G(FPLN) G(LATREV)    \
  G(VERTREV) G(STEP) G(HOLD) G(PROG) G(FUELPRED) G(ALTN) G(PROGVAL) G(ETP) G(CLOSEST) G(FIXINFO)       \
  G(PREDGPS) G(RTA) G(AIRWAYS) G(DIRTO) G(BUP)
