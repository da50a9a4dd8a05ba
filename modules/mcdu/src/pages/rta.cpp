// RTA (140) and SEC RTA (141): the required time at one waypoint of the plan
// shown, its distance, the predicted time and error, the managed speed of
// the phase, the speed mode and the take-off line. The pages keep no state:
// every call rebuilds them from the plan, the phase and the FCU.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/handlers.h"
#include "mcdu/core.h"
#include "pages/rta.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// Page fields (the catalogue rows of 140, and the same layout on 141).
enum RtaField : int32_t {
  // These are row positions in kRta of revdefs.cpp; BuildRta redraws 1 to 5 as a range, so they
  // must stay consecutive.
  kFldAt = 0, kFldDistLabel = 1, kFldDist = 2, kFldRta = 3, kFldEtaLabel = 4, kFldEta = 5,
};
// The MCDU's own fields of the page.
constexpr int32_t kPromptDistRta = 0, kPromptEta = 1, kPromptErr = 2, kPromptEtt = 3, kPromptUtc = 4;
// The same indexes appear as lId in kRta's kText rows, so both places change together.
constexpr int32_t kTextErr = 0, kTextManSpd = 1, kTextSpdMode = 2, kTextRta = 3;
// The RTA page values of SPlanner.
constexpr int32_t kShownEta = 0, kShownDist = 2;

constexpr int32_t kEntryFormatText = 3;  // the RTA entry reaches PLANNER as typed
constexpr double kErrorMin = 2.0;     // minutes: smaller errors are not shown
constexpr int32_t kSpdModeManaged = 2;
[[maybe_unused]] constexpr int32_t kKindAt = 1, kKindBefore = 2, kKindAfter = 3;

// The plan's fields of one RTA page.
struct RtaFields {
  int32_t lWpt, lTime, lTakeOff;
};
// Index 0 is the primary plan, 1 the secondary.
constexpr RtaFields kFields[2] = {{PF_RtaWpt, PF_RtaTime, PF_RtaTakeOffTime},
                                  {PF_SecRtaWpt, PF_SecRtaTime, PF_SecRtaTakeOffTime}};

// Hours, minutes and seconds of a positive number of minutes, the seconds
// rounded and carried.
struct Hms {
  int32_t h, m, s;
};
Hms Split(double t) {
  // Written as a negated comparison so that NaN also becomes 0. The cap on the next line keeps the
  // conversion to int32_t in range.
  if (!(t >= 0.0)) t = 0.0;
  if (t > 1e6) t = 1e6;
  int32_t whole = static_cast<int32_t>(std::trunc(t));
  // Rounding can reach 60: 12.999 minutes give 12 and 60 seconds, carried to 13:00. The carry
  // comes before the split into hours, so 59:60 becomes 1:00:00.
  int32_t sec = static_cast<int32_t>(std::trunc((t - whole) * 60.0 + 0.5));
  if (sec >= 60) {
    sec -= 60;
    ++whole;
  }
  return {whole / 60, whole % 60, sec};
}

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}
void Prompt(McduState& s, int32_t k, int32_t lState) { s.Own.Prompt[k].lState = lState; }

// Clamped to the slots of L, since the stored count is used as an index bound.
int32_t Count(const FPLN& p) { return p.lNbL < 0 ? 0 : (p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL); }

// The element carrying the plan's time constraint, -1 none.
int32_t CstrElement(const FPLN& p) {
  for (int32_t i = 0; i < Count(p) && p.L[i] && p.L[i]->lType != pt::kDest; ++i) {
    const EleFpln* e = p.L[i];
    // The first match wins. The origin and elements from kHold upwards are passed over, and a
    // negative time means no constraint.
    if (e->lType != pt::kOrigin && e->lType < pt::kHold && e->dTimeCstr >= 0.0) return i;
  }
  return -1;
}
// The element of the AT ident, -1 none.
int32_t AtElement(const FPLN& p, const char* sz) {
  // Stops at the destination or the first empty slot. If an ident occurs twice the first one is
  // taken; unlike CstrElement, the origin can match.
  for (int32_t i = 0; i < Count(p) && p.L[i] && p.L[i]->lType != pt::kDest; ++i) {
    const EleFpln* e = p.L[i];
    if (e->lType < pt::kHold && std::strncmp(e->szIdent, sz, 8) == 0) return i;
  }
  return -1;
}

