// SDatabase, A320 layout: DATABASE's shared record. Per-side arrays
// ([2]) are indexed by the MCDU side written in lSide; in a field table
// [n][2], field i of side s is descriptor 2 i + s. The layout test compares
// the addresses of lFirstWord and lEndWord.
//
// Against the A330/A340 layout: two more frequency services, the shorter
// waypoint entry and its ten fields, no NewPdWpt, fourteen waypoint fields,
// no GetClosestApts and no GetMora.
//
// Services whose arguments this header does not fix yet are declared with
// BddSlot; DATABASE gives each its typed form from the query it serves.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/database_types.h"
#include "records/planner_datafield.h"

struct FPLN;
using BddSlot = void (*)();

struct BddDeselNavaid {
  char szIdent[5];
  char szIcao[3];
  double dLat, dLong;
  int32_t lClass;
  int32_t lField;      // line 0..5 where it was entered
};

struct SDatabase {
  SharedRecordHeader Header;  // address of lFirstWord, address of lEndWord
  int32_t lFirstWord;
  int32_t lIdentFound[2];
  int32_t lNavaidHasDme[2];
  int32_t lNewEltComplete[2];
  int32_t lIlsRwyIdx[2];
  int32_t lSide;              // MCDU side of the next call
  void (*SwapBdd)();          // 0
  int32_t lPilotData;
  DataField dfActiveDate, dfActiveRef, dfSecondDate, dfSecondRef;
  int32_t lNbStoredRtes, lNbStoredRwys, lNbStoredWpts, lNbStoredNavaids;
  DataField dfNbStoredRtes, dfNbStoredRwys, dfNbStoredWpts, dfNbStoredNavaids;
  // company routes and airports, slots 1 to 7
  int32_t (*SelCoRteLegs)(const char* szRoute);
  int32_t (*SelCoRteFromTo)(const char* szFrom, const char* szFromIcao, const char* szTo,
                            const char* szToIcao, BddAirport* pOrigin);
  int32_t (*SelAirport)(const char* szIdent, const char* szIcao, BddAirport* pApt);
  int32_t (*BuildCoRteFpln)(const char* szRoute, FPLN* pPlan);
  int32_t (*GetCoRteEnds)(char* szFrom, char* szTo, char* szToIcao);
  BddSlot FormatCoRteLegs;
  int32_t (*GetCoRteLegs)(BddCoRteLeg* pLegs);
  int32_t lNbCoRteLegs;
  int32_t lNbCoRteRows;
  int32_t lNbCoRtes;
  // navaid, runway, procedure and box queries, slots 8 to 66
  int32_t (*SelNavIcao)(int32_t lType, const char* szIdent, const char* szIcao);  // 8
  BddSlot SelIlsIdent, SelVorIdent, SelNdbIdent, ChkVorIdent;                        // 9-12
  BddSlot CountVorFreq, GetVorFreqList, CountVorIlsFreq, GetVorIlsFreqList;          // 13-16
  BddSlot ChkIlsIdent, CountIlsFreq, GetIlsFreqList;
  BddSlot ChkNdbIdent, CountNdbFreq, GetNdbFreqList;                                 // 18-20
  BddSlot CountVorInBox, GetVorInBox, CountVorIlsInBox, GetVorIlsInBox, CountNdbInBox,
      GetNdbInBox, CountAptInBox, GetAptInBox, CountWptInBox, GetWptInBox;           // 21-30
  BddSlot CountRwys, GetRwyList;                                                     // 31-32
  BddSlot CountSids, GetSidList, CountRwySids, GetRwySidList, CountSidTrans, GetSidTransList,
      CountSidLegs, GetSidLegs, CountEosidLegs, GetEosidLegs, CountSidTransLegs,
      GetSidTransLegs;                                                               // 33-44
  BddSlot GetNavaidNear, GetWptNear, GetAptNear, GetRwy;                             // 45-48
  BddSlot CountApprs, GetApprList, CountRwyStars, GetRwyStarList, CountStars, GetStarList,
      CountApprVias, GetApprViaList, CountStarTrans, GetStarTransList, CountApprLegs,
      GetApprLegs, CountViaLegs, GetViaLegs, CountStarLegs, GetStarLegs, CountStarTransLegs,
      GetStarTransLegs;                                                              // 49-66
  BddWptEntry WptEntry[2];
  int32_t lStoreWptEntry[2];
  int32_t lWptEntryMode[2];
  DataField dfWptEntry[10 * 2];
  int32_t (*CmdStoredWpt)(int32_t lCmd);                                           // 68
  int32_t (*AddPilotWpt)(int32_t lMode);                                           // 69
  int32_t lWptIdx[2];
  int32_t lWptClass[2];
  DataField dfWpt[14 * 2];
  int32_t (*CmdStoredNavaid)(int32_t lCmd);                                        // 70
  int32_t (*AddPilotNavaid)(int32_t lMode);                                        // 71
  void (*RestoreNavaidIdent)();                                                    // 72
  int32_t lNavaidIdx[2];
  int32_t lNavaidClass[2];
  int32_t lNewNavaidClass[2];
  DataField dfNavaid[16 * 2];
  int32_t (*CmdStoredRwy)(int32_t lCmd);                                           // 73
  int32_t (*AddPilotRwy)(int32_t lMode);                                           // 74
  void (*KeepNavaidIdent)();                                                       // 75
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
  int32_t lRteWord1[2];
  int32_t lRteWord2[2];
  DataField dfRte[7 * 2];
  DataField dfRteLines[2][10][4];
  int32_t (*CountAltns)(const char* szIdent, const char* szIcao);
  int32_t (*GetAltnList)(BddAltn* pList);
  int32_t lEndWord;
};
FMGS_RECORD_BOUNDS(SDatabase, lFirstWord, lEndWord)
