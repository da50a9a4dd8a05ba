// The F-PLN line builders: element rows and the label rows between them,
// composed into McduListBuffer for the A layout (time, SPD/ALT) and the B
// layout (EFOB, wind), on whichever plan the page shows.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/formats.h"
#include "pages/fpln.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

constexpr int32_t kRows = 5;
constexpr int32_t kLabelText = 2;        // McduTextField 2: the label on line 2
constexpr double kLbPerTonne = 2.204585537918871;
constexpr int32_t kLegFM = pt::kLegFM, kLegHF = pt::kLegHF;
constexpr int32_t kGuidRadialOut = 32;   // STEERER lGuidMode: flying a RADIAL OUT
constexpr int32_t kSpdModeSelected = 2;  // STEERER lSpdMode: pseudo waypoints show no limit
constexpr double kClimbingFtMin = 100.0; // an aircraft climbing faster goes up to the path (PLANNER's)
constexpr char kDeg = static_cast<char>(MCDU_GLYPH_DEGREE);

// Edition words of the builders: the A320 places its step climb and
// descent points in the plan as elements of their own ("(S/C)", "(S/D)",
// listed as pseudo waypoints and named on the label row above them), has
// no time-marker labels, no true-north courses and no trip-wind column.
#ifdef FMGS_EDITION_A320
constexpr bool kStepElements = true, kTimeMarkerLabels = false, kTrueCourses = false, kTripWindColumn = false;
constexpr int32_t kStepClimb = pt::kStepClimb, kStepDescent = pt::kStepDescent;
constexpr int32_t kMaxRoutePart = 17;  // a route part above it is reported
#else
constexpr bool kStepElements = false, kTimeMarkerLabels = true, kTrueCourses = true, kTripWindColumn = true;
constexpr int32_t kStepClimb = -100, kStepDescent = -100;
constexpr int32_t kMaxRoutePart = 1 << 30;
#endif

bool IsStep(int32_t type) { return kStepElements && (type == kStepClimb || type == kStepDescent); }
// A pseudo waypoint of the list (the step points too).
bool IsPseudo(int32_t type) { return type == pt::kPseudo || IsStep(type); }
// A row of its own text: a discontinuity or an end marker.
bool IsSpecial(int32_t type) { return type >= pt::kDisco && !IsStep(type); }
// The plan's true-north reference as the builders use it.
bool TrueCourses(const SSteerer& st) { return kTrueCourses && TrueRef(&st) != 0; }

// Route parts: 7 and above 8 are the alternate's.
bool AltnRow(const EleFpln& e) { return e.lTypeRte == 7 || e.lTypeRte > 8; }

// One turn is added or taken off, so the input must lie from -360 to below 720, as the difference
// of two angles in 0..360 does: -5 gives 355 and 360 gives 0.
double Fold360(double d) {
  if (d < 0.0) d += 360.0;
  else if (d >= 360.0) d -= 360.0;
  return d;
}

// The compared length takes in the terminator, so the ident must be exactly "(LIM)" and not just
// start with it.
bool IsLim(const EleFpln& e) { return e.lType == pt::kPseudo && std::strncmp(e.szIdent, "(LIM)", 8) == 0; }
bool IsTimeMarker(const EleFpln& e) {
  return kTimeMarkerLabels && e.lType == pt::kPseudo && std::isdigit(static_cast<unsigned char>(e.szIdent[1]));
}

// The text of each discontinuity and end marker, by element type.
struct SpecialText {
  int32_t lType;
  const char* szText;
};
// Each text is 24 characters long and starts at column 0, so it takes the whole row; a special row
// gets no ident or value columns.
constexpr SpecialText kSpecialRows[] = {
    {pt::kDisco, "---F-PLN DISCONTINUITY--"}, {pt::kTooSteep, "--TOO STEEP PATH AHEAD--"},
    {pt::kEndFpln, "------END OF F-PLN------"}, {pt::kEndAltn, "---END OF ALTN F-PLN----"},
    {pt::kNoAltn, "------NO ALTN F-PLN-----"},
};
// The label that names a step point, empty for other elements.
const char* StepLabel(int32_t type) {
  if (!IsStep(type)) return "";
  return type == kStepClimb ? "(S/C)   " : "(S/D)   ";
}

// The elements of a list: the plan's, or the first lCount of them.
int32_t ListCount(const FPLN& p, int32_t lCount) {
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  return lCount < 0 ? n : std::min(lCount, n);
}

// What the passes over a page need to know about the plan, worked out once so that they agree on
// rows and colours. st may refer to this object's own dummy, so a Build is handed on by reference
// and not copied.
struct Build {
  McduState& s;
  const FPLN& p;
  int32_t lMode;
  int32_t lActive = MCDU_GREEN, lAltn = MCDU_CYAN;
  SSteerer dummy{};
  const SSteerer& st;
  int32_t lLoad = 0;
  bool bPreds = false;
  bool bActivePage = false;
  int32_t n = 0;
  int32_t m = 1;  // the first element after the FROM that is not a pseudo waypoint
  // the plan flown to the alternate (the destination passed, a DIR TO into
  // the alternate route): its rows show their predictions
  bool bAltnFlown = false;
  double dFirstDist = 0.0;

