#include "panels/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pxhub/hub.h"
#include "records/steerer_traits.h"
#include "standins/fill.h"

namespace panels {
namespace {

constexpr const char* kPanelStyle =
    "QWidget { background: #3a3f44; color: #e8e8e8; font: bold 11px; }"
    "QPushButton { background: #55595e; border: 1px solid #1c1e20; border-radius: 3px;"
    " padding: 3px 6px; }"
    "QPushButton:pressed { background: #767a80; }"
    "QPushButton[lit=\"true\"] { border-bottom: 4px solid #30ff60; }"
    "QLabel#title { color: #b0b8c0; font: bold 10px; }"
    "QLabel[keys=\"false\"] { border: 1px solid transparent; border-radius: 3px; }"
    "QLabel[keys=\"true\"] { color: #30ff60; border: 1px solid #30ff60; border-radius: 3px; }";
constexpr const char* kKnobStyle =
    "background: black; color: #ffb000; border: 1px solid #202020; font: bold 20px \"DejaVu Sans Mono\";"
    " padding: 2px 6px;";
constexpr const char* kKnobNames[4] = {"SPD", "HDG", "ALT", "V/S"};
// Push-button 4: the A330/A340's level-off, the A320's expedite.
constexpr const char* kPb4 = steerer_traits::kA320 ? "EXPED" : "LVL OFF";
constexpr const char* kDetents[] = {"REV", "IDLE", "CL", "FLX/MCT", "TOGA"};
constexpr const char* kFlaps[] = {"0", "1", "2", "3", "FULL"};
constexpr const char* kSpeedBrakes[] = {"RET", "1", "2", "3", "FULL"};

void SetLit(QPushButton* b, bool on) {
  if (b->property("lit").toBool() == on) return;
  b->setProperty("lit", on);
  b->style()->unpolish(b);
  b->style()->polish(b);
}

QLabel* Title(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setObjectName("title");
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// A lever of notches (a thrust lever, the flaps, speedbrake and gear
// levers). A click anywhere on it off the handle moves it one notch toward
// the click, however near the handle (a plain slider moves nothing within
// half a notch of it, and repeats while the button is held); the handle
// drags. The arrow keys move the lever under the pointer: it takes the keys
// when the pointer comes onto it, and the lever holding them has its
// position's name lit below it.
class StepLever : public QSlider {
 public:
  explicit StepLever(QWidget* parent) : QSlider(Qt::Vertical, parent) {
    setFocusPolicy(Qt::StrongFocus);
  }
  // The label lit while this lever holds the keys.
  void SetKeysLabel(QLabel* l) {
    label_ = l;
    label_->setProperty("keys", true);
    Light(parentWidget() && parentWidget()->focusWidget() == this);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return QSlider::mousePressEvent(e);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    TakeKeys();
    if (handle.contains(e->position().toPoint())) return QSlider::mousePressEvent(e);
    // Toward the top is toward the maximum unless the lever is drawn upside down.
    const bool above = e->position().y() < handle.center().y();
    const int32_t up = invertedAppearance() ? -1 : 1;
    setValue(value() + (above ? up : -up));
    e->accept();
  }
  void enterEvent(QEnterEvent* e) override {
    TakeKeys();
    QSlider::enterEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    Mark();
    QSlider::focusInEvent(e);
  }

 private:
  // The keys to this lever (they reach it once its window is active), and
  // its label lit alone among the window's levers.
  void TakeKeys() {
    setFocus(Qt::MouseFocusReason);
    Mark();
  }
  void Mark() {
    if (!parentWidget()) return;
    for (StepLever* l : parentWidget()->findChildren<StepLever*>(Qt::FindDirectChildrenOnly)) l->Light(l == this);
  }
  void Light(bool on) {
    if (!label_ || label_->property("keys").toBool() == on) return;
    label_->setProperty("keys", on);
    label_->style()->unpolish(label_);
    label_->style()->polish(label_);
  }
  QLabel* label_ = nullptr;
};

// The window belongs to the run: it closes when its driver ends.
void KeepOpen(QCloseEvent* e) { e->ignore(); }

// The entries applied to the window's own copy of the record, so that two
// turns in one cycle count twice.
template <class R, size_t N>
void Apply(R& r, const standins::ScriptField (&fields)[N], const std::vector<PanelInput>& in) {
  for (const PanelInput& e : in) standins::PutEntry(&r, fields, N, e.szMember, e.lIndex, e.dValue);
}

}  // namespace

// Written by hand: the general formatter (QString::asprintf) costs the
// host's thread several microseconds a number, six numbers every cycle.
QString PfdNumber(double value, bool sign, int32_t width) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15)
    return QString::asprintf(sign ? "%+0*.0f" : "%0*.0f", static_cast<int>(width), value);
  char digits[24];
  int32_t n = 0;
  for (auto whole = static_cast<uint64_t>(std::fabs(std::round(value))); n == 0 || whole > 0; whole /= 10)
    digits[n++] = static_cast<char>('0' + whole % 10);
  char text[32];
  int32_t k = 0;
  if (value < 0 || sign) text[k++] = value < 0 ? '-' : '+';
  for (int32_t pad = width - k - n; pad > 0; --pad) text[k++] = '0';
  while (n > 0) text[k++] = digits[--n];
  return QString::fromLatin1(text, k);
}

