// The window drivers MCDU_V.so and MCDU_V2.so on the offscreen platform: a
// screen drawn through the driver procedures and grabbed to PNG, clicks and
// typing reaching each side's Mcdu00GetKey, and MCDU.so and MCDU2.so in the
// test host showing their first screen and typed text in their windows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fmgs/modules.h"
#include "mcduv/control.h"
#include "mcduv/window.h"
#include "px/loader.h"
#include "pxhub/hub.h"
#include "pxkit/neighbours.h"
#include "pxtest/test_host.h"
#include "records/mcdu_driver.h"

namespace {

constexpr uint32_t kBlack = 0x000000;

// A root with the two window drivers where the MCDU loads them.
class WindowDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir / "MCDU").c_str(), 0755);
    ::mkdir((dir / "MCDU/MCDU_V").c_str(), 0755);
    const char* files[2] = {PXT_WINDOW_V, PXT_WINDOW_V2};
    const char* links[2] = {"MCDU/MCDU_V/MCDU_V.so", "MCDU/MCDU_V/MCDU_V2.so"};
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(::symlink(files[i], (dir / links[i]).c_str()), 0);
      lib[i] = px::LoadLibrary(dir / links[i]);
      ASSERT_NE(lib[i], nullptr);
      drv[i] = std::make_unique<mcduv::Control>(dir / links[i]);
      ASSERT_TRUE(drv[i]->Ok());
      drv[i]->Reset();
    }
    host = std::make_unique<pxtest::TestHost>(dir.Path(), pxtest::TestHost::Options{true, "file"});
    HostRecord& h = host->Record();
    h.lAircraftType = 1002;
    h.Mcdu.lMcduMode = 1;
    std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "A330-300");
  }
  void TearDown() override {
    host.reset();
    for (int i = 0; i < 2; ++i) {
      drv[i].reset();
      if (lib[i]) px::FreeLibrary(lib[i]);
    }
  }
  template <class F>
  F Proc(int side, const char* name) {
    return reinterpret_cast<F>(px::GetProc(lib[side], name));
  }
  int32_t Init(int side, int32_t code) {
    return Proc<McduDrvInitFn>(side, "Mcdu00Init")(code, &host->Record());
  }
  void Text(int32_t colour, int32_t col, int32_t line, const char* text) {
    Proc<McduDrvTextFn>(0, "Mcdu00AffTexte")(0, 0, colour, col, line, text);
  }
  int32_t Key(int side) {
    int32_t key = -1, flag = -1;
    Proc<McduDrvGetKeyFn>(side, "Mcdu00GetKey")(&key, &flag);
    return key;
  }
  mcduv::Window* Win(int side) { return static_cast<mcduv::Window*>(drv[side]->Window()); }
  QImage Grab(int side) {
    return Win(side)->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  pxtest::TempDir dir;
  void* lib[2] = {};
  std::unique_ptr<mcduv::Control> drv[2];
  std::unique_ptr<pxtest::TestHost> host;
};

// Pixels of one cell: how many have exactly `rgb`, and how many pixel rows
// have anything lit.
struct CellPixels {
  int32_t exact = 0;
  int32_t litRows = 0;
  int32_t lit = 0;
  std::vector<uint32_t> others;  // palette colours other than `rgb` met
};
CellPixels Cell(const QImage& img, int32_t line, int32_t col, uint32_t rgb) {
  CellPixels c;
  const QPoint o = mcduv::ScreenView::CellOrigin(line, col);
  for (int32_t y = 0; y < mcduv::kCellHeight; ++y) {
    bool row = false;
    for (int32_t x = 0; x < mcduv::kCellWidth; ++x) {
      const uint32_t p = img.pixel(o.x() + x, o.y() + y) & 0xFFFFFF;
      if (p == kBlack) continue;
      row = true;
      ++c.lit;
      if (p == rgb) ++c.exact;
      for (int32_t k = MCDU_GREEN; k <= MCDU_AMBER; ++k)
        if (mcduv::ColourRgb(k) == p && p != rgb) c.others.push_back(p);
    }
    if (row) ++c.litRows;
  }
  return c;
}

