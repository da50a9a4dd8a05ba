// Tabulon: an in-memory relational store of typed relations, n-uplets and
// named selections, with relation files (.DB1) and data-base files (.GRD).
//
// Every export answers a one-byte result code (BDD_OK on success) unless it
// is a count or a number. One data base lives in the process; callers use it
// from one thread.
#pragma once

#include <stdint.h>

#include <type_traits>

// Declares the C interface for building typed relations, filling them, selecting from them and
// keeping them in files. A caller makes or opens a relation, gives it attributes, adds n-uplets
// and writes their values, then makes named selections and walks them with a first/next pair. No
// relation handle is handed out: calls name their relation as text, and data and walk positions
// stay inside the library between calls. Condition trees are the exception, held by pointer and
// given back through BDD_DeleteTree or BDD_SelectMultiple. The function-pointer types and the
// wrappers in namespace bdd mirror the exports for callers that bind them by name.
#define BDD_API __attribute__((visibility("default")))

// Attribute types.
enum : uint8_t {
  BDD_CHAR = 1,    // one byte
  // With a maximum length of 10 the longest text is 9 characters, because the terminating zero is
  // counted.
  BDD_STRING = 2,  // text of at most max length - 1 characters
  BDD_FLOAT = 3,   // IEEE single precision
  BDD_SHORT = 4,   // int16
  BDD_LINK = 5,    // int32 n-uplet number + linked relation name
  BDD_LONG = 6,    // int32
};

// Special n-uplet numbers and attribute positions.
enum : int32_t {
  // The special values are negative, so they cannot be confused with a real number or position,
  // which starts at 0.
  BDD_FIRST = -1,
  BDD_LAST = -2,
  // Also the "none" answer of BDD_FindAttribut, BDD_FindAttributLib and BDD_GetNumLineSelect,
  // which return a number and have no room for a result code.
  BDD_INVALID = -3,
  BDD_CURRENT = -4,
};

// Condition operators.
enum : uint8_t {
  BDD_EQ = 1,
  BDD_NE = 2,
  BDD_GT = 3,
  BDD_LT = 4,
  BDD_GE = 5,
  BDD_LE = 6,
  // Takes no comparison value: the variadic calls read no further argument when they see it.
  BDD_NOVALUE = 7,
  // AND and OR join two subtrees in BDD_BuildTreeCond, which accepts no other operator; the codes
  // above them compare an attribute.
  BDD_AND = 8,
  BDD_OR = 9,
};

// Result codes.
enum : uint8_t {
  BDD_OK = 0,
  // Given when an allocation fails at any depth inside an operation.
  BDD_ERR_MEMORY = 2,
  // Also the answer when a null text is passed for a string or link value.
  BDD_ERR_TYPE = 3,
  BDD_ERR_INDEX = 4,
  BDD_ERR_DUPLICATE = 5,
  BDD_ERR_NOATTRIBUT = 6,
  BDD_ERR_NOFILENAME = 7,
  BDD_ERR_FILENOTFOUND = 8,
  BDD_ERR_FILEHANDLE = 9,
  BDD_ERR_FILEACCESS = 10,
  BDD_ERR_DISKFULL = 11,
  BDD_ERR_FILEIO = 12,
  BDD_ERR_BADFILE = 13,
  BDD_ERR_VERSION = 14,
  // The relation name, or the path of a data-base operation, was null or empty.
  BDD_ERR_NAME = 16,
  BDD_ERR_NORELATION = 17,
  // Besides an empty value this marks the end of a walk, so a first/next loop stops on it without
  // treating it as a failure.
  BDD_ERR_NOVALUE = 18,
  // BDD_SelectMultiple was called with a null tree, as happens when building the tree failed.
  BDD_ERR_NOTREE = 21,
};

// Slot status bytes.
enum : uint8_t {
  BDD_STATUS_VALUE = 0x10,
  BDD_STATUS_NOVALUE = 0x1e,
};

