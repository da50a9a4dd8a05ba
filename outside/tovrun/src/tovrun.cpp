// Stand-in framework runtime: profile strings, file services with suffixes
// per file kind, a news log, recorded mouse and character events.
#include "tovrun/tovrun.h"

#include <cstdarg>
#include <cstring>
#include <deque>
#include <map>
#include <sys/stat.h>

#include "px/path.h"
#include "px/profile.h"

namespace {

// Gives each RuntimeRecord a state object, reached through pStandIn: the Ov00 calls record into it
// what they were given, and the tovrun functions read those records back and script the answers.
// Existence checks and opens pass their names through Resolve, which tries the data folder before
// the search folders. The suffix and terminal tables belong to the process and are shared by its
// runtimes. Create must come first, since the log readers and answer setters need a runtime that
// has its state.
struct StandIn {
  std::string dataDir;
  std::vector<std::string> searchDirs;  // after dataDir, for files it lacks
  std::vector<tovrun::News> news;
  std::vector<std::string> opened;
  std::vector<tovrun::MouseCall> mouse;
  std::vector<tovrun::CharCall> chars;
  std::vector<GtSymbolProc> procs;
  int32_t mouseAnswer = 1, charAnswer = 1;
  std::deque<int32_t> mouseQueue, charQueue;
};

// Queued answers are used up first, one a call; after them the standing answer holds. With {0, 7}
// queued and 1 standing, four calls give 0, 7, 1, 1.
int32_t Answer(std::deque<int32_t>& queue, int32_t standing) {
  if (queue.empty()) return standing;
  int32_t v = queue.front();
  queue.pop_front();
  return v;
}

StandIn* State(RuntimeRecord* rt) {
  return rt ? static_cast<StandIn*>(rt->pStandIn) : nullptr;
}

std::map<int32_t, std::string>& Suffixes() {
  static std::map<int32_t, std::string> s{
      {115, ".PAG"}, {195, ".FNT"}, {197, ".IMG"}, {198, ".PAL"}};
  return s;
}

TerminalRecord* g_terminals[tovrun::kTerminals];

}  // namespace

