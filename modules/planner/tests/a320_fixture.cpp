/*
 * Stands up PLANNER on a test bed among fake neighbour modules and lets tests steer and observe
 * those neighbours. Start binds the module, gathers the fakes' records behind N(), then points
 * their service slots at the local functions, which log calls or answer from values a test has
 * set. N() dereferences a pointer that Start sets and Stop clears, so it is usable just between
 * the two. The remaining helpers fill a flight plan, make airway legs and filter the posted
 * messages.
 */
#include "a320_fixture.h"

#include <memory>

#include "planner/fake_modules.h"
#include "planner/module.h"
#include "planner/planner_bed.h"

namespace a320test {

namespace {

Neighbours* g_n = nullptr;
std::unique_ptr<pxtest::PlannerBed> g_bed;

// A level of zero or more in lLevelA overrides the table: 350 gives 350 for whatever column and
// row, while -1 falls through to the real lookup. Zero therefore counts as a forced level.
int32_t LevelA(const LevelTab* t, int32_t col, int32_t row) {
  ++N().lLevelCalls;
  N().pLastTab = t;
  N().lLastCol = col;
  N().lLastRow = row;
  return N().lLevelA >= 0 ? N().lLevelA : compute::LookupLevelA(t, col, row);
}
// Shares the override and the call counter with LevelA. Having no row, it leaves lLastRow as the
// last LevelA call set it.
int32_t LevelB(const LevelTab* t, int32_t col) {
  ++N().lLevelCalls;
  N().pLastTab = t;
  N().lLastCol = col;
  return N().lLevelA >= 0 ? N().lLevelA : compute::LookupLevelB(t, col);
}
// The threshold itself counts as heavy: with dHeavyFrom at 60, a weight of 60 gets dGradientHeavy
// and 59.9 gets dGradient. The altitude is recorded but does not affect the answer.
double ClbGradient(double alt, double weight) {
  N().dGradientAlt = alt;
  N().dGradientWeight = weight;
  return weight >= N().dHeavyFrom ? N().dGradientHeavy : N().dGradient;
}
void Recompute(const void*) { N().calls.push_back("ModelAvRecompute"); }

// Both sides post into one list, so their relative order is kept. A null text is stored as empty,
// because a std::string cannot be built from a null pointer.
int32_t Aff(int32_t side, int32_t mode, int32_t colour, int32_t number, const char* text) {
  N().posted.push_back(Posted{side, mode, colour, number, text ? text : ""});
  return 0;
}
int32_t Aff0(int32_t mode, int32_t colour, int32_t number, const char* text, int32_t) {
  return Aff(0, mode, colour, number, text);
}
int32_t Aff1(int32_t mode, int32_t colour, int32_t number, const char* text, int32_t) {
  return Aff(1, mode, colour, number, text);
}
int32_t Eff(int32_t n, const char*, int32_t) {
  N().removed.push_back(n);
  return 0;
}
int32_t MajCurPage(int32_t) { return 0; }

// `kinds` is a set of accepted letters, so "NVX" matches a fix of any of the three. With duplicate
// idents the first in the list wins.
const FakeFix* Find(const char* ident, const std::string& kinds) {
  for (const FakeFix& f : N().fixes)
    if (f.ident == ident && kinds.find(f.kind) != std::string::npos) return &f;
  return nullptr;
}
// A miss answers 1 and leaves the output untouched. The two position arguments are ignored, so
// list order, not distance, settles duplicate idents.
int32_t AptNear(const char* id, const char*, double, double, BddAirport* a) {
  const FakeFix* f = Find(id, "A");
  if (!f) return 1;
  a->dLat = f->dLat;
  a->dLong = f->dLong;
  return 0;
}
int32_t WptNear(const char* id, const char*, const char*, double, double, BddMapPoint* w) {
  const FakeFix* f = Find(id, "W");
  if (!f) return 1;
  w->dLat = f->dLat;
  w->dLong = f->dLong;
  return 0;
}
int32_t NavaidNear(const char* id, const char*, double, double, BddNavaidPos* n) {
  const FakeFix* f = Find(id, "NVX");
  if (!f) return 1;
  n->dLat = f->dLat;
  n->dLong = f->dLong;
  // The 10 and 6 match what NdbIdent and VorIdent give, so a fix has the same class whichever
  // query finds it.
  n->lClass = f->kind == 'N' ? 10 : f->kind == 'V' ? 6 : 9;
  return 0;
}
int32_t VorIdent(const char* id, const char*, BddNavaid* v, int32_t*) {
  const FakeFix* f = Find(id, "V");
  if (!f) return 1;
  v->dLat = f->dLat;
  v->dLong = f->dLong;
  v->lClass = 6;
  return 0;
}
int32_t NdbIdent(const char* id, const char*, BddNdbNavaid* n) {
  const FakeFix* f = Find(id, "N");
  if (!f) return 1;
  n->dLat = f->dLat;
  n->dLong = f->dLong;
  n->lClass = 10;
  return 0;
}
int32_t SelAirway(const char* id) {
  return N().airwayName == id ? static_cast<int32_t>(N().airway.size()) : 0;
}
// Copies the whole airway whatever name was selected; the caller's array needs room for the count
// SelAirway returns.
int32_t AirwayLegs(BddAirwayLeg* legs) {
  for (size_t i = 0; i < N().airway.size(); ++i) legs[i] = N().airway[i];
  return 0;
}
void NewsLine(int32_t code, const char* text) { N().news.push_back(std::to_string(code) + " " + text); }

void ResetHold() { N().calls.push_back("ResetHoldGuidance"); }
void DirToAction(int32_t l) { N().calls.push_back("FMADirToAction " + std::to_string(l)); }
void FplnChanged() { N().calls.push_back("RadNavFplnChanged"); }

}  // namespace

Neighbours& N() { return *g_n; }

void Start(int32_t lUnitLb) {
  using namespace pxtest;
  // The bed comes first because the host record handed to Neighbours belongs to it.
  g_bed = std::make_unique<PlannerBed>();
  HostRecord& h = g_bed->Host().Record();
  g_n = new Neighbours(FakeCompute::Rec(), FakeModelAv::Rec(), FakeSteerer::Rec(), FakeManettes::Rec(),
                       FakeRadioNav::Rec(), FakeDatabase::Rec(), h);
  h.lUnitLb = lUnitLb;
  h.lAircraftType = 1010;
  h.Database.dFinalTime = 30.0;
  h.Database.dRteRsvPct = 5.0;
  g_bed->Register(-1, true);
  const int32_t r = g_bed->StartAndBind();
  // A failure here leaves Start before the slots are filled, but both globals are already set, so
  // Stop still releases them.
  ASSERT_EQ(r, 0) << g_bed->Host().Events();
  h.lSecOfDay = 36000;

  Neighbours& n = *g_n;
  static SMcdu* mcdus[2];
  mcdus[0] = &FakeMcdu::Rec();
  mcdus[1] = &FakeMcdu2::Rec();
  n.k.LookupLevelTabA = LevelA;
  n.k.LookupLevelTabB = LevelB;
  n.m.GetClbGradient = ClbGradient;
  n.m.ModelAvRecompute = Recompute;
  n.s.lPhase = 2;
  n.s.Services.ResetHoldGuidance = ResetHold;
  n.s.Services.FMADirToAction = DirToAction;
  n.rn.RadNavFplnChanged = FplnChanged;
  FakeMcdu::Rec().AffMessageTexte = Aff0;
  FakeMcdu2::Rec().AffMessageTexte = Aff1;
  for (SMcdu* m : mcdus) {
    m->EffMessage = Eff;
    m->MajCurPage = MajCurPage;
  }
  n.db.GetAptNear = AptNear;
  n.db.GetWptNear = WptNear;
  n.db.GetNavaidNear = NavaidNear;
  n.db.SelVorIdent = VorIdent;
  n.db.SelNdbIdent = NdbIdent;
  n.db.SelAirway = SelAirway;
  n.db.GetAirwayLegs = AirwayLegs;

  planner::Context& c = planner::Ctx();
  // Proves that PLANNER is bound to the very records patched above; with others, the local
  // functions would never be reached.
  ASSERT_EQ(c.pMcdu[1], &FakeMcdu2::Rec());
  ASSERT_EQ(c.pCompute, &n.k);
  c.links.News = NewsLine;  // PLANNER's events-board lines, as the tests read them
  planner::Record().lMcduSide = 0;
}

// The bed goes first, so a local function called during its teardown still finds N(). A second
// call finds both pointers null and does nothing.
void Stop() {
  g_bed.reset();
  delete g_n;
  g_n = nullptr;
}

// Needs p.lCrzFl set beforehand, as the predicted altitudes come from it: 350 gives 35000.
// Emptying relies on DelEleFpln lowering lNbL, and the assertion ends the loop if a deletion
// fails.
void BuildPlan(FPLN& p, const std::vector<int32_t>& types, int32_t lLegWord) {
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  int32_t i = 0;
  for (int32_t t : types) {
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, t, i), 0) << i;
    EleFpln& e = *p.L[i];
    std::snprintf(e.szIdent, sizeof e.szIdent, "WP%02d", i);
    // Latitude is in minutes of arc, one minute being about 1 NM: three elements lie at 600, 610
    // and 620, which agrees with the leg distance of 10.
    e.dLat = 600.0 + 10.0 * i;  // 10 NM apart due north
    e.dLong = 0.0;
    e.dLegCrs = 0.0;
    e.dLegDist = 10.0;
    e.dPredAlt = p.lCrzFl * 100.0;
    e.lLegWord = lLegWord;
    e.lStepWord = -1;
    ++i;
  }
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kEndFpln, i), 0);
}

BddAirwayLeg Leg(const char* fix, char kind, bool bEnd) {
  BddAirwayLeg g{};
  std::snprintf(g.szFix, sizeof g.szFix, "%s", fix);
  g.szWptCode[0] = kind;
  g.szWptCode[1] = bEnd ? 'E' : ' ';
  return g;
}

// Counts over both sides together.
int32_t Count(int32_t n) {
  int32_t k = 0;
  for (const Posted& m : N().posted) k += m.lNumber == n ? 1 : 0;
  return k;
}

std::vector<std::string> Texts(int32_t s) {
  std::vector<std::string> v;
  for (const Posted& m : N().posted)
    if (m.lSide == s && m.lNumber == MCDU_MSG_OWN_TEXT) v.push_back(m.text);
  return v;
}

}  // namespace a320test
