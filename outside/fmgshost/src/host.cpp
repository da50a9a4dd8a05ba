#include "host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgshost/order.h"
#include "px/loader.h"
#include "px/path.h"
#include "px/profile.h"

namespace fmgshost {
namespace {

// Copies a text into a fixed field, always terminated; false when it did not fit.
template <size_t N>
bool CopyField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  return text.size() < N;
}

bool IsNone(const std::string& s) { return s.empty() || s == "None"; }

using fmgshost::kOrder;
using fmgshost::Rank;

bool MakeDirs(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!cur.empty()) ::mkdir(cur.c_str(), 0755);
    }
    if (i < path.size()) cur += path[i];
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int32_t AircraftCode(int32_t model) {
  switch (model) {
    case 3: return fmgs::kAircraftA340;
    case 1: return fmgs::kAircraftA320;
    case 5: return fmgs::kAircraftA319;
    case 6: return fmgs::kAircraftA321;
    default: return fmgs::kAircraftA330;  // AutoDetect and Switchable start as an A330
  }
}


std::string VersionText(const std::string& szVersion, const std::string& szEngine) {
  std::string v = szVersion.substr(0, kVersionChars);
  v.resize(kVersionChars, ' ');
  return v + " " + szEngine;
}

int32_t ModuleByName(const std::string& name) {
  for (int32_t n : kOrder)
    if (px::EqualNoCase(name, fmgs::ModuleLogName(n))) return n;
  return -1;
}

bool FillHostRecord(HostRecord& h, const SimOptions& o, const std::string& root,
                    std::string* error) {
  fmgs::ResetHostRecord(h);
  if (!CopyField(h.szRootDir, root)) {
    if (error) *error = "the root folder is longer than 259 characters";
    return false;
  }
  h.lAircraftType = AircraftCode(o.lModel);
  CopyField(h.szAircraftVersion, VersionText(o.szVersion, o.szEngine));
  h.lPilotSide = o.lPilot - 1;
  h.lUnitLb = o.lUnits == 2 ? 1 : 0;
  h.lQfe = o.lQfe;
  h.lFmgsLoad = o.lLoad;
  h.lGps = o.lGps;
  h.lRadioAlti = o.lRadioAlti;
#ifdef FMGS_EDITION_A320
  h.lA320Option = o.lBatch1;
  h.lLevelTabOption = 0;
#else
  h.lDeratedTo = o.lDeratedTo;
  std::copy(std::begin(o.sDerated), std::end(o.sDerated), h.sDeratedLevel);
  h.lDeratedClb = o.lDeratedClb;
  h.lPerfPageOption = 0;
  h.lNdOption = o.lMora;
#endif
  for (int32_t i = 0; i < fmgs::Edition::kCalloutCount; ++i)
    h.lCallout[i] = i < static_cast<int32_t>(o.callouts.size()) ? o.callouts[i] : 0;

  h.Mcdu.lMcduMode = o.lMcduMode;
  h.Fcu.lFcuStd = o.lFcuStd;
  h.Database.lActiveDb = 0;
  for (int i = 0; i < 2; ++i)
    if (!IsNone(o.szDbDir[i]) && !CopyField(h.Database.szDbDir[i], o.szDbDir[i])) {
      if (error) *error = "a database folder is longer than 259 characters";
      return false;
    }
  h.Database.dTaxiFuel = o.lTaxiKg / 1000.0;  // kg in the file, tonnes in the record
#ifdef FMGS_EDITION_A320
  h.Database.dRteRsvPct = o.lRteRsvPct;
  h.Database.dFinalTime = o.lFinalTime;
#endif
  h.Steerer.lApEngAlt = o.lApEngAlt;

  std::string stateDir = o.szStateDir;
  if (stateDir.empty()) stateDir = IsNone(o.szMemoDir) ? root + "/MEMO" : o.szMemoDir;
  if (!CopyField(h.szStateDir, stateDir) || !CopyField(h.szStatePrefix, o.szStatePrefix)) {
    if (error) *error = "state folder or prefix too long";
    return false;
  }
  // The file gives kilobytes.
  h.lErrFileMax = static_cast<int32_t>(std::min<uint64_t>(uint64_t{o.lMaxFileSize} * 1024u,
                                                          0x7FFFFFFF));
  fmgs::FillLayoutCheck(h);
  return true;
}

