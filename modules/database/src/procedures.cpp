// Terminal procedures for PLANNER's departures and arrivals: each question
// is a count that builds selection "Sel1" of PROC and a fetch, called next,
// that copies its names or legs into the caller's array.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "database/core.h"
#include "records/database_traits.h"

namespace database {

namespace {

const BddProcs& B() { return Ctx().bdd; }

constexpr const char* kSel = "Sel1";

// PROC attribute positions.
enum : int16_t { PROC_IDENT = 0, PROC_AIRPORT = 1, PROC_ICAO = 2, PROC_TRANS = 3, PROC_TYPE = 23 };

// The count and fetch pairs. Only the fetch of the pair whose count built
// "Sel1" reads it, and it writes no more entries than that count answered:
// a fetch called out of turn cannot run past the caller's array.
enum class Pair {
  kNone, kSids, kRwySids, kSidTrans, kSidLegs, kEosidLegs, kSidTransLegs, kApprs, kRwyStars,
  kStars, kApprVias, kStarTrans, kApprLegs, kViaLegs, kStarLegs, kStarTransLegs,
};
struct Selection {
  Pair pair;
  int32_t count;
};
Selection g_sel{Pair::kNone, 0};

// The name a list takes from each leg.
enum class Key { kIdent, kTrans };
const char* KeyOf(const BddProcLeg& l, Key k) { return k == Key::kIdent ? l.szIdent : l.szTrans; }

// Approach kinds by the first letter of the name: the legs' TYPE (0: none,
// no legs) and the order code of the approach list, by edition.
using ApprKind = database_traits::ApprLetter;
constexpr int32_t kOtherApprOrder = database_traits::kOtherApprOrder;

const ApprKind* ApprKindOf(char c) {
  for (const ApprKind& k : database_traits::kApprLetters)
    if (k.letter == c) return &k;
  return nullptr;
}

bool Bound() {
  const BddProcs& b = B();
  return b.BuildTreeSelect && b.BuildTreeCond && b.SelectMultiple && b.CountSelect &&
         b.GetFirstSelect && b.GetNextSelect && b.GetNumLineSelect && b.GetNUplet;
}

// ---- conditions ----

void FreeTree(ConditionNode* t) {
  if (t && B().DeleteTree) B().DeleteTree(t);
}

ConditionNode* Is(int16_t attr, const char* text) {
  if (!text || !B().BuildTreeSelect) return nullptr;
  return bdd::TreeString(kRelProc, attr, BDD_EQ, text, B().BuildTreeSelect);
}

ConditionNode* TypeIs(int32_t type) {
  if (!B().BuildTreeSelect) return nullptr;
  return bdd::TreeShort(kRelProc, PROC_TYPE, BDD_EQ, static_cast<int16_t>(type),
                        B().BuildTreeSelect);
}

ConditionNode* AnyType(std::initializer_list<int32_t> types) {
  ConditionNode* t = nullptr;
  for (int32_t type : types) t = t ? JoinTrees(t, BDD_OR, TypeIs(type)) : TypeIs(type);
  return t;
}

// Any approach TYPE: those the letters give.
ConditionNode* AnyApprType() {
  ConditionNode* t = nullptr;
  for (const ApprKind& k : database_traits::kApprLetters)
    if (k.type != 0) t = t ? JoinTrees(t, BDD_OR, TypeIs(k.type)) : TypeIs(k.type);
  return t;
}

ConditionNode* AnyTrans(std::initializer_list<const char*> names) {
  ConditionNode* t = nullptr;
  for (const char* n : names)
    t = t ? JoinTrees(t, BDD_OR, Is(PROC_TRANS, n)) : Is(PROC_TRANS, n);
  return t;
}

ConditionNode* And(ConditionNode* a, ConditionNode* b) { return JoinTrees(a, BDD_AND, b); }

// A runway as TRANS names it: "RW" and the runway (RW08R), and the form of
// both sides, "RW", its first two characters and "B" (RW08B).
struct RwyForms {
  char name[16];
  char both[16];
};

RwyForms FormsOf(const char* rwy) {
  RwyForms f{};
  std::snprintf(f.name, sizeof f.name, "RW%.8s", rwy ? rwy : "");
  std::snprintf(f.both, sizeof f.both, "RW%.2sB", rwy ? rwy : "");
  return f;
}

// The runway of an approach: characters two to four of its name (I08R: RW08R, RW08B).
RwyForms FormsOfAppr(const char* appr) {
  RwyForms f{};
  const char* rwy = appr[0] ? appr + 1 : appr;
  std::snprintf(f.name, sizeof f.name, "RW%.3s", rwy);
  std::snprintf(f.both, sizeof f.both, "RW%.2sB", rwy);
  return f;
}

// ---- selection and walk ----

// Builds "Sel1" of PROC from the airport, the ICAO code and `t`: the
// n-uplet count, or -1 when refused (a missing text or a failed call).
int32_t Select(const char* apt, const char* icao, ConditionNode* t) {
  g_sel = Selection{Pair::kNone, 0};
  if (!Bound() || !apt || !icao) {
    FreeTree(t);
    return -1;
  }
  ConditionNode* tree = And(And(Is(PROC_AIRPORT, apt), Is(PROC_ICAO, icao)), t);
  if (!tree) return -1;
  if (B().SelectMultiple(kRelProc, nullptr, kSel, tree, 1) != BDD_OK) return -1;
  const int32_t n = B().CountSelect(kRelProc, kSel);
  return n > 0 ? n : 0;
}

// Reads the n-uplets of "Sel1" in order and hands each leg to f until f
// answers false: false at the first n-uplet that cannot be read.
template <class F>
bool Walk(F f) {
  const BddProcs& b = B();
  for (uint8_t r = b.GetFirstSelect(kRelProc, kSel); r == BDD_OK;
       r = b.GetNextSelect(kRelProc, kSel)) {
    if (ReadBddProcLeg(b.GetNumLineSelect(kRelProc, kSel)) != DB_OK) return false;
    if (!f(Cur().ProcLeg)) break;
  }
  return true;
}

// Distinct names: one per run of neighbours with the same key, so a name
// split by another procedure counts once per run.
int32_t CountNames(Pair pair, Key key, const char* apt, const char* icao, ConditionNode* t) {
  const int32_t n = Select(apt, icao, t);
  if (n <= 0) return 0;
  int32_t distinct = n;
  char prev[8] = "";
  const bool ok = Walk([&](const BddProcLeg& l) {
    const char* k = KeyOf(l, key);
    if (std::strcmp(k, prev) == 0) --distinct;
    CopyText(prev, sizeof prev, k);
    return true;
  });
  if (!ok) return 0;
  g_sel = Selection{pair, distinct};
  return distinct;
}

int32_t CountLegs(Pair pair, const char* apt, const char* icao, ConditionNode* t) {
  const int32_t n = Select(apt, icao, t);
  if (n <= 0) return 0;
  g_sel = Selection{pair, n};
  return n;
}

// A count refused before any selection: no fetch may follow it.
int32_t Refused() {
  g_sel = Selection{Pair::kNone, 0};
  return 0;
}

bool Fetchable(Pair pair, const void* out) {
  return out && Bound() && g_sel.pair == pair && g_sel.count > 0;
}

// Writes each distinct name, only the name, into the next slot of `width`
// bytes; *pn (when given) the number written.
int32_t FetchNames(Pair pair, Key key, char* slots, size_t width, int32_t* pn = nullptr) {
  if (!Fetchable(pair, slots)) return DB_NOT_FOUND;
  const int32_t max = g_sel.count;
  int32_t i = 0;
  char prev[8] = "";
  const bool ok = Walk([&](const BddProcLeg& l) {
    const char* k = KeyOf(l, key);
    if (std::strcmp(k, prev) == 0) return true;
    CopyText(prev, sizeof prev, k);
    if (i >= max) return false;
    CopyText(slots + static_cast<size_t>(i++) * width, width, k);
    return true;
  });
  if (pn) *pn = i;
  return ok ? DB_OK : DB_NOT_FOUND;
}

// Writes every leg of the selection; *pn (when given) the number written.
int32_t FetchLegs(Pair pair, BddProcLeg* legs, int32_t* pn = nullptr) {
  if (!Fetchable(pair, legs)) return DB_NOT_FOUND;
  const int32_t max = g_sel.count;
  int32_t i = 0;
  const bool ok = Walk([&](const BddProcLeg& l) {
    if (i >= max) return false;
    legs[i++] = l;
    return true;
  });
  if (pn) *pn = i;
  return ok ? DB_OK : DB_NOT_FOUND;
}

// ---- SID legs for a runway ----

// A constraint of the runway part's last leg kept over the common part's
// first: when it has one and the common part has none or a greater one.
void KeepLower(int32_t from, int32_t& to) {
  if (from != -1 && (to == -1 || to > from)) to = from;
}

// The runway part first, then the DF leg that ends it and the DF leg that
// starts the common part merged into one.
void ArrangeSidLegs(BddProcLeg* legs, int32_t n) {
  for (int32_t turns = 0; turns < n && legs[0].szTrans[0] == 0; ++turns) {
    const BddProcLeg first = legs[0];
    for (int32_t i = 0; i + 1 < n; ++i) legs[i] = legs[i + 1];
    legs[n - 1] = first;
  }
  int32_t k = 0;
  while (k < n && legs[k].lType == BDD_PROC_SID_RUNWAY) ++k;
  if (k == 0 || k >= n) return;
  BddProcLeg& end = legs[k - 1];
  BddProcLeg& start = legs[k];
  if (std::strcmp(end.szPath, "DF") != 0 || std::strcmp(start.szPath, "DF") != 0 ||
      std::strcmp(end.szFix, start.szFix) != 0 || std::strcmp(end.szIcaoFix, start.szIcaoFix) != 0)
    return;
  if (end.lAlt1 != -1 && (start.lAlt1 == -1 || start.lAlt1 > end.lAlt1)) {
    start.lAlt1 = end.lAlt1;
    start.lAltDesc = end.lAltDesc;
  }
  KeepLower(end.lAlt2, start.lAlt2);
  KeepLower(end.lSpeedLimit, start.lSpeedLimit);
  // The merged leg moves up; the caller knows the cleared last entry by its
  // empty texts and TYPE 0.
  for (int32_t i = k - 1; i + 1 < n; ++i) legs[i] = legs[i + 1];
  legs[n - 1] = BddProcLeg{};
}

}  // namespace

ConditionNode* JoinTrees(ConditionNode* a, uint8_t op, ConditionNode* b) {
  ConditionNode* t = (a && b && B().BuildTreeCond) ? B().BuildTreeCond(a, op, b) : nullptr;
  if (!t && B().DeleteTree) {
    if (a) B().DeleteTree(a);
    if (b) B().DeleteTree(b);
  }
  return t;
}

int32_t ApprLetterCode(char c) {
  const ApprKind* k = ApprKindOf(c);
  return k ? k->order : kOtherApprOrder;
}

// ---- departures ----

int32_t CountSids(const char* szApt, const char* szIcao) {
  return CountNames(Pair::kSids, Key::kIdent, szApt, szIcao,
                    AnyType({BDD_PROC_SID_RUNWAY, BDD_PROC_SID}));
}

int32_t GetSidList(char* pSlots) { return FetchNames(Pair::kSids, Key::kIdent, pSlots, 7); }

int32_t CountRwySids(const char* szApt, const char* szIcao, const char* szRwy) {
  if (!szRwy) return Refused();
  const RwyForms f = FormsOf(szRwy);
  return CountNames(Pair::kRwySids, Key::kIdent, szApt, szIcao,
                    And(AnyType({BDD_PROC_SID_RUNWAY, BDD_PROC_SID}),
                        AnyTrans({"ALL", f.name, f.both})));
}

int32_t GetRwySidList(char* pSlots) { return FetchNames(Pair::kRwySids, Key::kIdent, pSlots, 7); }

int32_t CountSidTrans(const char* szApt, const char* szIcao, const char* szSid) {
  return CountNames(Pair::kSidTrans, Key::kTrans, szApt, szIcao,
                    And(TypeIs(BDD_PROC_SID_TRANS), Is(PROC_IDENT, szSid)));
}

int32_t GetSidTransList(char* pSlots) {
  return FetchNames(Pair::kSidTrans, Key::kTrans, pSlots, 10);
}

int32_t CountSidLegs(const char* szApt, const char* szIcao, const char* szSid,
                     const char* szRwy) {
  if (!szRwy) return Refused();
  const RwyForms f = FormsOf(szRwy);
  ConditionNode* runwayPart =
      And(TypeIs(BDD_PROC_SID_RUNWAY), AnyTrans({f.name, f.both}));
  return CountLegs(Pair::kSidLegs, szApt, szIcao,
                   And(Is(PROC_IDENT, szSid),
                       JoinTrees(TypeIs(BDD_PROC_SID), BDD_OR, runwayPart)));
}

int32_t GetSidLegs(BddProcLeg* pLegs) {
  int32_t n = 0;
  if (int32_t r = FetchLegs(Pair::kSidLegs, pLegs, &n)) return r;
  ArrangeSidLegs(pLegs, n);
  return DB_OK;
}

int32_t CountEosidLegs(const char* szApt, const char* szIcao, const char* szRwy) {
  if (!szRwy) return Refused();
  const RwyForms f = FormsOf(szRwy);
  return CountLegs(Pair::kEosidLegs, szApt, szIcao,
                   And(TypeIs(BDD_PROC_ENGINE_OUT_SID), AnyTrans({f.name, f.both})));
}

int32_t GetEosidLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kEosidLegs, pLegs); }