// Width of a link value: int32 n-uplet number, then the relation name in 256 bytes.
#define BDD_LINK_SIZE 260
// Leaves 255 characters for the name and one for the terminating zero. BDD_LINK_SIZE depends on
// it: 4 bytes of number + 256 = 260, so the two must change together.
#define BDD_NAME_SIZE 256

// Limits of an attribute; only the part of its type is meaningful.
union AttributInfo {
  // The members share the same 8 bytes, so the union does not tell which one was written; the
  // attribute's type has to be known to read it.
  uint16_t sMaxLen;  // BDD_STRING: maximum length, terminating zero included
  struct {
    float fMin;
    float fMax;
  } Float;
  struct {
    int16_t sMin;
    int16_t sMax;
  } Short;
  struct {
    int32_t lMin;
    int32_t lMax;
  } Long;
  // Raw view of the whole union, as wide as its largest members (two 4-byte limits).
  uint8_t bytes[8];
};

// A type byte followed by a value laid out as in a slot (a link: int32
// n-uplet number, then the relation name at value[4]).
struct PackedValue {
  // Selects how value is read. Both members are byte-sized, so no padding follows it and value
  // starts at offset 1; numbers in there are unaligned and have to be copied out with memcpy.
  uint8_t cType;
  // Sized for the widest type, the link. A short uses the first 2 bytes, a long or a float the
  // first 4.
  uint8_t value[BDD_LINK_SIZE];
};

// A node of a condition tree; built and freed only by the library.
struct ConditionNode;

