// SDatabase, A320 layout: DATABASE's shared record. Per-side arrays
// ([2]) are indexed by the MCDU side written in lSide; in a field table
// [n][2], field i of side s is descriptor 2 i + s. The layout test compares
// the addresses of lFirstWord and lEndWord.
//
// Against the A330/A340 layout: two more frequency services, the shorter
// waypoint entry and its ten fields, no NewPdWpt, fourteen waypoint fields,
// no GetClosestApts and no GetMora.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_common.h"

// How a pilot waypoint was defined (lKind, lWptClass), numbered from 0;
// the A320 makes no place/distance point.
enum PilotWptKind : int32_t {
  WPT_KIND_LAT_LONG = 0,
  WPT_KIND_PBD = 1,  // place/bearing/distance
  WPT_KIND_PBX = 2,  // place-bearing/place-bearing
  WPT_KIND_PD = 3,   // never made
};

struct SDatabase {
  SharedRecordHeader Header;  // address of lFirstWord, address of lEndWord
  DATABASE_HEAD_MEMBERS
  // navaid queries by ident and by frequency, slots 8 to 22
  int32_t (*SelNavIcao)(int32_t lType, const char* szIdent, const char* szIcao);
  int32_t (*SelIlsIdent)(const char* szIdent, const char* szRwy, BddIlsNavaid* pIls);
  int32_t (*SelVorIdent)(const char* szIdent, const char* szIcao, BddNavaid* pVor,
                         int32_t* plTuple);
  int32_t (*SelNdbIdent)(const char* szIdent, const char* szIcao, BddNdbNavaid* pNdb);
  int32_t (*ChkVorIdent)(int32_t lOp, const char* szIdent, BddNavaid* pVor,
                         int32_t* plTuple);
  int32_t (*CountVorFreq)(double dFreq);
  int32_t (*GetVorFreqList)(BddNavaidEntry* pList);
  int32_t (*CountVorIlsFreq)(double dFreq);
  int32_t (*GetVorIlsFreqList)(BddNavaidEntry* pList);
  int32_t (*ChkIlsIdent)(int32_t lOp, const char* szIdent, BddIlsNavaid* pIls,
                         int32_t* plTuple);
  int32_t (*CountIlsFreq)(double dFreq);
  int32_t (*GetIlsFreqList)(BddIlsEntry* pList);
  int32_t (*ChkNdbIdent)(int32_t lOp, const char* szIdent, BddNdbNavaid* pNdb,
                         int32_t* plTuple);
  int32_t (*CountNdbFreq)(double dFreq);
  int32_t (*GetNdbFreqList)(BddNdbEntry* pList);
  // map-box queries, runways, departures, nearest matches and arrivals,
  // slots 23 to 68
  DATABASE_MAP_AND_PROCEDURE_SERVICES
  BddWptEntry WptEntry[2];
  int32_t lStoreWptEntry[2];
  int32_t lWptEntryMode[2];
  DataField dfWptEntry[10 * 2];
  int32_t (*CmdStoredWpt)(int32_t lCmd);
  int32_t (*AddPilotWpt)();
  int32_t lWptIdx[2];
  int32_t lWptClass[2];
  DataField dfWpt[14 * 2];
  int32_t (*CmdStoredNavaid)(int32_t lCmd);
  int32_t (*AddPilotNavaid)(int32_t lMode);
  int32_t (*RestoreNavaidIdent)();
  int32_t lNavaidIdx[2];
  int32_t lNavaidClass[2];
  int32_t lNewNavaidClass[2];
  DataField dfNavaid[16 * 2];
  int32_t (*CmdStoredRwy)(int32_t lCmd);
  int32_t (*AddPilotRwy)(int32_t lMode);
  int32_t (*KeepNavaidIdent)();
  int32_t lRwyIdx[2];
  DataField dfRwy[11 * 2];
  int32_t (*CmdDupNames)(int32_t lCmd);
  int32_t lDupFirst[2];
  int32_t lNbDup[2];
  int32_t lDupClass[2];
  DataField dfDupNames[2][5][4];
  DataField dfDeselNavaid[6];
  BddDeselNavaid DeselNavaid;
  int32_t (*GetHold)(const char* szIdent, const char* szIcao, BddHold* pHold);
  int32_t (*SelAirway)(const char* szIdent);
  int32_t (*GetAirwayLegs)(BddAirwayLeg* pLegs);
  int32_t (*CmdCoRteList)(int32_t lCmd);
  int32_t (*CmdStoredRte)(int32_t lCmd);
  int32_t (*StoreRte)(int32_t lPlan);
  int32_t lRteIdx[2];
  int32_t lRteNbLines[2];    // display lines of the route shown
  int32_t lRteFirstLine[2];  // first line shown
  DataField dfRte[7 * 2];
  DataField dfRteLines[2][10][4];
  int32_t (*CountAltns)(const char* szIdent, const char* szIcao);
  int32_t (*GetAltnList)(BddAltn* pList);
  DATABASE_MAP_PART_SERVICES
  int32_t lEndWord;
};
FMGS_RECORD_BOUNDS(SDatabase, lFirstWord, lEndWord)