TEST_F(WindowDrivers, DrawnScreenIsGrabbedWithItsColoursFontsAndGlyphs) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  ASSERT_NE(Win(0), nullptr);
  EXPECT_EQ(Win(0)->windowTitle(), "MCDU 1");
  // Line 1: a large 'A' in every colour, at columns 1, 3 ... 13.
  for (int32_t k = MCDU_GREEN; k <= MCDU_AMBER; ++k) Text(k, 2 * (k - MCDU_GREEN) + 1, 1, "\xC1");
  // Line 3: the same letter small then large; line 5 every glyph small, line 7 large.
  Text(MCDU_WHITE, 1, 3, "A \xC1");
  const char glyphs[] = {16, 17, 18, 19, 23, 24, 25, 0};
  const char big[] = {'\x90', '\x91', '\x92', '\x93', '\x97', '\x98', '\x99', 0};
  Text(MCDU_CYAN, 1, 5, glyphs);
  Text(MCDU_AMBER, 1, 7, big);
  Proc<McduDrvShowFn>(0, "Mcdu00AffPage")(MCDU_SHOW_FULL);

  const QImage img = Grab(0);
  const std::string png = std::string(PX_BINARY_DIR) + "/tests/artefacts/mcdu_window_screen.png";
  ASSERT_TRUE(img.save(QString::fromStdString(png)));
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), img.size());
  // The whole window beside it, keys and lamps (1001 on, 1000 off).
  Proc<McduDrvLampFn>(0, "Mcdu00AffVoyant")(MCDU_LAMP_1001, MCDU_LAMP_ON);
  EXPECT_TRUE(Win(0)->grab().save(QString::fromStdString(std::string(PX_BINARY_DIR) +
                                                         "/tests/artefacts/mcdu_window.png")));

  for (int32_t k = MCDU_GREEN; k <= MCDU_AMBER; ++k) {
    const CellPixels c = Cell(img, 1, 2 * (k - MCDU_GREEN) + 1, mcduv::ColourRgb(k));
    EXPECT_GE(c.exact, 10) << "colour " << k;
    EXPECT_TRUE(c.others.empty()) << "colour " << k;
    EXPECT_EQ(Cell(img, 1, 2 * (k - MCDU_GREEN) + 2, 0).lit, 0) << "blank after colour " << k;
  }
  const CellPixels small = Cell(img, 3, 1, 0xFFFFFF), large = Cell(img, 3, 3, 0xFFFFFF);
  EXPECT_GT(small.litRows, 5);
  EXPECT_GT(large.litRows, small.litRows);
  for (int32_t i = 0; i < 7; ++i) {
    const CellPixels s = Cell(img, 5, i + 1, mcduv::ColourRgb(MCDU_CYAN));
    const CellPixels l = Cell(img, 7, i + 1, mcduv::ColourRgb(MCDU_AMBER));
    EXPECT_GE(s.exact, 3) << "small glyph " << int(glyphs[i]);
    EXPECT_GE(l.exact, 3) << "large glyph " << int(glyphs[i]);
    EXPECT_GE(l.litRows, s.litRows) << "glyph " << int(glyphs[i]);
  }
  // Two different glyphs are not drawn alike.
  const QPoint a = mcduv::ScreenView::CellOrigin(7, 1), b = mcduv::ScreenView::CellOrigin(7, 2);
  const QSize cell(mcduv::kCellWidth, mcduv::kCellHeight);
  EXPECT_NE(img.copy(QRect(a, cell)), img.copy(QRect(b, cell)));

  Proc<McduDrvClearFn>(0, "Mcdu00EffPage")(MCDU_CLEAR_SCREEN);
  const QImage blank = Grab(0);
  int32_t lit = 0;
  for (int32_t y = 0; y < blank.height(); ++y)
    for (int32_t x = 0; x < blank.width(); ++x) lit += (blank.pixel(x, y) & 0xFFFFFF) != kBlack;
  EXPECT_EQ(lit, 0);
  EXPECT_EQ(Init(0, INIT_END), 0);
  EXPECT_EQ(drv[0]->Window(), nullptr);
}

// What the window itself holds of its screen (its backing store, where a
// paint leaves its pixels), not a fresh rendering of the view.
QImage OnScreen(mcduv::Window& w) {
  const QImage all = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  return all.copy(w.View()->geometry());
}

