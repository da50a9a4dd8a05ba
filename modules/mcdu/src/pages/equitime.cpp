// EQUI-TIME POINT (112): two reference airports of the primary plan, the
// point PLANNER found from which both are equally far in time, and each
// airport's bearing and distance from the aircraft, refreshed every cycle.
// The airports come from the waypoint entry of this side; CLR restores the
// plan's airport of a line the pilot entered.
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/equitime.h"

namespace mcdu {
namespace {

// Page fields of the two airports (catalogue rows of 112).
struct AptRows {
  int32_t lIdent, lAcBrg, lAcDist, lTime;
};
constexpr AptRows kAptRows[2] = {{1, 2, 3, 4}, {13, 14, 15, 16}};

constexpr PlannerField kIdent[2] = {PF_EquiTimeIdent1, PF_EquiTimeIdent2};
constexpr PlannerField kWindDir[2] = {PF_EquiTimeWindDir1, PF_EquiTimeWindDir2};
constexpr PlannerField kWindSpd[2] = {PF_EquiTimeWindSpd1, PF_EquiTimeWindSpd2};
// Per airport: distance and time from the aircraft, then from the point.
constexpr PlannerField kAcDist[2] = {PF_EquiTimeShown1, PF_EquiTimeShown5};
constexpr PlannerField kTime[2] = {PF_EquiTimeShown2, PF_EquiTimeShown6};
constexpr PlannerField kFromDist[2] = {PF_EquiTimeShown3, PF_EquiTimeShown7};
constexpr PlannerField kFromTime[2] = {PF_EquiTimeShown4, PF_EquiTimeShown8};
constexpr int32_t kShownAcDist[2] = {0, 4}, kShownTime[2] = {1, 5}, kShownFromDist[2] = {2, 6},
                  kShownFromTime[2] = {3, 7}, kShownEtpDist = 8, kShownEtpTime = 10;

// The MCDU's own fields.
constexpr int32_t kPromptLocation = 0, kPromptAcTo = 5;
constexpr int32_t kPromptTruWind[2] = {1, 3}, kPromptEtpTo[2] = {2, 4};
constexpr int32_t kTextHeading = 0, kTextAcTo = 3, kTextNextWpt = 4, kTextNextDist = 5;
constexpr int32_t kTextEtpTo[2] = {1, 2};

constexpr int32_t kSlot1L = 0, kSlot2L = 1, kSlot3L = 2, kSlot4L = 3;
constexpr int32_t kWptEntryAirport[2] = {3, 4};  // airports, no lat/long or place forms

SPlanner* Planner() { return State().links.pPlanner; }
int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}
void Prompt(McduState& s, int32_t k, int32_t lState) { s.Own.Prompt[k].lState = lState; }

bool NoAirport(const SPlanner& pl, int32_t n) { return pl.Fields.df[kIdent[n]].lState == FIELD_BRACKETS; }

void CopyIdent(char* dst, size_t n, const char* src, size_t srcMax) {
  std::snprintf(dst, n, "%.*s", static_cast<int>(strnlen(src, srcMax)), src);
}

// Airport n becomes the plan's airport szIdent / szIcao, its position from
// the database when found (else the old one stays), its winds in brackets.
void PlanAirport(McduState& s, SPlanner& pl, int32_t n, const char* szIdent, size_t lIdent, const char* szIcao,
                 size_t lIcao) {
  EtpValues& v = pl.Fields.Pages.Etp;
  CopyIdent(v.szIdent[n], sizeof v.szIdent[n], szIdent, lIdent);
  CopyIdent(v.szAptIcao[n], sizeof v.szAptIcao[n], szIcao, lIcao);
  SDatabase* db = s.links.pDatabase;
  BddAirport apt{};
  if (db && db->SelAirport && db->SelAirport(v.szIdent[n], v.szAptIcao[n], &apt) == 0) {
    v.dAptLat[n] = apt.dLat;
    v.dAptLong[n] = apt.dLong;
  }
  DataField& f = pl.Fields.df[kIdent[n]];
  f.lState = FIELD_VALUE;
  f.lEntered = 0;
  pl.Fields.df[kWindDir[n]].lState = pl.Fields.df[kWindSpd[n]].lState = FIELD_BRACKETS;
}

}  // namespace

double FoldBearing(double deg) {
  if (deg < 0.0) deg += 360.0;
  else if (deg >= 360.0) deg -= 360.0;
  return deg;
}

