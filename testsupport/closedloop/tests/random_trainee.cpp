// The random trainee's routine and action table (random_trainee.h):
// compiled once for each edition's flight tests.
#include "random_trainee.h"

namespace trainee {

Outcome Flight::Fly(const std::vector<bool>& keep) {
  Outcome o = FlyRig(keep);
  rig_.reset();
  return o;
}

bool Flight::Keys(const std::string& k) {
  if (rig_->Keys(side_, k)) return true;
  failure_ = "MCDU " + std::to_string(side_ + 1) + " never took the keys " + k + "\n" + rig_->Lines(side_);
  return false;
}

bool Flight::Type(const std::string& t) {
  if (rig_->Type(side_, t)) return true;
  failure_ = "MCDU " + std::to_string(side_ + 1) + " never took the typing " + t + "\n" + rig_->Lines(side_);
  return false;
}

void Flight::ClearPad() {
  for (int i = 0; i < 10 && !Pad().empty(); ++i)
    if (!Keys("<CLR>")) return;
}

std::string Flight::RowKey(const std::string& text, bool label, char side) {
  for (int32_t k = 1; k <= 6; ++k)
    if (rig_->Line(side_, label ? 2 * k : 2 * k + 1).find(text) != std::string::npos)
      return "<" + std::to_string(k) + side + ">";
  return "";
}

int32_t Flight::Ahead(const char* ident) {
  for (int32_t i = 1; i < Pl().lNbL; ++i)
    if (Trim(Pl().L[i]->szIdent) == ident) return i;
  return -1;
}

bool Flight::HoldInPlan() {
  for (int32_t i = 1; i < Pl().lNbL; ++i)
    if (Pl().L[i]->lType == planner_traits::kHold) return true;
  return false;
}

bool Flight::HoldBeforeDestination() {
  for (int32_t i = 1; i < Pl().lNbL; ++i)
    if (Pl().L[i]->lType == planner_traits::kHold && Pl().L[i]->lTypeRte <= kLastArrivalRte) return true;
  return false;
}

void Flight::Later(uint32_t param, std::function<void(Flight&)> undo) {
  LaterS(10 + static_cast<int32_t>(param % 51), std::move(undo));
}

void Flight::LaterCycles(int32_t cycles, std::function<void(Flight&)> undo) {
  undo_.push_back({n_ + cycles, std::move(undo)});
}

void Flight::HoldLaterS(int32_t seconds, int32_t pendingS, std::function<void(Flight&)> look) {
  undo_.push_back({n_ + seconds * kCyclesPerS, std::move(look), true});
  if (holdPendingN_ < 0) holdPendingN_ = n_ + pendingS * kCyclesPerS;
}

void Flight::Said(const std::string& what) {
  char at[32];
  std::snprintf(at, sizeof at, "   %.1f s (the trainee: ", n_ / 10.0);
  log_.Add(at + what + ")\n");
}

void Flight::NoLanding(const std::string& why) {
  if (noLanding_.empty()) noLanding_ = why;
}

void Flight::Say(const std::string& what) {
  char at[32];
  std::snprintf(at, sizeof at, "   %.1f s ", n_ / 10.0);
  log_.Add(at + what + "\n");
}

void Flight::TakeApproachButtons() {
  if (apprArmNm_ < 0.0) apprArmNm_ = pilot_.apprArmNm;
  pilot_.apprArmNm = -1.0;
}

void Flight::GoAround() {
  gaAt_ = n_;
  pilot_.approach = false;
}

void Flight::Fail(const std::string& what) {
  char at[48];
  std::snprintf(at, sizeof at, "at %.1f s of the flight: ", n_ / 10.0);
  if (failure_.empty()) failure_ = at + what;
}

std::string Flight::DirTo(const std::string& ident, uint32_t pick, const double* near) {
  ClearPad();
  std::string text = "DIR TO " + ident;
  const bool pposBefore = FlownOnFromPpos();
  const LastWptValues& last = rig_->Planner().Fields.Pages.LastWpt;
  const double passedBefore = last.dUtc;
  if (!Keys("<DIR>") || !Type(ident) || !Keys("<1L>")) return text;
  const std::string chosen = ident;
  if (rig_->Line(side_, 1).find("DUPLICATE NAMES") != std::string::npos) {
    int32_t rows = 0;
    for (int32_t k = 1; k <= 5; ++k)
      if (!Trim(rig_->Line(side_, 2 * k + 1)).empty()) rows = k;
    if (rows == 0) {
      Fail(text + ": DUPLICATE NAMES lists nothing\n" + rig_->Lines(side_));
      return text;
    }
    int32_t row = 1 + static_cast<int32_t>(pick % static_cast<uint32_t>(rows));
    if (near) {
      char where[16];
      std::snprintf(where, sizeof where, "%02d%c/%03d%c", static_cast<int>(std::fabs(near[0]) / 60.0),
                    near[0] < 0 ? 'S' : 'N', static_cast<int>(std::fabs(near[1]) / 60.0), near[1] < 0 ? 'W' : 'E');
      for (int32_t k = 1; k <= rows; ++k)
        if (rig_->Line(side_, 2 * k + 1).find(where) != std::string::npos) row = k;
    }
    text += " (line " + std::to_string(row) + " of DUPLICATE NAMES: " + Trim(rig_->Line(side_, 2 * row + 1)) + ")";
    if (!Keys("<" + std::to_string(row) + "L>")) return text;
  }
  // a name the database does not hold (a runway-only arrival's "CF" and
  // threshold, as a go-around leaves them ahead): the NEW WAYPOINT page
  // answers, or the A320's FORMAT ERROR for the threshold's six
  // characters; the point is chosen on DIR TO's list of the plan instead,
  // as a pilot picks it there (typed, it was offered NEW WAYPOINT every
  // 30 s, the plan never flown again)
  const bool formatError = Pad() == "FORMAT ERROR";
  if (!Pad().empty() && !formatError) return Refused(text);
  if (formatError || rig_->Line(side_, 1).find("NEW WAYPOINT") != std::string::npos) {
    ClearPad();
    int32_t row = 0;
    if (Keys("<DIR>"))
      for (int32_t n = 0; n < 12 && row == 0; ++n) {
        for (int32_t k = 2; k <= 5 && row == 0; ++k)
          if (Trim(rig_->Line(side_, 2 * k + 1).substr(0, 7)) == ident) row = k;
        if (row == 0 && !Keys(kLaterElements)) break;
      }
    if (row == 0) {
      Keys("<F-PLN>");
      return text + ": NEW WAYPOINT offered (not in the database), not on DIR TO's list";
    }
    text += " (not in the database: line " + std::to_string(row) + " of DIR TO's list)";
    if (!Keys("<" + std::to_string(row) + "L>")) return text;
    if (!Pad().empty()) return Refused(text);
  }
  // the A330/A340's second page (RADIAL IN and OUT) flies it from 1L again
  if (!RowKey("RADIAL IN", true, 'R').empty() && !Keys("<1L>")) return text;
  if (const std::string k = RowKey("INSERT", false, 'R'); !k.empty() && !Keys(k)) return text;
  if (!Pad().empty()) return Refused(text);
  // the direct's TO: the first element past the T-P that is not a pseudo waypoint
  std::string to;
  for (int32_t i = 1; i < Pl().lNbL && to.empty(); ++i)
    if (Pl().L[i]->lType != planner_traits::kPseudo) to = Printable(Pl().L[i]->szIdent);
  // a fix under the aircraft is sequenced as soon as the direct to it is
  // made: with a discontinuity after it the plan goes on from the present
  // position (FROM PPOS, the discontinuity the TO), as F-PLN then shows
  // (already so before the direct when the fix was just passed: PROG's
  // last waypoint passed again says so)
  const bool passedAgain = last.dUtc != passedBefore && Trim(Printable(last.szIdent)) == chosen;
  if (to != chosen && FlownOnFromPpos() && (!pposBefore || passedAgain))
    return text + " (flown over at once: FROM PPOS, a discontinuity ahead)";
  if (to != chosen) Fail(text + ": no direct made (TO \"" + to + "\") and no message\n" + rig_->Lines(side_));
  return text;
}

bool Flight::FlownOnFromPpos() {
  return Pl().lNbL > 1 && Trim(Printable(Pl().L[0]->szIdent)) == "PPOS" &&
         Pl().L[1]->lType == planner_traits::kDisco;
}

std::string Flight::Refused(const std::string& text) {
  const std::string msg = Pad();
  ClearPad();
  return text + " refused: " + msg;
}

std::string Flight::ActivateApprPhase() {
  ClearPad();
  if (!Keys("<PERF>")) return "ACTIVATE APPR PHASE";
  const std::string k = RowKey("APPR PHASE", false, 'L');
  if (k.empty()) return "ACTIVATE APPR PHASE: no prompt on PERF";
  if (!Keys(k)) return "ACTIVATE APPR PHASE";
  const std::string c = RowKey("APPR PHASE", false, 'L');
  if (c.empty()) return "ACTIVATE APPR PHASE: no CONFIRM";
  Keys(c);
  return "ACTIVATE APPR PHASE, CONFIRM";
}

std::string Flight::NewDest() {
  std::string text = "NEW DEST XADS";
  std::string k;
  for (int32_t pass = 0; pass < 2 && k.empty(); ++pass) {
    if (pass == 1) {
      static constexpr double kXadsXtm01[] = {2808.0, 300.0};
      text = DirTo("XTM01", 0, kXadsXtm01) + ", " + text;
      if (!failure_.empty()) return text;
    }
    for (int32_t row = 1; row <= 5 && k.empty(); ++row) {
      ClearPad();
      if (!Keys("<F-PLN>")) return text;
      if (Trim(rig_->Line(side_, 2 * row + 1)).empty()) continue;
      if (!Keys("<" + std::to_string(row) + "L>")) return text;
      k = RowKey("NEW DEST", true, 'R');
    }
  }
  if (k.empty()) {
    ClearPad();
    return text + ": not offered on LAT REV";
  }
  if (!Type("XADS") || !Keys(k)) return text;
  if (const std::string ins = RowKey("INSERT", false, 'R'); !ins.empty() && !Keys(ins)) return text;
  const std::string msg = Pad();
  return text + (msg.empty() ? std::string() : " (" + msg + ")");
}

std::string Flight::ArrivalRunway() {
  ClearPad();
  std::string text = "ARRIVAL";
  if (!Keys("<F-PLN>") || !Keys("<6L>")) return text;
  const std::string arr = RowKey("ARRIVAL", false, 'R');
  if (arr.empty()) return text + ": not offered on LAT REV";
  if (!Keys(arr)) return text;
  // the runways available ("{09"): the first
  std::string key, rwy;
  for (int32_t pass = 0; pass < 2 && key.empty(); ++pass)
    for (int32_t k = 1; k <= 5 && key.empty(); ++k) {
      const std::string line = rig_->Line(side_, 2 * k + 1);
      if (line.size() > 4 && line[0] == '{' &&
          (pass == 0 ? line.compare(1, 3, "ILS") == 0 : std::isdigit(static_cast<unsigned char>(line[1])) != 0)) {
        key = "<" + std::to_string(k) + "L>";
        rwy = Trim(line.substr(1, 6));
      }
    }
  if (key.empty()) return text + ": no runway listed";
  if (!Keys(key)) return text;
  text += " runway " + rwy;
  if (const std::string ins = RowKey("INSERT", false, 'R'); !ins.empty() && !Keys(ins)) return text;
  const std::string msg = Pad();
  return text + (msg.empty() ? std::string() : " (" + msg + ")");
}

std::string Flight::ImmExit() {
  ClearPad();
  if (!Keys("<F-PLN>")) return "IMM EXIT";
  const std::string k = RowKey("IMM", true, 'R');
  if (k.empty()) return "IMM EXIT: not offered on F-PLN";
  Keys(k);
  exitAskedN_ = n_;
  return "IMM EXIT";
}

std::string Flight::ResumeHold() {
  ClearPad();
  if (!Keys("<F-PLN>")) return "RESUME HOLD";
  const std::string k = RowKey("RESUME", true, 'R');
  if (k.empty()) return "RESUME HOLD: not offered on F-PLN";
  if (!Keys(k)) return "RESUME HOLD";
  exitAskedN_ = -1;
  return "RESUME HOLD";
}

std::string Flight::SaveRestore() {
  pxtest::TempDir saved;
  if (rig_->Host().Save(saved.Path(), "MEMO") != 0) {
    Fail("save: " + rig_->Host().Events());
    return "save";
  }
  const px::ManualClock clock = *rig_->Host().ScriptedClock();
  rig_.reset();
  rig_ = std::make_unique<FlightRig>(&clock);
  rig_->KeepNdFrames(false);  // the trainee never reads the ND's frames
  Listen();
  if (rig_->Ready() != 0) Fail("rig not ready for the restore: " + rig_->Host().Events());
  else if (rig_->Restore(saved.Path(), "MEMO") != 0) Fail("restore: " + rig_->Host().Events());
  return "save and restore";
}

Outcome Flight::FlyRig(const std::vector<bool>& keep) {
  out_ = Outcome{};
  keep_ = keep;
  Reset();
  rig_.reset();
  rig_ = std::make_unique<FlightRig>();
  rig_->KeepNdFrames(false);  // the trainee never reads the ND's frames
  Listen();
  if (rig_->Ready() != 0) return Failed("rig not ready: " + rig_->Host().Events());
  pilot_.descend = pilot_.approach = true;
  pilot_.noHold = true;
  if (std::string f = pilot_.Preflight(*rig_); !f.empty()) return Failed("preflight: " + f);
  pilot_.LineUp(*rig_);
  cruiseAlt_ = Fcu().dSelAlt;
  const int32_t periodEnd = (opt_.startS + opt_.periodS) * kCyclesPerS;
  int32_t end = opt_.settleS > 0 ? periodEnd + opt_.settleS * kCyclesPerS : opt_.maxMinutes * 60 * kCyclesPerS;
  int32_t flownMinutes = opt_.maxMinutes;
  for (n_ = 0; n_ < end && failure_.empty(); ++n_) {
    if (n_ + 1 == end && opt_.settleS == 0 && Airborne() && flownMinutes == opt_.maxMinutes) {
      // a route the trainee lengthened (a far diversion, the plan flown
      // back over its start) is flown on to its landing, once, as long
      // again as a flight may land after its planned time
      std::string why = Lengthening(n_);
      if (why.empty() && liftOffN_ >= 0 && plannedMin_ > 0 &&
          (n_ - liftOffN_) / 600.0 - LostMinutes() <= plannedMin_ + kLongMin)
        why = "hold or go-around";
      if (!why.empty()) {
        log_.Add("   not landed after " + std::to_string(flownMinutes) + " minutes, flown on " +
                 std::to_string(static_cast<int32_t>(kLongMin)) + " more: the trainee's " + why + "\n");
        flownMinutes += static_cast<int32_t>(kLongMin);
        end += static_cast<int32_t>(kLongMin) * 60 * kCyclesPerS;
      }
    }
    HoldLapsFirst();
    pilot_.Act(*rig_);
    Routine();
    if (n_ == periodEnd && opt_.settleS == 0) HandsBack();
    if (failure_.empty()) Trainee();
    if (failure_.empty()) ExpDesGoAround();
    if (!failure_.empty()) break;
    WatchTogaOutOfExpDes();
    rig_->Cycle();
    Check();
    Note();
    if (touchdown_ && Av().dCas <= 0.0) break;
  }
  out_.cycles = n_;
  out_.landed = touchdown_;
  out_.reached = next_;
  if (wildArmedN_ > 0 || wildCaptureN_ > 0) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "   the localizer more than 90 degrees off its course: armed in its capture range %.1f s, "
                  "LOC* %.1f s\n",
                  wildArmedN_ / 10.0, wildCaptureN_ / 10.0);
    log_.Add(line);
  }
  if (togaExpDesN_ > 0) log_.Add("   TOGA out of EXP DES " + std::to_string(togaExpDesN_) + " time(s)\n");
  if (goArounds_ > 0)
    log_.Add("   go-arounds " + std::to_string(goArounds_) + ", approaches flown again " +
             std::to_string(secondApproaches_) + "\n");
  // a whole flight ends landed, or a trainee's action said why it cannot
  if (failure_.empty() && opt_.settleS == 0 && !touchdown_) {
    if (noLanding_.empty()) Fail("not landed after " + std::to_string(flownMinutes) + " minutes");
    else log_.Add("   not landed: " + noLanding_ + "\n");
  }
  if (!failure_.empty()) return Failed(failure_);
  return out_;
}

void Flight::Draw() {
  std::mt19937 g(seed_);
  const int32_t all = static_cast<int32_t>(Table().size());
  const int32_t kinds = opt_.kinds > 0 ? std::min(opt_.kinds, all) : std::min(kDrawnKinds, all);
  for (int32_t i = 0; i < opt_.actions; ++i) {
    Planned p;
    p.dueCycle = (opt_.startS + static_cast<int32_t>(g() % static_cast<uint32_t>(opt_.periodS))) * kCyclesPerS;
    const int32_t extra = kinds >= kSixthKinds ? kWildExtraDraws : 0;
    p.kind = std::min(static_cast<int32_t>(g() % static_cast<uint32_t>(kinds + extra)), kSixthKinds - 1);
    p.param = g();
    plan_.push_back(p);
  }
  std::stable_sort(plan_.begin(), plan_.end(),
                   [](const Planned& a, const Planned& b) { return a.dueCycle < b.dueCycle; });
  // (a stream of its own: the rows' draws above are those of the seed)
  if (kA320 && holdLaps_ && opt_.settleS == 0) {
    std::mt19937 h(seed_ ^ kExpDesGaStream);
    expGa_.meant = h() % kExpDesGaOneIn == 0;
    expGa_.fromN = (opt_.startS + static_cast<int32_t>(h() % static_cast<uint32_t>(opt_.periodS))) * kCyclesPerS;
    expGa_.expS = 5 + static_cast<int32_t>(h() % 16u);
    expGa_.togaS = 3 + static_cast<int32_t>(h() % 10u);
  }
}