const char* DetentName(int32_t detent) {
  return detent >= LEVER_REVERSE && detent <= LEVER_TOGA ? kDetents[detent + 1] : "";
}

const char* FlapsName(int32_t lever) {
  return lever >= 0 && lever < static_cast<int32_t>(std::size(kFlaps)) ? kFlaps[lever] : "";
}

const char* SpeedBrakeName(int32_t lever) {
  return lever >= 0 && lever < static_cast<int32_t>(std::size(kSpeedBrakes)) ? kSpeedBrakes[lever] : "";
}

KnobView::KnobView(std::function<void(int32_t)> turn, QWidget* parent)
    : QLabel(parent), turn_(std::move(turn)) {}

void KnobView::wheelEvent(QWheelEvent* e) {
  // 120 eighths of a degree a notch; a fine wheel adds up to whole notches.
  eighths_ += e->angleDelta().y();
  const int32_t notches = eighths_ / 120;
  eighths_ -= notches * 120;
  if (notches) turn_(notches);
  e->accept();
}

// ---- FCU ----

FcuWindow::FcuWindow(Sink sink) : sink_(std::move(sink)) {
  setWindowTitle("FCU");
  setObjectName("FCU");
  // Narrower buttons than the other panels': the FCU and both EFIS panels
  // fit beside MCDU 1 on a 1600-pixel screen.
  setStyleSheet(QString(kPanelStyle) + "QPushButton { padding: 3px 3px; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(8);
  row->addWidget(MakeEfis(0));
  row->addWidget(MakeFcu());
  row->addWidget(MakeEfis(1));
  Refresh();
  adjustSize();
  setFixedSize(sizeHint());
}

QPushButton* FcuWindow::Button(const QString& name, const QString& label, std::function<void()> act,
                               QWidget* parent) {
  auto* b = new QPushButton(label, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QPushButton::clicked, this, [act = std::move(act)] { act(); });
  return b;
}

QWidget* FcuWindow::MakeFcu() {
  auto* w = new QWidget(this);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  for (int32_t k = 0; k < 4; ++k) {
    const QString n = kKnobNames[k];
    const auto knob = static_cast<fcu::Knob>(k);
    knobName_[k] = Title(n, w);
    grid->addWidget(knobName_[k], 0, 3 * k, 1, 3);
    knob_[k] = new KnobView([this, knob](int32_t c) { Send(fcu::Turn(seen_, knob, c, altStep_)); }, w);
    knob_[k]->setObjectName("knob:" + n);
    knob_[k]->setStyleSheet(kKnobStyle);
    knob_[k]->setAlignment(Qt::AlignCenter);
    knob_[k]->setMinimumWidth(100);
    knob_[k]->setToolTip("Mouse wheel or the arrows turn the knob; PUSH for managed, PULL for selected.");
    grid->addWidget(knob_[k], 1, 3 * k, 1, 3);
    grid->addWidget(Button("turn-:" + n, QString(QChar(0x25C0)),
                           [this, knob] { Send(fcu::Turn(seen_, knob, -1, altStep_)); }, w), 2, 3 * k);
    grid->addWidget(Button("push:" + n, "PUSH", [this, knob] { Send(fcu::Push(knob)); }, w), 2, 3 * k + 1);
    grid->addWidget(Button("turn+:" + n, QString(QChar(0x25B6)),
                           [this, knob] { Send(fcu::Turn(seen_, knob, 1, altStep_)); }, w), 2, 3 * k + 2);
    grid->addWidget(Button("pull:" + n, "PULL", [this, knob] { Send(fcu::Pull(knob)); }, w), 3, 3 * k + 1);
  }
  // The buttons under the knobs span columns where they can: one button
  // wider than a knob's arrows would widen its whole column, and the window
  // must fit beside MCDU 1 on a 1600-pixel screen.
  grid->addWidget(Button("SPD/MACH", "SPD/MACH", [this] { Send(fcu::SpdMach(seen_)); }, w), 4, 0, 1, 3);
  grid->addWidget(Button("HDG-TRK", "HDG-V/S\nTRK-FPA", [this] { Send(fcu::HdgTrk(seen_)); }, w), 4, 3, 1, 2);
  altStepButton_ = Button("ALT step", "1000", [this] {
    altStep_ = altStep_ == fcu::kAltStepLarge ? fcu::kAltStepSmall : fcu::kAltStepLarge;
    Refresh();
  }, w);
  altStepButton_->setToolTip("The ALT knob's step: 100 or 1000 ft.");
  grid->addWidget(altStepButton_, 3, 8);
  struct Pb {
    int32_t pb;
    const char* label;
    int32_t col, span;
  } const pbs[] = {{FCU_PB_LOC, "LOC", 5, 1},   {FCU_PB_AP1, "AP1", 6, 1},       {FCU_PB_AP2, "AP2", 7, 1},
                   {FCU_PB_ATHR, "A/THR", 8, 1}, {FCU_PB_LEVEL_OFF, kPb4, 9, 2}, {FCU_PB_APPR, "APPR", 11, 1}};
  for (const Pb& p : pbs) {
    const int32_t pb = p.pb;
    pb_[pb] = Button(QString("pb:") + p.label, p.label, [this, pb] { Send(fcu::Press(seen_, pb)); }, w);
    grid->addWidget(pb_[pb], 4, p.col, 1, p.span);
  }
  return w;
}

QWidget* FcuWindow::MakeEfis(int32_t side) {
  auto* w = new QWidget(this);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  const QString s = QString::number(side + 1);
  grid->addWidget(Title("EFIS " + s, w), 0, 0, 1, 5);
  // The baro knob on top: its window between the arrows (the mouse wheel
  // turns it too); pushed STD, pulled QNH, pulled again QFE.
  const QString b = "BARO" + s;
  baro_[side] = new KnobView([this, side](int32_t c) { Send(fcu::BaroTurn(seen_, side, c)); }, w);
  baro_[side]->setObjectName("knob:" + b);
  baro_[side]->setStyleSheet(kKnobStyle);
  baro_[side]->setAlignment(Qt::AlignCenter);
  baro_[side]->setToolTip("Baro knob: mouse wheel or the arrows set it; STD pushes it, QNH/QFE pulls it "
                          "(QNH, pulled again QFE).");
  grid->addWidget(Button("turn-:" + b, QString(QChar(0x25C0)), [this, side] { Send(fcu::BaroTurn(seen_, side, -1)); }, w),
                  1, 0);
  grid->addWidget(baro_[side], 1, 1, 1, 3);
  grid->addWidget(Button("turn+:" + b, QString(QChar(0x25B6)), [this, side] { Send(fcu::BaroTurn(seen_, side, 1)); }, w),
                  1, 4);
  const int32_t fd = side == 0 ? FCU_PB_FD1 : FCU_PB_FD2, ls = side == 0 ? FCU_PB_ILS1 : FCU_PB_ILS2;
  pb_[fd] = Button("pb:FD" + s, "FD", [this, fd] { Send(fcu::Press(seen_, fd)); }, w);
  pb_[ls] = Button("pb:LS" + s, "LS", [this, ls] { Send(fcu::Press(seen_, ls)); }, w);
  grid->addWidget(pb_[fd], 2, 0);
  grid->addWidget(pb_[ls], 2, 1);
  grid->addWidget(Button("push:" + b, "STD", [this, side] { Send(fcu::BaroPush(side)); }, w), 2, 2);
  grid->addWidget(Button("pull:" + b, "QNH/QFE", [this, side] { Send(fcu::BaroPull(seen_, side)); }, w), 2, 3, 1, 2);
  for (int32_t o = 5; o >= 1; --o) {
    option_[side][o - 1] = Button(QString("option%1:%2").arg(s, fcu::kOptionNames[o - 1]), fcu::kOptionNames[o - 1],
                                  [this, side, o] { Send(fcu::Option(seen_, side, o)); }, w);
    grid->addWidget(option_[side][o - 1], 3, 5 - o);
  }
  // The mode selector and the range knob: a value between two arrows.
  const auto step = [this, side](bool range, int32_t by) {
    if (range) {
      int32_t i = 0;
      while (i < 5 && fcu::kRanges[i] < seen_.RangeND[side]) ++i;
      Send(fcu::Range(side, fcu::kRanges[std::clamp(i + by, 0, 5)]));
    } else {
      Send(fcu::Mode(side, std::clamp(seen_.ModeND[side] + by, 0, fcu::kModes - 1)));
    }
  };
  mode_[side] = new QLabel(w);
  range_[side] = new QLabel(w);
  for (int32_t r = 0; r < 2; ++r) {
    const bool isRange = r == 1;
    QLabel* l = isRange ? range_[side] : mode_[side];
    l->setObjectName((isRange ? "range" : "mode") + s);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(kKnobStyle);
    const QString n = (isRange ? "range" : "mode") + s;
    grid->addWidget(Button(n + "-", QString(QChar(0x25C0)), [step, isRange] { step(isRange, -1); }, w), 4 + r, 0);
    grid->addWidget(l, 4 + r, 1, 1, 3);
    grid->addWidget(Button(n + "+", QString(QChar(0x25B6)), [step, isRange] { step(isRange, 1); }, w), 4 + r, 4);
  }
  // The ADF / VOR selectors: each click the next of OFF, ADF, VOR.
  for (int32_t which = 1; which <= 2; ++which) {
    radio_[side][which - 1] = Button(QString("radio%1:%2").arg(s).arg(which), "", [this, side, which] {
      const int32_t now = which == 1 ? seen_.lCanalRadio1[side] : seen_.lCanalRadio2[side];
      Send(fcu::Radio(side, which, (now + 1) % 3));
    }, w);
    grid->addWidget(radio_[side][which - 1], 6, which == 1 ? 0 : 3, 1, 2);
  }
  return w;
}

void FcuWindow::Send(std::vector<PanelInput> in) {
  if (in.empty()) return;
  Apply(seen_, standins::kFcuFields, in);
  Refresh();
  sink_(std::move(in));
}

// The window's texts and lights are set again only when what they show
// changed: a cycle of the same record costs a comparison.
void FcuWindow::Show(const SFcu& f, const FcuLights& l) {
  if (std::memcmp(&seen_, &f, sizeof seen_) == 0 && std::memcmp(&lights_, &l, sizeof lights_) == 0) return;
  std::memcpy(static_cast<void*>(&seen_), &f, sizeof seen_);
  lights_ = l;
  Refresh();
}

void FcuWindow::Expect(const PanelInput* in, int32_t n) {
  if (n <= 0) return;
  Apply(seen_, standins::kFcuFields, std::vector<PanelInput>(in, in + n));
  Refresh();
}

void FcuWindow::Refresh() {
  const QString dot = QString(" ") + QChar(0x25CF);
  const bool mach = seen_.lSpdManaged == 1, trk = seen_.lHdgTrkSel != 0;
  knobName_[0]->setText(mach ? "MACH" : "SPD");
  knobName_[1]->setText(trk ? "TRK" : "HDG");
  knobName_[3]->setText(trk ? "FPA" : "V/S");
  knob_[0]->setText(QString::fromStdString(fcu::SpdText(seen_, lights_)) + (lights_.lManagedDot[FCU_WIN_SPD] ? dot : ""));
  knob_[1]->setText(QString::fromStdString(fcu::HdgText(seen_, lights_)) + (lights_.lManagedDot[FCU_WIN_HDG] ? dot : ""));
  knob_[2]->setText(QString::fromStdString(fcu::AltText(seen_)) + (lights_.lManagedDot[FCU_WIN_ALT] ? dot : ""));
  knob_[3]->setText(QString::fromStdString(fcu::VsText(seen_, lights_)));
  altStepButton_->setText(QString::number(altStep_));
  for (int32_t pb = 0; pb < FCU_PB_COUNT; ++pb)
    if (pb_[pb]) SetLit(pb_[pb], seen_.lPbState[pb] == 1);
  static const char* kRadio[] = {"OFF", "ADF", "VOR"};
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t m = seen_.ModeND[side];
    mode_[side]->setText(m >= 0 && m < fcu::kModes ? fcu::kModeNames[m] : "?");
    range_[side]->setText(QString::number(seen_.RangeND[side]));
    for (int32_t o = 1; o <= 5; ++o) SetLit(option_[side][o - 1], seen_.lAffND[side] == o);
    const int32_t r1 = seen_.lCanalRadio1[side], r2 = seen_.lCanalRadio2[side];
    radio_[side][0]->setText(QString("1: ") + (r1 >= 0 && r1 < 3 ? kRadio[r1] : "?"));
    radio_[side][1]->setText(QString("2: ") + (r2 >= 0 && r2 < 3 ? kRadio[r2] : "?"));
    // STD with the setting the next pull brings back, small beside it
    const std::string baro = fcu::BaroText(seen_, side);
    baro_[side]->setText(seen_.cFcuState[side + 1] == fcu::kBaroQnh || seen_.cFcuState[side + 1] == fcu::kBaroQfe
                             ? QString::fromStdString(baro)
                             : QString::fromStdString(baro) + " <span style=\"font-size: 11px; color: #a08040\">" +
                                   QString::fromStdString(fcu::BaroValueText(seen_, side)) + "</span>");
  }
}

