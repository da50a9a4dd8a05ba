/*
 * Ties documents, their MDI windows and the menu commands together. OpenFile and NewDocument build
 * a DocObject, and only on success does AddDocument move it into docs_, rebuild the menus and open
 * a first window. docs_ owns the documents while windows are linked to them by plain pointer, so a
 * document has to outlive its windows; WindowClosed drops it once the last one is gone. Document
 * commands act on what ActiveView or ActiveDoc returns, and UpdateCommands and UpdateTitle must
 * run after a change of window, document or selection to keep the frame in step.
 */
#include "main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "dialogs.h"
#include "viewer_text.h"

namespace tabview {

// Order matters here: the actions are made first, because the tool bar, BuildMenus and
// UpdateCommands look them up through action() and use the result without a null test. The recent
// list is loaded before BuildMenus, which turns it into menu entries.
MainFrame::MainFrame(RelationAccess& bdd, std::string iniPath, QWidget* parent)
    : QMainWindow(parent), bdd_(bdd), ini_(std::move(iniPath)) {
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setAcceptDrops(true);
  // Default question for a relation name, handed to Open and New; SetNamePrompt can replace it
  // before a document is opened.
  prompt_ = [this](const std::string& proposal) { return AskRelationName(proposal, this); };
  // One printer serves Print, Preview and Print setup, so what the setup dialog changes is what
  // the next print job receives.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

  mdi_ = new QMdiArea(this);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
    UpdateCommands();
    UpdateTitle();
  });

  QStyle* st = style();
  QAction* a;
  a = MakeAction(kOpen, QStringLiteral("&Open...\tCtrl+O"), QStringLiteral("Open an existing document"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  a->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
  a->setToolTip(QStringLiteral("Open"));
  connect(a, &QAction::triggered, this, [this] {
    QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), {},
                                                QStringLiteral("Tabulon Files (*.db1 *.DB1)"));
    if (!path.isEmpty()) OpenFile(path);
  });
  a = MakeAction(kNew, QStringLiteral("&New"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // A shortcut works only when its action belongs to a widget, and BuildMenus does not list this
  // one, so it is attached to the frame itself.
  addAction(a);  // reached only through its accelerator
  connect(a, &QAction::triggered, this, [this] { NewDocument(); });
  a = MakeAction(kSave, QStringLiteral("&Save"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  addAction(a);
  connect(a, &QAction::triggered, this, [this] {
    if (DocObject* d = ActiveDoc()) d->doc().Save();  // writes nothing
  });
  a = MakeAction(kClose, QStringLiteral("&Close"), QStringLiteral("Close the active document"));
  connect(a, &QAction::triggered, this, [this] {
    if (DocObject* d = ActiveDoc()) CloseDocument(d);
  });
  a = MakeAction(kPageSetup, QStringLiteral("Pa&ge Setup..."),
                 QStringLiteral("choose margin, select the fields to print"));
  connect(a, &QAction::triggered, this, [this] {
    if (DocObject* d = ActiveDoc()) {
      PageLayoutDialog dlg(d->doc(), this);
      dlg.exec();
    }
  });
  a = MakeAction(kPrint, QStringLiteral("&Print...\tCtrl+P"), QStringLiteral("Print the active document"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  a->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), st->standardIcon(QStyle::SP_FileIcon)));
  a->setToolTip(QStringLiteral("Print"));
  connect(a, &QAction::triggered, this, [this] {
    if (BddView* v = ActiveView()) v->Print(*printer_);
  });
  a = MakeAction(kPreview, QStringLiteral("Print pre&view..."), QStringLiteral("Display full pages"));
  connect(a, &QAction::triggered, this, [this] {
    if (BddView* v = ActiveView()) v->Preview(*printer_);
  });
  a = MakeAction(kPrintSetup, QStringLiteral("Print &setup..."),
                 QStringLiteral("Change the printer and printing options"));
  connect(a, &QAction::triggered, this, [this] {
    QPageSetupDialog dlg(printer_.get(), this);
    dlg.exec();
  });
  a = MakeAction(kExit, QStringLiteral("E&xit"), QStringLiteral("Quit the application"));
  connect(a, &QAction::triggered, this, &QWidget::close);

  a = MakeAction(kCapture, QStringLiteral("&Capture a new selection ..."),
                 QStringLiteral("Data selection in the current table"));
  connect(a, &QAction::triggered, this, [this] {
    if (BddView* v = ActiveView()) v->Capture();
    // Capture may have started a selection, which decides whether Abort is enabled.
    UpdateCommands();
  });
  a = MakeAction(kAbort, QStringLiteral("&Abort the current selection"),
                 QStringLiteral("Abort the current selection"));
  connect(a, &QAction::triggered, this, [this] {
    if (DocObject* d = ActiveDoc()) {
      d->doc().AbortSelection();
      // The selection belongs to the document, so its other windows have to be told as well as the
      // active one.
      d->UpdateAllViews();
    }
    UpdateCommands();
  });

  a = MakeAction(kToolBar, QStringLiteral("&Tool bar"), QStringLiteral("Show or hide the toolbar"));
  a->setCheckable(true);
  a = MakeAction(kStatusBar, QStringLiteral("&Status bar"), QStringLiteral("Show or hide the status bar"));
  a->setCheckable(true);

  a = MakeAction(kWindowNew, QStringLiteral("&New"), QStringLiteral("Open another window for the active document"));
  connect(a, &QAction::triggered, this, [this] {
    if (DocObject* d = ActiveDoc()) NewWindow(d);
  });
  a = MakeAction(kCascade, QStringLiteral("&Cascade"), QStringLiteral("Arrange windows so they overlap"));
  connect(a, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
  a = MakeAction(kTile, QStringLiteral("&Tile"), QStringLiteral("Arrange windows as non-overlapping tiles"));
  connect(a, &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
  a = MakeAction(kArrange, QStringLiteral("&Arrange icons"), QStringLiteral("Arrange icons at the bottom of the window"));
  connect(a, &QAction::triggered, this, [this] {
    // Minimised windows go to the bottom edge, side by side.
    int x = 0;
    // x grows by the width of each minimised window placed: with widths of 160 they land at 0, 160
    // and 320. Other windows are skipped and take no room.
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
      if (!w->isMinimized()) continue;
      w->move(x, mdi_->viewport()->height() - w->height());
      x += w->width();
    }
  });

  // No help file ships with the program: the help commands stay disabled.
  a = MakeAction(kHelpTopics, QStringLiteral("&Help topics..."), QStringLiteral("List Help topics"));
  a->setIcon(st->standardIcon(QStyle::SP_DialogHelpButton));
  a->setToolTip(QStringLiteral("Help Topics"));
  a->setEnabled(false);
  MakeAction(kHelpIndex, QStringLiteral("Help &Index..."))->setEnabled(false);
  a = MakeAction(kHelp, QStringLiteral("Help"));
  a->setShortcut(QKeySequence(Qt::Key_F1));
  a->setEnabled(false);
  addAction(a);
  a = MakeAction(kContextHelp, QStringLiteral("Context help"));
  a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  a->setEnabled(false);
  addAction(a);
  a = MakeAction(kAbout, QStringLiteral("&About Tabview1..."),
                 QStringLiteral("Display program information, version number and copyright"));
  connect(a, &QAction::triggered, this, [this] {
    AboutDialog dlg(this);
    dlg.exec();
  });

  tool_ = addToolBar(QStringLiteral("Toolbar"));
  tool_->setObjectName(QStringLiteral("Toolbar"));
  tool_->addAction(action(kOpen));
  tool_->addSeparator();
  tool_->addAction(action(kPrint));
  tool_->addSeparator();
  tool_->addAction(action(kHelpTopics));
  // The two connections keep the check mark and the bar in step in both directions. They do not
  // loop, because toggled is emitted only when the checked state really changes.
  connect(action(kToolBar), &QAction::toggled, tool_, &QWidget::setVisible);
  connect(tool_, &QToolBar::visibilityChanged, action(kToolBar), &QAction::setChecked);

  // Lock-key indicators: lit only where the platform reports the keys.
  const char* locks[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    lockLabels_[i] = new QLabel(QString::fromLatin1(locks[i]), this);
    lockLabels_[i]->setEnabled(false);
    statusBar()->addPermanentWidget(lockLabels_[i]);
  }
  statusBar()->showMessage(QStringLiteral("Ready"));
  connect(action(kStatusBar), &QAction::toggled, statusBar(), &QWidget::setVisible);
  // Done after the connections above, so that toggled reaches the bars.
  action(kToolBar)->setChecked(true);
  action(kStatusBar)->setChecked(true);

  recent_ = LoadRecent(ini_);
  BuildMenus();
  UpdateCommands();
}

MainFrame::~MainFrame() {
  // Windows first (without their close handling), then the documents,
  // which give their relations back to the table library.
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    // Cuts the destroyed connection made in NewWindow; otherwise each delete would call
    // WindowClosed, which rebuilds menus and erases documents while the frame is being torn down.
    w->disconnect(this);
    delete w;
  }
  docs_.clear();
}

// The frame is the parent and so owns the action, which lets it survive the menu rebuilds. The
// command number is kept both as the action's data and as the key that action() searches for.
QAction* MainFrame::MakeAction(int32_t command, const QString& text, const QString& prompt) {
  auto* a = new QAction(text, this);
  a->setData(command);
  if (!prompt.isEmpty()) a->setStatusTip(prompt);
  actions_.emplace_back(command, a);
  return a;
}

// Linear search; an unknown number gives nullptr, so a command used by the menus or UpdateCommands
// must have been made in the constructor.
QAction* MainFrame::action(int32_t command) const {
  for (const auto& [c, a] : actions_)
    if (c == command) return a;
  return nullptr;
}

// Rebuilds the whole bar from the current docs_ and recent_. Call it after docs_ changes, since
// the Selection and Window menus and part of File exist only while a document is open.
void MainFrame::BuildMenus() {
  bool docs = !docs_.empty();
  QMenuBar* bar = menuBar();
  bar->clear();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->addAction(action(kOpen));
  if (docs) {
    file->addAction(action(kClose));
    file->addSeparator();
    file->addAction(action(kPageSetup));
    file->addAction(action(kPrint));
    file->addAction(action(kPreview));
  }
  file->addAction(action(kPrintSetup));
  file->addSeparator();
  if (recent_.empty()) {
    file->addAction(QStringLiteral("Recent files"))->setEnabled(false);
  } else {
    for (size_t i = 0; i < recent_.size(); ++i) {
      QString path = QFile::decodeName(QByteArray::fromStdString(recent_[i]));
      // Numbered from 1 with the digit as mnemonic: the first entry reads "&1 " followed by its
      // path.
      QAction* r = file->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
      // The path is captured by value because opening the file reorders or extends recent_, so an
      // index or reference could point at another entry.
      connect(r, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
  }
  file->addSeparator();
  file->addAction(action(kExit));

  if (docs) {
    QMenu* sel = bar->addMenu(QStringLiteral("&Selection"));
    sel->addAction(action(kCapture));
    sel->addAction(action(kAbort));
  }
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  action(kToolBar)->setText(docs ? QStringLiteral("&Toolbar") : QStringLiteral("&Tool bar"));
  view->addAction(action(kToolBar));
  view->addAction(action(kStatusBar));
  if (docs) {
    QMenu* win = bar->addMenu(QStringLiteral("&Window"));
    win->addAction(action(kWindowNew));
    win->addAction(action(kCascade));
    win->addAction(action(kTile));
    win->addAction(action(kArrange));
  }
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->addAction(action(kHelpTopics));
  help->addAction(action(kHelpIndex));
  help->addSeparator();
  help->addAction(action(kAbout));
}

// Enables the document commands from the active document. Disabling an action also silences its
// shortcut. Abort needs a running selection as well as a document.
void MainFrame::UpdateCommands() {
  DocObject* d = ActiveDoc();
  bool hasDoc = d != nullptr;
  for (int32_t c : {kClose, kPageSetup, kPrint, kPreview, kCapture, kWindowNew, kCascade, kTile,
                    kArrange})
    action(c)->setEnabled(hasDoc);
  action(kAbort)->setEnabled(hasDoc && d->doc().SelectionActive());
}

void MainFrame::UpdateTitle() {
  DocObject* d = ActiveDoc();
  QString t = QString::fromLatin1(kAppTitle);
  if (d) t += QStringLiteral(" - ") + d->Title();
  setWindowTitle(t);
}

void MainFrame::Report(const std::string& text) { ShowMessage(this, px::qt::MessageIcon::Stop, text); }

BddView* MainFrame::ActiveView() const {
  QMdiSubWindow* w = mdi_->activeSubWindow();
  if (!w) {
    // No subwindow counts as active while focus is outside the frame, for instance in a dialog.
    // The activation history ends with the window used most recently, so commands still find their
    // target.
    QList<QMdiSubWindow*> all = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (all.isEmpty()) return nullptr;
    w = all.last();
  }
  return qobject_cast<BddView*>(w->widget());
}

DocObject* MainFrame::ActiveDoc() const {
  BddView* v = ActiveView();
  return v ? v->docObject() : nullptr;
}

// Lists the windows showing doc. skip is compared by address only, before any call on the window,
// because WindowClosed passes one whose destructor is already running.
std::vector<QMdiSubWindow*> MainFrame::WindowsOf(DocObject* doc, QMdiSubWindow* skip) const {
  std::vector<QMdiSubWindow*> out;
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    if (w == skip) continue;  // a window being destroyed is not asked anything
    auto* v = qobject_cast<BddView*>(w->widget());
    if (v && v->docObject() == doc) out.push_back(w);
  }
  return out;
}

// The subwindow takes ownership of the view. Closing it deletes it through WA_DeleteOnClose, and
// its destroyed signal then leads to WindowClosed; without that attribute the window would merely
// be hidden and the document would stay in docs_.
QMdiSubWindow* MainFrame::NewWindow(DocObject* doc) {
  auto* view = new BddView(doc);
  QMdiSubWindow* w = mdi_->addSubWindow(view);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowTitle(doc->Title());
  connect(w, &QObject::destroyed, this, [this, doc, w] { WindowClosed(doc, w); });
  view->InitialUpdate();
  w->show();
  mdi_->setActiveSubWindow(w);
  UpdateCommands();
  UpdateTitle();
  return w;
}

// Runs after a window has gone and releases the document if no other window shows it. With two
// windows open, the first close returns early and the second erases the document. After the erase
// doc is dangling and must not be used.
void MainFrame::WindowClosed(DocObject* doc, QMdiSubWindow* closing) {
  if (!WindowsOf(doc, closing).empty()) return;  // the document keeps another window
  auto it = std::find_if(docs_.begin(), docs_.end(),
                         [doc](const std::unique_ptr<DocObject>& p) { return p.get() == doc; });
  if (it != docs_.end()) {
    WaitCursor wait;
    docs_.erase(it);  // deletes the relation
  }
  BuildMenus();
  UpdateCommands();
  UpdateTitle();
}

// Closes a document with all its windows. They are disconnected first so that deleting them does
// not call WindowClosed one by one; the single call at the end then does the release and the menu
// update. The document has to live until that call, since its views still refer to it while being
// deleted. The caller's pointer is invalid afterwards.
void MainFrame::CloseDocument(DocObject* doc) {
  std::vector<QMdiSubWindow*> ws = WindowsOf(doc);
  if (ws.empty()) {
    WindowClosed(doc, nullptr);
    return;
  }
  for (QMdiSubWindow* w : ws) {
    w->disconnect(this);
    delete w;
  }
  WindowClosed(doc, nullptr);
}

// Returns false when Open fails or is refused; the unique_ptr then discards the document, and
// neither docs_ nor the recent list has changed. The path is used in two encodings: the file
// system's for opening and for the recent list, CP1252 for the document's path text.
bool MainFrame::OpenFile(const QString& path) {
  auto doc = std::make_unique<DocObject>(bdd_, QFileInfo(path).fileName());
  std::string bytes = QFile::encodeName(path).toStdString();
  if (!doc->doc().Open(bytes, prompt_, [this](const std::string& t) { Report(t); })) return false;
  doc->SetDisplayPath(path);
  doc->doc().SetPathText(ToCp1252(path));
  // Kept as a full path, so that the entry opens from any folder.
  AddRecent(recent_, QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
  SaveRecent(ini_, recent_);
  AddDocument(std::move(doc));
  return true;
}

bool MainFrame::NewDocument() {
  // The counter advances before New is tried, so if the first attempt is cancelled the next title
  // is Tabulon2.
  QString title = QStringLiteral("Tabulon%1").arg(++untitled_);
  auto doc = std::make_unique<DocObject>(bdd_, title);
  if (!doc->doc().New(ToCp1252(title), prompt_, [this](const std::string& t) { Report(t); }))
    return false;
  AddDocument(std::move(doc));
  return true;
}

void MainFrame::AddDocument(std::unique_ptr<DocObject> doc) {
  // Moving the unique_ptr transfers ownership but leaves the object in place, so d stays valid.
  // The push comes before BuildMenus, which tests docs_ for emptiness.
  DocObject* d = doc.get();
  connect(d, &DocObject::updated, this, &MainFrame::UpdateCommands);
  docs_.push_back(std::move(doc));
  BuildMenus();
  NewWindow(d);
}

// Only the first argument is opened, and this happens before the frame is placed and shown. A
// failed open does not stop the frame from appearing.
void MainFrame::Start(const QStringList& args) {
  if (!args.isEmpty() && !args.first().isEmpty()) OpenFile(args.first());
  RestorePlacement();
}

void MainFrame::RestorePlacement() {
  Placement p = LoadPlacement(ini_);
  // The profile's right and bottom lie one past the edge, whereas QRect takes inclusive corners. A
  // left of 100 and right of 900 give columns 100 to 899, a width of 800; SavePlacement adds the 1
  // back.
  setGeometry(QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1)));
  tool_->setVisible(p.tool);
  statusBar()->setVisible(p.status);
  action(kToolBar)->setChecked(p.tool);
  action(kStatusBar)->setChecked(p.status);
  switch (StartState(p)) {
    case ShowAs::Minimised:
      // Shown minimised; restoring brings it back maximised when it was.
      setWindowState(p.max ? (Qt::WindowMinimized | Qt::WindowMaximized) : Qt::WindowMinimized);
      show();
      break;
    case ShowAs::Maximised: showMaximized(); break;
    case ShowAs::Normal: showNormal(); break;
  }
}

void MainFrame::SavePlacement() {
  // While maximised or minimised, the normal geometry is the one to store, so that restoring later
  // gives the ordinary size; the current geometry is the fallback when there is none.
  QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
  Qt::WindowStates s = windowState();
  bool minimised = s & Qt::WindowMinimized;
  // The maximised state is passed twice: first only if the frame is not also minimised, then
  // regardless. A frame minimised from maximised thus gives false, true. isHidden is asked rather
  // than isVisible because a bar is not visible whenever its frame is not, even if the user left
  // it switched on.
  Placement p = PlacementOf(r.left(), r.top(), r.right() + 1, r.bottom() + 1, minimised,
                            (s & Qt::WindowMaximized) && !minimised, s & Qt::WindowMaximized,
                            !tool_->isHidden(), !statusBar()->isHidden());
  // Qualified because the member of the same name hides the free function.
  tabview::SavePlacement(ini_, p);
  SaveRecent(ini_, recent_);
}

// Saves the placement, then closes documents from the last to the first. The loop ends because
// CloseDocument removes the entry from docs_ on each pass.
void MainFrame::closeEvent(QCloseEvent* e) {
  SavePlacement();
  while (!docs_.empty()) CloseDocument(docs_.back().get());
  e->accept();
}

// Accepts a drag carrying any URLs; OpenDropped picks out the local files at the drop.
void MainFrame::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* e) {
  OpenDropped(*e->mimeData());
  e->acceptProposedAction();
}

void MainFrame::OpenDropped(const QMimeData& mime) {
  for (const QUrl& url : mime.urls())
    if (url.isLocalFile()) OpenFile(url.toLocalFile());
}

}  // namespace tabview
