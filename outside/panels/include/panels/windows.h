// The trainee's windows of the outside stand-ins, on the display hub: the
// FCU with both EFIS control panels (their baro knobs too), the thrust
// levers with the engine masters (the A330/A340's A/THR disconnect buttons
// and north reference too) and the flaps, speedbrake and gear levers, and the PFD's
// flight-mode strip with the aircraft's speeds, altitude, heading and
// vertical speed. The FCU and lever windows hand what the trainee works as
// record entries (panels/fcu_panel.h) to a sink; every window shows the
// records it is given.
//
//   panels::FcuWindow w([&](std::vector<PanelInput> in) { ... });
//   w.Show(fcu, lights);   // each cycle
#pragma once
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "panels/fcu_panel.h"
#include "panels/fma.h"
#include "pxqt/paint_thread.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/panel_driver.h"

class QPushButton;
class QSlider;
class QGridLayout;

namespace panels {

using Sink = std::function<void(std::vector<PanelInput>)>;

// A value window that a mouse wheel turns (one detent a notch).
class KnobView : public QLabel {
 public:
  KnobView(std::function<void(int32_t)> turn, QWidget* parent);

 protected:
  void wheelEvent(QWheelEvent* e) override;

 private:
  std::function<void(int32_t)> turn_;
  int32_t eighths_ = 0;
};

class FcuWindow : public QWidget {
 public:
  explicit FcuWindow(Sink sink);
  // The record (and the lights) as the stand-in holds it this cycle.
  void Show(const SFcu& f, const FcuLights& l);
  // Entries handed to the stand-in, which it puts into its record after the
  // record was shown: seen as done already.
  void Expect(const PanelInput* in, int32_t n);
  // The record as the window sees it: the last one shown with what was sent since.
  const SFcu& Seen() const { return seen_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Send(std::vector<PanelInput> in);
  void Refresh();
  QWidget* MakeFcu();
  QWidget* MakeEfis(int32_t side);
  QPushButton* Button(const QString& name, const QString& label, std::function<void()> act,
                      QWidget* parent);

  Sink sink_;
  SFcu seen_{};
  FcuLights lights_{};
  int32_t altStep_ = fcu::kAltStepLarge;
  KnobView* knob_[4] = {};
  QLabel* knobName_[4] = {};
  QPushButton* pb_[FCU_PB_COUNT] = {};
  QPushButton* altStepButton_ = nullptr;
  QLabel* range_[2] = {};
  QLabel* mode_[2] = {};
  QPushButton* option_[2][5] = {};
  QPushButton* radio_[2][2] = {};
  KnobView* baro_[2] = {};
};

class LeverWindow : public QWidget {
 public:
  explicit LeverWindow(Sink sink);
  void Show(const SManettes& m);
  void Expect(const PanelInput* in, int32_t n);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Send(std::vector<PanelInput> in);
  void Refresh();  // the levers and texts set from seen_
  void AddStepLever(QGridLayout* grid, int col, const char* title, const char* name, int top,
                    const char* word, QSlider** slider, QLabel** pos);
  Sink sink_;
  SManettes seen_{};
  bool showing_ = false;  // sliders set from the record send nothing
  QSlider* lever_[2] = {};
  QSlider* flaps_ = nullptr;
  QLabel* flapsPos_ = nullptr;
  QSlider* speedBrake_ = nullptr;
  QLabel* speedBrakePos_ = nullptr;
  QSlider* gear_ = nullptr;
  QLabel* gearPos_ = nullptr;
  QPushButton* master_[2] = {};
  QLabel* detent_[2] = {};
  QPushButton* northRef_ = nullptr;  // none on the A320
};

// The PFD's strip. What it shows is worked out from the records it is
// given; when that differs from what it showed, a thread of its own paints
// it into an image of the window's size and puts it on the screen (on an
// X display itself, elsewhere through the window's paintEvent): the host's
// thread, which hands the records over and pumps the window's events, pays
// for neither an unchanged cycle nor the painting.
class PfdWindow : public QWidget {
 public:
  PfdWindow();
  void Show(const PfdView& v);
  const Fma& Shown() const { return shown_.fma; }
  // The flap setting shown ("---" without MANETTES).
  QString FlapsText() const;
  // Side 0's or 1's baro reference and setting shown under the altitude
  // ("QNH 1013", "QFE 29.85", "STD"; "---" without the FCU), and the baro
  // alert line beside them ("BARO DISAGREE", "SET STD", both, or "").
  QString BaroText(int32_t side) const;
  QString BaroAlertText() const;
  // Waits until the last strip handed over is painted at the window's size
  // (tests, and before a grab).
  void Settle();
  // Strips painted by the thread since the window opened.
  int32_t Painted();
  // Whether the thread puts them on the screen itself (on an X display)
  // rather than the window's paintEvent drawing them.
  bool Presenting();

  // What the strip shows: the FMA and the numbers' texts.
  struct Strip {
    Fma fma;
    bool steerer = false;
    QString values[7];  // CAS, MACH, ALT, HDG, V/S, FCU ALT, FLAPS
    QString baro[2];    // each side's reference and setting
    bool baroAlert = false, stdReminder = false;
  };

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Strip shown_;       // the host's side: the last strip handed over
  bool any_ = false;  // one was handed over
  std::vector<unsigned char> steererSeen_;  // STEERER's record the FMA below is of
  Fma fmaSeen_;
  // Each side's baro words the text beside them was formatted from.
  struct BaroSeen {
    uint8_t mode = 0;
    double hpa = 0;
    int32_t inHg = 0;
    bool any = false;
    QString text;
  };
  BaroSeen baroSeen_[2];
  pxqt::PaintThread<Strip> painter_;
};

// A number as the PFD's strip writes it: the nearest whole number (halves
// away from zero), "-" before a negative value (even one that comes to 0,
// not before -0 itself), "+" before the others when `sign`, zeros after the
// sign up to `width` characters in all. PfdNumber(-0.4, false, 3) is "-00".
QString PfdNumber(double value, bool sign = false, int32_t width = 0);

// The detent names of lLeverPos -1..3.
const char* DetentName(int32_t detent);
// The flaps lever's positions (lFlapsLever 0..4): "0", "1", "2", "3",
// "FULL"; "" outside them.
const char* FlapsName(int32_t lever);
// The speedbrake lever's positions (lSpdBrkLever 0..4): "RET", "1", "2",
// "3", "FULL"; "" outside them.
const char* SpeedBrakeName(int32_t lever);

}  // namespace panels
