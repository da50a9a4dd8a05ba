// The RADIONAV stand-in library: its record published at start with the
// descriptors of both MCDU sides, every service call and descriptor entry
// logged on the debug output, the script [RADIONAV] script= names played one
// cycle at a time (navigation mode, accuracies, GPS primary, ILS and BFO
// words), and the ILS of the primary plan's destination runway
// (standins/ils.h) tuned each cycle from the aircraft's position, with
// declinations of 0, unless the pilot tuned another ILS on RAD NAV. The RAD
// NAV entries are checked and tuned as the aircraft's radios take them
// (standins/radnav_entries.h), against DATABASE's navaids where it runs. It
// binds MODELAV, DATABASE and PLANNER where they run; without the aircraft
// and the plan it tunes no ILS by itself. Its state file
// keeps the record's words (the receivers' states among them) and its cycle
// count; the A320 edition writes it in RADIONAV's own file 17 layout
// (standins/radionav_state.h), its own words in the table the layout leaves
// to RADIONAV.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "records/database.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"
#include "standins/fill.h"
#include "standins/ils.h"
#include "standins/state.h"
#ifdef FMGS_EDITION_A320
#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "standins/radionav_state.h"
#endif

namespace {
using RadioNavModule =
    standins::ScriptedModule<SRadioNav, fmgs::kModRadioNav, standins::FillRadioNav,
                             standins::kRadioNavFields, std::size(standins::kRadioNavFields),
                             standins::kRadioNavSection, standins::kRadioNavState,
                             std::size(standins::kRadioNavState)>;

SModelAv* g_av = nullptr;
SDatabase* g_db = nullptr;
SPlanner* g_planner = nullptr;
SSteerer* g_steerer = nullptr;
constexpr double kMetresPerNm = 1852.0;
constexpr int32_t kIlsDme = 5;  // navaid class of an ILS/DME

int32_t Bind() {
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModModelAv, &g_av)) return r;
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModDatabase, &g_db)) return r;
  standins::radionav::Av() = g_av;
  standins::radionav::Db() = g_db;
  if (int32_t r = pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModPlanner, &g_planner)) return r;
  return pxkit::BindIfPresent(RadioNavModule::Base::side, fmgs::kModSteerer, &g_steerer);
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

// The runway's course, degrees, and whether it is magnetic: the A320's
// runway record keeps whole degrees, negative when true.
#ifdef FMGS_EDITION_A320
double RwyCourse(const BddRunway& rwy) { return std::abs(static_cast<double>(rwy.lBearing)); }
bool RwyMagnetic(const BddRunway& rwy) { return rwy.lBearing >= 0; }
#else
double RwyCourse(const BddRunway& rwy) { return rwy.Bearing.dDeg; }
bool RwyMagnetic(const BddRunway& rwy) { return rwy.Bearing.lMagnetic == 1; }
#endif

