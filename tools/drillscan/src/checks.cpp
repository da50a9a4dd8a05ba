// Drillscan's element checks: one "RECHERCHE" selection per look-up, narrowed
// condition by condition and deleted afterwards; any step the table library
// refuses (a relation or attribute the database lacks, a value of another
// type) makes the element not found.
#include "drillscan/checks.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <variant>
#include <vector>

#include "navconv/schema.h"
#include "px/fileset.h"
#include "px/path.h"
#include "standins/radionav_state.h"
#include "tabulon/bdd.h"

namespace drillscan {
namespace {

// All look-ups share this one selection name, so each must delete it before the next starts, and
// two cannot be under way together.
constexpr const char* kSel = "RECHERCHE";

using CondValue = std::variant<std::string, int32_t>;
// The type held in `value` picks the comparison: text needs a string attribute, a number one of
// the three integer types.
struct Cond {
  int16_t attr;
  CondValue value;
};

const char* Rel(int tpl) { return navconv::SchemaTemplate(tpl).name; }

// True when at least one row meets all conditions. Each condition selects from the result of the
// one before, so their order does not change which rows remain.
bool Lookup(int tpl, const std::vector<Cond>& conds) {
  const char* rel = Rel(tpl);
  bool ok = true;
  bool first = true;
  for (const Cond& c : conds) {
    uint8_t type = 0;
    char name[256] = {};
    AttributInfo info{};
    // The attribute's type is fetched first, so a value of the wrong kind ends the look-up before
    // it is handed to the library.
    if (BDD_GetAttribut(rel, c.attr, &type, name, &info) != 0) {
      ok = false;
      break;
    }
    uint8_t r;
    // The first condition selects from the whole relation (null source), the later ones from the
    // selection made so far, which they replace under the same name.
    const char* source = first ? nullptr : kSel;
    if (const std::string* s = std::get_if<std::string>(&c.value)) {
      if (type != BDD_STRING) {
        ok = false;
        break;
      }
      r = BDD_SelectSingle(rel, source, kSel, c.attr, BDD_EQ, s->c_str());
    } else {
      if (type != BDD_CHAR && type != BDD_SHORT && type != BDD_LONG) {
        ok = false;
        break;
      }
      r = BDD_SelectSingle(rel, source, kSel, c.attr, BDD_EQ, std::get<int32_t>(c.value));
    }
    first = false;
    if (r != 0) {
      ok = false;
      break;
    }
  }
  // `first` is still true when there were no conditions; no selection was made then, and the
  // answer is false.
  const bool found = ok && !first && BDD_GetFirstSelect(rel, kSel) == 0;
  // Reached on failure as well, which is why the loop breaks and does not return: a leftover
  // selection would still be there for the next look-up.
  BDD_DeleteSelect(rel, kSel);
  return found;
}

// Looks only as far as the first space: "123" and "12 AB" are true, while an empty text or one
// that starts with a space is false.
bool DigitsOnly(const std::string& s) {
  size_t n = 0;
  while (n < s.size() && s[n] != ' ') {
    if (!std::isdigit(static_cast<unsigned char>(s[n]))) return false;
    ++n;
  }
  return n > 0;
}

}  // namespace

// Answers 0 when the database is open, 1 when it cannot be opened, 2 when an interrupted update
// could not be finished and 3 when the recovery reports the folder busy. The working directory
// belongs to the whole process and is changed for a moment, so no other thread should rely on
// relative paths meanwhile.
int32_t OpenNavDatabase(const std::string& folder) {
  char old[PATH_MAX];
  if (!::getcwd(old, sizeof old)) return 1;
  // The relations of the previous database go before the new folder is tried, so after a failure
  // the old ones are not available either.
  for (int t = 0; t < navconv::kTemplateCount; ++t) BDD_DeleteRelation(Rel(t));
  // A conversion killed while putting its files in place is finished first:
  // the relations read are all of one database.
  px::FileSet::Recovery done;
  if (px::FileSet::Recover(px::NativePath(folder), &done) != 0) {
    if (done.busy) return 3;
    // A folder that cannot be opened at all holds nothing to finish: it is
    // no database, not one left half updated.
    DIR* d = ::opendir(px::NativePath(folder).c_str());
    if (!d) return 1;
    ::closedir(d);
    return 2;
  }
  if (::chdir(px::NativePath(folder).c_str()) != 0) return 1;
  // FMGS.grd is named without a folder, hence the change of directory. The result is kept until
  // the old directory is back, so a failed open does not leave the process in the database folder.
  const uint8_t r = BDD_OpenFileBDD(px::NativePath("FMGS.grd").c_str());
  if (::chdir(old) != 0) return 1;
  return r != 0 ? 1 : 0;
}

// Every check that makes a look-up ends here. The options and rowsEnabled_ decide only whether a
// row is written; a missing element is counted in notFound either way. Answers 0 for found and 1
// for not found.
int32_t ElementChecker::Result(bool found, const char* type, const char* ok,
                               const std::string& location, const std::string& element,
                               const std::string& ident, const std::string& icao) {
  const bool write = rowsEnabled_ && (found ? options_.bDisplayFoundElements == 1
                                            : options_.bDisplayUnfoundElements == 1);
  if (write) {
    // Seven bars and six tabs, the same pattern as the ruled line LayoutReport measures, so a row
    // lines up with the printed tab stops. PrintReportPage ends a line at the "\r\n".
    text += "| " + location + "\t| " + element + "\t| " + type + "\t| " + ident + "\t| " + icao +
            "\t| " + (found ? ok : "NOT FOUND") + "\t|\r\n";
    hasRows = true;
  }
  if (found) return 0;
  ++notFound;
  return 1;
}

// Identifiers that are not looked up answer 0, just like found ones, but leave no row and no
// count. "PBD01" is passed over by its first three letters, "1234" by its digits.
int32_t ElementChecker::CheckWaypoint(const std::string& ident, const std::string& icao,
                                      const std::string& element, const std::string& location) {
  if (ident.empty() || ident == "PPOS" || ident == "CF" || ident.compare(0, 3, "PBD") == 0 ||
      DigitsOnly(ident))
    return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kWaypoint, c), "WAYPOINT", "OK", location, element, ident, icao);
}

