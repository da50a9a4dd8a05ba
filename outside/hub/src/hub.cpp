#include "pxhub/hub.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "pxhub/layout.h"
#include "pxhub/platform.h"
#include "pxqt/messages.h"

namespace pxhub {
namespace {

// Made here (null when a program made its own) and deleted when its last
// user stops: deleting it at exit would run after Qt's own statics. The
// library is never unloaded (linked -z nodelete), so a driver unloaded
// without its end leaves a working application behind, not a dangling one.
QApplication* g_app = nullptr;
bool g_running = false;
int32_t g_users = 0;
std::string g_platform;
std::string g_notOpened;  // the fallback line of a display not reachable
bool g_promptOffscreen = false;
int32_t (*g_stopAsked)() = nullptr;
bool g_rememberOffscreen = false;

// QApplication keeps argc and argv for its whole life.
int g_argc = 0;
char g_arg0[] = "pilotrix";
char g_argPlatform[] = "-platform";
std::string g_platformArg;
char* g_argv[4] = {};

bool PluginThere(const char* prefix) {
  const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
  return !dir.entryList({QString(prefix) + "*.so"}, QDir::Files).isEmpty();
}

// A connection opened as Qt's X11 plugin would, through the X connection
// library already on the system, without linking it. It stays open until
// the application has made its own: an X server whose last client leaves
// resets, and refuses connections meanwhile.
struct XProbe {
  void* lib = nullptr;
  void* conn = nullptr;
  void (*disconnect)(void*) = nullptr;
};
XProbe g_xprobe;

void CloseXProbe() {
  if (g_xprobe.conn) g_xprobe.disconnect(g_xprobe.conn);
  if (g_xprobe.lib) ::dlclose(g_xprobe.lib);
  g_xprobe = XProbe{};
}

bool X11Reachable(const std::string& name) {
  CloseXProbe();
  if (!PluginThere("libqxcb")) return false;
  g_xprobe.lib = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!g_xprobe.lib) return false;
  using ConnectFn = void* (*)(const char*, int*);
  using HasErrorFn = int (*)(void*);
  auto connect = reinterpret_cast<ConnectFn>(::dlsym(g_xprobe.lib, "xcb_connect"));
  auto hasError = reinterpret_cast<HasErrorFn>(::dlsym(g_xprobe.lib, "xcb_connection_has_error"));
  g_xprobe.disconnect = reinterpret_cast<void (*)(void*)>(::dlsym(g_xprobe.lib, "xcb_disconnect"));
  if (!connect || !hasError || !g_xprobe.disconnect) {
    CloseXProbe();
    return false;
  }
  g_xprobe.conn = connect(name.c_str(), nullptr);
  if (g_xprobe.conn && hasError(g_xprobe.conn) == 0) return true;
  CloseXProbe();
  return false;
}

// The compositor's socket: WAYLAND_DISPLAY itself when absolute, else in
// XDG_RUNTIME_DIR.
bool WaylandReachable(const std::string& name) {
  if (!PluginThere("libqwayland")) return false;
  std::string path = name;
  if (path.empty() || path[0] != '/') {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir) return false;
    path = std::string(dir) + "/" + name;
  }
  sockaddr_un addr{};
  if (path.size() >= sizeof addr.sun_path) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// The X connection the windows are on. Qt ends the program (exit) from
// inside its event dispatch once that connection broke (the X server went
// away): the hub looks first, and once it broke dispatches nothing more,
// so that the program ends its run itself. Where Qt gets there first (the
// break came during a dispatch, or under a modal box's own loop), the
// program's call given to PxHubWhenDisplayLost is made before Qt's exit
// goes on.
struct XWatch {
  void* lib = nullptr;
  void* conn = nullptr;
  int (*hasError)(void*) = nullptr;
  std::string name;
};
XWatch g_watch;
bool g_lost = false;       // the display the windows were on went away
bool g_everLost = false;   // ... at any time in this process
bool g_lostCalled = false; // the program's call made
int32_t g_dispatching = 0; // inside Qt's event dispatch, on the host's thread
pthread_t g_hubThread{};   // the thread that made the application (the host's)
ReportFn g_report = nullptr;
void (*g_whenLost)() = nullptr;
QtMessageHandler g_qtHandler = nullptr;

void WatchDisplay() {
  g_watch = XWatch{};
  if (g_platform != "xcb") return;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  g_watch.lib = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!g_watch.lib) return;
  g_watch.hasError = reinterpret_cast<int (*)(void*)>(::dlsym(g_watch.lib, "xcb_connection_has_error"));
  if (!g_watch.hasError) {
    ::dlclose(g_watch.lib);
    g_watch = XWatch{};
    return;
  }
  g_watch.conn = x11->connection();
  const char* display = std::getenv("DISPLAY");
  g_watch.name = display ? display : "";
}