void Flight::Reset() {
  pilot_ = Pilot{};
  undo_.clear();
  failure_.clear();
  next_ = 0;
  gaAt_ = groundAt_ = -1;
  skimN_ = 0;
  selSeen_ = -1.0;
  selSetAbove_ = false;
  selTurnedN_ = -1;
  touchdown_ = false;
  liftOffN_ = gaPhaseN_ = firstGaN_ = -1;
  holdN_ = levelN_ = holdSinceN_ = 0;
  exitAskedN_ = holdPendingN_ = -1;
  holdWas_ = lostNow_ = false;
  heldApprArmNm_ = -1.0;
  heldVectors_ = false;
  doneN_.clear();
  doneDestNm_.clear();
  doneLat_.clear();
  doneLng_.clear();
  doneLonger_.clear();
  groundWait_ = 30 * kCyclesPerS;
  levelFromN_ = lastPhase_ = goArounds_ = secondApproaches_ = 0;
  plannedMin_ = levelAlt_ = 0;
  handsBackAt_ = -1;
  apprArmNm_ = -1.0;
  spdSelected_ = false;
  wildWaiting = false;
  wildTurns = 0;
  wildArmedN_ = wildCaptureN_ = 0;
  expGa_.stage = expGa_.atN = expGa_.tries = 0;
  togaExpDesN_ = leverWas_ = 0;
  side_ = kMcdu1;
  noLanding_.clear();
  prevState_ = 0;
  noIdent_ = 0;
  log_.Clear();
}

void Flight::Listen() {
  rig_->Monitor().onFault = [this](const std::string& f) { Fail(f); };
}

Outcome Flight::Failed(const std::string& f) {
  out_.reached = next_;
  out_.failure = f;
  out_.signature = Signature(f);
  out_.cycles = n_;
  out_.landed = touchdown_;
  return out_;
}

void Flight::Trainee() {
  // (the controls handed back: an action still waiting is not done)
  if (handsBackAt_ >= 0) return;
  while (next_ < static_cast<int32_t>(plan_.size())) {
    const Planned& p = plan_[next_];
    if (p.dueCycle > n_ || (p.ready && !p.ready(*this))) return;
    const ActionKind& k = Table()[p.kind];
    const bool kept = (keep_.empty() || keep_[next_]) && !LeftOut(k.name);
    if (kept && k.allowed(*this)) {
      char at[32];
      std::snprintf(at, sizeof at, "#%d %.1f s ", next_, n_ / 10.0);
      const double destNm = Pl().lPredValid == 1 ? Pl().dDistDest : -1.0;
      const std::string text = k.act(*this, p.param);
      out_.done.push_back(next_);
      out_.doneText.push_back(at + std::string(k.name) + ": " + text);
      doneN_.push_back(n_);
      doneDestNm_.push_back(destNm);
      doneLat_.push_back(Av().dLatitude);
      doneLng_.push_back(Av().dLongitude);
      doneLonger_.push_back(true);
      log_.Add(out_.doneText.back() + "\n");
      ++next_;
      return;
    }
    if (kept && n_ - p.dueCycle < kLateS * kCyclesPerS) return;
    ++next_;
  }
}

void Flight::Routine() {
  for (size_t i = 0; i < undo_.size();) {
    if (undo_[i].at > n_) {
      ++i;
      continue;
    }
    auto fn = std::move(undo_[i].fn);
    undo_.erase(undo_.begin() + static_cast<std::ptrdiff_t>(i));
    fn(*this);
  }
  if (!pilot_.said.empty()) {
    for (size_t b = 0, e = 0; (e = pilot_.said.find('\n', b)) != std::string::npos; b = e + 1)
      log_.Add("   " + std::to_string(n_ / 10) + " s (the pilot: " + pilot_.said.substr(b, e - b) + ")\n");
    pilot_.said.clear();
  }
  Relight();
  ThrustUp();
  Ground();
  DestinationRunway();
  TakeBack();
  Stabilized();
  HoldActiveAlone();
  if (gaAt_ >= 0) {
    SManettes& man = Man();
    if (St().cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB) man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
    if (n_ - gaAt_ == 30 * kCyclesPerS) Fcu().lLastEvent = FCU_EVT_HDG_PUSH;
    // the approach flown again once the approach phase is back
    if (Phase() == PHASE_APPROACH && n_ - gaAt_ > 60 * kCyclesPerS) {
      pilot_.approach = true;
      gaAt_ = -1;
    }
  }
}

void Flight::HoldLapsFirst() {
  if (!holdLaps_) return;
  const bool waiting = holdPendingN_ >= n_ && (HoldBeforeDestination() || St().lHoldActive == 1);
  if (waiting) {
    if (pilot_.apprArmNm >= 0.0) {
      heldApprArmNm_ = pilot_.apprArmNm;
      pilot_.apprArmNm = -1.0;
    }
    if (pilot_.vectors) {
      heldVectors_ = true;
      pilot_.vectors = false;
    }
    return;
  }
  if (heldApprArmNm_ >= 0.0) pilot_.apprArmNm = heldApprArmNm_;
  if (heldVectors_) pilot_.vectors = true;
  heldApprArmNm_ = -1.0;
  heldVectors_ = false;
}

void Flight::Relight() {
  SManettes& m = Man();
  if (!Airborne() || m.lEngineRunning[0] != 0 || m.lEngineRunning[1] != 0) return;
  m.lEngineRunning[0] = m.lEngineRunning[1] = 1;
  char line[96];
  std::snprintf(line, sizeof line, "   %.1f s (both engines off: the masters on again)\n", n_ / 10.0);
  log_.Add(line);
}

void Flight::ThrustUp() {
  SManettes& m = Man();
  bool thrust = false;
  for (int e = 0; e < 2; ++e) thrust = thrust || (m.lEngineRunning[e] != 0 && m.lLeverPos[e] > LEVER_IDLE);
  // (low over the ground only in the approach, whose flare is flown at
  // idle: just after the lift-off the rescue is due at once)
  const bool flare = Phase() == PHASE_APPROACH && Av().dRadioAlt < kThrustUpLowFt;
  if (!Airborne() || flare || thrust || Av().dCas >= Av().dVls) return;
  const bool both = m.lEngineRunning[0] != 0 && m.lEngineRunning[1] != 0;
  m.lLeverPos[0] = m.lLeverPos[1] = both ? LEVER_CLB : LEVER_FLX_MCT;
  Fcu().lPbState[FCU_PB_ATHR] = 1;
  char line[96];
  std::snprintf(line, sizeof line, "   %.1f s (%.1f kt under VLS at idle: the levers to %s, A/THR on)\n", n_ / 10.0,
                Av().dVls - Av().dCas, both ? "CLB" : "FLX/MCT");
  log_.Add(line);
}

void Flight::Ground() {
  namespace tr = steerer_traits;
  const int32_t m = St().cVertMode;
  // (the FCU altitude turned above the aircraft, which has stayed below
  // it since: a descent below it passes nothing)
  if (Fcu().dSelAlt != selSeen_) {
    selSeen_ = Fcu().dSelAlt;
    selSetAbove_ = true;
    selTurnedN_ = n_;
  }
  if (Av().dAltitude >= selSeen_) selSetAbove_ = false;
  const bool approachMode = m == tr::kVertGsCapture || m == tr::kVertGsTrack || m == tr::kVertFinal ||
                            m == tr::kVertFlare || m == tr::kVertRollOut || m == tr::kVertLand;
  // (a go-around's first seconds: no pitch stops a sink that fast)
  if (Phase() != PHASE_GO_AROUND) gaPhaseN_ = -1;
  else if (gaPhaseN_ < 0) gaPhaseN_ = n_;
  const bool gaFirst = gaPhaseN_ >= 0 && n_ - gaPhaseN_ < closedloop::Envelope::kGaFirstS * kCyclesPerS;
  // (the modes answer an FCU altitude turned in the cycles after it: a
  // capture of the old one lost, a new one armed)
  const bool justTurned = selTurnedN_ >= 0 && n_ - selTurnedN_ < kModesAnswerS * kCyclesPerS;
  // (the trainee's own V/S or FPA held level, or climbing slowly, just
  // over the ground away from an approach for 10 s, as a V/S pulled at the
  // lift-off holds its zero: taken up before the next descent meets it)
  const bool skims = Airborne() && (m == tr::kVertVs || m == tr::kVertFpa) && !approachMode &&
                     Av().dRadioAlt < kSkimFt && Av().dVertSpd < kSkimClimbFtMin;
  skimN_ = skims ? skimN_ + 1 : 0;
  const bool skimming = skimN_ >= kSkimS * kCyclesPerS;
  if (!Airborne() || Av().dRadioAlt > kGroundEyeFt || (Av().dVertSpd > -50.0 && !skimming) || approachMode ||
      gaFirst || justTurned || (groundAt_ >= 0 && n_ - groundAt_ < groundWait_))
    return;
  const double alt = Av().dAltitude, sel = Fcu().dSelAlt, ground = alt - Av().dRadioAlt;
  // (a level held, settling onto it after its capture, is level as the
  // envelope counts it: no sink; a hold mode sinking faster is judged)
  const bool holds = m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt;
  if (holds && Av().dVertSpd > -closedloop::Envelope::kAtAltLevelFtMin) return;
  // (both levers at IDLE: the trainee took the thrust away, no mode climbs
  // on idle thrust; below the height where the pilot puts them to CLB)
  const bool idle = Man().lLeverPos[0] == LEVER_IDLE && Man().lLeverPos[1] == LEVER_IDLE;
  const bool openDes = m == tr::kVertOpenDes || m == tr::kVertExpDes;
  const bool own = m == 0 || m == tr::kVertVs || m == tr::kVertFpa || idle || (openDes && selSetAbove_);
  char judged[200];
  if (sel > alt && !own) {
    std::snprintf(judged, sizeof judged,
                  "%.0f ft above the ground sinking at %.0f ft/min in vertical mode %d (armed %d) below the FCU "
                  "altitude %.0f ft: its capture never came",
                  Av().dRadioAlt, Av().dVertSpd, m, St().cAltArmed, sel);
    Fail(judged);
    return;
  }
  // a constraint of the plan above the aircraft that the managed descent
  // was to hold (the envelope's floor ahead, met at or above it)
  const double cstrDue = rig_->Monitor().CstrDueFt();
  if (m == tr::kVertDes && cstrDue > alt + closedloop::Envelope::kAtAltFt) {
    std::snprintf(judged, sizeof judged,
                  "%.0f ft above the ground sinking at %.0f ft/min in vertical mode %d below the constraint "
                  "%.0f ft ahead: the descent never held it",
                  Av().dRadioAlt, Av().dVertSpd, m, cstrDue);
    Fail(judged);
    return;
  }
  // a capture still ahead, clear of the ground: left to the modes
  if (sel <= alt && sel > ground + kGroundClearFt) return;
  groundAt_ = n_;
  groundWait_ = 30 * kCyclesPerS;
  Fcu().dSelAlt = std::ceil((Av().dAltitude + 3000.0) / 1000.0) * 1000.0;
  // (the eye's own pull is no descent of the trainee's: a mode that sinks
  // away from it is judged)
  selSeen_ = Fcu().dSelAlt;
  selSetAbove_ = false;
  Fcu().lLastEvent = FCU_EVT_ALT_PULL;
  Fcu().lPbState[FCU_PB_AP1] = 1;
  Man().lLeverPos[0] = Man().lLeverPos[1] = LEVER_CLB;
  char line[96];
  std::snprintf(line, sizeof line, "   %.1f s (the ground near: ALT %.0f pulled)\n", n_ / 10.0, Fcu().dSelAlt);
  log_.Add(line);
}

void Flight::TakeBack() {
  namespace tr = steerer_traits;
  if (handsBackAt_ < 0 || !Airborne() || (n_ - handsBackAt_) % (30 * kCyclesPerS) != 15 * kCyclesPerS) return;
  const int32_t lat = St().cLatMode, vert = St().cVertMode;
  const bool onFinal = lat == tr::kLatLocCapture || lat == tr::kLatLocTrack || vert == tr::kVertGsCapture ||
                       vert == tr::kVertGsTrack || vert == tr::kVertFinal || vert == tr::kVertFlare ||
                       vert == tr::kVertLand || vert == tr::kVertRollOut;
  if (onFinal) return;
  InOrder();
  if ((HoldInPlan() || St().lHoldActive == 1) && n_ >= holdPendingN_) {
    log_.Add("   (the routine: " + ImmExit() + ")\n");
    ClearPad();
  }
  // a go-around left on its own for a minute: the approach activated again
  // (climbing away above the FCU altitude: the descent to it pulled first)
  if (Phase() == PHASE_GO_AROUND && (gaAt_ < 0 || n_ - gaAt_ > 60 * kCyclesPerS)) {
    if (vert == tr::kVertTakeOff && Fcu().dSelAlt < Av().dAltitude - 1000.0) {
      Fcu().lLastEvent = FCU_EVT_ALT_PULL;
      log_.Add("   (the routine: ALT pulled)\n");
      return;
    }
    log_.Add("   (the routine: " + ActivateApprPhase() + ")\n");
    ClearPad();
  }
  // in the approach phase, a V/S or FPA climbing away above the FCU
  // altitude (a climb's rate kept by a reversion: a go-around that TOGA out
  // of a descent left climbing, the pilot's ALT 3000 pushed, the approach
  // phase activated again): the descent to it pulled (in the climb phase
  // the pilot's descent from the top of descent ends it)
  if (Phase() == PHASE_APPROACH && (vert == tr::kVertVs || vert == tr::kVertFpa) &&
      Av().dVertSpd > kClimbAwayFtMin && Fcu().dSelAlt < Av().dAltitude - kClimbAwayAboveFt) {
    Fcu().lLastEvent = FCU_EVT_ALT_PULL;
    log_.Add("   (the routine: ALT pulled, V/S climbing away above it)\n");
    return;
  }
  const bool vectored = pilot_.Vectoring(*rig_);
  if (std::getenv("PXT_DEBUG_VEC")) {
    double la = 0, lo = 0, c = 0;
    Pilot::DestRunway(*rig_, la, lo, c);
    const closedloop::OffsetNm at = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, la, lo);
    char b[160];
    std::snprintf(b, sizeof b, "   (vec %d leg %d along %.1f right %.1f crs %.0f rwy %s)\n", vectored, pilot_.vectorLeg,
                  at.Along(c), at.Right(c), c, Printable(Pl().ProcRwy[1].szRwy).c_str());
    log_.Add(b);
  }
  // the approach phase for the flaps, once the vectors bring the aircraft near
  if (vectored && Phase() < PHASE_APPROACH && Phase() >= PHASE_CLIMB && NearDestRunway(kApprPhaseNm)) {
    log_.Add("   (the routine: " + ActivateApprPhase() + ")\n");
    ClearPad();
  }
  // (a discontinuity as the TO: NAV has nothing to fly to, and CLR is
  // not allowed right after the present position)
  const bool discoTo = Pl().lNbL > 1 && Pl().L[1]->lType == planner_traits::kDisco;
  if ((lat != tr::kLatNav || discoTo) && !vectored) {
    // (a named one: "1500", an altitude the SID climbs to, is none, and
    // "CF", a leg's own element, neither; else the destination itself)
    const auto named = [this](int32_t i) {
      const std::string id = Trim(Pl().L[i]->szIdent);
      return (Pl().L[i]->lType == planner_traits::kWaypoint || Pl().L[i]->lType == planner_traits::kAirport) &&
             id.size() >= 3 && std::isalpha(static_cast<unsigned char>(id[0]));
    };
    int32_t to = -1;
    for (int32_t i = 1; i < Pl().lNbL && to < 0; ++i)
      if (named(i) && Pl().L[i]->lType == planner_traits::kWaypoint) to = i;
    for (int32_t i = 1; i < Pl().lNbL && to < 0; ++i)
      if (named(i)) to = i;
    // (a direct refused, or not made: the destination's runway typed is
    // FORMAT ERROR on the A320, a NEW WAYPOINT on the A330/A340; no way
    // there either)
    bool refused = false;
    if (to >= 1) {
      const std::string ident = Trim(Pl().L[to]->szIdent);
      const double at[] = {Pl().L[to]->dLat, Pl().L[to]->dLong};
      const std::string dir = DirTo(ident, 0, at);
      refused = dir.find(" refused") != std::string::npos || dir.find("NEW WAYPOINT") != std::string::npos;
      log_.Add("   (the routine: " + dir + ")\n");
      ClearPad();
    }
    if ((to < 1 || refused) && Pl().ProcRwy[1].szRwy[0] != '\0' && !pilot_.vectorsAnyRange) {
      // nothing named ahead (the plan flown to its end): vectors to the
      // destination runway from wherever the aircraft is
      pilot_.vectorsAnyRange = true;
      log_.Add("   (the routine: vectors to the destination runway from afar)\n");
    }
  }
  if (!vectored && Av().dAltitude < Pilot::kApprAltFt - 200.0 && Fcu().dSelAlt < Pilot::kApprAltFt) {
    Fcu().dSelAlt = Pilot::kApprAltFt;
    Fcu().lLastEvent = FCU_EVT_ALT_PULL;
    log_.Add("   (the routine: ALT 3000 pulled)\n");
  }
}