extern "C" {

// If the relation already exists it is emptied and kept, and the result is still BDD_OK.
BDD_API uint8_t BDD_NewRelation(const char* rel);
// Unlike BDD_NewRelation this needs an existing relation and answers BDD_ERR_NORELATION otherwise.
BDD_API uint8_t BDD_RazRelation(const char* rel);
BDD_API uint8_t BDD_DeleteRelation(const char* rel);
BDD_API int16_t BDD_CountRelation(void);
BDD_API uint8_t BDD_SetNameFileBDD(const char* path);
// The path stands where other calls have the relation name, so a null or empty path gives
// BDD_ERR_NAME; the same holds for setting the name and for saving.
BDD_API uint8_t BDD_OpenFileBDD(const char* path);
BDD_API uint8_t BDD_SaveFileBDD(const char* path);
// The path comes first here and the relation second, the reverse of the relation file calls below.
BDD_API uint8_t BDD_UpdateGRD(const char* path, const char* rel);
BDD_API uint8_t BDD_CreateAttribut(const char* rel, int16_t position, uint8_t type, const char* name,
                                   const AttributInfo* info);
BDD_API uint8_t BDD_ModifyAttributLib(const char* rel, int16_t attribut, const char* name);
BDD_API uint8_t BDD_ModifyAttributInfo(const char* rel, int16_t attribut, const AttributInfo* info);
BDD_API uint8_t BDD_DeleteAttribut(const char* rel, int16_t attribut);
// Answers 0 both for a relation without attributes and for an unknown relation.
BDD_API int16_t BDD_CountAttribut(const char* rel);
BDD_API uint8_t BDD_GetAttribut(const char* rel, int16_t attribut, uint8_t* type, char* name /* [256] */,
                                AttributInfo* info);
// Needs the type as well as the name; BDD_FindAttributLib searches by name without one. Both give
// BDD_INVALID when the relation is unknown.
BDD_API int16_t BDD_FindAttribut(const char* rel, uint8_t type, const char* name);
BDD_API int16_t BDD_FindAttributLib(const char* rel, const char* name);
BDD_API uint8_t BDD_CreateNUplet(const char* rel, int32_t position);
// Value by the attribute's type: BDD_CHAR int, BDD_STRING const char*, BDD_FLOAT
// double, BDD_SHORT int, BDD_LINK const char* relation then int32_t number,
// BDD_LONG int32_t. Prefer the typed wrappers below.
BDD_API uint8_t BDD_ModifyNUplet(const char* rel, int32_t nuplet, int attribut, ...);
BDD_API uint8_t BDD_RazNUplet(const char* rel, int32_t nuplet, int16_t attribut);
BDD_API uint8_t BDD_DeleteNUplet(const char* rel, int32_t nuplet);
// An unknown relation also counts 0, so the count alone does not prove that the relation exists.
BDD_API int32_t BDD_CountNUplet(const char* rel);
BDD_API uint8_t BDD_GetFirstNUplet(const char* rel);
BDD_API uint8_t BDD_GetNextNUplet(const char* rel);
// Plain read: the value only (a string with its terminator, at most the
// attribute's maximum length in bytes; a link in 260 bytes).
BDD_API uint8_t BDD_GetNUplet(const char* rel, int32_t nuplet, int16_t attribut, void* value);
// The caller provides a whole PackedValue, 261 bytes, where the plain read takes a buffer sized
// for the attribute's type.
BDD_API uint8_t BDD_GetNUpletFull(const char* rel, int32_t nuplet, int16_t attribut, PackedValue* value);
// A null path changes nothing and still answers BDD_OK.
BDD_API uint8_t BDD_SetNameFileRelation(const char* rel, const char* path);
// The relation need not exist before the call, whereas saving one requires it.
BDD_API uint8_t BDD_OpenFileRelation(const char* rel, const char* path);
BDD_API uint8_t BDD_SaveFileRelation(const char* rel, const char* path);
// The comparison value follows op in the same form as for BDD_ModifyNUplet, chosen by the
// attribute's type. With BDD_NOVALUE nothing follows.
BDD_API uint8_t BDD_SelectSingle(const char* rel, const char* source, const char* sel, int16_t attribut,
                                 int op, ...);
// With freeTree non-zero the tree is freed whatever the result, even when the relation is unknown,
// so the caller must not touch it again. With 0 the caller keeps it and can use it for another
// selection.
BDD_API uint8_t BDD_SelectMultiple(const char* rel, const char* source, const char* sel, ConditionNode* tree,
                                   uint8_t freeTree);
BDD_API uint8_t BDD_ApplySelect(const char* rel, const char* sel, int16_t linkAttribut, const char* otherRel,
                                const char* otherSel);
// A missing selection counts 0, the same as one that matched nothing.
BDD_API int32_t BDD_CountSelect(const char* rel, const char* sel);
// Puts the selection's cursor on its first entry. The usual loop calls this, reads with
// BDD_GetDataSelect while the result is BDD_OK, and moves on with BDD_GetNextSelect.
BDD_API uint8_t BDD_GetFirstSelect(const char* rel, const char* sel);
BDD_API uint8_t BDD_GetNextSelect(const char* rel, const char* sel);
BDD_API uint8_t BDD_GetDataSelect(const char* rel, const char* sel, int16_t attribut, void* value);
BDD_API uint8_t BDD_GetDataSelectFull(const char* rel, const char* sel, int16_t attribut, PackedValue* value);
// Gives the n-uplet number under the cursor, which can be passed to BDD_GetNUplet or
// BDD_ModifyNUplet, or BDD_INVALID when the cursor is on no entry.
BDD_API int32_t BDD_GetNumLineSelect(const char* rel, const char* sel);
BDD_API uint8_t BDD_DeleteDataSelect(const char* rel, const char* sel);
// Deleting a selection that does not exist answers BDD_OK.
BDD_API uint8_t BDD_DeleteSelect(const char* rel, const char* sel);
BDD_API uint8_t BDD_DeleteAllSelect(const char* rel);
BDD_API uint8_t BDD_xx_CreateMemory(const char* rel, int32_t count);
// Returns null on any failure, without saying which: unknown relation or attribute, null text or
// no memory.
BDD_API ConditionNode* BDD_BuildTreeSelect(const char* rel, int16_t attribut, int op, ...);
// On success the new node takes over both subtrees and only the root is freed. On null the caller
// still owns whatever it passed in.
BDD_API ConditionNode* BDD_BuildTreeCond(ConditionNode* left, uint8_t op, ConditionNode* right);
// Frees the whole tree below the node; null is accepted.
BDD_API void BDD_DeleteTree(ConditionNode* node);

}  // extern "C"

