// Writes the seed corpora: for each harness, files made by the project's own
// writers (seed-*) and boundary cases (edge-*), into CORPUS/<harness>/.
// Run by fuzz/make-seeds.sh; the finding-* files beside them are kept.
//
//   fuzz_seeds CORPUS_DIR SOURCE_DIR
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "frame_profile.h"
#include "glyphterm/tools.h"
#include "mcdu/core.h"
#include "mcdu/page_source.h"
#include "navconv/dbini.h"
#include "navdb/navdb.h"
#include "px/fileset.h"
#include "px/profile.h"
#include "px/replace.h"
#include "pxfuzz/fuzz.h"
#include "pxfuzz/standins.h"
#include "pxkit/inproc.h"
#include "pxsetup/keys.h"
#include "planner/core.h"
#include "planner/planner_bed.h"
#include "planner/statefile.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

#include "ndwin/dump.h"

namespace fs = std::filesystem;

namespace {

// Both paths are set once, at the start of main, and each generator reaches them through Seed and
// Source. They must be absolute: Tabulon() changes the current folder to the scratch folder and
// never changes it back, so a relative path would point somewhere else for every generator that
// runs after it.
fs::path g_corpus, g_source;

// Makes the harness's folder when it is not there yet and writes the bytes as the whole file, so a
// second run replaces a seed of the same name and leaves files of other names alone. A failed
// write ends the program with status 1; seeds written before that stay on disk.
void Seed(const std::string& harness, const std::string& name, const std::string& bytes) {
  fs::create_directories(g_corpus / harness);
  if (!pxfuzz::Write((g_corpus / harness / name).string(), bytes)) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", harness.c_str(), name.c_str());
    std::exit(1);
  }
}
// Copies by iterators, so zero bytes inside the vector are kept and an empty vector gives an empty
// file.
void Seed(const std::string& harness, const std::string& name, const std::vector<uint8_t>& bytes) {
  Seed(harness, name, std::string(bytes.begin(), bytes.end()));
}
// Read gives "" for a file it cannot read, so a wrong SOURCE_DIR does not stop here: callers that
// pass the text straight to Seed then write an empty seed.
std::string Source(const char* rel) { return pxfuzz::Read((g_source / rel).string()); }
// Low byte first on any machine. The value is shifted as unsigned, so negative numbers keep their
// bit pattern: 300 gives 2C 01 00 00, and -1 gives four FF bytes.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}

// ---- INI layer ----
void Profiles() {
  // The first seed comes from the INI writer itself. Its last Write goes back to FMGS after
  // DATABASE has been started, so the text also covers a write to a section that is not the last
  // one.
  px::profile::Text t;
  t.Write("FMGS", "pilot", "1");
  t.Write("FMGS", "memodir", "C:\\MEMO");
  t.Write("DATABASE", "nombase1", "\"NAVDB\"");
  t.Write("FMGS", "units", "2");
  Seed("profile", "seed-written.ini", t.Bytes());
  Seed("profile", "seed-fmgs330.ini", Source("data/FMGS330.INI"));
  Seed("profile", "edge-lf.ini", std::string("[A]\nk=v\n\n[B]\nk = w \n"));
  Seed("profile", "edge-lone-cr.ini", std::string("[S]\ra=1\r[T]\rb=2\r"));
  // Kept as an array so that sizeof counts past the NULs inside it; the 1 taken off is the
  // terminator the compiler adds. Built from a plain pointer, the string would end at the first
  // NUL, right after "a=1".
  static const char kNul[] = "[S]\r\na=1\0x\r\n[\0]\r\nb=\0\r\n";
  Seed("profile", "edge-nul.ini", std::string(kNul, sizeof kNul - 1));
  // The same section name comes three times, once in lower case, with key a in the first and the
  // last, so the answer for a depends on how the reader joins or picks sections.
  Seed("profile", "edge-duplicate-sections.ini", std::string("[S]\r\na=1\r\n[s]\r\nb=2\r\n[S]\r\na=3\r\n"));
  Seed("profile", "edge-int32.ini",
       std::string("[N]\r\nmin=-2147483648\r\nmax=2147483647\r\nover=99999999999\r\nempty=\r\nq=\"\"\r\n"));
  Seed("profile", "edge-no-eol.ini", std::string("[S]"));
}

// ---- Tabulon ----
void MakeRelation(const char* rel, int32_t rows) {
  // Leaves a relation of six attributes registered under rel; the caller saves it and must delete
  // it. The order of the BDD_CreateAttribut calls fixes the indexes 0 to 5 that the Modify calls
  // below use, so an attribute put in between means renumbering them.
  BDD_NewRelation(rel);
  AttributInfo s{};
  s.sMaxLen = 8;
  BDD_CreateAttribut(rel, BDD_LAST, BDD_CHAR, "C", nullptr);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "IDENT", &s);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_FLOAT, "LAT", nullptr);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_SHORT, "ELEV", nullptr);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_LINK, "AIRPORT", nullptr);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_LONG, "FREQ", nullptr);
  for (int32_t n = 0; n < rows; ++n) {
    BDD_CreateNUplet(rel, BDD_LAST);
    bdd::ModifyChar(rel, n, 0, static_cast<uint8_t>('A' + n));
    bdd::ModifyString(rel, n, 1, n % 2 ? "XAOR" : "XADS");
    bdd::ModifyFloat(rel, n, 2, 2700.25 - n);
    // Even rows take the upper limit and odd rows the lower one, here and for FREQ, so two rows
    // are enough to store both ends of the 16-bit and 32-bit ranges.
    bdd::ModifyShort(rel, n, 3, static_cast<int16_t>(n % 2 ? -32768 : 32767));
    // The link points at its own relation and row, so the file needs no second relation to be
    // complete.
    bdd::ModifyLink(rel, n, 4, rel, n);
    bdd::ModifyLong(rel, n, 5, n % 2 ? INT32_MIN : INT32_MAX);
  }
  // Clears LAT (attribute 2) of row 1. The guard is needed because row 1 exists only from two rows
  // on; "EMPTY" and "B", made with 0 rows, skip it.
  if (rows > 1) BDD_RazNUplet(rel, 1, 2);  // one field without a value
}

// Saves each relation to the scratch folder and reads the bytes back as seeds, first for the two
// harnesses that take a relation file, then for the one that takes a .GRD. Relations are known to
// the library by name across calls, so each one made here is deleted here as well.
void Tabulon() {
  const std::string dir = pxfuzz::Scratch();
  MakeRelation("WPT", 3);
  BDD_SaveFileRelation("WPT", (dir + "/WPT.DB1").c_str());
  MakeRelation("EMPTY", 0);
  BDD_SaveFileRelation("EMPTY", (dir + "/EMPTY.DB1").c_str());
  const std::string wpt = pxfuzz::Read(dir + "/WPT.DB1");
  // Both harnesses write their input unchanged to a .DB1 file, so one set of bytes serves them
  // both.
  for (const char* h : {"tabulon_db1", "tabview_doc"}) {
    Seed(h, "seed-mixed.db1", wpt);
    Seed(h, "seed-empty.db1", pxfuzz::Read(dir + "/EMPTY.DB1"));
    // The row count at the int32 limits, and a header alone.
    std::string big = wpt, neg = wpt;
    // The count is the 4 bytes at offset 89. Replacing 4 bytes by 4 keeps the file's length and
    // the rows after the header, so the count is the one thing that disagrees with the rest.
    big.replace(89, 4, Le32(INT32_MAX));
    neg.replace(89, 4, Le32(INT32_MIN));
    Seed(h, "edge-count-max.db1", big);
    Seed(h, "edge-count-min.db1", neg);
    Seed(h, "edge-header.db1", wpt.substr(0, 113));
  }
  BDD_DeleteRelation("WPT");
  BDD_DeleteRelation("EMPTY");

  // A .GRD naming the harness's own relation files A.DB1 and B.DB1.
  if (::chdir(dir.c_str()) != 0) std::exit(1);
  // The file names are set without a folder, so the .GRD lines say just A.DB1 and B.DB1. The
  // harness has changed into its own scratch folder and finds the two samples it saved there under
  // those names. The chdir above is also why SEED.GRD is read back from dir.
  MakeRelation("A", 2);
  BDD_SetNameFileRelation("A", "A.DB1");
  MakeRelation("B", 0);
  BDD_SetNameFileRelation("B", "B.DB1");
  BDD_SaveFileBDD("SEED.GRD");
  Seed("tabulon_grd", "seed-two.grd", pxfuzz::Read(dir + "/SEED.GRD"));
  BDD_DeleteRelation("A");
  BDD_DeleteRelation("B");
  // Three cases in one file: a line whose relation name is empty, a line that loads a file over
  // the harness's own KEEP, and a last line without a line end. With KEEP named next to a file,
  // the harness skips its check that KEEP was left alone.
  Seed("tabulon_grd", "edge-names.grd",
       std::string("Relation=A.DB1,\r\nRelation=B.DB1,KEEP\nRelation=A.DB1,A"));
  // The comma stands at index 9, right where "Relation=" ends, so the file name is empty. The
  // harness then counts KEEP as named but not loaded, and still expects its one row with the value
  // 7.
  Seed("tabulon_grd", "edge-no-file-name.grd", std::string("Relation=,KEEP\r\n"));
}