void Flight::DestinationRunway() {
  if (!Airborne() || n_ % (30 * kCyclesPerS) != 0) return;
  if (Pl().ProcRwy[1].szRwy[0] == '\0' && noLanding_.empty()) {
    // (a destination passed, a DIR TO it flown over, maybe while ARRIVAL
    // was worked: none to give a runway, the ARRIVAL page lists none)
    const auto destHeld = [this] {
      for (int32_t i = 0; i < Pl().lNbL; ++i)
        if (Pl().L[i]->lType == planner_traits::kDest) return true;
      return false;
    };
    std::string arr = "ARRIVAL: no destination in the plan";
    if (destHeld()) {
      arr = ArrivalRunway();
      log_.Add("   (the routine: " + arr + ")\n");
      ClearPad();
    }
    if (Pl().ProcRwy[1].szRwy[0] == '\0' && (!destHeld() || arr.find("not offered") != std::string::npos)) {
      const std::string nd = NewDest();
      log_.Add("   (the routine: " + nd + ")\n");
      ClearPad();
      if (nd.find("not offered") != std::string::npos)
        NoLanding("the plan flown past its end holds no destination (" + nd + ")");
    } else if (Pl().ProcRwy[1].szRwy[0] == '\0') {
      NoLanding("no runway for the destination: " + arr);
    }
  }
}

void Flight::HandsBack() {
  namespace tr = steerer_traits;
  undo_.erase(std::remove_if(undo_.begin(), undo_.end(), [](const Undo& u) { return !u.hold; }), undo_.end());
  handsBackAt_ = n_;
  if (apprArmNm_ >= 0.0) pilot_.apprArmNm = apprArmNm_;
  apprArmNm_ = -1.0;
  SFcu& f = Fcu();
  SManettes& m = Man();
  if (!Airborne()) return;
  pilot_.vectors = true;
  m.lEngineRunning[0] = m.lEngineRunning[1] = 1;
  f.lPbState[FCU_PB_AP1] = f.lPbState[FCU_PB_FD1] = f.lPbState[FCU_PB_ATHR] = 1;
  f.lPbState[kA320 ? FCU_PB_EXPEDITE : FCU_PB_LEVEL_OFF] = 0;
  f.lHdgTrkSel = 0;
  const int32_t lat = St().cLatMode;
  if (lat != tr::kLatLocCapture && lat != tr::kLatLocTrack)
    f.lPbState[FCU_PB_LOC] = f.lPbState[FCU_PB_APPR] = 0;
  if (gaAt_ < 0) m.lLeverPos[0] = m.lLeverPos[1] = LEVER_CLB;
  m.lSpdBrkLever = 0;
  if (Phase() != PHASE_GO_AROUND) {
    const double want = std::clamp(f.dSelAlt, Pilot::kApprAltFt, cruiseAlt_);
    if (f.dSelAlt != want) {
      log_.Add("   (the routine: ALT " + std::to_string(static_cast<int32_t>(want)) + ")\n");
      f.dSelAlt = want;
      // turned up over the aircraft (a level-off near the ground the
      // trainee set): the eye on the ground gives the modes the time it
      // gives its own rescue, the knob's push or pull coming cycles later
      // (near the ground no longer than half the time the sink takes to it)
      if (want > Av().dAltitude) {
        groundAt_ = n_;
        const double sink = -Av().dVertSpd;
        const double toGroundS = sink > 0 ? Av().dRadioAlt / sink * 60.0 : 1e9;
        groundWait_ = static_cast<int32_t>(std::clamp(toGroundS / 2.0, 5.0, 30.0) * kCyclesPerS);
      }
    }
  }
  const int32_t at = n_ + 1;
  // (in an approach phase activated far out: 250 kt selected, not the
  // approach's managed speeds; in a hold its own managed speed, 250 kt
  // flying wide of its racetrack)
  if (Phase() == PHASE_APPROACH && !NearDestRunway(kFarApproachNm) && St().lHoldActive != 1) {
    SelectKt(kFarApproachKt);
    spdSelected_ = true;
    undo_.push_back({at, [](Flight& fl) {
                       fl.Fcu().lLastEvent = FCU_EVT_SPD_PULL;
                       fl.log_.Add("   (the routine: SPD 250 pulled, far from the runway in the approach phase)\n");
                     }});
  } else {
    undo_.push_back({at, [](Flight& fl) { fl.Fcu().lLastEvent = FCU_EVT_SPD_PUSH; }});
  }
  undo_.push_back({at + 1, [](Flight& fl) { fl.Fcu().lLastEvent = FCU_EVT_HDG_PUSH; }});
  // the ILS back to the one the FMGS tunes: a course or ident the trainee
  // typed on RAD NAV cleared (a course for another runway lands off it)
  // A message that comes to the scratchpad takes the CLR for itself: each
  // CLR goes in on a clear scratchpad, and the entries are read back.
  undo_.push_back({at + 3, [](Flight& fl) {
                     fl.ClearPad();
                     if (!fl.Keys("<RAD NAV>")) return;
                     const SRadioNav& rn = fl.Rig().RadioNav();
                     auto entered = [&rn](int32_t field) {
                       for (const auto& side : rn.df)
                         if (side[field].lEntered == 1) return true;
                       return false;
                     };
                     const std::pair<int32_t, const char*> kEntries[] = {{RNF_ILS_CRS, "<4L>"},
                                                                         {RNF_ILS_IDENT, "<3L>"},
                                                                         {RNF_ILS_FREQ, "<3L>"}};
                     for (const auto& [field, key] : kEntries)
                       for (int tries = 0; tries < 3 && entered(field); ++tries) {
                         fl.ClearPad();
                         if (!fl.Keys("<CLR>")) return;
                         if (fl.Pad() == "CLR" && !fl.Keys(key)) return;
                         fl.ClearPad();
                       }
                     for (const auto& [field, key] : kEntries)
                       if (entered(field)) {
                         fl.Fail(std::string("the routine's CLR on RAD NAV ") + key +
                                 " left the trainee's ILS entry\n" + fl.Rig().Lines(fl.McduSide()));
                         return;
                       }
                     fl.log_.Add("   (the routine: RAD NAV's ILS entries cleared)\n");
                   }});
  undo_.push_back({at + 2, [](Flight& fl) {
                     fl.Fcu().lLastEvent =
                         fl.St().cLatMode == steerer_traits::kLatNav ? FCU_EVT_ALT_PUSH : FCU_EVT_ALT_PULL;
                   }});
}

void Flight::HoldActiveAlone() {
  const FPLN& p = Pl();
  bool ahead = false;
  for (int32_t i = 0; i < p.lNbL && p.L[i] && !ahead; ++i) {
    if (p.L[i]->lType == planner_traits::kDest) break;
    ahead = p.L[i]->lType == planner_traits::kHold || p.L[i]->lLegKind == planner_traits::kLegHF;
  }
  if (St().lHoldActive != 1 || !Airborne() || ahead) {
    holdAloneAt_ = -1;
    return;
  }
  if (holdAloneAt_ < 0) holdAloneAt_ = n_;
  if (n_ - holdAloneAt_ == kHoldAloneS * kCyclesPerS)
    Fail("a hold active for " + std::to_string(kHoldAloneS) + " s with none in the plan before the destination");
}

void Flight::Stabilized() {
  namespace tr = steerer_traits;
  if (gaAt_ >= 0 || !Airborne()) return;
  const int32_t lat = St().cLatMode, vert = St().cVertMode;
  const bool descending = vert == tr::kVertGsCapture || vert == tr::kVertGsTrack || vert == tr::kVertFinal ||
                          vert == tr::kVertLand;
  const bool onFinal = lat == tr::kLatLocCapture || lat == tr::kLatLocTrack || vert == tr::kVertGsCapture ||
                       vert == tr::kVertGsTrack || vert == tr::kVertFinal;
  const bool trainee = handsBackAt_ < 0;
  if ((trainee ? !descending : !onFinal) || St().dSpdTarget <= 0.0) return;
  SManettes& m = Man();
  const double fast = Av().dCas - St().dSpdTarget, ra = Av().dRadioAlt;
  if (trainee) {
    // (nor one below 1000 ft out of the landing flaps: a speed the
    // trainee selected far over the approach's keeps the flaps in)
    if ((ra < kStableFt && fast > kUnstableKt) || (ra < kStableLowFt && m.lFlapsLever < kLandingFlaps))
      GoAroundUnstable(ra, fast);
    return;
  }
  if (ra > kStableFt && fast > kTooFastKt && m.lSpdBrkLever == 0) {
    m.lSpdBrkLever = kFullSpeedbrake;
    m.lGearDown = 1;
    log_.Add("   (the routine: speedbrake out, " + std::to_string(static_cast<int32_t>(fast)) + " kt fast on the final)\n");
  } else if (m.lSpdBrkLever != 0 && (fast < kTooFastKt / 2 || ra <= kStableFt)) {
    m.lSpdBrkLever = 0;
  }
  if (ra < kStableFt && ra > kStableLowFt && fast > kUnstableKt) GoAroundUnstable(ra, fast);
  // not in the landing configuration at 1000 ft (too fast on the whole
  // glide slope for the flaps to come out: the speed target follows the
  // flaps, so it never read 40 kt fast): a go-around as well
  else if (ra < kStableLowFt + kConfigBandFt && ra > kStableLowFt && m.lFlapsLever < kLandingFlaps)
    GoAroundUnstable(ra, fast);
}

void Flight::GoAroundUnstable(double ra, double fast) {
  SManettes& m = Man();
  m.lSpdBrkLever = 0;
  m.lLeverPos[0] = m.lLeverPos[1] = LEVER_TOGA;
  if (m.lFlapsLever > 0) --m.lFlapsLever;
  GoAround();
  char line[128];
  std::snprintf(line, sizeof line, "   (the routine: go-around, unstable at %.0f ft: %.0f kt fast, flaps %d)\n", ra,
                fast, m.lFlapsLever + 1);
  log_.Add(line);
}

void Flight::SelectKt(double kt) {
  Fcu().lSpdManaged = 0;
  Fcu().dSelSpd = kt;
}

void Flight::InOrder() {
  SFcu& f = Fcu();
  SManettes& m = Man();
  m.lEngineRunning[0] = m.lEngineRunning[1] = 1;
  m.lSpdBrkLever = 0;
  if (St().cApEngaged == 0) f.lPbState[FCU_PB_AP1] = 1;
  const bool goingAround = gaAt_ >= 0 || Phase() == PHASE_GO_AROUND;
  if (!goingAround && (m.lLeverPos[0] != LEVER_CLB || m.lLeverPos[1] != LEVER_CLB))
    m.lLeverPos[0] = m.lLeverPos[1] = LEVER_CLB;
  if (St().cAthrState != 2 && m.lLeverPos[0] == LEVER_CLB && m.lLeverPos[1] == LEVER_CLB)
    f.lPbState[FCU_PB_ATHR] = 1;
  // the approach phase far from the runway (activated by the trainee):
  // the flaps in, the gear up and 250 kt selected on the way there, the
  // managed speeds again once near
  const bool farApproach = Phase() == PHASE_APPROACH && !NearDestRunway(kFarApproachNm);
  if (Phase() == PHASE_APPROACH && !farApproach && spdSelected_) {
    f.lLastEvent = FCU_EVT_SPD_PUSH;
    spdSelected_ = false;
    log_.Add("   (the routine: SPD pushed)\n");
  }
  // a speed left selected: managed again
  if (!spdSelected_ && St().lSpdMode != kSteererManaged) {
    f.lLastEvent = FCU_EVT_SPD_PUSH;
    log_.Add("   (the routine: SPD pushed)\n");
  }
  if ((Phase() == PHASE_APPROACH && !farApproach) || goingAround) {
    if (Phase() == PHASE_APPROACH && !goingAround) pilot_.approach = true;
    return;
  }
  // (far out the pilot's flaps by the approach speeds wait)
  if (farApproach) pilot_.approach = false;
  // an FCU altitude left under the approach altitude above it: turned up
  // to it (the descent then levels there)
  if (f.dSelAlt < Pilot::kApprAltFt && Av().dAltitude > Pilot::kApprAltFt + 500.0 && f.lLastEvent == 0) {
    f.dSelAlt = Pilot::kApprAltFt;
    f.lLastEvent = FCU_EVT_ALT_TURN;
    log_.Add("   (the routine: ALT 3000 turned)\n");
  }
  // an FCU altitude left above the cruise level: the cruise level
  if (f.dSelAlt > cruiseAlt_ && !pilot_.Vectoring(*rig_) && f.lLastEvent == 0) {
    f.dSelAlt = cruiseAlt_;
    f.lLastEvent = St().cLatMode == steerer_traits::kLatNav ? FCU_EVT_ALT_PUSH : FCU_EVT_ALT_PULL;
    log_.Add("   (the routine: ALT " + std::to_string(static_cast<int32_t>(cruiseAlt_)) + ")\n");
  }
  const bool holding = St().lHoldActive == 1;
  if (farApproach && holding && spdSelected_) {
    f.lLastEvent = FCU_EVT_SPD_PUSH;
    spdSelected_ = false;
    log_.Add("   (the routine: SPD pushed in the hold)\n");
  } else if (farApproach && !holding && !spdSelected_) {
    SelectKt(kFarApproachKt);
    f.lLastEvent = FCU_EVT_SPD_PULL;
    spdSelected_ = true;
    log_.Add("   (the routine: SPD 250 pulled, far from the runway in the approach phase)\n");
  } else if (farApproach && !holding && (f.dSelSpd != kFarApproachKt || f.lSpdManaged == 1)) {
    // (the pull took the speed flown: the knob turned to 250 kt)
    SelectKt(kFarApproachKt);
  }
  // a notch in once the speed has come up near the present flaps' limit,
  // the last at S
  ModelAvCharSpeeds cs{};
  if (Av().GetCharSpeeds) Av().GetCharSpeeds(Av().dGrossWeight, 0, &cs);
  if (m.lFlapsLever > 1 && Av().dCas >= Av().dVmax - 10.0) --m.lFlapsLever;
  else if (m.lFlapsLever == 1 && Av().dCas >= cs.dS) m.lFlapsLever = 0;
  if (m.lGearDown == 1 && Av().dRadioAlt > Pilot::kGearDownFt) {
    m.lGearDown = 0;
    pilot_.gear = Pilot::kGearRaised;
  }
}

bool Flight::NearDestRunway(double nm) {
  double lat = 0, lng = 0, course = 0;
  if (!Pilot::DestRunway(*rig_, lat, lng, course)) return false;
  const closedloop::OffsetNm at = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, lat, lng);
  return std::hypot(at.north, at.east) < nm;
}

void Flight::Check() {
  const FPLN& p = Pl();
  const bool blank = p.lNbL > 1 &&
                     (p.L[1]->lType == planner_traits::kWaypoint || p.L[1]->lType == planner_traits::kAirport) &&
                     (Trim(p.L[1]->szIdent).empty() || Printable(p.L[1]->szIdent).find('?') != std::string::npos);
  noIdent_ = blank ? noIdent_ + 1 : 0;
  if (noIdent_ > kCyclesPerS)
    Fail("the TO waypoint has no ident (F-PLN element 1: \"" + Printable(p.L[1]->szIdent) + "\")");
  if (prevState_ == MODELAV_STATE_AIRBORNE && Av().lAcState < MODELAV_STATE_AIRBORNE) {
    touchdown_ = true;
    TookTooLong();
  }
  if (prevState_ < MODELAV_STATE_AIRBORNE && Airborne() && liftOffN_ < 0) {
    liftOffN_ = n_;
    plannedMin_ = PlannedMinutes();
  }
  Approaches();
  LostTime();
  LevelTooLong();
  RouteLonger();
  prevState_ = Av().lAcState;
}

void Flight::RouteLonger() {
  for (size_t i = 0; i < doneN_.size(); ++i) {
    if (n_ - doneN_[i] != kRouteLookS * kCyclesPerS) continue;
    const double nowNm = Pl().lPredValid == 1 ? Pl().dDistDest : -1.0;
    const closedloop::OffsetNm moved = closedloop::NmFrom(Av().dLatitude, Av().dLongitude, doneLat_[i], doneLng_[i]);
    doneLonger_[i] = doneDestNm_[i] <= 0.0 || nowNm <= 0.0 ||
                     nowNm + std::hypot(moved.north, moved.east) > doneDestNm_[i] + kRouteLongerNm;
    bool routeAction = false;
    for (const char* k : kShortening)
      routeAction = routeAction || out_.doneText[i].find(std::string(" ") + k + ":") != std::string::npos;
    if (!doneLonger_[i] && routeAction)
      log_.Add("   the trainee's " + out_.doneText[i] + ": the way to the destination no longer\n");
  }
}

double Flight::PlannedMinutes() {
  const FPLN& p = Pl();
  for (int32_t i = 1; i < p.lNbL; ++i)
    if (p.L[i]->lType == planner_traits::kDest) {
      const double m = p.L[i]->dPredTime - p.L[0]->dPredTime;
      return m > 0 && m < 24 * 60 ? m : 0.0;
    }
  return 0.0;
}

void Flight::Approaches() {
  const int32_t ph = Phase();
  if (ph == PHASE_GO_AROUND && lastPhase_ != PHASE_GO_AROUND) ++goArounds_;
  if (ph == PHASE_APPROACH && lastPhase_ == PHASE_GO_AROUND) ++secondApproaches_;
  lastPhase_ = ph;
}

void Flight::TookTooLong() {
  if (liftOffN_ < 0 || plannedMin_ <= 0) return;
  const double flown = (n_ - liftOffN_) / 600.0;
  if (flown <= plannedMin_ + kLongMin) return;
  char line[200];
  std::snprintf(line, sizeof line, "%.0f minutes from the lift-off, %.0f planned, %.0f for holds and go-arounds",
                flown, plannedMin_, LostMinutes());
  std::string why = Lengthening(liftOffN_ + static_cast<int32_t>(plannedMin_ * 600.0));
  if (why.empty() && flown - LostMinutes() <= plannedMin_ + kLongMin) why = "hold or go-around";
  if (!why.empty()) log_.Add(std::string("   long flight (") + line + "): the trainee's " + why + "\n");
  else Fail(std::string("the flight landed ") + line + ", no trainee action that lengthens it");
}