int32_t InitEquiTime(int32_t) {
  McduState& s = State();
  SPlanner* ppl = Planner();
  if (!ppl) return -1;
  SPlanner& pl = *ppl;
  DataField* df = pl.Fields.df;
  EtpValues& v = pl.Fields.Pages.Etp;
  const FPLN& p = pl.PrimaryFPLN;
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : 0;

  // 1. time heading
  const bool preflight = phase == PHASE_PREFLIGHT && pl.Fields.Pages.lClockIsTakeOff == 0 && p.lTimeCstrSet == 0;
  SetText(s, kTextHeading, preflight ? "TIME" : " UTC", FIELD_VALUE);

  // 2. the airports
  const bool valid = p.lPredValid == 1 && v.lEtpValid == 1;
  for (int32_t n = 0; n < 2; ++n) {
    DataField& brg = s.Rev.EtpFromBrg[n];
    DataField* from[3] = {&brg, &df[kFromDist[n]], &df[kFromTime[n]]};
    if (NoAirport(pl, n)) {
      s.Rev.EtpAcBrg[n].lState = df[kAcDist[n]].lState = df[kTime[n]].lState = FIELD_DASHES_FIXED;
      Prompt(s, kPromptTruWind[n], FIELD_BLANK);
      Prompt(s, kPromptEtpTo[n], FIELD_BLANK);
      SetText(s, kTextEtpTo[n], "", FIELD_BLANK);
      df[kWindDir[n]].lState = df[kWindSpd[n]].lState = FIELD_BLANK;
      for (DataField* f : from) f->lState = FIELD_BLANK;
      continue;
    }
    Prompt(s, kPromptTruWind[n], FIELD_VALUE);
    if (valid) {
      Prompt(s, kPromptEtpTo[n], FIELD_VALUE);
      SetText(s, kTextEtpTo[n], v.szIdent[n], FIELD_VALUE);
      pl.Fields.Pages.Etp.dShown[kShownFromDist[n]] = v.dAptDistFromEtp[n];
      pl.Fields.Pages.Etp.dShown[kShownFromTime[n]] = v.dAptTimeFromEtp[n];
      for (DataField* f : from) f->lState = FIELD_VALUE;
      pl.Fields.Pages.Etp.dShown[kShownTime[n]] = v.dAptTime[n];
      if (phase > PHASE_PREFLIGHT) df[kTime[n]].lState = FIELD_VALUE;
    } else {
      df[kTime[n]].lState = FIELD_DASHES_FIXED;
      Prompt(s, kPromptEtpTo[n], FIELD_BLANK);
      SetText(s, kTextEtpTo[n], "", FIELD_BLANK);
      for (DataField* f : from) f->lState = FIELD_BLANK;
    }
  }

  // 3. ETP LOCATION
  const bool load2 = s.pHost && s.pHost->lFmgsLoad >= 2;
  if (!load2) {
    Prompt(s, kPromptLocation, FIELD_EMPTY);
    SetText(s, kTextNextWpt, "", FIELD_EMPTY);
    SetText(s, kTextNextDist, "", FIELD_EMPTY);
  } else if (valid) {
    char sz[16];
    Prompt(s, kPromptLocation, FIELD_VALUE);
    SetText(s, kTextNextWpt, v.szIdent[2], FIELD_VALUE);
    std::snprintf(sz, sizeof sz, "%6.1f", v.dNextWptDist);
    SetText(s, kTextNextDist, sz, FIELD_VALUE);
  } else {
    Prompt(s, kPromptLocation, FIELD_BLANK);
    SetText(s, kTextNextWpt, "", FIELD_BLANK);
    SetText(s, kTextNextDist, "", FIELD_BLANK);
  }

  // 4. A/C TO
  DataField& dist = df[PF_EquiTimeShown9];
  DataField& time = df[PF_EquiTimeShown11];
  if (valid) {
    SetText(s, kTextAcTo, "(ETP)", FIELD_VALUE);
    Prompt(s, kPromptAcTo, FIELD_VALUE);
    pl.Fields.Pages.Etp.dShown[kShownEtpDist] = v.dDist;
    pl.Fields.Pages.Etp.dShown[kShownEtpTime] = v.dTime;
    dist.lState = time.lState = FIELD_VALUE;
  } else {
    dist.lState = time.lState = FIELD_DASHES_FIXED;
    if (NoAirport(pl, 0) && NoAirport(pl, 1)) {
      Prompt(s, kPromptAcTo, FIELD_BLANK);
      SetText(s, kTextAcTo, "", FIELD_BLANK);
    } else {
      Prompt(s, kPromptAcTo, FIELD_VALUE);
      SetText(s, kTextAcTo, "NO ETP", FIELD_VALUE);
    }
  }
  return -1;
}