void FillDbIdent(HostRecord& h, std::vector<std::string>* lines) {
  DatabaseBlock& d = h.Database;
  for (int i = 0; i < 2; ++i) {
    std::memset(d.szDbDate[i], 0, sizeof d.szDbDate[i]);
    std::memset(d.szDbRef[i], 0, sizeof d.szDbRef[i]);
    const std::string folder(d.szDbDir[i], ::strnlen(d.szDbDir[i], sizeof d.szDbDir[i]));
    if (folder.empty()) continue;
    const std::string file = px::NativePath(folder + "/DB.INI");
    // The profile layer answers nothing alike for a missing file and a
    // missing key: the file is tried first.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
      if (lines)
        lines->push_back("Data base " + std::to_string(i + 1) + ": " + file +
                         " cannot be read, its dates and reference are not shown.\n");
      continue;
    }
    std::fclose(f);
    // A text longer than its field is cut, and ended, in its field.
    CopyField(d.szDbDate[i], px::profile::GetString(file, "ACTIVE_DB", "Date", ""));
    CopyField(d.szDbRef[i], px::profile::GetString(file, "ACTIVE_DB", "Ref", ""));
  }
}

Host::~Host() {
  if (started_ && !ended_) End();
  for (Module& m : mods_) px::FreeLibrary(m.library);
}

bool Host::Load(int32_t module, const std::string& path, const std::string& root) {
  std::string native = !path.empty() && path[0] == '/' ? path : px::NativePath(root + "/" + path);
  struct stat st;
  const char* name = fmgs::ModuleLogName(module);
  if (::stat(native.c_str(), &st) != 0) {
    std::fprintf(out_, "%-10s : library %s not found, module not loaded\n", name, native.c_str());
    return true;
  }
  std::string err;
  void* lib = px::LoadLibrary(native, &err);
  if (!lib) {
    std::fprintf(out_, "%-10s : library %s not loaded: %s\n", name, native.c_str(), err.c_str());
    return false;
  }
  int32_t nn = module == fmgs::kModMcdu2 ? fmgs::kModMcdu : module;
  char fn[3][16];
  std::snprintf(fn[0], sizeof fn[0], "Fmgs%02dInit", static_cast<int>(nn));
  std::snprintf(fn[1], sizeof fn[1], "Fmgs%02dExec", static_cast<int>(nn));
  std::snprintf(fn[2], sizeof fn[2], "Fmgs%02dTest", static_cast<int>(nn));
  void* p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = px::GetProc(lib, fn[i]);
    if (!p[i]) {
      std::fprintf(out_, "%-10s : function %s not found in %s\n", name, fn[i], native.c_str());
      px::FreeLibrary(lib);
      return false;
    }
  }
  Add(module, reinterpret_cast<FmgsInitFn>(p[0]), reinterpret_cast<FmgsExecFn>(p[1]),
      reinterpret_cast<FmgsTestFn>(p[2]), lib);
  std::fprintf(out_, "%-10s : loaded %s\n", name, native.c_str());
  return true;
}

void Host::Add(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test,
               void* library) {
  fmgs::BlockRef b = fmgs::Block(h_, module);
  if (!b) {
    px::FreeLibrary(library);
    return;
  }
  *b.cSuspend = 0;
  *b.lPresent = 1;
  *b.pfnInit = init;
  *b.pfnExec = exec;
  *b.pfnTest = test;
  mods_.push_back({module, library, init, exec, test, false});
  std::stable_sort(mods_.begin(), mods_.end(), [](const Module& a, const Module& b) {
    return Rank(a.number, false) < Rank(b.number, false);
  });
}

void Host::Note(const char* text) { Fmgs00NewsSend(fmgs::kModFmgsrun, 0, "%s", text); }

