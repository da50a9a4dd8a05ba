// The thin Qt form of a page: one widget per control of the page's layout,
// named by its control number; every user action goes to the page, then the
// widgets show the page's state again.
#pragma once
#include <QWidget>
#include <map>

#include "pxsetup/page.h"

namespace pxsetup_qt {

class PageForm : public QWidget {
  Q_OBJECT
 public:
  PageForm(px::setup::Page& page, QWidget* parent = nullptr);
  px::setup::Page& page() { return page_; }
  // Shows the page's state in the widgets.
  void Refresh();
  // The widget of a control number.
  QWidget* Widget(int32_t control) const;

 private:
  QWidget* Make(const px::setup::Control& c);
  px::setup::Page& page_;
  std::map<int32_t, QWidget*> widgets_;
};

}  // namespace pxsetup_qt