std::string Flight::Lengthening(int32_t before) const {
  const auto shortening = [](const char* k) {
    for (const char* s : kShortening)
      if (std::strcmp(s, k) == 0) return true;
    return false;
  };
  for (const char* k : kLengthening)
    for (size_t i = 0; i < out_.doneText.size(); ++i)
      if (out_.doneText[i].find(std::string(" ") + k + ":") != std::string::npos && doneN_[i] < before &&
          (!shortening(k) || doneLonger_[i]))
        return out_.doneText[i];
  return "";
}

void Flight::LevelTooLong() {
  const double alt = Av().dAltitude;
  if (!Airborne() || handsBackAt_ < 0 || std::fabs(alt - levelAlt_) > kLevelBandFt) {
    levelAlt_ = alt;
    levelFromN_ = n_;
    levelN_ = 0;
    return;
  }
  if (!lostNow_) ++levelN_;
  if (levelN_ == static_cast<int32_t>(kLevelMin * 60) * kCyclesPerS + 1) {
    char what[160];
    std::snprintf(what, sizeof what, "level at %.0f ft for over %.0f minutes with the controls back from the trainee",
                  levelAlt_, kLevelMin);
    // (a route the trainee took off its plan is behind it)
    const std::string why = Lengthening(levelFromN_);
    if (!why.empty()) log_.Add(std::string("   long level (") + what + "): the trainee's " + why + "\n");
    else Fail(what);
  }
}

void Flight::LostTime() {
  if (!Airborne()) return;
  const bool hold = St().lHoldActive == 1;
  if (hold && !holdWas_) holdSinceN_ = n_;
  holdWas_ = hold;
  lostNow_ = hold && (exitAskedN_ < holdSinceN_ || n_ - exitAskedN_ < static_cast<int32_t>(kHoldLeftMin * 600));
  if (lostNow_) ++holdN_;
  if (Phase() == PHASE_GO_AROUND && firstGaN_ < 0) firstGaN_ = n_;
  lostNow_ = lostNow_ || Phase() == PHASE_GO_AROUND;
}

double Flight::LostMinutes() const {
  const double ga = firstGaN_ >= 0 ? std::min((n_ - firstGaN_) / 600.0, kGoAroundMin * goArounds_) : 0.0;
  return holdN_ / 600.0 + ga;
}

void Flight::Note() {
  log_.Note(*rig_, n_);
  WatchWildCapture();
}

void Flight::WatchTogaOutOfExpDes() {
  const int32_t lever = Man().lLeverPos[0];
  if (lever == LEVER_TOGA && leverWas_ != LEVER_TOGA && St().cVertMode == steerer_traits::kVertExpDes) ++togaExpDesN_;
  leverWas_ = lever;
}

void Flight::ExpDesGoAround() {
  namespace tr = steerer_traits;
  ExpDesGa& g = expGa_;
  if (!g.meant || g.tries >= kExpDesGaTries || handsBackAt_ >= 0 || n_ < g.fromN || !Airborne()) return;
  const uint8_t m = St().cVertMode;
  const bool expDes = m == tr::kVertExpDes;
  SFcu& c = Fcu();
  const auto again = [&](const char* why) {
    Say(std::string("the trainee's go-around out of EXP DES: ") + why);
    g.stage = 0;
    ++g.tries;
  };
  switch (g.stage) {
    case 0: {  // the FCU altitude turned below, then EXPED
      if (Phase() == PHASE_GO_AROUND || Av().dRadioAlt < kExpDesGaAboveFt ||
          c.lPbState[FCU_PB_EXPEDITE] == 1)
        return;
      const double alt = Av().dAltitude;
      if (c.dSelAlt > alt - kExpDesGaRoomFt) {
        const double to = std::max(std::floor((alt - kExpDesGaRoomFt) / 1000.0) * 1000.0, kExpDesGaLowestFt);
        if (to > alt - kExpDesGaRoomFt / 2.0) return;  // (too low for the room)
        c.dSelAlt = to;
        c.lLastEvent = FCU_EVT_ALT_TURN;
      }
      c.lPbState[FCU_PB_EXPEDITE] = 1;
      g.stage = 1;
      g.atN = n_;
      char line[160];
      std::snprintf(line, sizeof line, "the trainee's go-around out of EXP DES: ALT %.0f ft, EXPED on at %.0f ft",
                    c.dSelAlt, alt);
      Say(line);
      return;
    }
    case 1:  // EXP DES engaged
      if (expDes) {
        g.stage = 2;
        g.atN = n_;
      } else if (n_ - g.atN > kExpDesGaAnswerS * kCyclesPerS) {
        again("no EXP DES from EXPED");
      }
      return;
    case 2:  // flown a while, then the approach phase
      if (!expDes) return again("EXP DES lost before the approach phase");
      if (n_ - g.atN < g.expS * kCyclesPerS) return;
      if (Phase() != PHASE_APPROACH) Say("the trainee's go-around out of EXP DES: " + ActivateApprPhase());
      g.stage = 3;
      g.atN = n_;
      return;
    case 3:  // TOGA in EXP DES
      if (!expDes) return again("EXP DES lost before TOGA");
      if (n_ - g.atN < g.togaS * kCyclesPerS) return;
      if (Phase() != PHASE_APPROACH) {
        g.tries = kExpDesGaTries;
        Say("the trainee's go-around out of EXP DES: not in the approach phase, no TOGA");
        return;
      }
      {
        SManettes& lv = Man();
        lv.lLeverPos[0] = lv.lLeverPos[1] = LEVER_TOGA;
        GoAround();
        char line[160];
        std::snprintf(line, sizeof line, "the trainee's go-around out of EXP DES: TOGA at %.0f ft, %.0f ft/min",
                      Av().dAltitude, Av().dVertSpd);
        Say(line);
      }
      g.tries = kExpDesGaTries;
      return;
  }
}

void Flight::WatchWildCapture() {
  namespace tr = steerer_traits;
  const bool capture = St().cLatMode == tr::kLatLocCapture, armed = St().cLatArmed == tr::kLatArmedLoc;
  double lat = 0, lng = 0, crs = 0;
  if ((!capture && !armed) || !Pilot::DestRunway(*rig_, lat, lng, crs)) return;
  if (std::fabs(std::remainder(Av().dTrack - crs, 360.0)) <= 90.0) return;
  if (capture) ++wildCaptureN_;
  else if (rig_->RadioNav().lLocValid >= 2) ++wildArmedN_;
}


// ---- the action table ----
namespace act {
constexpr double kSpdMin = 100, kSpdMax = 399, kMachMin = 0.10, kMachMax = 0.99;  // the FCU's windows
constexpr double kVsMax = 6000, kFpaMax = 9.9;
constexpr double kAltLow = 2000, kAltHigh = 25000;  // the trainee's ALT turns stay above the approach
constexpr int32_t kTurnLeft = 1, kTurnRight = 2;

// A signed number of knob clicks, 1..most either way.
int32_t Clicks(uint32_t p, int32_t most) {
  const int32_t c = 1 + static_cast<int32_t>((p >> 1) % static_cast<uint32_t>(most));
  return (p & 1) ? -c : c;
}
std::string Clicked(int32_t k) { return (k > 0 ? "+" : "") + std::to_string(k) + " clicks"; }
std::string Num(double v, const char* fmt = "%.0f") {
  char b[32];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}
bool Airborne(Flight& f) { return f.Airborne(); }
constexpr double kPullKt = 1.0;  // the window rounds the speed pulled to whole knots
bool EnRoute(Flight& f) {
  return f.Airborne() && f.Phase() >= PHASE_CLIMB && f.Phase() <= PHASE_DESCENT;
}
std::string Event(Flight& f, int32_t e, const char* text) {
  f.Fcu().lLastEvent = e;
  return text;
}
// The SPD knob pulled: a second later the pilot sees the window show the
// speed now selected (the managed target, or a value preset), never 0: a
// pull that took nothing left the A/THR aiming at an empty window.
std::string SpdPull(Flight& f, uint32_t) {
  // (what was flown as the pull came: the managed target; what the window
  // held: a value preset shows instead)
  const bool managed = f.St().lSpdMode == kSteererManaged, machBefore = f.Fcu().lSpdManaged == 1;
  const double flown = f.St().dSpdTarget, preset = f.Fcu().dSelSpd;
  const int32_t turns = f.spdTurns;
  f.LaterCycles(kCyclesPerS, [managed, machBefore, flown, preset, turns](Flight& fl) {
    const SFcu& c = fl.Fcu();
    const bool mach = c.lSpdManaged == 1;
    const double shown = mach ? c.dSelMach : c.dSelSpd;
    // (the knob turned since the pull: the window shows the turn)
    if (!fl.Airborne() || fl.St().lSpdMode == kSteererManaged || fl.spdTurns != turns) return;
    if (!(shown > 0.0))
      fl.Fail(std::string("SPD PULL: the selected speed window reads ") + (mach ? "M" : "") + Num(shown, "%.2f") +
              " a second after the pull");
    else if (managed && !mach && !machBefore && flown > 0 && std::fabs(shown - flown) > kPullKt &&
             shown != preset)
      fl.Fail("SPD PULL: the selected speed window reads " + Num(shown) + " kt a second after the pull, " +
              Num(flown, "%.1f") + " kt flown before it");
  });
  return Event(f, FCU_EVT_SPD_PULL, "SPD PULL");
}
std::string SpdTurn(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  const int32_t k = Clicks(p, 40);
  ++f.spdTurns;
  if (c.lSpdManaged == 1) {
    c.dSelMach = std::clamp(std::round(c.dSelMach * 100 + k) / 100, kMachMin, kMachMax);
    return Clicked(k) + " -> M" + Num(c.dSelMach, "%.2f");
  }
  c.dSelSpd = std::clamp(std::round(c.dSelSpd) + k, kSpdMin, kSpdMax);
  return Clicked(k) + " -> " + Num(c.dSelSpd) + " kt";
}
std::string HdgTurn(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  const int32_t k = Clicks(p, 90);
  double& v = c.lHdgTrkSel != 0 ? c.dSelTrk : c.dSelHdg;
  v = std::fmod(std::fmod(std::round(v) + k, 360.0) + 360.0, 360.0);
  c.lTurnWord = k < 0 ? kTurnLeft : kTurnRight;
  return Clicked(k) + " -> " + Num(v, "%03.0f");
}
std::string AltTurn(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  const double step = (p >> 16) % 4 == 0 ? 100.0 : 1000.0;
  const int32_t k = Clicks(p, step > 100.0 ? 8 : 20);
  const double v = k > 0 ? std::floor(c.dSelAlt / step) * step + k * step : std::ceil(c.dSelAlt / step) * step + k * step;
  c.dSelAlt = std::clamp(v, kAltLow, kAltHigh);
  c.lLastEvent = FCU_EVT_ALT_TURN;
  return Clicked(k) + " of " + Num(step) + " ft -> " + Num(c.dSelAlt) + " ft";
}
// The FCU altitude turned 1000-3000 ft behind the aircraft, whatever mode
// flies it: below it while it climbs, above it while it descends (kept
// within the trainee's 2000-25000 ft, the aircraft far enough from them).
bool ClimbingOrDescending(Flight& f) {
  const double vs = f.Av().dVertSpd, alt = f.Av().dAltitude;
  return f.Airborne() && ((vs > 300.0 && alt > kAltLow + 1500.0) || (vs < -300.0 && alt < kAltHigh - 1500.0));
}
std::string AltBehind(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  const double alt = f.Av().dAltitude, by = 1000.0 * static_cast<double>(1 + p % 3);
  const bool climbing = f.Av().dVertSpd > 0.0;
  const double v = climbing ? std::floor((alt - by) / 100.0) * 100.0 : std::ceil((alt + by) / 100.0) * 100.0;
  c.dSelAlt = std::clamp(v, kAltLow, kAltHigh);
  c.lLastEvent = FCU_EVT_ALT_TURN;
  return Num(c.dSelAlt) + " ft, " + (climbing ? "below the climb at " : "above the descent at ") + Num(alt) + " ft";
}
std::string VsTurn(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  const int32_t k = Clicks(p, 30);
  c.lLastEvent = kFcuVsTurnEvent;  // none on the A320
  if (c.lHdgTrkSel != 0) {
    c.dSelFpa = std::clamp(std::round(c.dSelFpa * 10 + k) / 10, -kFpaMax, kFpaMax);
    return Clicked(k) + " -> FPA " + Num(c.dSelFpa, "%+.1f");
  }
  c.dSelVs = std::clamp(std::round(c.dSelVs / 100 + k) * 100, -kVsMax, kVsMax);
  return Clicked(k) + " -> V/S " + Num(c.dSelVs, "%+.0f");
}
// A push-button (AP1, AP2, FD1, FD2, A/THR) pressed, and pressed again
// 10-60 s later (the state it had put back).
std::string Button(Flight& f, uint32_t p) {
  static constexpr struct {
    int32_t pb;
    const char* name;
  } kPbs[] = {{FCU_PB_AP1, "AP1"}, {FCU_PB_AP2, "AP2"}, {FCU_PB_FD1, "FD1"}, {FCU_PB_FD2, "FD2"},
              {FCU_PB_ATHR, "A/THR"}};
  const auto& b = kPbs[p % 5];
  int32_t& s = f.Fcu().lPbState[b.pb];
  const int32_t pb = b.pb, before = s;
  s = s == 1 ? 0 : 1;
  f.Later(p >> 8, [pb, before](Flight& fl) { fl.Fcu().lPbState[pb] = before; });
  return std::string(b.name) + (s == 1 ? " on" : " off");
}
std::string Levers(Flight& f, uint32_t p) {
  SManettes& m = f.Man();
  static const char* kNames[] = {"REV", "IDLE", "CLB", "FLX/MCT", "TOGA"};
  int32_t d;
  if (f.Landed()) {
    d = (p % 2) ? LEVER_REVERSE : LEVER_IDLE;
  } else {
    d = static_cast<int32_t>(p % 4);  // IDLE .. TOGA
  }
  m.lLeverPos[0] = m.lLeverPos[1] = d;
  if (d == LEVER_TOGA && f.Phase() == PHASE_APPROACH) {
    f.GoAround();
    return "TOGA in the approach phase: a go-around";
  }
  const bool landed = f.Landed();
  f.Later(p >> 8, [landed](Flight& fl) {
    if (!landed && !fl.Airborne()) return;
    fl.Man().lLeverPos[0] = fl.Man().lLeverPos[1] = landed ? LEVER_IDLE : LEVER_CLB;
  });
  return kNames[d + 1];
}
// Near the ground the lever only goes out: flaps taken in there under the
// new configuration's lowest speed take the aircraft down, whatever flies it.
std::string Flaps(Flight& f, uint32_t p) {
  SManettes& m = f.Man();
  const int32_t before = m.lFlapsLever, drawn = static_cast<int32_t>(p % 5);
  const bool low = f.Av().dRadioAlt < Flight::kGroundEyeFt;
  const int32_t notch = low && drawn < before ? before + drawn % (5 - before) : drawn;
  m.lFlapsLever = notch;
  f.Later(p >> 8, [before, notch](Flight& fl) {
    if (fl.Man().lFlapsLever == notch) fl.Man().lFlapsLever = before;
  });
  return "flaps " + std::to_string(notch) + " at " + Num(f.Av().dCas) + " kt (were " + std::to_string(before) + ")";
}
std::string Gear(Flight& f, uint32_t p) {
  SManettes& m = f.Man();
  const int32_t before = m.lGearDown;
  m.lGearDown = before ? 0 : 1;
  const int32_t now = m.lGearDown;
  f.Later(p >> 8, [before, now](Flight& fl) {
    if (fl.Man().lGearDown == now) fl.Man().lGearDown = before;
  });
  return std::string(before ? "gear up" : "gear down") + " at " + Num(f.Av().dCas) + " kt";
}
std::string Speedbrake(Flight& f, uint32_t p) {
  const int32_t s = 1 + static_cast<int32_t>(p % 4);
  f.Man().lSpdBrkLever = s;
  f.Later(p >> 8, [](Flight& fl) { fl.Man().lSpdBrkLever = 0; });
  return "speedbrake " + std::to_string(s);
}
// DIR TO a waypoint of the plan ahead, or to a name the database holds
// twice (XTM01: near the origin and on the final; XVV: a waypoint and a
// VOR) through DUPLICATE NAMES.
std::string DirTo(Flight& f, uint32_t p) {
  switch (p % 3) {
    case 0: {
      std::vector<std::string> ahead;
      for (int32_t i = 2; i < f.Pl().lNbL && ahead.size() < 4; ++i)
        if (f.Pl().L[i]->lType == planner_traits::kWaypoint) ahead.push_back(Trim(f.Pl().L[i]->szIdent));
      if (!ahead.empty()) return f.DirTo(ahead[(p >> 4) % ahead.size()], p >> 8);
      [[fallthrough]];
    }
    case 1:
      return f.DirTo("XTM01", p >> 8);
    default:
      return f.DirTo("XVV", p >> 8);
  }
}
bool HoldActive(Flight& f) { return f.Airborne() && f.St().lHoldActive == 1; }
// ENABLE ALTN from LAT REV at the first waypoint on F-PLN past the FROM,
// INSERT, then DIR TO the alternate (XADU, held twice: DUPLICATE NAMES).
std::string EnableAltn(Flight& f, uint32_t p) {
  f.ClearPad();
  if (!f.Keys("<F-PLN>")) return "ENABLE ALTN";
  std::string key;
  for (int32_t k = 2; k <= 5 && key.empty(); ++k) {
    const std::string line = f.Rig().Line(kMcdu1, 2 * k + 1);
    if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) key = "<" + std::to_string(k) + "L>";
  }
  if (key.empty()) return "ENABLE ALTN: no waypoint on F-PLN";
  if (!f.Keys(key)) return "ENABLE ALTN";
  const std::string enable = f.RowKey("ENABLE", true, 'L');
  if (enable.empty()) {
    f.ClearPad();
    return "ENABLE ALTN: not offered on LAT REV";
  }
  if (!f.Keys(enable)) return "ENABLE ALTN";
  if (const std::string k = f.RowKey("INSERT", false, 'R'); !k.empty() && !f.Keys(k)) return "ENABLE ALTN";
  // a message on the scratchpad (one the FCU's altitude left, or the
  // entry's) read and cleared; the alternate's DIR TO then
  const std::string msg = f.Pad();
  f.ClearPad();
  const std::string text =
      "ENABLE ALTN" + (msg.empty() ? std::string() : " (" + msg + ")") + ", then " + f.DirTo("XADU", p >> 8);
  return text;
}
// The FCU altitude turned outside the range the ALT turn keeps to (down
// to 100 ft, up to 49000 ft, the window's limits), then pulled or pushed,
// or left armed.
std::string AltFar(Flight& f, uint32_t p) {
  SFcu& c = f.Fcu();
  constexpr double kFcuAltMin = 100, kFcuAltMax = 49000;
  const bool low = (p & 1) != 0;
  const double v = low ? kFcuAltMin + 100.0 * static_cast<double>((p >> 1) % 19)
                       : kAltHigh + 1000.0 * static_cast<double>(1 + (p >> 1) % 24);
  c.dSelAlt = std::clamp(v, kFcuAltMin, kFcuAltMax);
  static const int32_t kEv[] = {FCU_EVT_ALT_TURN, FCU_EVT_ALT_PULL, FCU_EVT_ALT_PUSH};
  static const char* kWhat[] = {"", ", pulled", ", pushed"};
  const uint32_t e = (p >> 8) % 3;
  c.lLastEvent = kEv[e];
  return "ALT " + Num(c.dSelAlt) + " ft" + kWhat[e];
}
// The HDG-V/S / TRK-FPA switch: the windows then set and the knobs turn the
// track and the flight path angle.
std::string HdgTrk(Flight& f, uint32_t) {
  int32_t& s = f.Fcu().lHdgTrkSel;
  s = s != 0 ? 0 : 1;
  return s ? "TRK-FPA" : "HDG-V/S";
}
// The SPD/MACH button.
std::string SpdMach(Flight& f, uint32_t) {
  int32_t& s = f.Fcu().lSpdManaged;
  s = s == 1 ? 0 : 1;
  return s ? "SPD/MACH: Mach" : "SPD/MACH: speed";
}
// One lever alone to a detent (IDLE..TOGA); back to the other's 10-60 s later.
std::string OneLever(Flight& f, uint32_t p) {
  static const char* kNames[] = {"IDLE", "CLB", "FLX/MCT", "TOGA"};
  const int32_t i = static_cast<int32_t>((p >> 2) & 1), d = static_cast<int32_t>(p % 4);
  SManettes& m = f.Man();
  const int32_t before = m.lLeverPos[i];
  m.lLeverPos[i] = d;
  f.Later(p >> 8, [i, d, before](Flight& fl) {
    if (fl.Airborne() && fl.Man().lLeverPos[i] == d) fl.Man().lLeverPos[i] = before;
  });
  return "lever " + std::to_string(i + 1) + " alone to " + kNames[d];
}
// The A/THR disconnect button on a lever, pressed for a cycle.
std::string AthrDisconnect(Flight& f, uint32_t p) {
  const int32_t i = static_cast<int32_t>(p & 1);
  f.Man().lAthrOffPb[i] = 1;
  f.LaterCycles(1, [i](Flight& fl) { fl.Man().lAthrOffPb[i] = 0; });
  return "A/THR disconnect on lever " + std::to_string(i + 1);
}
// One engine's master off, on again 10-60 s later.
std::string EngineMaster(Flight& f, uint32_t p) {
  const int32_t i = static_cast<int32_t>(p & 1);
  f.Man().lEngineRunning[i] = 0;
  f.Later(p >> 8, [i](Flight& fl) { fl.Man().lEngineRunning[i] = 1; });
  return "engine " + std::to_string(i + 1) + " master off";
}
// The A330/A340's LEVEL OFF push-button (the A320's is EXPED).
std::string LevelOff(Flight& f, uint32_t) {
  int32_t& s = f.Fcu().lPbState[FCU_PB_LEVEL_OFF];
  s = s == 1 ? 0 : 1;
  return s ? "LEVEL OFF on" : "LEVEL OFF off";
}
// CLR, then the left key of one of the first waypoints on F-PLN past the
// FROM: the waypoint taken out of the plan (or a message says why not).
std::string ClrWaypoint(Flight& f, uint32_t p) {
  f.ClearPad();
  if (!f.Keys("<F-PLN>")) return "CLR";
  std::vector<int32_t> rows;
  for (int32_t k = 2; k <= 5; ++k) {
    const std::string line = f.Rig().Line(f.McduSide(), 2 * k + 1);
    if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) rows.push_back(k);
  }
  if (rows.empty()) return "CLR: no waypoint on F-PLN";
  const int32_t k = rows[(p >> 4) % rows.size()];
  const std::string ident = Trim(f.Rig().Line(f.McduSide(), 2 * k + 1).substr(0, 7));
  if (!f.Keys("<CLR>") || !f.Keys("<" + std::to_string(k) + "L>")) return "CLR " + ident;
  // a confirmation asked (the temporary plan's INSERT) is given
  if (const std::string ins = f.RowKey("INSERT", false, 'R'); !ins.empty()) f.Keys(ins);
  const std::string msg = f.Pad();
  f.ClearPad();
  return "CLR " + ident + (msg.empty() ? std::string() : " (" + msg + ")");
}
std::string GoAround(Flight& f, uint32_t) {
  SManettes& m = f.Man();
  m.lLeverPos[0] = m.lLeverPos[1] = LEVER_TOGA;
  if (m.lFlapsLever > 0) --m.lFlapsLever;
  f.GoAround();
  return "TOGA at " + Num(f.Av().dRadioAlt) + " ft, flaps " + std::to_string(m.lFlapsLever);
}