bool Shows(int32_t lState) { return lState == FIELD_VALUE || lState == FIELD_GREEN; }

double KtPerMach(const McduState& s, double alt) {
  const SCompute* c = s.links.pCompute;
  const double k = c && c->GetKtPerMach ? c->GetKtPerMach(alt) : 0.0;
  // Callers divide by this, so a missing or non-positive factor is replaced by 1.
  return k > 0.0 ? k : 1.0;
}
double RecMaxAlt(const McduState& s, double cas, double mach) {
  const SCompute* c = s.links.pCompute;
  // With the fallback of 0 any positive cruise altitude lies above the limit, so climb shows speed
  // and Mach, and cruise normally Mach.
  return c && c->CalcRecMaxAlt ? c->CalcRecMaxAlt(cas, mach) : 0.0;
}

// The managed speed text of the phase; false: none written.
bool ManagedSpeed(McduState& s, SPlanner& pl, FPLN& p, const PlanPageValues& pv, char* out, size_t n) {
  const SSteerer* st = s.links.pSteerer;
  if (!st) return false;
  const double alt = s.links.pModelAv ? s.links.pModelAv->dAltitude : 0.0;
  const double press = s.links.pModelAv ? s.links.pModelAv->dPressAlt : 0.0;
  const bool hold = st->lHoldActive == 1;
  const double clbSpd = pv.dPerfShown[2], clbMach = pv.dPerfShown[3];
  const double crzSpd = pv.dPerfShown[4], crzMach = pv.dPerfShown[5];
  const double crzAlt = p.lCrzFl * 100.0;
  switch (st->lPhase) {
    case PHASE_DONE: case PHASE_PREFLIGHT: case PHASE_TAKE_OFF: case PHASE_CLIMB: {
      double sp = clbSpd, m = clbMach;
      // The limit counts while the aircraft is below its altitude, and limit and constraint can
      // each only lower the speed: 300 with a limit of 250 and a constraint of 230 gives 230. An
      // active hold then overrides both.
      if (p.lClbSpdLimOn == 1 && p.lClbSpdLimAlt > alt && p.dClbSpdLim < sp) sp = p.dClbSpdLim;
      if (p.lClbSpdCstr == 1 && p.dClbSpdCstr < sp) sp = p.dClbSpdCstr;
      if (hold) {
        sp = st->dSpdTarget;
        m = st->dSpdTarget / KtPerMach(s, press);
      }
      // The Mach is added when the cruise altitude lies above the altitude computed for this speed
      // and Mach, giving a text such as 300/.78.
      if (crzAlt > RecMaxAlt(s, clbSpd, clbMach)) std::snprintf(out, n, "%3.0f/.%02.0f", sp, m * 100.0);
      else std::snprintf(out, n, "%3.0f", sp);
      return true;
    }
    case PHASE_CRUISE: {
      const double x = RecMaxAlt(s, clbSpd, crzMach);
      // With an engine out the recommended maximum level replaces the planned cruise level in the
      // choice between speed and Mach.
      const double lvl = pl.Fields.Pages.lEngOut == 1 ? pl.Fields.Pages.lRecMaxFl * 100.0 : crzAlt;
      bool bSpd = lvl < x;
      double sp = crzSpd, m = crzMach;
      if (p.lClbSpdLimOn == 1 && crzAlt < p.lClbSpdLimAlt) {
        sp = std::fmin(p.dClbSpdLim, crzSpd);
        bSpd = true;
      }
      if (hold) {
        const SFcu* f = s.links.pFcu;
        // In a hold the FCU decides the unit; the target is shown as a speed or divided into a
        // Mach.
        bSpd = f && f->lSpdManaged == 0;
        if (bSpd) sp = st->dSpdTarget;
        else m = st->dSpdTarget / KtPerMach(s, press);
      }
      if (bSpd) std::snprintf(out, n, "%3.0f", sp);
      else std::snprintf(out, n, ".%02.0f", m * 100.0);
      return true;
    }
    case PHASE_DESCENT: {
      double sp = pv.dPerfShown[1], m = pv.dPerfShown[0];
      if (p.lDesSpdLimOn == 1 && p.lDesSpdLimAlt > alt) {
        sp = p.dDesSpdLim;
        // The Mach is derived again at the altitude of the limit or constraint so that both halves
        // of the text describe the same speed.
        m = sp / KtPerMach(s, p.lDesSpdLimAlt);
      }
      if (p.lDesSpdCstr == 1 && alt < p.dDesSpdCstrAlt && p.dDesSpdCstr < sp) {
        sp = p.dDesSpdCstr;
        m = sp / KtPerMach(s, p.dDesSpdCstrAlt);
      }
      if (hold) {
        sp = st->dSpdTarget;
        m = st->dSpdTarget / KtPerMach(s, press);
      }
      // The plan is recognised by address, so p has to be a reference to PLANNER's own object and
      // not a copy.
      const int32_t plan = &p == &pl.SecondaryFPLN ? 1 : 0;
      // Comes last so that a descent speed or Mach entered by the pilot prevails, even in a hold.
      // The speed is tested first, and just the entered half is replaced.
      if (pl.Fields.df[plan ? PF_SecPerfDesSpd : PF_PerfDesSpd].lEntered == 1) sp = p.dDesSpd;
      else if (pl.Fields.df[plan ? PF_SecPerfDesMach : PF_PerfDesMach].lEntered == 1) m = p.dDesMach;
      std::snprintf(out, n, ".%02.0f/%3.0f", m * 100.0, sp);
      return true;
    }
    case PHASE_APPROACH: std::snprintf(out, n, "%3.0f", p.dVapp); return true;
    case PHASE_GO_AROUND: std::snprintf(out, n, "%3.0f", p.dApprSpd[2]); return true;
    default: return false;
  }
}

}  // namespace