bool Broken() { return g_watch.conn && g_watch.hasError(g_watch.conn) != 0; }

// A line through the first starter's report, while its library is loaded.
void Report(int32_t kind, const std::string& line) {
  Dl_info where{};
  if (g_report && ::dladdr(reinterpret_cast<void*>(g_report), &where) != 0) g_report(kind, line.c_str());
}

// Through the first starter's report, while its library is still loaded
// (a driver ended and unloaded before the others leaves it behind).
void NoteLost() {
  g_lost = g_everLost = true;
  Report(kReportNews, "Display '" + g_watch.name + "' lost: the windows are gone.\n");
}

// True while the display answers; the first time it does not, one line.
bool DisplayThere() {
  if (g_lost) return false;
  if (!Broken()) return true;
  NoteLost();
  return false;
}

// Qt is ending the program over the lost display: the program's call, once.
void LostInsideQt() {
  if (g_lostCalled) return;
  g_lostCalled = true;
  if (!g_lost) NoteLost();
  if (g_whenLost) g_whenLost();
}

// Qt says why before it ends the program; any warning Qt gives inside its
// dispatch with the connection broken is taken as that.
// (on the host's thread only: another thread's warning, the ND painter's,
// is no dispatch of the host's)
bool OnHubThread() { return ::pthread_equal(::pthread_self(), g_hubThread) != 0; }

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (g_qtHandler) g_qtHandler(type, context, text);
  if (type != QtDebugMsg && type != QtInfoMsg && OnHubThread() && g_dispatching > 0 && Broken()) LostInsideQt();
}

void AtExit() {
  if (OnHubThread() && g_dispatching > 0 && Broken()) LostInsideQt();
}

// Qt's dispatch, counted (the exit Qt makes from inside it is recognised).
void Dispatch() {
  ++g_dispatching;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  --g_dispatching;
}

}  // namespace

bool Start(ReportFn report) {
  if (g_running) {
    ++g_users;
    return true;
  }
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  } else {
    const PlatformChoice choice = ChoosePlatform(EnvironmentNow(), {X11Reachable, WaylandReachable});
    g_platformArg = choice.platform;
    g_argv[0] = g_arg0;
    g_argv[1] = g_argPlatform;
    g_argv[2] = g_platformArg.data();
    g_argv[3] = nullptr;
    g_argc = 3;
    g_app = new QApplication(g_argc, g_argv);
    CloseXProbe();
    g_notOpened = choice.note;
    if (report && !choice.note.empty()) report(kReportNews, choice.note.c_str());
  }
  // Qt set the locale from the environment; numbers stay in the C locale.
  std::setlocale(LC_NUMERIC, "C");
  g_running = true;
  g_users = 1;
  g_platform = QGuiApplication::platformName().toStdString();
  g_report = report;
  g_hubThread = ::pthread_self();
  g_lost = g_lostCalled = false;
  WatchDisplay();
  static bool hooked = false;
  if (!hooked && g_watch.conn) {
    hooked = true;
    g_qtHandler = qInstallMessageHandler(OnQtMessage);
    std::atexit(AtExit);
  }
  if (report) report(kReportDebug, ("Qt platform: " + g_platform).c_str());
  return true;
}

void Stop() {
  if (!g_running || --g_users > 0) return;
  g_running = false;
  g_platform.clear();
  g_notOpened.clear();
  delete g_app;
  g_app = nullptr;
  if (g_watch.lib) ::dlclose(g_watch.lib);
  g_watch = XWatch{};
  g_report = nullptr;
}

