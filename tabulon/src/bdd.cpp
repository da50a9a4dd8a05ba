// The exports: each packs its arguments and calls the one dispatcher, which
// checks the relation name, finds the relation and runs the operation.
#include <cstdarg>
#include <cstring>
#include <new>

#include "model.h"
#include "tree.h"

namespace tabulon {

// Carries the exports' C arguments to operations on the process's single data base, built on first
// use. An export fills an Args with the fields its operation needs and calls Dispatch, which turns
// memory exhaustion into a code around Run; Run checks the name, finds the relation and switches
// on the operation. Variadic values first go through PackValue, which asks the attribute for its
// type, so a value write makes two dispatches. State between calls lives in the CBDD and its
// relations, including each selection's cursor. BDD_UpdateGRD and the tree functions do their main
// work outside the dispatcher.
CBDD& TheBDD() {
  static CBDD bdd;
  return bdd;
}

// Keeps a one-entry memory in front of the map, so a run of calls on one relation costs a string
// comparison each. The pointer returned belongs to the map and dies with the relation. A miss also
// forgets the remembered relation, so the next lookup goes to the map again.
CRelation* CBDD::Find(const char* name) {
  if (m_pLastRelation && m_strLastName == name) return m_pLastRelation;
  auto it = m_mapRelations.find(name);
  if (it == m_mapRelations.end()) {
    Forget();
    return nullptr;
  }
  // Name and pointer form a pair: the shortcut above returns the pointer as soon as the name
  // matches, so both must change together.
  m_strLastName = name;
  m_pLastRelation = it->second.get();
  return m_pLastRelation;
}

// An existing relation is emptied in place, so its address and its map entry stay the same. Only a
// name that Find does not know leads to a new object.
CRelation* CBDD::CreateOrEmpty(const char* name) {
  if (CRelation* rel = Find(name)) {
    rel->EmptyRelation();
    return rel;
  }
  auto rel = std::make_unique<CRelation>(this, name);
  // Taken before the move below, after which rel is null.
  CRelation* p = rel.get();
  m_mapRelations.emplace(name, std::move(rel));
  m_strLastName = name;
  m_pLastRelation = p;
  return p;
}

namespace {

// The arguments an operation may take.
struct Args {
  int32_t n = 0;     // n-uplet number, position or count
  int32_t attr = 0;  // attribute number or position
  uint8_t type = 0;
  // For a selection this is the one being made or walked; text2 is then its source, or the other
  // relation for an apply.
  const char* text = nullptr;   // attribute name, path or selection name
  const char* text2 = nullptr;  // source selection or other relation
  const char* text3 = nullptr;  // other selection
  const AttributInfo* info = nullptr;
  uint8_t* outType = nullptr;
  char* outName = nullptr;
  AttributInfo* outInfo = nullptr;
  // Points to a bare value, or to a PackedValue when full is set; its size is the caller's duty.
  void* out = nullptr;
  bool full = false;
  // Value and tree are borrowed for one dispatch only. They may sit on the stack of the export
  // that set them, so an operation must not keep the pointer.
  const PackedValue* value = nullptr;
  const ConditionNode* tree = nullptr;
  int32_t result = 0;  // counts and numbers
};

// The value type an n-uplet modification carries, by operation.
uint8_t ModifyType(int32_t op) {
  switch (op) {
    case kOpModifyChar: return BDD_CHAR;
    case kOpModifyString: return BDD_STRING;
    case kOpModifyFloat: return BDD_FLOAT;
    case kOpModifyShort: return BDD_SHORT;
    case kOpModifyLink: return BDD_LINK;
    case kOpModifyLong: return BDD_LONG;
    // No attribute type has code 0. Run asks only under the six modify codes, so this is a
    // fallback.
    default: return 0;
  }
}

// The inverse of ModifyType: the export turns the packed type into an operation, and Run turns it
// back into a type for the relation.
int32_t ModifyOp(uint8_t type) {
  switch (type) {
    case BDD_CHAR: return kOpModifyChar;
    case BDD_STRING: return kOpModifyString;
    case BDD_FLOAT: return kOpModifyFloat;
    case BDD_SHORT: return kOpModifyShort;
    case BDD_LINK: return kOpModifyLink;
    case BDD_LONG: return kOpModifyLong;
    // Lets BDD_ModifyNUplet answer BDD_ERR_TYPE before it dispatches.
    default: return -1;
  }
}

uint8_t Run(int32_t op, const char* name, Args& a) {
  // 1. The name (for the data-base operations, the path).
  if (!name || !*name) return BDD_ERR_NAME;
  CBDD& bdd = TheBDD();
  // 2. The relation, remembered between calls.
  CRelation* rel = bdd.Find(name);
  // 3. Every operation but these needs the relation.
  switch (op) {
    // These either create the relation, as opening its file or making it new can, or work on the
    // whole data base, where the name is a path or a filler. Further down rel may be null only in
    // their cases.
    case kOpOpenFileRelation:
    case kOpNewRelation:
    case kOpCountRelation:
    case kOpSetNameFileBDD:
    case kOpOpenFileBDD:
    case kOpSaveFileBDD:
      break;
    default:
      if (!rel) return BDD_ERR_NORELATION;
  }
  // 4. The operation.
  switch (op) {
    case kOpCreateAttribut: return rel->CreateAttribut(a.attr, a.type, a.text, a.info);
    case kOpModifyAttributLib: return rel->ModifyAttributLib(a.attr, a.text);
    case kOpModifyAttributInfo: return rel->ModifyAttributInfo(a.attr, a.info);
    case kOpDeleteAttribut: return rel->DeleteAttribut(a.attr);
    case kOpCountAttribut: a.result = rel->AttributCount(); return BDD_OK;
    case kOpGetAttribut: return rel->GetAttribut(a.attr, a.outType, a.outName, a.outInfo);
    case kOpFindAttribut: a.result = rel->FindAttribut(a.type, a.text); return BDD_OK;
    // Runs the same search as the case above with type 0, which is none of the attribute types.
    case kOpFindAttributLib: a.result = rel->FindAttribut(0, a.text); return BDD_OK;
    case kOpCreateNUplet: return rel->CreateNUplet(a.n);
    case kOpModifyChar:
    case kOpModifyString:
    case kOpModifyFloat:
    case kOpModifyShort:
    case kOpModifyLink:
    // The type goes along with the value so that the relation knows how the bytes were packed.
    case kOpModifyLong: return rel->ModifyNUplet(a.n, a.attr, ModifyType(op), a.value);
    case kOpRazNUplet: return rel->RazNUplet(a.n, a.attr);
    case kOpDeleteNUplet: return rel->DeleteNUplet(a.n);
    case kOpCountNUplet: a.result = rel->m_lNbNUplet; return BDD_OK;
    case kOpFirstNUplet: return rel->FirstNUplet();
    case kOpNextNUplet: return rel->NextNUplet();
    case kOpGetNUplet: return rel->GetNUplet(a.n, a.attr, a.out, a.full);
    case kOpSetNameFileRelation:
      // A null path keeps the current file name.
      if (a.text) rel->m_strFileName = NormalizePath(a.text, ".DB1");
      return BDD_OK;
    // Gets the name and not rel, which may be null here.
    case kOpOpenFileRelation: return OpenFileRelation(bdd, name, a.text);
    case kOpSaveFileRelation: return SaveFileRelation(*rel, a.text);
    case kOpNewRelation: bdd.CreateOrEmpty(name); return BDD_OK;
    case kOpRazRelation: rel->EmptyRelation(); return BDD_OK;
    case kOpDeleteRelation:
      // The remembered pointer must go before the relation does; otherwise the next Find with the
      // same name would return a destroyed object.
      bdd.Forget();
      bdd.m_mapRelations.erase(rel->m_strName);
      return BDD_OK;
    case kOpCountRelation: a.result = static_cast<int32_t>(bdd.m_mapRelations.size()); return BDD_OK;
    case kOpSetNameFileBDD: bdd.m_strFileName = NormalizePath(name, ".GRD"); return BDD_OK;
    case kOpOpenFileBDD: return OpenFileBDD(bdd, name);
    case kOpSaveFileBDD: return SaveFileBDD(bdd, name);
    case kOpSelectSingle:
    case kOpSelectMultiple:
      // Only the multiple form can arrive without a tree, since BDD_SelectSingle builds its own
      // leaf.
      if (op == kOpSelectMultiple && !a.tree) return BDD_ERR_NOTREE;
      return SelectWithTree(*rel, a.text2, a.text, a.tree);
    case kOpApplySelect: return ApplySelect(*rel, a.text, a.attr, a.text2, a.text3);
    case kOpCountSelect: {
      // A selection that does not exist counts as 0 and is no error.
      const CFindArray* s = rel->FindSelect(a.text);
      a.result = s ? static_cast<int32_t>(s->m_arr.size()) : 0;
      return BDD_OK;
    }
    case kOpFirstSelect: {
      CFindArray* s = rel->FindSelect(a.text);
      // An empty selection answers like a missing one, and its cursor is left as it was.
      if (!s || s->m_arr.empty()) return BDD_ERR_NOVALUE;
      s->m_lCurrent = 0;
      return BDD_OK;
    }
    case kOpNextSelect: {
      CFindArray* s = rel->FindSelect(a.text);
      if (!s) return BDD_ERR_NOVALUE;
      // The cursor stops one past the last entry. With 3 entries it goes 0, 1, 2, 3; at 3 the
      // answer is BDD_ERR_NOVALUE, and further calls stay there instead of counting on.
      if (s->m_lCurrent < static_cast<int32_t>(s->m_arr.size())) ++s->m_lCurrent;
      const int32_t c = s->m_lCurrent;
      return (c < 0 || c >= static_cast<int32_t>(s->m_arr.size())) ? BDD_ERR_NOVALUE : BDD_OK;
    }
    case kOpGetDataSelect:
    case kOpNumLineSelect: {
      const CFindArray* s = rel->FindSelect(a.text);
      // Stays BDD_INVALID when the selection is missing or its cursor is outside the entries. The
      // number query hands that out as its result, with BDD_OK.
      int32_t num = BDD_INVALID;
      if (s && s->m_lCurrent >= 0 && s->m_lCurrent < static_cast<int32_t>(s->m_arr.size()))
        num = static_cast<int32_t>(s->m_arr[s->m_lCurrent]);
      if (op == kOpNumLineSelect) {
        a.result = num;
        return BDD_OK;
      }
      // Checked before the number, so a wrong attribute is reported as such even when the walk has
      // already ended.
      if (rel->ResolveAttribut(a.attr) == BDD_INVALID) return BDD_ERR_NOATTRIBUT;
      if (num < 0) return BDD_ERR_NOVALUE;  // a stored number never resolves as special
      return rel->GetNUplet(num, a.attr, a.out, a.full);
    }
    case kOpDeleteDataSelect: return DeleteDataSelect(*rel, a.text);
    case kOpDeleteSelect:
      // Erasing an unknown name does nothing, so deleting twice is harmless.
      if (a.text) rel->m_mapSelect.erase(a.text);
      return BDD_OK;
    case kOpDeleteAllSelect: rel->DeleteAllSelect(); return BDD_OK;
    case kOpCreateMemory: return rel->Reserve(a.n);
    default: return BDD_OK;
  }
}

// Every operation comes through here; memory exhaustion anywhere gives 2.
uint8_t Dispatch(int32_t op, const char* name, Args& a) {
  // Keeps std::bad_alloc from leaving through the C interface. Other exception types are not
  // caught here.
  try {
    return Run(op, name, a);
  } catch (const std::bad_alloc&) {
    return BDD_ERR_MEMORY;
  }
}

// Packs a variadic value by the type of attribute `attr` of `rel`.
uint8_t PackValue(const char* rel, int16_t attr, va_list ap, PackedValue* pv) {
  // The zeros matter later: the text copies below do not write a terminator and rely on this fill.
  std::memset(pv, 0, sizeof *pv);
  uint8_t type = 0;
  // The type comes from the relation, so name, relation and attribute errors surface here with
  // their own codes before any argument is read. Name and limits are not needed, hence the nulls.
  const uint8_t rc = BDD_GetAttribut(rel, attr, &type, nullptr, nullptr);
  if (rc != BDD_OK) return rc;
  pv->cType = type;
  switch (type) {
    // Arguments narrower than int arrive promoted to int, and reading them as uint8_t would be
    // undefined.
    case BDD_CHAR: pv->value[0] = static_cast<uint8_t>(va_arg(ap, int)); break;
    case BDD_STRING: {
      const char* s = va_arg(ap, const char*);
      if (!s) return BDD_ERR_TYPE;
      // Copies at most 259 of the 260 bytes, so the last one stays zero and longer text is cut.
      // The attribute's own maximum length plays no part at this point.
      std::memcpy(pv->value, s, strnlen(s, sizeof pv->value - 1));
      break;
    }
    case BDD_FLOAT: {
      // A float arrives as a double; narrowing it here gives the four-byte form used in a slot.
      const float f = static_cast<float>(va_arg(ap, double));
      // value starts at offset 1 of PackedValue, so it is filled by memcpy and not through a float
      // pointer.
      std::memcpy(pv->value, &f, 4);
      break;
    }
    case BDD_SHORT: {
      const int16_t x = static_cast<int16_t>(va_arg(ap, int));
      std::memcpy(pv->value, &x, 2);
      break;
    }
    case BDD_LINK: {
      const char* s = va_arg(ap, const char*);
      // Both arguments are read in the order in which callers pass them, relation then number,
      // before the null check; the copies below then store the number first.
      const int32_t num = va_arg(ap, int32_t);
      if (!s) return BDD_ERR_TYPE;
      std::memcpy(pv->value, &num, 4);
      // At most 255 characters from offset 4, which ends at byte 258 and leaves byte 259 as the
      // terminator.
      std::memcpy(pv->value + 4, s, strnlen(s, BDD_NAME_SIZE - 1));
      break;
    }
    case BDD_LONG: {
      const int32_t x = va_arg(ap, int32_t);
      std::memcpy(pv->value, &x, 4);
      break;
    }
    default: return BDD_ERR_TYPE;
  }
  return BDD_OK;
}

// Shared by both selection exports. The two operations differ in Run only in the null check on the
// tree.
uint8_t DispatchSelect(const char* rel, const char* source, const char* sel, const ConditionNode* tree,
                       bool multiple) {
  Args a;
  a.text = sel;
  a.text2 = source;
  a.tree = tree;
  return Dispatch(multiple ? kOpSelectMultiple : kOpSelectSingle, rel, a);
}

}  // namespace
}  // namespace tabulon

