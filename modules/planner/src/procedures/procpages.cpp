// The DEPARTURE and ARRIVAL page procedures: the lists the pages show (runways,
// SIDs, transitions, approaches, STARs, VIAs) built from DATABASE, and the
// pilot's choice put into the plan the calling side shows. A choice on the
// primary plan starts the temporary plan and works there; on the secondary
// plan it works directly and ends with the constraint check against CRZ FL.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/procedures.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// The "NO ..." texts are the closing entries of the choice lists, and kNone is what a page field
// reads once such an entry is taken. Picking NO SID, for example, puts NONE in the page text and
// empties the SID name in the plan. The choice procedures recognise these entries by comparing
// text, so the list and the comparison must use the same constant.
constexpr char kNone[] = "NONE";
constexpr char kNoSid[] = "NO SID";
constexpr char kNoTrans[] = "NO TRANS";
constexpr char kNoStar[] = "NO STAR";
constexpr char kNoVia[] = "NO VIA";
// Approaches and VIAs are listed as whole structs, not bare names. The DATABASE getters write
// straight into a block of such entries through a char pointer, so the struct size is the stride
// between two names.
constexpr int32_t kApprSlot = static_cast<int32_t>(sizeof(ApprEntry));
constexpr int32_t kViaSlot = static_cast<int32_t>(sizeof(ViaEntry));
// The PERF altitudes a runway choice sets: 1500 ft above the threshold, to
// the nearest 10 ft.
constexpr int32_t kAccAboveThreshFt = 1505;

// Copies text into a fixed array, cut to N - 1 characters and terminated in every case; a null
// source gives an empty text. A 4-byte field given "27LX" ends up holding "27L".
template <size_t N>
void Put(char (&dst)[N], const char* src) {
  const size_t len = src ? strnlen(src, N - 1) : 0;
  if (len) std::memmove(dst, src, len);  // src may lie in dst
  dst[len] = '\0';
}
// Compares within the width of the field, terminator included when it falls inside that width.
// "09" and "09L" therefore differ, since the shorter one ends where the longer still has a letter.
template <size_t N>
bool Is(const char (&text)[N], const char* s) {
  return std::strncmp(text, s, N) == 0;
}
template <size_t N>
bool Empty(const char (&text)[N]) {
  return text[0] == '\0';
}

// Returns exactly 0 or 1, because the result is used as an index into the per-route arrays of the
// plan: 0 for the main route, 1 for the alternate route. With no record it answers 0.
int32_t Altn() { return Ctx().pRec && Ctx().pRec->lProcAltn == 1 ? 1 : 0; }
// Dep, Arr and the two text accessors go through pRec without testing it, so the entry procedures
// test Ctx().pRec before they call them.
DeparturePage& Dep() { return Ctx().pRec->Fields.Dep; }
ArrivalPage& Arr() { return Ctx().pRec->Fields.Arr; }
DepPageTexts& DepText(int32_t s) { return Dep().Text[s]; }
ArrPageTexts& ArrText(int32_t s) { return Arr().Text[s]; }

// The airports of the route: departure (FROM, or TO on the alternate route)
// and arrival (TO, or the alternate).
const char* DepApt(const FPLN& p) { return Altn() ? p.szTo : p.szFrom; }
// These follow the same route switch as the airport names: on the alternate route the main
// destination becomes the departure, and the alternate becomes the arrival. Name and ICAO text
// must be taken for the same route, as KeyOf joins them into one key.
const char* DepIcao(const FPLN& p) { return Altn() ? p.szToIcao : p.szFromIcao; }
const char* ArrApt(const FPLN& p) { return Altn() ? p.szAltn : p.szTo; }
const char* ArrIcao(const FPLN& p) { return Altn() ? p.szAltnIcao : p.szToIcao; }
// Texts of an airport field, terminated within their width.
struct AptKey {
  char szApt[5];
  char szIcao[3];
};
// The precision in the format bounds the read, so an airport field that fills its width without a
// terminator still gives a terminated key. Four characters are kept for the airport and two for
// the ICAO text.
AptKey KeyOf(const char* szApt, const char* szIcao) {
  AptKey k{};
  std::snprintf(k.szApt, sizeof k.szApt, "%.4s", szApt);
  std::snprintf(k.szIcao, sizeof k.szIcao, "%.2s", szIcao);
  return k;
}
SDatabase* Db() { return Ctx().pDatabase; }

// Each choice taken from a page empties the company route name of the route it changes; the name
// of the other route stays as it was.
void ClearCoRte(FPLN& p) {
  if (Altn())
    p.szAltnCoRte[0] = '\0';
  else
    p.szCoRte[0] = '\0';
}

// ---- lists ----

template <class List>
void Reset(List& l, int32_t s) {
  // Frees the list of one side and returns it to the empty state: null block, count 0, no plan
  // item and no choice. Since the pointer is nulled, a second reset is harmless. The -1 in lChosen
  // is what makes Begin refuse a choice until a list has been built again.
  std::free(l.pItems[s]);
  l.pItems[s] = nullptr;
  l.lNbItems[s] = 0;
  l.lPlanItem[s] = l.lChosen[s] = -1;
}
void ResetVia(ProcViaList& l, int32_t s) {
  Reset(l, s);
  l.lNbAvail[s] = 0;
}

// A block of n entries of a slot size (zeroed), or null; n 0 gives null.
void* Block(int32_t n, int32_t lSlot) {
  if (n <= 0) return nullptr;
  // The zeroing matters beyond tidiness: in the approach list, an entry whose szName stays empty
  // is how a runway alone is told from a published approach.
  return std::calloc(static_cast<size_t>(n), static_cast<size_t>(lSlot));
}

// Fills a name list: lNb names fetched from DATABASE, then the extra
// entries. A fetch that fails or a block that cannot be had leaves the list
// empty.
void FillNames(ProcNameList& l, int32_t s, int32_t lSlot, int32_t lNb, int32_t (*get)(char*),
               std::initializer_list<const char*> extras) {
  // The old block goes first, so every early return below leaves an empty list and no stale
  // entries.
  Reset(l, s);
  if (lNb < 0) lNb = 0;
  const int32_t lTotal = lNb + static_cast<int32_t>(extras.size());
  char* p = static_cast<char*>(Block(lTotal, lSlot));
  if (!p) return;
  // The getter receives only the buffer, so the airport, SID or runway it answers for comes from
  // the count call the caller made just before. No other query may be put between that count and
  // this fetch.
  if (lNb > 0 && (!get || get(p) != 0)) {
    std::free(p);
    return;
  }
  // The extras follow the fetched names in the order given. With an 8-byte slot, 3 names and the
  // extras {eosid, NO SID}, the block has 5 slots: the engine-out SID starts at byte 24 and NO SID
  // at byte 32. The callers rely on the "NO ..." entry being last.
  int32_t k = lNb;
  for (const char* e : extras) std::snprintf(p + k++ * lSlot, static_cast<size_t>(lSlot), "%s", e);
  // Terminates each slot in its last byte, so a fetched name that fills its slot cannot run on
  // into the next one.
  for (int32_t i = 0; i < lTotal; ++i) p[(i + 1) * lSlot - 1] = '\0';
  l.pItems[s] = p;
  l.lNbItems[s] = lTotal;
}
const char* NameAt(const ProcNameList& l, int32_t s, int32_t lSlot, int32_t k) {
  return l.pItems[s] + k * lSlot;
}
// Returns the first entry equal to the text over the slot width, or -1 for an empty text or no
// match. "NONE" is a page text and not a list entry, so callers turn it into the last entry
// themselves.
int32_t FindName(const ProcNameList& l, int32_t s, int32_t lSlot, const char* szText) {
  if (!szText || !szText[0]) return -1;
  for (int32_t k = 0; k < l.lNbItems[s]; ++k)
    if (std::strncmp(NameAt(l, s, lSlot, k), szText, static_cast<size_t>(lSlot)) == 0) return k;
  return -1;
}
// The index of the closing "NO ..." entry. For an empty list it gives -1, which is also the mark
// for no choice, so callers need no separate test.
int32_t Last(int32_t lNb) { return lNb - 1; }

// The runways of an airport into the RWY list of a side.
void FillRunways(int32_t s, const AptKey& k) {
  // The list belongs to the departure page, but SelArrAppr fills it with the arrival airport's
  // runways as well. It therefore holds the runways of whichever airport was listed last on that
  // side, and any saved index into it is good only until the next fill.
  ProcRwyList& l = Dep().Rwy;
  Reset(l, s);
  SDatabase* db = Db();
  if (!db || !db->CountRwys) return;
  const int32_t n = db->CountRwys(k.szApt, k.szIcao);
  auto* p = static_cast<BddRunway*>(Block(n, sizeof(BddRunway)));
  if (!p) return;
  if (db->GetRwyList(p) != 0) {
    std::free(p);
    return;
  }
  for (int32_t i = 0; i < n; ++i) p[i].szRwy[sizeof p[i].szRwy - 1] = '\0';
  l.pItems[s] = p;
  l.lNbItems[s] = n;
}