// A page cleared and drawn again the same paints nothing; one changed cell
// repaints around that cell only, leaving the screen as a whole repaint
// would; an expose with nothing changed paints the same image again.
TEST_F(WindowDrivers, APageDrawnAgainPaintsOnlyItsChangedCells) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  auto page = [&](const char* line3) {
    Proc<McduDrvClearFn>(0, "Mcdu00EffPage")(MCDU_CLEAR_SCREEN);
    Text(MCDU_WHITE, 2, 1, "\xC9\xCE\xC9\xD4");  // INIT, large
    Text(MCDU_CYAN, 1, 3, line3);
    Text(MCDU_AMBER, 20, 13, "\x90\x91");
    Proc<McduDrvShowFn>(0, "Mcdu00AffPage")(MCDU_SHOW_FULL);
    QCoreApplication::processEvents();
  };
  mcduv::ScreenView& view = *Win(0)->View();
  // The view's paint events a page brings (a grab paints too: counted apart).
  auto paintsOf = [&](const char* line3) {
    const int32_t before = view.Paints();
    page(line3);
    return view.Paints() - before;
  };
  EXPECT_GE(paintsOf("CO RTE  KSFO/KLAX"), 1);
  EXPECT_FALSE(view.LastChange().isEmpty());
  const QImage first = Grab(0);
  EXPECT_EQ(OnScreen(*Win(0)), first);

  EXPECT_EQ(paintsOf("CO RTE  KSFO/KLAX"), 0);
  EXPECT_TRUE(view.LastChange().isEmpty());

  EXPECT_EQ(paintsOf("CO RTE  KSFO/KLAS"), 1);  // column 17 of line 3
  const QRect cell(mcduv::ScreenView::CellOrigin(3, 17), QSize(mcduv::kCellWidth, mcduv::kCellHeight));
  EXPECT_EQ(view.LastChange(), QRegion(cell.adjusted(-4, -4, 4, 4)));
  const QImage whole = Grab(0);
  EXPECT_EQ(OnScreen(*Win(0)), whole);
  EXPECT_NE(whole.copy(cell), first.copy(cell));

  const int32_t paints = view.Paints();
  view.repaint();  // an expose: all of it painted from the same cells
  EXPECT_EQ(view.Paints(), paints + 1);
  EXPECT_EQ(OnScreen(*Win(0)), whole);
  EXPECT_EQ(Init(0, INIT_END), 0);
}

