// The ROUTE, STORED ROUTES and NEW ROUTE pages: each side's values and
// line texts, the company-route list of a city pair (two heap blocks shared
// by both sides), the page commands and the handlers of the name and
// FROM/TO fields.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "database/core.h"
#include "records/database_traits.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"

namespace database {

namespace {

// dfRte field numbers.
enum : int32_t {
  // These numbers index both kRows and the values array in BuildRtePageFields, so the three orders
  // must change together: TF_FROM is 3, and row 3 holds OnRteFrom and value 3 is szFrom.
  TF_DATA_NAME = 0, TF_STORED_NAME, TF_NEW_NAME, TF_FROM, TF_TO, TF_INDEX, TF_COUNT,
};

constexpr int32_t kCoRteLinesPerPage = 10;
constexpr int32_t kStoredLinesPerPage = 8;
constexpr int32_t kNewsNoMemory = 1038;
constexpr int32_t kNameExists = 23;

// The field records built by BuildRtePageFields hold pointers into this array, so an entry must be
// changed in place. Index 0 or 1 is the side.
RtePageValues g_page[2];

// The company-route list, as FormatCoRteLegs filled it, with the counts its
// blocks were made for.
struct CoRteList {
  BddCoRteEntry* routes = nullptr;
  int32_t nbRoutes = 0;
  BddCoRteTexts* pairs = nullptr;
  // A pair carries two texts, szVia and szTo, so text numbers run up to 2 * nbPairs.
  int32_t nbPairs = 0;
};
// One list serves both sides: a load by one side replaces what the other was showing. The lRteNum
// and lRteCount of a side may therefore be out of date, which is why routes are reached through
// CoRoute and counts are cut to nbRoutes.
CoRteList g_list;

// FROM entry and its airport (module-wide, as the FROM/TO entry builds it).
char g_fromEntry[5];

// The two sides are interleaved: field TF_TO (4) of side 1 is entry 9.
DataField& Field(int32_t i, int32_t s) { return Rec().dfRte[2 * i + s]; }
void Show(int32_t i, int32_t s, int32_t entered) {
  Field(i, s).lState = FIELD_VALUE;
  Field(i, s).lEntered = entered;
}

void EmptyLines(int32_t s, int32_t from, int32_t to) {
  for (int32_t t = from; t < to; ++t) g_page[s].szLine[t / 4][t % 4][0] = 0;
}

// ---- company routes ----

// Route k (1-based) of the list, null outside what the blocks hold.
const BddCoRteEntry* CoRoute(int32_t k) {
  return g_list.routes && k >= 1 && k <= g_list.nbRoutes ? &g_list.routes[k - 1] : nullptr;
}

// Four texts to a line, and texts come in pairs, so adding 2 is enough to round up: 6 texts give 2
// lines, 8 texts also give 2.
int32_t CoRteNbLines(const BddCoRteEntry& e) { return (e.lNbTexts + 2) / 4; }

// Texts `from` up to `to` of the company route the side shows, from its
// first line shown on (emptied past the route's end).
void CoLineTexts(int32_t s, int32_t from, int32_t to) {
  const RtePageValues& v = g_page[s];
  const BddCoRteEntry* e = v.lRteCount > 0 ? CoRoute(v.lRteNum) : nullptr;
  int32_t n = 0;
  if (e) {
    const int32_t first = e->lFirstText + 4 * Rec().lRteFirstLine[s];
    n = std::clamp(e->lNbTexts - 4 * Rec().lRteFirstLine[s], 0, to);
    for (int32_t t = from; t < n; ++t) {
      const int32_t at = first + t;
      char* dst = g_page[s].szLine[t / 4][t % 4];
      // The numbers in a route entry may point outside the pair block, since TakeCoRteList copies
      // them in as raw bytes. Such a text is shown empty and the loop goes on.
      if (at < 0 || at >= 2 * g_list.nbPairs) {
        dst[0] = 0;
        continue;
      }
      const BddCoRteTexts& p = g_list.pairs[at / 2];
      // An even text number is the via of its pair, an odd one the end of the leg: text 7 is szTo
      // of pair 3.
      CopyText(dst, kRteTextSize, at % 2 == 0 ? p.szVia : p.szTo);
    }
  }
  // Starts no earlier than `from`, so a caller that redraws only the last line leaves the lines
  // above it untouched, even if the route ends before it.
  EmptyLines(s, std::max(n, from), to);
}

void ShowCoLines(int32_t s) { CoLineTexts(s, 0, 4 * kRteLines); }

// Sets the name and line counts only. The texts still belong to the former route until ShowCoLines
// runs, and that must come second because it reads the first line reset here.
void ShowCoRoute(int32_t s) {
  RtePageValues& v = g_page[s];
  const BddCoRteEntry* e = CoRoute(v.lRteNum);
  CopyText(v.szRteName, sizeof v.szRteName, e ? e->szIdent : "");
  Rec().lRteNbLines[s] = e ? CoRteNbLines(*e) : 0;
  Rec().lRteFirstLine[s] = 0;
}

// Builds the list of the pair SelCoRtePair selected: false (count 0, the
// events board told) when a block cannot be had.
bool LoadList() {
  // The old list goes before the new blocks are asked for, so a failure leaves no list for either
  // side.
  FreeCoRteList();
  const SDatabase& db = Rec();
  // A negative count must not reach new[]. Zero is allowed: new[] then still returns a non-null
  // pointer, so an empty list is not taken for a lack of memory.
  const int32_t routes = std::max<int32_t>(db.lNbCoRtes, 0);
  const int32_t pairs = std::max<int32_t>(db.lNbCoRteRows, 0);
  g_list.routes = new (std::nothrow) BddCoRteEntry[routes]();
  g_list.pairs = new (std::nothrow) BddCoRteTexts[pairs]();
  if (!g_list.routes || !g_list.pairs) {
    FreeCoRteList();
    if (database_traits::kCoRteNoMemoryLine)
      Fmgs00NewsSend(fmgs::kModDatabase, kNewsNoMemory, "Not enough memory to load coroutes.\n");
    return false;
  }
  // The counts are set only once both blocks exist, so a non-zero count always has a block behind
  // it.
  g_list.nbRoutes = routes;
  g_list.nbPairs = pairs;
  FormatCoRteLegs(g_list.routes, g_list.pairs);
  return true;
}

// ---- stored routes ----

const StoredRte* Stored(int32_t k) {
  // The stored count is cut to the table's size, so no number leads past its last entry.
  const int32_t n = std::clamp<int32_t>(Rec().lNbStoredRtes, 0, kStoredRteMax);
  return k >= 1 && k <= n ? &StoredRtes().Rte[k - 1] : nullptr;
}

// Two legs a line: an odd count fills its last line by half.
int32_t StoredNbLines(const StoredRte& r) { return (r.lNbLegs + 1) / 2; }

void ShowStoredLines(int32_t s) {
  const StoredRte* r = Stored(g_page[s].lRteNum);
  int32_t n = 0;
  if (r && r->pLegs) {
    const int32_t first = 2 * Rec().lRteFirstLine[s];
    for (int32_t k = first; k < r->lNbLegs && n < 4 * kStoredLinesPerPage; ++k) {
      BddCoRteTexts t{};
      CoRteLegTexts(r->pLegs[k], &t);
      CopyText(g_page[s].szLine[n / 4][n % 4], kRteTextSize, t.szVia);
      ++n;
      CopyText(g_page[s].szLine[n / 4][n % 4], kRteTextSize, t.szTo);
      ++n;
    }
  }
  EmptyLines(s, n, 4 * kStoredLinesPerPage);
}

void ShowStoredRoute(int32_t s) {
  RtePageValues& v = g_page[s];
  const StoredRte* r = Stored(v.lRteNum);
  CopyText(v.szRteName, sizeof v.szRteName, r ? r->szName : "");
  CopyText(v.szFrom, sizeof v.szFrom, r ? r->szFrom : "");
  CopyText(v.szTo, sizeof v.szTo, r ? r->szTo : "");
  Rec().lRteNbLines[s] = r ? StoredNbLines(*r) : 0;
  Rec().lRteFirstLine[s] = 0;
  // Keeps the shown number in the record, where OnStoredRteIdent finds the route to remove and
  // command 4 finds the route to come back to.
  Rec().lRteIdx[s] = v.lRteNum;
}

// A list paged or turned while nothing of it is there any more: the lines
// go blank.
int32_t Gone(int32_t s) {
  EmptyLines(s, 0, 4 * kRteLines);
  return DB_LIST_FULL;
}

// ---- handlers ----

// A route name too long for the edition: 8 over 10 characters; the A320
// without its option takes 7 at most (3).
int32_t NameTooLong(const EntryText& t) {
  if (t.len > 10) return FIELD_FORMAT_ERROR;
#ifdef FMGS_EDITION_A320  // the option word is the A320 host record's
  constexpr int32_t kShort = database_traits::kRteNameMaxNoOption;
  if (t.len > static_cast<size_t>(kShort) && Ctx().host && Ctx().host->lA320Option == 0)
    return FIELD_OUT_OF_RANGE;
#endif
  return 0;
}

// Typing one route name loads every route between the same two ends: the name gives its legs, the
// legs give the ends, and the ends select the pair for LoadList. The side's lRteCount and the line
// texts are not set here; command 4 of CmdCoRteList does that.
int32_t OnDataRteIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (int32_t r = NameTooLong(t)) return r;
  if (SelCoRteLegs(t.sz) != DB_OK) return FIELD_NOT_IN_DATABASE;
  char from[5] = "", to[5] = "", toIcao[3] = "";
  if (GetCoRteEnds(from, to, toIcao) != DB_OK || !from[0]) return FIELD_NOT_IN_DATABASE;
  // Taken by value, unlike in OnRteFrom and OnRteTo, so the ends copied to the page below are
  // those read here, whatever later calls write in the shared record.
  const CoRteEndsRec ends = CoRteEnds();
  if (SelCoRtePair(ends.szFrom, ends.szFromIcao, ends.szTo, ends.szToIcao) != DB_OK)
    return FIELD_NOT_IN_DATABASE;
  RtePageValues& v = g_page[s];
  if (!LoadList()) {
    // LoadList has already dropped the old list, so the side must stop counting routes in it.
    v.lRteCount = 0;
    return FIELD_NOT_IN_DATABASE;
  }
  CopyText(v.szFrom, sizeof v.szFrom, ends.szFrom);
  CopyText(v.szTo, sizeof v.szTo, ends.szTo);
  CopyText(v.szRteName, sizeof v.szRteName, t.sz);
  Show(TF_DATA_NAME, s, 1);
  Show(TF_FROM, s, 0);
  Show(TF_TO, s, 0);
  // The last route is the fallback when the typed name is not found. In a list of 4, a name
  // matching entry 2 gives 2 and no match gives 4; an empty list gives 0, which CoRoute refuses.
  v.lRteNum = g_list.nbRoutes;
  for (int32_t k = 1; k <= g_list.nbRoutes; ++k)
    if (std::strncmp(g_list.routes[k - 1].szIdent, t.sz, sizeof g_list.routes[k - 1].szIdent) == 0) {
      v.lRteNum = k;
      break;
    }
  return FIELD_REDRAW;
}

// Only clearing is accepted: it removes the route whose number the side keeps in lRteIdx.
// FIELD_REDRAW means removed; any other result goes back to the caller with the page unchanged.
int32_t OnStoredRteIdent(int32_t lOp, void*) {
  if (lOp != FIELD_OP_CLEAR) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const int32_t r = RemoveStoredRte(Rec().lRteIdx[s]);
  if (r != FIELD_REDRAW) return r;
  // Command 4 reads the count again and picks a number that still exists, since the removed route
  // may have been the last of the table.
  if (Rec().lNbStoredRtes > 0) CmdStoredRte(4);
  return FIELD_REDRAW;
}

int32_t OnNewRteIdent(int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t s = Side();
  const EntryText t = ValueText(pValue);
  if (int32_t r = NameTooLong(t)) return r;
  // Here a successful search is the refusal: a new route may not take the name of a company route.
  if (SelCoRteLegs(t.sz) == DB_OK) return kNameExists;
  CopyText(g_page[s].szRteName, sizeof g_page[s].szRteName, t.sz);
  Show(TF_NEW_NAME, s, 1);
  return FIELD_REDRAW;
}

// Operation 7 of FROM or TO: the airport of a four-letter ident; its ICAO
// code into `icao`.
int32_t CheckAirport(const EntryText& t, char (&icao)[3]) {
  if (t.len != 4) return FIELD_OUT_OF_RANGE;
  // Emptied before the search, so an ident that is unknown or has several airports does not leave
  // the code of an earlier entry behind.
  icao[0] = 0;
  BddAirport apt{};
  const int32_t r = SelAirport(t.sz, "", &apt);
  if (r == DB_SEVERAL_AIRPORTS) return FIELD_HOLD_DUPLICATE;
  if (r != DB_OK) return FIELD_NOT_IN_DATABASE;
  CopyText(icao, sizeof icao, apt.szName);
  return FIELD_CHECK_PASSED;
}

// Completes an entry that CheckAirport held as a duplicate. The code goes to the same place as
// after a plain check, so the commit of TO need not know which way was taken.
int32_t ChosenAirport(char (&icao)[3]) {
  BddAirport apt{};
  if (SelAirport("", "", &apt) != DB_OK) return FIELD_NOT_ALLOWED;
  CopyText(icao, sizeof icao, apt.szName);
  return FIELD_CHECK_PASSED;
}

// FROM alone selects nothing: the check keeps the ident in g_fromEntry and the code in the shared
// ends, and both wait there until TO is committed. FROM must therefore have been checked first.
int32_t OnRteFrom(int32_t lOp, void* pValue) {
  CoRteEndsRec& ends = CoRteEnds();
  switch (lOp) {
    case FIELD_OP_CHECK: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      const EntryText t = ValueText(pValue);
      // CheckAirport tests the length too, but testing it here keeps a wrong entry from
      // overwriting g_fromEntry.
      if (t.len != 4) return FIELD_OUT_OF_RANGE;
      CopyText(g_fromEntry, sizeof g_fromEntry, t.sz);
      return CheckAirport(t, ends.szFromIcao);
    }
    case FIELD_OP_COMMIT: return FIELD_REDRAW;
    case FIELD_OP_DUPLICATE: return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT: return ChosenAirport(ends.szFromIcao);
    default: return FIELD_NOT_ALLOWED;
  }
}

