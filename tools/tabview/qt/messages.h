// Message boxes of the viewer. A hook lets scripted runs and tests take the
// texts instead of opening a modal box.
#pragma once
#include <functional>
#include <string>

class QWidget;

namespace tabview {

enum class MessageKind { Stop, Warning };
using MessageHook = std::function<void(MessageKind, const std::string& text)>;

// Replaces the boxes by the hook (none restores the boxes).
void SetMessageHook(MessageHook hook);
// Texts are Windows-1252 bytes.
void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text);

}  // namespace tabview