  // The order of the steps matters: n bounds the search for m, and m is then read for bAltnFlown.
  // With no steerer linked st refers to the default dummy, and with no host the load is 0.
  Build(McduState& state, const FPLN& plan, int32_t mode, int32_t lCount = -1)
      : s(state), p(plan), lMode(mode), st(state.links.pSteerer ? *state.links.pSteerer : dummy) {
    if (s.Rec.lCurFpln == kFplnSecondary) lActive = lAltn = MCDU_WHITE;
    lLoad = s.pHost ? s.pHost->lFmgsLoad : 0;
    bPreds = p.lPredValid == 1 && lMode == kBuildNormal;
    bActivePage = s.Page.lActiveFplnPage == 1;
    // Only the elements up to the first missing one (and within the list's
    // count) are shown.
    const int32_t count = ListCount(p, lCount);
    while (n < count && p.L[n]) ++n;
    while (m < n && IsPseudo(E(m).lType)) ++m;
    bAltnFlown = m < n && AltnRow(E(m));
  }
  const EleFpln& E(int32_t i) const { return *p.L[i]; }
  // A row of the alternate route while the plan is flown to its destination.
  bool AltnUnpredicted(const EleFpln& e) const { return AltnRow(e) && !bAltnFlown; }
  // Gives -1 outside the list, where E has no guard, so neighbours such as i - 2 can be tested
  // without a range check first.
  int32_t Type(int32_t i) const { return i >= 0 && i < n && p.L[i] ? p.L[i]->lType : -1; }
  int32_t TransAlt(const EleFpln&) const { return p.lTransAlt; }
  // The predicted altitude of element i: on the active plan in the descent
  // and the approach, no higher than the aircraft, which flies under the
  // descent path until it comes down to it, as PLANNER predicts it (a climb
  // leg's, lLegWord 0, or any while the aircraft climbs: the path's).
  double Alt(int32_t i) const {
    // With the aircraft descending at 8000 ft, a path altitude of 10000 is shown as 8000 and one
    // of 6000 stays 6000.
    const double a = E(i).dPredAlt;
    const SModelAv* av = s.links.pModelAv;
    const bool active = s.links.pPlanner && &p == &s.links.pPlanner->PrimaryFPLN;
    if (i < 1 || !av || !active || (st.lPhase != PHASE_DESCENT && st.lPhase != PHASE_APPROACH)) return a;
    if (E(i).lLegWord == 0 || av->dVertSpd > kClimbingFtMin) return a;
    return std::min(a, av->dAltitude);
  }

  // The order of the tests decides: the temporary plan's yellow overrides all else, and the
  // alternate's colour overrides the white of the TO row. Element 2 is white as well after a hold
  // or an intercept at 1, since Walk gives an intercept no row.
  int32_t RowColour(int32_t i) const {
    if (lMode == kBuildTmpy) return MCDU_YELLOW;
    if (AltnRow(E(i))) return lAltn;
    if (i == 1) return MCDU_WHITE;
    if (i == 2 && (Type(1) == pt::kHold || Type(1) == pt::kIntercept)) return MCDU_WHITE;
    return lActive;
  }
  int32_t LabelColour(int32_t next) const {
    if (lMode == kBuildTmpy) return MCDU_YELLOW;
    return E(next).lTypeRte > 7 ? lAltn : lActive;
  }
  // The colour of the speed and altitude texts of an origin or destination.
  int32_t RouteColour(const EleFpln& e) const {
    if (lMode == kBuildTmpy) return MCDU_YELLOW;
    return e.lTypeRte < 9 ? lActive : lAltn;
  }
  double LegDist(const EleFpln& e) const {
    return e.lLegKind == kLegHF ? planner_overlay::CircuitLen(e) : e.dLegDist;
  }
  // A magnetic course brought into 0..360.
  double MagCourse(const EleFpln& e) const { return Fold360(e.dLegCrs - e.dMagVar); }
};

// col moves on past the text, so successive calls fill a row from left to right; a caller that
// wants to write over a text passes a copy of the column.
void Text(int32_t line, int32_t* col, int32_t colour, int32_t font, const char* text) {
  SetLigText(line, col, colour, font, text);
}

// snprintf(out, n, "<head>%*.0f<tail>", width, v) (with zero: "%0*.0f")
// without the library's printf, which the rows would call for every
// distance, speed and course of each refresh.
void NumberText(char* out, size_t n, const char* head, double v, int32_t width, bool zero, const char* tail) {
  size_t len = 0;
  auto put = [&](const char* t) {
    for (; *t; ++t, ++len)
      if (len + 1 < n) out[len] = *t;
  };
  put(head);
  char number[48];
  FixedText(number, sizeof number, v, width, 0, zero);
  put(number);
  put(tail);
  if (n > 0) out[std::min(len, n - 1)] = '\0';
}

void Time(int32_t line, int32_t* col, int32_t colour, int32_t font, double t, const char* mask) {
  char buf[kFieldMaskBytes];
  std::snprintf(buf, sizeof buf, "%s", mask);
  ValueContext ctx;
  FormatFieldValue(ctx, buf, 13, FIELD_VALUE, &t);
  Text(line, col, colour, font, buf);
}

// The walk: the element each row shows, -1 for a blank row. The list wraps
// once from its end; every step, the skips included, follows that rule.
std::array<int32_t, kRows> Walk(const Build& b) {
  std::array<int32_t, kRows> rows;
  rows.fill(-1);
  if (b.n <= 0) return rows;
  // Starts one before the first row, as step moves on before the index is used. With 7 elements
  // and lFirstLine 4 the rows show 4, 5, 6, 0 and 1.
  int32_t i = b.s.Rec.lFirstLine - 1;
  // A plan shorter than the page counts as wrapped from the start, so 3 elements leave blank rows
  // rather than appear twice.
  bool wrapped = b.n < kRows;
  auto step = [&]() {
    ++i;
    if (i < b.n) return true;
    if (wrapped) return false;
    i = 0;
    wrapped = true;
    return true;
  };
  for (int32_t k = 0; k < kRows; ++k) {
    if (!step()) break;
    bool ok = true;
    // Only 0 drops the pseudo waypoints here, while bPreds needs exactly 1; with another value
    // they keep their rows but show no predictions.
    if (b.p.lPredValid == 0)
      while (ok && IsPseudo(b.Type(i))) ok = step();
    if (ok && b.Type(i) == pt::kIntercept) ok = step();
    if (!ok || !b.p.L[i]) break;
    rows[k] = i;
  }
  return rows;
}

// Each line holds kColumns characters followed by kColumns attribute bytes; white blanks remain
// wherever no builder writes.
void ClearBuffer(McduState& s) {
  for (auto& line : s.Own.ListBuffer) {
    std::memset(line, ' ', kColumns);
    std::memset(line + kColumns, MCDU_WHITE, kColumns);
  }
}

