// A stand-in's window driver (records/panel_driver.h): loaded at the
// stand-in's start from its folder when the file is there, called in each of
// the stand-in's cycles after its script, its entries put into the record
// through the script's member table.
//
//   standins::PanelDriver panel;
//   panel.Start(fmgs::kModFcu, *host, "FCU/FCU_V/FCU_V.so", "FcuV00", &record, &lights);
//   ... each cycle: script.Step(...); panel.Exec(nullptr, &record, kFcuFields, n);
//   panel.End();
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "px/loader.h"
#include "px/path.h"
#include "records/panel_driver.h"
#include "standins/script.h"

namespace standins {

class PanelDriver {
 public:
  // Without the file the stand-in runs on its script alone (nothing said);
  // a file that cannot be loaded or a window that cannot open gives one
  // events-board line, and the stand-in runs on without it.
  void Start(int32_t module, HostRecord& host, const char* relPath, const char* prefix,
             const void* record, const void* extra) {
    End();
    module_ = module;
    const std::string path = px::NativePath(std::string(host.szRootDir) + "/" + relPath);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return;
    if (!Fmgs00LoadDLL(module, path.c_str(), &lib_)) return;
    void* init = nullptr;
    void* exec = nullptr;
    if (!Fmgs00GetProc(module, lib_, (std::string(prefix) + "Init").c_str(), &init) ||
        !Fmgs00GetProc(module, lib_, (std::string(prefix) + "Exec").c_str(), &exec)) {
      Unload();
      return;
    }
    init_ = reinterpret_cast<PanelInitFn>(init);
    exec_ = reinterpret_cast<PanelExecFn>(exec);
    if (const int32_t r = init_(INIT_START, &host, record, extra)) {
      Fmgs00NewsSend(module, r, "Window driver %s not started (%d): no window.\n", relPath,
                     static_cast<int>(r));
      Unload();
    }
  }

  // Shows the record and puts the window's entries into it: their number.
  // An entry the table refuses is reported on the debug output and dropped.
  int32_t Exec(const void* view, void* record, const ScriptField* fields, size_t n) {
    if (!exec_) return 0;
    PanelInput in[kBatch];
    const int32_t got = exec_(view, in, kBatch);
    int32_t put = 0;
    for (int32_t i = 0; i < got && i < kBatch; ++i) {
      in[i].szMember[sizeof in[i].szMember - 1] = '\0';
      if (PutEntry(record, fields, n, in[i].szMember, in[i].lIndex, in[i].dValue))
        ++put;
      else
        Fmgs00DebugSend(module_, "Window entry %s %d %g refused.\n", in[i].szMember,
                        static_cast<int>(in[i].lIndex), in[i].dValue);
    }
    return put;
  }

  void End() {
    if (init_) init_(INIT_END, nullptr, nullptr, nullptr);
    Unload();
  }

  bool Loaded() const { return exec_ != nullptr; }

 private:
  static constexpr int32_t kBatch = 32;  // entries taken a cycle; the rest wait
  void Unload() {
    if (lib_) px::FreeLibrary(lib_);
    lib_ = nullptr;
    init_ = nullptr;
    exec_ = nullptr;
  }
  int32_t module_ = 0;
  void* lib_ = nullptr;
  PanelInitFn init_ = nullptr;
  PanelExecFn exec_ = nullptr;
};

}  // namespace standins