// ---- the FMGS pages a trainee works on MCDU 1 (rows from RAD NAV on) ----
constexpr const char* kPageUpdate = "PAGE UPDATE IN PROCESS";
std::string Line(Flight& f, int32_t n) { return f.Rig().Line(f.McduSide(), n); }

// A key found on the page pressed; while PLANNER computes, the page answers
// PAGE UPDATE IN PROCESS: the message cleared, a second waited, the key
// (found again) pressed again. False when no key is found or taken.
bool Press(Flight& f, const std::function<std::string()>& keyOf) {
  for (int32_t n = 0; n < 30; ++n) {
    const std::string key = keyOf();
    if (key.empty() || !f.Keys(key)) return false;
    if (f.Pad() != kPageUpdate) return true;
    f.Rig().Keys(f.McduSide(), "<CLR>", kCyclesPerS);
  }
  return false;
}
// The FROM of the active and the secondary plan: what a sequencing moves.
std::string Froms(Flight& f) {
  const FPLN& a = f.Pl();
  const FPLN& b = f.Rig().Planner().SecondaryFPLN;
  return std::string(a.lNbL > 0 ? a.L[0]->szIdent : "") + "/" + (b.lNbL > 0 ? b.L[0]->szIdent : "");
}
// CLR on the left key of the row `rowOf` finds (it may show and scroll a
// page). On PAGE UPDATE IN PROCESS, or when the row's line or a plan's
// FROM changed while CLR went in (a fix sequenced: the rows move up, on the
// page a cycle or two later) or NOT ALLOWED came from a row the predictions
// moved as the key went in (a pseudo waypoint's), the message cleared, a
// second waited, the row found again and CLR pressed again. False when no
// row is found.
bool ClrAt(Flight& f, const std::function<int32_t()>& rowOf) {
  for (int32_t n = 0; n < 30; ++n) {
    f.ClearPad();
    const int32_t k = rowOf();
    if (k == 0) return false;
    const std::string before = Line(f, 2 * k + 1), plans = Froms(f);
    if (!f.Keys("<CLR>")) return false;
    // (read again just before the key: the row, and the plans' FROM, which
    // a sequencing during the CLR moves up before the page shows it)
    if (Line(f, 2 * k + 1) != before || Froms(f) != plans) continue;
    if (!f.Keys("<" + std::to_string(k) + "L>")) return false;
    const bool moved = f.Pad() == "NOT ALLOWED" && n < 3 && Line(f, 2 * k + 1) != before;
    if (f.Pad() != kPageUpdate && !moved) return true;
    f.Rig().Keys(f.McduSide(), "<CLR>", kCyclesPerS);
  }
  return false;
}
// Text typed and sent to a key: the scratchpad's message then ("" taken).
// A message that comes up while typing (DECELERATE) is cleared and the
// text typed again.
std::string Entered(Flight& f, const std::string& text, const std::string& key) {
  if (key.empty()) return "(no key for " + text + ")";
  for (int32_t n = 0; n < 3; ++n) {
    f.ClearPad();
    if (!f.Type(text)) return "(keys not taken)";
    if (f.Pad() == (text.rfind("++", 0) == 0 ? text.substr(1) : text)) break;  // (+/- pressed twice shows +)
  }
  if (!f.Keys(key)) return "(keys not taken)";
  return f.Pad();
}
// An entry refused with a message: the message read and cleared.
std::string Refused(Flight& f, const std::string& text) {
  const std::string msg = f.Pad();
  f.ClearPad();
  return text + " refused: " + msg;
}
// What a pilot sees go wrong after the keys: the flight fails with the screen.
void Unseen(Flight& f, const std::string& what) {
  f.Fail(what + " (scratchpad \"" + f.Pad() + "\")\n" + f.Rig().Lines(f.McduSide()));
}
// The row (1..6) of F-PLN whose line begins with a waypoint of the plan
// ahead (past the FROM) named as `pick` chooses among the first ones shown
// on F-PLN's first page, with its ident; 0 none. `fixes` names those allowed
// ("" any).
int32_t FplnRow(Flight& f, uint32_t pick, std::string& ident, const std::vector<std::string>& fixes = {}) {
  if (!f.Keys("<F-PLN>")) return 0;
  std::vector<int32_t> rows;
  for (int32_t k = 2; k <= 5; ++k) {
    const std::string id = Trim(Line(f, 2 * k + 1).substr(0, 7));
    if (id.empty() || !std::isalpha(static_cast<unsigned char>(id[0])) || f.Ahead(id.c_str()) < 1) continue;
    if (!fixes.empty() && std::find(fixes.begin(), fixes.end(), id) == fixes.end()) continue;
    rows.push_back(k);
  }
  if (rows.empty()) return 0;
  const int32_t k = rows[pick % rows.size()];
  ident = Trim(Line(f, 2 * k + 1).substr(0, 7));
  return k;
}
// The plan's destination (its element before the end of the plan), "" none.
std::string Destination(Flight& f) {
  for (int32_t i = 0; i < f.Pl().lNbL; ++i)
    if (f.Pl().L[i]->lType == planner_traits::kDest) return Trim(f.Pl().L[i]->szIdent);
  return "";
}

// RAD NAV: a VOR (1 or 2) by its ident or frequency, or its course; the
// destination's ILS by its ident or frequency, or its course; an ADF by its
// ident or frequency. The line then shows what was entered.
std::string RadNav(Flight& f, uint32_t p) {
  struct Navaid {
    const char *ident, *freq, *crs;
  };
  static constexpr Navaid kVors[] = {{"XOR", "113.10", ""}, {"XSA", "116.20", ""}, {"XVT", "112.30", ""},
                                     {"XVV", "112.80", ""}, {"XDP", "114.50", ""}, {"XTC", "117.70", ""}};
  static constexpr Navaid kNdbs[] = {{"XNB", "350", ""}, {"XOA", "375", ""}};
  static constexpr Navaid kIls[] = {{"IDSA", "108.50", "360"}, {"IDUP", "110.30", "090"}};
  f.ClearPad();
  if (!f.Keys("<RAD NAV>")) return "RAD NAV";
  const bool right = (p >> 3) & 1, byFreq = (p >> 4) & 1;
  const char side = right ? 'R' : 'L';
  std::string what, entry;
  int32_t row = 1;
  switch (p % 4) {
    case 0: {
      const Navaid& v = kVors[(p >> 8) % std::size(kVors)];
      row = 1;
      entry = byFreq ? v.freq : v.ident;
      what = std::string("VOR") + (right ? "2 " : "1 ") + entry;
      break;
    }
    case 1: {
      row = 2;
      entry = Num(static_cast<double>((p >> 8) % 360), "%03.0f");
      what = std::string("VOR") + (right ? "2" : "1") + " course " + entry;
      break;
    }
    case 2: {
      // the destination's own ILS (XADU's when the destination was changed to it)
      const Navaid& ils = kIls[Destination(f) == "XADU" ? 1 : 0];
      const bool crs = (p >> 5) & 1;
      row = crs ? 4 : 3;
      entry = crs ? ils.crs : byFreq ? ils.freq : ils.ident;
      what = std::string("ILS ") + (crs ? "course " : "") + entry;
      if (right) what += " (left key)";
      break;
    }
    default: {
      const Navaid& n = kNdbs[(p >> 8) % std::size(kNdbs)];
      row = 5;
      entry = byFreq ? n.freq : n.ident;
      what = std::string("ADF") + (right ? "2 " : "1 ") + entry;
      break;
    }
  }
  const char key = (p % 4 == 2) ? 'L' : side;
  const std::string msg = Entered(f, entry, "<" + std::to_string(row) + key + ">");
  const std::string line = Line(f, 2 * row + 1);
  const std::string half = key == 'L' ? line.substr(0, 12) : line.substr(12);
  // shown (the ILS course without leading zeros); or a message says why not
  const bool ilsCrs = p % 4 == 2 && row == 4;
  if (half.find(ilsCrs ? std::to_string(std::atoi(entry.c_str())) : entry) != std::string::npos)
    return "RAD NAV " + what;
  if (!msg.empty()) return Refused(f, "RAD NAV " + what);
  Unseen(f, "RAD NAV " + what + ": not shown");
  return "RAD NAV " + what;
}

// The en-route waypoints a constraint or a new destination is put at: the
// approach's fixes are left alone (a constraint there keeps the aircraft
// off the glide slope).
const std::vector<std::string>& EnRouteFixes() {
  static const std::vector<std::string> kFixes = {"XWA01", "XWA02", "XWA03"};
  return kFixes;
}
bool EnRouteFixAhead(Flight& f) {
  if (!EnRoute(f)) return false;
  for (const std::string& id : EnRouteFixes())
    if (f.Ahead(id.c_str()) >= 1) return true;
  return false;
}
// NM from element i of the plan to its destination, flat (positions in
// minutes of arc).
double NmToDestination(Flight& f, int32_t i) {
  const FPLN& pl = f.Pl();
  for (int32_t d = i; d < pl.lNbL; ++d)
    if (pl.L[d]->lType == planner_traits::kDest) {
      const double dn = pl.L[d]->dLat - pl.L[i]->dLat;
      const double de = (pl.L[d]->dLong - pl.L[i]->dLong) * std::cos(pl.L[i]->dLat / 60.0 * 3.14159265358979 / 180.0);
      return std::hypot(dn, de);
    }
  return 0.0;
}

// F-PLN from its top (or the page the keys `show` show), slewed until a
// row's line begins with `text` (the end of the plan not passed): its row
// (1..6), 0 none. With `ahead`, not the FROM's row at the top (a fix held
// is the FROM and, past its hold, ahead again).
int32_t ScrollTo(Flight& f, const std::string& text, const char* show = "<F-PLN>", bool ahead = false) {
  if (!f.Keys(show)) return 0;
  for (int32_t n = 0; n < 40; ++n) {
    int32_t end = 0;
    for (int32_t k = ahead && n == 0 ? 2 : 1; k <= 6 && end == 0; ++k) {
      const std::string line = Line(f, 2 * k + 1);
      if (line.compare(0, text.size(), text) == 0) return k;
      if (line.find("END OF F-PLN") != std::string::npos) end = k;
    }
    if (end > 0 || !f.Keys(kLaterElements)) return 0;
  }
  return 0;
}
// The row (1..6) whose line holds `text` from its second column, 0 none.
int32_t ListRow(Flight& f, const std::string& text) {
  for (int32_t k = 1; k <= 6; ++k)
    if (Line(f, 2 * k + 1).compare(1, text.size(), text) == 0) return k;
  return 0;
}
// A revision page from the row of a waypoint on F-PLN: its row's key on
// `side`, pressed again (at most three times) until `shown` says the page
// is the waypoint's.
template <typename Shown>
bool RevisionAt(Flight& f, const std::string& ident, char side, Shown shown) {
  for (int32_t n = 0; n < 3; ++n) {
    f.ClearPad();
    if (!Press(f, [&f, &ident, side] {
          const int32_t k = ScrollTo(f, ident + " ", "<F-PLN>", true);
          return k > 0 ? "<" + std::to_string(k) + side + ">" : std::string();
        }))
      return false;
    if (shown()) return true;
  }
  return false;
}
// LAT REV at a waypoint on F-PLN: its row's left key (again after a PAGE
// UPDATE IN PROCESS). A key that met a row the predictions moved as it went
// in (NOT ALLOWED from a pseudo waypoint's row, or LAT REV of another
// element) is pressed again at the row found anew: F-PLN read before
// ACTIVATE SEC's predictions put (LIM) and (T/C) above the waypoint.
bool LatRevAt(Flight& f, const std::string& ident) {
  return RevisionAt(f, ident, 'L', [&f, &ident] {
    const std::string title = Line(f, 1);
    return title.find("LAT REV") != std::string::npos && title.find(ident) != std::string::npos;
  });
}
// VERT REV at a waypoint on F-PLN's first page: its row's right key (again
// after a PAGE UPDATE IN PROCESS); false when the page is not shown.
// VERT REV of another waypoint (the predictions moved the rows as the key
// went in) is left and the key pressed again.
bool VertRevAt(Flight& f, const std::string& ident) {
  bool field = false;
  const bool shown = RevisionAt(f, ident, 'R', [&f, &ident, &field] {
    if (Line(f, 1).find("VERT REV AT " + ident) == std::string::npos) return false;
    field = !f.RowKey("ALT CSTR", true, 'R').empty();
    return true;
  });
  return shown && field;
}

