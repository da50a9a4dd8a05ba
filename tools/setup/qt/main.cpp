// Setwide (A330/A340) and Setnarrow (A320): edit the simulator INI file
// named on the command line.
#include <QApplication>
#include <clocale>

#include "config_frame.h"
#include "program.h"
#include "pxsetup/pages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers in the C locale whatever Qt set
  QApplication::setApplicationName(pxsetup_qt::ProgramName());
  const std::string file = px::setup::FileNameOfArguments(argc, argv);
  if (const char* refusal = px::setup::StartRefusal(file)) {
    pxsetup_qt::Warn(nullptr, refusal);
    return 1;
  }
  pxsetup_qt::ConfigFrame frame(file);
  frame.show();
  return QApplication::exec();
}
