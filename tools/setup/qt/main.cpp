// Setwide (A330/A340) and Setnarrow (A320): edit the simulator INI file
// named on the command line.
#include <QApplication>
#include <clocale>

#include "config_frame.h"
#include "program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers in the C locale whatever Qt set
  QApplication::setApplicationName(pxsetup_qt::ProgramName());
  std::unique_ptr<pxsetup_qt::ConfigFrame> frame = pxsetup_qt::StartProgram(argc, argv);
  if (!frame) return 1;
  return QApplication::exec();
}