// The fixes ahead a hold may be put at: the plan's named waypoints up to
// its destination, not those of the final (within kHoldFarNm of the
// destination), nor past a discontinuity.
constexpr double kHoldFarNm = 15.0;
std::vector<std::string> HoldFixesAhead(Flight& f) {
  std::vector<std::string> fixes;
  for (int32_t i = 1; i < f.Pl().lNbL; ++i) {
    const EleFpln* e = f.Pl().L[i];
    if (e->lType == planner_traits::kDest || e->lType == planner_traits::kDisco) break;
    const std::string id = Trim(Printable(e->szIdent));
    if (e->lType != planner_traits::kWaypoint || id.size() < 3 || !std::isalpha(static_cast<unsigned char>(id[0])))
      continue;
    if (NmToDestination(f, i) > kHoldFarNm) fixes.push_back(id);
  }
  return fixes;
}
bool HoldAllowed(Flight& f) {
  return EnRoute(f) && !f.HoldBeforeDestination() && !HoldFixesAhead(f).empty();
}
// How the trainee leaves a hold: IMM EXIT; IMM EXIT, then RESUME HOLD
// before the fix and IMM EXIT a lap later; or CLR of the hold on F-PLN
// before its entry.
enum class HoldExit { kImm, kResume, kClear };
const char* HoldExitName(HoldExit e) {
  return e == HoldExit::kImm ? "IMM EXIT" : e == HoldExit::kResume ? "IMM EXIT, RESUME HOLD, IMM EXIT" : "CLR before its entry";
}
// The trainee's watch on a hold inserted: the passages over its fix from
// the inbound leg (the laps) counted every kHoldLookS seconds; once
// `laps` of them are flown and `extraS` seconds more, the drawn exit.
struct HoldWatch {
  std::string fix;
  HoldExit exit = HoldExit::kImm;
  int32_t laps = 1, extraS = 0;
  int32_t passages = 0, lastPhase = 0, sinceS = 0;
  bool resumed = false, exitAsked = false;
};
constexpr int32_t kHoldLookS = 5;
constexpr int32_t kHoldPendingS = 45 * 60;  // the trainee's hold left to the trainee this long at most
constexpr int32_t kInboundLeg = 5;          // the hold's phases: 2 the turn outbound .. 5 the inbound leg
bool ClrAt(Flight& f, const std::function<int32_t()>& rowOf);
void WatchHold(Flight& f, std::shared_ptr<HoldWatch> w) {
  f.HoldLaterS(kHoldLookS, kHoldPendingS, [w](Flight& fl) {
    const bool active = fl.St().lHoldActive == 1;
    // (the hold gone: cleared, exited, the plan changed)
    if (!fl.HoldBeforeDestination() && !active) {
      if (w->passages > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "the hold at %s left after %d lap(s)%s", w->fix.c_str(), w->passages,
                      w->exitAsked ? "" : ", not by the trainee's exit");
        fl.Said(line);
      }
      fl.HoldDone();
      return;
    }
    const int32_t phase = fl.St().lHoldingPhase;
    if (active && w->lastPhase == kInboundLeg && (phase == 2 || phase == 3)) {
      ++w->passages;
      w->sinceS = 0;
    } else {
      w->sinceS += kHoldLookS;
    }
    w->lastPhase = active ? phase : 0;
    // CLR of the hold on F-PLN before its entry, 30-150 s after its
    // insertion (active by then: refused in NAV, left by IMM EXIT instead)
    if (w->exit == HoldExit::kClear && !w->exitAsked && w->passages == 0 && w->sinceS >= 30 + w->extraS) {
      fl.ClearPad();
      const bool cleared = ClrAt(fl, [&fl]() { return ScrollTo(fl, "HOLD "); });
      if (cleared && fl.Pad().empty())
        if (const std::string ins = fl.RowKey("INSERT", false, 'R'); !ins.empty()) fl.Keys(ins);
      const std::string msg = fl.Pad();
      fl.ClearPad();
      if (!active && msg.empty() && fl.HoldBeforeDestination()) {
        Unseen(fl, "CLR of the hold at " + w->fix + " before its entry: still in the plan, no message");
        return;
      }
      fl.Said("the hold at " + w->fix + ": CLR on F-PLN" + (active ? " (active)" : "") +
              (msg.empty() ? "" : " refused: " + msg));
      if (msg.empty()) w->exitAsked = true;
      else w->exit = HoldExit::kImm;
      return WatchHold(fl, w);
    }
    const int32_t laps = w->laps + (w->resumed ? 1 : 0);
    if (w->exitAsked || w->passages < laps || w->sinceS < w->extraS) return WatchHold(fl, w);
    char line[160];
    std::snprintf(line, sizeof line, "the hold at %s flown %d lap(s): ", w->fix.c_str(), w->passages);
    // (IMM EXIT not offered yet: looked for again)
    const std::string imm = fl.ImmExit();
    fl.ClearPad();
    if (imm != "IMM EXIT") return WatchHold(fl, w);
    fl.Said(line + imm);
    if (w->exit == HoldExit::kResume && !w->resumed) {
      // RESUME HOLD 10-30 s on, on the way back to the fix
      w->resumed = true;
      fl.HoldLaterS(10 + w->extraS % 21, kHoldPendingS, [w](Flight& f2) {
        const std::string r = f2.ResumeHold();
        f2.Said("the hold at " + w->fix + ": " + r);
        f2.ClearPad();
        // not offered (the fix passed, the hold left): nothing to watch
        if (r != "RESUME HOLD") w->exitAsked = true;
        WatchHold(f2, w);
      });
      return;
    }
    w->exitAsked = true;
    WatchHold(fl, w);
  });
}
// HOLD at a fix ahead drawn from the plan (LAT REV, HOLD): the page's own
// hold (the database's, or the computed one at a fix without one), or an
// inbound course, turn and leg of the trainee's (the page then offers
// REVERT TO the database or the computed hold), kept or reverted; INSERT.
// Left after 1-2 laps and 0-120 s by the drawn exit (CLR: 30-150 s after
// the insertion). The drawn number's
// bits: 4-7 the fix, 8-15 the seconds, 17-18 the exit (HoldExit, 3 IMM
// EXIT), 19 a second lap, 20-21 the page's own (0, 3), the trainee's (1)
// or the trainee's reverted (2), 23-28 the inbound course, 29 the turn,
// 30-31 the leg.
std::string Hold(Flight& f, uint32_t p) {
  const std::vector<std::string> fixes = HoldFixesAhead(f);
  if (fixes.empty()) return "HOLD: no fix ahead";
  const std::string fix = fixes[((p >> 4) & 15) % fixes.size()];
  std::string text = "HOLD at " + fix;
  if (!LatRevAt(f, fix)) {
    f.ClearPad();
    f.Keys("<F-PLN>");
    return text + ": LAT REV not shown";
  }
  const std::string key = f.RowKey("<HOLD", false, 'L');
  if (key.empty()) {
    f.Keys("<F-PLN>");
    return text + ": not offered on LAT REV";
  }
  if (!Press(f, [&key] { return key; })) return text;
  const std::string title = Line(f, 1);
  // (the fix passed as the keys went in: the hold is the present position's)
  const bool passed = f.Ahead(fix.c_str()) < 1 && title.find("HOLD AT PPOS") != std::string::npos;
  if (passed) text += " (passed meanwhile: at PPOS)";
  if (!passed && title.find("HOLD AT " + fix) == std::string::npos) {
    Unseen(f, text + ": the HOLD page is not the fix's");
    return text;
  }
  const bool database = title.find("DATABASE HOLD") != std::string::npos;
  if (!database && title.find("COMPUTED HOLD") == std::string::npos) {
    Unseen(f, text + ": a new hold neither the database's nor computed");
    return text;
  }
  text += database ? " (database hold" : " (computed hold";
  const uint32_t variant = ((p >> 20) & 3) % 3;
  if (variant > 0) {
    // the trainee's own: an inbound course, a turn, a time or a distance
    char crs[8];
    std::snprintf(crs, sizeof crs, "%03u", ((p >> 23) & 63) % 36 * 10);
    const std::string turn = (p >> 29) & 1 ? "R" : "L";
    static constexpr const char* kLegs[] = {"", "1.5/", "/6"};
    const std::string leg = kLegs[((p >> 30) & 3) % 3];
    text += std::string(", inbound ") + crs + " " + turn + (leg.empty() ? "" : " leg " + leg);
    for (const auto& [entry, k] : {std::pair<std::string, const char*>{crs, "<1L>"}, {turn, "<2L>"}, {leg, "<3L>"}}) {
      if (entry.empty()) continue;
      const std::string msg = Entered(f, entry, k);
      if (!msg.empty()) return Refused(f, text + ") " + entry);
    }
    // changed from the page's own hold: REVERT TO it offered
    const std::string now = Line(f, 1);
    const std::string revert = f.RowKey(database ? "DATABASE" : "COMPUTED", false, 'R');
    const bool changed = now.find("DATABASE HOLD") == std::string::npos && now.find("COMPUTED HOLD") == std::string::npos;
    if (changed && (revert.empty() || f.RowKey("REVERT TO", true, 'R').empty())) {
      Unseen(f, text + "): the hold changed offers no REVERT TO " + (database ? "DATABASE" : "COMPUTED"));
      return text;
    }
    if (variant == 2 && changed) {
      if (!f.Keys(revert)) return text;
      text += ", REVERT TO";
      if (Line(f, 1).find(database ? "DATABASE HOLD" : "COMPUTED HOLD") == std::string::npos) {
        Unseen(f, text + "): the title not back to the page's own hold");
        return text;
      }
    }
  }
  const std::string ins = f.RowKey("INSERT", false, 'R');
  if (ins.empty()) {
    Unseen(f, text + "): no INSERT");
    return text;
  }
  if (!f.Keys(ins)) return text;
  if (!f.Pad().empty()) return Refused(f, text + ") INSERT");
  text += ")";
  // the hold in the plan after its fix (unless the fix was passed meanwhile)
  const int32_t at = f.Ahead(fix.c_str());
  if (at >= 1 && (at + 1 >= f.Pl().lNbL || f.Pl().L[at + 1]->lType != planner_traits::kHold)) {
    Unseen(f, text + ": no hold after the fix in the plan");
    return text;
  }
  auto w = std::make_shared<HoldWatch>();
  w->fix = fix;
  w->exit = static_cast<HoldExit>(((p >> 17) & 3) % 3);
  w->laps = 1 + static_cast<int32_t>((p >> 19) & 1);
  w->extraS = static_cast<int32_t>(((p >> 8) & 255) % 121);
  f.HoldDone();  // (a new hold's watch: its own window from now)
  WatchHold(f, w);
  return text + ", inserted; left after " + std::to_string(w->laps) + " lap(s) by " + HoldExitName(w->exit);
}
// VERT REV at an en-route waypoint ahead (its F-PLN row's right key): a
// speed constraint (220-290 kt), then an altitude constraint (at, at or
// above, at or below; CLB in the climb phase, else DES) the routine can
// still descend from to the approach (4000 ft up to 250 ft a NM over the
// last 12 NM, at most the cruise level). The plan's element then holds
// them, or a message says why not.
std::string VertCstr(Flight& f, uint32_t p) {
  f.ClearPad();
  std::string ident;
  if (FplnRow(f, p >> 4, ident, EnRouteFixes()) == 0) return "VERT REV: no en-route waypoint on F-PLN";
  std::string text = "VERT REV at " + ident;
  if (!VertRevAt(f, ident)) {
    if (!f.Pad().empty()) return Refused(f, text);
    const int32_t i = f.Ahead(ident.c_str());
    if (i < 1) return text + ": " + ident + " passed meanwhile";
    // (the fix before a hold in the descent offers its time constraint only)
    const bool beforeHold = i + 1 < f.Pl().lNbL && f.Pl().L[i + 1]->lType == planner_traits::kHold;
    if (beforeHold && Line(f, 1).find("VERT REV AT " + ident) != std::string::npos)
      return f.Keys("<6L>") ? text + ": no constraint before its hold" : text;
    Unseen(f, text + ": no VERT REV with SPD CSTR and ALT CSTR");
    return text;
  }
  const double spd = 220.0 + 10.0 * static_cast<double>((p >> 8) % 8);
  constexpr double kApprFixNm = 12.0, kFtPerNm = 250.0, kLowest = 4000.0;
  const double most =
      std::min(f.Pl().lCrzFl * 100.0 - 1000.0,  // (a constraint is below the cruise level)
               std::floor((Pilot::kApprAltFt + kFtPerNm * (NmToDestination(f, f.Ahead(ident.c_str())) - kApprFixNm)) /
                          1000.0) * 1000.0);
  text += ": SPD CSTR " + Num(spd);
  if (!Entered(f, Num(spd), f.RowKey("SPD CSTR", true, 'L')).empty()) return Refused(f, text);
  int32_t type = 0;
  double alt = 0;
  if (most >= kLowest) {
    static const char* kSign[] = {"", "+", "-"};
    type = static_cast<int32_t>((p >> 12) % 3);
    alt = kLowest + 1000.0 * static_cast<double>((p >> 16) % static_cast<uint32_t>((most - kLowest) / 1000.0 + 1));
    const std::string entry = (type == 1 && !kA320 ? "++" : kSign[type]) + Num(alt);  // the A330/A340's +/- key turns - to +
    text += ", ALT CSTR " + entry;
    // (the speed's entry may have gone back to F-PLN)
    if (!VertRevAt(f, ident)) {
      if (f.Ahead(ident.c_str()) < 1) return text + ": " + ident + " passed meanwhile";
      Unseen(f, text + ": no VERT REV again");
      return text;
    }
    if (!Entered(f, entry, f.RowKey("ALT CSTR", true, 'R')).empty()) return Refused(f, text);
    // a climb or a descent constraint, asked
    if (Line(f, 13).find("CLB") != std::string::npos) {
      const bool clb = f.Phase() == PHASE_CLIMB;
      text += clb ? " CLB" : " DES";
      if (!f.Keys(clb ? "<6L>" : "<6R>")) return text;
      if (!f.Pad().empty()) return Refused(f, text);
    }
  }
  if (const std::string ins = f.RowKey("INSERT", false, 'R'); !ins.empty() && !f.Keys(ins)) return text;
  // the plan's element holds both (unless the aircraft passed it as the keys
  // went in: sequenced, it is the FROM, its constraints gone with the leg;
  // F-PLN, redrawn at the next predictions, may show it ahead a moment more)
  const int32_t i = f.Ahead(ident.c_str());
  if (i < 1 && f.Pl().lNbL > 0 && Trim(f.Pl().L[0]->szIdent) == ident) {
    f.ClearPad();
    return text + ": " + ident + " passed meanwhile";
  }
  if (i < 1) {
    Unseen(f, text + ": " + ident + " gone from the plan");
    return text;
  }
  const EleFpln& e = *f.Pl().L[i];
  // the element's constraint kinds: 1/4 at or above, 2/5 at or below, 3/6 at
  static const int32_t kKind[] = {3, 1, 2};
  const bool altOk = alt == 0 || (std::fabs(e.lAltCstr1 - alt) < 1.0 && (e.lTypeCAlt - 1) % 3 + 1 == kKind[type]);
  if (std::fabs(e.dSpdCstr - spd) > 0.5 || !altOk)
    Unseen(f, text + ": the plan holds " + Num(e.dSpdCstr) + " kt, " + std::to_string(e.lAltCstr1) + " ft kind " +
                  std::to_string(e.lTypeCAlt));
  f.ClearPad();
  return text;
}

// The arrival of a new destination: LAT REV at it (F-PLN's DEST row, 6L),
// ARRIVAL, the approach (XADS: ILS36 with the STAR XSTR1; XADU: its
// runway 09 on the ILS IDUP), INSERT; then CLR of each discontinuity
// before it. What was done; what a pilot sees go wrong fails the flight.
std::string Arrival(Flight& f, const std::string& dest) {
  std::string text = "ARRIVAL at " + dest;
  f.ClearPad();
  if (!f.Keys("<F-PLN>") || !Press(f, [] { return std::string("<6L>"); })) return text;
  const std::string arr = f.RowKey("ARRIVAL", false, 'R');
  if (Line(f, 1).find(dest) == std::string::npos || arr.empty()) {
    Unseen(f, text + ": no ARRIVAL on LAT REV at " + dest);
    return text;
  }
  if (!f.Keys(arr)) return text;
  const std::vector<std::string> items =
      dest == "XADS" ? std::vector<std::string>{"ILS36", "XSTR1"} : std::vector<std::string>{"09 "};
  for (const std::string& item : items) {
    const int32_t row = ListRow(f, item);
    if (row == 0) {
      Unseen(f, text + ": no " + item + " on ARRIVAL");
      return text;
    }
    text += " " + Trim(item);
    if (!Press(f, [row] { return "<" + std::to_string(row) + "L>"; })) return text;
  }
  const std::string ins = f.RowKey("INSERT", false, 'R');
  if (ins.empty()) {
    Unseen(f, text + ": no INSERT");
    return text;
  }
  if (!f.Keys(ins)) return text;
  if (!f.Pad().empty()) return Refused(f, text);
  for (int32_t n = 0; n < 3; ++n) {
    if (ScrollTo(f, "---F-PLN DISCONTINUITY") == 0) break;
    text += ", CLR of a discontinuity";
    if (!ClrAt(f, [&f] { return ScrollTo(f, "---F-PLN DISCONTINUITY"); })) return text;
    if (const std::string i = f.RowKey("INSERT", false, 'R'); !i.empty() && !f.Keys(i)) return text;
    // (refused after PPOS, with its message)
    if (!f.Pad().empty()) return Refused(f, text);
  }
  return text;
}

