#include "fixture.h"

#include <cmath>

namespace dbtest {

void BindLinked() {
  database::BddProcs& b = database::Ctx().bdd;
  b.OpenFileBDD = &BDD_OpenFileBDD;
  b.NewRelation = &BDD_NewRelation;
  b.CreateAttribut = &BDD_CreateAttribut;
  b.CreateNUplet = &BDD_CreateNUplet;
  b.ModifyNUplet = &BDD_ModifyNUplet;
  b.GetNUplet = &BDD_GetNUplet;
  b.SelectSingle = &BDD_SelectSingle;
  b.CountSelect = &BDD_CountSelect;
  b.GetFirstSelect = &BDD_GetFirstSelect;
  b.GetNextSelect = &BDD_GetNextSelect;
  b.GetDataSelect = &BDD_GetDataSelect;
  b.CountNUplet = &BDD_CountNUplet;
#ifndef FMGS_EDITION_A320
  b.GetFirstNUplet = &BDD_GetFirstNUplet;
  b.GetNextNUplet = &BDD_GetNextNUplet;
#endif
  b.ApplySelect = &BDD_ApplySelect;
  b.GetNumLineSelect = &BDD_GetNumLineSelect;
  b.BuildTreeSelect = &BDD_BuildTreeSelect;
  b.BuildTreeCond = &BDD_BuildTreeCond;
  b.DeleteTree = &BDD_DeleteTree;
  b.SelectMultiple = &BDD_SelectMultiple;
  b.GetAttribut = &BDD_GetAttribut;
}

double MeridianDistance(double lat1, double long1, double lat2, double long2) {
  if (long1 == long2) return std::fabs(lat1 - lat2);
  double dx = (long1 - long2) * std::cos((lat1 + lat2) / 2.0 / 60.0 * M_PI / 180.0);
  return std::hypot(lat1 - lat2, dx);
}

void LayerTest::SetUp() {
  pxtest::TestHost::Options o;
  o.debugOutput = "file";
  host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
  host_->Record().lFmgsLoad = 4;
  ASSERT_EQ(host_->Start(), 0);
  database::BuildRecord(&host_->Record());
  database::Context& c = database::Ctx();
  c = database::Context{};
  c.host = &host_->Record();
  BindLinked();
  compute_ = SCompute{};
  compute_.CalcDistance = &MeridianDistance;
  modelav_ = SModelAv{};
  planner_ = SPlanner{};
  c.compute = &compute_;
  c.modelav = &modelav_;
  c.planner = &planner_;
  Load(navdb::SampleNavDb());
}

void LayerTest::TearDown() {
  database::Ctx() = database::Context{};
  host_.reset();
}

void LayerTest::Load(const navdb::NavDb& db) { ASSERT_EQ(navdb::LoadIntoTabulon(db), 0); }

void LayerTest::SetAircraft(double lat, double lng, bool valid) {
  modelav_.dLatitude = lat;
  modelav_.dLongitude = lng;
  planner_.Fields.Pages.lIrsAligned = valid ? 1 : 0;
}

int32_t Row(const navdb::NavDb& db, int tpl, const std::string& ident, int attr) {
  return db.Find(tpl, attr, ident);
}

}  // namespace dbtest
