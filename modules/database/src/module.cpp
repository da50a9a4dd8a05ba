// DATABASE's exports: Fmgs07Init, Fmgs07Exec and Fmgs07Test. Init 1001
// publishes SDatabase, loads the table library by path, binds its functions
// by name and opens the navigation database "FMGS" (or creates the empty
// schema); Init 1005 binds the modules DATABASE reads and calls.
#include <cstring>
#include <string>

#include "database/core.h"
#include "fmgs/module.h"
#include "px/loader.h"
#include "px/path.h"

namespace database {

const char* const kBddProcNames[] = {
    "BDD_OpenFileBDD",   "BDD_NewRelation",    "BDD_CreateAttribut", "BDD_CreateNUplet",
    "BDD_ModifyNUplet",  "BDD_GetNUplet",      "BDD_SelectSingle",   "BDD_CountSelect",
    "BDD_GetFirstSelect", "BDD_GetNextSelect", "BDD_GetDataSelect",  "BDD_CountNUplet",
#ifndef FMGS_EDITION_A320
    "BDD_GetFirstNUplet", "BDD_GetNextNUplet",
#endif
    "BDD_ApplySelect",   "BDD_GetNumLineSelect", "BDD_BuildTreeSelect", "BDD_BuildTreeCond",
    "BDD_DeleteTree",    "BDD_SelectMultiple", "BDD_GetAttribut",
};
const int32_t kBddProcCount = static_cast<int32_t>(sizeof kBddProcNames / sizeof kBddProcNames[0]);
static_assert(sizeof kBddProcNames / sizeof kBddProcNames[0] == sizeof(BddProcs) / sizeof(void*),
              "one name per bound function");

namespace {

fmgs::ModuleSide g_side(fmgs::kModDatabase);

// Where the table library lies below the installation root.
constexpr const char* kTabulonPath = "\\DATABASE\\Tabulon\\Tabulon.DLL";

void FreeTabulon() {
  Context& c = Ctx();
  if (c.tabulon) px::FreeLibrary(c.tabulon);
  c.tabulon = nullptr;
  c.bdd = BddProcs{};
}

// Loads the table library and binds its functions in order: 0, 2400 or 2401.
int32_t LoadTabulon(const HostRecord& host) {
  Context& c = Ctx();
  FreeTabulon();
  char root[fmgs::kPathMax];
  CopyText(root, sizeof root, host.szRootDir);
  const std::string path = std::string(root) + kTabulonPath;
  if (!Fmgs00LoadDLL(fmgs::kModDatabase, path.c_str(), &c.tabulon)) return ERR_DLL;
  void** slots = reinterpret_cast<void**>(&c.bdd);
  for (int32_t i = 0; i < kBddProcCount; ++i) {
    void* f = nullptr;
    if (!Fmgs00GetProc(fmgs::kModDatabase, c.tabulon, kBddProcNames[i], &f)) return ERR_PROC;
    slots[i] = f;
  }
  return 0;
}

// Opens "FMGS" in the database folder: 0 or 1020 after Init's news line.
int32_t OpenDatabase(const HostRecord& host, const char* folder) {
  const int32_t r = OpenDbFolder(host, folder);
  if (r == 0) return 0;
  if (r == kDbHalfUpdated) return DB_NOT_FOUND;  // its own line said why
  Fmgs00NewsSend(fmgs::kModDatabase, INIT_START, "Data base '%s\\%s' not found. (Error #%d)\n",
                 folder, "FMGS", r);
  return DB_NOT_FOUND;
}

int32_t Start(HostRecord* host) {
  Context& c = Ctx();
  FreeTabulon();
  c = Context{};
  c.host = host;
  BuildRecord(host);
  if (int32_t r = g_side.Start(host, &Rec())) return r;
  if (int32_t r = LoadTabulon(*host)) return r;
  DatabaseBlock& d = host->Database;
  const int32_t active = d.lActiveDb == 1 ? 1 : 0;
  char folder[fmgs::kPathMax];
  CopyText(folder, sizeof folder, d.szDbDir[active]);
  if (folder[0] == 0) {
    if (CreateEmptySchema() == 0) return 0;
    Fmgs00NewsSend(fmgs::kModDatabase, INIT_START, "Problem in init of data base.\n");
    return DB_NOT_FOUND;
  }
  return OpenDatabase(*host, folder);
}

int32_t Bind() {
  Context& c = Ctx();
  if (int32_t r = g_side.BindMcdu(&c.mcdu[0], &c.mcdu[1])) return r;
  c.lSecondMcdu = c.mcdu[1] ? 1 : 0;
  if (int32_t r = g_side.Bind(fmgs::kModModelAv, &c.modelav)) return r;
#ifndef FMGS_EDITION_A320
  if (int32_t r = g_side.Bind(fmgs::kModSteerer, &c.steerer)) return r;
#endif
  if (int32_t r = g_side.Bind(fmgs::kModRadioNav, &c.radionav)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModPlanner, &c.planner)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModCompute, &c.compute)) return r;
  return 0;
}

}  // namespace

}  // namespace database

using namespace database;

extern "C" {

__attribute__((visibility("default"))) int32_t Fmgs07Init(int32_t code, HostRecord* host) {
  switch (code) {
    case INIT_END:
      ClearStoredRtes();  // the routes own their legs
      FreeCoRteList();
      FreeTabulon();
      return 0;
    case INIT_START:
      if (!host) return ERR_INCOMPATIBLE;
      return Start(host);
    case INIT_SAVE:
      return SaveState();
    case INIT_RESTORE:
      return RestoreState();
    case INIT_BIND:
      return Bind();
    default:
      return 0;
  }
}

__attribute__((visibility("default"))) int32_t Fmgs07Exec(int32_t) { return 0; }

__attribute__((visibility("default"))) int32_t Fmgs07Test(int32_t caller, void* first, void* last) {
  return g_side.Test(caller, first, last);
}

}  // extern "C"
