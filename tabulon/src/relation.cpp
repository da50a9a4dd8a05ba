// Relations: attributes, n-uplets and the block that holds them.
#include <cmath>
#include <cstring>
#include <limits>

#include "model.h"

namespace tabulon {

namespace {

// Keeps a relation's n-uplets in one heap block of equal-sized records, each a run of slots with a
// status byte before the value. A change of slot sizes with n-uplets present builds a complete new
// block first, then updates the attribute lists, calls Layout for the offsets and hands the block
// to SetBlock, so a failed allocation leaves the relation as it was. Field reads and writes
// resolve their numbers, find the slot through m_arrSlotOffset and convert with CopyValue or
// PackSlot. Field changes and deletions notify m_indexes before they touch the bytes.
constexpr size_t kNoSize = std::numeric_limits<size_t>::max();

// a * b, or kNoSize when it overflows.
size_t Mul(size_t a, size_t b) {
  // Dividing first keeps the test itself from overflowing; a zero `a` skips the division and gives
  // 0.
  if (a != 0 && b > kNoSize / a) return kNoSize;
  return a * b;
}

}  // namespace

// For a text, sMaxLen counts the terminator: 81 gives an 82-byte slot that holds at most 80
// characters. An unknown type has width 0.
size_t ValueWidth(uint8_t type, const AttributInfo& info) {
  switch (type) {
    case BDD_CHAR: return 1;
    case BDD_STRING: return info.sMaxLen;
    case BDD_FLOAT: return 4;
    case BDD_SHORT: return 2;
    case BDD_LINK: return BDD_LINK_SIZE;
    case BDD_LONG: return 4;
    default: return 0;
  }
}

AttributInfo DefaultInfo(uint8_t type) {
  AttributInfo info{};
  switch (type) {
    case BDD_STRING: info.sMaxLen = 81; break;
    case BDD_FLOAT: info.Float.fMin = -1e37f; info.Float.fMax = 1e37f; break;
    case BDD_SHORT: info.Short.sMin = -32768; info.Short.sMax = 32767; break;
    // The least value is one above the int32 minimum, so under these limits PackSlot stores
    // -2147483648 as -2147483647.
    case BDD_LONG: info.Long.lMin = -2147483647; info.Long.lMax = 2147483647; break;
    default: break;
  }
  return info;
}

// The info is copied as raw bytes: 2 for a text's length, 4 for two shorts, 8 for two floats or
// longs. The other types copy nothing and stay all zero.
AttributInfo TypedInfo(uint8_t type, const AttributInfo& in) {
  AttributInfo out{};
  size_t used = 0;
  switch (type) {
    case BDD_STRING: used = 2; break;
    case BDD_SHORT: used = 4; break;
    case BDD_FLOAT:
    case BDD_LONG: used = 8; break;
    default: break;
  }
  std::memcpy(out.bytes, in.bytes, used);
  return out;
}

std::string CutText(const char* text, size_t max) {
  if (!text) return std::string();
  // strnlen stops at `max`, so the text needs no terminator within its first `max` bytes.
  return std::string(text, strnlen(text, max));
}

Bytes AllocBytes(size_t size) {
  // Mul's overflow mark is refused here, so callers can pass its result straight on and treat
  // overflow as a lack of memory.
  if (size == 0 || size == kNoSize) return Bytes();
  return Bytes(static_cast<uint8_t*>(std::malloc(size)));
}

// The range test comes after the symbolic positions are replaced, so first and last are also
// invalid when there are no attributes. The cursor code is not accepted here.
int32_t CRelation::ResolveAttribut(int32_t a) const {
  const int32_t n = AttributCount();
  if (a == BDD_LAST) a = n - 1;
  else if (a == BDD_FIRST) a = 0;
  return (a < 0 || a >= n) ? BDD_INVALID : a;
}

// Each code is replaced once only: on an empty relation, last becomes -1 and is refused by the
// range test instead of being read again as a code.
int32_t CRelation::ResolveNUplet(int32_t n) const {
  if (n == BDD_CURRENT) n = m_lCurrent;
  else if (n == BDD_LAST) n = m_lNbNUplet - 1;
  else if (n == BDD_FIRST) n = 0;
  return (n < 0 || n >= m_lNbNUplet) ? BDD_INVALID : n;
}

// The pointer leads into m_pBlock, so it must not be kept across a call that replaces the block or
// moves n-uplets.
const uint8_t* CRelation::Slot(int32_t k, int32_t a) const {
  if (!m_pBlock || k < 0 || k >= m_lNbNUplet || a < 0 || a >= AttributCount()) return nullptr;
  return NUplet(k) + m_arrSlotOffset[a];
}

const uint8_t* CRelation::Value(int32_t k, int32_t a) const {
  const uint8_t* s = Slot(k, a);
  return (s && s[0] != BDD_STATUS_NOVALUE) ? s : nullptr;
}

// Must run after every change to m_arrSlotSize, since every slot address depends on it. Slots of
// 5, 3 and 82 bytes get offsets 0, 5 and 8 and an n-uplet size of 90. The block is not touched:
// its bytes must already follow the new sizes, or be replaced next by SetBlock.
void CRelation::Layout() {
  m_indexes.Drop();
  m_arrSlotOffset.resize(m_arrSlotSize.size());
  size_t off = 0;
  for (size_t i = 0; i < m_arrSlotSize.size(); ++i) {
    m_arrSlotOffset[i] = off;
    off += m_arrSlotSize[i];
  }
  m_nNUpletSize = off;
}

// Takes ownership of a block laid out for the current slot sizes. A null block forces capacity and
// count to 0, whatever was passed. The cursor and selections go too, since they hold n-uplet
// numbers of the former block.
void CRelation::SetBlock(Bytes block, size_t capacity, int32_t count) {
  m_pBlock = std::move(block);
  m_nCapacity = m_pBlock ? capacity : 0;
  m_lNbNUplet = m_pBlock ? count : 0;
  m_lCurrent = BDD_INVALID;
  m_bReserved = 0;
  m_mapSelect.clear();
  m_indexes.Drop();
}

// The relation keeps its name and file name; attributes, n-uplets and selections go.
void CRelation::EmptyRelation() {
  m_arrAttributs.clear();
  m_arrSlotSize.clear();
  Layout();
  SetBlock(Bytes(), 0, 0);
}

void CRelation::InitNUplet(uint8_t* p) const {
  std::memset(p, 0, m_nNUpletSize);
  // Zeroing is not enough: Value tests the status byte of each slot, so every one is marked
  // explicitly. Needs current offsets from Layout.
  for (size_t off : m_arrSlotOffset) p[off] = BDD_STATUS_NOVALUE;
}

// The old block is only read, and its n-uplets are addressed with the old m_nNUpletSize, so this
// must run before Layout. Callers need at least one n-uplet and a non-zero newSize, because a
// total of 0 also returns null and would be taken for a lack of memory.
template <typename F>
Bytes CRelation::Rebuild(size_t newSize, F copy) const {
  const size_t total = Mul(newSize, static_cast<size_t>(m_lNbNUplet));
  Bytes block = AllocBytes(total);
  if (!block) return block;
  for (int32_t k = 0; k < m_lNbNUplet; ++k) copy(block.get() + static_cast<size_t>(k) * newSize, NUplet(k));
  return block;
}

// Two attributes may share a name if their types differ; only the pair is unique. Existing
// n-uplets get the new field with no value.
uint8_t CRelation::CreateAttribut(int32_t position, uint8_t type, const char* name, const AttributInfo* info) {
  const std::string nm = CutText(name, kMaxName);
  for (const auto& a : m_arrAttributs)
    if (a->m_cType == type && a->m_pszName == nm) return BDD_ERR_DUPLICATE;
  const int32_t n = AttributCount();
  int32_t at;
  if (position == BDD_FIRST) at = 0;
  else if (position == BDD_LAST) at = n;
  else if (position < 0 || position > n) return BDD_ERR_INDEX;
  else at = position;
  if (type < BDD_CHAR || type > BDD_LONG) return BDD_ERR_TYPE;
  const AttributInfo inf = info ? TypedInfo(type, *info) : DefaultInfo(type);
  // A text needs at least one byte for its terminator; PackSlot and CopyValue both subtract one
  // from this length.
  if (type == BDD_STRING && inf.sMaxLen == 0) return BDD_ERR_TYPE;
  if (nm.empty()) return BDD_ERR_TYPE;
  if (n >= 32767) return BDD_ERR_INDEX;  // attribute numbers are int16

  auto attr = std::make_unique<CAttribut>();
  attr->m_cType = type;
  attr->m_pszName = nm;
  attr->m_info = inf;
  const size_t slot = 1 + ValueWidth(type, inf);
  const size_t newSize = m_nNUpletSize + slot;

  Bytes block;
  if (m_lNbNUplet > 0 && m_pBlock) {
    // Bytes before the insertion point keep their place and the rest shift by `slot`. Adding a
    // 2-byte slot at position 1 of slots 5 and 3 gives before = 5, after = 3: the status goes to
    // byte 5, and old bytes 5 to 7 go to 7 to 9.
    const size_t before = at < n ? m_arrSlotOffset[at] : m_nNUpletSize;
    const size_t after = m_nNUpletSize - before;
    block = Rebuild(newSize, [&](uint8_t* dst, const uint8_t* src) {
      std::memcpy(dst, src, before);
      dst[before] = BDD_STATUS_NOVALUE;
      std::memset(dst + before + 1, 0, slot - 1);
      std::memcpy(dst + before + slot, src + before, after);
    });
    if (!block) return BDD_ERR_MEMORY;
  }
  // Nothing of the relation has changed up to here. The two lists are parallel and must receive
  // the entry at the same position.
  m_arrAttributs.insert(m_arrAttributs.begin() + at, std::move(attr));
  m_arrSlotSize.insert(m_arrSlotSize.begin() + at, slot);
  Layout();
  if (block) {
    const int32_t count = m_lNbNUplet;
    SetBlock(std::move(block), newSize * static_cast<size_t>(count), count);
  }
  return BDD_OK;
}

uint8_t CRelation::ModifyAttributLib(int32_t a, const char* name) {
  a = ResolveAttribut(a);
  if (a == BDD_INVALID) return BDD_ERR_INDEX;
  std::string nm = CutText(name, kMaxName);
  if (nm.empty()) return BDD_ERR_TYPE;
  m_arrAttributs[a]->m_pszName = std::move(nm);
  return BDD_OK;
}

// For types other than text only the limits change: values already stored are not clamped again,
// and the block, selections and indexes stay. A text whose length changes has every n-uplet
// rebuilt. Null info restores the default limits.
uint8_t CRelation::ModifyAttributInfo(int32_t a, const AttributInfo* info) {
  a = ResolveAttribut(a);
  if (a == BDD_INVALID) return BDD_ERR_INDEX;
  CAttribut& attr = *m_arrAttributs[a];
  const AttributInfo inf = info ? TypedInfo(attr.m_cType, *info) : DefaultInfo(attr.m_cType);
  if (attr.m_cType != BDD_STRING) {
    attr.m_info = inf;
    return BDD_OK;
  }
  if (inf.sMaxLen == 0) return BDD_ERR_TYPE;
  const size_t oldSlot = m_arrSlotSize[a];
  const size_t newSlot = 1 + static_cast<size_t>(inf.sMaxLen);
  const size_t newSize = m_nNUpletSize - oldSlot + newSlot;
  Bytes block;
  if (m_lNbNUplet > 0 && m_pBlock && newSlot != oldSlot) {
    const size_t before = m_arrSlotOffset[a];
    const size_t after = m_nNUpletSize - before - oldSlot;
    block = Rebuild(newSize, [&](uint8_t* dst, const uint8_t* src) {
      std::memcpy(dst, src, before);
      uint8_t* d = dst + before;
      std::memset(d, 0, newSlot);
      if (newSlot < oldSlot) {
        // Going from length 10 to 4, the slot shrinks from 11 to 5 bytes: 4 are copied, the status
        // and 3 characters, and the zeroed fifth ends the text.
        std::memcpy(d, src + before, newSlot - 1);  // status and the text that fits; last byte stays 0
      } else {
        std::memcpy(d, src + before, oldSlot);
      }
      std::memcpy(dst + before + newSlot, src + before + oldSlot, after);
    });
    if (!block) return BDD_ERR_MEMORY;
  }
  attr.m_info = inf;
  m_arrSlotSize[a] = newSlot;
  Layout();
  if (block) {
    const int32_t count = m_lNbNUplet;
    SetBlock(std::move(block), newSize * static_cast<size_t>(count), count);
  }
  return BDD_OK;
}

uint8_t CRelation::DeleteAttribut(int32_t a) {
  a = ResolveAttribut(a);
  if (a == BDD_INVALID) return BDD_ERR_INDEX;
  // Without this case newSize would be 0, and Rebuild's null result would be reported as a lack of
  // memory.
  if (AttributCount() == 1) {
    m_arrAttributs.clear();
    m_arrSlotSize.clear();
    Layout();
    SetBlock(Bytes(), 0, 0);
    return BDD_OK;
  }
  const size_t slot = m_arrSlotSize[a];
  const size_t before = m_arrSlotOffset[a];
  const size_t after = m_nNUpletSize - before - slot;
  const size_t newSize = m_nNUpletSize - slot;
  Bytes block;
  if (m_lNbNUplet > 0 && m_pBlock) {
    block = Rebuild(newSize, [&](uint8_t* dst, const uint8_t* src) {
      std::memcpy(dst, src, before);
      std::memcpy(dst + before, src + before + slot, after);
    });
    if (!block) return BDD_ERR_MEMORY;
  }
  m_arrAttributs.erase(m_arrAttributs.begin() + a);
  m_arrSlotSize.erase(m_arrSlotSize.begin() + a);
  Layout();
  if (block) {
    const int32_t count = m_lNbNUplet;
    SetBlock(std::move(block), newSize * static_cast<size_t>(count), count);
  }
  return BDD_OK;
}

uint8_t CRelation::GetAttribut(int32_t a, uint8_t* type, char* name, AttributInfo* info) const {
  a = ResolveAttribut(a);
  if (a == BDD_INVALID) return BDD_ERR_NOATTRIBUT;
  const CAttribut& attr = *m_arrAttributs[a];
  if (type) *type = attr.m_cType;
  // The caller's buffer must hold the whole name and its terminator; no size is passed to check it
  // against.
  if (name) std::memcpy(name, attr.m_pszName.c_str(), attr.m_pszName.size() + 1);
  if (info && attr.m_cType != BDD_CHAR && attr.m_cType != BDD_LINK) *info = attr.m_info;
  return BDD_OK;
}

int32_t CRelation::FindAttribut(uint8_t type, const char* name) const {
  if (!name) return BDD_INVALID;
  for (int32_t i = 0; i < AttributCount(); ++i) {
    const CAttribut& attr = *m_arrAttributs[i];
    // Type 0 matches any type, so when several attributes share the name the one at the lowest
    // position is found.
    if ((type == 0 || attr.m_cType == type) && attr.m_pszName == name) return i;
  }
  return BDD_INVALID;
}

// A numeric position must name an existing n-uplet, which moves up with those after it; appending
// takes BDD_LAST. The new n-uplet has no values.
uint8_t CRelation::CreateNUplet(int32_t position) {
  if (m_arrAttributs.empty()) return BDD_ERR_NOATTRIBUT;
  if (position != BDD_FIRST && position != BDD_LAST && (position < 0 || position >= m_lNbNUplet))
    return BDD_ERR_INDEX;
  if (m_lNbNUplet == std::numeric_limits<int32_t>::max()) return BDD_ERR_MEMORY;
  const size_t used = Mul(m_nNUpletSize, static_cast<size_t>(m_lNbNUplet));
  const size_t need = used + m_nNUpletSize;
  // The first test catches an overflowed product, the second a sum that wrapped round.
  if (used == kNoSize || need < used) return BDD_ERR_MEMORY;
  if (!m_pBlock || need > m_nCapacity) {
    // Grow geometrically: a reservation that proves too small, or a run of
    // insertions, does not copy the whole block each time.
    size_t cap = m_nCapacity > kNoSize / 2 ? kNoSize : m_nCapacity * 2;
    if (cap < need) cap = need;
    Bytes block = AllocBytes(cap);
    // When the doubled size cannot be had, the exact need is tried before giving up. This also
    // covers a doubling that would overflow, which AllocBytes refuses.
    if (!block && cap > need) {
      cap = need;
      block = AllocBytes(cap);
    }
    if (!block) return BDD_ERR_MEMORY;
    if (used) std::memcpy(block.get(), m_pBlock.get(), used);
    m_pBlock = std::move(block);
    m_nCapacity = cap;
  }
  if (m_bReserved) {
    // Inside a reservation the n-uplet goes after the last one, whatever the position.
    InitNUplet(m_pBlock.get() + used);
    ++m_lNbNUplet;
    // Existing numbers do not change, so the cursor and selections are kept here, unlike in the
    // insertion below.
    m_indexes.Appended(m_lNbNUplet);
    return BDD_OK;
  }
  const int32_t at = position == BDD_FIRST ? 0 : position == BDD_LAST ? m_lNbNUplet : position;
  uint8_t* p = NUplet(at);
  // The ranges overlap, hence memmove, and the gap must be opened before InitNUplet overwrites it.
  // Inserting at 1 among 3 n-uplets of 90 bytes moves 270 - 90 = 180 bytes.
  std::memmove(p + m_nNUpletSize, p, used - static_cast<size_t>(at) * m_nNUpletSize);
  InitNUplet(p);
  // As a new block: no cursor, no reservation, no selections. The indexes
  // stay when the numbers of the others do.
  ++m_lNbNUplet;
  m_lCurrent = BDD_INVALID;
  m_bReserved = 0;
  m_mapSelect.clear();
  // The count is already raised, so this holds exactly when the new n-uplet is the last.
  if (at == m_lNbNUplet - 1) m_indexes.Appended(m_lNbNUplet);
  else m_indexes.Drop();
  return BDD_OK;
}

// Only acts on a relation with attributes and no block; otherwise it answers BDD_OK and does
// nothing. The count is a size hint, not a limit: CreateNUplet grows the block beyond it and the
// reservation stays in force.
uint8_t CRelation::Reserve(int32_t count) {
  if (count == 0 || m_arrAttributs.empty() || m_pBlock) return BDD_OK;
  if (count < 0) return BDD_ERR_MEMORY;
  const size_t size = Mul(m_nNUpletSize, static_cast<size_t>(count));
  Bytes block = AllocBytes(size);
  if (!block) return BDD_ERR_MEMORY;
  m_pBlock = std::move(block);
  m_nCapacity = size;
  m_lNbNUplet = 0;
  m_bReserved = 1;
  m_indexes.Drop();
  return BDD_OK;
}

namespace {

// Writes the slot image of a packed value over `slot`.
void PackSlot(const CAttribut& attr, size_t slotSize, const PackedValue& v, uint8_t* slot) {
  uint8_t img[1 + BDD_LINK_SIZE] = {};  // every slot but a long string fits
  std::vector<uint8_t> big;
  uint8_t* s = img;
  if (slotSize > sizeof img) {
    big.assign(slotSize, 0);
    s = big.data();
  }
  s[0] = BDD_STATUS_VALUE;
  const AttributInfo& inf = attr.m_info;
  switch (attr.m_cType) {
    case BDD_CHAR: s[1] = v.value[0]; break;
    case BDD_STRING: {
      const size_t max = inf.sMaxLen;
      // Bounded by the packed value's size, so a text filling it without a terminator is still
      // read within it. With sMaxLen 4, "abcdef" is stored as "abc" and a zero.
      size_t len = strnlen(reinterpret_cast<const char*>(v.value), sizeof v.value);
      if (len >= max) len = max - 1;
      std::memcpy(s + 1, v.value, len);
      break;
    }
    case BDD_FLOAT: {
      float f;
      std::memcpy(&f, v.value, 4);
      // NaN compares false with both limits and would pass the clamping, so it is replaced by the
      // greatest value first.
      if (std::isnan(f)) f = inf.Float.fMax;
      else if (f < inf.Float.fMin) f = inf.Float.fMin;
      else if (f > inf.Float.fMax) f = inf.Float.fMax;
      std::memcpy(s + 1, &f, 4);
      break;
    }
    case BDD_SHORT: {
      int16_t x;
      std::memcpy(&x, v.value, 2);
      if (x < inf.Short.sMin) x = inf.Short.sMin;
      else if (x > inf.Short.sMax) x = inf.Short.sMax;
      std::memcpy(s + 1, &x, 2);
      break;
    }
    case BDD_LINK:
      std::memcpy(s + 1, v.value, BDD_LINK_SIZE);
      s[BDD_LINK_SIZE] = 0;  // the name keeps a terminator in its 256 bytes
      break;
    case BDD_LONG: {
      int32_t x;
      std::memcpy(&x, v.value, 4);
      if (x < inf.Long.lMin) x = inf.Long.lMin;
      else if (x > inf.Long.lMax) x = inf.Long.lMax;
      std::memcpy(s + 1, &x, 4);
      break;
    }
    default: break;
  }
  std::memcpy(slot, s, slotSize);
}

}  // namespace

uint8_t CRelation::ModifyNUplet(int32_t n, int32_t a, uint8_t valueType, const PackedValue* value) {
  if (m_arrAttributs.empty()) return BDD_ERR_NOATTRIBUT;
  a = ResolveAttribut(a);
  n = ResolveNUplet(n);
  if (a == BDD_INVALID || n == BDD_INVALID || !m_pBlock) return BDD_ERR_INDEX;
  const CAttribut& attr = *m_arrAttributs[a];
  if (valueType != attr.m_cType || !value) return BDD_ERR_TYPE;
  // Called before the write, while the slot still holds the old value, and only once every check
  // has passed, so a refused change leaves the indexes alone.
  m_indexes.Changing(n, a);
  PackSlot(attr, m_arrSlotSize[a], *value, NUplet(n) + m_arrSlotOffset[a]);
  return BDD_OK;
}

uint8_t CRelation::RazNUplet(int32_t n, int32_t a) {
  if (m_arrAttributs.empty()) return BDD_ERR_NOATTRIBUT;
  a = ResolveAttribut(a);
  n = ResolveNUplet(n);
  if (a == BDD_INVALID || n == BDD_INVALID || !m_pBlock) return BDD_ERR_INDEX;
  m_indexes.Changing(n, a);
  uint8_t* s = NUplet(n) + m_arrSlotOffset[a];
  std::memset(s, 0, m_arrSlotSize[a]);
  s[0] = BDD_STATUS_NOVALUE;
  return BDD_OK;
}

uint8_t CRelation::DeleteNUplet(int32_t n) {
  if (m_arrAttributs.empty() || m_lNbNUplet == 0 || !m_pBlock) return BDD_ERR_INDEX;
  // The cursor code is refused here, unlike in ModifyNUplet and RazNUplet, which go through
  // ResolveNUplet.
  if (n != BDD_FIRST && n != BDD_LAST && (n < 0 || n >= m_lNbNUplet)) return BDD_ERR_INDEX;
  const int32_t k = n == BDD_FIRST ? 0 : n == BDD_LAST ? m_lNbNUplet - 1 : n;
  // The last one leaves the others' numbers as they are; any other
  // renumbers them, and the indexes are made again.
  if (k == m_lNbNUplet - 1) m_indexes.LastDeleted(k);
  else m_indexes.Drop();
  uint8_t* p = NUplet(k);
  // Deleting number 2 of 5 n-uplets of 90 bytes moves the last two, 180 bytes, down over it.
  // Capacity is unchanged, so a later creation can reuse the room.
  const size_t tail = static_cast<size_t>(m_lNbNUplet - 1 - k) * m_nNUpletSize;
  std::memmove(p, p + m_nNUpletSize, tail);
  --m_lNbNUplet;
  // A reservation keeps its block so that later appends stay inside it;
  // otherwise the last deletion leaves no block.
  if (m_lNbNUplet == 0 && !m_bReserved) {
    m_pBlock.reset();
    m_nCapacity = 0;
  }
  return BDD_OK;
}

uint8_t CRelation::FirstNUplet() {
  if (m_lNbNUplet == 0 || !m_pBlock) {
    m_lCurrent = BDD_INVALID;
    return BDD_ERR_NOVALUE;
  }
  m_lCurrent = 0;
  return BDD_OK;
}

// Stepping past the end clears the cursor, so further calls keep failing until FirstNUplet sets it
// again; this never starts a walk by itself.
uint8_t CRelation::NextNUplet() {
  if (m_lCurrent >= 0 && m_lCurrent + 1 < m_lNbNUplet) {
    ++m_lCurrent;
    return BDD_OK;
  }
  m_lCurrent = BDD_INVALID;
  return BDD_ERR_NOVALUE;
}

// The slot must hold a value; the status is not checked here. The full form writes the type byte
// before the value. No output size is passed: a plain read can need the slot's whole value width,
// a full one a byte more, with texts cut to BDD_LINK_SIZE bytes including the terminator.
void CopyValue(const CAttribut& attr, size_t slotSize, const uint8_t* slot, void* out, bool full) {
  uint8_t* dst = static_cast<uint8_t*>(out);
  const size_t width = slotSize - 1;
  const uint8_t* v = slot + 1;
  if (full) {
    *dst++ = attr.m_cType;
  }
  if (attr.m_cType == BDD_STRING) {
    // Up to the terminator, bounded by the slot (and a PackedValue for the
    // full form), always terminated.
    size_t room = full ? std::min<size_t>(width, BDD_LINK_SIZE) : width;
    size_t len = strnlen(reinterpret_cast<const char*>(v), room - 1);
    std::memcpy(dst, v, len);
    dst[len] = 0;
    return;
  }
  std::memcpy(dst, v, width);
  if (attr.m_cType == BDD_LINK) dst[BDD_LINK_SIZE - 1] = 0;
}

// A bad n-uplet number and an empty field give the same BDD_ERR_NOVALUE. A null `out` only tests
// whether there is a value.
uint8_t CRelation::GetNUplet(int32_t n, int32_t a, void* out, bool full) const {
  a = ResolveAttribut(a);
  if (a == BDD_INVALID) return BDD_ERR_NOATTRIBUT;
  n = ResolveNUplet(n);
  if (n == BDD_INVALID) return BDD_ERR_NOVALUE;
  const uint8_t* s = Value(n, a);
  if (!s) return BDD_ERR_NOVALUE;
  if (out) CopyValue(*m_arrAttributs[a], m_arrSlotSize[a], s, out, full);
  return BDD_OK;
}

// The map keeps ownership: the pointer dies with its selection, for instance when SetBlock or an
// insertion outside a reservation clears them all.
CFindArray* CRelation::FindSelect(const char* name) const {
  if (!name) return nullptr;
  auto it = m_mapSelect.find(name);
  return it == m_mapSelect.end() ? nullptr : it->second.get();
}

}  // namespace tabulon
