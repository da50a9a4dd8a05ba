// The MCDU's state, one per instance (MCDU.so and MCDU2.so each hold their
// own, reached by mcdu::State()), the page records and their primitives, the
// module-owned data fields, the display driver binding and the shell's steps.
//
//   mcdu::McduState& s = mcdu::State();
//   InitPageStruct(PAGE, 3);  SetPageLine(PAGE, 0, "    A/C STATUS          ", ...);
//   SetPageField(PAGE, 0, 2, 1, 2, MCDU_CYAN, -1, "########", &s.Own.Text[0]);
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fmgs/module.h"
#include "host/include/fmgs/host_record.h"
#include "records/compute.h"
#include "records/database.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/mcdu_traits.h"
#ifdef FMGS_EDITION_A320
#include "records/mcdu_dump_a320.h"
#endif
#include "records/mcdu_driver.h"
#include "records/modelav.h"
#include "records/nd.h"
#include "records/planner.h"
#include "records/planner_datafield.h"
#include "records/radionav.h"
#include "records/steerer.h"

namespace mcdu {

// Edition constants of the MCDU.
struct Traits {
#ifdef FMGS_EDITION_A320
  static constexpr int32_t kPages = 108;
  static constexpr int32_t kKeySlots = 15;
  static constexpr const char* kPageFolder = "A320S";
#else
  static constexpr int32_t kPages = 142;
  static constexpr int32_t kKeySlots = 16;
  static constexpr const char* kPageFolder = "A330A340";
#endif
};

inline constexpr int32_t kLines = MCDU_LINES;
inline constexpr int32_t kColumns = MCDU_COLUMNS;
inline constexpr int32_t kPageProcs = 10;
inline constexpr int32_t kFieldMaskBytes = 28;  // 27 characters and the terminator
inline constexpr int32_t kRteCells = 36;       // route-list pages: nine lines of four VIA/TO cells
inline constexpr int32_t kPlaneBytes = kLines * kColumns;
inline constexpr int32_t kPageBinBytes = 2 * kPlaneBytes;  // McduPageBin
static_assert(kPageBinBytes == 672);

// Results of the MCDU.
inline constexpr int32_t kResPageRefused = 1013;    // page change refused; page-file failure
inline constexpr int32_t kResEntryRefused = 1014;   // "NOT ALLOWED" already shown
inline constexpr int32_t kResNoMessage = 1015;
inline constexpr int32_t kResDriverFailed = 1001;   // driver start or page build failed
inline constexpr int32_t kResNoMode = 1000;         // lMcduMode neither 1 nor 2

using PageFn = int32_t (*)(int32_t);

struct McduLskAction {
  int32_t lType;
  int32_t lValue;
};

struct McduPageProc {
  int32_t lValue;
  PageFn pf;
};

struct SMcduField {
  int32_t lFont;    // 1 small, 2 large, 0 not drawn
  int32_t lCol;     // 1..24
  int32_t lLine;    // 1..14
  int32_t lColour;  // used when the display kind asks for the field's own colour
  int32_t lProc;    // page procedure run after an entry or a clear, -1 none
  char szMask[kFieldMaskBytes];
  DataField* pDataField;  // null: not drawn, refuses entries
};

struct SMcduPage {
  PageFn pfInit;  // enter handler
  PageFn pfQuit;  // leave handler
  PageFn pfLsk;   // key handler (slot)
  PageFn pfClr;   // CLR handler (slot)
  PageFn pfChk;   // entry check (slot)
  int32_t lRetPage;
  uint8_t cText[kLines][kColumns];    // 0 nothing drawn; bit 7 large font
  uint8_t cColour[kLines][kColumns];  // McduColour
  McduLskAction Lsk[Traits::kKeySlots];
  int32_t lNbField;
  std::unique_ptr<SMcduField[]> pField;
  McduPageProc Proc[kPageProcs];
};

// A bearing value cell: the value and its true (0) / magnetic (1) flag word.
struct McduBearingCell {
  double dValue;
  int32_t lFlag;
};

// The pool of data fields the MCDU owns (McduOwnField) and their value cells.
struct OwnFields {
  static constexpr int32_t kTexts = 7, kPrompts = 18, kLists = 9, kArrows = 2, kValues = 31;
  DataField Text[kTexts];
  DataField Prompt[kPrompts];
  DataField List[kLists];
  DataField Arrow[kArrows];
  DataField Value[kValues];  // V0..V30