void FcuWindow::closeEvent(QCloseEvent* e) { KeepOpen(e); }

// ---- thrust levers ----

LeverWindow::LeverWindow(Sink sink) : sink_(std::move(sink)) {
  setWindowTitle("THR LEVERS");
  setObjectName("THR LEVERS");
  setStyleSheet(kPanelStyle);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(4);
  // Both levers to a detent at once, as a hand on both does.
  for (int32_t d = LEVER_TOGA; d >= LEVER_REVERSE; --d) {
    auto* b = new QPushButton(DetentName(d), this);
    b->setObjectName(QString("both:") + DetentName(d));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, d] {
      Send({Entry("lLeverPos", 0, d), Entry("lLeverPos", 1, d)});
    });
    grid->addWidget(b, LEVER_TOGA - d + 1, 0);
  }
  for (int32_t i = 0; i < 2; ++i) {
    grid->addWidget(Title(QString("ENG %1").arg(i + 1), this), 0, 1 + i);
    auto* lever = new StepLever(this);
    lever_[i] = lever;
    lever_[i]->setObjectName(QString("lever:%1").arg(i + 1));
    lever_[i]->setRange(LEVER_REVERSE, LEVER_TOGA);
    lever_[i]->setPageStep(1);
    lever_[i]->setTickPosition(QSlider::TicksBothSides);
    lever_[i]->setToolTip("Thrust lever: REV, IDLE, CL, FLX/MCT, TOGA. A click above or below the handle moves it "
                          "a detent; the arrow keys, Home and End move the lever under the pointer; or drag.");
    connect(lever_[i], &QSlider::valueChanged, this, [this, i](int v) {
      if (!showing_) Send({Entry("lLeverPos", i, v)});
    });
    grid->addWidget(lever_[i], 1, 1 + i, 5, 1, Qt::AlignHCenter);
    detent_[i] = new QLabel(this);
    detent_[i]->setObjectName(QString("lever:%1Pos").arg(i + 1));
    detent_[i]->setAlignment(Qt::AlignCenter);
    lever->SetKeysLabel(detent_[i]);
    grid->addWidget(detent_[i], 6, 1 + i);
    master_[i] = new QPushButton(QString("MASTER %1").arg(i + 1), this);
    master_[i]->setObjectName(QString("master:%1").arg(i + 1));
    master_[i]->setFocusPolicy(Qt::NoFocus);
    connect(master_[i], &QPushButton::clicked, this, [this, i] {
      Send({Entry("lEngineRunning", i, seen_.lEngineRunning[i] ? 0 : 1)});
    });
    grid->addWidget(master_[i], 7, 1 + i);
    // The lever's A/THR instinctive disconnect button: a click is a press
    // of one cycle (MANETTES holds it no longer). The A320's A/THR reads no
    // such button.
    if (!steerer_traits::kA320) {
      auto* disc = new QPushButton("A/THR DISC", this);
      disc->setObjectName(QString("disc:%1").arg(i + 1));
      disc->setFocusPolicy(Qt::NoFocus);
      disc->setToolTip("A/THR instinctive disconnect of this lever.");
      connect(disc, &QPushButton::clicked, this, [this, i] { Send({Entry("lAthrOffPb", i, 1)}); });
      grid->addWidget(disc, 8, 1 + i);
    }
  }
  // The north reference (the A330/A340's: the A320 has none), lit at TRUE.
  if (!steerer_traits::kA320) {
    northRef_ = new QPushButton(this);
    northRef_->setObjectName("northref");
    northRef_->setFocusPolicy(Qt::NoFocus);
    northRef_->setToolTip("North reference: magnetic, or true north (TRUE).");
    connect(northRef_, &QPushButton::clicked, this,
            [this] { Send({Entry("lNorthRefSw", 0, seen_.lNorthRefSw != 0 ? 0 : 1)}); });
    grid->addWidget(northRef_, 7, 3, 1, 3);
  }
  // Flaps, speedbrakes and gear: up (retracted) at the top, Down lowers them.
  AddStepLever(grid, 3, "FLAPS", "flaps", 4, "lFlapsLever", &flaps_, &flapsPos_);
  AddStepLever(grid, 4, "SPD BRK", "speedbrake", 4, "lSpdBrkLever", &speedBrake_, &speedBrakePos_);
  AddStepLever(grid, 5, "GEAR", "gear", 1, "lGearDown", &gear_, &gearPos_);
  Refresh();
  adjustSize();
  setFixedSize(sizeHint());
}