bool Host::InitAll(int32_t code, const char* what, bool restoreOrder) {
  std::vector<const Module*> order;
  for (const Module& m : mods_) order.push_back(&m);
  std::stable_sort(order.begin(), order.end(), [&](const Module* a, const Module* b) {
    return Rank(a->number, restoreOrder) < Rank(b->number, restoreOrder);
  });
  bool ok = true;
  for (const Module* m : order) {
    int32_t r = m->init(code, &h_);
    if (r != 0) {
      ok = false;
      std::fprintf(out_, "%-10s : %s (Init %d) answered %d\n", fmgs::ModuleLogName(m->number),
                   what, static_cast<int>(code), static_cast<int>(r));
    }
  }
  return ok;
}

bool Host::Start() {
  started_ = true;
  bool ok = true;
  int32_t r = Fmgs00Init(INIT_START, &h_);
  if (r != 0) {
    ok = false;
    std::fprintf(out_, "%-10s : start (Init 1001) answered %d\n", "FMGSRUN", static_cast<int>(r));
  }
  r = Fmgs00Init(INIT_DEBUG, &h_);
  if (r != 0) {
    ok = false;
    std::fprintf(out_, "%-10s : debug set-up (Init 3000) answered %d\n", "FMGSRUN",
                 static_cast<int>(r));
  }
  for (const std::string& line : startNotes_) Note(line.c_str());
  return InitAll(INIT_START, "start") && ok;
}

bool Host::Bind() { return InitAll(INIT_BIND, "bind"); }

void Host::Cycle() {
  Fmgs00Exec(EXEC_CYCLE);
  for (Module& m : mods_) {
    int32_t r = m.exec(EXEC_CYCLE);
    // An Exec answers 0; anything else is reported once per module.
    if (r != 0 && !m.execReported) {
      m.execReported = true;
      std::fprintf(out_, "%-10s : cycle (Exec 1002) answered %d\n", fmgs::ModuleLogName(m.number),
                   static_cast<int>(r));
    }
  }
}

std::string Host::Names() const {
  std::string s;
  for (const Module& m : mods_) s += (s.empty() ? "" : ", ") + std::string(fmgs::ModuleLogName(m.number));
  return s.empty() ? "none" : s;
}

bool Host::SetStateNaming(const std::string& dir, const std::string& prefix) {
  if (!CopyField(h_.szStateDir, dir) || !CopyField(h_.szStatePrefix, prefix)) {
    std::fprintf(out_, "%-10s : state folder or prefix too long\n", "FMGSRUN");
    return false;
  }
  return true;
}

namespace {

// The state folder's lock, held to the end of a save or restore.
struct StateFolderLock {
  ~StateFolderLock() { fmgsrun::UnlockStateFolder(); }
};

// Why the state folder's lock was not taken (LockStateFolder's answer).
const char* InUse(int err) {
  return err == EBUSY || err == EINTR ? "is in use by another program" : "cannot be locked";
}

// The holder the folder's lock file names, as the end of a line that says
// the folder is in use: "" when none is known.
std::string HeldBy() {
  const std::string holder = fmgsrun::StateFolderHolder();
  return holder.empty() ? std::string() : " (its file .px-lock names " + holder + ")";
}

// LockStateFolder's answer, and on the console a folder whose file system
// refuses locks.
int LockFolder(FILE* out, const std::string& dir) {
  const int err = fmgsrun::LockStateFolder();
  if (fmgsrun::StateFolderUnlockable())
    std::fprintf(out, "%-10s : the state folder %s cannot be locked (its file system refuses locks):"
                      " its file .px-lock keeps one trainer at a time there\n", "FMGSRUN", dir.c_str());
  return err;
}

// Whether the state folder holds any module's state file (by its name,
// whatever kind of file it is).
bool HoldsAStateFile(const std::string& dir, const std::string& prefix) {
  for (const fmgs::ModuleInfo& m : fmgs::kModuleTable) {
    if (m.stateFile < 0) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(m.stateFile));
    const std::string path = px::NativePath(dir + "\\" + prefix + number + ".BIN");
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return true;
  }
  return false;
}

}  // namespace