  char szText[kTexts][32];
  char szEmpty[1];                             // the prompts' shared empty text
  char ListBuffer[kLists][2 * kColumns];       // McduListBuffer: 24 characters, 24 colours
  char szArrow[kArrows][3];
  double dCell[17];                            // double cells 1..16 (0 unused)
  McduBearingCell Bearing7, Bearing16;         // bearing cells 7 and 16
  int32_t lCell3, lCell12;                     // integer cells 3 and 12
  double dLatitude, dLongitude;                // the module's position cells, minutes of arc
  char szProgIdent[8];                         // PROG reference ident
  char szProgIcao[3];                          // and its ICAO code
};

// The driver library's procedures, bound by name at Init 1001.
struct Driver {
  void* hLibrary = nullptr;
  McduDrvInitFn Init = nullptr;
  McduDrvLampFn Lamp = nullptr;
  McduDrvGetKeyFn GetKey = nullptr;
  McduDrvClearFn Clear = nullptr;
  McduDrvShowFn Show = nullptr;
  McduDrvTextFn Text = nullptr;
  McduDrvTypeFn GetType = nullptr;  // A320 drivers
  bool bStarted = false;            // Mcdu00Init(1001) answered 0
};

// One entry of the message queue.
struct QueuedMsg {
  int32_t lColour;
  int32_t lNumber;
  char szText[28];
};
inline constexpr int32_t kQueueSize = 5;
inline constexpr int32_t kScratchMax = 22;   // typed characters, columns 1..22 of line 14
inline constexpr int32_t kScratchLine = 14;
inline constexpr int32_t kMsgTextBytes = 25;  // ScratchMsg: 24 characters

// One part of a scratchpad entry waiting for a DUPLICATE NAMES or NEW page:
// its text (its value once checked: 8-aligned, handlers read doubles from
// it), the page field it goes to (-1 none), its unknown-ident and
// duplicate-ident marks.
struct HeldPart {
  alignas(8) char szText[kFieldMaskBytes];
  int32_t lField;
  int32_t bUnknown;
  int32_t bDuplicate;
};
inline constexpr int32_t kHeldParts = 5;
static_assert(sizeof(HeldPart) == 40);

// McduScreen: what the driver shows (character 0 = nothing).
struct McduScreen {
  uint8_t cText[kLines][kColumns];
  uint8_t cColour[kLines][kColumns];
};

// The records bound at Init 1005 (null until the binding completed).
struct Links {
  SMcdu* pOtherMcdu = nullptr;
  SFcu* pFcu = nullptr;
  SManettes* pManettes = nullptr;
  SNd* pNd = nullptr;
  SModelAv* pModelAv = nullptr;
  SDatabase* pDatabase = nullptr;
  SSteerer* pSteerer = nullptr;
  SRadioNav* pRadioNav = nullptr;
  SPlanner* pPlanner = nullptr;
  SCompute* pCompute = nullptr;
  SIhm* pIhm = nullptr;
};

inline constexpr int32_t kFixInfoCells = 14;

// The page families' words the state file keeps; their pages read and write
// them. Start values: all 0 but the two page words of MCDU MENU (-1).
struct PageWords {
  int32_t lRevWptId = 0;      // the waypoint a revision page works on
  int32_t lHoldWord = 0;      // HOLD pages
  int32_t lTransAlt = 0;      // transition altitude, ft
  int32_t iNoWpt = 0;
  int32_t lActiveFplnPage = 0;
  int32_t lArrival[5] = {};   // ARRIVAL / VIAS pages
  std::vector<uint8_t> Vias;  // VIAS page list: kViaItemBytes per via
  int32_t lDeparture[4] = {}; // DEPARTURES pages
  int32_t lRteListAltn = 0;
  DataField RteCell[kRteCells] = {};  // route-list pages: PLANNER's VIA/TO cells shown
  int32_t lAcStatus = 0;      // A/C STATUS page
  int32_t lReserved = 0;
  int32_t lMenuPrevPage = -1; // the page shown before MCDU MENU
  int32_t lMenuTimer = -1;    // MCDU MENU count-down index, -1 none owned
  int32_t lNewStore = 0;      // NEW NAVAID / NEW RUNWAY store flag
  int32_t lPosMonitor = 0;    // POSITION MONITOR / IRS pages
  double dGpsMonitor = 0.0;
  double dIrsDetail = 0.0;
  int32_t lIrsDetail = 0;
  int32_t lNewRunway = 0;
  int32_t bPerfToPending = 0;     // PERF TAKE OFF pending choice
  int32_t bSecPerfToPending = 0;  // SEC PERF TAKE OFF pending choice
  int32_t lProgWord = 0;          // PROG page
  double dProg[2] = {};
  int32_t lProgFlag = 0;
  int32_t lEtpWord = 0;           // EQUI-TIME POINT page
  // Revision pages: the NEXT WPT line of LAT REV (brackets, no value of its
  // own: the entry goes to the waypoint-entry group), and the airport and
  // chosen-procedure lines of DEPARTURES, ARRIVAL and VIAS, pointed at
  // PLANNER's texts of this side each time a page opens.
  DataField RevNextWpt = {};
  DataField ProcLine[5] = {};
  // FIX INFO pages, per reference fix: PLANNER's fix ident, crossing time,
  // distance and altitude of the three radial lines and the abeam line, and
  // the abeam bearing, as the pages show them.
  DataField FixInfoCell[2][kFixInfoCells] = {};
};
// The PERF pages' values that no PLANNER descriptor holds (ACT MODE, the
// managed and selected speed pairs shown, destination time and fuel, the
// step line); their enter handlers fill them each time.
struct PerfCells {
  static constexpr int32_t kCount = 13;
  DataField df[kCount] = {};
  double dValue[kCount] = {};
  char szStepIdent[8] = {};
  char szStepLevel[8] = {};
};

// Cells of STEP ALTS, EQUI-TIME POINT and RTA that no PLANNER descriptor
// holds; their enter handlers point them at the plan shown each time. The
// RTA entry takes the pilot's text (its sign gives the kind) into the RTA
// field's handler, which a time format would not pass.
struct RevPageCells {
  DataField RtaEntry = {};
  char szRtaEntry[kFieldMaskBytes] = {};
  // EQUI-TIME POINT: each airport's bearing from the aircraft (with its
  // true / magnetic word) and from the point
  DataField EtpAcBrg[2] = {};
  DataField EtpFromBrg[2] = {};
  BddBearing AcBrg[2] = {};
  // STEP ALTS and SEC STEP ALTS: per page line the step's waypoint,
  // distance, time and altitude; the optimum point's distance and time, the
  // fuel it saves and the time it costs (page 109)
  DataField StepWpt[4] = {}, StepDist[4] = {}, StepTime[4] = {}, StepAlt[4] = {};
  DataField OptDist = {}, OptTime = {}, OptFuel = {}, OptTimeDiff = {};
};

// One via of the VIAS list: 8-byte ident, int32 index.
inline constexpr int32_t kViaItemBytes = 12;

// Cells of the navigation pages that no state file keeps.
struct NavCells {
  // REPORT's values: the last, TO and NEXT waypoints and the destination
  // (idents, times, altitudes), the next vertical event, the last
  // waypoint's temperature, wind and fuel; each shown by its descriptor.
  char szReportIdent[4][8] = {};
  double dReportTime[5] = {};
  int32_t lReportAlt[4] = {};
  double dReportDist[2] = {};
  double dReportEfob[2] = {};
  int32_t lReportSat = 0, lReportWindDir = 0, lReportWindSpd = 0;
  DataField ReportField[28] = {};
};

struct McduState {
  HostRecord* pHost = nullptr;
  fmgs::ModuleSide side{fmgs::kModMcdu};  // the module protocol under lMcduModule
  int32_t lMcduModule = 1;  // 1 MCDU, 15 MCDU2: every host-service call
  int32_t lMcduIndex = 0;   // side index written into the other modules' records
  SMcdu Rec{};              // the published record; Rec.lCurPage is the current page
  Links links;
  int32_t bOtherMcdu = 0;   // the other MCDU was found and passed its Test
  bool bBound = false;      // Init 1005 completed: the cycle may use the records
  Driver drv;
  OwnFields Own{};
  SMcduPage Pages[Traits::kPages]{};
  // While the pages are built at a start: the page-list entries of the text
  // pages converted, written in one go when the start has read them all.
  bool bBatchList = false;
  std::string BatchListFile;
  std::vector<std::pair<std::string, std::string>> BatchList;

