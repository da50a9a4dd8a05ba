// The duplicate-names list of each MCDU side: the select-by-ident routines
// that fill it, its distance and position texts, the sort by distance, the
// "CF" points of the plans and the DUPLICATE NAMES page commands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "database/core.h"
#include "records/database_traits.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

BddDupName g_dup[2][kDupMax];
char g_dupText[2][kDupLines][4][kDupTextSize];

const BddProcs& B() { return Ctx().bdd; }

// The side's count, held within the list.
int32_t& NbDup(int32_t side) {
  int32_t& n = Rec().lNbDup[side];
  if (n < 0) n = 0;
  if (n > kDupMax) n = kDupMax;
  return n;
}

// Adds n matches to the side's count, never past the list.
void AddCount(int32_t side, int32_t n) {
  int32_t& c = NbDup(side);
  c = c + n > kDupMax ? kDupMax : c + n;
}

bool SelectionCalls() {
  const BddProcs& b = B();
  return b.SelectSingle && b.CountSelect && b.GetFirstSelect && b.GetNextSelect &&
         b.GetNumLineSelect && b.GetNUplet;
}

// Selects IDENT = ident into `sel`: the count, 0 on failure.
int32_t SelectIdent(const char* rel, const char* sel, const char* ident) {
  if (bdd::SelectString(rel, nullptr, sel, 0, BDD_EQ, ident, B().SelectSingle) != BDD_OK) return 0;
  int32_t n = B().CountSelect(rel, sel);
  return n > 0 ? n : 0;
}

// Calls f(row) for every n-uplet of a selection, in selection order.
template <class F>
void ForEachSelected(const char* rel, const char* sel, F f) {
  for (uint8_t r = B().GetFirstSelect(rel, sel); r == BDD_OK; r = B().GetNextSelect(rel, sel)) {
    int32_t row = B().GetNumLineSelect(rel, sel);
    if (row < 0) break;
    f(row);
  }
}

// The first entry slot of a fill, validated: first is an index into the list.
int32_t FirstSlot(int32_t first) {
  if (first < 0 || first > kDupMax) {
    Fmgs00DebugSend(fmgs::kModDatabase, "Duplicate-names index %d out of range\n", first);
    return first < 0 ? 0 : kDupMax;
  }
  return first;
}

// Fills the common texts of an entry.
void FillEntry(BddDupName& e, int32_t type, int32_t row, const char* ident, const char* icao,
               double lat, double lng, int32_t cls) {
  e = BddDupName{};
  e.lType = type;
  e.lRow = row;
  char line[BDD_NAME_SIZE];
  std::snprintf(line, sizeof line, "*%s", ident);
  CopyText(e.szLine, sizeof e.szLine, line);
  CopyText(e.szIcao, sizeof e.szIcao, icao);
  e.dLat = lat;
  e.dLong = lng;
  e.lClass = cls;
  double d = DistFromAc(e.szDist, lat, lng);
#ifndef FMGS_EDITION_A320
  e.dDist = d;
#else
  (void)d;
#endif
  LatLongText(e.szPos, lat, lng);
}

// Entries first, first+1, ... of the side's list, at most up to the list's end.
class Filler {
 public:
  Filler(int32_t side, int32_t first) : side_(side), next_(FirstSlot(first)) {}
  BddDupName* Next() { return next_ < kDupMax ? &g_dup[side_][next_++] : nullptr; }

 private:
  int32_t side_;
  int32_t next_;
};

int32_t Result(int32_t n) { return n == 1 ? DB_OK : DB_SEVERAL; }

void SetFirstFill(int32_t side, int32_t first, int32_t n) {
  int32_t f = FirstSlot(first);
  Rec().lNbDup[side] = f + n > kDupMax ? kDupMax : f + n;
}

// One selection of a select-by-ident: its relation and name, the kind of
// its entries and how many matches it holds.
struct Selected {
  const char* rel;
  const char* sel;
  int32_t kind;
  int32_t count;
};

