// SDatabase, A330/A340 layout: DATABASE's shared record. Per-side arrays
// ([2]) are indexed by the MCDU side written in lSide; in a field table
// [n][2], field i of side s is descriptor 2 i + s. The layout test compares
// the addresses of lFirstWord and lEndWord.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_common.h"

// How a pilot waypoint was defined (lKind, lWptClass).
enum PilotWptKind : int32_t {
  WPT_KIND_LAT_LONG = 1,
  WPT_KIND_PBD = 2,  // place/bearing/distance
  WPT_KIND_PBX = 3,  // place-bearing/place-bearing
  WPT_KIND_PD = 4,   // place/distance along the flight plan
};

struct SDatabase {
  SharedRecordHeader Header;  // address of lFirstWord, address of lEndWord
  DATABASE_HEAD_MEMBERS
  // navaid queries by ident and by frequency, slots 8 to 20
  int32_t (*SelNavIcao)(int32_t lType, const char* szIdent, const char* szIcao);  // 8
  int32_t (*SelIlsIdent)(const char* szIdent, const char* szRwy, BddIlsNavaid* pIls);  // 9
  int32_t (*SelVorIdent)(const char* szIdent, const char* szIcao, BddNavaid* pVor,
                         int32_t* plTuple);                                      // 10
  int32_t (*SelNdbIdent)(const char* szIdent, const char* szIcao, BddNdbNavaid* pNdb);  // 11
  int32_t (*ChkVorIdent)(int32_t lOp, const char* szIdent, BddNavaid* pVor,
                         int32_t* plTuple);                                      // 12
  int32_t (*CountVorFreq)(double dFreq);                                         // 13
  int32_t (*GetVorFreqList)(BddNavaidEntry* pList);                              // 14
  int32_t (*ChkIlsIdent)(int32_t lOp, const char* szIdent, BddIlsNavaid* pIls,
                         int32_t* plTuple);                                      // 15
  int32_t (*CountIlsFreq)(double dFreq);                                         // 16
  int32_t (*GetIlsFreqList)(BddIlsEntry* pList);                                 // 17
  int32_t (*ChkNdbIdent)(int32_t lOp, const char* szIdent, BddNdbNavaid* pNdb,
                         int32_t* plTuple);                                      // 18
  int32_t (*CountNdbFreq)(double dFreq);                                         // 19
  int32_t (*GetNdbFreqList)(BddNdbEntry* pList);                                 // 20
  // map-box queries, runways, departures, nearest matches and arrivals,
  // slots 21 to 66
  DATABASE_MAP_AND_PROCEDURE_SERVICES
  BddWptEntry WptEntry[2];
  int32_t lStoreWptEntry[2];
  int32_t lWptEntryMode[2];
  DataField dfWptEntry[12 * 2];
  int32_t (*NewPdWpt)(const char* szPlace, int32_t lDist, double dLat, double dLong);  // 67
  int32_t (*CmdStoredWpt)(int32_t lCmd);                                           // 68
  int32_t (*AddPilotWpt)();                                                        // 69
  int32_t lWptIdx[2];
  int32_t lWptClass[2];
  DataField dfWpt[16 * 2];
  int32_t (*CmdStoredNavaid)(int32_t lCmd);                                        // 70
  int32_t (*AddPilotNavaid)(int32_t lMode);                                        // 71
  int32_t (*RestoreNavaidIdent)();                                                 // 72
  int32_t lNavaidIdx[2];
  int32_t lNavaidClass[2];
  int32_t lNewNavaidClass[2];
  DataField dfNavaid[16 * 2];
  int32_t (*CmdStoredRwy)(int32_t lCmd);                                           // 73
  int32_t (*AddPilotRwy)(int32_t lMode);                                           // 74
  int32_t (*KeepNavaidIdent)();                                                    // 75
  int32_t lRwyIdx[2];
  DataField dfRwy[11 * 2];
  int32_t (*CmdDupNames)(int32_t lCmd);                                            // 76
  int32_t lDupFirst[2];
  int32_t lNbDup[2];
  int32_t lDupClass[2];
  DataField dfDupNames[2][5][4];
  DataField dfDeselNavaid[6];
  BddDeselNavaid DeselNavaid;
  int32_t (*GetHold)(const char* szIdent, const char* szIcao, BddHold* pHold);    // 77
  int32_t (*SelAirway)(const char* szIdent);                                       // 78
  int32_t (*GetAirwayLegs)(BddAirwayLeg* pLegs);                                   // 79
  int32_t (*CmdCoRteList)(int32_t lCmd);                                           // 80
  int32_t (*CmdStoredRte)(int32_t lCmd);                                           // 81
  int32_t (*StoreRte)(int32_t lPlan);                                              // 82
  int32_t lRteIdx[2];
  int32_t lRteNbLines[2];    // display lines of the route shown
  int32_t lRteFirstLine[2];  // first line shown
  DataField dfRte[7 * 2];
  DataField dfRteLines[2][10][4];
  int32_t (*GetClosestApts)(double dLat, double dLong, ClosestAptTable* pList);   // 83
  int32_t (*CountAltns)(const char* szIdent, const char* szIcao);                  // 84
  int32_t (*GetAltnList)(BddAltn* pList);                                          // 85
  int32_t (*GetMora)(double dLat, double dLong);                                   // 86
  DATABASE_MAP_PART_SERVICES
  int32_t lEndWord;
};
FMGS_RECORD_BOUNDS(SDatabase, lFirstWord, lEndWord)
