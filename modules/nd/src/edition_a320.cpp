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
int32_t MoraOf(const SNdDisplay&) { return -1; }
void SetMora(SNdDisplay&, int32_t) {}

}  // namespace nd
