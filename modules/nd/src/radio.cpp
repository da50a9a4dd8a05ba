// The navaids RADIONAV has tuned: their map items, the two receiver blocks
// with their bearing needles, and the deviation display.
#include <algorithm>
#include <cmath>

#include "fmgs/fmgsrun.h"
#include "edition.h"
#include "nd/core.h"

namespace nd {

namespace {

constexpr int32_t kDebugNd = fmgs::kModNd;
constexpr int32_t kVor1 = 0, kAdf1 = 2;       // NavAid entries of receiver 1; receiver 2 follows each
// RadioText of a block: name, reference mark (A330/A340 only), frequency, DME, unit.
constexpr int32_t kBlockTexts = nd_traits::kRadioTextsPerSide;
constexpr bool kA320 = nd_traits::kA320;
// Without the mark the later texts move down one: the unit is text 3 on the A320 and text 4
// otherwise.
enum : int32_t {
  kTxtName = 0, kTxtMark = kA320 ? -1 : 1, kTxtFreq = kA320 ? 1 : 2, kTxtDme = kTxtFreq + 1,
  kTxtUnit = kTxtFreq + 2
};
// The block's reference mark; the A320 block has none, its mark goes to a
// text nothing reads.
NdText& Mark(NdText* txt) {
  static NdText unused;
  // Returning here keeps the A320 index of -1 from ever being used.
  if constexpr (kA320) return unused;
  return txt[kTxtMark];
}
// A course of whole degrees with the A320 apostrophe; a course that is not a
// number or beyond a word shows "--- ".
void CourseText(NdText& t, double crs) {
  // The range test comes before the cast because converting a double outside the int32_t range is
  // undefined; the cast then drops the fraction, so 269.9 shows as 269'.
  if (!std::isfinite(crs) || crs >= 2147483648.0 || crs < -2147483648.0) {
    SetLiteral(t, "--- ");
    return;
  }
  SetText(t, "%03d'", static_cast<int>(static_cast<int32_t>(crs)));
}
// Radio selectors of the FCU (lCanalRadio1, lCanalRadio2).
enum : int32_t { kSelOff = 0, kSelAdf = 1, kSelVor = 2 };
// lIdentFlag entries and values.
enum : int32_t { kFlagDev = 0, kFlagLeft = 1 };
enum : int32_t { kIdentNormal = 0, kIdentNotReceived = 1, kIdentBackUp = 2 };
// lNeedleKind values.
enum : int32_t { kNeedleNone = 0, kNeedleVor = 1, kNeedleAdf = 2 };
// lDevBits.
enum : int32_t { kBitIlsCrs = 1, kBitIls = 4, kBitVor = 8, kBitCrsText = 16 };
// FCU ModeND.
enum : int32_t { kModeRoseIls = 0, kModeRoseVor = 1, kModeRoseNav = 2, kModeArc = 3, kModePlan = 4,
                 kModeSixth = 5 };
// ILS receiver states (lIlsTuned) and types.
enum : int32_t { kIlsNone = 0, kIlsReceived = 1, kIlsCourseOnly = 3 };
constexpr int32_t kIlsDmeType = 5;
constexpr int32_t kPhaseApproach = 7;
constexpr double kDualIlsRadioAltFt = 700.0;
constexpr double kIlsIdentNm = 40.0;          // the ILS ident is shown nearer than this
constexpr double kDmeWholeNm = 20.0;          // DME distances from here on in whole NM
constexpr int32_t kPilotBoth = 2;
// Deviation scales: dots (degrees for a VOR) at full scale, pixels per dot.
constexpr double kLocFullDots = 1.6, kLocPxPerDot = 47.5, kLocFullPx = 76.0;
// Full scale times pixels per unit equals the full deflection (0.8 * 125 = 100, and 1.6 * 47.5 =
// 10 * 7.6 = 76), so the pointer does not jump where Deflection starts to limit it.
constexpr double kGsFullDots = 0.8, kGsPxPerDot = 125.0, kGsFullPx = 100.0;
constexpr double kVorFullDeg = 10.0, kVorPxPerDeg = 7.6;
// Stored when there is no valid deviation; both lie outside what Deflection can return for their
// scale.
constexpr float kNoLatDev = -1000.0f, kNoGsDev = -120.0f;

// The ILS receiver as ND reads it: the first one's members stand in the
// record itself, the second's in its own block.
struct Ils {
  int32_t lTuned, lCrsValid, lType, lRecv;
  // Points into the radio record, not to a copy; nIdent is the size of that field, which bounds
  // the read when no zero byte ends the ident.
  const char* szIdent;
  size_t nIdent;
  double dFreq, dCrs, dDist, dDmeDist;
};

// Both initialiser lists are positional and must follow the member order of Ils.
Ils IlsOf(const SRadioNav& r, bool second) {
  if (second) {
    const RadNavIls& i = r.Ils2;
    return {i.lIlsTuned, i.lIlsCrsValid, i.lIlsType, i.lIlsRecv, i.szIlsIdent, sizeof i.szIlsIdent,
            i.dIlsFreq,  i.dIlsCrs,      i.dIlsDist, i.dIlsDmeDist};
  }
  return {r.lIlsTuned, r.lIlsCrsValid, r.lIlsType, r.lIlsRecv, r.szIlsIdent, sizeof r.szIlsIdent,
          r.dIlsFreq,  r.dIlsCrs,      r.dIlsDist, r.dIlsDmeDist};
}

// A side without an MCDU counts as not in back-up.
bool BackUp(const Nd& n) {
  const SMcdu* m = n.links.pMcdu[n.lMcduSide];
  return m && McduKeyState(*m) == kKeyBackUp;
}

// An unknown type is counted, reported and then overwritten with RADNAV_VOR in the shared record,
// so the following cycle finds a known type unless it is set wrong again.
int32_t TunedSymbol(Nd& n, SRadioNav& r, int32_t entry) {
  RadNavTuned& t = r.NavAid[entry];
  switch (t.lType) {
    case RADNAV_VOR: return NDS_VOR;
    case RADNAV_VOR_DME: case RADNAV_VORTAC: return NDS_VORDME;
    case RADNAV_DME: return NDS_DME;
    case RADNAV_TACAN: return NDS_TACAN;
    default:
      ++n.lOutsideWrites;
      Fmgs00DebugBreak(kDebugNd, "DisplayBalises with pSRadioNav->NavAid[%d].lType = %d", entry, t.lType);
      t.lType = RADNAV_VOR;
      return NDS_VOR;
  }
}

// Frequency or ident of VOR receiver k into its block's frequency text.
void FreqText(Nd& n, int32_t k) {
  const RadNavTuned& v = n.links.pRadioNav->NavAid[kVor1 + k];
  NdText& t = n.disp.RadioText[k * kBlockTexts + kTxtFreq];
  int32_t& flag = n.disp.lIdentFlag[kFlagLeft + k];
  // A DME (A320) is shown as a TACAN: its frequency.
  if (v.lType == RADNAV_TACAN || (kA320 && v.lType == RADNAV_DME)) {
    SetNumText(t, "%6.2f", v.dFreq);
    // Any lValid other than 1 is flagged as not received; the callers have already dealt with 0.
    flag = v.lValid != 1 ? kIdentNotReceived : kIdentNormal;
  } else if (v.lIdentOk != 1) {
    SetNumText(t, "%6.2f", v.dFreq);
    // With no ident to show, the flag stays normal even if lValid is not 1.
    flag = kIdentNormal;
  } else {
    SetIdent(t, v.szIdent, sizeof v.szIdent);
    flag = v.lValid != 1 ? kIdentNotReceived : kIdentNormal;
  }
}

// Name, colours and the texts an ADF does not use are set first, then one of three outcomes
// follows: nothing received, ident with needle, or frequency without needle.
void AdfBlock(Nd& n, int32_t k, NdText* txt) {
  const SRadioNav& r = *n.links.pRadioNav;
  const RadNavTuned& a = r.NavAid[kAdf1 + k];
  SNdDisplay& d = n.disp;
  SetText(txt[kTxtName], k == 0 ? "ADF1" : "ADF2");
  txt[kTxtName].cByte = txt[kTxtFreq].cByte = NDC_217;
  d.lRadioColour[k] = NDC_217;
  EmptyText(txt[kTxtDme]);
  EmptyText(txt[kTxtUnit]);
  // A mark left by the VOR this block showed before means nothing for an ADF.
  EmptyText(Mark(txt));
  // This return also skips the back-up flag, leaving the normal value DisplayTuneVORs set.
  if (a.lValid == 0) {
    EmptyText(txt[kTxtFreq]);
    d.lNeedleKind[k] = kNeedleNone;
    return;
  }
  if (a.lIdentOk == 1) {
    SetIdent(txt[kTxtFreq], a.szIdent, sizeof a.szIdent);
    d.lIdentFlag[kFlagLeft + k] = a.lValid != 1 ? kIdentNotReceived : kIdentNormal;
    d.lNeedleKind[k] = kNeedleAdf;
    d.fNeedle[k] = static_cast<float>(a.dBearing - n.st.dNdMagVar);
  } else {
    SetNumText(txt[kTxtFreq], "%4.1f", a.dFreq);
    d.lNeedleKind[k] = kNeedleNone;
  }
  // Comes last so that back-up overrides the reception flag set above.
  if (BackUp(n)) d.lIdentFlag[kFlagLeft + k] = kIdentBackUp;
}

// Fills one VOR block: texts and distance first, then the needle, whose magnetic variation and
// reference mark depend on the ND mode and on back-up.
void VorBlock(Nd& n, int32_t k, NdText* txt) {
  const Links& l = n.links;
  const SRadioNav& r = *l.pRadioNav;
  const SSteerer& g = *l.pSteerer;
  const RadNavTuned& v = r.NavAid[kVor1 + k];
  SNdDisplay& d = n.disp;
  SetText(txt[kTxtName], k == 0 ? "VOR1" : "VOR2");
  SetLiteral(txt[kTxtUnit], "NM");
  txt[kTxtName].cByte = txt[kTxtFreq].cByte = NDC_222;
  d.lRadioColour[k] = NDC_222;
  if (v.lValid == 0) {
    SetLiteral(txt[kTxtDme], "---");
    EmptyText(txt[kTxtFreq]);
    EmptyText(Mark(txt));
    d.lNeedleKind[k] = kNeedleNone;
    return;
  }
  // Sets the ident flag as well, so it has to run before the back-up override at the end.
  FreqText(n, k);
  // The A320 has no needle for a DME.
  const bool needle = v.lType >= RADNAV_VOR && v.lType <= RADNAV_NDB && !(kA320 && v.lType == RADNAV_DME);
  d.lNeedleKind[k] = needle && v.lIdentOk == 1 ? kNeedleVor : kNeedleNone;
  // Types ordered below RADNAV_VOR_DME carry no distance. From 20 NM on the tenths are dropped:
  // 19.4 stays 19.4, while 25.4 shows as 25 with a leading blank.
  if (v.lType < RADNAV_VOR_DME || v.lIdentOk != 1)
    SetLiteral(txt[kTxtDme], "---");
  else if (v.dDmeDist >= kDmeWholeNm)
    SetNumText(txt[kTxtDme], "%3.0f", v.dDmeDist);
  else
    SetNumText(txt[kTxtDme], "%4.1f", v.dDmeDist);
  const bool backUp = BackUp(n);
  // The mark tells of a mismatch between the reference in use and the station's correction; when
  // both agree there is none.
  const bool trueRef = TrueRefWord(g) == 1, corr = r.lVorCorr[k] != 0;
  const int32_t mode = l.pFcu->ModeND[n.lSide];
  NdText& mark = Mark(txt);
  // Cleared on each pass because the branches below write it only on a mismatch.
  EmptyText(mark);
  d.lRadioColour[k] = NDC_222;
  if (mode == kModeRoseIls || mode == kModeRoseVor) {
    if (backUp) {
      // Back-up swaps the source of the variation: here ND's own value replaces the steerer's, and
      // in the other modes the steerer's replaces ND's.
      d.fNeedle[k] = static_cast<float>(v.dBearing - n.st.dNdMagVar);
    } else {
      d.fNeedle[k] = static_cast<float>(v.dBearing - g.dMagVar);
      if (trueRef && !corr) {
        SetLiteral(mark, "MAG");
        mark.cByte = NDC_218;
      } else if (!trueRef && corr) {
        SetLiteral(mark, "CORR");
        mark.cByte = NDC_219;
      }
    }
  } else if (backUp) {
    d.fNeedle[k] = static_cast<float>(v.dBearing - g.dMagVar);
  } else {
    d.fNeedle[k] = static_cast<float>(v.dBearing - n.st.dNdMagVar);
    // Here either mismatch gives CORR, and the block's colour changes with it; the ILS and VOR
    // roses tell MAG from CORR and leave the colour alone.
    if (!kA320 && trueRef != corr) {
      SetLiteral(mark, "CORR");
      mark.cByte = NDC_219;
      d.lRadioColour[k] = NDC_219;
    }
  }
  if (backUp) d.lIdentFlag[kFlagLeft + k] = kIdentBackUp;
}

// Within full scale, the deviation times its scale; beyond it, the full
// deflection (to the left, negative, for a positive deviation).
float Deflection(double dev, double fullDev, double pxPerUnit, double fullPx) {
  // On the localizer scale 0.8 dots gives -38 px, and 2.0 dots is held at -76 px.
  if (std::fabs(dev) >= fullDev) return static_cast<float>(dev > 0.0 ? -fullPx : fullPx);
  return static_cast<float>(dev * -pxPerUnit);
}

void RoseIls(Nd& n) {
  const Links& l = n.links;
  const SRadioNav& r = *l.pRadioNav;
  const SModelAv& av = *l.pModelAv;
  SNdDisplay& d = n.disp;
  // The second receiver replaces the first only when all three hold: approach phase, radio
  // altitude at or below 700 ft and lDualIls set.
  const bool second = l.pSteerer->lPhase == kPhaseApproach && av.dRadioAlt <= kDualIlsRadioAltFt && r.lDualIls != 0;
  const Ils ils = IlsOf(r, second);
  // Leaves lDevBits at the 0 set by ShowNDDeviations; the texts keep their earlier content.
  if (ils.lTuned == kIlsNone) return;
  const double dist = ils.lType == kIlsDmeType ? ils.dDmeDist : ils.dDist;
  // The limit itself is blank: an ident shows at 39.9 NM and not at 40.
  if (dist >= kIlsIdentNm)
    EmptyText(d.txtDevIdent);
  else
    SetIdent(d.txtDevIdent, ils.szIdent, ils.nIdent);
  int32_t& flag = d.lIdentFlag[kFlagDev];
  // Shared by the two states that can have a valid course. The pointer takes the course's
  // magnitude, while its sign goes separately to SetIlsCrsNeg below.
  auto course = [&] {
    if (kA320)
      CourseText(d.txtDevCrs, ils.dCrs);
    else
      SetNumText(d.txtDevCrs, "%03.0f", std::fabs(ils.dCrs));
    // Course 270 on heading 250 puts the pointer at 20; ND's variation is added only when lRecv is
    // 1.
    d.fCrsPtr = static_cast<float>(std::fabs(ils.dCrs) - av.dHeading + (ils.lRecv == 1 ? n.st.dNdMagVar : 0.0));
  };
  // In this state a missing course shows as zeros with the pointer turned to match, whereas the
  // other states show dashes and leave the pointer where it was.
  if (ils.lTuned == kIlsCourseOnly) {
    flag = kIdentNotReceived;
    if (ils.lCrsValid == 0) {
      SetText(d.txtDevCrs, kA320 ? "000'" : "000");
      d.fCrsPtr = static_cast<float>(-(av.dHeading - n.st.dNdMagVar));
    } else {
      course();
    }
  } else {
    flag = ils.lTuned != kIlsReceived ? kIdentNotReceived : kIdentNormal;
    if (ils.lCrsValid == 0) {
      SetText(d.txtDevCrs, kA320 ? "--- " : "---");
      d.lDevBits |= kBitCrsText;
    } else {
      course();
    }
  }
  SetNumText(d.txtDevFreq, "%6.2f", ils.dFreq);
  d.lDevBits |= kBitIls;
  d.txtDevFreq.cByte = d.txtDevCrs.cByte = d.txtDevIdent.cByte = NDC_219;
  d.fLatDev = r.lLocValid < 1 ? kNoLatDev : Deflection(r.dLocDev, kLocFullDots, kLocPxPerDot, kLocFullPx);
  d.fGsDev = r.lGsValid < 1 ? kNoGsDev : Deflection(r.dGsDev, kGsFullDots, kGsPxPerDot, kGsFullPx);
  SetIlsCrsNeg(d, ils.dCrs < 0.0);
  // Placed after both branches because each of them writes the flag.
  if (BackUp(n)) flag = kIdentBackUp;
}

void RoseVor(Nd& n) {
  const Links& l = n.links;
  const SRadioNav& r = *l.pRadioNav;
  const SModelAv& av = *l.pModelAv;
  SNdDisplay& d = n.disp;
  const int32_t pilot = l.pHost->lPilotSide;
  // Pilot side 1 takes receiver 2, kPilotBoth gives each ND side its own receiver, and any other
  // value takes receiver 1.
  const int32_t k = pilot == 1 ? 1 : pilot == kPilotBoth ? n.lSide : 0;
  const RadNavTuned& v = r.NavAid[kVor1 + k];
  int32_t& flag = d.lIdentFlag[kFlagDev];
  // Without reception the ident, frequency, deviation and to/from values are left alone and
  // kBitVor stays clear; the course below is still handled.
  if (v.lValid != 0) {
    if (v.lType == RADNAV_TACAN) {
      EmptyText(d.txtDevIdent);
      EmptyText(d.txtDevFreq);
      d.txtDevFreq.szText[3] = 0;
      // Only the exception is written, as ShowNDDeviations has already set the flag to normal.
      if (v.lValid != 1) flag = kIdentNotReceived;
    } else {
      if (v.lIdentOk == 1) {
        SetIdent(d.txtDevIdent, v.szIdent, sizeof v.szIdent);
        if (v.lValid != 1) flag = kIdentNotReceived;
      } else {
        EmptyText(d.txtDevIdent);
        flag = kIdentNormal;
      }
      SetNumText(d.txtDevFreq, "%6.2f", v.dFreq);
    }
    d.txtDevCrs.cByte = NDC_220;
    d.txtDevFreq.cByte = d.txtDevIdent.cByte = NDC_222;
    d.lDevBits |= kBitVor;
    // Bearing and course are each sorted into a half circle split at 90 and 270: the same half
    // gives 1, different halves give -1. Bearing 30 with course 60 gives 1, bearing 200 with
    // course 60 gives -1. A course exactly on the split gives 1 either way.
    const bool ahead = v.dBearing < 90.0 || v.dBearing > 270.0;
    if (ahead)
      d.fToFrom = v.lCrs <= 90 || v.lCrs >= 270 ? 1.0f : -1.0f;
    else
      d.fToFrom = v.lCrs < 90 || v.lCrs > 270 ? -1.0f : 1.0f;
    // Without an ident no deviation is shown, even with a signal.
    d.fLatDev = v.lIdentOk == 1 ? Deflection(r.dVorDev[k], kVorFullDeg, kVorPxPerDeg, kLocFullPx) : kNoLatDev;
    if (BackUp(n)) flag = kIdentBackUp;
  }
  // Stands outside the reception test because the set course does not depend on a received
  // station.
  if (v.lCrsSet == 0) {
    SetText(d.txtDevCrs, kA320 ? "--- " : "---");
  } else {
    SetText(d.txtDevCrs, kA320 ? "%03d'" : "%03d", static_cast<int>(v.lCrs));
    d.lDevBits |= kBitCrsText;
    // Course 90 on heading 100 with a variation of 2 gives 90 - 98 = -8.
    d.fVorCrsPtr = static_cast<float>(v.lCrs - (av.dHeading - n.st.dNdMagVar));
  }
}

// Shows the course of the first ILS receiver in the NAV rose and ARC, and only while the side's LS
// button is on and a valid course is tuned; otherwise dashes appear and no bit is set.
void IlsCourse(Nd& n) {
  const Links& l = n.links;
  const SRadioNav& r = *l.pRadioNav;
  SNdDisplay& d = n.disp;
  if (l.pFcu->lPbState[kLsPb[n.lSide]] == 1 && r.lIlsCrsValid != 0 && r.lIlsTuned != kIlsNone) {
    if (kA320)
      CourseText(d.txtDevCrs, r.dIlsCrs);
    else
      SetNumText(d.txtDevCrs, "%03.0f", std::fabs(r.dIlsCrs));
    // Same formula as in RoseIls, but with the steerer's variation in place of ND's.
    d.fCrsPtr = static_cast<float>(std::fabs(r.dIlsCrs) - l.pModelAv->dHeading +
                                   (r.lIlsRecv == 1 ? l.pSteerer->dMagVar : 0.0));
    d.lDevBits |= kBitIlsCrs;
  } else {
    SetText(d.txtDevCrs, kA320 ? "--- " : "---");
  }
}

}  // namespace

// Returns how many entries of NavItems it filled, counted from index 0 and at most four; modes
// that show no tuned navaids give 0.
int32_t DisplayBalises(Nd& n) {
  const Links& l = n.links;
  if (!l.pRadioNav || !l.pFcu) return 0;
  const int32_t mode = l.pFcu->ModeND[n.lSide];
  // (the A320's mode 5 is PLAN, with its tuned navaids)
  if (mode == kModeRoseIls || mode == kModeRoseVor || (!kA320 && mode == kModeSixth)) return 0;
  SRadioNav& r = *l.pRadioNav;
  int32_t count = 0;
  for (int32_t entry = kVor1; entry < kAdf1 + 2; ++entry) {
    const RadNavTuned& t = r.NavAid[entry];
    // Skipped receivers leave no gap: if only entries 0 and 3 are valid, they fill items 0 and 1.
    if (t.lValid == 0) continue;
    NdNavItem& it = n.disp.NavItems[count++];
    const NdPoint p = ProjNdPoint(n, t.dLat, t.dLong, nullptr);
    it.x = p.x;
    it.y = p.y;
    SetIdent(it.Text, t.szIdent, sizeof t.szIdent);
    it.Text.cByte = NDC_220;
    // The type is looked up for the two VOR receivers alone; an ADF entry gets the NDB symbol
    // whatever its type.
    it.lSymbol = entry < kAdf1 ? TunedSymbol(n, r, entry) : NDS_NDB;
  }
  // A high-water mark: a smaller count does not lower it here.
  n.lNavItemsUsed = std::max(n.lNavItemsUsed, count);
  return count;
}

void DisplayTuneVORs(Nd& n) {
  const Links& l = n.links;
  if (!l.pRadioNav || !l.pFcu) return;
  SNdDisplay& d = n.disp;
  SFcu& f = *l.pFcu;
  // Reset before the blocks are built, since some of their paths return without writing the flag.
  d.lIdentFlag[kFlagLeft] = d.lIdentFlag[kFlagLeft + 1] = kIdentNormal;
  // Pointers, so that an invalid selector can be put back to off in the FCU record itself.
  int32_t* selector[2] = {&f.lCanalRadio1[n.lSide], &f.lCanalRadio2[n.lSide]};
  for (int32_t k = 0; k < 2; ++k) {
    NdText* txt = &d.RadioText[k * kBlockTexts];
    switch (*selector[k]) {
      // The continue goes on to the next receiver; only a selector that is off, or was just
      // corrected to off, leaves the switch and reaches the clearing code below.
      case kSelAdf: AdfBlock(n, k, txt); continue;
      case kSelVor: VorBlock(n, k, txt); continue;
      case kSelOff: break;
      default:
        ++n.lOutsideWrites;
        if (kA320 && k == 0)
          Fmgs00DebugBreak(kDebugNd, "DisplayTuneVORs with pSFcu->lCanalRadio1 = %d", *selector[k]);
        else if (kA320)
          Fmgs00DebugBreak(kDebugNd, "DisplayTuneVORs with pSFcu->lCanalRadio2 = %d", *selector[k]);
        else if (k == 0)
          Fmgs00DebugBreak(kDebugNd, "DisplayTuneVORs with pSFcu->lCanalRadio1[ iECP ] = %d", *selector[k]);
        else
          Fmgs00DebugBreak(kDebugNd, "DisplayTuneVORs with pSFcu->lCanalRadio2[ iECP ] = %d", *selector[k]);
        *selector[k] = kSelOff;
        break;
    }
    d.lNeedleKind[k] = kNeedleNone;
    for (int32_t i = 0; i < kBlockTexts; ++i) EmptyText(txt[i]);
  }
}

// Clears the bits and the flag, then lets the builder of the current mode fill the deviation
// display.
void ShowNDDeviations(Nd& n) {
  const Links& l = n.links;
  if (!l.pRadioNav || !l.pFcu) return;
  SNdDisplay& d = n.disp;
  // Has to come before the switch, because the builders only add bits and would otherwise keep
  // those of the previous mode.
  d.lDevBits = 0;
  d.lIdentFlag[kFlagDev] = kIdentNormal;
  // A reference, so the correction in the default case reaches the FCU record.
  int32_t& mode = l.pFcu->ModeND[n.lSide];
  // Runs on the mode as read, before the default case can replace it.
  if constexpr (kA320) IlsScaleColours(n, mode);
  switch (mode) {
    case kModeRoseIls: RoseIls(n); break;
    case kModeRoseVor: RoseVor(n); break;
    case kModeRoseNav: case kModeArc: IlsCourse(n); break;
    // These modes show no deviation, so the cleared bits stand.
    case kModePlan: case kModeSixth: break;
    default:
      // An unknown mode is counted, reported and turned into PLAN, which leaves this cycle without
      // deviations and gives the next a known mode.
      ++n.lOutsideWrites;
      Fmgs00DebugBreak(kDebugNd, "ShowNDDeviations with pSFcu->ModeND[ %d ] = %d", n.lSide, mode);
      mode = kModePlan;
      break;
  }
}

}  // namespace nd