void DispRtaTime(char* szOut, size_t n, double t, int32_t lKind) {
  const char* prefix = lKind == kKindBefore ? "-" : lKind == kKindAfter ? "+" : " ";
  const Hms v = Split(t);
  // Writes no colons because the field's mask adds them: 754.5 minutes give a prefix and 123430,
  // shown as 12:34:30.
  std::snprintf(szOut, n, "%s%02d%02d%02d", prefix, v.h % 100, v.m, v.s);
}

void RtaErrorText(char* szOut, size_t n, double d, int32_t lKind) {
  szOut[0] = '\0';
  char sign = 0;
  // d is predicted minus required time. Being early is no error for a before constraint, nor being
  // late for an after one, and exactly 2 minutes is still not shown.
  if (d < -kErrorMin && lKind != kKindBefore) sign = '-';
  else if (d > kErrorMin && lKind != kKindAfter) sign = '+';
  if (!sign) return;
  const Hms v = Split(std::fabs(d));
  // Both forms fill the nine columns of the mask: -75 gives "- 1:15:00" and 3.5 gives "   + 3:30".
  if (v.h > 0) std::snprintf(szOut, n, "%c%2d:%02d:%02d", sign, v.h % 100, v.m, v.s);
  else std::snprintf(szOut, n, "   %c%2d:%02d", sign, v.m, v.s);
}