int32_t CountSidTransLegs(const char* szApt, const char* szIcao, const char* szSid,
                          const char* szTrans) {
  return CountLegs(Pair::kSidTransLegs, szApt, szIcao,
                   And(And(TypeIs(BDD_PROC_SID_TRANS), Is(PROC_IDENT, szSid)),
                       Is(PROC_TRANS, szTrans)));
}

int32_t GetSidTransLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kSidTransLegs, pLegs); }

// ---- arrivals ----

int32_t CountApprs(const char* szApt, const char* szIcao) {
  return CountNames(Pair::kApprs, Key::kIdent, szApt, szIcao, AnyApprType());
}

int32_t GetApprList(char* pSlots) {
  constexpr size_t kWidth = 20;
  int32_t n = 0;
  if (int32_t r = FetchNames(Pair::kApprs, Key::kIdent, pSlots, kWidth, &n)) return r;
  // Exchange sort by order code; only the names move, the rest of each slot
  // is the caller's.
  auto name = [&](int32_t i) { return pSlots + static_cast<size_t>(i) * kWidth; };
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) {
      if (ApprLetterCode(name(j)[0]) >= ApprLetterCode(name(i)[0])) continue;
      char t[kWidth];
      CopyText(t, sizeof t, name(i));
      CopyText(name(i), kWidth, name(j));
      CopyText(name(j), kWidth, t);
    }
  return DB_OK;
}

