// Every module's shared record begins with this header: the address of the
// record's first member after the header and the address of its last member,
// both written by the owning module at Init 1001. Binders compare them, through
// the owner's Test entry, with the same two addresses computed from their own
// declaration of the record.
#pragma once
#include <cstddef>

struct SharedRecordHeader {
  void* pFirst;
  void* pLast;
};

namespace fmgs {

// Declares which members of a record are its first (after the header) and its
// last: specialised by FMGS_RECORD_BOUNDS next to the record's declaration.
template <class R>
struct RecordBounds;

// First and last member addresses of the record at `rec`, as this build
// declares it.
template <class R>
inline void* RecordFirst(void* rec) {
  return static_cast<char*>(rec) + RecordBounds<R>::kFirst;
}
template <class R>
inline void* RecordLast(void* rec) {
  return static_cast<char*>(rec) + RecordBounds<R>::kLast;
}

}  // namespace fmgs

// Use at global scope after the record's declaration, e.g.
//   struct SPlanner { SharedRecordHeader Header; int32_t lFirst; ...; void* pLastService; };
//   FMGS_RECORD_BOUNDS(SPlanner, lFirst, pLastService)
#define FMGS_RECORD_BOUNDS(Record, firstMember, lastMember)      \
  namespace fmgs {                                               \
  template <>                                                    \
  struct RecordBounds<Record> {                                  \
    static constexpr size_t kFirst = offsetof(Record, firstMember); \
    static constexpr size_t kLast = offsetof(Record, lastMember);   \
  };                                                             \
  }
