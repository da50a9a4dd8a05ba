/*
 * Puts a message to the installed hook or, with none set, to a modal QMessageBox, converting the
 * text to Unicode only for the box.
 */
#include "pxqt/messages.h"

#include <QMessageBox>

#include "pxqt/text1252.h"

namespace px::qt {

namespace {
// Built on the first call, so a hook set while other files' statics are still being initialised
// finds it ready.
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
  }
  // Reached only by a value outside the enumerators.
  return QMessageBox::NoIcon;
}
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

Answer ShowMessage(QWidget* parent, const Message& m) {
  // The hook's answer is returned unchecked: it may say Yes to an Ok box.
  if (Hook()) return Hook()(m);
  bool yesNo = m.buttons == Buttons::YesNo;
  QMessageBox box(BoxIcon(m.icon), FromCp1252(m.caption), FromCp1252(m.text),
                  yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
  int r = box.exec();
  if (!yesNo) return Answer::Ok;
  return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

}  // namespace px::qt
