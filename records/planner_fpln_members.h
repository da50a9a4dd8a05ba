// The members of FPLN both editions share, in their order: included inside
// each edition's struct (records/planner_fpln_a330.h, _a320.h), whose element
// and runway types it takes. Units: weights and fuel in tonnes, altitudes in
// ft, speeds in kt, times in minutes of the day, distances in NM, positions
// in minutes of arc.
// No include guard: it is a part of a struct body, included once per edition.
  int32_t lPlanWord;
  int32_t lNbL;                             // elements in L (at most kMaxElements)
  EleFpln* L[planner_traits::kListSlots];   // slots at and beyond lNbL are null
  EosList EOS[2];

  // procedure selections: departure and arrival runway of the main route,
  // then of the alternate route
  BddRunway ProcRwy[4];

  // INIT A
  char szFrom[5];
  char szFromIcao[3];
  int32_t lFromWord;
  char szTo[5];
  char szToIcao[3];
  int32_t lToWord;
  char szAltn[5];
  char szAltnIcao[3];
  int32_t lAltnWord1;
  int32_t lAltnIsOther;     // 1 when the alternate is the pilot's OTHER ALTN
  char szCoRte[11];
  char szAltnCoRte[11];
  char szFltNbr[11];
  int32_t lCrzFl;      // flight level, -1 none
  int32_t lCrzTemp;    // deg C
  int32_t lCostIndex;  // -1 none
  int32_t lTropo;      // ft
  PosGroup InitPos[2]; // [0] latitude (format 4), [1] longitude (format 5)
  // The FROM airport's data, in the two further 16-byte INIT A groups
  // (named here, widths kept): written by the company-route load and the
  // airport rules of the flight-plan services.
  double dFromMagVar;         // degrees
  int32_t lFromElev;          // ft, to the nearest 10; -100000 none
  int32_t lFromGroupWord;     // no reader
  double dFromSpdLimit;       // kt
  int32_t lFromSpdLimitAlt;   // ft
  int32_t lFromSpdLimitWord;  // 1 limit present
  // The destination's, the alternate route's origin (the destination
  // airport again) and the alternate's airport data, written by the airport
  // rules of the flight-plan services. Elevations to the nearest 10 ft, -1
  // none; the destination's speed limit is the descent speed limit below.
  double dDestMagVar;         // degrees
  int32_t lDestElev;          // ft, with 50 ft added
  double dDestLat, dDestLong;
  int32_t lApprTransAltDb;    // the destination's transition altitude, ft, -1 none
  double dAltnOrigMagVar;
  int32_t lAltnOrigElev;      // ft, without the 50
  double dAltnOrigLat, dAltnOrigLong;
  double dAltnOrigSpdLimit;   // kt
  int32_t lAltnOrigSpdLimitAlt;
  double dAltnMagVar;
  int32_t lAltnElev;          // ft, with 50 ft added
  double dAltnLat, dAltnLong;
  double dAltnSpdLimit;       // kt
  int32_t lAltnSpdLimitAlt;
  int32_t lAltnSpdLimitWord;  // 1 limit present

  // INIT B and the fuel values
  double dTaxi;
  double dZfwCg;       // percent
  double dZfw;
  double dTripFuel;
  double dTripTime;
  double dBlock;
  int32_t lBlockSet;
  double dRteRsv;
  double dRteRsvPct;
  double dAltnFuel;
  double dAltnTime;
  double dFinal;
  double dFinalTime;
  double dExtraFuel;
  double dExtraTime;
  double dFuelPredWeight;  // FUEL PRED 3R weight, -1.0 none
  double dTow;
  double dLw;
  double dTripWind;        // head or tail wind component, kt

  // PERF TAKE OFF
  int32_t lV1, lVr, lV2;
  int32_t lFlexTemp;
  int32_t lToShift;
  int32_t lDeratedTo;
  int32_t lTransAlt;
  int32_t lTransAltDb;     // the FROM airport's transition altitude, ft, -1 none
  int32_t lAcc, lThrRed, lEngOutAcc;
  int32_t lToWord1;
  double dToSpd[3];        // computed F, S, O speeds
  double dToComp[2];       // all bytes set at reset
  int32_t lToShiftM;       // TO SHIFT in whole metres (lToShift is the entry as shown)
  int32_t lFlaps;          // 0..3
  double dThs;
  double dToComp2[2];
  int32_t lThsWord;

  // PERF CLB
  double dClbSelSpd, dClbManSpd;
  int32_t lClbPredTo;      // flight level
  double dClbPred[4];      // time and distance pairs to the PRED TO level; below 0: none for the level shown
  int32_t lDrtClb;         // derated climb level 1 or 2
  double dClbSelMach;      // the selected speed's Mach at its crossover altitude

  // PERF CRZ
  double dCrzSelSpd, dCrzSelMach;
  int32_t lCrzWord1;
  double dCrzManSpd;
  int32_t lCabinRate;
  double dCrzTime, dCrzDist, dCrzDouble;
  int32_t lCrzWord3;
  double dCrzV4[2];

  // PERF DES
  double dDesMach;
  double dDesSpd;
  int32_t lDesWord1;
  double dDesDouble2;
  int32_t lDesWord2;
  double dDesDouble3;
  int32_t lDesPredTo;      // flight level
  double dDesPred[4];

  // PERF APPR and GO AROUND
  int32_t lQnhWord;        // shared by PERF APPR and VERT REV QNH
  int32_t lApprTemp, lApprWindDir, lApprWindSpd, lApprTransAlt;
  int32_t lApprWord1;      // -1 at reset
  int32_t lApprWord2;
  double dVapp, dApprDouble;
  int32_t lLdgConf;        // PERF APPR's landing configuration: 0 CONF3, 1 FULL
  double dApprSpd[3];
  int32_t lApprWord4[3];
  int32_t lMda;            // MDA / MDH, ft
  int32_t lMdaWord;        // 1 at reset
  int32_t lGaAcc;
  double dGaDouble;        // all bytes set at reset
  int32_t lGaThrRed, lGaEngOutAcc;
  // The departure selections, then the arrival selections; each [2] member
  // is indexed by lProcAltn (0 main route, 1 alternate route). The state
  // file writes these 186 bytes in this order.
  int32_t lSidModified[2];   // 1 once CLR removed an element of the SID part
  int32_t lRwySel[2];        // 1 once a runway was chosen
  int32_t lSidSel[2];        // 1 once a SID (or NO SID) was chosen
  int32_t lDepSpare[2];
  int32_t lSidTransSel[2];   // 1 once a transition choice was made
  char szDepRwy[2][4];       // runway number text of the chosen runway
  char szSid[2][7];          // empty: none
  char szEosid[2][7];
  char szSidTrans[2][7];
  int32_t lArrModified[2];   // 1 once CLR removed an element of route parts 3 to 6
  int32_t lApprSel[2];
  int32_t lViaSel[2];
  int32_t lStarSel[2];
  int32_t lStarTransSel[2];
  char szAppr[2][7];         // approach name (first letter: its type) or runway text
  char szVia[2][7];
  char szStar[2][7];
  char szStarTrans[2][7];
  // Approach values the arrival procedures write, [2] by lProcAltn: the
  // airport ident followed by the approach's runway text, the lowest
  // approach altitude (ft, 0 none) and the NDB and VOR of NDB and VOR
  // approaches. The main route's localizer is szInsText below; the
  // alternate route's is szAltnLocIdent. szDepLocIdent: the localizer of the
  // main route's departure runway.
  char szApprText[2][8];
  int32_t lApprLowAlt[2];
  char szApprNdb[2][5];
  char szApprVor[2][5];
  char szAltnLocIdent[5];
  char szDepLocIdent[5];

  // descent profile (company-route load, short-term vertical predictions)
  double dDesProf1;
  uint8_t DesProfGroup1[16];
  double dDesProf2[4];
  uint8_t DesProfGroup2[16];
  double dDesProf3[3];
  int32_t lDesProfWord[3];

  // wind tables: climb lines in ascending altitude, descent lines in
  // descending altitude (a line of 0 ft is the ground), empty lines
  // {-1, -1, -1, 0} after them
  int32_t lDesAltnLine;     // descent line holding the alternate's wind, -1 none
  int32_t lCrzEditOldAlt;   // ft, altitude of the cruise level an entry edits, -1 none
  WindLevel ClbWind[5];
  int32_t lHistWindInserted;  // 1 once HISTORY WIND or ENABLE ALTN filled the climb table
  WindLevel DesWind[6];
  int32_t lTripWindMode;    // 1 while predictions use dTripWind, not each element's wind
  int32_t lLastCrzWindSpd;  // kt, wind of the last cruise element, -1 none
  int32_t lLastCrzWindDir;  // degrees, -1 none

  StepList Steps;

  // The lateral offset (LAT REV); also called lOffsetOn.
  int32_t lOffsetActive;   // 1 while an offset is defined
  double dOffsetNm;        // signed as entered, positive to the right
  uint8_t IdentsTable[544];
  MachSegment MachSeg;

  // predictions and time constraints
  int32_t lPredValid;      // 1 once predictions are computed, 0 while requested
  double dTakeOffTime;     // -1.0 none
  double dRtaTime;         // the take-off time a time constraint asks (dRtaTakeOffTime), -1.0 none
  int32_t lTimeCstrSet;    // 1 while an element carries a time constraint
  int32_t lRtaActive;      // 1 once that take-off time is fixed (lRtaTakeOffFixed)
  int32_t lRtaPair[2];
  int32_t lTimeMarkerCount;
  double dTimeMarker[4];   // -1.0 free
  // the constraint summary: the lowest climb and descent speed constraints
  // with their altitudes, and the altitude caps (type words, 0 none)
  int32_t lClbSpdCstr;
  double dClbSpdCstr, dClbSpdCstrAlt;
  int32_t lDesSpdCstr;
  double dDesSpdCstr, dDesSpdCstrAlt;
  double dClbAltCstr;      // ft
  double dDesAltCstr;      // ft
  int32_t lClbAltCstr, lDesAltCstr, lDesCstrMissed;
  double dDistDest;
  double dDistDestDouble;
  double dDestUtc;
  char szDestText[16];
  double dDistAltn;
  double dAltnUtc;         // alternate arrival time
  double dAltnRes;
  int32_t lTypeAppr[2];
  double dApprRes;
  char szInsText[5];        // the approach ILS: localizer of the main route's arrival runway
  char szResText[3][10];
  uint8_t ResGroup[2][16];

  // not saved with the state: the climb and descent speed limits (1 on; kt, ft)
  int32_t lClbSpdLimOn;
  double dClbSpdLim;
  int32_t lClbSpdLimAlt;
  int32_t lDesSpdLimOn;
  double dDesSpdLim;
  int32_t lDesSpdLimAlt;
  // the alternate route's climb speed limit applies (1); its speed and
  // altitude are dAltnOrigSpdLimit and lAltnOrigSpdLimitAlt
  int32_t lAltnOrigSpdLimitWord;
  // the pilot's speed-limit entries, [route part][0 climb, 1 descent]: 1 once
  // the speed (lSpdLimPilotSpd) or the altitude (lSpdLimPilotAlt) was entered
  int32_t lSpdLimPilotSpd[2][2];
  int32_t lSpdLimPilotAlt[2][2];

  // not saved with the state: the fuel at the alternate (t) and the
  // engine-out drift-down (flight level, NM, minutes of the day)
  double dAltnEfob;
  int32_t lDriftDownFl;
  double dDriftDownDist;
  double dDriftDownTime;

  // not saved with the state: one cruise-wind entry from its checks to its
  // commits (1: an altitude was entered; 1: a speed was entered)
  int32_t lCrzPropMode;
  int32_t lCrzSpdEntered;

  // not saved with the state: NM from the aircraft to the waypoint of the
  // RTA page, 0 on the ground or without one
  double dDistToRta;
