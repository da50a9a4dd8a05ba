// ND's core: the module state kept between frames, the links to the bound
// records, the shared-record services, the frame builder and the state file.
// One Nd object is the whole module; the shell holds the only static one.
//
//   nd::Nd& n = nd::Module();          // the module's object (tests: set links)
//   nd::BuildNdFrame(n, 0);            // side 0's frame into n.disp
//   nd::NdMsgPosted(n, 25);            // a service, as SNd calls it
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fmgs/host_record.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/nd.h"
#include "records/nd_display.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "records/planner_traits.h"

namespace nd {

// One map item (32 bytes, as the state file holds it).
//   off size  meaning
//     0   8   ident, zero-terminated in its field
//     8   4   symbol code (NdNavSymbol)
//    12   4   not used (0)
//    16  16   latitude, longitude (minutes)
struct NdMapItem {
  char szIdent[8];
  int32_t lSymbol;
  int32_t lUnused;
  double dLat, dLong;
};
static_assert(sizeof(NdMapItem) == 32);

inline constexpr double kNoCentre = -9999.9;  // map centre: reload at the next frame
inline constexpr double kStartRange = 40.0;
inline constexpr double kIndicationTime = 1.5;  // seconds of a mode or range change
// STEERER's guidance modes ND tests (lGuidMode).
inline constexpr int32_t kGuidDirTo = 30, kGuidRadialIn = 31, kGuidRadialOut = 32;
// MCDU keyboard state of NAV back-up (lKeyState).
inline constexpr int32_t kKeyBackUp = 2;
// The FCU's LS push-button of each ND side.
inline constexpr int32_t kLsPb[2] = {FCU_PB_ILS1, FCU_PB_ILS2};

// What ND keeps for one side between frames.
struct SideState {
  int32_t lUnread[2] = {0, 0};  // set to 0 by the range and mode controls, read by nothing
  double dRange = kStartRange;  // NM
  int32_t lKind = NDK_ROSE;
  int32_t lSubKind = NDR_NAV;
  double dCentreLat = kNoCentre, dCentreLong = kNoCentre;
  int32_t lMapCount = 0;
  NdMapItem Map[nd_traits::kMapItems] = {};
  int32_t lDispState = NDD_NO_POSITION;
  double dDispTimer = 0.0;      // seconds left of a mode or range change
  int32_t lNdMsg = NDM_NONE;    // ND message code of the side
  double dPlanFade = 0.0;       // A320: PLAN fade factor of the aircraft symbol, 0..1
};

// Values kept beside an NdActiveLeg block by the leg geometry.
struct LegCompanion {
  double dCourseIn = 0.0, dCourseOut = 0.0, dLatchedRadius = 0.0;
  int32_t lXtkLatch = 0;
  int32_t lIcptLatch = 0;       // not saved in this edition
};

// The offset point and on-offset flag of one element, kept by ND beside the
// plan: the element has no slots for them. Keyed by the element's id, so a
// flag follows its element when PLANNER sequences the plan.
struct OffsetMark {
  int32_t lId = 0;
  int32_t lOnOffset = 0;
  double dOffLat = 0.0, dOffLong = 0.0;
};
struct OffsetMarks {
  int32_t lCount = 0;
  OffsetMark Mark[planner_traits::kListSlots];
};
inline constexpr int32_t kOffsetPrimary = 0, kOffsetTmpy = 1;

// The counters and flags of one plan drawing (NdWaypoint, DispBackUpFpln):
// rewritten by every call, never saved.
struct DrawState {
  int32_t nPRoute = 0;          // next route point
  int32_t iNbBal = 0;           // next symbol item
  bool bOnScale = false;        // the last projection lies within the range
  int32_t lShowAltn = 0;        // the MCDU shows a leg of the alternate route
  int32_t lPlanCourseLbl = 0;   // PLAN: course and distance label after the first line
  NdSymbol Spare;               // where a write past the last item goes
  OffsetMarks Offset[2];        // primary, temporary plan
};

// Every value the ND builders keep from frame to frame.
struct NdState {
  SideState side[2];
  int32_t lTunedCount = 0;      // tuned-navaid items of the last build
  double dMoraTimer = 0.0;
  LegCompanion leg[2];          // current, next
  int32_t lFirstLegIcpt = 0;
  double dIcptPtLat = 0.0, dIcptPtLong = 0.0;
  int32_t lPrevFlaps = 0;       // MANETTES lFlapsLever of the last build
  int32_t lFlapOutTime = -1;    // lSecOfDay when the flaps lever left 0, -1 none
  int32_t lGpsLostShown = 0;
  int32_t lGpsPrimaryShown = 0;
  // A320: the highlight of the ILS scales that ClrNdFlags starts, and its
  // seconds run so far.
  int32_t lIlsHighlight = 0;
  double dIlsHighlightTimer = 0.0;
  // the range and kind for which the range labels were last written
  double dLabelRange = 0.0;
  int32_t lLabelKind = -1;
  double dNdMagVar = 0.0;       // magnetic variation of this frame
  const FPLN* pShownPlan = nullptr;  // the plan drawn; null: the primary plan
  // drawing flags of the plan drawn: the MCDU shows the missed approach of
  // the main route (lTypeRte 7) or of the alternate route (16)
  int32_t lShowMissed = 0, lShowAltnMissed = 0;
  DrawState draw;
};

// The records bound at Init 1005 (all null until then).
struct Links {
  HostRecord* pHost = nullptr;
  SMcdu* pMcdu[2] = {nullptr, nullptr};
  int32_t lSecondMcdu = 0;
  SFcu* pFcu = nullptr;
  SManettes* pManettes = nullptr;
  SModelAv* pModelAv = nullptr;
  SDatabase* pDatabase = nullptr;
  SSteerer* pSteerer = nullptr;
  SRadioNav* pRadioNav = nullptr;
  SPlanner* pPlanner = nullptr;
  SCompute* pCompute = nullptr;
};

// COMPUTE's distance and bearing of the projections, kept by their exact
// inputs (bit for bit) and the functions that gave them: both sides of a
// cycle project the same points from the same centre, and a side projects
// some points more than once. With them, the sine and cosine of the last
// screen angle the point was drawn at (the other side, drawn at the same
// heading, asks them again). Never saved.
struct ProjMemo {
  struct Entry {
    uint64_t key[4];  // centre latitude, longitude, point latitude, longitude
    double dDist, dBrg;
    uint64_t angle;   // the angle's bits, when bTrig
    double dSin, dCos;
    bool bUsed, bTrig;
  };
  static constexpr uint32_t kSize = 512;  // a power of two
  double (*pfnDist)(double, double, double, double) = nullptr;
  double (*pfnBrg)(double, double, double, double) = nullptr;
  Entry e[kSize] = {};
};

// The same for the plan geometry's COMPUTE calls (point at a bearing and
// distance, bearing, distance, crossing of two bearings): mostly of fixed
// plan points, asked again by each side and each cycle. Keyed by the
// function and every input bit for bit; never saved.
struct CallMemo {
  static constexpr int32_t kInputs = 8;
  struct Entry {
    const void* pfn;
    uint64_t in[kInputs];
    double out[2];
    int32_t lResult;
    bool bUsed;
  };
  static constexpr uint32_t kSize = 256;  // a power of two
  Entry e[kSize] = {};
};

// What a side's frame is built from beyond the records of the other modules
// (which hold still through ND's cycle) and is not the same for both sides or
// may have been changed by the frame before: the side's FCU words, what the
// frame reads of its MCDU and of PLANNER by that MCDU (of the F-PLN page's
// first line, outside PLAN, only what it gives the drawing), its window, the side
// state it reads, the record words a frame reads before it writes them, and
// the state both sides share, bit for bit (but the courses of the next leg,
// which a frame writes before it reads them, and leg 0's outbound course
// when side 0's frame did so). Taken before side 0's frame and
// again before side 1's: when the two are the same (and side 0's frame wrote
// nothing outside ND), side 1's frame would write what side 0's wrote, and
// the record already holds it. Zeroed before it is filled, so that it
// compares as bytes.
inline constexpr size_t kSharedStateFrom = offsetof(NdState, lTunedCount);
inline constexpr size_t kSharedStateBytes = offsetof(NdState, draw) + offsetof(DrawState, Offset) - kSharedStateFrom;
struct SideInputs {
  int32_t lMode, lRange, lAff, lLsPb, lCanal[2];
  int32_t lKeyState, lCurFpln, lLineBits, lFirstLine, lNdMsg, lRadialEntered;
  DirToRadialRec Radial;
  DirToPreviewRec Preview;
  NdPoint Pos;
  double dRange, dCentreLat, dCentreLong, dDispTimer, dPlanFade;
  int32_t lKind, lSubKind, lMapCount, lDispState;
  int32_t lMapKind, lRecSubKind, lDevBits, lCurKind, lNextKind, lCurRight, lNextRight;
  int32_t lOffsetWrites;
  unsigned char Shared[kSharedStateBytes];
};

struct Nd {
  NdState st;
  ProjMemo memo;
  mutable CallMemo calls;
  SNdDisplay disp;
  // NdSymbols from this one on have lSymbol 0: Item() raises it, a clear
  // lowers it, so a frame's clear stays off the symbols no frame has used.
  int32_t lSymbolsUsed = nd_traits::kSymbols;
  // NavItems from this one on have lSymbol NDS_NONE: the tuned navaids and
  // the map items raise it, the map items' clear of the rest lowers it.
  int32_t lNavItemsUsed = nd_traits::kNavItems;
  Links links;
  bool bBound = false;          // binding completed: only then the records are read
  int32_t lSide = 0;            // ND side being built
  int32_t lMcduSide = 0;        // MCDU side of that ND side
  // Counted by the frames: debug lines and words written into other
  // modules' records (a bad word corrected, a profile marker moved), and
  // the writes of the lateral offset's marks.
  int32_t lOutsideWrites = 0;
  int32_t lOffsetWrites = 0;
  // Side 0's inputs of this cycle, and whether side 1 may take its frame.
  SideInputs side0In;
  bool bSide0Shared = false;
  // Leg 0's outbound course: written by the frame's block-0 turn, and the
  // frame's reads of it before that; whether side 0's frame wrote it before
  // any read (side 1's would too: the value it had is no input then).
  bool bLeg0OutSet = false;
  int32_t lLeg0OutEarly = 0;
  bool bSide0Leg0OutFresh = false;
};

// The module's object.
Nd& Module();

// Start state: the module state's start values and the display record zeroed
// and preset.
void ResetState(NdState& st);
void PresetDisplay(SNdDisplay& d);

// Services of SNd.
inline constexpr int32_t kBackUpPlanPosted = 63;  // PLANNER's number for a back-up plan
void ClrNdMsgs(Nd& n);
void NdMsgPosted(Nd& n, int32_t lMsg);
void NdMsgRemoved(Nd& n, int32_t lMsg);
void TakeNdNextLeg(Nd& n);
void ClrNdActiveLeg(Nd& n);
// A320 services: the current block becomes an offset leg (kind 8) of the
// primary plan's offset; the ILS scale highlight starts.
inline constexpr int32_t kLegOffset = 8;
void SetNdActiveLeg8(Nd& n);
void ClrNdFlags(Nd& n);

// Texts: every NdText is written through these, cut to its 15-byte field
// (14 characters and the zero byte); the bytes after the zero byte are kept.
// SetText writes into t as it formats: no argument points into t itself.
void SetText(NdText& t, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
inline void EmptyText(NdText& t) { t.szText[0] = 0; }
// SetText(t, "text") of a literal with no conversion in it (no '%'): its
// characters and zero byte copied as they are, with no format to read.
template <size_t N>
inline void SetLiteral(NdText& t, const char (&s)[N]) {
  static_assert(N <= sizeof(NdText::szText), "the literal fits the text's field");
  std::memcpy(t.szText, s, N);
}
// SetText(t, "%.*s", n, s): the first n characters of s, to its zero byte
// (an ident that fills its field has none).
void SetIdent(NdText& t, const char* s, size_t n);
// SetText of numbers alone: the same bytes, the formatting of a format and
// numbers seen lately (most of a frame's numbers are the last cycle's) taken
// back instead of done again. szFormat is a literal.
void SetNumText(NdText& t, const char* szFormat, double v);
void SetNumText(NdText& t, const char* szFormat, int a, int b);
// Cross-track text of dXtk (NM, right positive) and its side byte.
void FormatXtk(NdText& t, double dXtk);
// "%2d:%02d" of whole minutes; empty for a negative, non-finite or too large time.
void FormatEta(NdText& t, double dPredTimeMin);
// "%5.1f" up to 20.0 NM, else "%4.0f ".
void FormatDist(NdText& t, double dDistNm);
double NormHdg360(double h);
// Degrees, and minutes of arc, to radians: every sine and cosine of ND takes
// its angle through these.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double Rad(double deg) { return deg * kPi / 180.0; }
inline constexpr double RadOfMinutes(double minutes) { return Rad(minutes / 60.0); }
inline constexpr double Deg(double rad) { return rad * 180.0 / kPi; }

// The frame of one side into n.disp, when ND is bound to the records it reads.
bool NdFrameReady(const Nd& n);
void BuildNdFrame(Nd& n, int32_t lSide);
// The frame of a side in ND's cycle (side 0 first, then side 1): side 1's
// frame is side 0's, left in the record, when its inputs are side 0's (see
// SideInputs); else it is built.
void BuildSideFrame(Nd& n, int32_t lSide);
// Side 1 takes side 0's frame: the record is left as it is, the side's state
// takes what side 0's frame wrote of its own.
void TakeSide0Frame(Nd& n);
// Side lSide's inputs; whether side 1 may take side 0's frame.
void TakeSideInputs(const Nd& n, int32_t lSide, SideInputs& k);
bool Side1TakesSide0Frame(const Nd& n, const SideInputs& side1);

// The FCU's EFIS controls: the last event word, then one control of a side.
// Impossible values get a debug line and are written back corrected.
void Traite_FcuEvent(Nd& n);
void Traite_RangeND(Nd& n, int32_t lSide);
void Traite_ModeND(Nd& n, int32_t lSide);
// Map items: stale when the would-be centre moved past a quarter of the
// range; a reload follows the side's map option (none, clears the items).
bool NdMapStale(Nd& n, int32_t lSide);
void Traite_AffND(Nd& n, int32_t lSide);
// Centres the side's map and gives the query box (minutes).
void SetNdMapBox(Nd& n, int32_t lSide, double& dLatMin, double& dLatMax, double& dLongMin,
                 double& dLongMax);
// Code tables: the sign of an altitude constraint type, the symbol
// (NdNavSymbol) of an element type, the element type of a navaid class.
char CstrSignChar(int32_t lCstrType);
int32_t EltSymbolCode(int32_t lType);
int32_t NavClassToEltType(int32_t lClass);
// Compass, range labels and selected-heading bug of the side being built.
void DispNdCompass(Nd& n);
// Route style (lRouteStyle) of the segment leaving an element: its route part,
// the missed-approach flags of the drawing, and whether managed guidance
// flies it. lOnOffset: the element lies on the lateral offset path;
// lPlanOffset: the primary plan has an offset.
int32_t FplnEltColour(const Nd& n, const EleFpln& e, int32_t lOnOffset, int32_t lPlanOffset);
// The flight-plan layer of the side being built: route polyline and styles,
// symbols, runway markers, holds, the two active-leg blocks, offset path,
// engine-out SID, vertical-profile markers and the equi-time point. `plan`
// is the plan the MCDU shows; the primary plan is always drawn.
void NdWaypoint(Nd& n, const FPLN& plan);
// The same, reduced, for the back-up plan of the MCDU side in NAV back-up.
void DrawBackUpPlan(Nd& n);
// Whether element `lId` of a plan (kOffsetPrimary, kOffsetTmpy) lies on the
// lateral offset; 0 for an element ND has not placed.
int32_t NdOnOffset(const Nd& n, int32_t lPlan, int32_t lId);
// Tuned navaids into NavItems from the first item on; answers how many.
int32_t DisplayBalises(Nd& n);
// The two receiver blocks (name, mark, frequency, DME, unit) and needles.
void DisplayTuneVORs(Nd& n);
// The deviation display of ROSE ILS and ROSE VOR, the ILS course of ROSE NAV and ARC.
void ShowNDDeviations(Nd& n);
// FIX INFO reference fixes with their radial and abeam points.
void DispFixInfo(Nd& n);
// DIR TO radial line and DIR TO preview of the MCDU side.
void DispDirToOverlay(Nd& n);
// The preview turn from the aircraft onto the direct course to the DIR TO
// target, into DirToTarget (centre absolute, angles heading-relative outside PLAN).
void NdDirToTurn(Nd& n);
// MORA of the map option "MORA": refreshed every 60 s of simulated time.
inline constexpr double kMoraPeriodS = 60.0;
void DispNdMora(Nd& n);
// Relative position of a point on the side being built, and whether it lies
// within the range.
NdPoint ProjNdPoint(Nd& n, double dLat, double dLong, bool* pOnScale);
// Absolute position: the relative one plus the window and the display origin.
NdPoint ProjNdPointAbs(Nd& n, double dLat, double dLong);

// State file 13: 0, or the host service's code, or 2004 when the file was refused.
inline constexpr double kStateVersion = nd_traits::kStateVersion;
int32_t SaveNdState(Nd& n);
int32_t RestoreNdState(Nd& n);

}  // namespace nd