void LeverWindow::Send(std::vector<PanelInput> in) {
  Apply(seen_, standins::kManettesFields, in);
  Refresh();
  sink_(std::move(in));
}

// A lever of steps 0..top in grid column `col` under its title, sending its
// MANETTES word as the flaps lever does; its position's name below it.
void LeverWindow::AddStepLever(QGridLayout* grid, int col, const char* title, const char* name, int top,
                               const char* word, QSlider** slider, QLabel** pos) {
  grid->addWidget(Title(title, this), 0, col);
  auto* s = new StepLever(this);
  s->setObjectName(name);
  s->setToolTip(QString(title) + " lever: a click above or below the handle moves it a notch; the arrow keys "
                "move the lever under the pointer; or drag.");
  s->setRange(0, top);
  s->setPageStep(1);
  s->setInvertedAppearance(true);
  s->setInvertedControls(true);
  s->setTickPosition(QSlider::TicksBothSides);
  connect(s, &QSlider::valueChanged, this, [this, word](int v) {
    if (!showing_) Send({Entry(word, 0, v)});
  });
  grid->addWidget(s, 1, col, 5, 1, Qt::AlignHCenter);
  QLabel* l = new QLabel(this);
  l->setObjectName(QString(name) + "Pos");
  l->setAlignment(Qt::AlignCenter);
  s->SetKeysLabel(l);
  grid->addWidget(l, 6, col);
  *slider = s;
  *pos = l;
}

