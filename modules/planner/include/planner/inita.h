// The INIT A, company-route and alternate handlers written once over a plan
// context (planner/fields.h), for the primary's names and the secondary
// twins to bind, and the airport-entry protocol the airport fields share.
//
//   int32_t OnSecInitAFltNbr(int32_t lOp, void* pValue) {
//     planner::PlanContext ctx = planner::SecondaryContext();
//     return planner::InitAFltNbr(ctx, lOp, pValue);
//   }
#pragma once
#include <cstddef>
#include <cstdint>

#include "planner/fields.h"

namespace planner {

// ---- airports ----

// Answers of LookUpAirport.
inline constexpr int32_t kAptOne = 0;
inline constexpr int32_t kAptSeveral = 10;   // DATABASE holds the list for DUPLICATE NAMES
inline constexpr int32_t kAptNone = 1020;
// An elevation the database does not give.
inline constexpr int32_t kElevNone = -100000;

// DATABASE's SelAirport (an empty ident takes the airport chosen on
// DUPLICATE NAMES): kAptOne with `apt` filled, kAptSeveral or kAptNone.
// Without an ICAO code several airports put DATABASE's DUPLICATE NAMES list
// in place: give the code whenever it is known.
int32_t LookUpAirport(const char* szIdent, BddAirport& apt);
int32_t LookUpAirport(const char* szIdent, const char* szIcao, BddAirport& apt);

// How one airport field differs in the shared protocol.
struct AirportRules {
  int32_t lBadLength;        // answer to an ident of another length than 4
  bool bUnknownLooksAgain;   // FIELD_OP_UNKNOWN looks the ident up once more
};
// Check, duplicate, select, unknown and resume of an airport ident; the
// pending ICAO code and lAptChecked carry the result to the commit.
int32_t AirportProtocol(PlanContext& ctx, int32_t lOp, const char* szIdent, char (&pending)[4],
                        const AirportRules& rules);
// The ICAO code a commit stores: the pending one, else a new look-up; the
// pending code is used up.
void CommittedIcao(const char* szIdent, char (&pending)[4], char* szIcao, size_t n);

// ---- cruise level ----

// COMPUTE's ISA temperature (whole degrees C) at a level with the tropopause.
int32_t IsaTemp(int32_t lFl, int32_t lTropo);
// "CRZ FL ABOVE MAX FL" queued for a level above REC MAX, else removed.
void CrzFlAboveMax(int32_t lFl);

// ---- INIT A ----

int32_t InitAFrom(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitATo(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitAFltNbr(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitALat(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitALong(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitACostIndex(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitACrzFl(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitACrzTemp(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitATropo(PlanContext& ctx, int32_t lOp, void* pValue);
// The default alternate of a new destination (LoadCoRte), or "NONE".
void NewDestAlternate(PlanContext& ctx);

// ---- company routes and alternates ----

// Kinds of FindCoRtes.
enum FindKind : int32_t {
  kFindFromTo = 0,        // FROM/TO pair, origin data into route part 0
  kFindDestAltn = 1,      // destination/ALTN pair, origin data into route part 1
  kFindFromToShow = 2,    // as 0, the list on CO RTE
  kFindDestAltnShow = 3,  // as 1, the list on ALTN CO RTE
  kFindDestOther = 4,     // destination/OTHER ALTN pair
};
int32_t FindCoRtesFor(PlanContext& ctx, int32_t lKind);
int32_t SelCoRteFor(PlanContext& ctx, int32_t lAction);
int32_t LoadCoRteFor(PlanContext& ctx);
void AltnListFor(PlanContext& ctx, int32_t lAction, int32_t lIndex);

int32_t InitACoRte(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitAAltnCoRte(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitAAltn(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t AltnIdent(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t AltnDist(PlanContext& ctx, int32_t lOp, void* pValue);

}  // namespace planner
