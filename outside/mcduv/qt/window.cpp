#include "mcduv/window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "pxhub/hub.h"

namespace mcduv {
namespace {

// Colour codes 2..8: green, cyan, red, magenta, yellow, white, amber.
constexpr uint32_t kRgb[] = {0x00E000, 0x00E0E0, 0xFF3030, 0xFF40FF, 0xFFFF00, 0xFFFFFF, 0xFFA000};

constexpr int32_t kScreenW = MCDU_COLUMNS * kCellWidth + 2 * kScreenBorder;
constexpr int32_t kScreenH = MCDU_LINES * kCellHeight + 2 * kScreenBorder;
constexpr int32_t kGap = 6;
constexpr int32_t kLskW = 40, kLskH = 24;
constexpr int32_t kScreenX = kGap + kLskW + kGap, kScreenY = 34;
constexpr int32_t kWindowW = kScreenX + kScreenW + kGap + kLskW + kGap;
constexpr int32_t kFnW = (kWindowW - 7 * kGap) / 6, kFnH = 34;
constexpr int32_t kPadW = 44, kPadH = 30;

// Lamps in the order of McduLamp, with their labels.
constexpr const char* kLampLabels[kLamps] = {"FM", "IND", "RDY", "MENU", "DSPL"};

struct KeyDef {
  const char* name;   // object name "key:<name>", as key scripts name it
  const char* label;  // "" for a blank key
  char code;
};
// Function and slew keys, six a row (name null: no key there).
constexpr KeyDef kFunctionKeys[3][6] = {
    {{"DIR", "DIR", 'M'}, {"PROG", "PROG", 'N'}, {"PERF", "PERF", 'O'}, {"INIT", "INIT", 'P'},
     {"DATA", "DATA", 'Q'}, {"V", "", 'V'}},
    {{"F-PLN", "F-PLN", 'R'}, {"RAD NAV", "RAD\nNAV", 'S'}, {"FUEL PRED", "FUEL\nPRED", 'T'},
     {"SEC F-PLN", "SEC\nF-PLN", 'U'}, {"Y", "", 'Y'}, {"MCDU MENU", "MCDU\nMENU", 'W'}},
    {{"AIRPORT", "AIR\nPORT", 'X'}, {"K12", "PREV\nPAGE", 'Z'}, {"K13", "NEXT\nPAGE", '\\'},
     {"K14", "\x01", '['}, {"K15", "\x02", ']'}, {"OFF", "DSPL\nOFF", ')'}},
};
// The A320's: no blank key beside SEC F-PLN; under AIRPORT the slew keys
// ARROW UP and ARROW DOWN, with NEXT PAGE beside ARROW DOWN.
constexpr KeyDef kFunctionKeys320[5][6] = {
    {{"DIR", "DIR", 'M'}, {"PROG", "PROG", 'N'}, {"PERF", "PERF", 'O'}, {"INIT", "INIT", 'P'},
     {"DATA", "DATA", 'Q'}, {"V", "", 'V'}},
    {{"F-PLN", "F-PLN", 'R'}, {"RAD NAV", "RAD\nNAV", 'S'}, {"FUEL PRED", "FUEL\nPRED", 'T'},
     {"SEC F-PLN", "SEC\nF-PLN", 'U'}, {}, {"MCDU MENU", "MCDU\nMENU", 'W'}},
    {{"AIRPORT", "AIR\nPORT", 'X'}, {}, {}, {}, {}, {"OFF", "DSPL\nOFF", ')'}},
    {{}, {"ARROW UP", "\x01", 'Y'}, {}, {}, {}, {}},
    {{"NEXT PAGE", "NEXT\nPAGE", 'Z'}, {"ARROW DOWN", "\x02", '['}, {}, {}, {}, {}},
};
// The digit pad, three a row, and the display-on key under it.
constexpr KeyDef kPad[5][3] = {
    {{"1", "1", '1'}, {"2", "2", '2'}, {"3", "3", '3'}},
    {{"4", "4", '4'}, {"5", "5", '5'}, {"6", "6", '6'}},
    {{"7", "7", '7'}, {"8", "8", '8'}, {"9", "9", '9'}},
    {{".", ".", '.'}, {"0", "0", '0'}, {"+/-", "+/-", '+'}},
    {{"ON", "DSPL\nON", '('}, {nullptr, nullptr, 0}, {nullptr, nullptr, 0}},
};

QColor Colour(int32_t code) { return QColor::fromRgb(ColourRgb(code)); }

// The symbol glyphs as shapes in a cell, scaled to the font's size.
void DrawGlyph(QPainter& p, uint8_t glyph, const QRectF& cell, bool large, const QColor& c) {
  const double s = large ? 1.0 : 0.75;
  const double w = cell.width() * s, h = cell.height() * 0.8 * s;
  const QPointF mid(cell.center().x(), cell.bottom() - h / 2 - 2);
  const QRectF box(mid.x() - w / 2 + 1, mid.y() - h / 2, w - 2, h);
  p.setPen(QPen(c, large ? 2.5 : 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  switch (glyph) {
    case MCDU_GLYPH_DOWN:
    case MCDU_GLYPH_UP: {
      const bool down = glyph == MCDU_GLYPH_DOWN;
      const double tip = down ? box.bottom() : box.top(), tail = down ? box.top() : box.bottom();
      const double back = down ? tip - w * 0.4 : tip + w * 0.4;
      path.moveTo(mid.x(), tail);
      path.lineTo(mid.x(), tip);
      path.moveTo(box.left() + 1, back);
      path.lineTo(mid.x(), tip);
      path.lineTo(box.right() - 1, back);
      break;
    }
    case MCDU_GLYPH_LEFT:
    case MCDU_GLYPH_RIGHT: {
      const bool left = glyph == MCDU_GLYPH_LEFT;
      const double tip = left ? box.left() : box.right(), back = left ? box.right() : box.left();
      path.moveTo(back, mid.y() - h * 0.3);
      path.lineTo(tip, mid.y());
      path.lineTo(back, mid.y() + h * 0.3);
      break;
    }
    case MCDU_GLYPH_DEGREE: {
      const double r = w * 0.22;
      path.addEllipse(QPointF(mid.x(), box.top() + r + 1), r, r);
      break;
    }
    case MCDU_GLYPH_BOX:
      path.addRect(box.adjusted(0, h * 0.05, 0, 0));
      break;
    case MCDU_GLYPH_OVERFLY:
      path.moveTo(mid.x(), box.top() + h * 0.2);
      path.lineTo(box.right() - 1, box.bottom());
      path.lineTo(box.left() + 1, box.bottom());
      path.closeSubpath();
      break;
    default:
      return;
  }
  p.drawPath(path);
}

QString ArrowLabel(const char* label) {
  if (label[0] == '\x01') return QString(QChar(0x2191));  // up arrow
  if (label[0] == '\x02') return QString(QChar(0x2193));  // down arrow
  return QString::fromLatin1(label);
}

}  // namespace

uint32_t ColourRgb(int32_t lColour) {
  return lColour >= MCDU_GREEN && lColour <= MCDU_AMBER ? kRgb[lColour - MCDU_GREEN] : 0;
}

// The keys both editions' pads share.
#define PX_KEYBOARD_COMMON \
    "Typing: letters, digits, . / space, + or - for +/-.\n" \
    "Backspace or Delete: CLR.\n" \
    "F1 to F6: line keys 1L to 6L; Shift+F1 to Shift+F6: 1R to 6R.\n" \
    "F7 DIR, F8 PROG, F9 PERF, F10 INIT, F11 DATA, F12 F-PLN;\n" \
    "Shift+F7 RAD NAV, Shift+F8 FUEL PRED, Shift+F9 SEC F-PLN,\n" \
    "Shift+F10 MCDU MENU, Shift+F11 AIRPORT.\n"

const char* const kKeyboardMap =
    PX_KEYBOARD_COMMON "Page Up / Page Down: PREV PAGE / NEXT PAGE; arrows Up / Down: the slew keys.";

namespace {
const char* const kKeyboardMap320 =
    PX_KEYBOARD_COMMON "Page Down: NEXT PAGE; arrows Up / Down: ARROW UP / ARROW DOWN.";

// F7..F12, then with Shift (0: nothing).
constexpr int32_t kPageKeys[2][6] = {{'M', 'N', 'O', 'P', 'Q', 'R'}, {'S', 'T', 'U', 'W', 'X', 0}};

// The page and slew keys of a pad on Page Up, Page Down, Up and Down (0:
// no key).
struct SlewKeys {
  int32_t pageUp, pageDown, up, down;
};
constexpr SlewKeys kSlew330{'Z', '\\', '[', ']'};
constexpr SlewKeys kSlew320{0, 'Z', 'Y', '['};
const SlewKeys& SlewOf(Pad pad) { return pad == Pad::kA320 ? kSlew320 : kSlew330; }
}  // namespace

const char* KeyboardMap(Pad pad) { return pad == Pad::kA320 ? kKeyboardMap320 : kKeyboardMap; }

int32_t TypedKey(int qtKey, const QString& text, bool shift, Pad pad) {
  if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Delete) return '#';
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F6) return (shift ? 'G' : 'A') + (qtKey - Qt::Key_F1);
  if (qtKey >= Qt::Key_F7 && qtKey <= Qt::Key_F12) return kPageKeys[shift ? 1 : 0][qtKey - Qt::Key_F7];
  const SlewKeys& slew = SlewOf(pad);
  switch (qtKey) {
    case Qt::Key_PageUp: return slew.pageUp;
    case Qt::Key_PageDown: return slew.pageDown;
    case Qt::Key_Up: return slew.up;
    case Qt::Key_Down: return slew.down;
    default: break;
  }
  if (text.size() != 1) return 0;
  const char16_t c = text[0].unicode();
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == ' ') return c;
  if (c == '+' || c == '-') return '+';
  return 0;
}