  // Page engine.
  McduScreen Screen{};
  int32_t lPrevPage = -1;        // the page shown before the current one
  int32_t lRememberedPage = -1;  // where a NEW / DUPLICATE NAMES detour returns
  int32_t lRememberedRet = -1;   // and the return page it gets back then
  int32_t lFplnAB = 1;           // 1: F-PLN last shown in the A layout
  int32_t lSecFplnAB = 1;        // the same for SEC F-PLN

  // Scratchpad and messages.
  char ScratchMsg[kMsgTextBytes] = {};       // scratchpad message shown, "" none
  int32_t lScratchMsgColour = MCDU_WHITE;    // and its colour
  char ScratchMsgSaved[kMsgTextBytes] = {};  // kept while the display is off
  int32_t bKeepMsg = 0;                      // the message survives the next page change
  QueuedMsg Queue[kQueueSize]{};             // entry 0 the oldest
  int32_t lQueueNewest = -1;                 // index of the newest entry, -1 empty
  char ScratchText[kScratchMax + 1] = {};    // typed text ("     CLR" while armed)
  int32_t lScratchLen = 0;                   // typed characters, 0..22
  int32_t bClrArmed = 0;

  // Keyboard.
  int32_t lSavedKeyState = 1;    // key state to restore when the display comes on
#ifdef FMGS_EDITION_A320
  int32_t lKeyState = 1;         // 1 normal, 0 display off (no published word)
  int32_t bGuideGone = 0;        // the guide could not be reached at the last report
  int32_t lLastKey = 0;          // the last key handled (the page dumps name it)
  int32_t lAdfBfo[2] = {1, 1};   // RAD NAV per ADF: 1 while its BFO prompt is offered
#endif
  int32_t bOverflyPending = 0;   // the entry ended with the overfly glyph
  int32_t bNewElemPending = 0;   // an entry waits for its NEW page

