/*
 * Runs the converter's main window: it draws the picture, builds the menus and carries each
 * command from its dialog to the settings or to a conversion. Settings are loaded in the
 * constructor, changed in memory when a dialog is accepted and saved by the destructor. A
 * conversion runs inside the menu command's call while the progress window handles events, so the
 * busy flag keeps a second run and the closing of the window out until it returns. Dialogs go
 * through the runner, whereas error messages go straight to the message function.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

#include "dialogs.h"
#include "progress_dialog.h"
#include "pxqt/messages.h"
#include "pxqt/text1252.h"

namespace navconv_qt {

namespace {

// The picture's points and text boxes are written in pixels for this size; another size needs them
// moved as well.
constexpr int32_t kClientWidth = 500;
constexpr int32_t kClientHeight = 300;

// The client area: the picture stretched over it.
class PictureView : public QWidget {
 public:
  // The picture is drawn once here and kept, so a repaint merely copies it.
  explicit PictureView(QWidget* parent) : QWidget(parent), picture_(MakePicture()) {
    setObjectName(QStringLiteral("picture"));
    setFixedSize(kClientWidth, kClientHeight);
  }

 protected:
  // Image and widget have the same logical size; the smoothing matters where the display scales
  // them.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

// Needs a running QApplication, because it draws text with fonts.
QImage MakePicture() {
  // A chart of an invented region: graticule, airways between waypoints,
  // a VOR rose and the program's name.
  QImage img(kClientWidth, kClientHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient covers the whole image, which starts out with undefined pixels.
  QLinearGradient sky(0, 0, 0, kClientHeight);
  sky.setColorAt(0, QColor(12, 28, 64));
  sky.setColorAt(1, QColor(4, 70, 110));
  p.fillRect(img.rect(), sky);
  p.setPen(QPen(QColor(60, 110, 160), 1));
  // Grid lines lie 50 pixels apart and start half a step in: x runs 25, 75 to 475 and y runs 25 to
  // 275.
  for (int x = 25; x < kClientWidth; x += 50) p.drawLine(x, 0, x, kClientHeight);
  for (int y = 25; y < kClientHeight; y += 50) p.drawLine(0, y, kClientWidth, y);
  const QPointF route[] = {{40, 250}, {120, 200}, {210, 215}, {300, 140}, {390, 120}, {460, 50}};
  p.setPen(QPen(QColor(0, 220, 120), 2));
  // Starts at 1 to join each point with the one before, so six points give five legs.
  for (size_t i = 1; i < std::size(route); ++i) p.drawLine(route[i - 1], route[i]);
  p.setPen(QPen(Qt::white, 1.5));
  // A triangle around the waypoint, tip 6 pixels above and base 4 below; y grows downwards, so the
  // minus sign points up.
  for (const QPointF& w : route) {
    QPainterPath tri;
    tri.moveTo(w + QPointF(0, -6));
    tri.lineTo(w + QPointF(5.5, 4));
    tri.lineTo(w + QPointF(-5.5, 4));
    tri.closeSubpath();
    p.drawPath(tri);
  }
  // Same place as the fourth point of the route, so the rose sits on the airway.
  const QPointF vor(300, 140);
  p.setPen(QPen(QColor(0, 200, 255), 1));
  p.drawEllipse(vor, 40, 40);
  // Both polar lines start at the centre, and joining their end points leaves just the outer
  // piece, from radius 34 to the circle at 40. Steps of 30 degrees give twelve ticks.
  for (int deg = 0; deg < 360; deg += 30) {
    QLineF tick = QLineF::fromPolar(40, deg).translated(vor);
    QLineF inner = QLineF::fromPolar(34, deg).translated(vor);
    p.drawLine(inner.p2(), tick.p2());
  }
  QFont title(QStringLiteral("Sans"), 28, QFont::Bold);
  p.setFont(title);
  p.setPen(QColor(240, 240, 240));
  p.drawText(QRect(0, 30, 260, 50), Qt::AlignCenter, QStringLiteral("NAVCONV"));
  p.setFont(QFont(QStringLiteral("Sans"), 10));
  p.drawText(QRect(0, 75, 260, 20), Qt::AlignCenter, QStringLiteral("ASCII-FMS to FMGS"));
  return img;
}

void SetUpListingDialog(QFileDialog& dialog, const QString& start) {
  dialog.setWindowTitle(QString::fromLatin1(navconv::kTextOpenTitle));
  // Set ahead of the modes, the filter and the starting file, as Qt wants this option in place
  // before such properties change.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // "*.*" would hide names without a dot here: the filter's pattern is "*"
  // and its shown text keeps "(*.*)" (the last parentheses are the pattern,
  // the rest is the text).
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QString::fromLatin1(navconv::kTextOpenFilter) + QStringLiteral(" (*)"));
  // Without an earlier listing the chooser opens in the current directory; otherwise it opens with
  // the last listing selected.
  if (start.isEmpty())
    dialog.setDirectory(QDir::currentPath());
  else
    dialog.selectFile(start);
}

// The parameters are moved into ini_ and startFolder_, and the settings are then loaded from these
// members. That relies on both being declared before settings_ in the class, since members are
// initialised in that order.
MainWindow::MainWindow(std::string iniPath, std::string startFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::CustomizeWindowHint),
      ini_(std::move(iniPath)),
      startFolder_(std::move(startFolder)),
      settings_(navconv::LoadSettings(ini_, startFolder_)),
      run_([](QDialog& d) { return d.exec(); }) {
  setWindowTitle(QString::fromLatin1(navconv::kProgramTitle));
  picture_ = new PictureView(this);
  setCentralWidget(picture_);
  // A child of this window, so it lives from one conversion to the next and serves as the progress
  // view of each.
  progress_ = new ProgressDialog(this);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // Exit goes through close and thus through closeEvent, which refuses while a conversion runs.
  connect(AddCommand(file, kExit, "&Exit"), &QAction::triggered, this, &QWidget::close);
  QMenu* conv = menuBar()->addMenu(QStringLiteral("&Conversion"));
  connect(AddCommand(conv, kDestination, "&Destination path..."), &QAction::triggered, this,
          &MainWindow::ChooseDestination);
  connect(AddCommand(conv, kCreate, "&Create data base..."), &QAction::triggered, this,
          [this] { RunConversion(false); });
  connect(AddCommand(conv, kUpdate, "&Update data base..."), &QAction::triggered, this,
          [this] { RunConversion(true); });
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  connect(AddCommand(options, kTarget, "&Target trainer..."), &QAction::triggered, this,
          &MainWindow::ChooseTarget);
  connect(AddCommand(options, kSelection, "&Output data selection..."), &QAction::triggered, this,
          &MainWindow::ChooseOutput);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  // No help viewer or help file here.
  AddCommand(help, kHelpIndex, "&Index")->setEnabled(false);
  connect(AddCommand(help, kAbout, "&About..."), &QAction::triggered, this, &MainWindow::About);

  // Done after the menus are filled, so that the menu bar's height hint counts them and the
  // picture keeps its full 300 pixels.
  setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

// The destination and the output selection reach the profile here; the target has already been
// saved when it was chosen.
MainWindow::~MainWindow() { navconv::SaveSettings(ini_, settings_); }

// Registers the action under its number twice, as object name and in actions_ for action(). The
// menu owns it, and the caller connects or disables it.
QAction* MainWindow::AddCommand(QMenu* menu, int32_t command, const char* text) {
  QAction* a = menu->addAction(QString::fromLatin1(text));
  a->setObjectName(QString::number(command));
  actions_.emplace_back(command, a);
  return a;
}

// Answers null for a number that no menu entry was added under.
QAction* MainWindow::action(int32_t command) const {
  for (const auto& [c, a] : actions_)
    if (c == command) return a;
  return nullptr;
}

std::string MainWindow::Caption() const { return px::qt::ToCp1252(windowTitle()); }

void MainWindow::closeEvent(QCloseEvent* e) {
  // A conversion runs to its end (or its cancel) first.
  if (busy_)
    e->ignore();
  else
    e->accept();
}

// Asks for the listing, converts it and shows either the error or the counts. Events are handled
// during the conversion, so a second call can arrive before the first has ended; it returns at
// once.
void MainWindow::RunConversion(bool update) {
  if (busy_) return;
  QFileDialog chooser(this);
  SetUpListingDialog(chooser, QString::fromLocal8Bit(listing_));
  if (run_(chooser) != QDialog::Accepted) return;
  const QStringList files = chooser.selectedFiles();
  if (files.isEmpty()) return;
  // Kept before the conversion starts, so the next chooser begins on this file even after a failed
  // or cancelled run.
  listing_ = files.front().toLocal8Bit().toStdString();

  // The main window takes no input meanwhile; the progress window pumps.
  busy_ = true;
  menuBar()->setEnabled(false);
  // The callback uses repaint, which draws at once, where update would wait for the event loop.
  navconv::ConversionRun run = navconv::RunConversion(listing_, settings_, update, progress_,
                                                      [this] { picture_->repaint(); });
  // Menu and flag are restored before any message or result dialog, so the window can be closed
  // again from then on.
  menuBar()->setEnabled(true);
  busy_ = false;

  // Any code but 0 ends here with a message; the counts are shown for a finished conversion only.
  if (run.code != 0) {
    ShowConvError(run.code, navconv::FaultPlace(run.table->fault()), run.pending, run.recovery);
    return;
  }
  ResultsDialog results(navconv::ResultNumbers(*run.table), this);
  run_(results);
}

// A recovery text replaces the code's own text and drops the place, while the pending line is
// added in either case. With a place, pending set and no recovery text, the message has three
// parts: error text, place and kTextPartlyInPlace.
void MainWindow::ShowConvError(int32_t code, const std::string& place, bool pending,
                               const std::string& recovery) {
  if (code == 0) return;
  // A folder in use, or an interrupted update that cannot be finished:
  // the text that names it and what to do is the whole message.
  std::string text = recovery.empty() ? navconv::ConvErrorText(code) : recovery;
  if (!place.empty() && recovery.empty()) text += "\n" + place;
  if (pending) text += std::string("\n") + navconv::kTextPartlyInPlace;
  px::qt::ShowMessage(this, {Caption(), px::qt::MessageIcon::Stop, px::qt::Buttons::Ok, text});
}

// A cancelled dialog leaves the destination as it was. The start folder goes along as the fallback
// for a destination that is no longer usable.
void MainWindow::ChooseDestination() {
  DestinationDialog d(settings_.dest, startFolder_, Caption(), this);
  if (run_(d) == QDialog::Accepted) settings_.dest = d.Destination();
}

// An accepted target is written to the profile immediately, without waiting for the window to be
// destroyed.
void MainWindow::ChooseTarget() {
  TargetDialog d(settings_.target, this);
  if (run_(d) != QDialog::Accepted) return;
  settings_.target = d.Target();
  navconv::SaveTarget(ini_, settings_.target);
}

// The switches are taken over as a whole on OK, and the next conversion gets them through
// settings_.
void MainWindow::ChooseOutput() {
  SelectionDialog d(settings_.sw, this);
  if (run_(d) == QDialog::Accepted) settings_.sw = d.switches();
}

void MainWindow::About() {
  AboutDialog d(this);
  run_(d);
}

}  // namespace navconv_qt