bool KeyOf(int32_t code, PhysicalKey* out, Pad pad) {
  PhysicalKey k{0, 0, false};
  const SlewKeys& slew = SlewOf(pad);
  if (code >= 'a' && code <= 'z') k = {Qt::Key_A + (code - 'a'), static_cast<char>(code), false};
  else if (code >= '0' && code <= '9') k = {Qt::Key_0 + (code - '0'), static_cast<char>(code), false};
  else if (code >= 'A' && code <= 'L') k = {Qt::Key_F1 + (code - 'A') % 6, 0, code >= 'G'};
  else if (code == '.') k = {Qt::Key_Period, '.', false};
  else if (code == '/') k = {Qt::Key_Slash, '/', false};
  else if (code == ' ') k = {Qt::Key_Space, ' ', false};
  else if (code == '+') k = {Qt::Key_Plus, '+', false};
  else if (code == '#') k = {Qt::Key_Backspace, 0, false};
  else if (code == 0) return false;
  else if (code == slew.pageUp) k = {Qt::Key_PageUp, 0, false};
  else if (code == slew.pageDown) k = {Qt::Key_PageDown, 0, false};
  else if (code == slew.up) k = {Qt::Key_Up, 0, false};
  else if (code == slew.down) k = {Qt::Key_Down, 0, false};
  for (int32_t shift = 0; shift < 2 && k.qtKey == 0; ++shift)
    for (int32_t i = 0; i < 6; ++i)
      if (kPageKeys[shift][i] == code && code != 0) k = {Qt::Key_F7 + i, 0, shift == 1};
  if (k.qtKey == 0) return false;
  if (out) *out = k;
  return true;
}

