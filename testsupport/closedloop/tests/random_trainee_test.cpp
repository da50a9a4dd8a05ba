// The random trainee in make test: a few seeds a edition, each a short
// flight (random_trainee.h) that flies inside the envelope.
#include "random_trainee.h"

namespace {
// The seeds below were drawn from the action table's first rows: they stay
// the flights they were.
trainee::Options FirstRows(trainee::Options o) {
  o.kinds = trainee::kFirstKinds;
  return o;
}
class RandomTrainee : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTrainee, FliesInsideTheEnvelope) {
  const std::string failed = trainee::FlySeed(GetParam(), FirstRows(trainee::Short()), 12);
  EXPECT_EQ(failed, "");
}
// The shrinking's delta debugging: the fewest actions that still fail,
// whichever they are, and the routine alone when it fails by itself.
TEST(RandomTraineeShrink, KeepsTheFewestActionsThatStillFail) {
  const std::vector<int32_t> done = {0, 2, 3, 5, 8, 9, 11, 12, 14, 15, 17};
  const struct {
    std::vector<int32_t> needed;  // the flight fails when all these are kept
  } cases[] = {{{8}}, {{3, 14}}, {{0, 17}}, {{2, 9, 12}}, {{}}};
  for (const auto& c : cases) {
    const auto fails = [&c](const std::vector<int32_t>& kept) {
      for (int32_t i : c.needed)
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) return false;
      return true;
    };
    int32_t tries = 0;
    EXPECT_EQ(trainee::Ddmin(done, fails, 100, tries), c.needed) << c.needed.size();
    EXPECT_LE(tries, static_cast<int32_t>(done.size() * done.size())) << "tries";
  }
  // the replays spent: what the last failing try kept
  int32_t tries = 0;
  const auto alwaysTwo = [](const std::vector<int32_t>& kept) { return kept.size() >= 2; };
  EXPECT_EQ(trainee::Ddmin(done, alwaysTwo, 3, tries).size(), 3u);
  EXPECT_EQ(tries, 3);
}

// Seeds that fly inside the envelope in both editions: 1 (speedbrake, HDG
// pulled, pushed and turned, the gear down in the climb, ALT pulled and
// turned), 11 (levers to IDLE, ACTIVATE APPR PHASE in the climb, flaps 2,
// the levers back, HDG turned and pushed), 12 (LOC, ALT pushed and pulled,
// levers to IDLE, V/S pushed, a save and restore), 27 (ENABLE ALTN and a
// DIR TO the nearer XADU below 2000 ft in the climb: the destination 30 NM
// away, the descent is started only once above the approach altitude). On
// the A320 also 9, 20 and 24 (EXPED pushed early in the climb, 60 kt under
// its speed target: the expedited climb flattens to level flight, never on
// down).
const std::vector<uint32_t> kSeeds = trainee::kA320 ? std::vector<uint32_t>{1u, 11u, 12u, 27u, 9u, 20u, 24u}
                                                    : std::vector<uint32_t>{1u, 11u, 12u, 27u};
INSTANTIATE_TEST_SUITE_P(Ci, RandomTrainee, ::testing::ValuesIn(kSeeds),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

// Seeds drawn from the action table up to LEVEL OFF: 121 in
// both editions (FD1 off, SPD pulled, TRK-FPA, DIR TO XTM02, ALT pushed; on
// the A330/A340 on to LEVEL OFF, the ALT knob turned down and pulled: OP
// CLB and CLB fly the pulled speed by the pitch, which a climb law's speed
// term turned the wrong way lets run away).
class RandomTraineeWholeTable : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTraineeWholeTable, FliesInsideTheEnvelope) {
  trainee::Options o = trainee::Short();
  o.kinds = trainee::kSecondKinds;
  const std::string failed = trainee::FlySeed(GetParam(), o, 12);
  EXPECT_EQ(failed, "");
}
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeWholeTable, ::testing::Values(121u),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

// Seeds drawn from the action table up to SEC F-PLN, flying the FMGS pages'
// actions in both editions: 63013 (VERT REV constraints at XWA01, SEC F-PLN
// activated as copied and after a CLR on it, VAPP on PERF APPR), 63030 (CRZ
// FL 080 below the FCU altitude in the climb: NEW CRZ ALT-12000; NEW DEST
// XADU with its runway 09; the wind on PERF APPR), 63086 (NEW DEST XADS
// with ILS36 and XSTR1, the discontinuities cleared; SEC F-PLN activated).
class RandomTraineeFmgsPages : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTraineeFmgsPages, FliesInsideTheEnvelope) {
  trainee::Options o = trainee::Short();
  o.kinds = trainee::kFourthKinds;
  const std::string failed = trainee::FlySeed(GetParam(), o, 12);
  EXPECT_EQ(failed, "");
}
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeFmgsPages, ::testing::Values(63013u, 63030u, 63086u),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });

// Seeds flown with some of their actions only (the indices kept, as a
// shrunk replay keeps them). On the A320, SPD pulled alone early in the
// climb (short seed 18's action 1, whole seed 1006's action 0): the speed
// selected 60 kt above the aircraft's, CLB gives its path to the speed down
// to level flight and climbs on, never descends. In both editions whole
// seed 1002's ENABLE ALTN and DIR TO XADU low in the climb (action 3), and
// whole seeds 1015 and 1018 with all their actions (none listed): a speed
// selected above the next flaps' limit, the pilot holds the present flaps.
// In both editions whole seed 1006's SPD PULL then ACTIVATE APPR PHASE in
// the climb (actions 0, 1): the speed selected 70 kt above the new managed
// one, CLB held it short of VMAX (it ran on past VMAX); and its save and
// restore alone (action 2): the A320 landed 530 m short of the runway, the
// restored plan without its destination's elevation. Whole seeds with all
// their actions where the trainee put the speed outside its limits or the
// aircraft beyond its thrust: 1013 (levers to IDLE, the A/THR off, manual
// climb thrust to 268 kt with the flaps full, then the A/THR on: the climb
// held that speed), 1038 (the same in a CLB), and on the A320 1011 (V/S
// +1700 with the flaps full on to FL720: the autothrust had unbounded
// thrust), 1083 (EXPED in a go-around: EXP CLB held its path while fast);
// 1009 (actions 1, 4, 5: the flaps full at 250 kt, the speed given its time
// to come down), the A320's 1022 (actions 8, 12, 15: EXPED at 192 kt with
// the flaps 3) and 1042 (actions 0, 2: the flaps taken in at 152 kt after a
// restore, the climb giving all its path for speed below VLS). On the
// A330/A340 2034 (actions 1, 4: the speed selected 108 kt under the managed
// one in OP CLB, the law's path too steep for the thrust below VLS) and
// 2063 (the ALT knob turned down during the capture of the cruise level:
// V/S 0 a few feet under it, the phase back to the climb). In both
// editions 3065 (the flaps taken in at 148 kt, then a save and restore:
// the restored flight's monitor gives the speed it finds its time too),
// and 3090 (AP2 pushed with AP1 engaged in the approach phase: AP1 kept,
// AP2's lamp out without a word; now it says why). In both editions 3047
// (actions 2, 7, 8, 9: V/S 0 low in the climb, then V/S -400 away from the
// FCU altitude: the trainee's eye on the ground now sees a slow sink) and
// 3057 with all its actions (a go-around with the FCU altitude below, then
// a new destination: the go-around pitch kept into the climb ran the
// speed under VLS, then climbed on past the ceiling). On the A320 3032
// (actions 0, 4, 5, 6: the routine's descent pulled at the approach
// altitude itself flew away from it), 3036 (actions 0, 1, 2, 6, 7, 8: the
// ALT knob pulled at the FCU altitude from a V/S of 0 dived through it to
// the ground), 3052 (actions 0, 1: EXPED levelled off slow, then the flaps
// full at 183 kt: the climb ramped up from level and ran past VMAX), 3006
// (actions 0, 1, 4 to 9, 18, 19: V/S +400 away from the FCU altitude up to
// the ceiling: the protection's descent too shallow), 3072 (a managed
// descent slow at idle on a level segment with the flaps full) and 3097 (a
// managed descent with a selected speed dived on past VMAX), these two
// with all their actions, and 1012 with all its actions (the ALT knob
// turned during a capture near the alternate: the V/S it reverted to flew
// the -2000 left in its window down to the ground; then the routine's
// descent on a heading pushed for a managed descent that needs NAV), 5027
// and 5082 with all theirs (V/S -2100 and -100 turned away from the FCU
// altitude near an alternate with no approach: the trainee's eye on the
// ground looked away within 8 NM of a destination), and 3062 with all its
// actions (OP DES at idle with the flaps full, the gear down and the
// speedbrakes out: 7 degrees, the law's steepest, held no speed). In both
// editions 20068 (actions 7, 8, 9: a save and restore with AP1 engaged,
// then AP1 pressed off: the rig remembered the lamp as out from before the
// restore and took the press for an autopilot asked and refused). On the
// A320 whole seed 73017, drawn from the whole table (actions 0, 1, 11:
// ACTIVATE APPR PHASE and a go-around in the climb, SPD/MACH to Mach with
// the speed managed): the routine's 250 kt far out in the approach phase
// went in beside the Mach window, and the A/THR aimed at the Mach never
// selected there, 0 kt. And whole seed 73071 with all its actions (from
// the whole table): SEC F-PLN activated, then NEW DEST at XWA01 from F-PLN
// read before the predictions put (LIM) and (T/C) above it: the key met a
// pseudo waypoint's row (NOT ALLOWED), now found again. On the A330/A340
// whole seed 76072 with all its actions (from the whole table): the glide
// slope captured 30 NM out at 9600 ft, followed below the FCU altitude 3000
// ft; the routine, given the controls 8 NM out, pulled the ALT knob on it:
// the glide slope engaged again in that cycle and reverted to V/S at -1800
// ft/min the next, on down away from the FCU altitude. And its whole seed
// 93023 with its actions 2, 6 and 7 (NEW DEST XADU, the FCU altitude turned
// down, the A/THR off: level at 330 kt with the flaps 1 out, then the
// routine's ALT 3000 pulled): the capture held the steep path that takes
// the speed back up to the altitude itself, ALT engaged at 9800 ft/min,
// 104 ft through it.
// And whole seed 81199 with all its actions (from the whole table): OP DES to
// the trainee's FCU altitude of 1100 ft, its capture begun 1040 ft above
// the ground as the controls went back to the routine, which turned the
// FCU altitude up to 3000 ft; the eye on the ground judged the sink the
// very next cycle, before the knob's pull a few cycles later (given its
// time, the aircraft climbs away in OP CLB and lands). And whole seed
// 80541: ALT 38000 pushed in CLB 21 kt over the managed target, the path
// steepened for the speed, then a constraint captured: the capture kept the
// steep path with no speed term and bled the speed under VLS.
// Whole seed 61018, drawn from the table up to CLR of a waypoint, with all
// its actions: ENABLE ALTN and a DIR TO XADU in the climb, among others.
// The routine gives the alternate its runway 09 on ARRIVAL and flies its
// ILS to the landing there (it flew no approach to the alternate before:
// the flight ended not landed).
TEST(RandomTraineeAlternate, TheDivertedFlightLandsOnTheAlternatesRunway) {
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::kThirdKinds;
  trainee::Flight f(61018u, o);
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("ENABLE ALTN"), std::string::npos) << f.Log();
  EXPECT_NE(f.Log().find("ARRIVAL runway 09"), std::string::npos) << f.Log();
}

