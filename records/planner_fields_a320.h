// The one table of PLANNER's data fields (A320 edition), in the order of
// the descriptor area. Everything that depends on the field set is generated
// from it, as for the A330/A340 table (planner_fields_a330.h): the field ids,
// the DataField array of SPlanner, the start states, the reset of a plan's
// pages, the primary/secondary twins and the state file's groups.
//
// Each row: X(id, plan, value, format, lEntered, lState, handler, twin, group)
// with the columns of the A330/A340 table; a value the shared plan and page
// members do not hold lives in SPlanner's Fields.Values (PLANNER_FIELD_VALUES
// below), named after its field. lEntered starts at 0 for every field.
//
// Groups are the state file's module-part groups, each one contiguous run:
// A/C STATUS IDLE alone; INIT A; SEC INIT A; INIT B; SEC INIT B; HISTORY
// WIND; the route list to F-PLN B (PAGES); SEC F-PLN; VERT REV to SEC LAT REV
// (REV); the two DEPARTURE list groups; ARRIVAL list, HOLD and SEC HOLD
// (ARRHOLD); PROG; FUEL PRED; ALTERNATE; SEC ALTERNATE; PREDICTIVE GPS.
#pragma once

// Lists each A320 field as one X row, and the including code picks the columns it needs by passing
// its own X. Row order sets the ids: AcStatusIdleFactor becomes PF_AcStatusIdleFactor = 0,
// InitATropo 1, InitAFrom 2, so inserting or moving a row renumbers those behind it. Twins name
// each other in both directions, as InitATropo and SecInitATropo do, so renaming one means editing
// two rows. Rows may share a value: InitATo and PredictiveGps1L both show pl.szTo. Group labels
// need block comments, since a line comment would swallow the continued rows. The blank line after
// the last row ends the macro.
#define PLANNER_FIELDS(X) \
  /* ACSTATUS */ \
  X(AcStatusIdleFactor, N, pg.szIdleFactor, 19, 0, 8, H(OnAcStatusIdleFactor), NONE, ACSTATUS) \
  /* INITA */ \
  X(InitATropo, P, pl.lTropo, 1, 0, 8, H(OnInitATropo), SecInitATropo, INITA) \
  X(InitAFrom, P, pl.szFrom, 3, 0, 1, H(OnInitAFrom), SecInitAFrom, INITA) \
  X(InitATo, P, pl.szTo, 3, 0, 1, H(OnInitATo), SecInitATo, INITA) \
  X(InitALat, P, pl.InitPos[0].dValue, 4, 0, 2, H(OnInitALat), NONE, INITA) \
  X(InitALong, P, pl.InitPos[1].dValue, 5, 0, 2, H(OnInitALong), NONE, INITA) \
  X(InitAFltNbr, P, pl.szFltNbr, 3, 0, 1, H(OnInitAFltNbr), SecInitAFltNbr, INITA) \
  X(InitAAltnCoRte, P, pl.szAltnCoRte, 3, 0, 2, H(OnInitAAltnCoRte), SecInitAAltnCoRte, INITA) \
  X(InitACoRte, P, pl.szCoRte, 3, 0, 1, H(OnInitACoRte), SecInitACoRte, INITA) \
  X(InitACostIndex, P, pl.lCostIndex, 1, 0, 2, H(OnInitACostIndex), SecInitACostIndex, INITA) \
  X(InitACrzFl, P, pl.lCrzFl, 9, 0, 2, H(OnInitACrzFl), SecInitACrzFl, INITA) \
  X(InitACrzTemp, P, pl.lCrzTemp, 1, 0, 2, H(OnInitACrzTemp), SecInitACrzTemp, INITA) \
  X(InitAAltn, P, pl.szAltn, 3, 0, 2, H(OnInitAAltn), SecInitAAltn, INITA) \
  /* SECINITA */ \
  X(SecInitATropo, S, pl.lTropo, 1, 0, 8, H(OnSecInitATropo), InitATropo, SECINITA) \
  X(SecInitAFrom, S, pl.szFrom, 3, 0, 4, H(OnSecInitAFrom), InitAFrom, SECINITA) \
  X(SecInitATo, S, pl.szTo, 3, 0, 4, H(OnSecInitATo), InitATo, SECINITA) \
  X(SecInitA4L, S, rec.Fields.Values.SecInitA4L, 4, 0, 2, NOH, NONE, SECINITA) \
  X(SecInitA4R, S, rec.Fields.Values.SecInitA4R, 5, 0, 2, NOH, NONE, SECINITA) \
  X(SecInitAFltNbr, S, pl.szFltNbr, 3, 0, 4, H(OnSecInitAFltNbr), InitAFltNbr, SECINITA) \
  X(SecInitAAltnCoRte, S, pl.szAltnCoRte, 3, 0, 2, H(OnSecInitAAltnCoRte), InitAAltnCoRte, SECINITA) \
  X(SecInitACoRte, S, pl.szCoRte, 3, 0, 4, H(OnSecInitACoRte), InitACoRte, SECINITA) \
  X(SecInitACostIndex, S, pl.lCostIndex, 1, 0, 2, H(OnSecInitACostIndex), InitACostIndex, SECINITA) \
  X(SecInitACrzFl, S, pl.lCrzFl, 9, 0, 2, H(OnSecInitACrzFl), InitACrzFl, SECINITA) \
  X(SecInitACrzTemp, S, pl.lCrzTemp, 1, 0, 2, H(OnSecInitACrzTemp), InitACrzTemp, SECINITA) \
  X(SecInitAAltn, S, pl.szAltn, 3, 0, 2, H(OnSecInitAAltn), InitAAltn, SECINITA) \
  X(SecInitAWindDir, N, rec.Fields.Values.SecInitAWindDir, 1, 0, 2, H(OnSecInitAWindDir), NONE, SECINITA) \
  X(SecInitAWindSpd, N, rec.Fields.Values.SecInitAWindSpd, 1, 0, 2, H(OnSecInitAWindSpd), NONE, SECINITA) \
  /* INITB */ \
  X(InitBTaxi, P, pv.dTaxiShown, 6, 0, 8, H(OnInitBTaxi), SecInitBTaxi, INITB) \
  X(InitBZfwCg, P, pl.dZfwCg, 6, 0, 8, H(OnInitBZfwCg), SecInitBZfwCg, INITB) \
  X(InitBZfw, P, pv.dZfwShown, 6, 0, 1, H(OnInitBZfw), SecInitBZfw, INITB) \
  X(InitB2L, P, pv.dTripShown, 6, 0, 2, NOH, SecInitB2L, INITB) \
  X(InitB2L_2, P, pl.dTripTime, 10, 0, 2, NOH, SecInitB2L_2, INITB) \
  X(InitBBlock, P, pv.dBlockShown, 6, 0, 5, H(OnInitBBlock), SecInitBBlock, INITB) \
  X(InitBRteRsv, P, pv.dRteRsvShown, 6, 0, 3, H(OnInitBRteRsv), SecInitBRteRsv, INITB) \
  X(InitBRteRsvPct, P, pl.dRteRsvPct, 6, 0, 13, H(OnInitBRteRsvPct), SecInitBRteRsvPct, INITB) \
  X(InitB4L, P, pv.dAltnShown, 6, 0, 2, NOH, SecInitB4L, INITB) \
  X(InitB4L_2, P, pl.dAltnTime, 10, 0, 2, NOH, SecInitB4L_2, INITB) \
  X(InitBFinal, P, pv.dFinalShown, 6, 0, 3, H(OnInitBFinal), SecInitBFinal, INITB) \
  X(InitBFinalTime, P, pl.dFinalTime, 10, 0, 13, H(OnInitBFinalTime320), SecInitBFinalTime, INITB) \
  X(InitB6L, P, pv.dExtraShown, 6, 0, 2, NOH, SecInitB6L, INITB) \
  X(InitB6L_2, P, pl.dExtraTime, 10, 0, 2, NOH, SecInitB6L_2, INITB) \
  X(InitBTow, P, pv.dTowShown, 6, 0, 2, NOH, SecInitBTow, INITB) \
  X(InitBLw, P, pv.dLwShown, 6, 0, 2, NOH, SecInitBLw, INITB) \
  /* SECINITB */ \
  X(SecInitBTaxi, S, pv.dTaxiShown, 6, 0, 8, H(OnSecInitBTaxi), InitBTaxi, SECINITB) \
  X(SecInitBZfwCg, S, pl.dZfwCg, 6, 0, 8, H(OnSecInitBZfwCg), InitBZfwCg, SECINITB) \
  X(SecInitBZfw, S, pv.dZfwShown, 6, 0, 4, H(OnSecInitBZfw), InitBZfw, SECINITB) \
  X(SecInitB2L, S, pv.dTripShown, 6, 0, 2, NOH, InitB2L, SECINITB) \
  X(SecInitB2L_2, S, pl.dTripTime, 10, 0, 2, NOH, InitB2L_2, SECINITB) \
  X(SecInitBBlock, S, pv.dBlockShown, 6, 0, 5, H(OnSecInitBBlock), InitBBlock, SECINITB) \
  X(SecInitBRteRsv, S, pv.dRteRsvShown, 6, 0, 3, H(OnSecInitBRteRsv), InitBRteRsv, SECINITB) \
  X(SecInitBRteRsvPct, S, pl.dRteRsvPct, 6, 0, 13, H(OnSecInitBRteRsvPct), InitBRteRsvPct, SECINITB) \
  X(SecInitB4L, S, pv.dAltnShown, 6, 0, 2, NOH, InitB4L, SECINITB) \
  X(SecInitB4L_2, S, pl.dAltnTime, 10, 0, 2, NOH, InitB4L_2, SECINITB) \
  X(SecInitBFinal, S, pv.dFinalShown, 6, 0, 3, H(OnSecInitBFinal), InitBFinal, SECINITB) \
  X(SecInitBFinalTime, S, pl.dFinalTime, 10, 0, 13, H(OnSecInitBFinalTime320), InitBFinalTime, SECINITB) \
  X(SecInitB6L, S, pv.dExtraShown, 6, 0, 2, NOH, InitB6L, SECINITB) \
  X(SecInitB6L_2, S, pl.dExtraTime, 10, 0, 2, NOH, InitB6L_2, SECINITB) \
  X(SecInitBTow, S, pv.dTowShown, 6, 0, 2, NOH, InitBTow, SECINITB) \
  X(SecInitBLw, S, pv.dLwShown, 6, 0, 2, NOH, InitBLw, SECINITB) \
  /* HISTWIND */ \
  X(HistWindDir1_320, P, pg.HistoryWind[1 - 1].lDir, 1, 0, 8, H(OnHistWindDir1_320), NONE, HISTWIND) \
  X(HistWindSpd1_320, P, pg.HistoryWind[1 - 1].lSpd, 1, 0, 8, H(OnHistWindSpd1_320), NONE, HISTWIND) \
  X(HistoryWindLine1FlightLevel, P, rec.Fields.Values.HistoryWindLine1FlightLevel, 9, 0, 8, NOH, NONE, HISTWIND) \
  X(HistWindDir2_320, P, pg.HistoryWind[2 - 1].lDir, 1, 0, 8, H(OnHistWindDir2_320), NONE, HISTWIND) \
  X(HistWindSpd2_320, P, pg.HistoryWind[2 - 1].lSpd, 1, 0, 8, H(OnHistWindSpd2_320), NONE, HISTWIND) \
  X(HistoryWindLine2FlightLevel, P, rec.Fields.Values.HistoryWindLine2FlightLevel, 9, 0, 8, NOH, NONE, HISTWIND) \
  X(HistWindDir3_320, P, pg.HistoryWind[3 - 1].lDir, 1, 0, 8, H(OnHistWindDir3_320), NONE, HISTWIND) \
  X(HistWindSpd3_320, P, pg.HistoryWind[3 - 1].lSpd, 1, 0, 8, H(OnHistWindSpd3_320), NONE, HISTWIND) \
  X(HistoryWindLine3FlightLevel, P, rec.Fields.Values.HistoryWindLine3FlightLevel, 9, 0, 8, NOH, NONE, HISTWIND) \
  X(HistWindDir4_320, P, pg.HistoryWind[4 - 1].lDir, 1, 0, 5, H(OnHistWindDir4_320), NONE, HISTWIND) \
  X(HistWindSpd4_320, P, pg.HistoryWind[4 - 1].lSpd, 1, 0, 5, H(OnHistWindSpd4_320), NONE, HISTWIND) \
  X(HistoryWindLine4FlightLevel, P, rec.Fields.Values.HistoryWindLine4FlightLevel, 9, 0, 5, NOH, NONE, HISTWIND) \
  X(HistWindDir5_320, P, pg.HistoryWind[5 - 1].lDir, 1, 0, 5, H(OnHistWindDir5_320), NONE, HISTWIND) \
  X(HistWindSpd5_320, P, pg.HistoryWind[5 - 1].lSpd, 1, 0, 5, H(OnHistWindSpd5_320), NONE, HISTWIND) \
  X(HistoryWindLine5FlightLevel, P, rec.Fields.Values.HistoryWindLine5FlightLevel, 9, 0, 5, NOH, NONE, HISTWIND) \
  /* PAGES */ \
  X(CoRteNumber, N, pg.CoRte.lRouteShown, 1, 0, 8, NOH, NONE, PAGES) \
  X(CoRteCount, N, pg.CoRte.lNbRoutes, 1, 0, 8, NOH, NONE, PAGES) \
  X(CoRteFrom, N, pg.CoRte.szFrom, 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteTo, N, pg.CoRte.szTo, 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteName, N, pg.CoRte.szName, 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine1, N, pg.CoRte.Cells[0], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine2, N, pg.CoRte.Cells[1], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine3, N, pg.CoRte.Cells[2], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine4, N, pg.CoRte.Cells[3], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine5, N, pg.CoRte.Cells[4], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine6, N, pg.CoRte.Cells[5], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine7, N, pg.CoRte.Cells[6], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine8, N, pg.CoRte.Cells[7], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine9, N, pg.CoRte.Cells[8], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine10, N, pg.CoRte.Cells[9], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine11, N, pg.CoRte.Cells[10], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine12, N, pg.CoRte.Cells[11], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine13, N, pg.CoRte.Cells[12], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine14, N, pg.CoRte.Cells[13], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine15, N, pg.CoRte.Cells[14], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine16, N, pg.CoRte.Cells[15], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine17, N, pg.CoRte.Cells[16], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine18, N, pg.CoRte.Cells[17], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine19, N, pg.CoRte.Cells[18], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine20, N, pg.CoRte.Cells[19], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine21, N, pg.CoRte.Cells[20], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine22, N, pg.CoRte.Cells[21], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine23, N, pg.CoRte.Cells[22], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine24, N, pg.CoRte.Cells[23], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine25, N, pg.CoRte.Cells[24], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine26, N, pg.CoRte.Cells[25], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine27, N, pg.CoRte.Cells[26], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine28, N, pg.CoRte.Cells[27], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine29, N, pg.CoRte.Cells[28], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine30, N, pg.CoRte.Cells[29], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine31, N, pg.CoRte.Cells[30], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine32, N, pg.CoRte.Cells[31], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine33, N, pg.CoRte.Cells[32], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine34, N, pg.CoRte.Cells[33], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine35, N, pg.CoRte.Cells[34], 3, 0, 8, NOH, NONE, PAGES) \
  X(CoRteLine36, N, pg.CoRte.Cells[35], 3, 0, 8, NOH, NONE, PAGES) \
  X(PerfTakeOffV1, P, pl.lV1, 1, 0, 1, H(OnPerfTakeOffV1), SecPerfTakeOffV1, PAGES) \
  X(PerfTakeOffVr, P, pl.lVr, 1, 0, 1, H(OnPerfTakeOffVr), SecPerfTakeOffVr, PAGES) \
  X(PerfTakeOffV2, P, pl.lV2, 1, 0, 1, H(OnPerfTakeOffV2), SecPerfTakeOffV2, PAGES) \
  X(PerfTakeOff1L, P, pl.dToSpd[0], 6, 0, 2, NOH, SecPerfTakeOff1L, PAGES) \
  X(PerfTakeOff2L, P, pl.dToSpd[1], 6, 0, 2, NOH, SecPerfTakeOff2L, PAGES) \
  X(PerfTakeOff3L, P, pl.dToSpd[2], 6, 0, 2, NOH, SecPerfTakeOff3L, PAGES) \
  X(PerfTakeOff1R, P, rec.Fields.Values.PerfTakeOff1R, 3, 0, 2, NOH, SecPerfTakeOff1R, PAGES) \
  X(PerfTakeOffToShift, P, pl.lToShift, 1, 0, 2, H(OnPerfTakeOffToShift), SecPerfTakeOffToShift, PAGES) \
  X(PerfTakeOffFlaps, P, pl.lFlaps, 1, 0, 4, H(OnPerfTakeOffFlaps), SecPerfTakeOffFlaps, PAGES) \
  X(PerfTakeOffThs, P, pl.dThs, 11, 0, 4, H(OnPerfTakeOffThs), SecPerfTakeOffThs, PAGES) \
  X(PerfTakeOffTransAlt, P, pl.lTransAlt, 1, 0, 5, H(OnPerfTakeOffTransAlt), SecPerfTakeOffTransAlt, PAGES) \
  X(PerfTakeOffFlexTemp, P, rec.Fields.Values.PerfTakeOffFlexTemp, 1, 0, 4, H(OnPerfTakeOffFlexTemp320), SecPerfTakeOffFlexTemp, PAGES) \
  X(PerfTakeOffThrRed, P, pl.lThrRed, 1, 0, 2, H(OnPerfTakeOffThrRed), SecPerfTakeOffThrRed, PAGES) \
  X(PerfTakeOffAcc, P, pl.lAcc, 1, 0, 2, H(OnPerfTakeOffAcc), SecPerfTakeOffAcc, PAGES) \
  X(PerfTakeOffEngOutAcc, P, pl.lEngOutAcc, 1, 0, 2, H(OnPerfTakeOffEngOutAcc), SecPerfTakeOffEngOutAcc, PAGES) \
  X(SecPerfTakeOffV1, S, pl.lV1, 1, 0, 4, H(OnSecPerfTakeOffV1), PerfTakeOffV1, PAGES) \
  X(SecPerfTakeOffVr, S, pl.lVr, 1, 0, 4, H(OnSecPerfTakeOffVr), PerfTakeOffVr, PAGES) \
  X(SecPerfTakeOffV2, S, pl.lV2, 1, 0, 4, H(OnSecPerfTakeOffV2), PerfTakeOffV2, PAGES) \
  X(SecPerfTakeOff1L, S, pl.dToSpd[0], 6, 0, 2, NOH, PerfTakeOff1L, PAGES) \
  X(SecPerfTakeOff2L, S, pl.dToSpd[1], 6, 0, 2, NOH, PerfTakeOff2L, PAGES) \
  X(SecPerfTakeOff3L, S, pl.dToSpd[2], 6, 0, 2, NOH, PerfTakeOff3L, PAGES) \
  X(SecPerfTakeOff1R, S, rec.Fields.Values.SecPerfTakeOff1R, 3, 0, 2, NOH, PerfTakeOff1R, PAGES) \
  X(SecPerfTakeOffToShift, S, pl.lToShift, 1, 0, 2, H(OnSecPerfTakeOffToShift), PerfTakeOffToShift, PAGES) \
  X(SecPerfTakeOffFlaps, S, pl.lFlaps, 1, 0, 4, H(OnSecPerfTakeOffFlaps), PerfTakeOffFlaps, PAGES) \
  X(SecPerfTakeOffThs, S, pl.dThs, 11, 0, 4, H(OnSecPerfTakeOffThs), PerfTakeOffThs, PAGES) \
  X(SecPerfTakeOffTransAlt, S, pl.lTransAlt, 1, 0, 5, H(OnSecPerfTakeOffTransAlt), PerfTakeOffTransAlt, PAGES) \
  X(SecPerfTakeOffFlexTemp, S, rec.Fields.Values.SecPerfTakeOffFlexTemp, 1, 0, 4, H(OnSecPerfTakeOffFlexTemp320), PerfTakeOffFlexTemp, PAGES) \
  X(SecPerfTakeOffThrRed, S, pl.lThrRed, 1, 0, 2, H(OnSecPerfTakeOffThrRed), PerfTakeOffThrRed, PAGES) \
  X(SecPerfTakeOffAcc, S, pl.lAcc, 1, 0, 2, H(OnSecPerfTakeOffAcc), PerfTakeOffAcc, PAGES) \
  X(SecPerfTakeOffEngOutAcc, S, pl.lEngOutAcc, 1, 0, 2, H(OnSecPerfTakeOffEngOutAcc), PerfTakeOffEngOutAcc, PAGES) \
  X(PerfClb1L, N, rec.Fields.Values.PerfClb1L, 3, 0, 8, NOH, SecPerfClb1L, PAGES) \
  X(PerfClb1L_2, P, rec.Fields.Values.PerfClb1L_2, 10, 0, 8, NOH, SecPerfClb1L_2, PAGES) \
  X(PerfClb1R, N, rec.Fields.Values.PerfClb1R, 6, 0, 8, NOH, SecPerfClb1R, PAGES) \
  X(PerfClb3L, N, rec.Fields.Values.PerfClb3L, 16, 0, 8, NOH, SecPerfClb3L, PAGES) \
  X(PerfClb3L_2, N, rec.Fields.Values.PerfClb3L_2, 16, 0, 0, NOH, SecPerfClb3L_2, PAGES) \
  X(PerfClb3L_3, P, rec.Fields.Values.PerfClb3L_3, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfClb3R, P, rec.Fields.Values.PerfClb3R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfClbSelSpd, P, pl.dClbSelSpd, 16, 0, 4, H(OnPerfClbSelSpd), SecPerfClbSelSpd, PAGES) \
  X(PerfClb4L, P, rec.Fields.Values.PerfClb4L, 6, 0, 0, NOH, SecPerfClb4L, PAGES) \
  X(PerfClb4L_2, P, rec.Fields.Values.PerfClb4L_2, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfClb4R, P, rec.Fields.Values.PerfClb4R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfClb5L, P, rec.Fields.Values.PerfClb5L, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfClb5R, P, rec.Fields.Values.PerfClb5R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfClbPredTo, P, pl.lClbPredTo, 9, 0, 0, H(OnPerfClbPredTo), NONE, PAGES) \
  X(SecPerfClb1L, N, rec.Fields.Values.SecPerfClb1L, 3, 0, 8, NOH, PerfClb1L, PAGES) \
  X(SecPerfClb1L_2, S, rec.Fields.Values.SecPerfClb1L_2, 10, 0, 8, NOH, PerfClb1L_2, PAGES) \
  X(SecPerfClb1R, N, rec.Fields.Values.SecPerfClb1R, 6, 0, 8, NOH, PerfClb1R, PAGES) \
  X(SecPerfClb3L, N, rec.Fields.Values.SecPerfClb3L, 6, 0, 8, NOH, PerfClb3L, PAGES) \
  X(SecPerfClb3L_2, N, rec.Fields.Values.SecPerfClb3L_2, 6, 0, 0, NOH, PerfClb3L_2, PAGES) \
  X(SecPerfClbSelSpd, S, pl.dClbSelSpd, 16, 0, 4, H(OnSecPerfClbSelSpd), PerfClbSelSpd, PAGES) \
  X(SecPerfClb4L, S, rec.Fields.Values.SecPerfClb4L, 6, 0, 0, NOH, PerfClb4L, PAGES) \
  X(PerfCrz1L, N, rec.Fields.Values.PerfCrz1L, 3, 0, 8, NOH, SecPerfCrz1L, PAGES) \
  X(PerfCrz1L_2, P, rec.Fields.Values.PerfCrz1L_2, 10, 0, 8, NOH, SecPerfCrz1L_2, PAGES) \
  X(PerfCrz1R, N, rec.Fields.Values.PerfCrz1R, 6, 0, 8, NOH, SecPerfCrz1R, PAGES) \
  X(PerfCrz3L, N, rec.Fields.Values.PerfCrz3L, 16, 0, 8, NOH, SecPerfCrz3L, PAGES) \
  X(PerfCrz3L_2, N, rec.Fields.Values.PerfCrz3L_2, 16, 0, 8, NOH, SecPerfCrz3L_2, PAGES) \
  X(PerfCrzSelSpd, P, pl.dCrzSelSpd, 16, 0, 8, H(OnPerfCrzSelSpd), SecPerfCrzSelSpd, PAGES) \
  X(SecPerfCrz1L, N, rec.Fields.Values.SecPerfCrz1L, 3, 0, 8, NOH, PerfCrz1L, PAGES) \
  X(SecPerfCrz1L_2, S, rec.Fields.Values.SecPerfCrz1L_2, 10, 0, 8, NOH, PerfCrz1L_2, PAGES) \
  X(SecPerfCrz1R, N, rec.Fields.Values.SecPerfCrz1R, 6, 0, 8, NOH, PerfCrz1R, PAGES) \
  X(SecPerfCrz3L, N, rec.Fields.Values.SecPerfCrz3L, 16, 0, 8, NOH, PerfCrz3L, PAGES) \
  X(SecPerfCrz3L_2, N, rec.Fields.Values.SecPerfCrz3L_2, 16, 0, 8, NOH, PerfCrz3L_2, PAGES) \
  X(SecPerfCrzSelSpd, S, pl.dCrzSelSpd, 16, 0, 8, H(OnSecPerfCrzSelSpd), PerfCrzSelSpd, PAGES) \
  X(DesWindDir1_320, P, pl.DesWind[1 - 1].lDir, 1, 0, 4, H(OnDesWindDir1_320), SecDesWindDir1_320, PAGES) \
  X(DesWindSpd320, P, rec.Fields.Values.DesWindSpd320, 1, 0, 4, H(OnDesWindSpd320), SecDesWindSpd320, PAGES) \
  X(DesWindAlt1_320, P, pl.DesWind[1 - 1].lAlt, 17, 0, 4, H(OnDesWindAlt1_320), SecDesWindAlt1_320, PAGES) \
  X(DesWindDir2_320, P, pl.DesWind[2 - 1].lDir, 1, 0, 4, H(OnDesWindDir2_320), SecDesWindDir2_320, PAGES) \
  X(DesWindSpd320_2, P, rec.Fields.Values.DesWindSpd320_2, 1, 0, 4, H(OnDesWindSpd320), SecDesWindSpd320_2, PAGES) \
  X(DesWindAlt2_320, P, pl.DesWind[2 - 1].lAlt, 17, 0, 4, H(OnDesWindAlt2_320), SecDesWindAlt2_320, PAGES) \
  X(DesWindDir3_320, P, pl.DesWind[3 - 1].lDir, 1, 0, 4, H(OnDesWindDir3_320), SecDesWindDir3_320, PAGES) \
  X(DesWindSpd320_3, P, rec.Fields.Values.DesWindSpd320_3, 1, 0, 4, H(OnDesWindSpd320), SecDesWindSpd320_3, PAGES) \
  X(DesWindAlt3_320, P, pl.DesWind[3 - 1].lAlt, 17, 0, 4, H(OnDesWindAlt3_320), SecDesWindAlt3_320, PAGES) \
  X(DesWindDir4_320, P, pl.DesWind[4 - 1].lDir, 1, 0, 4, H(OnDesWindDir4_320), SecDesWindDir4_320, PAGES) \
  X(DesWindSpd320_4, P, rec.Fields.Values.DesWindSpd320_4, 1, 0, 4, H(OnDesWindSpd320), SecDesWindSpd320_4, PAGES) \
  X(DesWindAlt4_320, P, pl.DesWind[4 - 1].lAlt, 17, 0, 4, H(OnDesWindAlt4_320), SecDesWindAlt4_320, PAGES) \
  X(PerfCrzDesCabinRate, P, pl.lCabinRate, 1, 0, 8, H(OnPerfCrzDesCabinRate), SecPerfCrzDesCabinRate, PAGES) \
  X(SecDesWindDir1_320, S, pl.DesWind[1 - 1].lDir, 1, 0, 4, H(OnSecDesWindDir1_320), DesWindDir1_320, PAGES) \
  X(SecDesWindSpd320, S, rec.Fields.Values.SecDesWindSpd320, 1, 0, 4, H(OnSecDesWindSpd320), DesWindSpd320, PAGES) \
  X(SecDesWindAlt1_320, S, pl.DesWind[1 - 1].lAlt, 17, 0, 4, H(OnSecDesWindAlt1_320), DesWindAlt1_320, PAGES) \
  X(SecDesWindDir2_320, S, pl.DesWind[2 - 1].lDir, 1, 0, 4, H(OnSecDesWindDir2_320), DesWindDir2_320, PAGES) \
  X(SecDesWindSpd320_2, S, rec.Fields.Values.SecDesWindSpd320_2, 1, 0, 4, H(OnSecDesWindSpd320), DesWindSpd320_2, PAGES) \
  X(SecDesWindAlt2_320, S, pl.DesWind[2 - 1].lAlt, 17, 0, 4, H(OnSecDesWindAlt2_320), DesWindAlt2_320, PAGES) \
  X(SecDesWindDir3_320, S, pl.DesWind[3 - 1].lDir, 1, 0, 4, H(OnSecDesWindDir3_320), DesWindDir3_320, PAGES) \
  X(SecDesWindSpd320_3, S, rec.Fields.Values.SecDesWindSpd320_3, 1, 0, 4, H(OnSecDesWindSpd320), DesWindSpd320_3, PAGES) \
  X(SecDesWindAlt3_320, S, pl.DesWind[3 - 1].lAlt, 17, 0, 4, H(OnSecDesWindAlt3_320), DesWindAlt3_320, PAGES) \
  X(SecDesWindDir4_320, S, pl.DesWind[4 - 1].lDir, 1, 0, 4, H(OnSecDesWindDir4_320), DesWindDir4_320, PAGES) \
  X(SecDesWindSpd320_4, S, rec.Fields.Values.SecDesWindSpd320_4, 1, 0, 4, H(OnSecDesWindSpd320), DesWindSpd320_4, PAGES) \
  X(SecDesWindAlt4_320, S, pl.DesWind[4 - 1].lAlt, 17, 0, 4, H(OnSecDesWindAlt4_320), DesWindAlt4_320, PAGES) \
  X(SecPerfCrzDesCabinRate, S, pl.lCabinRate, 1, 0, 8, H(OnSecPerfCrzDesCabinRate), PerfCrzDesCabinRate, PAGES) \
  X(PerfDes1L, N, rec.Fields.Values.PerfDes1L, 3, 0, 8, NOH, SecPerfDes1L, PAGES) \
  X(PerfDes1L_2, P, rec.Fields.Values.PerfDes1L_2, 10, 0, 8, NOH, SecPerfDes1L_2, PAGES) \
  X(PerfDes1R, N, rec.Fields.Values.PerfDes1R, 6, 0, 8, NOH, SecPerfDes1R, PAGES) \
  X(PerfDesMach, P, pl.dDesMach, 16, 0, 8, H(OnPerfDesMach), SecPerfDesMach, PAGES) \
  X(PerfDesSpd, P, pl.dDesSpd, 16, 0, 8, H(OnPerfDesSpd), SecPerfDesSpd, PAGES) \
  X(PerfDes3L, P, rec.Fields.Values.PerfDes3L, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfDes3R, P, rec.Fields.Values.PerfDes3R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfDes4L, N, rec.Fields.Values.PerfDes4L, 16, 0, 8, NOH, SecPerfDes4L, PAGES) \
  X(PerfDes4L_2, N, rec.Fields.Values.PerfDes4L_2, 16, 0, 8, NOH, SecPerfDes4L_2, PAGES) \
  X(PerfDes4L_3, P, rec.Fields.Values.PerfDes4L_3, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfDes4R, P, rec.Fields.Values.PerfDes4R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfDes5L, P, rec.Fields.Values.PerfDes5L, 10, 0, 0, NOH, NONE, PAGES) \
  X(PerfDes5R, P, rec.Fields.Values.PerfDes5R, 6, 0, 0, NOH, NONE, PAGES) \
  X(PerfDesPredTo, P, pl.lDesPredTo, 9, 0, 0, H(OnPerfDesPredTo), NONE, PAGES) \
  X(SecPerfDes1L, N, rec.Fields.Values.SecPerfDes1L, 3, 0, 8, NOH, PerfDes1L, PAGES) \
  X(SecPerfDes1L_2, S, rec.Fields.Values.SecPerfDes1L_2, 10, 0, 8, NOH, PerfDes1L_2, PAGES) \
  X(SecPerfDes1R, N, rec.Fields.Values.SecPerfDes1R, 6, 0, 8, NOH, PerfDes1R, PAGES) \
  X(SecPerfDesMach, S, pl.dDesMach, 16, 0, 8, H(OnSecPerfDesMach), PerfDesMach, PAGES) \
  X(SecPerfDesSpd, S, pl.dDesSpd, 16, 0, 8, H(OnSecPerfDesSpd), PerfDesSpd, PAGES) \
  X(SecPerfDes4L, N, rec.Fields.Values.SecPerfDes4L, 16, 0, 8, NOH, PerfDes4L, PAGES) \
  X(SecPerfDes4L_2, N, rec.Fields.Values.SecPerfDes4L_2, 16, 0, 8, NOH, PerfDes4L_2, PAGES) \
  X(PerfApproachQnh, P, pv.dQnhShown, 18, 0, 2, H(OnPerfApproachQnh), SecPerfApproachQnh, PAGES) \
  X(PerfApproachMda, P, pl.lMda, 1, 0, 4, H(OnPerfApproachMda), SecPerfApproachMda, PAGES) \
  X(PerfApproachDh, P, pv.szDh, 3, 0, 4, H(OnPerfApproachDh), SecPerfApproachDh, PAGES) \
  X(PerfApproachTemp, P, pl.lApprTemp, 1, 0, 2, H(OnPerfApproachTemp), SecPerfApproachTemp, PAGES) \
  X(PerfAppr1R, P, pl.dApprSpd[0], 6, 0, 8, NOH, SecPerfAppr1R, PAGES) \
  X(PerfAppr2R, P, pl.dApprSpd[1], 6, 0, 8, NOH, SecPerfAppr2R, PAGES) \
  X(PerfAppr3R, P, pl.dApprSpd[2], 6, 0, 8, NOH, SecPerfAppr3R, PAGES) \
  X(PerfApproachWindDir, P, pl.lApprWindDir, 1, 0, 4, H(OnPerfApproachWindDir320), SecPerfApproachWindDir, PAGES) \
  X(PerfApproachWindSpd, P, pl.lApprWindSpd, 1, 0, 4, H(OnPerfApproachWindSpd), SecPerfApproachWindSpd, PAGES) \
  X(PerfApproachTransAlt, P, pl.lApprTransAlt, 1, 0, 5, H(OnPerfApproachTransAlt), SecPerfApproachTransAlt, PAGES) \
  X(PerfApproachVapp, P, pl.dVapp, 6, 0, 8, H(OnPerfApproachVapp), SecPerfApproachVapp, PAGES) \
  X(PerfAppr5L, P, rec.Fields.Values.PerfAppr5L, 6, 0, 8, NOH, SecPerfAppr5L, PAGES) \
  X(PerfAppr1R_2, N, rec.Fields.Values.PerfAppr1R_2, 3, 0, 2, NOH, SecPerfAppr1R_2, PAGES) \
  X(SecPerfApproachQnh, S, pv.dQnhShown, 18, 0, 2, H(OnSecPerfApproachQnh), PerfApproachQnh, PAGES) \
  X(SecPerfApproachMda, S, pl.lMda, 1, 0, 4, H(OnSecPerfApproachMda), PerfApproachMda, PAGES) \
  X(SecPerfApproachDh, S, pv.szDh, 3, 0, 4, H(OnSecPerfApproachDh), PerfApproachDh, PAGES) \
  X(SecPerfApproachTemp, S, pl.lApprTemp, 1, 0, 2, H(OnSecPerfApproachTemp), PerfApproachTemp, PAGES) \
  X(SecPerfAppr1R, S, pl.dApprSpd[0], 6, 0, 8, NOH, PerfAppr1R, PAGES) \
  X(SecPerfAppr2R, S, pl.dApprSpd[1], 6, 0, 8, NOH, PerfAppr2R, PAGES) \
  X(SecPerfAppr3R, S, pl.dApprSpd[2], 6, 0, 8, NOH, PerfAppr3R, PAGES) \
  X(SecPerfApproachWindDir, S, pl.lApprWindDir, 1, 0, 4, H(OnSecPerfApproachWindDir320), PerfApproachWindDir, PAGES) \
  X(SecPerfApproachWindSpd, S, pl.lApprWindSpd, 1, 0, 4, H(OnSecPerfApproachWindSpd), PerfApproachWindSpd, PAGES) \
  X(SecPerfApproachTransAlt, S, pl.lApprTransAlt, 1, 0, 5, H(OnSecPerfApproachTransAlt), PerfApproachTransAlt, PAGES) \
  X(SecPerfApproachVapp, S, pl.dVapp, 6, 0, 8, H(OnSecPerfApproachVapp), PerfApproachVapp, PAGES) \
  X(SecPerfAppr5L, S, rec.Fields.Values.SecPerfAppr5L, 6, 0, 8, NOH, PerfAppr5L, PAGES) \
  X(SecPerfAppr1R_2, N, rec.Fields.Values.SecPerfAppr1R_2, 3, 0, 2, NOH, PerfAppr1R_2, PAGES) \
  X(PerfGoAround1L, P, pl.dApprSpd[0], 6, 0, 8, NOH, SecPerfGoAround1L, PAGES) \
  X(PerfGoAround2L, P, pl.dApprSpd[1], 6, 0, 8, NOH, SecPerfGoAround2L, PAGES) \
  X(PerfGoAround3L, P, pl.dApprSpd[2], 6, 0, 8, NOH, SecPerfGoAround3L, PAGES) \
  X(PerfGoAroundThrRed, P, pl.lGaThrRed, 1, 0, 2, H(OnPerfGoAroundThrRed), SecPerfGoAroundThrRed, PAGES) \
  X(PerfGoAroundAcc, P, pl.lGaAcc, 1, 0, 2, H(OnPerfGoAroundAcc), SecPerfGoAroundAcc, PAGES) \
  X(PerfGoAroundEngOutAcc, P, pl.lGaEngOutAcc, 1, 0, 2, H(OnPerfGoAroundEngOutAcc), SecPerfGoAroundEngOutAcc, PAGES) \
  X(SecPerfGoAround1L, S, pl.dApprSpd[0], 6, 0, 8, NOH, PerfGoAround1L, PAGES) \
  X(SecPerfGoAround2L, S, pl.dApprSpd[1], 6, 0, 8, NOH, PerfGoAround2L, PAGES) \
  X(SecPerfGoAround3L, S, pl.dApprSpd[2], 6, 0, 8, NOH, PerfGoAround3L, PAGES) \
  X(SecPerfGoAroundThrRed, S, pl.lGaThrRed, 1, 0, 2, H(OnSecPerfGoAroundThrRed), PerfGoAroundThrRed, PAGES) \
  X(SecPerfGoAroundAcc, S, pl.lGaAcc, 1, 0, 2, H(OnSecPerfGoAroundAcc), PerfGoAroundAcc, PAGES) \
  X(SecPerfGoAroundEngOutAcc, S, pl.lGaEngOutAcc, 1, 0, 2, H(OnSecPerfGoAroundEngOutAcc), PerfGoAroundEngOutAcc, PAGES) \
  X(FplnATitle, P, rec.Fields.Values.FplnATitle, 3, 0, 8, NOH, NONE, PAGES) \
  X(FplnDestIdent, P, pl.szDestText, 3, 0, 14, NOH, SecFplnDestIdent, PAGES) \
  X(FplnDestUtc, P, pl.dDestUtc, 10, 0, 14, NOH, SecFplnDestUtc, PAGES) \
  X(FplnDestDist, P, pl.dDistDest, 6, 0, 14, NOH, SecFplnDestDist, PAGES) \
  X(FplnDestEfob, P, pv.dDestEfobShown, 6, 0, 14, NOH, SecFplnDestEfob, PAGES) \
  X(FplnSpdCstr, N, pg.lCstrSpdEntry, 1, 0, 8, H(OnFplnSpdCstr), SecFplnSpdCstr, PAGES) \
  X(FplnAltCstr, N, pg.szCstrAltEntry, 3, 0, 8, H(OnFplnAltCstr), SecFplnAltCstr, PAGES) \
  X(FplnBWindDir, N, rec.Fields.Values.FplnBWindDir, 1, 0, 8, H(OnFplnBWindDir), SecFplnBWindDir, PAGES) \
  X(FplnBWindSpd, N, rec.Fields.Values.FplnBWindSpd, 1, 0, 8, H(OnFplnBWindSpd), SecFplnBWindSpd, PAGES) \
  /* SECFPLN */ \
  X(SecFplnDestIdent, S, pl.szDestText, 3, 0, 14, NOH, FplnDestIdent, SECFPLN) \
  X(SecFplnDestUtc, S, pl.dDestUtc, 10, 0, 14, NOH, FplnDestUtc, SECFPLN) \
  X(SecFplnDestDist, S, pl.dDistDest, 6, 0, 14, NOH, FplnDestDist, SECFPLN) \
  X(SecFplnDestEfob, S, pv.dDestEfobShown, 6, 0, 14, NOH, FplnDestEfob, SECFPLN) \
  X(SecFplnSpdCstr, N, pg.lCstrSpdEntry, 1, 0, 8, H(OnFplnSpdCstr), FplnSpdCstr, SECFPLN) \
  X(SecFplnAltCstr, N, pg.szCstrAltEntry, 3, 0, 8, H(OnFplnAltCstr), FplnAltCstr, SECFPLN) \
  X(SecFplnBWindDir, N, rec.Fields.Values.SecFplnBWindDir, 1, 0, 8, H(OnFplnBWindDir), FplnBWindDir, SECFPLN) \
  X(SecFplnBWindSpd, N, rec.Fields.Values.SecFplnBWindSpd, 1, 0, 8, H(OnFplnBWindSpd), FplnBWindSpd, SECFPLN) \
  /* REV */ \
  X(VerRevSpdLim, P, pv.lVrSpdLim, 1, 0, 4, H(OnVerRevSpdLim), SecVerRevSpdLim, REV) \
  X(VerRevSpdLimAlt, P, pv.szVrSpdLimAlt, 3, 0, 4, H(OnVerRevSpdLimAlt), SecVerRevSpdLimAlt, REV) \
  X(VerRevUtcCstr, P, pv.dVrUtc, 10, 0, 4, H(OnVerRevUtcCstr), SecVerRevUtcCstr, REV) \
  X(VerRevSpdCstr, P, pv.lVrSpd, 1, 0, 4, H(OnVerRevSpdCstr), SecVerRevSpdCstr, REV) \
  X(VerRevAltCstr, P, pv.szVrAlt, 3, 0, 4, H(OnVerRevAltCstr), SecVerRevAltCstr, REV) \
  X(VertRev3R, N, rec.Fields.Values.VertRev3R, 3, 0, 5, NOH, SecVertRev3R, REV) \
  X(VerRevQnh, P, pv.dVrQnh, 6, 0, 4, H(OnVerRevQnh), SecVerRevQnh, REV) \
  X(VerRevWindDir, N, rec.Fields.Values.VerRevWindDir, 1, 0, 4, H(OnVerRevWindDir), SecVerRevWindDir, REV) \
  X(VerRevWindSpd, N, rec.Fields.Values.VerRevWindSpd, 1, 0, 4, H(OnVerRevWindSpd), SecVerRevWindSpd, REV) \
  X(SecVerRevSpdLim, S, pv.lVrSpdLim, 1, 0, 4, H(OnSecVerRevSpdLim), VerRevSpdLim, REV) \
  X(SecVerRevSpdLimAlt, S, pv.szVrSpdLimAlt, 3, 0, 4, H(OnSecVerRevSpdLimAlt), VerRevSpdLimAlt, REV) \
  X(SecVerRevUtcCstr, S, pv.dVrUtc, 10, 0, 4, H(OnSecVerRevUtcCstr), VerRevUtcCstr, REV) \
  X(SecVerRevSpdCstr, S, pv.lVrSpd, 1, 0, 4, H(OnSecVerRevSpdCstr), VerRevSpdCstr, REV) \
  X(SecVerRevAltCstr, S, pv.szVrAlt, 3, 0, 4, H(OnSecVerRevAltCstr), VerRevAltCstr, REV) \
  X(SecVertRev3R, N, rec.Fields.Values.SecVertRev3R, 3, 0, 5, NOH, VertRev3R, REV) \
  X(SecVerRevQnh, S, pv.dVrQnh, 6, 0, 4, H(OnSecVerRevQnh), VerRevQnh, REV) \
  X(SecVerRevWindDir, N, rec.Fields.Values.SecVerRevWindDir, 1, 0, 4, H(OnSecVerRevWindDir), VerRevWindDir, REV) \
  X(SecVerRevWindSpd, N, rec.Fields.Values.SecVerRevWindSpd, 1, 0, 4, H(OnSecVerRevWindSpd), VerRevWindSpd, REV) \
  X(StepPredStepAlt, N, rec.Fields.Values.StepPredStepAlt, 17, 0, 1, H(OnStepPredStepAlt), SecStepPredStepAlt, REV) \
  X(StepPredWindDir, N, rec.Fields.Values.StepPredWindDir, 1, 0, 2, H(OnStepPredWindDir), SecStepPredWindDir, REV) \
  X(StepPredWindSpd, N, rec.Fields.Values.StepPredWindSpd, 1, 0, 2, H(OnStepPredWindSpd), SecStepPredWindSpd, REV) \
  X(SecStepPredStepAlt, N, rec.Fields.Values.SecStepPredStepAlt, 17, 0, 1, H(OnSecStepPredStepAlt), StepPredStepAlt, REV) \
  X(SecStepPredWindDir, N, rec.Fields.Values.SecStepPredWindDir, 1, 0, 2, H(OnSecStepPredWindDir), StepPredWindDir, REV) \
  X(SecStepPredWindSpd, N, rec.Fields.Values.SecStepPredWindSpd, 1, 0, 2, H(OnSecStepPredWindSpd), StepPredWindSpd, REV) \
  X(LatRevOffset, N, rec.Fields.Values.LatRevOffset, 13, 0, 4, H(OnLatRevOffset), SecLatRevOffset, REV) \
  X(LatRevVia, N, rec.Fields.Values.LatRevVia, 3, 0, 4, H(OnLatRevVia), SecLatRevVia, REV) \
  X(LatRevGoTo, N, rec.Fields.Values.LatRevGoTo, 3, 0, 4, H(OnLatRevGoTo), SecLatRevGoTo, REV) \
  X(LatRev3R, N, rec.Fields.Values.LatRev3R, 3, 0, 4, NOH, SecLatRev3R, REV) \
  X(LatRevNewDest, N, pg.szNewDest, 3, 0, 4, H(OnLatRevNewDest), SecLatRevNewDest, REV) \
  X(SecLatRevOffset, N, rec.Fields.Values.SecLatRevOffset, 13, 0, 4, H(OnSecLatRevOffset), LatRevOffset, REV) \
  X(SecLatRevVia, N, rec.Fields.Values.SecLatRevVia, 3, 0, 4, H(OnSecLatRevVia), LatRevVia, REV) \
  X(SecLatRevGoTo, N, rec.Fields.Values.SecLatRevGoTo, 3, 0, 4, H(OnSecLatRevGoTo), LatRevGoTo, REV) \
  X(SecLatRev3R, N, rec.Fields.Values.SecLatRev3R, 3, 0, 4, NOH, LatRev3R, REV) \
  X(SecLatRevNewDest, N, pg.szNewDest, 3, 0, 4, H(OnSecLatRevNewDest), LatRevNewDest, REV) \
  /* DEP1 */ \
  X(DepartureList1, N, rec.Fields.Values.DepartureList1, 3, 0, 2, NOH, NONE, DEP1) \
  X(DepartureList2, N, rec.Fields.Values.DepartureList2, 3, 0, 2, NOH, NONE, DEP1) \
  X(DepartureList3, N, rec.Fields.Values.DepartureList3, 3, 0, 2, NOH, NONE, DEP1) \
  X(DepartureList4, N, rec.Fields.Values.DepartureList4, 3, 0, 2, NOH, NONE, DEP1) \
  X(DepartureList5, N, rec.Fields.Values.DepartureList5, 3, 0, 2, NOH, NONE, DEP1) \
  /* DEP2 */ \
  X(DepartureList6, N, rec.Fields.Values.DepartureList6, 3, 0, 2, NOH, NONE, DEP2) \
  X(DepartureList7, N, rec.Fields.Values.DepartureList7, 3, 0, 2, NOH, NONE, DEP2) \
  X(DepartureList8, N, rec.Fields.Values.DepartureList8, 3, 0, 2, NOH, NONE, DEP2) \
  X(DepartureList9, N, rec.Fields.Values.DepartureList9, 3, 0, 2, NOH, NONE, DEP2) \
  X(DepartureList10, N, rec.Fields.Values.DepartureList10, 3, 0, 2, NOH, NONE, DEP2) \
  /* ARRHOLD */ \
  X(ArrivalList1, N, rec.Fields.Values.ArrivalList1, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList2, N, rec.Fields.Values.ArrivalList2, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList3, N, rec.Fields.Values.ArrivalList3, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList4, N, rec.Fields.Values.ArrivalList4, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList5, N, rec.Fields.Values.ArrivalList5, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList6, N, rec.Fields.Values.ArrivalList6, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList7, N, rec.Fields.Values.ArrivalList7, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList8, N, rec.Fields.Values.ArrivalList8, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList9, N, rec.Fields.Values.ArrivalList9, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(ArrivalList10, N, rec.Fields.Values.ArrivalList10, 3, 0, 2, NOH, NONE, ARRHOLD) \
  X(HoldInbCrs, N, rec.Fields.Values.HoldInbCrs, 1, 0, 8, H(OnHoldInbCrs), SecHoldInbCrs, ARRHOLD) \
  X(HoldTurn, P, pv.szHoldTurn, 3, 0, 8, H(OnHoldTurn), SecHoldTurn, ARRHOLD) \
  X(HoldTime, P, pv.dHoldTime, 6, 0, 8, H(OnHoldTime), SecHoldTime, ARRHOLD) \
  X(HoldDist, P, pv.dHoldDist, 6, 0, 8, H(OnHoldDist), SecHoldDist, ARRHOLD) \
  X(Hold5L, N, rec.Fields.Values.Hold5L, 10, 0, 2, NOH, SecHold5L, ARRHOLD) \
  X(Hold5R, N, rec.Fields.Values.Hold5R, 6, 0, 2, NOH, SecHold5R, ARRHOLD) \
  X(SecHoldInbCrs, N, rec.Fields.Values.SecHoldInbCrs, 1, 0, 8, H(OnSecHoldInbCrs), HoldInbCrs, ARRHOLD) \
  X(SecHoldTurn, S, pv.szHoldTurn, 3, 0, 8, H(OnSecHoldTurn), HoldTurn, ARRHOLD) \
  X(SecHoldTime, S, pv.dHoldTime, 6, 0, 8, H(OnSecHoldTime), HoldTime, ARRHOLD) \
  X(SecHoldDist, S, pv.dHoldDist, 6, 0, 8, H(OnSecHoldDist), HoldDist, ARRHOLD) \
  X(SecHold5L, N, rec.Fields.Values.SecHold5L, 10, 0, 2, NOH, Hold5L, ARRHOLD) \
  X(SecHold5R, N, rec.Fields.Values.SecHold5R, 6, 0, 2, NOH, Hold5R, ARRHOLD) \
  /* PROG */ \
  X(ProgTitle, P, rec.Fields.Values.ProgTitle, 3, 0, 8, NOH, NONE, PROG) \
  X(ProgCrzFl, P, pl.lCrzFl, 9, 0, 2, H(OnProgCrzFl), NONE, PROG) \
  X(Prog1L, N, rec.Fields.Values.Prog1L, 9, 0, 2, NOH, NONE, PROG) \
  X(Prog1R, N, pg.lRecMaxFl, 9, 0, 8, NOH, NONE, PROG) \
  X(Prog2R, N, pg.dProgShown[0], 6, 0, 0, NOH, NONE, PROG) \
  X(ProgS6R, P, pg.dProgShown[1], 6, 0, 0, NOH, NONE, PROG) \
  /* FUELPRED */ \
  X(FuelPred1L, N, rec.Fields.Values.FuelPred1L, 3, 0, 8, NOH, NONE, FUELPRED) \
  X(FuelPred1L_2, P, rec.Fields.Values.FuelPred1L_2, 10, 0, 2, NOH, NONE, FUELPRED) \
  X(FuelPred1R, N, rec.Fields.Values.FuelPred1R, 6, 0, 2, NOH, NONE, FUELPRED) \
  X(FuelPred2L, N, rec.Fields.Values.FuelPred2L, 3, 0, 8, NOH, NONE, FUELPRED) \
  X(FuelPred2L_2, P, rec.Fields.Values.FuelPred2L_2, 10, 0, 2, NOH, NONE, FUELPRED) \
  X(FuelPred2R, N, rec.Fields.Values.FuelPred2R, 6, 0, 2, NOH, NONE, FUELPRED) \
  X(FuelPredFob, N, pg.dFuelPredShown[4], 6, 0, 2, H(OnFuelPredFob), NONE, FUELPRED) \
  X(FuelPredFobSource, N, rec.Fields.Values.FuelPredFobSource, 3, 0, 2, H(OnFuelPredFobSource), NONE, FUELPRED) \
  X(FuelPredWindDir5R, N, rec.Fields.Values.FuelPredWindDir5R, 1, 0, 2, H(OnFuelPredWindDir5R), NONE, FUELPRED) \
  X(FuelPredWindSpd5R, N, rec.Fields.Values.FuelPredWindSpd5R, 1, 0, 2, H(OnFuelPredWindSpd5R), NONE, FUELPRED) \
  X(FuelPredWindDir6R, N, rec.Fields.Values.FuelPredWindDir6R, 1, 0, 2, H(OnFuelPredWindDir6R), NONE, FUELPRED) \
  X(FuelPredWindSpd6R, N, rec.Fields.Values.FuelPredWindSpd6R, 1, 0, 2, H(OnFuelPredWindSpd6R), NONE, FUELPRED) \
  X(FuelPredGw, N, pg.dFuelPredGw, 6, 0, 2, H(OnFuelPredGw), NONE, FUELPRED) \
  X(FuelPredCg, P, pg.dFuelPredCg, 6, 0, 2, H(OnFuelPredCg), NONE, FUELPRED) \
  X(FuelPredRteRsv, P, pv.dRteRsvShown, 6, 0, 2, H(OnFuelPredRteRsv), NONE, FUELPRED) \
  X(FuelPredRteRsvPct, P, pl.dRteRsvPct, 6, 0, 2, H(OnFuelPredRteRsvPct), NONE, FUELPRED) \
  X(FuelPredFinal, P, pv.dFinalShown, 6, 0, 3, H(OnFuelPredFinal), NONE, FUELPRED) \
  X(FuelPredFinalTime, P, pl.dFinalTime, 10, 0, 3, H(OnFuelPredFinalTime320), NONE, FUELPRED) \
  X(FuelPred6L, N, rec.Fields.Values.FuelPred6L, 6, 0, 2, NOH, NONE, FUELPRED) \
  X(FuelPred6L_2, P, rec.Fields.Values.FuelPred6L_2, 10, 0, 2, NOH, NONE, FUELPRED) \
  /* ALTN */ \
  X(AltnChosen, P, pv.szAltnChosen, 3, 0, 8, NOH, SecAltnChosen, ALTN) \
  X(AltnChosenRte, P, pv.szAltnChosenRte, 3, 0, 8, NOH, SecAltnChosenRte, ALTN) \
  X(AltnLineIdent1, P, pv.AltnLines[0].szIdent, 3, 0, 8, NOH, SecAltnLineIdent1, ALTN) \
  X(AltnLineRte1, P, pv.AltnLines[0].szCoRte, 3, 0, 4, NOH, SecAltnLineRte1, ALTN) \
  X(AltnLineEfob1, P, pv.AltnLines[0].dEfob, 6, 0, 0, NOH, SecAltnLineEfob1, ALTN) \
  X(AltnLineBrg1, P, pv.AltnLines[0].lBrg, 1, 0, 0, NOH, SecAltnLineBrg1, ALTN) \
  X(AltnLineDist1, P, pv.AltnLines[0].lDist, 1, 0, 0, NOH, SecAltnLineDist1, ALTN) \
  X(AltnLineIdent2, P, pv.AltnLines[1].szIdent, 3, 0, 8, NOH, SecAltnLineIdent2, ALTN) \
  X(AltnLineRte2, P, pv.AltnLines[1].szCoRte, 3, 0, 4, NOH, SecAltnLineRte2, ALTN) \
  X(AltnLineEfob2, P, pv.AltnLines[1].dEfob, 6, 0, 0, NOH, SecAltnLineEfob2, ALTN) \
  X(AltnLineBrg2, P, pv.AltnLines[1].lBrg, 1, 0, 0, NOH, SecAltnLineBrg2, ALTN) \
  X(AltnLineDist2, P, pv.AltnLines[1].lDist, 1, 0, 0, NOH, SecAltnLineDist2, ALTN) \
  X(AltnLineIdent3, P, pv.AltnLines[2].szIdent, 3, 0, 8, NOH, SecAltnLineIdent3, ALTN) \
  X(AltnLineRte3, P, pv.AltnLines[2].szCoRte, 3, 0, 4, NOH, SecAltnLineRte3, ALTN) \
  X(AltnLineEfob3, P, pv.AltnLines[2].dEfob, 6, 0, 0, NOH, SecAltnLineEfob3, ALTN) \
  X(AltnLineBrg3, P, pv.AltnLines[2].lBrg, 1, 0, 0, NOH, SecAltnLineBrg3, ALTN) \
  X(AltnLineDist3, P, pv.AltnLines[2].lDist, 1, 0, 0, NOH, SecAltnLineDist3, ALTN) \
  X(AltnLineIdent4, P, pv.AltnLines[3].szIdent, 3, 0, 8, NOH, SecAltnLineIdent4, ALTN) \
  X(AltnLineRte4, P, pv.AltnLines[3].szCoRte, 3, 0, 4, NOH, SecAltnLineRte4, ALTN) \
  X(AltnLineEfob4, P, pv.AltnLines[3].dEfob, 6, 0, 0, NOH, SecAltnLineEfob4, ALTN) \
  X(AltnLineBrg4, P, pv.AltnLines[3].lBrg, 1, 0, 0, NOH, SecAltnLineBrg4, ALTN) \
  X(AltnLineDist4, P, pv.AltnLines[3].lDist, 1, 0, 0, NOH, SecAltnLineDist4, ALTN) \
  X(AltnLineIdent5, N, rec.Fields.Values.AltnLineIdent5, 3, 0, 8, NOH, SecAltnLineIdent5, ALTN) \
  X(AltnLineRte5, N, rec.Fields.Values.AltnLineRte5, 3, 0, 4, NOH, SecAltnLineRte5, ALTN) \
  X(AltnLineEfob5, N, rec.Fields.Values.AltnLineEfob5, 6, 0, 0, NOH, SecAltnLineEfob5, ALTN) \
  X(AltnLineBrg5, N, rec.Fields.Values.AltnLineBrg5, 1, 0, 0, NOH, SecAltnLineBrg5, ALTN) \
  X(AltnLineDist5, N, rec.Fields.Values.AltnLineDist5, 1, 0, 0, NOH, SecAltnLineDist5, ALTN) \
  X(AltnLineIdent6, N, rec.Fields.Values.AltnLineIdent6, 3, 0, 8, NOH, SecAltnLineIdent6, ALTN) \
  X(AltnLineRte6, N, rec.Fields.Values.AltnLineRte6, 3, 0, 4, NOH, SecAltnLineRte6, ALTN) \
  X(AltnLineEfob6, N, rec.Fields.Values.AltnLineEfob6, 6, 0, 0, NOH, SecAltnLineEfob6, ALTN) \
  X(AltnLineBrg6, N, rec.Fields.Values.AltnLineBrg6, 1, 0, 0, NOH, SecAltnLineBrg6, ALTN) \
  X(AltnLineDist6, N, rec.Fields.Values.AltnLineDist6, 1, 0, 0, NOH, SecAltnLineDist6, ALTN) \
  X(AltnLineIdent7, N, rec.Fields.Values.AltnLineIdent7, 3, 0, 8, NOH, SecAltnLineIdent7, ALTN) \
  X(AltnLineRte7, N, rec.Fields.Values.AltnLineRte7, 3, 0, 4, NOH, SecAltnLineRte7, ALTN) \
  X(AltnLineEfob7, N, rec.Fields.Values.AltnLineEfob7, 6, 0, 0, NOH, SecAltnLineEfob7, ALTN) \
  X(AltnLineBrg7, N, rec.Fields.Values.AltnLineBrg7, 1, 0, 0, NOH, SecAltnLineBrg7, ALTN) \
  X(AltnLineDist7, N, rec.Fields.Values.AltnLineDist7, 1, 0, 0, NOH, SecAltnLineDist7, ALTN) \
  X(AltnLineIdent8, N, rec.Fields.Values.AltnLineIdent8, 3, 0, 8, NOH, SecAltnLineIdent8, ALTN) \
  X(AltnLineRte8, N, rec.Fields.Values.AltnLineRte8, 3, 0, 4, NOH, SecAltnLineRte8, ALTN) \
  X(AltnLineEfob8, N, rec.Fields.Values.AltnLineEfob8, 6, 0, 0, NOH, SecAltnLineEfob8, ALTN) \
  X(AltnLineBrg8, N, rec.Fields.Values.AltnLineBrg8, 1, 0, 0, NOH, SecAltnLineBrg8, ALTN) \
  X(AltnLineDist8, N, rec.Fields.Values.AltnLineDist8, 1, 0, 0, NOH, SecAltnLineDist8, ALTN) \
  X(AltnIdent, P, pv.szAltnIdent, 3, 0, 8, H(OnAltnIdent), SecAltnIdent, ALTN) \
  X(AltnDist, P, pv.lAltnDist, 1, 0, 8, H(OnAltnDist), SecAltnDist, ALTN) \
  /* SECALTN */ \
  X(SecAltnChosen, S, pv.szAltnChosen, 3, 0, 8, NOH, AltnChosen, SECALTN) \
  X(SecAltnChosenRte, S, pv.szAltnChosenRte, 3, 0, 8, NOH, AltnChosenRte, SECALTN) \
  X(SecAltnLineIdent1, S, pv.AltnLines[0].szIdent, 3, 0, 8, NOH, AltnLineIdent1, SECALTN) \
  X(SecAltnLineRte1, S, pv.AltnLines[0].szCoRte, 3, 0, 4, NOH, AltnLineRte1, SECALTN) \
  X(SecAltnLineEfob1, S, pv.AltnLines[0].dEfob, 6, 0, 0, NOH, AltnLineEfob1, SECALTN) \
  X(SecAltnLineBrg1, S, pv.AltnLines[0].lBrg, 1, 0, 0, NOH, AltnLineBrg1, SECALTN) \
  X(SecAltnLineDist1, S, pv.AltnLines[0].lDist, 1, 0, 0, NOH, AltnLineDist1, SECALTN) \
  X(SecAltnLineIdent2, S, pv.AltnLines[1].szIdent, 3, 0, 8, NOH, AltnLineIdent2, SECALTN) \
  X(SecAltnLineRte2, S, pv.AltnLines[1].szCoRte, 3, 0, 4, NOH, AltnLineRte2, SECALTN) \
  X(SecAltnLineEfob2, S, pv.AltnLines[1].dEfob, 6, 0, 0, NOH, AltnLineEfob2, SECALTN) \
  X(SecAltnLineBrg2, S, pv.AltnLines[1].lBrg, 1, 0, 0, NOH, AltnLineBrg2, SECALTN) \
  X(SecAltnLineDist2, S, pv.AltnLines[1].lDist, 1, 0, 0, NOH, AltnLineDist2, SECALTN) \
  X(SecAltnLineIdent3, S, pv.AltnLines[2].szIdent, 3, 0, 8, NOH, AltnLineIdent3, SECALTN) \
  X(SecAltnLineRte3, S, pv.AltnLines[2].szCoRte, 3, 0, 4, NOH, AltnLineRte3, SECALTN) \
  X(SecAltnLineEfob3, S, pv.AltnLines[2].dEfob, 6, 0, 0, NOH, AltnLineEfob3, SECALTN) \
  X(SecAltnLineBrg3, S, pv.AltnLines[2].lBrg, 1, 0, 0, NOH, AltnLineBrg3, SECALTN) \
  X(SecAltnLineDist3, S, pv.AltnLines[2].lDist, 1, 0, 0, NOH, AltnLineDist3, SECALTN) \
  X(SecAltnLineIdent4, S, pv.AltnLines[3].szIdent, 3, 0, 8, NOH, AltnLineIdent4, SECALTN) \
  X(SecAltnLineRte4, S, pv.AltnLines[3].szCoRte, 3, 0, 4, NOH, AltnLineRte4, SECALTN) \
  X(SecAltnLineEfob4, S, pv.AltnLines[3].dEfob, 6, 0, 0, NOH, AltnLineEfob4, SECALTN) \
  X(SecAltnLineBrg4, S, pv.AltnLines[3].lBrg, 1, 0, 0, NOH, AltnLineBrg4, SECALTN) \
  X(SecAltnLineDist4, S, pv.AltnLines[3].lDist, 1, 0, 0, NOH, AltnLineDist4, SECALTN) \
  X(SecAltnLineIdent5, N, rec.Fields.Values.SecAltnLineIdent5, 3, 0, 8, NOH, AltnLineIdent5, SECALTN) \
  X(SecAltnLineRte5, N, rec.Fields.Values.SecAltnLineRte5, 3, 0, 4, NOH, AltnLineRte5, SECALTN) \
  X(SecAltnLineEfob5, N, rec.Fields.Values.SecAltnLineEfob5, 6, 0, 0, NOH, AltnLineEfob5, SECALTN) \
  X(SecAltnLineBrg5, N, rec.Fields.Values.SecAltnLineBrg5, 1, 0, 0, NOH, AltnLineBrg5, SECALTN) \
  X(SecAltnLineDist5, N, rec.Fields.Values.SecAltnLineDist5, 1, 0, 0, NOH, AltnLineDist5, SECALTN) \
  X(SecAltnLineIdent6, N, rec.Fields.Values.SecAltnLineIdent6, 3, 0, 8, NOH, AltnLineIdent6, SECALTN) \
  X(SecAltnLineRte6, N, rec.Fields.Values.SecAltnLineRte6, 3, 0, 4, NOH, AltnLineRte6, SECALTN) \
  X(SecAltnLineEfob6, N, rec.Fields.Values.SecAltnLineEfob6, 6, 0, 0, NOH, AltnLineEfob6, SECALTN) \
  X(SecAltnLineBrg6, N, rec.Fields.Values.SecAltnLineBrg6, 1, 0, 0, NOH, AltnLineBrg6, SECALTN) \
  X(SecAltnLineDist6, N, rec.Fields.Values.SecAltnLineDist6, 1, 0, 0, NOH, AltnLineDist6, SECALTN) \
  X(SecAltnLineIdent7, N, rec.Fields.Values.SecAltnLineIdent7, 3, 0, 8, NOH, AltnLineIdent7, SECALTN) \
  X(SecAltnLineRte7, N, rec.Fields.Values.SecAltnLineRte7, 3, 0, 4, NOH, AltnLineRte7, SECALTN) \
  X(SecAltnLineEfob7, N, rec.Fields.Values.SecAltnLineEfob7, 6, 0, 0, NOH, AltnLineEfob7, SECALTN) \
  X(SecAltnLineBrg7, N, rec.Fields.Values.SecAltnLineBrg7, 1, 0, 0, NOH, AltnLineBrg7, SECALTN) \
  X(SecAltnLineDist7, N, rec.Fields.Values.SecAltnLineDist7, 1, 0, 0, NOH, AltnLineDist7, SECALTN) \
  X(SecAltnLineIdent8, N, rec.Fields.Values.SecAltnLineIdent8, 3, 0, 8, NOH, AltnLineIdent8, SECALTN) \
  X(SecAltnLineRte8, N, rec.Fields.Values.SecAltnLineRte8, 3, 0, 4, NOH, AltnLineRte8, SECALTN) \
  X(SecAltnLineEfob8, N, rec.Fields.Values.SecAltnLineEfob8, 6, 0, 0, NOH, AltnLineEfob8, SECALTN) \
  X(SecAltnLineBrg8, N, rec.Fields.Values.SecAltnLineBrg8, 1, 0, 0, NOH, AltnLineBrg8, SECALTN) \
  X(SecAltnLineDist8, N, rec.Fields.Values.SecAltnLineDist8, 1, 0, 0, NOH, AltnLineDist8, SECALTN) \
  X(SecAltnIdent, S, pv.szAltnIdent, 3, 0, 8, H(OnSecAltnIdent), AltnIdent, SECALTN) \
  X(SecAltnDist, S, pv.lAltnDist, 1, 0, 8, H(OnSecAltnDist), AltnDist, SECALTN) \
  /* PREDGPS */ \
  X(PredictiveGps1L, P, pl.szTo, 3, 0, 2, NOH, NONE, PREDGPS) \
  X(PredGpsDestEta, N, pg.PredGps.dDestEta, 10, 0, 2, H(OnPredGpsDestEta), NONE, PREDGPS) \
  X(PredictiveGps3L, N, pg.PredGps.szWpt, 3, 0, 4, NOH, NONE, PREDGPS) \
  X(PredGpsWptEta, N, pg.PredGps.dWptEta, 10, 0, 0, H(OnPredGpsWptEta), NONE, PREDGPS) \
  X(PredGpsDeselSat1, N, pg.PredGps.lDeselSat[0], 1, 0, 4, H(OnPredGpsDeselSat1), NONE, PREDGPS) \
  X(PredGpsDeselSat2, N, pg.PredGps.lDeselSat[1], 1, 0, 0, H(OnPredGpsDeselSat2), NONE, PREDGPS) \
  X(PredGpsDeselSat3, N, pg.PredGps.lDeselSat[2], 1, 0, 0, H(OnPredGpsDeselSat3), NONE, PREDGPS) \
  X(PredGpsDeselSat4, N, pg.PredGps.lDeselSat[3], 1, 0, 0, H(OnPredGpsDeselSat4), NONE, PREDGPS) \

// Names the groups in the same order as their runs of rows above. PlannerFieldGroup numbers them
// by position: FG_ACSTATUS is 0, FG_PAGES 6, FG_PREDGPS 16, and FG_COUNT comes out as 17.
// Inserting a name in the middle shifts the number of each later group. A group named in a row's
// last column also needs its entry here; PX_FIELD_ID drops that column, so building the id enum
// alone does not reveal a missing name.
#define PLANNER_FIELD_GROUPS(G) \
  G(ACSTATUS) G(INITA) G(SECINITA) G(INITB) G(SECINITB) G(HISTWIND) G(PAGES) G(SECFPLN) G(REV) G(DEP1) G(DEP2) G(ARRHOLD) G(PROG) G(FUELPRED) G(ALTN) G(SECALTN) G(PREDGPS)

// The values of the fields above that no plan or page member holds:
// V(type, name, extent), one member of SPlanner::Fields.Values each.
#define PLANNER_FIELD_VALUES(V) \
  V(double, SecInitA4L, ) \
  V(double, SecInitA4R, ) \
  V(int32_t, SecInitAWindDir, ) \
  V(int32_t, SecInitAWindSpd, ) \
  V(int32_t, HistoryWindLine1FlightLevel, ) \
  V(int32_t, HistoryWindLine2FlightLevel, ) \
  V(int32_t, HistoryWindLine3FlightLevel, ) \
  V(int32_t, HistoryWindLine4FlightLevel, ) \
  V(int32_t, HistoryWindLine5FlightLevel, ) \
  V(char, PerfTakeOff1R, [12]) \
  V(int32_t, PerfTakeOffFlexTemp, ) \
  V(char, SecPerfTakeOff1R, [12]) \
  V(int32_t, SecPerfTakeOffFlexTemp, ) \
  V(char, PerfClb1L, [12]) \
  V(double, PerfClb1L_2, ) \
  V(double, PerfClb1R, ) \
  V(double, PerfClb3L, ) \
  V(double, PerfClb3L_2, ) \
  V(double, PerfClb3L_3, ) \
  V(double, PerfClb3R, ) \
  V(double, PerfClb4L, ) \
  V(double, PerfClb4L_2, ) \
  V(double, PerfClb4R, ) \
  V(double, PerfClb5L, ) \
  V(double, PerfClb5R, ) \
  V(char, SecPerfClb1L, [12]) \
  V(double, SecPerfClb1L_2, ) \
  V(double, SecPerfClb1R, ) \
  V(double, SecPerfClb3L, ) \
  V(double, SecPerfClb3L_2, ) \
  V(double, SecPerfClb4L, ) \
  V(char, PerfCrz1L, [12]) \
  V(double, PerfCrz1L_2, ) \
  V(double, PerfCrz1R, ) \
  V(double, PerfCrz3L, ) \
  V(double, PerfCrz3L_2, ) \
  V(char, SecPerfCrz1L, [12]) \
  V(double, SecPerfCrz1L_2, ) \
  V(double, SecPerfCrz1R, ) \
  V(double, SecPerfCrz3L, ) \
  V(double, SecPerfCrz3L_2, ) \
  V(int32_t, DesWindSpd320, ) \
  V(int32_t, DesWindSpd320_2, ) \
  V(int32_t, DesWindSpd320_3, ) \
  V(int32_t, DesWindSpd320_4, ) \
  V(int32_t, SecDesWindSpd320, ) \
  V(int32_t, SecDesWindSpd320_2, ) \
  V(int32_t, SecDesWindSpd320_3, ) \
  V(int32_t, SecDesWindSpd320_4, ) \
  V(char, PerfDes1L, [12]) \
  V(double, PerfDes1L_2, ) \
  V(double, PerfDes1R, ) \
  V(double, PerfDes3L, ) \
  V(double, PerfDes3R, ) \
  V(double, PerfDes4L, ) \
  V(double, PerfDes4L_2, ) \
  V(double, PerfDes4L_3, ) \
  V(double, PerfDes4R, ) \
  V(double, PerfDes5L, ) \
  V(double, PerfDes5R, ) \
  V(char, SecPerfDes1L, [12]) \
  V(double, SecPerfDes1L_2, ) \
  V(double, SecPerfDes1R, ) \
  V(double, SecPerfDes4L, ) \
  V(double, SecPerfDes4L_2, ) \
  V(double, PerfAppr5L, ) \
  V(char, PerfAppr1R_2, [12]) \
  V(double, SecPerfAppr5L, ) \
  V(char, SecPerfAppr1R_2, [12]) \
  V(char, FplnATitle, [12]) \
  V(int32_t, FplnBWindDir, ) \
  V(int32_t, FplnBWindSpd, ) \
  V(int32_t, SecFplnBWindDir, ) \
  V(int32_t, SecFplnBWindSpd, ) \
  V(char, VertRev3R, [12]) \
  V(int32_t, VerRevWindDir, ) \
  V(int32_t, VerRevWindSpd, ) \
  V(char, SecVertRev3R, [12]) \
  V(int32_t, SecVerRevWindDir, ) \
  V(int32_t, SecVerRevWindSpd, ) \
  V(int32_t, StepPredStepAlt, ) \
  V(int32_t, StepPredWindDir, ) \
  V(int32_t, StepPredWindSpd, ) \
  V(int32_t, SecStepPredStepAlt, ) \
  V(int32_t, SecStepPredWindDir, ) \
  V(int32_t, SecStepPredWindSpd, ) \
  V(DoubleCell12, LatRevOffset, ) \
  V(char, LatRevVia, [12]) \
  V(char, LatRevGoTo, [12]) \
  V(char, LatRev3R, [12]) \
  V(DoubleCell12, SecLatRevOffset, ) \
  V(char, SecLatRevVia, [12]) \
  V(char, SecLatRevGoTo, [12]) \
  V(char, SecLatRev3R, [12]) \
  V(char, DepartureList1, [12]) \
  V(char, DepartureList2, [12]) \
  V(char, DepartureList3, [12]) \
  V(char, DepartureList4, [12]) \
  V(char, DepartureList5, [12]) \
  V(char, DepartureList6, [12]) \
  V(char, DepartureList7, [12]) \
  V(char, DepartureList8, [12]) \
  V(char, DepartureList9, [12]) \
  V(char, DepartureList10, [12]) \
  V(char, ArrivalList1, [12]) \
  V(char, ArrivalList2, [12]) \
  V(char, ArrivalList3, [12]) \
  V(char, ArrivalList4, [12]) \
  V(char, ArrivalList5, [12]) \
  V(char, ArrivalList6, [12]) \
  V(char, ArrivalList7, [12]) \
  V(char, ArrivalList8, [12]) \
  V(char, ArrivalList9, [12]) \
  V(char, ArrivalList10, [12]) \
  V(int32_t, HoldInbCrs, ) \
  V(double, Hold5L, ) \
  V(double, Hold5R, ) \
  V(int32_t, SecHoldInbCrs, ) \
  V(double, SecHold5L, ) \
  V(double, SecHold5R, ) \
  V(char, ProgTitle, [12]) \
  V(int32_t, Prog1L, ) \
  V(char, FuelPred1L, [12]) \
  V(double, FuelPred1L_2, ) \
  V(double, FuelPred1R, ) \
  V(char, FuelPred2L, [12]) \
  V(double, FuelPred2L_2, ) \
  V(double, FuelPred2R, ) \
  V(char, FuelPredFobSource, [12]) \
  V(int32_t, FuelPredWindDir5R, ) \
  V(int32_t, FuelPredWindSpd5R, ) \
  V(int32_t, FuelPredWindDir6R, ) \
  V(int32_t, FuelPredWindSpd6R, ) \
  V(double, FuelPred6L, ) \
  V(double, FuelPred6L_2, ) \
  V(char, AltnLineIdent5, [12]) \
  V(char, AltnLineRte5, [12]) \
  V(double, AltnLineEfob5, ) \
  V(int32_t, AltnLineBrg5, ) \
  V(int32_t, AltnLineDist5, ) \
  V(char, AltnLineIdent6, [12]) \
  V(char, AltnLineRte6, [12]) \
  V(double, AltnLineEfob6, ) \
  V(int32_t, AltnLineBrg6, ) \
  V(int32_t, AltnLineDist6, ) \
  V(char, AltnLineIdent7, [12]) \
  V(char, AltnLineRte7, [12]) \
  V(double, AltnLineEfob7, ) \
  V(int32_t, AltnLineBrg7, ) \
  V(int32_t, AltnLineDist7, ) \
  V(char, AltnLineIdent8, [12]) \
  V(char, AltnLineRte8, [12]) \
  V(double, AltnLineEfob8, ) \
  V(int32_t, AltnLineBrg8, ) \
  V(int32_t, AltnLineDist8, ) \
  V(char, SecAltnLineIdent5, [12]) \
  V(char, SecAltnLineRte5, [12]) \
  V(double, SecAltnLineEfob5, ) \
  V(int32_t, SecAltnLineBrg5, ) \
  V(int32_t, SecAltnLineDist5, ) \
  V(char, SecAltnLineIdent6, [12]) \
  V(char, SecAltnLineRte6, [12]) \
  V(double, SecAltnLineEfob6, ) \
  V(int32_t, SecAltnLineBrg6, ) \
  V(int32_t, SecAltnLineDist6, ) \
  V(char, SecAltnLineIdent7, [12]) \
  V(char, SecAltnLineRte7, [12]) \
  V(double, SecAltnLineEfob7, ) \
  V(int32_t, SecAltnLineBrg7, ) \
  V(int32_t, SecAltnLineDist7, ) \
  V(char, SecAltnLineIdent8, [12]) \
  V(char, SecAltnLineRte8, [12]) \
  V(double, SecAltnLineEfob8, ) \
  V(int32_t, SecAltnLineBrg8, ) \
  V(int32_t, SecAltnLineDist8, ) \

