// Tabulon's data model: the data base, its relations, attributes and selections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "index.h"
#include "tabulon/bdd.h"

namespace tabulon {

// Operation codes of the dispatcher.
enum Op : int32_t {
  kOpCreateAttribut = 0,
  kOpModifyAttributLib = 1,
  kOpModifyAttributInfo = 2,
  kOpDeleteAttribut = 3,
  kOpCountAttribut = 4,
  kOpGetAttribut = 5,
  kOpFindAttribut = 6,
  kOpFindAttributLib = 7,
  kOpCreateNUplet = 8,
  kOpModifyChar = 9,
  kOpModifyString = 10,
  kOpModifyFloat = 11,
  kOpModifyShort = 12,
  kOpModifyLink = 13,
  kOpRazNUplet = 14,
  kOpDeleteNUplet = 15,
  kOpCountNUplet = 16,
  kOpFirstNUplet = 17,
  kOpNextNUplet = 18,
  kOpGetNUplet = 19,
  kOpSetNameFileRelation = 20,
  kOpOpenFileRelation = 21,
  kOpSaveFileRelation = 22,
  kOpNewRelation = 23,
  kOpRazRelation = 24,
  kOpDeleteRelation = 25,
  kOpCountRelation = 26,
  kOpSetNameFileBDD = 27,
  kOpOpenFileBDD = 28,
  kOpSaveFileBDD = 29,
  kOpSelectSingle = 30,
  kOpSelectMultiple = 31,
  kOpApplySelect = 32,
  kOpCountSelect = 33,
  kOpFirstSelect = 34,
  kOpNextSelect = 35,
  kOpGetDataSelect = 36,
  kOpNumLineSelect = 37,
  kOpDeleteDataSelect = 38,
  kOpDeleteSelect = 39,
  kOpDeleteAllSelect = 40,
  kOpModifyLong = 41,
  kOpCreateMemory = 42,
};

// The longest attribute name (a 256-byte field with its terminator).
constexpr size_t kMaxName = BDD_NAME_SIZE - 1;

// Width of a value of `type` in its slot (status byte not included).
size_t ValueWidth(uint8_t type, const AttributInfo& info);
// The limits used when a creation passes no info.
AttributInfo DefaultInfo(uint8_t type);
// Keeps only the part of `info` that `type` uses; the rest is zeroed.
AttributInfo TypedInfo(uint8_t type, const AttributInfo& info);
// A text cut to at most `max` characters; null gives an empty text.
std::string CutText(const char* text, size_t max);

struct FreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<uint8_t, FreeBytes>;
// size bytes from the heap, null when there is no memory (or size is 0).
Bytes AllocBytes(size_t size);

struct CAttribut {
  uint8_t m_cType = 0;
  std::string m_pszName;
  AttributInfo m_info{};  // all zero for BDD_CHAR and BDD_LINK
};

// A selection: n-uplet numbers and a cursor into them.
struct CFindArray {
  std::vector<uint32_t> m_arr;
  int32_t m_lCurrent = BDD_INVALID;
};

class CBDD;

class CRelation {
 public:
  CRelation(CBDD* bdd, std::string name) : m_pBDD(bdd), m_strName(std::move(name)) {}

  CBDD* m_pBDD;
  std::string m_strName;
  std::vector<std::unique_ptr<CAttribut>> m_arrAttributs;
  std::vector<size_t> m_arrSlotSize;    // status byte plus value, per attribute
  std::vector<size_t> m_arrSlotOffset;  // offset of each slot in an n-uplet
  size_t m_nNUpletSize = 0;
  Bytes m_pBlock;           // the n-uplets back to back, or null
  size_t m_nCapacity = 0;   // bytes allocated for m_pBlock
  int32_t m_lNbNUplet = 0;
  int32_t m_lCurrent = BDD_INVALID;
  int32_t m_bReserved = 0;
  std::map<std::string, std::unique_ptr<CFindArray>> m_mapSelect;
  std::string m_strFileName;
  CIndexes m_indexes;  // in memory only

