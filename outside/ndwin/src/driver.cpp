// The ND display driver files (ND_WIN.so for side 0, ND_WIN2.so for side 1,
// by ND_SIDE): the two procedures ND binds, over one output per file (a
// window on the display hub, PNG files, dump files or nothing, by the
// [ND_WIN] settings), and a small control API for tests.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QWidget>

#include "fmgs/fmgsrun.h"
#include "fmgs/host_record.h"
#include "fmgs/modules.h"
#include "ndwin/dump.h"
#include "ndwin/render.h"
#include "ndwin/settings.h"
#include "ndwin/window.h"
#include "px/path.h"
#include "pxhub/hub.h"

#define NDWIN_API extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kInitEnd = 1000, kInitStart = 1001;

struct Driver {
  SNdDisplay* record = nullptr;  // ND's record, rewritten for each side in turn
  std::unique_ptr<SNdDisplay> frame;  // this side's frame, taken during Nd00Exec
  ndwin::Settings settings;
  ndwin::Output output = ndwin::Output::kNone;
  bool hub = false;
  std::unique_ptr<ndwin::Window> window;
  int32_t cycles = 0, frames = 0;
  bool writeFailed = false;
  // A window still here was never ended (Qt's exit over a lost display): it
  // goes with the process, never deleted after Qt's own statics.
  ~Driver() { (void)window.release(); }
};
Driver g;

void News(const std::string& line) { Fmgs00NewsSend(fmgs::kModNdWin, 0, "%s", line.c_str()); }

void Report(int32_t kind, const char* line) {
  if (kind == pxhub::kReportNews)
    Fmgs00NewsSend(fmgs::kModNdWin, 0, "%s", line);
  else
    Fmgs00DebugSend(fmgs::kModNdWin, "%s", line);
}

// Where the trainee left it, else beside the windows already open; it may
// be shrunk to a third of its size to find room.
void Place(QWidget& w) {
  w.setMinimumSize(w.width() / 3, w.height() / 3);
  pxhub::PlaceWindow(w);
}

std::string FileName(const char* ext) {
  char name[64];
  std::snprintf(name, sizeof name, "ND%d_%06d.%s", ND_SIDE + 1, g.frames, ext);
  return g.settings.folder + "/" + name;
}

void WriteFailed(const std::string& file) {
  if (g.writeFailed) return;  // one line, not one per frame
  g.writeFailed = true;
  News("ND_WIN: cannot write " + file + "\n");
}

void Start(const HostRecord* host) {
  const std::string root = host ? host->szRootDir : ".";
  std::vector<std::string> lines;
  g.settings = ndwin::ReadSettings(px::NativePath(root + "/FMGS.INI"), px::NativePath(root),
                                   &lines);
  for (const std::string& l : lines) News("ND_WIN: " + l);
  g.output = g.settings.output.value_or(ndwin::Output::kWindow);
  const bool qt = g.output == ndwin::Output::kWindow || g.output == ndwin::Output::kPng;
  if (qt) g.hub = pxhub::Start(Report);
  if (!g.settings.output) g.output = ndwin::OutputOf(g.settings, g.hub && pxhub::OnScreen());
  if (!g.hub && (g.output == ndwin::Output::kWindow || g.output == ndwin::Output::kPng)) {
    News("ND_WIN: Qt does not run, ND " + std::to_string(ND_SIDE + 1) + " shows nothing\n");
    g.output = ndwin::Output::kNone;
  }
  if (g.output == ndwin::Output::kWindow) {
    g.window = std::make_unique<ndwin::Window>(ND_SIDE, g.settings.size);
    Place(*g.window);
    g.window->show();
    pxhub::Pump();
  }
  g.cycles = g.frames = 0;
  g.writeFailed = false;
}

void End() {
  if (g.window) pxhub::RememberWindow(*g.window);
  g.window.reset();
  if (g.hub) pxhub::Stop();
  g.hub = false;
  g.record = nullptr;
  g.frame.reset();
}

}  // namespace

NDWIN_API int32_t Nd00Init(int32_t lCode, HostRecord* pHost, SNdDisplay* pRecord) {
  if (lCode == kInitEnd) {
    End();
    return 0;
  }
  if (lCode != kInitStart) return 0;
  if (!g.frame) Start(pHost);
  g.frame = std::make_unique<SNdDisplay>();
  std::memset(g.frame.get(), 0, sizeof *g.frame);
  g.record = pRecord;
  if (pRecord) {
    const QPoint at = g.window ? g.window->pos() : QPoint(0, 0);
    pRecord->fWinX = static_cast<float>(at.x());
    pRecord->fWinY = static_cast<float>(at.y());
  }
  return 0;
}

NDWIN_API int32_t Nd00Exec(int32_t) {
  if (!g.record || !g.frame) return 0;
  // The next side overwrites the record: take the frame now.
  std::memcpy(g.frame.get(), g.record, sizeof *g.frame);
  if (g.hub) pxhub::Pump();
  if (g.cycles++ % g.settings.every != 0) return 0;
  switch (g.output) {
    case ndwin::Output::kWindow:
      // Painted on the window's thread; drawn at a later pump.
      g.window->Show(*g.frame);
      ++g.frames;
      break;
    case ndwin::Output::kPng: {
      const std::string file = FileName("png");
      if (!ndwin::SavePng(ndwin::Render(ndwin::Build(*g.frame), g.settings.size, g.settings.size),
                          file))
        WriteFailed(file);
      ++g.frames;
      break;
    }
    case ndwin::Output::kDump: {
      const std::string file = FileName("ndd");
      const std::string text = ndwin::WriteDump(*g.frame);
      FILE* f = std::fopen(file.c_str(), "wb");
      const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
      if (f && std::fclose(f) != 0) WriteFailed(file);
      if (!ok) WriteFailed(file);
      ++g.frames;
      break;
    }
    case ndwin::Output::kNone:
      break;
  }
  return 0;
}

// ---- control ----

// The side's window (a QWidget), null without one.
NDWIN_API void* NdWinWindow() { return g.window.get(); }
// Frames shown or written since the start.
NDWIN_API int32_t NdWinFrames() { return g.frames; }
// The frame taken at the last Nd00Exec (zeroed before the first).
NDWIN_API const SNdDisplay* NdWinFrame() { return g.frame.get(); }
// Writes the text dump of the last frame into `szPath`: 0, or 1 when it
// cannot be written.
NDWIN_API int32_t NdWinDump(const char* szPath) {
  if (!g.frame || !szPath) return 1;
  const std::string text = ndwin::WriteDump(*g.frame);
  FILE* f = std::fopen(szPath, "wb");
  if (!f) return 1;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