// The levers and their texts are set again only when the record differs
// from what the window shows: a cycle of the same record costs a comparison.
void LeverWindow::Show(const SManettes& m) {
  if (std::memcmp(&seen_, &m, sizeof seen_) == 0) return;
  std::memcpy(static_cast<void*>(&seen_), &m, sizeof seen_);
  Refresh();
}

void LeverWindow::Refresh() {
  const SManettes& m = seen_;
  showing_ = true;
  for (int32_t i = 0; i < 2; ++i) {
    lever_[i]->setValue(m.lLeverPos[i]);
    detent_[i]->setText(DetentName(m.lLeverPos[i]));
    master_[i]->setText(m.lEngineRunning[i] ? QString("ENG %1 ON").arg(i + 1) : QString("ENG %1 OFF").arg(i + 1));
    SetLit(master_[i], m.lEngineRunning[i] != 0);
  }
  flaps_->setValue(m.lFlapsLever);
  flapsPos_->setText(FlapsName(m.lFlapsLever));
  speedBrake_->setValue(m.lSpdBrkLever);
  speedBrakePos_->setText(SpeedBrakeName(m.lSpdBrkLever));
  gear_->setValue(m.lGearDown ? 1 : 0);
  gearPos_->setText(m.lGearDown ? "DOWN" : "UP");
  if (northRef_) {
    northRef_->setText(m.lNorthRefSw != 0 ? "NORTH REF: TRUE" : "NORTH REF: MAG");
    SetLit(northRef_, m.lNorthRefSw != 0);
  }
  showing_ = false;
}