// The common end of the select-by-ident routines: with first -1 only counts
// the matches of all their selections (reading the one match through
// read(selection, row) when there is only one); else lists them from entry
// first on, fill(entry, selection, row) filling each entry.
template <size_t N, class Read, class Fill>
int32_t ListSelected(int32_t side, const Selected (&parts)[N], int32_t first, Read read,
                     Fill fill) {
  int32_t n = 0;
  for (const Selected& p : parts) n += p.count;
  if (n == 0) return DB_NOT_FOUND;
  if (first == -1) {
    AddCount(side, n);
    if (n == 1) {
      for (const Selected& p : parts) {
        if (!p.count) continue;
        B().GetFirstSelect(p.rel, p.sel);
        read(p, B().GetNumLineSelect(p.rel, p.sel));
      }
    }
    return Result(n);
  }
  SetFirstFill(side, first, n);
  Filler filler(side, first);
  for (const Selected& p : parts) {
    if (!p.count) continue;
    ForEachSelected(p.rel, p.sel, [&](int32_t row) {
      if (BddDupName* e = filler.Next()) fill(*e, p, row);
    });
  }
  return Result(n);
}

// The same over one relation's n matches in selection "Sel1": read(row),
// fill(entry, row).
template <class Read, class Fill>
int32_t ListSel1(int32_t side, const char* rel, int32_t n, int32_t first, Read read, Fill fill) {
  const Selected one[] = {{rel, "Sel1", 0, n}};
  return ListSelected(
      side, one, first, [&](const Selected&, int32_t row) { read(row); },
      [&](BddDupName& e, const Selected&, int32_t row) { fill(e, row); });
}

}  // namespace

BddDupName* DupList(int32_t side) { return g_dup[side == 1 ? 1 : 0]; }

int32_t FillDupSelection(const char* rel, const char* sel,
                         const std::function<bool(BddDupName&, int32_t)>& fill) {
  if (!SelectionCalls()) return DB_NOT_FOUND;
  const int32_t side = Side();
  int32_t n = B().CountSelect(rel, sel);
  if (n < 0) n = 0;
  SetFirstFill(side, 0, n);
  Filler filler(side, 0);
  bool ok = true;
  ForEachSelected(rel, sel, [&](int32_t row) {
    if (!ok) return;
    if (BddDupName* e = filler.Next()) ok = fill(*e, row);
  });
  return ok ? DB_OK : DB_NOT_FOUND;
}

void FillDupEntry(BddDupName& e, int32_t type, int32_t row, const char* ident, const char* icao,
                  double lat, double lng, int32_t cls) {
  FillEntry(e, type, row, ident, icao, lat, lng, cls);
}

// ---- texts ----

double DistFromAc(char* pszText, double dLat, double dLong) {
  const Context& c = Ctx();
  pszText[0] = 0;
  if (!c.planner || c.planner->Fields.Pages.lIrsAligned != 1 || !c.modelav || !c.compute ||
      !c.compute->CalcDistance)
    return 0.0;
  double d = c.compute->CalcDistance(dLat, dLong, c.modelav->dLatitude, c.modelav->dLongitude);
  char text[16];
  if (database_traits::kDupDistCapped && !(d < 9999.9)) {
    std::snprintf(text, sizeof text, "9999");
  } else {
    // Uncapped (A320): held to what the 7-byte text takes; no distance on
    // the globe comes near.
    const double shown = d >= 0.0 ? std::fmin(d, 999999.0) : 0.0;
    std::snprintf(text, sizeof text, "%4d", static_cast<int32_t>(shown));
  }
  CopyText(pszText, 7, text);
  return d;
}

void LatLongText(char* pszText, double dLat, double dLong) {
  // Degrees held within their field widths so that no value cuts the text.
  int32_t lat = static_cast<int32_t>(std::fmin(std::fabs(dLat), 5999.0)) / 60;
  int32_t lng = static_cast<int32_t>(std::fmin(std::fabs(dLong), 59999.0)) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02d%c/%03d%c", lat, dLat >= 0.0 ? 'N' : 'S', lng,
                dLong >= 0.0 ? 'E' : 'W');
  CopyText(pszText, 9, text);
}