// On the A320 whole seed 74084, drawn from the whole table, with its
// action 11 only: ENABLE ALTN, then DIR TO XADU a few NM ahead. The
// aircraft flies over its destination while the routine works ARRIVAL
// there, which then lists no runway; the routine gives the plan a NEW DEST
// (XADS) and its runway and lands (it gave up before: no landing).
TEST(RandomTraineeAlternate, ADestinationFlownOverGetsANewDestAndLands) {
  if (!trainee::kA320) GTEST_SKIP() << "the A320's flight of the seed";
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::kFourthKinds;
  trainee::Flight f(74084u, o);
  std::vector<bool> keep(f.Plan().size() + 1, false);
  keep[11] = true;
  const trainee::Outcome out = f.Fly(keep);
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("NEW DEST XADS"), std::string::npos) << f.Log();
}

// Whole seed 83178, drawn from the whole table, with all its actions (the
// A330/A340's 8, 12 and 17 alone now land without the DIR TO below, the
// pilot's APPR for XADS 36 put off once runway 09 is chosen): ENABLE ALTN and XADU's
// runway alone on ARRIVAL, a DIR TO XVV, a lever to TOGA in the approach
// phase: the go-around leaves the runway's "CF" and threshold XADU09 ahead
// as points of the route. The routine's DIR TO the first named point
// ahead takes XADU09 from DIR TO's list of the plan and lands; typed, it
// was answered NEW WAYPOINT (the A320: FORMAT ERROR) every 30 s and the
// flight never landed.
TEST(RandomTraineeAlternate, APointTheDatabaseDoesNotHoldIsFlownToFromTheDirToList) {
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::kFourthKinds;
  trainee::Flight f(83178u, o);
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("DIR TO XADU09 (not in the database"), std::string::npos) << f.Log();
}

// Whole seed 90420, drawn from the whole table, with all its actions:
// ENABLE ALTN, then DIR TO the other XADU (48N, 170 NM north), SEC F-PLN
// with the discontinuity after it cleared (the plan then runs back to the
// departure's "1500" point), the approach phase activated far out at
// 7000 ft. The trainee's route is flown to XADU's runway 09 past the
// whole flight's 150 minutes, the log naming the diversion (it ended not
// landed at 150 minutes, 65 NM out on vectors).
TEST(RandomTraineeAlternate, ARouteTheTraineeLengthenedIsFlownOnToItsLanding) {
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::kFourthKinds;
  trainee::Flight f(90420u, o);
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("48N/005E"), std::string::npos) << f.Log();
  EXPECT_NE(f.Log().find("not landed after 150 minutes, flown on 60 more: the trainee's #12"), std::string::npos)
      << f.Log();
}

// The row of the action table named `name`.
int32_t KindOf(const std::string& name) {
  for (size_t k = 0; k < trainee::Table().size(); ++k)
    if (name == trainee::Table()[k].name) return static_cast<int32_t>(k);
  ADD_FAILURE() << "no row " << name;
  return 0;
}
// The aircraft's way to the point abeam the plan's TO waypoint `ident`
// along its track, and its distance off the track there (NM, flat);
// false when `ident` is not the TO waypoint.
bool Abeam(trainee::Flight& f, const char* ident, double& along, double& off) {
  if (f.Pl().lNbL < 2 || trainee::Trim(f.Pl().L[1]->szIdent) != ident) return false;
  const double lat = f.Av().dLatitude, rad = 3.14159265358979 / 180.0;
  const double dn = f.Pl().L[1]->dLat - lat, de = (f.Pl().L[1]->dLong - f.Av().dLongitude) * std::cos(lat / 60.0 * rad);
  const double t = f.Av().dTrack * rad;
  along = dn * std::cos(t) + de * std::sin(t);
  off = std::fabs(de * std::cos(t) - dn * std::sin(t));
  return true;
}

// A chosen flight: HDG pulled once XWA02 is the TO waypoint, the heading
// turned 10 degrees right (the aircraft passes abeam XWA02 about 1.5 NM
// off), then VERT REV at XWA02 with a speed and an altitude constraint
// begun a few seconds before the aircraft is abeam, so that PLANNER
// sequences XWA02 as the altitude constraint and INSERT go in (it is the
// FROM, its constraints gone with its leg; F-PLN shows it ahead with the
// constraints typed until the next predictions redraw it): the waypoint
// passed meanwhile, not gone from the plan. The moment is narrow: begun
// 2.6-3.7 s before abeam on the A330/A340, 3.3-4.1 s on the A320 (it moves
// with the speed the descent has slowed to by XWA02's 250 kt; later, XWA02
// is sequenced before the VERT REV page is shown again for the altitude;
// earlier, all the keys are in before it).
TEST(RandomTraineeVertCstr, AWaypointSequencedAsItsConstraintGoesInIsPassed) {
  const auto to = [](trainee::Flight& f) {
    double along = 0, off = 0;
    return trainee::act::EnRoute(f) && Abeam(f, "XWA02", along, off);
  };
  const auto soon = [](trainee::Flight& f) {
    constexpr double kLeadS = trainee::kA320 ? 3.7 : 3.4;
    double along = 0, off = 0;
    return Abeam(f, "XWA02", along, off) && along < kLeadS * f.Av().dGroundSpeed / 3600.0;
  };
  // VERT REV's number: the first en-route waypoint on F-PLN (the row pick a
  // multiple of 1..4 rows), SPD CSTR 270, ALT CSTR at or above 4000
  constexpr uint32_t kSpd270 = 5, kAtOrAbove = 1;
  uint32_t vert = kAtOrAbove << 12 | kSpd270 << 8;
  while ((vert >> 4) % 12 != 0) vert += 1u << 4;
  std::vector<trainee::Planned> chosen(3);
  chosen[0] = {0, KindOf("hdg_pull"), 0, to};
  chosen[1] = {0, KindOf("hdg_turn"), 2 * 9, to};  // +10 clicks
  chosen[2] = {0, KindOf("vert_cstr"), vert, soon};
  trainee::Options o = trainee::Short();
  o.periodS = 18 * 60;  // (abeam XWA02 about 1080 s into the flight)
  o.settleS = 20;
  trainee::Flight f(chosen, o);
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "") << f.Log();
  EXPECT_EQ(out.done.size(), 3u) << f.Log();
  EXPECT_NE(f.Log().find(std::string("VERT REV at XWA02: SPD CSTR 270, ALT CSTR ") + (trainee::kA320 ? "+" : "++") +
                         "4000: XWA02 passed meanwhile"),
            std::string::npos)
      << f.Log();
}

