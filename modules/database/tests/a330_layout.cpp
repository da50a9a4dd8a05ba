// Where a module declared against the A330/A340 SDatabase places the record's
// last member: this file alone sees that layout.
#undef FMGS_EDITION_A320
#include <cstddef>

#include "records/database_a330.h"

namespace dbtest {

size_t A330DatabaseEndOffset() {
  return offsetof(SDatabase, lEndWord) - offsetof(SDatabase, lFirstWord);
}

}  // namespace dbtest
