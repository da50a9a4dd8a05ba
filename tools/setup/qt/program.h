// What the Qt forms of the configuration programs share: their message boxes.
#pragma once
#include <string>

#include "pxsetup/derate.h"

class QWidget;

namespace pxsetup_qt {

// The caption of the program's message boxes.
const char* ProgramName();
// A box with the exclamation icon.
void Warn(QWidget* parent, const std::string& text);
// A box without icon: OK, or Yes and No; true for OK or Yes.
bool Ask(QWidget* parent, const px::setup::Prompt& prompt);

}  // namespace pxsetup_qt