// Procedure legs fetched with a count already made; freed by the vector.
std::vector<BddProcLeg> Fetch(int32_t n, int32_t (*get)(BddProcLeg*)) {
  // Callers write the count query as the first argument, so it has run before this body calls the
  // getter, which takes just the buffer. A count of zero or less, or a failed fetch, gives an
  // empty vector; callers cannot tell the two apart.
  std::vector<BddProcLeg> v;
  if (n <= 0 || !get) return v;
  v.resize(static_cast<size_t>(n));
  if (get(v.data()) != 0) v.clear();
  return v;
}
int32_t Nb(const std::vector<BddProcLeg>& v) { return static_cast<int32_t>(v.size()); }

// ---- display states ----

int32_t ChoiceState(int32_t lSel) { return lSel == kShownSecondary ? FIELD_VALUE : FIELD_YELLOW; }
// On the temporary plan the lines chosen in the plan turn yellow.
void Yellow(int32_t (*st)[2], int32_t lLines, int32_t s, int32_t lSel) {
  // Lines still dashed keep their dashes, as just the ones that show a value are turned. The
  // caller then sets the state of its own line, which may have been dashed before the choice.
  if (lSel != kShownTmpy) return;
  for (int32_t i = 0; i < lLines; ++i)
    if (st[i][s] == FIELD_VALUE) st[i][s] = FIELD_YELLOW;
}

// ---- a choice ----

struct Choice {
  int32_t s = 0;
  int32_t lSel = kShownPrimary;
  FPLN* p = nullptr;
  int32_t a = 0;
};
// Tells the caller to carry on; any other value from Begin is the procedure's own answer and is
// returned at once.
constexpr int32_t kGoOn = -1;

// Checks a choice before any step: the chosen index against the list and
// the route's airport element in the shown plan. Then starts the temporary
// plan when the primary is shown. kGoOn, or the answer (nothing changed).
int32_t Begin(Choice& c, const int32_t (&lChosen)[2], const int32_t (&lNb)[2], bool bDeparture) {
  if (!Ctx().pRec) return pt::kProcUnknownAction;
  c.s = CallSide();
  c.a = Altn();
  // Refuses an index outside 0 to count - 1. An empty list has lChosen -1 and is refused here, so
  // callers may use the chosen entry without testing it again.
  if (lChosen[c.s] < 0 || lChosen[c.s] >= lNb[c.s]) return pt::kProcUnknownAction;
  FPLN* p = ShownPlan(c.s, &c.lSel);
  if (!p) return pt::kProcUnknownAction;
  // A route without its departure or arrival airport element has nothing to attach a procedure to.
  // The answer is then 0, and since the temporary plan is not yet started, the plans are
  // untouched.
  if ((bDeparture ? RouteOrigin(*p) : RouteDest(*p)) < 0) return 0;
  // All refusals come before this step, so a rejected choice does not leave a temporary plan
  // behind. From here on the choice is treated as one on the temporary plan.
  if (c.lSel == kShownPrimary) {
    CreateTmpyFpln();
    c.lSel = kShownTmpy;
  }
  c.p = c.lSel == kShownSecondary ? &Ctx().pRec->SecondaryFPLN : &Ctx().pRec->TmpyFPLN;
  return kGoOn;
}
// The common exit once a choice has begun, used also when an element could not be inserted. It
// answers 0 either way, so the caller of the procedure does not learn of such a stop from the
// return value.
int32_t End(const Choice& c) {
  if (c.lSel == kShownSecondary) DelCstrAboveCrzFl(c.p);
  return 0;
}

// ================= DEPARTURE =================

// The SID's legs for the route's runway: the engine-out legs when the SID
// is the runway's engine-out SID.
std::vector<BddProcLeg> SidLegs(const FPLN& p, const AptKey& k, const char* szSid) {
  SDatabase* db = Db();
  const char* szRwy = p.szDepRwy[Altn()];
  char rwy[4];
  std::snprintf(rwy, sizeof rwy, "%.3s", szRwy);
  char sid[7];
  std::snprintf(sid, sizeof sid, "%.6s", szSid);
  // The plan's engine-out SID name decides which table is read, so szEosid must already match
  // szDepRwy when this is called for an engine-out SID. TakeEosid is what brings the two into
  // line.
  if (!Empty(p.szEosid[Altn()]) && std::strncmp(p.szEosid[Altn()], sid, sizeof sid) == 0)
    return Fetch(db->CountEosidLegs(k.szApt, k.szIcao, rwy), db->GetEosidLegs);
  return Fetch(db->CountSidLegs(k.szApt, k.szIcao, sid, rwy), db->GetSidLegs);
}

// Whether the SID serves the runway: one of its legs names the runway (or
// "ALL"), or the runway's SID list holds it. The legs fetched for a runway
// leave out a runway part stored for every runway ("ALL"), so such a SID is
// known by the list alone.
bool SidServesRwy(const AptKey& k, const char* szSid, const char* szRwy, const std::vector<BddProcLeg>& legs) {
  // The legs are tried first because they are already at hand; the further DATABASE query is made
  // when they do not name the runway.
  if (RwyInProcList(szRwy, legs.data(), Nb(legs))) return true;
  SDatabase* db = Db();
  if (!db || !db->CountRwySids || !db->GetRwySidList) return false;
  char rwy[4], sid[pt::kSidSlot];
  std::snprintf(rwy, sizeof rwy, "%.3s", szRwy);
  std::snprintf(sid, sizeof sid, "%.6s", szSid);
  const int32_t n = db->CountRwySids(k.szApt, k.szIcao, rwy);
  if (n <= 0 || !sid[0]) return false;
  // The getter writes n slots of kSidSlot bytes in one block, and each name is terminated in place
  // before it is compared.
  std::vector<char> names(static_cast<size_t>(n) * pt::kSidSlot, '\0');
  if (db->GetRwySidList(names.data()) != 0) return false;
  for (int32_t i = 0; i < n; ++i) {
    char* name = names.data() + i * pt::kSidSlot;
    name[pt::kSidSlot - 1] = '\0';
    if (std::strcmp(name, sid) == 0) return true;
  }
  return false;
}

// The SID list of a side (lAll: every SID of the airport, else the chosen
// runway's).
void BuildSidList(int32_t s, bool bAll) {
  const FPLN* p = ShownPlan(s);
  DepPageTexts& t = DepText(s);
  DeparturePage& d = Dep();
  SDatabase* db = Db();
  const AptKey k = KeyOf(DepApt(*p), DepIcao(*p));
  char rwy[4];
  // The runway shown on the page is preferred; the plan's runway serves while the page text is
  // empty.
  std::snprintf(rwy, sizeof rwy, "%.3s", Empty(t.szRwy) ? p->szDepRwy[Altn()] : t.szRwy);
  const int32_t n = bAll ? db->CountSids(k.szApt, k.szIcao) : db->CountRwySids(k.szApt, k.szIcao, rwy);
  const char* szEosid = p->szEosid[Altn()];
  char eosid[7];
  std::snprintf(eosid, sizeof eosid, "%.6s", szEosid);
  // The getter must belong to the count made above, since it takes its query from that count. Both
  // are chosen by the same flag.
  auto get = bAll ? db->GetSidList : db->GetRwySidList;
  // The engine-out SID of the plan, when there is one, comes just before NO SID, and it is offered
  // even when DATABASE counts no SID. With 4 SIDs and an engine-out SID the list has 6 entries, NO
  // SID at index 5. With neither, the list is empty and lacks NO SID too.
  if (n > 0 && eosid[0])
    FillNames(d.Sid, s, pt::kSidSlot, n, get, {eosid, kNoSid});
  else if (n > 0)
    FillNames(d.Sid, s, pt::kSidSlot, n, get, {kNoSid});
  else if (eosid[0])
    FillNames(d.Sid, s, pt::kSidSlot, 0, nullptr, {eosid, kNoSid});
  else
    Reset(d.Sid, s);
  d.Sid.lPlanItem[s] = FindName(d.Sid, s, pt::kSidSlot, t.szPlanSid);
  d.Sid.lChosen[s] = FindName(d.Sid, s, pt::kSidSlot, t.szSid);
  // The plan's SID is not in this list. If the page reads NONE, the last entry, NO SID, becomes
  // both plan item and choice. Otherwise the page texts of SID and transition are blanked and
  // dashed, as the SID does not belong to what is listed; the plan itself is not changed.
  if (d.Sid.lPlanItem[s] < 0) {
    if (Is(t.szSid, kNone)) {
      d.Sid.lPlanItem[s] = d.Sid.lChosen[s] = Last(d.Sid.lNbItems[s]);
    } else {
      t.szSid[0] = t.szTrans[0] = '\0';
      d.lState[DEP_SID][s] = d.lState[DEP_TRANS][s] = FIELD_DASHES_FIXED;
    }
  }
}