int32_t OnRteTo(int32_t lOp, void* pValue) {
  CoRteEndsRec& ends = CoRteEnds();
  const int32_t s = Side();
  switch (lOp) {
    case FIELD_OP_CHECK:
      if (!pValue) return FIELD_NOT_ALLOWED;
      return CheckAirport(ValueText(pValue), ends.szToIcao);
    case FIELD_OP_COMMIT: {
      if (!pValue) return FIELD_NOT_ALLOWED;
      const EntryText t = ValueText(pValue);
      // strnlen stops at the field's size, so a code filling its whole field without a terminator
      // is still read within bounds. The string copies then add the terminator that SelCoRtePair's
      // arguments need.
      const std::string fromIcao(ends.szFromIcao, strnlen(ends.szFromIcao, sizeof ends.szFromIcao));
      const std::string toIcao(ends.szToIcao, strnlen(ends.szToIcao, sizeof ends.szToIcao));
      if (SelCoRtePair(g_fromEntry, fromIcao.c_str(), t.sz, toIcao.c_str()) != DB_OK)
        return FIELD_NOT_IN_DATABASE;
      RtePageValues& v = g_page[s];
      if (!LoadList()) {
        v.lRteCount = 0;
        return FIELD_NOT_IN_DATABASE;
      }
      // The page values change only after the pair is found and its list loaded; a refused commit
      // leaves the former FROM and TO on the page.
      CopyText(v.szFrom, sizeof v.szFrom, g_fromEntry);
      CopyText(v.szTo, sizeof v.szTo, t.sz);
      Field(TF_DATA_NAME, s).lState = FIELD_VALUE;
      Field(TF_DATA_NAME, s).lEntered = 0;
      // No name was typed, so the list opens on its first route. If the list is empty, command 4
      // finds no route 1 and blanks the lines.
      v.lRteNum = 1;
      Show(TF_TO, s, 1);
      Show(TF_FROM, s, 1);
      return FIELD_REDRAW_PAGE;
    }
    case FIELD_OP_DUPLICATE: return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT: return ChosenAirport(ends.szToIcao);
    default: return FIELD_NOT_ALLOWED;
  }
}

}  // namespace

