// Shared record of the small test modules (FCU and PFD numbers) that bind
// each other in the protocol tests.
#pragma once
#include <cstdint>

#include "fmgs/shared_record.h"

struct STestMod {
  SharedRecordHeader Header;
  int32_t lFirst;
  int32_t lCycles;      // working cycles
  int32_t lPeerCycles;  // the bound peer's lCycles, read each cycle (-1 unbound)
  int32_t lTabSize;     // bytes of pTab
  void* pTab;           // table saved and restored as a table block
  int32_t lLast;
};
FMGS_RECORD_BOUNDS(STestMod, lFirst, lLast)