void SetLabel(McduState& s, const char* text) {
  std::snprintf(s.Own.szText[kLabelText], sizeof s.Own.szText[kLabelText], "%s", text);
}

// The label above the top row lies outside the list buffer, so it goes into a text field. This has
// to follow Start, which empties the field; an element that matches no case leaves it empty.
void FirstRowLabel(const Build& b, int32_t i) {
  McduState& s = b.s;
  DataField& f = s.Own.Text[kLabelText];
  const EleFpln& e = b.E(i);
  if (IsLim(e)) {
    SetLabel(s, " (SPD)");
  } else if (IsTimeMarker(e)) {
    SetLabel(s, "(UTC)");
    f.lEntered = 1;
  } else if (e.lType == pt::kOrigin) {
    SetLabel(s, b.p.szSid[0]);
    f.lState = FIELD_VALUE;
  } else if (i >= 1 && b.Type(i - 1) >= 0 && (b.Type(i - 1) <= pt::kPseudo || IsStep(b.Type(i - 1)))) {
    // The airway stored with an element names the leg that leaves it, hence the previous element
    // here. szAirway may fill its array without a terminator, so the copy has one zero byte more.
    char name[sizeof e.szAirway + 1] = {};
    std::memcpy(name, b.E(i - 1).szAirway, sizeof b.E(i - 1).szAirway);
    SetLabel(s, name);
    f.lState = FIELD_VALUE;
  }
}

// Columns 0-7: the ident and its mark, large.
void IdentColumn(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  // The ident's first 7 characters, then (origin, destination, pseudo
  // waypoint, hold) blanks to column 8, or its mark and blanks.
  char ident[9] = {};
  std::memcpy(ident, e.szIdent, strnlen(e.szIdent, std::min<size_t>(7, sizeof e.szIdent)));
  char out[16];
  auto padded = [&] {
    const size_t n = std::strlen(ident);
    std::memcpy(out, ident, n);
    std::memset(out + n, ' ', 8 - n);
    out[8] = '\0';
  };
  if (e.lType == pt::kHold && b.lMode == kBuildNormal) {
    // On the TO hold the sixth character is replaced with the turn side the steerer holds; an
    // ident of fewer than six characters is left as it is.
    if (i == 1 && std::strlen(ident) >= 6) ident[5] = b.st.lHoldTurn == 2 ? 'R' : 'L';
    padded();
  } else if (e.lType == pt::kOrigin || e.lType == pt::kDest || IsPseudo(e.lType) || e.lType == pt::kHold) {
    padded();
  } else {
    char mark = ' ';
#ifndef FMGS_EDITION_A320
    if (e.lIdentMark == 1) mark = static_cast<char>(MCDU_GLYPH_LEFT);
    else if (e.lIdentMark == 2) mark = static_cast<char>(MCDU_GLYPH_RIGHT);
    else
#endif
    if (e.lFlyOver) mark = static_cast<char>(MCDU_GLYPH_OVERFLY);
    // At most 7 ident characters leave room for the mark in the eighth column: a five-letter ident
    // gives itself, the mark and two blanks.
    const size_t n = std::strlen(ident);
    std::memcpy(out, ident, n);
    out[n] = mark;
    out[n + 1] = '\0';
    const size_t len = std::strlen(out);
    if (len < 8) std::memset(out + len, ' ', 8 - len);
    out[8] = '\0';
  }
  int32_t col = 0;
  Text(2 * k, &col, b.RowColour(i), 2, out);
}

void HoldRow(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  const int32_t line = 2 * k;
  int32_t col = 8;
  char sp[16];
  Text(line, &col, MCDU_WHITE, 1, " SPD  ");
  // The first real element after the FROM offers the prompt as soon as it is a hold; the one after
  // it only while a hold is active.
  const bool prompt = b.bActivePage && (i == b.m || (i == b.m + 1 && b.st.lHoldActive == 1));
  if (prompt) {
    if (b.p.lPredValid == 1) {
      DispFplnSpd(sp, sizeof sp, "%3s", e);
      Text(line, &col, MCDU_WHITE, 1, sp);
    } else {
      Text(line, &col, MCDU_WHITE, 2, "---");
    }
    // Pairs with HoldAbove on the line above: IMM over EXIT while lHoldExit is 0, RESUME over HOLD
    // otherwise. Both words end in column 22, with the star in 23.
    char exit[16];
    std::snprintf(exit, sizeof exit, "  %s*", b.st.lHoldExit == 0 ? "EXIT" : "HOLD");
    Text(line, &col, MCDU_AMBER, 2, exit);
  } else if (b.bPreds) {
    DispFplnSpd(sp, sizeof sp, "%3s", e);
    Text(line, &col, b.lActive, 1, sp);
  } else {
    Text(line, &col, MCDU_WHITE, 2, "---");
  }
  if (k >= kRows - 1) return;
  // The label under the hold: its inbound course or leg name, and its time.
  char lab[32];
  // Only the TO hold outside the temporary plan takes the steerer's inbound course; other holds
  // show the leg name. Each form is 15 characters long from column 1, so it ends where the time
  // starts at 16.
  if (i == 1 && b.lMode == kBuildNormal) {
    if (!TrueCourses(b.st))
      std::snprintf(lab, sizeof lab, "C%03.0f%c          ", Fold360(b.st.dHoldInbound - b.st.dMagVar), kDeg);
    else
      std::snprintf(lab, sizeof lab, "C%03.0f%cT         ", Fold360(b.st.dHoldInbound), kDeg);
  } else {
    char name[sizeof e.szAirway + 1] = {};
    std::memcpy(name, e.szAirway, sizeof e.szAirway);
    std::snprintf(lab, sizeof lab, "%-6s%9s", name, "");
  }
  col = 1;
  Text(line + 1, &col, MCDU_WHITE, 1, lab);
  col = 16;
  // A hold keeps its own time in dTimeCstr, so the field is not a time constraint here.
  std::snprintf(lab, sizeof lab, "%3.0f  ", e.dTimeCstr);
  Text(line + 1, &col, b.RowColour(i), 1, lab);
}