RtePageValues& RtePage(int32_t side) { return g_page[side == 1 ? 1 : 0]; }

// The szRteName buffer is shared with the STORED ROUTES and NEW ROUTE pages. The last line is
// rebuilt only if it still holds the name of the company route at lRteNum; otherwise another route
// is shown and the line is blanked.
void RestoreLastRteLine(int32_t side) {
  const int32_t s = side == 1 ? 1 : 0;
  const RtePageValues& v = g_page[s];
  const BddCoRteEntry* e = v.lRteCount > 0 ? CoRoute(v.lRteNum) : nullptr;
  const int32_t from = 4 * (kRteLines - 1);
  // A stored route shows eight lines: none of it stands there.
  if (e && std::strncmp(e->szIdent, v.szRteName, sizeof v.szRteName) == 0)
    CoLineTexts(s, from, 4 * kRteLines);
  else
    EmptyLines(s, from, 4 * kRteLines);
}

// Resetting the structure clears the counts along with the pointers, so CoRoute returns null for
// both sides afterwards and a second call has nothing to release.
void FreeCoRteList() {
  delete[] g_list.routes;
  delete[] g_list.pairs;
  g_list = CoRteList{};
}

// Copies the entries as raw bytes, so the result is only meaningful to TakeCoRteList built with
// the same structure layout. Without a list both vectors come out empty.
void CoRteListBytes(std::vector<uint8_t>* routes, std::vector<uint8_t>* pairs) {
  const auto* r = reinterpret_cast<const uint8_t*>(g_list.routes);
  const auto* p = reinterpret_cast<const uint8_t*>(g_list.pairs);
  routes->assign(r, r + (r ? sizeof(BddCoRteEntry) * g_list.nbRoutes : 0));
  pairs->assign(p, p + (p ? sizeof(BddCoRteTexts) * g_list.nbPairs : 0));
}

