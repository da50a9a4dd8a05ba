/*
 * Wraps a driver library loaded at run time: the constructor binds its control procedures by name,
 * and the methods call through those pointers, so they may be used only while the library stays
 * loaded and binding succeeded. Line and Attr cut their row out of one full Dump.
 */
#include "mcduv/control.h"

#include <vector>

#include "px/loader.h"

namespace mcduv {

namespace {
template <class F>
bool Get(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(px::GetProc(lib, name));
  return out != nullptr;
}
}  // namespace

Control::Control(const std::string& path) : lib_(px::LoadLibrary(path)) {
  if (!lib_) return;
  // The chain stops at the first name not found, so ok_ is true only when all nine are bound.
  ok_ = Get(lib_, "McduVPushKeys", push_) && Get(lib_, "McduVRaiseFlag", raise_) &&
        Get(lib_, "McduVFailNextInit", fail_) && Get(lib_, "McduVInitWords", words_) &&
        Get(lib_, "McduVDump", dump_) && Get(lib_, "McduVCounts", counts_) &&
        Get(lib_, "McduVLamp", lamp_) && Get(lib_, "McduVPending", pending_) &&
        Get(lib_, "McduVReset", reset_);
  // A missing name here leaves its pointer null without changing ok_.
  Get(lib_, "McduVSetType", type_);  // A320 drivers only
  Get(lib_, "McduVWindow", window_);
}

Control::~Control() {
  if (lib_) px::FreeLibrary(lib_);
}

bool Control::Push(const std::string& script, std::string* error) {
  char buf[256] = "";
  const bool ok = push_(script.c_str(), buf, sizeof buf) == 0;
  if (!ok && error) *error = buf;
  return ok;
}

bool Control::TypingScript(const std::string& text, std::string& script) {
  script.clear();
  for (char c : text) {
    // An angle bracket would be read as the start or end of a key name. On refusal script keeps
    // what came before it: "AB<" leaves "ab".
    if (c == '<' || c == '>') return false;
    script += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return true;
}

std::string Control::Dump() {
  // The whole screen fits this buffer: one call to the driver. A longer
  // dump is asked for again at its size.
  char fixed[2 * MCDU_LINES * (MCDU_COLUMNS + 1) + 1];
  // The driver returns the full length without the terminator, even when it had to cut the text.
  const int32_t n = dump_(fixed, static_cast<int32_t>(sizeof fixed));
  if (n >= 0 && static_cast<size_t>(n) < sizeof fixed) return std::string(fixed, static_cast<size_t>(n));
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  dump_(buf.data(), static_cast<int32_t>(buf.size()));
  return std::string(buf.data(), static_cast<size_t>(n));
}

std::string Control::Line(int32_t n) {
  const std::string d = Dump();
  if (n < 1 || n > MCDU_LINES) return {};
  return d.substr(static_cast<size_t>(2 * (n - 1)) * (MCDU_COLUMNS + 1), MCDU_COLUMNS);
}

std::string Control::Attr(int32_t n) {
  const std::string d = Dump();
  if (n < 1 || n > MCDU_LINES) return {};
  return d.substr(static_cast<size_t>(2 * (n - 1) + 1) * (MCDU_COLUMNS + 1), MCDU_COLUMNS);
}

Counts Control::GetCounts() {
  Counts c;
  counts_(&c);
  return c;
}

}  // namespace mcduv
