// The A320 forms of the edition's steps (edition.h): no NAV back-up, no
// true-north reference, no energy arc, overlays or MORA; the message word is
// written by the services themselves.
#include "edition.h"

namespace nd {

int32_t McduKeyState(const SMcdu&) { return 1; }
int32_t TrueRefWord(const SSteerer&) { return 0; }

// Bearings and the compass always take STEERER's magnetic variation.
void FrameNorthReference(Nd& n) { n.st.dNdMagVar = n.links.pSteerer->dMagVar; }
void FrameEnergyArc(Nd&) {}
void FrameLastSteps(Nd&) {}
void BackUpToWaypoint(Nd&) {}
void PresetEditionMembers(SNdDisplay&) {}

// The runway course is a whole number of magnetic degrees.
double RunwayCourse(const BddRunway& r, double magVar) { return r.lBearing + magVar; }

void SetIlsCrsNeg(SNdDisplay&, bool) {}

constexpr int32_t kFcuRoseIls = 0, kFcuRoseVor = 1;  // FCU ModeND

// The A320 ILS scale highlight: its seconds are counted once a cycle (on
// side 0, built every cycle), so that it lasts its 10 s with two sides too;
// ROSE ILS shows it on the two scale colour words, ROSE VOR resets them.
void IlsScaleColours(Nd& n, int32_t mode) {
  NdState& st = n.st;
  if (st.lIlsHighlight == 1 && n.lSide == 0) {
    st.dIlsHighlightTimer += n.links.pHost ? n.links.pHost->dDt : 0.0;
    if (st.dIlsHighlightTimer >= nd_traits::kIlsHighlightS) st.lIlsHighlight = 0;
  }
  int32_t* scale = &n.disp.lScaleColour[2];
  if (mode == kFcuRoseIls)
    scale[0] = scale[1] = st.lIlsHighlight == 1 ? NDC_ILS_HIGHLIGHT : NDC_222;
  else if (mode == kFcuRoseVor)
    scale[0] = scale[1] = NDC_222;
}

int32_t MoraOf(const SNdDisplay&) { return -1; }
void SetMora(SNdDisplay&, int32_t) {}

}  // namespace nd