// Builds the new list aside and swaps it in at the end, so on false the present list is intact.
// Bytes that do not make a whole entry are dropped by the division. Two empty inputs succeed and
// leave no list; the sides' lRteNum and lRteCount are not touched.
bool TakeCoRteList(const std::vector<uint8_t>& routes, const std::vector<uint8_t>& pairs) {
  const size_t nr = routes.size() / sizeof(BddCoRteEntry);
  const size_t np = pairs.size() / sizeof(BddCoRteTexts);
  CoRteList l;
  if (nr > 0 || np > 0) {
    l.routes = new (std::nothrow) BddCoRteEntry[nr]();
    l.pairs = new (std::nothrow) BddCoRteTexts[np]();
    if (!l.routes || !l.pairs) {
      delete[] l.routes;
      delete[] l.pairs;
      return false;
    }
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (nr) std::memcpy(static_cast<void*>(l.routes), routes.data(), nr * sizeof(BddCoRteEntry));
    if (np) std::memcpy(static_cast<void*>(l.pairs), pairs.data(), np * sizeof(BddCoRteTexts));
    // Names and texts stay inside their fields.
    for (size_t i = 0; i < nr; ++i) l.routes[i].szIdent[sizeof l.routes[i].szIdent - 1] = 0;
    for (size_t i = 0; i < np; ++i) {
      l.pairs[i].szVia[sizeof l.pairs[i].szVia - 1] = 0;
      l.pairs[i].szTo[sizeof l.pairs[i].szTo - 1] = 0;
    }
    l.nbRoutes = static_cast<int32_t>(nr);
    l.nbPairs = static_cast<int32_t>(np);
  }
  FreeCoRteList();
  g_list = l;
  return true;
}