// The waypoints of a plan from element `from` on (the pseudo waypoints
// left out), as F-PLN lists them.
std::string Idents(const FPLN& pl, int32_t from) {
  std::string s;
  for (int32_t i = from; i < pl.lNbL; ++i)
    if (pl.L[i]->lType != planner_traits::kPseudo && pl.L[i]->lType != planner_traits::kEndFpln)
      s += (s.empty() ? "" : " ") + Printable(pl.L[i]->szIdent);
  return s;
}
// How many times `id` stands as a whole word in `idents`.
int32_t Occurrences(const std::string& idents, const std::string& id) {
  int32_t n = 0;
  for (size_t at = idents.find(id); at != std::string::npos; at = idents.find(id, at + 1)) {
    const size_t end = at + id.size();
    if ((at == 0 || idents[at - 1] == ' ') && (end == idents.size() || idents[end] == ' ')) ++n;
  }
  return n;
}
// SEC F-PLN: COPY ACTIVE on SEC INDEX, on SEC F-PLN either nothing more or
// CLR of an en-route waypoint and of the discontinuity it leaves, then
// ACTIVATE SEC (offered in NAV or HDG only). The active plan is then the
// secondary one: its waypoints ahead those the secondary plan had.
std::string SecFpln(Flight& f, uint32_t p) {
  f.ClearPad();
  std::string text = "SEC F-PLN: COPY ACTIVE";
  if (!f.Keys("<SEC F-PLN>")) return text;
  const std::string copy = f.RowKey("COPY", false, 'L');
  if (copy.empty()) {
    Unseen(f, text + ": not offered on SEC INDEX");
    return text;
  }
  if (!f.Keys(copy)) return text;
  if (!f.Pad().empty()) return Refused(f, text);
  const FPLN& sec = f.Rig().Planner().SecondaryFPLN;
  if (sec.lNbL < 2) {
    Unseen(f, text + ": no secondary plan");
    return text;
  }
  if ((p >> 4) & 1) {
    // on SEC F-PLN (COPY ACTIVE shows it), CLR and an en-route waypoint's left key
    if (Line(f, 1).find("SEC") == std::string::npos) {
      Unseen(f, text + ": SEC F-PLN not shown");
      return text;
    }
    std::vector<int32_t> rows;
    for (int32_t k = 2; k <= 5; ++k) {
      const std::string id = Trim(Line(f, 2 * k + 1).substr(0, 7));
      if (std::find(EnRouteFixes().begin(), EnRouteFixes().end(), id) != EnRouteFixes().end()) rows.push_back(k);
    }
    if (!rows.empty()) {
      const int32_t k = rows[(p >> 8) % rows.size()];
      const std::string id = Trim(Line(f, 2 * k + 1).substr(0, 7));
      text += ", CLR " + id + " on SEC F-PLN";
      // (SEC F-PLN from its top, SEC INDEX's 2L, slewed to it: its
      // predictions may have come meanwhile and put it further down; from
      // the second row, as chosen: the FROM may be the same fix, left in a
      // hold there)
      const int32_t had = Occurrences(Idents(sec, 0), id);
      const int32_t aheadHad = Occurrences(Idents(sec, 1), id);
      const bool cleared = ClrAt(f, [&f, &id] { return ScrollTo(f, id + " ", "<SEC F-PLN><2L>", true); });
      // (the secondary plan, sequenced with the active one, may have passed
      // the fix meanwhile: then its FROM, which has no CLR; left, as a pilot
      // would, and the plan activated as it is)
      if (!cleared && Occurrences(Idents(sec, 0), id) == had && sec.lNbL > 0 && Trim(sec.L[0]->szIdent) == id &&
          Occurrences(Idents(sec, 1), id) < aheadHad) {
        text += " (" + id + " passed meanwhile)";
      } else {
        if (!cleared && Occurrences(Idents(sec, 0), id) == had) {
          Unseen(f, text + ": not done");
          return text;
        }
        if (!f.Pad().empty()) return Refused(f, text);
        if (Occurrences(Idents(sec, 0), id) >= had) {
          Unseen(f, text + ": still in the secondary plan (" + Idents(sec, 0) + ")");
          return text;
        }
        // the discontinuity the CLR left cleared too, as a pilot flies on
        const auto disco = [&f] { return ScrollTo(f, "---F-PLN DISCONTINUITY", "<SEC F-PLN><2L>"); };
        if (disco() > 0) {
          text += ", CLR of the discontinuity";
          if (!ClrAt(f, disco)) return text;
          if (!f.Pad().empty()) return Refused(f, text);
        }
      }
    }
  }
  // SEC INDEX again
  if (!f.Keys("<SEC F-PLN>")) return text;
  const std::string act = f.RowKey("ACTIVATE SEC", false, 'L');
  if (act.empty()) return text + ", ACTIVATE SEC not offered (lateral mode " + std::to_string(f.St().cLatMode) + ")";
  const std::string want = Idents(sec, 1);
  text += ", ACTIVATE SEC";
  if (!f.Keys(act)) return text;
  if (!f.Pad().empty()) return Refused(f, text);
  // (the active plan may have sequenced its FROM meanwhile)
  const std::string got = Idents(f.Pl(), 1);
  if (got.empty() || want.find(got) == std::string::npos)
    Unseen(f, text + ": the active plan is \"" + got + "\", the secondary was \"" + want + "\"");
  return text;
}

// PERF: in the climb, a preselected cruise speed (260-300 kt) on PERF CRZ's
// 4L; else on PERF APPR (NEXT PHASE up to it): the QNH (1003-1023), the
// temperature (-10..30), the wind, VAPP (the one shown + 0-8 kt) or the
// landing configuration (CONF3 on 4R, FULL on 5R). The line then shows
// the entry (the configuration chosen loses its star), or a message says
// why not.
std::string PerfEntry(Flight& f, uint32_t p) {
  f.ClearPad();
  if (!f.Keys("<PERF>")) return "PERF";
  const bool presel = p % 6 == 0 && f.Phase() == PHASE_CLIMB;
  const char* page = presel ? "CRZ" : "APPR";
  for (int32_t n = 0; n < 5 && Line(f, 1).find(page) == std::string::npos; ++n)
    if (f.RowKey("PHASE>", false, 'R') != "<6R>" || !f.Keys("<6R>")) break;
  std::string text = std::string("PERF ") + page;
  if (Line(f, 1).find(page) == std::string::npos) {
    Unseen(f, text + ": not reached by NEXT PHASE");
    return text;
  }
  std::string entry, key, shown;
  int32_t row = 0;
  const uint32_t v = p >> 8;
  switch (presel ? 0 : 1 + p % 6 % 5) {
    case 0:
      row = 4, entry = shown = Num(260.0 + 10.0 * (v % 5)), text += " PRESEL " + entry;
      break;
    case 1:
      row = 1, entry = shown = Num(1003.0 + v % 21), text += " QNH " + entry;
      break;
    case 2:
      row = 2, entry = shown = Num(-10.0 + v % 41), text += " TEMP " + entry;
      break;
    case 3:
      row = 3, entry = Num(10.0 * (v % 36), "%03.0f") + "/" + Num(v % 26), text += " WIND " + entry;
      shown = "/" + Num(v % 26, "%03.0f");
      break;
    case 4: {
      const int32_t now = std::atoi(Line(f, 11).substr(0, 3).c_str());
      if (now <= 0) {
        Unseen(f, text + ": no VAPP shown");
        return text;
      }
      row = 5, entry = shown = std::to_string(now + static_cast<int32_t>(v % 9)), text += " VAPP " + entry;
      break;
    }
    default: {
      const bool full = v & 1;
      text += full ? " FULL" : " CONF3";
      const std::string k = full ? "<5R>" : "<4R>";
      f.ClearPad();
      if (!f.Keys(k)) return text;
      if (!f.Pad().empty()) return Refused(f, text);
      const std::string line = Trim(Line(f, full ? 11 : 9));
      const std::string name = full ? "FULL" : "CONF3";
      if (line.size() < name.size() || line.compare(line.size() - name.size(), name.size(), name) != 0)
        Unseen(f, text + ": not shown chosen (\"" + line + "\")");
      return text;
    }
  }
  key = "<" + std::to_string(row) + "L>";
  const std::string msg = Entered(f, entry, key);
  // shown; or a message says why not
  if (Line(f, 2 * row + 1).substr(0, 12).find(shown) != std::string::npos) return text;
  if (!msg.empty()) return Refused(f, text);
  Unseen(f, text + ": not shown on " + key);
  return text;
}

// The cruise level changed on PROG (1L): FL080-FL240 by tens. PROG then
// shows it (dashes from the descent on); or the FCU altitude when the level
// entered is below it in the climb ("NEW CRZ ALT-" with that altitude); or a
// message says why not.
std::string CrzFl(Flight& f, uint32_t p) {
  f.ClearPad();
  if (!f.Keys("<PROG>")) return "CRZ FL";
  int32_t fl = 80 + 10 * static_cast<int32_t>((p >> 4) % 17);
  const std::string entry = Num(fl, "%03.0f");
  std::string text = "CRZ FL " + entry + " on PROG (was " + std::to_string(f.Pl().lCrzFl) + ")";
  const std::string msg = Entered(f, entry, "<1L>");
  constexpr const char* kNewCrzAlt = "NEW CRZ ALT-";
  if (msg.rfind(kNewCrzAlt, 0) == 0) {
    fl = std::atoi(msg.c_str() + std::strlen(kNewCrzAlt)) / 100;
    text += " (" + msg + ")";
    f.ClearPad();
  } else if (!msg.empty()) {
    return Refused(f, text);
  }
  // From the descent on (the routine's descent may have begun with the keys)
  // PROG dashes its CRZ line: the level is the plan's alone. The phase is
  // the one the page's title shows (the page follows STEERER's a moment
  // later: the level entered in the descent gives the cruise back, and the
  // descent comes again at once).
  const std::string title = " " + Line(f, 1) + " ";
  const bool dashed = title.find(" DES ") != std::string::npos || title.find(" APP ") != std::string::npos ||
                      title.find(" GA ") != std::string::npos;
  const std::string shown = dashed ? "FL---" : Num(fl, "%03.0f");
  if (Line(f, 3).substr(0, 6).find(shown) == std::string::npos || f.Pl().lCrzFl != fl)
    Unseen(f, text + ": PROG shows \"" + Line(f, 3).substr(0, 6) + "\", the plan " + std::to_string(f.Pl().lCrzFl));
  return text;
}

// NEW DEST from LAT REV at an en-route waypoint ahead: XADU (the nearer one
// of the two, through DUPLICATE NAMES) or back to XADS, INSERT, then its
// arrival (Arrival). The plan's destination is then the one entered, or a
// message says why not.
std::string NewDest(Flight& f, uint32_t p) {
  f.ClearPad();
  std::string ident;
  const int32_t k = FplnRow(f, p >> 4, ident, EnRouteFixes());
  if (k == 0) return "NEW DEST: no en-route waypoint on F-PLN";
  const std::string dest = (p & 1) != 0 ? "XADU" : "XADS";
  std::string text = "NEW DEST " + dest + " at " + ident;
  if (!LatRevAt(f, ident)) {
    if (f.Ahead(ident.c_str()) < 1) return text + ": " + ident + " passed meanwhile";
    if (!f.Pad().empty()) return Refused(f, text);
    Unseen(f, text + ": no LAT REV at " + ident);
    return text;
  }
  const std::string key = f.RowKey("NEW DEST", true, 'R');
  if (key.empty()) {
    Unseen(f, text + ": not offered on LAT REV");
    return text;
  }
  if (!f.Type(dest) || !f.Keys(key)) return text;
  if (Line(f, 1).find("DUPLICATE NAMES") != std::string::npos) {
    const std::string row = f.RowKey("45N", false, 'L');  // XADU at N45 30, south of XADS: the nearer
    if (row.empty()) {
      Unseen(f, text + ": DUPLICATE NAMES without the XADU at 45N");
      return text;
    }
    if (!f.Keys(row)) return text;
  }
  if (!f.Pad().empty()) return Refused(f, text);
  const std::string ins = f.RowKey("INSERT", false, 'R');
  if (ins.empty()) {
    Unseen(f, text + ": no INSERT");
    return text;
  }
  if (!f.Keys(ins)) return text;
  if (!f.Pad().empty()) text += " (" + f.Pad() + ")";
  f.ClearPad();
  if (Destination(f) != dest) {
    Unseen(f, text + ": the plan's destination is \"" + Destination(f) + "\"");
    return text;
  }
  text += ", " + Arrival(f, dest);
  return text;
}
// The destination runway's localizer from the aircraft: NM along its
// course from the threshold (negative short of it), NM right of its line,
// its course (true); false with no destination runway.
bool BeamAt(Flight& f, Beam& b) {
  double lat = 0, lng = 0, crs = 0;
  if (!closedloop::Pilot::DestRunway(f.Rig(), lat, lng, crs)) return false;
  const closedloop::OffsetNm at = closedloop::NmFrom(f.Av().dLatitude, f.Av().dLongitude, lat, lng);
  b = {at.Along(crs), at.Right(crs), crs};
  return true;
}
// Near the approach: an ILS tuned, within kNearLocNm of the threshold and
// at least kNearLocShortNm short of it (inside the localizer's coverage or
// beside it).
constexpr double kNearLocNm = 30.0, kNearLocShortNm = 5.0;
bool NearLocalizer(Flight& f) {
  Beam b;
  return f.Airborne() && f.Rig().RadioNav().lIlsTuned != 0 && BeamAt(f, b) && b.along < -kNearLocShortNm &&
         std::hypot(b.along, b.right) < kNearLocNm;
}
// The push-button `pb` pressed on once the turn to the selection `sel` is
// about done (the track within kWildTurnedDeg of it, or kWildPressS gone),
// looked at every second: pressed on the beam before the turn, the
// localizer would be taken at once and the wild heading never flown.
constexpr double kWildTurnedDeg = 10.0;
constexpr int32_t kWildPressS = 90;
// With `lateNm`, pressed only once that near the localizer's line too (a
// trainee pressing late), within kWildLateS.
constexpr int32_t kWildLateS = 600;
void PressWhenTurned(Flight& f, int32_t pb, double sel, int32_t leftS, int32_t turnNo, double lateNm = 0.0) {
  f.LaterS(1, [pb, sel, leftS, turnNo, lateNm](Flight& fl) {
    // (a later wild heading presses its own)
    if (!fl.Airborne() || turnNo != fl.wildTurns) return;
    const double turn = std::fabs(std::remainder(fl.Av().dTrack - sel, 360.0));
    Beam b;
    const bool far = lateNm > 0.0 && BeamAt(fl, b) && std::fabs(b.right) > lateNm;
    if ((turn > kWildTurnedDeg || far) && leftS > 1) return PressWhenTurned(fl, pb, sel, leftS - 1, turnNo, lateNm);
    fl.Fcu().lPbState[pb] = 1;
  });
}
// The heading (or track) knob turned `offDeg` off the localizer's course,
// toward its line (`closing`) or away from it, and pulled; LOC (or APPR)
// pressed on once the turn is about done.
std::string WildHeading(Flight& f, double offDeg, bool closing, bool locPb, double lateNm = 0.0) {
  Beam b;
  if (!BeamAt(f, b)) return "no destination runway";
  // (right of the line it is closed on by a track left of the course)
  const double side = b.right >= 0.0 ? 1.0 : -1.0, sign = closing ? -side : side;
  SFcu& c = f.Fcu();
  const bool trk = c.lHdgTrkSel != 0;
  double& v = trk ? c.dSelTrk : c.dSelHdg;
  v = std::fmod(std::fmod(std::round(b.course + sign * offDeg), 360.0) + 360.0, 360.0);
  const double from = trk ? f.Av().dTrack : f.Av().dHeading;
  c.lTurnWord = std::remainder(v - from, 360.0) < 0.0 ? kTurnLeft : kTurnRight;
  c.lLastEvent = FCU_EVT_HDG_PULL;
  f.TakeApproachButtons();
  // A localizer still armed from before is pressed off for the turn and on
  // again once turned: left armed, it was captured the moment the turn
  // passed the course's reciprocal, and the wild heading was never flown.
  if (f.St().cLatArmed == steerer_traits::kLatArmedLoc)
    c.lPbState[FCU_PB_LOC] = c.lPbState[FCU_PB_APPR] = 0;
  PressWhenTurned(f, locPb ? FCU_PB_LOC : FCU_PB_APPR, v, lateNm > 0.0 ? kWildLateS : kWildPressS, ++f.wildTurns,
                  lateNm);
  char text[240];
  std::snprintf(text, sizeof text,
                "%s %03.0f pulled, %.0f degrees off the localizer's course %03.0f %s its line %.1f NM %s of it, "
                "%.1f NM out; %s on%s",
                trk ? "TRK" : "HDG", v, offDeg, b.course, closing ? "closing on" : "away from", std::fabs(b.right),
                b.right >= 0.0 ? "right" : "left", -b.along, locPb ? "LOC" : "APPR",
                lateNm > 0.0 ? (" within " + Num(lateNm) + " NM of its line").c_str() : "");
  return text;
}
// The heading flown wild of the destination's localizer with LOC or APPR
// armed, as a trainee flies a downwind, away from the runway or across the
// beam head-on: by p % 4, 95-180 degrees off its course closing on its
// line (0 and 3); away from it for 30-120 s, then 100-175 degrees off
// closing on it (1); away from it only (2). Done once near the approach (NearLocalizer): the
// trainee's intent from its moment on, looked at every 5 s while the
// trainee has the controls.
constexpr int32_t kWildLookS = 5;
std::string WildNow(Flight& f, uint32_t p) {
  const uint32_t variant = (p & 3u) % 3u;
  const bool locPb = ((p >> 2) & 1) != 0;
  const double off = 95.0 + static_cast<double>(((p >> 3) & 127u) % 86u),
               back = 100.0 + static_cast<double>(((p >> 10) & 127u) % 76u);
  const int32_t awayS = 30 + static_cast<int32_t>(((p >> 17) & 127u) % 91u);
  if (variant == 0) return WildHeading(f, off, true, locPb);
  const std::string text = WildHeading(f, off, false, locPb);
  if (variant == 2) return text;
  f.LaterS(awayS, [back, locPb](Flight& fl) {
    if (fl.Airborne()) fl.Say("hdg_off_loc, back: " + WildHeading(fl, back, true, locPb));
  });
  return text + "; " + std::to_string(awayS) + " s later back " + Num(back) + " degrees off";
}
void WildWhenNear(Flight& f, uint32_t p) {
  f.LaterS(kWildLookS, [p](Flight& fl) {
    if (!NearLocalizer(fl)) return WildWhenNear(fl, p);
    fl.wildWaiting = false;
    fl.Say("hdg_off_loc: " + WildNow(fl, p));
  });
}
// As hdg_off_loc's closing variant, now, LOC or APPR pressed only once
// within kWildLateNm of the localizer's line (the chosen situations' own
// row, never drawn): met close in on a track far off its course, the turn
// onto the course would meet the beam flying away from the runway, and the
// capture stays armed across the beam.
constexpr double kWildLateNm = 1.0;
std::string HdgOffLocLate(Flight& f, uint32_t p) {
  const double off = 95.0 + static_cast<double>(((p >> 3) & 127u) % 86u);
  return WildHeading(f, off, true, ((p >> 2) & 1) != 0, kWildLateNm);
}
std::string HdgOffLoc(Flight& f, uint32_t p) {
  if (NearLocalizer(f)) return WildNow(f, p);
  if (f.wildWaiting) return "already waiting for the localizer";
  f.wildWaiting = true;
  WildWhenNear(f, p);
  return "once near the destination's localizer";
}
}  // namespace act

