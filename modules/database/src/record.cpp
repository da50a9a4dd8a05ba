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

// The fields set up in BuildRecord point at counters inside this very object, so a copy of the
// record would still show the counts of this one.
SDatabase g_rec;
// BuildRecord leaves this alone, so the database bindings and the planner pointer held here
// outlast a rebuild of the record.
Context g_ctx;
// The record readers leave their result here and the callers pick it up through Cur(), so a value
// needed after the next read of the same kind must be copied out first.
CurRecords g_cur;


// The field keeps the address and not the value: what `value` points to must live as long as the
// field is in use.
DataField Field(int32_t state, int32_t format, void* value) {
  return DataField{0, state, format, value, nullptr};
}

}  // namespace

Context& Ctx() { return g_ctx; }
SDatabase& Rec() { return g_rec; }
CurRecords& Cur() { return g_cur; }

// The answer indexes per-side arrays such as lNbDup and lDupFirst, so it is held to 0 or 1
// whatever the record contains.
int32_t Side() {
  int32_t s = g_rec.lSide;
  if (s == 0 || s == 1) return s;
  Fmgs00DebugSend(fmgs::kModDatabase, "MCDU side %d out of range, side 0 used\n", s);
  return 0;
}

// Cuts to size - 1 characters and terminates: with size 7, "ABCDEFGH" becomes "ABCDEF" and a zero.
// A null source gives an empty text. Bytes after the terminator keep their old content, and the
// two buffers must not overlap.
void CopyText(char* dst, size_t size, const char* src) {
  if (!dst || size == 0) return;
  size_t n = src ? strnlen(src, size - 1) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = 0;
}

