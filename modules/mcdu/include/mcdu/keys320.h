// The A320 MCDU's key steps before dispatch: the key codes of hardware type
// 1 remapped, and the report of a key to the guide window while the host
// runs in guided mode (the guide may drop it).
//
//   int32_t key = ...;                        // from the driver
//   if (type != 0) key = RemapMcduKey(key);   // 'Y' becomes 0, no key
//   if (guided && key && !SendKeyToGuide(s, key)) key = 0;
#pragma once
#include <cstdint>

#include "mcdu/core.h"

namespace mcdu {

#ifdef FMGS_EDITION_A320
// The hardware type of this side's driver (0 the trainer's own screen).
int32_t HardwareType(const McduState& s);
// The key of hardware type 1 as the MCDU reads it; 0 for no key.
int32_t RemapMcduKey(int32_t lKey);
// The guide's class of a key: 1 line-select, 2 function key or OVERFLY,
// 3 CLR, 0 a key that is not reported.
int32_t GuideKeyClass(int32_t lKey);
// 0 drops the key, non-zero lets it pass. CLR and unreported keys always
// pass; a guide that cannot be reached lets every key pass, with one
// events-board line per outage.
int32_t SendKeyToGuide(McduState& s, int32_t lKey);
#endif

}  // namespace mcdu