// The argument a is 0 for a fresh display, 1 after a waypoint entry and 2 after a time entry. The
// steps build on each other: the first finds the element e and the states of the waypoint and RTA
// fields, which the later ones read.
int32_t BuildRta(int32_t lPlan, int32_t a) {
  McduState& s = State();
  SPlanner* ppl = s.links.pPlanner;
  if (!ppl) return -1;
  SPlanner& pl = *ppl;
  FPLN& p = lPlan == 1 ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  PlanPageValues& pv = pl.Fields.Pages.Plan[lPlan == 1 ? 1 : 0];
  const RtaFields& f = kFields[lPlan == 1 ? 1 : 0];
  DataField& at = pl.Fields.df[f.lWpt];
  DataField& rta = pl.Fields.df[f.lTime];
  DataField& to = pl.Fields.df[f.lTakeOff];
  // Distance and ETA have one descriptor each for both pages, so they hold the values of the plan
  // built last.
  DataField& dist = pl.Fields.df[PF_RtaDist];
  DataField& eta = pl.Fields.df[PF_RtaEta];
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : 0;
  const bool preds = p.lPredValid == 1;
  char sz[32];

  // 1. the RTA element
  int32_t e = -1;
  if (p.lTimeCstrSet == 1) {
    e = CstrElement(p);
    if (e >= 0) {
      std::snprintf(pv.szRtaWpt, sizeof pv.szRtaWpt, "%.7s", p.L[e]->szIdent);
      at.lState = phase >= PHASE_DESCENT ? FIELD_GREEN : FIELD_VALUE;
      DispRtaTime(s.Own.szText[kTextRta], sizeof s.Own.szText[kTextRta], p.L[e]->dTimeCstr, p.L[e]->lTimeCstrKind);
      pv.dRtaTime = p.L[e]->dTimeCstr;
      rta.lState = FIELD_VALUE;
    }
  } else if (a == 0) {
    // A fresh display without a time constraint drops an ident that was entered but never given a
    // time.
    at.lState = FIELD_BRACKETS;
  } else if (Shows(at.lState)) {
    e = AtElement(p, pv.szRtaWpt);
    if (e >= 0) DispRtaTime(s.Own.szText[kTextRta], sizeof s.Own.szText[kTextRta], p.L[e]->dTimeCstr, p.L[e]->lTimeCstrKind);
  }
  // A waypoint just entered still needs its time, so the brackets invite one even if step 1 found
  // an old value.
  if (a == 1) rta.lState = FIELD_BRACKETS_STAR;

  // 2. the labels, distance and RTA
  const bool atShown = at.lState != FIELD_BRACKETS;
  if (!atShown) {
    Prompt(s, kPromptDistRta, FIELD_BLANK);
    Prompt(s, kPromptEta, FIELD_BLANK);
    dist.lState = FIELD_BLANK;
    rta.lState = FIELD_BLANK;
  } else {
    Prompt(s, kPromptDistRta, FIELD_VALUE);
    Prompt(s, kPromptEta, FIELD_VALUE);
    pl.Fields.Pages.dRtaShown[kShownDist] = p.dDistToRta;
    dist.lState = FIELD_VALUE;
    if (Shows(rta.lState)) rta.lState = phase >= PHASE_DESCENT ? FIELD_GREEN : FIELD_VALUE;
    else if (rta.lState == FIELD_BLANK) rta.lState = FIELD_BRACKETS_STAR;
  }
  // Field 3 shows the MCDU's text while the state is kept on PLANNER's descriptor, so it is copied
  // once final. The hidden entry field below takes over state and handler likewise, but has its
  // own text buffer.
  s.Own.Text[kTextRta].lState = rta.lState;
  DataField& entry = s.Rev.RtaEntry;
  entry.lFormat = kEntryFormatText;
  entry.pValue = s.Rev.szRtaEntry;
  entry.pHandler = rta.pHandler;
  entry.lState = rta.lState;
  entry.lEntered = rta.lEntered;

  // 3. ETA: dashes with no element to read it from
  if (!atShown) {
    eta.lState = FIELD_BLANK;
  } else if (!preds || e < 0) {
    eta.lState = FIELD_DASHES_FIXED;
  } else {
    pl.Fields.Pages.dRtaShown[kShownEta] = p.L[e]->dPredTime;
    eta.lState = FIELD_VALUE;
  }

  // 4. RTA error
  Prompt(s, kPromptErr, FIELD_BLANK);
  // Cleared first because an error within the limit writes nothing, and the previous one would
  // otherwise remain.
  SetText(s, kTextErr, "", FIELD_BLANK);
  if (atShown && Shows(rta.lState)) {
    if (!preds) {
      Prompt(s, kPromptErr, FIELD_VALUE);
      SetText(s, kTextErr, " --:--:--", FIELD_VALUE);
    } else if (e >= 0) {
      RtaErrorText(sz, sizeof sz, p.L[e]->dPredTime - p.L[e]->dTimeCstr, p.L[e]->lTimeCstrKind);
      if (sz[0]) {
        Prompt(s, kPromptErr, FIELD_VALUE);
        SetText(s, kTextErr, sz, FIELD_AMBER);
      }
    }
  }

  // 5. managed speed
  if (!preds) SetText(s, kTextManSpd, "---/---", FIELD_VALUE);
  else if (ManagedSpeed(s, pl, p, pv, sz, sizeof sz)) SetText(s, kTextManSpd, sz, FIELD_GREEN);

  // 6. speed mode
  const SFcu* fcu = s.links.pFcu;
  if (s.links.pSteerer && s.links.pSteerer->lSpdMode == kSpdModeManaged) {
    SetText(s, kTextSpdMode, "MANAGED", FIELD_VALUE);
  } else if (fcu && fcu->lSpdManaged == 0) {
    std::snprintf(sz, sizeof sz, "SELECTED/%3.0f", fcu->dSelSpd);
    SetText(s, kTextSpdMode, sz, FIELD_VALUE);
  } else {
    std::snprintf(sz, sizeof sz, "SELECTED/.%2.0f", fcu ? fcu->dSelMach * 100.0 : 0.0);
    SetText(s, kTextSpdMode, sz, FIELD_VALUE);
  }

  // 7. take-off line
  s.Own.Prompt[kPromptEtt].lEntered = s.Own.Prompt[kPromptUtc].lEntered = 0;
  if (phase < PHASE_TAKE_OFF) {
    // UTC and ETT are drawn at the same place, so the unused prompt is emptied: ETT up to
    // take-off, UTC afterwards.
    Prompt(s, kPromptUtc, FIELD_EMPTY);
    if (!p.szFrom[0]) {
      Prompt(s, kPromptEtt, FIELD_EMPTY);
      to.lState = FIELD_EMPTY;
    } else {
      Prompt(s, kPromptEtt, FIELD_VALUE);
      // A take-off time worked back from the RTA has priority over an entered one and is marked as
      // not entered. Negative times mean none.
      if (p.dRtaTime >= 0.0) {
        pv.dRtaTakeOffTime = p.dRtaTime;
        to.lState = FIELD_MAGENTA;
        to.lEntered = 0;
      } else {
        to.lState = p.dTakeOffTime < 0.0 ? FIELD_BRACKETS_STAR : FIELD_MAGENTA;
        if (p.dTakeOffTime >= 0.0) pv.dRtaTakeOffTime = p.dTakeOffTime;
      }
    }
  } else {
    Prompt(s, kPromptEtt, FIELD_EMPTY);
    Prompt(s, kPromptUtc, FIELD_VALUE);
    const HostRecord* h = s.pHost;
    // Minutes since midnight with the seconds as a fraction: 14:30:30 gives 870.5.
    pv.dRtaTakeOffTime = h ? h->stUtc.wHour * 60.0 + h->stUtc.wMinute + h->stUtc.wSecond / 60.0 : 0.0;
    to.lState = FIELD_GREEN;
  }

  // 8. what an entry redraws at once
  if (a == 1) {
    // After a waypoint entry the labels, distance, RTA and ETA can all have changed; after a time
    // entry just the RTA field is redrawn here.
    for (int32_t k = kFldDistLabel; k <= kFldEta; ++k) DispField(k, 1);
  } else if (a == 2) {
    DispField(kFldRta, 1);
  }
  return -1;
}

int32_t InitRta(int32_t a) { return BuildRta(0, a); }
int32_t InitSecRta(int32_t a) { return BuildRta(1, a); }

}  // namespace mcdu