namespace {

// The next (16) or previous (17) route of the company-route list, wrapping,
// shown from its first line.
int32_t CmdCoRteTurn(int32_t s, int32_t lCmd) {
  RtePageValues& v = g_page[s];
  // The other side may have loaded a shorter list since this one took its count, so the smaller of
  // the two sets where the wrap occurs.
  const int32_t n = std::min(v.lRteCount, g_list.nbRoutes);
  if (n < 2) return DB_LIST_FULL;
  // Numbers start at 1, hence the shifts around the modulo. With 3 routes, next from 3 is 3 % 3 +
  // 1 = 1, and previous from 1 is (1 + 3 - 2) % 3 + 1 = 3.
  v.lRteNum = lCmd == 16 ? v.lRteNum % n + 1 : (v.lRteNum + n - 2) % n + 1;
  ShowCoRoute(s);
  ShowCoLines(s);
  return DB_OK;
}

// The same on the stored routes.
int32_t StoredRteTurn(int32_t s, int32_t lCmd) {
  RtePageValues& v = g_page[s];
  if (v.lRteCount < 2) return DB_LIST_FULL;
  v.lRteNum = lCmd == 16 ? v.lRteNum % v.lRteCount + 1
                         : (v.lRteNum + v.lRteCount - 2) % v.lRteCount + 1;
  ShowStoredRoute(s);
  ShowStoredLines(s);
  return DB_OK;
}

}  // namespace