// The speed text of an origin or destination: "  250/ " or "     / ".
void AirportSpeed(const Build& b, const EleFpln& e, char* out, size_t n, bool always) {
  // Both forms are 7 characters, so after a four-column time from column 8 the altitude starts at
  // 19 either way and ends at 23.
  if (always || b.lLoad < 4) DispFplnSpd(out, n, "  %3s/ ", e);
  else std::snprintf(out, n, "     / ");
}

bool TakeOffTimeSet(const FPLN& p) { return p.dTakeOffTime >= 0.0 || p.dRtaTime >= 0.0; }

// Airports get their whole row here. A waypoint gets its time and, without predictions, its speed
// constraint; SpdAltColumn then writes over the columns from 13 in the second pass, so that pass
// has to come later.
void FirstRowA(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  const int32_t line = 2 * k, colour = b.RowColour(i);
  const bool airport = e.lType == pt::kOrigin || e.lType == pt::kDest;
  int32_t col = 8;
  char buf[32];
  if (!b.bPreds) {
    if (b.p.dTakeOffTime < 0.0 || b.p.dRtaTime < 0.0 || e.lTypeRte > 8)
      Text(line, &col, MCDU_WHITE, 2, "----");
    else
      Time(line, &col, MCDU_MAGENTA, 2, e.dPredTime, "####");
    if (e.dSpdCstr <= 0.0) {
      Text(line, &col, MCDU_WHITE, 2, b.lLoad < 4 ? "  ---" : "     ");
    } else {
      std::snprintf(buf, sizeof buf, "  %3.0f", e.dSpdCstr);
      Text(line, &col, MCDU_MAGENTA, 2, buf);
    }
    if (airport) {
      const int32_t c = b.RouteColour(e);
      Text(line, &col, c, 2, "/ ");
      DispFplnAlt(line, &col, c, 2, e.dPredAlt, b.TransAlt(e));
    }
    return;
  }
  if (e.lType == pt::kDest) {
    Time(line, &col, colour, 1, e.dPredTime, "####");
    AirportSpeed(b, e, buf, sizeof buf, false);
    const int32_t c = b.RouteColour(e);
    Text(line, &col, c, 1, buf);
    DispFplnAlt(line, &col, c, 1, e.dPredAlt, b.TransAlt(e));
  } else if (e.lType == pt::kOrigin) {
    const bool set = TakeOffTimeSet(b.p) && e.lTypeRte < 9;
    Time(line, &col, set ? MCDU_MAGENTA : colour, 2, e.dPredTime, "####");
    AirportSpeed(b, e, buf, sizeof buf, false);
    const int32_t c = b.RouteColour(e);
    Text(line, &col, c, 2, buf);
    DispFplnAlt(line, &col, c, 2, e.dPredAlt, b.TransAlt(e));
  } else {
    Time(line, &col, colour, 2, e.dPredTime, "####");
  }
}

bool MachEnd(const Build& b, const EleFpln& e) {
  return e.lId == b.p.MachSeg.lMachSegStartId || e.lId == b.p.MachSeg.lMachSegEndId;
}

void OtherRowA(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  const int32_t line = 2 * k, colour = b.RowColour(i);
  int32_t col = 8;
  char buf[32];
  if (b.bPreds && !b.AltnUnpredicted(e)) {
    if (e.dTimeCstr >= 0.0) {
      // The star takes column 7, the last of the ident's eight, and writing it brings col back to
      // 8, so the time lines up with rows that have no star.
      --col;
      Text(line, &col, e.lTimeCstrMet == 1 ? MCDU_MAGENTA : MCDU_AMBER, 2, "*");
    }
    if (e.lType == pt::kOrigin && TakeOffTimeSet(b.p))
      Time(line, &col, MCDU_MAGENTA, 2, e.dPredTime, "####");
    else
      Time(line, &col, colour, 1, e.dPredTime, "####");
    if (e.lType == pt::kDest) {
      AirportSpeed(b, e, buf, sizeof buf, true);
      const int32_t c = b.RouteColour(e);
      Text(line, &col, c, 1, buf);
      DispFplnAlt(line, &col, c, 1, e.dPredAlt, b.TransAlt(e));
    } else if (e.lType == pt::kOrigin) {
      AirportSpeed(b, e, buf, sizeof buf, false);
      const int32_t c = b.RouteColour(e);
      Text(line, &col, c, 2, buf);
      DispFplnAlt(line, &col, c, 2, e.dPredAlt, b.TransAlt(e));
    }
    return;
  }
  if (e.dTimeCstr < 0.0) {
    Text(line, &col, MCDU_WHITE, 2, "----  ");
  } else {
    --col;
    if (e.lTimeCstrKind == 2) Text(line, &col, MCDU_MAGENTA, 2, "-");
    else if (e.lTimeCstrKind == 3) Text(line, &col, MCDU_AMBER, 2, "+");
    else ++col;
    Time(line, &col, MCDU_MAGENTA, 2, e.dTimeCstr, "####  ");
  }
  // The dashes go down first with a copy of the column, then a speed is written over them from the
  // same place. Going on from spdCol keeps the slash in column 17 whether or not there is a speed.
  int32_t spdCol = col;
  Text(line, &spdCol, MCDU_WHITE, 2, "---");
  if (e.lInMachSeg) {
    std::snprintf(buf, sizeof buf, ".%2.0f", b.p.MachSeg.dCstMach * 100.0);
    Text(line, &col, MCDU_MAGENTA, MachEnd(b, e) ? 2 : 1, buf);
  } else if (e.dSpdCstr > 0.0) {
    std::snprintf(buf, sizeof buf, "%3.0f", e.dSpdCstr);
    Text(line, &col, MCDU_MAGENTA, e.lSpdCstrLarge == 1 ? 2 : 1, buf);
  }
  col = spdCol;
  const int32_t c = b.RouteColour(e);
  if (e.lType == pt::kDest) {
    Text(line, &col, c, 1, "/ ");
    DispFplnAlt(line, &col, c, e.lAltCstrLarge == 1 ? 2 : 1, e.dPredAlt, b.TransAlt(e));
  } else if (e.lType == pt::kOrigin) {
    Text(line, &col, c, 2, "/ ");
    DispFplnAlt(line, &col, c, 2, e.dPredAlt, b.TransAlt(e));
  }
}