ScreenView::ScreenView(const Screen& screen, QWidget* parent) : QWidget(parent), screen_(screen) {
  setFixedSize(kScreenW, kScreenH);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName("screen");
}

QPoint ScreenView::CellOrigin(int32_t lLine, int32_t lCol) {
  return {kScreenBorder + (lCol - 1) * kCellWidth, kScreenBorder + (lLine - 1) * kCellHeight};
}

namespace {

// How far a cell's drawing may reach past its cell (antialiased edges, a
// glyph's pen): a changed cell repaints its neighbours' pixels this close.
constexpr int32_t kBleed = 4;

QRect CellRect(int32_t line, int32_t col) {
  return QRect(ScreenView::CellOrigin(line, col), QSize(kCellWidth, kCellHeight));
}

}  // namespace

namespace {

// Every character a screen shows, painted once per colour and size on black
// into a cell of its own (with the margin its drawing may reach into) and
// blended from there: laying text out costs tens of microseconds a cell, a
// whole page of them milliseconds. Each pixel's brightest channel is made
// its opacity, so that over black the cell leaves exactly the pixels it was
// painted with, and over a neighbour's margin adds its light to it. Kept
// for the process (a few hundred small images at most), on the GUI thread.
class CellImages {
 public:
  // The cell of `code` (1..0x7F) in colour `colour` and size `big`, at
  // `ratio` screen pixels a pixel, its cell's top-left at (kBleed, kBleed).
  const QImage& Get(uint8_t code, int32_t colour, bool big, qreal ratio) {
    if (ratio != ratio_) {
      for (auto& sizes : images_)
        for (auto& colours : sizes)
          for (QImage& i : colours) i = QImage();
      ratio_ = ratio;
    }
    QImage& image = images_[big ? 1 : 0][colour - MCDU_GREEN][code];
    if (image.isNull()) image = Paint(code, colour, big, ratio);
    return image;
  }