// Function-pointer types, for callers that bind the exports by name.
typedef uint8_t (*PFN_BDD_NewRelation)(const char*);
typedef uint8_t (*PFN_BDD_RazRelation)(const char*);
typedef uint8_t (*PFN_BDD_DeleteRelation)(const char*);
typedef int16_t (*PFN_BDD_CountRelation)(void);
typedef uint8_t (*PFN_BDD_SetNameFileBDD)(const char*);
typedef uint8_t (*PFN_BDD_OpenFileBDD)(const char*);
typedef uint8_t (*PFN_BDD_SaveFileBDD)(const char*);
typedef uint8_t (*PFN_BDD_UpdateGRD)(const char*, const char*);
typedef uint8_t (*PFN_BDD_CreateAttribut)(const char*, int16_t, uint8_t, const char*, const AttributInfo*);
typedef uint8_t (*PFN_BDD_ModifyAttributLib)(const char*, int16_t, const char*);
typedef uint8_t (*PFN_BDD_ModifyAttributInfo)(const char*, int16_t, const AttributInfo*);
typedef uint8_t (*PFN_BDD_DeleteAttribut)(const char*, int16_t);
typedef int16_t (*PFN_BDD_CountAttribut)(const char*);
typedef uint8_t (*PFN_BDD_GetAttribut)(const char*, int16_t, uint8_t*, char*, AttributInfo*);
typedef int16_t (*PFN_BDD_FindAttribut)(const char*, uint8_t, const char*);
typedef int16_t (*PFN_BDD_FindAttributLib)(const char*, const char*);
typedef uint8_t (*PFN_BDD_CreateNUplet)(const char*, int32_t);
// The attribute is an int here, not int16_t, because the parameter before the dots must have a
// type that default argument promotion leaves unchanged, or va_start is undefined.
typedef uint8_t (*PFN_BDD_ModifyNUplet)(const char*, int32_t, int, ...);
typedef uint8_t (*PFN_BDD_RazNUplet)(const char*, int32_t, int16_t);
typedef uint8_t (*PFN_BDD_DeleteNUplet)(const char*, int32_t);
typedef int32_t (*PFN_BDD_CountNUplet)(const char*);
typedef uint8_t (*PFN_BDD_GetFirstNUplet)(const char*);
typedef uint8_t (*PFN_BDD_GetNextNUplet)(const char*);
typedef uint8_t (*PFN_BDD_GetNUplet)(const char*, int32_t, int16_t, void*);
typedef uint8_t (*PFN_BDD_GetNUpletFull)(const char*, int32_t, int16_t, PackedValue*);
typedef uint8_t (*PFN_BDD_SetNameFileRelation)(const char*, const char*);
typedef uint8_t (*PFN_BDD_OpenFileRelation)(const char*, const char*);
typedef uint8_t (*PFN_BDD_SaveFileRelation)(const char*, const char*);
typedef uint8_t (*PFN_BDD_SelectSingle)(const char*, const char*, const char*, int16_t, int, ...);
typedef uint8_t (*PFN_BDD_SelectMultiple)(const char*, const char*, const char*, ConditionNode*, uint8_t);
typedef uint8_t (*PFN_BDD_ApplySelect)(const char*, const char*, int16_t, const char*, const char*);
typedef int32_t (*PFN_BDD_CountSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_GetFirstSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_GetNextSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_GetDataSelect)(const char*, const char*, int16_t, void*);
typedef uint8_t (*PFN_BDD_GetDataSelectFull)(const char*, const char*, int16_t, PackedValue*);
typedef int32_t (*PFN_BDD_GetNumLineSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_DeleteDataSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_DeleteSelect)(const char*, const char*);
typedef uint8_t (*PFN_BDD_DeleteAllSelect)(const char*);
typedef uint8_t (*PFN_BDD_xx_CreateMemory)(const char*, int32_t);
typedef ConditionNode* (*PFN_BDD_BuildTreeSelect)(const char*, int16_t, int, ...);
typedef ConditionNode* (*PFN_BDD_BuildTreeCond)(ConditionNode*, uint8_t, ConditionNode*);
typedef void (*PFN_BDD_DeleteTree)(ConditionNode*);