// Every character in every colour and both sizes, side by side on a full
// screen, shows exactly as the screen font draws it on black in its cell
// (centred, on the cell's bottom); one changed to another character or
// colour repaints to the same pixels as a screen drawn that way.
TEST_F(WindowDrivers, EveryCharacterShowsAsTheFontDrawsItInItsCell) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  struct Shown {
    uint8_t ch = 0;
    int32_t colour = 0;
  };
  Shown shown[MCDU_LINES][MCDU_COLUMNS] = {};
  auto put = [&](int32_t line, int32_t col, uint8_t ch, int32_t colour) {
    const char text[2] = {static_cast<char>(ch), 0};
    Text(colour, col, line, text);
    shown[line - 1][col - 1] = {ch, colour};
  };
  // '!' to '~' small then large, the colours turning cell by cell.
  int32_t n = 0;
  for (int32_t big = 0; big < 2; ++big)
    for (uint8_t c = '!'; c <= '~'; ++c, ++n)
      put(1 + n / MCDU_COLUMNS, 1 + n % MCDU_COLUMNS, static_cast<uint8_t>(c | (big ? MCDU_LARGE_FONT : 0)),
          MCDU_GREEN + n % (MCDU_AMBER - MCDU_GREEN + 1));
  Proc<McduDrvShowFn>(0, "Mcdu00AffPage")(MCDU_SHOW_FULL);
  QCoreApplication::processEvents();

  auto reference = [&] {
    QImage img(Win(0)->View()->size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int32_t line = 1; line <= MCDU_LINES; ++line)
      for (int32_t col = 1; col <= MCDU_COLUMNS; ++col) {
        const Shown& s = shown[line - 1][col - 1];
        if (s.ch == 0) continue;
        const bool big = (s.ch & MCDU_LARGE_FONT) != 0;
        p.setFont(pxhub::ScreenFont(big ? mcduv::kLargePixels : mcduv::kSmallPixels));
        p.setPen(QColor::fromRgb(mcduv::ColourRgb(s.colour)));
        p.drawText(QRectF(mcduv::ScreenView::CellOrigin(line, col), QSizeF(mcduv::kCellWidth, mcduv::kCellHeight)),
                   Qt::AlignHCenter | Qt::AlignBottom, QString(QChar(s.ch & 0x7F)));
      }
    return img;
  };
  auto differing = [](const QImage& a, const QImage& b) {
    int32_t d = 0;
    for (int32_t y = 0; y < a.height(); ++y)
      for (int32_t x = 0; x < a.width(); ++x) d += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return d;
  };
  const QImage first = reference();
  EXPECT_EQ(differing(Grab(0), first), 0);
  EXPECT_EQ(differing(OnScreen(*Win(0)), first), 0);

  // A cell in the middle of the others changed, then the same cell in
  // another colour: only it is repainted, its neighbours left as they were.
  put(3, 12, static_cast<uint8_t>('W' | MCDU_LARGE_FONT), MCDU_MAGENTA);
  Proc<McduDrvShowFn>(0, "Mcdu00AffPage")(MCDU_SHOW_FULL);
  QCoreApplication::processEvents();
  const QImage second = reference();
  EXPECT_GT(differing(second, first), 10);
  EXPECT_EQ(differing(OnScreen(*Win(0)), second), 0);
  put(3, 12, static_cast<uint8_t>('W' | MCDU_LARGE_FONT), MCDU_GREEN);
  Proc<McduDrvShowFn>(0, "Mcdu00AffPage")(MCDU_SHOW_FULL);
  QCoreApplication::processEvents();
  EXPECT_EQ(differing(OnScreen(*Win(0)), reference()), 0);
  EXPECT_EQ(Init(0, INIT_END), 0);
}

void ClickButton(QPushButton* b) {
  const QPointF at(b->width() / 2.0, b->height() / 2.0), global = b->mapToGlobal(at);
  QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

void Click(QWidget* w, const char* key) {
  auto* b = w->findChild<QPushButton*>(QString("key:") + key);
  ASSERT_NE(b, nullptr) << key;
  const QPointF at(b->width() / 2.0, b->height() / 2.0), global = b->mapToGlobal(at);
  QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

void Type(QWidget* w, int key, const char* text) {
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(text)));
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(text)));
}

TEST_F(WindowDrivers, ClicksAndTypingReachTheirOwnSideOneKeyACall) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  ASSERT_EQ(Init(1, INIT_START), 0);
  ASSERT_NE(Win(1), nullptr);
  EXPECT_EQ(Win(1)->windowTitle(), "MCDU 2");
  // Posted, as the display would deliver them: the driver calls pump them.
  Click(Win(0), "1L");
  Click(Win(1), "K15");
  Click(Win(0), "INIT");
  for (const char* k : {"K12", "K13", "K14", "K15"}) Click(Win(0), k);
  Type(Win(1), Qt::Key_X, "X");
  Type(Win(0), Qt::Key_X, "x");
  Type(Win(0), Qt::Key_Slash, "/");
  Type(Win(0), Qt::Key_F1, "");  // 1L
  Type(Win(0), Qt::Key_Backspace, "");
  const std::vector<int32_t> first = {'A', 'P', 'Z', '\\', '[', ']', 'x', '/', 'A', '#', 0};
  const std::vector<int32_t> second = {']', 'x', 0};
  std::vector<int32_t> got[2];
  for (size_t i = 0; i < first.size(); ++i) got[0].push_back(Key(0));
  for (size_t i = 0; i < second.size(); ++i) got[1].push_back(Key(1));
  EXPECT_EQ(got[0], first);
  EXPECT_EQ(got[1], second);
  EXPECT_EQ(Init(1, INIT_END), 0);
  EXPECT_EQ(Init(0, INIT_END), 0);
}