bool Started() { return g_running; }

void Pump() {
  if (g_running && DisplayThere()) Dispatch();
}

bool DisplayLost() { return g_everLost; }

std::string Platform() { return g_platform; }

bool OnScreen() { return g_running && !IsOffscreen(g_platform); }

QFont ScreenFont(int32_t pixelSize) {
  QFont f("DejaVu Sans Mono");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setBold(true);
  f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
  return f;
}

namespace {

bool Remembers() { return g_running && (!IsOffscreen(g_platform) || g_rememberOffscreen); }

QSettings Places() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Pilotrix", "windows");
}

QString Key(const QWidget& w) { return w.windowTitle().isEmpty() ? w.objectName() : w.windowTitle(); }

// A window whose size may change (the ND's), whatever its size now: one
// shrunk to its least by the layout or by the trainee is still one, and its
// size is kept with its place.
bool Resizable(const QWidget& w) { return w.minimumSize() != w.maximumSize(); }

Box BoxOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// What a window's frame (title bar, borders) adds to its width and height.
QSize FrameOf(const QWidget& w) { return w.frameGeometry().size() - w.geometry().size(); }

// The windows the hub laid out itself, with the size each wanted and what it
// was given: laid out again with every new window while they stay where
// they were put, so that the windows open last (often the large ones) fit.
struct Laid {
  QPointer<QWidget> w;
  QSize wanted, least;
  bool shrinks = false;
  QPoint at;
  QSize size;
};
std::vector<Laid> g_laid;

// On a display, a window just shown gets its frame from the window manager
// a little later: waits for that (briefly) so that frames are counted.
void AwaitFrames() {
  if (!OnScreen()) return;
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    bool waiting = false;
    for (const QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowHandle() && !top->windowHandle()->isExposed()) waiting = true;
    if (!waiting || clock.elapsed() > 400 || !DisplayThere()) return;
    Dispatch();
    QThread::msleep(10);
  }
}

// The windows laid out, raised from the lowest on the screen up.
void Restack() {
  std::vector<QWidget*> shown;
  for (const Laid& l : g_laid)
    if (l.w && l.w->isVisible()) shown.push_back(l.w);
  std::stable_sort(shown.begin(), shown.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() > b->y(); });
  for (QWidget* w : shown) w->raise();
}

}  // namespace

