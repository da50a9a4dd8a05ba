// The handler conventions: the typed view of an entry, the texts, the
// message and event patterns towards the MCDUs, and the plan contexts.
#include <cstring>
#include <new>

#include "planner/fields.h"

namespace planner {

// The buffer is cleared before any test, so callers may ignore the result and read an empty
// string. Longer text is cut at kEntryTextMax and stays terminated.
bool EntryValue::Text(char (&out)[kEntryTextMax + 1]) const {
  std::memset(out, 0, sizeof out);
  if (!p_ || kind_ != ValueKind::Text) return false;
  const char* s = static_cast<const char*>(p_);
  std::memcpy(out, s, strnlen(s, kEntryTextMax));
  return true;
}

// On failure v keeps the caller's value. The copy by memcpy asks no alignment of the entry's
// address.
bool EntryValue::Int(int32_t& v) const {
  if (!p_ || kind_ != ValueKind::Int) return false;
  std::memcpy(&v, p_, sizeof v);
  return true;
}

// A bearing is held as a double, so both kinds are read alike.
bool EntryValue::Double(double& v) const {
  if (!p_ || (kind_ != ValueKind::Double && kind_ != ValueKind::Bearing)) return false;
  std::memcpy(&v, p_, sizeof v);
  return true;
}

// Writes into the caller's own entry, which lets a check handler replace what will be stored
// afterwards.
bool EntryValue::SetInt(int32_t v) {
  if (!p_ || kind_ != ValueKind::Int) return false;
  std::memcpy(p_, &v, sizeof v);
  return true;
}

bool EntryValue::SetDouble(double v) {
  if (!p_ || (kind_ != ValueKind::Double && kind_ != ValueKind::Bearing)) return false;
  std::memcpy(p_, &v, sizeof v);
  return true;
}

// The field is zero-filled and terminated; with n = 5 at most four characters are kept. A null
// source just empties it.
void CopyField(char* dst, size_t n, const char* src) {
  if (!dst || n == 0) return;
  std::memset(dst, 0, n);
  if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

// s must fit with its terminator: a four-letter s never matches a field of four bytes.
bool FieldIs(const char* field, size_t n, const char* s) {
  if (!field || !s) return false;
  const size_t len = std::strlen(s);
  return len < n ? std::strncmp(field, s, n) == 0 : false;
}

// The old copy is removed without a redraw before the message is posted afresh.
void RepostMessage(int32_t lNumber) {
  RemoveMessageRedraw(lNumber, 0);
  PostMessage(lNumber, kMsgWhite);
}

void RemoveMessageRedraw(int32_t lNumber, int32_t lRedraw) {
  if (lNumber == kPlannerNoMessage) return;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->EffMessage) m->EffMessage(lNumber, "", lRedraw);
}

void SayToCaller(const char* szText) {
  if (Ctx().lMuted || !szText) return;
  if (SMcdu* m = BoundMcdu(CallSide()); m && m->AffMessageTexte)
    m->AffMessageTexte(1, kMsgWhite, MCDU_MSG_OWN_TEXT, szText, 1);
}

// Sides are 0 and 1, so 1 - CallSide() is the opposite one.
void TellOtherMcdu(int32_t lEvent) {
  if (!Ctx().lSecondMcdu) return;
  if (SMcdu* m = BoundMcdu(1 - CallSide()); m && m->MajCurPage) m->MajCurPage(lEvent);
}

// A field without a twin is shared by both plans and keeps its primary id.
PlannerField PlanContext::Id(PlannerField primary) const {
  if (lPlan == 0 || primary < 0 || primary >= PF_COUNT) return primary;
  const PlannerField twin = FieldTable(primary).twin;
  return twin == PF_NONE ? primary : twin;
}

// Any lPlan other than 1 means the primary plan. The airport-checked flag lives in a different
// structure for each plan.
PlanContext ContextOf(int32_t lPlan) {
  Context& c = Ctx();
  SPlanner& rec = c.pRec ? *c.pRec : Record();
  PlannerPageValues& pg = rec.Fields.Pages;
  const int32_t k = lPlan == 1 ? 1 : 0;
  HandlerVars& v = c.fieldVars[k];
  return PlanContext{rec,
                     k == 1 ? rec.SecondaryFPLN : rec.PrimaryFPLN,
                     k,
                     pg.Plan[k],
                     v,
                     k == 1 ? v.lAptChecked : pg.lAptChecked,
                     pg.lAltnNone[k]};
}

PlanContext PrimaryContext() { return ContextOf(0); }
PlanContext SecondaryContext() { return ContextOf(1); }

// Pointers and counts are reset together, so a second call finds nothing to free.
void ReleaseRouteTables() {
  RouteTables& t = Ctx().routes;
  delete[] t.pRoutes;
  delete[] t.pCells;
  t.pRoutes = nullptr;
  t.pCells = nullptr;
  t.lRoutes = t.lCells = 0;
}

void ReleaseAltnTable(SPlanner& rec) {
  PlannerPageValues& pg = rec.Fields.Pages;
  delete[] pg.pAltnTab;
  pg.pAltnTab = nullptr;
  pg.lAltnTabCount = 0;
}

void ResetHandlerVars() {
  Context& c = Ctx();
  // The tables are freed before the assignment below overwrites their pointers, which would
  // otherwise leak them.
  ReleaseRouteTables();
  c.routes = RouteTables{};
  if (c.pRec) ReleaseAltnTable(*c.pRec);
  for (HandlerVars& v : c.fieldVars) {
    v = HandlerVars{};
    // These two start at -1, so they are set after the reset of the whole structure.
    v.other.lBrg = -1;
    v.lAltnCurrent = -1;
  }
}

}  // namespace planner
