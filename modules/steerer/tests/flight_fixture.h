// A STEERER on 0.5 s cycles beside its fakes, with the sounds it plays and
// the events board at hand; shared by the flight-phase and mode tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "pxtest/steerer_rig.h"

namespace steertest {

inline pxtest::SteererRig::Options HalfSecond() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.5;
  return o;
}

// Occurrences of `what` in `text`.
inline int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Flight : public ::testing::Test {
 protected:
  Flight() : mciLog_(logDir_ / "mci.log") { ::setenv("PX_MCI_LOG", mciLog_.c_str(), 1); }
  ~Flight() override { ::unsetenv("PX_MCI_LOG"); }
  void SetUp() override {
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    rig.Log().Clear();
  }
  // Times a sound was played since the start.
  int Played(const std::string& name) const { return Occurrences(pxtest::ReadFile(mciLog_), name); }
  int EventLines(const std::string& text) { return Occurrences(rig.Host().Events(), text); }
  SSteerer& R() { return rig.Rec(); }
  steerer::Internal& In() { return rig.St().in; }
  FPLN& Pl() { return rig.Planner().PrimaryFPLN; }
  DataField& Df(int32_t id) { return rig.Planner().Fields.df[id]; }
  HostRecord& Host() { return *rig.St().pHost; }
  // A plan element of its own, for a fixture that lends the plan its slots.
  static void Point(EleFpln& e, const char* ident, int32_t type, double lat, double lng) {
    e = EleFpln{};
    std::strncpy(e.szIdent, ident, sizeof e.szIdent - 1);
    e.lType = type;
    e.dLat = lat;
    e.dLong = lng;
  }
  // Lends the primary plan's first slots elements of the fixture's own, the
  // rest of the plan cut off; GiveBackPlan puts the rig's own back.
  void LendPlan(std::initializer_list<EleFpln*> elements) {
    FPLN& pl = Pl();
    lentNb_ = pl.lNbL;
    lent_ = 0;
    for (EleFpln* e : elements) {
      lentSaved_[lent_] = pl.L[lent_];
      pl.L[lent_++] = e;
    }
    pl.lNbL = lent_;
  }
  void GiveBackPlan() {
    if (lent_ == 0) return;
    for (int32_t i = 0; i < lent_; ++i) Pl().L[i] = lentSaved_[i];
    Pl().lNbL = lentNb_;
    lent_ = 0;
  }
  int Calls(const std::string& text) const {
    int n = 0;
    for (const pxkit::Call& c : pxkit::CallLog::Get().Calls()) n += c.Text() == text;
    return n;
  }

  pxtest::TempDir logDir_;
  std::string mciLog_;
  pxtest::SteererRig rig{HalfSecond()};

 private:
  EleFpln* lentSaved_[8] = {};
  int32_t lent_ = 0;
  int32_t lentNb_ = 0;
};

}  // namespace steertest