void PlaceWindow(QWidget& w) {
  if (!g_running) return;
  g_laid.erase(std::remove_if(g_laid.begin(), g_laid.end(),
                              [&](const Laid& l) { return !l.w || l.w == &w; }),
               g_laid.end());
  if (Remembers()) {
    QSettings s = Places();
    s.beginGroup(Key(w));
    const QPoint at = s.value("pos").toPoint();
    const QSize size = s.value("size").toSize();
    const bool known = s.contains("pos");
    s.endGroup();
    if (known && QGuiApplication::screenAt(at + QPoint(20, 20))) {
      if (Resizable(w) && size.isValid())
        w.resize(size.expandedTo(w.minimumSize()).boundedTo(w.maximumSize()));
      w.move(at);
      return;
    }
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  AwaitFrames();
  // Offscreen a window keeps its size and the others stay where they are:
  // nobody sees them, their grabs and places are read.
  const bool offscreen = IsOffscreen(g_platform);
  const bool shrinks = Resizable(w) && !offscreen;
  g_laid.push_back({&w, w.size(), shrinks ? w.minimumSize() : w.size(), shrinks, {}, {}});
  // The windows laid out before and still where they were put go again with
  // this one, in the order they came; every other window shown stays where
  // it is.
  std::vector<Laid*> lay;
  std::vector<Box> taken;
  QSize seen(0, 0);  // a frame of a window shown, for the windows not shown yet
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &w || !top->isVisible() || !top->isWindow()) continue;
    const QSize f = FrameOf(*top);
    if (f != QSize(0, 0)) seen = f;
    auto l = std::find_if(g_laid.begin(), g_laid.end(), [&](const Laid& x) { return x.w == top; });
    if (offscreen || l == g_laid.end() || l->at != top->pos() || l->size != top->size())
      taken.push_back(BoxOf(top->frameGeometry()));
  }
  for (Laid& l : g_laid)
    if (l.w == &w ||
        (!offscreen && l.w->isVisible() && l.at == l.w->pos() && l.size == l.w->size()))
      lay.push_back(&l);
  std::vector<Piece> pieces;
  std::vector<QSize> frames;
  for (const Laid* l : lay) {
    const QSize f = l->w->isVisible() ? FrameOf(*l->w) : seen;
    // A fixed window's size as it is now (a style may have changed it).
    const QSize wanted = l->shrinks ? l->wanted : l->w->size();
    const QSize least = (l->shrinks ? l->least : wanted).expandedTo(QSize(1, 1));
    frames.push_back(f);
    pieces.push_back({{0, 0, wanted.width() + f.width(), wanted.height() + f.height()},
                      {0, 0, least.width() + f.width(), least.height() + f.height()}});
  }
  const std::vector<Spot> spots = Plan(BoxOf(screen->availableGeometry()), taken, pieces);
  bool covered = false;
  for (size_t i = 0; i < lay.size(); ++i) {
    Laid& l = *lay[i];
    const Box& r = spots[i].rect;
    if (l.shrinks)
      l.w->resize(std::max(1, r.w - frames[i].width()), std::max(1, r.h - frames[i].height()));
    l.w->move(r.x, r.y);  // a window's position is its frame's
    l.at = l.w->pos();
    l.size = l.w->size();
    covered = covered || !spots[i].free;
  }
  // Where windows must overlap, the one higher on the screen goes on top:
  // it covers the other's title bar rather than its contents. Once the new
  // window is shown (the caller shows it, then pumps).
  if (covered) QTimer::singleShot(0, QCoreApplication::instance(), &Restack);
}

void RememberWindow(const QWidget& w) {
  if (!Remembers()) return;
  QSettings s = Places();
  s.beginGroup(Key(w));
  s.setValue("pos", w.pos());
  if (Resizable(w)) s.setValue("size", w.size());
  s.endGroup();
  s.sync();
}

void RememberOffscreen(bool on) { g_rememberOffscreen = on; }

}  // namespace pxhub

extern "C" {

int32_t PxHubPrompt(const char* szTitle, const char* szText) {
  using pxhub::g_stopAsked;
  if (!pxhub::Started() || (!pxhub::OnScreen() && !pxhub::g_promptOffscreen)) return 0;
  if (!pxhub::DisplayThere()) return 0;
  if (g_stopAsked && g_stopAsked()) return 0;
  px::qt::Message m;
  m.caption = szTitle ? szTitle : "";
  m.text = szText ? szText : "";
  // The run asked to end (Ctrl-C, whose signal only sets a flag) closes the
  // box: looked at while the box's loop runs.
  QTimer watch;
  if (g_stopAsked) {
    QObject::connect(&watch, &QTimer::timeout, [] {
      if (!g_stopAsked || !g_stopAsked()) return;
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(QDialog::Rejected);
    });
    watch.start(50);
  }
  pxhub::Report(pxhub::kReportDebug, "Prompt box: " + m.caption + ": " + m.text);
  // The box's own loop is Qt's dispatch too.
  ++pxhub::g_dispatching;
  px::qt::ShowMessage(nullptr, m);
  --pxhub::g_dispatching;
  return 1;
}

int32_t PxHubDisplayLost(void) { return pxhub::DisplayLost() ? 1 : 0; }

void PxHubWhenDisplayLost(void (*pfnLost)(void)) { pxhub::g_whenLost = pfnLost; }

void PxHubPromptOffscreen(int32_t lOn) { pxhub::g_promptOffscreen = lOn != 0; }

void PxHubWhenToStop(int32_t (*pfnStopAsked)(void)) { pxhub::g_stopAsked = pfnStopAsked; }

const char* PxHubDisplayNotOpened(void) { return pxhub::g_notOpened.c_str(); }

}  // extern "C"