struct Kept {
  uint32_t seed;
  bool whole;
  std::vector<int32_t> kept;
  int32_t kinds = trainee::kFirstKinds;  // the rows of the table it was drawn from (0: all)
  // drawn fresh from all the rows (kinds 0), the routine flying the
  // trainee's hold to its laps, as the whole seeds beyond make test are
  bool holdLaps = false;
};
void PrintTo(const Kept& k, std::ostream* os) { *os << "seed " << k.seed << (k.whole ? " whole" : " short"); }
class RandomTraineeKept : public ::testing::TestWithParam<Kept> {};
TEST_P(RandomTraineeKept, FliesInsideTheEnvelope) {
  const Kept& k = GetParam();
  trainee::Options o = k.whole ? trainee::Whole() : trainee::Short();
  o.kinds = k.holdLaps ? trainee::kHoldLapsFrom : trainee::Frozen(k.kinds);
  std::vector<bool> keep;
  if (!k.kept.empty()) {
    keep.assign(trainee::Flight(k.seed, o).Plan().size() + 1, false);
    for (int32_t i : k.kept) keep[static_cast<size_t>(i)] = true;
  }
  // (a failure shrunk to the fewest of the kept actions that still fail)
  EXPECT_EQ(trainee::FlySeed(k.seed, o, 12, keep), "");
}
// Of the seeds drawn from the whole table: 77226 (both editions; ALT CST at
// an AT OR ABOVE, V/S pushed there, the routine's ALT push: DES flew with
// the descent still armed from the constraint, nothing else armed, and went
// through it), the A330/A340's 77117 (ALT CST in the climb, the FCU
// altitude turned below, ALT pulled: OP DES with the descent still armed
// passed the FCU altitude) and the A320's 77288 (ALT settling at -79 ft/min
// onto 800 ft, 700 ft above the ground, the FCU altitude turned to 30000:
// the eye on the ground judged the settle a sink whose capture never came).
// The A330/A340's 90066 (lever 1 alone to IDLE in the climb, ALT 900
// pulled: OP DES's IDLE left lever 2's engine at climb thrust, and the
// speed ran away from its target). And its whole seed 98007 with its
// actions 0, 1 and 8-14 (ENABLE ALTN, DIR TO the northern XADU, then DIR TO
// the VOR XVV the aircraft is over): the direct is made and its fix
// sequenced at once, the plan going on from PPOS to the discontinuity after
// it, which the trainee read as no direct made. Short seed 97009 (both
// editions) with its actions 1 and 5: the FCU altitude set far below in the climb, then
// the TRK-FPA switch while a V/S climbs: the FPA it turns into must climb
// as the V/S did (flown with its sign turned it descended). The A320's
// short seed 97172 with its action 0: one engine's master off in the climb
// for a while: the climb and acceleration of one engine's thrust (the model
// counting both engines running gained 1.5 degrees more). The A320's whole
// seed 98178 with its actions 5 and 7 (V/S pulled in the climb, then ALT
// 200 pulled: OP DES toward XWA01's 220 kt): the descent's managed speed
// slows to the constraint by the fix (with it left out, XWA01 passed at
// 252 kt). And its whole seed 99314 with its actions 0, 2 and 3 (V/S
// pushed low in the climb, ACTIVATE APPR PHASE, then a go-around at 500 ft
// with the flaps 3): SRS climbs away from the go-around on (with its pitch
// turned to -3 degrees, the go-around descended at -766 ft/min). The
// A330/A340's 98168 (its actions 0-5 and 10-13: a V/S -300 descent capturing 1200 ft,
// the FCU altitude turned to 2000 ft 850 ft above the ground): the eye
// judged the capture of 1200 ft a capture of 2000 ft that never came in the
// cycle the knob turned, before the modes saw it (the capture then lost, V/S
// climbing to it). Both editions' whole seed 89578 (SPD CSTR 230 and AT OR
// BELOW 5000 typed at XWA02 in the climb, the descent begun at FL210 with
// speedbrake): the height out of reach, DES must still slow for the fix's
// speed (steepened for the height, it passed XWA02 at 247-251 kt). The
// A330/A340's whole seed 97535 with its actions 0, 11 and 12 (V/S pushed at
// 450 ft in the take-off, the gear down at 330 kt and ACTIVATE APPR PHASE
// 130 NM out): the pilot's landing check was made there, under 1000 ft,
// the gear went up again with the trainee's hand and stayed up to the
// touchdown on the runway an hour later. The A320's whole seed 99778 with
// its actions 0-11 and 15-19 (the levers at IDLE in an altitude capture
// climbing 4000 ft/min: the capture climbed on through VLS - 5; it gives
// height near VLS now, as a V/S climb does) and 187018 with its actions 0,
// 2, 4 and 5 (ACTIVATE APPR PHASE during a climb constraint's capture: the
// constraint gone, the capture flew on at its frozen 3.2 degrees for 7
// minutes under VLS; it reverts to V/S now), and 92121 with its actions 0,
// 1, 12, 13, 16 and 17 (V/S pushed low in the climb, ACTIVATE APPR PHASE,
// EXPED with the flaps 3 at F, then an engine's master off: EXP CLB held
// the two engines' path while the speed, still over F, fell a knot a
// second, and ran it under VLS - 5; it flies the speed its trend points to
// now), and 93011 with its actions 0-4 (EXPED early in the climb, DIR TO
// XTM01 with SEC F-PLN activated after it: XTM01's next leg turns back
// north behind a (T/C); STEERER began that turn 6 NM before the fix, and
// the eye on the ground, reading the pseudo waypoint as the leg after the
// fix, saw no turn and failed the direct as flown off its bearing).
// The A330/A340's whole seed 90401
// with its actions 1, 4 and 9 (a go-around, DIR TO XVV with XWA02 cleared,
// LEVEL OFF): the localizer crossed with no localizer mode engaged must not
// stay tracked out to 2 dots, or APPR pushed 1.3 dots off skips the capture
// and LOC flies a dot off for good. And its whole seed 86035 with its
// actions 5-8, 10, 12, 18 and 19 (the ILS course typed on RAD NAV): the
// routine's CLR that hands the course back must not be taken by a message
// on the scratchpad, or the approach flies the wrong course for hours.
// Both editions' whole seed 94154 (a hold inserted at XWA03, then VERT REV
// at XWA03: the fix before a hold in the descent offers no speed or
// altitude constraint, which the trainee must take as the page's answer).
// The A320's whole seed 94081 with its actions 0-1, 4-6 and 8-12 (ALT 1900
// pulled in the go-around, then a save and restore): the go-around already
// flown when the check began again is not judged for its first seconds.
// The A330/A340's whole seed 94259 with its actions 0-2, 6-8 and 12-17
// (lever 1 alone to TOGA in the approach phase under an FCU altitude
// 3000 ft above, then SPD PUSH and LEVEL OFF within the same second): the
// level-off is the trainee's, and ALT so soon in the go-around is what the
// trainee asked for, not the go-around's modes lost.
// Both editions' whole seed 1015 with its actions 2, 6, 8, 9 and 16 (ALT
// 19000 and V/S 0 in the climb, HOLD at XWA02, a constraint there, ALT
// pushed): the descent begun in the hold put (LIM) before the hold's
// element, and the hold was sequenced as a waypoint passed with no exit
// asked, STEERER flying on round it against the plan's next leg; a hold
// is left by its exit alone now. The A330/A340's with its actions 0, 2, 6,
// 8, 16, 17 and 19 (the same hold, IMM EXIT and RESUME HOLD in the
// outbound turn): the turn came too near the short outbound leg's end to
// point at it and circled for good; passed abeam, the leg's end turns the
// aircraft inbound now. Whole seeds that fly a trainee's hold's laps with
// all their actions: 1010 (XWA02, IMM EXIT and RESUME HOLD), 1041 (XTM01),
// 1108 (XWA01, NAV engaged again in the hold after a heading: the laps
// judged from the fix passed again) in both editions, the A320's 1081
// (XTM01, the trainee's own inbound course). The A320's 96196 (a hold
// at XVV flown in the climb at the FCU's 3000 ft, its speed the plan's
// 230 kt for the altitude the climb was predicted at) and 96273 (IMM EXIT
// in the outbound turn at XTM01 in the climb: the turn inbound, begun
// abeam the fix, rolled out past it, and the aircraft flew on along the
// inbound course for good; the fix behind ends the lap now) and 96257
// (XWA01 passed level at XWA02's AT 9000 with a (DECEL) between them: the
// climb's first point, the pseudo waypoint, hid the constraint and CLB
// climbed on to the cruise level past XWA02). The
// A330/A340's 96280 (PERF APPR read the cycle after a save and restore into
// fresh modules: its speeds are worked out with the restore now).
// The A320's whole seed 2213
// with its actions 0 to 14 (a hold at XWA01 left by IMM EXIT, then SEC
// F-PLN COPY ACTIVE and CLR of the hold's XWA01): the FROM there is XWA01
// too, and the CLR went to the first row that showed it, the FROM, not the
// row chosen; the plan, still holding the fix once, was taken for a CLR
// left undone. Holds active with none in the plan before the destination
// (a hold's speed and guidance kept for the rest of the flight): the
// A330/A340's whole seed 1005 (a hold at XTM02 left by IMM EXIT, XTM02
// then flown to and passed: its speed point, not yet predicted anew, met
// as one of the missed approach's hold at XTM01 past the destination), the
// A320's with its actions 1 and 8 (a hold at XWA01 active from its speed
// point, then NEW DEST at XWA01, which took the hold away).
// The A320's whole seeds 95470 with its actions 2, 4, 6, 10, 12, 13, 14
// and 18 (HOLD at XWA02 left by IMM EXIT, ACTIVATE APPR PHASE far out in a
// climb, ALT 48000, the routine's ALT 12000 back down) and 95249 with its
// actions 2-4 (the same hold, IMM EXIT, RESUME HOLD and IMM EXIT again,
// the approach phase activated, ALT 19000): DES engaged in the hold with
// the flaps full, whose 1000 ft/min at idle ran the speed under VLS - 5;
// the hold's path now steepens for the speed as the managed descent's
// does off it. The A320's whole seed 95226 with its actions 3, 6, 8, 9, 11
// and 14 (NEW DEST at XWA01, a hold there, EXPED, DIR TO the far XTM01,
// HDG pulled): the hold behind the direct's discontinuity was made active
// by its speed point 60 NM from its fix, and NAV flew its racetrack
// against that far fix for hours; no hold beyond a discontinuity is.
// The A320's whole seed 101055 with its actions 2, 4, 10-13 and 17
// (ENABLE ALTN, DIR TO XVV, HOLD at XVV inserted in the climb, the
// routine's ALT 12000 and DES in the hold): the hold entered at FL300 on
// its 230 kt descended in its laps to below FL140, where the hold speed
// is 210 kt; the A320 rightly keeps the target it entered with, which the
// check pilot took for a hold flown too fast.
// The A330/A340's whole seed 95130 (DIR TO XWA02, NEW DEST XADU at XWA02,
// HDG pulled, NAV back on the direct 6 NM from XWA02, the leg after it
// turning 171 degrees back south past pseudo waypoints): flown at its fix,
// the turn onto that leg begun within its anticipation is no direct turned
// the wrong way.
// The A320's whole seed 101064 with its actions 0, 7 and 8 (NEW DEST at
// XWA01 with XSTR1 in the climb, then ALT 1300 pushed above FL100: V/S
// climbs on at 400 ft/min toward XWA01's 220 kt, the plan's (T/C) and
// (T/D) before the fix, the cruise level out of reach): a fix past the
// plan's (T/C) is none of its climb, whose managed speed flies to no
// constraint there; once the plan puts it in its climb, the speed comes
// down from there (the eye, reading the fix's own profile word, judged
// 220 kt due for 109 s and XWA01 passed at 249 kt).
// The A320's whole seed 102160 with its actions 0, 2, 7, 10, 12, 14, 16
// and 17 (NEW DEST XADS at XWA02 with its arrival, HDG pulled, a hold at
// XTM02, then SEC F-PLN: COPY ACTIVE and CLR of the XWA02 on it, the
// aircraft over it): the secondary plan, sequenced with the active one,
// passed XWA02 between the page read and the CLR and made it its FROM,
// which the trainee's CLR rightly no longer found past the FROM.
// The A330/A340's whole seed 46020 drawn from the rows 45 with its actions
// 0, 2-5, 9 and 10 (ENABLE ALTN and DIR TO XADU, DIR TO XVV, HDG across
// XADU's final, the FCU altitude below, DIR TO the final's CF as it came
// abeam 8 NM off): CF, never flown toward, was sequenced as passed abeam a
// cycle after the direct.
// The A330/A340's whole seed 2213 with its actions 5, 10, 11 and 14 (a
// hold at XWA01, ALT 49000 pulled in it, then SEC F-PLN: COPY ACTIVE and
// CLR of the XWA01 after the hold on it): the CLR on the secondary plan
// reset the active plan's hold guidance in the middle of a lap, whose entry
// begun again there flew its entry course away from the fix for hours.
// And with all its actions (the A/THR disconnected in the hold too, its
// laps flown up to 330 kt on the trainee's thrust): those laps are judged
// again only once the speed is back at the hold's and the fix passed.
// The A330/A340's whole seed 104115 with its actions 0 and 7 (V/S pulled
// at the lift-off, its zero held 30 ft over the ground for minutes at 330
// kt, then the FPA turned to -1.4): the ground's eye, which took up sinks
// alone, now takes up the trainee's V/S or FPA held just over the ground.
// The A330/A340's whole seed 103033 with its actions 2-5, 8-11 and 14-17
// (LEVEL OFF in the climb at 8200 ft, a hold at XWA02 and XWA02's
// constraints on VERT REV, the routine's descent pushed from the climb
// phase past XWA02): the (DECEL) as the TO took the FROM's angle, XWA02's
// climb path, and DES climbed the profile drawn rising toward it.
// Both editions' whole seed 233510 drawn from the rows 45 (the A330/A340's
// actions 0-8 and 12-19, the A320's 0-4, 10-13 and 17-19): DIR TO the
// XTM01 430 NM away, a computed hold there flown in the climb phase at
// the FCU's 3000 ft; its entry took the hold speed's true airspeed at the
// altitude predicted there (FL410) and flew its entry course 11 NM out
// before the turn; now the entry turns on the airspeed of its own
// altitude. The A330/A340's whole seed 131035 with its actions 0-2 and
// 6-19 (the A/THR disconnected, a hold at XWA02 entered at 330 kt on one
// engine's climb thrust): back at the hold speed, the fix was passed 61
// degrees off the inbound course on the way back from the wide entry, and
// the outbound turn from there swung 2.6 NM past the racetrack; the laps
// are judged from a passage on the inbound leg. After NEW DEST XADU at
// XWA01 (the A330/A340's 300150 with its actions 0, 1, 4 and 5, the A320's
// whole 300284) the approach's CF fix was sequenced abeam 4 NM short of it
// and the leg to XADU09 could no longer be joined before the threshold:
// NAV turned the short way toward the threshold, away from the leg's course,
// which the check pilot took for the long way onto the leg.
// Both editions' 300101 (ALT pushed in the take-off's climb, the levers to
// IDLE 780 ft over the ground, the eye's ALT 4000 pulled: CLB's path eased
// into a dive at idle went on into OP CLB, which dived on to -760 ft/min
// with the climb thrust back); the A320's 300125 (the speedbrake full and
// the levers to IDLE in CLB at FL140, the speed target 80 kt over the speed:
// the levers back at CLB, the dive went on steepening to -3300 ft/min).
// The A320's 300390 (ALT 1000 pulled, level there at 330 kt with the flaps
// 1, ALT 3000 pulled: the capture flown under the flaps' limit term; as the
// speed came back under the limit the term faded out and the path stepped
// down to the capture's own, left far under it, a level-off at 0.32 g).
// Holds: the A320's 418124 (a hold at XVV entered at 292 kt, its fix
// sequenced 6 NM short: the direct entry began past its turn centre's
// abeam and flew the entry course away for three hours); the A330/A340's
// 352148 and 310259 (a hold entered at 330 kt, DES in it at its fixed
// 1000 ft/min: 10000 ft passed at 270-280 kt), 418035 (DIR TO the hold's
// fix from a turn: the entry chosen from the direct's T-P course, a
// parallel one where the track flown to the fix put it in the direct
// sector), and 41009, 310022 and 310031 (holds climbed in: the climb's
// "(T/C)" and "(T/D)" placed after the hold cut its leg as a distance
// along the plan, a 1.5-minute leg down to 0.0 NM, a 6 NM one to 0.5).
// The A320's whole seed 352513 drawn from the rows 45 with its actions
// 0-3 and 8-15 (V/S 0 held at VLS under the FCU altitude, then EXPED with
// its target 55 kt above): the expedited climb eased its path past level
// flight for the speed and dived at 1500 ft/min on climb thrust.
// Whole seeds of the default kinds with all their actions, each an altitude
// capture out of a steep climb with the flaps 3 (the flaps' limit path):
// the A330/A340's 310398 (ALT* engaged at 6131 ft/min levelled off at 0.30
// g, at the check pilot's bound) and the A320's 310393 (ALT* at 8800 ft/min,
// the law's own time constant slowed the climb at 0.35 g). The A320's
// 310214 (SPD pulled 30 kt over its target in DES, 4000 ft above XWA02's
// AT 6000 ft: DES flattened to slow to the selected speed first, and the
// check pilot counted that minute against the descent). The A330/A340's
// 310049 (the heading turned before XSID1's altitude leg ended: its DF to
// XWA01, coded left, is flown left round 270 degrees where the shorter way
// is right), 352068 (NAV taken on that DF leg 35 NM beyond XWA01: its line
// cannot be joined before the fix, and NAV flies straight at it) and
// 418000 (a DIR TO XWA02 within the 10 NM anticipation of the reversal
// onto the leg after it, turning onto that leg). The A320's 610156 and
// 610194 (TOGA at the FCU altitude, level far out in the approach phase:
// OP CLB at once above the go-around's acceleration altitude, then V/S at
// the rate flown a foot over the FCU altitude, climbing on: the trainee's
// go-around, which the check pilot took for a level left) and 610191
// (drawn fresh, its hold flown to its laps: IMM EXIT asked in the missed
// approach's hold at XTM01, the routine's vectors pulling HDG before the
// fix; flown abeam it on the heading, which the check pilot took for
// another lap). The A330/A340's 7015 (the ILS come alive in the approach
// phase with the aircraft a NM beyond the beam on a heading 75 degrees
// off, opening from it: LOC* turned through the course,
// 4.3 dots out, and flew its 20 degrees back, settling after 195 s, which
// the capture's settle time judged as a turn of 55 degrees from 1.4 dots)
// and 7033 (the flaps full and the levers at CLB with the A/THR off: 328
// kt; the routine's CLB took the speed back to the flaps' limit on a
// 20-degree path, and ALT* came down from it at 0.1 g over 40 s while the
// speed fell 5 kt/s, under VLS - 5 at climb thrust).
const std::vector<Kept> kKept =
    trainee::kA320 ? std::vector<Kept>{{18u, false, {1}},   {1006u, true, {0}},    {1002u, true, {3}},
                                       {1015u, true, {}},    {1018u, true, {}},     {1006u, true, {0, 1}},
                                       {1006u, true, {2}},   {1011u, true, {}},     {1013u, true, {}},
                                       {1022u, true, {8, 12, 15}}, {1038u, true, {}}, {1042u, true, {0, 2}},
                                       {1083u, true, {}},   {3065u, true, {}},     {3090u, true, {}},
                                       {3047u, true, {2, 7, 8, 9}}, {3057u, true, {}}, {3032u, true, {0, 4, 5, 6}},
                                       {3036u, true, {0, 1, 2, 6, 7, 8}}, {3052u, true, {0, 1}},
                                       {3006u, true, {0, 1, 4, 5, 6, 7, 8, 9, 18, 19}}, {3072u, true, {}},
                                       {3097u, true, {}},   {1012u, true, {}},
                                       {5027u, true, {}},   {5082u, true, {}},     {3062u, true, {}},
                                       {20068u, true, {7, 8, 9}}, {73017u, true, {0, 1, 11}, 0},
                                       {73071u, true, {}, 0},  {77226u, true, {}, 0}, {77288u, true, {}, 0},
                                       {97009u, false, {1, 5}, 0}, {97172u, false, {0}, 0},
                                       {98178u, true, {5, 7}, 0}, {99314u, true, {0, 2, 3}, 0},
                                       {89578u, true, {}, 0},
                                       {99778u, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19}, 0},
                                       {187018u, true, {0, 2, 4, 5}, 0},
                                       {94081u, true, {0, 1, 4, 5, 6, 8, 9, 10, 11, 12}, 0}, {94154u, true, {}, 0},
                                       {92121u, true, {0, 1, 12, 13, 16, 17}, 0},
                                       {93011u, true, {0, 1, 2, 3, 4}, 0},
                                       {1015u, true, {2, 6, 8, 9, 16}, 0},
                                       {1010u, true, {}, 0}, {1041u, true, {}, 0}, {1108u, true, {}, 0},
                                       {1081u, true, {}, 0},
                                       {2213u, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 0},
                                       {1025u, true, {1, 8}, 0}, {95470u, true, {2, 4, 6, 10, 12, 13, 14, 18}, 0},
                                       {95249u, true, {2, 3, 4}, 0}, {95226u, true, {3, 6, 8, 9, 11, 14}, 0},
                                       {96196u, true, {}, 0}, {96273u, true, {}, 0}, {96257u, true, {}, 0},
                                       {101064u, true, {0, 7, 8}, 0}, {101055u, true, {2, 4, 10, 11, 12, 13, 17}, 0},
                                       {102160u, true, {0, 2, 7, 10, 12, 14, 16, 17}, 0},
                                       {233510u, true, {0, 1, 2, 3, 4, 10, 11, 12, 13, 17, 18, 19}, 45},
                                       {300284u, true, {}, 0},
                                       {300101u, true, {0, 2}, 0}, {300125u, true, {2, 3, 6, 7}, 0},
                                       {300390u, true, {0, 1, 2, 9}, 0},
                                       {418124u, true, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 0},
                                       {352513u, true, {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15}, 45},
                                       {310393u, true, {}, 0}, {310214u, true, {}, 0},
                                       {610156u, true, {}, 0}, {610194u, true, {}, 0}, {610191u, true, {}, 0, true}}
                   : std::vector<Kept>{{1002u, true, {3}},  {1015u, true, {}},    {1018u, true, {}},
                                       {1006u, true, {0, 1}}, {1006u, true, {2}}, {1009u, true, {1, 4, 5}},
                                       {1013u, true, {}},   {1038u, true, {}},    {1042u, true, {0, 2}},
                                       {2034u, true, {1, 4}}, {2063u, true, {}}, {3065u, true, {}},
                                       {3090u, true, {}},   {3047u, true, {2, 7, 8, 9}}, {3057u, true, {}},
                                       {20068u, true, {7, 8, 9}}, {76072u, true, {}, 0}, {77117u, true, {}, 0},
                                       {77226u, true, {}, 0}, {81199u, true, {}, 0}, {80541u, true, {}, 0},
                                       {90066u, true, {7, 8}, 0}, {97009u, false, {1, 5}, 0},
                                       {98168u, true, {0, 1, 2, 3, 4, 5, 10, 11, 12, 13}, 0},
                                       {98007u, true, {0, 1, 8, 9, 10, 11, 12, 13, 14}, 0},
                                       {89578u, true, {}, 0}, {97535u, true, {0, 11, 12}, 0},
                                       {90401u, true, {1, 4, 9}, 0},
                                       {86035u, true, {5, 6, 7, 8, 10, 12, 18, 19}, 0}, {94154u, true, {}, 0},
                                       {93023u, true, {2, 6, 7}, 0},
                                       {94259u, true, {0, 1, 2, 6, 7, 8, 12, 13, 14, 15, 16, 17}, 0},
                                       {1015u, true, {2, 6, 8, 9, 16}, 0}, {1015u, true, {0, 2, 6, 8, 16, 17, 19}, 0},
                                       {1010u, true, {}, 0}, {1041u, true, {}, 0}, {1108u, true, {}, 0},
                                       {95130u, true, {}, 0}, {1005u, true, {}, 0}, {96280u, true, {}, 0},
                                       {46020u, true, {0, 2, 3, 4, 5, 9, 10}, 45},
                                       {2213u, true, {5, 10, 11, 14}, 0}, {2213u, true, {}, 0},
                                       {104115u, true, {0, 7}, 0},
                                       {103033u, true, {2, 3, 4, 5, 8, 9, 10, 11, 14, 15, 16, 17}, 0},
                                       {233510u, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19}, 45},
                                       {131035u, true, {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0},
                                       {300150u, true, {0, 1, 4, 5}, 0}, {300101u, true, {0, 2}, 0},
                                       {352148u, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0}, {310259u, true, {}, 0},
                                       {418035u, true, {13, 15, 17, 18}, 0},
                                       {41009u, true, {0, 1, 2, 3, 4, 10, 11, 12, 13}, 0},
                                       {310022u, true, {}, 0}, {310031u, true, {}, 0},
                                       {310398u, true, {}, 0}, {310049u, true, {}, 0}, {352068u, true, {}, 0},
                                       {418000u, true, {0, 1, 2, 3, 10, 11, 12, 13}, 0},
                                       {7015u, true, {}, 0}, {7033u, true, {}, 0}};
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeKept, ::testing::ValuesIn(kKept), [](const auto& i) {
  std::string kept = i.param.kept.empty() ? "_all" : "_keep";
  for (int32_t k : i.param.kept) kept += "_" + std::to_string(k);
  return "seed_" + std::to_string(i.param.seed) + (i.param.whole ? "_whole" : "_short") + kept;
});

