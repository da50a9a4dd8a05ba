// One element of a plan on the ND: its symbol item with ident and
// annotation lines, its route point, the runway marker of an airport, the
// hold drawings and symbols, and the engine-out SID of PLAN.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw.h"
#include "edition.h"
#include "fmgs/fmgsrun.h"

namespace nd {

using namespace draw;

namespace {

constexpr double kHoldDrawRange = 160.0;  // NM: from this range on a hold is a symbol only
constexpr int32_t kApprVor = 3, kApprNdb = 5;
constexpr int32_t kAffConstraints = 5;   // map option that shows the constraints
constexpr int32_t kHoldTurnRight = 2;
constexpr int32_t kCstrWindow = 7;
constexpr int32_t kLatModeHold1 = 3, kLatModeHold2 = 4;
constexpr double kRwyPxPerMetreArc = 0.1625269978, kRwyPxPerMetre = 0.1630669546;  // 301 or 302 / 1852

constexpr bool kA320 = nd_traits::kA320;
constexpr int32_t kAffNdbs = 2, kAffVors = 3;  // map options that highlight plan navaids (A320)

enum class PlanKind { kPrimary, kSecondary, kTmpy };

// A320: the TRANS ALT an altitude constraint is compared with, by the
// element's route part: PERF TAKE OFF's for the departure parts, PERF
// APPR's for the arrival parts. The plan holds no separate values for the
// alternate route: its parts use the same two.
int32_t TransAltOf(Nd& n, const FPLN& p, const EleFpln& e, int32_t i) {
  switch (e.lTypeRte) {
    case 0: case 1: case 2: case 8: case 9: case 10: case 11: case 17: return p.lTransAlt;
    case 3: case 4: case 5: case 6: case 7: case 12: case 13: case 14: case 15: case 16: return p.lApprTransAlt;
    default:
      // A part outside the table is counted and reported, then treated as a departure part, so the
      // caller still gets an altitude to compare with.
      ++n.lOutsideWrites;
      Fmgs00DebugBreak(fmgs::kModNd, "ReadWptFields with pFP->L[%d].pW->lTypeRte=%d", i, e.lTypeRte);
      return p.lTransAlt;
  }
}

// A320: the navaid symbol of a plan element by its type (4 VOR, 5 and 6
// VOR/DME and VORTAC, 7 DME, 8 TACAN, 9 NDB).
int32_t PlanNavaidSymbol(int32_t type) {
  switch (type) {
    case pt::kVor: return NDS_VOR;
    case pt::kVorDme: case pt::kVorTac: return NDS_VORDME;
    case pt::kDme: return NDS_DME;
    case pt::kTacan: return NDS_TACAN;
    case pt::kNdb: return NDS_NDB;
    default: return NDS_WAYPOINT;
  }
}

// The plan is known by its address, so p must be the planner's own member: a copy of the secondary
// or temporary plan would be taken for the primary one.
PlanKind KindOf(const Nd& n, const FPLN& p) {
  const SPlanner& pl = *n.links.pPlanner;
  if (&p == &pl.SecondaryFPLN) return PlanKind::kSecondary;
  if (&p == &pl.TmpyFPLN) return PlanKind::kTmpy;
  return PlanKind::kPrimary;
}

// The element's ident is the literal s: s's characters and the zero byte
// after them, compared as bytes (no library call; s is shorter than the field).
template <size_t N>
bool IdentIs(const EleFpln& e, const char (&s)[N]) {
  static_assert(N <= sizeof e.szIdent, "the literal fits the ident's field");
  return std::memcmp(e.szIdent, s, N) == 0;
}

// A hold element's turn word (1 left, 2 right), kept where lAltCstr1 is.
int32_t HoldTurn(const EleFpln& h) { return h.lAltCstr1; }

// PLAN takes no heading off, so courses go on the map as they are; elsewhere they are drawn
// relative to the aircraft's heading: course 100 at heading 80 is drawn at 20.
double HeadingOff(const Nd& n) { return IsPlan(n) ? 0.0 : n.links.pModelAv->dHeading; }

// A hold or course-reversal symbol in the next item.
void TurnSymbol(Nd& n, bool right, NdPoint at, double angle) {
  DrawState& ds = n.st.draw;
  // The step comes before the write because the current item holds the element's own symbol. The
  // caller steps once more afterwards: with the element in item 7 the turn symbol goes in 8 and
  // the next element in 9. It is called while bOnScale holds, since otherwise the caller would not
  // step past it.
  ++ds.iNbBal;
  NdSymbol& s = Item(n, ds.iNbBal);
  s.lSymbol = right ? kSymHoldRight : kSymHoldLeft;
  s.x = at.x;
  s.y = at.y;
  s.fAngle = static_cast<float>(angle);
  s.lCstrColour = 0;
  EmptyTexts(s, 0);
}

// The altitude constraint lines and the speed line from annotation `line`
// on; answers the next free line.
int32_t CstrLines(NdSymbol& s, const EleFpln& e, int32_t transAlt, int32_t line) {
  // put counts a line even when the texts are full and nothing is written, so the answer can
  // exceed kSymbolTexts; callers clamp it before they pass it to EmptyTexts.
  auto put = [&](auto... args) {
    if (line < nd_traits::kSymbolTexts) {
      SetText(s.Text[line], args...);
      s.Text[line].cByte = NDC_219;
    }
    ++line;
  };
  // Above transAlt a limit is a flight level, cut to hundreds; at or below it, the value is
  // rounded to the nearest ten. With transAlt 5000, 24000 gives FL240 and 4996 gives 5000, from
  // (4996 + 5) / 10 * 10.
  if (e.lTypeCAlt != 0) {
    const char sign = CstrSignChar(e.lTypeCAlt);
    if (e.lAltCstr1 > transAlt)
      put("%cFL%d", sign, e.lAltCstr1 / 100);
    else
      put("%c%d", sign, (e.lAltCstr1 + 5) / 10 * 10);
    if (e.lTypeCAlt == kCstrWindow) {
      if (e.lAltCstr2 > transAlt)
        put("FL%d", e.lAltCstr2 / 100);
      else
        put("%d", (e.lAltCstr2 + 5) / 10 * 10);
    }
  }
  if (e.dSpdCstr > 0.0) put("%3.0fKT", e.dSpdCstr);
  return line;
}

// The hold is drawn from the steerer's entry, leg length, turn and inbound course, not from the
// plan. NdHoldMark fills kind, place, sizes and turn side but neither angle, so both are set here.
void HoldFlown(Nd& n, NdPoint at, double radiusNm) {
  const SSteerer& g = *n.links.pSteerer;
  NdHold& h = n.disp.Hold[0];
  h.lEntryKind = g.lHoldEntryKind;
  h.fEntryAngle = static_cast<float>(g.dHoldEntryAngle);
  NdHoldMark(n, 0, at, radiusNm, g.dHoldLegDist, g.lHoldTurn == kHoldTurnRight ? 1 : 0);
  h.fInboundAngle = static_cast<float>(g.dHoldInbound - HeadingOff(n));
}

// The airport's ident on its runway item: the threshold may be on the
// scale while the airport element is not, and the item must not keep an
// older text.
void AirportIdent(NdSymbol& s, const EleFpln& e) { SetIdent(s.Text[0], e.szIdent, 4); }

// Origin (11) and destination (12): -1 when the element goes on to the
// hold and leg-kind steps, else the answer of NdPlanElt.
int32_t Airport(Nd& n, int32_t i, const FPLN& p, const EleFpln& e, PlanKind kind) {
  DrawState& ds = n.st.draw;
  NdSymbol& s = Item(n, ds.iNbBal);
  const int32_t part = e.lTypeRte > kRteLastMain ? 1 : 0;
  if (e.lType == pt::kOrigin) {
    // Marker slots 0 to 3 belong to the primary plan, 4 to the temporary one and 5 to 8 to the
    // secondary. LeftoverRunways counts on the same order (origin, destination, alternate route's
    // origin, alternate route's destination) to find the ones still unmarked.
    const int32_t slot = kind == PlanKind::kTmpy ? 4 : kind == PlanKind::kSecondary ? (part ? 7 : 5) : (part ? 2 : 0);
    if (p.szDepRwy[part][0] == 0) {
      EmptyTexts(s, 1);
      s.lSymbol = NDS_AIRPORT;
      return kind == PlanKind::kPrimary ? -1 : 1;
    }
    NdRwyMark(n, slot, p.ProcRwy[part ? 2 : 0], ds.iNbBal, part ? p.dAltnOrigMagVar : p.dFromMagVar);
    AirportIdent(s, e);
    if (kind == PlanKind::kPrimary && part == 0 && n.links.pFcu->lAffND[n.lSide] == kAffConstraints) {
      // the entered take-off time, else the predicted one: the take-off
      // time the plan's time constraint asks (dRtaTime)
      const double t = p.dTakeOffTime >= 0.0 ? p.dTakeOffTime : p.dRtaTime;
      // The bounds keep the cast to an integer in range and refuse a negative or non-finite time.
      // 605 minutes gives 10:05. The text goes in after NdRwyMark, which empties the texts from 2
      // on.
      if (t >= 0.0 && std::isfinite(t) && t < 1e7) {
        const int32_t m = static_cast<int32_t>(t);
        SetNumText(s.Text[2], "%02d:%02d", m / 60, m % 60);
      }
    }
    return -1;
  }
  // destination
  if (p.szAppr[part][0] == 0) {
    if (kind == PlanKind::kTmpy) return 0;
    EmptyTexts(s, 1);
    s.lSymbol = NDS_AIRPORT;
    return 0;
  }
  const int32_t slot = kind == PlanKind::kTmpy ? 4 : kind == PlanKind::kSecondary ? (part ? 8 : 6) : (part ? 3 : 1);
  const int32_t appr = p.lTypeAppr[part];
  // With these two approach types no runway is marked here, so in the primary and secondary plans
  // the slot stays free and LeftoverRunways adds the marker as an item of its own.
  if (appr != kApprVor && appr != kApprNdb) {
    NdRwyMark(n, slot, p.ProcRwy[part ? 3 : 1], ds.iNbBal, part ? p.dAltnMagVar : p.dDestMagVar);
    AirportIdent(s, e);
  }
  const int32_t showFlag = part ? n.st.lShowAltnMissed : n.st.lShowMissed;
  const EleFpln* after = Elt(p, i + 1);
  // The route goes on past the destination only when the flag from the MCDU's window is set and
  // the very next element belongs to that missed approach; otherwise 0 ends it here.
  const bool missedShown = showFlag == 1 && after && after->lTypeRte == (part ? kRteAltnMissed : kRteMissed);
  if (!missedShown) return 0;
  if (kind == PlanKind::kTmpy) return -1;
  // Replaces the style PrimaryLoop gave this point before the call, so the segment leaving the
  // destination is drawn as missed approach or alternate.
  if (kind == PlanKind::kPrimary) PutStyle(n, ds.nPRoute, part ? kStyleAltn : kStyleMissed);
  return 1;
}

}  // namespace

namespace draw {

// Fills item iNbBal and, for real elements, route point nPRoute, but does not step past the
// element: the calling loop does that, counting the item when bOnScale holds. An answer of 0 ends
// the route and may send the loop to the alternate; 1 goes on. Callers clear bOnScale before the
// call.
int32_t NdPlanElt(Nd& n, int32_t i, const FPLN& p) {
  DrawState& ds = n.st.draw;
  const EleFpln* pe = Elt(p, i);
  if (!pe) return 0;
  const EleFpln& e = *pe;
  // the A320 draws nothing of the alternate route while the MCDU shows none of it
  if (kA320 && e.lTypeRte > kRteLastMain && ds.lShowAltn == 0) return 0;
  const PlanKind kind = KindOf(n, p);
  const SSteerer& g = *n.links.pSteerer;
  const double hdg = HeadingOff(n);
  // 1, 2
  {
    NdSymbol& s = Item(n, ds.iNbBal);
    const NdPoint at = Proj(n, PosOf(e));
    s.x = at.x;
    s.y = at.y;
    // A pseudo waypoint gives the line no corner. The loops skip their step of nPRoute for the
    // same type, and the two tests must agree, or points would be overwritten or left unset.
    if (e.lType != pt::kPseudo) PutPt(n, ds.nPRoute, AbsOfRel(n, at));
    if (ds.bOnScale) ReadWptFields(n, i, ds.iNbBal, p);
  }
  // 3, 4 (the TO element's index is asked only by the hold and reversal steps)
  auto iTo = [&p] { return FirstReal(p, 1); };
  if (e.lType == pt::kOrigin || e.lType == pt::kDest) {
    const int32_t r = Airport(n, i, p, e, kind);
    if (r >= 0) return r;
  } else if (const EleFpln* h = Elt(p, i + 1); h && h->lType == pt::kHold) {
    // 5
    const bool right = HoldTurn(*h) == kHoldTurnRight;
    // The full hold drawing is kept for a hold at element 0 or at the TO element, below the range
    // limit and outside the secondary plan; the others get a symbol.
    if (RangeNm(n) >= kHoldDrawRange || kind == PlanKind::kSecondary || (i != 0 && i != iTo())) {
      if (ds.bOnScale) {
        const NdSymbol& prev = Item(n, ds.iNbBal);
        TurnSymbol(n, right, {prev.x, prev.y}, h->dLegCrs - hdg);
      }
    } else if (kind == PlanKind::kTmpy) {
      NdHold& hd = n.disp.Hold[1];
      hd.lEntryKind = 0;
      if (i > 1) {
        // Course of the leg before minus this one's, wrapped to be non-negative: 30 - 90 = -60
        // becomes 300. The guard above keeps element 0 out of the difference.
        double a = Elt(p, i - 1)->dLegCrs - e.dLegCrs;
        if (a < 0.0) a += 360.0;
        hd.fEntryAngle = static_cast<float>(a);
      }
      NdHoldMark(n, 1, RoutePt(n, ds.nPRoute), planner_overlay::HoldRadius(*h), h->dLegDist, right ? 1 : 0);
      hd.fInboundAngle = static_cast<float>(h->dLegCrs - hdg);
    } else {
      HoldFlown(n, RoutePt(n, ds.nPRoute), planner_overlay::HoldRadius(*h));
    }
  }
  // 6
  if (e.lLegKind == pt::kLegHF) {
    // The hold is drawn in full while it is among the first elements: index 0 or 1, or 2 when
    // element 1 is a pseudo waypoint and so takes no place in the count. Farther on, or in another
    // plan, the symbol below stands for it.
    if (RangeNm(n) < kHoldDrawRange && kind == PlanKind::kPrimary &&
        (i < 2 || (i == 2 && Type(p, 1) == pt::kPseudo))) {
      HoldFlown(n, RoutePt(n, ds.nPRoute), g.dHoldTurnRadius);
      return 1;
    }
    if (ds.bOnScale) {
      const NdPoint at = Proj(n, PosOf(e));
      TurnSymbol(n, e.lTurnDir == kHoldTurnRight, at, e.dLegCrs - hdg);
    }
  } else if (e.lLegKind == pt::kLegPI) {
    if (ds.bOnScale && i > iTo()) {
      const NdPoint at = Proj(n, PosOf(e));
      // the A320 symbol points along the procedure turn's own course, reversed
      TurnSymbol(n, e.lTurnDir == kHoldTurnRight, at, e.dLegCrs + (kA320 ? 180.0 : 0.0) - hdg);
    }
  }
  return 1;
}

// The steps run from general to special and later ones overwrite earlier ones; the early returns
// protect what is already set. Clearing bOnScale here hides the element, because the caller then
// does not count the item and the next element writes over it.
void ReadWptFields(Nd& n, int32_t i, int32_t item, const FPLN& p) {
  DrawState& ds = n.st.draw;
  const EleFpln* pe = Elt(p, i);
  if (!pe) return;
  const EleFpln& e = *pe;
  const Links& l = n.links;
  const SSteerer& g = *l.pSteerer;
  const int32_t load = l.pHost->lFmgsLoad;
  const PlanKind kind = KindOf(n, p);
  NdSymbol& s = Item(n, item);
  // 1
  if (kA320 && e.lType == pt::kPseudo) {
    s.lCstrColour = 0;
    EmptyTexts(s, 0);
    if (IdentIs(e, "(T/C)") || IdentIs(e, "(LIM)")) {
      ds.bOnScale = false;
    } else if (IdentIs(e, "(T/D)")) {
      if (g.lLatManaged != kLatEngaged) {
        ds.bOnScale = false;
      } else {
        s.lSymbol = kSymTd;
        s.Text[0].cByte = NDC_222;
      }
    } else if (IdentIs(e, "(DECEL)")) {
      s.lSymbol = kSymDecel;
      s.Text[0].cByte = NDC_219;
    } else {
      s.lSymbol = kSymTime;  // any other pseudo waypoint: counted, shown as a marker
    }
    return;
  }
  if (e.lType == pt::kPseudo) {
    s.lCstrColour = 0;
    EmptyTexts(s, 0);
    if (IdentIs(e, "(T/C)") || IdentIs(e, "(LIM)") || IdentIs(e, "(S/C)") || IdentIs(e, "(S/D)")) {
      ds.bOnScale = false;
    } else if (IdentIs(e, "(T/D)")) {
      if (load < 2 && g.lLatManaged != kLatEngaged) {
        ds.bOnScale = false;
      } else {
        s.lSymbol = kSymTd;
        s.Text[0].cByte = NDC_222;
      }
    } else if (IdentIs(e, "(DECEL)")) {
      s.lSymbol = kSymDecel;
      s.Text[0].cByte = load < 2 || (g.lLatManaged == kLatEngaged && g.lSpdMode == 2) ? NDC_219 : NDC_222;
    } else {
      // The time is cut out of the ident's characters 1 to 4: "(1230)" gives 12:30.
      SetText(s.Text[1], "%.2s:%.2s", e.szIdent + 1, e.szIdent + 3);
      s.Text[1].cByte = NDC_217;
      s.lSymbol = kSymTime;
      s.Text[0].cByte = NDC_217;
    }
    return;
  }
  // 2
  if (e.lType == pt::kIntercept) {
    SetLiteral(s.Text[0], "INTCPT");
    s.Text[0].cByte = NDC_217;
    s.lSymbol = NDS_WAYPOINT;
    s.lCstrColour = 0;
    EmptyTexts(s, 1);
    return;
  }
  // 3
  s.lSymbol = EltSymbolCode(e.lType);
  if (!kA320 && IdentIs(e, "MANUAL")) {
    EmptyTexts(s, 0);
    return;
  }
  // 4
  int32_t line = 1;
  // (the A320 shows no time or constant-Mach line)
  const bool anyCstr = e.lTypeCAlt != 0 || e.dSpdCstr > 0.0 ||
                       (!kA320 && (e.dTimeCstr >= 0.0 || e.lInMachSeg != 0));
  const uint8_t vertA = kA320 ? 10 : 8, vertB = kA320 ? 12 : 10;  // vertical modes of the mark
  if (i == 0 || !anyCstr) {
    s.lCstrColour = 0;
  } else {
    const auto ps = [&](int32_t k) { return Type(p, k) == pt::kPseudo; };
    // With an altitude constraint, true for the first two non-pseudo elements after element 0.
    // With pseudo waypoints at 1 and 3, element 4 is the second one and qualifies; with just one
    // pseudo waypoint before it, it does not.
    const bool near = e.lTypeCAlt != 0 &&
                      (i < 3 || (i == 3 && (ps(1) || ps(2))) ||
                       (i == 4 && ((ps(1) && ps(2)) || (ps(1) && ps(3)) || (ps(2) && ps(3)))));
    if (e.lTypeRte == kRteMissed || e.lTypeRte == kRteAltnMissed || l.pPlanner->PrimaryFPLN.lPredValid == 0 ||
        g.lPhase < 3 || g.lLatManaged != kLatEngaged || kind == PlanKind::kSecondary || !near)
      s.lCstrColour = 0;
    else if (g.lVertManaged == 2 || g.cVertMode == vertA || g.cVertMode == vertB)
      s.lCstrColour = e.lAltCstrMet == 0 ? NDC_218 : NDC_219;
    else
      s.lCstrColour = NDC_222;
    if (l.pFcu->lAffND[n.lSide] == kAffConstraints) {
      line = CstrLines(s, e, kA320 ? TransAltOf(n, p, e, i) : p.lTransAlt, line);
      if (!kA320 && e.lInMachSeg != 0) {
        if (line < nd_traits::kSymbolTexts) {
          SetNumText(s.Text[line], ".%2.0f", p.MachSeg.dCstMach * 100.0);
          s.Text[line].cByte = NDC_219;
        }
        ++line;
      }
      // The time goes in only while at most three lines are used. An unknown kind leaves its line
      // empty but still takes it.
      if (!kA320 && line - 1 <= 3 && e.dTimeCstr >= 0.0) {
        const int32_t m = e.dTimeCstr < 1e7 ? static_cast<int32_t>(e.dTimeCstr) : 0;
        const char* sign = e.lTimeCstrKind == 2 ? "-" : e.lTimeCstrKind == 3 ? "+" : "";
        if (e.lTimeCstrKind >= 1 && e.lTimeCstrKind <= 3) {
          SetText(s.Text[line], "%s%02d:%02d", sign, m / 60, m % 60);
          s.Text[line].cByte = NDC_219;
        } else {
          EmptyText(s.Text[line]);
        }
        ++line;
      }
    }
  }
  EmptyTexts(s, std::min(line, nd_traits::kSymbolTexts));
  // 5
  if (e.lType == pt::kAirport) s.lCstrColour = 0;
  // 6
  int32_t iFirst = Count(p);
  // iFirst stays at Count(p), which no element has as its index, when the plan holds nothing but
  // pseudo waypoints and intercepts after element 0.
  for (int32_t k = 1; k < Count(p); ++k)
    if (Type(p, k) != pt::kPseudo && Type(p, k) != pt::kIntercept) {
      iFirst = k;
      break;
    }
  // 7
  if (e.lType == pt::kOrigin || e.lType == pt::kDest) {
    s.Text[0].cByte = NDC_222;
    s.lCstrColour = 0;
    if (e.lType == pt::kDest && (p.lTypeAppr[0] == kApprVor || p.lTypeAppr[0] == kApprNdb)) {
      SetIdent(s.Text[0], e.szIdent, 7);
      s.lSymbol = NDS_WAYPOINT;
      if (i != iFirst) s.Text[0].cByte = NDC_217;
    } else {
      SetIdent(s.Text[0], e.szIdent, 4);
    }
    return;
  }
  // 8
  SetIdent(s.Text[0], e.szIdent, 7);
  s.Text[0].cByte = kind == PlanKind::kSecondary || i != iFirst ? NDC_217 : NDC_222;
  if (kA320) {
    // the NDB and VOR map options highlight the plan's navaids of their kind
    const int32_t aff = l.pFcu->lAffND[n.lSide];
    // Must stay ahead of the tuned-navaid step, whose colour wins when the highlighted navaid is
    // also tuned.
    if ((aff == kAffNdbs && e.lType == pt::kNdb) ||
        (aff == kAffVors && e.lType >= pt::kVor && e.lType <= pt::kTacan)) {
      s.Text[0].cByte = NDC_219;
      s.lSymbol = PlanNavaidSymbol(e.lType);
    }
  }
  if (const SRadioNav* r = l.pRadioNav) {
    for (int32_t k = 0; k < 2; ++k) {
      const RadNavTuned& t = r->NavAid[k];
      if (t.lValid == 0 || NavClassToEltType(t.lType) != e.lType) continue;
      // strncmp stops at the size of the tuned field, so a plan ident that is as long or longer
      // could match on its beginning alone; the length test refuses it.
      if (std::strncmp(t.szIdent, e.szIdent, sizeof t.szIdent) != 0 || std::strlen(e.szIdent) >= sizeof t.szIdent)
        continue;
      if (std::strncmp(t.szIcao, e.szIcao, sizeof t.szIcao) != 0) continue;
      s.Text[0].cByte = NDC_220;
      switch (e.lType) {
        case pt::kVor: s.lSymbol = NDS_VOR; break;
        case pt::kVorDme: case pt::kVorTac: s.lSymbol = NDS_VORDME; break;
        case pt::kDme: s.lSymbol = NDS_DME; break;
        case pt::kTacan: s.lSymbol = NDS_TACAN; break;
        case pt::kNdb: s.lSymbol = NDS_NDB; break;
        default: s.lSymbol = NDS_WAYPOINT; break;
      }
    }
  }
  // 9
  const FPLN* shown = n.st.pShownPlan ? n.st.pShownPlan : &l.pPlanner->PrimaryFPLN;
  const int32_t tn = Type(p, i + 1);
  if (!kA320 && ds.lPlanCourseLbl == 1 && shown == &p && i - 1 == l.pMcdu[n.lMcduSide]->lFirstLine && tn >= 0 &&
      tn < pt::kEndFpln && tn != pt::kDisco) {
    // A magnetic course is wrapped after the variation is taken off: 5 - 10 becomes 355.
    if (TrueRefWord(g) != 0)
      SetNumText(s.Text[1], "%03.0fT", e.dLegCrs);
    else
      SetNumText(s.Text[1], "%03.0f", To360(e.dLegCrs - e.dMagVar));
    // Pseudo waypoints split a leg into parts, so theirs are added back: 5 on this element and 7
    // on a pseudo waypoint after it give 12NM.
    double dist = e.dLegDist;
    for (int32_t k = i + 1; Type(p, k) == pt::kPseudo; ++k) dist += Elt(p, k)->dLegDist;
    SetNumText(s.Text[2], "%.0fNM", dist);
    s.Text[1].cByte = s.Text[2].cByte = NDC_219;
  }
}

void NdRwyMark(Nd& n, int32_t slot, const BddRunway& rwy, int32_t item, double magVar) {
  if (slot < 0 || slot >= nd_traits::kRwyMarks) return;
  SNdDisplay& d = n.disp;
  const NdPoint at = Proj(n, {rwy.dLat, rwy.dLong});
  // Storing the point also tells LeftoverRunways that this slot is drawn, since its y no longer
  // holds the value NdWaypoint puts there first.
  d.RwyMark[slot] = at;
  NdSymbol& s = Item(n, item);
  s.x = at.x;
  s.y = at.y;
  // A runway of 3000 metres at range 10 in ARC gives 3000 / 10 * 0.1625, about 48.8 pixels.
  d.fRwyLen[slot] =
      static_cast<float>(rwy.lLength / RangeNm(n) * (d.lMapKind == NDK_ARC ? kRwyPxPerMetreArc : kRwyPxPerMetre));
  d.fRwyCourse[slot] =
      static_cast<float>(RunwayCourse(rwy, magVar) - HeadingOff(n));
  s.lSymbol = kSymRunway;
  SetIdent(s.Text[1], rwy.szRwy, 3);
  s.Text[1].cByte = NDC_222;
  EmptyTexts(s, 2);
  s.Text[0].cByte = NDC_222;
  s.lCstrColour = 0;
}

void NdHoldMark(Nd& n, int32_t k, NdPoint at, double radiusNm, double legNm, int32_t rightTurn) {
  if (k < 0 || k > 1) return;
  const uint8_t latMode = n.links.pSteerer->cLatMode;
  NdHold& h = n.disp.Hold[k];
  // Kind 1 needs both slot 0 and a lateral mode other than 3 or 4; slot 1, the temporary plan's,
  // gets 2 whatever the mode.
  h.lKind = k == 0 && latMode != kLatModeHold1 && latMode != kLatModeHold2 ? 1 : 2;
  h.x = at.x;
  h.y = at.y;
  const double s = Scale(n);
  h.fRadiusPx = static_cast<float>(radiusNm * s);
  h.fLegPx = static_cast<float>(legNm * s);
  h.lRightTurn = rightTurn;
}

void NdEosPath(Nd& n, const FPLN& p) {
  DrawState& ds = n.st.draw;
  const EosList& eos = p.EOS[0];
  const int32_t cnt = std::clamp(eos.lNbL, 0, pt::kEosSlots);
  // Answers -1 for an index outside the list or an empty slot, so the tests on the next element
  // need no bounds of their own.
  auto type = [&](int32_t j) { return j >= 0 && j < cnt && eos.L[j] ? eos.L[j]->lType : -1; };
  const int32_t tuned = std::clamp(n.st.lTunedCount, 0, nd_traits::kTunedItems);
  const bool lines = n.links.pFcu->lAffND[n.lSide] == kAffConstraints;
  ++ds.nPRoute;
  PutStyle(n, ds.nPRoute, kPenUp);
  for (int32_t j = 0; ds.iNbBal < kLoopItems && j < cnt; ++j) {
    ds.bOnScale = false;
    const int32_t tn = type(j + 1);
    // The style of a point belongs to the segment that leaves it, so it is chosen from the next
    // element's type.
    PutStyle(n, ds.nPRoute, tn >= 0 && tn < pt::kDisco ? kStyleEosid : kPenUp);
    const EleFpln* e = eos.L[j];
    if (!e || e->lType >= pt::kDisco) continue;
    NdSymbol& s = Item(n, ds.iNbBal);
    const NdPoint at = Proj(n, PosOf(*e));
    s.x = at.x;
    s.y = at.y;
    PutPt(n, ds.nPRoute, AbsOfRel(n, at));
    // An element at exactly the place of a tuned navaid's item gets no second symbol, but its
    // route point still counts and the line runs through it.
    for (int32_t k = 0; k < tuned; ++k)
      if (n.disp.NavItems[k].x == at.x && n.disp.NavItems[k].y == at.y) ds.bOnScale = false;
    if (ds.bOnScale) {
      s.lSymbol = EltSymbolCode(e->lType);
      s.lCstrColour = 0;
      int32_t line = 1;
      if (lines && (e->lTypeCAlt != 0 || e->dSpdCstr > 0.0)) line = CstrLines(s, *e, p.lTransAlt, line);
      EmptyTexts(s, std::min(line, nd_traits::kSymbolTexts));
      SetIdent(s.Text[0], e->szIdent, 7);
      s.Text[0].cByte = NDC_217;
      if (tn == pt::kHold) {
        const EleFpln& h = *eos.L[j + 1];
        TurnSymbol(n, HoldTurn(h) == kHoldTurnRight, at, h.dLegCrs - HeadingOff(n));
      }
    }
    ++ds.nPRoute;
    if (ds.bOnScale) ++ds.iNbBal;
  }
  PutStyle(n, ds.nPRoute, kPenUp);
}

}  // namespace draw

}  // namespace nd