using namespace tabulon;

namespace {

// For operations that need nothing but the name; the other arguments keep their defaults.
uint8_t Call(int32_t op, const char* rel) {
  Args a;
  return Dispatch(op, rel, a);
}

uint8_t CallText(int32_t op, const char* rel, const char* text) {
  Args a;
  a.text = text;
  return Dispatch(op, rel, a);
}

// A count or number: preset, unchanged when the dispatcher refuses.
int32_t Count(int32_t op, const char* rel, const char* text, int32_t preset) {
  Args a;
  a.text = text;
  a.result = preset;
  // Returning the preset hides the reason for a refusal: a caller sees 0 or BDD_INVALID but not
  // whether the name was empty or the relation unknown.
  if (Dispatch(op, rel, a) != BDD_OK) return preset;
  return a.result;
}

}  // namespace

extern "C" {

uint8_t BDD_NewRelation(const char* rel) { return Call(kOpNewRelation, rel); }
uint8_t BDD_RazRelation(const char* rel) { return Call(kOpRazRelation, rel); }
uint8_t BDD_DeleteRelation(const char* rel) { return Call(kOpDeleteRelation, rel); }
// The count needs no relation, but Run turns away an empty name, so a fixed non-empty text is
// passed. The operation is among those that go on when Find does not know the name.
int16_t BDD_CountRelation(void) { return static_cast<int16_t>(Count(kOpCountRelation, "\x01" "BDD", nullptr, 0)); }
uint8_t BDD_SetNameFileBDD(const char* path) { return Call(kOpSetNameFileBDD, path); }
uint8_t BDD_OpenFileBDD(const char* path) { return Call(kOpOpenFileBDD, path); }
uint8_t BDD_SaveFileBDD(const char* path) { return Call(kOpSaveFileBDD, path); }

uint8_t BDD_UpdateGRD(const char* path, const char* rel) {
  // This call does not pass through Dispatch and so needs its own guard against memory exhaustion;
  // the name checks of Run do not apply to it either.
  try {
    return UpdateGRD(TheBDD(), path, rel);
  } catch (const std::bad_alloc&) {
    return BDD_ERR_MEMORY;
  }
}

uint8_t BDD_CreateAttribut(const char* rel, int16_t position, uint8_t type, const char* name,
                           const AttributInfo* info) {
  Args a;
  a.attr = position;
  a.type = type;
  a.text = name;
  a.info = info;
  return Dispatch(kOpCreateAttribut, rel, a);
}

uint8_t BDD_ModifyAttributLib(const char* rel, int16_t attribut, const char* name) {
  Args a;
  a.attr = attribut;
  a.text = name;
  return Dispatch(kOpModifyAttributLib, rel, a);
}

uint8_t BDD_ModifyAttributInfo(const char* rel, int16_t attribut, const AttributInfo* info) {
  Args a;
  a.attr = attribut;
  a.info = info;
  return Dispatch(kOpModifyAttributInfo, rel, a);
}

uint8_t BDD_DeleteAttribut(const char* rel, int16_t attribut) {
  Args a;
  a.attr = attribut;
  return Dispatch(kOpDeleteAttribut, rel, a);
}

int16_t BDD_CountAttribut(const char* rel) { return static_cast<int16_t>(Count(kOpCountAttribut, rel, nullptr, 0)); }

uint8_t BDD_GetAttribut(const char* rel, int16_t attribut, uint8_t* type, char* name, AttributInfo* info) {
  Args a;
  a.attr = attribut;
  a.outType = type;
  a.outName = name;
  a.outInfo = info;
  return Dispatch(kOpGetAttribut, rel, a);
}

int16_t BDD_FindAttribut(const char* rel, uint8_t type, const char* name) {
  Args a;
  a.type = type;
  a.text = name;
  // Preset so that a search which sets no result reads as not found.
  a.result = BDD_INVALID;
  if (Dispatch(kOpFindAttribut, rel, a) != BDD_OK) return BDD_INVALID;
  return static_cast<int16_t>(a.result);
}

int16_t BDD_FindAttributLib(const char* rel, const char* name) {
  return static_cast<int16_t>(Count(kOpFindAttributLib, rel, name, BDD_INVALID));
}

uint8_t BDD_CreateNUplet(const char* rel, int32_t position) {
  Args a;
  a.n = position;
  return Dispatch(kOpCreateNUplet, rel, a);
}

// Works in two dispatches: PackValue looks up the attribute's type, then the value is written with
// the operation for that type. The second lookup of the relation is answered from the remembered
// name.
uint8_t BDD_ModifyNUplet(const char* rel, int32_t nuplet, int attribut, ...) {
  PackedValue pv;
  va_list ap;
  va_start(ap, attribut);
  const uint8_t rc = PackValue(rel, static_cast<int16_t>(attribut), ap, &pv);
  // PackValue has consumed ap, whose value is indeterminate after that call; ending it is all that
  // may still be done, and it must happen before any return.
  va_end(ap);
  if (rc != BDD_OK) return rc;
  const int32_t op = ModifyOp(pv.cType);
  if (op < 0) return BDD_ERR_TYPE;
  Args a;
  a.n = nuplet;
  a.attr = static_cast<int16_t>(attribut);
  // pv lives in this frame, which outlasts the dispatch below.
  a.value = &pv;
  return Dispatch(op, rel, a);
}

uint8_t BDD_RazNUplet(const char* rel, int32_t nuplet, int16_t attribut) {
  Args a;
  a.n = nuplet;
  a.attr = attribut;
  return Dispatch(kOpRazNUplet, rel, a);
}

uint8_t BDD_DeleteNUplet(const char* rel, int32_t nuplet) {
  Args a;
  a.n = nuplet;
  return Dispatch(kOpDeleteNUplet, rel, a);
}

int32_t BDD_CountNUplet(const char* rel) { return Count(kOpCountNUplet, rel, nullptr, 0); }
uint8_t BDD_GetFirstNUplet(const char* rel) { return Call(kOpFirstNUplet, rel); }
uint8_t BDD_GetNextNUplet(const char* rel) { return Call(kOpNextNUplet, rel); }

uint8_t BDD_GetNUplet(const char* rel, int32_t nuplet, int16_t attribut, void* value) {
  Args a;
  a.n = nuplet;
  a.attr = attribut;
  a.out = value;
  return Dispatch(kOpGetNUplet, rel, a);
}

uint8_t BDD_GetNUpletFull(const char* rel, int32_t nuplet, int16_t attribut, PackedValue* value) {
  Args a;
  a.n = nuplet;
  a.attr = attribut;
  a.out = value;
  // Tells the read that out is a PackedValue, since the void pointer itself no longer shows it.
  a.full = true;
  return Dispatch(kOpGetNUplet, rel, a);
}

uint8_t BDD_SetNameFileRelation(const char* rel, const char* path) {
  return CallText(kOpSetNameFileRelation, rel, path);
}
uint8_t BDD_OpenFileRelation(const char* rel, const char* path) { return CallText(kOpOpenFileRelation, rel, path); }
uint8_t BDD_SaveFileRelation(const char* rel, const char* path) { return CallText(kOpSaveFileRelation, rel, path); }

// Turns a single comparison into a one-leaf tree, so that it runs through the same SelectWithTree
// as a multiple condition.
uint8_t BDD_SelectSingle(const char* rel, const char* source, const char* sel, int16_t attribut, int op, ...) {
  const uint8_t oper = static_cast<uint8_t>(op);
  std::unique_ptr<PackedValue> pv;
  // Without a value there is no argument to read, and the leaf's value pointer stays null.
  if (oper != BDD_NOVALUE) {
    try {
      // Allocated ahead of the dispatch, so the failure has to be caught here.
      pv = std::make_unique<PackedValue>();
    } catch (const std::bad_alloc&) {
      return BDD_ERR_MEMORY;
    }
    va_list ap;
    va_start(ap, op);
    const uint8_t rc = PackValue(rel, attribut, ap, pv.get());
    va_end(ap);
    if (rc != BDD_OK) return rc;
  }
  // The leaf is on the stack and only borrows the value that pv frees on return; it must never be
  // passed to BDD_DeleteTree.
  ConditionNode leaf;
  leaf.lKind = kLeaf;
  leaf.sAttribut = attribut;
  leaf.cOperator = oper;
  leaf.pValue = pv.get();
  return DispatchSelect(rel, source, sel, &leaf, false);
}

uint8_t BDD_SelectMultiple(const char* rel, const char* source, const char* sel, ConditionNode* tree,
                           uint8_t freeTree) {
  const uint8_t rc = DispatchSelect(rel, source, sel, tree, true);
  // Runs after success and failure alike, so a caller that gives the tree away has nothing to
  // clean up on an error. A null tree passes through harmlessly.
  if (freeTree) BDD_DeleteTree(tree);
  return rc;
}

uint8_t BDD_ApplySelect(const char* rel, const char* sel, int16_t linkAttribut, const char* otherRel,
                        const char* otherSel) {
  Args a;
  a.text = sel;
  a.attr = linkAttribut;
  a.text2 = otherRel;
  a.text3 = otherSel;
  return Dispatch(kOpApplySelect, rel, a);
}

int32_t BDD_CountSelect(const char* rel, const char* sel) { return Count(kOpCountSelect, rel, sel, 0); }
uint8_t BDD_GetFirstSelect(const char* rel, const char* sel) { return CallText(kOpFirstSelect, rel, sel); }
uint8_t BDD_GetNextSelect(const char* rel, const char* sel) { return CallText(kOpNextSelect, rel, sel); }

uint8_t BDD_GetDataSelect(const char* rel, const char* sel, int16_t attribut, void* value) {
  Args a;
  a.text = sel;
  a.attr = attribut;
  a.out = value;
  return Dispatch(kOpGetDataSelect, rel, a);
}

uint8_t BDD_GetDataSelectFull(const char* rel, const char* sel, int16_t attribut, PackedValue* value) {
  Args a;
  a.text = sel;
  a.attr = attribut;
  a.out = value;
  a.full = true;
  return Dispatch(kOpGetDataSelect, rel, a);
}

// BDD_INVALID is both the preset and the operation's own answer for a cursor on no entry, so
// callers test for one value.
int32_t BDD_GetNumLineSelect(const char* rel, const char* sel) { return Count(kOpNumLineSelect, rel, sel, BDD_INVALID); }
uint8_t BDD_DeleteDataSelect(const char* rel, const char* sel) { return CallText(kOpDeleteDataSelect, rel, sel); }
uint8_t BDD_DeleteSelect(const char* rel, const char* sel) { return CallText(kOpDeleteSelect, rel, sel); }
uint8_t BDD_DeleteAllSelect(const char* rel) { return Call(kOpDeleteAllSelect, rel); }

uint8_t BDD_xx_CreateMemory(const char* rel, int32_t count) {
  Args a;
  a.n = count;
  return Dispatch(kOpCreateMemory, rel, a);
}

// Makes a leaf on the heap. It records the attribute number and the packed value but not the
// relation name, so the tree should be used on a relation whose attribute at that number has the
// same type.
ConditionNode* BDD_BuildTreeSelect(const char* rel, int16_t attribut, int op, ...) {
  const uint8_t oper = static_cast<uint8_t>(op);
  try {
    std::unique_ptr<PackedValue> pv;
    if (oper != BDD_NOVALUE) {
      pv = std::make_unique<PackedValue>();
      va_list ap;
      va_start(ap, op);
      const uint8_t rc = PackValue(rel, attribut, ap, pv.get());
      va_end(ap);
      // pv frees the packed value on this path.
      if (rc != BDD_OK) return nullptr;
    }
    auto node = std::make_unique<ConditionNode>();
    node->lKind = kLeaf;
    node->sAttribut = attribut;
    node->cOperator = oper;
    // Ownership moves to the node only once the node exists; had its allocation failed, pv would
    // still have freed the value.
    node->pValue = pv.release();
    return node.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ConditionNode* BDD_BuildTreeCond(ConditionNode* left, uint8_t op, ConditionNode* right) {
  // Nothing is freed on refusal. When one side is null because its build failed, the caller still
  // has to delete the other.
  if (!left || !right || (op != BDD_AND && op != BDD_OR)) return nullptr;
  // The non-throwing form gives null in place of an exception, so no try block is needed here.
  ConditionNode* node = new (std::nothrow) ConditionNode();
  if (!node) return nullptr;
  node->lKind = kInner;
  node->cOperator = op;
  // From here the node owns both sides. A subtree may hang under one parent only, or it would be
  // deleted twice.
  node->pRight = right;
  node->pLeft = left;
  return node;
}

// Frees the children before their node and recurses once per level. The kind decides what a node
// owns: a leaf its value, an inner node its two sides.
void BDD_DeleteTree(ConditionNode* node) {
  if (!node) return;
  if (node->lKind == kLeaf) {
    // Null for a BDD_NOVALUE leaf, which delete accepts.
    delete node->pValue;
  } else {
    BDD_DeleteTree(node->pRight);
    BDD_DeleteTree(node->pLeft);
  }
  delete node;
}

}  // extern "C"