 private:
  static QImage Paint(uint8_t code, int32_t colour, bool big, qreal ratio) {
    QImage image(static_cast<int>(std::ceil((kCellWidth + 2 * kBleed) * ratio)),
                 static_cast<int>(std::ceil((kCellHeight + 2 * kBleed) * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = Colour(colour);
    const QRectF cell(kBleed, kBleed, kCellWidth, kCellHeight);
    if (code < 0x20) {
      DrawGlyph(p, code, cell, big, c);
    } else {
      p.setFont(pxhub::ScreenFont(big ? kLargePixels : kSmallPixels));
      p.setPen(c);
      p.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, QString(QChar(code == 0x7F ? '?' : code)));
    }
    p.end();
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
      auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int r = qRed(px[x]), g = qGreen(px[x]), b = qBlue(px[x]);
        px[x] = qRgba(r, g, b, std::max({r, g, b}));
      }
    }
    return image;
  }

  QImage images_[2][MCDU_AMBER - MCDU_GREEN + 1][0x80];
  qreal ratio_ = 0;
};

}  // namespace

void ScreenView::PaintCells(QPainter& p, const Screen& screen, const QRegion& area) {
  static CellImages cells;
  for (const QRect& r : area) p.fillRect(r, Qt::black);
  p.save();
  p.setClipRegion(area, Qt::IntersectClip);
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  for (int32_t line = 1; line <= MCDU_LINES; ++line) {
    for (int32_t col = 1; col <= MCDU_COLUMNS; ++col) {
      const uint8_t ch = screen.Char(line, col);
      const uint8_t code = ch & 0x7F;
      if (code == 0 || code == ' ' || ColourRgb(screen.Colour(line, col)) == 0) continue;
      const QRect around = CellRect(line, col).adjusted(-kBleed, -kBleed, kBleed, kBleed);
      if (!area.intersects(around)) continue;
      p.drawImage(around.topLeft(), cells.Get(code, screen.Colour(line, col), (ch & MCDU_LARGE_FONT) != 0, ratio));
    }
  }
  p.restore();
}

void ScreenView::ShowChanges() {
  QRegion changed;
  for (int32_t line = 1; line <= MCDU_LINES; ++line)
    for (int32_t col = 1; col <= MCDU_COLUMNS; ++col) {
      uint8_t& ch = shownCh_[line - 1][col - 1];
      uint8_t& colour = shownColour_[line - 1][col - 1];
      if (ch == screen_.Char(line, col) && colour == screen_.Colour(line, col)) continue;
      ch = screen_.Char(line, col);
      colour = screen_.Colour(line, col);
      changed += CellRect(line, col).adjusted(-kBleed, -kBleed, kBleed, kBleed);
    }
  change_ = changed & rect();
  if (!change_.isEmpty()) update(change_);
}

void ScreenView::paintEvent(QPaintEvent* e) {
  ++paints_;
  QPainter p(this);
  PaintCells(p, screen_, e->region());
}