// Whole seeds drawn from the whole table (up to SEC F-PLN), with the
// actions their shrinking kept, each landed with what the pilot beside the
// trainee did in its log. In both editions 73090 (both levers to IDLE in
// the take-off's SRS, which sank under VLS below 400 ft: the eye on the
// ground failed the flight as a capture that never came; now the pilot
// beside the trainee puts the levers to CLB and the A/THR on). On the
// A330/A340 74087 (ALT 1100 pulled, ENABLE ALTN and DIR TO XADU, the
// speedbrake out and the A/THR off: the glide slope captured at 330 kt
// with the flaps up below 1000 ft; it landed 400 m beside the runway, then
// went around; now XADU's runway on ARRIVAL ends NAV at the discontinuity
// before its "CF" and the flight is vectored in, stable) and 98120, drawn
// from the whole table with all its actions (its approach still 44 kt fast
// at 1500 ft: a go-around). On the A320 74034 (both engines' masters off in the
// approach phase, A/THR off: ALT held down the sink; the masters now on
// again at once) and 74058 (ENABLE ALTN, a go-around flown away from
// XADU: the routine's DIR TO its runway refused with FORMAT ERROR every
// 30 s, never landed; now the point chosen on DIR TO's list; its actions
// 4, 6, 12, 14 and 15 since the managed descent keeps its speed limit: with
// 4, 6, 12, 13 and 14, slower there, the flight lands without the
// routine's DIR TO; then, ENABLE ALTN 10 NM from XADU, the pilot's APPR
// pressed for XADS 36 before the arrival gave runway 09 stayed armed: NAV
// crossed runway 09's localizer square on 6 NM out at 257 kt, LOC held 20
// dots off; now the pilot puts APPR off once the runway changed, and the
// flight lands without the DIR TO, which 83178 flies). On the A330/A340 also
// 73001 (NEW DEST XADU: the vectors from afar met the localizer inside the
// glide slope's capture at 3000 ft, over and over; now each missed
// approach moves the base point farther out) and 72058 (ENABLE ALTN among
// others: the DIR TO XADU09 the routine typed answered by NEW WAYPOINT
// every 30 s, then the point chosen on DIR TO's list, as on the A320, which
// 83178 flies; now NAV ends at the discontinuity before XADU's "CF" and the
// flight is vectored in). The A320's 82019 (actions 1, 12) and the
// A330/A340's 71045 (actions 7, 11, 13, 18): both levers to IDLE in the
// approach phase, level in ALT with the flaps full: the speed fell through
// VLS to the stall and the aircraft sank with ALT shown (the A330/A340 in
// DES under VLS - 5); now the pilot beside the trainee puts the levers to
// CLB and the A/THR on once under VLS (the A330/A340's DES, slow at its
// steepest path, now steepens on at idle and holds the speed itself). The A320's 82019 with all its
// actions: IDLE again with the A/THR disconnected and an engine's master
// off, CLB on one engine held no speed; FLX/MCT then. The A330/A340's
// 82159 (action 0: both levers to IDLE at 68 s, sinking in SRS under
// 100 ft): the sink is the trainee's own; it failed the flight as a
// capture that never came. The pilot beside the trainee now adds the
// thrust at once after the lift-off too (it waited for 100 ft, leaving the
// sink to the eye on the ground). The A320's 82145 with all its
// actions: the localizer engaged in track as the controls were handed
// back, 1.3 dots left of it on a heading turned left before: the
// aircraft turned left the long way round onto the course, 8 dots off, and
// again in LAND at 400 ft; it touched down 2.9 km beside the runway. The
// localizer and the landing now turn the shortest way. The A320's 76043
// (actions 4, 9, 11: ENABLE ALTN, ALT 600 pulled for OP DES, the ALT knob
// turned to 2000 ft at 1050 ft): OP DES flew on below the FCU altitude
// turned above it, which is behind it; the eye failed it as a capture that
// never came, now it rescues the trainee's own descent. The A320's 76069
// (actions 8, 11: ALT 100 pulled, EXPED on): the eye's ALT 5000 pulled out
// of the expedited descent gave OP DES away from it on to the ground; now
// the pull climbs.
struct KeptTable {
  uint32_t seed;
  std::vector<int32_t> kept;
  const char* logged;  // what the pilot did, in the flight's log
  int32_t kinds = trainee::kFourthKinds;  // the rows of the table it was drawn from (0: all)
};
void PrintTo(const KeptTable& k, std::ostream* os) { *os << "seed " << k.seed; }
class RandomTraineeKeptTable : public ::testing::TestWithParam<KeptTable> {};
TEST_P(RandomTraineeKeptTable, LandsWithThePilotsHelp) {
  const KeptTable& k = GetParam();
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::Frozen(k.kinds);
  trainee::Flight f(k.seed, o);
  std::vector<bool> keep(f.Plan().size() + 1, k.kept.empty());
  for (int32_t i : k.kept) keep[static_cast<size_t>(i)] = true;
  const trainee::Outcome out = f.Fly(keep);
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find(k.logged), std::string::npos) << f.Log();
}
const std::vector<KeptTable> kKeptTable =
    trainee::kA320
        ? std::vector<KeptTable>{{73090u, {0}, "under VLS at idle: the levers to CLB"},
                                 {74034u, {0, 4, 5, 7, 8}, "(both engines off: the masters on again)"},
                                 {74058u, {4, 6, 12, 14, 15}, "APPR off: armed for another runway"},
                                 {82019u, {1, 12}, "under VLS at idle: the levers to CLB"},
                                 {82019u, {}, "under VLS at idle: the levers to FLX/MCT"},
                                 {82145u, {}, "RAD NAV's ILS entries cleared"},
                                 {76043u, {4, 9, 11}, "(the ground near: ALT"},
                                 {76069u, {8, 11}, "(the ground near: ALT"}}
        : std::vector<KeptTable>{{73090u, {0}, "under VLS at idle: the levers to CLB"},
                                 {74087u, {1, 2, 9, 12, 13, 16, 17}, "vectors to the destination runway from afar"},
                                 {98120u, {}, "go-around, unstable at", 0},
                                 {73001u, {7, 8, 9, 10}, "vectors to the destination runway from afar"},
                                 {72058u, {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14}, "vectors to the destination runway from afar"},
                                 {71045u, {7, 11, 13, 18}, ""},
                                 {82159u, {0}, "under VLS at idle: the levers to CLB"}};
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeKeptTable, ::testing::ValuesIn(kKeptTable), [](const auto& i) {
  std::string kept = i.param.kept.empty() ? "_all" : "_keep";
  for (int32_t k : i.param.kept) kept += "_" + std::to_string(k);
  return "seed_" + std::to_string(i.param.seed) + kept;
});

}  // namespace

