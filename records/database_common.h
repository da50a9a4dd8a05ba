// Members that both editions' DATABASE records declare in the same order.
#pragma once
#include <cstdint>

#include "records/database_types.h"
#include "records/planner_datafield.h"

// Splices one run of data words, field descriptors and service pointers into both editions'
// SDatabase, so a member added, removed or moved inside a macro shifts everything after it in both
// layouts, and all code using the record must be rebuilt together. Most list queries work in
// pairs: the Count call takes the search keys, and the matching Get call takes only an output
// pointer, so the Count must come first. A plain Get receives no capacity, so the caller must
// provide room for the counted entries, while the Part services bound the copy with lCount. FPLN
// is only pointed to here, so a forward declaration is enough.
struct FPLN;

// From lFirstWord to the company-route counts: the sides' words, the
// database identification and slots 0 to 7.
#define DATABASE_HEAD_MEMBERS \
  int32_t lFirstWord;                                                                     \
  int32_t lIdentFound[2];                                                                 \
  int32_t lNavaidHasDme[2];                                                               \
  int32_t lNewEltComplete[2];                                                             \
  int32_t lIlsRwyIdx[2];                                                                  \
  int32_t lSide;              /* MCDU side of the next call */                            \
  int32_t (*SwapBdd)();       /* slot 0 */                                                \
  int32_t lPilotData;                                                                     \
  DataField dfActiveDate, dfActiveRef, dfSecondDate, dfSecondRef;                         \
  int32_t lNbStoredRtes, lNbStoredRwys, lNbStoredWpts, lNbStoredNavaids;                  \
  DataField dfNbStoredRtes, dfNbStoredRwys, dfNbStoredWpts, dfNbStoredNavaids;            \
  /* company routes and airports, slots 1 to 7 */                                         \
  int32_t (*SelCoRteLegs)(const char* szRoute);                                           \
  int32_t (*SelCoRteFromTo)(const char* szFrom, const char* szFromIcao, const char* szTo, \
                            const char* szToIcao, BddAirport* pOrigin);                   \
  int32_t (*SelAirport)(const char* szIdent, const char* szIcao, BddAirport* pApt);       \
  int32_t (*BuildCoRteFpln)(const char* szRoute, FPLN* pPlan);                            \
  int32_t (*GetCoRteEnds)(char* szFrom, char* szTo, char* szToIcao);                      \
  int32_t (*FormatCoRteLegs)(BddCoRteEntry* pRoutes, BddCoRteTexts* pLines);              \
  int32_t (*GetCoRteLegs)(BddCoRteLeg* pLegs);                                            \
  int32_t lNbCoRteLegs;                                                                   \
  int32_t lNbCoRteRows;                                                                   \
  int32_t lNbCoRtes;