// ---- select-by-ident ----

int32_t SelWptIdent(const char* szIdent, const char* szRegion, int32_t first) {
  if (!szIdent || !SelectionCalls() || !B().SelectMultiple || !B().BuildTreeSelect ||
      !B().BuildTreeCond)
    return DB_NOT_FOUND;
  const int32_t side = Side();
  const char* rel = kRelWaypoint;
  int32_t n = 0;
  if (szRegion && *szRegion) {
    ConditionNode* a = bdd::TreeString(rel, 0, BDD_EQ, szIdent, B().BuildTreeSelect);
    ConditionNode* b = bdd::TreeString(rel, 4, BDD_EQ, szRegion, B().BuildTreeSelect);
    ConditionNode* t = (a && b) ? B().BuildTreeCond(a, BDD_AND, b) : nullptr;
    if (!t) {
      if (B().DeleteTree) {
        if (a) B().DeleteTree(a);
        if (b) B().DeleteTree(b);
      }
      return DB_NOT_FOUND;
    }
    if (B().SelectMultiple(rel, nullptr, "Sel1", t, 1) != BDD_OK) return DB_NOT_FOUND;
    n = B().CountSelect(rel, "Sel1");
    if (n < 0) n = 0;
  } else {
    n = SelectIdent(rel, "Sel1", szIdent);
  }
  return ListSel1(side, rel, n, first, ReadBddWpt, [&](BddDupName& e, int32_t row) {
    CurWptRec w{};
    ReadBddWpt(row);
    w = Cur().Wpt[side];
    FillEntry(e, BDD_CLASS_WAYPOINT, row, szIdent, w.szIcao, w.dLat, w.dLong, BDD_CLASS_WAYPOINT);
  });
}

int32_t SelNavaidIdent(const char* szIdent, int32_t first) {
  if (!szIdent || !SelectionCalls()) return DB_NOT_FOUND;
  const int32_t side = Side();
  Selected parts[3] = {{kRelVor, "Sel1", BDD_CLASS_VOR, 0},
                       {kRelIls, "Sel2", BDD_CLASS_ILS, 0},
                       {kRelNdb, "Sel3", BDD_CLASS_NDB, 0}};
  for (Selected& p : parts) p.count = SelectIdent(p.rel, p.sel, szIdent);
  auto read = [](const Selected& p, int32_t row) { ReadBddNavaid(p.kind, row); };
  return ListSelected(side, parts, first, read, [&](BddDupName& e, const Selected& p, int32_t row) {
    const CurNavaidRec& nav = Cur().Navaid;
    if (ReadBddNavaid(p.kind, row) != DB_OK) {
      // Listed all the same, without class or frequency.
      FillEntry(e, p.kind, row, szIdent, nav.szIcao, nav.dLat, nav.dLong, 0);
      return;
    }
    FillEntry(e, p.kind, row, szIdent, nav.szIcao, nav.dLat, nav.dLong, nav.lClass);
#ifndef FMGS_EDITION_A320
    e.dMagVar = nav.dMagVar;
#endif
    std::snprintf(e.szFreq, sizeof e.szFreq, p.kind == BDD_CLASS_NDB ? "%4.1f" : "%3.2f",
                  std::fmin(std::fabs(nav.dFreq), 99999.0));
  });
}

int32_t SelAptIdent(const char* szIdent, int32_t first, const char* szIcao) {
  if (!szIdent || !SelectionCalls()) return DB_NOT_FOUND;
  const int32_t side = Side();
  const char* rel = kRelAirport;
  int32_t n = 0;
  if (szIcao && *szIcao)
    n = std::max<int32_t>(0, SelectTree(rel, "Sel1", IdentAndIcao(rel, szIdent, szIcao)));
  else
    n = SelectIdent(rel, "Sel1", szIdent);
  return ListSel1(side, rel, n, first, ReadBddAirport, [&](BddDupName& e, int32_t row) {
    const CurAptRec& a = Cur().Apt;
    ReadBddAirport(row);
    FillEntry(e, BDD_CLASS_AIRPORT, row, szIdent, a.szIcao, a.dLat, a.dLong, BDD_CLASS_AIRPORT);
#ifndef FMGS_EDITION_A320
    e.dMagVar = MagVarDegrees(a.lMagVar);
#endif
  });
}

