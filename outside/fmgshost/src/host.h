// The host program's engine for the edition it is built for: loads the
// module libraries, fills the host record and runs the module sequence
// (start, bind, cycles, save, restore, end), reporting every non-zero result.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fmgs/host_record.h"
#include "sim_ini.h"

namespace fmgshost {

// Fills the host record from the INI settings: zeroes it, sets the head,
// the options, the module options, the state naming and the layout check.
// False (with `error`) when the root folder, a database folder, the state
// folder or the state prefix does not fit its field.
bool FillHostRecord(HostRecord& h, const SimOptions& o, const std::string& root,
                    std::string* error);

// Fills szDbDate and szDbRef of both database folders from each folder's
// DB.INI ([ACTIVE_DB] Date and Ref), cut to their fields; a folder named
// whose DB.INI cannot be read leaves its texts empty and adds one line (for
// the events board) to `lines`. A folder not named leaves them empty.
void FillDbIdent(HostRecord& h, std::vector<std::string>* lines);

// True in the A320 build.
inline bool IsA320() {
#ifdef FMGS_EDITION_A320
  return true;
#else
  return false;
#endif
}

// The host record's aircraft code of a Model list value.
int32_t AircraftCode(int32_t model);

// The host record's aircraft version text: the version of the model (its
// three characters, "214"), a blank, then the engine ("214 CFM56-5-B4"). The
// MCDU's A/C STATUS titles the page with the model and the version, and
// shows the text from its fifth character on, the engine, on its ENG line.
inline constexpr size_t kVersionChars = 3;
std::string VersionText(const std::string& szVersion, const std::string& szEngine);

// Module number of a log name (MCDU, MCDU2, FCU ... IHM), -1 for any other.
int32_t ModuleByName(const std::string& name);

class Host {
 public:
  Host(HostRecord& record, std::FILE* report) : h_(record), out_(report) {}
  ~Host();

  // Loads one module library and enters it into its block. `path` is in the
  // Windows form under the root or a Linux path. A library file that does not
  // exist is skipped (answer true, nothing loaded); a file that does not load
  // or lacks an entry answers false.
  bool Load(int32_t module, const std::string& path, const std::string& root);
  // Registers entry points already in the process (or of `library`, which
  // the host then frees at the end).
  void Add(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test,
           void* library = nullptr);
  size_t Count() const { return mods_.size(); }
  // True when a module of that number is already entered.
  bool Has(int32_t module) const {
    for (const Module& m : mods_)
      if (m.number == module) return true;
    return false;
  }

  // Fmgs00Init 1001 and 3000, then 1001 to every module. Answers true when
  // every result was 0.
  bool Start();
  // 1005 to every module; true when every result was 0.
  bool Bind();
  // Fmgs00Exec 1002 then every module's Exec 1002.
  void Cycle();
  // Sets the state folder and prefix, then 1003 (save) or 1004 (restore);
  // a restore reaches DATABASE after PLANNER. True when every result was 0
  // and, for a restore, no state file was refused or left unread (a 2004
  // line on the events board, whatever the module answered).
  // A restore refused before any module read the lesson (the folder in use
  // or interrupted while waiting for it, an interrupted save that cannot be
  // finished) sets `*refused`. A folder holding no state file of any
  // module (none saved there yet) restores nothing: true with `*fresh` set,
  // every module keeps its start.
  bool Save(const std::string& dir, const std::string& prefix);
  bool Restore(const std::string& dir, const std::string& prefix, bool* refused = nullptr,
               bool* fresh = nullptr);
  // 1000 to every module, then Fmgs00Init 1000; frees the libraries.
  bool End();

  // Writes one line on the events board under the host services' number.
  void Note(const char* text);
  // Lines written on the events board at the start, once the board is made
  // and before the modules start.
  void NoteAtStart(std::vector<std::string> lines) { startNotes_ = std::move(lines); }
  // The library a module was loaded from (null when none).
  void* Library(int32_t module) const {
    for (const Module& m : mods_)
      if (m.number == module) return m.library;
    return nullptr;
  }
  // The log names of the modules entered, in cycle order ("COMPUTE, MODELAV").
  std::string Names() const;

 private:
  struct Module {
    int32_t number;
    void* library;
    FmgsInitFn init;
    FmgsExecFn exec;
    FmgsTestFn test;
    bool execReported = false;
  };
  bool InitAll(int32_t code, const char* what, bool restoreOrder = false);
  bool SetStateNaming(const std::string& dir, const std::string& prefix);

  HostRecord& h_;
  std::FILE* out_;
  std::vector<Module> mods_;
  std::vector<std::string> startNotes_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace fmgshost