// Without a host the four date and reference fields stay zeroed, while everything else is still
// set up.
void BuildRecord(HostRecord* host) {
  SDatabase& r = g_rec;
  // This has to come before all assignments below. It also makes null every service that is not
  // assigned afterwards.
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  g_cur = CurRecords{};

  // Dates and references of the two databases, read where the host keeps them.
  if (host) {
    DatabaseBlock& d = host->Database;
    // Any value but 1 counts as 0, which keeps both indexes in range: 1 makes entry 1 active and
    // entry 0 second. The choice is made here once, and the fields do not follow a later change of
    // lActiveDb.
    int32_t active = d.lActiveDb == 1 ? 1 : 0;
    r.dfActiveDate = Field(FIELD_VALUE, FMT_TEXT, d.szDbDate[active]);
    r.dfActiveRef = Field(FIELD_VALUE, FMT_TEXT, d.szDbRef[active]);
    r.dfSecondDate = Field(FIELD_VALUE, FMT_TEXT, d.szDbDate[1 - active]);
    r.dfSecondRef = Field(FIELD_VALUE, FMT_TEXT, d.szDbRef[1 - active]);
  }
  r.dfNbStoredRtes = Field(FIELD_VALUE, FMT_INT, &r.lNbStoredRtes);
  r.dfNbStoredRwys = Field(FIELD_VALUE, FMT_INT, &r.lNbStoredRwys);
  r.dfNbStoredWpts = Field(FIELD_VALUE, FMT_INT, &r.lNbStoredWpts);
  r.dfNbStoredNavaids = Field(FIELD_VALUE, FMT_INT, &r.lNbStoredNavaids);

  r.SwapBdd = &SwapBdd;
  // SelCoRteLegs must run before GetCoRteLegs, GetCoRteEnds and BuildCoRteFpln, which read its
  // selection; SelCoRteFromTo does the same for FormatCoRteLegs.
  r.SelCoRteLegs = &SelCoRteLegs;
  r.SelCoRteFromTo = &SelCoRteFromTo;
  r.SelAirport = &SelAirport;
  r.BuildCoRteFpln = &BuildCoRteFpln;
  r.GetCoRteEnds = &GetCoRteEnds;
  r.FormatCoRteLegs = &FormatCoRteLegs;
  r.GetCoRteLegs = &GetCoRteLegs;
  // These counts live outside the record, so the memset misses them. At zero, the route fetches
  // find no rows until a new selection is counted.
  ResetCoRteCounts();
  r.SelNavIcao = &SelNavIcao;
  r.SelIlsIdent = &SelIlsIdent;
  r.SelVorIdent = &SelVorIdent;
  r.SelNdbIdent = &SelNdbIdent;
  r.ChkVorIdent = &ChkVorIdent;
  r.CountVorFreq = &CountVorFreq;
  r.GetVorFreqList = &GetVorFreqList;
#ifdef FMGS_EDITION_A320
  // In other editions this pointer and the next stay null from the memset.
  r.CountVorIlsFreq = &CountVorIlsFreq;
  r.GetVorIlsFreqList = &GetVorIlsFreqList;
#endif
  r.ChkIlsIdent = &ChkIlsIdent;
  r.CountIlsFreq = &CountIlsFreq;
  r.GetIlsFreqList = &GetIlsFreqList;
  r.ChkNdbIdent = &ChkNdbIdent;
  r.CountNdbFreq = &CountNdbFreq;
  r.GetNdbFreqList = &GetNdbFreqList;
  ResetFreqCounts();
  r.CountVorInBox = &CountVorInBox;
  r.GetVorInBox = &GetVorInBox;
  r.CountVorIlsInBox = &CountVorIlsInBox;
  r.GetVorIlsInBox = &GetVorIlsInBox;
  r.CountNdbInBox = &CountNdbInBox;
  r.GetNdbInBox = &GetNdbInBox;
  r.CountAptInBox = &CountAptInBox;
  r.GetAptInBox = &GetAptInBox;
  r.CountWptInBox = &CountWptInBox;
  r.GetWptInBox = &GetWptInBox;
  r.GetVorIlsInBoxPart = &GetVorIlsInBoxPart;
  r.GetNdbInBoxPart = &GetNdbInBoxPart;
  r.GetAptInBoxPart = &GetAptInBoxPart;
  r.GetWptInBoxPart = &GetWptInBoxPart;
  ResetBoxCounts();
  r.CountRwys = &CountRwys;
  r.GetRwyList = &GetRwyList;
  // The procedure services share one selection, so each fetch must directly follow its own count:
  // CountSids, CountStars, GetSidList ends in DB_NOT_FOUND.
  r.CountSids = &CountSids;
  r.GetSidList = &GetSidList;
  r.CountRwySids = &CountRwySids;
  r.GetRwySidList = &GetRwySidList;
  r.CountSidTrans = &CountSidTrans;
  r.GetSidTransList = &GetSidTransList;
  r.CountSidLegs = &CountSidLegs;
  r.GetSidLegs = &GetSidLegs;
  r.CountEosidLegs = &CountEosidLegs;
  r.GetEosidLegs = &GetEosidLegs;
  r.CountSidTransLegs = &CountSidTransLegs;
  r.GetSidTransLegs = &GetSidTransLegs;
  r.GetNavaidNear = &GetNavaidNear;
  r.GetWptNear = &GetWptNear;
  r.GetAptNear = &GetAptNear;
  r.GetRwy = &GetRwy;
  r.CountApprs = &CountApprs;
  r.GetApprList = &GetApprList;
  r.CountRwyStars = &CountRwyStars;
  r.GetRwyStarList = &GetRwyStarList;
  r.CountStars = &CountStars;
  r.GetStarList = &GetStarList;
  r.CountApprVias = &CountApprVias;
  r.GetApprViaList = &GetApprViaList;
  r.CountStarTrans = &CountStarTrans;
  r.GetStarTransList = &GetStarTransList;
  r.CountApprLegs = &CountApprLegs;
  r.GetApprLegs = &GetApprLegs;
  r.CountViaLegs = &CountViaLegs;
  r.GetViaLegs = &GetViaLegs;
  r.CountStarLegs = &CountStarLegs;
  r.GetStarLegs = &GetStarLegs;
  r.CountStarTransLegs = &CountStarTransLegs;
  r.GetStarTransLegs = &GetStarTransLegs;

  BuildWptPageFields();
  BuildWptEntryFields();

#ifndef FMGS_EDITION_A320
  r.NewPdWpt = &NewPdWpt;
#endif
  r.CmdStoredWpt = &CmdStoredWpt;
  r.AddPilotWpt = &AddPilotWpt;
  r.CmdStoredNavaid = &CmdStoredNavaid;
  r.AddPilotNavaid = &AddPilotNavaid;
  r.RestoreNavaidIdent = &RestoreNavaidIdent;
  r.CmdStoredRwy = &CmdStoredRwy;
  r.AddPilotRwy = &AddPilotRwy;
  r.KeepNavaidIdent = &KeepNavaidIdent;
  InitNavaidPage();
  BuildPilotNavRwyFields();
  r.CmdDupNames = &CmdDupNames;
  // The position counts from 1: SelAirport refuses values below 1 and reads entry k - 1 of the
  // list.
  for (int32_t s = 0; s < 2; ++s) r.lDupFirst[s] = 1;
  ResetDupPage();
  r.GetHold = &GetHold;
  r.SelAirway = &SelAirway;
  r.GetAirwayLegs = &GetAirwayLegs;
  ResetRouteCounts();
  r.CmdCoRteList = &CmdCoRteList;
  r.CmdStoredRte = &CmdStoredRte;
  r.StoreRte = &StoreRte;
  ClearStoredRtes();
  BuildRtePageFields();
#ifndef FMGS_EDITION_A320
  r.GetClosestApts = &GetClosestApts;
#endif
  r.CountAltns = &CountAltns;
  r.GetAltnList = &GetAltnList;
#ifndef FMGS_EDITION_A320
  r.GetMora = &GetMora;
#endif
}

}  // namespace database
