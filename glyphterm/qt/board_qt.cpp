/*
 * Shows each board window as a Qt widget and carries input back to the board code. Widget handlers
 * do not act on input themselves: they post events to the front's queue, and PumpOnce hands these
 * to DispatchBoardEvent after Qt's own events have run. In the other direction the front's methods
 * find the widget by its window pointer and do nothing when there is none. A widget keeps a bare
 * pointer to its window and reads it at each paint, so Destroy must come before the window is
 * freed.
 */
#include "board_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVector>
#include <QWidget>

#include "board.h"
#include "gt.h"

namespace gt {

namespace {

// Keys that reach the runtime as scan codes.
BoardKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_PageUp: return BoardKey::kPageUp;
    case Qt::Key_PageDown: return BoardKey::kPageDown;
    case Qt::Key_End: return BoardKey::kEnd;
    case Qt::Key_Home: return BoardKey::kHome;
    case Qt::Key_Left: return BoardKey::kLeft;
    case Qt::Key_Up: return BoardKey::kUp;
    case Qt::Key_Right: return BoardKey::kRight;
    case Qt::Key_Down: return BoardKey::kDown;
    case Qt::Key_Insert: return BoardKey::kInsert;
    case Qt::Key_Delete: return BoardKey::kDelete;
    default:
      // The arithmetic needs the F keys of both enumerations in the same unbroken order: Key_F3
      // lies 2 past Key_F1 and so becomes kF1 + 2.
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<BoardKey>(static_cast<int>(BoardKey::kF1) + (key - Qt::Key_F1));
      return BoardKey::kOther;
  }
}

uint32_t KeysOf(const QMouseEvent* e) {
  uint32_t k = 0;
  if (e->buttons() & Qt::LeftButton) k |= kKeyLeft;
  if (e->buttons() & Qt::RightButton) k |= kKeyRight;
  if (e->buttons() & Qt::MiddleButton) k |= kKeyMiddle;
  if (e->modifiers() & Qt::ShiftModifier) k |= kKeyShift;
  if (e->modifiers() & Qt::ControlModifier) k |= kKeyControl;
  return k;
}