// Commands 2 and 3 page forward and back, 4 opens the list a name or FROM/TO entry has loaded, 16
// and 17 turn to another route. A command acts on the side given by Side(), and the texts are
// rewritten after the first line has moved.
int32_t CmdCoRteList(int32_t lCmd) {
  const int32_t s = Side();
  RtePageValues& v = g_page[s];
  int32_t& lines = Rec().lRteNbLines[s];
  int32_t& first = Rec().lRteFirstLine[s];
  if (!database_traits::kRteTurnCmds && (lCmd == 16 || lCmd == 17)) return DB_UNKNOWN_CMD;
  switch (lCmd) {
    case 2:
    case 3:
    case 16:
    case 17:
      // The list may have been replaced or freed since this side opened it. A side with no count
      // skips this and gets DB_LIST_FULL further down.
      if (v.lRteCount > 0 && !CoRoute(v.lRteNum)) return Gone(s);
      break;
    case 4:
      break;
    default:
      return DB_UNKNOWN_CMD;
  }
  // Without the turn commands, paging past a route's end turns to the
  // next or previous route of a list of several.
  const bool turns = !database_traits::kRteTurnCmds && std::min(v.lRteCount, g_list.nbRoutes) >= 2;
  switch (lCmd) {
    case 2:
      if (v.lRteCount == 0 || lines < kCoRteLinesPerPage + 1 ||
          first + kCoRteLinesPerPage - 1 >= lines) {
        if (!turns) return DB_LIST_FULL;
        return CmdCoRteTurn(s, 16);
      }
      first += kCoRteLinesPerPage;
      break;
    case 3:
      if (v.lRteCount == 0 || lines < kCoRteLinesPerPage + 1 || first == 0) {
        if (!turns) return DB_LIST_FULL;
        return CmdCoRteTurn(s, 17);
      }
      // Held at 0, so a first line below 10 goes back to the top and not to a negative line.
      first = std::max(first - kCoRteLinesPerPage, 0);
      break;
    case 4:
      // The side takes the list's count only here, so a freshly loaded list cannot be paged
      // properly before command 4 has run.
      v.lRteCount = g_list.nbRoutes;
      if (!CoRoute(v.lRteNum)) {
        v.lRteCount = 0;
        return Gone(s);
      }
      ShowCoRoute(s);
      Field(TF_INDEX, s).lState = FIELD_VALUE;
      Field(TF_COUNT, s).lState = FIELD_VALUE;
      break;
    default:
      return CmdCoRteTurn(s, lCmd);
  }
  ShowCoLines(s);
  return DB_OK;
}