// ---- host state files and MODELAV ----
void StateFiles() {
  // The two blocks below share these folders but not a host: the first host ends and goes out of
  // scope before the second starts. The first writes a file through the Fmgs00 calls directly, the
  // second lets a running module's state be saved by the host.
  pxtest::TempDir root, states;
  pxtest::WriteFile(root / "FMGS.INI", "[DEBUG]\noutput=none\n");
  {
    pxtest::TestHost host(root.Path());
    host.Start();
    HostRecord& r = host.Record();
    // Folder and prefix must be in the record before SL_OPEN_WRITE, because they decide where the
    // file goes: prefix MEMO and number 18 make the MEMO18.BIN read back below.
    std::snprintf(r.szStateDir, sizeof r.szStateDir, "%s", states.Path().c_str());
    std::snprintf(r.szStatePrefix, sizeof r.szStatePrefix, "MEMO");
    const double version = 2.5;
    char table[40];
    for (size_t i = 0; i < sizeof table; ++i) table[i] = static_cast<char>(i * 7);
    Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModPlanner, nullptr, 0);
    Fmgs00SaveLoad(SL_WRITE, fmgs::kModPlanner, const_cast<double*>(&version), 8);
    // A zero-length table stands between two filled ones, so a reader has to go on correctly after
    // an empty block. The call takes the addresses of block and n, so block is set again on each
    // pass, and n is the loop's own copy.
    for (int32_t n : {40, 0, 12}) {
      void* block = table;
      Fmgs00SaveLoadTab(SL_WRITE, fmgs::kModPlanner, &block, &n);
    }
    Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModPlanner, nullptr, 0);
    const std::string written = pxfuzz::Read(states / "MEMO18.BIN");
    Seed("statefile", "seed-tables.bin", written);
    // The 8 bytes of the version double. Each edge file puts this valid head before one bad count,
    // or cuts inside it: 5 bytes are less than the double.
    const std::string head = written.substr(0, 8);
    Seed("statefile", "edge-count-max.bin", head + Le32(INT32_MAX) + "abc");
    Seed("statefile", "edge-count-min.bin", head + Le32(INT32_MIN) + "abc");
    Seed("statefile", "edge-count-minus-one.bin", head + Le32(-1));
    Seed("statefile", "edge-short.bin", head.substr(0, 5));
    host.End();
  }
  {
    pxtest::TestHost host(root.Path());
    host.UseScriptedClock(0.5);
    // The module is added before Start and bound before the cycles, so that Save has a state
    // produced by 20 cycles to write.
    pxkit::AddModelAv(host);
    host.Start();
    host.Bind();
    host.Cycle(20);
    host.Save(states.Path(), "MEMO");
    const std::string av = pxfuzz::Read(states / "MEMO14.BIN");
    Seed("modelav_restore", "seed-cycled.bin", av);
    // Version 1: the first 264 bytes under version word 1.
    const std::string v1 = Le32(1) + av.substr(4, 260);
    Seed("modelav_restore", "seed-version-1.bin", v1);
    // Each copy gets one field overwritten in place with the same number of bytes, so a refusal
    // can come from that field alone and not from the length.
    std::string v3 = av, nan = av, big = av, state = av, engines = av, liftOff = av;
    v3.replace(0, 4, Le32(3));
    // b is 1000000.1, just above one million, and is used for both the field at 16 and the one at
    // 268.
    const double n = std::nan(""), b = 1e6 * 1.0000001;
    nan.replace(8, 8, std::string(reinterpret_cast<const char*>(&n), 8));
    big.replace(16, 8, std::string(reinterpret_cast<const char*>(&b), 8));
    state.replace(4, 4, Le32(INT32_MIN));
    engines.replace(264, 4, Le32(2));
    liftOff.replace(268, 8, std::string(reinterpret_cast<const char*>(&b), 8));
    Seed("modelav_restore", "edge-version-3.bin", v3);
    Seed("modelav_restore", "edge-nan.bin", nan);
    Seed("modelav_restore", "edge-too-big.bin", big);
    Seed("modelav_restore", "edge-state-min.bin", state);
    Seed("modelav_restore", "edge-engines-2.bin", engines);
    Seed("modelav_restore", "edge-lift-off-too-big.bin", liftOff);
    // The next two files swap version and length: version 2 with the 264 bytes of version 1, then
    // version 1 with the full length of a newer file. They show whether the reader checks the two
    // against each other.
    Seed("modelav_restore", "edge-version-2-at-264.bin", Le32(2) + av.substr(4, 260));
    Seed("modelav_restore", "edge-version-1-at-292.bin", Le32(1) + av.substr(4));
    Seed("modelav_restore", "edge-one-short.bin", av.substr(0, av.size() - 1));
    host.End();
  }
}

// ---- the stand-ins' state files: a selector byte, then the file ----
void StandinStates() {
  pxtest::TempDir root, states;
  pxtest::WriteFile(root / "FMGS.INI", "[DEBUG]\noutput=none\n");
  pxtest::TestHost host(root.Path());
  host.UseScriptedClock(0.5);
  pxfuzz::AddStandinsWithState(host);
  host.Start();
  host.Bind();
  host.Cycle(3);
  pxfuzz::StateFcu::Base::record.dSelAlt = 12000;
  pxfuzz::StateManettes::Base::record.lLeverPos[1] = LEVER_TOGA;
  std::strcpy(pxfuzz::StateRadioNav::record.szIlsIdent, "IDSA");
  pxfuzz::StateRadioNav::record.lNbDeselNavaids = 6;
  pxfuzz::StateIhm::record.wIhmPause = 1;
  host.Save(states.Path(), "MEMO");
  std::string file[std::size(pxfuzz::kStandins)];
  // Must stay in the order of kStandins: index i picks the file, becomes the selector byte and
  // names the seed. The edge files below rely on the same order, for instance file[3] for
  // RADIONAV.
  const char* names[] = {"fcu", "manettes", "pfd", "radionav", "ihm"};
  for (size_t i = 0; i < std::size(pxfuzz::kStandins); ++i) {
    file[i] = std::string(1, static_cast<char>(i)) +
              pxfuzz::Read(states / pxfuzz::kStandins[i].file);
    Seed("standin_state", std::string("seed-") + names[i] + ".bin", file[i]);
  }
  // Offsets below count the selector byte: the file's byte k is at k + 1.
  const double nan = std::nan("");
  std::string fcuNan = file[0], levers = file[1], radioVersion = file[3], radioText = file[3];
  std::string radioDesel = file[3], ihmCount = file[4], script = file[1];
  fcuNan.replace(1 + 12, 8, std::string(reinterpret_cast<const char*>(&nan), 8));  // dSelSpd
  levers.replace(1 + 8, 4, Le32(4));                          // lever 1 past TOGA
  // Counted from the end of the file, unlike the other patches here, so it does not move when
  // something in front of it changes length.
  script.replace(script.size() - 12, 4, Le32(INT32_MAX));     // script position
  radioVersion.replace(1, 4, Le32(2));
  // Five letters fill the five bytes of the ident completely, leaving no room for the terminating
  // NUL.
  radioText.replace(1 + 12, 5, "ABCDE");                      // NavAid[0] ident, no end
  ihmCount.replace(1 + 4, 4, Le32(-1));                       // byte count
  // lNbDeselNavaids: after lSide, the 6 navaids, ILS 1 and 2, lDualIls and the VOR words.
  const size_t desel = 1 + 8 + 4 + 6 * (5 + 3 + 4 + 8 + 4 + 8 * 4 + 4 * 3) +
                       (4 + 5 + 3 + 4 + 4 + 8 + 4 + 8 + 8) + (4 + 5 + 3 + 4 + 4 + 8 + 8 + 4 + 8 + 8) +
                       4 + 8 + 16;
  radioDesel.replace(desel, 4, Le32(7));
  Seed("standin_state", "edge-fcu-nan.bin", fcuNan);
  Seed("standin_state", "edge-fcu-one-short.bin", file[0].substr(0, file[0].size() - 1));
  Seed("standin_state", "edge-manettes-lever-4.bin", levers);
  Seed("standin_state", "edge-manettes-script-past-end.bin", script);
  // The selector byte of PFD alone, so its state file has no bytes at all.
  Seed("standin_state", "edge-pfd-empty.bin", std::string(1, '\x02'));
  Seed("standin_state", "edge-radionav-version-2.bin", radioVersion);
  Seed("standin_state", "edge-radionav-text-unended.bin", radioText);
  Seed("standin_state", "edge-radionav-desel-7.bin", radioDesel);
  Seed("standin_state", "edge-ihm-count-minus-one.bin", ihmCount);
  host.End();
}