// The departure rebuilt with the plan's SID for its runway (from the
// airport itself while no runway is chosen: an empty runway has no
// position to put on the origin).
bool RebuildSid(FPLN* p, const AptKey& k, int32_t lRwyOnly) {
  // The legs are looked up from the plan's names, so the caller must have stored the runway and
  // the SID first. False means an insertion failed and the transition should not be added on top.
  const std::vector<BddProcLeg> legs = SidLegs(*p, k, p->szSid[Altn()]);
  const int32_t r = p->szDepRwy[Altn()][0] ? InsDepRwyElt(p, lRwyOnly) : DepAirportOnOrigin(p);
  if (r != 0) return false;
  return InsSidLegs(p, legs.data(), Nb(legs)) == 0;
}

int32_t DepSidChoice(bool bAll) {
  DeparturePage& d = Dep();
  Choice c;
  // Shared by SelDepSid and SelDepRwySid; bAll says which of the two lists was shown. It also
  // decides whether the SID is attached to the airport or to the chosen runway.
  const int32_t r = Begin(c, d.Sid.lChosen, d.Sid.lNbItems, true);
  if (r != kGoOn) return r;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  DepPageTexts& t = DepText(s);
  const AptKey k = KeyOf(DepApt(p), DepIcao(p));
  char name[pt::kSidSlot];
  std::snprintf(name, sizeof name, "%s", NameAt(d.Sid, s, pt::kSidSlot, d.Sid.lChosen[s]));

  Yellow(d.lState, DEP_LINES, s, c.lSel);
  d.lState[DEP_SID][s] = ChoiceState(c.lSel);
  // With these flags at 1 the page shows a name or NONE when it is next listed; at any other value
  // SelDepRwy shows dashes. A new SID leaves the old transition name in the plan, and the list
  // step of SelDepTrans empties it if that SID does not have it.
  p.lSidSel[a] = p.lSidTransSel[a] = 1;
  p.lSidModified[a] = 0;
  ClearCoRte(p);
  const bool bNoSid = std::strcmp(name, kNoSid) == 0;
  if (bNoSid) {
    // No SID means no transition either, so both names are emptied and the transition list is
    // freed. Otherwise it would still offer the transitions of the former SID.
    Put(t.szSid, kNone);
    Put(t.szTrans, kNone);
    p.szSid[a][0] = p.szSidTrans[a][0] = '\0';
    Reset(d.Trans, s);
    d.lState[DEP_TRANS][s] = ChoiceState(c.lSel);
  } else {
    Put(t.szSid, name);
    Put(p.szSid[a], name);
  }
  // with no runway chosen the SID starts from the airport itself
  const bool bAirport = bAll || !p.szDepRwy[a][0];
  // The calls here pass 0 to InsDepRwyElt when the runway stands alone and 1 when SID legs are
  // inserted right after it. NO SID with a runway takes the first form.
  if (bNoSid && !bAirport) {
    if (InsDepRwyElt(&p, 0) != 0) return End(c);
  } else {
    // The origin is put in place before the SID legs, which are inserted after it. If the origin
    // step fails, the legs are not inserted.
    if ((bAirport ? DepAirportOnOrigin(&p) : InsDepRwyElt(&p, 1)) != 0) return End(c);
    if (!bNoSid) {
      const std::vector<BddProcLeg> legs = SidLegs(p, k, name);
      InsSidLegs(&p, legs.data(), Nb(legs));
    }
  }
  return End(c);
}

}  // namespace

// Brings both pages and both sides back to the state before any listing: blank texts, dashed
// lines, freed lists. Works on the record it is given and not on Ctx().pRec. Reset frees whatever
// the pointers hold, so they must be null or come from Block.
void FreeProcLists(SPlanner& rec) {
  for (DepPageTexts& t : rec.Fields.Dep.Text) t = DepPageTexts{};
  for (ArrPageTexts& t : rec.Fields.Arr.Text) t = ArrPageTexts{};
  for (auto& l : rec.Fields.Dep.lState) l[0] = l[1] = FIELD_DASHES_FIXED;
  for (auto& l : rec.Fields.Arr.lState) l[0] = l[1] = FIELD_DASHES_FIXED;
  for (int32_t s = 0; s < 2; ++s) {
    DeparturePage& d = rec.Fields.Dep;
    ArrivalPage& r = rec.Fields.Arr;
    Reset(d.Rwy, s);
    Reset(d.Sid, s);
    Reset(d.Trans, s);
    Reset(r.Appr, s);
    Reset(r.Star, s);
    Reset(r.Trans, s);
    ResetVia(r.Via, s);
  }
}

}  // namespace planner

using namespace planner;

// The runway's engine-out SID into the route's engine-out list (its name
// into szEosid), or both emptied; the legs.
std::vector<BddProcLeg> TakeEosid(FPLN& p, const AptKey& k, DepPageTexts& t) {
  // Reads the runway from the page text, so t.szRwy must hold the new runway by now.
  SDatabase* db = Db();
  const int32_t a = Altn();
  std::vector<BddProcLeg> eos = Fetch(db->CountEosidLegs(k.szApt, k.szIcao, t.szRwy), db->GetEosidLegs);
  if (!eos.empty()) {
    // The name is taken from the first leg. The plan keeps an empty name when there is no
    // engine-out SID, while the page shows NONE.
    std::snprintf(p.szEosid[a], sizeof p.szEosid[a], "%.6s", eos[0].szIdent);
    Put(t.szEosid, p.szEosid[a]);
    InsEosidLegs(&p, eos.data(), Nb(eos));
  } else {
    p.szEosid[a][0] = '\0';
    Put(t.szEosid, kNone);
    ClearEOS(&p, a);
  }
  return eos;
}

// The A320 runway choice after the runway itself: the engine-out SID first;
// a SID of the plan that does not serve the runway gives way to it, flown as
// the SID.
[[maybe_unused]] int32_t DepRwyEosidFirst(const Choice& c, const AptKey& k, DepPageTexts& t) {
  FPLN& p = *c.p;
  const int32_t s = c.s, a = c.a;
  DeparturePage& d = Dep();
  // This comes before SidLegs because SidLegs compares the SID with szEosid: the name must be the
  // new runway's, or the legs could be read from the wrong table.
  const std::vector<BddProcLeg> eos = TakeEosid(p, k, t);
  bool bEosidFlown = false;
  if (!Empty(p.szSid[a])) {
    const std::vector<BddProcLeg> legs = SidLegs(p, k, p.szSid[a]);
    if (SidServesRwy(k, p.szSid[a], t.szRwy, legs)) {
      Ctx().lastDep.lType = -1;
      if (InsDepRwyElt(&p, 1) != 0 || InsSidLegs(&p, legs.data(), Nb(legs)) != 0) return End(c);
    } else if (!eos.empty()) {
      // The engine-out legs go in a second time, now as the SID itself, and the plan and page take
      // the engine-out name as the SID name. With no engine-out SID, the last branch leaves the
      // runway alone.
      if (InsDepRwyElt(&p, 1) != 0 || InsSidLegs(&p, eos.data(), Nb(eos)) != 0) return End(c);
      Put(p.szSid[a], p.szEosid[a]);
      Put(t.szSid, p.szEosid[a]);
      p.lSidSel[a] = 1;
      d.lState[DEP_SID][s] = ChoiceState(c.lSel);
      bEosidFlown = true;
    } else if (InsDepRwyElt(&p, 0) != 0) {
      return End(c);
    }
  } else if (InsDepRwyElt(&p, 0) != 0) {
    return End(c);
  }
  // A runway for which DATABASE counts no SID gets SID and transition NONE. The flag guards the
  // case just handled: on a runway with 0 SIDs but an engine-out SID flown as the SID, this block
  // would wipe the name just stored. A negative count leaves the SID as it is.
  if (!bEosidFlown && Db()->CountRwySids(k.szApt, k.szIcao, t.szRwy) == 0) {
    p.lSidSel[a] = p.lSidTransSel[a] = 1;
    p.szSid[a][0] = p.szSidTrans[a][0] = '\0';
    Put(t.szSid, kNone);
    Put(t.szTrans, kNone);
    d.lState[DEP_SID][s] = d.lState[DEP_TRANS][s] = ChoiceState(c.lSel);
  }
  return End(c);
}