TEST_F(WindowDrivers, EveryKeyOfTheWindowSendsItsCode) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  struct Case {
    const char* key;
    int32_t code;
  } cases[] = {
      {"1L", 'A'}, {"6L", 'F'}, {"1R", 'G'}, {"6R", 'L'}, {"DIR", 'M'}, {"PROG", 'N'},
      {"PERF", 'O'}, {"INIT", 'P'}, {"DATA", 'Q'}, {"F-PLN", 'R'}, {"RAD NAV", 'S'},
      {"FUEL PRED", 'T'}, {"SEC F-PLN", 'U'}, {"V", 'V'}, {"MCDU MENU", 'W'}, {"AIRPORT", 'X'},
      {"Y", 'Y'}, {"K12", 'Z'}, {"K13", '\\'}, {"K14", '['}, {"K15", ']'}, {"A", 'a'},
      {"Z", 'z'}, {"0", '0'}, {"9", '9'}, {".", '.'}, {"/", '/'}, {"SP", ' '}, {"+/-", '+'},
      {"OVFY", '@'}, {"CLR", '#'}, {"OFF", ')'}, {"ON", '('},
  };
  for (const Case& c : cases) {
    Click(Win(0), c.key);
    EXPECT_EQ(Key(0), c.code) << c.key;
  }
  EXPECT_EQ(Key(0), 0);
  EXPECT_EQ(Init(0, INIT_END), 0);
}