// The destination runway's ILS at the aircraft's present position.
void TuneIlsSignals() {
  SRadioNav& r = RadioNavModule::Base::record;
  r.dIlsDecl = 0;
  // Without the aircraft and the plan the ILS words are the script's.
  if (!g_av || !g_planner) return;
  const BddRunway& rwy = g_planner->PrimaryFPLN.ProcRwy[1];
  // An ILS the pilot tuned stays tuned whatever the plan holds; it gives
  // signals only when it is the destination runway's and in range.
  const bool pilot = standins::radionav::PilotIls(r);
  auto noSignal = [&]() {
    r.lLocValid = r.lGsValid = 0;
    r.dLocDev = r.dGsDev = r.dLocAngle = 0;
  };
  if (pilot && (rwy.szLocIdent[0] == '\0' ||
                std::strncmp(r.szIlsIdent, rwy.szLocIdent, sizeof r.szIlsIdent) != 0))
    return noSignal();
  const bool known = rwy.szRwy[0] != '\0' && rwy.szLocIdent[0] != '\0' && rwy.lLength > 0 &&
                     std::isfinite(rwy.dLat) && std::isfinite(rwy.dLong) &&
                     std::isfinite(RwyCourse(rwy));
  if (!known) return pilot ? noSignal() : Untune(r);
  // With declinations of 0 a magnetic course is the true one.
  const standins::IlsRunway ils{rwy.dLat, rwy.dLong, RwyCourse(rwy),
                                rwy.lLength / kMetresPerNm, static_cast<double>(rwy.lThreshElev)};
  // The localizer stays tracked out to its capture window only while the
  // autoflight has it: a beam crossed with no localizer mode engaged is
  // tracked again by its dots alone, so that APPR pushed beside it later
  // captures it before it tracks it.
  namespace tr = steerer_traits;
  int32_t prevLoc = r.lLocValid;
  if (prevLoc == standins::ILS_TRACK && g_steerer &&
      !(g_steerer->cLatMode >= tr::kLatLocCapture && g_steerer->cLatMode <= tr::kLatLastLoc))
    prevLoc = standins::ILS_CAPTURE;
  const standins::IlsSignals s =
      standins::IlsAt(ils, g_av->dLatitude, g_av->dLongitude, g_av->dAltitude,
                      {g_av->dTrack, g_av->dTurnRadius}, prevLoc, r.lGsValid);
  if (!s.bTuned) return pilot ? noSignal() : Untune(r);
  r.lIlsTuned = 1;
  std::memcpy(r.szIlsIdent, rwy.szLocIdent, sizeof r.szIlsIdent - 1);
  r.szIlsIdent[sizeof r.szIlsIdent - 1] = '\0';
  std::memcpy(r.szIlsIcao, rwy.szIcao, sizeof r.szIlsIcao - 1);
  r.szIlsIcao[sizeof r.szIlsIcao - 1] = '\0';
  r.lIlsCrsValid = 1;
  r.lIlsType = kIlsDme;
  r.dIlsFreq = rwy.dLocFreq;
  r.dIlsCrs = RwyCourse(rwy);
  r.lIlsRecv = RwyMagnetic(rwy) ? 1 : 0;
  r.dIlsDist = r.dIlsDmeDist = s.dDistNm;
  r.dLocAngle = s.dLocAngle;
  r.dLocDev = s.dLocDev;
  r.lLocValid = s.lLocValid;
  r.dGsDev = s.dGsDev;
  r.lGsValid = s.lGsValid;
}

// The ILS tuned each cycle; a course the pilot entered on RAD NAV stays
// the course whatever the receiver tunes or loses, until cleared.
void TuneIls() {
  SRadioNav& r = RadioNavModule::Base::record;
  const bool pilotCrs = standins::radionav::PilotIlsCrs(r);
  const double crs = r.dIlsCrs;
  TuneIlsSignals();
  if (!pilotCrs) return;
  r.dIlsCrs = crs;
  r.lIlsCrsValid = 1;
}

#ifdef FMGS_EDITION_A320
// File 17 in RADIONAV's layout: the receivers' idents and ICAO codes, the
// deselected navaids, the localizer words and GPS PRIMARY in their places,
// and the whole of the stand-in's own state (the kit's codec bytes, behind
// the layout mark "PXRN" and their length) in the table the layout leaves
// to RADIONAV. A file without the mark (written by another RADIONAV) gives
// the settled members alone.
constexpr char kOwnMark[4] = {'P', 'X', 'R', 'N'};

std::string Text(const char* s, size_t n) { return std::string(s, strnlen(s, n)); }
template <size_t N>
void PutText(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}

void ToImage(const SRadioNav& r, radnavstate::RadioNavImage& im) {
  using namespace radnavstate;
  for (int32_t k = 0; k < 6; ++k)
    SetNavAid(im, k, Text(r.NavAid[k].szIdent, 5), Text(r.NavAid[k].szIcao, 3));
  SetIls(im, 0, Text(r.szIlsIdent, 5), Text(r.szIlsIcao, 3));
  SetIls(im, 1, Text(r.Ils2.szIlsIdent, 5), Text(r.Ils2.szIlsIcao, 3));
  for (int32_t d = 0; d < 6; ++d)
    SetDesel(im, d, Text(r.DeselNavaid[d].szIdent, 5), Text(r.DeselNavaid[d].szIcao, 3),
             r.DeselNavaid[d].lType);
  im.lNbDeselNavaids = r.lNbDeselNavaids;
  im.lLocValid = r.lLocValid;
  im.dLocDev = r.dLocDev;
  im.dGsDev = r.dGsDev;
  im.lGpsPrimary = r.lGpsPrimary;
}