void LeverWindow::Expect(const PanelInput* in, int32_t n) {
  if (n <= 0) return;
  Apply(seen_, standins::kManettesFields, std::vector<PanelInput>(in, in + n));
  Refresh();
}

void LeverWindow::closeEvent(QCloseEvent* e) { KeepOpen(e); }

// ---- PFD flight-mode strip ----

namespace {
constexpr int32_t kColW = 150, kLineH = 24, kStripH = 3 * kLineH + 12, kNumbersH = 58, kBaroH = 30;
// The baro alert line's words.
constexpr const char* kBaroDisagree = "BARO DISAGREE";
constexpr const char* kSetStd = "SET STD";
}

namespace {

bool Same(const FmaColumn& a, const FmaColumn& b) {
  return a.active == b.active && a.armed == b.armed && a.third == b.third && a.box == b.box;
}

bool Same(const PfdWindow::Strip& a, const PfdWindow::Strip& b) {
  if (a.steerer != b.steerer || a.fma.athrArmed != b.fma.athrArmed) return false;
  for (int32_t c = 0; c < 5; ++c)
    if (!Same(a.fma.col[c], b.fma.col[c])) return false;
  for (int32_t i = 0; i < 7; ++i)
    if (a.values[i] != b.values[i]) return false;
  return a.baro[0] == b.baro[0] && a.baro[1] == b.baro[1] && a.baroAlert == b.baroAlert &&
         a.stdReminder == b.stdReminder;
}

QString AlertLine(const PfdWindow::Strip& s) {
  QString t = s.baroAlert ? kBaroDisagree : "";
  if (s.stdReminder) t += QString(t.isEmpty() ? "" : "  ") + kSetStd;
  return t;
}

// The strip of the records `v`; `fma` the FMA of STEERER's record.
PfdWindow::Strip StripOf(const PfdView& v, const std::function<Fma(const SSteerer&)>& fma,
                         const std::function<QString(const SFcu&, int32_t)>& baro) {
  PfdWindow::Strip s;
  s.steerer = v.pSteerer != nullptr;
  if (s.steerer) s.fma = fma(*static_cast<const SSteerer*>(v.pSteerer));
  const QString none = "---";
  for (QString& t : s.values) t = none;
  for (QString& t : s.baro) t = none;
  if (v.pModelAv) {
    const auto& a = *static_cast<const SModelAv*>(v.pModelAv);
    s.values[0] = PfdNumber(a.dCas);
    s.values[1] = "." + PfdNumber(std::round(std::fmax(a.dMach, 0) * 1000), false, 3);
    s.values[2] = PfdNumber(a.dAltitude);
    s.values[3] = PfdNumber(std::fmod(std::round(a.dHeading) + 360.0, 360.0), false, 3);
    s.values[4] = PfdNumber(a.dVertSpd, true);
  }
  if (v.pFcu) {
    const auto& f = *static_cast<const SFcu*>(v.pFcu);
    s.values[5] = PfdNumber(f.dSelAlt);
    for (int32_t side = 0; side < 2; ++side) s.baro[side] = baro(f, side);
  }
  s.baroAlert = v.lBaroAlert != 0;
  s.stdReminder = v.lStdReminder != 0;
  const int32_t flaps = v.pManettes ? static_cast<const SManettes*>(v.pManettes)->lFlapsLever : -1;
  if (flaps >= 0) s.values[6] = FlapsName(flaps);
  return s;
}

// The strip `s` on a `width` x `height` device.
void PaintStrip(QPainter& p, const PfdWindow::Strip& s, int32_t width, int32_t height) {
  p.fillRect(QRect(0, 0, width, height), Qt::black);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor green(0x00, 0xe0, 0x00), cyan(0x00, 0xe0, 0xe0), white(Qt::white), amber(0xff, 0xa0, 0x00),
      grey(0x60, 0x60, 0x60);
  p.setFont(pxhub::ScreenFont(17));
  for (int32_t c = 0; c < 5; ++c) {
    const QRect col(c * kColW, 4, kColW, 3 * kLineH);
    if (c > 0) {
      p.setPen(grey);
      p.drawLine(col.left(), col.top(), col.left(), col.bottom());
    }
    const FmaColumn& f = s.fma.col[c];
    const bool engagement = c == 4;
    const QRect line1(col.left(), col.top(), kColW, kLineH), line2 = line1.translated(0, kLineH),
                line3 = line2.translated(0, kLineH);
    p.setPen(engagement || c == 3 ? white : green);
    p.drawText(line1, Qt::AlignCenter, QString::fromStdString(f.active));
    if (f.box && !f.active.empty()) {
      p.setPen(white);
      const int32_t w = p.fontMetrics().horizontalAdvance(QString::fromStdString(f.active)) + 10;
      p.drawRect(QRect(line1.center().x() - w / 2, line1.top() + 1, w, kLineH - 2));
    }
    p.setPen(engagement ? white : cyan);
    p.drawText(line2, Qt::AlignCenter, QString::fromStdString(f.armed));
    p.setPen(engagement ? (s.fma.athrArmed ? cyan : white) : c == 3 ? cyan : white);
    p.drawText(line3, Qt::AlignCenter, QString::fromStdString(f.third));
  }
  if (!s.steerer) {
    p.setPen(amber);
    p.drawText(QRect(0, 4, width, 3 * kLineH), Qt::AlignCenter, "NO FMA: STEERER NOT RUNNING");
  }
  p.setPen(grey);
  p.drawLine(0, kStripH, width, kStripH);
  // The aircraft's values as numbers.
  const QRect numbers(0, kStripH, width, kNumbersH);
  const int32_t w = width / 7;
  static const char* const kNames[7] = {"CAS", "MACH", "ALT", "HDG", "V/S", "FCU ALT", "FLAPS"};
  for (int32_t i = 0; i < 7; ++i) {
    const QRect cell(numbers.left() + i * w, numbers.top() + 4, w, kNumbersH - 8);
    p.setFont(pxhub::ScreenFont(12));
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, kNames[i]);
    p.setFont(pxhub::ScreenFont(20));
    p.setPen(i == 5 ? cyan : green);
    p.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, s.values[i]);
  }
  // Each side's baro reference and setting, read under the altitude as on
  // the crews' PFDs (amber while STD is due), the alerts between them.
  const int32_t top = kStripH + kNumbersH;
  p.setPen(grey);
  p.drawLine(0, top, width, top);
  const int32_t third = width / 3;
  for (int32_t side = 0; side < 2; ++side) {
    const QRect cell(side == 0 ? 0 : 2 * third, top, third, kBaroH);
    p.setFont(pxhub::ScreenFont(11));
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.drawText(cell.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, side == 0 ? "BARO 1" : "BARO 2");
    p.setFont(pxhub::ScreenFont(17));
    p.setPen(s.stdReminder ? amber : cyan);
    p.drawText(cell.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, s.baro[side]);
  }
  p.setFont(pxhub::ScreenFont(15));
  p.setPen(amber);
  p.drawText(QRect(third, top, third, kBaroH), Qt::AlignCenter, AlertLine(s));
}

}  // namespace