// ---- MCDU state file ----
// PLANNER's state file as its writer makes it: the start state, the EQ-600
// plan at each version the reader gates on, and boundary cases.
void PlannerStates() {
  pxtest::PlannerBed bed;
  bed.Register();
  // When the bed does not start, the function returns without any planner_state seed and the
  // program goes on, so a missing folder in the corpus points here.
  if (bed.StartAndBind() != 0) return;
  // StateBytes takes just the version; the contents come from PLANNER's current record. What a
  // call returns therefore depends on when it is made.
  auto bytes = [](double v) {
    const std::vector<uint8_t> b = planner::StateBytes(v);
    return std::string(b.begin(), b.end());
  };
  // Taken before BuildEq600 fills the primary plan. Moved below that call, it would no longer be
  // the start state, and the two edge files built on it would change as well.
  const std::string start = bytes(5.0);
  Seed("planner_state", "seed-start-v5.0.bin", start);
  pxtest::BuildEq600(planner::Record().PrimaryFPLN);
  for (double v : {1.0, 2.5, 4.1, 4.103, 5.0}) {
    char name[32];
    // %g drops trailing zeros, so 5.0 is named seed-eq600-v5.bin and 4.103 keeps all its digits.
    std::snprintf(name, sizeof name, "seed-eq600-v%g.bin", v);
    Seed("planner_state", name, bytes(v));
  }
  // Only the 8 version bytes change to 6.0; the body stays in the 5.0 layout.
  std::string v6 = bytes(5.0);
  const double six = 6.0;
  std::memcpy(&v6[0], &six, 8);
  Seed("planner_state", "edge-newer-v6.bin", v6);
  // the primary plan's element count one past the list, and a file cut in
  // its first element
  std::string over = start;
  const int32_t n = 150;
  std::memcpy(&over[12], &n, 4);
  Seed("planner_state", "edge-count-150.bin", over);
  Seed("planner_state", "edge-cut-in-element.bin", start.substr(0, 200));
}

// The guide's answers: 0 (drop), 1 (pass), and packets of another size.
void GuideAnswers() {
  Seed("guide_answer", "seed-drop.bin", Le32(0));
  Seed("guide_answer", "seed-pass.bin", Le32(1));
  Seed("guide_answer", "edge-empty.bin", std::string());
  // The length is given because the text holds NULs; without it the string would end after its
  // first byte.
  Seed("guide_answer", "edge-three.bin", std::string("\x01\x00\x00", 3));
  Seed("guide_answer", "edge-five.bin", Le32(-1) + "x");
}

// The A320 page files (data/mcdu/A320/) as the harness of both editions
// reads them: a few TEXT pages, and the whole A320S list.
void McduPagesA320() {
  // The first byte of each input tells the harness what follows: 'T' for one page, 'L' for the
  // list. Pages are gathered in the loop because the list text is made from all of them together.
  // A page that cannot be read or parsed ends the program rather than leaving a gap in the list.
  std::vector<mcdu::PageSource> pages;
  for (const char* name : {"INIT_A", "DATA_INDEX", "STEP_PRED", "SEC_ALTN_ROUTE"}) {
    const std::string rel = std::string("data/mcdu/A320/") + name + ".page";
    mcdu::PageSource page;
    std::string err;
    if (!mcdu::ReadPageSource(Source(rel.c_str()), rel, 108, page, err)) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", err.c_str());
      std::exit(1);
    }
    Seed("mcdu_pages", "seed-a320-" + page.name, "T" + mcdu::PageFileText(page));
    pages.push_back(page);
  }
  Seed("mcdu_pages", "seed-a320-list", "L" + mcdu::PageListText(pages));
}

// Works on the module's one global state: each seed is that state as it stands, written by
// SaveMcduAs and read back from MEMO01.BIN. The start state therefore has to be saved before the
// fields below are filled in.
void McduStates() {
  pxtest::TempDir root, states;
  pxtest::WriteFile(root / "FMGS.INI", "[DEBUG]\noutput=none\n");
  pxtest::TestHost host(root.Path());
  host.Start();
  HostRecord& r = host.Record();
  std::snprintf(r.szStateDir, sizeof r.szStateDir, "%s", states.Path().c_str());
  std::snprintf(r.szStatePrefix, sizeof r.szStatePrefix, "MEMO");
  mcdu::McduState& s = mcdu::State();
  mcdu::InitVarMcdu(s, &r);
  const std::string path = states / "MEMO01.BIN";
  // Each call writes the same file again, in the form of the version asked for, and returns its
  // bytes at once, before the next call replaces them.
  auto save = [&](double version) {
    mcdu::SaveMcduAs(s, version);
    return pxfuzz::Read(path);
  };
  Seed("mcdu_state", "seed-start.bin", save(5.0));
  s.Rec.lCurPage = 5;  // MCDU MENU: the restore starts its count-down
  s.Page.lMenuPrevPage = 3;
  s.Page.lMenuTimer = 7;
  std::snprintf(s.ScratchText, sizeof s.ScratchText, "ABC12");
  // Has to agree with the five characters just written to ScratchText.
  s.lScratchLen = 5;
  s.lQueueNewest = 0;
  s.Queue[0] = mcdu::QueuedMsg{6, 61, "OWN TEXT"};
  // three vias as the VIAS page lists them: a name, its terminator, the
  // via's index in PLANNER's list
  for (int32_t k = 0; k < 3; ++k) {
    // The name takes the first four bytes and the initialiser fills the rest with zeros, which
    // also ends the name. The index then goes to byte 8: for k = 1 the item is VIA2, four zero
    // bytes and the number 1.
    uint8_t via[mcdu::kViaItemBytes] = {'V', 'I', 'A', static_cast<uint8_t>('1' + k)};
    std::memcpy(via + 8, &k, sizeof k);
    s.Page.Vias.insert(s.Page.Vias.end(), via, via + mcdu::kViaItemBytes);
  }
  // The patches further down use offsets in this version 5.0 file; they do not fit the older
  // versions, whose layouts may differ.
  const std::string busy = save(5.0);
  Seed("mcdu_state", "seed-menu-vias.bin", busy);
  for (double v : {1.5, 2.0, 3.0, 4.0, 4.1, 4.101, 4.102}) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-v%g.bin", v);
    Seed("mcdu_state", name, save(v));
  }
  // The page number is at 1894 and the count of vias at 2532. The same two offsets serve as cut
  // points: one file ends just before the page number, another ends right after a huge count with
  // no items behind it.
  std::string page = busy, vias = busy, nan = busy;
  page.replace(1894, 4, Le32(300));
  vias.replace(2532, 4, Le32(13));
  // Comparisons of order or equality with NaN are false, so a reader that gates its items by
  // version gets no usable answer from any of them.
  const double n = std::nan("");
  nan.replace(0, 8, std::string(reinterpret_cast<const char*>(&n), 8));
  Seed("mcdu_state", "edge-page-300.bin", page);
  Seed("mcdu_state", "edge-vias-13.bin", vias);
  Seed("mcdu_state", "edge-nan-version.bin", nan);
  Seed("mcdu_state", "edge-cut-item-30.bin", busy.substr(0, 1894));
  Seed("mcdu_state", "edge-vias-max.bin", busy.substr(0, 2532) + Le32(INT32_MAX));
  host.End();
}

// ---- COMPUTE and the simulator INI ----
void SimIni() {
  Seed("compute_ini", "seed-fmgs330.ini", Source("data/FMGS330.INI"));
  px::profile::Text t;
  t.Write("COMPUTE", "magvar", "2");
  t.Write("COMPUTE", "magpolelat", "86.5");
  t.Write("COMPUTE", "magpolelong", "-164.0");
  Seed("compute_ini", "seed-dipole.ini", t.Bytes());
  Seed("compute_ini", "edge-uniform.ini",
       std::string("[COMPUTE]\r\nmagvar=1\r\nmagvarvalue=-2147483648\r\n"));
  Seed("compute_ini", "edge-huge-pole.ini",
       std::string("[COMPUTE]\r\nmagvar=2\r\nmagpolelat=1e307\r\nmagpolelong=\r\n"));

  Seed("sim_ini", "seed-fmgs330.ini", Source("data/FMGS330.INI"));
  Seed("sim_ini", "seed-fmgs320.ini", Source("data/FMGS320.INI"));
  const std::string file = pxfuzz::ScratchFile("SIM.INI");
  for (auto program : {px::setup::Program::Setwide, px::setup::Program::Setnarrow}) {
    // The name is shared by both passes, so the file is removed first; otherwise the second
    // program would read the settings the first one has just written. The read is an argument of
    // the write and is finished before the file is made.
    std::remove(file.c_str());
    px::setup::WriteSimIni(file, px::setup::ReadSimIni(file, program));
    Seed("sim_ini", program == px::setup::Program::Setwide ? "seed-setwide.ini" : "seed-setnarrow.ini",
         pxfuzz::Read(file));
  }
  Seed("sim_ini", "edge-int32.ini",
       std::string("[FMGS]\r\nmaxfilesize=-2147483648\r\npilot=2147483647\r\nmodel=-1\r\n"
                   "OMDist=1e99\r\n[DATABASE]\r\ntaxi=\r\n[HOST]\r\ncycles=-5\r\n"));
}

