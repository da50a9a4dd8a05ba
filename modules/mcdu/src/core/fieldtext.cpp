// What the page engine asks as it draws and refreshes: the screen text of a
// field's value through the edition's formats, and whether a step list that
// STEP ALTS shows has gone stale.
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/formats.h"
#include "mcdu/handlers.h"

namespace mcdu {

void FormatFieldText(char* szMask, int32_t lFormat, int32_t lState, const void* pValue) {
  const McduState& s = State();
  ValueContext ctx;
  ctx.lTrueRef = TrueRef(s.links.pSteerer);
  ctx.lFmgsLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
  ctx.lTransAlt = s.Page.lTransAlt;
  FormatEditionValue(ctx, szMask, lFormat, lState, pValue);
}

namespace {
// A step of the plan's list whose waypoint has left the plan (sequenced or
// deleted while the step was not reached): what the STEP ALTS page would
// show of it is stale. The optimum step "(OPT)" has no waypoint of its own.
int32_t StaleStep(const FPLN& p) {
  const StepList& s = p.Steps;
  const int32_t count = s.lStepCount < 0 ? 0 : (s.lStepCount > 4 ? 4 : s.lStepCount);
  for (int32_t k = 0; k < count; ++k) {
    const char* id = s.Step[k].szIdent;
    if (id[0] == '\0' || std::strncmp(id, "(OPT)", sizeof s.Step[k].szIdent) == 0) continue;
    bool found = false;
    for (int32_t i = 0; i < p.lNbL && i < planner_traits::kMaxElements && !found; ++i) {
      const EleFpln* e = p.L[i];
      if (!e || e->lType == planner_traits::kDest) break;
      found = std::strncmp(e->szIdent, id, sizeof s.Step[k].szIdent) == 0;
    }
    if (!found) return 1;
  }
  return 0;
}
}  // namespace

// The page leaves its step list only when a step it would show is stale;
// any other change of the list is shown by the refresh.
int32_t StepAltsUpdated() {
  const SPlanner* pl = State().links.pPlanner;
  return pl ? StaleStep(pl->PrimaryFPLN) : 0;
}
int32_t SecStepAltsStale() {
  const SPlanner* pl = State().links.pPlanner;
  return pl ? StaleStep(pl->SecondaryFPLN) : 0;
}

}  // namespace mcdu
