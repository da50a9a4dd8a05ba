#include "config_frame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "derate_dialog.h"
#include "folder_dialog.h"
#include "program.h"
#include "pxqt/text1252.h"

namespace pxsetup_qt {

using px::qt::FromCp1252;
using px::setup::ConfigSheet;

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About"));
  auto* title = new QLabel(FromCp1252(px::setup::AboutTitle()), this);
  title->setObjectName("title");
  auto* version = new QLabel(FromCp1252(px::setup::AboutVersion()), this);
  version->setObjectName("version");
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("2");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* l = new QVBoxLayout(this);
  l->addWidget(title);
  l->addWidget(version);
  l->addWidget(ok);
}

ConfigFrame::ConfigFrame(const std::string& file, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint) {
  setWindowTitle(FromCp1252(px::setup::ProgramString(1)));
  help_ = menuBar()->addAction(QStringLiteral("&Help"));
  help_->setEnabled(false);  // no help file here
  about_ = menuBar()->addAction(QStringLiteral("&About"));
  connect(about_, &QAction::triggered, this, [this] { AboutDialog(this).exec(); });

  auto* central = new QWidget(this);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("1000");
  sheet_ = std::make_unique<ConfigSheet>(file, this);
  for (int32_t i = 0; i < ConfigSheet::kPages; ++i) {
    // Every page is made and read; the MCDU and FCU pages get a tab only when physical.
    auto* f = new PageForm(sheet_->page(i), central);
    forms_[static_cast<size_t>(i)] = f;
    if (sheet_->Tabbed(i)) {
      // A page taller than the fixed frame scrolls inside its tab.
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidget(f);
      tabs_->addTab(scroll, FromCp1252(sheet_->page(i).Title()));
    } else {
      f->hide();
    }
  }
  tabs_->setCurrentIndex(0);

  auto* ok = new QPushButton(QStringLiteral("OK"), central);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), central);
  cancel->setObjectName("2");
  auto* apply = new QPushButton(QStringLiteral("Apply"), central);
  apply->setObjectName(QString::number(px::setup::kApplyButton));
  connect(ok, &QPushButton::clicked, this, &ConfigFrame::Ok);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  auto* l = new QVBoxLayout(central);
  l->addWidget(tabs_, 1);
  l->addLayout(buttons);
  setCentralWidget(central);

  // Fixed size, centred; neither resizable nor maximisable.
  setFixedSize(FrameSize());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

ConfigFrame::~ConfigFrame() = default;

// The design size grown to what the pages need: the widest and tallest page
// whole and the row of tabs without scroll arrows, within the screen. The
// layouts answer it while each page's scroll area is held at the page's
// size; the scroll areas then serve only a screen too small for it.
QSize ConfigFrame::FrameSize() {
  QSize page(0, 0);
  std::vector<QScrollArea*> scrolls;
  for (int32_t i = 0; i < tabs_->count(); ++i) {
    auto* scroll = qobject_cast<QScrollArea*>(tabs_->widget(i));
    if (!scroll || !scroll->widget()) continue;
    scrolls.push_back(scroll);
    page = page.expandedTo(scroll->widget()->sizeHint());
  }
  for (QScrollArea* s : scrolls) s->setMinimumSize(page);
  // The tab row lies inside the tab widget's frame, a few pixels in.
  const int32_t tabRow = tabs_->tabBar()->sizeHint().width() + 2 * kTabRowInset;
  tabs_->setMinimumWidth(tabRow);
  if (QLayout* l = centralWidget()->layout()) l->invalidate();
  layout()->invalidate();
  const QSize design(px::setup::kFrameWidth, px::setup::kFrameHeight);
  QSize size = design.expandedTo(minimumSizeHint());
  for (QScrollArea* s : scrolls) s->setMinimumSize(0, 0);
  tabs_->setMinimumWidth(0);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Room left for the window's title and borders.
    const QSize room = screen->availableGeometry().size() - QSize(16, 40);
    size = size.boundedTo(room).expandedTo(design);
  }
  return size;
}

QPushButton* ConfigFrame::button(int32_t number) const {
  return findChild<QPushButton*>(QString::number(number));
}

bool ConfigFrame::Apply() {
  if (sheet_->WriteAll()) return true;
  Warn(this, px::setup::CantWriteMessage(sheet_->file()));
  return false;
}

void ConfigFrame::Ok() {
  if (Apply()) close();
}

std::optional<std::string> ConfigFrame::BrowseFolder(int32_t captionString,
                                                     const std::string& start) {
  if (browser_) return browser_(captionString, start);
  FolderBrowserDialog d(disk_, captionString, start, this);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.GetChosenFolder();
}

void ConfigFrame::OpenDeratedTable(const std::string& file) {
  if (derate_) {
    derate_(file);
    return;
  }
  DeratedToDialog d(file, this);
  d.exec();
}

std::unique_ptr<ConfigFrame> StartProgram(int argc, const char* const* argv) {
  const std::string file = px::setup::FileNameOfArguments(argc, argv);
  if (const char* refusal = px::setup::StartRefusal(file)) {
    Warn(nullptr, refusal);
    return nullptr;
  }
  auto frame = std::make_unique<ConfigFrame>(file);
  frame->show();
  return frame;
}

}  // namespace pxsetup_qt