// ---- navigation data ----
std::string Page(const std::string& title, const std::string& body) {
  return ">>>  COMMERCIAL DIVISION  <<<   PAGE\nRUN DATE 01JAN\n        " + title +
         "\nIDENT  ICAO\n-----\n" + body;
}

void Navigation() {
  const std::string listing =
      "PREAMBLE SERIAL NO. XA0000000001\n" +
      Page("HEADER REPORT", "XA0000000001 VALID 01JAN26 28JAN26\n") +
      Page("VHF NAVAIDS", " ABC  XA navaid one\n ABD  XA navaid two\n\nRECORD COUNT = 2\n") +
      Page("WAYPOINTS", "WPT01  XA waypoint\n**************\nRECORD COUNT = 1\n") +
      Page("ALTERNATE DESTINATION", "     XAAA XA  alternates\nRECORD COUNT = 1\n") +
      Page("GRIDMORA", " N45 W010 mora\nRECORD COUNT = 1\n") +
      Page("FUEL POLICY", "      A1 fuel\nRECORD COUNT = 1\n") + "END OF LISTING\n";
  Seed("navconv_listing", "seed-sections.txt", listing);
  std::string crlf;
  // The listing contains no CR of its own, so each LF becomes exactly one CR LF pair.
  for (char c : listing) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Seed("navconv_listing", "edge-crlf.txt", crlf);
  // The count is one above the int32 maximum.
  Seed("navconv_listing", "edge-count-max.txt",
       Page("NDBS", "NDB1  XA ndb\nRECORD COUNT = 2147483648\n"));
  // The first two heading lines take 37 and 15 characters, and the 8 blanks before the title bring
  // that to 60. The text thus ends just before "AIRPORTS", on a page whose title never comes.
  Seed("navconv_listing", "edge-page-cut.txt", Page("AIRPORTS", "").substr(0, 60));

  // Cutter: template, attribute, kind (low 4 bits) and layout, then a line.
  auto cut = [](uint8_t tpl, uint8_t attr, uint8_t kind, const std::string& line) {
    return std::string{static_cast<char>(tpl), static_cast<char>(attr), static_cast<char>(kind)} + line;
  };
  // A WAYPOINT line: ident, ICAO, region, latitude at column 54, longitude at 67.
  auto waypoint = [](const char* lat, const char* lon) {
    std::string l(92, ' ');
    l.replace(0, 5, "WPT01");
    l.replace(7, 2, "XA");
    l.replace(10, 4, "EURA");
    l.replace(53, std::strlen(lat), lat);
    l.replace(66, std::strlen(lon), lon);
    return l + "\r\n";
  };
  const std::string line = waypoint("N45 30 20.50", "W010 15 30.25");
  // Sixteen kinds fill the four bits, and with four attributes of template 5 each, this makes 64
  // seeds from one line.
  for (uint8_t kind = 0; kind < 16; ++kind)
    for (uint8_t attr = 0; attr < 4; ++attr)
      Seed("navconv_cutter", "seed-kind-" + std::to_string(kind) + "-" + std::to_string(attr) + ".txt",
           cut(5, attr, kind, line));
  // Read as a number, the seconds are 20 times ten to the 44th, far beyond what an integer holds
  // if they are converted without a range check.
  Seed("navconv_cutter", "edge-exponent-seconds.txt",
       cut(5, 3, 5, waypoint("N45 30 20E44", "W010 15 20E44")));
  Seed("navconv_cutter", "edge-int32.txt", cut(7, 18, 8, "FL2147483647 -2147483648 99999999999"));

  const std::string dir = pxfuzz::ScratchFile("db");
  fs::create_directories(dir);
  // Both writers work on the same folder, so the seed read afterwards holds the header part and
  // the fuel policy part together.
  navconv::WriteDbIni(dir, "XA0000000001", "");
  std::string fp(60, ' ');
  fp.replace(6, 2, "A1");
  fp.replace(19, 5, "01230");
  navconv::WriteFuelPolicy(fp + "\n", dir);
  Seed("navconv_dbini", "seed-written.ini", pxfuzz::Read(navconv::DbIniPath(dir)));
  Seed("navconv_dbini", "edge-lone-cr.ini", std::string("[ACTIVE_DB]\rDate=01/01/26\r[FPZ9]\rTAXI=1\r"));
  Seed("navconv_dbini", "edge-duplicates.ini",
       std::string("[FPA1]\r\nTAXI=1\r\n[fpa1]\r\nTAXI=2\r\n[ACTIVE_DB]\r\nRef=\r\n"));
}

// ---- DATABASE's open ----
void Database() {
  // The index in this list is the selector byte of the input. WAYPOINT is number 5, and the '\5'
  // further down depends on that place.
  const char* const rels[] = {"AIRPORT", "RUNWAY",   "VOR",     "ILS",      "NDB",     "WAYPOINT",
                              "COROUTE", "PROC",     "AIRWAYS", "HOLDPATT", "ALTDEST", "MORA"};
  const std::string dir = pxfuzz::ScratchFile("NAVDB");
  fs::create_directories(dir);
  navdb::WriteNavDb(navdb::SampleNavDb(), dir);
  for (int i = 0; i < 12; ++i)
    Seed("database_open", std::string("seed-") + rels[i] + ".bin",
         std::string(1, static_cast<char>(i)) + pxfuzz::Read(dir + "/" + rels[i] + ".DB1"));
  // WAYPOINT of the right types with texts far longer than DATABASE's fields.
  for (const char* rel : rels) BDD_DeleteRelation(rel);
  AttributInfo wide{};
  wide.sMaxLen = 1000;
  const uint8_t types[] = {BDD_STRING, BDD_STRING, BDD_FLOAT, BDD_FLOAT, BDD_STRING};
  BDD_NewRelation("WAYPOINT");
  // The text attributes alone get the wide length; the floats have no info to give. The indexes 0,
  // 1 and 4 used for the long texts have to match the BDD_STRING places in types.
  for (int16_t a = 0; a < 5; ++a) BDD_CreateAttribut("WAYPOINT", a, types[a], "W", types[a] == BDD_STRING ? &wide : nullptr);
  BDD_CreateNUplet("WAYPOINT", BDD_LAST);
  // 999 letters and a NUL make the 1000 of sMaxLen.
  const std::string longText(999, 'X');
  for (int16_t a : {0, 1, 4}) bdd::ModifyString("WAYPOINT", 0, a, longText.c_str());
  bdd::ModifyFloat("WAYPOINT", 0, 2, 1e30);
  BDD_SaveFileRelation("WAYPOINT", (dir + "/WAYPOINT.DB1").c_str());
  BDD_DeleteRelation("WAYPOINT");
  Seed("database_open", "edge-long-texts.bin", std::string(1, '\5') + pxfuzz::Read(dir + "/WAYPOINT.DB1"));
}

// ---- Tabview profile ----
void TabviewProfile() {
  const std::string ini = pxfuzz::ScratchFile("Tabview.ini");
  tabview::Placement p;
  p.left = -999;
  p.right = 9999;
  p.max = false;
  // Both saves go to one file, so the seed also shows that saving the recent list keeps the
  // placement section.
  tabview::SavePlacement(ini, p);
  tabview::SaveRecent(ini, {"/data/WAYPOINT.DB1", "/data/NAVAID.DB1", "C:\\DB\\ILS.DB1"});
  Seed("tabview_profile", "seed-written.ini", pxfuzz::Read(ini));
  Seed("tabview_profile", "edge-lone-cr.ini",
       std::string("[Window size]\rRect=0010 0010 0300 0400\r[Recent File List]\rFile1=/a.db1\r"));
  // File3 comes twice, so the harness stops at its duplicate-key test; this file exercises the two
  // loads but not the save.
  Seed("tabview_profile", "edge-duplicate-keys.ini",
       std::string("[Recent File List]\r\nFile3=/a.db1\nFile3=C:\\DB\\ILS.DB1\r\nfile1=x\r\n"));
  Seed("tabview_profile", "edge-rect-int32.ini",
       std::string("[Window size]\r\nRect=-2147483648 2147483647\r\nMax=2147483647\r\n"));
}

