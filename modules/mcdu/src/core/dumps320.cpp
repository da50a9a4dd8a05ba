// The A320 record's page dump services: bound from the start, they write
// nothing yet and answer 0.
#include "mcdu/core.h"

namespace mcdu {

int32_t DumpCurPage(const char*) { return 0; }
int32_t DumpAllPages(const char*) { return 0; }

}  // namespace mcdu