// Stops the build when an export's signature and its pointer type drift apart, which a caller
// binding by name would otherwise meet only at run time. A new export needs its declaration, its
// PFN_ type and a line here.
#define BDD_CHECK_EXPORT(name) \
  static_assert(std::is_same_v<decltype(&name), PFN_##name>, #name " does not match its function-pointer type")
BDD_CHECK_EXPORT(BDD_NewRelation);
BDD_CHECK_EXPORT(BDD_RazRelation);
BDD_CHECK_EXPORT(BDD_DeleteRelation);
BDD_CHECK_EXPORT(BDD_CountRelation);
BDD_CHECK_EXPORT(BDD_SetNameFileBDD);
BDD_CHECK_EXPORT(BDD_OpenFileBDD);
BDD_CHECK_EXPORT(BDD_SaveFileBDD);
BDD_CHECK_EXPORT(BDD_UpdateGRD);
BDD_CHECK_EXPORT(BDD_CreateAttribut);
BDD_CHECK_EXPORT(BDD_ModifyAttributLib);
BDD_CHECK_EXPORT(BDD_ModifyAttributInfo);
BDD_CHECK_EXPORT(BDD_DeleteAttribut);
BDD_CHECK_EXPORT(BDD_CountAttribut);
BDD_CHECK_EXPORT(BDD_GetAttribut);
BDD_CHECK_EXPORT(BDD_FindAttribut);
BDD_CHECK_EXPORT(BDD_FindAttributLib);
BDD_CHECK_EXPORT(BDD_CreateNUplet);
BDD_CHECK_EXPORT(BDD_ModifyNUplet);
BDD_CHECK_EXPORT(BDD_RazNUplet);
BDD_CHECK_EXPORT(BDD_DeleteNUplet);
BDD_CHECK_EXPORT(BDD_CountNUplet);
BDD_CHECK_EXPORT(BDD_GetFirstNUplet);
BDD_CHECK_EXPORT(BDD_GetNextNUplet);
BDD_CHECK_EXPORT(BDD_GetNUplet);
BDD_CHECK_EXPORT(BDD_GetNUpletFull);
BDD_CHECK_EXPORT(BDD_SetNameFileRelation);
BDD_CHECK_EXPORT(BDD_OpenFileRelation);
BDD_CHECK_EXPORT(BDD_SaveFileRelation);
BDD_CHECK_EXPORT(BDD_SelectSingle);
BDD_CHECK_EXPORT(BDD_SelectMultiple);
BDD_CHECK_EXPORT(BDD_ApplySelect);
BDD_CHECK_EXPORT(BDD_CountSelect);
BDD_CHECK_EXPORT(BDD_GetFirstSelect);
BDD_CHECK_EXPORT(BDD_GetNextSelect);
BDD_CHECK_EXPORT(BDD_GetDataSelect);
BDD_CHECK_EXPORT(BDD_GetDataSelectFull);
BDD_CHECK_EXPORT(BDD_GetNumLineSelect);
BDD_CHECK_EXPORT(BDD_DeleteDataSelect);
BDD_CHECK_EXPORT(BDD_DeleteSelect);
BDD_CHECK_EXPORT(BDD_DeleteAllSelect);
BDD_CHECK_EXPORT(BDD_xx_CreateMemory);
BDD_CHECK_EXPORT(BDD_BuildTreeSelect);
BDD_CHECK_EXPORT(BDD_BuildTreeCond);
BDD_CHECK_EXPORT(BDD_DeleteTree);
#undef BDD_CHECK_EXPORT

// The limits are two 4-byte numbers at most, and callers built separately rely on this size.
static_assert(sizeof(AttributInfo) == 8, "AttributInfo is 8 bytes");
// 1 type byte + 260 value bytes; any other size would mean that padding had crept in.
static_assert(sizeof(PackedValue) == 261, "PackedValue is 261 bytes");

// Typed calls of the variadic exports: each passes its value exactly as the
// attribute's type expects it (int, double, const char*, int32_t). A caller
// that binds the exports by name passes the bound function as the last
// argument; the others leave it to the export itself.
namespace bdd {

// The library picks how to read the value from the attribute's stored type, not from the wrapper
// called, so the wrapper must match the attribute. The cast to int spells out the promotion that a
// variadic call makes anyway.
inline uint8_t ModifyChar(const char* rel, int32_t n, int16_t a, uint8_t v,
                          PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, int(v));
}
inline uint8_t ModifyString(const char* rel, int32_t n, int16_t a, const char* v,
                            PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, v);
}
// Takes a double because a float is promoted to one in a variadic call; the library narrows it
// back to single precision.
inline uint8_t ModifyFloat(const char* rel, int32_t n, int16_t a, double v,
                           PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, v);
}
inline uint8_t ModifyShort(const char* rel, int32_t n, int16_t a, int16_t v,
                           PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, int(v));
}
// The arguments go relation first, number second, while the stored link has the number first; the
// library does the reordering.
inline uint8_t ModifyLink(const char* rel, int32_t n, int16_t a, const char* linkRel, int32_t linkNum,
                          PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, linkRel, linkNum);
}
inline uint8_t ModifyLong(const char* rel, int32_t n, int16_t a, int32_t v,
                          PFN_BDD_ModifyNUplet fn = &BDD_ModifyNUplet) {
  return fn(rel, n, a, v);
}