// ---- Glyphterm ----
void Glyphterm() {
  Seed("glyphterm_board", "seed-tests-board.ini", Source("glyphterm/tests/data/board.ini"));
  Seed("glyphterm_board", "seed-two-boards.ini",
       std::string("[SYSTEM]\nmessage=OFF\n[BOARD01]\ntitle=One\nplanes=2\nvirtdx=64\nvirtdy=32\n"
                   "physdx=128\nphysdy=64\npalette=11\n[BOARD02]\nplanes=1\nvirtdx=40\nvirtdy=20\n"
                   "rotate=1\nwindowing=2\n"));
  Seed("glyphterm_board", "edge-int32.ini",
       std::string("[BOARD01]\nplanes=2147483647\nvirtdx=-2147483648\nuserdx=2147483647\ntimer=-1\n"));

  using namespace gt::tools;
  // The first byte picks the format: 0 palette, 1 image, 2 font, 3 small font. The page seed below
  // adds its 4 by hand, because PageFile's result is joined as a string.
  auto kind = [](uint8_t k, const std::vector<uint8_t>& bytes) {
    std::string s(1, static_cast<char>(k));
    return s + std::string(bytes.begin(), bytes.end());
  };
  PaletteRecord blink;
  blink.kind = 1;
  blink.period = 3;
  blink.first[0] = 63;
  blink.second[2] = 63;
  std::vector<PaletteRecord> pal(256);
  for (size_t i = 0; i < pal.size(); ++i) pal[i].first[0] = static_cast<int16_t>(i % 64);
  // Set after the loop, which would otherwise overwrite it with a plain entry.
  pal[20] = blink;
  Seed("glyphterm_files", "seed-palette.bin", kind(0, PaletteFile(pal)));
  Seed("glyphterm_files", "seed-image.bin",
       kind(1, ImageFile(2, 1, 11, 2, {Run(4, 3), Run(5, 0), Run(9, 8)})));
  // Width and height at the two ends of the 16-bit range, with a single run behind them, so the
  // size announced has nothing to do with the data present.
  Seed("glyphterm_files", "edge-image-large.bin", kind(1, ImageFile(0, 0, 32767, -32768, {Run(255, 255)})));
  FontDesc f;
  f.w = 8;
  f.h = 10;
  // Each glyph has h rows of w characters, here 10 rows of 8; a change of w or h has to be made in
  // the rows as well.
  f.glyphs = {{'B', std::vector<std::string>(10, "#.#.#.#.")}};
  f.second = {{130, std::vector<std::string>(10, "########")}};
  Seed("glyphterm_files", "seed-font.bin", kind(2, FontFile(f)));
  Seed("glyphterm_files", "seed-small-font.bin",
       kind(3, SmallFontFile({{1001, 'B', std::vector<std::string>(11, "########")}})));
  const std::string page = PageFile({{"ONE", "B eB\r\nBB\r\n"}, {"TWO", "B\r\n"}});
  Seed("glyphterm_files", "seed-page.bin", std::string(1, '\4') + page);

  // PC Screen Fonts as px-gtfonts reads them: version 1 (8 x 4, 256 glyphs,
  // 16-bit table with one sequence) and version 2 (10 x 3, 96 glyphs, UTF-8
  // table), and a version 2 header whose glyph count its bytes cannot hold.
  std::vector<uint8_t> psf1 = {0x36, 0x04, 0x02, 4};
  for (int g = 0; g < 256; ++g)
    for (uint8_t row : {static_cast<uint8_t>(g), static_cast<uint8_t>(~g), uint8_t{0x81}, uint8_t{0x18}})
      psf1.push_back(row);
  auto u16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  for (int g = 0; g < 256; ++g) {
    u16(psf1, static_cast<uint16_t>(g));
    if (g == 1) {
      // 0xFFFE starts a sequence: glyph 1 stands for the single code 1 and also for the letter A
      // followed by a combining acute accent. 0xFFFF then ends the entry.
      u16(psf1, 0xFFFE);
      u16(psf1, 0x41);
      u16(psf1, 0x301);
    }
    u16(psf1, 0xFFFF);
  }
  Seed("glyphterm_psf", "seed-psf1.psf", psf1);
  auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  std::vector<uint8_t> psf2;
  // Magic, version, header size, flags, glyph count, bytes per glyph, height, width. A row of 10
  // pixels needs 2 bytes, so 3 rows make the 6 bytes per glyph; eight words of 4 bytes make the 32
  // of the header size.
  for (uint32_t x : {0x864AB572u, 0u, 32u, 1u, 96u, 6u, 3u, 10u}) u32(psf2, x);
  for (int g = 0; g < 96; ++g)
    for (int b = 0; b < 6; ++b) psf2.push_back(static_cast<uint8_t>(g * 7 + b * 31));
  for (int g = 0; g < 96; ++g) {
    // The codes run from 32 to 127 and so take one UTF-8 byte each. Glyph 0 gets a two-byte
    // character as well, and after the mark 0xFE a sequence of a letter and a combining accent;
    // 0xFF ends each entry.
    psf2.push_back(static_cast<uint8_t>(32 + g));
    if (g == 0) psf2.insert(psf2.end(), {0xC3, 0xA9, 0xFE, 0x61, 0xCC, 0x81});
    psf2.push_back(0xFF);
  }
  Seed("glyphterm_psf", "seed-psf2.psf", psf2);
  std::vector<uint8_t> huge;
  // The header promises 0x7FFFFFFF glyphs of one byte, but three bytes follow.
  for (uint32_t x : {0x864AB572u, 0u, 32u, 1u, 0x7FFFFFFFu, 1u, 1u, 1u}) u32(huge, x);
  huge.insert(huge.end(), {0x80, 0x41, 0xFF});
  Seed("glyphterm_psf", "edge-count.psf", huge);

  Seed("gtplay", "seed-tests-boxes.gtp", Source("glyphterm/tests/data/boxes.gtp"));
  Seed("gtplay", "seed-two-terminals.gtp",
       std::string("profile board.ini\nstart\nopen 1\nopen 2\nuse 0\nprim 701 1:i=20 2:i=0 4:i=0,255,0\n"
                   "zones 1\nzone 0 1 0 0 63 31\nprim 707 1:i=1\nrefresh 0 0 63 31 1\nendimage\n"
                   "ascii 0 0 8 2\nnews\nuse 1\nclose\nshutdown\n"));
  Seed("gtplay", "seed-pkg2d.gtp",
       std::string("profile board.ini\nstart\nopen 1\npkg2d init\npkg2d set_fill_color 4\n"
                   "pkg2d fill_rect 2,2 30,20\npkg2d circle 9 5\npkg2d translate 40,16\n"
                   "pkg2d draw_aapolyline @\npkg2d pop_transform\n"
                   "pkg2d bitmap_text 14 -9 2,30 9,0 8,16 \"AB\"\npkg2d begin_sprite 1 8 8\n"
                   "pkg2d fill_circle 4,4 3\npkg2d end_sprite 1\npkg2d draw_sprite 1 0,0 7,7 40,10\n"
                   "pkg2d proj 1,2;3,4\npkg2d free_sprite 1\nrefresh\nwait 1\n"));
  // The doubled backslashes reach the script as written, so the script reader has to decode \x00,
  // \r and \n itself.
  Seed("gtplay", "edge-quotes.gtp", std::string("start\nopen 1\nprim \"701\" 1:s=\"\\x00\\r\\n\" 2:i=-32768\n"));
}

}  // namespace

// ---- ND record dumps (ndsnap) ----
void NdDumps() {
  const char* h = "nd_dump";
  const std::string arc = Source("outside/ndwin/data/arc_frame.ndd");
  Seed(h, "seed-arc.ndd", arc);
  auto d = std::make_unique<SNdDisplay>();
  // Clears the whole record, padding included, before the fields are set, so the dump does not
  // depend on leftover memory.
  std::memset(d.get(), 0, sizeof *d);
  d->nRoutePt = 299;
  d->NdSymbols[299].lSymbol = 8;
  d->NdSymbols[299].Text[4].cByte = 222;
  // Fills the text to its last byte and so leaves no NUL; a writer that looks for the end of the
  // text has to stop at the array's size.
  std::memset(d->NdSymbols[299].Text[4].szText, '\xB0', sizeof d->NdSymbols[299].Text[4].szText);
  d->NavItems[99].lSymbol = NDS_NDB;
  // Close to the largest double, and the next value is close to the lowest float, so both have to
  // survive being written out as text.
  d->CurLeg.dRadiusPx = 1e308;
  d->fGsDev = -3.4e38f;
  Seed(h, "seed-full.ndd", ndwin::WriteDump(*d));
  Seed(h, "edge-truncated.ndd", arc.substr(0, arc.size() / 2));
  Seed(h, "edge-empty.ndd", std::string());
  Seed(h, "edge-crlf-escapes.ndd",
       std::string("NDDUMP 1\r\ntxtGs 3 \"\\x41\\xFF\\x22\"\r\nlMsgCode -2147483648\r\nEND\r\n"));
  Seed(h, "edge-bad-escape.ndd", std::string("NDDUMP 1\ntxtGs 3 \"\\x4\"\nEND\n"));
  Seed(h, "edge-after-end.ndd", std::string("NDDUMP 1\nEND\nfWinX 1\n"));
  // The A320 reader (nd_dump_a320) shares this corpus: its own frame, and a
  // member only the A330/A340 record has under the A320 first line.
  Seed(h, "seed-a320.ndd", Source("outside/ndwin/data/a320_frame.ndd"));
  Seed(h, "edge-a320-a330-member.ndd", std::string("NDDUMP 1 A320\nlMora 45\nEND\n"));
}