// The 46 map-box, runway, departure, nearest-match and arrival services
// (slots 21 to 66 of the A330/A340 record, 23 to 68 of the A320 one).
#define DATABASE_MAP_AND_PROCEDURE_SERVICES \
  /* map-box queries */                                                                          \
  int32_t (*CountVorInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);    \
  int32_t (*GetVorInBox)(BddNavaidEntry* pList);                                                 \
  int32_t (*CountVorIlsInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax); \
  int32_t (*GetVorIlsInBox)(BddNavaidEntry* pList);                                              \
  int32_t (*CountNdbInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);    \
  int32_t (*GetNdbInBox)(BddNdbEntry* pList);                                                    \
  int32_t (*CountAptInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);    \
  int32_t (*GetAptInBox)(BddMapPoint* pList);                                                    \
  int32_t (*CountWptInBox)(double dLatMin, double dLatMax, double dLongMin, double dLongMax);    \
  int32_t (*GetWptInBox)(BddMapPoint* pList);                                                    \
  /* runways */                                                                                  \
  int32_t (*CountRwys)(const char* szApt, const char* szIcao);                                   \
  int32_t (*GetRwyList)(BddRunway* pList);                                                       \
  /* departures (slot arrays: SIDs 7 bytes, transitions 10 bytes) */                             \
  int32_t (*CountSids)(const char* szApt, const char* szIcao);                                   \
  int32_t (*GetSidList)(char* pSlots);                                                           \
  int32_t (*CountRwySids)(const char* szApt, const char* szIcao, const char* szRwy);             \
  int32_t (*GetRwySidList)(char* pSlots);                                                        \
  int32_t (*CountSidTrans)(const char* szApt, const char* szIcao, const char* szSid);            \
  int32_t (*GetSidTransList)(char* pSlots);                                                      \
  int32_t (*CountSidLegs)(const char* szApt, const char* szIcao, const char* szSid,              \
                          const char* szRwy);                                                    \
  int32_t (*GetSidLegs)(BddProcLeg* pLegs);                                                      \
  int32_t (*CountEosidLegs)(const char* szApt, const char* szIcao, const char* szRwy);           \
  int32_t (*GetEosidLegs)(BddProcLeg* pLegs);                                                    \
  int32_t (*CountSidTransLegs)(const char* szApt, const char* szIcao, const char* szSid,         \
                               const char* szTrans);                                             \
  int32_t (*GetSidTransLegs)(BddProcLeg* pLegs);                                                 \
  /* nearest matches */                                                                          \
  int32_t (*GetNavaidNear)(const char* szIdent, const char* szIcao, double dLat, double dLong,   \
                           BddNavaidPos* pPos);                                                  \
  int32_t (*GetWptNear)(const char* szIdent, const char* szIcao, const char* szRegion,           \
                        double dLat, double dLong, BddMapPoint* pPoint);                         \
  int32_t (*GetAptNear)(const char* szIdent, const char* szIcao, double dLat, double dLong,      \
                        BddAirport* pApt);                                                       \
  int32_t (*GetRwy)(const char* szApt, const char* szIcao, const char* szRwy, BddRunway* pRwy);  \
  /* arrivals (slot arrays: approaches 20, VIAs 12, STARs 9, */                                  \
  /* transitions 10 bytes) */                                                                    \
  int32_t (*CountApprs)(const char* szApt, const char* szIcao);                                  \
  int32_t (*GetApprList)(char* pSlots);                                                          \
  int32_t (*CountRwyStars)(const char* szApt, const char* szIcao, const char* szAppr);           \
  int32_t (*GetRwyStarList)(char* pSlots);                                                       \
  int32_t (*CountStars)(const char* szApt, const char* szIcao);                                  \
  int32_t (*GetStarList)(char* pSlots);                                                          \
  int32_t (*CountApprVias)(const char* szApt, const char* szIcao, const char* szAppr);           \
  int32_t (*GetApprViaList)(char* pSlots);                                                       \
  int32_t (*CountStarTrans)(const char* szApt, const char* szIcao, const char* szStar);          \
  int32_t (*GetStarTransList)(char* pSlots);                                                     \
  int32_t (*CountApprLegs)(const char* szApt, const char* szIcao, const char* szAppr);           \
  int32_t (*GetApprLegs)(BddProcLeg* pLegs);                                                     \
  int32_t (*CountViaLegs)(const char* szApt, const char* szIcao, const char* szAppr,             \
                          const char* szVia);                                                    \
  int32_t (*GetViaLegs)(BddProcLeg* pLegs);                                                      \
  int32_t (*CountStarLegs)(const char* szApt, const char* szIcao, const char* szStar);           \
  int32_t (*GetStarLegs)(BddProcLeg* pLegs);                                                     \
  int32_t (*CountStarTransLegs)(const char* szApt, const char* szIcao, const char* szStar,       \
                                const char* szTrans);                                            \
  int32_t (*GetStarTransLegs)(BddProcLeg* pLegs);

// Services of our own after the documented ones, beside the map-box pairs:
// entries lFirst to lFirst + lCount - 1 of the list the matching Get service
// fills, written from pList[0], so that the ND reads only the entries it
// keeps. Each answers the number of entries written (0 past the end of the
// list, or when its count made none).
#define DATABASE_MAP_PART_SERVICES                                                          \
  int32_t (*GetVorIlsInBoxPart)(BddNavaidEntry* pList, int32_t lFirst, int32_t lCount);     \
  int32_t (*GetNdbInBoxPart)(BddNdbEntry* pList, int32_t lFirst, int32_t lCount);           \
  int32_t (*GetAptInBoxPart)(BddMapPoint* pList, int32_t lFirst, int32_t lCount);           \
  int32_t (*GetWptInBoxPart)(BddMapPoint* pList, int32_t lFirst, int32_t lCount);