int32_t SelRwyIdent(const char* szIdent, int32_t first) {
  if (!szIdent || !SelectionCalls()) return DB_NOT_FOUND;
  const int32_t side = Side();
  const char* rel = kRelRunway;
  int32_t n = SelectIdent(rel, "Sel1", szIdent);
  return ListSel1(side, rel, n, first, ReadBddRwy, [&](BddDupName& e, int32_t row) {
    const CurRwyRec& w = Cur().Rwy;
    ReadBddRwy(row);
    FillEntry(e, BDD_CLASS_RUNWAY, row, szIdent, w.szIcao, w.dLat, w.dLong, BDD_CLASS_RUNWAY);
  });
}

int32_t CountRwyIdent(const char* szIdent) {
  if (!szIdent || !SelectionCalls()) return DB_NOT_FOUND;
  return SelectIdent(kRelRunway, "Sel1", szIdent) > 0 ? DB_OK : DB_NOT_FOUND;
}

// ---- sort and "CF" points ----

void SortDupNames() {
#ifndef FMGS_EDITION_A320
  const int32_t side = Side();
  const int32_t n = NbDup(side);
  BddDupName* list = g_dup[side];
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int32_t i = 0; i + 1 < n; ++i) {
      if (list[i].dDist > list[i + 1].dDist) {
        BddDupName t = list[i];
        list[i] = list[i + 1];
        list[i + 1] = t;
        swapped = true;
      }
    }
  }
#endif
}

namespace {

// The first "CF" waypoint element of a plan (type 2, ICAO ".."), or null.
const EleFpln* FirstCf(const FPLN& plan) {
  int32_t count = plan.lNbL;
  if (count < 0) count = 0;
  if (count > planner_traits::kListSlots) count = planner_traits::kListSlots;
  for (int32_t i = 0; i < count; ++i) {
    const EleFpln* e = plan.L[i];
    if (e && e->lType == 2 && std::strncmp(e->szIdent, "CF", sizeof e->szIdent) == 0 &&
        std::strncmp(e->szIcao, "..", sizeof e->szIcao) == 0)
      return e;
  }
  return nullptr;
}

}  // namespace

int32_t FindCfWpt(double* pdLat, double* pdLong) {
  const SPlanner* p = Ctx().planner;
  if (!p) return NbDup(Side());
  const int32_t side = Side();
  const EleFpln* e = FirstCf(p->PrimaryFPLN);
  if (e) {
    AddCount(side, 1);
    if (pdLat) *pdLat = e->dLat;
    if (pdLong) *pdLong = e->dLong;
  }
  if (NbDup(side) < 2) {
    const EleFpln* s = FirstCf(p->SecondaryFPLN);
    if (s) {
      AddCount(side, 1);
      if (pdLat) *pdLat = s->dLat;
      if (pdLong) *pdLong = s->dLong;
    }
  }
  return NbDup(side);
}

void AddCfDupNames() {
  const SPlanner* p = Ctx().planner;
  if (!p) return;
  const int32_t side = Side();
  for (const FPLN* plan : {&p->PrimaryFPLN, &p->SecondaryFPLN}) {
    const EleFpln* e = FirstCf(*plan);
    if (!e) continue;
    int32_t& n = NbDup(side);
    if (n >= kDupMax) return;
    BddDupName& d = g_dup[side][n];
    FillEntry(d, BDD_CLASS_WAYPOINT, -1, "CF", "..", e->dLat, e->dLong, BDD_CLASS_WAYPOINT);
    ++n;
  }
}

// ---- page ----

char (*DupPageTexts(int32_t side))[4][kDupTextSize] { return g_dupText[side == 1 ? 1 : 0]; }

const char* DupText(int32_t side, int32_t line, int32_t col) {
  if (side < 0 || side > 1 || line < 0 || line >= kDupLines || col < 0 || col > 3) return "";
  return g_dupText[side][line][col];
}

