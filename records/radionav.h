// SRadioNav (both editions): RADIONAV's shared record, as far as the modules of this system
// read it and call it. RADIONAV is outside the system.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/planner_datafield.h"

// Navaid classes of lType (the database's navaid classes).
enum RadNavClass : int32_t {
  RADNAV_VOR = 6, RADNAV_VOR_DME = 7, RADNAV_VORTAC = 8, RADNAV_DME = 9, RADNAV_NDB = 10,
  RADNAV_TACAN = 15
};

// One receiver of NavAid: 0, 1 VOR receivers 1, 2; 2, 3 ADF receivers 1, 2.
struct RadNavTuned {
  char szIdent[5];
  char szIcao[3];
  int32_t lValid;             // not 0 when tuned and received
  double dFreq;               // MHz (VOR, ILS) or kHz (ADF)
  // The receiver's further words start at 0, so that an entry written as
  // {ident, ICAO, valid, frequency} is complete.
  int32_t lType = 0;          // navaid class (RadNavClass)
  double dLat = 0.0, dLong = 0.0;  // minutes of arc
  double dDmeDist = 0.0;      // NM
  double dBearing = 0.0;      // degrees true, from the aircraft to the navaid
  int32_t lCrs = 0;           // selected course, whole degrees
  int32_t lCrsSet = 0;        // not 0 when a course is selected
  int32_t lIdentOk = 0;       // 1 when the ident is decoded
  int32_t lDisplay = 0;       // 1: shown as its FM side's VOR on SELECTED NAVAIDS
};

// The second ILS receiver: the same members as the first receiver's, which
// stand in SRadioNav itself.
struct RadNavIls {
  int32_t lIlsTuned;
  char szIlsIdent[5];
  char szIlsIcao[3];
  int32_t lIlsCrsValid;
  int32_t lIlsType;
  double dIlsFreq;
  double dIlsCrs;
  int32_t lIlsRecv;
  double dIlsDist, dIlsDmeDist;
};

struct RadNavDesel {
  char szIdent[5];
  char szIcao[3];
  int32_t lType = 0;               // navaid class
  double dLat = 0.0, dLong = 0.0;  // minutes of arc
};

// The descriptors RADIONAV publishes for each MCDU side, in the order of the
// RAD NAV page fields 0-12, then the two accuracies PROG shows. Their
// handlers are RADIONAV's: an accepted entry is stored and the descriptor
// marked entered.
enum RadNavFieldId : int32_t {
  RNF_VOR1_IDENT, RNF_VOR1_FREQ, RNF_VOR2_IDENT, RNF_VOR2_FREQ, RNF_VOR1_CRS, RNF_VOR2_CRS,
  RNF_ILS_IDENT, RNF_ILS_FREQ, RNF_ILS_CRS, RNF_ADF1_IDENT, RNF_ADF1_FREQ, RNF_ADF2_IDENT,
  RNF_ADF2_FREQ, RNF_REQUIRED_ACC, RNF_ESTIMATED_ACC, RNF_COUNT
};

// Navigation modes of lNavMode (POSITION MONITOR's mode lines).
enum RadNavMode : int32_t {
  RADNAV_MODE_NONE = 0, RADNAV_MODE_IRS = 1, RADNAV_MODE_VOR_DME = 2, RADNAV_MODE_DME_DME = 3,
  RADNAV_MODE_GPS = 4, RADNAV_MODE_LOC = 5, RADNAV_MODE_VOR_LOC = 6, RADNAV_MODE_DME_LOC = 7,
  RADNAV_MODE_GPS_LOC = 8, RADNAV_MODE_LAST = 8
};

struct SRadioNav {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lSide;              // MCDU side, written by the MCDU each cycle
  RadNavTuned NavAid[6];      // tuned navaids
  // ILS receiver 1. lIlsTuned: 0 none, 1 received, 3 course only, other
  // values tuned and not received.
  int32_t lIlsTuned;
  char szIlsIdent[5];
  char szIlsIcao[3];
  int32_t lIlsCrsValid;       // not 0 when dIlsCrs is valid
  int32_t lIlsType;           // navaid class; 5 ILS/DME
  double dIlsFreq;            // MHz
  int32_t lIlsRecv;           // 1: dIlsCrs is magnetic
  double dIlsDist;            // NM to the ILS station
  double dIlsDmeDist;         // NM, DME distance (ILS/DME)
  RadNavIls Ils2;             // ILS receiver 2
  int32_t lDualIls;           // not 0: receiver 2 serves the approach
  int32_t lVorCorr[2];        // per VOR receiver: not 0 when its bearing is corrected
  double dVorDev[2];          // per VOR receiver: deviation from the selected course, degrees
  int32_t lNbDeselNavaids;
  RadNavDesel DeselNavaid[6];
  double dIlsCrs;             // ILS course of receiver 1, degrees
  double dLocDev;             // localizer deviation, dots
  int32_t lLocValid;          // localizer: 0 lost, 2 capture, 3 track
  double dGsDev;              // glide-slope deviation, dots
  int32_t lGsValid;           // glide slope: 0 lost, 2 capture, 3 track
  int32_t lGpsPrimary;        // 1 GPS primary
  // What STEERER's lateral guidance reads of the ILS and the VORs.
  double dLocAngle;           // angle of the aircraft off the localizer course seen from the station, degrees
  double dIlsDecl;            // declination of the ILS station, degrees east
  double dVorDecl[2];         // declinations of the two tuned VORs, degrees east
  int32_t lVorDeclValid[2];   // 1 while the declination is valid
  // What the MCDU's navigation pages read and write.
  DataField df[2][RNF_COUNT]; // per MCDU side (RadNavFieldId)
  int32_t lAdfBfo[2];         // per ADF: 1 while its BFO prompt is offered, 0 once selected
  int32_t lNavMode;           // RadNavMode, 0..8
  int32_t lAccClass;          // navigation accuracy class: 3 or 4 high
  int32_t lAccHigh;           // not 0 while the estimated accuracy meets the required one
  double dRequiredAcc;        // NM
  double dEstimatedAcc;       // NM
  void (*RadNavInit)(int32_t lMode);
  void (*RadNavFplnChanged)();
  void (*RadNavDbChanged)();
  void (*RadNavNotify)(int32_t lWhat);
  void (*RadNavDesStart)();   // descent started (A320 edition's STEERER)
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SRadioNav, cFirst, cEnd)