TEST_F(WindowDrivers, ClrHeldASecondSendsClrHeldOnce) {
  ASSERT_EQ(Init(0, INIT_START), 0);
  auto* clr = Win(0)->findChild<QPushButton*>("key:CLR");
  ASSERT_NE(clr, nullptr);
  const QPointF at(clr->width() / 2.0, clr->height() / 2.0);
  QCoreApplication::postEvent(clr, new QMouseEvent(QEvent::MouseButtonPress, at, clr->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QElapsedTimer held;
  held.start();
  while (held.elapsed() < 1200) {
    QCoreApplication::processEvents();
    ::usleep(10000);
  }
  QCoreApplication::postEvent(clr, new QMouseEvent(QEvent::MouseButtonRelease, at, clr->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  EXPECT_EQ(Key(0), '$');
  EXPECT_EQ(Key(0), 0);
  EXPECT_EQ(Init(0, INIT_END), 0);
}

TEST(TypedKeys, LettersDigitsSignsClrAndTheLineAndPageKeysOfTheMap) {
  struct Case {
    int key;
    const char* text;
    int32_t code;
    bool shift = false;
  } cases[] = {
      {Qt::Key_A, "A", 'a'}, {Qt::Key_A, "a", 'a'}, {Qt::Key_Z, "Z", 'z'}, {Qt::Key_0, "0", '0'},
      {Qt::Key_9, "9", '9'}, {Qt::Key_Period, ".", '.'}, {Qt::Key_Slash, "/", '/'},
      {Qt::Key_Space, " ", ' '}, {Qt::Key_Plus, "+", '+'}, {Qt::Key_Minus, "-", '+'},
      {Qt::Key_Backspace, "\b", '#'}, {Qt::Key_Delete, "\x7F", '#'},
      {Qt::Key_Comma, ",", 0}, {Qt::Key_Return, "\r", 0},
      // F1..F6 the left line keys, with Shift the right ones (1L 'A' .. 6R 'L')
      {Qt::Key_F1, "", 'A'}, {Qt::Key_F6, "", 'F'}, {Qt::Key_F1, "", 'G', true},
      {Qt::Key_F6, "", 'L', true},
      // F7..F12 DIR .. F-PLN, with Shift RAD NAV .. AIRPORT and nothing on F12
      {Qt::Key_F7, "", 'M'}, {Qt::Key_F10, "", 'P'}, {Qt::Key_F12, "", 'R'},
      {Qt::Key_F7, "", 'S', true}, {Qt::Key_F10, "", 'W', true}, {Qt::Key_F11, "", 'X', true},
      {Qt::Key_F12, "", 0, true}, {Qt::Key_F13, "", 0},
      {Qt::Key_PageUp, "", 'Z'}, {Qt::Key_PageDown, "", '\\'}, {Qt::Key_Up, "", '['},
      {Qt::Key_Down, "", ']'}, {Qt::Key_Backspace, "\b", '#', true},
      // Shift on a letter is still the letter
      {Qt::Key_A, "A", 'a', true},
      {Qt::Key_Escape, "\x1B", 0}, {Qt::Key_Asterisk, "*", 0}, {Qt::Key_unknown, "\xC3\xA9", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mcduv::TypedKey(c.key, QString::fromUtf8(c.text), c.shift), c.code)
        << c.key << (c.shift ? " with Shift" : "");
  // The window states the map where the trainee hovers.
  EXPECT_NE(std::string(mcduv::kKeyboardMap).find("F1 to F6: line keys 1L to 6L"), std::string::npos);
}

// Every key code a keyboard key sends comes back from that key, and only
// the MCDU keys no keyboard key has are left to clicks.
TEST(TypedKeys, EachCodeHasTheKeyThatSendsIt) {
  std::string unreachable;
  for (int32_t code = 1; code < 128; ++code) {
    mcduv::PhysicalKey k{};
    if (!mcduv::KeyOf(code, &k)) {
      if (std::string("$@()").find(static_cast<char>(code)) != std::string::npos) unreachable += char(code);
      continue;
    }
    const QString text = k.text ? QString(QChar(k.text)) : QString();
    EXPECT_EQ(mcduv::TypedKey(k.qtKey, text, k.shift), code) << code;
  }
  EXPECT_EQ(unreachable, "$()@");
  // Every named key of the scripts but those four is reachable.
  std::vector<int32_t> named;
  ASSERT_TRUE(mcduv::ParseScript("<1L><6R><K12><K13><K14><K15><DIR><PROG><PERF><INIT><DATA><F-PLN>"
                                 "<RAD NAV><FUEL PRED><SEC F-PLN><MCDU MENU><AIRPORT><CLR>",
                                 &named, nullptr));
  for (int32_t code : named) EXPECT_TRUE(mcduv::KeyOf(code, nullptr)) << code;
}

// The A320 pad's keyboard: Page Down is NEXT PAGE 'Z', the arrows are
// ARROW UP 'Y' and ARROW DOWN '['; Page Up and the A330/A340 codes '\\'
// and ']' are no key; the rest is the A330/A340 map.
TEST(TypedKeys, TheA320PadSendsNextPageAndItsTwoArrows) {
  const mcduv::Pad a320 = mcduv::Pad::kA320;
  struct Case {
    int key;
    const char* text;
    int32_t code;
    bool shift = false;
  } cases[] = {
      {Qt::Key_PageDown, "", 'Z'}, {Qt::Key_Up, "", 'Y'}, {Qt::Key_Down, "", '['},
      {Qt::Key_PageUp, "", 0},     {Qt::Key_Y, "Y", 'y'}, {Qt::Key_Z, "z", 'z'},
      {Qt::Key_BracketLeft, "[", 0}, {Qt::Key_Backslash, "\\", 0}, {Qt::Key_F1, "", 'A'},
      {Qt::Key_F6, "", 'L', true}, {Qt::Key_F11, "", 'X', true}, {Qt::Key_Minus, "-", '+'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mcduv::TypedKey(c.key, QString::fromUtf8(c.text), c.shift, a320), c.code) << c.key;
  std::string unreachable;
  for (int32_t code = 1; code < 128; ++code) {
    mcduv::PhysicalKey k{};
    if (!mcduv::KeyOf(code, &k, a320)) {
      if (std::string("$@()\\]YZ[").find(static_cast<char>(code)) != std::string::npos) unreachable += char(code);
      continue;
    }
    const QString text = k.text ? QString(QChar(k.text)) : QString();
    EXPECT_EQ(mcduv::TypedKey(k.qtKey, text, k.shift, a320), code) << code;
  }
  EXPECT_EQ(unreachable, "$()@\\]");
  const std::string map = mcduv::KeyboardMap(a320);
  EXPECT_NE(map.find("Page Down: NEXT PAGE; arrows Up / Down: ARROW UP / ARROW DOWN."), std::string::npos);
  EXPECT_EQ(map.find("PREV PAGE"), std::string::npos);
  EXPECT_EQ(std::string(mcduv::KeyboardMap(mcduv::Pad::kA330)), mcduv::kKeyboardMap);
}

// A window of each pad on its own screen: every button sends its code once,
// the buttons together send every key code of the edition's MCDU, and no
// two buttons overlap or leave the window.
TEST(KeyPads, EachEditionsWindowHasEveryKeyOfItsMcduOnce) {
  ASSERT_TRUE(pxhub::Start(nullptr));
  std::string all;
  for (char c = 'A'; c <= 'X'; ++c) all += c;  // line-select and function keys, 'V' blank
  for (char c = 'a'; c <= 'z'; ++c) all += c;
  for (char c = '0'; c <= '9'; ++c) all += c;
  all += "./ +@#()";
  struct Pad {
    mcduv::Pad pad;
    std::string extra;          // the page and slew keys
    std::vector<std::string> none;  // names the pad has no key of
  } pads[] = {
      {mcduv::Pad::kA330, "YZ\\[]", {"NEXT PAGE", "ARROW UP", "ARROW DOWN"}},
      {mcduv::Pad::kA320, "YZ[", {"K12", "K13", "K14", "K15"}},
  };
  for (const Pad& p : pads) {
    SCOPED_TRACE(p.pad == mcduv::Pad::kA320 ? "A320" : "A330/A340");
    mcduv::Screen screen;
    auto w = std::make_unique<mcduv::Window>(screen, 1, p.pad);
    w->show();
    pxhub::Pump();
    EXPECT_EQ(w->toolTip().toStdString(), mcduv::KeyboardMap(p.pad));
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    std::multiset<int32_t> sent;
    for (QPushButton* b : buttons) {
      EXPECT_TRUE(w->rect().contains(b->geometry())) << b->objectName().toStdString();
      for (QPushButton* o : buttons) {
        if (o == b) continue;
        EXPECT_FALSE(b->geometry().intersects(o->geometry()))
            << b->objectName().toStdString() << " over " << o->objectName().toStdString();
      }
      // Clicked one by one (a letter and a blank key may share a name).
      const std::string name = b->objectName().toStdString();
      ClickButton(b);
      pxhub::Pump();
      int32_t key = 0, flag = 0;
      screen.GetKey(&key, &flag);
      EXPECT_NE(key, 0) << name;
      sent.insert(key);
    }
    int32_t key = 0, flag = 0;
    std::multiset<int32_t> want;
    for (char c : all + p.extra) want.insert(static_cast<uint8_t>(c));
    EXPECT_EQ(sent, want);
    for (const std::string& n : p.none)
      EXPECT_EQ(w->findChild<QPushButton*>(QString::fromStdString("key:" + n)), nullptr) << n;
    if (p.pad == mcduv::Pad::kA320) {
      EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(PX_BINARY_DIR) +
                                                        "/tests/artefacts/mcdu_window_a320.png")));
      // Typed on the keyboard: Page Down, Up and Down; Page Up is no key.
      for (int qt : {Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp}) Type(w.get(), qt, "");
      pxhub::Pump();
      std::vector<int32_t> typed;
      for (int i = 0; i < 4; ++i) {
        screen.GetKey(&key, &flag);
        typed.push_back(key);
      }
      EXPECT_EQ(typed, (std::vector<int32_t>{'Z', 'Y', '[', 0}));
      // The key names the A320 window gives its three keys.
      for (const char* n : {"NEXT PAGE", "ARROW UP", "ARROW DOWN"})
        EXPECT_NE(w->findChild<QPushButton*>(QString("key:") + n), nullptr) << n;
    }
    w.reset();
  }
  pxhub::Stop();
}

// The A320 window driver file: its window has the A320 pad and a click on
// ARROW UP queues 'Y'. 0 when all holds, else the number of the check that
// failed.
int32_t A320DriverWindowKeys() {
  void* lib = px::LoadLibrary(PXT_WINDOW_V_A320);
  if (!lib) return 1;
  auto init = reinterpret_cast<McduDrvInitFn>(px::GetProc(lib, "Mcdu00Init"));
  auto getKey = reinterpret_cast<McduDrvGetKeyFn>(px::GetProc(lib, "Mcdu00GetKey"));
  auto window = reinterpret_cast<void* (*)()>(px::GetProc(lib, "McduVWindow"));
  if (!init || !getKey || !window) return 2;
  // Zeroes, more than either edition's host record: the driver reads its
  // two driver words there.
  static std::vector<uint64_t> host(1 << 16);
  if (init(INIT_START, reinterpret_cast<HostRecord*>(host.data())) != 0) return 3;
  auto* w = static_cast<QWidget*>(window());
  if (!w) return 4;
  for (const char* n : {"NEXT PAGE", "ARROW UP", "ARROW DOWN"})
    if (!w->findChild<QPushButton*>(QString("key:") + n)) return 5;
  for (const char* n : {"K12", "K13", "K14", "K15"})
    if (w->findChild<QPushButton*>(QString("key:") + n)) return 6;
  if (w->toolTip().toStdString() != mcduv::KeyboardMap(mcduv::Pad::kA320)) return 7;
  ClickButton(w->findChild<QPushButton*>("key:ARROW UP"));
  int32_t key = 0, flag = 0;
  getKey(&key, &flag);
  if (key != 'Y') return 8;
  init(INIT_END, reinterpret_cast<HostRecord*>(host.data()));
  return 0;
}

// In a process of its own (this program run again for this test alone):
// the A330/A340 driver files the other tests load have the same library
// names as the A320 ones.
TEST(A320WindowDriver, ItsWindowHasTheA320Keys) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(A320DriverWindowKeys()), ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowDrivers, McduShowsItsFirstMessageInAmberAndTheTypedText) {
  // The MCDU builds its pages from the generated page files at bind.
  ASSERT_EQ(std::system(("cp -r " PXT_MCDU_PAGES " " + (dir / "MCDU/A330A340")).c_str()), 0);
  ASSERT_TRUE(host->AddLibrary(fmgs::kModMcdu, PXT_MCDU));
  ASSERT_TRUE(host->AddLibrary(fmgs::kModMcdu2, PXT_MCDU2));
  host->Record().lPilotSide = 2;
  pxkit::RegisterMcduNeighbours(*host);
  ASSERT_EQ(host->Start(), 0) << host->Events();
  ASSERT_EQ(host->Bind(), 0) << host->Events();
  host->Cycle(1);
  EXPECT_EQ(drv[0]->Line(14), "A/C POSITION INVALID    ");
  EXPECT_EQ(drv[1]->Line(14), "A/C POSITION INVALID    ");
  QImage img = Grab(0);
  const uint32_t amber = mcduv::ColourRgb(MCDU_AMBER), white = mcduv::ColourRgb(MCDU_WHITE);
  for (int32_t col : {1, 3, 20}) {
    const CellPixels c = Cell(img, 14, col, amber);
    EXPECT_GE(c.exact, 10) << col;
    EXPECT_TRUE(c.others.empty()) << col;
  }
  for (const char* t : {"x", "a", "a", "a"}) Type(Win(0), Qt::Key_A, t);
  Type(Win(1), Qt::Key_B, "b");
  host->Cycle(4);
  EXPECT_EQ(drv[0]->Line(14).substr(0, 5), "XAAA ");
  EXPECT_EQ(drv[1]->Line(14).substr(0, 2), "B ");
  img = Grab(0);
  for (int32_t col = 1; col <= 4; ++col) {
    const CellPixels c = Cell(img, 14, col, white);
    EXPECT_GE(c.exact, 10) << col;
    EXPECT_TRUE(c.others.empty()) << col;
  }
  EXPECT_EQ(Cell(img, 14, 5, 0).lit, 0);
  // Backspace is CLR: the last letter goes (QTest's key click, as a keyboard gives it).
  QTest::keyClick(Win(0), Qt::Key_Backspace);
  EXPECT_EQ(Win(0)->toolTip().toStdString(), mcduv::kKeyboardMap);
  host->Cycle(2);
  EXPECT_EQ(drv[0]->Line(14).substr(0, 4), "XAA ");
  EXPECT_EQ(host->End(), 0);
  EXPECT_EQ(drv[0]->Window(), nullptr);
  EXPECT_EQ(drv[1]->Window(), nullptr);
}

}  // namespace
