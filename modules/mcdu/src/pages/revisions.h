// The revision pages in the catalogue: LAT REV (66), DEPARTURES (68),
// ARRIVAL (69), the approach VIAS (72), AIRWAYS (108), and the definitions
// of STEP ALTS (109), EQUI-TIME POINT (112) and RTA (140); and what their
// handlers share.
//
//   {PAGE_LATERAL_REVISION, kFile, 33, InitLatRev, ..., FillLatRev},
#pragma once
#include <cstdint>

#include "mcdu/catalog.h"
#include "pages/fpln.h"  // lCurFpln values

namespace mcdu {

void FillLatRev(const Catalog& cat);
void FillDepartures(const Catalog& cat);
void FillArrival(const Catalog& cat);
void FillVias(const Catalog& cat);
void FillAirways(const Catalog& cat);
void FillStepAlts(const Catalog& cat);
void FillEquiTime(const Catalog& cat);
void FillRta(const Catalog& cat);

// Key slots: 1L..6L 0..5, 1R..6R 6..11, K12..K15 12..15.
enum RevSlot : int32_t {
  kSlot1L = 0, kSlot2L, kSlot3L, kSlot4L, kSlot5L, kSlot6L,
  kSlot1R, kSlot2R, kSlot3R, kSlot4R, kSlot5R, kSlot6R,
  kSlotK12, kSlotK13, kSlotK14, kSlotK15,
};

// Back to F-PLN (64 or 65 by its last layout), the TMPY page (70 or 71),
// back to SEC F-PLN (86 or 87).
int32_t FplnPage(const McduState& s);
int32_t TmpyPage(const McduState& s);
int32_t SecFplnPage(const McduState& s);
// LAT REV (or SEC LAT REV) shown offers its ALTN prompt (the page dumps).
bool LatRevOffersAltn(bool bSec);

}  // namespace mcdu
