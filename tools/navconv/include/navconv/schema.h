// The navigation database schema: twelve relations of the table library, the
// order, types and string lengths of their attributes (readers address
// attributes by index, so these are the file format), the listing column of
// each field and the codings of the converted values.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace navconv {

// Template indexes, in relation order.
enum TemplateIndex : int {
  kAirport = 0,
  kRunway,
  kVor,
  kIls,
  kNdb,
  kWaypoint,
  kCoRoute,
  kProc,
  kAirways,
  kHoldPatt,
  kAltDest,
  kMora,
  kTemplateCount
};

// Table-library value types of the attributes (0 marks the flag column).
enum AttrType : int16_t {
  kTypeFlag = 0,
  kTypeByte = 1,
  kTypeString = 2,
  kTypeFloat = 3,
  kTypeShort = 4,
  kTypeLink = 5,
  kTypeInt32 = 6,
};

// Target trainers: the WAYPOINT relation differs in attribute 4.
enum Target : int { kTargetTypeWaypoint = 0, kTargetRegionWaypoint = 1 };

constexpr int kMaxAttributes = 26;
constexpr int kWorkValueSize = 260;
constexpr int kLinkNameSize = kWorkValueSize - 4;

// The converted value of one attribute for the current listing line.
struct WorkValue {
  uint8_t hasValue = 0;
  char value[kWorkValueSize] = {};

  void Clear() {
    hasValue = 0;
    std::memset(value, 0, sizeof value);
  }
  // Typed views of the value buffer.
  std::string Text() const { return std::string(value, strnlen(value, sizeof value)); }
  float Float() const { float f; std::memcpy(&f, value, sizeof f); return f; }
  int16_t Short() const { int16_t v; std::memcpy(&v, value, sizeof v); return v; }
  int32_t Int32() const { int32_t v; std::memcpy(&v, value, sizeof v); return v; }
  uint8_t Byte() const { return static_cast<uint8_t>(value[0]); }
  int32_t LinkNumber() const { return Int32(); }
  std::string LinkRelation() const {
    return std::string(value + 4, strnlen(value + 4, kLinkNameSize));
  }
  void SetText(std::string_view t);
  void SetFloat(float f) { std::memcpy(value, &f, sizeof f); }
  void SetShort(int16_t v) { std::memcpy(value, &v, sizeof v); }
  void SetInt32(int32_t v) { std::memcpy(value, &v, sizeof v); }
  void SetByte(uint8_t v) { value[0] = static_cast<char>(v); }
  void SetLink(std::string_view relation, int32_t number);
};

struct TemplateAttribut {
  char name[20];      // empty for the change-flag column, which ends the list
  int16_t type;       // AttrType
  int16_t maxLen;     // strings: maximum length including the zero
  int16_t col, width;    // listing field, 1-based column (first layout)
  int16_t col2, width2;  // second layout (COROUTE, PROC) or RUNWAY's designator
  WorkValue work;
};

struct RelationTemplate {
  char name[10];
  int16_t flagIndex;  // index of the change-flag slot, -1 until first needed
  TemplateAttribut attr[kMaxAttributes];
};

// The schema for a target trainer (WAYPOINT attribute 4: TYPE for target 0,
// REGION for target 1). The work values of these shared copies stay empty.
const RelationTemplate& SchemaTemplate(int index, int target = kTargetRegionWaypoint);

// Number of attributes before the change-flag slot.
int AttributeCount(const RelationTemplate& t);

// Index of the change-flag slot (the first slot with an empty name); cached
// in flagIndex.
int FlagIndex(RelationTemplate& t);

// A working copy of the twelve templates whose work values the field cutter
// fills line by line.
class Templates {
 public:
  explicit Templates(int target = kTargetRegionWaypoint);
  RelationTemplate& operator[](int i) { return t_[i]; }
  const RelationTemplate& operator[](int i) const { return t_[i]; }
  // Replaces the working WAYPOINT template by the target's variant.
  void SetTarget(int target);
  int target() const { return target_; }

 private:
  RelationTemplate t_[kTemplateCount];
  int target_;
};

// Codings of the listing's texts.
constexpr int16_t kMagVarTrue = 2000;  // "T": true reference
constexpr int16_t kMagVarGrid = 3000;  // "G": grid reference

// First character "E"/"W" with tenths of a degree, "T" 2000, "G" 3000, else 0.
int16_t MagVarCode(std::string_view text);
// Sum of one value per letter of the five-letter class text.
int16_t NavaidClassBits(std::string_view text);
// Sum of one value per letter of the three-letter waypoint type text.
int16_t WaypointTypeBits(std::string_view text);
// From the first character: "+" 1, "-" 2, "@" 3, "B" 4, "C" 5, "G" 6, "I" 7, "R" 8.
int16_t AltDescCode(std::string_view text);
// From the procedure-type text; a blank text gives 14 when the procedure's
// ident begins with "P", else 0.
int16_t ProcTypeCode(std::string_view text, std::string_view procIdent);

// PROC TYPE values.
enum ProcType : int16_t {
  kProcOther = 0,
  kProcEngineOutSid = 1,
  kProcIls = 2,
  kProcLoc = 3,
  kProcNdb = 4,
  kProcRnav = 5,
  kProcSidRunway = 6,
  kProcSidTrans = 7,
  kProcSid = 8,
  kProcStarTrans = 9,
  kProcStar = 10,
  kProcApprVia = 11,
  kProcVor = 12,
  kProcBackCourse = 13,
  kProcApprP = 14,
};

}  // namespace navconv