// The SPD/ALT column of waypoints and pseudo waypoints, from column 13.
void SpdAltColumn(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  const int32_t line = 2 * k;
  int32_t col = 13;
  char buf[32];
  if (!b.bPreds || b.AltnUnpredicted(e)) {
    if (e.dSpdCstr <= 0.0 || (IsPseudo(e.lType) && b.st.lSpdMode == kSpdModeSelected)) {
      if (e.lInMachSeg == 0) {
        Text(line, &col, MCDU_WHITE, 2, i == 0 && b.lLoad > 3 ? "    " : " ---");
      } else {
        std::snprintf(buf, sizeof buf, " .%2.0f", b.p.MachSeg.dCstMach * 100.0);
        Text(line, &col, MCDU_MAGENTA, MachEnd(b, e) ? 2 : 1, buf);
      }
    } else {
      std::snprintf(buf, sizeof buf, " %3.0f", e.dSpdCstr);
      Text(line, &col, MCDU_MAGENTA, e.lSpdCstrLarge == 1 ? 2 : 1, buf);
    }
    if (e.lTypeCAlt == 0) {
      Text(line, &col, MCDU_WHITE, 2, "/ -----");
      return;
    }
    Text(line, &col, MCDU_MAGENTA, 1, "/");
    if (e.lTypeCAlt == 7) {
      Text(line, &col, MCDU_MAGENTA, 1, "WINDOW");
      return;
    }
    const int32_t font = e.lAltCstrLarge == 1 ? 2 : 1;
    // The sign takes column 18 and the altitude the five after it: 4000 below the transition
    // altitude with type 1 reads "/+ 4000". A type with no sign writes a blank to keep the width.
    const char* sign = (e.lTypeCAlt == 1 || e.lTypeCAlt == 4) ? "+" : (e.lTypeCAlt == 2 || e.lTypeCAlt == 5) ? "-" : " ";
    Text(line, &col, MCDU_MAGENTA, font, sign);
    DispFplnAlt(line, &col, MCDU_MAGENTA, font, e.lAltCstr1, b.TransAlt(e));
    return;
  }
  // With predictions: the speed mark, the speed, the altitude mark, the altitude.
  const bool segStart = e.lId == b.p.MachSeg.lMachSegStartId;
  // Past its start the Mach segment counts as a speed constraint in itself, so the star shows even
  // where dSpdCstr is empty.
  if (!e.lInMachSeg || segStart) {
    if (e.dSpdCstr <= 0.0) {
      Text(line, &col, MCDU_WHITE, 2, " ");
    } else {
      // For a pseudo waypoint the limit is compared directly: 250 predicted against 250 is met,
      // 251 is not. Other elements carry the result in lSpdCstrMet.
      const bool met = IsPseudo(e.lType) ? e.dPredSpd <= e.dSpdCstr : e.lSpdCstrMet == 1;
      Text(line, &col, met ? MCDU_MAGENTA : MCDU_AMBER, 2, "*");
    }
  } else {
    Text(line, &col, e.lSpdCstrMet == 1 ? MCDU_MAGENTA : MCDU_AMBER, 2, "*");
  }
  const int32_t colour = i == 1 ? MCDU_WHITE : b.lActive;
  const int32_t font = i == 0 ? 2 : 1;
  const EleFpln* prev = i >= 1 ? &b.E(i - 1) : nullptr;
  const bool prevHold = prev && prev->lType == pt::kHold;
  // The values are compared in the unit shown, and a change between speed and Mach never counts as
  // the same, so a ditto cannot stand for a figure in the other unit.
  const bool sameSpd = prev && prev->lSpdIsMach == e.lSpdIsMach &&
                       (e.lSpdIsMach ? prev->dPredMach == e.dPredMach : prev->dPredSpd == e.dPredSpd);
  if (prevHold || (i == 0 && b.lLoad > 3)) {
    Text(line, &col, colour, font, "   /");
  } else if (k > 0 && i > 1 && e.lType < pt::kPseudo && b.Type(i - 2) != pt::kHold && e.dSpdCstr <= 0.0 &&
             e.lInMachSeg == 0 && sameSpd) {
    // The ditto needs a speed right above it: it is not used on the page's top row, nor two
    // elements after a hold, because the element after a hold shows a blank speed. An element with
    // its own speed constraint is not dittoed either.
    Text(line, &col, colour, 2, " \" /");
  } else {
    DispFplnSpd(buf, sizeof buf, "%3s/", e);
    Text(line, &col, colour, font, buf);
  }
  if (e.lTypeCAlt == 0) Text(line, &col, colour, font, " ");
  else Text(line, &col, e.lAltCstrMet == 1 ? MCDU_MAGENTA : MCDU_AMBER, 1, "*");
  // Both sides go through Alt, so altitudes compare as they are shown: path altitudes of 10000 and
  // 9000 with the aircraft descending at 8000 both read 8000 and give a ditto.
  if (k > 0 && i >= 2 && e.lType <= pt::kHold && !prevHold && b.Alt(i - 1) == b.Alt(i) && e.lTypeCAlt == 0)
    Text(line, &col, colour, 2, "  \"  ");
  else
    DispFplnAlt(line, &col, colour, font, b.Alt(i), b.TransAlt(e));
}