namespace {

DataField& DupField(int32_t side, int32_t line, int32_t col) {
  return Rec().dfDupNames[side][line][col];
}

void ShowDupPage(int32_t side, int32_t f) {
  const int32_t n = NbDup(side);
  const bool distShown =
      database_traits::kDupDistAlwaysShown || (Ctx().host && Ctx().host->lFmgsLoad >= 4);
  for (int32_t line = 0; line < kDupLines; ++line) {
    char(&t)[4][kDupTextSize] = g_dupText[side][line];
    const int32_t i = f - 1 + line;  // 0-based entry
    if (i >= 0 && i < n) {
      const BddDupName& e = g_dup[side][i];
      if (distShown) {
        CopyText(t[0], kDupTextSize, e.szDist);
        DupField(side, line, 0).lState = e.szDist[0] ? FIELD_VALUE : FIELD_DASHES_FIXED;
      } else {
        t[0][0] = 0;
        DupField(side, line, 0).lState = FIELD_BLANK;
      }
      CopyText(t[1], kDupTextSize, e.szLine);
      CopyText(t[2], kDupTextSize, e.szPos);
      CopyText(t[3], kDupTextSize, e.szFreq);
    } else {
      for (auto& text : t) text[0] = 0;
      DupField(side, line, 0).lState = FIELD_BLANK;
    }
  }
}

}  // namespace

int32_t CmdDupNames(int32_t lCmd) {
  const int32_t side = Side();
  SDatabase& db = Rec();
  const int32_t n = NbDup(side);
  int32_t& f = db.lDupFirst[side];
  if (f < 1 || f > kDupMax) {
    Fmgs00DebugSend(fmgs::kModDatabase, "Duplicate-names line %d out of range\n", f);
    f = 1;
  }
  switch (lCmd) {
    case 2:
      if (n <= f + 4) return DB_LIST_FULL;
      f += kDupLines;
      break;
    case 3:
      if (f - 4 < 2) return DB_LIST_FULL;
      f -= kDupLines;
      break;
    case 4:
      f = 1;
      break;
    case 5:
      if (n == 0) return DB_NOTHING_STORED;
      break;
    case database_traits::kDupCheckCmd:
      if (f <= n) return DB_OK;
      f = ((f - 1) / kDupLines) * kDupLines + 1;
      return DB_LIST_FULL;
    default:
      return DB_UNKNOWN_CMD;
  }
  ShowDupPage(side, f);
  return DB_OK;
}

#ifdef FMGS_EDITION_A320
int32_t IsIdentOnOtherDupList(const char* pszIdent, const char* pszIcao) {
  const Context& c = Ctx();
  if (!pszIdent || !pszIcao || !c.lSecondMcdu) return 0;
  const int32_t o = 1 - Side();
  // The other side's list offers its items until that side fills another
  // one, whether its DUPLICATE NAMES page still waits on a choice or not:
  // the bound MCDU shows the FM pages (its record has no display-state
  // word; lDupNamesPending only says that it waits), so the list decides.
  if (!c.mcdu[o]) return 0;
  const int32_t n = NbDup(o);
  for (int32_t i = 0; i < n; ++i) {
    const BddDupName& e = g_dup[o][i];
    const char* ident = e.szLine[0] == '*' ? e.szLine + 1 : e.szLine;
    if (std::strncmp(ident, pszIdent, sizeof e.szLine) == 0 &&
        std::strncmp(e.szIcao, pszIcao, sizeof e.szIcao) == 0)
      return 1;
  }
  return 0;
}
#endif

void ResetDupPage() {
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t line = 0; line < kDupLines; ++line)
      for (int32_t col = 0; col < 4; ++col) {
        g_dupText[s][line][col][0] = 0;
        DataField& d = Rec().dfDupNames[s][line][col];
        d = DataField{0, FIELD_VALUE, FMT_TEXT, g_dupText[s][line][col], nullptr};
      }
  std::memset(g_dup, 0, sizeof g_dup);
}

}  // namespace database
