// The compass and range labels, the FCU's EFIS controls of each side and the
// map items loaded from DATABASE for a box around the map centre.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "fmgs/fmgsrun.h"
#include "edition.h"
#include "nd/core.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

// Turns the FCU's range, mode and map-option settings into the state of each ND side, and lists
// the airports, waypoints or navaids to draw around its map centre. Traite_FcuEvent passes an
// event to the range, mode or option handler; the option handler takes a box from SetNdMapBox and
// has MapItems fill the side's list from DATABASE. NdMapStale compares the present centre with the
// one SetNdMapBox stored, to tell when the list needs loading again. DispNdCompass works from the
// state the handlers left and writes the heading, range labels and selected heading. Latitudes and
// longitudes are in minutes of arc.
constexpr int32_t kBothSides = 2;          // lPilotSide: both ND sides configured
constexpr int32_t kDebugNd = fmgs::kModNd;
constexpr int32_t kErrNoMemory = 1000;
constexpr double kMaxCentreLat = 5400.0;   // minutes: the pole
// Floor for the cosine of the latitude, which keeps the divisions by it finite at the poles.
constexpr double kMinCosLat = 0.01;
constexpr double kMaxHalfWidth = 10800.0;  // minutes of longitude
constexpr int32_t kLatManaged = 2;

// FCU events of lLastEvent ND applies.
namespace ev {
using namespace nd_traits;
// Gives the edition's event codes plain names for the case labels of Traite_FcuEvent. The codes
// must differ from each other, or that switch does not compile.
enum : int32_t {
  kEvAff0a = kEvAff0[0], kEvAff0b = kEvAff0[1], kEvAff0c = kEvAff0[2], kEvRange0_ = kEvRange0,
  kEvMode0_ = kEvMode0, kEvAll_ = kEvAll, kEvAff1a = kEvAff1[0], kEvAff1b = kEvAff1[1],
  kEvAff1c = kEvAff1[2], kEvRange1_ = kEvRange1, kEvMode1_ = kEvMode1
};
}  // namespace ev
// Map options of lAffND.
enum : int32_t { kAffNone = 0, kAffAirports = 1, kAffNdbs = 2, kAffVors = 3, kAffWpts = 4, kAffMora = 5 };

// The values RangeND may hold. They are the ranges themselves, not indexes, and Traite_RangeND
// replaces any other value by 10.
constexpr int32_t kRanges[] = {10, 20, 40, 80, 160, 320};

// One row per ModeND value, so the order of kModes must follow the FCU's numbering; Traite_ModeND
// checks the index against the table's size.
struct ModeRow {
  int32_t lKind, lSubKind;
};
// Drawing kind and ROSE sub-kind by FCU ModeND.
constexpr ModeRow kModes[] = {
    {NDK_ROSE, NDR_ILS}, {NDK_ROSE, NDR_VOR}, {NDK_ROSE, NDR_NAV},
    {NDK_ARC, NDR_NAV},  {NDK_PLAN, NDR_NAV},
    {nd_traits::kA320 ? NDK_PLAN : NDK_SIXTH, NDR_NAV},  // the A320 has no sixth kind
};
enum : int32_t { kModeRoseIls = 0, kModeRoseVor = 1, kModeRoseNav = 2, kModeArc = 3, kModePlan = 4 };
// FCU mode 5 is PLAN too in the A320 edition.
bool PlanMode(int32_t mode) { return mode == kModePlan || (nd_traits::kA320 && mode == kModePlan + 1); }

// Without a second MCDU both sides follow MCDU 0. A side with no MCDU at all is not in back-up.
bool BackUp(const Nd& n, int32_t side) {
  const int32_t m = n.links.lSecondMcdu && n.links.pMcdu[1] ? side : 0;
  return n.links.pMcdu[m] && McduKeyState(*n.links.pMcdu[m]) == kKeyBackUp;
}

const SMcdu* McduOf(const Nd& n, int32_t side) {
  const int32_t m = n.links.lSecondMcdu && n.links.pMcdu[1] ? side : 0;
  return n.links.pMcdu[m];
}