int32_t Traite_EquiTime(int32_t lWhat) {
  McduState& s = State();
  SPlanner* ppl = Planner();
  if (!ppl) return -1;
  SPlanner& pl = *ppl;
  EtpValues& v = pl.Fields.Pages.Etp;
  switch (lWhat) {
    case 0: {
      const SModelAv* a = s.links.pModelAv;
      const SCompute* c = s.links.pCompute;
      const SSteerer* st = s.links.pSteerer;
      for (int32_t n = 0; n < 2; ++n) {
        DataField& brg = s.Rev.EtpAcBrg[n];
        DataField& dist = pl.Fields.df[kAcDist[n]];
        if (pl.Fields.Pages.lIrsAligned == 1 && !NoAirport(pl, n) && a && c && c->CalcBearing && c->CalcDistance) {
          double deg = c->CalcBearing(a->dLatitude, a->dLongitude, v.dAptLat[n], v.dAptLong[n]);
          const bool bTrue = st && st->lTrueRef == 1;
          if (!bTrue) deg = FoldBearing(deg - (st ? st->dMagVar : 0.0));
          s.Rev.AcBrg[n] = BddBearing{deg, bTrue ? 0 : 1};
          v.dShown[kShownAcDist[n]] = c->CalcDistance(a->dLatitude, a->dLongitude, v.dAptLat[n], v.dAptLong[n]);
          brg.lState = dist.lState = FIELD_VALUE;
        } else {
          brg.lState = dist.lState = FIELD_DASHES_FIXED;
        }
        DispField(kAptRows[n].lAcBrg, 1);
        DispField(kAptRows[n].lAcDist, 1);
      }
      return -1;
    }
    case 1: {
      const int32_t n = s.Page.lEtpWord == 1 ? 1 : 0;
      if (const SDatabase* db = s.links.pDatabase) {
        const BddWptEntry& w = db->WptEntry[Side(s)];
        CopyIdent(v.szIdent[n], sizeof v.szIdent[n], w.szIdent, sizeof w.szIdent);
        CopyIdent(v.szAptIcao[n], sizeof v.szAptIcao[n], w.szIcao, sizeof w.szIcao);
        v.dAptLat[n] = w.dLat;
        v.dAptLong[n] = w.dLong;
      }
      DataField& f = pl.Fields.df[kIdent[n]];
      f.lState = FIELD_VALUE;
      f.lEntered = 1;
      if (pl.Fields.df[kWindDir[n]].lState == FIELD_BLANK)
        pl.Fields.df[kWindDir[n]].lState = pl.Fields.df[kWindSpd[n]].lState = FIELD_BRACKETS;
      v.lEtpValid = 0;
      InitEquiTime(0);
      DispAllFields(1);
      return -1;
    }
    case 2:
      v.lEtpValid = 0;
      InitEquiTime(0);
      DispAllFields(1);
      return -1;
    default:
      return -1;
  }
}

int32_t ChkEquiTime(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return MCDU_MSG_NOT_ALLOWED;
  switch (lSlot) {
    case kSlot1L:
    case kSlot3L: {
      // An airport is named by its ident alone: a latitude/longitude or a
      // place/bearing/distance (any entry of several parts) names no airport.
      if (s.lPartsCount > 1) return MCDU_MSG_FORMAT_ERROR;
      const int32_t n = lSlot == kSlot1L ? 0 : 1;
      s.Page.lEtpWord = n;
      if (SDatabase* db = s.links.pDatabase) {
        db->lStoreWptEntry[Side(s)] = 0;
        db->lWptEntryMode[Side(s)] = kWptEntryAirport[n];
      }
      return -1;
    }
    case kSlot2L:
    case kSlot4L: {
      const DataField& dir = pl->Fields.df[kWindDir[lSlot == kSlot2L ? 0 : 1]];
      if (dir.lState == FIELD_BLANK) return MCDU_MSG_NOT_ALLOWED;
      if (dir.lState == FIELD_BRACKETS && s.lPartsCount == 1) return MCDU_MSG_FORMAT_ERROR;
      return -1;
    }
    default:
      return MCDU_MSG_NOT_ALLOWED;
  }
}

int32_t ClrEquiTime(int32_t lSlot) {
  McduState& s = State();
  SPlanner* ppl = Planner();
  if (!ppl) return kResEntryRefused;
  SPlanner& pl = *ppl;
  const FPLN& p = pl.PrimaryFPLN;
  EtpValues& v = pl.Fields.Pages.Etp;
  if (lSlot == kSlot1L) {
    if (pl.Fields.df[kIdent[0]].lEntered != 1 || !p.szFrom[0]) return kResEntryRefused;
    PlanAirport(s, pl, 0, p.szFrom, sizeof p.szFrom, p.szFromIcao, sizeof p.szFromIcao);
  } else if (lSlot == kSlot3L) {
    if (pl.Fields.df[kIdent[1]].lEntered != 1 || !p.szTo[0]) return kResEntryRefused;
    if (std::strncmp(p.szTo, v.szIdent[0], sizeof p.szTo) == 0) {
      DataField& f = pl.Fields.df[kIdent[1]];
      f.lState = FIELD_BRACKETS;
      f.lEntered = 0;
      pl.Fields.df[kWindDir[1]].lState = pl.Fields.df[kWindSpd[1]].lState = FIELD_BLANK;
    } else {
      PlanAirport(s, pl, 1, p.szTo, sizeof p.szTo, p.szToIcao, sizeof p.szToIcao);
    }
  } else {
    return kResEntryRefused;
  }
  DispAllFields(1);
  return 0;
}

}  // namespace mcdu