int32_t SelDepRwy(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  DeparturePage& d = Dep();
  // Listing the runways also loads the whole departure page. The szPlan... texts set here are what
  // SelDepSid, SelDepRwySid and SelDepTrans later match their lists against, so this action has to
  // run before theirs.
  if (lAction == pt::kProcActionList) {
    const int32_t s = CallSide();
    const int32_t a = Altn();
    const FPLN& p = *ShownPlan(s);
    DepPageTexts& t = DepText(s);
    Put(t.szApt, KeyOf(DepApt(p), DepIcao(p)).szApt);
    Put(t.szIcao, KeyOf(DepApt(p), DepIcao(p)).szIcao);
    std::snprintf(t.szPlanRwy, sizeof t.szPlanRwy, "%.3s", p.szDepRwy[a]);
    std::snprintf(t.szPlanSid, sizeof t.szPlanSid, "%.6s", p.szSid[a]);
    std::snprintf(t.szPlanTrans, sizeof t.szPlanTrans, "%.6s", p.szSidTrans[a]);
    std::snprintf(t.szPlanEosid, sizeof t.szPlanEosid, "%.6s", p.szEosid[a]);
    // Turns a selection flag and a name into page text and state: flag not 1 gives a blank dashed
    // line, flag 1 with a name gives the name, and flag 1 with an empty name gives NONE. The
    // engine-out line uses the runway's flag, as it follows the runway choice.
    auto shown = [](auto& dst, const char* name, int32_t lSel) {
      if (lSel != 1) {
        dst[0] = '\0';
        return FIELD_DASHES_FIXED;
      }
      Put(dst, name[0] ? name : kNone);
      return FIELD_VALUE;
    };
    d.lState[DEP_RWY][s] = shown(t.szRwy, t.szPlanRwy, p.lRwySel[a]);
    d.lState[DEP_EOSID][s] = shown(t.szEosid, t.szPlanEosid, p.lRwySel[a]);
    d.lState[DEP_SID][s] = shown(t.szSid, t.szPlanSid, p.lSidSel[a]);
    d.lState[DEP_TRANS][s] = shown(t.szTrans, t.szPlanTrans, p.lSidTransSel[a]);
    FillRunways(s, KeyOf(DepApt(p), DepIcao(p)));
    // FillRunways has just reset both indexes to -1, so this match must come after it. A plan
    // runway that the airport does not list leaves them at -1.
    for (int32_t k = 0; k < d.Rwy.lNbItems[s]; ++k)
      if (t.szPlanRwy[0] && Is(d.Rwy.pItems[s][k].szRwy, t.szPlanRwy)) d.Rwy.lPlanItem[s] = d.Rwy.lChosen[s] = k;
    return 0;
  }

  Choice c;
  const int32_t r = Begin(c, d.Rwy.lChosen, d.Rwy.lNbItems, true);
  if (r != kGoOn) return r;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  SPlanner& rec = *Ctx().pRec;
  SDatabase* db = Db();
  DepPageTexts& t = DepText(s);
  const AptKey k = KeyOf(DepApt(p), DepIcao(p));
  // Taken by value: the record is stored in the plan and read several times below, independent of
  // the list's block.
  const BddRunway rwy = d.Rwy.pItems[s][d.Rwy.lChosen[s]];

  Put(t.szRwy, rwy.szRwy);
  Yellow(d.lState, DEP_LINES, s, c.lSel);
  d.lState[DEP_RWY][s] = d.lState[DEP_EOSID][s] = ChoiceState(c.lSel);
  p.lSidModified[a] = 0;
  ClearCoRte(p);
  // The former runway is kept before the plan's name is overwritten below; the take-off speeds are
  // cleared just for a real change of runway.
  char old[4];
  std::snprintf(old, sizeof old, "%.3s", p.szDepRwy[a]);
  // ProcRwy has four places: 0 departure and 1 arrival of the main route, 2 departure and 3
  // arrival of the alternate route.
  p.ProcRwy[a ? 2 : 0] = rwy;
  Put(p.szDepRwy[a], rwy.szRwy);
  p.lRwySel[a] = 1;
  if (!a) {
    // The division drops the units after 5 ft has been added for rounding. A threshold at 392 ft
    // gives 1897, hence 1890; one at 396 ft gives 1901, hence 1900. The alternate route leaves
    // these altitudes alone.
    p.lAcc = p.lThrRed = p.lEngOutAcc = (rwy.lThreshElev + kAccAboveThreshFt) / 10 * 10;
    if (c.lSel == kShownSecondary) {
      // The altitudes now come from the runway, so the marks that say the pilot entered them are
      // taken off.
      for (PlannerField f : {PF_SecPerfTakeOffAcc, PF_SecPerfTakeOffThrRed, PF_SecPerfTakeOffEngOutAcc})
        rec.Fields.df[f].lEntered = 0;
      if (!pt::kA320 && !Is(old, rwy.szRwy)) ClrSecTakeOffSpeeds();
    }
  }

  // The A320 ends here with the engine-out SID settled first. The other types go on below: the SID
  // is settled first and the engine-out SID is taken at the end, without ever replacing the SID.
  if constexpr (pt::kA320) return DepRwyEosidFirst(c, k, t);

  if (!Empty(p.szSid[a])) {
    const std::vector<BddProcLeg> legs = SidLegs(p, k, p.szSid[a]);
    if (SidServesRwy(k, p.szSid[a], rwy.szRwy, legs)) {
      // The SID serves the new runway as well, so it is kept and its legs are put back after the
      // new runway element. A SID that does not serve it has its legs left out and the runway is
      // inserted alone.
      Ctx().lastDep.lType = -1;
      if (InsDepRwyElt(&p, 1) != 0 || InsSidLegs(&p, legs.data(), Nb(legs)) != 0) return End(c);
    } else if (InsDepRwyElt(&p, 0) != 0) {
      return End(c);
    }
  } else if (InsDepRwyElt(&p, 0) != 0) {
    return End(c);
  }
  // Works from an exact count of 0, as on the A320, and leaves SID and transition as taken, both
  // NONE.
  if (db->CountRwySids(k.szApt, k.szIcao, t.szRwy) == 0) {
    p.lSidSel[a] = p.lSidTransSel[a] = 1;
    p.szSid[a][0] = p.szSidTrans[a][0] = '\0';
    Put(t.szSid, kNone);
    Put(t.szTrans, kNone);
    d.lState[DEP_SID][s] = d.lState[DEP_TRANS][s] = ChoiceState(c.lSel);
  }
  TakeEosid(p, k, t);
  return End(c);
}

// The SIDs of the whole airport. A SID taken from this list is attached to the airport position,
// even when a runway is chosen.
int32_t SelDepSid(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  if (lAction == pt::kProcActionList) {
    BuildSidList(CallSide(), true);
    return 0;
  }
  return DepSidChoice(true);
}

// The SIDs of the chosen runway. A SID taken from this list follows the runway element, or the
// airport while the plan has no runway.
int32_t SelDepRwySid(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  if (lAction == pt::kProcActionList) {
    BuildSidList(CallSide(), false);
    return 0;
  }
  return DepSidChoice(false);
}

int32_t SelDepTrans(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  DeparturePage& d = Dep();
  SDatabase* db = Db();
  if (lAction == pt::kProcActionList) {
    const int32_t s = CallSide();
    const int32_t a = Altn();
    FPLN& p = *ShownPlan(s);
    DepPageTexts& t = DepText(s);
    const AptKey k = KeyOf(DepApt(p), DepIcao(p));
    char sid[7];
    std::snprintf(sid, sizeof sid, "%.6s", t.szSid);
    // Without a SID on the page, or with NONE, DATABASE is not asked and the list is emptied.
    const int32_t n = sid[0] && !Is(t.szSid, kNone) ? db->CountSidTrans(k.szApt, k.szIcao, sid) : 0;
    if (n > 0)
      FillNames(d.Trans, s, pt::kSidTransSlot, n, db->GetSidTransList, {kNoTrans});
    else
      Reset(d.Trans, s);
    d.Trans.lPlanItem[s] = FindName(d.Trans, s, pt::kSidTransSlot, t.szPlanTrans);
    d.Trans.lChosen[s] = FindName(d.Trans, s, pt::kSidTransSlot, t.szTrans);
    // This list step can change the shown plan. A plan transition the SID does not have is emptied
    // in the plan and its plan item stays -1. If the plan had no transition, NO TRANS, the last
    // entry, is the plan item. An empty list gives -1 from Last.
    if (d.Trans.lPlanItem[s] < 0) {
      Put(t.szTrans, kNone);
      if (!Empty(t.szPlanTrans)) p.szSidTrans[a][0] = '\0';
      if (Empty(t.szPlanTrans)) d.Trans.lPlanItem[s] = Last(d.Trans.lNbItems[s]);
    }
    // Also reached when the page reads NONE, since that text is not in the list: the choice then
    // moves to NO TRANS.
    if (d.Trans.lChosen[s] < 0) {
      Put(t.szTrans, kNone);
      p.szSidTrans[a][0] = '\0';
      d.Trans.lChosen[s] = Last(d.Trans.lNbItems[s]);
    }
    return 0;
  }

  Choice c;
  const int32_t r = Begin(c, d.Trans.lChosen, d.Trans.lNbItems, true);
  if (r != kGoOn) return r;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  DepPageTexts& t = DepText(s);
  const AptKey k = KeyOf(DepApt(p), DepIcao(p));
  char name[pt::kSidTransSlot];
  std::snprintf(name, sizeof name, "%s", NameAt(d.Trans, s, pt::kSidTransSlot, d.Trans.lChosen[s]));
  Yellow(d.lState, DEP_LINES, s, c.lSel);
  d.lState[DEP_TRANS][s] = ChoiceState(c.lSel);
  p.lSidModified[a] = 0;
  ClearCoRte(p);
  const bool bNoTrans = std::strcmp(name, kNoTrans) == 0;
  if (bNoTrans) {
    Put(t.szTrans, kNone);
    p.szSidTrans[a][0] = '\0';
  } else {
    Put(t.szTrans, name);
    std::snprintf(p.szSidTrans[a], sizeof p.szSidTrans[a], "%.6s", name);
  }
  // The departure is built anew from runway and SID before the transition legs go in, so the legs
  // of a former transition are not simply added to. The names in the plan must be stored before
  // this call. On failure the transition legs are left out.
  if (!RebuildSid(&p, k, 1)) return End(c);
  if (!bNoTrans) {
    char sid[7];
    std::snprintf(sid, sizeof sid, "%.6s", p.szSid[a]);
    const std::vector<BddProcLeg> legs =
        Fetch(db->CountSidTransLegs(k.szApt, k.szIcao, sid, p.szSidTrans[a]), db->GetSidTransLegs);
    InsSidTransLegs(&p, legs.data(), Nb(legs));
  }
  return End(c);
}