// The plan shown by the MCDU of the side.
const FPLN& ShownPlanOf(const Nd& n, int32_t side) {
  // A side without an MCDU, or with a plan number other than 1 or 2, gets the primary plan.
  const SPlanner& p = *n.links.pPlanner;
  const SMcdu* m = McduOf(n, side);
  switch (m ? m->lCurFpln : 0) {
    case 1: return p.SecondaryFPLN;
    case 2: return p.TmpyFPLN;
    default: return p.PrimaryFPLN;
  }
}

// The element of the shown plan the PLAN map is centred on.
const EleFpln* PlanElement(const Nd& n, int32_t side) {
  // Searches from the element after the page's first line: a first line of 3 starts at 4, and
  // anything below -1 starts at 0. When nothing suitable follows, element 0 is taken. The result
  // can be null, for an empty plan or an empty slot, and MapCentre then stays on the aircraft.
  const FPLN& p = ShownPlanOf(n, side);
  const int32_t nb = std::clamp(p.lNbL, 0, pt::kListSlots);
  if (nb == 0) return nullptr;
  const SMcdu* m = McduOf(n, side);
  int32_t found = -1;
  // The page's first line may hold anything: the search stays in the list.
  for (int32_t i = m ? std::clamp(m->lFirstLine, -1, nb) + 1 : 1; i < nb; ++i) {
    const EleFpln* e = p.L[i];
    if (e && e->lType < pt::kDisco && e->lType != pt::kPseudo) {
      found = i;
      break;
    }
  }
  if (found < 0) found = 0;
  // A hold hands over to the element before it, except at index 0, where there is none.
  if (found > 0 && p.L[found] && p.L[found]->lType == pt::kHold) --found;
  return p.L[found];
}

// The would-be map centre of the side, its latitude kept off the pole.
void MapCentre(const Nd& n, int32_t side, double& lat, double& lng) {
  // PLAN centres on the plan's element and ROSE NAV on the aircraft; the other modes centre half a
  // range ahead along the heading. SetNdMapBox and NdMapStale both go through here, so they judge
  // the centre by the same rule.
  const SModelAv& av = *n.links.pModelAv;
  const double range = n.st.side[side].dRange;
  lat = av.dLatitude;
  lng = av.dLongitude;
  const int32_t mode = n.links.pFcu->ModeND[side];
  if (PlanMode(mode)) {
    if (const EleFpln* e = PlanElement(n, side)) {
      lat = e->dLat;
      lng = e->dLong;
    }
  } else if (mode != kModeRoseNav) {
    const double h = av.dHeading, hr = Rad(h);
    // The size of the shift comes from the cosine and its sign from the heading's quadrant.
    // Heading 60 with range 40 moves the centre 10 minutes north; heading 120 moves it 10 south.
    const double dLat = std::fabs(std::cos(hr) * range / 2.0);
    lat += (h <= 90.0 || h >= 270.0) ? dLat : -dLat;
    const double cosLat = std::max(std::cos(RadOfMinutes(av.dLatitude)), kMinCosLat);
    // A minute of longitude shrinks with the cosine of the latitude, so the shift is divided by
    // it: heading 90 and range 40 give 20 minutes at the equator and 40 at 60 degrees of latitude.
    const double dLong = std::fabs(std::sin(hr) / cosLat * range / 2.0);
    lng += (h > 0.0 && h < 180.0) ? dLong : -dLong;
  }
  lat = std::clamp(lat, -kMaxCentreLat, kMaxCentreLat);
}

void ClearItems(Nd& n, int32_t side) {
  n.st.side[side].dCentreLat = n.st.side[side].dCentreLong = kNoCentre;
  // Only the count is reset; old entries stay in Map until AddItem overwrites them.
  n.st.side[side].lMapCount = 0;
}

// The length bound lets it compare fields that fill their whole array without a terminator.
bool SameIdent(const char* a, const char* b, size_t len) { return std::strncmp(a, b, len) == 0; }

