/*
 * Routes each viewer message either to an installed hook or to a modal box; the hook sits in one
 * function-local static that both public functions share.
 */
#include "messages.h"

#include <QMessageBox>

#include "text1252.h"

namespace tabview {

namespace {
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text) {
  if (Hook()) {
    Hook()(kind, text);
    return;
  }
  QString title = QStringLiteral("Tabview");
  if (kind == MessageKind::Stop)
    QMessageBox::critical(parent, title, FromCp1252(text));
  else
    QMessageBox::warning(parent, title, FromCp1252(text));
}

}  // namespace tabview