Window::Window(Screen& screen, int32_t lSide, Pad pad, QWidget* parent)
    : QWidget(parent), screen_(screen), pad_(pad) {
  setWindowTitle(QString("MCDU %1").arg(lSide));
  setObjectName(QString("MCDU %1").arg(lSide));
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(QString::fromLatin1(KeyboardMap(pad_)));
  setStyleSheet("QPushButton { background: #50565c; color: white; border: 1px solid #202224;"
                " border-radius: 3px; font: bold 10px; }"
                "QPushButton:pressed { background: #70767c; }");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x30, 0x34, 0x38));
  setPalette(pal);
  setAutoFillBackground(true);

  for (int32_t i = 0; i < kLamps; ++i) {
    lamps_[i] = new QLabel(kLampLabels[i], this);
    lamps_[i]->setAlignment(Qt::AlignCenter);
    lamps_[i]->setGeometry(kScreenX + i * 72, 6, 64, 22);
    lamps_[i]->setObjectName(QString("lamp:%1").arg(kLampLabels[i]));
  }
  view_ = new ScreenView(screen_, this);
  view_->move(kScreenX, kScreenY);

  // Line-select keys beside screen lines 3, 5 ... 13.
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t line = 3 + 2 * i;
    const int32_t y = kScreenY + ScreenView::CellOrigin(line, 1).y() + (kCellHeight - kLskH) / 2;
    const std::string l = std::to_string(i + 1) + "L", r = std::to_string(i + 1) + "R";
    AddKey(l.c_str(), QString(), static_cast<char>('A' + i), QRect(kGap, y, kLskW, kLskH));
    AddKey(r.c_str(), QString(), static_cast<char>('G' + i), QRect(kScreenX + kScreenW + kGap, y, kLskW, kLskH));
  }
  int32_t y = kScreenY + kScreenH + 2 * kGap;
  const bool a320 = pad_ == Pad::kA320;
  const KeyDef(*rows)[6] = a320 ? kFunctionKeys320 : kFunctionKeys;
  const int32_t nRows = a320 ? 5 : 3;
  for (int32_t r = 0; r < nRows; ++r) {
    for (int32_t i = 0; i < 6; ++i)
      if (rows[r][i].name)
        AddKey(rows[r][i].name, ArrowLabel(rows[r][i].label), rows[r][i].code,
               QRect(kGap + i * (kFnW + kGap), y, kFnW, kFnH));
    y += kFnH + kGap;
  }
  y += kGap;
  const int32_t padTop = y;
  for (const auto& row : kPad) {
    for (int32_t i = 0; i < 3; ++i)
      if (row[i].name)
        AddKey(row[i].name, QString::fromLatin1(row[i].label), row[i].code,
               QRect(kGap + i * (kPadW + kGap), y, kPadW, kPadH));
    y += kPadH + kGap;
  }
  // Letters five a row, then SP, OVFY and CLR beside Z and '/'.
  const int32_t lettersX = kWindowW - kGap - 5 * kPadW - 4 * kGap;
  for (int32_t i = 0; i < 26; ++i) {
    const char name[2] = {static_cast<char>('A' + i), 0};
    AddKey(name, name, static_cast<char>('a' + i),
           QRect(lettersX + (i % 5) * (kPadW + kGap), padTop + (i / 5) * (kPadH + kGap), kPadW, kPadH));
  }
  const int32_t lastY = padTop + 5 * (kPadH + kGap);
  AddKey("/", "/", '/', QRect(lettersX + 1 * (kPadW + kGap), lastY, kPadW, kPadH));
  AddKey("SP", "SP", ' ', QRect(lettersX + 2 * (kPadW + kGap), lastY, kPadW, kPadH));
  AddKey("OVFY", "OVFY", '@', QRect(lettersX + 3 * (kPadW + kGap), lastY, kPadW, kPadH));
  AddClr(QRect(lettersX + 4 * (kPadW + kGap), lastY, kPadW, kPadH));
  setFixedSize(kWindowW, lastY + kPadH + 2 * kGap);
  ShowLamps();
}

QPushButton* Window::AddKey(const char* name, const QString& label, int32_t lCode, QRect r) {
  auto* b = new QPushButton(label, this);
  b->setObjectName(QString("key:") + name);
  b->setFocusPolicy(Qt::NoFocus);  // the window keeps the focus: typing, not button presses
  b->setGeometry(r);
  connect(b, &QPushButton::clicked, this, [this, lCode] { screen_.PushKey(lCode); });
  return b;
}

// CLR sends '#' when released within a second, '$' once held a second.
void Window::AddClr(QRect r) {
  auto* b = new QPushButton("CLR", this);
  b->setObjectName("key:CLR");
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(r);
  clrHold_ = new QTimer(this);
  clrHold_->setSingleShot(true);
  clrHold_->setInterval(1000);
  connect(clrHold_, &QTimer::timeout, this, [this] {
    clrHeld_ = true;
    screen_.PushKey('$');
  });
  connect(b, &QPushButton::pressed, this, [this] {
    clrHeld_ = false;
    clrHold_->start();
  });
  connect(b, &QPushButton::released, this, [this] {
    clrHold_->stop();
    if (!clrHeld_) screen_.PushKey('#');
    clrHeld_ = false;
  });
}

void Window::Flush() {
  if (!screenPending_) return;
  screenPending_ = false;
  view_->ShowChanges();
}

// A lamp's style is set only when its state changed: setting a style sheet
// polishes the label again, each time.
void Window::ShowLamps() {
  for (int32_t i = 0; i < kLamps; ++i) {
    const bool on = screen_.LampState(i) == 1;
    if (lampShown_[i] == (on ? 1 : 0)) continue;
    lampShown_[i] = on ? 1 : 0;
    lamps_[i]->setStyleSheet(on ? "background: #e0f0ff; color: black; font: bold 10px; border-radius: 3px;"
                                : "background: #202428; color: #606468; font: bold 10px; border-radius: 3px;");
  }
}

void Window::keyPressEvent(QKeyEvent* e) {
  const int32_t key = TypedKey(e->key(), e->text(), e->modifiers().testFlag(Qt::ShiftModifier), pad_);
  if (key == 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  screen_.PushKey(key);
}

void Window::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace mcduv