const std::vector<ActionKind>& Table() {
  using namespace act;
  static const std::vector<ActionKind> kTable = {
      {"spd_pull", "airborne", "SPD knob pulled",
       Airborne, SpdPull},
      {"spd_push", "airborne", "SPD knob pushed",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_SPD_PUSH, "SPD PUSH"); }},
      {"spd_turn", "airborne", "SPD knob turned 1-40 clicks either way (Mach in Mach)", Airborne, SpdTurn},
      {"hdg_pull", "airborne", "HDG knob pulled",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_HDG_PULL, "HDG PULL"); }},
      {"hdg_push", "airborne", "HDG knob pushed",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_HDG_PUSH, "HDG PUSH"); }},
      {"hdg_turn", "airborne", "HDG knob turned 1-90 degrees either way", Airborne, HdgTurn},
      {"alt_pull", "airborne", "ALT knob pulled (open climb or descent)",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_ALT_PULL, "ALT PULL"); }},
      {"alt_push", "airborne", "ALT knob pushed (managed)",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_ALT_PUSH, "ALT PUSH"); }},
      {"alt_turn", "airborne", "ALT knob turned by 100 or 1000 ft steps, kept within 2000-25000 ft", Airborne,
       AltTurn},
      {"vs_pull", "airborne", "V/S knob pulled",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_VS_PULL, "V/S PULL"); }},
      {"vs_push", "airborne", "V/S knob pushed (level off)",
       Airborne, [](Flight& f, uint32_t) { return Event(f, FCU_EVT_VS_PUSH, "V/S PUSH"); }},
      {"vs_turn", "airborne", "V/S knob turned 1-30 clicks of 100 ft/min (FPA in TRK)", Airborne, VsTurn},
      {"exped", "A320, airborne", "EXPED pressed (on, or off)",
       [](Flight& f) { return kA320 && f.Airborne(); },
       [](Flight& f, uint32_t) {
         int32_t& s = f.Fcu().lPbState[FCU_PB_EXPEDITE];
         s = s == 1 ? 0 : 1;
         return std::string(s ? "EXPED on" : "EXPED off");
       }},
      {"loc", "airborne", "LOC pressed (armed, or disarmed)", Airborne,
       [](Flight& f, uint32_t) {
         int32_t& s = f.Fcu().lPbState[FCU_PB_LOC];
         s = s == 1 ? 0 : 1;
         return std::string(s ? "LOC on" : "LOC off");
       }},
      {"appr", "airborne", "APPR pressed (armed, or disarmed)", Airborne,
       [](Flight& f, uint32_t) {
         int32_t& s = f.Fcu().lPbState[FCU_PB_APPR];
         s = s == 1 ? 0 : 1;
         return std::string(s ? "APPR on" : "APPR off");
       }},
      {"button", "airborne", "AP1, AP2, FD1, FD2 or A/THR pressed; put back 10-60 s later", Airborne, Button},
      {"levers", "airborne, or landed", "both levers to a detent (IDLE..TOGA; REV or IDLE landed); CLB again 10-60 s "
       "later (TOGA in the approach phase: a go-around)", [](Flight& f) { return f.Airborne() || f.Landed(); },
       Levers},
      {"flaps", "airborne",
       "the flaps lever to any notch at any speed (below 1000 ft above the ground only out); back 10-60 s later",
       Airborne, Flaps},
      {"gear", "airborne", "the gear lever moved at any speed; back 10-60 s later", Airborne, Gear},
      {"speedbrake", "airborne", "the speedbrake out to 1-4; in again 10-60 s later", Airborne, Speedbrake},
      {"dir_to", "climb to descent", "DIR TO a waypoint ahead, or to XTM01 or XVV through DUPLICATE NAMES",
       EnRoute, DirTo},
      {"hold", "climb to descent, a fix ahead, no hold in the plan",
       "HOLD at a fix ahead from LAT REV: the page's own hold, or the trainee's kept or reverted, INSERT; left "
       "after 1-2 laps by IMM EXIT, by IMM EXIT and RESUME HOLD, or by CLR", HoldAllowed, Hold},
      {"imm_exit", "a hold active", "IMM EXIT on F-PLN", HoldActive,
       [](Flight& f, uint32_t) { return f.ImmExit(); }},
      {"appr_from_hold", "a hold active", "IMM EXIT on F-PLN, ACTIVATE APPR PHASE and CONFIRM on PERF", HoldActive,
       [](Flight& f, uint32_t) { return f.ImmExit() + ", " + f.ActivateApprPhase(); }},
      {"activate_appr", "climb to descent", "ACTIVATE APPR PHASE and CONFIRM on PERF", EnRoute,
       [](Flight& f, uint32_t) { return f.ActivateApprPhase(); }},
      {"enable_altn", "climb to descent, an alternate in the plan",
       "ENABLE ALTN from LAT REV, INSERT, DIR TO XADU through DUPLICATE NAMES",
       [](Flight& f) { return EnRoute(f) && f.Pl().szAltn[0] != '\0'; }, EnableAltn},
      {"go_around", "approach phase, below 2500 ft", "both levers to TOGA, the flaps a notch up",
       [](Flight& f) { return f.Airborne() && f.Phase() == PHASE_APPROACH && f.Av().dRadioAlt < 2500.0; },
       GoAround},
      {"save_restore", "airborne", "the flight saved and restored into fresh modules", Airborne,
       [](Flight& f, uint32_t) { return f.SaveRestore(); }},
      // (rows from here on are drawn by the seeds kept after the table grew)
      {"alt_far", "airborne", "ALT set below 2000 ft or above 25000 ft (100-49000), then pulled, pushed or left",
       Airborne, AltFar},
      {"hdg_trk", "airborne", "the HDG-V/S / TRK-FPA switch", Airborne, HdgTrk},
      {"spd_mach", "airborne", "the SPD/MACH button", Airborne, SpdMach},
      {"one_lever", "airborne", "one lever alone to a detent; back 10-60 s later", Airborne, OneLever},
      {"athr_disc", "airborne", "the A/THR disconnect button on a lever", Airborne, AthrDisconnect},
      {"engine_master", "airborne", "one engine's master off; on again 10-60 s later", Airborne, EngineMaster},
      {"dir_to_mcdu2", "climb to descent", "DIR TO as dir_to, on MCDU 2's keys", EnRoute,
       [](Flight& f, uint32_t p) {
         f.UseMcdu(1);
         const std::string text = DirTo(f, p) + " on MCDU 2";
         f.UseMcdu(kMcdu1);
         return text;
       }},
      {"level_off", "A330/A340, airborne", "LEVEL OFF pressed (on, or off)",
       [](Flight& f) { return !kA320 && f.Airborne(); }, LevelOff},
      // (rows from here on are drawn by the seeds kept after CLR was added)
      {"clr_waypoint", "climb to descent", "CLR and a waypoint's left key on F-PLN (INSERT when asked)", EnRoute,
       ClrWaypoint},
      // (rows from here on are drawn by the seeds kept after the FMGS pages were added)
      {"rad_nav", "airborne", "RAD NAV: a VOR or ADF by ident or frequency, a VOR course, the destination's ILS or its "
       "course", Airborne, RadNav},
      {"perf_entry", "climb to descent", "PERF: a speed on the phase's page, or QNH, TEMP, wind, VAPP or the "
       "landing configuration on PERF APPR", EnRoute, PerfEntry},
      {"crz_fl", "climb or cruise", "the cruise level changed on PROG (FL080-FL240)",
       [](Flight& f) { return f.Airborne() && (f.Phase() == PHASE_CLIMB || f.Phase() == PHASE_CRUISE); }, CrzFl},
      {"vert_cstr", "climb to descent, XWA01-03 ahead", "VERT REV at an en-route waypoint: a speed and an altitude "
       "constraint", EnRouteFixAhead, VertCstr},
      {"new_dest", "climb to descent, XWA01-03 ahead", "NEW DEST XADU or XADS from LAT REV at an en-route waypoint, "
       "INSERT (XADS: its arrival again)", EnRouteFixAhead, NewDest},
      {"sec_fpln", "climb to descent", "SEC F-PLN: COPY ACTIVE, CLR of an en-route waypoint or not, ACTIVATE SEC",
       EnRoute, SecFpln},
      // (drawn only when asked: kDrawnKinds)
      {"alt_behind", "airborne, climbing or descending", "the FCU altitude turned 1000-3000 ft behind the aircraft "
       "(below a climb, above a descent)", ClimbingOrDescending, AltBehind},
      {"hdg_off_loc", "airborne (done once near the destination's localizer)",
       "HDG or TRK set 95-180 degrees off the localizer's course, closing on it, away from it and back, or away, "
       "pulled; LOC or APPR on", Airborne, HdgOffLoc},
      // (never drawn: the chosen situations' own)
      {"hdg_off_loc_late", "airborne", "HDG or TRK set 95-180 degrees off the localizer's course closing on it, "
       "pulled; LOC or APPR on only within 1 NM of its line", Airborne, HdgOffLocLate},
  };
  return kTable;
}

// Delta debugging: the smallest part of `c` (kept in its order) for which
// `fails` holds, found by trying chunks and complements at a growing
// granularity, with the empty list tried first; `fails` is asked at most
// `maxTries` times (false once spent).
std::vector<int32_t> Ddmin(std::vector<int32_t> c, const std::function<bool(const std::vector<int32_t>&)>& fails,
                                  int32_t maxTries, int32_t& tries) {
  tries = 0;
  const auto ask = [&](const std::vector<int32_t>& subset) { return tries < maxTries && (++tries, fails(subset)); };
  if (ask({})) return {};
  size_t n = 2;
  while (c.size() >= 2 && tries < maxTries) {
    const size_t chunk = (c.size() + n - 1) / n;
    bool reduced = false;
    for (size_t s = 0; s < c.size() && !reduced; s += chunk) {
      const std::vector<int32_t> part(c.begin() + static_cast<std::ptrdiff_t>(s),
                                      c.begin() + static_cast<std::ptrdiff_t>(std::min(c.size(), s + chunk)));
      if (ask(part)) {
        c = part;
        n = 2;
        reduced = true;
      }
    }
    for (size_t s = 0; s < c.size() && !reduced && n > 2; s += chunk) {
      std::vector<int32_t> rest(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(s));
      rest.insert(rest.end(), c.begin() + static_cast<std::ptrdiff_t>(std::min(c.size(), s + chunk)), c.end());
      if (ask(rest)) {
        c = rest;
        n = std::max<size_t>(n - 1, 2);
        reduced = true;
      }
    }
    if (!reduced) {
      if (n >= c.size()) break;
      n = std::min(c.size(), 2 * n);
    }
  }
  // a single action left: it fails alone (the empty list was tried first)
  return c;
}

// A failing seed shrunk: the fewest of the actions it reached that still
// fail with the same signature (each replay flies the seed with the kept
// actions only), in at most `maxFlights` replays; `last` the smallest
// failing replay's outcome. The actions dropped as not allowed are kept as
// candidates too: each held back the ones after it while it waited.
std::vector<int32_t> Shrink(Flight& f, const Outcome& first, int32_t maxFlights, Outcome& last,
                                   int32_t& flown, const std::vector<bool>& only) {
  const size_t drawn = f.Plan().size();
  last = first;
  const auto fails = [&](const std::vector<int32_t>& subset) {
    std::vector<bool> keep(drawn + 1, false);  // never empty: an empty list keeps all
    for (int32_t i : subset) keep[static_cast<size_t>(i)] = true;
    Outcome o = f.Fly(keep);
    if (o.signature != first.signature) return false;
    last = o;
    return true;
  };
  // (a replay's kept actions alone: those it flew)
  std::vector<int32_t> reached;
  for (int32_t i = 0; i < first.reached; ++i)
    if (only.empty() || (static_cast<size_t>(i) < only.size() && only[static_cast<size_t>(i)])) reached.push_back(i);
  return Ddmin(reached, fails, maxFlights, flown);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "  " + l + "\n";
  return s;
}

int32_t EnvInt(const char* name, int32_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A seed flown (with the drawn actions `keep` marks, all when empty: a
// kept replay); on a failure its actions printed, then shrunk (at most
// PXT_TRAINEE_SHRINK flights, `shrinkFlights` by default; 0 none) and the
// kept actions printed with the replay that shows them. "" when the flight
// passed.
std::string FlySeed(uint32_t seed, const Options& o, int32_t shrinkFlights, const std::vector<bool>& keep) {
  Flight f(seed, o);
  Outcome first = f.Fly(keep);
  if (std::getenv("PXT_FLIGHT_LOG")) std::fprintf(stderr, "seed %u:\n%s%s", seed, Join(first.doneText).c_str(),
                                                  f.Log().c_str());
  // PXT_TRAINEE_LANDINGS: a line a seed, landed or not, for a sweep's count
  if (std::getenv("PXT_TRAINEE_LANDINGS")) {
    const std::string& log = f.Log();
    const size_t why = log.find("not landed: ");
    std::fprintf(stderr, "landing %s seed %u: %s after %.1f min, %d go-around(s), %d approach(es) again%s\n",
                 kEdition, seed, first.landed ? "landed" : "not landed", first.cycles / 600.0, f.GoArounds(),
                 f.SecondApproaches(),
                 why == std::string::npos ? "" : (" (" + log.substr(why, log.find('\n', why) - why) + ")").c_str());
  }
  if (first.failure.empty()) return "";
  std::string report = "random trainee, " + std::string(kEdition) + " seed " + std::to_string(seed) + ": " +
                       first.failure + "\nits actions (" + std::to_string(first.done.size()) + " done of " +
                       std::to_string(f.Plan().size()) + " drawn):\n" + Join(first.doneText);
  const int32_t budget = EnvInt("PXT_TRAINEE_SHRINK", shrinkFlights);
  if (budget <= 0) return report;
  Outcome last;
  int32_t flown = 0;
  const std::vector<int32_t> kept = Shrink(f, first, budget, last, flown, keep);
  std::string idx;
  for (int32_t i : kept) idx += (idx.empty() ? "" : ",") + std::to_string(i);
  report += "shrunk in " + std::to_string(flown) + " replays to " + std::to_string(kept.size()) +
            " action(s) (replay: PXT_TRAINEE_SEED=" + std::to_string(seed) + " PXT_TRAINEE_KINDS=" +
            std::to_string(o.kinds) + " PXT_TRAINEE_KEEP=" + (idx.empty() ? "none" : idx) + "): " +
            last.failure.substr(0, last.failure.find('\n')) + "\n" +
            Join(last.doneText);
  return report;
}

// A seed replayed with the kept indices ("none": the routine alone).
std::string Replay(uint32_t seed, const Options& o, const std::string& keepList) {
  Flight f(seed, o);
  std::vector<bool> keep(keepList.empty() ? 0 : f.Plan().size() + 1, false);
  size_t pos = 0;
  while (keepList != "none" && pos < keepList.size()) {
    const size_t comma = keepList.find(',', pos);
    const int32_t i = std::atoi(keepList.substr(pos, comma - pos).c_str());
    if (i >= 0 && static_cast<size_t>(i) < f.Plan().size()) keep[static_cast<size_t>(i)] = true;
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  const Outcome r = f.Fly(keep);
  std::fprintf(stderr, "seed %u replayed with %s:\n%s%s", seed, keepList.c_str(), Join(r.doneText).c_str(),
               f.Log().c_str());
  return r.failure;
}

}  // namespace trainee