// ================= ARRIVAL =================

namespace planner {
namespace {

// The APPR text of an approach name: the type prefix by its first letter
// and the rest of the name; a runway (a name that starts with a digit)
// shows as it is.
void ApprTextOf(char (&dst)[9], const char* szNameIn) {
  // The name read first into a copy of its own: a caller may hand the
  // destination's own text.
  char szName[9];
  std::snprintf(szName, sizeof szName, "%.8s", szNameIn);
  // An empty name or a bare runway passes through unchanged, so "09L" stays "09L". Names with a
  // type letter go through the table below.
  if (!szName[0] || (szName[0] >= '0' && szName[0] <= '9')) {
    std::snprintf(dst, sizeof dst, "%s", szName);
    return;
  }
  struct Prefix {
    char c;
    const char* sz;
  };
  static constexpr Prefix kPrefixes[] = {{'I', "ILS"}, {'L', "LOC"}, {'V', "VOR"}, {'N', "NDB"},
                                         {'R', "RNV"}, {'P', "GPS"}, {'B', "BAC"}};
  // "I09L" becomes "ILS09L", and a first letter outside the table gives "XXX" in front of the
  // rest. Three prefix characters and at most five from the name fill the 8 characters the
  // destination can hold.
  const char* sz = "XXX";
  for (const Prefix& x : kPrefixes)
    if (x.c == szName[0]) sz = x.sz;
  std::snprintf(dst, sizeof dst, "%s%.5s", sz, szName + 1);
}

// The approach name the STAR queries take: DATABASE reads the runway from
// the name after its type letter, so a runway chosen alone gets a blank
// type letter.
struct StarKey {
  char sz[8];
};
// "09L" becomes " 09L" and "I09L" stays as it is, so in both the runway begins at the second
// character. SelArrAppr relies on that when it skips one character. The key starts zeroed, so an
// empty name gives an empty text even after that skip.
StarKey StarKeyOf(const char* szAppr) {
  StarKey k{};
  if (szAppr[0] >= '0' && szAppr[0] <= '9')
    std::snprintf(k.sz, sizeof k.sz, " %.3s", szAppr);
  else
    std::snprintf(k.sz, sizeof k.sz, "%.6s", szAppr);
  return k;
}

const BddRunway& ArrRwy(const FPLN& p) { return p.ProcRwy[Altn() ? 3 : 1]; }

template <size_t N>
void Name6(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%.6s", src);
}

// The plan's approach legs: count -1 with no approach, 0 for a runway
// alone (an approach chosen on the page without a name in the plan).
struct ApprLegs {
  int32_t n = -1;
  std::vector<BddProcLeg> legs;
};
ApprLegs PlanApprLegs(const FPLN& p, const AptKey& k, const ArrPageTexts& t) {
  // InsApprFpln receives this count as it stands, so the difference between -1 and 0 must be kept.
  // An approach whose legs could not be fetched also gives 0 and is then passed on like a runway
  // alone.
  ApprLegs r;
  SDatabase* db = Db();
  const char* szAppr = p.szAppr[Altn()];
  if (szAppr[0]) {
    char appr[7];
    Name6(appr, szAppr);
    r.legs = Fetch(db->CountApprLegs(k.szApt, k.szIcao, appr), db->GetApprLegs);
    r.n = Nb(r.legs);
  } else if (t.szApprName[0]) {
    r.n = 0;
  }
  return r;
}

// This and the next two fetch legs from the names now in the plan, not from the page. A choice
// must store its new name before calling them.
std::vector<BddProcLeg> StarLegs(const FPLN& p, const AptKey& k) {
  SDatabase* db = Db();
  char star[7];
  Name6(star, p.szStar[Altn()]);
  return Fetch(db->CountStarLegs(k.szApt, k.szIcao, star), db->GetStarLegs);
}
std::vector<BddProcLeg> ViaLegsOf(const FPLN& p, const AptKey& k) {
  SDatabase* db = Db();
  char appr[7], via[7];
  Name6(appr, p.szAppr[Altn()]);
  Name6(via, p.szVia[Altn()]);
  return Fetch(db->CountViaLegs(k.szApt, k.szIcao, appr, via), db->GetViaLegs);
}
std::vector<BddProcLeg> StarTransLegs(const FPLN& p, const AptKey& k) {
  SDatabase* db = Db();
  char star[7], trans[7];
  Name6(star, p.szStar[Altn()]);
  Name6(trans, p.szStarTrans[Altn()]);
  return Fetch(db->CountStarTransLegs(k.szApt, k.szIcao, star, trans), db->GetStarTransLegs);
}

// A discontinuity at i with the position and route part of the element
// before it; false when it could not be inserted (news 1037).
bool DiscoAt(FPLN& p, int32_t i, const char* szRoutine) {
  // A position with no element before it, or past the end, is passed over and counts as success,
  // as there is nothing to copy from. Position lNbL itself is allowed and appends.
  if (i < 1 || i > p.lNbL) return true;
  if (InsEleFpln(&p.lNbL, p.L, pt::kDisco, i) != 0) {
    InsertFailed(szRoutine);
    return false;
  }
  EleFpln* d = p.L[i];
  const EleFpln* b = p.L[i - 1];
  d->dLat = b->dLat;
  d->dLong = b->dLong;
  d->dMagVar = b->dMagVar;
  d->lTypeRte = b->lTypeRte;
  return true;
}
// An index outside the plan answers false, so callers may look a place or two beyond the last
// element without checking bounds.
bool IsDisco(const FPLN& p, int32_t i) { return i >= 0 && i < p.lNbL && p.L[i]->lType == pt::kDisco; }
// Same type, ident and ICAO text; the position is not compared. An index outside the plan answers
// false.
bool SamePoint(const FPLN& p, int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= p.lNbL || j >= p.lNbL) return false;
  const EleFpln* a = p.L[i];
  const EleFpln* b = p.L[j];
  return a->lType == b->lType && std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0 &&
         std::strncmp(a->szIcao, b->szIcao, sizeof a->szIcao) == 0;
}

// The VIA entries available with these STAR legs (null: no STAR, all are).
void MarkVias(int32_t s, const std::vector<BddProcLeg>* pStar) {
  ProcViaList& v = Arr().Via;
  v.lNbAvail[s] = 0;
  for (int32_t k = 0; k < v.lNbItems[s]; ++k) {
    ViaEntry& e = v.pItems[s][k];
    // The last entry, NO VIA, is available with any STAR; a real VIA needs its fix among the
    // STAR's legs. The count includes NO VIA, so a count of 2 means one real VIA is left, which
    // SelArrStar takes by itself.
    e.lAvail = !pStar || k == v.lNbItems[s] - 1 || FixInProcList(e.szName, pStar->data(), Nb(*pStar)) ? 1 : 0;
    v.lNbAvail[s] += e.lAvail;
  }
}
int32_t FindVia(int32_t s, const char* szName) {
  const ProcViaList& v = Arr().Via;
  if (!szName[0]) return -1;
  for (int32_t k = 0; k < v.lNbItems[s]; ++k)
    if (std::strncmp(v.pItems[s][k].szName, szName, sizeof v.pItems[s][k].szName) == 0) return k;
  return -1;
}
// False for an empty name and for one not in the list, as well as for an entry marked unavailable.
bool ViaAvailable(int32_t s, const char* szName) {
  const int32_t k = FindVia(s, szName);
  return k >= 0 && Arr().Via.pItems[s][k].lAvail == 1;
}

// VIA, STAR and transition taken as none.
void ArrivalNone(const Choice& c, ArrPageTexts& t) {
  ArrivalPage& r = Arr();
  FPLN& p = *c.p;
  // Flags at 1 with empty names mean "taken as none", which the list step of SelArrAppr shows as
  // NONE and not as dashes. The lists are freed because their entries belong to a former arrival.
  p.szVia[c.a][0] = p.szStar[c.a][0] = p.szStarTrans[c.a][0] = '\0';
  p.lViaSel[c.a] = p.lStarSel[c.a] = p.lStarTransSel[c.a] = 1;
  Put(t.szVia, kNone);
  Put(t.szStar, kNone);
  Put(t.szTrans, kNone);
  r.lState[ARR_VIA][c.s] = r.lState[ARR_STAR][c.s] = r.lState[ARR_TRANS][c.s] = ChoiceState(c.lSel);
  Reset(r.Star, c.s);
  Reset(r.Trans, c.s);
  ResetVia(r.Via, c.s);
}

// The approach, STAR, VIA (or a discontinuity) and STAR transition rebuilt
// from the plan's names; false once an element could not be inserted.
bool RebuildArrival(const Choice& c, const AptKey& k, const ArrPageTexts& t) {
  static const char kRoutine[] = "RebuildArrival";
  FPLN& p = *c.p;
  const int32_t a = c.a;
  // Starts from the approach and works backwards in plan content: idx is where the STAR goes in,
  // and last follows the STAR's final element once it is inserted. Every part is read by name from
  // the plan, so the caller stores its choice before this call.
  const ApprLegs appr = PlanApprLegs(p, k, t);
  const int32_t idx = InsApprFpln(&p, appr.n, appr.legs.data(), 0);
  if (idx < 0) return false;
  // Until a STAR has gone in, last points at the element just before the insertion place, so the
  // checks below look at the same gap in both cases.
  int32_t last = idx - 1;
  bool bStar = false;
  if (p.szStar[a][0]) {
    const std::vector<BddProcLeg> star = StarLegs(p, k);
    if (!star.empty()) {
      int32_t l = -1;
      if (InsStarLegsTo(&p, idx, Nb(star), star.data(), &l) != 0) return false;
      if (l >= 0) {
        last = l;
        bStar = true;
      }
    }
  }
  if (!p.szVia[a][0]) {
    // With no VIA the gap before the approach gets a discontinuity, unless one is already on
    // either side of it or the two elements after last are the same point.
    if (!IsDisco(p, last) && !IsDisco(p, last + 1) && !SamePoint(p, last + 1, last + 2) &&
        !DiscoAt(p, last + 1, kRoutine))
      return false;
  } else {
    const std::vector<BddProcLeg> via = ViaLegsOf(p, k);
    // The result of the VIA insertion is judged by the element count: legs to insert, no growth
    // and a plan already at kMaxElements mean there was no room.
    const int32_t lNb = p.lNbL;
    InsViaLegs(&p, bStar ? last : idx, Nb(via), via.data());
    if (!via.empty() && p.lNbL == lNb && lNb >= pt::kMaxElements) return false;
  }
  // The transition goes in last, once the STAR it belongs to is in the plan. It needs both a name
  // in the plan and a page that does not read NONE.
  if (p.szStarTrans[a][0] && !Is(t.szTrans, kNone)) {
    const std::vector<BddProcLeg> trans = StarTransLegs(p, k);
    InsStarTransLegs(&p, Nb(trans), trans.data());
  }
  return true;
}

void BuildStarList(int32_t s, bool bAll) {
  SDatabase* db = Db();
  const FPLN& p = *ShownPlan(s);
  ArrPageTexts& t = ArrText(s);
  ArrivalPage& r = Arr();
  const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
  // The runway form takes its runway from the approach name on the page, so an approach must have
  // been listed or chosen first. Count and getter are again picked by the same flag.
  const int32_t n =
      bAll ? db->CountStars(k.szApt, k.szIcao) : db->CountRwyStars(k.szApt, k.szIcao, StarKeyOf(t.szApprName).sz);
  if (n > 0)
    FillNames(r.Star, s, pt::kStarSlot, n, bAll ? db->GetStarList : db->GetRwyStarList, {kNoStar});
  else
    Reset(r.Star, s);
  r.Star.lPlanItem[s] = FindName(r.Star, s, pt::kStarSlot, t.szPlanStar);
  r.Star.lChosen[s] = FindName(r.Star, s, pt::kStarSlot, t.szStar);
  // The same rule as for SIDs: a plan STAR that is not listed gives NO STAR if the page reads
  // NONE, and otherwise blanks and dashes the STAR and transition lines without touching the plan.
  if (r.Star.lPlanItem[s] < 0) {
    if (Is(t.szStar, kNone)) {
      r.Star.lPlanItem[s] = r.Star.lChosen[s] = Last(r.Star.lNbItems[s]);
    } else {
      t.szStar[0] = t.szTrans[0] = '\0';
      r.lState[ARR_STAR][s] = r.lState[ARR_TRANS][s] = FIELD_DASHES_FIXED;
    }
  }
}

}  // namespace
}  // namespace planner