// ---- the A320 STEERER's state file, written item by item ----
// Version 3.206 (777 bytes) and 3.205 (729), the first form without a version (545 bytes,
// read as 2.01), a 3.102 file without and with the spare double (705 and 713
// bytes), and boundary cases. `spare`: a 3.102 file that carries it.
std::string SteererA320File(double v, bool versionItem, bool spare) {
  // Items are appended strictly in file order and carry no tags, so a version condition that is
  // wrong shifts everything after it. The lengths check the list: the first form has 545 bytes,
  // version 3.206 adds 232 to reach 777, and 3.205 lacks the last six doubles, 48 bytes, giving
  // 729.
  std::string f;
  auto l = [&](int32_t x) { f += Le32(x); };
  auto d = [&](double x) {
    uint64_t u;
    std::memcpy(&u, &x, 8);
    for (int i = 0; i < 8; ++i) f += static_cast<char>(u >> (8 * i));
  };
  if (versionItem) d(v);
  l(5);  // cruise
  std::string fma(112, '\0');
  fma[32] = 12;  // cVertMode: cruise-altitude hold
  fma[48] = 5;   // cLatMode: navigation
  f += fma;
  if (v >= 3.0) l(0);
  if (v >= 3.001) l(1);
  if (v >= 3.003) l(0);
  l(1); l(v > 2.01 ? 2 : 1); l(2); l(2);
  d(250.0); d(90.0);
  // Versions above 3.102 have this double in any case. At 3.102 itself the comparison is false and
  // the caller's flag decides, which is the difference between 705 and 713 bytes.
  if (v > 3.102 || spare) d(0.0);
  d(-3.0); d(35000.0);
  for (int i = 0; i < 6; ++i) l(0);
  d(0.0); l(0); d(12.5);
  if (v > 2.01) l(3);
  for (int i = 1; i <= 6; ++i) d(i);
  l(0); d(4.0); d(180.0); d(1.5); d(-1.0); l(2); d(600.0);
  l(1); l(-999); l(-999); d(0.0); d(0.0); d(0.0); d(0.0);
  if (v > 2.01) { l(0); d(0.0); }
  if (v >= 3.001) l(0);
  // The length of 5 takes the terminator into the file as part of the field.
  f += std::string("XADS\0", 5);
  l(0);
  if (v >= 3.0) { l(1); if (v >= 3.201) l(1); l(0); }
  d(250.0); l(0); l(0); l(0); d(35000.0); d(350.0); d(140.0);
  if (v >= 2.1) d(10.0);
  d(90.0); d(91.0);
  if (v >= 2.1) { d(100.0); d(101.0); }
  d(1.0); d(2.0); d(3.0); d(4.0);
  if (v > 2.01) l(2);
  d(2700.0); d(300.0); d(2710.0); d(310.0); d(0.5);
  d(11.0); d(22.0);
  d(33.0); d(1.25); d(1.7e308);
  if (v > 2.01) { d(2720.0); d(320.0); d(44.0); d(55.0); d(66.0); }
  d(9000.0); d(500.0);
  if (v > 2.01) { l(1); l(0); l(0); }
  if (v >= 3.0) d(2.0);
  if (v >= 3.001) { l(0); d(0.0); l(1); d(5.0); }
  if (v >= 3.2) { l(1); d(3.0); }
  if (v >= 3.206) { d(9500.0); d(7000.0); d(27500.0); d(0.0); d(2.5); d(-800.0); }
  return f;
}

void SteererA320States() {
  const char* h = "steerer_state_a320";
  const std::string v3206 = SteererA320File(3.206, true, false);
  Seed(h, "seed-v3.206.bin", v3206);
  const std::string v3205 = SteererA320File(3.205, true, false);
  Seed(h, "seed-v3.205.bin", v3205);
  // Without the version item the file starts at the cruise word, which is why the phase-9 case
  // below can patch byte 0.
  Seed(h, "seed-first-form-545.bin", SteererA320File(2.01, false, false));
  Seed(h, "seed-v3.102-705.bin", SteererA320File(3.102, true, false));
  Seed(h, "seed-v3.102-spare-713.bin", SteererA320File(3.102, true, true));
  Seed(h, "seed-v3.0.bin", SteererA320File(3.0, true, false));
  Seed(h, "seed-v2.1.bin", SteererA320File(2.1, true, false));
  Seed(h, "edge-one-short.bin", v3206.substr(0, v3206.size() - 1));
  // One byte less than the 545 of the first form, so the length matches no form written here.
  Seed(h, "edge-544.bin", v3206.substr(0, 544));
  Seed(h, "edge-version-only.bin", v3206.substr(0, 8));
  std::string nan = v3206;
  const double q = std::nan("");
  std::memcpy(nan.data(), &q, 8);
  Seed(h, "edge-nan-version.bin", nan);
  std::string mode = v3206;
  // 8 bytes of version, 4 of the phase word, then byte 32 of the mode block: index 44. The lateral
  // mode is 16 bytes further on.
  mode[8 + 4 + 32] = 22;
  Seed(h, "edge-vert-mode-22.bin", mode);
  std::string lat = v3206;
  lat[8 + 4 + 48] = 10;
  Seed(h, "edge-lat-mode-10.bin", lat);
  Seed(h, "edge-longer.bin", v3206 + std::string(16, '\x7f'));
  std::string first = SteererA320File(2.01, false, false);
  first[0] = 9;  // lPhase 9
  Seed(h, "edge-first-form-phase-9.bin", first);
}

// ---- ND A320 state file 13 (3.205, and the 3084-byte file of no version) ----
// Written item by item from the layout, independent of the ND library.
namespace {
// Appends items to b one after the other. A Leg is 4 + 12 + 3 * 8 + 4 + 36 = 80 bytes. Offsets cut
// out of the finished file elsewhere depend on these sizes.
struct NdA320File {
  std::string b;
  void I32(int32_t v) { b += Le32(v); }
  void F64(double v) { b.append(reinterpret_cast<const char*>(&v), 8); }
  void Zero(size_t n) { b.append(n, '\0'); }
  void Leg(int32_t kind, double from, double to, int32_t sign) {
    I32(kind);
    Zero(12);
    F64(3.0);
    F64(from);
    F64(to);
    I32(sign);
    Zero(36);
  }
};
// A 3.205 file: map count, range, kind, message word and first block kind given.
std::string NdA320Good(int32_t count, double range, int32_t kind, int32_t msg, int32_t legKind) {
  // The arguments go to side 0 or to the first leg; side 1 and the second leg keep fixed good
  // values, so a bad argument is the one thing wrong in the file. The part before the side blocks
  // is 8 + 16 + 8 + 16 = 48 bytes, and each side block is 3040.
  NdA320File f;
  f.F64(3.205);
  for (int32_t v : {1, 2, 3, 4}) f.I32(v);        // unread words of both sides
  for (int32_t v : {1, 3}) f.I32(v);              // display states
  for (double v : {0.0, 1.5}) f.F64(v);           // timers
  for (int side = 0; side < 2; ++side) {
    char id[8] = "XAOR";
    f.b.append(id, 8);
    f.I32(2);
    f.I32(0);
    f.F64(2700.0);
    f.F64(10.0);
    f.Zero(94 * 32);
  }
  for (int32_t v : {count, 0}) f.I32(v);
  for (double v : {2700.0, -9999.9, 10.0, -9999.9}) f.F64(v);  // centre latitudes, longitudes
  f.I32(2);                                        // tuned-navaid items
  for (double v : {range, 40.0}) f.F64(v);
  for (int32_t v : {kind, 3}) f.I32(v);
  for (int32_t v : {0, 1}) f.I32(v);               // sub-kinds
  f.I32(0);                                        // lFirstLegIcpt
  for (int32_t v : {0, 1}) f.I32(v);               // lIcptLatch
  for (int32_t v : {1, 0}) f.I32(v);               // lXtkLatch
  for (double v : {90.0, 180.0, 90.0, 270.0}) f.F64(v);  // courses in, out
  f.F64(2710.0);
  f.F64(20.0);
  for (double v : {2.5, 3.0}) f.F64(v);            // latched radii
  f.I32(1);                                        // ILS scale highlight and its timer
  f.F64(4.5);
  f.I32(msg);
  f.Leg(legKind, -1.0, 0.0, 1);
  f.Leg(1, 10.0, 100.0, 0);
  f.I32(1);                                        // lGpsLostShown
  return f.b;
}

// ---- the host program's restore and save of a lesson ----
// host_restore's input: which of the three files are there (bits 0-2),
// their three lengths, then their bytes. A module's file: an 8-byte head,
// then a table block (a 32-bit count and its bytes).
void HostRestore() {
  const std::string head = "PX-STATE";
  auto file = [&](const std::string& table) { return head + Le32(static_cast<int32_t>(table.size())) + table; };
  // Each length is stored in one byte, so a file here can have at most 255 bytes. Lengths and
  // bytes are written for a file marked missing too, so the layout is the same for every value of
  // the first byte.
  auto input = [](int there, const std::string& a, const std::string& b, const std::string& c) {
    std::string out(1, static_cast<char>(there));
    for (const std::string* f : {&a, &b, &c}) out += static_cast<char>(f->size());
    return out + a + b + c;
  };
  const std::string a = file("levers"), b = file(""), c = file(std::string(40, 'x'));
  Seed("host_restore", "seed-whole.bin", input(7, a, b, c));
  Seed("host_restore", "seed-first-run.bin", input(0, a, b, c));
  // 5 is binary 101: the first and third files are there and the second is not.
  Seed("host_restore", "edge-one-missing.bin", input(5, a, b, c));
  Seed("host_restore", "edge-one-byte-after.bin", input(7, a, b + std::string(1, '\0'), c));
  // Ten bytes are the 8-byte head and half of the 4-byte count.
  Seed("host_restore", "edge-cut-short.bin", input(7, a.substr(0, 10), b, c));
  Seed("host_restore", "edge-count-max.bin", input(7, a, head + Le32(INT32_MAX) + "abc", c));
  Seed("host_restore", "edge-empty-file.bin", input(7, "", b, c));
}

}  // namespace