extern "C" {

int32_t Ov00NewsSend(int32_t level, int32_t code, RuntimeRecord* rt, const char* format, ...) {
  // A longer text is cut to 1023 characters and its terminator; a null format is recorded as an
  // empty text.
  char text[1024] = "";
  if (format) {
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
  }
  if (StandIn* s = State(rt)) s->news.push_back({level, code, text});
  return 0;
}

int32_t Ov00GetProfileString(const char* section, const char* key, const char* def, char* out,
                             int32_t size, const char* profile, RuntimeRecord* rt) {
  if (!out || size <= 0) return 0;
  std::string value = def ? def : "";
  if (section && key && profile && *profile) {
    if (auto v = px::profile::Get(px::NativePath(profile), section, key)) value = *v;
  }
  // One byte is kept for the terminator, and the answer counts what was copied, not the full
  // value: "Main board" into 5 bytes gives "Main" and 4.
  size_t n = std::min<size_t>(value.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, value.data(), n);
  out[n] = 0;
  return static_cast<int32_t>(n);
}

int32_t Ov00FicExist(const char* name, RuntimeRecord* rt) {
  if (!name || !*name) return 0;
  struct stat st;
  std::string path = tovrun::Resolve(rt, name);
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

FILE* Ov00FopenEx(const char* name, const char* mode, RuntimeRecord* rt, Ov00FopenError onError) {
  if (!name || !mode) return nullptr;
  // The name is recorded as the caller gave it and before the open, so failed opens are in the log
  // too.
  if (StandIn* s = State(rt)) s->opened.push_back(name);
  FILE* f = std::fopen(tovrun::Resolve(rt, name).c_str(), mode);
  if (!f && onError) onError(name);
  return f;
}

// Adds the kind's suffix in place, or answers -1 and leaves the name alone when it has no
// terminator within size or the result would not fit. A kind with no suffix answers 0 with the
// name unchanged.
int32_t Ov00UfSuffix(char* name, int32_t size, int32_t kind) {
  if (!name || size <= 0) return -1;
  size_t len = strnlen(name, static_cast<size_t>(size));
  if (len >= static_cast<size_t>(size)) return -1;
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  if (std::strchr(base, '.')) return 0;
  std::string sfx = tovrun::Suffix(kind);
  // The 1 is the terminator: "FONT" with ".FNT" needs 4 + 4 + 1 = 9 bytes, so a size of 8 is
  // refused.
  if (len + sfx.size() + 1 > static_cast<size_t>(size)) return -1;
  std::memcpy(name + len, sfx.c_str(), sfx.size() + 1);
  return 0;
}

int32_t Ov00WriteMouse(const int16_t* user, const int16_t* device, int32_t buttons, int32_t release,
                       TerminalRecord* term) {
  StandIn* s = term ? State(term->pRuntime) : nullptr;
  if (!s) return 0;
  // Zeroed first, so a null user or device pointer is recorded as zeros.
  tovrun::MouseCall c{};
  if (user) std::memcpy(c.user, user, sizeof c.user);
  if (device) std::memcpy(c.device, device, sizeof c.device);
  c.buttons = buttons;
  c.release = release;
  c.term = term;
  s->mouse.push_back(c);
  return Answer(s->mouseQueue, s->mouseAnswer);
}

int32_t Ov00WriteChar(int32_t code, int32_t mode, RuntimeRecord* rt) {
  StandIn* s = State(rt);
  if (!s) return 0;
  s->chars.push_back({code, mode});
  return Answer(s->charQueue, s->charAnswer);
}

// Hands out the live table, not a copy, so terminals made or freed later show through the same
// pointer; free slots are null.
void* Ov00GetPointers(int32_t what) { return what == 100 ? g_terminals : nullptr; }

int32_t Ov00ExeProc(GtSymbolProc proc, TerminalRecord* term) {
  if (!proc) return 1;
  // Recorded before it runs, so nested calls are logged in calling order. Only the record needs a
  // runtime: proc runs with a null term too.
  if (StandIn* s = term ? State(term->pRuntime) : nullptr) s->procs.push_back(proc);
  proc(term);
  return 0;
}

}  // extern "C"

namespace tovrun {

RuntimeRecord* Create(const std::string& profile, const std::string& dataDir) {
  auto* rt = new RuntimeRecord{};
  std::snprintf(rt->szProfile, sizeof rt->szProfile, "%s", profile.c_str());
  auto* s = new StandIn;
  s->dataDir = dataDir;
  rt->pStandIn = s;
  return rt;
}

// Terminals made for this runtime are not freed here and keep their pRuntime, so they must not be
// passed to a recording call afterwards.
void Destroy(RuntimeRecord* rt) {
  if (!rt) return;
  delete State(rt);
  delete rt;
}

void SetDataDir(RuntimeRecord* rt, const std::string& dir) {
  if (StandIn* s = State(rt)) s->dataDir = dir;
}

void SetSuffix(int32_t kind, const std::string& suffix) { Suffixes()[kind] = suffix; }

std::string Suffix(int32_t kind) {
  auto it = Suffixes().find(kind);
  return it == Suffixes().end() ? std::string() : it->second;
}

void AddSearchDir(RuntimeRecord* rt, const std::string& dir) {
  // An empty folder is dropped, since joining it with "/" would turn the name into a look-up from
  // the root.
  if (StandIn* s = State(rt); s && !dir.empty()) s->searchDirs.push_back(dir);
}

std::string Resolve(RuntimeRecord* rt, const std::string& name) {
  std::string n = name;
  bool absolute = !n.empty() && (n[0] == '/' || n[0] == '\\');
  StandIn* s = State(rt);
  if (absolute || !s) return px::NativePath(n);
  // With no data folder the name stays relative to the current directory.
  const std::string inData = px::NativePath(s->dataDir.empty() ? n : s->dataDir + "/" + n);
  struct stat st;
  if (stat(inData.c_str(), &st) == 0) return inData;
  for (const std::string& dir : s->searchDirs) {
    const std::string p = px::NativePath(dir + "/" + n);
    if (stat(p.c_str(), &st) == 0) return p;
  }
  // Found nowhere: the path in the data folder, so a new file opened for writing is created there.
  return inData;
}

const std::vector<News>& NewsLog(RuntimeRecord* rt) { return State(rt)->news; }
void ClearNews(RuntimeRecord* rt) { State(rt)->news.clear(); }
int32_t CountNews(RuntimeRecord* rt, int32_t code) {
  int32_t n = 0;
  for (const News& e : State(rt)->news) n += e.code == code;
  return n;
}
const std::vector<std::string>& OpenLog(RuntimeRecord* rt) { return State(rt)->opened; }
const std::vector<MouseCall>& MouseLog(RuntimeRecord* rt) { return State(rt)->mouse; }
const std::vector<CharCall>& CharLog(RuntimeRecord* rt) { return State(rt)->chars; }
const std::vector<GtSymbolProc>& ProcLog(RuntimeRecord* rt) { return State(rt)->procs; }
void SetMouseAnswer(RuntimeRecord* rt, int32_t answer) { State(rt)->mouseAnswer = answer; }
void SetCharAnswer(RuntimeRecord* rt, int32_t answer) { State(rt)->charAnswer = answer; }
void QueueMouseAnswers(RuntimeRecord* rt, const std::vector<int32_t>& answers) {
  State(rt)->mouseQueue.insert(State(rt)->mouseQueue.end(), answers.begin(), answers.end());
}
void QueueCharAnswers(RuntimeRecord* rt, const std::vector<int32_t>& answers) {
  State(rt)->charQueue.insert(State(rt)->charQueue.end(), answers.begin(), answers.end());
}

TerminalRecord* NewTerminal(RuntimeRecord* rt, int16_t windowNumber, int32_t userMin) {
  auto* t = new TerminalRecord{};
  t->pRuntime = rt;
  t->sWindowNumber = windowNumber;
  t->lUserMin = userMin;
  t->lTextCursorIndex = -1;
  // Takes the first free slot, so a freed one is used again. With the table full the terminal is
  // still returned, only not listed.
  for (auto& slot : g_terminals) {
    if (!slot) {
      slot = t;
      break;
    }
  }
  return t;
}

void FreeTerminal(TerminalRecord* term) {
  for (auto& slot : g_terminals)
    if (slot == term) slot = nullptr;
  delete term;
}

// Copies the device limits as they are now, so set them first; a later change of the limits needs
// another call.
void SetDefaultClip(TerminalRecord* term) {
  term->alDefaultClip[0] = term->lDevMinX;
  term->alDefaultClip[1] = term->lDevMinY;
  term->alDefaultClip[2] = term->lDevMaxX;
  term->alDefaultClip[3] = term->lDevMaxY;
  for (int i = 0; i < 4; ++i) term->alClip[i] = term->alDefaultClip[i];
}

}  // namespace tovrun
