// The DATABASE and PLANNER states of a lesson plan through the A320
// libraries' own restores, and the checks of what they hold.
#include <cstring>
#include <string>

#include "database/core.h"
#include "drillscan/run.h"
#include "planner/core.h"
#include "planner/statefile.h"

namespace drillscan {
namespace {

// N comes from the array itself, so a field filled to its last character, with no closing zero, is
// read to its end and no further.
template <size_t N>
std::string T(const char (&s)[N]) {
  return std::string(s, strnlen(s, N));
}

// A null slot is skipped. The 0 passed as hold kind is one that CheckPlanElement looks up, so a
// hold here does reach CheckHold.
void CheckElement(ElementChecker& c, const EleFpln* e, const char* element, const char* location) {
  if (!e) return;
  // The A320 element keeps no hold kind: a hold is checked with the
  // element's own ICAO code.
  c.CheckPlanElement(e->lType, T(e->szIdent), T(e->szIcao), 0, T(e->szIcao), element, location);
}

// `loc` only names the plan in the rows. The answers of the checks are dropped here, since each
// check adds its own row and count to `c`.
void CheckFlightPlan(ElementChecker& c, const FPLN& p, const char* loc) {
  const std::string from = T(p.szFrom), fromIcao = T(p.szFromIcao);
  const std::string to = T(p.szTo), toIcao = T(p.szToIcao);
  const std::string altn = T(p.szAltn), altnIcao = T(p.szAltnIcao);
  c.CheckAirport(from, fromIcao, "From city", loc);
  c.CheckAirport(to, toIcao, "To city", loc);
  c.CheckAirport(altn, altnIcao, "Alternate dest", loc);
  c.CheckCompanyRoute(T(p.szCoRte), fromIcao, "Company route", loc);
  // The alternate route flies from the destination to the alternate.
  c.CheckCompanyRoute(T(p.szAltnCoRte), toIcao, "Alternate route", loc);

  // Pass 0 departs from the origin, pass 1 from the destination towards the alternate, so `to` is
  // the departure airport there. A runway is searched under one name with its airport: "LFBO" and
  // "14R" become "LFBO14R".
  for (int32_t j = 0; j < 2; ++j) {
    const std::string pre = j == 0 ? "Active departure " : "Alternate departure ";
    const std::string& apt = j == 0 ? from : to;
    const std::string& icao = j == 0 ? fromIcao : toIcao;
    if (p.lRwySel[j] != 0) c.CheckRunway(apt + T(p.szDepRwy[j]), pre + "runway ", loc);
    const std::string sid = T(p.szSid[j]);
    c.CheckProcedure(sid, apt, icao, 8, pre + "SID", loc);
    c.CheckProcedure(T(p.szEosid[j]), apt, icao, 1, pre + "EO-SID", loc);
    c.CheckTransition(sid, T(p.szSidTrans[j]), apt, icao, 7, pre + "trans", loc);
  }
  for (int32_t j = 0; j < 2; ++j) {
    const std::string pre = j == 0 ? "Active " : "Altn ";
    const std::string& apt = j == 0 ? to : altn;
    const std::string& icao = j == 0 ? toIcao : altnIcao;
    c.CheckIls(j == 0 ? T(p.szInsText) : T(p.szAltnLocIdent), icao, pre + "arrival ILS", loc);
    c.CheckNdb(T(p.szApprNdb[j]), icao, pre + "arrival NDB", loc);
    c.CheckVor(T(p.szApprVor[j]), icao, pre + "arrival VOR", loc);
    const std::string star = T(p.szStar[j]), appr = T(p.szAppr[j]);
    c.CheckTransition(star, T(p.szStarTrans[j]), apt, icao, 9, pre + "arrival trans", loc);
    c.CheckTransition(appr, T(p.szVia[j]), apt, icao, 11, pre + "arrival via", loc);
    c.CheckProcedure(star, apt, icao, 10, pre + "star", loc);
    struct Kind {
      int32_t type;
      const char* text;
    } kinds[] = {{3, "approach LOC"}, {2, "approach ILS"}, {12, "approach VOR"},
                 {5, "approach RNV"}, {4, "approach NDB"}};
    // The value counts from 1 and the table from 0: 2 takes kinds[1], searched as procedure type 2
    // and reported as "approach ILS". Outside 1 to 5 no approach is checked.
    const int32_t k = p.lTypeAppr[j];
    if (k >= 1 && k <= 5)
      c.CheckProcedure(appr, apt, icao, kinds[k - 1].type, pre + kinds[k - 1].text, loc);
  }
  struct Rwy {
    const std::string& apt;
    const char* runway;
    const char* ils;
  } rwys[4] = {{from, "Departure active Rwy", "From runway ILS"},
               {to, "Dest Active Rwy", "To runway ILS"},
               {to, "Altn Departure runway", "Alternate To runway ILS"},
               {altn, "Alternate dest runway", "Alternate From runway ILS"}};
  for (int32_t r = 0; r < 4; ++r) {
    const BddRunway& w = p.ProcRwy[r];
    const std::string id = T(w.szRwy);
    // Tested before the airport is put in front: "LFBO" plus an empty runway would no longer look
    // empty to CheckRunway and would be searched. The slot's ILS is passed over too.
    if (id.empty()) continue;
    c.CheckRunway(rwys[r].apt + id, rwys[r].runway, loc);
    c.CheckIls(T(w.szLocIdent), T(w.szIcao), rwys[r].ils, loc);
  }
  // The count comes from the restored record and is held within the array: -1 gives 0, and a count
  // above kListSlots stops at kListSlots.
  const int32_t n = std::min<int32_t>(std::max(p.lNbL, 0), planner_traits::kListSlots);
  for (int32_t i = 0; i < n; ++i) CheckElement(c, p.L[i], "Waypoint", loc);
  for (const EosList& eos : p.EOS) {
    const int32_t m = std::min<int32_t>(std::max(eos.lNbL, 0), planner_traits::kEosSlots);
    for (int32_t i = 0; i < m; ++i) CheckElement(c, eos.L[i], "EOS element", loc);
  }
  c.CheckIls(T(p.szDepLocIdent), fromIcao, "Departure ILS", loc);
}

}  // namespace

// Both libraries get the same two records. Only the pointers are stored, so host and compute must
// outlive the checks made after this call.
void A320States::Bind(HostRecord* host, SCompute* compute) {
  database::Ctx().host = host;
  database::Ctx().compute = compute;
  planner::Ctx().pHost = host;
  planner::Ctx().pCompute = compute;
  // No aircraft model here: a restore works no PERF speeds out of it (a
  // pointer left by an earlier binding in this process is gone by now).
  planner::Ctx().pModelAv = nullptr;
}

// CheckDatabase walks this same table, so entries left from one plan could otherwise be reported
// for the next.
void A320States::Reset() {
  for (database::PilotWpt& w : database::Wpts().Pilot) w = database::PilotWpt{};
}

// Answers 1 when the state file is not restored, and then checks nothing. Elements that are not
// found leave the answer at 0; they show in the checker's notFound.
int32_t A320States::CheckDatabase(ElementChecker& c) {
  if (database::RestoreOnlyFile("MEMO15.BIN") != 0) return 1;
  for (const database::PilotWpt& w : database::Wpts().Pilot) {
    if (w.lKind == WPT_KIND_PBD) {
      c.CheckUserElement(T(w.szPbdPlace));
    } else if (w.lKind == WPT_KIND_PBX) {
      c.CheckUserElement(T(w.szPbxPlace1));
      c.CheckUserElement(T(w.szPbxPlace2));
    }
  }
  return 0;
}

// The record is read only after a successful restore, so a failed one adds no rows from an earlier
// plan.
int32_t A320States::CheckPlanner(ElementChecker& c) {
  if (planner::RestoreStateFile("MEMO18.BIN") != 0) return 1;
  const SPlanner& r = planner::Record();
  // The route-list title's airports with their ICAO codes.
  const CoRteList& cr = r.Fields.Pages.CoRte;
  c.CheckAirport(T(cr.szFrom), T(cr.szFromIcao), "From airport", "From airport");
  c.CheckAirport(T(cr.szTo), T(cr.szToIcao), "To airport", "To airport");
  CheckFlightPlan(c, r.PrimaryFPLN, "Primary FPLN");
  CheckFlightPlan(c, r.SecondaryFPLN, "Secondary FPLN");
  CheckFlightPlan(c, r.TmpyFPLN, "Temporary FPLN");
  return 0;
}

}  // namespace drillscan
