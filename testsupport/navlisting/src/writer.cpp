// Listing lines from rows: each attribute printed in the form the converter
// reads back (the inverse of its conversion kinds) at the schema's columns.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdarg>
#include <cstring>

#include "navconv/listing.h"
#include "navconv/schema.h"
#include "navlisting/navlisting.h"

namespace navlisting {

namespace {

using namespace navconv;
using navdb::Field;
using navdb::Link;
using navdb::Row;

constexpr size_t kLineWidth = 132;
constexpr const char* kBanner = ">>>  COMMERCIAL DIVISION  <<<";

// How an attribute is printed.
enum Form {
  fText, fLat, fLon, fInt, fDec, fMag, fClass, fTenths, fBearing, fDist, fAlt, fAltDesc,
  fProcType, fTurn, fTdv, fLink, fRwyIdent, fNone
};

// Indexed by relation number, then by attribute position, so a list has to follow the schema's
// attribute order and cover its attribute count: RowLines looks entries up without a bounds check.
// The fNone at the end of ILS is the airport, which RowLines prints itself. ALTDEST and MORA are
// empty because AltDestLines and MoraLines place their fields.
const std::vector<Form> kForms[kTemplateCount] = {
    /* AIRPORT */ {fText, fText, fLat, fLon, fInt, fMag, fInt, fInt, fInt},
    /* RUNWAY */ {fRwyIdent, fText, fLat, fLon, fInt, fBearing, fInt, fInt, fInt, fLink},
    /* VOR */ {fText, fText, fLat, fLon, fDec, fMag, fClass, fInt, fText, fLat, fLon},
    /* ILS */
    {fText, fText, fLat, fLon, fDec, fMag, fClass, fInt, fText, fLat, fLon, fBearing, fNone},
    /* NDB */ {fText, fText, fLat, fLon, fDec, fMag, fClass, fText},
    /* WAYPOINT */ {fText, fText, fLat, fLon, fText},
    /* COROUTE */
    {fText, fText, fText, fText, fText, fInt, fInt, fText, fText, fText, fText, fText, fText, fAlt},
    /* PROC */
    {fText, fText, fText, fText, fInt, fText, fText, fText, fTurn, fText, fTdv, fText, fText,
     fTenths, fTenths, fBearing, fDist, fAltDesc, fAlt, fAlt, fAlt, fInt, fDec, fProcType},
    /* AIRWAYS */ {fText, fInt, fText, fText, fTenths, fTenths, fText},
    /* HOLDPATT */ {fText, fText, fText, fText, fTenths, fTenths, fTenths, fAlt},
    /* ALTDEST */ {},
    /* MORA */ {},
};

std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* f, ...) {
  // vsnprintf cuts longer text to 63 characters. The longest format here, the page heading in
  // Frame, needs 47 with a five-digit page number.
  char buf[64];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

// The sign is printed apart from the digits because integer division drops it for small values: -5
// / 10 is 0, yet the result has to be "-0.5".
std::string Tenths(int32_t v) {
  int32_t a = v < 0 ? -v : v;
  return Fmt("%s%d.%d", v < 0 ? "-" : "", a / 10, a % 10);
}

std::string Position(double minutes, bool lat) {
  char h = lat ? (minutes < 0 ? 'S' : 'N') : (minutes < 0 ? 'W' : 'E');
  // Rounding once, before the split, lets a carry run through to minutes and degrees, so seconds
  // can't print as 60.00. For example 2760.5 minutes is 16563000 hundredths: 46 degrees take
  // 16560000, the remaining 3000 give 0 minutes and 30.00 seconds, hence N46 00 30.00.
  int64_t hs = std::llround(std::fabs(minutes) * 6000.0);  // hundredths of a second
  int deg = static_cast<int>(hs / 360000);
  hs -= deg * 360000LL;
  int min = static_cast<int>(hs / 6000);
  hs -= min * 6000LL;
  return lat ? Fmt("%c%02d %02d %02d.%02d", h, deg, min, static_cast<int>(hs / 100),
                   static_cast<int>(hs % 100))
             : Fmt("%c%03d %02d %02d.%02d", h, deg, min, static_cast<int>(hs / 100),
                   static_cast<int>(hs % 100));
}

// The class is packed as four octal digits, lowest first, with 4096 as the N mark. 81 is 1 + 2 * 8
// + 1 * 64 and gives "VDH"; 4096 + 81 gives "VDH N". Blanks inside the text stay, since a letter's
// position tells which digit it belongs to.
std::string ClassText(int32_t v) {
  static const char p1[] = " V0123H", p2[] = " TDIOM", p3[] = " HULTM", p4[] = " WABD";
  std::string s;
  s += p1[v % 8];
  s += p2[(v / 8) % 8];
  s += p3[(v / 64) % 8];
  s += p4[(v / 512) % 8];
  s += (v / 4096) ? 'N' : ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string ProcTypeText(int32_t v) {
  static const char* const t[] = {"",    "EOS", "ILS", "LOC", "NDB", "RNV", "RWT", "SDT",
                                  "SID", "SRT", "STR", "TSN", "VOR", "BAC", ""};
  // A code outside the table prints as empty text, which leaves the field blank.
  return v >= 0 && v < 15 ? t[v] : "";
}

// These three need a field that is set, and std::get throws when it holds another type. The form
// chosen in kForms therefore has to match the type stored in the row.
int32_t AsInt(const Field& f) { return std::get<int32_t>(*f); }
double AsDouble(const Field& f) { return std::get<double>(*f); }
const std::string& AsText(const Field& f) { return std::get<std::string>(*f); }

// A blank line of the print's width with texts placed at columns.
struct Line {
  std::string s = std::string(kLineWidth, ' ');
  void Put(int col, int width, const std::string& text) {
    // Columns count from 1. A schema entry without a column or width is dropped here, so callers
    // needn't test for one.
    if (col < 1 || width < 1) return;
    // Text is cut to the field's width and written over blanks, so neighbouring columns don't
    // shift: "ABCDE" at column 12, width 4, puts "ABCD" in columns 12 to 15.
    s.replace(static_cast<size_t>(col - 1), std::min<size_t>(text.size(), width),
              text.substr(0, static_cast<size_t>(width)));
  }
  std::string Text() const { return s + "\n"; }
};

// The printed text of one field.
std::string Printed(Form form, const Field& f, const navdb::NavDb& db) {
  switch (form) {
    case fText:
    case fRwyIdent: return AsText(f);
    case fLat: return Position(AsDouble(f), true);
    case fLon: return Position(AsDouble(f), false);
    case fInt: return Fmt("%d", AsInt(f));
    case fDec: return Fmt("%.2f", AsDouble(f));
    // The two special values are compared first, as they would otherwise print as ordinary
    // variations. The letter carries the sign: -25 becomes "W2.5".
    case fMag: {
      int32_t v = AsInt(f);
      if (v == kMagVarTrue) return "T";
      if (v == kMagVarGrid) return "G";
      return (v < 0 ? "W" : "E") + Tenths(v < 0 ? -v : v);
    }
    case fClass: return ClassText(AsInt(f));
    case fTenths: return Tenths(AsInt(f));
    // A negative value marks a bearing with the T suffix, not a negative angle: -905 prints
    // "90.5T", 905 prints "90.5".
    case fBearing: {
      int32_t v = AsInt(f);
      return v < 0 ? Tenths(-v) + "T" : Tenths(v);
    }
    // Here the mark goes in front, and a blank takes its place otherwise, so the digits start in
    // the same column: -120 prints "T12.0", 120 prints " 12.0".
    case fDist: {
      int32_t v = AsInt(f);
      return v < 0 ? "T" + Tenths(-v) : " " + Tenths(v);
    }
    // Flight level form needs whole hundreds, or feet would be lost: 24000 prints "FL240", while
    // 18050 and 17900 stay plain numbers.
    case fAlt: {
      int32_t v = AsInt(f);
      return v >= 18000 && v % 100 == 0 ? Fmt("FL%03d", v / 100) : Fmt("%d", v);
    }
    case fAltDesc: {
      static const char codes[] = " +-@BCGIR";
      int32_t v = AsInt(f);
      return std::string(1, v > 0 && v < 9 ? codes[v] : ' ');
    }
    case fProcType: return ProcTypeText(AsInt(f));
    case fTurn: return AsInt(f) ? "L" : "R";
    case fTdv: return AsInt(f) ? "Y" : "N";
    // The link's number is a zero-based row index into the ILS relation of the given database;
    // at() throws if the row isn't there. A row without an ident prints nothing.
    case fLink: {
      const Link& l = std::get<Link>(*f);
      const navdb::Row& ils = db[kIls].rows.at(static_cast<size_t>(l.number));
      return ils[0] ? AsText(ils[0]) : "";
    }
    default: return "";
  }
}

// ILS lines carry their airport in columns 12-15; a companion DME row those
// of the ILS before it, and its IDENT.
struct NavaidState {
  std::string ident, airport;
};

// The data lines of one row (a VOR whose class ends in "N" has a
// continuation line after it, which the converter skips).
std::vector<std::string> RowLines(int tpl, const Row& row, const navdb::NavDb& db, int layout,
                                  char flag, NavaidState* nav, const Row* previous) {
  const RelationTemplate& t = SchemaTemplate(tpl);
  Line line;
  const int n = AttributeCount(t);
  for (int a = 0; a < n && a < static_cast<int>(row.size()); ++a) {
    const Field& f = row[static_cast<size_t>(a)];
    const TemplateAttribut& at = t.attr[a];
    const Form form = kForms[tpl][static_cast<size_t>(a)];
    if (!f || form == fNone) continue;
    // The five fields are left blank together or printed together: a change in one of them prints
    // all five again. With no previous row, as in an update listing, they are printed in full.
    if (tpl == kCoRoute && a <= 4 && previous && (*previous)[0] == row[0] &&
        std::equal(row.begin(), row.begin() + 5, previous->begin()))
      continue;  // the route goes on: IDENT to ICAO TO inherited
    std::string text = Printed(form, f, db);
    // The second column pair holds the rest of the ident here, not another layout: "ABCD09L" is
    // split into "ABCD" and "09L".
    if (form == fRwyIdent) {
      line.Put(at.col, at.width, text.substr(0, 4));
      line.Put(at.col2, at.width2, text.size() > 4 ? text.substr(4) : "");
      continue;
    }
    if (layout == 1)
      line.Put(at.col2, at.width2, text);
    else
      line.Put(at.col, at.width, text);
  }
  // A null ident marks the companion DME row, which takes both values from the state left by the
  // ILS row before it. The rows must therefore arrive in relation order and share one NavaidState.
  if (tpl == kIls) {
    if (row[0]) {
      nav->ident = AsText(row[0]);
      nav->airport = row.size() > 12 && row[12] ? AsText(row[12]).substr(0, 4) : "";
    } else {
      line.Put(2, 4, nav->ident);
    }
    line.Put(12, 4, nav->airport);
  }
  // The schema entry just past the last attribute gives the column of the change flag.
  const TemplateAttribut& fl = t.attr[n];
  if (flag != ' ') line.Put(layout == 1 ? fl.col2 : fl.col, 1, std::string(1, flag));
  std::vector<std::string> out{line.Text()};
  if ((tpl == kVor || tpl == kIls) && row[6]) {
    // Trailing blanks are trimmed, so five characters mean that the N mark is set: "VDH N" gets a
    // continuation line, "VDH" doesn't.
    std::string c = ClassText(AsInt(row[6]));
    if (c.size() == 5 && c[0] == 'V' && c[4] == 'N')
      out.push_back(Line{std::string(kLineWidth, ' ').replace(6, 21, "CONTINUATION OF ABOVE")}
                        .Text());
  }
  return out;
}

// ALTERNATE DESTINATION lines: up to three alternates of one airport a line.
std::vector<std::string> AltDestLines(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (size_t i = 0; i < rows.size();) {
    Line l;
    l.Put(6, 6, AsText(rows[i][0]));
    l.Put(12, 4, AsText(rows[i][1]));
    size_t k = 0;
    // Only neighbouring rows are grouped, so an airport's alternates have to be adjacent. Five of
    // them make one line of three and one of two.
    for (; k < 3 && i + k < rows.size() && rows[i + k][0] == rows[i][0] &&
           rows[i + k][1] == rows[i][1];
         ++k) {
      const Row& r = rows[i + k];
      // An alternate's block is 26 columns wide, so the three idents start at columns 16, 42 and
      // 68.
      const int c = 26 * static_cast<int>(k);
      l.Put(16 + c, 5, AsText(r[2]));
      if (r[3]) l.Put(21 + c, 3, AsText(r[3]));
      if (r[4]) l.Put(24 + c, 4, Fmt("%d", AsInt(r[4])));
      if (r.size() > 5 && r[5]) l.Put(30 + c, 11, AsText(r[5]));
    }
    out.push_back(l.Text());
    i += k;
  }
  return out;
}

// GRIDMORA lines: a latitude band and up to 20 cells going away from 0.
std::vector<std::string> MoraLines(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (size_t i = 0; i < rows.size();) {
    const double lat = AsDouble(rows[i][0]), lon = AsDouble(rows[i][1]);
    const int latDeg = static_cast<int>(std::lround(lat / 60.0));
    const int lonDeg = static_cast<int>(std::lround(lon / 60.0));
    const char h = lonDeg < 0 ? 'W' : 'E';
    // Cells run away from longitude 0, so western rows must be stored with falling longitudes to
    // share a line.
    const int step = lonDeg < 0 ? -60 : 60;
    Line l;
    l.Put(2, 3, Fmt("%c%02d", latDeg < 0 ? 'S' : 'N', std::abs(latDeg)));
    // The label is one degree nearer 0 than the stored longitude: 60 minutes prints E000, -300
    // prints W004.
    l.Put(7, 4, Fmt("%c%03d", h, std::abs(lonDeg) - 1));
    size_t k = 0;
    // A line goes on while the next row has the same latitude and lies exactly one degree further
    // out. A gap starts a new line with its own label, and 25 unbroken cells give lines of 20 and
    // 5.
    for (; k < 20 && i + k < rows.size() && AsDouble(rows[i + k][0]) == lat &&
           AsDouble(rows[i + k][1]) == lon + step * static_cast<double>(k) &&
           (lon + step * static_cast<double>(k) < 0) == (lonDeg < 0);
         ++k) {
      int32_t v = AsInt(rows[i + k][2]);
      // A stored -1 prints as "U" instead of a number.
      l.Put(13 + 5 * static_cast<int>(k), 5, v == -1 ? "U" : Fmt("%d", v));
    }
    out.push_back(l.Text());
    i += k;
  }
  return out;
}

// Holds all lines of one section; Frame cuts them into printed pages.
struct Page {
  int code;
  std::vector<std::string> lines;
};

std::string TitleOf(int code) {
  SectionTable t;
  return t[t.IndexOfCode(code)].title;
}

std::string Frame(const std::vector<Page>& sections, const Options& o) {
  const Header& h = o.header;
  std::string out = "PILOTRIX NAVIGATION DATA PRINT              SERIAL NO. " + h.serial + "\n\n";
  int page = 0;
  // Header report and sections share the page counter, so the report is page 1 and the first
  // section starts on page 2.
  auto head = [&](const std::string& title) {
    out += std::string(kBanner) + Fmt("      PILOTRIX NAVIGATION DATA      PAGE %5d\n", ++page);
    out += "CYCLE " + h.cycle + "  " + h.from + "-" + h.to + "\n";
    out += std::string(30, ' ') + title + "\n";
  };
  // HEADER REPORT: the line holding the serial gives DB.INI's sections.
  head("HEADER REPORT");
  out += " PREVIOUS CYCLE                  ACTIVE CYCLE                  REFERENCE\n";
  Line hl;
  hl.Put(2, 4, h.prevCycle);
  // Day and month go to separate columns: "29JAN" becomes "29" and "JAN". A date shorter than two
  // characters makes substr(2) throw.
  hl.Put(9, 2, h.prevFrom.substr(0, 2));
  hl.Put(12, 3, h.prevFrom.substr(2));
  hl.Put(20, 2, h.prevTo.substr(0, 2));
  hl.Put(23, 3, h.prevTo.substr(2));
  hl.Put(35, 4, h.cycle);
  hl.Put(41, 2, h.from.substr(0, 2));
  hl.Put(44, 3, h.from.substr(2));
  hl.Put(52, 2, h.to.substr(0, 2));
  hl.Put(55, 3, h.to.substr(2));
  hl.Put(66, 12, h.serial);
  std::string hs = hl.s;
  while (!hs.empty() && hs.back() == ' ') hs.pop_back();
  out += hs + "\n\n";
  for (const Page& s : sections) {
    // At least one line a page, since a step of zero would keep the loop below from ending.
    const size_t per = static_cast<size_t>(std::max(1, o.pageLines));
    for (size_t from = 0; from < s.lines.size(); from += per) {
      head(TitleOf(s.code));
      // Both heading forms: two lines, or an empty line and three.
      out += page % 2 ? " IDENT  ICAO   DATA\n -----  ----   ----\n"
                      : "\n IDENT  ICAO   DATA\n               POSITION\n -----  ----   ----\n";
      const size_t to = std::min(s.lines.size(), from + per);
      for (size_t i = from; i < to; ++i) out += s.lines[i];
      // The count runs on through the section and includes continuation lines: 120 lines at 50 a
      // page show 50, 100 and 120.
      out += Fmt("RECORD COUNT = %zu\n\n", to);
    }
  }
  return out + "****************  END OF PRINT  ****************\n";
}

// Fixed values, as no relation supplies this section; Options decides whether the line is printed.
std::string FuelLine() {
  Line l;
  l.Put(7, 2, "01");
  l.Put(11, 1, "5");
  l.Put(14, 1, "3");
  l.Put(17, 1, "Y");
  l.Put(20, 5, "01500");
  l.Put(27, 3, "200");
  l.Put(32, 4, "0500");
  l.Put(37, 5, "35000");
  l.Put(43, 5, "10000");
  l.Put(50, 2, "30");
  l.Put(54, 2, "45");
  l.Put(57, 2, "05");
  return l.Text();
}

// Sections in print order, with the relations each prints.
struct PrintSection {
  int code;
  std::vector<int> tpls;
};
// The array order is the print order. ILS and VOR rows share the navaid section, ILS first.
const PrintSection kPrint[] = {
    {kSecAirports, {kAirport}},     {kSecNavaids, {kIls, kVor}},  {kSecNdbs, {kNdb}},
    {kSecWaypoints, {kWaypoint}},   {kSecRunways, {kRunway}},     {kSecCompanyRoutes, {kCoRoute}},
    {kSecProcedures, {kProc}},      {kSecAirways, {kAirways}},    {kSecHoldings, {kHoldPatt}},
    {kSecAltDest, {kAltDest}},      {kSecFuelPolicy, {}},         {kSecGridMora, {kMora}},
};

// Relations without a second layout must get 0, because RUNWAY uses col2 for the tail of its
// ident.
int LayoutOf(int tpl, const Options& o) {
  return tpl == kProc ? o.procLayout : tpl == kCoRoute ? o.coRouteLayout : 0;
}

}  // namespace

std::string WriteListing(const navdb::NavDb& db, const Options& o) {
  std::vector<Page> pages;
  for (const PrintSection& ps : kPrint) {
    Page p{ps.code, {}};
    if (ps.code == kSecFuelPolicy) {
      if (o.fuelPolicy) p.lines.push_back(FuelLine());
    } else if (ps.code == kSecAltDest) {
      p.lines = AltDestLines(db[kAltDest].rows);
    } else if (ps.code == kSecGridMora) {
      p.lines = MoraLines(db[kMora].rows);
    } else {
      // Lives across the rows of the section so that a companion DME row finds its ILS.
      NavaidState nav;
      for (int tpl : ps.tpls) {
        const std::vector<Row>& rows = db[tpl].rows;
        for (size_t i = 0; i < rows.size(); ++i)
          for (std::string& l : RowLines(tpl, rows[i], db, LayoutOf(tpl, o), ' ', &nav,
                                         i ? &rows[i - 1] : nullptr))
            p.lines.push_back(std::move(l));
      }
    }
    // A section without lines is left out altogether, title included.
    if (!p.lines.empty()) pages.push_back(std::move(p));
  }
  return Frame(pages, o);
}

// Picks the changed rows relation by relation in print order, keeping their given order within a
// relation; a companion DME row must thus follow its ILS in the input. The flag goes into the
// print of each row.
std::string WriteUpdateListing(const std::vector<FlaggedRow>& rows, const Options& o) {
  std::vector<Page> pages;
  navdb::NavDb none;
  for (const PrintSection& ps : kPrint) {
    Page p{ps.code, {}};
    NavaidState nav;
    for (int tpl : ps.tpls)
      for (const FlaggedRow& f : rows)
        if (f.tpl == tpl)
          for (std::string& l : RowLines(tpl, f.row, none, LayoutOf(tpl, o), f.flag, &nav, nullptr))
            p.lines.push_back(std::move(l));
    if (!p.lines.empty()) pages.push_back(std::move(p));
  }
  return Frame(pages, o);
}

}  // namespace navlisting
