// Message boxes of the Qt programs. Texts and captions are Windows-1252
// bytes. A hook lets scripted runs and tests answer instead of a modal box:
//
//   px::qt::SetMessageHook([&](const px::qt::Message& m) { seen.push_back(m.text);
//                                                          return px::qt::Answer::Yes; });
//   ... the program asks, the hook answers ...
//   px::qt::SetMessageHook(nullptr);  // the boxes again
#pragma once
#include <functional>
#include <string>

class QWidget;

namespace px::qt {

enum class MessageIcon { None, Stop, Warning, Question, Information };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  Buttons buttons = Buttons::Ok;
  std::string text;
};

using MessageHook = std::function<Answer(const Message&)>;

// Replaces the boxes by the hook (none restores the boxes).
void SetMessageHook(MessageHook hook);
// Shows the box (or asks the hook) and answers the button pressed; a box
// closed without a button answers No for Yes/No and Ok otherwise.
Answer ShowMessage(QWidget* parent, const Message& message);

}  // namespace px::qt
