// The MCDU's module steps: start (own fields, SMcdu, the display driver),
// binding of its eleven neighbours, the cycle and the layout test. Each step
// works on the instance's state handed to it.
#include <cstdio>
#include <cstring>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/module.h"
#include "mcdu/core.h"
#include "mcdu/keys320.h"
#include "mcdu/page_numbers.h"
#include "px/loader.h"
#include "records/mcdu_formats.h"

namespace mcdu {
namespace {


// Driver library by lMcduMode (1 virtual, 2 physical) and side index.
constexpr const char* kDriverPath[2][2] = {
    {"\\MCDU\\MCDU_V\\MCDU_V.DLL", "\\MCDU\\MCDU_V\\MCDU_V2.DLL"},
    {"\\MCDU\\MCDU_P\\MCDU_P.DLL", "\\MCDU\\MCDU_P\\MCDU_P2.DLL"},
};

// The A320 code of an own field's format: the A320 has no degree-glyph
// positions and no bearing format (its masks carry the glyph; a bearing
// prints as a number).
[[maybe_unused]] int32_t A320Code(int32_t lFormat) {
  switch (lFormat) {
    case 1: return F320_INT;
    case 3: return F320_TEXT;
    case 4: case 6: return F320_LATITUDE;
    case 5: case 7: return F320_LONGITUDE;
    case 15: return F320_RAW;
    default: return F320_NUMBER;
  }
}

void Field(DataField& f, int32_t lState, int32_t lFormat, void* pValue) {
#ifdef FMGS_EDITION_A320
  lFormat = A320Code(lFormat);
#endif
  f = DataField{0, lState, lFormat, pValue, nullptr};
}

// The start values of the module's own data fields.
void InitOwnFields(OwnFields& o, HostRecord* host) {
  o = OwnFields{};
  for (int32_t k = 0; k < OwnFields::kTexts; ++k) Field(o.Text[k], 8, 3, o.szText[k]);
  for (int32_t k = 0; k < OwnFields::kPrompts; ++k) Field(o.Prompt[k], 5, 3, o.szEmpty);
  for (int32_t k = 0; k < OwnFields::kLists; ++k) Field(o.List[k], 8, 15, o.ListBuffer[k]);
  for (int32_t k = 0; k < OwnFields::kArrows; ++k) {
    std::memcpy(o.szArrow[k], "  ", 3);
    Field(o.Arrow[k], 8, 3, o.szArrow[k]);
  }
  struct Row {
    int32_t lState, lFormat;
    enum Cell { kDouble, kInt, kLat, kLong, kBearing, kIdent, kVersion, kNone } cell;
    int32_t n;  // cell number
  };
  // One row per V field: state, format, value cell.
  static constexpr Row kRows[OwnFields::kValues] = {
      {2, 9, Row::kDouble, 1},   {7, 3, Row::kNone, 0},     {8, 9, Row::kDouble, 2},
      {2, 6, Row::kLat, 0},      {4, 3, Row::kIdent, 0},    {8, 1, Row::kInt, 3},
      {2, 6, Row::kLat, 0},      {8, 9, Row::kDouble, 4},   {2, 9, Row::kDouble, 5},
      {2, 9, Row::kDouble, 6},   {8, 5, Row::kLong, 0},     {2, 23, Row::kBearing, 7},
      {8, 9, Row::kDouble, 8},   {8, 9, Row::kDouble, 9},   {2, 9, Row::kDouble, 8},
      {2, 9, Row::kDouble, 10},  {8, 4, Row::kLat, 0},      {8, 9, Row::kDouble, 11},
      {2, 1, Row::kInt, 12},     {2, 7, Row::kLong, 0},     {8, 5, Row::kLong, 0},
      {2, 9, Row::kDouble, 13},  {2, 9, Row::kDouble, 14},  {2, 9, Row::kDouble, 2},
      {2, 7, Row::kLong, 0},     {8, 3, Row::kVersion, 0},  {8, 4, Row::kLat, 0},
      {2, 9, Row::kDouble, 15},  {2, 23, Row::kBearing, 16}, {8, 4, Row::kLat, 0},
      {8, 5, Row::kLong, 0},
  };
  for (int32_t v = 0; v < OwnFields::kValues; ++v) {
    const Row& r = kRows[v];
    void* cell = nullptr;
    switch (r.cell) {
      case Row::kDouble: cell = &o.dCell[r.n]; break;
      case Row::kInt: cell = r.n == 3 ? &o.lCell3 : &o.lCell12; break;
      case Row::kLat: cell = &o.dLatitude; break;
      case Row::kLong: cell = &o.dLongitude; break;
      case Row::kBearing: cell = r.n == 7 ? &o.Bearing7 : &o.Bearing16; break;
      case Row::kIdent: cell = o.szProgIdent; break;
      // The aircraft version text from its fifth character.
      case Row::kVersion: cell = host ? host->szAircraftVersion + 4 : o.szEmpty; break;
      case Row::kNone: break;
    }
    Field(o.Value[v], r.lState, r.lFormat, cell);
  }
}

void FillRecord(SMcdu& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  r.MajPerf = MajPerf;
  r.MajCurPage = MajCurPage;
  r.AffMessageTexte = AffMessageTexte;
  r.EffMessage = EffMessage;
  r.EffAllMessages = EffAllMessages;
  r.EndInitPages = EndInitPages;
#ifdef FMGS_EDITION_A320
  r.DumpCurPage = DumpCurPage;
  r.DumpAllPages = DumpAllPages;
  r.lCurFpln = 0;
  r.lCurPage = -1;
  r.lFirstLine = 0;
  r.lDupNamesPending = 0;
#else
  r.CheckProgToWpt = CheckProgToWpt;
  r.lCurFpln = 0;
  r.lCurPage = -1;
  r.lFirstLine = 0;
  r.bDupPending = 0;
  r.lKeyState = 1;
  r.dBupTime = 0.0;
#endif
}

// Closes and releases the driver of a former start.
void EndDriver(McduState& s) {
  if (s.drv.Init && s.pHost) s.drv.Init(INIT_END, s.pHost);
  if (s.drv.hLibrary) px::FreeLibrary(s.drv.hLibrary);
  s.drv = Driver{};
}

template <class F>
bool BindProc(McduState& s, const char* name, F& out) {
  void* p = nullptr;
  if (!Fmgs00GetProc(s.lMcduModule, s.drv.hLibrary, name, &p)) return false;
  out = reinterpret_cast<F>(p);
  return true;
}

// Loads, binds and starts the driver of the host's mode: 0, 1000, 1001,
// 2400 or 2401.
int32_t StartDriver(McduState& s) {
  HostRecord& h = *s.pHost;
  const int32_t mode = h.Mcdu.lMcduMode;
  if (mode != 1 && mode != 2) {
    Fmgs00NewsSend(s.lMcduModule, ERR_MODULE_MISSING,
                   "MCDU virtual mode or physical mode not define.\n");
    return kResNoMode;
  }
  char path[fmgs::kPathMax + 64];
  std::snprintf(path, sizeof path, "%s%s", h.szRootDir, kDriverPath[mode - 1][s.lMcduIndex]);
  if (!Fmgs00LoadDLL(s.lMcduModule, path, &s.drv.hLibrary)) return ERR_DLL;
  if (!BindProc(s, "Mcdu00Init", s.drv.Init) || !BindProc(s, "Mcdu00AffVoyant", s.drv.Lamp) ||
      !BindProc(s, "Mcdu00GetKey", s.drv.GetKey) || !BindProc(s, "Mcdu00EffPage", s.drv.Clear) ||
      !BindProc(s, "Mcdu00AffPage", s.drv.Show) || !BindProc(s, "Mcdu00AffTexte", s.drv.Text))
    return ERR_PROC;
#ifdef FMGS_EDITION_A320
  if (!BindProc(s, "Mcdu00GetType", s.drv.GetType)) return ERR_PROC;
#endif
  // With both sides the driver sees both words equal to its own side's;
  // the word it overwrote gets its old value back whatever the driver says.
  const int32_t own = s.lMcduIndex, other = 1 - s.lMcduIndex;
  const bool both = h.lPilotSide == 2;
  const int32_t saved = h.Mcdu.lMcduDrv[other];
  if (both) h.Mcdu.lMcduDrv[other] = h.Mcdu.lMcduDrv[own];
  const int32_t r = s.drv.Init(INIT_START, &h);
  if (both) h.Mcdu.lMcduDrv[other] = saved;
  if (r != 0) return kResDriverFailed;
  s.drv.bStarted = true;
#ifdef FMGS_EDITION_A320
  h.Mcdu.lMcduDrvState[own] = s.drv.GetType(INIT_START);
#endif
  return 0;
}

}  // namespace

void SetLamp(McduState& s, int32_t lLamp, bool bOn) {
  if (s.drv.Lamp) s.drv.Lamp(lLamp, bOn ? MCDU_LAMP_ON : MCDU_LAMP_OFF);
}

// A start begins from an empty page table and screen: the catalogue builds
// the pages again at the binding.
static void ResetEngine(McduState& s) {
  for (SMcduPage& p : s.Pages) p = SMcduPage{};
  s.Screen = McduScreen{};
  s.lPrevPage = s.lRememberedPage = s.lRememberedRet = -1;
  s.lFplnAB = s.lSecFplnAB = 1;
  s.bKeepMsg = 0;
  s.lSavedKeyState = 1;
  s.bOverflyPending = s.bNewElemPending = s.lClbDesPending = 0;
}

void InitVarMcdu(McduState& s, HostRecord* host) {
  s.pHost = host;
  s.ScratchMsg[0] = '\0';
  s.ScratchMsgSaved[0] = '\0';
  InitOwnFields(s.Own, host);
  s.Page = PageWords{};
  FillRecord(s.Rec);
}

int32_t StartMcdu(McduState& s, HostRecord* host, int32_t lModule) {
  if (!host) return ERR_INCOMPATIBLE;
  EndDriver(s);
  s.bBound = false;
  s.links = Links{};
  s.bOtherMcdu = 0;
  s.lMcduModule = lModule;
  s.lMcduIndex = lModule == fmgs::kModMcdu ? 0 : 1;
  s.side.SetNumber(lModule);
  ResetEngine(s);
  InitVarMcdu(s, host);
  // Publishes the record in this instance's pRecord and asks the layout test.
  if (int32_t r = s.side.Start(host, &s.Rec)) return r;
  if (int32_t r = StartDriver(s)) return r;
  SetLamp(s, MCDU_LAMP_1001, true);
  SetLamp(s, MCDU_LAMP_1002, true);
  SetLamp(s, MCDU_LAMP_1003, true);
  return 0;
}

int32_t BindMcdu(McduState& s) {
  // Nothing bound until every step passed: the cycle reads bBound.
  s.bBound = false;
  s.links = Links{};
  s.bOtherMcdu = 0;
  if (!s.pHost) return ERR_INCOMPATIBLE;
  HostRecord& h = *s.pHost;
  Links& l = s.links;

  // The other MCDU, when the host holds its record: optional, but a record
  // without its present flag is an error.
  const int32_t other = 1 - s.lMcduIndex;
  if (void* rec = h.Mcdu.pRecord[other]) {
    if (h.Mcdu.lPresent != 1) {
      Fmgs00NewsSend(s.lMcduModule, ERR_MODULE_MISSING, "Module MCDU not found.\n");
      return ERR_INCOMPATIBLE;
    }
    FmgsTestFn test = h.Mcdu.pfnTest[other];
    if (test && test(s.lMcduModule, fmgs::RecordFirst<SMcdu>(rec), fmgs::RecordLast<SMcdu>(rec)) == 0) {
      l.pOtherMcdu = static_cast<SMcdu*>(rec);
      s.bOtherMcdu = 1;
    }
  }
  const fmgs::ModuleSide& b = s.side;
  if (int32_t r = b.Bind(fmgs::kModFcu, &l.pFcu)) return r;
  if (int32_t r = b.Bind(fmgs::kModManettes, &l.pManettes)) return r;
  if (int32_t r = b.Bind(fmgs::kModNd, &l.pNd)) return r;
  if (int32_t r = b.Bind(fmgs::kModModelAv, &l.pModelAv)) return r;
  if (int32_t r = b.Bind(fmgs::kModDatabase, &l.pDatabase)) return r;
  if (int32_t r = b.Bind(fmgs::kModSteerer, &l.pSteerer)) return r;
  if (int32_t r = b.Bind(fmgs::kModRadioNav, &l.pRadioNav)) return r;
  if (int32_t r = b.Bind(fmgs::kModPlanner, &l.pPlanner)) return r;
  if (int32_t r = b.Bind(fmgs::kModCompute, &l.pCompute)) return r;
#ifndef FMGS_EDITION_A320
  if (int32_t r = b.Bind(fmgs::kModIhm, &l.pIhm)) return r;
#endif
  if (DefPages() != 0) {
#ifdef FMGS_EDITION_A320
    Fmgs00NewsSend(s.lMcduModule, ERR_MODULE_MISSING, "Unable to load MCDU pages.\n");
#endif
    return kResDriverFailed;
  }
  InitScratchpad();
  SetLamp(s, MCDU_LAMP_1000, true);
  s.Rec.lCurPage = -1;
  s.bBound = true;
  return 0;
}

void EndMcdu(McduState& s) {
  FreePages();
  EndDriver(s);
  s.bBound = false;
}

void ExecMcdu(McduState& s, int32_t lCode) {
  // The side index reaches the records every call, frozen or not, so the
  // other modules always know which MCDU acts; only records that were bound.
  if (s.links.pDatabase) s.links.pDatabase->lSide = s.lMcduIndex;
  if (s.links.pPlanner) s.links.pPlanner->lMcduSide = s.lMcduIndex;
  if (s.links.pRadioNav) s.links.pRadioNav->lSide = s.lMcduIndex;
  if (!s.side.Runs(lCode) || !s.bBound || !s.drv.bStarted) return;

  if (s.Rec.lCurPage == -1) {
    // Page 0's leave handler runs and 0 becomes A/C STATUS's return page.
    s.Rec.lCurPage = PAGE_INIT_A;
    if (ChangePage(PAGE_AIRCRAFT_STATUS) == 0) RedrawPage();
    AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_POSITION_INVALID, 1);
  }
  int32_t key = 0, flag = 0;
  s.drv.GetKey(&key, &flag);
  if (flag == 1) s.pHost->Manettes.lWinFlag = -1;
#ifndef FMGS_EDITION_A320
  if (s.Rec.lKeyState == 2) s.Rec.dBupTime += s.pHost->dDt;
#else
  // Hardware type 1's codes, then the guide's say in guided mode.
  if (key != 0 && HardwareType(s) == 1) key = RemapMcduKey(key);
  if (key != 0 && s.pHost->lGuidedMode != 0 && SendKeyToGuide(s, key) == 0) key = 0;
#endif
  if (key != 0) {
    TraiteKey(key);  // at most one key a cycle
    return;
  }
  CycleRefresh(s.Rec.lCurPage);
}

int32_t TestMcdu(const McduState& s, int32_t lCaller, void* pFirst, void* pLast) {
  const HostRecord* h = s.pHost;
  if (h && pFirst == s.Rec.Header.pFirst && pLast == s.Rec.Header.pLast && h->Mcdu.cSuspend != 1)
    return 0;
  // Both instances answer in the MCDU's own words.
  Fmgs00NewsSend(lCaller, ERR_INCOMPATIBLE, "This module is not compatible with MCDU.\n");
  return ERR_INCOMPATIBLE;
}

}  // namespace mcdu