// There is no ICAO condition here, because callers put the airport into the identifier; the ICAO
// column of the row stays empty.
int32_t ElementChecker::CheckRunway(const std::string& ident, const std::string& element,
                                    const std::string& location) {
  if (ident.empty() || ident == "NONE") return 0;
  return Result(Lookup(navconv::kRunway, {{0, ident}}), "RUNWAY ", "OK ", location, element, ident,
                "");
}

// In this relation the airport is attribute 1, its ICAO code 2 and the procedure type 23. The type
// is needed as a condition because SIDs, STARs, approaches and transitions are all searched in the
// same relation.
int32_t ElementChecker::CheckProcedure(const std::string& name, const std::string& airport,
                                       const std::string& airportIcao, int32_t type,
                                       const std::string& element, const std::string& location) {
  if (name.empty()) return 0;
  std::vector<Cond> c{{0, name}};
  if (icaoEnabled_) c.push_back({2, airportIcao});
  c.push_back({1, airport});
  c.push_back({23, type});
  return Result(Lookup(navconv::kProc, c), "PROC ", "OK ", location, element, name, airportIcao);
}

// Searches the procedure relation with the transition as one more condition, so it must belong to
// this very procedure. The row shows the transition's name, not the procedure's.
int32_t ElementChecker::CheckTransition(const std::string& procedure, const std::string& trans,
                                        const std::string& airport, const std::string& airportIcao,
                                        int32_t type, const std::string& element,
                                        const std::string& location) {
  if (trans.empty()) return 0;
  std::vector<Cond> c{{0, procedure}};
  if (icaoEnabled_) c.push_back({2, airportIcao});
  c.push_back({1, airport});
  c.push_back({3, trans});
  c.push_back({23, type});
  return Result(Lookup(navconv::kProc, c), "PROC ", "OK ", location, element, trans, airportIcao);
}

int32_t ElementChecker::CheckHold(const std::string& ident, const std::string& icao,
                                  const std::string& element, const std::string& location) {
  if (ident.empty() || ident == "HOLD R" || ident == "HOLD L") return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kHoldPatt, c), "HOLDPATT ", "OK ", location, element, ident, icao);
}

int32_t ElementChecker::CheckAirport(const std::string& ident, const std::string& icao,
                                     const std::string& element, const std::string& location) {
  if (ident.empty() || ident == "NONE") return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kAirport, c), "AIRPORT ", "OK", location, element, ident, icao);
}

int32_t ElementChecker::CheckIls(const std::string& ident, const std::string& icao,
                                 const std::string& element, const std::string& location) {
  if (ident.empty()) return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kIls, c), "ILS ", "OK", location, element, ident, icao);
}

int32_t ElementChecker::CheckNdb(const std::string& ident, const std::string& icao,
                                 const std::string& element, const std::string& location) {
  if (ident.empty()) return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kNdb, c), "NDB ", "OK", location, element, ident, icao);
}

// The ICAO code is attribute 2 in this relation, not 1 as for airports and navaids.
int32_t ElementChecker::CheckCompanyRoute(const std::string& name, const std::string& icao,
                                          const std::string& element,
                                          const std::string& location) {
  if (name.empty()) return 0;
  std::vector<Cond> c{{0, name}};
  if (icaoEnabled_) c.push_back({2, icao});
  return Result(Lookup(navconv::kCoRoute, c), "COROUTE ", "OK", location, element, name, icao);
}

int32_t ElementChecker::CheckVor(const std::string& ident, const std::string& icao,
                                 const std::string& element, const std::string& location) {
  if (ident.empty()) return 0;
  std::vector<Cond> c{{0, ident}};
  if (icaoEnabled_) c.push_back({1, icao});
  return Result(Lookup(navconv::kVor, c), "VOR ", "OK", location, element, ident, icao);
}

