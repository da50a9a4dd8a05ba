/*
 * Gives the Qt forms their message boxes, captioned with the name of the program that was built.
 */
#include "program.h"

#include "pxqt/messages.h"
#include "pxsetup/edition.h"

namespace pxsetup_qt {

const char* ProgramName() {
  return px::setup::kThisProgram == px::setup::Program::Setnarrow ? "Setnarrow" : "Setwide";
}

void Warn(QWidget* parent, const std::string& text) {
  px::qt::ShowMessage(parent, {ProgramName(), px::qt::MessageIcon::Warning, px::qt::Buttons::Ok, text});
}

bool Ask(QWidget* parent, const px::setup::Prompt& p) {
  px::qt::Answer a = px::qt::ShowMessage(
      parent, {ProgramName(), px::qt::MessageIcon::None,
               p.yesNo ? px::qt::Buttons::YesNo : px::qt::Buttons::Ok, p.text});
  // Only No counts as a refusal, so a box with just OK gives true.
  return a != px::qt::Answer::No;
}

}  // namespace pxsetup_qt