void SpecialRow(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  const char* text = nullptr;
  for (const SpecialText& t : kSpecialRows)
    if (t.lType == e.lType) text = t.szText;
  if (!text) return;  // no such marker
  int32_t col = 0;
  Text(2 * k, &col, MCDU_WHITE, 2, text);
  if (k >= kRows - 1) return;
  // LabelRow is not called for a special row, so the label below it is written here.
  const int32_t line = 2 * k + 1;
  if (i + 1 < b.n && IsStep(b.Type(i + 1))) {
    col = 0;
    Text(line, &col, b.lActive, 2, StepLabel(b.Type(i + 1)));
  } else if (i + 1 < b.n && b.Type(i + 1) == pt::kPseudo && b.p.lPredValid == 1) {
    const EleFpln& next = b.E(i + 1);
    if (IsLim(next)) {
      col = 1;
      Text(line, &col, b.lActive, 1, "(SPD)   ");
    } else if (IsTimeMarker(next)) {
      col = 0;
      Text(line, &col, b.lActive, 2, "(UTC)    ");
    }
  } else if (i == b.n - 1 && b.Type(0) == pt::kOrigin) {
    // The list wraps from its last element to the origin, so the label between them is the one
    // FirstRowLabel gives the origin at the top of a page.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%-6s ", b.p.szSid[0]);
    col = 1;
    Text(line, &col, MCDU_WHITE, 1, buf);
  }
}

// The leading text of a label row: "(SPD)", "(UTC)" or the leg's name.
void LeadingText(const Build& b, int32_t line, int32_t i, int32_t colour) {
  // The caller guarantees an element i + 1, and that lower element picks the text. Each form ends
  // in column 7 so that what follows can start at 8: those of 8 characters start at column 0,
  // those of 7 at column 1.
  const EleFpln& c = b.E(i);
  const EleFpln& n = b.E(i + 1);
  int32_t col = 1;
  if (IsStep(n.lType)) {
    col = 0;
    Text(line, &col, colour, 2, StepLabel(n.lType));
  } else if (IsLim(n) && b.p.lPredValid == 1) {
    Text(line, &col, colour, 1, "(SPD)  ");
  } else if (n.lType == pt::kPseudo) {
    if (IsTimeMarker(n) && b.p.lPredValid == 1) {
      col = 0;
      Text(line, &col, colour, 2, "(UTC)   ");
    } else {
      Text(line, &col, colour, 1, "       ");
    }
  } else {
    char name[sizeof c.szAirway + 1] = {};
    std::memcpy(name, c.szAirway, sizeof c.szAirway);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%-6.6s ", name);
    Text(line, &col, MCDU_WHITE, 1, buf);
  }
}

void HoldAbove(const Build& b, int32_t line, bool prompt) {
  int32_t col = 1;
  Text(line, &col, MCDU_WHITE, 1, "       HOLD ");
  if (!prompt) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "   %s", b.st.lHoldExit != 0 ? " RESUME" : "    IMM");
  Text(line, &col, MCDU_AMBER, 1, buf);
}

void Bearing(char* out, size_t n, const char* kind, double deg, bool trueRef) {
  // The blank stands in for the T so that both forms are 8 characters: 5 degrees gives BRG005, the
  // degree sign and one of the two.
  const char tail[] = {kDeg, trueRef ? 'T' : ' ', '\0'};
  NumberText(out, n, kind, deg, 3, true, tail);
}

void LabelRow(const Build& b, int32_t k, int32_t i) {
  // Nothing is written below the last row, below the last element or above a special row, and the
  // cleared line stays blank. The test also makes i + 1 a valid index for the rest of the routine.
  if (k >= kRows - 1 || i >= b.n - 1 || IsSpecial(b.Type(i + 1))) return;
  const int32_t line = 2 * k + 1;
  const EleFpln& c = b.E(i);
  const EleFpln& n = b.E(i + 1);
  const int32_t lc = b.LabelColour(i + 1);
  const bool trueRef = TrueCourses(b.st);
  char buf[32];
  int32_t col;
  if (i == 0) {
    if (n.lType == pt::kHold) {
      HoldAbove(b, line, b.bActivePage);
      return;
    }
    if (b.lMode == kBuildTmpy) {
      char name[sizeof c.szAirway + 1] = {};
      std::memcpy(name, c.szAirway, sizeof c.szAirway);
      if constexpr (!kTrueCourses) {
        // The A320 form: two blanks before the bearing, the distance in whole NM
        // (truncated).
        std::snprintf(buf, sizeof buf, "%-6.6s  BRG%03.0f%c", name, b.MagCourse(c), kDeg);
        col = 1;
        Text(line, &col, MCDU_WHITE, 1, buf);
        std::snprintf(buf, sizeof buf, "%3dNM",
                      static_cast<int32_t>(std::clamp(b.LegDist(c), -99.0, 99999.0)));
        Text(line, &col, MCDU_YELLOW, 1, buf);
        return;
      }
      char brg[16];
      Bearing(brg, sizeof brg, "BRG", trueRef ? Fold360(c.dLegCrs) : b.MagCourse(c), trueRef);
      std::snprintf(buf, sizeof buf, "%-6.6s %s", name, brg);
      col = 1;
      Text(line, &col, MCDU_WHITE, 1, buf);
      std::snprintf(buf, sizeof buf, "%3.0fNM ", b.LegDist(c));
      Text(line, &col, MCDU_YELLOW, 1, buf);
      return;
    }
    LeadingText(b, line, i, lc);
    col = 8;
    // With lSecLinked other than 1 the secondary plan's first label uses the leg's own course and
    // distance. Otherwise it shows the steerer's guidance course and the distance from
    // FirstLegDistance.
    const bool secUnlinked = b.s.Rec.lCurFpln == kFplnSecondary && b.s.links.pPlanner &&
                             b.s.links.pPlanner->lSecLinked != 1;
    if (b.st.lGuidMode == kGuidRadialOut && b.s.links.pPlanner) {
      const double r = b.s.links.pPlanner->Fields.Pages.DirToEntered[0].RadialOut.dDeg;
      std::snprintf(buf, sizeof buf, "BRG%03.0f%c        ", r, kDeg);
      Text(line, &col, MCDU_WHITE, 1, buf);
      return;
    }
    double dist = b.dFirstDist;
    if (secUnlinked) {
      Bearing(buf, sizeof buf, "BRG", trueRef ? Fold360(c.dLegCrs) : b.MagCourse(c), trueRef);
      dist = c.dLegDist;
    } else {
      // The variation is taken off for a magnetic course: 10 with a variation of 15 gives -5,
      // folded to 355.
      Bearing(buf, sizeof buf, "BRG", trueRef ? Fold360(b.st.dGuidCourse) : Fold360(b.st.dGuidCourse - b.st.dMagVar),
              trueRef);
    }
    Text(line, &col, MCDU_WHITE, 1, buf);
    NumberText(buf, sizeof buf, "", dist, 3, false, "NM   ");
    Text(line, &col, b.lMode == kBuildTmpy ? MCDU_YELLOW : MCDU_WHITE, 1, buf);
    return;
  }
  if (n.lType == pt::kHold) {
    const bool prompt = b.bActivePage && b.st.lHoldActive == 1 && (i == b.m || i == b.m + 1);
    HoldAbove(b, line, prompt);
    return;
  }
  LeadingText(b, line, i, lc);
  col = 8;
  // The track shows only under the TO element's row.
  if (line == 3) {
    Bearing(buf, sizeof buf, "TRK", trueRef ? Fold360(c.dLegCrs) : b.MagCourse(c), trueRef);
    Text(line, &col, lc, 1, buf);
  } else {
    Text(line, &col, lc, 1, "        ");
  }
  if (c.lLegKind == kLegFM) {
    Text(line, &col, lc, 1, "        ");
    return;
  }
  NumberText(buf, sizeof buf, "", b.LegDist(c), 3, false, line == 1 ? "NM   " : "     ");
  Text(line, &col, lc, 1, buf);
}

