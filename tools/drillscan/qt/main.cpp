// drillscan: checks saved lesson plans against a navigation database. It
// takes no command line of its own (Qt's options aside); its settings are in
// Drillscan.ini of the user's configuration folder.
#include <QApplication>
#include <clocale>
#include <filesystem>
#include <memory>
#include <system_error>

#include "drillscan/run.h"
#include "main_dialog.h"
#include "px/profile.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // the report's numbers in the C locale whatever Qt set
  QApplication::setApplicationName(QString::fromLatin1(drillscan_qt::kProgramName));
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  auto host = std::make_unique<HostRecord>();
  auto compute = std::make_unique<SCompute>();
  drillscan::FillSubstituteCompute(*compute);
  drillscan::FillHostRecord(*host, cwd, compute.get());
  drillscan_qt::MainDialog dialog(px::profile::UserProfilePath(drillscan_qt::kProgramName), cwd,
                                  host.get());
  dialog.exec();
  return 0;
}
