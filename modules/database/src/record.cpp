// SDatabase: the module's shared record, its start values and the services
// that later parts of the module fill (until then they answer "not in
// database" or a count of 0).
#include <cstdio>
#include <cstring>

#include "database/core.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

SDatabase g_rec;
Context g_ctx;
CurRecords g_cur;

// Values behind the hidden waypoint-entry fields.
struct WptEntryValues {
  char szText[4][16];
  double dLat, dLong, dDist;
  BddBearing Brg[3];  // format 23 writes the degrees and the flag word
  int32_t lNumber;
};
WptEntryValues g_wptEntry[2];

// Texts of the ROUTE page lines and of the deselected-navaid fields.
char g_rteLines[2][10][4][7];
char g_deselText[6][5];

// Services not yet served: "not in database", a count of 0, nothing done.
int32_t NotFound0() { return DB_NOT_FOUND; }
int32_t NotFound1(const char*) { return DB_NOT_FOUND; }
template <class... A>
int32_t NotFound(A...) { return DB_NOT_FOUND; }
template <class... A>
int32_t CountNone(A...) { return 0; }
template <class... A>
int32_t Done(A...) { return 0; }

DataField Field(int32_t state, int32_t format, void* value) {
  return DataField{0, state, format, value, nullptr};
}

}  // namespace

Context& Ctx() { return g_ctx; }
SDatabase& Rec() { return g_rec; }
CurRecords& Cur() { return g_cur; }

int32_t Side() {
  int32_t s = g_rec.lSide;
  if (s == 0 || s == 1) return s;
  Fmgs00DebugSend(fmgs::kModDatabase, "MCDU side %d out of range, side 0 used\n", s);
  return 0;
}

void CopyText(char* dst, size_t size, const char* src) {
  if (!dst || size == 0) return;
  size_t n = src ? strnlen(src, size - 1) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = 0;
}