// Whole seeds of today's table in which one engine stopped or its lever
// alone at IDLE met the approach flown with flaps FULL and the gear down,
// level far out: the speed bled under VLS (one engine's thrust held about
// half the two engines' path against the whole drag, and the pilot left
// the live lever at CLB). Now the live engine's thrust holds more, the
// pilot's lever goes to MCT while the speed lags, the gear up far out,
// CONF3 on PERF APPR and the flaps no further than 3, and each flight lands.
TEST(RandomTraineeOneEngine, TheApproachOnOneEngineKeepsItsSpeed) {
  for (const uint32_t seed : trainee::kA320 ? std::vector<uint32_t>{74022u, 74094u}
                                            : std::vector<uint32_t>{74072u, 74022u}) {
    SCOPED_TRACE(seed);
    trainee::Flight f(seed, trainee::FrozenWhole());
    const trainee::Outcome out = f.Fly();
    EXPECT_EQ(out.failure, "");
    EXPECT_TRUE(out.landed) << f.Log();
    // (the landing configuration on PERF APPR by keys, as the pilot enters it)
    EXPECT_NE(f.Log().find("(the pilot: one engine: CONF3 on PERF APPR)"), std::string::npos) << f.Log();
  }
}

// Whole seeds in which one engine was lost with the flaps FULL away from the
// runway: the trainee's go-around, the gear put down again, then one lever
// alone to IDLE; the speed bled away from the go-around's target (FULL and
// the gear held more drag than the live engine's thrust). The pilot now
// takes the flaps one step up to 3 and the gear up, as a crew does, and the
// flight lands.
TEST(RandomTraineeOneEngine, TheGoAroundOnOneEngineTakesTheFlapsToThree) {
  if (trainee::kA320) GTEST_SKIP() << "the A330/A340's seed";
  trainee::Flight f(75076u, trainee::FrozenWhole());
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "");
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("(the pilot: one engine: flaps FULL to 3)"), std::string::npos) << f.Log();
}