// Opaque (the strip fills its background first): the image is copied into
// the window as it stands, not blended.
PfdWindow::PfdWindow() : painter_(*this, PaintStrip, QImage::Format_RGB32) {
  setWindowTitle("PFD");
  setObjectName("PFD");
  setFixedSize(5 * kColW, kStripH + kNumbersH + kBaroH);
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (QString& t : shown_.values) t = "---";
  for (QString& t : shown_.baro) t = "---";
}

void PfdWindow::Show(const PfdView& v) {
  // The FMA is worked out again only when STEERER's record changed.
  Strip s = StripOf(v, [this](const SSteerer& st) {
    if (steererSeen_.size() != sizeof st || std::memcmp(steererSeen_.data(), &st, sizeof st) != 0) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(&st);
      steererSeen_.assign(bytes, bytes + sizeof st);
      fmaSeen_ = FmaOf(st);
    }
    return fmaSeen_;
  }, [this](const SFcu& f, int32_t side) {
    // formatted again only when the side's reference, setting or unit changed
    BaroSeen& b = baroSeen_[side];
    const BaroSeen now{f.cFcuState[side + 1], f.dBaro[side], f.lBaroInHg[side], true, {}};
    if (!b.any || now.mode != b.mode || now.hpa != b.hpa || now.inHg != b.inHg) {
      b = now;
      b.text = QString::fromStdString(fcu::BaroText(f, side));
    }
    return b.text;
  });
  if (any_ && Same(s, shown_)) return;
  shown_ = std::move(s);
  any_ = true;
  painter_.Request(shown_, width(), height(), devicePixelRatioF());
}

QString PfdWindow::FlapsText() const { return shown_.values[6]; }

QString PfdWindow::BaroText(int32_t side) const { return side == 0 || side == 1 ? shown_.baro[side] : ""; }

QString PfdWindow::BaroAlertText() const { return AlertLine(shown_); }

void PfdWindow::Settle() { painter_.Settle(); }

int32_t PfdWindow::Painted() { return painter_.Painted(); }

bool PfdWindow::Presenting() { return painter_.Presenting(); }

void PfdWindow::resizeEvent(QResizeEvent*) { painter_.Request(shown_, width(), height(), devicePixelRatioF()); }

void PfdWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (painter_.Draw(p, size(), devicePixelRatioF(), e->region())) return;
  // Nothing painted at this size yet (the first strip): painted here, the
  // thread's image following.
  PaintStrip(p, shown_, width(), height());
}

void PfdWindow::closeEvent(QCloseEvent* e) { KeepOpen(e); }

}  // namespace panels