void NdA320States() {
  const char* h = "nd_state_a320";
  const std::string good = NdA320Good(1, 80.0, 3, 5, 8);
  Seed(h, "v3205_good", good);
  NdA320File old;  // no version: side 0 only, the label range and kind
  old.I32(7);
  old.I32(8);
  // The sum is 48, the start of side 0's block in the 3.205 file, and 3040 is its length. With the
  // 44 bytes of the other items this makes the 3084 bytes, so a change to NdA320Good's first items
  // has to be followed here.
  old.b += good.substr(8 + 8 + 8 + 8 + 16, 3040);
  old.I32(1);
  old.F64(2700.0);
  old.F64(10.0);
  old.I32(2);
  old.F64(80.0);
  old.I32(0);
  Seed(h, "v201_3084", old.b);
  // The block written for a side has room for 94 items of 32 bytes, and this count asks for 96.
  Seed(h, "edge_count96", NdA320Good(96, 80.0, 3, 5, 8));
  Seed(h, "edge_range0", NdA320Good(1, 0.0, 3, 5, 8));
  Seed(h, "edge_kind4", NdA320Good(1, 80.0, 4, 5, 8));
  Seed(h, "edge_msg6", NdA320Good(1, 80.0, 3, 6, 8));
  Seed(h, "edge_legkind9", NdA320Good(1, 80.0, 3, 5, 9));
  // Byte 5000 lies inside side 1's block, which runs from 3088 to 6128.
  Seed(h, "edge_short", good.substr(0, 5000));
  Seed(h, "edge_3083", old.b.substr(0, 3083));
  NdA320File nan;
  nan.F64(std::numeric_limits<double>::quiet_NaN());
  Seed(h, "edge_nan_version", nan.b + good.substr(8));
  Seed(h, "edge_empty", std::string());
}

// ---- RADIONAV's A320 state file 17 and the checker's DB.INI dates ----

// A file of RADIONAV's A320 layout written out by hand: `version` 0 is the
// 3601-byte 2.01 form; else 3.2 (3699 bytes), 3.0 (3647) or 2.02 (3635).
std::string RadioNavFile(double version) {
  // One row per form: total size, then the offsets of the first navaid, the ILS, the deselected
  // list and its count. The 2.01 form has no version double, so its offsets are 8 lower than those
  // of 2.02; from 3.0 on, the list and its count move up by 8 more.
  struct Form {
    double v;
    size_t size, navaid, ils, desel, count;
  } forms[] = {{0, 3601, 0, 832, 1136, 1328},
               {2.02, 3635, 8, 840, 1144, 1336},
               {3.0, 3647, 8, 840, 1152, 1344},
               {3.2, 3699, 8, 840, 1152, 1344}};
  for (const Form& f : forms) {
    // An exact comparison of doubles works here because callers pass the same literals as the
    // table. A version not in the table gives an empty string, which would become an empty seed.
    if (f.v != version) continue;
    std::string b(f.size, '\0');
    if (version != 0) std::memcpy(b.data(), &version, 8);
    b.replace(f.navaid, 3, "XOR");
    b.replace(f.navaid + 6, 2, "XA");
    // Entries are 104 bytes apart. The first and third are filled and the second stays zero, so a
    // reader meets an empty entry between two used ones.
    b.replace(f.navaid + 104 * 2, 3, "XOA");
    b.replace(f.navaid + 104 * 2 + 6, 2, "XA");
    b.replace(f.ils, 4, "IDSA");
    b.replace(f.ils + 6, 2, "XA");
    b.replace(f.desel, 3, "XDP");
    b.replace(f.desel + 12, 4, Le32(6));
    b.replace(f.count, 4, Le32(1));
    return b;
  }
  return {};
}

void RadioNavA320States() {
  const char* h = "radionav_state_a320";
  const std::string v32 = RadioNavFile(3.2);
  Seed(h, "seed-v3.2.bin", v32);
  Seed(h, "seed-v3.0.bin", RadioNavFile(3.0));
  Seed(h, "seed-v2.02.bin", RadioNavFile(2.02));
  Seed(h, "seed-v2.01.bin", RadioNavFile(0));
  Seed(h, "edge-one-short.bin", v32.substr(0, v32.size() - 1));
  Seed(h, "edge-version-only.bin", v32.substr(0, 8));
  std::string desel = v32;
  // 1344 is the count's offset in the 3.2 row of RadioNavFile's table and has to change with it.
  // The same string is patched again for the next seed, replacing the 7.
  desel.replace(1344, 4, Le32(7));
  Seed(h, "edge-desel-7.bin", desel);
  desel.replace(1344, 4, Le32(-1));
  Seed(h, "edge-desel-minus-one.bin", desel);
  std::string newer = v32;
  const double v33 = 3.3;
  std::memcpy(newer.data(), &v33, 8);
  Seed(h, "edge-newer-v3.3.bin", newer);
  std::string text = v32;
  // Twelve letters run over the ident and the texts after it, so no NUL is found where the first
  // one should end.
  text.replace(8, 12, "ABCDEFGHIJKL");
  Seed(h, "edge-text-unended.bin", text);
}

void DrillscanDbIni() {
  const char* h = "drillscan_dbini";
  Seed(h, "seed-header.ini",
       std::string("[ACTIVE_DB]\r\nDate=01DEC-01JAN\r\nRef=AIR9912ABC\r\n"
                   "[PREVIOUS_DB]\r\nDate=03NOV-01DEC\r\nRef=AIR9911ABC\r\n"));
  Seed(h, "seed-no-header.ini", std::string("[ACTIVE_DB]\r\nDate=12/15/26\r\nRef=UNKNOWN\r\n"));
  Seed(h, "edge-no-ref.ini", std::string("[ACTIVE_DB]\nDate=01JAN-29JAN\n"));
  Seed(h, "edge-short-ref.ini", std::string("[ACTIVE_DB]\nDate=01JAN-29JAN\nRef=AB\n"));
  Seed(h, "edge-bad-months.ini", std::string("[ACTIVE_DB]\nDate=01XXX-01YYY\nRef=AIR8001ABC\n"));
  Seed(h, "edge-long-date.ini", std::string("[ACTIVE_DB]\nDate=") + std::string(300, 'D') +
                                    "\nRef=" + std::string(300, '9') + "\n");
}

// ---- recovery of interrupted sets (px::FileSet) ----

// One record of the harness's folder layout: kind, name, data.
std::string FolderEntry(int kind, const std::string& name, const std::string& data) {
  // Two length fields limit an entry: one byte for the name, so at most 255 characters, and two
  // bytes, low one first, for the data, so at most 65535. The entry of A.BIN with "old a" is 1 + 1
  // + 5 + 2 + 5 = 14 bytes.
  std::string out(1, static_cast<char>(kind));
  out += static_cast<char>(name.size());
  out += name;
  out += static_cast<char>(data.size() & 0xFF);
  out += static_cast<char>(data.size() >> 8);
  return out + data;
}