bool InShownPlan(const Nd& n, int32_t side, const BddMapPoint& pt, bool airport) {
  const FPLN& p = ShownPlanOf(n, side);
  const int32_t nb = std::clamp(p.lNbL, 0, pt::kListSlots);
  for (int32_t i = 0; i < nb; ++i) {
    const EleFpln* e = p.L[i];
    if (!e) continue;
    const bool kind = airport ? (e->lType == pt::kAirport || e->lType == pt::kOrigin || e->lType == pt::kDest)
                              : e->lType == pt::kWaypoint;
    // Positions are compared exactly, with no tolerance, so an element matches only if it carries
    // the very coordinates of the database point. The identifier must agree too.
    if (kind && e->dLat == pt.dLat && e->dLong == pt.dLong && SameIdent(e->szIdent, pt.szIdent, sizeof pt.szIdent))
      return true;
  }
  return false;
}

// Filters of the map items: 1 (true) when the item is not listed.
bool AptInShownFpln(const Nd& n, int32_t side, const BddMapPoint& pt) { return InShownPlan(n, side, pt, true); }
bool WptInShownFpln(const Nd& n, int32_t side, const BddMapPoint& pt) { return InShownPlan(n, side, pt, false); }

bool NavaidTunedByIdent(const Nd& n, const BddNdbEntry& e) {
  const SRadioNav* r = n.links.pRadioNav;
  if (!r) return false;
  // Slots 2 and 3 are matched against NDBs here; NavaidTunedByFreq matches slots 0 and 1 against
  // VORs. A slot not marked valid hides nothing, so its NDB stays in the list.
  for (int32_t i = 2; i <= 3; ++i) {
    const RadNavTuned& t = r->NavAid[i];
    if (t.lValid != 0 && SameIdent(t.szIdent, e.Ndb.szIdent, sizeof t.szIdent) &&
        SameIdent(t.szIcao, e.Ndb.szIcao, sizeof t.szIcao))
      return true;
  }
  return false;
}

// Validity is not tested: a VOR tuned but not received is still drawn by
// the tuned-navaid builder.
bool NavaidTunedByFreq(const Nd& n, const BddNavaidEntry& e) {
  const SRadioNav* r = n.links.pRadioNav;
  if (!r) return false;
  for (int32_t i = 0; i <= 1; ++i) {
    const RadNavTuned& t = r->NavAid[i];
    // Frequency, identifier and ICAO code must all agree, since navaids can share a frequency or
    // an identifier.
    if (t.dFreq == e.Navaid.dFreq && SameIdent(t.szIdent, e.Navaid.szIdent, sizeof t.szIdent) &&
        SameIdent(t.szIcao, e.Navaid.szIcao, sizeof t.szIcao))
      return true;
  }
  return false;
}

int32_t VorSymbol(int32_t cls) {
  switch (cls) {
    case BDD_CLASS_VOR: return NDS_VOR;
    case BDD_CLASS_VOR_DME: case BDD_CLASS_VORTAC: return NDS_VORDME;
    case BDD_CLASS_DME: case BDD_CLASS_TACAN: return NDS_DME;
    default:
      // An unknown class is reported but still gets a symbol, so the navaid is kept in the list.
      Fmgs00DebugBreak(kDebugNd, "Traite_AffND with ptrVORs[ iI ].lClass = %d", cls);
      return NDS_VORDME;
  }
}

// Does not test for room: the caller must make sure that lMapCount is below the size of Map, as
// the loops of MapItems do before each entry.
void AddItem(SideState& s, const char* szIdent, size_t len, int32_t sym, double lat, double lng) {
  NdMapItem& m = s.Map[s.lMapCount++];
  m = NdMapItem{};
  // One byte is kept back for the terminator, so an identifier that fills the field loses its last
  // characters. The record was zeroed just before, so a shorter one is terminated too.
  std::memcpy(m.szIdent, szIdent, std::min(len, sizeof m.szIdent - 1));
  m.szIdent[sizeof m.szIdent - 1] = '\0';
  m.lSymbol = sym;
  m.dLat = lat;
  m.dLong = lng;
}

