// nd_gallery (make nd-gallery): flies the sample flight, XAOR 09L to the
// ILS 36 at XADS with a hold at XWA03 (the closed-loop rig and its pilot, as
// the flight test and the benchmark fly it), and writes the captain's ND as
// the driver draws it at six moments into FOLDER:
//   1-climb-arc40.png          climbing through 6000 ft, ARC 40
//   2-cruise-rose-nav80.png    30 s into the cruise, ROSE NAV 80
//   3-plan160.png              then PLAN 160
//   4-temporary-arc40.png      then LAT REV HOLD at the TO waypoint, ARC 40,
//                              the temporary plan shown (and erased after)
//   5-hold-arc20.png           XWA03 the TO waypoint, ARC 20, once (T/D) and
//                              (DECEL) show before it (else 12 NM before it)
//   6-ils-final-rose-ils.png   on the final below 1500 ft, ROSE ILS
//   nd_gallery FOLDER [SIZE]   SIZE 64..4096, default 768
// nd_gallery_a320 flies the A320 flight (FL100, no hold, the step climb to
// FL120 at XWA01 inserted 10 s into the cruise: frames 2 to 4 show its step
// point at XWA01; frame 5 is the descent toward XWA03 in ARC 20, (T/D) and
// (DECEL) ahead where they show).
// Each written file is named on the standard output with what the plan
// held before the TO waypoint. Exit 0 when all six were written; 1 bad
// arguments; 2 the modules did not start or the preflight failed (the
// frames written so far stay); 3 Qt does not run or a PNG cannot be written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "closedloop/flight_rig.h"
#include "ndwin/render.h"
#include "pxhub/hub.h"

namespace {

constexpr int kMaxCycles = 90 * 60 * 10;
constexpr int kSettleCycles = 25;  // past the 1.5 s of MODE CHANGE / RANGE CHANGE
constexpr int32_t kRoseIls = 0, kRoseNav = 2, kArc = 3, kPlan = 4;  // FCU ModeND
constexpr int32_t kAllNdControls = FCU_EVT_ND_ALL;                  // FCU event

std::string Trimmed(const char* s) {
  const char* b = s;
  while (*b == ' ') ++b;
  const char* e = b + std::strlen(b);
  while (e > b && e[-1] == ' ') --e;
  return std::string(b, e);
}

// Whether the frame holds an item of symbol `code`.
bool Shows(const SNdDisplay& d, int32_t code) {
  for (const NdSymbol& s : d.NdSymbols)
    if (s.lSymbol == code) return true;
  return false;
}

class Gallery {
 public:
  Gallery(std::string folder, int32_t size) : folder_(std::move(folder)), size_(size) {}

  int Run() {
    closedloop::FlightRig rig;
    if (rig.Ready() != 0) {
      std::fprintf(stderr, "nd_gallery: the modules did not start (%d)\n", rig.Ready());
      return 2;
    }
#ifdef FMGS_EDITION_A320
    closedloop::Pilot pilot = closedloop::Pilot::A320Sample();
    std::string failed = pilot.Preflight(rig);
#else
    closedloop::Pilot pilot;
    pilot.descend = pilot.approach = true;
    std::string failed = pilot.Preflight(rig);
    if (failed.empty()) failed = pilot.HoldAtXwa03(rig);
#endif
    if (!failed.empty()) {
      std::fprintf(stderr, "nd_gallery: the preflight failed:\n%s\n", failed.c_str());
      return 2;
    }
    pilot.LineUp(rig);
    int cruise = 0;
    bool climb = false, rose = false, toHold = false, hold = false, final = false;
    for (int n = 0; n < kMaxCycles && written_ < 6 && ok_; ++n) {
      pilot.Step(rig);
      const SSteerer& st = rig.Steerer();
      const SModelAv& av = rig.ModelAv();
      if (!climb && st.lPhase == PHASE_CLIMB && av.dAltitude >= 6000.0) {
        climb = true;
        Shot(rig, pilot, kArc, 40, "1-climb-arc40.png");
      }
      cruise = st.lPhase == PHASE_CRUISE ? cruise + 1 : 0;
      if (!rose && cruise >= 300) {
        rose = true;
        Shot(rig, pilot, kRoseNav, 80, "2-cruise-rose-nav80.png");
        Shot(rig, pilot, kPlan, 160, "3-plan160.png");
        Temporary(rig, pilot);
      }
      // The hold fix ahead in ARC 20 as soon as it is the TO waypoint; the
      // frame taken once (T/D) and (DECEL) both show before it, else 12 NM
      // before the fix.
      const std::string to = Trimmed(rig.NdFrame(0).txtToIdent.szText);
      if (!toHold && to == "XWA03" && av.lAcState == MODELAV_STATE_AIRBORNE) {
        toHold = true;
        SetNd(rig, pilot, kArc, 20);
      }
      if (toHold && !hold &&
          ((Shows(rig.NdFrame(0), 9) && Shows(rig.NdFrame(0), 14)) || st.dDistToGo <= 12.0)) {
        hold = true;
        Save(rig, "5-hold-arc20.png");
      }
      if (!final && st.lPhase == PHASE_APPROACH && av.dRadioAlt > 0.0 && av.dRadioAlt < 1500.0) {
        final = true;
        Shot(rig, pilot, kRoseIls, 20, "6-ils-final-rose-ils.png");
      }
    }
    if (!ok_) return 3;
    if (written_ < 6) {
      std::fprintf(stderr, "nd_gallery: the flight gave %d of the 6 frames\n", written_);
      return 2;
    }
    return 0;
  }