int32_t SelArrAppr(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  ArrivalPage& r = Arr();
  DeparturePage& d = Dep();
  SDatabase* db = Db();
  // This action loads the whole arrival page. The szPlan... texts set here are what the STAR, VIA
  // and transition lists are later matched against, so it has to run before them.
  if (lAction == pt::kProcActionList) {
    const int32_t s = CallSide();
    const int32_t a = Altn();
    const FPLN& p = *ShownPlan(s);
    ArrPageTexts& t = ArrText(s);
    const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
    Put(t.szApt, k.szApt);
    Put(t.szIcao, k.szIcao);
    Name6(t.szPlanAppr, p.szAppr[a]);
    Name6(t.szPlanVia, p.szVia[a]);
    Name6(t.szPlanStar, p.szStar[a]);
    Name6(t.szPlanTrans, p.szStarTrans[a]);
    if (p.lApprSel[a] == 1) {
      Put(t.szApprName, t.szPlanAppr);
      ApprTextOf(t.szApprText, t.szPlanAppr);
      r.lState[ARR_APPR][s] = FIELD_VALUE;
    } else {
      t.szApprName[0] = t.szApprText[0] = '\0';
      r.lState[ARR_APPR][s] = FIELD_DASHES_FIXED;
    }
    auto shown = [](auto& dst, const char* name, int32_t lSel) {
      if (lSel != 1) {
        dst[0] = '\0';
        return FIELD_DASHES_FIXED;
      }
      Put(dst, name[0] ? name : kNone);
      return FIELD_VALUE;
    };
    r.lState[ARR_VIA][s] = shown(t.szVia, t.szPlanVia, p.lViaSel[a]);
    r.lState[ARR_STAR][s] = shown(t.szStar, t.szPlanStar, p.lStarSel[a]);
    r.lState[ARR_TRANS][s] = shown(t.szTrans, t.szPlanTrans, p.lStarTransSel[a]);

    // The approach entries keep indexes into this runway list, so it is filled before them and
    // must stay as it is until the choice is taken.
    FillRunways(s, k);
    Reset(r.Appr, s);
    const int32_t nRwy = d.Rwy.lNbItems[s];
    const int32_t n = db->CountApprs(k.szApt, k.szIcao);
    // One block holds the published approaches followed by the airport's runways. With 5
    // approaches and 4 runways the runway entries are 5 to 8. If there is neither, no block is
    // made and the list stays empty.
    auto* e = static_cast<ApprEntry*>(Block((n > 0 ? n : 0) + nRwy, kApprSlot));
    if (!e) return 0;
    if (n > 0 && db->GetApprList(reinterpret_cast<char*>(e)) != 0) {
      std::free(e);
      return 0;
    }
    const int32_t nAppr = n > 0 ? n : 0;
    for (int32_t i = 0; i < nAppr; ++i) {
      ApprEntry& x = e[i];
      x.szName[sizeof x.szName - 1] = '\0';
      std::memset(x.szText, 0, sizeof x.szText);
      ApprTextOf(x.szText, x.szName);
      x.lRwy = -1;
      // Finds the approach's runway by the name after its type letter: "I09L" gives "09L". A name
      // with anything after the runway does not match, and lRwy stays -1.
      for (int32_t j = 0; j < nRwy; ++j)
        if (x.szName[0] && std::strncmp(d.Rwy.pItems[s][j].szRwy, x.szName + 1, sizeof x.szName - 1) == 0)
          x.lRwy = j;
      if (t.szPlanAppr[0] && Is(x.szName, t.szPlanAppr)) r.Appr.lPlanItem[s] = r.Appr.lChosen[s] = i;
    }
    // Runway entries have their text filled in but not szName, which stays empty from the zeroed
    // block. The choice below tells the two kinds apart by that.
    for (int32_t j = 0; j < nRwy; ++j) {
      ApprEntry& x = e[nAppr + j];
      std::snprintf(x.szText, sizeof x.szText, "%.3s", d.Rwy.pItems[s][j].szRwy);
      x.lRwy = j;
      // A plan holding a runway alone has "09L" as its approach name, which matches no published
      // approach and is found here. An approach already matched keeps its place.
      if (t.szApprName[0] && Is(x.szText, t.szApprName) && r.Appr.lPlanItem[s] < 0)
        r.Appr.lPlanItem[s] = r.Appr.lChosen[s] = nAppr + j;
    }
    r.Appr.pItems[s] = e;
    r.Appr.lNbItems[s] = nAppr + nRwy;
    return 0;
  }

  Choice c;
  const int32_t rr = Begin(c, r.Appr.lChosen, r.Appr.lNbItems, false);
  if (rr != kGoOn) return rr;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  SPlanner& rec = *Ctx().pRec;
  ArrPageTexts& t = ArrText(s);
  const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
  // A copy of the chosen entry, so the steps below do not depend on the list's block.
  const ApprEntry e = r.Appr.pItems[s][r.Appr.lChosen[s]];

  Put(t.szApprText, e.szText);
  Put(t.szApprName, e.szName[0] ? e.szName : e.szText);
  Yellow(r.lState, ARR_LINES, s, c.lSel);
  r.lState[ARR_APPR][s] = ChoiceState(c.lSel);
  std::vector<BddProcLeg> legs;
  int32_t lNb = 0;
  // A runway alone has no legs to fetch and goes to InsApprFpln with a count of 0.
  if (e.szName[0]) {
    legs = Fetch(db->CountApprLegs(k.szApt, k.szIcao, e.szName), db->GetApprLegs);
    lNb = Nb(legs);
  }
  p.lApprSel[a] = 1;
  p.lArrModified[a] = 0;
  ClearCoRte(p);
  // an approach to a runway the airport does not list leaves no runway:
  // the destination then stays at the airport
  planner::ClearRunwayRecord(p.ProcRwy[a ? 3 : 1]);
  // An lRwy of -1 leaves the record just cleared. The upper bound is tested too, because the
  // runway list is separate from the approach list and can be refilled on its own.
  if (e.lRwy >= 0 && e.lRwy < d.Rwy.lNbItems[s]) {
    const BddRunway& rwy = d.Rwy.pItems[s][e.lRwy];
    p.ProcRwy[a ? 3 : 1] = rwy;
    if (!a) {
      // Same rounding as for departure: a threshold at 204 ft gives 1709, hence 1700. Only the
      // main route sets the go-around altitudes.
      p.lGaAcc = p.lGaThrRed = p.lGaEngOutAcc = (rwy.lThreshElev + kAccAboveThreshFt) / 10 * 10;
      if (c.lSel == kShownSecondary)
        for (PlannerField f : {PF_SecPerfGoAroundAcc, PF_SecPerfGoAroundThrRed, PF_SecPerfGoAroundEngOutAcc})
          rec.Fields.df[f].lEntered = 0;
    }
  }
  // For a runway alone this stores the runway text as the approach name. The name has to be in the
  // plan before the VIA legs are fetched and the STAR is checked, as both are looked up by it.
  Name6(p.szAppr[a], t.szApprName);
  Ctx().lastArr.lType = -1;
  const int32_t idx = InsApprFpln(&p, lNb, legs.data(), 1);
  if (idx < 0) return End(c);

  static const char kRoutine[] = "SelArrAppr";
  if (p.szStar[a][0]) {
    const std::vector<BddProcLeg> star = StarLegs(p, k);
    // The runway as the STAR list takes it, from the approach's name: an
    // approach to a runway the airport does not list keeps a STAR that
    // serves every runway, as its STAR list offers it.
    char rw[8];
    // Skips the type letter, or the blank that StarKeyOf puts in its place: "I09L" and "09L" both
    // give "RW09L".
    std::snprintf(rw, sizeof rw, "RW%.3s", StarKeyOf(p.szAppr[a]).sz + 1);
    if (RwyTextInProcList(rw, star.data(), Nb(star))) {
      int32_t last = -1;
      if (InsStarLegsTo(&p, idx, Nb(star), star.data(), &last) != 0) return End(c);
      // No STAR element went in, so the following steps work from the element before the insertion
      // place.
      if (last < 0) last = idx - 1;
      if (p.szVia[a][0]) {
        const std::vector<BddProcLeg> via = ViaLegsOf(p, k);
        InsViaLegs(&p, last, Nb(via), via.data());
      } else if (!IsDisco(p, last + 1) && !DiscoAt(p, last + 1, kRoutine)) {
        return End(c);
      }
      if (p.szStarTrans[a][0]) {
        const std::vector<BddProcLeg> trans = StarTransLegs(p, k);
        InsStarTransLegs(&p, Nb(trans), trans.data());
      }
    } else {
      // The STAR does not serve the new runway. VIA and transition go with it, and all three lists
      // are freed, since they were built for the former approach.
      p.szVia[a][0] = p.szStar[a][0] = p.szStarTrans[a][0] = '\0';
      r.lState[ARR_VIA][s] = r.lState[ARR_STAR][s] = r.lState[ARR_TRANS][s] = FIELD_DASHES_FIXED;
      t.szVia[0] = t.szStar[0] = t.szTrans[0] = '\0';
      Reset(r.Star, s);
      Reset(r.Trans, s);
      ResetVia(r.Via, s);
    }
  } else if (p.szVia[a][0]) {
    const std::vector<BddProcLeg> via = ViaLegsOf(p, k);
    InsViaLegs(&p, idx, Nb(via), via.data());
  } else if (!IsDisco(p, idx) && !IsDisco(p, idx - 1) && !IsDisco(p, idx - 2) && !DiscoAt(p, idx, kRoutine)) {
    return End(c);
  }
  // Comes last so that it overrides what was kept above: with no STAR for the runway, VIA, STAR
  // and transition all read NONE. It changes names, page and lists, not the elements.
  if (db->CountRwyStars(k.szApt, k.szIcao, StarKeyOf(p.szAppr[a]).sz) == 0) ArrivalNone(c, t);
  return End(c);
}