std::string Renumbered(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the text just put in. With a process number of 42, the inserted 4242
  // contains 42 again, and searching from the same place would never end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The step hook captures nothing, so the step to die at reaches it through this variable. It is
// set before the fork, and the child works on its own copy.
int g_killAt = 0;

// A lesson of three files saved over an older one, killed at `step` (the
// folder then as the trainer leaves it), its process number written 4242.
std::string KilledSave(int step) {
  // Named after the parent's process number, so two runs at once do not share a folder. It is
  // emptied before use and removed after the files have been read.
  const fs::path dir = fs::temp_directory_path() / ("pxseed-fileset-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const char* names[] = {"MEMO01.BIN", "MEMO15.BIN", "MEMO18.BIN"};
  for (const char* n : names) pxfuzz::Write((dir / n).string(), std::string("old ") + n);
  g_killAt = step;
  // Empties the stdio buffers before the process is doubled, so that the child holds no copy of
  // output still waiting to be written.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    px::FileSet::SetStepHook([](int k) {
      // SIGKILL ends the child with no destructor or handler run, so the staged files and the
      // journal stay on disk just as they were at that step.
      if (k == g_killAt) ::raise(SIGKILL);
    });
    px::FileSet set(dir.string());
    for (const char* n : names) {
      px::ReplacingFile f;
      if (f.Open((dir / n).string(), &set) || f.Write(std::string("new ") + n) || f.Commit()) ::_exit(1);
    }
    ::_exit(set.Commit());
  }
  ::waitpid(pid, nullptr, 0);
  std::map<std::string, std::string> files;  // by name, in a steady order
  // The child's number occurs in file names and in the text of the journal, and is replaced in
  // both, so that they still match each other. The map sorts by name because a directory may be
  // listed in any order.
  for (const auto& e : fs::directory_iterator(dir))
    files[Renumbered(e.path().filename().string(), std::to_string(pid), "4242")] =
        Renumbered(pxfuzz::Read(e.path().string()), std::to_string(pid), "4242");
  std::string out;
  for (const auto& [name, bytes] : files) out += FolderEntry(0, name, bytes);
  fs::remove_all(dir);
  return out;
}

void FileSetRecovery() {
  const char* h = "fileset_recover";
  // Three files staged (two steps each), the journal, three renames.
  Seed(h, "seed-killed-staging.bin", KilledSave(4));
  // Steps 1 to 6 are the staging, 7 is the journal and 8 to 10 are the renames; a change in the
  // number of files moves all of these.
  Seed(h, "seed-killed-journal.bin", KilledSave(7));
  Seed(h, "seed-killed-first-rename.bin", KilledSave(8));
  Seed(h, "seed-killed-last-rename.bin", KilledSave(10));
  const std::string old = FolderEntry(0, "A.BIN", "old a") + FolderEntry(0, "B.BIN", "old b");
  const std::string staged = FolderEntry(0, ".px-77-0.tmp", "new a");
  // A journal line is the staged name, a tab and the target; END gives the number of such lines.
  // The sound form for this folder is .px-77-0.tmp to A.BIN with END 1, and the cases below depart
  // from it in a target, a file kind, a number or the count.
  const auto journal = [](const std::string& lines) { return FolderEntry(0, ".px-77.set", "PX-SET 1\n" + lines); };
  Seed(h, "edge-outside-full-paths.bin",
       old + journal("@OUT@/.px-1-0.tmp\t@OUT@/VICTIM\nEND 1\n") + staged);
  Seed(h, "edge-outside-dotdot.bin", old + journal("../outside/.px-1-0.tmp\t../outside/VICTIM\nEND 1\n") + staged);
  Seed(h, "edge-target-dotdot.bin", old + journal(".px-77-0.tmp\t..\nEND 1\n") + staged);
  Seed(h, "edge-staged-link-outside.bin",
       old + journal(".px-77-0.tmp\tA.BIN\nEND 1\n") + FolderEntry(1, ".px-77-0.tmp", "@OUT@/VICTIM"));
  Seed(h, "edge-staged-pipe.bin", old + journal(".px-77-0.tmp\tA.BIN\nEND 1\n") + FolderEntry(2, ".px-77-0.tmp", ""));
  Seed(h, "edge-target-link-outside.bin",
       FolderEntry(1, "A.BIN", "@OUT@/VICTIM") + journal(".px-77-0.tmp\tA.BIN\nEND 1\n") + staged);
  Seed(h, "edge-target-folder.bin",
       FolderEntry(3, "A.BIN", "") + journal(".px-77-0.tmp\tA.BIN\nEND 1\n") + staged);
  Seed(h, "edge-other-process.bin", old + journal(".px-78-0.tmp\tA.BIN\nEND 1\n") + FolderEntry(0, ".px-78-0.tmp", "x"));
  Seed(h, "edge-count-high.bin", old + journal(".px-77-0.tmp\tA.BIN\nEND 2\n") + staged);
  Seed(h, "edge-count-missing.bin", old + journal(".px-77-0.tmp\tA.BIN\n") + staged);
  Seed(h, "edge-target-twice.bin",
       old + journal(".px-77-0.tmp\tA.BIN\n.px-77-1.tmp\tA.BIN\nEND 2\n") + staged + FolderEntry(0, ".px-77-1.tmp", "b"));
  Seed(h, "edge-journal-pipe.bin", old + FolderEntry(2, ".px-77.set", "") + staged);
  Seed(h, "edge-journal-dev-zero.bin", old + FolderEntry(1, ".px-77.set", "/dev/zero") + staged);
  Seed(h, "edge-journal-huge.bin", old + FolderEntry(4, ".px-77.set", Le32(2 << 20)) + staged);
  // 4294967297 is 2 to the 32nd plus 1, so a reader that keeps only 32 bits would take it for
  // process 1.
  Seed(h, "edge-pid-out-of-range.bin",
       old + FolderEntry(0, ".px-4294967297.set", "PX-SET 1\n.px-4294967297-0.tmp\tA.BIN\nEND 1\n") +
           FolderEntry(0, ".px-4294967297-0.tmp", "new a"));
  Seed(h, "edge-two-journals.bin",
       old + journal(".px-77-0.tmp\tA.BIN\nEND 1\n") + staged +
           FolderEntry(0, ".px-88.set", "PX-SET 1\n.px-88-0.tmp\tA.BIN\nEND 1\n") + FolderEntry(0, ".px-88-0.tmp", "z"));
}

// The lock file a folder brings where flock is refused: kind byte (0 a
// file, 1 a link, 2 a pipe, 3 a folder), then its text.
void FileSetLock() {
  const char* h = "fileset_lock";
  // Made by count, because a literal "\0" converted to a string would be empty and the kind byte
  // would be missing.
  const std::string file(1, '\0');
  Seed(h, "edge-other-host.bin",
       file + "4242 123456 11111111-2222-3333-4444-555555555555 pid:[4026531836] "
              "0123456789abcdef0123456789abcdef trainer2\n");
  Seed(h, "edge-other-process-space.bin", file + "4242 123456 - pid:[1] - box\n");
  Seed(h, "edge-version-before.bin", file + "4242 123456\n");
  Seed(h, "edge-being-written.bin", file + "4242 12");
  Seed(h, "edge-empty.bin", file);
  Seed(h, "edge-words-missing.bin", file + "4242 123456 a b\n");
  Seed(h, "edge-host-with-spaces.bin", file + "4242 1 b p m host with spaces\tand tab\n");
  // Twenty nines exceed even an unsigned 64-bit number.
  Seed(h, "edge-pid-out-of-range.bin", file + "99999999999999999999 1 b p m h\n");
  Seed(h, "edge-long-line.bin", file + "4242 1 b p m " + std::string(700, 'x') + "\n");
  Seed(h, "edge-link-outside.bin", std::string(1, '\1') + "@OUT@");
  Seed(h, "edge-pipe.bin", std::string(1, '\2'));
  Seed(h, "edge-folder.bin", std::string(1, '\3'));
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_DIR SOURCE_DIR\n");
    return 2;
  }
  // Done before any generator runs, while the current folder is still the one the arguments were
  // given against. A failed write ends the program inside Seed, so reaching the end means that
  // each Seed call made has succeeded.
  g_corpus = fs::absolute(argv[1]);
  g_source = fs::absolute(argv[2]);
  Profiles();
  Tabulon();
  StateFiles();
  McduStates();
  McduPagesA320();
  GuideAnswers();
  PlannerStates();
  SteererA320States();
  StandinStates();
  SimIni();
  Navigation();
  Database();
  FileSetLock();
  TabviewProfile();
  Glyphterm();
  NdDumps();
  NdA320States();
  RadioNavA320States();
  DrillscanDbIni();
  FileSetRecovery();
  HostRestore();
  return 0;
}