 private:
  // The captain's FCU ND controls, given to ND as one event, then flown on
  // until the mode or range change has gone.
  void SetNd(closedloop::FlightRig& rig, closedloop::Pilot& pilot, int32_t mode, int32_t range) {
    SFcu& fcu = rig.Fcu();
    fcu.ModeND[0] = mode;
    fcu.RangeND[0] = range;
    fcu.lLastEvent = kAllNdControls;
    rig.Cycle();
    fcu.lLastEvent = 0;
    for (int k = 0; k < kSettleCycles; ++k) pilot.Step(rig);
  }
  void Shot(closedloop::FlightRig& rig, closedloop::Pilot& pilot, int32_t mode, int32_t range,
            const char* name) {
    SetNd(rig, pilot, mode, range);
    Save(rig, name);
  }
  void Save(closedloop::FlightRig& rig, const char* name) {
    const std::string file = (std::filesystem::path(folder_) / name).string();
    const SNdDisplay& d = rig.NdFrame(0);
    if (!ndwin::SavePng(ndwin::Render(ndwin::Build(d), size_, size_), file)) {
      std::fprintf(stderr, "nd_gallery: cannot write %s\n", file.c_str());
      ok_ = false;
      return;
    }
    ++written_;
    // What lies before the TO waypoint, for the reader of the frame.
    const FPLN& p = rig.Planner().PrimaryFPLN;
    std::string plan;
    for (int32_t i = 0; i < p.lNbL && i < 8; ++i)
      if (p.L[i]) plan += std::string(i ? " " : "") + p.L[i]->szIdent;
    std::printf("%s: TO %s, plan %s...\n", file.c_str(), Trimmed(d.txtToIdent.szText).c_str(),
                plan.c_str());
  }
  // LAT REV at the TO waypoint (row 2 of F-PLN), HOLD: the temporary plan
  // with its hold shown in ARC 40; then ERASE, so the flight goes on as
  // planned.
  void Temporary(closedloop::FlightRig& rig, closedloop::Pilot& pilot) {
    SetNd(rig, pilot, kArc, 40);
    auto rowOf = [&rig](const char* text, size_t col) {
      for (int32_t k = 1; k <= 6; ++k)
        if (rig.Line(0, 2 * k + 1).compare(col - 1, std::strlen(text), text) == 0) return k;
      return 0;
    };
    bool shown = false;
    for (int tries = 0; tries < 20 && !shown; ++tries) {
      rig.Keys(0, "<F-PLN><2L>", 3);
      const int32_t hold = rowOf("HOLD", 2);
      if (hold == 0) {
        rig.Keys(0, "<CLR>", 10);
        continue;
      }
      char key[8];
      std::snprintf(key, sizeof key, "<%dL>", hold);
      rig.Keys(0, key, 5);
      shown = rig.Mcdu(0).lCurFpln == 2;
    }
    if (!shown) {
      std::fprintf(stderr, "nd_gallery: no temporary plan on MCDU 1:\n%s\n", rig.Lines(0).c_str());
      return;
    }
    for (int k = 0; k < 10; ++k) rig.Cycle();
    Save(rig, "4-temporary-arc40.png");
    if (rig.Line(0, 13).find("ERASE") != std::string::npos) rig.Keys(0, "<6L>", 5);
    rig.Keys(0, "<F-PLN>", 2);
  }

  std::string folder_;
  int32_t size_;
  int written_ = 0;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: nd_gallery FOLDER [SIZE]   (SIZE 64..4096, default 768)\n", stderr);
    return 1;
  }
  int32_t size = 768;
  if (argc == 3) {
    char* end = nullptr;
    const long v = std::strtol(argv[2], &end, 10);
    if (!*argv[2] || *end || v < 64 || v > 4096) {
      std::fputs("usage: nd_gallery FOLDER [SIZE]   (SIZE 64..4096, default 768)\n", stderr);
      return 1;
    }
    size = static_cast<int32_t>(v);
  }
  // The rig works in a folder of its own: the output folder made absolute first.
  std::error_code ec;
  const std::string folder = std::filesystem::absolute(argv[1], ec).string();
  std::filesystem::create_directories(folder, ec);
  if (!pxhub::Start(nullptr)) {
    std::fputs("nd_gallery: Qt does not run\n", stderr);
    return 3;
  }
  const int r = Gallery(folder, size).Run();
  pxhub::Stop();
  return r;
}
