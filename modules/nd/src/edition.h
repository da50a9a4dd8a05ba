// The steps of the frame, the record presets and the readings whose form
// differs by edition: each edition's own file (edition_a330.cpp or
// edition_a320.cpp) defines them, so the shared files name no member that
// only one edition's records have.
#pragma once
#include <cstdint>

#include "nd/core.h"

namespace nd {

// The MCDU's keyboard state (2 = NAV back-up); the A320 MCDU has no NAV
// back-up, its word reads 1.
int32_t McduKeyState(const SMcdu& m);
// STEERER's true-reference word (0, magnetic, in the A320 edition).
int32_t TrueRefWord(const SSteerer& g);
// Frame step 3: the magnetic variation of the frame and, A330/A340, the
// true-reference indications and the grid heading.
void FrameNorthReference(Nd& n);
// Frame step 12: the required-distance-to-land arc (A330/A340).
void FrameEnergyArc(Nd& n);
// Frame steps 16 to 19: overlays, message copy, MORA, lever memory (A330/A340).
void FrameLastSteps(Nd& n);
// The projection near a pole (A330/A340; the A320 has no polar plane):
// scaled distance d (range units) and angle (radians from north) of a point
// from the centre.
void PolarPlane(double cLat, double cLong, double dLat, double dLong, double range, double& d, double& angle);
// The presets of the members only one edition has.
void PresetEditionMembers(SNdDisplay& d);
// The runway course of a runway record, made magnetic with the plan's variation.
double RunwayCourse(const BddRunway& r, double magVar);
// lIlsCrsNeg (A330/A340).
void SetIlsCrsNeg(SNdDisplay& d, bool neg);
// lMora (A330/A340; -1 in the A320 edition, which has none).
int32_t MoraOf(const SNdDisplay& d);
void SetMora(SNdDisplay& d, int32_t lMora);

}  // namespace nd

namespace nd {
// One step into 0..360.
inline double OneStep360(double h) {
  if (h < 0.0) return h + 360.0;
  if (h >= 360.0) return h - 360.0;
  return h;
}
// A320 only: the ILS scale highlight of ClrNdFlags, counted once a cycle,
// into the scale colour words of ROSE ILS and ROSE VOR (FCU mode).
void IlsScaleColours(Nd& n, int32_t mode);
// The TO waypoint of the back-up plan in NAV back-up (A330/A340).
void BackUpToWaypoint(Nd& n);
}  // namespace nd