int32_t CountRwyStars(const char* szApt, const char* szIcao, const char* szAppr) {
  if (!szAppr || !szAppr[0]) return Refused();
  const RwyForms f = FormsOfAppr(szAppr);
  return CountNames(Pair::kRwyStars, Key::kIdent, szApt, szIcao,
                    And(TypeIs(BDD_PROC_STAR), AnyTrans({"ALL", f.name, f.both})));
}

int32_t GetRwyStarList(char* pSlots) {
  return FetchNames(Pair::kRwyStars, Key::kIdent, pSlots, 9);
}

int32_t CountStars(const char* szApt, const char* szIcao) {
  return CountNames(Pair::kStars, Key::kIdent, szApt, szIcao, TypeIs(BDD_PROC_STAR));
}

int32_t GetStarList(char* pSlots) { return FetchNames(Pair::kStars, Key::kIdent, pSlots, 9); }

int32_t CountApprVias(const char* szApt, const char* szIcao, const char* szAppr) {
  return CountNames(Pair::kApprVias, Key::kTrans, szApt, szIcao,
                    And(TypeIs(BDD_PROC_APPR_VIA), Is(PROC_IDENT, szAppr)));
}

int32_t GetApprViaList(char* pSlots) {
  return FetchNames(Pair::kApprVias, Key::kTrans, pSlots, 12);
}

