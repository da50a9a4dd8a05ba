// The RADIONAV stand-in library: its record published at start with the
// descriptors of both MCDU sides, every service call and descriptor entry
// logged on the debug output, the script [RADIONAV] script= names played one
// cycle at a time (navigation mode, accuracies, GPS primary, ILS and BFO
// words), and the ILS of the primary plan's destination runway
// (standins/ils.h) tuned each cycle from the aircraft's position, with
// declinations of 0, unless the pilot tuned another ILS on RAD NAV. The RAD
// NAV entries are checked and tuned as the aircraft's radios take them
// (standins/radnav_entries.h), against DATABASE's navaids where it runs. It
// binds MODELAV, DATABASE and (A330/A340 edition) PLANNER where they run;
// without the aircraft and the plan it tunes no ILS by itself. Its state file
// keeps the record's words (the receivers' states among them) and its cycle
// count.
#include <cstring>

#include "records/database.h"
#include "records/modelav.h"
#include "standins/fill.h"
#include "standins/ils.h"
#include "standins/state.h"
#ifndef FMGS_EDITION_A320
#include "records/planner.h"
#endif

namespace {
using RadioNavModule =
    standins::ScriptedModule<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav,
                             standins::kRadioNavFields, std::size(standins::kRadioNavFields),
                             standins::kRadioNavSection, standins::kRadioNavState,
                             std::size(standins::kRadioNavState)>;

SModelAv* g_av = nullptr;
SDatabase* g_db = nullptr;
#ifndef FMGS_EDITION_A320
SPlanner* g_planner = nullptr;
#endif
constexpr double kMetresPerNm = 1852.0;
constexpr int32_t kIlsDme = 5;  // navaid class of an ILS/DME

int32_t Bind() {
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModModelAv, &g_av)) return r;
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModDatabase, &g_db)) return r;
  standins::radionav::Av() = g_av;
  standins::radionav::Db() = g_db;
#ifndef FMGS_EDITION_A320
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModPlanner, &g_planner)) return r;
#endif
  return 0;
}

void Untune(SRadioNav& r) {
  r.lIlsTuned = 0;
  std::memset(r.szIlsIdent, 0, sizeof r.szIlsIdent);
  std::memset(r.szIlsIcao, 0, sizeof r.szIlsIcao);
  r.lIlsCrsValid = 0;
  r.lIlsType = 0;
  r.dIlsFreq = r.dIlsCrs = r.dIlsDist = r.dIlsDmeDist = 0;
  r.lIlsRecv = 0;
  r.dLocAngle = r.dLocDev = r.dGsDev = 0;
  r.lLocValid = r.lGsValid = 0;
}

// The destination runway's ILS at the aircraft's present position.
void TuneIls() {
  SRadioNav& r = RadioNavModule::Base::record;
  r.dIlsDecl = 0;
#ifndef FMGS_EDITION_A320
  // Without the aircraft and the plan the ILS words are the script's.
  if (!g_av || !g_planner) return;
  const BddRunway& rwy = g_planner->PrimaryFPLN.ProcRwy[1];
  // An ILS the pilot tuned stays tuned; it gives signals only when it is the
  // destination runway's.
  if (standins::radionav::PilotIls(r) &&
      std::strncmp(r.szIlsIdent, rwy.szLocIdent, sizeof r.szIlsIdent) != 0) {
    r.lLocValid = r.lGsValid = 0;
    r.dLocDev = r.dGsDev = r.dLocAngle = 0;
    return;
  }
  const bool known = rwy.szRwy[0] != '\0' && rwy.szLocIdent[0] != '\0' && rwy.lLength > 0 &&
                     std::isfinite(rwy.dLat) && std::isfinite(rwy.dLong) &&
                     std::isfinite(rwy.Bearing.dDeg);
  if (!known) return Untune(r);
  // With declinations of 0 a magnetic course is the true one.
  const standins::IlsRunway ils{rwy.dLat, rwy.dLong, rwy.Bearing.dDeg,
                                rwy.lLength / kMetresPerNm, static_cast<double>(rwy.lThreshElev)};
  const standins::IlsSignals s =
      standins::IlsAt(ils, g_av->dLatitude, g_av->dLongitude, g_av->dAltitude, r.lLocValid,
                      r.lGsValid);
  if (!s.bTuned) return Untune(r);
  r.lIlsTuned = 1;
  std::memcpy(r.szIlsIdent, rwy.szLocIdent, sizeof r.szIlsIdent - 1);
  r.szIlsIdent[sizeof r.szIlsIdent - 1] = '\0';
  std::memcpy(r.szIlsIcao, rwy.szIcao, sizeof r.szIlsIcao - 1);
  r.szIlsIcao[sizeof r.szIlsIcao - 1] = '\0';
  r.lIlsCrsValid = 1;
  r.lIlsType = kIlsDme;
  r.dIlsFreq = rwy.dLocFreq;
  r.dIlsCrs = rwy.Bearing.dDeg;
  r.lIlsRecv = rwy.Bearing.lMagnetic == 1 ? 1 : 0;
  r.dIlsDist = r.dIlsDmeDist = s.dDistNm;
  r.dLocAngle = s.dLocAngle;
  r.dLocDev = s.dLocDev;
  r.lLocValid = s.lLocValid;
  r.dGsDev = s.dGsDev;
  r.lGsValid = s.lGsValid;
#endif
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModRadioNav);
  if (c == INIT_START || c == INIT_END) {
    g_av = nullptr;
    g_db = nullptr;
    standins::radionav::Av() = nullptr;
    standins::radionav::Db() = nullptr;
#ifndef FMGS_EDITION_A320
    g_planner = nullptr;
#endif
  }
  if (c == INIT_BIND) return Bind();
  return RadioNavModule::Init(c, h);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Exec(int32_t c) {
  if (RadioNavModule::Base::side.Runs(c)) TuneIls();
  return RadioNavModule::Exec(c);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Test(int32_t c, void* f, void* l) {
  return RadioNavModule::Test(c, f, l);
}
