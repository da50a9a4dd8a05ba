// The trainee's MCDU window over a driver's screen (mcduv::Screen): the 14 x
// 24 screen on black, five lamps, the keys of the MCDU as buttons and typing
// on the keyboard. Clicks and typed keys go into that screen's key queue;
// the window paints the screen's cells. It lives on the display hub's
// QApplication.
//
//   mcduv::Window w(screen, 1);   // "MCDU 1", after pxhub::Start
//   mcduv::Window w(screen, 1, mcduv::Pad::kA320);  // the A320's keys
//   w.show();  ... screen.Text(...); w.ShowScreen();  ... w.Flush(); pxhub::Pump();
#pragma once
#include <QRegion>
#include <QWidget>
#include <cstdint>

#include "mcduv/screen.h"

class QLabel;
class QPainter;
class QPushButton;
class QTimer;

namespace mcduv {

// Screen geometry in pixels: each cell, and the black border around them.
inline constexpr int32_t kCellWidth = 18;
inline constexpr int32_t kCellHeight = 30;
inline constexpr int32_t kScreenBorder = 8;
inline constexpr int32_t kLargePixels = 26;  // font pixel size of large characters
inline constexpr int32_t kSmallPixels = 19;  // and of small ones
// RGB of a screen colour code (2..8); 0 for any other code.
uint32_t ColourRgb(int32_t lColour);
// The key pad of an edition's MCDU. A330/A340: PREV PAGE 'Z', NEXT PAGE
// '\\' and the slew keys up '[' and down ']' (K12..K15), a blank key 'Y'.
// A320: NEXT PAGE 'Z', ARROW UP 'Y' and ARROW DOWN '[' under AIRPORT, and
// no '\\' or ']' key.
enum class Pad : int32_t { kA330, kA320 };
// The key code a typed key sends (Qt key, its text, Shift held), 0 for a
// key ignored: letters in lower case, digits, '.', '/', space, '+' or '-' as
// the +/- key, Backspace and Delete as CLR, and the pad's keyboard map
// (KeyboardMap) for the line-select and page keys.
int32_t TypedKey(int qtKey, const QString& text, bool shift = false, Pad pad = Pad::kA330);
// The keyboard key that sends a key code on a pad (the inverse of
// TypedKey): false for the codes no keyboard key sends (CLR held, OVFY,
// the display keys, the keys the pad does not have).
struct PhysicalKey {
  int qtKey;
  char text;  // the typed character, 0 for a function key
  bool shift;
};
bool KeyOf(int32_t code, PhysicalKey* out, Pad pad = Pad::kA330);
// The physical keys of the line-select and page keys, as the window's
// tooltip and the README state them: kKeyboardMap for the A330/A340 pad.
extern const char* const kKeyboardMap;
const char* KeyboardMap(Pad pad);

// The screen: paints the cells of a Screen. A page drawn again with the
// same cells paints nothing; a changed cell repaints its own area (with a
// margin a glyph may reach into), and an expose repaints what it uncovers.
class ScreenView : public QWidget {
 public:
  explicit ScreenView(const Screen& screen, QWidget* parent = nullptr);
  // The top-left pixel of cell (line 1..14, column 1..24).
  static QPoint CellOrigin(int32_t lLine, int32_t lCol);
  // Asks for the cells that differ from those last asked for to be
  // repainted; nothing when none does.
  void ShowChanges();
  // The area of the screen the last ShowChanges asked to repaint (empty:
  // nothing changed), and the paint events handled since the view opened.
  const QRegion& LastChange() const { return change_; }
  int32_t Paints() const { return paints_; }
  // Paints the part `area` of `screen` on `p` as the view does (the area
  // first filled black, then every cell that may reach into it).
  static void PaintCells(QPainter& p, const Screen& screen, const QRegion& area);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const Screen& screen_;
  uint8_t shownCh_[MCDU_LINES][MCDU_COLUMNS] = {};  // the cells last asked for
  uint8_t shownColour_[MCDU_LINES][MCDU_COLUMNS] = {};
  QRegion change_;
  int32_t paints_ = 0;
};

class Window : public QWidget {
 public:
  Window(Screen& screen, int32_t lSide, Pad pad = Pad::kA330, QWidget* parent = nullptr);
  // The screen's cells changed: shown at the driver's next pump (Flush),
  // which repaints the cells that differ from those shown then. A page
  // cleared and drawn again between two pumps costs nothing when it is
  // drawn the same.
  void ShowScreen() { screenPending_ = true; }
  void Flush();
  void ShowLamps();
  ScreenView* View() { return view_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // The window belongs to the run: it closes when the driver ends.
  void closeEvent(QCloseEvent* e) override;

 private:
  QPushButton* AddKey(const char* name, const QString& label, int32_t lCode, QRect r);
  void AddClr(QRect r);

  Screen& screen_;
  Pad pad_;
  ScreenView* view_ = nullptr;
  QLabel* lamps_[kLamps] = {};
  bool screenPending_ = false;
  int32_t lampShown_[kLamps] = {-2, -2, -2, -2, -2};  // the state each lamp's style shows
  QTimer* clrHold_ = nullptr;
  bool clrHeld_ = false;
};

}  // namespace mcduv