// The kind of the place is not known, so the relations are tried in turn until one check answers
// 0. An identifier that CheckWaypoint passes over therefore counts as found at once.
int32_t ElementChecker::CheckUserElement(const std::string& place) {
  rowsEnabled_ = icaoEnabled_ = false;
  const int32_t counted = notFound;
  const std::string e;
  const bool found = CheckWaypoint(place, e, e, e) == 0 || CheckRunway(place, e, e) == 0 ||
                     CheckHold(place, e, e, e) == 0 || CheckAirport(place, e, e, e) == 0 ||
                     CheckIls(place, e, e, e) == 0 || CheckNdb(place, e, e, e) == 0 ||
                     CheckVor(place, e, e, e) == 0 || CheckCompanyRoute(place, e, e, e) == 0;
  // The failed tries have each raised notFound, so it is put back: a place missing from all eight
  // relations counts once, through the Result below, not eight times.
  notFound = counted;
  // Must come before the Result call, which would write no row with rowsEnabled_ still off.
  rowsEnabled_ = icaoEnabled_ = true;
  return Result(found, " ", "OK", "Database", "User waypoint", place, "");
}

int32_t ElementChecker::CheckPlanElement(int32_t type, const std::string& ident,
                                         const std::string& icao, int32_t holdKind,
                                         const std::string& holdIcao, const std::string& element,
                                         const std::string& location) {
  switch (type) {
    case 1:
    case 10:
    case 11:
      // The length tells the two apart: "LFBO" is checked as an airport, "LFBO14R" as a runway.
      return ident.size() == 4 ? CheckAirport(ident, icao, element, location)
                               : CheckRunway(ident, element, location);
    case 2:
      if (ident == "T-P" || ident == "PPOS") return 0;
      return CheckWaypoint(ident, icao, element, location);
    case 4: case 5: case 6: case 7: case 8:
      return CheckVor(ident, icao, element, location);
    case 9:
      return CheckNdb(ident, icao, element, location);
    case 12:
      // Holds of other kinds are not looked up and answer 0, as do the element types not listed in
      // this switch.
      if (holdKind == 0 || holdKind == 1 || holdKind == 4)
        return CheckHold(ident, holdIcao, element, location);
      return 0;
    default:
      return 0;
  }
}

// The image keeps its navaids in one array: 0 and 1 are the tuned VORs, 2 and 3 the ADFs, 4 to 6
// the autotuned navaids and 7 the autotuned ADF. The ILS entries have an index of their own.
void ElementChecker::CheckRadioNavItems(const radnavstate::RadioNavImage& r) {
  using namespace radnavstate;
  CheckVor(NavAidIdent(r, 0), NavAidIcao(r, 0), "Navaid VOR1", "Rad NAV Page");
  CheckVor(NavAidIdent(r, 1), NavAidIcao(r, 1), "Navaid VOR2", "Rad NAV Page");
  const char* autotuned[3] = {"Autotuned Navaid 1", "Autotuned Navaid 2", "Autotuned Navaid 3"};
  for (int32_t k = 0; k < 3; ++k)
    CheckVor(NavAidIdent(r, 4 + k), NavAidIcao(r, 4 + k), autotuned[k], "Selected navaids");
  CheckNdb(NavAidIdent(r, 2), NavAidIcao(r, 2), "Navaid ADF1", "Rad NAV Page");
  CheckNdb(NavAidIdent(r, 3), NavAidIcao(r, 3), "Navaid ADF2", "Rad NAV Page");
  CheckNdb(NavAidIdent(r, 7), NavAidIcao(r, 7), "Autotuned ADF", "Selected navaids");
  CheckIls(IlsIdent(r, 0), IlsIcao(r, 0), "ILS", "Rad Nav Page");
  CheckIls(IlsIdent(r, 1), IlsIcao(r, 1), "ILS", "Autotuned ILS");
  // The count is part of the image, so it is held between 0 and kDeselEntries before it is used as
  // a loop limit.
  const int32_t n = r.lNbDeselNavaids < 0 ? 0 : std::min(r.lNbDeselNavaids, kDeselEntries);
  for (int32_t d = 0; d < n; ++d) {
    const std::string id = DeselIdent(r, d), icao = DeselIcao(r, d);
    const int32_t cls = DeselClass(r, d);
    const char* t = "Deselected Navaid";
    // The order of the tests matters: the last range covers 1 to 15, so the VOR classes and 10
    // must be taken out first. That leaves 1 to 5 and 11 to 14 for the ILS check; a class outside
    // 1 to 15 is ignored.
    if (cls == 6 || cls == 7 || cls == 8 || cls == 9 || cls == 15)
      CheckVor(id, icao, t, t);
    else if (cls == 10)
      CheckNdb(id, icao, t, t);
    else if (cls >= 1 && cls <= 15)
      CheckIls(id, icao, t, t);
  }
}

}  // namespace drillscan