  // Line-select entries (src/core/lsk.cpp, src/core/fieldops.cpp); DupPending(s)
  // tells that an entry waits for its DUPLICATE NAMES choice.
  HeldPart HeldDup[kHeldParts]{};  // the entry while DUPLICATE NAMES is shown
  HeldPart HeldNew[kHeldParts]{};  // the entry while a NEW page is shown
  int32_t lHeldDupIndex = 0;       // the part that went to DUPLICATE NAMES
  int32_t lHeldNewIndex = 0;       // the part that went to a NEW page
  int32_t lPartsCount = 0;         // non-empty parts of the entry (check handlers read it)
  int32_t lClbDesPending = 0;

  PageWords Page;
  PerfCells Perf;
  RevPageCells Rev;
  NavCells Nav;
};

// The instance's state (the shell holds it).
McduState& State();

// Record words only the A330/A340 record publishes, reached through these in
// the shared code. The A320 record names the duplicate-names word
// lDupNamesPending and has no key-state word: its key state stays inside the
// module.
inline int32_t& DupPending(McduState& s) {
#ifdef FMGS_EDITION_A320
  return s.Rec.lDupNamesPending;
#else
  return s.Rec.bDupPending;
#endif
}
inline int32_t& KeyState(McduState& s) {
#ifdef FMGS_EDITION_A320
  return s.lKeyState;
#else
  return s.Rec.lKeyState;
#endif
}
inline int32_t KeyState(const McduState& s) { return KeyState(const_cast<McduState&>(s)); }
// STEERER's bearing reference: 1 true, 0 magnetic (lNone without STEERER).
// The A320 STEERER has no such word: its bearings are magnetic.
inline int32_t TrueRef(const SSteerer* st, int32_t lNone = 1) {
#ifdef FMGS_EDITION_A320
  return st ? 0 : lNone;
#else
  return st ? st->lTrueRef : lNone;
#endif
}

// A handler's routine run on this MCDU's state and the bound PLANNER record
// (fn(State(), planner, args...)); `lNone` while no PLANNER is bound.
template <class Fn, class... Args>
int32_t OnPlanner(int32_t lNone, Fn fn, Args... args) {
  SPlanner* pl = State().links.pPlanner;
  return pl ? fn(State(), *pl, args...) : lNone;
}

// ---- Shell steps (src/core/shell.cpp), each on the state given ----

// InitVarMcdu: keeps the host record, clears the scratchpad message, gives the
// own fields their start values and fills SMcdu.
void InitVarMcdu(McduState& s, HostRecord* host);
// Init 1001 after the instance is known: InitVarMcdu, the layout test, the
// driver loaded, bound and started, lamps 1001-1003 on. 0, 1000, 1001, 1010,
// 2400 or 2401.
int32_t StartMcdu(McduState& s, HostRecord* host, int32_t lModule);
// Init 1005: the other MCDU (optional), the ten required modules, the pages,
// the scratchpad, lamp 1000, current page -1. 0, 1001 or 1010.
int32_t BindMcdu(McduState& s);
// Init 1000: pages freed, driver closed and released.
void EndMcdu(McduState& s);
// One Exec.
void ExecMcdu(McduState& s, int32_t lCode);
// Fmgs01Test: 0, or 1010 with "This module is not compatible with MCDU.\n".
int32_t TestMcdu(const McduState& s, int32_t lCaller, void* pFirst, void* pLast);

// Lamp on or off through the driver (nothing without one).
void SetLamp(McduState& s, int32_t lLamp, bool bOn);

// ---- State file (src/core/statefile.cpp) ----

// The version Init 1003 writes; files below kFirstVersioned have no
// version and read as kUnversioned.
inline constexpr double kStateVersion = mcdu_traits::kStateVersion;
inline constexpr double kFirstVersioned = mcdu_traits::kStateFirstVersioned;
inline constexpr double kUnversioned = mcdu_traits::kStateUnversioned;
// Init 1003: the state file of version kStateVersion under s.lMcduModule.
// 0, or the host service's code after its 2004 line.
int32_t SaveMcdu(McduState& s);
// Writes the file as a program of an older version wrote it (1.5 to 4.102;
// on the A320 2.01 to 3.2, without a version below 2.02), by the same item
// table: the tests' writer of older files.
int32_t SaveMcduAs(McduState& s, double dVersion);
// Init 1004: reads the whole file into a copy, checks it, then takes it and
// redraws the screen; a refused file leaves s as it was, under one 2004
// line (the host service's own when it refused first). 0, or 2004.
int32_t RestoreMcdu(McduState& s);
// The restored MCDU MENU count-down: back to the page shown before the menu.
int32_t TimeOutMcduMenu(int32_t);

// ---- Page primitives (src/core/pages.cpp), on State() ----
// Out-of-range numbers: the same answer at both ends of a range.

// 0, or 1013 (bad page number, no memory).
int32_t InitPageStruct(int32_t lPage, int32_t lCount);
// 0, 1001 (aircraft type of the other edition) or 1013 (after its line).
int32_t LectPage(int32_t lPage, int32_t lCount);
void SetPageLine(int32_t lPage, int32_t lLine, const char* szText, const char* szAttr,
                 const char* szGlyphs);
void SetLskAction(int32_t lPage, int32_t lSlot, int32_t lType, int32_t lValue);
void SetPageField(int32_t lPage, int32_t lIndex, int32_t lFont, int32_t lCol, int32_t lLine,
                  int32_t lColour, int32_t lProc, const char* szMask, DataField* pField);
void SetPageProc(int32_t lPage, int32_t k, int32_t lValue, PageFn pf);
void FreePages();
// Between these two, a converted text page's list entry waits and the end
// writes them all at once (a failure gives each page's debug line, as one
// page's own write would).
void BeginPageListBatch();
void EndPageListBatch();

// Reads one line value of a TEXT page ("65 . 66"): up to 24 tokens, each a
// decimal number kept as one byte or "." for 0; missing tokens are 0.
void ParsePageLine(const char* szValue, uint8_t out[kColumns]);

// ---- Page engine (src/core/engine.cpp), on State() ----

// Writes text into list line 0..8 of McduListBuffer from *plCol (0-based)
// and moves the cursor on by its length.
void SetLigText(int32_t lLine, int32_t* plCol, int32_t lColour, int32_t lFont, const char* szText);
void DispField(int32_t lIndex, int32_t lSend);
void DispAllFields(int32_t lSend);
void DispScratchpad(int32_t lSend);
void EffScratchpad();
void RedrawPage();
int32_t ChangePage(int32_t lPage);  // 0 or 1013
int32_t MajCurPage(int32_t lPage);  // SMcdu service: page n >= 0, or event n < 0
int32_t CheckProgToWpt(const char* szIdent, const char* szIcao);  // 1 or 0
// The periodic refresh of the page shown, in a cycle without a key.
void CycleRefresh(int32_t lPage);

// ---- Scratchpad messages (src/core/messages.cpp), on State() ----

// Message modes.
enum McduMsgMode : int32_t { MSG_SHOW = 1, MSG_QUEUE = 2, MSG_SHOW_KEEP = 3 };
// The table text of message n ("" for 61 and for numbers outside the table).
const char* MessageText(int32_t lNumber);
int32_t AffMessage(int32_t lMode, int32_t lColour, int32_t lNumber, int32_t lRedraw);
int32_t AffMessageTexte(int32_t lMode, int32_t lColour, int32_t lNumber, const char* szText,
                        int32_t lRedraw);
int32_t EffMessage(int32_t lNumber, const char* szText, int32_t lRedraw);  // 0 or 1015
int32_t EffMessageByText(int32_t lNumber, int32_t lRedraw);              // 0 or 1015
int32_t EffAllMessages(int32_t lRedraw);                                  // 0 or 1015
void InitScratchpad();
int32_t MsgNotSupported(int32_t);  // page procedures: post, stay (-1)
int32_t MsgTmpyExists(int32_t);
// Drops the newest queued entry (CLR), telling nobody.
void DropNewestMessage();
// Tells STEERER that message n went, and ND unless it is 24 or 25 (ND has
// no copy of those).
void TellMessageRemoved(int32_t lNumber);

// ---- Keyboard (src/core/keyboard.cpp), on State() ----
int32_t TraiteKey(int32_t lKey);
void TraiteChar(int32_t lChar);
void TraiteClr(int32_t lHeld);

// ---- The catalogue, the field text, the line-select keys, the PERF refresh ----
int32_t DefPages();  // the page catalogue (src/core/catalog.cpp): 0 or 1013
// Screen text of a field's value through its mask (szMask, kFieldMaskBytes);
// src/core/fieldtext.cpp.
void FormatFieldText(char* szMask, int32_t lFormat, int32_t lState, const void* pValue);
int32_t TraiteLsk(int32_t lSlot);  // src/core/lsk.cpp: 0 or 1014
void MajPerf();
int32_t EndInitPages();
#ifdef FMGS_EDITION_A320
// The page dump services (src/core/dumps320.cpp): the writers the dumps
// call (null: no dump writes anything); page, key and flight-phase names
// ("UNKNOWN" outside the tables); the page shown written to an open file,
// a key made the last one and a page shown then written; the two record
// services, which answer 0.
void SetDumpWriters(McduDumpHeaderFn header, McduDumpPageFn page, McduDumpBodyFn body);
const char* GetPageName(int32_t lPage);
const char* GetKeyName(int32_t lKey);
const char* GetPhaseName(int32_t lPhase);
void DumpPageLines(FILE* pFile);
void DumpKeyAndPage(FILE* pFile, int32_t lKey, int32_t lPage);
int32_t DumpCurPage(const char* szPath);
int32_t DumpAllPages(const char* szPath);
#endif

}  // namespace mcdu