// Fetches n records of one kind into a fresh list; false (news line, items
// kept) when the list cannot be had.
template <typename T>
T* Fetch(int32_t count, const char* szWhat) {
  // Only allocates, and the trailing () zeroes the records; filling them is left to MapItems,
  // which also frees them.
  T* p = new (std::nothrow) T[static_cast<size_t>(count)]();
  if (!p) Fmgs00NewsSend(kDebugNd, kErrNoMemory, "Not enough memory while reading %s.\n", szWhat);
  return p;
}

// Entries fetched at a time when DATABASE serves parts of its lists: the
// items a side keeps, and room for those the filters pass over.
constexpr int32_t kMapPart = nd_traits::kMapItems + 33;

// The side's items from the `nb` entries its count answered, in list order,
// until 95 are kept: `keep` adds an entry unless its kind's filter rejects
// it. With `part`, the entries are fetched a part at a time, so that only
// those looked at are read; else all at once by `get`. When the list cannot
// be had, a news line and the side's items stay as they were.
template <typename T, typename Keep>
void MapItems(SideState& s, int32_t nb, const char* szWhat, int32_t (*get)(T*), int32_t (*part)(T*, int32_t, int32_t),
              Keep keep) {
  // No entries is a valid answer and empties the list, unlike a failed allocation, which leaves it
  // alone.
  if (nb < 1) {
    s.lMapCount = 0;
    return;
  }
  const int32_t size = part ? std::min(nb, kMapPart) : nb;
  T* p = Fetch<T>(size, szWhat);
  if (!p) return;
  // Reset only once the buffer is there, so that a failed allocation keeps the items shown so far.
  s.lMapCount = 0;
  // The getter is given no length, so the buffer must hold all the entries the count announced.
  if (!part) {
    get(p);
    for (int32_t i = 0; i < nb && s.lMapCount < nd_traits::kMapItems; ++i) keep(p[i]);
  } else {
    // With 95 items kept a part holds 128 entries, so a count of 300 is read from 0, 128 and 256,
    // the last part asking for 44. Reading stops early once the list is full.
    for (int32_t first = 0; first < nb && s.lMapCount < nd_traits::kMapItems; first += size) {
      // The answer is capped at the buffer's size, so a larger one cannot lead the loop past its
      // end.
      const int32_t got = std::min(part(p, first, std::min(size, nb - first)), size);
      // An empty or negative answer ends the reading, even if the count promised more.
      if (got <= 0) break;
      for (int32_t i = 0; i < got && s.lMapCount < nd_traits::kMapItems; ++i) keep(p[i]);
    }
  }
  delete[] p;
}

}  // namespace

