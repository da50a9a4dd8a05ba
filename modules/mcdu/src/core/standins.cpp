// Stand-ins for what later parts of the MCDU supply: the page catalogue, the
// value formats, the line-select dispatcher and the page behaviours. A page
// handler or refresh keeps its page (enter -1, check -1, procedure -1) or
// refuses (LSK and CLR 1014); a search finds nothing. When a part lands, its
// names leave this file: a name defined twice fails the link.
#include <cstdio>
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#if __has_include("mcdu/formats.h")
#include "mcdu/formats.h"
#define MCDU_FORMATS_LINKED 1
#endif

namespace mcdu {

// Value formats: FormatFieldValue once its library is built beside this
// one (CMakeLists.txt links it when its source is there). Until then the
// display kinds that replace the value by the mask's form, texts (formats 3,
// 10, 27) poured into the '#' of the mask and integers (formats 1, 2)
// right-aligned over them; any other value leaves the mask as it is.
void FormatFieldText(char* szMask, int32_t lFormat, int32_t lState, const void* pValue) {
#ifdef MCDU_FORMATS_LINKED
  const McduState& s = State();
  ValueContext ctx;
  ctx.lTrueRef = TrueRef(s.links.pSteerer);
  ctx.lFmgsLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
  ctx.lTransAlt = s.Page.lTransAlt;
  FormatEditionValue(ctx, szMask, lFormat, lState, pValue);
#else
  const size_t n = std::strlen(szMask);
  auto placeholder = [](char c) { return c == '#' || c == '@' || c == '$' || c == '\xA3'; };
  switch (lState) {
    case FIELD_EMPTY: szMask[0] = '\0'; return;
    case FIELD_BLANK: std::memset(szMask, ' ', n); return;
    case FIELD_BOXES:
      for (size_t k = 0; k < n; ++k)
        if (placeholder(szMask[k])) szMask[k] = MCDU_GLYPH_BOX;
      return;
    case FIELD_DASHES_FIXED: case FIELD_DASHES: case FIELD_DASHES_SMALL:
      for (size_t k = 0; k < n; ++k)
        if (placeholder(szMask[k])) szMask[k] = '-';
      return;
    case FIELD_BRACKETS: case FIELD_BRACKETS_STAR: case FIELD_STAR_BRACKETS: return;
    default: break;
  }
  if (!pValue) return;
  if (lFormat == 3 || lFormat == 10 || lFormat == 27) {
    const char* t = static_cast<const char*>(pValue);
    for (size_t k = 0; k < n; ++k)
      if (szMask[k] == '#') szMask[k] = *t ? *t++ : ' ';
  } else if (lFormat == 1 || lFormat == 2) {
    char num[16];
    const int32_t v = *static_cast<const int32_t*>(pValue);
    std::snprintf(num, sizeof num, lFormat == 2 && v >= 0 ? "+%d" : "%d", v);
    int32_t d = static_cast<int32_t>(std::strlen(num));
    for (size_t k = n; k-- > 0;)
      if (szMask[k] == '#' || szMask[k] == '@') szMask[k] = d > 0 ? num[--d] : (szMask[k] == '@' ? '0' : ' ');
  }
#endif
}

// Page behaviours.
int32_t StandinEnter(int32_t) { return -1; }
int32_t StandinLsk(int32_t) { return kResEntryRefused; }
int32_t StandinClr(int32_t) { return kResEntryRefused; }
int32_t StandinCheck(int32_t) { return -1; }
#ifndef FMGS_EDITION_A320
// The A320 catalogue binds every callback slot its keys and fields reach:
// no placeholder procedure in that build.
int32_t StandinProc(int32_t) { return -1; }
#endif

#define MCDU_STANDIN_HANDLERS(S) \
  /* end of list */

#define MCDU_STANDIN_HANDLER(name) \
  int32_t name(int32_t) { return -1; }
MCDU_STANDIN_HANDLERS(MCDU_STANDIN_HANDLER)
#undef MCDU_STANDIN_HANDLER

// The page handlers and procedures the catalogue binds: enter -1 (stay),
// leave nothing (0), LSK and CLR 1014 (refused), check -1 (accept),
// procedure -1 (stay).
#define MCDU_STANDIN_ENTERS(S) \
  /* end of list */

#ifdef FMGS_EDITION_A320
#define MCDU_STANDIN_LEAVES(S) \
  /* end of list */
#else
#define MCDU_STANDIN_LEAVES(S) \
  /* end of list */
#endif

#ifdef FMGS_EDITION_A320
#define MCDU_STANDIN_LSKS(S) \
  /* end of list */
#else
#define MCDU_STANDIN_LSKS(S) \
  /* end of list */
#endif

#ifdef FMGS_EDITION_A320
#define MCDU_STANDIN_CLRS(S) \
  /* end of list */
#else
#define MCDU_STANDIN_CLRS(S) \
  /* end of list */
#endif

#ifdef FMGS_EDITION_A320
#define MCDU_STANDIN_CHECKS(S) \
  /* end of list */
#else
#define MCDU_STANDIN_CHECKS(S) \
  /* end of list */
#endif

#ifdef FMGS_EDITION_A320
#define MCDU_STANDIN_PROCS(S) \
  /* end of list */
#else
#define MCDU_STANDIN_PROCS(S) \
  /* end of list */
#endif

#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return -1; }
MCDU_STANDIN_ENTERS(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE
#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return 0; }
MCDU_STANDIN_LEAVES(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE
#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return kResEntryRefused; }
MCDU_STANDIN_LSKS(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE
#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return kResEntryRefused; }
MCDU_STANDIN_CLRS(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE
#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return -1; }
MCDU_STANDIN_CHECKS(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE
#define MCDU_STANDIN_ONE(name) \
  int32_t name(int32_t) { return -1; }
MCDU_STANDIN_PROCS(MCDU_STANDIN_ONE)
#undef MCDU_STANDIN_ONE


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