class BoardWidget : public QWidget {
 public:
  BoardWidget(QtBoardFront* front, BoardWindow* w) : front_(front), w_(w) {
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

  // The bars of a scrolled window, below and right of the view; their
  // actions go to the pump as scroll events.
  void Bars(bool h, bool v, int32_t hRange, int32_t vRange) {
    Bar(hBar_, Qt::Horizontal, h, hRange);
    Bar(vBar_, Qt::Vertical, v, vRange);
    Layout();
  }
  void SetBar(bool vertical, int32_t pos) {
    if (QScrollBar* b = vertical ? vBar_ : hBar_) {
      // The position comes from the board code, which has already scrolled; blocked signals keep
      // the bar from reporting it back.
      QSignalBlocker block(b);
      b->setValue(pos);
    }
  }
  // The bars lie outside the view, so the widget grows by them: a 640 x 480 view with just a
  // vertical bar 16 wide makes a 656 x 480 widget.
  void Layout() {
    int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int vw = vBar_ && vBar_->isVisible() ? extent : 0, hh = hBar_ && hBar_->isVisible() ? extent : 0;
    resize(std::max(w_->physdx, 1) + vw, std::max(w_->physdy, 1) + hh);
    if (hBar_) hBar_->setGeometry(0, w_->physdy, w_->physdx, extent);
    if (vBar_) vBar_->setGeometry(w_->physdx, 0, extent, w_->physdy);
  }
  QScrollBar* HBar() const { return hBar_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    BoardWindow* w = w_;
    // Counts this paint for the frame-rate caption, and may come back into the front through
    // SetCaption.
    CountImage(w);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const Raster* src = w->rotate && w->rotated.Ok() ? &w->rotated : w->DisplayBuffer();
    if (!src || !src->Ok()) return;
    // The image is built on the raster's own bytes, so the buffer must outlive it. The stride is
    // passed because rows need not follow each other without a gap.
    QImage img(src->px.data(), src->w, src->h, src->stride, QImage::Format_Indexed8);
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i) table[i] = qRgb(w->pal[i].r, w->pal[i].g, w->pal[i].b);
    img.setColorTable(table);
    QRect view(w->physx, w->physy, w->physdx, w->physdy);
    if (w->windowing == 0) {
      painter.drawImage(QPoint(0, 0), img, view);
    } else if (w->windowing == 1) {
      // The shift must match MousePoints: with physx 10 and hscroll 40, client column 0 shows
      // buffer column 50.
      painter.drawImage(QPoint(0, 0), img, view.translated(w->hscroll, w->vscroll));
    } else {
      // MousePoints divides by these to undo the stretch. For a client 801 wide, clientW1 is 800,
      // and with physdx 400 client x 400 falls on view column 200.
      w->clientW1 = width() - 1;
      w->clientH1 = height() - 1;
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.drawImage(rect(), img, view);
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QPoint p = e->position().toPoint();
    front_->Post({BoardEventKind::kMouseMove, w_->slot, p.x(), p.y(), KeysOf(e)});
  }
  void mousePressEvent(QMouseEvent* e) override { Button(e, BoardEventKind::kButtonDown); }
  void mouseReleaseEvent(QMouseEvent* e) override { Button(e, BoardEventKind::kButtonUp); }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->modifiers() & Qt::AltModifier) && e->key() == Qt::Key_Y) {
      // 121 is 'y', the one system character that the dispatch accepts; it goes on as the F10
      // code. The test stands before the text path, which would send a plain character.
      front_->Post({BoardEventKind::kSysChar, w_->slot, 0, 0, 0, 121});
      return;
    }
    BoardKey k = KeyOf(e->key());
    if (k != BoardKey::kOther) {
      front_->Post({BoardEventKind::kKeyDown, w_->slot, 0, 0, 0, static_cast<int32_t>(k)});
      return;
    }
    // Keys without text, such as Shift alone, send nothing. The unsigned cast below keeps codes
    // above 127 positive: 0xE9 goes out as 233.
    QByteArray text = e->text().toLatin1();
    if (!text.isEmpty())
      front_->Post({BoardEventKind::kChar, w_->slot, 0, 0, 0, static_cast<uint8_t>(text[0])});
  }
  void moveEvent(QMoveEvent*) override {
    QPoint p = mapToGlobal(QPoint(0, 0));
    // The board's screen position is its outer corner; the client lies a border in.
    front_->Post({BoardEventKind::kMove, w_->slot, p.x() - w_->borderX, p.y() - w_->borderY});
  }
  void closeEvent(QCloseEvent* e) override {
    // Accepting the close hides the widget but does not delete it. The event sets the runtime's
    // lWindowDestroyed, and the widget stays in the map until Destroy.
    front_->Post({BoardEventKind::kDestroy, w_->slot});
    e->accept();
  }

 private:
  void Button(QMouseEvent* e, BoardEventKind kind) {
    // A window that is never activated eats the click that would activate it.
    if (kind == BoardEventKind::kButtonDown && !ActivatesOnClick(w_)) return;
    int32_t b = e->button() == Qt::LeftButton ? kButtonLeft : e->button() == Qt::RightButton ? kButtonRight : 0;
    // No point is sent, since the dispatch uses the one stored by the last mouse move. Other
    // buttons leave b at 0 and are dropped.
    if (b) front_->Post({kind, w_->slot, 0, 0, 0, b});
  }

  void Bar(QScrollBar*& bar, Qt::Orientation o, bool shown, int32_t range) {
    if (!shown) {
      if (bar) bar->hide();
      return;
    }
    // A bar is made and connected once, when first shown; hiding keeps it for reuse, so its
    // actions are not posted twice.
    if (!bar) {
      bar = new QScrollBar(o, this);
      bool vertical = o == Qt::Vertical;
      QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, vertical](int action) {
        ScrollAction a;
        switch (action) {
          case QAbstractSlider::SliderSingleStepSub: a = ScrollAction::kLineBack; break;
          case QAbstractSlider::SliderSingleStepAdd: a = ScrollAction::kLineForward; break;
          case QAbstractSlider::SliderPageStepSub: a = ScrollAction::kPageBack; break;
          case QAbstractSlider::SliderPageStepAdd: a = ScrollAction::kPageForward; break;
          case QAbstractSlider::SliderMove: a = ScrollAction::kThumb; break;
          default: return;
        }
        // actionTriggered comes before the bar's value changes, so the new place has to be read
        // from sliderPosition. Scroll uses it for kThumb and works out the other actions from its
        // own position.
        BoardEvent e{BoardEventKind::kScroll, w_->slot, 0, 0, 0, static_cast<int32_t>(a), bar->sliderPosition(),
                     vertical};
        front_->Post(e);
      });
    }
    bar->setRange(0, std::max(range, 0));
    bar->setPageStep(o == Qt::Vertical ? w_->physdy : w_->physdx);
    bar->show();
  }

  QtBoardFront* front_;
  BoardWindow* w_;
  QScrollBar* hBar_ = nullptr;
  QScrollBar* vBar_ = nullptr;
};

}  // namespace

QtBoardFront::QtBoardFront() = default;