void DispNdCompass(Nd& n) {
  const Links& l = n.links;
  SNdDisplay& d = n.disp;
  const SideState& s = n.st.side[n.lSide];
  // dHeading less the variation gives the heading the compass shows. The selected value is
  // compared with this same figure further down.
  const double hdg = l.pModelAv->dHeading - n.st.dNdMagVar;
  d.fCompassHdg = static_cast<float>(hdg);
  // Position within a 30 degree sector: heading 95 gives 5. The remainder keeps the sign, so -2
  // stays -2.
  d.fCompassPhase = static_cast<float>(std::fmod(hdg, 30.0));
  d.lSubKind = s.lSubKind;
  double range = 0.0;
  int32_t kind = 0;
  bool write = false;
  if (l.pHost->lPilotSide == kBothSides) {
    range = s.dRange;
    kind = s.lKind;
    write = true;
  } else {
    const SideState& s0 = n.st.side[0];
    kind = s0.lKind;
    range = s0.dRange;
    // With a single side the labels follow side 0 and are rewritten only when its range or kind
    // changes; dLabelRange and lLabelKind remember what was last written.
    if (s0.dRange != n.st.dLabelRange || s0.lKind != n.st.lLabelKind) {
      n.st.dLabelRange = s0.dRange;
      n.st.lLabelKind = s0.lKind;
      write = true;
    }
  }
  d.lMapKind = kind;
  if (write) {
    if (kind == NDK_ARC) {
      // The format has no decimals and would round 7.5, so range 10 needs a literal, as does 2.5
      // below. Range 40 gives 30 and 20 on ARC, 20 and 10 otherwise.
      if (range == 10.0) SetLiteral(d.txtRangeOuter, "7.5");
      else SetNumText(d.txtRangeOuter, "%-3.0f", range * 0.75);
      SetNumText(d.txtRangeInner, "%-3.0f", range * 0.5);
    } else {
      SetNumText(d.txtRangeOuter, "%-3.0f", range * 0.5);
      if (range == 10.0) SetLiteral(d.txtRangeInner, "2.5");
      else SetNumText(d.txtRangeInner, "%-3.0f", range * 0.25);
    }
  }
  const SFcu& f = *l.pFcu;
  const SSteerer& g = *l.pSteerer;
  double value = 0.0;
  // The selected value applies unless managed guidance is engaged. The managed target has the
  // variation taken off to match hdg.
  if (f.cFcuState[0] == 1 || g.lLatManaged != kLatManaged || g.lNoApFd == 1)
    value = f.lHdgTrkSel == 0 ? f.dSelHdg : f.dSelTrk;
  else
    value = g.dLatTarget - n.st.dNdMagVar;
  double off = value - hdg;
  // Takes the shorter way round: 10 selected on heading 350 gives -340, then 20, which is stored
  // as 80 at four units per degree.
  if (off > 180.0) off -= 360.0;
  else if (off < -180.0) off += 360.0;
  d.fSelHdgOffset = static_cast<float>(off * 4.0);
  // Not the exact opposite of the test above: with managed guidance and cFcuState[0] neither 0 nor
  // 1, the value is the managed target and is still written out.
  if (g.lLatManaged == kLatManaged && f.cFcuState[0] == 0 && g.lNoApFd == 0)
    EmptyText(d.txtSelHdg);
  else
    SetNumText(d.txtSelHdg, "%03.0f", value);
}

void Traite_RangeND(Nd& n, int32_t side) {
  SFcu& f = *n.links.pFcu;
  SideState& s = n.st.side[side];
  const int32_t v = f.RangeND[side];
  if (std::find(std::begin(kRanges), std::end(kRanges), v) == std::end(kRanges)) {
    // An unlisted range is put back to 10 in the FCU record as well as in the side, and no range
    // indication is started.
    Fmgs00DebugBreak(kDebugNd, "Traite_RangeND with pSFcu->RangeND[ %d ] = %d", side, v);
    f.RangeND[side] = 10;
    s.dRange = 10.0;
    return;
  }
  s.dRange = v;
  s.lUnread[0] = s.lUnread[1] = 0;
  const int32_t mode = f.ModeND[side];
  // Only the map modes announce a range change; in ROSE ILS and ROSE VOR the timer is cleared
  // instead.
  if (mode == kModeRoseNav || mode == kModeArc || PlanMode(mode)) {
    s.lDispState = NDD_RANGE_CHANGE;
    s.dDispTimer = kIndicationTime;
  } else {
    s.dDispTimer = 0.0;
  }
}