int32_t ListArrStar(int32_t lAction) {
  // Lists the STARs of the whole airport and takes no choice; a STAR chosen from the list is taken
  // through SelArrStar, which reads the same list.
  if (lAction != pt::kProcActionList) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  BuildStarList(CallSide(), true);
  return 0;
}

int32_t SelArrStar(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  if (lAction == pt::kProcActionList) {
    BuildStarList(CallSide(), false);
    return 0;
  }
  ArrivalPage& r = Arr();
  Choice c;
  const int32_t rr = Begin(c, r.Star.lChosen, r.Star.lNbItems, false);
  if (rr != kGoOn) return rr;
  static const char kRoutine[] = "SelArrStar";
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  ArrPageTexts& t = ArrText(s);
  const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
  char name[pt::kStarSlot];
  std::snprintf(name, sizeof name, "%s", NameAt(r.Star, s, pt::kStarSlot, r.Star.lChosen[s]));

  Put(t.szStar, name);
  if (c.lSel == kShownSecondary) {
    r.lState[ARR_STAR][s] = r.lState[ARR_TRANS][s] = FIELD_VALUE;
  } else {
    // On the temporary plan the approach turns yellow too, since it is inserted again together
    // with the STAR. Dashed VIA and transition lines stay dashed.
    if (t.szApprName[0]) r.lState[ARR_APPR][s] = FIELD_YELLOW;
    r.lState[ARR_STAR][s] = FIELD_YELLOW;
    for (int32_t l : {ARR_TRANS, ARR_VIA})
      if (r.lState[l][s] == FIELD_VALUE) r.lState[l][s] = FIELD_YELLOW;
  }
  p.lStarSel[a] = 1;
  p.lArrModified[a] = 0;
  ClearCoRte(p);
  // NO STAR also takes the transition as none and frees its list; the VIA is settled further down.
  // With a real STAR the former transition name stays in the plan until SelArrTrans lists the
  // transitions of the new one.
  if (std::strcmp(name, kNoStar) == 0) {
    Put(t.szStar, kNone);
    Put(t.szTrans, kNone);
    p.szStar[a][0] = p.szStarTrans[a][0] = '\0';
    p.lStarTransSel[a] = 1;
    Reset(r.Trans, s);
  } else {
    Name6(p.szStar[a], name);
  }
  const ApprLegs appr = PlanApprLegs(p, k, t);
  const int32_t idx = InsApprFpln(&p, appr.n, appr.legs.data(), 0);
  if (idx < 0) return End(c);
  int32_t last = idx - 1;
  bool bStar = false;
  if (!p.szStar[a][0]) {
    // With no STAR every VIA of the approach can be flown, so all are marked available.
    MarkVias(s, nullptr);
  } else {
    const std::vector<BddProcLeg> star = StarLegs(p, k);
    int32_t l = -1;
    if (InsStarLegsTo(&p, idx, Nb(star), star.data(), &l) != 0) return End(c);
    if (l >= 0) {
      last = l;
      bStar = true;
    }
    // The marks have to be in place before the VIA is settled below. They stay in the list, so the
    // page shows which VIAs fit the STAR.
    MarkVias(s, &star);
  }
  ProcViaList& v = r.Via;
  const int32_t lViaState = c.lSel == kShownTmpy ? FIELD_YELLOW : FIELD_VALUE;
  // One real VIA and NO VIA are left, so the VIA is chosen for the pilot. For VIAs A and B with a
  // STAR through B the marks are 0, 1, 1 with NO VIA last: the count is 2 and the loop stops at B.
  if (v.lNbAvail[s] == 2) {
    for (int32_t k2 = 0; k2 < v.lNbItems[s]; ++k2)
      if (v.pItems[s][k2].lAvail == 1) {
        const char* szVia = v.pItems[s][k2].szName;
        const bool bNoVia = std::strncmp(szVia, kNoVia, sizeof v.pItems[s][k2].szName) == 0;
        Put(t.szVia, bNoVia ? kNone : szVia);
        if (bNoVia)
          p.szVia[a][0] = '\0';
        else
          Name6(p.szVia[a], szVia);
        p.lViaSel[a] = 1;
        v.lChosen[s] = k2;
        r.lState[ARR_VIA][s] = lViaState;
        break;
      }
  } else if (!ViaAvailable(s, p.szVia[a]) && !ViaAvailable(s, t.szVia)) {
    Put(t.szVia, kNone);
    p.szVia[a][0] = '\0';
    p.lViaSel[a] = 1;
    r.lState[ARR_VIA][s] = lViaState;
  }
  if (!p.szVia[a][0]) {
    // the A320: a STAR that ends on the next element's ident joins it
    if (pt::kA320 && bStar && last + 1 < p.lNbL &&
        std::strncmp(p.L[last]->szIdent, p.L[last + 1]->szIdent, sizeof p.L[last]->szIdent) == 0) {
      // The STAR's own last element is the one removed. If it ends at index 12 and index 13 has
      // the same ident, 12 goes and the route runs on through the approach's element with no
      // discontinuity.
      DelEleFpln(&p.lNbL, p.L, last);
    } else if (!IsDisco(p, last) && !IsDisco(p, last + 1) && !IsDisco(p, last + 2) &&
               !DiscoAt(p, last + 1, kRoutine)) {
      return End(c);
    }
  } else {
    const std::vector<BddProcLeg> via = ViaLegsOf(p, k);
    // Goes in after the STAR's last element when there is one, and otherwise at the start of the
    // approach.
    InsViaLegs(&p, bStar ? last : idx, Nb(via), via.data());
  }
  return End(c);
}

