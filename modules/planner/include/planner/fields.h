// The conventions every PLANNER data-field handler follows: which field
// operations it acts on, the typed view of the value the MCDU parsed, the
// message and event patterns towards the MCDUs, and the plan context a
// handler is written over once so that the primary and secondary twins are
// thin wrappers.
//
//   int32_t Thing(planner::PlanContext& ctx, int32_t lOp, void* pValue);  // once
//   int32_t OnThing(int32_t lOp, void* v) { return planner::OnPlan<planner::Thing, 0>(lOp, v); }
//   int32_t OnSecThing(int32_t lOp, void* v) { return planner::OnPlan<planner::Thing, 1>(lOp, v); }
//   // inside: planner::EntryValue(pValue, ctx.Field(PF_Thing).lFormat).Int(v)
#pragma once
#include <cstddef>
#include <cstdint>

#include "planner/core.h"
#include "records/mcdu_formats.h"

namespace planner {

// ---- field operations ----

// 1 for the operations a PLANNER handler acts on (enter, clear, check,
// commit, duplicate, select, unknown, resume); any other is answered
// FIELD_NOT_ALLOWED.
constexpr bool IsFieldOp(int32_t lOp) {
  switch (lOp) {
    case FIELD_OP_ENTER: case FIELD_OP_CLEAR: case FIELD_OP_CHECK: case FIELD_OP_COMMIT:
    case FIELD_OP_DUPLICATE: case FIELD_OP_SELECT: case FIELD_OP_UNKNOWN: case FIELD_OP_RESUME:
      return true;
    default:
      return false;
  }
}

// The answer to FIELD_OP_CHECK of one part of a plain entry of several
// parts, which the MCDU asks of every part before it enters the first: the
// refusal of the value alone (FIELD_OUT_OF_RANGE, FIELD_FORMAT_ERROR), or
// FIELD_CHECK_PASSED when lRefusal is 0 or FIELD_REDRAW. What hangs on the
// other parts is left to the entry itself.
constexpr int32_t PartTried(int32_t lRefusal) { return lRefusal == 0 ? FIELD_CHECK_PASSED : lRefusal; }

// ---- the value a handler receives ----

// What a value of a format is in memory: the edition's numbering
// (records/mcdu_formats.h).
constexpr ValueKind KindOfFormat(int32_t f) { return EditionFormatKind(f); }

// The MCDU's value area: text of at most 24 characters, NUL-terminated.
inline constexpr size_t kEntryTextMax = 24;

// A typed view of a handler's value argument, read by the field's format.
// A null value, or a read of another kind than the format's, gives nothing
// (false), so a handler never reads a value it was not given.
class EntryValue {
 public:
  EntryValue(void* pValue, int32_t lFormat) : p_(pValue), kind_(KindOfFormat(lFormat)) {}
  ValueKind Kind() const { return kind_; }
  // The text, cut to kEntryTextMax characters and terminated, in `out`.
  bool Text(char (&out)[kEntryTextMax + 1]) const;
  bool Int(int32_t& v) const;
  bool Double(double& v) const;
  // The value rewritten in place during a check.
  bool SetInt(int32_t v);
  bool SetDouble(double v);

 private:
  void* p_;
  ValueKind kind_;
};

// ---- texts ----

// Copies at most n - 1 characters of src and zeroes the rest of dst.
void CopyField(char* dst, size_t n, const char* src);
template <size_t N>
void CopyField(char (&dst)[N], const char* src) {
  CopyField(dst, N, src);
}
// 1 when the field of n bytes holds exactly s.
bool FieldIs(const char* field, size_t n, const char* s);
template <size_t N>
bool FieldIs(const char (&field)[N], const char* s) {
  return FieldIs(field, N, s);
}

// ---- messages and events towards the MCDUs ----

// Colour of the handlers' messages.
inline constexpr int32_t kMsgWhite = 7;

// Queues message n in white on both MCDUs after removing it without redraw,
// so that it is shown once.
void RepostMessage(int32_t lNumber);
// Removes message n from both MCDUs, redrawing or not.
void RemoveMessageRedraw(int32_t lNumber, int32_t lRedraw);
// Puts the system's own text straight into the scratchpad of the calling
// side (lMcduSide, checked through BoundMcdu).
void SayToCaller(const char* szText);
// Tells the MCDU of the other side, when two are present, of a page event.
void TellOtherMcdu(int32_t lEvent);

// ---- the plan context ----

// What one plan's handlers work on: the plan, its number, its page values,
// its module variables, and the field ids through the primary's names.
struct PlanContext {
  SPlanner& rec;
  FPLN& plan;
  int32_t lPlan;               // 0 primary, 1 secondary
  PlanPageValues& pv;
  HandlerVars& vars;
  int32_t& lAptChecked;
  int32_t& lAltnNone;

  // The plan's field of the primary's id (its twin on the secondary).
  PlannerField Id(PlannerField primary) const;
  DataField& Field(PlannerField primary) const { return rec.Fields.df[Id(primary)]; }
};

PlanContext PrimaryContext();
PlanContext SecondaryContext();
PlanContext ContextOf(int32_t lPlan);

// A handler written over a plan context, bound to plan lPlan (0 primary,
// 1 secondary): the body of a thin wrapper.
using PlanHandler = int32_t (*)(PlanContext& ctx, int32_t lOp, void* pValue);
template <PlanHandler Impl, int32_t lPlan>
int32_t OnPlan(int32_t lOp, void* pValue) {
  PlanContext ctx = ContextOf(lPlan);
  return Impl(ctx, lOp, pValue);
}

// Releases the company-route tables (counts 0) and the destination-alternates
// table of the record (count 0).
void ReleaseRouteTables();
void ReleaseAltnTable(SPlanner& rec);

// Frees the tables the handlers allocated and returns every variable to its
// start (Init 1001 and the end of the module).
void ResetHandlerVars();

}  // namespace planner