bool Host::Save(const std::string& dir, const std::string& prefix) {
  if (!SetStateNaming(dir, prefix)) return false;
  if (!MakeDirs(px::NativePath(dir))) {
    std::fprintf(out_, "%-10s : state folder %s cannot be made\n", "FMGSRUN", dir.c_str());
    return false;
  }
  // One save in the folder at a time: a second trainer saving there waits
  // for the first, or gives up; never are two lessons mixed.
  StateFolderLock unlock;
  if (const int err = LockFolder(out_, dir)) {
    std::fprintf(out_, "%-10s : the state folder %s %s: lesson not saved, the lesson there is kept%s\n",
                 "FMGSRUN", dir.c_str(), InUse(err), HeldBy().c_str());
    return false;
  }
  // A save interrupted before is finished or undone first: a new lesson
  // saved over an unfinished one would be overwritten by its journal.
  if (fmgsrun::RecoverStates() != 0) {
    std::fprintf(out_, "%-10s : an interrupted save in %s cannot be finished: lesson not saved"
                       " (the events board names the file to deal with)\n", "FMGSRUN", dir.c_str());
    return false;
  }
  fmgsrun::TakeFailedStateSaves();
  // The lesson is one set: every module's file takes its name, or none.
  fmgsrun::BeginStateSet();
  // A module may go on after a state file it could not save: the host
  // services counted it. A module that answers its save with a failure
  // leaves the lesson saved before, too.
  const bool ok = InitAll(INIT_SAVE, "save");
  const int32_t failed = fmgsrun::EndStateSet(ok);
  if (failed && fmgsrun::StateSetPending())
    // Part of the new lesson may be in place already: the journal left puts
    // the rest in place at the next start.
    std::fprintf(out_, "%-10s : the new lesson is not yet whole in %s: it is put in place at the next"
                       " save or restore, the lesson saved before is not kept\n", "FMGSRUN", dir.c_str());
  else if (failed)
    std::fprintf(out_, "%-10s : %d state file%s not saved, the lesson saved before kept\n",
                 "FMGSRUN", static_cast<int>(failed), failed == 1 ? "" : "s");
  else if (!ok)
    std::fprintf(out_, "%-10s : lesson not saved, the lesson saved before kept\n", "FMGSRUN");
  return ok && failed == 0;
}

bool Host::Restore(const std::string& dir, const std::string& prefix, bool* refused, bool* fresh) {
  if (fresh) *fresh = false;
  if (refused) *refused = true;
  if (!SetStateNaming(dir, prefix)) return false;
  // No other program saves into the folder while it is read.
  StateFolderLock unlock;
  if (const int err = LockFolder(out_, dir)) {
    std::fprintf(out_, "%-10s : the state folder %s %s: nothing restored%s\n", "FMGSRUN", dir.c_str(),
                 InUse(err), HeldBy().c_str());
    return false;
  }
  // The lesson restored is whole: an interrupted save is finished or undone
  // first, and a folder where that fails is not restored from.
  if (fmgsrun::RecoverStates() != 0) {
    std::fprintf(out_, "%-10s : an interrupted save in %s cannot be finished: nothing restored"
                       " (the events board names the file to deal with)\n", "FMGSRUN", dir.c_str());
    return false;
  }
  if (refused) *refused = false;
  // No lesson saved there yet (no state file of any module, whatever
  // modules this run loaded): a first run, not a damaged lesson. A folder
  // holding some of a lesson's files is restored, and each file missing is
  // a failure: nothing in a lesson says which modules saved it, so a file
  // gone cannot be told from a module that was not loaded.
  if (!HoldsAStateFile(dir, prefix)) {
    if (fresh) *fresh = true;
    return true;
  }
  // A module that refuses its file keeps its state and may answer 0: its
  // line on the events board says the lesson was not restored whole.
  fmgsrun::TakeStateFileLines();
  const bool ok = InitAll(INIT_RESTORE, "restore", true);
  if (fmgsrun::TakeStateFileLines() == 0) return ok;
  std::fprintf(out_, "%-10s : a state file was refused or not read (the events board says which):"
                     " the lesson is not restored whole\n", "FMGSRUN");
  return false;
}

bool Host::End() {
  if (ended_) return true;
  ended_ = true;
  bool ok = InitAll(INIT_END, "end");
  if (started_) {
    int32_t r = Fmgs00Init(INIT_END, &h_);
    if (r != 0) {
      ok = false;
      std::fprintf(out_, "%-10s : end (Init 1000) answered %d\n", "FMGSRUN", static_cast<int>(r));
    }
  }
  return ok;
}

}  // namespace fmgshost
