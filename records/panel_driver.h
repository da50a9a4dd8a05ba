// The window drivers of the outside stand-ins (FCU_V for the FCU, MANET_V for
// MANETTES, PFD_WIN for the PFD): libraries the stand-in loads at start from
// its folder (FCU/FCU_V/FCU_V.so, MANETTES/MANET_V/MANET_V.so,
// PFD/PFD_WIN/PFD_WIN.so) when they are there. A control the trainee works
// comes back as record entries, the same entries a stand-in's script plays
// (standins/script.h), so a click and a script line take one path.
#pragma once
#include <cstdint>

#include "host/include/fmgs/host_record.h"

// One entry: a member of the stand-in's record by name, its index (0 for a
// scalar) and its value.
struct PanelInput {
  char szMember[24];
  int32_t lIndex;
  double dValue;
};

// What the FCU shows beside its record's words: the managed dots of its
// windows (FcuWindow order), the heading dashes and the speed dot, as
// STEERER last set them through the FCU's services (the dashes also put
// out by a pull of the heading knob), and the V/S window's dashes, the
// heading flown and the lateral left unflown, which the FCU sets from the
// modes flown.
struct FcuLights {
  int32_t lManagedDot[3];
  int32_t lHdgDashes;
  int32_t lSpdDot;
  int32_t lVsDashes;  // 1: no V/S or FPA flown, the V/S (FPA) window dashed
  int32_t lHdgSelFlown;  // 1: HDG or TRK flown, the heading window shows its value, dot or not
  int32_t lNoLateral;    // 1: STEERER flies no lateral mode and manages none (at the gate, after the flight)
};

// What the PFD shows: STEERER's record (its flight-mode annunciations),
// MODELAV's (the aircraft's speeds, altitude, heading and vertical speed),
// the FCU's (the selected altitude, each side's baro reference and
// setting) and MANETTES' (the flaps lever), each null when its module does
// not run; and the baro alerts STEERER set through the PFD's services.
struct PfdView {
  const void* pSteerer;   // SSteerer of the edition
  const void* pModelAv;   // SModelAv of the edition
  const void* pFcu;       // SFcu
  const void* pManettes;  // SManettes
  int32_t lBaroAlert;     // 1: the sides' settings disagree (PfdBaroAlert, until PfdBaroReset)
  int32_t lStdReminder;   // 1: STD due, asked since the last frame (PfdStdReminder)
};

// <Name>00Init(1001, host, record, extra): opens the window (0), or a
// failure result; (1000, ...) closes it. `record` is the stand-in's record
// (read only), `extra` the FcuLights of the FCU (null for the others).
typedef int32_t (*PanelInitFn)(int32_t lCode, HostRecord* pHost, const void* pRecord,
                               const void* pExtra);
// <Name>00Exec(view, out, max): shows the record (and the PFD its view),
// handles the window's input and writes at most `max` entries the trainee's
// controls gave since the last call; answers their number.
typedef int32_t (*PanelExecFn)(const void* pView, PanelInput* pOut, int32_t lMax);
