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
#include "records/database_types.h"
#include "records/planner_datafield.h"

struct FPLN;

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
  int32_t (*SwapBdd)();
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
  int32_t (*FormatCoRteLegs)(void* pRoutes, void* pLines);
  int32_t (*GetCoRteLegs)(BddCoRteLeg* pLegs);
  int32_t lNbCoRteLegs;
  int32_t lNbCoRteRows;
  int32_t lNbCoRtes;
  // navaid queries by ident and by frequency, slots 8 to 22
  int32_t (*SelNavIcao)(int32_t lType, const char* szIdent, const char* szIcao);
  int32_t (*SelIlsIdent)(const char* szIdent, const char* szRwy, BddIlsNavaid* pIls);
  int32_t (*SelVorIdent)(const char* szIdent, const char* szIcao, BddNavaid* pVor,
                         int32_t* plTuple);
  int32_t (*SelNdbIdent)(const char* szIdent, const char* szIcao, BddNdbNavaid* pNdb);
  int32_t (*ChkVorIdent)(int32_t lOp, const char* szIdent, BddNavaid* pVor,
                         int32_t* plTuple);
  int32_t (*CountVorFreq)(double dFreq);
  int32_t (*GetVorFreqList)(BddFreqEntry* pList);
  int32_t (*CountVorIlsFreq)(double dFreq);
  int32_t (*GetVorIlsFreqList)(BddFreqEntry* pList);
  int32_t (*ChkIlsIdent)(int32_t lOp, const char* szIdent, BddIlsNavaid* pIls,
                         int32_t* plTuple);
  int32_t (*CountIlsFreq)(double dFreq);
  int32_t (*GetIlsFreqList)(BddFreqEntry* pList);
  int32_t (*ChkNdbIdent)(int32_t lOp, const char* szIdent, BddNdbNavaid* pNdb,
                         int32_t* plTuple);
  int32_t (*CountNdbFreq)(double dFreq);
  int32_t (*GetNdbFreqList)(BddFreqEntry* pList);
  // map-box queries, slots 23 to 32
  int32_t (*CountVorInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
  int32_t (*GetVorInBox)(BddNavaidEntry* pList);
  int32_t (*CountVorIlsInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
  int32_t (*GetVorIlsInBox)(BddNavaidEntry* pList);
  int32_t (*CountNdbInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
  int32_t (*GetNdbInBox)(BddNdbEntry* pList);
  int32_t (*CountAptInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
  int32_t (*GetAptInBox)(BddMapPoint* pList);
  int32_t (*CountWptInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);
  int32_t (*GetWptInBox)(BddMapPoint* pList);
  // runways, slots 33 and 34
  int32_t (*CountRwys)(const char* szApt, const char* szIcao);
  int32_t (*GetRwyList)(BddRunway* pList);
  // departures, slots 35 to 46 (slot arrays: SIDs 7 bytes, transitions 10 bytes)
  int32_t (*CountSids)(const char* szApt, const char* szIcao);
  int32_t (*GetSidList)(char* pSlots);
  int32_t (*CountRwySids)(const char* szApt, const char* szIcao, const char* szRwy);
  int32_t (*GetRwySidList)(char* pSlots);
  int32_t (*CountSidTrans)(const char* szApt, const char* szIcao, const char* szSid);
  int32_t (*GetSidTransList)(char* pSlots);
  int32_t (*CountSidLegs)(const char* szApt, const char* szIcao, const char* szSid,
                          const char* szRwy);
  int32_t (*GetSidLegs)(BddProcLeg* pLegs);
  int32_t (*CountEosidLegs)(const char* szApt, const char* szIcao, const char* szRwy);
  int32_t (*GetEosidLegs)(BddProcLeg* pLegs);
  int32_t (*CountSidTransLegs)(const char* szApt, const char* szIcao, const char* szSid,
                               const char* szTrans);
  int32_t (*GetSidTransLegs)(BddProcLeg* pLegs);
  // nearest matches, slots 47 to 50
  int32_t (*GetNavaidNear)(const char* szIdent, const char* szIcao, double dLat, double dLong,
                           BddNavaidPos* pPos);
  int32_t (*GetWptNear)(const char* szIdent, const char* szIcao, const char* szRegion,
                        double dLat, double dLong, BddMapPoint* pPoint);
  int32_t (*GetAptNear)(const char* szIdent, const char* szIcao, double dLat, double dLong,
                        BddAirport* pApt);
  int32_t (*GetRwy)(const char* szApt, const char* szIcao, const char* szRwy, BddRunway* pRwy);
  // arrivals, slots 51 to 68 (slot arrays: approaches 20, VIAs 12, STARs 9,
  // transitions 10 bytes)
  int32_t (*CountApprs)(const char* szApt, const char* szIcao);
  int32_t (*GetApprList)(char* pSlots);
  int32_t (*CountRwyStars)(const char* szApt, const char* szIcao, const char* szAppr);
  int32_t (*GetRwyStarList)(char* pSlots);
  int32_t (*CountStars)(const char* szApt, const char* szIcao);
  int32_t (*GetStarList)(char* pSlots);
  int32_t (*CountApprVias)(const char* szApt, const char* szIcao, const char* szAppr);
  int32_t (*GetApprViaList)(char* pSlots);
  int32_t (*CountStarTrans)(const char* szApt, const char* szIcao, const char* szStar);
  int32_t (*GetStarTransList)(char* pSlots);
  int32_t (*CountApprLegs)(const char* szApt, const char* szIcao, const char* szAppr);
  int32_t (*GetApprLegs)(BddProcLeg* pLegs);
  int32_t (*CountViaLegs)(const char* szApt, const char* szIcao, const char* szAppr,
                          const char* szVia);
  int32_t (*GetViaLegs)(BddProcLeg* pLegs);
  int32_t (*CountStarLegs)(const char* szApt, const char* szIcao, const char* szStar);
  int32_t (*GetStarLegs)(BddProcLeg* pLegs);
  int32_t (*CountStarTransLegs)(const char* szApt, const char* szIcao, const char* szStar,
                                const char* szTrans);
  int32_t (*GetStarTransLegs)(BddProcLeg* pLegs);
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
  int32_t lRteWord1[2];
  int32_t lRteWord2[2];
  DataField dfRte[7 * 2];
  DataField dfRteLines[2][10][4];
  int32_t (*CountAltns)(const char* szIdent, const char* szIcao);
  int32_t (*GetAltnList)(BddAltn* pList);
  int32_t lEndWord;
};
FMGS_RECORD_BOUNDS(SDatabase, lFirstWord, lEndWord)