int32_t CmdStoredRte(int32_t lCmd) {
  const int32_t s = Side();
  SDatabase& db = Rec();
  RtePageValues& v = g_page[s];
  int32_t& lines = db.lRteNbLines[s];
  int32_t& first = db.lRteFirstLine[s];
  const int32_t stored = std::clamp<int32_t>(db.lNbStoredRtes, 0, kStoredRteMax);
  if (!database_traits::kRteTurnCmds && (lCmd == 16 || lCmd == 17)) return DB_UNKNOWN_CMD;
  switch (lCmd) {
    case 2:
    case 3:
    case 16:
    case 17:
      // The other side may have removed routes since this one loaded them.
      if (v.lRteCount > 0 && !Stored(v.lRteNum)) return Gone(s);
      // Routes may be gone while the shown one remains; cutting the count keeps a turn from
      // landing on a number no longer stored.
      v.lRteCount = std::min(v.lRteCount, stored);
      break;
    case 4:
    case 6:
      break;
    default:
      return DB_UNKNOWN_CMD;
  }
  const bool turns = !database_traits::kRteTurnCmds && v.lRteCount >= 2;
  switch (lCmd) {
    case 2:
      if (v.lRteCount == 0 || lines < kStoredLinesPerPage + 1 ||
          first + kStoredLinesPerPage - 1 >= lines)
        return turns ? StoredRteTurn(s, 16) : DB_LIST_FULL;
      first += kStoredLinesPerPage;
      break;
    case 3:
      if (v.lRteCount == 0 || lines < kStoredLinesPerPage + 1 || first == 0)
        return turns ? StoredRteTurn(s, 17) : DB_LIST_FULL;
      first = std::max(first - kStoredLinesPerPage, 0);
      db.lRteIdx[s] = v.lRteNum;
      break;
    case 4:
      v.lRteCount = stored;
      if (stored == 0) return Gone(s);
      // Comes back to the route last shown if its number still exists: with 3 stored, 2 stays 2
      // and 5 becomes 1.
      v.lRteNum = db.lRteIdx[s] >= 1 && db.lRteIdx[s] <= stored ? db.lRteIdx[s] : 1;
      ShowStoredRoute(s);
      Field(TF_INDEX, s).lState = FIELD_VALUE;
      Field(TF_COUNT, s).lState = FIELD_VALUE;
      break;
    case 6:
      if (DelStoredRtes() == DB_OK) {
        v.lRteCount = 0;
        return DB_OK;
      }
      // Read again from the record, because `stored` dates from before the deletion and some
      // routes may have gone. What was kept is then shown.
      v.lRteCount = std::clamp<int32_t>(db.lNbStoredRtes, 0, kStoredRteMax);
      v.lRteNum = db.lRteIdx[s];
      ShowStoredRoute(s);
      ShowStoredLines(s);
      return DB_IN_USE_KEPT;
    default:
      return StoredRteTurn(s, lCmd);
  }
  ShowStoredLines(s);
  return DB_OK;
}

// Puts both sides in their starting state. The list is freed and the values zeroed first, then
// each field record is bound to its value's address, so the fields never show values of an earlier
// run.
void BuildRtePageFields() {
  FreeCoRteList();
  std::memset(g_page, 0, sizeof g_page);
  g_fromEntry[0] = 0;
  SDatabase& r = Rec();
  struct Row {
    int32_t format, state;
    FieldHandler handler;
  };
  // field: format, start state, handler (the value is per side, below)
  static const Row kRows[kRteFields] = {
      {FMT_TEXT, FIELD_BOXES, OnDataRteIdent},   {FMT_TEXT, FIELD_VALUE, OnStoredRteIdent},
      {FMT_TEXT, FIELD_BRACKETS, OnNewRteIdent}, {FMT_TEXT, FIELD_BOXES, OnRteFrom},
      {FMT_TEXT, FIELD_BOXES, OnRteTo},          {FMT_INT, FIELD_VALUE, nullptr},
      {FMT_INT, FIELD_VALUE, nullptr},
  };
  // The loops below write 2 * kRteFields records; a dfRte of another size stops the build here
  // instead of being overrun or left partly unset.
  static_assert(sizeof r.dfRte / sizeof r.dfRte[0] == 2 * kRteFields, "7 route fields a side");
  for (int32_t s = 0; s < 2; ++s) {
    RtePageValues& v = g_page[s];
    // The three name fields of a side share one buffer, so a name written for one page is also
    // what the other two would show.
    void* values[kRteFields] = {v.szRteName, v.szRteName, v.szRteName, v.szFrom,
                                v.szTo,      &v.lRteNum,  &v.lRteCount};
    for (int32_t i = 0; i < kRteFields; ++i)
      Field(i, s) = DataField{0, kRows[i].state, kRows[i].format, values[i], kRows[i].handler};
    // Line texts have no handler: they are for display and change only through the szLine buffers
    // they point to.
    for (int32_t line = 0; line < kRteLines; ++line)
      for (int32_t col = 0; col < 4; ++col)
        r.dfRteLines[s][line][col] = DataField{0, FIELD_VALUE, FMT_TEXT, v.szLine[line][col], nullptr};
    r.lRteNbLines[s] = r.lRteFirstLine[s] = 0;
  }
}

}  // namespace database
