// The shared Qt library as the viewer uses it: the Windows-1252 conversion,
// and the message boxes under the viewer's caption.
#pragma once
#include <string>

#include "pxqt/messages.h"
#include "pxqt/text1252.h"

namespace tabview {

using px::qt::FromCp1252;
using px::qt::ToCp1252;

inline void ShowMessage(QWidget* parent, px::qt::MessageIcon icon, const std::string& text) {
  px::qt::ShowMessage(parent, {"Tabview", icon, px::qt::Buttons::Ok, text});
}

}  // namespace tabview