void FromImage(const radnavstate::RadioNavImage& im, SRadioNav& r) {
  using namespace radnavstate;
  for (int32_t k = 0; k < 6; ++k) {
    PutText(r.NavAid[k].szIdent, NavAidIdent(im, k));
    PutText(r.NavAid[k].szIcao, NavAidIcao(im, k));
  }
  PutText(r.szIlsIdent, IlsIdent(im, 0));
  PutText(r.szIlsIcao, IlsIcao(im, 0));
  PutText(r.Ils2.szIlsIdent, IlsIdent(im, 1));
  PutText(r.Ils2.szIlsIcao, IlsIcao(im, 1));
  for (int32_t d = 0; d < 6; ++d) {
    PutText(r.DeselNavaid[d].szIdent, DeselIdent(im, d));
    PutText(r.DeselNavaid[d].szIcao, DeselIcao(im, d));
    r.DeselNavaid[d].lType = DeselClass(im, d);
  }
  r.lNbDeselNavaids = im.lNbDeselNavaids;
  r.lLocValid = im.lLocValid;
  r.dLocDev = im.dLocDev;
  r.dGsDev = im.dGsDev;
  r.lGpsPrimary = im.lGpsPrimary;
}

int32_t SaveFile17() {
  radnavstate::Context& c = radnavstate::Ctx();
  HostRecord* h = RadioNavModule::Base::side.Host();
  c.host = h;
  c.rec = radnavstate::RadioNavImage{};
  c.vars = radnavstate::RadioNavVars{};
  if (h) c.vars.lTimeStamp = h->lSecOfDay;
  ToImage(RadioNavModule::Base::record, c.rec);
  const std::string own = RadioNavModule::Base::codec.Save(&RadioNavModule::Base::record);
  const int32_t n = static_cast<int32_t>(own.size());
  if (own.size() + 8 <= sizeof c.vars.cTable) {
    std::memcpy(c.vars.cTable, kOwnMark, 4);
    std::memcpy(c.vars.cTable + 4, &n, 4);
    std::memcpy(c.vars.cTable + 8, own.data(), own.size());
  }
  return radnavstate::LoadRadioNavState(1003);
}

int32_t RestoreFile17() {
  radnavstate::Context& c = radnavstate::Ctx();
  c.host = RadioNavModule::Base::side.Host();
  c.rec = radnavstate::RadioNavImage{};
  c.vars = radnavstate::RadioNavVars{};
  if (int32_t r = radnavstate::LoadRadioNavState(1004)) return r;
  SRadioNav& rec = RadioNavModule::Base::record;
  if (std::memcmp(c.vars.cTable, kOwnMark, 4) != 0) {
    FromImage(c.rec, rec);
    return 0;
  }
  int32_t n = 0;
  std::memcpy(&n, c.vars.cTable + 4, 4);
  const pxkit::StateCodec& codec = RadioNavModule::Base::codec;
  std::string why;
  if (n < 0 || static_cast<size_t>(n) != codec.Size() || codec.Size() + 8 > sizeof c.vars.cTable)
    why = "RADIONAV's own state has another size.\n";
  const std::string own = why.empty() ? std::string(reinterpret_cast<const char*>(c.vars.cTable) + 8,
                                                    static_cast<size_t>(n))
                                      : std::string();
  if (why.empty()) why = codec.Check(own);
  if (!why.empty()) {
    Fmgs00NewsSend(fmgs::kModRadioNav, ERR_STATE_FILE, "%s", why.c_str());
    return ERR_STATE_FILE;
  }
  codec.Load(own, &rec);
  return 0;
}
#endif
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModRadioNav);
  if (c == INIT_START || c == INIT_END) {
    g_av = nullptr;
    g_db = nullptr;
    standins::radionav::Av() = nullptr;
    standins::radionav::Db() = nullptr;
    g_planner = nullptr;
  }
  if (c == INIT_BIND) return Bind();
#ifdef FMGS_EDITION_A320
  if (c == INIT_SAVE) return SaveFile17();
  if (c == INIT_RESTORE) return RestoreFile17();
#endif
  return RadioNavModule::Init(c, h);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Exec(int32_t c) {
  if (RadioNavModule::Base::side.Runs(c)) TuneIls();
  return RadioNavModule::Exec(c);
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs09Test(int32_t c, void* f, void* l) {
  return RadioNavModule::Test(c, f, l);
}