// Whole seeds in which one engine was lost climbing in an approach phase the
// trainee had activated far out: 85020 (at 1900 ft, 125 NM from the runway)
// and 75003 (at FL186 toward FL270 after the trainee's ALT 27000 pushed).
// The pilot took the approach flaps out by the speed alone, 3 (or FULL) 100
// NM out, and one engine's thrust held no speed against them in the climb
// (the speed ran away under its target). A crew on one engine takes the
// approach flaps only near the runway (and the flaps in far from it), puts
// the live engine at MCT and brings the FCU altitude down to the
// engine-out ceiling; the flights land. On the A320, 75003 (it landed
// before): the same rules by its own ceiling.
TEST(RandomTraineeOneEngine, AnEngineLostInTheClimbFarOutFliesCleanBelowTheCeiling) {
  struct Case {
    uint32_t seed;
    std::vector<const char*> logged;  // what the pilot did, in the flight's log
  };
  const std::vector<Case> cases =
      trainee::kA320
          ? std::vector<Case>{{75003u,
                               {"(the pilot: one engine far out with flaps 3 at 131 kt: ALT 6000 pulled)",
                                "(the pilot: one engine: ALT 19000 (its ceiling))"}}}
          : std::vector<Case>{{85020u, {"(the pilot: one engine: lever 1 to MCT"}},
                              {75003u,
                               {"(the pilot: one engine: ALT 19000 (its ceiling))",
                                "(the pilot: one engine far out: flaps in to 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    trainee::Flight f(c.seed, trainee::FrozenWhole());
    const trainee::Outcome out = f.Fly();
    EXPECT_EQ(out.failure, "");
    EXPECT_TRUE(out.landed) << f.Log();
    for (const char* l : c.logged) EXPECT_NE(f.Log().find(l), std::string::npos) << l << "\n" << f.Log();
  }
}

// Whole seeds of the whole table in which one engine's master went off and
// the trainee then took the live engine's thrust away, with the actions
// their shrinking kept: 87071 (a V/S climb the trainee's ALT 700 had left
// with the approach phase activated early, then the live lever alone to
// IDLE: the protection's descent fell short of the speed, which sank
// under VLS - 5 with the A/THR active and no thrust to give; the pilot
// beside the trainee did nothing, the other lever being at CLB) and 88069
// (level in ALT at 12000 ft, the flaps in to 1 under their VLS and the
// speedbrake full against the live engine at MCT: no level regains the
// speed there). Now the pilot beside the trainee puts the levers up once
// no running engine's lever is over IDLE, and takes the speedbrake in on
// one engine while the speed lags.
TEST(RandomTraineeOneEngine, TheLiveEnginesThrustTakenAwayIsGivenBack) {
  if (trainee::kA320) GTEST_SKIP() << "the A330/A340's seeds";
  struct Case {
    uint32_t seed;
    std::vector<int32_t> kept;
    const char* logged;  // what the pilot did, in the flight's log
  };
  const std::vector<Case> cases = {{87071u, {3, 6, 9, 10}, "under VLS at idle: the levers to FLX/MCT, A/THR on)"},
                                   {88069u, {0, 2, 6, 7, 8, 9, 10}, "(the pilot: one engine: speedbrake in at "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    trainee::Flight f(c.seed, trainee::FrozenWhole());
    std::vector<bool> keep(f.Plan().size() + 1, false);
    for (int32_t i : c.kept) keep[static_cast<size_t>(i)] = true;
    const trainee::Outcome out = f.Fly(keep);
    EXPECT_EQ(out.failure, "");
    EXPECT_TRUE(out.landed) << f.Log();
    EXPECT_NE(f.Log().find(c.logged), std::string::npos) << c.logged << "\n" << f.Log();
  }
}

// The trainee's go-around far above the engine-out ceiling, then one
// engine's master off (the A320's whole seed 96542: the approach phase
// activated in a climb toward ALT 41000, TOGA at FL218, engine 2 off at
// FL236). The pilot took the flaps FULL to 3 and nothing more: the live
// lever stayed at CLB and the FCU altitude at 41000, and OP CLB, unable to
// hold the speed level on one engine against the flaps, ran it away under
// its target. In a go-around too the pilot puts the live lever at MCT and
// brings the FCU altitude down to the engine-out ceiling.
TEST(RandomTraineeOneEngine, TheGoAroundHighAboveTheCeilingComesDownToIt) {
  std::vector<trainee::Planned> chosen(5);
  constexpr uint32_t kAlt41000Pulled = 1u << 8 | 14u, kToga = 3, kEngine2For60s = 50u << 8 | 1u;
  chosen[0] = {0, KindOf("alt_far"), kAlt41000Pulled,
               [](trainee::Flight& f) { return f.Phase() == PHASE_CLIMB && f.Av().dAltitude > 5000.0; }};
  chosen[1] = {0, KindOf("activate_appr"), 0,
               [](trainee::Flight& f) { return trainee::act::EnRoute(f) && f.Av().dAltitude > 9000.0; }};
  // (a V/S climb: the speed falls to the approach's and the pilot takes the
  // flaps out by it)
  chosen[2] = {0, KindOf("vs_pull"), 0,
               [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && f.Av().dAltitude > 19000.0; }};
  chosen[3] = {0, KindOf("levers"), kToga,
               [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && f.Man().lFlapsLever >= 3; }};
  chosen[4] = {0, KindOf("engine_master"), kEngine2For60s, [](trainee::Flight& f) {
                 return f.Phase() == PHASE_GO_AROUND && f.Av().dCas > f.St().dSpdTarget - 5.0;
               }};
  trainee::Options o = trainee::Short();
  o.periodS = 25 * 60;
  o.settleS = 0;
  trainee::Flight f(chosen, o);
  const trainee::Outcome out = f.Fly();
  EXPECT_EQ(out.failure, "") << f.Log();
  EXPECT_EQ(out.done.size(), 5u) << f.Log();
  EXPECT_TRUE(out.landed) << f.Log();
  EXPECT_NE(f.Log().find("(the pilot: one engine: ALT "), std::string::npos) << f.Log();
}

// Where the autoflight's mode changes live, flown in make test in each
// edition: a row a chosen short flight whose actions wait for their moment
// (a vertical mode flown, the approach phase), with the numbers each action
// turns into what is done drawn from the row's seeds. The FCU altitude
// turned behind the aircraft in each vertical mode (CLB, OP CLB, V/S, FPA,
// ALT*, EXP CLB and EXP DES on the A320, OP DES); TOGA out of a level-off,
// out of an open descent and (A320) out of EXP DES, in the approach phase
// activated in the climb; ACTIVATE APPR PHASE in the climb's altitude
// capture. Each flight flies inside the envelope and under the trainee's
// eye, with every action done.
namespace situation {
namespace tr = steerer_traits;
using Ready = std::function<bool(trainee::Flight&)>;
struct Step {
  const char* kind;
  Ready ready;
  uint32_t force = 0, mask = 0;  // bits of the drawn number set to `force` under `mask`
};
struct Row {
  const char* name;
  bool a320Only;
  std::vector<Step> steps;
  int32_t flownS = 12 * 60;  // the actions waited for this long from the start; then 90 s more
  int32_t seeds = 2;         // flown from the first this many seeds
  // the localizer's capture armed this long at least with the beam in its
  // capture range on a track more than 90 degrees off its course
  double wildArmedS = 0.0;
};
Ready In(uint8_t mode, double minVs, double maxVs) {
  return [=](trainee::Flight& f) {
    // (the A330/A340 captures its cruise level in a mode of its own)
    const uint8_t m = f.St().cVertMode;
    const bool capture = mode == tr::kVertAltCapture && m == tr::kVertCrzCapture;
    return (m == mode || capture) && f.Av().dVertSpd >= minVs && f.Av().dVertSpd <= maxVs &&
           f.Av().dAltitude > 4000.0;
  };
}
Ready Climbing(uint8_t mode) { return In(mode, 500.0, 1e9); }
Ready Descending(uint8_t mode) { return In(mode, -1e9, -500.0); }
Ready ApproachClimbing() {
  return [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && f.Av().dVertSpd > 500.0; };
}
bool FcuBelow(trainee::Flight& f) { return f.Fcu().dSelAlt < f.Av().dAltitude - 500.0; }
const Ready kClimb = Climbing(tr::kVertClb);
const Ready kInApproach = [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH; };
constexpr uint32_t kToga = 3, kTogaMask = 3;  // the levers row: detent p % 4, TOGA 3
constexpr uint32_t kHoldBits = 15u << 4 | 3u << 17 | 3u << 20;  // the hold row's fix, exit and own values
// (the levers' CLB again comes from the routine's go-around)
const Step kTogaStep(Ready r) { return {"levers", std::move(r), kToga, kTogaMask}; }
// The hdg_off_loc row's number: the variant in bits 0-1 (0 closing on the
// localizer's line, 1 away and back, 2 away), bit 2 LOC (else APPR), the
// degrees off its course 95 + bits 3-9 (bits 8-9 alone: steps of 32, the
// seed's 0-31 beyond).
constexpr uint32_t kWildClosing = 0, kWildAwayBack = 1, kWildAway = 2, kWildVariant = 3;
constexpr uint32_t kWildAppr = 0, kWildLocPb = 1u << 2, kWildOffMask = 127u << 3, kWildOffStepMask = 3u << 8;
constexpr uint32_t WildOff(uint32_t deg) { return (deg - 95u) << 3; }
// Within `nm` of the destination's threshold, short of it, an ILS tuned.
Ready NearLoc(double nm) {
  return [nm](trainee::Flight& f) {
    trainee::act::Beam b;
    return trainee::act::NearLocalizer(f) && trainee::act::BeamAt(f, b) && std::hypot(b.along, b.right) < nm;
  };
}
// More than `nm` beside the localizer's line.
Ready OffTheLine(double nm) {
  return [nm](trainee::Flight& f) {
    trainee::act::Beam b;
    return f.Airborne() && trainee::act::BeamAt(f, b) && std::fabs(b.right) > nm;
  };
}
// More than `deg` off the localizer's course seen from its antenna (the
// runway's far end), short of the threshold: beside its coverage.
Ready BesideTheCoverage(double deg) {
  return [deg](trainee::Flight& f) {
    trainee::act::Beam b;
    if (!f.Airborne() || !trainee::act::BeamAt(f, b) || b.along > 0.0) return false;
    const double toAntenna = f.Pl().ProcRwy[1].lLength / 1852.0 - b.along;
    return std::fabs(std::atan2(b.right, toAntenna)) * 180.0 / 3.14159265358979 > deg;
  };
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> kRows = {
      {"alt_behind_clb", false, {{"alt_behind", kClimb}}},
      {"alt_behind_op_clb", false, {{"alt_pull", kClimb}, {"alt_behind", Climbing(tr::kVertOpenClb)}}},
      {"alt_behind_vs", false, {{"vs_pull", kClimb}, {"alt_behind", Climbing(tr::kVertVs)}}},
      {"alt_behind_fpa",
       false,
       {{"vs_pull", kClimb}, {"hdg_trk", Climbing(tr::kVertVs)}, {"alt_behind", Climbing(tr::kVertFpa)}}},
      {"alt_behind_alt_capture", false, {{"alt_behind", Climbing(tr::kVertAltCapture)}}},
      {"alt_behind_exp_clb", true, {{"exped", kClimb}, {"alt_behind", Climbing(tr::kVertExpClb)}}},
      // (then, the descent on, the lever beside the thrust column's alone
      // at FLX/MCT: THR IDLE stays shown, every lever's thrust idle)
      {"alt_behind_op_des",
       false,
       {{"alt_behind", kClimb},
        {"alt_pull", FcuBelow},
        {"alt_behind", Descending(tr::kVertOpenDes)},
        {"one_lever", Descending(tr::kVertOpenDes), 2u | (trainee::kA320 ? 4u : 0u) | 40u << 8, 3u | 4u | ~0u << 8}}},
      {"alt_behind_exp_des",
       true,
       {{"alt_behind", kClimb}, {"exped", FcuBelow}, {"alt_behind", Descending(tr::kVertExpDes)}}},
      {"toga_out_of_level_off",
       false,
       {{"activate_appr", kClimb},
        {trainee::kA320 ? "vs_push" : "level_off", ApproachClimbing()},
        kTogaStep([](trainee::Flight& f) {
          return f.Phase() == PHASE_APPROACH && std::fabs(f.Av().dVertSpd) < 100.0;
        })}},
      {"toga_out_of_open_descent",
       false,
       {{"activate_appr", kClimb},
        {"alt_behind", ApproachClimbing()},
        {"alt_pull", [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && FcuBelow(f); }},
        kTogaStep([](trainee::Flight& f) {
          return f.Phase() == PHASE_APPROACH && Descending(tr::kVertOpenDes)(f);
        })}},
      {"toga_out_of_exp_des",
       true,
       {{"activate_appr", kClimb},
        {"alt_behind", ApproachClimbing()},
        {"exped", [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && FcuBelow(f); }},
        kTogaStep([](trainee::Flight& f) {
          return f.Phase() == PHASE_APPROACH && Descending(tr::kVertExpDes)(f);
        })}},
      {"activate_appr_in_alt_capture", false, {{"activate_appr", Climbing(tr::kVertAltCapture)}}},
      // TOGA out of a V/S climb and out of an FPA climb in the approach
      // phase (the trainee's own selections: the go-around's pitch takes
      // over from them)
      {"toga_out_of_vs",
       false,
       {{"activate_appr", kClimb},
        {"vs_pull", ApproachClimbing()},
        kTogaStep([](trainee::Flight& f) {
          return f.Phase() == PHASE_APPROACH && f.St().cVertMode == tr::kVertVs && f.Av().dVertSpd > 300.0;
        })},
       12 * 60,
       1},
      {"toga_out_of_fpa",
       false,
       {{"activate_appr", kClimb},
        {"vs_pull", ApproachClimbing()},
        {"hdg_trk", [](trainee::Flight& f) { return f.Phase() == PHASE_APPROACH && f.St().cVertMode == tr::kVertVs; }},
        kTogaStep([](trainee::Flight& f) {
          return f.Phase() == PHASE_APPROACH && f.St().cVertMode == tr::kVertFpa && f.Av().dVertSpd > 300.0;
        })},
       12 * 60,
       1},
      // the lever beside the thrust column's alone at FLX/MCT for a minute
      // in the climb under the speed limit's altitude: THR CLB stays shown,
      // the A/THR holds the managed speed, the speed limit with it
      {"one_lever_mct_under_the_speed_limit",
       false,
       {{"one_lever", [](trainee::Flight& f) { return kClimb(f) && f.Av().dAltitude < 7000.0; },
         2u | (trainee::kA320 ? 4u : 0u) | 50u << 8, 3u | 4u | ~0u << 8}},
       12 * 60,
       1},
      // ALT under VminAp at idle: level in the approach phase with the
      // flaps 2 or more, the levers at IDLE, then the flaps in at once (the
      // clean VLS far over the speed): ALT gives height for the speed
      {"alt_under_vminap_at_idle",
       false,
       {{"activate_appr", kClimb},
        {"levers", [](trainee::Flight& f) {
           const uint8_t m = f.St().cVertMode;
           return f.Phase() == PHASE_APPROACH && (m == tr::kVertAlt || m == tr::kVertCrzAlt) &&
                  f.Man().lFlapsLever >= 2 && std::fabs(f.Av().dVertSpd) < 100.0;
         }, 50u << 8, ~0u},
        {"flaps", [](trainee::Flight& f) {
           return f.Phase() == PHASE_APPROACH && f.Man().lLeverPos[0] == LEVER_IDLE && f.Man().lFlapsLever >= 2;
         }, 50u << 8, ~0u}},
       12 * 60,
       1},
      // a hold at a fix ahead inserted in the climb, entered, flown a lap
      // or more and left as the seed draws
      {"hold_laps", false, {{"hold", trainee::act::EnRoute}}, 45 * 60},
      // (the fixes ahead then: XWA01, XWA02, XWA03, XTM02) at XWA02, the
      // trainee's own inbound course, turn and leg, left by IMM EXIT, RESUME
      // HOLD and IMM EXIT a lap later; at XWA01 (a computed hold) changed
      // and reverted, left by IMM EXIT; XTM02 cleared on F-PLN before its entry
      {"hold_own_resumed", false, {{"hold", trainee::act::EnRoute, 1u << 4 | 1u << 17 | 1u << 20, kHoldBits}}, 45 * 60},
      {"hold_computed_reverted", false, {{"hold", trainee::act::EnRoute, 0u << 4 | 0u << 17 | 2u << 20, kHoldBits}},
       45 * 60},
      {"hold_cleared", false, {{"hold", trainee::act::EnRoute, 3u << 4 | 2u << 17, 15u << 4 | 3u << 17}}, 45 * 60},
      // the heading flown more than 90 degrees off the destination's
      // localizer with LOC or APPR armed, near the approach: away from its
      // line and the runway, then back onto it 100-175 degrees off; away
      // from it, then closing on it 130 degrees off with LOC or APPR pressed
      // only within a NM of it, where the turn onto the course would meet
      // the beam flying away from the runway: the capture stays armed across
      // the beam (pressed once turned, 4 NM out, a capture is taken at once);
      // away until 38 degrees off its course (beside its coverage), then
      // closing on it 95-126 degrees off with APPR (the localizer taken, or not, per the capture's laws)
      {"loc_wild_away_then_back", false, {{"hdg_off_loc", NearLoc(25.0), kWildAwayBack, kWildVariant}}, 30 * 60},
      {"loc_wild_crossed_late",
       false,
       {{"hdg_off_loc", NearLoc(25.0), kWildAway | WildOff(100), kWildVariant | kWildOffMask},
        {"hdg_off_loc_late", OffTheLine(3.0), kWildClosing | WildOff(130), kWildVariant | kWildOffMask}},
       30 * 60,
       2,
       10.0},
      {"appr_wild_from_beside_the_coverage",
       false,
       {{"hdg_off_loc", NearLoc(10.0), kWildAway | WildOff(100), kWildVariant | kWildOffMask},
        {"hdg_off_loc", BesideTheCoverage(38.0), kWildClosing | kWildAppr, kWildVariant | kWildLocPb | kWildOffStepMask}},
       45 * 60},
  };
  return kRows;
}
}  // namespace situation

struct SituationCase {
  size_t row;
  uint32_t seed;
};
class RandomTraineeSituation : public ::testing::TestWithParam<SituationCase> {};
TEST_P(RandomTraineeSituation, FliesInsideTheEnvelope) {
  const situation::Row& row = situation::Rows()[GetParam().row];
  if (row.a320Only && !trainee::kA320) GTEST_SKIP() << "the A320's expedite modes";
  std::mt19937 g(GetParam().seed);
  std::vector<trainee::Planned> chosen;
  for (const situation::Step& s : row.steps) {
    const uint32_t drawn = static_cast<uint32_t>(g());
    const int32_t kind = KindOf(s.kind);
    // (waited for until its row allows it too: an action not allowed long
    // after its moment would be dropped)
    const situation::Ready ready = [r = s.ready, kind](trainee::Flight& f) {
      return r(f) && trainee::Table()[static_cast<size_t>(kind)].allowed(f);
    };
    chosen.push_back({0, kind, (drawn & ~s.mask) | (s.force & s.mask), ready});
  }
  trainee::Options o = trainee::Short();
  o.periodS = row.flownS;
  o.settleS = 90;
  trainee::Flight f(chosen, o);
  const trainee::Outcome out = f.Fly();
  if (std::getenv("PXT_FLIGHT_LOG")) std::printf("%s", f.Log().c_str());
  EXPECT_EQ(out.failure, "") << f.Log();
  EXPECT_EQ(out.done.size(), row.steps.size()) << "not every action was done\n" << f.Log();
  EXPECT_GE(f.WildArmedS(), row.wildArmedS) << "the capture armed on a wild track, the beam in reach\n" << f.Log();
  if (!out.failure.empty()) {
    // (shrunk to the fewest of the row's steps that still fail the same way)
    trainee::Outcome last;
    int32_t flown = 0;
    const std::vector<int32_t> kept =
        trainee::Shrink(f, out, trainee::EnvInt("PXT_TRAINEE_SHRINK", 6), last, flown);
    std::string steps;
    for (int32_t i : kept) steps += std::string(steps.empty() ? "" : ", ") + row.steps[static_cast<size_t>(i)].kind;
    ADD_FAILURE() << "shrunk in " << flown << " replays to the steps " << (steps.empty() ? "(none)" : steps) << ": "
                  << last.failure.substr(0, last.failure.find('\n'));
  }
}
std::vector<SituationCase> SituationCases() {
  std::vector<SituationCase> c;
  for (size_t r = 0; r < situation::Rows().size(); ++r)
    for (uint32_t seed = 1; seed <= static_cast<uint32_t>(situation::Rows()[r].seeds); ++seed) c.push_back({r, seed});
  return c;
}
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeSituation, ::testing::ValuesIn(SituationCases()), [](const auto& i) {
  return std::string(situation::Rows()[i.param.row].name) + "_seed_" + std::to_string(i.param.seed);
});

// Whole seeds drawn from the table with the heading flown wild of the
// destination's localizer (kSixthKinds), each flying it with LOC or APPR
// armed: 45078 (TRK 106 degrees off XADS 36's course closing on its line
// 4.3 NM left of it, 29 NM out, LOC), 45093 (ENABLE ALTN: HDG 180 degrees
// off XADU 09's course away from its line, then back 119 degrees off,
// LOC) and 45064 (HDG 104 degrees off XADS 36's, APPR), in both editions;
// each captures the localizer beyond a square intercept and lands. And
// 45017 (NEW DEST XADU, APPR pressed early: the routine's vectors onto
// XADU 09's localizer). And 47081 (ENABLE ALTN and the northern XADU's
// runway 09 at 12000 ft and 287 kt, TRK 121 degrees off its course closing
// from 7.5 NM, then HDG pushed: on the A330/A340 LOC* engaged 4.5 NM beside
// the beam 15 dots off, and its near law's 6 degrees a dot turned the
// aircraft square across the beam, 1.1 NM past it; the law's intercept is
// now no steeper than its far law's 20 degrees). A failure is shrunk to
// the fewest actions that still fail, printed with its replay.
class RandomTraineeWildLocalizer : public ::testing::TestWithParam<uint32_t> {};
TEST_P(RandomTraineeWildLocalizer, FliesInsideTheEnvelope) {
  trainee::Options o = trainee::Whole();
  o.kinds = trainee::kSixthKinds;
  EXPECT_EQ(trainee::FlySeed(GetParam(), o, 40), "");
}
INSTANTIATE_TEST_SUITE_P(Ci, RandomTraineeWildLocalizer, ::testing::Values(45078u, 45093u, 45064u, 45017u, 47081u),
                         [](const auto& i) { return "seed_" + std::to_string(i.param); });
