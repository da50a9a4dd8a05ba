// In-use tests that DATABASE asks before it deletes a pilot-stored waypoint,
// navaid or runway: is the item part of a plan, a FIX INFO or EQUI-TIME
// POINT reference, or the PROG page's reference?
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// A text field equals s (both compared within the field).
bool FieldIs(const char* field, size_t n, const char* s) {
  return s && std::strncmp(field, s, n) == 0 && (std::strlen(s) >= n || field[std::strlen(s)] == '\0');
}

bool ElementUses(const FPLN& p, const char* szIdent, const char* szIcao) {
  const int32_t n = (p.lNbL < 0) ? 0 : (p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL);
  for (int32_t i = 0; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (e && e->lType < pt::kHold && FieldIs(e->szIdent, sizeof e->szIdent, szIdent) &&
        FieldIs(e->szIcao, sizeof e->szIcao, szIcao))
      return true;
  }
  return false;
}

// The A320 in-use tests look at the plans only: it has no FIX INFO and no
// EQUI-TIME POINT references.
bool FixInfoUses(const PlannerPageValues& pg, const char* szIdent, const char* szIcao) {
  if constexpr (pt::kA320) return false;
  for (const FixInfoRef& f : pg.FixInfo)
    if (FieldIs(f.szFix, sizeof f.szFix, szIdent) && FieldIs(f.szIcao, 3, szIcao)) return true;
  return false;
}

// The two airports of the EQUI-TIME POINT, each with its ICAO code: an
// airport of another region with the same ident is not in use.
bool EtpUses(const PlannerPageValues& pg, const char* szIdent, const char* szIcao) {
  if constexpr (pt::kA320) return false;
  for (int32_t k = 0; k < 2; ++k)
    if (FieldIs(pg.Etp.szIdent[k], sizeof pg.Etp.szIdent[k], szIdent) &&
        FieldIs(pg.Etp.szAptIcao[k], sizeof pg.Etp.szAptIcao[k], szIcao))
      return true;
  return false;
}

bool ProgUses(const char* szIdent, const char* szIcao) {
  for (int32_t s = 0; s < 2; ++s)
    if (McduProgUses(BoundMcdu(s), szIdent, szIcao)) return true;
  return false;
}

bool AirportOf(const FPLN& p, const char* szApt, const char* szIcao) {
  return (FieldIs(p.szFrom, sizeof p.szFrom, szApt) && FieldIs(p.szFromIcao, sizeof p.szFromIcao, szIcao)) ||
         (FieldIs(p.szTo, sizeof p.szTo, szApt) && FieldIs(p.szToIcao, sizeof p.szToIcao, szIcao)) ||
         (FieldIs(p.szAltn, sizeof p.szAltn, szApt) && FieldIs(p.szAltnIcao, sizeof p.szAltnIcao, szIcao));
}

}  // namespace
}  // namespace planner

int32_t IsWptInFpln(const char* szIdent, const char* szIcao) {
  planner::Context& c = planner::Ctx();
  if (!c.pRec || !szIdent || !szIcao) return 0;
  const PlannerPageValues& pg = c.pRec->Fields.Pages;
  if (planner::ElementUses(c.pRec->PrimaryFPLN, szIdent, szIcao)) return 1;
  if (planner::FixInfoUses(pg, szIdent, szIcao)) return 1;
  if (planner::EtpUses(pg, szIdent, szIcao)) return 1;
  if (planner::ElementUses(c.pRec->SecondaryFPLN, szIdent, szIcao)) return 1;
  if (planner::TmpyShown() && planner::ElementUses(c.pRec->TmpyFPLN, szIdent, szIcao)) return 1;
  return planner::ProgUses(szIdent, szIcao) ? 1 : 0;
}

int32_t IsRwyInFpln(const char* szRwy, const char* szIcao) {
  planner::Context& c = planner::Ctx();
  if (!c.pRec || !szRwy || !szIcao) return 0;
  char szApt[5] = {};
  std::strncpy(szApt, szRwy, 4);
  const PlannerPageValues& pg = c.pRec->Fields.Pages;
  if (planner::AirportOf(c.pRec->PrimaryFPLN, szApt, szIcao)) return 1;
  if (planner::FixInfoUses(pg, szRwy, szIcao)) return 1;
  if (planner::EtpUses(pg, szApt, szIcao)) return 1;
  if (planner::AirportOf(c.pRec->SecondaryFPLN, szApt, szIcao)) return 1;
  if (planner::TmpyShown() && planner::AirportOf(c.pRec->TmpyFPLN, szApt, szIcao)) return 1;
  return (planner::ProgUses(szRwy, szIcao) || planner::ProgUses(szApt, szIcao)) ? 1 : 0;
}