QtBoardFront::~QtBoardFront() {
  for (auto& [w, widget] : widgets_) delete widget;
}

FrontMetrics QtBoardFront::Metrics() {
  FrontMetrics m;
  // The same style metric sizes the bars in Layout, so the reported and the drawn extents agree.
  m.hscrollH = m.vscrollW = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return m;
}

void QtBoardFront::Create(BoardWindow* w, const FrontWindowDesc& d) {
  auto* widget = new BoardWidget(this, w);
  widget->setWindowTitle(QString::fromLatin1(d.caption.c_str()));
  if (d.topmost) widget->setWindowFlag(Qt::WindowStaysOnTopHint);
  if (w->style == 2) {
    // Never activated: a click on it is not taken as activation.
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  }
  // setGeometry places the client area while d.x and d.y give the outer corner: d.x 100 with a
  // border of 4 puts the client at 104. A view of size 0 still gets one pixel.
  widget->setGeometry(d.x + w->borderX, d.y + w->borderY + w->captionH, std::max(w->physdx, 1),
                      std::max(w->physdy, 1));
  widgets_[w] = widget;
  widget->show();
}

void QtBoardFront::Destroy(BoardWindow* w) {
  auto it = widgets_.find(w);
  if (it == widgets_.end()) return;
  delete it->second;
  widgets_.erase(it);
}

// The size arguments go unused: Layout reads physdx and physdy, which must be up to date before
// this call.
void QtBoardFront::MoveResize(BoardWindow* w, int32_t x, int32_t y, int32_t, int32_t) {
  // The cast holds because Create is the one place that fills the map, and it stores BoardWidgets.
  auto* widget = static_cast<BoardWidget*>(Widget(w));
  if (!widget) return;
  widget->move(x + w->borderX, y + w->borderY + w->captionH);
  widget->Layout();
}

void QtBoardFront::Invalidate(BoardWindow* w, const Rect& r) {
  if (QWidget* widget = Widget(w)) widget->update(QRect(r.l, r.t, r.W(), r.H()));
}

void QtBoardFront::Paint(BoardWindow* w) {
  // repaint runs paintEvent before it returns, whereas update in Invalidate waits for the event
  // loop.
  if (QWidget* widget = Widget(w)) widget->repaint();
}

void QtBoardFront::SetCaption(BoardWindow* w, const std::string& text) {
  if (QWidget* widget = Widget(w)) widget->setWindowTitle(QString::fromLatin1(text.c_str()));
}

void QtBoardFront::ScrollBars(BoardWindow* w, bool h, bool v, int32_t hRange, int32_t vRange) {
  if (auto* widget = static_cast<BoardWidget*>(Widget(w))) widget->Bars(h, v, hRange, vRange);
}

void QtBoardFront::ScrollPos(BoardWindow* w, bool vertical, int32_t pos) {
  if (auto* widget = static_cast<BoardWidget*>(Widget(w))) widget->SetBar(vertical, pos);
}

QScrollBar* QtBoardFront::HorizontalBar(const BoardWindow* w) const {
  auto* widget = static_cast<BoardWidget*>(Widget(w));
  return widget ? widget->HBar() : nullptr;
}

int32_t QtBoardFront::PumpOnce(int32_t mode) {
  // Qt's events run first, so input they post can be dispatched in this same call.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Mode 1 takes up to kPumpBatch events, other modes one. The answer is 0 when the queue runs dry
  // before that number and 1 when it is reached, even if nothing is left.
  int32_t most = mode == 1 ? kPumpBatch : 1;
  for (int32_t n = 0; n < most; ++n) {
    if (events_.empty()) return 0;
    // The event is copied and removed before the dispatch, so that a pump call nested inside it
    // could not handle it twice.
    BoardEvent e = events_.front();
    events_.pop_front();
    DispatchBoardEvent(e);
  }
  return 1;
}

bool QtBoardFront::CursorPos(int32_t& x, int32_t& y) {
  QPoint p = QCursor::pos();
  x = p.x();
  y = p.y();
  return true;
}

void QtBoardFront::SetCursorPos(int32_t x, int32_t y) { QCursor::setPos(x, y); }

void QtBoardFront::Capture(BoardWindow* w, bool on) {
  QWidget* widget = Widget(w);
  if (!widget) return;
  if (on)
    widget->grabMouse();
  else
    widget->releaseMouse();
}

void QtBoardFront::Beep(int32_t, int32_t) { QApplication::beep(); }

QWidget* QtBoardFront::Widget(const BoardWindow* w) const {
  auto it = widgets_.find(w);
  return it == widgets_.end() ? nullptr : it->second;
}

}  // namespace gt