// The Select wrappers store the result in rel under the name sel, with src as the source
// selection. As with the Modify wrappers, the attribute's own type must fit the one in the
// wrapper's name.
inline uint8_t SelectChar(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op, uint8_t v,
                          PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, int(v));
}
inline uint8_t SelectString(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op, const char* v,
                            PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, v);
}
// The comparison value is narrowed to single precision like a stored one, so 0.1 is packed as the
// same four bytes on both paths.
inline uint8_t SelectFloat(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op, double v,
                           PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, v);
}
inline uint8_t SelectShort(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op, int16_t v,
                           PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, int(v));
}
inline uint8_t SelectLink(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op,
                          const char* linkRel, int32_t linkNum, PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, linkRel, linkNum);
}
inline uint8_t SelectLong(const char* rel, const char* src, const char* sel, int16_t a, uint8_t op, int32_t v,
                          PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, op, v);
}
// Passes nothing after the operator, which is correct only for BDD_NOVALUE.
inline uint8_t SelectNoValue(const char* rel, const char* src, const char* sel, int16_t a,
                             PFN_BDD_SelectSingle fn = &BDD_SelectSingle) {
  return fn(rel, src, sel, a, BDD_NOVALUE);
}

// The Tree wrappers return a leaf that the caller owns. Joining TreeShort(r, 2, BDD_GE, 10) and
// TreeShort(r, 2, BDD_LE, 20) with BDD_AND gives the condition 10 to 20 on attribute 2.
inline ConditionNode* TreeChar(const char* rel, int16_t a, uint8_t op, uint8_t v,
                               PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, int(v));
}
inline ConditionNode* TreeString(const char* rel, int16_t a, uint8_t op, const char* v,
                                 PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, v);
}
inline ConditionNode* TreeFloat(const char* rel, int16_t a, uint8_t op, double v,
                                PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, v);
}
inline ConditionNode* TreeShort(const char* rel, int16_t a, uint8_t op, int16_t v,
                                PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, int(v));
}
inline ConditionNode* TreeLink(const char* rel, int16_t a, uint8_t op, const char* linkRel, int32_t linkNum,
                               PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, linkRel, linkNum);
}
inline ConditionNode* TreeLong(const char* rel, int16_t a, uint8_t op, int32_t v,
                               PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, op, v);
}
// Looks up neither relation nor attribute while building, so a wrong name or number does not show
// as a null result here.
inline ConditionNode* TreeNoValue(const char* rel, int16_t a, PFN_BDD_BuildTreeSelect fn = &BDD_BuildTreeSelect) {
  return fn(rel, a, BDD_NOVALUE);
}

}  // namespace bdd