int32_t SelArrVia(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  ArrivalPage& r = Arr();
  SDatabase* db = Db();
  if (lAction == pt::kProcActionList) {
    const int32_t s = CallSide();
    const int32_t a = Altn();
    const FPLN& p = *ShownPlan(s);
    ArrPageTexts& t = ArrText(s);
    const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
    ResetVia(r.Via, s);
    char appr[7];
    Name6(appr, t.szApprName);
    // The VIAs depend on the approach shown on the page; with none shown the list holds just NO
    // VIA.
    const int32_t n = appr[0] ? db->CountApprVias(k.szApt, k.szIcao, appr) : 0;
    const int32_t nVia = n > 0 ? n : 0;
    // The extra slot is for NO VIA, so unlike the other lists this one has an entry even when
    // DATABASE counts nothing.
    auto* e = static_cast<ViaEntry*>(Block(nVia + 1, kViaSlot));
    if (!e) return 0;
    if (nVia > 0 && db->GetApprViaList(reinterpret_cast<char*>(e)) != 0) {
      std::free(e);
      return 0;
    }
    for (int32_t i = 0; i < nVia; ++i) e[i].szName[sizeof e[i].szName - 1] = '\0';
    Put(e[nVia].szName, kNoVia);
    r.Via.pItems[s] = e;
    r.Via.lNbItems[s] = nVia + 1;
    // The marks are worked out against the plan's STAR, and the list must be attached to the page
    // first because MarkVias reads it from there.
    if (p.szStar[a][0]) {
      const std::vector<BddProcLeg> star = StarLegs(p, k);
      MarkVias(s, &star);
    } else {
      MarkVias(s, nullptr);
    }
    r.Via.lPlanItem[s] = FindVia(s, t.szPlanVia);
    // An empty plan VIA is NO VIA if the VIA was settled as none, and no plan item at all while it
    // was not yet selected.
    if (!t.szPlanVia[0] && p.lViaSel[a] == 1) r.Via.lPlanItem[s] = nVia;
    r.Via.lChosen[s] = Is(t.szVia, kNone) ? nVia : FindVia(s, t.szVia);
    auto avail = [&](int32_t i) { return i >= 0 && e[i].lAvail == 1; };
    // Neither the plan's VIA nor the page's fits the STAR, so the line goes back to dashes. This
    // is done just when a STAR list has been built on this side; the plan keeps its name.
    if (!avail(r.Via.lPlanItem[s]) && !avail(r.Via.lChosen[s]) && r.Star.lNbItems[s] > 0) {
      t.szVia[0] = '\0';
      r.lState[ARR_VIA][s] = FIELD_DASHES_FIXED;
    }
    return 0;
  }
  Choice c;
  const int32_t rr = Begin(c, r.Via.lChosen, r.Via.lNbItems, false);
  if (rr != kGoOn) return rr;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  ArrPageTexts& t = ArrText(s);
  const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
  char name[sizeof(ViaEntry::szName)];
  std::snprintf(name, sizeof name, "%s", r.Via.pItems[s][r.Via.lChosen[s]].szName);
  if (c.lSel == kShownSecondary) {
    r.lState[ARR_VIA][s] = FIELD_VALUE;
  } else {
    // The approach is marked as well, since RebuildArrival inserts it again. STAR and transition
    // turn yellow if they show a value.
    r.lState[ARR_APPR][s] = r.lState[ARR_VIA][s] = FIELD_YELLOW;
    for (int32_t l : {ARR_STAR, ARR_TRANS})
      if (r.lState[l][s] == FIELD_VALUE) r.lState[l][s] = FIELD_YELLOW;
  }
  p.lViaSel[a] = 1;
  p.lArrModified[a] = 0;
  ClearCoRte(p);
  if (std::strcmp(name, kNoVia) == 0) {
    Put(t.szVia, kNone);
    p.szVia[a][0] = '\0';
  } else {
    Put(t.szVia, name);
    Name6(p.szVia[a], name);
  }
  // The result is not passed on: when an insertion fails, the names and page texts stored above
  // stay, and the answer is still 0.
  RebuildArrival(c, k, t);
  return End(c);
}

int32_t SelArrTrans(int32_t lAction) {
  if (lAction != pt::kProcActionList && lAction != pt::kProcActionTake) return pt::kProcUnknownAction;
  if (!Ctx().pRec || !Db()) return pt::kProcUnknownAction;
  ArrivalPage& r = Arr();
  SDatabase* db = Db();
  if (lAction == pt::kProcActionList) {
    const int32_t s = CallSide();
    const int32_t a = Altn();
    FPLN& p = *ShownPlan(s);
    ArrPageTexts& t = ArrText(s);
    const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
    char star[7];
    Name6(star, t.szStar);
    const int32_t n = star[0] && !Is(t.szStar, kNone) ? db->CountStarTrans(k.szApt, k.szIcao, star) : 0;
    if (n > 0)
      FillNames(r.Trans, s, pt::kStarTransSlot, n, db->GetStarTransList, {kNoTrans});
    else
      Reset(r.Trans, s);
    r.Trans.lPlanItem[s] = FindName(r.Trans, s, pt::kStarTransSlot, t.szPlanTrans);
    r.Trans.lChosen[s] = FindName(r.Trans, s, pt::kStarTransSlot, t.szTrans);
    // This list step writes to the shown plan. A plan transition the STAR does not have is emptied
    // there and leaves the plan item at -1; with none in the plan, the plan item is NO TRANS.
    if (r.Trans.lPlanItem[s] < 0) {
      Put(t.szTrans, kNone);
      if (Empty(t.szPlanTrans)) r.Trans.lPlanItem[s] = Last(r.Trans.lNbItems[s]);
      p.szStarTrans[a][0] = '\0';
    }
    // A page text of NONE or a transition of another STAR is not in the list, so the choice
    // becomes NO TRANS, or -1 when the list is empty.
    if (r.Trans.lChosen[s] < 0) {
      Put(t.szTrans, kNone);
      p.szStarTrans[a][0] = '\0';
      r.Trans.lChosen[s] = Last(r.Trans.lNbItems[s]);
    }
    return 0;
  }
  Choice c;
  const int32_t rr = Begin(c, r.Trans.lChosen, r.Trans.lNbItems, false);
  if (rr != kGoOn) return rr;
  const int32_t s = c.s, a = c.a;
  FPLN& p = *c.p;
  ArrPageTexts& t = ArrText(s);
  const AptKey k = KeyOf(ArrApt(p), ArrIcao(p));
  char name[pt::kStarTransSlot];
  std::snprintf(name, sizeof name, "%s", NameAt(r.Trans, s, pt::kStarTransSlot, r.Trans.lChosen[s]));
  Yellow(r.lState, ARR_LINES, s, c.lSel);
  r.lState[ARR_TRANS][s] = ChoiceState(c.lSel);
  p.lStarTransSel[a] = 1;
  p.lArrModified[a] = 0;
  ClearCoRte(p);
  if (std::strcmp(name, kNoTrans) == 0) {
    Put(t.szTrans, kNone);
    p.szStarTrans[a][0] = '\0';
  } else {
    Put(t.szTrans, name);
    Name6(p.szStarTrans[a], name);
  }
  // Both the plan name and the page text must be set by now, because RebuildArrival leaves the
  // transition out when either says there is none.
  RebuildArrival(c, k, t);
  return End(c);
}
