// SModelAv, A330/A340 edition: the shared record of MODELAV (module 6), the
// aircraft model. A header of two address words, the aircraft state (read by
// any module inside its own cycle) and the model's services.
#pragma once
#include "fmgs/shared_record.h"
#include <cstdint>

#include "records/modelav_common.h"

#ifdef FMGS_EDITION_A320
#error "modelav_a330.h is the A330/A340 record; include modelav.h"
#endif

struct SModelAv {
  SharedRecordHeader Header;  // first: dLatitude, last: GetEconSpeeds

  MODELAV_STATE_AND_SERVICES
  double (*GetDriftDownAlt)(double weight);           // ft, engine-out ceiling
  void (*ModelAvPhaseReset)();
  MODELAV_SPEED_SERVICES
};

FMGS_RECORD_BOUNDS(SModelAv, dLatitude, GetEconSpeeds)