  int32_t AttributCount() const { return static_cast<int32_t>(m_arrAttributs.size()); }
  // -2 last, -1 first, -4 the cursor (n-uplets only); BDD_INVALID when out of range.
  int32_t ResolveAttribut(int32_t a) const;
  int32_t ResolveNUplet(int32_t n) const;
  uint8_t* NUplet(int32_t k) const { return m_pBlock.get() + static_cast<size_t>(k) * m_nNUpletSize; }
  // The slot of attribute a in n-uplet k, or null when either does not exist.
  const uint8_t* Slot(int32_t k, int32_t a) const;
  // As Slot, null also when the field has no value.
  const uint8_t* Value(int32_t k, int32_t a) const;

  void SetBlock(Bytes block, size_t capacity, int32_t count);
  void EmptyRelation();
  void InitNUplet(uint8_t* p) const;

  uint8_t CreateAttribut(int32_t position, uint8_t type, const char* name, const AttributInfo* info);
  uint8_t ModifyAttributLib(int32_t a, const char* name);
  uint8_t ModifyAttributInfo(int32_t a, const AttributInfo* info);
  uint8_t DeleteAttribut(int32_t a);
  uint8_t GetAttribut(int32_t a, uint8_t* type, char* name, AttributInfo* info) const;
  int32_t FindAttribut(uint8_t type, const char* name) const;

  uint8_t CreateNUplet(int32_t position);
  uint8_t Reserve(int32_t count);
  uint8_t ModifyNUplet(int32_t n, int32_t a, uint8_t valueType, const PackedValue* value);
  uint8_t RazNUplet(int32_t n, int32_t a);
  uint8_t DeleteNUplet(int32_t n);
  uint8_t FirstNUplet();
  uint8_t NextNUplet();
  uint8_t GetNUplet(int32_t n, int32_t a, void* out, bool full) const;

  CFindArray* FindSelect(const char* name) const;
  void DeleteAllSelect() { m_mapSelect.clear(); }

 private:
  void Layout();
  // A copy of the block with every n-uplet rebuilt for a new layout; `copy`
  // fills one new n-uplet from one old one. Null when there is no memory.
  template <typename F>
  Bytes Rebuild(size_t newSize, F copy) const;
};

class CBDD {
 public:
  std::map<std::string, std::unique_ptr<CRelation>> m_mapRelations;
  std::string m_strFileName;
  std::string m_strLastName;
  CRelation* m_pLastRelation = nullptr;

  CRelation* Find(const char* name);
  // The relation of that name, emptied, or a new one (remembered as the last looked up).
  CRelation* CreateOrEmpty(const char* name);
  void Forget() {
    m_strLastName.clear();
    m_pLastRelation = nullptr;
  }
};

CBDD& TheBDD();

// Copies a field value out of a slot as the plain or full read does.
void CopyValue(const CAttribut& attr, size_t slotSize, const uint8_t* slot, void* out, bool full);

// Selections (select.cpp).
uint8_t SelectWithTree(CRelation& rel, const char* source, const char* sel, const ConditionNode* tree);
uint8_t ApplySelect(CRelation& rel, const char* sel, int32_t attr, const char* otherRel, const char* otherSel);
uint8_t DeleteDataSelect(CRelation& rel, const char* sel);

// Files (files.cpp).
std::string NormalizePath(const char* path, const char* ext);
uint8_t SaveFileRelation(CRelation& rel, const char* path);
uint8_t OpenFileRelation(CBDD& bdd, const char* rel, const char* path);
uint8_t SaveFileBDD(CBDD& bdd, const char* path);
uint8_t OpenFileBDD(CBDD& bdd, const char* path);
uint8_t UpdateGRD(CBDD& bdd, const char* path, const char* rel);
// Result code of a failed file operation from its errno.
uint8_t FileError(int err);

}  // namespace tabulon