void BuildRecord(HostRecord* host) {
  SDatabase& r = g_rec;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  g_cur = CurRecords{};
  std::memset(g_wptEntry, 0, sizeof g_wptEntry);
  std::memset(g_rteLines, 0, sizeof g_rteLines);
  std::memset(g_deselText, 0, sizeof g_deselText);

  // Dates and references of the two databases, read where the host keeps them.
  if (host) {
    DatabaseBlock& d = host->Database;
    int32_t active = d.lActiveDb == 1 ? 1 : 0;
    r.dfActiveDate = Field(FIELD_VALUE, 3, d.szDbDate[active]);
    r.dfActiveRef = Field(FIELD_VALUE, 3, d.szDbRef[active]);
    r.dfSecondDate = Field(FIELD_VALUE, 3, d.szDbDate[1 - active]);
    r.dfSecondRef = Field(FIELD_VALUE, 3, d.szDbRef[1 - active]);
  }
  r.dfNbStoredRtes = Field(FIELD_VALUE, 1, &r.lNbStoredRtes);
  r.dfNbStoredRwys = Field(FIELD_VALUE, 1, &r.lNbStoredRwys);
  r.dfNbStoredWpts = Field(FIELD_VALUE, 1, &r.lNbStoredWpts);
  r.dfNbStoredNavaids = Field(FIELD_VALUE, 1, &r.lNbStoredNavaids);

  r.SwapBdd = &NotFound<>;
  r.SelCoRteLegs = &NotFound1;
  r.SelCoRteFromTo = &NotFound;
  r.SelAirport = &NotFound;
  r.BuildCoRteFpln = &NotFound;
  r.GetCoRteEnds = &NotFound;
  r.FormatCoRteLegs = &Done;
  r.GetCoRteLegs = &NotFound;
  r.SelNavIcao = &NotFound;
  r.SelIlsIdent = &NotFound;
  r.SelVorIdent = &NotFound;
  r.SelNdbIdent = &NotFound;
  r.ChkVorIdent = &NotFound;
  r.CountVorFreq = &CountNone;
  r.GetVorFreqList = &NotFound;
#ifdef FMGS_EDITION_A320
  r.CountVorIlsFreq = &CountNone;
  r.GetVorIlsFreqList = &NotFound;
#endif
  r.ChkIlsIdent = &NotFound;
  r.CountIlsFreq = &CountNone;
  r.GetIlsFreqList = &NotFound;
  r.ChkNdbIdent = &NotFound;
  r.CountNdbFreq = &CountNone;
  r.GetNdbFreqList = &NotFound;
  r.CountVorInBox = &CountNone;
  r.GetVorInBox = &NotFound;
  r.CountVorIlsInBox = &CountNone;
  r.GetVorIlsInBox = &NotFound;
  r.CountNdbInBox = &CountNone;
  r.GetNdbInBox = &NotFound;
  r.CountAptInBox = &CountNone;
  r.GetAptInBox = &NotFound;
  r.CountWptInBox = &CountNone;
  r.GetWptInBox = &NotFound;
  r.CountRwys = &CountNone;
  r.GetRwyList = &NotFound;
  r.CountSids = &CountNone;
  r.GetSidList = &NotFound;
  r.CountRwySids = &CountNone;
  r.GetRwySidList = &NotFound;
  r.CountSidTrans = &CountNone;
  r.GetSidTransList = &NotFound;
  r.CountSidLegs = &CountNone;
  r.GetSidLegs = &NotFound;
  r.CountEosidLegs = &CountNone;
  r.GetEosidLegs = &NotFound;
  r.CountSidTransLegs = &CountNone;
  r.GetSidTransLegs = &NotFound;
  r.GetNavaidNear = &NotFound;
  r.GetWptNear = &NotFound;
  r.GetAptNear = &NotFound;
  r.GetRwy = &NotFound;
  r.CountApprs = &CountNone;
  r.GetApprList = &NotFound;
  r.CountRwyStars = &CountNone;
  r.GetRwyStarList = &NotFound;
  r.CountStars = &CountNone;
  r.GetStarList = &NotFound;
  r.CountApprVias = &CountNone;
  r.GetApprViaList = &NotFound;
  r.CountStarTrans = &CountNone;
  r.GetStarTransList = &NotFound;
  r.CountApprLegs = &CountNone;
  r.GetApprLegs = &NotFound;
  r.CountViaLegs = &CountNone;
  r.GetViaLegs = &NotFound;
  r.CountStarLegs = &CountNone;
  r.GetStarLegs = &NotFound;
  r.CountStarTransLegs = &CountNone;
  r.GetStarTransLegs = &NotFound;

  for (int32_t s = 0; s < 2; ++s) {
    BddWptEntry& w = r.WptEntry[s];
    w.lClass = BDD_CLASS_WAYPOINT;
    r.lStoreWptEntry[s] = 1;
    r.lWptEntryMode[s] = 0;
  }
  // Hidden waypoint-entry fields: field i of side s is descriptor 2 i + s.
  static const int32_t kEntryFormats[] = {3, 4, 5, 3, 23, 9, 3, 23, 3, 23, 3, 2};
  constexpr int32_t kEntryFields = sizeof r.dfWptEntry / sizeof r.dfWptEntry[0] / 2;
  for (int32_t i = 0; i < kEntryFields; ++i) {
    for (int32_t s = 0; s < 2; ++s) {
      WptEntryValues& v = g_wptEntry[s];
      void* value = nullptr;
      switch (kEntryFormats[i]) {
        case 4: value = &v.dLat; break;
        case 5: value = &v.dLong; break;
        case 9: value = &v.dDist; break;
        case 2: value = &v.lNumber; break;
        case 23: value = &v.Brg[i == 4 ? 0 : i == 7 ? 1 : 2]; break;
        default: value = v.szText[i == 0 ? 0 : i == 3 ? 1 : i == 6 ? 2 : 3]; break;
      }
      r.dfWptEntry[2 * i + s] = Field(FIELD_VALUE, kEntryFormats[i], value);
    }
  }

#ifndef FMGS_EDITION_A320
  r.NewPdWpt = &NotFound;
#endif
  r.CmdStoredWpt = &NotFound;
  r.AddPilotWpt = &NotFound0;
  r.CmdStoredNavaid = &NotFound;
  r.AddPilotNavaid = &NotFound;
  r.RestoreNavaidIdent = &Done<>;
  r.CmdStoredRwy = &NotFound;
  r.AddPilotRwy = &NotFound;
  r.KeepNavaidIdent = &Done<>;
  r.CmdDupNames = &CmdDupNames;
  for (int32_t s = 0; s < 2; ++s) r.lDupFirst[s] = 1;
  ResetDupPage();
  for (int32_t i = 0; i < 6; ++i) r.dfDeselNavaid[i] = Field(FIELD_BLANK, 3, g_deselText[i]);
  r.GetHold = &NotFound;
  r.SelAirway = &CountNone;
  r.GetAirwayLegs = &NotFound;
  r.CmdCoRteList = &NotFound;
  r.CmdStoredRte = &NotFound;
  r.StoreRte = &NotFound;
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t line = 0; line < 10; ++line)
      for (int32_t col = 0; col < 4; ++col)
        r.dfRteLines[s][line][col] = Field(FIELD_VALUE, 3, g_rteLines[s][line][col]);
#ifndef FMGS_EDITION_A320
  r.GetClosestApts = &NotFound;
#endif
  r.CountAltns = &CountNone;
  r.GetAltnList = &NotFound;
#ifndef FMGS_EDITION_A320
  r.GetMora = [](double, double) -> int32_t { return -1; };
#endif
}

}  // namespace database
