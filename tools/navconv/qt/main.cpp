// navconv: the navigation database converter's window. It takes no command
// line of its own (Qt's options aside); its settings are in Navconv.ini of
// the user's configuration folder.
#include <QApplication>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "main_window.h"
#include "px/profile.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // the listing's numbers in the C locale whatever Qt set
  QApplication::setApplicationName(QString::fromLatin1(navconv::kProgramName));
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  int rc;
  {
    navconv_qt::MainWindow window(px::profile::UserProfilePath(navconv::kProgramName), cwd);
    window.show();
    rc = QApplication::exec();
  }
  return rc;
}