int32_t CountStarTrans(const char* szApt, const char* szIcao, const char* szStar) {
  return CountNames(Pair::kStarTrans, Key::kTrans, szApt, szIcao,
                    And(TypeIs(BDD_PROC_STAR_TRANS), Is(PROC_IDENT, szStar)));
}

int32_t GetStarTransList(char* pSlots) {
  return FetchNames(Pair::kStarTrans, Key::kTrans, pSlots, 10);
}

int32_t CountApprLegs(const char* szApt, const char* szIcao, const char* szAppr) {
  // An approach letter without TYPE has no legs: no selection is built.
  const ApprKind* k = szAppr ? ApprKindOf(szAppr[0]) : nullptr;
  if (!k || k->type == 0) return Refused();
  return CountLegs(Pair::kApprLegs, szApt, szIcao, And(Is(PROC_IDENT, szAppr), TypeIs(k->type)));
}

int32_t GetApprLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kApprLegs, pLegs); }

int32_t CountViaLegs(const char* szApt, const char* szIcao, const char* szAppr,
                     const char* szVia) {
  return CountLegs(Pair::kViaLegs, szApt, szIcao,
                   And(And(TypeIs(BDD_PROC_APPR_VIA), Is(PROC_IDENT, szAppr)),
                       Is(PROC_TRANS, szVia)));
}

int32_t GetViaLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kViaLegs, pLegs); }

int32_t CountStarLegs(const char* szApt, const char* szIcao, const char* szStar) {
  return CountLegs(Pair::kStarLegs, szApt, szIcao,
                   And(TypeIs(BDD_PROC_STAR), Is(PROC_IDENT, szStar)));
}

int32_t GetStarLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kStarLegs, pLegs); }

int32_t CountStarTransLegs(const char* szApt, const char* szIcao, const char* szStar,
                           const char* szTrans) {
  return CountLegs(Pair::kStarTransLegs, szApt, szIcao,
                   And(And(TypeIs(BDD_PROC_STAR_TRANS), Is(PROC_IDENT, szStar)),
                       Is(PROC_TRANS, szTrans)));
}

int32_t GetStarTransLegs(BddProcLeg* pLegs) { return FetchLegs(Pair::kStarTransLegs, pLegs); }

}  // namespace database