void PathAngle(const Build& b, int32_t k, int32_t i) {
  const EleFpln& e = b.E(i);
  if (k == 0 || e.lAngleValid != 1) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4.1f%c", e.dPathAngle, kDeg);
  int32_t col = 19;
  Text(2 * k - 1, &col, MCDU_WHITE, 1, buf);
}

// The distance the first label shows.
double FirstLegDistance(const Build& b) {
  const McduState& s = b.s;
  // For a pseudo waypoint as TO the distance is worked out from the aircraft's position, provided
  // the model and the function are linked. Type gives -1 in a plan of one element, so E(1) is read
  // only when it exists.
  if (IsPseudo(b.Type(1)) && s.links.pCompute && s.links.pModelAv && s.links.pCompute->CalcDistance)
    return s.links.pCompute->CalcDistance(s.links.pModelAv->dLatitude, s.links.pModelAv->dLongitude, b.E(1).dLat,
                                          b.E(1).dLong);
  if (b.n > 0 && b.E(0).lLegKind == kLegHF) return b.LegDist(b.E(0));
  return b.st.dDistToGo;
}

// Has to run before Rows and Walk, which start from lFirstLine and write over the cleared lines. A
// plan that has shrunk to 12 elements with lFirstLine at 15 goes back to the top.
void Start(McduState& s, const FPLN& p, int32_t lCount = -1) {
  if (s.Rec.lFirstLine >= ListCount(p, lCount) || s.Rec.lFirstLine < 0) s.Rec.lFirstLine = 0;
  SetLabel(s, "");
  ClearBuffer(s);
}

// One element row with what goes around it, shared by both layouts.
template <class Body>
void Rows(Build& b, Body body) {
  b.dFirstDist = FirstLegDistance(b);
  const auto rows = Walk(b);
  for (int32_t k = 0; k < kRows; ++k) {
    const int32_t i = rows[k];
    if (i < 0) continue;
    if (k == 0) FirstRowLabel(b, i);
    const int32_t type = b.E(i).lType;
    if (b.E(i).lTypeRte > kMaxRoutePart)
      Fmgs00DebugBreak(b.s.lMcduModule, "InitLigPagA with pEleCou.pW->lTypeRte=%d", b.E(i).lTypeRte);
    // Special rows and holds draw their row and the label under it themselves, so body receives
    // neither.
    if (IsSpecial(type)) {
      SpecialRow(b, k, i);
      continue;
    }
    IdentColumn(b, k, i);
    if (type == pt::kHold) {
      HoldRow(b, k, i);
      continue;
    }
    body(k, i);
    LabelRow(b, k, i);
    PathAngle(b, k, i);
  }
}

}  // namespace

void DispFplnAlt(int32_t lLine, int32_t* plCol, int32_t lColour, int32_t lFont, double dAlt, int32_t lTransAlt) {
  // Bounded so that the conversions to integers stay in range. Adding 50 rounds a flight level to
  // the nearest hundred feet, 24960 to FL250. An altitude equal to the transition altitude is
  // still in feet, as are all when that is 0 or less: 4996 reads 5000.
  const double a = std::clamp(dAlt, -1.0e8, 1.0e8);
  char buf[16];
  if (lTransAlt > 0 && lTransAlt < a) {
    buf[0] = 'F';
    buf[1] = 'L';
    IntText(buf + 2, sizeof buf - 2, static_cast<int32_t>(a + 50.0) / 100, 3, true);
  } else {
    IntText(buf, sizeof buf, static_cast<int32_t>(std::lround(a / 10.0)) * 10, 5);
  }
  SetLigText(lLine, plCol, lColour, lFont, buf);
}

void DispFplnSpd(char* szOut, size_t nOut, const char* szFormat, const EleFpln& e) {
  char v[16];
  if (e.lSpdIsMach == 1) {
    v[0] = '.';
    // Rounded to two digits and held at 99: Mach 0.784 gives .78, and 0.998 gives .99 rather than
    // a third digit.
    IntText(v + 1, sizeof v - 1, static_cast<int32_t>(std::clamp(e.dPredMach * 100.0 + 0.5, 0.0, 99.0)), 2);
  } else {
    FixedText(v, sizeof v, std::clamp(e.dPredSpd, -999.0, 9999.0), 3, 0);
  }
  std::snprintf(szOut, nOut, szFormat, v);
}

