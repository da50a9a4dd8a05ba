/*
 * Lets the user pick a folder from a tree that mirrors the nodes of a FolderBrowser. The browser
 * owns the nodes, the root and the selection; each tree item only carries a pointer to its node.
 * Choosing a root rebuilds the tree, expanding an item reads its folder if that was not done yet,
 * and selecting an item moves the browser's selection and the path line. While Rebuild fills the
 * tree, programSelect_ keeps its own selection changes from going back to the browser.
 */
#include "folder_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "program.h"
#include "pxqt/text1252.h"
#include "pxsetup/pages.h"

namespace pxsetup_qt {

using px::qt::FromCp1252;
using px::setup::FolderNode;

namespace {
// Reads back the pointer that AddChildren stored as an integer under UserRole. No item gives a
// null node, so callers test the result.
FolderNode* NodeOf(QTreeWidgetItem* item) {
  return item ? reinterpret_cast<FolderNode*>(item->data(0, Qt::UserRole).value<quintptr>())
              : nullptr;
}
}  // namespace

FolderBrowserDialog::FolderBrowserDialog(px::setup::FolderSource& source, int32_t captionString,
                                         const std::string& start, QWidget* parent)
    : QDialog(parent), browser_(source) {
  setWindowTitle(FromCp1252(px::setup::ProgramString(captionString)));
  path_ = new QLabel(this);
  path_->setObjectName("110");
  roots_ = new QComboBox(this);
  roots_->setObjectName("112");
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("1001");
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("2");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* left = new QVBoxLayout;
  left->addWidget(path_);
  left->addWidget(roots_);
  left->addWidget(tree_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(ok);
  right->addWidget(cancel);
  right->addStretch(1);
  auto* outer = new QHBoxLayout(this);
  outer->addLayout(left, 1);
  outer->addLayout(right);

  // The start folder is given before Open, and the browser is opened before its roots and nodes
  // are read. The signals are connected after the first Rebuild, so filling the form triggers no
  // handler.
  browser_.SetStartFolder(start);
  browser_.Open();
  for (const px::setup::FolderRoot& r : browser_.roots()) roots_->addItem(FromCp1252(r.name));
  roots_->setCurrentIndex(browser_.rootShown());
  Rebuild();
  connect(roots_, &QComboBox::activated, this, &FolderBrowserDialog::RootChosen);
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    FolderNode* node = NodeOf(item);
    // A folder already read is left alone; otherwise its children would be added to the item
    // twice.
    if (!node || node->filled) return;
    browser_.Expand(*node);
    AddChildren(item, *node);
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (programSelect_) return;
    if (FolderNode* node = NodeOf(item)) browser_.Select(*node);
    ShowPath();
  });
}

void FolderBrowserDialog::RootChosen(int index) {
  // activated also fires when the shown root is picked again. Returning here keeps the tree as the
  // user has opened it.
  if (index == browser_.rootShown()) return;
  browser_.ShowRoot(index);
  Rebuild();
}

// A null item stands for the top level of the tree. The items hold bare pointers, so they may be
// used only as long as the browser keeps those nodes.
void FolderBrowserDialog::AddChildren(QTreeWidgetItem* item, FolderNode& node) {
  for (auto& child : node.children) {
    auto* c = new QTreeWidgetItem(QStringList(FromCp1252(child->name)));
    c->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
    // The indicator follows hasChildren and not the item's own children, so a folder not read yet
    // can still be opened.
    c->setChildIndicatorPolicy(child->hasChildren ? QTreeWidgetItem::ShowIndicator
                                                  : QTreeWidgetItem::DontShowIndicator);
    if (item)
      item->addChild(c);
    else
      tree_->addTopLevelItem(c);
  }
}

// The flag goes up before clear(), since emptying the tree also changes the current item.
void FolderBrowserDialog::Rebuild() {
  programSelect_ = true;
  tree_->clear();
  AddChildren(nullptr, browser_.top());
  // Show the folders the browser expanded along the path, and its selection.
  std::function<void(QTreeWidgetItem*, FolderNode&)> open = [&](QTreeWidgetItem* item,
                                                                  FolderNode& node) {
    // Children are added before the item is expanded, and the loop below then descends only into
    // nodes marked expanded.
    if (item && node.expanded) {
      if (item->childCount() == 0) AddChildren(item, node);
      item->setExpanded(true);
    }
    for (int i = 0; i < (item ? item->childCount() : tree_->topLevelItemCount()); ++i) {
      QTreeWidgetItem* c = item ? item->child(i) : tree_->topLevelItem(i);
      FolderNode* n = NodeOf(c);
      if (n == browser_.selected()) tree_->setCurrentItem(c);
      if (n && n->expanded) open(c, *n);
    }
  };
  open(nullptr, browser_.top());
  programSelect_ = false;
  ShowPath();
}

// A path of exactly kFolderChars bytes is still accepted; one byte more warns and keeps the dialog
// open. Cancel is never held back.
void FolderBrowserDialog::done(int r) {
  if (r == QDialog::Accepted && GetChosenFolder().size() > px::setup::kFolderChars) {
    Warn(this, px::setup::FolderTooLongMessage());
    return;
  }
  QDialog::done(r);
}

void FolderBrowserDialog::ShowPath() { path_->setText(FromCp1252(browser_.PathLine())); }

}  // namespace pxsetup_qt