void Traite_ModeND(Nd& n, int32_t side) {
  SFcu& f = *n.links.pFcu;
  SideState& s = n.st.side[side];
  // The previous kind has to be saved before the table row overwrites it, as the choice of
  // indication below compares the two.
  const int32_t old = s.lKind;
  const int32_t v = f.ModeND[side];
  if (v >= 0 && v < static_cast<int32_t>(std::size(kModes))) {
    s.lKind = kModes[v].lKind;
    s.lSubKind = kModes[v].lSubKind;
    if (v == kModeArc) {
      s.lUnread[0] = s.lUnread[1] = 0;
      s.dPlanFade = 0.0;  // the A320 PLAN symbol fades in again
    }
  } else {
    Fmgs00DebugBreak(kDebugNd, "Traite_ModeND with pSFcu->ModeND[ %d ] = %d", side, v);
    // An unknown mode falls back to ROSE NAV in the FCU record too, so that later readers of
    // ModeND, such as MapCentre, agree with the side.
    f.ModeND[side] = kModeRoseNav;
    s.lKind = NDK_ROSE;
    s.lSubKind = NDR_NAV;
  }
  bool show = false;
  if (nd_traits::kA320) {
    // Only the changes into or out of PLAN, but PLAN to ROSE NAV, show.
    show = (s.lKind == NDK_PLAN && old != NDK_PLAN) ||
           (old == NDK_PLAN && (s.lKind == NDK_ARC || (s.lKind == NDK_ROSE && s.lSubKind != NDR_NAV)));
  } else switch (s.lKind) {
    case NDK_ARC: show = old == NDK_PLAN || old == NDK_ROSE; break;
    // The three ROSE modes share one kind, so a change among them is announced only when it ends
    // in NAV.
    case NDK_ROSE: show = old == NDK_PLAN || old == NDK_ARC || (old == NDK_ROSE && s.lSubKind == NDR_NAV); break;
    case NDK_PLAN: show = old != NDK_PLAN; break;
    default: s.dDispTimer = 0.0; break;
  }
  if (show) {
    s.lDispState = NDD_MODE_CHANGE;
    s.dDispTimer = kIndicationTime;
  }
}

void SetNdMapBox(Nd& n, int32_t side, double& latMin, double& latMax, double& longMin, double& longMax) {
  SideState& s = n.st.side[side];
  double lat = 0.0, lng = 0.0;
  MapCentre(n, side, lat, lng);
  // Stored for NdMapStale, which measures from here how far the centre has moved.
  s.dCentreLat = lat;
  s.dCentreLong = lng;
  const double half = s.dRange / 2.0;
  const double cosLat = std::max(std::cos(RadOfMinutes(lat)), kMinCosLat);
  // The box is one range high and, in minutes of longitude, wider away from the equator: range 80
  // at 60 degrees gives 40 minutes each way in latitude and 80 in longitude. Near the pole range
  // 320 would give 16000, so the width stops at half the globe each way.
  const double halfW = std::min(s.dRange / cosLat / 2.0, kMaxHalfWidth);
  latMin = lat - half;
  latMax = lat + half;
  longMin = lng - halfW;
  longMax = lng + halfW;
}

bool NdMapStale(Nd& n, int32_t side) {
  if (!n.bBound || !n.links.pFcu || !n.links.pModelAv || !n.links.pPlanner) return false;
  const int32_t aff = n.links.pFcu->lAffND[side];
  // These options list no items and a side in back-up shows none, so there is nothing to reload.
  if (aff == kAffNone || aff == kAffMora || BackUp(n, side)) return false;
  const SideState& s = n.st.side[side];
  double lat = 0.0, lng = 0.0;
  MapCentre(n, side, lat, lng);
  // The list is stale once the centre has moved by more than a quarter of the range on either
  // axis: over 10 minutes for range 40.
  const double q = s.dRange / 4.0;
  return std::fabs(lat - s.dCentreLat) > q || std::fabs(lng - s.dCentreLong) > q;
}