// The first pass draws airports in full and the times of the rest; the second finishes the
// waypoints. Walk changes nothing in the plan or the state, so both passes see the same rows.
void BuildFplnRowsA(McduState& s, const FPLN& p, int32_t lMode, int32_t lCount) {
  Start(s, p, lCount);
  Build b(s, p, lMode, lCount);
  Rows(b, [&](int32_t k, int32_t i) {
    if (i == 0) FirstRowA(b, k, i);
    else OtherRowA(b, k, i);
  });
  // The SPD/ALT pass over the waypoints.
  const auto rows = Walk(b);
  for (int32_t k = 0; k < kRows; ++k) {
    const int32_t i = rows[k];
    if (i < 0) continue;
    const int32_t t = b.E(i).lType;
    if (b.E(i).lTypeRte > kMaxRoutePart)
      Fmgs00DebugBreak(b.s.lMcduModule, "ReadWptFields with pEleCou.pW->lTypeRte=%d", b.E(i).lTypeRte);
    // Waypoints, airports and navaids (the types below the origin's) and
    // the pseudo waypoints.
    if ((t >= 1 && t < pt::kOrigin) || IsPseudo(t)) SpdAltColumn(b, k, i);
  }
}

void BuildFplnRowsB(McduState& s, const FPLN& p, int32_t lMode) {
  Start(s, p);
  Build b(s, p, lMode);
  const bool lb = s.pHost && s.pHost->lUnitLb != 0;
  Rows(b, [&](int32_t k, int32_t i) {
    const EleFpln& e = b.E(i);
    const int32_t line = 2 * k;
    int32_t col = 8;
    char buf[32];
    if (!b.bPreds || b.AltnUnpredicted(e)) {
      char dashes[24];
      std::snprintf(dashes, sizeof dashes, " --.-   ---%c/---", kDeg);
      Text(line, &col, MCDU_WHITE, 2, dashes);
      return;
    }
    const EleFpln* prev = i >= 1 ? &b.E(i - 1) : nullptr;
    // A ditto points at the row above on the page, so the top row has none, nor has a row under a
    // discontinuity or an end marker.
    const bool dittoRow = k > 0 && i >= 2 && e.lType <= pt::kHold && prev && prev->lType <= pt::kPseudo;
    const double f = lb ? kLbPerTonne : 1.0;
    const int32_t font = i == 0 ? 2 : 1;
    // The figures are compared as tenths of the unit shown. 12.34 and 12.31 tonnes both read 12.3
    // and give a ditto, but in pounds they read 27.2 and 27.1 and do not.
    if (dittoRow && static_cast<int64_t>(e.dEfob * 10.0 * f + 0.5) == static_cast<int64_t>(prev->dEfob * 10.0 * f + 0.5)) {
      Text(line, &col, b.RowColour(i), 2, "   \"    ");
    } else {
      std::snprintf(buf, sizeof buf, " %4.1f   ", std::clamp(e.dEfob * f, -999.0, 9999.0));
      Text(line, &col, b.RowColour(i), font, buf);
    }
    const int32_t wc = i == 1 ? MCDU_WHITE : b.lActive;
    if (kTripWindColumn && p.lTripWindMode == 1) {
      // One trip wind holds for the whole plan, so it is printed on the page's top row and on the
      // FROM, and other rows get dittos. A stored -25 reads HEAD/025.
      if (k > 0 && i > 0) {
        Text(line, &col, wc, 2, " \"  / \" ");
      } else {
        std::snprintf(buf, sizeof buf, "%4s/%03d", p.dTripWind < 0.0 ? "HEAD" : "TAIL",
                      static_cast<int32_t>(std::min(std::fabs(p.dTripWind), 999.0)));
        Text(line, &col, wc, font, buf);
      }
    } else if (e.lWindDir < 0) {
      std::snprintf(buf, sizeof buf, "---%c/---", kDeg);
      Text(line, &col, MCDU_WHITE, 2, buf);
    } else {
      // Direction and speed are dittoed apart from each other: 270/040 under 270/055 shows a ditto
      // and then 040.
      const bool dittoWind = k > 0 && i >= 2 && e.lType <= pt::kHold && prev && prev->lType <= pt::kPseudo;
      if (dittoWind && prev->lWindDir == e.lWindDir) {
        std::snprintf(buf, sizeof buf, " \" %c/", kDeg);
        Text(line, &col, wc, 2, buf);
      } else {
        std::snprintf(buf, sizeof buf, "%03d%c/", std::clamp(e.lWindDir, 0, 999), kDeg);
        Text(line, &col, wc, font, buf);
      }
      if (dittoWind && prev->lWindSpd == e.lWindSpd) {
        Text(line, &col, wc, 2, " \" ");
      } else {
        std::snprintf(buf, sizeof buf, "%03d", std::clamp(e.lWindSpd, 0, 999));
        Text(line, &col, wc, font, buf);
      }
    }
  });
}

// The keys count every element but intercepts: while predictions are
// pending PLANNER has taken the pseudo waypoints out, so the rows agree.
int32_t ElementUnderRow(const FPLN& p, int32_t lFirstLine, int32_t r, int32_t lCount) {
  const int32_t n = ListCount(p, lCount);
  if (n <= 0) return -1;
  // The fallback to 0 and the refusal to wrap a plan shorter than the page match Start and Walk,
  // so a key finds the element its row shows. With 7 elements, a page from 5 and r at 3, index 8
  // becomes 1.
  const int32_t first = lFirstLine >= 0 && lFirstLine < n ? lFirstLine : 0;
  int32_t i = first + r;
  if (i >= n) {
    if (n < kRows) return -1;
    i -= n;
  }
  // An intercept between the first row and the key's element is not shown.
  for (int32_t j = first, steps = 0; steps <= r && steps < n; ++steps) {
    // An intercept takes no row in Walk, so the key's element lies one further on: with one at
    // index 1 and the page at 0, an r of 1 gives element 2.
    if (p.L[j] && p.L[j]->lType == pt::kIntercept) {
      ++i;
      break;
    }
    if (j == i) break;
    if (++j >= n) {
      if (n < kRows) break;
      j = 0;
    }
  }
  // The shift can run past the end once more: 7 elements, a page from 4, an r of 2 and an
  // intercept at 5 give 7, which becomes 0.
  if (i >= n) {
    if (n < kRows) return -1;
    i -= n;
  }
  return i >= 0 && i < n && p.L[i] ? i : -1;
}

}  // namespace mcdu