void Traite_AffND(Nd& n, int32_t side) {
  const Links& l = n.links;
  if (!n.bBound || !l.pFcu || !l.pModelAv || !l.pPlanner || !l.pDatabase) return;
  SFcu& f = *l.pFcu;
  SideState& s = n.st.side[side];
  const int32_t mode = f.ModeND[side];
  if (mode == kModeRoseIls || mode == kModeRoseVor || BackUp(n, side)) return ClearItems(n, side);
  const int32_t aff = f.lAffND[side];
  // No option and MORA are valid but have no items, so they just empty the list; any other value
  // outside 1 to 4 is reported and set to none.
  if (aff < kAffAirports || aff > kAffWpts) {
    if (aff != kAffNone && aff != kAffMora) {
      Fmgs00DebugBreak(kDebugNd, "Traite_AffND with pSFcu->lAffND[ %d ] = %d", side, aff);
      f.lAffND[side] = kAffNone;
    }
    return ClearItems(n, side);
  }
  double a = 0, b = 0, c = 0, d = 0;
  SetNdMapBox(n, side, a, b, c, d);
  const SDatabase& db = *l.pDatabase;
  if (aff == kAffAirports || aff == kAffWpts) {
    const bool apt = aff == kAffAirports;
    auto count = apt ? db.CountAptInBox : db.CountWptInBox;
    // The getters take no box, so the count, which does, has to be called first. If either
    // function is missing the count is taken as 0, which empties the list.
    const int32_t nb = count && (apt ? db.GetAptInBox : db.GetWptInBox) ? count(a, b, c, d) : 0;
    MapItems<BddMapPoint>(s, nb, apt ? "AIRPORTS" : "WAYPOINTS", apt ? db.GetAptInBox : db.GetWptInBox,
                          apt ? db.GetAptInBoxPart : db.GetWptInBoxPart, [&](const BddMapPoint& p) {
                            // Points of the shown plan are left out of the list of map items.
                            if (apt ? AptInShownFpln(n, side, p) : WptInShownFpln(n, side, p)) return;
                            AddItem(s, p.szIdent, sizeof p.szIdent, apt ? NDS_AIRPORT : NDS_WAYPOINT, p.dLat, p.dLong);
                          });
  } else if (aff == kAffNdbs) {
    const int32_t nb = db.CountNdbInBox && db.GetNdbInBox ? db.CountNdbInBox(a, b, c, d) : 0;
    MapItems<BddNdbEntry>(s, nb, "NDBs", db.GetNdbInBox, db.GetNdbInBoxPart, [&](const BddNdbEntry& p) {
      if (!NavaidTunedByIdent(n, p)) AddItem(s, p.Ndb.szIdent, sizeof p.Ndb.szIdent, NDS_NDB, p.Ndb.dLat, p.Ndb.dLong);
    });
  } else {
    const int32_t nb = db.CountVorIlsInBox && db.GetVorIlsInBox ? db.CountVorIlsInBox(a, b, c, d) : 0;
    MapItems<BddNavaidEntry>(s, nb, "VORs", db.GetVorIlsInBox, db.GetVorIlsInBoxPart, [&](const BddNavaidEntry& p) {
      if (!NavaidTunedByFreq(n, p))
        AddItem(s, p.Navaid.szIdent, sizeof p.Navaid.szIdent, VorSymbol(p.Navaid.lClass), p.Navaid.dLat,
                p.Navaid.dLong);
    });
  }
}

void Traite_FcuEvent(Nd& n) {
  const Links& l = n.links;
  if (!n.bBound || !l.pFcu || !l.pHost) return;
  // Forgets the stored centre, since a box made for the old range or mode no longer fits.
  auto reset = [&](int32_t side) { n.st.side[side].dCentreLat = n.st.side[side].dCentreLong = kNoCentre; };
  switch (l.pFcu->lLastEvent) {
    case ev::kEvAff0a: case ev::kEvAff0b: case ev::kEvAff0c: Traite_AffND(n, 0); break;
    case ev::kEvRange0_: Traite_RangeND(n, 0); reset(0); break;
    case ev::kEvMode0_: Traite_ModeND(n, 0); reset(0); break;
    case ev::kEvAll_:
      // The order counts: range and mode are settled first because the box depends on both, and
      // the reset comes before Traite_AffND, which stores the new centre. Side 1 takes part only
      // when both sides are configured.
      for (int32_t side = 0; side < (l.pHost->lPilotSide == kBothSides ? 2 : 1); ++side) {
        reset(side);
        Traite_RangeND(n, side);
        Traite_ModeND(n, side);
        Traite_AffND(n, side);
      }
      break;
    case ev::kEvAff1a: case ev::kEvAff1b: case ev::kEvAff1c: Traite_AffND(n, 1); break;
    case ev::kEvRange1_: Traite_RangeND(n, 1); reset(1); break;
    case ev::kEvMode1_: Traite_ModeND(n, 1); reset(1); break;
    default: break;
  }
}

}  // namespace nd
